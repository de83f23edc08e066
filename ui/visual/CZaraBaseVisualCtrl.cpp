#include "CZaraBaseVisualCtrl.h"

IMPLEMENT_DYNAMIC(CZaraBaseVisualCtrl, CWnd)

CZaraBaseVisualCtrl::CZaraBaseVisualCtrl()
{
}

CZaraBaseVisualCtrl::~CZaraBaseVisualCtrl()
{
}
