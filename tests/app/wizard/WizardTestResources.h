#pragma once
// Resource ids of the wizard's test program (beside the program's own).

#define IDD_WIZARD_TEST_PAGE 9001
