/*
 * Pins down the exact text that CString::Format and its relatives produce. Most tests fill a table
 * of FormatCase rows, where F formats each value while the table is being built, and hand it to
 * CheckTable for comparison with the expected literals. FA does the same job for narrow strings.
 * The remaining tests call the string directly, for cases where the target already holds text,
 * serves as its own format or argument, or receives a va_list.
 */
#include <gtest/gtest.h>

#include "afx.h"

#include <cmath>
#include <limits>

namespace {

// Results as Microsoft's current run-time prints them (wide formats: %s is
// wide, %S narrow; two-digit exponents; exact ties round to even).
struct FormatCase {
    // Owns its text, so a row stays valid after the temporary returned by F is gone; expected
    // points to a literal.
    CString got;
    const wchar_t* expected;
};

// A failed row does not stop the loop, and the index in the message, counted from 0, is what
// identifies the row.
void CheckTable(const FormatCase* cases, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        EXPECT_STREQ(cases[i].expected, (LPCWSTR)cases[i].got) << "case " << i;
}

template <typename... Args>
CString F(LPCWSTR format, const Args&... args)
{
    CString s;
    s.Format(format, args...);
    return s;
}

template <typename... Args>
CStringA FA(LPCSTR format, const Args&... args)
{
    CStringA s;
    s.Format(format, args...);
    return s;
}

TEST(CStringFormat, StringsAndCharactersInWideFormats)
{
    CString wide(L"Gr\u00FC\u00DFe");
    // Precision cuts the text before width pads it: [%-5.3S] takes abc from abcdef, then adds two
    // blanks on the right. A star takes its number from the argument list, ahead of the value it
    // applies to.
    const FormatCase cases[] = {
        {F(L"%s", L"Gr\u00FC\u00DFe"), L"Gr\u00FC\u00DFe"},
        {F(L"%s!", wide), L"Gr\u00FC\u00DFe!"},  // a CString passes as its text
        {F(L"%S", "narrow"), L"narrow"},
        {F(L"%hs", "narrow"), L"narrow"},
        {F(L"%ls|%ws", L"l", L"w"), L"l|w"},
        {F(L"%hS", "h"), L"h"},
        {F(L"[%6s]", L"ab"), L"[    ab]"},
        {F(L"[%-6s]", L"ab"), L"[ab    ]"},
        {F(L"[%.2s]", L"abcdef"), L"[ab]"},
        {F(L"[%-5.3S]", "abcdef"), L"[abc  ]"},
        {F(L"[%.*s]", 3, L"\u6771\u4EAC\u90FD\u5E9C"), L"[\u6771\u4EAC\u90FD]"},
        {F(L"%s", (const wchar_t*)nullptr), L"(null)"},
        {F(L"%S", (const char*)nullptr), L"(null)"},
        {F(L"%c%c", L'\u00FC', L'\u6771'), L"\u00FC\u6771"},
        {F(L"%C", 'A'), L"A"},
        {F(L"%hc", 'z'), L"z"},
        {F(L"[%3c]", L'x'), L"[  x]"},
        {F(L"[%-3c]", L'x'), L"[x  ]"},
        {F(L"100%%"), L"100%"},
        {F(L"no args"), L"no args"},
    };
    CheckTable(cases, _countof(cases));
}

TEST(CStringFormat, Integers)
{
    // Size prefixes cut the value first: 65535 as a signed 16-bit number is -1, and 65539 keeps
    // only 3. The 0x prefix counts towards the width, so %#06x prints 255 as 0x plus four digits.
    // A zero with precision 0 prints no digits at all.
    const FormatCase cases[] = {
        {F(L"%d", -42), L"-42"},
        {F(L"%i", 42), L"42"},
        {F(L"%+d", 42), L"+42"},
        {F(L"% d", 42), L" 42"},
        {F(L"%05d", -42), L"-0042"},
        {F(L"%+05d", 3), L"+0003"},
        {F(L"[%-5d]", 42), L"[42   ]"},
        {F(L"%.3d", 7), L"007"},
        {F(L"[%.0d]", 0), L"[]"},
        {F(L"[%5.3d]", 7), L"[  007]"},
        {F(L"[%05.3d]", 7), L"[  007]"},  // precision turns zero padding off
        {F(L"[%*d]", 5, 42), L"[   42]"},
        {F(L"[%*d]", -4, 7), L"[7   ]"},   // negative width means left-aligned
        {F(L"[%-*d]", 4, 7), L"[7   ]"},
        {F(L"%u", 4294967295u), L"4294967295"},
        {F(L"%d", (int)0x80000000), L"-2147483648"},
        {F(L"%x %X", 255, 255), L"ff FF"},
        {F(L"%#x %#X", 255, 255), L"0xff 0XFF"},
        {F(L"%#x", 0), L"0"},
        {F(L"%#06x", 255), L"0x00ff"},
        {F(L"%o %#o %#o", 8, 8, 0), L"10 010 0"},
        {F(L"%ld %lu", -5L, 5UL), L"-5 5"},
        {F(L"%hd %hu", 65535, 65539), L"-1 3"},
        {F(L"%hhd", 255), L"-1"},
        {F(L"%I64d", std::numeric_limits<long long>::min()), L"-9223372036854775808"},
        {F(L"%I64u", std::numeric_limits<unsigned long long>::max()), L"18446744073709551615"},
        {F(L"%I64x", 0x123456789ABCDEFULL), L"123456789abcdef"},
        {F(L"%I64X", 0xFEDCBA9876543210ULL), L"FEDCBA9876543210"},
        {F(L"%lld %llu", -1LL, 1ULL << 40), L"-1 1099511627776"},
        {F(L"%I32d", -7), L"-7"},
        {F(L"%Id %Iu", (INT_PTR)-5, (UINT_PTR)5), L"-5 5"},
        {F(L"%zd %zu", (ptrdiff_t)-9, (size_t)9), L"-9 9"},
        {F(L"%jd", (long long)-3), L"-3"},
        {F(L"%d %s %d", 1, L"two", 3), L"1 two 3"},
    };
    CheckTable(cases, _countof(cases));
}

TEST(CStringFormat, FloatingPoint)
{
    // %g switches to an exponent when the rounded value's exponent is below -4 or reaches the
    // precision, 6 by default. So 0.0001 stays plain, 0.00001 does not, and 999999.5 rounds up to
    // 1e+06. Precision 0 counts as 1 there, so 25 is a tie and gives 2e+01. In % 05.1f the blank
    // takes the sign's place and zeros fill the rest: 2.25 becomes a blank and 02.2.
    const FormatCase cases[] = {
        {F(L"%5.2f", 3.14159), L" 3.14"},
        {F(L"%f", 1.5), L"1.500000"},
        {F(L"%08.3f", -3.14159), L"-003.142"},
        {F(L"%.0f %.0f %.0f", 0.5, 1.5, 2.5), L"0 2 2"},  // exact ties go to even
        {F(L"%.2f", 2.675), L"2.67"},                      // 2.67499999...
        {F(L"%.1f", 0.05), L"0.1"},
        {F(L"%.0f", 1e20), L"100000000000000000000"},
        {F(L"%#.0f", 3.0), L"3."},
        {F(L"%+.1f", 0.0), L"+0.0"},
        {F(L"%.1f", -0.0), L"-0.0"},
        {F(L"% 05.1f", 2.25), L" 02.2"},
        {F(L"%.*f", 2, 3.14159), L"3.14"},
        {F(L"%f", (float)0.1f), L"0.100000"},
        {F(L"%e", 12345.678), L"1.234568e+04"},
        {F(L"%E", 0.000123), L"1.230000E-04"},
        {F(L"%.2e", 1e100), L"1.00e+100"},
        {F(L"%e", 0.0), L"0.000000e+00"},
        {F(L"%.0e", 5e-300), L"5e-300"},
        {F(L"%#.0e", 2.0), L"2.e+00"},
        {F(L"%+.3e", -0.0), L"-0.000e+00"},
        {F(L"[%12.3e]", 1234.5), L"[   1.234e+03]"},  // exact tie goes to even
        {F(L"%g", 0.0001), L"0.0001"},
        {F(L"%g", 0.00001), L"1e-05"},
        {F(L"%g", 123456.0), L"123456"},
        {F(L"%g", 1234567.0), L"1.23457e+06"},
        {F(L"%G", 1e-10), L"1E-10"},
        {F(L"%g", 100.0), L"100"},
        {F(L"%g", 0.0), L"0"},
        {F(L"%g", 1e15), L"1e+15"},
        {F(L"%.3g", 3.14159), L"3.14"},
        {F(L"%.10g", 0.1), L"0.1"},
        {F(L"%#g", 1.0), L"1.00000"},
        {F(L"%.0g", 25.0), L"2e+01"},
        {F(L"%g", 999999.5), L"1e+06"},
        {F(L"%a", 1.0), L"0x1.0000000000000p+0"},
        {F(L"%.1A", -3.0), L"-0X1.8P+1"},
    };
    CheckTable(cases, _countof(cases));
}

TEST(CStringFormat, InfinitiesAndNaNs)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double qnan = std::numeric_limits<double>::quiet_NaN();
    const double snan = std::numeric_limits<double>::signaling_NaN();
    // Volatile keeps the compiler from working out the division itself, so the NaN comes from the
    // processor at run time. The table expects the same text for it as for -qnan, while a positive
    // quiet NaN prints as plain nan.
    volatile double zero = 0.0;
    const double indeterminate = zero / zero;  // the processor's default NaN
    const FormatCase cases[] = {
        {F(L"%f", inf), L"inf"},
        {F(L"%f", -inf), L"-inf"},
        {F(L"%F %E %G", inf, inf, -inf), L"INF INF -INF"},
        {F(L"%e", inf), L"inf"},
        {F(L"%g", inf), L"inf"},
        {F(L"[%6.2f]", inf), L"[   inf]"},
        {F(L"[%-6f]", -inf), L"[-inf  ]"},
        {F(L"%+f", inf), L"+inf"},
        {F(L"%f", qnan), L"nan"},
        {F(L"%f", -qnan), L"-nan(ind)"},
        {F(L"%f", indeterminate), L"-nan(ind)"},
        {F(L"%E", indeterminate), L"-NAN(IND)"},
        {F(L"%g", snan), L"nan(snan)"},
    };
    CheckTable(cases, _countof(cases));
}

TEST(CStringFormat, PointersPrintAllDigitsInUpperCase)
{
    // The digit count follows the pointer size, 16 or 8, with leading zeros and no 0x prefix; null
    // follows the same rule.
    CString s = F(L"%p", (void*)0x1234ABCD);
    if (sizeof(void*) == 8)
        EXPECT_EQ(CString(L"000000001234ABCD"), s);
    else
        EXPECT_EQ(CString(L"1234ABCD"), s);
    EXPECT_EQ(CString(sizeof(void*) == 8 ? L"0000000000000000" : L"00000000"),
              F(L"%p", (void*)nullptr));
}

TEST(CStringFormat, UnknownConversionsStayAsWritten)
{
    // An unknown conversion uses up no argument, so the 5 still reaches %d.
    EXPECT_EQ(CString(L"a %y b 5"), F(L"a %y b %d", 5));
    EXPECT_EQ(CString(L"end %"), F(L"end %"));
    // Standard %n would store 1 here, the number of characters printed before it; the variable
    // must keep its 0.
    int written = 0;
    EXPECT_EQ(CString(L"ab"), F(L"a%nb", &written));  // %n writes nothing
    EXPECT_EQ(0, written);
}

TEST(CStringFormat, AppendFormatAndFormatIntoItself)
{
    CString s(L"x=");
    s.AppendFormat(L"%d;", 1);
    s.AppendFormat(L"%s", L"\u00FC");
    EXPECT_EQ(CString(L"x=1;\u00FC"), s);

    CString fmt(L"<%s>");
    fmt.Format(fmt, L"a");  // the format is the string's own text
    EXPECT_EQ(CString(L"<a>"), fmt);
    CString self(L"abc");
    // Target and both arguments are the same string, so the old text has to be read in full before
    // it is replaced.
    self.Format(L"%s%s", self, self);
    EXPECT_EQ(CString(L"abcabc"), self);
}

TEST(CStringFormat, NarrowFormatsSwapTheMeaningOfSAndC)
{
    EXPECT_STREQ("n w", FA("%s %S", "n", L"w"));
    // The prefixes h and l fix the width of the argument whatever the width of the format, unlike
    // plain %s and %S.
    EXPECT_STREQ("n w", FA("%hs %ls", "n", L"w"));
    EXPECT_STREQ("[  7]x", FA("[%3d]%C", 7, L'x'));
    EXPECT_STREQ("1.5e+00", FA("%.1e", 1.5));
    CStringA a("arg");
    EXPECT_STREQ("<arg>", FA("<%s>", a));
}

TEST(CStringFormat, NarrowTextInWideFormatMatchesCStringConversion)
{
    // The literal is split because e is a hex digit and would otherwise become part of the \xDF
    // escape. The expected value comes from CString's own conversion, so the test does not depend
    // on the ANSI code page in use.
    const char narrow[] = "Gr\xFC\xDF" "e";
    EXPECT_EQ(CString(narrow), F(L"%S", narrow));
    EXPECT_EQ(CString(narrow), F(L"%hs", narrow));
}

TEST(CStringFormat, FormatV)
{
    // FormatV needs a va_list, which has to come from a function with variable arguments, so this
    // helper supplies one. The result is copied out only after va_end has closed the list.
    struct Local {
        static CString Run(LPCWSTR format, ...)
        {
            va_list args;
            va_start(args, format);
            CString s;
            s.FormatV(format, args);
            va_end(args);
            return s;
        }
    };
    EXPECT_EQ(CString(L"7 \u00FC 2.50"), Local::Run(L"%d %s %.2f", 7, L"\u00FC", 2.5));
}

}  // namespace
