// The frame's overlay page following the frame's moves and size changes.

#include "CZaraFrameImpl.h"

#include "FrameOverlayPage.h"
#include "ZaraOverlayRibbonTable.h"

// Keeps the overlay page in step with its frame: it is moved, raised, and closed before the frame
// goes or when the ribbon is clicked. A null m_pOverlayPage means no page is open.
void CZaraFrameImpl::OnFrameWindowPosChanged(UINT nFlags)
{
    if (m_pOverlayPage == nullptr)
        return;
    // Both flags together mean neither a move nor a size change, so a pure z-order change skips
    // the repositioning.
    if ((nFlags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        m_pOverlayPage->Reposition(FALSE);
    m_pOverlayPage->UpdateCornerRect();
}

void CZaraFrameImpl::RaiseOverlayPage()
{
    if (m_pOverlayPage != nullptr && m_pOverlayPage->GetSafeHwnd() != nullptr)
        zara::MoveWindowToTopZOrder(m_pOverlayPage);
}

BOOL CZaraFrameImpl::OverlayPageSwallowsClick(CPoint ptScreen)
{
    if (m_pOverlayPage == nullptr)
        return FALSE;
    const zara::OverlayRibbonTable& ribbon = zara::OverlayRibbon();
    CWnd* pRibbon = ribbon.pfnFrameRibbonBar != nullptr ? ribbon.pfnFrameRibbonBar(m_pFrame) : nullptr;
    if (pRibbon == nullptr || pRibbon->GetSafeHwnd() == nullptr || !pRibbon->IsWindowVisible())
        return FALSE;
    if (!FrameOverlayPage::IsRibbonClick(pRibbon, ptScreen))
        return FALSE;
    // A page that closes lets the click go on to the ribbon; one that refuses swallows it.
    return !CloseOverlayPage(1);
}

BOOL CZaraFrameImpl::OverlayPageLetsFrameClose(BOOL bAskPage)
{
    if (m_pOverlayPage == nullptr)
        return TRUE;
    // When the page is not to be asked, only a running transition holds the frame back.
    if (bAskPage ? !m_pOverlayPage->CanClose() : m_pOverlayPage->m_bInTransition)
        return FALSE;
    return CloseOverlayPage(0);
}
