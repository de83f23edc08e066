// In-place editing from the grid's side: starting and ending the current
// row's edit, the keys that open, close and steer the editor, typed
// characters, and the editors' notifications.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraGridCheckItem.h"

#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "ZaraGridInput.h"

BOOL CZaraGridCtrl::SetEndEditReason(DWORD dwReason, BOOL bShift, BOOL bCtrl)
{
    const CZaraGridRow* pRow = GetEditRow();
    if (pRow == nullptr || !pRow->IsInPlaceEditing() || m_dwEndEditReason != 0)
        return FALSE;
    m_dwEndEditReason = dwReason | (bShift ? 0x1000 : 0) | (bCtrl ? 0x2000 : 0);
    return TRUE;
}

BOOL CZaraGridCtrl::EditItem(CZaraGridRow* pRow, LPPOINT lptClick)
{
    CZaraGridThreadRule::Check(this, __func__);
    ClearEndEditReason();
    // The reason recorded for this edit outlives the end of the one before.
    const DWORD dwBeginReason = m_dwBeginEditReason;
    // Ending the edit before tells the owner, who may close the grid (the
    // answer is FALSE then) or remove the row to edit.
    CZaraLifeline noRow;
    const CZaraAliveCheck aliveRow(pRow != nullptr ? pRow->GetLifeline() : noRow);
    if (!EndEditItem(TRUE) || aliveRow.IsGone())
        return FALSE;
    m_dwBeginEditReason = dwBeginReason;
    if (pRow == nullptr)
        return FALSE;
    if (pRow->IsGroup() && !pRow->HasCells())
        return FALSE;
    if (!pRow->OnEdit(lptClick))
        return FALSE;
    pRow->Redraw();
    if (GetSafeHwnd() != nullptr)
        SetCapture();
    return TRUE;
}

BOOL CZaraGridCtrl::EndEditItem(BOOL bUpdateData)
{
    CZaraGridThreadRule::Check(this, __func__);
    return EndRowEdit(GetEditRow(), bUpdateData, TRUE);
}

BOOL CZaraGridCtrl::EndRowEdit(CZaraGridRow* pRow, BOOL bUpdateData, BOOL bRedraw)
{
    if (pRow == nullptr || !pRow->IsInPlaceEditing())
        return TRUE;
    // Closing the editor moves the focus, and the editor's notification
    // of that comes back here.
    if (m_bEndingEdit)
        return TRUE;
    // Taking the value tells the owner, who may close the grid: the answer
    // is FALSE then and nothing of the grid is read. An owner that removes
    // the row ends its edit with it.
    const CZaraAliveCheck alive(this, m_lifeline);
    const CZaraAliveCheck aliveRow(pRow->GetLifeline());
    struct Guard {
        BOOL& flag;
        const CZaraAliveCheck& alive;
        Guard(BOOL& f, const CZaraAliveCheck& a) : flag(f), alive(a) { flag = TRUE; }
        ~Guard()
        {
            if (alive.IsAlive())
                flag = FALSE;
        }
    } guard(m_bEndingEdit, alive);
    if (bUpdateData) {
        if (!CanEndEdit(pRow) || !pRow->OnUpdateValue()) {
            if (alive.IsGone())
                return FALSE;
            ClearEndEditReason();
            if (aliveRow.IsGone()) {
                if (GetSafeHwnd() != nullptr && GetCapture() == this)
                    ReleaseCapture();
                return TRUE;
            }
            pRow->SetEditRejected();
            return FALSE;
        }
    } else {
        m_bEditCancelled = FALSE;
    }
    // A cell's end of edit (an application's override) may close the grid
    // or take the row away.
    const BOOL bEnded = pRow->OnEndEdit();
    if (alive.IsGone())
        return FALSE;
    if (aliveRow.IsGone()) {
        ClearEndEditReason();
        if (GetSafeHwnd() != nullptr && GetCapture() == this)
            ReleaseCapture();
        return TRUE;
    }
    if (!bEnded) {
        if (!bUpdateData)
            m_bEditCancelled = TRUE;
        ClearEndEditReason();
        return FALSE;
    }
    if (!bUpdateData)
        m_bEditCancelled = TRUE;
    if (GetSafeHwnd() != nullptr && GetCapture() == this)
        ReleaseCapture();
    if (bRedraw)
        pRow->Redraw();
    return TRUE;
}

void CZaraGridCtrl::ClickItemButton(CPoint point)
{
    CZaraGridRow* pRow = GetHeldCurRow();
    if (pRow == nullptr || !pRow->OnUpdateValue())
        return;
    if (CZaraGridItem* pItem = GetCurSelItem(pRow))
        pItem->DoClickButton(point);
}

BOOL CZaraGridCtrl::PrepareEmptyItemForEdit(int, int, CZaraGridItem* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    COleVariant varEmpty(L"");
    return pItem->ChangeType(&varEmpty);
}

// ---------------------------------------------------------------------------
// Hooks of the editing keys

BOOL CZaraGridCtrl::IsSelectionKeyChar(UINT nChar, UINT, UINT)
{
    return (nChar == 0x29 && IsCtrlHeld()) || (nChar == VK_SPACE && (IsShiftHeld() || IsCtrlHeld()));
}

BOOL CZaraGridCtrl::CanStartEditOnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    return !IsSelectionKeyChar(nChar, nRepCnt, nFlags) && nChar != VK_ESCAPE && nChar != VK_TAB;
}

BOOL CZaraGridCtrl::CanEndEditOnKey(UINT nVirtKey, UINT, UINT)
{
    if (nVirtKey == VK_ESCAPE || nVirtKey == VK_F4)
        return TRUE;
    return nVirtKey == VK_RETURN && !zara_grid_input::IsKeyDown(VK_SHIFT) &&
           !zara_grid_input::IsKeyDown(VK_CONTROL);
}

int CZaraGridCtrl::GetEditSelectionMode(CZaraGridItem*, DWORD dwReason)
{
    return (dwReason & (0x10 | 0x80000)) != 0 ? 4 : 0;
}

void CZaraGridCtrl::SetEditSelection(int nMode)
{
    CWnd* pEdit = GetInplaceEditWnd();
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return;
    if ((nMode & 4) != 0) {
        pEdit->SendMessage(EM_SETSEL, 0, -1);
    } else if ((nMode & 1) != 0) {
        pEdit->SendMessage(EM_SETSEL, 0, 0);
    } else if ((nMode & 2) != 0) {
        const int nLength = pEdit->GetWindowTextLength();
        pEdit->SendMessage(EM_SETSEL, (WPARAM)nLength, (LPARAM)nLength);
    }
}

DWORD CZaraGridCtrl::GetNavigationAfterEdit(CZaraGridItem*, DWORD dwEndReason)
{
    if ((dwEndReason & 0x20) != 0)
        return (dwEndReason & 0x1000) != 0 ? 0x11 : 0x22;
    static const struct {
        DWORD dwReason;
        DWORD dwFlags;
    } kSteps[] = {{0x80, 0x08}, {0x40, 0x04}, {0x100, 0x01}, {0x200, 0x02}, {0x4000, 0x400}, {0x8000, 0x800}};
    for (const auto& step : kSteps)
        if ((dwEndReason & step.dwReason) != 0)
            return step.dwFlags;
    return 0;
}

BOOL CZaraGridCtrl::NavigateAfterEdit(DWORD dwFlags)
{
    const CZaraGridCellID idStart = m_idActive;
    if (idStart.IsNull())
        dwFlags &= 0xF03;
    if (dwFlags == 0)
        return FALSE;
    m_bIgnoreShift = m_bIgnoreCtrl = TRUE;
    // A step back from the first column goes straight to the wrap: Left
    // there would select the whole row instead. Right from the last column
    // keeps the cell and scrolls fully right before the wrap.
    const BOOL bAtEdge = (dwFlags & 0x10) != 0 && idStart.m_nColumn == m_Columns.GetFirstVisibleColumn();
    UINT nKey = 0;
    if ((dwFlags & 0x14) != 0)
        nKey = VK_LEFT;
    else if ((dwFlags & 0x28) != 0)
        nKey = VK_RIGHT;
    else if ((dwFlags & 0x101) != 0)
        nKey = VK_UP;
    else if ((dwFlags & 0x202) != 0)
        nKey = VK_DOWN;
    // Every step moves the selection the owner hears of; its handler may
    // close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    if (nKey != 0 && !bAtEdge)
        SendMessage(WM_KEYDOWN, nKey);
    if (alive.IsGone())
        return FALSE;
    // At the row's edge a cell step wraps to the row above or below.
    if (!idStart.IsNull() && m_idActive == idStart && (dwFlags & 0x30) != 0) {
        const CZaraGridCellID idBefore = m_idActive;
        if ((dwFlags & 0x01) != 0)
            SendMessage(WM_KEYDOWN, VK_UP);
        else if ((dwFlags & 0x02) != 0)
            SendMessage(WM_KEYDOWN, VK_DOWN);
        if (alive.IsGone())
            return FALSE;
        if (m_idActive != idBefore)
            dwFlags |= (dwFlags & 0x10) != 0 ? 0x80 : 0x40;
    }
    if ((dwFlags & 0xC0) != 0 && !m_idActive.IsNull() && m_idActive.m_nRow >= 0) {
        const int nColumn =
            (dwFlags & 0x40) != 0 ? m_Columns.GetFirstVisibleColumn() : m_Columns.GetLastVisibleColumn();
        SetCurSel(CZaraGridCellID(m_idActive.m_nRow, nColumn), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, TRUE);
    } else if ((dwFlags & 0x400) != 0) {
        SendMessage(WM_KEYDOWN, VK_HOME);
    } else if ((dwFlags & 0x800) != 0) {
        SendMessage(WM_KEYDOWN, VK_END);
    }
    if (alive.IsGone())
        return FALSE;
    m_bIgnoreShift = m_bIgnoreCtrl = FALSE;
    return m_idActive != idStart;
}

BOOL CZaraGridCtrl::ClickItem(CZaraGridItem* pItem, UINT uiMsg, CPoint point, BOOL bNotLast, BOOL bOnButton)
{
    CZaraGridRow* pRow = GetHeldCurRow();
    if (pRow == nullptr || pItem == nullptr)
        return FALSE;
    if (IsEditable() && pItem->IsAllowEdit() && (!bNotLast || IsEditOnClick())) {
        SetBeginEditReason(0x8000);
        // The owner hears of the edit (and of the value of the edit before)
        // and may close the grid or remove the cell's row: FALSE then, and
        // the cell is read no more.
        const CZaraAliveCheck alive(this, pItem->GetLifeline());
        EditItem(pRow, &point);
        if (alive.IsGone())
            return FALSE;
        SetEditSelection(GetEditSelectionMode(pItem, 0x8000));
    }
    if (bOnButton) {
        if (pRow->IsInPlaceEditing() && GetCapture() == this)
            ReleaseCapture();
        pItem->DoClickButton(point);
        return TRUE;
    }
    return pItem->OnEditorMouseMessage(uiMsg, point);
}

BOOL CZaraGridCtrl::ForwardEditKey(UINT nChar)
{
    CZaraGridItem* pItem = GetCurSelItem();
    CWnd* pEdit = pItem != nullptr ? pItem->GetInPlaceWnd() : nullptr;
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL bCtrl = zara_grid_input::IsKeyDown(VK_CONTROL) && !m_bIgnoreCtrl && !zara_grid_input::IsKeyDown(VK_RMENU);
    const BOOL bShift = zara_grid_input::IsKeyDown(VK_SHIFT) && !m_bIgnoreShift;
    if (bCtrl && (nChar == 'C' || nChar == VK_INSERT)) {
        pEdit->SendMessage(WM_COPY);
    } else if ((bCtrl && nChar == 'V') || (bShift && nChar == VK_INSERT)) {
        pEdit->SendMessage(WM_PASTE);
    } else if ((bCtrl && nChar == 'X') || (bShift && nChar == VK_DELETE)) {
        pEdit->SendMessage(WM_CUT);
    } else if (bCtrl && nChar == 'Z') {
        pEdit->SendMessage(WM_UNDO);
    } else if (bCtrl && nChar == 'A') {
        pEdit->SendMessage(EM_SETSEL, 0, -1);
    } else if (nChar == VK_DELETE) {
        pEdit->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    } else {
        return FALSE;
    }
    return TRUE;
}

BOOL CZaraGridCtrl::OnEditKeyDown(CZaraGridRow* pRow, MSG* pMsg)
{
    if (pRow == nullptr || pMsg == nullptr)
        return FALSE;
    const UINT nKey = (UINT)pMsg->wParam;
    const UINT nRepCnt = LOWORD(pMsg->lParam);
    const UINT nFlags = HIWORD(pMsg->lParam);
    const BOOL bShift = zara_grid_input::IsKeyDown(VK_SHIFT);
    const BOOL bCtrl = zara_grid_input::IsKeyDown(VK_CONTROL);
    const BOOL bEnd = CanEndEditOnKey(nKey, nRepCnt, nFlags);
    CWnd* pCombo = pRow->GetInplaceComboWnd();
    const BOOL bDropped = pCombo != nullptr && pCombo->SendMessage(CB_GETDROPPEDSTATE) != 0;
    // Ends the edit for a key; a refused value keeps the editor and beeps.
    // The owner may close the grid as it hears of the value: the key is
    // taken then and nothing of the grid is read.
    const CZaraAliveCheck alive(this, m_lifeline);
    const auto endWith = [&](DWORD dwReason, BOOL bWithKeys, BOOL bUpdate) {
        SetEndEditReason(dwReason, bWithKeys && bShift, bWithKeys && bCtrl);
        const BOOL bEnded = EndEditItem(bUpdate);
        if (alive.IsGone())
            return TRUE;
        if (!bEnded && bUpdate)
            ::MessageBeep((UINT)-1);
        SetFocus();
        return TRUE;
    };
    switch (nKey) {
    case VK_TAB:
        if (bEnd)
            return endWith(0x21, TRUE, TRUE);
        break;
    case VK_RETURN:
        if (!bEnd)
            return FALSE;
        if (bDropped) {
            // The choice is told to the owner, who may close the grid or
            // remove the row: the key is taken then, nothing more is read.
            const CZaraAliveCheck aliveRow(this, pRow->GetLifeline());
            pRow->OnSelectCombo();
            if (aliveRow.IsGone())
                return TRUE;
            SetEditSelection(GetEditSelectionMode(GetCurSelItem(pRow), 0x80000));
            if (CWnd* pEdit = pRow->GetInplaceEditWnd())
                pEdit->SetFocus();
            return TRUE;
        }
        return endWith(0x11, TRUE, TRUE);
    case VK_ESCAPE:
        if (bEnd)
            endWith(0x402, TRUE, FALSE);
        return TRUE;
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
        if (bEnd)
            return endWith(nKey == VK_END ? 0x8001 : nKey == VK_HOME ? 0x4001 : nKey == VK_LEFT ? 0x41 : 0x81, FALSE,
                           TRUE);
        break;
    case VK_UP:
    case VK_DOWN:
        if (bEnd && !bDropped)
            return endWith(nKey == VK_UP ? 0x101 : 0x201, FALSE, TRUE);
        break;
    case VK_F4:
        if (bEnd && pRow->IsEnabled()) {
            CZaraGridItem* pItem = GetCurSelItem(pRow);
            if (pItem != nullptr && (pItem->GetFlags() & (CZaraGridItem::FlagList | CZaraGridItem::FlagBrowse)) != 0) {
                if (bDropped)
                    return FALSE;
                pItem->DoClickButton(CPoint(-1, -1));
            }
            return TRUE;
        }
        break;
    default:
        break;
    }
    if (!pRow->IsAllowEdit()) {
        pRow->OnTypeChar(nKey);
        return TRUE;
    }
    return ForwardEditKey(nKey);
}

// ---------------------------------------------------------------------------
// Typed characters and the editors' notifications

void CZaraGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CZaraWnd::OnChar(nChar, nRepCnt, nFlags);
    if (IsMouseModeActive() || !CanStartEditOnChar(nChar, nRepCnt, nFlags))
        return;
    CZaraGridRow* pRow = GetCurSelRow();
    if (pRow == nullptr || !pRow->IsEnabled())
        return;
    // A blank in a row with a check box belongs to the check box.
    if (nChar == VK_SPACE && m_bCheckBoxes && pRow->HasCheckBox() &&
        DYNAMIC_DOWNCAST(CZaraGridCheckItem, GetCurSelItem(pRow)) == nullptr)
        return;
    if (zara_grid_input::IsKeyDown(VK_CONTROL))
        return;
    EnsureVisible(pRow, TRUE);
    SetBeginEditReason(0x20000);
    if (!EditItem(pRow, nullptr))
        return;
    SetEditSelection(GetEditSelectionMode(GetCurSelItem(pRow), 0x20000));
    pRow->OnTypeChar(nChar);
}

HBRUSH CZaraGridCtrl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CZaraWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    CZaraGridItem* pItem = GetCurSelItem();
    if (pItem != nullptr && pItem->GetInPlaceWnd() != nullptr && pWnd != nullptr &&
        pItem->GetInPlaceWnd()->GetSafeHwnd() == pWnd->GetSafeHwnd()) {
        if (HBRUSH hbrCell = pItem->OnCtlColor(pDC, nCtlColor))
            return hbrCell;
    }
    return hbr;
}

void CZaraGridCtrl::OnInplaceComboSelEndOk()
{
    if (CZaraGridRow* pRow = GetEditRow())
        pRow->OnSelectCombo();
}

void CZaraGridCtrl::OnInplaceComboCloseUp()
{
    if (CZaraGridRow* pRow = GetEditRow())
        pRow->OnCloseCombo();
}

void CZaraGridCtrl::OnInplaceComboKillFocus()
{
    CZaraGridRow* pRow = GetEditRow();
    if (m_bEndingEdit || pRow == nullptr || !pRow->IsEnabled() || pRow->GetInplaceComboWnd() == nullptr)
        return;
    EndEditOnFocusLoss(pRow, FALSE);
}

void CZaraGridCtrl::OnInplaceEditKillFocus()
{
    CZaraGridRow* pRow = GetEditRow();
    if (m_bEndingEdit || pRow == nullptr || !pRow->IsInPlaceEditing() || !pRow->IsEnabled())
        return;
    if (m_dwEndEditReason != 0 && !pRow->ValidateEdit())
        return;
    EndEditOnFocusLoss(pRow, TRUE);
}

void CZaraGridCtrl::EndEditOnFocusLoss(CZaraGridRow* pRow, BOOL bFromEdit)
{
    // A move to another window of the grid keeps the edit.
    CWnd* pFocus = GetFocus();
    if (pFocus != nullptr && IsChild(pFocus))
        return;
    if (bFromEdit && !pRow->CanEndEdit())
        return;
    SetEndEditReason(0x10004);
    // The owner may close the grid or remove the row as it hears of the
    // value.
    const CZaraAliveCheck alive(this, m_lifeline);
    const CZaraAliveCheck aliveRow(this, pRow->GetLifeline());
    const BOOL bEnded = EndEditItem(TRUE);
    if (alive.IsGone())
        return;
    if (bEnded || aliveRow.IsGone()) {
        OnKillFocus(pFocus);
        return;
    }
    // A refused value keeps the editor, which takes the focus back.
    if (CWnd* pBack = bFromEdit ? pRow->GetInplaceEditWnd() : pRow->GetInplaceComboWnd())
        pBack->SetFocus();
}
