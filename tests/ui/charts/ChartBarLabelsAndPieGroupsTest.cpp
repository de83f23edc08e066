// Bar data labels at their positions round the bar, and a pie's small values
// grouped into one slice with its label, tooltip and legend.

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

#include "CZaraBaseChartImpl.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDoughnutSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPieSeries.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"
#include "DAROChartHitResult.h"
#include "../visual/VisualTestCanvas.h"

namespace {

// A 400 x 300 chart without title and legend, laid out through GDI+.
class ChartBarLabelsAndPieGroupsTest : public ::testing::Test {
protected:
    ChartBarLabelsAndPieGroupsTest()
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        m_chart.m_layoutOptions.m_nShowTitle = 0;
        m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        m_chart.m_arrangeDataLabels = FALSE;
    }
    void Draw()
    {
        m_chart.SetDirty(TRUE, FALSE);
        m_canvas.GM()->BeginDraw();
        m_chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
    }

    CTestChart m_chart;
    CBackEndCanvas m_canvas = CBackEndCanvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
};

CZaraChartPieSeries* AddPie(CTestChart& chart, std::initializer_list<double> values, double dblThreshold)
{
    chart.SetCategory(2);
    CZaraChartPieSeries* pPie = new CZaraChartPieSeries(&chart, 2);
    chart.AddSeries(pPie);
    for (double v : values)
        pPie->AddDataPointY(v);
    pPie->m_bGroupSmallValues = TRUE;
    pPie->m_dblGroupThreshold = dblThreshold;
    return pPie;
}

}  // namespace

TEST_F(ChartBarLabelsAndPieGroupsTest, BarLabelsSitOnInsideOrBeyondTheBarsEnd)
{
    m_chart.SetCategory(8);
    CZaraChartBarSeries* pBars = new CZaraChartBarSeries(&m_chart, 8, 1);
    m_chart.AddSeries(pBars);
    pBars->AddDataPointY(5.0);
    pBars->AddDataPointY(-3.0);
    pBars->ShowDataLabels(TRUE);
    DAROChartDataLabelOptions& options = pBars->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options;
    options.m_dblDistance = 10.0;
    struct Case {
        int nPosition;
        // Where the label's edges lie against the positive bar (0) and the negative one (1).
        double (*expect)(const CZaraRect& bar, const CZaraRect& label, double d, BOOL bNegative);
    };
    const Case cases[] = {
        // Centred on the bar.
        {1, [](const CZaraRect& bar, const CZaraRect& label, double, BOOL) {
             return std::fabs(label.CenterPoint().y - bar.CenterPoint().y);
         }},
        // Inside the end: d x length x 0.5 / 100 from the value end.
        {2, [](const CZaraRect& bar, const CZaraRect& label, double d, BOOL bNeg) {
             const double dd = d * bar.Height() * 0.5 / 100.0;
             return bNeg ? std::fabs(label.bottom - (bar.bottom - dd)) : std::fabs(label.top - (bar.top + dd));
         }},
        // Inside the base.
        {3, [](const CZaraRect& bar, const CZaraRect& label, double d, BOOL bNeg) {
             const double dd = d * bar.Height() * 0.5 / 100.0;
             return bNeg ? std::fabs(label.top - (bar.top + dd)) : std::fabs(label.bottom - (bar.bottom - dd));
         }},
        // Beyond the end by the distance; 0 on a simple bar means the same.
        {4, [](const CZaraRect& bar, const CZaraRect& label, double d, BOOL bNeg) {
             return bNeg ? std::fabs(label.top - (bar.bottom + d)) : std::fabs(label.bottom - (bar.top - d));
         }},
        {0, [](const CZaraRect& bar, const CZaraRect& label, double d, BOOL bNeg) {
             return bNeg ? std::fabs(label.top - (bar.bottom + d)) : std::fabs(label.bottom - (bar.top - d));
         }},
    };
    for (const Case& c : cases) {
        options.m_nPosition = c.nPosition;
        Draw();
        for (int i = 0; i < 2; i++) {
            const CZaraChartDataPoint* pPoint = pBars->GetDataPointAt(i);
            const CZaraRect& bar = pPoint->m_rectScreen;
            const CZaraRect& label = pPoint->m_rectLabel;
            ASSERT_GT(label.Width(), 0.0) << c.nPosition << " " << i;
            EXPECT_NEAR(bar.CenterPoint().x, label.CenterPoint().x, 1e-9) << c.nPosition << " " << i;
            EXPECT_NEAR(0.0, c.expect(bar, label, 10.0, i == 1), 1e-9) << c.nPosition << " " << i;
        }
    }
}

TEST_F(ChartBarLabelsAndPieGroupsTest, SmallPieValuesBecomeOneSliceWithTheGroupsTexts)
{
    CZaraChartPieSeries* pPie = AddPie(m_chart, {50.0, 30.0, 10.0, 5.0, 3.0, 2.0}, 6.0);
    Draw();
    EXPECT_EQ(3, pPie->m_nGroupIndex);
    // Point 3 carries 36 degrees; 4 and 5 have no slice.
    const CZaraPoint angles = pPie->GetDataPointScreenPoint(3, CZaraChartPieSeries::SCREEN_ANGLES);
    EXPECT_NEAR(36.0, (angles.y - angles.x) * 180.0 / 3.14159265358979323846, 1e-9);
    EXPECT_TRUE(pPie->IsDataPointHidden(4));
    EXPECT_TRUE(pPie->IsDataPointHidden(5));
    EXPECT_FALSE(pPie->IsDataPointHidden(2));
    // The slice reads as the group: sum 10, 10 %.
    EXPECT_DOUBLE_EQ(10.0, pPie->GetDataPointValue(3, CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_DOUBLE_EQ(10.0, pPie->GetDataPointValue(3, CZaraChartValue::COMPONENT_X).GetValue());
    EXPECT_DOUBLE_EQ(3.0, pPie->GetDataPointValue(4, CZaraChartValue::COMPONENT_Y).GetValue());
    CString strLabel;
    EXPECT_TRUE(pPie->FormatDataLabel(3, 0x00A, strLabel));
    EXPECT_STREQ(L"(< 6%)", strLabel);
    // Without merging the small points keep their legend entries.
    EXPECT_TRUE(pPie->IsDataPointLegendEntryVisible(4));

    // The tooltip: the group's text, then "n: value (share %)".
    CString strTitle, strText;
    EXPECT_TRUE(pPie->FormatToolTip(3, strTitle, strText));
    CString strValue;
    pPie->GetRelatedAxis(CZaraChartSeries::AXIS_Y)->FormatValue(10.0, strValue);
    CString strExpected;
    strExpected.Format(L"4: %s (10.0%%)", static_cast<LPCWSTR>(strValue));
    EXPECT_STREQ(L"(< 6%)", strTitle);
    EXPECT_STREQ(strExpected, strText);
    // A group label or category names the slice instead.
    pPie->m_strGroupCategory = L"Others";
    EXPECT_EQ(CString(L"Others"), pPie->GetDataPointCategory(3));
    EXPECT_TRUE(pPie->FormatToolTip(3, strTitle, strText));
    EXPECT_STREQ(L"Others", strTitle);
    pPie->m_strGroupLabel = L"Rest";
    EXPECT_TRUE(pPie->FormatDataLabel(3, 0x00A, strLabel));
    EXPECT_STREQ(L"Rest", strLabel);

    // Merged: the small points leave the legend and the slice's own share is the group's.
    pPie->m_bMergeGroupedPoints = TRUE;
    Draw();
    EXPECT_DOUBLE_EQ(10.0, pPie->GetDataPointAt(3)->GetComponentValue(CZaraChartPieSeries::COMPONENT_PERCENT)
                               .GetValue());
    EXPECT_FALSE(pPie->IsDataPointLegendEntryVisible(4));
    EXPECT_FALSE(pPie->IsDataPointLegendEntryVisible(5));
    EXPECT_TRUE(pPie->IsDataPointLegendEntryVisible(3));
}

TEST_F(ChartBarLabelsAndPieGroupsTest, APieTooltipWithoutGroupsNamesTheCategoryAndShare)
{
    struct Case {
        double dblThreshold;
        int nGroupIndex;
    };
    for (const Case& c : {Case{0.0, -1}, Case{1.0, -1}}) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        CZaraChartPieSeries* pPie = AddPie(chart, {60.0, 40.0}, c.dblThreshold);
        m_canvas.GM()->BeginDraw();
        chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
        EXPECT_EQ(c.nGroupIndex, pPie->m_nGroupIndex);
        CString strTitle, strText;
        EXPECT_TRUE(pPie->FormatToolTip(1, strTitle, strText));
        CString strX, strY, strExpected;
        pPie->GetRelatedAxis(CZaraChartSeries::AXIS_X)->FormatValue(2.0, strX);
        pPie->GetRelatedAxis(CZaraChartSeries::AXIS_Y)->FormatValue(40.0, strY);
        strExpected.Format(L"2: %s (40.0%%)", static_cast<LPCWSTR>(strY));
        EXPECT_EQ(strX.IsEmpty() ? CString(L"Pie Series") : strX, strTitle);
        EXPECT_EQ(strExpected, strText);
    }
}

TEST_F(ChartBarLabelsAndPieGroupsTest, PerPointLegendTextsFollowTheKindAndTheGroupSpeaksOnlyWhenMerged)
{
    CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&m_chart, 1, 1);
    m_chart.AddSeries(pLine);
    pLine->SetName(L"Rain");
    // Per-point entries of a line show what its kind shows by default.
    pLine->SetColorEachDataPoint(TRUE);
    pLine->AddDataPointY(4.0);
    pLine->AddDataPointXY(6.0, 2.5);
    pLine->AddDataPointY(7.0);
    pLine->GetDataPointAt(2)->m_strLegendLabelText = L"Own";
    CZaraChartBarSeries* pBar = new CZaraChartBarSeries(&m_chart, 8, 1);
    m_chart.AddSeries(pBar);
    pBar->AddDataPointText(L"North", 3.0);

    const struct {
        const CZaraChartSeries* pSeries;
        int nIndex;
        const wchar_t* pszText;
    } cases[] = {
        {pLine, 0, L"1"},      // a line point: its X text, the number without X
        {pLine, 1, L"2.5"},    // ... or its own X
        {pLine, 2, L"Own"},    // the point's own legend text wins
        {pLine, 7, L"Rain"},   // outside the points: the series name
        {pBar, 0, L"North"},   // a bar: its category
    };
    for (const auto& c : cases) {
        CString strText;
        c.pSeries->GetDataPointLegendLabel(c.nIndex, strText);
        EXPECT_STREQ(c.pszText, strText) << c.nIndex;
        EXPECT_FALSE(c.pSeries->IsFormattingLegendLabel());
    }

    // The grouped slice: its data label is the group's; its legend entry
    // speaks for the group only when the grouped points are merged into it.
    m_chart.RemoveSeries(-1);
    CZaraChartPieSeries* pPie = AddPie(m_chart, {50.0, 30.0, 10.0, 5.0, 3.0, 2.0}, 6.0);
    pPie->GetDataPointAt(3)->SetCategoryName(L"Delta");
    Draw();
    ASSERT_EQ(3, pPie->m_nGroupIndex);
    CString strLabel;
    EXPECT_TRUE(pPie->FormatDataLabel(3, 0x002, strLabel));
    EXPECT_STREQ(L"(< 6%)", strLabel);
    CString strLegend;
    pPie->GetDataPointLegendLabel(3, strLegend);
    EXPECT_STREQ(L"Delta", strLegend);
    pPie->m_strGroupCategory = L"Others";
    pPie->GetDataPointLegendLabel(3, strLegend);
    EXPECT_STREQ(L"Delta", strLegend);
    pPie->m_bMergeGroupedPoints = TRUE;
    pPie->m_strGroupCategory.Empty();
    Draw();
    pPie->GetDataPointLegendLabel(3, strLegend);
    EXPECT_STREQ(L"(< 6%)", strLegend);
}

// A per-point legend entry shows the series' legend content: the kind's
// default once the series colours each point, the series name before, and
// whatever content it is given.
TEST_F(ChartBarLabelsAndPieGroupsTest, PerPointLegendTextsShowTheSeriesLegendContent)
{
    struct Case {
        BOOL bColorEach;
        int nContent;  // -1: as the series has it
        const wchar_t* pszLine;
        const wchar_t* pszBar;
    };
    const Case cases[] = {
        {TRUE, -1, L"2.5", L"North"},
        {FALSE, -1, L"Rain", L"North"},
        {TRUE, 0x004, L"6", L"3"},
        {TRUE, 0x001, L"Rain", L"Wind"},
        {TRUE, 0, L"2.5", L"North"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bColorEach << " " << c.nContent);
        CTestChart chart;
        CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pLine);
        pLine->SetName(L"Rain");
        pLine->AddDataPointXY(6.0, 2.5);
        CZaraChartBarSeries* pBar = new CZaraChartBarSeries(&chart, 8, 1);
        chart.AddSeries(pBar);
        pBar->SetName(L"Wind");
        pBar->AddDataPointText(L"North", 3.0);
        for (CZaraChartSeries* pSeries : {static_cast<CZaraChartSeries*>(pLine), static_cast<CZaraChartSeries*>(pBar)}) {
            if (c.bColorEach)
                pSeries->SetColorEachDataPoint(TRUE);
            if (c.nContent != -1)
                pSeries->GetDataPointFormat(-1, FALSE)->m_nDataLabelContent = c.nContent;
        }
        CString strLine, strBar;
        pLine->GetDataPointLegendLabel(0, strLine);
        pBar->GetDataPointLegendLabel(0, strBar);
        EXPECT_STREQ(c.pszLine, strLine);
        EXPECT_STREQ(c.pszBar, strBar);
    }
}

// A bar series stands its axes as its bars run when it is bound to them,
// whatever they stood like before.
TEST_F(ChartBarLabelsAndPieGroupsTest, ABarSeriesStandsItsAxesAsItsBarsRun)
{
    struct Case {
        int nCategory;
        BOOL bVerticalX;
        BOOL bVerticalY;
    };
    const Case cases[] = {
        {8, FALSE, TRUE},
        {9, TRUE, FALSE},
        {28, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        for (BOOL bSwapped : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << c.nCategory << " " << bSwapped);
            CTestChart chart;
            chart.SetCategory(c.nCategory);
            CZaraChartAxis* pX = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
            CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
            ASSERT_NE(nullptr, pX);
            ASSERT_NE(nullptr, pY);
            pX->SetVertical(bSwapped);
            pY->SetVertical(!bSwapped);
            CZaraChartBarSeries* pBars = new CZaraChartBarSeries(&chart, c.nCategory, 1);
            chart.AddSeries(pBars);
            ASSERT_EQ(pX, pBars->GetRelatedAxis(CZaraChartSeries::AXIS_X));
            EXPECT_EQ(c.bVerticalX, pX->IsVertical());
            EXPECT_EQ(c.bVerticalY, pY->IsVertical());
        }
    }
}

// Simple bars are labelled beyond their ends; a range bar (as a stack) is
// labelled inside, at its base.
// The distance is a share of the bar's length only where the format itself
// asks for the inside end or base; the default, which a stacked bar puts at
// the base, keeps the plain distance.
TEST_F(ChartBarLabelsAndPieGroupsTest, OnlyAnInsidePositionOfTheFormatScalesTheDistance)
{
    m_chart.SetCategory(8);
    CZaraChartBarSeries* pBars = new CZaraChartBarSeries(&m_chart, 8, CZaraChartSeries::TYPE_STACKED);
    m_chart.AddSeries(pBars);
    pBars->AddDataPointY(5.0);
    pBars->AddDataPointY(10.0);
    pBars->ShowDataLabels(TRUE);
    DAROChartDataLabelOptions& options = pBars->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options;
    options.m_dblDistance = 20.0;
    struct Case {
        int nPosition;
        double (*distance)(const CZaraRect& bar, double d);
    };
    const Case cases[] = {
        {3, [](const CZaraRect& bar, double d) { return d * bar.Height() * 0.5 / 100.0; }},
        {0, [](const CZaraRect&, double d) { return d; }},
    };
    for (const Case& c : cases) {
        options.m_nPosition = c.nPosition;
        Draw();
        const CZaraRect bar = pBars->GetDataPointBounds(0);
        const CZaraRect label = pBars->GetDataPointLabelRect(0);
        ASSERT_GT(label.Width(), 0.0) << c.nPosition;
        // The two distances differ on this bar, and both leave the label inside it.
        ASSERT_GT(std::fabs(bar.Height() * 0.5 / 100.0 - 1.0), 0.1) << bar.Height();
        ASSERT_GT(bar.Height(), 2.0 * (20.0 + label.Height())) << c.nPosition;
        EXPECT_NEAR(bar.bottom - c.distance(bar, 20.0), label.bottom, 1e-9) << c.nPosition;
    }
}

TEST_F(ChartBarLabelsAndPieGroupsTest, ARangeBarIsLabelledInsideAtItsBase)
{
    m_chart.SetCategory(8);
    CZaraChartBarSeries* pSimple = new CZaraChartBarSeries(&m_chart, 8, CZaraChartSeries::TYPE_SIMPLE);
    m_chart.AddSeries(pSimple);
    CZaraChartBarSeries* pRange = new CZaraChartBarSeries(&m_chart, 8, CZaraChartSeries::TYPE_RANGE);
    m_chart.AddSeries(pRange);
    pSimple->AddDataPointY(6.0);
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(2.0);
    pPoint->SetComponentValue(6.0, CZaraChartValue::COMPONENT_SIZE);
    pRange->AddDataPoint(pPoint);
    for (CZaraChartSeries* pSeries : {static_cast<CZaraChartSeries*>(pSimple), static_cast<CZaraChartSeries*>(pRange)})
        pSeries->ShowDataLabels(TRUE);
    Draw();
    const CZaraRect barSimple = pSimple->GetDataPointBounds(0);
    const CZaraRect labelSimple = pSimple->GetDataPointLabelRect(0);
    const CZaraRect barRange = pRange->GetDataPointBounds(0);
    const CZaraRect labelRange = pRange->GetDataPointLabelRect(0);
    ASSERT_GT(barRange.Height(), labelRange.Height() + 10.0);
    ASSERT_GT(labelRange.Width(), 0.0);
    ASSERT_GT(labelSimple.Width(), 0.0);
    EXPECT_LE(labelSimple.bottom, barSimple.top);
    EXPECT_GE(labelRange.top, barRange.top);
    EXPECT_LE(labelRange.bottom, barRange.bottom);
    // At the base: nearer the bottom than the top.
    EXPECT_LT(barRange.bottom - labelRange.bottom, labelRange.top - barRange.top);
}

namespace pie_tests {

// Steps the animation as the animation manager would.
class CSteppedPieSeries : public CZaraChartPieSeries {
public:
    explicit CSteppedPieSeries(CZaraChartVisualObject* pChart) : CZaraChartPieSeries(pChart, 2) {}
    void Step(double dblValue)
    {
        const double dblOld = m_dblCurrentValue;
        m_dblCurrentValue = dblValue;
        OnAnimationValueChanged(dblOld, dblValue);
    }
};

}  // namespace pie_tests

// Every step of a sweeping, growing or sliding pie lays the chart out again;
// the finish does too, so the pie ends whole.
TEST_F(ChartBarLabelsAndPieGroupsTest, AnAnimatedPieIsLaidOutAgainAtEveryStep)
{
    constexpr double kPi = 3.14159265358979323846;
    m_chart.SetCategory(2);
    auto* pPie = new pie_tests::CSteppedPieSeries(&m_chart);
    m_chart.AddSeries(pPie);
    pPie->AddDataPointY(30.0);
    pPie->AddDataPointY(10.0);
    const auto sweep = [&] {
        const CZaraPoint a = pPie->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_ANGLES);
        return a.y - a.x;
    };
    const auto redraw = [&] {
        m_canvas.GM()->BeginDraw();
        m_chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
    };
    // Style 4 sweeps: point 0 (75 %) opens to half of 1.5 pi at half time.
    ASSERT_TRUE(pPie->StartAnimation(1.0, 4, 0, -1));
    Draw();
    pPie->Step(0.5);
    EXPECT_TRUE(m_chart.IsDirty());
    redraw();
    EXPECT_NEAR(0.75 * kPi, sweep(), 1e-9);
    // Style 2 slides the pie down from the top edge.
    const double dblCentreY = pPie->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_PIE_CENTER).y;
    pPie->m_nAnimationStyle = 2;
    pPie->Step(0.25);
    redraw();
    EXPECT_LT(pPie->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_PIE_CENTER).y, dblCentreY);
    pPie->StopAnimation(TRUE);
    EXPECT_TRUE(m_chart.IsDirty());
    redraw();
    EXPECT_NEAR(1.5 * kPi, sweep(), 1e-9);
}

// A skipped negative value has neither a slice nor a legend entry; counted,
// it has both.
TEST_F(ChartBarLabelsAndPieGroupsTest, ASkippedNegativeSliceHasNoLegendEntry)
{
    CZaraChartPieSeries* pPie = AddPie(m_chart, {30.0, 10.0, -5.0, 0.0}, 0.0);
    pPie->m_bGroupSmallValues = FALSE;
    const struct {
        BOOL bSkip;
        BOOL bVisible[4];
    } cases[] = {{TRUE, {TRUE, TRUE, FALSE, TRUE}}, {FALSE, {TRUE, TRUE, TRUE, TRUE}}};
    for (const auto& c : cases) {
        pPie->SetSkipNegativeValues(c.bSkip);
        Draw();
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(c.bVisible[i], pPie->IsDataPointLegendEntryVisible(i)) << c.bSkip << " " << i;
    }
}

// A pie turned into another kind hands over its values only: no shares, no
// group sums, no slice offsets (which bubbles would take as their sizes), and
// the merged small points back in the legend.
TEST_F(ChartBarLabelsAndPieGroupsTest, APieTurnedIntoAnotherKindHandsOverOnlyItsValues)
{
    const double values[] = {50.0, 30.0, 10.0, 5.0, 3.0, 2.0};
    const int categories[] = {8, 13, 1};
    for (int nCategory : categories) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        CZaraChartPieSeries* pPie = AddPie(chart, {50.0, 30.0, 10.0, 5.0, 3.0, 2.0}, 6.0);
        pPie->m_bMergeGroupedPoints = TRUE;
        pPie->GetDataPointAt(1)->m_arComponentValues.SetAt(CZaraChartValue(10.0), CZaraChartValue::COMPONENT_SIZE);
        m_canvas.GM()->BeginDraw();
        chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
        ASSERT_FALSE(pPie->GetDataPointAt(4)->m_bVisible);

        chart.SetChartType(nCategory, 1);
        CZaraChartSeries* pNew = chart.GetSeries(0);
        ASSERT_NE(nullptr, pNew);
        ASSERT_EQ(6, pNew->GetDataPointCount());
        for (int i = 0; i < 6; i++) {
            const CZaraChartDataPoint* pPoint = pNew->GetDataPointAt(i);
            ASSERT_EQ(1, pPoint->m_arComponentValues.GetSize()) << nCategory << " " << i;
            EXPECT_DOUBLE_EQ(values[i], pPoint->m_arComponentValues[0].GetValue()) << nCategory << " " << i;
            EXPECT_LE(pPoint->m_arDisplayedValues.GetSize(), 1) << nCategory << " " << i;
            EXPECT_TRUE(pPoint->GetComponentValue(CZaraChartValue::COMPONENT_SIZE).IsEmpty()) << nCategory;
            EXPECT_TRUE(pPoint->m_bVisible) << nCategory << " " << i;
        }
    }
}

// On an axis of fixed-width intervals a bar's slot is the interval's
// scaled width shared by the values it holds, whatever the axis' length.
TEST_F(ChartBarLabelsAndPieGroupsTest, BarsOnFixedWidthIntervalsTakeTheirShareOfTheInterval)
{
    m_chart.SetCategory(8);
    CZaraChartBarSeries* pBars = new CZaraChartBarSeries(&m_chart, 8, 1);
    m_chart.AddSeries(pBars);
    for (double v : {5.0, 3.0, 4.0})
        pBars->AddDataPointY(v);
    const int nGap = pBars->GetGapWidthPercent();
    const struct {
        int nWidth;
        int nValuesPerInterval;
        double dblRatio;
    } cases[] = {{40, 1, 1.0}, {60, 2, 1.0}, {30, 1, 2.0}};
    for (const auto& c : cases) {
        m_chart.SetScaleRatio(CZaraSize(c.dblRatio, c.dblRatio));
        pBars->SetIndexMode(TRUE);
        CZaraChartAxis* pX = pBars->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        pX->SetFixedIntervalWidth(c.nWidth, c.nValuesPerInterval);
        ASSERT_TRUE(pX->m_bFixedIntervalMode);
        Draw();
        const double W = c.nWidth * c.dblRatio / c.nValuesPerInterval;
        // Point 0 stands on the axis' start, its bar cut in half there.
        for (int i = 1; i < 3; i++)
            EXPECT_NEAR(W * 100.0 / (100.0 + nGap), pBars->GetDataPointAt(i)->m_rectScreen.Width(), 1e-9)
                << c.nWidth << " " << c.nValuesPerInterval << " " << c.dblRatio << " " << i;
    }
}

// The room kept round a pie for its labels is measured from every label,
// shown or not: the widest may be switched off.
TEST_F(ChartBarLabelsAndPieGroupsTest, APieKeepsRoomForItsWidestLabelShownOrNot)
{
    CZaraChartPieSeries* pPie = AddPie(m_chart, {50.0, 30.0, 20.0}, 0.0);
    pPie->m_bGroupSmallValues = FALSE;
    pPie->ShowDataLabels(TRUE);
    const CString strWide = L"A label far wider than any other of this pie";
    pPie->SetDataPointDataLabelText(1, strWide);
    pPie->GetDataPointFormat(1, TRUE)->m_dataLabelFormat.m_options.m_bShown = FALSE;
    Draw();
    const DAROChartFormatSeries* pFormat = pPie->GetDataPointFormat(1, FALSE);
    m_canvas.GM()->BeginDraw();
    const CZaraSize text = m_canvas.GM()->GetTextSize(strWide, pFormat->m_dataLabelFormat.m_textFormat);
    m_canvas.GM()->EndDraw();
    ASSERT_GT(text.cx, 100.0);
    EXPECT_GE(pPie->GetValueRangeHint().cx, text.cx);
}

// Labels measured at one scale say nothing of another: a new scale drops the
// room a pie kept for them, as it does a pyramid's.
TEST_F(ChartBarLabelsAndPieGroupsTest, ANewScaleDropsTheRoomAPieKeptForItsLabels)
{
    CZaraChartPieSeries* pPie = AddPie(m_chart, {50.0, 30.0, 20.0}, 0.0);
    pPie->m_bGroupSmallValues = FALSE;
    pPie->ShowDataLabels(TRUE);
    Draw();
    ASSERT_GT(pPie->GetValueRangeHint().cx, 0.0);
    ASSERT_GT(pPie->GetValueRangeHint().cy, 0.0);
    pPie->SetScaleRatio(CZaraSize(2.0, 2.0), CZaraSize(1.0, 1.0));
    EXPECT_EQ(0.0, pPie->GetValueRangeHint().cx);
    EXPECT_EQ(0.0, pPie->GetValueRangeHint().cy);
}

// A pie left without room has no area to share out: every slice sweeps nothing
// from the start angle, rather than keeping angles for a pie that is not there.
TEST_F(ChartBarLabelsAndPieGroupsTest, APieWithoutRoomSweepsNoSlice)
{
    CZaraChartPieSeries* pPie = AddPie(m_chart, {50.0, 30.0, 20.0}, 0.0);
    pPie->m_bGroupSmallValues = FALSE;
    Draw();
    const auto angles = [pPie](int i) { return pPie->GetDataPointScreenPoint(i, CZaraChartPieSeries::SCREEN_ANGLES); };
    ASSERT_NEAR(std::acos(-1.0), angles(1).x, 1e-9);

    // Slice 0 moved out by half the room the margins leave: no height is left.
    const CZaraRect R = pPie->GetAxesRect();
    const double dblTop = R.top + R.Height() * 0.05;
    const double dblBottom = R.bottom - R.Height() * 0.05;
    ASSERT_NE(nullptr, pPie->GetDataPointAt(0));
    pPie->GetDataPointAt(0)->SetComponentValue((dblBottom - dblTop) / 2.0, CZaraChartValue::COMPONENT_SIZE);
    Draw();
    ASSERT_NEAR(0.0, pPie->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_RADII).x, 1e-9);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(0.0, angles(i).x) << i;
        EXPECT_EQ(static_cast<double>(FLT_EPSILON), angles(i).y) << i;
    }
}

// Nested rings share one doughnut: the band between the common hole and the
// full radius is split into equal rings, the last series outermost, and each
// ring's hole is the ring inside it.
TEST_F(ChartBarLabelsAndPieGroupsTest, NestedRingsSplitTheBandOfOneDoughnut)
{
    m_chart.SetCategory(26);
    CZaraChartDoughnutSeries* rings[3] = {};
    for (CZaraChartDoughnutSeries*& pRing : rings) {
        pRing = new CZaraChartDoughnutSeries(&m_chart, 26);
        m_chart.AddSeries(pRing);
        pRing->m_strName = L"Ring";
        pRing->AddDataPointY(1.0);
        pRing->AddDataPointY(3.0);
    }
    Draw();
    const double dblOuter = rings[2]->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_RADII).x;
    ASSERT_GT(dblOuter, 50.0);
    const CZaraPoint C = rings[2]->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_PIE_CENTER);
    const struct {
        double dblRadius;
        int nHole;
    } cases[] = {{2.0 / 3.0, 75}, {5.0 / 6.0, 80}, {1.0, 83}};
    for (int k = 0; k < 3; k++) {
        CZaraChartDoughnutSeries* pRing = rings[k];
        EXPECT_TRUE(pRing->IsNestedDoughnut()) << k;
        EXPECT_NEAR(cases[k].dblRadius * dblOuter, pRing->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_RADII).x,
                    1e-6)
            << k;
        EXPECT_EQ(cases[k].nHole, pRing->GetHolePercent()) << k;
        EXPECT_EQ(C, pRing->GetDataPointScreenPoint(1, CZaraChartPieSeries::SCREEN_PIE_CENTER)) << k;
        // One diagram for all, and no titles.
        EXPECT_EQ(rings[0]->GetAxesRect(), pRing->GetAxesRect()) << k;
        EXPECT_EQ(CZaraRect(), pRing->GetTitleRect()) << k;
    }
}

// A hole below 0 is no hole: the rings split the whole radius, and no
// ring's hole divides by nothing.
TEST_F(ChartBarLabelsAndPieGroupsTest, ANegativeHoleIsNoHole)
{
    m_chart.SetCategory(26);
    CZaraChartDoughnutSeries* rings[2] = {};
    for (CZaraChartDoughnutSeries*& pRing : rings) {
        pRing = new CZaraChartDoughnutSeries(&m_chart, 26);
        m_chart.AddSeries(pRing);
        pRing->AddDataPointY(1.0);
        pRing->GetChartImpl();
    }
    const struct {
        int nPercent;
        int nInner, nOuter;  // the rings' own holes
    } cases[] = {{0, 0, 50}, {-100, 0, 50}, {-1000, 0, 50}, {50, 67, 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nPercent);
        for (CZaraChartDoughnutSeries* pRing : rings)
            pRing->m_nHolePercent = c.nPercent;
        EXPECT_EQ(c.nInner, rings[0]->GetHolePercent());
        EXPECT_EQ(c.nOuter, rings[1]->GetHolePercent());
        double rx = 100.0, ry = 80.0;
        rings[0]->AdjustRingRadii(rx, ry);
        EXPECT_DOUBLE_EQ(c.nPercent >= 0 ? 100.0 - (100 - c.nPercent) / 2.0 : 50.0, rx);
        EXPECT_DOUBLE_EQ(ry * 100.0 / 80.0, rx);
    }
}

// A doughnut's hole is not part of its slices.
TEST_F(ChartBarLabelsAndPieGroupsTest, ADoughnutsHoleHitsNoSlice)
{
    m_chart.SetCategory(17);
    CZaraChartDoughnutSeries* pDoughnut = new CZaraChartDoughnutSeries(&m_chart, 17);
    m_chart.AddSeries(pDoughnut);
    pDoughnut->AddDataPointY(1.0);
    pDoughnut->AddDataPointY(3.0);
    Draw();
    const CZaraPoint C = pDoughnut->GetDataPointScreenPoint(1, CZaraChartPieSeries::SCREEN_CENTER);
    const CZaraPoint r = pDoughnut->GetDataPointScreenPoint(1, CZaraChartPieSeries::SCREEN_RADII);
    const CZaraPoint angles = pDoughnut->GetDataPointScreenPoint(1, CZaraChartPieSeries::SCREEN_ANGLES);
    ASSERT_GT(r.x, 50.0);
    const double mid = (angles.x + angles.y) / 2.0;
    const struct {
        double dblShare;
        BOOL bHit;
    } cases[] = {{0.4, FALSE}, {0.6, TRUE}};
    for (const auto& c : cases) {
        const CZaraPoint pt(C.x + c.dblShare * r.x * std::sin(mid), C.y - c.dblShare * r.y * std::cos(mid));
        DAROChartHitResult hit;
        EXPECT_EQ(c.bHit, pDoughnut->HitTestDataPoint(pt, &hit)) << c.dblShare;
        if (c.bHit)
            EXPECT_EQ(1, hit.m_nIndex2);
    }
}

namespace label_bounds_tests {

// A chart that notes where it was asked to draw data labels.
class CLabelNotingChart : public CTestChart {
public:
    std::vector<CZaraRect> m_drawn;
    void OnDrawChartDataLabel(CZaraGraphicsManager* pGM, const CZaraRect& rectLabel, const CString& strText,
                              CZaraChartSeries* pSeries, int nIndex) override
    {
        m_drawn.push_back(rectLabel);
        CTestChart::OnDrawChartDataLabel(pGM, rectLabel, strText, pSeries, nIndex);
    }
};

}  // namespace label_bounds_tests

// Charts without axes (pies, doughnuts, pyramids, funnels) used to skip the
// flat chart's bounds: a label far off the plot, or of no width, was drawn,
// and one whose anchor lay off the diagram was placed.
TEST_F(ChartBarLabelsAndPieGroupsTest, LabelsOfChartsWithoutAxesKeepToTheFlatChartsBounds)
{
    const struct {
        const char* pszCase;
        int nCategory;
        CZaraRect rectLabel;
    } cases[] = {
        {"a pie label far off the plot", 2, CZaraRect(1000.0, 1000.0, 1054.0, 1016.0)},
        {"a pie label of no width", 2, CZaraRect(120.0, 80.0, 120.0, 96.0)},
        {"a pyramid label far off the plot", 4, CZaraRect(-900.0, 40.0, -846.0, 56.0)},
        {"a funnel label of no height", 6, CZaraRect(100.0, 60.0, 154.0, 60.0)},
        {"a doughnut label far below the plot", 17, CZaraRect(120.0, 900.0, 174.0, 916.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        label_bounds_tests::CLabelNotingChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
        chart.SetCategory(c.nCategory);
        CZaraChartSeries* pSeries = chart.OnCreateChartSeries(c.nCategory, 1);
        chart.AddSeries(pSeries);
        for (double v : {3.0, 1.0, 2.0, 4.0})
            pSeries->AddDataPointY(v);
        pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_bShown = TRUE;
        CCanvas canvas(300, 200);
        canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });
        // Laid out as usual, every label is drawn where it was placed.
        ASSERT_EQ(4u, chart.m_drawn.size());
        EXPECT_EQ(pSeries->GetDataPointLabelRect(0), chart.m_drawn[0]);
        chart.m_drawn.clear();

        CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
        ASSERT_NE(nullptr, pImpl);
        CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(0);
        pSeries->SetDataPointLabelRect(0, c.rectLabel);
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            pImpl->OnDrawDataLabel(pGM, L"3", pSeries, 0, pPoint, pSeries->GetSeriesFormat());
            // A diagram the anchor lies outside places no label.
            const DAROChartFormatSeries* pFormat = NULL;
            CZaraSize size;
            CZaraPoint ptAnchor;
            CZaraRect rectPoint;
            EXPECT_FALSE(pImpl->PrepareDataLabel(pGM, CZaraRect(2000.0, 2000.0, 2010.0, 2010.0), pPoint, pSeries, 0,
                                                 pFormat, size, ptAnchor, rectPoint));
        });
        EXPECT_TRUE(chart.m_drawn.empty());
    }
}
