#pragma once
#include "CZaraPlannerManagerCtrl.h"
#include "afxext.h"
#include "afxwin.h"

// A document/view host for a planner: the view's client area is one
// planner control. Edit commands and the time-change message go to the
// control; its notifications become virtual calls an application
// overrides, each consenting by default.
class CZaraPlannerManagerView : public CView {
    DECLARE_DYNCREATE(CZaraPlannerManagerView)
public:
    CZaraPlannerManagerView();
    ~CZaraPlannerManagerView() override;

    CZaraPlannerManagerCtrl& GetPlanner() { return m_pWndPlanner != nullptr ? *m_pWndPlanner : m_wndPlanner; }

    void OnDraw(CDC* pDC) override;
    // The printing steps go to the control, which prints its current view.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    virtual int HitTest(const CPoint& point);
    virtual void OnAddAppointment(CZaraAppointment* pApp);
    virtual LRESULT OnBeforeAddAppointment(CZaraAppointment* pApp);
    virtual LRESULT OnBeforeUpdateAppointment(CZaraAppointment* /*pApp*/) { return 0; }
    virtual void OnUpdateAppointment(CZaraAppointment* /*pApp*/) {}
    virtual void OnUpdateAllAppointments() {}
    virtual LRESULT OnRemoveAppointment(CZaraAppointment* /*pApp*/) { return 0; }
    virtual void OnRemoveAllAppointments() {}
    virtual BOOL OnBeforeSelectAppointment(CZaraAppointment* /*pApp*/, BOOL /*bSelect*/) { return TRUE; }
    virtual void OnSelectAppointment(CZaraAppointment* /*pApp*/, BOOL /*bSelect*/) {}
    virtual void OnDropAppointments() {}
    virtual void OnDragAppointments(DROPEFFECT /*dropEffect*/) {}
    virtual BOOL OnBeginChangeOperation(int /*nOperation*/) { return TRUE; }
    virtual void OnEndChangeOperation(int /*nOperation*/, BOOL /*bResult*/) {}
    virtual void OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) {}
    virtual void OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}
    virtual void OnSelectTimeInterval(const COleDateTime& /*start*/, const COleDateTime& /*finish*/) {}
    virtual BOOL OnIconUpDownClick(BOOL /*bUp*/) { return FALSE; }
    virtual BOOL OnDayCaptionClick() { return FALSE; }
    virtual BOOL OnWeekCaptionClick() { return FALSE; }
    virtual void OnTypeChanged(int /*nOldType*/, int /*nNewType*/) {}
    virtual void OnDateChanged() {}
    virtual void OnResourceIDChanged() {}
    virtual int OnGetTimeSlotColors(UINT /*nResourceID*/, const COleDateTime& /*start*/,
                                    const COleDateTime& /*finish*/, ZARA_PLANNER_TIMESLOT_COLORS* /*pColors*/)
    {
        return 0;
    }

protected:
    BOOL HasPlannerWindow() { return GetPlanner().GetSafeHwnd() != nullptr; }

    CZaraPlannerManagerCtrl m_wndPlanner;
    CZaraPlannerManagerCtrl* m_pWndPlanner = nullptr;
    // Set by a derived view before the window is made: a control class
    // derived from the planner control.
    CRuntimeClass* m_pPlannerClass = nullptr;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEditCopy();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnEditCut();
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnTimeChange();
    afx_msg LRESULT OnPlannerAdd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerBeforeUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerUpdatedAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerRemove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerRemoveAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerBeforeSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerTypeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDateChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerResourceChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerKeyDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerIconUpDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDayCaption(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerWeekCaption(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDrop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDrag(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerBeginChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerEndChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
