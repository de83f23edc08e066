#pragma once
// Messages, run states and texts shared by the merge and the wizard.

#include <windows.h>

// Posted by the merge worker to the merge dialog, and by the dialog's
// destruction to the status page (wParam 0, lParam 0).
const UINT WM_MERGE_FINISHED = WM_USER + 0x127;

// The run state of one merge: written by the wizard's Stop command, polled
// by the merge before each source file, folder and document.
enum MergeRunState {
    MRS_RUN = 0,
    MRS_STOP = 1,
    MRS_PAUSE = 2,
};

// Operation modes of the options.
enum MergeMode {
    MERGE_MODE_JOIN = 0,
    MERGE_MODE_MERGE = 1,
    MERGE_MODE_CONTACTS = 2,
};

// Columns of the status grid.
enum StatusColumn {
    STATUS_COL_NSF_NAME = 0,
    STATUS_COL_SOURCE_FOLDER = 1,
    STATUS_COL_TARGET_FOLDER = 2,
    STATUS_COL_ITEM_COUNT = 3,
    STATUS_COL_PROCESSED = 4,
    STATUS_COL_FILTERED = 5,
    STATUS_COL_FAILED = 6,
    STATUS_COL_STATUS = 7,
    STATUS_COLUMN_COUNT = 8,
};
