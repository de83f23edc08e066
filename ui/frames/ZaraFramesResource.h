#pragma once
// Resource ids of the frames library (ZaraFrames.rc2).

#define IDS_ZARA_USER_TOOLBARS_LIMIT 16243
#define IDS_ZARA_RESET_TOOLBAR 16300
#define IDS_ZARA_TASKSPANE_CAPTION 17019

// The windows navigator's dialog and its controls.
#define IDD_ZARA_WINDOWS_NAVIGATOR 17307
#define IDC_ZARA_NAVIGATOR_PATH 17281
#define IDC_ZARA_NAVIGATOR_PANES_TITLE 17231
#define IDC_ZARA_NAVIGATOR_FILES_TITLE 17232
#define IDC_ZARA_NAVIGATOR_PANES 16923
#define IDC_ZARA_NAVIGATOR_FILES 16631

// The tasks pane's navigation: commands, their strings and toolbar images.
// The Back command's string is the dialogs' "Back" of the same number
// (IDS_ZARA_BACK, ZaraDialogs.rc2).
#define ID_ZARA_TASKSPANE_BACK 17020
#define ID_ZARA_TASKSPANE_FORWARD 17021
#define ID_ZARA_TASKSPANE_HOME 17022
#define ID_ZARA_TASKSPANE_CLOSE 17023
#define ID_ZARA_TASKSPANE_OTHER 17024
#define IDB_ZARA_TASKSPANE_TOOLBAR 17019
#define IDB_ZARA_TASKSPANE_TOOLBAR16 17052

// The outlook bar's chevron menu and its options dialog.
#define IDS_ZARA_OUTLOOK_SHOW_MORE 17029
#define IDS_ZARA_OUTLOOK_SHOW_FEWER 17030
#define IDS_ZARA_OUTLOOK_OPTIONS 17031
#define IDD_ZARA_OUTLOOK_OPTIONS 17004
#define IDC_ZARA_OUTLOOK_OPTIONS_LIST 16923
#define IDC_ZARA_OUTLOOK_OPTIONS_UP 17025
#define IDC_ZARA_OUTLOOK_OPTIONS_DOWN 17026
#define IDC_ZARA_OUTLOOK_OPTIONS_RESET 16613

// Print preview: the view's toolbar (layout and 24-bit strip), its 32-bit
// images, the hidden button that carries the two-page picture, and the
// frame the preview control draws around each page.
#define IDR_ZARA_PRINT_PREVIEW 16960
#define IDB_ZARA_PRINT_PREVIEW32 16957
#define ID_ZARA_PREVIEW_TWOPAGE_IMAGE 16959
#define IDB_ZARA_PREVIEW_PAGE_FRAME 17151

// Full-screen mode's restore toolbar: its button and its caption.
#define IDS_ZARA_CLOSE_FULL_SCREEN 17025
#define IDS_ZARA_FULL_SCREEN 17026

// The cursors of a document tab dragged between tab groups: moving, and no drop here.
#define IDC_ZARA_MOVE_TAB 17047
#define IDC_ZARA_NO_MOVE_TAB 17048
