/*
 * Places a page over its cover window and closes the two together. Reposition moves the cover
 * first, has LayoutRect work out the page in the cover's client area, corrects the scroll bars and
 * then moves the page. Close destroys the window directly or, with m_bOwnClose set, leaves it to
 * the virtual ClosePage and checks the outcome. Whenever the page's window is destroyed, OnDestroy
 * takes the cover along.
 */
#include "FrameOverlayPage.h"

#include "CZaraVisualManager.h"
#include "FrameOverlayCover.h"
#include "ZaraOverlayRibbonTable.h"

#include <algorithm>

FrameOverlayPage::FrameOverlayPage()
    : m_bInTransition(FALSE), m_pCover(nullptr), m_sizeNatural(0, 0), m_ptOffset(0, 0), m_sizeRequested(-1, -1),
      m_sizeCurrent(0, 0), m_nAlignment(OverlayPageCentered), m_dblTransitionTime(0.0), m_bHorzScroll(FALSE),
      m_bVertScroll(FALSE), m_bOwnClose(FALSE), m_nCornerSize(0), m_bCornerRect(FALSE), m_rectCorner(0, 0, 0, 0),
      m_nCloseReason(0), m_bClosed(FALSE)
{
}

FrameOverlayPage::~FrameOverlayPage()
{
    // Reports the deletion to a Close call still on the stack; the flag is a local of that call.
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = true;
}

BEGIN_MESSAGE_MAP(FrameOverlayPage, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void FrameOverlayPage::OnDestroy()
{
    // Destroying the cover also runs its unlock, which enables the frame's children again.
    if (m_pCover != nullptr && m_pCover->GetSafeHwnd() != nullptr && ::IsWindow(m_pCover->GetSafeHwnd()))
        m_pCover->DestroyWindow();
    m_pCover = nullptr;
    CWnd::OnDestroy();
}

void FrameOverlayPage::ClosePage()
{
    // Close reads this after ClosePage returns; an override that leaves it FALSE refuses the
    // close.
    m_bClosed = TRUE;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL FrameOverlayPage::Close(int nReason)
{
    // A page without a window counts as closed already.
    if (GetSafeHwnd() == nullptr || !::IsWindow(GetSafeHwnd()))
        return TRUE;
    if (!m_bOwnClose) {
        DestroyWindow();
        return TRUE;
    }
    // The frame's close runs at once, and the page hears why. A page that
    // deletes itself with its window is left alone once it is gone.
    struct Restore {
        // Puts the page's fields back on whichever return is taken below. Once bDeleted is set the
        // reference dangles, so the destructor must not touch the page.
        FrameOverlayPage& page;
        double dblTime;
        int nReason;
        bool bDeleted;
        ~Restore()
        {
            if (bDeleted)
                return;
            page.m_pbDeleted = nullptr;
            page.m_dblTransitionTime = dblTime;
            page.m_nCloseReason = nReason;
        }
    } restore{*this, m_dblTransitionTime, m_nCloseReason, false};
    // Has to be in place before ClosePage, which may end in the destructor that writes through it.
    m_pbDeleted = &restore.bDeleted;
    m_dblTransitionTime = 0.0;
    m_nCloseReason = nReason;
    ClosePage();
    if (restore.bDeleted)
        return TRUE;  // its cover went with its window
    if (!m_bClosed)
        return FALSE;
    // The base ClosePage has already cleared m_pCover through OnDestroy. This serves an override
    // that sets m_bClosed while its window still exists.
    if (m_pCover != nullptr && m_pCover->GetSafeHwnd() != nullptr) {
        m_pCover->DestroyWindow();
        m_pCover = nullptr;
    }
    return TRUE;
}

BOOL FrameOverlayPage::IsRibbonClick(CWnd* pWnd, CPoint ptScreen)
{
    const zara::OverlayRibbonTable& ribbon = zara::OverlayRibbon();
    // Without the ribbon functions in the table no window passes as a ribbon bar, so the click
    // closes nothing.
    if (pWnd == nullptr || ribbon.pfnIsRibbonBar == nullptr || !ribbon.pfnIsRibbonBar(pWnd))
        return FALSE;
    if (!pWnd->IsWindowVisible() || ribbon.pfnIsCaptionRibbonBar == nullptr || !ribbon.pfnIsCaptionRibbonBar(pWnd))
        return FALSE;
    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    if (!rectWindow.PtInRect(ptScreen))
        return FALSE;
    CPoint ptClient = ptScreen;
    pWnd->ScreenToClient(&ptClient);
    return ribbon.pfnHitsClosingElement != nullptr && ribbon.pfnHitsClosingElement(pWnd, ptClient);
}

void FrameOverlayPage::UpdateCornerRect()
{
    if (!m_bCornerRect || GetSafeHwnd() == nullptr || !::IsWindow(GetSafeHwnd()))
        return;
    CRect rect;
    GetWindowRect(rect);
    // A square in screen coordinates at the top right, or at the top left in a mirrored window.
    // With size 12 and a window from x 100 to 500 it spans 488 to 500, or 100 to 112 when
    // mirrored.
    rect.bottom = rect.top + m_nCornerSize;
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        rect.right = rect.left + m_nCornerSize;
    else
        rect.left = rect.right - m_nCornerSize;
    m_rectCorner = rect;
}

CRect FrameOverlayPage::LayoutRect(const CRect& c) const
{
    const CSize s = m_sizeRequested == CSize(-1, -1) ? m_sizeNatural : m_sizeRequested;
    // With an owner-drawn caption, a page aligned to a side reaches 2 pixels past the cover edges
    // it touches, except at the top.
    const int m = CZaraVisualManager::GetInstance()->IsOwnerDrawFrameCaption() ? 2 : 0;
    const int dx = m_ptOffset.x, dy = m_ptOffset.y;
    CRect r;
    switch (m_nAlignment) {
    case OverlayPageCentered: {
        // In an 800 x 600 cover a 300 x 200 page gets (250, 200, 550, 400), while a page 1000 wide
        // is cut to 0..800. The offset comes after this clamping, so it can push the page outside
        // the cover.
        const int xc = (c.left + c.right) / 2, yc = (c.top + c.bottom) / 2;
        r.left = std::max<int>(c.left, xc - s.cx / 2);
        r.top = std::max<int>(c.top, yc - s.cy / 2);
        r.right = std::min<int>(c.right, r.left + s.cx);
        r.bottom = std::min<int>(c.bottom, r.top + s.cy);
        r.OffsetRect(dx, dy);
        break;
    }
    case OverlayPageLeft:
        // In the four side alignments the offset moves the inner edge alone: a left page 300 wide
        // with offset -100 and no margin ends at x 200, its left edge staying put.
        r.SetRect(c.left - m, c.top, std::min<int>(c.right, c.left - m + s.cx + dx), c.bottom + m);
        break;
    case OverlayPageRight:
        r.SetRect(std::max<int>(c.left, c.right + m - s.cx + dx), c.top, c.right + m, c.bottom + m);
        break;
    case OverlayPageTop:
        r.SetRect(c.left - m, c.top, c.right + m, std::min<int>(c.bottom, c.top + s.cy + dy));
        break;
    case OverlayPageBottom:
        r.SetRect(c.left - m, std::max<int>(c.top, c.bottom - s.cy + dy), c.right + m, c.bottom + m);
        break;
    default: r = c; break;
    }
    return r;
}

int FrameOverlayPage::UpdateScrollBar(int nBar, int nNatural, int nExtent)
{
    const int nPos = GetScrollPos(nBar);
    SCROLLINFO si = {};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // When the content fits, range, page and position stay zero, which hides the bar and returns
    // the content to its start.
    if (nNatural > nExtent) {
        si.nMax = nNatural;
        si.nPage = (UINT)nExtent;
        // Natural 500, extent 300 and position 250: the position drops to 200 and the result is
        // 50, the distance the content must move back.
        si.nPos = nPos < 0 ? 0 : std::min(nPos, nNatural - nExtent);
    }
    SetScrollInfo(nBar, &si, TRUE);
    SetScrollPos(nBar, si.nPos, TRUE);
    return nPos - si.nPos;
}

void FrameOverlayPage::Reposition(BOOL bRedrawCover)
{
    if (m_pCover == nullptr || m_pCover->GetSafeHwnd() == nullptr || !::IsWindow(GetSafeHwnd()))
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Kept to detect a width change after the move, when the frame has to be repainted as well.
    const int nOldWidth = rectClient.Width();
    m_pCover->Reposition();

    CRect rectCover;
    m_pCover->GetClientRect(rectCover);
    CRect rect = LayoutRect(rectCover);
    // Stored before the conversion: m_rectPage stays in the cover's client coordinates, while rect
    // continues in screen coordinates.
    m_pCover->m_rectPage = rect;
    m_pCover->ClientToScreen(rect);
    m_sizeCurrent = rect.Size();

    // During a transition the scroll bars are left alone and the cover is repainted at once
    // instead.
    if (m_bInTransition) {
        m_pCover->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else {
        const int dx = m_bHorzScroll ? UpdateScrollBar(SB_HORZ, m_sizeNatural.cx, rect.Width()) : 0;
        const int dy = m_bVertScroll ? UpdateScrollBar(SB_VERT, m_sizeNatural.cy, rect.Height()) : 0;
        if (dx != 0 || dy != 0)
            ScrollWindow(dx, dy);
    }
    if (!m_bInTransition || m_nAlignment == OverlayPageCentered)
        UpdateCornerRect();
    SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), 0);
    GetClientRect(rectClient);
    UINT nFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
    if (rectClient.Width() != nOldWidth)
        nFlags |= RDW_FRAME;
    RedrawWindow(nullptr, nullptr, nFlags);
    if (bRedrawCover)
        m_pCover->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
