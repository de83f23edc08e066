// A bar's docking calls reach its frame through the dock-site interface;
// a dialog application stops them, all but the layout.

#include "DockingTestSupport.h"

#include "CZaraDockSite.h"
#include "CZaraGlobalUtils.h"
#include "ScopedRestore.h"

#include <afxext.h>

#include <string>
#include <vector>

namespace {

// Checks that a control bar passes its docking calls on to its parent frame, and what the caller
// gets when they go nowhere. CTestDockFrame appends a word to m_calls for each forwarded call, so
// comparing the whole list proves both which calls arrived and in what order. CallAll makes the
// seven calls in a fixed order and hands back the two answers. The tests share
// g_globalUtils.m_bMainWndIsDialog, which creating a bar can set and which holds back all but the
// layout call. The last test turns to the consents a bar needs before it docks.
class CTestDockFrame : public CFrameWnd, public CZaraDockSite {
public:
    CTestDockFrame()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0);
    }
    ~CTestDockFrame() override
    {
        // The window has to go while this object is still whole, because destroying it calls back
        // into the overrides.
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    // Gives a non-null pointer that is not a real manager, so nothing may be read through it.
    CZaraDockManager* GetDockManager() override { return reinterpret_cast<CZaraDockManager*>(this); }
    // The word logged depends on bTail: CallAll leaves that argument out, and the expected "add
    // tail" pins its default as TRUE.
    BOOL AddControlBar(CZaraBaseControlBar*, BOOL bTail) override { return Note(bTail ? "add tail" : "add"); }
    BOOL InsertControlBar(CZaraBaseControlBar*, CZaraBaseControlBar*, BOOL) override { return Note("insert"); }
    void RemoveControlBarFromDockManager(CZaraBaseControlBar*, BOOL, BOOL, BOOL, CZaraBaseControlBar*) override
    {
        Note("remove");
    }
    BOOL IsPointNearDockSite(CPoint, DWORD& dwAlignment, BOOL&) override
    {
        dwAlignment = CBRS_ALIGN_TOP;
        Note("near");
        // FALSE is the opposite of the TRUE a bar gives when nothing is asked, so a test can tell
        // the frame's answer from the neutral one.
        return FALSE;
    }
    CZaraBaseControlBar* ControlBarFromPoint(CPoint, int, bool, CRuntimeClass*) override
    {
        Note("from point");
        return m_pAnswer;
    }
    void DockControlBar(CZaraBaseControlBar*, UINT, LPCRECT) override { Note("dock"); }
    void AdjustDockingLayout(HDWP) override { Note("layout"); }

    BOOL Note(const char* psz)
    {
        m_calls.push_back(psz);
        return TRUE;
    }
    std::vector<std::string> m_calls;
    CZaraBaseControlBar* m_pAnswer = nullptr;

protected:
    // CFrameWnd would delete itself here; these frames live on the stack, so that must not happen.
    void PostNcDestroy() override {}
};

class DockSiteTest : public ::testing::Test {
protected:
    // The flag is global and outlives a test, so it is cleared on both sides to keep one test from
    // deciding the next one's result.
    void SetUp() override { g_globalUtils.m_bMainWndIsDialog = FALSE; }
    void TearDown() override { g_globalUtils.m_bMainWndIsDialog = FALSE; }

    // Every forwarding call once; what the two answering ones said.
    void CallAll(CTestBar& bar, BOOL& bNear, CZaraBaseControlBar*& pFromPoint)
    {
        bar.AddControlBar(&bar);
        bar.InsertControlBar(&bar, nullptr);
        bar.RemoveControlBarFromDockManager(&bar, FALSE);
        DWORD dwAlignment = 0;
        BOOL bOuter = FALSE;
        bNear = bar.IsPointNearDockSite(CPoint(5, 5), dwAlignment, bOuter);
        pFromPoint = bar.ControlBarFromPoint(CPoint(5, 5), 15, false, nullptr);
        // The frame sees this as DockControlBar and logs "dock".
        bar.DockToDockSite();
        bar.AdjustDockingLayout();
    }
};

TEST_F(DockSiteTest, CallsReachTheFrame)
{
    CTestDockFrame frame;
    // The frame's own address serves as a recognizable answer; it is compared and never used as a
    // bar.
    frame.m_pAnswer = reinterpret_cast<CZaraBaseControlBar*>(&frame);
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, 0, CRect(0, 0, 100, 30)));
    EXPECT_EQ(&frame, bar.GetDockSite());
    // Starts as the opposite of the expected answer, so a call that left it alone would fail the
    // check below.
    BOOL bNear = TRUE;
    CZaraBaseControlBar* pFromPoint = nullptr;
    CallAll(bar, bNear, pFromPoint);
    EXPECT_EQ((std::vector<std::string>{"add tail", "insert", "remove", "near", "from point", "dock", "layout"}),
              frame.m_calls);
    EXPECT_FALSE(bNear);
    EXPECT_EQ(frame.m_pAnswer, pFromPoint);
    bar.DestroyWindow();
}

TEST_F(DockSiteTest, DialogApplicationKeepsOnlyTheLayout)
{
    // A bar in a dialog that is the main window marks the application.
    struct {
        DLGTEMPLATE tpl;
        // Three zero words must follow the header in memory: no menu, the default dialog class and
        // an empty title. The control count stays zero, so no items follow.
        WORD wMenu, wClass, wTitle;
    } dlgTemplate = {};
    dlgTemplate.tpl.style = WS_POPUP;
    dlgTemplate.tpl.cx = 100;
    dlgTemplate.tpl.cy = 50;
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&dlgTemplate.tpl, nullptr));
    // Declared outside the block so that the bar and its window outlast the application object.
    CTestBar barInDialog;
    {
        CWinApp app(L"UiDockingDialogApplication");
        // Declared after app, so it is destroyed first, while app.m_pMainWnd still exists.
        const ScopedValue<CWnd*> mainWnd(app.m_pMainWnd, &dlg);
        ASSERT_TRUE(barInDialog.CreateIn(&dlg, 0, CRect(0, 0, 50, 20)));
        EXPECT_TRUE(barInDialog.IsInDialog());
        EXPECT_EQ(nullptr, barInDialog.GetDockSite());
        // The flag stays set after the block ends; the second half of the test depends on that.
        EXPECT_TRUE(g_globalUtils.m_bMainWndIsDialog);
    }

    CTestDockFrame frame;
    frame.m_pAnswer = reinterpret_cast<CZaraBaseControlBar*>(&frame);
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, 0, CRect(0, 0, 100, 30)));
    BOOL bNear = FALSE;
    CZaraBaseControlBar* pFromPoint = &bar;
    CallAll(bar, bNear, pFromPoint);
    // Of the seven calls, six stop at the bar, though its own parent is an ordinary frame.
    EXPECT_EQ(std::vector<std::string>{"layout"}, frame.m_calls);
    EXPECT_TRUE(bNear) << "the neutral answer";
    EXPECT_EQ(nullptr, pFromPoint);
    bar.DestroyWindow();
    barInDialog.DestroyWindow();
    dlg.DestroyWindow();
}

// A dialog that is not the main window leaves the application a frame
// application: another window is the main one, or there is none at all.
TEST_F(DockSiteTest, ADialogThatIsNotTheMainWindowLeavesTheCallsGoing)
{
    struct {
        DLGTEMPLATE tpl;
        WORD wMenu, wClass, wTitle;
    } dlgTemplate = {};
    dlgTemplate.tpl.style = WS_POPUP;
    dlgTemplate.tpl.cx = 100;
    dlgTemplate.tpl.cy = 50;
    CWinApp app(L"UiDockingDialogApplication");
    CTestDockFrame mainFrame;
    for (CWnd* pMain : {static_cast<CWnd*>(&mainFrame), static_cast<CWnd*>(nullptr)}) {
        SCOPED_TRACE(pMain != nullptr ? "another main window" : "no main window");
        // SetUp runs once for the test but the loop runs twice, so the second pass needs its own
        // reset.
        g_globalUtils.m_bMainWndIsDialog = FALSE;
        CDialog dlg;
        ASSERT_TRUE(dlg.CreateIndirect(&dlgTemplate.tpl, nullptr));
        ScopedValue<CWnd*> mainWnd(app.m_pMainWnd, pMain);
        CTestBar barInDialog;
        ASSERT_TRUE(barInDialog.CreateIn(&dlg, 0, CRect(0, 0, 50, 20)));
        EXPECT_EQ(nullptr, barInDialog.GetDockSite());
        EXPECT_FALSE(g_globalUtils.m_bMainWndIsDialog);

        CTestDockFrame frame;
        CTestBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame, 0, CRect(0, 0, 100, 30)));
        bar.InsertControlBar(&bar, nullptr);
        EXPECT_EQ(std::vector<std::string>{"insert"}, frame.m_calls) << "the frame still hears the bar";
        bar.DestroyWindow();
        barInDialog.DestroyWindow();
        dlg.DestroyWindow();
    }
}

TEST_F(DockSiteTest, OtherFramesGetNothing)
{
    CFrameWnd* pFrame = new CFrameWnd;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    ASSERT_TRUE(pFrame->CreateEx(0, lpszClass, L"plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(pFrame, 0, CRect(0, 0, 100, 30)));
    // A plain CFrameWnd is still found as the dock site, but it does not implement CZaraDockSite,
    // so the calls end in the neutral answers: TRUE for near and null for the bar at the point.
    EXPECT_EQ(pFrame, bar.GetDockSite());
    BOOL bNear = FALSE;
    CZaraBaseControlBar* pFromPoint = &bar;
    CallAll(bar, bNear, pFromPoint);
    EXPECT_TRUE(bNear);
    EXPECT_EQ(nullptr, pFromPoint);
    bar.DestroyWindow();
    pFrame->DestroyWindow();  // the frame deletes itself
}

TEST_F(DockSiteTest, ShowingAFreeBarLaysTheFrameOutUnlessDelayed)
{
    CTestDockFrame frame;
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, WS_VISIBLE, CRect(0, 0, 100, 30)));
    // The second argument is the delay: the visible style goes at once, but the frame is not asked
    // for a layout.
    bar.ShowControlBar(FALSE, TRUE, FALSE);
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(frame.m_calls.empty()) << "delayed";
    bar.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(std::vector<std::string>{"layout"}, frame.m_calls);
    bar.DestroyWindow();
}

// A dock bar stand-in: docked at the top, accepting bars as told.
class CTestDockBar : public CZaraBaseControlBar {
public:
    BOOL CanAcceptBar(const CZaraBaseControlBar*) const override { return m_bAccept; }
    BOOL m_bAccept = TRUE;
};

// A bar that can veto its own docking through OnBeforeDock, the last of the three consents tested.
class CRefusingBar : public CTestBar {
public:
    BOOL OnBeforeDock(CZaraBaseControlBar**, LPCRECT, int) override { return m_bAllow; }
    BOOL m_bAllow = TRUE;
};

TEST_F(DockSiteTest, DockingNeedsTheSideTheTargetAndTheBarsConsent)
{
    TestHostWnd host;
    CTestDockBar dockBar;
    ASSERT_TRUE(dockBar.CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                 CRect(0, 0, 400, 30), &host, 0xE81B, 0));
    CRefusingBar bar;
    // Starts floating and aligned left, so that the style check after docking has two bits to see
    // disappear.
    ASSERT_TRUE(bar.CreateIn(&host, CBRS_FLOATING | CBRS_ALIGN_LEFT, CRect(0, 40, 100, 70)));

    // Each refusal is tried with the other consents granted, so only one cause can explain it.
    // Here the bar allows the left side while the dock bar is aligned to the top.
    bar.EnableDocking(CBRS_ALIGN_LEFT);
    EXPECT_FALSE(bar.DockByMouse(&dockBar)) << "may not dock at the top";
    bar.EnableDocking(CBRS_ALIGN_ANY);
    dockBar.m_bAccept = FALSE;
    EXPECT_FALSE(bar.DockByMouse(&dockBar)) << "the dock bar refuses";
    dockBar.m_bAccept = TRUE;
    bar.m_bAllow = FALSE;
    EXPECT_FALSE(bar.DockControlBar(&dockBar, nullptr, 4)) << "the bar refuses before docking";
    EXPECT_EQ(&host, bar.GetParent()) << "refusals change nothing";

    bar.m_bAllow = TRUE;
    EXPECT_TRUE(bar.DockByMouse(&dockBar));
    EXPECT_EQ(&dockBar, bar.GetParent());
    // The mask covers every border, alignment and floating bit, so equality demands all borders
    // and top alignment alone; a leftover left or floating bit would fail.
    EXPECT_EQ(static_cast<DWORD>(CBRS_BORDER_ANY | CBRS_ALIGN_TOP),
              bar.GetBarStyle() & (CBRS_BORDER_ANY | CBRS_ALIGN_ANY | CBRS_FLOATING));
    // The bar is now a child of the dock bar, whose destruction would take the bar's window with
    // it, so the bar goes first.
    bar.DestroyWindow();
    dockBar.DestroyWindow();
}

}  // namespace
