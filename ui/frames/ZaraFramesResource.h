#pragma once
// Resource ids of the frames library (ZaraFrames.rc2).

#define IDS_ZARA_USER_TOOLBARS_LIMIT 16243
#define IDS_ZARA_RESET_TOOLBAR 16300
