#include "CZaraVisualCtrl.h"

IMPLEMENT_DYNAMIC(CZaraVisualCtrl, CZaraBaseVisualCtrl)

CZaraVisualCtrl::CZaraVisualCtrl()
{
}

CZaraVisualCtrl::~CZaraVisualCtrl()
{
}
