#pragma once
// Resource ids of the wizard's test program (beside the program's own).

#define IDD_WIZARD_TEST_PAGE 9001
#define IDC_WIZARD_TEST_LABEL 9002
#define IDC_WIZARD_TEST_EDIT 9003        // bound to a member of the page
#define IDC_WIZARD_TEST_FREE_EDIT 9004   // bound to nothing: the dialog base takes it on
