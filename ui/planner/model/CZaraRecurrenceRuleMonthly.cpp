#include "CZaraRecurrenceRuleMonthly.h"

#include "ZaraRecurrenceDays.h"

#include <algorithm>

IMPLEMENT_SERIAL(CZaraRecurrenceRuleMonthly, CZaraRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

using namespace zara::planner;

RuleFields CZaraRecurrenceRuleMonthly::Fields() const
{
    auto* self = const_cast<CZaraRecurrenceRuleMonthly*>(this);
    return {&self->m_nPattern, &self->m_nDay, &self->m_nDayInterval,
            &self->m_nWeekIndex, &self->m_nDayKind, &self->m_nKindInterval};
}

void CZaraRecurrenceRuleMonthly::Serialize(CArchive& ar)
{
    CZaraRecurrenceBaseRule::Serialize(ar);
    SerializeFields(ar, Fields());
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

int CZaraRecurrenceRuleMonthly::GetDayInMonth(int nMonth, int nYear) const
{
    return GetPatternDay(m_nPattern, m_nDay, m_nWeekIndex, m_nDayKind, nMonth, nYear);
}

void CZaraRecurrenceRuleMonthly::AdjustStart()
{
    const COleDateTime& start = GetStartDate();
    int m = start.GetMonth();
    int y = start.GetYear();
    int d = GetDayInMonth(m, y);
    if (d < start.GetDay()) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
        d = GetDayInMonth(m, y);
    }
    const COleDateTime adjusted = ClampedDate(y, m, d);
    if (adjusted != start)
        SetStartDate(adjusted);
}

COleDateTime CZaraRecurrenceRuleMonthly::GetOccurrenceAfter(const COleDateTime& date) const
{
    if (date < GetStartDate())
        return COleDateTime();
    int m = date.GetMonth();
    int y = date.GetYear();
    for (int i = 0; i < GetInterval(); ++i) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    const COleDateTime result = ClampedDate(y, m, GetDayInMonth(m, y));
    return WithinLimits(result, PassesCountLimit(result));
}

// The ordinal of the candidate's month in the series, for both patterns.
BOOL CZaraRecurrenceRuleMonthly::PassesCountLimit(const COleDateTime& candidate) const
{
    if (GetLimitType() != LIMIT_COUNT)
        return TRUE;
    const COleDateTime& start = GetStartDate();
    const int nInterval = std::max(GetInterval(), 1);
    const int n = (candidate.GetMonth() + (candidate.GetYear() - start.GetYear()) * 12 + nInterval -
                   start.GetMonth()) / nInterval;
    return n <= GetLimitCount();
}
