#pragma once
// The library's date and time picker: an owner-drawn push button showing a
// row of separately editable parts (day, month, year, hour, minute, second,
// AM/PM) in the order of the user's locale, optionally led by a check box
// (the value may be absent) and followed by a drop-down calendar button and
// a spin button. Every change the user makes is told to the parent as
// WM_COMMAND (id, BN_CLICKED).

#include "COleDateTime.h"
#include "CZaraSpinButtonCtrl.h"
#include "ZaraLookCalendarColors.h"

#include "afxwin.h"

class CZaraCalendar;

class CZaraDateTimeCtrl : public CButton {
    DECLARE_DYNAMIC(CZaraDateTimeCtrl)
public:
    // Part types.
    enum { PartNone = 0, PartCheck = 1, PartDay, PartMonth, PartYear, PartHour, PartMinute, PartAmPm, PartSecond };
    // State bits of SetState.
    enum {
        ShowSpin = 0x01, ShowDate = 0x02, ShowTime = 0x04, ShowCheck = 0x08, ShowDropDown = 0x10,
        Hours24 = 0x20, Checked = 0x40, Hours24FromLocale = 0x80, ShowSeconds = 0x100
    };
    enum { kMaxParts = 8 };

    CZaraDateTimeCtrl();
    ~CZaraDateTimeCtrl() override;

    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }

    // ---- value
    // 0 while unchecked; the date or the time part is taken from now or 0
    // when it is not shown.
    DATE GetDate();
    // Ticks or unticks a check box by the value; no notification.
    void SetDate(DATE date);
    // Within the allowed range (each bound ignored while zero).
    BOOL IsDateAllowed(const COleDateTime& date) const;
    static int DaysInMonth(int nMonth, int nYear);

    // ---- settings
    // Each masked bit sets its setting from the flags; neither date nor
    // time means both.
    void SetState(DWORD dwFlags, DWORD dwMask);
    DWORD GetState() const;
    void SetAutoResize(BOOL bAutoResize);
    void SetTextColor(COLORREF color, BOOL bRedraw = TRUE);
    void SetBackgroundColor(COLORREF color, BOOL bRedraw = TRUE);
    void SetVisualManagerMode(BOOL bOn);
    BOOL IsVisualManagerMode() const { return m_bVisualManagerStyle; }
    void RecalcLayout();
    // The parts after the check box as drawn, with their separators.
    virtual CString FormatValue();
    virtual void ReleaseDropDownButton();
    virtual void ToggleCalendar();
    virtual void OnDateChanged();
    // The calendar's pick (a null date: closed without one).
    void CloseCalendar(const COleDateTime& date);
    BOOL IsDropDownShown() const { return m_pWndCalendar != nullptr; }
    CZaraCalendar* GetCalendar() const { return m_pWndCalendar; }

    // ---- parts
    int GetPartCount() const { return m_iPartsNumber; }
    int GetPartType(int nIndex) const { return nIndex >= 0 && nIndex < m_iPartsNumber ? m_arPartsOrder[nIndex] : 0; }
    CRect GetPartRect(int nIndex) const
    {
        return nIndex >= 0 && nIndex < kMaxParts ? CRect(m_arPartRects[nIndex]) : CRect();
    }
    int GetSelectedPart() const { return m_iPartNum; }
    int GetSelectedPartType() const { return m_CurrPartType; }
    CString GetPartText(int nType);
    BOOL IsChecked() const { return m_bIsChecked; }
    CRect GetDropDownRect() const { return m_rectDropButton; }
    CRect GetCheckBoxRect() const { return m_rectCheck; }
    CRect GetTextRect() const { return m_rectText; }
    CZaraSpinButtonCtrl& GetSpin() { return m_wndSpin; }
    const COleDateTime& GetValue() const { return m_Date; }
    void SetMinDate(const COleDateTime& date) { m_MinDate = date; }
    void SetMaxDate(const COleDateTime& date) { m_MaxDate = date; }

    // ---- keyboard editing
    void StepPart(int iDelta);
    void SelectNextPart();
    void SelectPrevPart();
    void SetPartToLimit(BOOL bFirst);
    void TypeDigit(int nDigit);
    void TypeMonthLetter(UINT nKey);
    void TypeAmPmLetter(UINT nKey);
    void ToggleCheck();

    // 0 short month name, 1 long, 2 number, -1 from the locale.
    int m_monthFormat;
    // -1 the locale's order; else 0 month-day-year, 1 day-month-year,
    // 2 year-month-day.
    int m_iDateOrder;
    BOOL m_b2DigitsInYear;
    int m_maxYear2Digits;
    int m_nFirstDayOfWeek;
    // The locale answers the control reads (tests replace it).
    typedef int (*PFNGETLOCALEINFO)(LCTYPE lcType, LPWSTR lpszData, int cchData);
    static PFNGETLOCALEINFO s_pfnGetLocaleInfo;

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point) {}
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point) {}
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void AdjustControl(CRect rectClient);
    void BuildParts();
    void CalcPartRects(CDC* pDC);
    void CalcSampleDate(CDC* pDC);
    int HitTestPart(CPoint point) const;
    void DrawCheckBox(CDC* pDC, UINT uiState);
    void DrawDropDownButton(CDC* pDC, UINT uiState);
    // The separator drawn after the part at the index (none after the last).
    CString GetSeparator(int nIndex) const;
    CString GetDrawnPartText(int nType, const COleDateTime& date);
    CString LocaleString(LCTYPE lcType) const;
    void SelectPart(int nIndex);
    // Stores an accepted new value, repaints the text and notifies; FALSE
    // when the parent ended the control on the notice.
    BOOL ApplyValue(const COleDateTime& date);
    void EnableSpin();
    // The value's fields, changed by the editing operations.
    struct Fields {
        int y, m, d, h, mi, s;
    };
    Fields GetFields() const;
    HFONT GetDrawFont() const;

    BOOL m_bCheckBoxIsVisible;
    BOOL m_bDropButtonIsVisible;
    BOOL m_bShowDate;
    BOOL m_bShowTime;
    BOOL m_bSpinButtonIsVisible;
    BOOL m_bAutoResize;
    BOOL m_bVisualManagerStyle;
    HFONT m_hFont;
    CRect m_rectCheck;
    CRect m_rectDropButton;
    CRect m_rectText;
    COleDateTime m_Date;
    COleDateTime m_MinDate;
    COleDateTime m_MaxDate;
    int m_CurrPartType;
    int m_iPartNum;
    BOOL m_bIsCheckBoxPart;
    BOOL m_bIsChecked;
    int m_arPartsOrder[kMaxParts];
    RECT m_arPartRects[kMaxParts];
    int m_iPartsNumber;
    BOOL m_b24Hours;
    BOOL m_bHours24FromLocale;
    BOOL m_bShowSeconds;
    BOOL m_bIsFocused;
    CString m_strDateSeparator;
    CString m_strTimeSeparator;
    int m_iPrevDigit;
    CZaraSpinButtonCtrl m_wndSpin;
    CZaraCalendar* m_pWndCalendar;
    BOOL m_bDropButtonIsPressed;
    BOOL m_bMouseOnDropButton;
    BOOL m_bMouseOnCheckBox;
    int m_iControlWidth;
    int m_iControlHeight;
    CString m_strAM;
    CString m_strPM;
    COleDateTime m_dateSample;
    int m_iYearPos;
    BOOL m_bCreatedByCreate;
    COLORREF m_colorText;
    COLORREF m_colorBackground;
    BOOL m_bIsTracking;
    BOOL m_bInLayout;
    // Set while the window is being destroyed: closing the drop-down then
    // must not hand the focus to a window on its way out.
    BOOL m_bDestroying = FALSE;
    int m_nCalendarOption1;
    int m_nCalendarOption2;
    ZaraCalendarColors m_CalendarColors;
};
