#pragma once
#include "CZaraPlannerView.h"

class CZaraAppointmentBaseMultiStorage;

#include <vector>

// The day view: consecutive days side by side, each a column of time rows
// under a band of day captions and a band for appointments of a whole day
// or longer, with a time bar at the left that labels the hours. The base
// of the work-week, full-week, multi-resource and schedule views.
class CZaraPlannerViewDay : public CZaraPlannerView {
    DECLARE_DYNCREATE(CZaraPlannerViewDay)
public:
    enum { NowTimerID = 1974, NowTimerPeriod = 60000 };

    CZaraPlannerViewDay();
    ~CZaraPlannerViewDay() override;

    // Index, in rows from midnight, of the row at the top of the time area.
    virtual int GetFirstVisibleRow() const;
    virtual BOOL IsCurrentTimeVisible() const;
    virtual void OnDrawDayCaptions(CDC* pDC, const CRect& rectBand);
    virtual void OnDrawAllDayArea(CDC* pDC, const CRect& rectBand);
    virtual void OnDrawTimeLine(CDC* pDC, const CRect& rect);
    virtual void OnDrawTimeBar(CDC* pDC, const CRect& rectTimeBar, BOOL bShowTimeLine);
    virtual void OnDrawDurationBars(CDC* pDC);
    virtual void AddAllDayUpDownIcons(UINT nFlags, const CRect& rectCell);
    virtual COleDateTime GetNextDateStart() const;
    virtual COleDateTime GetPrevDateStart() const;

    // Appointment placement: timed boxes side by side in their columns,
    // long bars stacked in the all-day band.
    void AdjustAppointments() override;
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullOnly) override;
    void ClearUpDownRects() override;
    void CheckUpDownIcons(BOOL bDownOnly) override;
    void AddUpDownRect(UINT nFlags, const CRect& rectCell) override;
    BOOL EnsureVisible(CZaraAppointment* pApp, BOOL bPartialOK) override;
    BOOL EnsureDateVisible(const COleDateTime& date, BOOL bPartialOK) override;
    // 0 first view hour, 1 last, 2 and 3 the working day's start and end,
    // 4 and 5 the first and last timed appointment, 6 and 7 the earliest
    // start and latest end among them, 8 now.
    BOOL EnsureTargetVisible(int nTarget, BOOL bPartialOK) override;
    // Painting: time rows, duration bars, the all-day band, the time bar,
    // the appointments (selected ones last), icons and captions.
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rectArea) override;
    BYTE OnDrawAppointments(CDC* pDC, const CRect& rectArea, const COleDateTime& date) override;
    // A timed box in its column or a bar (piece) in the all-day band.
    void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) override;
    void OnDrawUpDownIcons(CDC* pDC) override;
    const CArray<CRect, CRect&>& GetAllDayUpIcons() const { return m_arAllDayUpIcons; }
    const CArray<CRect, CRect&>& GetAllDayDownIcons() const { return m_arAllDayDownIcons; }

    // Layout.
    void AdjustRects(CDC* pDC, const CRect& rectControl) override;
    void AdjustDayRects() override;
    void AdjustScrollbars() override;
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void GetCaptionFormatStrings(CStringArray& arFormats) override;
    CRect GetRectFromDate(const COleDateTime& date) const override;
    COleDateTime GetDateFromPoint(const CPoint& point) const override;
    CRect GetRect() const override;
    BOOL IsDrawShadow() const override { return TRUE; }
    BOOL IsHeaderScrollBarEnabled() const override { return TRUE; }
    CString GetViewName() const override { return L"Day View"; }

    // Dates, selection and the current-time marker.
    void SetDate(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;
    COleDateTime CalculateDateStart(const COleDateTime& date) const override;
    BOOL IsDateInSelection(const COleDateTime& date) const override;
    void SetSelection(const COleDateTime& anchor, const COleDateTime& moving, BOOL bRedraw) override;
    COleDateTimeSpan GetMinimumSpan() const override;
    void OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView) override;
    void OnDeactivate(CZaraPlannerManagerCtrl* pPlanner) override;
    BOOL OnTimer(UINT_PTR nIDEvent) override;
    void StartNowTimer(BOOL bTick);
    void StopNowTimer(BOOL bTick);

    // The time scale.
    int GetTimeDeltaMinutes() const;
    int GetFirstViewHour() const;
    int GetLastViewHour() const;
    int GetViewHourCount() const { return GetLastViewHour() - GetFirstViewHour() + 1; }
    int GetRowCount() const { return GetViewHourCount() * 60 / GetTimeDeltaMinutes(); }
    // The control's working day, 0 without a control: with bRaw its own
    // hours, else the current resource's where the storage keeps them; the
    // View ones kept within the shown hours.
    int GetFirstWorkingHour(BOOL bRaw) const;
    int GetFirstWorkingMinute(BOOL bRaw) const;
    int GetLastWorkingHour(BOOL bRaw) const;
    int GetLastWorkingMinute(BOOL bRaw) const;
    int GetFirstViewWorkingHour() const;
    int GetFirstViewWorkingMinute() const;
    int GetLastViewWorkingHour() const;
    int GetLastViewWorkingMinute() const;

    const CRect& GetTimeBarRect() const { return m_rectTimeBar; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetAllDayHeight() const { return m_nAllDayHeight; }
    BOOL IsWholeDaySelected(int nDay) const;
    BOOL IsNowTimerRunning() const { return m_nNowTimer != 0; }

    // Input: areas of points, keyboard moves of the selected time,
    // whole-day selection in the caption and all-day bands.
    int HitTestArea(const CPoint& point) override;
    int HitTest(const CPoint& point) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnMouseMove(UINT nFlags, CPoint point) override;
    DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point) override;
    // The copies go into the all-day band as all-day appointments, into
    // the time rows as timed ones; dragChanged is 2 when the view must be
    // laid out again, 1 when placing the appointments will do.
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void StartEditAppointment(CZaraAppointment* pApp) override;


    // The resource rows of the views that show resources side by side or
    // one under another; the day view itself has none.
    typedef CArray<XResource, const XResource&> ResourceArray;
    const ResourceArray& GetResources() const { return m_arResources; }
    int FindResourceIndex(UINT nID) const;

    // Where the current time comes from (tests put a clock in place).
    typedef COleDateTime (*NowReader)();
    static void SetNowReader(NowReader pfnNow);  // null: the C run time's
    static COleDateTime GetNow();

protected:
    static BOOL RectsMeet(const CRect& a, const CRect& b);
    // The row of a time of day in a column.
    CRect GetRowRect(const CRect& column, const COleDateTime& value) const;
    // The stretch of a list (sorted by resource first) that holds a
    // resource's appointments: [nFrom, nTo), empty when it has none.
    static void FindRun(const AppointmentArray& apps, UINT nID, INT_PTR& nFrom, INT_PTR& nTo);
    // The control's storage when it keeps several resources.
    CZaraAppointmentBaseMultiStorage* GetMultiStorage() const;
    // The rows made to follow the storage's resources; TRUE when anything
    // changed.
    BOOL ReadResources(const CZaraAppointmentBaseMultiStorage& storage);
    // A view that shows every resource, activated: the storage's current
    // resource, left there by a view of one, becomes the view's, and the
    // control puts the storage back on all resources.
    void TakeStorageResource();
    // A new current resource: stored, shown at once when asked, and told
    // to the control's parent when asked.
    BOOL ChangeCurrentResource(UINT& nCurrent, UINT nID, BOOL bRedraw, BOOL bNotify);
    // The view's name after the current resource's, when it has one.
    CString NameWithResource(const CString& strView) const;
    // One day's caption, in the band's font; a caption of two parts side by
    // side shows only the day number bold on the first of a month.
    void DrawDayCaptionCell(CDC* pDC, const CRect& rect, const COleDateTime& day, BOOL bSelected);
    // Everything the view paints but its caption band.
    void PaintBelowCaptions(CDC* pDC);
    // The areas: time bar, caption band (with rows of its own below the
    // day captions), all-day band of so many rows, and the time rows.
    void LayoutAreas(const CRect& rectControl, int nExtraCaptionRows, int nAllDayRows);
    // The most long appointments on one shown day (both lists).
    int CountAllDayRows() const;
    // Counts, per shown day, the long appointments of a stretch of a list.
    void CountAllDayDays(const AppointmentArray& apps, INT_PTR nFrom, INT_PTR nTo, std::vector<int>& counters) const;
    // Timed appointments of a stretch of a list on one day, in a column,
    // and the long ones seen.
    void PlaceDay(const AppointmentArray& apps, INT_PTR nFrom, INT_PTR nTo, int nDay, const CRect& column,
                  AppointmentArray& arLong);
    void SpreadOverlaps(AppointmentArray& day, const COleDateTime& date, int nLeft, int nRight);
    void StackLongAppointments(const AppointmentArray& arLong);
    // A column of time rows: a day's, or a part of it; working rows from
    // nWorkStart up to nWorkEnd (rows from midnight); the selection shows
    // only where bSelection is set. Every column after the first gets a
    // separator at its left edge.
    struct TimeColumn {
        CRect rect;
        int nDay;
        UINT nResource;
        int nWorkStart;
        int nWorkEnd;
        BOOL bSelection;
    };
    void DrawTimeColumns(CDC* pDC, const CRect& rectArea, const std::vector<TimeColumn>& columns);
    // Where and in what colour a day's duration strip of an appointment
    // goes; no column: none.
    virtual const CRect* GetDurationColumn(CZaraAppointment* pApp, int nDay) const;
    virtual COLORREF GetDurationStripColor(CZaraAppointment* pApp);
    // One row at the working start of the first shown day.
    void SelectWorkingStart();
    // The selection of whole days from the anchor's day to a day.
    void SelectWholeDays(const COleDateTime& day, BOOL bExtend);
    static BOOL IsDayBandCode(int nCode);
    // The current-time marker of the time bar; empty when not shown.
    CRect GetTimeLineRect(const CRect& rectTimeBar) const;
    // The icons of hidden appointments of a cell, per cell or at the time
    // bar (at nUpTop and above nDownBottom).
    void PlaceUpDownIcons(UINT nFlags, const CRect& rectCell, CArray<CRect, CRect&>& arUp,
                          CArray<CRect, CRect&>& arDown, int nUpTop, int nDownBottom);
    // Scrolls rows (or all-day rows) so that a rectangle comes into view.
    BOOL ScrollIntoView(const CRect& rect, const CRect& area, int nStep, BOOL bHeader);

    CRect m_rectTimeBar;
    int m_nCaptionHeight = 0;
    int m_nAllDayHeight = 0;
    CArray<CRect, CRect&> m_arAllDayUpIcons;
    CArray<CRect, CRect&> m_arAllDayDownIcons;
    COleDateTime m_dtNow;
    UINT_PTR m_nNowTimer = 0;
    CArray<BOOL, BOOL> m_arWholeDaySelected;
    ResourceArray m_arResources;
};
