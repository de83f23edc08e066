#include "CZaraRecurrence.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentProperty.h"
#include "CZaraRecurrenceBaseRule.h"
#include "ZaraPlannerDates.h"
#include "ZaraArchiveObjects.h"

#include <algorithm>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CZaraRecurrence, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

CZaraAppointmentBaseProperty* CloneProperty(const CZaraAppointmentBaseProperty& property)
{
    auto* pCopy = static_cast<CZaraAppointmentBaseProperty*>(property.GetRuntimeClass()->CreateObject());
    if (pCopy != nullptr)
        pCopy->CopyFrom(property);
    return pCopy;
}

COleDateTime DateOf(const CZaraAppointmentPropertyList& props, DWORD dwID)
{
    const auto* p = DYNAMIC_DOWNCAST(CZaraAppointmentProperty, props.Get(dwID));
    return p != nullptr ? p->GetDate() : COleDateTime();
}

// Whether an occurrence reaches past `from`. A timed one that ends where the
// window begins does not, unless it takes no time at all. An all-day one
// finishes at 00:00 of its last day and fills that whole day.
bool RunsAt(const COleDateTime& startIn, const COleDateTime& finishIn, const COleDateTime& fromIn, bool bAllDay)
{
    // To the second: a finish computed from a start and a length carries
    // the rounding of the sum.
    const COleDateTime start = zara::planner::WholeSeconds(startIn);
    const COleDateTime finish = zara::planner::WholeSeconds(finishIn);
    const COleDateTime from = zara::planner::WholeSeconds(fromIn);
    if (bAllDay)
        return zara::planner::DateOnly(from) <= zara::planner::DateOnly(finish);
    return from < finish || (start == finish && finish == from);
}

// A changed occurrence is all day by its own change, else as its master is.
bool IsAllDay(const CZaraAppointmentPropertyList& props, const CZaraAppointment* pMaster)
{
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraAppointmentProperty, props.Get(APPOINTMENT_PROPERTY_ALLDAY)))
        return p->GetBool() != FALSE;
    return pMaster != nullptr && pMaster->IsAllDay();
}

bool IsStartOrFinish(DWORD dwID)
{
    return dwID == APPOINTMENT_PROPERTY_START || dwID == APPOINTMENT_PROPERTY_FINISH;
}

}  // namespace

CZaraRecurrence::~CZaraRecurrence()
{
    delete m_pRule;
}

void CZaraRecurrence::SetRule(const CZaraRecurrenceBaseRule* pRule)
{
    // The rule it owns already: deleting it first would leave nothing to
    // copy from.
    if (pRule == nullptr || pRule == m_pRule)
        return;
    delete m_pRule;
    RemoveAllExceptions();
    m_pRule = pRule->CreateCopy();
}

CZaraRecurrence::XZaraRecurrenceException* CZaraRecurrence::FindException(const COleDateTime& date) const
{
    auto it = m_Exceptions.find(date.m_dt);
    return it == m_Exceptions.end() ? nullptr : it->second.get();
}

CZaraAppointment* CZaraRecurrence::CreateOccurrence(const COleDateTime& date)
{
    if (m_pAppointment == nullptr)
        return nullptr;
    const XZaraRecurrenceException* pException = FindException(date);
    if (pException != nullptr && pException->m_bDeleted)
        return nullptr;
    CZaraAppointment* pOccurrence = CZaraAppointment::CreateRecurrenceClone(m_pAppointment, date);
    if (pOccurrence != nullptr && pException != nullptr)
        pOccurrence->SetProperties(pException->m_Properties);
    return pOccurrence;
}

void CZaraRecurrence::QueryOccurrences(CArray<CZaraAppointment*, CZaraAppointment*>& arApps,
                                       const COleDateTime& from, const COleDateTime& to)
{
    arApps.RemoveAll();
    std::vector<DATE> produced;

    for (const auto& entry : m_Exceptions) {
        const XZaraRecurrenceException& record = *entry.second;
        if (record.m_bDeleted)
            continue;
        // A record may hold its finish first (as given to SetException or
        // read): the occurrence takes the two in order, and so does the test.
        const bool bInOrder = !(record.m_dtFinish < record.m_dtStart);
        const COleDateTime& start = bInOrder ? record.m_dtStart : record.m_dtFinish;
        const COleDateTime& finish = bInOrder ? record.m_dtFinish : record.m_dtStart;
        const bool bTouches =
            start <= to && RunsAt(start, finish, from, IsAllDay(record.m_Properties, m_pAppointment));
        if (!bTouches)
            continue;
        if (CZaraAppointment* pOccurrence = CreateOccurrence(COleDateTime(entry.first))) {
            produced.push_back(entry.first);
            arApps.Add(pOccurrence);
        }
    }

    if (m_pRule == nullptr || m_pAppointment == nullptr)
        return;
    // The walk begins with the earliest day whose occurrence, begun at the
    // master's time of day and as long as the master, may still run at
    // `from`, and takes in every occurrence of the day of `to`, as the
    // storage's day lists do.
    COleDateTime date = m_pRule->GetFirstOccurrence();
    const COleDateTime& masterStart = m_pAppointment->GetStart();
    COleDateTimeSpan reach = (masterStart - zara::planner::DateOnly(masterStart)) + m_pAppointment->GetDuration();
    if (reach.m_span < 0.0)
        reach = COleDateTimeSpan();
    const COleDateTime earliest = zara::planner::DateOnly(from - reach);
    if (zara::planner::IsOccurrence(date) && earliest > date)
        date = m_pRule->GetOccurrenceFrom(earliest);

    while (zara::planner::IsOccurrence(date) && date <= to) {
        const bool bDone = std::find(produced.begin(), produced.end(), date.m_dt) != produced.end();
        if (!bDone && m_Exceptions.count(date.m_dt) == 0) {
            if (CZaraAppointment* pOccurrence = CreateOccurrence(date)) {
                if (RunsAt(pOccurrence->GetStart(), pOccurrence->GetFinish(), from, pOccurrence->IsAllDay() != FALSE))
                    arApps.Add(pOccurrence);
                else
                    delete pOccurrence;
            }
        }
        date = m_pRule->GetNextOccurrence(date);
    }
}

void CZaraRecurrence::SetException(const COleDateTime& date, const CZaraAppointmentPropertyList& props,
                                   BOOL bDeleted)
{
    CZaraAppointmentPropertyList base, differences;
    if (m_pAppointment != nullptr)
        m_pAppointment->GetProperties(base);
    XZaraRecurrenceException* pRecord = FindException(date);

    COleDateTime changedStart, changedFinish;
    if (!bDeleted) {
        changedStart = DateOf(props, APPOINTMENT_PROPERTY_START);
        changedFinish = DateOf(props, APPOINTMENT_PROPERTY_FINISH);
        bool bTimesChanged = false;
        if (m_pRule != nullptr)
            bTimesChanged = changedStart != date + m_pRule->GetTimeStart() ||
                            changedFinish != date + m_pRule->GetTimeFinish();
        if (pRecord != nullptr) {
            if (pRecord->m_Properties.PropertyExists(APPOINTMENT_PROPERTY_START) ||
                pRecord->m_Properties.PropertyExists(APPOINTMENT_PROPERTY_FINISH))
                bTimesChanged = true;
            for (POSITION pos = pRecord->m_Properties.GetStartPosition(); pos != nullptr;) {
                DWORD dwID = 0;
                CZaraAppointmentBaseProperty* pProperty = nullptr;
                pRecord->m_Properties.GetNextProperty(pos, dwID, pProperty);
                CZaraAppointmentBaseProperty* pBase = base.Get(dwID);
                if (!IsStartOrFinish(dwID) && pBase != nullptr && pProperty != nullptr)
                    pBase->CopyFrom(*pProperty);
            }
        }
        for (POSITION pos = base.GetStartPosition(); pos != nullptr;) {
            DWORD dwID = 0;
            CZaraAppointmentBaseProperty* pBase = nullptr;
            base.GetNextProperty(pos, dwID, pBase);
            if (IsStartOrFinish(dwID) && !bTimesChanged)
                continue;
            const CZaraAppointmentBaseProperty* pGiven = props.Get(dwID);
            if (pGiven == nullptr)
                continue;
            if (!IsStartOrFinish(dwID) && pBase != nullptr && pBase->IsEqual(*pGiven))
                continue;
            if (CZaraAppointmentBaseProperty* pCopy = CloneProperty(*pGiven))
                differences.Add(dwID, pCopy);
        }
        if (differences.GetCount() == 0)
            return;
    }

    if (pRecord == nullptr) {
        auto record = std::make_unique<XZaraRecurrenceException>();
        pRecord = record.get();
        m_Exceptions[date.m_dt] = std::move(record);
    }
    if (bDeleted) {
        pRecord->m_bDeleted = TRUE;
        pRecord->m_Properties.RemoveAll();
        return;
    }
    pRecord->m_dtStart = changedStart;
    pRecord->m_dtFinish = changedFinish;
    for (POSITION pos = differences.GetStartPosition(); pos != nullptr;) {
        DWORD dwID = 0;
        CZaraAppointmentBaseProperty* pDifference = nullptr;
        differences.GetNextProperty(pos, dwID, pDifference);
        if (CZaraAppointmentBaseProperty* pOld = pRecord->m_Properties.Get(dwID))
            pOld->CopyFrom(*pDifference);
        else if (CZaraAppointmentBaseProperty* pCopy = CloneProperty(*pDifference))
            pRecord->m_Properties.Add(dwID, pCopy);
    }
}

void CZaraRecurrence::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pRule);
        ar << static_cast<LONG>(m_Exceptions.size());
        for (const auto& entry : m_Exceptions) {
            const XZaraRecurrenceException& record = *entry.second;
            ar << COleDateTime(entry.first) << record.m_dtStart << record.m_dtFinish
               << static_cast<LONG>(record.m_bDeleted ? 1 : 0);
            if (!record.m_bDeleted)
                ar.WriteObject(&record.m_Properties);
        }
        return;
    }

    RemoveAllExceptions();
    std::unique_ptr<CObject> pRead(zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraRecurrenceBaseRule)));
    SetRule(static_cast<CZaraRecurrenceBaseRule*>(pRead.get()));
    LONG nCount = 0;
    ar >> nCount;
    for (LONG i = 0; i < nCount; ++i) {
        COleDateTime key;
        auto record = std::make_unique<XZaraRecurrenceException>();
        LONG nDeleted = 0;
        // A record ending before it starts is taken as it is: a query and
        // the occurrence both take its two times in order.
        ar >> key >> record->m_dtStart >> record->m_dtFinish >> nDeleted;
        record->m_bDeleted = nDeleted != 0;
        if (!record->m_bDeleted) {
            std::unique_ptr<CObject> pProps(zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraAppointmentPropertyList)));
            if (pProps != nullptr) {
                const auto& props = *static_cast<CZaraAppointmentPropertyList*>(pProps.get());
                // A value the occurrence could not take would fail every
                // query of the series' days: damaged data, refused here.
                if (!CZaraAppointment::CanTakeProperties(props))
                    AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
                record->m_Properties.CopyFrom(props);
            }
        }
        m_Exceptions[key.m_dt] = std::move(record);
    }
}
