// Layout geometry of the axes: the room their labels take, the line at the
// crossing position, labels, name and scroll-bar rectangles, and hit tests.

#include <gtest/gtest.h>

#include "CZaraChartAxis.h"
#include "CZaraChartAxisPolarY.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPolarSeries.h"
#include "ChartTestHelpers.h"

namespace {

// A chart with one series on the primary axes (and one on the secondary
// ones), the value axes over -10..10 and the X axes over 0..10.
class ChartAxisLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (BOOL bPrimary : {TRUE, FALSE}) {
            CZaraChartSeries* pSeries = new CZaraChartLineSeries(&m_chart, 1, 1);
            pSeries->BindDefaultAxes(bPrimary);
            m_chart.AddSeries(pSeries);
            pSeries->AddDataPointY(1.0);
        }
        for (int nID : {0, 1}) {
            Axis(nID).SetDisplayedRange(-10.0, 10.0);
            Axis(nID).m_sizeMaxLabel = CZaraSize(30.0, 12.0);
        }
        for (int nID : {2, 3}) {
            Axis(nID).SetDisplayedRange(0.0, 10.0);
            Axis(nID).m_sizeMaxLabel = CZaraSize(30.0, 12.0);
            Axis(nID).m_bDataBetweenTickMarks = FALSE;
        }
    }

    CZaraChartAxis& Axis(int nID) { return *m_chart.GetChartAxis(nID); }

    // Lines of all four axes on the plot rectangle; the second round finds
    // the crossings on the lines the first one placed.
    void PlaceLines(const CZaraRect& rectPlot)
    {
        for (int nRound = 0; nRound < 2; nRound++) {
            for (int nID : {2, 0, 3, 1})
                Axis(nID).UpdateAxisPos(rectPlot, TRUE);
        }
    }

    CTestChart m_chart;
    const CZaraRect m_outer = CZaraRect(0.0, 0.0, 400.0, 300.0);
};

}  // namespace

TEST_F(ChartAxisLayoutTest, LabelsTakeRoomOnTheirSide)
{
    // Labels offset: tick 6 + 2 = 8.
    EXPECT_EQ(8.0, Axis(0).GetLabelsOffset());
    CZaraRect plot = m_outer;
    Axis(0).AdjustDiagramArea(plot, m_outer);
    EXPECT_TRUE(plot == CZaraRect(38.0, 0.0, 400.0, 300.0));
    Axis(2).AdjustDiagramArea(plot, m_outer);
    EXPECT_EQ(280.0, plot.bottom);
    Axis(1).AdjustDiagramArea(plot, m_outer);
    EXPECT_EQ(362.0, plot.right);
    Axis(3).AdjustDiagramArea(plot, m_outer);
    EXPECT_EQ(20.0, plot.top);
    // Room already there is not taken twice.
    Axis(0).AdjustDiagramArea(plot, m_outer);
    EXPECT_EQ(38.0, plot.left);

    // Hidden labels and no scroll bar: nothing.
    CZaraRect untouched = m_outer;
    Axis(0).m_nLabelPosition = CZaraChartAxis::LABELS_NONE;
    Axis(0).AdjustDiagramArea(untouched, m_outer);
    EXPECT_TRUE(untouched == m_outer);
    // The data table's header column already holds the room at the left.
    Axis(0).m_nLabelPosition = CZaraChartAxis::LABELS_NEXT_TO_AXIS;
    m_chart.m_dataTableHeaderWidth = 50.0;
    Axis(0).AdjustDiagramArea(untouched, m_outer);
    EXPECT_EQ(0.0, untouched.left);
}

TEST_F(ChartAxisLayoutTest, LinesStandAtTheCrossingPosition)
{
    const CZaraRect plot(40.0, 20.0, 360.0, 280.0);
    PlaceLines(plot);
    // The X axis crosses the value axis at zero: the middle of -10..10.
    EXPECT_TRUE(Axis(2).m_ptAxisStart == CZaraPoint(40.0, 150.0));
    EXPECT_TRUE(Axis(2).m_ptAxisEnd == CZaraPoint(360.0, 150.0));
    // The value axis crosses the X axis at its minimum; the secondary at the maximum.
    EXPECT_TRUE(Axis(0).m_ptAxisStart == CZaraPoint(40.0, 280.0));
    EXPECT_TRUE(Axis(0).m_ptAxisEnd == CZaraPoint(40.0, 20.0));
    EXPECT_EQ(360.0, Axis(1).m_ptAxisStart.x);
    EXPECT_EQ(280.0, Axis(1).m_ptAxisStart.y);

    // Crossing values: all negative data cross at the maximum; a set value.
    Axis(0).SetDisplayedRange(-10.0, -2.0);
    EXPECT_EQ(-2.0, Axis(2).GetCrossingValue());
    Axis(0).SetDisplayedRange(3.0, 9.0);
    EXPECT_EQ(3.0, Axis(2).GetCrossingValue());
    Axis(2).SetAxisDefaultPosition(1);
    Axis(0).SetDisplayedRange(-10.0, 10.0);
    Axis(0).m_dblCrossValue = 5.0;
    Axis(2).m_dblCrossValue = 5.0;
    CZaraChartAxis& x = Axis(2);
    x.ResetState();
    x.SetDisplayedRange(0.0, 10.0);
    // A crossing value beyond the plot is clamped to it.
    Axis(0).SetDisplayedRange(20.0, 30.0);
    x.UpdateAxisPos(plot, FALSE);
    EXPECT_EQ(280.0, x.m_ptAxisStart.y);
}

TEST_F(ChartAxisLayoutTest, LabelsBesideTheLine)
{
    const CZaraRect plot(40.0, 20.0, 360.0, 280.0);
    PlaceLines(plot);
    Axis(0).CalcLabelsRect(plot);
    EXPECT_TRUE(Axis(0).GetLabelsRect() == CZaraRect(2.0, 20.0, 32.0, 280.0));
    // The secondary value axis crosses at the maximum: labels right of its line.
    Axis(1).CalcLabelsRect(plot);
    EXPECT_TRUE(Axis(1).GetLabelsRect() == CZaraRect(368.0, 20.0, 398.0, 280.0));
    // The X axis: below its line.
    Axis(2).CalcLabelsRect(plot);
    EXPECT_TRUE(Axis(2).GetLabelsRect() == CZaraRect(40.0, 158.0, 360.0, 170.0));

    // A reversed perpendicular axis puts the primary value labels on the other side.
    Axis(2).m_bReversed = TRUE;
    Axis(0).CalcLabelsRect(plot);
    EXPECT_EQ(48.0, Axis(0).GetLabelsRect().left);
}

TEST_F(ChartAxisLayoutTest, OppositeLabelsAtTheHighEdgeStandBeyondEachOther)
{
    const CZaraRect plot(40.0, 20.0, 300.0, 280.0);
    Axis(0).m_nLabelPosition = CZaraChartAxis::LABELS_HIGH;
    Axis(1).m_nLabelPosition = CZaraChartAxis::LABELS_HIGH;
    Axis(0).CalcLabelsRect(plot);
    EXPECT_EQ(308.0, Axis(0).GetLabelsRect().left);
    EXPECT_EQ(338.0, Axis(0).GetLabelsRect().right);
    Axis(1).CalcLabelsRect(plot);
    // The line beyond the primary labels by a tick, the labels by twice the offset.
    EXPECT_EQ(344.0, Axis(1).m_ptAxisStart.x);
    EXPECT_EQ(354.0, Axis(1).GetLabelsRect().left);
}

TEST_F(ChartAxisLayoutTest, HitsOnLabelsLineAndNotOnSplitEdges)
{
    const CZaraRect plot(40.0, 20.0, 360.0, 280.0);
    PlaceLines(plot);
    CZaraChartAxis& y = Axis(0);
    y.CalcLabelsRect(plot);
    DAROChartHitResult result;
    // Exactly on the labels' edge.
    ASSERT_TRUE(y.HitTest(CZaraPoint(32.0, 100.0), &result, 0x4));
    EXPECT_EQ(0x4u, result.m_dwHitCode);
    EXPECT_EQ(0, result.m_nIndex1);
    // On the line within a tick.
    result.Clear();
    EXPECT_TRUE(y.HitTest(CZaraPoint(45.0, 100.0), &result, 0x4));
    EXPECT_FALSE(y.HitTest(CZaraPoint(47.0, 100.0), &result, 0x4));
    EXPECT_FALSE(y.HitTest(CZaraPoint(32.0, 100.0), &result, 0x80));
    // No split: the edges are never hit.
    m_chart.m_plotAreaRect = plot;
    m_chart.m_enableAxisResize = TRUE;
    y.m_nSplitResizeTolerance = 50;
    EXPECT_FALSE(y.HitTest(CZaraPoint(100.0, 18.0), &result, 0xFFFF));
    // Half the height cut off the top (and the gap): the edge band above 160.
    y.m_dblSplitEndPercent = 50.0;
    PlaceLines(plot);
    EXPECT_EQ(160.0, y.m_ptAxisEnd.y);
    result.Clear();
    ASSERT_TRUE(y.HitTest(CZaraPoint(100.0, 150.0), &result, 0xFFFF));
    EXPECT_EQ(0x2000u, result.m_dwHitCode);
    EXPECT_EQ(1, result.m_nIndex2);
}

TEST_F(ChartAxisLayoutTest, GridLineHitsByStoredRectangles)
{
    CZaraChartAxis& y = Axis(0);
    y.m_arMajorGridHitRects.Add(CRect(40, 98, 360, 102));
    y.m_arMinorGridHitRects.Add(CRect(40, 120, 360, 124));
    DAROChartHitResult result;
    ASSERT_TRUE(y.HitTestGridLines(CZaraPoint(100.0, 100.0), &result));
    EXPECT_EQ(0x8u, result.m_dwHitCode);
    EXPECT_EQ(1, result.m_nIndex2);
    ASSERT_TRUE(y.HitTestGridLines(CZaraPoint(100.0, 121.0), &result));
    EXPECT_EQ(0, result.m_nIndex2);
    EXPECT_FALSE(y.HitTestGridLines(CZaraPoint(100.0, 110.0), &result));
}

TEST_F(ChartAxisLayoutTest, NameRoomAndPlace)
{
    CZaraChartAxis& y = Axis(0);
    y.m_bShowName = TRUE;
    const CZaraSize size = m_chart.OnCalcAxisNameSize(NULL, &y);
    EXPECT_EQ(CZaraSize(6.0, 6.0), size);  // padding only without a manager
    CZaraRect plot(2.0, 20.0, 360.0, 280.0);
    y.CalcNameRect(NULL, plot, m_outer, FALSE);
    EXPECT_EQ(6.0, plot.left);
    EXPECT_TRUE(y.m_rectName == CZaraRect(0.0, 147.0, 5.0, 153.0));
    // The final pass centres the name on the line.
    PlaceLines(CZaraRect(40.0, 20.0, 360.0, 220.0));
    y.CalcNameRect(NULL, plot, m_outer, TRUE);
    EXPECT_EQ(117.0, y.m_rectName.top);
    EXPECT_EQ(123.0, y.m_rectName.bottom);
}

TEST_F(ChartAxisLayoutTest, ScrollBarBesideTheLine)
{
    CZaraChartAxis& x = Axis(2);
    EXPECT_FALSE(x.IsScrollBarVisible());
    x.m_bShowScrollBar = TRUE;
    x.SetScrollRange(0.0, 20.0);
    ASSERT_TRUE(x.IsScrollBarVisible());
    const CZaraRect plot(40.0, 20.0, 360.0, 280.0);
    Axis(0).SetDisplayedRange(0.0, 10.0);
    PlaceLines(plot);
    EXPECT_TRUE(x.m_rectScrollBar == CZaraRect(40.0, 280.0, 360.0, 288.0));
    // The labels move out past it.
    x.CalcLabelsRect(plot);
    EXPECT_EQ(296.0, x.GetLabelsRect().top);
    // A scroll range the display covers needs no scroll bar.
    x.SetScrollRange(0.0, 10.0);
    EXPECT_FALSE(x.IsScrollBarVisible());
}

// The gap between an axis line and its labels: thick 3-D walls hold the
// ticks, so there the gap is a fixed 6 (none in thumbnail mode) plus the
// labels offset, whatever the tick length; elsewhere the scaled tick
// length comes first.
// Placing the line answers whether the axis may break, on either side.
TEST_F(ChartAxisLayoutTest, PlacingTheLineAnswersWhetherTheAxisMayBreak)
{
    struct Case {
        int nID;
        BOOL bScroll;
        BOOL bExpected;
    };
    const Case cases[] = {
        {0, FALSE, TRUE},
        {0, TRUE, FALSE},
        {1, FALSE, TRUE},  // opposite side: the line comes from the primary axis
        {1, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        CZaraChartAxis& axis = Axis(c.nID);
        axis.m_bScaleBreaksEnabled = TRUE;
        axis.EnableScroll(c.bScroll);
        EXPECT_EQ(c.bExpected, axis.CalcAxisPos(m_outer)) << c.nID << " " << c.bScroll;
    }
}

TEST(ChartAxisLabelsOffsetTest, ThickWallsKeepAFixedGapWhateverTheTickLength)
{
    const struct {
        int nCategory;
        BOOL bThickWalls;
        BOOL bThumbnail;
        double dblVertical;    // primary Y, ratio across it 2
        double dblHorizontal;  // primary X, ratio across it 3
    } cases[] = {
        {1, TRUE, FALSE, 10.0 * 2 + 2.0 * 2, 10.0 * 3 + 2.0 * 3},
        {1, TRUE, TRUE, 5.0 * 2 + 2.0 * 2, 5.0 * 3 + 2.0 * 3},
        {21, FALSE, FALSE, 10.0 * 2 + 2.0 * 2, 10.0 * 3 + 2.0 * 3},
        {21, TRUE, FALSE, (2.0 + 6.0) * 2, (2.0 + 6.0) * 3},
        {21, TRUE, TRUE, 2.0 * 2, 2.0 * 3},
        {25, TRUE, FALSE, (2.0 + 6.0) * 2, (2.0 + 6.0) * 3},
    };
    for (const auto& c : cases) {
        CTestChart chart;
        chart.SetCategory(c.nCategory);
        chart.SetScaleRatio(CZaraSize(2.0, 3.0));
        chart.GetDiagram3D()->m_bThickWalls = c.bThickWalls;
        for (int nID : {0, 2}) {
            CZaraChartAxis* pAxis = chart.GetChartAxis(nID);
            pAxis->m_nMajorTickLength = 10;
            pAxis->m_dblLabelsOffset = 2.0;
            pAxis->SetThumbnailMode(c.bThumbnail);
        }
        EXPECT_DOUBLE_EQ(c.dblVertical, chart.GetChartAxis(0)->GetLabelsOffset()) << c.nCategory << c.bThickWalls << c.bThumbnail;
        EXPECT_DOUBLE_EQ(c.dblHorizontal, chart.GetChartAxis(2)->GetLabelsOffset()) << c.nCategory << c.bThickWalls << c.bThumbnail;
    }
}

// The labels rect of the radial axis spans its line from the start point to
// the end point, the two taken the other way round on a reversed axis.
TEST(ChartPolarLabelsRectTest, TheRadialLabelsRectRunsFromTheAxisStartToItsEnd)
{
    for (BOOL bReversed : {FALSE, TRUE}) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.AddSeries(new CZaraChartPolarSeries(&chart));
        chart.GetSeries(0)->AddDataPointY(4.0);
        chart.GetSeries(0)->AddDataPointY(8.0);
        CZaraChartAxisPolarY* pY =
            DYNAMIC_DOWNCAST(CZaraChartAxisPolarY, chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y));
        ASSERT_NE(nullptr, pY);
        pY->m_bReversed = bReversed;
        ASSERT_TRUE(pY->CalcLabelsRect(CZaraRect(50.0, 50.0, 350.0, 250.0)));
        const CZaraPoint& ptTop = bReversed ? pY->m_ptAxisEnd : pY->m_ptAxisStart;
        const CZaraPoint& ptBottom = bReversed ? pY->m_ptAxisStart : pY->m_ptAxisEnd;
        ASSERT_NE(pY->m_ptAxisStart.y, pY->m_ptAxisEnd.y);
        EXPECT_EQ(std::make_pair(ptTop.y, ptBottom.y), std::make_pair(pY->m_rectLabels.top, pY->m_rectLabels.bottom))
            << bReversed;
    }
}

// The radial labels stand in a column left of the line, or at the right
// edge of the plot rect given: not at the edge of the circle's square.
TEST(ChartPolarLabelsRectTest, TheRadialLabelsColumnStandsLeftOfTheLineOrAtThePlotsRightEdge)
{
    const CZaraRect rectPlot(50.0, 50.0, 350.0, 250.0);
    struct Case {
        int nKind;
        double (*left)(const CZaraRect& rectPlot, double dblLineX, double o, double b);
    };
    const Case cases[] = {
        {CZaraChartAxis::LABELS_NEXT_TO_AXIS, [](const CZaraRect&, double x, double o, double b) { return x - o - b; }},
        {CZaraChartAxis::LABELS_LOW, [](const CZaraRect&, double x, double o, double b) { return x - o - b; }},
        {CZaraChartAxis::LABELS_HIGH, [](const CZaraRect& rect, double, double o, double) { return rect.right + o; }},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.AddSeries(new CZaraChartPolarSeries(&chart));
        chart.GetSeries(0)->AddDataPointY(4.0);
        CZaraChartAxisPolarY* pY =
            DYNAMIC_DOWNCAST(CZaraChartAxisPolarY, chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y));
        ASSERT_NE(nullptr, pY);
        pY->m_nLabelPosition = c.nKind;
        pY->m_sizeMaxLabel = CZaraSize(20.0, 10.0);
        ASSERT_TRUE(pY->CalcLabelsRect(rectPlot));
        // The circle is narrower than the plot, so the two right edges differ.
        ASSERT_LT(pY->GetPolarPlotRect().right + 1.0, rectPlot.right);
        const double o = pY->GetLabelsOffset();
        const double dblLeft = c.left(rectPlot, pY->m_ptAxisStart.x, o, 20.0);
        EXPECT_DOUBLE_EQ(dblLeft, pY->m_rectLabels.left) << c.nKind;
        EXPECT_DOUBLE_EQ(dblLeft + 20.0, pY->m_rectLabels.right) << c.nKind;
    }
}
