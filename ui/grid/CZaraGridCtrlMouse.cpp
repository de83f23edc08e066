// The mouse: presses, releases and double clicks by area, column resizing
// by a border, header item drags, the selection by dragging with its two
// timers, and the hot header item.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"

#include "ZaraMouseLeaveTimer.h"
#include "CZaraHeaderItemDragWnd.h"
#include "CZaraHeaderItemDropWnd.h"
#include "CZaraGridColumnChooser.h"
#include "CZaraGridWaitCursor.h"
#include "ZaraGridInput.h"

#include <algorithm>
#include <cstdlib>

namespace grid_ctrl_impl {
HCURSOR ResizeCursor();
HCURSOR RemoveCursor();
HCURSOR NoDropCursor();
}

namespace grid_mouse_impl {

// The click timer bounds a quick click: a release within 200 ms of the press still opens the
// editor or tells of a header click, a later one does not.
const UINT_PTR kClickTimer = 1;
const UINT kClickDelay = 200;
const UINT_PTR kSelectTimer = 2;
// The selection timer ticks every 100 ms, so a drag goes on scrolling and extending while the
// mouse rests near or beyond an edge.
const UINT kSelectPeriod = 100;
// The distance must be exceeded on one axis: a move of 5 pixels is still a click, one of 6 is a
// selection drag.
const int kDragThreshold = 5;
const int kBorderTolerance = 2;

// With swapped buttons the primary button is the physical right one, so that key is asked for. The
// modes that take the capture start only if it is still down, as a handler run since the press may
// have outlasted the release.
bool IsPrimaryButtonDown()
{
    return zara_grid_input::IsKeyDown(zara_grid_input::AreButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON);
}

}  // namespace grid_mouse_impl

// A cell drag still waiting for its distance (m_bDragPending) does not count as a mode here.
BOOL CZaraGridCtrl::IsMouseModeActive() const { return m_nDragColumn >= 0 || m_bColumnResize || m_bMouseSel; }

DWORD CZaraGridCtrl::ClickFlags() const
{
    // Only one range at a time: neither Shift nor Ctrl adds to it.
    if (m_bSingleSel)
        return GRID_SEL_MOUSE | GRID_SEL_SINGLE;
    // Ctrl is tested before Shift, so with both held the click adds to the selection and does not
    // extend it.
    if (IsCtrlHeld())
        return GRID_SEL_MOUSE | GRID_SEL_ADD | (m_bCtrlClickToggles ? GRID_SEL_TOGGLE : 0);
    return GRID_SEL_MOUSE | (IsShiftHeld() ? GRID_SEL_EXTEND : GRID_SEL_SINGLE);
}

// ---------------------------------------------------------------------------
// Hit tests of the areas

CZaraGridRow* CZaraGridCtrl::HitTestRowHeader(CPoint pt, CRect* pRect)
{
    if (!m_bRowHeader || !m_rectRowHeader.PtInRect(pt))
        return nullptr;
    // The rows are probed one pixel inside the list at the same height, so a header point gives
    // the row drawn beside it.
    CZaraGridRow* pRow = HitTest(CPoint(m_rectList.left + 1, pt.y));
    if (pRow != nullptr && pRect != nullptr) {
        *pRect = pRow->GetRect();
        // Top and bottom stay the row's, left and right become the header strip's, so the
        // rectangle covers the row's header cell.
        pRect->left = m_rectRowHeader.left;
        pRect->right = m_rectRowHeader.right;
    }
    return pRow;
}

int CZaraGridCtrl::HitTestResizeBorder(CPoint pt) const
{
    // Where borders may also be dragged inside the rows, the point is moved up to the header's
    // first pixel line, and one header test then serves both places.
    if (AllowColumnResizeInRows() && m_rectList.PtInRect(pt))
        pt.y = m_rectHeader.top;
    if (!m_rectHeader.PtInRect(pt))
        return -1;
    int nArea = -1;
    const int nColumn = m_Columns.HitTestColumn(pt, FALSE, grid_mouse_impl::kBorderTolerance, &nArea);
    // Area 1 is the border. The other areas used here are 0 for the item itself, 2 for its button
    // and 3 for its check box, and none of them resizes.
    return nColumn >= 0 && nArea == 1 ? nColumn : -1;
}

// ---------------------------------------------------------------------------
// Left button

void CZaraGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CZaraWnd::OnLButtonDown(nFlags, point);
    // A click in the grid leaves the filter edit: the focus stays with the
    // grid when it comes back.
    m_nFilterFocusColumn = -1;
    // Taking the focus from an open editor commits it, and the owner may
    // close the grid as it hears of the value.
    {
        const CZaraAliveCheck alive(this, m_lifeline);
        SetFocus();
        if (alive.IsGone())
            return;
    }
    // The group-by box: an item starts a drag out of the box.
    CRect rectItem;
    // The areas are tried in a fixed order and the first that takes the press ends it. The border
    // test must come before the header test, because a border point lies in the header too and
    // would otherwise start a header click.
    const int nGrouped = HitTestGroupByBox(point, &rectItem);
    if (nGrouped >= 0) {
        // DragColumn measures the move from this point, so it has to be set before a header item
        // drag starts.
        m_ptPress = point;
        StartColumnDrag(nGrouped, rectItem, TRUE);
        return;
    }
    // A column border: a resize, unless the column is locked.
    const int nBorder = HitTestResizeBorder(point);
    if (nBorder >= 0) {
        // A locked column, or a button already up again, still ends the press here: it does not
        // fall through to a click on the header item.
        if (!grid_mouse_impl::IsPrimaryButtonDown() || !m_Columns.CanResizeColumn(nBorder))
            return;
        CRect rectColumn;
        m_Columns.GetColumnRect(nBorder, rectColumn);
        SetCapture();
        // The column is stored before the first tracking call, which works out the left edge from
        // it.
        m_nResizeColumn = nBorder;
        m_bColumnResize = TRUE;
        TrackColumnResize(rectColumn.right);
        return;
    }
    int nArea = -1;
    const int nColumn = m_Columns.HitTestColumn(point, FALSE, grid_mouse_impl::kBorderTolerance, &nArea);
    if (nColumn >= 0 && m_rectHeader.PtInRect(point)) {
        m_ptPress = point;
        OnHeaderClick(nColumn, point, nArea);
        return;
    }
    if (m_rectSelectAll.PtInRect(point)) {
        OnSelectAllAreaClick();
        return;
    }
    // A press on the selection's border may start a drag of the cells.
    if (m_bBorderDragDrop && HitTestSelectionBorder(point)) {
        // A release in place clicks the cell pressed: record what the press
        // was on, as a press on the cell does.
        CZaraGridItem* pItem = nullptr;
        CZaraGridCellID id(-1, -1);
        if (CZaraGridRow* pRow = HitTest(point, nullptr, &pItem))
            id = CZaraGridCellID(pRow->GetRowId(), pItem != nullptr ? pItem->GetColumnId() : -1);
        if (pItem != nullptr && pItem->IsMerged() && pItem->GetMergedMainItem() != nullptr)
            pItem = pItem->GetMergedMainItem();
        // Both values are kept for OnLButtonUp, which hands them to ClickItem if the press never
        // becomes a drag.
        m_bPressNotLast = id != m_idLastSel;
        m_bPressOnButton = pItem != nullptr && pItem->GetButtonRect().PtInRect(point);
        // When no drag can be prepared the press goes on as an ordinary one on the row header or
        // the rows.
        if (PrepareDrag(point))
            return;
    }
    CRect rectRowHeader;
    if (CZaraGridRow* pHeaderRow = HitTestRowHeader(point, &rectRowHeader)) {
        OnRowHeaderClick(pHeaderRow, point, rectRowHeader);
        return;
    }
    OnRowsLButtonDown(point);
}

// Handles a press in the rows in three steps: it offers the press to a drag of the selection, then
// selects the cell, then acts by the area hit. The drag must be offered first, since selecting the
// pressed cell would replace the selection to be dragged.
void CZaraGridCtrl::OnRowsLButtonDown(CPoint point)
{
    int nArea = -1;
    CZaraGridItem* pItem = nullptr;
    CZaraGridRow* pRow = HitTest(point, nullptr, &pItem, &nArea);
    // The id (-1, -1) stands for no cell. A row hit beside its items gives the row's id with
    // column -1, which the flags below treat as a whole row.
    CZaraGridCellID id(-1, -1);
    if (pRow != nullptr)
        id = CZaraGridCellID(pRow->GetRowId(), pItem != nullptr ? pItem->GetColumnId() : -1);
    const BOOL bValid = !id.IsNull();
    // Compared before the selection call, so it tells whether the press moved away from the cell
    // last selected before it.
    const BOOL bNotLast = id != m_idLastSel;
    // A merged area's button is its top-left cell's.
    CZaraGridItem* pButtonItem = pItem;
    if (pItem != nullptr && pItem->IsMerged() && pItem->GetMergedMainItem() != nullptr)
        pButtonItem = pItem->GetMergedMainItem();
    // The button's rectangle is adjusted before the next line tests the point against it.
    if (pButtonItem != nullptr && pButtonItem->HasButton() && pButtonItem == GetCurSelItem())
        pButtonItem->AdjustButtonRect();
    const BOOL bOnButton = pButtonItem != nullptr && pButtonItem->GetButtonRect().PtInRect(point);
    // A press on a selected cell may start a drag of the selection.
    if (m_bCellDragDrop && bValid && pItem != nullptr && IsItemSelected(id) && nArea != CZaraGridRow::HitExpandBox &&
        nArea != CZaraGridRow::HitCheckBox && !bOnButton && !IsShiftHeld() && !(IsCtrlHeld() && m_bCtrlClickToggles)) {
        m_bPressNotLast = bNotLast;
        m_bPressOnButton = bOnButton;
        if (PrepareDrag(point))
            return;
    }
    // A press where no row lies keeps the flags at 0 and still goes through the selection call,
    // with the null id.
    DWORD dwFlags = 0;
    if (bValid) {
        dwFlags = ClickFlags();
        if (id.IsRow())
            dwFlags |= GRID_SEL_ROWS;
    }
    // The owner hears of the new selection and may close the grid or
    // remove the row pressed.
    const CZaraAliveCheck alive(this, m_lifeline);
    CZaraLifeline noRow;
    const CZaraAliveCheck aliveRow(pRow != nullptr ? pRow->GetLifeline() : noRow);
    // Held over the selection call and put back right after it. If the grid is gone the flag is
    // left alone, because writing it would touch a destroyed object.
    m_bNoUpdateWindow = TRUE;
    SetCurSelClicked(pItem, id, dwFlags);
    if (alive.IsGone())
        return;
    m_bNoUpdateWindow = FALSE;
    if (!bValid || pRow == nullptr || aliveRow.IsGone())
        return;
    EnsureVisible(pRow, FALSE);
    // Bringing the row into view may have scrolled it, so the button's rectangle is adjusted
    // again.
    if (pItem != nullptr && pItem->HasButton() && pItem == GetCurSelItem())
        pItem->AdjustButtonRect();
    // The check box comes before the test for the active cell, so it is clicked even when the
    // press did not make its cell the current one.
    if (nArea == CZaraGridRow::HitCheckBox) {
        OnRowCheckBoxClick(pRow);
        return;
    }
    CZaraGridRow* pCurRow = GetCurSelRow();
    // The selection may have been refused or changed by the owner. The steps below work on the
    // current row, so they run only when the pressed cell is the active one.
    if (pCurRow == nullptr || id != m_idActive)
        return;
    if (nArea == CZaraGridRow::HitExpandBox) {
        pCurRow->Expand(!pCurRow->IsExpanded());
        return;
    }
    if (nArea == CZaraGridRow::HitRow) {
        BeginMouseSelection();
        return;
    }
    if (nArea != CZaraGridRow::HitItem)
        return;
    CZaraGridItem* pCurItem = GetCurSelItem(pCurRow);
    // Without a current item the row itself gets the press.
    if (pCurItem == nullptr) {
        pCurRow->OnMouseMessage(WM_LBUTTONDOWN, point);
        return;
    }
    // A cell without an editor (a check box) takes the press itself.
    if (pCurRow->IsEnabled() && pCurItem->HasNoInplaceEdit()) {
        pCurItem->OnEditorMouseMessage(WM_LBUTTONDOWN, point);
        return;
    }
    // A cell that is disabled or does not allow editing ends here: no click is left pending and no
    // selection drag starts from it.
    if (pCurRow->IsEnabled() && pCurItem->IsAllowEdit()) {
        // A press on the cell's button acts at once and does not wait for the release.
        if (bOnButton) {
            ClickItem(pCurItem, WM_LBUTTONDOWN, point, bNotLast, TRUE);
            return;
        }
        // The click completes on a quick release; a move or the timer drops it.
        SetTimer(grid_mouse_impl::kClickTimer, grid_mouse_impl::kClickDelay, nullptr);
        m_bClickPending = TRUE;
        // This point has two uses: OnMouseMove measures the drag distance from it, and the release
        // passes it to ClickItem as the place of the click.
        m_ptPress = point;
        m_bPressNotLast = bNotLast;
        m_bPressOnButton = bOnButton;
        // With both header flags down the release takes the branch for cells, and a drag extends
        // by cells and not by whole rows or columns.
        m_bPendingColumnClick = FALSE;
        m_bPendingRowHeaderClick = FALSE;
        BeginMouseSelection();
    }
}

// Ends whichever mode the press began. The modes are tested in turn, a waiting cell drag first,
// then a header item drag, a column resize and the selection, and each branch returns, so one
// release ends one mode.
void CZaraGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CZaraWnd::OnLButtonUp(nFlags, point);
    // What the press was on is over with every release.
    const BOOL bRowHeaderClick = m_bPendingRowHeaderClick;
    // The local copies serve the click step at the end, while the members are cleared even when an
    // earlier branch returns.
    const BOOL bColumnClick = m_bPendingColumnClick;
    m_bPendingRowHeaderClick = FALSE;
    m_bPendingColumnClick = FALSE;
    if (m_bDragPending) {
        // The press did not become a drag: it selects what it pressed.
        m_bDragPending = FALSE;
        // The press point decides what is selected, not the release point: the mouse may have
        // moved up to 5 pixels without starting the drag, perhaps onto a neighbouring cell.
        const CPoint ptPress = m_ptDragPress;
        if (CZaraGridRow* pHeaderRow = HitTestRowHeader(ptPress)) {
            SetCurSelRow(pHeaderRow, TRUE);
        } else {
            // Released where no row lies, the selection is cleared.
            CZaraGridItem* pHit = nullptr;
            CZaraGridRow* pRow = HitTest(ptPress, nullptr, &pHit);
            CZaraGridCellID id(-1, -1);
            if (pRow != nullptr)
                id = CZaraGridCellID(pRow->GetRowId(), pHit != nullptr ? pHit->GetColumnId() : -1);
            const CZaraAliveCheck alive(this, m_lifeline);
            SetCurSel(id, GRID_SEL_SINGLE | GRID_SEL_MOUSE, TRUE);
            if (alive.IsGone())
                return;
            // The item is asked for again after the selection call, because the owner's handler
            // may have changed the current cell or the rows since the hit test.
            CZaraGridItem* pItem = GetCurSelItem();
            if (pItem != nullptr && pItem->IsAllowEdit()) {
                // The owner may remove the cell's row as it hears of the edit.
                const CZaraAliveCheck aliveItem(this, pItem->GetLifeline());
                // A FALSE from ClickItem does not by itself stop the step: the item may merely
                // have opened no editor. Only a FALSE together with a lost item or grid returns
                // here.
                if (!ClickItem(pItem, WM_LBUTTONDOWN, ptPress, m_bPressNotLast, m_bPressOnButton) &&
                    aliveItem.IsGone())
                    return;
                // ClickItem was given the button's press, so the editor is given the matching
                // release, except when the press was on the cell's button.
                if (!m_bPressOnButton)
                    pItem->OnEditorMouseMessage(WM_LBUTTONUP, point);
            }
        }
        EndDragDrop();
        return;
    }
    if (m_nDragColumn >= 0) {
        EndColumnDrag(point, TRUE);
        return;
    }
    if (m_bColumnResize) {
        // The line's place is read first, because the call with -1 empties the rectangle.
        const int xTracked = m_rectTrackLine.left;
        const BOOL bTracked = !m_rectTrackLine.IsRectEmpty();
        TrackColumnResize(-1);
        m_bColumnResize = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
        // Only a release where the line was last drawn takes the width.
        if (bTracked && point.x == xTracked)
            ApplyColumnResize(point.x);
        return;
    }
    if (!m_bMouseSel)
        return;
    // The capture and the selection timer are let go before the click is carried out, so an editor
    // or a handler of the owner does not run under the grid's capture.
    EndMouseSelection();
    // The click timer or a move beyond the threshold has dropped the click: the selection made by
    // the drag stands and nothing more happens.
    if (!m_bClickPending)
        return;
    KillTimer(grid_mouse_impl::kClickTimer);
    m_bClickPending = FALSE;
    // Copied because the member is reset before ClickItem needs it.
    const CPoint ptPress = m_ptPress;
    m_ptPress = CPoint(0, 0);
    if (bRowHeaderClick) {
        CRect rect;
        // The release point is tested here, so the click belongs to the row under the mouse now,
        // and a release off the row header tells of none.
        if (CZaraGridRow* pRow = HitTestRowHeader(point, &rect))
            OnRowHeaderClicked(pRow, rect);
    } else if (bColumnClick) {
        const int nColumn = m_Columns.HitTestColumn(point, FALSE, grid_mouse_impl::kBorderTolerance, nullptr);
        if (nColumn >= 0)
            OnColumnClick(nColumn);
    } else if (CZaraGridItem* pItem = GetCurSelItem()) {
        // Opening the editor tells the owner, whose handler may close the
        // grid or remove the cell's row.
        const CZaraAliveCheck alive(this, pItem->GetLifeline());
        if (!ClickItem(pItem, WM_LBUTTONDOWN, ptPress, m_bPressNotLast, m_bPressOnButton) && alive.IsGone())
            return;
        if (!m_bPressOnButton)
            pItem->OnEditorMouseMessage(WM_LBUTTONUP, point);
    }
}

// On the header only a border reacts. In the rows the double click works on the current row, which
// the first press selected, and does nothing if the point lies outside that row.
void CZaraGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CZaraWnd::OnLButtonDblClk(nFlags, point);
    if (m_rectHeader.PtInRect(point)) {
        // A header drag, a resize or a selection still running keeps its state: the border is not
        // handled in the middle of one.
        if (!IsMouseModeActive()) {
            const int nBorder = HitTestResizeBorder(point);
            if (nBorder >= 0)
                OnHeaderBorderDblClick(nBorder);
        }
        return;
    }
    CRect rect;
    if (CZaraGridRow* pHeaderRow = HitTestRowHeader(point, &rect)) {
        OnRowHeaderDblClick(pHeaderRow, point, rect);
        return;
    }
    CZaraGridRow* pRow = GetCurSelRow();
    if (pRow == nullptr || !pRow->GetRect().PtInRect(point))
        return;
    // A group row has no editor to open here: a double click beside its expand box and check box
    // toggles it.
    if (pRow->IsGroup()) {
        // The first press already toggled an expand box.
        int nArea = -1;
        HitTest(point, nullptr, nullptr, &nArea);
        if (nArea != CZaraGridRow::HitExpandBox && nArea != CZaraGridRow::HitCheckBox)
            pRow->Expand(!pRow->IsExpanded());
        return;
    }
    if (!pRow->IsEnabled())
        return;
    // The same value is given to GetEditSelectionMode below, so the edit and its text selection
    // are worked out from one reason.
    SetBeginEditReason(0x18000);
    // Opening the editor tells the owner, whose handler may close the grid
    // or remove the row.
    const CZaraAliveCheck alive(this, pRow->GetLifeline());
    if (EditItem(pRow, nullptr)) {
        // The editor the click meant is the one just opened: an editor open
        // before was destroyed by this step and its handle may be reused.
        SetEditSelection(GetEditSelectionMode(GetCurSelItem(pRow), 0x18000));
    } else if (alive.IsGone()) {
        // The row belongs to what may be gone, so OnDblClick must not be reached then. A FALSE
        // with the row still there goes on: the row hears of the double click even without an
        // editor.
        return;
    }
    pRow->OnDblClick(point);
}

// ---------------------------------------------------------------------------
// Right button, moves, cancel

void CZaraGridCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CZaraWnd::OnRButtonDown(nFlags, point);
    // A right press during a drag changes no selection. Its release ends the drag through
    // OnRButtonUp.
    if (IsMouseModeActive())
        return;
    SetFocus();
    // In the rows a press on a column border is no press on the cell under it, so the selection
    // stays as it is.
    if (AllowColumnResizeInRows() && point.y >= m_rectList.top && HitTestResizeBorder(point) >= 0)
        return;
    int nArea = -1;
    const int nColumn = m_Columns.HitTestColumn(point, FALSE, grid_mouse_impl::kBorderTolerance, &nArea);
    if (nColumn >= 0 && m_rectHeader.PtInRect(point)) {
        OnHeaderRightClick(nColumn);
        return;
    }
    CZaraGridItem* pItem = nullptr;
    CZaraGridRow* pRow = HitTest(point, nullptr, &pItem, &nArea);
    if (pRow != nullptr && !pRow->IsSelectable())
        return;
    // A press inside the selection keeps the whole of it: with cells of three rows selected, a
    // right click on one of them leaves all three rows selected.
    const BOOL bKeep = pRow != nullptr && (pItem != nullptr ? IsItemSelected(CZaraGridCellID(pRow->GetRowId(),
                                                                                              pItem->GetColumnId()))
                                                            : pRow->IsSelected());
    const CZaraGridCellID id = pRow != nullptr ? CZaraGridCellID(pRow->GetRowId(), pItem != nullptr ? pItem->GetColumnId() : -1)
                                               : CZaraGridCellID(-1, -1);
    const BOOL bNotLast = id != m_idLastSel;
    // The owner may close the grid or remove the row pressed.
    const CZaraAliveCheck alive(this, m_lifeline);
    CZaraLifeline noRow;
    const CZaraAliveCheck aliveRow(pRow != nullptr ? pRow->GetLifeline() : noRow);
    // The conditions are read left to right: a kept selection skips the call, and the lifeline is
    // asked only after the call answered FALSE.
    if (!bKeep && !SetCurSelClicked(pItem, id, id.IsNull() ? 0 : ClickFlags()) && alive.IsGone())
        return;
    if (pRow == nullptr || id.IsNull() || aliveRow.IsGone())
        return;
    EnsureVisible(pRow, FALSE);
    CZaraGridRow* pCurRow = GetCurSelRow();
    CZaraGridItem* pCurItem = pCurRow != nullptr ? GetCurSelItem(pCurRow) : nullptr;
    // The rest concerns the value under the mouse, so it needs the pressed cell to be the active
    // one and the hit to be on the item itself.
    if (pCurItem == nullptr || id != m_idActive || nArea != CZaraGridRow::HitItem)
        return;
    pCurRow->OnRClickValue(point, bNotLast);
    // The editor opens only if the pressed cell was already the last one selected and did not
    // count as selected at the press. A first right click on another cell just selects it.
    if (pCurRow->IsEnabled() && !bNotLast && !bKeep) {
        SetBeginEditReason(0x8000, IsShiftHeld(), IsCtrlHeld());
        // The press is passed on only to an editor open in place, and not when it lies on the
        // cell's button.
        if (EditItem(pCurRow, &point) && pCurRow->IsInPlaceEditing() && !pCurItem->GetButtonRect().PtInRect(point))
            pCurItem->OnEditorMouseMessage(WM_RBUTTONDOWN, point);
    }
}

// The release of the right button also cancels a drag begun with the left one.
void CZaraGridCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    CZaraWnd::OnRButtonUp(nFlags, point);
    CancelMouseModes();
}

// Ends a header item drag without a drop, so no column is moved, hidden or grouped. A column
// resize loses its lines and takes no new width, but a live one keeps the width it has reached.
void CZaraGridCtrl::CancelHeaderModes()
{
    if (m_nDragColumn >= 0)
        EndColumnDrag(CPoint(0, 0), FALSE);
    if (m_bColumnResize) {
        TrackColumnResize(-1);
        m_bColumnResize = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
    }
}

// What a selection drag has selected so far stays: only the pending click, the timers and the
// capture are given up. The two header flags are cleared in either case, so a later drag does not
// take them over.
void CZaraGridCtrl::CancelMouseModes()
{
    CancelHeaderModes();
    if (m_bMouseSel) {
        KillTimer(grid_mouse_impl::kClickTimer);
        m_bClickPending = FALSE;
        m_ptPress = CPoint(0, 0);
        EndMouseSelection();
    }
    m_bPendingRowHeaderClick = FALSE;
    m_bPendingColumnClick = FALSE;
}

// Windows sends this message when something such as a dialog must interrupt the mouse. The modes
// end first, then the remaining capture is released, and the open edit is ended last.
void CZaraGridCtrl::OnCancelMode()
{
    CancelMouseModes();
    SetHotHeaderItem(-1, -1);
    if (GetCapture() == this)
        ReleaseCapture();
    m_wndInplaceToolTip.Deactivate();
    SetEndEditReason(2);
    EndEditItem(FALSE);
    CZaraWnd::OnCancelMode();
}

void CZaraGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CZaraWnd::OnMouseMove(nFlags, point);
    if (m_bDragPending) {
        // Released where the grid did not see it: no drag without the button.
        if ((nFlags & MK_LBUTTON) == 0) {
            EndDragDrop();
            return;
        }
        // Five pixels on either axis still count as a click, the sixth starts the drag.
        if (std::abs(point.x - m_ptDragPress.x) > 5 || std::abs(point.y - m_ptDragPress.y) > 5) {
            // The drag may close the grid (StartDragDrop).
            const CZaraAliveCheck alive(this, m_lifeline);
            const BOOL bStarted = StartDragDrop();
            if (alive.IsGone())
                return;
            if (!bStarted)
                EndDragDrop();
            m_bDragPending = FALSE;
            m_ptDragPress = CPoint(0, 0);
        }
        return;
    }
    if (m_nDragColumn >= 0) {
        // The drag works in screen coordinates because one of its targets, the column chooser, is
        // a window of its own.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        DragColumn(ptScreen);
    } else if (m_bColumnResize) {
        TrackColumnResize(point.x);
    } else if (m_bMouseSel) {
        if (std::abs(point.x - m_ptPress.x) > grid_mouse_impl::kDragThreshold ||
            std::abs(point.y - m_ptPress.y) > grid_mouse_impl::kDragThreshold) {
            // From here on the press is a drag: the release must not open the editor, so the click
            // and its timer go together.
            KillTimer(grid_mouse_impl::kClickTimer);
            m_bClickPending = FALSE;
            // Later moves are measured from the client corner. A move at (80, 40) passes the test
            // at once, so the drag goes on even when it returns to the cell pressed.
            m_ptPress = CPoint(0, 0);
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            const CZaraAliveCheck alive(this, m_lifeline);
            if (!ExtendMouseSelection(point) && alive.IsGone())
                return;
            // Setting a running timer starts its period anew, so the tick comes 100 ms after the
            // last move: moves extend the selection themselves and the timer takes over when the
            // mouse rests.
            SetTimer(grid_mouse_impl::kSelectTimer, grid_mouse_impl::kSelectPeriod, nullptr);
        }
    } else {
        int nArea = -1;
        const int nColumn = m_rectHeader.PtInRect(point)
                                ? m_Columns.HitTestColumn(point, FALSE, grid_mouse_impl::kBorderTolerance, &nArea)
                                : -1;
        // Area 0 makes the item hot and area 2 its button, so never both at once. Over a border or
        // a check box neither is hot.
        SetHotHeaderItem(nColumn >= 0 && nArea == 0 ? nColumn : -1, nColumn >= 0 && nArea == 2 ? nColumn : -1);
        // A request for the leave notice serves once, so it is made on the first move and again
        // only after OnMouseLeave has cleared the flag.
        if (!m_bTrackingLeave) {
            m_bTrackingLeave = TRUE;
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
            zara::StartMouseLeaveTimer(&track);
        }
    }
    // The edge scrolling of a drag is offered the selection's moves too;
    // the scroll handlers let only the selection's own steps through.
    if (m_bMouseSel)
        OnDragScroll(0, point);
}

void CZaraGridCtrl::SetHotHeaderItem(int nColumn, int nButton)
{
    // Mouse moves come in quick succession. Without this test each one over the same item would
    // close the tooltip and redraw the whole grid.
    if (nColumn == m_Columns.GetHighlightedColumn() && nButton == m_Columns.GetHighlightedColumnBtn())
        return;
    m_Columns.SetHighlightedColumn(nColumn);
    m_Columns.SetHighlightedColumnBtn(nButton);
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->Pop();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CZaraGridCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    // Cleared so that the next move over the grid asks for the leave notice again.
    m_bTrackingLeave = FALSE;
    SetHotHeaderItem(-1, -1);
    return 0;
}

BOOL CZaraGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        // The message brings no coordinates, so the cursor's position is asked for.
        const CPoint pt = ScreenToClientPoint(zara_grid_input::GetCursorPos());
        if (m_rectList.PtInRect(pt) || m_rectHeader.PtInRect(pt)) {
            const int nBorder = HitTestResizeBorder(pt);
            // A column of width 0 or one that is locked shows no resize cursor, and the tests go
            // on with the cell under the mouse.
            if (nBorder >= 0 && m_Columns.GetColumnWidth(nBorder) > 0 && m_Columns.CanResizeColumn(nBorder)) {
                ::SetCursor(grid_ctrl_impl::ResizeCursor());
                // TRUE tells Windows that the cursor is set and keeps the default handling from
                // replacing it.
                return TRUE;
            }
            // A drag over the grid keeps the drop's cursor.
            if (m_nDropEffect != 0)
                return CZaraWnd::OnSetCursor(pWnd, nHitTest, message);
            int nArea = -1;
            CZaraGridItem* pItem = nullptr;
            if (HitTest(pt, nullptr, &pItem, &nArea) != nullptr && nArea == CZaraGridRow::HitItem && pItem != nullptr &&
                !pItem->GetButtonRect().PtInRect(pt) && pItem->OnSetCursor())
                return TRUE;
        }
    }
    return CZaraWnd::OnSetCursor(pWnd, nHitTest, message);
}

CPoint CZaraGridCtrl::ScreenToClientPoint(CPoint pt) const
{
    ::ScreenToClient(GetSafeHwnd(), &pt);
    return pt;
}

// ---------------------------------------------------------------------------
// Header-area clicks

void CZaraGridCtrl::OnHeaderClick(int nColumn, CPoint point, int nArea)
{
    // The check box and the button act on the press itself. No drag and no capture start from
    // them.
    if (nArea == 3) {
        OnHeaderCheckBoxClick(nColumn);
        return;
    }
    if (nArea == 2) {
        OnColumnButtonClick(nColumn);
        return;
    }
    const BOOL bModifier = !m_bSingleSel && (IsShiftHeld() || IsCtrlHeld());
    // Bit 8 lets header clicks select columns, bit 1 lets the items be dragged. With both set (9),
    // a plain press starts a drag and the column is selected at the release if it did not move.
    // With Ctrl held the column is selected here, at the press. With 8 alone each press selects.
    if ((m_dwHeaderFlags & 8) != 0 && !m_bWholeRowSel && (bModifier || (m_dwHeaderFlags & 1) == 0)) {
        const CZaraAliveCheck alive(this, m_lifeline);
        m_bNoUpdateWindow = TRUE;
        if (!SetCurSel(CZaraGridCellID(-1, nColumn), ClickFlags(), TRUE) && alive.IsGone())
            return;
        m_bNoUpdateWindow = FALSE;
        // This flag makes ExtendMouseSelection keep the mouse within the header and take whole
        // columns.
        m_bPendingColumnClick = TRUE;
        m_bPendingRowHeaderClick = FALSE;
        BeginMouseSelection();
        return;
    }
    CRect rect;
    m_Columns.GetColumnRect(nColumn, rect);
    // A plain click passes through here too: EndColumnDrag finds that no drag window was made and
    // sorts or selects.
    StartColumnDrag(nColumn, rect, FALSE);
}

// Bit 1 of the options allows dragging a selected row and bit 8 allows selecting by the header.
// With bit 1 alone, a press on a row not yet selected does nothing.
void CZaraGridCtrl::OnRowHeaderClick(CZaraGridRow* pRow, CPoint point, CRect rect)
{
    // A row selected across all columns is dragged by its header; the
    // release selects it when the mouse did not move far enough.
    if ((m_dwRowHeaderOptions & 1) != 0 && IsRowSelected(pRow->GetRowId(), TRUE))
        PrepareDrag(point);
    else if ((m_dwRowHeaderOptions & 8) != 0)
        OnRowHeaderSelect(pRow, point, rect);
}

void CZaraGridCtrl::OnRowHeaderSelect(CZaraGridRow* pRow, CPoint point, CRect)
{
    // With a single selection the row is selected at once: no click is left pending and no drag
    // follows.
    if (m_bSingleSel) {
        SelectRow(pRow->GetRowId(), TRUE);
        return;
    }
    const CZaraAliveCheck alive(this, m_lifeline);
    m_bNoUpdateWindow = TRUE;
    if (!SetCurSel(CZaraGridCellID(pRow->GetRowId(), -1), ClickFlags(), TRUE) && alive.IsGone())
        return;
    m_bNoUpdateWindow = FALSE;
    SetTimer(grid_mouse_impl::kClickTimer, grid_mouse_impl::kClickDelay, nullptr);
    m_bClickPending = TRUE;
    m_ptPress = point;
    // The flag has two readers: the release tells of a row header click by it, and
    // ExtendMouseSelection stays on the row header and takes whole rows.
    m_bPendingRowHeaderClick = TRUE;
    m_bPendingColumnClick = FALSE;
    BeginMouseSelection();
}

void CZaraGridCtrl::OnRowHeaderDblClick(CZaraGridRow* pRow, CPoint point, CRect)
{
    if (pRow != nullptr)
        pRow->OnDblClick(point);
}

void CZaraGridCtrl::OnSelectAllAreaClick() { SelectAll(TRUE); }

// ---------------------------------------------------------------------------
// Column resize

int CZaraGridCtrl::GetColumnLeftEdge(int nColumn) const
{
    // Widths are added in display order up to the column asked for. A column that is not among the
    // visible ones never ends the loop early and gets the right end of the last one.
    int x = m_rectHeader.left;
    const int nCount = m_Columns.GetColumnCount(TRUE);
    const int nTreePos = GetTreeColumnPos();
    for (int nPos = 0; nPos < nCount; nPos++) {
        const int c = m_Columns.GetColumnAtPos(nPos);
        if (c == nColumn)
            break;
        // The tree column takes up more room than its width says. With widths of 100 and 80, the
        // first being the tree column with an indent of 20 and a margin of 10, the third column
        // starts at 100 + 30 + 80 = 210 from the header's left.
        x += m_Columns.GetColumnWidth(c) + (nPos == nTreePos ? GetGroupIndentWidth() + GetLeftMarginWidth() : 0);
    }
    // A frozen column does not scroll.
    return m_Columns.IsFrozenColumn(nColumn) ? x : x - m_nHorzScrollOffset;
}

// Lines are drawn by inverting pixels, so inverting the same rectangle again restores what was
// under it. Each call therefore wipes the old line before it moves on, and the grid must not
// repaint in between without the rectangles being emptied.
void CZaraGridCtrl::TrackColumnResize(int x)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Automatically sized columns are not resized live: they get the tracking line and take the
    // width at the release.
    const BOOL bLive = m_bLiveResize && !m_Columns.IsAutoSize();
    CClientDC dc(this);
    if (!m_rectTrackLine.IsRectEmpty() && !bLive)
        dc.InvertRect(m_rectTrackLine);
    // A negative x ends the tracking. A captured mouse to the left of the client area gives one
    // too: the lines vanish, and a release there applies no width because the rectangle is empty.
    if (x < 0) {
        m_rectTrackLine.SetRectEmpty();
        if (!m_rectTrackStart.IsRectEmpty())
            dc.InvertRect(m_rectTrackStart);
        m_rectTrackStart.SetRectEmpty();
        return;
    }
    // Stored in a live resize as well, although nothing is drawn then, because the release
    // compares its place with this rectangle.
    m_rectTrackLine = CRect(x, m_rectList.top, x + 1, m_rectList.bottom);
    const int xEdge = GetColumnLeftEdge(m_nResizeColumn);
    if (bLive) {
        // The column follows the border; no lines are drawn.
        int nWidth = x - xEdge;
        // The width of the tree column leaves out its indent and margin. With the border at 240,
        // the left edge at 100 and 30 for both, the new width is 140 - 30 = 110.
        if (m_Columns.GetColumnPos(m_nResizeColumn) == GetTreeColumnPos())
            nWidth -= GetGroupIndentWidth() + GetLeftMarginWidth();
        // The lower bound keeps the width from becoming 0 or negative when the border is dragged
        // past the column's left edge.
        SetColumnWidth(m_nResizeColumn, std::max(nWidth, m_nBaseHeight));
        // The layout's rebuild tells the owner, which may close the grid.
        const CZaraAliveCheck alive(this, m_lifeline);
        AdjustLayout();
        if (alive.IsGone())
            return;
        if (CZaraGridRow* pCurRow = GetHeldCurRow())
            pCurRow->Redraw();
        return;
    }
    const CRect rectStart(xEdge, m_rectList.top, xEdge + 1, m_rectList.bottom);
    // The line at the column's left edge is drawn once and left standing. It is inverted again
    // only when the edge has moved, otherwise each mouse move would make it flicker on and off.
    if (rectStart != m_rectTrackStart) {
        if (!m_rectTrackStart.IsRectEmpty())
            dc.InvertRect(m_rectTrackStart);
        dc.InvertRect(rectStart);
        m_rectTrackStart = rectStart;
    }
    dc.InvertRect(m_rectTrackLine);
}

void CZaraGridCtrl::ApplyColumnResize(int x)
{
    int nWidth = x - GetColumnLeftEdge(m_nResizeColumn);
    if (m_Columns.GetColumnPos(m_nResizeColumn) == GetTreeColumnPos())
        nWidth -= GetLeftMarginWidth() + GetGroupIndentWidth();
    // The column's own minimum applies at the release, also after a live resize, which used
    // another lower bound.
    nWidth = std::max(nWidth, GetColumnMinWidth(m_nResizeColumn));
    SetColumnWidth(m_nResizeColumn, nWidth);
    // The layout's rebuild tells the owner, which may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    // A layout already running is not entered a second time.
    if (!m_bLayoutInProgress)
        AdjustLayout();
    if (alive.IsGone())
        return;
    OnColumnResized(m_nResizeColumn, nWidth);
}

// ---------------------------------------------------------------------------
// Header item drags

BOOL CZaraGridCtrl::StartColumnDrag(int nColumn, const CRect& rectItem, BOOL bFromGroupBox, BOOL bFromChooser)
{
    if (!grid_mouse_impl::IsPrimaryButtonDown())
        return FALSE;
    // Bit 4 allows sorting by a click. Such a press must get through even when dragging is off
    // (bit 1), since the click is only carried out by EndColumnDrag.
    const BOOL bSortClick = !bFromGroupBox && !bFromChooser && (m_dwHeaderFlags & 4) != 0;
    if ((m_dwHeaderFlags & 1) == 0 && !bSortClick)
        return FALSE;
    // The press only records the column. The drag image is made by DragColumn once the mouse has
    // moved far enough, which is how a click and a drag are told apart later.
    m_nDragColumn = nColumn;
    m_bDragFromGroupBox = bFromGroupBox;
    m_bDragFromChooser = bFromChooser;
    m_bDragAutoScroll = FALSE;
    RedrawWindow(rectItem, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_rectDragItem = rectItem;
    ClientToScreen(m_rectDragItem);
    SetCapture();
    return TRUE;
}

// The display position a column dropped at a client point of the header
// ends at: beside the column hit, on the side its marker shows; -1 off the
// header.
int CZaraGridCtrl::HeaderDropPosition(int nColumn, CPoint pt, int* pxMarker) const
{
    if (pxMarker != nullptr)
        *pxMarker = 0;
    if (!m_rectHeader.PtInRect(pt))
        return -1;
    const int nOld = m_Columns.GetColumnPos(nColumn);
    const int nHit = m_Columns.HitTestColumn(pt, FALSE, grid_mouse_impl::kBorderTolerance, nullptr);
    const int nVisible = m_Columns.GetColumnCount(TRUE);
    const int nNew = nHit >= 0 ? m_Columns.GetColumnPos(nHit) : -1;
    // With no visible column the drop goes to position 0. Beside the last column, or on a hit that
    // has no visible position, there is none.
    if (nNew < 0 || nNew >= nVisible)
        return nVisible == 0 ? 0 : -1;
    CRect rect;
    m_Columns.GetColumnRect(nHit, rect);
    // A column moved to the right ends behind the one it is dropped on, a column moved to the left
    // before it.
    BOOL bAfter = nOld >= 0 && nOld < nNew;
    // A hidden column, or a drop on the column itself, has no direction to go by, so the half of
    // the item under the mouse decides.
    if (nNew == nOld || nOld < 0)
        bAfter = rect.CenterPoint().x < pt.x;
    if (pxMarker != nullptr)
        *pxMarker = bAfter ? rect.right : rect.left;
    if (nNew == nOld)
        return nNew;
    // The result is the place after the move. In A B C D, A dropped on C gives 2 and D dropped on
    // B gives 1. A hidden column does not leave a gap behind, so on the right half of B it gives 1
    // + 1 = 2.
    return bAfter && nOld < 0 ? nNew + 1 : nNew;
}

BOOL CZaraGridCtrl::IsOverHeaderItems(CPoint pt) const
{
    // Beside the last item counts as off the header: a drop there removes.
    if (!m_rectHeader.PtInRect(pt))
        return FALSE;
    // An empty header counts as a target throughout, otherwise no first column could be dropped on
    // it.
    return m_Columns.GetColumnCount(TRUE) == 0 ||
           m_Columns.HitTestColumn(pt, FALSE, grid_mouse_impl::kBorderTolerance, nullptr) >= 0;
}

// One step of a header item drag. It finds the target under the mouse, shows or hides the marker,
// moves the image and sets the cursor. FALSE means that no drag is running.
BOOL CZaraGridCtrl::DragColumn(CPoint ptScreen)
{
    if (m_nDragColumn < 0)
        return FALSE;
    const CPoint pt = ScreenToClientPoint(ptScreen);
    const BOOL bMoved = std::abs(m_ptPress.x - pt.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                        std::abs(m_ptPress.y - pt.y) > ::GetSystemMetrics(SM_CYDRAG);
    const HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    // The system's drag distance matters only until the image exists: a drag under way is not
    // ended by moving back to the press point.
    if (!m_bColumnDrag || (!bMoved && m_pDragWnd == nullptr)) {
        ::SetCursor(hArrow);
        return FALSE;
    }
    // Chooses the cursor after the marker is settled, because a visible marker is its sign that a
    // drop would work. From the chooser or over the group-by box, a missing marker therefore shows
    // the no-drop cursor.
    const auto setCursor = [this, hArrow](BOOL bAllowed, BOOL bOverGroupBox, BOOL bNoDrop, BOOL bOverChooser) {
        const BOOL bMarkerShown = m_pDropWnd != nullptr && m_pDropWnd->IsWindowVisible();
        HCURSOR hCursor = nullptr;
        if (m_bDragFromChooser) {
            if (!bMarkerShown)
                hCursor = grid_ctrl_impl::NoDropCursor();
        } else if (!bAllowed) {
            hCursor =
                IsColumnMovable(m_nDragColumn) ? grid_ctrl_impl::RemoveCursor() : grid_ctrl_impl::NoDropCursor();
        } else if (bOverGroupBox && !bMarkerShown && !m_bDragFromGroupBox) {
            hCursor = grid_ctrl_impl::NoDropCursor();
        }
        if (hCursor == nullptr && bNoDrop)
            hCursor = grid_ctrl_impl::NoDropCursor();
        if (hCursor == nullptr && bOverChooser && !CanHideColumn(m_nDragColumn))
            hCursor = grid_ctrl_impl::NoDropCursor();
        ::SetCursor(hCursor != nullptr ? hCursor : hArrow);
    };
    if (m_pDragWnd == nullptr) {
        m_pDragWnd = new CZaraHeaderItemDragWnd;
        if (!m_pDragWnd->Create(this, m_nDragColumn)) {
            delete m_pDragWnd;  // no window: PostNcDestroy never runs
            m_pDragWnd = nullptr;
            // Without an image there is no drag to follow, so the capture goes too.
            if (GetCapture() == this)
                ReleaseCapture();
            return FALSE;
        }
        // The image is placed and a target looked for from the next move.
        setCursor(m_pDragWnd->m_bDropAllowed, FALSE, FALSE, FALSE);
        return TRUE;
    }
    // Remembered so that the image is redrawn only when its look changes.
    const BOOL bWasAllowed = m_pDragWnd->m_bDropAllowed;
    BOOL bAllowed = FALSE;
    BOOL bNoDrop = FALSE;
    BOOL bOverGroupBox = FALSE;
    const BOOL bOverChooser = IsOverColumnChooser(ptScreen);
    // The group-by box's strip along the top, its margins included.
    CRect rectGroupStrip;
    GetClientRect(rectGroupStrip);
    rectGroupStrip.bottom = std::min(rectGroupStrip.top + m_nGroupByBoxHeight, rectGroupStrip.bottom);
    // The chooser is asked first because it may lie on top of the grid, where the same point would
    // also hit the header.
    if (bOverChooser) {
        HideColumnDropMarker();
        bAllowed = TRUE;
    } else if (IsOverHeaderItems(pt)) {
        m_bDragAutoScroll = FALSE;
        int nLine = -1;
        // Within one row height of the list's right or left edge the header scrolls by a line for
        // each step. The right edge is tested first.
        if (m_rectList.right - pt.x < m_nRowHeight)
            nLine = SB_LINERIGHT;
        else if (pt.x - m_rectList.left - 1 < m_nRowHeight)
            nLine = SB_LINELEFT;
        if (nLine >= 0) {
            // As long as this is set no marker is shown, and a release on the header is refused by
            // EndColumnDrag: the columns are still moving under the mouse.
            m_bDragAutoScroll = TRUE;
            if (!m_Columns.IsAutoSize()) {
                ResetDropFrame();
                OnHScroll(nLine, 0, nullptr);
            }
        }
        // Positions count before the item leaves its place: the gap the
        // marker shows.
        const int nOld = m_Columns.GetColumnPos(m_nDragColumn);
        const int nHit = m_Columns.HitTestColumn(pt, FALSE, grid_mouse_impl::kBorderTolerance, nullptr);
        int nNew = nHit >= 0 ? m_Columns.GetColumnPos(nHit) : -1;
        int xMarker = 0;
        CRect rectHit;
        if (nNew < 0 || nNew >= m_Columns.GetColumnCount(TRUE) || !m_Columns.GetColumnRect(nHit, rectHit)) {
            nNew = 0;
        } else if (nNew == nOld || nOld < 0) {
            const BOOL bRightHalf = rectHit.CenterPoint().x < pt.x;
            xMarker = bRightHalf ? rectHit.right : rectHit.left;
            if (bRightHalf)
                nNew++;
        } else if (nOld < nNew) {
            xMarker = rectHit.right;
            // This counts the gap and not the final place as HeaderDropPosition does. In A B C, A
            // over C gives gap 3 with the marker at C's right edge, while the column ends at
            // position 2.
            nNew++;
        } else {
            xMarker = rectHit.left;
        }
        if (nNew != nOld || m_bDragFromGroupBox) {
            if (!CanDropColumnAt(nNew, nOld) || m_bDragAutoScroll) {
                HideColumnDropMarker();
                bNoDrop = TRUE;
            } else {
                CPoint ptMarker(xMarker, m_rectHeader.CenterPoint().y);
                ClientToScreen(&ptMarker);
                ShowColumnDropMarker(ptMarker);
            }
        } else {
            HideColumnDropMarker();
        }
        bAllowed = !bNoDrop;
    } else if (rectGroupStrip.PtInRect(pt)) {
        // Off the box's items (its margins) the marker stays as it was.
        CPoint ptMarker;
        const int nIndex = GetGroupByBoxDropIndex(pt, &ptMarker);
        if (nIndex >= 0) {
            const int nCurrent = m_Columns.GetGroupColumnPos(m_nDragColumn);
            // An item has a gap on either side of it, and both leave it where it is: for the item
            // at 1 these are gaps 1 and 2, so no marker is shown for them.
            const BOOL bWanted = !(nCurrent >= 0 && (nIndex == nCurrent || nIndex == nCurrent + 1));
            if ((nCurrent >= 0 && !m_bDragFromGroupBox) || !CanGroupByColumn(m_nDragColumn) || !bWanted) {
                HideColumnDropMarker();
            } else {
                ClientToScreen(&ptMarker);
                ShowColumnDropMarker(ptMarker);
            }
        }
        // Tells the cursor's choice that the strip alone is not enough: without a marker an item
        // from the header gets the no-drop cursor.
        bOverGroupBox = TRUE;
        bAllowed = TRUE;
    } else {
        HideColumnDropMarker();
    }
    m_pDragWnd->m_bDropAllowed = bAllowed;
    CRect rectImage;
    m_pDragWnd->GetWindowRect(rectImage);
    // The image is centred on the cursor and ends 6 pixels below it. An image of 80 by 20 with the
    // cursor at (300, 200) has its left at 260 and its top at 186. It is shown without being
    // activated, so the focus stays where it was.
    m_pDragWnd->SetWindowPos(&CWnd::wndTop, ptScreen.x - rectImage.Width() / 2, ptScreen.y - rectImage.Height() + 6, 0,
                             0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (bWasAllowed != bAllowed)
        m_pDragWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    setCursor(bAllowed, bOverGroupBox, bNoDrop, bOverChooser);
    return TRUE;
}

void CZaraGridCtrl::ShowColumnDropMarker(CPoint ptScreen)
{
    // The marker window is made when first needed and then only moved and hidden until the drag
    // ends. If it cannot be made, the drag goes on without it.
    if (m_pDropWnd == nullptr) {
        m_pDropWnd = new CZaraHeaderItemDropWnd;
        if (!m_pDropWnd->Create(m_rectHeader.Height())) {
            delete m_pDropWnd;
            m_pDropWnd = nullptr;
            return;
        }
    }
    m_pDropWnd->Show(ptScreen);
}

void CZaraGridCtrl::HideColumnDropMarker()
{
    if (m_pDropWnd != nullptr)
        m_pDropWnd->Hide();
}

void CZaraGridCtrl::DestroyDragWindows()
{
    // Each window deletes itself when destroyed.
    if (m_pDragWnd != nullptr)
        m_pDragWnd->DestroyWindow();
    // The object has deleted itself by now, and a null pointer also marks that no drag image
    // exists.
    m_pDragWnd = nullptr;
    if (m_pDropWnd != nullptr)
        m_pDropWnd->DestroyWindow();
    m_pDropWnd = nullptr;
}

// Ends a header item drag or carries out the click it turned out to be. After a drop the targets
// are tried in order: the chooser, the group-by box, the header items, and last the space off them
// all. TRUE covers a cancelled drag as well, FALSE a refused drop or a grid that is gone.
BOOL CZaraGridCtrl::EndColumnDrag(CPoint point, BOOL bDrop)
{
    CZaraGridWaitCursor wait(this);
    if (m_nDragColumn < 0)
        return FALSE;
    const int nColumn = m_nDragColumn;
    // Read before the windows are destroyed: without an image the mouse never moved far enough and
    // the release is a click.
    const BOOL bStarted = m_pDragWnd != nullptr;
    DestroyDragWindows();
    const BOOL bFromGroupBox = m_bDragFromGroupBox;
    const BOOL bFromChooser = m_bDragFromChooser;
    m_bDragFromChooser = FALSE;
    CRect rect;
    if (m_Columns.GetColumnRect(nColumn, rect)) {
        InvalidateRect(rect, TRUE);
        UpdateWindow();
    }
    // The mode is over before the capture is released, because ReleaseCapture sends a message to
    // the window, and its handling must not find a drag still running.
    m_nDragColumn = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    if (!bDrop)
        return TRUE;
    // A click told to the owner may close the grid: nothing is sorted then.
    // So may the header's and the selection's notices of the drop: the
    // answer is FALSE then and nothing of the grid is read.
    const CZaraAliveCheck alive(this, m_lifeline);
    const BOOL bSortOnly = !bFromGroupBox && !bFromChooser && (m_dwHeaderFlags & 4) != 0 && (m_dwHeaderFlags & 1) == 0;
    // With column dragging off the release is a click on the column, wherever the mouse is. The
    // owner hears of it first and the sorting follows.
    if (!m_bColumnDrag && !bSortOnly) {
        OnColumnClick(nColumn);
        if (alive.IsGone())
            return FALSE;
        ToggleSortColumn(nColumn);
        return TRUE;
    }
    // Onto the chooser: the column is hidden (or leaves the grouping).
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (m_bColumnDrag && CanHideColumn(nColumn) && IsOverColumnChooser(ptScreen)) {
        // An item dragged from the chooser and dropped back on it changes nothing.
        if (!bFromChooser) {
            if (bFromGroupBox)
                RemoveGroupColumn(nColumn);
            else
                m_Columns.SetColumnVisible(nColumn, FALSE);
            if (alive.IsGone())
                return FALSE;
            // A derived grid's hook in the pass may close the grid.
            AdjustLayout();
            if (alive.IsGone())
                return FALSE;
            RefreshColumnChooser();
        }
        return TRUE;
    }
    // Into the group-by box: group by the column.
    CPoint ptMarker;
    const int nGroupIndex = m_bColumnDrag ? GetGroupByBoxDropIndex(point, &ptMarker) : -1;
    if (nGroupIndex >= 0) {
        const int nCurrent = m_Columns.GetGroupColumnPos(nColumn);
        // The same test as in DragColumn: a drop on either gap beside the item leaves the grouping
        // as it is.
        const BOOL bWanted = !(nCurrent >= 0 && (nGroupIndex == nCurrent || nGroupIndex == nCurrent + 1));
        if ((bFromGroupBox || nCurrent < 0) && CanGroupByColumn(nColumn)) {
            if (bWanted) {
                // Only a column that comes from the header may be hidden on grouping. One from the
                // box or the chooser keeps its visibility.
                if (!bFromChooser && !bFromGroupBox && HideColumnWhenGrouped(nColumn)) {
                    m_Columns.SetColumnVisible(nColumn, FALSE);
                    if (alive.IsGone())
                        return FALSE;
                    RefreshColumnChooser();
                }
                // A grouped column moves within the grouping in one step:
                // the column set's insert takes it from its old place, so
                // no layout without it is built or shown, and the groups
                // keep their states.
                InsertGroupColumn(nGroupIndex, nColumn);
                if (alive.IsGone() || !ReselectCurrent())
                    return FALSE;
                AdjustLayout();
            } else if (bFromGroupBox && !bStarted) {
                // An item of the box pressed and released in place is a click, so it sorts by the
                // grouped column.
                OnColumnClick(nColumn);
                if (alive.IsGone())
                    return FALSE;
                ToggleSortColumn(nColumn);
            }
        }
        return TRUE;
    }
    if (IsOverHeaderItems(point)) {
        if (m_bDragAutoScroll)
            return FALSE;
        const int nOld = m_Columns.GetColumnPos(nColumn);
        int nNew = HeaderDropPosition(nColumn, point);
        if (nNew < 0 && !m_Columns.IsColumnVisible(nColumn))
            nNew = 0;  // a hidden column dropped beside every column
        if (nNew >= 0 && m_bColumnDrag && !CanDropColumnAt(nNew, nOld))
            return FALSE;
        // An item dragged from the box to the header leaves the grouping first, and only then is
        // it shown and moved.
        if (bFromGroupBox) {
            RemoveGroupColumn(nColumn);
            if (alive.IsGone())
                return FALSE;
        }
        // Released at its own position. If no image was made this is a click, otherwise the column
        // was brought back and nothing happens. Items from the box or the chooser go on, since
        // they change even at the same position.
        if (nNew == nOld && !bFromGroupBox && !bFromChooser) {
            if (!bStarted) {
                OnColumnClick(nColumn);
                if (alive.IsGone())
                    return FALSE;
                // Sorting goes before selecting: with bits 4 and 8 both set a click sorts and does
                // not select the column.
                if ((m_dwHeaderFlags & 4) != 0)
                    ToggleSortColumn(nColumn);
                else if ((m_dwHeaderFlags & 8) != 0)
                    SelectColumn(nColumn);
            }
            return TRUE;
        }
        if (nNew >= 0 && m_bColumnDrag) {
            // The column is made visible before it is moved, because positions on the header are
            // those of visible columns.
            if (!m_Columns.IsColumnVisible(nColumn)) {
                m_Columns.SetColumnVisible(nColumn, TRUE);
                if (alive.IsGone())
                    return FALSE;
                RefreshColumnChooser();
            }
            if (!ReselectCurrent())
                return FALSE;
            if (!m_Columns.MoveColumn(nNew, nColumn) || alive.IsGone())
                return FALSE;
            OnColumnsArranged();
            if (alive.IsGone())
                return FALSE;
        }
        // The rows are rebuilt before the layout, so that the layout works on rows that match the
        // new columns.
        if (GetSafeHwnd() != nullptr) {
            m_bRowsChanged = TRUE;
            RebuildRows();
            if (alive.IsGone())
                return FALSE;
            AdjustLayout();
        }
        return TRUE;
    }
    // Off every target: a removal.
    if (!m_bColumnDrag || bFromChooser || !IsColumnMovable(nColumn))
        return FALSE;
    // An item dragged out of the box leaves the grouping and nothing else: its visibility is not
    // touched.
    if (bFromGroupBox) {
        RemoveGroupColumn(nColumn);
        return TRUE;
    }
    m_Columns.SetColumnVisible(nColumn, FALSE);
    if (alive.IsGone() || !ReselectCurrent())
        return FALSE;
    // A derived grid's hook in the pass may close the grid.
    AdjustLayout();
    if (alive.IsGone())
        return FALSE;
    RefreshColumnChooser();
    return TRUE;
}

BOOL CZaraGridCtrl::IsOverColumnChooser(CPoint ptScreen) const
{
    // A hidden chooser must not count, since its window still has a rectangle on the screen and
    // would catch drops there.
    if (m_pColumnChooser == nullptr || m_pColumnChooser->GetSafeHwnd() == nullptr ||
        !m_pColumnChooser->IsWindowVisible())
        return FALSE;
    CRect rect;
    m_pColumnChooser->GetWindowRect(rect);
    return rect.PtInRect(ptScreen);
}

void CZaraGridCtrl::RefreshColumnChooser()
{
    if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr)
        m_pColumnChooser->UpdateList();
}

BOOL CZaraGridCtrl::IsColumnsChooserVisible() const
{
    return m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr &&
           m_pColumnChooser->IsWindowVisible();
}

void CZaraGridCtrl::ShowColumnsChooser(BOOL bShow, BOOL bThemed)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (!bShow) {
        // The window is hidden and kept, so showing it again needs no new one.
        if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr)
            m_pColumnChooser->ShowWindow(SW_HIDE);
        m_bColumnChooserVisible = FALSE;
        return;
    }
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_pColumnChooser == nullptr) {
        if (m_rectColumnChooser.IsRectEmpty()) {
            CRect rectWindow;
            GetWindowRect(rectWindow);
            // Without a stored place the chooser gets 100 by 100 pixels at the grid's right edge,
            // 50 below its top. A grid window with its right at 900 and its top at 200 gives (800,
            // 250) to (900, 350).
            m_rectColumnChooser = CRect(rectWindow.right - 100, rectWindow.top + 50, rectWindow.right,
                                        rectWindow.top + 150);
        }
        m_pColumnChooser = new CZaraGridColumnChooser(m_Columns);
        if (!m_pColumnChooser->Create(this, m_rectColumnChooser, this)) {
            // A frame that got no window is not deleted by itself.
            if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() == nullptr)
                delete m_pColumnChooser;
            m_pColumnChooser = nullptr;
            m_bColumnChooserVisible = FALSE;  // not saved back as open
            return;
        }
    }
    // The theme is changed only when it differs, and a hidden chooser needs no redraw for it.
    if (bThemed != m_pColumnChooser->GetList().m_bThemed) {
        m_bColumnChooserThemed = bThemed;
        m_pColumnChooser->GetList().m_bThemed = bThemed;
        if (m_pColumnChooser->IsWindowVisible())
            m_pColumnChooser->RedrawWindow(nullptr, nullptr, 0x585);
    }
    // Shown without activation, so the grid keeps the focus.
    m_pColumnChooser->ShowWindow(SW_SHOWNOACTIVATE);
    m_bColumnChooserVisible = TRUE;
}

BOOL CZaraGridCtrl::ReselectCurrent()
{
    // Without a current cell this clears the selection. The owner hears of
    // the selection and may close the grid: FALSE then.
    const CZaraAliveCheck alive(this, m_lifeline);
    SetCurSelClicked(GetCurSelItem(), m_idActive, GRID_SEL_SINGLE | GRID_SEL_KEYBOARD);
    return alive.IsAlive();
}

// ---------------------------------------------------------------------------
// Selection by dragging and the timers

BOOL CZaraGridCtrl::BeginMouseSelection()
{
    // A handler run since the press may have outlasted the release. Taking the capture then would
    // leave the grid in the mode with no release to end it.
    if (!grid_mouse_impl::IsPrimaryButtonDown())
        return FALSE;
    SetCapture();
    m_bMouseSel = TRUE;
    m_bMouseSelExtending = FALSE;
    return TRUE;
}

void CZaraGridCtrl::EndMouseSelection()
{
    // The flags are cleared before the capture is released, so whatever that triggers finds no
    // selection running.
    m_bMouseSel = FALSE;
    m_bMouseSelExtending = FALSE;
    KillTimer(grid_mouse_impl::kSelectTimer);
    if (GetCapture() == this)
        ReleaseCapture();
}

// One step of a selection drag, called by mouse moves and by the timer. It pulls the point into
// its area, finds the row, column or cell there, scrolls by one line near an edge and then extends
// the selection. FALSE means that the grid is gone.
BOOL CZaraGridCtrl::ExtendMouseSelection(CPoint pt)
{
    const int h = m_nRowHeight;
    const auto clampInto = [&pt](const CRect& rect) {
        if (rect.PtInRect(pt))
            return;
        // A point outside lands one pixel inside the edge. In a rectangle from (0, 20) to (300,
        // 220), the point (350, -5) becomes (299, 21), which still hits the nearest cell.
        pt.x = std::max<LONG>(rect.left + 1, std::min<LONG>(pt.x, rect.right - 1));
        pt.y = std::max<LONG>(rect.top + 1, std::min<LONG>(pt.y, rect.bottom - 1));
    };
    // An area no larger than one row height leaves the point as it is.
    if (m_rectList.Height() > h && m_rectList.Width() > h) {
        if (m_bPendingRowHeaderClick)
            clampInto(m_rectRowHeader);
        else if (m_bPendingColumnClick)
            clampInto(m_rectHeader);
        else
            clampInto(m_rectList);
    }
    CZaraGridCellID id(-1, -1);
    CZaraGridRow* pRow = nullptr;
    CZaraGridItem* pItem = nullptr;
    if (m_bPendingRowHeaderClick) {
        pRow = HitTestRowHeader(pt, nullptr);
        if (pRow != nullptr)
            id = CZaraGridCellID(pRow->GetRowId(), -1);
    } else if (m_bPendingColumnClick) {
        const int nColumn = m_Columns.HitTestColumn(pt, FALSE, grid_mouse_impl::kBorderTolerance, nullptr);
        if (nColumn >= 0)
            id = CZaraGridCellID(-1, nColumn);
    }
    // Reached for cells, and also when a header test found nothing: the plain hit test is the
    // fallback for both.
    if (id.IsNull()) {
        pRow = HitTest(pt, nullptr, &pItem);
        if (pRow != nullptr)
            id = CZaraGridCellID(pRow->GetRowId(), pItem != nullptr ? pItem->GetColumnId() : -1);
    }
    // Marks the scroll below as the selection's own step and keeps the timer from starting another
    // step inside it.
    m_bMouseSelExtending = TRUE;
    // A scroll commits an open edit, whose notice may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    // One direction for each step, vertical before horizontal. A drag over column headers does not
    // scroll vertically and one over row headers not horizontally. The id was found before the
    // scroll, so the row scrolled in is reached with the next step.
    if (!m_bPendingColumnClick && m_rectList.bottom - pt.y < h)
        OnVScroll(SB_LINEDOWN, 0, nullptr);
    else if (!m_bPendingColumnClick && pt.y - m_rectList.top < h)
        OnVScroll(SB_LINEUP, 0, nullptr);
    else if (!m_bPendingRowHeaderClick && m_rectList.right - pt.x < h)
        OnHScroll(SB_LINERIGHT, 0, nullptr);
    else if (!m_bPendingRowHeaderClick && pt.x - m_rectList.left - 1 < h)
        OnHScroll(SB_LINELEFT, 0, nullptr);
    if (alive.IsGone())
        return FALSE;
    m_bMouseSelExtending = FALSE;
    // The mouse is still on the cell reached before, so the selection and its notices are not
    // repeated.
    if (id == m_idLastSel || id.IsNull())
        return TRUE;
    // The owner may remove the row reached as it hears of the selection.
    CZaraLifeline noRow;
    const CZaraAliveCheck aliveRow(pRow != nullptr ? pRow->GetLifeline() : noRow);
    if (!SetCurSelClicked(pItem, id, GRID_SEL_EXTEND_PLAIN | GRID_SEL_EXTEND) && alive.IsGone())
        return FALSE;
    if (pRow != nullptr && aliveRow.IsAlive())
        EnsureVisible(pRow, FALSE);
    return TRUE;
}

// The click timer fires once and only drops the click: the selection mode stays on, so a press
// held longer can still become a drag.
void CZaraGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == grid_mouse_impl::kClickTimer) {
        KillTimer(grid_mouse_impl::kClickTimer);
        m_bClickPending = FALSE;
        m_ptPress = CPoint(0, 0);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    } else if (nIDEvent == grid_mouse_impl::kSelectTimer) {
        if (!m_bMouseSel) {
            // A tick that arrives after the selection has ended stops the timer.
            KillTimer(grid_mouse_impl::kSelectTimer);
        } else if (!m_bMouseSelExtending) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            const CZaraAliveCheck alive(this, m_lifeline);
            // The cursor's present position is used, since no move arrives while the mouse rests.
            // This keeps the list scrolling with the mouse held still outside it.
            if (!ExtendMouseSelection(ScreenToClientPoint(zara_grid_input::GetCursorPos())) && alive.IsGone())
                return;
        }
    }
    CZaraWnd::OnTimer(nIDEvent);
}
