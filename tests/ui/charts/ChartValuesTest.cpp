// Chart values, value arrays and data points, and applying value arrays to
// the chart's axes.

#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartShape3DCube.h"
#include "ChartTestHelpers.h"
#include "DAROChartFormatSeries.h"

namespace {

// Checks that an empty value also has no axis and reads 0.0. It suits values that never held a
// number: one emptied later by SetAllEmpty keeps its number and would fail the last check.
void ExpectEmpty(const CZaraChartValue& value)
{
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(nullptr, value.GetAxis());
    EXPECT_EQ(0.0, value.GetValue());
}

// A shape that counts its live instances.
class CCountedShape : public CZaraChartShape3DCube {
    // Lets a shape be created from its runtime class, which needs the default constructor. The
    // copy test relies on this to get a CCountedShape back and not a plain cube.
    DECLARE_DYNCREATE(CCountedShape)

public:
    CCountedShape() { ++s_nLive; }
    ~CCountedShape() override { --s_nLive; }
    // The cast is unchecked, so src must be a CCountedShape. Only the tag is carried over, which
    // is enough to show that this override ran.
    void CopyFrom(const CZaraChartShape3D& src) override { m_nTag = static_cast<const CCountedShape&>(src).m_nTag; }

    // Shared by all tests in the process, so a test that counts shapes must first make sure it
    // starts at zero.
    static int s_nLive;
    int m_nTag = 0;
};

int CCountedShape::s_nLive = 0;
IMPLEMENT_DYNCREATE(CCountedShape, CZaraChartShape3DCube)

// A data point that lets a test hand it a shape.
class CShapedPoint : public CZaraChartDataPoint {
public:
    using CZaraChartDataPoint::CZaraChartDataPoint;
    // The point takes ownership, so pass a shape made with new. The shape held before is destroyed
    // first, so the argument must not be that same shape.
    void SetShape(CZaraChartShape3D* pShape)
    {
        DestroyShape3D();
        m_pShape3D = pShape;
    }
};

}  // namespace

TEST(ChartValueTest, ValuesAndArrayAccess)
{
    ExpectEmpty(CZaraChartValue());
    const CZaraChartValue value(2.5);
    EXPECT_FALSE(value.IsEmpty());
    EXPECT_EQ(2.5, value.GetValue());
    EXPECT_EQ(nullptr, value.GetAxis());

    CZaraChartValueArray values;
    EXPECT_TRUE(values.IsAllEmpty());
    // Neither index exists in an array of size 0; both reads must give an empty value instead of
    // failing.
    ExpectEmpty(values.GetAtOrEmpty(0));
    ExpectEmpty(values.GetAtOrEmpty(-1));

    // Value first, index second; the elements made on the way are empty.
    values.SetAt(CZaraChartValue(7.0), 3);
    // Setting index 3 grows the array to 3 + 1 elements.
    ASSERT_EQ(4, values.GetSize());
    for (int i = 0; i < 3; i++)
        ExpectEmpty(values[i]);
    EXPECT_EQ(7.0, values.GetAtOrEmpty(3).GetValue());
    ExpectEmpty(values.GetAtOrEmpty(4));
    EXPECT_FALSE(values.IsAllEmpty());
}

TEST(ChartValueTest, SetAllEmptyKeepsNumbersAndDropsAxes)
{
    CZaraChartVisualObject chart;
    CZaraChartValueArray values;
    values.SetSize(2);
    values[1].m_dblValue = 4.0;
    values[1].m_pAxis = chart.GetChartAxis(0);
    // FALSE marks each element as not empty, even element 0, which was never given a number and so
    // reads 0.0. The result is the number of elements, and the axis pointers are cleared on the
    // way.
    EXPECT_EQ(2, values.SetAllEmpty(FALSE));
    EXPECT_FALSE(values.IsAllEmpty());
    EXPECT_FALSE(values[0].IsEmpty());
    EXPECT_EQ(0.0, values[0].GetValue());
    EXPECT_EQ(4.0, values[1].GetValue());
    EXPECT_EQ(nullptr, values[1].GetAxis());
    // Emptying changes the mark and leaves the number: element 1 still reads 4.0. Code that cares
    // must therefore ask IsEmpty before it uses GetValue.
    EXPECT_EQ(2, values.SetAllEmpty(TRUE));
    EXPECT_TRUE(values.IsAllEmpty());
    EXPECT_EQ(4.0, values[1].GetValue());
}

TEST(ChartValueTest, CopyTakesTheSourcesSizeAndElements)
{
    CZaraChartValueArray source;
    source.SetAt(CZaraChartValue(1.0), 0);
    source.SetAt(CZaraChartValue(3.0), 2);
    CZaraChartValueArray target;
    // Makes the target six elements long, so the copy has to shrink it to the source's three and
    // not just overwrite the front.
    target.SetAt(CZaraChartValue(9.0), 5);
    target.Copy(source);
    ASSERT_EQ(3, target.GetSize());
    EXPECT_EQ(1.0, target[0].GetValue());
    // The gap left between indexes 0 and 2 of the source must stay a gap and not turn into a 0.0
    // that counts as a value.
    EXPECT_TRUE(target[1].IsEmpty());
    EXPECT_EQ(3.0, target[2].GetValue());

    target.Copy(CZaraChartValueArray());
    EXPECT_EQ(0, target.GetSize());
}

TEST(ChartDataPointTest, NewPointHoldsItsValueAtTheComponent)
{
    const CZaraChartDataPoint point(5.0, 1, 0, NULL);
    // A value at component 1 needs slots 0 and 1, so the size is 2 and slot 0 stays empty.
    ASSERT_EQ(2, point.m_arComponentValues.GetSize());
    ExpectEmpty(point.GetComponentValue(0));
    EXPECT_EQ(5.0, point.GetComponentValue(1).GetValue());
    ExpectEmpty(point.GetComponentValue(2));
    EXPECT_EQ(nullptr, point.GetFormat());
    EXPECT_EQ(nullptr, point.GetShape3D());
    EXPECT_EQ(-1, point.GetColorIndex());
    EXPECT_EQ(-1, point.m_nLabelAngle);
    EXPECT_EQ(DBL_MAX, point.m_dblLabelDistance);
    EXPECT_TRUE(point.m_bVisible);
    EXPECT_TRUE(point.m_bLabelPlaced);
    EXPECT_EQ(0, point.IsDataLabelWrapped());
}

TEST(ChartDataPointTest, GivenFormatIsCopiedIntoAnOwnFormat)
{
    DAROChartFormatSeries format;
    format.m_nCurveType = 4;
    CZaraChartDataPoint point(1.0, 0, 17, &format);
    ASSERT_NE(nullptr, point.GetFormat());
    // The address must differ because the caller's format is a local that may change or go away
    // while the point lives on.
    EXPECT_NE(&format, point.GetFormat());
    EXPECT_EQ(4, point.GetFormat()->m_nCurveType);
    EXPECT_EQ(17, point.m_nUserValue);

    format.m_nCurveType = 5;
    point.SetFormat(format);
    EXPECT_EQ(5, point.GetFormat()->m_nCurveType);
    point.ResetFormat();
    EXPECT_EQ(nullptr, point.GetFormat());
    // A second reset finds no format to release and must leave the point as it is.
    point.ResetFormat();
    EXPECT_EQ(nullptr, point.GetFormat());
}

TEST(ChartDataPointTest, SettingAValueMarksTheDisplayedValuesEmpty)
{
    CZaraChartDataPoint point(1.0);
    point.m_arDisplayedValues.SetAt(CZaraChartValue(0.5), 0);
    point.SetComponentValue(3.0, 2);
    EXPECT_EQ(3.0, point.GetComponentValue(2).GetValue());
    EXPECT_TRUE(point.m_arDisplayedValues.IsAllEmpty());
    // The displayed value is marked empty, not removed, so the size stays 1 even though the new
    // value went to component 2.
    EXPECT_EQ(1, point.m_arDisplayedValues.GetSize());
}

// A component index from outside (negative, or past the kinds a point
// holds) is refused: the point keeps what it held, nothing throws and
// nothing grows.
TEST(ChartDataPointTest, AComponentOutsideThePointsKindsIsRefused)
{
    const struct {
        const char* pszCase;
        int nComponent;
        // Whether the point then holds the value at that component.
        BOOL bTaken;
    } cases[] = {
        {"the last kind, a pie's group percentage", 9, TRUE},
        {"minus one", -1, FALSE},
        {"the most negative int", INT_MIN, FALSE},
        {"one past the last kind", 10, FALSE},
        {"a million", 1 << 20, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Each index goes through the constructor and through the setter, since both must apply
        // the same limits.
        for (BOOL bConstructed : {TRUE, FALSE}) {
            SCOPED_TRACE(bConstructed ? "made with it" : "set afterwards");
            // Declared outside the checked block so that the point outlives it and can be examined
            // below.
            std::unique_ptr<CZaraChartDataPoint> pPoint;
            EXPECT_NO_THROW({
                if (bConstructed) {
                    pPoint.reset(new CZaraChartDataPoint(5.0, c.nComponent));
                } else {
                    pPoint.reset(new CZaraChartDataPoint(1.0));
                    pPoint->SetComponentValue(5.0, c.nComponent);
                }
            });
            // Stops here if construction threw, since the checks below dereference the pointer.
            ASSERT_TRUE(pPoint);
            // Taking component 9 gives slots 0 to 9, so 10. After a refusal, a point constructed
            // with the bad index holds no slots, and one made with 1.0 still has its single slot.
            EXPECT_EQ(c.bTaken ? 10 : (bConstructed ? 0 : 1), pPoint->m_arComponentValues.GetSize());
            // For component 9 set afterwards, slot 0 reads 1.0, slots 1 to 8 are empty and slot 9
            // reads 5.0. For minus one in the constructor, all ten reads are empty.
            for (int k = 0; k < 10; k++) {
                const CZaraChartValue value = pPoint->GetComponentValue(k);
                if (c.bTaken && k == 9) {
                    EXPECT_EQ(5.0, value.GetValue());
                    EXPECT_FALSE(value.IsEmpty());
                } else if (!bConstructed && k == 0) {
                    EXPECT_EQ(1.0, value.GetValue()) << k;
                } else {
                    EXPECT_TRUE(value.IsEmpty()) << k;
                }
            }
        }
    }
}

TEST(ChartDataPointTest, CopyTakesValuesTextsFormatShapeAndLabelGeometry)
{
    ASSERT_EQ(0, CCountedShape::s_nLive);
    {
        // The inner block destroys the points before the last count; checked inside it, their
        // shapes would still be alive.
        DAROChartFormatSeries format;
        format.m_nCurveType = 2;
        CShapedPoint source(L"Q1", 4.0, 0, 9, &format);
        source.m_strDataLabelText = L"label";
        source.m_rectLabel = CZaraRect(1, 2, 3, 4);
        source.m_ptScreen3 = CZaraPoint(7, 7);
        source.SetDataLabelWrapped(2);
        source.SetColorIndex(3);
        CCountedShape* pShape = new CCountedShape;
        pShape->m_nTag = 12;
        source.SetShape(pShape);

        CZaraChartDataPoint copy(source);
        EXPECT_EQ(4.0, copy.GetComponentValue(0).GetValue());
        EXPECT_EQ(CString(L"Q1"), copy.GetCategoryName());
        EXPECT_EQ(CString(L"label"), copy.m_strDataLabelText);
        EXPECT_EQ(9, copy.m_nUserValue);
        EXPECT_EQ(3, copy.GetColorIndex());
        EXPECT_TRUE(copy.m_rectLabel == CZaraRect(1, 2, 3, 4));
        // The connector's far end and the wrapped flag are the last layout's:
        // the copy's next layout sets them.
        EXPECT_TRUE(copy.m_ptScreen3 == CZaraPoint());
        EXPECT_EQ(0, copy.IsDataLabelWrapped());
        ASSERT_NE(nullptr, copy.GetFormat());
        EXPECT_NE(source.GetFormat(), copy.GetFormat());
        EXPECT_EQ(2, copy.GetFormat()->m_nCurveType);
        ASSERT_NE(nullptr, copy.GetShape3D());
        EXPECT_NE(pShape, copy.GetShape3D());
        // The copy's shape must have the source shape's exact class, which is also what makes the
        // cast on the next line valid.
        EXPECT_EQ(RUNTIME_CLASS(CCountedShape), copy.GetShape3D()->GetRuntimeClass());
        EXPECT_EQ(12, static_cast<CCountedShape*>(copy.GetShape3D())->m_nTag);
        // One shape belongs to the source and one to the copy. A shared pointer would give 1 here
        // and be freed twice later.
        EXPECT_EQ(2, CCountedShape::s_nLive);

        // A source without a format drops the target's.
        CZaraChartDataPoint plain(1.0);
        copy.CopyFrom(plain);
        EXPECT_EQ(nullptr, copy.GetFormat());
    }
    // Points free their shapes.
    EXPECT_EQ(0, CCountedShape::s_nLive);
}

TEST(ChartAxesMinMaxTest, ValueWithoutAxisFixesTheComponentsPrimaryAxis)
{
    CZaraChartVisualObject chart;
    CZaraChartValueArray values;
    values.SetAt(CZaraChartValue(7.0), 1);
    chart.SetDirty(FALSE);
    // The first flag picks the minimum (TRUE) or the maximum (FALSE), the second demands that a
    // value carries its own axis, and the third says the change is a zoom. Component 1 falls back
    // to axis 2; the empty component 0 leaves axis 0 alone.
    chart.SetAxesMinMax(values, TRUE, FALSE, FALSE);
    const CZaraChartAxis* pX = chart.GetChartAxis(2);
    EXPECT_TRUE(pX->IsFixedMinimumDisplayValue());
    EXPECT_EQ(7.0, pX->GetMinDisplayedValue());
    EXPECT_FALSE(chart.GetChartAxis(0)->IsFixedMinimumDisplayValue());
    EXPECT_TRUE(chart.IsDirty());

    // Maximum too: the display range is fixed.
    chart.SetAxesMinMax(values, FALSE, FALSE, FALSE);
    EXPECT_TRUE(pX->IsFixedDisplayRange());
    EXPECT_EQ(7.0, pX->GetMaxDisplayedValue());
}

TEST(ChartAxesMinMaxTest, RequiredAxisSkipsValuesWithoutOneButStillMarksDirty)
{
    CZaraChartVisualObject chart;
    CZaraChartValueArray values;
    values.SetAt(CZaraChartValue(7.0), 1);
    values.SetAt(CZaraChartValue(2.0), 4);  // no default axis for component 4
    chart.SetDirty(FALSE);
    // Neither value carries an axis, so with the second flag set no axis is fixed, yet the chart
    // still becomes dirty because the array is not all empty.
    chart.SetAxesMinMax(values, TRUE, TRUE, FALSE);
    for (int i = 0; i < chart.GetAxisCount(); i++) {
        const CZaraChartAxis* pAxis = chart.GetChartAxis(i);
        // GetChartAxis may return null for an index within the count, so that is checked before
        // the axis is used.
        EXPECT_TRUE(pAxis == NULL || !pAxis->IsFixedMinimumDisplayValue()) << i;
    }
    EXPECT_TRUE(chart.IsDirty());

    // All empty: nothing at all.
    chart.SetDirty(FALSE);
    CZaraChartValueArray empty;
    // Three empty elements, not a zero-length array: the call must look at the marks and not just
    // at the size.
    empty.SetSize(3);
    chart.SetAxesMinMax(empty, TRUE, FALSE, FALSE);
    EXPECT_FALSE(chart.IsDirty());
}

TEST(ChartAxesMinMaxTest, ValuesOwnAxisAndZoomingOnlyWhereTheAxisCanZoom)
{
    CZaraChartVisualObject chart;
    CZaraChartAxis* pSecondary = chart.GetChartAxis(1);
    CZaraChartValueArray values;
    CZaraChartValue value(3.0);
    // Component 0 would otherwise go to axis 0; the value's own axis takes precedence, as the
    // check on axis 0 further down confirms.
    value.m_pAxis = pSecondary;
    values.SetAt(value, 0);

    pSecondary->EnableZoom(FALSE);
    chart.SetAxesMinMax(values, FALSE, TRUE, TRUE);
    EXPECT_FALSE(pSecondary->IsFixedMaximumDisplayValue());
    // Not zooming: an axis that cannot zoom is fixed all the same.
    chart.SetAxesMinMax(values, FALSE, TRUE, FALSE);
    EXPECT_TRUE(pSecondary->IsFixedMaximumDisplayValue());
    EXPECT_FALSE(chart.GetChartAxis(0)->IsFixedMaximumDisplayValue());

    // Zooming saves the range first and keeps within the scroll range.
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->SetScrollRange(0.0, 10.0);
    CZaraChartValueArray low;
    low.SetAt(CZaraChartValue(-5.0), 0);
    // The requested minimum of -5.0 lies below the scroll range of 0.0 to 10.0, so the zoom stops
    // at 0.0.
    chart.SetAxesMinMax(low, TRUE, FALSE, TRUE);
    EXPECT_TRUE(pY->IsRangeSaved());
    EXPECT_EQ(0.0, pY->GetMinDisplayedValue());
    // Not zooming widens the scroll range instead.
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    pX->SetScrollRange(0.0, 10.0);
    CZaraChartValueArray lowX;
    lowX.SetAt(CZaraChartValue(-5.0), 1);
    chart.SetAxesMinMax(lowX, TRUE, FALSE, FALSE);
    EXPECT_EQ(-5.0, pX->GetMinDisplayedValue());
    EXPECT_EQ(-5.0, pX->GetScrollMinimum());
    EXPECT_FALSE(pX->IsRangeSaved());

    // The saved state dates from before the zoom, when the minimum was not fixed. Had it been
    // saved after the change, the restored axis would still be fixed.
    pY->RestoreRangeState();
    EXPECT_FALSE(pY->IsRangeSaved());
    EXPECT_FALSE(pY->IsFixedMinimumDisplayValue());
}
