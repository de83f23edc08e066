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
// The smart-docking markers of the VS2008 look (32-bit, alpha), normal and
// hot, and its central group's background.
#define IDB_ZARA_SD2008_TOP 17125
#define IDB_ZARA_SD2008_BOTTOM 17126
#define IDB_ZARA_SD2008_LEFT 17127
#define IDB_ZARA_SD2008_CENTER 17128
#define IDB_ZARA_SD2008_RIGHT 17129
#define IDB_ZARA_SD2008_TOP_HOT 17130
#define IDB_ZARA_SD2008_BOTTOM_HOT 17131
#define IDB_ZARA_SD2008_LEFT_HOT 17132
#define IDB_ZARA_SD2008_CENTER_HOT 17133
#define IDB_ZARA_SD2008_RIGHT_HOT 17134
#define IDB_ZARA_SD2008_BACK 17135
// The VS2010 look's markers (32-bit, alpha) and background.
#define IDB_ZARA_SD2010_TOP 17141
#define IDB_ZARA_SD2010_BOTTOM 17142
#define IDB_ZARA_SD2010_LEFT 17143
#define IDB_ZARA_SD2010_CENTER 17144
#define IDB_ZARA_SD2010_RIGHT 17145
#define IDB_ZARA_SD2010_BACK 17146
// The VS2012 look's markers (PNG, a 3-pixel shadow margin) and background.
#define IDB_ZARA_SD2012_TOP 17288
#define IDB_ZARA_SD2012_BOTTOM 17289
#define IDB_ZARA_SD2012_LEFT 17290
#define IDB_ZARA_SD2012_CENTER 17291
#define IDB_ZARA_SD2012_RIGHT 17292
#define IDB_ZARA_SD2012_BACK 17293
