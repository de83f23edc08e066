/*
 * Borrows a page window from its parent, shows it in a popup and hands it back on closing.
 * OnCreate notes the old parent and adopts the page, and OnSize keeps it filling the client area.
 * Escape, cancel mode and lost activation lead to ClosePopup, which returns the page at once but
 * only posts WM_CLOSE, so the running handler can finish first. The object deletes itself in
 * PostNcDestroy and so must be created with new.
 */
#include "CZaraOutlookPopupWnd.h"

#include "CZaraGlobalData.h"
#include "CZaraOutlookBar.h"
#include "CZaraOutlookWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraShadowWnd.h"

namespace {

const CString& PopupClassName()
{
    static const CString s_strClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                            nullptr);
    return s_strClass;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZaraOutlookPopupWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CZaraOutlookPopupWnd::CZaraOutlookPopupWnd(CWnd* pPage)
    : m_hwndPage(pPage != nullptr ? pPage->GetSafeHwnd() : nullptr), m_hwndOldParent(nullptr), m_pShadow(nullptr)
{
}

CWnd* CZaraOutlookPopupWnd::GetPage() const
{
    if (m_hwndPage == nullptr || !::IsWindow(m_hwndPage) || ::GetParent(m_hwndPage) != m_hWnd)
        return nullptr;
    // Yields only a CWnd that MFC already keeps for the handle; a page whose object is gone gives
    // null, not a temporary wrapper.
    return CWnd::FromHandlePermanent(m_hwndPage);
}

CZaraOutlookPopupWnd::~CZaraOutlookPopupWnd() = default;

BOOL CZaraOutlookPopupWnd::Create(const RECT& rect)
{
    CWnd* pOwner = AfxGetMainWnd();
    return CWnd::CreateEx(WS_EX_DLGMODALFRAME, PopupClassName(), L"", WS_POPUP | WS_VISIBLE | WS_BORDER, rect,
                          pOwner, 0);
}

int CZaraOutlookPopupWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // If the page's window is already gone, the popup opens empty and m_hwndOldParent stays null,
    // which makes GivePageBack do nothing.
    if (m_hwndPage != nullptr && ::IsWindow(m_hwndPage)) {
        m_hwndOldParent = ::GetParent(m_hwndPage);
        ::SetParent(m_hwndPage, m_hWnd);
        ::ShowWindow(m_hwndPage, SW_SHOWNOACTIVATE);
        ::SetFocus(m_hwndPage);
    }
    // The shadow cannot be made on a palette display.
    if (g_globalData.m_bLayeredWindows && g_globalData.m_nBitsPerPixel > 8) {
        m_pShadow = new CZaraShadowWnd(this, 5);
        m_pShadow->SetKeeper(&m_pShadow);
        // A frame whose window could not be made has deleted itself.
        if (m_pShadow->Create())
            m_pShadow->UpdatePosition();
        else
            m_pShadow = nullptr;
    }
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return 0;
}

void CZaraOutlookPopupWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (CWnd* pPage = GetPage())
        pPage->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pShadow != nullptr && m_pShadow->GetSafeHwnd() != nullptr)
        m_pShadow->UpdatePosition();
}

void CZaraOutlookPopupWnd::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    // The device context covers the whole window, so the client area is moved into window
    // coordinates and cut out: a window at (100, 50) with its client area at (103, 53) excludes
    // from (3, 3), and the fill colours just the border.
    dc.ExcludeClipRect(rectClient);
    CBrush brush(g_globalData.m_clrBarShadow);
    dc.FillRect(rectWindow, &brush);
}

BOOL CZaraOutlookPopupWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Nothing is erased because the page covers the client area; erasing would only flicker.
    return TRUE;
}

void CZaraOutlookPopupWnd::ClosePopup()
{
    if (CZaraPopupMenu::GetActive() != nullptr)
        return;
    GivePageBack();
    PostMessage(WM_CLOSE);
}

// Can be called repeatedly: after the first return the page's parent is no longer this window, so
// OnDestroy after ClosePopup leaves the page alone.
void CZaraOutlookPopupWnd::GivePageBack()
{
    const HWND hwndPage = m_hwndPage;
    if (hwndPage == nullptr || !::IsWindow(hwndPage) || m_hwndOldParent == nullptr || !::IsWindow(m_hwndOldParent) ||
        ::GetParent(hwndPage) != m_hWnd)
        return;
    ::ShowWindow(hwndPage, SW_HIDE);
    ::SetParent(hwndPage, m_hwndOldParent);
}

BOOL CZaraOutlookPopupWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        ClosePopup();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CZaraOutlookPopupWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    ClosePopup();
}

void CZaraOutlookPopupWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        ClosePopup();
}

void CZaraOutlookPopupWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive)
        ClosePopup();
}

void CZaraOutlookPopupWnd::OnDestroy()
{
    // Destroyed without closing (its owner going first, say), the popup
    // would take the page and leave the outlook window's tab without it.
    GivePageBack();
    CWnd::OnDestroy();
}

void CZaraOutlookPopupWnd::OnNcDestroy()
{
    // The shadow is kept only with its window: a frame that deletes itself
    // with it.
    if (m_pShadow != nullptr && m_pShadow->GetSafeHwnd() != nullptr) {
        m_pShadow->ShowWindow(SW_HIDE);
        m_pShadow->DestroyWindow();
    }
    m_pShadow = nullptr;
    // The page's old parent is the outlook window, or an outlook bar (or a
    // window inside one) that holds it.
    CZaraOutlookWnd* pOutlook = nullptr;
    // The walk goes up from the old parent and stops at the first outlook window found, directly
    // or through its bar.
    for (CWnd* pWnd = CWnd::FromHandle(m_hwndOldParent); pWnd != nullptr && pOutlook == nullptr;
         pWnd = pWnd->GetParent()) {
        pOutlook = DYNAMIC_DOWNCAST(CZaraOutlookWnd, pWnd);
        if (CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, pWnd))
            pOutlook = pBar->GetOutlookWnd();
    }
    // OpenPagePopup refuses while a popup is open, so the outlook window has to hear that this one
    // has gone.
    if (pOutlook != nullptr)
        pOutlook->SetPopupOpen(FALSE);
    // Must stay last: the base class ends by calling PostNcDestroy, which deletes this object.
    CWnd::OnNcDestroy();
}

void CZaraOutlookPopupWnd::PostNcDestroy()
{
    delete this;
}
