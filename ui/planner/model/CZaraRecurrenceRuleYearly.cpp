/*
 * Repeats once a year, on a fixed day of a month or on a day picked by week index and day kind.
 * GetMonth and GetDayInYear resolve the pattern in use, and both AdjustStart and
 * GetOccurrenceAfter build their dates from them for a given year. IsPatternValid guards both, so
 * a rule with fields out of range yields no occurrence and leaves its start alone. Storage and
 * properties share one table of field pointers, made by Fields.
 */
#include "CZaraRecurrenceRuleYearly.h"

#include "ZaraPlannerDates.h"
#include "ZaraRecurrenceDays.h"

#include <climits>

IMPLEMENT_SERIAL(CZaraRecurrenceRuleYearly, CZaraRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

using namespace zara::planner;

RuleFields CZaraRecurrenceRuleYearly::Fields() const
{
    // One table serves both reading and writing, so it needs writable pointers even when a const
    // method such as GetProperties asks for it.
    auto* self = const_cast<CZaraRecurrenceRuleYearly*>(this);
    return {&self->m_nPattern, &self->m_nDayMonth, &self->m_nDay,
            &self->m_nWeekIndex, &self->m_nDayKind, &self->m_nKindMonth};
}

void CZaraRecurrenceRuleYearly::Serialize(CArchive& ar)
{
    CZaraRecurrenceBaseRule::Serialize(ar);
    SerializeFields(ar, Fields());
    if (ar.IsLoading())
        DefaultRuleID(kRuleID);
}

void CZaraRecurrenceRuleYearly::GetProperties(CZaraAppointmentPropertyList& props) const
{
    CZaraRecurrenceBaseRule::GetProperties(props);
    AddFieldProperties(props, Fields());
}

void CZaraRecurrenceRuleYearly::SetProperties(const CZaraAppointmentPropertyList& props)
{
    CZaraRecurrenceBaseRule::SetProperties(props);
    ReadFieldProperties(props, Fields());
}

BOOL CZaraRecurrenceRuleYearly::SetPatternType(int nType) { return SetInRange(m_nPattern, nType, 0, kMaxPatternKind); }
BOOL CZaraRecurrenceRuleYearly::SetDayMonth(int nMonth) { return SetInRange(m_nDayMonth, nMonth, 1, 12); }
BOOL CZaraRecurrenceRuleYearly::SetDay(int nDay) { return SetInRange(m_nDay, nDay, 1, INT_MAX); }
BOOL CZaraRecurrenceRuleYearly::SetWeekIndex(int nIndex) { return SetInRange(m_nWeekIndex, nIndex, 0, kMaxWeekIndex); }
BOOL CZaraRecurrenceRuleYearly::SetDayKind(int nKind) { return SetInRange(m_nDayKind, nKind, 0, kMaxDayKind); }
BOOL CZaraRecurrenceRuleYearly::SetKindMonth(int nMonth) { return SetInRange(m_nKindMonth, nMonth, 1, 12); }

BOOL CZaraRecurrenceRuleYearly::IsPatternValid() const
{
    // Only the fields of the pattern in use count.
    if (!IsInRange(m_nPattern, 0, kMaxPatternKind) || !IsInRange(GetMonth(), 1, 12))
        return FALSE;
    if (m_nPattern == 0)
        return m_nDay >= 1;
    return IsInRange(m_nWeekIndex, 0, kMaxWeekIndex) && IsInRange(m_nDayKind, 0, kMaxDayKind);
}

int CZaraRecurrenceRuleYearly::GetDayInYear(int nYear) const
{
    return GetPatternDay(m_nPattern, m_nDay, m_nWeekIndex, m_nDayKind, GetMonth(), nYear);
}

void CZaraRecurrenceRuleYearly::AdjustStart()
{
    const COleDateTime& start = GetStartDate();
    if (!IsPatternValid() || start.GetStatus() != COleDateTime::valid)
        return;
    int y = start.GetYear();
    COleDateTime candidate = ClampedDate(y, GetMonth(), GetDayInYear(y));
    // When this year's day has already gone by, the next year's is taken: a start of 15 May 2024
    // with a pattern of 1 March moves to 1 March 2025.
    if (candidate < start) {
        ++y;
        candidate = ClampedDate(y, GetMonth(), GetDayInYear(y));
    }
    if (candidate != start)
        SetStartDate(candidate);
}

COleDateTime CZaraRecurrenceRuleYearly::GetOccurrenceAfter(const COleDateTime& date) const
{
    if (!IsPatternValid() || date.GetStatus() != COleDateTime::valid || date < GetStartDate())
        return zara::planner::NoOccurrence();
    // The date is taken to stand on this year's occurrence, so the search goes straight to the
    // next year. The day is worked out afresh there, because the Nth day of a kind falls on
    // different dates from year to year.
    const int y = date.GetYear() + 1;
    const COleDateTime result = ClampedDate(y, GetMonth(), GetDayInYear(y));
    if (result.GetStatus() != COleDateTime::valid)
        return zara::planner::NoOccurrence();  // past the last year there is
    return WithinLimits(result, PassesCountLimit(result));
}

// The ordinal of the candidate's year in the series, for both patterns.
BOOL CZaraRecurrenceRuleYearly::PassesCountLimit(const COleDateTime& candidate) const
{
    if (GetLimitType() != LIMIT_COUNT)
        return TRUE;
    // The start's year counts as 1: from 2020 with a count of 3, 2022 gives 3 and passes, and 2023
    // gives 4 and fails.
    return candidate.GetYear() - GetStartDate().GetYear() + 1 <= GetLimitCount();
}
