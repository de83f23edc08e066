#pragma once
#include "CZaraPlannerView.h"

// The week view: seven days in six cells of two columns, Saturday and
// Sunday sharing one; each cell a caption strip over a list of the day's
// appointments. The scroll bar moves the view a week at a time.
class CZaraPlannerViewWeek : public CZaraPlannerView {
    DECLARE_DYNCREATE(CZaraPlannerViewWeek)
public:
    CZaraPlannerViewWeek();

    COleDateTime CalculateDateStart(const COleDateTime& date) const override;
    // Always whole days.
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw) override;
    void SetDate(const COleDateTime& date) override;
    void SetDrawTimeFinish(BOOL bDraw) override;
    BOOL IsDrawTimeFinish() const override { return m_bDrawTimeFinish; }
    void SetDrawTimeAsIcons(BOOL bDraw) override;
    BOOL IsDrawTimeAsIcons() const override { return m_bDrawTimeAsIcons; }
    void GetCaptionFormatStrings(CStringArray& arFormats) override;
    void AdjustRects(CDC* pDC, const CRect& rectControl) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void AdjustScrollbars() override;
    int HitTestArea(const CPoint& point) override;
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnScroll(UINT, UINT, BOOL) override { return FALSE; }
    void OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView) override;
    BOOL CanCaptureAppointment(int nHitCode) const override;
    void AddUpDownRect(UINT nFlags, const CRect& rectDay) override;
    CString GetViewName() const override { return L"Week View"; }


protected:
    BOOL m_bDrawTimeFinish = TRUE;
    BOOL m_bDrawTimeAsIcons = FALSE;
};
