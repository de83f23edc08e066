// The panel menu bar's scrolling: a gallery's rows and the backstage view
// both ways by scroll bar, wheel and pan, and the ribbon's context menu.

#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"

#include <algorithm>

namespace {

// The position a scroll code leads to from the scroll bar's state,
// clamped to the scrolled range; nThumb is the position of a thumb code.
int ScrollTarget(UINT nSBCode, const SCROLLINFO& si, int nStep, int nThumb)
{
    // The highest position leaves a full page in view: with nMax 200 and nPage 50 it is 150.
    // SB_BOTTOM asks for 200 and is brought back to 150; a line up by 20 from position 10 gives
    // -10 and ends at 0.
    const int nMax = si.nMax - (int)si.nPage;
    int nPos = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: nPos -= nStep; break;
    case SB_LINEDOWN: nPos += nStep; break;
    case SB_PAGEUP: nPos -= (int)si.nPage; break;
    case SB_PAGEDOWN: nPos += (int)si.nPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nPos = nThumb; break;
    case SB_TOP: nPos = 0; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    // Codes without a case, such as SB_ENDSCROLL, keep the current position.
    default: break;
    }
    // The lower bound is applied last, so a page larger than the range, which makes nMax negative,
    // still gives 0.
    return std::max(0, std::min(nPos, nMax));
}

SCROLLINFO ReadScrollInfo(CScrollBar& bar)
{
    // Zeroed first, so if the query fills nothing in, the range is empty and the callers find
    // nothing to scroll.
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    bar.GetScrollInfo(&si);
    return si;
}

// A scroll bar that shows itself (its popup may still be on its way).
BOOL IsShownBar(const CScrollBar& bar)
{
    // Tests the bar's own style bit; IsWindowVisible would also require every parent to be
    // visible.
    return bar.GetSafeHwnd() != nullptr && (bar.GetStyle() & WS_VISIBLE) != 0;
}

}  // namespace

void CZaraRibbonPanelMenuBar::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    auto* pPalette = m_pPanel != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pPanel->m_pOwnerElement)
                                         : nullptr;
    // A null scroll bar counts as the bar's own, so scroll requests that name no control are
    // handled here too. Two missing handles would also compare equal, hence the separate handle
    // test below.
    const BOOL bOwnBar = pScrollBar == nullptr || pScrollBar->GetSafeHwnd() == m_wndScrollBarVert.GetSafeHwnd();
    if ((pPalette == nullptr && !IsBackstageMode()) || m_pPanel == nullptr || !bOwnBar ||
        m_wndScrollBarVert.GetSafeHwnd() == nullptr) {
        CZaraPopupMenuBar::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    const SCROLLINFO si = ReadScrollInfo(m_wndScrollBarVert);
    if (si.nMax - (int)si.nPage <= 1)
        return;
    const BOOL bBackstagePanel = m_pPanel->IsBackstageView();
    const int nStep = bBackstagePanel || pPalette == nullptr ? g_globalData.m_nTextHeight : pPalette->GetIconCellHeight();
    // The thumb position comes from the scroll bar's 32-bit nTrackPos, as a scroll message carries
    // only 16 bits. The nPos argument therefore has no effect here, and a caller cannot pass a
    // position of its own.
    const int nPosNew = ScrollTarget(nSBCode, si, nStep, si.nTrackPos);
    if (nPosNew == m_pPanel->m_nFirstVisible)
        return;
    // The backstage view stores the offset and lays its elements out again; a gallery does its own
    // scrolling. The thumb is set afterwards because a scroll bar control does not move it by
    // itself.
    if (bBackstagePanel) {
        m_pPanel->m_nFirstVisible = nPosNew;
        RecalcButtonLocations();
    } else {
        m_pPanel->ScrollPalette(nPosNew);
    }
    m_wndScrollBarVert.SetScrollPos(nPosNew, TRUE);
    PopTooltip();
    RedrawWindow();
}

void CZaraRibbonPanelMenuBar::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const BOOL bOwnBar = pScrollBar == nullptr || pScrollBar->GetSafeHwnd() == m_wndScrollBarHorz.GetSafeHwnd();
    if (!IsBackstageMode() || m_pPanel == nullptr || !bOwnBar || m_wndScrollBarHorz.GetSafeHwnd() == nullptr) {
        CZaraPopupMenuBar::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // SB_ENDSCROLL, the one standard code above SB_BOTTOM, only reports the end of scrolling.
    if (nSBCode > SB_BOTTOM)
        return;
    const SCROLLINFO si = ReadScrollInfo(m_wndScrollBarHorz);
    if (si.nMax - (int)si.nPage <= 1)
        return;
    // Unlike OnVScroll, this takes the thumb position from the argument, which lets
    // OnGestureEventPan pass a computed one. The cast restores a negative value: position 5 and a
    // pan of 20 to the right give -15, which is clamped to 0.
    const int nPosNew = ScrollTarget(nSBCode, si, g_globalData.m_nTextHeight, (int)nPos);
    if (nPosNew == m_pPanel->m_nFirstVisibleHorz)
        return;
    m_pPanel->m_nFirstVisibleHorz = nPosNew;
    RecalcButtonLocations();
    m_wndScrollBarHorz.SetScrollPos(nPosNew, TRUE);
    UpdateWindow();
    RedrawWindow();
    if (CZaraRibbonBar* pRibbonBar = GetParentRibbonBar())
        pRibbonBar->SetBackstageHorzScrollPos(nPosNew);
}

BOOL CZaraRibbonPanelMenuBar::OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive();
    // Another active popup blocks the pan; only this bar's own parent popup may be the active one.
    if (pActive != nullptr && pActive->GetSafeHwnd() != ::GetParent(m_hWnd))
        return FALSE;
    SendMessageToDescendants(WM_CANCELMODE);
    const int nStep = g_globalData.m_nTextHeight;
    CPoint ptFromScreen = ptFrom;
    CPoint ptToScreen = ptTo;
    ClientToScreen(&ptFromScreen);
    ClientToScreen(&ptToScreen);

    // Horizontal movement comes first, and every path in this block returns. A slanted pan
    // therefore does not scroll vertically while the horizontal bar is shown.
    if (ptFrom.x != ptTo.x && IsShownBar(m_wndScrollBarHorz)) {
        if (DAROScrollByPanGesture(&m_wndScrollBarHorz, ptFromScreen, ptToScreen))
            return FALSE;
        const int nOld = m_wndScrollBarHorz.GetScrollPos();
        OnHScroll(SB_THUMBTRACK, (UINT)(nOld + ptFrom.x - ptTo.x), &m_wndScrollBarHorz);
        // TRUE means the content moved. An unchanged position means the end was reached, and one
        // text height is reported as overpan in the finger's direction.
        if (m_wndScrollBarHorz.GetScrollPos() != nOld)
            return TRUE;
        sizeOverPan.cx = ptTo.x > ptFrom.x ? nStep : -nStep;
        return FALSE;
    }
    if (ptFrom.y != ptTo.y && IsShownBar(m_wndScrollBarVert)) {
        if (DAROScrollByPanGesture(&m_wndScrollBarVert, ptFromScreen, ptToScreen))
            return FALSE;
        const int nOld = m_wndScrollBarVert.GetScrollPos();
        // Moves one line per pan event, whatever the distance, since OnVScroll ignores a passed
        // position. A finger going up, from y 100 to 80, scrolls down.
        OnVScroll(ptFrom.y >= ptTo.y ? SB_LINEDOWN : SB_LINEUP, 0, &m_wndScrollBarVert);
        if (m_wndScrollBarVert.GetScrollPos() != nOld)
            return TRUE;
        sizeOverPan.cy = ptTo.y > ptFrom.y ? nStep : -nStep;
    }
    return FALSE;
}

void CZaraRibbonPanelMenuBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    CZaraRibbonBar* pRibbonBar = GetParentRibbonBar();
    if (pRibbonBar == nullptr || IsBackstageMode())
        return;
    // A gallery of a control, and a toolbar-laid popup, have no ribbon menu.
    auto* pPalette = m_pPanel != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pPanel->m_pOwnerElement)
                                         : nullptr;
    if (pPalette != nullptr && pPalette->m_pParentControl != nullptr)
        return;
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, GetParent());
    CZaraBaseRibbonElement* pOpener = pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
    if (pOpener != nullptr && pOpener->m_bToolbarMode)
        return;
    // The repeat timer must not go on sending commands while a menu is open, and the button
    // release that normally stops it may not arrive here.
    StopAutoRepeat();
    if (!pRibbonBar->IsContextMenuEnabled() || !m_bContextMenuAllowed || (m_bFloatyMode && !m_bOneRowMode) ||
        CZaraRibbonBar::s_pfnIsKeyDown(VK_LBUTTON))
        return;
    if (CZaraRibbonButton* pDropped = GetDroppedDownElement())
        pDropped->ClosePopup();
    // Without this the hover timer could still open a sub-menu over the context menu.
    KillDelayedOpen();
    CZaraBaseRibbonElement* pHit = nullptr;
    // If no element has the focus, the point stays (-1, -1) and the ribbon is called with a null
    // element.
    if (point == CPoint(-1, -1)) {
        // From the keyboard: at the focused element.
        if ((pHit = GetFocusedElement()) != nullptr) {
            point = pHit->GetRect().TopLeft();
            ClientToScreen(&point);
        }
    } else {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        pHit = HitTestElement(ptClient);
    }
    pRibbonBar->OnShowRibbonContextMenu(this, point.x, point.y, pHit);
}
