// The grid's side of a colour cell's popup: the chosen colour goes into the
// current cell, and the cell forgets the popup when it closes.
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
        const CZaraGridRow* pItemRow = pItem->GetParentRow();
        pRow->OnItemChanged(pItem, pItemRow != nullptr ? pItemRow->GetRowId() : -1, pItem->GetColumnId());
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
