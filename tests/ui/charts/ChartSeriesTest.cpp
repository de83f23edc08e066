// Series management of the chart: finding, creating, inserting and removing
// series, the series factory, colour numbering, chart implementations and
// the chart's effects.

#include <gtest/gtest.h>

#include "CZaraAreaChart3DImpl.h"
#include "CZaraBarChart3DImpl.h"
#include "CZaraBarChartImpl.h"
#include "CZaraBoxPlotChartImpl.h"
#include "CZaraBubbleChartImpl.h"
#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartBaseEffect.h"
#include "CZaraChartBoxPlotSeries.h"
#include "CZaraChartBubbleSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDoughnutSeries.h"
#include "CZaraChartFunnelSeries.h"
#include "CZaraChartHistogramSeries.h"
#include "CZaraChartHistoricalLineSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartStockSeries.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraChartTernarySeries.h"
#include "CZaraChartTrendFormula.h"
#include "CZaraDoughnutChartImpl.h"
#include "CZaraFunnelChartImpl.h"
#include "CZaraHistogramChartImpl.h"
#include "CZaraLineChart3DImpl.h"
#include "CZaraLongDataChartImpl.h"
#include "CZaraPolarChartImpl.h"
#include "CZaraSurfaceChart3DImpl.h"
#include "CZaraTorusChartImpl.h"
#include "ChartTestHelpers.h"
#include "HeapCheck.h"

namespace {

// The points go in before AddSeries, with Y values 0 to nPoints - 1, so the series enters the
// chart already filled. The chart owns it from then on, and the returned pointer holds until the
// series is removed or replaced or the chart is destroyed.
CZaraChartSeries* AddLine(CZaraChartVisualObject& chart, int nPoints = 0)
{
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    for (int i = 0; i < nPoints; i++)
        pSeries->AddDataPointY(i);
    chart.AddSeries(pSeries);
    return pSeries;
}

// Values run from 1 to nPoints, so no slice has the value zero. With nPoints 0 the pie enters the
// chart empty, which the test of points added later relies on.
CZaraChartSeries* AddPie(CZaraChartVisualObject& chart, int nPoints)
{
    CZaraChartSeries* pSeries = new CZaraChartPieSeries(&chart, 2);
    for (int i = 0; i < nPoints; i++)
        pSeries->AddDataPointY(i + 1);
    chart.AddSeries(pSeries);
    return pSeries;
}

// Keeps two counts: living objects in an int shared with the caller, and updates in the object
// itself. The first shows who frees the effect, the second whether the chart asked it to update.
class CCountingEffect : public CZaraChartBaseEffect {
public:
    explicit CCountingEffect(int& nLive) : m_nLive(nLive) { ++m_nLive; }
    ~CCountingEffect() override { --m_nLive; }
    void OnUpdate(CZaraGraphicsManager*) override { ++m_nUpdates; }

    // A reference to the test's own counter, which the destructor still writes to. The counter
    // must therefore be declared before the chart that owns the effect.
    int& m_nLive;
    int m_nUpdates = 0;
};

// A line series and a data object that count how many of them live.
class CCountedLine : public CZaraChartLineSeries {
public:
    CCountedLine(CZaraChartVisualObject* pChart, int& nLive) : CZaraChartLineSeries(pChart, 1, 1), m_nLive(nLive)
    {
        ++m_nLive;
    }
    ~CCountedLine() override { --m_nLive; }
    // Bound to the caller's counter like the one of the effect above: it has to outlive the
    // series, since the destructor decrements it.
    int& m_nLive;
};

// Derives from the data object class directly and not from a series, so it can fill a slot of the
// chart that a series lookup must not hand out as a series.
class CCountedData : public CZaraVisualDataObject {
public:
    explicit CCountedData(int& nLive) : m_nLive(nLive) { ++m_nLive; }
    ~CCountedData() override { --m_nLive; }
    int& m_nLive;
};

}  // namespace

TEST(ChartSeriesTest, EmptyChartCreatesItsFirstSeriesOnDemand)
{
    CZaraChartVisualObject chart;
    // The counts have to be read before index 0 is asked for below, because that lookup adds a
    // series even though it looks like a plain read.
    EXPECT_EQ(0, chart.GetSeriesCount(TRUE));
    EXPECT_EQ(0, chart.GetSeriesCount(FALSE));
    // A negative index creates nothing even when creation is requested, and neither does index 1
    // without the request. The count after both is still 0.
    EXPECT_EQ(nullptr, chart.GetSeries(-1, TRUE));
    EXPECT_EQ(nullptr, chart.GetSeries(1, FALSE));
    EXPECT_EQ(0, chart.GetSeriesCount(TRUE));

    // FALSE asks for no creation, yet index 0 of a chart without series yields a new line series.
    // The next lookup returns the same object, so this happens once, and index 1 still gives null.
    CZaraChartSeries* pFirst = chart.GetSeries(0, FALSE);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(RUNTIME_CLASS(CZaraChartLineSeries), pFirst->GetRuntimeClass());
    EXPECT_EQ(&chart, pFirst->GetChart());
    EXPECT_EQ(1, pFirst->GetCategory());
    EXPECT_EQ(1, pFirst->GetSeriesType());
    EXPECT_EQ(pFirst, chart.GetSeries(0, FALSE));
    EXPECT_EQ(nullptr, chart.GetSeries(1, FALSE));
    EXPECT_EQ(1, chart.GetSeriesCount(FALSE));
    EXPECT_EQ(0, chart.FindSeries(pFirst));
    EXPECT_EQ(-1, chart.FindSeries(NULL));
}

TEST(ChartSeriesTest, CreatingBeyondTheEndLeavesEmptySlots)
{
    CZaraChartVisualObject chart;
    AddLine(chart);
    AddLine(chart);
    // Slots 0 and 1 are taken, so asking for index 5 grows the array to six slots and fills just
    // the last. Slots 2, 3 and 4 stay null and are not filled by reading them with FALSE.
    CZaraChartSeries* pFifth = chart.GetSeries(5, TRUE);
    ASSERT_NE(nullptr, pFifth);
    EXPECT_EQ(5, chart.FindSeries(pFifth));
    for (int i = 2; i < 5; i++)
        EXPECT_EQ(nullptr, chart.GetSeries(i, FALSE)) << i;
    // TRUE counts slots, empty ones included, and FALSE counts the series in them: 2 lines + 3
    // empty slots + 1 created series make 6 against 3.
    EXPECT_EQ(6, chart.GetSeriesCount(TRUE));
    EXPECT_EQ(3, chart.GetSeriesCount(FALSE));
}

TEST(ChartSeriesTest, AddingFillsTheFirstFreeSlotThenAppends)
{
    CZaraChartVisualObject chart;
    EXPECT_EQ(-1, chart.AddSeries(NULL));
    AddLine(chart);
    AddLine(chart);
    AddLine(chart);
    // FALSE keeps the slot of the removed series, so the count of slots stays 3 and index 1 reads
    // null. With TRUE the later series would move down and leave no hole to fill.
    chart.RemoveSeries(1, FALSE);
    EXPECT_EQ(3, chart.GetSeriesCount(TRUE));
    EXPECT_EQ(nullptr, chart.GetSeries(1));

    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    // Index -1 leaves the choice to the chart. The hole at 1 is taken before the end of the array;
    // once it is filled, the next series finds no free slot and is appended at 3.
    EXPECT_EQ(1, chart.AddSeries(pSeries, -1));
    EXPECT_EQ(pSeries, chart.GetSeries(1));
    CZaraChartSeries* pLast = new CZaraChartLineSeries(&chart, 1, 1);
    EXPECT_EQ(3, chart.AddSeries(pLast, -1));
    // An explicit index replaces nothing else and grows the array.
    CZaraChartSeries* pFar = new CZaraChartLineSeries(&chart, 1, 1);
    // Four slots exist at this point, so index 6 adds three more: 4 and 5 stay empty and 6 holds
    // the series, seven in all.
    EXPECT_EQ(6, chart.AddSeries(pFar, 6));
    EXPECT_EQ(7, chart.GetSeriesCount(TRUE));
}

// The chart owns what its slots hold: what a new series replaces is freed,
// once, and a change of category frees the series it replaces once too.
TEST(ChartSeriesTest, WhatANewSeriesReplacesInItsSlotIsFreedOnce)
{
    // Declared outside the block because the chart's destructor runs at the end of it and may
    // still change the counter, which is read once more afterwards.
    int nLive = 0;
    {
        CZaraChartVisualObject chart;
        EXPECT_EQ(0, chart.AddSeries(new CCountedLine(&chart, nLive), 0));
        CCountedLine* pNew = new CCountedLine(&chart, nLive);
        // For a moment two counted lines live. Taking slot 0 frees the older one, which brings the
        // counter from 2 back to 1 while the number of slots stays 1.
        EXPECT_EQ(0, chart.AddSeries(pNew, 0));
        EXPECT_EQ(pNew, chart.GetSeries(0));
        EXPECT_EQ(1, chart.GetSeriesCount(TRUE));
        EXPECT_EQ(1, nLive);

        // A data object that is no series gives its slot to a created one.
        EXPECT_EQ(1, chart.AddData(new CCountedData(nLive)));
        // The two are the line in slot 0 and the data object in slot 1.
        EXPECT_EQ(2, nLive);
        // Slot 1 is occupied, but not by a series, so the request to create one frees the data
        // object and puts a plain line in its place. That line is not counted, so the counter
        // drops from 2 to 1.
        CZaraChartSeries* pCreated = chart.GetSeries(1, TRUE);
        ASSERT_NE(nullptr, pCreated);
        EXPECT_EQ(1, chart.FindSeries(pCreated));
        EXPECT_EQ(1, nLive);

        // A series of another class takes the counted one's slot.
        CZaraChartSeries* pBar = pNew->SetChartType(8, 1);
        ASSERT_NE(nullptr, pBar);
        EXPECT_EQ(0, chart.FindSeries(pBar));
        EXPECT_EQ(0, nLive);
    }
    // A second delete of a counted object would have taken the counter below zero, so 0 stands for
    // freed exactly once.
    EXPECT_EQ(0, nLive);
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

// A series that takes an occupied slot changes what the chart shows: the
// next draw lays it out again, as after a removal.
TEST(ChartSeriesTest, ASeriesTakingAnOccupiedSlotMarksTheChartForANewLayout)
{
    CZaraChartVisualObject chart;
    AddLine(chart, 3);
    // Adding the line may have left the chart dirty. The flag is cleared so that the check below
    // depends on what happens after this point.
    chart.SetDirty(FALSE, FALSE);
    // Appending to a free slot is not what this is about; replacing is.
    CZaraChartSeries* pNew = new CZaraChartLineSeries(&chart, 1, 1);
    pNew->AddDataPointY(7.0);
    EXPECT_EQ(0, chart.AddSeries(pNew, 0));
    EXPECT_EQ(pNew, chart.GetSeries(0));
    EXPECT_TRUE(chart.IsDirty());

    // A data object that is no series gives its slot up the same way.
    int nLive = 0;
    EXPECT_EQ(1, chart.AddData(new CCountedData(nLive)));
    // Cleared again after the data object went in, so that its own insertion cannot be what makes
    // the last check pass.
    chart.SetDirty(FALSE, FALSE);
    EXPECT_EQ(1, chart.AddSeries(new CZaraChartLineSeries(&chart, 1, 1), 1));
    EXPECT_EQ(0, nLive);
    EXPECT_TRUE(chart.IsDirty());
}

// AddSeries completes what the series does not have yet: axes, a colour index and a curve type.
// Whatever was set on the series before it was added wins over these defaults.
TEST(ChartSeriesTest, AddedSeriesGetsPrimaryAxesColourIndexAndCurveType)
{
    CTestChart chart;
    CZaraChartSeries* pFirst = AddLine(chart);
    EXPECT_EQ(chart.GetChartAxis(2), pFirst->GetRelatedAxis(CZaraChartSeries::AXIS_X));
    EXPECT_EQ(chart.GetChartAxis(0), pFirst->GetRelatedAxis(CZaraChartSeries::AXIS_Y));
    EXPECT_EQ(nullptr, pFirst->GetRelatedAxis(CZaraChartSeries::AXIS_Z));
    // Valid kinds end with the Z axis here; an index past them gives null. A 2-D series has no
    // depth axis, so that one is null as well.
    EXPECT_EQ(nullptr, pFirst->GetRelatedAxis(3));
    EXPECT_EQ(1, pFirst->GetSeriesFormat().m_nCurveType);

    // A series with axes of its own keeps them; a set curve type stays.
    CZaraChartSeries* pSecond = new CZaraChartLineSeries(&chart, 1, 1);
    // FALSE binds axes 3 and 1 where the default is 2 and 0. It has to come before AddSeries to
    // show that adding does not rebind a series that already has its axes.
    pSecond->BindDefaultAxes(FALSE);
    pSecond->SetCurveType(0);
    chart.AddSeries(pSecond);
    EXPECT_EQ(chart.GetChartAxis(3), pSecond->GetRelatedAxis(CZaraChartSeries::AXIS_X));
    EXPECT_EQ(chart.GetChartAxis(1), pSecond->GetRelatedAxis(CZaraChartSeries::AXIS_Y));
    EXPECT_EQ(0, pSecond->GetSeriesFormat().m_nCurveType);

    CZaraChartSeries* pThird = AddLine(chart);
    EXPECT_EQ(0, pFirst->GetColorIndex(-1));
    EXPECT_EQ(1, pSecond->GetColorIndex(-1));
    EXPECT_EQ(2, pThird->GetColorIndex(-1));
    // One past the highest index in use: the three lines hold 0, 1 and 2.
    EXPECT_EQ(3, chart.GetNextColorIndex());

    // In a 3-D chart the primary axes and the depth axis, whatever is asked.
    CTestChart chart3D;
    // The chart's category is set before the series binds its axes, because the 3-D chart is what
    // overrides the FALSE passed below.
    chart3D.SetCategory(21);
    CZaraChartSeries* pBar = new CZaraChartBarSeries(&chart3D, 21, 1);
    pBar->BindDefaultAxes(FALSE);
    EXPECT_EQ(chart3D.GetChartAxis(2), pBar->GetRelatedAxis(CZaraChartSeries::AXIS_X));
    EXPECT_EQ(chart3D.GetChartAxis(4), pBar->GetRelatedAxis(CZaraChartSeries::AXIS_Z));
    // This series was bound but not added to the chart, so the test still owns it and has to
    // delete it.
    delete pBar;
}

TEST(ChartSeriesTest, ColourNumberingCountsPointsAndRestartsAfterTitledSeries)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pLine1 = AddLine(chart);
    CZaraChartSeries* pLine2 = AddLine(chart);
    // A pie takes one colour index for each point, starting at its own. After the lines with 0 and
    // 1, its four points get 2 to 5, and the series itself reports the first of them.
    CZaraChartSeries* pPie = AddPie(chart, 4);
    EXPECT_EQ(0, pLine1->GetColorIndex(-1));
    EXPECT_EQ(1, pLine2->GetColorIndex(-1));
    EXPECT_EQ(2, pPie->GetColorIndex(-1));
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(2 + k, pPie->GetDataPointAt(k)->GetColorIndex()) << k;
    // The pie carries its own title: numbering restarts after it.
    EXPECT_EQ(0, chart.GetNextColorIndex());

    CZaraChartVisualObject other;
    CZaraChartSeries* pTernary = new CZaraChartTernarySeries(&other);
    for (int i = 0; i < 4; i++)
        pTernary->AddDataPointY(i);
    other.AddSeries(pTernary);
    CZaraChartSeries* pAfter = AddLine(other);
    // A ternary series colours each point too, but numbering goes on after it: its points take 0
    // to 3 and the following line gets 4.
    EXPECT_EQ(3, pTernary->GetDataPointAt(3)->GetColorIndex());
    EXPECT_EQ(4, pAfter->GetColorIndex(-1));
    // A colour-each-point series without points still uses one index.
    other.AddSeries(new CZaraChartTernarySeries(&other));
    CZaraChartSeries* pLast = AddLine(other);
    // The line before holds 4 and the empty ternary series uses up 5, so this one gets 6.
    EXPECT_EQ(6, pLast->GetColorIndex(-1));
    // Renumbering the whole chart has to agree with the numbers given while adding: 4 points, a
    // line, the empty series and a line make 7.
    other.UpdateSeriesColorIndexes();
    EXPECT_EQ(7, other.GetNextColorIndex());
}

TEST(ChartSeriesTest, FactoryPicksTheSeriesClassOfTheCategory)
{
    struct Case {
        int nCategory;
        CRuntimeClass* pClass;
        // Differs from the requested category in one row, the historical line: it is asked for as
        // 15 and reports 14.
        int nCategoryAfter;
    };
    // Several categories share a class, and the category kept in the series is what tells them
    // apart. The last row, 40, has no class of its own and falls back to the base series.
    const Case cases[] = {
        {1, RUNTIME_CLASS(CZaraChartLineSeries), 1},
        {23, RUNTIME_CLASS(CZaraChartLineSeries), 23},
        {2, RUNTIME_CLASS(CZaraChartPieSeries), 2},
        {19, RUNTIME_CLASS(CZaraChartPieSeries), 19},
        {5, RUNTIME_CLASS(CZaraChartPyramidSeries), 5},
        {7, RUNTIME_CLASS(CZaraChartFunnelSeries), 7},
        {9, RUNTIME_CLASS(CZaraChartBarSeries), 9},
        {29, RUNTIME_CLASS(CZaraChartBarSeries), 29},
        {10, RUNTIME_CLASS(CZaraChartHistogramSeries), 10},
        {24, RUNTIME_CLASS(CZaraChartAreaSeries), 24},
        {12, RUNTIME_CLASS(CZaraChartStockSeries), 12},
        {13, RUNTIME_CLASS(CZaraChartBubbleSeries), 13},
        {14, RUNTIME_CLASS(CZaraChartLongSeries), 14},
        // A historical line is a long data series: it keeps that category.
        {15, RUNTIME_CLASS(CZaraChartHistoricalLineSeries), 14},
        {16, RUNTIME_CLASS(CZaraChartPolarSeries), 16},
        {26, RUNTIME_CLASS(CZaraChartDoughnutSeries), 26},
        {20, RUNTIME_CLASS(CZaraChartTernarySeries), 20},
        {25, RUNTIME_CLASS(CZaraChartSurfaceSeries), 25},
        {27, RUNTIME_CLASS(CZaraChartBoxPlotSeries), 27},
        {40, RUNTIME_CLASS(CZaraChartSeries), 40},
    };
    CZaraChartVisualObject chart;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCategory);
        CZaraChartSeries* pSeries = chart.OnCreateChartSeries(c.nCategory, 2);
        ASSERT_NE(nullptr, pSeries);
        // Compares the exact runtime class, so a series of a base or derived class would not pass.
        EXPECT_EQ(c.pClass, pSeries->GetRuntimeClass());
        EXPECT_EQ(c.nCategoryAfter, pSeries->GetCategory());
        EXPECT_EQ(&chart, pSeries->GetChart());
        // Not inserted by the factory.
        EXPECT_EQ(-1, chart.FindSeries(pSeries));
        // The factory hands ownership to the caller. The series knows its chart but sits in none
        // of its slots, so the chart would not free it.
        delete pSeries;
    }

    CZaraChartSeries* pLong = chart.OnCreateChartSeries(14, 1);
    // The factory sizes a long data series itself: room for 100000 points at first, then growth by
    // 10000.
    EXPECT_EQ(100000, static_cast<CZaraChartLongSeries*>(pLong)->GetInitialCapacity());
    EXPECT_EQ(10000, static_cast<CZaraChartLongSeries*>(pLong)->GetGrowBy());
    delete pLong;
    CZaraChartSeries* pHistorical = chart.OnCreateChartSeries(15, 1);
    EXPECT_GT(static_cast<CZaraChartLongSeries*>(pHistorical)->GetInitialCapacity(), 0);
    delete pHistorical;
    CZaraChartSeries* pDoughnut = chart.OnCreateChartSeries(17, 1);
    EXPECT_EQ(50, static_cast<CZaraChartDoughnutSeries*>(pDoughnut)->m_nHolePercent);
    delete pDoughnut;
    // The series type follows the request where the class takes one.
    CZaraChartSeries* pBar = chart.OnCreateChartSeries(8, 3);
    EXPECT_EQ(3, pBar->GetSeriesType());
    delete pBar;
}

TEST(ChartSeriesTest, FactoryAppliesTheChartsLabelAndMarkerDefaults)
{
    CZaraChartVisualObject chart;
    // The defaults must be on the chart before the factory runs, since they are copied into the
    // new series' format and the series made here are checked straight away.
    chart.m_markerDefaults.nShape = 2;
    chart.m_markerDefaults.bVisible = TRUE;
    chart.m_markerDefaults.nSize = 9;
    chart.m_dataLabelDefaults.m_bFrame = FALSE;

    // Labels off: only the shown flag is passed.
    CZaraChartSeries* pQuiet = chart.OnCreateChartSeries(1, 1);
    // The references point into the format of the series, so they are read before the delete
    // further down.
    const DAROChartDataLabelOptions& quiet = pQuiet->GetSeriesFormat().m_dataLabelFormat.m_options;
    EXPECT_FALSE(quiet.m_bShown);
    // The chart's default has the frame off, yet the series still has it on: with labels hidden
    // the other label options are not passed.
    EXPECT_TRUE(quiet.m_bFrame);
    const DAROChartFormatMarker& marker = pQuiet->GetSeriesFormat().m_marker;
    EXPECT_EQ(2, marker.m_nShape);
    EXPECT_TRUE(marker.m_bShown);
    EXPECT_EQ(9, marker.m_nSize);
    delete pQuiet;

    // With labels shown the whole set is passed, including the frame switched off near the top of
    // the test.
    chart.m_dataLabelDefaults.m_bShown = TRUE;
    chart.m_dataLabelDefaults.m_bLeaderLine = FALSE;
    chart.m_dataLabelDefaults.m_dblAngle = 30.0;
    CZaraChartSeries* pLabelled = chart.OnCreateChartSeries(8, 1);
    const DAROChartDataLabelOptions& options = pLabelled->GetSeriesFormat().m_dataLabelFormat.m_options;
    EXPECT_TRUE(options.m_bShown);
    EXPECT_FALSE(options.m_bFrame);
    EXPECT_FALSE(options.m_bLeaderLine);
    EXPECT_EQ(30.0, options.m_dblAngle);
    delete pLabelled;

    // An unset angle keeps the series' own.
    chart.m_dataLabelDefaults.m_dblAngle = -1.0;
    CZaraChartSeries* pKeep = chart.OnCreateChartSeries(8, 1);
    // The series keeps its own 45 degrees, as a negative default angle is not copied. The 30 of
    // the series before does not linger.
    EXPECT_EQ(45.0, pKeep->GetSeriesFormat().m_dataLabelFormat.m_options.m_dblAngle);
    delete pKeep;

    // Ternary series keep their own markers.
    CZaraChartSeries* pTernary = chart.OnCreateChartSeries(20, 1);
    // The chart's marker defaults of shape 2 and size 9 are still set here, but a ternary series
    // ends up with shape 0 and size 7.
    EXPECT_EQ(0, pTernary->GetSeriesFormat().m_marker.m_nShape);
    EXPECT_EQ(7, pTernary->GetSeriesFormat().m_marker.m_nSize);
    delete pTernary;
}

TEST(ChartSeriesTest, RemovingSeries)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pFirst = AddLine(chart);
    AddLine(chart);
    CZaraChartSeries* pThird = AddLine(chart);
    // TRUE takes the slot away together with the series, so the third line moves from index 2 to
    // 1.
    chart.RemoveSeries(1, TRUE);
    EXPECT_EQ(2, chart.GetSeriesCount(TRUE));
    EXPECT_EQ(pFirst, chart.GetSeries(0));
    EXPECT_EQ(pThird, chart.GetSeries(1));
    // A slot without a series changes nothing.
    chart.RemoveSeries(7, TRUE);
    EXPECT_EQ(2, chart.GetSeriesCount(TRUE));

    // Creates a series at index 4 and leaves 2 and 3 empty, so that removing with index -1 has to
    // clear empty slots as well as series.
    chart.GetSeries(4, TRUE);
    chart.RemoveSeries(-1, TRUE);
    EXPECT_EQ(0, chart.GetSeriesCount(TRUE));
    EXPECT_EQ(0, chart.GetNextColorIndex());

    // On a chart without series, index 0 makes the default series first.
    chart.RemoveSeries(0, FALSE);
    // The default series is made and removed again within the call. FALSE leaves its empty slot,
    // hence one slot and no series; with TRUE below the slot goes too.
    EXPECT_EQ(1, chart.GetSeriesCount(TRUE));
    EXPECT_EQ(0, chart.GetSeriesCount(FALSE));
    CZaraChartVisualObject other;
    other.RemoveSeries(0, TRUE);
    EXPECT_EQ(0, other.GetSeriesCount(TRUE));
}

TEST(ChartSeriesTest, SeriesReleaseTheAxesThatIndexThem)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddLine(chart);
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    // Each axis now keeps a pointer to the series. Removal has to clear both, or they would point
    // to a deleted object.
    pX->SetIndexedSeries(pSeries);
    pY->SetIndexedSeries(pSeries);
    chart.RemoveSeries(0, TRUE);
    EXPECT_EQ(nullptr, pX->GetIndexedSeries());
    EXPECT_EQ(nullptr, pY->GetIndexedSeries());
}

TEST(ChartSeriesTest, ImplementationOfEachCategory)
{
    struct Case {
        int nCategory;
        CRuntimeClass* pClass;
        // The value expected from GetAxesType: 0 for the pie, pyramid, funnel, doughnut and torus
        // rows, 2 for the polar one and 1 for the rest.
        int nAxes;
    };
    const Case cases[] = {
        {1, RUNTIME_CLASS(CZaraLineChartImpl), 1},      {12, RUNTIME_CLASS(CZaraLineChartImpl), 1},
        {20, RUNTIME_CLASS(CZaraLineChartImpl), 1},     {0, RUNTIME_CLASS(CZaraLineChartImpl), 1},
        {3, RUNTIME_CLASS(CZaraPieChartImpl), 0},       {5, RUNTIME_CLASS(CZaraPyramidChartImpl), 0},
        {6, RUNTIME_CLASS(CZaraFunnelChartImpl), 0},    {28, RUNTIME_CLASS(CZaraBarChartImpl), 1},
        {10, RUNTIME_CLASS(CZaraHistogramChartImpl), 1}, {11, RUNTIME_CLASS(CZaraAreaChartImpl), 1},
        {13, RUNTIME_CLASS(CZaraBubbleChartImpl), 1},   {15, RUNTIME_CLASS(CZaraLongDataChartImpl), 1},
        {16, RUNTIME_CLASS(CZaraPolarChartImpl), 2},    {18, RUNTIME_CLASS(CZaraDoughnutChartImpl), 0},
        {19, RUNTIME_CLASS(CZaraTorusChartImpl), 0},    {22, RUNTIME_CLASS(CZaraBarChart3DImpl), 1},
        {23, RUNTIME_CLASS(CZaraLineChart3DImpl), 1},   {24, RUNTIME_CLASS(CZaraAreaChart3DImpl), 1},
        {25, RUNTIME_CLASS(CZaraSurfaceChart3DImpl), 1}, {27, RUNTIME_CLASS(CZaraBoxPlotChartImpl), 1},
    };
    CZaraChartVisualObject chart;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCategory);
        // A base class series on the stack, not added to the chart: the implementation follows
        // from the category number alone and not from the class of the series.
        CZaraChartSeries series(&chart, c.nCategory, 1);
        CZaraBaseChartImpl* pImpl = series.GetChartImpl();
        ASSERT_NE(nullptr, pImpl);
        EXPECT_EQ(c.pClass, pImpl->GetRuntimeClass());
        EXPECT_EQ(c.nAxes, pImpl->GetAxesType());
        EXPECT_EQ(&chart, pImpl->GetChart());
        // The implementation is made on the first request and kept, so a second call returns the
        // same object.
        EXPECT_EQ(pImpl, series.GetChartImpl());
    }

    CZaraChartSeries pie3D(&chart, 3, 1);
    EXPECT_TRUE(static_cast<CZaraPieChartImpl*>(pie3D.GetChartImpl())->m_b3D);
    CZaraChartSeries nested(&chart, 26, 1);
    CZaraDoughnutChartImpl* pNested = static_cast<CZaraDoughnutChartImpl*>(nested.GetChartImpl());
    EXPECT_TRUE(pNested->m_bNested);
    EXPECT_FALSE(pNested->m_b3D);
    // Bars of every kind, 3-D ones included, are bar implementations.
    CZaraChartSeries bar3D(&chart, 21, 1);
    EXPECT_TRUE(bar3D.GetChartImpl()->IsKindOf(RUNTIME_CLASS(CZaraBarChartImpl)));

    // Legend keys: 7 x 8 times the chart's scale ratio.
    chart.SetScaleRatio(CZaraSize(2.0, 3.0));
    EXPECT_EQ(CZaraSize(14.0, 24.0), bar3D.GetChartImpl()->GetLegendKeySize(&bar3D, -1));
    // Without a chart there is no ratio to apply and the plain 7 x 8 comes back; a null series is
    // accepted as well.
    CZaraBarChartImpl detached;
    EXPECT_EQ(CZaraSize(7.0, 8.0), detached.GetLegendKeySize(NULL, -1));
}

TEST(ChartSeriesTest, CountsOfVisibleSeriesByImplementationAndAxes)
{
    CZaraChartVisualObject chart;
    AddPie(chart, 2);
    EXPECT_FALSE(chart.HasSeriesWithAxes());
    CZaraChartSeries* pLine = AddLine(chart);
    CZaraChartSeries* pBar = new CZaraChartBarSeries(&chart, 8, 1);
    chart.AddSeries(pBar);
    chart.GetSeries(5, TRUE);  // leaves empty slots
    EXPECT_TRUE(chart.HasSeriesWithAxes());
    // NULL counts visible series of any kind: the pie, the line, the bar and the one created at
    // index 5. The empty slots 3 and 4 are skipped.
    EXPECT_EQ(4, chart.GetSeriesCountOfKind(NULL));
    // The created series is a line by default, so it counts along with pLine.
    EXPECT_EQ(2, chart.GetSeriesCountOfKind(RUNTIME_CLASS(CZaraLineChartImpl)));
    EXPECT_EQ(1, chart.GetSeriesCountOfKind(RUNTIME_CLASS(CZaraBarChartImpl)));

    pLine->SetVisible(FALSE);
    pBar->SetVisible(FALSE);
    chart.GetSeries(5)->SetVisible(FALSE);
    // Just the pie is still visible, and a pie has no axes.
    EXPECT_FALSE(chart.HasSeriesWithAxes());
    EXPECT_EQ(1, chart.GetSeriesCountOfKind(NULL));
}

TEST(ChartSeriesTest, PointFormatsAndSetters)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddLine(chart, 2);
    const DAROChartFormatSeries* pSeriesFormat = &pSeries->GetSeriesFormat();
    EXPECT_EQ(pSeriesFormat, pSeries->GetDataPointFormat(-1, TRUE));
    // The series has two points, so index 5 is out of range and gives the series' format, although
    // TRUE asks for a format to be made.
    EXPECT_EQ(pSeriesFormat, pSeries->GetDataPointFormat(5, TRUE));
    // Point 0 has no format of its own. FALSE returns the series' format instead and creates
    // nothing, which the null below confirms.
    EXPECT_EQ(pSeriesFormat, pSeries->GetDataPointFormat(0, FALSE));
    EXPECT_EQ(nullptr, pSeries->GetDataPointAt(0)->GetFormat());

    chart.SetDirty(FALSE);
    // The last argument names the point. Setting options for point 1 gives it a format of its own,
    // so the marker shape of the series stays 0.
    pSeries->SetMarkerOptions(3, TRUE, 12, 1);
    EXPECT_TRUE(chart.IsDirty());
    DAROChartFormatSeries* pOwn = pSeries->GetDataPointFormat(1, FALSE);
    ASSERT_NE(pSeriesFormat, pOwn);
    EXPECT_EQ(3, pOwn->m_marker.m_nShape);
    EXPECT_EQ(0, pSeriesFormat->m_marker.m_nShape);

    // Colour index of a point, else the series'.
    pSeries->SetColorIndex(-1, 4);
    // Point 1 answers with its own 9, while point 0 has no index set and falls back to the series'
    // 4.
    pSeries->SetColorIndex(1, 9);
    EXPECT_EQ(4, pSeries->GetColorIndex(0));
    EXPECT_EQ(9, pSeries->GetColorIndex(1));
    EXPECT_EQ(4, pSeries->GetColorIndex(-1));
}

TEST(ChartSeriesTest, EffectsUpdateWhileDirtyAndAreDeletedWithTheChart)
{
    int nLive = 0;
    {
        CZaraChartVisualObject chart;
        CCountingEffect* pFirst = new CCountingEffect(nLive);
        chart.AddEffect(pFirst);
        chart.AddEffect(new CCountingEffect(nLive));
        EXPECT_EQ(2, chart.GetEffectCount());

        chart.SetDirty(TRUE);
        // The effect ignores the graphics manager it is given, so NULL will do. The update runs
        // because the chart is dirty; the second call, on a chart marked as not dirty, leaves the
        // count at 1.
        chart.OnCalcEffects(NULL);
        EXPECT_EQ(1, pFirst->m_nUpdates);
        chart.SetDirty(FALSE);
        chart.OnCalcEffects(NULL);
        EXPECT_EQ(1, pFirst->m_nUpdates);

        chart.RemoveAllEffects();
        EXPECT_EQ(0, nLive);
        // Put in after the removal so that the chart's destructor, too, has an effect to delete.
        chart.AddEffect(new CCountingEffect(nLive));
    }
    EXPECT_EQ(0, nLive);
}

TEST(ChartSeriesTest, SwappingTheGradientDirectionTurnsLinearFillsOfTheSeriesAndOfPointsWithTheirOwnFormat)
{
    const CZaraColor red(1.0, 0.0, 0.0, 1.0);
    const CZaraColor blue(0.0, 0.0, 1.0, 1.0);
    // A default colour as the second one leaves the fill without a gradient to turn: the last row
    // keeps type 1 and its colours.
    const CZaraColor none;
    // Types turn in pairs: 1 with 2 and 5 with 6, exchanging the colours, and 17 with 18, keeping
    // them. Types 3 and 8 have no partner and stay as they are.
    const struct {
        int nType;
        CZaraColor second;
        int nTypeAfter;
        BOOL bColoursSwapped;
    } cases[] = {{1, blue, 2, TRUE},  {2, blue, 1, TRUE},   {5, blue, 6, TRUE},  {6, blue, 5, TRUE},
                 {17, blue, 18, FALSE}, {18, blue, 17, FALSE}, {3, blue, 3, FALSE}, {8, blue, 8, FALSE},
                 {1, none, 1, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nType);
        CTestChart chart;
        CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pLine);
        for (double v : {1.0, 2.0})
            pLine->AddDataPointY(v);
        // TRUE gives point 0 a format of its own, apart from the series' one filled on the next
        // line. Point 1 gets none and shows the series' fill.
        pLine->GetDataPointFormat(0, TRUE)->m_elementFormat.Fill().SetColors(red, c.second, c.nType);
        pLine->GetDataPointFormat(-1, FALSE)->m_elementFormat.Fill().SetColors(blue, red, 1);
        pLine->SwapGradientDirection();

        const CZaraBrush& fill = pLine->GetDataPointFormat(0, FALSE)->m_elementFormat.Fill();
        EXPECT_EQ(c.nTypeAfter, fill.GetGradientType());
        // In the first row red to blue of type 1 becomes blue to red of type 2, so the second
        // colour is expected first.
        EXPECT_TRUE(fill.GetColor() == (c.bColoursSwapped ? c.second : red));
        EXPECT_TRUE(fill.GetGradientColor() == (c.bColoursSwapped ? red : c.second));
        // The series format turns once; a point without a format stays without one.
        const CZaraBrush& series = pLine->GetDataPointFormat(-1, FALSE)->m_elementFormat.Fill();
        // Blue to red of type 1 turns into red to blue of type 2. Turning it again for point 1,
        // which falls back on this format, would lead back to the start.
        EXPECT_EQ(2, series.GetGradientType());
        EXPECT_TRUE(series.GetColor() == red);
        EXPECT_TRUE(series.GetGradientColor() == blue);
        EXPECT_EQ(nullptr, pLine->GetDataPointAt(1)->GetFormat());
    }
}

TEST(ChartSeriesTest, PointsAddedToAColourEachPointSeriesTakeTheirOwnColours)
{
    // The pie is in the chart before its points arrive, a line follows it
    // and a second pie after that.
    CZaraChartVisualObject chart;
    CZaraChartSeries* pPie = AddPie(chart, 0);
    CZaraChartSeries* pLine = AddLine(chart);
    for (int i = 0; i < 3; i++)
        pPie->AddDataPointY(i + 1.0);
    // The pie was numbered while empty, so each added point has to bring the numbering up to date;
    // otherwise the points would not hold 0, 1 and 2.
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(k, pPie->GetColorIndex(k)) << k;
    // Numbering restarts after the titled pie.
    EXPECT_EQ(0, pLine->GetColorIndex(-1));
    // The line after the pie took 0, so the next series gets 1.
    EXPECT_EQ(1, chart.GetNextColorIndex());
}

TEST(ChartSeriesTest, BindingAnXAxisPlacesThePrimaryAxisPointsAndHandsOnTheIndex)
{
    // Areas, stock items and long lines stand on the tick marks, the other
    // kinds between them, whatever the chart's own kind.
    struct Case {
        int nCategory;
        BOOL bBetween;
    };
    const Case cases[] = {{11, FALSE}, {14, FALSE}, {15, FALSE}, {1, TRUE}, {8, TRUE}, {13, TRUE}};
    for (const Case& c : cases) {
        CTestChart chart;
        CZaraChartAxis* pX = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
        // The axis starts with the opposite of the expected value, so the check passes just when
        // adding the series really sets it.
        pX->SetDisplayDataBetweenTickMarks(!c.bBetween);
        // The base class serves for each row, so the category number alone decides where the
        // points stand.
        CZaraChartSeries* pSeries = new CZaraChartSeries(&chart, c.nCategory, 1);
        chart.AddSeries(pSeries);
        EXPECT_EQ(pX, pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X)) << c.nCategory;
        EXPECT_EQ(c.bBetween, pX->IsDisplayDataBetweenTickMarks()) << c.nCategory;
    }

    // Error bars on an area series leave its points on the tick marks.
    CTestChart chart;
    CZaraChartAreaSeries* pArea = new CZaraChartAreaSeries(&chart, 11, 1);
    chart.AddSeries(pArea);
    pArea->AddDataPointY(1.0);
    pArea->AddDataPointY(2.0);
    CZaraChartTrendFormula formula(DAROChartTrendLinear);
    pArea->SetErrorBars(formula, -1);
    EXPECT_FALSE(chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X)->IsDisplayDataBetweenTickMarks());

    // A series that counts by index makes the X axis it is bound to count by it.
    CZaraChartSeries* pLine = AddLine(chart, 3);
    // Index mode is switched on while the line is bound to the primary X axis. The secondary one
    // learns of it when the line is bound to it below, and has no indexed series until then.
    pLine->SetIndexMode(TRUE);
    CZaraChartAxis* pSecondX = chart.GetChartAxis(CZaraChartVisualObject::AXIS_SECONDARY_X);
    ASSERT_EQ(nullptr, pSecondX->GetIndexedSeries());
    pLine->SetRelatedAxis(pSecondX, CZaraChartSeries::AXIS_X);
    EXPECT_EQ(pLine, pSecondX->GetIndexedSeries());
}
