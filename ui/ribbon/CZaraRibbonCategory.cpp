#include "CZaraRibbonCategory.h"

#include "CZaraRibbonBar.h"
#include "CZaraRibbonPanel.h"

IMPLEMENT_DYNCREATE(CZaraRibbonCategory, CCmdTarget)

CZaraRibbonCategory::CZaraRibbonCategory()
    : m_pParentRibbonBar(nullptr), m_dwModeMask((DWORD)-1), m_nKey(-1), m_bIsCustom(FALSE)
{
}

CZaraRibbonCategory::~CZaraRibbonCategory()
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        delete m_arPanels[i];
}

CZaraRibbonPanel* CZaraRibbonCategory::AddPanel(CZaraRibbonPanel* pPanel)
{
    if (pPanel == nullptr)
        return nullptr;
    pPanel->m_pCategory = this;
    pPanel->GetDefaultButton().SetParentCategory(this);
    pPanel->GetLaunchButton().SetParentCategory(this);
    for (int i = 0; i < pPanel->GetCount(); ++i)
        pPanel->GetElement(i)->SetParentCategory(this);
    m_arPanels.Add(pPanel);
    return pPanel;
}

CZaraRibbonPanel* CZaraRibbonCategory::GetPanel(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arPanels.GetSize() ? m_arPanels[nIndex] : nullptr;
}

int CZaraRibbonCategory::GetPanelIndex(const CZaraRibbonPanel* pPanel) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (m_arPanels[i] == pPanel)
            return (int)i;
    }
    return -1;
}

CZaraRibbonPanel* CZaraRibbonCategory::FindPanelWithElem(const CZaraBaseRibbonElement* pElement) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (m_arPanels[i]->HasElement(pElement))
            return m_arPanels[i];
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonCategory::GetDroppedDown() const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pElement = m_arPanels[i]->GetDroppedDown())
            return pElement;
    }
    return nullptr;
}

BOOL CZaraRibbonCategory::IsHiddenByMode() const
{
    return m_pParentRibbonBar != nullptr && (m_dwModeMask & m_pParentRibbonBar->GetCurrentModeMask()) == 0;
}
