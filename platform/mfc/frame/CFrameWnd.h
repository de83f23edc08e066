#pragma once
// Frame window: the top-level window of a document, holding its views and
// control bars. It routes commands (active view -> document -> frame ->
// application), updates the command UI at idle time, keeps the title in
// step with the active document, shows menu prompts in its message bar and
// translates its accelerators.

#include "afxwin.h"
#include "afxres.h"
#include "CCreateContext.h"
#include "CPrintInfo.h"

class CView;
class CDocument;
class CControlBar;
class CDockState;
class COleFrameHook;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Default creation rectangle: the system's default position and size.
    static const CRect rectDefault;

    // Creates the window. lpszMenuName names a menu resource (or null).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                        LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                        CCreateContext* pContext = nullptr);
    // Creates the window from resource nIDResource: the menu, the
    // accelerator table, the icon, and the title (the first "\n"-separated
    // part of the string resource).
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Makes the view of pContext as child nID (null on failure).
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);

    // ---- active view and document
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The active MDI child for an MDI frame; this frame otherwise.
    virtual CFrameWnd* GetActiveFrame();
    // Sends WM_INITIALUPDATE to the views, activates the first view and shows
    // the frame (bMakeVisible).
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnSetActiveView(CView* pViewNew, BOOL bNotify);

    // ---- layout
    // Lays out the control bars and puts the pane AFX_IDW_PANE_FIRST in
    // what is left (less m_rectBorder).
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    BOOL InModalState() const;

    // ---- title and menu
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : L""; }
    CString GetTitle() const { return m_strTitle; }
    // With FWS_ADDTOTITLE: "document - title" (FWS_PREFIXTITLE) or
    // "title - document"; the text is set only when it changes.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    // Marks the title for an update at the next idle time.
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    // Marks the menu for an update at the next idle time.
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt);
    virtual HACCEL GetDefaultAccelerator();
    HMENU GetMenuDefault() const { return m_hMenuDefault; }

    // ---- message bar
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The status bar (child AFX_IDW_STATUS_BAR), or null.
    virtual CWnd* GetMessageBar();
    UINT m_nIDTracking;     // prompt id shown (menu item or command)
    UINT m_nIDLastMessage;  // last id shown by WM_SETMESSAGESTRING

    // ---- control bars
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // Bars here dock only where DockControlBar puts them: nothing to record.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void LoadBarState(LPCTSTR lpszProfileName);
    void SaveBarState(LPCTSTR lpszProfileName) const;
    CPtrList m_listControlBars;

    // Sends WM_FLOATSTATUS (FS_*) to the popups this frame owns (mini
    // frames keep their captions in step with it).
    void NotifyFloatingWindows(DWORD dwFlags);

    // ---- help mode
    BOOL m_bHelpMode;
    afx_msg void OnContextHelp();
    virtual void ExitHelpMode();
    BOOL IsTracking() const;

    // ---- overrides
    BOOL IsFrameWnd() const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
                  AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A frame deletes its object when its window goes.
    void PostNcDestroy() override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    // Makes the client area: the view of pContext, when it names one.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    virtual int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    // ---- state read and written by derived frames
    BOOL m_bAutoMenuEnable;   // disable menu items without a handler
    int m_nWindow;            // window number in the title (":2"), -1 none
    HMENU m_hMenuDefault;     // menu of the frame's resource
    HACCEL m_hAccelTable;     // accelerators of the frame's resource
    CRect m_rectBorder;       // border space given to an in-place server
    COleFrameHook* m_pNotifyHook;
    UINT m_nIDHelp;
    CString m_strTitle;       // title without the document name
    BOOL m_bInRecalcLayout;
    UINT m_nIDResource;       // resource given to LoadFrame
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    UINT m_nIdleFlags;
    HMENU m_hMenuAlt;         // menu of the pending delayed menu update
    CView* m_pViewActive;
    // Set while print preview shows: asked before the frame closes.
    BOOL(CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd);

    // Key state read by the key indicators; tests replace it.
    typedef SHORT(WINAPI* PFN_GETKEYSTATE)(int nVirtKey);
    static PFN_GETKEYSTATE s_pfnGetKeyState;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnInitMenu(CMenu* pMenu);
    afx_msg void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnHelp();
    afx_msg void OnUpdateContextHelp(CCmdUI* pCmdUI);

    // Runs the idle work that OnIdleUpdateCmdUI found pending.
    void UpdateFrameTitleAndMenu();
    // Sends WM_INITIALUPDATE and shows the frame; shared by the templates.
    void SendInitialUpdate();

    DECLARE_MESSAGE_MAP()

    friend class CView;
    friend class CDocTemplate;
};

// Makes a frame the routing frame for the object's lifetime: message boxes
// without an owner (a document's save prompt) belong to it rather than to
// the main window. Nests; the previous frame comes back on destruction.
class CPushRoutingFrame {
public:
    explicit CPushRoutingFrame(CFrameWnd* pNewRoutingFrame);
    ~CPushRoutingFrame();
    CPushRoutingFrame(const CPushRoutingFrame&) = delete;
    CPushRoutingFrame& operator=(const CPushRoutingFrame&) = delete;

    // The routing frame of this thread, or null.
    static CFrameWnd* GetRoutingFrame();

private:
    CWnd* m_pOldRoutingFrame;
};

// Sets a window's text only when it differs, so the caption does not flicker.
void AFXAPI AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew);
// Loads string nID; the empty string when there is none.
CString AFXAPI AfxLoadFrameString(UINT nID);
