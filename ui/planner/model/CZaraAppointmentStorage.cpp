/*
 * Keeps appointments in memory and finds those that fall in a range of dates. Dated appointments
 * sit in day lists reached by year and day of year; series masters sit in a map by id, and changes
 * to their occurrences go to the series as exceptions. The multi-day array holds second pointers
 * to dated appointments, so filing and unfiling must keep both in step. Because the day is worked
 * out from the current start, a moved appointment must go through Update with its old date. Query
 * merges all three sources and sorts the result.
 */
#include "CZaraAppointmentStorage.h"

#include "CZaraAppointment.h"
#include "CZaraRecurrence.h"
#include "ZaraPlannerDates.h"

IMPLEMENT_DYNCREATE(CZaraAppointmentStorage, CZaraAppointmentBaseStorage)

namespace {

// How many nodes the MFC maps and lists allocate at a time; it does not limit their size.
const int kBlockSize = 10;

// Counts from 1, so 1 February gives 32. A date that cannot be converted gives 0, which then
// serves as its day key.
int DayOfYear(const COleDateTime& date)
{
    UDATE ud = {};
    return SUCCEEDED(::VarUdateFromDate(date.m_dt, 0, &ud)) ? ud.wDayOfYear : 0;
}

// 14:30 gives 870. Seconds are dropped, so starts within the same minute compare as equal.
int MinuteOfDay(const COleDateTime& date)
{
    return date.GetHour() * 60 + date.GetMinute();
}

// Switches a flag for the life of the object.
class FlagScope {
public:
    FlagScope(BOOL& bFlag, BOOL bValue) : m_bFlag(bFlag), m_bSaved(bFlag) { m_bFlag = bValue; }
    // Restoring in the destructor covers each early return and any exception.
    ~FlagScope() { m_bFlag = m_bSaved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    BOOL& m_bFlag;
    BOOL m_bSaved;
};

}  // namespace

CZaraAppointmentStorage::CZaraAppointmentStorage() : m_mapYears(kBlockSize), m_mapRecurrences(kBlockSize) {}

CZaraAppointmentStorage::~CZaraAppointmentStorage()
{
    RemoveAll();
}

// Decides which route Update and Remove take. A plain appointment passes without a lookup, a
// series master never passes, and an occurrence passes only when the list of the given day really
// holds this object.
BOOL CZaraAppointmentStorage::IsFiledAsDated(const CZaraAppointment* pApp, const COleDateTime& day) const
{
    if (!pApp->IsRecurrence())
        return TRUE;
    const XDayList* pList = pApp->IsRecurrenceClone() ? GetDayList(day) : nullptr;
    return pList != nullptr && pList->Find(const_cast<CZaraAppointment*>(pApp)) != nullptr;
}

BOOL CZaraAppointmentStorage::Add(CZaraAppointment* pApp)
{
    if (pApp == nullptr)
        return FALSE;
    // AddRecurrence declines only an occurrence whose series is not stored, and that one is filed
    // by date below.
    if (pApp->IsRecurrence() && AddRecurrence(pApp))
        return TRUE;
    // An occurrence filed without its series keeps its id from being
    // handed to another series.
    if (pApp->IsRecurrence() && pApp->GetRecurrenceID() > m_dwLastRecurrenceID)
        m_dwLastRecurrenceID = pApp->GetRecurrenceID();
    AddDated(pApp);
    return TRUE;
}

void CZaraAppointmentStorage::AddDated(CZaraAppointment* pApp)
{
    const COleDateTime& start = pApp->GetStart();
    const int nYear = start.GetYear();
    const int nDay = DayOfYear(start);
    XDaysMap* pDays = nullptr;
    if (!m_mapYears.Lookup(nYear, pDays)) {
        pDays = new XDaysMap(kBlockSize);
        m_mapYears.SetAt(nYear, pDays);
    }
    XDayList* pList = nullptr;
    if (!pDays->Lookup(nDay, pList)) {
        pList = new XDayList(kBlockSize);
        pDays->SetAt(nDay, pList);
    }

    // By time of day: an appointment joins the end of the group of its
    // exact start and finish, else goes before the first later start.
    const int nStart = MinuteOfDay(start);
    const int nFinish = MinuteOfDay(pApp->GetFinish());
    BOOL bPlaced = FALSE;
    // The search runs from the tail so that the newcomer lands behind the last of its equals. With
    // 9:00-10:00, 9:00-11:00 and 10:00-11:00 in the list, another 9:00-10:00 goes second, while
    // 9:00-9:30 matches none and goes before the 10:00 start.
    for (POSITION pos = pList->GetTailPosition(); pos != nullptr && !bPlaced;) {
        const POSITION posCur = pos;
        const CZaraAppointment* pOther = pList->GetPrev(pos);
        if (MinuteOfDay(pOther->GetStart()) == nStart && MinuteOfDay(pOther->GetFinish()) == nFinish) {
            pList->InsertAfter(posCur, pApp);
            bPlaced = TRUE;
        }
    }
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr && !bPlaced;) {
        const POSITION posCur = pos;
        if (MinuteOfDay(pList->GetNext(pos)->GetStart()) > nStart) {
            pList->InsertBefore(posCur, pApp);
            bPlaced = TRUE;
        }
    }
    if (!bPlaced)
        pList->AddTail(pApp);

    // An appointment from 22:00 to 02:00 the next day is filed only under its first day, so Query
    // needs this array to find it on the second.
    if (!zara::planner::IsSameDay(start, pApp->GetFinish())) {
        m_arMultiDay.Add(pApp);
        zara::planner::SortAppointments(m_arMultiDay, m_arMultiDay.GetSize(), 1);
    }
}

BOOL CZaraAppointmentStorage::Update(CZaraAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd)
{
    if (pApp == nullptr)
        return FALSE;
    // A zero old date means the start has not moved.
    if (!IsFiledAsDated(pApp, zara::planner::IsZeroDate(dtOld) ? pApp->GetStart() : dtOld))
        return UpdateRecurrence(pApp, dtOld);

    // An occurrence filed while its series was missing: the series stored
    // since takes the change as an exception, and the caller keeps the
    // object it still holds (filing would delete it).
    const BOOL bToSeries = IsOccurrenceOfStoredSeries(pApp);
    // Remove would otherwise delete the object that is to be filed again below.
    FlagScope keep(m_bAutoDelete, FALSE);
    const COleDateTime start = pApp->GetStart();
    const COleDateTime finish = pApp->GetFinish();
    // Looked up where it was filed.
    if (!zara::planner::IsZeroDate(dtOld))
        pApp->SetInterval(dtOld, dtOld);
    // Taken out of its day without being recorded as deleted from its series.
    const BOOL bRemoved = bToSeries ? Unfile(pApp) : Remove(pApp);
    // The new interval must be back before Add or RecordException reads it.
    pApp->SetInterval(start, finish);
    // With bForceAdd, an appointment that was not found is filed all the same.
    if (!bRemoved && !bForceAdd)
        return FALSE;
    if (bToSeries) {
        RecordException(pApp, FALSE);
        return TRUE;
    }
    Add(pApp);
    return TRUE;
}

BOOL CZaraAppointmentStorage::Remove(CZaraAppointment* pApp)
{
    if (pApp == nullptr)
        return FALSE;
    if (!IsFiledAsDated(pApp, pApp->GetStart()))
        return RemoveRecurrence(pApp);
    if (!Unfile(pApp))
        return FALSE;
    // An occurrence filed while its series was missing leaves the series
    // stored since as a deleted occurrence.
    if (IsOccurrenceOfStoredSeries(pApp))
        RecordException(pApp, TRUE);
    if (m_bAutoDelete)
        delete pApp;
    return TRUE;
}

BOOL CZaraAppointmentStorage::IsOccurrenceOfStoredSeries(const CZaraAppointment* pApp) const
{
    return pApp->IsRecurrence() && pApp->IsRecurrenceClone() && GetRecurrence(pApp->GetRecurrenceID()) != nullptr;
}

BOOL CZaraAppointmentStorage::Unfile(CZaraAppointment* pApp)
{
    const COleDateTime& start = pApp->GetStart();
    const int nYear = start.GetYear();
    const int nDay = DayOfYear(start);
    XDaysMap* pDays = nullptr;
    XDayList* pList = nullptr;
    if (!m_mapYears.Lookup(nYear, pDays) || !pDays->Lookup(nDay, pList))
        return FALSE;
    const POSITION pos = pList->Find(pApp);
    if (pos == nullptr)
        return FALSE;
    pList->RemoveAt(pos);
    // Empty day lists and year maps are dropped at once, which lets IsEmpty judge by the year map
    // alone.
    if (pList->IsEmpty()) {
        delete pList;
        pDays->RemoveKey(nDay);
        if (pDays->IsEmpty()) {
            delete pDays;
            m_mapYears.RemoveKey(nYear);
        }
    }
    RemoveFromMultiDay(pApp);
    return TRUE;
}

// Searches by pointer and not by the dates, because Update collapses the interval to the old start
// before unfiling. An appointment that lies within one day is simply not found.
void CZaraAppointmentStorage::RemoveFromMultiDay(const CZaraAppointment* pApp)
{
    for (INT_PTR i = 0; i < m_arMultiDay.GetSize(); i++) {
        if (m_arMultiDay[i] == pApp) {
            m_arMultiDay.RemoveAt(i);
            return;
        }
    }
}

// The destructor also comes here, and at that point the virtual call below reaches this class's
// version, not an override in a derived class.
BOOL CZaraAppointmentStorage::RemoveAll()
{
    RemoveAllRecurrences();
    ForEachDayList([this](XDayList* pList) {
        if (m_bAutoDelete) {
            for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                delete pList->GetNext(pos);
        }
        delete pList;
    });
    for (POSITION pos = m_mapYears.GetStartPosition(); pos != nullptr;) {
        int nYear = 0;
        XDaysMap* pDays = nullptr;
        m_mapYears.GetNextAssoc(pos, nYear, pDays);
        delete pDays;
    }
    m_mapYears.RemoveAll();
    // These pointers were shared with the day lists, so they are dropped here and not deleted
    // again.
    m_arMultiDay.RemoveAll();
    return TRUE;
}

void CZaraAppointmentStorage::Query(AppointmentArray& arResult, const COleDateTime& from, const COleDateTime& to)
{
    arResult.RemoveAll();
    for (POSITION pos = m_mapRecurrences.GetStartPosition(); pos != nullptr;) {
        DWORD dwID = 0;
        CZaraAppointment* pMaster = nullptr;
        m_mapRecurrences.GetNextAssoc(pos, dwID, pMaster);
        if (CZaraRecurrence* pRecurrence = pMaster->GetRecurrence()) {
            AppointmentArray arOccurrences;
            pRecurrence->QueryOccurrences(arOccurrences, from, to);
            arResult.Append(arOccurrences);
        }
    }

    // The last day is included: from 3 March 0:00 to 5 March 23:59 the span has 2 whole days, so 3
    // lists are read.
    const LONG nDays = (to - from).GetDays() + 1;
    for (LONG i = 0; i < nDays; i++) {
        if (const XDayList* pList = GetDayList(from + COleDateTimeSpan(i, 0, 0, 0))) {
            for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                arResult.Add(pList->GetNext(pos));
        }
    }

    // Those that started earlier and still run. The whole list is walked:
    // it is ordered by resource first, so an earlier start may come late.
    const COleDateTime fromDay = zara::planner::DateOnly(from);
    for (INT_PTR i = 0; i < m_arMultiDay.GetSize(); i++) {
        CZaraAppointment* pApp = m_arMultiDay[i];
        if (!(pApp->GetStart() < from) || pApp->GetFinish() < from)
            continue;
        // A timed appointment that ends at midnight does not touch the day that begins then. For a
        // query from 5 March, one running from 3 March 22:00 to 5 March 0:00 is left out, but an
        // all-day one ending on 5 March stays.
        if (!pApp->IsAllDay() && pApp->GetFinish() == fromDay)
            continue;
        arResult.Add(pApp);
    }

    if (!arResult.IsEmpty())
        zara::planner::SortAppointments(arResult, arResult.GetSize(), 1);
}

// Appends without clearing arResult, unlike Query, and returns the series masters themselves and
// not their occurrences.
void CZaraAppointmentStorage::QueryAll(AppointmentArray& arResult)
{
    ForEachDayList([&arResult](XDayList* pList) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            arResult.Add(pList->GetNext(pos));
    });
    for (POSITION pos = m_mapRecurrences.GetStartPosition(); pos != nullptr;) {
        DWORD dwID = 0;
        CZaraAppointment* pMaster = nullptr;
        m_mapRecurrences.GetNextAssoc(pos, dwID, pMaster);
        arResult.Add(pMaster);
    }
}

BOOL CZaraAppointmentStorage::IsEmpty() const
{
    return m_mapYears.IsEmpty();
}

CZaraAppointment* CZaraAppointmentStorage::GetRecurrence(DWORD dwID) const
{
    CZaraAppointment* pMaster = nullptr;
    return m_mapRecurrences.Lookup(dwID, pMaster) ? pMaster : nullptr;
}

const CList<CZaraAppointment*, CZaraAppointment*>* CZaraAppointmentStorage::GetDayList(const COleDateTime& day) const
{
    XDaysMap* pDays = nullptr;
    XDayList* pList = nullptr;
    if (!m_mapYears.Lookup(day.GetYear(), pDays) || !pDays->Lookup(DayOfYear(day), pList))
        return nullptr;
    return pList;
}

void CZaraAppointmentStorage::RecordException(CZaraAppointment* pOccurrence, BOOL bDeleted) const
{
    const CZaraAppointment* pMaster = GetRecurrence(pOccurrence->GetRecurrenceID());
    if (pMaster == nullptr || pMaster->GetRecurrence() == nullptr)
        return;
    CZaraAppointmentPropertyList props;
    pOccurrence->GetProperties(props);
    // Filed under the occurrence's recurrence date, not its current start. The local list frees
    // its properties on return.
    pMaster->GetRecurrence()->SetException(pOccurrence->GetRecurrenceDate(), props, bDeleted);
}

BOOL CZaraAppointmentStorage::AddRecurrence(CZaraAppointment* pApp)
{
    if (pApp->IsRecurrenceClone()) {
        if (GetRecurrence(pApp->GetRecurrenceID()) == nullptr)
            return FALSE;
        RecordException(pApp, FALSE);
        // The series now carries the change, so the occurrence is deleted whatever the auto-delete
        // setting. The caller must not use the pointer after Add.
        delete pApp;
        return TRUE;
    }
    // A master that brings the id of another stored series gets a new one
    // rather than pushing that series out of the storage.
    DWORD dwID = pApp->GetRecurrenceID();
    const CZaraAppointment* pFiled = GetRecurrence(dwID);
    // With 4 as the last id, a master with id 0 gets 5, while one bringing the free id 9 keeps it
    // and the next new id is 10. Adding the same master again keeps its id.
    if (dwID == 0 || (pFiled != nullptr && pFiled != pApp)) {
        dwID = ++m_dwLastRecurrenceID;
        pApp->SetRecurrenceID(dwID);
    } else if (dwID > m_dwLastRecurrenceID) {
        m_dwLastRecurrenceID = dwID;
    }
    m_mapRecurrences.SetAt(dwID, pApp);
    return TRUE;
}

// Unlike AddRecurrence, this leaves the occurrence alive for the caller.
BOOL CZaraAppointmentStorage::UpdateRecurrence(CZaraAppointment* pApp, const COleDateTime& /*dtOld*/)
{
    // A master's series follows it by reference.
    if (pApp->IsRecurrenceClone())
        RecordException(pApp, FALSE);
    return TRUE;
}

BOOL CZaraAppointmentStorage::RemoveRecurrence(CZaraAppointment* pApp)
{
    const DWORD dwID = pApp->GetRecurrenceID();
    CZaraAppointment* pMaster = GetRecurrence(dwID);
    if (pApp->IsRecurrenceClone()) {
        // Recorded first, since the occurrence is read for its properties and then deleted, again
        // whatever the auto-delete setting.
        RecordException(pApp, TRUE);
        delete pApp;
        return TRUE;
    }
    if (pMaster != nullptr) {
        m_mapRecurrences.RemoveKey(dwID);
        if (m_bAutoDelete)
            delete pMaster;
    }
    return TRUE;
}

BOOL CZaraAppointmentStorage::RemoveAllRecurrences()
{
    if (m_bAutoDelete) {
        for (POSITION pos = m_mapRecurrences.GetStartPosition(); pos != nullptr;) {
            DWORD dwID = 0;
            CZaraAppointment* pMaster = nullptr;
            m_mapRecurrences.GetNextAssoc(pos, dwID, pMaster);
            delete pMaster;
        }
    }
    // The last id is not reset, so series added later do not reuse the ids given out before.
    m_mapRecurrences.RemoveAll();
    return TRUE;
}
