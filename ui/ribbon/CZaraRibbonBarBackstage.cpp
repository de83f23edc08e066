// The ribbon bar's backstage services: opening the view over the frame and
// the width of its command column.

#include "CZaraRibbonBar.h"

#include "CZaraFrameWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBackstageViewPanel.h"
#include "CZaraRibbonCategory.h"

namespace {

CZaraRibbonBackstageViewPanel* BackstagePanelOf(CZaraRibbonCategory* pCategory)
{
    if (pCategory == nullptr || pCategory->GetPanelCount() == 0)
        return nullptr;
    return DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewPanel, pCategory->GetPanel(0));
}

}  // namespace

void CZaraRibbonBar::OnBackstageMode(BOOL bShow)
{
    m_bBackstageActive = bShow;
    if (!bShow)
        m_bBackstageShown = FALSE;
}

BOOL CZaraRibbonBar::ShowBackstageView()
{
    CZaraRibbonBackstageViewPanel* pPanel = BackstagePanelOf(m_pBackstageCategory);
    if (pPanel == nullptr)
        return FALSE;
    // A bar without a window has no frame: the view cannot come up below.
    CFrameWnd* pFrame = GetParentFrame();
    CZaraFrameImpl* pImpl = nullptr;
    if (auto* pZaraFrame = DYNAMIC_DOWNCAST(CZaraFrameWnd, pFrame))
        pImpl = &pZaraFrame->m_frameImpl;
    else if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame))
        pImpl = &pMDIFrame->m_frameImpl;
    if (pImpl != nullptr && pImpl->m_FullScreenMgr.IsFullScreen())
        pImpl->m_FullScreenMgr.Toggle();

    m_bBackstageShown = TRUE;
    pPanel->SetMainButton(m_pMainButton);
    auto* pView = new CZaraRibbonBackstageView(this, pPanel);
    if (!pView->Create()) {
        // A view whose window never came up is still ours to delete.
        delete pView;
        m_bBackstageShown = FALSE;
        return FALSE;
    }
    if (pImpl != nullptr)
        pImpl->PlaceBackstageView();
    return TRUE;
}

int CZaraRibbonBar::GetBackstageCommandsWidth() const
{
    CZaraRibbonBackstageViewPanel* pPanel =
        BackstagePanelOf(m_bBackstageShown ? m_pBackstageCategory : m_pMainCategory2010);
    if (pPanel == nullptr)
        return 0;
    return m_bBackstageShown ? m_nBackstageCommandsWidth : pPanel->GetCommandsRect().Width();
}
