// The grid's side of the colour and date-time cells: the colour chosen in a
// colour cell's popup goes into the current cell, the cell forgets the
// popup when it closes, and a date-time editor losing the focus ends the
// edit.
#include "CZaraAliveCheck.h"
#include "CZaraDateTimeCtrl.h"
#include "CZaraGridColorItem.h"
#include "CZaraGridColorPopupLink.h"
#include "CZaraGridCtrl.h"

CZaraColorBarGridLink* CZaraGridCtrl::GetColorPopupLink()
{
    if (m_pColorPopupLink == nullptr)
        m_pColorPopupLink = std::make_unique<CZaraGridColorPopupLink>(this);
    return m_pColorPopupLink.get();
}

void CZaraGridCtrl::OnColorSelected(COLORREF color)
{
    CZaraGridRow* pRow = GetCurSelRow();
    auto* pItem = DYNAMIC_DOWNCAST(CZaraGridColorItem, GetCurSelItem(pRow));
    if (pRow == nullptr || pItem == nullptr)
        return;
    const BOOL bChanged = color != pItem->GetColor();
    pItem->SetColor(color);
    if (bChanged) {
        // The owner hears of the colour and may close the grid or take the
        // cell's row: nothing of either is read then.
        const CZaraAliveCheck alive(this, pItem->GetLifeline());
        const CZaraGridRow* pItemRow = pItem->GetParentRow();
        pRow->OnItemChanged(pItem, pItemRow != nullptr ? pItemRow->GetRowId() : -1, pItem->GetColumnId());
        if (alive.IsGone())
            return;
        pItem->GetDisplayText();
    }
    if (pItem->GetInPlaceWnd() != nullptr)
        pItem->UpdateValueFromEdit();
}

void CZaraGridCtrl::OnColorPopupClosed()
{
    if (auto* pItem = DYNAMIC_DOWNCAST(CZaraGridColorItem, GetCurSelItem()))
        pItem->ForgetColorPopup();
}

void CZaraGridCtrl::OnInplaceDateTimeKillFocus()
{
    CZaraGridRow* pRow = GetEditRow();
    if (m_bEndingEdit || pRow == nullptr || !pRow->IsEnabled())
        return;
    auto* pCtrl = DYNAMIC_DOWNCAST(CZaraDateTimeCtrl, pRow->GetInplaceEditWnd());
    if (pCtrl == nullptr || pCtrl->GetSafeHwnd() == nullptr || pCtrl->IsDropDownShown())
        return;
    // The focus going up to one of the control's ancestors keeps the edit.
    CWnd* pFocus = GetFocus();
    if (pFocus != nullptr && ::IsChild(pFocus->GetSafeHwnd(), pCtrl->GetSafeHwnd()))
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
    if (CWnd* pBack = pRow->GetInplaceEditWnd())
        pBack->SetFocus();
}
