#pragma once
// The top-level window of every popup menu: a frameless popup that owns
// one item bar holding the menu items and supplies everything around it:
// creation from a menu handle, placement on the monitor, the opening
// animation, the drop shadow, scroll buttons, the resize bar, the side
// strip, the chain of parent and sub-menus with its one active popup,
// closing, keys and accessibility.
//
// Ownership: the popup deletes itself once its window is gone. A Create
// that fails has already disposed of the popup and of the menu it was
// given; the caller touches neither afterwards.

#include "CZaraPopupMenuBar.h"
#include "ZaraPopupAnimation.h"

#include <afxext.h>

class CZaraControlBar;
class CZaraShadowWnd;
class CZaraToolbarMenuButton;
class CZaraMenuPage;
class CZaraBaseRibbonElement;

class CZaraPopupMenu : public CMiniFrameWnd {
    DECLARE_SERIAL(CZaraPopupMenu)
public:
    CZaraPopupMenu();
    CZaraPopupMenu(CZaraMenuPage* pMenuPage, LPCTSTR lpszCaption);
    ~CZaraPopupMenu() override;

    // ---- overrides of the frame
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // ---- its own virtual operations
    virtual CZaraPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    virtual BOOL IsCommandInProgress() const;
    virtual BOOL IsIdle() const { return m_bAnimationIsDone && m_iScrollBtnHot == 0; }
    virtual CWnd* GetParentItemRect(CRect& rect) const;
    // A child popup that closed after running a command closes this one
    // too; otherwise only when the cursor is outside this one.
    virtual BOOL ClosesWithSubMenu() const { return FALSE; }
    // A dialog opening while this menu is up closes it when TRUE.
    virtual BOOL ClosesOnDialog() const { return FALSE; }
    // A child popup that closes leaves this one open whatever it asks.
    virtual BOOL IsKeptOpenByClosingChild() const { return FALSE; }
    virtual BOOL IsMenuEnabled() const { return TRUE; }
    // A plain menu, not a floating toolbar shown as a popup.
    virtual BOOL IsPlainMenu() const { return TRUE; }
    virtual int GetMenuRowHeight() const;
    virtual BOOL IsControlFocused() const { return FALSE; }
    // A child window of the popup has a list of its own open (outside the
    // popup): every point then counts as inside.
    virtual BOOL IsChildDroppedDown() const { return FALSE; }
    virtual BOOL IsListMode() const;
    virtual BOOL IsOwnerFocused() const { return FALSE; }
    virtual void CommitToParentButton();
    virtual BOOL WantsShadowWindow() const { return FALSE; }
    virtual BOOL IsScrollUpAvailable();
    virtual BOOL IsScrollDnAvailable();
    virtual void DrawContents(CDC* pDC);
    // Everything around the item bar: shadow, border, side strip, tear-off
    // caption, scroll buttons and resize bar.
    virtual void DrawMenuBorder(CDC* pDC);
    virtual void DrawAnimation(CDC* pPaintDC);
    virtual BOOL DrawSideStrip(CDC* pDC, const CRect& rectStrip);
    virtual BOOL InitMenuBar();
    // Turns the menu into a floating toolbar of the frame's, dragged from
    // the client point; FALSE leaves the popup open.
    virtual BOOL TearOff(CPoint point);
    // The floating bar that copies the menu; the caller owns it.
    virtual CZaraControlBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName);
    virtual void OnChooseItem(UINT /*uiID*/) {}
    virtual void OnChangeHot(int /*iHot*/) {}
    virtual CFont* GetMenuFont() { return nullptr; }
    virtual int GetMenuGap() const;
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                        BOOL bOwnMessage = FALSE);
    using CMiniFrameWnd::Create;

    // ---- items (through GetMenuBar)
    int InsertItem(const CZaraToolbarMenuButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    int GetMenuItemCount();
    CZaraToolbarMenuButton* GetMenuItem(int iIndex);
    void RemoveItem(int iIndex);
    void RemoveAllItems();

    // ---- the chain
    // The innermost popup of the open chain while its window exists.
    static CZaraPopupMenu* GetActive();
    // While a ribbon mini toolbar is up: the first popup of the active
    // chain (inwards out) that is connected to it; NULL otherwise.
    static CZaraPopupMenu* GetActiveMenuWithFloaty();
    static BOOL ActivatePopupMenu(CFrameWnd* pTopFrame, CZaraPopupMenu* pPopupMenu);
    void CloseMenu(BOOL bSetFocusToBar = FALSE);
    CZaraPopupMenu* GetParentPopupMenu() const;
    // Links the popup and the ribbon element that opens it both ways
    // (null: none).
    void SetParentRibbonElement(CZaraBaseRibbonElement* pElement);
    CZaraBaseRibbonElement* GetParentRibbonElement() const { return m_pParentRibbonElement; }
    CZaraToolBar* GetParentToolBar() const;
    BOOL HasParentButton() const { return m_pParentBtn != nullptr; }
    CZaraToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
    CZaraToolbarMenuButton* GetSelItem();
    void CloseSubMenus();
    BOOL PostCommand(UINT uiCommandID);
    BOOL SetActiveInFrame(BOOL bActivate);
    // Shows the rows a personalised menu left out. FALSE when the frame,
    // asked again whether the popup may show, refused and so closed it: the
    // popup is gone, and its callers read nothing of it.
    BOOL ShowAllCommands();
    // Turns the recently-used menus off while this popup is open; its
    // closing turns them back to what they were.
    void SuspendRecentlyUsedMenus();
    // The frame the popup answers to: the active in-place frame, else its
    // top-level frame.
    CFrameWnd* GetTopFrame() const;

    // ---- layout, scrolling, resizing
    void SetSideStrip(int nSize, int nLocation, BOOL bOverGutter = FALSE);
    void EnableResize(CSize sizeMinResize);
    void EnableVerticalResize(int nMinHeight);
    zara::PopupArea HitTest(CPoint ptScreen) const;
    BOOL AdjustScrolling(BOOL bForceMenuBarResize = FALSE);
    void UpdateScrollBar();
    BOOL TrackResize();
    void RecalcLayoutKeepingSize();

    // ---- shadow
    void AdjustShadowToParent(BOOL bNoResize);
    void UpdateShadow(const CRect* pRectArea = nullptr);
    static void UpdateShadowsOfChain(const CRect* pRectArea = nullptr);
    void SetShadowWindowAlpha(BYTE nAlpha);

    // ---- state read by the bar, the frames and the looks
    int GetDropDirection() const { return m_nDropDirection; }
    BOOL IsRightAlign() const { return m_bRightAlign; }
    void SetRightAlign(BOOL bRightAlign = TRUE) { m_bRightAlign = bRightAlign; }
    void SetMaxHeight(int nMaxHeight) { m_iMaxHeight = nMaxHeight; }
    BOOL IsScrollable() const { return m_bScrollable; }
    BOOL IsTruncated() const { return m_bIsTruncated; }
    BOOL IsRightToLeft() const { return m_bRightToLeft; }
    BOOL IsShown() const { return m_bShown; }
    BOOL IsAnimationDone() const { return m_bAnimationIsDone; }
    BOOL IsEscClose() const { return m_bEscClose; }
    BOOL IsClosing() const { return m_bClosing; }
    int GetShadowSize() const { return m_iShadowSize; }
    CSize GetFinalSize() const { return m_FinalSize; }
    CSize GetAnimSize() const { return m_AnimSize; }
    CPoint GetLocation() const { return m_ptLocation; }
    HMENU GetHMenu() const { return m_hMenu; }
    CZaraShadowWnd* GetShadowWnd() const { return m_pWndShadow; }
    int GetSideStripSize() const { return m_nSideStripSize; }
    int GetGutterStyle() const { return m_iGutterStyle; }
    CWnd* GetMessageWnd() const { return m_pMessageWnd; }
    // The list-mode scroll bar; NULL until one was made.
    CScrollBar* GetScrollBar() const { return m_pWndScrollBar; }
    void SetMessageWnd(CWnd* pWnd) { m_pMessageWnd = pWnd; }

    // ---- a menu kept open as a popup window of its own after it was torn
    // off: the window of a chain popup's torn-off copy, and the torn-off
    // popup now in use. The library tears menus off into floating toolbars
    // and sets neither; the frames' mouse routing honours them when set.
    HWND GetTearOffWnd() const { return m_hwndTearOff; }
    void SetTearOffWnd(HWND hwnd) { m_hwndTearOff = hwnd; }
    static CZaraPopupMenu* GetActiveTearOffMenu() { return s_pActiveTearOffMenu; }
    static void SetActiveTearOffMenu(CZaraPopupMenu* pMenu) { s_pActiveTearOffMenu = pMenu; }

    // ---- class-wide settings
    static int m_AnimationType;
    static UINT m_AnimationSpeed;
    static BOOL m_bForceShadow;
    static BOOL m_bMenuSound;
    static CZaraPopupMenu* m_pActivePopupMenu;
    static BOOL m_bAlwaysShowEmptyToolsEntry;
    static int m_iMinWidth;
    static BOOL m_bForceRTL;

    // ---- seams: the work area of the monitor nearest a point, the
    // animation clock (milliseconds), the menu destruction and the cursor
    // the scroll buttons and the tear-off caption follow.
    static CRect (*s_pfnWorkArea)(CPoint pt);
    static long (*s_pfnClock)();
    static BOOL (*s_pfnDestroyMenu)(HMENU hMenu);
    static BOOL (*s_pfnGetCursorPos)(LPPOINT pPoint);
    static CRect DefaultWorkArea(CPoint pt);
    static long DefaultClock();

    // The effective animation type of the class-wide setting.
    static int GetEffectiveAnimationType();

    friend class CZaraToolbarMenuButton;
    friend class CZaraPopupMenuBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    void Initialize();
    // The menu may be torn off: it shows the caption strip.
    BOOL HasTearOffCaption() const;
    // Makes the caption's tooltip, or keeps its tool over the caption.
    void UpdateTearOffToolTip();
    // The mouse moves while the caption is pressed: leaving the caption
    // tears the menu off. FALSE when no caption is pressed.
    BOOL TrackTearOffMove(CPoint point);
    // The Recent File placeholder becomes the recent-file list.
    void InsertRecentFiles(CZaraPopupMenuBar* pBar);
    // The user tools in place of the tools manager's placeholder command.
    void InsertUserTools(CZaraPopupMenuBar* pBar);
    // Keeps the highlighted row in view after a key.
    void EnsureHighlightVisible();
    void ScrollRows(int nFirstRow);
    void OnArrowLeft();
    void OnArrowRight();
    // The rectangle the scroll, strip and resize parts are taken from.
    CRect ItemArea() const;
    BOOL HasScrollBarWnd() const
    {
        return m_pWndScrollBar != nullptr && m_pWndScrollBar->GetSafeHwnd() != nullptr;
    }
    void DeleteAnimationBitmaps();
    // Keeps what the screen shows under the popup's window while the popup
    // is not drawn there, and paints it into a DC of the popup (mirrored
    // under right-to-left): the live screen once the popup is visible
    // shows the popup itself wherever the window system keeps window
    // surfaces. Without a snapshot covering the window the live screen is
    // copied.
    void CaptureScreenUnder(const CRect* pRectScreen = nullptr);
    void CopyScreenUnder(CDC* pDC, int cx, int cy);
    BOOL CreateAnimationBitmaps(CDC* pPaintDC, int w, int h);
    void StepAnimationTimer();
    void EndAnimation();
    // The popup's own part of going: the parent button, the parent popup,
    // the frame or dialog it told it was open. Runs once.
    void CloseDown();

public:
    // ---- data
    BOOL m_bCloseParent;
    CWnd* m_pMessageWnd;
    CZaraToolbarMenuButton* m_pParentBtn;
    int m_nDropDirection;
    CZaraPopupMenuBar m_wndMenuBar;
    HMENU m_hMenu;
    CPoint m_ptLocation;
    CPoint m_ptLocationInitial;
    CSize m_FinalSize;
    int m_nMenuBarHeight;
    BOOL m_bAutoDestroy;
    BOOL m_bTrackMode;
    BOOL m_bIsTruncated;
    BOOL m_bRightAlign;
    int m_iTopOffset;
    BOOL m_bShown;
    BOOL m_bClosing;
    BOOL m_bInDestroy = FALSE;  // closing the parent destroys its owned popups again
    BOOL m_bKeyboardSelect;
    int m_iMaxWidth;
    int m_nSideStripSize;
    int m_nSideStripLocation;
    BOOL m_bSideStripOverGutter;
    CZaraMenuPage* m_pMenuPage;
    CString m_strCaption;
    CSize m_AnimSize;
    BOOL m_bAnimFromLeft;
    BOOL m_bAnimFromTop;
    BOOL m_bAnimationIsDone;
    BOOL m_bRightToLeft;
    BOOL m_bScrollable;
    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    int m_iScrollBtnHot;
    int m_iScrollBtnHeight;
    BOOL m_bShowScrollBar;
    int m_iMaxHeight;
    // Made on first use through the list-mode scroll-bar factory.
    CScrollBar* m_pWndScrollBar;
    CBitmap m_bmpScreenSrc;
    CBitmap m_bmpScreenDst;
    CBitmap m_bmpScreenTmp;
    int m_iFadePercent;
    COLORREF* m_pBitsSrc;
    COLORREF* m_pBitsDst;
    COLORREF* m_pBitsTmp;
    int m_iShadowSize;
    CBitmap m_bmpShadowRight;
    CBitmap m_bmpShadowBottom;
    CZaraShadowWnd* m_pWndShadow;
    BOOL m_bDelayShadowWnd;
    BOOL m_bTearOffTracking;
    BOOL m_bTearOffActive;
    CRect m_rectTearOffCaption;
    CToolTipCtrl m_wndToolTip;
    BOOL m_bIsResizable;
    CSize m_sizeMinResize;
    CRect m_rectResize;
    BOOL m_bIsResizeTracking;
    BOOL m_bWasResized;
    CSize m_sizeCurrent;
    BOOL m_bResizeTop;
    BOOL m_bRecentMenusSuspended;
    int m_iGutterStyle;
    BOOL m_bEscClose;
    CZaraBaseRibbonElement* m_pParentRibbonElement;
    HWND m_hwndConnectedFloaty;
    // The options popup of a toolbar's customise button; its third level
    // lists a toolbar's buttons.
    BOOL m_bToolbarOptions = FALSE;

protected:
    // Creation is under way: a refusal only makes it fail, and the popup
    // is disposed of by Create once the window call has returned.
    BOOL m_bInCreate;
    BOOL m_bArmEnsureVisible;
    CBitmap m_bmpScreenUnder;
    CRect m_rectScreenUnder;
    // The recently-used menus option while a popup suspends it.
    static BOOL s_bSavedRecentlyUsedMenus;
    // When the opening animation last stepped (milliseconds of the clock).
    static long s_nLastAnimTime;
    HWND m_hwndTearOff = nullptr;
    static CZaraPopupMenu* s_pActiveTearOffMenu;
};

namespace zara {

// The docking library's question: the bar holding a popup menu's parent
// button and the button's rectangle in it; FALSE for any other window.
BOOL PopupParentButton(CWnd* pPopup, CWnd*& pParentBar, CRect& rectButton);

}  // namespace zara
