// The circular progress indicator: the range, value and percentage, the
// ring width for each shape and size, the label layout, the ring's
// segments (solid, rest, dots, spokes) as drawn calls and as pixels,
// pressing, keys, the marquee and accessibility.

#include <gtest/gtest.h>

#include <cmath>

#include "../graphics/RecordingGraphicsManager.h"
#include "CZaraCircularProgressIndicatorCtrl.h"
#include "CZaraCircularProgressIndicatorImpl.h"
#include "CZaraGlobalUtils.h"
#include "CZaraTextGaugeImpl.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"

namespace {

typedef CZaraCircularProgressIndicatorOptions Options;

// Opens the ring's drawing and its inner parts to the tests and draws into a recorder, so that the
// shapes can be checked as calls without a bitmap.
class CProbeProgress : public CZaraCircularProgressIndicatorImpl {
public:
    using CZaraCircularProgressIndicatorImpl::DrawRing;
    // The ring is the first level bar, and its width is the one worked out from the shape, the
    // size and the option, not the option itself.
    double RingWidth() const { return GetLevelBar(0)->m_dblWidth; }
    CZaraTextGaugeImpl* Label(int i) const { return GetLabel(i); }
    // Starts from the current options, so the value format and the other fields stay, while
    // arguments left out go back to the defaults given here. Changed options put the value back to
    // the start of the range, so the tests set the value after this call.
    void SetShape(int nShape, double dblWidth = 0.0, BOOL bClockwise = TRUE, BOOL bMarquee = FALSE)
    {
        Options options = GetOptions();
        options.m_nShapeType = nShape;
        options.m_dblWidth = dblWidth;
        options.m_bClockwise = bClockwise;
        options.m_bMarquee = bMarquee;
        SetOptions(options);
    }
    // A rest colour of 0 stands for no rest brush at all, so a black rest cannot be asked for
    // through this helper.
    void SetBrushes(DWORD rgbProgress, DWORD rgbRest)
    {
        CZaraCircularProgressIndicatorColors colors = GetColors();
        colors.m_brProgressFill = SolidBrush(rgbProgress);
        colors.m_brProgressOutline = SolidBrush(rgbProgress);
        colors.m_brProgressFillNonComplete = rgbRest != 0 ? SolidBrush(rgbRest) : CZaraBrush();
        colors.m_brProgressOutlineNonComplete = rgbRest != 0 ? SolidBrush(rgbRest) : CZaraBrush();
        SetColors(colors);
    }
    // Draws the ring alone into an emptied recorder. The same recorder is returned each time, so a
    // reference from an earlier call shows the newest drawing, and references to single recorded
    // calls do not survive the next one.
    RecordingGraphicsManager& Record()
    {
        m_gm.calls.clear();
        DrawRing(&m_gm, CZaraComplexGeometry());
        return m_gm;
    }
    RecordingGraphicsManager m_gm;
};

TEST(CircularProgressIndicatorTest, ANewIndicatorShowsTheValueAsAShareOfTheRange)
{
    CProbeProgress indicator;
    CZaraSize size;
    indicator.GetDefaultSize(size);
    EXPECT_EQ(CZaraSize(10.0, 10.0), size);
    EXPECT_TRUE(indicator.IsClosedScale());
    EXPECT_EQ(90.0, indicator.GetScaleStartAngle());
    EXPECT_EQ(1, indicator.GetLevelBarsCount());
    // The two sub-gauges are the labels: 0 shows the percentage and 1 the caption text.
    ASSERT_EQ(2, indicator.GetSubGaugesCount());
    EXPECT_EQ(CString(L"0%"), indicator.Label(0)->GetText());
    EXPECT_EQ(0, indicator.GetFrameSize());
    EXPECT_EQ(0.0, indicator.GetCapSize());
    // The indicator's own GetColors returns its own colour set and hides the one of the gauge, so
    // the cast is needed to reach the gauge's brushes.
    EXPECT_TRUE(static_cast<const CZaraCircularGaugeImpl&>(indicator).GetColors().m_brPointer.IsEmpty());
    VARIANT self, var;
    self.vt = VT_I4;
    self.lVal = 0;
    ASSERT_EQ(S_OK, indicator.get_accRole(self, &var));
    EXPECT_EQ(ROLE_SYSTEM_PROGRESSBAR, var.lVal);

    // SetValue answers the value before the call, here the 0 of a new indicator, and not whether
    // it succeeded.
    EXPECT_EQ(0.0, indicator.SetValue(25.0));
    EXPECT_EQ(25.0, indicator.GetValue());
    EXPECT_EQ(CString(L"25%"), indicator.Label(0)->GetText());
    EXPECT_EQ(25.0, indicator.SetValue(150.0)) << "answers the previous value";
    EXPECT_EQ(100.0, indicator.GetValue()) << "clamped";

    // The range now runs downwards. The share is measured from its start: (100 - 75) / 100 gives
    // 25%, not 75%.
    indicator.SetRange(100.0, 0.0);
    indicator.SetValue(75.0);
    EXPECT_EQ(CString(L"25%"), indicator.FormatValue(75.0)) << "the distance from the start";
    BSTR bstr = NULL;
    ASSERT_EQ(S_OK, indicator.get_accValue(self, &bstr));
    EXPECT_STREQ(L"25%", bstr);
    ::SysFreeString(bstr);
    // On the falling range the plain call answers -1 while the step that was set, asked for with
    // FALSE, is still 0. Once a step of 2 is set, it is answered as it stands, without a sign for
    // the direction.
    EXPECT_EQ(-1.0, indicator.GetStep());
    EXPECT_EQ(0.0, indicator.GetStep(FALSE));
    EXPECT_EQ(0.0, indicator.SetStep(2.0));
    EXPECT_EQ(2.0, indicator.GetStep());

    Options options;
    // With an empty format there is no percentage to show, so the accessible value falls back to
    // the plain number with six decimals.
    options.m_strValueFormat.Empty();
    indicator.SetOptions(options);
    EXPECT_EQ(100.0, indicator.GetValue()) << "new options restart at the range start";
    ASSERT_EQ(S_OK, indicator.get_accValue(self, &bstr));
    EXPECT_STREQ(L"100.000000", bstr);
    ::SysFreeString(bstr);

    // A range without length has no share to show, as its length would be the divisor; the text
    // stays empty.
    indicator.SetRange(5.0, 5.0);
    EXPECT_EQ(CString(), indicator.FormatValue(5.0));
}

TEST(CircularProgressIndicatorTest, AValueFormatThatWouldReadMoreThanThePercentageShowsNoValue)
{
    // The format is given one floating-point number. Formats that read more than that, such as the
    // width in %*f, or another type, such as %d, give an empty text, and so does the huge field
    // width. A doubled percent sign reads nothing, and plain text without a conversion is shown as
    // it is.
    const struct {
        LPCWSTR lpszFormat;
        LPCWSTR lpszText;
    } cases[] = {
        {L"%s%s", L""}, {L"%n", L""}, {L"%f %f", L""}, {L"%*f", L""}, {L"%d", L""}, {L"%", L""},
        {L"%1000000f", L""}, {L"%.1f%%", L"25.0%"}, {L"done", L"done"},
    };
    for (const auto& c : cases) {
        CProbeProgress indicator;
        indicator.SetRange(0.0, 100.0);
        Options options = indicator.GetOptions();
        options.m_strValueFormat = c.lpszFormat;
        // The options come before the value, because new options put the value back to the start
        // of the range.
        indicator.SetOptions(options);
        indicator.SetValue(25.0);
        EXPECT_EQ(CString(c.lpszText), indicator.FormatValue(25.0)) << c.lpszFormat;
        // The label is checked as well, since it is filled when the value changes and not by the
        // direct call above.
        EXPECT_EQ(CString(c.lpszText), indicator.Label(0)->GetText()) << c.lpszFormat;
    }
}

TEST(CircularProgressIndicatorTest, RingWidthFollowsShapeSizeAndOption)
{
    // The smallest ring widths are scaled with the screen's DPI, so the expected values are worked
    // out at run time instead of being fixed.
    const double dbl2 = DpiScaleDouble(2.0);
    const struct {
        int nShape;
        // An option of 0 leaves the width to the shape and the side. An option of 0.5 is a share
        // of a quarter of the side, 0.5 * 300 / 4 = 37.5, while 7.0 is taken as the width itself.
        double dblOption, dblSide, dblWidth;
    } cases[] = {
        {Options::ShapeRing, 0.0, 300.0, 10.0},
        {Options::ShapeGradientRing, 0.0, 300.0, 10.0},
        {Options::ShapeDots, 0.0, 300.0, 20.0},
        {Options::ShapeLines, 0.0, 300.0, 30.0},
        {Options::ShapeSegments, 0.0, 300.0, 30.0},
        {7, 0.0, 300.0, 20.0},
        {Options::ShapeRing, 0.0, 30.0, std::max(dbl2, 1.0)},
        {Options::ShapeDots, 0.0, 20.0, std::max(dbl2, 4.0)},
        {Options::ShapeRing, 0.5, 300.0, 37.5},
        {Options::ShapeRing, 7.0, 300.0, 7.0},
    };
    for (const auto& c : cases) {
        CProbeProgress indicator;
        // The rectangle is 50 higher than wide, so a width worked out from the longer side would
        // fail.
        indicator.SetRect(CZaraRect(0, 0, c.dblSide, c.dblSide + 50.0));
        indicator.SetShape(c.nShape, c.dblOption);
        EXPECT_DOUBLE_EQ(c.dblWidth, indicator.RingWidth()) << c.nShape << " " << c.dblSide;
    }
}

TEST(CircularProgressIndicatorTest, LabelsShareTheSquareInsideTheRing)
{
    CProbeProgress indicator;
    // Here the shape is set before the rectangle, the other way round from the width test, and the
    // given width of 10 holds in this order too.
    indicator.SetShape(Options::ShapeRing, 10.0);
    indicator.SetRect(CZaraRect(0, 0, 144, 144));
    indicator.SetText(L"Copying");
    EXPECT_FALSE(indicator.UpdateLayout(NULL));
    // The square: 144 less 12 on each side.
    const double s = 120.0;
    // With s = 120 the percentage gets the upper two thirds, from y = 12 to 92, over the full
    // width.
    EXPECT_EQ(CZaraRect(12, 12, 132, 132 - s / 3), indicator.Label(0)->GetRect());
    // The caption gets the lower third, y = 92 to 132, and half of the width around the centre, x
    // = 42 to 102.
    EXPECT_EQ(CZaraRect(72 - s / 4, 132 - s / 3, 72 + s / 4, 132), indicator.Label(1)->GetRect());
    EXPECT_FLOAT_EQ(static_cast<float>(s / 10), indicator.Label(1)->GetTextFormat().GetFontSize());
    EXPECT_EQ(0, indicator.Label(1)->GetTextFormat().GetTextVerticalAlignment());
    EXPECT_TRUE(indicator.Label(0)->IsVisible());
    EXPECT_TRUE(indicator.Label(1)->IsVisible());

    // Painting keeps the labels' sizes and light weight: their formats had a font before.
    CCanvas canvas(144, 144);
    // Painting may fill in what the text formats lack, so the size and weight are read again
    // afterwards to show that they were not overwritten.
    canvas.Paint([&](CZaraGraphicsManager* pGM) { indicator.OnDraw(pGM, indicator.GetRect(), 3); });
    EXPECT_FLOAT_EQ(static_cast<float>(s / 10), indicator.Label(1)->GetTextFormat().GetFontSize());
    EXPECT_EQ(200, indicator.Label(0)->GetTextFormat().GetFontWeight());
    EXPECT_FALSE(indicator.Label(0)->GetTextFormat().GetFontFamily().IsEmpty());

    Options options = indicator.GetOptions();
    // The marquee has no value to show, so the percentage gives way and the caption is laid out
    // anew, with the same font size but another vertical alignment.
    options.m_bMarquee = TRUE;
    indicator.SetOptions(options);
    indicator.UpdateLayout(NULL);
    EXPECT_FALSE(indicator.Label(0)->IsVisible());
    EXPECT_EQ(CZaraRect(12, 12, 132, 132), indicator.Label(1)->GetRect()) << "the caption takes the square";
    EXPECT_FLOAT_EQ(static_cast<float>(s / 10), indicator.Label(1)->GetTextFormat().GetFontSize());
    EXPECT_EQ(2, indicator.Label(1)->GetTextFormat().GetTextVerticalAlignment());

    indicator.SetText(CString());
    indicator.SetRect(CZaraRect(0, 0, 20, 20));
    ASSERT_TRUE(indicator.IsSmall());
    // The marquee is switched off again so that it cannot be the reason for the hidden percentage;
    // what remains is the small size.
    options.m_bMarquee = FALSE;
    indicator.SetOptions(options);
    indicator.UpdateLayout(NULL);
    EXPECT_FALSE(indicator.Label(0)->IsVisible()) << "too small for labels";
    EXPECT_FALSE(indicator.Label(1)->IsVisible());
}

TEST(CircularProgressIndicatorTest, TheSolidRingRunsFromTwelveOClock)
{
    CProbeProgress indicator;
    indicator.SetRect(CZaraRect(0, 0, 120, 120));
    indicator.SetShape(Options::ShapeRing, 10.0);
    // There is no rest brush, so whatever is recorded belongs to the progress.
    indicator.SetBrushes(0xFF0000, 0);
    EXPECT_TRUE(indicator.Record().calls.empty()) << "nothing at 0 without a rest brush";

    indicator.SetValue(25.0);
    RecordingGraphicsManager& gm = indicator.Record();
    ASSERT_EQ(1u, gm.Count("FillGeometry"));
    // This refers into the recorder's list, which the next Record call empties, so it must not be
    // used after that.
    const RecordedCall& fill = gm.calls[0];
    // Ring centre (60, 60), radius 55, inner edge at 50.
    EXPECT_NEAR(60.0, fill.ptStart.x, 1e-9);
    // The outline starts on the inner edge at the top: 60 - 50 = 10.
    EXPECT_NEAR(10.0, fill.ptStart.y, 1e-9) << "12 o'clock";
    // The first of the three segments is the inner arc, and the others close the band. A quarter
    // is less than half a turn, so the arc is not the large one.
    ASSERT_EQ(3u, fill.segments.size());
    EXPECT_NEAR(110.0, fill.segments[0].ptEnd.x, 1e-6) << "3 o'clock after a quarter";
    EXPECT_NEAR(60.0, fill.segments[0].ptEnd.y, 1e-6);
    EXPECT_TRUE(fill.segments[0].bClockwise);
    EXPECT_FALSE(fill.segments[0].bLargeArc);

    indicator.SetShape(Options::ShapeRing, 10.0, FALSE);
    // The changed direction has put the value back to 0, so it is set again before drawing.
    indicator.SetValue(25.0);
    const RecordedCall& ccw = indicator.Record().calls[0];
    // A quarter the other way ends on the inner edge at the left: 60 - 50 = 10.
    EXPECT_NEAR(10.0, ccw.segments[0].ptEnd.x, 1e-6) << "9 o'clock the other way";
    EXPECT_FALSE(ccw.segments[0].bClockwise);

    // A rest brush: the whole ring at 0, the rest and the progress at 25 %.
    indicator.SetBrushes(0xFF0000, 0x00FF00);
    indicator.SetValue(0.0);
    // This is the same object as gm above, now holding the new drawing.
    RecordingGraphicsManager& gmRest = indicator.Record();
    ASSERT_EQ(1u, gmRest.Count("FillGeometry"));
    EXPECT_EQ(CZaraColor(0x00FF00u, 1.0), gmRest.calls[0].brush.GetColor());
    // A part of the ring had three segments. A full ring cannot be one arc, because its start and
    // end would be the same point, so it takes more segments.
    EXPECT_EQ(5u, gmRest.calls[0].segments.size()) << "a full ring: two circles";
    indicator.SetValue(100.0);
    RecordingGraphicsManager& gmFull = indicator.Record();
    ASSERT_EQ(1u, gmFull.Count("FillGeometry")) << "no rest at 100 %";
    EXPECT_EQ(CZaraColor(0xFF0000u, 1.0), gmFull.calls[0].brush.GetColor());
}

TEST(CircularProgressIndicatorTest, DotsAndSpokesCountTheirPositions)
{
    CProbeProgress indicator;
    // Ring width 10 and a ring radius of 60 after the shrink: 25 dots.
    const double R0 = 60.0 / 0.95;
    // The figures of this test count on a shrink of a twentieth of the radius, 63.16 / 20 = 3.16.
    // The assertion stops the test where the scaled limit of 5 is not above that.
    ASSERT_LT(R0 / 20.0, DpiScaleDouble(5.0));
    // Half of the ring width goes off each side: (R0 + 5 - 5) * 0.95 = 60. The dots are 1.5 ring
    // widths apart, so 2 pi 60 / 15 = 25.1 gives 25 of them.
    indicator.SetRect(CZaraRect(0, 0, 2 * R0 + 10.0, 2 * R0 + 10.0));
    indicator.SetShape(Options::ShapeDots, 10.0);
    indicator.SetBrushes(0xFF0000, 0x00FF00);
    indicator.SetValue(50.0);
    RecordingGraphicsManager& gm = indicator.Record();
    ASSERT_EQ(25u, gm.Count("FillEllipse"));
    int nProgress = 0;
    // Progress and rest are both drawn as ellipses, so the colour is what tells them apart.
    for (const RecordedCall& c : gm.calls)
        if (c.op == "FillEllipse" && c.brush.GetColor() == CZaraColor(0xFF0000u, 1.0))
            ++nProgress;
    EXPECT_EQ(13, nProgress);
    // The centre lies at R0 + 5, and the dot sits one ring radius of 60 above it.
    EXPECT_NEAR(R0 + 5.0 - 60.0, gm.calls[0].ellipse.point.y, 1e-6) << "the first dot at 12 o'clock";
    // The first dot is the faintest step of the fade: 0.15 + 0.85 / 25 = 0.184.
    EXPECT_NEAR(0.15 + 0.85 / 25, gm.calls[0].brush.GetOpacity(), 1e-9) << "faded";

    indicator.SetBrushes(0xFF0000, 0);
    indicator.SetValue(50.0);
    EXPECT_EQ(12u, indicator.Record().Count("FillEllipse"));

    indicator.SetShape(Options::ShapeLines, 10.0);
    // The change of shape has reset the value. At 100 the whole ring is progress, so the count
    // covers the full circle even without a rest brush.
    indicator.SetValue(100.0);
    EXPECT_EQ(25u, indicator.Record().Count("DrawLine")) << "the even ones of 50 positions";
}

TEST(CircularProgressIndicatorTest, DotsAreSpacedByTheRingWidthUpToTheBound)
{
    // The dots' circle: 60 less 0.475 ring widths after the shrink, about
    // 377 units round for a fine ring; a dot every 1.5 ring widths. The
    // finest rings ask for more dots than the bound lets any ring have:
    // there the old count overflowed int and drew nothing, where larger
    // ones asked for tens of millions of dots.
    const double R0 = 60.0 / 0.95;
    ASSERT_LT(R0 / 20.0, DpiScaleDouble(5.0));
    const struct {
        double dblWidth;  // the shape's width; the ring is 2 R0 / 4 times as wide
        // For the width 2 * 0.5 / R0 the ring is 0.5 wide. The dots' circle has a radius of 60 -
        // 0.2375 = 59.76 and is 375.5 round; divided by 0.75 this gives 500.7, rounded to 501.
        size_t nDots;
    } cases[] = {
        {1e-12, 10000},
        {1e-9, 10000},
        {0.001, 7957},
        {2 * 0.5 / R0, 501},
        {2 * 0.75 / R0, 333},
        {2 * 1.0 / R0, 249},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dblWidth);
        CProbeProgress indicator;
        indicator.SetRect(CZaraRect(0, 0, 2 * R0, 2 * R0));
        indicator.SetShape(Options::ShapeDots, c.dblWidth);
        // The bound limits the number of dots alone; the ring width is not raised to make fewer
        // dots fit.
        EXPECT_DOUBLE_EQ(c.dblWidth * 2 * R0 / 4.0, indicator.RingWidth()) << "the width itself as given";
        // With both brushes set, every position gets a dot whatever the value is, so the count is
        // that of the whole ring.
        indicator.SetBrushes(0xFF0000, 0x00FF00);
        indicator.SetValue(50.0);
        EXPECT_EQ(c.nDots, indicator.Record().Count("FillEllipse"));
    }
}

TEST(CircularProgressIndicatorTest, TheSegmentsRingHasAtLeastFourSegmentsAndAtMostTenThousand)
{
    // One fill for each segment: a ring of 20 units each, four at the least;
    // 2 pi R / 20 past the bound draws the bound.
    const struct {
        const char* pszCase;
        double dblSide, dblWidth;
        // The ordinary ring gives 2 pi 190 / 20 = 59.7, rounded to 60. The largest one would give
        // about 3.1e9, more than the 2147483647 that an int holds, so the bound has to be applied
        // before the number becomes an int.
        size_t nFills;
    } cases[] = {
        // A ring radius of 190 after the shrink: 59.7 segments.
        {"ordinary", 400.0, 10.0, 60},
        // A ring 3 wide on a 20-unit indicator: radius 1.425, 0.45 segments.
        {"tiny", 20.0, 17.0, 4},
        {"past int", 2e10, 10.0, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CProbeProgress indicator;
        indicator.SetRect(CZaraRect(0, 0, c.dblSide, c.dblSide));
        indicator.SetShape(Options::ShapeSegments, c.dblWidth);
        indicator.SetBrushes(0xFF0000, 0x00FF00);
        indicator.SetValue(50.0);
        // Progress and rest segments are counted together, so the sum does not depend on the value
        // of 50.
        EXPECT_EQ(c.nFills, indicator.Record().Count("FillGeometry"));
    }
}

// A ring far larger than any screen, as a document's rectangle may give,
// draws a bounded number of marks round the whole ring instead of one per
// few units of its length.
TEST(CircularProgressIndicatorTest, AHugeRingDrawsABoundedNumberOfMarks)
{
    GaugeTestClock clock;  // the spokes turn only on the marquee's timer
    const struct {
        const char* pszCase;
        int nShape;
        BOOL bMarquee;
        // The drawing call that stands for one mark of the shape. Calls of other kinds are left
        // out of the count and of the check by halves.
        const char* pszOp;
    } shapes[] = {
        {"dots", Options::ShapeDots, FALSE, "FillEllipse"},
        {"spokes", Options::ShapeLines, TRUE, "DrawLine"},
        {"segments", Options::ShapeSegments, FALSE, "FillGeometry"},
    };
    // The smaller side first: without a bound it asks for a few hundred
    // thousand marks, the larger ones for billions.
    for (double dblSide : {1e6, 1e9, 1e12}) {
        for (const auto& c : shapes) {
            SCOPED_TRACE(testing::Message() << c.pszCase << " " << dblSide);
            CProbeProgress indicator;
            indicator.SetRect(CZaraRect(0, 0, dblSide, dblSide));
            indicator.SetShape(c.nShape, 10.0, TRUE, c.bMarquee);
            indicator.SetBrushes(0xFF0000, 0x00FF00);
            indicator.SetValue(50.0);
            // Starting has an effect only in marquee mode, which SetShape has switched on above.
            // Without a running marquee nothing would be drawn.
            if (c.bMarquee)
                indicator.StartMarquee(TRUE);
            RecordingGraphicsManager& gm = indicator.Record();
            const size_t nMarks = gm.Count(c.pszOp);
            ASSERT_LE(nMarks, 10000u);
            // The lower limit catches a count that overflowed and left the ring empty or nearly
            // so, which the upper limit alone would accept.
            ASSERT_GE(nMarks, 1000u);
            // The marks still go round: some fall in each half of the ring.
            const CZaraPoint c0(dblSide / 2.0, dblSide / 2.0);
            int nLeft = 0, nRight = 0;
            for (const RecordedCall& call : gm.calls) {
                if (call.op != c.pszOp)
                    continue;
                // A mark's place is read from a different field for each kind of call: the centre
                // of a dot, the second end of a spoke, the starting point of a segment.
                const double x = call.op == "FillEllipse" ? call.ellipse.point.x
                                 : call.op == "DrawLine"  ? call.pt2.x
                                                          : call.ptStart.x;
                // The conditional picks the counter to raise. A mark exactly on the centre line
                // counts to the right.
                ++(x < c0.x ? nLeft : nRight);
            }
            // Marks bunched at the start of the ring could satisfy the total; more than a hundred
            // in each half shows that they are spread round it.
            EXPECT_GT(nLeft, 100);
            EXPECT_GT(nRight, 100);
        }
    }
}

TEST(CircularProgressIndicatorTest, TheRingIsPaintedOverTheDisc)
{
    CCanvas canvas(120, 120);
    CProbeProgress indicator;
    indicator.SetRect(CZaraRect(0, 0, 120, 120));
    indicator.SetShape(Options::ShapeRing, 10.0);
    indicator.SetBrushes(0xFF0000, 0x00FF00);
    indicator.SetValue(25.0);
    // The two passes are painted in the order of their numbers, so the ring comes to lie over the
    // disc.
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        indicator.OnDraw(pGM, indicator.GetRect(), 1);
        indicator.OnDraw(pGM, indicator.GetRect(), 2);
    });
    // On the ring (radius 55) at 45 degrees up-right and down-left.
    const int d = static_cast<int>(55.0 / std::sqrt(2.0));
    // Up-right is halfway through the first quarter, at 12.5 %, and so within the progress of 25
    // %. The two points after it lie at 62.5 % and 87.5 %, in the rest.
    EXPECT_EQ(0xFF0000u, canvas.At(60 + d, 60 - d));
    EXPECT_EQ(0x00FF00u, canvas.At(60 - d, 60 + d));
    EXPECT_EQ(0x00FF00u, canvas.At(60 - d, 60 - d));
}

TEST(CircularProgressIndicatorTest, PressingAndKeysClick)
{
    GaugeWindows windows;
    ASSERT_TRUE(windows.Create());
    CZaraCircularProgressIndicatorImpl indicator;
    // The indicator belongs to the child window, but the click notices are collected by
    // windows.owner, where the checks below look for them.
    indicator.SetOwner(&windows.child);
    indicator.SetID(5);
    indicator.SetRect(CZaraRect(0, 0, 100, 100));
    VARIANT self, var;
    self.vt = VT_I4;
    self.lVal = 0;
    EXPECT_EQ(S_FALSE, indicator.get_accState(self, &var)) << "not interactive";
    EXPECT_FALSE(indicator.IsReturnKeyHandled());

    EXPECT_TRUE(indicator.OnKeyboardDown(VK_SPACE, 1, 0)) << "keys click even when not interactive";
    // The notice reaches the owner through the message queue, so the queue has to be emptied
    // before the messages are counted.
    GaugeWindows::Pump();
    ASSERT_EQ(1u, windows.owner.m_messages.size());
    EXPECT_EQ(ZARA_ON_GAUGE_CLICK, windows.owner.m_messages[0].nMsg);

    indicator.SetInteractive(TRUE);
    EXPECT_TRUE(indicator.IsReturnKeyHandled());
    // The point (2, 2) lies about 68 from the centre (50, 50), beyond the disc's radius of 50,
    // though inside the rectangle.
    EXPECT_FALSE(indicator.OnMouseDown(0, CZaraPoint(2, 2))) << "the corner is off the disc";
    ASSERT_TRUE(indicator.OnMouseDown(0, CZaraPoint(50, 50)));
    EXPECT_TRUE(indicator.IsPressed());
    ASSERT_EQ(S_OK, indicator.get_accState(self, &var));
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_PRESSED, var.lVal);
    // The release is 10 away from the press but still on the disc, so it counts as a click, and
    // the message carries the point of the release.
    indicator.OnMouseUp(0, CZaraPoint(60, 50));
    EXPECT_FALSE(indicator.IsPressed());
    GaugeWindows::Pump();
    ASSERT_EQ(2u, windows.owner.m_messages.size());
    EXPECT_EQ(MAKELPARAM(60, 50), windows.owner.m_messages[1].lParam);

    ASSERT_TRUE(indicator.OnMouseDown(0, CZaraPoint(50, 50)));
    // Cancelling ends the press without a click. The count is not checked here; the last check of
    // the test covers it.
    indicator.OnCancelMode();
    EXPECT_FALSE(indicator.IsPressed());
    ASSERT_TRUE(indicator.OnMouseDown(0, CZaraPoint(50, 50)));
    indicator.OnMouseUp(0, CZaraPoint(1, 1));
    GaugeWindows::Pump();
    // The count is still 2, so neither the cancelled press nor the release outside the disc has
    // sent a notice.
    EXPECT_EQ(2u, windows.owner.m_messages.size()) << "released off the disc";
}

TEST(CircularProgressIndicatorTest, TheMarqueeTurnsOnItsOwnTimer)
{
    // The clock stands in for the real timers, so the marquee advances by one step per Tick call
    // and not with the time that passes.
    GaugeTestClock clock;
    CProbeProgress indicator;
    indicator.SetRect(CZaraRect(0, 0, 100, 100));
    indicator.SetValue(40.0);
    indicator.StartMarquee(TRUE);
    EXPECT_FALSE(indicator.IsMarqueeRunning()) << "not in marquee mode";

    Options options = indicator.GetOptions();
    options.m_bMarquee = TRUE;
    indicator.SetOptions(options);
    EXPECT_EQ(100.0, indicator.GetValue()) << "the full ring";
    // In marquee mode the call answers 0 instead of the previous value, and the ring stays at the
    // end of its range.
    EXPECT_EQ(0.0, indicator.SetValue(30.0)) << "ignored";
    EXPECT_EQ(100.0, indicator.GetValue());
    indicator.SetBrushes(0xFF0000, 0);
    EXPECT_TRUE(indicator.Record().calls.empty()) << "no ring before the marquee runs";

    indicator.StartMarquee(TRUE);
    ASSERT_TRUE(indicator.IsMarqueeRunning());
    ASSERT_EQ(1u, GaugeTestClock::Timers().size());
    // One timer is registered, with an interval of 30 milliseconds.
    EXPECT_EQ(30u, GaugeTestClock::Timers().begin()->second);
    GaugeTestClock::Tick();
    GaugeTestClock::Tick();
    // Each tick moves the phase by 0.01 of a turn, so two ticks give 0.02.
    EXPECT_NEAR(0.02, indicator.GetMarqueePhase(), 1e-12);
    RecordingGraphicsManager& gm = indicator.Record();
    ASSERT_EQ(1u, gm.Count("FillGeometry"));
    // A phase of 0.02 is 7.2 degrees clockwise from 12 o'clock, so the arc starts to the right of
    // the centre at x = 50.
    EXPECT_LT(50.0, gm.calls[0].ptStart.x) << "the arc starts at the phase's angle";

    options.m_bMarquee = FALSE;
    // Leaving the mode stops the marquee by itself, without a call to StartMarquee(FALSE): the
    // phase returns to 0 and the timer is released.
    indicator.SetOptions(options);
    EXPECT_FALSE(indicator.IsMarqueeRunning());
    EXPECT_EQ(0.0, indicator.GetMarqueePhase());
    EXPECT_TRUE(GaugeTestClock::Timers().empty());

    // The flag is cleared first so that the next call, with options equal to the current ones,
    // would show up if it marked the indicator dirty.
    indicator.SetDirty(FALSE, FALSE);
    indicator.SetOptions(options);
    EXPECT_FALSE(indicator.IsDirty()) << "the same options change nothing";
}

TEST(CircularProgressIndicatorTest, ColoursGiveThePressedFillAndTheFocusBrush)
{
    CZaraCircularProgressIndicatorImpl indicator;
    CZaraCircularProgressIndicatorColors colors;
    indicator.SetColors(colors);
    EXPECT_EQ(CZaraColor(0xD3D3D3u, 1.0), indicator.GetPressedFillBrush().GetColor());
    EXPECT_EQ(0.5, indicator.GetPressedFillBrush().GetOpacity());

    // The pressed fill is derived from the fill. A dark one such as 0x202020 is made lighter by
    // 0.1, and a light one such as 0xF0F0F0 further down is made darker by 0.05, so that the press
    // shows on both.
    colors.m_brFill = SolidBrush(0x202020);
    colors.m_brProgressFill = SolidBrush(0x0000FF);
    indicator.SetColors(colors);
    // MakeLighter changes the brush it is called on, so the expected brush is built separately and
    // colors stays as it was set.
    CZaraBrush brLighter = SolidBrush(0x202020);
    brLighter.MakeLighter(0.1);
    EXPECT_EQ(brLighter, indicator.GetPressedFillBrush());
    // The focus brush and the ring's level bar both follow the progress fill, so a change of that
    // one colour has to reach three places.
    EXPECT_EQ(colors.m_brProgressFill, indicator.GetFocusBrush());
    EXPECT_EQ(colors.m_brProgressFill, indicator.GetLevelBar(0)->m_brValue);

    colors.m_brFill = SolidBrush(0xF0F0F0);
    indicator.SetColors(colors);
    CZaraBrush brDarker = SolidBrush(0xF0F0F0);
    brDarker.MakeDarker(0.05);
    EXPECT_EQ(brDarker, indicator.GetPressedFillBrush());
    // The colours have been set three times by now; had each call made labels, there would be more
    // than two.
    EXPECT_EQ(2, indicator.GetSubGaugesCount()) << "the labels are made once";

    indicator.SetText(L"Saving");
    CZaraCircularProgressIndicatorImpl copy;
    copy.CopyFrom(indicator);
    EXPECT_EQ(CString(L"Saving"), copy.GetText());
    // Copying a plain gauge leaves the target without sub-gauges, so an indicator has to end up
    // with its own two labels, neither none nor four.
    EXPECT_EQ(2, copy.GetSubGaugesCount());
    EXPECT_EQ(brDarker, copy.GetPressedFillBrush());

    CZaraCircularProgressIndicatorCtrl ctrl;
    // The control shows the very indicator that it hands out, so changes made through GetIndicator
    // reach what is drawn.
    EXPECT_EQ(&ctrl.GetIndicator(), ctrl.GetVisualObject());
}

}  // namespace
