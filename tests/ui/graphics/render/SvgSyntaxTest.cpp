// Attribute value syntaxes of the SVG reader.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "CZaraSVGBrush.h"
#include "ZaraSvgSyntax.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace svg_syntax_test_unit {

using namespace zara_svg;

TEST(SvgSyntax, Numbers)
{
    // A comma counts as a decimal point, and a second dot ends the number. Units turn into pixels
    // at 96 to the inch, so 72pt and 2.54cm are both 96, while a percentage keeps its plain
    // number.
    const struct {
        const wchar_t* psz;
        double d;
    } cases[] = {
        {L"12.5", 12.5},   {L"-3", -3},      {L"1e3", 1000},   {L"2.5e-1", 0.25}, {L"0.5e-3", 0.0005},
        {L"1,5", 1.5},     {L"1.2.3", 1.2},  {L"1in", 96},     {L"72pt", 96},     {L"2.54cm", 96},
        {L"10px", 10},     {L"50%", 50},     {L"em", 0},       {L"inherit", 0},   {L" 7 ", 7},
        // Overflow gives a finite value or 0, never infinity.
        {L"1e400", 0},     {L"1e99999999999", 0},
    };
    // The default is -99, far from every expected value, so the rows for "em" and "inherit" show
    // that text without a number gives 0 and not the default. The tolerance is relative above 1
    // and stays at 1e-4 below it.
    for (const auto& c : cases)
        EXPECT_NEAR(c.d, ParseNumber(c.psz, -99.0), 1e-4 * std::max(1.0, std::fabs(c.d))) << CStringA(c.psz).GetString();
    // Only empty or blank text gives the caller's default back.
    EXPECT_EQ(-99.0, ParseNumber(L"", -99.0));
    EXPECT_EQ(-99.0, ParseNumber(L"  ", -99.0));
    // Forty digits are more than a 64-bit integer can hold. Only a finite result is asked for, not
    // an exact one.
    const double dBig = ParseNumber(L"1234567890123456789012345678901234567890", 0.0);
    EXPECT_TRUE(std::isfinite(dBig));
    EXPECT_TRUE(std::isfinite(ParseNumber(L"0.000000000000000000000000000000000000000000001e-50", 0.0)));
}

TEST(SvgSyntax, ValueListsSplitAtSignsAndSecondDots)
{
    CStringArray ar;
    // A letter stands alone, a minus sign starts a new value, and so does a dot when the current
    // value already has one: "-20.5.5" becomes "-20.5" and ".5".
    ASSERT_EQ(4, SplitValueList(L"M10-20.5.5", ar, L","));
    EXPECT_EQ(CString(L"M"), ar[0]);
    EXPECT_EQ(CString(L"10"), ar[1]);
    EXPECT_EQ(CString(L"-20.5"), ar[2]);
    EXPECT_EQ(CString(L".5"), ar[3]);
    // The minus belongs to the exponent here and must not split the value.
    ASSERT_EQ(1, SplitValueList(L"1e-5", ar, L","));
}

TEST(SvgSyntax, Colours)
{
    // RGB leaves the top byte 0, so no real colour in the table can equal this marker.
    const COLORREF kBad = (COLORREF)-1;
    // Malformed hex text, such as four digits or a wrong letter, gives opaque black, whereas rgb()
    // with too few parts gives the empty colour. Parts above 255 keep their low byte: 300 - 256 =
    // 44. The system colours are asked for at run time because they depend on the machine's
    // settings.
    const struct {
        const wchar_t* psz;
        COLORREF clr;  // kBad: the empty colour
        double a;
    } cases[] = {
        {L"#f00", RGB(255, 0, 0), 1},        {L"#FF0000", RGB(255, 0, 0), 1},
        {L"#ff00", RGB(0, 0, 0), 1},         {L"#", RGB(0, 0, 0), 1},
        {L"#zzzzzz", RGB(0, 0, 0), 1},       {L"#12345g", RGB(0, 0, 0), 1},
        {L"rgb(255, 0, 0)", RGB(255, 0, 0), 1}, {L"rgb(100%, 0%, 0%)", RGB(255, 0, 0), 1},
        {L"rgb(300,0,0)", RGB(44, 0, 0), 1}, {L"rgba(0,0,255,0.5)", RGB(0, 0, 255), 0.5},
        {L"rgb(1,2)", kBad, 0},              {L"hsl(120, 100%, 50%)", RGB(0, 255, 0), 1},
        {L"Grey", RGB(128, 128, 128), 1},    {L"GRAY", RGB(128, 128, 128), 1},
        {L"windowframe", kBad, 0},           {L"none", kBad, 0},
        {L"buttonface", ::GetSysColor(COLOR_BTNFACE), 1},
        {L"greytext", ::GetSysColor(COLOR_GRAYTEXT), 1},
    };
    for (const auto& c : cases) {
        const CZaraColor color = ParseColor(c.psz);
        // An empty colour has no further value to compare, so the row's alpha is not looked at.
        if (c.clr == kBad) {
            EXPECT_TRUE(color.IsEmpty()) << CStringA(c.psz).GetString();
            continue;
        }
        EXPECT_EQ(c.clr, (COLORREF)color) << CStringA(c.psz).GetString();
        EXPECT_DOUBLE_EQ(c.a, color.a) << CStringA(c.psz).GetString();
    }
}

TEST(SvgSyntax, Paints)
{
    CZaraSVGBrush none;
    ParsePaint(L"none", none);
    EXPECT_TRUE(none.m_bNone);
    // Unlike "none", this is a paint that has been set, with opacity 0.
    CZaraSVGBrush transparent;
    ParsePaint(L"transparent", transparent);
    EXPECT_EQ(0.0, transparent.GetOpacity());
    EXPECT_FALSE(transparent.IsUnset());
    // Quotes round the reference are removed. The fallback colour after it is not taken: the brush
    // stays empty and holds only the id.
    const wchar_t* refs[] = {L"url(#g1)", L"url('#g1')", L"url(#g1) red"};
    for (const wchar_t* psz : refs) {
        CZaraSVGBrush brush;
        ParsePaint(psz, brush);
        EXPECT_EQ(CString(L"g1"), brush.m_strRefId);
        EXPECT_TRUE(brush.IsEmpty());
    }
    CZaraSVGBrush unknown;
    ParsePaint(L"nosuchcolour", unknown);
    EXPECT_TRUE(unknown.IsUnset());
}

TEST(SvgSyntax, Transforms)
{
    CZaraTransformMatrices ar;
    ParseTransformList(L"translate(10) scale(2) rotate(45 10 10) matrix(1 0 0 1 5 5) foo(1) translate(3,4)", ar);
    // Six functions are listed, and the unknown foo(1) is skipped without ending the list, so
    // translate(3,4) lands at index 4.
    ASSERT_EQ(5, ar.GetSize());
    double k[6];
    ar[0].GetCoefficients(k);
    EXPECT_EQ(10.0, k[4]);
    // A missing second argument of translate is 0, while scale(2) uses its one number for both
    // axes.
    EXPECT_EQ(0.0, k[5]);
    ar[1].GetCoefficients(k);
    EXPECT_EQ(2.0, k[0]);
    EXPECT_EQ(2.0, k[3]);
    EXPECT_EQ(10.0, ar[2].center.x);
    EXPECT_EQ(6, ar[3].values.GetSize());
    ar[4].GetCoefficients(k);
    EXPECT_EQ(3.0, k[4]);
    EXPECT_EQ(4.0, k[5]);
}

TEST(SvgSyntax, StrokeAndFont)
{
    CZaraStrokeStyle style;
    ParseDashArray(L"4, 2", style);
    ASSERT_EQ(2, style.GetCustomDashes().GetSize());
    EXPECT_EQ(4.0f, style.GetCustomDashes()[0]);
    // Numbers up to the first lone letter, kept as read.
    const struct {
        const wchar_t* psz;
        std::vector<float> dashes;
    } lists[] = {
        {L"none", {}},        {L"inherit", {}},    {L"x", {}},
        {L"4px 2px", {4}},    {L"4 x", {4}},       {L"3 1 2", {3, 1, 2}},
        {L"0", {0}},          {L"0, 0", {0, 0}},   {L"2 -1", {2, -1}},
        {L"2000000", {2000000}},
    };
    for (const auto& l : lists) {
        CZaraStrokeStyle read;
        ParseDashArray(l.psz, read);
        // Even "none" and a list without numbers set the custom style, with no dashes in it. Only
        // blank text leaves the style at its default.
        EXPECT_EQ(CZaraStrokeStyle::DASH_CUSTOM, read.GetDashStyle()) << CStringA(l.psz).GetString();
        const CZaraDashArray& got = read.GetCustomDashes();
        // Comparing whole vectors checks the count along with the values. Zero and negative
        // lengths come through unchanged.
        EXPECT_EQ(l.dashes, std::vector<float>(got.GetData(), got.GetData() + got.GetSize()))
            << CStringA(l.psz).GetString();
    }
    // Empty text changes nothing.
    CZaraStrokeStyle untouched;
    ParseDashArray(L"  ", untouched);
    EXPECT_TRUE(untouched.IsDefault());

    // One format goes through all rows in order. As "bolder" follows 600 and expects 400, an
    // unknown word has to set 400, not leave the earlier weight standing.
    CZaraTextFormat format;
    const struct {
        const wchar_t* psz;
        int n;
    } weights[] = {{L"600", 600}, {L"bolder", 400}, {L"abc", 400}, {L"bold", 700}};
    for (const auto& w : weights) {
        ParseFontWeight(w.psz, format);
        EXPECT_EQ(w.n, format.GetFontWeight()) << CStringA(w.psz).GetString();
    }
}

TEST(SvgSyntax, DeclarationLists)
{
    // The uneven spaces are deliberate: names and values must come back trimmed. "stroke" is also
    // the beginning of "stroke-width", and each must find its own value.
    const CString decl(L"fill:red; stroke : blue ;stroke-width:2");
    EXPECT_EQ(CString(L"red"), GetCssProperty(decl, L"fill"));
    EXPECT_EQ(CString(L"blue"), GetCssProperty(decl, L"stroke"));
    EXPECT_EQ(CString(L"2"), GetCssProperty(decl, L"stroke-width"));
    // The name has to match as a whole, not as the tail of a longer one.
    EXPECT_TRUE(GetCssProperty(L"xfill:red", L"fill").IsEmpty());
}

}  // namespace svg_syntax_test_unit
