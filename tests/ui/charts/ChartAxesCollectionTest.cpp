// The chart's axes collection (adding, finding, turning, zooming) and the
// axes' label texts and largest label size.

#include <stdexcept>

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxisX.h"
#include "CZaraChartAxisY.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLineSeries.h"
#include "ChartTestHelpers.h"

namespace {

// The series joins the chart before it gets its points, so the values arrive while the chart
// already knows it. The returned pointer stays usable for later format changes, and no test
// deletes it.
CZaraChartSeries* AddLine(CZaraChartVisualObject& chart, std::initializer_list<double> values)
{
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pSeries);
    for (double v : values)
        pSeries->AddDataPointY(v);
    return pSeries;
}

// Returns the label by value, so that a check can compare it in one expression. The text starts
// out empty, and an axis that has no label for a value is expected to yield empty text.
CString Label(const CZaraChartAxis& axis, double dblValue)
{
    CString strText;
    axis.GetDisplayedLabel(dblValue, strText);
    return strText;
}

class CSizedChart : public CZaraChartVisualObject {
public:
    // Returning TRUE tells the axis that the size has been supplied. The last part of
    // LargestLabelSize expects this 33 by 11 to come through unchanged.
    BOOL OnGetMaxLabelSize(CZaraChartAxis*, CZaraSize& size) override
    {
        size = CZaraSize(33.0, 11.0);
        return TRUE;
    }
};

}  // namespace

TEST(ChartAxesCollectionTest, AddedAxesTakeTheNextFreeIdentifier)
{
    CTestChart chart;
    // The standard axes hold the slots below 11. A null axis is refused with -1 and must not use
    // up an identifier, which the next add, still getting 11, confirms.
    EXPECT_EQ(11, chart.GetNextAxisID());
    EXPECT_EQ(-1, chart.AddAxis(NULL));
    // An axis built with identifier -1 leaves the choice to the collection, and AddAxis returns
    // the slot it took.
    EXPECT_EQ(11, chart.AddAxis(new CZaraChartAxisY(-1, 0, &chart)));
    EXPECT_EQ(12, chart.GetAxisCount());
    EXPECT_EQ(11, chart.GetChartAxis(11)->GetAxisID());
    EXPECT_EQ(12, chart.GetNextAxisID());
    EXPECT_EQ(12, chart.AddAxis(new CZaraChartAxisY(-1, 2, &chart)));
    // A freed slot above the standard axes is taken first.
    chart.ClearAxisSlot(11);
    // Slot 12 is still occupied, so the search has to find the gap at 11 and not go on to 13.
    EXPECT_EQ(11, chart.GetNextAxisID());
    // An axis with an identifier goes to its slot.
    EXPECT_EQ(20, chart.AddAxis(new CZaraChartAxisX(20, 1, &chart)));
    // The count is the highest slot plus one, not the number of axes present: slot 20 gives 21
    // although 11 and 13 to 19 are empty. Code that loops up to the count must therefore expect
    // empty slots.
    EXPECT_EQ(21, chart.GetAxisCount());

    // The mode is set on the chart before the axis is added, because it is AddAxis that hands it
    // on to the new axis.
    chart.m_thumbnailMode = TRUE;
    CZaraChartAxis* pSmall = new CZaraChartAxisY(-1, 0, &chart);
    chart.AddAxis(pSmall);
    // The identifier is also written into the axis itself. The gap at 11 is filled even though
    // slot 20 is in use.
    EXPECT_EQ(11, pSmall->GetAxisID());
    EXPECT_TRUE(pSmall->IsThumbnailMode());
}

TEST(ChartAxesCollectionTest, PrimaryAndSecondaryAxesByOrientation)
{
    CZaraChartVisualObject chart;
    // The argument asks for a horizontal axis, not for an X axis. Slots 2 and 3 answer TRUE here;
    // once the axes are swapped, slots 0 and 1 do.
    EXPECT_EQ(chart.GetChartAxis(2), chart.GetPrimaryAxis(TRUE));
    EXPECT_EQ(chart.GetChartAxis(0), chart.GetPrimaryAxis(FALSE));
    EXPECT_EQ(chart.GetChartAxis(3), chart.GetSecondaryAxis(TRUE));
    EXPECT_EQ(chart.GetChartAxis(1), chart.GetSecondaryAxis(FALSE));
    // A horizontal bar chart: the X axes stand upright.
    chart.SwapAxesDirection(FALSE);
    EXPECT_EQ(chart.GetChartAxis(0), chart.GetPrimaryAxis(TRUE));
    EXPECT_EQ(chart.GetChartAxis(2), chart.GetPrimaryAxis(FALSE));
    EXPECT_EQ(chart.GetChartAxis(1), chart.GetSecondaryAxis(TRUE));
}

TEST(ChartAxesCollectionTest, SwappingTurnsTheAxesAndFlipsGradients)
{
    CTestChart chart;
    CZaraChartSeries* pSeries = AddLine(chart, {1.0, 2.0});
    const CZaraColor red(1.0, 0.0, 0.0, 1.0);
    const CZaraColor blue(0.0, 0.0, 1.0, 1.0);
    // Index -1 addresses the format of the series itself, which is read back below through
    // GetSeriesFormat.
    pSeries->GetDataPointFormat(-1, FALSE)->m_elementFormat.Fill().SetColors(red, blue, 5, 0.5);
    // Later lookups of this point pass FALSE and use the result unchecked, so its format has to
    // exist from here on.
    pSeries->GetDataPointFormat(1, TRUE)->m_elementFormat.Fill().SetColors(red, blue, 17, 1.0);

    chart.SwapAxesDirection(TRUE);
    EXPECT_FALSE(chart.GetChartAxis(0)->IsVertical());
    EXPECT_FALSE(chart.GetChartAxis(1)->IsVertical());
    EXPECT_TRUE(chart.GetChartAxis(2)->IsVertical());
    EXPECT_TRUE(chart.GetChartAxis(3)->IsVertical());
    const CZaraBrush& brSeries = pSeries->GetSeriesFormat().m_elementFormat.Fill();
    // Turning maps a gradient type to its partner. Type 5 becomes 6 and its two colours change
    // places, while type 17 becomes 18 and keeps red as its first colour. The opacity of 0.5 has
    // to survive the rewrite.
    EXPECT_EQ(6, brSeries.GetGradientType());
    EXPECT_EQ(blue, brSeries.GetColor());
    EXPECT_EQ(red, brSeries.GetGradientColor());
    EXPECT_EQ(0.5, brSeries.GetOpacity());
    const CZaraBrush& brPoint = pSeries->GetDataPointFormat(1, FALSE)->m_elementFormat.Fill();
    EXPECT_EQ(18, brPoint.GetGradientType());
    EXPECT_EQ(red, brPoint.GetColor());

    // A single colour stays; without the flag nothing flips.
    pSeries->GetDataPointFormat(-1, FALSE)->m_elementFormat.Fill().SetColor(red);
    // Both brushes are references into the live formats, so they show this second swap as well: 18
    // goes back to 17, and the single colour stays at type 0. The third swap passes FALSE and
    // leaves 17 alone.
    chart.SwapAxesDirection(TRUE);
    EXPECT_EQ(0, brSeries.GetGradientType());
    EXPECT_EQ(17, brPoint.GetGradientType());
    chart.SwapAxesDirection(FALSE);
    EXPECT_EQ(17, brPoint.GetGradientType());

    // A 3-D chart turns its primary and depth axes only.
    CTestChart chart3D;
    chart3D.SetCategory(21);
    chart3D.SwapAxesDirection(FALSE);
    EXPECT_FALSE(chart3D.GetChartAxis(0)->IsVertical());
    // Axis 1 stays upright here, whereas in the chart above the same axis was turned along with
    // axis 0.
    EXPECT_TRUE(chart3D.GetChartAxis(1)->IsVertical());
    EXPECT_TRUE(chart3D.GetChartAxis(2)->IsVertical());
}

TEST(ChartAxesCollectionTest, ZoomingToAReversedRangeAndOutsideTheScrollRange)
{
    CZaraChartVisualObject chart;
    AddLine(chart, {1.0, 20.0});
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->SetScrollRange(0.0, 100.0);

    CZaraChartValueArray lows;
    CZaraChartValueArray highs;
    // Entries at the same index of the two arrays form one range, and m_pAxis in each value names
    // the axis to zoom. The low end is 10 and the high end 5, so the range must be put in order
    // before it becomes 5 to 10.
    CZaraChartValue low(10.0);
    low.m_pAxis = pY;
    CZaraChartValue high(5.0);
    high.m_pAxis = pY;
    lows.SetAt(low, 0);
    highs.SetAt(high, 0);
    chart.ZoomAxes(lows, highs, TRUE, TRUE, TRUE);
    EXPECT_EQ(5.0, pY->GetMinDisplayedValue());
    EXPECT_EQ(10.0, pY->GetMaxDisplayedValue());
    EXPECT_TRUE(pY->IsRangeSaved());

    // Entirely below the scroll range: the axis keeps its zoom.
    CZaraChartValue below(-20.0);
    below.m_pAxis = pY;
    CZaraChartValue belowHigh(-10.0);
    belowHigh.m_pAxis = pY;
    lows.SetAt(below, 0);
    highs.SetAt(belowHigh, 0);
    // The range -20 to -10 has no overlap with the scroll range 0 to 100. ZoomAxes also writes to
    // the arrays: it empties the refused entry, so a caller can see that nothing was zoomed.
    chart.ZoomAxes(lows, highs, TRUE, FALSE, TRUE);
    EXPECT_EQ(5.0, pY->GetMinDisplayedValue());
    EXPECT_TRUE(lows.IsAllEmpty());

    // Undoing zooms only where an axis zoomed; a log axis cannot.
    CZaraChartAxis* pLog = chart.GetChartAxis(1);
    pLog->SetFixedMinimumDisplayValue(2.0);
    // The state is saved before the scale becomes logarithmic. The axis thus has something to
    // undo, and the first reset below must still pass it over.
    pLog->SaveRangeState();
    pLog->SetLogScale(TRUE);
    chart.ResetAxesZoom(FALSE, TRUE);
    EXPECT_FALSE(pY->IsFixedDisplayRange());
    EXPECT_FALSE(pY->IsRangeSaved());
    // The reset drops the scroll range of 0 to 100 too; -DBL_MAX is the minimum of an axis without
    // one.
    EXPECT_EQ(-DBL_MAX, pY->GetScrollMinimum());
    EXPECT_TRUE(pLog->IsFixedMinimumDisplayValue());
    // With the flags the other way round, the saved state goes even on the logarithmic axis that
    // the previous call skipped.
    chart.ResetAxesZoom(TRUE, FALSE);
    EXPECT_FALSE(pLog->IsRangeSaved());
}

TEST(ChartAxesCollectionTest, NormalizingPutsRangesInOrder)
{
    CZaraChartVisualObject chart;
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    // The ends are stored as given, 9 before 3. The displayed range is checked as well, since it
    // has to follow the corrected values.
    pX->SetValueRange(9.0, 3.0);
    chart.NormalizeAxesRanges();
    EXPECT_EQ(3.0, pX->GetMinValue());
    EXPECT_EQ(9.0, pX->GetMaxValue());
    EXPECT_EQ(3.0, pX->GetMinDisplayedValue());
    EXPECT_EQ(9.0, pX->GetMaxDisplayedValue());
}

TEST(ChartAxisLabelTest, NumberFormatsFollowTheScale)
{
    CZaraChartAxis axis(0, 0, NULL);
    axis.InitializeDefaults();
    CString strFormat;
    axis.GetDisplayFormat(strFormat, 123.0);
    EXPECT_EQ(CString(L"%.f"), strFormat);  // no scale yet

    CZaraChartAxisY scaled(0, 0, NULL);
    scaled.SetMajorUnit(1e8);
    scaled.SetValueRange(0.0, 1e9);
    // The axis needs a length, here 300, before its units can be calculated; no graphics manager
    // is needed for that.
    scaled.m_ptAxisEnd = CZaraPoint(0.0, -300.0);
    scaled.CalcMajorMinorUnits(NULL);
    // Without a valid scale the axis would fall back to the plain format checked above, and the
    // cases below would not test the scale at all.
    ASSERT_TRUE(scaled.IsScaleValid());
    struct Case {
        double dblUnit;
        double dblValue;
        const wchar_t* pszFormat;
    };
    // The format depends on the unit and the value together. With a unit of 1e8, the values 1, 0
    // and -1 are far smaller than one step and get no decimals, while 1e9 is ten steps and gets
    // three significant digits. With a unit of 1 the same 1e9 gets nine.
    const Case cases[] = {
        {1e8, 1.0, L"%.f"}, {1e8, 0.0, L"%.f"},  {1e8, -1.0, L"%.f"},
        {1e8, 1e9, L"%.3G"}, {1.0, 1e9, L"%.9G"}, {0.1, 0.5, L"%.9G"},
    };
    for (const Case& c : cases) {
        scaled.SetMajorUnit(c.dblUnit);
        scaled.GetDisplayFormat(strFormat, c.dblValue);
        EXPECT_EQ(CString(c.pszFormat), strFormat) << c.dblValue;
    }
    // A custom format wins over the one derived from the scale, even for 1e9, which would
    // otherwise get significant digits.
    scaled.m_strCustomFormat = L"%.2f";
    scaled.GetDisplayFormat(strFormat, 1e9);
    EXPECT_EQ(CString(L"%.2f"), strFormat);
    EXPECT_EQ(CString(L"3.14"), Label(scaled, 3.14159));
}

TEST(ChartAxisLabelTest, ACustomFormatReadingMoreThanOneDoubleFallsBackToTheScalesFormatButLiteralTextIsKept)
{
    CZaraChartAxisY axis(0, 0, NULL);
    axis.SetMajorUnit(1.0);
    axis.SetValueRange(0.0, 10.0);
    axis.m_ptAxisEnd = CZaraPoint(0.0, -300.0);
    axis.CalcMajorMinorUnits(NULL);
    ASSERT_TRUE(axis.IsScaleValid());
    // Set again after the calculation, so that the expected texts do not depend on the unit it
    // leaves behind.
    axis.SetMajorUnit(1.0);
    // One double is passed to the format. "%s" would read it as a pointer and "%d %f" would read
    // two arguments, so both give the scale's "2.5". "%%" reads nothing and "%.1f%%" reads exactly
    // one double, so these are used as written.
    struct {
        LPCWSTR lpszFormat;
        LPCWSTR lpszLabel;
    } cases[] = {
        {L"%.2f", L"2.50"}, {L"%s", L"2.5"},  {L"%d %f", L"2.5"},
        {L"%%", L"%"},      {L"abc", L"abc"}, {L"%.1f%%", L"2.5%"}, {L"n/a", L"n/a"},
    };
    for (const auto& c : cases) {
        axis.m_strCustomFormat = c.lpszFormat;
        EXPECT_EQ(CString(c.lpszLabel), Label(axis, 2.5)) << c.lpszFormat;
    }
    // Date formats go to the date type, which reads no further arguments.
    axis.m_bDateValues = TRUE;
    // Day 36526 is 1 January 2000, counted from 30 December 1899, so "%d" gives 01 and "%Y" gives
    // 2000. "%s" is no date field here and stays in the text.
    axis.m_strCustomFormat = L"%s %d %Y";
    EXPECT_EQ(CString(L"%s 01 2000"), Label(axis, 36526.0));
}

TEST(ChartAxisLabelTest, LabelTexts)
{
    CZaraChartAxisY axis(0, 0, NULL);
    axis.SetValueRange(0.0, 1.0);
    axis.m_ptAxisEnd = CZaraPoint(0.0, -300.0);
    axis.CalcMajorMinorUnits(NULL);
    axis.SetMajorUnit(0.1);
    EXPECT_EQ(CString(L"0.5"), Label(axis, 0.5));
    // Rounding noise prints as zero.
    EXPECT_EQ(CString(L"0"), Label(axis, 1e-17));
    // The value is divided by the display units before it is formatted: 5000 / 1000 prints as 5.
    // Zero, set afterwards, turns the division off.
    axis.m_dblDisplayUnits = 1000.0;
    EXPECT_EQ(CString(L"5"), Label(axis, 5000.0));
    axis.m_dblDisplayUnits = 0.0;

    // Dates: none at zero; a custom format through the date type.
    axis.m_bDateValues = TRUE;
    EXPECT_TRUE(Label(axis, 0.0).IsEmpty());
    axis.m_strCustomFormat = L"%Y";
    EXPECT_EQ(CString(L"2000"), Label(axis, 36526.0));
}

TEST(ChartAxisLabelTest, IndexedAxisShowsTheSeriesXValues)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pSeries);
    for (double x : {0.0, 3.0, 7.0}) {
        CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(1.0);
        pPoint->m_arComponentValues.SetAt(CZaraChartValue(x), CZaraChartValue::COMPONENT_X);
        pSeries->AddDataPoint(pPoint);
    }
    // From here on a value on the X axis is a position among the points, counted from zero. 1.4
    // falls on point 1, whose X is 3, and 2.0 on point 2, whose X is 7; position 0 is expected to
    // give no text.
    pSeries->SetIndexMode(TRUE);
    const CZaraChartAxis* pX = chart.GetChartAxis(2);
    EXPECT_TRUE(Label(*pX, 0.0).IsEmpty());
    EXPECT_EQ(CString(L"3"), Label(*pX, 1.4));
    EXPECT_EQ(CString(L"7"), Label(*pX, 2.0));
}

TEST(ChartAxisLabelTest, LargestLabelSize)
{
    CCanvas canvas(10, 10);
    CZaraChartVisualObject chart;
    AddLine(chart, {1.0, 2.0});
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->m_ptAxisStart = CZaraPoint(0.0, 310.0);
    pY->m_ptAxisEnd = CZaraPoint(0.0, 10.0);
    pY->SetValueRange(0.0, 1000.0);
    // Calculating the units with a graphics manager also measures the labels, which is why
    // m_sizeMaxLabel can be read straight afterwards.
    pY->CalcMajorMinorUnits(canvas.GM());
    const CZaraSize measured = pY->m_sizeMaxLabel;
    // The widest label, "1200" or so, plus the margins on both sides.
    CString strWidest;
    // The end is asked from the axis and not taken as 1000, because the displayed range may reach
    // beyond the values.
    pY->GetDisplayedLabel(pY->GetMaxDisplayedValue(), strWidest);
    const CZaraSize text = canvas.GM()->GetTextSize(strWidest, pY->m_labelsFormat.m_textFormat, 0.0, FALSE);
    EXPECT_GT(text.cx, 0.0);
    EXPECT_EQ(text.cx + 4.0, measured.cx);
    EXPECT_EQ(text.cy + 4.0, measured.cy);

    pY->m_strLabelSample = L"WWWWWWWW";
    pY->CalcMaxLabelSize(canvas.GM());
    EXPECT_GT(pY->m_sizeMaxLabel.cx, measured.cx);
    // A fixed size replaces measuring altogether: it beats the sample text, which is still set,
    // and gets no margins added.
    pY->m_sizeFixedLabel = CZaraSize(50.0, 20.0);
    pY->CalcMaxLabelSize(canvas.GM());
    EXPECT_EQ(CZaraSize(50.0, 20.0), pY->m_sizeMaxLabel);

    // Hidden labels or no unit: nothing to measure.
    pY->m_nLabelPosition = CZaraChartAxis::LABELS_NONE;
    pY->CalcMaxLabelSize(canvas.GM());
    EXPECT_EQ(CZaraSize(), pY->m_sizeMaxLabel);
    pY->m_nLabelPosition = CZaraChartAxis::LABELS_NEXT_TO_AXIS;
    pY->SetMajorUnit(0.0);
    pY->CalcMaxLabelSize(canvas.GM());
    EXPECT_EQ(CZaraSize(), pY->m_sizeMaxLabel);

    // The chart's hook decides first.
    CSizedChart sized;
    AddLine(sized, {1.0});
    CZaraChartAxis* pSizedY = sized.GetChartAxis(0);
    pSizedY->SetMajorUnit(1.0);
    // No range or axis ends were set up, and the result carries no extra 4.0 for margins: the
    // hook's size is taken as it is.
    pSizedY->CalcMaxLabelSize(canvas.GM());
    EXPECT_EQ(CZaraSize(33.0, 11.0), pSizedY->m_sizeMaxLabel);
}

// The data table under an axis puts its labels low even when they were
// hidden; they are measured for the room the table leaves them.
TEST(ChartAxisLabelTest, HiddenLabelsOfAnAxisOverTheDataTableAreMeasured)
{
    CCanvas canvas(10, 10);
    CZaraChartVisualObject chart;
    AddLine(chart, {1.0, 2.0});
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->m_ptAxisStart = CZaraPoint(0.0, 310.0);
    pY->m_ptAxisEnd = CZaraPoint(0.0, 10.0);
    pY->SetValueRange(0.0, 1000.0);
    pY->CalcMajorMinorUnits(canvas.GM());
    const CZaraSize shown = pY->m_sizeMaxLabel;
    ASSERT_GT(shown.cx, 0.0);

    pY->m_nLabelPosition = CZaraChartAxis::LABELS_NONE;
    pY->m_bDataTableMark = TRUE;
    // The data table mark overrides the stored LABELS_NONE without changing it. That is why
    // clearing the mark below brings the empty size back.
    ASSERT_EQ(CZaraChartAxis::LABELS_LOW, pY->GetLabelPositionKind());
    pY->CalcMaxLabelSize(canvas.GM());
    EXPECT_EQ(shown, pY->m_sizeMaxLabel);
    pY->m_bDataTableMark = FALSE;
    pY->CalcMaxLabelSize(canvas.GM());
    EXPECT_EQ(CZaraSize(), pY->m_sizeMaxLabel);
}

namespace label_walk_tests {

// Counts the labels measured; past a million it gives up, so that a walk
// without an end fails here instead of hanging.
class CCountingChart : public CTestChart {
public:
    // Counts first and then passes the call on, so the sizes stay the real ones and the test can
    // compare them.
    CZaraSize OnCalcAxisLabelSize(CZaraGraphicsManager* pGM, CZaraChartAxis* pAxis, double dblValue,
                                  const CString& strText, const CZaraTextFormat& format) override
    {
        if (++m_nMeasured > 1000000)
            throw std::runtime_error("labels measured without end");
        return CTestChart::OnCalcAxisLabelSize(pGM, pAxis, dblValue, strText, format);
    }
    // Never reset, so the limit covers the layout and the direct measuring call together.
    long long m_nMeasured = 0;
};

}  // namespace label_walk_tests

// Measuring walked every unit of the range: a 3-D chart fixed to 0 .. 10^9
// with a unit of 1 measured 10^9 labels at every layout.
TEST(ChartAxisLabelTest, MeasuringStopsWhereTheDrawingWalksStopAndTakesTheRangesEnd)
{
    CCanvas canvas(400, 300);
    label_walk_tests::CCountingChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.SetCategory(23);
    AddLine(chart, {1.0, 2.0});
    ASSERT_TRUE(chart.IsChart3D());
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->SetFixedDisplayRange(0.0, 1e9, 1.0);
    chart.SetDirty(TRUE, FALSE);
    ASSERT_NO_THROW(chart.RecalcLayout(canvas.GM()));
    // If the layout had chosen a larger unit or a shorter range, the walk would be short and the
    // test would prove nothing. With these values a full walk takes 1e9 steps, a thousand times
    // the limit.
    ASSERT_EQ(1.0, pY->GetMajorUnit());
    ASSERT_EQ(1e9, pY->GetMaxDisplayedValue());

    ASSERT_NO_THROW(pY->CalcMaxLabelSize(canvas.GM()));
    // The widest label is the range's end, plus the margins on both sides.
    CString strEnd;
    // A walk that stops early never reaches 1e9 by stepping, so the end of the range has to be
    // measured on its own for this width to come out.
    pY->GetDisplayedLabel(1e9, strEnd);
    const CZaraSize text = canvas.GM()->GetTextSize(strEnd, pY->m_labelsFormat.m_textFormat, 0.0, FALSE);
    EXPECT_EQ(text.cx + 4.0, pY->m_sizeMaxLabel.cx) << (LPCWSTR)strEnd;
    EXPECT_EQ(text.cy + 4.0, pY->m_sizeMaxLabel.cy);
}
