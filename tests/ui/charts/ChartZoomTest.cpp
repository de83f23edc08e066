// The chart's zoom selection and zoom to it, zoom by steps, thumb drags,
// and the zoom and pan gestures.

#include <functional>

#include <gtest/gtest.h>

#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraGestureConfig.h"
#include "ChartTestHelpers.h"

namespace {

// A value axis from y 110 up to y 10 showing 0..100, an X axis from x 0 to
// x 100 showing 0..10, on a plot and diagram area of (0, 10, 100, 110).
class ChartZoomTest : public ::testing::Test {
protected:
    // Two tests also call this by hand to put the value and displayed ranges back between zooms.
    // It assigns no selection mode, zoom step or scroll range, so a test that needs those sets
    // them itself, and every call adds one more data point to series 0.
    void SetUp() override
    {
        m_chart.GetSeries(0)->AddDataPointY(1.0);
        m_chart.m_enableZoom = TRUE;
        // One Y unit is 1 pixel high and one X unit 10 pixels wide, so a point reads as X = x / 10
        // and Y = 110 - y: (20, 70) is X 2 and Y 40.
        m_chart.m_plotAreaRect = m_chart.m_diagramAreaRect = CZaraRect(0.0, 10.0, 100.0, 110.0);
        m_pY = m_chart.GetChartAxis(0);
        m_pX = m_chart.GetChartAxis(2);
        m_pY->m_ptAxisStart = CZaraPoint(0.0, 110.0);
        m_pY->m_ptAxisEnd = CZaraPoint(0.0, 10.0);
        m_pX->m_ptAxisStart = CZaraPoint(0.0, 110.0);
        m_pX->m_ptAxisEnd = CZaraPoint(100.0, 110.0);
        // The expected figures put X value 0 at x 0 and value 10 at x 100, the very ends of the
        // axis.
        m_pX->m_bDataBetweenTickMarks = FALSE;
        m_pY->SetValueRange(0.0, 100.0);
        m_pY->CalcMajorMinorUnits(NULL);
        m_pX->SetValueRange(0.0, 10.0);
        m_pX->CalcMajorMinorUnits(NULL);
        // The displayed ranges start equal to the value ranges, so every zoom below begins from
        // 0..100 and 0..10.
        m_pY->SetDisplayedRange(0.0, 100.0);
        m_pX->SetDisplayedRange(0.0, 10.0);
    }

    CTestChart m_chart;
    CZaraChartAxis* m_pY = NULL;
    CZaraChartAxis* m_pX = NULL;
};

}  // namespace

TEST_F(ChartZoomTest, SelectionOfAnXRangeSpansTheDiagramHeight)
{
    m_chart.m_selectionFormat.m_nSelectionMode = 0;
    // The first update starts the selection. In mode 0 only x comes from the mouse; y 50 gives way
    // to the top of the diagram, 10.
    m_chart.UpdateZoomSelection(CZaraPoint(30.0, 50.0), FALSE);
    EXPECT_TRUE(m_chart.m_isSelecting);
    EXPECT_TRUE(m_chart.m_selectionStart == CZaraPoint(30.0, 10.0));
    // A later update moves the end alone, and its y of 60 gives way to the bottom of the diagram,
    // 110.
    m_chart.UpdateZoomSelection(CZaraPoint(70.0, 60.0), FALSE);
    EXPECT_TRUE(m_chart.m_selectionEnd == CZaraPoint(70.0, 110.0));
    m_chart.EndZoomSelection(CZaraPoint(70.0, 110.0));
    EXPECT_FALSE(m_chart.m_isSelecting);
}

TEST_F(ChartZoomTest, ZoomOutAroundTheSelection)
{
    // A Y range dragged down from value 60 (y 50) to 40 (y 70).
    m_chart.m_selectionFormat.m_nSelectionMode = 1;
    m_chart.m_mouseConfig.m_nZoomStep = 2;
    // Zooming out stays inside the scroll range: give it room.
    m_pY->SetScrollRange(-1000.0, 1000.0);
    m_chart.m_selectionStart = CZaraPoint(20.0, 50.0);
    m_chart.m_selectionEnd = CZaraPoint(80.0, 70.0);
    // The selection is widened on either side by one whole displayed range: 40 - 100 = -60 and 60
    // + 100 = 160.
    m_chart.ZoomBySelection(TRUE);
    EXPECT_DOUBLE_EQ(-60.0, m_pY->GetMinDisplayedValue());
    EXPECT_DOUBLE_EQ(160.0, m_pY->GetMaxDisplayedValue());
    // Mode 1 selects on the Y axis only, so X keeps its range although the drag also ran from x 20
    // to 80.
    EXPECT_EQ(0.0, m_pX->GetMinDisplayedValue());
    EXPECT_EQ(10.0, m_pX->GetMaxDisplayedValue());
}

// An axis that shows a single value has no range to scale: zooming out
// leaves it as it is, and the other axis zooms as usual.
TEST_F(ChartZoomTest, ZoomOutLeavesAnAxisShowingASingleValue)
{
    const struct {
        const char* pszCase;
        // Tells which axis is squeezed to a single value; false means the X axis.
        bool bFlatY;
        // The axis that is not flat zooms out around its part of the selection. For X that is 2..8
        // with a range of 10, giving 2 - 10 = -8 and 8 + 10 = 18.
        double dblYMin, dblYMax, dblXMin, dblXMax;
    } cases[] = {
        {"flat Y", true, 50.0, 50.0, -8.0, 18.0},
        {"flat X", false, -60.0, 160.0, 5.0, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // The row before has zoomed and flattened the axes, so each row starts again from the full
        // ranges before one of them is made flat.
        SetUp();
        if (c.bFlatY)
            m_pY->SetDisplayedRange(50.0, 50.0);
        else
            m_pX->SetDisplayedRange(5.0, 5.0);
        // Mode 2 selects on both axes at once, which lets one zoom show the flat axis standing
        // still and the other one moving.
        m_chart.m_selectionFormat.m_nSelectionMode = 2;
        m_chart.m_mouseConfig.m_nZoomStep = 2;
        m_pY->SetScrollRange(-1000.0, 1000.0);
        m_pX->SetScrollRange(-1000.0, 1000.0);
        m_chart.m_selectionStart = CZaraPoint(20.0, 50.0);
        m_chart.m_selectionEnd = CZaraPoint(80.0, 70.0);
        m_chart.ZoomBySelection(TRUE);
        EXPECT_DOUBLE_EQ(c.dblYMin, m_pY->GetMinDisplayedValue());
        EXPECT_DOUBLE_EQ(c.dblYMax, m_pY->GetMaxDisplayedValue());
        EXPECT_DOUBLE_EQ(c.dblXMin, m_pX->GetMinDisplayedValue());
        EXPECT_DOUBLE_EQ(c.dblXMax, m_pX->GetMaxDisplayedValue());
    }
}

TEST_F(ChartZoomTest, ZoomInToTheSelectionWithinTheZoomRatio)
{
    m_chart.m_selectionFormat.m_nSelectionMode = 2;
    // This drag runs upwards, from y 70 to y 50, the other way round from the zoom-out tests; the
    // displayed range must still come out with its minimum below its maximum.
    m_chart.m_selectionStart = CZaraPoint(20.0, 70.0);
    m_chart.m_selectionEnd = CZaraPoint(80.0, 50.0);
    m_chart.ZoomBySelection(FALSE);
    // Zooming in shows just what was selected: y 70 and 50 are the values 40 and 60, x 20 and 80
    // the values 2 and 8.
    EXPECT_DOUBLE_EQ(40.0, m_pY->GetMinDisplayedValue());
    EXPECT_DOUBLE_EQ(60.0, m_pY->GetMaxDisplayedValue());
    EXPECT_DOUBLE_EQ(2.0, m_pX->GetMinDisplayedValue());
    EXPECT_DOUBLE_EQ(8.0, m_pX->GetMaxDisplayedValue());
    // The zoom has to keep the earlier range on the axis, or there would be nothing to go back to.
    EXPECT_TRUE(m_pY->IsRangeSaved());

    // A scroll range still open refuses every zoom in.
    SetUp();
    m_pY->SetScrollRange(-DBL_MAX, DBL_MAX);
    m_chart.m_selectionStart = CZaraPoint(20.0, 70.0);
    m_chart.m_selectionEnd = CZaraPoint(80.0, 50.0);
    // The selection mode is still 2 from the first half, since SetUp does not assign it. Without
    // the refusal Y would again show 40..60.
    m_chart.ZoomBySelection(FALSE);
    EXPECT_EQ(0.0, m_pY->GetMinDisplayedValue());
    EXPECT_EQ(100.0, m_pY->GetMaxDisplayedValue());

    // A click without a drag does not zoom.
    m_chart.m_selectionEnd = m_chart.m_selectionStart;
    m_chart.ZoomBySelection(FALSE);
    EXPECT_EQ(100.0, m_pY->GetMaxDisplayedValue());
}

TEST_F(ChartZoomTest, StepsZoomTheAxesUnderThePointAndUnzoomRestores)
{
    // Two steps halve each displayed range, 100 to 50 and 10 to 5. The checks look at the width of
    // the ranges only, not at where they lie.
    m_chart.ZoomByStep(2, CZaraPoint(50.0, 60.0));
    EXPECT_DOUBLE_EQ(50.0, m_pY->GetMaxDisplayedValue() - m_pY->GetMinDisplayedValue());
    EXPECT_DOUBLE_EQ(5.0, m_pX->GetMaxDisplayedValue() - m_pX->GetMinDisplayedValue());
    // Outside the plot nothing zooms.
    m_chart.ZoomByStep(2, CZaraPoint(150.0, 60.0));
    // x 150 is past the plot's right edge at 100, so the width of 50 from the first zoom stands.
    EXPECT_DOUBLE_EQ(50.0, m_pY->GetMaxDisplayedValue() - m_pY->GetMinDisplayedValue());
    // One call goes back to the full range, and TRUE reports that there was a zoom to undo.
    ASSERT_TRUE(m_chart.UnZoom(FALSE));
    EXPECT_EQ(0.0, m_pY->GetMinDisplayedValue());
    EXPECT_EQ(100.0, m_pY->GetMaxDisplayedValue());

    // Without zooming switched on nothing happens.
    m_chart.m_enableZoom = FALSE;
    m_chart.ZoomByStep(2, CZaraPoint(50.0, 60.0));
    EXPECT_EQ(100.0, m_pY->GetMaxDisplayedValue());
}

TEST_F(ChartZoomTest, PinchFactorsAndThreeDimensionalZoom)
{
    // This category gives the chart a 3-D diagram, which has one zoom factor of its own in place
    // of the axis ranges.
    m_chart.SetCategory(21);
    CZaraChartDiagram3D* pDiagram = m_chart.GetDiagram3D();
    struct Case {
        double dblFactor;
        double dblZoom;
    };
    // Steps 0, 1 and -3 with the divisor 2: zoom changes by a tenth per step.
    const Case cases[] = {{1.1, 1.0}, {1.6, 1.1}, {0.5, 0.7}};
    for (const Case& c : cases) {
        // Each factor is applied to a zoom of 1.0, otherwise the rows would build on one another.
        pDiagram->SetZoom(1.0);
        m_chart.OnGestureEventZoom(CZaraPoint(), c.dblFactor);
        EXPECT_DOUBLE_EQ(c.dblZoom, pDiagram->GetZoom()) << c.dblFactor;
    }
    // Two steps of a tenth would take 9.95 to 10.15; the zoom stops at its upper limit of 10.
    pDiagram->SetZoom(9.95);
    m_chart.ZoomByStep(2, CZaraPoint());
    EXPECT_EQ(10.0, pDiagram->GetZoom());
    pDiagram->m_ptScrollOffset = CZaraPoint(3.0, 4.0);
    // Undoing a 3-D zoom sets the factor to 1 and also drops the scroll offset, so the diagram
    // returns to its place as well as to its size.
    EXPECT_TRUE(m_chart.UnZoom(FALSE));
    EXPECT_EQ(1.0, pDiagram->GetZoom());
    EXPECT_TRUE(pDiagram->m_ptScrollOffset == CZaraPoint());
}

TEST_F(ChartZoomTest, PansScrollTheAxesOfTheirDirection)
{
    // X shows 0..10 of 0..20 and can scroll, while Y already shows its whole scroll range and
    // cannot. The two pans below rest on this difference.
    m_pX->SetScrollRange(0.0, 20.0);
    m_pY->SetScrollRange(0.0, 100.0);
    // Only the primary axes scroll in this chart.
    for (int nID = 0; nID < m_chart.GetAxisCount(); nID++) {
        CZaraChartAxis* pAxis = m_chart.GetChartAxis(nID);
        if (pAxis != NULL && pAxis != m_pX && pAxis != m_pY)
            pAxis->EnableScroll(FALSE);
    }
    // A starting value that is neither zero nor an expected result shows whether a pan writes to
    // it.
    CZaraSize over(9.0, 9.0);
    // Half a pixel of vertical movement is a horizontal pan.
    m_chart.OnGestureEventPan(CZaraPoint(10.0, 50.0), CZaraPoint(7.0, 50.5), over);
    // The move is 3 pixels to the left and half a pixel down. The larger part decides the
    // direction, so X scrolls from 0 to 3 and Y stays.
    EXPECT_EQ(3.0, m_pX->GetMinDisplayedValue());
    EXPECT_EQ(0.0, m_pY->GetMinDisplayedValue());
    // A pan that found an axis to scroll leaves the overshoot untouched.
    EXPECT_EQ(CZaraSize(9.0, 9.0), over);

    // Nothing to move: the host hears how far it overshot.
    m_chart.OnGestureEventPan(CZaraPoint(10.0, 50.0), CZaraPoint(10.0, 40.0), over);
    // The finger went from y 50 to y 40, and all -10 of it is overshoot. The width is written too,
    // as 0 in place of the 9.
    EXPECT_EQ(CZaraSize(0.0, -10.0), over);
}

TEST_F(ChartZoomTest, ThumbDragsNeedAVisibleScrollBar)
{
    EXPECT_FALSE(m_chart.BeginScrollThumbTracking(2));
    EXPECT_FALSE(m_chart.BeginScrollThumbTracking(5));
    m_chart.m_enableScroll = TRUE;
    m_pX->m_bShowScrollBar = TRUE;
    m_pX->SetScrollRange(0.0, 20.0);
    // Axis 2 was refused above; with scrolling on, its bar shown and a scroll range wider than the
    // displayed one, it is accepted.
    ASSERT_TRUE(m_chart.BeginScrollThumbTracking(2));
    EXPECT_EQ(m_pX, m_chart.m_scrollThumbAxis);
    // While a thumb is being tracked, a second begin reports success but does not switch: X stays
    // the tracked axis although axis 0 was asked for.
    EXPECT_TRUE(m_chart.BeginScrollThumbTracking(0));
    EXPECT_EQ(m_pX, m_chart.m_scrollThumbAxis);
    m_chart.EndScrollThumbTracking();
    EXPECT_EQ(nullptr, m_chart.m_scrollThumbAxis);

    // A visible scroll bar is not enough to drag an edge of the thumb; the axis must have thumb
    // grips as well.
    EXPECT_FALSE(m_chart.BeginThumbEdgeTracking(2, 1, CZaraPoint(1.0, 2.0), 4.0));
    m_pX->m_bThumbGrips = TRUE;
    ASSERT_TRUE(m_chart.BeginThumbEdgeTracking(2, 1, CZaraPoint(1.0, 2.0), 4.0));
    EXPECT_EQ(1, m_chart.m_thumbEdge);
    EXPECT_EQ(4.0, m_chart.m_thumbEdgeValue);
    // Ending the drag clears the remembered edge value along with the flag, so 4.0 cannot carry
    // over into the next drag.
    m_chart.EndThumbEdgeTracking();
    EXPECT_FALSE(m_chart.m_isTrackingThumbEdge);
    EXPECT_EQ(0.0, m_chart.m_thumbEdgeValue);
}

TEST_F(ChartZoomTest, PanStartsOnlyWhenPanningIsOn)
{
    m_chart.BeginPan(CZaraPoint(5.0, 6.0));
    EXPECT_FALSE(m_chart.m_isPanning);
    m_chart.m_enablePan = TRUE;
    m_chart.BeginPan(CZaraPoint(5.0, 6.0));
    EXPECT_TRUE(m_chart.m_isPanning);
    // The starting point is stored both on the axis and in the chart.
    EXPECT_TRUE(m_pX->m_ptTracked == CZaraPoint(5.0, 6.0));
    EXPECT_TRUE(m_chart.m_panCurrent == CZaraPoint(5.0, 6.0));
}

TEST_F(ChartZoomTest, GesturesFollowTheZoomAndPanSwitches)
{
    struct Case {
        BOOL bZoom;
        BOOL bMagnifier;
        BOOL bPan;
        BOOL bScroll;
        // The zoom gesture is wanted when zoom or the magnifier is on, the pan gesture when pan or
        // scroll is on. The last row has all four off and wants neither.
        BOOL bWantsZoom;
        BOOL bWantsPan;
    };
    const Case cases[] = {{TRUE, FALSE, FALSE, FALSE, TRUE, FALSE},
                          {FALSE, TRUE, FALSE, TRUE, TRUE, TRUE},
                          {FALSE, FALSE, TRUE, FALSE, FALSE, TRUE},
                          {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE}};
    for (const Case& c : cases) {
        m_chart.m_enableZoom = c.bZoom;
        m_chart.m_enableMagnifier = c.bMagnifier;
        m_chart.m_enablePan = c.bPan;
        m_chart.m_enableScroll = c.bScroll;
        // A new configuration for each row, so that nothing set for the row before can answer for
        // this one.
        CZaraGestureConfig config;
        EXPECT_TRUE(m_chart.GetGestureConfig(config));
        DWORD dwWant = 0;
        DWORD dwBlock = 0;
        ASSERT_TRUE(config.Get(GID_ZOOM, dwWant, dwBlock));
        EXPECT_EQ(c.bWantsZoom, (dwWant & GC_ZOOM) != 0);
        ASSERT_TRUE(config.Get(GID_PAN, dwWant, dwBlock));
        const DWORD dwBoth = GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY;
        // Comparing with the two flags together fails if only one direction of panning is set.
        EXPECT_EQ(c.bWantsPan ? dwBoth : 0u, dwWant & dwBoth);
    }
}

// A 3-D zoom divisor that is not positive gives no factor to zoom by (an
// infinite one, or one that turns the direction round): the diagram keeps
// its zoom and its scroll offset, by steps and by selection alike.
TEST_F(ChartZoomTest, ThreeDimensionalZoomWithoutAPositiveDivisorKeepsTheZoom)
{
    m_chart.SetCategory(21);
    CZaraChartDiagram3D* pDiagram = m_chart.GetDiagram3D();
    ASSERT_NE(nullptr, pDiagram);
    // Sets both corners afresh before each zoom. The drag covers 40 by 60 pixels, so it does not
    // count as a mere click.
    const auto select = [this](BOOL bZoomOut) {
        m_chart.m_selectionStart = CZaraPoint(20.0, 30.0);
        m_chart.m_selectionEnd = CZaraPoint(60.0, 90.0);
        m_chart.ZoomBySelection(bZoomOut);
    };
    const struct {
        const char* pszCase;
        int nDivisor;
        // Holds the row's zoom as a call, so that steps and selections run through the same
        // preparation and checks.
        std::function<void()> zoom;
    } cases[] = {
        {"two steps in with the divisor 0", 0, [this]() { m_chart.ZoomByStep(2, CZaraPoint(50.0, 60.0)); }},
        {"two steps out with the divisor 0", 0, [this]() { m_chart.ZoomByStep(-2, CZaraPoint(50.0, 60.0)); }},
        {"no step with the divisor 0", 0, [this]() { m_chart.ZoomByStep(0, CZaraPoint(50.0, 60.0)); }},
        {"two steps in with the divisor -2", -2, [this]() { m_chart.ZoomByStep(2, CZaraPoint(50.0, 60.0)); }},
        {"a selection zoomed in with the divisor 0", 0, [&select]() { select(FALSE); }},
        {"a selection zoomed out with the divisor 0", 0, [&select]() { select(TRUE); }},
        {"a selection zoomed in with the divisor -2", -2, [&select]() { select(FALSE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        pDiagram->SetZoom(1.0);
        // An offset other than zero is needed here, since a zoom that reset it would otherwise go
        // unnoticed.
        pDiagram->m_ptScrollOffset = CZaraPoint(3.0, 4.0);
        m_chart.m_mouseConfig.m_nZoom3DDivisor = c.nDivisor;
        c.zoom();
        EXPECT_EQ(1.0, pDiagram->GetZoom());
        EXPECT_TRUE(pDiagram->m_ptScrollOffset == CZaraPoint(3.0, 4.0));
    }
}
