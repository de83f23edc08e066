// Fixed ranges, zooming and scrolling of an axis, and its scroll-bar thumb.

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "CZaraChartAxis.h"
#include "CZaraChartLineSeries.h"
#include "ChartTestHelpers.h"

namespace {

// The primary value axis, 100 pixels from y 110 up to y 10, showing 40..60
// of a scroll range 0..100 with unit 5.
class ChartAxisZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pY = m_chart.GetChartAxis(0);
        m_pY->m_ptAxisStart = CZaraPoint(0.0, 110.0);
        m_pY->m_ptAxisEnd = CZaraPoint(0.0, 10.0);
        m_pY->SetScrollRange(0.0, 100.0);
        m_pY->SetDisplayedRange(40.0, 60.0);
        m_pY->SetMajorUnit(5.0);
    }

    double Low() const { return m_pY->GetMinDisplayedValue(); }
    double High() const { return m_pY->GetMaxDisplayedValue(); }

    CTestChart m_chart;
    CZaraChartAxis* m_pY = NULL;
};

}  // namespace

TEST_F(ChartAxisZoomTest, FixedRangeOfOneValueOpensToAMinorUnit)
{
    m_pY->SetFixedMajorUnit(1.0, TRUE);  // minor unit 0.2
    m_pY->SetFixedDisplayRange(5.0, 5.0, 0.0);
    EXPECT_DOUBLE_EQ(4.8, Low());
    EXPECT_EQ(5.0, High());
    EXPECT_TRUE(m_pY->IsFixedDisplayRange());
    // Reversed ends are put in order, and the scroll range holds them.
    m_pY->SetFixedDisplayRange(120.0, -20.0, 10.0);
    EXPECT_EQ(0.0, Low());
    EXPECT_EQ(100.0, High());
    EXPECT_EQ(10.0, m_pY->GetMajorUnit());
}

TEST_F(ChartAxisZoomTest, ZoomStepsAndFactors)
{
    struct Case {
        int nStep;
        double dblRange;
    };
    const Case cases[] = {{1, 10.0}, {2, 10.0}, {3, 20.0 / 3.0}, {-1, 40.0}, {-2, 40.0}};
    for (const Case& c : cases) {
        SetUp();
        m_pY->RestoreRangeState();
        m_pY->SetDisplayedRange(40.0, 60.0);
        ASSERT_TRUE(m_pY->Zoom(c.nStep, CZaraPoint())) << c.nStep;
        EXPECT_DOUBLE_EQ(c.dblRange, High() - Low()) << c.nStep;
        EXPECT_DOUBLE_EQ(50.0, (Low() + High()) / 2.0) << c.nStep;
        EXPECT_TRUE(m_pY->IsRangeSaved());
    }
}

TEST_F(ChartAxisZoomTest, ZoomAtAPointKeepsTheValueUnderIt)
{
    // y 80 is value 46 on 40..60 over 100 pixels.
    const CZaraPoint pt(5.0, 80.0);
    ASSERT_EQ(46.0, m_pY->ValueFromPoint(pt));
    ASSERT_TRUE(m_pY->Zoom(2, pt));
    EXPECT_DOUBLE_EQ(43.0, Low());
    EXPECT_DOUBLE_EQ(53.0, High());
}

TEST_F(ChartAxisZoomTest, TooDeepAZoomIsRefusedAndAFullViewUnzooms)
{
    m_pY->SetScrollRange(0.0, 100000.0);
    m_pY->SetDisplayedRange(40.0, 60.0);
    EXPECT_FALSE(m_pY->Zoom(1, CZaraPoint()));
    EXPECT_EQ(40.0, Low());

    // Zooming out over the whole scroll range restores the saved state.
    SetUp();
    m_pY->SetDisplayedRange(10.0, 90.0);
    m_pY->SaveRangeState();
    m_pY->SetFixedDisplayRange(30.0, 50.0);
    EXPECT_TRUE(m_pY->Zoom(-10, CZaraPoint()));
    EXPECT_FALSE(m_pY->IsRangeSaved());
    EXPECT_FALSE(m_pY->IsFixedDisplayRange());
    EXPECT_EQ(10.0, Low());
    EXPECT_EQ(90.0, High());

    // A logarithmic axis does not zoom.
    m_pY->SetLogScale(TRUE);
    EXPECT_FALSE(m_pY->Zoom(1, CZaraPoint()));
}

TEST_F(ChartAxisZoomTest, ScrollingStopsAtTheScrollRange)
{
    m_pY->SetDisplayedRange(80.0, 95.0);
    ASSERT_TRUE(m_pY->Scroll(3.0, FALSE));
    EXPECT_EQ(85.0, Low());
    EXPECT_EQ(100.0, High());
    EXPECT_FALSE(m_pY->Scroll(1.0, FALSE));
    EXPECT_TRUE(m_pY->Scroll(-2.0, TRUE));
    EXPECT_EQ(83.0, Low());
    EXPECT_TRUE(m_pY->IsScrolled());

    ASSERT_TRUE(m_pY->ScrollTo(5.0));
    EXPECT_EQ(0.0, Low());
    EXPECT_EQ(15.0, High());
    EXPECT_FALSE(m_pY->ScrollTo(5.0));
}

TEST_F(ChartAxisZoomTest, IndexedAxesScrollByWholeSteps)
{
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&m_chart, 1, 1);
    m_chart.AddSeries(pSeries);
    CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    pSeries->SetIndexMode(TRUE);
    ASSERT_TRUE(pX->IsIndexedMode());
    pX->SetScrollRange(0.0, 20.0);
    pX->SetDisplayedRange(5.0, 10.0);
    EXPECT_FALSE(pX->Scroll(0.4, TRUE));
    EXPECT_EQ(5.0, pX->GetMinDisplayedValue());
    EXPECT_TRUE(pX->Scroll(0.6, TRUE));
    EXPECT_EQ(6.0, pX->GetMinDisplayedValue());
}

TEST_F(ChartAxisZoomTest, ThumbFollowsTheDisplayedRangeAndItsGripsZoom)
{
    m_pY->m_rectScrollBar = CZaraRect(-8.0, 10.0, 0.0, 110.0);
    m_pY->m_bThumbGrips = TRUE;
    m_pY->CalcScrollBarThumbRect();
    EXPECT_TRUE(m_pY->m_rectThumb == CZaraRect(-8.0, 50.0, 0.0, 70.0));
    EXPECT_TRUE(m_pY->m_rectLowGrip == CZaraRect(-8.0, 65.0, 0.0, 70.0));
    EXPECT_TRUE(m_pY->m_rectHighGrip == CZaraRect(-8.0, 50.0, 0.0, 55.0));

    // A thumb shorter than the minimum grows about its centre.
    m_pY->SetDisplayedRange(50.0, 52.0);
    m_pY->CalcScrollBarThumbRect();
    EXPECT_EQ(16.0, m_pY->m_rectThumb.Height());
    EXPECT_EQ(59.0, (m_pY->m_rectThumb.top + m_pY->m_rectThumb.bottom) / 2.0);

    // Dragging the high grip up widens the range to the top.
    m_pY->SetDisplayedRange(40.0, 60.0);
    m_pY->CalcScrollBarThumbRect();
    ASSERT_TRUE(m_pY->DragScrollBarThumb(CZaraPoint(-4.0, 20.0), FALSE, 0.0));
    EXPECT_DOUBLE_EQ(40.0, Low());
    EXPECT_DOUBLE_EQ(90.0, High());
    EXPECT_FALSE(m_pY->DragScrollBarThumb(CZaraPoint(-4.0, 20.0), FALSE, 0.0));
}

TEST_F(ChartAxisZoomTest, FixedIntervalsAndDataBetweenTickMarks)
{
    m_pY->SetFixedIntervalWidth(1, 5);
    EXPECT_TRUE(m_pY->m_bFixedIntervalMode);
    EXPECT_EQ(2, m_pY->m_nFixedIntervalWidth);
    EXPECT_EQ(2, m_pY->m_nLabelStep);
    m_pY->SetFixedIntervalWidth(10, -1);
    EXPECT_FALSE(m_pY->m_bFixedIntervalMode);

    // Value axes never show data between tick marks; category axes may.
    EXPECT_FALSE(m_pY->SetDisplayDataBetweenTickMarks(TRUE));
    CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    EXPECT_TRUE(pX->SetDisplayDataBetweenTickMarks(TRUE));
    EXPECT_FALSE(pX->SetDisplayDataBetweenTickMarks(FALSE));
    pX->SaveRangeState();
    EXPECT_FALSE(pX->SetDisplayDataBetweenTickMarks(TRUE));
    EXPECT_FALSE(pX->m_bDataBetweenTickMarks);
}

// A step of 0 (a pinch too small for a step, a zoom step of 0 in the mouse
// configuration) zooms nothing: the axis keeps its range, saves no state
// and tells the chart nothing, whatever its limits.
TEST_F(ChartAxisZoomTest, AStepOfNoneLeavesTheRangeAsItIs)
{
    const struct {
        const char* pszCase;
        std::function<void(CZaraChartAxis*)> arrange;
        CZaraPoint pt;
    } cases[] = {
        {"a zoom ratio without limit", [](CZaraChartAxis* pY) { pY->m_dblMaxZoomRatio = HUGE_VAL; }, CZaraPoint()},
        {"a zoom ratio without limit, at a point", [](CZaraChartAxis* pY) { pY->m_dblMaxZoomRatio = HUGE_VAL; },
         CZaraPoint(5.0, 80.0)},
        {"a scroll range of one value", [](CZaraChartAxis* pY) { pY->SetScrollRange(50.0, 50.0); }, CZaraPoint()},
        {"a zoom ratio of not a number", [](CZaraChartAxis* pY) { pY->m_dblMaxZoomRatio = std::nan(""); },
         CZaraPoint()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        SetUp();
        m_pY->RestoreRangeState();
        m_pY->m_dblMaxZoomRatio = 1000.0;
        c.arrange(m_pY);
        m_pY->SetDisplayedRange(40.0, 60.0);
        EXPECT_FALSE(m_pY->Zoom(0, c.pt));
        EXPECT_EQ(40.0, Low());
        EXPECT_EQ(60.0, High());
        EXPECT_FALSE(m_pY->IsRangeSaved());
        EXPECT_FALSE(m_pY->IsFixedDisplayRange());
    }
}
