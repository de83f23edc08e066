// Data labels of 2-D charts step around their points until they cover no
// marker and no label placed before them.

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraBaseChartImpl.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartPyramidSeries.h"
#include "ChartTestHelpers.h"
#include "ZaraChartLabelSearch.h"

namespace {

const CZaraColor kYellow(1.0, 1.0, 0.0, 1.0);

BOOL RectsOverlap(const CZaraRect& a, const CZaraRect& b)
{
    RECT r;
    const RECT ra = a.ToRect();
    const RECT rb = b.ToRect();
    return ::IntersectRect(&r, &ra, &rb);
}

struct CandidateCase {
    int nAngle;
    int nDistance;
    BOOL bSide;
    RECT expected;
};

TEST(ChartDataLabelCandidateTest, ALabelStandsAtItsAngleAndDistanceWithItsNearEdge)
{
    const CandidateCase cases[] = {
        {45, 15, FALSE, {104, 78, 144, 92}},  // up and right, the corner facing the point
        {0, 15, FALSE, {80, 71, 120, 85}},    // straight up, the bottom edge at the distance
        {90, 10, FALSE, {110, 93, 150, 107}}, // right, the left edge at the distance
        // Beside, as a pyramid draws it: right of the point for the angles
        // [0, 180), else left of it, its near edge at the distance and
        // centred on the point's height.
        {30, 15, TRUE, {115, 93, 155, 107}},
        {0, 15, TRUE, {115, 93, 155, 107}},
        {179, 15, TRUE, {115, 93, 155, 107}},
        {180, 15, TRUE, {45, 93, 85, 107}},
        {270, 15, TRUE, {45, 93, 85, 107}},
        {359, 15, TRUE, {45, 93, 85, 107}},
        {-30, 15, TRUE, {45, 93, 85, 107}},
        {45, 0, TRUE, {100, 93, 140, 107}},
        {-30, 0, TRUE, {60, 93, 100, 107}},
    };
    CZaraChartVisualObject chart;
    for (const CandidateCase& c : cases) {
        const SIZE size = {40, 14};
        const RECT r = chart.CalcDataLabelCandidateRect(CZaraPoint(100.0, 100.0), size, c.nAngle, c.nDistance, c.bSide);
        EXPECT_TRUE(::EqualRect(&r, &c.expected))
            << "angle " << c.nAngle << " side " << c.bSide << ": " << r.left << "," << r.top << "," << r.right << ","
            << r.bottom;
    }
}

// A label's distance, the format's or the point's own, grows with the
// labels' scale (the arrangement keeps what it finds divided by it); a
// missing point has none.
TEST(ChartDataLabelDistanceTest, TheDistanceGrowsWithTheLabelsScale)
{
    struct Case {
        double cx, cy;
        double dblOwn;
        int nIndex;
        double dblExpected;
    };
    const Case cases[] = {
        {1.0, 1.0, DBL_MAX, 0, 10.0},
        {2.0, 1.0, DBL_MAX, 0, 20.0},
        {1.0, 3.0, 5.0, 0, 15.0},
        {2.0, 2.0, DBL_MAX, 5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << " " << c.cy << " " << c.nIndex);
        CZaraChartVisualObject chart;
        auto* pLine = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pLine);
        pLine->AddDataPointY(1.0);
        pLine->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_dblDistance = 10.0;
        pLine->GetDataPointAt(0)->m_dblLabelDistance = c.dblOwn;
        pLine->SetScaleRatio(CZaraSize(c.cx, c.cy), CZaraSize(1.0, 1.0));
        EXPECT_DOUBLE_EQ(c.dblExpected, pLine->GetDataPointLabelDistance(c.nIndex));
    }
}

TEST(ChartDataLabelCandidateTest, RectanglesAreComparedTruncatedAndEdgesDoNotOverlap)
{
    CArray<RECT, const RECT&> arOccupied;
    const RECT a = {0, 0, 10, 10};
    const RECT b = {50, 50, 60, 60};
    arOccupied.Add(a);
    arOccupied.Add(b);
    // 10.9 truncates to 10: touching the first rectangle is no overlap.
    EXPECT_FALSE(zara::chart::IntersectsAnyRect(arOccupied, CZaraRect(10.9, 0.0, 20.0, 10.0)));
    EXPECT_TRUE(zara::chart::IntersectsAnyRect(arOccupied, CZaraRect(9.0, 9.0, 20.0, 20.0)));
    EXPECT_TRUE(zara::chart::IntersectsAnyRect(arOccupied, CZaraRect(59.5, 59.5, 70.0, 70.0)));
    EXPECT_FALSE(zara::chart::IntersectsAnyRect(CArray<RECT, const RECT&>(), CZaraRect(0.0, 0.0, 5.0, 5.0)));

    CArray<RECT, const RECT&> arNear;
    arNear.Add(a);  // what the target held stays
    const RECT region = {40, 40, 55, 55};
    zara::chart::CollectIntersectingRects(arOccupied, arNear, region);
    ASSERT_EQ(2, arNear.GetSize());
    EXPECT_TRUE(::EqualRect(&arNear[1], &b));
}

// A 400 x 300 chart without title and legend; two line series whose labels
// start on top of each other.
class ChartDataLabelArrangementTest : public ::testing::Test {
protected:
    ChartDataLabelArrangementTest()
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        m_chart.m_layoutOptions.m_nShowTitle = 0;
        m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    }

    CZaraChartSeries* AddLine(std::initializer_list<double> values, BOOL bCompact = FALSE)
    {
        CZaraChartSeries* pSeries = new CZaraChartLineSeries(&m_chart, 1, 1);
        m_chart.AddSeries(pSeries);
        CArray<double, double> arY;
        for (double v : values) {
            if (bCompact)
                arY.Add(v);
            else
                pSeries->AddDataPointY(v);
        }
        if (bCompact)
            pSeries->AddDataPointsCompact(arY);
        pSeries->ShowDataLabels(TRUE);
        pSeries->SetMarkerOptions(0, TRUE, 8);
        DAROChartFormatDataLabel& label = pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat;
        label.Fill().SetColor(kYellow);
        label.m_options.m_dblAngle = 45.0;
        label.m_options.m_dblDistance = 20.0;
        label.m_options.m_bFrame = TRUE;
        return pSeries;
    }
    void Draw()
    {
        m_canvas.Paint([this](CZaraGraphicsManager* pGM) { m_chart.OnDraw(pGM, CZaraRect(), 1); });
    }
    CZaraChartDataPoint* Point(CZaraChartSeries* pSeries, int nIndex) { return pSeries->GetDataPointAt(nIndex); }
    // Whether the label frame's fill shows inside the rectangle.
    BOOL IsFilled(const CZaraRect& rect)
    {
        return m_canvas.At(static_cast<int>(rect.left) + 3, static_cast<int>(rect.top) + 3) == 0xFFFF00u;
    }
    void SetSearch(BOOL bByAngle, BOOL bByDistance, int nAngle, int nDistance)
    {
        m_chart.m_searchByAngle = bByAngle;
        m_chart.m_searchByDistance = bByDistance;
        m_chart.m_labelSearchAngle = nAngle;
        m_chart.m_labelSearchDistance = nDistance;
    }

    CCanvas m_canvas = CCanvas(400, 300);
    CTestChart m_chart;
};

TEST_F(ChartDataLabelArrangementTest, ALabelOnAnotherMovesToAFreePlaceAndIsDrawnThere)
{
    CZaraChartSeries* pFirst = AddLine({2.0, 3.0, 2.0});
    CZaraChartSeries* pSecond = AddLine({2.0, 3.0, 2.0});
    Draw();

    const CZaraRect L1 = pFirst->GetDataPointLabelRect(1);
    const CZaraRect L2 = pSecond->GetDataPointLabelRect(1);
    ASSERT_GT(L1.Width(), 5.0);
    ASSERT_GT(L2.Width(), 5.0);
    // The first keeps the format's place; the second found another one.
    EXPECT_EQ(45, Point(pFirst, 1)->m_nLabelAngle);
    EXPECT_TRUE(Point(pFirst, 1)->m_bLabelPlaced);
    EXPECT_TRUE(Point(pSecond, 1)->m_bLabelPlaced);
    EXPECT_NE(45, Point(pSecond, 1)->m_nLabelAngle);
    EXPECT_FALSE(RectsOverlap(L1, L2));
    // Neither covers the shared point's marker.
    const CZaraPoint A = pFirst->GetDataPointScreenPoint(1, 0);
    const CZaraRect marker(A.x - 4.0, A.y - 4.0, A.x + 4.0, A.y + 4.0);
    EXPECT_FALSE(RectsOverlap(L1, marker));
    EXPECT_FALSE(RectsOverlap(L2, marker));
    // Both frames are filled where they were placed.
    EXPECT_EQ(0xFFFF00u, m_canvas.At(static_cast<int>(L1.left) + 3, static_cast<int>(L1.top) + 3));
    EXPECT_EQ(0xFFFF00u, m_canvas.At(static_cast<int>(L2.left) + 3, static_cast<int>(L2.top) + 3));
}

TEST_F(ChartDataLabelArrangementTest, ALabelWithoutAFreePlaceIsDropped)
{
    // No turning, and a search distance below 100 % counts as 100 %: no growth.
    SetSearch(TRUE, TRUE, -10, 50);
    CZaraChartSeries* pFirst = AddLine({2.0, 3.0, 2.0});
    CZaraChartSeries* pSecond = AddLine({2.0, 3.0, 2.0});
    Draw();

    EXPECT_GT(pFirst->GetDataPointLabelRect(1).Width(), 5.0);
    EXPECT_TRUE(Point(pFirst, 1)->m_bLabelPlaced);
    CZaraChartDataPoint* pPoint = Point(pSecond, 1);
    EXPECT_FALSE(pPoint->m_bLabelPlaced);
    EXPECT_EQ(CZaraRect(), pPoint->m_rectLabel);
    EXPECT_EQ(DBL_MAX, pPoint->m_dblLabelDistance);
    EXPECT_EQ(-1, pPoint->m_nLabelAngle);
}

TEST_F(ChartDataLabelArrangementTest, DistanceSearchAloneMovesALabelFurtherOut)
{
    SetSearch(FALSE, TRUE, 360, 300);
    CZaraChartSeries* pFirst = AddLine({2.0, 3.0, 2.0});
    CZaraChartSeries* pSecond = AddLine({2.0, 3.0, 2.0});
    Draw();

    const CZaraRect L1 = pFirst->GetDataPointLabelRect(1);
    const CZaraRect L2 = pSecond->GetDataPointLabelRect(1);
    ASSERT_TRUE(Point(pSecond, 1)->m_bLabelPlaced);
    EXPECT_FALSE(RectsOverlap(L1, L2));
    // Same direction (up and right), further away.
    EXPECT_GT(Point(pSecond, 1)->m_dblLabelDistance, 20.0);
    EXPECT_GT(L2.left, L1.left);
    EXPECT_LT(L2.bottom, L1.bottom);
}

// The format's angle -1 is a real angle: a label is tried where it will be
// drawn, so a marker straight above its point keeps it off.
TEST_F(ChartDataLabelArrangementTest, ALabelIsTriedAtTheAngleItIsDrawnAt)
{
    SetSearch(FALSE, TRUE, 360, 300);
    CZaraChartSeries* pLabelled = AddLine({2.0, 2.0, 2.0});
    CZaraChartSeries* pObstacle = AddLine({3.0, 3.0, 3.0});
    pObstacle->ShowDataLabels(FALSE);
    pLabelled->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_dblAngle = -1.0;
    m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y)->SetFixedDisplayRange(0.0, 10.0);
    const auto coversTheMarker = [&]() {
        const CZaraPoint A = pObstacle->GetDataPointScreenPoint(1, 0);
        return RectsOverlap(pLabelled->GetDataPointLabelRect(1), CZaraRect(A.x - 4.0, A.y - 4.0, A.x + 4.0, A.y + 4.0));
    };
    m_chart.m_arrangeDataLabels = FALSE;
    Draw();
    ASSERT_GT(pLabelled->GetDataPointLabelRect(1).Width(), 5.0);
    ASSERT_TRUE(coversTheMarker()) << "the format's place lies over the marker above";

    m_chart.m_arrangeDataLabels = TRUE;
    m_chart.SetDirty(TRUE, FALSE);
    Draw();
    const CZaraRect L = pLabelled->GetDataPointLabelRect(1);
    ASSERT_TRUE(Point(pLabelled, 1)->m_bLabelPlaced);
    ASSERT_GT(L.Width(), 5.0);
    EXPECT_FALSE(coversTheMarker());
    // Still straight above its point, further out.
    const CZaraPoint P = pLabelled->GetDataPointScreenPoint(1, 0);
    EXPECT_LT(L.left, P.x);
    EXPECT_GT(L.right, P.x);
    EXPECT_GT(Point(pLabelled, 1)->m_dblLabelDistance, 20.0);
    EXPECT_TRUE(IsFilled(L));
}

TEST_F(ChartDataLabelArrangementTest, WithoutSearchingEveryLabelTakesItsFormatsPlace)
{
    SetSearch(FALSE, FALSE, 360, 300);
    CZaraChartSeries* pFirst = AddLine({2.0, 3.0, 2.0});
    CZaraChartSeries* pSecond = AddLine({2.0, 3.0, 2.0});
    Draw();

    EXPECT_EQ(pFirst->GetDataPointLabelRect(1), pSecond->GetDataPointLabelRect(1));
    EXPECT_EQ(DBL_MAX, Point(pSecond, 1)->m_dblLabelDistance);
    EXPECT_EQ(-1, Point(pSecond, 1)->m_nLabelAngle);
}

TEST_F(ChartDataLabelArrangementTest, AChartWithARoundSeriesIsLeftAlone)
{
    // Met before any line series, a pie ends the step.
    CZaraChartSeries* pPie = new CZaraChartPieSeries(&m_chart, 2);
    m_chart.AddSeries(pPie);
    pPie->AddDataPointY(1.0);
    CZaraChartSeries* pFirst = AddLine({2.0, 3.0, 2.0});
    CZaraChartSeries* pSecond = AddLine({2.0, 3.0, 2.0});
    Draw();
    EXPECT_EQ(pFirst->GetDataPointLabelRect(1), pSecond->GetDataPointLabelRect(1));
}

TEST_F(ChartDataLabelArrangementTest, BarLabelsStayAndLineLabelsAvoidThem)
{
    CZaraChartSeries* pBar = new CZaraChartBarSeries(&m_chart, 8, 1);
    m_chart.AddSeries(pBar);
    for (double v : {2.0, 3.0, 2.0})
        pBar->AddDataPointY(v);
    pBar->ShowDataLabels(TRUE);
    CZaraChartSeries* pLine = AddLine({2.0, 3.0, 2.0});
    // The line's labels straight above its points, where the bar labels stand above the bars.
    pLine->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_dblAngle = 0.0;

    // Where the labels stand without the arrangement: on each other.
    m_chart.m_arrangeDataLabels = FALSE;
    Draw();
    const CZaraRect B0 = pBar->GetDataPointLabelRect(1);
    ASSERT_GT(B0.Width(), 5.0);
    ASSERT_TRUE(RectsOverlap(B0, pLine->GetDataPointLabelRect(1)));

    m_chart.m_arrangeDataLabels = TRUE;
    m_chart.SetDirty(TRUE, FALSE);
    Draw();
    EXPECT_EQ(B0, pBar->GetDataPointLabelRect(1));
    EXPECT_TRUE(pLine->GetDataPointAt(1)->m_bLabelPlaced);
    EXPECT_FALSE(RectsOverlap(B0, pLine->GetDataPointLabelRect(1)));
}

TEST_F(ChartDataLabelArrangementTest, AnUnplacedLabelIsNeitherReadNorDrawnUntilItIsPlaced)
{
    SetSearch(TRUE, TRUE, -10, 50);
    AddLine({2.0, 3.0, 2.0});
    CZaraChartSeries* pSecond = AddLine({2.0, 3.0, 2.0});
    Draw();
    ASSERT_FALSE(pSecond->IsDataPointLabelPlaced(1));

    // A rectangle stored afterwards, in free space below the points.
    const CZaraPoint A = pSecond->GetDataPointScreenPoint(1, 0);
    const CZaraRect R(A.x - 20.0, A.y + 30.0, A.x + 20.0, A.y + 44.0);
    pSecond->SetDataPointLabelRect(1, R);
    EXPECT_EQ(CZaraRect(), pSecond->GetDataPointLabelRect(1));
    m_canvas.Paint([pSecond](CZaraGraphicsManager* pGM) { pSecond->GetChartImpl()->OnDrawDataLabels(pGM, pSecond); });
    EXPECT_FALSE(IsFilled(R));

    pSecond->SetDataPointLabelPlaced(1, TRUE);
    EXPECT_EQ(R, pSecond->GetDataPointLabelRect(1));
    m_canvas.Paint([pSecond](CZaraGraphicsManager* pGM) { pSecond->GetChartImpl()->OnDrawDataLabels(pGM, pSecond); });
    EXPECT_TRUE(IsFilled(R));
}

TEST_F(ChartDataLabelArrangementTest, EveryLayoutStartsAnUnplacedLabelAfresh)
{
    SetSearch(TRUE, TRUE, -10, 50);
    CZaraChartSeries* pFirst = AddLine({2.0, 3.0, 2.0});
    CZaraChartSeries* pSecond = AddLine({2.0, 3.0, 2.0});
    Draw();
    ASSERT_FALSE(Point(pSecond, 1)->m_bLabelPlaced);

    // Without the arrangement the label takes its format's place again, over
    // the first one, and is drawn there.
    m_chart.m_arrangeDataLabels = FALSE;
    m_chart.SetDirty(TRUE, FALSE);
    Draw();
    EXPECT_TRUE(Point(pSecond, 1)->m_bLabelPlaced);
    const CZaraRect L2 = pSecond->GetDataPointLabelRect(1);
    ASSERT_GT(L2.Width(), 5.0);
    EXPECT_EQ(pFirst->GetDataPointLabelRect(1), L2);
    EXPECT_TRUE(IsFilled(L2));
}

TEST_F(ChartDataLabelArrangementTest, AnUnplacedCompactLabelHidesNoOtherPointsLabel)
{
    SetSearch(TRUE, TRUE, -10, 50);
    AddLine({2.0, 3.0, 2.0});
    CZaraChartSeries* pCompact = AddLine({1.0, 3.0, 1.0}, TRUE);
    ASSERT_TRUE(pCompact->IsCompact());
    Draw();

    EXPECT_FALSE(pCompact->IsDataPointLabelPlaced(1));
    EXPECT_EQ(CZaraRect(), pCompact->GetDataPointLabelRect(1));
    for (int i : {0, 2}) {
        EXPECT_TRUE(pCompact->IsDataPointLabelPlaced(i)) << i;
        const CZaraRect L = pCompact->GetDataPointLabelRect(i);
        ASSERT_GT(L.Width(), 5.0) << i;
        EXPECT_TRUE(IsFilled(L)) << i;
    }

    // The next layout without the arrangement places it again.
    m_chart.m_arrangeDataLabels = FALSE;
    m_chart.SetDirty(TRUE, FALSE);
    Draw();
    EXPECT_TRUE(pCompact->IsDataPointLabelPlaced(1));
    EXPECT_TRUE(IsFilled(pCompact->GetDataPointLabelRect(1)));
}

// A series in compact storage keeps long data: met before any series but
// bars, it leaves every label where the implementations put it.
TEST_F(ChartDataLabelArrangementTest, AChartWithACompactSeriesFirstIsLeftAlone)
{
    SetSearch(TRUE, TRUE, 360, 300);
    for (BOOL bBarsFirst : {FALSE, TRUE}) {
        SCOPED_TRACE(bBarsFirst ? "bars, then compact" : "compact first");
        m_chart.RemoveSeries(-1);
        if (bBarsFirst) {
            CZaraChartSeries* pBar = new CZaraChartBarSeries(&m_chart, 8, 1);
            m_chart.AddSeries(pBar);
            for (double v : {1.0, 1.5, 1.0})
                pBar->AddDataPointY(v);
        }
        CZaraChartSeries* pCompact = AddLine({2.0, 3.0, 2.0}, TRUE);
        CZaraChartSeries* pLine = AddLine({2.0, 3.0, 2.0});
        ASSERT_TRUE(pCompact->IsCompact());
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        for (int i = 0; i < 3; i++) {
            EXPECT_TRUE(pCompact->IsDataPointLabelPlaced(i)) << i;
            const CZaraRect L = pCompact->GetDataPointLabelRect(i);
            ASSERT_GT(L.Width(), 5.0) << i;
            // On each other, at the format's place.
            EXPECT_EQ(pLine->GetDataPointLabelRect(i), L) << i;
            EXPECT_TRUE(IsFilled(L)) << i;
            // Nothing chosen for a point is left in the point all share.
            const CZaraChartDataPoint* pPoint = Point(pCompact, i);
            ASSERT_TRUE(pPoint != NULL) << i;
            EXPECT_EQ(-1, pPoint->m_nLabelAngle) << i;
            EXPECT_EQ(DBL_MAX, pPoint->m_dblLabelDistance) << i;
        }
    }
}

TEST_F(ChartDataLabelArrangementTest, OnlyALongSeriesHoldingValuesEndsTheArrangement)
{
    struct Case {
        const char* pszName;
        int nLongValues;
        BOOL bArranged;
    };
    const Case cases[] = {{"an empty long series", 0, TRUE}, {"a long series with values", 3, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_chart.RemoveSeries(-1);
        CZaraChartLongSeries* pLong = new CZaraChartLongSeries(&m_chart, 10, 10);
        m_chart.AddSeries(pLong);
        for (int i = 0; i < c.nLongValues; i++)
            pLong->AddDataPointY(2.5);
        CZaraChartSeries* pFirst = AddLine({2.0, 3.0, 2.0});
        CZaraChartSeries* pSecond = AddLine({2.0, 3.0, 2.0});
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        const CZaraRect L1 = pFirst->GetDataPointLabelRect(1);
        const CZaraRect L2 = pSecond->GetDataPointLabelRect(1);
        ASSERT_GT(L1.Width(), 5.0);
        ASSERT_GT(L2.Width(), 5.0);
        EXPECT_EQ(c.bArranged, !RectsOverlap(L1, L2));
    }
}

TEST_F(ChartDataLabelArrangementTest, AFarDistanceOrAHugeAngleStillFindsAPlace)
{
    // Nothing lies far out: the label finds its place there, with an angle
    // of one turn. The distance searched grows tenfold.
    SetSearch(TRUE, TRUE, 360, 1000);
    struct Case {
        const char* pszName;
        double dblDistance, dblAngle;
    };
    const Case cases[] = {{"distance 3e6", 3e6, 45.0}, {"distance 1e300", 1e300, 45.0}, {"angle 1e300", 20.0, 1e300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_chart.RemoveSeries(-1);
        CZaraChartSeries* pLine = AddLine({2.0, 3.0, 2.0});
        DAROChartDataLabelOptions& options = pLine->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options;
        options.m_dblDistance = c.dblDistance;
        options.m_dblAngle = c.dblAngle;
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        for (int i = 0; i < 3; i++) {
            const CZaraChartDataPoint* pPoint = Point(pLine, i);
            EXPECT_TRUE(pPoint->m_bLabelPlaced) << i;
            EXPECT_GT(pPoint->m_nLabelAngle, -360) << i;
            EXPECT_LT(pPoint->m_nLabelAngle, 720) << i;
        }
    }
}

// A line series whose second point's label comes out of its implementation
// with another width: not a number, endless or far wider than a screen.
class CWideLabelLineSeries : public CZaraChartLineSeries {
public:
    CWideLabelLineSeries(CZaraChartVisualObject* pChart, double dblWidth)
        : CZaraChartLineSeries(pChart, 1, 1), m_dblWidth(dblWidth)
    {
    }
    CZaraRect GetDataPointLabelRect(int nIndex) const override
    {
        CZaraRect rect = CZaraChartLineSeries::GetDataPointLabelRect(nIndex);
        if (nIndex == 1 && !rect.IsRectEmpty())
            rect.right = rect.left + m_dblWidth;
        return rect;
    }
    double m_dblWidth;
};

// Such a label is tried at its format's place, to the right of its point,
// where the next point's marker stands: one wider than the screen covers the
// marker and is dropped; one without a size is not arranged and keeps its
// implementation's place.
TEST_F(ChartDataLabelArrangementTest, ALabelOfAHugeSizeIsDroppedAndOneOfNoSizeIsNotArranged)
{
    SetSearch(TRUE, FALSE, 0, 100);
    const struct {
        const char* pszCase;
        double dblWidth;
        BOOL bPlaced;
    } cases[] = {
        {"wider than the gap to the next point", 300.0, FALSE},
        {"two thousand million pixels", 2e9, FALSE},
        {"a million million pixels", 1e12, FALSE},
        {"endless", INFINITY, FALSE},
        {"not a number", NAN, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        m_chart.RemoveSeries(-1);
        CZaraChartSeries* pLine = new CWideLabelLineSeries(&m_chart, c.dblWidth);
        m_chart.AddSeries(pLine);
        for (double v : {2.0, 2.0, 2.0})
            pLine->AddDataPointY(v);
        pLine->ShowDataLabels(TRUE);
        pLine->SetMarkerOptions(0, TRUE, 8);
        DAROChartDataLabelOptions& options = pLine->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options;
        options.m_dblAngle = 90.0;
        options.m_dblDistance = 20.0;
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        EXPECT_EQ(c.bPlaced, Point(pLine, 1)->m_bLabelPlaced);
    }
}

// A pyramid whose labels line up at the plot's edge places its labels
// itself: with it the chart arranges none, not even those of other series.
TEST_F(ChartDataLabelArrangementTest, AnEdgeAlignedPyramidLeavesEveryLabelUnarranged)
{
    CZaraChartSeries* pFirst = AddLine({2.0, 3.0, 2.0});
    CZaraChartSeries* pSecond = AddLine({2.0, 3.0, 2.0});
    CZaraChartPyramidSeries* pPyramid = new CZaraChartPyramidSeries(&m_chart, 4);
    m_chart.AddSeries(pPyramid);
    for (double v : {1.0, 2.0})
        pPyramid->AddDataPointY(v);
    ASSERT_TRUE(pPyramid->m_bAlignLabelsToEdge);
    for (BOOL bAligned : {TRUE, FALSE}) {
        SCOPED_TRACE(bAligned ? "aligned to the edge" : "beside the segments");
        pPyramid->m_bAlignLabelsToEdge = bAligned;
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        const CZaraRect L1 = pFirst->GetDataPointLabelRect(1);
        const CZaraRect L2 = pSecond->GetDataPointLabelRect(1);
        ASSERT_GT(L1.Width(), 5.0);
        ASSERT_GT(L2.Width(), 5.0);
        // Unarranged, both stand at their format's place, on each other;
        // arranged, each got a distance of the search's.
        EXPECT_EQ(bAligned, L1 == L2);
        for (CZaraChartSeries* pSeries : {pFirst, pSecond})
            EXPECT_EQ(bAligned, Point(pSeries, 1)->m_dblLabelDistance == DBL_MAX);
        if (bAligned) {
            EXPECT_TRUE(RectsOverlap(L1, L2));
            EXPECT_EQ(-1, Point(pSecond, 1)->m_nLabelAngle);
        }
    }
}

// Pyramid labels beside their segments are arranged like any other; only
// those lined up at the plot's edge stay where the pyramid put them.
TEST_F(ChartDataLabelArrangementTest, PyramidLabelsBesideTheirSegmentsAreMovedApart)
{
    m_chart.SetCategory(4);
    CZaraChartPyramidSeries* pPyramid = new CZaraChartPyramidSeries(&m_chart, 4);
    m_chart.AddSeries(pPyramid);
    const int nCount = 24;
    for (int i = 0; i < nCount; i++)
        pPyramid->AddDataPointY(1.0);
    pPyramid->ShowDataLabels(TRUE);
    const auto labels = [&]() {
        std::vector<CZaraRect> rects;
        for (int i = 0; i < nCount; i++)
            rects.push_back(pPyramid->GetDataPointLabelRect(i));
        return rects;
    };
    const auto overlapping = [&]() {
        int n = 0;
        for (int i = 0; i + 1 < nCount; i++) {
            const CZaraRect a = pPyramid->GetDataPointLabelRect(i);
            const CZaraRect b = pPyramid->GetDataPointLabelRect(i + 1);
            if (a.Width() > 0.0 && b.Width() > 0.0 && RectsOverlap(a, b))
                n++;
        }
        return n;
    };
    const auto draw = [&](BOOL bArrange) {
        m_chart.m_arrangeDataLabels = bArrange;
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
    };
    // Lined up at the edge they are left where the pyramid put them: no
    // distance of the arrangement's.
    ASSERT_TRUE(pPyramid->m_bAlignLabelsToEdge);
    draw(TRUE);
    for (int i = 0; i < nCount; i++)
        EXPECT_EQ(DBL_MAX, Point(pPyramid, i)->m_dblLabelDistance) << i;

    pPyramid->m_bAlignLabelsToEdge = FALSE;
    draw(FALSE);
    ASSERT_GT(overlapping(), 0) << "the labels start on each other";
    draw(TRUE);
    EXPECT_EQ(0, overlapping());
    int nShown = 0;
    for (const CZaraRect& rect : labels())
        nShown += rect.Width() > 0.0 ? 1 : 0;
    EXPECT_GT(nShown, 0);
}

// A pyramid's labels are tried beside the segments they belong to, on the
// side they are drawn on: segments tall enough for their labels keep every
// label, each level with its own segment and on its side, none on another.
TEST_F(ChartDataLabelArrangementTest, PyramidLabelsAreTriedBesideTheirOwnSegments)
{
    struct Case {
        double dblAngle;
        BOOL bRight;
    };
    // Just below 0 is still the left, as the pyramid draws it.
    const Case cases[] = {{45.0, TRUE}, {-30.0, FALSE}, {-0.5, FALSE}};
    for (const Case& c : cases) {
        m_chart.RemoveSeries(-1);
        m_chart.SetCategory(4);
        CZaraChartPyramidSeries* pPyramid = new CZaraChartPyramidSeries(&m_chart, 4);
        m_chart.AddSeries(pPyramid);
        const int nCount = 4;
        for (int i = 0; i < nCount; i++)
            pPyramid->AddDataPointY(1.0);
        pPyramid->ShowDataLabels(TRUE);
        pPyramid->m_bAlignLabelsToEdge = FALSE;
        pPyramid->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_dblAngle = c.dblAngle;
        m_chart.m_arrangeDataLabels = TRUE;
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        for (int i = 0; i < nCount; i++) {
            const CZaraChartDataPoint* pPoint = Point(pPyramid, i);
            const CZaraRect L = pPyramid->GetDataPointLabelRect(i);
            const CZaraRect band = pPoint->m_rectScreen;
            EXPECT_TRUE(pPoint->m_bLabelPlaced) << "angle " << c.dblAngle << " point " << i;
            ASSERT_GT(L.Width(), 0.0) << "angle " << c.dblAngle << " point " << i;
            const double y = (L.top + L.bottom) / 2.0;
            EXPECT_TRUE(y > band.top && y < band.bottom) << "angle " << c.dblAngle << " point " << i;
            const double cx = (band.left + band.right) / 2.0;
            EXPECT_EQ(c.bRight, L.left > cx) << "angle " << c.dblAngle << " point " << i;
            for (int k = 0; k < i; k++)
                EXPECT_FALSE(RectsOverlap(L, pPyramid->GetDataPointLabelRect(k))) << c.dblAngle << ": " << i << "/" << k;
        }
    }
}

// Beside a pyramid only the side of a label's angle counts, for its anchor,
// its place and its search alike: an angle just below 0 arranges crowded
// labels exactly as any other on the left, 0 as any other on the right.
TEST_F(ChartDataLabelArrangementTest, APyramidLabelsAngleCountsOnlyByItsSide)
{
    const int nCount = 24;
    const auto arrange = [&](double dblAngle) {
        m_chart.RemoveSeries(-1);
        m_chart.SetCategory(4);
        CZaraChartPyramidSeries* pPyramid = new CZaraChartPyramidSeries(&m_chart, 4);
        m_chart.AddSeries(pPyramid);
        for (int i = 0; i < nCount; i++)
            pPyramid->AddDataPointY(1.0);
        pPyramid->ShowDataLabels(TRUE);
        pPyramid->m_bAlignLabelsToEdge = FALSE;
        pPyramid->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_dblAngle = dblAngle;
        m_chart.m_arrangeDataLabels = TRUE;
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        std::vector<CZaraRect> rects;
        for (int i = 0; i < nCount; i++)
            rects.push_back(pPyramid->GetDataPointLabelRect(i));
        return rects;
    };
    const double pairs[][2] = {{-30.0, -0.5}, {-30.0, -0.999}, {30.0, 0.0}, {30.0, 0.5}};
    for (const auto& pair : pairs) {
        const std::vector<CZaraRect> expected = arrange(pair[0]);
        const std::vector<CZaraRect> actual = arrange(pair[1]);
        int nShown = 0;
        for (int i = 0; i < nCount; i++) {
            EXPECT_EQ(expected[i], actual[i]) << "angle " << pair[1] << " point " << i;
            nShown += actual[i].Width() > 0.0 ? 1 : 0;
        }
        EXPECT_GT(nShown, 1) << "angle " << pair[1];
    }
}

// A label beside a free pyramid segment keeps the place the pyramid draws
// it at, however wide or narrow: the search tries that very place, clear of
// the point's own anchor, and keeps it. A point whose negative value is
// skipped has no segment and stands in no label's way, wherever the chart's
// origin falls.
TEST_F(ChartDataLabelArrangementTest, AFreePyramidLabelKeepsThePlaceThePyramidDrawsItAt)
{
    struct Case {
        const char* pszText;
        double dblAngle;
        CZaraRect rectChart;
    };
    const char* const kWide = "Seventeen letters";
    const Case cases[] = {
        // About a hundred wide: more than the search's candidate could ever
        // fit beside its own anchor while it stood centred at the distance.
        {kWide, 45.0, CZaraRect(0.0, 0.0, 400.0, 300.0)},
        {kWide, -30.0, CZaraRect(0.0, 0.0, 400.0, 300.0)},
        {"Narrow", 45.0, CZaraRect(0.0, 0.0, 400.0, 300.0)},
        {"Narrow", 200.0, CZaraRect(0.0, 0.0, 400.0, 300.0)},
        // The origin under the right-hand labels.
        {kWide, 45.0, CZaraRect(-260.0, -201.0, 140.0, 99.0)},
    };
    const double values[] = {2.0, -1.0, 3.0};
    const int nCount = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszText << " at " << c.dblAngle << " in " << c.rectChart.left);
        m_chart.RemoveSeries(-1);
        m_chart.SetRect(c.rectChart);
        m_chart.SetCategory(4);
        CZaraChartPyramidSeries* pPyramid = new CZaraChartPyramidSeries(&m_chart, 4);
        m_chart.AddSeries(pPyramid);
        for (double v : values)
            pPyramid->AddDataPointY(v);
        ASSERT_TRUE(pPyramid->IsSkipNegativeValues());
        pPyramid->ShowDataLabels(TRUE);
        pPyramid->m_bAlignLabelsToEdge = FALSE;
        pPyramid->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_dblAngle = c.dblAngle;
        for (int i = 0; i < nCount; i++)
            pPyramid->SetDataPointDataLabelText(i, CString(c.pszText));
        const auto draw = [&](BOOL bArrange) {
            m_chart.m_arrangeDataLabels = bArrange;
            m_chart.SetDirty(TRUE, FALSE);
            Draw();
            std::vector<CZaraRect> rects;
            for (int i = 0; i < nCount; i++)
                rects.push_back(pPyramid->GetDataPointLabelRect(i));
            return rects;
        };
        const std::vector<CZaraRect> drawn = draw(FALSE);
        if (c.rectChart.left < 0.0)
            ASSERT_TRUE(drawn[2].PtInRect(CZaraPoint())) << "the origin lies under a label";
        const std::vector<CZaraRect> arranged = draw(TRUE);
        for (int i = 0; i < nCount; i++) {
            if (values[i] < 0.0) {
                EXPECT_EQ(0.0, arranged[i].Width()) << "skipped point " << i;
                continue;
            }
            ASSERT_GT(drawn[i].Width(), c.pszText == kWide ? 90.0 : 0.0) << i;
            EXPECT_TRUE(Point(pPyramid, i)->m_bLabelPlaced) << i;
            EXPECT_EQ(drawn[i], arranged[i]) << i;
        }
    }
}

}  // namespace
