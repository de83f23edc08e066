// Default message handlers of CWnd and its own message map.
#include "CWnd.h"
#include "CWinApp.h"
#include "CDC.h"
#include "CMenu.h"
#include "AfxMsgMap.h"
#include "AfxThreadState.h"

// Routes a set of messages to CWnd handlers and gives the On... handlers their base behaviour.
// Handlers for control messages first offer the message to the control it concerns, through
// ReflectLastMsg or SendChildNotifyLastMsg, and call Default when the control did not take it.
// OnNcDestroy is the teardown path, and its steps depend on their order. The plain handlers at the
// end just call Default, which takes no arguments, so plain values that an override changes before
// calling the base have no effect.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CHARTOITEM()
    ON_WM_VKEYTOITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PARENTNOTIFY()
    ON_WM_NCDESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CWnd::OnToolTipText)
END_MESSAGE_MAP()

// ---- handlers that offer the message to the control first

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    // Filled in by ReflectLastMsg and read only when that call reports success.
    LRESULT lResult;
    // A window can be named in its own colour message, as a dialog is in WM_CTLCOLORDLG.
    // Reflecting that would hand it back to the same window, so it goes to Default instead.
    if (pWnd && pWnd->m_hWnd != m_hWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return (HBRUSH)lResult;
    return (HBRUSH)Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        // hwndItem holds the item's menu.
        if (CMenu* pMenu = CMenu::FromHandlePermanent((HMENU)lpDrawItemStruct->hwndItem)) {
            // Only a menu with a permanent CMenu gets here; for other menus control falls through
            // to Default.
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType == ODT_MENU) {
        // The message does not name the menu: look for the item in the popup
        // this window is tracking, else in its menu bar.
        const afxwin_state::ThreadState& ts = afxwin_state::Get();
        HMENU hMenu = nullptr;
        if (ts.hTrackingWindow == m_hWnd && ts.hTrackingMenu)
            hMenu = ts.hTrackingMenu;
        else if (!(GetStyle() & WS_CHILD))  // a child's "menu" is its id
            hMenu = ::GetMenu(m_hWnd);
        CMenu* pMenu = hMenu ? CMenu::FindPopupMenuFromID(hMenu, lpMeasureItemStruct->itemID)
                             : nullptr;
        // With no menu, or no CMenu found for the item, the measuring is left to Default.
        if (pMenu) {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    } else {
        // This structure carries the control's id but no window handle, unlike the draw, compare
        // and delete structures, so the child has to be looked up first.
        CWnd* pChild = GetDescendantWindow((int)lpMeasureItemStruct->CtlID, TRUE);
        if (pChild && pChild->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult;
    // The control's answer is the sort order of the two items, so it has to be passed back as the
    // result of the message.
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return (int)lResult;
    return (int)Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

int CWnd::OnCharToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT lResult;
    // The cast needs no definition of CListBox, but it is right only while CWnd lies at the very
    // start of that class.
    if (pListBox && ReflectLastMsg(reinterpret_cast<CWnd*>(pListBox)->m_hWnd, &lResult))
        return (int)lResult;
    return (int)Default();
}

int CWnd::OnVKeyToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT lResult;
    // Relies on the same class layout as the cast in OnCharToItem.
    if (pListBox && ReflectLastMsg(reinterpret_cast<CWnd*>(pListBox)->m_hWnd, &lResult))
        return (int)lResult;
    return (int)Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // pScrollBar is null when the message comes from the window's own scroll bar; then there is no
    // control to reflect to.
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // The low word is the event. For creation and destruction the high word holds the child's id,
    // so the whole value would not compare equal.
    UINT nEvent = LOWORD(message);
    // For these two events lParam is the child's handle. For mouse button events it holds
    // coordinates, which must not be taken for a handle.
    if ((nEvent == WM_CREATE || nEvent == WM_DESTROY) && ReflectLastMsg((HWND)lParam))
        return;
    Default();
}

// ---- handlers with more than default processing

void CWnd::OnNcDestroy()
{
    HWND hWnd = m_hWnd;
    // Clears the thread's pointers to this object, which may be deleted in PostNcDestroy below.
    if (CWinThread* pThread = AfxGetThread()) {
        if (pThread->m_pMainWnd == this) {
            // The thread's main window is gone: its loop ends.
            pThread->m_pMainWnd = nullptr;
            AfxPostQuitMessage(0);
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }
    // Needs the window still attached: it takes this window's tool out of the thread's tooltip
    // control and clears the record that points here.
    ForgetToolTipHit();
    // Read before Default, so that a change of procedure made during that call can be noticed
    // afterwards.
    WNDPROC pfnWndProc = (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
    Default();
    // The earlier procedure is put back only if Default left the current one in place. If the two
    // differ, something has already replaced it, and that choice must not be overwritten.
    if ((WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == pfnWndProc && m_pfnSuper)
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    ::RemovePropW(hWnd, afxwin_state::kSuperProcProp);
    m_pfnSuper = nullptr;
    Detach();
    // Has to run before PostNcDestroy, since it works on members of this object and cuts the
    // proxy's pointer to it.
    ReleaseAccessibility();
    // Must stay last: an override may delete the object, as CThreadToolTipCtrl does, so no member
    // may be touched after it.
    PostNcDestroy();
}

void CWnd::OnSysColorChange()
{
    // Top-level windows pass the change on to their children.
    if (!(GetStyle() & WS_CHILD)) {
        // The handler has no parameters of its own, so the message is rebuilt from the thread's
        // record of the message last sent.
        const MSG& msg = afxwin_state::Get().lastSentMsg;
        SendMessageToDescendants(m_hWnd, msg.message, msg.wParam, msg.lParam, TRUE, TRUE);
    }
    Default();
}

void CWnd::OnSettingChange(UINT, LPCTSTR)
{
    // A child does not forward: its top-level window already addresses the descendants, and
    // forwarding again at each level would repeat the message.
    if (!(GetStyle() & WS_CHILD)) {
        const MSG& msg = afxwin_state::Get().lastSentMsg;
        SendMessageToDescendants(m_hWnd, msg.message, msg.wParam, msg.lParam, TRUE, TRUE);
    }
    Default();
}

// ---- plain default processing

void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnChildActivate() { Default(); }
// DefWindowProc answers WM_CLOSE by destroying the window, so an override that leaves out this
// call keeps the window open.
void CWnd::OnClose() { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return (BOOL)Default(); }
// A result of -1 stops the creation, and the window is destroyed again.
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
// Here the argument is a pointer to the message's own structure, so what an override writes into
// it does count, unlike changes to plain values.
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnXButtonDblClk(UINT, UINT, CPoint) { Default(); }
void CWnd::OnXButtonDown(UINT, UINT, CPoint) { Default(); }
void CWnd::OnXButtonUp(UINT, UINT, CPoint) { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
// Returned uncut, because the reply to WM_MENUCHAR has two parts: an action in the high word and
// an item in the low word.
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseHWheel(UINT, short, CPoint) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
// FALSE ends the creation, and CreateWindowEx returns null.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseLeave() { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcPaint() { Default(); }
// Default processing validates the update region. An override that neither calls this nor uses
// BeginPaint and EndPaint keeps receiving WM_PAINT.
void CWnd::OnPaint() { Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return (BOOL)Default(); }
UINT CWnd::OnPowerBroadcast(UINT, LPARAM) { return (UINT)Default(); }
LRESULT CWnd::OnPrintClient(CDC*, UINT) { return Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
// FALSE objects to ending the session.
BOOL CWnd::OnQueryEndSession() { return (BOOL)Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnStyleChanging(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
LRESULT CWnd::OnThemeChanged() { return Default(); }
void CWnd::OnTimeChange() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnUniChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnUpdateUIState(UINT, UINT) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
// DefWindowProc produces WM_SIZE and WM_MOVE from this message, so an override that leaves out the
// call can also silence OnSize and OnMove.
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnCompositionChanged() { Default(); }
LRESULT CWnd::OnDpiChanged(WPARAM, LPARAM) { return Default(); }
LRESULT CWnd::OnGetTitleBarInfoEx(WPARAM, LPARAM) { return Default(); }
