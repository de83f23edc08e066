#pragma once
// Resource ids of the docking library (ZaraDocking.rc2, included by every
// program's resource script that links the library).

// The texts of a control bar's context menu.
#define IDS_ZARA_BARMENU_FLOATING 17084
#define IDS_ZARA_BARMENU_DOCKING 17085
#define IDS_ZARA_BARMENU_AUTOHIDE 17086
#define IDS_ZARA_BARMENU_HIDE 17087
#define IDS_ZARA_BARMENU_TABBED 17088
