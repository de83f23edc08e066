#pragma once
// Resource and command ids of the menu bar sample: the wizard's menu and
// toolbar commands.
#define IDR_MB_MAINFRAME 128
#define ID_WIZARD_BACK 32772
#define ID_WIZARD_NEXT 32773
#define ID_STOP_MERGE 32774
#define ID_HELP_MANUAL 32775
#define ID_HOME_PAGE 32777
