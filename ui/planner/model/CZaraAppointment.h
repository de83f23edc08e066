#pragma once
#include "CZaraAppointmentDSExMap.h"
#include "CZaraAppointmentPropertyList.h"
#include "afxdisp.h"
#include "afxtempl.h"

#include <commctrl.h>  // CLR_DEFAULT

class CZaraAppointmentDrawStructEx;
class CZaraAppointmentEdit;
class CZaraPlannerPrint;
class CZaraPlannerView;
class CZaraRecurrence;

// One entry of the planner: an interval with a description, colours,
// images, an all-day flag, a resource and its place in a recurring series.
// A master of a series owns its CZaraRecurrence; its occurrences are
// clones that carry the series id and the date the rule puts them on.
// Views lay it out as one rectangle inside a day or, when it spans days, as
// pieces per run of days, separately for the screen and for printing.
class CZaraAppointment : public CObject {
    DECLARE_SERIAL(CZaraAppointment)
public:
    enum HitArea {
        HitAreaNone = 0,
        HitAreaInside = 1,
        HitAreaMove = 2,  // the strip left of the text
        HitAreaTop = 3,
        HitAreaBottom = 4,
        HitAreaLeft = 5,
        HitAreaRight = 6,
    };
    // Which edges HitTestEx offers for resizing.
    enum { HitResizeVertical = 0x1, HitResizeHorizontal = 0x2 };

    CZaraAppointment() = default;
    ~CZaraAppointment() override;
    CZaraAppointment(const CZaraAppointment&) = delete;
    CZaraAppointment& operator=(const CZaraAppointment&) = delete;

    void Serialize(CArchive& ar) override;

    virtual CString GetDescription() const { return m_strDescription; }
    virtual CString GetToolTipText() const;
    virtual BOOL IsCopyable() const { return TRUE; }
    // Writes the editor's text back through the planner, which may refuse.
    virtual BOOL EndInplaceEdit(BOOL bCancel);
    virtual void GetProperties(CZaraAppointmentPropertyList& props) const;
    virtual void SetProperties(const CZaraAppointmentPropertyList& props);
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestEx(const CPoint& point, DWORD dwResizeMask) const;
    virtual void OnDrawDate(CDC* pDC, CZaraPlannerView* pView, const COleDateTime& date);
    virtual void OnDraw(CDC* pDC, CZaraPlannerView* pView);
    virtual void OnPrint(CDC* pDC);
    virtual BOOL BeginInplaceEdit(CWnd* pParent);
    virtual CWnd* CreateInplaceEdit(CWnd* pParent);
    virtual void DestroyInplaceEdit();
    virtual CString GetAccName() const { return L"Appointment"; }
    virtual CString GetAccValue() const;
    virtual CString GetAccDescription() const { return CString(); }

    // Layout on screen and paper. An empty date (0.0) or an appointment
    // without pieces means the single rectangle of a one-day appointment.
    void SetRectDraw(const CRect& rect, const COleDateTime& date);
    void SetRectPrint(const CRect& rect, const COleDateTime& date);
    CRect GetRectDraw(const COleDateTime& date) const;
    CRect GetRectPrint(const COleDateTime& date) const;
    CRect GetRectEdit(const COleDateTime& date) const;
    CRect GetRectText(const COleDateTime& date) const;
    BOOL IsVisibleDraw(const COleDateTime& date) const;
    void SetVisibleDraw(BOOL bVisible, const COleDateTime& date);
    BOOL IsVisiblePrint(const COleDateTime& date) const;
    void SetVisiblePrint(BOOL bVisible, const COleDateTime& date);
    BOOL IsTextTruncated(const COleDateTime& date) const;
    void ResetDraw();
    void ResetPrint();
    CRect GetVisibleRectDraw(BOOL bFirst) const;
    BOOL PointInRectDraw(const CPoint& point) const;
    BOOL PointInRectText(const CPoint& point) const;
    BOOL SetRectEditFromPoint(const CPoint& point);
    void AdjustToolTipRect(CRect& rect, BOOL bVertical) const;
    void SetPrinter(CZaraPlannerPrint* pPrinter) { m_pPrinter = pPrinter; }
    CZaraPlannerPrint* GetPrinter() const { return m_pPrinter; }
    // The views' own switch: pieces of consecutive days may merge.
    CZaraAppointmentDSExMap& GetDrawMap() { return m_mapDraw; }
    const CZaraAppointmentDSMap& GetPrintMap() const { return m_mapPrint; }
    CZaraAppointmentDSMap& GetPrintMap() { return m_mapPrint; }
    CWnd* GetInplaceEdit() const;

    // Back to a plain, unselected appointment; the interval, texts and
    // colours stay. Owned objects are not freed here.
    void ResetContent();

    // An interval given finish first is taken in order.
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
    // An occurrence the user changed (views mark it while it is moved).
    void SetRecurrenceException(BOOL bException) { m_bRecurrenceException = bException; }
    void SetRecurrenceID(DWORD dwID) { m_dwRecurrenceID = dwID; }
    DWORD GetRecurrenceID() const { return m_dwRecurrenceID; }
    const COleDateTime& GetRecurrenceDate() const { return m_dtRecurrence; }

    // The occurrence of a master on a date of its series (caller owns);
    // null for a missing master, an occurrence or a master without id.
    static CZaraAppointment* CreateRecurrenceClone(const CZaraAppointment* pMaster, const COleDateTime& date);
    // Whether SetProperties can read every value of a list: the text, the
    // colours and the flag must convert to their fields' types (a value
    // that is no date already reads as no date).
    static BOOL CanTakeProperties(const CZaraAppointmentPropertyList& props);

private:
    // The reading half of Serialize.
    void LoadFrom(CArchive& ar);
    // A run of days with its own rectangle, or the single rectangle.
    void SetRectOn(CZaraAppointmentDSMap& map, CRect& rectSingle, const CRect& rect, const COleDateTime& date);
    const CZaraAppointmentDrawStructEx* FindDraw(const COleDateTime& date) const;
    static BOOL UsesSingle(const CZaraAppointmentDSMap& map, const COleDateTime& date);

    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    CString m_strDescription;
    CList<int, int> m_lstImages;
    COLORREF m_clrBackground = CLR_DEFAULT;
    COLORREF m_clrDuration = CLR_DEFAULT;
    COLORREF m_clrForeground = CLR_DEFAULT;
    BOOL m_bSelected = FALSE;
    BOOL m_bAllDay = FALSE;
    CRect m_rectDraw;
    CRect m_rectPrint;
    CRect m_rectEdit;
    CRect m_rectText;
    BOOL m_bVisibleDraw = TRUE;
    BOOL m_bVisiblePrint = TRUE;
    BOOL m_bTextTruncated = FALSE;
    CZaraAppointmentDSExMap m_mapDraw;
    CZaraAppointmentDSMap m_mapPrint;
    CZaraAppointmentEdit* m_pInplaceEdit = nullptr;
    BOOL m_bRecurrence = FALSE;
    DWORD m_dwRecurrenceID = 0;
    BOOL m_bRecurrenceClone = FALSE;
    COleDateTime m_dtRecurrence;
    BOOL m_bRecurrenceException = FALSE;
    CZaraRecurrence* m_pRecurrence = nullptr;
    CZaraPlannerPrint* m_pPrinter = nullptr;
    UINT m_nResourceID = 0;
    CString m_strStart;
    CString m_strFinish;
};
