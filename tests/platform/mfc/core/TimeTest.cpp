/*
 * Tests the date, time span and variant classes, from construction and arithmetic through
 * formatting and parsing to their archive form. Tests of the current time run in a fixture that
 * replaces the clock with a fixed one; the others build their values directly. CTime reports bad
 * components by throwing, while COleDateTime carries a status that its operations pass on. The
 * archive tests store into a CMemFile, then load the values again in the same order or compare the
 * raw bytes.
 */
#include <gtest/gtest.h>

#include "afx.h"
#include "afxdisp.h"
#include "CMemFile.h"

#include <cmath>
#include <vector>

namespace {

// 14 March 2023 09:26:53 UTC, a Tuesday. The tests run with TZ=UTC, so local
// time is UTC.
const __time64_t kFixedNow = 1678786013;

__time64_t FixedClock()
{
    return kFixedNow;
}

// SetClock returns the function it replaces. Keeping that and putting it back in TearDown stops
// the frozen clock from leaking into later tests.
class FixedClockTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = afx::SetClock(&FixedClock); }
    void TearDown() override { afx::SetClock(m_previous); }
    afx::ClockFn m_previous = nullptr;
};

TEST_F(FixedClockTest, CTimeComponentsAndFormat)
{
    CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(kFixedNow, now.GetTime());
    EXPECT_EQ(2023, now.GetYear());
    EXPECT_EQ(3, now.GetMonth());
    EXPECT_EQ(14, now.GetDay());
    EXPECT_EQ(9, now.GetHour());
    EXPECT_EQ(26, now.GetMinute());
    EXPECT_EQ(53, now.GetSecond());
    // GetDayOfWeek counts from Sunday as 1, while %w in the table below counts from Sunday as 0
    // and so gives 2 for the same Tuesday.
    EXPECT_EQ(3, now.GetDayOfWeek());  // Tuesday

    // The # flag drops leading zeros, but turns %x into the long date. %j is 073 because 31 + 28 +
    // 14 = 73. An unknown code such as %q is copied through unchanged.
    struct Case {
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {L"%Y-%m-%d %H:%M:%S", L"2023-03-14 09:26:53"},
        {L"%d.%m.%y", L"14.03.23"},
        {L"%#d.%#m. %#H:%M", L"14.3. 9:26"},
        {L"%a %A %b %B", L"Tue Tuesday Mar March"},
        {L"%I:%M %p", L"09:26 AM"},
        {L"%j %w %U %W", L"073 2 11 11"},
        {L"%c", L"03/14/23 09:26:53"},
        {L"%x|%X", L"03/14/23|09:26:53"},
        {L"%#x", L"Tuesday, March 14, 2023"},
        {L"%F %T %V", L"2023-03-14 09:26:53 11"},
        {L"100%% %q", L"100% %q"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, (LPCWSTR)now.Format(c.format)) << c.format;
    EXPECT_EQ(CString(L"+0000"), now.FormatGmt(L"%z"));
}

TEST_F(FixedClockTest, CTimeFromComponentsAndSpans)
{
    CTime t(2024, 2, 28, 23, 0, 0);
    // 23:00 plus 26 hours is 49 hours after the start of 28 February: two days and one hour. With
    // 29 February in between, that lands on 1 March at 01:00.
    CTime later = t + CTimeSpan(1, 2, 0, 0);  // across the leap day
    EXPECT_EQ(2024, later.GetYear());
    EXPECT_EQ(3, later.GetMonth());
    EXPECT_EQ(1, later.GetDay());
    EXPECT_EQ(1, later.GetHour());
    CTimeSpan diff = later - t;
    EXPECT_EQ(1, diff.GetDays());
    EXPECT_EQ(2, diff.GetHours());
    EXPECT_EQ(26 * 3600, diff.GetTotalSeconds());
    EXPECT_EQ(CString(L"1 days 02:00:00"), diff.Format(L"%D days %H:%M:%S"));
    EXPECT_TRUE(t < later);
    // CTime has no invalid state to return, so month 13 is reported by an exception, thrown as a
    // pointer in the MFC manner.
    EXPECT_THROW(CTime(2023, 13, 1, 0, 0, 0), CInvalidArgException*);

    SYSTEMTIME st = {};
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(2024, st.wYear);
    EXPECT_EQ(23, st.wHour);
    EXPECT_EQ(t, CTime(st));

    FILETIME ft;
    // SYSTEMTIME has the weekday between month and day, so the 3 is Wednesday and 28 is the day.
    // FILETIME counts in UTC; the comparison with t relies on local time being UTC.
    SYSTEMTIME utc = {2024, 2, 3, 28, 23, 0, 0, 0};
    SystemTimeToFileTime(&utc, &ft);
    EXPECT_EQ(t, CTime(ft));
}

TEST_F(FixedClockTest, COleDateTimeNowFollowsTheClock)
{
    COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(COleDateTime::valid, now.GetStatus());
    EXPECT_EQ(COleDateTime(2023, 3, 14, 9, 26, 53), now);
}

TEST(COleDateTimeTest, DateValuesAndComponents)
{
    // Day number 0 is 30 December 1899; the whole part of m_dt counts days from there and the
    // fraction is the time of day.
    COleDateTime zero(0.0);
    EXPECT_EQ(1899, zero.GetYear());
    EXPECT_EQ(12, zero.GetMonth());
    EXPECT_EQ(30, zero.GetDay());
    EXPECT_EQ(7, zero.GetDayOfWeek());  // a Saturday

    COleDateTime d(2000, 1, 1, 12, 0, 0);
    EXPECT_DOUBLE_EQ(36526.5, d.m_dt);
    EXPECT_EQ(7, d.GetDayOfWeek());
    EXPECT_EQ(1, d.GetDayOfYear());
    // 2000 is a leap year, divisible by 400, so its last day is number 366.
    EXPECT_EQ(366, COleDateTime(2000, 12, 31, 0, 0, 0).GetDayOfYear());

    // Before 1899 the fraction still counts forward from midnight.
    COleDateTime before(1899, 12, 29, 6, 0, 0);
    // The whole part -1 selects 29 December and the fraction .25 means 06:00, giving -1.25. On a
    // continuous scale the same moment would be -0.75.
    EXPECT_DOUBLE_EQ(-1.25, before.m_dt);
    EXPECT_EQ(29, COleDateTime(-1.25).GetDay());
    EXPECT_EQ(6, COleDateTime(-1.25).GetHour());
    EXPECT_EQ(6, before.GetDayOfWeek());  // Friday

    // Components round to the nearest second, also across midnight.
    COleDateTime almost(36526.0 - 0.4 / 86400.0);
    // 0.4 seconds before midnight rounds up to 00:00:00, and the date must move on with it to 1
    // January 2000.
    EXPECT_EQ(2000, almost.GetYear());
    EXPECT_EQ(1, almost.GetDay());
    EXPECT_EQ(0, almost.GetHour());
    COleDateTime justBefore(36526.0 - 0.6 / 86400.0);
    // 0.6 seconds before midnight rounds to 23:59:59, so the date stays in the old year.
    EXPECT_EQ(1999, justBefore.GetYear());
    EXPECT_EQ(59, justBefore.GetSecond());

    // Years 100 to 9999 are the accepted range; the table in the next test holds 99 and 10000 as
    // the first values outside it.
    EXPECT_EQ(COleDateTime(9999, 12, 31, 23, 59, 59).GetStatus(), COleDateTime::valid);
    EXPECT_EQ(COleDateTime(100, 1, 1, 0, 0, 0).GetStatus(), COleDateTime::valid);
}

TEST(COleDateTimeTest, InvalidComponentsGiveInvalidStatus)
{
    // Each row breaks one component, so a missing check on that component shows up alone. 29
    // February fails in 2023 but is accepted for 2024 after the loop.
    struct Case {
        int y, mo, d, h, mi, s;
    } cases[] = {
        {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
        {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        COleDateTime d;
        // SetDateTime returns 1 for failure and 0 for success. An invalid date then answers -1 for
        // its components.
        EXPECT_EQ(1, d.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(COleDateTime::invalid, d.GetStatus());
        EXPECT_EQ(-1, d.GetYear());
    }
    EXPECT_EQ(0, COleDateTime().SetDateTime(2024, 2, 29, 0, 0, 0));
    // The last valid day, 31 December 9999, has number 2958465, so 3000000 lies beyond the range.
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(3000000.0).GetStatus());
}

TEST(COleDateTimeTest, ArithmeticAcrossTheZeroDate)
{
    COleDateTime d(1899, 12, 31, 6, 0, 0);  // 1.25
    // Subtraction has to work on a continuous scale: 1.25 - 2 = -0.75, stored as -1.25. Storing
    // -0.75 unchanged would mean 18:00 on 30 December 1899.
    COleDateTime back = d - COleDateTimeSpan(2, 0, 0, 0);
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0), back);
    EXPECT_DOUBLE_EQ(-1.25, back.m_dt);
    COleDateTimeSpan span = d - back;
    // Subtracting the stored numbers directly would give 1.25 - (-1.25) = 2.5 days instead of 2.
    EXPECT_DOUBLE_EQ(2.0, span.m_span);
    EXPECT_EQ(2, span.GetDays());

    // Half a day before the zero date is the day before at noon.
    COleDateTime noonBefore = COleDateTime(0.0) - COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(29, noonBefore.GetDay());
    EXPECT_EQ(12, noonBefore.GetHour());
    // The continuous value is -0.5; the stored form is day -1 with fraction .5.
    EXPECT_DOUBLE_EQ(-1.5, noonBefore.m_dt);
    EXPECT_TRUE(noonBefore < COleDateTime(0.0));
    // Comparing m_dt directly would reverse this result, since -1.75 is the smaller number but the
    // later time.
    EXPECT_TRUE(COleDateTime(-1.75) > COleDateTime(-1.25));  // 18:00 after 06:00 that day

    COleDateTime a(2024, 2, 28, 22, 30, 0);
    COleDateTime b = a + COleDateTimeSpan(1, 2, 0, 0);
    EXPECT_EQ(COleDateTime(2024, 3, 1, 0, 30, 0), b);
    COleDateTime c = a;
    // 22:30 plus 90 minutes is exactly midnight, so the day changes to 29 while the hour becomes
    // 0.
    c += COleDateTimeSpan(0, 0, 90, 0);
    EXPECT_EQ(0, c.GetHour());
    EXPECT_EQ(29, c.GetDay());
    c -= COleDateTimeSpan(0, 0, 90, 0);
    EXPECT_EQ(22, c.GetHour());
}

TEST(COleDateTimeTest, StatusPropagates)
{
    COleDateTime invalidDate;
    invalidDate.SetStatus(COleDateTime::invalid);
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    COleDateTime valid(2024, 1, 1, 0, 0, 0);
    // A date that is not valid keeps its own status through arithmetic: invalid stays invalid and
    // null stays null, even though the span is valid.
    EXPECT_EQ(COleDateTime::invalid, (invalidDate + COleDateTimeSpan(1.0)).GetStatus());
    EXPECT_EQ(COleDateTime::null, (nullDate + COleDateTimeSpan(1.0)).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, (valid - invalidDate).GetStatus());
    // Two valid operands can still give an invalid result: one day after 31 December 9999 is out
    // of range.
    EXPECT_EQ(COleDateTime::invalid, (COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus());
    // Format does not fail on such dates: null gives an empty text and invalid a fixed message,
    // whatever the format asks for.
    EXPECT_EQ(CString(), nullDate.Format(L"%Y"));
    EXPECT_EQ(CString(L"Invalid DateTime"), invalidDate.Format(L"%Y"));
}

TEST(COleDateTimeSpanTest, PartsRoundToTheSecond)
{
    COleDateTimeSpan s(1, 2, 3, 4);
    EXPECT_EQ(1, s.GetDays());
    EXPECT_EQ(2, s.GetHours());
    EXPECT_EQ(3, s.GetMinutes());
    EXPECT_EQ(4, s.GetSeconds());
    // The totals are whole units: 26 hours, 3 minutes and 4 seconds count as 26 hours, not 26.05.
    EXPECT_DOUBLE_EQ(26.0, s.GetTotalHours());
    EXPECT_DOUBLE_EQ(26 * 3600.0 + 3 * 60 + 4, s.GetTotalSeconds());

    // A day less a fraction of a second counts as a whole day.
    EXPECT_EQ(1, COleDateTimeSpan(1.0 - 0.2 / 86400.0).GetDays());
    // 0.7 seconds short of a day rounds to 23:59:59, so no whole day is reached.
    EXPECT_EQ(0, COleDateTimeSpan(1.0 - 0.7 / 86400.0).GetDays());
    // Rounding is symmetric: 0.2 seconds short of minus one day still counts as -1.
    EXPECT_EQ(-1, COleDateTimeSpan(-1.0 + 0.2 / 86400.0).GetDays());
    COleDateTimeSpan neg(-1, -2, 0, 0);
    // Each part of a negative span carries the sign, so -26 hours reads as -1 day and -2 hours.
    EXPECT_EQ(-1, neg.GetDays());
    EXPECT_EQ(-2, neg.GetHours());

    // The limit applies to the size of the span in either direction: 3615898 days is too long,
    // -3615897 still fits.
    EXPECT_EQ(COleDateTimeSpan::invalid, COleDateTimeSpan(3615898.0).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::valid, COleDateTimeSpan(-3615897.0).GetStatus());
    EXPECT_EQ(CString(L"1d 02:03:04"), s.Format(L"%Dd %H:%M:%S"));
    EXPECT_EQ(COleDateTimeSpan(3.0), COleDateTimeSpan(1.0) + COleDateTimeSpan(2.0));
}

TEST(COleDateTimeTest, FormatWithStrftimeCodesAndLocale)
{
    COleDateTime d(2023, 3, 14, 15, 4, 5);
    EXPECT_EQ(CString(L"2023-03-14 15:04:05 Tue"), d.Format(L"%Y-%m-%d %H:%M:%S %a"));
    EXPECT_EQ(CString(L"03:04 PM"), d.Format(L"%I:%M %p"));
    // The locale form contains the numbers of the date, whatever the order.
    CString text = d.Format(0, MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
    EXPECT_NE(-1, text.Find(L"2023")) << (LPCWSTR)text;
    EXPECT_NE(-1, text.Find(L"14")) << (LPCWSTR)text;
    CString dateOnly = d.Format(VAR_DATEVALUEONLY, MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
    // Only the minutes of 15:04:05 could supply "04", so its absence shows that the time was left
    // out.
    EXPECT_EQ(-1, dateOnly.Find(L"04")) << (LPCWSTR)dateOnly;
}

TEST(COleDateTimeTest, ParseDateTime)
{
    const LCID us = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    COleDateTime d;
    // The US locale reads the month first, and PM turns hour 3 into 15.
    ASSERT_TRUE(d.ParseDateTime(L"3/14/2023 3:04:05 PM", 0, us));
    EXPECT_EQ(COleDateTime(2023, 3, 14, 15, 4, 5), d);
    ASSERT_TRUE(d.ParseDateTime(L"2023-03-14", 0, us));
    EXPECT_EQ(14, d.GetDay());
    ASSERT_TRUE(d.ParseDateTime(L"10:30", VAR_TIMEVALUEONLY, us));
    EXPECT_EQ(10, d.GetHour());
    EXPECT_EQ(30, d.GetMinute());
    // A failed parse also replaces the earlier value: d was valid from the line before and is
    // invalid afterwards.
    EXPECT_FALSE(d.ParseDateTime(L"not a date", 0, us));
    EXPECT_EQ(COleDateTime::invalid, d.GetStatus());
    EXPECT_FALSE(d.ParseDateTime(nullptr));
}

TEST(COleDateTimeTest, VariantAndSystemTimeConversions)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(L"2001-02-03");
    COleDateTime fromString(v);
    // Frees the BSTR that v owns and resets v to empty, so it can be reused below without losing
    // memory. The date was already converted and no longer needs the string.
    VariantClear(&v);
    EXPECT_EQ(COleDateTime::valid, fromString.GetStatus());
    EXPECT_EQ(2001, fromString.GetYear());

    v.vt = VT_DATE;
    v.date = 36526.5;
    EXPECT_EQ(COleDateTime(2000, 1, 1, 12, 0, 0), COleDateTime(v));

    // The third field is the weekday, left at 0 here although the date comes from year, month and
    // day; the last one is 500 milliseconds.
    SYSTEMTIME st = {2010, 7, 0, 4, 1, 2, 3, 500};
    COleDateTime withMs(st);
    EXPECT_EQ(4, withMs.GetSecond());  // 3.5 s rounds up
    SYSTEMTIME out;
    ASSERT_TRUE(COleDateTime(2010, 7, 4, 1, 2, 3).GetAsSystemTime(out));
    EXPECT_EQ(2010, out.wYear);
    EXPECT_EQ(0, out.wDayOfWeek);  // a Sunday

    UDATE ud;
    ASSERT_TRUE(COleDateTime(2010, 7, 4, 1, 2, 3).GetAsUDATE(ud));
    // Day 185 is the 181 days of January to June 2010 plus 4.
    EXPECT_EQ(185, ud.wDayOfYear);
}

TEST(COleVariantTest, ConstructionComparisonAndChangeType)
{
    COleVariant empty;
    EXPECT_EQ(VT_EMPTY, empty.vt);
    COleVariant text(L"Gr\u00FC\u00DFe");
    EXPECT_EQ(VT_BSTR, text.vt);
    EXPECT_STREQ(L"Gr\u00FC\u00DFe", text.bstrVal);
    COleVariant fromCString(CString(L"Gr\u00FC\u00DFe"));
    EXPECT_TRUE(text == fromCString);
    EXPECT_FALSE(text == COleVariant(L"Gr\u00FC\u00DF"));
    EXPECT_EQ(VT_I4, COleVariant(5L).vt);
    EXPECT_EQ(VT_I4, COleVariant(5).vt);
    EXPECT_EQ(VT_I2, COleVariant((short)5).vt);
    // A short alone becomes VT_I2, so the second argument is needed to ask for a boolean. Any
    // nonzero number, such as the 7 below, is stored as VARIANT_TRUE.
    EXPECT_EQ(VT_BOOL, COleVariant((short)1, VT_BOOL).vt);
    EXPECT_EQ(VARIANT_TRUE, COleVariant(7L, VT_BOOL).boolVal);
    EXPECT_EQ(VT_R8, COleVariant(2.5).vt);
    EXPECT_EQ(VT_DATE, COleVariant(COleDateTime(2000, 1, 1, 0, 0, 0)).vt);
    EXPECT_FALSE(COleVariant(5L) == COleVariant((short)5));  // type matters

    COleVariant n(42L);
    // ChangeType converts in place, so the number becomes the text "42" and then a number again.
    n.ChangeType(VT_BSTR);
    EXPECT_EQ(VT_BSTR, n.vt);
    EXPECT_STREQ(L"42", n.bstrVal);
    n.ChangeType(VT_I4);
    EXPECT_EQ(42, n.lVal);

    COleVariant bad(L"not a number");
    EXPECT_THROW(bad.ChangeType(VT_I4), COleException*);
    // Converts a second time to look at the exception itself, which the macro above does not
    // expose. It is thrown as a pointer, so the catcher has to release it with Delete.
    try {
        bad.ChangeType(VT_I4);
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(COleException)));
        e->Delete();
    }

    COleVariant copy = text;
    // Replaces the string held by text; a copy sharing that BSTR would be left with a dangling
    // pointer.
    text = 3.0;
    EXPECT_EQ(VT_BSTR, copy.vt);  // deep copy
    copy.Clear();
    EXPECT_EQ(VT_EMPTY, copy.vt);

    COleVariant b((short)1, VT_BOOL);
    b = (short)0;  // a boolean stays boolean
    EXPECT_EQ(VT_BOOL, b.vt);
    EXPECT_EQ(VARIANT_FALSE, b.boolVal);
}

TEST(TimeArchiveTest, DatesSpansAndVariantsRoundTrip)
{
    CMemFile file;
    const COleDateTime date(2023, 3, 14, 15, 4, 5);
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    const COleDateTimeSpan span(1, 2, 3, 4);
    {
        CArchive ar(&file, CArchive::store);
        // A date is stored with its status, which is how the null date survives the round trip.
        ar << date << nullDate << span;
        ar << COleVariant() << COleVariant(-7L) << COleVariant((short)1, VT_BOOL)
           << COleVariant(2.5) << COleVariant(date) << COleVariant(L"Gr\u00FC\u00DFe \u6771\u4EAC");
        ar << CTime(kFixedNow);
        // Close flushes the archive's buffer into the file; until then the file may lack the last
        // values.
        ar.Close();
    }
    // Writing left the position at the end, so loading from there would find no data.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        COleDateTime d1, d2;
        COleDateTimeSpan s1;
        ar >> d1 >> d2 >> s1;
        EXPECT_EQ(date, d1);
        EXPECT_EQ(COleDateTime::null, d2.GetStatus());
        EXPECT_EQ(span, s1);
        // Six targets for the six variants stored above. The archive has no index, so the loads
        // must follow the order of the stores.
        COleVariant v[6];
        for (COleVariant& x : v)
            ar >> x;
        EXPECT_EQ(VT_EMPTY, v[0].vt);
        // Variant equality compares the type as well as the value, so this also shows that -7 came
        // back as VT_I4.
        EXPECT_TRUE(v[1] == COleVariant(-7L));
        EXPECT_EQ(VT_BOOL, v[2].vt);
        EXPECT_EQ(VARIANT_TRUE, v[2].boolVal);
        EXPECT_TRUE(v[3] == COleVariant(2.5));
        EXPECT_EQ(VT_DATE, v[4].vt);
        EXPECT_DOUBLE_EQ(date.m_dt, v[4].date);
        EXPECT_TRUE(v[5] == COleVariant(L"Gr\u00FC\u00DFe \u6771\u4EAC"));
        CTime t;
        ar >> t;
        EXPECT_EQ(kFixedNow, t.GetTime());
    }
}

TEST(TimeArchiveTest, VariantWireFormat)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << COleVariant(L"ab") << COleVariant((short)1, VT_BOOL) << COleVariant(0x01020304L);
        ar.Close();
    }
    // The length is taken before Detach, which gives the buffer to the caller and leaves the file
    // without it. The caller then has to free it.
    ULONGLONG len = file.GetLength();
    BYTE* bytes = file.Detach();
    // The type is a 16-bit word with the low byte first. The text length counts bytes, not
    // characters: "ab" is 2 * 2 = 4, with no terminator stored. The three values take 10 + 4 + 6 =
    // 20 bytes.
    const BYTE expected[] = {
        VT_BSTR, 0, 4, 0, 0, 0, 'a', 0, 'b', 0,  // type, byte length, UTF-16 text
        VT_BOOL, 0, 0xFF, 0xFF,                  // true is 0xFFFF
        VT_I4, 0, 4, 3, 2, 1,
    };
    // Stops on a wrong length, because memcmp would otherwise read past the shorter buffer.
    ASSERT_EQ(sizeof(expected), len);
    EXPECT_EQ(0, memcmp(expected, bytes, sizeof(expected)));
    free(bytes);
}

// Unsigned and one-byte integers keep their widths; the decimal and the
// machine-sized integers are their type word alone and read back as zero.
TEST(TimeArchiveTest, SmallIntegersAndTypeOnlyVariants)
{
    // One row per type: set fills the variant, bytes is the stored form without the marker, read
    // extracts the value as a 64-bit number and back is what it must be after loading. The decimal
    // row sets vt last, since decVal overlaps vt in the union and the conversion can overwrite it.
    struct Case {
        const char* name;
        void (*set)(VARIANT&);
        std::vector<BYTE> bytes;
        LONGLONG (*read)(const VARIANT&);
        LONGLONG back;
    } const cases[] = {
        {"VT_UI2", [](VARIANT& v) { v.vt = VT_UI2; v.uiVal = 0x0102; }, {VT_UI2, 0, 2, 1},
         [](const VARIANT& v) { return (LONGLONG)v.uiVal; }, 0x0102},
        {"VT_UI4", [](VARIANT& v) { v.vt = VT_UI4; v.ulVal = 0x81020304; }, {VT_UI4, 0, 4, 3, 2, 0x81},
         [](const VARIANT& v) { return (LONGLONG)v.ulVal; }, 0x81020304},
        {"VT_I1", [](VARIANT& v) { v.vt = VT_I1; v.cVal = -2; }, {VT_I1, 0, 0xFE},
         [](const VARIANT& v) { return (LONGLONG)v.cVal; }, -2},
        {"VT_INT", [](VARIANT& v) { v.vt = VT_INT; v.intVal = 9; }, {VT_INT, 0},
         [](const VARIANT& v) { return (LONGLONG)v.intVal; }, 0},
        {"VT_UINT", [](VARIANT& v) { v.vt = VT_UINT; v.uintVal = 9; }, {VT_UINT, 0},
         [](const VARIANT& v) { return (LONGLONG)v.uintVal; }, 0},
        {"VT_DECIMAL", [](VARIANT& v) { ::VarDecFromI4(9, &v.decVal); v.vt = VT_DECIMAL; }, {VT_DECIMAL, 0},
         [](const VARIANT& v) {
             // Joining the parts with OR gives 0 only if all of them are zero.
             return (LONGLONG)(v.decVal.Lo64 | v.decVal.Hi32 | v.decVal.scale | v.decVal.sign);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VARIANT v;
        ::VariantInit(&v);
        c.set(v);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // The marker follows directly, so a variant that writes a byte too many or too few
            // shifts it. Its four bytes are equal, so byte order does not matter.
            ar << COleVariant(v) << (DWORD)0xA5A5A5A5;
            ar.Close();
        }
        const ULONGLONG len = file.GetLength();
        BYTE* bytes = file.Detach();
        std::vector<BYTE> written(bytes, bytes + len);
        free(bytes);
        std::vector<BYTE> expected = c.bytes;
        expected.insert(expected.end(), {0xA5, 0xA5, 0xA5, 0xA5});
        EXPECT_EQ(expected, written);

        // The file works directly on the memory of written, which has to outlive both the file and
        // the archive.
        CMemFile in(written.data(), (UINT)written.size());
        CArchive ar(&in, CArchive::load);
        COleVariant back;
        DWORD dwAfter = 0;
        ar >> back >> dwAfter;
        ar.Close();
        EXPECT_EQ(v.vt, back.vt);
        // For VT_INT, VT_UINT and VT_DECIMAL the 9 that was stored is expected to read back as 0,
        // while the type itself is kept.
        EXPECT_EQ(c.back, c.read(back));
        // Reading the marker intact shows that loading consumed exactly the bytes of the variant.
        EXPECT_EQ(0xA5A5A5A5u, dwAfter);
    }
}

TEST(TimeArchiveTest, DamagedVariantOrDateGivesArchiveErrors)
{
    // The second row claims 0x7FFFFFFF bytes of text and supplies none; the third has 2 of the 8
    // bytes a double needs.
    struct Case {
        std::vector<BYTE> bytes;
    } cases[] = {
        {{0x55, 0x55}},                          // unknown type
        {{VT_BSTR, 0, 0xFF, 0xFF, 0xFF, 0x7F}},  // huge length, no data
        {{VT_R8, 0, 1, 2}},                      // cut short
    };
    for (const Case& c : cases) {
        // CMemFile takes a non-const pointer, but the archive below only loads, so the row is not
        // written to.
        CMemFile file(const_cast<BYTE*>(c.bytes.data()), (UINT)c.bytes.size());
        CArchive ar(&file, CArchive::load);
        COleVariant v(L"kept");
        bool threw = false;
        try {
            ar >> v;
        } catch (CArchiveException* e) {
            threw = true;
            e->Delete();
        }
        EXPECT_TRUE(threw);
        EXPECT_TRUE(v == COleVariant(L"kept"));  // the target is untouched
        // Abort ends the archive without throwing, which suits one whose load has just failed.
        ar.Abort();
    }

    // Four bytes of status, then eight of the double with the low byte first: 0x7FF0000000000000
    // is positive infinity.
    const BYTE damagedDate[] = {77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F};  // status 77, +inf
    CMemFile file(const_cast<BYTE*>(damagedDate), sizeof(damagedDate));
    CArchive ar(&file, CArchive::load);
    COleDateTime d;
    // Unlike the damaged variants, a complete date record with impossible contents does not throw;
    // it loads as an invalid date.
    ar >> d;
    EXPECT_EQ(COleDateTime::invalid, d.GetStatus());
    ar.Abort();
}

}  // namespace
