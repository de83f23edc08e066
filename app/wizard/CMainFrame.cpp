/*
 * Builds the main window around a locked two-pane splitter and forwards menu and toolbar commands
 * to the wizard sheet in the right pane. The sheet is created only when WM_WIZ_STARTUP arrives, so
 * the command handlers fetch it through GetSheet and do nothing while that returns null. The
 * update handlers derive the enabled state from the sheet's current page and its merge state.
 * OnClose refuses while a merge runs, asks the user otherwise, and has the pages deleted before
 * the base class closes the frame.
 */
#include "CMainFrame.h"

#include "ArdmoorResource.h"
#include "CDlgTemp.h"
#include "CVSLeftView.h"
#include "CVSMainView.h"
#include "CZaraAliveCheck.h"
#include "ProgramFolder.h"
#include "WizardMessages.h"
#include "WizardNames.h"
#include "WizardSeams.h"
#include "afxres.h"

namespace {

const wchar_t kHelpFile[] = L"Ardstart.chm";
const wchar_t kMergeRunningText[] =
    L"Merge process is running. Please stop current process and then close application.";
const wchar_t kCloseQuestion[] = L"Are you sure you want to close the application?";
const wchar_t kHelpMissingText[] = L"Help file not found please reinstall the software.";
const wchar_t kColorDepthText[] =
    L"You need to set the color quality to 16 bit or higher to see this demo properly";
const int kMinHotImageDepth = 16;

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

}  // namespace

namespace wizard {

// Half of the space left over goes on each side. A screen width of 1920 and a frame width of 800,
// for example, give x = 560 and a right edge at 1360. A screen smaller than the frame gives a
// negative origin.
CRect MainFrameRect(int cxFullScreen, int cyFullScreen)
{
    const int x = (cxFullScreen - kFrameWidth) / 2;
    const int y = (cyFullScreen - kFrameHeight) / 2;
    return CRect(x, y, x + kFrameWidth, y + kFrameHeight);
}

}  // namespace wizard

IMPLEMENT_DYNCREATE(CMainFrame, CZaraFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CZaraFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_WIZ_STARTUP, &CMainFrame::OnWizardStartup)
    ON_COMMAND(ID_WIZARD_BACK, &CMainFrame::OnWizardBack)
    ON_COMMAND(ID_WIZARD_NEXT, &CMainFrame::OnWizardNext)
    ON_COMMAND(ID_STOP_MERGE, &CMainFrame::OnStopMerge)
    ON_COMMAND(ID_HELP_MANUAL, &CMainFrame::OnHelpManual)
    ON_COMMAND(ID_HOME_PAGE, &CMainFrame::OnHomePage)
    ON_UPDATE_COMMAND_UI(ID_WIZARD_BACK, &CMainFrame::OnUpdateWizardBack)
    ON_UPDATE_COMMAND_UI(ID_WIZARD_NEXT, &CMainFrame::OnUpdateWizardNext)
    ON_UPDATE_COMMAND_UI(ID_STOP_MERGE, &CMainFrame::OnUpdateStopMerge)
    ON_UPDATE_COMMAND_UI(ID_HELP_MANUAL, &CMainFrame::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_HOME_PAGE, &CMainFrame::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_nLeftWidth(wizard::kLeftPaneWidth), m_pLeftView(nullptr), m_pRightView(nullptr) {}

CMainFrame::~CMainFrame() {}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CZaraFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The title is the program's display name alone, never a document's.
    cs.style &= ~(WS_THICKFRAME | FWS_ADDTOTITLE);
    // The full-screen metrics describe the client area of a maximised window on the primary
    // monitor, so the taskbar is not counted.
    const CRect rect =
        wizard::MainFrameRect(::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN));
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 here or below makes the creation of the whole frame fail.
    if (CZaraFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE,
                             AFX_IDW_MENUBAR))
        return -1;
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    CZaraToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));

    // A low colour depth is not an error: at 8 bits, for example, the user sees the notice and the
    // toolbar loads with 0 in place of the hot image resource.
    const bool bHotImages = wizard::GetColorDepth(m_hWnd) >= kMinHotImageDepth;
    if (!bHotImages)
        AfxMessageBox(kColorDepthText, MB_OK);
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME, 0, IDB_MENU_IMAGES, FALSE, 0, 0, bHotImages ? IDB_TOOLBAR_HOT : 0))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, (int)(sizeof(kIndicators) / sizeof(kIndicators[0]))))
        return -1;

    // Both bars are created with a gripper; it is cleared before docking, so the docked bars show
    // no drag handle.
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() & ~CBRS_GRIPPER);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndToolBar);
    // Together with the sizing border removed in PreCreateWindow, this keeps the user from
    // resizing or maximising the frame.
    ModifyStyle(WS_MAXIMIZEBOX, 0);
    return 0;
}

// The panes stay out of the document: the file commands of the standard
// keys would otherwise reach it through an active pane and save it over the
// file it was opened from.
BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    // The frame lays out the window with this ID as its client area, so the splitter must carry it
    // to fill the space between the bars.
    m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST);
    m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CVSLeftView), CSize(m_nLeftWidth, 0), nullptr);
    m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CVSMainView), CSize(0, 0), nullptr);
    // The cast gives null when a pane is missing or of another class, which is why users of these
    // pointers test them.
    m_pLeftView = DYNAMIC_DOWNCAST(CVSLeftView, m_wndSplitter.GetPane(0, 0));
    m_pRightView = DYNAMIC_DOWNCAST(CVSMainView, m_wndSplitter.GetPane(0, 1));
    m_wndSplitter.LockBar(TRUE);
    return TRUE;
}

CVSMainSheet* CMainFrame::GetSheet() const
{
    // Null covers both a missing right pane and the time before CreateSheet has run.
    return m_pRightView && m_pRightView->IsSheetCreated() ? &m_pRightView->GetSheet() : nullptr;
}

bool CMainFrame::IsMergeRunning() const
{
    const CVSMainSheet* pSheet = GetSheet();
    return pSheet && pSheet->IsMergeRunning();
}

LRESULT CMainFrame::OnWizardStartup(WPARAM, LPARAM)
{
    if (m_pRightView)
        m_pRightView->CreateSheet();
    SetWindowText(wizard::kDisplayName);
    // SetWindowText changes the visible caption; SetTitle changes the stored title from which the
    // framework rebuilds it later.
    SetTitle(wizard::kDisplayName);
    RecalcLayout();
    // RDW_UPDATENOW paints the finished wizard at once, before the modal dialog below starts its
    // own loop.
    RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CDlgTemp dialog(this);
    dialog.DoModal();
    return 0;
}

void CMainFrame::OnClose()
{
    // Returning without the base call keeps the window open, so the merge goes on undisturbed.
    if (IsMergeRunning()) {
        AfxMessageBox(kMergeRunningText, MB_OK);
        return;
    }
    // A second close run in the question's loop may end the frame first.
    CZaraAliveCheck alive(this);
    if (MessageBox(kCloseQuestion, L"Confirmation", MB_YESNO) != IDYES || alive.IsGone())
        return;
    // The pages are deleted while the frame window still exists; the base handler below goes on to
    // destroy it.
    if (m_pRightView)
        m_pRightView->GetSheet().DeletePages();
    CZaraFrameWnd::OnClose();
}

void CMainFrame::OnWizardBack()
{
    if (CVSMainSheet* pSheet = GetSheet())
        pSheet->OnPageBack();
}

void CMainFrame::OnWizardNext()
{
    if (CVSMainSheet* pSheet = GetSheet())
        pSheet->OnPageNext();
}

void CMainFrame::OnStopMerge()
{
    if (CVSMainSheet* pSheet = GetSheet())
        pSheet->OnStopOrCancel();
}

void CMainFrame::OnHelpManual()
{
    const CString path = GetProgramFolder() + L"\\" + kHelpFile;
    // The file is looked for first, so a missing manual gives a clear message and no launch is
    // tried.
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        AfxMessageBox(kHelpMissingText, MB_OK);
        return;
    }
    wizard::ShellLaunch(m_hWnd, L"open", path);
}

void CMainFrame::OnHomePage() { wizard::ShellLaunch(m_hWnd, L"open", wizard::kHomePage); }

void CMainFrame::OnUpdateWizardBack(CCmdUI* pCmdUI)
{
    const CVSMainSheet* pSheet = GetSheet();
    const int page = pSheet ? pSheet->GetCurrentPage() : 0;
    // Page 0 has no page before it, and the status page is blocked only during its merge. Page 1
    // is therefore enabled, and page 2 becomes enabled again once the merge has ended.
    pCmdUI->Enable(pSheet && page != 0 && !(page == CVSMainSheet::PAGE_STATUS && pSheet->IsMergeRunning()));
}

void CMainFrame::OnUpdateWizardNext(CCmdUI* pCmdUI)
{
    const CVSMainSheet* pSheet = GetSheet();
    pCmdUI->Enable(pSheet && pSheet->CanGoNext());
}

void CMainFrame::OnUpdateStopMerge(CCmdUI* pCmdUI)
{
    const CVSMainSheet* pSheet = GetSheet();
    // Both conditions must hold, so the command stays disabled on the status page after the merge
    // has ended.
    pCmdUI->Enable(pSheet && pSheet->IsMergeRunning() && pSheet->GetCurrentPage() == CVSMainSheet::PAGE_STATUS);
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
