/*
 * Hosts the child document frames in a system MDICLIENT window and directs menus, commands, keys
 * and titles between them and the main window. Creation reaches CreateClient, which stores
 * m_hWndMDIClient, the handle on which the other operations depend. MDIGetActive asks that window
 * for the current child, and command routing, title, menu and enabling of window commands follow
 * from its answer. Menus change through MDISetMenu, paired with the popup that GetWindowMenuPopup
 * finds for the window list.
 */
#include "CMDIFrameWnd.h"
#include "CMDIChildWnd.h"
#include "CView.h"
#include "CDocument.h"
#include "CDocTemplate.h"
#include "AfxMsgMap.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(nullptr) {}

// The GetWindowMenuPopup call has its effect through an override; the result is not used here.
BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Derived frames keep the window-list popup of the loaded menu.
    GetWindowMenuPopup(m_hMenuDefault);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (!hMenuBar)
        return nullptr;
    // From the right: the popup that holds the window commands.
    int nItems = ::GetMenuItemCount(hMenuBar);
    // A popup matches as soon as one of its items lies in the window command range. Scanning from
    // the right means that the rightmost of several matches wins.
    for (int i = nItems - 1; i >= 0; i--) {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        // A bar item that is a plain command has no submenu.
        if (!hPopup)
            continue;
        int nPopup = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < nPopup; j++) {
            // An item that opens a nested popup reports (UINT)-1, which is outside the range, so
            // only one level is searched.
            UINT nID = ::GetMenuItemID(hPopup, j);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hPopup;
        }
    }
    return nullptr;
}

// The context is ignored because views live in the child frames, not directly in this one. The
// menu is read from the window itself, which already has it during creation.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    HMENU hMenu = GetWindowMenuPopup(::GetMenu(m_hWnd));
    return CreateClient(lpcs, hMenu ? CMenu::FromHandle(hMenu) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu ? pWindowMenu->m_hMenu : nullptr;
    // The client numbers its children upwards from this id, so the third gets
    // AFX_IDM_FIRST_MDICHILD + 2. OnCommand recognises window-list items by the same constant.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // The size is zero until RecalcLayout places the window, which it finds by the id
    // AFX_IDW_PANE_FIRST. The system reads ccs during this call, so a local is enough.
    m_hWndMDIClient = ::CreateWindowExW(
        WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL |
            MDIS_ALLCHILDSTYLES,
        0, 0, 0, 0, m_hWnd, (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(),
        (LPVOID)&ccs);
    if (!m_hWndMDIClient)
        return FALSE;
    ::BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

// DefFrameProc needs the client handle to serve window-list commands and the children. Messages
// that arrive before CreateClient has finished pass null.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// The flag is written on every path, so callers need not preset it. It describes the active window
// even when that window is no CMDIChildWnd and the result is null.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (pbMaximized)
        *pbMaximized = FALSE;
    if (!m_hWndMDIClient)
        return nullptr;
    // A local receives the state because pbMaximized may be null.
    BOOL bMax = FALSE;
    HWND hWnd = (HWND)::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMax);
    if (pbMaximized)
        *pbMaximized = bMax;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        return nullptr;
    return static_cast<CMDIChildWnd*>(pWnd);
}

// Falls back to this frame, so the result is never null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

// The message goes to this frame's client, so pWnd has to be one of its children. Null is ignored.
void CMDIFrameWnd::MDIActivate(CWnd* pWnd)
{
    if (pWnd)
        ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWnd->m_hWnd, 0);
}

void CMDIFrameWnd::MDIIconArrange() { ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (pWnd)
        ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)pWnd->m_hWnd, 0);
}

void CMDIFrameWnd::MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
// A nonzero lParam reverses the direction; the zero wParam means starting from the active child.
void CMDIFrameWnd::MDIPrev() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1); }

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (pWnd)
        ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pWnd->m_hWnd, 0);
}

// The plain form sends 0, which equals MDITILE_VERTICAL.
void CMDIFrameWnd::MDITile() { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, nType, 0); }
void CMDIFrameWnd::MDICascade() { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, nType, 0); }

// The previous menu is returned, not destroyed, which lets shared template menus be swapped in and
// out. WM_MDISETMENU does not repaint the bar, hence DrawMenuBar.
HMENU CMDIFrameWnd::MDISetMenu(HMENU hFrameMenu, HMENU hWindowMenu)
{
    HMENU hOld = (HMENU)::SendMessageW(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hFrameMenu,
                                       (LPARAM)hWindowMenu);
    ::DrawMenuBar(m_hWnd);
    return hOld;
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    HMENU hOld = MDISetMenu(pFrameMenu ? pFrameMenu->m_hMenu : nullptr,
                            pWindowMenu ? pWindowMenu->m_hMenu : nullptr);
    return hOld ? CMenu::FromHandle(hOld) : nullptr;
}

// Update requests take this path as well as commands, so a child's handler takes precedence over
// the frame's for the same id in both cases.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view and document) first.
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        if (pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// A zero lParam means a menu or accelerator rather than a control. FALSE lets the message reach
// DefFrameProc, which activates the chosen child. Menu commands of the application must therefore
// stay below AFX_IDM_FIRST_MDICHILD, or their handlers are not reached from here.
BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Window-list items belong to the MDI client (default processing).
    if (!lParam && LOWORD(wParam) >= AFX_IDM_FIRST_MDICHILD)
        return FALSE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // Ctrl+F4, Ctrl+F6 of the children, then the frame's own table.
        if (MDIGetActive() && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
        HACCEL hAccel = m_hAccelTable;
        // The command goes to this window and is then routed through OnCommand and OnCmdMsg.
        return hAccel && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Cleared before the style test, so a frame without FWS_ADDTOTITLE does not stay marked.
    m_nIdleFlags &= ~idleTitle;
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CMDIChildWnd* pChild = MDIGetActive();
    BOOL bMaximized = FALSE;
    // The first call gave the child; this one is for the flag. A child that is not maximised shows
    // its document in its own caption, so the frame then passes no name.
    MDIGetActive(&bMaximized);
    CDocument* pDoc = pChild ? pChild->GetActiveDocument() : nullptr;
    // The maximised child's document names the frame.
    if (bAddToTitle && pDoc && bMaximized)
        UpdateFrameTitleForDocument(pDoc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        // Passing TRUE reuses the child's activation path, so its order of menu choice holds here
        // too.
        pChild->OnUpdateFrameMenu(TRUE, pChild, hMenuAlt);
        return;
    }
    if (!hMenuAlt)
        hMenuAlt = m_hMenuDefault;
    if (hMenuAlt && m_hWndMDIClient)
        MDISetMenu(hMenuAlt, GetWindowMenuPopup(hMenuAlt));
}

// The menu changes at once, and the base call also marks it for idle time.
void CMDIFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    OnUpdateFrameMenu(hMenuAlt);
    CFrameWnd::DelayUpdateFrameMenu(hMenuAlt);
}

// Neither the base nor Default is called, since DefFrameProc would stretch the client over the
// whole area, bars included. A minimised frame has no area to lay out.
void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // The bars' layout places the MDI client, not DefFrameProc.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
    (void)cx;
    (void)cy;
}

// Destroying a window also destroys the menu attached to it. Putting the frame's own menu back
// first keeps a template's shared menu alive, so this must precede the rest of the destruction.
void CMDIFrameWnd::OnDestroy()
{
    // The menu shown may be a child's shared one: give back the frame's own.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CFrameWnd::OnDestroy();
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); break;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); break;
    // FALSE reports the command as unhandled, so routing goes on.
    default: return FALSE;
    }
    return TRUE;
}

// Serves ID_WINDOW_NEW too, so that item is greyed when no child is active.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnWindowNew()
{
    // Another frame on the active document.
    CMDIChildWnd* pChild = MDIGetActive();
    CDocument* pDoc = pChild ? pChild->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
    if (!pTemplate)
        return;
    // Two steps: the frame is made with pChild as its model, then its views get their initial
    // update. CMDIChildWnd::LoadFrame does not send that update when it is given a context.
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pChild);
    if (pFrame)
        pTemplate->InitialUpdateFrame(pFrame, pDoc);
}
