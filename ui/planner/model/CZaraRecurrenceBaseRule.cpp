/*
 * Holds the settings shared by the recurrence rule kinds and drives the walk over their dates. A
 * walk begins at GetFirstOccurrence or GetOccurrenceFrom and goes on through GetNextOccurrence,
 * which asks the kind's GetOccurrenceAfter for a candidate and ends the walk when that is not
 * later. WithinLimits applies the series limit to a candidate. Copying and comparing go through
 * the virtual property list, so a kind's fields take part once it overrides GetProperties and
 * SetProperties.
 */
#include "CZaraRecurrenceBaseRule.h"

#include "CZaraAppointmentProperty.h"
#include "ZaraPlannerDates.h"

#include <memory>

IMPLEMENT_SERIAL(CZaraRecurrenceBaseRule, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

const CZaraAppointmentProperty* ValueOf(const CZaraAppointmentPropertyList& props, DWORD dwID)
{
    return DYNAMIC_DOWNCAST(CZaraAppointmentProperty, props.Get(dwID));
}

}  // namespace

void CZaraRecurrenceBaseRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Loading reads in this same order. The rule id comes last, so data of schema 1, which has
        // none, can be read up to that point.
        ar << m_dtStart << m_spanStart << m_spanFinish;
        ar << static_cast<LONG>(m_nLimitType) << m_dtLimit << static_cast<LONG>(m_nLimitCount);
        ar << static_cast<LONG>(m_nRuleID);
        return;
    }
    // Outside ReadObject there is no stored schema: the data is current.
    const UINT nSchema = ar.GetObjectSchema();
    // GetObjectSchema resets the archive's value as it returns it, so the schema is taken once and
    // kept in a local.
    LONG nLimitType = 0, nLimitCount = 0;
    ar >> m_dtStart >> m_spanStart >> m_spanFinish;
    ar >> nLimitType >> m_dtLimit >> nLimitCount;
    m_nLimitType = nLimitType;
    m_nLimitCount = nLimitCount;
    // The comparison is unsigned: with no stored schema the value is (UINT)-1, which counts as
    // current. Data of schema 1 leaves the id untouched, for DefaultRuleID to fill in.
    if (nSchema >= 2) {
        LONG nRuleID = 0;
        ar >> nRuleID;
        m_nRuleID = nRuleID;
    }
}

void CZaraRecurrenceBaseRule::DefaultRuleID(int nID)
{
    if (m_nRuleID == 0)
        m_nRuleID = nID;
}

void CZaraRecurrenceBaseRule::GetProperties(CZaraAppointmentPropertyList& props) const
{
    // The list is emptied here, so an override must call this method before it adds its own
    // properties.
    props.RemoveAll();
    props.Add(RECURRENCE_PROPERTY_START, new CZaraAppointmentProperty(m_dtStart));
    props.Add(RECURRENCE_PROPERTY_TIME_START, new CZaraAppointmentProperty(m_spanStart));
    props.Add(RECURRENCE_PROPERTY_TIME_FINISH, new CZaraAppointmentProperty(m_spanFinish));
    props.Add(RECURRENCE_PROPERTY_LIMIT_TYPE, new CZaraAppointmentProperty(static_cast<long>(m_nLimitType)));
    props.Add(RECURRENCE_PROPERTY_LIMIT_COUNT, new CZaraAppointmentProperty(static_cast<long>(m_nLimitCount)));
    props.Add(RECURRENCE_PROPERTY_LIMIT_DATE, new CZaraAppointmentProperty(m_dtLimit));
}

void CZaraRecurrenceBaseRule::SetProperties(const CZaraAppointmentPropertyList& props)
{
    // A property that is absent or of another class leaves its field as it was. Values are taken
    // unchecked, so a limit count below 1 can get in this way, and WithinLimits then rejects every
    // date.
    if (const auto* p = ValueOf(props, RECURRENCE_PROPERTY_START))
        m_dtStart = p->GetDate();
    if (const auto* p = ValueOf(props, RECURRENCE_PROPERTY_TIME_START))
        m_spanStart = p->GetSpan();
    if (const auto* p = ValueOf(props, RECURRENCE_PROPERTY_TIME_FINISH))
        m_spanFinish = p->GetSpan();
    if (const auto* p = ValueOf(props, RECURRENCE_PROPERTY_LIMIT_TYPE))
        m_nLimitType = p->GetLong();
    if (const auto* p = ValueOf(props, RECURRENCE_PROPERTY_LIMIT_COUNT))
        m_nLimitCount = p->GetLong();
    if (const auto* p = ValueOf(props, RECURRENCE_PROPERTY_LIMIT_DATE))
        m_dtLimit = p->GetDate();
}

COleDateTime CZaraRecurrenceBaseRule::GetOccurrenceFrom(const COleDateTime& date) const
{
    // A date before the start gives no occurrence, not the start itself. QueryOccurrences asks
    // only for dates past the first occurrence.
    if (m_dtStart.GetStatus() != COleDateTime::valid || m_dtStart > date)
        return zara::planner::NoOccurrence();
    // The start answers for itself; the limit holds every step after it.
    COleDateTime result = m_dtStart;
    if (result >= date)
        return result;
    // A pattern out of its range has no step.
    if (!IsPatternValid())
        return zara::planner::NoOccurrence();
    // Steps one occurrence at a time, since only the kind knows its pattern. Every 3 days from the
    // 1st, asked for the 5th, goes 1, 4, 7 and returns the 7th. It ends because each step is later
    // or null.
    while (zara::planner::IsOccurrence(result) && result < date)
        result = GetNextOccurrence(result);
    return result;
}

COleDateTime CZaraRecurrenceBaseRule::GetFirstOccurrence() const
{
    if (!IsPatternValid() || m_dtStart.GetStatus() != COleDateTime::valid)
        return zara::planner::NoOccurrence();
    // The start is the first of any count of 1 or more.
    return WithinLimits(m_dtStart, TRUE);
}

COleDateTime CZaraRecurrenceBaseRule::GetNextOccurrence(const COleDateTime& date) const
{
    const COleDateTime next = GetOccurrenceAfter(date);
    if (next.GetStatus() != COleDateTime::valid || next <= date)
        return zara::planner::NoOccurrence();
    return next;
}

COleDateTime CZaraRecurrenceBaseRule::GetOccurrenceAfter(const COleDateTime& /*date*/) const
{
    // The base class has no pattern, so a plain base rule occurs on its start date at most.
    return zara::planner::NoOccurrence();
}

COleDateTime CZaraRecurrenceBaseRule::GetReservedDate(const COleDateTime& /*date*/) const
{
    return zara::planner::NoOccurrence();
}

BOOL CZaraRecurrenceBaseRule::IsEqual(const CZaraRecurrenceBaseRule& other) const
{
    // The id is not among the properties, so it is compared separately.
    if (m_nRuleID != other.m_nRuleID)
        return FALSE;
    CZaraAppointmentPropertyList mine, theirs;
    GetProperties(mine);
    other.GetProperties(theirs);
    return mine.IsEqual(theirs);
}

CZaraRecurrenceBaseRule* CZaraRecurrenceBaseRule::CreateCopy() const
{
    // The object is created from the runtime class, so the copy is of the kind and not of the
    // base. The smart pointer holds it until release passes it to the caller.
    std::unique_ptr<CObject> pObject(GetRuntimeClass()->CreateObject());
    auto* pCopy = dynamic_cast<CZaraRecurrenceBaseRule*>(pObject.get());
    if (pCopy == nullptr)
        return nullptr;
    CZaraAppointmentPropertyList props;
    GetProperties(props);
    pCopy->SetProperties(props);
    pCopy->m_nRuleID = m_nRuleID;
    pObject.release();
    return pCopy;
}

BOOL CZaraRecurrenceBaseRule::SetLimitCount(int nCount)
{
    if (nCount < 1)
        return FALSE;
    m_nLimitCount = nCount;
    return TRUE;
}

void CZaraRecurrenceBaseRule::SetStartDate(const COleDateTime& date)
{
    COleDateTime day;
    // The validity test comes first, so an invalid date is never split into parts. The start is
    // then marked invalid, and the rule has no first occurrence.
    if (date.GetStatus() != COleDateTime::valid ||
        day.SetDate(date.GetYear(), date.GetMonth(), date.GetDay()) != 0)
        day.SetStatus(COleDateTime::invalid);
    m_dtStart = day;
}

COleDateTime CZaraRecurrenceBaseRule::WithinLimits(const COleDateTime& candidate, BOOL bPassesCount) const
{
    // The count test on the limit itself also stops the start date, for which GetFirstOccurrence
    // passes TRUE.
    if (!bPassesCount || (m_nLimitType == LIMIT_COUNT && m_nLimitCount < 1) ||
        (m_nLimitType == LIMIT_DATE && m_dtLimit < candidate))
        return zara::planner::NoOccurrence();
    return candidate;
}
