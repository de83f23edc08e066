// The smart-docking manager's drag state and its place in the dock manager.

#include "CZaraBarContainerManager.h"
#include "CZaraGlobalData.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraSlider.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraSmartDockingMarker.h"
#include "CZaraTabWnd.h"
#include "DibCanvas.h"
#include "SizedPane.h"
#include "MainWindowFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(SmartDockingTest, DockManagerMakesOneOverItsFrameOnFirstUse)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    // This getter only reports a manager that already exists. It has to be asked first, because
    // the other one creates the manager.
    EXPECT_EQ(nullptr, frame.m_dockManager.GetSmartDockingManagerPermanent());
    CZaraSmartDockingManager* pManager = frame.m_dockManager.GetSmartDockingManager();
    ASSERT_NE(nullptr, pManager);
    EXPECT_EQ(pManager, frame.m_dockManager.GetSmartDockingManager());
    EXPECT_EQ(pManager, frame.m_dockManager.GetSmartDockingManagerPermanent());
    EXPECT_TRUE(pManager->IsCreated());
    EXPECT_EQ(&frame, pManager->GetDockSite());
    // Creating the manager makes its windows but starts no drag; that takes a call to Start.
    EXPECT_FALSE(pManager->IsActive());
}

TEST(SmartDockingTest, StartAndStopFollowTheDrag)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));

    // Nothing starts before the windows are made.
    CZaraSmartDockingManager manager;
    // Start before Create is ignored without an error and does not even remember the window.
    manager.Start(&frame);
    EXPECT_FALSE(manager.IsStarted());
    EXPECT_EQ(nullptr, manager.GetDraggedWnd());

    manager.Create(&frame);
    manager.Start(&frame);
    EXPECT_TRUE(manager.IsActive());
    EXPECT_EQ(&frame, manager.GetDraggedWnd());
    // The dragged window is a frame and not a pane with sides of its own, so no side is ruled out.
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_ANY), manager.GetEnabledAlignment());
    EXPECT_EQ(-1, manager.GetHighlightedMarker());
    // A second start during the drag keeps the first window.
    CTestMainFrame other;
    ASSERT_TRUE(other.Make(CRect(0, 0, 100, 100)));
    manager.Start(&other);
    // The second Start is ignored as a whole, so a drag has to be stopped before another window
    // can take over.
    EXPECT_EQ(&frame, manager.GetDraggedWnd());

    manager.Stop();
    EXPECT_FALSE(manager.IsStarted());
    // Stop ends the drag but keeps the marker windows, which is why the Start below works without
    // another Create.
    EXPECT_TRUE(manager.IsCreated());
    // Destroying ends a running drag too.
    manager.Start(&other);
    ASSERT_TRUE(manager.IsActive());
    manager.Destroy();
    EXPECT_FALSE(manager.IsStarted());
    EXPECT_FALSE(manager.IsCreated());
    other.DestroyWindow();
}

// Stands in for a manager class supplied by an application. The dynamic creation macros are needed
// because the dock manager makes it from its runtime class alone.
class CAppSmartDockingManager : public CZaraSmartDockingManager {
    DECLARE_DYNCREATE(CAppSmartDockingManager)
public:
    // Sets the highlighted marker directly, so a test can choose one without marker windows on the
    // screen or a cursor over them.
    void Highlight(int nMarker) { m_nHiliteSideNo = nMarker; }
};
IMPLEMENT_DYNCREATE(CAppSmartDockingManager, CZaraSmartDockingManager)

// A window that counts the WM_CANCELMODE it gets.
class CCancelCounter : public CWnd {
public:
    int m_nCancels = 0;

protected:
    // Counts the message and still passes it on, so the window otherwise behaves like a plain
    // CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CANCELMODE)
            ++m_nCancels;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(SmartDockingTest, TheSettingsMayNameTheManagersClass)
{
    // The themed central group writes its size into the shared record;
    // these are the defaults it starts with.
    const CZaraSmartDockingParams defaults;
    // The defaults are read from a fresh local record, since the shared one may already hold the
    // sizes of a theme used by an earlier test.
    EXPECT_EQ(93, defaults.m_nCentralGroupWidth);
    EXPECT_EQ(RGB(255, 0, 255), defaults.m_clrTransparent);
    EXPECT_EQ((COLORREF)-1, defaults.m_clrBaseBackground);
    CZaraSmartDockingParams& params = CZaraSmartDockingManager::GetParams();
    // A derived class is used as it is, the base class itself is accepted, and a class that is no
    // smart docking manager yields no manager at all.
    const struct {
        CRuntimeClass* pRTC;
        bool bMade;
        bool bOwnClass;
    } cases[] = {
        {RUNTIME_CLASS(CAppSmartDockingManager), true, true},
        {RUNTIME_CLASS(CZaraSmartDockingManager), true, false},
        {RUNTIME_CLASS(CZaraTabWnd), false, false},
    };
    for (const auto& c : cases) {
        // The class must be set before the frame's first request for its manager, because it is
        // read when the manager is made. Each round needs a new frame for the same reason.
        params.m_pRTCManager = c.pRTC;
        CTestMainFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
        CZaraSmartDockingManager* pManager = frame.m_dockManager.GetSmartDockingManager();
        EXPECT_EQ(c.bMade, pManager != nullptr) << c.pRTC->m_lpszClassName;
        EXPECT_EQ(c.bOwnClass, pManager != nullptr && pManager->IsKindOf(RUNTIME_CLASS(CAppSmartDockingManager)));
        if (pManager != nullptr) {
            EXPECT_TRUE(pManager->IsCreated());
        }
    }
    // The record is shared by the whole process. If the last case's class stayed in it, later
    // tests would get no manager.
    params.m_pRTCManager = nullptr;
}

TEST(SmartDockingTest, ThePlaceMarkerShowsATabTargetUntilHiddenAndCancellingEndsTheMove)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 400, 300), WS_POPUP | WS_VISIBLE));
    CCancelCounter dragged;
    ASSERT_TRUE(dragged.CreateEx(0, AfxRegisterWndClass(0), L"dragged", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CZaraSmartDockingManager manager;
    manager.Create(&frame);
    const CRect rect(40, 50, 240, 250);
    // Called between Create and Start, so the request has to be ignored.
    manager.ShowTabbedPlaceMarker(rect);
    EXPECT_FALSE(manager.GetPlaceMarker().IsWindowVisible()) << "not during a drag";
    manager.Start(&dragged);
    // This variant marks the target of the highlighted marker and shows nothing without one,
    // whereas the tabbed variant below needs only a running drag.
    manager.ShowPlaceMarker(rect);
    EXPECT_FALSE(manager.GetPlaceMarker().IsWindowVisible()) << "no marker is highlighted";
    manager.ShowTabbedPlaceMarker(rect);
    ASSERT_TRUE(manager.GetPlaceMarker().IsWindowVisible());
    // Shape 2 is the one used for a tab target.
    EXPECT_EQ(2, manager.GetPlaceMarker().GetShape());
    EXPECT_EQ(rect, manager.GetPlaceMarker().GetShownRect());
    manager.ShowMarkers(FALSE);
    EXPECT_FALSE(manager.AreMarkersShown());
    EXPECT_TRUE(manager.GetPlaceMarker().IsWindowVisible()) << "a tab target stays marked";
    manager.HidePlaceMarker();
    EXPECT_FALSE(manager.GetPlaceMarker().IsWindowVisible());

    // The outer edge is kept in screen coordinates.
    manager.SetOuterRect(CRect(10, 20, 110, 120));
    CRect rectExpected(10, 20, 110, 120);
    // The rectangle goes in as client coordinates of the frame and is returned in screen
    // coordinates, so the expected value is mapped in the same way.
    frame.ClientToScreen(rectExpected);
    EXPECT_EQ(rectExpected, manager.GetOuterRect());

    manager.CancelMarkers();
    // Cancelling reaches the dragged window as one WM_CANCELMODE. After Stop there is no such
    // window, and the count stays at 1.
    EXPECT_EQ(1, dragged.m_nCancels);
    manager.Stop();
    manager.CancelMarkers();
    EXPECT_EQ(1, dragged.m_nCancels) << "no drag, nothing to cancel";
    dragged.DestroyWindow();
}

// A frame with a pane docked at the left and a smart docking manager of the test's class.
namespace smart_docking_test {

// A place marker that tells the colour of its brush.
class CPlaceMarkerProbe : public CZaraSDPlaceMarkerWnd {
public:
    using CZaraSDPlaceMarkerWnd::CZaraSDPlaceMarkerWnd;
    // Reads the colour from the brush that the marker paints with, which need not equal the colour
    // given to the constructor. The LOGBRUSH is cleared first, so a failed query gives black.
    COLORREF BrushColor()
    {
        LOGBRUSH lb = {};
        m_brush.GetLogBrush(&lb);
        return lb.lbColor;
    }
};

}  // namespace smart_docking_test

// The place marker paints its colour whenever it is painted, erased first or
// not, and its erasing draws nothing.
TEST(SmartDockingTest, ThePlaceMarkerPaintsItsColourAndItsErasingDrawsNothing)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200), WS_POPUP | WS_VISIBLE));
    smart_docking_test::CPlaceMarkerProbe marker(0, RGB(40, 100, 180), 255);
    ASSERT_TRUE(marker.Create(CRect(50, 50, 130, 110), &frame));
    ASSERT_TRUE(marker.IsWindowVisible());
    marker.UpdateWindow();
    const COLORREF clr = marker.BrushColor();
    // White is the background laid under the marker below, so a white brush would let the paint
    // check pass without any painting.
    ASSERT_NE(RGB(255, 255, 255), clr);

    // The canvas has the marker's size, 130 - 50 by 110 - 50, and the check after the erase counts
    // on its starting out white.
    DibCanvas canvas(80, 60);
    // A result other than zero tells Windows that the erasing is done, so nothing else fills the
    // background.
    EXPECT_NE(0, marker.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc())));
    EXPECT_EQ(0, canvas.CountNot(RGB(255, 255, 255))) << "erasing draws nothing";

    {
        // Covers the marker's own pixels with white, and the inner block releases the device
        // context before the marker is asked to paint.
        CClientDC dc(&marker);
        dc.FillSolidRect(0, 0, 80, 60, RGB(255, 255, 255));
    }
    // FALSE asks for a repaint without an erase, and UpdateWindow carries it out at once, so the
    // pixels can be read straight away.
    marker.InvalidateRect(nullptr, FALSE);
    marker.UpdateWindow();
    CClientDC dc(&marker);
    for (const CPoint& pt : {CPoint(0, 0), CPoint(40, 30), CPoint(79, 59)})
        EXPECT_EQ(clr, dc.GetPixel(pt)) << pt.x << "," << pt.y;
}

// A layered place marker takes the opacity of its transparency; -1 stands
// for an opaque one, which must still show.
TEST(SmartDockingTest, ThePlaceMarkersOpacityIsItsTransparencyAndFullWhenOpaque)
{
    ASSERT_NE(nullptr, g_globalData.m_pfSetLayeredWindowAttributes) << "layered windows are there";
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200), WS_POPUP | WS_VISIBLE));
    const struct {
        int nTransparency;
        BYTE alpha;
    } cases[] = {{100, 100}, {255, 255}, {-1, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTransparency);
        // The transparency goes straight through as alpha, 100 giving 100, except for -1, which
        // has to become 255.
        CZaraSDPlaceMarkerWnd marker(0, RGB(40, 100, 180), c.nTransparency);
        ASSERT_TRUE(marker.Create(CRect(50, 50, 130, 110), &frame));
        ASSERT_TRUE(marker.GetExStyle() & WS_EX_LAYERED);
        COLORREF clrKey = 0;
        BYTE alpha = 0;
        DWORD dwFlags = 0;
        // The values are read back from Windows and not from the marker, so this shows what the
        // window was really given.
        ASSERT_TRUE(::GetLayeredWindowAttributes(marker.GetSafeHwnd(), &clrKey, &alpha, &dwFlags));
        EXPECT_TRUE(dwFlags & LWA_ALPHA);
        EXPECT_EQ(c.alpha, alpha);
    }
}

class SmartFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the first request for the manager below, which creates it. The setting
        // is cleared right after that request so that other tests get the usual class.
        CZaraSmartDockingManager::GetParams().m_pRTCManager = RUNTIME_CLASS(CAppSmartDockingManager);
        ASSERT_TRUE(frame.Make(CRect(0, 0, 400, 300), WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(pane.Make(&frame, 601, L"Pane"));
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        // The cast gives null if a manager of another class was made, and the last assertion then
        // stops the test before it uses the pointer.
        pManager = DYNAMIC_DOWNCAST(CAppSmartDockingManager, frame.m_dockManager.GetSmartDockingManager());
        CZaraSmartDockingManager::GetParams().m_pRTCManager = nullptr;
        ASSERT_NE(nullptr, pManager);
    }

    CTestMainFrame frame;
    CAnySidePane pane;
    // Belongs to the frame's dock manager and lives no longer than the frame.
    CAppSmartDockingManager* pManager = nullptr;
};

TEST_F(SmartFrameTest, AHighlightedOuterEdgeMarkerLeavesNoBarUnderTheCursor)
{
    CRect rect;
    pane.GetWindowRect(rect);
    const CPoint pt = rect.CenterPoint();
    // Runs through no marker (-1), the four edge markers (0 to 3) and the five of the central
    // group (4 to 8). Only an edge marker means docking to the frame itself, so only then is the
    // pane under the cursor passed over.
    for (int nMarker = -1; nMarker <= 8; ++nMarker) {
        pManager->Highlight(nMarker);
        const bool bEdge = nMarker >= 0 && nMarker <= 3;
        EXPECT_EQ(bEdge ? nullptr : &pane, frame.m_dockManager.FindControlBarAtPoint(pt, 0, TRUE, nullptr, TRUE))
            << "marker " << nMarker;
    }
}


// While smart docking runs, the pane under the cursor is the answer however
// deep inside it the cursor is; the middle marker stands for its caption.
TEST_F(SmartFrameTest, WhileSmartDockingRunsThePaneUnderTheCursorIsTheAnswerAtOnce)
{
    CZaraBarContainerManager* pGroup = pane.GetDefaultSlider()->GetContainerManager();
    CRect rect;
    pane.GetWindowRect(rect);
    // Twenty pixels below the centre is far from every border of the pane, so a sensitivity of 5
    // finds nothing there unless smart docking is running.
    const CPoint ptDeep(rect.CenterPoint().x, rect.CenterPoint().y + 20);
    // Both flags start as TRUE, so the FALSE expected for the tab area has to be written by the
    // call.
    BOOL bTabArea = TRUE, bCaption = TRUE;
    EXPECT_EQ(nullptr, pGroup->ControlBarFromPoint(ptDeep, 5, TRUE, bTabArea, bCaption))
        << "without smart docking, too deep inside";
    pManager->Start(&frame);
    const struct {
        int nMarker;
        BOOL bCaption;
    } kCases[] = {
        {-1, FALSE},
        {CZaraSmartDockingMarker::sdLeft, FALSE},
        {CZaraSmartDockingMarker::sdCLeft, FALSE},
        {CZaraSmartDockingMarker::sdCBottom, FALSE},
        {CZaraSmartDockingMarker::sdCMiddle, TRUE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nMarker);
        pManager->Highlight(c.nMarker);
        // The flag is set to the opposite of the expected answer before each call, so a value left
        // untouched fails the check.
        bCaption = !c.bCaption;
        EXPECT_EQ(&pane, pGroup->ControlBarFromPoint(ptDeep, 5, TRUE, bTabArea, bCaption));
        EXPECT_EQ(c.bCaption, bCaption);
        EXPECT_FALSE(bTabArea);
    }
    pManager->Stop();
    // The middle marker was the last one set, yet once the drag has stopped the distance from the
    // border counts again.
    EXPECT_EQ(nullptr, pGroup->ControlBarFromPoint(ptDeep, 5, TRUE, bTabArea, bCaption));
}

TEST_F(SmartFrameTest, WhileTheMarkersShowNothingLocksAndTheCentreMarkerMakesATab)
{
    CZaraDockManager& dockManager = frame.m_dockManager;

    pManager->Start(&frame);
    pManager->ShowMarkers(TRUE);
    ASSERT_TRUE(dockManager.AreSmartMarkersShown());
    dockManager.LockUpdate(TRUE);
    // A lock asked for while the markers are shown is dropped and not kept for later, so no
    // matching unlock is needed here.
    EXPECT_FALSE(dockManager.IsUpdateLocked()) << "the markers must keep painting";

    CRect rect;
    pane.GetWindowRect(rect);
    const CPoint ptInside(rect.CenterPoint().x, rect.CenterPoint().y + 20);
    pane.SetDockMode(DARO_DT_SMART);
    pManager->Highlight(CZaraSmartDockingMarker::sdCMiddle);
    // The same point answers 3 or 2 depending only on the highlighted marker: the centre one asks
    // for a tab, the left one for docking beside the pane.
    EXPECT_EQ(3, pane.GetDockStatusAtPoint(ptInside, -1)) << "the centre marker: a tab";
    pManager->Highlight(CZaraSmartDockingMarker::sdCLeft);
    EXPECT_EQ(2, pane.GetDockStatusAtPoint(ptInside, -1)) << "smart sensitivity: anywhere inside";
    pane.SetDockMode(DARO_DT_STANDARD);
    pManager->Highlight(CZaraSmartDockingMarker::sdCMiddle);
    // The centre marker is highlighted again, but in standard mode the pane ignores it and judges
    // by distance alone, and this point is too deep inside.
    EXPECT_EQ(0, pane.GetDockStatusAtPoint(ptInside, CZaraDockManager::s_nDockSensitivity))
        << "only a pane in smart mode";

    pManager->ShowMarkers(FALSE);
    EXPECT_FALSE(dockManager.AreSmartMarkersShown());
    dockManager.LockUpdate(TRUE);
    // With the markers put away the same call takes effect although the drag is still running, so
    // it is the markers that prevent the lock. The unlock that follows leaves the frame free for
    // its teardown.
    EXPECT_TRUE(dockManager.IsUpdateLocked());
    dockManager.LockUpdate(FALSE);
    pManager->Stop();
}

}  // namespace
