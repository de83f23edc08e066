// A single floating pane dragged back into the frame: the dock manager's
// answer under the cursor (a pane's caption, its edges, its inside, a frame
// edge), the pane dropped beside another pane or at a frame edge at the end
// of a drag, and docked at once after the delay while its frame moves.

#include "DockBarFrameSupport.h"
#include "DockBarTestSupport.h"
#include "DockingTestSupport.h"
#include "MainWindowFixture.h"

#include "CZaraBarContainerManager.h"
#include "CZaraDockingControlBar.h"
#include "SizedPane.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraDragFrameImpl.h"
#include "CZaraDummyDockingControlBar.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraSlider.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingCursor.h"

#include <memory>
#include <vector>

namespace {

// The time the dock manager reads, in clock_t ticks. Tests set it by hand, so a docking delay runs
// out without waiting. It is a global because the lambda that returns it captures nothing.
clock_t g_paneClock = 0;
// Whether the Control key counts as held, read by the dock manager in place of the keyboard.
BOOL g_bPaneCtrl = FALSE;

using CDockPane = CAnySidePane;

// Starts each test from the same scene: one pane docked at the left with a slider, another
// floating in a mini frame, and the cursor, the clock and the Control key under the test's
// control. Tests move the cursor first and then call the drag or dock code, which looks the
// position up itself.
class PaneDockingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestCursor::Install();
        // Parked far from the frame, where the status test finds no docking target, so nothing
        // docks until a test moves the cursor.
        TestCursor::Pos() = CPoint(5000, 5000);
        CZaraMiniFrameWnd::ResetGlobals();
        g_paneClock = 0;
        g_bPaneCtrl = FALSE;
        // The setter returns the function it replaces. TearDown puts that back, or later tests
        // would go on reading this file's globals.
        m_pfnOldClock = CZaraDockManager::SetClockFn([] { return g_paneClock; });
        m_pfnOldCtrl = CZaraDockManager::SetCtrlDownFn([] { return g_bPaneCtrl; });
        ASSERT_TRUE(MakeDockingFrame(m_frame, m_dockBars));
        ASSERT_TRUE(m_docked.Make(&m_frame, 601, L"Docked"));
        ASSERT_TRUE(m_docked.DockToFrameWindow(CBRS_ALIGN_LEFT));
        // Lays the docked pane out now, since tests aim the cursor by its screen rectangle.
        m_frame.RecalcLayout();
        ASSERT_TRUE(m_dragged.Make(&m_frame, 602, L"Dragged"));
        ASSERT_TRUE(m_dragged.FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE));
        // The downcast gives null for a missing frame as well as for one of another class, so one
        // check covers both.
        m_pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_dragged.GetParentMiniFrame());
        ASSERT_NE(nullptr, m_pMiniFrame);
    }
    void TearDown() override
    {
        // A fatal assertion returns from a test before its own release, and the capture would then
        // leak into the next test.
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        // A copy, because destroying a frame can change the list being walked. The IsWindow check
        // covers a frame that went along with an earlier one.
        const std::vector<HWND> frames = CZaraMiniFrameWnd::s_lstFrames;
        for (HWND hWnd : frames)
            if (::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
        // Runs the messages the destroyed frames left behind while the main frame and the panes
        // still exist; the fixture's members are destroyed after TearDown.
        Pump();
        CZaraMiniFrameWnd::ResetGlobals();
        CZaraDockManager::SetClockFn(m_pfnOldClock);
        CZaraDockManager::SetCtrlDownFn(m_pfnOldCtrl);
        TestCursor::Remove();
    }
    static void Pump() { PumpMessages(); }
    static CRect ScreenRect(CWnd* pWnd) { return ScreenRectOf(pWnd); }
    // The end of a standard-mode drag of the floating frame at pt.
    BOOL DropAt(CPoint pt)
    {
        TestCursor::Pos() = pt;
        BOOL bDocked = FALSE;
        // DockFrame takes the drop point from the cursor, not from a parameter, hence the line
        // that sets it.
        m_pMiniFrame->DockFrame(bDocked);
        // An emptied mini frame goes when its messages are handled, not inside DockFrame. After a
        // drop that docked, m_pMiniFrame must not be used again.
        Pump();
        return bDocked;
    }
    // The dock manager gives the area left over by the docked panes in the frame's client
    // coordinates. The cursor and GetDockingStatus work in screen coordinates, so the rectangle is
    // converted.
    CRect FrameClientOnScreen()
    {
        CRect rect = m_frame.m_dockManager.GetClientAreaBounds();
        m_frame.ClientToScreen(rect);
        return rect;
    }

    // Declared before the panes: members are destroyed in reverse order, so both panes go while
    // the frame object still exists.
    CTestMainFrame m_frame;
    std::vector<CZaraDockBar*> m_dockBars;
    CDockPane m_docked;
    CDockPane m_dragged;
    // Not owned, and good only while the dragged pane floats in it. Once the pane docks and the
    // messages run, the window is gone; tests that go on afterwards compare a saved window handle
    // instead.
    CZaraMiniFrameWnd* m_pMiniFrame = nullptr;
    CZaraDockManager::ClockFn m_pfnOldClock = nullptr;
    CZaraDockManager::KeyDownFn m_pfnOldCtrl = nullptr;
};

TEST_F(PaneDockingTest, TheStatusUnderTheCursorByCaptionEdgeInsideAndFrameEdge)
{
    const CRect rectDocked = ScreenRect(&m_docked);
    const int nCaption = m_docked.GetCaptionHeight();
    ASSERT_GT(nCaption, 0);
    const CRect rectClient = FrameClientOnScreen();
    // Far enough below the caption to be clear of the band along the edges. With a caption of 20
    // pixels the point lies 100 pixels below the pane's top.
    const CPoint ptMiddle(rectDocked.CenterPoint().x, rectDocked.top + nCaption + 80);
    // The status is 3 for a tab, 2 for docking beside the target and 0 for nothing. A status of 2
    // with a null target means a frame edge, while deep inside a pane the status is 0 although the
    // pane is still reported as the target.
    const struct {
        CPoint pt;
        int nStatus;
        CWnd* pTarget;
        const char* pszWhat;
    } cases[] = {
        {CPoint(rectDocked.left + 20, rectDocked.top + nCaption / 2), 3, &m_docked, "the caption: a tab"},
        {CPoint(rectDocked.right - 4, ptMiddle.y), 2, &m_docked, "near the right edge: beside"},
        {CPoint(ptMiddle.x, rectDocked.bottom - 3), 2, &m_docked, "near the bottom edge: beside"},
        {ptMiddle, 0, &m_docked, "deep inside: nothing"},
        {CPoint(rectClient.CenterPoint().x, rectClient.bottom - 3), 2, nullptr, "the frame's bottom edge"},
        {rectClient.CenterPoint(), 0, nullptr, "the middle of the client area"},
        {CPoint(5000, 5000), 0, nullptr, "far away"},
    };
    for (const auto& c : cases) {
        // A marker value that is not to be dereferenced. Starting from null, the cases that expect
        // null would pass even if the call left the pointer alone.
        CZaraBaseControlBar* pTarget = reinterpret_cast<CZaraBaseControlBar*>(1);
        EXPECT_EQ(c.nStatus, m_dragged.GetDockingStatus(c.pt, CZaraDockManager::s_nDockSensitivity, pTarget))
            << c.pszWhat;
        EXPECT_EQ(c.pTarget, pTarget) << c.pszWhat;
    }
    // A pane on a side the dragged pane may not dock at is no target; the
    // pane itself never is.
    m_dragged.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    // The same point answered 2 in the table above, so the 0 here comes from the narrowed docking
    // sides: the target sits at the left, and top and bottom are what remain allowed.
    CZaraBaseControlBar* pTarget = nullptr;
    EXPECT_EQ(0, m_dragged.GetDockingStatus(CPoint(rectDocked.right - 4, ptMiddle.y),
                                            CZaraDockManager::s_nDockSensitivity, pTarget));
    // Starts out non-null so that the check proves the call cleared it. The docked pane is asked
    // about a point on its own edge, where another pane would find it as the target.
    CZaraBaseControlBar* pSelf = &m_dragged;
    m_docked.GetDockingStatus(CPoint(rectDocked.right - 4, ptMiddle.y), CZaraDockManager::s_nDockSensitivity, pSelf);
    EXPECT_EQ(nullptr, pSelf);
}

TEST_F(PaneDockingTest, DroppedNearAPanesEdgeItJoinsThatPanesGroupOnThatSide)
{
    // Read before the drop, so that finding the same slider afterwards proves the pane joined an
    // existing group.
    CZaraSlider* pSlider = m_docked.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    // The handle is kept because the frame object cannot be asked once the drop has emptied it.
    const HWND hMiniFrame = m_pMiniFrame->GetSafeHwnd();
    const CRect rectDocked = ScreenRect(&m_docked);
    EXPECT_TRUE(DropAt(CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 4)));

    EXPECT_EQ(&m_frame, m_dragged.GetParent());
    EXPECT_EQ(nullptr, m_dragged.GetParentMiniFrame());
    EXPECT_EQ(pSlider, m_dragged.GetDefaultSlider()) << "the group's slider, not one of its own";
    // The vectors compare in order: the target comes first and the pane dropped at its bottom edge
    // second. The same two panes the other way round would fail.
    EXPECT_EQ((std::vector<CWnd*>{&m_docked, &m_dragged}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), m_dragged.GetCurrentAlignment());
    EXPECT_TRUE(m_dragged.IsWindowVisible());
    EXPECT_FALSE(::IsWindow(hMiniFrame)) << "the emptied frame is not kept";
    m_pMiniFrame = nullptr;
    // Below the other pane, the two sharing the group's width.
    const CRect rectTop = ScreenRect(&m_docked);
    const CRect rectBottom = ScreenRect(&m_dragged);
    EXPECT_EQ(rectTop.left, rectBottom.left);
    EXPECT_EQ(rectTop.right, rectBottom.right);
    // The bottom of a rectangle is exclusive, so panes may touch. With the upper pane ending at
    // 300, the lower one may start at 300 or later, but not at 299.
    EXPECT_GT(rectBottom.top, rectTop.bottom - 1);
    // The bar list keeps the new pane after its target.
    const CObList& bars = m_frame.m_dockManager.GetControlBars();
    POSITION posTarget = bars.Find(&m_docked);
    ASSERT_NE(nullptr, posTarget);
    // GetNext returns the current entry and moves the position on, so posTarget then stands at the
    // entry after the target. It is null if the target was the last one, which the next line rules
    // out.
    bars.GetNext(posTarget);
    ASSERT_NE(nullptr, posTarget);
    EXPECT_EQ(static_cast<CObject*>(&m_dragged), bars.GetAt(posTarget));
}

TEST_F(PaneDockingTest, DroppedNearAFrameEdgeItDocksThereWithASliderOfItsOwn)
{
    const CRect rectClient = FrameClientOnScreen();
    EXPECT_TRUE(DropAt(CPoint(rectClient.CenterPoint().x + 60, rectClient.bottom - 3)));
    CZaraSlider* pSlider = m_dragged.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    // A frame edge has no target pane whose group could be joined, so the pane must come with a
    // slider other than the docked pane's.
    EXPECT_NE(m_docked.GetDefaultSlider(), pSlider);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), m_dragged.GetCurrentAlignment());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), pSlider->GetCurrentAlignment());
    EXPECT_EQ(&m_frame, m_dragged.GetParent());
    m_frame.RecalcLayout();
    CRect rectFrameClient;
    m_frame.GetClientRect(rectFrameClient);
    m_frame.ClientToScreen(rectFrameClient);
    EXPECT_LE(ScreenRect(&m_dragged).bottom, rectFrameClient.bottom);
    // The pane need not touch the edge exactly. With the client area ending at 500, a bottom from
    // 470 to 500 passes.
    EXPECT_GE(ScreenRect(&m_dragged).bottom, rectFrameClient.bottom - 30) << "along the bottom edge";
}

TEST_F(PaneDockingTest, NothingDocksDeepInsideAPaneOrWithControlHeld)
{
    const CRect rectDocked = ScreenRect(&m_docked);
    const CPoint ptInside(rectDocked.CenterPoint().x, rectDocked.top + m_docked.GetCaptionHeight() + 80);
    // A refused drop leaves the pane in its floating frame, so the same pane and frame serve the
    // rest of the test.
    EXPECT_FALSE(DropAt(ptInside));
    EXPECT_EQ(m_pMiniFrame, m_dragged.GetParentMiniFrame());

    g_bPaneCtrl = TRUE;
    // Starts as TRUE so that the FALSE below must have been written by the call.
    BOOL bDocked = TRUE;
    // The spot near the bottom edge where the pane docks in an earlier test. With the same
    // position, the held Control key is what refuses it.
    TestCursor::Pos() = CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 4);
    EXPECT_EQ(nullptr, m_dragged.DockAtCursor(bDocked));
    EXPECT_FALSE(bDocked);
    EXPECT_EQ(m_pMiniFrame, m_dragged.GetParentMiniFrame());
    // Released over the caption the pane becomes a tab of the other.
    g_bPaneCtrl = FALSE;
    TestCursor::Pos() = CPoint(rectDocked.left + 20, rectDocked.top + 3);
    // bDocked still holds FALSE from the refused attempt, so TRUE shows that this call wrote it.
    // Joining as a tab counts as docked and answers the dragged pane.
    EXPECT_EQ(&m_dragged, m_dragged.DockAtCursor(bDocked));
    EXPECT_TRUE(bDocked);
    EXPECT_TRUE(m_dragged.IsTabbed());
    EXPECT_EQ(m_docked.GetParentTabbedBar(), m_dragged.GetParentTabbedBar());
}

TEST_F(PaneDockingTest, OverAPanesCaptionTheDragShowsATabMarkerAndEndsAsATab)
{
    // Part of the mini frame, so the reference is good only as long as that frame lives. Its last
    // use comes before the drop at the end.
    CZaraDragFrameImpl& drag = m_pMiniFrame->DragFrame();
    const CRect rectDocked = ScreenRect(&m_docked);
    const CPoint ptCaption(rectDocked.left + 20, rectDocked.top + m_docked.GetCaptionHeight() / 2);
    TestCursor::Pos() = ptCaption;
    drag.TrackMove(TRUE);
    ASSERT_TRUE(drag.IsTabPreviewShown());
    EXPECT_TRUE(drag.IsMarkerOverPane());
    EXPECT_EQ(&m_docked, drag.GetPreviewBar());
    ASSERT_NE(nullptr, drag.GetPlaceMarker());
    // For a pane that is not tabbed yet there is no tab row to add to, so the preview is a marker
    // window with exactly the pane's rectangle.
    EXPECT_EQ(rectDocked, ScreenRect(drag.GetPlaceMarker())) << "the tab outline over the whole pane";

    // Away from the caption the preview goes and the docking rectangle shows.
    TestCursor::Pos() = CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 4);
    drag.TrackMove(TRUE);
    EXPECT_FALSE(drag.IsTabPreviewShown());
    EXPECT_FALSE(drag.IsMarkerOverPane());
    ASSERT_NE(nullptr, drag.GetPlaceMarker());
    EXPECT_NE(rectDocked, ScreenRect(drag.GetPlaceMarker()));

    // Back to the caption, because tracking has to end while the preview shows: that is what sets
    // m_bDockToTab.
    TestCursor::Pos() = ptCaption;
    drag.TrackMove(TRUE);
    ASSERT_TRUE(drag.IsTabPreviewShown());
    drag.EndTracking(TRUE);
    EXPECT_TRUE(drag.m_bDockToTab) << "tracking ended over a tab preview";
    EXPECT_FALSE(drag.IsTabPreviewShown());
    EXPECT_EQ(nullptr, drag.GetPlaceMarker());
    // Tracking must not leave the dock manager locked behind it, since the drop that follows
    // changes the layout.
    EXPECT_FALSE(m_frame.m_dockManager.IsUpdateLocked());
    // EndTracking took the preview down but docked nothing. The tab is made here, by the drop at
    // the same point.
    EXPECT_TRUE(DropAt(ptCaption));
    EXPECT_TRUE(m_dragged.IsTabbed());
    EXPECT_EQ(m_docked.GetParentTabbedBar(), m_dragged.GetParentTabbedBar());
}

TEST_F(PaneDockingTest, OverATabbedBarTheDragShowsADummyTabUntilItLeaves)
{
    CDockPane third;
    ASSERT_TRUE(third.Make(&m_frame, 603, L"Third"));
    ASSERT_TRUE(third.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    // Gives the docked pane a tabbed bar with two real tabs. Over such a bar the drag inserts a
    // third tab instead of showing the marker used over a single pane.
    ASSERT_NE(nullptr, third.AttachToTabWnd(&m_docked, 1, TRUE));
    m_frame.RecalcLayout();
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, m_docked.GetParentTabbedBar());
    ASSERT_NE(nullptr, pTabbed);
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetUnderlinedWindow();
    ASSERT_EQ(2, pTabWnd->GetTabsNum());

    CZaraDragFrameImpl& drag = m_pMiniFrame->DragFrame();
    const CRect rectTabbed = ScreenRect(pTabbed);
    TestCursor::Pos() = CPoint(rectTabbed.left + 20, rectTabbed.top + pTabbed->GetCaptionHeight() / 2);
    drag.TrackMove(TRUE);
    ASSERT_TRUE(drag.IsTabPreviewShown());
    EXPECT_FALSE(drag.IsMarkerOverPane());
    EXPECT_EQ(static_cast<CZaraDockingControlBar*>(pTabbed), drag.GetPreviewBar());
    ASSERT_EQ(3, pTabWnd->GetTabsNum());
    ASSERT_NE(nullptr, drag.GetDummyBar());
    // Asks the tab window which window sits behind the preview tab. The count of 3 alone would not
    // tell whether it is the dummy bar that was added.
    EXPECT_EQ(static_cast<CWnd*>(drag.GetDummyBar()), pTabWnd->GetStoredTabWnd(drag.GetPreviewTab()));
    CString strLabel;
    pTabWnd->GetTabLabel(drag.GetPreviewTab(), strLabel);
    EXPECT_EQ(CString(L"Dragged"), strLabel) << "the dragged frame's text";
    EXPECT_EQ(nullptr, drag.GetPlaceMarker()) << "a tab, not a docking rectangle";

    // Elsewhere the dummy tab goes again.
    TestCursor::Pos() = CPoint(5000, 5000);
    drag.TrackMove(TRUE);
    EXPECT_FALSE(drag.IsTabPreviewShown());
    EXPECT_EQ(2, pTabWnd->GetTabsNum());
    // The count could also fall to 2 by losing a real tab. Looking up the dummy bar's own window
    // shows that it is the one taken out.
    EXPECT_EQ(-1, pTabWnd->GetTabFromHwnd(drag.GetDummyBar()->GetSafeHwnd()));
    drag.EndTracking(TRUE);
    third.DestroyWindow();
}

// A frame emptied while a print preview shows is not kept for the
// preview's end: only frames that still hold a bar come back.
TEST_F(PaneDockingTest, AFrameEmptiedDuringAPreviewIsNotShownAfterIt)
{
    const HWND hMiniFrame = m_pMiniFrame->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(hMiniFrame));
    // Hides the floating frames for the time of the preview, and mode FALSE further down brings
    // them back. The pane docks in between, while its frame is hidden.
    m_frame.m_dockManager.SetPrintPreviewMode(TRUE);
    ASSERT_FALSE(::IsWindowVisible(hMiniFrame));
    ASSERT_TRUE(m_dragged.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    Pump();
    ASSERT_EQ(nullptr, m_dragged.GetParentMiniFrame());
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    m_pMiniFrame = nullptr;
    m_frame.m_dockManager.SetPrintPreviewMode(FALSE);
    // The list must be empty as well, not just the window gone, since a handle left in it would
    // stand for a frame that no longer exists.
    EXPECT_EQ(std::vector<HWND>(), CZaraMiniFrameWnd::s_lstFrames) << "no frame comes back";
}

TEST_F(PaneDockingTest, WhileSmartMarkersShowAMovingFrameDocksNowhere)
{
    // The markers are started by hand for the floating frame, without a real drag. With them
    // shown, OnMoveMiniFrame leaves the pane floating whatever the clock says.
    CZaraSmartDockingManager* pSmart = m_frame.m_dockManager.GetSmartDockingManager();
    ASSERT_NE(nullptr, pSmart);
    pSmart->Start(m_pMiniFrame);
    pSmart->ShowMarkers(TRUE);
    ASSERT_TRUE(m_frame.m_dockManager.AreSmartMarkersShown());
    const CRect rectDocked = ScreenRect(&m_docked);
    TestCursor::Pos() = CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 4);
    // Moves at 0, 1 and 2 seconds over a point where the pane could dock. The immediate drag in
    // the next test docks within 240 ms, so a running delay would have shown here. TRUE means the
    // frame is still floating.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_frame.m_dockManager.OnMoveMiniFrame(m_pMiniFrame));
        g_paneClock += CLOCKS_PER_SEC;
    }
    EXPECT_EQ(m_pMiniFrame, m_dragged.GetParentMiniFrame()) << "no delay runs out while the markers decide";
    pSmart->ShowMarkers(FALSE);
    pSmart->Stop();
}

TEST_F(PaneDockingTest, AnImmediateDragDocksBesideThePaneOnlyAfterTheDelay)
{
    m_dragged.SetDockMode(DARO_DT_IMMEDIATE);
    m_pMiniFrame->EnterDragMode(nullptr);
    const HWND hMiniFrame = m_pMiniFrame->GetSafeHwnd();
    const CRect rectDocked = ScreenRect(&m_docked);
    TestCursor::Pos() = CPoint(rectDocked.right - 4, rectDocked.CenterPoint().y + 40);
    // The first move over a target starts the delay, and the later times count from this value.
    g_paneClock = 1000;
    EXPECT_TRUE(m_frame.m_dockManager.OnMoveMiniFrame(m_pMiniFrame)) << "the delay starts";
    // Multiplying before dividing keeps the integer arithmetic exact. With 1000 ticks a second
    // this sets the clock to 1200, and the next step sets it to 1240, so the delay must run out
    // after 200 ms and by 240 ms.
    g_paneClock = 1000 + 200 * CLOCKS_PER_SEC / 1000;
    EXPECT_TRUE(m_frame.m_dockManager.OnMoveMiniFrame(m_pMiniFrame)) << "200 ms: still waiting";
    EXPECT_EQ(m_pMiniFrame, m_dragged.GetParentMiniFrame());
    g_paneClock = 1000 + 240 * CLOCKS_PER_SEC / 1000;
    // FALSE tells the caller that the pane has docked and the frame is no longer there to be
    // moved.
    EXPECT_FALSE(m_frame.m_dockManager.OnMoveMiniFrame(m_pMiniFrame)) << "docked";
    Pump();
    CZaraSlider* pSlider = m_docked.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_EQ(pSlider, m_dragged.GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{&m_docked, &m_dragged}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    EXPECT_LE(ScreenRect(&m_docked).right, ScreenRect(&m_dragged).left) << "on the right of the target";
    // The mouse button is still down in an immediate drag, so the capture and the drag mode pass
    // from the vanishing frame to the pane. Without them the user could not drag it on or away
    // again.
    EXPECT_EQ(m_dragged.GetSafeHwnd(), ::GetCapture()) << "the docked pane goes on following the mouse";
    EXPECT_TRUE(m_dragged.IsDragMode());
    EXPECT_FALSE(::IsWindow(hMiniFrame)) << "the emptied frame is not kept";
    m_pMiniFrame = nullptr;
    ::ReleaseCapture();
}

TEST_F(PaneDockingTest, DockingIntoARectangleNeedsOneAndATargetWithAGroup)
{
    // Has a window but was not docked, so there is no slider whose group another pane could join.
    CDockPane lone;
    ASSERT_TRUE(lone.Make(&m_frame, 603, L"Lone"));
    EXPECT_FALSE(m_dragged.Dock(&m_docked, nullptr, 4)) << "no rectangle";
    EXPECT_FALSE(m_dragged.DockToWindow(&lone, CBRS_ALIGN_RIGHT)) << "a target without a default slider";
    EXPECT_TRUE(m_dragged.IsWindowVisible());
    // Both refused calls must leave the pane as it was, shown and in its own frame. The successful
    // call below starts from that state.
    EXPECT_EQ(m_pMiniFrame, m_dragged.GetParentMiniFrame());
    EXPECT_TRUE(m_dragged.DockToWindow(&m_docked, CBRS_ALIGN_RIGHT));
    EXPECT_EQ(m_docked.GetDefaultSlider(), m_dragged.GetDefaultSlider());
    EXPECT_EQ(nullptr, m_dragged.GetParentMiniFrame());
}

}  // namespace

namespace {

// Lists the bars of a slider's group in the order the container manager gives them. A null slider
// or one without a manager gives an empty vector, the same answer as an empty group.
std::vector<CZaraBaseControlBar*> BarsOfGroup(CZaraSlider* pSlider)
{
    std::vector<CZaraBaseControlBar*> bars;
    CZaraBarContainerManager* pManager = pSlider != nullptr ? pSlider->GetContainerManager() : nullptr;
    if (pManager == nullptr)
        return bars;
    // Holds plain pointers and does not own them: the bars outlive the list.
    CObList lst;
    pManager->AddBarsToList(&lst, nullptr);
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        bars.push_back(static_cast<CZaraBaseControlBar*>(lst.GetNext(pos)));
    return bars;
}

}  // namespace

// A pane handed to another slider leaves the group of the one that held it:
// that slider goes when nothing else holds or remembers it, and is hidden
// when its group keeps only the pane's memory of it.
TEST_F(PaneDockingTest, ANewDefaultSliderTakesThePaneFromTheOldOne)
{
    enum class Old { Alone, Shared, Remembered, Same };
    // The cases differ in what still needs the old slider: nothing, a neighbour docked below the
    // pane, a remembered handle, or the pane itself because old and new are the same. The two
    // flags say whether its window survives and whether it shows.
    const struct {
        const char* pszWhat;
        Old old;
        bool bOldAlive;
        bool bOldVisible;
    } cases[] = {
        {"alone in its group: the old slider goes", Old::Alone, false, false},
        {"beside another pane: the old slider keeps that one", Old::Shared, true, true},
        {"the pane remembers the old slider: it stays, hidden", Old::Remembered, true, false},
        {"the same slider again: nothing changes", Old::Same, true, true},
    };
    // Runs on through the cases so that no control ID is used twice: 610 for the first, 611 and
    // 612 for the shared one, then 613 and 614.
    UINT nID = 610;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CDockPane pane, neighbour;
        ASSERT_TRUE(pane.Make(&m_frame, nID++, L"Pane"));
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_RIGHT));
        if (c.old == Old::Shared) {
            ASSERT_TRUE(neighbour.Make(&m_frame, nID++, L"Neighbour"));
            ASSERT_TRUE(neighbour.DockToWindow(&pane, CBRS_ALIGN_BOTTOM));
        }
        m_frame.RecalcLayout();
        CZaraSlider* pOld = pane.GetDefaultSlider();
        ASSERT_NE(nullptr, pOld);
        // Kept as a handle because the slider object may be gone after the switch, when pOld must
        // not be touched unless IsWindow still answers yes.
        const HWND hOld = pOld->GetSafeHwnd();
        ASSERT_TRUE(::IsWindowVisible(hOld));
        // Makes the pane remember the old slider, as a way back to it. Nothing is docked there any
        // more, but destroying it would leave that handle pointing nowhere.
        if (c.old == Old::Remembered)
            pane.RecentDockInfo().m_hRecentDefaultSlider = hOld;
        CZaraSlider* pNew = c.old == Old::Same
                                ? pOld
                                : CZaraDockingControlBar::CreateDefaultSlider(CBRS_ALIGN_BOTTOM, &m_frame);
        ASSERT_NE(nullptr, pNew);

        pane.SetDefaultSlider(pNew->GetSafeHwnd());
        EXPECT_EQ(pNew, pane.GetDefaultSlider());
        EXPECT_EQ(c.bOldAlive, ::IsWindow(hOld) != FALSE);
        if (::IsWindow(hOld)) {
            EXPECT_EQ(c.bOldVisible, ::IsWindowVisible(hOld) != FALSE);
            // Stays empty in the remembered case: the slider lives on with no bar in its group,
            // which is why it is hidden.
            std::vector<CZaraBaseControlBar*> expected;
            if (c.old == Old::Same)
                expected.push_back(&pane);
            if (c.old == Old::Shared)
                expected.push_back(&neighbour);
            EXPECT_EQ(expected, BarsOfGroup(pOld));
        }
        // With the same slider the pane keeps its place in the list, and pNew is pOld. In the
        // other cases the test made pNew itself and takes it down here.
        if (c.old != Old::Same) {
            EXPECT_EQ(nullptr, m_frame.m_dockManager.GetControlBars().Find(&pane))
                << "the pane left the frame's list with its old group";
            pNew->DestroyWindow();
        }
        if (c.old == Old::Shared)
            neighbour.DestroyWindow();
        pane.DestroyWindow();
        Pump();
    }
}

// A docked pane made a tab, through AttachToTabWnd or a tabbed bar's
// AddTab, leaves its slider and the dock manager's list of bars: the slider
// it alone filled goes, and the frame keeps no place for it.
TEST_F(PaneDockingTest, ADockedPaneMadeATabLeavesItsSliderAndTheBarList)
{
    CDockPane first, second;
    // The order matters. The first case puts m_docked into a tabbed bar, and the second needs that
    // bar for its AddTab call. Both panes are declared outside the loop so that the first is still
    // a tab when the second joins.
    const struct {
        const char* pszWay;
        CDockPane* pPane;
        UINT nID;
        DWORD dwSide;
        bool bAddTab;
    } cases[] = {{"AttachToTabWnd", &first, 603, CBRS_ALIGN_RIGHT, false},
                 {"AddTab", &second, 604, CBRS_ALIGN_BOTTOM, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWay);
        ASSERT_TRUE(c.pPane->Make(&m_frame, c.nID, L"Pane"));
        ASSERT_TRUE(c.pPane->DockToFrameWindow(c.dwSide));
        m_frame.RecalcLayout();
        CZaraSlider* pSlider = c.pPane->GetDefaultSlider();
        ASSERT_NE(nullptr, pSlider);
        // Taken before the pane becomes a tab, because afterwards it has no default slider to ask.
        const HWND hSlider = pSlider->GetSafeHwnd();
        if (c.bAddTab) {
            auto* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, m_docked.GetParentTabbedBar());
            ASSERT_NE(nullptr, pTabbed);
            ASSERT_TRUE(pTabbed->AddTab(c.pPane, TRUE, TRUE, TRUE));
        } else {
            ASSERT_NE(nullptr, c.pPane->AttachToTabWnd(&m_docked, 1, TRUE));
        }
        EXPECT_TRUE(c.pPane->IsTabbed());
        EXPECT_EQ(nullptr, c.pPane->GetDefaultSlider());
        EXPECT_FALSE(::IsWindow(hSlider)) << "the slider it alone filled";
        EXPECT_EQ(nullptr, m_frame.m_dockManager.GetControlBars().Find(c.pPane));
    }
}

namespace {

// A global, since the visual manager is created from its runtime class and the test holds no
// pointer to the instance.
std::vector<CZaraDockingControlBar*> g_captionTextBars;

// Records the bar each floating caption's text is drawn for.
class CCaptionTextLook : public CZaraVisualManager {
    // SetDefaultManager gets a runtime class, and creating an object from that needs the dynamic
    // creation declared here and implemented below.
    DECLARE_DYNCREATE(CCaptionTextLook)
public:
    void OnDrawBarCaptionText(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, const CString& strTitle,
                              CRect& rectCaption) override
    {
        g_captionTextBars.push_back(pBar);
        // The text is still drawn as usual, so recording does not change what the redraw does.
        CZaraVisualManager::OnDrawBarCaptionText(pDC, pBar, bActive, strTitle, rectCaption);
    }
};
IMPLEMENT_DYNCREATE(CCaptionTextLook, CZaraVisualManager)

}  // namespace

// The look draws a floating pane's caption text knowing the pane, so that
// looks which draw more after the text (a gripper) can do it for floating
// panes too.
TEST_F(PaneDockingTest, AFloatingCaptionsTextIsDrawnForItsPane)
{
    // Restores the default look in its destructor, which also runs when a failed assertion leaves
    // the test early.
    struct LookGuard {
        LookGuard() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTextLook)); }
        ~LookGuard() { CZaraVisualManager::SetDefaultManager(nullptr); }
    } look;
    // Cleared after the new look is in place, so that drawing caused by the change itself does not
    // count.
    g_captionTextBars.clear();
    // RDW_FRAME works together with RDW_INVALIDATE to have the non-client area, and so the
    // caption, painted. RDW_UPDATENOW does it before the call returns, so the record can be read
    // without pumping messages.
    m_pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(g_captionTextBars.empty());
    EXPECT_EQ(static_cast<CZaraDockingControlBar*>(&m_dragged), g_captionTextBars.back());
}

// A pane floating alone in its frame floats while hidden too: shown again,
// its frame comes back with it.
TEST_F(PaneDockingTest, APaneFloatingAloneFloatsWhileHiddenAndComesBackWithItsFrame)
{
    ASSERT_TRUE(m_pMiniFrame->IsWindowVisible());
    // The pane stays in its mini frame while hidden, and the frame hides with it. That is why the
    // floating state cannot be judged by visibility and the same frame can serve again.
    m_dragged.ShowControlBar(FALSE, FALSE, FALSE);
    Pump();
    EXPECT_FALSE(m_pMiniFrame->IsWindowVisible());
    EXPECT_TRUE(m_dragged.IsFloating()) << "hidden, still alone in its frame";
    EXPECT_FALSE(m_dragged.IsDocked());

    m_dragged.ShowControlBar(TRUE, FALSE, FALSE);
    Pump();
    EXPECT_EQ(m_pMiniFrame, m_dragged.GetParentMiniFrame());
    EXPECT_TRUE(m_pMiniFrame->IsWindowVisible()) << "the frame is shown with its pane";
    EXPECT_TRUE(m_dragged.IsWindowVisible());
}

namespace {

// Fits itself into its slider's group as a pane of its own may choose;
// notes the sliders it was fitted to.
class CFittingPane : public CDockPane {
public:
    // Notes the slider and then fits as a plain pane does, so the layout comes out unchanged.
    void FitToSliderRect(CZaraSlider* pSlider) override
    {
        m_fitted.push_back(pSlider);
        CDockPane::FitToSliderRect(pSlider);
    }
    std::vector<CZaraSlider*> m_fitted;
};

}  // namespace

// Shown again in its group, a docked pane is fitted into the slider's
// rectangle through its own fitting.
TEST_F(PaneDockingTest, AShownDockedPaneIsFittedThroughItsOwnFitting)
{
    CFittingPane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 620, L"Fitting"));
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    m_frame.RecalcLayout();
    CZaraSlider* pSlider = pane.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    pane.ShowControlBar(FALSE, FALSE, FALSE);
    // Docking and laying out may already have fitted the pane. After the reset, the comparison
    // below demands exactly one fitting, to its own slider.
    pane.m_fitted.clear();
    pane.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_EQ(std::vector<CZaraSlider*>{pSlider}, pane.m_fitted);
    // Destroyed while the object is still complete. Left to CWnd's destructor, the window would go
    // when the overrides of the derived classes can no longer be reached.
    pane.DestroyWindow();
    Pump();
}

// A pane dropped at a frame edge (the end of a standard-mode drag) takes
// its room from the view at once: the frame lays itself out after the drop.
TEST_F(PaneDockingTest, APaneDroppedAtAFrameEdgeTakesItsRoomFromTheView)
{
    CWnd view;
    ASSERT_TRUE(view.Create(AfxRegisterWndClass(0), L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_frame, 1));
    // Declared after the view and so destroyed before it: the frame forgets the pointer while the
    // view still exists, even if an assertion ends the test early.
    struct ViewGuard {
        CTestMainFrame& frame;
        ~ViewGuard() { frame.m_pView = nullptr; }
    } viewGuard{m_frame};
    m_frame.m_pView = &view;
    // Gives the view the whole area the docked panes leave, which is the starting point for the
    // comparison after the drop.
    m_frame.RecalcLayout();
    const CRect rectBefore = m_frame.RectOf(view);
    ASSERT_EQ(m_frame.m_dockManager.GetClientAreaBounds(), rectBefore);

    const CRect rectClient = FrameClientOnScreen();
    ASSERT_TRUE(DropAt(CPoint(rectClient.CenterPoint().x + 60, rectClient.bottom - 3)));
    ASSERT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), m_dragged.GetCurrentAlignment());
    // Read without another RecalcLayout on purpose. A call here would hide a drop that forgot to
    // lay the frame out.
    const CRect rectView = m_frame.RectOf(view);
    EXPECT_EQ(m_frame.m_dockManager.GetClientAreaBounds(), rectView);
    EXPECT_LT(rectView.bottom, rectBefore.bottom) << "the view made room";
    EXPECT_LE(rectView.bottom, m_frame.RectOf(m_dragged).top) << "the pane does not cover the view";
}

// A double click on a pane floating alone leaves its docked size as the
// slider recorded it: docked back with no slider left, it takes that size,
// not the floating one.
TEST_F(PaneDockingTest, AFloatingPaneDoubleClickedAndDockedBackKeepsItsDockedSize)
{
    CDockPane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 630, L"Sized"));
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    m_frame.RecalcLayout();
    const CRect rectDocked = m_frame.RectOf(pane);
    ASSERT_GT(rectDocked.Width(), 0);

    // Differs from the docked size in both directions. A pane docked at 200 by 400 floats in a
    // frame of 290 by 200, so a width taken over from floating would show at the end.
    const CRect rectFloat(300, 250, 300 + rectDocked.Width() + 90, 250 + rectDocked.Height() / 2);
    ASSERT_TRUE(pane.FloatControlBar(rectFloat, 0, TRUE));
    Pump();
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    ASSERT_NE(rectDocked.Width(), ScreenRect(&pane).Width()) << "floating at another width";

    // Sent, not posted, so the double click is handled before the call returns. What the handler
    // leaves for later runs in the pump below.
    pane.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    Pump();
    ASSERT_EQ(pMiniFrame, pane.GetParentMiniFrame()) << "alone in its frame, it stays floating";

    // No slider to go back to: the pane docks anew at its recent side.
    pane.RecentDockInfo().m_hRecentDefaultSlider = nullptr;
    ASSERT_TRUE(pane.DockControlBar(nullptr, nullptr, 2));
    Pump();
    m_frame.RecalcLayout();
    EXPECT_EQ(nullptr, pane.GetParentMiniFrame());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), pane.GetCurrentAlignment());
    EXPECT_EQ(rectDocked.Width(), m_frame.RectOf(pane).Width()) << "its docked width, not the floating one";
    pane.DestroyWindow();
    Pump();
}

namespace pane_docking_test {

// A pane that floats in a frame of several panes.
class CGroupFloatingPane : public CZaraDockingControlBar {
public:
    // CBRS_FLOAT_MULTI makes the pane float in a CZaraMultiMiniFrameWnd, which other panes can
    // join; the test asserts that frame class before it drops anything.
    BOOL Make(CWnd* pParent, UINT nID, LPCTSTR lpszTitle)
    {
        SetMinSize(CSize(40, 40));
        EnableDocking(CBRS_ALIGN_ANY);
        return Create(lpszTitle, pParent, CRect(0, 0, 150, 200), TRUE, nID,
                      WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI);
    }
};

// Refuses every slider window while it is installed.
class SliderWindowsRefused {
public:
    // With the current thread's ID and no module the hook sees windows created on this thread
    // alone. Installing can fail and give null, so IsInstalled is to be checked before relying on
    // the refusal.
    SliderWindowsRefused() : m_hHook(::SetWindowsHookExW(WH_CBT, &Proc, nullptr, ::GetCurrentThreadId())) {}
    ~SliderWindowsRefused() { ::UnhookWindowsHookEx(m_hHook); }
    // Not copyable, since two objects would unhook the same handle.
    SliderWindowsRefused(const SliderWindowsRefused&) = delete;
    SliderWindowsRefused& operator=(const SliderWindowsRefused&) = delete;
    bool IsInstalled() const { return m_hHook != nullptr; }

private:
    static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        // At this code wParam is the handle of the window being created. A non-zero answer makes
        // the system destroy it, and the creating call returns null.
        if (nCode == HCBT_CREATEWND) {
            WCHAR szClass[64] = {};
            ::GetClassNameW(reinterpret_cast<HWND>(wParam), szClass, 64);
            // Compares the first ten characters, the length of the prefix, so class names that
            // carry more text after it are refused too.
            if (wcsncmp(szClass, L"DAROSlider", 10) == 0)
                return 1;
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    HHOOK m_hHook;
};

}  // namespace pane_docking_test

// Dropped beside a pane of another floating frame, the dragged pane goes
// into that frame, whether or not the frame can fit it into its group: the
// drop answers the pane, and the frame it left stays where it was (not at
// the drag rectangle) until its emptiness check hides it.
TEST_F(PaneDockingTest, DroppedBesideAPaneOfAnotherFloatingFrameThePaneIsAnsweredAndItsOldFrameGoes)
{
    struct Case {
        const char* pszName;
        bool bSlidersRefused;
        BOOL bDocked;
    };
    // In both cases the pane ends up in the other frame. With sliders refused it finds no place in
    // the group, so bDocked is FALSE although the pane is still answered: the flag and the
    // returned pane have to be checked separately.
    const Case kCases[] = {
        {"joined", false, TRUE},
        {"no room made in the group", true, FALSE},
    };
    UINT nID = 640;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        pane_docking_test::CGroupFloatingPane target;
        ASSERT_TRUE(target.Make(&m_frame, nID++, L"Group"));
        ASSERT_TRUE(target.FloatControlBar(CRect(600, 250, 750, 450), 0, TRUE));
        // Made without CBRS_FLOAT_MULTI, so it gets a single-pane frame of its own. The style is
        // added once it floats and lets it join the group frame without changing the frame it is
        // in.
        CDockPane dragged;
        ASSERT_TRUE(dragged.Make(&m_frame, nID++, L"Dragged"));
        ASSERT_TRUE(dragged.FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE));
        Pump();
        auto* pGroupFrame = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, target.GetParentMiniFrame());
        ASSERT_NE(nullptr, pGroupFrame);
        auto* pOwnFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, dragged.GetParentMiniFrame());
        ASSERT_NE(nullptr, pOwnFrame);
        ASSERT_EQ(nullptr, DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pOwnFrame));
        // Allowed to float with others once floating alone.
        dragged.SetBarStyle(dragged.GetBarStyle() | CBRS_FLOAT_MULTI);
        const HWND hOwnFrame = pOwnFrame->GetSafeHwnd();
        const CRect rectOwnFrame = ScreenRect(pOwnFrame);
        // Set away from the frame's place on purpose. A drop that nothing takes moves the frame to
        // this rectangle, so a wrong move would show in the comparison below.
        pOwnFrame->DragFrame().m_rectDrag = CRect(100, 120, 250, 320);

        const CRect rectTarget = ScreenRect(&target);
        TestCursor::Pos() = CPoint(rectTarget.right - 4, rectTarget.CenterPoint().y);
        // Starts as the opposite of the expected answer, so the check fails if the call does not
        // write it.
        BOOL bDocked = !c.bDocked;
        CZaraBaseControlBar* pAnswer = nullptr;
        {
            // Null in the case where sliders are allowed. The block ends the refusal right after
            // the drop, before other windows are created or taken down.
            std::unique_ptr<pane_docking_test::SliderWindowsRefused> pRefused(
                c.bSlidersRefused ? new pane_docking_test::SliderWindowsRefused : nullptr);
            ASSERT_TRUE(pRefused == nullptr || pRefused->IsInstalled());
            pAnswer = pOwnFrame->DockFrame(bDocked);
        }
        EXPECT_EQ(&dragged, pAnswer);
        EXPECT_EQ(c.bDocked, bDocked);
        EXPECT_EQ(pGroupFrame, dragged.GetParentMiniFrame());
        // Before the messages run, the emptied frame still exists. Its rectangle can be read here,
        // but not after the pump.
        ASSERT_TRUE(::IsWindow(hOwnFrame));
        EXPECT_EQ(rectOwnFrame, ScreenRect(pOwnFrame)) << "the emptied frame is not moved";
        Pump();
        EXPECT_FALSE(::IsWindow(hOwnFrame)) << "the emptied frame is not kept";
        dragged.DestroyWindow();
        target.DestroyWindow();
        Pump();
    }
}

namespace {

// A standard-mode drop where nothing takes the pane moves its frame to the
// drag rectangle, and the frame answers the moved pane: its release ends
// there.
TEST_F(PaneDockingTest, AFrameDroppedWhereNothingDocksMovesToTheDragRectangleAndAnswersItsPane)
{
    struct Case {
        const char* pszName;
        CRect rectDrag;
    };
    // Both cases use the same frame and pane, since nothing docks. The second therefore starts
    // from where the first one left the frame.
    const Case cases[] = {
        {"dropped beside the main frame", CRect(760, 150, 910, 300)},
        {"dropped lower down", CRect(780, 420, 930, 570)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE(::IsWindow(m_pMiniFrame->GetSafeHwnd()));
        // The move to the drag rectangle belongs to the standard mode, where the frame stays put
        // during the drag and the drop settles its place.
        ASSERT_TRUE(m_pMiniFrame->GetDockingMode() & DARO_DT_STANDARD);
        // Set directly in place of tracked mouse moves. The cursor goes to its middle, (835, 225)
        // in the first case and (855, 495) in the second, where no docking target lies.
        m_pMiniFrame->DragFrame().m_rectDrag = c.rectDrag;
        TestCursor::Pos() = c.rectDrag.CenterPoint();
        BOOL bDocked = TRUE;
        EXPECT_EQ(&m_dragged, m_pMiniFrame->DockFrame(bDocked));
        EXPECT_FALSE(bDocked);
        EXPECT_EQ(m_pMiniFrame, m_dragged.GetParentMiniFrame());
        EXPECT_EQ(c.rectDrag, ScreenRect(m_pMiniFrame));
    }
}

}  // namespace
