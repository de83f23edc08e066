#pragma once
// Resource ids of the default look. A program's one resource script
// includes ZaraVisualManager.rc2 beside ZaraCore.rc2.

// The property sheet's navigation buttons: four states each (normal, hot,
// pressed, disabled), 25 pixels, or 32 pixels for the large set.
#define IDB_ZARA_PROPSHEET_BACK 17110
#define IDB_ZARA_PROPSHEET_NEXT 17111
#define IDB_ZARA_PROPSHEET_BACK_LARGE 17114
#define IDB_ZARA_PROPSHEET_NEXT_LARGE 17115

// The VS2012 look's navigation buttons (back, forward, menu; four states
// each) at 25 pixels, and the matching strips of drop-down arrows. The
// 32-pixel buttons are the navigation strip the WinUI tiles use too: one
// resource of that id, defined here so that every program with the look has it.
#define IDB_ZARA_VS2012_PROPSHEET_BUTTONS 17284
#define IDB_ZARA_VS2012_PROPSHEET_ARROWS 17285
#define IDB_ZARA_VS2012_PROPSHEET_BUTTONS_LARGE 17286
#define IDB_ZARA_VS2012_PROPSHEET_ARROWS_LARGE 17287
