#pragma once
#include "CZaraAppointmentPropertyList.h"
#include "afxdisp.h"
#include "afxtempl.h"

#include <commctrl.h>  // CLR_DEFAULT

class CZaraRecurrence;

// One entry of the planner: an interval with a description, colours,
// images, an all-day flag, a resource and its place in a recurring series.
// A master of a series owns its CZaraRecurrence; its occurrences are
// clones that carry the series id and the date the rule puts them on.
class CZaraAppointment : public CObject {
    DECLARE_SERIAL(CZaraAppointment)
public:
    CZaraAppointment() = default;
    ~CZaraAppointment() override;
    CZaraAppointment(const CZaraAppointment&) = delete;
    CZaraAppointment& operator=(const CZaraAppointment&) = delete;

    void Serialize(CArchive& ar) override;

    virtual CString GetDescription() const { return m_strDescription; }
    virtual CString GetToolTipText() const;
    virtual BOOL IsCopyable() const { return TRUE; }
    virtual void GetProperties(CZaraAppointmentPropertyList& props) const;
    virtual void SetProperties(const CZaraAppointmentPropertyList& props);
    virtual CString GetAccName() const { return L"Appointment"; }
    virtual CString GetAccValue() const;
    virtual CString GetAccDescription() const { return CString(); }

    // Back to a plain, unselected appointment; the interval, texts and
    // colours stay. Owned objects are not freed here.
    void ResetContent();

    void SetInterval(const COleDateTime& start, const COleDateTime& finish);
    const COleDateTime& GetStart() const { return m_dtStart; }
    const COleDateTime& GetFinish() const { return m_dtFinish; }
    void SetAllDay(BOOL bAllDay);
    BOOL IsAllDay() const { return m_bAllDay; }
    void SetDescription(const CString& strDescription);
    void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }
    BOOL IsSelected() const { return m_bSelected; }

    // An all-day appointment lasts one day more than finish - start.
    COleDateTimeSpan GetDuration() const;
    BOOL IsLongerThanDay() const;

    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetDurationColor(COLORREF clr) { m_clrDuration = clr; }
    COLORREF GetDurationColor() const { return m_clrDuration; }
    void SetForegroundColor(COLORREF clr) { m_clrForeground = clr; }
    COLORREF GetForegroundColor() const { return m_clrForeground; }
    void SetImageList(const CList<int, int>& images);
    const CList<int, int>& GetImageList() const { return m_lstImages; }
    void SetResourceID(UINT nID) { m_nResourceID = nID; }
    UINT GetResourceID() const { return m_nResourceID; }

    const CString& GetStartText() const { return m_strStart; }
    const CString& GetFinishText() const { return m_strFinish; }
    void UpdateTimeTexts();

    // Recurrence.
    void SetRecurrence(CZaraRecurrence* pRecurrence);
    void RemoveRecurrence();
    void UpdateFromRecurrence();
    CZaraRecurrence* GetRecurrence() const { return m_pRecurrence; }
    BOOL IsRecurrence() const { return m_bRecurrence; }
    BOOL IsRecurrenceClone() const { return m_bRecurrenceClone; }
    BOOL IsRecurrenceException() const { return m_bRecurrenceException; }
    void SetRecurrenceID(DWORD dwID) { m_dwRecurrenceID = dwID; }
    DWORD GetRecurrenceID() const { return m_dwRecurrenceID; }
    const COleDateTime& GetRecurrenceDate() const { return m_dtRecurrence; }

    // The occurrence of a master on a date of its series (caller owns);
    // null for a missing master, an occurrence or a master without id.
    static CZaraAppointment* CreateRecurrenceClone(const CZaraAppointment* pMaster, const COleDateTime& date);

private:
    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    CString m_strDescription;
    CList<int, int> m_lstImages;
    COLORREF m_clrBackground = CLR_DEFAULT;
    COLORREF m_clrDuration = CLR_DEFAULT;
    COLORREF m_clrForeground = CLR_DEFAULT;
    BOOL m_bSelected = FALSE;
    BOOL m_bAllDay = FALSE;
    BOOL m_bRecurrence = FALSE;
    DWORD m_dwRecurrenceID = 0;
    BOOL m_bRecurrenceClone = FALSE;
    COleDateTime m_dtRecurrence;
    BOOL m_bRecurrenceException = FALSE;
    CZaraRecurrence* m_pRecurrence = nullptr;
    UINT m_nResourceID = 0;
    CString m_strStart;
    CString m_strFinish;
};
