// The keyboard: moves of the current cell, page keys, Home and End, group
// rows and the row check box. Up and Down find the row under a point just
// beyond the current one, so hidden, collapsed and zero-height rows are
// skipped and caption rows passed over; Left and Right ask the row what
// lies just beside the current cell, so a row's own parts decide where a
// step lands.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraGridCheckItem.h"

#include "ZaraGridInput.h"

#include <algorithm>

namespace grid_keyboard_impl {

// Selection flags of a keyboard move: Shift extends from the anchor.
DWORD MoveFlags(BOOL bShift) { return bShift ? GRID_SEL_EXTEND | GRID_SEL_KEYBOARD : GRID_SEL_SINGLE | GRID_SEL_KEYBOARD; }

}  // namespace grid_keyboard_impl

BOOL CZaraGridCtrl::IsShiftHeld() const { return !m_bIgnoreShift && zara_grid_input::IsKeyDown(VK_SHIFT); }

BOOL CZaraGridCtrl::IsCtrlHeld() const { return !m_bIgnoreCtrl && zara_grid_input::IsKeyDown(VK_CONTROL); }

BOOL CZaraGridCtrl::IsRowShown(const CZaraGridRow* pRow) const { return pRow != nullptr && pRow->IsVisible(); }

BOOL CZaraGridCtrl::IsShownAt(size_t nPos) const
{
    if (m_bVirtualMode)
        return nPos < (size_t)std::max(0, m_nVirtualRows);
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    if (nPos >= shown.size() || !IsRowShown(shown[nPos]))
        return FALSE;
    // A row of no height takes no place on the screen.
    return nPos + 1 >= m_nTopsValid || m_arrTops[nPos + 1] > m_arrTops[nPos];
}

int CZaraGridCtrl::StepRows(int nIndex, int nCount, BOOL bForward) const
{
    if (nIndex < 0 || nCount <= 0)
        return nIndex;
    // Virtual rows are counted, not walked: asking for each would build it.
    if (m_bVirtualMode)
        return std::max(0, std::min(m_nVirtualRows, bForward ? nIndex + nCount : nIndex - nCount));
    const int nSize = GetDisplayedRowCount();
    int nResult = nIndex;
    int nCounted = 0;
    for (int i = nIndex; i >= 0 && i < nSize && nCounted < nCount; i += bForward ? 1 : -1)
        if (IsShownAt((size_t)i)) {
            nResult = i;
            nCounted++;
        }
    return nResult;
}

int CZaraGridCtrl::CountPageRows(int& nFirst, int& nLast, int nStart) const
{
    nFirst = nLast = -1;
    int nCount = 0;
    if (m_bVirtualMode) {
        for (int i = std::max(nStart, (int)m_nPlacedFirst); i < m_nVirtualRows; i++) {
            const CRect rect = GetVirtualRowRect(i);
            if (rect.bottom < m_rectList.top)
                continue;
            if (rect.bottom >= m_rectList.bottom) {
                nLast = i - 1;
                break;
            }
            if (nFirst < 0)
                nFirst = i;
            nCount++;
        }
        return nCount;
    }
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    for (size_t i = (size_t)std::max(0, nStart); i < shown.size(); i++) {
        const CRect rect = shown[i]->GetRect();
        if (rect.IsRectEmpty() || rect.bottom < m_rectList.top)
            continue;
        if (rect.bottom >= m_rectList.bottom) {
            nLast = (int)i - 1;
            break;
        }
        if (nFirst < 0)
            nFirst = (int)i;
        nCount++;
    }
    return nCount;
}

CRect CZaraGridCtrl::GetKeyRowRect(int nIndex)
{
    if (m_bVirtualMode)
        return GetVirtualRowRect(nIndex);
    if (m_bRowsChanged) {
        // The rebuild tells the owner, which may close the grid: no place
        // then (the callers check the window).
        const CZaraAliveCheck alive(this, m_lifeline);
        RebuildRows();
        if (alive.IsGone())
            return CRect();
    }
    RecalcRunningHeights();
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    if (nIndex < 0 || (size_t)nIndex >= shown.size())
        return CRect();
    const int nHeight = m_arrTops[(size_t)nIndex + 1] - m_arrTops[(size_t)nIndex];
    if (nHeight <= 0)
        return CRect();
    const int nTop = m_rectList.top + m_arrTops[(size_t)nIndex] - m_nVertScrollOffset;
    const int nLeft = m_rectList.left - (IsRowFixedSideways(shown[(size_t)nIndex]) ? 0 : m_nHorzScrollOffset);
    const int nWidth = std::max((int)m_rectList.Width(), m_Columns.GetTotalWidth());
    return CRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
}

CZaraGridRow* CZaraGridCtrl::HitTestKeyProbe(CPoint pt)
{
    if (CZaraGridRow* pRow = HitTest(pt, nullptr, nullptr, nullptr, TRUE))
        return pRow;
    if (m_bVirtualMode)
        return nullptr;
    // The hit test walks from the first row in view and gives up two rows
    // below the rows area: a row farther off is found from the heights.
    RecalcRunningHeights();
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    const long long y = (long long)pt.y - m_rectList.top + m_nVertScrollOffset;
    if (shown.empty() || y < 0 || y >= m_arrTops[shown.size()])
        return nullptr;
    const auto first = m_arrTops.begin() + 1;
    const size_t nIndex = (size_t)(std::upper_bound(first, first + (ptrdiff_t)shown.size(), (int)y) - first);
    return nIndex < shown.size() ? shown[nIndex] : nullptr;
}

void CZaraGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape drops a column drag and a resize first.
    if (nChar == VK_ESCAPE)
        CancelHeaderModes();
    if (IsMouseModeActive() || (IsEmpty() && m_lstGroupRows.IsEmpty())) {
        CZaraWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (!HandleKey(nChar))
        CZaraWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CZaraGridCtrl::HandleKey(UINT nChar)
{
    if (m_bRowsChanged) {
        // The rebuild tells the owner, which may close the grid: the key is
        // taken then.
        const CZaraAliveCheck alive(this, m_lifeline);
        RebuildRows();
        if (alive.IsGone())
            return TRUE;
    }
    RecalcRunningHeights();
    const BOOL bShift = IsShiftHeld();
    const BOOL bCtrl = IsCtrlHeld();
    // The moving keys go with Shift alone; with Ctrl or Alt they are left
    // to the default. The grid's own simulated keys ignore a held Shift and
    // Ctrl, never Alt.
    const BOOL bAlt = zara_grid_input::IsKeyDown(VK_MENU);
    const BOOL bPlain = !bCtrl && !bAlt;
    // A virtual current row is asked of the application, which may close
    // the grid: the key is taken then.
    const CZaraAliveCheck aliveRow(this, m_lifeline);
    CZaraGridRow* pRow = GetCurSelRow();
    if (aliveRow.IsGone())
        return TRUE;
    switch (nChar) {
    case VK_TAB:
        if (!bPlain)
            return FALSE;
        // From a filter edit's column to the next one's edit.
        if (m_bFilterBar && m_nFilterFocusColumn >= 0) {
            MoveFilterBarFocus(bShift);
            return TRUE;
        }
        // Next cell, wrapping to the next row; a whole row steps by rows.
        if (pRow != nullptr && GetCurSelItem(pRow) == nullptr)
            NavigateAfterEdit(bShift ? 0x100 : 0x200);
        else
            NavigateAfterEdit(bShift ? 0x11 : 0x22);
        return TRUE;
    case VK_RETURN:
        if (pRow != nullptr && pRow->IsGroup() && !pRow->IsInPlaceEditing())
            pRow->Expand(!pRow->IsExpanded());
        return TRUE;
    case VK_F2:
        if (pRow != nullptr && pRow->IsEnabled()) {
            EnsureVisible(pRow, FALSE);
            SetBeginEditReason(0x400);
            // The owner hears of the edit and may close the grid: the key
            // is then taken, and nothing of the grid passes it on.
            const CZaraAliveCheck alive(this, m_lifeline);
            if (EditItem(pRow, nullptr))
                SetEditSelection(GetEditSelectionMode(GetCurSelItem(pRow), 0x400));
            else if (alive.IsGone())
                return TRUE;
        }
        return FALSE;
    case VK_F4: {
        if (pRow == nullptr || !pRow->IsEnabled())
            return FALSE;
        EnsureVisible(pRow, FALSE);
        SetBeginEditReason(0x800);
        if (EditItem(pRow, nullptr)) {
            CZaraGridItem* pItem = GetCurSelItem(pRow);
            // The button's handler may close the grid or take the cell
            // away: the key is taken then.
            const CZaraAliveCheck alive(this, pItem != nullptr ? pItem->GetLifeline() : m_lifeline);
            if (pItem != nullptr && pItem->HasButton())
                pItem->DoClickButton(CPoint(-1, -1));
            if (alive.IsGone())
                return TRUE;
            SetEditSelection(GetEditSelectionMode(pItem, 0x40800));
        }
        return TRUE;
    }
    case VK_SPACE:
        return OnSpaceKey(bShift, bCtrl);
    case VK_PRIOR:
    case VK_NEXT:
        if (!bPlain)
            return FALSE;
        MovePage(nChar == VK_NEXT, bShift);
        return TRUE;
    case VK_HOME:
    case VK_END:
        if (!bPlain)
            return FALSE;
        MoveHomeEnd(nChar == VK_END, bShift);
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT: {
        if (bCtrl)
            return TRUE;
        if (bAlt)
            return FALSE;
        const BOOL bRight = nChar == VK_RIGHT;
        // Left closes an open group that has rows; Right opens a closed one.
        const BOOL bToggle = pRow != nullptr && pRow->IsGroup() &&
                             (bRight ? !pRow->IsExpanded() : pRow->IsExpanded() && pRow->HasExpandButton());
        if (bToggle) {
            pRow->Expand(bRight);
            return TRUE;
        }
        if (m_bWholeRowSel)
            MoveVertical(bRight, bShift);
        else
            MoveHorizontal(bRight, bShift);
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
        if (nChar == VK_DOWN && zara_grid_input::IsKeyDown(VK_MENU)) {
            if (pRow == nullptr)
                return FALSE;
            if (CZaraGridItem* pItem = GetCurSelItem(pRow))
                pItem->DoClickButton(CPoint(-1, -1));
            return TRUE;
        }
        if (!bPlain)
            return FALSE;
        MoveVertical(nChar == VK_DOWN, bShift);
        return TRUE;
    case 'A':
        if (!zara_grid_input::IsKeyDown(VK_CONTROL))
            return FALSE;
        SetCurSel(m_idActive, GRID_SEL_ALL, TRUE);
        return TRUE;
    case VK_ADD:
    case VK_SUBTRACT:
        if (pRow != nullptr && pRow->IsGroup() && !pRow->IsInPlaceEditing())
            pRow->Expand(nChar == VK_ADD);
        return TRUE;
    default: return FALSE;
    }
}

BOOL CZaraGridCtrl::OnSpaceKey(BOOL bShift, BOOL bCtrl)
{
    if (!m_bWholeRowSel && (bShift || bCtrl)) {
        if (bShift && bCtrl) {
            if (!m_idActive.IsNull())
                SetCurSel(m_idActive, GRID_SEL_ALL, TRUE);
        } else if (!m_idLastSel.IsNull()) {
            SetCurSel(m_idLastSel, GRID_SEL_EXTEND | GRID_SEL_KEYBOARD | (bShift ? GRID_SEL_ROWS : GRID_SEL_COLUMNS),
                      TRUE);
        }
        return TRUE;
    }
    CZaraGridRow* pRow = GetCurSelRow();
    if (!m_bCheckBoxes || pRow == nullptr || !pRow->IsEnabled() || !pRow->HasCheckBox())
        return FALSE;
    // A current check cell takes the blank itself.
    if (DYNAMIC_DOWNCAST(CZaraGridCheckItem, GetCurSelItem(pRow)) != nullptr)
        return FALSE;
    OnRowCheckBoxClick(pRow);
    return TRUE;
}

BOOL CZaraGridCtrl::IsValidMoveTarget(const CZaraGridCellID& id) const
{
    // A cell, or a whole row (a row picked without a cell).
    return IsValidID(id) || (id.IsRow() && id.m_nRow < GetDisplayedRowCount());
}

void CZaraGridCtrl::MoveVertical(BOOL bDown, BOOL bShift)
{
    // Each move tells the owner, whose handler may close the grid; so may
    // the application asked for a virtual row.
    const CZaraAliveCheck alive(this, m_lifeline);
    CZaraGridRow* pCurRow = GetCurSelRow();
    if (alive.IsGone())
        return;
    if (pCurRow == nullptr) {
        if (!SetCurSel(CZaraGridCellID(0, 0), grid_keyboard_impl::MoveFlags(FALSE), TRUE) && alive.IsGone())
            return;
        OnVScroll(SB_TOP, 0, nullptr);
        return;
    }
    const CZaraGridCellID idBase = bShift ? m_idLastSel : m_idActive;
    CZaraGridRow* pBase = bShift ? GetLastSelRow() : pCurRow;
    if (pBase == nullptr)
        return;
    const int nColumn = idBase.m_nColumn;
    // A virtual row is known by its index: the cache may let the object go.
    int nIndex = m_bVirtualMode ? idBase.m_nRow : pBase->GetRowId();
    // Far from the rows area, or in a closed group: shown first.
    CRect rect = GetKeyRowRect(nIndex);
    const int nEdge = bDown ? rect.bottom : rect.top;
    if (rect.IsRectEmpty() || nEdge < m_rectList.top - m_nRowHeight || nEdge > m_rectList.bottom + m_nRowHeight) {
        // A scroll commits an open edit, whose notice may close the grid.
        EnsureVisible(pBase, TRUE);
        if (alive.IsGone())
            return;
        if (!m_bVirtualMode)
            nIndex = pBase->GetRowId();
        if (GetKeyRowRect(nIndex).IsRectEmpty())
            return;  // still nowhere to step from
    }
    // The row under a point 2 pixels beyond the row's edge (a merged
    // area's); rows that cannot hold the current cell are passed over,
    // scrolling line by line while the next probe lies just beyond the
    // rows area.
    BOOL bSkip = FALSE;
    int nReach = m_nRowHeight;
    CZaraGridRow* pFound = nullptr;
    for (;;) {
        // Rows the owner changed are rebuilt, which tells it again.
        rect = GetKeyRowRect(nIndex);
        if (alive.IsGone())
            return;
        CZaraGridRange merged;
        if (nColumn >= 0 && GetCellMergedRange(nIndex, nColumn, nullptr, merged) != nullptr) {
            const CRect rectEdge = GetKeyRowRect(bDown ? merged.m_nBottom : merged.m_nTop);
            if (!rectEdge.IsRectEmpty()) {
                if (bDown)
                    rect.bottom = rectEdge.bottom;
                else
                    rect.top = rectEdge.top;
            }
        }
        const CPoint pt(rect.right - 1, bDown ? rect.bottom + 2 : rect.top - 2);
        if (bSkip) {
            const BOOL bCanScroll = bDown ? m_nVertScrollOffset < m_nVertScrollTotal : m_nVertScrollOffset > 0;
            const BOOL bJustBeyond = bDown ? pt.y > m_rectList.bottom && pt.y - m_rectList.bottom <= nReach
                                           : pt.y < m_rectList.top && m_rectList.top - pt.y <= nReach;
            if (bCanScroll && bJustBeyond) {
                const int nOld = m_nVertScrollOffset;
                OnVScroll(bDown ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
                if (alive.IsGone())
                    return;
                if (m_nVertScrollOffset != nOld)
                    continue;
            }
        }
        pFound = HitTestKeyProbe(pt);
        if (pFound == nullptr || pFound->IsSelectable())
            break;
        const int nNext = pFound->GetRowId();
        if (bDown ? nNext <= nIndex : nNext >= nIndex) {
            pFound = nullptr;  // no way on
            break;
        }
        bSkip = TRUE;
        nReach += m_nRowHeight;
        nIndex = nNext;
    }
    if (pFound == nullptr) {
        if (!bDown)
            OnVScroll(SB_TOP, 0, nullptr);
        return;
    }
    const int nTarget = pFound->GetRowId();
    const CZaraGridCellID idTarget(nTarget, nColumn);
    if (!IsValidMoveTarget(idTarget))
        return;
    m_bNoUpdateWindow = TRUE;
    if (!SetCurSel(idTarget, grid_keyboard_impl::MoveFlags(bShift), TRUE) && alive.IsGone())
        return;
    m_bNoUpdateWindow = FALSE;
    EnsureVisible(GetRow(nTarget), FALSE);
}

void CZaraGridCtrl::MoveHorizontal(BOOL bRight, BOOL bShift)
{
    const CZaraGridCellID idBase = bShift ? m_idLastSel : m_idActive;
    CZaraGridRow* pBase = bShift ? GetLastSelRow() : GetCurSelRow();
    CZaraGridItem* pBaseItem = bShift ? GetLastSelItem() : GetCurSelItem();
    CZaraGridCellID idTarget(-1, -1);
    CZaraGridItem* pHit = nullptr;
    if (pBase != nullptr && pBaseItem != nullptr && !m_bVirtualMode) {
        // A row in a closed group has no place to look from: shown first.
        if (pBaseItem->GetRect().IsRectEmpty())
            EnsureVisible(pBase, TRUE);
        // What the row has just beyond the cell's side edge (a merged
        // area's), level with the cell's own bottom: the area may reach
        // into rows below, where this row has nothing.
        CRect rect = pBaseItem->GetRect();
        CZaraGridRange merged;
        if (pBaseItem->GetMergedRange(merged)) {
            const CRect rectArea =
                ComputeMergedRect(merged, CZaraGridCellID(pBase->GetRowId(), pBaseItem->GetColumnId()));
            if (!rectArea.IsRectEmpty()) {
                rect.left = rectArea.left;
                rect.right = rectArea.right;
            }
        }
        const CPoint pt(bRight ? rect.right + 2 : rect.left - 2, rect.bottom - 1);
        pBase->HitTest(pt, nullptr, &pHit);
        idTarget = CZaraGridCellID(pBase->GetRowId(), pHit != nullptr ? pHit->GetColumnId() : -1);
    } else if (pBase != nullptr && pBaseItem != nullptr) {
        // Virtual rows come and go with the cache: stepped by display
        // position; a merged area from its outer column on the side.
        int nPos = m_Columns.GetColumnPos(idBase.m_nColumn);
        CZaraGridRange merged;
        if (pBaseItem->GetMergedRange(merged)) {
            const int nLeftPos = m_Columns.GetColumnPos(merged.m_nLeft);
            const int nRightPos = m_Columns.GetColumnPos(merged.m_nRight);
            nPos = nLeftPos < 0 || nRightPos < 0 ? -1
                   : bRight                      ? std::max(nLeftPos, nRightPos)
                                                 : std::min(nLeftPos, nRightPos);
        }
        int nColumn = -1;
        if (nPos >= 0 && (bRight ? nPos < m_Columns.GetColumnCount(TRUE) - 1 : nPos > 0))
            nColumn = m_Columns.GetColumnAtPos(nPos + (bRight ? 1 : -1));
        idTarget = CZaraGridCellID(idBase.m_nRow, nColumn);
    } else if (pBase != nullptr && bRight) {
        // From a whole row to its first cell.
        idTarget = CZaraGridCellID(m_bVirtualMode ? idBase.m_nRow : pBase->GetRowId(),
                                   m_Columns.GetFirstVisibleColumn());
    }
    // A whole row counts: from the first column Left selects it.
    const BOOL bValid = pBase != nullptr && IsValidMoveTarget(idTarget);
    // The move tells the owner, whose handler may close the grid or remove
    // the row moved from.
    const CZaraAliveCheck alive(this, m_lifeline);
    CZaraLifeline noRow;
    const CZaraAliveCheck aliveBase(pBase != nullptr ? pBase->GetLifeline() : noRow);
    if (!bRight) {
        if (!bValid) {
            OnHScroll(SB_LEFT, 0, nullptr);
        } else if (idTarget.IsRow() && m_nHorzScrollOffset > 0) {
            OnHScroll(SB_LEFT, 0, nullptr);
        } else if (!(idTarget.IsRow() && bShift)) {
            if (!SetCurSelClicked(pHit, idTarget, grid_keyboard_impl::MoveFlags(bShift)) && alive.IsGone())
                return;
            if (aliveBase.IsAlive())
                EnsureVisible(pBase, FALSE);
        }
        return;
    }
    if (bValid && !idTarget.IsRow()) {
        if (!SetCurSelClicked(pHit, idTarget, grid_keyboard_impl::MoveFlags(bShift)) && alive.IsGone())
            return;
        if (aliveBase.IsAlive())
            EnsureVisible(pBase, FALSE);
    } else {
        OnHScroll(SB_RIGHT, 0, nullptr);
    }
}

void CZaraGridCtrl::MovePage(BOOL bDown, BOOL bShift)
{
    // Each move tells the owner, whose handler may close the grid; so may
    // the application asked for a virtual row.
    const CZaraAliveCheck alive(this, m_lifeline);
    if (GetCurSelRow() == nullptr) {
        if (alive.IsGone())
            return;
        if (!SetCurSel(CZaraGridCellID(0, 0), grid_keyboard_impl::MoveFlags(FALSE), TRUE) && alive.IsGone())
            return;
        OnVScroll(SB_TOP, 0, nullptr);
        return;
    }
    if (m_nVertScrollTotal == 0)
        return;  // every row fits
    const CZaraGridCellID idBase = bShift ? m_idLastSel : m_idActive;
    CZaraGridRow* pBase = bShift ? GetLastSelRow() : GetCurSelRow();
    if (pBase == nullptr)
        return;
    const int nBase = pBase->GetRowId();
    const int nSize = GetDisplayedRowCount();
    if (nBase < 0 || nBase >= nSize)
        return;
    // The probe one page away, in content pixels. Virtual rows have no
    // running heights: they all have the row height, and may count more
    // pixels than an int holds.
    const long long nPage = m_rectList.Height();
    long long yTop = 0, yBottom = 0, yEnd = 0;
    if (m_bVirtualMode) {
        yTop = (long long)nBase * m_nRowHeight;
        yBottom = yTop + m_nRowHeight;
        yEnd = (long long)m_nVirtualRows * m_nRowHeight;
    } else {
        yTop = m_arrTops[(size_t)nBase];
        yBottom = m_arrTops[(size_t)nBase + 1];
        yEnd = m_arrTops.back();
    }
    const long long y = bDown ? std::max(yTop + nPage - m_nRowHeight, yBottom + 1)
                              : std::min(yBottom - nPage + m_nRowHeight, yTop - 1);
    int nTarget;
    if (y >= 0 && y < yEnd && m_bVirtualMode) {
        nTarget = (int)(y / m_nRowHeight);
    } else if (y >= 0 && y < yEnd) {
        nTarget = (int)(std::upper_bound(m_arrTops.begin() + 1, m_arrTops.end(), (int)y) - (m_arrTops.begin() + 1));
    } else {
        int nFirst = 0, nLast = 0;
        const int n = std::max(1, CountPageRows(nFirst, nLast, m_nFirstVisibleRow));
        nTarget = bDown ? std::min(StepRows(nBase, n, TRUE), nSize - 1) : std::max(StepRows(nBase, n, FALSE), 0);
    }
    const CZaraGridCellID idTarget(nTarget, idBase.m_nColumn);
    if (!IsValidMoveTarget(idTarget))
        return;
    if (!SetCurSel(idTarget, grid_keyboard_impl::MoveFlags(bShift), TRUE) && alive.IsGone())
        return;
    CZaraGridRow* pNew = bShift ? GetLastSelRow() : GetCurSelRow();
    // A scroll commits an open edit, whose notice may close the grid.
    if (pNew != nullptr)
        EnsureVisible(pNew, FALSE);
    else
        OnVScroll(bDown ? SB_BOTTOM : SB_TOP, 0, nullptr);
    if (alive.IsGone())
        return;
    if (pNew != nullptr && !pNew->IsSelectable())
        SendMessage(WM_KEYDOWN, bDown ? VK_UP : VK_DOWN, 0);
}

void CZaraGridCtrl::MoveHomeEnd(BOOL bEnd, BOOL bShift)
{
    int nColumn = 0;
    if (bShift && !m_idLastSel.IsNull())
        nColumn = m_idLastSel.m_nColumn;
    else if (!m_idActive.IsNull())
        nColumn = m_idActive.m_nColumn;
    const int nSize = GetDisplayedRowCount();
    int nRow = bEnd ? nSize - 1 : 0;
    // A virtual row is shown unless the filter hides it.
    const BOOL bShown = m_bVirtualMode ? nRow < 0 || IsRowShown(GetRow(nRow)) : nRow < 0 || IsShownAt((size_t)nRow);
    if (!bShown)
        nRow = bEnd ? StepRows(nRow, 1, FALSE) : StepRows(0, 1, TRUE);
    // The move tells the owner, whose handler may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    if (!SetCurSel(CZaraGridCellID(nRow, nColumn), grid_keyboard_impl::MoveFlags(bShift), TRUE) && alive.IsGone())
        return;
    // A scroll commits an open edit, whose notice may close the grid.
    OnVScroll(bEnd ? SB_BOTTOM : SB_TOP, 0, nullptr);
    if (alive.IsGone())
        return;
    CZaraGridRow* pNew = GetCurSelRow();
    if (pNew != nullptr && !pNew->IsSelectable())
        SendMessage(WM_KEYDOWN, bEnd ? VK_UP : VK_DOWN, 0);
}

UINT CZaraGridCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
