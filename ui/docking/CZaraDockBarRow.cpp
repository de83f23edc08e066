/*
 * Lays out the docked bars that share one row of a dock bar, in list order from the row's start to
 * its end. Adding, removing and dragging first change a bar's place or length and then call
 * ArrangeBars, which pushes neighbours apart, shifts them inside the row and shrinks them as a
 * last resort. Most of this works through BarRect and SetBarRect, which act on the windows or,
 * between BeginWorking and EndWorking, on working rectangles. Stored rectangles are a third set,
 * the places bars can return to. When thickness or visibility must change, the row asks the dock
 * bar.
 */
#include "CZaraDockBarRow.h"

#include "CZaraAutoHideButton.h"
#include "CZaraControlBar.h"
#include "CZaraDockBar.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingCursor.h"

#include <afxres.h>

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CZaraDockBarRow, CObject)

namespace dock_bar_row_impl {

// Moves along a row keep Z order and activation.
const UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace dock_bar_row_impl

// The alignment is copied here, so the row keeps the direction the dock bar had at this moment. A
// null dock bar is accepted and counts as top-aligned, but the geometry methods dereference
// m_pDockBar and need a real one.
CZaraDockBarRow::CZaraDockBarRow(CZaraDockBar* pDockBar, int nOffset, int nThickness)
    : m_bIncludeHidden(FALSE), m_bVisible(TRUE), m_nThickness(nThickness), m_nRowOffset(nOffset),
      m_dwRowAlignment(pDockBar != nullptr ? pDockBar->GetCurrentAlignment() : CBRS_ALIGN_TOP),
      m_pDockBar(pDockBar), m_nExtraSpace(0), m_nExtraSpacePlacement(0), m_bWorking(FALSE)
{
}

// ---------------------------------------------------------------------------
// Geometry

BOOL CZaraDockBarRow::IsHorizontal() const
{
    return (m_dwRowAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
}

// Screen coordinates. The offset counts from the dock bar's top or left edge: with the dock bar's
// top at 100, an offset of 26 and a thickness of 24, a horizontal row spans 126 to 150.
void CZaraDockBarRow::GetRowRect(CRect& rect) const
{
    m_pDockBar->GetWindowRect(rect);
    if (IsHorizontal()) {
        rect.top += m_nRowOffset;
        rect.bottom = rect.top + m_nThickness;
    } else {
        rect.left += m_nRowOffset;
        rect.right = rect.left + m_nThickness;
    }
}

// Across the row this rectangle starts at 0 and not at m_nRowOffset, so it serves for the row's
// start and length; callers that place a window add the offset themselves.
void CZaraDockBarRow::GetClientRowRect(CRect& rect) const
{
    m_pDockBar->GetClientRect(rect);
    if (IsHorizontal()) {
        rect.top = 0;
        rect.bottom = m_nThickness;
    } else {
        rect.left = 0;
        rect.right = m_nThickness;
    }
}

void CZaraDockBarRow::GetFreeRect(CRect& rect) const
{
    GetRowRect(rect);
    for (CZaraControlBar* pBar : m_lstBars) {
        if (!IsBarVisible(pBar))
            continue;
        const int nLength = Length(BarRect(pBar));
        if (IsHorizontal())
            rect.DeflateRect(nLength, 0);
        else
            rect.DeflateRect(0, nLength);
    }
}

void CZaraDockBarRow::OffsetAlong(CRect& rect, int nOffset) const
{
    if (IsHorizontal())
        rect.OffsetRect(nOffset, 0);
    else
        rect.OffsetRect(0, nOffset);
}

// Tests the style bit and not IsWindowVisible, which is also false while a parent window is
// hidden. The layout therefore comes out the same before the frame is shown. With m_bIncludeHidden
// set, hidden bars take up room like the others.
BOOL CZaraDockBarRow::IsBarVisible(const CZaraControlBar* pBar) const
{
    return m_bIncludeHidden || (pBar->GetStyle() & WS_VISIBLE) != 0;
}

int CZaraDockBarRow::IndexOf(const CZaraControlBar* pBar) const
{
    auto it = std::find(m_lstBars.begin(), m_lstBars.end(), pBar);
    return it == m_lstBars.end() ? -1 : static_cast<int>(it - m_lstBars.begin());
}

BOOL CZaraDockBarRow::HasBar(const CZaraControlBar* pBar) const
{
    return IndexOf(pBar) >= 0;
}

// The reading half of the pair with SetBarRect. Layout code that uses the two works unchanged on
// real windows and on working rectangles; a direct GetWindowRect in the middle of working mode
// would give the place from before the pending changes.
CRect CZaraDockBarRow::BarRect(CZaraControlBar* pBar) const
{
    if (m_bWorking)
        return pBar->RowRect();
    CRect rect;
    pBar->GetWindowRect(rect);
    return rect;
}

CRect CZaraDockBarRow::StoredRect(CZaraControlBar* pBar) const
{
    CRect rect;
    pBar->GetStoredScreenRect(rect);
    return rect;
}

// Takes screen coordinates and converts them, since the position is set relative to the dock bar.
// The returned handle must replace the caller's, because a deferred batch may be reallocated when
// a window is added to it.
HDWP CZaraDockBarRow::MoveBarWindow(CZaraControlBar* pBar, const CRect& rectScreen, UINT nFlags, HDWP hdwp)
{
    CRect rect = rectScreen;
    m_pDockBar->ScreenToClient(rect);
    return pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), nFlags, hdwp);
}

void CZaraDockBarRow::SetBarRect(CZaraControlBar* pBar, const CRect& rect)
{
    if (m_bWorking)
        pBar->RowRect() = rect;
    else
        MoveBarWindow(pBar, rect, dock_bar_row_impl::kMoveFlags, nullptr);
}

// Copies the visible bars' window rectangles before switching mode. Starting again while working
// would overwrite unfinished results with the old window places, which is why MoveControlBar
// checks m_bWorking first. A bar that becomes visible before EndWorking would have no fresh
// rectangle.
void CZaraDockBarRow::BeginWorking()
{
    for (CZaraControlBar* pBar : m_lstBars)
        if (IsBarVisible(pBar))
            pBar->GetWindowRect(pBar->RowRect());
    m_bWorking = TRUE;
}

// Leaves working mode and moves the windows whose rectangle really changed, so bars that ended up
// where they began cause no window move. The caller still has to finish the batch if it passed
// one.
HDWP CZaraDockBarRow::EndWorking(HDWP hdwp)
{
    m_bWorking = FALSE;
    for (CZaraControlBar* pBar : m_lstBars) {
        if (!IsBarVisible(pBar))
            continue;
        CRect rectWnd;
        pBar->GetWindowRect(rectWnd);
        if (rectWnd != pBar->RowRect())
            hdwp = MoveBarWindow(pBar, pBar->RowRect(), dock_bar_row_impl::kMoveFlags, hdwp);
    }
    return hdwp;
}

// Changes a bar's length at its far end and returns the signed change that was really made, which
// can be smaller than asked. Callers count on this to hand the rest to other bars.
int CZaraDockBarRow::Stretch(CZaraControlBar* pBar, int nDelta)
{
    HDWP hdwp = nullptr;
    if (!m_bWorking)
        return pBar->StretchBar(nDelta, hdwp);
    // The bar stretches itself (its own limits, its own after-stretch
    // work); the working rectangle's end follows. A shrink goes no further
    // than the working rectangle's own minimum, which may already be shorter
    // than the window.
    CRect& rect = pBar->RowRect();
    if (nDelta < 0) {
        CSize sizeMin;
        pBar->GetMinSize(sizeMin);
        const int nMin = IsHorizontal() ? sizeMin.cx : sizeMin.cy;
        // With a length of 100, a minimum of 80 and a request of -50, this gives max(-50, -20) =
        // -20. A rectangle already shorter than the minimum gives 0, so it is left as it is and
        // does not grow by mistake.
        nDelta = std::max(nDelta, -std::max(0, Length(rect) - nMin));
        if (nDelta == 0)
            return 0;
    }
    const int nResult = pBar->StretchBar(nDelta, hdwp);
    if (IsHorizontal())
        rect.right += nResult;
    else
        rect.bottom += nResult;
    return nResult;
}

// ---------------------------------------------------------------------------
// Counts and sizes

int CZaraDockBarRow::GetVisibleCount() const
{
    return static_cast<int>(
        std::count_if(m_lstBars.begin(), m_lstBars.end(), [this](CZaraControlBar* p) { return IsBarVisible(p); }));
}

// The row's length minus the lengths of its visible bars; gaps and positions do not count. A
// negative result is a shortage: bars of 200 and 350 in a row of 500 give -50. With bUseStored the
// bars count with their stored lengths instead of the present ones.
int CZaraDockBarRow::GetAvailableLength(BOOL bUseStored) const
{
    CRect rectRow;
    GetRowRect(rectRow);
    int nFree = Length(rectRow);
    for (CZaraControlBar* pBar : m_lstBars)
        if (IsBarVisible(pBar))
            nFree -= Length(bUseStored ? StoredRect(pBar) : BarRect(pBar));
    return nFree;
}

BOOL CZaraDockBarRow::HasExclusiveBar() const
{
    return std::any_of(m_lstBars.begin(), m_lstBars.end(),
                       [](CZaraControlBar* p) { return !p->AllowsSiblingBars(); });
}

// Measures the windows even in working mode, which is enough because working changes run along the
// row. The extra space is added once for the row and not at all when no bar counted, so a result
// of 0 still means nothing was there.
int CZaraDockBarRow::GetMaxThickness(BOOL bVisibleOnly) const
{
    int nMax = 0;
    for (CZaraControlBar* pBar : m_lstBars) {
        if (bVisibleOnly && !IsBarVisible(pBar))
            continue;
        CRect rect;
        pBar->GetWindowRect(rect);
        nMax = std::max(nMax, Across(rect));
    }
    return nMax > 0 ? nMax + m_nExtraSpace : nMax;
}

// In dock bar client coordinates, and for the last bar of the list even if it is hidden.
int CZaraDockBarRow::GetLastBarEnd() const
{
    if (m_lstBars.empty())
        return 0;
    CRect rect;
    m_lstBars.back()->GetWindowRect(rect);
    m_pDockBar->ScreenToClient(rect);
    return End(rect);
}

// Lengths add up and the largest thickness wins: horizontal bars of 100 by 20 and 150 by 30 with
// an extra space of 2 give 250 by 32. A hidden row reports no thickness and a very large length.
void CZaraDockBarRow::CalcFixedLayout(CSize& size, BOOL bStretch, BOOL bHorz)
{
    if (!m_bVisible) {
        size = IsHorizontal() ? CSize(0x7FFF, 0) : CSize(0, 0x7FFF);
        return;
    }
    int nLength = 0;
    int nThick = 0;
    for (CZaraControlBar* pBar : m_lstBars) {
        if (!IsBarVisible(pBar))
            continue;
        const CSize sizeBar = pBar->CalcFixedLayout(bStretch, bHorz);
        nLength += IsHorizontal() ? sizeBar.cx : sizeBar.cy;
        nThick = std::max(nThick, static_cast<int>(IsHorizontal() ? sizeBar.cy : sizeBar.cx));
    }
    if (nThick > 0)
        nThick += m_nExtraSpace;
    size = IsHorizontal() ? CSize(nLength, nThick) : CSize(nThick, nLength);
}

// ---------------------------------------------------------------------------
// Building blocks

CZaraControlBar* CZaraDockBarRow::GetEdgeBar(BOOL bFirst) const
{
    if (bFirst) {
        for (CZaraControlBar* pBar : m_lstBars)
            if (IsBarVisible(pBar))
                return pBar;
    } else {
        for (auto it = m_lstBars.rbegin(); it != m_lstBars.rend(); ++it)
            if (IsBarVisible(*it))
                return *it;
    }
    return nullptr;
}

// How far a bar reaches out of the row at the given end; a negative value is the gap left there.
// Without a bar the first or last of the list is used, visible or not, so ArrangeBars passes the
// visible edge bar itself.
int CZaraDockBarRow::GetOverhang(CZaraControlBar* pBar, BOOL bAtStart) const
{
    if (pBar == nullptr) {
        // An empty row has no bar to reach outside it.
        if (m_lstBars.empty())
            return 0;
        pBar = bAtStart ? m_lstBars.front() : m_lstBars.back();
    }
    CRect rectRow;
    GetRowRect(rectRow);
    const CRect rect = BarRect(pBar);
    return bAtStart ? Start(rectRow) - Start(rect) : End(rect) - End(rectRow);
}

void CZaraDockBarRow::OffsetBar(CZaraControlBar* pBar, int nAmount, BOOL bForward)
{
    if (nAmount == 0)
        return;
    CRect rect = BarRect(pBar);
    OffsetAlong(rect, bForward ? nAmount : -nAmount);
    SetBarRect(pBar, rect);
}

// Takes over start and end along the row and leaves the bar's extent across it alone.
void CZaraDockBarRow::PlaceBar(CZaraControlBar* pBar, const CRect& rectAlong)
{
    CRect rect = BarRect(pBar);
    if (IsHorizontal()) {
        rect.left = rectAlong.left;
        rect.right = rectAlong.right;
    } else {
        rect.top = rectAlong.top;
        rect.bottom = rectAlong.bottom;
    }
    SetBarRect(pBar, rect);
}

void CZaraDockBarRow::PlaceBarAt(CZaraControlBar* pBar, int nOffset)
{
    CRect rectRow;
    GetRowRect(rectRow);
    CRect rect = BarRect(pBar);
    OffsetAlong(rect, Start(rectRow) + nOffset - Start(rect));
    SetBarRect(pBar, rect);
}

// Pulls a bar back over the edge it crosses, the start taking precedence if it crosses both. The
// distance is passed as dx and dy alike because MoveControlBar reads just the one that runs along
// the row.
void CZaraDockBarRow::KeepBarInside(CZaraControlBar* pBar, const CRect& rectRow)
{
    const CRect rect = BarRect(pBar);
    HDWP hdwp = nullptr;
    if (Start(rect) < Start(rectRow))
        MoveControlBar(pBar, Start(rectRow) - Start(rect), Start(rectRow) - Start(rect), FALSE, hdwp);
    else if (End(rect) > End(rectRow))
        MoveControlBar(pBar, End(rectRow) - End(rect), End(rectRow) - End(rect), FALSE, hdwp);
}

// Leaves pBar where it is and moves the bars on one side of it just far enough to end the overlap,
// gaps being used up first. If one bar ends at 120 and the next starts at 100, the next moves by
// 20 and is then compared with the one after it. The row's ends are not checked here; ArrangeBars
// brings back what was pushed out.
void CZaraDockBarRow::PushBars(CZaraControlBar* pBar, BOOL bForward)
{
    int nIndex = IndexOf(pBar);
    if (nIndex < 0)
        return;
    CRect rectPrev = BarRect(pBar);
    const int nStep = bForward ? 1 : -1;
    for (nIndex += nStep; nIndex >= 0 && nIndex < static_cast<int>(m_lstBars.size()); nIndex += nStep) {
        CZaraControlBar* pNext = m_lstBars[static_cast<size_t>(nIndex)];
        if (!IsBarVisible(pNext))
            continue;
        const CRect rectNext = BarRect(pNext);
        const int nOverlap = bForward ? End(rectPrev) - Start(rectNext) : End(rectNext) - Start(rectPrev);
        if (nOverlap > 0)
            OffsetBar(pNext, nOverlap, bForward);
        rectPrev = BarRect(pNext);
    }
}

// Moves pBar itself and passes the movement on, less the gaps on the way. Shifting a bar at 0 to
// 100 by 20 moves a neighbour at 105 to 200 by 15. The amount is signed and has to match the
// direction, positive forwards and negative backwards; otherwise the loop stops before moving
// anything.
void CZaraDockBarRow::ShiftBars(CZaraControlBar* pBar, int nAmount, BOOL bForward)
{
    if (nAmount == 0 || m_lstBars.empty())
        return;
    int nIndex = pBar != nullptr ? IndexOf(pBar) : (bForward ? 0 : static_cast<int>(m_lstBars.size()) - 1);
    if (nIndex < 0)
        return;
    const int nStep = bForward ? 1 : -1;
    int nRemaining = nAmount;
    bool bFirst = true;
    CRect rectPrevOld;
    for (; nIndex >= 0 && nIndex < static_cast<int>(m_lstBars.size()); nIndex += nStep) {
        CZaraControlBar* pCur = m_lstBars[static_cast<size_t>(nIndex)];
        if (!IsBarVisible(pCur))
            continue;
        const CRect rectCur = BarRect(pCur);
        // The gap is measured between the old rectangles, as the previous bar has already been
        // moved. Backwards the difference is negative, so subtracting it brings the negative
        // remainder closer to zero.
        if (!bFirst)
            nRemaining -= bForward ? Start(rectCur) - End(rectPrevOld) : End(rectCur) - Start(rectPrevOld);
        if (bForward ? nRemaining < 1 : nRemaining >= 0)
            break;
        CRect rect = rectCur;
        OffsetAlong(rect, nRemaining);
        SetBarRect(pCur, rect);
        rectPrevOld = rectCur;
        bFirst = false;
    }
}

// The farthest a bar can go if the bars on that side were packed against the row's end. In a row
// from 0 to 500, a bar at 100 to 200 with one bar of length 100 ahead has 300 - 100 = 200 left.
// The result is signed, so moving backwards there is room when it is below zero.
BOOL CZaraDockBarRow::CalcAvailableRoom(CZaraControlBar* pBar, BOOL bForward, int& nRoom) const
{
    CRect rectRow;
    GetRowRect(rectRow);
    const CRect rectBar = BarRect(pBar);
    int nSum = 0;
    for (CZaraControlBar* pOther : m_lstBars) {
        if (pOther == pBar || !IsBarVisible(pOther))
            continue;
        const CRect rect = BarRect(pOther);
        const BOOL bBehind = Start(rect) < Start(rectBar);
        if (bBehind != bForward)
            nSum += Length(rect);
    }
    if (bForward) {
        nRoom = (End(rectRow) - End(rectBar)) - nSum;
        return nRoom > 0;
    }
    nRoom = (Start(rectRow) - Start(rectBar)) + nSum;
    return nRoom < 0;
}

// ---------------------------------------------------------------------------
// Placing and removing bars

void CZaraDockBarRow::AddControlBar(CZaraControlBar* pBar, int /*nMethod*/, LPCRECT lpRect, BOOL bAfterLast)
{
    CRect rectClientRow;
    GetClientRowRect(rectClientRow);
    int nAlong = 0;
    int nAcross = m_nRowOffset;
    // An empty rectangle counts as none: the bar then goes to the row's start or, with bAfterLast,
    // behind the last bar. A real rectangle is in screen coordinates and gives the start along the
    // row, while the size comes from the bar's own layout in both cases.
    if (lpRect == nullptr || ::IsRectEmpty(lpRect)) {
        nAlong = Start(rectClientRow);
        if (bAfterLast && !m_lstBars.empty()) {
            const int nEnd = GetLastBarEnd();
            if (nEnd > 0)
                nAlong += nEnd;
        }
        if (m_nExtraSpacePlacement == 1)
            nAcross += m_nExtraSpace;
    } else {
        CRect rectRow;
        GetRowRect(rectRow);
        nAlong = Start(*lpRect) - Start(rectRow);
    }
    const CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
    const int x = IsHorizontal() ? nAlong : nAcross;
    const int y = IsHorizontal() ? nAcross : nAlong;
    // The window must be in place before InsertControlBar, which reads its rectangle to find the
    // bar's position in the list. The rectangle is recorded afterwards, once the arranging has
    // settled.
    pBar->CWnd::SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InsertControlBar(pBar);
    pBar->UpdateWindowRect();
}

void CZaraDockBarRow::AddControlBarByPosition(CZaraControlBar* pBar, int nMethod)
{
    CRect rectWnd;
    pBar->GetWindowRect(rectWnd);
    int nAlong = 0;
    if (nMethod == 1) {
        CPoint pt = zara::GetDockingCursorPos();
        m_pDockBar->ScreenToClient(&pt);
        CRect rectClient;
        pBar->GetClientRect(rectClient);
        pBar->ClientToScreen(rectClient);
        // Keeps the grabbed point under the cursor. The grab point is taken inside the client
        // area, so the border is subtracted too: with the cursor at 300, a grab offset of 20 and a
        // border of 4, the window starts at 276.
        const CPoint ptGrab = pBar->GetGrabPoint();
        nAlong = IsHorizontal() ? pt.x - ptGrab.x - (rectClient.left - rectWnd.left)
                                : pt.y - ptGrab.y - (rectClient.top - rectWnd.top);
    } else {
        CRect rect = rectWnd;
        m_pDockBar->ScreenToClient(rect);
        nAlong = Start(rect);
    }
    const int x = IsHorizontal() ? nAlong : m_nRowOffset;
    const int y = IsHorizontal() ? m_nRowOffset : nAlong;
    pBar->CWnd::SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InsertControlBar(pBar);
    pBar->UpdateWindowRect();
}

// The list order follows the screen position: the bar goes before the first one that its top left
// corner precedes, or to the end if there is none. The row is thickened before ArrangeBars runs,
// and it is not made thinner here.
void CZaraDockBarRow::InsertControlBar(CZaraControlBar* pBar)
{
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    auto it = std::find_if(m_lstBars.begin(), m_lstBars.end(), [&rectBar](CZaraControlBar* pOther) {
        return pOther->IsPointBeforeBar(rectBar.left, rectBar.top, TRUE);
    });
    m_lstBars.insert(it, pBar);
    UpdateVisibleState(TRUE);
    if (Across(rectBar) > m_nThickness)
        m_pDockBar->SetRowThickness(this, Across(rectBar) + m_nExtraSpace, TRUE);
    pBar->SetDockBarRow(this);
    ArrangeBars(pBar);
}

// A bar that is not in the row is ignored. The row must not be used after the call that takes out
// its last bar.
void CZaraDockBarRow::RemoveControlBar(CZaraControlBar* pBar)
{
    const int nIndex = IndexOf(pBar);
    if (nIndex < 0)
        return;
    HDWP hdwp = nullptr;
    pBar->StretchBar(0xFFFF, hdwp);
    m_lstBars.erase(m_lstBars.begin() + nIndex);
    pBar->SetDockBarRow(nullptr);
    if (m_lstBars.empty()) {
        // The dock bar deletes this row.
        m_pDockBar->RemoveRow(this);
        return;
    }
    // The remaining bars first go back to their stored places, which undoes pushes caused by the
    // removed bar; ExpandBars then hands out the length it left. The thickness is worked out with
    // hidden bars included, so the row still fits them when they are shown again.
    UpdateBarRects(TRUE, pBar);
    ExpandBars();
    UpdateVisibleState(FALSE);
    const int nThick = GetMaxThickness(FALSE);
    if (nThick < m_nThickness)
        m_pDockBar->SetRowThickness(this, nThick, TRUE);
}

// Exchanges the list entry and nothing else. Row pointers, window places and the row's thickness
// stay as they were, so the caller has to bring the new bar into line.
BOOL CZaraDockBarRow::ReplaceControlBar(CZaraControlBar* pOldBar, CZaraControlBar* pNewBar)
{
    const int nIndex = IndexOf(pOldBar);
    if (nIndex < 0)
        return FALSE;
    m_lstBars[static_cast<size_t>(nIndex)] = pNewBar;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Arranging

void CZaraDockBarRow::ShrinkFromEnd(int nShortage)
{
    // From the last visible bar towards the first: each shrinks by what it
    // can and moves back by what it could not take.
    for (auto it = m_lstBars.rbegin(); it != m_lstBars.rend() && nShortage > 0; ++it) {
        CZaraControlBar* pBar = *it;
        if (!IsBarVisible(pBar))
            continue;
        // With a shortage of 30 and a last bar that can give 20, that bar shrinks by 20 and moves
        // back by 10, and the bar before it is asked for the remaining 10.
        const int nAbsorbed = -Stretch(pBar, -nShortage);
        nShortage -= nAbsorbed;
        if (nShortage <= 0)
            break;
        OffsetBar(pBar, nShortage, FALSE);
    }
}

// Puts the row in order around pBar, which holds its place while the others give way; with null
// the first visible bar is the fixed point. The steps build on each other: overlaps are removed
// first, then overhang at the start, then overhang at the end, and bars are shortened last, when
// shifting cannot help.
void CZaraDockBarRow::ArrangeBars(CZaraControlBar* pBar)
{
    if (m_lstBars.empty())
        return;
    CRect rectRow;
    GetRowRect(rectRow);
    // Without an area the row has no usable length, and arranging would squeeze the bars for
    // nothing.
    if (rectRow.IsRectEmpty())
        return;
    const int nFree = GetAvailableLength(FALSE);

    if (m_lstBars.size() == 1) {
        if (nFree < 0) {
            CZaraControlBar* pOnly = m_lstBars.front();
            Stretch(pOnly, nFree);
            PlaceBarAt(pOnly, 0);
            return;
        }
    }

    if (pBar != nullptr)
        PushBars(pBar, FALSE);
    CZaraControlBar* pFrom = pBar != nullptr ? pBar : GetEdgeBar(TRUE);
    if (pFrom != nullptr)
        PushBars(pFrom, TRUE);

    CZaraControlBar* pFirst = GetEdgeBar(TRUE);
    CZaraControlBar* pLast = GetEdgeBar(FALSE);
    if (pFirst == nullptr)
        return;
    const int nStartOverhang = GetOverhang(pFirst, TRUE);
    if (nStartOverhang > 0)
        ShiftBars(pFirst, nStartOverhang, TRUE);
    const int nEndOverhang = GetOverhang(pLast, FALSE);
    // When the bars are too long in total, just the part that shifting can cure is shifted. With a
    // shortage of 30 and an overhang of 50 the bars move back by 20, and ShrinkFromEnd takes the
    // other 30.
    if (nEndOverhang > 0)
        ShiftBars(pLast, nFree > 0 ? -nEndOverhang : std::abs(nFree) - nEndOverhang, FALSE);

    if (nFree < 0 && GetOverhang(pLast, FALSE) > 0)
        ShrinkFromEnd(-nFree);
}

// Offers the free length to the visible bars in list order until it is used up: of 50 free, a
// first bar that takes 30 leaves 20 for the next. A grown bar may cover its neighbour until the
// closing ArrangeBars pushes that one on.
void CZaraDockBarRow::ExpandBars()
{
    if (m_lstBars.empty())
        return;
    int nFree = GetAvailableLength(FALSE);
    for (CZaraControlBar* pBar : m_lstBars) {
        if (nFree < 1)
            break;
        if (!IsBarVisible(pBar))
            continue;
        nFree -= Stretch(pBar, nFree);
    }
    // A negative free length shrinks the first visible bar only.
    if (nFree < 0)
        if (CZaraControlBar* pFirst = GetEdgeBar(TRUE))
            Stretch(pFirst, nFree);
    ArrangeBars(nullptr);
}

void CZaraDockBarRow::RecalcLayout()
{
    if (m_lstBars.empty())
        return;
    BeginWorking();
    // Free length goes to the bars in list order, each growing by what it
    // says it may (a bar that keeps its row to itself may take it all); a
    // shortage shrinks the first visible bar only, the arrangement below
    // deals with the rest.
    int nFree = GetAvailableLength(FALSE);
    for (CZaraControlBar* pBar : m_lstBars) {
        if (!IsBarVisible(pBar))
            continue;
        const int nChange = nFree > 0 ? std::min(nFree, std::max(0, pBar->GetAvailableExpandSize()))
                                      : -std::min(-nFree, std::max(0, pBar->GetAvailableStretchSize()));
        // Alters the working rectangle directly, without StretchBar, so the window gets its new
        // length in EndWorking.
        CRect& rect = pBar->RowRect();
        if (IsHorizontal())
            rect.right += nChange;
        else
            rect.bottom += nChange;
        nFree -= nChange;
        if (nFree <= 0)
            break;
    }
    ArrangeBars(nullptr);
    EndWorking(nullptr);
}

// Works in two directions: with bRestore FALSE the bars record their present window places, with
// TRUE the windows return to the stored ones. Hidden bars and pExceptBar are left out; null
// excepts none.
void CZaraDockBarRow::UpdateBarRects(BOOL bRestore, CZaraControlBar* pExceptBar)
{
    if (!bRestore) {
        for (CZaraControlBar* pBar : m_lstBars)
            if (pBar != pExceptBar && IsBarVisible(pBar))
                pBar->UpdateWindowRect();
        return;
    }
    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_lstBars.size()));
    for (CZaraControlBar* pBar : m_lstBars) {
        if (pBar == pExceptBar || !IsBarVisible(pBar))
            continue;
        CRect rectWnd;
        pBar->GetWindowRect(rectWnd);
        const CRect rectStored = StoredRect(pBar);
        if (rectWnd != rectStored)
            hdwp = MoveBarWindow(pBar, rectStored, dock_bar_row_impl::kMoveFlags, hdwp);
    }
    // The batch handle is null if the system could not set up or extend the batch, and then there
    // is nothing to finish.
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
}

// ---------------------------------------------------------------------------
// A drag along the row

void CZaraDockBarRow::MoveControlBar(CZaraControlBar* pBar, int dx, int dy, BOOL bAllowExchange, HDWP& hdwp)
{
    int nMove = IsHorizontal() ? dx : dy;
    if (nMove == 0 || !HasBar(pBar))
        return;
    const BOOL bForward = nMove > 0;
    int nRoom = 0;
    if (!CalcAvailableRoom(pBar, bForward, nRoom))
        return;
    if (std::abs(nRoom) < std::abs(nMove))
        nMove = nRoom;
    // Worked out on the working rectangles, so that every window then moves
    // once, straight to its new place, in the caller's batch (at once
    // without one).
    const BOOL bOwnWork = !m_bWorking;
    if (bOwnWork)
        BeginWorking();
    CRect rectNew = BarRect(pBar);
    OffsetAlong(rectNew, nMove);
    // The overlap is resolved while the bar still has its old rectangle and the neighbours are
    // compared with the intended one. ArrangeBars comes after the new rectangle is set, because it
    // takes this bar as the fixed point.
    ResolveOverlap(pBar, rectNew, nMove, bAllowExchange);
    SetBarRect(pBar, rectNew);
    ArrangeBars(pBar);
    if (bOwnWork)
        hdwp = EndWorking(hdwp);
}

// Clears the way for the dragged bar. Either it trades places with the neighbour it runs into, or
// it pushes that neighbour and those beyond it ahead.
void CZaraDockBarRow::ResolveOverlap(CZaraControlBar* pBar, const CRect& rectNew, int nMove, BOOL bAllowExchange)
{
    if (m_lstBars.size() <= 1 || GetVisibleCount() <= 1)
        return;
    const BOOL bForward = nMove > 0;
    CZaraControlBar* pNeighbour = nullptr;
    for (CZaraControlBar* pOther : m_lstBars) {
        CRect rectCommon;
        if (pOther != pBar && IsBarVisible(pOther) && rectCommon.IntersectRect(BarRect(pOther), rectNew)) {
            pNeighbour = pOther;
            break;
        }
    }
    if (pNeighbour == nullptr) {
        PullBarsBack(pBar, nMove);
        return;
    }

    const CRect rectStored = StoredRect(pNeighbour);
    CRect rectCommon;
    // Judged by the neighbour's stored place, not by where the drag has pushed it. Going forwards
    // with the neighbour stored at 200 to 300, an intended place of 190 to 270 still pushes, while
    // 210 to 290 trades places.
    const BOOL bPassed = bForward ? Start(rectStored) < Start(rectNew) : Start(rectStored) >= Start(rectNew);
    if (bAllowExchange && rectCommon.IntersectRect(rectStored, rectNew) && bPassed) {
        CRect rect = BarRect(pNeighbour);
        const int nLength = Length(rect);
        // The neighbour is lined up with the dragged bar's leading edge, so the two overlap for
        // now. The new list order makes ArrangeBars push the neighbour out on the other side.
        OffsetAlong(rect, bForward ? End(rectNew) - End(rect) : Start(rectNew) - Start(rect));
        SetBarRect(pNeighbour, rect);
        m_lstBars.erase(m_lstBars.begin() + IndexOf(pNeighbour));
        // Looked up again after the erase, which may have moved the dragged bar's index. Dragging
        // A forwards past B in the list A, B leaves A at 0, and inserting B at 0 gives B, A.
        const int nBar = IndexOf(pBar);
        m_lstBars.insert(m_lstBars.begin() + (bForward ? nBar : nBar + 1), pNeighbour);
        PushBars(pNeighbour, !bForward);
        // The place the neighbour left ahead is given back.
        const int nGiveBack = nLength - std::abs(nMove);
        const int nStep = bForward ? 1 : -1;
        for (int i = IndexOf(pBar) + nStep; i >= 0 && i < static_cast<int>(m_lstBars.size()); i += nStep) {
            CZaraControlBar* pAhead = m_lstBars[static_cast<size_t>(i)];
            if (IsBarVisible(pAhead) && BarRect(pAhead) != StoredRect(pAhead))
                OffsetBar(pAhead, nGiveBack, !bForward);
        }
        return;
    }

    const CRect rectNeighbour = BarRect(pNeighbour);
    const int nOverlap = bForward ? End(rectNew) - Start(rectNeighbour) : End(rectNeighbour) - Start(rectNew);
    OffsetBar(pNeighbour, nOverlap, bForward);
    PushBars(pNeighbour, bForward);
    PullBarsBack(pBar, nMove);
}

void CZaraDockBarRow::PullBarsBack(CZaraControlBar* pBar, int nMove)
{
    const BOOL bForward = nMove > 0;
    const int nStep = bForward ? -1 : 1;
    for (int i = IndexOf(pBar) + nStep; i >= 0 && i < static_cast<int>(m_lstBars.size()); i += nStep) {
        CZaraControlBar* pBehind = m_lstBars[static_cast<size_t>(i)];
        if (!IsBarVisible(pBehind))
            continue;
        const CRect rect = BarRect(pBehind);
        const CRect rectStored = StoredRect(pBehind);
        if (rect == rectStored)
            continue;
        // A bar that has its stored place ahead follows the drag but does not overshoot: 10 short
        // of that place and with a move of 15, it goes 10.
        const int nToStored = Start(rectStored) - Start(rect);
        const BOOL bBeyond = bForward ? nToStored < 0 : nToStored > 0;
        int nShift = nMove;
        if (!bBeyond)
            nShift = bForward ? std::min(nMove, nToStored) : std::max(nMove, nToStored);
        OffsetBar(pBehind, std::abs(nShift), bForward);
        PushBars(pBehind, !bForward);
    }
}

// ---------------------------------------------------------------------------
// A new row length

void CZaraDockBarRow::ResizeRowToLength(CRect rect, int nKind, BOOL bGrew, int nAmount)
{
    if (m_lstBars.empty() || GetVisibleCount() == 0 || rect.IsRectEmpty())
        return;
    CRect rectClientRow;
    GetClientRowRect(rectClientRow);
    const int nDelta = Length(rect) - Length(rectClientRow);

    if (HasExclusiveBar()) {
        // A bar that tolerates no siblings simply fills the whole new length and thickness, with
        // no sharing out.
        CZaraControlBar* pHead = m_lstBars.front();
        const int cx = IsHorizontal() ? Length(rect) : m_nThickness;
        const int cy = IsHorizontal() ? m_nThickness : Length(rect);
        pHead->CWnd::SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pHead->RedrawWindow();
        return;
    }

    const int nFree = GetAvailableLength(TRUE);
    const BOOL bFromStart = nKind == 1 || nKind == 3;
    if (!bGrew && nFree < std::abs(nDelta)) {
        int nRemainder = nDelta;
        if (nFree >= 0) {
            const int s = nDelta < 0 ? -1 : 1;
            const int nOver = GetOverhang(bFromStart ? GetEdgeBar(TRUE) : GetEdgeBar(FALSE), bFromStart);
            ShiftBars(bFromStart ? GetEdgeBar(TRUE) : GetEdgeBar(FALSE), s * (nFree - std::abs(nOver)), bFromStart);
            // The free length covers part of the loss and the bars have to give the rest: a change
            // of -40 with 10 free leaves -30, which the loop below asks for from the last visible
            // bar to the first.
            nRemainder = s * (std::abs(nDelta) - nFree);
        }
        for (auto it = m_lstBars.rbegin(); it != m_lstBars.rend(); ++it) {
            CZaraControlBar* pBar = *it;
            if (!IsBarVisible(pBar))
                continue;
            const int nChange = Stretch(pBar, nRemainder);
            if (nChange == nRemainder)
                break;
            OffsetBar(pBar, std::abs(nRemainder - nChange), bFromStart);
            nRemainder -= nChange;
        }
        return;
    }
    if (bGrew && nFree < 0) {
        int nRemainder = nDelta;
        for (size_t i = 0; i < m_lstBars.size() && nRemainder >= 1; ++i) {
            CZaraControlBar* pBar = m_lstBars[i];
            if (!IsBarVisible(pBar))
                continue;
            const int nChange = Stretch(pBar, nRemainder);
            // Bars behind a grown one move on by the same amount, which keeps the gaps between
            // them.
            if (nChange != 0)
                for (size_t j = i + 1; j < m_lstBars.size(); ++j)
                    if (IsBarVisible(m_lstBars[j]))
                        OffsetBar(m_lstBars[j], nChange, TRUE);
            nRemainder -= nChange;
        }
    }

    CRect rectRow;
    GetRowRect(rectRow);
    CRect rectNewRow = rect;
    // The dock bar's window may still have its old size, so the extent along the row comes from
    // the new rectangle, while the extent across keeps the row's present place.
    m_pDockBar->ClientToScreen(rectNewRow);
    if (IsHorizontal()) {
        rectRow.left = rectNewRow.left;
        rectRow.right = rectNewRow.right;
    } else {
        rectRow.top = rectNewRow.top;
        rectRow.bottom = rectNewRow.bottom;
    }
    if (CZaraControlBar* pFirst = GetEdgeBar(TRUE))
        KeepBarInside(pFirst, rectRow);
    if (CZaraControlBar* pLast = GetEdgeBar(FALSE))
        KeepBarInside(pLast, rectRow);

    if (nKind == -1 || !bGrew)
        return;
    const BOOL bMatches = IsHorizontal() ? (nKind == 1 || nKind == 2) : (nKind == 3 || nKind == 6);
    if (!bMatches || GetAvailableLength(TRUE) + nDelta <= 0)
        return;
    // As the row grows, displaced bars travel back towards their stored places by at most nAmount
    // per call. A bar 30 away with an amount of 10 gets 10 closer now and the rest in later calls.
    HDWP hdwp = nullptr;
    for (CZaraControlBar* pBar : m_lstBars) {
        if (!IsBarVisible(pBar))
            continue;
        const CRect rectStored = StoredRect(pBar);
        const int nTo = Start(rectStored) - Start(BarRect(pBar));
        if (nTo == 0)
            continue;
        const int nStep = nTo > 0 ? std::min(nTo, nAmount) : std::max(nTo, -nAmount);
        int nRoom = 0;
        if (CalcAvailableRoom(pBar, nStep > 0, nRoom))
            MoveControlBar(pBar, nStep, nStep, FALSE, hdwp);
    }
}

// ---------------------------------------------------------------------------
// Thickness, offset and visibility

int CZaraDockBarRow::Resize(int nDelta)
{
    m_nThickness += nDelta;
    for (CZaraControlBar* pBar : m_lstBars)
        pBar->AdjustParentLayout();
    return nDelta;
}

// Moves the row across its direction. The windows and the offset must change together, or
// GetRowRect would no longer match where the bars are.
void CZaraDockBarRow::Move(int nDelta)
{
    for (CZaraControlBar* pBar : m_lstBars)
        pBar->MoveByAlignment(m_dwRowAlignment, nDelta);
    m_nRowOffset += nDelta;
}

// The row counts as visible while at least one bar does. A bar restored from the registry is
// judged by its recorded state while the frame is hidden, since its style does not yet tell. The
// dock bar hears of it just when the answer changes.
void CZaraDockBarRow::UpdateVisibleState(BOOL bDelay)
{
    CWnd* pFrame = m_pDockBar->GetParent();
    const BOOL bFrameVisible = pFrame != nullptr && pFrame->IsWindowVisible();
    BOOL bVisible = FALSE;
    for (CZaraControlBar* pBar : m_lstBars) {
        const BOOL bBarVisible = (bFrameVisible || !pBar->IsRestoredFromRegistry())
                                     ? (pBar->GetStyle() & WS_VISIBLE) != 0
                                     : pBar->GetRecentVisibleState();
        if (bBarVisible) {
            bVisible = TRUE;
            break;
        }
    }
    if (bVisible != m_bVisible)
        ShowRow(bVisible, bDelay);
}

void CZaraDockBarRow::ShowRow(BOOL bShow, BOOL bDelay)
{
    m_bVisible = bShow;
    m_pDockBar->ShowRow(this, bShow, !bDelay);
}

// Hiding gives the freed length to the other bars; showing lays out the bar and makes room around
// it. With bDelay the frame-dependent work is left to a later layout. Returns FALSE for a bar that
// is not in this row.
BOOL CZaraDockBarRow::ShowControlBar(CZaraControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!HasBar(pBar))
        return FALSE;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    UpdateVisibleState(bDelay);
    if (!bShow) {
        ExpandBars();
    } else if (!bDelay) {
        pBar->AdjustLayout();
        ArrangeBars(pBar);
    }
    if (bDelay)
        return TRUE;
    CRect rect;
    GetClientRowRect(rect);
    // RepositionBars takes the rectangle by reference, and the bars are then fitted to what it
    // holds afterwards.
    m_pDockBar->RepositionBars(rect);
    ResizeRowToLength(rect, -1, FALSE, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Groups and auto-hide rows

void CZaraDockBarRow::GetBarGroup(CZaraControlBar* pBar, std::vector<CZaraControlBar*>& lst) const
{
    int nIndex = IndexOf(pBar);
    if (nIndex < 0)
        return;
    while (nIndex >= 0 && !m_lstBars[static_cast<size_t>(nIndex)]->m_bFirstInGroup)
        --nIndex;
    if (nIndex < 0)
        return;
    for (size_t i = static_cast<size_t>(nIndex); i < m_lstBars.size(); ++i) {
        lst.push_back(m_lstBars[i]);
        if (m_lstBars[i]->m_bLastInGroup)
            break;
    }
}

void CZaraDockBarRow::RedrawBarFrames()
{
    for (CZaraControlBar* pBar : m_lstBars)
        pBar->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Lines the bars up from nStart with nSpacing between groups, moving the windows directly and not
// through ArrangeBars, which would push overlapping buttons apart.
void CZaraDockBarRow::ArrangeAutoHideBars(int nStart, int nSpacing)
{
    CRect rectClientRow;
    GetClientRowRect(rectClientRow);
    int nPos = Start(rectClientRow) + nStart;
    const BOOL bFlat = CZaraVisualManager::GetInstance()->IsAutoHideButtonFlat();
    bool bFirst = true;
    for (CZaraControlBar* pBar : m_lstBars) {
        CRect rect;
        pBar->GetWindowRect(rect);
        m_pDockBar->ScreenToClient(rect);
        const int nLength = Length(rect);
        if (!bFirst && !pBar->m_bFirstInGroup) {
            // Bars of one group share the border between their buttons.
            nPos -= nSpacing + CZaraAutoHideButton::m_nBorderSize;
            if (bFlat)
                nPos -= Across(rect) / 2;
        }
        const int x = IsHorizontal() ? nPos : m_nRowOffset;
        const int y = IsHorizontal() ? m_nRowOffset : nPos;
        pBar->CWnd::SetWindowPos(nullptr, x, y, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->CalcLengthLayout(nLength, !IsHorizontal());
        nPos += nLength + nSpacing;
        bFirst = false;
    }
}
