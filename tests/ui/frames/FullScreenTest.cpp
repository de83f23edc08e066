// Full-screen mode of the harness frame: entering hides the bars and the
// caption and covers the monitor with a floating way back; leaving
// restores the window and every bar. The auto-hide task bars come from the
// shell seam.

#include "CZaraFrameImpl.h"
#include "CZaraFullScreenImpl.h"
#include "CZaraFullScreenToolbar.h"
#include "CZaraToolBar.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraDockingControlBar.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraWorkspace.h"
#include "FramesTestSupport.h"
#include "HarnessMainFrame.h"
#include "RegistryScratchKey.h"
#include "ZaraShellAppBar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One id serves as the application's command and as the frame's restore command, so a sent
// WM_COMMAND, the restore button and Escape's way out can all end in the same Toggle.
const UINT kFullScreenCmd = 0x7201;

// Set by SetUp once the frame exists and cleared by TearDown before the frame closes, so a command
// that arrives during closing finds null and does nothing.
CHarnessMainFrame* g_pFullScreenFrame = nullptr;

// The application toggles full screen by its command, as a program does.
class CFullScreenApp : public CWinApp {
public:
    CFullScreenApp() : CWinApp(L"UiFramesFullScreen") {}

protected:
    afx_msg void OnFullScreen()
    {
        if (g_pFullScreenFrame != nullptr)
            g_pFullScreenFrame->m_frameImpl.m_FullScreenMgr.Toggle();
    }
    DECLARE_MESSAGE_MAP()
};

// MFC passes a command that view, document and frame leave unhandled on to the application object,
// which is how a WM_COMMAND sent to the frame reaches OnFullScreen.
BEGIN_MESSAGE_MAP(CFullScreenApp, CWinApp)
    ON_COMMAND(kFullScreenCmd, &CFullScreenApp::OnFullScreen)
END_MESSAGE_MAP()

CRect MonitorOf(const CRect& rect)
{
    // cbSize has to be filled in before the call. The initialiser sets it and zeroes the rest.
    MONITORINFO mi = {sizeof(mi)};
    ::GetMonitorInfoW(::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &mi);
    // rcMonitor is the whole monitor; rcWork would leave out the strip of a task bar that does not
    // hide itself.
    return CRect(mi.rcMonitor);
}

CRect WindowRect(const CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(rect);
    return rect;
}

// Reads the window's own style bit. IsWindowVisible would also need every parent to be visible, so
// it would mix the state of the frame into that of the bar.
BOOL Visible(const CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }

// The shell's answers: which edges hold a task bar, and its state.
UINT g_nTaskbarEdges = 0;  // bit (1 << ABE_xxx) per edge
UINT_PTR g_nTaskbarState = ABS_AUTOHIDE;
UINT_PTR FakeAppBarMessage(DWORD dwMessage, APPBARDATA* pData)
{
    // The query is about one edge, so only the bit of pData->uEdge decides: ABE_BOTTOM is 3, so a
    // mask of 8 answers for the bottom edge and gives 0 for the other three. The real shell
    // returns a window handle here; this answer is merely nonzero.
    if (dwMessage == ABM_GETAUTOHIDEBAR)
        return (g_nTaskbarEdges & (1u << pData->uEdge)) != 0 ? 0x1234 : 0;
    if (dwMessage == ABM_GETSTATE)
        return g_nTaskbarState;
    return 0;
}

// Each test gets a new frame, shown at a known place and laid out, with a scratch registry key and
// a task bar that answers from the two globals above. A test may therefore take its rectangles at
// once and compare them at the end.
class FullScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetRegistryKey expects a name below Software and MFC puts "Software\" in front itself.
        // The first 9 characters of the scratch path are cut off for that reason; left in, the
        // settings would land under Software\Software.
        m_app.SetRegistryKey(m_key.Path().Mid(static_cast<int>(wcslen(L"Software\\"))));
        m_app.m_lpCmdLine = const_cast<LPTSTR>(L"");
        m_workspace.SetRegistryBase(L"FullScreen");
        // The seam is global and outlasts the test, so the function it held is kept and put back
        // by TearDown.
        m_pfnOldAppBar = zara_shell::SetAppBarMessageFn(&FakeAppBarMessage);
        g_nTaskbarEdges = 0;
        g_nTaskbarState = ABS_AUTOHIDE;

        // A null path makes a new, untitled document, and FALSE keeps its frame hidden until
        // SetWindowPos below shows it.
        CDocument* pDoc = m_template->OpenDocumentFile(nullptr, FALSE);
        ASSERT_NE(nullptr, pDoc);
        POSITION pos = pDoc->GetFirstViewPosition();
        CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
        ASSERT_NE(nullptr, pView);
        // The template returns only the document, so the frame is reached through the first view's
        // parent.
        m_pFrame = DYNAMIC_DOWNCAST(CHarnessMainFrame, pView->GetParentFrame());
        ASSERT_NE(nullptr, m_pFrame);
        // An MFC frame object deletes itself when its window is destroyed. The handle is kept
        // beside the pointer because IsWindow can still be asked about it when m_pFrame no longer
        // points to anything.
        m_hwndFrame = m_pFrame->GetSafeHwnd();
        g_pFullScreenFrame = m_pFrame;
        // The arguments are a position and a size, so the window spans (50, 40) to (690, 520).
        m_pFrame->SetWindowPos(nullptr, 50, 40, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Puts the bars in their places for the new size before a test measures them.
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        g_pFullScreenFrame = nullptr;
        // A test that failed in SetUp has no handle, and one that closed the frame has a dead one;
        // both are passed over.
        if (m_hwndFrame != nullptr && ::IsWindow(m_hwndFrame))
            ::SendMessageW(m_hwndFrame, WM_CLOSE, 0, 0);
        m_app.m_pMainWnd = nullptr;
        zara_shell::SetAppBarMessageFn(m_pfnOldAppBar);
    }
    // Usable only while the frame lives, after SetUp has found it.
    CZaraFullScreenImpl& FullScreen() { return m_pFrame->m_frameImpl.m_FullScreenMgr; }

    // Members are destroyed in reverse order: the template first, then the workspace, the
    // application and last the registry key, so the key outlives everything that may store
    // settings in it.
    RegistryScratchKey m_key;
    CFullScreenApp m_app;
    CZaraWorkspace m_workspace;
    std::unique_ptr<CSingleDocTemplate> m_template{CHarnessMainFrame::NewTemplate()};
    CHarnessMainFrame* m_pFrame = nullptr;
    HWND m_hwndFrame = nullptr;
    zara_shell::AppBarMessageFn m_pfnOldAppBar = nullptr;
};

// The full round trip: window, style and bar rectangles are recorded, full screen is entered by
// command and left by ExitFullScreen, and the same values are compared again.
TEST_F(FullScreenTest, EnteringHidesTheBarsAndLeavingRestoresThem)
{
    const CRect rectWindow = WindowRect(*m_pFrame);
    const DWORD dwStyle = m_pFrame->GetStyle();
    const CRect rectToolBar = ChildRect(m_pFrame, &m_pFrame->m_wndToolBar);
    const CRect rectStatus = ChildRect(m_pFrame, &m_pFrame->m_wndStatusBar);
    ASSERT_TRUE(Visible(m_pFrame->m_wndToolBar));
    ASSERT_TRUE(Visible(m_pFrame->m_wndStatusBar));
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a frame
    // with only a border would pass a test for nonzero.
    ASSERT_TRUE((dwStyle & WS_CAPTION) == WS_CAPTION);

    // Has to come before the command: without a restore command Toggle does not enter full screen,
    // as the next test shows.
    FullScreen().SetRestoreCommand(kFullScreenCmd);
    m_pFrame->SendMessage(WM_COMMAND, kFullScreenCmd);
    ASSERT_TRUE(FullScreen().IsFullScreen());

    // The monitor covered, without caption or sizing border.
    EXPECT_EQ(MonitorOf(rectWindow), WindowRect(*m_pFrame));
    // Here no bit of either mask may be left, not even the border that WS_CAPTION includes.
    EXPECT_EQ(0u, m_pFrame->GetStyle() & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_FALSE(Visible(m_pFrame->m_wndToolBar));
    EXPECT_FALSE(Visible(m_pFrame->m_wndStatusBar));
    // The menu bar is kept.
    EXPECT_TRUE(Visible(m_pFrame->m_wndMenuBar));

    // The way back: a floating bar of one button, which cannot be closed.
    CZaraFullScreenToolbar* pRestore = FullScreen().GetRestoreBar();
    ASSERT_NE(nullptr, pRestore);
    ASSERT_EQ(1, pRestore->GetCount());
    EXPECT_EQ(kFullScreenCmd, pRestore->GetButton(0)->m_nID);
    EXPECT_EQ(CString(L"Close Full Screen"), pRestore->GetButton(0)->m_strText);
    EXPECT_FALSE(pRestore->CanBeClosed());
    CWnd* pMiniFrame = pRestore->GetParentMiniFrame(TRUE);
    ASSERT_NE(nullptr, pMiniFrame);
    CString strCaption;
    pMiniFrame->GetWindowText(strCaption);
    EXPECT_EQ(CString(L"Full Screen"), strCaption);
    // Taken while the mini frame exists. After leaving, only the handle can still be used, to see
    // that the window is gone.
    const HWND hwndMiniFrame = pMiniFrame->GetSafeHwnd();

    // The frame may grow to the whole monitor.
    MINMAXINFO mmi = {};
    // The structure goes in zeroed, so a frame that did not answer would leave a track size of 0
    // and fail both comparisons.
    m_pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(FullScreen().GetFullScreenRect().Width(), mmi.ptMaxTrackSize.x);
    EXPECT_EQ(FullScreen().GetFullScreenRect().Height(), mmi.ptMaxTrackSize.y);

    // Escape's way out sends the restore command.
    m_pFrame->m_frameImpl.ExitFullScreen();
    ASSERT_FALSE(FullScreen().IsFullScreen());
    EXPECT_EQ(rectWindow, WindowRect(*m_pFrame));
    // Only the caption and sizing bits are compared, the ones that entering had to clear.
    EXPECT_EQ(dwStyle & (WS_CAPTION | WS_THICKFRAME), m_pFrame->GetStyle() & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_TRUE(Visible(m_pFrame->m_wndToolBar));
    EXPECT_TRUE(Visible(m_pFrame->m_wndStatusBar));
    // Visible bars are not enough; each must lie exactly where it was, which also shows that the
    // layout ran again after the caption came back.
    EXPECT_EQ(rectToolBar, ChildRect(m_pFrame, &m_pFrame->m_wndToolBar));
    EXPECT_EQ(rectStatus, ChildRect(m_pFrame, &m_pFrame->m_wndStatusBar));
    EXPECT_EQ(nullptr, FullScreen().GetRestoreBar());
    EXPECT_FALSE(::IsWindow(hwndMiniFrame));
}

// The fixture sets no restore command, so Toggle has to refuse and leave window, toolbar and
// restore bar as they were. A full screen entered this way would have no command for its button to
// send.
TEST_F(FullScreenTest, WithoutARestoreCommandThereIsNoFullScreen)
{
    const CRect rectWindow = WindowRect(*m_pFrame);
    FullScreen().Toggle();
    EXPECT_FALSE(FullScreen().IsFullScreen());
    EXPECT_EQ(rectWindow, WindowRect(*m_pFrame));
    EXPECT_TRUE(Visible(m_pFrame->m_wndToolBar));
    EXPECT_EQ(nullptr, FullScreen().GetRestoreBar());
}

// Runs one enter and leave for each row, changing the shell's answers in between. The gap is read
// on entry, so both globals are set before Toggle.
TEST_F(FullScreenTest, AutoHideTaskBarsKeepAGapAtTheirEdges)
{
    struct Case {
        UINT nEdges;
        UINT_PTR nState;
        // Used as four margins, not as an area: DeflateRect moves each side inwards by the member
        // of the same name.
        CRect rectInset;  // left, top, right, bottom moved inwards
    };
    // On a monitor of (0, 0, 1920, 1080) the bottom row expects (0, 0, 1920, 1078), and left with
    // top, mask 1 | 2 = 3, expects (2, 2, 1920, 1080).
    const Case cases[] = {
        {0, ABS_AUTOHIDE, CRect(0, 0, 0, 0)},
        {1u << ABE_BOTTOM, ABS_AUTOHIDE, CRect(0, 0, 0, 2)},
        {(1u << ABE_LEFT) | (1u << ABE_TOP), ABS_AUTOHIDE, CRect(2, 2, 0, 0)},
        {1u << ABE_RIGHT, ABS_AUTOHIDE, CRect(0, 0, 2, 0)},
        // An auto-hide bar that is also always on top leaves no gap.
        {1u << ABE_BOTTOM, ABS_AUTOHIDE | ABS_ALWAYSONTOP, CRect(0, 0, 0, 0)},
    };
    FullScreen().SetRestoreCommand(kFullScreenCmd);
    FullScreen().SetTaskbarGap(TRUE);
    for (const Case& c : cases) {
        g_nTaskbarEdges = c.nEdges;
        g_nTaskbarState = c.nState;
        // Taken before entering, from the frame at its normal place, so the expected rectangle
        // does not depend on what full screen does.
        const CRect rectMonitor = MonitorOf(WindowRect(*m_pFrame));
        FullScreen().Toggle();
        ASSERT_TRUE(FullScreen().IsFullScreen());
        CRect rectExpected = rectMonitor;
        rectExpected.DeflateRect(c.rectInset);
        EXPECT_EQ(rectExpected, FullScreen().GetFullScreenRect()) << c.nEdges;
        // The stored rectangle and the real window are checked apart, as one could be right
        // without the other.
        EXPECT_EQ(rectExpected, WindowRect(*m_pFrame)) << c.nEdges;
        FullScreen().Toggle();
        // Fatal on purpose: if the frame were still in full screen, the Toggle of the next row
        // would leave it instead of entering.
        ASSERT_FALSE(FullScreen().IsFullScreen());
    }
}

// OnClose of the frame implementation is called directly instead of sending WM_CLOSE, so the
// window is still there to be measured. By the time it returns, full screen must have been left
// and the normal rectangle must be back.
TEST_F(FullScreenTest, ClosingInFullScreenSavesTheNormalLayout)
{
    const CRect rectWindow = WindowRect(*m_pFrame);
    FullScreen().SetRestoreCommand(kFullScreenCmd);
    FullScreen().Toggle();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    m_pFrame->m_frameImpl.OnClose();
    EXPECT_FALSE(FullScreen().IsFullScreen());
    EXPECT_EQ(rectWindow, WindowRect(*m_pFrame));
    EXPECT_TRUE(Visible(m_pFrame->m_wndToolBar));
}

// The toolbars of the user's id range that still carry the id.
int UserBarsWithId(UINT nID)
{
    int nCount = 0;
    const CObList& bars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        CWnd* pBar = static_cast<CWnd*>(bars.GetNext(pos));
        // A listed toolbar without a window has no control id to compare and is passed over.
        if (::IsWindow(pBar->GetSafeHwnd()) && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            nCount++;
    }
    return nCount;
}

// Leaving full screen must not make the user's toolbars a second time. A duplicate would show as a
// second bar with id 0x7300, as a bar with 0x7301, or as a second entry in the frame's list.
TEST_F(FullScreenTest, LeavingKeepsOneOfEachUserToolbar)
{
    const UINT kFirstUserBar = 0x7300;
    CZaraFrameImpl& impl = m_pFrame->m_frameImpl;
    // The range holds two ids, so there is room for an unwanted second bar to appear in; with a
    // single id its creation might just fail unseen.
    impl.m_uiUserToolbarFirst = kFirstUserBar;
    impl.m_uiUserToolbarLast = kFirstUserBar + 1;
    CZaraToolBar* pMine = impl.CreateNewToolbar(L"Mine");
    ASSERT_NE(nullptr, pMine);
    ASSERT_EQ(1, UserBarsWithId(kFirstUserBar));

    FullScreen().SetRestoreCommand(kFullScreenCmd);
    FullScreen().Toggle();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    FullScreen().Toggle();
    ASSERT_FALSE(FullScreen().IsFullScreen());

    EXPECT_EQ(1, UserBarsWithId(kFirstUserBar));
    EXPECT_EQ(0, UserBarsWithId(kFirstUserBar + 1));
    // Fatal, because GetHead below needs a list that is not empty.
    ASSERT_EQ(1, impl.m_listUserDefinedToolbars.GetCount());
    // The same object as before, not a new bar that took over its id.
    EXPECT_EQ(pMine, impl.m_listUserDefinedToolbars.GetHead());
    EXPECT_FALSE(m_workspace.m_bRestoreUserBars);
}

// A restore bar whose window does not come.
class CFailingRestoreBar : public CZaraFullScreenToolbar {
public:
    // Fails before any window is made, so entering breaks off at the way back.
    BOOL Create(CWnd* /*pParentWnd*/, DWORD /*dwStyle*/, UINT /*nID*/) override { return FALSE; }
};

CZaraFullScreenToolbar* NewFailingRestoreBar()
{
    // The new bar is handed over to whoever calls the factory; the test keeps no pointer to it.
    return new CFailingRestoreBar;
}

// Records the same values as the round trip, and the menu bar's place as well, then expects all of
// them unchanged after an entry that could not be completed.
TEST_F(FullScreenTest, AnEntryThatFailsGivesBackTheBarsAndTheFrame)
{
    struct FactoryGuard {
        // Installing the failing factory returns the former one, so a single initialiser does
        // both. The destructor puts it back even when a fatal assertion returns early; the factory
        // is static and would otherwise fail later tests too.
        CZaraFullScreenImpl::RestoreBarFactory pfnOld =
            CZaraFullScreenImpl::SetRestoreBarFactory(&NewFailingRestoreBar);
        ~FactoryGuard() { CZaraFullScreenImpl::SetRestoreBarFactory(pfnOld); }
    } guard;
    const CRect rectWindow = WindowRect(*m_pFrame);
    const DWORD dwStyle = m_pFrame->GetStyle();
    const CRect rectToolBar = ChildRect(m_pFrame, &m_pFrame->m_wndToolBar);
    const CRect rectStatus = ChildRect(m_pFrame, &m_pFrame->m_wndStatusBar);
    const CRect rectMenuBar = ChildRect(m_pFrame, &m_pFrame->m_wndMenuBar);
    ASSERT_TRUE(Visible(m_pFrame->m_wndMenuBar));
    FullScreen().SetRestoreCommand(kFullScreenCmd);
    FullScreen().Toggle();

    EXPECT_FALSE(FullScreen().IsFullScreen());
    EXPECT_EQ(nullptr, FullScreen().GetRestoreBar());
    EXPECT_EQ(rectWindow, WindowRect(*m_pFrame));
    EXPECT_EQ(dwStyle & (WS_CAPTION | WS_THICKFRAME), m_pFrame->GetStyle() & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_TRUE(Visible(m_pFrame->m_wndToolBar));
    EXPECT_TRUE(Visible(m_pFrame->m_wndStatusBar));
    EXPECT_TRUE(Visible(m_pFrame->m_wndMenuBar));
    EXPECT_EQ(rectToolBar, ChildRect(m_pFrame, &m_pFrame->m_wndToolBar));
    EXPECT_EQ(rectStatus, ChildRect(m_pFrame, &m_pFrame->m_wndStatusBar));
    EXPECT_EQ(rectMenuBar, ChildRect(m_pFrame, &m_pFrame->m_wndMenuBar));

    // The layout saved on closing is the user's, not a stripped one.
    m_pFrame->m_frameImpl.OnClose();
    EXPECT_TRUE(Visible(m_pFrame->m_wndToolBar));
    EXPECT_EQ(rectToolBar, ChildRect(m_pFrame, &m_pFrame->m_wndToolBar));
}

// The tab helpers of full screen, reached by the test.
class CFullScreenTabsProbe : public CZaraFullScreenImpl {
public:
    // Needs no frame: the test calls only the two helpers, which are given the tabbed bar. The
    // using-declarations make them public here.
    CFullScreenTabsProbe() : CZaraFullScreenImpl(nullptr) {}
    using CZaraFullScreenImpl::HasUnhideableTab;
    using CZaraFullScreenImpl::HideHideableTabs;
};

// A bar that may or may not be hidden in full screen.
class CStayingBar : public CZaraControlBar {
public:
    // Answers from the flag at each call, so the test can change the bar's mind between rounds
    // while it stays in its tab.
    BOOL CanHideInFullScreen() const override { return !m_bStays; }
    BOOL m_bStays = TRUE;
};

// A tab that holds a bar through a docking wrapper answers with the bar it
// wraps: a wrapped bar that must stay keeps its group in place, one that
// may go is hidden with the other tabs.
TEST_F(FullScreenTest, AWrappedTabAnswersWithTheBarItWraps)
{
    CZaraTabbedControlBar tabbed;
    ASSERT_TRUE(tabbed.Create(L"", m_pFrame, CRect(0, 0, 200, 200), TRUE, 0x7401, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    CZaraBaseTabWnd* pTabWnd = tabbed.GetTabWindow();
    ASSERT_NE(nullptr, pTabWnd);
    // Switched on before the first AddTab, because the bar is a plain control bar and has to be
    // wrapped as it goes in.
    pTabWnd->EnableWrapDetachableWnd(TRUE);
    CStayingBar bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 100, 30), m_pFrame, 0x7402,
                             DARO_CBRS_FLOAT));
    bar.SetWindowText(L"Staying");
    ASSERT_TRUE(tabbed.AddTab(&bar, TRUE, TRUE, TRUE));
    CZaraDockingControlBar pane;
    ASSERT_TRUE(pane.Create(L"Pane", m_pFrame, CRect(0, 0, 100, 100), TRUE, 0x7403, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_TRUE(tabbed.AddTab(&pane, TRUE, FALSE, TRUE));
    ASSERT_EQ(2, pTabWnd->GetTabsNum());
    // The stored window is the wrapper, while GetTabWnd looks through it to the bar. Without this
    // check the test could pass on an unwrapped tab and prove nothing.
    ASSERT_NE(static_cast<CWnd*>(&bar), pTabWnd->GetStoredTabWnd(0)) << "the bar is wrapped";
    ASSERT_EQ(static_cast<CWnd*>(&bar), pTabWnd->GetTabWnd(0));

    CFullScreenTabsProbe probe;
    for (BOOL bStays : {TRUE, FALSE}) {
        SCOPED_TRACE(bStays ? "the wrapped bar stays" : "the wrapped bar may go");
        bar.m_bStays = bStays;
        // The previous round hid tabs, so both are shown again. Otherwise the second round would
        // find the pane already hidden, whatever the helper did.
        pTabWnd->ShowTab(0, TRUE, FALSE, FALSE);
        pTabWnd->ShowTab(1, TRUE, FALSE, FALSE);
        // With TRUE the group counts as having a tab that must stay, and tab 0 remains while tab 1
        // goes; with FALSE both go. The BOOL is compared by value, so the helper must return
        // exactly 1 for yes.
        EXPECT_EQ(bStays, probe.HasUnhideableTab(&tabbed));
        probe.HideHideableTabs(&tabbed);
        EXPECT_EQ(bStays, pTabWnd->IsTabVisible(0));
        EXPECT_FALSE(pTabWnd->IsTabVisible(1)) << "the pane goes";
    }
    pane.DestroyWindow();
    tabbed.DestroyWindow();
    // The bar's window may already have gone with the tabbed bar's, in which case MFC has cleared
    // its handle.
    if (bar.GetSafeHwnd() != nullptr)
        bar.DestroyWindow();
}

}  // namespace
