#pragma once
// Resource ids of the visual objects (ZaraVisual.rc2).

#define IDS_ZARA_TILES_BACK 17020
#define IDB_ZARA_TILES_BADGES 17278
#define IDB_ZARA_TILES_NAVIGATION 17286
