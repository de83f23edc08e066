/*
 * Runs a document frame as a child of the system MDI client window. LoadFrame passes through
 * Create to CWnd::CreateEx, carrying the creation context that OnCreate unwraps, and stores the
 * template's menu and accelerators once the window exists. Requests to activate, maximise, restore
 * or destroy are sent to the client, and its WM_MDIACTIVATE comes back to OnMDIActivate, which
 * changes the main menu, activates the view and marks the title. GetMDIFrame links the child to
 * the outer frame for menus, titles, accelerators and the message bar.
 */
#include "CMDIChildWnd.h"
#include "CMDIFrameWnd.h"
#include "CMultiDocTemplate.h"
#include "CDocument.h"
#include "CView.h"
#include "AfxMsgMap.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() : m_hMenuShared(nullptr) {}

// The base runs first, so the child bits added here hold whatever styles the base or the caller
// chose.
BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The document name alone is the child's caption.
    cs.style &= ~FWS_PREFIXTITLE;
    cs.style |= WS_CHILD;
    cs.dwExStyle |= WS_EX_MDICHILD;
    return TRUE;
}

// Without pParentWnd the application's main window serves, provided it is an MDI frame. Returns
// FALSE when no frame with a client window is found.
BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (!pParentWnd) {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain && pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            pParentWnd = static_cast<CMDIFrameWnd*>(pMain);
    }
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient)
        return FALSE;
    // Stored before the window exists, so creation handlers can already read it. A null name
    // leaves m_strTitle as it was.
    if (lpszWindowName)
        m_strTitle = lpszWindowName;
    // The edges {10, 20, 310, 220} give position 10, 20 and size 300 by 200. The comparison with
    // rectDefault is by value, so a copy of it also selects the system's placement.
    int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    if (::EqualRect(&rect, &rectDefault))
        x = y = cx = cy = CW_USEDEFAULT;
    // A visible maximised sibling keeps the new child maximised too.
    BOOL bMaximized = FALSE;
    pParentWnd->MDIGetActive(&bMaximized);
    if (bMaximized)
        dwStyle |= WS_MAXIMIZE;
    // The parent is the client window, not the frame. WS_EX_MDICHILD makes the system wrap
    // pContext in an MDICREATESTRUCT, which OnCreate relies on.
    return CWnd::CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, x, y,
                          cx, cy, pParentWnd->m_hWndMDIClient, nullptr, (LPVOID)pContext);
}

// A pParentWnd that is not an MDI frame is treated as null, which leaves the choice of parent to
// Create.
BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    m_nIDHelp = nIDResource;
    CString strFull = AfxLoadFrameString(nIDResource);
    // Part 0 is the text before the first "\n": "Text\nDoc" gives "Text".
    AfxExtractSubString(m_strTitle, strFull, 0);
    CMDIFrameWnd* pFrame = pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                               ? static_cast<CMDIFrameWnd*>(pParentWnd)
                               : nullptr;
    // Create assigns its name argument to m_strTitle, so the name comes from a second string and
    // not from the target of that assignment.
    CString strTitle = m_strTitle;
    if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pFrame, pContext))
        return FALSE;  // the object is gone
    // Menu and accelerators come from a multiple-document template.
    if (pContext && pContext->m_pNewDocTemplate &&
        pContext->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
        CMultiDocTemplate* pTemplate = static_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate);
        // Set only after creation: an activation during Create still finds m_hMenuShared null and
        // can install only a menu supplied by the document.
        SetHandles(pTemplate->m_hMenuShared, pTemplate->m_hAccelTable);
    }
    // With a context, the views still need their WM_INITIALUPDATE from whoever supplied it.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

// A null creation record, or a null lParam inside it, reaches OnCreateHelper as a null context.
int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The creation parameter comes wrapped in the MDI creation record.
    MDICREATESTRUCT* pMDI = static_cast<MDICREATESTRUCT*>(lpCreateStruct->lpCreateParams);
    CCreateContext* pContext = pMDI ? reinterpret_cast<CCreateContext*>(pMDI->lParam) : nullptr;
    return OnCreateHelper(lpCreateStruct, pContext);
}

// MDI children need DefMDIChildProc for the system's handling of maximising, sizing and child
// navigation. The Default() calls in the handlers end here too.
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

// Climbs two levels, from child to client to frame. The permanent lookup makes no temporary
// wrapper, and the result is null when the chain is broken or the outer window is of another
// class, so callers test it.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    HWND hClient = ::GetParent(m_hWnd);
    HWND hFrame = hClient ? ::GetParent(hClient) : nullptr;
    CWnd* pFrame = CWnd::FromHandlePermanent(hFrame);
    if (!pFrame || !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    return static_cast<CMDIFrameWnd*>(pFrame);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // MDI children go through their client so it updates its list.
    MDIDestroy();
    // The object may already be deleted with its window, so no member is read after MDIDestroy.
    return TRUE;
}

void CMDIChildWnd::MDIDestroy()
{
    // The fallback names CWnd explicitly, because the virtual DestroyWindow would call back into
    // this method without end.
    HWND hClient = ::GetParent(m_hWnd);
    if (hClient)
        ::SendMessageW(hClient, WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
    else
        CWnd::DestroyWindow();
}

void CMDIChildWnd::MDIActivate()
{
    if (HWND hClient = ::GetParent(m_hWnd))
        ::SendMessageW(hClient, WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIMaximize()
{
    if (HWND hClient = ::GetParent(m_hWnd))
        ::SendMessageW(hClient, WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIRestore()
{
    if (HWND hClient = ::GetParent(m_hWnd))
        ::SendMessageW(hClient, WM_MDIRESTORE, (WPARAM)m_hWnd, 0);
}

// Only stores the handles. The menu appears at the next OnUpdateFrameMenu, while the accelerators
// apply from the next key message.
void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel)
{
    m_hMenuShared = hMenu;
    m_hAccelTable = hAccel;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    BOOL bVisible = IsWindowVisible();
    // With -1, a hidden child is shown normally and a minimised one restored; a visible,
    // unminimised one keeps -1 and skips ShowWindow.
    if (nCmdShow == -1)
        nCmdShow = bVisible ? (IsIconic() ? SW_RESTORE : -1) : SW_SHOWNORMAL;
    if (nCmdShow != -1) {
        // Shown, the child may be activated, and an activation handler may
        // close it: the handle tells, nothing of the object is read.
        const HWND hWnd = m_hWnd;
        ShowWindow(nCmdShow);
        if (!::IsWindow(hWnd))
            return;
    }
    MDIActivate();
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The child's table works in its MDI frame, whose menu carries it.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable) {
        CMDIFrameWnd* pFrame = GetMDIFrame();
        // The resulting WM_COMMAND goes to the MDI frame, whose OnCmdMsg offers it to the active
        // child first.
        return pFrame && ::TranslateAcceleratorW(pFrame->m_hWnd, m_hAccelTable, pMsg);
    }
    return FALSE;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    m_nIdleFlags &= ~idleTitle;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc && (GetStyle() & FWS_ADDTOTITLE)) {
        // Only the document name (and window number) in a child's caption.
        CString strText = pDoc->GetTitle();
        // Document "Report" with window number 2 becomes "Report:2"; numbers of 0 and below add
        // nothing.
        if (m_nWindow > 0)
            strText.AppendFormat(L":%d", m_nWindow);
        AfxSetWindowText(m_hWnd, strText);
    }
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(bAddToTitle);
}

// The menu is hMenuAlt, else the document's default while activating, else the shared one. When
// child A yields to B, A's call changes nothing because pActivateWnd is B, and B's own call
// installs its menu. When the last child goes, pActivateWnd is null and the frame's menu returns.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (!pFrame)
        return;
    if (!hMenuAlt && bActivate) {
        if (CDocument* pDoc = GetActiveDocument())
            hMenuAlt = pDoc->GetDefaultMenu();
    }
    if (!hMenuAlt)
        hMenuAlt = m_hMenuShared;
    if (hMenuAlt && bActivate) {
        pFrame->MDISetMenu(hMenuAlt, pFrame->GetWindowMenuPopup(hMenuAlt));
    } else if (!bActivate && !pActivateWnd) {
        // The last child went: the frame's own menu.
        pFrame->MDISetMenu(pFrame->m_hMenuDefault, pFrame->GetWindowMenuPopup(pFrame->m_hMenuDefault));
    }
}

// Runs for both the child losing activation and the one gaining it. The title is only marked, so
// several switches before idle time need one update.
void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (bActivate) {
        // The view takes the focus; the frame's title names our document.
        if (CView* pView = GetActiveView())
            pView->OnActivateView(TRUE, pView, pView);
        if (CMDIFrameWnd* pFrame = GetMDIFrame())
            pFrame->DelayUpdateFrameTitle();
    }
    Default();
    (void)pDeactivateWnd;
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // A view or control that refuses activation keeps this child from coming forward.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    MDIActivate();
    return nResult;
}

void CMDIChildWnd::OnWindowPosChanging(WINDOWPOS* lpWndPos) { Default(); (void)lpWndPos; }

BOOL CMDIChildWnd::OnNcActivate(BOOL bActive) { return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0); }

// The frame is looked up while the window still has its parents, before the base handler runs.
void CMDIChildWnd::OnDestroy()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->DelayUpdateFrameTitle();
    CFrameWnd::OnDestroy();
}

CWnd* CMDIChildWnd::GetMessageBar()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame ? pFrame->GetMessageBar() : nullptr;
}
