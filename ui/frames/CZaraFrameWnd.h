#pragma once
// The library's single-document frame: an MFC frame that carries the menu
// bar, toolbars, docking bars, status bar and look-drawn caption. It holds
// one frame implementation and one dock manager and forwards nearly every
// message, its key and command routing, its layout and its state loading
// to them. Bars reach it through the dock-site interface.

#include "CZaraDockManager.h"
#include "CZaraFrameDockSite.h"
#include "CZaraFrameImpl.h"

#include <afxext.h>

class COleClientItem;
class CZaraControlBar;
class CZaraDockingControlBar;
class CZaraMiniFrameWnd;
class CZaraPopupMenu;
class CZaraPopupMenuBar;
class CZaraToolbarButton;
class CZaraToolbarMenuButton;
class CZaraMenuBar;

class CZaraFrameWnd : public CFrameWnd, public CZaraFrameDockSite {
    DECLARE_DYNCREATE(CZaraFrameWnd)
public:
    CZaraFrameWnd();
    ~CZaraFrameWnd() override;

    // ---- hooks with library defaults
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    virtual BOOL OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame);
    virtual void AdjustClientArea();
    virtual COleClientItem* GetInPlaceActiveItem();
    virtual BOOL OnShowPopupMenu(CZaraPopupMenu* pMenuPopup);
    virtual BOOL OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId);
    virtual void OnClosePopupMenu(CZaraPopupMenu* pMenuPopup);
    virtual BOOL DrawMenuItemImage(CDC* pDC, CZaraToolbarMenuButton* pMenuButton, const CRect& rectImage);
    // Paints a popup's side strip; the library's frames leave it as it is.
    virtual void OnDrawMenuSideStrip(CDC* pDC, CZaraPopupMenu* pMenuPopup, CRect rectStrip);
    virtual BOOL GetMenuButtonToolInfo(CZaraToolbarButton* pButton, TOOLINFO* pTI);
    virtual BOOL GetToolTipTextForButton(CZaraToolbarButton* pButton, CString& strText);
    virtual void OnPopupMenuNotify(CZaraMenuBar* pMenuBar, CZaraPopupMenu* pMenuPopup, CZaraPopupMenu* pParentPopup);
    virtual BOOL AllowTearOffMenu(CZaraPopupMenu* pMenuPopup, CZaraPopupMenuBar* pMenuBar);
    // Asked before a torn-off popup becomes a floating toolbar.
    virtual BOOL OnTearOffMenu(CZaraPopupMenu* pMenuPopup, CZaraControlBar* pBar);
    virtual BOOL ShowAllControlBars(BOOL bShow);
    virtual BOOL CanCloseMiniFrame(CZaraMiniFrameWnd* pMiniFrame);
    virtual BOOL CanCloseDockingBar(CZaraDockingControlBar* pBar);
    virtual HICON GetFileMenuIcon(CObject* pElement, const CString& strPath, BOOL bLarge);

    // ---- MFC overrides
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    void DelayUpdateFrameMenu(HMENU hMenuAlt) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;

    // ---- the dock-site interface: forwarded to the dock manager
    CZaraDockManager* GetDockManager() override { return &m_dockMgr; }
    using CZaraFrameDockSite::AddControlBar;
    using CZaraFrameDockSite::DockControlBar;
    using CZaraFrameDockSite::GetControlBar;
    BOOL OnMoveMiniFrame(CWnd* pMiniFrame) override;
    BOOL OnCloseMiniFrame(CWnd* pMiniFrame) override;
    void AddTearOffBar(CWnd* pBar) override;
    void RemoveTearOffBar(CWnd* pBar) override;

    void ShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    // Asked by every popup menu before it shows (NULL: none is active).
    BOOL ShowPopupMenu(CZaraPopupMenu* pMenuPopup);

    BOOL IsInClose() const { return m_bInClose; }
    BOOL IsClosing() override { return m_bInClose; }

    CZaraFrameImpl m_frameImpl;
    CZaraDockManager m_dockMgr;
    BOOL m_bLastSizeMaximized;
    BOOL m_bMinimized;
    // Set while the frame closes; docking bars skip their frame refresh.
    BOOL m_bInClose;
    BOOL m_bNextPaneCommands;
    // In the top-level frame: the frame that shows print preview.
    CFrameWnd* m_pPrintPreviewFrame;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The window's default processing of the message being handled, for
    // the shared frame implementation's message steps.
    CZaraFrameImpl::DefaultProc DefaultProcessing()
    {
        return [this] { return Default(); };
    }

    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnterSizeMove();
    afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostPreviewFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDwmCompositionChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPowerBroadcast(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeBackstageHighlighting(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDPIChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
