#pragma once
// Resource ids of the merge engine (MergeEngine.rc2).

#define IDD_MERGE_THREAD 157
