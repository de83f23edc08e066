// A series' animation (styles, components, the display copies of growing
// values), its history window, the shadow and animation answers of the
// further series kinds, and the GDI back end's alpha fills while series draw.

#include <cmath>
#include <ios>
#include <vector>

#include <gtest/gtest.h>

#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartBoxPlotSeries.h"
#include "CZaraChartBubbleSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartHistoricalLineSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartStockSeries.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraGraphicsManagerGDI.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"

namespace {

std::vector<double> Values(const CZaraChartSeries* pSeries, BOOL bDisplay)
{
    std::vector<double> values;
    for (int i = 0; i < pSeries->GetDataPointCount(); i++) {
        const CZaraChartValue v = bDisplay ? pSeries->GetDataPointDisplayValue(i, 0)
                                           : const_cast<CZaraChartSeries*>(pSeries)->GetDataPointValue(i, 0);
        values.push_back(v.IsEmpty() ? -1.0 : v.GetValue());
    }
    return values;
}

// A 400 x 300 chart of the category without title and legend, laid out by
// one drawing through GDI.
void PrepareAndDraw(CTestChart& chart, int nCategory, const std::vector<CZaraChartSeries*>& series)
{
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    chart.SetCategory(nCategory);
    for (CZaraChartSeries* pSeries : series)
        chart.AddSeries(pSeries);
}

void DrawOnce(CTestChart& chart)
{
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDI, 400, 300);
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
}

}  // namespace

TEST(ChartAnimationTest, StartAnimationTakesTheSeriesDefaultsAndRefusesWhatCannotRun)
{
    CTestChart chart;
    struct Case {
        CZaraChartSeries* pSeries;
        int nStyle;
        int nComponent;
        double dblDuration;
        BOOL bStarted;
        int nExpectedStyle;
        int nExpectedComponent;
    };
    auto* pLine = new CZaraChartLineSeries(&chart, 1, 1);
    auto* pLine3D = new CZaraChartLineSeries(&chart, 23, 1);
    auto* pArea = new CZaraChartAreaSeries(&chart, 11, 1);
    auto* pRange = new CZaraChartBarSeries(&chart, 8, CZaraChartSeries::TYPE_RANGE);
    auto* pPie = new CZaraChartPieSeries(&chart, 2);
    auto* pSurface = new CZaraChartSurfaceSeries(&chart);
    for (CZaraChartSeries* p : std::vector<CZaraChartSeries*>{pLine, pLine3D, pArea, pRange, pPie, pSurface}) {
        chart.AddSeries(p);
        p->AddDataPointY(1.0);
    }
    const Case cases[] = {
        {pLine, 0, -1, 1.0, TRUE, 4, 0},
        {pLine3D, 0, -1, 1.0, TRUE, 2, 0},
        {pArea, 0, -1, 1.0, TRUE, 4, 0},
        {pRange, 2, -1, 1.0, TRUE, 2, 3},
        {pPie, 0, 1, 1.0, TRUE, 4, 1},
        // No animation for surfaces, none for style 1, none without a duration.
        {pSurface, 0, -1, 1.0, FALSE, 0, 0},
        {pLine, 1, -1, 1.0, FALSE, 0, 0},
        {pLine, 2, -1, 0.0, FALSE, 2, 0},
    };
    for (const Case& c : cases) {
        c.pSeries->m_nAnimationStyle = 0;
        EXPECT_EQ(c.bStarted, c.pSeries->StartAnimation(c.dblDuration, c.nStyle, 0, c.nComponent))
            << c.pSeries->GetCategory() << " " << c.nStyle;
        EXPECT_EQ(c.nExpectedStyle, c.pSeries->m_nAnimationStyle) << c.pSeries->GetCategory();
        EXPECT_EQ(c.nExpectedComponent, c.pSeries->m_nAnimatedComponent) << c.pSeries->GetCategory();
        EXPECT_EQ(c.bStarted, c.pSeries->IsAnimating());
        c.pSeries->StopAnimation(FALSE);
    }
    EXPECT_FALSE(pSurface->CanAnimate());
    EXPECT_EQ(1, pSurface->GetDefaultAnimationStyle());
}

namespace animation_tests {

// Steps the animation as the animation manager would.
class CSteppedBubbleSeries : public CZaraChartBubbleSeries {
public:
    explicit CSteppedBubbleSeries(CZaraChartVisualObject* pChart) : CZaraChartBubbleSeries(pChart) {}
    void Step(double dblValue) { OnAnimationValueChanged(0.0, dblValue); }
};

}  // namespace animation_tests

TEST(ChartAnimationTest, BubbleStockAndPolarSeriesAnimateTheComponentOfTheirStyle)
{
    CTestChart chart;
    auto* pBubble = new animation_tests::CSteppedBubbleSeries(&chart);
    auto* pStock = new CZaraChartStockSeries(&chart, 0);
    auto* pPolar = new CZaraChartPolarSeries(&chart);
    auto* pPolarAngles = new CZaraChartPolarSeries(&chart);
    for (CZaraChartSeries* p : std::vector<CZaraChartSeries*>{pBubble, pStock, pPolar, pPolarAngles})
        chart.AddSeries(p);
    pPolar->AddDataPointY(3.0);
    pPolarAngles->AddDataPointXY(3.0, 90.0);
    const struct {
        const CZaraChartSeries* pSeries;
        int nStyle;
        int nComponent;
    } cases[] = {
        // Bubbles swell by their size and slide in along X.
        {pBubble, 2, CZaraChartValue::COMPONENT_SIZE}, {pBubble, 3, CZaraChartValue::COMPONENT_SIZE},
        {pBubble, 4, CZaraChartValue::COMPONENT_X}, {pBubble, 5, CZaraChartValue::COMPONENT_X},
        // Stock items slide in along X and otherwise scale their prices.
        {pStock, 4, CZaraChartValue::COMPONENT_X}, {pStock, 5, CZaraChartValue::COMPONENT_X},
        {pStock, 2, CZaraChartValue::COMPONENT_Y},
        // Polar points sweep round by their angles, or grow outward without them.
        {pPolar, 2, CZaraChartValue::COMPONENT_Y}, {pPolarAngles, 2, CZaraChartValue::COMPONENT_X},
        {pPolarAngles, 4, CZaraChartValue::COMPONENT_X},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nComponent, c.pSeries->GetDefaultAnimatedComponent(c.nStyle))
            << c.pSeries->GetRuntimeClass()->m_lpszClassName << " " << c.nStyle;

    // On a flat chart revealing bubbles still scales their X values.
    pBubble->AddDataPointXY(4.0, 8.0);
    ASSERT_TRUE(pBubble->StartAnimation(1.0, 4, 0, -1));
    pBubble->Step(0.25);
    EXPECT_DOUBLE_EQ(2.0, pBubble->GetDataPointDisplayValue(0, CZaraChartValue::COMPONENT_X).GetValue());
    EXPECT_DOUBLE_EQ(8.0, pBubble->GetDataPointValue(0, CZaraChartValue::COMPONENT_X).GetValue());
    pBubble->StopAnimation(FALSE);
}

TEST(ChartAnimationTest, GrowingValuesScaleTheAnimatedComponentOfTheDisplayCopy)
{
    CTestChart chart;
    auto* pLine = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pLine);
    for (double v : {2.0, 4.0, 10.0})
        pLine->AddDataPointY(v);
    pLine->AddEmptyDataPoint();
    pLine->m_nAnimatedComponent = 0;
    pLine->ApplyAnimationProgress(0.5, FALSE);
    EXPECT_EQ((std::vector<double>{1.0, 2.0, 5.0, -1.0}), Values(pLine, TRUE));
    EXPECT_EQ((std::vector<double>{2.0, 4.0, 10.0, -1.0}), Values(pLine, FALSE));
    // Finished: the values show again.
    pLine->ApplyAnimationProgress(0.0, TRUE);
    EXPECT_EQ((std::vector<double>{2.0, 4.0, 10.0, -1.0}), Values(pLine, TRUE));
    EXPECT_TRUE(pLine->GetDataPointAt(0)->m_arDisplayedValues.IsAllEmpty());
}

TEST(ChartHistoryTest, TheWindowKeepsTheNewestPointsSlidingOrFillingFirst)
{
    struct Case {
        BOOL bFillFirst;
        int nAdded;
        std::vector<double> window;
    };
    const Case cases[] = {
        {FALSE, 7, {3.0, 4.0, 5.0, 6.0, 7.0}},
        {FALSE, 2, {-1.0, -1.0, -1.0, 1.0, 2.0}},
        {TRUE, 3, {1.0, 2.0, 3.0, -1.0, -1.0}},
        {TRUE, 5, {1.0, 2.0, 3.0, 4.0, 5.0}},
        {TRUE, 6, {2.0, 3.0, 4.0, 5.0, 6.0}},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        auto* pLine = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pLine);
        pLine->EnableHistoryMode(TRUE, 5, c.bFillFirst);
        ASSERT_TRUE(pLine->IsHistoryMode());
        EXPECT_TRUE(pLine->IsIndexMode());
        int nLast = -1;
        for (int i = 1; i <= c.nAdded; i++)
            nLast = pLine->AddDataPointY(i);
        EXPECT_EQ(5, pLine->GetDataPointCount()) << c.bFillFirst << " " << c.nAdded;
        EXPECT_EQ(c.window, Values(pLine, FALSE)) << c.bFillFirst << " " << c.nAdded;
        EXPECT_EQ(c.bFillFirst ? std::min(c.nAdded, 5) - 1 : 4, nLast) << c.bFillFirst << " " << c.nAdded;
        // The X axis scrolls over the window.
        const CZaraChartAxis* pX = pLine->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        EXPECT_DOUBLE_EQ(0.0, pX->GetScrollMinimum());
        EXPECT_DOUBLE_EQ(4.0, pX->GetScrollMaximum());
    }
    // Created points start the window at the initial value; off again keeps them.
    CTestChart chart;
    auto* pLine = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pLine);
    pLine->EnableHistoryMode(TRUE, 3, FALSE, TRUE, 7.0);
    EXPECT_EQ((std::vector<double>{7.0, 7.0, 7.0}), Values(pLine, FALSE));
    pLine->EnableHistoryMode(FALSE, 3);
    EXPECT_FALSE(pLine->IsHistoryMode());
    EXPECT_EQ(3, pLine->GetDataPointCount());
}

// Removals used to leave the next slot and the window as they were: filling
// first with a full window, the next point deleted an entry of an empty array;
// sliding, every new point was dropped.
TEST(ChartHistoryTest, AfterRemovalsTheWindowIsWholeAndFillsAgain)
{
    struct Case {
        BOOL bFillFirst;
        int nBefore;
        int nStart;  // -1: all points removed
        int nCount;
        int nAfter;
        std::vector<double> window;
        int nLast;  // the index of the last point added
    };
    const Case cases[] = {
        {TRUE, 5, -1, 0, 2, {11.0, 12.0, -1.0, -1.0, -1.0}, 1},
        {TRUE, 5, -1, 0, 6, {12.0, 13.0, 14.0, 15.0, 16.0}, 4},
        {TRUE, 5, 1, 2, 1, {1.0, 4.0, 5.0, 11.0, -1.0}, 3},
        {TRUE, 3, 3, 2, 1, {1.0, 2.0, 3.0, 11.0, -1.0}, 3},
        {TRUE, 3, 2, 3, 1, {1.0, 2.0, 11.0, -1.0, -1.0}, 2},
        {FALSE, 5, -1, 0, 2, {-1.0, -1.0, -1.0, 11.0, 12.0}, 4},
        {FALSE, 5, 0, 2, 1, {-1.0, 3.0, 4.0, 5.0, 11.0}, 4},
        {FALSE, 5, 4, 1, 1, {1.0, 2.0, 3.0, 4.0, 11.0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bFillFirst << " " << c.nBefore << " " << c.nStart << " " << c.nCount);
        CTestChart chart;
        auto* pLine = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pLine);
        pLine->EnableHistoryMode(TRUE, 5, c.bFillFirst);
        for (int i = 1; i <= c.nBefore; i++)
            pLine->AddDataPointY(i);
        if (c.nStart < 0)
            pLine->RemoveAllDataPoints();
        else
            pLine->RemoveDataPoints(c.nStart, c.nCount);
        EXPECT_EQ(5, pLine->GetDataPointCount());
        int nLast = -1;
        for (int i = 1; i <= c.nAfter; i++)
            nLast = pLine->AddDataPointY(10.0 + i);
        EXPECT_EQ(c.nLast, nLast);
        EXPECT_EQ(c.window, Values(pLine, FALSE));
    }
}

// The pointer array resized under a window: filling first with a full
// window, an emptied array used to throw out of the next addition; a shorter
// one dropped every later point, a longer one was never filled past the old
// window. The window now takes the array's size.
TEST(ChartHistoryTest, AWindowResizedWithItsArrayKeepsTakingPoints)
{
    struct Case {
        BOOL bFillFirst;
        int nBefore;
        int nSize;
        int nAfter;
        std::vector<double> window;
        int nLast;  // the index of the last point added
    };
    const Case cases[] = {
        {TRUE, 5, 0, 1, {}, -1},
        {FALSE, 5, 0, 1, {}, -1},
        {TRUE, 5, 3, 2, {3.0, 11.0, 12.0}, 2},
        {TRUE, 2, 3, 2, {2.0, 11.0, 12.0}, 2},
        {FALSE, 5, 3, 2, {3.0, 11.0, 12.0}, 2},
        {TRUE, 5, 7, 1, {1.0, 2.0, 3.0, 4.0, 5.0, 11.0, -1.0}, 5},
        {FALSE, 5, 7, 1, {2.0, 3.0, 4.0, 5.0, -1.0, -1.0, 11.0}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bFillFirst << " " << c.nBefore << " " << c.nSize);
        CTestChart chart;
        auto* pLine = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pLine);
        pLine->EnableHistoryMode(TRUE, 5, c.bFillFirst);
        for (int i = 1; i <= c.nBefore; i++)
            pLine->AddDataPointY(i);
        pLine->SetDataPointArraySize(c.nSize);
        int nLast = -2;
        for (int i = 1; i <= c.nAfter; i++)
            EXPECT_NO_THROW(nLast = pLine->AddDataPointY(10.0 + i));
        EXPECT_EQ(c.nLast, nLast);
        EXPECT_EQ(c.window, Values(pLine, FALSE));
        // The X axis scrolls over the window, never over an inverted range.
        const CZaraChartAxis* pX = pLine->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        EXPECT_DOUBLE_EQ(0.0, pX->GetScrollMinimum());
        EXPECT_DOUBLE_EQ(std::max(0, c.nSize - 1), pX->GetScrollMaximum());
    }
}

// The history axes used to take no X step and leave the Y axis alone: a new
// value beyond a fixed Y range stayed out of sight.
TEST(ChartHistoryAxesTest, TheXAxisStepsByTheSeriesStepAndTheYAxisFollowsTheValues)
{
    CTestChart chart;
    auto* pLine = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pLine);
    CZaraChartAxis* pX = pLine->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    CZaraChartAxis* pY = pLine->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    pLine->EnableHistoryMode(TRUE, 5, TRUE);
    pX->SetStep(2.0, FALSE);
    pY->SetFixedDisplayRange(0.0, 10.0);
    ASSERT_TRUE(pY->IsFixedDisplayRange());
    pLine->AddDataPointY(4.0);
    EXPECT_TRUE(pX->IsFixedMajorUnit());
    EXPECT_EQ(1.0, pX->GetMajorUnit());
    // The step counts index positions again.
    EXPECT_TRUE(pX->IsIndexedStep());
    // Filling first the X axis starts at the window's start, its end free.
    EXPECT_TRUE(pX->IsFixedMinimumDisplayValue());
    EXPECT_FALSE(pX->IsFixedMaximumDisplayValue());
    EXPECT_EQ(0.0, pX->GetMinDisplayedValue());
    // Inside the fixed range it stays fixed, and can be scrolled over whole
    // (the values known before an addition count: the second one).
    pY->SetScrollRange(4.0, 6.0);
    pLine->AddDataPointY(5.0);
    EXPECT_TRUE(pY->IsFixedDisplayRange());
    EXPECT_EQ(0.0, pY->GetScrollMinimum());
    EXPECT_EQ(10.0, pY->GetScrollMaximum());
    // A value above it releases it at the next addition (the axes are set
    // before the new value joins the range).
    pLine->AddDataPointY(15.0);
    pLine->AddDataPointY(5.0);
    EXPECT_FALSE(pY->IsFixedDisplayRange());

    // The X ends as points arrive (before a layout the axis shows one
    // position): filling first, the start follows the newest point less the
    // margin; sliding, the end stands past the window by the margin.
    struct Case {
        BOOL bFillFirst;
        int nMargin;
        std::vector<double> ends;  // after each of six additions
    };
    const Case cases[] = {
        {TRUE, 0, {0.0, 0.0, 1.0, 2.0, 3.0, 3.0}},
        {TRUE, 2, {0.0, 1.0, 2.0, 3.0, 4.0, 4.0}},
        {FALSE, 0, {4.0, 4.0, 4.0, 4.0, 4.0, 4.0}},
        {FALSE, 2, {5.0, 5.0, 5.0, 5.0, 5.0, 5.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bFillFirst << " " << c.nMargin);
        CTestChart other;
        auto* pSeries = new CZaraChartLineSeries(&other, 1, 1);
        other.AddSeries(pSeries);
        CZaraChartAxis* pAxis = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        pSeries->m_nIndexMargin = c.nMargin;
        pSeries->EnableHistoryMode(TRUE, 5, c.bFillFirst);
        std::vector<double> ends;
        for (int i = 1; i <= 6; i++) {
            pSeries->AddDataPointY(i);
            EXPECT_EQ(c.bFillFirst, pAxis->IsFixedMinimumDisplayValue());
            EXPECT_EQ(!c.bFillFirst, pAxis->IsFixedMaximumDisplayValue());
            ends.push_back(c.bFillFirst ? pAxis->GetMinDisplayedValue() : pAxis->GetMaxDisplayedValue());
        }
        EXPECT_EQ(c.ends, ends);
    }
}

// A historical line steps its X axis through the window in intervals of its
// own fixed width, unless the axis already has fixed-width intervals or the
// series asks for none: the indexes shown are as many as whole intervals fit.
TEST(ChartHistoryAxesTest, AHistoricalLineShowsItsWindowInIntervalsOfAFixedWidth)
{
    struct Case {
        const char* pszName;
        int nSeriesWidth;  // the series' interval width
        int nAxisWidth;    // an interval width the axis has before; 0: none
        int nExpected;     // the width the shown indexes are spaced by; 0: no fixed width
        bool bFromLine;    // a line series turned into a historical line
    } cases[] = {
        {"the series' default", 32, 0, 32, false},
        {"a wider one of the series", 48, 0, 48, false},
        {"the axis' own", 32, 60, 60, false},
        {"none asked", -1, 0, 0, false},
        {"a line turned into a historical line", 32, 0, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestChart chart;
        CZaraChartAxis* pX = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
        ASSERT_NE(nullptr, pX);
        if (c.nAxisWidth > 0)
            pX->SetFixedIntervalWidth(c.nAxisWidth, 1);
        CZaraChartHistoricalLineSeries* pWindow = NULL;
        if (c.bFromLine) {
            CZaraChartSeries* pLine = chart.OnCreateChartSeries(1, 1);
            PrepareAndDraw(chart, 1, {pLine});
            chart.SetCategory(15);
            pWindow = DYNAMIC_DOWNCAST(CZaraChartHistoricalLineSeries, pLine->SetChartType(15, 1));
            ASSERT_NE(nullptr, pWindow);
        } else {
            pWindow = new CZaraChartHistoricalLineSeries(&chart, 200, 0.0);
            if (c.nSeriesWidth != 32)
                pWindow->m_nIndexIntervalWidth = c.nSeriesWidth;
            PrepareAndDraw(chart, 15, {pWindow});
        }
        ASSERT_EQ(pX, pWindow->GetRelatedAxis(CZaraChartSeries::AXIS_X));
        for (int i = 0; i < 300; i++)
            pWindow->AddValue(50.0 * std::sin(i / 10.0));
        DrawOnce(chart);

        EXPECT_EQ(c.nExpected != 0, pX->m_bFixedIntervalMode);
        CZaraPoint ptStart, ptEnd;
        pX->GetAxisPoints3D(ptStart, ptEnd);
        const double dblLength = std::fabs(ptEnd.x - ptStart.x);
        const double dblMin = pX->GetMinDisplayedValue();
        const double dblMax = pX->GetMaxDisplayedValue();
        // The newest value stands at the right end of the axis.
        EXPECT_EQ(pWindow->GetWindowSize() - 1.0, dblMax);
        ASSERT_GT(dblMax, dblMin);
        const double dblSpacing = (pX->PointFromValue(dblMax, TRUE, TRUE) - pX->PointFromValue(dblMin, TRUE, TRUE)) /
                                  (dblMax - dblMin);
        if (c.nExpected != 0) {
            EXPECT_EQ(std::trunc(dblLength / c.nExpected), dblMax - dblMin);
            EXPECT_GE(dblSpacing, c.nExpected - 0.01);
        } else {
            EXPECT_LT(dblSpacing, 32.0);
        }
    }
}

TEST(ChartSeriesKindsTest, FurtherKindsAnswerTheirShadowAndAnimationRules)
{
    CTestChart chart;
    auto* pBox = new CZaraChartBoxPlotSeries(&chart);
    chart.AddSeries(pBox);
    CZaraChartAxis* pX = pBox->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    ASSERT_NE(nullptr, pX);
    const BOOL bWasVertical = pX->IsVertical();
    pX->SetVertical(FALSE);
    EXPECT_EQ(350, pBox->GetDefaultShadowAngle());
    pX->SetVertical(TRUE);
    EXPECT_EQ(280, pBox->GetDefaultShadowAngle());
    pX->SetVertical(bWasVertical);

    auto* pLong = new CZaraChartLongSeries(&chart, 10, 10);
    auto* pHistorical = new CZaraChartHistoricalLineSeries(&chart, 10, 0.0);
    chart.AddSeries(pLong);
    chart.AddSeries(pHistorical);
    for (CZaraChartSeries* p : std::vector<CZaraChartSeries*>{pLong, pHistorical}) {
        p->GetDataPointFormat(-1, FALSE)->m_shadow.m_bShown = TRUE;
        EXPECT_FALSE(p->IsShadowEnabled());
        EXPECT_FALSE(p->CanAnimate());
        EXPECT_FALSE(p->StartAnimation(1.0, 0, 0, -1));
    }
}

TEST(ChartGdiAlphaTest, SeriesFillsBlendOnTheGdiBackEndAndTheSwitchIsGivenBack)
{
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    chart.SetCategory(8);
    auto* pBars = new CZaraChartBarSeries(&chart, 8, 1);
    chart.AddSeries(pBars);
    pBars->AddDataPointY(5.0);
    DAROChartFormatSeries* pFormat = pBars->GetDataPointFormat(-1, FALSE);
    pFormat->m_elementFormat.Fill().SetColor(CZaraColor(0.0, 0.0, 1.0, 0.5));
    pFormat->m_elementFormat.Outline().m_brLine.SetColor(CZaraColor(0.0, 0.0, 1.0, 1.0));
    chart.m_plotAreaFormat.Fill().SetColor(CZaraColor(1.0, 1.0, 1.0, 1.0));
    chart.m_chartAreaFormat.Fill().SetColor(CZaraColor(1.0, 1.0, 1.0, 1.0));
    CZaraGraphicsManagerGDI::EnableAlphaFills(FALSE);
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDI, 400, 300);
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
    EXPECT_FALSE(CZaraGraphicsManagerGDI::IsAlphaFillsEnabled());
    // Half-transparent blue over white: a light blue, not the opaque fill.
    const DWORD dw = canvas.At(pBars->GetDataPointAt(0)->m_rectScreen.CenterPoint());
    const int r = (dw >> 16) & 0xFF, g = (dw >> 8) & 0xFF, b = dw & 0xFF;
    EXPECT_NEAR(255, b, 2) << std::hex << dw;
    EXPECT_NEAR(128, r, 24) << std::hex << dw;
    EXPECT_NEAR(128, g, 24) << std::hex << dw;
}

TEST(ChartHistoryTest, AStockSeriesKeepsItsChildrenInStepWithItsWindowModesAndAnimation)
{
    CTestChart chart;
    chart.SetCategory(12);
    auto* pStock = new CZaraChartStockSeries(&chart, 1);
    chart.AddSeries(pStock);
    pStock->EnableHistoryMode(TRUE, 3, TRUE);
    ASSERT_TRUE(pStock->IsHistoryMode());
    for (double v : {10.0, 20.0, 30.0, 40.0})
        pStock->AddStockData(CZaraChartStockData(v, v + 2.0, v - 2.0, v + 1.0));
    // The window keeps the newest three items in the series and in every child.
    const std::vector<double> highs{22.0, 32.0, 42.0};
    const std::vector<double> closes{21.0, 31.0, 41.0};
    for (int nChild = 0; nChild < 3; nChild++) {
        CZaraChartSeries* pChild = pStock->GetChildSeries(nChild);
        ASSERT_NE(nullptr, pChild);
        EXPECT_TRUE(pChild->IsHistoryMode()) << nChild;
        EXPECT_EQ(3, pChild->GetDataPointCount()) << nChild;
    }
    EXPECT_EQ(highs, Values(pStock->GetChildSeries(0), FALSE));
    EXPECT_EQ(closes, Values(pStock->GetChildSeries(2), FALSE));
    EXPECT_EQ((std::vector<double>{20.0, 30.0, 40.0}), Values(pStock, FALSE));

    // The empty-value mode reaches every child; a stock item has no empty
    // form, so an empty point adds nothing anywhere.
    pStock->SetEmptyValueMode(2);
    EXPECT_EQ(-1, pStock->AddEmptyDataPoint());
    for (int nChild = 0; nChild < 3; nChild++)
        EXPECT_EQ(2, pStock->GetChildSeries(nChild)->GetEmptyValueMode()) << nChild;
    EXPECT_EQ(highs, Values(pStock->GetChildSeries(0), FALSE));
    EXPECT_EQ(closes, Values(pStock->GetChildSeries(2), FALSE));
    EXPECT_EQ((std::vector<double>{20.0, 30.0, 40.0}), Values(pStock, FALSE));

    // The children start with the series.
    ASSERT_TRUE(pStock->StartAnimation(1.0, 2, 0, -1));
    for (int nChild = 0; nChild < 3; nChild++) {
        EXPECT_TRUE(pStock->GetChildSeries(nChild)->IsAnimating()) << nChild;
        pStock->GetChildSeries(nChild)->StopAnimation(FALSE);
    }
    pStock->StopAnimation(FALSE);
}

// Stock items come whole: no empty items, a window that never starts
// filled, records sized and extended as records, and no range recalculated
// when only the empty-value mode changes.
TEST(ChartStockSeriesTest, ItemsComeWholeAndRecordsAreSizedAsRecords)
{
    CTestChart chart;
    chart.SetCategory(12);
    auto* pStock = new CZaraChartStockSeries(&chart, 1);
    chart.AddSeries(pStock);

    // Empty points: -1 and nothing added, here or in a child.
    pStock->AddStockData(CZaraChartStockData(10.0, 12.0, 8.0, 11.0, 1.0));
    EXPECT_EQ(-1, pStock->AddEmptyDataPoint());
    EXPECT_EQ(-1, pStock->AddEmptyDataPointText(L"Mon"));
    EXPECT_EQ((std::vector<double>{10.0}), Values(pStock, FALSE));
    for (int nChild = 0; nChild < 3; nChild++)
        EXPECT_EQ(1, pStock->GetChildSeries(nChild)->GetDataPointCount()) << nChild;

    // A changed mode leaves the range as it was: a price changed behind the
    // series' back does not show in it.
    pStock->GetDataPointAt(0)->SetComponentValue(-100.0, CZaraChartValue::COMPONENT_Y);
    pStock->SetEmptyValueMode(0, TRUE);
    EXPECT_EQ(0, pStock->GetEmptyValueMode());
    EXPECT_DOUBLE_EQ(8.0, pStock->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());

    // Records: X alone gives an all-zero record; the size is the records'.
    CTestChart records;
    records.SetCategory(12);
    auto* pRecords = new CZaraChartStockSeries(&records, 1);
    records.AddSeries(pRecords);
    pRecords->GetStockDataArray().Add(CZaraChartStockData(10.0, 12.0, 8.0, 11.0, 1.0));
    EXPECT_EQ(1, pRecords->AddDataPointXOnly(5.0));
    ASSERT_EQ(2, pRecords->GetDataPointCount());
    const CZaraChartStockData added = pRecords->GetStockData(1);
    EXPECT_TRUE(added.IsEmpty());
    EXPECT_DOUBLE_EQ(5.0, added.m_dblX);
    EXPECT_DOUBLE_EQ(5.0, pRecords->GetDataPointValue(1, CZaraChartValue::COMPONENT_X).GetValue());
    EXPECT_TRUE(pRecords->GetDataPointValue(1, CZaraChartValue::COMPONENT_Y).IsEmpty());
    pRecords->SetDataPointArraySize(4);
    EXPECT_EQ(4, pRecords->GetDataPointCount());
    EXPECT_EQ(4, pRecords->GetChildSeries(0)->GetDataPointCount());
    EXPECT_DOUBLE_EQ(10.0, pRecords->GetStockData(0).m_dblOpen);

    // A window asked to start filled still starts empty.
    CTestChart window;
    window.SetCategory(12);
    auto* pWindow = new CZaraChartStockSeries(&window, 1);
    window.AddSeries(pWindow);
    pWindow->EnableHistoryMode(TRUE, 3, FALSE, TRUE, 7.0);
    ASSERT_TRUE(pWindow->IsHistoryMode());
    EXPECT_EQ((std::vector<double>{-1.0, -1.0, -1.0}), Values(pWindow, FALSE));
}

// An indexed X axis shows the extra positions its series asks for after the
// last point (two for stock items), but not around a history window.
TEST(ChartStockSeriesTest, AnIndexedAxisLeavesTheSeriesExtraPositionsAfterTheLastPoint)
{
    const struct {
        BOOL bStock;
        BOOL bHistory;
        double dblMax;
    } cases[] = {{TRUE, FALSE, 2.0 + 2.0}, {FALSE, FALSE, 2.0}, {TRUE, TRUE, 2.0}};
    for (const auto& c : cases) {
        CTestChart chart;
        chart.SetCategory(c.bStock ? 12 : 1);
        CZaraChartSeries* pSeries = c.bStock ? static_cast<CZaraChartSeries*>(new CZaraChartStockSeries(&chart, 1))
                                             : new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pSeries);
        pSeries->SetIndexMode(TRUE);
        if (c.bHistory)
            pSeries->EnableHistoryMode(TRUE, 3, TRUE);
        for (double v : {10.0, 20.0, 30.0}) {
            if (c.bStock)
                static_cast<CZaraChartStockSeries*>(pSeries)->AddStockData(CZaraChartStockData(v, v + 2.0, v - 2.0, v + 1.0));
            else
                pSeries->AddDataPointY(v);
        }
        CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        ASSERT_TRUE(pX->IsIndexedMode()) << c.bStock << c.bHistory;
        ASSERT_TRUE(pX->CalcMinMaxValues()) << c.bStock << c.bHistory;
        EXPECT_EQ(c.dblMax, pX->GetMaxValue()) << c.bStock << c.bHistory;
    }
}

// --- The running animation while the markers draw ----------------------------

namespace {

// A line series held at a given point of its animation.
class CHeldLineSeries : public CZaraChartLineSeries {
public:
    explicit CHeldLineSeries(CZaraChartVisualObject* pChart) : CZaraChartLineSeries(pChart, 1, 1) {}
    void Hold(int nStyle, double dblProgress)
    {
        m_bIsAnimating = TRUE;
        m_nAnimationStyle = nStyle;
        m_dblCurrentValue = dblProgress;
    }
    void Release() { m_bIsAnimating = FALSE; }
};

}  // namespace

// A series revealed from the left (style 4) shows its markers on the
// revealed share of the diagram only, from the right (5) on the share at the
// right end; a fading one (3) shows them all, blended by the progress.
TEST(ChartAnimationTest, MarkersShowOnlyTheRevealedShareOrFadeIn)
{
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    auto* pLine = new CHeldLineSeries(&chart);
    chart.AddSeries(pLine);
    for (int i = 0; i < 8; i++)
        pLine->AddDataPointY(5.0);
    pLine->SetMarkerOptions(2, TRUE, 8);
    DAROChartFormatMarker& marker = pLine->GetDataPointFormat(-1, FALSE)->m_marker;
    marker.Fill().SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
    marker.Outline().m_brLine.SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
    const CZaraRect rectDiagram = chart.m_diagramAreaRect;
    ASSERT_GT(rectDiagram.Width(), 200.0);

    struct Case {
        int nStyle;
        double dblProgress;
    };
    for (const Case& c : {Case{4, 0.25}, Case{5, 0.25}, Case{3, 0.5}, Case{0, 0.0}}) {
        if (c.nStyle != 0)
            pLine->Hold(c.nStyle, c.dblProgress);
        else
            pLine->Release();
        canvas.GM()->BeginDraw();
        canvas.GM()->FillRectangle(CZaraRect(0.0, 0.0, 400.0, 300.0), CZaraBrush(CZaraColor(1.0, 1.0, 1.0, 1.0)));
        chart.m_drawPass = 0;
        chart.OnDrawChartSeriesMarkers(canvas.GM(), rectDiagram);
        canvas.GM()->EndDraw();
        const double w = rectDiagram.Width() * c.dblProgress;
        int nShown = 0;
        for (int i = 0; i < 8; i++) {
            const CZaraPoint pt = pLine->GetDataPointScreenPoint(i, 0);
            const DWORD dw = canvas.At(pt);
            if (c.nStyle == 3) {
                // Half red over white.
                EXPECT_EQ(0xFFu, dw >> 16) << i << std::hex << " " << dw;
                EXPECT_NEAR(0x80, static_cast<int>(dw & 0xFF), 0x10) << i << std::hex << " " << dw;
                nShown++;
                continue;
            }
            BOOL bRevealed = TRUE;
            if (c.nStyle == 4)
                bRevealed = pt.x < rectDiagram.left + w;
            else if (c.nStyle == 5)
                bRevealed = pt.x > rectDiagram.right - w;
            // Markers cut by the edge of the revealed share prove nothing.
            const double dblEdge = c.nStyle == 4 ? rectDiagram.left + w : rectDiagram.right - w;
            if (c.nStyle != 0 && std::fabs(pt.x - dblEdge) < 8.0)
                continue;
            EXPECT_EQ(bRevealed ? 0xFF0000u : 0xFFFFFFu, dw) << c.nStyle << " " << i << std::hex << " " << dw;
            nShown += bRevealed ? 1 : 0;
        }
        // Some markers shown, and at rest all of them.
        EXPECT_GE(nShown, c.nStyle == 0 || c.nStyle == 3 ? 8 : 1) << c.nStyle;
    }
}
// While stacked series grow, each stands on what the series below it show,
// not on their whole values; a percent series grows into its column's whole
// total.
TEST(ChartAnimationTest, AGrowingStackStandsOnTheValuesShownBelowIt)
{
    struct Case {
        int nCategory;
        int nType;
        double dblFirst;
        double dblSecond;
        double dblBase;  // of the second series halfway through
        double dblTop;
    };
    const Case cases[] = {
        // Stacked: 3 and 2 shown as 1.5 and 1.
        {8, CZaraChartSeries::TYPE_STACKED, 3.0, 2.0, 1.5, 2.5},
        {1, CZaraChartSeries::TYPE_STACKED, 3.0, 2.0, 1.5, 2.5},
        // Percent of the column 1 + 3: the second shows 1.5 of its 3.
        {8, CZaraChartSeries::TYPE_STACKED100, 1.0, 3.0, 25.0, 62.5},
        {1, CZaraChartSeries::TYPE_STACKED100, 1.0, 3.0, 62.5, 62.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCategory << " " << c.nType);
        CTestChart chart;
        CZaraChartSeries* pFirst = c.nCategory == 8
                                       ? static_cast<CZaraChartSeries*>(new CZaraChartBarSeries(&chart, 8, c.nType))
                                       : new CZaraChartLineSeries(&chart, 1, c.nType);
        CZaraChartSeries* pSecond = c.nCategory == 8
                                        ? static_cast<CZaraChartSeries*>(new CZaraChartBarSeries(&chart, 8, c.nType))
                                        : new CZaraChartLineSeries(&chart, 1, c.nType);
        PrepareAndDraw(chart, c.nCategory, {pFirst, pSecond});
        pFirst->AddDataPointY(c.dblFirst);
        pSecond->AddDataPointY(c.dblSecond);
        DrawOnce(chart);
        pFirst->m_nAnimatedComponent = 0;
        pSecond->m_nAnimatedComponent = 0;
        pFirst->ApplyAnimationProgress(0.5, FALSE);
        pSecond->ApplyAnimationProgress(0.5, FALSE);
        pSecond->CalcScreenPositions(NULL, CZaraRect());
        ASSERT_EQ(2, pSecond->GetDataPointScreenPointCount(0));
        const auto at = [&](double v) {
            CZaraChartValueArray values;
            values.SetAt(CZaraChartValue(v), CZaraChartValue::COMPONENT_Y);
            return pSecond->ValuesToScreenPoint(values, 0);
        };
        const CZaraPoint ptBase = at(c.dblBase);
        const CZaraPoint ptTop = at(c.dblTop);
        ASSERT_NE(at(0.0).y, at(100.0).y);
        EXPECT_NEAR(ptBase.y, pSecond->GetDataPointScreenPoint(0, 1).y, 1e-9);
        EXPECT_NEAR(ptTop.y, pSecond->GetDataPointScreenPoint(0, 0).y, 1e-9);
        EXPECT_NEAR(ptTop.x, pSecond->GetDataPointScreenPoint(0, 0).x, 1e-9);
    }
}

// The X axis of a history window stands at the bottom of the plot, as it
// would in 3-D; without the window it crosses at zero.
TEST(ChartHistoryAxesTest, TheWindowsAxisStandsAtTheBottomOfThePlot)
{
    for (BOOL bHistory : {TRUE, FALSE}) {
        SCOPED_TRACE(bHistory);
        CTestChart chart;
        auto* pLine = new CZaraChartLineSeries(&chart, 1, 1);
        PrepareAndDraw(chart, 1, {pLine});
        if (bHistory)
            pLine->EnableHistoryMode(TRUE, 5, TRUE);
        for (double v : {-5.0, 5.0, -3.0})
            pLine->AddDataPointY(v);
        DrawOnce(chart);
        const CZaraChartAxis* pX = pLine->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        const CZaraChartAxis* pY = pLine->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
        ASSERT_LT(pY->GetMinDisplayedValue(), 0.0);
        CZaraPoint ptStart, ptEnd;
        pX->GetAxisPoints3D(ptStart, ptEnd);
        const double dblExpected = pY->PointFromValue(bHistory ? pY->GetMinDisplayedValue() : 0.0, TRUE, TRUE);
        EXPECT_NEAR(dblExpected, ptStart.y, 0.5);
        EXPECT_NEAR(dblExpected, ptEnd.y, 0.5);
        EXPECT_GT(std::fabs(pY->PointFromValue(0.0, TRUE, TRUE) - pY->PointFromValue(pY->GetMinDisplayedValue(), TRUE, TRUE)),
                  10.0);
    }
}

// A stock series sets its axes up for prices over item indexes: the X axis
// starts its labels at the first item and takes no negative values; the Y
// axis zooms only over its own labels and unzooms when the prices leave it.
TEST(ChartStockSeriesTest, TheStockAxesTakeTheSettingsOfPricesOverItems)
{
    for (BOOL bStock : {TRUE, FALSE}) {
        SCOPED_TRACE(bStock);
        CTestChart chart;
        CZaraChartSeries* pSeries = bStock ? static_cast<CZaraChartSeries*>(new CZaraChartStockSeries(&chart, 1))
                                           : new CZaraChartLineSeries(&chart, 1, 1);
        PrepareAndDraw(chart, bStock ? 12 : 1, {pSeries});
        for (double v : {10.0, 20.0, 30.0}) {
            if (bStock)
                static_cast<CZaraChartStockSeries*>(pSeries)->AddStockData(CZaraChartStockData(v, v + 2.0, v - 2.0, v + 1.0));
            else
                pSeries->AddDataPointY(v);
        }
        DrawOnce(chart);
        CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        CZaraChartAxis* pY = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
        EXPECT_EQ(!bStock, pX->m_bLabelsStartUnitEarly);
        EXPECT_EQ(!bStock, pX->CanBeNegative());
        EXPECT_EQ(bStock, pY->IsStockValueAxis());
        EXPECT_EQ(bStock, pY->m_bUnzoomWhenDataLeave);
        // A step of zoom in the middle of the plot leaves a stock Y axis alone.
        chart.m_enableZoom = TRUE;
        const double dblMin = pY->GetMinDisplayedValue();
        const double dblMax = pY->GetMaxDisplayedValue();
        chart.ZoomByStep(2, pY->GetPlotAreaRect().CenterPoint());
        EXPECT_EQ(bStock, dblMin == pY->GetMinDisplayedValue() && dblMax == pY->GetMaxDisplayedValue());
    }
}

// Values copied from a plain long series fill the window, which keeps its
// size: the next value moves it by one.
TEST(ChartHistoryAxesTest, AHistoricalLineCopiedFromAShortLongSeriesKeepsItsWindow)
{
    CTestChart chart;
    auto* pWindow = new CZaraChartHistoricalLineSeries(&chart, 10, 0.0);
    auto* pLong = new CZaraChartLongSeries(&chart, 10, 10);
    chart.AddSeries(pWindow);
    chart.AddSeries(pLong);
    pLong->AddDataPointY(1.0);
    pLong->AddDataPointY(2.0);
    pWindow->CopyFrom(*pLong);
    EXPECT_EQ(10, pWindow->GetWindowSize());
    ASSERT_EQ(10, pWindow->GetDataPointCount());
    pWindow->AddValue(7.0, FALSE);
    ASSERT_EQ(10, pWindow->GetDataPointCount());
    const double expected[] = {2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 7.0};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(expected[i], pWindow->GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
}

// A historical line's axes follow its window: a value beyond a fixed Y range
// releases it at once, and the X axis stands at the bottom of the plot.
TEST(ChartHistoryAxesTest, AHistoricalLinesAxesFollowItsWindow)
{
    CTestChart chart;
    auto* pWindow = new CZaraChartHistoricalLineSeries(&chart, 5, -4.0);
    PrepareAndDraw(chart, 15, {pWindow});
    CZaraChartAxis* pX = pWindow->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    CZaraChartAxis* pY = pWindow->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    ASSERT_NE(nullptr, pX);
    ASSERT_NE(nullptr, pY);
    pY->SetFixedDisplayRange(-5.0, 10.0);
    pWindow->AddValue(5.0);
    EXPECT_TRUE(pY->IsFixedDisplayRange());
    pWindow->AddValue(15.0);
    EXPECT_FALSE(pY->IsFixedDisplayRange());

    DrawOnce(chart);
    ASSERT_LT(pY->GetMinDisplayedValue(), 0.0);
    CZaraPoint ptStart, ptEnd;
    pX->GetAxisPoints3D(ptStart, ptEnd);
    EXPECT_NEAR(pY->PointFromValue(pY->GetMinDisplayedValue(), TRUE, TRUE), ptStart.y, 0.5);
    EXPECT_GT(std::fabs(pY->PointFromValue(0.0, TRUE, TRUE) - ptStart.y), 10.0);
}
