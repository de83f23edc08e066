/*
 * Implements small tool-style frames whose captions can follow the activation of their owner. With
 * MFS_SYNCACTIVE set, OnNcCreate works out the starting state and sends it as WM_FLOATSTATUS;
 * later changes arrive by the same message. OnFloatStatus turns them into WM_NCACTIVATE, and
 * OnNcActivate records and draws the result.
 */
#include "CMiniFrameWnd.h"
#include "AfxMsgMap.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_MESSAGE(WM_FLOATSTATUS, &CMiniFrameWnd::OnFloatStatus)
    ON_WM_NCACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCCREATE()
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() : m_bActive(FALSE) {}

CMiniFrameWnd::~CMiniFrameWnd() {}

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
                           const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName,
                             DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_strCaption = lpWindowName ? lpWindowName : L"";
    // A popup mini frame is owned by its parent; a child one has an id.
    HWND hWndParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    // The menu argument of a child window carries its id; for a popup nID is dropped.
    HMENU hMenu = (dwStyle & WS_CHILD) ? (HMENU)(UINT_PTR)nID : nullptr;
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, hWndParent, hMenu);
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A system colour used as a class brush is given as its index plus one.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW),
                                           (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    // A thin caption for a captioned mini frame.
    if (cs.style & WS_CAPTION)
        cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return TRUE;
}

BOOL CMiniFrameWnd::OnNcCreate(LPCREATESTRUCT lpcs)
{
    if (!CFrameWnd::OnNcCreate(lpcs))
        return FALSE;
    if (GetStyle() & MFS_SYNCACTIVE) {
        // Start with the caption of the owner's activation.
        HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
        HWND hTop = hOwner ? ::GetAncestor(hOwner, GA_ROOT) : nullptr;
        HWND hActive = ::GetForegroundWindow();
        // Active if the foreground window is the owner's top-level window, is that window's last
        // active popup, or answers FS_SYNCACTIVE with nonzero, as another synchronised mini frame
        // does in OnFloatStatus.
        BOOL bActive = hTop && (hActive == hTop || ::GetLastActivePopup(hTop) == hActive ||
                                ::SendMessageW(hActive, WM_FLOATSTATUS, FS_SYNCACTIVE, 0));
        SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
    }
    return TRUE;
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    // One message may combine several flags. FS_SHOW wins over FS_HIDE, and neither moves, resizes
    // or activates the window.
    if (wParam & (FS_SHOW | FS_HIDE)) {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     ((wParam & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER |
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) && (GetStyle() & MFS_SYNCACTIVE)) {
        // Drawn as the owner is, without the sync test in OnNcActivate.
        ModifyStyle(MFS_SYNCACTIVE, 0);
        SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0);
        // The style must be back before the return below, which reads it to answer an
        // FS_SYNCACTIVE query.
        ModifyStyle(0, MFS_SYNCACTIVE);
    }
    return (GetStyle() & MFS_SYNCACTIVE) && (wParam & FS_SYNCACTIVE);
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    // While both flags are set, m_bActive and the caption stay as they are.
    if ((GetStyle() & MFS_SYNCACTIVE) && (m_nFlags & WF_KEEPMINIACTIVE))
        return FALSE;  // the owner's activation decides
    m_bActive = bActive;
    return (BOOL)DefWindowProc(WM_NCACTIVATE, (WPARAM)bActive, 0);
}

int CMiniFrameWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    return CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void CMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* pMMI)
{
    // The default handling comes first, so that it cannot overwrite the zero minimums.
    Default();
    // Mini frames may be made smaller than a normal window.
    pMMI->ptMinTrackSize.x = 0;
    pMMI->ptMinTrackSize.y = 0;
}
