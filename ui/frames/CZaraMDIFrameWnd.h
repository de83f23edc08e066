#pragma once
// The library's multiple-document frame: an MFC MDI frame that carries the
// menu bar, toolbars, docking bars and look-drawn caption, and whose MDI
// client is the library's client area. Like the single-document frame it
// holds one frame implementation and one dock manager and forwards most
// messages to them; the client area and the MDI children call it through
// the virtual operations below.

#include "CZaraDockManager.h"
#include "CZaraFrameDockSite.h"
#include "CZaraFrameImpl.h"
#include "CZaraMainClientAreaWnd.h"

#include <afxext.h>

class COleClientItem;
class CZaraDockingControlBar;
class CZaraMDIChildWnd;
class CZaraMenuBar;
class CZaraMiniFrameWnd;
class CZaraPopupMenu;
class CZaraPopupMenuBar;
class CZaraToolbarButton;
class CZaraToolbarMenuButton;

class CZaraMDIFrameWnd : public CMDIFrameWnd, public CZaraFrameDockSite {
    DECLARE_DYNCREATE(CZaraMDIFrameWnd)
public:
    CZaraMDIFrameWnd();
    ~CZaraMDIFrameWnd() override;

    // ---- hooks with library defaults
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    virtual BOOL OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame);
    // The menu of a tab group at point (screen); dwAllowedItems: the
    // client area's group menu bits. FALSE: no menu was shown.
    virtual BOOL OfferGroupMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop);
    // A new, uncreated tab window for a tab group.
    virtual CZaraTabWnd* CreateGroupTabObject();
    // A new detached frame at rect (screen) holding pChild (may be NULL);
    // NULL without tab groups or when the frame cannot be made.
    virtual CZaraMDIFrameWnd* TearOffChild(CZaraMDIChildWnd* pChild, const CRect& rect);
    // Moves pChild from the frame that holds it into this one.
    virtual BOOL AdoptChild(CZaraMDIChildWnd* pChild);
    // Docking bars as tabbed documents: the bar becomes the content of a
    // new child (NULL when none can be made); a hosting child gives its bar
    // back to docking and closes (FALSE when it hosts none).
    virtual CZaraMDIChildWnd* BarToTabbedDocument(CZaraDockingControlBar* pBar);
    virtual BOOL TabbedDocumentToBar(CZaraMDIChildWnd* pChild);
    virtual BOOL IsTabbedDocumentModeAllowed() { return m_bTabbedDocumentsAllowed; }
    // The client area's WM_MDISETMENU: TRUE when the menu bar shows hmenuAlt
    // (null: the frame's default menu) and Windows must not set it.
    virtual BOOL HandleMDIMenu(HMENU hmenuAlt);
    virtual void OnClientStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    virtual BOOL OnShowPopupMenu(CZaraPopupMenu* pMenuPopup);
    virtual BOOL OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId);
    virtual void OnClosePopupMenu(CZaraPopupMenu* pMenuPopup);
    virtual BOOL DrawMenuItemImage(CDC* pDC, CZaraToolbarMenuButton* pMenuButton, const CRect& rectImage);
    virtual BOOL GetMenuButtonToolInfo(CZaraToolbarButton* pButton, TOOLINFO* pTI);
    virtual BOOL GetToolTipTextForButton(CZaraToolbarButton* pButton, CString& strText);
    // TRUE: the frame painted the MDI client's background itself.
    virtual BOOL OnFillClientBackground(CDC* pDC);
    // The client area moved itself; rectangles in frame client coordinates.
    virtual void OnClientResized(const CRect& rectOld, const CRect& rectNew);
    virtual void OnPopupMenuNotify(CZaraMenuBar* pMenuBar, CZaraPopupMenu* pMenuPopup, CZaraPopupMenu* pParentPopup);
    virtual BOOL AllowTearOffMenu(CZaraPopupMenu* pMenuPopup, CZaraPopupMenuBar* pMenuBar);
    virtual BOOL ShowAllControlBars(BOOL bShow);
    virtual void AdjustClientArea();
    virtual BOOL CanCloseMiniFrame(CZaraMiniFrameWnd* pMiniFrame);
    virtual BOOL CanCloseDockingBar(CZaraDockingControlBar* pBar);
    virtual HICON GetFileMenuIcon(CObject* pElement, const CString& strPath, BOOL bLarge);
    // The client area's tab arrangement, stored with the application state.
    virtual BOOL LoadMDILayout(LPCTSTR lpszProfileName);
    virtual BOOL SaveMDILayout(LPCTSTR lpszProfileName);
    // Reopens a document stored by SaveMDILayout; none by default.
    virtual CZaraMDIChildWnd* OpenDocumentWindow(LPCTSTR lpcszDocName, CObject* pObj);
    // Another view of a document: a new window on the active child while MDI
    // tabs are on, else the document opened by the application.
    virtual CZaraMDIChildWnd* OpenAnotherView(LPCTSTR lpcszDocName, CObject* pObj);
    // Ctrl+F4 while pWnd holds the mouse capture.
    virtual LRESULT OnCancelCapture(CWnd* pWnd);
    virtual COleClientItem* GetInPlaceActiveItem();
    // Paints a popup's side strip; the library's frames leave it as it is.
    virtual void OnDrawMenuSideStrip(CDC* pDC, CZaraPopupMenu* pMenuPopup, CRect rectStrip);

    // ---- MFC overrides
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;

    // ---- the dock-site interface
    CZaraDockManager* GetDockManager() override { return &m_dockMgr; }
    using CZaraFrameDockSite::AddControlBar;
    using CZaraFrameDockSite::DockControlBar;
    using CZaraFrameDockSite::GetControlBar;
    BOOL OnMoveMiniFrame(CWnd* pMiniFrame) override;
    BOOL OnCloseMiniFrame(CWnd* pMiniFrame) override;
    void AddTearOffBar(CWnd* pBar) override;
    void RemoveTearOffBar(CWnd* pBar) override;
    BOOL CanConvertPanesToDocuments() override { return IsTabbedDocumentModeAllowed(); }
    BOOL IsInSpecialLayoutMode() override { return GetSpecialMode(); }
    CMDIChildWnd* ControlBarToTabbedDocument(CZaraDockingControlBar* pBar) override;
    BOOL TabbedDocumentToControlBar(CWnd* pHost) override;
    BOOL IsFullScreenMode() override { return m_frameImpl.m_FullScreenMgr.IsFullScreen(); }
    BOOL IsClosing() override { return m_bInClose; }
    BOOL IsTornOffTabFrame() override { return m_bDetached; }

    void ShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    // Asked by every popup menu before it shows (NULL: none is active).
    BOOL ShowPopupMenu(CZaraPopupMenu* pMenuPopup);
    // The open children of every MDI frame appended to a Window popup.
    void AddWindowListToMenu(CZaraPopupMenu* pMenuPopup);
    // One numbered window entry; nCount goes up by one.
    static void AddWindowMenuItem(CZaraPopupMenu* pMenuPopup, CWnd* pChild, int& nCount, BOOL bChecked);
    // Brings the MDI frame that holds pChild forward, restored, with pChild
    // its active child; NULL when pChild is in no such frame.
    static CZaraMDIFrameWnd* ActivateChildInItsFrame(CWnd* pChild);
    // TRUE while MDI tabs (mode 1) or MDI tab groups (mode 2) are on.
    BOOL GetSpecialMode(int* pnMode = nullptr) const;
    BOOL IsGroupedMode() const { return m_clientArea.IsGroupedMode(); }
    // Tab groups on or off, the detached frames kept in line.
    void EnableTabGroups(BOOL bEnable, const CZaraMDITabSettings& params);
    // Brings the children of every detached frame back here; their number.
    int MergeDetachedFrames();
    // The children of this frame that have a taskbar tab.
    int CountTaskbarTabs() const;
    // The shared menu of the document of the detached frame in use, or NULL.
    HMENU GetDetachedDocumentMenu();
    // The ribbon's backstage view opened (pView) or closed (NULL): the
    // detached frames wait while it is open.
    void SetBackstageView(CZaraRibbonBackstageView* pView);
    // Posts WM_CLOSE to an open backstage view: TRUE when there was one.
    BOOL CloseBackstageView();
    // TRUE while the ribbon's backstage view shows over this frame.
    BOOL IsBackstageViewShown() const;

    CZaraMainClientAreaWnd m_clientArea;
    // The "Window" popup of the frame menu, as last found.
    HMENU m_hWindowMenuPopup;
    // The window list is copied from that popup instead of being built.
    BOOL m_bWindowListFromMenu;
    // The application's windows dialog: its command (0: none) and text; it
    // takes the place of "More Windows", or follows every list when
    // m_bWindowsDialogAlways is set.
    UINT m_nWindowsDialogCmd;
    CString m_strWindowsDialogText;
    CString m_strMoreWindowsText;
    BOOL m_bWindowsDialogAlways;
    // Window lists built for the ribbon leave the active child unchecked:
    // the frame is not asked for it (off by default).
    BOOL m_bNoActiveChildLookup;
    // Docking bars may become tabbed documents.
    BOOL m_bTabbedDocumentsAllowed;
    CZaraFrameImpl m_frameImpl;
    CZaraDockManager m_dockMgr;
    BOOL m_bInContextHelp;
    // Subclass the MDI client with the client area on creation.
    BOOL m_bSubclassClient;
    BOOL m_bLastSizeMaximized;
    BOOL m_bMinimized;
    // Set while MFC's close runs; docking bars and the client area skip
    // their refreshes meanwhile.
    BOOL m_bInClose;
    BOOL m_bNextPaneCommands;
    BOOL m_bInSysKeyUp;
    // A further top-level frame that children were torn off into.
    BOOL m_bDetached;
    // The class of new detached frames (NULL: this class).
    CRuntimeClass* m_pDetachedFrameClass;
    // Set while another frame passes its enabling on to this one.
    BOOL m_bNoEnablePropagation;
    // Which client-area state this frame stores and loads.
    int m_nStateFrameIndex;
    // The child whose document shows print preview.
    CZaraMDIChildWnd* m_pPreviewChild;

    // Children activate without the MDI client's redraw lock.
    static BOOL m_bSkipRedrawLock;
    // Detached frames of the process: the last one active, and the one to
    // bring back once the current command has run.
    static HWND m_hwndLastActiveDetached;
    static HWND m_hwndDetachedToReactivate;
    // The entries of the last window list built by any MDI frame: command
    // id to child window.
    static CMap<UINT, UINT, HWND, HWND> m_mapWindowMenuIds;

    // Registered at start-up: messages between the main frame and the
    // detached frames. The activation of a detached frame's child is told
    // to the application's main frame, for the application to answer.
    static const UINT ZARA_REACTIVATE_DETACHED_FRAME;
    static const UINT ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME;
    // A detached frame takes over its source frame's options.
    static const UINT ZARA_SYNC_FRAME_OPTIONS;
    static const UINT ZARA_RESET_DETACHED_FRAME;
    static const UINT ZARA_POST_ACTIVATE_MDI_TEAR_OFF_FRAME;
    // Posted by a child activated from its taskbar tab; wParam: the frame
    // was minimised.
    static const UINT ZARA_ON_AFTER_TASKBAR_ACTIVATE;
    // Brings back the detached frame a command of this frame was for.
    static void ReactivateTearOffFrame();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The window's default processing of the message being handled, for
    // the shared frame implementation's message steps.
    CZaraFrameImpl::DefaultProc DefaultProcessing()
    {
        return [this] { return Default(); };
    }
    // A command of the last window list: its child activated, wherever it is.
    BOOL ActivateListedWindow(UINT nID);
    // A notifying layout under the OLE frame hook: the in-place active item's
    // frame negotiates its border space again.
    void LayOutInPlaceFrame();
    // A detached frame asks its children's documents to save: FALSE when
    // one refuses and the frame stays.
    BOOL CloseDetachedDocuments();
    // Right click on a tab: the tab becomes active; FALSE when there is no
    // tab there or the click was on its close button.
    BOOL ActivateTabAt(CZaraTabWnd* pTabWnd, CPoint ptScreen);
    // The frame a child left: with no tab left, it behaves as after its
    // last child closed.
    void ResetEmptyFrame();
    afx_msg LRESULT OnSyncFrameOptions(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReactivateDetachedFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetDetachedFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostActivateTearOffFrame(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnAfterTaskbarActivate(WPARAM wParam, LPARAM lParam);

    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDwmCompositionChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnPowerBroadcast(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextHelp();
    afx_msg void OnEnterSizeMove();
    afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnWindowNew();
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostPreviewFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeBackstageHighlighting(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDPIChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
