// Customising a popup menu: buttons dropped onto it become menu rows, the
// insertion mark lies between rows, and a row's image is shown or kept
// out of menus from its customise menu.
#include "CZaraPopupMenuBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraCommandManager.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"
#include "ZaraToolbarsResource.h"

#include <afxole.h>

#include <algorithm>

// Turns a dragged button into a menu row, finds and marks the gap where it lands, and lets the
// customise menu switch a row's image on or off. During a drag, OnDragOver may refuse the drop,
// FindDropIndex picks the index and mark rectangle, and CreateDroppedButton builds the row from
// the OLE data. A menu button is taken as it is; another button is copied into a new row and
// deleted. The image choice is kept in the command manager under the command ID, not in the row.
CZaraToolbarButton* CZaraPopupMenuBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    CZaraToolbarButton* pButton = CZaraToolbarButton::CreateFromOleData(pDataObject);
    if (pButton == nullptr)
        return nullptr;
    if (auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton))
        return pMenuButton;

    // A locked button gives index -1, so its row starts without an image.
    const int iImage = pButton->m_bLocked ? -1 : pButton->GetCountingImage();
    auto* pItem = new CZaraToolbarMenuButton(pButton->m_nID, nullptr, iImage, pButton->m_strText,
                                             pButton->m_bUserButton);
    pItem->m_bText = TRUE;
    pItem->m_bImage = !pButton->m_bLocked;
    pButton->ExportToMenuButton(*pItem);
    delete pButton;
    if (pItem->m_strText.IsEmpty()) {
        // A row without a label cannot be told apart.
        delete pItem;
        return nullptr;
    }
    return pItem;
}

// Returns the index to insert before, from 0 to the row count, or -1 with an empty mark in palette
// mode. The half of the row under the point decides: with rows at 0-20 and 20-40, y = 25 gives
// index 1 and a mark at 17-23, while y = 33 gives index 2 and a mark at 37-43.
int CZaraPopupMenuBar::FindDropIndex(int x, int y, CRect& rectDrag)
{
    const CPoint point(x, y);
    rectDrag.SetRectEmpty();
    if (m_bPaletteMode)
        return -1;
    CRect rectClient;
    GetClientRect(rectClient);
    const int nCount = GetCount();
    if (nCount == 0) {
        rectDrag = CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + 6);
        return 0;
    }
    int iIndex = nCount;
    int yMark = 0;
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        const auto* pButton = static_cast<const CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        const CRect& rect = pButton->m_rect;
        // Kept from row to row, so a point below the last row puts the mark under that row, with
        // the index still at the row count.
        yMark = rect.bottom;
        if (point.y < rect.top) {
            iIndex = i;
            yMark = rect.top;
            break;
        }
        if (point.y < rect.bottom) {
            const BOOL bLowerHalf = point.y >= rect.top + rect.Height() / 2;
            iIndex = bLowerHalf ? i + 1 : i;
            yMark = bLowerHalf ? rect.bottom : rect.top;
            break;
        }
    }
    rectDrag = CRect(rectClient.left, yMark - 3, rectClient.right, yMark + 3);
    return iIndex;
}

void CZaraPopupMenuBar::DrawDragMarker(CDC* pDC)
{
    if (!m_bPaletteMode)
        DrawInsertionMark(pDC, FALSE);
}

DROPEFFECT CZaraPopupMenuBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // The item that opened this popup cannot move into it; a copy may.
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (pPopup != nullptr && pPopup->GetParentButton() != nullptr && !(dwKeyState & MK_CONTROL)) {
        CZaraToolbarMenuButton* pParentItem = pPopup->GetParentButton();
        // An opener whose window is not a toolbar gives null here, and the base class then
        // decides.
        auto* pParentBar = DYNAMIC_DOWNCAST(CZaraToolBar, pParentItem->GetParentWnd());
        if (pParentBar != nullptr && pParentBar->GetDragButton() == pParentItem)
            return DROPEFFECT_NONE;
    }
    return CZaraToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CZaraPopupMenuBar::PrepareCustomizeMenu(CZaraToolbarButton* pButton, CMenu* pPopup)
{
    if (!m_bCustomizeMode)
        return FALSE;
    CZaraToolBar::PrepareCustomizeMenu(pButton, pPopup);
    // Image alone is not on offer for a menu row; the choice is between text and image with text.
    pPopup->EnableMenuItem(ID_ZARA_CUSTOMIZE_IMAGE, MF_BYCOMMAND | MF_GRAYED);
    pPopup->EnableMenuItem(ID_ZARA_CUSTOMIZE_TEXT, MF_BYCOMMAND | MF_ENABLED);
    pPopup->EnableMenuItem(ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT, MF_BYCOMMAND | MF_ENABLED);
    const BOOL bNoImage = CZaraCommandManager::GetInstance()->IsMenuItemWithoutImage(pButton->m_nID);
    // The bullet is cleared over the ID range from image to image-and-text, so the text ID has to
    // lie between those two.
    pPopup->CheckMenuRadioItem(ID_ZARA_CUSTOMIZE_IMAGE, ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT,
                               bNoImage ? ID_ZARA_CUSTOMIZE_TEXT : ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT, MF_BYCOMMAND);
    return TRUE;
}

void CZaraPopupMenuBar::OnCustomizeText()
{
    CZaraToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr)
        return;
    CZaraCommandManager::GetInstance()->EnableMenuItemImage(pButton->m_nID, FALSE);
    AdjustLayout();
}

void CZaraPopupMenuBar::OnCustomizeImageAndText()
{
    CZaraToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr)
        return;
    // With no image to switch on, the appearance command runs instead.
    if (pButton->GetCountingImage() < 0) {
        // The appearance dialog's loop may close the popup, or the
        // customise sheet with it: nothing of the bar is read then.
        CZaraAliveCheck alive(this);
        // Sent, not posted: the dialog has ended when this returns, so the layout below sees its
        // result.
        SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_APPEARANCE);
        if (alive.IsGone())
            return;
    } else {
        CZaraCommandManager::GetInstance()->EnableMenuItemImage(pButton->m_nID, TRUE);
    }
    AdjustLayout();
}
