#pragma once
#include "CZaraPlannerViewDay.h"

// The timeline: the shown days side by side from left to right, each cut
// into one column per time-scale step, the resources of a multi-resource
// storage as rows across them named in a column at the left, and above
// them the day captions and the time scale. Each appointment is one bar in
// its resource's row; bars that overlap stack downwards.
class CZaraPlannerViewSchedule : public CZaraPlannerViewDay {
    DECLARE_DYNCREATE(CZaraPlannerViewSchedule)
public:
    CZaraPlannerViewSchedule();

    UINT GetCurrentResourceID() const override;
    BOOL SetCurrentResourceID(UINT nID, BOOL bRedraw, BOOL bNotify) override;
    BOOL UpdateResources() override;
    void OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView) override;
    COleDateTime GetDateFromPoint(const CPoint& point) const override;
    UINT GetResourceFromPoint(const CPoint& point) const override;
    CRect GetRectFromDate(const COleDateTime& date) const override;
    void GetCaptionFormatStrings(CStringArray& arFormats) override;
    void AdjustRects(CDC* pDC, const CRect& rectControl) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void AdjustScrollbars() override;
    CRect GetRect() const override;
    CString GetViewName() const override;
    // A pixel offset here: where the first view hour starts, scrolled.
    int GetFirstVisibleRow() const override;

    // Placement.
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bMultiRow) override;
    void CheckUpDownIcons(BOOL bMultiRow) override;
    void AddUpDownRect(UINT nFlags, const CRect& rectCell) override;
    BOOL EnsureVisible(CZaraAppointment* pApp, BOOL bPartialOK) override;

    // Painting.
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rectClip) override;
    BYTE OnDrawAppointments(CDC* pDC, const CRect& rectClip, const COleDateTime& date) override;
    void OnDrawUpDownIcons(CDC* pDC) override;
    int OnDrawHeader(CDC* pDC, const CRect& rectBand, int nStep) override;
    void OnDrawDayCaptions(CDC* pDC, const CRect& rectBand) override;
    void OnDrawDurationBars(CDC* pDC) override;
    void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) override;
    virtual void OnDrawResourceCaptions(CDC* pDC, const CRect& rectColumn);

    // The time scale and the current-time marker.
    BOOL OnTimer(UINT_PTR nIDEvent) override;
    BOOL IsCurrentTimeVisible() const override;
    void OnDrawTimeBar(CDC* pDC, const CRect& rectBand, BOOL bShowTimeLine) override;

    // Input.
    int HitTest(const CPoint& point) override;
    int HitTestArea(const CPoint& point) override;
    int HitTestAppointment(const CPoint& point) override;
    DROPEFFECT GetDragOverEffect(DWORD dwKeyState, const CPoint& point) override;
    BOOL OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL HasScrollBar(int nBar) const override { return nBar == SB_HORZ || nBar == SB_VERT; }
    BOOL CanCaptureAppointment(int nHitCode) const override { return CanCaptureSides(nHitCode); }
    BOOL IsHeaderScrollBarEnabled() const override { return FALSE; }
    int GetSortMode() const override { return 2; }

    BOOL IsHourlyTimeScale() const;
    int GetColumnWidth() const { return m_nColumnWidth; }
    const CRect& GetResourcesRect() const { return m_rectResources; }

    BOOL m_bShowResources = TRUE;

protected:
    // The rows to lay out: the view's, or one row over the day rectangles
    // for the control's current resource when it has none.
    void GetRows(ResourceArray& rows) const;
    // Bars of one stretch of a list in a row: placed, then stacked.
    void PlaceRow(const AppointmentArray& apps, INT_PTR nFrom, INT_PTR nTo, const XResource& row);
    int GetSlotsPerDay() const;
    int GetDayWidth() const { return GetSlotsPerDay() * m_nColumnWidth; }
    // A scroll position asked by a scroll code, in steps of nLine pixels;
    // FALSE for codes it does not know.
    BOOL ScrollTarget(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar, int nLine, int nPosNow, int nPage, int nMax,
                      int& nNew) const;

    // A captured bar's new start or finish for the date under the mouse.
    void ResizeCaptured(const CPoint& point, const COleDateTime& date);

    int m_nColumnWidth = 0;
    CRect m_rectResources;
    UINT m_CurrentResourceID = 0;
};
