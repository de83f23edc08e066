/*
 * Pins the colour arithmetic of CZaraDrawManager and the ZaraColorMath functions to exact bytes,
 * so that a change from truncating to rounding, or a swap of red and blue, fails a test. Most
 * tests feed literal colours to a static function and compare the resulting COLORREF, whose low
 * byte is red. Two others sweep a grid of colours to HLS or HSV and back. The hue tolerance is the
 * one piece of lasting state the tests change, so its test puts the value back.
 */
#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "ZaraColorMath.h"

#include <cstdlib>

namespace {

typedef CZaraDrawManager DM;

// All four bytes are set, so no RGB() result can equal it. The contrast checks use it both as the
// argument for "no colour given" and as the answer for "keep the one you have".
const COLORREF kNone = (COLORREF)-1;
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

::testing::AssertionResult NearColor(COLORREF expected, COLORREF actual, int tolerance)
{
    const int dr = std::abs((int)GetRValue(expected) - (int)GetRValue(actual));
    const int dg = std::abs((int)GetGValue(expected) - (int)GetGValue(actual));
    const int db = std::abs((int)GetBValue(expected) - (int)GetBValue(actual));
    // The top byte is tested apart because the channel macros ignore it: 0xFF0A141E would
    // otherwise pass as equal to 0x000A141E.
    if ((actual >> 24) == 0 && dr <= tolerance && dg <= tolerance && db <= tolerance)
        return ::testing::AssertionSuccess();
    // In hex the blue byte comes first: pure red prints as ff, pure blue as ff0000.
    return ::testing::AssertionFailure() << std::hex << "expected 0x" << expected << ", got 0x" << actual;
}

struct ColorCase {
    COLORREF input;
    int arg;
    COLORREF expected;
};

// A channel is multiplied by the percentage, divided by 100 with the fraction dropped, and held to
// 0..255. At 33 percent 9 becomes 297 / 100 = 2 and 3 becomes 99 / 100 = 0.
TEST(ColorArithmetic, ScaleColorPercentTable)
{
    const ColorCase cases[] = {
        {RGB(200, 100, 50), 150, RGB(255, 150, 75)},  // red overflows and is capped
        {RGB(200, 100, 50), 100, RGB(200, 100, 50)},
        {RGB(200, 100, 50), 0, kBlack},
        {kWhite, 50, RGB(127, 127, 127)},                // integer division
        {RGB(3, 7, 9), 33, RGB(0, 2, 2)},
        {0xFF000000 | RGB(10, 20, 30), 100, RGB(10, 20, 30)},  // top byte dropped
        {RGB(10, 20, 30), -50, kBlack},                  // never below zero
        {kWhite, 1000, kWhite},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(c.expected, ScaleColorPercent(c.input, c.arg)) << std::hex << c.input << " " << std::dec << c.arg;
}

TEST(ColorArithmetic, AdjustColorChannelsBrightensBlackAndScalesEachByteByItsOwnFactor)
{
    // Multiplying cannot brighten a channel of 0, so a factor above 1 counts by its excess
    // instead: (1.5 - 1) * 255 + 0.5 = 128. Factors of 1 or less leave black as it is.
    EXPECT_EQ(RGB(128, 128, 128), DM::AdjustColorChannels(kBlack, 1.5, 1.5, 1.5));
    EXPECT_EQ(kBlack, DM::AdjustColorChannels(kBlack, 0.5, 0.5, 0.5));
    EXPECT_EQ(kBlack, DM::AdjustColorChannels(kBlack, 1.0, 1.0, 1.0));
    // Low byte by the first factor, third byte by the last.
    EXPECT_EQ(RGB(100, 25, 255), DM::AdjustColorChannels(RGB(200, 50, 200), 0.5, 0.5, 2.0));
    // 0.2 * 255 + 0.5 = 51.5 for the black channel; the others scale.
    EXPECT_EQ(RGB(51, 110, 10), DM::AdjustColorChannels(RGB(0, 100, 10), 1.2, 1.1, 1.0));
    // 254.5 rounds to 255 through the "above 254" rule.
    EXPECT_EQ(RGB(255, 0, 0), DM::AdjustColorChannels(RGB(254, 0, 0), 1.002, 1.0, 1.0));
    // A negative factor gives 0, not a wrapped byte.
    EXPECT_EQ(RGB(0, 100, 100), DM::AdjustColorChannels(RGB(100, 100, 100), -1.0, 1.0, 1.0));
}

// The order matters: 0.5 is added, the fraction is cut, and only then is the value compared with
// 254. Comparing the uncut 254.5 would turn 254 into 255 even at a factor of 1.0, which must
// change nothing.
TEST(ColorArithmetic, AdjustColorChannelsTruncatesBeforeCapping)
{
    struct Case {
        COLORREF input;
        double dFactor;
        COLORREF expected;
    } cases[] = {
        {RGB(127, 127, 127), 2.0, RGB(254, 254, 254)},    // 254.5 truncates to 254
        {RGB(128, 128, 128), 2.0, RGB(255, 255, 255)},    // 256.5 is capped
        {RGB(254, 254, 254), 1.0, RGB(254, 254, 254)},
        {kBlack, 1.998, RGB(254, 254, 254)},              // 0.998 x 255 + 0.5 = 254.99
        {kBlack, 1.999, RGB(255, 255, 255)},              // 255.245
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, DM::AdjustColorChannels(c.input, c.dFactor, c.dFactor, c.dFactor))
            << std::hex << c.input << " " << std::dec << c.dFactor;
}

TEST(ColorArithmetic, MixAndInterpolateStayInsideTheirChannels)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    // The percentage is the share of the first colour: red gets 255 * 25 / 100 = 63 and blue 255 *
    // 75 / 100 = 191, both truncated.
    EXPECT_EQ(RGB(63, 0, 191), DM::MixColorsPercent(red, blue, 25));
    EXPECT_EQ(red, DM::MixColorsPercent(red, blue, 100));
    EXPECT_EQ(blue, DM::MixColorsPercent(red, blue, 0));
    // Out-of-range percentages clamp per channel instead of borrowing from
    // the neighbouring byte.
    EXPECT_EQ(RGB(255, 0, 0), DM::MixColorsPercent(red, blue, 150));
    // At -50 the blue share is 150 percent, so blue reaches 382 and is capped while red falls
    // below zero and stops at 0.
    EXPECT_EQ(RGB(0, 0, 255), DM::MixColorsPercent(red, blue, -50));

    // The fraction runs the other way from MixColorsPercent: 0.0 gives the first colour and 1.0
    // the second. Swapping one call for the other therefore needs the arguments turned round.
    EXPECT_EQ(kBlack, DM::InterpolateColors(kBlack, kWhite, 0.0));
    EXPECT_EQ(kWhite, DM::InterpolateColors(kBlack, kWhite, 1.0));
    EXPECT_EQ(RGB(127, 127, 127), DM::InterpolateColors(kBlack, kWhite, 0.5));  // truncated
    EXPECT_EQ(RGB(100, 50, 0), DM::InterpolateColors(RGB(200, 100, 0), RGB(0, 0, 0), 0.5));
    EXPECT_EQ(kWhite, DM::InterpolateColors(kBlack, kWhite, 2.0));
    EXPECT_EQ(kBlack, DM::InterpolateColors(kBlack, kWhite, -1.0));
}

TEST(ColorArithmetic, BrightnessThresholds)
{
    // The three primaries show how unequally the channels weigh, and that fractions are dropped:
    // green at a weight of 0.587 is 149.685 and yields 149.
    EXPECT_EQ(255, DM::GetBrightness(kWhite));
    EXPECT_EQ(29, DM::GetBrightness(RGB(0, 0, 255)));
    EXPECT_EQ(76, DM::GetBrightness(RGB(255, 0, 0)));  // red is the low byte
    EXPECT_EQ(149, DM::GetBrightness(RGB(0, 255, 0)));

    // Greys on both sides of each limit fix where it lies: dark ends at 142, pale begins at 179
    // and light at 230. Greys from 143 to 178 are neither dark nor pale.
    EXPECT_TRUE(DM::IsDarkColor(RGB(142, 142, 142)));
    EXPECT_FALSE(DM::IsDarkColor(RGB(143, 143, 143)));
    EXPECT_FALSE(DM::IsPaleColor(RGB(178, 178, 178)));
    EXPECT_TRUE(DM::IsPaleColor(RGB(179, 179, 179)));
    EXPECT_FALSE(DM::IsLightColor(RGB(229, 229, 229)));
    EXPECT_TRUE(DM::IsLightColor(RGB(230, 230, 230)));
    EXPECT_TRUE(DM::IsDarkColor(kBlack));
    EXPECT_FALSE(DM::IsDarkColor(kWhite));
}

TEST(ColorArithmetic, HlsOfPrimariesAndGreys)
{
    struct HlsCase {
        COLORREF clr;
        double h, s, l;
    } const cases[] = {
        {RGB(255, 0, 0), 0.0, 1.0, 0.5},
        {RGB(0, 255, 0), 1.0 / 3.0, 1.0, 0.5},
        {RGB(0, 0, 255), 2.0 / 3.0, 1.0, 0.5},
        {RGB(255, 0, 255), 5.0 / 6.0, 1.0, 0.5},  // negative h wraps
        {kBlack, 0.0, 0.0, 0.0},
        {kWhite, 0.0, 0.0, 1.0},
        {RGB(51, 51, 51), 0.0, 0.0, 0.2},
    };
    for (const HlsCase& c : cases) {
        // No expected value is near -9, so an output that the function leaves unwritten fails the
        // checks below.
        double h = -9, s = -9, l = -9;
        ColorToHls(c.clr, h, s, l);  // note the order: hue, saturation, lightness
        EXPECT_NEAR(c.h, h, 1e-9) << std::hex << c.clr;
        EXPECT_NEAR(c.s, s, 1e-9) << std::hex << c.clr;
        EXPECT_NEAR(c.l, l, 1e-9) << std::hex << c.clr;
    }
    // HlsToColor takes hue, lightness, saturation, whereas ColorToHls hands back saturation before
    // lightness. All are doubles, so the compiler does not notice a mix-up.
    EXPECT_EQ(RGB(255, 0, 0), HlsToColor(0.0, 0.5, 1.0));
    EXPECT_EQ(RGB(0, 255, 0), HlsToColor(1.0 / 3.0, 0.5, 1.0));
    EXPECT_EQ(RGB(127, 127, 127), HlsToColor(0.7, 0.5, 0.0));  // grey, truncated
    EXPECT_EQ(kWhite, HlsToColor(0.0, 1.5, 0.0));             // clamped, not wrapped
    EXPECT_EQ(kBlack, HlsToColor(0.3, -0.5, 0.0));
    // Hue and saturation stay and only the lightness is replaced. Red at 0.75 spans 0.5 to 1.0, so
    // green and blue become 127.5, cut to 127.
    EXPECT_EQ(RGB(255, 127, 127), DM::ColorWithLightness(RGB(255, 0, 0), 0.75));
    EXPECT_EQ(RGB(208, 224, 250), DM::ColorWithLightness(RGB(37, 113, 235), 0.9));
}

TEST(ColorArithmetic, HlsRoundTripLosesAtMostOneStep)
{
    // The strides 5, 7 and 11 give 52 * 37 * 24 = 46176 colours, with black and many uneven mixes
    // among them, instead of all 16 million.
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 7)
            for (int b = 0; b < 256; b += 11) {
                const COLORREF clr = RGB(r, g, b);
                double h, s, l;
                ColorToHls(clr, h, s, l);
                // One step is allowed because HlsToColor truncates: a channel that comes back a
                // hair under 100 turns into 99. ASSERT ends the sweep at the first miss rather
                // than reporting thousands.
                ASSERT_TRUE(NearColor(clr, HlsToColor(h, l, s), 1));
            }
}

TEST(ColorArithmetic, HsvConversionsAndRoundTrip)
{
    double h, s, v;
    // Black has no hue and reports -1, while other greys report 60 with a saturation of 0. Code
    // that looks for a grey must therefore test the saturation, not the hue.
    DM::ColorToHsv(kBlack, h, s, v);
    EXPECT_EQ(-1.0, h);
    EXPECT_EQ(0.0, s);
    EXPECT_EQ(0.0, v);
    DM::ColorToHsv(RGB(128, 128, 128), h, s, v);
    EXPECT_EQ(60.0, h);
    EXPECT_EQ(0.0, s);
    DM::ColorToHsv(RGB(0, 0, 255), h, s, v);
    EXPECT_DOUBLE_EQ(240.0, h);
    EXPECT_DOUBLE_EQ(1.0, s);
    EXPECT_DOUBLE_EQ(1.0, v);
    // Red is the largest channel, so the hue is 60 * (0 - 128) / 255, about -30.1, and a full turn
    // is added to give 329.9.
    DM::ColorToHsv(RGB(255, 0, 128), h, s, v);  // negative sector wraps into 0..360
    EXPECT_GT(h, 300.0);
    EXPECT_LT(h, 360.0);

    EXPECT_EQ(RGB(255, 0, 0), DM::HsvToColor(0.0, 1.0, 1.0));
    EXPECT_EQ(RGB(0, 255, 0), DM::HsvToColor(120.0, 1.0, 1.0));
    EXPECT_EQ(RGB(0, 0, 255), DM::HsvToColor(240.0, 1.0, 1.0));
    EXPECT_EQ(RGB(255, 0, 0), DM::HsvToColor(360.0, 1.0, 1.0));  // a whole turn is red, not magenta
    EXPECT_EQ(RGB(128, 128, 128), DM::HsvToColor(77.0, 0.0, 0.5));  // grey, rounded

    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 7)
            for (int b = 0; b < 256; b += 11) {
                const COLORREF clr = RGB(r, g, b);
                DM::ColorToHsv(clr, h, s, v);
                // Equality is exact here, unlike in the HLS sweep, because HsvToColor rounds to
                // the nearest byte. The sweep starts at black, so HsvToColor must also accept the
                // hue of -1.
                ASSERT_EQ(clr, DM::HsvToColor(h, s, v)) << r << "," << g << "," << b;
            }
}

TEST(ColorArithmetic, HlsInDegreesMatchesTheFractionalForm)
{
    EXPECT_EQ(RGB(255, 0, 0), DM::HlsToColorDegrees(0.0, 0.5, 1.0));
    EXPECT_EQ(RGB(0, 255, 0), DM::HlsToColorDegrees(120.0, 0.5, 1.0));
    EXPECT_EQ(RGB(0, 0, 255), DM::HlsToColorDegrees(240.0, 0.5, 1.0));
    EXPECT_EQ(RGB(127, 127, 127), DM::HlsToColorDegrees(200.0, 0.5, 0.0));
    // The hues lie on the 60-degree sector borders, just beside them and inside the sectors; the
    // lightness values lie below, at and above 0.5, where the HLS formula changes.
    const double hues[] = {0, 15, 59, 60, 100, 179, 180, 200, 239, 240, 300, 359};
    const double ls[] = {0.2, 0.5, 0.8};
    for (double hue : hues)
        for (double l : ls)
            EXPECT_TRUE(NearColor(HlsToColor(hue / 360.0, l, 0.6), DM::HlsToColorDegrees(hue, l, 0.6), 1))
                << hue << " " << l;
}

struct ShadeCase {
    COLORREF clr;
    double ratio;
    BOOL keep;
    COLORREF lighter, darker;
};

// Lightness is multiplied by 1 + ratio or 1 - ratio. With keep FALSE the saturation is multiplied
// too, up to 1; with keep TRUE it stays. Darkening (128, 0, 0) by 0.2 without keep takes lightness
// 0.251 to 0.201 and saturation 1 to 0.8, which gives (92, 10, 10).
TEST(ColorArithmetic, LightenAndDarkenTable)
{
    const ShadeCase cases[] = {
        {RGB(128, 0, 0), 0.2, FALSE, RGB(153, 0, 0), RGB(92, 10, 10)},
        {RGB(128, 0, 0), 0.5, TRUE, RGB(192, 0, 0), RGB(64, 0, 0)},
        {RGB(100, 100, 100), 0.5, FALSE, RGB(150, 150, 150), RGB(50, 50, 50)},
        {RGB(25, 150, 27), 0.2, FALSE, RGB(15, 195, 17), RGB(29, 110, 31)},
        {RGB(25, 150, 27), 0.5, TRUE, RGB(42, 219, 45), RGB(12, 75, 13)},
        {RGB(37, 113, 235), 0.2, TRUE, RGB(86, 145, 239), RGB(18, 87, 199)},
        {RGB(255, 255, 0), 0.5, FALSE, RGB(254, 255, 127), RGB(95, 95, 31)},
        {RGB(200, 100, 50), 0.5, FALSE, RGB(248, 167, 126), RGB(81, 56, 43)},
    };
    for (const ShadeCase& c : cases) {
        EXPECT_EQ(c.lighter, DM::LightenColor(c.clr, c.ratio, c.keep)) << std::hex << c.clr << " " << c.ratio;
        EXPECT_EQ(c.darker, DM::DarkenColor(c.clr, c.ratio, c.keep)) << std::hex << c.clr << " " << c.ratio;
    }
}

TEST(ColorArithmetic, LightenAndDarkenEdgeValues)
{
    // Scaling a lightness of 0 would leave black black, so it gets a grey instead. A ratio of 0.1
    // alone would give 26, yet the result is 50; at 0.2 the ratio's own 51 is used.
    EXPECT_EQ(RGB(50, 50, 50), DM::LightenColor(kBlack, 0.1, FALSE));
    EXPECT_EQ(RGB(50, 50, 50), DM::LightenColor(kBlack, 0.1, TRUE));
    EXPECT_EQ(RGB(51, 51, 51), DM::LightenColor(kBlack, 0.2, FALSE));
    // Near black (hue, saturation and lightness all below 0.01) becomes the
    // grey of the ratio, rounded half up.
    EXPECT_EQ(RGB(77, 77, 77), DM::LightenColor(RGB(2, 2, 2), 0.3, FALSE));
    // For a near-black colour a ratio of 0 is not a no-op: the grey of the ratio replaces the
    // input, so 1 becomes 0.
    EXPECT_EQ(kBlack, DM::LightenColor(RGB(1, 1, 1), 0.0, FALSE));
    EXPECT_EQ(kWhite, DM::LightenColor(kWhite, 0.5, FALSE));  // lightness capped at 1
    EXPECT_EQ(kBlack, DM::DarkenColor(RGB(200, 100, 50), 1.5, FALSE));  // factor floored at 0
    EXPECT_EQ(kBlack, DM::DarkenColor(RGB(200, 100, 50), 1.0, TRUE));
    EXPECT_EQ(kBlack, DM::DarkenColor(kBlack, 0.3, FALSE));
}

TEST(ColorArithmetic, BlendColorsHls)
{
    EXPECT_EQ(kBlack, DM::BlendColorsHls(RGB(255, 0, 0), RGB(0, 0, 255), 1.0, 0, 0));
    // Averaging the hues 0 and 2/3 would give 1/3, which is green; the blend has to come out as
    // magenta, between red and blue on the short side of the circle.
    EXPECT_EQ(RGB(255, 0, 255), DM::BlendColorsHls(RGB(255, 0, 0), RGB(0, 0, 255), 1.0, 1, 1));
    EXPECT_EQ(RGB(169, 127, 255), DM::BlendColorsHls(RGB(255, 0, 0), RGB(0, 0, 255), 1.5, 1, 3));
    EXPECT_EQ(RGB(87, 179, 88), DM::BlendColorsHls(RGB(25, 150, 27), RGB(200, 200, 200), 0.8, 2, 1));
    EXPECT_EQ(RGB(25, 150, 27), DM::BlendColorsHls(RGB(25, 150, 27), RGB(25, 150, 27), 1.0, 1, 1));
}

TEST(ColorArithmetic, InvertContrastAndFrac)
{
    EXPECT_EQ(RGB(255, 127, 0), DM::InvertColor(RGB(0, 128, 255)));
    EXPECT_EQ(kBlack, DM::InvertColor(0xFF000000 | kWhite));

    const COLORREF navy = RGB(0, 0, 128);
    EXPECT_EQ(kWhite, DM::ContrastTextColor(kBlack, kNone));
    // kNone as a result means that the second colour already stands out from the first and can
    // stay. Navy on black does not, so white is returned; navy on white does.
    EXPECT_EQ(kNone, DM::ContrastTextColor(kBlack, kWhite));
    EXPECT_EQ(kWhite, DM::ContrastTextColor(kBlack, navy));
    EXPECT_EQ(kBlack, DM::ContrastTextColor(kWhite));
    EXPECT_EQ(kNone, DM::ContrastTextColor(kWhite, navy));
    EXPECT_EQ(kBlack, DM::ContrastTextColor(RGB(255, 255, 0), kWhite));

    EXPECT_DOUBLE_EQ(0.25, DM::Frac(1.25));
    // The fraction is measured from the next lower whole number, so it is not negative: -1.25 lies
    // 0.75 above -2.
    EXPECT_DOUBLE_EQ(0.75, DM::Frac(-1.25));
    EXPECT_DOUBLE_EQ(0.5, DM::Frac(-0.5));
    EXPECT_DOUBLE_EQ(0.0, DM::Frac(3.0));
    EXPECT_DOUBLE_EQ(0.0, DM::Frac(-2.0));
}

TEST(ColorArithmetic, HueToleranceIsOneProcessWideSetting)
{
    // This expects the starting value, so a test that ran earlier in the same process and left
    // another tolerance would fail it.
    EXPECT_DOUBLE_EQ(0.2, zara::GetHueTolerance());
    zara::SetHueTolerance(0.35);
    EXPECT_DOUBLE_EQ(0.35, zara::GetHueTolerance());
    // The EXPECT checks above do not end the test, so this reset is reached even when one of them
    // fails.
    zara::SetHueTolerance(0.2);
}

}  // namespace
