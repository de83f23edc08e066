// Compact storage of a series: values kept in arrays, read through one
// scratch point, placed on demand, and the series kinds that add objects
// instead; pixels of compact line and bar charts through GDI+ and GDI.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "HeapCheck.h"
#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartBubbleSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDoughnutSeries.h"
#include "CZaraChartFunnelSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartPyramidSeries.h"
#include "CZaraChartStockSeries.h"
#include "CZaraChartSurfaceSeries.h"
#include "ChartBackEndDrawingTest.h"
#include "ChartTestHelpers.h"
#include "DAROChartHitResult.h"

namespace compact_tests {

void ExpectHeapsValid()
{
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

CArray<double, double>& Fill(CArray<double, double>& ar, std::initializer_list<double> values)
{
    ar.RemoveAll();
    for (double v : values)
        ar.Add(v);
    return ar;
}

class ChartCompactStorageTest : public ::testing::Test {
protected:
    ChartCompactStorageTest()
    {
        m_pSeries = new CZaraChartLineSeries(&m_chart, 1, 1);
        m_chart.AddSeries(m_pSeries);
    }
    CZaraChartValue Value(int nIndex, int nComponent) const
    {
        return m_pSeries->GetDataPointValue(nIndex, nComponent);
    }

    CTestChart m_chart;
    CZaraChartSeries* m_pSeries = NULL;
};

}  // namespace compact_tests

using compact_tests::ChartCompactStorageTest;
using compact_tests::Fill;

TEST_F(ChartCompactStorageTest, ValuesLiveInArraysAndAreReadThroughOneScratchPoint)
{
    CArray<double, double> arY, arX, arSize;
    m_pSeries->AddDataPointsCompact(Fill(arY, {4.0, 7.0, 0.0, 2.0}), NULL, &Fill(arSize, {1.0, 2.0}));
    ASSERT_TRUE(m_pSeries->IsCompact());
    EXPECT_EQ(4, m_pSeries->GetDataPointCount());

    // One scratch point for every index, refilled by each read.
    CZaraChartDataPoint* p0 = m_pSeries->GetDataPointAt(0);
    EXPECT_EQ(7.0, m_pSeries->GetDataPointAt(1)->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(p0, m_pSeries->GetDataPointAt(1));
    EXPECT_EQ(NULL, m_pSeries->GetDataPointAt(4));
    EXPECT_EQ(NULL, m_pSeries->GetDataPointAt(-1));

    // The size array was padded with zeros to the length of Y; no X array.
    EXPECT_EQ(2.0, Value(1, CZaraChartValue::COMPONENT_SIZE).GetValue());
    EXPECT_EQ(0.0, Value(3, CZaraChartValue::COMPONENT_SIZE).GetValue());
    EXPECT_FALSE(Value(3, CZaraChartValue::COMPONENT_SIZE).IsEmpty());
    EXPECT_TRUE(Value(3, CZaraChartValue::COMPONENT_X).IsEmpty());
    EXPECT_FALSE(m_pSeries->HasXValues());

    // Ranges over the arrays; the X axis shows them by index with a scroll
    // bar and the Y axis neither zooms nor scrolls.
    EXPECT_EQ(0.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(7.0, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    CZaraChartAxis* pX = m_pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    CZaraChartAxis* pY = m_pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    EXPECT_TRUE(m_pSeries->IsIndexMode());
    EXPECT_EQ(m_pSeries, pX->GetIndexedSeries());
    EXPECT_TRUE(pX->m_bFixedIntervalMode);
    EXPECT_TRUE(pX->m_bShowScrollBar);
    EXPECT_FALSE(pY->CanZoom());
    EXPECT_FALSE(pY->CanScroll());

    // Writes go into the arrays: Y, X and size, nothing else.
    EXPECT_TRUE(m_pSeries->SetDataPointValue(2, 9.0, CZaraChartValue::COMPONENT_Y));
    EXPECT_EQ(9.0, Value(2, CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_FALSE(m_pSeries->SetDataPointValue(2, 9.0, CZaraChartValue::COMPONENT_Z));
    EXPECT_FALSE(m_pSeries->SetDataPointValue(4, 9.0, CZaraChartValue::COMPONENT_Y));
    EXPECT_TRUE(m_pSeries->SetDataPointValue(2, 5.0, CZaraChartValue::COMPONENT_X));
    EXPECT_EQ(0.0, Value(0, CZaraChartValue::COMPONENT_X).GetValue());
    EXPECT_EQ(5.0, Value(2, CZaraChartValue::COMPONENT_X).GetValue());
    EXPECT_TRUE(m_pSeries->HasXValues());

    // A single point joins the arrays and is deleted.
    EXPECT_EQ(4, m_pSeries->AddDataPoint(new CZaraChartDataPoint(3.0)));
    EXPECT_EQ(5, m_pSeries->GetDataPointCount());
    EXPECT_EQ(3.0, Value(4, CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(0.0, Value(4, CZaraChartValue::COMPONENT_SIZE).GetValue());

    // A run leaves all three arrays; a run beyond the end changes nothing.
    m_pSeries->RemoveDataPoints(1, 2);
    ASSERT_EQ(3, m_pSeries->GetDataPointCount());
    EXPECT_EQ(2.0, Value(1, CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(0.0, Value(1, CZaraChartValue::COMPONENT_X).GetValue());
    m_pSeries->RemoveDataPoints(2, 5);
    EXPECT_EQ(3, m_pSeries->GetDataPointCount());

    m_pSeries->RemoveAllDataPoints();
    EXPECT_FALSE(m_pSeries->IsCompact());
    EXPECT_EQ(0, m_pSeries->GetDataPointCount());
    compact_tests::ExpectHeapsValid();
}

TEST_F(ChartCompactStorageTest, TheEmptyMarkerHidesAPointOnlyOutsideMode0)
{
    CArray<double, double> arY, arSize;
    m_pSeries->SetCompactEmptyValue(-1.0);
    m_pSeries->AddDataPointsCompact(Fill(arY, {4.0, -1.0, 6.0}));

    struct Case {
        int nMode;
        BOOL bEmpty;
        int nScreenPoints;
    };
    for (const Case& c : {Case{0, FALSE, 1}, Case{1, TRUE, 0}, Case{2, TRUE, 0}}) {
        SCOPED_TRACE(c.nMode);
        m_pSeries->SetEmptyValueMode(c.nMode);
        EXPECT_EQ(c.bEmpty, Value(1, CZaraChartValue::COMPONENT_Y).IsEmpty());
        EXPECT_EQ(c.bEmpty, m_pSeries->IsDataPointHidden(1));
        EXPECT_EQ(c.nScreenPoints, m_pSeries->GetDataPointScreenPointCount(1));
        EXPECT_FALSE(m_pSeries->IsDataPointHidden(2));
        EXPECT_TRUE(m_pSeries->IsDataPointHidden(3));
        // Outside mode 0 the marker takes no part in the range.
        EXPECT_EQ(c.nMode == 0 ? -1.0 : 4.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    }

    // Indexes below the first valid one are hidden and have no position;
    // a size array gives every point a second one.
    m_pSeries->SetCompactFirstIndex(1);
    EXPECT_TRUE(m_pSeries->IsDataPointHidden(0));
    EXPECT_EQ(0, m_pSeries->GetDataPointScreenPointCount(0));
    m_pSeries->ResizeValueArray(3, FALSE, CZaraChartValue::COMPONENT_SIZE);
    EXPECT_EQ(2, m_pSeries->GetDataPointScreenPointCount(2));
    m_pSeries->ResizeValueArray(-1, TRUE, CZaraChartValue::COMPONENT_Y);
    EXPECT_EQ(2, m_pSeries->GetDataPointCount());
}

TEST_F(ChartCompactStorageTest, ACompactSeriesOnlyTakesFlatKindsThatDrawItAndCopiesAsArrays)
{
    CArray<double, double> arY, arX;
    m_pSeries->AddDataPointsCompact(Fill(arY, {1.0, 2.0, 3.0}), &Fill(arX, {10.0, 20.0, 30.0, 40.0}));
    m_pSeries->SetCompactFirstIndex(1);

    const struct {
        int nCategory;
        BOOL bTakes;
    } cases[] = {{1, TRUE}, {8, TRUE}, {9, TRUE}, {10, TRUE}, {11, TRUE}, {28, TRUE},
                 {2, FALSE}, {13, FALSE}, {16, FALSE}, {21, FALSE}, {25, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.bTakes, m_pSeries->IsChartCategoryCompatible(c.nCategory)) << c.nCategory;
    EXPECT_EQ(NULL, m_pSeries->SetChartType(13, 1));
    EXPECT_EQ(1, m_pSeries->GetCategory());

    // The X array was cut to the length of Y.
    EXPECT_TRUE(Value(2, CZaraChartValue::COMPONENT_X).GetValue() == 30.0);
    EXPECT_EQ(NULL, m_pSeries->GetDataPointAt(3));

    CZaraChartLineSeries copy;
    copy.CopyFrom(*m_pSeries);
    ASSERT_TRUE(copy.IsCompact());
    EXPECT_EQ(3, copy.GetDataPointCount());
    EXPECT_EQ(1, copy.GetCompactFirstIndex());
    EXPECT_EQ(20.0, copy.GetDataPointValue(1, CZaraChartValue::COMPONENT_X).GetValue());
    EXPECT_EQ(3.0, copy.GetDataPointValue(2, CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_NE(m_pSeries->GetDataPointAt(0), copy.GetDataPointAt(0));
}

// A compact replacement leaves its ranges to the chart's next range pass;
// one with point objects works them out at once.
TEST_F(ChartCompactStorageTest, AReplacedCompactSeriesLeavesItsRangesToTheChart)
{
    for (BOOL bCompact : {TRUE, FALSE}) {
        SCOPED_TRACE(bCompact);
        CArray<double, double> arY;
        m_pSeries->RemoveAllDataPoints();
        if (bCompact) {
            m_pSeries->AddDataPointsCompact(Fill(arY, {4.0, 7.0, 2.0}));
        } else {
            for (double v : {4.0, 7.0, 2.0})
                m_pSeries->AddDataPointY(v);
        }
        CZaraChartSeries* pArea = m_pSeries->SetChartType(11, 1);
        ASSERT_NE(nullptr, pArea);
        m_pSeries = pArea;
        ASSERT_TRUE(pArea->IsKindOf(RUNTIME_CLASS(CZaraChartAreaSeries)));
        EXPECT_EQ(bCompact, pArea->IsCompact());
        EXPECT_EQ(!!bCompact, pArea->GetMinValue(CZaraChartValue::COMPONENT_Y).IsEmpty());
        EXPECT_EQ(!!bCompact, pArea->GetMaxValue(CZaraChartValue::COMPONENT_Y).IsEmpty());
        m_chart.RecalcMinMaxValues();
        EXPECT_EQ(2.0, pArea->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
        EXPECT_EQ(7.0, pArea->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
        // Back to a line for the next case.
        m_pSeries = m_pSeries->SetChartType(1, 1);
        ASSERT_NE(nullptr, m_pSeries);
    }
}

// The first valid index comes with a copy whatever the source's storage.
TEST_F(ChartCompactStorageTest, ACopyTakesTheFirstValidIndexOfAnySource)
{
    const struct {
        BOOL bCompact;
        int nSourceFirst, nCopyFirst;
    } cases[] = {{FALSE, 2, 0}, {FALSE, 0, 3}, {TRUE, 1, 0}, {TRUE, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bCompact << " " << c.nSourceFirst << " " << c.nCopyFirst);
        CZaraChartLineSeries source(&m_chart, 1, 1);
        CArray<double, double> arY;
        if (c.bCompact) {
            source.AddDataPointsCompact(Fill(arY, {1.0, 2.0, 3.0}));
        } else {
            for (double v : {1.0, 2.0, 3.0})
                source.AddDataPointY(v);
        }
        source.SetCompactFirstIndex(c.nSourceFirst);
        CZaraChartLineSeries copy(&m_chart, 1, 1);
        copy.SetCompactFirstIndex(c.nCopyFirst);
        copy.CopyFrom(source);
        EXPECT_EQ(c.bCompact, copy.IsCompact());
        EXPECT_EQ(c.nSourceFirst, copy.GetCompactFirstIndex());
    }
}

TEST_F(ChartCompactStorageTest, ThreeDCategoriesAndHistoryModeAddObjects)
{
    CArray<double, double> arY;
    m_pSeries->EnableHistoryMode(TRUE, 4);
    m_pSeries->AddDataPointsCompact(Fill(arY, {1.0, 2.0}));
    EXPECT_FALSE(m_pSeries->IsCompact());

    CZaraChartBarSeries* pBar = new CZaraChartBarSeries(&m_chart, 21, 1);
    m_chart.AddSeries(pBar);
    pBar->AddDataPointsCompact(Fill(arY, {1.0, 2.0}));
    EXPECT_FALSE(pBar->IsCompact());
    ASSERT_EQ(2, pBar->GetDataPointCount());
    EXPECT_NE(pBar->GetDataPointAt(0), pBar->GetDataPointAt(1));
}

TEST(ChartCompactKindsTest, KindsWithoutCompactStorageAddTheValuesAsPoints)
{
    const std::vector<std::pair<const char*, std::function<CZaraChartSeries*(CTestChart&)>>> kinds = {
        {"bubble", [](CTestChart& c) { return new CZaraChartBubbleSeries(&c); }},
        {"pie", [](CTestChart& c) { return new CZaraChartPieSeries(&c, 2); }},
        {"doughnut", [](CTestChart& c) { return new CZaraChartDoughnutSeries(&c, 17); }},
        {"pyramid", [](CTestChart& c) { return new CZaraChartPyramidSeries(&c, 4); }},
        {"funnel", [](CTestChart& c) { return new CZaraChartFunnelSeries(&c, 6); }},
        {"polar", [](CTestChart& c) { return new CZaraChartPolarSeries(&c); }},
        {"surface", [](CTestChart& c) { return new CZaraChartSurfaceSeries(&c); }},
        {"long data", [](CTestChart& c) { return new CZaraChartLongSeries(&c, 10, 10); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.first);
        CTestChart chart;
        CZaraChartSeries* pSeries = kind.second(chart);
        chart.AddSeries(pSeries);
        CArray<double, double> arY, arX, arSize;
        pSeries->AddDataPointsCompact(Fill(arY, {5.0, 6.0, 7.0, 8.0}), &Fill(arX, {1.0, 2.0, 1.0, 2.0}),
                                      &Fill(arSize, {3.0, 3.0, 3.0, 3.0}));
        EXPECT_FALSE(pSeries->IsCompact());
        ASSERT_EQ(4, pSeries->GetDataPointCount());
        EXPECT_EQ(7.0, pSeries->GetDataPointValue(2, CZaraChartValue::COMPONENT_Y).GetValue());
        // The stored X (percent kinds read component 1 as the share).
        EXPECT_EQ(2.0, pSeries->GetDataPointAt(3)->GetComponentValue(CZaraChartValue::COMPONENT_X).GetValue());
        EXPECT_EQ(8.0, pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
        if (CZaraChartSurfaceSeries* pSurface = DYNAMIC_DOWNCAST(CZaraChartSurfaceSeries, pSeries)) {
            EXPECT_EQ(2, pSurface->GetRowLength());
        }
    }
}

TEST(ChartCompactKindsTest, StockRecordsAreTheStockSeriesCompactFormWithNarrowIntervals)
{
    CTestChart chart;
    chart.SetCategory(12);
    CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&chart, 1);
    chart.AddSeries(pStock);
    const CZaraChartAxis* pX = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    ASSERT_NE(nullptr, pX);
    // A stock item needs half the room of a plain series' interval.
    EXPECT_EQ(16, pX->m_nFixedIntervalWidth);
    CZaraChartLineSeries plain;
    EXPECT_EQ(32, plain.m_nIndexIntervalWidth);

    // Prices as points are no records; an array of records is.
    pStock->AddStockData(CZaraChartStockData(10.0, 12.0, 9.0, 11.0));
    EXPECT_FALSE(pStock->IsCompact());
    pStock->RemoveAllDataPoints();
    pStock->GetStockDataArray().Add(CZaraChartStockData(10.0, 12.0, 9.0, 11.0));
    EXPECT_TRUE(pStock->IsCompact());
    EXPECT_TRUE(pStock->GetChildStockSeries(0)->IsCompact());
    // Records never leave for a kind that cannot draw them.
    EXPECT_FALSE(pStock->IsChartCategoryCompatible(13));
}

namespace chart_compact_storage_test {
// A series that hands out records of its own making, doubling the stored ones.
class CDoublingStockSeries : public CZaraChartStockSeries {
public:
    using CZaraChartStockSeries::CZaraChartStockSeries;
    CZaraChartStockData GetStockData(int nIndex) override
    {
        CZaraChartStockData record = CZaraChartStockSeries::GetStockData(nIndex);
        record.m_dblOpen *= 2;
        record.m_dblHigh *= 2;
        record.m_dblLow *= 2;
        record.m_dblClose *= 2;
        return record;
    }
};
} // namespace chart_compact_storage_test

TEST(ChartCompactKindsTest, StockRecordValuesComeThroughTheSeriesOwnFetch)
{
    CTestChart chart;
    chart.SetCategory(12);
    auto* pStock = new chart_compact_storage_test::CDoublingStockSeries(&chart, 1);
    chart.AddSeries(pStock);
    pStock->GetStockDataArray().Add(CZaraChartStockData(10.0, 12.0, 9.0, 11.0));
    ASSERT_TRUE(pStock->IsCompact());
    // The main series shows the open price; its children read the parent's records.
    EXPECT_EQ(20.0, pStock->GetDataPointValue(0, CZaraChartValue::COMPONENT_Y).GetValue());
    struct Case {
        int nChild;
        double dblExpected;
    } cases[] = {{0, 24.0}, {1, 18.0}, {2, 22.0}};
    for (const Case& c : cases) {
        CZaraChartSeries* pChild = pStock->GetChildStockSeries(c.nChild);
        ASSERT_NE(nullptr, pChild) << c.nChild;
        EXPECT_EQ(c.dblExpected, pChild->GetDataPointValue(0, CZaraChartValue::COMPONENT_Y).GetValue()) << c.nChild;
    }
}

TEST(ChartSeriesCopyTest, ACopyKeepsTheSwitchThatLeavesOutNegativeValues)
{
    CTestChart chart;
    CZaraChartPieSeries* pPie = new CZaraChartPieSeries(&chart, 2);
    chart.AddSeries(pPie);
    ASSERT_TRUE(pPie->IsSkipNegativeValues());
    for (BOOL bSkip : {FALSE, TRUE}) {
        pPie->SetSkipNegativeValues(bSkip);
        CZaraChartDoughnutSeries doughnut;
        CZaraChartBubbleSeries bubble;
        doughnut.SetSkipNegativeValues(!bSkip);
        bubble.SetSkipNegativeValues(!bSkip);
        doughnut.CopyFrom(*pPie);
        bubble.CopyFrom(*pPie);
        EXPECT_EQ(bSkip, doughnut.IsSkipNegativeValues());
        EXPECT_EQ(bSkip, bubble.IsSkipNegativeValues());
    }
    // Kinds without the switch never skip.
    CZaraChartLineSeries line;
    line.SetSkipNegativeValues(TRUE);
    EXPECT_FALSE(line.IsSkipNegativeValues());
}

// --- Drawing ----------------------------------------------------------------

namespace compact_tests {

class ChartCompactDrawingTest : public CChartBackEndDrawingTest {};

}  // namespace compact_tests

using compact_tests::ChartCompactDrawingTest;

TEST_P(ChartCompactDrawingTest, ACompactLineRunsThroughItsValuesAndLeavesAGapAtAnEmptyOne)
{
    m_chart.SetCategory(1);
    CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&m_chart, 1, 1);
    m_chart.AddSeries(pLine);
    pLine->m_nIndexIntervalWidth = 60;
    CArray<double, double> arY;
    pLine->SetCompactEmptyValue(-99.0);
    pLine->AddDataPointsCompact(Fill(arY, {2.0, 8.0, 4.0, -99.0, 6.0}));
    pLine->SetEmptyValueMode(2);
    SetLook(pLine->GetDataPointFormat(-1, FALSE), CZaraColor(0.0, 0.0, 1.0, 1.0), CZaraColor(1.0, 0.0, 0.0, 1.0));
    pLine->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline().m_dblWidth = 3.0;
    Draw();

    // Each value lies where the Y axis puts it, on the line.
    const CZaraChartAxis* pY = pLine->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const double v[] = {2.0, 8.0, 4.0};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const CZaraPoint pt = pLine->GetDataPointScreenPoint(i, 0);
        EXPECT_NEAR(pY->PointFromValue(v[i], FALSE, TRUE), pt.y, 0.5);
        EXPECT_TRUE(m_canvas.Near(pt, 0xFF0000u));
    }
    const CZaraPoint p0 = pLine->GetDataPointScreenPoint(0, 0);
    const CZaraPoint p1 = pLine->GetDataPointScreenPoint(1, 0);
    ASSERT_GT(p1.x - p0.x, 20.0);
    EXPECT_TRUE(m_canvas.Near(CZaraPoint((p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0), 0xFF0000u));
    // No segment into or out of the empty value.
    const CZaraPoint p2 = pLine->GetDataPointScreenPoint(2, 0);
    const CZaraPoint p4 = pLine->GetDataPointScreenPoint(4, 0);
    EXPECT_FALSE(m_canvas.Near(CZaraPoint((p2.x + p4.x) / 2.0, (p2.y + p4.y) / 2.0), 0xFF0000u));
}

TEST_P(ChartCompactDrawingTest, CompactBarsKeepTheirRectanglesAndLabelsByIndex)
{
    m_chart.SetCategory(8);
    CZaraChartBarSeries* pBar = new CZaraChartBarSeries(&m_chart, 8, 1);
    m_chart.AddSeries(pBar);
    pBar->m_nIndexIntervalWidth = 60;
    CArray<double, double> arY;
    pBar->AddDataPointsCompact(Fill(arY, {3.0, 9.0, 6.0}));
    SetLook(pBar->GetDataPointFormat(-1, FALSE), CZaraColor(0.0, 1.0, 0.0, 1.0), CZaraColor(0.0, 1.0, 0.0, 1.0));
    pBar->ShowDataLabels(TRUE);
    Draw();

    const CZaraChartAxis* pY = pBar->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const double v[] = {3.0, 9.0, 6.0};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const CZaraRect R = pBar->GetDataPointBounds(i);
        ASSERT_GT(R.Width(), 4.0);
        EXPECT_NEAR(pY->PointFromValue(v[i], FALSE, TRUE), R.top, 1.5);
        EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint((R.left + R.right) / 2.0, (R.top + R.bottom) / 2.0)));
        EXPECT_NE(0x00FF00u, m_canvas.At(CZaraPoint((R.left + R.right) / 2.0, R.top - 4.0)));
        // The label above the bar answers a hit on the data label of its index.
        const CZaraRect L = pBar->GetDataPointLabelRect(i);
        ASSERT_FALSE(L.IsRectEmpty());
        EXPECT_LE(L.bottom, R.top + 1.0);
        DAROChartHitResult hit;
        ASSERT_TRUE(m_chart.HitTest(CZaraPoint((L.left + L.right) / 2.0, (L.top + L.bottom) / 2.0), &hit,
                                    CZaraChartVisualObject::HIT_DATA_LABEL));
        EXPECT_EQ(i, hit.m_nIndex2);
    }
    // The bars do not share one rectangle.
    EXPECT_LT(pBar->GetDataPointBounds(0).right, pBar->GetDataPointBounds(1).left);
}

namespace compact_tests {

// Compact bars whose label at index 1 is long enough to wrap and whose
// others are one short word.
class CLongLabelBarSeries : public CZaraChartBarSeries {
public:
    explicit CLongLabelBarSeries(CZaraChartVisualObject* pChart) : CZaraChartBarSeries(pChart, 8, 1) {}
    BOOL FormatDataLabel(int nIndex, int /*nContent*/, CString& strText) const override
    {
        strText = nIndex == 1 ? L"a label long enough to wrap" : L"ok";
        return TRUE;
    }
};

// Whether any pixel of the row band [top, bottom) inside the columns is
// neither the label's fill nor its outline.
BOOL InkInRows(const CBackEndCanvas& canvas, const CZaraRect& rect, double top, double bottom)
{
    ::GdiFlush();
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); y++) {
        for (int x = static_cast<int>(rect.left) + 2; x < static_cast<int>(rect.right) - 2; x++) {
            const DWORD c = canvas.At(CZaraPoint(x, y));
            if (c != 0xFFFF00u && c != 0x000000u)
                return TRUE;
        }
    }
    return FALSE;
}

}  // namespace compact_tests

// Each label of a compact series is drawn wrapped or not as it was
// measured, not as the series' last measured label.
TEST_P(ChartCompactDrawingTest, EachCompactLabelKeepsItsOwnWrapping)
{
    m_chart.SetCategory(8);
    compact_tests::CLongLabelBarSeries* pBar = new compact_tests::CLongLabelBarSeries(&m_chart);
    m_chart.AddSeries(pBar);
    CArray<double, double> arY;
    pBar->AddDataPointsCompact(Fill(arY, {3.0, 3.0, 3.0}));
    SetLook(pBar->GetDataPointFormat(-1, FALSE), CZaraColor(0.0, 1.0, 0.0, 1.0), CZaraColor(0.0, 1.0, 0.0, 1.0));
    pBar->ShowDataLabels(TRUE);
    DAROChartFormatDataLabel& label = pBar->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat;
    label.m_options.m_bWordWrap = TRUE;
    label.m_options.m_bFrame = TRUE;
    label.Fill().SetColor(CZaraColor(1.0, 1.0, 0.0, 1.0));
    label.Outline().m_brLine.SetColor(CZaraColor(0.0, 0.0, 0.0, 1.0));
    label.m_brText.SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
    Draw();

    const int nWrapped[] = {0, 1, 0};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nWrapped[i], pBar->GetDataPointLabelOption(i));
    }
    // The long label was measured as two lines: drawn wrapped, both lines
    // show text; drawn as one line, the top or the bottom quarter of its
    // text stays empty.
    CZaraRect L = pBar->GetDataPointLabelRect(1);
    ASSERT_FALSE(L.IsRectEmpty());
    L.DeflateRect(label.GetContentPadding(TRUE));
    const double h = L.Height();
    ASSERT_GT(h, 16.0) << "measured as more than one line";
    EXPECT_TRUE(compact_tests::InkInRows(m_canvas, L, L.top, L.top + h / 4.0));
    EXPECT_TRUE(compact_tests::InkInRows(m_canvas, L, L.bottom - h / 4.0, L.bottom));
    // A short label keeps one line.
    const CZaraRect S = pBar->GetDataPointLabelRect(0);
    ASSERT_FALSE(S.IsRectEmpty());
    EXPECT_LT(S.Height(), h);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ChartCompactDrawingTest,
                         ::testing::Values(static_cast<int>(CZaraGraphicsManager::TYPE_GDIPLUS),
                                           static_cast<int>(CZaraGraphicsManager::TYPE_GDI)));
