#pragma once
// Resources of the UI core's test program (UiCoreTests.rc).

#define IDB_TEST_STRIP3 1001     // 24-bit, 3 images 16 x 15, magenta background
#define IDB_TEST_STRIP4_PNG 1002 // 32-bit PNG, 4 images 16 x 15 with alpha
#define IDB_TEST_STRIP2 1003     // 24-bit, 2 images 16 x 15
#define IDB_TEST_DAMAGED_PNG 1004  // a PNG cut short
