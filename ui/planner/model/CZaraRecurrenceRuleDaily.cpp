/*
 * Steps a series by a fixed number of days or from one weekday to the next, and checks each step
 * against the limits. GetOccurrenceAfter computes the candidate, PassesCountLimit works out from
 * the dates alone whether the count still covers it, and the base class applies the date limit.
 * Storage and property lists handle the base settings first, then the fields listed by Fields.
 */
#include "CZaraRecurrenceRuleDaily.h"

#include "ZaraPlannerDates.h"

IMPLEMENT_SERIAL(CZaraRecurrenceRuleDaily, CZaraRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace {

// GetDayOfWeek numbers the days from 1 for Sunday to 7 for Saturday.
const int kSunday = 1;
const int kSaturday = 7;

}  // namespace

zara::planner::RuleFields CZaraRecurrenceRuleDaily::Fields() const
{
    // The same list of pointers serves loading and the const GetProperties, hence the cast.
    auto* self = const_cast<CZaraRecurrenceRuleDaily*>(this);
    return {&self->m_nDailyType, &self->m_nInterval};
}

void CZaraRecurrenceRuleDaily::Serialize(CArchive& ar)
{
    CZaraRecurrenceBaseRule::Serialize(ar);
    zara::planner::SerializeFields(ar, Fields());
    if (ar.IsLoading())
        DefaultRuleID(kRuleID);
}

void CZaraRecurrenceRuleDaily::GetProperties(CZaraAppointmentPropertyList& props) const
{
    CZaraRecurrenceBaseRule::GetProperties(props);
    zara::planner::AddFieldProperties(props, Fields());
}

void CZaraRecurrenceRuleDaily::SetProperties(const CZaraAppointmentPropertyList& props)
{
    CZaraRecurrenceBaseRule::SetProperties(props);
    zara::planner::ReadFieldProperties(props, Fields());
}

void CZaraRecurrenceRuleDaily::AdjustStart()
{
    if (m_nDailyType != DAILY_EVERY_WEEKDAY)
        return;
    const int nDay = GetStartDate().GetDayOfWeek();
    if (nDay == kSunday)
        SetStartDate(GetStartDate() + COleDateTimeSpan(1, 0, 0, 0));
    else if (nDay == kSaturday)
        SetStartDate(GetStartDate() + COleDateTimeSpan(2, 0, 0, 0));
}

COleDateTime CZaraRecurrenceRuleDaily::GetOccurrenceAfter(const COleDateTime& date) const
{
    if (date.GetStatus() != COleDateTime::valid || date < GetStartDate())
        return zara::planner::NoOccurrence();
    COleDateTime result;
    if (m_nDailyType == DAILY_EVERY_WEEKDAY) {
        result = date + COleDateTimeSpan(1, 0, 0, 0);
        // From Friday the 5th the next day is Saturday the 6th, moved on to Monday the 8th. The
        // Sunday case arises when the walk stands on a Saturday, as with a start that was not
        // adjusted.
        if (result.GetDayOfWeek() == kSunday)
            result += COleDateTimeSpan(1, 0, 0, 0);
        else if (result.GetDayOfWeek() == kSaturday)
            result += COleDateTimeSpan(2, 0, 0, 0);
    } else {
        // An interval below 1 gives a date that is not later, which GetNextOccurrence turns into
        // no occurrence.
        result = date + COleDateTimeSpan(m_nInterval, 0, 0, 0);
    }
    if (result.GetStatus() != COleDateTime::valid)
        return zara::planner::NoOccurrence();  // past the last day there is
    return WithinLimits(result, PassesCountLimit(result));
}

BOOL CZaraRecurrenceRuleDaily::PassesCountLimit(const COleDateTime& candidate) const
{
    if (GetLimitType() != LIMIT_COUNT)
        return TRUE;
    const COleDateTime& start = GetStartDate();
    if (m_nDailyType == DAILY_EVERY_WEEKDAY) {
        // Calendar days up to the candidate, less two for every weekend.
        const long nDays = (candidate - start).GetDays() + 1;
        // From Wednesday the 3rd to Monday the 8th is 6 days. Counted from Monday the 1st one week
        // has passed, so 6 - 2 = 4: Wednesday, Thursday, Friday and Monday.
        const long nWeeks = (candidate - zara::planner::GetWeekStart(start, 2)).GetDays() / 7;
        return nDays - 2 * nWeeks <= GetLimitCount();
    }
    // Counted in days as a double: a limit past the last day there is (or a
    // span longer than any) would be an invalid date or span, before which
    // no candidate lies.
    const double dLimitDays = static_cast<double>(GetLimitCount()) * m_nInterval;
    // With a count of 3 and an interval of 2 the bound is 6 days: offsets 0, 2 and 4 pass, and 6
    // does not.
    return (candidate - start).m_span < dLimitDays;
}
