#pragma once
// A month calendar: one or more months in a grid, each with a caption
// between two scroll arrows, abbreviated day names, six rows of days,
// optional week numbers and an optional Today button. It runs as a child
// window or as a topmost popup with a shadow that deletes itself. Dates are
// whole days (midnight); the null date (0) is no date and is never drawn.

#include <afxtempl.h>

#include "CZaraButton.h"
#include "ZaraLookCalendarColors.h"
#include "COleDateTime.h"
#include "afxwin.h"

class COleDataObject;
class CZaraDateTimeCtrl;
class CZaraMonthPickerWnd;
class CZaraShadowWnd;

// Sent to the calendar's owner when its selection changed: wParam the
// control id, lParam the calendar's window.
extern const UINT ZARA_CALENDAR_ON_SELCHANGED;

class CZaraCalendar : public CWnd {
    DECLARE_SERIAL(CZaraCalendar)
public:
    enum { ID_TODAY_BUTTON = 101 };
    // The nine colours of ZaraCalendarColors by position.
    enum {
        CLR_CAPTION, CLR_CAPTION_TEXT, CLR_SELECTION, CLR_SELECTION_TEXT, CLR_TODAY, CLR_BACKGROUND, CLR_TEXT,
        CLR_INACTIVE_TEXT, CLR_LINE
    };

    CZaraCalendar();
    ~CZaraCalendar() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual void OnDraw(CDC* pDC);

    // ---- planner appointments dropped on a day (points in client
    // coordinates); they act only with an attached planner control. The
    // effects are DROPEFFECT values.
    virtual DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point);
    // The planner is kept with its window: once that window is gone (the
    // planner destroyed or deleted) the calendar has no planner. Attach a
    // planner whose window exists.
    void SetAttachedPlanner(CWnd* pPlanner);
    // NULL when none is attached or its window is gone.
    CWnd* GetAttachedPlanner() const;
    // The day cell framed as drag feedback; empty when none.
    const CRect& GetDragFeedbackRect() const { return m_rectDragFeedback; }
    virtual void DrawMonth(CDC* pDC, CRect rect, int nMonthIndex);

    // ---- settings (each lays out again and redraws)
    // Negative: the user locale's.
    void SetFirstDayOfWeek(int nDay);
    int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; }
    void SetFirstWeekOfYear(int nRule);
    void SetShowTodayButton(BOOL bShow = TRUE);
    BOOL IsTodayButtonShown() const { return m_bShowTodayButton; }
    void SetShowWeekNumbers(BOOL bShow = TRUE);
    void EnableVisualManagerStyle(BOOL bEnable = TRUE);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    // The null date restores the widest range; only the visible range and
    // the painting change.
    void SetMinDate(const COleDateTime& date);
    void SetMaxDate(const COleDateTime& date);
    const COleDateTime& GetMinDate() const { return m_MinDate; }
    const COleDateTime& GetMaxDate() const { return m_MaxDate; }
    void SetStretchedMode(BOOL bSet) { m_bStretchedMode = bSet; }
    void RecalcLayout(BOOL bRedraw = TRUE);

    // ---- selection and marked days
    // The day alone is selected and shown.
    void SetDate(const COleDateTime& date);
    COleDateTime GetDate() const { return GetFirstSelectedDate(); }
    // The day becomes selected (added with bAdd in multiple selection);
    // the view scrolls to it. Days outside the allowed range are ignored.
    void SelectDate(const COleDateTime& date, BOOL bAdd = FALSE, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    BOOL UnselectDate(const COleDateTime& date, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    void ClearSelection(BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    // Multiple selection only.
    void SetSelectedDates(const CList<double, double&>& lstDates, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    void GetSelectedDates(CList<double, double&>& lstDates) const;
    COleDateTime GetFirstSelectedDate() const;
    int GetSelectedCount() const { return (int)m_SelectedDays.GetCount(); }
    BOOL IsDateSelected(const COleDateTime& date) const;
    BOOL IsDateMarked(int nYear, int nMonth, int nDay) const;
    BOOL IsDateMarked(const COleDateTime& date) const { return IsDateMarked(date.GetYear(), date.GetMonth(), date.GetDay()); }
    // Keeps only the days of the months shown now.
    void SetMarkedDates(const CArray<double, double&>& arDates, BOOL bRedraw = TRUE);
    void SetMultipleSelection(BOOL bMultiple = TRUE, BOOL bWeekSnapping = FALSE);
    BOOL IsMultipleSelection() const { return m_bMultipleSelection; }
    void ShiftSelection(const COleDateTimeSpan& span);
    // The first day of the week that holds the date.
    COleDateTime GetWeekStart(const COleDateTime& date) const;
    void InvalidateDate(const COleDateTime& date);
    // The first shown month moves by one within the allowed range.
    void ScrollToPrevMonth();
    void ScrollToNextMonth();
    // The month becomes the first shown one, the selection carried into view.
    void ShowMonth(int nYear, int nMonth);
    HWND GetMonthPicker() const { return m_hwndMonthPicker; }
    // A calendar dropped down as a popup (under a date-time control) whose
    // window is open: the mouse wheel goes to it wherever the cursor is.
    BOOL IsDroppedDown() const { return m_bDeleteOnDestroy && ::IsWindow(GetSafeHwnd()); }
    int GetFirstMonth() const { return m_nFirstMonth; }
    int GetFirstYear() const { return m_nFirstYear; }

    virtual void OnSelectionChanged();
    // A day was picked (null: closed without a choice).
    virtual void OnDatePicked(const COleDateTime& date);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- geometry (client coordinates)
    BOOL GetMonthRect(int nMonthIndex, CRect& rect) const;
    COleDateTime GetMonthDate(int nMonthIndex) const;
    int GetMonthIndex(int nYear, int nMonth) const;
    int GetMonthRectByMonth(int nYear, int nMonth, CRect& rect) const;
    void GetDayRects(int nMonthIndex, CRect rects[42], int& nFirstDayColumn, int& nPrevDays) const;
    BOOL GetDayRect(int nYear, int nMonth, int nDay, CRect& rect) const;
    // The date under the point: nAdjacent -1 and 1 for a day of the month
    // before or after; null outside the cells and the allowed range.
    COleDateTime HitTestDate(CPoint pt, int& nAdjacent, CRect* pRectCell = nullptr) const;
    COleDateTime HitTestCurrentMonthDate(CPoint pt) const;
    COleDateTime HitTestWeekNumber(CPoint pt, BOOL bWeekColumnOnly) const;
    int HitTestMonthCaption(CPoint pt, CRect& rect) const;

    int GetMonthCount() const { return m_nMonths; }
    int GetColumns() const { return m_nColumns; }
    CSize GetMonthSize() const { return CSize(m_nMonthWidth, m_nMonthHeight); }
    CSize GetCellSize() const { return CSize(m_nCellWidth, m_nCellHeight); }
    // Space around the month block of a popup or stretched calendar.
    CSize GetGaps() const { return CSize(m_nHorzGap, m_nVertGap); }
    const COleDateTime& GetFirstVisibleDate() const { return m_FirstVisibleDate; }
    const COleDateTime& GetLastVisibleDate() const { return m_LastVisibleDate; }
    const CStringArray& GetDayNames() const { return m_arDayNames; }
    const CArray<int, int&>& GetFirstWeekNumbers() const { return m_arFirstWeekNumbers; }
    const CRect& GetPrevArrowRect() const { return m_rectPrev; }
    const CRect& GetNextArrowRect() const { return m_rectNext; }
    CZaraButton& GetTodayButton() { return m_btnToday; }
    // The date-time control this drop-down belongs to, or null.
    CZaraDateTimeCtrl* GetOwnerDateTime() const;
    CFont* SelectFont(CDC* pDC, BOOL bBold);

    // The current date and time; NULL restores the system clock.
    typedef COleDateTime (*PFNNOW)();
    static void SetNowFunction(PFNNOW pfn);
    static COleDateTime Now();

    int m_nDayNameLength;
    int m_nKeepRunTimeLocale;
    ZaraCalendarColors m_Colors;
    BOOL m_bColorsFixed;

protected:
    friend class CZaraMonthPickerWnd;

    COleDateTime DayOf(int nYear, int nMonth, int nDay) const;
    COleDateTime MonthStart(int nMonthIndex) const;
    int FirstColumnOf(const COleDateTime& date) const;
    COLORREF Color(int nIndex, COLORREF clrFallback) const;
    void PlacePopup();
    void BringSelectionIntoView();
    void RedrawMonthsArea();
    // The dragged range as selected days: lo and hi, snapped to weeks when due.
    void GetDragRange(COleDateTime& lo, COleDateTime& hi) const;

    void PostNcDestroy() override;

    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnPrint(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetFont(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnToday();
    DECLARE_MESSAGE_MAP()

    CMap<double, double&, int, int> m_SelectedDays;
    CMap<double, double&, int, int> m_MarkedDays;
    HFONT m_hFont;
    CFont m_fontBold;
    int m_nHorzMargin;
    int m_nVertMargin;
    BOOL m_bStretchedMode;
    BOOL m_bShowWeekNumbers;
    BOOL m_bVisualManagerStyle;
    int m_nMonthWidth;
    int m_nMonthHeight;
    int m_nMonths;
    int m_nColumns;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nFirstMonth;
    int m_nFirstYear;
    int m_nFirstDayOfWeek;
    int m_nFirstWeekRule;
    CStringArray m_arDayNames;
    CRect m_rectPrev;
    CRect m_rectNext;
    BOOL m_bShowTodayButton;
    CZaraButton m_btnToday;
    COleDateTime m_FirstVisibleDate;
    COleDateTime m_LastVisibleDate;
    COleDateTime m_MinDate;
    COleDateTime m_MaxDate;
    int m_nVertGap;
    int m_nHorzGap;
    int m_nLeftInset;
    int m_nRightInset;
    CArray<int, int&> m_arFirstWeekNumbers;
    CRect m_rectMonths;
    HWND m_hwndMonthPicker;
    BOOL m_bDeleteOnDestroy;
    BOOL m_bCreating = FALSE;  // inside the drop-down's CreateEx
    // The window that dropped the calendar down (a date-time control).
    HWND m_hwndDropDownOwner = nullptr;
    CZaraShadowWnd* m_pShadow;
    BOOL m_bMultipleSelection;
    BOOL m_bWeekSnapping;
    COleDateTime m_DragEnd;
    COleDateTime m_DragAnchor;
    BOOL m_bWeekDrag;
    BOOL m_bDragIsWeeks;
    BOOL m_bSelChanged;
    BOOL m_bArrowSlow;
    int m_nArrowRepeat;
    int m_nPressedArrow;
    CRect m_rectPressedArrow;
    BOOL m_bKeepSelectionInView;
    CWnd* m_pWndPlanner = nullptr;  // not owned: read through GetAttachedPlanner
    HWND m_hwndPlanner = nullptr;
    CRect m_rectDragFeedback = CRect(0, 0, 0, 0);

private:
    // Draws the feedback frame at rect (empty: none), erasing the one at
    // rectLast.
    void DrawDragFeedback(const CRect& rect, const CRect& rectLast);
};
