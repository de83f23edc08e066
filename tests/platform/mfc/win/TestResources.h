#pragma once
// Resources of the test program (MfcWinTests.rc).
#define IDD_TEST_FORM 100
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_CHECK 1003
#define IDC_RADIO1 1004
#define IDC_RADIO2 1005
#define IDC_RADIO3 1006
#define IDC_COMBO 1007
#define IDC_AFTER_RADIOS 1008
#define IDS_TEST_PROMPT 200
#define IDS_TEST_TIP 201
