#pragma once
// Resource ids of the toolbars library (strings 16001-17311).

#define IDS_ZARA_MENU_BAR 16006
#define IDS_ZARA_EXPAND_ALL 16025
#define IDS_ZARA_TEAROFF_TIP 16028
#define IDS_ZARA_UNTITLED_TOOLBAR 16104
#define IDS_ZARA_RESET_TOOLBAR_PROMPT 16111
