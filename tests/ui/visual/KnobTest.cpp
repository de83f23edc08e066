// The knob: its single pointer kept across replacements, the mark shapes
// (dot, bar, needle) with their clamps, the rotate gesture, colour themes,
// and labels taken from cells of an image strip.

#include <gtest/gtest.h>

#include <cmath>

#include "CZaraGestureConfig.h"
#include "CZaraKnob.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"

namespace {

// Checks a knob through the points of its mark, the values that gestures and clicks give it, its
// theme colours and painted pixels. The probe subclass reaches two inner steps: building the
// mark's points for a chosen shape, and drawing a single label for a chosen tick index. The
// numbers rest on one mapping: value 0 lies at 225 degrees and 50 at 90, straight up, so 100
// values span 270 degrees clockwise.
class CProbeKnob : public CZaraKnob {
public:
    // A value set earlier survives SetPointer, so a test sets it once and the direction holds for
    // each shape it asks for.
    CZaraPointsArray Points(int nStyle, double dblWidth, double dblOffset, double dblRadius)
    {
        // The constructor takes the offset before the width, the reverse of this method's
        // parameters.
        SetPointer(CZaraKnobPointer(dblOffset, dblWidth, nStyle));
        CZaraPointsArray points;
        CreatePointerPoints(dblRadius, points, 0, FALSE);
        return points;
    }
    void DrawLabel(CCanvas& canvas, int nIndex, const CZaraRect& rect, double dblValue)
    {
        // The strip cell is picked by this index, so it has to be set before the label is drawn;
        // the text passed below is empty.
        m_nLabelIndex = nIndex;
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            DrawTickMarkLabel(pGM, GetTextFormat(), rect, L"", dblValue, 0, CZaraBrush());
        });
    }
};

TEST(KnobTest, NewKnobHasOnePointerAndKeepsItsValueWhenReplaced)
{
    CZaraKnob knob;
    CZaraSize size;
    knob.GetDefaultSize(size);
    EXPECT_EQ(CZaraSize(20.0, 20.0), size);
    ASSERT_EQ(1, knob.GetDataCount());
    ASSERT_NE(nullptr, knob.GetKnobPointer());
    EXPECT_EQ(0, knob.GetKnobPointer()->m_nStyle);
    EXPECT_EQ(0, knob.GetKnobPointer()->m_nScale);
    EXPECT_EQ(0.0, knob.GetValue(0));
    EXPECT_EQ(2, knob.GetFrameSize());
    EXPECT_EQ(0.0, knob.GetCapSize());
    EXPECT_FALSE(knob.IsImageCache());
    EXPECT_TRUE(knob.IsInteractive());

    ASSERT_TRUE(knob.SetValue(40.0, 0, 0));
    // The new pointer is built from offset, width and style alone, so the 40 must be carried over
    // from the one it replaces.
    knob.SetPointer(CZaraKnobPointer(0.0, 0.0, 2));
    ASSERT_EQ(1, knob.GetDataCount());
    EXPECT_EQ(2, knob.GetKnobPointer()->m_nStyle);
    EXPECT_EQ(40.0, knob.GetValue(0));

    CZaraGestureConfig config;
    EXPECT_TRUE(knob.GetGestureConfig(config));
    DWORD dwWant = 0, dwBlock = 0;
    ASSERT_TRUE(config.Get(GID_ROTATE, dwWant, dwBlock));
    EXPECT_NE(0u, dwWant);
    ASSERT_TRUE(config.Get(GID_PAN, dwWant, dwBlock));
    EXPECT_EQ(0u, dwWant & GC_PAN);
}

TEST(KnobTest, MarksSitOnTheRadiusWithTheirDefaultWidths)
{
    CProbeKnob knob;
    knob.SetRect(CZaraRect(0, 0, 100, 100));
    ASSERT_TRUE(knob.SetValue(50.0, 0, 0));  // straight up
    const CZaraPoint c(50.0, 50.0);

    CZaraPointsArray dot = knob.Points(0, 0.0, 0.0, 40.0);
    // A dot is two entries: its centre, then its extent of 5 by 5 rather than a second position.
    ASSERT_EQ(2, dot.GetSize());
    EXPECT_NEAR(c.x, dot[0].x, 1e-9);
    EXPECT_NEAR(c.y - 29.0, dot[0].y, 1e-9);
    EXPECT_EQ(5.0, dot[1].x);
    EXPECT_EQ(5.0, dot[1].y);

    CZaraPointsArray bar = knob.Points(1, 0.0, 0.0, 40.0);
    ASSERT_EQ(4, bar.GetSize());
    // The bar runs from 0.5 to 0.9 of the radius: 20 and 36 out of 40.
    EXPECT_NEAR(c.y - 20.0, bar[0].y, 1e-9);
    EXPECT_NEAR(c.y - 36.0, bar[2].y, 1e-9);
    EXPECT_NEAR(4.0, std::fabs(bar[0].x - bar[1].x), 1e-9);

    CZaraPointsArray wide = knob.Points(1, 100.0, 0.0, 40.0);
    // The tenth applies to each side of the axis: 40 / 10 = 4, so the full width stops at 8.
    EXPECT_NEAR(8.0, std::fabs(wide[0].x - wide[1].x), 1e-9) << "width clamped to a tenth of the radius";
    CZaraPointsArray offset = knob.Points(1, 0.0, 0.2, 40.0);
    EXPECT_NEAR(c.y - 20.0, offset[0].y, 1e-9) << "an offset below a half counts as a half";
    offset = knob.Points(1, 0.0, 0.75, 40.0);
    EXPECT_NEAR(c.y - 30.0, offset[0].y, 1e-9);

    CZaraPointsArray needle = knob.Points(2, 0.0, 0.0, 40.0);
    ASSERT_EQ(5, needle.GetSize());
    EXPECT_NEAR(c.y - 39.8, needle[3].y, 1e-9) << "the tip";
    EXPECT_NEAR(c.y + 0.9 * 39.8, needle[0].y, 1e-9) << "the tail";
    // A width of 1.5 collapses the five-point outline to a plain line from tail to tip, while the
    // 0.0 above means the default width.
    CZaraPointsArray line = knob.Points(2, 1.5, 0.0, 40.0);
    ASSERT_EQ(2, line.GetSize());
    EXPECT_NEAR(c.x, line[0].x, 1e-9);
    EXPECT_NEAR(c.x, line[1].x, 1e-9);
    EXPECT_LT(line[1].y, c.y);
    EXPECT_GT(line[0].y, c.y);

    EXPECT_EQ(0, knob.Points(3, 0.0, 0.0, 40.0).GetSize());
    knob.SetRect(CZaraRect());
    EXPECT_EQ(0, knob.Points(0, 0.0, 0.0, 40.0).GetSize());
}

TEST(KnobTest, RotateGestureTurnsThePointer)
{
    CZaraKnob knob;
    ASSERT_TRUE(knob.SetValue(50.0, 0, 0));
    EXPECT_TRUE(knob.OnGestureEventRotate(CZaraPoint(), 0.1));
    // 0.1 rad is 5.73 degrees, and 5.73 / 270 of 100 values is 2.12. Values grow clockwise and a
    // positive angle lowers them.
    EXPECT_NEAR(50.0 - 100.0 * (0.1 * 180.0 / 3.14159265358979323846) / 270.0, knob.GetValue(0), 1e-9);
    EXPECT_NEAR(47.88, knob.GetValue(0), 0.01);
    EXPECT_FALSE(knob.OnGestureEventRotate(CZaraPoint(), 0.0)) << "no change";
    ASSERT_TRUE(knob.SetValue(0.0, 0, 0));
    // From 0, a turn of 0.5 rad (28.6 degrees) would leave the span, so it is refused and the
    // value stays instead of wrapping to the far end.
    EXPECT_FALSE(knob.OnGestureEventRotate(CZaraPoint(), 0.5)) << "past the start of the span";
    EXPECT_EQ(0.0, knob.GetValue(0));
}

TEST(KnobTest, ThemesDerivePointerBrushesFromTheBody)
{
    CZaraKnob knob;
    // A reference to the knob's own colours, so each SetColorTheme below shows through it.
    const CZaraCircularGaugeColors& c = knob.GetColors();
    EXPECT_EQ(2, c.m_brPointer.GetGradientType());
    EXPECT_EQ(c.m_brFill.GetGradientColor(), c.m_brPointer.GetColor()) << "the fill mirrored";
    EXPECT_EQ(c.m_brFill.GetColor(), c.m_brPointer.GetGradientColor());

    knob.SetColorTheme(CZaraCircularGaugeColors::ThemeBlack);
    EXPECT_EQ(CZaraColor(0x2F4F4Fu, 1.0), c.m_brFill.GetColor());
    EXPECT_EQ(CZaraColor(0x808080u, 1.0), c.m_brFill.GetGradientColor());
    EXPECT_EQ(CZaraColor(0x808080u, 1.0), c.m_brPointer.GetColor());
    EXPECT_EQ(CZaraColor(0x808080u, 1.0), c.m_brText.GetColor());

    knob.SetColorTheme(CZaraCircularGaugeColors::ThemeWhite);
    CZaraColor clr(0xFAEBD7u, 1.0);
    clr.MakeDarker(0.05);
    EXPECT_EQ(CZaraColor(0xFFFFFFu, 1.0), c.m_brPointer.GetColor());
    EXPECT_EQ(clr, c.m_brPointer.GetGradientColor()) << "from the new fill";
    EXPECT_EQ(c.m_brFrameOutline, c.m_brPointerOutline);

    knob.SetColorTheme(CZaraCircularGaugeColors::ThemeVisualManager);
    CZaraColor clrPointer = c.m_brPointerOutline.GetColor();
    clrPointer.MakeLighter(0.2);
    EXPECT_EQ(clrPointer, c.m_brPointer.GetColor());
    EXPECT_EQ(0, c.m_brPointer.GetGradientType());
}

TEST(KnobTest, ImageLabelsTakeTheStripCellOfTheirTick)
{
    // A strip of three 32 x 16 cells: red, green, blue.
    DWORD* pBits = NULL;
    HBITMAP hbmp = CreateTopDownDib(96, 16, &pBits);
    const DWORD cells[] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 96; ++x)
            pBits[y * 96 + x] = 0xFF000000 | cells[x / 32];

    CCanvas canvas(100, 40);
    CProbeKnob knob;
    knob.SetLabelImage(CZaraImage(hbmp, TRUE), 32.0, 0.0, 2.0, 1.0);
    // Cell plus margins on both sides: 32 + 2 x 2 = 36 and 16 + 2 x 1 = 18. The text doesn't
    // count.
    EXPECT_EQ(CZaraSize(36.0, 18.0), knob.GetTextSize(canvas.GM(), L"10", knob.GetTextFormat()));
    EXPECT_EQ(16.0, knob.GetLabelCellHeight()) << "measured from the image";

    // 50 lies at 90 degrees: no sideways shift.
    knob.DrawLabel(canvas, 0, CZaraRect(10, 10, 50, 30), 50.0);
    EXPECT_EQ(0xFF0000u, canvas.At(30, 20));
    // The cell is centred in the rectangle, at 14..46 by 12..28, so this pixel lies just inside
    // its top left corner.
    EXPECT_EQ(0xFF0000u, canvas.At(15, 13));
    knob.DrawLabel(canvas, 1, CZaraRect(10, 10, 50, 30), 50.0);
    EXPECT_EQ(0x00FF00u, canvas.At(30, 20));

    // 0 lies at 225 degrees: the cell moves left by cos(225) x 16.
    canvas.Clear();
    knob.DrawLabel(canvas, 2, CZaraRect(40, 10, 80, 30), 0.0);
    // cos(225) x 16 is -11.3, which moves the cell from 44..76 to about 33..65: pixel 34 is now
    // covered and 68 no longer is.
    EXPECT_EQ(0x0000FFu, canvas.At(34, 20));
    EXPECT_EQ(0u, canvas.At(68, 20));
    ::DeleteObject(hbmp);

    CZaraKnob copy;
    copy.CopyFrom(knob);
    EXPECT_EQ(32.0, copy.GetLabelCellWidth());
    EXPECT_EQ(2.0, copy.GetLabelMarginHorz());
}

TEST(KnobTest, AKnobPaintsItsBodyAndTurnsWithTheMouse)
{
    CCanvas canvas(120, 120);
    CZaraKnob knob;
    knob.SetRect(CZaraRect(0, 0, 120, 120));
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        knob.OnDraw(pGM, knob.GetRect(), 1);
        knob.OnDraw(pGM, knob.GetRect(), 2);
    });
    EXPECT_NE(0u, canvas.At(60, 60)) << "the body";
    EXPECT_EQ(0u, canvas.At(1, 1));

    GaugeWindows windows;
    ASSERT_TRUE(windows.Create());
    knob.SetOwner(&windows.child);
    // The press alone sets the value: (60, 10) is straight above the centre (60, 60), at 90
    // degrees.
    ASSERT_TRUE(knob.OnMouseDown(0, CZaraPoint(60, 10)));
    EXPECT_NEAR(50.0, knob.GetValue(0), 1e-9) << "straight up is the middle of the scale";
    knob.OnMouseUp(0, CZaraPoint(60, 10));
}

}  // namespace
