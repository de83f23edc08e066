#pragma once
// The dialog class of the whole UI: a CDialog with a background colour or
// picture, the visual manager's look for itself and its controls,
// automatic control layout with a size box, a stored placement, a
// backstage-page mode and a hosted popup mode in which OK and Cancel
// report once to the control that opened it. The work is done by its
// embedded CZaraDlgImpl.

#include "afxwin.h"
#include "CZaraButton.h"
#include "CZaraClosePopupDialogImpl.h"
#include "CZaraDlgImpl.h"
#include "CZaraLocalResource.h"
#include "CZaraToolBarImages.h"

class CZaraDialog : public CDialog {
    DECLARE_DYNCREATE(CZaraDialog)
    friend class CZaraDlgImpl;

public:
    CZaraDialog();
    CZaraDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    CZaraDialog(LPCTSTR lpszTemplateName, CWnd* pParent = nullptr);
    ~CZaraDialog() override;

    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    BOOL SetBackgroundImage(UINT uiBmpResId, BackgroundPlacement placement = BACKGR_TILE, BOOL bRepaint = TRUE);
    BOOL EnableVisualManagerStyle(BOOL bEnable = TRUE, BOOL bNCArea = FALSE,
                                  const CList<UINT, UINT>* plstNonSubclassedItems = nullptr);
    BOOL EnableLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr, BOOL bResizeBox = TRUE);
    void EnableGroupsDrawing(BOOL bEnable = TRUE);
    void EnableDragClientArea(BOOL bEnable = TRUE) { m_DialogImpl.EnableDragClientArea(bEnable); }
    BOOL Expand(BOOL bExpand = TRUE);
    // The expandable bottom area: its toggle control, heights, the toggle's
    // texts for both states and the windows that live in it.
    void SetExpander(CWnd* pButton, int nExpandHeight, int nFooterHeight, LPCTSTR lpszCollapsedText = nullptr,
                     LPCTSTR lpszExpandedText = nullptr);
    void AddExpandWindow(HWND hwnd) { m_lstExpandWindows.AddTail(hwnd); }
    BOOL IsExpanded() const { return m_bExpanded; }

    BOOL IsVisualManagerStyle() const { return m_DialogImpl.IsVisualManagerStyle(); }
    CZaraControlsLayout* GetLayout() { return m_DialogImpl.GetLayout(); }
    LPCTSTR GetTemplateName() const { return m_lpszTemplateName; }
    BOOL HasBackgroundBrush() const { return m_brBackground.GetSafeHandle() != nullptr; }

    // Hosted popup mode: the adaptor is owned and told once of OK or Cancel.
    void SetClosePopupImpl(CZaraClosePopupDialogImpl* pImpl) { m_pClosePopupImpl = pImpl; }

    virtual void AdjustControlsLayout() { m_DialogImpl.AdjustControlsLayout(); }
    virtual void OnBeforeExpand() {}
    virtual void OnAfterExpand() {}
    virtual void OnRTLChanged(BOOL bIsRTL);
    virtual BOOL IsEmbedded() const { return FALSE; }
    virtual BOOL SetPlacement(WINDOWPLACEMENT& wp) { return m_DialogImpl.SetPlacement(wp); }
    virtual void OnDrawBackstageFormImage(CDC*, RECT) {}
    virtual int GetBackstageStripWidth() { return 0; }
    // The picture of the frame's ribbon bar behind a backstage page, at the
    // same place as over the bar, so that it runs on from the bar.
    virtual void OnDrawBackstageImage(CDC* pDC, RECT rect);
    // The popup menu open over the dialog (null: closed); the mouse hook
    // lives while one is recorded.
    virtual BOOL SetActiveMenu(CZaraPopupMenu* pMenu)
    {
        m_DialogImpl.SetActiveMenu(pMenu);
        return TRUE;
    }

    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) override;
    INT_PTR DoModal() override;
    void PreInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    CZaraDlgImpl m_DialogImpl;
    BOOL m_bUseLibraryResources;
    BOOL m_bIsBackstagePage;
    BOOL m_bCancelCaptureOnInit;
    BOOL m_bNoShadow;
    // The backstage form's picture and where it goes (set by backstage form items).
    CRect m_rectFormImage;
    CZaraToolBarImages* m_pFormImage;

protected:
    void CommonInit();
    void TellAdaptor(BOOL bOK);

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    afx_msg LRESULT OnDwmCompositionChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnPowerBroadcast(WPARAM wp, LPARAM);
    afx_msg LRESULT OnDpiChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnThemeChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnSetText(WPARAM, LPARAM);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wp, LPARAM);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnNeedToolTipText(UINT nId, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CBrush m_brBackground;
    BOOL m_bMaximized;
    CZaraClosePopupDialogImpl* m_pClosePopupImpl;
    BOOL m_bParentClosed;
    BOOL m_bExpanded;
    CList<HWND, HWND> m_lstExpandWindows;
    CWnd* m_pExpandButton;
    CZaraButton m_btnExpand;
    int m_nExpandHeight;
    int m_nFooterHeight;
    CString m_strCollapsedText;
    CString m_strExpandedText;
    BOOL m_bShowFooter;
    CZaraLocalResource* m_pLocalResource;
};
