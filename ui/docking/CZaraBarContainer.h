#pragma once
// One node of the binary layout tree in which a container manager arranges
// docking panes that share a docked area or a floating frame: a left part
// and a right part, each holding a bar or a child node, divided by a
// slider. Recent-dock records count their references to a node; a node
// that collapses, or whose tree goes, while records may still point at it
// is marked removed and parked in a process-wide list until the process
// ends.
//

#include <afx.h>
#include <afxtempl.h>

#include <functional>

class CWnd;
class CZaraBaseControlBar;
class CZaraBarContainerManager;
class CZaraSlider;

class CZaraBarContainer : public CObject {
    DECLARE_DYNAMIC(CZaraBarContainer)
public:
    CZaraBarContainer(CZaraBarContainerManager* pManager = nullptr, CZaraBaseControlBar* pLeftBar = nullptr,
                      CZaraBaseControlBar* pRightBar = nullptr, CZaraSlider* pSlider = nullptr);
    ~CZaraBarContainer() override;

    CZaraBaseControlBar* GetLeftBar() const { return m_pBarLeft; }
    CZaraBaseControlBar* GetRightBar() const { return m_pBarRight; }
    CZaraBarContainer* GetLeftChild() const { return m_pLeftContainer; }
    CZaraBarContainer* GetRightChild() const { return m_pRightContainer; }
    CZaraBarContainer* GetParentContainer() const { return m_pParentContainer; }
    CZaraBarContainerManager* GetManager() const { return m_pContainerManager; }
    CZaraSlider* GetSlider() const { return m_pSlider; }
    int GetPercent() const { return m_nSavedPercent; }

    void SetBar(CZaraBaseControlBar* pBar, BOOL bLeft);
    // Also makes this node the child's parent.
    void SetChild(CZaraBarContainer* pContainer, BOOL bLeft);
    void SetParentContainer(CZaraBarContainer* pParent) { m_pParentContainer = pParent; }
    // This node only; its children keep theirs.
    void SetManager(CZaraBarContainerManager* pManager) { m_pContainerManager = pManager; }
    void SetSlider(CZaraSlider* pSlider) { m_pSlider = pSlider; }

    // ---- reference counting and collapse
    void AddRef() { ++m_dwRefCount; }
    // The new count; below 1 the node collapses when it may.
    int Release();
    int GetRefCount() const { return m_dwRefCount; }
    void CollapseIfEmpty();
    void CollapseEmptyNodes();
    BOOL IsRemoved() const { return m_bDisposed; }
    // One reference less, without collapsing; the new count.
    int DropRef() { return --m_dwRefCount; }
    // pBar (a bar's window) is this node's left bar.
    BOOL IsLeftBar(const CWnd* pBar) const;
    // The topmost node of the tree.
    CZaraBarContainer* GetRoot();

    // The nodes parked so far (for tests and the container manager).
    static const CPtrList& RemovedNodes();
    // Frees a tree whose manager goes. A node that records still hold is
    // emptied and parked instead, so no record is left pointing at freed
    // memory.
    static void DeleteTree(CZaraBarContainer* pNode);
    // Parked nodes let go of a manager that goes.
    static void ForgetManager(const CZaraBarContainerManager* pManager);

    // ---- geometry (screen coordinates unless said otherwise)
    // Union of the parts' rectangles; hidden bars count when asked and in
    // auto-hide mode.
    virtual void GetWindowRect(CRect& rect, BOOL bIgnoreVisibility = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetMinSizeLeft(CSize& size) const;
    virtual void GetMinSizeRight(CSize& size) const;
    virtual int GetResizeStep() const;
    // Shown, or in auto-hide mode, where hidden bars count as visible. The
    // placement leaves an auto-hidden pane where it is: it slides out from
    // there.
    BOOL CountsAsVisible(const CWnd* pWnd) const;
    BOOL IsAutoHideMode() const;
    // A bar of this node was hidden: the other occupant takes the space.
    virtual void OnShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow);
    // Moves the subtree so that its top-left corner is at (x, y).
    virtual void Move(int x, int y);
    // The part of (dx, dy) an edge may move without going below the
    // minimum size.
    virtual CSize CalcAvailableOffset(CSize& sizeAvailable, int dx, int dy, BOOL bRightBottomEdge) const;
    // Lays the node out into the rectangle (the dock site's client
    // coordinates).
    virtual void ResizeContainer(CRect rect, HDWP& hdwp, BOOL bRedraw = FALSE);
    // This node's slider moved by nOffset: both parts follow.
    virtual int OnSliderMoved(int nOffset, HDWP& hdwp);
    // Moves one outer edge (x axis when bAlongX) by up to nOffset, never
    // below the minimum size; the offset applied.
    virtual int MoveEdge(int nOffset, BOOL bAlongX, BOOL bRightBottomEdge, BOOL bMoveSlider, HDWP& hdwp);
    // Moves one edge of a part (a bar or a child node).
    virtual void ResizePartEdge(int nOffset, CZaraBaseControlBar* pBar, CZaraBarContainer* pChild, BOOL bAlongX,
                                BOOL bRightBottomEdge, HDWP& hdwp);
    // The offset a part can take on its edge along the slider axis.
    virtual int CalcPartOffset(int nOffset, CZaraBaseControlBar* pBar, CZaraBarContainer* pChild,
                               BOOL bRightBottomEdge) const;
    // Resizes one part on its slider side.
    virtual void ResizePart(int nOffset, BOOL bLeftPart, HDWP& hdwp);
    // Takes the bar out of the subtree and gives its space away.
    virtual void RemoveControlBar(CZaraBaseControlBar* pBar);
    virtual void DeleteControlBar(CZaraBaseControlBar* pBar, int nSide);
    // A copy of the subtree holding only its visible bars (for floating
    // them); hidden bars and a hidden slider stay here.
    virtual CZaraBarContainer* Copy(CZaraBarContainer* pParent);
    // Takes back the bars and sliders that Copy handed to pCopy, a copy of
    // this subtree, leaving pCopy empty.
    void TakeBackCopy(CZaraBarContainer* pCopy);

    // Records this node as the bar's recent place, unless the bar is
    // docked with an auto-hide slider.
    virtual void StoreRecentDockInfo(CZaraBaseControlBar* pBar);
    // The node's record in the docking-state archive; on reading, inner
    // sliders are made in the manager's dock site and child nodes read.
    // Records nested deeper than kMaxLoadDepth are refused (an archive
    // exception): each level is a call on the stack.
    void Serialize(CArchive& ar) override;
    // Far above any real layout (every level is a split of a pane of one
    // group), far below what the stack takes.
    static const int kMaxLoadDepth = 256;

    // Puts a returning pane back on its remembered side with its
    // remembered share; the pane, or none when its side is taken.
    CZaraBaseControlBar* AddControlBarToRecentPlace(CZaraBaseControlBar* pBar);
    // Binds a bar read back by id to its side; FALSE when no node of the
    // subtree saved that id.
    BOOL SetUpByID(int nID, CZaraBaseControlBar* pBar);
    // The tabbed bar read for a side whose saved tabs include the id.
    CZaraBaseControlBar* FindTabbedBar(UINT nID);
    // Of a tree just read: the first id a side saved that names a bar
    // isKnown answers for, though no entry bound that bar to the side (0
    // when there is none).
    int FindUnboundSide(const std::function<BOOL(int)>& isKnown) const;
    // Of a tree just read: takes out the tabbed bars its records made
    // (every one, or those pKept does not hold), leaving their sides empty,
    // and adds them to lstTaken.
    void TakeLoadedTabbedBars(const CObList* pKept, CObList& lstTaken);
    // The ids of the tabs read for a side's tabbed bar.
    const CList<UINT, UINT>& GetTabIds(BOOL bLeft) const { return bLeft ? m_lstLeftTabIds : m_lstRightTabIds; }
    // Bars that the manager no longer holds leave the subtree.
    void RemoveNonValidBars();
    // This node's manager, or the whole subtree's.
    void SetContainerManager(CZaraBarContainerManager* pManager, BOOL bDeep);
    DWORD GetSavedSliderStyle() const { return m_dwSavedSliderStyle; }
    const CRect& GetSavedSliderRect() const { return m_rectSavedSliderRect; }

    // Puts a node made by splitting the place of its existing bar; FALSE
    // when that bar is not in the tree.
    BOOL AddSubContainer(CZaraBarContainer* pContainer, BOOL bExistingBarIsLeft);
    // Records every occupant's share from the current rectangles.
    void CalcRecentPercents();

    // ---- searching and visibility
    // nMode: 0 left bar, 1 right bar, 2 slider, 3 the node itself.
    CZaraBarContainer* FindSubContainer(const CObject* pObject, int nMode);
    BOOL IsVisible() const;
    BOOL IsEmpty() const;
    BOOL IsLeftPartEmpty(BOOL bVisibleOnly = FALSE) const;
    BOOL IsRightPartEmpty(BOOL bVisibleOnly = FALSE) const;
    void CheckSliderVisibility();
    int GetNodeCount() const;
    BOOL IsSliderHorz() const;
    int GetTotalRefCount() const;
    void SetPercent(int nPercent) { m_nSavedPercent = nPercent; }

    // ---- class-wide switches (all off)
    static BOOL m_bMaintainPercentage;
    static BOOL m_bRetainSliderPosition;
    // Parts never shrink below their minimum sizes; a group that is too
    // small sticks out and is clipped (see CZaraSlider::LayoutDockArea).
    static BOOL m_bKeepMinSize;

private:
    int OccupantCount() const;
    void Collapse();
    // Frees the children and the node's own slider, marking it removed.
    void DisposeParts();
    // Frees the children, empties the node and adds it to the parked list.
    void Park();
    // The window whose client coordinates layout rectangles are in.
    CWnd* DockSiteWnd() const;
    // The rectangle and minimum size of one part, from its visible bar or
    // else its visible child; FALSE for an empty part.
    BOOL PartRect(BOOL bLeft, CRect& rect, CSize& sizeMin) const;
    // The component-wise largest minimum size of a part's visible occupants.
    CSize PartMinSize(BOOL bLeft) const;
    // A bar's share of the node's rectangle (screen coordinates).
    CRect BarRectInNode(CZaraBaseControlBar* pBar, BOOL bLeft) const;
    // The stored share of one part: its bar's, else its child's, else 50.
    int PartPercent(BOOL bLeft) const;
    // Moves a part into rect and stores nPercent as its share; a negative
    // share leaves the stored one alone.
    void PlacePart(BOOL bLeft, CRect rect, int nPercent, HDWP& hdwp, BOOL bRedraw);
    // The part beside a returning bar fitted into rectNode (client
    // coordinates) on the other side of the slider; the node's new extent.
    CRect FitOtherPart(const CRect& rectBar, const CRect& rectNode, BOOL bBarLeft, HDWP& hdwp);
    // An ancestor whose empty part gained rectNode (client coordinates)
    // moves its slider to make room.
    void MakeRoomFor(CZaraBarContainer* pAncestor, const CRect& rectNode, HDWP& hdwp);
    void SerializeBar(CArchive& ar, BOOL bLeft);

    CZaraBaseControlBar* m_pBarLeft;
    CZaraBaseControlBar* m_pBarRight;
    CZaraSlider* m_pSlider;
    CZaraBarContainer* m_pLeftContainer;
    CZaraBarContainer* m_pRightContainer;
    CZaraBarContainer* m_pParentContainer;
    CZaraBarContainerManager* m_pContainerManager;
    int m_nSavedPercent;
    BOOL m_bSavedSliderHorz;
    int m_dwRefCount;
    DWORD m_dwSavedSliderStyle;
    CRect m_rectSavedSliderRect;
    CList<UINT, UINT> m_lstLeftTabIds;
    CList<UINT, UINT> m_lstRightTabIds;
    int m_nSavedLeftBarID;
    int m_nSavedRightBarID;
    int m_nSavedSliderID;
    BOOL m_bDisposed;
};
