#pragma once
// What stands for the container's frame window while a server document is
// active in place: attached to the container's window (which it never
// owns), it carries the dock manager for the server's bars there and
// renegotiates the container's border space whenever they move.

#include "CZaraDockManager.h"
#include "CZaraFrameDockSite.h"

#include <afxole.h>

class CZaraMiniFrameWnd;

class CZaraOleCntrFrameWnd : public COleCntrFrameWnd, public CZaraFrameDockSite {
    DECLARE_DYNAMIC(CZaraOleCntrFrameWnd)
public:
    explicit CZaraOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    ~CZaraOleCntrFrameWnd() override;

    virtual BOOL ShowAllControlBars(BOOL bShow);
    // Border negotiation with the container through the active document.
    void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    virtual BOOL OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // ---- the dock-site interface
    CZaraDockManager* GetDockManager() override { return &m_dockManager; }
    using CZaraFrameDockSite::AddControlBar;
    using CZaraFrameDockSite::DockControlBar;
    using CZaraFrameDockSite::GetControlBar;
    void RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL bDestroy = FALSE,
                                         BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                                         CZaraBaseControlBar* pBarReplacement = nullptr) override;
    void DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr) override;
    BOOL OnMoveMiniFrame(CWnd* pMiniFrame) override;

    // Its idle update, the framework's first and then its bars'; the
    // in-place frame's idle update runs it too.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    CZaraDockManager m_dockManager;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    DECLARE_MESSAGE_MAP()
};
