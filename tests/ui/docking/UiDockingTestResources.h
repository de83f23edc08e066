#pragma once
// Resource ids of the docking test program's own resources.

#define IDD_ZARA_TEST_BAR 200
#define IDC_ZARA_TEST_BAR_EDIT 201
