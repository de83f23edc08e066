// Value ranges: series widen them point by point (simple, range, stacked and
// percent series), recalculate them over the X axis' window, and the axes
// take their range from the series bound to them.

#include <gtest/gtest.h>

#include "CZaraChartAdvancedFormula.h"
#include "CZaraChartAxisX.h"
#include "CZaraChartAxisY.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLineSeries.h"
#include "ChartTestHelpers.h"

namespace {

// Checks how series and axes in an in-memory chart arrive at their minimum and maximum. The series
// tests fill a series point by point and read the range that builds up, then often recalculate and
// read it again, since widening and recalculating must agree where nothing was removed or limited.
// The axis tests start from bound series, fixed ends, a chart hook or the opposite axis and read
// the result after CalcMinMaxValues. Tests share no state, as each builds its own charts. Only the
// test of visible indexes draws, because it needs a finished scale.
CZaraChartSeries* AddSeries(CZaraChartVisualObject& chart, int nType, std::initializer_list<double> values,
                            int nCategory = 1)
{
    // The cast gives both branches of the conditional a common type; two pointers to different
    // series classes would not compile here.
    CZaraChartSeries* pSeries = nCategory == 8 ? static_cast<CZaraChartSeries*>(new CZaraChartBarSeries(&chart, 8, nType))
                                               : new CZaraChartLineSeries(&chart, nCategory, nType);
    // The series joins the chart before it gets its points, because a stacked series without a
    // value axis keeps no range while points arrive.
    chart.AddSeries(pSeries);
    for (double v : values)
        pSeries->AddDataPointY(v);
    return pSeries;
}

void ExpectRange(const CZaraChartSeries* pSeries, int nComponent, double dblMin, double dblMax)
{
    const CZaraChartValue valueMin = pSeries->GetMinValue(nComponent);
    const CZaraChartValue valueMax = pSeries->GetMaxValue(nComponent);
    // An empty value reads as 0.0, so without these two checks an expected end of 0 would also
    // pass on a series with no range. A failing ASSERT leaves only this helper; the calling test
    // runs on.
    ASSERT_FALSE(valueMin.IsEmpty());
    ASSERT_FALSE(valueMax.IsEmpty());
    EXPECT_DOUBLE_EQ(dblMin, valueMin.GetValue());
    EXPECT_DOUBLE_EQ(dblMax, valueMax.GetValue());
}

// A point with an X value.
CZaraChartDataPoint* PointXY(double y, double x)
{
    // Y comes first and X second: PointXY(30.0, 3) is the value 30 at X = 3.
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(y);
    pPoint->m_arComponentValues.SetAt(CZaraChartValue(x), CZaraChartValue::COMPONENT_X);
    return pPoint;
}

}  // namespace

TEST(ChartSeriesRangeTest, NewSeriesHasNoRange)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
    EXPECT_TRUE(pSeries->GetMinValue(0).IsEmpty());
    // The number alone cannot tell an empty range from one that ends at zero; callers have to ask
    // IsEmpty.
    EXPECT_EQ(0.0, pSeries->GetMinValue(0).GetValue());
    EXPECT_TRUE(pSeries->GetMaxValue(3).IsEmpty());
}

TEST(ChartSeriesRangeTest, EmptyPointsCountAsZeroOnlyInTheFirstMode)
{
    for (int nMode : {0, 1, 2}) {
        SCOPED_TRACE(nMode);
        CZaraChartVisualObject chart;
        CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
        // The mode is set before the points are added, so that it already applies when the empty
        // point arrives.
        pSeries->SetEmptyValueMode(nMode, FALSE);
        pSeries->AddDataPointY(1.0);
        pSeries->AddDataPoint(new CZaraChartDataPoint());
        pSeries->AddDataPointY(3.0);
        // The values are 1, empty and 3. Mode 0 takes the empty one as 0 and gives 0 to 3; modes 1
        // and 2 skip it and give 1 to 3.
        ExpectRange(pSeries, 0, nMode == 0 ? 0.0 : 1.0, 3.0);
        // The second way to the range, a full pass over the points, must end at the same values as
        // widening did.
        pSeries->RecalcMinMaxValues();
        ExpectRange(pSeries, 0, nMode == 0 ? 0.0 : 1.0, 3.0);
    }
}

TEST(ChartSeriesRangeTest, InvalidNumbersNeverReachTheRange)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {2.0});
    // A NaN compares false with everything and an infinity would swallow any finite range, so both
    // are left out and 2 stays both ends.
    pSeries->AddDataPointY(std::numeric_limits<double>::quiet_NaN());
    pSeries->AddDataPointY(std::numeric_limits<double>::infinity());
    ExpectRange(pSeries, 0, 2.0, 2.0);
}

TEST(ChartSeriesRangeTest, XValuesGiveTheSmallestStepAndIndexModeUsesIndexes)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
    pSeries->AddDataPoint(PointXY(1.0, 1.0));
    pSeries->AddDataPoint(PointXY(1.0, 3.0));
    pSeries->AddDataPoint(PointXY(1.0, 4.0));
    EXPECT_TRUE(pSeries->HasXValues());
    // X runs 1, 3, 4, so the steps are 2 and 1 and the smaller one is kept.
    EXPECT_EQ(1.0, pSeries->GetMinXStep());
    ExpectRange(pSeries, 1, 1.0, 4.0);

    CZaraChartSeries* pFalling = AddSeries(chart, 1, {});
    pFalling->AddDataPoint(PointXY(1.0, 5.0));
    pFalling->AddDataPoint(PointXY(1.0, 2.0));
    // The step keeps its sign: from 5 to 2 it is -3, not 3.
    EXPECT_EQ(-3.0, pFalling->GetMinXStep());

    // In index mode the X values 1, 3 and 4 no longer count; three points give the indexes 0 to 2.
    pSeries->SetIndexMode(TRUE);
    pSeries->RecalcMinMaxValues();
    ExpectRange(pSeries, 1, 0.0, 2.0);
}

TEST(ChartSeriesRangeTest, RangeSeriesSpanFromTheValue)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddSeries(chart, 4, {});
    CZaraChartDataPoint* pSized = new CZaraChartDataPoint(2.0);
    pSized->m_arComponentValues.SetAt(CZaraChartValue(3.0), CZaraChartValue::COMPONENT_SIZE);
    pSeries->AddDataPoint(pSized);
    // The size is added to the value: from 2 up to 2 + 3 = 5.
    ExpectRange(pSeries, 0, 2.0, 5.0);

    CZaraChartSeries* pSpanned = AddSeries(chart, 4, {});
    // With no size set, the X component serves as the length of the span, 2 + 4 = 6. That is why
    // the series reports no X values of its own.
    pSpanned->AddDataPoint(PointXY(2.0, 4.0));
    ExpectRange(pSpanned, 0, 2.0, 6.0);
    EXPECT_FALSE(pSpanned->HasXValues());
}

TEST(ChartSeriesRangeTest, StackedSeriesOfAGroupReachTheColumnTotal)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pFirst = AddSeries(chart, 2, {2.0});
    CZaraChartSeries* pSecond = AddSeries(chart, 2, {3.0});
    CZaraChartSeries* pOther = AddSeries(chart, 2, {});
    // The group is set before the point is added, so the 10 is never summed with the 2 and 3 of
    // the other group.
    pOther->m_nStackGroup = 1;
    pOther->AddDataPointY(10.0);
    // The first series got its point before the second one existed, so both are recalculated once
    // the column is complete: 2 + 3 = 5 for each.
    pFirst->RecalcMinMaxValues();
    pSecond->RecalcMinMaxValues();
    EXPECT_EQ(5.0, pFirst->GetMaxValue(0).GetValue());
    EXPECT_EQ(5.0, pSecond->GetMaxValue(0).GetValue());
    EXPECT_EQ(10.0, pOther->GetMaxValue(0).GetValue());

    // Without a value axis a stacked series keeps no range.
    CZaraChartSeries detached(&chart, 1, 2);
    detached.AddDataPointY(4.0);
    EXPECT_TRUE(detached.GetMaxValue(0).IsEmpty());
}

TEST(ChartSeriesRangeTest, PercentSeriesRangeOverTheColumn)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pFirst = AddSeries(chart, 3, {1.0});
    CZaraChartSeries* pSecond = AddSeries(chart, 3, {3.0});
    pFirst->RecalcMinMaxValues();
    pSecond->RecalcMinMaxValues();
    // The column total is 1 + 3 = 4. The first series ends at 1 / 4 = 25 %, the second stacks on
    // it and ends at 4 / 4 = 100 %; both start from 0.
    ExpectRange(pFirst, 0, 0.0, 25.0);
    ExpectRange(pSecond, 0, 0.0, 100.0);

    // Bars stack negative values downwards.
    CZaraChartVisualObject bars;
    AddSeries(bars, 3, {2.0}, 8);
    CZaraChartSeries* pNegative = AddSeries(bars, 3, {-2.0}, 8);
    pNegative->RecalcMinMaxValues();
    // The total takes magnitudes, 2 + 2 = 4, so -2 reaches down to -50 % and the range ends at 0.
    ExpectRange(pNegative, 0, -50.0, 0.0);
}

TEST(ChartSeriesRangeTest, FixedXWindowLimitsTheRecalculation)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
    for (int i = 0; i < 10; i++)
        pSeries->AddDataPoint(PointXY(i * 10.0, i));
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    pX->SetFixedMinimumDisplayValue(3.0);
    pX->SetFixedMaximumDisplayValue(6.0);
    pSeries->RecalcMinMaxValues();
    // Y is ten times X, so the window 3 to 6 gives 30 to 60. The neighbours at indexes 2 and 7 are
    // visited, but their 20 and 70 stay out of the range.
    ExpectRange(pSeries, 0, 30.0, 60.0);
    // One point more on either side stays in the visible index range.
    EXPECT_EQ(2, pSeries->GetRecalcFirstIndex());
    EXPECT_EQ(7, pSeries->GetRecalcLastIndex());
}

// An indexed X axis fixed far beyond the range of int: the window holds the
// points it reaches and none where it reaches none.
TEST(ChartSeriesRangeTest, AnIndexWindowBeyondTheRangeOfIntHoldsNoPoint)
{
    // Each case holds the fixed window, the expected first and last index, and the expected Y
    // range. Y equals the index, so the window 2 to 5, which reaches one point further to index 6,
    // gives 2.0 to 6.0. Ends far outside are held to the ten points: 5 to 4.0e9 stops at index 9.
    // A first index above the last, such as 10 and 9, stands for no point, and the Y range of such
    // a case is not read.
    const struct {
        double dblMin;
        double dblMax;
        int nFirst;
        int nLast;
        double dblLow;
        double dblHigh;
    } cases[] = {
        {2.0, 5.0, 2, 6, 2.0, 6.0},
        {-4.0e9, 3.0, 0, 4, 0.0, 4.0},
        {3.0e9, 4.0e9, 10, 9, 0.0, 0.0},
        {-4.0e9, -3.0e9, 0, -1, 0.0, 0.0},
        {5.0, 4.0e9, 5, 9, 5.0, 9.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dblMin << " .. " << c.dblMax);
        CZaraChartVisualObject chart;
        CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
        for (int i = 0; i < 10; i++)
            pSeries->AddDataPointY(i);
        pSeries->SetIndexMode(TRUE);
        CZaraChartAxis* pX = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
        // The cases hold only for an axis that counts indexes; with real X values the window is
        // widened on both sides.
        ASSERT_TRUE(pX->IsIndexedMode());
        pX->SetFixedDisplayRange(c.dblMin, c.dblMax);
        pSeries->RecalcMinMaxValues();
        EXPECT_EQ(c.nFirst, pSeries->GetRecalcFirstIndex());
        EXPECT_EQ(c.nLast, pSeries->GetRecalcLastIndex());
        if (c.nFirst <= c.nLast) {
            ExpectRange(pSeries, 0, c.dblLow, c.dblHigh);
        } else {
            EXPECT_TRUE(pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).IsEmpty());
        }
    }
}

// An application's formula over neighbouring values.
class CNeighbourFormula : public CZaraChartAdvancedFormula {
    DECLARE_DYNCREATE(CNeighbourFormula)

public:
    // Left empty because the test needs only a formula attached to the series, not calculated
    // values.
    void Calculate() override {}
};
IMPLEMENT_DYNCREATE(CNeighbourFormula, CZaraChartAdvancedFormula)

// The visible indexes are the window the X axis shows, two points wider on
// each side, whatever the last recalculation found.
TEST(ChartSeriesRangeTest, TheVisibleIndexesAreTheWindowTheXAxisShows)
{
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
    for (int i = 0; i < 100; i++)
        pSeries->AddDataPointY(i);
    CZaraChartAxis* pX = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
    pX->SetFixedDisplayRange(10.0, 20.0);
    CCanvas canvas(400, 300);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });
    // The window is read from the axis' scale, which the drawing above sets up.
    ASSERT_TRUE(pX->IsScaleValid());
    // The window 10 to 20 widened by two points gives 8 and 22.
    EXPECT_EQ(8, pSeries->GetFirstVisibleIndex());
    EXPECT_EQ(22, pSeries->GetLastVisibleIndex());
    pSeries->ResetMinMaxValues();
    EXPECT_EQ(8, pSeries->GetFirstVisibleIndex());
    EXPECT_EQ(22, pSeries->GetLastVisibleIndex());
    // After the reset the first recalculated index equals the point count, which means no point;
    // the visible indexes above did not follow it.
    EXPECT_EQ(100, pSeries->GetRecalcFirstIndex());

    // A formula over neighbouring values stops at the last index shown.
    pSeries->SetFormula(CNeighbourFormula());
    ASSERT_TRUE(pSeries->GetFormula() != NULL);
    for (int i = 0; i < 100; i++)
        pSeries->AddDataPointY(i);
    // The lower end still has its two extra points, 10 - 2 = 8, while the upper one loses them and
    // stays at 20.
    EXPECT_EQ(8, pSeries->GetFirstVisibleIndex());
    EXPECT_EQ(20, pSeries->GetLastVisibleIndex());
}

TEST(ChartSeriesRangeTest, RemovingThePointsEmptiesTheRange)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {1.0, 5.0});
    // Two points have the indexes 0 and 1, so index 2 is refused and the 9 must not reach the
    // range.
    EXPECT_FALSE(pSeries->SetDataPointValue(2, 9.0, 0));
    EXPECT_TRUE(pSeries->SetDataPointValue(0, 9.0, 0));
    // Setting a value only widens the range. The points are now 9 and 5, yet the minimum stays at
    // the replaced 1 as no recalculation has run.
    ExpectRange(pSeries, 0, 1.0, 9.0);
    pSeries->RemoveAllDataPoints();
    EXPECT_TRUE(pSeries->GetMinValue(0).IsEmpty());
    EXPECT_TRUE(pSeries->GetMaxValue(0).IsEmpty());
}

TEST(ChartAxisRangeTest, PartnerAxes)
{
    CZaraChartVisualObject chart;
    struct Case {
        int nID;
        int nOpposite;
        int nPerpendicular;
    };
    // Axes 0 and 1 are opposite each other, as are 2 and 3. Axis 4 breaks the symmetry: its
    // opposite is 2, while the opposite of 2 is 3.
    const Case cases[] = {{0, 1, 2}, {1, 0, 3}, {2, 3, 0}, {3, 2, 1}, {4, 2, 0}};
    for (const Case& c : cases) {
        const CZaraChartAxis* pAxis = chart.GetChartAxis(c.nID);
        EXPECT_EQ(chart.GetChartAxis(c.nOpposite), pAxis->GetOppositeAxis()) << c.nID;
        EXPECT_EQ(chart.GetChartAxis(c.nPerpendicular), pAxis->GetPerpendicularAxis()) << c.nID;
    }
    CZaraChartAxis* pFirst = NULL;
    CZaraChartAxis* pSecond = NULL;
    chart.GetChartAxis(0)->GetPerpendicularAxes(pFirst, pSecond);
    EXPECT_EQ(chart.GetChartAxis(2), pFirst);
    EXPECT_EQ(chart.GetChartAxis(3), pSecond);
    // The order does not depend on the asking axis: axis 3 gets 0 before 1, although its own
    // single partner is 1.
    chart.GetChartAxis(3)->GetPerpendicularAxes(pFirst, pSecond);
    EXPECT_EQ(chart.GetChartAxis(0), pFirst);
    EXPECT_EQ(chart.GetChartAxis(1), pSecond);
    // A perpendicular axis set on the axis wins.
    chart.GetChartAxis(0)->m_pPerpendicularAxis = chart.GetChartAxis(3);
    EXPECT_EQ(chart.GetChartAxis(3), chart.GetChartAxis(0)->GetPerpendicularAxis());
}

TEST(ChartAxisRangeTest, RangeOverTheBoundVisibleSeries)
{
    CZaraChartVisualObject chart;
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    // With no series bound there is nothing to range over, and the call reports that by FALSE.
    EXPECT_FALSE(pY->CalcMinMaxValues());
    AddSeries(chart, 1, {3.0, 8.0});
    CZaraChartSeries* pLow = AddSeries(chart, 1, {-2.0, 4.0});
    CZaraChartSeries* pHidden = AddSeries(chart, 1, {100.0});
    pHidden->SetVisible(FALSE);
    // The hidden 100 is ignored, so the two visible series give -2 to 8.
    ASSERT_TRUE(pY->CalcMinMaxValues());
    EXPECT_EQ(-2.0, pY->GetMinValue());
    EXPECT_EQ(8.0, pY->GetMaxValue());

    // A fixed displayed minimum keeps the stored minimum value.
    pY->SetFixedMinimumDisplayValue(1.0);
    // Only 3 and 8 remain visible. The data alone would give a minimum of 3, so the 1 below shows
    // the fixed end at work, while the maximum still comes from the data.
    pLow->SetVisible(FALSE);
    ASSERT_TRUE(pY->CalcMinMaxValues());
    EXPECT_EQ(1.0, pY->GetMinValue());
    EXPECT_EQ(8.0, pY->GetMaxValue());
}

namespace {

class CHookedChart : public CZaraChartVisualObject {
public:
    // Returning TRUE makes the axis take the two ends set here; FALSE leaves it to its normal
    // calculation.
    BOOL OnGetAxisRange(CZaraChartAxis* pAxis, double& dblMin, double& dblMax) override
    {
        if (pAxis != GetChartAxis(0))
            return FALSE;
        dblMin = -7.0;
        dblMax = 7.0;
        return TRUE;
    }
};

}  // namespace

TEST(ChartAxisRangeTest, RangeHookOverridesFixedEnds)
{
    CHookedChart chart;
    AddSeries(chart, 1, {3.0, 8.0});
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    // Three sources compete for the minimum: 3 from the data, 1 from the fixed end and -7 from the
    // hook, which wins.
    pY->SetFixedMinimumDisplayValue(1.0);
    ASSERT_TRUE(pY->CalcMinMaxValues());
    EXPECT_EQ(-7.0, pY->GetMinValue());
    EXPECT_EQ(7.0, pY->GetMaxValue());
}

TEST(ChartAxisRangeTest, IndexedAxisRangesOverThePointIndexes)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
    for (int i = 0; i < 12; i++)
        pSeries->AddDataPointY(i * 2.0);
    pSeries->SetIndexMode(TRUE);
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    // Twelve points give the indexes 0 to 11, one apart; the Y values, which run up to 22, play no
    // part.
    ASSERT_TRUE(pX->CalcMinMaxValues());
    EXPECT_EQ(0.0, pX->GetMinValue());
    EXPECT_EQ(11.0, pX->GetMaxValue());
    EXPECT_EQ(1.0, pX->m_dblSmallestInterval);
}

TEST(ChartAxisRangeTest, AxisWithoutSeriesCopiesItsOppositeAxis)
{
    CZaraChartVisualObject chart;
    AddSeries(chart, 1, {3.0, 8.0});
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    // No layout runs in this test, so the axis gets its 300 units of length by hand before its
    // major and minor units are calculated.
    pY->m_ptAxisStart = CZaraPoint(0.0, 310.0);
    pY->m_ptAxisEnd = CZaraPoint(0.0, 10.0);
    ASSERT_TRUE(pY->CalcMinMaxValues());
    pY->CalcMajorMinorUnits(NULL);
    pY->m_strCustomFormat = L"%.1f";

    CZaraChartAxis* pSecondary = chart.GetChartAxis(1);
    // FALSE means only that the axis found no range of its own; the same call has still copied the
    // scale. The primary axis therefore has to be complete, format included, before this line.
    EXPECT_FALSE(pSecondary->CalcMinMaxValues());
    EXPECT_TRUE(pSecondary->IsScaleFromOpposite());
    EXPECT_EQ(pY->GetMaxDisplayedValue(), pSecondary->GetMaxDisplayedValue());
    EXPECT_EQ(pY->GetMajorUnit(), pSecondary->GetMajorUnit());
    EXPECT_EQ(pY->m_nIntervalCount, pSecondary->m_nIntervalCount);
    EXPECT_EQ(CString(L"%.1f"), pSecondary->m_strCustomFormat);

    // A bound series without data counts: nothing is copied.
    CZaraChartVisualObject other;
    AddSeries(other, 1, {1.0});
    CZaraChartSeries* pEmpty = new CZaraChartLineSeries(&other, 1, 1);
    // Binding with FALSE ties the series to the secondary axes, and it is done before the series
    // joins the chart.
    pEmpty->BindDefaultAxes(FALSE);
    other.AddSeries(pEmpty);
    CZaraChartAxis* pOtherSecondary = other.GetChartAxis(1);
    // The result is FALSE as in the copying case above, so IsScaleFromOpposite is what tells the
    // two apart.
    EXPECT_FALSE(pOtherSecondary->CalcMinMaxValues());
    EXPECT_FALSE(pOtherSecondary->IsScaleFromOpposite());
}
