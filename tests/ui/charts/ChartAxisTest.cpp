// The axis model: construction and defaults, orientation, thumbnail mode,
// visibility from the bound series, index mode and resetting the computed
// state.

#include <gtest/gtest.h>

#include "CZaraChartAxisY.h"
#include "CZaraChartAxisZ.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartTrendFormula.h"
#include "CZaraGlobalData.h"
#include "ChartTestHelpers.h"
#include "ScopedRestore.h"

namespace {

// Fills the series before the chart gets it: nPoints of 3 gives the Y values 0, 1 and 2. With 0
// the loop does not run and an empty series joins the chart, which the visibility and formula
// tests rely on. The caller uses the returned pointer while the chart exists and does not delete
// it.
CZaraChartSeries* AddLine(CZaraChartVisualObject& chart, int nPoints)
{
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    for (int i = 0; i < nPoints; i++)
        pSeries->AddDataPointY(i);
    chart.AddSeries(pSeries);
    return pSeries;
}

}  // namespace

TEST(ChartAxisTest, CreatedFromItsClassRecordTheAxisIsNotInitialised)
{
    // CreateObject builds the axis through its default constructor, so no ID, position or chart
    // reaches it. DYNAMIC_DOWNCAST gives null for an object of another class, and the ASSERT then
    // leaves the test before the pointer is used.
    CObject* pObject = RUNTIME_CLASS(CZaraChartAxisY)->CreateObject();
    CZaraChartAxis* pAxis = DYNAMIC_DOWNCAST(CZaraChartAxis, pObject);
    ASSERT_NE(nullptr, pAxis);
    EXPECT_EQ(-1, pAxis->GetAxisID());
    EXPECT_EQ(-1, pAxis->GetPositionCode());
    EXPECT_EQ(nullptr, pAxis->GetChart());
    EXPECT_FALSE(pAxis->m_bVisible);
    EXPECT_FALSE(pAxis->CanZoom());
    EXPECT_TRUE(pAxis->m_strName.IsEmpty());

    // The first default position sticks: 2 followed by 1 leaves 2, and the axis stays on the
    // opposite side.
    pAxis->SetAxisDefaultPosition(2);
    pAxis->SetAxisDefaultPosition(1);
    EXPECT_EQ(2, pAxis->GetPositionCode());
    EXPECT_TRUE(pAxis->IsOppositeSide());
    // Visible but without a chart: not shown.
    pAxis->InitializeDefaults();
    EXPECT_TRUE(pAxis->m_bVisible);
    // Both visibility flags are now on, so neither can be the reason for the FALSE that
    // IsAxisVisible returns.
    pAxis->m_bAlwaysVisible = TRUE;
    EXPECT_FALSE(pAxis->IsAxisVisible());
    EXPECT_TRUE(pAxis->IsVertical());
    // No chart holds this axis, so the test has to delete it.
    delete pAxis;
}

TEST(ChartAxisTest, StandardAxisDefaults)
{
    CZaraChartVisualObject chart;
    const CZaraChartAxis* pY = chart.GetChartAxis(0);
    EXPECT_EQ(2.0, pY->m_dblLabelsOffset);
    EXPECT_EQ(CString(L"Axis Title"), pY->m_strName);
    EXPECT_FALSE(pY->m_bShowName);
    // Only a lower bound is held here, so a larger name font still passes.
    EXPECT_GE(pY->m_nameFormat.m_textFormat.GetFontSize(), 20.0f);
    // The name turns with its axis: 90 degrees on the vertical axis 0, 0 degrees on axis 2.
    EXPECT_EQ(90.0, pY->m_nameFormat.m_textFormat.GetDrawingAngle());
    EXPECT_EQ(0.0, chart.GetChartAxis(2)->m_nameFormat.m_textFormat.GetDrawingAngle());
    EXPECT_EQ(CZaraSize(2.0, 2.0), pY->m_labelsFormat.GetContentPadding(FALSE));
    EXPECT_EQ(2, pY->m_nMajorTickMarkType);
    EXPECT_EQ(0, pY->m_nMinorTickMarkType);
    EXPECT_EQ(CZaraChartAxis::LABELS_NEXT_TO_AXIS, pY->m_nLabelPosition);
    EXPECT_EQ(6, pY->m_nMajorTickLength);
    EXPECT_EQ(3, pY->m_nMinorTickLength);
    EXPECT_EQ(5, pY->m_nMinorCount);
    EXPECT_EQ(3, pY->m_nAllLabelsIntervalCount);
    EXPECT_EQ(10.0, pY->m_dblLogBase);
    EXPECT_EQ(-1, pY->m_nColumnOverlapPercent);
    EXPECT_EQ(150, pY->m_nColumnGapPercent);
    // The widest range a double can hold stands for no scroll limits. ResetState brings the
    // minimum back to this value.
    EXPECT_EQ(-DBL_MAX, pY->GetScrollMinimum());
    EXPECT_EQ(DBL_MAX, pY->GetScrollMaximum());
    EXPECT_EQ(1000.0, pY->m_dblMaxZoomRatio);
    EXPECT_EQ(8.0, pY->m_dblScrollBarSize);
    EXPECT_EQ(16.0, pY->m_dblMinThumbSize);
    EXPECT_EQ(DBL_MAX, pY->m_dblSmallestInterval);
    EXPECT_EQ(3, pY->m_nSplitResizeTolerance);
    EXPECT_EQ(10, pY->m_nSplitGap);
    EXPECT_TRUE(pY->m_bVisible);
    EXPECT_TRUE(pY->m_bLinearFixedIntervals);
    EXPECT_TRUE(pY->m_bThinCategories);
    EXPECT_TRUE(pY->m_bGridSpansPerpendicular);
    EXPECT_TRUE(pY->m_bGridOnWall2);
    EXPECT_TRUE(pY->CanZoom());
    EXPECT_TRUE(pY->CanScroll());
    EXPECT_TRUE(pY->CanBeNegative());
    EXPECT_TRUE(pY->IsValueAxis());
    EXPECT_FALSE(pY->IsLogScale());
    // The base class has no partner axes.
    const CZaraChartAxis plain(20, 0, &chart);
    EXPECT_EQ(nullptr, plain.GetOppositeAxis());
    EXPECT_EQ(nullptr, plain.GetPerpendicularAxis());
    // Both pointers start out non-null, so the nulls below show that the call wrote to them. Had
    // they started as null, a method that did nothing would pass as well.
    CZaraChartAxis* pFirst = chart.GetChartAxis(1);
    CZaraChartAxis* pSecond = pFirst;
    plain.GetPerpendicularAxes(pFirst, pSecond);
    EXPECT_EQ(nullptr, pFirst);
    EXPECT_EQ(nullptr, pSecond);

    const ScaleBreakOptions& options = pY->m_scaleBreakOptions;
    EXPECT_TRUE(options.m_bAutomatic);
    EXPECT_EQ(2, options.m_nMaxBreaks);
    EXPECT_EQ(25.0, options.m_dblThresholdPercent);
    EXPECT_EQ(70.0, options.m_dblFirstPartPercent);
    EXPECT_EQ(-1.0, CZaraChartAxisScaleBreak().m_format.Outline().m_dblWidth);
    EXPECT_EQ(DBL_MAX, CZaraChartAxisScalePart().m_dblMinDisplayed);

    // Logarithmic axes neither zoom nor scroll; a category axis is never
    // logarithmic, whatever its setting says.
    CZaraChartAxis* pLog = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pLog->SetLogScale(TRUE);
    EXPECT_FALSE(pLog->CanZoom());
    EXPECT_FALSE(pLog->CanScroll());
    CZaraChartAxis* pCategories = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
    // Zoom and scroll are switched on explicitly, so the checks below do not depend on what a
    // category axis starts with. The later SetLogScale(TRUE) must not take them away, as it does
    // on the value axis above.
    pCategories->EnableZoom(TRUE);
    pCategories->EnableScroll(TRUE);
    pCategories->SetLogScale(TRUE);
    ASSERT_FALSE(pCategories->IsLogScale());
    EXPECT_TRUE(pCategories->CanZoom());
    EXPECT_TRUE(pCategories->CanScroll());
}

TEST(ChartAxisTest, OrientationOfValueCategoryAndDepthAxes)
{
    CTestChart chart;
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    // Swapping must turn the name along with the axis: the angle goes from 90 to 0. The second
    // swap shows that the call toggles and does not merely set the axis horizontal.
    pY->SwapOrientation();
    EXPECT_FALSE(pY->IsVertical());
    EXPECT_EQ(0.0, pY->m_nameFormat.m_textFormat.GetDrawingAngle());
    pY->SwapOrientation();
    EXPECT_TRUE(pY->IsVertical());

    // The depth axis keeps its orientation.
    CZaraChartAxis* pZ = chart.GetChartAxis(4);
    pZ->SetVertical(TRUE);
    EXPECT_FALSE(pZ->IsVertical());
    // A refused change must be refused as a whole; a name turned to 90 degrees on a horizontal
    // axis would be half a change.
    EXPECT_EQ(0.0, pZ->m_nameFormat.m_textFormat.GetDrawingAngle());

    // In a 3-D chart the X axis tells the diagram.
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    // At this point the chart still has its initial category, and the diagram does not follow the
    // axis. The same call reaches it once the category is 22.
    pX->SetVertical(TRUE);
    EXPECT_TRUE(pDiagram->IsXAxisHorizontal());
    chart.SetCategory(22);
    // Changing the category may itself mark the chart, so the flag is cleared here. The IsDirty
    // check below then speaks for SetVertical alone.
    chart.SetDirty(FALSE);
    pX->SetVertical(TRUE);
    EXPECT_FALSE(pDiagram->IsXAxisHorizontal());
    EXPECT_TRUE(chart.IsDirty());
    // Value axes do not.
    chart.GetChartAxis(0)->SetVertical(FALSE);
    EXPECT_FALSE(pDiagram->IsXAxisHorizontal());
}

TEST(ChartAxisTest, ThumbnailModeUsesSmallLabelsWithANarrowMargin)
{
    CZaraChartVisualObject chart;
    CZaraChartAxis* pAxis = chart.GetChartAxis(2);
    // The size is read before the mode changes, so the test compares against the axis's own normal
    // size and not a fixed number.
    const float fNormal = pAxis->m_labelsFormat.m_textFormat.GetFontSize();
    pAxis->SetThumbnailMode(TRUE);
    EXPECT_TRUE(pAxis->IsThumbnailMode());
    EXPECT_EQ(8.0f, pAxis->m_labelsFormat.m_textFormat.GetFontSize());
    // Only the second component of the padding shrinks, from 2 to 0; the first stays at 2.
    EXPECT_EQ(CZaraSize(2.0, 0.0), pAxis->m_labelsFormat.GetContentPadding(FALSE));
    pAxis->SetThumbnailMode(FALSE);
    EXPECT_EQ(fNormal, pAxis->m_labelsFormat.m_textFormat.GetFontSize());
    EXPECT_EQ(CZaraSize(2.0, 2.0), pAxis->m_labelsFormat.GetContentPadding(FALSE));
}

// Setting the defaults again used to keep a thumbnail's narrow label margin
// and small labels while the axis said it was no thumbnail.
TEST(ChartAxisTest, DefaultsSetAgainLeaveThumbnailModeWhole)
{
    CZaraChartVisualObject chart;
    CZaraChartAxis* pAxis = chart.GetChartAxis(2);
    const float fNormal = pAxis->m_labelsFormat.m_textFormat.GetFontSize();
    // If the normal size were 8 as well, the font check at the end could not tell a restored label
    // from a small one.
    ASSERT_NE(8.0f, fNormal);
    pAxis->SetThumbnailMode(TRUE);
    // The defaults are set while the mode is still on. The mode flag, the small-label flag, the
    // font size and the padding have to go back together, or the axis would contradict itself.
    pAxis->InitializeDefaults();
    EXPECT_FALSE(pAxis->IsThumbnailMode());
    EXPECT_FALSE(pAxis->m_labelsFormat.m_bSmall);
    EXPECT_EQ(fNormal, pAxis->m_labelsFormat.m_textFormat.GetFontSize());
    EXPECT_EQ(CZaraSize(2.0, 2.0), pAxis->m_labelsFormat.GetContentPadding(FALSE));
}

// The axis name is written in the global data's default family.
TEST(ChartAxisTest, TheNameTakesTheGlobalDefaultFontFamily)
{
    // The family has to be in place before the chart is built, because its axes take their name
    // font during construction.
    ScopedValue<CString> family(g_globalData.m_strDefaultFontFamily, CString(L"Georgia"));
    CZaraChartVisualObject chart;
    CZaraChartAxis* pAxis = chart.GetChartAxis(2);
    EXPECT_EQ(CString(L"Georgia"), pAxis->m_nameFormat.m_textFormat.GetFontFamily());
    g_globalData.m_strDefaultFontFamily = L"Verdana";
    // InitializeDefaults reads the global again on each call, so Verdana replaces the Georgia
    // taken at construction.
    pAxis->InitializeDefaults();
    EXPECT_EQ(CString(L"Verdana"), pAxis->m_nameFormat.m_textFormat.GetFontFamily());
}

// The steps build on one another and each changes one condition, so their order matters.
TEST(ChartAxisTest, VisibleWhenABoundVisibleSeriesWithPointsDrawsWithAxes)
{
    CZaraChartVisualObject chart;
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    CZaraChartAxis* pSecondaryY = chart.GetChartAxis(1);
    EXPECT_FALSE(pX->IsAxisVisible());

    // A pie draws without axes.
    CZaraChartSeries* pPie = new CZaraChartPieSeries(&chart, 2);
    // The pie gets a point first, so that a lack of data cannot be what keeps the axis hidden.
    pPie->AddDataPointY(1.0);
    chart.AddSeries(pPie);
    EXPECT_FALSE(pX->IsAxisVisible());

    // A line without points shows nothing yet.
    CZaraChartSeries* pLine = AddLine(chart, 0);
    EXPECT_FALSE(pX->IsAxisVisible());
    // The point arrives after the series has joined the chart, and the axis shows at once without
    // any recalculation call in between.
    pLine->AddDataPointY(2.0);
    EXPECT_TRUE(pX->IsAxisVisible());
    EXPECT_TRUE(chart.GetChartAxis(0)->IsAxisVisible());
    // The line is bound to axis 0, so its points do not bring up axis 1.
    EXPECT_FALSE(pSecondaryY->IsAxisVisible());

    pLine->SetVisible(FALSE);
    EXPECT_FALSE(pX->IsAxisVisible());
    // m_bAlwaysVisible makes up for the missing visible series, but m_bVisible outranks it: with
    // the first TRUE and the second FALSE the axis is hidden.
    pX->m_bAlwaysVisible = TRUE;
    EXPECT_TRUE(pX->IsAxisVisible());
    pX->m_bVisible = FALSE;
    EXPECT_FALSE(pX->IsAxisVisible());
}

TEST(ChartAxisTest, IndexModeBindsTheXAxisAndForbidsNegativeValues)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pFirst = AddLine(chart, 2);
    CZaraChartSeries* pSecond = AddLine(chart, 2);
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    pFirst->SetIndexMode(TRUE);
    // The axis holds one indexed series at a time, and the first to ask keeps it. The second
    // request does not replace pFirst.
    pSecond->SetIndexMode(TRUE);
    EXPECT_EQ(pFirst, pX->GetIndexedSeries());
    EXPECT_TRUE(pX->IsIndexedMode());
    EXPECT_FALSE(pX->CanBeNegative());

    // Only the bound series releases the axis.
    pSecond->SetIndexMode(FALSE);
    EXPECT_EQ(pFirst, pX->GetIndexedSeries());
    // Releasing the axis also lifts the ban on negative values, since both follow from the bound
    // series.
    pFirst->SetIndexMode(FALSE);
    EXPECT_EQ(nullptr, pX->GetIndexedSeries());
    EXPECT_TRUE(pX->CanBeNegative());
}

TEST(ChartAxisTest, ResetStateClearsTheComputedScaleButNotTheFormats)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddLine(chart, 1);
    CZaraChartAxis* pSecondary = chart.GetChartAxis(1);
    // Everything from here to the reset is moved off its starting value, so that the checks can
    // tell a cleared field from an untouched one.
    pSecondary->SetScrollRange(0.0, 5.0);
    pSecondary->SetFixedMinimumDisplayValue(1.0, TRUE);
    pSecondary->SetFixedMaximumDisplayValue(4.0, TRUE);
    pSecondary->SetIndexedSeries(pSeries);
    pSecondary->m_nColumnOverlapPercent = 20;
    pSecondary->m_strCustomFormat = L"%.1f";
    pSecondary->m_bInterlaced = TRUE;
    pSecondary->m_bShowName = TRUE;
    pSecondary->m_axisLineFormat.m_dblWidth = 3.0;

    pSecondary->ResetState();
    EXPECT_FALSE(pSecondary->IsFixedDisplayRange());
    EXPECT_FALSE(pSecondary->IsFixedMinimumDisplayValue());
    EXPECT_FALSE(pSecondary->IsRangeSaved());
    EXPECT_EQ(0.0, pSecondary->GetMinDisplayedValue());
    EXPECT_EQ(0.0, pSecondary->GetMaxValue());
    EXPECT_EQ(-DBL_MAX, pSecondary->GetScrollMinimum());
    EXPECT_EQ(nullptr, pSecondary->GetIndexedSeries());
    // The reset writes 0, whereas axis 0 starts with -1 after construction. ResetState is
    // therefore no substitute for InitializeDefaults.
    EXPECT_EQ(0, pSecondary->m_nColumnOverlapPercent);
    EXPECT_TRUE(pSecondary->m_strCustomFormat.IsEmpty());
    EXPECT_FALSE(pSecondary->m_bInterlaced);
    EXPECT_EQ(CZaraChartAxis::CROSS_MAXIMUM, pSecondary->GetCrossType());
    // The name flag and the line width count as formatting, so the values set above survive.
    EXPECT_TRUE(pSecondary->m_bShowName);
    EXPECT_EQ(3.0, pSecondary->m_axisLineFormat.m_dblWidth);

    // The depth axis keeps everything.
    CZaraChartAxis* pZ = chart.GetChartAxis(4);
    pZ->SetFixedMinimumDisplayValue(2.0);
    pZ->ResetState();
    EXPECT_TRUE(pZ->IsFixedMinimumDisplayValue());
    EXPECT_EQ(4, pZ->GetCrossType());
}

TEST(ChartAxisTest, RemovingASeriesResetsTheAxes)
{
    CZaraChartVisualObject chart;
    AddLine(chart, 1);
    // Two series are added so that one is left after the removal: the reset does not wait for the
    // chart to become empty.
    AddLine(chart, 1);
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->SetFixedMaximumDisplayValue(9.0);
    chart.RemoveSeries(1, TRUE);
    EXPECT_FALSE(pY->IsFixedMaximumDisplayValue());
    // Also when the slot holds no series.
    pY->SetFixedMaximumDisplayValue(9.0);
    chart.RemoveSeries(6, TRUE);
    EXPECT_FALSE(pY->IsFixedMaximumDisplayValue());
}

// A series drawn from a virtual formula shows its axes before the formula
// has given it a single point.
TEST(ChartAxisTest, AFormulaSeriesShowsItsAxesWithoutPoints)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddLine(chart, 0);
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    // The empty line leaves the axis hidden, so the change seen below comes from SetFormula.
    EXPECT_FALSE(pX->IsAxisVisible());
    CZaraChartVirtualFormula formula;
    formula.SetRange(0.0, 4.0);
    pSeries->SetFormula(formula);
    ASSERT_TRUE(pSeries->IsFormulaSeries());
    // Had the formula already produced points, the axis would show for the ordinary reason and the
    // test would prove nothing.
    ASSERT_EQ(0, pSeries->GetDataPointCount());
    EXPECT_TRUE(pX->HasDisplayedSeries());
    EXPECT_TRUE(pX->IsAxisVisible());
    EXPECT_TRUE(chart.GetChartAxis(0)->IsAxisVisible());
    // A formula counts only for the axes its series is bound to, just as points do.
    EXPECT_FALSE(chart.GetChartAxis(1)->IsAxisVisible());
}
