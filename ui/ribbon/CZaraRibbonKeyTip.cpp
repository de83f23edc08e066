#include "CZaraRibbonKeyTip.h"

CZaraRibbonKeyTip::CZaraRibbonKeyTip(CZaraBaseRibbonElement* pElement, BOOL bIsMenu)
    : m_pElement(pElement), m_rectScreen(0, 0, 0, 0), m_bIsMenu(bIsMenu)
{
}

CZaraRibbonKeyTip::~CZaraRibbonKeyTip() = default;
