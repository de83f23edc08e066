#include "CZaraPopupWindow.h"

IMPLEMENT_DYNAMIC(CZaraPopupWindow, CWnd)
