// Scrolling, the wheel and the focus. Every movement of the rows goes
// through ScrollVertTo or ScrollHorzTo: the rows are moved by the scroll's
// delta and the window content is blitted, never laid out anew.
#include "CZaraGridCtrl.h"
#include "CZaraGridView.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalUtils.h"
#include "CZaraDrawManager.h"
#include "CZaraGridColumnChooser.h"
#include "CZaraScrollBar.h"
#include "CZaraVisualManager.h"
#include "ZaraGridInput.h"

#include <algorithm>
#include <climits>
#include <cmath>

void CZaraGridCtrl::SetVertScrollPos(int nPos)
{
    CZaraGridThreadRule::Check(this, __func__);
    ScrollVertTo(nPos);
}

void CZaraGridCtrl::SetHorzScrollPos(int nPos)
{
    CZaraGridThreadRule::Check(this, __func__);
    ScrollHorzTo(nPos);
}

void CZaraGridCtrl::ScrollVertTo(int nPos)
{
    CZaraGridThreadRule::Check(this, __func__);
    // A column drag's auto-scroll moves the columns only.
    if (IsScrollBlocked() || m_nDragColumn >= 0)
        return;
    // A pan's carried part of a row belongs to the position it left.
    m_nPanRest = 0;
    // An open edit keeps its value where it can; the scroll goes on anyway.
    SetEndEditReason(0x40004);
    // The owner may close the grid as it hears of the value.
    const CZaraAliveCheck alive(this, m_lifeline);
    EndEditItem(TRUE);
    if (alive.IsGone())
        return;
    const int nOld = m_nVertScrollOffset;
    const int nContent = GetRowsContentHeight();
    const int nPage = GetVertScrollPage();
    const int nNew = SnapVertScrollPos(std::max(0, std::min(nPos, std::max(0, nContent - nPage))), nPage, nContent);
    if (nNew == nOld) {
        UpdateScrollBars();
        return;
    }
    OnVertScrollChanging(nNew, nOld);
    m_nVertScrollOffset = nNew;
    UpdateScrollBars();
    m_wndInplaceToolTip.Deactivate();
    const long long dy = ((long long)nOld - m_nVertScrollOffset) * GetVertScrollUnit();
    RepositionRows(0, (int)std::max<long long>(INT_MIN, std::min<long long>(dy, INT_MAX)));
    OnRowsRepositioned();
    // The pixels move with what still waits for paint (the window system
    // moves that too): asking first would cost a trip to it at every scroll,
    // and a layout pass leaves nothing waiting.
    if (GetSafeHwnd() != nullptr) {
        InvalidatePendingBands();
        if (dy <= -m_rectList.Height() || dy >= m_rectList.Height()) {
            // Nothing on screen stays: all of it is painted anew.
            InvalidateRect(m_rectList, FALSE);
            InvalidateRect(m_rectRowHeader, FALSE);
        } else {
            ScrollWindow(0, (int)dy, m_rectList, m_rectList);
            if (!m_rectRowHeader.IsRectEmpty())
                ScrollWindow(0, (int)dy, m_rectRowHeader, m_rectRowHeader);
        }
    }
    if (CZaraGridRow* pCurRow = GetHeldCurRow())
        pCurRow->RedrawButtons();
    OnVertScrollChanged(m_nVertScrollOffset, nOld);
    PaintScrolled();
}

void CZaraGridCtrl::PaintScrolled()
{
    // What a scroll uncovered is painted before it returns, so that the
    // next step of a held key or a selection sees it; the scroll bars paint
    // with their own painting.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
}

void CZaraGridCtrl::ScrollHorzTo(int nPos)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (IsScrollBlocked())
        return;
    // Sideways an open edit is cancelled.
    SetEndEditReason(0x40002);
    EndEditItem(FALSE);
    const int nOld = m_nHorzScrollOffset;
    const int nNew = std::max(0, std::min(nPos, GetHorzScrollLimit()));
    if (nNew == nOld) {
        UpdateScrollBars();
        return;
    }
    OnHorzScrollChanging(nNew, nOld);
    m_nHorzScrollOffset = nNew;
    UpdateScrollBars();
    m_wndInplaceToolTip.Deactivate();
    RepositionRows(nOld - m_nHorzScrollOffset, 0);
    OnRowsRepositioned();
    if (GetSafeHwnd() == nullptr) {
        OnHorzScrollChanged(m_nHorzScrollOffset, nOld);
        return;
    }
    // Frozen columns and the row header stay: only the rest is moved.
    const int nFrozenWidth = m_Columns.GetFrozenColumnCount() > 0 ? m_Columns.GetFrozenWidth() : 0;
    CRect rectScroll = m_rectList;
    rectScroll.left = std::min(rectScroll.left + nFrozenWidth, rectScroll.right);
    m_rectSelFrame = CalcSelectionFrame();
    if (nFrozenWidth > 0 && !m_rectSelFrame.IsRectEmpty())
        InvalidateRect(m_rectSelFrame, TRUE);
    // Fixed group rows must not move with the pixels.
    if (IsEmpty() || m_bFreezeGroupRows)
        InvalidateRect(m_rectList, TRUE);
    else {
        InvalidatePendingBands();
        ScrollWindow(nOld - m_nHorzScrollOffset, 0, rectScroll, rectScroll);
    }
    // The header, the group-by box and the areas above and below follow
    // the columns.
    InvalidateRect(m_rectHeader, TRUE);
    InvalidateRect(GetTopAreaRect(), TRUE);
    InvalidateRect(GetBottomAreaRect(), TRUE);
    // The filter edits stand over their columns.
    RepositionFilterBar();
    if (!m_rectFilterBar.IsRectEmpty())
        InvalidateRect(m_rectFilterBar, TRUE);
    OnHorzScrollChanged(m_nHorzScrollOffset, nOld);
    PaintScrolled();
}

CScrollBar* CZaraGridCtrl::GetScrollBarCtrl(int nBar) const
{
    const CZaraScrollBar* pBar = nBar == SB_HORZ ? &m_wndHorzScrollBar : nBar == SB_VERT ? &m_wndVertScrollBar : nullptr;
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? const_cast<CZaraScrollBar*>(pBar) : nullptr;
}

void CZaraGridCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // A mouse selection scrolls only by its own extension steps.
    if (m_bMouseSel && !m_bMouseSelExtending)
        return;
    // The edited cell's spin control scrolls its own value.
    const CZaraGridRow* pEditRow = GetEditRow();
    CWnd* pSpin = pEditRow != nullptr ? pEditRow->GetInplaceSpinWnd() : nullptr;
    if (pSpin != nullptr && pScrollBar != nullptr && pScrollBar->GetSafeHwnd() == pSpin->GetSafeHwnd())
        return;
    int nPage = std::max(1, GetVertScrollPage());
    const int nLine = GetVertScrollUnit() == 1 ? std::max(1, m_nRowHeight) : 1;
    // A virtual grid pages by whole rows.
    if (m_bVirtualMode && GetVertScrollUnit() == 1 && m_nRowHeight > 0)
        nPage = std::max(1, nPage / m_nRowHeight) * m_nRowHeight;
    int nPos = m_nVertScrollOffset;
    switch (nSBCode) {
    case SB_LINEUP: nPos -= nLine; break;
    case SB_LINEDOWN: nPos += nLine; break;
    case SB_PAGEUP: nPos -= nPage; break;
    case SB_PAGEDOWN: nPos += nPage; break;
    case SB_TOP: nPos = 0; break;
    case SB_BOTTOM: nPos = m_nVertScrollTotal; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        m_wndVertScrollBar.GetScrollInfo(&si, SIF_TRACKPOS);
        nPos = si.nTrackPos;
        break;
    }
    default: return;
    }
    ScrollVertTo(nPos);
}

void CZaraGridCtrl::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    if (m_bMouseSel && !m_bMouseSelExtending)
        return;
    // A page is what the scrolled columns show beside the frozen ones.
    int nPage = m_rectList.Width();
    if (m_Columns.GetFrozenColumnCount() > 0 && m_Columns.GetFrozenWidth() < nPage)
        nPage -= m_Columns.GetFrozenWidth();
    nPage = std::max(1, nPage);
    const int nLine = std::max(1, m_nBaseHeight);
    int nPos = m_nHorzScrollOffset;
    switch (nSBCode) {
    case SB_LINELEFT: nPos -= nLine; break;
    case SB_LINERIGHT: nPos += nLine; break;
    case SB_PAGELEFT: nPos -= nPage; break;
    case SB_PAGERIGHT: nPos += nPage; break;
    case SB_LEFT: nPos = 0; break;
    case SB_RIGHT: nPos = m_nHorzScrollTotal; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        m_wndHorzScrollBar.GetScrollInfo(&si, SIF_TRACKPOS);
        nPos = si.nTrackPos;
        break;
    }
    default: return;
    }
    ScrollHorzTo(nPos);
}

void CZaraGridCtrl::EnsureColumnVisible(int nColumn)
{
    CZaraGridThreadRule::Check(this, __func__);
    CRect rect;
    if (GetSafeHwnd() == nullptr || !m_Columns.GetColumnRect(nColumn, rect))
        return;
    const int nLeftBound = GetUnfrozenLeft(nColumn);
    const BOOL bOffLeft = rect.left < nLeftBound - 1;
    const BOOL bOffRight = rect.right > m_rectList.right;
    if (bOffRight)
        ScrollHorzTo(m_nHorzScrollOffset + (rect.right - m_rectList.right));
    else if (bOffLeft)
        ScrollHorzTo(m_nHorzScrollOffset + (rect.left - nLeftBound));
}

int CZaraGridCtrl::GetHorzScrollLimit() const
{
    // Frozen columns that fill the rows area leave no room to scroll into.
    const int nPage = m_rectList.Width();
    if (m_Columns.GetFrozenColumnCount() > 0 && nPage > 0 && m_Columns.GetFrozenWidth() >= nPage)
        return 0;
    return std::max(0, m_Columns.GetTotalWidth() - nPage);
}

int CZaraGridCtrl::GetUnfrozenLeft(int nColumn) const
{
    // Scrolled columns pass under the frozen ones.
    if (m_nHorzScrollOffset > 0 && m_Columns.GetFrozenColumnCount() > 0 && !m_Columns.IsFrozenColumn(nColumn))
        return m_rectList.left + m_Columns.GetFrozenWidth();
    return m_rectList.left;
}

BOOL CZaraGridCtrl::IsScrollBlocked() const
{
    if (m_bColumnResize)
        return TRUE;
    if (m_nDragColumn >= 0)
        return !m_bDragAutoScroll;
    return m_bMouseSel && !m_bMouseSelExtending;
}

BOOL CZaraGridCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // A library popup menu open elsewhere keeps the wheel to itself.
    if (g_globalUtils.GetActivePopupMenuWnd() != nullptr && !g_globalUtils.IsInActivePopupMenu(this))
        return TRUE;
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->Pop();
    if (IsMouseModeActive())
        return FALSE;
    if ((nFlags & MK_CONTROL) != 0) {
        ScreenToClient(&pt);
        pt -= m_rectList.TopLeft();
        SetScale(m_dblScale + (zDelta > 0 ? 0.1 : -0.1), TRUE, pt);
        return TRUE;
    }
    if (m_nVertScrollTotal <= GetVertScrollPage())
        return FALSE;
    if ((m_fWheelRemainder > 0) != (zDelta > 0))
        m_fWheelRemainder = 0;
    const UINT nLines = zara_grid_input::WheelScrollLines();
    if (nLines == WHEEL_PAGESCROLL) {
        OnVScroll(zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP, 0, nullptr);
        return TRUE;
    }
    const float f = (float)(zDelta / 120.0 * nLines) + m_fWheelRemainder;
    const float fWhole = std::trunc(f);
    m_fWheelRemainder = f - fWhole;
    // A huge lines setting makes more lines than an int holds: counted in
    // 64 bits, held at the most any position can move.
    const long long n = (long long)std::min(std::fabs((double)fWhole), (double)INT_MAX);
    if (m_nWheelLineLimit != -1 && n >= m_nWheelLineLimit) {
        const long long nLine = GetVertScrollUnit() == 1 ? m_nRowHeight : 1;
        const long long nTarget = (long long)m_nVertScrollOffset + (zDelta < 0 ? 1 : -1) * nLine * n;
        ScrollVertTo((int)std::clamp<long long>(nTarget, INT_MIN, INT_MAX));
        return TRUE;
    }
    // Past the end further lines move nothing: the walk stops there. Each
    // step commits an open edit, whose notice may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    for (long long i = 0; i < n; i++) {
        const int nBefore = m_nVertScrollOffset;
        OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
        if (alive.IsGone() || m_nVertScrollOffset == nBefore)
            break;
    }
    return TRUE;
}

void CZaraGridCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CZaraWnd::OnSetFocus(pOldWnd);
    m_bFocused = TRUE;
    // Back into the filter edit the user was typing in.
    if (m_bFilterBar && m_nFilterFocusColumn >= 0) {
        CWnd* pEdit = m_Columns.GetFilterEdit(m_nFilterFocusColumn);
        if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr && (pEdit->GetStyle() & WS_VISIBLE) != 0)
            pEdit->SetFocus();
    }
    InvalidateSelection();
}

void CZaraGridCtrl::OnKillFocus(CWnd* pNewWnd)
{
    // Into an editor of the grid or its chooser the selection stays painted
    // as focused.
    const CWnd* pChooser = (const CWnd*)m_pColumnChooser;
    const BOOL bToChooser = pNewWnd != nullptr && pChooser != nullptr && pChooser->GetSafeHwnd() != nullptr &&
                            (pNewWnd->GetSafeHwnd() == pChooser->GetSafeHwnd() || pChooser->IsChild(pNewWnd));
    // The view that holds the grid hands the focus straight back.
    const BOOL bToView = pNewWnd != nullptr && pNewWnd->GetSafeHwnd() == ::GetParent(GetSafeHwnd()) &&
                         DYNAMIC_DOWNCAST(CZaraGridView, pNewWnd) != nullptr;
    if (pNewWnd != nullptr && (IsChild(pNewWnd) || bToChooser || bToView)) {
        CZaraWnd::OnKillFocus(pNewWnd);
        return;
    }
    // The current cell may keep the focus state, as a cell whose own
    // popup took the focus does.
    CZaraGridRow* pCurRow = GetHeldCurRow();
    if (pCurRow == nullptr || pCurRow->AllowsFocusLossTo(pNewWnd)) {
        SetEndEditReason(0x10004);
        EndEditItem(FALSE);
        m_bFocused = FALSE;
        for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
            InvalidateRange(*m_lstSel.GetNext(pos));
        // Looked up again: a virtual row may have gone with its cache page.
        if ((pCurRow = GetHeldCurRow()) != nullptr)
            pCurRow->Redraw();
    }
    CZaraWnd::OnKillFocus(pNewWnd);
}

void CZaraGridCtrl::InvalidateSelection()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CZaraGridRow* pCurRow = GetHeldCurRow();
    if (pCurRow != nullptr)
        InvalidateRect(pCurRow->GetRect(), TRUE);
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        InvalidateRange(*m_lstSel.GetNext(pos));
    if (pCurRow != nullptr && !m_bNoUpdateWindow)
        UpdateWindow();
}

void CZaraGridCtrl::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CZaraWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    if (KeepLayoutOnStyleChange() != 0)
        return;
    m_bRowsChanged = TRUE;
    AdjustLayout();
}

// ---------------------------------------------------------------------------
// Touch gestures

BOOL CZaraGridCtrl::CloseBlockingPopupMenu()
{
    if (!IsBlockedByPopupMenu())
        return FALSE;
    ::SendMessageW(g_globalUtils.GetActivePopupMenuWnd(), WM_CLOSE, 0, 0);
    return TRUE;
}

BOOL CZaraGridCtrl::OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    if (CloseBlockingPopupMenu())
        return TRUE;
    const int dy = ptFrom.y - ptTo.y;
    const int dx = ptFrom.x - ptTo.x;
    CPoint ptFromScreen = ptFrom;
    CPoint ptToScreen = ptTo;
    ClientToScreen(&ptFromScreen);
    ClientToScreen(&ptToScreen);
    // The farther axis pans; beyond either end the rest is over-pan.
    const auto pan = [](long long nPos, long long nDelta, long long nMax, LONG& nOver) {
        long long nTarget = nPos + nDelta;
        if (nTarget < 0) {
            nOver = (LONG)std::min<long long>(-nTarget, INT_MAX);
            nTarget = 0;
        } else if (nTarget > nMax) {
            nOver = (LONG)std::max<long long>(nMax - nTarget, INT_MIN);
            nTarget = nMax;
        }
        return nTarget;
    };
    if (std::abs(dy) > std::abs(dx)) {
        if (DAROScrollByPanGesture(&m_wndVertScrollBar, ptFromScreen, ptToScreen))
            return FALSE;
        // The pan runs in pixels. A position that counts rows, or a virtual
        // grid's, which stays on whole rows, takes the rows the finger has
        // passed and the rest waits for the next step: a scroll that rounds
        // each small step on to the next row would never move towards the top.
        const long long nUnit = std::max(1, GetVertScrollUnit());
        const long long nStep = m_bVirtualMode && m_nRowHeight > 0 ? std::max<long long>(nUnit, m_nRowHeight) : nUnit;
        const int nContent = GetRowsContentHeight();
        const int nPage = GetVertScrollPage();
        const long long nMax = (long long)SnapVertScrollPos(std::max(0, nContent - nPage), nPage, nContent) * nUnit;
        const long long nTarget =
            pan(GetVertScrollPixels() + (nStep > 1 ? m_nPanRest : 0), dy, nMax, sizeOverPan.cy);
        const long long nWhole = nTarget / nStep * nStep;
        const int nPos = (int)std::min<long long>(nWhole / nUnit, INT_MAX);
        if (nPos != m_nVertScrollOffset) {
            // The scroll commits an open edit, whose notice may close the
            // grid: the gesture is taken then.
            const CZaraAliveCheck alive(this, m_lifeline);
            ScrollVertTo(nPos);
            if (alive.IsGone())
                return TRUE;
        }
        m_nPanRest = (int)(nTarget - nWhole);
    } else {
        if (DAROScrollByPanGesture(&m_wndHorzScrollBar, ptFromScreen, ptToScreen))
            return FALSE;
        const int nTarget = (int)pan(m_nHorzScrollOffset, dx, GetHorzScrollLimit(), sizeOverPan.cx);
        if (nTarget != m_nHorzScrollOffset)
            ScrollHorzTo(nTarget);
    }
    return sizeOverPan.cx != 0 || sizeOverPan.cy != 0;
}

BOOL CZaraGridCtrl::OnGestureEventZoom(const CPoint& ptCenter, double dblZoomFactor)
{
    if (CloseBlockingPopupMenu())
        return TRUE;
    SetScale(m_dblScale * dblZoomFactor, TRUE, ptCenter - m_rectList.TopLeft());
    return TRUE;
}

// ---------------------------------------------------------------------------
// The border

void CZaraGridCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CZaraWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    // A bordered grid has a frame two pixels wide.
    if ((GetStyle() & WS_BORDER) != 0)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
}

void CZaraGridCtrl::OnNcPaint()
{
    if ((GetStyle() & WS_BORDER) == 0) {
        CZaraWnd::OnNcPaint();
        return;
    }
    if (m_ColorData.m_clrBorder == (COLORREF)-1) {
        CZaraVisualManager::GetInstance()->OnDrawControlNcBorder(this);
        return;
    }
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    const COLORREF clr = m_ColorData.m_clrBorder;
    for (int i = 0; i < 2; i++, rect.DeflateRect(1, 1)) {
        if (CZaraToolBarImages::s_bIsDrawOnGlass) {
            CZaraDrawManager dm(dc);
            dm.DrawRect(rect, (COLORREF)-1, clr);
        } else {
            dc.Draw3dRect(rect, clr, clr);
        }
    }
}
