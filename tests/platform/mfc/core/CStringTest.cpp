/*
 * Exercises CString from construction and narrow conversion through searching, editing, tokenizing
 * and direct buffer access to BSTRs, message formatting, string resources and use from several
 * threads. Lengths and positions count UTF-16 code units, so a character outside the BMP takes
 * two. The resource tests need the string table linked into the test program, with texts under ids
 * 17 and 100 to 104 and none under 18, 0xFFF0 or 0xFFF1.
 */
#include <gtest/gtest.h>

#include "afx.h"

#include <thread>
#include <vector>

namespace {

// "Grüße", a CJK word and a character outside the BMP (U+1F600, a
// surrogate pair in UTF-16).
const wchar_t kGruesse[] = L"Gr\u00FC\u00DFe";
const wchar_t kCjk[] = L"\u6771\u4EAC\u90FD";
const wchar_t kSmiley[] = L"\xD83D\xDE00";

TEST(CStringBasics, ConstructionAndLength)
{
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(0, empty.GetLength());
    EXPECT_STREQ(L"", (LPCWSTR)empty);

    CString g(kGruesse);
    EXPECT_EQ(5, g.GetLength());
    EXPECT_EQ(L'\u00DF', g[3]);
    EXPECT_EQ(L'\0', g.GetAt(5));  // the terminator may be read

    // A count after a character repeats it; a count after a text takes that many characters from
    // its start.
    CString repeated(L'x', 3);
    EXPECT_EQ(CString(L"xxx"), repeated);
    CString part(L"abcdef", 3);
    EXPECT_EQ(CString(L"abc"), part);

    CString s(kSmiley);
    EXPECT_EQ(2, s.GetLength());  // UTF-16 code units
}

TEST(CStringBasics, NarrowTextConvertsThroughAnsiCodePage)
{
    CString fromNarrow("plain ascii");
    EXPECT_EQ(CString(L"plain ascii"), fromNarrow);

    CStringA utf8(kGruesse, CP_UTF8);
    EXPECT_EQ(7, utf8.GetLength());  // ü and ß take two bytes each
    EXPECT_EQ(CString(kGruesse), utf8.ToWide(CP_UTF8));
    // The inner converter is a temporary that lives until the end of the full expression, so its
    // buffer is still valid while the outer one reads it.
    EXPECT_STREQ(kGruesse, CA2W(CW2A(kGruesse, CP_UTF8), CP_UTF8));

    CStringA narrow(CString(L"abc"));
    EXPECT_STREQ("abc", narrow);
    CString back(narrow);
    EXPECT_EQ(CString(L"abc"), back);
    // A null pointer converts to null and not to an empty string.
    EXPECT_EQ(nullptr, (LPSTR)CW2A(nullptr));
}

TEST(CStringBasics, AccessOutOfRangeThrows)
{
    // For a string of length 2, reading allows indexes 0 to 2, the last being the terminator,
    // while writing allows only 0 and 1. A write at 2 would destroy the terminator.
    CString s(L"ab");
    EXPECT_THROW(s.GetAt(3), CInvalidArgException*);
    EXPECT_THROW(s.SetAt(2, L'x'), CInvalidArgException*);
    EXPECT_THROW(s.GetAt(-1), CInvalidArgException*);
    try {
        s.SetAt(5, L'x');
    } catch (CException* e) {
        e->Delete();
    }
    // The result also shows that the rejected calls above changed neither the text nor its length.
    s.SetAt(1, L'\u00FC');
    EXPECT_EQ(CString(L"a\u00FC"), s);
}

TEST(CStringBasics, ConcatenationAndComparison)
{
    CString a(L"Gr\u00FC");
    CString b = a + L"\u00DFe";
    EXPECT_EQ(CString(kGruesse), b);
    EXPECT_EQ(CString(L"xGr\u00FC"), L"x" + a);
    EXPECT_EQ(CString(L"Gr\u00FC!"), a + L'!');
    b += kCjk;
    EXPECT_EQ(8, b.GetLength());
    EXPECT_TRUE(b == CString(kGruesse) + kCjk);
    EXPECT_TRUE(b != a);

    EXPECT_TRUE(CString(L"abc") < CString(L"abd"));
    EXPECT_TRUE(CString(L"ab") < L"abc");
    EXPECT_TRUE(L"b" > CString(L"abc"));
    EXPECT_EQ(0, CString(L"abc").Compare(L"abc"));
    EXPECT_LT(CString(L"ABC").Compare(L"abc"), 0);  // ordinal: 'A' < 'a'
    EXPECT_EQ(0, CString(L"ABC").CompareNoCase(L"abc"));
    EXPECT_EQ(0, CString(L"GR\u00DCSSE").CompareNoCase(L"gr\u00FCsse"));
    EXPECT_EQ(0, CString(L"\u0391\u0392\u0393").CompareNoCase(L"\u03B1\u03B2\u03B3"));  // Greek
    // Case folding orders like lower case: '_' sorts before letters.
    EXPECT_LT(CString(L"_").CompareNoCase(L"a"), 0);
    // '_' is 0x5F, above 'A' (0x41) and below 'a' (0x61). The negative result therefore shows that
    // 'A' is lowered before the comparison; folding to upper case would reverse it.
    EXPECT_LT(CString(L"_").CompareNoCase(L"A"), 0);
}

TEST(CStringSearch, FindFamily)
{
    // The first word covers 0 to 4, the comma is at 5, the blank at 6 and the second word covers 7
    // to 11, so the length is 12. A start that is negative, equal to the length or beyond it finds
    // nothing.
    CString s(L"Gr\u00FC\u00DFe, Gr\u00FC\u00DFe");
    EXPECT_EQ(3, s.Find(L'\u00DF'));
    EXPECT_EQ(10, s.Find(L'\u00DF', 4));
    EXPECT_EQ(-1, s.Find(L'\u00DF', 11));
    EXPECT_EQ(-1, s.Find(L'G', -1));
    EXPECT_EQ(-1, s.Find(L'G', s.GetLength()));
    EXPECT_EQ(7, s.Find(L"Gr\u00FC", 1));
    EXPECT_EQ(0, s.Find(L""));
    EXPECT_EQ(-1, s.Find(L"x"));
    EXPECT_EQ(-1, s.Find(L"G", 99));
    EXPECT_EQ(2, s.FindOneOf(L"\u00DF\u00FC"));
    EXPECT_EQ(-1, s.FindOneOf(L""));
    EXPECT_EQ(10, s.ReverseFind(L'\u00DF'));
    EXPECT_EQ(-1, s.ReverseFind(L'z'));

    CString cjk(kCjk);
    EXPECT_EQ(2, cjk.Find(L"\u90FD"));
    CString withPair = CString(L"a") + kSmiley + L"b";
    // The surrogate pair fills positions 1 and 2, which puts b at 3.
    EXPECT_EQ(3, withPair.Find(L'b'));
    EXPECT_EQ(1, withPair.Find(kSmiley));
}

TEST(CStringExtract, MidLeftRightClampLikeMfc)
{
    CString s(L"abcdef");
    // A negative start moves to 0 without shortening the count, so Mid(-3, 2) gives ab. Counts
    // that are too large are cut at the end of the text, and negative ones give an empty string.
    struct Case {
        CString got;
        const wchar_t* expected;
    } cases[] = {
        {s.Mid(2), L"cdef"},      {s.Mid(2, 2), L"cd"},     {s.Mid(-3, 2), L"ab"},
        {s.Mid(4, 99), L"ef"},    {s.Mid(6), L""},          {s.Mid(9, 1), L""},
        {s.Mid(1, -1), L""},      {s.Left(2), L"ab"},       {s.Left(-1), L""},
        {s.Left(99), L"abcdef"},  {s.Right(2), L"ef"},      {s.Right(99), L"abcdef"},
        {s.Right(-2), L""},       {s.SpanIncluding(L"cba"), L"abc"},
        {s.SpanIncluding(L"x"), L""}, {s.SpanExcluding(L"dx"), L"abc"},
        {s.SpanExcluding(L"yz"), L"abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, (LPCWSTR)c.got);
}

TEST(CStringEdit, ReplaceHandlesEmptyAndOverlapping)
{
    // The field count is the number of replacements that Replace returns. The search goes on
    // behind the inserted text, so the dots put in by the a.b.c row are not matched again.
    struct Case {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        int count;
        const wchar_t* result;
    } cases[] = {
        {L"aaaa", L"aa", L"b", 2, L"bb"},          // non-overlapping, left to right
        {L"aaa", L"aa", L"b", 1, L"ba"},
        {L"abcabc", L"bc", L"", 2, L"aa"},          // replace by nothing
        {L"abc", L"", L"x", 0, L"abc"},             // empty pattern changes nothing
        {L"abc", L"b", nullptr, 1, L"ac"},          // null replacement = remove
        {L"a.b.c", L".", L"..", 2, L"a..b..c"},     // replacement contains pattern
        {L"Gr\u00FC\u00DFe", L"\u00DF", L"ss", 1, L"Gr\u00FCsse"},
        {L"", L"a", L"b", 0, L""},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(c.count, s.Replace(c.from, c.to)) << c.text;
        EXPECT_STREQ(c.result, (LPCWSTR)s) << c.text;
    }
    CString self(L"xyx");
    EXPECT_EQ(2, self.Replace(L'x', L'z'));
    EXPECT_EQ(CString(L"zyz"), self);
    // Pattern taken from the string itself.
    CString s(L"abab");
    EXPECT_EQ(2, s.Replace(s.Left(2), L"c"));
    EXPECT_EQ(CString(L"cc"), s);
}

TEST(CStringEdit, RemoveInsertDelete)
{
    // The return values differ: Remove gives the number of characters taken out, while Insert and
    // Delete give the new length.
    CString s(L"a-b-c");
    EXPECT_EQ(2, s.Remove(L'-'));
    EXPECT_EQ(CString(L"abc"), s);
    EXPECT_EQ(4, s.Insert(1, L'\u00FC'));
    EXPECT_EQ(CString(L"a\u00FCbc"), s);
    EXPECT_EQ(7, s.Insert(99, L"xyz"));  // past the end appends
    EXPECT_EQ(CString(L"a\u00FCbcxyz"), s);
    // A negative index inserts at the front.
    EXPECT_EQ(8, s.Insert(-5, L'<'));
    EXPECT_EQ(CString(L"<a\u00FCbcxyz"), s);
    EXPECT_EQ(6, s.Delete(1, 2));
    EXPECT_EQ(CString(L"<bcxyz"), s);
    // The text has six characters, so only the two from index 4 on can go and four remain. A start
    // past the end, as in the next call, removes nothing.
    EXPECT_EQ(4, s.Delete(4, 99));
    EXPECT_EQ(4, s.Delete(10, 1));
    EXPECT_EQ(3, s.Delete(0));
    EXPECT_EQ(CString(L"bcx"), s);
}

TEST(CStringEdit, TrimAndCase)
{
    CString s(L" \t Gr\u00FC\u00DFe \r\n");
    s.Trim();
    EXPECT_EQ(CString(kGruesse), s);
    CString t(L"xx-abc-xx");
    // Trimming changes the string it is called on, so each check works on its own copy of t.
    EXPECT_EQ(CString(L"-abc-xx"), CString(t).TrimLeft(L'x'));
    EXPECT_EQ(CString(L"xx-abc-"), CString(t).TrimRight(L'x'));
    // The argument is a set of characters, not a text to match: any run of x and - goes from both
    // ends.
    EXPECT_EQ(CString(L"abc"), CString(t).Trim(L"x-"));
    EXPECT_EQ(CString(L""), CString(L"   ").Trim());

    CString g(kGruesse);
    EXPECT_EQ(CString(L"GR\u00DCSSE").Left(3), CString(g).MakeUpper().Left(3));
    EXPECT_EQ(CString(L"gr\u00FC\u00DFe"), CString(L"GR\u00DC\u00DFE").MakeLower());
    EXPECT_EQ(CString(L"\u03B1\u0431"), CString(L"\u0391\u0411").MakeLower());  // Greek, Cyrillic

    // Reversing single code units would put DE00 before D83D, which is no valid pair.
    CString rev = CString(L"ab") + kSmiley + L"\u00FC";
    rev.MakeReverse();
    // The surrogate pair stays in order.
    EXPECT_EQ(CString(L"\u00FC") + kSmiley + L"ba", rev);
}

TEST(CStringTokenize, WalksTokensSkippingRunsOfDelimiters)
{
    CString s(L"  alpha, beta,,\u00FCber ;");
    std::vector<CString> tokens;
    int pos = 0;
    // Tokenize moves pos past each token and sets it to -1 in the call that finds no more, so the
    // loop tests pos and not the text. After the third token only a blank and a semicolon remain,
    // which end the walk without adding an empty token.
    for (CString tok = s.Tokenize(L" ,;", pos); pos != -1; tok = s.Tokenize(L" ,;", pos))
        tokens.push_back(tok);
    ASSERT_EQ(3u, tokens.size());
    EXPECT_EQ(CString(L"alpha"), tokens[0]);
    EXPECT_EQ(CString(L"beta"), tokens[1]);
    EXPECT_EQ(CString(L"\u00FCber"), tokens[2]);

    pos = 0;
    CString none = CString(L",,,").Tokenize(L",", pos);
    EXPECT_EQ(-1, pos);
    EXPECT_TRUE(none.IsEmpty());

    // Without delimiters the rest is one token and the walk then ends.
    pos = 2;
    EXPECT_EQ(CString(L"cd"), CString(L"abcd").Tokenize(L"", pos));
    EXPECT_EQ(CString(), CString(L"abcd").Tokenize(L"", pos));
    EXPECT_EQ(-1, pos);
}

TEST(CStringBuffer, GetBufferReleaseBuffer)
{
    CString s(L"abc");
    // Asks for room for ten characters. After writing through the pointer, ReleaseBuffer must be
    // called before the string is used again, because only then does its length match the new
    // text.
    LPWSTR p = s.GetBuffer(10);
    wcscpy(p, L"Gr\u00FC\u00DFe!");
    s.ReleaseBuffer();  // -1: up to the terminator
    EXPECT_EQ(CString(L"Gr\u00FC\u00DFe!"), s);

    p = s.GetBuffer(3);  // never shrinks
    EXPECT_EQ(L'G', p[0]);
    s.ReleaseBuffer(2);
    EXPECT_EQ(CString(L"Gr"), s);

    // Sets the length to 4 and keeps the existing Gr, so only positions 2 and 3 need filling.
    p = s.GetBufferSetLength(4);
    p[2] = L'x';
    p[3] = L'y';
    s.ReleaseBuffer();
    EXPECT_EQ(CString(L"Grxy"), s);

    // API-style fill: the buffer size includes room for the terminator.
    DWORD n = GetEnvironmentVariableW(L"M1_NOT_SET_ANYWHERE", s.GetBuffer(MAX_PATH), MAX_PATH);
    // The variable is not set, so n is 0 and the string becomes empty whatever the buffer holds.
    s.ReleaseBuffer(n);
    EXPECT_TRUE(s.IsEmpty());

    CString t;
    // Even an empty string must hand out a writable buffer; the zero at its start is what
    // ReleaseBuffer then finds.
    t.GetBuffer(5)[0] = 0;
    t.ReleaseBuffer(-1);
    EXPECT_TRUE(t.IsEmpty());
}

TEST(CStringSys, AllocSysStringKeepsLengthAndText)
{
    CString s(kCjk);
    BSTR b = s.AllocSysString();
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(3u, SysStringLen(b));
    EXPECT_STREQ(kCjk, b);
    CString other(L"longer text");
    // The call may move the BSTR and stores the new address in b, so older copies of the pointer
    // are no longer valid. One SysFreeString at the end covers both texts.
    BSTR replaced = other.SetSysString(&b);
    EXPECT_EQ(replaced, b);
    EXPECT_EQ(11u, SysStringLen(b));
    EXPECT_STREQ(L"longer text", b);
    SysFreeString(b);
}

TEST(CStringSubString, AfxExtractSubString)
{
    CString part;
    EXPECT_TRUE(AfxExtractSubString(part, L"Save\nSave the file\n", 0));
    EXPECT_EQ(CString(L"Save"), part);
    EXPECT_TRUE(AfxExtractSubString(part, L"Save\nSave the file\n", 1));
    EXPECT_EQ(CString(L"Save the file"), part);
    // Two separators make three parts, the last of them empty. Index 2 thus succeeds with an empty
    // text while index 3 fails, and only the return value tells the two apart.
    EXPECT_TRUE(AfxExtractSubString(part, L"Save\nSave the file\n", 2));
    EXPECT_TRUE(part.IsEmpty());
    EXPECT_FALSE(AfxExtractSubString(part, L"Save\nSave the file\n", 3));
    EXPECT_TRUE(part.IsEmpty());
    EXPECT_TRUE(AfxExtractSubString(part, L"a|\u00FC|c", 1, L'|'));
    EXPECT_EQ(CString(L"\u00FC"), part);
    EXPECT_FALSE(AfxExtractSubString(part, nullptr, 0));
}

TEST(CStringMessage, FormatStringsAndFormatMessage)
{
    CString out;
    LPCTSTR args[] = {L"one", L"\u00FCber"};
    // Placeholders count from 1, so %2 is args[1]. A percent sign with no digit after it stays as
    // it is, and a number beyond the two arguments becomes a question mark.
    AfxFormatStrings(out, L"%2 then %1, 100%", args, 2);
    EXPECT_EQ(CString(L"\u00FCber then one, 100%"), out);
    AfxFormatStrings(out, L"%3", args, 2);
    EXPECT_EQ(CString(L"?"), out);

    CString msg;
    // An insert without a format is taken as a string; a number needs its printf format between
    // exclamation marks.
    msg.FormatMessage(L"%1 has %2!d! items", L"Gr\u00FC\u00DFe", 42);
    EXPECT_EQ(CString(L"Gr\u00FC\u00DFe has 42 items"), msg);
    CString name(L"x");
    msg.FormatMessage(L"[%1]", name);
    EXPECT_EQ(CString(L"[x]"), msg);
}

TEST(CStringResource, MissingStringLoadsNothing)
{
    CString s(L"keep?");
    // A failed load clears the text the string held before.
    EXPECT_FALSE(s.LoadString(0xFFF0));
    EXPECT_TRUE(s.IsEmpty());
    // The pointer carries a resource id in place of an address, so the constructor loads that
    // string and does not read through the pointer.
    CString fromId(MAKEINTRESOURCEW(0xFFF1));
    EXPECT_TRUE(fromId.IsEmpty());
    EXPECT_EQ(nullptr, AfxFindStringResourceHandle(0xFFF0));
}

TEST(CStringResource, LoadsStringsOfTheProgramsStringTable)
{
    CString s;
    ASSERT_TRUE(s.LoadString(100));
    EXPECT_EQ(CString(L"Gr\u00FC\u00DFe \u6771\u4EAC"), s);
    // A block's number is the id divided by 16, plus 1: 17 and 18 are in block 2, and 100 is in
    // block 7.
    EXPECT_TRUE(s.LoadString(17));  // another block of sixteen
    EXPECT_EQ(CString(L"seventeen"), s);
    CString fromId(MAKEINTRESOURCEW(102));
    EXPECT_EQ(CString(L"Open\nOpen a file\nOpen"), fromId);
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxFindStringResourceHandle(100));
    EXPECT_FALSE(s.LoadString(18));  // same block, no string
    EXPECT_TRUE(s.IsEmpty());

    EXPECT_TRUE(s.LoadString(GetModuleHandleW(nullptr), 104,
                             MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)));
    EXPECT_EQ(CString(L"Datei"), s);
    // An explicit language is taken strictly: the German text under the same id does not stand in
    // for the missing French one.
    EXPECT_FALSE(s.LoadString(GetModuleHandleW(nullptr), 104,
                              MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH)));

    CString formatted;
    // A number as first argument is a string id, and the loaded text serves as the format.
    formatted.Format(101, L"List", 3);
    EXPECT_EQ(CString(L"List has 3 items"), formatted);
    AfxFormatString2(formatted, 103, L"a.txt", L"gone");
    EXPECT_EQ(CString(L"File a.txt is gone"), formatted);
}

TEST(CStringThreads, CopiesAreIndependentAcrossThreads)
{
    CString shared(L"base-");
    std::vector<std::thread> workers;
    // Sized before the threads start, so the vector never reallocates and each thread writes only
    // its own element without a lock.
    std::vector<CString> results(8);
    for (int t = 0; t < 8; ++t) {
        // The counter t is captured by value because the loop goes on changing it while the
        // threads run.
        workers.emplace_back([&, t] {
            CString mine = shared;
            for (int i = 0; i < 1000; ++i) {
                CString copy = mine;
                copy.AppendFormat(L"%d", t);
                // Keeps the text at six characters. In thread 3, base- becomes base-3 in the first
                // round; later rounds append to base-33 and cut back to base-3.
                mine = copy.Left(5) + copy.Mid(5, 1);
            }
            results[t] = mine;
        });
    }
    // The threads use local variables by reference, so they must all have ended before the results
    // are read and the test returns.
    for (auto& w : workers)
        w.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(CString(L"base-") + CString((wchar_t)(L'0' + t)), results[t]);
    EXPECT_EQ(CString(L"base-"), shared);
}

}  // namespace
