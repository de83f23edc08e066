#pragma once
// The planner control of the tests: a view put in place by hand, and the
// image size and drag state set directly.
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerView.h"

#include <functional>

class TestPlannerCtrl : public CZaraPlannerManagerCtrl {
public:
    // In place of the day view the window made.
    void Install(CZaraPlannerView* pView)
    {
        if (m_pCurrentView != nullptr && m_pCurrentView != pView)
            m_pCurrentView->OnDeactivate(this);
        if (m_pViews[DARO_PLANNER_TYPE_DAY] != pView)
            delete m_pViews[DARO_PLANNER_TYPE_DAY];
        m_pViews[DARO_PLANNER_TYPE_DAY] = pView;
        m_pCurrentView = pView;
        pView->planner = this;
        pView->OnActivate(this, nullptr);
    }
    void SetTypeValue(int nType) { m_Type = nType; }
    void SetImageSize(int cx, int cy) { m_sizeImage = {cx, cy}; }
    void SetDragState(BOOL bDragDrop, DROPEFFECT effect)
    {
        m_bDragDrop = bDragDrop;
        m_dragEffect = effect;
    }
    AppointmentArray& Query() { return m_arQueryApps; }
    CZaraPlannerDropSource& DropSource() { return m_DropSource; }
    void SetCaptured(BOOL bCaptured) { m_bCaptured = bCaptured; }
    static CLIPFORMAT& ClipboardFormat() { return m_ClipboardFormat; }
    static void SetFirstDayOfWeek(int nDay) { m_nFirstDayOfWeek = nDay; }  // 1 Sunday .. 7 Saturday
    int GetToolTipCount() const { return m_nToolTipCount; }
    BOOL HasToolTip() const { return m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr; }
    // The answer to the views' hook when set; the control's own otherwise.
    std::function<BOOL(INT_PTR, INT_PTR, INT_PTR)> hook;
    BOOL OnPlannerHook(INT_PTR a, INT_PTR b, INT_PTR c) override
    {
        return hook ? hook(a, b, c) : CZaraPlannerManagerCtrl::OnPlannerHook(a, b, c);
    }
    // The owner's answer about time slots when set; the control's own otherwise.
    std::function<int(UINT, const COleDateTime&, const COleDateTime&, ZARA_PLANNER_TIMESLOT_COLORS*)> slotColors;
    int OnGetTimeSlotColors(UINT nResourceID, const COleDateTime& start, const COleDateTime& finish,
                            ZARA_PLANNER_TIMESLOT_COLORS* pColors) override
    {
        return slotColors ? slotColors(nResourceID, start, finish, pColors)
                          : CZaraPlannerManagerCtrl::OnGetTimeSlotColors(nResourceID, start, finish, pColors);
    }
};
