#pragma once
// The library's MDI child frame. Like the other frames it embeds a frame
// implementation, for its look-drawn caption, and a dock manager, for bars
// docked inside the child (they do not float). It lives in the MDI client
// of a CZaraMDIFrameWnd; a child without WS_SYSMENU is a tabbed child: it
// has no caption menu, fills the MDI client and is shown maximised, and
// its rectangle as a captioned child is kept for when it gets one again.

#include "CZaraDockManager.h"
#include "CZaraFrameDockSite.h"
#include "CZaraFrameImpl.h"
#include "CZaraMDITabProxyWnd.h"

#include <afxext.h>

class CZaraDockingControlBar;
class CZaraMDIFrameWnd;
class CZaraMiniFrameWnd;
class CZaraTabWnd;

class CZaraMDIChildWnd : public CMDIChildWnd, public CZaraFrameDockSite {
    DECLARE_DYNCREATE(CZaraMDIChildWnd)
public:
    CZaraMDIChildWnd();
    ~CZaraMDIChildWnd() override;

    // ---- hooks with library defaults
    void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    virtual BOOL OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame);
    // The label, icon and colours of the child's MDI tab; (COLORREF)-1 is
    // automatic.
    virtual CString GetTitleForTab();
    virtual HICON GetIconForTab();
    virtual COLORREF GetColorForTab();
    virtual COLORREF GetTextColorForTab();
    virtual BOOL WantsTab();
    virtual BOOL CanShowOnWindowList();
    // The active document's path (empty without one). When ppState is not
    // NULL it receives a serialisable state object of the window's own for
    // the stored layout (NULL for none); the caller deletes it. The layout
    // hands it back to the frame's OpenDocumentWindow or OpenAnotherView on
    // the next start.
    virtual CString GetRestoreName(CObject** ppState);
    // Label and description of the child in the windows navigator; the
    // icon is the tab's and is not to be destroyed.
    virtual HICON GetNavigatorInfo(CString& strLabel, CString& strDescription, HICON& hIcon, BOOL& bDestroyIcon);
    // The child is listed in the windows navigator.
    virtual BOOL IsShownInNavigator() { return TRUE; }
    // The child may be dragged out of its frame by its tab.
    virtual BOOL CanTearOff();
    virtual BOOL CloseBackstageView(CZaraMDIFrameWnd* pMDIFrame);
    virtual void AdjustClientArea();

    // ---- the child's own taskbar tab (a tabbed child on Windows 7 and
    // later): a hidden proxy window registered with the shell
    virtual void RegisterTaskbarTab(CZaraMDIChildWnd* pInsertBefore = nullptr);
    virtual void UnregisterTaskbarTab(BOOL bResetClip = TRUE);
    // The application's own previews; NULL: the library draws them.
    virtual HBITMAP OnGetTaskbarThumbnail(int /*cx*/, int /*cy*/) { return nullptr; }
    virtual HBITMAP OnGetTaskbarLivePreview(BOOL /*bActive*/, CPoint& /*ptOffset*/) { return nullptr; }
    virtual void ActivateFromTaskbar();
    virtual void OnTaskbarTabActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual int OnTaskbarTabMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    virtual void OnTaskbarTabClose();
    // The window whose picture the previews show.
    virtual CWnd* GetTaskbarPreviewWnd();
    // Clips the frame's own thumbnail to rect (screen; empty: no clip).
    virtual BOOL SetTaskbarThumbnailClip(CRect rect);
    virtual void SetTaskbarIcon(HICON hIcon);
    virtual CRect GetTaskbarThumbnailClipRect();
    virtual BOOL IsTaskbarTabAllowed() { return TRUE; }
    BOOL IsTaskbarTabsEnabled();
    BOOL HasTaskbarTab() const { return m_wndTaskbarTab.GetSafeHwnd() != nullptr; }
    BOOL InvalidateTaskbarPreview();
    void SetTaskbarTabOrder(CZaraMDIChildWnd* pInsertBefore = nullptr);
    void SetTaskbarTabProperties(DWORD dwFlags, BOOL bInvalidate = TRUE);
    void SetTaskbarTabActive();
    // Takes a docking bar in as the child's content (a tabbed document).
    void AttachTabbedDocumentBar(CZaraDockingControlBar* pBar);

    // ---- MFC overrides
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // ---- the dock-site interface
    CZaraDockManager* GetDockManager() override { return &m_dockMgr; }
    using CZaraFrameDockSite::AddControlBar;
    using CZaraFrameDockSite::GetControlBar;
    // Bars in a child do not float; lpRect is not used.
    void DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr) override;
    BOOL OnMoveMiniFrame(CWnd* pMiniFrame) override;

    CZaraMDIFrameWnd* GetZaraMDIFrame() const { return m_pMDIFrame; }
    // The child moved to another MDI frame.
    void SetZaraMDIFrame(CZaraMDIFrameWnd* pFrame) { m_pMDIFrame = pFrame; }
    BOOL IsActive() const { return m_bActive; }
    // A tabbed child: no WS_SYSMENU.
    BOOL IsTabbedChild() const { return (GetStyle() & WS_SYSMENU) == 0; }

    // The tab group that holds the child's tab (the client area sets it).
    CZaraTabWnd* m_pGroup;
    CZaraFrameImpl m_frameImpl;
    // Set while the client area takes the child's tab away.
    BOOL m_bRemoving;
    CZaraDockManager m_dockMgr;
    BOOL m_bLastSizeMaximized;
    BOOL m_bMinimized;
    // The rectangle in the MDI client while the child is a tabbed child.
    CRect m_rectOriginal;
    // The docking bar shown as the child's content, or NULL.
    CZaraDockingControlBar* m_pHostedBar;
    CZaraMDITabProxyWnd m_wndTaskbarTab;
    // Clip the frame's own taskbar thumbnail to the active child.
    BOOL m_bTaskbarThumbnailClip;
    void SetTaskbarThumbnailClipEnabled(BOOL bEnable) { m_bTaskbarThumbnailClip = bEnable; }

protected:
    // The MDI frame's client area in grouped mode.
    BOOL IsGroupedMode() const;
    // Moves the child so that its client area covers the MDI client's;
    // bSkipEmpty leaves it where it is while that area has no size yet.
    void FillMDIClient(BOOL bSkipEmpty);
    // The MDI frame's client area brings its tabs in line.
    void RefreshClientTabs(BOOL bShowActive);
    // The hosted bar is the child's content.
    BOOL HostsBar() const;
    // On destruction: a hosted bar goes back to its frame, hidden.
    void GiveBackHostedBar();
    // The proxy's text: the child's, with the frame title as MFC adds it.
    CString GetTaskbarTabText();
    // The top-level MDI frame the taskbar tab belongs to.
    CZaraMDIFrameWnd* GetTaskbarFrame() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnDestroy();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CZaraMDIFrameWnd* m_pMDIFrame;
    // Follows WM_MDIACTIVATE.
    BOOL m_bActive;
};
