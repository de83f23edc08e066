#pragma once
// Resource ids of the visual objects (ZaraVisual.rc2).

// The tiles' Back button reads the dialogs' "Back" (ZaraDialogs.rc2).
#include "ZaraDialogsResource.h"
#define IDS_ZARA_TILES_BACK IDS_ZARA_BACK
#define IDB_ZARA_TILES_BADGES 17278
// One image with the VS2012 look's large property-sheet buttons.
#include "ZaraVisualManagerResource.h"
#define IDB_ZARA_TILES_NAVIGATION IDB_ZARA_VS2012_PROPSHEET_BUTTONS_LARGE
