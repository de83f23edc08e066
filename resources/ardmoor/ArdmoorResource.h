#pragma once
// Resource ids of the wizard program Ardmoor.exe (Ardmoor.rc2, which the
// program's single .rc includes beside the libraries' .rc2 files). Plain
// #defines only, so resource scripts can include this header too. The images
// are drawn by tools/gen_ardmoor_resources.py.

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// ---- the frame: menu, toolbar (type 241, 32 x 32 images), accelerators,
// icon, the normal toolbar images and the document string
#define IDR_MAINFRAME 128
#define IDP_OLE_INIT_FAILED 100
#define IDB_TOOLBAR_HOT 143     // hot toolbar images, the layout of bitmap 128
#define IDB_MENU_IMAGES 144     // 16 x 16 images beside the same commands in menus

// ---- commands of the menu and the toolbar (the others are the framework's)
#define ID_WIZARD_BACK 32772
#define ID_WIZARD_NEXT 32773
#define ID_STOP_MERGE 32774
#define ID_HELP_MANUAL 32775
#define ID_HOME_PAGE 32777

// ---- pictures
#define IDB_BANNER 134            // 206 x 452, the left pane's banner
#define IDB_ABOUT_BACKGROUND 146  // 543 x 310, tiled behind the About box
#define IDB_STEP_SOURCE 147       // 645 x 35 step strips, one a page
#define IDB_STEP_OPTIONS 148
#define IDB_STEP_STATUS 149
#define IDR_SEARCH_AVI 159        // type "AVI": the search animation, 64 x 52, 12 frames

// ---- dialogs
#define IDD_WIZARD_SHEET 130
#define IDD_SOURCE_PAGE 131
#define IDD_OPTIONS_PAGE 132
#define IDD_STATUS_PAGE 133
#define IDD_BANNER 135
#define IDD_TEMP 140
#define IDD_ABOUT 145
#define IDD_STEP_IMAGE 150
#define IDD_NSF_SEARCH 158

// ---- controls: the wizard sheet
#define IDC_WIZ_BACK 1000
#define IDC_WIZ_NEXT 1001
#define IDC_WIZ_CANCEL 1002

// ---- controls: the source page
#define IDC_ADD_FILES 1001
#define IDC_REMOVE 1002
#define IDC_REMOVE_ALL 1003
#define IDC_VALIDATE_NSF 1004
#define IDC_SEARCH 1062           // also the search dialog's Search button

// ---- controls: the options page
#define IDC_EXCLUDE_DUPLICATES 1006
#define IDC_EXCLUDE_DELETED 1007
#define IDC_MODE_JOIN 1008
#define IDC_MODE_MERGE 1009
#define IDC_MODE_MERGE_CONTACTS 1010
#define IDC_TARGET_FOLDER 1011
#define IDC_BROWSE_FOLDER 1012    // also the search dialog's hidden Browse button
#define IDC_ADD_TO_PROFILE 1013
#define IDC_FILE_NAME 1014
#define IDC_STORE_NAME 1015
#define IDC_PASSWORD 1016
#define IDC_SHOW_PASSWORD 1017
#define IDC_PROFILE_NAME 1018
#define IDC_EXCLUDE_ALL_DOCUMENTS 1019
#define IDC_GROUP_TARGET 1057
#define IDC_GROUP_NSF_OPTIONS 1058
#define IDC_GROUP_MERGE_OPTIONS 1059

// ---- controls: the status page
#define IDC_OVERALL_PROGRESS 1020
#define IDC_FILE_PROGRESS 1021
#define IDC_CURRENT_FILE 1024
#define IDC_GRID_FRAME 1052       // hidden frame where a grid is created (also in the search dialog)
#define IDC_EXPORT_REPORT 1054
#define IDC_TARGET_LABEL 1055
#define IDC_TARGET_CAPTION 1056

// ---- controls: the About box
#define IDC_ABOUT_NAME 1046
#define IDC_ABOUT_VERSION 1047
#define IDC_ABOUT_LEGAL 1048
#define IDC_ABOUT_WEB 1049
#define IDC_ABOUT_SUPPORT 1050
#define IDC_ABOUT_SALES 1051

// ---- controls: the .nsf search dialog
#define IDC_SEARCH_FOLDER 1060
#define IDC_SEARCH_SUBFOLDERS 1063
#define IDC_SEARCH_ANIMATION 1064
#define IDC_SEARCH_STATUS 1066
#define IDC_STOP_SEARCH 1067

// Spots the window checks read back (x, y from the top left of the picture;
// values as tools/gen_ardmoor_resources.py draws them):
// - banner 134: a vertical gradient, (100, 8) RGB(0, 127, 190), (100, 440) RGB(0, 54, 102);
// - strips 147-149: inside the step discs at (20, 11), (46, 11), (72, 11) the
//   current step's disc is RGB(255, 168, 0), the others RGB(160, 208, 236);
//   (630, 2) RGB(0, 126, 190);
// - About 146: (20, 300) RGB(0, 54, 103), (400, 200) white;
// - AVI 159: (1, 1) of every frame RGB(236, 244, 252).
