/*
 * Steps a series by whole months and finds the day anew in each month it reaches.
 * GetOccurrenceAfter adds the interval to the month, asks GetDayInMonth for the day of the pattern
 * in use and clamps it to the month, then applies the count and date limits. IsPatternValid guards
 * both the stepping and AdjustStart, because loaded fields bypass the range checks of the setters.
 */
#include "CZaraRecurrenceRuleMonthly.h"

#include "ZaraPlannerDates.h"
#include "ZaraRecurrenceDays.h"

#include <algorithm>
#include <climits>

IMPLEMENT_SERIAL(CZaraRecurrenceRuleMonthly, CZaraRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

using namespace zara::planner;

RuleFields CZaraRecurrenceRuleMonthly::Fields() const
{
    // The cast lets the const GetProperties share one field list with loading.
    auto* self = const_cast<CZaraRecurrenceRuleMonthly*>(this);
    return {&self->m_nPattern, &self->m_nDay, &self->m_nDayInterval,
            &self->m_nWeekIndex, &self->m_nDayKind, &self->m_nKindInterval};
}

void CZaraRecurrenceRuleMonthly::Serialize(CArchive& ar)
{
    CZaraRecurrenceBaseRule::Serialize(ar);
    SerializeFields(ar, Fields());
    // The base part has read any stored id by now, so only a missing one is replaced.
    if (ar.IsLoading())
        DefaultRuleID(kRuleID);
}

void CZaraRecurrenceRuleMonthly::GetProperties(CZaraAppointmentPropertyList& props) const
{
    CZaraRecurrenceBaseRule::GetProperties(props);
    AddFieldProperties(props, Fields());
}

void CZaraRecurrenceRuleMonthly::SetProperties(const CZaraAppointmentPropertyList& props)
{
    CZaraRecurrenceBaseRule::SetProperties(props);
    ReadFieldProperties(props, Fields());
}

BOOL CZaraRecurrenceRuleMonthly::SetPatternType(int nType) { return SetInRange(m_nPattern, nType, 0, kMaxPatternKind); }
BOOL CZaraRecurrenceRuleMonthly::SetDay(int nDay) { return SetInRange(m_nDay, nDay, 1, INT_MAX); }
BOOL CZaraRecurrenceRuleMonthly::SetDayInterval(int nMonths) { return SetInRange(m_nDayInterval, nMonths, 1, INT_MAX); }
BOOL CZaraRecurrenceRuleMonthly::SetWeekIndex(int nIndex) { return SetInRange(m_nWeekIndex, nIndex, 0, kMaxWeekIndex); }
BOOL CZaraRecurrenceRuleMonthly::SetDayKind(int nKind) { return SetInRange(m_nDayKind, nKind, 0, kMaxDayKind); }
BOOL CZaraRecurrenceRuleMonthly::SetKindInterval(int nMonths) { return SetInRange(m_nKindInterval, nMonths, 1, INT_MAX); }

BOOL CZaraRecurrenceRuleMonthly::IsPatternValid() const
{
    // Only the fields of the pattern in use count.
    if (!IsInRange(m_nPattern, 0, kMaxPatternKind) || GetInterval() < 1)
        return FALSE;
    // A fixed day has no upper bound here, as it is clamped to the month later.
    if (m_nPattern == 0)
        return m_nDay >= 1;
    return IsInRange(m_nWeekIndex, 0, kMaxWeekIndex) && IsInRange(m_nDayKind, 0, kMaxDayKind);
}

int CZaraRecurrenceRuleMonthly::GetDayInMonth(int nMonth, int nYear) const
{
    return GetPatternDay(m_nPattern, m_nDay, m_nWeekIndex, m_nDayKind, nMonth, nYear);
}

void CZaraRecurrenceRuleMonthly::AdjustStart()
{
    const COleDateTime& start = GetStartDate();
    if (!IsPatternValid() || start.GetStatus() != COleDateTime::valid)
        return;
    int m = start.GetMonth();
    int y = start.GetYear();
    int d = GetDayInMonth(m, y);
    // The pattern's day has already passed in the start month, so the next month is taken,
    // whatever the interval. With day 15, a start of 20 January moves to 15 February, and one of
    // 20 December to 15 January of the next year.
    if (d < start.GetDay()) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
        // The day is worked out again, since the Nth day of a kind differs from month to month.
        d = GetDayInMonth(m, y);
    }
    const COleDateTime adjusted = ClampedDate(y, m, d);
    if (adjusted != start)
        SetStartDate(adjusted);
}

COleDateTime CZaraRecurrenceRuleMonthly::GetOccurrenceAfter(const COleDateTime& date) const
{
    if (!IsPatternValid() || date.GetStatus() != COleDateTime::valid || date < GetStartDate())
        return zara::planner::NoOccurrence();
    // Months counted from year 0; past the last year there is no date.
    const long long nMonths = (long long)date.GetYear() * 12 + (date.GetMonth() - 1) + GetInterval();
    if (nMonths / 12 > 9999)
        return zara::planner::NoOccurrence();
    const int y = (int)(nMonths / 12);
    const int m = (int)(nMonths % 12) + 1;
    // The day comes from the pattern, not from the previous date, so day 31 falls on the last day
    // of February and returns to 31 in March.
    const COleDateTime result = ClampedDate(y, m, GetDayInMonth(m, y));
    return WithinLimits(result, PassesCountLimit(result));
}

// The ordinal of the candidate's month in the series, for both patterns.
BOOL CZaraRecurrenceRuleMonthly::PassesCountLimit(const COleDateTime& candidate) const
{
    if (GetLimitType() != LIMIT_COUNT)
        return TRUE;
    const COleDateTime& start = GetStartDate();
    // Keeps the divisor below at 1 or more.
    const int nInterval = std::max(GetInterval(), 1);
    // Every 2 months from January, May gives (5 + 0 + 2 - 1) / 2 = 3, the third occurrence after
    // January and March. Days play no part, as each month reached holds one occurrence.
    const int n = (candidate.GetMonth() + (candidate.GetYear() - start.GetYear()) * 12 + nInterval -
                   start.GetMonth()) / nInterval;
    return n <= GetLimitCount();
}
