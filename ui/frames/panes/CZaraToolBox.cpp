/*
 * Hosts tool pages as the tabs of an outlook-style bar that fills the client area. The bar is
 * created in OnCreate, so pages can be added only after that; until then page lookups give -1 or
 * null. Page numbers are the outlook window's tab indexes, counted from 0. Tab changes and resizes
 * go through OnActivatePage and scroll steps through OnScroll, and both end by setting the scroll
 * buttons from the page's row counts.
 */
#include "CZaraToolBox.h"

#include <oleacc.h>

#include "CZaraOutlookWnd.h"
#include "CZaraToolBoxPage.h"
#include "ZaraControlMessages.h"

IMPLEMENT_DYNCREATE(CZaraToolBox, CZaraDockingControlBar)

BEGIN_MESSAGE_MAP(CZaraToolBox, CZaraDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(ZARA_ONGETGESTURECONFIG, &CZaraToolBox::OnGetGestureConfig)
END_MESSAGE_MAP()

CZaraToolBox::CZaraToolBox() = default;

CZaraToolBox::~CZaraToolBox() = default;

int CZaraToolBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Typed arguments: plain literals would pick the docking bar's overload.
    const UINT nOutlookId = 0;
    const DWORD dwOutlookStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT;
    // The bar starts with an empty rectangle and gets its size from AdjustLayout. Returning -1
    // makes the creation of the whole toolbox fail.
    if (!m_wndOutlook.Create(L"", this, CRect(0, 0, 0, 0), nOutlookId, dwOutlookStyle, static_cast<DWORD>(0)))
        return -1;
    m_wndOutlook.SetBarStyle(CBRS_ALIGN_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_wndOutlook.SetCaptionFollowsTab(FALSE);
    return 0;
}

void CZaraToolBox::AdjustLayout()
{
    if (m_wndOutlook.GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // With SWP_NOMOVE the position 0, 0 is ignored; only the size is applied.
    m_wndOutlook.SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(),
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A new height can change how many rows are hidden, so the scroll buttons are set again.
    const int nActive = GetActivePage();
    if (nActive >= 0)
        OnActivatePage(nActive);
}

void CZaraToolBox::OnSize(UINT nType, int cx, int cy)
{
    CZaraDockingControlBar::OnSize(nType, cx, cy);
    AdjustLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

LRESULT CZaraToolBox::OnGetGestureConfig(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return TRUE;
}

void CZaraToolBox::OnClickTool(int /*nPage*/, int /*nButton*/)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        return;
    // The message does not carry the page or button number; code that needs them has to override
    // this method. For control ID 100 wParam is 100, with notification code 0. Being posted, it is
    // handled after the click's own processing.
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CZaraToolBox::OnShowToolContextMenu(CPoint /*point*/, CZaraToolBoxPage* /*pPage*/, int /*nButton*/)
{
    return FALSE;
}

void CZaraToolBox::UpdateScrollButtons(const CZaraToolBoxPage* pPage)
{
    // The two flags stand for rows scrolled off the top and rows still hidden. With 2 rows
    // scrolled off and none hidden they are TRUE and FALSE. A null page leaves the buttons as they
    // were.
    if (CZaraOutlookWnd* pOutlook = GetOutlookWnd())
        if (pOutlook->GetSafeHwnd() != nullptr && pPage != nullptr)
            pOutlook->EnableScrollButtons(TRUE, pPage->GetScrollRows() > 0, pPage->GetHiddenRows() > 0);
}

void CZaraToolBox::OnActivatePage(int nPage)
{
    UpdateScrollButtons(GetPage(nPage));
}

void CZaraToolBox::OnScroll(BOOL bDown)
{
    CZaraToolBoxPage* pPage = GetPage(GetActivePage());
    if (pPage == nullptr)
        return;
    // The step is not limited here, so the caller has to check the ends. The offset changes first,
    // then the buttons are placed, and only then are the row counts read for the scroll buttons.
    pPage->SetScrollRows(pPage->GetScrollRows() + (bDown ? 1 : -1));
    pPage->ReposButtons();
    UpdateScrollButtons(pPage);
}

int CZaraToolBox::AddToolsPage(CZaraToolBoxPage* pPage, LPCTSTR lpszLabel)
{
    if (pPage == nullptr || m_wndOutlook.GetSafeHwnd() == nullptr)
        return -1;
    // The link to the toolbox is set before the window is created, so the page already has it
    // while its creation messages run.
    pPage->m_pToolBox = this;
    pPage->m_pToolBoxEx = nullptr;
    if (pPage->GetSafeHwnd() == nullptr &&
        !pPage->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_wndOutlook, 0, 0))
        return -1;
    pPage->SetWindowText(lpszLabel);
    // GetActivePage() is below 0 as long as no tab is active, which is the case for the first
    // page.
    if (!m_wndOutlook.AddTab(pPage, TRUE, GetActivePage() < 0, FALSE))
        return -1;
    return GetPageIndex(pPage);
}

CZaraOutlookWnd* CZaraToolBox::GetOutlookWnd() const
{
    // The tabs belong to the window inside the bar, not to the bar itself.
    return m_wndOutlook.GetSafeHwnd() != nullptr ? m_wndOutlook.GetOutlookWnd() : nullptr;
}

int CZaraToolBox::GetActivePage() const
{
    const CZaraOutlookWnd* pOutlook = GetOutlookWnd();
    return pOutlook != nullptr && pOutlook->GetSafeHwnd() != nullptr ? pOutlook->GetActiveTab() : -1;
}

int CZaraToolBox::GetPageIndex(const CZaraToolBoxPage* pPage) const
{
    const CZaraOutlookWnd* pOutlook = GetOutlookWnd();
    if (pOutlook == nullptr || pPage == nullptr)
        return -1;
    for (int i = 0; i < pOutlook->GetTabsNum(); i++) {
        const CWnd* pWnd = pOutlook->GetTabWnd(i);
        // Tabs are matched by window handle, not by object address.
        if (pWnd != nullptr && pWnd->GetSafeHwnd() == pPage->GetSafeHwnd())
            return i;
    }
    return -1;
}

CZaraToolBoxPage* CZaraToolBox::GetPage(int nTab) const
{
    const CZaraOutlookWnd* pOutlook = GetOutlookWnd();
    if (pOutlook == nullptr || nTab < 0 || nTab >= pOutlook->GetTabsNum())
        return nullptr;
    // A tab whose window is of another class also gives null.
    return DYNAMIC_DOWNCAST(CZaraToolBoxPage, pOutlook->GetTabWnd(nTab));
}

// ---- accessibility

HRESULT CZaraToolBox::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    // Tabs are counted whether active or not.
    const CZaraOutlookWnd* pOutlook = GetOutlookWnd();
    *pcountChildren = pOutlook != nullptr ? pOutlook->GetTabsNum() : 0;
    return S_OK;
}

HRESULT CZaraToolBox::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    const CZaraOutlookWnd* pOutlook = GetOutlookWnd();
    // Child IDs count from 1 and tabs from 0: with 3 tabs, ID 3 is tab 2 and ID 4 is refused.
    // CHILDID_SELF, which is 0, is refused too.
    if (varChild.vt != VT_I4 || pOutlook == nullptr || varChild.lVal < 1 || varChild.lVal > pOutlook->GetTabsNum())
        return E_INVALIDARG;
    const CWnd* pPage = pOutlook->GetTabWnd(static_cast<int>(varChild.lVal) - 1);
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return S_FALSE;
    // The object comes with a reference that the caller has to release.
    return ::AccessibleObjectFromWindow(pPage->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                        reinterpret_cast<void**>(ppdispChild));
}

HRESULT CZaraToolBox::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    const CPoint point(static_cast<int>(xLeft), static_cast<int>(yTop));
    const HWND hwnd = ::WindowFromPoint(point);
    // The toolbox answers for itself only where no child window covers it.
    if (hwnd == GetSafeHwnd()) {
        pvarChild->vt = VT_I4;
        pvarChild->lVal = CHILDID_SELF;
        return S_OK;
    }
    if (hwnd == nullptr)
        return S_FALSE;
    // Whatever other window lies at the screen point, at any depth, answers with its own object
    // rather than a child ID.
    pvarChild->vt = VT_DISPATCH;
    return ::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                        reinterpret_cast<void**>(&pvarChild->pdispVal));
}
