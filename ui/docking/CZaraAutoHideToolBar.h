#pragma once
// The small bar on an auto-hide dock bar that holds the buttons of
// auto-hidden panes. Hovering a button for a moment (or clicking it, when
// the dock manager asks for clicks) slides its pane out. It deletes itself
// with its window, which goes with its last button.

#include "CZaraControlBar.h"

class CZaraAutoHideButton;
class CZaraDockingControlBar;

class CZaraAutoHideToolBar : public CZaraControlBar {
    DECLARE_DYNCREATE(CZaraAutoHideToolBar)
public:
    CZaraAutoHideToolBar();
    ~CZaraAutoHideToolBar() override;

    // ---- overrides of the control bar
    CSize CalcLengthLayout(int nLength, BOOL bVert) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    BOOL IsShownInBarsMenu() const override { return FALSE; }
    void SetActiveInGroup(BOOL bActive) override;
    BOOL OnShowControlBarMenu(CPoint /*point*/) override { return FALSE; }

    // ---- its buttons
    CZaraAutoHideButton* AddAutoHideWindow(CZaraDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    BOOL RemoveAutoHideButton(CZaraDockingControlBar* pAutoHideWnd);
    void ShowAutoHideWindow(CZaraDockingControlBar* pAutoHideWnd, BOOL bShow, BOOL bDelay);
    void UpdateVisibility();
    int GetVisibleCount() const;
    CZaraAutoHideButton* FindButton(CZaraDockingControlBar* pAutoHideWnd) const;
    void UnSetAutoHideMode(CZaraDockingControlBar* pFirstBarInGroup);
    CZaraDockingControlBar* GetFirstAutoHideWindow() const;
    // Visible top buttons first, then visible buttons, in order.
    CZaraAutoHideButton* ButtonFromPoint(CPoint pt) const;
    const CObList& GetButtons() const { return m_lstButtons; }
    CZaraAutoHideButton* GetHighlightedButton() const { return m_pHighlightedButton; }
    BOOL IsActiveInGroup() const { return m_bActiveInGroup; }
    BOOL IsFirstInGroup() const { return m_bFirstInGroup; }
    BOOL IsLastInGroup() const { return m_bLastInGroup; }
    // The group flags a loaded docking state gives the toolbar.
    void SetGroupFlags(BOOL bFirst, BOOL bLast, BOOL bActive)
    {
        m_bFirstInGroup = bFirst;
        m_bLastInGroup = bLast;
        m_bActiveInGroup = bActive;
    }

    static CRuntimeClass* m_pButtonRTC;
    static int m_nHoverDelay;

protected:
    void PostNcDestroy() override;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CObList m_lstButtons;
    CZaraAutoHideButton* m_pLastButton;
    CZaraAutoHideButton* m_pHighlightedButton;
    BOOL m_bHoverTimerPending;
    UINT_PTR m_nHoverTimerId;
    BOOL m_bRecalcSize;
    BOOL m_bTrackingLeave;
};
