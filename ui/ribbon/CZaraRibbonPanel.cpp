#include "CZaraRibbonPanel.h"

#include "CZaraBaseRibbonElement.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"

IMPLEMENT_DYNCREATE(CZaraRibbonPanel, CCmdTarget)

CZaraRibbonPanel::CZaraRibbonPanel(LPCTSTR lpszName)
    : m_strPanelName(lpszName != nullptr ? lpszName : L""), m_pCategory(nullptr), m_dwVisibleModes((DWORD)-1),
      m_rectPanel(0, 0, 0, 0), m_pHostMenuBar(nullptr), m_bMenuLayout(FALSE), m_rectCaptionArea(0, 0, 0, 0)
{
}

CZaraRibbonPanel::~CZaraRibbonPanel()
{
    if (CZaraBaseRibbonElement* pDropped = GetDroppedDown())
        pDropped->ClosePopup();
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        delete m_arPanelElements[i];
}

void CZaraRibbonPanel::Insert(CZaraBaseRibbonElement* pElement, int nIndex)
{
    if (pElement == nullptr)
        return;
    pElement->SetParentCategory(m_pCategory);
    if (nIndex < 0 || nIndex > m_arPanelElements.GetSize())
        m_arPanelElements.Add(pElement);
    else
        m_arPanelElements.InsertAt(nIndex, pElement);
}

CZaraBaseRibbonElement* CZaraRibbonPanel::GetElement(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arPanelElements.GetSize() ? m_arPanelElements[nIndex] : nullptr;
}

BOOL CZaraRibbonPanel::HasElement(const CZaraBaseRibbonElement* pElement) const
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        if (m_arPanelElements[i]->Find(pElement) != nullptr)
            return TRUE;
    }
    return FALSE;
}

CZaraBaseRibbonElement* CZaraRibbonPanel::GetDroppedDown() const
{
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pElement = m_arPanelElements[i]->GetDroppedDown())
            return pElement;
    }
    return nullptr;
}

BOOL CZaraRibbonPanel::IsHiddenByMode() const
{
    if (m_pCategory == nullptr)
        return FALSE;
    if (m_pCategory->IsHiddenByMode())
        return TRUE;
    CZaraRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
    return pBar != nullptr && (pBar->GetCurrentModeMask() & m_dwVisibleModes) == 0;
}

CRect CZaraRibbonPanel::GetContentRect() const
{
    CRect rect = m_rectPanel;
    rect.bottom -= m_rectCaptionArea.Height();
    return rect;
}
