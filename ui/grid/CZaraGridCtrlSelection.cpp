// The grid's selection: the current cell, the list of selected ranges and
// what is done to the rows and cells of a range.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"

#include "CZaraGlobalData.h"

#include <algorithm>
#include <vector>

namespace grid_selection_impl {

// Normalised copy: smaller and larger column index and row.
CZaraGridRange Normalized(const CZaraGridRange& range)
{
    return CZaraGridRange(std::min(range.m_nLeft, range.m_nRight), std::min(range.m_nTop, range.m_nBottom),
                          std::max(range.m_nLeft, range.m_nRight), std::max(range.m_nTop, range.m_nBottom));
}

}  // namespace grid_selection_impl

BOOL CZaraGridCtrl::DeleteRanges(BOOL bUnmark, BOOL bRedraw)
{
    while (!m_lstSel.IsEmpty()) {
        CZaraGridRange* pRange = m_lstSel.RemoveTail();
        // Unmarking tells the owner, whose handler may close the grid.
        const BOOL bStands = !bUnmark || SelectRange(*pRange, FALSE, bRedraw);
        delete pRange;
        if (!bStands)
            return FALSE;
    }
    return TRUE;
}

BOOL CZaraGridCtrl::SetCurSel(CZaraGridCellID id, DWORD dwSelMode, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    if ((id.m_nRow == -2) != (id.m_nColumn == -2)) {
        if (id.m_nRow == -2)
            id.m_nRow = 0;
        else
            id.m_nColumn = 0;
    }
    // A virtual grid holds no current row or cell object: rows come and go
    // with the cache pages, so none is kept across the calls below.
    CZaraGridRow* pPrevRow = m_pSelRow;
    // A merged current cell is its area's top-left cell.
    CZaraGridItem* pPrevItem = m_bVirtualMode ? nullptr : GetCurSelItem();
    // Unmarking the old ranges empties it.
    const CRect rectPrevButton = pPrevItem != nullptr ? pPrevItem->GetButtonRect() : CRect();
    if (id == m_idLastSel && dwSelMode != 0 && (dwSelMode & 0x046F) == 0)
        return FALSE;
    // The end of an edit and the notices below go to the owner, whose
    // handler may close the grid (FALSE tells the caller nothing stands),
    // set the selection anew (that change ends this one: FALSE), or remove
    // the previous row (which is read no more then).
    const CZaraAliveCheck alive(this, m_lifeline);
    m_pSelPass = std::make_unique<CZaraLifeline>();
    const CZaraAliveCheck alivePass(*m_pSelPass);
    CZaraLifeline noObject;
    const CZaraAliveCheck alivePrevRow(pPrevRow != nullptr ? pPrevRow->GetLifeline() : noObject);
    const CZaraAliveCheck alivePrevItem(pPrevItem != nullptr ? pPrevItem->GetLifeline() : noObject);
    const auto stopped = [&] { return alive.IsGone() || alivePass.IsGone(); };
    if (pPrevRow != nullptr && pPrevRow->IsInPlaceEditing()) {
        SetEndEditReason(0x20002);
        EndEditItem(FALSE);
        if (stopped())
            return FALSE;
    }
    const int nFirstColumn = m_Columns.GetFirstVisibleColumn();
    const int nLastColumn = m_Columns.GetLastVisibleColumn();
    const int nLastRow = GetDisplayedRowCount() - 1;
    if (nLastColumn < 0 || nLastRow < 0)
        dwSelMode = 0;
    OnSelChanging();
    if (stopped())
        return FALSE;

    m_bSelChanging = TRUE;
    BOOL bHandled = TRUE;
    // Without a column or a row there is nothing to select: the selection
    // is cleared, select-all too.
    const BOOL bEmpty = nLastColumn < 0 || nLastRow < 0;
    if (!bEmpty && ((dwSelMode & GRID_SEL_ALL) != 0 || id.IsAll())) {
        id = CZaraGridCellID(-2, -2);
        if (m_idActive.IsNull())
            m_idActive = id;
        m_idLastSel = id;
        DeleteRanges(FALSE, FALSE);
        m_lstSel.AddTail(new CZaraGridRange(nFirstColumn, 0, nLastColumn, nLastRow));
    } else if (dwSelMode == 0 || id.IsNull() || bEmpty) {
        m_idActive = m_idLastSel = CZaraGridCellID(-1, -1);
        DeleteRanges(TRUE, bRedraw);
    } else if ((dwSelMode & GRID_SEL_KEEP) != 0) {
        if (IsItemSelected(id))
            m_idActive = id;
    } else if ((dwSelMode & (GRID_SEL_MOUSE | GRID_SEL_KEYBOARD | GRID_SEL_TOGGLE)) != 0) {
        if ((dwSelMode & GRID_SEL_TOGGLE) != 0 && IsItemSelected(id)) {
            RemoveItemFromSelection(id, dwSelMode, bRedraw, nFirstColumn, nLastColumn, nLastRow);
        } else if ((dwSelMode & GRID_SEL_SINGLE) != 0) {
            if (DeleteRanges(TRUE, bRedraw))
                UpdateSelectionRange(id, dwSelMode, TRUE, bRedraw, nFirstColumn, nLastColumn, nLastRow);
        } else if ((dwSelMode & GRID_SEL_EXTEND) != 0) {
            UpdateSelectionRange(id, dwSelMode, FALSE, bRedraw, nFirstColumn, nLastColumn, nLastRow);
        } else if ((dwSelMode & GRID_SEL_ADD) != 0) {
            UpdateSelectionRange(id, dwSelMode, TRUE, bRedraw, nFirstColumn, nLastColumn, nLastRow);
        } else {
            bHandled = FALSE;
        }
    } else if ((dwSelMode & GRID_SEL_EXTEND_PLAIN) != 0) {
        UpdateSelectionRange(id, dwSelMode, FALSE, bRedraw, nFirstColumn, nLastColumn, nLastRow);
    } else {
        bHandled = FALSE;
    }
    // The ranges' notices go to the owner too.
    if (stopped())
        return FALSE;
    if (!bHandled) {
        m_bSelChanging = FALSE;
        return FALSE;
    }

    if (m_bWholeRowSel && !m_lstSel.IsEmpty()) {
        m_lstSel.GetTail()->m_nLeft = nFirstColumn;
        m_lstSel.GetTail()->m_nRight = nLastColumn;
    }
    // Resolve the rows and cells of the two ids.
    const auto resolve = [this](const CZaraGridCellID& cell, BOOL bLast, CZaraGridRow*& pRow, CZaraGridItem*& pItem) {
        pRow = nullptr;
        pItem = nullptr;
        if (cell.IsAll()) {
            pRow = bLast ? GetRow(GetRowCount(TRUE) - 1) : GetRow(0);
            if (pRow != nullptr && !m_bWholeRowSel)
                pItem = pRow->GetItem(bLast ? GetColumnCount() - 1 : 0);
            return;
        }
        pRow = cell.m_nRow >= 0 ? GetRow(cell.m_nRow) : nullptr;
        pItem = pRow != nullptr ? pRow->GetItem(cell.m_nColumn) : nullptr;
    };
    if (m_bVirtualMode) {
        m_pSelRow = m_pLastSelRow = nullptr;
        m_pSelItem = m_pLastSelItem = nullptr;
    } else {
        resolve(m_idActive, FALSE, m_pSelRow, m_pSelItem);
        resolve(m_idLastSel, TRUE, m_pLastSelRow, m_pLastSelItem);
    }
    // Only the current cell shows its button. Both places repaint even
    // without bRedraw, or the old button would stay on screen.
    CZaraGridItem* pCurItem = m_bVirtualMode ? nullptr : GetCurSelItem();
    if (alivePrevItem.IsGone() || alivePrevRow.IsGone())
        pPrevItem = nullptr;
    if (alivePrevRow.IsGone())
        pPrevRow = nullptr;
    if (pPrevItem != nullptr) {
        pPrevItem->HideButton();
        if (!rectPrevButton.IsRectEmpty() && GetSafeHwnd() != nullptr)
            InvalidateRect(rectPrevButton, TRUE);
    }
    if (pCurItem != nullptr && pCurItem->HasButton()) {
        pCurItem->AdjustButtonRect();
        const CRect rectNewButton = pCurItem->GetButtonRect();
        if (!rectNewButton.IsRectEmpty() && GetSafeHwnd() != nullptr)
            InvalidateRect(rectNewButton, TRUE);
    }

    if (bRedraw && pPrevRow != nullptr && pPrevRow != m_pSelRow && !pPrevRow->m_bSelected &&
        GetSafeHwnd() != nullptr)
        InvalidateRect(pPrevRow->GetRect(), TRUE);
    // The frame round a single range moves with it: both places repaint.
    const CRect rectOldFrame = m_rectSelFrame;
    m_rectSelFrame = CalcSelectionFrame();
    if (bRedraw && GetSafeHwnd() != nullptr && rectOldFrame != m_rectSelFrame) {
        if (!rectOldFrame.IsRectEmpty())
            InvalidateRect(rectOldFrame, TRUE);
        if (!m_rectSelFrame.IsRectEmpty())
            InvalidateRect(m_rectSelFrame, TRUE);
    }
    // The hooks hear of every change of the current cell, the row's own too
    // (a derived grid's or row's, which may remove rows or close the grid).
    // With no row before or after there is nothing to tell: a hook that
    // removes the rows would be told so again by the removal's own drop of
    // the selection, without end.
    if (m_bWholeRowSel && m_bSingleSel && (pPrevRow != nullptr || m_pSelRow != nullptr)) {
        CZaraGridRow* pNewRow = m_pSelRow;
        const CZaraAliveCheck aliveNewRow(pNewRow != nullptr ? pNewRow->GetLifeline() : noObject);
        OnChangeCurRow(pNewRow, pPrevRow);
        if (pPrevRow != nullptr && !stopped() && alivePrevRow.IsAlive())
            pPrevRow->OnCurRowChanged(pNewRow);
        if (pNewRow != nullptr && !stopped() && aliveNewRow.IsAlive())
            pNewRow->OnCurRowChanged(pPrevRow);
        if (stopped())
            return FALSE;
        if (bRedraw && GetSafeHwnd() != nullptr) {
            if (pPrevRow != nullptr && alivePrevRow.IsAlive())
                InvalidateRect(pPrevRow->GetRect(), TRUE);
            if (pNewRow != nullptr && aliveNewRow.IsAlive())
                InvalidateRect(pNewRow->GetRect(), TRUE);
        }
        if (alivePrevRow.IsGone()) {
            pPrevRow = nullptr;
            pPrevItem = nullptr;
        }
    }
    // Each range's notices may change the list: the walk stops when this
    // change was ended by another.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        if (!SelectRange(*m_lstSel.GetNext(pos), TRUE, bRedraw))
            return FALSE;
    if (alivePrevItem.IsGone() || alivePrevRow.IsGone())
        pPrevItem = nullptr;
    if (pPrevItem != nullptr && pPrevItem != pCurItem && GetSafeHwnd() != nullptr && bRedraw)
        InvalidateRect(pPrevItem->IsMerged() ? pPrevItem->GetMergedRect() : pPrevItem->GetRect(), TRUE);
    // The select-all corner shows whether everything is selected.
    if (m_bRowHeader && GetSafeHwnd() != nullptr && !m_rectSelectAll.IsRectEmpty())
        InvalidateRect(m_rectSelectAll, TRUE);
    m_bSelChanging = FALSE;
    if (bRedraw && !m_bNoUpdateWindow && GetSafeHwnd() != nullptr)
        UpdateWindow();
    if (GetSafeHwnd() != nullptr) {
        if (CWnd* pOwner = GetNotifyOwner())
            pOwner->SendMessage(ZARA_GRID_SEL_CHANGED, 0, (LPARAM)this);
        if (alive.IsGone())
            return FALSE;
        // A reader hears of the focus once the owner has had its say; the
        // owner may have changed the selection or the rows meanwhile. A
        // virtual grid holds no current row: its reader is told of none.
        NotifyAccessibleFocus(m_pSelRow, m_bVirtualMode ? nullptr : GetCurSelItem());
    }
    return TRUE;
}

BOOL CZaraGridCtrl::SetCurSelClicked(CZaraGridItem* pClicked, CZaraGridCellID id, DWORD dwSelMode)
{
    // Virtual rows go with their cache pages: no cell object is held.
    m_pClickedItem = m_bVirtualMode ? nullptr : pClicked;
    const CZaraAliveCheck alive(this, m_lifeline);
    const BOOL bChanged = SetCurSel(id, dwSelMode, TRUE);
    if (alive.IsGone())
        return FALSE;
    m_pClickedItem = nullptr;
    return bChanged;
}

BOOL CZaraGridCtrl::UpdateSelectionRange(const CZaraGridCellID& id, DWORD dwSelMode, BOOL bAddNew, BOOL bRedraw,
                                         int nFirstColumn, int nLastColumn, int nLastRow)
{
    BOOL bWholeRow = (dwSelMode & GRID_SEL_ROWS) != 0 || m_idActive.IsRow() || m_bWholeRowSel;
    BOOL bWholeColumn = (dwSelMode & GRID_SEL_COLUMNS) != 0 || m_idActive.IsColumn();
    const auto rangeAt = [&](const CZaraGridCellID& cell) {
        return CZaraGridRange(bWholeRow ? nFirstColumn : cell.m_nColumn, bWholeColumn ? 0 : cell.m_nRow,
                              bWholeRow ? nLastColumn : cell.m_nColumn, bWholeColumn ? nLastRow : cell.m_nRow);
    };
    if (bAddNew) {
        m_idActive = m_idLastSel = id;
        bWholeRow = (dwSelMode & GRID_SEL_ROWS) != 0 || id.IsRow() || m_bWholeRowSel;
        bWholeColumn = (dwSelMode & GRID_SEL_COLUMNS) != 0 || id.IsColumn();
        CZaraGridRange range = rangeAt(id);
        // A selection never cuts a merged area.
        CZaraGridRange merged;
        if (GetCellMergedRange(id.m_nRow, id.m_nColumn, nullptr, merged) != nullptr)
            UnionRange(range, merged);
        ExtendRangeToMergedCells(range);
        for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
            if (*m_lstSel.GetNext(pos) == range)
                return FALSE;
        m_lstSel.AddTail(new CZaraGridRange(range));
        return TRUE;
    }
    if (m_idActive.IsNull())
        m_idActive = id;
    if (m_idActive.IsAll())
        m_idActive = CZaraGridCellID(0, nFirstColumn);
    m_idLastSel = id;
    bWholeRow = bWholeRow || id.IsRow();
    bWholeColumn = bWholeColumn || id.IsColumn();
    if (m_lstSel.IsEmpty())
        m_lstSel.AddTail(new CZaraGridRange(rangeAt(m_idActive)));
    // What the rewritten range drops is repainted here: marking the new
    // range later repaints only what it covers.
    CZaraGridRange* pRange = m_lstSel.GetTail();
    if (!SelectRange(*pRange, FALSE, bRedraw))
        return FALSE;
    pRange->m_nLeft = bWholeRow ? nFirstColumn : std::min(m_idActive.m_nColumn, id.m_nColumn);
    pRange->m_nRight = bWholeRow ? nLastColumn : std::max(m_idActive.m_nColumn, id.m_nColumn);
    pRange->m_nTop = bWholeColumn ? 0 : std::min(m_idActive.m_nRow, id.m_nRow);
    pRange->m_nBottom = bWholeColumn ? nLastRow : std::max(m_idActive.m_nRow, id.m_nRow);
    for (const CZaraGridCellID& cell : {m_idActive, id}) {
        CZaraGridRange merged;
        if (GetCellMergedRange(cell.m_nRow, cell.m_nColumn, nullptr, merged) != nullptr)
            UnionRange(*pRange, merged);
    }
    ExtendRangeToMergedCells(*pRange);
    return TRUE;
}

BOOL CZaraGridCtrl::RemoveItemFromSelection(const CZaraGridCellID& id, DWORD dwSelMode, BOOL bRedraw,
                                            int nFirstColumn, int nLastColumn, int nLastRow)
{
    const BOOL bRowsOnly = id.IsRow() || (dwSelMode & GRID_SEL_ROWS) != 0 || m_bWholeRowSel;
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const POSITION posCut = pos;
        CZaraGridRange* pRange = m_lstSel.GetNext(pos);
        if (id.m_nRow < pRange->m_nTop || id.m_nRow > pRange->m_nBottom)
            continue;
        if (!bRowsOnly && (id.m_nColumn < pRange->m_nLeft || id.m_nColumn > pRange->m_nRight))
            continue;
        if (!SelectRange(*pRange, FALSE, bRedraw))
            return FALSE;
        // Each piece goes right behind the range that is cut, so they stand
        // in the order below, right, left, above.
        const CZaraGridRange r = *pRange;
        if (r.m_nTop < id.m_nRow && id.m_nRow > 0)
            m_lstSel.InsertAfter(posCut, new CZaraGridRange(r.m_nLeft, r.m_nTop, r.m_nRight, id.m_nRow - 1));
        if (!bRowsOnly && r.m_nLeft < id.m_nColumn && id.m_nColumn > nFirstColumn)
            m_lstSel.InsertAfter(posCut, new CZaraGridRange(r.m_nLeft, r.m_nTop, id.m_nColumn - 1, r.m_nBottom));
        if (!bRowsOnly && r.m_nRight > id.m_nColumn && id.m_nColumn < nLastColumn)
            m_lstSel.InsertAfter(posCut, new CZaraGridRange(id.m_nColumn + 1, r.m_nTop, r.m_nRight, r.m_nBottom));
        if (r.m_nBottom > id.m_nRow && id.m_nRow < nLastRow)
            m_lstSel.InsertAfter(posCut, new CZaraGridRange(r.m_nLeft, id.m_nRow + 1, r.m_nRight, r.m_nBottom));
        // pos still names the range that followed: the pieces just inserted
        // are not visited again.
        m_lstSel.RemoveAt(posCut);
        delete pRange;
    }
    return TRUE;
}

void CZaraGridCtrl::UnionRange(CZaraGridRange& range, const CZaraGridRange& other)
{
    if (range.m_nLeft < 0 || range.m_nTop < 0 || range.m_nRight < 0 || range.m_nBottom < 0)
        range = other;
    if (other.m_nLeft >= 0 && other.m_nRight >= 0) {
        if (range.m_nLeft >= 0 && std::min(other.m_nLeft, other.m_nRight) < range.m_nLeft)
            range.m_nLeft = other.m_nLeft;
        if (range.m_nRight >= 0 && std::max(other.m_nLeft, other.m_nRight) > range.m_nRight)
            range.m_nRight = other.m_nRight;
    }
    range.m_nTop = std::min(range.m_nTop, std::min(other.m_nTop, other.m_nBottom));
    range.m_nBottom = std::max(range.m_nBottom, std::max(other.m_nTop, other.m_nBottom));
}

BOOL CZaraGridCtrl::IsItemInRange(const CZaraGridRange& range, const CZaraGridCellID& id) const
{
    if (id.m_nRow < range.m_nTop || id.m_nRow > range.m_nBottom)
        return FALSE;
    if (id.IsRow()) {
        const int nFirst = m_Columns.GetFirstVisibleColumn();
        const int nLast = m_Columns.GetLastVisibleColumn();
        return nFirst >= range.m_nLeft && nFirst <= range.m_nRight && nLast >= range.m_nLeft &&
               nLast <= range.m_nRight;
    }
    if (id.m_nRow < 0 || !m_Columns.IsColumnVisible(id.m_nColumn))
        return FALSE;
    const int nLeftPos = m_Columns.GetColumnPos(range.m_nLeft);
    const int nRightPos = m_Columns.GetColumnPos(range.m_nRight);
    if (nLeftPos < 0 || nRightPos < 0)
        return FALSE;
    const int nPos = m_Columns.GetColumnPos(id.m_nColumn);
    return nPos >= std::min(nLeftPos, nRightPos) && nPos <= std::max(nLeftPos, nRightPos);
}

BOOL CZaraGridCtrl::IsItemSelected(const CZaraGridCellID& id) const
{
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        if (IsItemInRange(*m_lstSel.GetNext(pos), id))
            return TRUE;
    return FALSE;
}

BOOL CZaraGridCtrl::SelectRange(const CZaraGridRange& rangeIn, BOOL bSelect, BOOL bRedraw)
{
    // Both notices go to the owner, whose handler may close the grid or
    // set the selection anew, which ends the selection change this range
    // belongs to and may free the range: it is copied first.
    const CZaraGridRange range = rangeIn;
    const CZaraAliveCheck alive(this, m_lifeline);
    CZaraLifeline noPass;
    const CZaraAliveCheck alivePass(m_pSelPass != nullptr ? *m_pSelPass : noPass);
    OnSelectionChanging(range, bSelect);
    if (alive.IsGone() || alivePass.IsGone())
        return FALSE;
    if (range.IsSet()) {
        const CZaraGridRange r = grid_selection_impl::Normalized(range);
        if (m_bVirtualMode) {
            // Only rows built so far; a row built later is marked then.
            // A page near the top of the int range reaches past it.
            for (const auto& page : m_VirtualCache.GetPageRanges()) {
                const long long nEnd = std::min((long long)r.m_nBottom + 1, (long long)page.first + page.second);
                for (long long i = std::max(r.m_nTop, page.first); i < nEnd; i++)
                    SelectRowItems(m_VirtualCache.GetCachedRow((int)i), range, bSelect, bRedraw);
            }
        } else if (!bSelect && m_bRowsChanged) {
            // Rows removed or inserted since the last pass: the rows the
            // range marked still carry the indexes it names, wherever they
            // stand now, and each is unmarked.
            const auto unmark = [&](CZaraGridRow* pRow) {
                if (pRow != nullptr && pRow->m_nIdRow >= r.m_nTop && pRow->m_nIdRow <= r.m_nBottom)
                    SelectRowItems(pRow, range, FALSE, bRedraw);
            };
            for (CZaraGridRow* pRow : m_arrRows)
                unmark(pRow);
            for (POSITION pos = m_lstGroupRows.GetHeadPosition(); pos != nullptr;)
                unmark(m_lstGroupRows.GetNext(pos));
        } else {
            for (int i = r.m_nTop; i <= r.m_nBottom && (size_t)i < ShownRows().size(); i++)
                SelectRowItems(GetRow(i), range, bSelect, bRedraw);
        }
    }
    OnSelectionChanged(range, bSelect);
    return alive.IsAlive() && alivePass.IsAlive();
}

void CZaraGridCtrl::SelectRowItems(CZaraGridRow* pRow, const CZaraGridRange& range, BOOL bSelect, BOOL bRedraw)
{
    if (pRow == nullptr)
        return;
    const BOOL bCanRedraw = bRedraw && GetSafeHwnd() != nullptr;
    std::vector<int> order((size_t)GetColumnCount() + 1, -1);
    const int nVisible = m_Columns.GetColumnOrderArray(order.data(), (int)order.size());
    BOOL bInside = FALSE;
    for (int i = 0; i < nVisible; i++) {
        const int c = order[(size_t)i];
        const BOOL bEdge = c == range.m_nLeft || c == range.m_nRight;
        if (!bInside && !bEdge)
            continue;
        const BOOL bEnd = bInside ? bEdge : range.m_nLeft == range.m_nRight;
        bInside = TRUE;
        if (CZaraGridItem* pItem = pRow->GetItem(c)) {
            const CRect rectOldButton = pItem->GetButtonRect();
            pItem->Select(bSelect);
            if (bCanRedraw && !pItem->GetRect().IsRectEmpty()) {
                CRect rect = pItem->GetRect();
                rect.InflateRect(1, 1);
                InvalidateRect(rect, TRUE);
            }
            if (bCanRedraw && !rectOldButton.IsRectEmpty())
                InvalidateRect(rectOldButton, TRUE);
        }
        if (bEnd)
            break;
    }
    if (!bSelect)
        pRow->SetSelected(FALSE);
    else if (pRow->IsSelectable())
        pRow->SetSelected(TRUE);
    if (bCanRedraw && !pRow->GetRect().IsRectEmpty()) {
        CRect rect = pRow->GetRect();
        if (pRow->IsGroup())
            rect.InflateRect(1, 1);
        InvalidateRect(rect, TRUE);
    }
    // The current-row marker goes with the selection, redrawn or not.
    if (m_bRowMarker && GetSafeHwnd() != nullptr) {
        const CRect rectMarker = GetRowMarkerRect(pRow);
        if (!rectMarker.IsRectEmpty())
            InvalidateRect(rectMarker, TRUE);
    }
}

CRect CZaraGridCtrl::GetRowMarkerRect(const CZaraGridRow* pRow) const
{
    const CRect rectRow = pRow->GetRect();
    if (rectRow.IsRectEmpty())
        return CRect();
    if (m_bRowHeader && !m_bRowNumbers) {
        if (m_rectRowHeader.IsRectEmpty())
            return CRect();
        // A selected row's header item reaches one pixel lower.
        return CRect(m_rectRowHeader.left, rectRow.top, m_rectRowHeader.right, rectRow.bottom + 1);
    }
    const int nMargin = GetLeftMarginWidth();
    if (pRow->IsGroup() || nMargin < 1)
        return CRect();
    // The marker stands in the row's indent, in the tree column.
    const int nLeft = GetTreeColumnOffset() > 0 ? pRow->GetPartsLeft()
                      : m_nHorzScrollOffset > 0 && m_Columns.GetFrozenColumnCount() > 0 ? m_rectList.left
                                                                                         : rectRow.left;
    return CRect(nLeft, rectRow.top, nLeft + nMargin + GetRowLevelIndent(pRow), rectRow.bottom);
}

BOOL CZaraGridCtrl::NormalizeSelection()
{
    std::vector<CZaraGridRange> collected;
    for (POSITION pos = m_lstSel.GetTailPosition(); pos != nullptr;) {
        const CZaraGridRange range = *m_lstSel.GetPrev(pos);
        if (range.m_nTop < 0 || range.m_nBottom < range.m_nTop)
            return FALSE;
        std::vector<CZaraGridRange> pieces(1, range);
        for (const CZaraGridRange& done : collected) {
            std::vector<CZaraGridRange> rest;
            for (const CZaraGridRange& p : pieces) {
                if (p.m_nBottom < done.m_nTop || p.m_nTop > done.m_nBottom) {
                    rest.push_back(p);
                    continue;
                }
                if (p.m_nTop < done.m_nTop)
                    rest.emplace_back(p.m_nLeft, p.m_nTop, p.m_nRight, done.m_nTop - 1);
                if (p.m_nBottom > done.m_nBottom)
                    rest.emplace_back(p.m_nLeft, done.m_nBottom + 1, p.m_nRight, p.m_nBottom);
            }
            pieces.swap(rest);
        }
        collected.insert(collected.end(), pieces.begin(), pieces.end());
    }
    DeleteRanges(FALSE, FALSE);
    for (const CZaraGridRange& range : collected)
        m_lstSel.AddTail(new CZaraGridRange(range));
    return TRUE;
}

CZaraGridItem* CZaraGridCtrl::GetCurSelItem(CZaraGridRow* pRow) const
{
    // A virtual grid keeps no cell objects for its rows: the given row's
    // cell of the current column, or the current row's, stands for the
    // current cell there.
    CZaraGridItem* pItem = m_pSelItem;
    if (m_bVirtualMode) {
        if (pRow == nullptr)
            pRow = const_cast<CZaraGridCtrl*>(this)->GetVirtualRow(m_idActive.m_nRow);
        pItem = pRow != nullptr ? pRow->GetItem(m_idActive.m_nColumn) : nullptr;
    }
    // A merged current cell stands for its area, whose value its top-left
    // cell holds.
    if (pItem != nullptr && pItem->IsMerged())
        if (CZaraGridItem* pMain = pItem->GetMergedMainItem())
            return pMain;
    return pItem;
}

CZaraGridRow* CZaraGridCtrl::GetCurSelRow() const
{
    CZaraGridRow* pRow = m_pSelRow;
    const CZaraGridItem* pItem = m_pSelItem;
    // A virtual grid's current row is found again in the cache, or built.
    if (m_bVirtualMode) {
        pRow = const_cast<CZaraGridCtrl*>(this)->GetVirtualRow(m_idActive.m_nRow);
        pItem = pRow != nullptr ? pRow->GetItem(m_idActive.m_nColumn) : nullptr;
    }
    if (pItem != nullptr && pItem->IsMerged())
        if (const CZaraGridItem* pMain = pItem->GetMergedMainItem())
            return pMain->GetParentRow();
    return pRow;
}

CZaraGridRow* CZaraGridCtrl::GetLastSelRow() const
{
    if (m_bVirtualMode)
        return const_cast<CZaraGridCtrl*>(this)->GetVirtualRow(m_idLastSel.m_nRow);
    return m_pLastSelRow;
}

CZaraGridItem* CZaraGridCtrl::GetLastSelItem() const
{
    if (m_bVirtualMode) {
        const CZaraGridRow* pRow = GetLastSelRow();
        return pRow != nullptr ? pRow->GetItem(m_idLastSel.m_nColumn) : nullptr;
    }
    return m_pLastSelItem;
}

CZaraGridRow* CZaraGridCtrl::GetHeldCurRow() const
{
    if (m_bVirtualMode)
        return m_idActive.m_nRow >= 0 ? m_VirtualCache.FindCachedRow(m_idActive.m_nRow) : nullptr;
    return m_pSelRow;
}

void CZaraGridCtrl::SetCurSelRow(CZaraGridRow* pRow, BOOL bRedraw)
{
    if (pRow == nullptr)
        SetCurSel(CZaraGridCellID(-1, -1), 0, bRedraw);
    else
        SetCurSel(CZaraGridCellID(pRow->GetRowId(), -1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD | GRID_SEL_ROWS, bRedraw);
}

BOOL CZaraGridCtrl::SelectRow(int nRow, BOOL bRedraw)
{
    SetCurSel(CZaraGridCellID(nRow, -1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, bRedraw);
    return TRUE;
}

BOOL CZaraGridCtrl::SelectColumn(int nColumn, BOOL bRedraw)
{
    SetCurSel(CZaraGridCellID(-1, nColumn), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, bRedraw);
    return TRUE;
}

BOOL CZaraGridCtrl::SelectAll(BOOL bRedraw)
{
    SetCurSel(CZaraGridCellID(-2, -2), GRID_SEL_ALL, FALSE);
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CZaraGridCtrl::GetSelection(int nIndex, CZaraGridRange& range) const
{
    POSITION pos = nIndex >= 0 ? m_lstSel.FindIndex(nIndex) : nullptr;
    if (pos == nullptr)
        return FALSE;
    range = *m_lstSel.GetAt(pos);
    return TRUE;
}

BOOL CZaraGridCtrl::IsRowSelected(int nRow, BOOL bAllColumns) const
{
    const int nFirst = m_Columns.GetFirstVisibleColumn();
    const int nLast = m_Columns.GetLastVisibleColumn();
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRange* p = m_lstSel.GetNext(pos);
        if (nRow < p->m_nTop || nRow > p->m_nBottom)
            continue;
        if (!bAllColumns || (p->m_nLeft == nFirst && p->m_nRight == nLast))
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraGridCtrl::IsColumnSelected(int nColumn, BOOL bAllRows) const
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return FALSE;
    const int nPos = m_Columns.GetColumnPos(nColumn);
    if (nPos < 0)
        return FALSE;
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRange* p = m_lstSel.GetNext(pos);
        const int nLeft = m_Columns.GetColumnPos(p->m_nLeft);
        const int nRight = m_Columns.GetColumnPos(p->m_nRight);
        if (nLeft < 0 || nRight < 0 || nPos < std::min(nLeft, nRight) || nPos > std::max(nLeft, nRight))
            continue;
        if (!bAllRows || (p->m_nTop == 0 && p->m_nBottom == GetDisplayedRowCount() - 1))
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraGridCtrl::IsAllSelected() const
{
    const int nFirst = m_Columns.GetFirstVisibleColumn();
    const int nLast = m_Columns.GetLastVisibleColumn();
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRange* p = m_lstSel.GetNext(pos);
        if (p->m_nTop == 0 && p->m_nBottom + 1 == GetDisplayedRowCount() && p->m_nLeft == nFirst &&
            p->m_nRight == nLast)
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraGridCtrl::HasWholeRowSelection() const
{
    const int nFirst = m_Columns.GetFirstVisibleColumn();
    const int nLast = m_Columns.GetLastVisibleColumn();
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRange* p = m_lstSel.GetNext(pos);
        if (p->m_nLeft == nFirst && p->m_nRight == nLast)
            return TRUE;
    }
    return FALSE;
}

CRect CZaraGridCtrl::GetRangeRect(const CZaraGridRange& range, BOOL bWithMarkers) const
{
    CRect rectUnion;
    rectUnion.SetRectEmpty();
    const auto add = [&rectUnion](CRect rect) {
        rect.NormalizeRect();
        if (!rect.IsRectEmpty())
            rectUnion.UnionRect(rectUnion, rect);
    };
    for (int nRow : {range.m_nTop, range.m_nBottom}) {
        // A virtual row not built yet has no rectangle to give: asking the
        // owner for it just to repaint would build rows nobody sees.
        const CZaraGridRow* pRow =
            m_bVirtualMode ? const_cast<CZaraGridCache&>(m_VirtualCache).GetCachedRow(nRow) : GetRow(nRow);
        if (pRow == nullptr)
            continue;
        if (!pRow->IsGroup() || !bWithMarkers)
            for (int nColumn : {range.m_nLeft, range.m_nRight})
                if (const CZaraGridItem* pItem = pRow->GetItem(nColumn)) {
                    add(pItem->GetRect());
                    add(pItem->GetButtonRect());
                }
        if (bWithMarkers && pRow->IsGroup())
            add(pRow->GetRect());
        else if (bWithMarkers && m_bRowMarker && GetLeftMarginWidth() >= 1) {
            const CRect rectRow = pRow->GetRect();
            const int nLeft = GetTreeColumnOffset() > 0 ? pRow->GetPartsLeft() : (int)rectRow.left;
            add(CRect(nLeft, rectRow.top, nLeft + GetLeftMarginWidth() + GetRowLevelIndent(pRow), rectRow.bottom));
        }
    }
    return rectUnion;
}

void CZaraGridCtrl::InvalidateRange(const CZaraGridRange& range)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect = GetRangeRect(range, TRUE);
    rect.InflateRect(1, 1);
    InvalidateRect(rect, TRUE);
}

BOOL CZaraGridCtrl::WalkRangeForClear(const CZaraGridRange& range, ClearRangeState& state)
{
    // A merged area is changed as a whole or not at all.
    CList<CZaraGridRange, const CZaraGridRange&> merged;
    if (CollectMergedRanges(range, merged) > 0)
        return FALSE;
    // No row lies above row 0: a range from far above starts there.
    CZaraGridRange r = grid_selection_impl::Normalized(range);
    if (r.m_nBottom < 0)
        return FALSE;
    r.m_nTop = std::max(r.m_nTop, 0);
    const BOOL bWalked = ForEachRowInRange(r, nullptr,
                                           [this, &state](CZaraGridItem* pItem, const CZaraGridRange& rangeWalked) {
                                               if (state.result != ClearRangeState::Gone)
                                                   ClearItemCallback(pItem, rangeWalked, state);
                                           },
                                           nullptr);
    if (!bWalked)
        state.result = ClearRangeState::Gone;
    return state.result == ClearRangeState::Cleared;
}

void CZaraGridCtrl::ClearItemCallback(CZaraGridItem* pItem, const CZaraGridRange& /*range*/, ClearRangeState& state)
{
    if (pItem == nullptr)
        return;
    if (!pItem->IsEnabled() || pItem->IsReadOnly())
        state.result = ClearRangeState::Failed;
    // Only a cell with contents is worth the question; an empty cell is
    // cleared all the same, so a range of empty cells may take a paste.
    if (pItem->GetValue().vt != VT_EMPTY && state.bAsk && !state.bAnswered) {
        // The question runs a modal loop, where the grid may close and rows
        // may go: afterwards the cell is looked up again by its place.
        const CZaraGridRow* pRow = pItem->GetParentRow();
        const CZaraGridCellID id(pRow != nullptr ? pRow->GetRowId() : -1, pItem->GetColumnId());
        CZaraAliveCheck alive(this, m_lifeline);
        const BOOL bYes = state.bReplace ? AskReplaceCells() : AskClearCells();
        state.bYes = bYes;
        state.bAnswered = TRUE;
        if (!alive.IsAlive()) {
            state.result = ClearRangeState::Gone;
            return;
        }
        // The answer was about cells that are gone: nothing is cleared.
        if (FindMadeCell(id) != pItem) {
            state.result = ClearRangeState::Failed;
            return;
        }
    }
    if ((state.bAnswered && !state.bYes) || state.result == ClearRangeState::Failed) {
        state.result = ClearRangeState::Failed;
        return;
    }
    if (!state.bClear) {
        state.result = ClearRangeState::Cleared;
        return;
    }
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(pItem->GetRect(), TRUE);
    pItem->EmptyValue(FALSE);
    state.result = pItem->GetValue().vt == VT_EMPTY ? ClearRangeState::Cleared : ClearRangeState::Failed;
}

BOOL CZaraGridCtrl::ClearRange(const CZaraGridRange& range, BOOL bUpdateNow, BOOL bAsk, BOOL* pbAsked)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (m_bReadOnly)
        return FALSE;
    ClearRangeState state;
    state.bAsk = bAsk && !(pbAsked != nullptr && *pbAsked);
    const BOOL bResult = WalkRangeForClear(range, state);
    if (bUpdateNow && state.result != ClearRangeState::Gone && GetSafeHwnd() != nullptr)
        UpdateWindow();
    if (pbAsked != nullptr)
        *pbAsked = *pbAsked || state.bYes;
    return bResult;
}

BOOL CZaraGridCtrl::CanChangeRange(const CZaraGridRange& range, BOOL bAsk, BOOL* pbAsked, BOOL bReplace)
{
    if (m_bReadOnly)
        return FALSE;
    ClearRangeState state;
    state.bClear = FALSE;
    state.bAsk = bAsk && !(pbAsked != nullptr && *pbAsked);
    state.bReplace = bReplace;
    const BOOL bResult = WalkRangeForClear(range, state);
    if (pbAsked != nullptr)
        *pbAsked = *pbAsked || state.bYes;
    return bResult;
}
