#pragma once
// Resource ids of the dialog bar's test template.

#define IDD_TEST_DIALOGBAR 9100
#define IDC_TEST_DIALOGBAR_FIRST 9101
#define IDC_TEST_DIALOGBAR_LAST 9102
#define IDC_TEST_DIALOGBAR_LABEL 9103
