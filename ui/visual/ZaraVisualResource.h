#pragma once
// Resource ids of the visual objects (ZaraVisual.rc2).

#define IDS_ZARA_TILES_BACK 17020
#define IDB_ZARA_TILES_BADGES 17278
// One image with the VS2012 look's large property-sheet buttons.
#include "ZaraVisualManagerResource.h"
#define IDB_ZARA_TILES_NAVIGATION IDB_ZARA_VS2012_PROPSHEET_BUTTONS_LARGE
