#include "CZaraPopupDlg.h"

IMPLEMENT_DYNCREATE(CZaraPopupDlg, CZaraDialog)
