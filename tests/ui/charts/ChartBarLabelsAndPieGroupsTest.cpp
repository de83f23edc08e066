// Bar data labels at their positions round the bar, and a pie's small values
// grouped into one slice with its label, tooltip and legend.

#include <cmath>

#include <gtest/gtest.h>

#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPieSeries.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"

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
