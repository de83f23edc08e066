#pragma once
// Resource ids of the property-sheet page template of the outlook-look test.

#define IDD_TEST_SHEETPAGE 9110
#define IDC_TEST_SHEETPAGE_EDIT 9111
