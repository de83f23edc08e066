#include "CZaraRibbonStatusBar.h"

#include "CZaraBaseRibbonElement.h"

IMPLEMENT_DYNCREATE(CZaraRibbonStatusBar, CZaraRibbonBar)

CZaraRibbonStatusBar::CZaraRibbonStatusBar() = default;

CZaraRibbonStatusBar::~CZaraRibbonStatusBar()
{
    for (INT_PTR i = 0; i < m_arExElements.GetSize(); ++i)
        delete m_arExElements[i];
}

void CZaraRibbonStatusBar::AddExtendedElement(CZaraBaseRibbonElement* pElement)
{
    ASSERT_VALID(pElement);
    pElement->SetParentRibbonBar(this);
    m_arExElements.Add(pElement);
}

BOOL CZaraRibbonStatusBar::IsExtendedElement(const CZaraBaseRibbonElement* pElement) const
{
    for (INT_PTR i = 0; i < m_arExElements.GetSize(); ++i)
        if (m_arExElements[i] == pElement)
            return TRUE;
    return FALSE;
}
