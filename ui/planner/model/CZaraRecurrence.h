#pragma once
#include "CZaraAppointmentPropertyList.h"
#include "afxdisp.h"
#include "afxtempl.h"

#include <map>
#include <memory>

class CZaraAppointment;
class CZaraRecurrenceBaseRule;

// The recurrence of one master appointment: its rule and the occurrences
// the user changed or deleted (exceptions, keyed by the occurrence's date).
class CZaraRecurrence : public CObject {
    DECLARE_SERIAL(CZaraRecurrence)
public:
    struct XZaraRecurrenceException {
        BOOL m_bDeleted = FALSE;
        COleDateTime m_dtStart;
        COleDateTime m_dtFinish;
        CZaraAppointmentPropertyList m_Properties;  // only what differs from the master
    };

    CZaraRecurrence() = default;
    ~CZaraRecurrence() override;
    CZaraRecurrence(const CZaraRecurrence&) = delete;
    CZaraRecurrence& operator=(const CZaraRecurrence&) = delete;

    void Serialize(CArchive& ar) override;

    // The occurrences that touch [from, to]; the caller owns them.
    virtual void QueryOccurrences(CArray<CZaraAppointment*, CZaraAppointment*>& arApps,
                                  const COleDateTime& from, const COleDateTime& to);
    // Null when there is no master or the occurrence is deleted.
    virtual CZaraAppointment* CreateOccurrence(const COleDateTime& date);

    void SetAppointment(CZaraAppointment* pAppointment) { m_pAppointment = pAppointment; }
    CZaraAppointment* GetAppointment() const { return m_pAppointment; }
    // Keeps a copy; drops the exceptions. Null and the rule it owns are
    // ignored.
    void SetRule(const CZaraRecurrenceBaseRule* pRule);
    CZaraRecurrenceBaseRule* GetRule() const { return m_pRule; }

    // Records a changed (bDeleted FALSE) or deleted occurrence.
    void SetException(const COleDateTime& date, const CZaraAppointmentPropertyList& props, BOOL bDeleted);
    XZaraRecurrenceException* FindException(const COleDateTime& date) const;
    BOOL HasException(const COleDateTime& date) const { return FindException(date) != nullptr; }
    void RemoveAllExceptions() { m_Exceptions.clear(); }
    int GetExceptionCount() const { return static_cast<int>(m_Exceptions.size()); }

private:
    CZaraAppointment* m_pAppointment = nullptr;
    CZaraRecurrenceBaseRule* m_pRule = nullptr;
    std::map<DATE, std::unique_ptr<XZaraRecurrenceException>> m_Exceptions;
};
