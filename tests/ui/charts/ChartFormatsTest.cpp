// Chart format records: defaults, resets, copy and apply rules, and how a
// scale ratio reaches lines and texts.

#include <gtest/gtest.h>

#include "DAROChartFormatDataTable.h"
#include "DAROChartFormatSelection.h"
#include "DAROChartFormatSeries.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace chart_formats_test_unit {

namespace {

// Shared check that a line is in its starting state: width 1, no brush, solid dash, round caps and
// joins. It uses EXPECT checks, so one mismatch doesn't stop the rest, but a failure is reported
// at a line in here and not at the caller's. When it runs in a loop, the message doesn't tell
// which line failed.
void ExpectRoundLine(const DAROChartFormatLine& line)
{
    EXPECT_EQ(1.0, line.m_dblWidth);
    EXPECT_TRUE(line.m_brLine.IsEmpty());
    EXPECT_EQ(CZaraStrokeStyle::CAP_ROUND, line.m_strokeStyle.GetStartCap());
    EXPECT_EQ(CZaraStrokeStyle::CAP_ROUND, line.m_strokeStyle.GetEndCap());
    EXPECT_EQ(CZaraStrokeStyle::CAP_ROUND, line.m_strokeStyle.GetDashCap());
    EXPECT_EQ(CZaraStrokeStyle::JOIN_ROUND, line.m_strokeStyle.GetLineJoin());
    EXPECT_EQ(10.0f, line.m_strokeStyle.GetMiterLimit());
    EXPECT_EQ(CZaraStrokeStyle::DASH_SOLID, line.m_strokeStyle.GetDashStyle());
}

// Stands for "some colour" wherever a test needs a brush that is no longer empty. The tests ask
// only whether a brush is empty or equals its source, so the shade itself doesn't matter.
const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);

}  // namespace

TEST(ChartFormatTest, NewAreaHasEmptyBrushesRoundLinesAndUnitScale)
{
    DAROChartFormatArea area;
    // Looping over the whole arrays keeps these checks valid if the number of brushes or outlines
    // changes.
    for (const CZaraBrush& brush : area.m_brushes)
        EXPECT_TRUE(brush.IsEmpty());
    for (const DAROChartFormatLine& line : area.m_outlines) {
        ExpectRoundLine(line);
        EXPECT_EQ(CZaraSize(1.0, 1.0), line.m_sizeScaleRatio);
    }
    EXPECT_EQ(CZaraSize(3.0, 3.0), area.m_sizeContentPadding);
    EXPECT_EQ(CZaraSize(1.0, 1.0), area.m_sizeScaleRatio);
    EXPECT_EQ(100, area.m_nSettings[3]);
    EXPECT_FALSE(area.m_shadow.m_bShown);
    EXPECT_EQ(35, area.m_shadow.m_nTransparency);
    EXPECT_EQ(-1, area.m_shadow.m_nAngle);
    EXPECT_EQ(3, area.m_shadow.m_nDepth);
    // Both sides are cast so that plain COLORREF values are compared, whatever type the shadow's
    // colour members have.
    EXPECT_EQ(static_cast<COLORREF>(RGB(169, 169, 169)), static_cast<COLORREF>(area.m_shadow.m_color));
    EXPECT_EQ(static_cast<COLORREF>(RGB(50, 50, 50)), static_cast<COLORREF>(area.m_shadow.m_colorOnDark));
}

// An area passes its ratio on to outline 0 alone. Reset then puts back the area's own ratio but
// not the one held by that outline, so the two differ until a ratio is set again.
TEST(ChartFormatTest, AreaScaleReachesFirstOutlineOnlyAndResetKeepsLineScales)
{
    DAROChartFormatArea area;
    area.SetScaleRatio(CZaraSize(2.0, 1.5), CZaraSize(1.0, 1.0));
    EXPECT_EQ(CZaraSize(2.0, 1.5), area.m_sizeScaleRatio);
    EXPECT_EQ(CZaraSize(2.0, 1.5), area.m_outlines[0].m_sizeScaleRatio);
    EXPECT_EQ(CZaraSize(1.0, 1.0), area.m_outlines[1].m_sizeScaleRatio);
    EXPECT_EQ(CZaraSize(1.0, 1.0), area.m_outlines[2].m_sizeScaleRatio);
    // TRUE asks for the scaled padding, worked out per component: 3 x 2.0 = 6 and 3 x 1.5 = 4.5.
    // FALSE gives the stored padding, which scaling leaves untouched.
    EXPECT_EQ(CZaraSize(6.0, 4.5), area.GetContentPadding(TRUE));
    EXPECT_EQ(CZaraSize(3.0, 3.0), area.GetContentPadding(FALSE));
    // The drawn width follows the smaller component.
    area.m_outlines[0].m_dblWidth = 2.0;
    // 2.0 x 1.5 = 3.0; the larger component would have given 4.0.
    EXPECT_EQ(3.0, area.m_outlines[0].GetScaledWidth());

    area.Reset();
    EXPECT_EQ(CZaraSize(1.0, 1.0), area.m_sizeScaleRatio);
    // The outline's ratio survives while its width goes back to 1, so resetting a line restores
    // its look and not its scale.
    EXPECT_EQ(CZaraSize(2.0, 1.5), area.m_outlines[0].m_sizeScaleRatio);
    EXPECT_EQ(1.0, area.m_outlines[0].m_dblWidth);
}

// Each member checked is first given a value other than its default, so one that the copy forgets
// shows up as a default in the target.
TEST(ChartFormatTest, AreaCopyTakesBrushesLinesShadowPaddingAndScale)
{
    DAROChartFormatArea src;
    // Later elements are used here and for the outline below, since a copy that took only the
    // first element of each array would otherwise pass.
    src.m_brushes[4].SetColor(kRed);
    src.m_outlines[2].m_dblWidth = 5.0;
    src.m_outlines[2].m_strokeStyle.SetDashStyle(CZaraStrokeStyle::DASH_DOT);
    src.m_shadow.m_bShown = TRUE;
    src.m_nSettings[0] = 7;
    src.m_sizeContentPadding = CZaraSize(9.0, 8.0);
    // This also sets the ratio of outline 0, which lets the loop check that a line's ratio travels
    // with the line.
    src.SetScaleRatio(CZaraSize(3.0, 3.0), CZaraSize(1.0, 1.0));

    DAROChartFormatArea copy(src);
    DAROChartFormatArea assigned;
    assigned = src;
    // The copy constructor and the assignment are held to the same checks, so a new member has to
    // be handled by both.
    for (const DAROChartFormatArea* pArea : {&copy, &assigned}) {
        EXPECT_EQ(src.m_brushes[4], pArea->m_brushes[4]);
        EXPECT_EQ(5.0, pArea->m_outlines[2].m_dblWidth);
        EXPECT_EQ(CZaraStrokeStyle::DASH_DOT, pArea->m_outlines[2].m_strokeStyle.GetDashStyle());
        EXPECT_TRUE(pArea->m_shadow.m_bShown);
        EXPECT_EQ(7, pArea->m_nSettings[0]);
        EXPECT_EQ(CZaraSize(9.0, 8.0), pArea->m_sizeContentPadding);
        EXPECT_EQ(CZaraSize(3.0, 3.0), pArea->m_sizeScaleRatio);
        EXPECT_EQ(CZaraSize(3.0, 3.0), pArea->m_outlines[0].m_sizeScaleRatio);
    }
}

TEST(ChartFormatTest, LabelTextFormatDefaultsSmallSizeAndScaling)
{
    DAROChartFormatLabel label;
    EXPECT_EQ(CString(L"Calibri"), label.m_textFormat.GetFontFamily());
    EXPECT_EQ(FW_NORMAL, label.m_textFormat.GetFontWeight());
    EXPECT_EQ(2, label.m_textFormat.GetTextAlignment());
    EXPECT_EQ(2, label.m_textFormat.GetTextVerticalAlignment());
    EXPECT_TRUE(label.m_brText.IsEmpty());
    // The default size is only given a lower bound and is then kept as the base for the scaled
    // check, so no exact size is fixed here.
    const float fNormal = label.m_textFormat.GetFontSize();
    EXPECT_GE(fNormal, 12.0f);

    label.SetScaleRatio(CZaraSize(2.0, 1.5), CZaraSize(1.0, 1.0));
    // Text has a single size, so it follows the smaller component, 1.5, as line widths do. The
    // product is a rounded float, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(fNormal * 1.5f, label.m_textFormat.GetFontSize());
    EXPECT_EQ(CZaraSize(2.0, 1.5), label.m_outlines[0].m_sizeScaleRatio);

    // Small labels take size 8 at their next reset, whatever the DPI.
    label.m_bSmall = TRUE;
    label.Reset();
    // The ratio of 2.0 x 1.5 set earlier no longer acts on the text after the reset: at 1.5 a size
    // of 8 would read as 12. Scaled and unscaled sizes therefore agree.
    EXPECT_EQ(8.0f, label.m_textFormat.GetFontSize());
    EXPECT_EQ(8.0f, label.m_textFormat.GetUnscaledFontSize());
}

TEST(ChartFormatTest, LabelResetEmptiesFillAndTextBrush)
{
    DAROChartFormatLabel label;
    label.Fill().SetColor(kRed);
    label.m_brText.SetColor(kRed);
    // Moved off the default of 2, so that the last check proves the reset restores the alignment.
    label.m_textFormat.SetTextAlignment(0);
    label.Reset();
    EXPECT_TRUE(label.Fill().IsEmpty());
    EXPECT_TRUE(label.m_brText.IsEmpty());
    EXPECT_EQ(2, label.m_textFormat.GetTextAlignment());
}

// Assigning these options applies them instead of copying every member: an angle of -1 or a
// content of 0 in the source counts as unset and leaves the target's value alone. A plain
// memberwise assignment would break this.
TEST(ChartFormatTest, DataLabelOptionsApplyKeepsUnsetAngleAndContent)
{
    DAROChartDataLabelOptions target;
    target.m_dblAngle = 30.0;
    target.m_nContent = 5;

    DAROChartDataLabelOptions src;
    src.m_bShown = TRUE;
    src.m_dblAngle = -1.0;
    src.m_nContent = 0;
    src.m_dblDistance = 40.0;
    src.m_bFrame = FALSE;
    src.m_strSeparator = L" | ";
    src.m_strNumberFormat = L"%.2f";

    // The target holds angle 30 and content 5, the source -1 and 0, so those two stay while the
    // other members are taken over. FALSE is a real value for the frame flag and does overwrite.
    target = src;
    EXPECT_EQ(30.0, target.m_dblAngle);
    EXPECT_EQ(5, target.m_nContent);
    EXPECT_TRUE(target.m_bShown);
    EXPECT_EQ(40.0, target.m_dblDistance);
    EXPECT_FALSE(target.m_bFrame);
    EXPECT_EQ(CString(L" | "), target.m_strSeparator);
    EXPECT_EQ(CString(L"%.2f"), target.m_strNumberFormat);

    // With both values set, the same source now replaces 30 by 90 and 5 by 3.
    src.m_dblAngle = 90.0;
    src.m_nContent = 3;
    target = src;
    EXPECT_EQ(90.0, target.m_dblAngle);
    EXPECT_EQ(3, target.m_nContent);
}

TEST(ChartFormatTest, DataLabelFormatDefaultsAndKeyGap)
{
    DAROChartFormatDataLabel format;
    const DAROChartDataLabelOptions& options = format.m_options;
    EXPECT_FALSE(options.m_bShown);
    EXPECT_EQ(45.0, options.m_dblAngle);
    EXPECT_EQ(15.0, options.m_dblDistance);
    EXPECT_TRUE(options.m_bLeaderLine);
    EXPECT_TRUE(options.m_bFrame);
    EXPECT_EQ(6.0, options.m_dblWrapAspect);
    EXPECT_EQ(1.2, options.m_dblWrapDivisor);
    EXPECT_EQ(CString(L", "), options.m_strSeparator);
    EXPECT_EQ(CZaraSize(3.0, 1.0), format.m_sizeContentPadding);

    format.SetScaleRatio(CZaraSize(1.5, 2.0), CZaraSize(1.0, 1.0));
    // The options carry a ratio of their own, which the label has to pass on.
    EXPECT_EQ(CZaraSize(1.5, 2.0), format.m_options.m_sizeScaleRatio);
    EXPECT_EQ(6.0, format.GetKeyGap());
}

// Resetting a data-label format brings back its options, its 3 x 1 padding,
// an empty fill and a plain outline 1 wide, as well as the label's text.
TEST(ChartFormatTest, DataLabelResetRestoresOptionsPaddingAndOutline)
{
    DAROChartFormatDataLabel format;
    // Every member checked after the reset is first moved off its default; otherwise a Reset that
    // did nothing would pass.
    format.m_options.m_bShown = TRUE;
    format.m_options.m_dblDistance = 40.0;
    format.m_options.m_strSeparator = L"; ";
    format.m_sizeContentPadding = CZaraSize(9.0, 7.0);
    format.Fill().SetColor(kRed);
    format.Outline().m_dblWidth = 4.0;
    format.m_brText.SetColor(kRed);

    format.Reset();
    EXPECT_FALSE(format.m_options.m_bShown);
    EXPECT_EQ(15.0, format.m_options.m_dblDistance);
    EXPECT_EQ(CString(L", "), format.m_options.m_strSeparator);
    EXPECT_EQ(CZaraSize(3.0, 1.0), format.m_sizeContentPadding);
    EXPECT_TRUE(format.Fill().IsEmpty());
    EXPECT_EQ(1.0, format.Outline().m_dblWidth);
    EXPECT_TRUE(format.m_brText.IsEmpty());
}

// Copying brings over the whole marker, but Reset leaves the marker's shape, visibility and size
// as they are and only empties its fill. Code that needs a default marker can't rely on Reset for
// it.
TEST(ChartFormatTest, SeriesCopyTakesMarkerButResetLeavesIt)
{
    DAROChartFormatSeries src;
    src.m_marker.m_nShape = 3;
    src.m_marker.m_bShown = TRUE;
    src.m_marker.m_nSize = 11;
    src.m_marker.Fill().SetColor(kRed);
    src.m_nCurveType = 2;
    src.m_dblOpacity = 0.5;
    src.m_dataLabelFormat.m_options.m_dblAngle = -1.0;
    src.m_textOptions.m_strNumberFormat = L"%.1f";

    DAROChartFormatSeries copy;
    // The source's angle is -1, so this 60 must outlive the copy; CopyFrom follows the same apply
    // rule as assigning the options directly.
    copy.m_dataLabelFormat.m_options.m_dblAngle = 60.0;
    copy.CopyFrom(src);
    EXPECT_EQ(3, copy.m_marker.m_nShape);
    EXPECT_TRUE(copy.m_marker.m_bShown);
    EXPECT_EQ(11, copy.m_marker.m_nSize);
    EXPECT_FALSE(copy.m_marker.Fill().IsEmpty());
    EXPECT_EQ(2, copy.m_nCurveType);
    EXPECT_EQ(0.5, copy.m_dblOpacity);
    // The options are applied: an unset angle keeps the target's.
    EXPECT_EQ(60.0, copy.m_dataLabelFormat.m_options.m_dblAngle);
    EXPECT_EQ(CString(L"%.1f"), copy.m_textOptions.m_strNumberFormat);

    copy.Reset();
    EXPECT_EQ(3, copy.m_marker.m_nShape);
    EXPECT_TRUE(copy.m_marker.m_bShown);
    EXPECT_EQ(11, copy.m_marker.m_nSize);
    EXPECT_TRUE(copy.m_marker.Fill().IsEmpty());
    // Curve type and opacity both go back to -1, replacing the copied 2 and 0.5.
    EXPECT_EQ(-1, copy.m_nCurveType);
    EXPECT_EQ(-1.0, copy.m_dblOpacity);
    EXPECT_EQ(1, copy.m_nDataLabelContent);
}

TEST(ChartFormatTest, SeriesScaleRatioReachesEveryPart)
{
    DAROChartFormatSeries format;
    // The components differ so that a part which swapped them or used one for both would fail.
    const CZaraSize ratio(2.0, 3.0);
    format.SetScaleRatio(ratio, CZaraSize(1.0, 1.0));
    EXPECT_EQ(ratio, format.m_marker.m_sizeScaleRatio);
    // The default marker size of 7 is scaled per axis, 7 x 2 = 14 and 7 x 3 = 21, so an uneven
    // ratio stretches the marker, whereas line widths and fonts use one component.
    EXPECT_EQ(CZaraSize(14.0, 21.0), format.m_marker.GetMarkerSize());
    EXPECT_EQ(ratio, format.m_elementFormat.m_sizeScaleRatio);
    EXPECT_EQ(ratio, format.m_legendLabelFormat.m_sizeScaleRatio);
    EXPECT_EQ(ratio, format.m_dataLabelFormat.m_options.m_sizeScaleRatio);
    EXPECT_EQ(ratio, format.m_textOptions.m_sizeScaleRatio);
}

// The source's content is left as constructed, which counts as unset, so the target keeps its 2.
// The separator is taken in either case, and content follows once the source sets it to 1.
TEST(ChartFormatTest, TextOptionsApplyTakesContentOnlyWhenSet)
{
    DAROChartDataPointTextOptions target;
    target.m_nContent = 2;
    DAROChartDataPointTextOptions src;
    src.m_strSeparator = L"; ";
    target = src;
    EXPECT_EQ(2, target.m_nContent);
    EXPECT_EQ(CString(L"; "), target.m_strSeparator);
    src.m_nContent = 1;
    target = src;
    EXPECT_EQ(1, target.m_nContent);
}

// Reset restores the table's display flags but leaves the interlace brush in place, unlike the
// fills of labels, which it empties.
TEST(ChartFormatTest, DataTableResetKeepsInterlaceBrushAndScalesItsLines)
{
    DAROChartFormatDataTable table;
    EXPECT_TRUE(table.m_bShowHorizontalLines);
    EXPECT_TRUE(table.m_bShowVerticalLines);
    EXPECT_TRUE(table.m_bShowOutline);
    EXPECT_FALSE(table.m_bShowLegendKeys);
    EXPECT_FALSE(table.m_bCustomInterlaceBrush);
    EXPECT_TRUE(table.m_bShrinkNumbers);
    EXPECT_EQ(CZaraSize(3.0, 2.0), table.m_sizeContentPadding);

    table.m_brInterlace.SetColor(kRed);
    table.m_bShowOutline = FALSE;
    table.Reset();
    EXPECT_FALSE(table.m_brInterlace.IsEmpty());
    EXPECT_TRUE(table.m_bShowOutline);

    // Unlike an area, which scales only its first outline, the table passes the ratio to all three
    // of its line formats and to its text.
    table.SetScaleRatio(CZaraSize(2.0, 2.0), CZaraSize(1.0, 1.0));
    EXPECT_EQ(CZaraSize(2.0, 2.0), table.m_outline.m_sizeScaleRatio);
    EXPECT_EQ(CZaraSize(2.0, 2.0), table.m_verticalLines.m_sizeScaleRatio);
    EXPECT_EQ(CZaraSize(2.0, 2.0), table.m_horizontalLines.m_sizeScaleRatio);
    EXPECT_EQ(CZaraSize(2.0, 2.0), table.m_textFormat.m_sizeScaleRatio);
    // The table's own padding of 3 x 2, doubled.
    EXPECT_EQ(CZaraSize(6.0, 4.0), table.GetContentPadding(TRUE));
}

TEST(ChartFormatTest, SelectionStartsAsFreeRectangle)
{
    DAROChartFormatSelection selection;
    EXPECT_EQ(2, selection.m_nSelectionMode);
    EXPECT_TRUE(selection.Fill().IsEmpty());
    // A new selection's outline starts out the same as the lines of a new area.
    ExpectRoundLine(selection.Outline());
}

}  // namespace chart_formats_test_unit
