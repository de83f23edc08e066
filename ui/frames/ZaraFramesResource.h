#pragma once
// Resource ids of the frames library (ZaraFrames.rc2).

#define IDS_ZARA_USER_TOOLBARS_LIMIT 16243
#define IDS_ZARA_RESET_TOOLBAR 16300

// The windows navigator's dialog and its controls.
#define IDD_ZARA_WINDOWS_NAVIGATOR 17307
#define IDC_ZARA_NAVIGATOR_PATH 17281
#define IDC_ZARA_NAVIGATOR_PANES_TITLE 17231
#define IDC_ZARA_NAVIGATOR_FILES_TITLE 17232
#define IDC_ZARA_NAVIGATOR_PANES 16923
#define IDC_ZARA_NAVIGATOR_FILES 16631
