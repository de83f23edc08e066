#include "CZaraRibbonBackstageView.h"

#include "CZaraFrameWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonMainButton.h"

IMPLEMENT_DYNAMIC(CZaraRibbonBackstageView, CZaraRibbonPanelMenuBar)

BEGIN_MESSAGE_MAP(CZaraRibbonBackstageView, CZaraRibbonPanelMenuBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CZaraRibbonBackstageView::CZaraRibbonBackstageView(CZaraRibbonBar* pRibbonBar, CZaraRibbonPanel* pPanel)
    : CZaraRibbonPanelMenuBar(pPanel), m_lstHiddenWindows(10)
{
    SetParentRibbonBar(pRibbonBar);
}

CZaraRibbonBackstageView::~CZaraRibbonBackstageView() = default;

BOOL CZaraRibbonBackstageView::Create()
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    CFrameWnd* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetParentFrame() : nullptr;
    if (pFrame == nullptr)
        return FALSE;
    CRect rect;
    pFrame->GetClientRect(rect);
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    pFrame->ScreenToClient(rectBar);
    rect.top = rectBar.top + pBar->GetBackstageTopOffset();
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    if (!CWnd::CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE, rect, pFrame, (UINT)-1))
        return FALSE;
    SetFocus();
    return TRUE;
}

int CZaraRibbonBackstageView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraRibbonPanelMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bOwnsItself = TRUE;
    OnShowBackstage(TRUE);
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    return 0;
}

void CZaraRibbonBackstageView::OnDestroy()
{
    OnShowBackstage(FALSE);
    CZaraRibbonPanelMenuBar::OnDestroy();
}

void CZaraRibbonBackstageView::PostNcDestroy()
{
    // A window that failed to come up leaves the object to its maker.
    if (m_bOwnsItself)
        delete this;
}

BOOL CZaraRibbonBackstageView::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

BOOL CZaraRibbonBackstageView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && OnKey((UINT)pMsg->wParam))
        return TRUE;
    return CZaraRibbonPanelMenuBar::PreTranslateMessage(pMsg);
}

void CZaraRibbonBackstageView::OnShowBackstage(BOOL bShow)
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return;
    if (bShow) {
        m_lstHiddenWindows.RemoveAll();
        for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
            if (pChild == this || pChild == pBar || !pChild->IsWindowVisible())
                continue;
            m_lstHiddenWindows.AddTail(pChild->GetSafeHwnd());
            pChild->ShowWindow(SW_HIDE);
        }
        pFrame->RecalcLayout(TRUE);
    }
    if (auto* pZaraFrame = DYNAMIC_DOWNCAST(CZaraFrameWnd, pFrame))
        pZaraFrame->m_frameImpl.SetBackstageView(bShow ? this : nullptr);
    else if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame))
        pMDIFrame->SetBackstageView(bShow ? this : nullptr);
    if (pBar != nullptr) {
        pBar->OnBackstageMode(bShow);
        if (!bShow && pBar->GetMainButton() != nullptr)
            pBar->GetMainButton()->SetDroppedDown(nullptr);
    }
    pFrame->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        pBar->ForceRecalcLayout(TRUE);
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    }
    if (!bShow) {
        for (POSITION pos = m_lstHiddenWindows.GetHeadPosition(); pos != nullptr;) {
            const HWND hwnd = m_lstHiddenWindows.GetNext(pos);
            if (::IsWindow(hwnd))
                ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        }
        m_lstHiddenWindows.RemoveAll();
        pFrame->RecalcLayout(TRUE);
    }
}
