#pragma once
// Resource ids of the toolbars library (strings 16001-17311).

#define IDS_ZARA_EXPAND_ALL 16025
#define IDS_ZARA_TEAROFF_TIP 16028
