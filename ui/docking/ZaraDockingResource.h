#pragma once
// Resource ids of the docking library (ZaraDocking.rc2, included by every
// program's resource script that links the library).

// The texts of a control bar's context menu.
#define IDS_ZARA_BARMENU_FLOATING 17084
#define IDS_ZARA_BARMENU_DOCKING 17085
#define IDS_ZARA_BARMENU_AUTOHIDE 17086
#define IDS_ZARA_BARMENU_HIDE 17087
#define IDS_ZARA_BARMENU_TABBED 17088
// The tooltips of a mini frame's caption buttons.
#define IDS_ZARA_CLOSEBAR 16105
#define IDS_ZARA_AUTOHIDE_BAR 16033
#define IDS_ZARA_TOOLBAR_OPTIONS 17017
#define IDS_ZARA_MAXIMIZE_BAR 17089
#define IDS_ZARA_RESTORE_BAR 17090
// The tooltips of a docking pane's caption buttons.
#define IDS_ZARA_CLOSE 16032
#define IDS_ZARA_AUTOHIDE_ALL 16036
#define IDS_ZARA_WINDOW_POSITION 17038
// The tooltips of a tab window's buttons.
#define IDS_ZARA_SCROLL_LEFT 16034
#define IDS_ZARA_SCROLL_RIGHT 16035
#define IDS_ZARA_ACTIVE_FILES 17043
// The smart-docking markers of the classic look.
#define IDB_ZARA_SD_TOP 17033
#define IDB_ZARA_SD_BOTTOM 17034
#define IDB_ZARA_SD_LEFT 17035
#define IDB_ZARA_SD_CENTER 17036
#define IDB_ZARA_SD_RIGHT 17037
