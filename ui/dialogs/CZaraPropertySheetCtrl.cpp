/*
 * Keeps a child property sheet's tab control and pages stretched over its client area.
 * Initialisation, resizing and tab changes all lead to FitPages, which works out the page margins
 * and keeps them for later calls once they are known. The remaining overrides try the sheet's
 * accelerators before normal message handling, hand caption drags to the parent window, and delete
 * a modeless sheet's object when its window is gone.
 */
#include "CZaraPropertySheetCtrl.h"

#include <afxext.h>

IMPLEMENT_DYNAMIC(CZaraPropertySheetCtrl, CZaraPropertySheet)

CZaraPropertySheetCtrl::CZaraPropertySheetCtrl(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CZaraPropertySheet(pszCaption, pParentWnd, iSelectPage), m_bAutoDelete(TRUE), m_hAccel(nullptr),
      m_nPageMarginX(-1), m_nPageMarginY(-1)
{
}

CZaraPropertySheetCtrl::~CZaraPropertySheetCtrl() {}

BEGIN_MESSAGE_MAP(CZaraPropertySheetCtrl, CZaraPropertySheet)
    ON_WM_SIZE()
    ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CZaraPropertySheetCtrl::OnInitDialog()
{
    const BOOL bResult = CZaraPropertySheet::OnInitDialog();
    // Lets keyboard navigation in the parent dialog step into the sheet's own children.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_bSeparator = FALSE;
    FitPages();
    return bResult;
}

void CZaraPropertySheetCtrl::FitPages()
{
    CWnd* pTab = GetTabControl();
    const BOOL bLibraryTabs = m_wndTab.GetSafeHwnd() != nullptr;
    if (bLibraryTabs) {
        m_wndTab.ShowButtons(FALSE);
        m_wndTab.RecalcLayout();
        pTab = &m_wndTab;
    }
    if (pTab == nullptr || pTab->GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Measuring must come before the tab control is resized below, because it compares the tab
    // control and page at their current sizes. With a 400 by 300 tab client, a first tab ending at
    // 22 and a 390 by 260 page, the display area starts at 24 and is 276 high, so the margins
    // become 10 and 16.
    if (m_nPageMarginX == -1 && m_nPageMarginY == -1) {
        if (m_nLook == PropSheetLook_Tabs && !bLibraryTabs && GetPageCount() > 0) {
            // Measured once the first page exists.
            CRect rectDisplay, rectFirstTab;
            pTab->GetClientRect(rectDisplay);
            CPropertyPage* pFirst = GetPage(0);
            if (::SendMessageW(pTab->GetSafeHwnd(), TCM_GETITEMRECT, 0, (LPARAM)&rectFirstTab) &&
                pFirst->GetSafeHwnd() != nullptr) {
                rectDisplay.top = rectFirstTab.bottom + 2;
                CRect rectPage;
                pFirst->GetClientRect(rectPage);
                m_nPageMarginX = rectDisplay.Width() - rectPage.Width();
                m_nPageMarginY = rectDisplay.Height() - rectPage.Height();
            }
        } else {
            m_nPageMarginX = m_nPageMarginY = 0;
        }
    }
    // Unmeasured margins stay -1: the pages reach one pixel past the client
    // until the first page exists to measure them.
    const int nMarginX = m_nPageMarginX;
    const int nMarginY = m_nPageMarginY;
    pTab->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < GetPageCount(); i++) {
        CPropertyPage* pPage = GetPage(i);
        if (pPage->GetSafeHwnd() == nullptr)
            continue;
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        ScreenToClient(rectPage);
        // The page keeps its top left corner and only its size changes. In a client 300 high, a
        // page at top 24 with margin 16 becomes 260 high.
        pPage->SetWindowPos(nullptr, rectPage.left, rectPage.top, rectClient.Width() - nMarginX,
                            rectClient.Height() - rectPage.top - nMarginY, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraPropertySheetCtrl::OnSize(UINT nType, int cx, int cy)
{
    // Painting stays off while the tab control and pages move, so the steps in between do not
    // show; the full redraw at the end makes up for it.
    SendMessage(WM_SETREDRAW, FALSE);
    CZaraPropertySheet::OnSize(nType, cx, cy);
    FitPages();
    CPropertyPage* pActive = GetActivePage();
    if (m_wndTab.GetSafeHwnd() != nullptr && pActive != nullptr)
        OnPageActivated(pActive);
    if (CZaraPropertyPage* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pActive))
        pPage->AdjustControlsLayout();
    SendMessage(WM_SETREDRAW, TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

BOOL CZaraPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pNMH = reinterpret_cast<const NMHDR*>(lParam);
    if (pNMH != nullptr && pNMH->code == TCN_SELCHANGE)
        FitPages();
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CZaraPropertySheetCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (m_hAccel != nullptr && ::TranslateAcceleratorW(GetSafeHwnd(), m_hAccel, pMsg))
        return TRUE;
    return CZaraPropertySheet::PreTranslateMessage(pMsg);
}

void CZaraPropertySheetCtrl::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A child sheet hands the press to its parent, so that the drag moves the parent. The point is
    // already in screen coordinates and needs no conversion.
    if (m_Impl.m_bDragClientArea && nHitTest == HTCAPTION && GetParent() != nullptr) {
        GetParent()->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        return;
    }
    CZaraPropertySheet::OnNcLButtonDown(nHitTest, point);
}

void CZaraPropertySheetCtrl::PostNcDestroy()
{
    CZaraPropertySheet::PostNcDestroy();
    // The delete must stay the last statement, as no member may be used after it. With automatic
    // deletion on, a modeless sheet has to be allocated with new.
    if (m_bModeless && m_bAutoDelete)
        delete this;
}
