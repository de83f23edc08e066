#include "CZaraRibbonPanelMenuBar.h"

#include "CZaraBaseRibbonElement.h"
#include "CZaraRibbonPanel.h"

IMPLEMENT_DYNAMIC(CZaraRibbonPanelMenuBar, CZaraPopupMenuBar)

CZaraRibbonPanelMenuBar::CZaraRibbonPanelMenuBar(CZaraRibbonBar* pRibbonBar, CZaraRibbonPanel* pPanel,
                                                 CZaraRibbonCategory* pCategory)
    : m_pRibbonBar(pRibbonBar), m_pPanel(pPanel), m_pCategory(pCategory)
{
}

CZaraRibbonPanelMenuBar::~CZaraRibbonPanelMenuBar() = default;

CZaraBaseRibbonElement* CZaraRibbonPanelMenuBar::FindByOrigin(CZaraBaseRibbonElement* pOrigin) const
{
    if (m_pPanel == nullptr || pOrigin == nullptr)
        return nullptr;
    for (int i = 0; i < m_pPanel->GetCount(); ++i) {
        if (CZaraBaseRibbonElement* pFound = m_pPanel->GetElement(i)->FindByOrigin(pOrigin))
            return pFound;
    }
    return nullptr;
}

void CZaraRibbonPanelMenuBar::OnClickElement(CZaraBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    pElement->m_bIsPressed = FALSE;
    pElement->m_bIsHighlighted = FALSE;
    pElement->Redraw();
    pElement->NotifyCommand(TRUE);
    if (GetSafeHwnd() == nullptr)
        return;
    if (CWnd* pPopup = GetParent())
        pPopup->DestroyWindow();
}
