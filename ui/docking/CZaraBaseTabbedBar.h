#pragma once
// A docking pane whose client area is a tab window holding other docking
// panes as tabs. It follows its active tab (caption, icon, minimum size),
// floats, docks and goes back to remembered places with its panes, and saves
// and loads each pane's own state. A derived class creates the tab window.

#include "CZaraDockingControlBar.h"

#include <afxtempl.h>

class CZaraBaseTabWnd;

class CZaraBaseTabbedBar : public CZaraDockingControlBar {
    DECLARE_DYNAMIC(CZaraBaseTabbedBar)
public:
    explicit CZaraBaseTabbedBar(BOOL bAutoDestroy = FALSE);
    ~CZaraBaseTabbedBar() override;

    // ---- overrides
    void Serialize(CArchive& ar) override;
    HICON GetBarIcon(BOOL bLarge) override;
    BOOL CanFloat() const override;
    BOOL FloatControlBar(CRect rect, int nMethod = 0, BOOL bShow = TRUE) override;
    void AdjustParentLayout() override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    void GetMinSize(CSize& size) const override;
    // A double click (method 2) sends every pane that knows a place back
    // there first; the rest stays tabbed.
    BOOL Dock(CZaraBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod) override;
    // Every tab records where this bar stands, then the bar its own place.
    void StoreRecentDockInfo() override;
    // The active tab's pane (or every visible one) becomes a tabbed
    // document of the MDI frame and leaves the bar.
    void ConvertToTabbedDocument(BOOL bActiveTabOnly = TRUE) override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override = 0;
    void OnChangeActiveState() override;
    // Each visible detachable pane goes to its own auto-hide button, the
    // buttons forming one group; the bar itself goes with what stays.
    CZaraAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                          CZaraAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                          BOOL bUseTimer = TRUE) override;

    // ---- tabs
    virtual CZaraBaseTabWnd* GetTabWindow() const { return m_pTabWnd; }
    // The tab window under the bar's pages.
    CZaraBaseTabWnd* GetUnderlinedWindow() const { return m_pTabWnd; }
    virtual int GetTabsNum() const;
    virtual int GetVisibleTabsNum() const;
    virtual BOOL IsHideSingleTab() const;
    virtual BOOL DestroyWhenEmpty() const { return TRUE; }
    virtual BOOL CanLoadTabsState() const { return TRUE; }
    // A tabbed bar added here gives up all its tabs and is destroyed
    // (FALSE then); any other pane becomes one more tab (TRUE).
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
    // The tab at nTabNum leaves and its pane floats (or, on a double click,
    // goes back to a remembered floating group).
    virtual BOOL FloatTab(CWnd* pBar, int nTabNum, int nMethod, BOOL bHide = FALSE);
    virtual BOOL DetachControlBar(CWnd* pBar, BOOL bHide = FALSE);
    // The pane's tab leaves; the last one takes an emptied bar with it
    // (FALSE then: the bar's window is gone).
    virtual BOOL RemoveControlBar(CWnd* pBar);
    // A tab's pane is being destroyed: its record goes; an emptied bar
    // hides and goes once the destruction under way is over.
    void RemoveDestroyedBar(CWnd* pBar);
    virtual BOOL ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CWnd* FindBarByID(UINT uBarID);
    virtual CWnd* GetTabPane(int nTabNum, BOOL bGetWrappedBar = FALSE) const;
    virtual CWnd* GetFirstVisibleTab(int& iTabNum);
    // The owners hear of the restored active tab and may delete this bar:
    // FALSE then, and nothing more of it may be read.
    virtual BOOL ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
    virtual void SerializeTabWindow(CArchive& ar);
    // The tab count and each tab's control id, only for a bar with tabs.
    virtual void SaveTabPaneIDs(CArchive& ar);
    virtual void SetCaptionFollowsTab(BOOL bFollows = TRUE) { m_bCaptionFollowsTab = bFollows; }
    virtual BOOL IsCaptionFollowsTab() const { return m_bCaptionFollowsTab; }
    // Appends the docking panes of the tabs (of exactly that class when
    // given); the tab count.
    virtual int GetTabPanes(CObList& lstBars, CRuntimeClass* pRTCFilter = nullptr);
    virtual void OnActiveTabChanged(int /*nNewTab*/) {}

    void RecordInitialTabOrder();
    const CArray<int, int>& GetInitialTabOrder() const { return m_arInitialTabOrder; }
    // Reads what SaveTabPaneIDs wrote, appending the ids.
    static void LoadTabPaneIDs(CArchive& ar, CList<UINT, UINT>& lstIDs);
    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }

protected:
    // Shown with some visible tab active (the first when none is).
    // Shows the bar with a tab active; FALSE when the owners' notice of the
    // change deleted the bar.
    BOOL ShowWithActiveTab();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnDestroyEmptied(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bAutoDestroy;
    CZaraBaseTabWnd* m_pTabWnd;
    BOOL m_bCaptionFollowsTab;
    CArray<int, int> m_arInitialTabOrder;
    BOOL m_bShowingTab = FALSE;
    BOOL m_bInDestroy = FALSE;
};
