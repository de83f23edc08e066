#pragma once
#include "CZaraAppointmentBaseStorage.h"
#include "afxtempl.h"

// The planner's own storage: dated appointments by year and day of their
// start, those that run over several days also in a sorted side list, and
// recurring series by id, expanded into occurrences only for a query.
// Changes to an occurrence become exceptions of its series.
class CZaraAppointmentStorage : public CZaraAppointmentBaseStorage {
    DECLARE_DYNCREATE(CZaraAppointmentStorage)
public:
    CZaraAppointmentStorage();
    ~CZaraAppointmentStorage() override;
    CZaraAppointmentStorage(const CZaraAppointmentStorage&) = delete;
    CZaraAppointmentStorage& operator=(const CZaraAppointmentStorage&) = delete;

    BOOL Add(CZaraAppointment* pApp) override;
    BOOL Update(CZaraAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd) override;
    BOOL Remove(CZaraAppointment* pApp) override;
    BOOL RemoveAll() override;
    void Query(AppointmentArray& arResult, const COleDateTime& from, const COleDateTime& to) override;
    void QueryAll(AppointmentArray& arResult) override;
    BOOL IsEmpty() const override;
    CZaraAppointment* GetRecurrence(DWORD dwID) const override;

    virtual BOOL AddRecurrence(CZaraAppointment* pApp);
    virtual BOOL UpdateRecurrence(CZaraAppointment* pApp, const COleDateTime& dtOld);
    virtual BOOL RemoveRecurrence(CZaraAppointment* pApp);
    virtual BOOL RemoveAllRecurrences();

    // The storage owns (and deletes) its appointments.
    void SetAutoDelete(BOOL bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    BOOL IsAutoDelete() const { return m_bAutoDelete; }
    // The appointments filed under a day, in their order; null when none.
    const CList<CZaraAppointment*, CZaraAppointment*>* GetDayList(const COleDateTime& day) const;
    const AppointmentArray& GetMultiDayList() const { return m_arMultiDay; }

private:
    typedef CList<CZaraAppointment*, CZaraAppointment*> XDayList;
    typedef CMap<int, int, XDayList*, XDayList*> XDaysMap;
    typedef CMap<int, int, XDaysMap*, XDaysMap*> XYearsMap;
    typedef CMap<DWORD, DWORD, CZaraAppointment*, CZaraAppointment*> XRecurrenceMap;

    // Plain appointments, and occurrences filed under the day because their
    // series was not stored when they were added.
    BOOL IsFiledAsDated(const CZaraAppointment* pApp, const COleDateTime& day) const;
    void AddDated(CZaraAppointment* pApp);
    // Takes a dated one out of the day list of its start and the multi-day
    // list; FALSE when that day does not hold it.
    BOOL Unfile(CZaraAppointment* pApp);
    BOOL IsOccurrenceOfStoredSeries(const CZaraAppointment* pApp) const;
    void RemoveFromMultiDay(const CZaraAppointment* pApp);
    // Every day list, in map order.
    template <class F>
    void ForEachDayList(F f) const
    {
        for (POSITION posYear = m_mapYears.GetStartPosition(); posYear != nullptr;) {
            int nYear = 0;
            XDaysMap* pDays = nullptr;
            m_mapYears.GetNextAssoc(posYear, nYear, pDays);
            for (POSITION posDay = pDays->GetStartPosition(); posDay != nullptr;) {
                int nDay = 0;
                XDayList* pList = nullptr;
                pDays->GetNextAssoc(posDay, nDay, pList);
                f(pList);
            }
        }
    }
    void RecordException(CZaraAppointment* pOccurrence, BOOL bDeleted) const;

    BOOL m_bAutoDelete = TRUE;
    XYearsMap m_mapYears;
    AppointmentArray m_arMultiDay;
    DWORD m_dwLastRecurrenceID = 0;
    XRecurrenceMap m_mapRecurrences;
};
