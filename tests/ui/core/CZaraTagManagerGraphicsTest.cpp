/*
 * Checks how CZaraTagManager turns brushes, images, text formats and stroke styles into tagged
 * text and back. The static Parse functions take the inner tags alone, while the Write functions
 * add a named outer tag that a manager built on that text reads again. Hand-written tags pin down
 * the defaults, clamping and refusals, and written output is fed back in to show that the values
 * survive. What happens to a missing or unusable part differs between the kinds.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "CZaraBrush.h"
#include "CZaraImage.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTagManager.h"
#include "CZaraTextFormat.h"

namespace {

// Comparing two LPCWSTR values with EXPECT_EQ would compare addresses; a std::wstring compares the
// text, and also offers find.
std::wstring W(const CString& s) { return std::wstring(s.GetString()); }

// Colour parts run from 0 to 1 in the object and from 0 to 255 in the text, so this is "255, 0, 0"
// there.
const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);

TEST(TagManagerBrush, SolidBrushReadsAndWritesBack)
{
    CZaraBrush brush;
    ASSERT_TRUE(CZaraTagManager::ParseBrush(L"<TYPE>0</TYPE><COLOR>255, 0, 0</COLOR>", brush));
    EXPECT_EQ(kRed, brush.GetColor());
    EXPECT_EQ(0, brush.GetGradientType());
    EXPECT_DOUBLE_EQ(1.0, brush.GetOpacity());

    CZaraBrush half;
    ASSERT_TRUE(CZaraTagManager::ParseBrush(L"<OPACITY>128</OPACITY><COLOR>255, 0, 0</COLOR>", half));
    // Opacity is stored as 0 to 255: 128 reads as 128/255, about 0.502, and must be written as 128
    // again.
    EXPECT_DOUBLE_EQ(128.0 / 255.0, half.GetOpacity());
    EXPECT_NE(std::wstring::npos, W(CZaraTagManager::FormatBrush(half)).find(L"<OPACITY>128</OPACITY>"));

    // 0.5 * 255 is 127.5, which is written as 128. The expected text has no TYPE tag for this
    // solid brush.
    const CZaraBrush red(kRed, 0.5);
    EXPECT_EQ(L"<BRUSH>\r\n\t<COLOR>255, 0, 0</COLOR>\r\n\t<OPACITY>128</OPACITY>\r\n</BRUSH>",
              W(CZaraTagManager::WriteBrush(L"BRUSH", red)));
    // An empty brush gives no text at all, not even an empty outer tag.
    EXPECT_TRUE(CZaraTagManager::WriteBrush(L"BRUSH", CZaraBrush()).IsEmpty());
}

TEST(TagManagerBrush, GradientRoundTripAndMissingColoursKeepTheOldOnes)
{
    const CZaraBrush gradient(kRed, CZaraColor(0.0, 0.0, 1.0, 0.5), 7, 0.8);
    CZaraTagManager tm(CZaraTagManager::WriteBrush(L"B", gradient));
    CZaraBrush read;
    ASSERT_TRUE(tm.ReadBrush(L"B", read));
    EXPECT_EQ(7, read.GetGradientType());
    EXPECT_EQ(kRed, read.GetColor());
    // Alpha and opacity pass through whole steps of 1/255, so they come back within one step and
    // not exactly.
    EXPECT_NEAR(0.5, read.GetGradientColor().a, 1.0 / 255.0);
    EXPECT_NEAR(0.8, read.GetOpacity(), 1.0 / 255.0);

    CZaraBrush kept(kRed, CZaraColor(0.0, 1.0, 0.0, 1.0), 1, 1.0);
    // Without colours the type is not taken either: the parse succeeds, and the brush keeps type 1
    // and its old colours.
    ASSERT_TRUE(CZaraTagManager::ParseBrush(L"<TYPE>3</TYPE>", kept));
    EXPECT_EQ(1, kept.GetGradientType());
    EXPECT_EQ(kRed, kept.GetColor());

    CZaraBrush clamped;
    ASSERT_TRUE(CZaraTagManager::ParseBrush(
        L"<TYPE>99</TYPE><OPACITY>1000</OPACITY><COLORS><COLOR>0, 0, 0</COLOR></COLORS>", clamped));
    // Numbers out of range are clamped here, not refused: type 99 becomes 18, and opacity 1000
    // becomes full.
    EXPECT_EQ(18, clamped.GetGradientType());
    EXPECT_DOUBLE_EQ(1.0, clamped.GetOpacity());
    EXPECT_TRUE(clamped.GetGradientColor().IsEmpty());  // a missing second colour is all zero
}

TEST(TagManagerBrush, TextureNeedsAnIdOrAPath)
{
    CZaraBrush brush;
    ASSERT_TRUE(CZaraTagManager::ParseBrush(
        L"<COLOR>255, 0, 0</COLOR><TEXTURE><WATERMARK>TRUE</WATERMARK></TEXTURE>", brush));
    // A texture with neither id nor path is dropped together with its watermark flag, while the
    // parse as a whole still succeeds.
    EXPECT_TRUE(brush.GetImage().IsEmpty());
    EXPECT_FALSE(brush.IsWatermark());

    ASSERT_TRUE(CZaraTagManager::ParseBrush(
        L"<COLOR>255, 0, 0</COLOR><TEXTURE><RESOURCE_ID>12</RESOURCE_ID><RESOURCE_TYPE>PNG</RESOURCE_TYPE>"
        L"<WATERMARK>TRUE</WATERMARK></TEXTURE>",
        brush));
    EXPECT_EQ(12u, brush.GetImage().GetResourceID());
    EXPECT_STREQ(L"PNG", brush.GetImage().GetResourceType());
    EXPECT_TRUE(brush.IsWatermark());
    EXPECT_EQ(kRed, brush.GetColor());  // the tint

    CZaraTagManager tm(CZaraTagManager::WriteBrush(L"B", brush));
    CZaraBrush read;
    ASSERT_TRUE(tm.ReadBrush(L"B", read));
    EXPECT_TRUE(read == brush);
}

TEST(TagManagerImage, LightRatioCarriesTheColourEffect)
{
    const double ratios[] = {1.5, 0.3, 2.4};
    for (double dRatio : ratios) {
        CString str;
        str.Format(L"<RESOURCE_ID>5</RESOURCE_ID><LIGHT_RATIO>%f</LIGHT_RATIO>", dRatio);
        CZaraImage image;
        ASSERT_TRUE(CZaraTagManager::ParseImage(str, image));
        EXPECT_NEAR(dRatio, image.GetColorEffect(), 1e-12) << dRatio;
        CZaraImage again;
        // The second pass goes through the manager's own output, so a ratio that lost digits in
        // writing would show here.
        ASSERT_TRUE(CZaraTagManager::ParseImage(CZaraTagManager::FormatImage(image), again));
        EXPECT_NEAR(dRatio, again.GetColorEffect(), 1e-12) << dRatio;
    }
}

TEST(TagManagerImage, PathThemeAndDestinationSize)
{
    CZaraImage image;
    ASSERT_TRUE(CZaraTagManager::ParseImage(
        L"<PATH>C:\\a &amp; b.png</PATH><MAPTO3D>TRUE</MAPTO3D><COLOR_THEME>0, 0, 255, 128</COLOR_THEME>"
        L"<SIZE_DEST>16, 24</SIZE_DEST>",
        image));
    // The entity is decoded on reading and has to be encoded again on writing, or the round trip
    // below would not give an equal image.
    EXPECT_EQ(L"C:\\a & b.png", W(image.GetPath()));
    EXPECT_TRUE(image.IsMapTo3DColors());
    EXPECT_EQ(CZaraSize(16, 24), image.GetDestSize());
    EXPECT_DOUBLE_EQ(1.0, image.GetThemeColor().b);

    CZaraImage again;
    ASSERT_TRUE(CZaraTagManager::ParseImage(CZaraTagManager::FormatImage(image), again));
    EXPECT_TRUE(again == image);

    CZaraImage none;
    // Flags alone do not make an image; it needs a path or an id, which the caller may also
    // supply, as in the call with 7 below.
    EXPECT_FALSE(CZaraTagManager::ParseImage(L"<MAPTO3D>TRUE</MAPTO3D>", none));
    EXPECT_TRUE(CZaraTagManager::FormatImage(none).IsEmpty());
    EXPECT_TRUE(CZaraTagManager::ParseImage(L"", none, 7));  // the id given by the caller
    EXPECT_EQ(7u, none.GetResourceID());
}

TEST(TagManagerTextFormat, RulesOfTheParts)
{
    CZaraTextFormat format;
    ASSERT_TRUE(CZaraTagManager::ParseTextFormat(L"<FAMILY>Arial</FAMILY><SIZE>12</SIZE>", format));
    EXPECT_EQ(100, format.GetFontWeight());  // no weight: the lowest
    EXPECT_FLOAT_EQ(12.0f, format.GetFontSize());

    ASSERT_TRUE(CZaraTagManager::ParseTextFormat(
        L"<FAMILY>Arial</FAMILY><SIZE>12</SIZE><WEIGHT>1000</WEIGHT><STYLE>7</STYLE>"
        L"<ALIGN_HORZ>-4</ALIGN_HORZ><ALIGN_VERT>2</ALIGN_VERT><UNDERLINE>TRUE</UNDERLINE>"
        L"<WORD_WRAP>TRUE</WORD_WRAP><ANGLE>90</ANGLE><LOCALE>ru-RU</LOCALE>",
        format));
    // Weight, style and alignment are clamped to their ranges: 1000 becomes 900, 7 becomes 2 and
    // -4 becomes 0.
    EXPECT_EQ(900, format.GetFontWeight());
    EXPECT_EQ(2, format.GetFontStyle());
    EXPECT_EQ(0, format.GetTextAlignment());
    EXPECT_EQ(2, format.GetTextVerticalAlignment());
    EXPECT_TRUE(format.IsUnderline());
    EXPECT_TRUE(format.IsWordWrap());
    EXPECT_DOUBLE_EQ(90.0, format.GetDrawingAngle());
    EXPECT_EQ(RUSSIAN_CHARSET, format.GetCharsetFromLocale());

    // The four parses that follow must all fail without touching any part of the format. 1e39 is a
    // valid double but lies beyond the largest float, about 3.4e38.
    const CZaraTextFormat before(format);
    EXPECT_FALSE(CZaraTagManager::ParseTextFormat(L"<FAMILY>Arial</FAMILY>", format));
    EXPECT_FALSE(CZaraTagManager::ParseTextFormat(L"<SIZE>12</SIZE>", format));
    EXPECT_FALSE(CZaraTagManager::ParseTextFormat(L"<FAMILY>Arial</FAMILY><SIZE>1e39</SIZE>", format));
    EXPECT_FALSE(CZaraTagManager::ParseTextFormat(L"<FAMILY>Arial</FAMILY><SIZE>nan</SIZE>", format));
    EXPECT_TRUE(before == format);
}

// Any size but 0 up to 1000 units either way makes a text format; a larger
// one is damage (lettering taller than any screen) and refuses the tag, as
// a missing family or size does, leaving the format as it was.
TEST(TagManagerTextFormat, SizesUpTo1000UnitsAreKept)
{
    const struct {
        LPCWSTR text;
        bool bKept;
        float expected;
    } cases[] = {
        {L"0.25", true, 0.25f},
        {L"1000", true, 1000.0f},
        {L"-1000", true, -1000.0f},
        {L"1000.5", false, 0.0f},
        {L"40000", false, 0.0f},
        {L"-32768", false, 0.0f},
        {L"1e30", false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        // Family and size both differ from the tag's, so a refused tag that had already set the
        // family to Arial would fail the comparison.
        CZaraTextFormat format(L"Tahoma", 8.0f);
        const CZaraTextFormat before(format);
        CString str;
        str.Format(L"<FAMILY>Arial</FAMILY><SIZE>%s</SIZE>", c.text);
        EXPECT_EQ(c.bKept, static_cast<bool>(CZaraTagManager::ParseTextFormat(str, format)));
        if (c.bKept)
            EXPECT_FLOAT_EQ(c.expected, format.GetFontSize());
        else
            EXPECT_TRUE(before == format);
    }
}

TEST(TagManagerTextFormat, WrittenFormatReadsBack)
{
    CZaraTextFormat format(L"Segoe UI", 9.5f, 600, 1, L"de-DE");
    format.SetTextAlignment(2);
    format.SetClipText(TRUE);
    format.SetStrikethrough(TRUE);
    format.SetDrawingAngle(-30.0);
    CZaraTagManager tm(CZaraTagManager::WriteTextFormat(L"FONT", format));
    CZaraTextFormat read;
    ASSERT_TRUE(tm.ReadTextFormat(L"FONT", read));
    EXPECT_TRUE(read == format);
    EXPECT_TRUE(CZaraTagManager::WriteTextFormat(L"FONT", CZaraTextFormat()).IsEmpty());
}

TEST(TagManagerStrokeStyle, DefaultsRangesAndRoundTrip)
{
    // Each part starts away from its default, so the empty text has to reset them all. Missing
    // tags give defaults here, while a brush keeps its old colours.
    CZaraStrokeStyle style(2, 2, 2, 2, 3.0f, 1, 1.0f);
    ASSERT_TRUE(CZaraTagManager::ParseStrokeStyle(L"", style));
    EXPECT_TRUE(style == CZaraStrokeStyle());
    EXPECT_FLOAT_EQ(10.0f, style.GetMiterLimit());

    ASSERT_TRUE(CZaraTagManager::ParseStrokeStyle(
        L"<STARTCAP>9</STARTCAP><ENDCAP>2</ENDCAP><DASHCAP>-4</DASHCAP><LINEJOIN>12</LINEJOIN>"
        L"<DASHSTYLE>77</DASHSTYLE><MITERLIMIT>1e300</MITERLIMIT>",
        style));
    // Numbers that name nothing are carried as read.
    EXPECT_EQ(9, style.GetStartCap());
    EXPECT_EQ(2, style.GetEndCap());
    EXPECT_EQ(-4, style.GetDashCap());
    EXPECT_EQ(12, style.GetLineJoin());
    EXPECT_EQ(77, style.GetDashStyle());
    // The miter limit is treated differently from the numbers above: 1e300 does not fit a float,
    // so the default 10 is used.
    EXPECT_FLOAT_EQ(10.0f, style.GetMiterLimit());

    const CZaraStrokeStyle dashed(1, 2, 3, 1, 4.0f, 3, 0.5f);
    // A default style is written as no text, and reading empty text gives the default style again,
    // so nothing is lost.
    EXPECT_TRUE(CZaraTagManager::WriteStrokeStyle(L"S", CZaraStrokeStyle()).IsEmpty());
    CZaraTagManager tm(CZaraTagManager::WriteStrokeStyle(L"S", dashed));
    CZaraStrokeStyle read;
    ASSERT_TRUE(tm.ReadStrokeStyle(L"S", read));
    EXPECT_TRUE(read == dashed);
}

// Miter limit and dash offset keep any number a float can hold; beyond the
// float range the default stays.
TEST(TagManagerStrokeStyle, FloatsAreKeptUpToTheLargestFloat)
{
    const struct {
        LPCWSTR text;
        float expected;  // miter limit; the dash offset expects the same or 0
        bool kept;
    } cases[] = {
        {L"3.1e38", 3.1e38f, true},
        {L"-3.3e38", -3.3e38f, true},
        {L"3.4028234663852886e38", FLT_MAX, true},
        {L"-3.4028234663852886e38", -FLT_MAX, true},
        {L"3.41e38", 10.0f, false},
        {L"-1e300", 10.0f, false},
    };
    for (const auto& c : cases) {
        const std::string name = CStringA(c.text).GetString();
        CString str;
        str.Format(L"<MITERLIMIT>%s</MITERLIMIT><DASHOFFSET>%s</DASHOFFSET>", c.text, c.text);
        CZaraStrokeStyle style;
        ASSERT_TRUE(CZaraTagManager::ParseStrokeStyle(str, style)) << name;
        // The comparison is exact, because a number that fits must become the very float that the
        // literal names, up to FLT_MAX itself.
        EXPECT_EQ(c.expected, style.GetMiterLimit()) << name;
        // The same text goes into both tags, but a refused number leaves different defaults: 10
        // for the miter limit and 0 for the dash offset.
        EXPECT_EQ(c.kept ? c.expected : 0.0f, style.GetDashOffset()) << name;
    }
}

}  // namespace
