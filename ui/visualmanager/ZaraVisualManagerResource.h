#pragma once
// Resource ids of the default look. A program's one resource script
// includes ZaraVisualManager.rc2 beside ZaraCore.rc2.

// The property sheet's navigation buttons: four states each (normal, hot,
// pressed, disabled), 25 pixels, or 32 pixels for the large set.
#define IDB_ZARA_PROPSHEET_BACK 17110
#define IDB_ZARA_PROPSHEET_NEXT 17111
#define IDB_ZARA_PROPSHEET_BACK_LARGE 17114
#define IDB_ZARA_PROPSHEET_NEXT_LARGE 17115
