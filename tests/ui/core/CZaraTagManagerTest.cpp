/*
 * Exercises the tag manager from single values up to whole documents: taking elements out of a
 * buffer, parsing numbers, lists, geometry and colours, writing them back, and converting between
 * UTF-8 and wide text. Reads consume the buffer, since a found element is removed from it, while
 * the static Parse and Write functions work on plain strings without one. Most failure checks seed
 * the output with a marker value and expect it to survive a refused read. The theme colours and
 * the formatting switch are process-wide, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "CZaraColor.h"
#include "CZaraSize.h"
#include "CZaraTagManager.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace c_zara_tag_manager_test_unit {

namespace {

// Turns a CString into a std::wstring so that the comparison macros compare contents and not
// pointers when the other side is a wide literal.
std::wstring W(const CString& s) { return std::wstring(s.GetString()); }

// The process-wide switches are restored after every test.
class TagManagerTest : public ::testing::Test {
protected:
    // GoogleTest calls TearDown even when an ASSERT leaves the test body early, so a test that
    // switches formatting off or sets a theme cannot affect the next one.
    void TearDown() override
    {
        CZaraTagManager::SetBaseColor((COLORREF)-1, (COLORREF)-1);
        CZaraTagManager::SetFormatting(TRUE);
    }
};

TEST_F(TagManagerTest, RepeatedElementsAreReadInTurn)
{
    CZaraTagManager tm(L"<A>1</A><A>2</A>");
    int n = 0;
    // Each successful read cuts the element out of the buffer, so the same name then finds the
    // next occurrence: first 1, then 2, then nothing. The failed third read leaves n at 2.
    ASSERT_TRUE(tm.ReadInt(L"A", n));
    EXPECT_EQ(1, n);
    ASSERT_TRUE(tm.ReadInt(L"A", n));
    EXPECT_EQ(2, n);
    EXPECT_TRUE(tm.GetBuffer().IsEmpty());
    EXPECT_FALSE(tm.ReadInt(L"A", n));
    EXPECT_EQ(2, n);
}

TEST_F(TagManagerTest, NestingIsCountedAndFirstOccurrenceWins)
{
    CString str;
    CZaraTagManager nested(L"<A><A>x</A></A>");
    // The opening mark is paired by depth, not with the nearest closing mark, which would have
    // given the broken piece <A>x.
    ASSERT_TRUE(nested.ExcludeTag(L"A", str));
    EXPECT_EQ(L"<A>x</A>", W(str));

    CZaraTagManager inner(L"<A><B>1</B></A><B>2</B>");
    int n = 0;
    // The search is not limited to the top level: the B inside A comes first in the text, so it is
    // the one taken, and its now empty parent stays behind.
    ASSERT_TRUE(inner.ReadInt(L"B", n));
    EXPECT_EQ(1, n);
    EXPECT_EQ(L"<A></A><B>2</B>", W(inner.GetBuffer()));

    // Names are exact: case and prefixes do not match.
    CZaraTagManager names(L"<ab>1</ab><AB>2</AB><ABC>3</ABC>");
    ASSERT_TRUE(names.ReadInt(L"AB", n));
    EXPECT_EQ(2, n);
}

TEST_F(TagManagerTest, MalformedDocumentsAreRefusedAndLeaveEverything)
{
    // Each text must fail without side effects: n keeps 42 and the buffer is left as it was, so a
    // caller can still use its default.
    const wchar_t* const documents[] = {
        L"<A>1",                      // truncated
        L"<A>1</B>",                  // unmatched
        L"<A><A>1</A>",               // nesting not closed
        L"<A>1</A",                   // closing mark cut
        L"</A>1<A>",                  // marks reversed
        L"<A >1</A >",                // marks carry nothing else
        L"",
    };
    for (const wchar_t* pszDoc : documents) {
        CZaraTagManager tm(pszDoc);
        int n = 42;
        EXPECT_FALSE(tm.ReadInt(L"A", n)) << pszDoc;
        EXPECT_EQ(42, n) << pszDoc;
        EXPECT_EQ(std::wstring(pszDoc), W(tm.GetBuffer())) << pszDoc;
    }
    CZaraTagManager tm(L"<A>1</A>");
    CString str;
    // An empty or NULL name matches nothing, even though the buffer holds a well-formed element.
    EXPECT_FALSE(tm.ExcludeTag(L"", str));
    EXPECT_FALSE(tm.ExcludeTag(NULL, str));
}

TEST_F(TagManagerTest, DeepAndLongHostileDocumentsEndCleanly)
{
    // Matching one hundred thousand nested marks with a stack frame per level could exhaust the
    // stack, and a fresh scan per level would take quadratic time. The first document never closes
    // its marks, the second closes them all.
    std::wstring deep;
    for (int i = 0; i < 100000; ++i)
        deep += L"<A>";
    CZaraTagManager unclosed(deep.c_str());
    CString str;
    EXPECT_FALSE(unclosed.ExcludeTag(L"A", str));

    std::wstring closed = deep + L"x";
    for (int i = 0; i < 100000; ++i)
        closed += L"</A>";
    CZaraTagManager balanced(closed.c_str());
    ASSERT_TRUE(balanced.ExcludeTag(L"A", str));
    // Only the outermost pair is removed, which leaves 99999 opening marks of 3 characters, the x,
    // and 99999 closing marks of 4 characters, 699994 in all.
    EXPECT_EQ(99999 * 3 + 1 + 99999 * 4, str.GetLength());

    // A long list is split in one pass.
    std::wstring list;
    for (int i = 0; i < 200000; ++i)
        list += L"1,";
    CStringArray parts;
    EXPECT_TRUE(CZaraTagManager::ParseList(list.c_str(), L",", parts));
    // The text ends with a comma, but the empty piece after it is not counted, so there are
    // exactly as many parts as numbers.
    EXPECT_EQ(200000, parts.GetSize());
    COLORREF clr = 7;
    // A colour has one, three or four parts, so this list is refused and clr keeps its marker.
    EXPECT_FALSE(CZaraTagManager::ParseColor(list.c_str(), clr));
    EXPECT_EQ(7u, clr);
}

// A long text is held whole, however it reaches the buffer.
TEST_F(TagManagerTest, LongTextIsTakenWhole)
{
    // The element stands after more than 16 million filler characters, so reading 42 from it
    // proves that the tail was kept. Both ways in, SetBuffer and the constructor, are measured
    // against the same length.
    std::wstring huge((size_t)16 * 1024 * 1024 + 1, L'x');
    huge += L"<A>42</A>";
    const int nLength = (int)huge.size();
    CZaraTagManager tm;
    EXPECT_TRUE(tm.SetBuffer(huge.c_str()));
    EXPECT_EQ(nLength, tm.GetBuffer().GetLength());
    CZaraTagManager constructed(huge.c_str());
    EXPECT_EQ(nLength, constructed.GetBuffer().GetLength());
    int n = 0;
    ASSERT_TRUE(constructed.ReadInt(L"A", n));
    EXPECT_EQ(42, n);
}

TEST_F(TagManagerTest, Scalars)
{
    CZaraTagManager tm(L"<N>  5 </N><T>true</T><Y>yes</Y><E></E><D> 2.5 </D><U>-1</U>");
    int n = 0;
    ASSERT_TRUE(tm.ReadInt(L"N", n));
    EXPECT_EQ(5, n);
    BOOL b = FALSE;
    // The word is matched without regard to case, as the writer produces TRUE in capitals.
    ASSERT_TRUE(tm.ReadBool(L"T", b));
    EXPECT_TRUE(b);
    b = TRUE;
    // Text other than the true word still counts as a value and reads as FALSE, so the call
    // succeeds and overwrites b. Only an empty element, as in E below, is refused and leaves b
    // alone.
    ASSERT_TRUE(tm.ReadBool(L"Y", b));
    EXPECT_FALSE(b);
    b = TRUE;
    EXPECT_FALSE(tm.ReadBool(L"E", b));
    EXPECT_TRUE(b);
    double d = 0.0;
    ASSERT_TRUE(tm.ReadDouble(L"D", d));
    EXPECT_DOUBLE_EQ(2.5, d);
    DWORD dw = 0;
    // A negative number is accepted for an unsigned value, and -1 gives all 32 bits set.
    ASSERT_TRUE(tm.ReadDWord(L"U", dw));
    EXPECT_EQ(0xFFFFFFFFu, dw);
}

// Whole numbers saturate at the int limits and read as 0 without digits; a
// DWORD is the low 32 bits of the number saturated at the 64-bit limits; a
// double without a number is 0.0 and refuses infinities.
TEST_F(TagManagerTest, NumbersSaturateOrReadAsZero)
{
    // 2147483648 does not fit an int, so the lowest int is built by subtraction and not by putting
    // a minus sign before that literal.
    const int kMin = -2147483647 - 1;
    const int kMax = 2147483647;
    struct Case {
        const wchar_t* pszText;
        int nInt;
        DWORD dwValue;
        bool bDouble;
        double dValue;
    };
    // The int and DWORD columns part ways beyond 32 bits. For example -4294967295 saturates to the
    // lowest int, but its 64-bit form ends in 00000001, so the DWORD is 1. The text 1e999 reads as
    // 1 for whole numbers, because they stop at the letter e, while as a double it overflows and
    // is refused.
    const Case cases[] = {
        {L"2147483647", kMax, 2147483647u, true, 2147483647.0},
        {L"2147483648", kMax, 0x80000000u, true, 2147483648.0},
        {L"-2147483648", kMin, 0x80000000u, true, -2147483648.0},
        {L"-2147483649", kMin, 0x7FFFFFFFu, true, -2147483649.0},
        {L"4294967295", kMax, 0xFFFFFFFFu, true, 4294967295.0},
        {L"4294967296", kMax, 0, true, 4294967296.0},
        {L"4294967297", kMax, 1, true, 4294967297.0},
        {L"-4294967295", kMin, 1, true, -4294967295.0},
        {L"1099511627777", kMax, 1, true, 1099511627777.0},
        {L"9223372036854775807", kMax, 0xFFFFFFFFu, true, 9223372036854775807.0},
        {L"-9223372036854775808", kMin, 0, true, -9223372036854775808.0},
        // Beyond 64 bits the number saturates first: 2^64 + 1 is not 1.
        {L"18446744073709551617", kMax, 0xFFFFFFFFu, true, 18446744073709551617.0},
        {L"99999999999999999999999", kMax, 0xFFFFFFFFu, true, 1e23},
        {L"-99999999999999999999999", kMin, 0, true, -1e23},
        {L"abc", 0, 0, true, 0.0},
        {L"-", 0, 0, true, 0.0},
        {L"12px", 12, 12, true, 12.0},
        {L"1e999", 1, 1, false, 7.0},
        {L"nan", 0, 0, false, 7.0},
        {L"inf", 0, 0, false, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text " << CStringA(c.pszText).GetString());
        int n = 7;
        DWORD dw = 7;
        // The rows that refuse a double list 7.0 as their value, which is this seed, so the
        // comparison below also proves that a refused parse leaves d untouched.
        double d = 7.0;
        EXPECT_TRUE(CZaraTagManager::ParseInt(c.pszText, n));
        EXPECT_EQ(c.nInt, n);
        EXPECT_TRUE(CZaraTagManager::ParseDWord(c.pszText, dw));
        EXPECT_EQ(c.dwValue, dw);
        UINT u = 7;
        EXPECT_TRUE(CZaraTagManager::ParseUInt(c.pszText, u));
        EXPECT_EQ(c.dwValue, u);
        // The parser returns a BOOL, so it is compared with FALSE to get a real bool for the
        // table's column.
        EXPECT_EQ(c.bDouble, CZaraTagManager::ParseDouble(c.pszText, d) != FALSE);
        EXPECT_DOUBLE_EQ(c.dValue, d);
    }

    // An empty text is no value at all.
    int n = 7;
    DWORD dw = 7;
    double d = 7.0;
    EXPECT_FALSE(CZaraTagManager::ParseInt(L"", n));
    EXPECT_FALSE(CZaraTagManager::ParseDWord(L"", dw));
    // Blanks alone count as empty and are refused, unlike abc in the table, which is a text and
    // reads as 0.0.
    EXPECT_FALSE(CZaraTagManager::ParseDouble(L"  ", d));
    EXPECT_EQ(7, n);
    EXPECT_EQ(7u, dw);
    EXPECT_EQ(7.0, d);
}

TEST_F(TagManagerTest, ListForms)
{
    CStringArray parts;
    // Parts are trimmed and empty ones dropped, so the double comma yields three parts, not four.
    EXPECT_TRUE(CZaraTagManager::ParseList(L" a , b,,c ", L",", parts));
    ASSERT_EQ(3, parts.GetSize());
    EXPECT_EQ(L"a", W(parts[0]));
    EXPECT_EQ(L"c", W(parts[2]));
    // A text without the separator is not a list. The array is still emptied, so parts of the
    // previous call cannot be mistaken for a result.
    EXPECT_FALSE(CZaraTagManager::ParseList(L"single", L",", parts));
    EXPECT_EQ(0, parts.GetSize());
    EXPECT_FALSE(CZaraTagManager::ParseList(L"   ", L",", parts));
    EXPECT_FALSE(CZaraTagManager::ParseList(L"a,b", L"", parts));
}

TEST_F(TagManagerTest, PointsSizesAndRectsInEveryForm)
{
    // A point may be two numbers or an X and a Y element, and the elements may come in either
    // order.
    const wchar_t* const points[] = {L"5, 7", L"5,7", L"<X>5</X><Y>7</Y>", L"<Y> 7 </Y><X>5</X>"};
    for (const wchar_t* pszPoint : points) {
        CPoint pt(0, 0);
        EXPECT_TRUE(CZaraTagManager::ParsePoint(pszPoint, pt)) << pszPoint;
        EXPECT_EQ(CPoint(5, 7), pt) << pszPoint;
    }
    // Exactly two coordinates are needed. A lone X must not be stored, or the point would end up
    // half changed, so pt has to stay at (1, 1) through all three refusals.
    CPoint pt(1, 1);
    EXPECT_FALSE(CZaraTagManager::ParsePoint(L"5", pt));
    EXPECT_FALSE(CZaraTagManager::ParsePoint(L"5, 7, 9", pt));
    EXPECT_FALSE(CZaraTagManager::ParsePoint(L"<X>5</X>", pt));
    EXPECT_EQ(CPoint(1, 1), pt);

    CSize size;
    EXPECT_TRUE(CZaraTagManager::ParseSize(L"<WIDTH>3</WIDTH><HEIGHT>4</HEIGHT>", size));
    EXPECT_EQ(CSize(3, 4), size);
    CZaraSize dsize;
    EXPECT_TRUE(CZaraTagManager::ParseDAROSize(L"1.5, 2.25", dsize));
    EXPECT_EQ(CZaraSize(1.5, 2.25), dsize);
    // A part without a number reads as 0; one part is no size.
    EXPECT_TRUE(CZaraTagManager::ParseDAROSize(L"1.5, x", dsize));
    EXPECT_EQ(CZaraSize(1.5, 0.0), dsize);
    EXPECT_FALSE(CZaraTagManager::ParseDAROSize(L"2.5", dsize));
    EXPECT_EQ(CZaraSize(1.5, 0.0), dsize);

    // All four forms describe the same rectangle. The first one adds the size to the offset: 10 +
    // 30 = 40 for the right edge and 20 + 40 = 60 for the bottom.
    const wchar_t* const rects[] = {
        L"<OFFSET>10, 20</OFFSET><SIZE>30, 40</SIZE>",
        L"<LEFTTOP>10, 20</LEFTTOP><RIGHTBOTTOM>40, 60</RIGHTBOTTOM>",
        L"<LEFT>10</LEFT><TOP>20</TOP><RIGHT>40</RIGHT><BOTTOM>60</BOTTOM>",
        L"10, 20, 40, 60",
    };
    for (const wchar_t* pszRect : rects) {
        CRect rect;
        EXPECT_TRUE(CZaraTagManager::ParseRect(pszRect, rect)) << pszRect;
        EXPECT_EQ(CRect(10, 20, 40, 60), rect) << pszRect;
    }
    CRect rect(1, 2, 3, 4);
    EXPECT_FALSE(CZaraTagManager::ParseRect(L"<OFFSET>10, 20</OFFSET>", rect));
    EXPECT_FALSE(CZaraTagManager::ParseRect(L"1, 2, 3", rect));
    // The right edge would be 2147483647 + 10, which does not fit an int, so the rectangle is
    // refused instead of wrapping to a negative edge.
    EXPECT_FALSE(CZaraTagManager::ParseRect(L"<OFFSET>2147483647, 0</OFFSET><SIZE>10, 10</SIZE>", rect));
    EXPECT_EQ(CRect(1, 2, 3, 4), rect);
}

TEST_F(TagManagerTest, ColourForms)
{
    struct Case {
        const wchar_t* pszText;
        COLORREF clr;
    };
    // One number is the whole COLORREF, three are red, green and blue, and a fourth goes into the
    // high byte, so 128 becomes 0x80000000. Low-byte cutting turns 300 into 300 - 256 = 44 and -2
    // into 254. 99999999999 first saturates to 2147483647, whose low byte is 255.
    const Case cases[] = {
        {L"255, 0, 0", RGB(255, 0, 0)},
        {L"<R>255</R><G>0</G><B>0</B>", RGB(255, 0, 0)},
        {L"255, 0, 0, 128", RGB(255, 0, 0) | 0x80000000u},
        {L"<A>128</A><R>255</R><G>0</G><B>0</B>", RGB(255, 0, 0) | 0x80000000u},
        {L"-1", 0xFFFFFFFFu},
        {L"16777215", RGB(255, 255, 255)},
        {L"red", 0},               // no digits: 0
        {L"x, 128, 0", RGB(0, 128, 0)},
        // Each part is cut to its low byte.
        {L"256, 0, 0", RGB(0, 0, 0)},
        {L"-1, 0, 0", RGB(255, 0, 0)},
        {L"0, 511, 258", RGB(0, 255, 2)},
        {L"99999999999, 0, 0", RGB(255, 0, 0)},
        {L"<R>300</R><G>0</G><B>-2</B>", RGB(44, 0, 254)},
        {L"1, 2, 3, 384", RGB(1, 2, 3) | 0x80000000u},
        {L"4294967296", 0},
    };
    for (const Case& c : cases) {
        // No row expects 1, so a parser that reported success without storing a colour would be
        // caught.
        COLORREF clr = 1;
        EXPECT_TRUE(CZaraTagManager::ParseColor(c.pszText, clr)) << c.pszText;
        EXPECT_EQ(c.clr, clr) << c.pszText;
    }
    const wchar_t* const refused[] = {L"1, 2", L"1, 2, 3, 4, 5", L""};
    for (const wchar_t* pszText : refused) {
        COLORREF clr = 1;
        EXPECT_FALSE(CZaraTagManager::ParseColor(pszText, clr)) << pszText;
        EXPECT_EQ(1u, clr) << pszText;
    }

    CZaraColor color;
    // The fourth number is the alpha, scaled from 0..255 to 0..1. Without it the alpha is 1, which
    // makes three zeros opaque black and four zeros fully transparent.
    ASSERT_TRUE(CZaraTagManager::ParseDAROColor(L"0, 0, 0, 0", color));
    EXPECT_EQ(CZaraColor(0, 0, 0, 0), color);
    ASSERT_TRUE(CZaraTagManager::ParseDAROColor(L"0, 0, 0", color));
    EXPECT_EQ(CZaraColor(0, 0, 0, 1), color);
    ASSERT_TRUE(CZaraTagManager::ParseDAROColor(L"255, 51, 0, 255", color));
    // 51 / 255 = 0.2, so this row checks the scaling and not just the two ends of the range.
    EXPECT_EQ(CZaraColor(1.0, 0.2, 0.0, 1.0), color);
    // A single number is refused here, although ParseColor takes it as a whole COLORREF.
    EXPECT_FALSE(CZaraTagManager::ParseDAROColor(L"-1", color));
    EXPECT_FALSE(CZaraTagManager::ParseDAROColor(L"1, 2", color));

    // Components outside 0..255 or without digits are clamped, not refused.
    const struct {
        const wchar_t* pszText;
        CZaraColor color;
    } clamped[] = {
        {L"300, -5, abc", CZaraColor(1.0, 0.0, 0.0, 1.0)},
        {L"0, 99999999999, 51, 999", CZaraColor(0.0, 1.0, 0.2, 1.0)},
        {L"255, 255, 255, -1", CZaraColor(1.0, 1.0, 1.0, 0.0)},
    };
    // ParseColor would wrap 300 to 44, but here it is held at 255 and becomes 1.0. Likewise -5 and
    // abc both give 0.0.
    for (const auto& c : clamped) {
        CZaraColor read(0.5, 0.5, 0.5, 0.5);
        EXPECT_TRUE(CZaraTagManager::ParseDAROColor(c.pszText, read)) << CStringA(c.pszText).GetString();
        EXPECT_EQ(c.color, read) << CStringA(c.pszText).GetString();
    }
}

TEST_F(TagManagerTest, ThemeShiftAppliesToThreeNumberColoursOnly)
{
    const COLORREF clrBase = RGB(0, 0, 255);
    const COLORREF clrTarget = RGB(0, 255, 0);
    // From here on, parsed colours with a hue near blue are moved towards green, until TearDown
    // clears the pair.
    CZaraTagManager::SetBaseColor(clrBase, clrTarget);

    COLORREF clr = 0;
    ASSERT_TRUE(CZaraTagManager::ParseColor(L"0, 0, 200", clr));
    // The expected colour comes from TransformColor itself, which shows that the parser applies
    // it. The two checks that follow make sure that the transform really changed something and in
    // the right direction.
    EXPECT_EQ(CZaraTagManager::TransformColor(RGB(0, 0, 200), clrBase, clrTarget), clr);
    EXPECT_NE(RGB(0, 0, 200), clr);
    EXPECT_GT(GetGValue(clr), GetBValue(clr));  // blue moved to green

    // A fourth number turns the shift off, so the blue stays 200 and 255 lands in the high byte.
    // ParseDAROColor below does not shift even a three-number colour.
    ASSERT_TRUE(CZaraTagManager::ParseColor(L"0, 0, 200, 255", clr));
    EXPECT_EQ(RGB(0, 0, 200) | 0xFF000000u, clr);
    CZaraColor color;
    ASSERT_TRUE(CZaraTagManager::ParseDAROColor(L"0, 0, 255", color));
    EXPECT_EQ(CZaraColor(0, 0, 1, 1), color);

    // A hue far from the base's is left alone.
    ASSERT_TRUE(CZaraTagManager::ParseColor(L"255, 0, 0", clr));
    EXPECT_EQ(RGB(255, 0, 0), clr);

    // An unset base or an unset target is enough to return the colour unchanged.
    EXPECT_EQ(RGB(1, 2, 3), CZaraTagManager::TransformColor(RGB(1, 2, 3), (COLORREF)-1, clrTarget));
    EXPECT_EQ(RGB(1, 2, 3), CZaraTagManager::TransformColor(RGB(1, 2, 3), clrBase, (COLORREF)-1));
}

TEST_F(TagManagerTest, EntitiesRoundTripSymmetrically)
{
    EXPECT_EQ(L"a&lt;b &amp; c", W(CZaraTagManager::EncodeEntities(L"a<b & c")));
    EXPECT_EQ(L"a<b & c", W(CZaraTagManager::DecodeEntities(L"a&lt;b &amp; c")));
    // The codes are crossed compared with plain XML: a line feed is written as number 13 and a
    // carriage return as number 10. The decoder crosses them back in the next check, so a change
    // on one side alone would swap the line breaks in stored texts.
    EXPECT_EQ(L"x&#13;y&#10;z&#09;", W(CZaraTagManager::EncodeEntities(L"x\ny\rz\t")));
    // The decoder accepts more spellings than the encoder writes: decimal, hexadecimal with an x,
    // and 0A or 0D without one.
    EXPECT_EQ(L"\r\r\r\n\n\n\t\t", W(CZaraTagManager::DecodeEntities(L"&#10;&#xA;&#0A;&#13;&#xD;&#0D;&#09;&#x9;")));

    // Texts that already look like entities are the hard case: the ampersand itself has to be
    // encoded, or a literal &lt; would come back as a bare <.
    const wchar_t* const texts[] = {
        L"&lt;",  L"&amp;", L"&#10;", L"<\"'^~>", L"a\r\nb\tc", L"&&&;;", L"plain", L"",
    };
    for (const wchar_t* pszText : texts) {
        const CString strEncoded = CZaraTagManager::EncodeEntities(pszText);
        EXPECT_EQ(std::wstring(pszText), W(CZaraTagManager::DecodeEntities(strEncoded))) << pszText;
        // With no angle brackets left in the encoded text, its content cannot be taken for an
        // element mark when it is stored inside one.
        EXPECT_EQ(-1, strEncoded.FindOneOf(L"<>\r\n\t")) << pszText;
    }

    // Through an element and back.
    CZaraTagManager tm(CZaraTagManager::WriteXmlString(L"S", L"1 < 2\r\n& more"));
    CString str;
    ASSERT_TRUE(tm.ReadXmlString(L"S", str));
    EXPECT_EQ(L"1 < 2\r\n& more", W(str));
}

TEST_F(TagManagerTest, ScalarWritersAndDefaults)
{
    // The last argument is the default, and a value equal to it produces no text at all. The
    // reader then finds no element and keeps its own default.
    EXPECT_TRUE(CZaraTagManager::WriteInt(L"N", 0, 0).IsEmpty());
    EXPECT_EQ(L"<N>5</N>", W(CZaraTagManager::WriteInt(L"N", 5, 0)));
    EXPECT_EQ(L"<N>4294967295</N>", W(CZaraTagManager::WriteUIntValue(L"N", 0xFFFFFFFFu, 0)));
    EXPECT_EQ(L"<B>TRUE</B>", W(CZaraTagManager::WriteBool(L"B", 2, 1)));  // 2 and 1 differ
    EXPECT_TRUE(CZaraTagManager::WriteBool(L"B", FALSE, FALSE).IsEmpty());
    EXPECT_EQ(L"<D>1.500000</D>", W(CZaraTagManager::WriteDouble(L"D", 1.5, 0.0)));
    EXPECT_EQ(L"<P>5, -7</P>", W(CZaraTagManager::WritePoint(L"P", CPoint(5, -7), CPoint())));
    EXPECT_TRUE(CZaraTagManager::WriteRect(L"R", CRect(1, 2, 3, 4), CRect(1, 2, 3, 4)).IsEmpty());
    EXPECT_EQ(L"<R>1, 2, 3, 4</R>", W(CZaraTagManager::WriteRect(L"R", CRect(1, 2, 3, 4), CRect())));
    EXPECT_EQ(L"<S>0.500000, 2.000000</S>",
              W(CZaraTagManager::WriteDoublePair(L"S", CZaraSize(0.5, 2), CZaraSize())));
    // An empty value is left out even though it differs from the default x, unless the last
    // argument forces it. A value equal to the default is left out even when forced, and the
    // comparison with the default is case-sensitive.
    EXPECT_TRUE(CZaraTagManager::WriteTag(L"T", L"", L"x").IsEmpty());
    EXPECT_EQ(L"<T></T>", W(CZaraTagManager::WriteTag(L"T", L"", L"x", TRUE)));
    EXPECT_TRUE(CZaraTagManager::WriteTag(L"T", L"Abc", L"Abc", TRUE).IsEmpty());
    EXPECT_EQ(L"<T>abc</T>", W(CZaraTagManager::WriteTag(L"T", L"abc", L"Abc")));
}

TEST_F(TagManagerTest, ColourWritersReadBackAsWritten)
{
    EXPECT_EQ(L"<C>255, 0, 0</C>", W(CZaraTagManager::WriteColor(L"C", RGB(255, 0, 0))));
    EXPECT_TRUE(CZaraTagManager::WriteColorIfNotDefault(L"C", (COLORREF)-1, (COLORREF)-1).IsEmpty());
    // 0.5 * 255 = 127.5 is written as 128. An alpha of 1 is omitted on the next line, which is
    // lossless because three numbers read back as opaque.
    EXPECT_EQ(L"<C>0, 0, 255, 128</C>", W(CZaraTagManager::WriteDAROColor(L"C", CZaraColor(0, 0, 1, 0.5))));
    EXPECT_EQ(L"<C>0, 0, 255</C>", W(CZaraTagManager::WriteDAROColor(L"C", CZaraColor(0, 0, 1, 1))));

    // Covers a plain colour, the unset value, one with a high byte, and zero. The round trip is
    // exact only while no theme pair is set, since a plain colour would otherwise be shifted on
    // reading.
    const COLORREF colours[] = {RGB(1, 2, 3), (COLORREF)-1, RGB(9, 8, 7) | 0x40000000u, 0};
    for (COLORREF clrIn : colours) {
        CZaraTagManager tm(CZaraTagManager::WriteColor(L"C", clrIn));
        COLORREF clrOut = 12345;
        ASSERT_TRUE(tm.ReadColor(L"C", clrOut)) << clrIn;
        EXPECT_EQ(clrIn, clrOut);
    }
}

TEST_F(TagManagerTest, WriteItemBytes)
{
    CString strChildren;
    // AppendTag puts a line break between the pieces and ignores an empty one, so the B that
    // equals its default leaves no blank line behind.
    CZaraTagManager::AppendTag(strChildren, CZaraTagManager::WriteInt(L"A", 1, 0));
    CZaraTagManager::AppendTag(strChildren, CZaraTagManager::WriteInt(L"B", 0, 0));  // nothing
    CZaraTagManager::AppendTag(strChildren, CZaraTagManager::WriteInt(L"B", 2, 0));
    CString strOut;
    CZaraTagManager::WriteItem(strOut, L"P", strChildren);
    EXPECT_EQ(L"<P>\r\n\t<A>1</A>\r\n\t<B>2</B>\r\n</P>", W(strOut));

    CString strC;
    CZaraTagManager::WriteItem(strC, L"C", CZaraTagManager::WriteInt(L"X", 1, 0));
    CString strP;
    // The child is already formatted when it is wrapped, so every one of its lines moves one tab
    // to the right: X had one tab inside C and has two inside P. Items are therefore built from
    // the inside out.
    CZaraTagManager::WriteItem(strP, L"P", strC);
    EXPECT_EQ(L"<P>\r\n\t<C>\r\n\t\t<X>1</X>\r\n\t</C>\r\n</P>", W(strP));

    // A second item after the first goes on a new line.
    CZaraTagManager::WriteItem(strP, L"Q", L"<X>2</X>");
    EXPECT_EQ(L"<P>\r\n\t<C>\r\n\t\t<X>1</X>\r\n\t</C>\r\n</P>\r\n<Q>\r\n\t<X>2</X>\r\n</Q>", W(strP));

    // The switch affects items written after this point, so the child has to be written again.
    // Wrapping the earlier strC would keep its line breaks.
    CZaraTagManager::SetFormatting(FALSE);
    CString strFlatC;
    CZaraTagManager::WriteItem(strFlatC, L"C", CZaraTagManager::WriteInt(L"X", 1, 0));
    CString strFlat;
    CZaraTagManager::WriteItem(strFlat, L"P", strFlatC);
    EXPECT_EQ(L"<P><C><X>1</X></C></P>", W(strFlat));

    CString strEmpty;
    // An item without content writes nothing, so empty groups vanish from the document unless the
    // last argument asks for them.
    CZaraTagManager::WriteItem(strEmpty, L"E", CString());
    EXPECT_TRUE(strEmpty.IsEmpty());
    CZaraTagManager::WriteItem(strEmpty, L"E", CString(), TRUE);
    EXPECT_EQ(L"<E></E>", W(strEmpty));
}

TEST_F(TagManagerTest, WrittenDocumentReadsBack)
{
    CString strInner;
    CZaraTagManager::AppendTag(strInner, CZaraTagManager::WriteRect(L"RECT", CRect(1, 2, 3, 4), CRect()));
    // The tab inside the name is written as an entity, so it cannot be confused with the
    // indentation that WriteItem adds.
    CZaraTagManager::AppendTag(strInner, CZaraTagManager::WriteXmlString(L"NAME", L"a\tb"));
    CString strDoc;
    CZaraTagManager::WriteItem(strDoc, L"ITEM", strInner);
    CZaraTagManager::WriteItem(strDoc, L"ITEM", strInner);

    CZaraTagManager tm(strDoc);
    for (int i = 0; i < 2; ++i) {
        CString strItem;
        ASSERT_TRUE(tm.ExcludeTag(L"ITEM", strItem));
        // Each item gets a manager of its own. Reading RECT straight from the whole document would
        // search across both items and lose track of which one a value belongs to.
        CZaraTagManager item(strItem);
        CRect rect;
        CString strName;
        ASSERT_TRUE(item.ReadRect(L"RECT", rect));
        ASSERT_TRUE(item.ReadXmlString(L"NAME", strName));
        EXPECT_EQ(CRect(1, 2, 3, 4), rect);
        EXPECT_EQ(L"a\tb", W(strName));
    }
    // Removing both items leaves the line break that separated them, so the rest is trimmed before
    // it is checked for being empty.
    CString strTrailing = tm.GetBuffer();
    strTrailing.Trim();
    EXPECT_TRUE(strTrailing.IsEmpty());
}

TEST_F(TagManagerTest, Utf8Conversions)
{
    LPWSTR pWide = NULL;
    // The accented letter takes two bytes in UTF-8 and one wide character, so four bytes give 3.
    // The count leaves out the terminator, and the caller frees the buffer with delete[].
    EXPECT_EQ(3, CZaraTagManager::Utf8ToWide("a\xc3\xa9z", pWide));
    ASSERT_NE(nullptr, pWide);
    EXPECT_STREQ(L"a\x00e9z", pWide);
    delete[] pWide;

    EXPECT_EQ(1, CZaraTagManager::Utf8ToWide("x", pWide, 1));  // one character is a text too
    ASSERT_NE(nullptr, pWide);
    EXPECT_STREQ(L"x", pWide);
    delete[] pWide;

    // pWide still holds the address freed above, so this also shows that an empty text resets the
    // pointer to NULL and a later delete[] does no harm.
    EXPECT_EQ(0, CZaraTagManager::Utf8ToWide("", pWide));
    EXPECT_EQ(nullptr, pWide);

    LPSTR pUtf8 = NULL;
    EXPECT_EQ(4, CZaraTagManager::WideToUtf8(L"a\x00e9z", pUtf8));
    ASSERT_NE(nullptr, pUtf8);
    EXPECT_STREQ("a\xc3\xa9z", pUtf8);
    delete[] pUtf8;
    EXPECT_EQ(0, CZaraTagManager::WideToUtf8(L"", pUtf8));
    EXPECT_EQ(nullptr, pUtf8);
}

// Both directions, NUL-terminated or counted: an empty text gives 0 and no
// buffer; a text of one character is a text like any other.
TEST_F(TagManagerTest, Utf8ConversionsOfShortTexts)
{
    struct Case {
        const char* pszUtf8;
        int nBytes;
        const wchar_t* pszWide;
        int nChars;
    };
    // A length of -1 means that the text runs to its terminator. The last row counts only one
    // character of a longer text, so the y must not appear, and the result must be terminated
    // although the source has no NUL at that place.
    const Case kCases[] = {
        {"", -1, L"", -1},
        {"x", -1, L"x", -1},
        {"x", 1, L"x", 1},
        {"\xc3\xa9", 2, L"\x00e9", 1},
        {"xy", 1, L"xy", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszUtf8);
        LPWSTR pWide = NULL;
        const int nWide = CZaraTagManager::Utf8ToWide(c.pszUtf8, pWide, c.nBytes);
        // Each row serves both directions: the wide column is the expected result here, and the
        // UTF-8 column is the expected result further down.
        const std::wstring strWide = c.nChars == -1 ? std::wstring(c.pszWide) : std::wstring(c.pszWide, c.nChars);
        EXPECT_EQ(static_cast<int>(strWide.size()), nWide);
        EXPECT_EQ(strWide.empty(), pWide == NULL);
        // Building a std::wstring from a null pointer is undefined, so the contents are compared
        // only when there is a buffer. The delete[] needs no such guard.
        if (pWide != NULL)
            EXPECT_EQ(strWide, std::wstring(pWide));
        delete[] pWide;

        LPSTR pUtf8 = NULL;
        const int nUtf8 = CZaraTagManager::WideToUtf8(c.pszWide, pUtf8, c.nChars);
        const std::string strUtf8 = c.nBytes == -1 ? std::string(c.pszUtf8) : std::string(c.pszUtf8, c.nBytes);
        EXPECT_EQ(static_cast<int>(strUtf8.size()), nUtf8);
        EXPECT_EQ(strUtf8.empty(), pUtf8 == NULL);
        if (pUtf8 != NULL)
            EXPECT_EQ(strUtf8, std::string(pUtf8));
        delete[] pUtf8;
    }
}

TEST_F(TagManagerTest, MissingResourceLeavesTheBuffer)
{
    CZaraTagManager tm(L"<A>1</A>");
    // A failed load must not clear the buffer first, so the text set earlier is still there after
    // both attempts.
    EXPECT_FALSE(tm.LoadFromResource(L"NO_SUCH_STYLE", L"STYLE_XML"));
    EXPECT_FALSE(tm.LoadFromResource((LPCWSTR)NULL, L"STYLE_XML"));
    EXPECT_EQ(L"<A>1</A>", W(tm.GetBuffer()));
}

}  // namespace

}  // namespace c_zara_tag_manager_test_unit
