#include "CZaraWindowsNavigator.h"

IMPLEMENT_DYNCREATE(CZaraWindowsNavigator, CZaraPopupDlg)
