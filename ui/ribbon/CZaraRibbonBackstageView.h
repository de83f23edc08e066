#pragma once
// The window of the backstage view: a child of the frame below the top of
// the ribbon bar that hosts the backstage panel as a panel menu bar does,
// without a popup around it. While it shows, the frame's other children are
// hidden and the ribbon is in backstage mode; Escape or WM_CLOSE ends it
// and the object deletes itself.

#include "CZaraRibbonPanelMenuBar.h"

class CZaraRibbonBackstageView : public CZaraRibbonPanelMenuBar {
    DECLARE_DYNAMIC(CZaraRibbonBackstageView)
public:
    CZaraRibbonBackstageView(CZaraRibbonBar* pRibbonBar, CZaraRibbonPanel* pPanel);
    ~CZaraRibbonBackstageView() override;

    BOOL IsBackstageMode() const override { return TRUE; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The view keeps its highlight; the ribbon learns the focus went back.
    void CancelHighlight() override;

    // Covers the frame's client area below the top of the ribbon bar and
    // takes the focus; FALSE when the window could not be made.
    virtual BOOL Create();
    // The backstage view that holds the window, or null.
    static CZaraRibbonBackstageView* FromChild(CWnd* pWnd);
    // The frame's client area from the top of the ribbon bar (plus the
    // bar's backstage offset), in the frame's client coordinates.
    BOOL GetViewRect(CRect& rect) const;
    // Hides the frame's other children and puts the ribbon in backstage
    // mode, or brings both back.
    // FALSE: a handler it called out to closed the frame, and the view.
    virtual BOOL OnShowBackstage(BOOL bShow);

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnCancelMode();
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

    // Hides a child of the frame; a status bar is told the hide is ours.
    static void HideChild(CWnd* pChild);

    // The frame's children this view hid, shown again when it goes.
    CList<HWND, HWND> m_lstHiddenWindows;
    // Set once the window was made: from then on the view deletes itself.
    BOOL m_bOwnsItself = FALSE;
    // The window that had the focus before the view took it; it gets it back.
    HWND m_hwndPrevFocus = nullptr;
    // The focus was in the view when its window was hidden on the way out.
    BOOL m_bFocusWhenHidden = FALSE;
    // The view gave the ribbon bar WS_CLIPSIBLINGS and takes it back.
    BOOL m_bBarClipSet = FALSE;
};
