#pragma once
// The resizable docking pane: a window with a caption band (title, close,
// pin and menu buttons) that docks along frame edges inside containers
// split by sliders, floats in mini frames, can be tabbed and auto-hidden.
// Its caption is a non-client band above the client area; mouse messages
// on it reach the client handlers with negative coordinates, because the
// non-client hit test answers "client" there.
//
// Caption buttons in order: close (hit code 19), pin (9), menu (8). The
// four scroll buttons (29 up, 30 down, 31 left, 32 right) show only for
// panes that say they can scroll.

#include "CZaraControlBar.h"

class CMDIChildWnd;
class CZaraAutoHideButton;
class CZaraAutoHideToolBar;
class CZaraBarContainerManager;
class CZaraBaseTabbedBar;
class CZaraCaptionButton;
class CZaraDockingBarScrollButton;
class CZaraSlider;
class CToolTipCtrl;

class CZaraDockingControlBar : public CZaraControlBar {
    DECLARE_SERIAL(CZaraDockingControlBar)
public:
    CZaraDockingControlBar();
    ~CZaraDockingControlBar() override;

    // ---- overrides of the control bar
    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsResizable() const override { return TRUE; }
    BOOL CanBeTabbed() const override { return TRUE; }
    int GetCaptionHeight() const override;
    // The caption band with the look's extras, also while a floating frame
    // shows the caption in the pane's place.
    int GetCaptionBandHeight() const;
    BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    BOOL SupportsAutoHide() const override { return TRUE; }
    // The style allows it and the frame's dock manager hides panes at the
    // side of the pane's default slider.
    BOOL CanAutoHide() const override;
    // Handed to the slider's group while the pane is restored into it.
    BOOL IsRestoringLayout() const { return m_bRestoringLayout; }
    void SetRestoringLayout(BOOL bRestoring) { m_bRestoringLayout = bRestoring; }
    BOOL CanFocus() const override { return TRUE; }
    void EnableGripper(BOOL bEnable) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoNcPaint(CDC* pDC) override;
    void OnContinueMoving() override {}
    void CopyState(CZaraBaseControlBar* pOrgBar) override;

    // ---- where the pane is and how it moves
    BOOL IsDocked() const override;
    BOOL IsInMultiMiniFrame() const override;
    BOOL CanAcceptBar(const CZaraBaseControlBar* pBar) const override;
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    void UndockControlBar(BOOL bDelay = FALSE) override;
    // Into a mini frame, a tab window or an MDI child the pane first undocks
    // (its group and the dock manager's list).
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    void OnParentChanged(CWnd* pWndOldParent) override;
    void ConvertToTabbedDocument(BOOL bActiveTabOnly = TRUE) override;
    void OnPressCloseButton() override;
    BOOL OnBeforeFloat(CRect& rectFloat, int nMethod) override;
    void EnterDragMode(BOOL bChangeHotPoint) override;
    void OnDrawDragRect(LPCRECT lpRectNew, LPCRECT lpRectOld) override;
    void OnAfterDock(CZaraBaseControlBar* pBar, LPCRECT lpRect, int nMethod) override;
    // Back to the remembered place (methods 2 and 3): beside the panes of
    // the remembered default slider, else at the remembered frame side.
    // By the mouse or at the end of a drag (1, 5): beside the target pane
    // on the side the cursor is near, else at the frame edge near the
    // cursor; into a rectangle of the target's group (4).
    BOOL Dock(CZaraBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod) override;
    // Where a dragged pane lands when released or held over a target: beside
    // a pane, at a frame edge or (with a tabbed bar) as a tab; never with
    // Control down. The pane when it docked (bDocked), else none.
    CZaraBaseControlBar* DockAtCursor(BOOL& bDocked) override;
    // The dock manager's answer for this pane at the point (0, 2 or 3).
    int GetDockingStatus(CPoint pt, int nSensitivity, CZaraBaseControlBar*& pTarget) override;
    // Docks at a frame side with a new default slider of its own.
    BOOL DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect = nullptr, DWORD dwFlags = 0,
                           CZaraBaseControlBar* pTarget = nullptr, int nRecentRow = -1,
                           BOOL bOuterEdge = FALSE) override;
    // Through the mini frame while floating, else through the default
    // slider.
    void StoreRecentDockInfo() override;

    // ---- creation
    virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, DWORD dwTabbedStyle = 0x20,
                        DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE |
                                                  DARO_CBRS_AUTOHIDE);
    virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                        DWORD dwStyle, DWORD dwTabbedStyle = 0x20,
                        DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE |
                                                  DARO_CBRS_AUTOHIDE,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                          BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = 0x20,
                          DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE |
                                                    DARO_CBRS_AUTOHIDE,
                          CCreateContext* pContext = nullptr);
    using CZaraControlBar::CreateEx;
    using CZaraBaseControlBar::CreateEx;

    // ---- its own operations
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const;
    virtual BOOL IsTabLocationBottom() const { return TRUE; }
    // Hit code at a screen point: 0 nowhere, 1 client, 2 caption (when
    // asked to detect it), a button's hit code, -2 for default handling.
    virtual int HitTest(CPoint point, BOOL bDetectCaption = FALSE);
    virtual BOOL CanAcceptMiniFrame(CZaraMiniFrameWnd* pMiniFrame) const;
    virtual BOOL GetPaneFlag() const { return TRUE; }
    virtual BOOL IsAutoHideAllEnabled() const { return m_bEnableAutoHideAll; }
    // What a pane dragged to the screen point would do here: 0 nothing,
    // 2 dock beside this pane, 3 become a tab of it. A sensitivity of -1
    // takes the whole pane.
    virtual int GetDockStatusAtPoint(CPoint point, int nSensitivity);
    virtual void OnAfterDockFromMiniFrame() { OnAfterDock(this, nullptr, 0); }
    virtual BOOL DockToRecentPos() { return Dock(nullptr, nullptr, 3); }
    // The MDI child, without window, that shows the pane as a tabbed
    // document: the library's child; NULL when it is not linked.
    virtual CMDIChildWnd* CreateMDIChildFrame();
    // How the windows navigator lists the pane: its window text, no
    // description and its small icon, not to be destroyed.
    virtual void GetNavigatorInfo(CString& strLabel, CString& strDescription, HICON& hIcon, BOOL& bDestroyIcon)
    {
        GetWindowText(strLabel);
        strDescription.Empty();
        hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0));
        bDestroyIcon = FALSE;
    }
    // Whether the pane goes and comes with its frame's bars hidden in
    // place: the dock manager's pass by default.
    virtual BOOL IsHideInPlaceActive() const { return IsHideInPlaceRunning(); }
    virtual BOOL IsNotHiding() const { return !(m_bSliding && m_bHiding); }
    virtual int GetSlideMode() const { return m_nSlideMode; }
    virtual void GetTabProperties(CString& strLabel, CString& strTooltip, HICON& hIcon, BOOL& bAutoDestroy);
    virtual void OnChangeActiveState() {}
    virtual void OnPressButtons(UINT /*nHit*/) {}
    virtual void OnEraseNCBackground(CDC* pDC, CRect rectBar);
    virtual void DrawCaption(CDC* pDC, CRect rectCaption);
    virtual void AdjustContentLayout() {}
    virtual BOOL CanScrollHorz(BOOL /*bLeft*/) const { return FALSE; }
    virtual BOOL CanScrollVert(BOOL /*bUp*/) const { return FALSE; }
    virtual void OnScroll(UINT /*nScrollCode*/) {}
    // A scrolling pane works out how far it can scroll (on size changes).
    virtual void UpdateScrollRanges() {}
    // How far the content is scrolled (pixels moved left and up).
    virtual CSize GetScrollOffset() const { return CSize(0, 0); }
    // Side of a scroll button: the larger side of a menu glyph plus 4,
    // scaled.
    static int GetScrollButtonSize();
    // Places the scroll buttons at the edges the pane can scroll toward.
    void RepositionScrollButtons();
    virtual CSize GetExtraPaneSize() const { return CSize(0, 0); }
    virtual void OnTrackCaptionButtons(CPoint point);
    virtual void StopCaptionButtonsTracking();
    virtual void SetCaptionButtons();

    // ---- auto-hide
    // Pins the pane to its frame edge (bMode) or docks it back; the toolbar
    // holding its button, none when the pane did not go.
    virtual CZaraAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                  CZaraAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                                  BOOL bUseTimer = TRUE);
    // Back from auto-hide mode: docked at the remembered place.
    virtual void UnSetAutoHideMode(CZaraDockingControlBar* pFirstBarInGroup);
    void ToggleAutoHide() override;
    // Starts sliding out (bShow) or back; without timer the pane hides at
    // once.
    virtual void Slide(BOOL bSlideOut, BOOL bUseTimer = TRUE);
    // One step of a slide.
    virtual void OnSlide(BOOL bSlideOut);
    // Whether the slide has arrived (TRUE outside auto-hide mode).
    virtual BOOL CheckStopSlideCondition(BOOL bDirection);
    // Slides back when neither the focus nor the cursor keeps the pane
    // out; TRUE when it started hiding.
    virtual BOOL CheckAutoHideCondition();
    virtual void SetAutoHideParents(CZaraAutoHideToolBar* pToolBar, CZaraAutoHideButton* pBtn);
    virtual void SetResizeMode(BOOL bResize) { m_bResizing = bResize; }
    // The pin: auto-hide on or off; with Control every pane of the slider
    // hides at once, or every group of the auto-hide dock bar returns.
    void OnPressPin(BOOL bControl);
    BOOL IsVisible() const override;
    BOOL IsSliding() const { return m_bSliding; }
    // Set while a docked pane's window is shown or hidden and fitted into its
    // slider's area: its old rectangle is no part of its group then.
    BOOL IsShowingOrHiding() const { return m_bShowingOrHiding; }
    UINT_PTR GetSlideTimer() const { return m_nSlideTimerId; }
    UINT_PTR GetAutoHideCheckTimer() const { return m_nAutoHideTimerId; }
    int GetSlideStep() const { return m_nSlideStep; }
    CZaraAutoHideToolBar* GetAutoHideToolBar() const { return m_pAutoHideToolBar; }
    CZaraAutoHideButton* GetAutoHideButton() const { return m_pAutoHideButton; }
    // The auto-hide dock bar the pane's toolbar stands on.
    CZaraBaseControlBar* GetAutoHideDockBar() const;

    static int m_nAutoHideCheckInterval;
    static int m_nSlideTimerInterval;
    static int m_nSlideSteps;

    // Beside the target in the target's default slider, on the side given
    // (or into the rectangle); FALSE, the pane shown where it was, when the
    // target has no slider or the group refuses.
    virtual BOOL DockToWindow(CZaraDockingControlBar* pTargetWindow, DWORD dwAlignment, LPCRECT lpRect = nullptr);
    // This pane becomes a tab of the target: of the tabbed bar holding the
    // target, of the target when it is a tabbed bar, else of a new tabbed
    // bar that takes the target's place. This pane when it was added, else
    // the tabbed bar (none on failure); ppTabbedBar receives the tabbed bar.
    virtual CZaraDockingControlBar* AttachToTabWnd(CZaraDockingControlBar* pTabControlBarAttachTo, int nMethod,
                                                   BOOL bSetActive = TRUE,
                                                   CZaraDockingControlBar** ppTabbedControlBar = nullptr);
    // A new tabbed bar of the pane's tabbed-bar class over the pane; none
    // when it cannot be made.
    virtual CZaraDockingControlBar* CreateTabbedControlBar();
    // The new bar takes this pane's place in its mini frame or group.
    BOOL ReplaceDockedBar(CZaraDockingControlBar* pTargetBar, int nMethod, BOOL bKeepReplacement);
    // The pane's tab takes the tab label (or the window text).
    void UpdateTabLabel(BOOL bUseWindowText);
    // A tabbed pane records the place of its tabbed bar.
    virtual void StoreRecentTabRelatedInfo();
    // A whole group (a floating frame's) goes beside this pane into its
    // default slider's group; FALSE without a default slider.
    virtual BOOL DockContainer(CZaraBarContainerManager& barContainerManager, DWORD dwAlignment, int nMethod);
    // Fits the pane into the slider's group rectangle when it lies outside.
    virtual void FitToSliderRect(CZaraSlider* pSlider);

    // ---- the slider that holds the pane at a frame edge
    // A new default slider in pParent for a group docked at the alignment,
    // of pSliderRTC (a CZaraSlider by default); null when it cannot be made.
    static CZaraSlider* CreateDefaultSlider(DWORD dwAlignment, CWnd* pParent, CRuntimeClass* pSliderRTC = nullptr);
    CZaraSlider* GetDefaultSlider() const;
    // A new slider takes the pane from the one that held it.
    void SetDefaultSlider(HWND hwndSlider);
    // The slider a loaded docking state hands the pane to.
    void SetSliderToRestore(HWND hwndSlider) { m_hSliderToRestore = hwndSlider; }
    HWND GetSliderToRestore() const { return m_hSliderToRestore; }
    void ResetDefaultSlider() { m_hDefaultSlider = nullptr; }

    // ---- state for the containers and the caption
    int GetLastPercent() const { return m_nLastPercent; }
    void SetLastPercent(int nPercent) { m_nLastPercent = nPercent; }
    void EnableAutoHideAll(BOOL bEnable = TRUE) { m_bEnableAutoHideAll = bEnable; }
    BOOL IsActive() const { return m_bIsActive; }
    BOOL HasGripper() const { return m_bHasGripper; }
    const CRect& GetFullRect() const { return m_rectFull; }
    CRuntimeClass* GetTabbedControlBarRTC() const { return m_pTabbedControlBarRTC; }
    void SetTabbedControlBarRTC(CRuntimeClass* pRTC) { m_pTabbedControlBarRTC = pRTC; }
    // Screen readers take the pane as a plain window: its content answers.
    BOOL IsAccessibilityCompatible() override { return FALSE; }
    BOOL IsPreparingToFloat() const { return m_bPrepareToFloat; }
    // The window whose drag Escape ends: this pane's own, its tabbed bar's
    // or the moving frame's; none when no drag runs.
    CWnd* DragToCancel();
    UINT GetHotButton() const { return m_nHotButton; }
    UINT GetPressedButton() const { return m_nPressedButton; }
    int GetCaptionButtonCount() const { return static_cast<int>(m_arrCaptionButtons.GetSize()); }
    CZaraCaptionButton* GetCaptionButton(int nIndex) const { return m_arrCaptionButtons[nIndex]; }
    CZaraDockingBarScrollButton* GetScrollButton(int nIndex) const { return m_arrScrollButtons[nIndex]; }
    // The caption-button tooltip text for a 1-based tool id; FALSE for an
    // unknown tool.
    BOOL GetCaptionToolTipText(UINT nToolId, CString& strText) const;
    const CString& GetTabLabel() const { return m_strTabLabel; }
    void SetTabLabel(const CString& strLabel) { m_strTabLabel = strLabel; }

    // ---- class-wide
    static int m_nScrollRepeatInterval;
    static int m_nCaptionVertMargin;
    static int m_nCaptionButtonMargin;
    static BOOL m_bHideDisallowedButtons;
    static int m_nDefaultSlideMode;
    static BOOL m_bFloatAtWindowRect;
    // TRUE only while the dock manager hides or shows its in-place bars.
    static BOOL IsHideInPlaceRunning();
    static BOOL SetHideInPlaceActive(BOOL bActive);  // answers the previous state
    static BOOL m_bShowMenuButton;
    static BOOL m_bDisableAnimation;
    // The scroll codes of the scroll buttons (29 up to 32 right): low byte
    // the horizontal, high byte the vertical scroll-bar code, 0xFF none;
    // by line, or to the start or end for a double click.
    static UINT ScrollCodeOf(UINT nHit, BOOL bToEnd);
    // Seam for the key and button states the pane reads (Control for
    // "Auto Hide All", the mouse button during a tear-off).
    using AsyncKeyStateFn = SHORT(WINAPI*)(int vKey);
    static AsyncKeyStateFn s_pfnGetAsyncKeyState;

protected:
    // Out of auto-hide mode without docking back: the timers stop, the
    // button leaves its toolbar and the private slider goes. Whether the
    // toolbar was the active one of its group.
    BOOL DropAutoHideParts();
    // The tabbed bar on the remembered side of the remembered tabbed node
    // (docked or floating, by the pane's recent state); none when gone.
    CZaraBaseTabbedBar* RecentTabbedBar();
    int CalcCaptionHeight() const;
    void LayoutCaptionButtons(const CRect& rectWindow);
    void LayoutScrollButtons(const CRect& rectWindow);
    void SubtractScrollButtons(CRect& rectClient) const;
    void UpdateTooltipRects();
    void RedrawButton(CZaraCaptionButton* pButton);
    CZaraCaptionButton* FindButton(UINT nHit) const;
    CZaraCaptionButton* ButtonAt(CPoint ptScreen) const;
    void RecalcCaptionHeight();
    // Scrolls by a scroll code and sends a frame change when what the pane
    // can scroll changed; TRUE then.
    BOOL ScrollAndCheck(UINT nScrollCode);
    // The caption double click's moves, for this pane or the tabbed bar a
    // double-clicked tab acts through.
    void ToggleDockedAndFloating(UINT nFlags, CPoint point);
    void RecordPlaceAndReleaseMouse();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnClose();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRedrawFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    bool m_bPrepareToFloat;
    bool m_bReadyToFloat;
    int m_nCaptionHeight;
    BOOL m_bHasGripper;
    int m_nCaptionOffset;
    BOOL m_bIsActive;
    CRect m_rectRedraw;
    int m_nLastPercent;
    BOOL m_bEnableAutoHideAll;
    BOOL m_bAutoHideMode;
    UINT_PTR m_nAutoHideTimerId;
    UINT_PTR m_nSlideTimerId;
    int m_nSlideStepCount;
    int m_nSlideStep;
    CRect m_rectFull;
    BOOL m_bSliding;
    BOOL m_bResizing;
    BOOL m_bHiding;
    int m_nSlideMode;
    CArray<CZaraCaptionButton*, CZaraCaptionButton*> m_arrCaptionButtons;
    CArray<CZaraDockingBarScrollButton*, CZaraDockingBarScrollButton*> m_arrScrollButtons;
    CRuntimeClass* m_pTabbedControlBarRTC;
    HWND m_hDefaultSlider;
    UINT m_nHotButton;
    UINT m_nPressedButton;
    BOOL m_bButtonsCaptured;
    CToolTipCtrl* m_pToolTip;
    BOOL m_bRestoringLayout;
    BOOL m_bUnsettingAutoHide;
    CString m_strTabLabel;
    CZaraAutoHideToolBar* m_pAutoHideToolBar = nullptr;
    CZaraAutoHideButton* m_pAutoHideButton = nullptr;
    HWND m_hSliderToRestore = nullptr;
    BOOL m_bShowingOrHiding = FALSE;
};
