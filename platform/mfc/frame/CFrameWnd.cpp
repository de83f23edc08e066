/*
 * Runs a frame window: it creates the client view, lays out control bars around it, routes
 * commands and keeps caption, menu and message bar current. Commands go to the active view first,
 * then the frame, then the application, so the active view pointer steers most of the behaviour.
 * Costly updates are noted as bits in m_nIdleFlags and carried out at the next idle message.
 * Closing asks the document first and may hand over to it, in which case the document destroys the
 * frame. A frame deletes itself with its window, so it must be made with new and not used after a
 * failed creation.
 */
#include "CFrameWnd.h"
#include "CPreviewView.h"
#include "CView.h"
#include "CDocument.h"
#include "CDocTemplate.h"
#include "CControlBar.h"
#include "CDockState.h"
#include "CWinApp.h"
#include "AfxMsgMap.h"
#include "AfxThreadState.h"

#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);
// OnUpdateKeyIndicator reads the lock keys through this pointer, so the source of the key state
// can be exchanged.
CFrameWnd::PFN_GETKEYSTATE CFrameWnd::s_pfnGetKeyState = &::GetKeyState;

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_INITMENU()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_WM_ERASEBKGND()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_DROPFILES()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_ACTIVATETOPLEVEL, &CFrameWnd::OnActivateTopLevel)
    ON_MESSAGE(WM_COMMANDHELP, &CFrameWnd::OnCommandHelp)
    ON_MESSAGE(WM_HELPHITTEST, &CFrameWnd::OnHelpHitTest)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_CONTEXT_HELP, &CFrameWnd::OnUpdateContextHelp)
END_MESSAGE_MAP()

namespace afxframe_detail {

// Menu items with no handler are disabled only below the system commands.
const UINT kFirstSystemCommand = 0xF000;

// The string-table prompt of a system command.
UINT PromptOfSysCommand(UINT nItemID)
{
    // System commands are 16 apart, so the shift turns them into consecutive string ids: SC_SIZE
    // (0xF000) gives offset 0, SC_MOVE (0xF010) gives 1. The low four bits, which the system uses
    // itself, drop out.
    return AFX_IDS_SCFIRST + ((nItemID - SC_SIZE) >> 4);
}

}  // namespace afxframe_detail

void AFXAPI AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew)
{
    if (!hWndCtrl)
        return;
    if (!lpszNew)
        lpszNew = L"";
    // Setting an unchanged text would repaint the caption for nothing, so texts of up to 255
    // characters are compared first.
    int nNewLen = (int)wcslen(lpszNew);
    wchar_t szOld[256];
    // Longer texts are always set; shorter ones only when they differ.
    if (nNewLen >= (int)(sizeof(szOld) / sizeof(szOld[0])) ||
        ::GetWindowTextW(hWndCtrl, szOld, (int)(sizeof(szOld) / sizeof(szOld[0]))) != nNewLen ||
        wcscmp(szOld, lpszNew) != 0)
        ::SetWindowTextW(hWndCtrl, lpszNew);
}

CString AFXAPI AfxLoadFrameString(UINT nID)
{
    CString str;
    // Id 0 and a missing string both give an empty result, not an error.
    if (nID != 0 && !str.LoadString(nID))
        str.Empty();
    return str;
}

// m_nWindow starts at -1, meaning not numbered yet; the caption shows a number only when it is
// above 0.
CFrameWnd::CFrameWnd()
    : m_nIDTracking(0), m_nIDLastMessage(0), m_bHelpMode(FALSE), m_bAutoMenuEnable(TRUE), m_nWindow(-1),
      m_hMenuDefault(nullptr), m_hAccelTable(nullptr), m_rectBorder(0, 0, 0, 0), m_pNotifyHook(nullptr),
      m_nIDHelp(0), m_bInRecalcLayout(FALSE), m_nIDResource(0), m_nIdleFlags(0), m_hMenuAlt(nullptr),
      m_pViewActive(nullptr), m_lpfnCloseProc(nullptr)
{
}

CFrameWnd::~CFrameWnd()
{
    // Bars outlive nothing of ours, but must not point back at a dead frame.
    POSITION pos = m_listControlBars.GetHeadPosition();
    // The frame does not own the bars, so they are only unlinked here, and only those whose dock
    // site is this frame.
    while (pos) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_pDockSite == this)
            pBar->m_pDockSite = nullptr;
    }
    m_listControlBars.RemoveAll();
}

BOOL CFrameWnd::IsFrameWnd() const { return TRUE; }

// ---------------------------------------------------------------------------
// Creation

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class is registered only when the caller named none. Its icon comes from the frame's
    // resource id, with the stock application icon as the fallback.
    if (!cs.lpszClass) {
        HICON hIcon = nullptr;
        if (m_nIDResource != 0)
            hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(m_nIDResource));
        if (!hIcon)
            hIcon = ::LoadIconW(nullptr, (LPCWSTR)IDI_APPLICATION);
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1), hIcon);
    }
    // The document name goes first, as the shell shows it.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCTSTR lpszMenuName,
                       DWORD dwExStyle, CCreateContext* pContext)
{
    // Kept apart from the window text, because captions are later composed from this title and the
    // document's name.
    if (lpszWindowName)
        m_strTitle = lpszWindowName;
    HMENU hMenu = nullptr;
    // For a child window the menu argument of the creation call is its control id, so no menu is
    // loaded for one.
    if (lpszMenuName && !(dwStyle & WS_CHILD)) {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, (LPCWSTR)RT_MENU);
        hMenu = ::LoadMenuW(hInst, lpszMenuName);
    }
    HWND hWndParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    // A failed creation has already deleted this object (PostNcDestroy).
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, hWndParent, hMenu,
                  (LPVOID)pContext)) {
        // The menu was never attached to a window, so it has to be freed here. Only locals may be
        // used at this point.
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext)
{
    // Must be set before Create, since PreCreateWindow takes the icon from it.
    m_nIDResource = nIDResource;
    m_nIDHelp = nIDResource;
    // The title is the first part of the resource string; the rest belongs to
    // the document template.
    CString strFull = AfxLoadFrameString(nIDResource);
    // Parts are separated by newlines: from "Editor\nDoc\n..." the title is "Editor".
    AfxExtractSubString(m_strTitle, strFull, 0);
    HINSTANCE hInst = AfxGetInstanceHandle();
    LPCWSTR lpszMenu = nullptr;
    // The menu is optional; a frame without such a resource is still created.
    if (::FindResourceW(hInst, MAKEINTRESOURCEW(nIDResource), (LPCWSTR)RT_MENU))
        lpszMenu = MAKEINTRESOURCEW(nIDResource);
    // Create assigns m_strTitle from the pointer it is given, so it gets a separate copy and not
    // the buffer of the string being written.
    CString strTitle = m_strTitle;
    if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0,
                pContext))
        return FALSE;  // the object is gone
    // Remembered because documents can swap the menu: OnUpdateFrameMenu falls back to this one and
    // OnDestroy puts it back.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCEW(nIDResource));
    // With a context, the initial update is left to whoever passed it, for example through
    // InitialUpdateFrame, when the document is ready.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    // A second call changes nothing and returns FALSE.
    if (m_hAccelTable)
        return FALSE;  // only one table
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCWSTR)RT_ACCELERATOR);
    m_hAccelTable = ::LoadAcceleratorsW(hInst, lpszResourceName);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The pointer Create passed as the window's creation parameter comes back here; it is null
    // when no context was given.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    return OnCreateHelper(lpCreateStruct, pContext);
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // A result of -1 makes the system destroy the window, and Create then reports failure.
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The message bar starts with the idle prompt.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // Done once the client view exists, so it gets its real size; CreateView makes it with an
    // empty rectangle.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A missing view class is no error: the frame is simply created without a client view.
    if (pContext && pContext->m_pNewViewClass) {
        if (!CreateView(pContext, AFX_IDW_PANE_FIRST))
            return FALSE;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (!pObject)
        return nullptr;
    // The class comes from run-time data, so it is checked before the cast; an object that is no
    // window is deleted and refused.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    CWnd* pView = static_cast<CWnd*>(pObject);
    // A view that fails to be created has deleted itself.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0),
                       this, nID, pContext))
        return nullptr;
    return pView;
}

// The last call a window object receives. Frames on the stack or held as members would be deleted
// wrongly here.
void CFrameWnd::PostNcDestroy() { delete this; }

// ---------------------------------------------------------------------------
// Active view and document

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    // Setting the same view again sends no notifications.
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = nullptr;  // no "active" while the old one is told
    if (pViewOld && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // The new view is already the active one when it is told, so a query from inside
    // OnActivateView sees the final state.
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
    OnSetActiveView(pViewNew, bNotify);
    // The caption is left alone here: a title the program set stays until
    // the document's title changes or the frame is updated on purpose.
}

void CFrameWnd::OnSetActiveView(CView*, BOOL) {}

CDocument* CFrameWnd::GetActiveDocument()
{
    // Without an active view there is no active document either, even if the frame has other
    // views.
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    // An active view chosen earlier is kept. Otherwise the first pane is taken without notice, and
    // it hears of its activation only after the frame has been shown.
    if (!GetActiveView()) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        // Views are filled before the window appears, so they don't show up empty first.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        // The main window starts as the command line asked, once.
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            // Used up: later calls get -1, which lets ActivateFrame decide by the window's state.
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView)
            pView->OnActivateView(TRUE, pView, pView);
    }
    // Must follow the showing, because UpdateFrameCounts skips views that are not visible.
    if (pDoc)
        pDoc->UpdateFrameCounts();
    // Needed as well when there is no document, or when the frame stayed hidden and was not
    // counted.
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means "as needed": a hidden frame is shown, a minimized one restored, and a frame that is
    // already open is left alone, also in its stacking order.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        // Show commands that hide, minimize or avoid activation must not raise the window.
        if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE &&
            nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA)
            BringWindowToTop();
    }
}

// ---------------------------------------------------------------------------
// Layout

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Moving the bars can cause further layout requests while this one runs; they are dropped, as
    // the running pass would otherwise nest.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // This pass settles any pending request, so the idle update need not repeat it.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    // The bars take their edges and the first pane gets the rest. m_rectBorder, as set through
    // NegotiateBorderSpace, goes in as the extra space to reserve.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    (void)bNotify;
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    // Several requests before the next idle time merge into one layout.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

// Apart from borderGet, the rectangle holds widths for the four sides, not coordinates. FALSE
// means the command is unknown or the requested space does not fit.
BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    CRect border, request;
    switch (nBorderCmd) {
    case borderGet:
        // Only a query: the free area is calculated and no window is moved.
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, lpRectBorder);
        return TRUE;
    case borderRequest:
        if (!lpRectBorder)
            return TRUE;
        // The request fits when the space left by the bars holds it.
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &border);
        // Left and right are added up: 10 and 15 need 25 units of width, which must fit into the
        // space the bars leave.
        request = *lpRectBorder;
        return request.left + request.right <= border.Width() &&
               request.top + request.bottom <= border.Height();
    case borderSet:
        // A null rectangle gives the reserved space back, with a new layout only if there was any.
        if (!lpRectBorder) {
            if (!m_rectBorder.IsRectNull()) {
                m_rectBorder.SetRectEmpty();
                RecalcLayout();
            }
            return TRUE;
        }
        // Unchanged borders cause no layout, so repeated calls cost little.
        if (!::EqualRect(&m_rectBorder, lpRectBorder)) {
            m_rectBorder = *lpRectBorder;
            RecalcLayout();
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    // A minimized frame has no useful client area; laying out there would squeeze the panes to
    // nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::InModalState() const
{
    // A disabled window is taken as the sign that a modal dialog is running.
    return ::IsWindow(m_hWnd) && !::IsWindowEnabled(m_hWnd);
}

// pState carries what leaving needs from what entering saved, so the same object has to be passed
// to both calls.
void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (!pState)
        return;
    if (bPreview) {
        // Hide the bars, remembering which were shown.
        pState->dwStates = 0;
        POSITION pos = m_listControlBars.GetHeadPosition();
        while (pos) {
            CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
            UINT nID = (UINT)pBar->GetDlgCtrlID();
            // dwStates has one bit per bar and room for 32, so only ids in that range are hidden
            // and remembered. The third id, AFX_IDW_CONTROLBAR_FIRST + 2, uses the bit with value
            // 4.
            if (nID >= AFX_IDW_CONTROLBAR_FIRST && nID < AFX_IDW_CONTROLBAR_FIRST + 32 &&
                pBar->IsWindowVisible()) {
                pState->dwStates |= AFX_CONTROLBAR_MASK(nID);
                pBar->ShowWindow(SW_HIDE);
            }
        }
        // Read before SetMenu detaches it. A detached menu is not destroyed, so the handle stays
        // usable for the way back.
        pState->hMenu = ::GetMenu(m_hWnd);
        ::SetMenu(m_hWnd, nullptr);
        pState->hAccelTable = m_hAccelTable;
        // Without a table, the frame's own accelerators are out of action during preview.
        m_hAccelTable = nullptr;
        pState->pViewActiveOld = m_pViewActive;
        // OnClose asks this function first, so a close request during preview can be turned into
        // leaving preview.
        m_lpfnCloseProc = pState->lpfnCloseProc;
        // The main pane steps aside for the preview view.
        if (CWnd* pPane = GetDlgItem(pState->nIDMainPane)) {
            pPane->ShowWindow(SW_HIDE);
            // Giving up the id frees it for the preview view, which the layout then treats as the
            // main pane.
            pPane->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
        }
    } else {
        // The preview view steps aside (its owner destroys it) for the
        // saved pane.
        if (CWnd* pPreview = GetDlgItem(pState->nIDMainPane)) {
            // The pane id alone does not prove that the preview view holds it, hence the class
            // check.
            if (pPreview->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
                if (GetActiveView() == pPreview)
                    SetActiveView(nullptr, FALSE);
                pPreview->ShowWindow(SW_HIDE);
                // The id is released before the saved pane takes it back below; otherwise two
                // children would share it.
                pPreview->SetDlgCtrlID(0);
            }
        }
        if (CWnd* pPane = GetDlgItem(AFX_IDW_PANE_SAVE)) {
            pPane->SetDlgCtrlID(pState->nIDMainPane);
            pPane->ShowWindow(SW_SHOW);
        }
        ::SetMenu(m_hWnd, pState->hMenu);
        // A null here means there was no table to restore, so a table loaded in the meantime is
        // kept.
        if (pState->hAccelTable)
            m_hAccelTable = pState->hAccelTable;
        m_lpfnCloseProc = nullptr;
        POSITION pos = m_listControlBars.GetHeadPosition();
        while (pos) {
            CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
            UINT nID = (UINT)pBar->GetDlgCtrlID();
            // Bars that were already hidden when preview began have no bit set and stay hidden.
            if (nID >= AFX_IDW_CONTROLBAR_FIRST && nID < AFX_IDW_CONTROLBAR_FIRST + 32 &&
                (pState->dwStates & AFX_CONTROLBAR_MASK(nID)))
                pBar->ShowWindow(SW_SHOWNOACTIVATE);
        }
        // Done after the pane is visible again, so the old view is notified in its normal
        // surroundings.
        if (pState->pViewActiveOld)
            SetActiveView(pState->pViewActiveOld);
    }
    RecalcLayout();
}

// ---------------------------------------------------------------------------
// Title and menu

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The pending request counts as served even if the style below says the caption isn't
    // composed.
    m_nIdleFlags &= ~idleTitle;
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc)
        UpdateFrameTitleForDocument(pDoc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    // With the title "Editor", the document "a.txt" and window number 2, the caption is "a.txt:2 -
    // Editor" under FWS_PREFIXTITLE and "Editor - a.txt:2" otherwise. Without a document name only
    // the title remains, with no dash.
    CString strText;
    CString strDoc;
    if (lpszDocName && *lpszDocName) {
        strDoc = lpszDocName;
        if (m_nWindow > 0)
            strDoc.AppendFormat(L":%d", m_nWindow);
    }
    if (GetStyle() & FWS_PREFIXTITLE) {
        if (!strDoc.IsEmpty()) {
            strText = strDoc;
            if (!m_strTitle.IsEmpty())
                strText += L" - ";
        }
        strText += m_strTitle;
    } else {
        strText = m_strTitle;
        if (!strDoc.IsEmpty()) {
            if (!strText.IsEmpty())
                strText += L" - ";
            strText += strDoc;
        }
    }
    AfxSetWindowText(m_hWnd, strText);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // Child windows have no menu bar.
    if (GetStyle() & WS_CHILD)
        return;
    // The order of choice is the menu passed in, then the document's, then the one the frame was
    // loaded with.
    if (!hMenuAlt) {
        if (CDocument* pDoc = GetActiveDocument())
            hMenuAlt = pDoc->GetDefaultMenu();
        if (!hMenuAlt)
            hMenuAlt = m_hMenuDefault;
    }
    if (::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    // Only stored here; the menu handle must stay valid until the idle update uses it.
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    // The document's table replaces the frame's as a whole; the two are not merged.
    HACCEL hAccel = m_hAccelTable;
    if (CDocument* pDoc = GetActiveDocument()) {
        if (HACCEL hDocAccel = pDoc->GetDefaultAccelerator())
            hAccel = hDocAccel;
    }
    return hAccel;
}

// ---------------------------------------------------------------------------
// Message bar

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // Only the part before the first newline is a prompt; any further parts of the string are
    // ignored.
    CString strFull = AfxLoadFrameString(nID);
    AfxExtractSubString(rMessage, strFull, 0);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Sent, not posted, so the text needs to live only as long as this call.
    SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // Returned at the end, so the sender can put the former prompt back.
    UINT nIDLast = m_nIDLastMessage;
    m_nFlags &= ~WF_NOPOPMSG;
    if (CWnd* pMessageBar = GetMessageBar()) {
        CString strMessage;
        LPCTSTR lpsz = nullptr;
        // A text passed directly wins over an id; with neither, the bar is cleared.
        if (lParam) {
            lpsz = (LPCTSTR)lParam;
        } else if (wParam) {
            GetMessageString((UINT)wParam, strMessage);
            lpsz = strMessage;
        }
        pMessageBar->SetWindowText(lpsz ? lpsz : L"");
    }
    // Both ids are set alike, so the idle update sees no difference and leaves the new message
    // alone. A direct text normally comes with id 0 and therefore also stays.
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    // A menu prompt is being shown; popping the message now would wipe it out.
    if (m_nFlags & WF_NOPOPMSG)
        return 0;
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // Flags of 0xFFFF together with a null menu are the system's signal that the menu has closed.
    if (nFlags == 0xFFFF && !hSysMenu) {
        // The menu closed: back to the idle (or help mode) prompt.
        m_nFlags &= ~WF_NOPOPMSG;
        m_nIDTracking = m_bHelpMode ? AFX_IDS_HELPMODEMESSAGE : AFX_IDS_IDLEMESSAGE;
    } else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP))) {
        // Separators and sub-menu items have no prompt of their own, so the message is cleared.
        m_nIDTracking = 0;
    } else if (nItemID >= afxframe_detail::kFirstSystemCommand) {
        // MDI child entries lie above the system commands and share a single prompt; they must be
        // sorted out before the system command formula is applied.
        m_nIDTracking = nItemID >= AFX_IDM_FIRST_MDICHILD
                            ? (UINT)AFX_IDS_MDICHILD
                            : afxframe_detail::PromptOfSysCommand(nItemID);
    } else {
        m_nIDTracking = nItemID;
    }
    m_nFlags |= WF_NOPOPMSG;
    // Moving within the same item sends nothing; OnSetMessageString brings the two ids level
    // again.
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, (WPARAM)m_nIDTracking);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    Default();
    // Only idling in a menu matters here, and only if the prompt has fallen behind the selected
    // item.
    if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage)
        return;
    SetMessageText(m_nIDTracking);
    (void)pWho;
}

// ---------------------------------------------------------------------------
// Idle update

void CFrameWnd::UpdateFrameTitleAndMenu()
{
    // Menu and title come before the layout, because a changed menu can change the height of the
    // client area.
    if (m_nIdleFlags & idleMenu) {
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout) {
        // The notify bit is read while the argument is built; RecalcLayout then clears both layout
        // bits.
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
        UpdateWindow();
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateFrameTitleAndMenu();
    // Catches a prompt that was chosen by setting m_nIDTracking without sending a message.
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    m_nIdleFlags = 0;
    return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVK;
    // Turns the indicator's command id into the virtual key to ask for. An id not listed is passed
    // on, so another handler can deal with it.
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: nVK = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: nVK = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: nVK = VK_SCROLL; break;
    case ID_INDICATOR_KANA: nVK = VK_KANA; break;
    default:
        pCmdUI->ContinueRouting();
        return;
    }
    // The toggle bit: lit while the lock is on.
    pCmdUI->Enable((s_pfnGetKeyState(nVK) & 1) != 0);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // Works because a bar's control id is the same number as the command that toggles it.
    if (CControlBar* pBar = GetControlBar(pCmdUI->m_nID)) {
        // Reads the style bit and not IsWindowVisible, which would be false for each bar while the
        // frame itself is hidden.
        pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
        return;
    }
    pCmdUI->ContinueRouting();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // FALSE tells the message map that the command was not handled, so it travels on.
    if (!pBar)
        return FALSE;
    // Shows the bar if its style says hidden and the other way round, with the layout done at
    // once.
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Commands

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first target that handles the command ends the search. A view can therefore override a
    // command the frame or application also knows.
    if (CView* pView = GetActiveView()) {
        if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Null for menu and accelerator commands; notifications from controls pass even in help mode.
    HWND hWndCtrl = (HWND)lParam;
    UINT nID = LOWORD(wParam);
    // In help mode a command asks for its help instead of running.
    if (m_bHelpMode && !hWndCtrl && nID != ID_HELP && nID != ID_DEFAULT_HELP &&
        nID != ID_CONTEXT_HELP) {
        // Help mode ends before help opens, so the next command runs normally.
        ExitHelpMode();
        WinHelp(HID_BASE_COMMAND + nID);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnInitMenu(CMenu* pMenu) { CWnd::OnInitMenu(pMenu); }

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    // The system looks after the system menu's items itself.
    if (bSysMenu || !pMenu)
        return;
    // One state object is reused for the whole menu, so index, id and sub-menu have to be set anew
    // for each item.
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = (UINT)pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue;  // separator
        if (state.m_nID == (UINT)-1) {
            // A sub-menu item is updated through its first command and never
            // disabled for want of a handler.
            state.m_pSubMenu = pMenu->GetSubMenu((int)state.m_nIndex);
            if (!state.m_pSubMenu)
                continue;
            // Separators and nested sub-menus in first place carry no command, so such an item is
            // left as it is.
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // Items without a handler are greyed only if m_bAutoMenuEnable is on and the id is
            // below 0xF000, so system commands are never switched off here.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < afxframe_detail::kFirstSystemCommand);
        }
        // An update handler may have removed items.
        UINT nCount = (UINT)pMenu->GetMenuItemCount();
        // With 5 items, a handler at index 2 that removes its own item leaves 4. The index drops
        // to 1, and the loop's increment returns it to 2, where the next item now stands. From
        // index 0 the unsigned index wraps round and the increment brings it back to 0.
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            // Skips items that still carry the id just handled, so they are not updated twice.
            while (state.m_nIndex < nCount &&
                   pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Help mode takes Escape and the left click before any other handling, so the clicked window
    // doesn't react.
    if (m_bHelpMode) {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
            ExitHelpMode();
            return TRUE;
        }
        if (pMsg->message == WM_LBUTTONDOWN) {
            // The click names the window whose help is wanted.
            HWND hWnd = pMsg->hwnd;
            DWORD_PTR dwContext = 0;
            // Asks the clicked window and then its parents until one returns a context. The climb
            // ends at the first window that is not a child.
            while (hWnd && !dwContext) {
                dwContext = (DWORD_PTR)::SendMessageW(hWnd, WM_HELPHITTEST, 0, pMsg->lParam);
                hWnd = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : nullptr;
            }
            ExitHelpMode();
            // If no window gave a context, the help topic of the frame itself is used.
            WinHelp(dwContext ? dwContext : HID_BASE_RESOURCE + m_nIDHelp);
            return TRUE;
        }
    }
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Accelerators apply to keyboard messages only, so the table is not even looked up for others.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Activation, focus, closing

namespace afxframe_detail {

// Carries two values through the single parameter of the window enumeration.
struct FloatNotify {
    HWND hWndOwner;
    DWORD dwFlags;
};

BOOL CALLBACK NotifyOwnedPopup(HWND hWnd, LPARAM lParam)
{
    const FloatNotify* p = reinterpret_cast<const FloatNotify*>(lParam);
    // Picks windows owned directly by the frame, such as floating mini frames; windows owned by
    // those are not reached.
    if (hWnd != p->hWndOwner && ::GetWindow(hWnd, GW_OWNER) == p->hWndOwner)
        ::SendMessageW(hWnd, WM_FLOATSTATUS, p->dwFlags, 0);
    // FALSE would end the enumeration at the first window.
    return TRUE;
}

}  // namespace afxframe_detail

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags)
{
    // A child frame can't own popups, so there is nobody to tell.
    if (!m_hWnd || (GetStyle() & WS_CHILD))
        return;
    // May live on the stack, because the enumeration finishes before this method returns.
    afxframe_detail::FloatNotify notify = {m_hWnd, dwFlags};
    ::EnumThreadWindows(::GetCurrentThreadId(), &afxframe_detail::NotifyOwnedPopup,
                        (LPARAM)&notify);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // Owned mini frames show the frame's activation; one of them taking the
    // focus keeps the frame drawn active.
    BOOL bStayActive = pWndOther && pWndOther->m_hWnd &&
                       ::GetWindow(pWndOther->m_hWnd, GW_OWNER) == m_hWnd;
    // Set when the activation goes to a window this frame owns; OnNcActivate then keeps the
    // caption drawn active. The frame's next activation clears it.
    if (nState == WA_INACTIVE && bStayActive)
        m_nFlags |= WF_STAYACTIVE;
    else if (nState != WA_INACTIVE)
        m_nFlags &= ~WF_STAYACTIVE;
    // The condition covers both tests: owned windows hear FS_DEACTIVATE only if the activation
    // leaves the frame and its owned windows altogether.
    NotifyFloatingWindows(nState != WA_INACTIVE || bStayActive ? FS_ACTIVATE : FS_DEACTIVATE);
    // A minimized frame shows no view that could use the activation.
    if (nState != WA_INACTIVE && !bMinimized) {
        if (CView* pView = GetActiveView())
            pView->OnActivateFrame(nState, this);
    }
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive)
{
    // A frame that keeps its caption active while a mini frame has the focus.
    if (m_nFlags & WF_STAYACTIVE)
        bActive = TRUE;
    return (BOOL)DefWindowProc(WM_NCACTIVATE, (WPARAM)bActive, 0);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame takes no keyboard input itself while it has an active view with a window.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view paints the whole client area.
    if (m_pViewActive)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnClose()
{
    // A close procedure, such as the one set for print preview, can refuse the close by returning
    // FALSE.
    if (m_lpfnCloseProc && !(*m_lpfnCloseProc)(this))
        return;
    CDocument* pDoc = GetActiveDocument();
    // Asks about unsaved changes only when no other frame shows the document; Cancel leaves all as
    // it was.
    if (pDoc && !pDoc->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // Closing the main window closes every document first.
        if (!pDoc && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        // Tested through the application object, because this frame may have been deleted by the
        // call above and its members must not be read.
        if (!pApp->m_pMainWnd)
            return;  // the documents took the window with them
    }
    if (pDoc && pDoc->m_bAutoDelete) {
        // Closing the last frame of a document closes the document.
        BOOL bOtherFrame = FALSE;
        POSITION pos = pDoc->GetFirstViewPosition();
        // Stops at the first view that sits in another frame.
        while (pos && !bOtherFrame) {
            CView* pView = pDoc->GetNextView(pos);
            if (pView->GetParentFrame() != this)
                bOtherFrame = TRUE;
        }
        if (!bOtherFrame) {
            // Destroys this frame along with the document, so nothing but the return may follow.
            pDoc->OnCloseDocument();
            return;
        }
        pDoc->PreCloseFrame(this);
    }
    // Ends in PostNcDestroy, which deletes the object.
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The window destroys the menu it shows; give it back its own.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault) {
        ::SetMenu(m_hWnd, m_hMenuDefault);
    }
    // Gives the mouse capture back while the window still exists.
    if (m_bHelpMode)
        ExitHelpMode();
    Default();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* pApp = AfxGetApp();
    // Only the main window asks for all documents, so the user isn't questioned once per frame.
    if (pApp && pApp->m_pMainWnd == this)
        return pApp->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    // The session may still be kept alive by another program; in that case the documents stay
    // open.
    if (!bEnding)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this)
        pApp->CloseAllDocuments(TRUE);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    UINT nFiles = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT i = 0; i < nFiles && pApp; i++) {
        // The whole name or none: a name cut short could name another file.
        const UINT nLength = ::DragQueryFileW(hDropInfo, i, nullptr, 0);
        if (nLength == 0)
            continue;
        // The reported length leaves out the terminating null, hence one character more.
        std::vector<wchar_t> name(static_cast<size_t>(nLength) + 1, L'\0');
        if (::DragQueryFileW(hDropInfo, i, name.data(), nLength + 1) != nLength)
            continue;
        pApp->OpenDocumentFile(name.data());
    }
    ::DragFinish(hDropInfo);
}

LRESULT CFrameWnd::OnActivateTopLevel(WPARAM, LPARAM) { return 0; }

// ---------------------------------------------------------------------------
// Help

void CFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(dwData, nCmd);
}

void CFrameWnd::OnHelp()
{
    if (m_bHelpMode)
        return;
    // Help contexts for frames are the resource id plus a fixed base, which keeps them apart from
    // those for commands.
    WinHelp(HID_BASE_RESOURCE + m_nIDHelp);
}

void CFrameWnd::OnContextHelp()
{
    // A disabled frame is behind a modal dialog and couldn't receive the click that help mode
    // waits for.
    if (m_bHelpMode || !IsWindowEnabled())
        return;
    m_bHelpMode = TRUE;
    // Held until ExitHelpMode releases it.
    SetCapture();
    ::SetCursor(::LoadCursorW(nullptr, (LPCWSTR)IDC_HELP));
    SetMessageText(AFX_IDS_HELPMODEMESSAGE);
}

void CFrameWnd::ExitHelpMode()
{
    // Makes repeated calls harmless: OnDestroy and the message filter may both come here.
    if (!m_bHelpMode)
        return;
    m_bHelpMode = FALSE;
    // Another window may have taken the capture meanwhile, and that one must not lose it.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CFrameWnd::OnUpdateContextHelp(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bHelpMode); }

BOOL CFrameWnd::IsTracking() const
{
    // True only for the prompt of a real command: an empty, idle or help mode message does not
    // count.
    return m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_IDLEMESSAGE &&
           m_nIDTracking != AFX_IDS_HELPMODEMESSAGE;
}

BOOL CFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bHelpMode) {
        ::SetCursor(::LoadCursorW(nullptr, (LPCWSTR)IDC_HELP));
        // TRUE stops the further cursor handling, which would replace the help cursor at once.
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam)
{
    // A context given by the sender wins; otherwise the frame offers its own, if it has one.
    if (lParam == 0 && m_nIDHelp != 0)
        lParam = HID_BASE_RESOURCE + m_nIDHelp;
    if (lParam != 0) {
        WinHelp((DWORD_PTR)lParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CFrameWnd::OnHelpHitTest(WPARAM, LPARAM)
{
    // 0 means no help here, which lets the search in PreTranslateMessage go on to the parent.
    return m_nIDHelp != 0 ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}

// ---------------------------------------------------------------------------
// Control bars

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // Adding twice has no effect. The list does not own the bars.
    if (!m_listControlBars.Find(pBar))
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    if (POSITION pos = m_listControlBars.Find(pBar))
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    // The system also returns 0 when a window has no id, so a search for 0 could match an
    // unrelated bar.
    if (nID == 0)
        return nullptr;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if ((UINT)::GetDlgCtrlID(pBar->m_hWnd) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    // Shown without activation, so the keyboard focus stays where the user is working.
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::EnableDocking(DWORD) {}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    if (!pBar)
        return;
    // Bars sit along the frame edge their alignment names.
    DWORD dwAlign = pBar->m_dwStyle & CBRS_ALIGN_ANY;
    // A dock bar id overrides the bar's own alignment; any other id, 0 included, keeps it.
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: dwAlign = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_BOTTOM: dwAlign = CBRS_ALIGN_BOTTOM; break;
    case AFX_IDW_DOCKBAR_LEFT: dwAlign = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: dwAlign = CBRS_ALIGN_RIGHT; break;
    default: break;
    }
    // A bar with no alignment at all goes to the top.
    if (!dwAlign)
        dwAlign = CBRS_ALIGN_TOP;
    // The old alignment and the floating bit are removed first, or two edges could be set at once.
    pBar->SetBarStyle((pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | dwAlign);
    // The bar must have its dock site and be in the list before the layout runs.
    pBar->m_pDockSite = this;
    AddControlBar(pBar);
    RecalcLayout();
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    // Earlier records are deleted, then one is added per bar in list order; that order becomes the
    // section index when the state is saved. The state owns the records.
    state.Clear();
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        CControlBarInfo* pInfo = new CControlBarInfo;
        pBar->GetBarInfo(pInfo);
        state.m_arrBarInfo.Add(pInfo);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++) {
        CControlBarInfo* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        // Bars are matched by id, so they have to be created before the state is applied. Records
        // without a matching bar are skipped, and bars without a record stay as they are.
        if (CControlBar* pBar = GetControlBar(pInfo->m_nBarID))
            pBar->SetBarInfo(pInfo, this);
    }
    // One layout at the end serves all bars together.
    RecalcLayout();
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    // The result isn't needed: a failed load leaves the state empty, and applying that only
    // repeats the layout.
    state.LoadState(lpszProfileName);
    SetDockState(state);
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    // Goes out of scope at the end and deletes the collected records.
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

// ---------------------------------------------------------------------------
// Routing frame

CPushRoutingFrame::CPushRoutingFrame(CFrameWnd* pNewRoutingFrame)
    : m_pOldRoutingFrame(afxwin_state::Get().pRoutingFrame)
{
    // The former frame is kept in the member, so these objects can be nested; they must be
    // destroyed in reverse order, as stack objects are.
    afxwin_state::Get().pRoutingFrame = pNewRoutingFrame;
}

CPushRoutingFrame::~CPushRoutingFrame()
{
    // Also runs when an exception unwinds, so the routing frame never outlasts the scope that set
    // it.
    afxwin_state::Get().pRoutingFrame = m_pOldRoutingFrame;
}

CFrameWnd* CPushRoutingFrame::GetRoutingFrame()
{
    // Gives the innermost frame pushed, or null if none is set.
    return static_cast<CFrameWnd*>(afxwin_state::Get().pRoutingFrame);
}
