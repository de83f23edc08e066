// The dock manager of the main window: the layout of its three bars along
// the frame edges, the rectangle rules, the list operations, the menu of
// bars and print preview.

#include "MainWindowFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void Make(const CRect& rectFrame = CRect(0, 0, 400, 300))
    {
        ASSERT_TRUE(m_frame.Make(rectFrame));
        ASSERT_TRUE(m_bars.Make(m_frame));
    }
    CRect Client() const
    {
        CRect rect;
        m_frame.GetClientRect(rect);
        return rect;
    }
    CZaraDockManager& Manager() { return m_frame.m_dockManager; }

    CTestMainFrame m_frame;
    MainWindowBars m_bars;
};

TEST_F(MainWindowTest, ListIsStatusBarMenuBarToolbar)
{
    Make();
    const CObList& lst = Manager().GetControlBars();
    ASSERT_EQ(3, lst.GetCount());
    POSITION pos = lst.GetHeadPosition();
    EXPECT_EQ(&m_bars.status, lst.GetNext(pos));
    EXPECT_EQ(&m_bars.menu, lst.GetNext(pos));
    EXPECT_EQ(&m_bars.toolbar, lst.GetNext(pos));
    EXPECT_EQ(&m_frame, m_bars.status.GetDockSite());
}

TEST_F(MainWindowTest, BarsAlongTheEdgesForEveryFrameSize)
{
    Make();
    const CSize kSizes[] = {CSize(400, 300), CSize(640, 480), CSize(220, 140), CSize(900, 200)};
    for (const CSize& size : kSizes) {
        m_frame.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        Manager().AdjustDockingLayout();
        const CRect client = Client();
        const int w = client.Width(), h = client.Height();
        SCOPED_TRACE(testing::Message() << "client " << w << " x " << h);
        EXPECT_EQ(CRect(0, 0, w, 22), m_frame.RectOf(m_bars.menu));
        EXPECT_EQ(CRect(0, 22, w, 50), m_frame.RectOf(m_bars.toolbar));
        EXPECT_EQ(CRect(0, h - 20, w, h), m_frame.RectOf(m_bars.status));
        EXPECT_EQ(CRect(0, 50, w, h - 20), Manager().GetClientAreaBounds());
        EXPECT_EQ(Manager().GetClientAreaBounds(), Manager().GetOuterEdgeBounds());
    }
}

TEST_F(MainWindowTest, HiddenToolbarTakesNoSpaceAndTheOuterBoundsStay)
{
    Make();
    Manager().AdjustDockingLayout();
    m_bars.toolbar.ShowWindow(SW_HIDE);
    const CRect client = Client();
    const CRect expected(0, 22, client.Width(), client.Height() - 20);
    for (int i = 0; i < 3; ++i) {
        Manager().AdjustDockingLayout();
        EXPECT_EQ(expected, Manager().GetClientAreaBounds()) << "layout " << i;
        EXPECT_EQ(expected, Manager().GetOuterEdgeBounds()) << "layout " << i;
    }
}

TEST_F(MainWindowTest, MinimisedFrameMovesNothing)
{
    Make();
    Manager().AdjustDockingLayout();
    m_frame.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(m_frame.IsIconic());
    m_bars.menu.CWnd::SetWindowPos(nullptr, 5, 60, 70, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect rectMenu = m_frame.RectOf(m_bars.menu);
    const CRect rectStatus = m_frame.RectOf(m_bars.status);
    const int nMovesBefore = m_frame.m_nDockBarMoves;
    Manager().AdjustDockingLayout();
    EXPECT_EQ(rectMenu, m_frame.RectOf(m_bars.menu));
    EXPECT_EQ(rectStatus, m_frame.RectOf(m_bars.status));
    EXPECT_EQ(nMovesBefore, m_frame.m_nDockBarMoves);
}

// A bar that asks for a layout while it is being moved by one.
class CReenteringBar : public CFixtureBar {
public:
    CReenteringBar() : CFixtureBar(20) {}
    CZaraDockManager* m_pManager = nullptr;
    CRect m_rectBefore, m_rectAfter;
    int m_nCalls = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WINDOWPOSCHANGED && m_pManager != nullptr && m_pManager->IsInAdjustLayout() &&
            m_nCalls++ == 0) {
            // A nested layout would lay the bars out in this small area.
            m_pManager->SetDockAreaOverride(CRect(0, 0, 10, 10));
            m_rectBefore = m_pManager->GetClientAreaBounds();
            m_pManager->AdjustDockingLayout();
            m_rectAfter = m_pManager->GetClientAreaBounds();
            m_pManager->SetDockAreaOverride(CRect(0, 0, 0, 0));
        }
        return CFixtureBar::WindowProc(message, wParam, lParam);
    }
};

TEST(DockManagerLayoutTest, NestedLayoutReturnsAtOnce)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    CReenteringBar bar;
    ASSERT_TRUE(bar.Make(&frame, 300, CBRS_TOP, L"bar"));
    frame.AddControlBar(&bar);
    bar.m_pManager = &frame.m_dockManager;
    frame.m_dockManager.AdjustDockingLayout();
    ASSERT_EQ(1, bar.m_nCalls);
    EXPECT_EQ(bar.m_rectBefore, bar.m_rectAfter);
    EXPECT_EQ(20, frame.m_dockManager.GetClientAreaBounds().top);
}

TEST(DockManagerLayoutTest, DockControlBarOnAnEmptyListDoesNothing)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    CFixtureBar bar(20);
    ASSERT_TRUE(bar.Make(&frame, 300, CBRS_TOP, L"bar"));
    frame.m_dockManager.DockControlBar(&bar);
    EXPECT_TRUE(frame.m_dockManager.GetControlBars().IsEmpty());
}

TEST(DockManagerLayoutTest, ResizingTheFrameLaysTheBarsOut)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    MainWindowBars bars;
    ASSERT_TRUE(bars.Make(frame));
    frame.SetWindowPos(nullptr, 0, 0, 500, 350, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    CRect client;
    frame.GetClientRect(client);
    EXPECT_EQ(CRect(0, client.Height() - 20, client.Width(), client.Height()), frame.RectOf(bars.status));
    EXPECT_EQ(client.Width(), frame.RectOf(bars.toolbar).Width());
}

// ---------------------------------------------------------------------------
// The rectangle rules

TEST(DockManagerRectTest, AlignByRect)
{
    const CRect kBounds(10, 20, 210, 120);  // 200 x 100
    const struct {
        const char* pszCase;
        DWORD dwAlignment;
        BOOL bHorz;
        BOOL bShrinkable;
        CRect rectIn;
        CRect rectOut;
    } kCases[] = {
        {"left", CBRS_ALIGN_LEFT, FALSE, TRUE, CRect(50, 50, 80, 60), CRect(10, 20, 40, 120)},
        {"top", CBRS_ALIGN_TOP, TRUE, TRUE, CRect(50, 50, 80, 75), CRect(10, 20, 210, 45)},
        {"right", CBRS_ALIGN_RIGHT, FALSE, TRUE, CRect(50, 50, 80, 60), CRect(180, 20, 210, 120)},
        {"bottom", CBRS_ALIGN_BOTTOM, TRUE, TRUE, CRect(50, 50, 80, 75), CRect(10, 95, 210, 120)},
        {"no side", 0, TRUE, TRUE, CRect(50, 50, 80, 75), CRect(50, 50, 80, 0)},
        {"alignment with border bits", CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, TRUE, TRUE, CRect(0, 0, 5, 25),
         CRect(10, 20, 210, 45)},
        {"tall top bar cut at its bottom", CBRS_ALIGN_TOP, TRUE, TRUE, CRect(0, 0, 5, 150), CRect(10, 20, 210, 120)},
        {"tall bottom bar cut at its top", CBRS_ALIGN_BOTTOM, TRUE, TRUE, CRect(0, 0, 5, 150),
         CRect(10, 20, 210, 120)},
        {"wide left bar cut at its right", CBRS_ALIGN_LEFT, FALSE, TRUE, CRect(0, 0, 300, 5), CRect(10, 20, 210, 120)},
        {"wide right bar cut at its left", CBRS_ALIGN_RIGHT, FALSE, TRUE, CRect(0, 0, 300, 5),
         CRect(10, 20, 210, 120)},
        {"tall fixed top bar keeps its height", CBRS_ALIGN_TOP, TRUE, FALSE, CRect(0, 0, 5, 150),
         CRect(10, 20, 210, 170)},
        {"tall fixed bottom bar keeps its height", CBRS_ALIGN_BOTTOM, TRUE, FALSE, CRect(0, 0, 5, 150),
         CRect(10, -30, 210, 120)},
        {"wide fixed right bar keeps its width", CBRS_ALIGN_RIGHT, FALSE, FALSE, CRect(0, 0, 300, 5),
         CRect(-90, 20, 210, 120)},
    };
    for (const auto& c : kCases) {
        CRect rect = c.rectIn;
        CZaraDockManager::AlignByRect(kBounds, rect, c.dwAlignment, c.bHorz, c.bShrinkable);
        EXPECT_EQ(c.rectOut, rect) << c.pszCase;
    }
}

TEST(DockManagerRectTest, LimitDockedRectAtNinetyPercent)
{
    ASSERT_EQ(90, CZaraDockManager::s_nMaxDockedPercent);
    const struct {
        const char* pszCase;
        DWORD dwExStyle;
        DWORD dwAlignment;
        CRect rectIn;
        BOOL bCut;
        CRect rectOut;
    } kCases[] = {
        {"top", 0, CBRS_ALIGN_TOP, CRect(0, 5, 50, 100), TRUE, CRect(0, 5, 50, 95)},
        {"bottom", 0, CBRS_ALIGN_BOTTOM, CRect(0, 0, 50, 95), TRUE, CRect(0, 5, 50, 95)},
        {"left", 0, CBRS_ALIGN_LEFT, CRect(0, 0, 190, 10), TRUE, CRect(0, 0, 180, 10)},
        {"right", 0, CBRS_ALIGN_RIGHT, CRect(10, 0, 200, 10), TRUE, CRect(20, 0, 200, 10)},
        {"top below the limit", 0, CBRS_ALIGN_TOP, CRect(0, 0, 50, 89), FALSE, CRect(0, 0, 50, 89)},
        {"left below the limit", 0, CBRS_ALIGN_LEFT, CRect(0, 0, 179, 10), FALSE, CRect(0, 0, 179, 10)},
        {"left of a right-to-left frame", WS_EX_LAYOUTRTL, CBRS_ALIGN_LEFT, CRect(10, 0, 200, 10), TRUE,
         CRect(20, 0, 200, 10)},
        {"right of a right-to-left frame", WS_EX_LAYOUTRTL, CBRS_ALIGN_RIGHT, CRect(0, 0, 190, 10), TRUE,
         CRect(0, 0, 180, 10)},
    };
    for (const auto& c : kCases) {
        CTestMainFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200), WS_OVERLAPPEDWINDOW, c.dwExStyle));
        // With no bars the client-area bounds are the dock area: 200 x 100.
        frame.m_dockManager.SetDockAreaOverride(CRect(0, 0, 200, 100));
        frame.m_dockManager.AdjustDockingLayout();
        ASSERT_EQ(CRect(0, 0, 200, 100), frame.m_dockManager.GetClientAreaBounds());
        CRect rect = c.rectIn;
        EXPECT_EQ(c.bCut, frame.m_dockManager.LimitDockedRect(rect, c.dwAlignment)) << c.pszCase;
        EXPECT_EQ(c.rectOut, rect) << c.pszCase;
    }
}

// ---------------------------------------------------------------------------
// List operations

class DockManagerListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make(CRect(0, 0, 400, 300)));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(m_bars[i].Make(&m_frame, 200 + i, CBRS_TOP, L"bar"));
    }
    CZaraDockManager& Manager() { return m_frame.m_dockManager; }
    std::vector<CObject*> List() const
    {
        std::vector<CObject*> v;
        const CObList& lst = m_frame.m_dockManager.GetControlBars();
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            v.push_back(lst.GetNext(pos));
        return v;
    }

    CTestMainFrame m_frame;
    CFixtureBar m_bars[3] = {CFixtureBar(20), CFixtureBar(20), CFixtureBar(20)};
};

TEST_F(DockManagerListTest, AddingTwiceIsRefused)
{
    EXPECT_TRUE(Manager().AddControlBar(&m_bars[0]));
    EXPECT_FALSE(Manager().AddControlBar(&m_bars[0]));
    EXPECT_FALSE(Manager().AddControlBar(&m_bars[0], FALSE));
    EXPECT_EQ(std::vector<CObject*>{&m_bars[0]}, List());
}

TEST_F(DockManagerListTest, AddingAtTheHeadAndBeforeTheFirstBarThatAllowsIt)
{
    m_bars[1].m_bAllowsInsertBefore = TRUE;
    Manager().AddControlBar(&m_bars[0]);
    Manager().AddControlBar(&m_bars[1]);
    CFixtureBar outer(20);
    ASSERT_TRUE(outer.Make(&m_frame, 210, CBRS_TOP, L"outer"));
    EXPECT_TRUE(Manager().AddControlBar(&outer, FALSE, FALSE, TRUE));
    EXPECT_EQ((std::vector<CObject*>{&m_bars[0], &outer, &m_bars[1]}), List());
    EXPECT_TRUE(Manager().AddControlBar(&m_bars[2], FALSE));
    EXPECT_EQ((std::vector<CObject*>{&m_bars[2], &m_bars[0], &outer, &m_bars[1]}), List());
    Manager().RemoveControlBar(&outer);
}

TEST_F(DockManagerListTest, InsertNeedsAListedTarget)
{
    Manager().AddControlBar(&m_bars[0]);
    EXPECT_FALSE(Manager().InsertControlBar(&m_bars[1], &m_bars[2]));
    EXPECT_EQ(std::vector<CObject*>{&m_bars[0]}, List());
    EXPECT_TRUE(Manager().InsertControlBar(&m_bars[1], &m_bars[0], FALSE));
    EXPECT_TRUE(Manager().InsertControlBar(&m_bars[2], &m_bars[0], TRUE));
    EXPECT_EQ((std::vector<CObject*>{&m_bars[1], &m_bars[0], &m_bars[2]}), List());
    EXPECT_FALSE(Manager().InsertControlBar(&m_bars[2], &m_bars[1])) << "already listed";
}

TEST_F(DockManagerListTest, RemoveWithAReplacement)
{
    Manager().AddControlBar(&m_bars[0]);
    Manager().RemoveControlBar(&m_bars[1], FALSE, FALSE, FALSE, &m_bars[2]);
    EXPECT_EQ((std::vector<CObject*>{&m_bars[0], &m_bars[2]}), List()) << "unlisted bar: replacement appended";
    Manager().RemoveControlBar(&m_bars[0], FALSE, FALSE, FALSE, &m_bars[1]);
    EXPECT_EQ((std::vector<CObject*>{&m_bars[1], &m_bars[2]}), List());
    EXPECT_NE(nullptr, m_bars[0].GetSafeHwnd()) << "not destroyed unless asked";
}

TEST_F(DockManagerListTest, FindControlBarAtPoint)
{
    for (auto& bar : m_bars)
        Manager().AddControlBar(&bar);
    m_bars[0].CWnd::SetWindowPos(nullptr, 10, 10, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bars[1].CWnd::SetWindowPos(nullptr, 10, 100, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bars[2].CWnd::SetWindowPos(nullptr, 10, 100, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bars[1].ShowWindow(SW_HIDE);
    CPoint ptOrigin(0, 0);
    m_frame.ClientToScreen(&ptOrigin);
    auto at = [&](int x, int y) { return CPoint(ptOrigin.x + x, ptOrigin.y + y); };
    const struct {
        const char* pszCase;
        CPoint pt;
        BOOL bExact;
        BOOL bCheckVisible;
        const CZaraBaseControlBar* pIgnore;
        CZaraBaseControlBar* pExpected;
    } kCases[] = {
        {"inside", at(50, 15), TRUE, TRUE, nullptr, &m_bars[0]},
        {"within the sensitivity", at(50, 40), FALSE, TRUE, nullptr, &m_bars[0]},
        {"outside an exact bar", at(50, 40), TRUE, TRUE, nullptr, nullptr},
        {"beyond the sensitivity", at(50, 50), FALSE, TRUE, nullptr, nullptr},
        {"hidden bar skipped", at(50, 110), TRUE, TRUE, nullptr, &m_bars[2]},
        {"hidden bar found unless checked", at(50, 110), TRUE, FALSE, nullptr, &m_bars[1]},
        {"ignored bar", at(50, 15), TRUE, TRUE, &m_bars[0], nullptr},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.pExpected, Manager().FindControlBarAtPoint(c.pt, 15, c.bExact, nullptr, c.bCheckVisible, c.pIgnore))
            << c.pszCase;
}

// ---------------------------------------------------------------------------
// The menu of bars and print preview

class RecordingCmdUI : public CCmdUI {
public:
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    int m_nCheck = -1;
};

TEST_F(MainWindowTest, BarsMenuListsClosableBarsOnceAndEndsWithCustomize)
{
    Make();
    CFixtureBar pane(40), twin(40), hiddenFromMenu(40);
    ASSERT_TRUE(pane.Make(&m_frame, 300, CBRS_LEFT, L"Pane", DARO_CBRS_CLOSE));
    ASSERT_TRUE(twin.Make(&m_frame, 300, CBRS_LEFT, L"Twin", DARO_CBRS_CLOSE));
    ASSERT_TRUE(hiddenFromMenu.Make(&m_frame, 301, CBRS_LEFT, L"Hidden", DARO_CBRS_CLOSE));
    hiddenFromMenu.m_bInBarsMenu = FALSE;
    for (CFixtureBar* pBar : {&pane, &twin, &hiddenFromMenu})
        Manager().AddControlBar(pBar);
    Manager().EnableBarsMenu(TRUE, 777, L"Customize...");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Manager().BuildControlBarsMenu(menu, FALSE);
    ASSERT_EQ(3, menu.GetMenuItemCount());
    CString str;
    menu.GetMenuString(0, str, MF_BYPOSITION);
    EXPECT_EQ(CString(L"Pane"), str);
    EXPECT_EQ(300u, menu.GetMenuItemID(0));
    EXPECT_EQ(0u, menu.GetMenuItemID(1)) << "separator";
    EXPECT_EQ(777u, menu.GetMenuItemID(2));
    menu.GetMenuString(2, str, MF_BYPOSITION);
    EXPECT_EQ(CString(L"Customize..."), str);
    Manager().RemoveControlBar(&pane);
    Manager().RemoveControlBar(&twin);
    Manager().RemoveControlBar(&hiddenFromMenu);
}

TEST_F(MainWindowTest, BarsMenuCommandsCheckAndToggle)
{
    Make();
    CFixtureBar pane(40);
    ASSERT_TRUE(pane.Make(&m_frame, 300, CBRS_LEFT, L"Pane", DARO_CBRS_CLOSE));
    Manager().AddControlBar(&pane);
    Manager().EnableBarsMenu(TRUE);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Manager().BuildControlBarsMenu(menu, FALSE);

    RecordingCmdUI cmdUI;
    cmdUI.m_nID = 300;
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(300, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr))
        << "updates wait for the menu to show";
    Manager().SetBarsMenuShown();
    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(300, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr));
    EXPECT_EQ(1, cmdUI.m_nCheck);
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(301, 0, nullptr, nullptr)) << "not a bar of the menu";

    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(300, 0, nullptr, nullptr));
    EXPECT_FALSE(pane.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(300, 0, nullptr, nullptr)) << "the map is emptied";
    Manager().BuildControlBarsMenu(menu, FALSE);
    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(300, 0, nullptr, nullptr));
    EXPECT_TRUE(pane.GetStyle() & WS_VISIBLE);
    Manager().RemoveControlBar(&pane);
}

TEST_F(MainWindowTest, BarDestroyedWhileTheMenuIsOpenIsNotUsed)
{
    Make();
    auto pPane = std::make_unique<CFixtureBar>(40);
    ASSERT_TRUE(pPane->Make(&m_frame, 300, CBRS_LEFT, L"Pane", DARO_CBRS_CLOSE));
    Manager().AddControlBar(pPane.get());
    Manager().EnableBarsMenu(TRUE);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Manager().BuildControlBarsMenu(menu, FALSE);
    Manager().SetBarsMenuShown();
    Manager().RemoveControlBar(pPane.get());
    pPane.reset();
    RecordingCmdUI cmdUI;
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(300, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr));
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(300, 0, nullptr, nullptr));
    EXPECT_EQ(-1, cmdUI.m_nCheck);
}

TEST_F(MainWindowTest, PrintPreviewHidesAndRestoresAllButTheStatusBar)
{
    Make();
    Manager().SetPrintPreviewMode(TRUE);
    EXPECT_TRUE(Manager().IsPrintPreviewValid());
    EXPECT_TRUE(m_bars.status.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_bars.menu.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_bars.toolbar.GetStyle() & WS_VISIBLE);
    Manager().SetPrintPreviewMode(FALSE);
    EXPECT_FALSE(Manager().IsPrintPreviewValid());
    EXPECT_TRUE(m_bars.menu.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_bars.toolbar.GetStyle() & WS_VISIBLE);
}

TEST_F(MainWindowTest, LeavingAPreviewNeverEnteredChangesNothing)
{
    Make();
    m_bars.toolbar.ShowWindow(SW_HIDE);
    Manager().SetPrintPreviewMode(FALSE);
    EXPECT_FALSE(Manager().IsPrintPreviewValid());
    EXPECT_FALSE(m_bars.toolbar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_bars.menu.GetStyle() & WS_VISIBLE);
}

TEST(DockManagerPreviewTest, BarDestroyedDuringPreviewIsSkipped)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 400, 300)));
    auto pBars = std::make_unique<MainWindowBars>();
    ASSERT_TRUE(pBars->Make(frame));
    CFixtureBar other(30);
    ASSERT_TRUE(other.Make(&frame, 310, CBRS_TOP, L"Other"));
    frame.AddControlBar(&other);
    frame.m_dockManager.SetPrintPreviewMode(TRUE);
    ASSERT_FALSE(other.GetStyle() & WS_VISIBLE);
    // The toolbar and menu bar go while the preview shows.
    frame.m_dockManager.RemoveControlBar(&pBars->toolbar);
    frame.m_dockManager.RemoveControlBar(&pBars->menu);
    frame.m_dockManager.RemoveControlBar(&pBars->status);
    pBars.reset();
    frame.m_dockManager.SetPrintPreviewMode(FALSE);
    EXPECT_TRUE(other.GetStyle() & WS_VISIBLE);
}

}  // namespace
