#pragma once
// Owns one layout tree of container nodes together with the docking panes
// and the inner sliders that belong to it. A default slider owns the
// manager of the panes docked at its frame side; a floating frame with
// several panes owns one for the panes it holds. Bars and slider windows
// are not destroyed by the manager.

#include <afx.h>
#include <afxcoll.h>

class CWnd;
class CZaraBaseControlBar;
class CZaraBarContainer;
class CZaraDockManager;
class CZaraSlider;
class CZaraSmartDockingManager;

class CZaraBarContainerManager : public CObject {
    DECLARE_DYNCREATE(CZaraBarContainerManager)
public:
    CZaraBarContainerManager();
    ~CZaraBarContainerManager() override;

    // The group's record in the docking-state archive: the tree, then the
    // bars' ids; reading binds the bars through the dock manager.
    void Serialize(CArchive& ar) override;
    // Destroys the tabbed bars the group's record made that the group does
    // not name (every one with bAll: the load failed).
    void DestroyLoadedTabbedBars(BOOL bAll);

    virtual BOOL Create(CWnd* pDockSite, CZaraSlider* pDefaultSlider, CRuntimeClass* pContainerRTC = nullptr);
    // Puts pOther's group beside pBar (dwAlignment: the CBRS_ALIGN_ side
    // the group goes to); with bCopy the visible part of pOther's tree is
    // taken and pOther keeps its hidden bars.
    virtual BOOL AddContainerManager(CZaraBaseControlBar* pBar, DWORD dwAlignment,
                                     CZaraBarContainerManager* pOther, BOOL bCopy);
    // This empty group takes pOther's visible tree and docks its bars with
    // this manager's default slider; bOuterEdge goes to the dock manager.
    virtual BOOL AddContainerManager(CZaraBarContainerManager* pOther, BOOL bOuterEdge);
    // A returning pane goes back to pContainer, its remembered node; the
    // pane, or none.
    virtual CZaraBaseControlBar* AddControlBarToRecentContainer(CZaraBaseControlBar* pBar,
                                                                CZaraBarContainer* pContainer);
    // Moves the group's right or bottom edge (nEdge 1 or 2: along x) by
    // nSize, outward when bGrow.
    virtual void ResizeBarContainers(UINT nEdge, BOOL bGrow, int nSize, HDWP& hdwp);
    // The docking pane at a screen point: its tab area or caption, else
    // its window less caption and bottom tab area (deeper than nSensitivity
    // is no hit), else (not bExactBar) its window grown by nSensitivity.
    virtual CZaraBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                     BOOL& bIsTabArea, BOOL& bCaption);
    // In a multi mini frame showing at most one pane: the pane when the
    // point is on the frame's caption.
    virtual BOOL CheckForMiniFrameCaption(CPoint point, CZaraBaseControlBar*& pBar);
    virtual void StoreRecentDockInfo(CZaraBaseControlBar* pBar);
    // While a slider of the group is dragged the panes stay out (auto-hide).
    virtual void SetResizeMode(BOOL bResize);
    // The first bar of the group.
    virtual void AddControlBar(CZaraBaseControlBar* pBar);
    // Splits the place of an existing bar of the group (dwAlignment: one
    // CBRS_ALIGN_ side, where the new bar goes).
    virtual BOOL InsertControlBar(CZaraBaseControlBar* pBarToInsert, CZaraBaseControlBar* pTargetBar,
                                  DWORD dwAlignment);
    virtual BOOL RemoveControlBar(CZaraBaseControlBar* pBar);
    // Drops a bar that was deleted while the group still named it: its
    // place and entry go, and nothing of the freed object is read.
    void ForgetDeletedBar(const CObject* pDeleted);
    virtual BOOL ReplaceControlBar(CZaraBaseControlBar* pBarOld, CZaraBaseControlBar* pBarNew);
    // A slider of the group moved by nOffset; the second argument is unused.
    virtual int OnSliderMove(CZaraSlider* pSlider, UINT uFlags, int nOffset, HDWP& hdwp);
    virtual void GetWindowRect(CRect& rect) const;
    virtual void GetAvailableSpace(CRect& rect) const;
    virtual void ResizeBarContainers(CRect rect, HDWP& hdwp);
    virtual void GetMinMaxOffset(CZaraSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep);
    virtual BOOL CheckForVisibility();
    virtual BOOL IsRootContainerVisible() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void EnableGrippers(BOOL bEnable);
    virtual void HideAll();
    virtual BOOL CanFloat() const;
    virtual BOOL AllowsInsertBefore() const;
    virtual CZaraBaseControlBar* GetFirstBar() const;
    virtual CWnd* GetDockSiteWnd() const { return m_pDockSite; }
    virtual CZaraBaseControlBar* GetFirstVisibleBar() const;
    // The tabbed bar of the group whose saved tabs include the id.
    CZaraBaseControlBar* FindTabbedBar(UINT nID);
    // Each pane of the other group becomes a tab of pBar (a tabbed bar is
    // made when pBar is none); FALSE when pBar is not of this group.
    virtual BOOL AddContainerManagerToTabbedBar(CZaraBaseControlBar* pBar, CZaraBarContainerManager& other);
    virtual BOOL CanBeTabbed() const;
    virtual void RemoveSlider(CZaraSlider* pSlider);
    virtual CZaraBarContainer* FindContainer(CZaraBaseControlBar* pBar, BOOL& bLeftBar);

    // An inner slider (rect in the dock site's client coordinates); nID -1
    // takes the next free id. None when the window cannot be made.
    CZaraSlider* CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nID = -1);
    // Splits rectTarget for a new part of sizeNew on side dwSide (one
    // CBRS_ALIGN_ side): the new part takes the smaller of half the extent
    // and its own, the slider the default thickness. TRUE when the new part
    // is the left (upper) one.
    static BOOL CalcSplitRects(const CRect& rectTarget, CSize sizeNew, DWORD dwSide, CRect& rectNew,
                               CRect& rectSlider, CRect& rectTargetAfter);
    // Where a dragged window (rectDragged in and out) would go beside the
    // target (dwAlignment: the target's side it takes), and what stays of
    // the target and the slider between them; screen coordinates.
    static void CalcDockingRects(const CRect& rectTarget, CRect& rectDragged, CRect& rectTargetAfter,
                                 CRect& rectSlider, DWORD dwAlignment);
    BOOL IsEmpty() const { return m_lstControlBars.IsEmpty(); }
    // Places a group's tree beside pBar (the second half of adding a
    // manager); sizeTree is the tree's size where it was; pSlider, a
    // slider of this group, goes between them (one is made when none is
    // given). FALSE when no slider could be made.
    BOOL InsertContainerManager(CZaraBaseControlBar* pBar, DWORD dwAlignment, CZaraBarContainer* pTree,
                                CSize sizeTree, CZaraSlider* pSlider = nullptr);
    // Appends the group's bars and sliders (either list may be none).
    void AddBarsToList(CObList* plstBars, CObList* plstSliders) const;
    // Visible bars and sliders leave the lists (they went with a copy).
    void RemoveVisibleBarsAndSliders();
    // A node just under the root cannot collapse: the default slider
    // checks, once the current operation is over, whether its group ended.
    void NotifyEmpty();
    void RemoveNonValidBars();
    // A slider read with a node of the tree.
    void AddSlider(CZaraSlider* pSlider);
    // A node of this manager's class (the plain class without one).
    CZaraBarContainer* MakeContainer(CZaraBaseControlBar* pLeftBar, CZaraBaseControlBar* pRightBar,
                                     CZaraSlider* pSlider);
    int GetNodeCount() const;
    int GetTotalRefCount() const;
    // A bar without a window or with the id -1 leaves the list; FALSE then.
    BOOL CheckBar(CZaraBaseControlBar* pBar);
    BOOL IsAutoHideMode() const;

    CZaraBarContainer* GetRootContainer() const { return m_pRootContainer; }
    CZaraSlider* GetDefaultSlider() const { return m_pDefaultSlider; }
    const CObList& GetBars() const { return m_lstControlBars; }
    const CObList& GetSliders() const { return m_lstSliders; }

    // ---- process-wide
    static int m_nNextSliderID;
    static int m_nClientAreaMargin;

protected:
    // The tree's record and the group's list of bars.
    void LoadBars(CArchive& ar);
    BOOL IsMirroredSite() const;
    // The recent place the pane keeps for this group's kind of dock site.
    BOOL IsFloatingSite() const;
    CZaraDockManager* FindDockManager() const;
    // The smart docking under way in the dock manager of the bar's frame.
    static CZaraSmartDockingManager* RunningSmartDocking(CWnd* pBar);
    // Some bar of the list answers pred.
    template <typename Pred>
    BOOL AnyBar(Pred pred) const;

    CObList m_lstControlBars;
    CObList m_lstSliders;
    CZaraBarContainer* m_pRootContainer;
    CRuntimeClass* m_pContainerRTC;
    CZaraSlider* m_pDefaultSlider;
    BOOL m_bDestroyRootContainer;
    CWnd* m_pDockSite;
};
