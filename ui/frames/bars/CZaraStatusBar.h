#pragma once
// The status bar: a control bar along a frame's bottom edge divided into
// panes that show a text, an icon or animation, or a progress indicator.
// The first pane of id 0 is the message pane: the window-text messages
// read and write it, so menu prompts and the idle message appear there.
// Painting goes through the current look.

#include "CZaraControlBar.h"
#include "CZaraStatusBarPaneInfo.h"

#ifndef SBPS_NOBORDERS
#define SBPS_NOBORDERS 0x00000100
#define SBPS_POPOUT 0x00000200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000
#endif

class CZaraStatusBar : public CZaraControlBar {
    DECLARE_DYNAMIC(CZaraStatusBar)
public:
    CZaraStatusBar();
    ~CZaraStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return m_nElementCount; }
    int CommandToIndex(UINT nID) const;
    // 255 on a bar of fewer panes: the first stretch pane.
    CZaraStatusBarPaneInfo* GetPaneRecord(int nIndex) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    CString GetPaneText(int nIndex) const;
    virtual BOOL SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL bUpdate = TRUE);
    void SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate = TRUE, BOOL bAlphaBlend = FALSE);
    void SetPaneAnimation(int nIndex, HIMAGELIST hImageList, UINT nFrameRate = 500, BOOL bUpdate = TRUE,
                          BOOL bAlphaBlend = FALSE);
    CString GetTipText(int nIndex) const;
    void SetTipText(int nIndex, LPCWSTR lpszTipText);
    void SetTipDescription(int nIndex, LPCWSTR lpszDescription);
    void InvalidatePaneContent(int nIndex);
    CZaraStatusBarPaneInfo* HitTest(CPoint ptClient) const;
    HFONT GetCurrentFont() const;
    CRect GetSizeBoxRect() const { return m_rectSizeBox; }
    int GetSizeBoxWidth() const { return m_cxSizeBox; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    virtual BOOL GetExtendedArea(CRect& rect) const;
    virtual void OnDrawPane(CDC* pDC, CZaraStatusBarPaneInfo* pPane);
    virtual void OnPaneRectChanged(int /*nIndex*/, LPCRECT /*lpRectOld*/) {}

    virtual void RecalcLayout();
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

    BOOL m_bPaneDoubleClick;
    BOOL m_bDrawExtendedArea;
    BOOL m_bNoLookNotify;

protected:
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void UpdateTooltips();
    CZaraStatusBarPaneInfo* Panes() const { return static_cast<CZaraStatusBarPaneInfo*>(m_pElementBuffer); }
    // The child id of an accessibility call as a pane index; -1 for the bar, -2 for none.
    int AccPaneIndex(const VARIANT& varChild) const;
    // Repaints the pane's inside (or its icon part) at once; answers the rectangle.
    CRect InvalidatePanePart(int nIndex, BOOL bIconOnly);

    HFONT m_hFont;
    int m_cxSizeBox;
    CRect m_rectSizeBox;
    CToolTipCtrl* m_pToolTip;
};
