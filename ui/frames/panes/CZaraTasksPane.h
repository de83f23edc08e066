#pragma once
// A docking bar of task links: pages hold groups, groups hold tasks (command
// links, labels, separators, hosted windows). One page is shown at a time.
// Task clicks go to the owner as WM_COMMAND; the idle update enables and
// renames tasks like menu items.

#include <afxcmn.h>
#include <afxext.h>
#include <afxtempl.h>

#include "CZaraAnimationManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraBaseAccessibleObject.h"
#include "CZaraScrollBar.h"

class CZaraCaptionMenuButton;
class CZaraTasksPanePage;
class CZaraTasksPaneToolBar;
class CZaraTasksPaneGroupItem;
class CZaraTasksPaneTaskItem;

class CZaraTasksPane : public CZaraDockingControlBar, public CZaraAnimationManager {
    DECLARE_SERIAL(CZaraTasksPane)
public:
    CZaraTasksPane();
    ~CZaraTasksPane() override;

    // ---- its own operations, in slot order
    virtual void GoBack();
    virtual void GoForward();
    virtual void GoHome();
    virtual void ShowPagesMenu(CZaraCaptionMenuButton* pButton, CWnd* pWnd);
    virtual void OnClickTask(int nGroup, int nTask, UINT uiCommandID, DWORD_PTR dwUserData);
    virtual BOOL IsTaskEnabled(int /*nGroup*/, int /*nTask*/, UINT /*uiCommandID*/, DWORD_PTR /*dwUserData*/)
    {
        return TRUE;
    }
    virtual void ResetFocus();
    virtual void FocusNext();
    virtual void FocusPrevious();
    virtual BOOL ActivateFocused();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void ShowCommandPrompt(UINT nID);
    virtual void UpdateCaptionAndLayout();
    virtual void RedrawFocused();
    virtual BOOL IsToolBox() const { return FALSE; }
    virtual int GetAccGroupCount();
    virtual CZaraTasksPaneGroupItem* GetAccGroup(int nChildId);
    virtual int GetAccChildIndex(CZaraBaseAccessibleObject* pItem);
    virtual void NotifyTaskFocus(int nGroup, int nTask);
    virtual void NotifyItemFocus(BOOL bMouse);
    virtual IAccessible* GetStdAccessibleObject();
    virtual void OnFillBackground(CDC* pDC, CRect rectFill);
    virtual void OnDrawTasks(CDC* pDC, CRect rectWorkArea);
    virtual void OnDrawTaskFocus(CDC* pDC, CZaraTasksPaneTaskItem* pTask);
    virtual void OnDrawGroupFocus(CDC* pDC, CZaraTasksPaneGroupItem* pGroup);
    virtual void OnFillGroupInterior(CDC* pDC, CZaraTasksPaneGroupItem* pGroup);
    virtual void OnActivePageChanged() {}
    virtual BOOL GetRecentFileTitle(CRecentFileList* pList, int nIndex, CString& strName) const;
    virtual CSize GetGroupBorders() const { return IsToolBox() ? CSize(0, 0) : CSize(1, 1); }
    virtual void SetTaskWindowOffset(HWND /*hwnd*/, int /*nOffset*/) {}
    virtual BOOL ProcessNavigationKey(UINT nChar);
    virtual void SetFocusItem(CZaraTasksPaneTaskItem* pTask, CZaraTasksPaneGroupItem* pGroup);
    virtual void OnTaskHighlighted(CZaraTasksPaneTaskItem* pTask);
    virtual void OnGroupHighlighted(CZaraTasksPaneGroupItem* pGroup);
    virtual void OnGroupAnimationFinished(CZaraTasksPaneGroupItem* /*pGroup*/) {}
    // Lays out the active page's groups and tasks; the content height.
    virtual int LayoutTasks(BOOL bMeasureOnly);
    virtual void UpdateLayout(BOOL bLayoutTasks, BOOL bRedrawAll);
    virtual CZaraTasksPaneGroupItem* GroupCaptionFromPoint(CPoint pt) const;
    virtual void ToggleGroup(CZaraTasksPaneGroupItem* pGroup, BOOL bNoAnimation);
    // The group animation's steps and end, from the animation base.
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;

    // ---- pages, groups and tasks
    int AddPage(LPCTSTR lpszName);
    int GetPagesCount() const { return static_cast<int>(m_lstTasksPanes.GetCount()); }
    // The page; an index that names no page raises an invalid-argument
    // exception.
    CZaraTasksPanePage* GetPage(int nPage) const;
    // The new group at the end of the page's groups (kept together in
    // display order); -1 for a page that does not exist.
    int AddGroup(int nPage, LPCTSTR lpszName, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE,
                 HICON hIcon = nullptr);
    // A command link (or a label with command 0) at the group's end; -1
    // for a group that does not exist.
    int AddTask(int nGroup, LPCTSTR lpszName, int nImage = -1, UINT uiCommandID = 0, DWORD_PTR dwUserData = 0);
    int AddLabel(int nGroup, LPCTSTR lpszName, int nImage = -1, BOOL bIsBold = FALSE);
    int AddSeparator(int nGroup);
    int AddWindow(int nGroup, HWND hwndTask, int nWindowHeight, int nWindowWidth = 0, int nAlign = 0);
    int GetGroupCount() const { return static_cast<int>(m_lstTaskGroups.GetCount()); }
    CZaraTasksPaneGroupItem* GetGroup(int nGroup) const;
    CZaraTasksPaneTaskItem* GetTask(int nGroup, int nTask) const;
    BOOL FindWindowTask(HWND hwndTask, int& nGroup, int& nTask) const;
    int GetPageGroupCount(const CZaraTasksPanePage* pPage) const;
    int GetGroupIndex(const CZaraTasksPaneGroupItem* pGroup) const;

    // ---- pages navigation (history of the pages shown)
    int GetActivePage() const;
    void SetActivePage(int nPage);
    void GetBackHistory(CStringList& lstNames) const;
    void GetForwardHistory(CStringList& lstNames) const;
    void PushHistory(int nPage);
    // FALSE when the application, told of the new page, closed the pane.
    BOOL SwitchHistory(int nNewPosition, int nOldPosition);
    void UpdateNavigation();
    void UpdateCaption();
    // A new popup menu of the pages, the active one checked; the caller
    // owns it.
    HMENU BuildPagesMenu() const;
    int GetHistoryPosition() const { return m_iActivePage; }
    int GetHistoryCount() const { return static_cast<int>(m_arrHistoryStack.GetSize()); }
    int GetHistoryPage(int nPosition) const { return m_arrHistoryStack[nPosition]; }
    HMENU GetPagesMenu() const { return m_menuOther.GetSafeHmenu(); }
    CZaraTasksPaneToolBar& GetNavigationToolbar() { return *m_pWndToolBar; }

    // ---- layout and scrolling
    void RefreshLayout(BOOL bRedrawAll);
    void UpdateScrollRange();
    int GetHeaderHeight() const;
    BOOL IsInForeignFrame() const;
    void EnableScrollButtons(BOOL bEnable);
    int GetGroupFullHeight(CZaraTasksPaneGroupItem* pGroup);
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    BOOL OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;
    const CRect& GetTasksRect() const { return m_rectTasks; }
    const CRect& GetToolbarRect() const { return m_rectToolbar; }
    const CRect& GetScrollUpRect() const { return m_rectScrollUp; }
    const CRect& GetScrollDownRect() const { return m_rectScrollDn; }
    int GetScrollPos() const { return m_nVertScrollOffset; }
    int GetScrollMax() const { return m_nVertScrollTotal; }
    int GetPageRows() const { return m_nVertScrollPage; }
    int GetRowHeight() const { return m_nRowHeight; }
    // The value of look metric 1-11: the pane's own unless -1, else the look's.
    int GetMetric(int nMetric) const;

    // ---- drawing, mouse, keyboard
    void DoPaint(CDC* pDC) override;
    CZaraTasksPaneTaskItem* TaskFromPoint(CPoint pt) const;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CZaraTasksPaneTaskItem* NextFocusTask(CZaraTasksPaneGroupItem* pGroup, CZaraTasksPaneTaskItem* pAfter,
                                          BOOL bForward) const;
    CZaraTasksPaneGroupItem* NextGroup(CZaraTasksPaneGroupItem* pGroup, BOOL bForward) const;
    void EnsureFocusVisible();
    CZaraTasksPaneTaskItem* GetHotTask() const { return m_pHotTask; }
    CZaraTasksPaneGroupItem* GetHotGroup() const { return m_pHotGroupCaption; }
    CZaraTasksPaneTaskItem* GetFocusedTask() const { return m_pFocusedTask; }
    CZaraTasksPaneGroupItem* GetFocusedGroup() const { return m_pFocusedGroup; }
    // Seam for the key states the pane reads (Control, Shift).
    static CZaraDockingControlBar::AsyncKeyStateFn s_pfnKeyState;

    // ---- accessibility
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    BOOL SetAccessibleData(long lVal) override;
    BOOL IsAccessibilityCompatible() override { return TRUE; }

    // ---- saved state
    void Serialize(CArchive& ar) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    // The registry key of the pane's state.
    CString GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    // Seam for the workspace's data version (-1: none recorded).
    using DataVersionFn = int (*)();
    static DataVersionFn s_pfnDataVersion;

    // ---- caption and fonts
    void SetCaption(LPCTSTR lpszCaption);
    const CString& GetCaption() const { return m_strCaption; }
    HFONT GetPaneFont() const;
    CFont& GetBoldFont() { return m_fontBold; }
    CFont& GetBoldUnderlineFont() { return m_fontBoldUnderline; }
    CFont& GetUnderlineFont() { return m_fontUnderline; }
    void SelectPaneFont(CDC* pDC) const;

    // ---- task commands
    void ClickTask(CZaraTasksPaneTaskItem* pTask);

    // ---- overrides
    // The caption given here names the first page.
    BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                  UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = 0x20,
                  DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE | DARO_CBRS_AUTOHIDE,
                  CCreateContext* pContext = nullptr) override;
    using CZaraDockingControlBar::CreateEx;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    DWORD GetControlBarStyleBits() const override;
    CZaraMiniFrameWnd* CreateDefaultMiniFrame(CRect rect) override;
    void SetCaptionButtons() override;
    void OnPressButtons(UINT nHit) override;
    void OnTrackCaptionButtons(CPoint point) override;
    void StopCaptionButtonsTracking() override;
    BOOL IsPagesMenuOpen() const { return m_bOtherMenuOpen; }

    // The look metrics; -1 takes the look's value.
    int m_nVertMargin;
    int m_nHorzMargin;
    int m_nGroupVertOffset;
    int m_nGroupCaptionHeight;
    int m_nGroupCaptionHorzOffset;
    int m_nGroupCaptionVertOffset;
    int m_nTasksIconHorzOffset;  // minimum task height
    int m_nTasksIconVertOffset;  // extra offset around tasks
    int m_nTasksHorzOffset;
    int m_nTasksIconTextGap;
    int m_nTasksVertOffset;

    BOOL m_bCanCollapse;
    BOOL m_bHideLoneCaption;
    BOOL m_bWrapTasks;
    BOOL m_bWrapLabels;
    BOOL m_bUseNavigationToolbar;
    BOOL m_bUseScrollButtons;
    BOOL m_bAnimationEnabled;
    BOOL m_bWindowsUseTaskMargins;
    BOOL m_bHistoryMenuButtons;
    HWND m_hwndHeader;   // optional window above the toolbar and the tasks
    UINT m_uiToolbarBmpRes;  // 0: the library's own images
    CSize m_sizeToolbarImage;
    CSize m_sizeToolbarButton;
    int m_nMaxHistory;
    CImageList m_lstIcons;
    CSize m_sizeIcon;

protected:
    // The page, or NULL for an index that names none.
    CZaraTasksPanePage* FindPage(int nPage) const;
    void CreateFonts();
    BOOL CreateNavigationToolbar();
    void ArrangeNavigationButtons();
    BOOL IsNavigationToolbarShown() const;
    void RedrawTask(CZaraTasksPaneTaskItem* pTask, UINT nFlags);
    void RedrawGroupCaption(CZaraTasksPaneGroupItem* pGroup, UINT nFlags);
    BOOL TrackScrollButtons(CPoint point);
    int CalcRowHeight(CDC* pDC) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOKCommand();
    afx_msg void OnCancelCommand();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnPaint();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnGetGestureConfig(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBack();
    afx_msg void OnForward();
    afx_msg void OnHome();
    afx_msg void OnClose();
    afx_msg void OnOther();
    afx_msg void OnUpdateBack(CCmdUI* pCmdUI);
    afx_msg void OnUpdateForward(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CList<CZaraTasksPanePage*, CZaraTasksPanePage*> m_lstTasksPanes;
    CArray<int, int> m_arrHistoryStack;
    int m_iActivePage;  // the history position
    CList<CZaraTasksPaneGroupItem*, CZaraTasksPaneGroupItem*> m_lstTaskGroups;
    CString m_strCaption;
    CString m_strCreateCaption;  // while the window is made
    HFONT m_hFont;
    CFont m_fontBold;
    CFont m_fontBoldUnderline;
    CFont m_fontUnderline;
    CZaraTasksPaneTaskItem* m_pHotTask = nullptr;
    CZaraTasksPaneTaskItem* m_pClickedTask = nullptr;
    CZaraTasksPaneTaskItem* m_pFocusedTask = nullptr;
    CZaraTasksPaneGroupItem* m_pHotGroupCaption = nullptr;
    CZaraTasksPaneGroupItem* m_pClickedGroupCaption = nullptr;
    CZaraTasksPaneGroupItem* m_pFocusedGroup = nullptr;
    CZaraTasksPaneGroupItem* m_pMeasuredGroup = nullptr;
    CZaraScrollBar m_wndScrollVert;
    CZaraTasksPaneToolBar* m_pWndToolBar;
    CRect m_rectTasks;
    CRect m_rectToolbar;
    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    int m_iScrollMode = 0;  // -1 up button active, 1 down, 0 none
    int m_iScrollBtnHeight;
    int m_nVertScrollOffset = 0;
    int m_nVertScrollTotal = 0;
    int m_nVertScrollPage = 0;
    int m_nRowHeight = 0;
    CZaraTasksPaneGroupItem* m_pAnimatedGroup = nullptr;
    CSize m_sizeAnim;
    int m_nAnimGroupExtraHeight = 0;
    CMenu m_menuOther;
    BOOL m_bOtherMenuOpen = FALSE;
    BOOL m_bAccKeyboardMode = FALSE;
    int m_nAccChildrenBeforeGroups = 0;

private:
    int AppendTask(int nGroup, CZaraTasksPaneTaskItem* pTask);
};
