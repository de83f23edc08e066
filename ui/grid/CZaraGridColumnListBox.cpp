/*
 * Lists hidden columns as owner-drawn entries and turns a press on one into a column drag in the
 * grid. The item data holds the column index, from which drawing takes the caption and dragging
 * takes the column, so the list has to be refilled when indices or visibility change. On creation
 * it measures the captions, sizes the chooser around itself and tells it whether there is anything
 * to list. Erasing the background also fetches the text colour that DrawItem uses later.
 */
#include "CZaraGridColumnListBox.h"

#include "CZaraGlobalData.h"
#include "CZaraGridColumnChooser.h"
#include "CZaraGridCtrl.h"
#include "CZaraVisualManager.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CZaraGridColumnListBox, CListBox)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CZaraGridColumnListBox::CZaraGridColumnListBox(CZaraGridColumnsInfo& columns)
    : m_bThemed(FALSE), m_Columns(columns), m_clrText((COLORREF)-1)
{
}

CZaraGridCtrl* CZaraGridColumnListBox::GetGrid() const { return m_Columns.GetOwnerList(); }

HFONT CZaraGridColumnListBox::GetListFont() const
{
    const CZaraGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    return pGrid->GetOwnFont() != nullptr ? pGrid->GetOwnFont() : pGrid->GetDefaultGridFont();
}

int CZaraGridColumnListBox::ItemHeight()
{
    CClientDC dc(this);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), GetListFont());
    TEXTMETRICW tm = {};
    dc.GetTextMetrics(&tm);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    // The 6 pixels are room for the borders and space around the text: a font 16 high gives
    // entries of 22.
    return tm.tmHeight + 6;
}

void CZaraGridColumnListBox::FillHiddenColumns()
{
    ResetContent();
    const CZaraGridCtrl* pGrid = GetGrid();
    for (int i = 0; i < m_Columns.GetColumnCount(); i++) {
        // Without a grid the visibility alone decides; with one, the grid may keep a hidden column
        // out of the chooser.
        if (m_Columns.IsColumnVisible(i) || (pGrid != nullptr && !pGrid->CanShowColumnInChooser(i)))
            continue;
        // The chooser creates the list owner-drawn without LBS_HASSTRINGS or LBS_SORT, so the box
        // keeps no caption of its own and the entries stay in index order. The item data set next
        // is what DrawItem relies on.
        const int nIndex = AddString(m_Columns.GetColumnName(i));
        if (nIndex >= 0)
            SetItemData(nIndex, (DWORD_PTR)i);
    }
}

int CZaraGridColumnListBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    const int nItemHeight = ItemHeight();
    SetItemHeight(0, (UINT)nItemHeight);
    // Between 5 and 10 rows: 3 columns still get 5 rows, 30 columns get 10. With entries of 22
    // pixels, 5 rows make the chooser 5 * 22 + 20 = 130 high.
    const int nRows = std::min(std::max(m_Columns.GetColumnCount(), 5), 10);
    // As wide as the title and every caption.
    CClientDC dc(this);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), GetListFont());
    CWnd* pChooser = GetParent();
    CString strTitle;
    if (pChooser != nullptr)
        pChooser->GetWindowText(strTitle);
    int nWidth = dc.GetTextExtent(strTitle).cx + 20;
    // Visible columns are measured too, so the chooser needs no new width when one of them is
    // hidden later.
    for (int i = 0; i < m_Columns.GetColumnCount(); i++)
        nWidth = std::max(nWidth, (int)dc.GetTextExtent(m_Columns.GetColumnName(i)).cx);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    FillHiddenColumns();
    // Resizing the chooser makes its OnSize fit this list to the new client area.
    if (pChooser != nullptr)
        pChooser->SetWindowPos(nullptr, -1, -1, nWidth + ::GetSystemMetrics(SM_CXHSCROLL) + 20,
                               nRows * nItemHeight + 20, SWP_NOMOVE | SWP_NOZORDER);
    // Gives null for a parent of another class, which is then simply not told.
    CZaraGridColumnChooser* pOwner = DYNAMIC_DOWNCAST(CZaraGridColumnChooser, pChooser);
    const BOOL bEmpty = GetCount() == 0;
    if (pOwner != nullptr)
        pOwner->SetListEmpty(bEmpty);
    if (bEmpty)
        ShowWindow(SW_HIDE);
    else if (!IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
    return 0;
}

void CZaraGridColumnListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { lpMIS->itemHeight = (UINT)ItemHeight(); }

void CZaraGridColumnListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An empty list box with the focus asks for item -1, which has no column behind it.
    if ((int)lpDIS->itemID < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    HGDIOBJ hOld = ::SelectObject(lpDIS->hDC, GetListFont());
    const int nColumn = (int)lpDIS->itemData;
    const CString strCaption = m_Columns.GetColumnName(nColumn);
    pDC->SetBkMode(TRANSPARENT);
    COLORREF clrText = m_clrText != (COLORREF)-1 ? m_clrText : g_globalData.m_clrWindowText;
    CRect rect = lpDIS->rcItem;
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    // The plain look draws two nested edges for a raised button and shows the selection at the end
    // by inverting the inside. The themed look gets the selection state here instead and may
    // return a text colour; -1 keeps the one chosen above.
    if (!m_bThemed) {
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
        pDC->Draw3dRect(rect, g_globalData.m_clrBtnLight, g_globalData.m_clrBtnDkShadow);
        CRect rectInner = rect;
        rectInner.DeflateRect(1, 1);
        pDC->Draw3dRect(rectInner, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnShadow);
    } else {
        const COLORREF clr =
            CZaraVisualManager::GetInstance()->OnDrawGridColumnChooserItem(GetGrid(), pDC, rect, bSelected);
        if (clr != (COLORREF)-1)
            clrText = clr;
    }
    pDC->SetTextColor(clrText);
    CRect rectText = rect;
    rectText.DeflateRect(1, 1);
    rectText.DeflateRect(5, 0);
    pDC->DrawText(strCaption, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Done after the text, since inverting has to turn text and background together.
    if (!m_bThemed && bSelected) {
        CRect rectInvert = rect;
        rectInvert.DeflateRect(1, 1);
        pDC->InvertRect(rectInvert);
    }
    ::SelectObject(lpDIS->hDC, hOld);
}

BOOL CZaraGridColumnListBox::OnEraseBkgnd(CDC* pDC)
{
    if (m_bThemed) {
        CRect rect;
        GetClientRect(rect);
        // The colour is kept for DrawItem, which runs after the erase and has no other way to
        // learn it.
        m_clrText = CZaraVisualManager::GetInstance()->OnFillGridGroupByBoxBackground(pDC, rect);
        return TRUE;
    }
    m_clrText = (COLORREF)-1;
    return CListBox::OnEraseBkgnd(pDC);
}

void CZaraGridColumnListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The entry is looked up before the base class handles the press. Testing the item rectangles
    // means a press below the last entry hits nothing and starts no drag.
    int nHit = -1;
    CRect rectHit;
    for (int i = 0; i < GetCount() && nHit < 0; i++) {
        CRect rect;
        if (GetItemRect(i, rect) != LB_ERR && rect.PtInRect(point)) {
            nHit = i;
            rectHit = rect;
        }
    }
    CListBox::OnLButtonDown(nFlags, point);
    CZaraGridCtrl* pGrid = GetGrid();
    if (nHit < 0 || pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    // StartColumnDrag gets the rectangle in the grid's coordinates, not the list's.
    MapWindowPoints(pGrid, rectHit);
    pGrid->SetColumnPressPoint(CPoint(0, 0));
    pGrid->StartColumnDrag((int)GetItemData(nHit), rectHit, FALSE, TRUE);
}

void CZaraGridColumnListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CZaraGridCtrl* pGrid = GetGrid();
    // Escape ends a running column drag at a point outside the grid; with no drag in progress it
    // goes to the base class like other keys.
    if (nChar == VK_ESCAPE && pGrid != nullptr && pGrid->GetDraggedColumn() >= 0) {
        pGrid->EndColumnDrag(CPoint(-1, -1), FALSE);
        return;
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}
