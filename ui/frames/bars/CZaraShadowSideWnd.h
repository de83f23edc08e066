#pragma once
// One side of a drop shadow: a layered popup owned by the shadowed window,
// lying against one of its edges. It never takes activation; over a
// resizable owner it shows the sizing cursors and hands left clicks to the
// owner as non-client clicks, so the shadow works as a wide sizing border.

#include <afxwin.h>

class CZaraShadowManager;

class CZaraShadowSideWnd : public CWnd {
public:
    // nSide: 0 left, 1 top, 2 right, 3 bottom.
    CZaraShadowSideWnd(CZaraShadowManager* pManager, int nSide);
    ~CZaraShadowSideWnd() override;

    virtual BOOL Create();
    // Moves the window against its side of the owner; with hdwp the move
    // joins the deferred batch.
    void Reposition(HDWP hdwp);
    void RebuildBitmap();
    void UpdateLayered(BOOL bForce);
    // The sizing code the owner should see for a press at ptScreen.
    int HitTest(CPoint ptScreen);

    int GetSide() const { return m_nSide; }
    CSize GetLastSize() const { return m_sizeLast; }
    CBitmap& GetBitmap() { return m_bmpShadow; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CZaraShadowManager* m_pManager;
    int m_nSide;
    CSize m_sizeLast;
    CBitmap m_bmpShadow;
};
