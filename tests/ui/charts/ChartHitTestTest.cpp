// Which element of a laid-out chart lies under a point.

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"
#include "CZaraChartBubbleSeries.h"
#include "ChartTestHelpers.h"

namespace {

const DWORD kAll = 0x1FFFE;

// A 300 x 200 chart with a title, a legend and one series, laid out.
class ChartHitTestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
        m_chart.SetTitle(L"Sales");
        m_pSeries = m_chart.GetSeries(0);
        m_pSeries->SetName(L"North");
        for (double v : {3.0, 7.0})
            m_pSeries->AddDataPointY(v);
        m_chart.RecalcLayout(m_canvas.GM());
    }

    DWORD Code(const CZaraPoint& pt, DWORD dwMask = kAll)
    {
        m_result.Clear();
        return m_chart.HitTest(pt, &m_result, dwMask) ? m_result.m_dwHitCode : 0xFFFFFFFF;
    }

    CCanvas m_canvas = CCanvas(10, 10);
    CTestChart m_chart;
    CZaraChartSeries* m_pSeries = NULL;
    DAROChartHitResult m_result;
};

}  // namespace

TEST_F(ChartHitTestTest, TitleLegendPlotAndChartArea)
{
    const CZaraRect& rectTitle = m_chart.m_titleRect;
    EXPECT_EQ(0x40u, Code(CZaraPoint(rectTitle.right, rectTitle.bottom)));
    // Without the title in the mask the point is chart area.
    EXPECT_EQ(0x2u, Code(CZaraPoint(rectTitle.right, rectTitle.bottom), kAll & ~0x40u));

    // The legend entry of the series, and the legend around it.
    CZaraRect rectKey = m_pSeries->m_rectLegendKey;
    rectKey.Offset(CZaraPoint(m_chart.m_legendRect.left + 10.0, m_chart.m_legendRect.top + 10.0));
    EXPECT_EQ(0x20u, Code(rectKey.CenterPoint()));
    EXPECT_EQ(0, m_result.m_nIndex1);
    EXPECT_EQ(-1, m_result.m_nIndex2);
    EXPECT_EQ(0x10u, Code(CZaraPoint(m_chart.m_legendRect.left + 1.0, m_chart.m_legendRect.top + 1.0)));
    EXPECT_EQ(0x10u, Code(rectKey.CenterPoint(), kAll & ~0x20u));

    // The diagram: the plot area of the primary X and Y axes.
    const CZaraPoint ptMiddle = m_chart.m_diagramAreaRect.CenterPoint();
    EXPECT_EQ(0x100u, Code(ptMiddle));
    EXPECT_EQ(2, m_result.m_nIndex1);
    EXPECT_EQ(0, m_result.m_nIndex2);

    // Outside the chart: nothing, but an answer.
    EXPECT_EQ(0x0u, Code(CZaraPoint(400.0, 50.0)));
}

TEST_F(ChartHitTestTest, AxesBeforeThePlotArea)
{
    const CZaraChartAxis* pY = m_chart.GetChartAxis(0);
    EXPECT_EQ(0x4u, Code(pY->GetLabelsRect().CenterPoint()));
    EXPECT_EQ(0, m_result.m_nIndex1);
    const CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    EXPECT_EQ(0x4u, Code(pX->GetLabelsRect().CenterPoint()));
    EXPECT_EQ(2, m_result.m_nIndex1);
}

// A point drawn without a marker is reached within the chart's data point
// spacing (4 x 4 at scale 1); the plain drawing shows no markers, so there
// every point is. The margin used to be a fixed 3 and to follow the marker
// even in the plain drawing.
TEST_F(ChartHitTestTest, APointWithoutAMarkerIsReachedWithinTheChartsSpacing)
{
    DAROChartFormatSeries* pFormat = m_pSeries->GetDataPointFormat(-1, FALSE);
    pFormat->m_marker.m_nSize = 20;
    m_chart.CalcSeriesScreenPositions(m_canvas.GM(), TRUE);
    struct {
        BOOL bMarker;
        BOOL bPlain;
        double dblOffset;  // to the right of the point's bounds
        BOOL bHit;
    } cases[] = {
        {FALSE, FALSE, 3.5, TRUE}, {FALSE, FALSE, 4.5, FALSE}, {TRUE, FALSE, 8.0, TRUE},
        {TRUE, TRUE, 8.0, FALSE},  {TRUE, TRUE, 3.5, TRUE},
    };
    for (const auto& c : cases) {
        pFormat->m_marker.m_bShown = c.bMarker;
        m_chart.m_thumbnailMode = c.bPlain;
        const CZaraRect R = m_pSeries->GetDataPointBounds(0).Normalized();
        const CZaraPoint pt(R.right + c.dblOffset, (R.top + R.bottom) / 2.0);
        DAROChartHitResult hit;
        EXPECT_EQ(c.bHit, m_pSeries->HitTestDataPoint(pt, &hit)) << c.bMarker << c.bPlain << c.dblOffset;
    }
    m_chart.m_thumbnailMode = FALSE;
}

TEST_F(ChartHitTestTest, DataLabelsOfShownLabelsOnly)
{
    CZaraChartDataPoint* pPoint = m_pSeries->GetDataPointAt(1);
    pPoint->m_rectLabel = CZaraRect(100.0, 60.0, 130.0, 75.0);
    m_pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_bShown = TRUE;
    m_pSeries->RecalcMinMaxValues();
    EXPECT_EQ(0x400u, Code(CZaraPoint(110.0, 70.0)));
    EXPECT_EQ(0, m_result.m_nIndex1);
    EXPECT_EQ(1, m_result.m_nIndex2);
    m_pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_bShown = FALSE;
    EXPECT_NE(0x400u, Code(CZaraPoint(110.0, 70.0)));
}

TEST_F(ChartHitTestTest, DataTableRows)
{
    m_chart.m_dataTableRect = CZaraRect(10.0, 170.0, 290.0, 190.0);
    m_chart.m_dataTableRowHeight = 10.0;
    EXPECT_EQ(0x10000u, Code(CZaraPoint(50.0, 175.0)));
    EXPECT_EQ(0, m_result.m_nIndex1);
    // A row without a series keeps the code.
    EXPECT_EQ(0x10000u, Code(CZaraPoint(50.0, 190.0)));
    EXPECT_EQ(-1, m_result.m_nIndex1);
}

// A derived chart's layout may give any row height: the table then has no
// row under the point, and no row number is taken from a quotient the int
// range cannot hold (the conversion would raise the invalid flag).
TEST_F(ChartHitTestTest, DataTableRowsOfAHeightTheTableCannotUseHoldNoSeries)
{
    const struct {
        const char* pszCase;
        double dblRowHeight;
    } cases[] = {
        {"rows far thinner than the table is tall", 1e-300},
        {"rows of a negative height", -30.0},
        {"rows of no number", std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        m_chart.m_dataTableRect = CZaraRect(10.0, 170.0, 290.0, 190.0);
        m_chart.m_dataTableRowHeight = c.dblRowHeight;
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(0x10000u, Code(CZaraPoint(50.0, 185.0)));
        EXPECT_FALSE(std::fetestexcept(FE_INVALID));
        EXPECT_EQ(-1, m_result.m_nIndex1);
        EXPECT_EQ(-1, m_result.m_nIndex2);
    }
}

TEST_F(ChartHitTestTest, NoAnswerWhileDirtyOrInThumbnails)
{
    const DWORD dwTrack = 0x40;
    m_chart.m_mouseTrackMask = dwTrack;
    EXPECT_EQ(0x100u, Code(m_chart.m_diagramAreaRect.CenterPoint(), 0x100));
    EXPECT_EQ(dwTrack, m_chart.m_mouseTrackMask);
    // Called directly the test uses the chart's own mask.
    DAROChartHitResult result;
    ASSERT_TRUE(m_chart.OnHitTest(m_chart.m_diagramAreaRect.CenterPoint(), &result));
    EXPECT_EQ(0x2u, result.m_dwHitCode);
    EXPECT_FALSE(m_chart.OnHitTest(CZaraPoint(), NULL));

    m_chart.SetDirty(TRUE);
    EXPECT_EQ(0xFFFFFFFFu, Code(m_chart.m_diagramAreaRect.CenterPoint()));
    m_chart.SetDirty(FALSE);
    m_chart.m_thumbnailMode = TRUE;
    EXPECT_EQ(0xFFFFFFFFu, Code(m_chart.m_diagramAreaRect.CenterPoint()));
}

TEST_F(ChartHitTestTest, AxisToolTipNamesTheAxisAndTheValue)
{
    CZaraChartAxis* pY = m_chart.GetChartAxis(0);
    const CZaraPoint pt = pY->GetLabelsRect().CenterPoint();
    CString strTip;
    CString strDescription;
    ASSERT_TRUE(m_chart.OnGetToolTip(pt, strTip, strDescription));
    EXPECT_STREQ(L"Axis Name: Axis Title", strTip);
    CString strValue;
    pY->GetDisplayedLabel(pY->ValueFromPoint(pt), strValue);
    EXPECT_FALSE(strValue.IsEmpty());
    EXPECT_STREQ(L"Value: " + strValue, strDescription);

    // A logarithmic axis has no tooltip; neither has the plot area.
    pY->SetLogScale(TRUE);
    strTip = L"x";
    ASSERT_TRUE(m_chart.OnGetToolTip(pt, strTip, strDescription));
    EXPECT_TRUE(strTip.IsEmpty());
    EXPECT_TRUE(strDescription.IsEmpty());
    pY->SetLogScale(FALSE);
    ASSERT_TRUE(m_chart.OnGetToolTip(m_chart.m_diagramAreaRect.CenterPoint(), strTip, strDescription));
    EXPECT_TRUE(strTip.IsEmpty());
}

TEST_F(ChartHitTestTest, DataTableColumnsFollowTheXAxisGrid)
{
    CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    pX->ShowMajorGrid(TRUE);
    pX->OnDrawMajorGridLines(m_canvas.GM(), m_chart.m_diagramAreaRect);
    const CArray<CRect, const CRect&>& arRects = pX->m_arMajorGridHitRects;
    ASSERT_EQ(3, arRects.GetSize());
    auto centre = [&](int i) { return static_cast<double>((arRects[i].left + arRects[i].right) / 2); };
    m_chart.m_dataTableRect = CZaraRect(centre(0) - 20.0, 170.0, centre(2), 190.0);
    m_chart.m_dataTableRowHeight = 10.0;

    // Each cell between two grid lines holds the next data point.
    EXPECT_EQ(0x10000u, Code(CZaraPoint(centre(0) + 1.0, 175.0)));
    EXPECT_EQ(0, m_result.m_nIndex1);
    EXPECT_EQ(0, m_result.m_nIndex2);
    EXPECT_EQ(0x10000u, Code(CZaraPoint(centre(2), 175.0)));
    EXPECT_EQ(1, m_result.m_nIndex2);
    // Left of the first grid line: the header, no data point.
    EXPECT_EQ(0x10000u, Code(CZaraPoint(centre(0) - 10.0, 175.0)));
    EXPECT_EQ(-1, m_result.m_nIndex2);

    // A reversed axis walks from the right: each cell still holds the data
    // point drawn above it.
    pX->m_bReversed = TRUE;
    m_chart.RecalcLayout(m_canvas.GM());
    pX->OnDrawMajorGridLines(m_canvas.GM(), m_chart.m_diagramAreaRect);
    ASSERT_EQ(3, arRects.GetSize());
    ASSERT_GT(centre(0), centre(2));
    m_chart.m_dataTableRect = CZaraRect(centre(2) - 20.0, 170.0, centre(0), 190.0);
    m_chart.m_dataTableRowHeight = 10.0;
    EXPECT_EQ(0x10000u, Code(CZaraPoint(centre(0) - 1.0, 175.0)));
    EXPECT_EQ(0, m_result.m_nIndex2);
    EXPECT_EQ(0x10000u, Code(CZaraPoint(centre(2) + 1.0, 175.0)));
    EXPECT_EQ(1, m_result.m_nIndex2);
    EXPECT_EQ(0x10000u, Code(CZaraPoint(centre(2) - 10.0, 175.0)));
    EXPECT_EQ(-1, m_result.m_nIndex2);
}

TEST_F(ChartHitTestTest, DataTableOfASinglePointSeriesHasNoCells)
{
    m_pSeries->RemoveAllDataPoints();
    m_pSeries->AddDataPointY(4.0);
    m_chart.RecalcLayout(m_canvas.GM());
    CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    pX->ShowMajorGrid(TRUE);
    pX->OnDrawMajorGridLines(m_canvas.GM(), m_chart.m_diagramAreaRect);
    ASSERT_GE(pX->m_arMajorGridHitRects.GetSize(), 2);
    const CRect& first = pX->m_arMajorGridHitRects[0];
    m_chart.m_dataTableRect = CZaraRect(0.0, 170.0, 300.0, 190.0);
    m_chart.m_dataTableRowHeight = 10.0;
    EXPECT_EQ(0x10000u, Code(CZaraPoint((first.left + first.right) / 2 + 2.0, 175.0)));
    EXPECT_EQ(0, m_result.m_nIndex1);
    EXPECT_EQ(-1, m_result.m_nIndex2);
}

TEST(ChartCachedHitTest, AChartDrawnThroughTheCacheAwayFromTheOriginAnswersInPlace)
{
    // The same chart at the origin and at (200, 100), the second drawn
    // through its image cache.
    CCanvas canvas(520, 320);
    CTestChart plain;
    CTestChart cached;
    for (CTestChart* pChart : {&plain, &cached}) {
        pChart->SetTitle(L"Sales");
        pChart->GetSeries(0)->SetName(L"North");
        for (double v : {3.0, 7.0})
            pChart->GetSeries(0)->AddDataPointY(v);
    }
    const CZaraPoint offset = DrawPlainAndCached(canvas, plain, cached);
    ASSERT_FALSE(cached.m_cacheImage.IsNull());
    EXPECT_TRUE(cached.GetRect() == CZaraRect(200.0, 100.0, 500.0, 300.0));

    const auto moved = [&](const CZaraRect& rect) { return rect - CZaraPoint(-offset.x, -offset.y); };
    EXPECT_TRUE(cached.m_titleRect == moved(plain.m_titleRect));
    EXPECT_TRUE(cached.m_legendRect == moved(plain.m_legendRect));
    EXPECT_TRUE(cached.m_diagramAreaRect == moved(plain.m_diagramAreaRect));
    const CZaraPoint points[] = {plain.m_titleRect.CenterPoint(), plain.m_legendRect.CenterPoint(),
                                 plain.m_diagramAreaRect.CenterPoint(),
                                 plain.GetChartAxis(0)->GetLabelsRect().CenterPoint(),
                                 plain.GetChartAxis(2)->GetLabelsRect().CenterPoint()};
    for (const CZaraPoint& pt : points) {
        DAROChartHitResult expected;
        DAROChartHitResult actual;
        ASSERT_TRUE(plain.HitTest(pt, &expected, kAll));
        ASSERT_TRUE(cached.HitTest(pt + offset, &actual, kAll));
        EXPECT_NE(0u, expected.m_dwHitCode);
        EXPECT_EQ(expected.m_dwHitCode, actual.m_dwHitCode) << pt.x << ", " << pt.y;
        EXPECT_EQ(expected.m_nIndex1, actual.m_nIndex1) << pt.x << ", " << pt.y;
    }
}

// A bubble's bounds are the bubble: it answers hit tests over itself, not
// over its diameter again on every side (its drawing keeps the diameter as
// its marker size).
TEST(ChartBubbleHitTest, ABubbleIsHitOverItselfOnly)
{
    CCanvas canvas(10, 10);
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
    chart.RemoveSeries(-1, TRUE);
    auto* pBubbles = new CZaraChartBubbleSeries(&chart);
    chart.AddSeries(pBubbles);
    pBubbles->SetMarkerOptions(0, TRUE, 7);  // the bubbles drawn as markers
    const int n = pBubbles->AddDataPointY(2.0);
    pBubbles->SetDataPointValue(n, 4.0, CZaraChartValue::COMPONENT_SIZE);
    pBubbles->AddDataPointY(3.0);
    chart.RecalcLayout(canvas.GM());
    chart.CalcSeriesScreenPositions(canvas.GM(), TRUE);
    const CZaraRect R = pBubbles->GetDataPointBounds(n).Normalized();
    ASSERT_GT(R.Width(), 6.0);
    // As the drawing leaves it.
    DAROChartFormatSeries* pFormat = pBubbles->GetDataPointFormat(n, FALSE);
    ASSERT_NE(nullptr, pFormat);
    pFormat->m_marker.m_nSize = static_cast<int>(R.Width());
    const double y = (R.top + R.bottom) / 2.0;
    const struct {
        double x;
        BOOL bHit;
    } cases[] = {{R.CenterPoint().x, TRUE}, {R.right - 1.0, TRUE}, {R.right + R.Width() / 2.0, FALSE},
                 {R.left - R.Width() / 2.0, FALSE}};
    for (const auto& c : cases) {
        DAROChartHitResult hit;
        EXPECT_EQ(c.bHit, pBubbles->HitTestDataPoint(CZaraPoint(c.x, y), &hit) && hit.m_nIndex2 == n) << c.x;
    }
}
