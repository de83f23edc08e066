#pragma once
// What every frame of the library has in common: its place in the global
// frame list, keyboard routing (accelerators, mnemonics, the open popup
// menu, the F6 pane cycle), activation and the shared state. Frames embed
// one by value and forward their messages to it.

#include "CZaraFullScreenImpl.h"

#include <afxext.h>

#include <functional>

class CZaraDockManager;
class CZaraFrameCaptionButton;
class CZaraMDIFrameWnd;
class CZaraMenuBar;
class CZaraPopupMenu;
class CZaraRibbonBackstageView;
class CZaraShadowManager;
class FrameOverlayPage;
class CZaraToolBar;

class CZaraFrameImpl {
public:
    explicit CZaraFrameImpl(CFrameWnd* pFrame);
    virtual ~CZaraFrameImpl();
    CZaraFrameImpl(const CZaraFrameImpl&) = delete;
    CZaraFrameImpl& operator=(const CZaraFrameImpl&) = delete;

    // ---- the global frame list (WM_CREATE to WM_DESTROY), by window handle
    static void AddFrame(CFrameWnd* pFrame);
    static void RemoveFrame(CFrameWnd* pFrame);
    static const CList<CFrameWnd*, CFrameWnd*>& GetFrameList() { return s_lstFrames; }

    // The frame implementation serving pFrame, or null.
    static CZaraFrameImpl* FromFrame(const CWnd* pFrame);

    BOOL IsStateSaveAllowed() const { return !m_bIsDetachedFrame && m_bSaveState; }
    BOOL IsPrintPreview() const;

    // ---- menu bar
    BOOL IsMenuBarFocused() const;

    // ---- keyboard (from the frames' PreTranslateMessage and OnCommand)
    // TRUE: the key is consumed. message tells WM_SYSKEYDOWN from WM_KEYDOWN.
    BOOL ProcessKeyboard(int nKey, BOOL* pbProcessed = nullptr, UINT message = WM_KEYDOWN);
    // WM_SYSKEYUP: Alt and F10 move the focus into or out of the menu bar.
    BOOL ProcessSysKeyUp(WPARAM wParam, LPARAM lParam);
    // Alt with a character: mnemonics of the menu bar, then of the toolbars.
    BOOL OnMenuChar(UINT nChar);
    void CancelToolbarModes();
    static BOOL IsPlainHelpKey(const MSG* pMsg);
    void ExitFullScreen();
    BOOL ShowWindowsNavigator(BOOL bBackward);
    BOOL ProcessNextPaneCommand(BOOL bPrev, CFrameWnd* pFrame);
    // The detached MDI frame to re-activate, else the last activated one.
    static CZaraMDIFrameWnd* GetTearOffMDIFrame();

    // ---- popup menus and the mouse (from the frames' PreTranslateMessage);
    // points in screen coordinates, TRUE: the message is consumed.
    // FALSE refuses the popup; NULL: the popups are closing.
    BOOL OnShowPopupMenu(CZaraPopupMenu* pMenuPopup, CFrameWnd* pWndFrame);
    BOOL ProcessMouseClick(UINT uiMsg, int x, int y, HWND hwnd);
    BOOL ProcessMouseMove(int x, int y);
    BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
    // The list of a toolbar's buttons: the third level of its options popup.
    BOOL IsButtonListMenu(CZaraPopupMenu* pMenuPopup) const;
    void BuildButtonListMenu(CZaraPopupMenu* pMenuPopup);
    // The frame's customise-menu hook, by the frame's class; FALSE for
    // frames without one.
    BOOL CallShowCustomizeMenuHook(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId);
    // The hook's default: the bar's default buttons it no longer has, as
    // unchecked rows at their places.
    void BuildCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId);

    // ---- the menu bar: made on this frame, it takes the frame's menu
    void SetMenuBar(CZaraMenuBar* pMenuBar);
    // A menu bar of the frame's own for a frame that has a Windows menu, a
    // dock manager and no menu bar yet; FALSE when none was made.
    BOOL CreateDefaultMenuBar();
    // The frame's own menu, as the menu bar holds it now (a reset of the
    // bar replaces it).
    HMENU GetDefaultMenu();
    // The toolbars' large-icons option, read from the frame's LoadFrame
    // before the window exists; FALSE without a workspace.
    BOOL LoadLargeIconsState();

    // ---- activation
    void OnActivateFrame();
    void RestoreBackstageFocus();
    void OnActivateApp(BOOL bActive);
    void ShowShadow(BOOL bActive);
    void SendMessageToViews(UINT message, WPARAM wParam, LPARAM lParam);
    void SetBackstageView(CZaraRibbonBackstageView* pView) { m_pBackstageView = pView; }
    CZaraRibbonBackstageView* GetBackstageView() const { return m_pBackstageView; }
    // Moves the backstage view over the area it covers and redraws it.
    void PlaceBackstageView();
    // After the frame was loaded: the ribbon may open its backstage view.
    void ShowBackstageAtStart();

    // ---- saved state: placement, user-defined and tear-off toolbars, docking
    void OnPreCreateWindow(CREATESTRUCT& cs);
    void OnLoadFrame();
    void OnClose();
    // Asks the overlay page to close (1: a ribbon click or another frame's
    // activation, 0: the frame closes); TRUE without one or when it closed.
    BOOL CloseOverlayPage(int nReason);
    // The frame moved or changed size (its SWP_ flags): the overlay page
    // follows it; its corner square is recomputed in any case.
    void OnFrameWindowPosChanged(UINT nFlags);
    // The overlay page goes back over the frame (moves, sizes, restores and
    // non-client clicks put the frame above it).
    void RaiseOverlayPage();
    // A click at the screen point on an element of the frame's ribbon bar
    // closes the overlay page; TRUE when the page stays and the click is
    // to go no further.
    BOOL OverlayPageSwallowsClick(CPoint ptScreen);
    // The frame's WM_CLOSE: the overlay page is asked first (bAskPage: its
    // CanClose; otherwise a page in a transition keeps the frame open) and
    // then closed; FALSE keeps the frame open.
    BOOL OverlayPageLetsFrameClose(BOOL bAskPage);
    void StoreWindowPlacement();
    void LoadUserToolbars();
    void SaveUserToolbars(BOOL bFrameBarsOnly);
    void LoadTearOffBars();
    void SaveTearOffBars(BOOL bFrameBarsOnly);
    void AddTearOffBar(CZaraToolBar* pBar);
    void RemoveTearOffBar(CZaraToolBar* pBar);
    CZaraToolBar* CreateNewToolbar(LPCTSTR lpszName);
    BOOL DeleteToolbar(CZaraToolBar* pToolBar);
    BOOL IsUserToolbarID(CWnd* pWnd) const;
    // The lowest id of [uiFirst, uiLast] no listed toolbar has; 0: none.
    static UINT GetFreeUserToolbarID(UINT uiFirst, UINT uiLast, const CObList& toolbars);
    void SaveDockState(LPCTSTR lpszSection);
    BOOL LoadDockState(LPCTSTR lpszSection);
    void SetDockState(const CDockState& state);
    void SetInputMode(int nMode);

    // Seam for the work area of the monitor nearest a point.
    static BOOL (*s_pfnWorkAreaOf)(POINT point, RECT* pRect);
    // Seam for the message shown when no user toolbar can be added.
    static int (*s_pfnMessageBox)(CWnd* pOwner, LPCTSTR lpszText, UINT nType);
    // Registry section of the user-created toolbars, under the workspace's.
    static CString m_strTearOffSection;

    // ---- caption, non-client area and geometry. Under a look that does not
    // draw frame captions each answers "not handled" and the frame runs its
    // default processing.
    BOOL IsOwnerDrawCaption() const;
    // FALSE: the frame went meanwhile (its caption notice closed it).
    BOOL OnChangeVisualManager();
    // TRUE: the drawn caption was laid out and redrawn; FALSE: the frame
    // draws no caption, or went while the application heard of it.
    BOOL UpdateCaption();
    CRect GetCaptionRect() const;
    // FALSE when the look closed the frame as it set its region.
    BOOL UpdateWindowRegion(const WINDOWPOS* pPos);
    BOOL OnNcPaint();
    BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    UINT OnNcHitTest(CPoint point);
    BOOL OnNcActivate(BOOL bActive);
    // Caption-button tracking: points in screen (OnNcMouseMove) or client
    // coordinates; a release over the pressed button runs its command.
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnMouseMove(CPoint point);
    // FALSE when the frame closed itself as it lost the capture.
    BOOL OnLButtonDown(CPoint point);
    // FALSE: a window warned of the close closed the frame.
    BOOL OnLButtonUp(CPoint point);
    // Hit codes of the frame's caption buttons.
    enum : UINT { kHitClose = 19, kHitMaximize = 26, kHitMinimize = 27 };
    CZaraFrameCaptionButton* GetCaptionButton(UINT nHit) const;
    void OnSetText(LPCTSTR lpszText);
    void OnDWMCompositionChanged() { OnChangeVisualManager(); }
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void GetMaximizedRect(CRect& rect) const;
    void SetMaximizedRect(const CRect& rect) { m_rectMaximized = rect; }
    BOOL OnWindowPosChanging(int* pcx, int* pcy);
    // TRUE: the look must be applied again (posted to the frame).
    BOOL OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    // what: 1 caption and system menu, 2 border and thick frame.
    void StripFrameStyles(BOOL bRestore, DWORD dwWhat);
    void OnSysCommand(UINT nID, LPARAM lParam);

    // ---- a top-level frame's non-client, mouse and caption-text messages,
    // whole: the steps above, then the window's default processing
    // (defaultProc, the frame's Default) or its MFC base class's handler
    // (baseProc). The single- and multiple-document frames forward them
    // here alike.
    using DefaultProc = std::function<LRESULT()>;
    void HandleNcPaint(const DefaultProc& defaultProc);
    BOOL HandleNcActivate(BOOL bActive, const std::function<BOOL()>& baseProc);
    void HandleNcMouseMove(UINT nHitTest, CPoint point, const DefaultProc& defaultProc);
    LRESULT HandleNcHitTest(CPoint point, const DefaultProc& defaultProc);
    void HandleNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp, const DefaultProc& defaultProc);
    void HandleStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct, const DefaultProc& defaultProc);
    void HandleSysCommand(UINT nID, LPARAM lParam, const std::function<void()>& baseProc);
    void HandleMouseMove(CPoint point, const DefaultProc& defaultProc);
    void HandleLButtonDown(CPoint point, const DefaultProc& defaultProc);
    void HandleLButtonUp(CPoint point, const DefaultProc& defaultProc);
    void HandleNcLButtonDown(const DefaultProc& defaultProc);
    LRESULT HandleSetText(LPCTSTR lpszText, const DefaultProc& defaultProc);

    // Seam for the system menu shown on a right click on a look-drawn
    // caption: the chosen command, 0 none.
    static UINT (*s_pfnTrackSystemMenu)(HMENU hMenu, int x, int y, HWND hwndOwner);
    // Seam for the monitor nearest a window and its work area; FALSE: the
    // monitor cannot be asked.
    static BOOL (*s_pfnMonitorOf)(HWND hwnd, RECT* pMonitor, RECT* pWork);

    // ---- files
    HICON GetFileIcon(CObject* pItem, const CString& strPath, BOOL bLarge);

    // Seam for the key state the keyboard routing reads (GetAsyncKeyState).
    using PFN_GETKEYSTATE = SHORT(WINAPI*)(int);
    static PFN_GETKEYSTATE s_pfnGetKeyState;

    // Registered at start-up; senders are the frames' caption code.
    static const UINT ZARA_POSTSETPREVIEWFRAME;
    static const UINT ZARA_PRECLOSEFRAME;
    static const UINT ZARA_ONAFTERUPDATECAPTION;

    UINT m_uiUserToolbarFirst;
    UINT m_uiUserToolbarLast;
    CObList m_listUserDefinedToolbars;
    CObList m_listTearOffToolbars;
    CString m_strControlBarRegEntry;
    CZaraMenuBar* m_pMenuBar;
    BOOL m_bOwnsMenuBar;
    HMENU m_hDefaultMenu;
    CFrameWnd* m_pFrame;
    BOOL m_bIsDetachedFrame;
    BOOL m_bSaveState;
    CZaraDockManager* m_pDockManager;
    UINT m_nIDDefaultResource;
    CZaraFullScreenImpl m_FullScreenMgr;
    BOOL m_bLoadDockState;
    BOOL m_bIsLoadingFrame;
    CRuntimeClass* m_pCustomUserToolBarRTC;
    UINT m_uiControlbarsMenuEntryID;
    BOOL m_bViewMenuShowsToolbarsOnly;
    CObList m_lstCaptionSysButtons;
    int m_nHotSysButton;
    int m_nHitSysButton;
    CRect m_rectRedraw;
    BOOL m_bIsWindowRgn;
    // Set by the application: the looks give the frame no window region
    // and take away one it has.
    BOOL m_bRemoveWindowRegion = FALSE;
    BOOL m_bHasBorder;
    BOOL m_bHasCaption;
    BOOL m_bIsMDIChildFrame;
    BOOL m_bIsOleInPlaceActive;
    BOOL m_bCaption;
    BOOL m_bInUpdateRegion;
    BOOL m_bWindowsMenu;
    BOOL m_bIsOwnerDrawCaption;
    BOOL m_bLookOwnerDrawCaption;
    CZaraRibbonBackstageView* m_pBackstageView;
    HWND m_hwndNavigator;
    BOOL m_bNavigatorEnabled;
    UINT m_uiNavigatorForwardCmd;
    UINT m_uiNavigatorBackwardCmd;
    BOOL m_bNavigatorBackward;
    CRect m_rectMaximized;
    BOOL m_bInPosChanging;
    BOOL m_bInApplyLook;
    BOOL m_bStylesManaged;
    DWORD m_dwStrippedStyles;
    int m_nInputMode;
    CZaraShadowManager* m_pShadow;
    FrameOverlayPage* m_pOverlayPage;  // not owned; nothing in this system sets one

private:
    // Whose navigator this frame shows: the main frame's for a detached one.
    CZaraFrameImpl* NavigatorImpl();
    void LayoutCaptionButtons();
    void OnTrackCaptionButtons(CPoint ptScreen);
    // FALSE when the frame closed itself as it lost the capture.
    BOOL StopCaptionButtonsTracking();
    void RedrawCaptionButton(CZaraFrameCaptionButton* pButton);
    BOOL IsCursorOverFrame(CPoint ptScreen) const;

    // Shows a bar hidden until Alt, focused, until it loses the focus.
    void ShowMenuBarFromKeyboard();

    static CList<CFrameWnd*, CFrameWnd*> s_lstFrames;
    static CList<CZaraFrameImpl*, CZaraFrameImpl*>& Impls();
};
