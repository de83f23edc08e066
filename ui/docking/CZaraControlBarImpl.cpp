/*
 * Works out and paints the frame around a bar's client area. CalcNcSize shifts the edges of the
 * proposed rectangle by offsets the bar reports, which settles where the client area lies.
 * DrawNcArea and CalcGripperRect then read their geometry back from the gap between the window and
 * client rectangles, so they follow whatever was reserved. Borders, fill and gripper are drawn by
 * the visual manager, and the only state is the pointer to the bar.
 */
#include "CZaraControlBarImpl.h"

#include "CZaraControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"

namespace control_bar_impl_nc {

const int kGripperSize = 7;

BOOL IsRTL(CWnd* pWnd)
{
    return (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

}  // namespace control_bar_impl_nc

void CZaraControlBarImpl::CalcNcSize(NCCALCSIZE_PARAMS* lpncsp)
{
    const BOOL bHorz = m_pBar->IsHorizontal();
    CRect rect(0, 0, 0, 0);
    m_pBar->CalcInsideRect(rect, bHorz);
    const DWORD dwStyle = m_pBar->GetStyle();
    // The rectangle holds signed edge offsets, not a place. Shifting it by -7 turns left 9 and
    // right -2 into left 2 and right -9, so the gripper's room passes from the left edge to the
    // right.
    if (bHorz && control_bar_impl_nc::IsRTL(m_pBar) && (dwStyle & CBRS_GRIPPER) && !(dwStyle & CBRS_FLOATING))
        rect.OffsetRect(-control_bar_impl_nc::kGripperSize, 0);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

void CZaraControlBarImpl::CalcGripperRect(CRect& rectGripper, BOOL bClientCoord)
{
    rectGripper.SetRectEmpty();
    if (m_pBar->GetParentDockBar() == nullptr)
        return;
    CRect rectWindow, rectClient;
    m_pBar->GetWindowRect(rectWindow);
    m_pBar->GetClientRect(rectClient);
    m_pBar->ClientToScreen(rectClient);
    rectGripper = rectWindow;
    if (!m_pBar->IsHorizontal())
        rectGripper.bottom = std::min(rectGripper.bottom, rectClient.top - 1);
    else if (control_bar_impl_nc::IsRTL(m_pBar))
        rectGripper.left = rectClient.right - 1;
    else
        rectGripper.right = std::min(rectGripper.right, rectClient.left - 1);
    if (bClientCoord)
        m_pBar->ScreenToClient(rectGripper);
    else
        rectGripper.OffsetRect(-rectGripper.left, -rectGripper.top);
}

void CZaraControlBarImpl::FillBackground(CDC* pDC)
{
    g_globalData.DrawParentBackground(m_pBar, pDC, nullptr);
}

void CZaraControlBarImpl::DrawNcArea()
{
    CWindowDC dc(m_pBar);
    CRect rectWindow, rectClient;
    m_pBar->GetWindowRect(rectWindow);
    m_pBar->GetClientRect(rectClient);
    m_pBar->ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    dc.ExcludeClipRect(rectClient);

    const MSG* pMsg = CWnd::GetCurrentMessage();
    // For WM_NCPAINT, wParam is 1 when the whole frame needs painting, otherwise a region handle
    // in screen coordinates. The handle test keeps another window's message from clipping this
    // one.
    if (pMsg != nullptr && pMsg->hwnd == m_pBar->GetSafeHwnd() && pMsg->message == WM_NCPAINT &&
        pMsg->wParam != 1) {
        CRgn rgn;
        // CopyRgn needs a region that already exists as its target, hence the empty one.
        rgn.CreateRectRgn(0, 0, 0, 0);
        if (rgn.CopyRgn(CRgn::FromHandle(reinterpret_cast<HRGN>(pMsg->wParam))) != ERROR) {
            rgn.OffsetRgn(-rectWindow.left, -rectWindow.top);
            if (control_bar_impl_nc::IsRTL(m_pBar)) {
                CRect rectBox;
                rgn.GetRgnBox(rectBox);
                const int cx = rectWindow.Width();
                // Mirrors the region's bounding box: in a window 200 wide, 10..30 becomes
                // 170..190.
                CRect rectMirrored(cx - rectBox.right, rectBox.top, cx - rectBox.left, rectBox.bottom);
                rgn.SetRectRgn(rectMirrored);
            }
            dc.SelectClipRgn(&rgn, RGN_AND);
        }
    }

    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rect = rectWindow;
    rect.OffsetRect(-rectWindow.left, -rectWindow.top);
    if (m_pBar->GetBorderExtra() != 0) {
        FillBackground(&dc);
    } else {
        pLook->OnDrawBarBorder(&dc, m_pBar, rect);
        dc.IntersectClipRect(rect);
        pLook->OnFillBarBackground(&dc, m_pBar, rect, CRect(0, 0, 0, 0), TRUE);
    }

    const DWORD dwStyle = m_pBar->GetBarStyle();
    if ((dwStyle & CBRS_GRIPPER) && !(dwStyle & CBRS_FLOATING)) {
        CRect rectGripper;
        CalcGripperRect(rectGripper, FALSE);
        // Without a gap before the client area the strip comes out with a width or height of -1,
        // and nothing is drawn.
        if (rectGripper.Width() > 0 && rectGripper.Height() > 0)
            pLook->OnDrawBarGripper(&dc, rectGripper, (dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0, m_pBar);
    }
    dc.SelectClipRgn(nullptr);
}
