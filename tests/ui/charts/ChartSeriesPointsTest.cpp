// A series' data points: the add forms, bulk addition, finding, removing,
// moving and copying points, and binding the series' axes.

#include <climits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HeapCheck.h"
#include "CZaraChartAxisX.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartHistoricalLineSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartShape3DCube.h"
#include "CZaraChartTrendFormula.h"
#include "ChartTestHelpers.h"

namespace {

// Wrong ownership does not show in the values a test reads, so tests that hand over, replace or
// delete objects end with this call. It uses EXPECT, so a failure is recorded without leaving the
// test. Whatever is to be covered must be deleted before the call.
void ExpectHeapsValid()
{
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

// A line series on the chart's primary axes.
class ChartSeriesPointsTest : public ::testing::Test {
protected:
    // The series is created on the heap and handed to m_chart by AddSeries. The fixture has no
    // delete for it, so tests must not delete it either.
    ChartSeriesPointsTest()
    {
        m_pSeries = new CZaraChartLineSeries(&m_chart, 1, 1);
        m_chart.AddSeries(m_pSeries);
    }
    // Takes the number without asking whether the value is empty, so use it where a Y is known to
    // be stored. Tests that may meet an empty place check GetDataPointAt or Value(...).IsEmpty()
    // first.
    double Y(int nIndex) const { return m_pSeries->GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y).GetValue(); }
    // Returns the value object rather than its number, so that a test can tell "no value" from a
    // stored 0.
    CZaraChartValue Value(int nIndex, int nComponent) const
    {
        return m_pSeries->GetDataPointValue(nIndex, nComponent);
    }
    // Adds one point per value in the order given. Several tests pass 0, 1, 2 and so on, so a
    // point's Y equals its first index, and after a move or removal the Y tells where the point
    // came from.
    void AddYs(std::initializer_list<double> values)
    {
        for (double v : values)
            m_pSeries->AddDataPointY(v);
    }

    CTestChart m_chart;
    // Points to the series m_chart received in the constructor; it is valid as long as the chart
    // keeps that series.
    CZaraChartSeries* m_pSeries = NULL;
};

}  // namespace

TEST_F(ChartSeriesPointsTest, EveryAddFormBuildsItsPointAndWidensTheRanges)
{
    DAROChartFormatSeries format;
    format.m_nCurveType = 3;
    // The arguments are Y first, then X: this point has Y 5 and X 2. The add forms return the
    // index of the new point, so the five calls must answer 0 to 4 in turn.
    EXPECT_EQ(0, m_pSeries->AddDataPointXY(5.0, 2.0, &format, 7));
    EXPECT_EQ(1, m_pSeries->AddDataPointText(L"North", 8.0));
    EXPECT_EQ(2, m_pSeries->AddDataPointXOnly(4.0, 3));
    EXPECT_EQ(3, m_pSeries->AddEmptyDataPoint(9));
    EXPECT_EQ(4, m_pSeries->AddEmptyDataPointText(L"South", 0, &format));

    // Y and X, the point's own format and user data.
    EXPECT_EQ(5.0, Y(0));
    EXPECT_EQ(2.0, Value(0, CZaraChartValue::COMPONENT_X).GetValue());
    ASSERT_NE(nullptr, m_pSeries->GetDataPointAt(0)->GetFormat());
    EXPECT_EQ(3, m_pSeries->GetDataPointAt(0)->GetFormat()->m_nCurveType);
    EXPECT_EQ(7, m_pSeries->GetDataPointAt(0)->m_nUserValue);
    EXPECT_TRUE(m_pSeries->HasXValues());
    // The category text goes to the point and to the X axis' labels.
    EXPECT_EQ(CString(L"North"), m_pSeries->GetDataPointAt(1)->GetCategoryName());
    EXPECT_EQ(nullptr, m_pSeries->GetDataPointAt(1)->GetFormat());
    const CZaraChartAxisX* pAxisX = DYNAMIC_DOWNCAST(CZaraChartAxisX, m_pSeries->GetRelatedAxis(0));
    // DYNAMIC_DOWNCAST gives NULL when the axis is of another class, so the test has to stop here
    // before it reads the labels.
    ASSERT_NE(nullptr, pAxisX);
    // The label of point 4 needs five entries, though the points at 0, 2 and 3 were given no text:
    // labels are stored by point index, not packed together.
    ASSERT_GE(pAxisX->m_arCategoryNames.GetSize(), 5);
    EXPECT_EQ(CString(L"North"), pAxisX->m_arCategoryNames[1]);
    EXPECT_EQ(CString(L"South"), pAxisX->m_arCategoryNames[4]);
    // X only: no Y value.
    EXPECT_TRUE(Value(2, CZaraChartValue::COMPONENT_Y).IsEmpty());
    EXPECT_EQ(4.0, Value(2, CZaraChartValue::COMPONENT_X).GetValue());
    EXPECT_EQ(3, m_pSeries->GetDataPointAt(2)->m_nUserValue);
    // Empty points count as 0 in empty-value mode 0.
    EXPECT_TRUE(m_pSeries->IsDataPointEmpty(3));
    EXPECT_EQ(9, m_pSeries->GetDataPointAt(3)->m_nUserValue);
    EXPECT_EQ(CString(L"South"), m_pSeries->GetDataPointAt(4)->GetCategoryName());
    // The smallest Y given is 5, so the minimum of 0 comes from the two empty points at 3 and 4.
    // The maximum of 8 is the text point's.
    EXPECT_EQ(0.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(8.0, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    // Points 0 and 2 alone were given an X, 2 and 4. The other points do not enter the X range
    // with their index; point 1 would otherwise pull the minimum down to 1.
    EXPECT_EQ(2.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_X).GetValue());
    EXPECT_EQ(4.0, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_X).GetValue());

    // A copy is deep: its own format and texts, not the source's.
    CZaraChartDataPoint source(6.0);
    source.m_strDataLabelText = L"six";
    source.SetFormat(format);
    EXPECT_EQ(5, m_pSeries->AddDataPointCopy(source));
    CZaraChartDataPoint* pCopy = m_pSeries->GetDataPointAt(5);
    ASSERT_NE(&source, pCopy);
    EXPECT_EQ(6.0, Y(5));
    EXPECT_EQ(CString(L"six"), pCopy->m_strDataLabelText);
    ASSERT_NE(nullptr, pCopy->GetFormat());
    // The two formats must be separate objects, because the source and the series' point each
    // release their own.
    EXPECT_NE(source.GetFormat(), pCopy->GetFormat());
}

TEST_F(ChartSeriesPointsTest, BulkAdditionTakesXAndSizeWhereTheirArraysReach)
{
    CArray<double, double> arY, arX, arSize;
    for (double v : {3.0, 1.0, 4.0})
        arY.Add(v);
    arX.Add(10.0);
    arX.Add(20.0);
    arSize.Add(0.5);
    // One point is added beforehand so that the bulk values start at index 1. Bulk element k then
    // lands at 1 + k: Y 3, 1, 4 at places 1, 2, 3, X 10, 20 at places 1, 2, and size 0.5 at place
    // 1.
    m_pSeries->AddDataPointY(2.0);
    m_pSeries->AddDataPoints(arY, &arX, &arSize, FALSE);
    ASSERT_EQ(4, m_pSeries->GetDataPointCount());
    EXPECT_EQ(1.0, Y(2));
    EXPECT_EQ(20.0, Value(2, CZaraChartValue::COMPONENT_X).GetValue());
    // The X array has two elements for three Y values. The third point is still added, with its X
    // left empty rather than 0.
    EXPECT_TRUE(Value(3, CZaraChartValue::COMPONENT_X).IsEmpty());
    EXPECT_EQ(0.5, Value(1, CZaraChartValue::COMPONENT_SIZE).GetValue());
    EXPECT_TRUE(Value(2, CZaraChartValue::COMPONENT_SIZE).IsEmpty());
    // Without the recalculation the ranges still hold the first point only.
    EXPECT_EQ(2.0, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    // An empty Y array is a valid call that adds no point; NULL stands for absent X and size
    // arrays.
    m_pSeries->AddDataPoints(CArray<double, double>(), NULL, NULL, TRUE);
    EXPECT_EQ(4, m_pSeries->GetDataPointCount());
    // With the optional arguments left out the ranges are brought up to date: the count goes from
    // 4 to 7 and the Y range becomes 1 to 4.
    m_pSeries->AddDataPoints(arY);
    EXPECT_EQ(7, m_pSeries->GetDataPointCount());
    EXPECT_EQ(4.0, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(1.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
}

TEST_F(ChartSeriesPointsTest, RemovingARunClosesTheGapAndRunsOutsideAreIgnored)
{
    AddYs({0.0, 1.0, 2.0, 3.0, 4.0});
    // The pointer is kept to follow one point object through the removal: its index changes, its
    // identity does not.
    CZaraChartDataPoint* pFour = m_pSeries->GetDataPointAt(4);
    EXPECT_EQ(4, m_pSeries->FindDataPointIndex(pFour));
    // A point that belongs to no series is looked up by address and answers -1.
    CZaraChartDataPoint foreign;
    EXPECT_EQ(-1, m_pSeries->FindDataPointIndex(&foreign));

    struct Case {
        int nStart;
        int nCount;
    };
    // A negative start, a negative count, a run that passes the end (3 + 3 = 6 of 5 points) and a
    // start just past the last point. The third is refused as a whole, not cut to the two points
    // that exist.
    for (const Case& c : {Case{-1, 1}, Case{0, -1}, Case{3, 3}, Case{5, 1}}) {
        m_pSeries->RemoveDataPoints(c.nStart, c.nCount);
        EXPECT_EQ(5, m_pSeries->GetDataPointCount()) << c.nStart << " " << c.nCount;
    }
    // Takes out places 1 and 2 of 0, 1, 2, 3, 4, which leaves 0, 3, 4. The point with Y 4 moves
    // from index 4 to index 2.
    m_pSeries->RemoveDataPoints(1, 2, TRUE);
    ASSERT_EQ(3, m_pSeries->GetDataPointCount());
    EXPECT_EQ(0.0, Y(0));
    EXPECT_EQ(3.0, Y(1));
    EXPECT_EQ(2, m_pSeries->FindDataPointIndex(pFour));
    // A run that ends exactly at the count is within range, so the last three points can go in one
    // call.
    m_pSeries->RemoveDataPoints(0, 3);
    EXPECT_EQ(0, m_pSeries->GetDataPointCount());
    ExpectHeapsValid();
}

// Moving used to leave the point at its old place too: the series then
// deleted it twice.
TEST_F(ChartSeriesPointsTest, MovedPointsLeaveEmptyPlacesAndAreOwnedOnce)
{
    AddYs({0.0, 1.0, 2.0, 3.0, 4.0});
    // Comparing this pointer after the move shows that the point object itself is carried over,
    // not a copy of it.
    CZaraChartDataPoint* pOne = m_pSeries->GetDataPointAt(1);
    // The arguments are start, target and count. Places 0 and 1 go to 3 and 4, taking the place of
    // the points there, so the series becomes empty, empty, 2, 0, 1 and keeps its count of 5.
    m_pSeries->MoveDataPoints(0, 3, 2);
    ASSERT_EQ(5, m_pSeries->GetDataPointCount());
    EXPECT_EQ(nullptr, m_pSeries->GetDataPointAt(0));
    EXPECT_EQ(nullptr, m_pSeries->GetDataPointAt(1));
    EXPECT_EQ(0.0, Y(3));
    EXPECT_EQ(pOne, m_pSeries->GetDataPointAt(4));
    EXPECT_EQ(4, m_pSeries->FindDataPointIndex(pOne));

    // Beyond the end the series grows; a move onto itself changes nothing.
    m_pSeries->MoveDataPoints(2, 6, 1);
    ASSERT_EQ(7, m_pSeries->GetDataPointCount());
    EXPECT_EQ(2.0, Y(6));
    EXPECT_EQ(nullptr, m_pSeries->GetDataPointAt(5));
    m_pSeries->MoveDataPoints(6, 6, 1);
    EXPECT_EQ(2.0, Y(6));
    // Starts outside the points do nothing.
    m_pSeries->MoveDataPoints(7, 0, 1);
    // A negative target is refused just as a start outside the points is.
    m_pSeries->MoveDataPoints(0, -1, 1);
    EXPECT_EQ(7, m_pSeries->GetDataPointCount());

    // m_chart outlives the test body, so the points are deleted here to have their release covered
    // by the heap check. By now places 0, 1, 2 and 5 hold NULL, which the removal has to pass
    // over.
    m_pSeries->RemoveAllDataPoints();
    ExpectHeapsValid();
}

// A run moved forward by less than its length lands on itself: it used to
// delete its own points before they moved.
TEST_F(ChartSeriesPointsTest, ARunMovedOntoItselfKeepsEveryPoint)
{
    // Each case starts from Y 0, 1, 2, 3. Moving 0 to 2 with count 4 puts the points at 2 to 5, so
    // the series grows to six places. Moving 2 to 3 with count 5 finds just two points from the
    // start on, and the run is cut to those two, giving 0, 1, empty, 2, 3. RemoveDataPoints
    // refuses such a run instead.
    struct Case {
        int nFrom;
        int nTo;
        int nCount;
        // Y of every place after the move, -1 for an empty place.
        std::vector<double> expected;
    } cases[] = {
        {0, 1, 3, {-1.0, 0.0, 1.0, 2.0}},
        {1, 2, 2, {0.0, -1.0, 1.0, 2.0}},
        {0, 2, 4, {-1.0, -1.0, 0.0, 1.0, 2.0, 3.0}},
        {2, 3, 5, {0.0, 1.0, -1.0, 2.0, 3.0}},
        // Backward and apart, as before.
        {1, 0, 3, {1.0, 2.0, 3.0, -1.0}},
        {0, 3, 1, {-1.0, 1.0, 2.0, 0.0}},
        {3, 0, 1, {3.0, 1.0, 2.0, -1.0}},
    };
    for (const Case& c : cases) {
        // The cases share the fixture's series, so the places and any growth left by the previous
        // case must go first.
        m_pSeries->RemoveAllDataPoints();
        AddYs({0.0, 1.0, 2.0, 3.0});
        m_pSeries->MoveDataPoints(c.nFrom, c.nTo, c.nCount);
        std::vector<double> moved;
        // The whole series is read back, so a wrong count fails the comparison as well as a wrong
        // place. -1 can mark an empty place because the points' Y values are 0 to 3.
        for (int i = 0; i < m_pSeries->GetDataPointCount(); i++)
            moved.push_back(m_pSeries->GetDataPointAt(i) != NULL ? Y(i) : -1.0);
        EXPECT_EQ(c.expected, moved) << c.nFrom << " " << c.nTo << " " << c.nCount;
    }
    m_pSeries->RemoveAllDataPoints();
    ExpectHeapsValid();
}

// A count whose sum with the start passes INT_MAX used to wrap below the
// point count and pass the range check.
TEST_F(ChartSeriesPointsTest, RunsOfHugeCountsAreRefusedNotWrapped)
{
    AddYs({0.0, 1.0, 2.0});
    // The start is valid and the count alone is too large: 1 + INT_MAX does not fit an int. The
    // run is refused, so no point goes.
    m_pSeries->RemoveDataPoints(1, INT_MAX);
    EXPECT_EQ(3, m_pSeries->GetDataPointCount());
    // Here it is the target plus the count that passes the limit, INT_MAX - 1 + 2, while the run
    // of two from place 0 lies within the three points.
    m_pSeries->MoveDataPoints(0, INT_MAX - 1, 2);
    EXPECT_EQ(3, m_pSeries->GetDataPointCount());
    EXPECT_EQ(0.0, Y(0));
    ExpectHeapsValid();
}

// Through the base class a long series used to take the base's removal and
// move, which index the base's own (empty) point array.
TEST(ChartLongSeriesPointsTest, RemovingAndMovingThroughTheBaseReachTheLongSeries)
{
    CTestChart chart;
    auto* pLong = new CZaraChartLongSeries(&chart, 10, 10);
    chart.AddSeries(pLong);
    // SetDataPoint takes Y, X and then the index, so place i holds Y 10 * i at X i. Setting the
    // index equal to the count appends a place.
    for (int i = 0; i < 5; i++)
        pLong->SetDataPoint(10.0 * i, i, i);
    // The calls below go through the base type on purpose: they reach the long series' own arrays
    // only by virtual dispatch.
    CZaraChartSeries* pSeries = pLong;
    ASSERT_EQ(5, pSeries->GetDataPointCount());
    // Leaves the pairs with Y 0, 30, 40, so place 1 now answers 30.
    pSeries->RemoveDataPoints(1, 2);
    ASSERT_EQ(3, pSeries->GetDataPointCount());
    EXPECT_EQ(30.0, pSeries->GetDataPointValue(1, CZaraChartValue::COMPONENT_Y).GetValue());
    // Target 3 is one past the last place: the count grows to 4 and the pair moves with both its Y
    // and its X.
    pSeries->MoveDataPoints(0, 3, 1);
    ASSERT_EQ(4, pSeries->GetDataPointCount());
    EXPECT_EQ(0.0, pSeries->GetDataPointValue(3, CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(0.0, pSeries->GetDataPointValue(3, CZaraChartValue::COMPONENT_X).GetValue());
    // A count past INT_MAX is refused here too.
    pSeries->MoveDataPoints(0, INT_MAX - 1, 3);
    EXPECT_EQ(4, pSeries->GetDataPointCount());
}

// The setters used to size the arrays to the index plus one: at INT_MAX that
// wrapped, nothing grew and the value went past the end of the arrays.
TEST(ChartLongSeriesPointsTest, SettersRefuseTheIndexWhoseCountAnIntCannotHold)
{
    CTestChart chart;
    auto* pLong = new CZaraChartLongSeries(&chart, 10, 10);
    chart.AddSeries(pLong);
    for (int i = 0; i < 3; i++)
        pLong->SetDataPoint(10.0 * i, i, i);
    // The test reads no result from SetDataPoint, so its refusal shows in the unchanged count and
    // values below. Index INT_MAX would need INT_MAX + 1 places.
    pLong->SetDataPoint(99.0, 99.0, INT_MAX);
    EXPECT_FALSE(pLong->SetDataPointValue(INT_MAX, 98.0, CZaraChartValue::COMPONENT_Y));
    EXPECT_FALSE(pLong->SetDataPointValue(INT_MAX, 97.0, CZaraChartValue::COMPONENT_X));
    ASSERT_EQ(3, pLong->GetDataPointCount());
    // The old pairs are compared too, since a refused index must leave the arrays' contents alone
    // and not just their size.
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(10.0 * i, pLong->GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue());
        EXPECT_EQ(i, pLong->GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue());
    }
    // The next index is still taken.
    EXPECT_TRUE(pLong->SetDataPointValue(3, 30.0, CZaraChartValue::COMPONENT_Y));
    EXPECT_EQ(4, pLong->GetDataPointCount());
    ExpectHeapsValid();
}

TEST_F(ChartSeriesPointsTest, CopiesAreTheCallersAndStandInForEmptyPlaces)
{
    AddYs({1.0, 2.0});
    DAROChartFormatSeries format;
    format.m_nCurveType = 2;
    m_pSeries->AddDataPointY(3.0, &format);
    // Y 1, 2, 3 becomes 1, empty, 3, 2. The point with its own format stays at place 2, and the
    // one with Y 2 is now at place 3.
    m_pSeries->MoveDataPoints(1, 3, 1);  // place 1 empty

    CArray<CZaraChartDataPoint*, CZaraChartDataPoint*> arCopies;
    // If this entry stayed, the array would hold five elements instead of four and each copy would
    // sit one place too far.
    arCopies.Add(NULL);  // emptied first
    ASSERT_EQ(4, m_pSeries->CopyDataPointsTo(arCopies));
    ASSERT_EQ(4, arCopies.GetSize());
    EXPECT_EQ(1.0, arCopies[0]->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_NE(m_pSeries->GetDataPointAt(0), arCopies[0]);
    // An empty place yields a point object without values rather than NULL, so the copies keep the
    // series' indices and can be used without a null check.
    EXPECT_TRUE(arCopies[1]->m_arComponentValues.IsAllEmpty());
    ASSERT_NE(nullptr, arCopies[2]->GetFormat());
    EXPECT_NE(m_pSeries->GetDataPointAt(2)->GetFormat(), arCopies[2]->GetFormat());
    EXPECT_EQ(2, arCopies[2]->GetFormat()->m_nCurveType);
    EXPECT_EQ(nullptr, arCopies[2]->GetShape3D());
    EXPECT_EQ(2.0, arCopies[3]->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue());
    for (INT_PTR i = 0; i < arCopies.GetSize(); i++)
        delete arCopies[i];
    ExpectHeapsValid();
}

// A copied point keeps its label's place; the wrapped flag and the far end
// of the connector line belong to the last layout and start afresh.
TEST(ChartSeriesPointCopiesTest, EveryCopyKeepsTheLabelsPlaceButNotItsLayoutOnlyState)
{
    // The three ways of copying a point run through the same checks. The lambdas capture nothing,
    // which lets them convert to the plain function pointer.
    struct Case {
        LPCWSTR pszRoute;
        // The copy of the source's point 0; arKeep holds copies the caller owns.
        const CZaraChartDataPoint* (*pfnCopy)(CZaraChartSeries& source, CZaraChartSeries& target,
                                               CArray<CZaraChartDataPoint*, CZaraChartDataPoint*>& arKeep);
    } cases[] = {
        {L"AddDataPointCopy",
         [](CZaraChartSeries& source, CZaraChartSeries& target, CArray<CZaraChartDataPoint*, CZaraChartDataPoint*>&)
             -> const CZaraChartDataPoint* {
             const int nIndex = target.AddDataPointCopy(*source.GetDataPointAt(0));
             return target.GetDataPointAt(nIndex);
         }},
        {L"CopyFrom",
         [](CZaraChartSeries& source, CZaraChartSeries& target, CArray<CZaraChartDataPoint*, CZaraChartDataPoint*>&)
             -> const CZaraChartDataPoint* {
             // Copies the whole series, so the source's point 0 is found at the target's index 0.
             target.CopyFrom(source);
             return target.GetDataPointAt(0);
         }},
        {L"CopyDataPointsTo",
         [](CZaraChartSeries& source, CZaraChartSeries&, CArray<CZaraChartDataPoint*, CZaraChartDataPoint*>& arKeep)
             -> const CZaraChartDataPoint* {
             // The copies made here belong to the caller, so they go into arKeep, which must
             // outlive the returned pointer. The other two routes leave arKeep empty because the
             // target series owns their copy.
             return source.CopyDataPointsTo(arKeep) > 0 ? arKeep[0] : NULL;
         }},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        auto* pSource = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pSource);
        auto* pTarget = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pTarget);
        pSource->AddDataPointY(4.0);
        // The option comes first and the point's index second; SetDataPointLabelLine below takes
        // the index first.
        ASSERT_TRUE(pSource->SetDataPointLabelOption(3, 0));
        ASSERT_TRUE(pSource->SetDataPointLabelLine(0, CZaraPoint(1.0, 2.0), CZaraPoint(3.0, 4.0), CZaraPoint(5.0, 6.0)));
        CZaraChartDataPoint* pPoint = pSource->GetDataPointAt(0);
        // The label's rectangle, angle and distance get distinct values, so a copy that lost one
        // of them would be noticed.
        pPoint->m_rectLabel = CZaraRect(10.0, 20.0, 30.0, 40.0);
        pPoint->m_nLabelAngle = 45;
        pPoint->m_dblLabelDistance = 7.5;

        CArray<CZaraChartDataPoint*, CZaraChartDataPoint*> arKeep;
        const CZaraChartDataPoint* pCopy = c.pfnCopy(*pSource, *pTarget, arKeep);
        ASSERT_NE(nullptr, pCopy) << c.pszRoute;
        EXPECT_NE(pPoint, pCopy) << c.pszRoute;
        EXPECT_EQ(0, pCopy->IsDataLabelWrapped()) << c.pszRoute;
        EXPECT_EQ(pPoint->m_ptScreen1, pCopy->m_ptScreen1) << c.pszRoute;
        EXPECT_EQ(pPoint->m_ptScreen2, pCopy->m_ptScreen2) << c.pszRoute;
        // The line was set with (5, 6) as its last point, yet the copy must hold a default point
        // there, while the first two points are carried over.
        EXPECT_EQ(CZaraPoint(), pCopy->m_ptScreen3) << c.pszRoute;
        EXPECT_EQ(CZaraRect(10.0, 20.0, 30.0, 40.0), pCopy->m_rectLabel) << c.pszRoute;
        EXPECT_EQ(45, pCopy->m_nLabelAngle) << c.pszRoute;
        EXPECT_EQ(7.5, pCopy->m_dblLabelDistance) << c.pszRoute;
        // Done after the last use of pCopy, which for CopyDataPointsTo points into this array.
        for (INT_PTR i = 0; i < arKeep.GetSize(); i++)
            delete arKeep[i];
    }
    ExpectHeapsValid();
}

TEST_F(ChartSeriesPointsTest, PointShapesAreOwnedReplacedAndCloned)
{
    AddYs({1.0, 2.0});
    // The series becomes 1, empty, 2, with three places. Place 1 serves below as an index within
    // range that has no point.
    m_pSeries->MoveDataPoints(1, 2, 1);  // place 1 empty
    EXPECT_EQ(nullptr, m_pSeries->GetDataPointShape3D(0));

    // The point takes over the new shape, so the test does not delete it.
    m_pSeries->SetDataPointShape3D(new CZaraChartShape3DCube(CZaraRect(0.0, 0.0, 1.0, 1.0), 0.0, 1.0), 0);
    CZaraChartShape3D* pFirst = m_pSeries->GetDataPointShape3D(0);
    ASSERT_NE(nullptr, pFirst);
    // Setting a shape deletes the one it replaces. With the same pointer that would destroy the
    // shape the point goes on using, so the call has to leave it alone.
    m_pSeries->SetDataPointShape3D(pFirst, 0);  // the same shape again stays
    EXPECT_EQ(pFirst, m_pSeries->GetDataPointShape3D(0));

    // Replacing deletes the old shape; the copy form keeps the caller's.
    CZaraChartShape3DCube box(CZaraRect(1.0, 2.0, 5.0, 6.0), 0.5, 2.0);
    // The box lives on the stack, so it has to be cloned. The point's earlier shape is deleted by
    // this call, and pFirst may not be used afterwards.
    m_pSeries->SetDataPointShape3DCopy(box, 0);
    CZaraChartShape3D* pCopy = m_pSeries->GetDataPointShape3D(0);
    ASSERT_NE(nullptr, pCopy);
    EXPECT_NE(static_cast<CZaraChartShape3D*>(&box), pCopy);
    // The clone must be a cube and not merely some shape; its eight model points are then compared
    // one by one.
    EXPECT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(CZaraChartShape3DCube)));
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(box.GetPoint(i, CZaraChartShape3D::POINTS_MODEL), pCopy->GetPoint(i, CZaraChartShape3D::POINTS_MODEL)) << i;

    // No point at the index: nothing happens, the caller keeps its shape.
    CZaraChartShape3DCube* pLoose = new CZaraChartShape3DCube(CZaraRect(0.0, 0.0, 1.0, 1.0), 0.0, 1.0);
    // An empty place, an index past the three places and a negative one. pLoose is offered three
    // times and must not be taken or deleted in any of them.
    for (int nIndex : {1, 5, -1}) {
        m_pSeries->SetDataPointShape3D(pLoose, nIndex);
        m_pSeries->SetDataPointShape3DCopy(box, nIndex);
        EXPECT_EQ(nullptr, m_pSeries->GetDataPointShape3D(nIndex)) << nIndex;
    }
    // This delete is valid because the refused calls left ownership with the test; had a point
    // taken the shape, it would be freed twice.
    delete pLoose;
    ExpectHeapsValid();
}

namespace series_points_tests {

// Tells how many values the series stores, whatever it answers.
class CStoringSeries : public CZaraChartSeries {
public:
    CStoringSeries(CZaraChartVisualObject* pChart, int nCategory) : CZaraChartSeries(pChart, nCategory, 1) {}
    // Reads the base's array directly. GetDataPointCount would not do here, as for a formula
    // series it answers the number of computed points.
    INT_PTR StoredPoints() const { return m_arDataPoints.GetSize(); }
    INT_PTR StoredCompactValues() const { return m_arCompactY.GetSize(); }
};

}  // namespace series_points_tests

// The bulk additions used to store their points beside the formula's.
TEST(ChartSeriesBulkPointsTest, AVirtualFormulaSeriesStoresNoBulkValues)
{
    // The last case asks for compact storage with category 21, so that the way compact values are
    // stored as point objects is covered as well.
    struct Case {
        LPCWSTR pszAddition;
        int nCategory;
        BOOL bCompact;
    } cases[] = {
        {L"points", 1, FALSE},
        {L"compact", 1, TRUE},
        {L"compact as points on 3-D", 21, TRUE},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        auto* pSeries = new series_points_tests::CStoringSeries(&chart, c.nCategory);
        chart.AddSeries(pSeries);
        CZaraChartVirtualFormula formula;
        formula.SetRange(0.0, 4.0);
        pSeries->SetFormula(formula);
        ASSERT_TRUE(pSeries->IsFormulaSeries()) << c.pszAddition;
        // Taken before the addition, so that the comparison below shows the bulk values left the
        // computed count unchanged.
        const int nComputed = pSeries->GetDataPointCount();
        CArray<double, double> arY;
        for (double v : {1.0, 2.0, 3.0})
            arY.Add(v);
        // The same array serves as Y, X and size. Their contents do not matter here, just that
        // something is offered for each component.
        if (c.bCompact)
            pSeries->AddDataPointsCompact(arY, &arY, &arY);
        else
            pSeries->AddDataPoints(arY, &arY, &arY);
        EXPECT_EQ(0, pSeries->StoredPoints()) << c.pszAddition;
        EXPECT_EQ(0, pSeries->StoredCompactValues()) << c.pszAddition;
        EXPECT_FALSE(pSeries->IsCompact()) << c.pszAddition;
        EXPECT_EQ(nComputed, pSeries->GetDataPointCount()) << c.pszAddition;
    }
    ExpectHeapsValid();
}

// The long kinds keep their values in arrays of their own: values added in
// bulk through the base used to go to the base's point array instead.
TEST(ChartLongSeriesPointsTest, BulkValuesAddedThroughTheBaseReachTheLongKinds)
{
    // The long data series starts without values and ends with the 3 added. The historical line is
    // a window of fixed length 5, so it holds 5 places whatever is added.
    struct Case {
        LPCWSTR pszKind;
        CZaraChartSeries* (*pfnCreate)(CZaraChartVisualObject* pChart);
        int nCount;
    } cases[] = {
        {L"long data", [](CZaraChartVisualObject* pChart) -> CZaraChartSeries* {
             return new CZaraChartLongSeries(pChart, 10, 10);
         },
         3},
        {L"historical line", [](CZaraChartVisualObject* pChart) -> CZaraChartSeries* {
             return new CZaraChartHistoricalLineSeries(pChart, 5, 0.0);
         },
         5},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        CZaraChartSeries* pSeries = c.pfnCreate(&chart);
        chart.AddSeries(pSeries);
        CArray<double, double> arY;
        for (double v : {1.0, 2.0, 3.0})
            arY.Add(v);
        pSeries->AddDataPoints(arY);
        ASSERT_EQ(c.nCount, pSeries->GetDataPointCount()) << c.pszKind;
        // The newest three values are the ones added.
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(i + 1.0, pSeries->GetDataPointValue(c.nCount - 3 + i, CZaraChartValue::COMPONENT_Y).GetValue())
                << c.pszKind << " " << i;
    }
}

namespace series_points_tests {

// Long kinds that write down which of their adds a call reached.
class CLoggingLongSeries : public CZaraChartLongSeries {
public:
    CLoggingLongSeries(CZaraChartVisualObject* pChart) : CZaraChartLongSeries(pChart, 10, 10) {}
    int AddDataPoint(CZaraChartDataPoint* pDataPoint) override
    {
        // Logs first and then forwards, so nested calls appear in the order they are made:
        // "xy;point;" means that the kind's AddDataPointXY went on to AddDataPoint.
        m_strLog += L"point;";
        return CZaraChartLongSeries::AddDataPoint(pDataPoint);
    }
    int AddDataPointY(double dblY, const DAROChartFormatSeries* pFormat = NULL, int nUserData = 0) override
    {
        m_strLog += L"y;";
        return CZaraChartLongSeries::AddDataPointY(dblY, pFormat, nUserData);
    }
    int AddDataPointXY(double dblY, double dblX, const DAROChartFormatSeries* pFormat = NULL,
                       int nUserData = 0) override
    {
        m_strLog += L"xy;";
        return CZaraChartLongSeries::AddDataPointXY(dblY, dblX, pFormat, nUserData);
    }
    CString m_strLog;
};

// Overrides AddValue, through which the window's adds are expected to pass, and AddDataPoint,
// which must stay out of the log because it would mean a point object was built.
class CLoggingWindow : public CZaraChartHistoricalLineSeries {
public:
    CLoggingWindow(CZaraChartVisualObject* pChart) : CZaraChartHistoricalLineSeries(pChart, 5, 0.0) {}
    int AddDataPoint(CZaraChartDataPoint* pDataPoint) override
    {
        m_strLog += L"point;";
        return CZaraChartHistoricalLineSeries::AddDataPoint(pDataPoint);
    }
    void AddValue(double dblValue, BOOL bRedraw = FALSE) override
    {
        m_strLog += L"value;";
        CZaraChartHistoricalLineSeries::AddValue(dblValue, bRedraw);
    }
    CString m_strLog;
};

}  // namespace series_points_tests

// The long kinds used to take texts, copies and X-Y pairs through the base,
// which builds a point object (a deep copy for a copy) for each value and
// hands it to AddDataPoint.
TEST(ChartLongSeriesPointsTest, TextsCopiesAndPairsGoThroughTheValueAddsOfTheKind)
{
    using series_points_tests::CLoggingLongSeries;
    using series_points_tests::CLoggingWindow;
    CZaraChartDataPoint pointY(7.0);
    pointY.m_strDataLabelText = L"seven";
    CZaraChartDataPoint pointXY(8.0);
    // The constructor sets just the Y, so pointY has no X while this point gets X 30. That
    // difference decides which add a copy of it takes.
    pointXY.SetComponentValue(30.0, CZaraChartValue::COMPONENT_X);
    // nIndex is both the expected result of the add and the place where the value is then read.
    // Without an X of its own a value answers its index: 1 in the long series, 4 in the window.
    // The long series keeps a given X of 30, while the window drops it and still answers 4.
    struct Case {
        LPCWSTR pszAdd;
        BOOL bWindow;
        int (*pfnAdd)(CZaraChartSeries& series, const CZaraChartDataPoint& pointY, const CZaraChartDataPoint& pointXY);
        LPCWSTR pszLog;
        int nIndex;
        double dblY;
        double dblX;
    } cases[] = {
        {L"text", FALSE,
         [](CZaraChartSeries& s, const CZaraChartDataPoint&, const CZaraChartDataPoint&) {
             return s.AddDataPointText(L"North", 6.0);
         },
         L"y;", 1, 6.0, 1.0},
        {L"copy", FALSE,
         [](CZaraChartSeries& s, const CZaraChartDataPoint& y, const CZaraChartDataPoint&) {
             return s.AddDataPointCopy(y);
         },
         L"y;", 1, 7.0, 1.0},
        {L"copy with X", FALSE,
         [](CZaraChartSeries& s, const CZaraChartDataPoint&, const CZaraChartDataPoint& xy) {
             return s.AddDataPointCopy(xy);
         },
         L"xy;point;", 1, 8.0, 30.0},
        {L"window text", TRUE,
         [](CZaraChartSeries& s, const CZaraChartDataPoint&, const CZaraChartDataPoint&) {
             return s.AddDataPointText(L"North", 6.0);
         },
         L"value;", 4, 6.0, 4.0},
        {L"window copy", TRUE,
         [](CZaraChartSeries& s, const CZaraChartDataPoint& y, const CZaraChartDataPoint&) {
             return s.AddDataPointCopy(y);
         },
         L"value;", 4, 7.0, 4.0},
        {L"window copy with X", TRUE,
         [](CZaraChartSeries& s, const CZaraChartDataPoint&, const CZaraChartDataPoint& xy) {
             return s.AddDataPointCopy(xy);
         },
         L"value;", 4, 8.0, 4.0},
        {L"window pair", TRUE,
         [](CZaraChartSeries& s, const CZaraChartDataPoint&, const CZaraChartDataPoint&) {
             return s.AddDataPointXY(9.0, 30.0);
         },
         L"value;", 4, 9.0, 4.0},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        CLoggingLongSeries* pLong = c.bWindow ? NULL : new CLoggingLongSeries(&chart);
        CLoggingWindow* pWindow = c.bWindow ? new CLoggingWindow(&chart) : NULL;
        // The two classes are siblings, so the conditional operator finds no common type by
        // itself; casting one branch to the base lets the other convert.
        CZaraChartSeries* pSeries = c.bWindow ? static_cast<CZaraChartSeries*>(pWindow) : pLong;
        chart.AddSeries(pSeries);
        // One pair is stored first, so the add lands at index 1. The window needs no such start:
        // it already has its 5 places, and a new value takes the last one, index 4.
        if (pLong != NULL)
            pLong->SetDataPoint(1.0, 0.0, 0);
        CString& strLog = c.bWindow ? pWindow->m_strLog : pLong->m_strLog;
        // Emptied after the set-up, so that the log holds nothing but what the add under test
        // calls.
        strLog.Empty();
        EXPECT_EQ(c.nIndex, c.pfnAdd(*pSeries, pointY, pointXY)) << c.pszAdd;
        EXPECT_STREQ(c.pszLog, strLog) << c.pszAdd;
        // Holds for both kinds: the long series grows from 1 to 2, and the window stays at 5,
        // which is its last index plus one.
        EXPECT_EQ(c.nIndex + 1, pSeries->GetDataPointCount()) << c.pszAdd;
        EXPECT_EQ(c.dblY, pSeries->GetDataPointValue(c.nIndex, CZaraChartValue::COMPONENT_Y).GetValue()) << c.pszAdd;
        EXPECT_EQ(c.dblX, pSeries->GetDataPointValue(c.nIndex, CZaraChartValue::COMPONENT_X).GetValue()) << c.pszAdd;
    }
    // The given points stay the caller's, unchanged.
    EXPECT_EQ(7.0, pointY.GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(CString(L"seven"), pointY.m_strDataLabelText);
    ExpectHeapsValid();
}

TEST_F(ChartSeriesPointsTest, AVirtualFormulaSeriesKeepsNoPoints)
{
    CZaraChartVirtualFormula formula;
    formula.SetRange(0.0, 4.0);
    m_pSeries->SetFormula(formula);
    ASSERT_TRUE(m_pSeries->IsFormulaSeries());
    // The formula supplies the values, so the point is not kept. The 0 returned is therefore not
    // the index of a stored point, as the NULL from GetDataPointAt(0) below shows.
    EXPECT_EQ(0, m_pSeries->AddDataPointY(5.0));
    EXPECT_EQ(0, m_pSeries->AddDataPointText(L"North", 5.0));
    EXPECT_EQ(nullptr, m_pSeries->GetDataPointAt(0));
    // Places without a point answer NULL, yet looking up NULL must give -1 and not the index of
    // such a place.
    EXPECT_EQ(-1, m_pSeries->FindDataPointIndex(NULL));
    ExpectHeapsValid();
}

TEST_F(ChartSeriesPointsTest, AxesAreBoundReplacedAndKnownAsCustom)
{
    // The chart and the series number their axes differently: the chart's axis 2 is bound as the
    // series' axis 0, its X, and the chart's axis 0 as the series' axis 1, its Y.
    CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    CZaraChartAxis* pY = m_chart.GetChartAxis(0);
    CZaraChartAxis* pY2 = m_chart.GetChartAxis(1);
    ASSERT_NE(nullptr, pY2);
    m_pSeries->SetRelatedAxes(pX, pY, NULL);
    EXPECT_EQ(pX, m_pSeries->GetRelatedAxis(0));
    EXPECT_EQ(pY, m_pSeries->GetRelatedAxis(1));
    EXPECT_EQ(nullptr, m_pSeries->GetRelatedAxis(2));
    EXPECT_FALSE(m_pSeries->UsesCustomAxes());

    // Replaces by pointer and not by slot: the place that held pY now holds pY2, and the X axis
    // stays.
    m_pSeries->ReplaceRelatedAxis(pY, pY2);
    EXPECT_EQ(pY2, m_pSeries->GetRelatedAxis(1));
    EXPECT_EQ(pX, m_pSeries->GetRelatedAxis(0));
    // An axis the series does not use changes nothing.
    m_pSeries->ReplaceRelatedAxis(pY, pX);
    EXPECT_EQ(pY2, m_pSeries->GetRelatedAxis(1));

    // A split axis counts as custom.
    pY2->m_dblSplitStartPercent = 50.0;
    EXPECT_TRUE(m_pSeries->UsesCustomAxes());
    // The axis belongs to the chart, so the split is taken back before the fixture goes.
    pY2->m_dblSplitStartPercent = 0.0;
}

TEST_F(ChartSeriesPointsTest, PointTextsLabelOptionsAndColoursGoToTheirPointAndTheAxis)
{
    AddYs({1.0, 2.0, 3.0});
    CZaraChartAxisX* pX = DYNAMIC_DOWNCAST(CZaraChartAxisX, m_pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X));
    ASSERT_NE(nullptr, pX);

    // A category text goes to the point and to the axis' label of its index.
    EXPECT_TRUE(m_pSeries->SetDataPointCategory(L"West", 1));
    EXPECT_FALSE(m_pSeries->SetDataPointCategory(L"None", 5));
    EXPECT_EQ(CString(L"West"), m_pSeries->GetDataPointCategory(1));
    ASSERT_GE(pX->m_arCategoryNames.GetSize(), 2);
    EXPECT_EQ(CString(L"West"), pX->m_arCategoryNames[1]);

    // Binding the X axis again copies every point's category.
    m_pSeries->GetDataPointAt(2)->SetCategoryName(L"East");
    // With the labels cleared, West and East can come only from the points when the axis is bound.
    pX->m_arCategoryNames.RemoveAll();
    m_pSeries->SetRelatedAxis(pX, CZaraChartSeries::AXIS_X);
    ASSERT_GE(pX->m_arCategoryNames.GetSize(), 3);
    EXPECT_EQ(CString(L"West"), pX->m_arCategoryNames[1]);
    EXPECT_EQ(CString(L"East"), pX->m_arCategoryNames[2]);

    // Own data label texts and label options, per point.
    CString strText;
    // Without a text of its own the point answers FALSE, which differs from having an empty text.
    EXPECT_FALSE(m_pSeries->GetDataPointDataLabelText(0, strText));
    EXPECT_TRUE(m_pSeries->SetDataPointDataLabelText(0, L"peak"));
    EXPECT_TRUE(m_pSeries->GetDataPointDataLabelText(0, strText));
    EXPECT_STREQ(L"peak", strText);
    EXPECT_FALSE(m_pSeries->SetDataPointDataLabelText(9, L"x"));
    // Sets option 1 on point 2, not option 2 on point 1; the two reads below would swap if the
    // arguments were mixed up. A point without an option and an index outside the points both
    // answer 0.
    EXPECT_TRUE(m_pSeries->SetDataPointLabelOption(1, 2));
    EXPECT_EQ(1, m_pSeries->GetDataPointLabelOption(2));
    EXPECT_EQ(0, m_pSeries->GetDataPointLabelOption(1));
    EXPECT_EQ(0, m_pSeries->GetDataPointLabelOption(9));

    // A connector is a line only when its first two points differ.
    CZaraPoint p1, p2, p3;
    m_pSeries->SetDataPointLabelLine(0, CZaraPoint(1.0, 2.0), CZaraPoint(1.0, 2.0), CZaraPoint(5.0, 6.0));
    EXPECT_FALSE(m_pSeries->GetDataPointLabelLine(0, p1, p2, p3));
    m_pSeries->SetDataPointLabelLine(0, CZaraPoint(1.0, 2.0), CZaraPoint(3.0, 4.0), CZaraPoint(5.0, 6.0));
    ASSERT_TRUE(m_pSeries->GetDataPointLabelLine(0, p1, p2, p3));
    // One coordinate of each end is enough to show that the first and second points were not
    // exchanged: x 1 belongs to the first, y 4 to the second.
    EXPECT_EQ(std::make_pair(1.0, 4.0), std::make_pair(p1.x, p2.y));
    EXPECT_EQ(5.0, p3.x);

    // A point's own format takes the series' brushes back, with a faint copy of the fill.
    m_pSeries->GetDataPointFormat(-1, FALSE)->m_elementFormat.Fill().SetColor(CZaraColor(0.0, 0.0, 1.0, 1.0));
    // TRUE gives point 1 a format of its own. From then on the const getter answers this object
    // for point 1 and still the series' format for point 0.
    DAROChartFormatSeries* pOwn = m_pSeries->GetDataPointFormat(1, TRUE);
    pOwn->m_elementFormat.Fill().SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
    EXPECT_EQ(pOwn, m_pSeries->GetDataPointFormatConst(1));
    EXPECT_EQ(&m_pSeries->GetSeriesFormat(), m_pSeries->GetDataPointFormatConst(0));
    // Works inside the point's existing format: pOwn stays valid and is read right after, now with
    // the series' fill.
    m_pSeries->ResetDataPointColors(1);
    EXPECT_TRUE(pOwn->m_elementFormat.Fill() == m_pSeries->GetSeriesFormat().m_elementFormat.Fill());
    EXPECT_DOUBLE_EQ(0.2, pOwn->m_elementFormat.m_brushes[DAROSeriesColors::ALT_FILL].GetOpacity());

    // Colouring each point gives each its own legend entry.
    m_pSeries->SetColorEachDataPoint(TRUE);
    EXPECT_TRUE(m_pSeries->IsColorEachDataPoint());
    // Three points give three entries; with the colouring off the series is a single entry again.
    EXPECT_EQ(3, m_pSeries->GetLegendEntryCount());
    m_pSeries->SetColorEachDataPoint(FALSE);
    EXPECT_EQ(1, m_pSeries->GetLegendEntryCount());

    // Values copied out; the array resized, points beyond it deleted.
    CZaraChartValueArray values;
    EXPECT_TRUE(m_pSeries->GetDataPointValues(2, values));
    EXPECT_EQ(3.0, values.GetAtOrEmpty(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_FALSE(m_pSeries->GetDataPointValues(7, values));
    // A failed read empties the array, so the values of point 2 from the call before cannot be
    // taken for those of point 7.
    EXPECT_EQ(0, values.GetSize());
    // Growing adds places without points: the count is 5, but places 3 and 4 hold NULL.
    m_pSeries->SetDataPointArraySize(5);
    ASSERT_EQ(5, m_pSeries->GetDataPointCount());
    EXPECT_EQ(NULL, m_pSeries->GetDataPointAt(4));
    // Deletes the points from index 1 on, and with point 1 the format pOwn points to, which may
    // not be used after this line.
    m_pSeries->SetDataPointArraySize(1);
    EXPECT_EQ(1, m_pSeries->GetDataPointCount());
    EXPECT_EQ(1.0, Y(0));
    ExpectHeapsValid();
}

TEST_F(ChartSeriesPointsTest, AFlatThemeDrawsEverySeriesWithoutItsGradient)
{
    m_pSeries->m_nGradientType = 8;
    m_chart.GetColors().SetTheme(0);
    // The series' own gradient type has to come through under a theme that is not flat; otherwise
    // the 0 expected below would prove nothing.
    ASSERT_FALSE(m_chart.GetColors().IsFlat());
    EXPECT_EQ(8, m_pSeries->GetThemeGradientType());
    // Asks the themes for the first flat one instead of naming its index, so themes may be added
    // or reordered, as long as theme 0 is not flat.
    for (int nTheme = 0; nTheme < CZaraChartColorTheme::THEME_COUNT; nTheme++) {
        m_chart.GetColors().SetTheme(nTheme);
        if (m_chart.GetColors().IsFlat()) {
            EXPECT_EQ(0, m_pSeries->GetThemeGradientType()) << nTheme;
            return;
        }
    }
    // Reached only when no theme was flat. Without it the test would pass with nothing checked.
    FAIL() << "no flat theme";
}

// Values added in bulk without the recalculation change every percentage of
// the stack: the next refresh of the 100 % ranges computes them again.
TEST(ChartSeriesBulkPointsTest, BulkValuesWithoutRecalculationRefreshTheHundredPercentRanges)
{
    CTestChart chart;
    CZaraChartLineSeries* pFirst = new CZaraChartLineSeries(&chart, 1, CZaraChartSeries::TYPE_STACKED100);
    CZaraChartLineSeries* pSecond = new CZaraChartLineSeries(&chart, 1, CZaraChartSeries::TYPE_STACKED100);
    chart.AddSeries(pFirst);
    chart.AddSeries(pSecond);
    pFirst->AddDataPointY(1.0);
    pSecond->AddDataPointY(3.0);
    // The 100 % ranges depend on the other series in the stack, so they are computed on request.
    // This first computation also marks them valid, which the addition below has to undo.
    pFirst->EnsureStacked100MinMax();
    // 1 of the column's 4.
    ASSERT_DOUBLE_EQ(25.0, pFirst->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    CArray<double, double> arY;
    arY.Add(3.0);
    // Adds Y 3 at index 1, where pSecond has no point. FALSE skips the recalculation, but the
    // stored percentages must still stop counting as valid, or the next Ensure call would keep the
    // old maximum of 25.
    pFirst->AddDataPoints(arY, NULL, NULL, FALSE);
    EXPECT_FALSE(pFirst->IsStacked100Valid());
    // The new value is the whole of its column.
    pFirst->EnsureStacked100MinMax();
    // The new column holds 3 of 3, so the maximum is 100. The minimum is 0 and not the smallest
    // share of 25: the range starts at the base of the stack.
    EXPECT_DOUBLE_EQ(100.0, pFirst->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_DOUBLE_EQ(0.0, pFirst->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
}

namespace series_points_tests {

// Reads the base's compact arrays, which a long series never fills.
class CLongSeriesProbe : public CZaraChartLongSeries {
public:
    BOOL CompactArrayEmpty(int nComponent)
    {
        const CArray<double, double>* pArray = GetCompactArray(nComponent);
        // A component without an array answers FALSE, so the test cannot pass by asking for an
        // array that does not exist.
        return pArray != NULL && pArray->IsEmpty();
    }
};

}  // namespace series_points_tests

// A compact source used to leave its arrays in the copy as well: the long
// series then answered as compact and held every value twice.
TEST(ChartLongSeriesPointsTest, ACopyOfACompactSeriesHoldsItsValuesAsPairsOnly)
{
    // Without an X array the compact values have no X to copy, and the pairs must take their index
    // instead: 0, 1, 2.
    struct Case {
        BOOL bWithX;
        double dblX[3];  // the pairs' X values
    } cases[] = {
        {TRUE, {1.0, 5.0, 9.0}},
        {FALSE, {0.0, 1.0, 2.0}},
    };
    const double dblY[3] = {4.0, 7.0, 2.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bWithX);
        CTestChart chart;
        CZaraChartLineSeries* pCompact = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pCompact);
        CArray<double, double> arY;
        CArray<double, double> arX;
        CArray<double, double> arSize;
        for (int i = 0; i < 3; i++) {
            arY.Add(dblY[i]);
            arX.Add(c.dblX[i]);
            // Sizes are given in both cases, so the copy has a third compact array to leave behind
            // besides Y and X.
            arSize.Add(0.5);
        }
        pCompact->AddDataPointsCompact(arY, c.bWithX ? &arX : NULL, &arSize);
        // If the source had stored its values as points, the copy below would not go through the
        // compact case at all.
        ASSERT_TRUE(pCompact->IsCompact());

        // The copy is built without a chart, so CopyFrom must be able to fill it without one.
        series_points_tests::CLongSeriesProbe copy;
        copy.CopyFrom(*pCompact);
        EXPECT_FALSE(copy.IsCompact());
        EXPECT_FALSE(copy.IsCompactStorage());
        for (int nComponent : {CZaraChartValue::COMPONENT_Y, CZaraChartValue::COMPONENT_X,
                               CZaraChartValue::COMPONENT_SIZE})
            EXPECT_TRUE(copy.CompactArrayEmpty(nComponent)) << nComponent;
        ASSERT_EQ(3, copy.GetDataPointCount());
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(dblY[i], copy.GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
            EXPECT_EQ(c.dblX[i], copy.GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue()) << i;
            // A long series keeps pairs and not points, so the point object is asked for
            // separately and has to agree with the pair at the same index.
            const CZaraChartDataPoint* pPoint = copy.GetDataPointAt(i);
            ASSERT_NE(nullptr, pPoint) << i;
            EXPECT_EQ(dblY[i], pPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue()) << i;
            EXPECT_EQ(c.dblX[i], pPoint->GetComponentValue(CZaraChartValue::COMPONENT_X).GetValue()) << i;
        }
        EXPECT_EQ(2.0, copy.GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
        EXPECT_EQ(7.0, copy.GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
        // The next value follows the copied ones.
        EXPECT_EQ(3, copy.AddDataPointY(8.0));
        EXPECT_EQ(8.0, copy.GetDataPointValue(3, CZaraChartValue::COMPONENT_Y).GetValue());
    }
}

// A long source's arrays come over as they are: every pair, the count
// within larger arrays and the ranges.
TEST(ChartLongSeriesPointsTest, ACopyOfALongKindTakesItsArraysWhole)
{
    // Both sources get the same three pairs. The long series keeps them as given. The window of 4
    // starts filled with 0 and shifts with each add, so it ends as 0, 6, -2, 9, with its places 0
    // to 3 as X. The fourth number of the long case just fills the array and is not read, as
    // nCount is 3.
    struct Case {
        LPCWSTR pszKind;
        CZaraChartLongSeries* (*pfnCreate)(CZaraChartVisualObject* pChart);
        int nCount;
        double dblY[4];
        double dblX[4];
    } cases[] = {
        {L"long data",
         [](CZaraChartVisualObject* pChart) -> CZaraChartLongSeries* {
             return new CZaraChartLongSeries(pChart, 10, 10);
         },
         3,
         {6.0, -2.0, 9.0, 0.0},
         {0.5, 1.5, 4.0, 0.0}},
        {L"historical line",
         [](CZaraChartVisualObject* pChart) -> CZaraChartLongSeries* {
             return new CZaraChartHistoricalLineSeries(pChart, 4, 0.0);
         },
         4,
         {0.0, 6.0, -2.0, 9.0},
         {0.0, 1.0, 2.0, 3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszKind);
        CTestChart chart;
        CZaraChartLongSeries* pSource = c.pfnCreate(&chart);
        chart.AddSeries(pSource);
        const double dblValues[3] = {6.0, -2.0, 9.0};
        const double dblXs[3] = {0.5, 1.5, 4.0};
        for (int i = 0; i < 3; i++)
            pSource->AddDataPointXY(dblValues[i], dblXs[i]);
        // The window must hold 4 here and not 3; a wrong source would make the comparison with the
        // copy meaningless.
        ASSERT_EQ(c.nCount, pSource->GetDataPointCount());

        // The target is a plain long series in both cases, so a window's values have to arrive in
        // a series that has no fixed length of its own.
        CZaraChartLongSeries copy;
        copy.CopyFrom(*pSource);
        ASSERT_EQ(c.nCount, copy.GetDataPointCount());
        for (int i = 0; i < c.nCount; i++) {
            EXPECT_EQ(c.dblY[i], copy.GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
            EXPECT_EQ(c.dblX[i], copy.GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue()) << i;
        }
        EXPECT_EQ(-2.0, copy.GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
        EXPECT_EQ(9.0, copy.GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
        // The X values rise in both cases, so the first and the last used entry are the ends of
        // the X range: 0.5 to 4 for the long series, 0 to 3 for the window.
        EXPECT_EQ(c.dblX[0], copy.GetMinValue(CZaraChartValue::COMPONENT_X).GetValue());
        EXPECT_EQ(c.dblX[c.nCount - 1], copy.GetMaxValue(CZaraChartValue::COMPONENT_X).GetValue());
        EXPECT_FALSE(copy.IsCompact());
    }
}
