// A series' per-point label settings: the X text of a data label, the label
// angle, and the setters that keep a point's colour and label geometry.

#include <gtest/gtest.h>

#include "CZaraChartAxisX.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartTernarySeries.h"
#include "ChartTestHelpers.h"

namespace series_labels_tests {

// A line series on the chart's primary axes, with its points stored as
// objects or compact values.
class ChartSeriesLabelsTest : public ::testing::Test {
protected:
    ChartSeriesLabelsTest()
    {
        m_pSeries = new CZaraChartLineSeries(&m_chart, 1, 1);
        m_chart.AddSeries(m_pSeries);
    }
    void AddCompact(std::initializer_list<double> values)
    {
        CArray<double, double> arY;
        for (double v : values)
            arY.Add(v);
        m_pSeries->AddDataPointsCompact(arY);
        ASSERT_TRUE(m_pSeries->IsCompact());
    }
    CZaraChartAxis* AxisX() const { return m_pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X); }

    CTestChart m_chart;
    CZaraChartSeries* m_pSeries = NULL;
};

}  // namespace series_labels_tests

using series_labels_tests::ChartSeriesLabelsTest;

// A date axis writes the X text of a label itself, also for a point without
// an X value, which used to show its number instead.
TEST_F(ChartSeriesLabelsTest, TheXTextOfALabelIsTheDateAxisTextFirst)
{
    m_pSeries->AddDataPointY(4.0);
    m_pSeries->AddDataPointXY(5.0, 45000.0);
    m_pSeries->AddDataPointXY(6.0, 2.5);
    ASSERT_NE(nullptr, AxisX());
    CString strDateOfNone;
    CString strDate;
    AxisX()->m_bDateValues = TRUE;
    AxisX()->GetDisplayedLabel(0.0, strDateOfNone);
    AxisX()->GetDisplayedLabel(45000.0, strDate);
    ASSERT_STRNE(L"1", strDateOfNone);
    struct Case {
        BOOL bDates;
        int nIndex;
        CString strExpected;
    } cases[] = {
        {TRUE, 0, strDateOfNone},
        {TRUE, 1, strDate},
        {FALSE, 0, L"1"},
        {FALSE, 2, L"2.5"},
    };
    for (const Case& c : cases) {
        AxisX()->m_bDateValues = c.bDates;
        CString strText;
        EXPECT_TRUE(m_pSeries->FormatDataLabel(c.nIndex, 0x010, strText));
        EXPECT_STREQ(c.strExpected, strText) << c.bDates << " " << c.nIndex;
    }
    AxisX()->m_bDateValues = FALSE;
}

// Without a point the angle is 0; a point without its own angle takes its
// format's as it stands, -1 included (it used to turn that into 45).
TEST_F(ChartSeriesLabelsTest, ALabelAngleIsThePointsElseItsFormatsAndNoneWithoutAPoint)
{
    m_pSeries->AddDataPointY(1.0);
    m_pSeries->AddDataPointY(2.0);
    m_pSeries->AddDataPointY(3.0);
    m_pSeries->GetDataPointAt(1)->m_nLabelAngle = 30;
    m_pSeries->GetDataPointFormat(2, TRUE)->m_dataLabelFormat.m_options.m_dblAngle = 60.0;
    double& dblSeriesAngle = m_pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_dblAngle;
    struct Case {
        int nIndex;
        double dblSeriesAngle;
        double dblExpected;
    } cases[] = {
        {9, 45.0, 0.0}, {-1, 45.0, 0.0}, {0, 45.0, 45.0}, {0, -1.0, -1.0}, {0, 10.0, 10.0},
        {1, -1.0, 30.0}, {2, -1.0, 60.0},
    };
    for (const Case& c : cases) {
        dblSeriesAngle = c.dblSeriesAngle;
        EXPECT_EQ(c.dblExpected, m_pSeries->GetDataPointLabelAngle(c.nIndex)) << c.nIndex << " " << c.dblSeriesAngle;
    }
}

TEST_F(ChartSeriesLabelsTest, ACompactPointsLabelAngleIsTheSeriesFormats)
{
    AddCompact({1.0, 2.0});
    m_pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_dblAngle = -1.0;
    EXPECT_EQ(-1.0, m_pSeries->GetDataPointLabelAngle(1));
    EXPECT_EQ(0.0, m_pSeries->GetDataPointLabelAngle(2));
}

// The setters tell whether they kept the value: not without a point, and a
// colour not for compact values, which keep their label geometry by index.
TEST_F(ChartSeriesLabelsTest, PointSettersAnswerWhetherTheyKeptTheValue)
{
    struct Setter {
        LPCWSTR pszSetter;
        BOOL (*pfnSet)(CZaraChartSeries& s, int nIndex);
        BOOL (*pfnKept)(const CZaraChartSeries& s, int nIndex);
    };
    const Setter setters[] = {
        {L"colour index", [](CZaraChartSeries& s, int nIndex) { return s.SetColorIndex(nIndex, 6); },
         [](const CZaraChartSeries& s, int nIndex) { return static_cast<BOOL>(s.GetColorIndex(nIndex) == 6); }},
        {L"label rectangle",
         [](CZaraChartSeries& s, int nIndex) { return s.SetDataPointLabelRect(nIndex, CZaraRect(1.0, 2.0, 3.0, 4.0)); },
         [](const CZaraChartSeries& s, int nIndex) {
             const CZaraRect r = s.GetDataPointLabelRect(nIndex);
             return static_cast<BOOL>(r.left == 1.0 && r.top == 2.0 && r.right == 3.0 && r.bottom == 4.0);
         }},
        {L"label line",
         [](CZaraChartSeries& s, int nIndex) {
             return s.SetDataPointLabelLine(nIndex, CZaraPoint(1.0, 2.0), CZaraPoint(3.0, 4.0), CZaraPoint(5.0, 6.0));
         },
         [](const CZaraChartSeries& s, int nIndex) {
             CZaraPoint p1, p2, p3;
             return static_cast<BOOL>(s.GetDataPointLabelLine(nIndex, p1, p2, p3) && p1.x == 1.0 && p1.y == 2.0 &&
                                      p2.x == 3.0 && p2.y == 4.0 && p3.x == 5.0 && p3.y == 6.0);
         }},
    };
    struct Storage {
        LPCWSTR pszStorage;
        BOOL bCompact;
        int nIndex;
        BOOL bKept[3];  // by setter
    };
    const Storage storages[] = {
        {L"object", FALSE, 1, {TRUE, TRUE, TRUE}},
        {L"object, no point", FALSE, 9, {FALSE, FALSE, FALSE}},
        {L"compact", TRUE, 1, {FALSE, TRUE, TRUE}},
    };
    for (const Storage& st : storages) {
        for (int k = 0; k < 3; k++) {
            const Setter& setter = setters[k];
            CTestChart chart;
            CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
            chart.AddSeries(pSeries);
            CArray<double, double> arY;
            arY.Add(1.0);
            arY.Add(2.0);
            if (st.bCompact)
                pSeries->AddDataPointsCompact(arY);
            else
                pSeries->AddDataPoints(arY);
            EXPECT_EQ(st.bKept[k], setter.pfnSet(*pSeries, st.nIndex)) << st.pszStorage << ", " << setter.pszSetter;
            EXPECT_EQ(st.bKept[k], setter.pfnKept(*pSeries, st.nIndex)) << st.pszStorage << ", " << setter.pszSetter;
        }
    }
}

// Value texts used to round negative halves away from zero, and a huge value
// overflowed on its way to the decimals and read "inf".
TEST_F(ChartSeriesLabelsTest, AValueTextRoundsItsFractionHalfUpAndKeepsHugeValues)
{
    struct Case {
        double dblValue;
        int nDecimals;
        LPCWSTR pszExpected;
    } cases[] = {
        {-2.5, 0, L"-2"},       {2.5, 0, L"3"},           {-0.125, 2, L"-0.12"}, {0.125, 2, L"0.13"},
        {1.23456, 3, L"1.235"}, {-1.23456, 3, L"-1.235"}, {1e300, 15, L"1E+300"}, {-1e300, 15, L"-1E+300"},
        {2.345, -1, L"2.345"},
    };
    for (const Case& c : cases) {
        m_pSeries->RemoveAllDataPoints();
        m_pSeries->AddDataPointY(c.dblValue);
        CString strText;
        EXPECT_TRUE(m_pSeries->FormatValueLabel(0, strText, c.nDecimals)) << c.dblValue;
        EXPECT_STREQ(c.pszExpected, strText) << c.dblValue << " at " << c.nDecimals;
    }
}

// A format of literal text alone ("n/a") used to give way to "%.9G" and show
// the number; only an empty format or one that would read more than the one
// double does.
TEST_F(ChartSeriesLabelsTest, ALiteralNumberFormatIsKeptByEveryLabelText)
{
    m_pSeries->AddDataPointY(2.5);
    CZaraChartTernarySeries ternary(&m_chart);
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(2.5);
    pPoint->SetComponentValue(1.0, CZaraChartTernarySeries::COMPONENT_B);
    pPoint->SetComponentValue(1.5, CZaraChartTernarySeries::COMPONENT_C);
    ternary.AddDataPoint(pPoint);
    enum Text { DATA_LABEL, VALUE_LABEL, TERNARY_LABEL };
    struct Case {
        Text text;
        LPCWSTR pszFormat;
        LPCWSTR pszExpected;
    } cases[] = {
        {DATA_LABEL, L"n/a", L"n/a"},        {DATA_LABEL, L"100%%", L"100%"},
        {DATA_LABEL, L"%.1f kg", L"2.5 kg"}, {DATA_LABEL, L"", L"2.5"},
        {DATA_LABEL, L"%d", L"2.5"},         {DATA_LABEL, L"%s", L"2.5"},
        {VALUE_LABEL, L"n/a", L"n/a"},       {VALUE_LABEL, L"%.2f", L"2.50"},
        {VALUE_LABEL, L"", L"2.5"},          {VALUE_LABEL, L"%g %s", L"2.5"},
        {TERNARY_LABEL, L"n/a", L"n/a"},     {TERNARY_LABEL, L"%.1f", L"2.5"},
        {TERNARY_LABEL, L"", L"2.5"},        {TERNARY_LABEL, L"%n", L"2.5"},
    };
    for (const Case& c : cases) {
        CString strText;
        switch (c.text) {
        case DATA_LABEL:
            m_pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_strNumberFormat = c.pszFormat;
            EXPECT_TRUE(m_pSeries->FormatDataLabel(0, 0x004, strText));
            break;
        case VALUE_LABEL:
            m_pSeries->GetDataPointFormat(-1, FALSE)->m_textOptions.m_strNumberFormat = c.pszFormat;
            EXPECT_TRUE(m_pSeries->FormatValueLabel(0, strText, -1));
            break;
        case TERNARY_LABEL:
            ternary.GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_strNumberFormat = c.pszFormat;
            EXPECT_TRUE(ternary.FormatDataLabel(0, 0x004, strText));
            break;
        }
        EXPECT_STREQ(c.pszExpected, strText) << c.text << " \"" << CStringA(c.pszFormat).GetString() << "\"";
    }
}
