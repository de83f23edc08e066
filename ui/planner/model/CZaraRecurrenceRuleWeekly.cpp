/*
 * Steps a weekly series from one occurrence to the next and decides when it ends. SetWeekDays
 * derives the first day, last day and day count from the mask, and the stepping and limit code
 * relies on them agreeing with it. AdjustStart moves the start onto the first day of the mask;
 * GetOccurrenceAfter then walks through the week and jumps by the interval after its last day. A
 * date found this way passes through PassesCountLimit and WithinLimits before it is returned.
 */
#include "CZaraRecurrenceRuleWeekly.h"

#include "CZaraAppointmentProperty.h"
#include "ZaraPlannerDates.h"
#include "ZaraRecurrenceDays.h"

IMPLEMENT_SERIAL(CZaraRecurrenceRuleWeekly, CZaraRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace {

const int kAllDays = 0x7F;

// Monday 1 .. Sunday 7 of a single day bit (0 for other values).
int MondayIndexOfBit(int nBit)
{
    for (int i = 0; i < 7; ++i) {
        if (nBit == (1 << i))
            return i + 1;
    }
    return 0;
}

const COleDateTime& FirstDate()
{
    static const COleDateTime s_first(100, 1, 1, 0, 0, 0);
    return s_first;
}

const COleDateTime& LastDate()
{
    static const COleDateTime s_last(9999, 12, 31, 0, 0, 0);
    return s_last;
}

}  // namespace

int CZaraRecurrenceRuleWeekly::DayOfWeekFromBit(int nBit)
{
    // The Monday-based index moves up by one because COleDateTime starts its week on Sunday: bit
    // 0x04 is index 3 and gives 4, Wednesday, while 0x40 is index 7 and wraps to 1.
    const int n = MondayIndexOfBit(nBit);
    return n == 0 ? 0 : (n == 7 ? 1 : n + 1);
}

int CZaraRecurrenceRuleWeekly::BitFromDayOfWeek(int nDayOfWeek)
{
    if (nDayOfWeek == 1)
        return 0x40;
    if (nDayOfWeek >= 3 && nDayOfWeek <= 7)
        return 1 << (nDayOfWeek - 2);
    // Monday (2) ends here, and so does a number outside 1 to 7.
    return 0x01;
}

void CZaraRecurrenceRuleWeekly::SetWeekDays(int nMask)
{
    // An empty mask is refused so that m_nDayCount stays above zero, as PassesCountLimit divides
    // by it.
    if (nMask == m_nMask || (nMask & kAllDays) == 0)
        return;
    m_nMask = nMask;
    m_nFirstDay = 0;
    m_nLastDay = 0;
    m_nDayCount = 0;
    // The bits run from Monday up, so the first hit is the first day and the latest hit the last:
    // mask 0x15 gives 0x01, 0x10 and a count of 3.
    for (int bit = 0x01; bit <= 0x40; bit <<= 1) {
        if ((nMask & bit) == 0)
            continue;
        if (m_nFirstDay == 0)
            m_nFirstDay = bit;
        m_nLastDay = bit;
        ++m_nDayCount;
    }
}

void CZaraRecurrenceRuleWeekly::Serialize(CArchive& ar)
{
    CZaraRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_nInterval) << static_cast<LONG>(m_nMask);
        return;
    }
    LONG nInterval = 0, nMask = 0;
    ar >> nInterval >> nMask;
    m_nInterval = nInterval;
    // Loading goes through the setter, which rebuilds the derived day fields; they are not in the
    // archive.
    SetWeekDays(nMask);
    DefaultRuleID(kRuleID);
}

void CZaraRecurrenceRuleWeekly::GetProperties(CZaraAppointmentPropertyList& props) const
{
    CZaraRecurrenceBaseRule::GetProperties(props);
    props.Add(RECURRENCE_PROPERTY_KIND_FIRST, new CZaraAppointmentProperty(static_cast<long>(m_nInterval)));
    props.Add(RECURRENCE_PROPERTY_KIND_FIRST + 1, new CZaraAppointmentProperty(static_cast<long>(m_nMask)));
}

void CZaraRecurrenceRuleWeekly::SetProperties(const CZaraAppointmentPropertyList& props)
{
    CZaraRecurrenceBaseRule::SetProperties(props);
    // DYNAMIC_DOWNCAST gives null for an object of another class, and the field then keeps its
    // value.
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraAppointmentProperty, props.Get(RECURRENCE_PROPERTY_KIND_FIRST)))
        m_nInterval = p->GetLong();
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraAppointmentProperty, props.Get(RECURRENCE_PROPERTY_KIND_FIRST + 1)))
        SetWeekDays(p->GetLong());
}

void CZaraRecurrenceRuleWeekly::AdjustStart()
{
    const int s = zara::planner::GetMondayBasedDay(GetStartDate());
    const int f = MondayIndexOfBit(m_nFirstDay);
    if (s == f)
        return;
    // The start only moves forward: from Thursday (4) to a first day of Tuesday (2) is -2, which
    // becomes 5 days.
    int nDays = f - s;
    if (nDays < 0)
        nDays += 7;
    SetStartDate(GetStartDate() + COleDateTimeSpan(nDays, 0, 0, 0));
}

COleDateTime CZaraRecurrenceRuleWeekly::GetOccurrenceAfter(const COleDateTime& date) const
{
    // An invalid date has no day of the week to step from.
    if (date.GetStatus() != COleDateTime::valid || date < GetStartDate())
        return zara::planner::NoOccurrence();
    const int s = zara::planner::GetMondayBasedDay(date);
    COleDateTime result;
    if (s == MondayIndexOfBit(m_nLastDay)) {
        // Counted wide: a long interval runs past the last year there is
        // and ends the series rather than wrapping round.
        const long long nDays = static_cast<long long>(m_nInterval) * 7 + MondayIndexOfBit(m_nFirstDay) - 1;
        // The jump is counted from the Monday of the date's week: with an interval of 2 and
        // Wednesday as first day, 14 + 3 - 1 = 16 days reach the Wednesday two weeks on.
        const COleDateTime weekStart = zara::planner::GetWeekStart(date, 2);
        const double dt = weekStart.m_dt + static_cast<double>(nDays);
        // This test must come before the cast to LONG below, which is sure to fit only once the
        // sum is known to lie in the date range.
        if (!(dt >= FirstDate().m_dt && dt <= LastDate().m_dt))
            return zara::planner::NoOccurrence();
        result = weekStart + COleDateTimeSpan(static_cast<LONG>(nDays), 0, 0, 0);
    } else {
        int nNext = 0x01;
        // As s counts from 1, the shift gives the bit of the following day: Wednesday (3) starts
        // the search at 0x08, Thursday.
        for (int bit = 1 << s; bit <= 0x40; bit <<= 1) {
            if ((m_nMask & bit) != 0) {
                nNext = bit;
                break;
            }
        }
        int nDays = MondayIndexOfBit(nNext) - s;
        if (nDays < 0)
            nDays += 7;
        result = date + COleDateTimeSpan(nDays, 0, 0, 0);
        if (result.GetStatus() != COleDateTime::valid)
            return zara::planner::NoOccurrence();  // past the last day there is
    }
    return WithinLimits(result, PassesCountLimit(result));
}

BOOL CZaraRecurrenceRuleWeekly::PassesCountLimit(const COleDateTime& candidate) const
{
    if (GetLimitType() != LIMIT_COUNT)
        return TRUE;
    const unsigned c = static_cast<unsigned>(GetLimitCount());
    const unsigned n = static_cast<unsigned>(m_nDayCount);
    // Whole weeks times the interval reach 2^62: counted in 64 bits and the
    // days in a double, a huge count runs past any date rather than wrapping
    // round to a few days.
    const unsigned long long nWeeks = static_cast<unsigned long long>(c / n) * static_cast<unsigned>(m_nInterval);
    // The limit is a number of days from the Monday of the start's week. With Monday and
    // Wednesday, interval 1 and count 5, two whole weeks give 14 and the one day left over adds 1,
    // so days 0, 2, 7, 9 and 14 pass below 15.
    double dLimitDays = static_cast<double>(nWeeks) * 7.0;
    if (c % n > 0) {
        unsigned nSeen = 0;
        for (int i = 0; i < 7; ++i) {
            if ((m_nMask & (1 << i)) != 0 && ++nSeen == c % n) {
                dLimitDays += static_cast<double>(i + 1);
                break;
            }
        }
    }
    const double dDays = (candidate - zara::planner::GetWeekStart(GetStartDate(), 2)).m_span;
    return dDays < dLimitDays;
}
