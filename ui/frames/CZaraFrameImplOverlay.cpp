// The frame's overlay page following the frame's moves and size changes.

#include "CZaraFrameImpl.h"

#include "FrameOverlayPage.h"
#include "ZaraOverlayRibbonTable.h"

void CZaraFrameImpl::OnFrameWindowPosChanged(UINT nFlags)
{
    if (m_pOverlayPage == nullptr)
        return;
    if ((nFlags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        m_pOverlayPage->Reposition(FALSE);
    m_pOverlayPage->UpdateCornerRect();
}

void CZaraFrameImpl::RaiseOverlayPage()
{
    if (m_pOverlayPage != nullptr && m_pOverlayPage->GetSafeHwnd() != nullptr)
        zara::MoveWindowToTopZOrder(m_pOverlayPage);
}
