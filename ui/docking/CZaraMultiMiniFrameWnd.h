#pragma once
// The floating frame that holds several docking panes at once, laid out by
// its own container manager exactly as a docked group is. It merges with
// other such frames, takes panes dropped beside a pane inside it, docks
// its whole group at a frame edge or beside a docked pane, docks every
// pane back on a caption double click, and hides while only hidden panes
// are left (they keep their places) or goes when its tree is empty.

#include "CZaraBarContainerManager.h"
#include "CZaraMiniFrameWnd.h"

class CZaraBaseTabbedBar;

class CZaraMultiMiniFrameWnd : public CZaraMiniFrameWnd {
    DECLARE_SERIAL(CZaraMultiMiniFrameWnd)
public:
    CZaraMultiMiniFrameWnd();
    ~CZaraMultiMiniFrameWnd() override;

    // ---- overrides of the mini frame
    BOOL CanBeDockedToBar(const CZaraBaseControlBar* pDockingBar) const override;
    BOOL CanBeAttached() const override;
    void AddControlBar(CZaraBaseControlBar* pBar) override;
    void RemoveControlBar(CZaraBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bNoDelayedDestroy = FALSE) override;
    void ReplaceControlBar(CZaraBaseControlBar* pBarOrg, CZaraBaseControlBar* pBarReplaceWith) override;
    void CheckGripperVisibility() override;
    BOOL OnDockToRecentPos() override;
    // The number of panes the group holds.
    BOOL HasSingleBar() const override { return static_cast<BOOL>(m_barContainerManager.GetBars().GetCount()); }
    int GetVisibleBarCount() const override { return m_barContainerManager.GetVisibleBarCount(); }
    CWnd* GetControlBar() const override;
    CWnd* GetVisibleBar() const override { return m_barContainerManager.GetFirstVisibleBar(); }
    CString GetCaptionText() const override;
    CZaraControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility) override;
    void AdjustLayout() override;
    void OnBarRecalcLayout() override {}
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1) override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1) override;
    void SetDockState(CZaraDockManager* pDockManager) override;
    void RemoveNonValidBars() override { m_barContainerManager.RemoveNonValidBars(); }
    void OnSetRollUpTimer() override;
    void OnKillRollUpTimer() override;
    void SaveRecentFloatingState() override;
    void CloseMiniFrame() override;
    void StoreRecentDockInfo(CZaraBaseControlBar* pBar) override;
    void StoreRecentTabRelatedInfo(CZaraDockingControlBar* pBar, CZaraDockingControlBar* pTabbedBar) override;
    void ConvertToTabbedDocument() override;
    void OnShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow) override;
    void RecalcBarFrames() override;
    BOOL ClearMaximizedBars() override;
    void Serialize(CArchive& ar) override;
    CZaraBaseControlBar* DockBarAtCursor(BOOL& bDocked) override;
    // The pane of the group a dragged bar or frame would dock at (nothing
    // while rolled up).
    int FindDropTargetBar(CWnd* pDragged, CPoint pt, CRect& rectDrop, BOOL& bDrawTab, CWnd*& pTargetBar) override;

    // ---- its own operations (TRUE: not docked)
    // Docks the whole group: nKind 1 beside pTarget (a docking pane), or
    // at the frame edge under the cursor without target.
    BOOL DockToTarget(int nKind, CZaraBaseControlBar* pTarget, int nMethod) override;
    // Every pane becomes a tab of the target; the frame hides and stays
    // for the panes' records (TRUE: the frame itself did not dock).
    BOOL DockAsTabs(CZaraBaseControlBar* pTarget, int nMethod);
    // Takes pOther's group beside the pane under the cursor.
    virtual BOOL DockMultiMiniFrame(CWnd* pOther, int nMethod);
    // Inserts a pane beside the pane under the cursor.
    virtual BOOL DockBarAtTarget(CZaraBaseControlBar* pBar);
    // Puts a pane back at its remembered floating place in this frame.
    virtual BOOL AddRecentControlBar(CZaraBaseControlBar* pBar);
    virtual BOOL DockRecentControlBarToMainFrame(CZaraBaseControlBar* pBar);
    virtual BOOL RegisterFloatingBar(CZaraBaseControlBar* pBar, BOOL bReserved1, BOOL bReserved2);

    CZaraBarContainerManager& GetContainerManager() { return m_barContainerManager; }
    void SetLastFocusedBar(HWND hWnd) { m_hWndLastFocused = hWnd; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnCheckEmptyState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    // The mini frame answers a change of look before any message map; the
    // group's panes hear it here after it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The pane, side and kind of spot under the cursor inside this frame.
    CZaraBaseControlBar* TargetAtCursor(DWORD& dwAlignment, BOOL& bTabArea, BOOL& bCaption);
    // The frame goes back to where it floated before a move.
    void ReturnToFloatingRect();
    template <typename Fn>
    void ForEachPane(Fn fn) const;
    // The panes a restored tabbed bar's tabs name come back into it from
    // wherever they are: docked, floating, auto-hidden or in another
    // tabbed bar.
    // FALSE: an owner deleted the tabbed bar meanwhile; nothing of it may be read.
    BOOL FillRestoredTabbedBar(CZaraDockManager* pDockManager, CZaraBaseTabbedBar* pTabbed);

    CZaraBarContainerManager m_barContainerManager;
    HWND m_hWndLastFocused;
};
