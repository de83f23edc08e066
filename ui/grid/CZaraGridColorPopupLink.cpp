/*
 * Forwards what a colour popup's bar reports or asks to the grid, whose pointer must outlive the
 * link; without a current cell the rectangle stays untouched.
 */
#include "CZaraGridColorPopupLink.h"

#include "CZaraGridCtrl.h"

void CZaraGridColorPopupLink::UpdateColor(COLORREF color) { m_pGrid->OnColorSelected(color); }

void CZaraGridColorPopupLink::CloseColorPopup() { m_pGrid->OnColorPopupClosed(); }

HWND CZaraGridColorPopupLink::GetGridWindow() { return m_pGrid->GetSafeHwnd(); }

BOOL CZaraGridColorPopupLink::GetCurrentCellRect(CRect& rect)
{
    const CZaraGridItem* pItem = m_pGrid->GetCurSelItem();
    if (pItem == nullptr)
        return FALSE;
    rect = pItem->GetRect();
    return TRUE;
}
