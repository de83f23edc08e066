// The application menu's search box: each change of its text searches,
// Enter, Up and Down move among the results.

#include "CZaraRibbonSearchBox.h"

#include "CZaraRibbonMainPanel.h"

IMPLEMENT_DYNCREATE(CZaraRibbonSearchBox, CZaraRibbonEdit)

CZaraRibbonSearchBox::CZaraRibbonSearchBox() : CZaraRibbonEdit(0, 0)
{
    m_bWidthInPixels = TRUE;
}

CZaraRibbonSearchBox::~CZaraRibbonSearchBox() = default;

BOOL CZaraRibbonSearchBox::OnSearch()
{
    if (auto* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonMainPanel, GetParentPanel()))
        pPanel->ShowSearchResults(m_strEdit);
    return FALSE;
}

BOOL CZaraRibbonSearchBox::OnProcessKey(UINT nChar)
{
    auto* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonMainPanel, GetParentPanel());
    if (pPanel == nullptr)
        return FALSE;
    CZaraBaseRibbonElement* pHot = pPanel->GetHighlightedElement();
    if (pHot == this || (pHot != nullptr && pHot->IsDroppedDown()))
        return FALSE;
    return pPanel->ProcessSearchKey(nChar);
}
