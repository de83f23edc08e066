#include "CZaraGridRow.h"

#include "CZaraAliveCheck.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridWaitCursor.h"
#include "CZaraWorkspace.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CZaraGridRow, CCmdTarget, VERSIONABLE_SCHEMA | 1)

CZaraGridRow::CZaraGridRow(int nColumnsNum, DWORD_PTR dwData, int nBlockSize)
    : m_pWndList(nullptr), m_dwData(dwData), m_lstSubItems(nBlockSize)
{
    InitState(FALSE);
}

CZaraGridRow::CZaraGridRow(const CString& strGroupName, DWORD_PTR dwData, int nBlockSize)
    : m_pWndList(nullptr), m_dwData(dwData), m_lstSubItems(nBlockSize)
{
    InitState(TRUE);
}

void CZaraGridRow::InitState(BOOL bGroup)
{
    m_rectRow.SetRectEmpty();
    m_bGroup = bGroup;
    m_bExpanded = TRUE;
    m_bSelected = FALSE;
    m_nCheck = 0;
    m_bEnabled = TRUE;
    m_bAllowEdit = TRUE;
    m_dwFlags = 0;
    m_pParent = nullptr;
    m_nMultiLineSubItems = 0;
    m_nIdRow = -1;
    m_nLines = 1;
}

CZaraGridRow::~CZaraGridRow()
{
    if (m_nLines > 1) {
        if (m_pParent != nullptr)
            m_pParent->m_nMultiLineSubItems--;
        AddExtraLines(-1);
    }
    // Sub-rows may outlive this row (the grid frees rows in list order):
    // they must not reach back to it.
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        if (pSub != nullptr && pSub->m_pParent == this)
            pSub->m_pParent = nullptr;
    }
    m_lstSubItems.RemoveAll();
    for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; i--)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
}

void CZaraGridRow::AddExtraLines(int nSign)
{
    if (m_pWndList != nullptr && m_nLines > 1)
        m_pWndList->m_nExtraLines += nSign * (m_nLines - 1);
}

CZaraGridItem* CZaraGridRow::GetItem(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_arrItems.GetSize() ? m_arrItems[nColumn] : nullptr;
}

void CZaraGridRow::AddItem(CZaraGridItem* pItem)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (pItem == nullptr)
        return;
    MoveCellsNow();
    pItem->SetOwnerRow(this);
    const INT_PTR nColumn = m_arrItems.Add(pItem);
    pItem->SetColumnId((int)nColumn);
    m_nPlacedLayout = 0;
    // A placed row the pass would leave standing places the new cell too,
    // and a filter tests the row again.
    if (m_pWndList != nullptr) {
        m_pWndList->PlaceRowAgain(this);
        m_pWndList->NoteFilteredValueChanged(this);
    }
    if (pItem->IsMerged())
        NoteMergedCell();
}

void CZaraGridRow::NoteMergedCell()
{
    m_bMergedCells = TRUE;
    // Merged areas are measured from the rows placed in view: the grid
    // moves its rows at once from now on.
    if (m_pWndList != nullptr)
        m_pWndList->m_bMergedCellsSeen = TRUE;
}

CZaraGridItem* CZaraGridRow::CreateItem(int nRow, int nColumn)
{
    return m_pWndList != nullptr ? m_pWndList->CreateItem(nRow, nColumn) : nullptr;
}

void CZaraGridRow::OnItemChanged(CZaraGridItem* pItem, int nRow, int nColumn)
{
    if (m_pWndList != nullptr)
        m_pWndList->OnItemChanged(pItem, nRow, nColumn);
}

BOOL CZaraGridRow::CanReplaceItem(int nColumn, CZaraGridItem* pNewItem)
{
    const CZaraGridItem* pOld = GetItem(nColumn);
    if (m_pWndList == nullptr || pNewItem == nullptr || pOld == nullptr || pOld->IsReadOnly())
        return FALSE;
    return m_pWndList->CanReplaceItem(this, nColumn, pNewItem);
}

BOOL CZaraGridRow::ReplaceItem(int nColumn, CZaraGridItem* pNewItem, BOOL bRedraw, BOOL bRepos)
{
    CZaraGridThreadRule::Check(this, __func__);
    CZaraGridItem* pOld = GetItem(nColumn);
    if (pOld == nullptr || pNewItem == nullptr)
        return FALSE;
    MoveCellsNow();
    pNewItem->SetOwnerRow(this);
    pNewItem->SetColumnId(nColumn);
    pNewItem->SetRect(pOld->GetRect());
    pNewItem->SetMergedCells(pOld->GetMergedCells());
    m_arrItems[nColumn] = pNewItem;
    m_nPlacedLayout = 0;
    if (m_pWndList != nullptr && m_pWndList->m_pSelItem == pOld)
        m_pWndList->m_pSelItem = pNewItem;
    if (m_pWndList != nullptr && m_pWndList->m_pLastSelItem == pOld)
        m_pWndList->m_pLastSelItem = pNewItem;
    // The cell already standing there stays: it is not its own old cell.
    if (pOld != pNewItem)
        CZaraGridItem::Discard(pOld);
    // The new cell's value may sort, group and filter the row otherwise.
    if (m_pWndList != nullptr) {
        if (IsInDisplayOrder())
            m_pWndList->OnSortValueChanged(nColumn);
        m_pWndList->NoteFilteredValueChanged(this);
    }
    if (bRepos && !RowRect().IsRectEmpty()) {
        // Placed again from its cells' band: the row adds its own part anew.
        const CRect rect = RowRect();
        int nHeight = rect.Height();
        if (m_pWndList != nullptr && !m_pWndList->IsPrinting())
            nHeight = std::min(nHeight, m_pWndList->GetRowCellsHeight(this));
        Repos(rect.left, rect.top, rect.Width(), nHeight);
        if (m_pWndList != nullptr)
            m_pWndList->UpdateMergedCellRects();
    }
    pNewItem->ShowChange(bRedraw);
    return TRUE;
}

void CZaraGridRow::SetOwnerList(CZaraGridCtrl* pWndList)
{
    if (pWndList != m_pWndList) {
        m_pWndList = pWndList;
        // The new grid's earlier moves are not the row's.
        m_nMoveSeen = pWndList != nullptr ? pWndList->m_nRowsMoved : 0;
        if (pWndList != nullptr && m_bMergedCells)
            pWndList->m_bMergedCellsSeen = TRUE;
        // A row joins the grid on the grid's thread.
        CZaraGridThreadRule::Check(this, __func__);
        AddExtraLines(+1);
    }
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        if (pSub != nullptr)
            pSub->SetOwnerList(pWndList);
    }
}

// ---------------------------------------------------------------------------
// Hierarchy

BOOL CZaraGridRow::AddSubItem(CZaraGridRow* pSubItem, BOOL bRecalcLayout)
{
    return InsertSubItem(pSubItem, nullptr, bRecalcLayout, FALSE);
}

BOOL CZaraGridRow::InsertSubItem(CZaraGridRow* pSubItem, CZaraGridRow* pAfter, BOOL bRecalcLayout, BOOL bAsFirst)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (!m_bGroup || pSubItem == nullptr)
        return FALSE;
    int nPos = m_nIdRow;
    POSITION posAfter = pAfter != nullptr ? m_lstSubItems.Find(pAfter) : nullptr;
    if (posAfter != nullptr)
        nPos = pAfter->m_nIdRow + pAfter->GetSubItemsCount(TRUE);
    else if (pAfter == nullptr && !bAsFirst)
        nPos = m_nIdRow + GetSubItemsCount(TRUE);
    // The sub-row shown just before the new one: its tree line reaches on
    // to the new one now.
    CZaraGridRow* pPrevious =
        posAfter != nullptr ? pAfter : (!bAsFirst && !m_lstSubItems.IsEmpty() ? m_lstSubItems.GetTail() : nullptr);
    pSubItem->SetParent(this);
    if (m_pWndList != nullptr)
        m_pWndList->InsertRowAfter(nPos, pSubItem, bRecalcLayout);
    if (posAfter != nullptr)
        m_lstSubItems.InsertAfter(posAfter, pSubItem);
    else if (bAsFirst)
        m_lstSubItems.AddHead(pSubItem);
    else
        m_lstSubItems.AddTail(pSubItem);
    pSubItem->SetOwnerList(m_pWndList);
    // A group row under a filter shows by its sub-rows: it is measured again.
    if (m_pWndList != nullptr) {
        m_pWndList->NoteFilteredValueChanged(this);
        // Neither this row (its expand box) nor the rows from the previous
        // sub-row down to the new one (their tree lines) move: the layout
        // pass paints them all the same.
        CRect rect = RowRect();
        if (pPrevious != nullptr) {
            const CZaraGridRow* pLast = pPrevious;
            while (pLast->m_lstSubItems.GetCount() > 0 && pLast->m_lstSubItems.GetTail() != nullptr)
                pLast = pLast->m_lstSubItems.GetTail();
            rect.UnionRect(rect, pPrevious->RowRect());
            rect.UnionRect(rect, pLast->RowRect());
        }
        m_pWndList->PaintWithNextLayout(rect);
    }
    return TRUE;
}

void CZaraGridRow::SetParent(CZaraGridRow* pParent)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (m_nLines > 1 && pParent != m_pParent) {
        if (m_pParent != nullptr)
            m_pParent->m_nMultiLineSubItems--;
        if (pParent != nullptr)
            pParent->m_nMultiLineSubItems++;
    }
    m_pParent = pParent;
}

int CZaraGridRow::GetSubItemsCount(BOOL bRecursive) const
{
    if (!bRecursive)
        return (int)m_lstSubItems.GetCount();
    int n = 0;
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        n += 1 + (pSub != nullptr ? pSub->GetSubItemsCount(TRUE) : 0);
    }
    return n;
}

CZaraGridRow* CZaraGridRow::GetSubItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_lstSubItems.GetCount())
        return nullptr;
    POSITION pos = m_lstSubItems.FindIndex(nIndex);
    return pos != nullptr ? m_lstSubItems.GetAt(pos) : nullptr;
}

void CZaraGridRow::CollectSubItems(CList<CZaraGridRow*, CZaraGridRow*>& lst, BOOL bRecursive) const
{
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        if (pSub == nullptr)
            continue;
        lst.AddTail(pSub);
        if (bRecursive)
            pSub->CollectSubItems(lst, TRUE);
    }
}

BOOL CZaraGridRow::IsSubItem(const CZaraGridRow* pRow) const
{
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        if (pSub != nullptr && (pSub == pRow || pSub->IsSubItem(pRow)))
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraGridRow::HasNextSibling() const
{
    if (m_pWndList == nullptr)
        return FALSE;
    const CZaraGridRow* pNext = m_pWndList->GetRow(m_nIdRow + GetSubItemsCount(TRUE) + 1);
    return pNext != nullptr && pNext->m_pParent == m_pParent;
}

CZaraGridRow* CZaraGridRow::FindSubItemById(int nIndex) const
{
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        if (pSub == nullptr)
            continue;
        if (pSub->m_nIdRow == nIndex)
            return pSub;
        if (CZaraGridRow* pFound = pSub->FindSubItemById(nIndex))
            return pFound;
    }
    return nullptr;
}

int CZaraGridRow::GetHierarchyLevel() const
{
    int nLevel = 0;
    for (const CZaraGridRow* p = m_pParent; p != nullptr; p = p->m_pParent)
        nLevel++;
    return nLevel;
}

BOOL CZaraGridRow::IsParentExpanded() const
{
    for (const CZaraGridRow* p = m_pParent; p != nullptr; p = p->m_pParent)
        if (!p->m_bExpanded)
            return FALSE;
    return TRUE;
}

CWnd* CZaraGridRow::GetOwner() { return m_pWndList; }

void CZaraGridRow::RedrawButtons()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CZaraGridItem* pItem = m_arrItems[i];
        if (pItem == nullptr || pItem->GetButtonRect().IsRectEmpty() || !pItem->HasButton())
            continue;
        pItem->AdjustButtonRect();
        if (m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr)
            m_pWndList->InvalidateRect(pItem->GetButtonRect());
    }
}

BOOL CZaraGridRow::GetAccessibilityData(CWnd* pGrid, CZaraAccessibilityData& data)
{
    data.Clear();
    data.m_strDescription = GetName();
    data.m_strValue = IsGroup() || !HasCells() || GetItemCount() == 0 ? GetName() : GetRowText();
    data.m_strName.Format(L"Row %d", m_nIdRow + 1);
    data.m_nHit = 1;
    data.m_nRole = ROLE_SYSTEM_ROW;
    data.m_dwState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (IsSelected())
        data.m_dwState |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    if (IsGroup())
        data.m_dwState |= m_bExpanded ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
    if (!IsVisible())
        data.m_dwState |= STATE_SYSTEM_INVISIBLE;
    if (!m_bEnabled || (IsGroup() && !HasCells()))
        data.m_dwState |= STATE_SYSTEM_READONLY;
    CRect rect = RowRect();
    if (m_pWndList != nullptr && m_pWndList->IsRowHeader())
        rect.left -= m_pWndList->GetRowHeaderWidth();
    if (pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr)
        pGrid->ClientToScreen(rect);
    data.m_rectLocation = rect;
    return TRUE;
}

BOOL CZaraGridRow::IsFilteredOut() const
{
    return m_pWndList != nullptr && m_pWndList->IsRowFilteredOut(const_cast<CZaraGridRow*>(this));
}

BOOL CZaraGridRow::HasUnfilteredSubItems() const
{
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        if (pSub != nullptr && !pSub->IsFilteredOut())
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraGridRow::HasExpandButton() const
{
    return m_pWndList != nullptr && m_bGroup && !m_lstSubItems.IsEmpty();
}

void CZaraGridRow::Expand(BOOL bExpand)
{
    CZaraGridThreadRule::Check(this, __func__);
    bExpand = bExpand ? TRUE : FALSE;
    if (bExpand == m_bExpanded || m_lstSubItems.IsEmpty())
        return;
    // A row on its own has no option to ask: it waits.
    CZaraGridWaitCursor wait(m_pWndList == nullptr || m_pWndList->IsWaitCursor());
    OnExpand(bExpand);
    m_bExpanded = bExpand;
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    if (m_nMultiLineSubItems > 0) {
        int nExtra = 0;
        for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
            const CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
            if (pSub != nullptr)
                nExtra += pSub->m_nLines - 1;
        }
        pGrid->m_nExtraLines += bExpand ? nExtra : -nExtra;
    }
    // The rows behind this one move: their running heights are measured again.
    InvalidateRunningHeights();
    const BOOL bRowsChanged = pGrid->m_bRowsChanged;
    pGrid->m_bRowsChanged = FALSE;
    // A derived grid's hook in the layout may close the grid, this row
    // with it.
    const CZaraAliveCheck alive(pGrid, m_lifeline);
    pGrid->AdjustLayout();
    if (alive.IsGone())
        return;
    if (!pGrid->IsVirtualMode() && (pGrid->GetReportOption() || m_nLines > 1)) {
        pGrid->AdjustLayout();
        if (alive.IsGone())
            return;
    }
    pGrid->m_bRowsChanged = bRowsChanged;
    CRect rect = pGrid->GetRowsRect();
    rect.top = std::max(rect.top, RowRect().top);
    pGrid->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraGridRow::InvalidateRunningHeights()
{
    if (m_pWndList != nullptr && m_nIdRow >= 0 && (size_t)m_nIdRow < m_pWndList->m_nTopsValid)
        m_pWndList->m_nTopsValid = (size_t)m_nIdRow;
}

// ---------------------------------------------------------------------------
// State

BOOL CZaraGridRow::IsSelected() const
{
    return m_bSelected || (m_pWndList != nullptr && m_pWndList->GetCurSelRow() == this);
}

BOOL CZaraGridRow::HasCheckBox() const { return m_pWndList != nullptr && m_pWndList->HasCheckBoxes(); }

BOOL CZaraGridRow::SetCheck(int nCheck)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (!HasCheckBox())
        return FALSE;
    // Not redrawn here: shown by the grid's next layout pass.
    if (m_nCheck != nCheck)
        m_pWndList->PaintWithNextLayout(RowRect());
    m_nCheck = nCheck;
    return TRUE;
}

void CZaraGridRow::ToggleCheck()
{
    if (HasCheckBox())
        SetCheck(GetCheck() == 0 ? 1 : 0);
}

CString CZaraGridRow::GetName()
{
    if (m_bGroup && (m_dwFlags & RowFlagAutoGroup) != 0 && m_pWndList != nullptr) {
        CString str;
        if (m_pWndList->GetGroupRowText(this, str))
            return str;
    }
    return m_bGroup ? CString(L"Group") : CString();
}

CString CZaraGridRow::GetNameTooltip() { return m_bNameTruncated ? GetName() : CString(); }

CString CZaraGridRow::GetRowText()
{
    if (!HasCells() || m_arrItems.GetSize() == 0)
        return CString(L"There is no items in this row.");
    const wchar_t chSeparator = m_pWndList != nullptr ? m_pWndList->GetTextSeparatorChar() : L',';
    CString str;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        if (i > 0) {
            str += chSeparator;
            str += L' ';
        }
        if (m_arrItems[i] != nullptr)
            str += m_arrItems[i]->GetDisplayText();
    }
    return str;
}

BOOL CZaraGridRow::OnDblClick(CPoint point)
{
    const auto cellAt = [this](CPoint pt) -> CZaraGridItem* {
        for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
            if (m_arrItems[i] != nullptr && m_arrItems[i]->GetRect().PtInRect(pt))
                return m_arrItems[i];
        return nullptr;
    };
    CZaraGridItem* pHit = cellAt(point);
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid != nullptr) {
        CWnd* pOwner = pGrid->GetSafeHwnd() != nullptr ? pGrid->GetOwner() : nullptr;
        // The owner may close the grid, and this row with it: the click is
        // then taken, so that no caller reads on.
        const CZaraAliveCheck alive(pGrid, pGrid->m_lifeline);
        if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr &&
            pOwner->SendMessage(ZARA_GRID_ITEM_DBLCLICK, 0, (LPARAM)pHit) != 0)
            return TRUE;
        if (alive.IsGone())
            return TRUE;
        // While it answered, the owner may have removed this row or put
        // another cell in place of the one clicked.
        if (pHit == nullptr || !pGrid->IsRowHeld(this))
            return FALSE;
        pHit = cellAt(point);
    }
    return pHit != nullptr ? pHit->OnDblClick(point) : FALSE;
}

// ---------------------------------------------------------------------------
// Layout

void CZaraGridRow::Repos(int x, int y, int nWidth, int nHeight)
{
    CZaraGridThreadRule::Check(this, __func__);
    TakeGridMove();
    // A layout pass places every row: one whose place and cell layout are
    // as before only moves, with its cells, or stays.
    CZaraGridCtrl* pGrid = m_pWndList;
    // Virtual rows are placed as they are built, outside the passes.
    const BOOL bScreen = pGrid != nullptr && !pGrid->IsPrinting() && !pGrid->m_bVirtualMode;
    CRect rectRow(x, y, x + nWidth, y + nHeight);
    AdjustRowRect(rectRow);
    if (bScreen && m_nPlacedLayout != 0 && m_nPlacedLayout == pGrid->m_nCellsLayout && x == m_nPlacedX &&
        nWidth == m_nPlacedWidth && nHeight == m_nPlacedHeight &&
        rectRow == CRect(m_rectRow.left, m_rectRow.top + y - m_nPlacedY, m_rectRow.right,
                         m_rectRow.bottom + y - m_nPlacedY) &&
        pGrid->GetRowLevelIndent(this) == m_nPlacedIndent && MoveWithCells(y - m_nPlacedY))
        return;
    const CRect rectOld = m_rectRow;
    m_rectRow = rectRow;
    // The cells are placed anew: a move still to take is gone with it.
    m_nCellsDy = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i] != nullptr)
            m_arrItems[i]->SetRect(CRect());
    if (m_pWndList != nullptr)
        ReposItems(x, y, nHeight);
    // On paper the cells stand elsewhere: the next screen placing is whole.
    m_nPlacedLayout = bScreen && !m_rectRow.IsRectEmpty() ? pGrid->m_nCellsLayout : 0;
    m_nPlacedX = x;
    m_nPlacedY = y;
    m_nPlacedWidth = nWidth;
    m_nPlacedHeight = nHeight;
    m_nPlacedIndent = bScreen ? pGrid->GetRowLevelIndent(this) : 0;
    OnPosSizeChanged(rectOld);
}

BOOL CZaraGridRow::MoveWithCells(int dy)
{
    if (m_bMergedCells)
        return FALSE;
    if (dy != 0)
        MoveRowAndCells(dy);
    return TRUE;
}

BOOL CZaraGridRow::IsFarFromView(const CRect& rect) const
{
    const CRect rectRows = m_pWndList->GetRowsRect();
    const int nPage = std::max(1, (int)rectRows.Height());
    return rect.bottom < rectRows.top - nPage || rect.top > rectRows.bottom + nPage;
}

void CZaraGridRow::MoveRowAndCells(int dy)
{
    const CRect rectOld = m_rectRow;
    m_rectRow.OffsetRect(0, dy);
    m_nPlacedY += dy;
    // Rows far from view leave their cells until one is asked for: a scroll
    // or a pass over many rows then touches the rows only.
    if (m_pWndList != nullptr && !m_bMergedCells && IsFarFromView(rectOld) && IsFarFromView(m_rectRow)) {
        m_nCellsDy += dy;
    } else {
        m_nCellsDy += dy;
        MoveCellsNow();
    }
    OnPosSizeChanged(rectOld);
}

CRect CZaraGridRow::GetRect() const { return RowRect(); }

void CZaraGridRow::TakeGridMove() const
{
    const CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr || m_nMoveSeen == pGrid->m_nRowsMoved)
        return;
    // The sums wrap: their difference is the move all the same.
    const int dy = (int)(pGrid->m_nRowsMoved - m_nMoveSeen);
    CZaraGridRow* pThis = const_cast<CZaraGridRow*>(this);
    pThis->m_nMoveSeen = pGrid->m_nRowsMoved;
    // A row without a place has nothing to move, as with a scroll.
    if (!m_rectRow.IsRectEmpty())
        pThis->MoveRowAndCells(dy);
}

BOOL CZaraGridRow::HasCellsToMove() const
{
    return m_nCellsDy != 0 || (m_pWndList != nullptr && m_nMoveSeen != m_pWndList->m_nRowsMoved);
}

void CZaraGridRow::MoveCellsNow()
{
    TakeGridMove();
    const int dy = m_nCellsDy;
    if (dy == 0)
        return;
    m_nCellsDy = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CZaraGridItem* pItem = m_arrItems[i];
        if (pItem == nullptr || pItem->GetRect().IsRectEmpty())
            continue;
        const CRect rectOld = pItem->GetRect();
        CRect rect = rectOld;
        rect.OffsetRect(0, dy);
        pItem->SetRect(rect);
        if (pItem->IsMerged())
            pItem->RegisterMergedPaint();
        else
            pItem->OnPosSizeChanged(rectOld);
    }
}

void CZaraGridRow::ReposItems(int x, int y, int nHeight)
{
    // The cells stand in the display order of their columns; the tree column
    // carries the left margin, the group indent and the row's level indent.
    const CZaraGridColumnsInfo& columns = m_pWndList->GetColumnsInfo();
    // On paper every width and offset is in printer pixels.
    const BOOL bPrinting = m_pWndList->IsPrinting();
    const auto sx = [this](int v) { return m_pWndList->PrintScaleX(v); };
    const int nCellsHeight = bPrinting ? nHeight : std::min(nHeight, m_pWndList->GetRowCellsHeight(this));
    int xCell = x;
    // Frozen columns stand where they would without the horizontal scroll.
    const int nFrozen = bPrinting ? 0 : columns.GetFrozenColumnCount();
    int xFrozen = x + (bPrinting || m_pWndList->IsRowFixedSideways(this) ? 0 : m_pWndList->GetHorzScrollPos());
    std::vector<int> order((size_t)columns.GetColumnCount(TRUE) + 1, -1);
    const int nVisible = columns.GetColumnOrderArray(order.data(), (int)order.size());
    const int nTreePos = m_pWndList->GetTreeColumnPos();
    for (int nPos = 0; nPos < nVisible; nPos++) {
        const int c = order[(size_t)nPos];
        int cx = sx(columns.GetColumnWidth(c));
        int nIndent = 0;
        if (nPos == nTreePos) {
            cx += sx(m_pWndList->GetLeftMarginWidth() + m_pWndList->GetGroupIndentWidth());
            nIndent = sx(m_pWndList->GetLeftMarginWidth() + m_pWndList->GetRowLevelIndent(this) +
                         (m_pWndList->HasCheckBoxes() ? m_pWndList->GetRowHeight() : 0));
        }
        CZaraGridItem* pItem = GetItem(c);
        if (pItem != nullptr && cx > 0) {
            const int x0 = bPrinting ? xCell : (nPos < nFrozen ? xFrozen : xCell) + 1;
            CRect rect(x0 + nIndent, y, std::min(x0 - 1 + cx, (int)m_rectRow.right), y + nCellsHeight);
            if (rect.right < rect.left)
                rect.right = rect.left;
            AdjustItemRect(rect, pItem);
            const CRect rectOld = pItem->GetRect();
            pItem->SetRect(rect);
            if (pItem->IsMerged())
                pItem->RegisterMergedPaint();
            else
                pItem->OnPosSizeChanged(rectOld);
        }
        xCell += cx;
        xFrozen += cx;
    }
}

void CZaraGridRow::ClearRect()
{
    CZaraGridThreadRule::Check(this, __func__);
    const CRect rectOld = RowRect();
    m_rectRow.SetRectEmpty();
    m_nPlacedLayout = 0;
    m_nCellsDy = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i] != nullptr)
            m_arrItems[i]->SetRect(CRect());
    // A row that had a place is told it lost it, as a row that moves is.
    if (!rectOld.IsRectEmpty())
        OnPosSizeChanged(rectOld);
}

// The line count is part of the record only for data of newer versions.
static BOOL RowRecordHasLines()
{
    const CZaraWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace != nullptr && pWorkspace->GetDataVersion() > 0x18000;
}

void CZaraGridRow::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        ReadFromArchive(ar, FALSE);
    else
        WriteToArchive(ar);
}

BOOL CZaraGridRow::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    DWORD dwData = 0, dwGroup = 0, dwEnabled = 0, dwAllowEdit = 0, dwFlags = 0, dwLines = 1;
    ar >> dwData >> dwGroup >> dwEnabled >> dwAllowEdit >> dwFlags;
    if (RowRecordHasLines())
        ar >> dwLines;
    if (bSkip)
        return TRUE;
    m_dwData = dwData;
    m_bGroup = dwGroup != 0;
    m_bEnabled = dwEnabled != 0;
    m_bAllowEdit = dwAllowEdit != 0;
    m_dwFlags = dwFlags;
    // A bound row counts its extra lines in the grid; only an unbound one takes a new count.
    if (m_pWndList == nullptr)
        m_nLines = std::max(1, (int)dwLines);
    return TRUE;
}

void CZaraGridRow::WriteToArchive(CArchive& ar)
{
    ar << (DWORD)m_dwData << (DWORD)(m_bGroup ? 1 : 0) << (DWORD)m_bEnabled << (DWORD)m_bAllowEdit << m_dwFlags;
    if (RowRecordHasLines())
        ar << (DWORD)m_nLines;
}
