// The chart's mouse handling: owner notifications, selections, panning,
// magnifier clicks, scroll-bar clicks and the wheel.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxis.h"
#include "CZaraGlobalData.h"
#include "CZaraChartSeries.h"
#include "ChartTestHelpers.h"
#include "ZaraChartGlobals.h"

namespace {

std::set<int> g_heldKeys;

SHORT FakeKeyState(int nKey)
{
    return g_heldKeys.count(nKey) ? static_cast<SHORT>(0x8000) : 0;
}

// A hosted chart with laid-out primary axes as in the zoom tests: the value
// axis from y 110 up to y 10 over 0..100, the X axis from x 0 to 100 over 0..10.
class ChartMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests run SetUp again to start over: keep the first saved source.
        if (m_pfnSaved == NULL)
            m_pfnSaved = zara::chart::KeyState();
        zara::chart::KeyState() = &FakeKeyState;
        g_heldKeys.clear();
        CTestChart& chart = m_hosted.m_chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 120.0, 120.0));
        chart.GetSeries(0)->AddDataPointY(1.0);
        chart.m_plotAreaRect = chart.m_diagramAreaRect = CZaraRect(0.0, 10.0, 100.0, 110.0);
        m_pY = chart.GetChartAxis(0);
        m_pX = chart.GetChartAxis(2);
        m_pY->m_ptAxisStart = CZaraPoint(0.0, 110.0);
        m_pY->m_ptAxisEnd = CZaraPoint(0.0, 10.0);
        m_pX->m_ptAxisStart = CZaraPoint(0.0, 110.0);
        m_pX->m_ptAxisEnd = CZaraPoint(100.0, 110.0);
        m_pX->m_bDataBetweenTickMarks = FALSE;
        m_pY->SetValueRange(0.0, 100.0);
        m_pY->CalcMajorMinorUnits(NULL);
        m_pX->SetValueRange(0.0, 10.0);
        m_pX->CalcMajorMinorUnits(NULL);
        m_pY->SetDisplayedRange(0.0, 100.0);
        m_pX->SetDisplayedRange(0.0, 10.0);
        m_pX->SetScrollRange(0.0, 20.0);
        chart.SetDirty(FALSE);
    }
    void TearDown() override { zara::chart::KeyState() = m_pfnSaved; }

    CTestChart& Chart() { return m_hosted.m_chart; }
    std::vector<RecordedMessage>& Messages() { return m_hosted.m_owner.m_messages; }

    zara::chart::KeyStateSource m_pfnSaved = NULL;
    CHostedChart m_hosted;
    CZaraChartAxis* m_pY = NULL;
    CZaraChartAxis* m_pX = NULL;
};

}  // namespace

TEST_F(ChartMouseTest, OwnerHearsPressesAndMayConsumeThem)
{
    Chart().m_mouseConfig.SetPreset(3);
    Chart().m_enableZoom = TRUE;
    ASSERT_TRUE(Chart().OnMouseDown(0, CZaraPoint(30.0, 40.0)));
    EXPECT_TRUE(Chart().m_isSelecting);
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(::RegisterWindowMessageW(L"ZARA_ON_CHART_MOUSE_DOWN"), Messages()[0].nMessage);
    EXPECT_EQ(reinterpret_cast<LPARAM>(&Chart().m_mouseHit), Messages()[0].lParam);
    EXPECT_EQ(0, Chart().m_mouseHit.m_nMouseButton);
    // The hit test used the chart's own mask, which is empty.
    EXPECT_EQ(0x2u, Chart().m_mouseHit.m_dwHitCode);

    // An owner answering nonzero keeps the chart out of it.
    Chart().m_isSelecting = FALSE;
    m_hosted.m_owner.m_lAnswer = 1;
    EXPECT_FALSE(Chart().OnMouseDown(0, CZaraPoint(30.0, 40.0)));
    EXPECT_FALSE(Chart().m_isSelecting);
}

TEST_F(ChartMouseTest, ReleasingTheZoomButtonZoomsToTheSelection)
{
    Chart().m_mouseConfig.SetPreset(3);
    Chart().m_enableZoom = TRUE;
    Chart().m_selectionFormat.m_nSelectionMode = 2;
    ASSERT_TRUE(Chart().OnMouseDown(0, CZaraPoint(20.0, 50.0)));
    Chart().UpdateZoomSelection(CZaraPoint(80.0, 70.0), FALSE);
    Chart().OnMouseUp(0, CZaraPoint(80.0, 70.0));
    EXPECT_FALSE(Chart().m_isSelecting);
    EXPECT_DOUBLE_EQ(40.0, m_pY->GetMinDisplayedValue());
    EXPECT_DOUBLE_EQ(60.0, m_pY->GetMaxDisplayedValue());

    // The unzoom key held at the release zooms out instead.
    SetUp();
    Chart().m_mouseConfig.SetPreset(3);
    Chart().m_enableZoom = TRUE;
    m_pY->SetScrollRange(-1000.0, 1000.0);
    Chart().m_selectionFormat.m_nSelectionMode = 1;
    ASSERT_TRUE(Chart().OnMouseDown(0, CZaraPoint(20.0, 50.0)));
    Chart().UpdateZoomSelection(CZaraPoint(80.0, 70.0), FALSE);
    g_heldKeys.insert(VK_MENU);
    Chart().OnMouseUp(0, CZaraPoint(80.0, 70.0));
    EXPECT_DOUBLE_EQ(-60.0, m_pY->GetMinDisplayedValue());
}

TEST_F(ChartMouseTest, PanStartsWithThePanButton)
{
    Chart().m_mouseConfig.SetPreset(1);
    EXPECT_FALSE(Chart().OnMouseDown(0, CZaraPoint(30.0, 40.0)));
    Chart().m_enablePan = TRUE;
    EXPECT_TRUE(Chart().OnMouseDown(0, CZaraPoint(30.0, 40.0)));
    EXPECT_TRUE(Chart().m_isPanning);
    Chart().OnMouseUp(0, CZaraPoint(30.0, 40.0));
    EXPECT_FALSE(Chart().m_isPanning);
}

TEST_F(ChartMouseTest, MagnifierClicksZoomAtThePoint)
{
    Chart().m_mouseConfig.SetPreset(2);
    Chart().m_enableZoom = TRUE;
    Chart().m_enableMagnifier = TRUE;
    EXPECT_FALSE(Chart().OnMouseDown(0, CZaraPoint(50.0, 60.0)));
    Chart().OnMouseUp(0, CZaraPoint(50.0, 60.0));
    EXPECT_DOUBLE_EQ(50.0, m_pY->GetMaxDisplayedValue() - m_pY->GetMinDisplayedValue());
    Chart().OnMouseUp(1, CZaraPoint(50.0, 60.0));
    EXPECT_DOUBLE_EQ(100.0, m_pY->GetMaxDisplayedValue() - m_pY->GetMinDisplayedValue());
}

TEST_F(ChartMouseTest, WheelZoomsOrScrollsByNotches)
{
    Chart().m_enableScroll = TRUE;
    Chart().m_enableZoom = TRUE;
    Chart().m_mouseConfig.SetPreset(1);  // wheel zooms, step 2
    // Half a notch: zoom by one step.
    ASSERT_TRUE(Chart().OnMouseWheel(CZaraPoint(50.0, 60.0), 60));
    EXPECT_DOUBLE_EQ(50.0, m_pY->GetMaxDisplayedValue() - m_pY->GetMinDisplayedValue());

    SetUp();
    Chart().m_enableScroll = TRUE;
    Chart().m_mouseConfig.SetPreset(2);  // wheel scrolls, the vertical axes with Ctrl
    m_pX->SetMajorUnit(2.0);
    ASSERT_TRUE(Chart().OnMouseWheel(CZaraPoint(50.0, 60.0), 60));
    EXPECT_DOUBLE_EQ(1.0, m_pX->GetMinDisplayedValue());
    EXPECT_EQ(0.0, m_pY->GetMinDisplayedValue());

    // Without scrolling switched on the wheel does nothing.
    Chart().m_enableScroll = FALSE;
    EXPECT_FALSE(Chart().OnMouseWheel(CZaraPoint(50.0, 60.0), 120));
}

// The mouse configuration's fields are the application's to set: a zoom step
// at either end of the int range still zooms the way the wheel or the click
// asks, as far as the axis can go.
TEST_F(ChartMouseTest, AZoomStepAtTheEndsOfTheIntRangeZoomsTheWayAsked)
{
    const struct {
        const char* pszCase;
        int nZoomStep;
        std::function<void(CTestChart&)> act;
        BOOL bFixedIntervals;
        // Y's displayed span after, or X's label step on fixed intervals.
        double dblExpected;
    } cases[] = {
        // Past the axis's deepest zoom: the axis stays where it was.
        {"a forward notch", INT_MAX, [](CTestChart& c) { c.OnMouseWheel(CZaraPoint(50.0, 60.0), 120); }, FALSE,
         50.0},
        {"two forward notches", INT_MAX / 2 + 1, [](CTestChart& c) { c.OnMouseWheel(CZaraPoint(50.0, 60.0), 240); },
         FALSE, 50.0},
        // Out as far as the fixed intervals go.
        {"a backward notch on fixed intervals", INT_MAX,
         [](CTestChart& c) { c.OnMouseWheel(CZaraPoint(50.0, 60.0), -120); }, TRUE, 10.0},
        {"a magnify-in click on fixed intervals", INT_MIN,
         [](CTestChart& c) { c.OnMouseUp(0, CZaraPoint(50.0, 60.0)); }, TRUE, 10.0},
        // Out by minus the step: in, past the deepest zoom.
        {"a magnify-out click", INT_MIN, [](CTestChart& c) { c.OnMouseUp(1, CZaraPoint(50.0, 60.0)); }, FALSE, 50.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        SetUp();
        Chart().m_enableScroll = TRUE;
        Chart().m_enableZoom = TRUE;
        Chart().m_mouseConfig.SetPreset(1);  // wheel zooms, step 2
        // Zoomed in one step first: Y shows 50 of its 100.
        ASSERT_TRUE(Chart().OnMouseWheel(CZaraPoint(50.0, 60.0), 60));
        ASSERT_DOUBLE_EQ(50.0, m_pY->GetMaxDisplayedValue() - m_pY->GetMinDisplayedValue());
        if (c.bFixedIntervals)
            m_pX->SetFixedIntervalWidth(10, 2);
        Chart().m_mouseConfig.SetPreset(2);  // magnifier buttons 0 and 1
        Chart().m_mouseConfig.m_nWheelAction = DAROChartMouseConfig::WHEEL_ZOOM;
        Chart().m_enableMagnifier = TRUE;
        Chart().m_mouseConfig.m_nZoomStep = c.nZoomStep;
        c.act(Chart());
        if (c.bFixedIntervals)
            EXPECT_EQ(c.dblExpected, m_pX->m_nLabelStep);
        else
            EXPECT_DOUBLE_EQ(c.dblExpected, m_pY->GetMaxDisplayedValue() - m_pY->GetMinDisplayedValue());
    }
}

TEST_F(ChartMouseTest, LeavingReportsNothingAtMinusOne)
{
    Chart().OnMouseLeave();
    EXPECT_TRUE(Messages().empty());
    Chart().m_mouseTrackMask = 0x100;
    Chart().OnMouseLeave();
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(::RegisterWindowMessageW(L"ZARA_ON_CHART_MOUSE_TRACK"), Messages()[0].nMessage);
    EXPECT_EQ(0u, Chart().m_mouseHit.m_dwHitCode);
    EXPECT_TRUE(Chart().m_mouseHit.m_pt == CZaraPoint(-1.0, -1.0));
    EXPECT_EQ(-1, Chart().m_mouseHit.m_nMouseButton);
}

TEST_F(ChartMouseTest, ClickOnAScrollBarScrollsToThePoint)
{
    Chart().m_enableScroll = TRUE;
    m_pX->m_bShowScrollBar = TRUE;
    m_pX->UpdateAxisPos(Chart().m_plotAreaRect, TRUE);
    m_pX->m_ptAxisStart = CZaraPoint(0.0, 110.0);
    m_pX->m_ptAxisEnd = CZaraPoint(100.0, 110.0);
    m_pX->m_rectScrollBar = CZaraRect(0.0, 110.0, 100.0, 118.0);
    m_pX->CalcScrollBarThumbRect();
    // The thumb covers the first half; a click at x 75 is value 15.
    ASSERT_TRUE(Chart().OnMouseDown(0, CZaraPoint(75.0, 114.0)));
    EXPECT_DOUBLE_EQ(10.0, m_pX->GetMinDisplayedValue());
    EXPECT_DOUBLE_EQ(20.0, m_pX->GetMaxDisplayedValue());
}

TEST_F(ChartMouseTest, MovesReportTrackedElementsOnly)
{
    Chart().OnMouseMove(CZaraPoint(50.0, 60.0));
    EXPECT_TRUE(Messages().empty());
    Chart().m_mouseTrackMask = 0x40;
    Chart().OnMouseMove(CZaraPoint(50.0, 60.0));
    EXPECT_TRUE(Messages().empty());
    Chart().m_mouseTrackMask = 0x100;
    Chart().OnMouseMove(CZaraPoint(50.0, 60.0));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(0x100u, Chart().m_mouseHit.m_dwHitCode);
    EXPECT_EQ(-1, Chart().m_mouseHit.m_nMouseButton);
}

TEST_F(ChartMouseTest, DragsWhileTheHostHoldsTheMouse)
{
    Chart().m_enablePan = TRUE;
    Chart().m_enableScroll = TRUE;
    m_pY->SetScrollRange(0.0, 200.0);
    Chart().BeginPan(CZaraPoint(50.0, 60.0));
    // Without the capture the move is no drag.
    Chart().OnMouseMove(CZaraPoint(40.0, 50.0));
    EXPECT_EQ(0.0, m_pX->GetMinDisplayedValue());

    ::SetCapture(m_hosted.m_host.GetSafeHwnd());
    ASSERT_EQ(m_hosted.m_host.GetSafeHwnd(), ::GetCapture());
    // Dragging left by 10 pixels shows one X unit further; down by 10 pixels ten Y values higher.
    Chart().OnMouseMove(CZaraPoint(40.0, 70.0));
    ::ReleaseCapture();
    EXPECT_DOUBLE_EQ(1.0, m_pX->GetMinDisplayedValue());
    EXPECT_DOUBLE_EQ(11.0, m_pX->GetMaxDisplayedValue());
    EXPECT_DOUBLE_EQ(10.0, m_pY->GetMinDisplayedValue());
    EXPECT_EQ(40.0, m_pX->m_ptTracked.x);
}

// --- Cursors ---------------------------------------------------------------

namespace {

HCURSOR ChartCursor(UINT nID)
{
    return ::LoadCursorW(::GetModuleHandleW(NULL), MAKEINTRESOURCEW(nID));
}

// The cursor set by the call, or NULL when it set none.
HCURSOR CursorSetBy(CZaraChartVisualObject& chart, const CZaraPoint& pt, BOOL* pbResult)
{
    ::SetCursor(NULL);
    *pbResult = chart.OnSetMouseCursor(pt);
    return ::GetCursor();
}

}  // namespace

TEST_F(ChartMouseTest, CursorsShowWhatAClickOrDragWouldDo)
{
    BOOL bResult = TRUE;
    // Nothing switched on: the chart leaves the cursor alone.
    EXPECT_EQ(nullptr, CursorSetBy(Chart(), CZaraPoint(50.0, 60.0), &bResult));
    EXPECT_FALSE(bResult);

    // Clicks zoom: the magnifier over the plot.
    Chart().m_enableMagnifier = TRUE;
    const HCURSOR hZoom = ChartCursor(30978);
    ASSERT_NE(nullptr, hZoom);
    EXPECT_EQ(hZoom, CursorSetBy(Chart(), CZaraPoint(50.0, 60.0), &bResult));
    EXPECT_TRUE(bResult);
    // Outside every axis' area: none.
    EXPECT_EQ(nullptr, CursorSetBy(Chart(), CZaraPoint(110.0, 5.0), &bResult));
    EXPECT_FALSE(bResult);

    // Panning: the hand while an axis under the point is scrolled.
    Chart().m_enableMagnifier = FALSE;
    Chart().m_enablePan = TRUE;
    EXPECT_EQ(g_globalData.GetHandCursor(), CursorSetBy(Chart(), CZaraPoint(50.0, 60.0), &bResult));
    EXPECT_TRUE(bResult);
    m_pX->SetScrollRange(0.0, 10.0);
    m_pY->SetScrollRange(0.0, 100.0);
    EXPECT_EQ(nullptr, CursorSetBy(Chart(), CZaraPoint(50.0, 60.0), &bResult));
    EXPECT_FALSE(bResult);
}

TEST_F(ChartMouseTest, ScrollBarGripsShowTheGripCursorAndTheMagnifierLeavesScrollBarsAlone)
{
    m_pX->m_bShowScrollBar = TRUE;
    m_pX->m_bThumbGrips = TRUE;
    m_pX->UpdateAxisPos(Chart().m_plotAreaRect, TRUE);
    m_pX->m_ptAxisStart = CZaraPoint(0.0, 110.0);
    m_pX->m_ptAxisEnd = CZaraPoint(100.0, 110.0);
    m_pX->m_rectScrollBar = CZaraRect(0.0, 110.0, 100.0, 118.0);
    m_pX->CalcScrollBarThumbRect();
    ASSERT_FALSE(m_pX->m_rectLowGrip.IsRectEmpty());
    const CZaraPoint ptGrip = m_pX->m_rectLowGrip.CenterPoint();
    const CZaraPoint ptBar(75.0, 114.0);  // beyond the thumb

    BOOL bResult = FALSE;
    Chart().m_enableZoom = TRUE;
    EXPECT_EQ(ChartCursor(30986), CursorSetBy(Chart(), ptGrip, &bResult));
    EXPECT_TRUE(bResult);
    Chart().m_enableMagnifier = TRUE;
    EXPECT_EQ(nullptr, CursorSetBy(Chart(), ptBar, &bResult));
    EXPECT_FALSE(bResult);
}

TEST(ChartCursorImageTest, TheMagnifierIsALensWithAPlusOnAClearGround)
{
    const HCURSOR hZoom = ::LoadCursorW(::GetModuleHandleW(NULL), MAKEINTRESOURCEW(30978));
    ASSERT_NE(nullptr, hZoom);
    CCanvas canvas(32, 32);
    ::PatBlt(canvas.DC().GetSafeHdc(), 0, 0, 32, 32, WHITENESS);
    ASSERT_TRUE(::DrawIconEx(canvas.DC().GetSafeHdc(), 0, 0, hZoom, 32, 32, 0, NULL, DI_NORMAL));
    EXPECT_EQ(0x000000u, canvas.At(12, 4));    // the lens' rim
    EXPECT_EQ(0x000000u, canvas.At(12, 12));   // the plus
    EXPECT_EQ(0x000000u, canvas.At(24, 24));   // the handle
    EXPECT_EQ(0xFFFFFFu, canvas.At(10, 9));    // its white outline inside the lens
    EXPECT_EQ(0xFFFFFFu, canvas.At(30, 2));    // the clear ground
}
