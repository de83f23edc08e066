#pragma once
// The MDI client window of the library's MDI frame, subclassed when the
// frame creates it. It paints its border and background through the look,
// lets the frame's menu bar show the children's menus, and places itself
// where the frame's docked bars leave room. It runs plain, with one tab
// window beside it (tabbed mode: one tab per child, the children fill it
// without caption), or split into tab groups (grouped mode: tab windows
// inside it, side by side or stacked, each with children of its own).

#include "CZaraInternalScrollBarWrapper.h"
#include "CZaraMDITabSettings.h"
#include "CZaraTabWnd.h"

#include <afxtempl.h>

class CZaraMDIChildDragWnd;
class CZaraMDIChildWnd;
class CZaraMDIFrameWnd;
class CZaraSDPlaceMarkerWnd;

class CZaraMainClientAreaWnd : public TZaraInternalScrollBarWrapperWnd<CWnd> {
    DECLARE_DYNAMIC(CZaraMainClientAreaWnd)
public:
    CZaraMainClientAreaWnd();
    ~CZaraMainClientAreaWnd() override;

    // ---- modes
    void EnableTabbedMode(BOOL bEnable, const CZaraMDITabSettings& settings);
    void EnableGroupedMode(BOOL bEnable, const CZaraMDITabSettings& settings);
    BOOL IsTabbedMode() const { return m_bTabbedMode; }
    BOOL IsGroupedMode() const { return m_bGroupedMode; }
    const CZaraMDITabSettings& GetSettings() const { return m_settings; }
    // The client edge stays while the active child has its own caption.
    BOOL KeepsClientEdge() const;

    // ---- tabs
    // A tab window made ready for tabbed mode (pTabWnd) or for a group (NULL:
    // a new or recycled one); NULL when it cannot be created.
    virtual CZaraTabWnd* CreateGroupTabWnd(CZaraTabWnd* pTabWnd);
    void ApplySettings(CZaraTabWnd* pTabWnd);
    // Brings the tabs in line with the children.
    void RefreshTabs(BOOL bShowActive);
    // FALSE when the frame closed meanwhile, taking this window with it.
    BOOL ActivateTab(HWND hwndChild);
    // Activates the child and its tab; FALSE when the child's activation
    // handlers closed the frame (this window with it).
    BOOL ActivateChild(HWND hwndChild);
    // The child after (before) the active one in tab order, across groups.
    CWnd* GetNextTabChild(BOOL bPrevious);

    // ---- groups
    void RefreshGroups(BOOL bShowActive);
    void LayoutGroups(const RECT& rect);
    void FitGroupChildren(CZaraTabWnd* pGroup);
    CZaraTabWnd* CreateGroupAfter(CZaraTabWnd* pAfter, RECT rectNew, BOOL bVertical);
    void RemoveGroup(CZaraTabWnd* pGroup);
    BOOL MoveChildToGroup(CZaraTabWnd* pFrom, CZaraTabWnd* pTo, int nIndex);
    // The items the frame's group menu may offer for the active child's group.
    DWORD GetGroupMenuItems();
    CZaraTabWnd* FindGroupOfChild(HWND hwndChild, int* pIndex = nullptr) const;
    CZaraTabWnd* FindGroupOfActiveChild(int* pIndex = nullptr) const;
    CZaraTabWnd* GetFocusedGroup() const;
    BOOL IsGroupWindow(CWnd* pWnd) const;
    CZaraTabWnd* GetGroupAfter(CZaraTabWnd* pGroup) const;
    CZaraTabWnd* GroupFromPoint(CPoint ptScreen) const;
    // The child leaves its tab here without being destroyed (it moves to
    // another frame).
    // FALSE: the next child's activation closed this frame, the child with it.
    BOOL ReleaseChild(CZaraMDIChildWnd* pChild);
    // Another frame's drag would drop pChild here (NULL: it would not).
    void ShowDropTargetFor(CZaraMDIChildWnd* pChild);
    // Children are being dragged out of a frame.
    static BOOL IsChildDragActive();
    // Asks the children to close: those of pGroup, last tab first, or all.
    void CloseChildren(CZaraTabWnd* pGroup);
    // The first child after pChild in tab order that has a taskbar tab.
    CZaraMDIChildWnd* GetNextTaskbarChild(CZaraMDIChildWnd* pChild);
    // A child's taskbar tab shows its tab icon, else the frame's.
    static void SetTaskbarIconOf(CZaraMDIChildWnd* pChild);
    const CList<CZaraTabWnd*, CZaraTabWnd*>& GetGroups() const { return m_lstGroups; }
    int GetGroupOrientation() const { return m_nGroupOrientation; }
    CZaraTabWnd& GetTabWnd() { return m_wndTabs; }
    BOOL IsTabsVisible() const { return m_bTabsVisible; }
    // Shows or hides the tab window of tabbed mode (print preview).
    void ShowTabs(BOOL bShow);
    BOOL IsClientFocused() const { return m_bClientFocused; }

    // ---- stored arrangement
    // Under "<path>MDIClientArea-<nIndex>"; with frame placement, also the
    // parent frame's window placement.
    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex, BOOL bSaveFramePlacement);
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, BOOL bLoadFramePlacement);
    void Serialize(CArchive& ar) override;
    void SerializeGroup(CArchive& ar, CZaraTabWnd* pTabWnd, BOOL bBindChildren);
    void SerializeChildren(CArchive& ar);
    // The registry key of a stored arrangement.
    static CString GetStateKey(LPCTSTR lpszProfileName, int nIndex);

    BOOL IsInternalScrollBarThemed() override { return (InternalScrollBarControlMask & 0x100) != 0; }
    // The frame hands over the rectangle its bars leave.
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

    // Message 0x0465 to the client area refreshes the tabs.
    static const UINT kRefreshTabsMessage = WM_USER + 101;
    // Told to the MDI frame after a child moved between groups.
    static const UINT ZARA_ON_MOVETOTABGROUP;

    // MDI children may be dragged out of the frame by their tabs.
    BOOL m_bAllowTearOff;
    int m_nMinGroupSize;
    int m_nNewGroupZone;

protected:
    void PreSubclassWindow() override;
    CZaraMDIFrameWnd* GetMDIFrame() const;
    // The client area's children, top of the z-order first.
    void CollectChildren(CArray<HWND, HWND>& children) const;
    // Places a tab's window on rect (client coordinates), grown by its own borders.
    void FitChild(CWnd* pWnd, const CRect& rect, BOOL bActive);
    CImageList* GroupImages(CZaraTabWnd* pGroup) const;
    void RecalcFrameLayout();
    void SetActiveStateOfTabs(BOOL bActive);
    BOOL IsFocusInside() const;
    // The marker of a tab drag's drop place (screen); NULL removes it.
    void ShowDropMarker(const RECT* pRect);
    void ClearDrop();
    // The end of a tab drag: the marker goes, whichever client area shows it,
    // and no client area owns the drag any more.
    void RemoveDropMarker();
    void DestroyDropMarker();
    // The group-move and no-drop cursors, loaded once into the global data.
    static void LoadTabDragCursors();
    void DestroyDragWnd();
    // Tears the drag window's children off into another or a new frame;
    // FALSE when there was nothing to tear off.
    BOOL TearOffDraggedChildren();
    void SuspendScrollBars(BOOL bSuspend);
    // Gives the client its edge back when tabs or groups go.
    void RestoreClientEdge();
    // Takes the tab of a child that goes: the relayout and the next child
    // to activate are left to the caller.
    void RemoveChildTab(HWND hwndChild, BOOL& bRecalc, HWND& hwndActivateNext);
    // The child of a stored name: first window of its document or another view.
    CZaraMDIChildWnd* ReopenChild(const CString& strName, CObject* pState);
    // A child's name and its state object, if it gives one.
    void WriteRestoreName(CArchive& ar, CZaraMDIChildWnd* pChild);
    // The control id of a child's hosted docking bar (-1: none), and the
    // tabbed document made again from the frame's bar of that id.
    static int HostedBarId(CZaraMDIChildWnd* pChild);
    CZaraMDIChildWnd* RestoreHostedBar(int nBarId);
    static BOOL ReadsBarIds();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnMDISetMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDIRefreshMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDIArrange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshTabsRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetDragBounds(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragComplete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabGroupMouseMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelTabMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMoveTabComplete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CZaraTabWnd m_wndTabs;
    BOOL m_bTabsVisible;
    BOOL m_bTabbedMode;
    CImageList m_imlTabIcons;
    CMap<HICON, HICON, int, int> m_mapIconImage;
    CZaraMDITabSettings m_settings;
    CList<CZaraTabWnd*, CZaraTabWnd*> m_lstGroups;
    CMap<HWND, HWND, CImageList*, CImageList*> m_mapGroupImages;
    BOOL m_bGroupedMode;
    CList<CZaraTabWnd*, CZaraTabWnd*> m_lstSpareGroups;
    int m_nGroupOrientation;  // 0 not split, 1 side by side, 2 stacked
    CRect m_rectDrop;         // screen
    BOOL m_bDropVertical;
    // Refresh and layout wait (state loads, grouped mode switching off).
    BOOL m_bLocked;
    BOOL m_bResizingGroups;
    BOOL m_bClientFocused;
    BOOL m_bTearOffOnly;
    CZaraMDIChildDragWnd* m_pDragWnd;
    // The drop place of a tab drag, made on first use.
    CZaraSDPlaceMarkerWnd* m_pDropMarker;
    // Documents already reopened during a state load.
    CStringList m_lstRestoredDocuments;
    // State objects of the children written by a store, kept until it ends
    // so that no two of them share an address within one archive.
    CList<CObject*, CObject*> m_lstSavedStates;
    // The scroll-bar styles the client had before tabs came.
    DWORD m_dwScrollStyle;
    // TRUE while the client gives itself its edge back: the edge then gets
    // past the style guard.
    BOOL m_bRestoringEdge;
};
