#include "CZaraMainClientAreaWnd.h"

#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNAMIC(CZaraMainClientAreaWnd, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CZaraMainClientAreaWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_STYLECHANGING()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_MESSAGE(WM_MDISETMENU, &CZaraMainClientAreaWnd::OnMDISetMenu)
    ON_MESSAGE(WM_MDIREFRESHMENU, &CZaraMainClientAreaWnd::OnMDIRefreshMenu)
    ON_MESSAGE(WM_MDIDESTROY, &CZaraMainClientAreaWnd::OnMDIDestroy)
END_MESSAGE_MAP()
// clang-format on

CZaraMainClientAreaWnd::CZaraMainClientAreaWnd() : m_bTabbedMode(FALSE), m_bGroupedMode(FALSE) {}

CZaraMainClientAreaWnd::~CZaraMainClientAreaWnd() = default;

CZaraMDIFrameWnd* CZaraMainClientAreaWnd::GetMDIFrame() const
{
    return DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, GetParent());
}

BOOL CZaraMainClientAreaWnd::KeepsClientEdge() const
{
    if (m_bGroupedMode)
        return FALSE;
    const HWND hwndActive = reinterpret_cast<HWND>(::SendMessageW(GetSafeHwnd(), WM_MDIGETACTIVE, 0, 0));
    return hwndActive != nullptr && (::GetWindowLongW(hwndActive, GWL_STYLE) & WS_SYSMENU) != 0;
}

void CZaraMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CRect rectOld;
    GetWindowRect(rectOld);
    GetParent()->ScreenToClient(rectOld);
    const CRect rectNew(lpClientRect);
    SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (CZaraMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnClientResized(rectOld, rectNew);

    // Minimised children keep their distance from the bottom edge.
    const int nDelta = rectNew.Height() - rectOld.Height();
    for (HWND hwnd = ::GetWindow(GetSafeHwnd(), GW_CHILD); nDelta != 0 && hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (::IsZoomed(hwnd))
            break;
        if (!::IsIconic(hwnd))
            continue;
        CRect rectChild;
        ::GetWindowRect(hwnd, rectChild);
        ScreenToClient(rectChild);
        ::SetWindowPos(hwnd, nullptr, rectChild.left, std::max(0, static_cast<int>(rectChild.top) + nDelta), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

BOOL CZaraMainClientAreaWnd::OnEraseBkgnd(CDC* pDC)
{
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr && pFrame->OnFillClientBackground(pDC))
        return TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    if (CZaraVisualManager::GetInstance()->FillMDIClientBackground(pDC, rectClient))
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CZaraMainClientAreaWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    // Only the other extended styles change: the edge follows the mode.
    if (nStyleType == GWL_EXSTYLE && !KeepsClientEdge())
        lpStyleStruct->styleNew &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    if (CZaraMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnClientStyleChanging(nStyleType, lpStyleStruct);
    Default();
}

void CZaraMainClientAreaWnd::OnNcPaint()
{
    if ((GetStyle() & WS_BORDER) == 0 && (GetExStyle() & WS_EX_CLIENTEDGE) == 0) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.TopLeft());
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    dc.ExcludeClipRect(rectClient);
    CZaraVisualManager::GetInstance()->OnDrawControlBorder(&dc, rectWindow, this, CZaraToolBarImages::s_bIsDrawOnGlass);
    dc.SelectClipRgn(nullptr);
}

BOOL CZaraMainClientAreaWnd::OnNcActivate(BOOL /*bActive*/)
{
    const BOOL bResult = static_cast<BOOL>(Default());
    SendMessage(WM_NCPAINT);
    return bResult;
}

LRESULT CZaraMainClientAreaWnd::OnMDISetMenu(WPARAM wParam, LPARAM lParam)
{
    // The menu bar shows the frame menu; Windows keeps only the window list.
    // No frame menu means no change, not the frame's default one.
    HMENU hMenuFrame = reinterpret_cast<HMENU>(wParam);
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    if (hMenuFrame != nullptr && (pFrame == nullptr || pFrame->HandleMDIMenu(hMenuFrame) || pFrame->m_bDetached))
        hMenuFrame = nullptr;
    return DefWindowProc(WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuFrame), lParam);
}

LRESULT CZaraMainClientAreaWnd::OnMDIRefreshMenu(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    CZaraMenuBar* pMenuBar = pFrame != nullptr ? pFrame->m_frameImpl.m_pMenuBar : nullptr;
    if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr)
        pFrame->GetWindowMenuPopup(pMenuBar->GetMenu());
    return lResult;
}

LRESULT CZaraMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM /*lParam*/)
{
    const HWND hwndChild = reinterpret_cast<HWND>(wParam);
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();

    // A detached frame goes with its last child.
    BOOL bCloseFrame = FALSE;
    if (pFrame != nullptr && pFrame->m_bDetached && !pFrame->m_bInClose) {
        int nChildren = 0;
        BOOL bFound = FALSE;
        for (HWND hwnd = ::GetWindow(GetSafeHwnd(), GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
            if (DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd)) != nullptr) {
                nChildren++;
                bFound = bFound || hwnd == hwndChild;
            }
        }
        bCloseFrame = bFound && nChildren == 1;
    }
    const BOOL bLockRedraw =
        !CZaraMDIFrameWnd::m_bSkipRedrawLock && (pFrame == nullptr || !pFrame->m_bInClose);
    if (bLockRedraw)
        SendMessage(WM_SETREDRAW, FALSE);

    const LRESULT lResult = Default();

    if (bLockRedraw) {
        SendMessage(WM_SETREDRAW, TRUE);
        if (pFrame != nullptr)
            pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    if (bCloseFrame)
        pFrame->PostMessage(WM_CLOSE);
    return lResult;
}
