#pragma once
#include "ZaraAppointmentSort.h"
#include "afxdisp.h"

class CZaraAppointment;

// What a planner asks of the place that keeps its appointments. Storages
// are not serialised: applications save the appointments themselves.
class CZaraAppointmentBaseStorage : public CObject {
    DECLARE_DYNAMIC(CZaraAppointmentBaseStorage)
public:
    typedef zara::planner::AppointmentArray AppointmentArray;

    virtual BOOL Add(CZaraAppointment* pApp) = 0;
    // Refiles an appointment whose start moved away from dtOld.
    virtual BOOL Update(CZaraAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd) = 0;
    virtual BOOL Remove(CZaraAppointment* pApp) = 0;
    virtual BOOL RemoveAll() = 0;
    // The appointments that touch the days from..to, occurrences of series
    // included (the caller owns those), in display order.
    virtual void Query(AppointmentArray& arResult, const COleDateTime& from, const COleDateTime& to) = 0;
    // Appends every stored appointment and series master, unsorted.
    virtual void QueryAll(AppointmentArray& arResult) = 0;
    virtual BOOL IsEmpty() const = 0;
    // The master of a series.
    virtual CZaraAppointment* GetRecurrence(DWORD dwID) const = 0;
};
