#pragma once
#include "CZaraPlannerViewDay.h"

// The day view for several resources: every day column split into one
// cell per resource of the multi-resource storage, in resource order, with
// the names in a row under the day captions. Each resource has its own
// working hours, all-day cells and appointments; the selection shows in
// the current resource's cells only, and a click makes a resource current.
class CZaraPlannerViewMulti : public CZaraPlannerViewDay {
    DECLARE_DYNCREATE(CZaraPlannerViewMulti)
public:
    CZaraPlannerViewMulti();
    ~CZaraPlannerViewMulti() override;

    UINT GetCurrentResourceID() const override { return m_CurrentResourceID; }
    BOOL SetCurrentResourceID(UINT nID, BOOL bRedraw, BOOL bNotify) override;
    // Takes the storage's resources, names and working days; TRUE when
    // anything changed.
    BOOL UpdateResources() override;
    // Takes the storage's current resource as its own when it has none,
    // so that the storage answers for every resource.
    void OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView) override;
    UINT GetResourceFromPoint(const CPoint& point) const override;
    CRect GetRectFromDate(const COleDateTime& date) const override;
    void AdjustRects(CDC* pDC, const CRect& rectControl) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void AdjustCaptionFormat(CDC* pDC) override;
    int HitTestArea(const CPoint& point) override;
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rectArea) override;
    void AddToolTips() override;
    CString GetToolTipText(const CPoint& point) override;
    CString GetViewName() const override;
    void OnDrawAllDayArea(CDC* pDC, const CRect& rectBand) override;
    virtual void OnDrawResourceCaptions(CDC* pDC, const CRect& rectRow);

protected:
    const CRect* GetDurationColumn(CZaraAppointment* pApp, int nDay) const override;
    COLORREF GetDurationStripColor(CZaraAppointment* pApp) override;
    // The most long appointments of one resource on one shown day.
    int CountResourceAllDayRows() const;

    UINT m_CurrentResourceID = 0;
};
