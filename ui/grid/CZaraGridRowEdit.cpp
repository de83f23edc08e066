// A row's part in editing its cells in place: which cell opens its editor,
// taking and validating the edited text, and what reaches the open editor.
#include "CZaraGridRow.h"

#include "CZaraGridCtrl.h"
#include "CZaraAliveCheck.h"
#include "CZaraComboBox.h"
#include "CZaraGridItem.h"
#include "CZaraSpinButtonCtrl.h"

// A click tries the enabled cells under the point, in array order, until one opens its editor; a
// null point goes to the grid's current cell instead. TRUE does not have to mean an open editor: a
// current cell that holds VT_BOOL or has no in-place editor answers TRUE with m_bInPlaceEdit
// untouched.
BOOL CZaraGridRow::OnEdit(LPPOINT lptClick)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (!HasCells() || m_pWndList == nullptr || !m_pWndList->IsEditable())
        return FALSE;
    // A cell's edit tells the owner, whose handler may close the grid or
    // remove this row: either takes the row with it.
    const CZaraAliveCheck alive(m_pWndList, m_lifeline);
    if (lptClick != nullptr) {
        for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
            CZaraGridItem* pItem = m_arrItems[i];
            if (pItem == nullptr || !pItem->GetRect().PtInRect(*lptClick) || !pItem->IsEnabled())
                continue;
            const BOOL bEditing = pItem->OnEdit(lptClick);
            // The life check comes first because m_pWndList is itself a member of the row: once
            // the row is gone, reading it would touch freed memory.
            if (alive.IsGone() || m_pWndList == nullptr)
                return FALSE;
            m_bInPlaceEdit = bEditing;
            if (m_bInPlaceEdit)
                break;
        }
        return m_bInPlaceEdit;
    }
    CZaraGridItem* pItem = m_pWndList->GetCurSelItem(this);
    if (pItem == nullptr)
        return FALSE;
    if (pItem->GetValue().vt == VT_BOOL || pItem->HasNoInplaceEdit())
        return TRUE;
    if (!pItem->IsAllowEdit())
        return FALSE;
    const BOOL bEditing = pItem->OnEdit(nullptr);
    if (alive.IsGone() || m_pWndList == nullptr)
        return FALSE;
    m_bInPlaceEdit = bEditing;
    // State 0 means there is nothing to compare: ValidateEdit passes at once until OnUpdateValue
    // raises the state to 1.
    m_nEditState = 0;
    return m_bInPlaceEdit;
}

BOOL CZaraGridRow::OnEndEdit()
{
    CZaraGridThreadRule::Check(this, __func__);
    // A cell's end of edit may close the grid, and the row with it: FALSE
    // then, and the row is read no more.
    const CZaraAliveCheck alive(m_lifeline);
    // The size and the flag are read again on each pass, so the walk stops if ending one cell's
    // edit clears the flag or shortens the row.
    for (INT_PTR i = 0; i < m_arrItems.GetSize() && m_bInPlaceEdit; i++) {
        if (m_arrItems[i] != nullptr && m_arrItems[i]->IsInPlaceEditing()) {
            m_arrItems[i]->OnEndEdit();
            if (alive.IsGone())
                return FALSE;
        }
    }
    m_bInPlaceEdit = FALSE;
    return TRUE;
}

BOOL CZaraGridRow::OnUpdateValue()
{
    CZaraGridThreadRule::Check(this, __func__);
    // The owner hears of the change and may close the grid or remove the
    // row: FALSE then, and the row is read no more.
    const CZaraAliveCheck alive(m_pWndList, m_lifeline);
    // With no editor open there is no text to take, so the grid is just told that its current cell
    // changed. The row id comes from the cell's own parent, or is -1 if it has none.
    if (!m_bInPlaceEdit) {
        CZaraGridItem* pItem = m_pWndList != nullptr ? m_pWndList->GetCurSelItem(this) : nullptr;
        if (pItem != nullptr) {
            CZaraGridRow* pRow = pItem->GetParentRow();
            m_pWndList->OnItemChanged(pItem, pRow != nullptr ? pRow->GetRowId() : -1, pItem->GetColumnId());
        }
        return alive.IsAlive();
    }
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CZaraGridItem* pItem = m_arrItems[i];
        if (pItem == nullptr || pItem->GetInPlaceWnd() == nullptr)
            continue;
        // Taking the text may destroy the row, so its life is checked before m_nEditState is
        // written. A refused text leaves the state as it was. The first cell with an editor window
        // decides; later cells are not looked at.
        if (!pItem->UpdateValueFromEdit() || alive.IsGone())
            return FALSE;
        m_nEditState = 1;
        return TRUE;
    }
    return TRUE;
}

// Compares the open editor's text with what its cell would display. States 0 and 2 answer without
// looking; otherwise a match returns the state to 0. If the editor shows "1.5" and FormatItem
// gives "1.50", the strings differ, so the result is FALSE and the state stays.
BOOL CZaraGridRow::ValidateEdit()
{
    if (m_nEditState == 0)
        return TRUE;
    if (m_nEditState == 2)
        return FALSE;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CZaraGridItem* pItem = m_arrItems[i];
        if (pItem == nullptr || pItem->GetInPlaceWnd() == nullptr)
            continue;
        CString strText;
        pItem->GetInPlaceWnd()->GetWindowText(strText);
        if (strText == pItem->FormatItem()) {
            m_nEditState = 0;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CZaraGridRow::OnMouseMessage(UINT uiMsg, CPoint point)
{
    // The first cell whose rectangle holds the point gives the answer, even when that is FALSE;
    // cells after it are not tried.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i] != nullptr && m_arrItems[i]->GetRect().PtInRect(point))
            return m_arrItems[i]->OnEditorMouseMessage(uiMsg, point);
    return FALSE;
}

void CZaraGridRow::OnRClickValue(CPoint point, BOOL bNotLast)
{
    // While a cell is being edited the row passes no right click on.
    if (m_bInPlaceEdit)
        return;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i] != nullptr && m_arrItems[i]->GetRect().PtInRect(point)) {
            m_arrItems[i]->OnRClickValue(point, bNotLast);
            return;
        }
}

void CZaraGridRow::OnSelectCombo()
{
    CZaraGridItem* pItem = m_pWndList != nullptr ? m_pWndList->GetCurSelItem(this) : nullptr;
    // A cell can be editing without a combo box, so the combo window is tested as well as the
    // editing state.
    if (pItem != nullptr && pItem->IsInPlaceEditing() && pItem->GetComboWnd() != nullptr)
        pItem->OnSelectCombo();
}

void CZaraGridRow::OnCloseCombo()
{
    CZaraGridItem* pItem = m_pWndList != nullptr ? m_pWndList->GetCurSelItem(this) : nullptr;
    if (pItem != nullptr && pItem->IsInPlaceEditing())
        pItem->OnCloseCombo();
}

BOOL CZaraGridRow::OnTypeChar(UINT nChar)
{
    CZaraGridItem* pItem = m_pWndList != nullptr ? m_pWndList->GetCurSelItem(this) : nullptr;
    // The parent test keeps the character from a current cell that belongs to another row.
    return pItem != nullptr && pItem->GetParentRow() == this ? pItem->OnTypeChar(nChar) : FALSE;
}

BOOL CZaraGridRow::AllowsFocusLossTo(CWnd* pWnd)
{
    CZaraGridItem* pItem = m_pWndList != nullptr ? m_pWndList->GetCurSelItem(this) : nullptr;
    return pItem != nullptr ? pItem->AllowsFocusLossTo(pWnd) : TRUE;
}

// Asks the current cell only while it has an editor window. With no current cell or no editor
// nothing stands in the way, so the answer is TRUE.
BOOL CZaraGridRow::CanEndEdit()
{
    CZaraGridItem* pItem = m_pWndList != nullptr ? m_pWndList->GetCurSelItem(this) : nullptr;
    if (pItem != nullptr && pItem->IsInPlaceEditing() && pItem->GetInPlaceWnd() != nullptr)
        return pItem->CanEndEdit();
    return TRUE;
}

// Picks the brush in a fixed order: the group brush for a group row, then the grid's background
// brush, then whatever the row's first cell returns. A theme colour of -1 is unset and leaves the
// device context's own colour in place.
HBRUSH CZaraGridRow::OnCtlColor(CDC* pDC, UINT nCtlColor)
{
    if (m_pWndList == nullptr)
        return nullptr;
    const DARO_GRID_COLOR_DATA& colors = m_pWndList->GetColorTheme();
    if (colors.m_clrText != (COLORREF)-1)
        pDC->SetTextColor(colors.m_clrText);
    if (m_bGroup && m_pWndList->GetGroupBrush().GetSafeHandle() != nullptr) {
        if (colors.m_GroupColors.m_clrBackground != (COLORREF)-1)
            pDC->SetBkColor(colors.m_GroupColors.m_clrBackground);
        return (HBRUSH)m_pWndList->GetGroupBrush().GetSafeHandle();
    }
    if (m_pWndList->GetBackgroundBrush().GetSafeHandle() != nullptr) {
        if (colors.m_clrBackground != (COLORREF)-1)
            pDC->SetBkColor(colors.m_clrBackground);
        return (HBRUSH)m_pWndList->GetBackgroundBrush().GetSafeHandle();
    }
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i] != nullptr)
            return m_arrItems[i]->OnCtlColor(pDC, nCtlColor);
    return nullptr;
}

namespace grid_row_edit_impl {

// The first control of one kind that a cell of the row holds open.
template <class Get>
CWnd* FirstOpenControl(const CArray<CZaraGridItem*, CZaraGridItem*>& items, BOOL bEditing, Get get)
{
    // The flag is part of the loop condition, so a row that is not editing returns null without
    // asking a cell.
    for (INT_PTR i = 0; i < items.GetSize() && bEditing; i++)
        if (items[i] != nullptr && get(items[i]) != nullptr)
            return get(items[i]);
    return nullptr;
}

}  // namespace grid_row_edit_impl

CWnd* CZaraGridRow::GetInplaceEditWnd() const
{
    return grid_row_edit_impl::FirstOpenControl(m_arrItems, m_bInPlaceEdit,
                                                [](CZaraGridItem* p) { return p->GetInPlaceWnd(); });
}

CWnd* CZaraGridRow::GetInplaceComboWnd() const
{
    return grid_row_edit_impl::FirstOpenControl(m_arrItems, m_bInPlaceEdit,
                                                [](CZaraGridItem* p) -> CWnd* { return p->GetComboWnd(); });
}

CWnd* CZaraGridRow::GetInplaceSpinWnd() const
{
    return grid_row_edit_impl::FirstOpenControl(m_arrItems, m_bInPlaceEdit,
                                                [](CZaraGridItem* p) -> CWnd* { return p->GetSpinWnd(); });
}

void CZaraGridRow::Redraw()
{
    // Without a window or a visible area there is nothing to invalidate, and the sub-rows are
    // skipped too.
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr || RowRect().IsRectEmpty())
        return;
    m_pWndList->InvalidateRect(RowRect(), TRUE);
    // Areas merged from other rows reach into this one.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CZaraGridRange range;
        // A merged area that starts in this row needs no extra step; one whose top is another row
        // can reach outside this row's rectangle, so its whole area is invalidated.
        if (m_arrItems[i] != nullptr && m_arrItems[i]->GetMergedRange(range) && range.m_nTop != m_nIdRow)
            m_pWndList->InvalidateRect(m_arrItems[i]->GetMergedRect(), TRUE);
    }
    // Only the direct sub-rows are covered, and those with an empty rectangle are passed over.
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        if (pSub != nullptr && !pSub->GetRect().IsRectEmpty())
            m_pWndList->InvalidateRect(pSub->GetRect(), TRUE);
    }
    // A mouse selection repaints once it has gone over its rows.
    if (!m_pWndList->IsMouseSelecting())
        m_pWndList->UpdateWindow();
}
