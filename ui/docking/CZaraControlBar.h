#pragma once
// The control bar the user can move: docked in a row of a dock bar along a
// frame edge, or floating in its own mini frame. Adds the mouse handling
// of a drag, the docking decision, the size bookkeeping rows use to share
// their length, the bar's context menu and the registry values that
// remember where the bar was. Toolbars, the menu bar, the status bar and
// docking panes derive from it.
//
// Dock methods: 0 none in particular, 1 the mouse, 2 a double click (back
// to the remembered place), 3 showing, 4 into a given rectangle, 5 the end
// of a drag.
//
// Dock bars, rows, mini frames, the drag frame and tab windows are built
// later; where this class meets them it tests run-time class names.

#include "CZaraBaseControlBar.h"
#include "CZaraDragFrameImpl.h"
#include "CZaraRecentDockInfo.h"

class CZaraDockManager;

namespace zara {

// The docking decision as a rule of rectangles (screen coordinates).
// A docked bar leaves its dock bar when its stored rectangle no longer
// meets the dock bar, or reaches beyond it along the dock bar by more than
// twice the sensitivity while the cursor is outside the dock bar.
BOOL ShouldLeaveDockBar(const CRect& rectStored, const CRect& rectDockBar, BOOL bHorzDockBar, CPoint ptCursor,
                        int nSensitivity);
// A floating bar docks when the cursor is inside the dock bar, or near
// enough: the share of the bar lying on the dock bar's side of the cursor
// scales the sensitivity.
BOOL ShouldDockIntoDockBar(const CRect& rectBar, const CRect& rectDockBar, CPoint ptCursor, int nSensitivity);

}  // namespace zara

class CZaraControlBar : public CZaraBaseControlBar {
    DECLARE_DYNCREATE(CZaraControlBar)
public:
    CZaraControlBar();
    ~CZaraControlBar() override;

    // ---- overrides of the base
    void OnRTLChanged(BOOL bIsRTL) override;
    BOOL IsResizable() const override { return FALSE; }
    BOOL IsTabbed() const override;
    BOOL CanBeDocked(CZaraBaseControlBar* pDockBar) const override;
    BOOL CanBeTabbedDocument() const override;
    BOOL DockControlBar(CZaraBaseControlBar* pTarget, LPCRECT lpRect, int nMethod) override;
    BOOL FloatControlBar(CRect rect, int nMethod = 0, BOOL bShow = TRUE) override;
    void AdjustParentLayout() override;
    CZaraMiniFrameWnd* CreateDefaultMiniFrame(CRect rect) override;
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    void OnParentChanged(CWnd* pWndOldParent) override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL RemoveStateFromRegistry(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                                 UINT uiID = (UINT)-1) override;
    void UndockControlBar(BOOL bDelay = FALSE) override;

    // ---- its own operations
    virtual BOOL IsDragMode() const { return m_bDragMode; }
    virtual void GetMinSize(CSize& size) const { size = m_sizeMin; }
    virtual int GetAvailableExpandSize() const;
    virtual int GetAvailableStretchSize() const;
    virtual BOOL AllowsSiblingBars() const { return !m_bExclusiveRow; }
    void CopyState(CZaraBaseControlBar* pOrgBar) override;
    virtual BOOL IsShownInBarsMenu() const { return TRUE; }
    virtual void GetBarName(CString& strName) const { GetWindowText(strName); }
    virtual void SetActiveInGroup(BOOL bActive) { m_bActiveInGroup = bActive; }
    virtual void SetExclusiveRow(BOOL bExclusive = TRUE) { m_bExclusiveRow = bExclusive; }
    virtual BOOL IsExclusiveRow() const { return m_bExclusiveRow; }
    virtual void DockToDockBar(CZaraBaseControlBar* pDockBar, int nMethod);
    virtual BOOL DockByMouse(CZaraBaseControlBar* pDockBar);
    virtual CSize CalcSize(BOOL /*bVertDock*/) { return CSize(0, 0); }
    virtual CSize ResizeToRect(CSize& sizeRequested, CRect rect, BOOL bNoMinimum = FALSE);
    virtual int StretchBar(int nStretchSize, HDWP& hdwp);
    virtual CZaraBaseControlBar* DockAtCursor(BOOL& bDocked);
    // 0 no change, TRUE (1) leave the dock bar or dock into pDockBar.
    virtual int GetDockingStatus(CPoint pt, int nSensitivity, CZaraBaseControlBar*& pDockBar);
    // TRUE: the bar finds its own targets, so a moving frame asks it even
    // though it enables no docking side.
    virtual BOOL FindsOwnDockTarget() const { return FALSE; }
    virtual void RestoreDockState(CZaraDockManager* pDockManager);
    virtual void EndDragForToggle();
    virtual BOOL OnBeforeFloat(CRect& /*rectFloat*/, int /*nMethod*/) { return TRUE; }
    virtual void OnAfterFloat();
    virtual BOOL Create(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_RESIZE,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_RESIZE,
                          CCreateContext* pContext = nullptr);
    using CZaraBaseControlBar::CreateEx;
    virtual CSize CalcSizeChange(CSize& sizeChange, CRect rect);
    virtual void AdjustSizeImmediate(BOOL bRecalcLayout = TRUE);
    virtual void ToggleAutoHide() {}
    virtual void OnPressCloseButton();
    virtual void ConvertToTabbedDocument(BOOL /*bActiveTabOnly*/ = TRUE) {}
    virtual BOOL OnShowControlBarMenu(CPoint point);
    // The tabbed bar holding this bar (or this tabbed bar) lets its active
    // tab float; FALSE when no tab was detached.
    BOOL DetachActiveTab();
    virtual BOOL OnBeforeShowControlBarMenu(CMenu& /*menu*/) { return TRUE; }
    virtual BOOL OnAfterShowControlBarMenu(int /*nMenuResult*/) { return TRUE; }
    virtual BOOL LoadBarString(UINT uiResID, CString& str) const;
    virtual void OnContinueMoving() { EnterDragMode(FALSE); }
    virtual void OnDrawDragRect(LPCRECT /*lpRectNew*/, LPCRECT /*lpRectOld*/) {}
    virtual BOOL OnBeforeDock(CZaraBaseControlBar** ppDockBar, LPCRECT lpRect, int nMethod);
    virtual void OnAfterDock(CZaraBaseControlBar* /*pBar*/, LPCRECT /*lpRect*/, int /*nMethod*/) {}
    virtual void OnBeforeStretch(int& /*nStretchSize*/) {}
    virtual void OnAfterStretch(int /*nStretchSize*/) {}
    virtual void ReparentBar(CWnd* pNewParent, int nMethod);
    virtual void SetDragMode(BOOL bOnOff) { m_bDragMode = bOnOff; }
    virtual BOOL Dock(CZaraBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod);
    virtual void EnterDragMode(BOOL bChangeHotPoint);
    virtual void StoreRecentDockInfo();

    // ---- borders, stored rectangle and element buffer
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0, int nExtra = 0);
    void SetBorders(LPCRECT lpRect, int nExtra = 0);
    CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
    int GetBorderExtra() const { return m_nBorderExtra; }
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz);
    BOOL SetElementBuffer(int nElements, int cbElement);
    void UpdateWindowRect();
    void SetStoredSize(int cx, int cy);
    void GetStoredScreenRect(CRect& rect) const;
    const CRect& GetStoredRect() const { return m_rectStored; }
    void OffsetStoredRect(int x, int y);
    void MoveByAlignment(DWORD dwAlignment, int nOffset);
    BOOL IsPointBeforeBar(int x, int y, BOOL bScreen = TRUE) const;
    void StoreRecentDockedRect();

    CZaraRecentDockInfo& RecentDockInfo() { return m_recentDockInfo; }
    // The width a floating bar lays itself out at. The field holds what was
    // loaded; a bar 0 wide cannot be reached, and widths past 0x7FFF do
    // not fit the 16-bit halves of size and mouse messages, so the width
    // used is held to 1..0x7FFF.
    int GetMRUWidth() const { return m_nMRUWidth < 1 ? 1 : (m_nMRUWidth > 0x7FFF ? 0x7FFF : m_nMRUWidth); }
    void SetMRUWidth(int nWidth) { m_nMRUWidth = nWidth; }
    void SetMinSize(const CSize& size) { m_sizeMin = size; }
    int GetBarId() const { return m_nBarId; }
    int GetPinState() const { return m_nPinState; }
    int GetMaximizedState() const { return m_nMaximizedState; }
    // Clears the maximised flag; whether it was set.
    BOOL ClearMaximizedState()
    {
        const BOOL bWasSet = m_nMaximizedState != 0;
        m_nMaximizedState = 0;
        return bWasSet;
    }
    BOOL IsLoadedFloating() const { return m_bLoadedFloating; }
    const CRect& GetLoadedDockedRect() const { return m_rectLoadedDocked; }
    BOOL IsCapturing() const { return m_bCapturing; }
    // Where the bar was grabbed, in its client coordinates.
    CPoint GetGrabPoint() const { return m_ptGrabPoint; }
    // Where the user holds the bar, in its client coordinates (above them
    // when held by its mini frame's caption).
    void SetGrabPoint(CPoint ptClient) { m_ptGrabPoint = ptClient; }
    CZaraDragFrameImpl& DragFrame() { return m_dragFrame; }

    BOOL m_bFirstInGroup;
    BOOL m_bLastInGroup;
    BOOL m_bActiveInGroup;

    // The floating frame a dock by the mouse left behind: destroyed, unless
    // it is hwndKeep, and forgotten either way.
    void DestroyPendingMiniFrame(HWND hwndKeep = nullptr);
    HWND GetPendingMiniFrame() const { return m_hwndPendingMiniFrame; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

    // Ends a running drag: capture, drag mode and the left mini frame.
    void EndDrag();
    // The bar's rectangle in its parent's client coordinates.
    CRect WindowRectInParent() const;

    int m_nElementCount;
    void* m_pElementBuffer;
    int m_cxLeftBorder;
    int m_cxRightBorder;
    int m_cyTopBorder;
    int m_cyBottomBorder;
    int m_nBorderExtra;
    int m_nMRUWidth;
    CRect m_rectStored;
    CRect m_rectDragStart;
    bool m_bCapturing;
    int m_nBarId;
    CPoint m_ptGrabPoint;
    CPoint m_ptLastDrag;
    bool m_bToggling;
    BOOL m_bDragMode;
    CRuntimeClass* m_pMiniFrameClass;
    HWND m_hwndPendingMiniFrame;
    BOOL m_bExclusiveRow;
    int m_nPinState;
    int m_nMaximizedState;
    CSize m_sizeMin;
    CZaraRecentDockInfo m_recentDockInfo;
    CRect m_rectLoadedDocked;
    BOOL m_bLoadedFloating;
    BOOL m_bForwardedDown;
    CZaraDragFrameImpl m_dragFrame;
};
