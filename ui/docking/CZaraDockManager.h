#pragma once
// The docking hub of one frame window. Keeps the frame's control bars in
// layout order (a bar listed earlier lies nearer the frame edge), the
// default sliders of auto-hidden panes and the floating mini frames; lays
// the bars out along the frame edges, answers which bar or edge lies under
// a dragged bar, shows the menu of bars, hides bars for print preview and
// saves and restores the arrangement. It owns none of the windows it lists.
//
// Lists that must survive the loss of a window keep window handles and look
// them up again before use. Some classes of this library (sliders, tabbed
// bars, rebars) are still recognised by their run-time class names, which
// keeps the header free of their declarations.

#include "CZaraBaseControlBar.h"
#include "CZaraLifeline.h"

#include <afxtempl.h>

#include <ctime>

class CZaraAutoHideToolBar;
class CZaraBaseTabbedBar;
class CZaraDockingControlBar;
class CZaraSlider;
class CZaraSmartDockingManager;
struct AFX_CMDHANDLERINFO;

// One auto-hidden pane as the saved layout records it.
struct DARO_AUTOHIDEBAR_SAVE_INFO {
    DARO_AUTOHIDEBAR_SAVE_INFO();
    DARO_AUTOHIDEBAR_SAVE_INFO(const DARO_AUTOHIDEBAR_SAVE_INFO& src);
    DARO_AUTOHIDEBAR_SAVE_INFO& operator=(const DARO_AUTOHIDEBAR_SAVE_INFO& src);

    // Reading checks the sibling count against the bytes left and the
    // rectangle's range; a bad record throws a CArchiveException.
    void Serialize(CArchive& ar);

    int m_nBarID;
    DWORD m_dwBarAlignment;
    BOOL m_bIsVisible;
    CRect m_rectBar;
    CList<UINT, UINT> m_lstSiblingBars;
    BOOL m_bFirstInGroup;
    BOOL m_bLastInGroup;
    BOOL m_bActiveInGroup;
    // The pane the record was applied to; never saved, never copied.
    CZaraBaseControlBar* m_pSavedBar;
};

class CZaraDockManager : public CObject {
public:
    CZaraDockManager();
    ~CZaraDockManager() override;
    CZaraDockManager(const CZaraDockManager&) = delete;
    CZaraDockManager& operator=(const CZaraDockManager&) = delete;

    // Docking status answers.
    enum { kStatusNone = 0, kStatusDockNow = 1, kStatusDock = 2, kStatusTab = 3 };

    BOOL Create(CFrameWnd* pFrame);
    CFrameWnd* GetDockSiteFrameWnd() const { return m_pFrame; }
    // The smart-docking manager, made over the frame on first use and
    // owned by this manager; GetSmartDockingManagerPermanent makes none.
    CZaraSmartDockingManager* GetSmartDockingManager();
    CZaraSmartDockingManager* GetSmartDockingManagerPermanent() const { return m_pSDManager; }

    // ---- virtual operations
    void Serialize(CArchive& ar) override;
    virtual CZaraBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, DWORD& dwAlignment,
                                                     CRuntimeClass* pRTCBarType,
                                                     const CZaraBaseControlBar* pBarToIgnore = nullptr);
    virtual CZaraBaseControlBar* FindControlBarAtPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                       CRuntimeClass* pRTCBarType, BOOL bCheckVisibility,
                                                       const CZaraBaseControlBar* pBarToIgnore = nullptr);
    // Mini frames are CZaraMiniFrameWnd windows.
    virtual CWnd* FindMiniFrameAtPoint(CPoint point, const CWnd* pIgnore = nullptr, BOOL bMultiOnly = FALSE);
    virtual int GetDockingStatus(CPoint point, int nSensitivity, DWORD dwEnabledAlignment,
                                 CZaraBaseControlBar*& pTargetBar, const CZaraBaseControlBar* pBarToIgnore,
                                 const CZaraBaseControlBar* pDraggedBar);
    virtual BOOL AddMiniFrame(CWnd* pMiniFrame);
    virtual BOOL RemoveMiniFrame(CWnd* pMiniFrame);
    virtual CZaraBaseControlBar* FindBarByID(UINT uiBarID, BOOL bSearchMiniFrames = FALSE);
    virtual CZaraBaseControlBar* FindDockBar(DWORD dwAlignment, BOOL bOuter);
    virtual CZaraBaseControlBar* FindBarByWindow(CWnd* pWnd);
    virtual void RecalcDockBars();
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    // TRUE: keep moving; FALSE: the mini frame was docked.
    virtual BOOL OnMoveMiniFrame(CWnd* pMiniFrame);
    // A drag ended: the target it was waiting over is forgotten, so the
    // next drag there waits the whole delay again.
    void ForgetDockingDelay();
    virtual void RefreshBarFrames();
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1);
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1);
    virtual void SetDockState();
    virtual void HideInPlaceBars(BOOL bShow);
    virtual void ShowMiniFrames(BOOL bShow);
    virtual BOOL LimitDockedRect(CRect& rect, DWORD dwAlignment);

    // ---- the lists
    BOOL AddControlBar(CZaraBaseControlBar* pBar, BOOL bTail = TRUE, BOOL bAutoHide = FALSE,
                       BOOL bInsertForOuterEdge = FALSE);
    BOOL InsertControlBar(CZaraBaseControlBar* pBar, CZaraBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBar(CZaraBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bAdjustLayout = FALSE,
                          BOOL bAutoHide = FALSE, CZaraBaseControlBar* pBarReplacement = nullptr);
    const CObList& GetControlBars() const { return m_lstControlBars; }
    const CObList& GetAutoHideBars() const { return m_lstAutoHideBars; }
    const CObList& GetMiniFrames() const { return m_lstMiniFrames; }
    void AddHiddenTabbedDocument(CWnd* pWnd);
    void RemoveHiddenTabbedDocument(CWnd* pWnd);
    BOOL IsHiddenTabbedDocument(CWnd* pWnd) const
    {
        return pWnd != nullptr && m_lstHiddenTabbedDocs.Find(pWnd->GetSafeHwnd()) != nullptr;
    }

    // ---- docking decisions (screen coordinates)
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge);
    void DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                CZaraBaseControlBar*& pTargetBar);
    void BringBarsToTop(DWORD dwAlignment = 0, BOOL bExcludeDockedBars = TRUE);
    void GetControlBarList(CObList& lstBars, BOOL bIncludeAutohide = FALSE, CRuntimeClass* pRTCFilter = nullptr,
                           BOOL bIncludeTabs = FALSE);

    // ---- messages, redraw, lock
    BOOL SendMessageToBars(UINT uMessage, WPARAM wParam, LPARAM lParam);
    BOOL SendMessageToMiniFrames(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    void RedrawMiniFrames();
    void LockUpdate(BOOL bLock);
    void SortMiniFramesByZOrder();

    // ---- layout
    // Moves rectResult against rectBounds on the alignment's side, keeping
    // its size; a shrinkable bar is cut to the bounds across that side.
    static void AlignByRect(const CRect& rectBounds, CRect& rectResult, DWORD dwAlignment, BOOL bHorizontal,
                            BOOL bShrinkable);
    void HideAutoHidePanes(CZaraBaseControlBar* pBarToKeep = nullptr, BOOL bImmediately = FALSE);
    // Puts a docking pane's button into a toolbar (pToolBar, else a new
    // one) on the auto-hide dock bar of the pane's side; none without such
    // a dock bar.
    CZaraAutoHideToolBar* AutoHideBar(CZaraBaseControlBar* pBar, CZaraAutoHideToolBar* pToolBar = nullptr);
    // Keeps the bar's buttons and those of a perpendicular auto-hide dock
    // bar clear of their shared corner.
    void AlignAutoHideDockBar(CZaraBaseControlBar* pDockBar);
    // Places an auto-hide pane's slider against the outer-edge bounds.
    void AlignAutoHideBar(CZaraBaseControlBar* pDefaultSlider, BOOL bIsVisible = TRUE);
    // The auto-hide dock bar of a side in the bar list (from the tail).
    CZaraBaseControlBar* FindAutoHideDockBar(DWORD dwAlignment) const;
    // The sides a pane may be auto-hidden at: those of the auto-hide dock
    // bars in the bar list.
    DWORD GetAutoHideAlignment() const;
    void EnableDocking(DWORD dwAlignment) { m_dwEnabledDockBars = dwAlignment; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledDockBars; }
    // Frame client coordinates.
    const CRect& GetClientAreaBounds() const { return m_rectClientAreaBounds; }
    const CRect& GetOuterEdgeBounds() const { return m_rectOuterEdgeBounds; }
    void SetDockAreaOverride(const CRect& rect) { m_rectDockBarBounds = rect; }
    void EnableLayout(BOOL bEnable) { m_bEnableAdjustLayout = bEnable; }
    BOOL IsLayoutEnabled() const { return m_bEnableAdjustLayout; }
    void SuppressRecalc(BOOL bSuppress) { m_bDisableRecalcLayout = bSuppress; }
    BOOL IsInAdjustLayout() const { return m_bAdjustingLayout; }
    void FreezeState(BOOL bFreeze) { m_bStateFrozen = bFreeze; }
    BOOL IsLoadFailed() const { return m_bLoadFailed; }

    // ---- print preview and hiding
    void SetPrintPreviewMode(BOOL bPreview, void* pState = nullptr);
    BOOL IsPrintPreviewValid() const { return m_bIsPrintPreviewMode; }
    void HideAllMiniFrames(BOOL bShow);
    BOOL IsInPlaceHidden() const { return m_bHiddenInPlace; }

    // ---- the menu of bars
    void BuildControlBarsMenu(CMenu& menu, BOOL bToolbarsOnly);
    BOOL OnControlBarContextMenu(CPoint point);
    BOOL ProcessBarsMenuCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void ResetBarsMenuShown() { m_bBarsMenuShown = FALSE; }
    void SetBarsMenuShown() { m_bBarsMenuShown = TRUE; }
    // Nothing in the program turns the menu of bars on; an owner may.
    void EnableBarsMenu(BOOL bEnable, UINT uiCustomizeCmd = 0, LPCTSTR lpszCustomizeText = nullptr,
                        BOOL bToolbarsOnly = FALSE);
    void EnableRebarBandsInMenu(BOOL bEnable) { m_bRebarBandsListed = bEnable; }
    BOOL IsBarsMenuEnabled() const { return m_bBarsMenuEnabled; }

    // ---- mini frames
    // Floating panes may be maximised, and by a double click on the caption.
    void EnableMaximizeFloatingBars(BOOL bEnable, BOOL bMaximizeByDblClick = FALSE)
    {
        m_bMaximizeFloatingBars = bEnable;
        m_bMaximizeFloatingBarsByDblClick = bMaximizeByDblClick;
    }
    BOOL AreFloatingBarsCanBeMaximized() const { return m_bMaximizeFloatingBars; }
    BOOL IsMaximizeByDblClick() const { return m_bMaximizeFloatingBarsByDblClick; }
    BOOL IsUpdateLocked() const { return m_bLockUpdate; }
    // The smart docking markers show over the frame (a drag is under way).
    BOOL AreSmartMarkersShown() const;

    // ---- class-wide settings
    static int s_nDockSensitivity;
    static int s_nToolbarDockDelay;
    static int s_nPaneDockDelay;
    static int s_nMaxDockedPercent;
    static CRuntimeClass* s_pAutoHideToolBarClass;
    // Auto-hide panes slide out on a click on their button, not on hover.
    static BOOL s_bActivateAutoHideOnClick;
    // While set, AdjustDockingLayout and RecalcLayout do nothing.
    static BOOL s_bLayoutSuspended;
    // Lets the global utilities' ForceAdjustLayout run when not forced; off.
    static BOOL s_bAdjustLayoutUnforced;
    static BOOL IsRestoringDockState() { return CZaraBaseControlBar::s_bRestoringDockState; }

    // Seams: the C run-time clock the docking delays are measured with and
    // the state of the Ctrl key (held down: no docking).
    typedef clock_t (*ClockFn)();
    static ClockFn SetClockFn(ClockFn pfn);
    typedef BOOL (*KeyDownFn)();
    static KeyDownFn SetCtrlDownFn(KeyDownFn pfn);
    static BOOL IsCtrlDown();

protected:
    // A hidden auto-hide pane and its slider wait along the outer edge.
    void AlignHiddenAutoHideBar(CZaraSlider* pSlider);
    // Whether the frame holds an in-place OLE item.
    BOOL IsOleContainerMode() const;
    CFrameWnd* TopLevelFrame() const;
    // The dock area in frame client coordinates.
    CRect DockArea() const;
    void HideBarsForPreview(const CObList& lstBars);
    // Loading: every count is checked against the bytes still in the image.
    void SerializeLoad(CArchive& ar);
    void SerializeStore(CArchive& ar);
    // A loaded tabbed bar takes back the panes its group saved as its tabs.
    // FALSE when the owners' notice of the active tab deleted the bar.
    BOOL RestoreTabs(CZaraBaseTabbedBar* pTabbed);
    // Takes a tab out of its tabbed bar into the frame; FALSE for a pane
    // that is no tab.
    BOOL LeaveTabbedBar(CZaraDockingControlBar* pPane);
    // A tabbed document closed when the layout was saved: out of its place,
    // hidden and listed.
    void CloseTabbedDocument(CZaraDockingControlBar* pPane);
    // A failed load leaves none of the windows it made; the bars it read
    // forget their restored values unless bKeepRestored.
    void UndoLoad(BOOL bKeepRestored);
    // The bar of a listed handle, or null when the window is gone.
    static CZaraBaseControlBar* BarFromHandle(HWND hWnd);
    // Whether a pending docking delay still runs for this target and status.
    BOOL IsDockingDelayRunning(CObject* pTarget, int nStatus, int nDelay);
    // The panes shown as tabbed documents, open or closed, in the bars menu.
    void AddTabbedDocumentsToMenu(CMenu& menu);
    static void AddHandleOnce(CList<HWND, HWND>& lst, HWND hWnd);
    // Hides the visible listed mini frames into lstHidden, or shows those
    // it holds again.
    void ShowListedMiniFrames(CList<HWND, HWND>& lstHidden, BOOL bShow, BOOL bToolbarsOnly);

    BOOL m_bMaximizeFloatingBars = FALSE;
    BOOL m_bMaximizeFloatingBarsByDblClick = FALSE;
    BOOL m_bEnableAdjustLayout;
    BOOL m_bLockUpdate;
    BOOL m_bDisableRecalcLayout;
    CRect m_rectDockBarBounds;
    CObList m_lstControlBars;
    CObList m_lstAutoHideBars;
    CObList m_lstLoadedBars;
    CObList m_lstLoadedTabbedBars;
    CObList m_lstLoadedMiniFrames;
    CList<DARO_AUTOHIDEBAR_SAVE_INFO, DARO_AUTOHIDEBAR_SAVE_INFO&> m_lstLoadedAutoHideInfo;
    CObList m_lstMiniFrames;
    // Checks taken before a call out learn here that the manager went.
    CZaraLifeline m_lifeline;
    CFrameWnd* m_pFrame;
    CRect m_rectClientAreaBounds;
    CRect m_rectOuterEdgeBounds;
    DWORD m_dwEnabledDockBars;
    DWORD m_dwReserved[5];
    CObject* m_pLastTargetBar;
    CObject* m_pLastMultiMiniFrame;
    clock_t m_clkLastTime;
    int m_statusLast;
    BOOL m_bIsPrintPreviewMode;
    CList<HWND, HWND> m_lstPreviewHidden;
    BOOL m_bAdjustingLayout;
    BOOL m_bRecalculating;
    BOOL m_bLoadFailed;
    BOOL m_bStateFrozen;
    CList<HWND, HWND> m_lstHiddenMiniFrames;
    CList<HWND, HWND> m_lstInPlaceHidden;
    CList<HWND, HWND> m_lstHiddenTabbedDocs;
    CList<HWND, HWND> m_lstAllHiddenMiniFrames;
    CZaraSmartDockingManager* m_pSDManager;
    CMap<UINT, UINT, HWND, HWND> m_mapBarsMenu;
    BOOL m_bBarsMenuShown;
    BOOL m_bBarsMenuEnabled;
    BOOL m_bToolbarsOnly;
    BOOL m_bRebarBandsListed;
    UINT m_uiCustomizeCmd;
    CString m_strCustomizeText;
    BOOL m_bHiddenInPlace;
};
