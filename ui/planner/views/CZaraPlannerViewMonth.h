#pragma once
#include "CZaraPlannerView.h"

// The month view: whole weeks in rows, one column per day of the week
// (the weekend may share one), a header strip naming the days and an
// optional week bar at the left. Appointments are stacked in lanes; a long
// one keeps its lane along a week row.
class CZaraPlannerViewMonth : public CZaraPlannerView {
    DECLARE_DYNCREATE(CZaraPlannerViewMonth)
public:
    CZaraPlannerViewMonth();

    // The day-of-week names of the header strip, and the week captions.
    virtual void OnDrawWeekDayNames(CDC* pDC, const CRect& rectStrip);
    virtual void OnDrawWeekBar(CDC* pDC, const CRect& rectBar);

    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    int OnDrawHeader(CDC* pDC, const CRect& rect, int nColumnWidth) override;
    int HitTestArea(const CPoint& point) override;
    int GetWeekFromPoint(const CPoint& point) const override;
    DROPEFFECT GetDragOverEffect(DWORD dwKeyState, const CPoint& point) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The caption text of a cell of that width (the month on the first
    // cell and on the first of a month, the year on 1 January).
    CString GetDayCaption(CDC* pDC, const COleDateTime& date, BOOL bFirstCell, int cxCell) const;
    // The date pictures of a week caption's range: the start's and the
    // end's within one month, and both ends' across two months.
    void GetWeekRangeFormats(CDC* pDC, CString& strFirst, CString& strSecond, CString& strThird);
    // The number of the week that starts on a date.
    int GetWeekNumber(const COleDateTime& start, const COleDateTime& end) const;
    COleDateTime CalculateDateStart(const COleDateTime& date) const override;
    // Always whole days.
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw) override;
    void SetDate(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;
    void SetCompressWeekend(BOOL bCompress) override;
    BOOL IsCompressWeekend() const override { return m_bCompressWeekend; }
    void SetDrawTimeFinish(BOOL bDraw) override;
    BOOL IsDrawTimeFinish() const override { return m_bDrawTimeFinish; }
    void SetDrawTimeAsIcons(BOOL bDraw) override;
    BOOL IsDrawTimeAsIcons() const override { return m_bDrawTimeAsIcons; }
    void SetWeekBarStyle(int nStyle) override;
    int GetWeekBarStyle() const override { return m_nWeekBarStyle; }
    void GetCaptionFormatStrings(CStringArray& arFormats) override;
    void AdjustRects(CDC* pDC, const CRect& rectControl) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void AdjustScrollbars() override;
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnScroll(UINT, UINT, BOOL) override { return FALSE; }
    void OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView) override;
    BOOL CanCaptureAppointment(int nHitCode) const override;
    void AddUpDownRect(UINT nFlags, const CRect& rectDay) override;
    CString GetViewName() const override { return L"Month View"; }

    int GetHeaderHeight() const { return m_nHeaderHeight; }
    int GetWeekBarWidth() const { return m_nWeekBarWidth; }
    int GetDayCount() const { return m_nDayCount; }
    const CArray<CRect, CRect&>& GetWeekCaptionRects() const { return m_arWeekCaptionRects; }

protected:
    // The week start of a date; never a Sunday with the weekend compressed.
    COleDateTime GetWeekStartOf(const COleDateTime& date) const;
    int GetFirstColumnDay() const;
    void SetRange(const COleDateTime& first);

    int m_nHeaderHeight = 0;
    int m_nWeekBarWidth = 0;
    int m_nDayCount = 35;
    BOOL m_bDrawTimeFinish = TRUE;
    BOOL m_bDrawTimeAsIcons = FALSE;
    BOOL m_bCompressWeekend = TRUE;
    int m_nWeekBarStyle = 0;
    CArray<CRect, CRect&> m_arWeekCaptionRects;
};
