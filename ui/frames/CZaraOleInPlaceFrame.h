#pragma once
// What the two in-place frames of an OLE server share, over either of
// MFC's in-place frame classes: the server's toolbars, menu bar, docking
// bars and popup menus keep working while one of its documents is edited
// inside a container. A frame implementation and a dock manager, as in the
// SDI frame, get the frame's messages; MFC's in-place machinery places the
// window. While active the frame is the top-level frame the library's bars
// and menus answer to.

#include "CZaraDockManager.h"
#include "CZaraFrameDockSite.h"
#include "CZaraFrameImpl.h"

#include <afxole.h>

class CZaraDockingControlBar;
class CZaraMenuBar;
class CZaraMiniFrameWnd;
class CZaraPopupMenu;
class CZaraPopupMenuBar;
class CZaraToolbarButton;
class CZaraToolbarMenuButton;

template <class TBase>
class CZaraOleInPlaceFrame : public TBase, public CZaraFrameDockSite {
public:
    ~CZaraOleInPlaceFrame() override;

    // ---- hooks with library defaults
    virtual BOOL ShowAllControlBars(BOOL bShow);
    void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    virtual BOOL OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame);
    virtual BOOL OnShowPopupMenu(CZaraPopupMenu* pMenuPopup);
    // The customise-menu hook: the toolbar's missing default buttons join
    // its button list.
    virtual BOOL OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId);
    virtual void OnClosePopupMenu(CZaraPopupMenu* pMenuPopup);
    virtual BOOL DrawMenuItemImage(CDC* pDC, CZaraToolbarMenuButton* pMenuButton, const CRect& rectImage);
    // Paints a popup's side strip; the library's frames leave it as it is.
    virtual void OnDrawMenuSideStrip(CDC* pDC, CZaraPopupMenu* pMenuPopup, CRect rectStrip);
    virtual BOOL GetMenuButtonToolInfo(CZaraToolbarButton* pButton, TOOLINFO* pTI);
    virtual BOOL GetToolTipTextForButton(CZaraToolbarButton* pButton, CString& strText);
    virtual void OnPopupMenuNotify(CZaraMenuBar* pMenuBar, CZaraPopupMenu* pMenuPopup, CZaraPopupMenu* pParentPopup);
    virtual BOOL AllowTearOffMenu(CZaraPopupMenu* pMenuPopup, CZaraPopupMenuBar* pMenuBar);
    virtual BOOL CanCloseMiniFrame(CZaraMiniFrameWnd* pMiniFrame);
    virtual BOOL CanCloseDockingBar(CZaraDockingControlBar* pBar);

    // ---- MFC overrides
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;

    // ---- the dock-site interface
    CZaraDockManager* GetDockManager() override { return &m_dockManager; }
    using CZaraFrameDockSite::AddControlBar;
    using CZaraFrameDockSite::DockControlBar;
    using CZaraFrameDockSite::GetControlBar;
    BOOL OnMoveMiniFrame(CWnd* pMiniFrame) override;
    BOOL OnCloseMiniFrame(CWnd* pMiniFrame) override;
    void AddTearOffBar(CWnd* pBar) override;
    void RemoveTearOffBar(CWnd* pBar) override;

    // Asked by every popup menu before it shows.
    BOOL ShowPopupMenu(CZaraPopupMenu* pMenuPopup);

    CZaraFrameImpl m_Impl;
    CZaraDockManager m_dockManager;
    // The top-level frame override before this frame became active.
    HWND m_hwndPrevTopLevelFrame;

protected:
    // bDockingInLayout: the frame's layout runs the docking layout first;
    // bActivateInCustomize: deactivation reaches the frame implementation
    // also while toolbars are customised.
    CZaraOleInPlaceFrame(BOOL bDockingInLayout, BOOL bActivateInCustomize);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    const BOOL m_bDockingInLayout;
    const BOOL m_bActivateInCustomize;
};

extern template class CZaraOleInPlaceFrame<COleIPFrameWnd>;
extern template class CZaraOleInPlaceFrame<COleDocIPFrameWnd>;
