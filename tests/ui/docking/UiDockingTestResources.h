#pragma once
// Resource ids of the docking test program's own resources.

#define IDD_ZARA_TEST_BAR 200
#define IDC_ZARA_TEST_BAR_EDIT 201
#define IDD_ZARA_TEST_LIST_BAR 202
#define IDC_ZARA_TEST_BAR_LIST 203
#define IDC_ZARA_TEST_BAR_COMBO 204
#define IDD_ZARA_TEST_DAMAGED_BAR 205
