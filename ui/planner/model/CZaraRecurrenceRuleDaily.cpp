#include "CZaraRecurrenceRuleDaily.h"

#include "CZaraAppointmentProperty.h"
#include "ZaraPlannerDates.h"

IMPLEMENT_SERIAL(CZaraRecurrenceRuleDaily, CZaraRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace {

const int kSunday = 1;
const int kSaturday = 7;

}  // namespace

void CZaraRecurrenceRuleDaily::Serialize(CArchive& ar)
{
    CZaraRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_nDailyType) << static_cast<LONG>(m_nInterval);
        return;
    }
    LONG nType = 0, nInterval = 0;
    ar >> nType >> nInterval;
    m_nDailyType = nType;
    m_nInterval = nInterval;
    DefaultRuleID(kRuleID);
}

void CZaraRecurrenceRuleDaily::GetProperties(CZaraAppointmentPropertyList& props) const
{
    CZaraRecurrenceBaseRule::GetProperties(props);
    props.Add(RECURRENCE_PROPERTY_KIND_FIRST, new CZaraAppointmentProperty(static_cast<long>(m_nDailyType)));
    props.Add(RECURRENCE_PROPERTY_KIND_FIRST + 1, new CZaraAppointmentProperty(static_cast<long>(m_nInterval)));
}

void CZaraRecurrenceRuleDaily::SetProperties(const CZaraAppointmentPropertyList& props)
{
    CZaraRecurrenceBaseRule::SetProperties(props);
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraAppointmentProperty, props.Get(RECURRENCE_PROPERTY_KIND_FIRST)))
        m_nDailyType = p->GetLong();
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraAppointmentProperty, props.Get(RECURRENCE_PROPERTY_KIND_FIRST + 1)))
        m_nInterval = p->GetLong();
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
    if (date < GetStartDate())
        return COleDateTime();
    COleDateTime result;
    if (m_nDailyType == DAILY_EVERY_WEEKDAY) {
        result = date + COleDateTimeSpan(1, 0, 0, 0);
        if (result.GetDayOfWeek() == kSunday)
            result += COleDateTimeSpan(1, 0, 0, 0);
        else if (result.GetDayOfWeek() == kSaturday)
            result += COleDateTimeSpan(2, 0, 0, 0);
    } else {
        result = date + COleDateTimeSpan(m_nInterval, 0, 0, 0);
    }
    if (!PassesCountLimit(result) || !PassesDateLimit(result))
        return COleDateTime();
    return result;
}

BOOL CZaraRecurrenceRuleDaily::PassesCountLimit(const COleDateTime& candidate) const
{
    if (GetLimitType() != LIMIT_COUNT)
        return TRUE;
    const COleDateTime& start = GetStartDate();
    if (m_nDailyType == DAILY_EVERY_WEEKDAY) {
        // Calendar days up to the candidate, less two for every weekend.
        const long nDays = (candidate - start).GetDays() + 1;
        const long nWeeks = (candidate - zara::planner::GetWeekStart(start, 2)).GetDays() / 7;
        return nDays - 2 * nWeeks <= GetLimitCount();
    }
    return start + COleDateTimeSpan(static_cast<double>(GetLimitCount()) * m_nInterval) > candidate;
}
