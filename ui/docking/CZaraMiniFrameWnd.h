#pragma once
// The small floating popup frame that holds one control bar while it
// floats: a toolbar torn off a dock bar or a pane dragged off the frame.
// Draws its own border, caption, caption text and caption buttons through
// the current look, does its own hit testing, keeps its bar over its client
// area, moves itself with the mouse (docking the bar back when the dock
// manager says so) and saves itself as one record of the docking state.
//
// Caption-button flags: 0x01 pin, 0x02 close, 0x04 minimise, 0x08
// maximise, 0x10 menu. Hit codes: 20 close, 26 maximise, 27 restore, 9
// pin, 8 minimise, 25 menu. Docking modes: 0x01 immediate, 0x02 standard
// (a drag rectangle), 0x80 smart.

#include "CZaraCaptionButton.h"
#include "CZaraDragFrameImpl.h"

#include <afxwin.h>

#include <map>
#include <vector>

class CZaraBaseControlBar;
class CZaraControlBar;
class CZaraDockingControlBar;
class CZaraDockManager;
class CZaraSmartDockingManager;

namespace zara {
class IWindowShadow;
}

class CZaraMiniFrameWnd : public CWnd {
    DECLARE_SERIAL(CZaraMiniFrameWnd)
public:
    CZaraMiniFrameWnd();
    ~CZaraMiniFrameWnd() override;

    virtual BOOL CanBeDockedToBar(const CZaraBaseControlBar* pDockingBar) const;
    virtual BOOL IsCursorOverFrame() const;
    virtual BOOL CanRollUp() const;
    virtual int GetCaptionHeight() const { return m_nCaptionHeight; }
    virtual BOOL CanBeAttached() const;
    virtual void AddControlBar(CZaraBaseControlBar* pBar);
    virtual void RemoveControlBar(CZaraBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bNoDelayedDestroy = FALSE);
    virtual void ReplaceControlBar(CZaraBaseControlBar* pBarOrg, CZaraBaseControlBar* pBarReplaceWith);
    virtual CZaraBaseControlBar* DockFrame(BOOL& bWasDocked);
    virtual void CheckGripperVisibility() {}
    virtual void SetCaptionButtons(DWORD dwButtons);
    virtual void OffsetFrame(int /*x*/, int dx, int dy);
    virtual BOOL OnDockToRecentPos();
    virtual BOOL CanDockAtCursor() const;
    virtual BOOL HasSingleBar() const { return ::IsWindow(m_hEmbeddedBar); }
    virtual int GetVisibleBarCount() const;
    virtual CWnd* GetControlBar() const;
    virtual CWnd* GetVisibleBar() const { return GetVisibleBarCount() == 1 ? GetControlBar() : nullptr; }
    virtual DWORD GetDockingMode() const;
    virtual void SizeToContent();
    virtual CString GetCaptionText() const;
    virtual void CalcBorderSize(CRect& rectBorderSize) const;
    // Where in this frame a dragged bar or frame would dock at the point: the
    // rectangle to show, whether as a tab, and the pane it would join. A
    // frame of one bar offers no place inside it.
    virtual int FindDropTargetBar(CWnd* pDragged, CPoint pt, CRect& rectDrop, BOOL& bDrawTab, CWnd*& pTargetBar);
    virtual CZaraControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility);
    virtual void GetCaptionRect(CRect& rectCaption) const;
    virtual void AdjustLayout();
    virtual void OnBarRecalcLayout();
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1);
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1);
    virtual void SetDockState(CZaraDockManager* pDockManager);
    virtual LRESULT HitTest(CPoint point, BOOL bDetectCaption);
    virtual void RemoveNonValidBars();
    virtual void OnSetRollUpTimer();
    virtual void OnKillRollUpTimer();
    virtual BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID = 0);
    using CWnd::CreateEx;
    virtual void OnMoveModeChanged(BOOL bStart);
    virtual void EnterDragMode(HWND hWndToDestroyOnRelease = nullptr);
    // The drag frame drawn at the cursor now, whether or not it moved.
    void MoveDragFrame();
    // A release on the centre marker over the client area of a frame that
    // takes tabbed documents converts the pane (TRUE when it did).
    BOOL DropAsTabbedDocument();
    virtual void OnDrawBorder(CDC* pDC);
    virtual void OnDrawCaptionButtons(CDC* pDC);
    virtual void SaveRecentFloatingState();
    virtual BOOL CanCloseFrame();
    virtual void CloseMiniFrame();
    virtual void OnPressButton(UINT nHit);
    virtual void AddButton(UINT nHit);
    virtual void OnTrackCaptionButtons(CPoint point);
    virtual void StopCaptionButtonsTracking();
    virtual void CalcMinTrackSize(CSize sizeBarMin, MINMAXINFO* pMMI) const;
    virtual void OnCheckRollState();
    virtual void RecalcCaptionHeight();
    // What a frame holding several panes answers; one bar needs none.
    virtual void StoreRecentDockInfo(CZaraBaseControlBar* /*pBar*/) {}
    virtual void StoreRecentTabRelatedInfo(CZaraDockingControlBar* /*pBar*/, CZaraDockingControlBar* /*pTabbedBar*/) {}
    virtual void OnShowControlBar(CZaraBaseControlBar* /*pBar*/, BOOL /*bShow*/) {}
    virtual void RecalcBarFrames() {}
    virtual BOOL ClearMaximizedBars() { return FALSE; }
    // The frame's panes become tabbed MDI documents; the frame then goes
    // when nothing is left in it.
    virtual void ConvertToTabbedDocument();
    // Docks the frame's pane at the cursor at the end of a move; the bar
    // docked (bDocked) or none. A single pane docks with its own drag.
    virtual CZaraBaseControlBar* DockBarAtCursor(BOOL& bDocked);
    // Docks the frame's pane at once while the frame moves: kind 1 at the
    // target (none: the frame edge near the cursor), kind 2 as its tab.
    // TRUE when nothing docked (kind 0, a target that cannot take tabs or
    // floats itself); FALSE otherwise, the move then ended.
    virtual BOOL DockToTarget(int nKind, CZaraBaseControlBar* pTarget, int nMethod);

    // ---- maximise, roll-up
    void MaximizeFrame();
    void RestoreFrame();
    BOOL IsMaximized() const { return FindCaptionButton(27) != nullptr; }
    BOOL IsRolledUp() const { return m_bRolledUp; }
    BOOL IsPinned() const { return m_bPinned; }
    void Pin(BOOL bPin = TRUE) { m_bPinned = bPin; }
    void StartRollUpTimer();
    void StopRollUpTimer();

    // ---- caption buttons and tooltips
    void ArrangeCaptionButtons();
    void RemoveAllCaptionButtons();
    CZaraCaptionButton* FindCaptionButton(UINT nHit) const;
    CZaraCaptionButton* FindCaptionButtonAtPoint(CPoint point) const;
    // Toolbar customisation is on and the frame holds a bar that is not a
    // toolbar: the frame answers nowhere to the mouse.
    BOOL IsHitTestDisabled() const;
    void RedrawCaptionButton(CZaraCaptionButton* pButton);
    int GetCaptionButtonsWidth() const;
    const CObList& GetCaptionButtons() const { return m_lstCaptionButtons; }
    DWORD GetCaptionButtonFlags() const { return m_dwCaptionButtons; }
    void UpdateToolTips(BOOL bForce);
    void UpdateTooltipRects();
    // The tooltip text of the 1-based tool id; FALSE beyond the buttons.
    BOOL GetToolTipText(UINT nToolId, CString& strText) const;
    // The text rectangle of the caption (window coordinates).
    CRect GetCaptionTextRect() const;

    // ---- move and dock
    BOOL IsMoving() const { return m_bCaptured; }
    // The caption looks active (the focus is in the frame).
    BOOL IsCaptionActive() const { return m_bActive; }
    // The drop shadow under a look that draws frame captions; FALSE when
    // none was made (the look draws none, the switch is off, it failed).
    BOOL CreateShadow(BOOL bPosition);
    // Light grey while the caption is inactive and for toolbars.
    void UpdateShadowColor();
    zara::IWindowShadow* GetShadow() const { return m_pShadow; }
    BOOL NotifyFrameOfMove();
    void SetDockingTimer(UINT nTimeOut);
    void KillDockingTimer();
    BOOL TearOffMenu(CWnd* pMenuPopup);
    // The tear-off loop's message source (tests put a failing one in).
    using GetMessageFn = BOOL(WINAPI*)(LPMSG pMsg, HWND hWnd, UINT uMin, UINT uMax);
    static GetMessageFn s_pfnGetMessage;
    void SetHideWhenEmpty(BOOL bHide) { m_bHideWhenEmpty = bHide; }
    void SetSkipNextMouseMove() { m_bNoMouseMove = true; }
    void SetDockManager(CZaraDockManager* pManager) { m_pDockManager = pManager; }
    CZaraDockManager* GetDockManager() const;
    CWnd* GetDockSite() const { return CWnd::FromHandle(m_hParentWnd); }
    const CRect& GetRecentFloatingRect() const { return m_rectRecentFloatingRect; }
    void SetRecentFloatingRect(const CRect& rect) { m_rectRecentFloatingRect = rect; }
    CPoint& HotPoint() { return m_ptHot; }
    CZaraDragFrameImpl& DragFrame() { return m_dragFrame; }

    void Serialize(CArchive& ar) override;

    // ---- class-wide
    static BOOL AddRemoveBarFromGlobalList(CZaraBaseControlBar* pBar, BOOL bAdd);
    static CZaraBaseControlBar* FindFloatingBarByID(UINT nID);
    // With bIncludeTabs a tabbed bar stands for its tab panes.
    static void GetFloatingBars(CObList& lst, CRuntimeClass* pRTC = nullptr, BOOL bIncludeTabs = FALSE);
    static void RedrawAll();
    static size_t GetLiveCount() { return s_lstFrames.size(); }
    // Tests start from empty class-wide lists.
    static void ResetGlobals();
    // The frame that records read while loading are created for.
    static void SetLoadingDockSite(CWnd* pDockSite);
    // Reads nCount records into new frames; on a bad record none of them
    // is left and the answer is FALSE.
    static BOOL LoadFrames(CArchive& ar, CWnd* pDockSite, int nCount, CObList& lstLoaded);

    // The live frames, by window handle.
    static std::vector<HWND> s_lstFrames;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnCheckEmptyState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The end of a move: capture, moving flag, the bar's drag mode.
    void EndMove();
    // Escape or capture loss: the move ends and a bar just torn off (its
    // frame still hidden) or any bar that may dock goes back.
    void CancelMove(BOOL bEscape);
    // Smart docking of a move: the markers start at its first step, follow
    // the cursor and stop with the move. Active: created and started.
    CZaraSmartDockingManager* GetActiveSmartDocking() const;
    void StartSmartDocking();
    void StopSmartDocking();
    // The central group over the docked pane under the cursor, else over
    // the free client area, else hidden unless an edge marker is hot.
    void PlaceCentralGroup(CZaraSmartDockingManager& smart, CPoint ptCursor, CZaraDockingControlBar* pUnder);
    // The pane whose tabs the dragged pane would join at the cursor (a
    // floating frame's caption, a docked pane's caption or tab area); the
    // docking pane under the cursor in pUnder.
    CZaraDockingControlBar* FindSmartTabTarget(CPoint ptCursor, CZaraDockingControlBar*& pUnder) const;
    // The tooltip text of a hit code.
    static CString ButtonToolTip(UINT nHit);
    CZaraControlBar* Bar() const;
    BOOL IsToolbarFrame() const;

    bool m_bNoMouseMove;
    // A load that fails destroys the half-made window but leaves the object
    // to the loader that made it.
    bool m_bKeepObjectOnDestroy = false;
    BOOL m_bActive;
    zara::IWindowShadow* m_pShadow = nullptr;  // owned
    void DeleteShadow();
    int m_nCaptionHeight;
    CObList m_lstCaptionButtons;
    DWORD m_dwCaptionButtons;
    CToolTipCtrl* m_pToolTip;
    HWND m_hEmbeddedBar;
    bool m_bCaptured;
    BOOL m_bMovedSinceDown;
    CPoint m_ptDragStart;
    CPoint m_ptHot;
    int m_nDockKind;
    // The target of a pending immediate docking (a docking pane's window).
    HWND m_hDockTarget = nullptr;
    CSize m_sizeMinTrack;
    UINT m_nHitPressed;
    UINT m_nHotHit;
    CRect m_rectRedraw;
    CRect m_rectRestore;
    UINT_PTR m_nDockTimerId;
    UINT_PTR m_nRollTimerId;
    BOOL m_bRolledUp;
    int m_nHeightBeforeRollUp;
    BOOL m_bPinned;
    BOOL m_bHideWhenEmpty;
    // Set while the tear-off loop runs on this frame: the frame must outlive it.
    bool m_bInTearOffLoop = false;
    HWND m_hParentWnd;
    HWND m_hWndToDestroyOnRelease;
    HWND m_hLastFocusWnd;
    BOOL m_bIsToolbarFrame;
    CZaraDockManager* m_pDockManager;
    UINT m_nRestoredEmbeddedBarID;
    CRect m_rectRecentFloatingRect;
    CZaraDragFrameImpl m_dragFrame;

    static std::map<UINT, HWND> s_mapFloatingBars;
};
