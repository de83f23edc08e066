/*
 * Draws a list box whose rows carry button pointers as item data, and turns a press and move on a
 * row into an OLE drag of that button. A press arms the drag by storing its point; a move beyond
 * the system's drag distance disarms it, exports the button and runs the drag loop. The list
 * borrows the buttons, so what it changes in one for drawing or export is put back at once.
 */
#include "CButtonsTextList.h"

#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarButton.h"
#include "CZaraVisualManager.h"
#include "ZaraToolbarsResource.h"

#include <afxole.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(CButtonsTextList, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_NCPAINT()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CButtonsTextList::CButtonsTextList() : m_sizeButton(0, 0), m_ptPressed(-1, -1) {}

void CButtonsTextList::PreSubclassWindow()
{
    TZaraInternalScrollBarWrapperWnd<CListBox>::PreSubclassWindow();
    // Three pixels on each side of the image: a 16 by 16 image gives 22 by 22, and a text height
    // of 25 then raises the row to 25.
    m_sizeButton = CZaraToolBar::GetMenuImageSize() + CSize(6, 6);
    m_sizeButton.cy = std::max<LONG>(m_sizeButton.cy, g_globalData.m_nTextHeight);
}

void CButtonsTextList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    // The height is only ever raised; before PreSubclassWindow the button size is zero and the
    // proposed height stands.
    lpMIS->itemHeight = std::max<UINT>(lpMIS->itemHeight, static_cast<UINT>(m_sizeButton.cy));
}

void CButtonsTextList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An owner-drawn list box sends -1 as the item when it is empty and only its focus is to be
    // drawn.
    if (static_cast<int>(lpDIS->itemID) < 0)
        return;
    auto* pButton = reinterpret_cast<CZaraToolbarButton*>(GetItemDataPtr(lpDIS->itemID));
    // GetItemDataPtr gives -1 (LB_ERR) on failure and null for a row without data.
    if (pButton == nullptr || pButton == reinterpret_cast<CZaraToolbarButton*>(-1))
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    // The row shows its own text (a user text where names repeat).
    const CString strSaved = pButton->m_strText;
    GetText(lpDIS->itemID, pButton->m_strText);
    CZaraVisualManager::GetInstance()->OnDrawTabButtonsArea(pDC, rect, FALSE);
    // A selected row is drawn as selected only while the list has the focus.
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) && (lpDIS->itemState & ODS_FOCUS);
    pButton->DrawAsListItem(pDC, rect, bSelected);
    pButton->m_strText = strSaved;
}

BOOL CButtonsTextList::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraVisualManager::GetInstance()->OnDrawTabButtonsArea(pDC, rectClient, FALSE);
    return TRUE;
}

void CButtonsTextList::OnNcPaint()
{
    // The list box paints its own frame and scroll bars first, so that the look's border lands on
    // top.
    Default();
    if ((GetExStyle() & WS_EX_CLIENTEDGE) == 0 && (GetStyle() & WS_BORDER) == 0)
        return;
    if (g_globalData.m_bLookInLibraryDialogs)
        CZaraVisualManager::GetInstance()->OnDrawControlNcBorder(this);
}

BOOL CButtonsTextList::IsInternalScrollBarThemed()
{
    // List boxes among the controls whose bars the library draws, in the
    // library's dialogs drawn by the look.
    return (InternalScrollBarControlMask & 0x8) != 0 && g_globalData.m_bLookInLibraryDialogs;
}

void CButtonsTextList::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The list box handles the press first, so that GetCurSel already names the pressed row; a
    // press below the last row fails the rectangle test and arms nothing.
    Default();
    const int iSel = GetCurSel();
    CRect rectItem;
    if (iSel >= 0 && GetItemRect(iSel, rectItem) != LB_ERR && rectItem.PtInRect(point)) {
        // Ends the list box's own tracking; a move from here drags the row.
        SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
        m_ptPressed = point;
    }
}

void CButtonsTextList::OnMouseMove(UINT nFlags, CPoint point)
{
    // With a drag width of 4, a press at x 10 starts a drag at 14 or 6, not at 13.
    if (m_ptPressed != CPoint(-1, -1) && (nFlags & MK_LBUTTON) &&
        (abs(point.x - m_ptPressed.x) >= ::GetSystemMetrics(SM_CXDRAG) ||
         abs(point.y - m_ptPressed.y) >= ::GetSystemMetrics(SM_CYDRAG))) {
        // Disarmed before the drag, which runs a message loop of its own: one press starts at most
        // one drag.
        m_ptPressed = CPoint(-1, -1);
        const int iSel = GetCurSel();
        CRect rectItem;
        auto* pButton = iSel >= 0 ? reinterpret_cast<CZaraToolbarButton*>(GetItemDataPtr(iSel)) : nullptr;
        if (pButton != nullptr && GetItemRect(iSel, rectItem) != LB_ERR && rectItem.PtInRect(point)) {
            auto* pSource = new COleDataSource;
            pButton->m_bDraggedFromCommands = TRUE;
            const BOOL bExported = pButton->ExportToDataSource(pSource);
            pButton->m_bDraggedFromCommands = FALSE;
            {
                CZaraLocalResource localResource;
                if (HCURSOR hcur = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_ZARA_DRAG_DELETE)))
                    ::SetCursor(hcur);
            }
            if (bExported)
                RunDragLoop(pSource, rectItem);
            // The data source is reference counted and OLE may still hold it, so it is released
            // and not deleted.
            pSource->InternalRelease();
            return;
        }
    }
    Default();
}

DROPEFFECT CButtonsTextList::RunDragLoop(COleDataSource* pSource, const CRect& rectRow)
{
    // The platform's start detection works in the focus window's client
    // coordinates, which need not be this list's.
    CRect rectStart = rectRow;
    // Without a focus window the rectangle stays in this list's coordinates.
    if (CWnd* pFocus = CWnd::GetFocus())
        MapWindowPoints(pFocus, rectStart);
    return pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, rectStart, &CZaraToolBar::m_DropSource);
}
