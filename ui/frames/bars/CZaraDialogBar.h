#pragma once
// A docking pane whose client area is a dialog made from a template: data
// exchange, the library's dialog behaviour (look-aware background and
// control colours, group frames, info tips, tooltips, control layout,
// access-key underlines) and scrolling of the content when the pane is
// smaller than the template.

#include <afxext.h>

#include "CZaraDlgImpl.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGestureBase.h"

class CZaraDialogBar : public CZaraDockingControlBar {
    DECLARE_SERIAL(CZaraDialogBar)
public:
    CZaraDialogBar();
    ~CZaraDialogBar() override;

    // Creates the pane from the dialog template nIDTemplate.
    BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, BOOL bHasGripper, UINT nIDTemplate, UINT nStyle, UINT nID,
                DWORD dwTabbedStyle = 0x20,
                DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE |
                                          DARO_CBRS_AUTOHIDE);
    using CZaraDockingControlBar::Create;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // ActiveX controls of the template: the information is kept for a
    // control manager of the module.
    virtual BOOL SetOccDialogInfo(void* pOccDialogInfo)
    {
        m_pOccDialogInfo = pOccDialogInfo;
        return TRUE;
    }

    // ---- the docking pane's hooks
    void DrawCaption(CDC* pDC, CRect rectCaption) override;
    void OnChangeActiveState() override;
    void UpdateScrollRanges() override;
    BOOL CanScrollHorz(BOOL bTowardStart) const override;
    BOOL CanScrollVert(BOOL bTowardStart) const override;
    // Low byte the horizontal scroll code, high byte the vertical one
    // (0xFF none).
    void OnScroll(UINT nScrollCode) override;
    CSize GetScrollOffset() const override { return m_ptScrollPos; }
    BOOL OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;

    virtual void AdjustControlsLayout() { m_Impl.AdjustControlsLayout(); }
    // Moves the content by delta within [0, range] and the children with it.
    virtual void ScrollBy(const CSize* pDelta);

    CZaraDlgImpl& GetImpl() { return m_Impl; }
    CSize GetScrollRange() const { return m_sizeScrollRange; }
    CSize GetContentSize() const { return m_sizeContent; }

    BOOL m_bScrollable;
    CSize m_sizeScrollLine;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // The press goes to the pane (caption, its buttons, scroll buttons)
    // rather than to the dialog.
    BOOL IsPaneHit(CPoint ptClient, BOOL bDoubleClick);
    // One direction of a scroll code: the distance to move.
    int ScrollDistance(UINT nCode, int nPos, int nLine, int nPage, int nContent) const;

    CZaraDlgImpl m_Impl;
    CPoint m_ptScrollPos;
    CSize m_sizeScrollRange;
    CSize m_sizeContent;
    BOOL m_bInScrollUpdate;
    void* m_pOccDialogInfo;
};
