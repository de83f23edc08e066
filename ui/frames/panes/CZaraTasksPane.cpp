/*
 * Keeps the pages, groups and tasks of a tasks pane and ties them to its window, fonts and
 * commands. All groups sit in one list in page order and point to their page, so a group number is
 * a position in that list, not within a page. The Add methods build an item, place it and refresh
 * the layout. A click is posted to the owner as a command, and the update pass brings the owner's
 * answer back through CZaraTaskCmdUI. Groups are deleted with the window, pages with the object.
 */
#include "CZaraTasksPane.h"

#include "CZaraUserToolsManager.h"

#include <afxadv.h>
#include <afxpriv.h>
#include <commdlg.h>

#include "CZaraGestureConfig.h"
#include "CZaraGestureManager.h"
#include "CZaraLocalResource.h"
#include "CZaraTaskCmdUI.h"
#include "CZaraTaskPaneMiniFrameWnd.h"
#include "CZaraTasksPaneToolBar.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "MenuGlyphSet.h"
#include "ZaraControlMessages.h"
#include "ZaraLookFramesTable.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPanePage.h"
#include "CZaraTasksPaneTaskItem.h"
#include "CZaraGlobalData.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "ZaraFramesResource.h"

IMPLEMENT_SERIAL(CZaraTasksPane, CZaraDockingControlBar, VERSIONABLE_SCHEMA | 1)

namespace {

const UINT kTasksPaneScrollBarId = 1;

}  // namespace

BEGIN_MESSAGE_MAP(CZaraTasksPane, CZaraDockingControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_NCCALCSIZE()
    ON_MESSAGE(WM_SETTEXT, &CZaraTasksPane::OnSetText)
    ON_MESSAGE(WM_SETFONT, &CZaraTasksPane::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraTasksPane::OnGetFont)
    ON_REGISTERED_MESSAGE(ZARA_ONGETGESTURECONFIG, &CZaraTasksPane::OnGetGestureConfig)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraTasksPane::OnNeedToolTipText)
    ON_COMMAND(IDOK, &CZaraTasksPane::OnOKCommand)
    ON_COMMAND(IDCANCEL, &CZaraTasksPane::OnCancelCommand)
    ON_COMMAND(ID_ZARA_TASKSPANE_BACK, &CZaraTasksPane::OnBack)
    ON_COMMAND(ID_ZARA_TASKSPANE_FORWARD, &CZaraTasksPane::OnForward)
    ON_COMMAND(ID_ZARA_TASKSPANE_HOME, &CZaraTasksPane::OnHome)
    ON_COMMAND(ID_ZARA_TASKSPANE_CLOSE, &CZaraTasksPane::OnClose)
    ON_COMMAND(ID_ZARA_TASKSPANE_OTHER, &CZaraTasksPane::OnOther)
    ON_UPDATE_COMMAND_UI(ID_ZARA_TASKSPANE_BACK, &CZaraTasksPane::OnUpdateBack)
    ON_UPDATE_COMMAND_UI(ID_ZARA_TASKSPANE_FORWARD, &CZaraTasksPane::OnUpdateForward)
END_MESSAGE_MAP()

CZaraTasksPane::CZaraTasksPane()
    : m_nVertMargin(-1), m_nHorzMargin(-1), m_nGroupVertOffset(-1), m_nGroupCaptionHeight(-1),
      m_nGroupCaptionHorzOffset(-1), m_nGroupCaptionVertOffset(-1), m_nTasksIconHorzOffset(-1),
      m_nTasksIconVertOffset(-1), m_nTasksHorzOffset(-1), m_nTasksIconTextGap(-1), m_nTasksVertOffset(-1),
      m_bCanCollapse(TRUE), m_bHideLoneCaption(FALSE), m_bWrapTasks(FALSE), m_bWrapLabels(FALSE),
      m_bUseNavigationToolbar(FALSE), m_bUseScrollButtons(TRUE), m_bAnimationEnabled(!g_globalData.m_bRemoteSession),
      m_bWindowsUseTaskMargins(TRUE), m_bHistoryMenuButtons(FALSE), m_hwndHeader(nullptr), m_uiToolbarBmpRes(0),
      m_sizeToolbarImage(0, 0), m_sizeToolbarButton(0, 0), m_nMaxHistory(10), m_sizeIcon(0, 0), m_lstTasksPanes(10),
      m_iActivePage(0), m_lstTaskGroups(10), m_hFont(nullptr), m_pWndToolBar(new CZaraTasksPaneToolBar),
      m_iScrollBtnHeight(MenuGlyphSet::GetSize().cy + 2)
{
    // The history starts out holding page 0, which is also the initial active page, so back and
    // forward have a valid position before any page change.
    m_arrHistoryStack.Add(0);
    m_wndScrollVert.SetVisualStyle(CZaraScrollBar::ScrollBarStyleVisualManager, FALSE);
}

CZaraTasksPane::~CZaraTasksPane()
{
    while (!m_lstTasksPanes.IsEmpty())
        delete m_lstTasksPanes.RemoveHead();
    // Groups normally go with the window; a pane never created may still hold some.
    while (!m_lstTaskGroups.IsEmpty())
        delete m_lstTaskGroups.RemoveHead();
    // The toolbar object exists from the constructor on, so only its window needs a test; the
    // window goes before the object does.
    if (m_pWndToolBar->GetSafeHwnd() != nullptr)
        m_pWndToolBar->DestroyWindow();
    delete m_pWndToolBar;
}

// ---- pages, groups and tasks

int CZaraTasksPane::AddPage(LPCTSTR lpszName)
{
    m_lstTasksPanes.AddTail(new CZaraTasksPanePage(lpszName, this));
    UpdateNavigation();
    // Pages are added at the tail, so the new page's index is the count less one.
    return GetPagesCount() - 1;
}

CZaraTasksPanePage* CZaraTasksPane::GetPage(int nPage) const
{
    // Throws on a bad index where FindPage answers null; AddGroup uses FindPage so that it can
    // answer -1 instead.
    CZaraTasksPanePage* pPage = FindPage(nPage);
    if (pPage == nullptr)
        AfxThrowInvalidArgException();
    return pPage;
}

CZaraTasksPanePage* CZaraTasksPane::FindPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPagesCount())
        return nullptr;
    return m_lstTasksPanes.GetAt(m_lstTasksPanes.FindIndex(nPage));
}

// Answers the group's number among the groups of all pages, or -1 for an unknown page. Groups of
// later pages move up by one: with groups on pages 0, 0 and 1, a new group for page 0 becomes
// number 2 and the group of page 1 becomes 3. Group numbers held from before the call may
// therefore be stale.
int CZaraTasksPane::AddGroup(int nPage, LPCTSTR lpszName, BOOL bBottomLocation, BOOL bSpecial, HICON hIcon)
{
    CZaraTasksPanePage* pPage = FindPage(nPage);
    if (pPage == nullptr)
        return -1;
    CZaraTasksPaneGroupItem* pGroup = new CZaraTasksPaneGroupItem(lpszName, bBottomLocation, bSpecial, pPage, hIcon);
    // After the page's last group, so that a page's groups stay together in
    // page order.
    POSITION posAfter = nullptr;
    int nIndex = 0;
    int nAfter = -1;
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr; nIndex++) {
        const POSITION posCur = pos;
        CZaraTasksPaneGroupItem* pCur = m_lstTaskGroups.GetNext(pos);
        CZaraTasksPanePage* pCurPage = pCur->m_pPage;
        // The page's number is found by counting along the page list. A page that is not in the
        // list ends at the page count, which is above nPage, so its group is not used as the place
        // to insert after.
        int nCurPage = 0;
        for (POSITION posPage = m_lstTasksPanes.GetHeadPosition(); posPage != nullptr; nCurPage++)
            if (m_lstTasksPanes.GetNext(posPage) == pCurPage)
                break;
        // Groups of earlier pages count as well, so a page's first group lands behind them: with
        // groups on pages 0, 0 and 2, one for page 1 goes after index 1 and becomes number 2.
        if (nCurPage <= nPage) {
            posAfter = posCur;
            nAfter = nIndex;
        }
    }
    int nGroup = 0;
    // No group belongs to this page or an earlier one, so the new group goes first, as number 0.
    if (posAfter == nullptr) {
        m_lstTaskGroups.AddHead(pGroup);
    } else {
        m_lstTaskGroups.InsertAfter(posAfter, pGroup);
        nGroup = nAfter + 1;
    }
    // A shown pane draws and hits the new group at once.
    RefreshLayout(TRUE);
    return nGroup;
}

// The common end of the methods that add a task, label, separator or window. It takes over pTask
// in every case: with an unknown group the task is deleted and -1 returned, so a caller must not
// touch it afterwards.
int CZaraTasksPane::AppendTask(int nGroup, CZaraTasksPaneTaskItem* pTask)
{
    CZaraTasksPaneGroupItem* pGroup = GetGroup(nGroup);
    if (pGroup == nullptr) {
        delete pTask;
        return -1;
    }
    // ClickTask finds its way from a task to the group number through this pointer.
    pTask->m_pGroup = pGroup;
    pGroup->m_lstTasks.AddTail(pTask);
    // A shown pane draws, hits and places the new task at once.
    RefreshLayout(TRUE);
    return static_cast<int>(pGroup->m_lstTasks.GetCount()) - 1;
}

int CZaraTasksPane::AddTask(int nGroup, LPCTSTR lpszName, int nImage, UINT uiCommandID, DWORD_PTR dwUserData)
{
    return AppendTask(nGroup, new CZaraTasksPaneTaskItem(lpszName, nImage, uiCommandID, dwUserData, nullptr));
}

int CZaraTasksPane::AddLabel(int nGroup, LPCTSTR lpszName, int nImage, BOOL bIsBold)
{
    // Command 0 is what makes this a label: a click on it posts nothing and the update pass leaves
    // it out.
    CZaraTasksPaneTaskItem* pTask = new CZaraTasksPaneTaskItem(lpszName, nImage, 0, 0, nullptr);
    pTask->m_bIsBold = bIsBold;
    return AppendTask(nGroup, pTask);
}

int CZaraTasksPane::AddSeparator(int nGroup)
{
    // A separator is a task like the others in the list, so it takes up a task number and shifts
    // those after it.
    CZaraTasksPaneTaskItem* pTask = new CZaraTasksPaneTaskItem(L"", -1, 0, 0, nullptr);
    pTask->m_bIsSeparator = TRUE;
    return AppendTask(nGroup, pTask);
}

int CZaraTasksPane::AddWindow(int nGroup, HWND hwndTask, int nWindowHeight, int nWindowWidth, int nAlign)
{
    // A null handle marks a task that hosts no window, so it cannot be added as one.
    if (hwndTask == nullptr)
        return -1;
    CZaraTasksPaneTaskItem* pTask = new CZaraTasksPaneTaskItem(L"", -1, 0, 0, nullptr, hwndTask, nWindowHeight);
    pTask->m_nWindowWidth = nWindowWidth;
    pTask->m_nWindowAlign = nAlign;
    return AppendTask(nGroup, pTask);
}

CZaraTasksPaneGroupItem* CZaraTasksPane::GetGroup(int nGroup) const
{
    // Callers pass group numbers on unchecked and rely on null for one that is out of range.
    if (nGroup < 0 || nGroup >= GetGroupCount())
        return nullptr;
    return m_lstTaskGroups.GetAt(m_lstTaskGroups.FindIndex(nGroup));
}

CZaraTasksPaneTaskItem* CZaraTasksPane::GetTask(int nGroup, int nTask) const
{
    CZaraTasksPaneGroupItem* pGroup = GetGroup(nGroup);
    if (pGroup == nullptr || nTask < 0 || nTask >= pGroup->m_lstTasks.GetCount())
        return nullptr;
    return pGroup->m_lstTasks.GetAt(pGroup->m_lstTasks.FindIndex(nTask));
}

// Finds the place of a hosted window; when nothing matches, both outputs are -1.
BOOL CZaraTasksPane::FindWindowTask(HWND hwndTask, int& nGroup, int& nTask) const
{
    nGroup = 0;
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr; nGroup++) {
        const CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        nTask = 0;
        // The null test matters because ordinary tasks hold a null handle: without it a null
        // argument would match the first of them.
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != nullptr; nTask++)
            if (pGroup->m_lstTasks.GetNext(posTask)->m_hwndTask == hwndTask && hwndTask != nullptr)
                return TRUE;
    }
    nGroup = -1;
    nTask = -1;
    return FALSE;
}

int CZaraTasksPane::GetPageGroupCount(const CZaraTasksPanePage* pPage) const
{
    int nCount = 0;
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;)
        if (m_lstTaskGroups.GetNext(pos)->m_pPage == pPage)
            nCount++;
    return nCount;
}

// The reverse of GetGroup, comparing pointers; -1 when the group is not in the list.
int CZaraTasksPane::GetGroupIndex(const CZaraTasksPaneGroupItem* pGroup) const
{
    int nIndex = 0;
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr; nIndex++)
        if (m_lstTaskGroups.GetNext(pos) == pGroup)
            return nIndex;
    return -1;
}

// ---- caption and fonts

void CZaraTasksPane::SetCaption(LPCTSTR lpszCaption)
{
    m_strCaption = lpszCaption;
    // Before the window exists only the member is set; OnCreate later sets a caption of its own.
    if (GetSafeHwnd() != nullptr)
        SetWindowText(m_strCaption);
    UpdateCaption();
}

HFONT CZaraTasksPane::GetPaneFont() const
{
    // Until WM_SETFONT brings a font the pane uses a stock one, which needs no release.
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

void CZaraTasksPane::SelectPaneFont(CDC* pDC) const
{
    // The font that was selected before is not handed back, so a caller that must restore it has
    // to save it first.
    if (pDC != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), GetPaneFont());
}

void CZaraTasksPane::CreateFonts()
{
    // A CFont that still holds a font cannot take another, and this runs again on each font
    // change, so the old fonts go first.
    m_fontBold.DeleteObject();
    m_fontBoldUnderline.DeleteObject();
    m_fontUnderline.DeleteObject();
    LOGFONT lf = {};
    ::GetObject(GetPaneFont(), sizeof(lf), &lf);
    // One LOGFONT is changed step by step, so the order counts: bold, then underline added, then
    // the weight set back while the underline stays.
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontBoldUnderline.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    m_fontUnderline.CreateFontIndirect(&lf);
}

// ---- window life

BOOL CZaraTasksPane::CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                              BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                              CCreateContext* pContext)
{
    // The docking bar sets its text only after WM_CREATE.
    m_strCreateCaption = lpszCaption;
    const BOOL bCreated = CZaraDockingControlBar::CreateEx(dwStyleEx, lpszCaption, pParentWnd, rect, bHasGripper, nID,
                                                           dwStyle, dwTabbedStyle, dwControlBarStyle, pContext);
    // OnCreate has read the caption by now; it is not kept for later.
    m_strCreateCaption.Empty();
    return bCreated;
}

int CZaraTasksPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CString strCaption;
    GetWindowText(strCaption);
    // The caption comes from the window text if there is one, then from the text given to
    // CreateEx, then from the resources.
    if (strCaption.IsEmpty())
        strCaption = m_strCreateCaption;
    if (strCaption.IsEmpty()) {
        CZaraLocalResource locaRes;
        strCaption.LoadString(IDS_ZARA_TASKSPANE_CAPTION);
    }
    // This page becomes number 0, the one the constructor already put in the history.
    AddPage(strCaption);
    SetCaption(strCaption);
    if (!CreateNavigationToolbar())
        return 0;
    CreateFonts();
    m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kTasksPaneScrollBarId);
    if (m_bUseScrollButtons) {
        CZaraGestureConfig config;
        config.EnablePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
        g_gestureManager.SetGestureConfig(GetSafeHwnd(), config);
    }
    return 0;
}

void CZaraTasksPane::OnSize(UINT nType, int cx, int cy)
{
    CZaraDockingControlBar::OnSize(nType, cx, cy);
    UpdateLayout(TRUE, TRUE);
}

void CZaraTasksPane::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CZaraDockingControlBar::OnSettingChange(uFlags, lpszSection);
    // A change of system settings can alter sizes the layout depends on, so it is treated like a
    // new window size.
    UpdateLayout(TRUE, TRUE);
}

LRESULT CZaraTasksPane::OnGetGestureConfig(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return TRUE;
}

// A floating pane of its own gets the frame with the navigation buttons;
// one that shares its frame with other bars the plain multi-bar frame.
CZaraMiniFrameWnd* CZaraTasksPane::CreateDefaultMiniFrame(CRect rect)
{
    // The class is chosen before the base call, so that it is already in place when the frame is
    // made.
    m_pMiniFrameClass = (GetStyle() & CBRS_FLOAT_MULTI) != 0 ? RUNTIME_CLASS(CZaraMultiMiniFrameWnd)
                                                           : RUNTIME_CLASS(CZaraTaskPaneMiniFrameWnd);
    return CZaraDockingControlBar::CreateDefaultMiniFrame(rect);
}

void CZaraTasksPane::OnDestroy()
{
    // The animation's timer outlives the window: a later step would reach
    // the group deleted below.
    StopAnimation(FALSE);
    m_pAnimatedGroup = nullptr;
    // Nothing may point into the groups deleted below.
    m_pHotTask = m_pClickedTask = m_pFocusedTask = nullptr;
    m_pHotGroupCaption = m_pClickedGroupCaption = m_pFocusedGroup = nullptr;
    // WM_DESTROY arrives while the pane's child windows still exist, so the groups and their tasks
    // are let go before any hosted window is destroyed with the pane.
    while (!m_lstTaskGroups.IsEmpty())
        delete m_lstTaskGroups.RemoveHead();
    CZaraDockingControlBar::OnDestroy();
}

BOOL CZaraTasksPane::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the erase as done, so the background is not cleared ahead of the paint, which would
    // flicker.
    return TRUE;
}

LRESULT CZaraTasksPane::OnSetText(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CZaraDockingControlBar::OnSetText(wParam, lParam);
    // Keeps the stored caption in step when the text is set from outside SetCaption; a null text
    // leaves it as it was.
    if (lParam != 0)
        m_strCaption = reinterpret_cast<LPCTSTR>(lParam);
    return lResult;
}

LRESULT CZaraTasksPane::OnSetFont(WPARAM wParam, LPARAM /*lParam*/)
{
    // Only the handle is kept: the sender still owns the font and must keep it alive while the
    // pane uses it.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    // The bold and underlined fonts derive from the new font and must be remade before the layout
    // runs with them.
    CreateFonts();
    UpdateLayout(TRUE, TRUE);
    return 0;
}

LRESULT CZaraTasksPane::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return reinterpret_cast<LRESULT>(GetPaneFont());
}

// ---- task commands

void CZaraTasksPane::ClickTask(CZaraTasksPaneTaskItem* pTask)
{
    if (pTask == nullptr || pTask->m_pGroup == nullptr)
        return;
    // The group and task numbers are worked out at the moment of the click, since adding items may
    // have shifted them.
    OnClickTask(GetGroupIndex(pTask->m_pGroup), pTask->m_pGroup->IndexOf(pTask), pTask->m_uiCommandID,
                pTask->m_dwUserData);
}

void CZaraTasksPane::OnClickTask(int /*nGroup*/, int /*nTask*/, UINT uiCommandID, DWORD_PTR /*dwUserData*/)
{
    CWnd* pOwner = GetOwner();
    // Posted rather than sent, so the command runs after the click has been dealt with; its
    // handler may then change or close the pane without doing so in the middle of the click.
    if (uiCommandID != 0 && pOwner != nullptr)
        pOwner->PostMessage(WM_COMMAND, uiCommandID);
}

void CZaraTasksPane::ShowCommandPrompt(UINT nID)
{
    CWnd* pOwner = GetOwner();
    // An id of -1 means no task and brings the idle message back; any other id names the prompt
    // string to show.
    if (pOwner != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, nID == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : nID);
}

void CZaraTasksPane::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CZaraTaskCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetGroupCount());
    state.m_nIndex = 0;
    // The index moves on once per group, not per task, because Enable and SetText look up the
    // group by it and then pick the tasks by m_nID.
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr; state.m_nIndex++) {
        CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != nullptr;) {
            const UINT nID = pGroup->m_lstTasks.GetNext(posTask)->m_uiCommandID;
            // User tools run through the frame's command handling, not a
            // handler of their own: from the first one on nothing is
            // disabled for want of a handler.
            if (g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCmd(nID))
                bDisableIfNoHndler = FALSE;
            // Labels, system commands and the reserved range are not commands of the owner.
            if (nID == 0 || (nID >= 0xF000 && nID < 0xF1F0) || nID >= 0xFF00)
                continue;
            state.m_nID = nID;
            // Asks the handlers behind pTarget, whose answers come back through Enable and SetText
            // on this same object. A command found twice in a group is asked for twice, and the
            // second round changes nothing if the answer is the same.
            state.DoUpdate(pTarget, bDisableIfNoHndler);
        }
    }
    // The base call may change the active state; comparing before and after limits the redraw of
    // the focused item to a real change.
    const BOOL bWasActive = m_bIsActive;
    CZaraDockingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (bWasActive != m_bIsActive)
        RedrawFocused();
}

DWORD CZaraTasksPane::GetControlBarStyleBits() const
{
    // A tasks pane does not auto-hide: a style that asks for it leaves the
    // pane only floating.
    const DWORD dwStyle = CZaraDockingControlBar::GetControlBarStyleBits();
    return (dwStyle & DARO_CBRS_AUTOHIDE) != 0 ? DARO_CBRS_FLOAT : dwStyle;
}

void CZaraTasksPane::OnOKCommand()
{
    OnOK();
}

void CZaraTasksPane::OnCancelCommand()
{
    OnCancel();
}

// Enter and Escape from a hosted dialog reach the pane; the hosted child
// that holds the focus gets them.
static void ForwardToFocusedChild(CWnd* pPane)
{
    // Without focus, or with the focus outside the pane, there is no one to pass the key to.
    HWND hwnd = ::GetFocus();
    if (hwnd == nullptr || !::IsChild(pPane->GetSafeHwnd(), hwnd))
        return;
    // Climbs to the pane's direct child: from an edit control inside a hosted dialog it reaches
    // the dialog. The IsChild test above ensures that the climb meets the pane.
    while (::GetParent(hwnd) != pPane->GetSafeHwnd())
        hwnd = ::GetParent(hwnd);
    // The message being handled is still the WM_COMMAND for IDOK or IDCANCEL, so its parameters
    // are passed on unchanged.
    const MSG* pMsg = CWnd::GetCurrentMessage();
    ::SendMessage(hwnd, WM_COMMAND, pMsg->wParam, pMsg->lParam);
}

void CZaraTasksPane::OnOK()
{
    if (!IsToolBox())
        ForwardToFocusedChild(this);
}

void CZaraTasksPane::OnCancel()
{
    if (IsToolBox())
        return;
    // The child sees Escape first, while it still has the focus; after that the focus goes to the
    // main frame. Enter, in OnOK, leaves the focus where it is.
    ForwardToFocusedChild(this);
    // A frame named by the workspace services goes before the application's main window.
    CWnd* pFrame = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
    if (pFrame == nullptr)
        pFrame = AfxGetMainWnd();
    // GetSafeHwnd also accepts a null pointer, so this covers an application without a main
    // window.
    if (pFrame->GetSafeHwnd() != nullptr)
        pFrame->SetFocus();
}

BOOL CZaraTasksPane::GetRecentFileTitle(CRecentFileList* pList, int nIndex, CString& strName) const
{
    if (pList == nullptr || nIndex < 0 || nIndex >= pList->GetSize())
        return FALSE;
    const CString& strPath = (*pList)[nIndex];
    // Unused places in a recent file list hold empty strings and have no title.
    if (strPath.IsEmpty())
        return FALSE;
    WCHAR szTitle[512] = {};
    // Zero means success here; a positive result means the buffer is too small, a negative one a
    // bad name. In both cases strName keeps its old text.
    if (::GetFileTitleW(strPath, szTitle, 512) != 0)
        return FALSE;
    // For C:\Docs\plan.txt this is plan.txt or plan, depending on whether the user has Windows
    // hide known extensions.
    strName = szTitle;
    return TRUE;
}
