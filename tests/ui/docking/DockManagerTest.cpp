// The dock manager of the main window: the layout of its three bars along
// the frame edges, the rectangle rules, the list operations, the menu of
// bars and print preview.

#include "CZaraDockingControlBar.h"
#include "DockingTestSupport.h"
#include "MainWindowFixture.h"
#include "ScopedRestore.h"

#include "ZaraDockingToolbarTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Fixture for tests that need the frame together with its three standard bars. Nothing is built in
// a SetUp here: a test calls Make first, so it can pick the frame size and nothing touches a
// window before that.
class MainWindowTest : public ::testing::Test {
protected:
    // Returns void because gtest's ASSERT macros can only be used in a function without a return
    // value. The frame has to exist before the bars, which are created on it.
    void Make(const CRect& rectFrame = CRect(0, 0, 400, 300))
    {
        ASSERT_TRUE(m_frame.Make(rectFrame));
        ASSERT_TRUE(m_bars.Make(m_frame));
    }
    // The client size is read back from the window because the frame's borders and caption take
    // part of the 400 x 300 asked for, and that part depends on system metrics.
    CRect Client() const
    {
        CRect rect;
        m_frame.GetClientRect(rect);
        return rect;
    }
    CZaraDockManager& Manager() { return m_frame.m_dockManager; }

    CTestMainFrame m_frame;
    // Declared after m_frame, so the bars are destroyed before the frame they were made on.
    MainWindowBars m_bars;
};

TEST_F(MainWindowTest, ListIsStatusBarMenuBarToolbar)
{
    Make();
    const CObList& lst = Manager().GetControlBars();
    ASSERT_EQ(3, lst.GetCount());
    // GetNext returns the element at pos and then moves pos on, so the three calls below check the
    // order of the list and not just its contents.
    POSITION pos = lst.GetHeadPosition();
    EXPECT_EQ(&m_bars.status, lst.GetNext(pos));
    EXPECT_EQ(&m_bars.menu, lst.GetNext(pos));
    EXPECT_EQ(&m_bars.toolbar, lst.GetNext(pos));
    EXPECT_EQ(&m_frame, m_bars.status.GetDockSite());
}

TEST_F(MainWindowTest, BarsAlongTheEdgesForEveryFrameSize)
{
    Make();
    // The sizes include a small frame and a wide, low one, so the edges are checked when width and
    // height change independently of each other.
    const CSize kSizes[] = {CSize(400, 300), CSize(640, 480), CSize(220, 140), CSize(900, 200)};
    for (const CSize& size : kSizes) {
        // SWP_NOMOVE makes the two zeros for the position count for nothing; only the size
        // changes.
        m_frame.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        Manager().AdjustDockingLayout();
        const CRect client = Client();
        const int w = client.Width(), h = client.Height();
        SCOPED_TRACE(testing::Message() << "client " << w << " x " << h);
        // The heights add up from the top: the menu bar takes 0 to 22 and the toolbar the next 28,
        // to 50. The status bar takes the last 20. With a client height of 250, for example, the
        // free area would run from 50 to 230.
        EXPECT_EQ(CRect(0, 0, w, 22), m_frame.RectOf(m_bars.menu));
        EXPECT_EQ(CRect(0, 22, w, 50), m_frame.RectOf(m_bars.toolbar));
        EXPECT_EQ(CRect(0, h - 20, w, h), m_frame.RectOf(m_bars.status));
        EXPECT_EQ(CRect(0, 50, w, h - 20), Manager().GetClientAreaBounds());
        // The inner and outer bounds are the same as long as the listed bars are just these three.
        EXPECT_EQ(Manager().GetClientAreaBounds(), Manager().GetOuterEdgeBounds());
    }
}

TEST_F(MainWindowTest, HiddenToolbarTakesNoSpaceAndTheOuterBoundsStay)
{
    Make();
    Manager().AdjustDockingLayout();
    // Hiding the toolbar gives its 28 pixels back, so the free area starts at 22, right under the
    // menu bar, instead of at 50.
    m_bars.toolbar.ShowWindow(SW_HIDE);
    const CRect client = Client();
    const CRect expected(0, 22, client.Width(), client.Height() - 20);
    // The layout runs three times over unchanged bars. Bounds that built on the result of the
    // previous pass would drift, and the second or third round would show it.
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
    // Puts the menu bar where no layout would leave it, so a layout that ran despite the minimised
    // frame would show up as a changed rectangle. The qualified call goes straight to the CWnd
    // member, whatever the bar class declares under that name.
    m_bars.menu.CWnd::SetWindowPos(nullptr, 5, 60, 70, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect rectMenu = m_frame.RectOf(m_bars.menu);
    const CRect rectStatus = m_frame.RectOf(m_bars.status);
    // Read after the manual move above, so that move cannot count as one made by the layout.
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
    // Stays null until the test sets it, which keeps messages sent while the bar is created and
    // listed from starting the nested call.
    CZaraDockManager* m_pManager = nullptr;
    CRect m_rectBefore, m_rectAfter;
    // Counts the position messages that arrive during a layout. The increment is the last operand
    // of the condition, so it is reached only when the other three hold, and only the first such
    // message gets into the block.
    int m_nCalls = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WINDOWPOSCHANGED && m_pManager != nullptr && m_pManager->IsInAdjustLayout() &&
            m_nCalls++ == 0) {
            // A nested layout would lay the bars out in this small area.
            m_pManager->SetDockAreaOverride(CRect(0, 0, 10, 10));
            // The bounds are read on both sides of the nested call. Had that call done any work in
            // the 10 x 10 area, the two rectangles would differ.
            m_rectBefore = m_pManager->GetClientAreaBounds();
            m_pManager->AdjustDockingLayout();
            m_rectAfter = m_pManager->GetClientAreaBounds();
            // The override goes back to an empty rectangle before the outer layout carries on, so
            // that the small area does not shape the outer result.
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
    // Set only after the bar is listed, so the layout started on the next line is the one in which
    // the bar calls back.
    bar.m_pManager = &frame.m_dockManager;
    frame.m_dockManager.AdjustDockingLayout();
    // Without this check the test could pass with nothing tried: if the bar never got the message,
    // both rectangles would be equal because both were still empty.
    ASSERT_EQ(1, bar.m_nCalls);
    EXPECT_EQ(bar.m_rectBefore, bar.m_rectAfter);
    // The outer layout still finishes its work: the bar is 20 high at the top, so the free area
    // starts at 20.
    EXPECT_EQ(20, frame.m_dockManager.GetClientAreaBounds().top);
}

TEST(DockManagerLayoutTest, DockControlBarNeedsAListedBar)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    CFixtureBar bar(20), second(20), third(20);
    ASSERT_TRUE(bar.Make(&frame, 300, CBRS_TOP, L"bar"));
    ASSERT_TRUE(second.Make(&frame, 301, CBRS_TOP, L"second"));
    ASSERT_TRUE(third.Make(&frame, 302, CBRS_TOP, L"third"));
    // Creating a bar on the frame does not list it; that takes AddControlBar or one of the
    // manager's docking calls.
    ASSERT_TRUE(frame.m_dockManager.GetControlBars().IsEmpty());
    frame.m_dockManager.DockControlBar(&bar);
    EXPECT_TRUE(frame.m_dockManager.GetControlBars().IsEmpty()) << "an empty list takes nothing";
    // One listed bar is enough to change the outcome: the same kind of call that left the empty
    // list alone now appends its bar after this one.
    frame.AddControlBar(&second);
    // Neither floating nor resizable: appended.
    frame.m_dockManager.DockControlBar(&third);
    EXPECT_EQ((std::vector<CWnd*>{&second, &third}), WndListOf(frame.m_dockManager.GetControlBars()));
}

// Notes whether the manager's hide-in-place pass was on when it was hidden or shown.
class CHideInPlaceProbe : public CFixtureBar {
public:
    CHideInPlaceProbe() : CFixtureBar(20) {}
    // BOOL is an int, so this is an ordinary vector and not the packed one for bool.
    std::vector<BOOL> m_seen;
    // The flag is read before the base class is called, so it tells the state at the moment the
    // manager asked for the change.
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override
    {
        m_seen.push_back(CZaraDockingControlBar::IsHideInPlaceRunning());
        CFixtureBar::ShowControlBar(bShow, bDelay, bActivate);
    }
};

TEST(DockManagerLayoutTest, HideInPlaceIsActiveOnlyDuringThePass)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    CHideInPlaceProbe bar;
    ASSERT_TRUE(bar.Make(&frame, 300, CBRS_TOP, L"bar"));
    // The pass picks bars by this style bit, so without it the probe would never be called and
    // m_seen would stay empty.
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_HIDE_INPLACE);
    frame.AddControlBar(&bar);
    EXPECT_FALSE(CZaraDockingControlBar::IsHideInPlaceRunning());
    frame.m_dockManager.HideInPlaceBars(FALSE);
    frame.m_dockManager.HideInPlaceBars(TRUE);
    // One entry for each pass, hide and then show, both taken while the flag was on. The checks
    // before and after the two calls show that it is off outside them.
    EXPECT_EQ((std::vector<BOOL>{TRUE, TRUE}), bar.m_seen);
    EXPECT_FALSE(CZaraDockingControlBar::IsHideInPlaceRunning());
}

TEST(DockManagerLayoutTest, DockingBackWithoutADockBarAsksTheManager)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    MainWindowBars bars;
    ASSERT_TRUE(bars.Make(frame));
    CFixtureBar bar(20);
    ASSERT_TRUE(bar.Make(&frame, 300, CBRS_TOP, L"bar"));
    // Makes sure the bar is not listed yet, so that finding it at the tail later can only come
    // from the Dock call.
    ASSERT_EQ(nullptr, frame.m_dockManager.GetControlBars().Find(&bar));
    EXPECT_TRUE(bar.Dock(nullptr, nullptr, 2));
    EXPECT_EQ(&bar, frame.m_dockManager.GetControlBars().GetTail()) << "a bar that neither floats nor resizes";
    frame.m_dockManager.AdjustDockingLayout();
    // As the last of the bars along the top it comes after the menu bar and the toolbar, so its 20
    // pixels run from 50 to 70. The right edge is taken from the bar itself and is therefore not
    // checked.
    EXPECT_EQ(CRect(0, 50, frame.RectOf(bar).right, 70), frame.RectOf(bar));
}

TEST(DockManagerLayoutTest, ResizingTheFrameLaysTheBarsOut)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    MainWindowBars bars;
    ASSERT_TRUE(bars.Make(frame));
    // No layout is asked for here. The size change alone has to reach the manager, through the
    // messages the window gets before SetWindowPos returns.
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
    // The numbers are chosen so that left, top, width and height all differ, which makes a
    // mixed-up edge or axis visible in the result.
    const CRect kBounds(10, 20, 210, 120);  // 200 x 100
    // The bar keeps its thickness across the docking side and takes the full length of the bounds
    // along it. For "left", a width of 30 gives 10 to 40 across and 20 to 120 down. A thickness
    // beyond the bounds is cut when the bar is shrinkable. A fixed bar keeps it and sticks out on
    // the far side: 150 high at the bottom gives a top of 120 - 150 = -30.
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
        // AlignByRect changes the rectangle in place, so each case works on a copy of its constant
        // input.
        CRect rect = c.rectIn;
        CZaraDockManager::AlignByRect(kBounds, rect, c.dwAlignment, c.bHorz, c.bShrinkable);
        EXPECT_EQ(c.rectOut, rect) << c.pszCase;
    }
}

TEST(DockManagerRectTest, LimitDockedRectAtNinetyPercent)
{
    // The rectangles below are worked out for 90 percent; a changed constant stops the test here
    // instead of failing case by case.
    ASSERT_EQ(90, CZaraDockManager::s_nMaxDockedPercent);
    // In an area of 200 x 100 the limits are 180 across and 90 down. The edge at the docking side
    // stays and the opposite one moves: at the top, 5 to 100 is 95 high and becomes 5 to 95, while
    // at the bottom 0 to 95 becomes 5 to 95. Heights of 89 and widths of 179 pass unchanged. In a
    // right-to-left frame left and right swap the edge that stays.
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
        // A frame for each case, because the right-to-left style is given when the window is
        // created.
        CTestMainFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200), WS_OVERLAPPEDWINDOW, c.dwExStyle));
        // With no bars the client-area bounds are the dock area: 200 x 100.
        frame.m_dockManager.SetDockAreaOverride(CRect(0, 0, 200, 100));
        // The override alone does not change the bounds that the limit is taken from; a layout has
        // to carry it over first.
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
    // The bars are created on the frame but not listed, so each test starts from an empty list and
    // decides the order itself.
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make(CRect(0, 0, 400, 300)));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(m_bars[i].Make(&m_frame, 200 + i, CBRS_TOP, L"bar"));
    }
    CZaraDockManager& Manager() { return m_frame.m_dockManager; }
    // Copies the pointers into a vector so that a whole order can be compared in one check.
    std::vector<CObject*> List() const
    {
        std::vector<CObject*> v;
        const CObList& lst = m_frame.m_dockManager.GetControlBars();
        // The loop has no step of its own because GetNext moves pos on and sets it to null after
        // the last element. An empty list gives a null head position and an empty vector.
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            v.push_back(lst.GetNext(pos));
        return v;
    }

    CTestMainFrame m_frame;
    // MFC windows cannot be copied. The elements are built in place from these temporaries, which
    // relies on the guaranteed elision of C++17.
    CFixtureBar m_bars[3] = {CFixtureBar(20), CFixtureBar(20), CFixtureBar(20)};
};

TEST_F(DockManagerListTest, AddingTwiceIsRefused)
{
    EXPECT_TRUE(Manager().AddControlBar(&m_bars[0]));
    EXPECT_FALSE(Manager().AddControlBar(&m_bars[0]));
    // The refusal does not depend on the end of the list asked for: the second argument, which
    // would put a new bar at the head, changes nothing for a listed one.
    EXPECT_FALSE(Manager().AddControlBar(&m_bars[0], FALSE));
    EXPECT_EQ(std::vector<CObject*>{&m_bars[0]}, List());
}

TEST_F(DockManagerListTest, AddingAtTheHeadAndBeforeTheFirstBarThatAllowsIt)
{
    // Marks the second bar as the one another bar may be put in front of. The first bar is left
    // unmarked, so the search has to go past it.
    m_bars[1].m_bAllowsInsertBefore = TRUE;
    Manager().AddControlBar(&m_bars[0]);
    Manager().AddControlBar(&m_bars[1]);
    CFixtureBar outer(20);
    ASSERT_TRUE(outer.Make(&m_frame, 210, CBRS_TOP, L"outer"));
    // The last argument asks for a place before the first bar that allows it. That is m_bars[1],
    // so the new bar lands between the two, and the tail or head rule does not apply.
    EXPECT_TRUE(Manager().AddControlBar(&outer, FALSE, FALSE, TRUE));
    EXPECT_EQ((std::vector<CObject*>{&m_bars[0], &outer, &m_bars[1]}), List());
    EXPECT_TRUE(Manager().AddControlBar(&m_bars[2], FALSE));
    EXPECT_EQ((std::vector<CObject*>{&m_bars[2], &m_bars[0], &outer, &m_bars[1]}), List());
    // This bar is a local and ends before the fixture's frame, so it has to leave the list first
    // or the manager would keep a pointer to a destroyed object.
    Manager().RemoveControlBar(&outer);
}

TEST_F(DockManagerListTest, InsertNeedsAListedTarget)
{
    Manager().AddControlBar(&m_bars[0]);
    EXPECT_FALSE(Manager().InsertControlBar(&m_bars[1], &m_bars[2]));
    EXPECT_EQ(std::vector<CObject*>{&m_bars[0]}, List());
    // The last argument chooses the side of the target: FALSE puts the bar before it and TRUE
    // after it. Starting from bar 0 alone, this gives 1, 0 and then 1, 0, 2.
    EXPECT_TRUE(Manager().InsertControlBar(&m_bars[1], &m_bars[0], FALSE));
    EXPECT_TRUE(Manager().InsertControlBar(&m_bars[2], &m_bars[0], TRUE));
    EXPECT_EQ((std::vector<CObject*>{&m_bars[1], &m_bars[0], &m_bars[2]}), List());
    EXPECT_FALSE(Manager().InsertControlBar(&m_bars[2], &m_bars[1])) << "already listed";
}

TEST_F(DockManagerListTest, RemoveWithAReplacement)
{
    Manager().AddControlBar(&m_bars[0]);
    // The bar to remove is not listed, so there is no place to hand over and the replacement goes
    // to the tail.
    Manager().RemoveControlBar(&m_bars[1], FALSE, FALSE, FALSE, &m_bars[2]);
    EXPECT_EQ((std::vector<CObject*>{&m_bars[0], &m_bars[2]}), List()) << "unlisted bar: replacement appended";
    // Here the bar is listed at the head, and the replacement takes over exactly that place, ahead
    // of m_bars[2].
    Manager().RemoveControlBar(&m_bars[0], FALSE, FALSE, FALSE, &m_bars[1]);
    EXPECT_EQ((std::vector<CObject*>{&m_bars[1], &m_bars[2]}), List());
    EXPECT_NE(nullptr, m_bars[0].GetSafeHwnd()) << "not destroyed unless asked";
}

TEST_F(DockManagerListTest, FindControlBarAtPoint)
{
    for (auto& bar : m_bars)
        Manager().AddControlBar(&bar);
    // Bar 0 covers 10 to 110 across and 10 to 30 down. The other two lie on the same spot further
    // down, 100 to 120, so only visibility and list order can decide between them.
    m_bars[0].CWnd::SetWindowPos(nullptr, 10, 10, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bars[1].CWnd::SetWindowPos(nullptr, 10, 100, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bars[2].CWnd::SetWindowPos(nullptr, 10, 100, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bars[1].ShowWindow(SW_HIDE);
    CPoint ptOrigin(0, 0);
    // The manager takes screen points while the bars are placed in client coordinates; the lambda
    // below adds this offset.
    m_frame.ClientToScreen(&ptOrigin);
    auto at = [&](int x, int y) { return CPoint(ptOrigin.x + x, ptOrigin.y + y); };
    // The sensitivity is 15 pixels around a bar. A point at y 40 is 10 below bar 0 and counts, one
    // at y 50 is 20 below and does not, and an exact search takes only points inside. With the
    // visibility check off, the hidden bar 1 is found because it comes before bar 2 in the list.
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

    // The bar under the point, and the side of it the point is near.
    DWORD dwAlignment = 0;
    // The point is 2 pixels below the top edge at y 10 and so within the 5 allowed.
    EXPECT_EQ(&m_bars[0], Manager().ControlBarFromPoint(at(50, 12), 5, dwAlignment, nullptr));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_TOP), dwAlignment);
    // 3 pixels from the right edge at 110 and 10 from both the top and the bottom, so only the
    // right side is within reach.
    EXPECT_EQ(&m_bars[0], Manager().ControlBarFromPoint(at(107, 20), 5, dwAlignment, nullptr));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), dwAlignment);
    EXPECT_EQ(nullptr, Manager().ControlBarFromPoint(at(50, 20), 5, dwAlignment, nullptr)) << "near no side";
    // A miss also clears the alignment, which still held the right side from the call before.
    EXPECT_EQ(0u, dwAlignment);
    EXPECT_EQ(nullptr, Manager().ControlBarFromPoint(at(50, 12), 5, dwAlignment, nullptr, &m_bars[0]));
}

// ---------------------------------------------------------------------------
// The menu of bars and print preview

class RecordingCmdUI : public CCmdUI {
public:
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    // -1 means SetCheck was never called, which differs from both unchecked (0) and checked (1).
    int m_nCheck = -1;
};

TEST_F(MainWindowTest, BarsMenuListsClosableBarsOnceAndEndsWithCustomize)
{
    Make();
    CFixtureBar pane(40), twin(40), hiddenFromMenu(40);
    ASSERT_TRUE(pane.Make(&m_frame, 300, CBRS_LEFT, L"Pane", DARO_CBRS_CLOSE));
    // Has the same ID as the first bar on purpose: the menu takes one item for each ID, and the
    // bar listed first supplies the text.
    ASSERT_TRUE(twin.Make(&m_frame, 300, CBRS_LEFT, L"Twin", DARO_CBRS_CLOSE));
    ASSERT_TRUE(hiddenFromMenu.Make(&m_frame, 301, CBRS_LEFT, L"Hidden", DARO_CBRS_CLOSE));
    hiddenFromMenu.m_bInBarsMenu = FALSE;
    for (CFixtureBar* pBar : {&pane, &twin, &hiddenFromMenu})
        Manager().AddControlBar(pBar);
    Manager().EnableBarsMenu(TRUE, 777, L"Customize...");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Manager().BuildControlBarsMenu(menu, FALSE);
    // The three are the one bar item, a separator and the customize item. The second bar with ID
    // 300, the bar kept out of the menu and the frame's own three bars add nothing.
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
    // Building the menu also fills the map from command IDs to bars, which ProcessBarsMenuCommand
    // looks IDs up in.
    Manager().BuildControlBarsMenu(menu, FALSE);

    RecordingCmdUI cmdUI;
    cmdUI.m_nID = 300;
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(300, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr))
        << "updates wait for the menu to show";
    Manager().SetBarsMenuShown();
    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(300, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr));
    EXPECT_EQ(1, cmdUI.m_nCheck);
    // Neither the update before nor this unknown ID uses up the map, since the command that
    // follows still finds its bar.
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(301, 0, nullptr, nullptr)) << "not a bar of the menu";

    // A command toggles the bar: it was visible, so it is hidden now. It also clears the map, so
    // one built menu serves one command and the next needs a fresh build.
    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(300, 0, nullptr, nullptr));
    EXPECT_FALSE(pane.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(300, 0, nullptr, nullptr)) << "the map is emptied";
    Manager().BuildControlBarsMenu(menu, FALSE);
    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(300, 0, nullptr, nullptr));
    EXPECT_TRUE(pane.GetStyle() & WS_VISIBLE);
    Manager().RemoveControlBar(&pane);
}

// What the toolbars' popup menu was asked to show.
struct ShownBarsMenu {
    // Static because the toolbar table takes a plain function pointer, which cannot carry an
    // object. The values last beyond one call, so a test resets s_pOwner before it checks that
    // nothing was shown.
    static CWnd* s_pOwner;
    static CPoint s_point;
    static CString s_strItems;
    static BOOL Show(CWnd* pOwner, CPoint point, HMENU hMenu)
    {
        s_pOwner = pOwner;
        s_point = point;
        // The texts are copied out during the call, so the checks do not need the menu handle to
        // be valid afterwards. Each text is followed by a semicolon, and a separator would show as
        // an empty entry.
        s_strItems.Empty();
        CMenu* pMenu = CMenu::FromHandle(hMenu);
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
            CString strText;
            pMenu->GetMenuString(i, strText, MF_BYPOSITION);
            s_strItems += strText + L";";
        }
        return TRUE;
    }
};
CWnd* ShownBarsMenu::s_pOwner = nullptr;
CPoint ShownBarsMenu::s_point;
CString ShownBarsMenu::s_strItems;

TEST_F(MainWindowTest, BarContextMenuReachesTheManager)
{
    Make();
    CFixtureBar pane(40);
    ASSERT_TRUE(pane.Make(&m_frame, 300, CBRS_LEFT, L"Pane", DARO_CBRS_CLOSE));
    Manager().AddControlBar(&pane);
    zara::DockingToolbarTable table;
    table.pfnShowBarsMenu = &ShownBarsMenu::Show;
    // Declared after the table, so it runs first when the test ends, also when an ASSERT leaves
    // early, and the table pointer is gone before the table itself.
    const ScopedRestore restoreToolbars([] { zara::SetDockingToolbarTable(nullptr); });
    zara::SetDockingToolbarTable(&table);
    ShownBarsMenu::s_pOwner = nullptr;

    // The frame's permission is given first, so the refusal that follows can only be due to the
    // switched-off menu of bars.
    m_frame.m_bAllowBarsMenu = TRUE;
    EXPECT_EQ(0, m_bars.menu.ShowBarsContextMenu(&m_frame, CPoint(10, 20))) << "the menu of bars is off";
    EXPECT_EQ(nullptr, ShownBarsMenu::s_pOwner);

    // Now the other way round: the menu is on and the frame refuses. Both conditions have to hold
    // before the popup function is called.
    Manager().EnableBarsMenu(TRUE);
    m_frame.m_bAllowBarsMenu = FALSE;
    EXPECT_EQ(0, m_bars.menu.ShowBarsContextMenu(&m_frame, CPoint(10, 20))) << "the frame says no";
    EXPECT_EQ(nullptr, ShownBarsMenu::s_pOwner);

    m_frame.m_bAllowBarsMenu = TRUE;
    EXPECT_NE(0, m_bars.menu.ShowBarsContextMenu(&m_frame, CPoint(10, 20)));
    EXPECT_EQ(&m_frame, ShownBarsMenu::s_pOwner);
    EXPECT_EQ(CPoint(10, 20), ShownBarsMenu::s_point);
    // No customize command was passed to EnableBarsMenu, so the menu holds just the bar, with no
    // separator after it.
    EXPECT_EQ(CString(L"Pane;"), ShownBarsMenu::s_strItems);
    RecordingCmdUI cmdUI;
    // Updates are answered only once the menu counts as shown. The test never calls
    // SetBarsMenuShown, so showing the popup must have done it.
    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(300, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr))
        << "the menu counts as shown";

    Manager().SetPrintPreviewMode(TRUE);
    // Still holds the frame from the successful call, so it is cleared before checking that
    // preview mode blocks the menu.
    ShownBarsMenu::s_pOwner = nullptr;
    EXPECT_EQ(0, m_bars.menu.ShowBarsContextMenu(&m_frame, CPoint(10, 20))) << "not in print preview";
    EXPECT_EQ(nullptr, ShownBarsMenu::s_pOwner);
    Manager().SetPrintPreviewMode(FALSE);
    Manager().RemoveControlBar(&pane);
}

TEST_F(MainWindowTest, BarDestroyedWhileTheMenuIsOpenIsNotUsed)
{
    Make();
    // Held by pointer so that the bar can be destroyed in the middle of the test, after the menu
    // was built with it.
    auto pPane = std::make_unique<CFixtureBar>(40);
    ASSERT_TRUE(pPane->Make(&m_frame, 300, CBRS_LEFT, L"Pane", DARO_CBRS_CLOSE));
    Manager().AddControlBar(pPane.get());
    Manager().EnableBarsMenu(TRUE);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Manager().BuildControlBarsMenu(menu, FALSE);
    Manager().SetBarsMenuShown();
    // The map made by the build still has an entry for ID 300 at this point. Taking the bar off
    // the list has to make that entry useless, for updates as well as for commands.
    Manager().RemoveControlBar(pPane.get());
    pPane.reset();
    RecordingCmdUI cmdUI;
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(300, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr));
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(300, 0, nullptr, nullptr));
    // No check state was set, so the refused update did not touch the item at all.
    EXPECT_EQ(-1, cmdUI.m_nCheck);
}

TEST_F(MainWindowTest, InPlaceHidingHidesMarkedBarsAndBringsThemBack)
{
    Make();
    m_bars.toolbar.SetBarStyle(m_bars.toolbar.GetBarStyle() | CBRS_HIDE_INPLACE);
    // FALSE hides the marked bars and TRUE brings them back. The pass also does the layout itself,
    // as the bounds checked below change without a call to AdjustDockingLayout.
    Manager().HideInPlaceBars(FALSE);
    EXPECT_TRUE(Manager().IsInPlaceHidden());
    EXPECT_FALSE(m_bars.toolbar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_bars.menu.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(22, Manager().GetClientAreaBounds().top) << "laid out without the toolbar";
    // This flag is static and so shared by all managers; left on after the pass, it would reach
    // beyond this frame.
    EXPECT_FALSE(CZaraDockManager::s_bLayoutSuspended);
    Manager().HideInPlaceBars(TRUE);
    EXPECT_FALSE(Manager().IsInPlaceHidden());
    EXPECT_TRUE(m_bars.toolbar.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(50, Manager().GetClientAreaBounds().top);
}

TEST_F(MainWindowTest, MessagesToBarsReachTheirChildren)
{
    Make();
    CNotingWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"child", WS_CHILD, CRect(0, 0, 5, 5), &m_bars.menu, 1));
    // A child of the frame that is not in the manager's list, which tells a walk over the bars
    // from one over all the frame's windows.
    CNotingWnd outsider;
    ASSERT_TRUE(outsider.CreateEx(0, AfxRegisterWndClass(0), L"outsider", WS_CHILD, CRect(0, 0, 5, 5), &m_frame, 2));
    EXPECT_TRUE(Manager().SendMessageToBars(CNotingWnd::Message(), 0, 99));
    // Exactly one entry: the message reached the child once, with its LPARAM unchanged.
    EXPECT_EQ(std::vector<LPARAM>{99}, child.m_params);
    EXPECT_TRUE(outsider.m_params.empty()) << "only the bars and what they hold";
}

TEST_F(MainWindowTest, PrintPreviewHidesAndRestoresAllButTheStatusBar)
{
    Make();
    // No layout or show call is made by the test on either side of the preview; the manager has to
    // hide the bars and remember which ones to bring back.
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
    // Hidden by hand before the call. If leaving preview simply showed the bars without a
    // remembered state, this one would wrongly appear.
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
    // On the heap so that the three bars can be destroyed before the frame and while the preview
    // is still on.
    auto pBars = std::make_unique<MainWindowBars>();
    ASSERT_TRUE(pBars->Make(frame));
    CFixtureBar other(30);
    ASSERT_TRUE(other.Make(&frame, 310, CBRS_TOP, L"Other"));
    frame.AddControlBar(&other);
    frame.m_dockManager.SetPrintPreviewMode(TRUE);
    // Confirms that the preview did hide this bar, as otherwise its being visible at the end would
    // prove nothing.
    ASSERT_FALSE(other.GetStyle() & WS_VISIBLE);
    // The toolbar and menu bar go while the preview shows.
    frame.m_dockManager.RemoveControlBar(&pBars->toolbar);
    frame.m_dockManager.RemoveControlBar(&pBars->menu);
    frame.m_dockManager.RemoveControlBar(&pBars->status);
    pBars.reset();
    // Restoring goes by what was hidden on entry, and two of those bars no longer exist. It must
    // pass over them and still reach the one that is left.
    frame.m_dockManager.SetPrintPreviewMode(FALSE);
    EXPECT_TRUE(other.GetStyle() & WS_VISIBLE);
}


// ---------------------------------------------------------------------------
// Docking decisions

BOOL s_bCtrlDown = FALSE;
BOOL CtrlDown()
{
    return s_bCtrlDown;
}
clock_t s_clkNow = 0;
clock_t Now()
{
    return s_clkNow;
}

class DockDecisionTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The two functions are static in the manager and shared by all its instances. The old
        // ones are kept so that TearDown can put them back; otherwise later tests would run with a
        // stopped clock.
        m_pfnOldCtrl = CZaraDockManager::SetCtrlDownFn(&CtrlDown);
        m_pfnOldClock = CZaraDockManager::SetClockFn(&Now);
        s_bCtrlDown = FALSE;
        // The start value in clock ticks; the delay tests below count their times from it.
        s_clkNow = 1000;
        Make();
        Manager().EnableDocking(CBRS_ALIGN_ANY);
        // The decisions compare points with the bounds of the free area, and those come from a
        // layout.
        Manager().AdjustDockingLayout();
    }
    void TearDown() override
    {
        CZaraDockManager::SetCtrlDownFn(m_pfnOldCtrl);
        CZaraDockManager::SetClockFn(m_pfnOldClock);
    }
    // A point of the frame's client area in screen coordinates.
    CPoint Screen(int x, int y) const
    {
        CPoint pt(x, y);
        m_frame.ClientToScreen(&pt);
        return pt;
    }

    CZaraDockManager::KeyDownFn m_pfnOldCtrl = nullptr;
    CZaraDockManager::ClockFn m_pfnOldClock = nullptr;
};

TEST_F(DockDecisionTest, PointsNearTheEdges)
{
    const CRect bounds = Manager().GetClientAreaBounds();
    const int yMid = bounds.CenterPoint().y;
    // All the edge points lie 5 pixels from the bounds. The side says which edge is near, and the
    // outer flag whether the point lies beyond the free area: 5 below its top edge is inner, 5
    // above is on the toolbar and outer.
    const struct {
        const char* pszCase;
        CPoint pt;
        BOOL bNear;
        DWORD dwAlignment;
        BOOL bOuter;
    } kCases[] = {
        {"inside the left edge", Screen(bounds.left + 5, yMid), TRUE, CBRS_ALIGN_LEFT, FALSE},
        {"inside the right edge", Screen(bounds.right - 5, yMid), TRUE, CBRS_ALIGN_RIGHT, FALSE},
        {"below the toolbar", Screen(bounds.CenterPoint().x, bounds.top + 5), TRUE, CBRS_ALIGN_TOP, FALSE},
        {"on the toolbar, outside the bounds", Screen(bounds.CenterPoint().x, bounds.top - 5), TRUE, CBRS_ALIGN_TOP,
         TRUE},
        {"the middle", Screen(bounds.CenterPoint().x, yMid), FALSE, 0, FALSE},
    };
    for (const auto& c : kCases) {
        DWORD dwAlignment = 0;
        BOOL bOuter = FALSE;
        EXPECT_EQ(c.bNear, Manager().IsPointNearDockSite(c.pt, dwAlignment, bOuter)) << c.pszCase;
        // For a point that is near nothing only the return value is checked, not what is left in
        // the two outputs.
        if (c.bNear) {
            EXPECT_EQ(c.dwAlignment, dwAlignment) << c.pszCase;
            EXPECT_EQ(c.bOuter, bOuter) << c.pszCase;
        }
    }
    // Starts out as a real bar so that the check for null shows that the call clears it when the
    // point meets an edge and no bar.
    CZaraBaseControlBar* pTarget = &m_bars.menu;
    EXPECT_EQ(CZaraDockManager::kStatusDock,
              Manager().GetDockingStatus(kCases[0].pt, 15, CBRS_ALIGN_LEFT, pTarget, nullptr, nullptr));
    EXPECT_EQ(nullptr, pTarget);
    EXPECT_EQ(CZaraDockManager::kStatusNone,
              Manager().GetDockingStatus(kCases[0].pt, 15, CBRS_ALIGN_RIGHT, pTarget, nullptr, nullptr))
        << "the side is not enabled";
}

TEST_F(DockDecisionTest, ExpectedDockedRectAndTheCtrlKey)
{
    CFixtureBar dragged(60);
    ASSERT_TRUE(dragged.Make(&m_frame, 300, CBRS_LEFT, L"dragged", DARO_CBRS_FLOAT));
    // Gives the bar a width of 100, which is what the expected docked rectangle takes over.
    dragged.CWnd::SetWindowPos(nullptr, 100, 100, 100, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    dragged.EnableDocking(CBRS_ALIGN_ANY);
    const CRect bounds = Manager().GetClientAreaBounds();
    const CPoint pt = Screen(bounds.left + 5, bounds.CenterPoint().y);
    CRect rect;
    // This and the target below start with the opposite of the expected values, so an output left
    // unset would fail the test.
    BOOL bDrawTab = TRUE;
    CZaraBaseControlBar* pTarget = &m_bars.menu;
    Manager().CalcExpectedDockedRect(&dragged, pt, rect, bDrawTab, pTarget);
    // Docked at the left, the bar keeps its width of 100 and stretches over the full height of the
    // free area. The result is in screen coordinates, so the expected rectangle is converted too.
    CRect expected(bounds.left, bounds.top, bounds.left + 100, bounds.bottom);
    m_frame.ClientToScreen(expected);
    EXPECT_EQ(expected, rect);
    EXPECT_FALSE(bDrawTab);
    EXPECT_EQ(nullptr, pTarget);

    // The frame still allows all sides, so the empty result comes from the bar's own limit.
    dragged.EnableDocking(CBRS_ALIGN_TOP);
    Manager().CalcExpectedDockedRect(&dragged, pt, rect, bDrawTab, pTarget);
    EXPECT_TRUE(rect.IsRectEmpty()) << "the bar may not dock at the left";

    dragged.EnableDocking(CBRS_ALIGN_ANY);
    // All sides are allowed again before the key goes down, so that the key is the only reason
    // left for the empty rectangle.
    s_bCtrlDown = TRUE;
    Manager().CalcExpectedDockedRect(&dragged, pt, rect, bDrawTab, pTarget);
    EXPECT_TRUE(rect.IsRectEmpty()) << "Ctrl held";
    EXPECT_TRUE(Manager().OnMoveMiniFrame(&dragged)) << "Ctrl held: keep moving";
}

// The manager with its docking delay in reach.
class DelayManager : public CZaraDockManager {
public:
    using CZaraDockManager::IsDockingDelayRunning;
};

TEST_F(DockDecisionTest, DockingWaitsForTheDelayWithoutAChange)
{
    // A manager of its own, so no delay is pending when the first call is made.
    DelayManager manager;
    CObject* pDockBar = &m_bars.menu;
    CObject* pPane = &m_bars.toolbar;
    const int nToolbarDelay = CZaraDockManager::s_nToolbarDockDelay;
    ASSERT_EQ(200, nToolbarDelay);
    ASSERT_EQ(220, CZaraDockManager::s_nPaneDockDelay);
    auto at = [](int nMs) { s_clkNow = 1000 + static_cast<clock_t>(nMs) * CLOCKS_PER_SEC / 1000; };
    at(0);
    EXPECT_TRUE(manager.IsDockingDelayRunning(pDockBar, 2, nToolbarDelay)) << "starts";
    at(150);
    EXPECT_TRUE(manager.IsDockingDelayRunning(pDockBar, 2, nToolbarDelay));
    at(180);
    // The change of target at 180 starts a new count. At 390 just 210 of the 220 have passed,
    // although 390 have since the first call; at 401 it is 221 and the delay is over.
    EXPECT_TRUE(manager.IsDockingDelayRunning(pPane, 2, 220)) << "a new target starts again";
    at(390);
    EXPECT_TRUE(manager.IsDockingDelayRunning(pPane, 2, 220));
    at(401);
    EXPECT_FALSE(manager.IsDockingDelayRunning(pPane, 2, 220));
    // The same target with another status at the same moment also starts over, right after the
    // call above reported the delay as done.
    EXPECT_TRUE(manager.IsDockingDelayRunning(pPane, 3, 220)) << "a new status starts again";
    EXPECT_FALSE(manager.IsDockingDelayRunning(nullptr, 1, 0)) << "no delay";
}

TEST_F(DockDecisionTest, DockingDelayAfterALongPauseAndAfterTheDragEnds)
{
    DelayManager manager;
    CObject* pDockBar = &m_bars.menu;
    // Works in long long because clock_t is 32 bits wide on Windows: 40 minutes are 2,400,000 ms,
    // and times 1000 that is 2.4 billion, more than 2^31. After the division the value fits again.
    auto at = [](long long nMs) { s_clkNow = static_cast<clock_t>(1000 + nMs * CLOCKS_PER_SEC / 1000); };
    // A target left pending for 40 minutes (ticks times a thousand pass
    // 2^31) has long run out its delay.
    at(0);
    EXPECT_TRUE(manager.IsDockingDelayRunning(pDockBar, 2, 200));
    at(40LL * 60 * 1000);
    EXPECT_FALSE(manager.IsDockingDelayRunning(pDockBar, 2, 200)) << "40 minutes later";

    // The drag that started waiting ends; the next one over the same
    // target waits the whole delay again.
    at(0);
    // The clock is back at the start. Asking for another target first makes the call for the menu
    // bar a change of target, so its delay really begins at 0.
    EXPECT_TRUE(manager.IsDockingDelayRunning(&m_bars.toolbar, 2, 200));
    EXPECT_TRUE(manager.IsDockingDelayRunning(pDockBar, 2, 200));
    manager.ForgetDockingDelay();
    at(500);
    // Without ForgetDockingDelay this would be FALSE, since 500 have passed since the target was
    // first met. The count now begins at 500, so 650 is still within the 200 and 701 is just past
    // it.
    EXPECT_TRUE(manager.IsDockingDelayRunning(pDockBar, 2, 200)) << "a new drag starts again";
    at(650);
    EXPECT_TRUE(manager.IsDockingDelayRunning(pDockBar, 2, 200));
    at(701);
    EXPECT_FALSE(manager.IsDockingDelayRunning(pDockBar, 2, 200));
}

}  // namespace
