/*
 * Checks how CZaraTextFormat converts, scales, compares and frees itself. The tests cover the
 * exchange with a Windows LOGFONT, the mapping between locale names and character sets, and
 * scaling that works from a stored unscaled size. Tests that need a native format attach one
 * through CountingGraphicsManager and read its count of freed formats, which shows which changes
 * discard the native object. In those tests the manager is declared before the format, so the
 * format is destroyed first, while its manager still exists.
 */
#include <gtest/gtest.h>

#include <limits>

#include "CZaraTextFormat.h"
#include "CountingGraphicsManager.h"

namespace {

// Takes a LOGFONT in and out again. The negative height survives as a negative size, italic
// becomes style 2, and the Russian character set yields the locale ru-RU.
TEST(ZaraTextFormat, LogFontRoundTrip)
{
    LOGFONT lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    lf.lfUnderline = TRUE;
    lf.lfCharSet = RUSSIAN_CHARSET;
    wcscpy(lf.lfFaceName, L"Tahoma");

    CZaraTextFormat format(lf);
    EXPECT_FLOAT_EQ(-12.0f, format.GetFontSize());
    EXPECT_EQ(2, format.GetFontStyle());
    EXPECT_TRUE(format.IsUnderline());
    EXPECT_TRUE(format.IsFromLogFont());
    EXPECT_EQ(CString(L"ru-RU"), format.GetFontLocale());

    // LOGFONT angles are in tenths of a degree, so 45.5 degrees is exported as 455 in both angle
    // fields.
    format.SetDrawingAngle(45.5);
    LOGFONT out;
    format.ExportToLogFont(out);
    EXPECT_EQ(-12, out.lfHeight);
    EXPECT_EQ(FW_BOLD, out.lfWeight);
    EXPECT_EQ(1, out.lfItalic);
    EXPECT_EQ(1, out.lfUnderline);
    EXPECT_EQ(455, out.lfEscapement);
    EXPECT_EQ(455, out.lfOrientation);
    EXPECT_EQ(RUSSIAN_CHARSET, out.lfCharSet);
    EXPECT_STREQ(L"Tahoma", out.lfFaceName);

    // A positive size is exported as a negative height too: 12 becomes -12. In a LOGFONT a
    // negative height asks for the character height, a positive one for the cell height.
    CZaraTextFormat positive(L"Arial", 12.0f);
    positive.ExportToLogFont(out);
    EXPECT_EQ(-12, out.lfHeight);
}

// A face name that fills the whole array has no terminator, so reading it must stop at LF_FACESIZE
// characters. Going back out, one character gives way to the terminator: 32 are read and 31
// written.
TEST(ZaraTextFormat, UnterminatedAndLongFaceNamesStayInBounds)
{
    LOGFONT lf = {};
    for (int i = 0; i < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = L'F';  // no terminator
    lf.lfHeight = 10;
    CZaraTextFormat format(lf);
    EXPECT_EQ(LF_FACESIZE, format.GetFontFamily().GetLength());

    LOGFONT out;
    format.ExportToLogFont(out);
    EXPECT_EQ(LF_FACESIZE - 1, (int)wcslen(out.lfFaceName));
}

TEST(ZaraTextFormat, ScalingStartsFromTheUnscaledSizeEveryTime)
{
    CZaraTextFormat format(L"Segoe UI", 10.0f);
    format.Scale(1.5);
    EXPECT_FLOAT_EQ(15.0f, format.GetFontSize());
    EXPECT_FLOAT_EQ(10.0f, format.GetUnscaledFontSize());
    // 10 times 2 gives 20; scaling the current 15 would give 30.
    format.Scale(2.0);
    EXPECT_FLOAT_EQ(20.0f, format.GetFontSize());
    // If the ratios compounded, each pair would multiply the size by 0.99, and 500 pairs would
    // shrink it to under a hundredth. The next call still lands exactly on 10 times 1.25.
    for (int i = 0; i < 1000; ++i)
        format.Scale(i % 2 == 0 ? 1.1 : 0.9);
    format.Scale(1.25);
    EXPECT_FLOAT_EQ(12.5f, format.GetFontSize());
    format.ResetScale();
    EXPECT_FLOAT_EQ(10.0f, format.GetFontSize());

    // The size given at creation counts as already scaled, so 30 at scale 1.5 has an unscaled size
    // of 20.
    CZaraTextFormat created(L"Arial", 30.0f, FW_NORMAL, 0, NULL, 1.5);
    EXPECT_FLOAT_EQ(20.0f, created.GetUnscaledFontSize());

    // A default format has size 0, which no ratio changes.
    CZaraTextFormat unsized;
    unsized.Scale(2.0);
    EXPECT_FLOAT_EQ(0.0f, unsized.GetFontSize());
}

// Zero and negative ratios are accepted. What is refused is a result that is not a finite float:
// 10 times 1.0e37 is 1.0e38 and fits, while 10 times 1.0e38 is above the float limit of about
// 3.4e38.
TEST(ZaraTextFormat, ScaleByAnyRatioAFloatCanHold)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    struct Case {
        double dRatio;
        float fSize;  // expected; the unscaled size stays 10 in every case
    } const cases[] = {
        {0.0, 0.0f},
        {-1.0, -10.0f},
        {-2.5, -25.0f},
        {0.25, 2.5f},
        {1.0e37, 1.0e38f},
        // No float size: the format keeps the size it had.
        {dNaN, 15.0f},
        {dInf, 15.0f},
        {-dInf, 15.0f},
        {1.0e38, 15.0f},
        {-1.0e38, 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dRatio);
        CZaraTextFormat format(L"Segoe UI", 10.0f);
        // Scaling to 15 first makes a refused ratio visible: the size must stay 15, neither
        // falling back to the unscaled 10 nor changing to something else.
        format.Scale(1.5);
        format.Scale(c.dRatio);
        EXPECT_FLOAT_EQ(c.fSize, format.GetFontSize());
        EXPECT_FLOAT_EQ(10.0f, format.GetUnscaledFontSize());
    }
}

// The unscaled size is the size over the scale where a float holds it;
// otherwise the size itself, as for scale 0.
TEST(ZaraTextFormat, CreateUnscalesOnlyToAFloat)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    // The limit applies to the quotient, not to the scale: 1 over 1.0e-38 is 1.0e38 and is kept,
    // but 10 over 1.0e-38 is 1.0e39 and falls back to 10. Likewise 3.0e38 over 0.5 would be
    // 6.0e38, so the size itself is used.
    struct Case {
        float fSize;
        double dScale;
        float fUnscaled;
    } const cases[] = {
        {30.0f, 1.5, 20.0f},
        {-12.0f, 0.5, -24.0f},
        {10.0f, 0.0, 10.0f},
        {1.0f, 1.0e-38, 1.0e38f},
        {10.0f, 1.0e-38, 10.0f},
        {10.0f, 1.0e-40, 10.0f},
        {-10.0f, 1.0e-40, -10.0f},
        {10.0f, -1.0e-40, 10.0f},
        {3.0e38f, 0.5, 3.0e38f},
        {10.0f, dNaN, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fSize << " / " << c.dScale);
        CZaraTextFormat format(L"Arial", c.fSize, FW_NORMAL, 0, NULL, c.dScale);
        EXPECT_FLOAT_EQ(c.fSize, format.GetFontSize());
        EXPECT_FLOAT_EQ(c.fUnscaled, format.GetUnscaledFontSize());
        // Create on an existing object must unscale by the same rule as the constructor.
        CZaraTextFormat created;
        created.Create(L"Arial", c.fSize, FW_NORMAL, 0, NULL, c.dScale);
        EXPECT_FLOAT_EQ(c.fUnscaled, created.GetUnscaledFontSize());
    }
}

// The native format is dropped only when the size really changes: a ratio of 1 leaves 10 at 10 and
// frees nothing, while a ratio of 2 frees it once.
TEST(ZaraTextFormat, ScalingFreesTheNativeFormat)
{
    CountingGraphicsManager gm;
    CZaraTextFormat format(L"Arial", 10.0f);
    gm.CreateTextFormat(format);
    format.Scale(1.0);  // same size
    EXPECT_EQ(0, gm.formats.nFreed);
    format.Scale(2.0);
    EXPECT_EQ(1, gm.formats.nFreed);
}

// The script part can decide the result: sr-Latn-CS is East European but sr-Cyrl-CS Russian. Case
// and surrounding blanks do not matter, three-letter languages are recognised, and a name that is
// too short or unknown gives DEFAULT_CHARSET. Vietnamese does so as well, although
// LocaleFromCharset maps VIETNAMESE_CHARSET to vi-VN, so the two mappings are not inverses.
TEST(ZaraTextFormat, CharsetFromLocale)
{
    struct Case {
        LPCWSTR lpszLocale;
        int nCharset;
    };
    const Case cases[] = {
        {L"zh-TW", CHINESEBIG5_CHARSET}, {L"zh-CN", GB2312_CHARSET}, {L"zh-SG", GB2312_CHARSET},
        {L"zh-Hant", DEFAULT_CHARSET},   {L"sr-Latn-CS", EASTEUROPE_CHARSET},
        {L"sr-Cyrl-CS", RUSSIAN_CHARSET}, {L"uz-Cyrl-UZ", RUSSIAN_CHARSET},
        {L"az-Latn-AZ", TURKISH_CHARSET}, {L"mn-Cyrl-MN", RUSSIAN_CHARSET},
        {L"iu-Latn-CA", ANSI_CHARSET},   {L"sah-RU", RUSSIAN_CHARSET},
        {L"gbz-AF", ARABIC_CHARSET},     {L"fil-PH", ANSI_CHARSET},
        {L"  EN-us  ", ANSI_CHARSET},    {L"e", DEFAULT_CHARSET},
        {L"", DEFAULT_CHARSET},          {L"ja-JP", SHIFTJIS_CHARSET},
        {L"ko-KR", HANGUL_CHARSET},      {L"el-GR", GREEK_CHARSET},
        {L"he-IL", HEBREW_CHARSET},      {L"th-TH", THAI_CHARSET},
        {L"tr-TR", TURKISH_CHARSET},     {L"fa-IR", ARABIC_CHARSET},
        {L"lv-LV", BALTIC_CHARSET},      {L"uk-UA", RUSSIAN_CHARSET},
        {L"pl-PL", EASTEUROPE_CHARSET},  {L"de-DE", ANSI_CHARSET},
        {L"vi-VN", DEFAULT_CHARSET},     {L"xx-YY", DEFAULT_CHARSET},
    };
    for (const Case& c : cases) {
        CZaraTextFormat format(L"Arial", 10.0f, FW_NORMAL, 0, c.lpszLocale);
        // The locale is converted to narrow text so that a failure message can print it.
        EXPECT_EQ(c.nCharset, format.GetCharsetFromLocale()) << CStringA(c.lpszLocale).GetString();
    }
}

// One character set serves several locales, so a single one is returned: East European gives
// cs-CZ, even if the set was derived from pl-PL. The added 0x100 in the first check does not alter
// the result, and sets without a locale give an empty string.
TEST(ZaraTextFormat, LocaleFromCharset)
{
    EXPECT_EQ(CString(L"ru-RU"), CZaraTextFormat::GetLocaleFromCharset(0x100 + RUSSIAN_CHARSET));
    EXPECT_EQ(CString(L"en-US"), CZaraTextFormat::GetLocaleFromCharset(ANSI_CHARSET));
    EXPECT_EQ(CString(L"vi-VN"), CZaraTextFormat::GetLocaleFromCharset(VIETNAMESE_CHARSET));
    EXPECT_EQ(CString(L"cs-CZ"), CZaraTextFormat::GetLocaleFromCharset(EASTEUROPE_CHARSET));
    EXPECT_TRUE(CZaraTextFormat::GetLocaleFromCharset(DEFAULT_CHARSET).IsEmpty());
    EXPECT_TRUE(CZaraTextFormat::GetLocaleFromCharset(OEM_CHARSET).IsEmpty());
    EXPECT_TRUE(CZaraTextFormat::GetLocaleFromCharset(130).IsEmpty());
}

TEST(ZaraTextFormat, EqualityIgnoresTheLogFontFlag)
{
    LOGFONT lf = {};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    wcscpy(lf.lfFaceName, L"Arial");
    const CZaraTextFormat fromLogFont(lf);
    // The locale must be spelled out here, because the LOGFONT constructor derives en-US from
    // ANSI_CHARSET and equality compares it.
    const CZaraTextFormat plain(L"Arial", -11.0f, FW_NORMAL, 0, L"en-US");
    EXPECT_TRUE(fromLogFont == plain);

    CZaraTextFormat wrapped(plain);
    wrapped.SetWordWrap();
    EXPECT_FALSE(wrapped == plain);
}

TEST(ZaraTextFormat, CopyKeepsTheFlagsEqualityLeavesOut)
{
    // A LOGFONT that fills in nothing but the defaults.
    LOGFONT lf = {};
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    CZaraTextFormat source(lf);
    source.SetAngleChanged(TRUE);
    // The source equals a fresh format despite its two flags. A copy that skipped its work on the
    // strength of that equality would lose both of them.
    ASSERT_TRUE(source == CZaraTextFormat());

    const CZaraTextFormat copy(source);
    EXPECT_TRUE(copy.IsFromLogFont());
    EXPECT_TRUE(copy.IsAngleChanged());
}

// A setter given the value already held does nothing. A real change frees the native format and
// also clears the manager link, which is why the format has to be attached again before Create is
// tried.
TEST(ZaraTextFormat, SettersFreeNativeFormatAndDetach)
{
    CountingGraphicsManager gm;
    CZaraTextFormat format(L"Arial", 10.0f);
    gm.CreateTextFormat(format);
    format.SetUnderline(FALSE);
    format.SetFontWeight(FW_NORMAL);
    EXPECT_EQ(0, gm.formats.nFreed);
    format.SetFontWeight(FW_BOLD);
    EXPECT_EQ(1, gm.formats.nFreed);
    EXPECT_EQ(nullptr, format.GetGraphicsManager());

    // Create frees the native format but keeps the link.
    gm.CreateTextFormat(format);
    format.Create(L"Tahoma", 9.0f);
    EXPECT_EQ(2, gm.formats.nFreed);
    EXPECT_EQ(&gm, format.GetGraphicsManager());
}

// The result is the bounding box of the rotated size. At 90 degrees width and height swap; at 45
// degrees a square of 10 becomes 10 times (cos 45 + sin 45), about 14.142.
TEST(ZaraTextFormat, RotateSize)
{
    CZaraSize size(100, 20);
    RotateSize(0.0, size);
    EXPECT_EQ(CZaraSize(100, 20), size);
    RotateSize(90.0, size);
    EXPECT_NEAR(20.0, size.cx, 1e-9);
    EXPECT_NEAR(100.0, size.cy, 1e-9);
    CZaraSize square(10, 10);
    RotateSize(45.0, square);
    EXPECT_NEAR(14.142135623730951, square.cx, 1e-9);
}

}  // namespace
