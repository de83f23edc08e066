#pragma once
// Resource and command ids of the frame tests (shared with the .rc file).
#define IDR_TESTFRAME 128
#define ID_TEST_VIEWCMD 32771
#define ID_TEST_DOCCMD 32772
#define ID_TEST_FRAMECMD 32773
#define ID_TEST_APPCMD 32774
#define ID_TEST_NOHANDLER 32775
#define ID_TEST_ACCEL 32776
#define ID_TEST_SHARED 32777
#define IDD_TESTPAGE1 200
#define IDD_TESTPAGE2 201
#define IDC_TESTEDIT 1001
#define IDR_TESTMDIDOC 129
#define IDR_TESTMDIFRAME 130
