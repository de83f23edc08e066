// Merged cell areas: their ranges, rectangles and drawing, and the walks
// over the rows, cells and columns of a range.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"

#include "CZaraGridCache.h"
#include "CZaraGridMergedCells.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace grid_merge_impl {

using RangeList = CList<CZaraGridRange, const CZaraGridRange&>;

BOOL Contains(const RangeList& list, const CZaraGridRange& range)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (list.GetNext(pos) == range)
            return TRUE;
    return FALSE;
}

}  // namespace grid_merge_impl

// The walk starts at the first visible column (in display order) that is one
// of the range's edge columns and ends after the other one.
void CZaraGridCtrl::ForEachColumnInRange(const CZaraGridRange& range,
                                         const std::function<void(int nColumn, const CZaraGridRange&)>& onColumn) const
{
    if (!onColumn)
        return;
    const int nCount = m_Columns.GetColumnCount(TRUE);
    BOOL bOn = FALSE;
    for (int nPos = 0; nPos < nCount; nPos++) {
        const int nColumn = m_Columns.GetColumnAtPos(nPos);
        const BOOL bEdge = nColumn == range.m_nLeft || nColumn == range.m_nRight;
        if (!bOn && !bEdge)
            continue;
        onColumn(nColumn, range);
        if (bEdge && (bOn || range.m_nLeft == range.m_nRight))
            return;
        bOn = TRUE;
    }
}

BOOL CZaraGridCtrl::ForEachRowInRange(CZaraGridRange range, const RowCallback& onRowStart,
                                      const ItemCallback& onItem, const RowCallback& onRowEnd) const
{
    range.Normalize();
    if (range.m_nTop < 0)
        return TRUE;
    std::vector<int> columns;
    ForEachColumnInRange(range, [&columns](int nColumn, const CZaraGridRange&) { columns.push_back(nColumn); });
    // The row a walk visits at an index now, or null.
    const auto rowAt = [this](int i) -> CZaraGridRow* {
        if (m_bVirtualMode) {
            // Only the rows built already: a walk never asks the owner for
            // rows, and reading them is no use of their pages.
            CZaraGridRow* pRow = m_VirtualCache.FindCachedRow(i);
            return pRow != nullptr && !pRow->IsFilteredOut() ? pRow : nullptr;
        }
        const std::vector<CZaraGridRow*>& shown = ShownRows();
        CZaraGridRow* pRow = i >= 0 && (size_t)i < shown.size() ? shown[(size_t)i] : nullptr;
        return pRow != nullptr && pRow->IsVisible() ? pRow : nullptr;
    };
    // The callbacks are the caller's and may call out: after each one the
    // grid must still stand, and the row still be the one at its index.
    CZaraAliveCheck alive(this, m_lifeline);
    enum Step { Go, NextRow, Gone };
    const auto after = [&](int i, const CZaraGridRow* pRow) {
        if (!alive.IsAlive())
            return Gone;
        return rowAt(i) == pRow ? Go : NextRow;
    };
    const auto visit = [&](int i) {
        CZaraGridRow* pRow = rowAt(i);
        if (pRow == nullptr)
            return Go;
        if (onRowStart) {
            onRowStart(pRow, range);
            if (const Step step = after(i, pRow); step != Go)
                return step;
        }
        if (onItem)
            for (int nColumn : columns)
                if (CZaraGridItem* pItem = pRow->GetItem(nColumn)) {
                    onItem(pItem, range);
                    if (const Step step = after(i, pRow); step != Go)
                        return step;
                }
        if (onRowEnd) {
            onRowEnd(pRow, range);
            if (!alive.IsAlive())
                return Gone;
        }
        return Go;
    };
    if (m_bVirtualMode) {
        const CZaraGridCache& cache = m_VirtualCache;
        std::vector<std::pair<int, int>> pages = cache.GetPageRanges();
        std::sort(pages.begin(), pages.end());
        for (const std::pair<int, int>& page : pages) {
            const long long nLast = std::min((long long)range.m_nBottom, (long long)page.first + page.second - 1);
            for (long long i = std::max(range.m_nTop, page.first); i <= nLast; i++)
                if (visit((int)i) == Gone)
                    return FALSE;
        }
        return TRUE;
    }
    // The count read again after every row: a callback may have removed rows.
    for (int i = range.m_nTop; i <= range.m_nBottom && i < GetDisplayedRowCount(); i++)
        if (visit(i) == Gone)
            return FALSE;
    return TRUE;
}

void CZaraGridCtrl::CollectRowMergedRanges(CZaraGridRow* pRow, const CZaraGridRange& range,
                                           CList<CZaraGridRange, const CZaraGridRange&>& list)
{
    if (pRow == nullptr)
        return;
    ForEachColumnInRange(range, [pRow, &list](int nColumn, const CZaraGridRange&) {
        const CZaraGridItem* pItem = pRow->GetItem(nColumn);
        CZaraGridRange merged;
        if (pItem != nullptr && pItem->GetMergedRange(merged) && !grid_merge_impl::Contains(list, merged))
            list.AddTail(merged);
    });
}

int CZaraGridCtrl::CollectMergedRanges(CZaraGridRange range, CList<CZaraGridRange, const CZaraGridRange&>& list)
{
    range.Normalize();
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    // Every row of the range counts, shown or collapsed.
    // A virtual grid merges nothing.
    for (int i = std::max(0, range.m_nTop); i <= range.m_nBottom && (size_t)i < shown.size() && !m_bVirtualMode; i++)
        CollectRowMergedRanges(shown[(size_t)i], range, list);
    return (int)list.GetCount();
}

BOOL CZaraGridCtrl::ExtendRangeToMergedCells(CZaraGridRange& range)
{
    if (range.m_nLeft < 0 || range.m_nTop < 0 || range.m_nRight < 0 || range.m_nBottom < 0)
        return FALSE;
    CZaraGridRange result;
    grid_merge_impl::RangeList work, found;
    work.AddTail(range);
    // Each strip the result grows by is searched again, until no merged
    // area crosses the border.
    while (!work.IsEmpty()) {
        const CZaraGridRange r = work.RemoveHead();
        const INT_PTR nBefore = found.GetCount();
        CollectMergedRanges(r, found);
        UnionRange(result, r);
        POSITION pos = found.GetTailPosition();
        for (INT_PTR n = found.GetCount(); n > nBefore && pos != nullptr; n--) {
            const CZaraGridRange m = found.GetPrev(pos);
            if (m.m_nLeft < result.m_nLeft) {
                work.AddTail(CZaraGridRange(m.m_nLeft, result.m_nTop, result.m_nLeft - 1, result.m_nBottom));
                result.m_nLeft = m.m_nLeft;
            }
            if (m.m_nRight > result.m_nRight) {
                work.AddTail(CZaraGridRange(result.m_nRight + 1, result.m_nTop, m.m_nRight, result.m_nBottom));
                result.m_nRight = m.m_nRight;
            }
            if (m.m_nTop < result.m_nTop) {
                work.AddTail(CZaraGridRange(result.m_nLeft, m.m_nTop, result.m_nRight, result.m_nTop - 1));
                result.m_nTop = m.m_nTop;
            }
            if (m.m_nBottom > result.m_nBottom) {
                work.AddTail(CZaraGridRange(result.m_nLeft, result.m_nBottom + 1, result.m_nRight, m.m_nBottom));
                result.m_nBottom = m.m_nBottom;
            }
            UnionRange(result, m);
        }
    }
    if (result == range)
        return FALSE;
    range = result;
    return TRUE;
}

CZaraGridRange* CZaraGridCtrl::GetCellMergedRange(int nRow, int nColumn, CZaraGridItem* pItem,
                                                  CZaraGridRange& range) const
{
    // A virtual grid's cell objects come and go with the cache: its own
    // row is asked.
    if (pItem == nullptr || m_bVirtualMode) {
        const CZaraGridRow* pRow = nRow >= 0 ? GetRow(nRow) : nullptr;
        pItem = pRow != nullptr ? pRow->GetItem(nColumn) : nullptr;
    }
    return pItem != nullptr && pItem->GetMergedRange(range) ? &range : nullptr;
}

BOOL CZaraGridCtrl::MergeRange(const CZaraGridRange& rangeIn, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    CZaraGridRange range = rangeIn;
    range.Normalize();
    grid_merge_impl::RangeList existing;
    if (!range.IsSet() || range.m_nRight >= GetColumnCount() || range.m_nBottom >= GetDisplayedRowCount() ||
        CollectMergedRanges(range, existing) > 0)
        return FALSE;
    CZaraGridMergedCells* pMerged = new CZaraGridMergedCells(range);
    pMerged->AddRef();
    std::vector<int> columns;
    ForEachColumnInRange(range, [&columns](int nColumn, const CZaraGridRange&) { columns.push_back(nColumn); });
    // A virtual row is asked of the owner, who may close the grid: the walk
    // stops and nothing is merged.
    const CZaraAliveCheck alive(this, m_lifeline);
    // Rows added since the last layout pass may not be numbered yet.
    for (int i = range.m_nTop; i <= range.m_nBottom; i++) {
        CZaraGridRow* pRow = GetRow(i);
        if (alive.IsGone()) {
            pMerged->Release();
            return FALSE;
        }
        for (int nColumn : columns)
            if (CZaraGridItem* pItem = pRow != nullptr ? pRow->GetItem(nColumn) : nullptr)
                pItem->SetMergedCells(pMerged);
    }
    const BOOL bMerged = pMerged->GetRefCount() > 1;
    pMerged->Release();
    if (bMerged && GetSafeHwnd() != nullptr && !m_bRowsChanged) {
        PlaceRows();
        if (bRedraw)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return bMerged;
}

BOOL CZaraGridCtrl::UnmergeCell(int nRow, int nColumn, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    const CZaraGridRow* pRow = GetRow(nRow);
    CZaraGridItem* pItem = pRow != nullptr ? pRow->GetItem(nColumn) : nullptr;
    CZaraGridMergedCells* pMerged = pItem != nullptr ? pItem->GetMergedCells() : nullptr;
    if (pMerged == nullptr)
        return FALSE;
    const CRect rectArea = pMerged->m_rect;
    // Held until every cell let it go.
    pMerged->AddRef();
    const CZaraGridRange range = pMerged->m_range;
    // A virtual row is asked of the owner, who may close the grid: the
    // cells went with it.
    const CZaraAliveCheck alive(this, m_lifeline);
    for (int i = range.m_nTop; i <= range.m_nBottom; i++) {
        const CZaraGridRow* pCellsRow = GetRow(i);
        if (alive.IsGone()) {
            pMerged->Release();
            return FALSE;
        }
        if (pCellsRow != nullptr)
            for (int c = 0; c < pCellsRow->GetItemCount(); c++)
                if (CZaraGridItem* pCell = pCellsRow->GetItem(c); pCell != nullptr && pCell->GetMergedCells() == pMerged)
                    pCell->SetMergedCells(nullptr);
    }
    pMerged->Release();
    if (GetSafeHwnd() != nullptr && bRedraw) {
        InvalidateRect(rectArea, TRUE);
        UpdateWindow();
    }
    return TRUE;
}

CRect CZaraGridCtrl::ComputeMergedRect(const CZaraGridRange& range, const CZaraGridCellID& id) const
{
    const CZaraGridRow* pRow = GetRow(id.m_nRow);
    const CZaraGridItem* pItem = pRow != nullptr ? pRow->GetItem(id.m_nColumn) : nullptr;
    if (pItem == nullptr)
        return CRect();
    CRect rect = pItem->GetRect();
    // Every row of the area counts as high as the one met.
    const int h = rect.Height();
    if (range.m_nTop < id.m_nRow)
        rect.top -= h * (id.m_nRow - range.m_nTop);
    if (id.m_nRow < range.m_nBottom)
        rect.bottom += h * (range.m_nBottom - id.m_nRow);
    // The columns on either side in display order, the tree column with the
    // margins it carries in the rows.
    const int nTreeColumn = m_Columns.GetColumnAtPos(GetTreeColumnPos());
    BOOL bBefore = TRUE;
    ForEachColumnInRange(range, [&](int nColumn, const CZaraGridRange&) {
        if (nColumn == id.m_nColumn) {
            bBefore = FALSE;
            return;
        }
        int w = m_Columns.GetColumnWidth(nColumn);
        if (nColumn == nTreeColumn)
            w += GetGroupIndentWidth() + GetLeftMarginWidth();
        if (m_bPrinting)
            w = PrintScaleX(w);
        if (bBefore)
            rect.left -= w;
        else
            rect.right += w;
    });
    return rect;
}

void CZaraGridCtrl::QueueMergedItemForLayout(const CRect& rectItem, CZaraGridItem* pItem)
{
    // On paper the page's rows take the place of the rows area.
    const CRect& rectRows = m_bPrinting ? m_PrintState.rectRows : m_rectList;
    if (pItem == nullptr || rectItem.top >= rectRows.bottom || rectItem.bottom <= rectRows.top)
        return;
    CZaraGridMergedCells* pMerged = pItem->GetMergedCells();
    if (pMerged == nullptr || rectItem.IsRectEmpty())
        return;
    const CZaraGridRow* pRow = pItem->GetParentRow();
    const CZaraGridCellID id(pRow != nullptr ? pRow->GetRowId() : -1, pItem->GetColumnId());
    if ((id.m_nRow < 0 || id.m_nColumn < 0) && !id.IsAll())
        return;
    if (!pMerged->m_bSeen)
        pMerged->m_idDrawn = id;
    pMerged->m_bSeen = TRUE;
    pMerged->m_bNeedsDrawing = TRUE;
    if (id == pMerged->m_idDrawn)
        m_arrMergedLayout.push_back({id, pItem});
}

void CZaraGridCtrl::UpdateMergedCellRects()
{
    std::vector<QueuedMergedCell> queue;
    queue.swap(m_arrMergedLayout);
    // The queued cell as it stands now, or null when it went.
    const auto cellOf = [this](const QueuedMergedCell& queued) {
        return queued.id.IsAll() ? queued.pItem : FindMadeCell(queued.id);
    };
    for (const QueuedMergedCell& queued : queue) {
        CZaraGridItem* pItem = cellOf(queued);
        CZaraGridMergedCells* pMerged = pItem != nullptr ? pItem->GetMergedCells() : nullptr;
        if (pMerged == nullptr || !pMerged->m_bSeen || pMerged->m_idDrawn.IsNull())
            continue;
        // Measuring may make a row: the area is read before, and written
        // only while its cell still stands.
        const CZaraGridRange range = pMerged->m_range;
        const CZaraGridCellID idDrawn = pMerged->m_idDrawn;
        const CRect rectArea = ComputeMergedRect(range, idDrawn);
        if (cellOf(queued) != pItem)
            continue;
        pMerged->m_rect = rectArea;
        pMerged->m_bSeen = FALSE;
        pItem->OnPosSizeChanged(pItem->GetRect());
        // The current cell's button stands at the area's edge. A virtual
        // grid's current row is not made for it: one not made has no button.
        CZaraGridItem* pCurItem = m_bVirtualMode ? FindMadeCell(m_idActive) : GetCurSelItem();
        if (m_bVirtualMode && pCurItem != nullptr && pCurItem->GetMergedCells() != nullptr)
            if (CZaraGridItem* pMain = FindMadeCell(pCurItem->GetMergedCells()->GetMainId()))
                pCurItem = pMain;
        if (pCurItem != nullptr && pCurItem->GetMergedCells() == pMerged && pCurItem->HasButton())
            pCurItem->AdjustButtonRect();
    }
}

void CZaraGridCtrl::QueueMergedItemForDrawing(CZaraGridItem* pItem)
{
    CZaraGridMergedCells* pMerged = pItem != nullptr ? pItem->GetMergedCells() : nullptr;
    const CZaraGridRow* pRow = pItem != nullptr ? pItem->GetParentRow() : nullptr;
    if (pMerged == nullptr || pRow == nullptr)
        return;
    const CZaraGridCellID idMain = pMerged->GetMainId();
    if (!m_arrMergedDraw.empty() && m_arrMergedDraw.back().idMain == idMain)
        return;
    pMerged->m_bNeedsDrawing = TRUE;
    m_arrMergedDraw.push_back({CZaraGridCellID(pRow->GetRowId(), pItem->GetColumnId()), idMain});
}

CZaraGridItem* CZaraGridCtrl::FindMadeCell(const CZaraGridCellID& id) const
{
    if (id.m_nRow < 0 || id.m_nColumn < 0)
        return nullptr;
    const CZaraGridRow* pRow = m_bVirtualMode ? m_VirtualCache.FindCachedRow(id.m_nRow) : GetRow(id.m_nRow);
    return pRow != nullptr ? pRow->GetItem(id.m_nColumn) : nullptr;
}

void CZaraGridCtrl::DrawMergedCells(CDC* pDC)
{
    std::vector<QueuedMergedArea> queue;
    queue.swap(m_arrMergedDraw);
    // An application's cell may close the grid as it draws or prints: the
    // grid, its cells and the paint's buffer go with it.
    const CZaraAliveCheck alive(this, m_lifeline);
    for (const QueuedMergedArea& queued : queue) {
        // The queued cell may have gone with a row an earlier area made.
        CZaraGridItem* pItem = FindMadeCell(queued.idItem);
        CZaraGridMergedCells* pMerged = pItem != nullptr ? pItem->GetMergedCells() : nullptr;
        if (pMerged == nullptr || !pMerged->m_bNeedsDrawing || pMerged->GetMainId() != queued.idMain)
            continue;
        pMerged->m_bNeedsDrawing = FALSE;
        CRect rectArea = pMerged->m_rect;
        rectArea.NormalizeRect();
        // The area is drawn by its top-left cell, wherever that one is. A
        // virtual grid may make its row and trim the cache: the queued cell
        // and the area are not read after.
        CZaraGridItem* const pMain = queued.idItem == queued.idMain ? pItem : pItem->GetMergedMainItem();
        if (pMain == nullptr)
            continue;
        if (m_bPrinting) {
            CRect rectMet;
            if (rectMet.IntersectRect(rectArea, m_PrintState.range.rectClip)) {
                pMain->OnPrintValue(pDC, rectArea);
                if (alive.IsGone())
                    return;
                // A cell's own drawing may make rows too.
                if (CZaraGridItem* pDrawn = FindMadeCell(queued.idMain); pDrawn == pMain)
                    pMain->OnPrintBorders(pDC, rectArea);
            }
            continue;
        }
        CRect rectClip = rectArea;
        if (m_bGridLines) {
            CRect rectInsets;
            pMain->GetBorderInsets(rectInsets);
            rectClip.InflateRect(rectInsets.left, rectInsets.top, rectInsets.right, rectInsets.bottom);
        }
        const CRect rectPaint = m_rectClip.IsRectEmpty() ? m_rectList : m_rectClip;
        if (!rectClip.IntersectRect(rectClip, rectPaint) || !rectClip.IntersectRect(rectClip, m_rectList))
            continue;
        // The filter bar's bottom line stays the bar's.
        if (!m_rectFilterBar.IsRectEmpty() && rectClip.top <= m_rectFilterBar.bottom) {
            rectClip.top = m_rectFilterBar.bottom + 1;
            if (rectClip.IsRectEmpty())
                continue;
        }
        // An area of scrolled columns does not show under the frozen ones.
        if (m_Columns.GetFrozenColumnCount() > 0 && !m_Columns.IsFrozenColumn(queued.idMain.m_nColumn)) {
            const int xFrozen = m_rectList.left + m_Columns.GetFrozenWidth();
            if (rectClip.right <= xFrozen)
                continue;
            rectClip.left = std::max((int)rectClip.left, xFrozen);
        }
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectClip);
        pMain->OnDraw(pDC, rectArea);
        if (alive.IsGone())
            return;
        // A cell's own drawing may make rows too: the main cell is drawn on
        // only while it stands.
        if (FindMadeCell(queued.idMain) == pMain) {
            if (m_bGridLines)
                pMain->OnDrawBorders(pDC, rectArea);
            if (!pMain->GetButtonRect().IsRectEmpty())
                pMain->OnDrawButton(pDC, pMain->GetButtonRect());
        }
        pDC->RestoreDC(nSaved);
    }
}
