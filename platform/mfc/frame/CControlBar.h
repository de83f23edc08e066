#pragma once
// Control bar: a child of a frame laid out along one of its edges by the
// frame's RecalcLayout (WM_SIZEPARENT), updated at idle time through the
// frame's command routing.

#include "CFrameWnd.h"

class CControlBarInfo;

// The inside of a bar: one pixel less on each side whose CBRS_BORDER_* bit
// dwBorderStyle has, then the border widths, turned a quarter for a
// vertical bar (the top and bottom widths go to the left and right).
void AfxDeflateBarRect(CRect& rect, DWORD dwBorderStyle, BOOL bHorz, int cxLeft, int cyTop, int cxRight,
                       int cyBottom);

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // CBRS_* bits: alignment, borders, tooltips, floating.
    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle);
    BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    virtual BOOL IsVisible() const;
    CFrameWnd* GetDockingFrame() const;
    int GetCount() const { return m_nCount; }

    // Size the bar asks for: bStretch gives the full length of the edge.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // The client area less the borders and gripper.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    virtual void DoPaint(CDC* pDC);
    // Idle update of the bar's items through pTarget's routing.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual void DelayShow(BOOL bShow);

    void GetBarInfo(CControlBarInfo* pInfo);
    void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd);

    void PostNcDestroy() override;

    DWORD m_dwStyle;
    CFrameWnd* m_pDockSite;
    CWnd* m_pDockBar;
    BOOL m_bAutoDelete;
    int m_cxLeftBorder, m_cxRightBorder;
    int m_cyTopBorder, m_cyBottomBorder;
    int m_nMRUWidth;
    int m_nCount;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
