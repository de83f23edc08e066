/*
 * Keeps docked bars in a binary tree of nodes, where a node has a left (or top) and a right (or
 * bottom) side, a side holds a bar or a child node, and a slider lies between the two. Rectangles
 * and minimum sizes are gathered upwards by recursion, and new rectangles are handed down through
 * ResizeContainer and PlacePart with a deferred-move handle passed by reference. Percent shares
 * kept on panes and child nodes let a side come back at its old size. A node that is still
 * referenced when it leaves the tree is emptied and parked, not freed. Loading restores ids first,
 * and SetUpByID then binds the bars to them.
 */
#include "CZaraBarContainer.h"

#include "CZaraBaseTabbedBar.h"

#include "CZaraBarContainerManager.h"
#include "CZaraBaseControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraDockingControlBar.h"
#include "CZaraSlider.h"
#include "CZaraTabWnd.h"
#include "ZaraArchiveObjects.h"

#include <algorithm>
#include <memory>
#include <cmath>

#include <afxwin.h>

IMPLEMENT_DYNAMIC(CZaraBarContainer, CObject)

BOOL CZaraBarContainer::m_bMaintainPercentage = FALSE;
// Makes ResizeContainer take the boundary between the parts from where the slider window stands,
// unless that slider holds the mouse capture. It has no effect while m_bMaintainPercentage is set.
BOOL CZaraBarContainer::m_bRetainSliderPosition = FALSE;
// Makes ResizeContainer respect minimum sizes, even when the parts then reach past the rectangle
// the node was given.
BOOL CZaraBarContainer::m_bKeepMinSize = FALSE;

namespace bar_container_impl {

// Shown on the screen; in auto-hide mode the node counts hidden bars too.
BOOL IsShown(const CWnd* pWnd)
{
    // The window's own style bit is tested, not IsWindowVisible, so a bar inside a hidden parent
    // still counts as shown.
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// A null bar, or one that is not a CZaraControlBar, has a minimum of 0 x 0 and so puts no limit on
// the layout.
CSize BarMinSize(CZaraBaseControlBar* pBar)
{
    CSize size(0, 0);
    if (CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar))
        pControlBar->GetMinSize(size);
    return size;
}

// The result is in screen coordinates. A caller that passes it on to MoveWindow has to convert it
// to the dock site's client coordinates first.
CRect WindowRectOf(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

// Empty rectangles are skipped wherever they lie, so a hidden or zero-sized part cannot stretch
// the union towards its position.
void UnionInto(CRect& rectResult, const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    if (rectResult.IsRectEmpty())
        rectResult = rect;
    else
        rectResult.UnionRect(rectResult, rect);
}

// CalcRecentPercents stores 100 for a side that stood alone. Used as it is, that would leave the
// other side nothing, so 0 and 100 are read as an even split: 30 stays 30, 100 becomes 50.
int StoredShare(int nPercent)
{
    return nPercent == 0 || nPercent == 100 ? 50 : nPercent;
}

// Set once the parked list is gone at exit: trees freed after it (by
// static windows) are freed whole.
bool g_bRemovedListClosed = false;

// Parked nodes live until the process ends: recent-dock records may still
// point at them.
struct RemovedNodeList {
    // The list owns its nodes; they are freed in the destructor below and nowhere else.
    CPtrList nodes;
    ~RemovedNodeList()
    {
        // Raised before the first delete, so that the destructors run by the loop leave sliders
        // alone and do not park further nodes on the list being emptied.
        g_bRemovedListClosed = true;
        while (!nodes.IsEmpty())
            delete static_cast<CZaraBarContainer*>(nodes.RemoveHead());
    }
};

// Built on first use and destroyed at exit. Static objects finished before that first use are
// destroyed later than the list, which is why g_bRemovedListClosed has to be checked before the
// list is touched.
RemovedNodeList& Removed()
{
    static RemovedNodeList s_list;
    return s_list;
}

// The node records being read, one inside another: every group's tree,
// a floating frame's or a slider's, counts from the outermost one read.
int g_nLoadDepth = 0;

// One level of node records being read; past the limit the record is
// refused before it is read, so that no value reaches the stack's end.
class LoadLevel {
public:
    LoadLevel()
    {
        // The check comes before the increment: when a constructor throws, its destructor does not
        // run, so the depth must not have been raised yet.
        if (g_nLoadDepth >= CZaraBarContainer::kMaxLoadDepth)
            AfxThrowArchiveException(CArchiveException::badIndex);
        ++g_nLoadDepth;
    }
    // Runs during unwinding as well, so a load that fails deep inside the tree leaves the depth as
    // it was before.
    ~LoadLevel() { --g_nLoadDepth; }
    // A copy would lower the depth a second time when it is destroyed.
    LoadLevel(const LoadLevel&) = delete;
    LoadLevel& operator=(const LoadLevel&) = delete;
};

// Drops a tabbed bar made for a record that no side keeps. A window it
// already has goes first, as a bar's window goes (its own end runs); a bar
// that deletes itself with its window is not deleted again.
void DropLoadedBar(std::unique_ptr<CZaraBaseTabbedBar>& pTabbed)
{
    // Without a window there is nothing to take down, so a plain delete is enough; a null pointer
    // passes through here too.
    if (pTabbed == nullptr || pTabbed->GetSafeHwnd() == nullptr) {
        pTabbed.reset();
        return;
    }
    // Read before DestroyWindow, because a bar that deletes itself is gone once that call returns.
    const BOOL bDeletesItself = pTabbed->IsAutoDestroy();
    pTabbed->DestroyWindow();
    // Ownership is given up without a delete here; the other branch deletes the object that
    // outlived its window.
    if (bDeletesItself)
        static_cast<void>(pTabbed.release());
    else
        pTabbed.reset();
}

}  // namespace bar_container_impl

// The node only takes over the pointers it is given. It starts without parent, children or
// references, and with a share of 50, an even split.
CZaraBarContainer::CZaraBarContainer(CZaraBarContainerManager* pManager, CZaraBaseControlBar* pLeftBar,
                                     CZaraBaseControlBar* pRightBar, CZaraSlider* pSlider)
    : m_pBarLeft(pLeftBar), m_pBarRight(pRightBar), m_pSlider(pSlider), m_pLeftContainer(nullptr),
      m_pRightContainer(nullptr), m_pParentContainer(nullptr), m_pContainerManager(pManager),
      m_nSavedPercent(50), m_bSavedSliderHorz(FALSE), m_dwRefCount(0), m_dwSavedSliderStyle(0),
      m_nSavedLeftBarID(-1), m_nSavedRightBarID(-1), m_nSavedSliderID(-1), m_bDisposed(FALSE)
{
}

CZaraBarContainer::~CZaraBarContainer()
{
    DisposeParts();
}

// Deletes or parks the children and destroys the slider's window; the bars are left alone, as the
// tree does not own them. m_bDisposed is set first so that CollapseIfEmpty and DeleteTree return
// at once if they reach this node while its parts go.
void CZaraBarContainer::DisposeParts()
{
    m_bDisposed = TRUE;
    DeleteTree(m_pLeftContainer);
    DeleteTree(m_pRightContainer);
    // Cleared so that a second run does nothing: a parked node comes through here in Park and
    // again in its destructor at exit.
    m_pLeftContainer = m_pRightContainer = nullptr;
    // Once the parked list is gone the process is ending: a slider may have
    // been freed with its window already, so it is not touched.
    if (!bar_container_impl::g_bRemovedListClosed && m_pSlider != nullptr && !m_pSlider->IsDefault() &&
        m_pSlider->GetSafeHwnd() != nullptr)
        m_pSlider->DestroyWindow();
    // A default slider is only forgotten, its window stays.
    m_pSlider = nullptr;
}

const CPtrList& CZaraBarContainer::RemovedNodes()
{
    return bar_container_impl::Removed().nodes;
}

void CZaraBarContainer::DeleteTree(CZaraBarContainer* pNode)
{
    // A parked node belongs to the parked list.
    if (pNode == nullptr || pNode->m_bDisposed)
        return;
    // A reference count of 1 or more means that someone may still hold the address, so the node is
    // emptied and kept. After the list is closed there is nowhere left to park, and the node is
    // deleted whatever its count.
    if (pNode->m_dwRefCount < 1 || bar_container_impl::g_bRemovedListClosed)
        delete pNode;
    else
        pNode->Park();
}

// Park clears the manager pointer itself, but a node parked by Collapse keeps it. This call clears
// those, so that a later Release on such a node cannot reach a manager that has gone.
void CZaraBarContainer::ForgetManager(const CZaraBarContainerManager* pManager)
{
    // The list object has been destroyed by then and must not be walked.
    if (bar_container_impl::g_bRemovedListClosed)
        return;
    const CPtrList& nodes = RemovedNodes();
    for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
        CZaraBarContainer* pNode = static_cast<CZaraBarContainer*>(nodes.GetNext(pos));
        if (pNode->m_pContainerManager == pManager)
            pNode->m_pContainerManager = nullptr;
    }
}

// Leaves an empty shell whose address stays valid for those who still count a reference to it.
void CZaraBarContainer::Park()
{
    DisposeParts();
    m_pBarLeft = m_pBarRight = nullptr;
    m_pParentContainer = nullptr;
    m_pContainerManager = nullptr;
    // From here on the list owns the node and frees it when the process ends.
    bar_container_impl::Removed().nodes.AddTail(this);
}

// Only the pointer changes: a bar that was on that side is neither hidden nor deleted, and no
// window moves.
void CZaraBarContainer::SetBar(CZaraBaseControlBar* pBar, BOOL bLeft)
{
    (bLeft ? m_pBarLeft : m_pBarRight) = pBar;
}

// Sets the link in both directions, since GetRoot and the collapse rules walk up through
// m_pParentContainer. Passing null clears the side but leaves the former child's parent pointer as
// it was.
void CZaraBarContainer::SetChild(CZaraBarContainer* pContainer, BOOL bLeft)
{
    (bLeft ? m_pLeftContainer : m_pRightContainer) = pContainer;
    if (pContainer != nullptr)
        pContainer->m_pParentContainer = this;
}

BOOL CZaraBarContainer::IsLeftBar(const CWnd* pBar) const
{
    // Null is refused so that an empty left side does not match a null argument.
    return pBar != nullptr && static_cast<const CWnd*>(m_pBarLeft) == pBar;
}

CZaraBarContainer* CZaraBarContainer::GetRoot()
{
    CZaraBarContainer* pNode = this;
    while (pNode->m_pParentContainer != nullptr)
        pNode = pNode->m_pParentContainer;
    return pNode;
}

// May take this node out of the tree. Collapse parks the node and does not free it, which keeps
// the read of the count after it valid.
int CZaraBarContainer::Release()
{
    --m_dwRefCount;
    if (m_dwRefCount < 1)
        CollapseIfEmpty();
    return m_dwRefCount;
}

// Counts bars and child nodes but not the slider. With both sides in use the result is 2 or more.
int CZaraBarContainer::OccupantCount() const
{
    return (m_pBarLeft != nullptr) + (m_pBarRight != nullptr) + (m_pLeftContainer != nullptr) +
           (m_pRightContainer != nullptr);
}

void CZaraBarContainer::CollapseIfEmpty()
{
    // Two occupants still need the node to divide them. With one or none it is surplus, unless a
    // reference holds it in place.
    if (m_bDisposed || OccupantCount() > 1 || m_dwRefCount >= 1)
        return;
    // The root and its direct children stay; the container manager looks
    // after its tree then.
    if (m_pParentContainer == nullptr || m_pParentContainer->m_pParentContainer == nullptr ||
        (m_pSlider != nullptr && m_pSlider->IsDefault())) {
        // A node that may not be taken out leaves the decision to the manager.
        if (m_pContainerManager != nullptr)
            m_pContainerManager->NotifyEmpty();
        return;
    }
    Collapse();
}

// Hands the last occupant to the parent, on the side this node had, and parks the node. For
// example, a node on its parent's right that holds just bar B is replaced there by B. The caller
// must have checked that a parent exists and that there is at most one occupant.
void CZaraBarContainer::Collapse()
{
    CZaraBarContainer* pParent = m_pParentContainer;
    // Worked out before the link is cleared, because afterwards the parent no longer shows which
    // side this was.
    const BOOL bLeftSide = pParent->m_pLeftContainer == this;
    (bLeftSide ? pParent->m_pLeftContainer : pParent->m_pRightContainer) = nullptr;
    if (m_pBarLeft != nullptr || m_pBarRight != nullptr) {
        // A bar goes straight into the parent's side, as that side's child link has just been
        // cleared.
        pParent->SetBar(m_pBarLeft != nullptr ? m_pBarLeft : m_pBarRight, bLeftSide);
    } else if (m_pLeftContainer != nullptr || m_pRightContainer != nullptr) {
        // SetChild also points the survivor at its new parent.
        pParent->SetChild(m_pLeftContainer != nullptr ? m_pLeftContainer : m_pRightContainer, bLeftSide);
    }
    // The occupant belongs to the parent now. If the child pointers stayed, freeing the parked
    // node at exit would delete a subtree it no longer owns.
    m_pBarLeft = m_pBarRight = nullptr;
    m_pLeftContainer = m_pRightContainer = nullptr;
    if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr)
        m_pSlider->DestroyWindow();
    m_pSlider = nullptr;
    m_pParentContainer = nullptr;
    // Makes later calls of CollapseIfEmpty and DeleteTree skip this node.
    m_bDisposed = TRUE;
    bar_container_impl::Removed().nodes.AddTail(this);
}

// Works from the leaves upwards, so a node left with one occupant by a child's collapse is judged
// after that change. A collapsed child is parked, not deleted, so returning from the call on it is
// harmless to the walk.
void CZaraBarContainer::CollapseEmptyNodes()
{
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->CollapseEmptyNodes();
    if (m_pRightContainer != nullptr)
        m_pRightContainer->CollapseEmptyNodes();
    // The root's direct children are skipped.
    if (m_pParentContainer == nullptr || m_pParentContainer->m_pParentContainer != nullptr)
        CollapseIfEmpty();
}

// ---------------------------------------------------------------------------
// Geometry

using bar_container_impl::IsShown;

BOOL CZaraBarContainer::IsAutoHideMode() const
{
    // A node without a manager behaves as an ordinary docked one.
    return m_pContainerManager != nullptr && m_pContainerManager->IsAutoHideMode();
}

// Bars without a window do not count. In auto-hide mode a hidden bar does count, so its room and
// minimum size still enter the layout.
BOOL CZaraBarContainer::CountsAsVisible(const CWnd* pWnd) const
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    return IsShown(pWnd) || IsAutoHideMode();
}

// Finds the window whose client coordinates the moves use: the slider's parent, else a bar's, else
// whatever a child node finds. Null means that no part of this branch has a window, and callers
// then skip the conversion.
CWnd* CZaraBarContainer::DockSiteWnd() const
{
    if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr)
        return m_pSlider->GetParent();
    for (CZaraBaseControlBar* pBar : {m_pBarLeft, m_pBarRight}) {
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            return pBar->GetParent();
    }
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild != nullptr) {
            if (CWnd* pWnd = pChild->DockSiteWnd())
                return pWnd;
        }
    }
    return nullptr;
}

// Gives the rectangle the layout should count for a bar, in screen coordinates, which can differ
// from the window's own.
CRect CZaraBarContainer::BarRectInNode(CZaraBaseControlBar* pBar, BOOL bLeft) const
{
    const CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar);
    // While a pane is being shown or hidden its window size is in transit, so it counts as taking
    // no room.
    if (pPane != nullptr && pPane->IsShowingOrHiding() && !IsAutoHideMode())
        return CRect(0, 0, 0, 0);
    CRect rectBar = bar_container_impl::WindowRectOf(pBar);
    if (!rectBar.IsRectEmpty() && pPane != nullptr && pPane->IsFloating() &&
        CZaraDockingControlBar::m_bFloatAtWindowRect) {
        // A pane floating alone has lent its caption to the frame: the node
        // counts it, so that a group docked from here gets room for it.
        const int nCaption = pPane->GetCaptionBandHeight();
        if (bLeft)
            rectBar.bottom += nCaption;
        else
            rectBar.top -= nCaption;
    }
    const CSize sizeMin = bar_container_impl::BarMinSize(pBar);
    // An extent of zero is widened to the bar's minimum: left = right = 100 with a minimum width
    // of 40 becomes 100 to 140. The two axes are treated apart.
    if (rectBar.left == rectBar.right)
        rectBar.right = rectBar.left + sizeMin.cx;
    if (rectBar.top == rectBar.bottom)
        rectBar.bottom = rectBar.top + sizeMin.cy;
    return rectBar;
}

// Builds the union of the parts in screen coordinates; with nothing to count it stays empty. The
// slider is not added, as it normally lies between the two parts.
void CZaraBarContainer::GetWindowRect(CRect& rect, BOOL bIgnoreVisibility) const
{
    rect.SetRectEmpty();
    for (BOOL bLeft : {TRUE, FALSE}) {
        CZaraBaseControlBar* pBar = bLeft ? m_pBarLeft : m_pBarRight;
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !(bIgnoreVisibility || CountsAsVisible(pBar)))
            continue;
        bar_container_impl::UnionInto(rect, BarRectInNode(pBar, bLeft));
    }
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild == nullptr || !(bIgnoreVisibility || pChild->IsVisible()))
            continue;
        CRect rectChild;
        // bIgnoreVisibility reaches only this node's own bars and the choice of children. Inside a
        // child, hidden bars are left out again.
        pChild->GetWindowRect(rectChild, FALSE);
        bar_container_impl::UnionInto(rect, rectChild);
    }
}

void CZaraBarContainer::GetMinSizeLeft(CSize& size) const
{
    size = PartMinSize(TRUE);
}

void CZaraBarContainer::GetMinSizeRight(CSize& size) const
{
    size = PartMinSize(FALSE);
}

// Should a side hold both a bar and a visible child, the larger value on each axis wins. A hidden
// side needs nothing.
CSize CZaraBarContainer::PartMinSize(BOOL bLeft) const
{
    CZaraBaseControlBar* pBar = bLeft ? m_pBarLeft : m_pBarRight;
    CZaraBarContainer* pChild = bLeft ? m_pLeftContainer : m_pRightContainer;
    CSize size(0, 0);
    if (CountsAsVisible(pBar))
        size = bar_container_impl::BarMinSize(pBar);
    if (pChild != nullptr && pChild->IsVisible()) {
        CSize sizeChild;
        pChild->GetMinSize(sizeChild);
        size = CSize(std::max(size.cx, sizeChild.cx), std::max(size.cy, sizeChild.cy));
    }
    return size;
}

// Minimums add up across the slider and the largest counts along it. Parts of 50 x 30 and 80 x 40
// with a slider 4 wide need 80 x 74 when the slider is horizontal and 134 x 40 when it is
// vertical.
void CZaraBarContainer::GetMinSize(CSize& size) const
{
    CSize sizes[4] = {CSize(0, 0), CSize(0, 0), CSize(0, 0), CSize(0, 0)};
    if (CountsAsVisible(m_pBarLeft))
        sizes[0] = bar_container_impl::BarMinSize(m_pBarLeft);
    if (CountsAsVisible(m_pBarRight))
        sizes[1] = bar_container_impl::BarMinSize(m_pBarRight);
    const BOOL bLeftChild = m_pLeftContainer != nullptr && m_pLeftContainer->IsVisible();
    const BOOL bRightChild = m_pRightContainer != nullptr && m_pRightContainer->IsVisible();
    if (bLeftChild)
        m_pLeftContainer->GetMinSize(sizes[2]);
    if (bRightChild)
        m_pRightContainer->GetMinSize(sizes[3]);
    if (CountsAsVisible(m_pSlider)) {
        // The slider's width is added once, on the axis where the parts follow each other.
        const int s = m_pSlider->GetWidth();
        size = CSize(0, 0);
        for (const CSize& sizePart : sizes) {
            if (m_pSlider->IsHorizontal()) {
                size.cx = std::max(size.cx, sizePart.cx);
                size.cy += sizePart.cy;
            } else {
                size.cx += sizePart.cx;
                size.cy = std::max(size.cy, sizePart.cy);
            }
        }
        (m_pSlider->IsHorizontal() ? size.cy : size.cx) += s;
        return;
    }
    // Without a visible slider the parts are not added up: the larger bar counts, a visible child
    // replaces it, and a right child replaces a left one.
    size = CSize(std::max(sizes[0].cx, sizes[1].cx), std::max(sizes[0].cy, sizes[1].cy));
    if (bLeftChild)
        size = sizes[2];
    if (bRightChild)
        size = sizes[3];
}

// The coarsest step found in the whole branch is used; -1 means that no part asks for one.
int CZaraBarContainer::GetResizeStep() const
{
    int nStep = -1;
    for (CZaraBaseControlBar* pBar : {m_pBarLeft, m_pBarRight})
        if (pBar != nullptr)
            nStep = std::max(nStep, pBar->GetResizeStep());
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild != nullptr)
            nStep = std::max(nStep, pChild->GetResizeStep());
    }
    return nStep;
}

BOOL CZaraBarContainer::IsSliderHorz() const
{
    // Copy can take the slider away from a node; the orientation saved then still tells how the
    // sides are arranged.
    return m_pSlider != nullptr ? m_pSlider->IsHorizontal() : m_bSavedSliderHorz;
}

// Returns the raw window rectangle of a bar, without the caption and minimum corrections of
// BarRectInNode, or the united rectangle of a child. It is in screen coordinates. FALSE comes with
// an empty rectangle and a zero minimum, which callers may use as they are.
BOOL CZaraBarContainer::PartRect(BOOL bLeft, CRect& rect, CSize& sizeMin) const
{
    CZaraBaseControlBar* pBar = bLeft ? m_pBarLeft : m_pBarRight;
    CZaraBarContainer* pChild = bLeft ? m_pLeftContainer : m_pRightContainer;
    rect.SetRectEmpty();
    sizeMin = CSize(0, 0);
    if (CountsAsVisible(pBar)) {
        rect = bar_container_impl::WindowRectOf(pBar);
        sizeMin = bar_container_impl::BarMinSize(pBar);
        return TRUE;
    }
    if (pChild != nullptr && pChild->IsVisible()) {
        pChild->GetWindowRect(rect);
        pChild->GetMinSize(sizeMin);
        return TRUE;
    }
    return FALSE;
}

// The share a side had when it was last laid out beside another, with 0 and 100 read as 50. A side
// holding neither a docking pane nor a child also gives 50.
int CZaraBarContainer::PartPercent(BOOL bLeft) const
{
    CZaraBaseControlBar* pBar = bLeft ? m_pBarLeft : m_pBarRight;
    CZaraBarContainer* pChild = bLeft ? m_pLeftContainer : m_pRightContainer;
    if (CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar))
        return bar_container_impl::StoredShare(pPane->GetLastPercent());
    if (pChild != nullptr)
        return bar_container_impl::StoredShare(pChild->m_nSavedPercent);
    return 50;
}

// Moves whatever the side holds and records its new share. A negative nPercent means move only and
// keep the stored share.
void CZaraBarContainer::PlacePart(BOOL bLeft, CRect rect, int nPercent, HDWP& hdwp, BOOL bRedraw)
{
    CZaraBaseControlBar* pBar = bLeft ? m_pBarLeft : m_pBarRight;
    CZaraBarContainer* pChild = bLeft ? m_pLeftContainer : m_pRightContainer;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        // An auto-hidden pane keeps its place: its slide starts from there.
        if (IsShown(pBar) || !IsAutoHideMode())
            hdwp = pBar->MoveWindow(rect, bRedraw, hdwp);
        CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar);
        if (pPane != nullptr && nPercent >= 0)
            pPane->SetLastPercent(nPercent);
    }
    if (pChild != nullptr) {
        // The child divides the rectangle among its own parts, using the same batch handle.
        pChild->ResizeContainer(rect, hdwp, bRedraw);
        if (nPercent >= 0)
            pChild->m_nSavedPercent = nPercent;
    }
}

// Fits the node into rect, which is in the dock site's client coordinates. The old rectangles are
// in screen coordinates, so only their extents are used; positions start from rect itself. The
// steps are: measure, repair stale sizes, place the boundary, apply minimums, then move both parts
// and the slider.
void CZaraBarContainer::ResizeContainer(CRect rect, HDWP& hdwp, BOOL bRedraw)
{
    CRect rectNode;
    GetWindowRect(rectNode);
    CRect rectLeft;
    CRect rectRight;
    CSize sizeMinLeft;
    CSize sizeMinRight;
    PartRect(TRUE, rectLeft, sizeMinLeft);
    PartRect(FALSE, rectRight, sizeMinRight);
    const BOOL bLeftEmpty = IsLeftPartEmpty(TRUE);
    const BOOL bRightEmpty = IsRightPartEmpty(TRUE);
    // With one side hidden there is nothing to divide, and the other side gets the whole
    // rectangle.
    if (bLeftEmpty || bRightEmpty) {
        if (bLeftEmpty && bRightEmpty)
            return;
        const BOOL bLeft = !bLeftEmpty;
        CZaraBaseControlBar* pBar = bLeft ? m_pBarLeft : m_pBarRight;
        CRect rectPart = rect;
        // A lone bar is given at least its minimum size.
        if (m_bKeepMinSize && pBar != nullptr) {
            const CSize sizeMin = bLeft ? sizeMinLeft : sizeMinRight;
            rectPart.right = std::max(rectPart.right, rectPart.left + sizeMin.cx);
            rectPart.bottom = std::max(rectPart.bottom, rectPart.top + sizeMin.cy);
        }
        // Only moved: the shares stay for when the other part comes back.
        PlacePart(bLeft, rectPart, -1, hdwp, bRedraw);
        return;
    }

    const BOOL bHorzSlider = IsSliderHorz();
    // Along the axis that is divided: E is the node's old extent, e and f those of the left and
    // right parts, N the new extent, o the starting coordinate and s the slider's width.
    const int E = bHorzSlider ? rectNode.Height() : rectNode.Width();
    int e = bHorzSlider ? rectLeft.Height() : rectLeft.Width();
    const int f = bHorzSlider ? rectRight.Height() : rectRight.Width();
    const int N = bHorzSlider ? rect.Height() : rect.Width();
    const int o = bHorzSlider ? rect.top : rect.left;
    const int s = m_pSlider != nullptr ? m_pSlider->GetWidth() : 0;

    int p = -1;
    // The old sizes cannot be trusted when the parts overlap or one is empty, as after a pane has
    // just come back. The stored shares then decide.
    if (e + f > E || rectLeft.IsRectEmpty() || rectRight.IsRectEmpty()) {
        // The left part still fills the node, so the right part's share is cut from it. With E =
        // 400 and a right share of 25, e becomes 300 and p becomes 75.
        if (e == E) {
            p = PartPercent(FALSE);
            e = E - E * p / 100;
            p = 100 - p;
        } else if (f == E) {
            // The right part fills the node, so the left part's own share gives its extent: a
            // share of 30 of 400 makes e 120.
            p = PartPercent(TRUE);
            e = E * p / 100;
        } else if (bHorzSlider) {
            p = 50;
        }
    }
    // q is the left part's percentage; an empty old node counts as an even split.
    double q = E > 0 ? static_cast<double>(e) / E * 100.0 : 50.0;
    // 0 or 100 would leave one of two visible parts without a share.
    if (q == 100.0 || q == 0.0)
        q = 50.0;
    const int d = N - E;

    // b is the coordinate where the left part ends and the slider begins. It starts from the old
    // extent and then takes its part of the change d.
    int b = o + e;
    if (d == 0) {
        // With no change in size the boundary stays at e, and a repaired share is just recorded.
        if (p != -1)
            q = p;
    } else if (m_bMaintainPercentage) {
        // The left part takes its own percentage of the change. With e = 100, E = 400 and d = 80,
        // q is 25 and b moves by 20.
        b += static_cast<int>(std::trunc(d * q / 100.0));
    } else if (!m_bRetainSliderPosition) {
        // Growth is given out in reverse proportion, shrinking in proportion. For the same 100 of
        // 400, d = 80 moves b by 60, while d = -80 moves it by -20, so the smaller part gains more
        // and loses less.
        b += static_cast<int>(std::trunc(d > 0 ? d * (100.0 - q) / 100.0 : d * q / 100.0));
    }
    // The slider's present place overrides the computed boundary. It is not read while the slider
    // has the capture, nor without a slider window.
    if (!m_bMaintainPercentage && m_bRetainSliderPosition && m_pSlider != nullptr &&
        ::GetCapture() != m_pSlider->GetSafeHwnd() && m_pSlider->GetSafeHwnd() != nullptr) {
        CRect rectSlider = bar_container_impl::WindowRectOf(m_pSlider);
        // b is compared with rect, so the slider's screen position has to be converted first.
        if (CWnd* pSite = DockSiteWnd())
            pSite->ScreenToClient(rectSlider);
        b = bHorzSlider ? rectSlider.top : rectSlider.left;
        q = E > 0 ? static_cast<double>(b - o) / E * 100.0 : 50.0;
    }

    // The far edge of the right part along the axis.
    int nRightEnd = o + N;
    // needL and needR are what each part lacks to reach its minimum; zero or less means that it
    // has enough room.
    if (m_bKeepMinSize) {
        const int mL = bHorzSlider ? sizeMinLeft.cy : sizeMinLeft.cx;
        const int mR = bHorzSlider ? sizeMinRight.cy : sizeMinRight.cx;
        const int needL = mL - (b - o);
        const int needR = mR - (nRightEnd - (b + s));
        if (needL > 0 && needR <= 0) {
            // The left part grows to its minimum at the right part's cost, and the node becomes
            // longer only if the right part would then fall short. With o = 0, N = 200, s = 4, b =
            // 60 and minimums 100 and 50, b becomes 100 and the end stays at 200.
            b += needL;
            nRightEnd = std::max(nRightEnd, b + s + mR);
        } else if (needL <= 0 && needR > 0) {
            // The boundary moves back to make room for the right part, but not past the left
            // part's minimum. With o = 0, N = 200, s = 4, b = 180 and minimums 100 and 50, needR
            // is 34, b becomes 146 and the end is again 200.
            b = std::max(b - needR, o + mL);
            nRightEnd = b + s + mR;
        } else if (needL > 0 && needR > 0) {
            // There is too little room for both, so both get their minimum and the node runs past
            // its rectangle. With o = 0, N = 120, s = 4, b = 60 and minimums 100 and 60, b is 100
            // and the end is 164.
            b = o + mL;
            nRightEnd = b + s + mR;
        }
        q = E > 0 ? static_cast<double>(b - o) / E * 100.0 : 50.0;
    }

    CRect rectNewLeft = rect;
    CRect rectSlider = rect;
    CRect rectNewRight = rect;
    // The three pieces differ only along the divided axis: the left part ends at b, the slider
    // covers b to b + s, and the right part runs on to nRightEnd.
    if (bHorzSlider) {
        rectNewLeft.bottom = b;
        rectSlider.top = b;
        rectSlider.bottom = b + s;
        rectNewRight.top = b + s;
        rectNewRight.bottom = nRightEnd;
    } else {
        rectNewLeft.right = b;
        rectSlider.left = b;
        rectSlider.right = b + s;
        rectNewRight.left = b + s;
        rectNewRight.right = nRightEnd;
    }
    // Across the axis both parts keep the left part's minimum.
    if (m_bKeepMinSize) {
        if (bHorzSlider && rect.Width() < sizeMinLeft.cx)
            rectNewLeft.right = rectNewRight.right = rect.left + sizeMinLeft.cx;
        else if (!bHorzSlider && rect.Height() < sizeMinLeft.cy)
            rectNewLeft.bottom = rectNewRight.bottom = rect.top + sizeMinLeft.cy;
    }
    // The share is cut to a whole number once and the right part gets the remainder, so the two
    // stored shares add up to 100: 33.9 gives 33 and 67.
    const int nShare = static_cast<int>(std::trunc(q));
    PlacePart(TRUE, rectNewLeft, nShare, hdwp, bRedraw);
    PlacePart(FALSE, rectNewRight, 100 - nShare, hdwp, bRedraw);
    if (IsShown(m_pSlider))
        hdwp = m_pSlider->MoveWindow(rectSlider, bRedraw, hdwp);
}

// Resizes the two parts for a slider displacement without moving the slider itself. The outer
// edges stay put and the inner edges stop at the minimum sizes. The value returned is the offset
// passed in, not the one the parts could follow.
int CZaraBarContainer::OnSliderMoved(int nOffset, HDWP& hdwp)
{
    CRect rectLeft;
    CRect rectRight;
    CSize sizeMinLeft;
    CSize sizeMinRight;
    PartRect(TRUE, rectLeft, sizeMinLeft);
    PartRect(FALSE, rectRight, sizeMinRight);
    // The moves below need client coordinates, while PartRect gives screen ones.
    if (CWnd* pSite = DockSiteWnd()) {
        pSite->ScreenToClient(rectLeft);
        pSite->ScreenToClient(rectRight);
    }
    const BOOL bHorzSlider = IsSliderHorz();
    // An empty rectangle marks a hidden part, which must not be given a size here. For a visible
    // one from 0 to 100 with a minimum of 60, an offset of -70 stops at 60.
    if (!rectLeft.IsRectEmpty()) {
        if (bHorzSlider)
            rectLeft.bottom = std::max(rectLeft.bottom + nOffset, rectLeft.top + sizeMinLeft.cy);
        else
            rectLeft.right = std::max(rectLeft.right + nOffset, rectLeft.left + sizeMinLeft.cx);
    }
    // The right part keeps its far edge. From 100 to 300 with a minimum of 80, an offset of 150
    // moves its near edge to 220, not 250.
    if (!rectRight.IsRectEmpty()) {
        if (bHorzSlider)
            rectRight.top = std::min(rectRight.top + nOffset, rectRight.bottom - sizeMinRight.cy);
        else
            rectRight.left = std::min(rectRight.left + nOffset, rectRight.right - sizeMinRight.cx);
    }
    for (BOOL bLeft : {TRUE, FALSE}) {
        const CRect& rect = bLeft ? rectLeft : rectRight;
        if (rect.IsRectEmpty())
            continue;
        CZaraBaseControlBar* pBar = bLeft ? m_pBarLeft : m_pBarRight;
        CZaraBarContainer* pChild = bLeft ? m_pLeftContainer : m_pRightContainer;
        CRect rectPart = rect;
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            hdwp = pBar->MoveWindow(rectPart, TRUE, hdwp);
        if (pChild != nullptr)
            pChild->ResizeContainer(rectPart, hdwp, FALSE);
    }
    return nOffset;
}

// Limits a move of the node's outer edge so that the node keeps its minimum size. Growing is not
// limited. The result keeps the direction of the request and is both stored in sizeAvailable and
// returned.
CSize CZaraBarContainer::CalcAvailableOffset(CSize& sizeAvailable, int dx, int dy, BOOL bRightBottomEdge) const
{
    CRect rect;
    GetWindowRect(rect);
    CSize sizeMin;
    GetMinSize(sizeMin);
    CRect rectNew = rect;
    // Moving the right or bottom edge by a positive amount enlarges the node; moving the left or
    // top edge by the same amount shrinks it.
    if (bRightBottomEdge) {
        rectNew.right += dx;
        rectNew.bottom += dy;
    } else {
        rectNew.left += dx;
        rectNew.top += dy;
    }
    sizeAvailable = CSize(dx, dy);
    if (rectNew.Width() < sizeMin.cx) {
        // A node 200 wide with a minimum of 150 allows 50, so a request of -80 at its right edge
        // becomes -50. A node already below its minimum allows 0.
        const int nAllowed = std::max(0, static_cast<int>(rect.Width() - sizeMin.cx));
        sizeAvailable.cx = dx < 0 ? -nAllowed : nAllowed;
    }
    if (rectNew.Height() < sizeMin.cy) {
        const int nAllowed = std::max(0, static_cast<int>(rect.Height() - sizeMin.cy));
        sizeAvailable.cy = dy < 0 ? -nAllowed : nAllowed;
    }
    return sizeAvailable;
}

// Puts the node's top left corner at x, y in the parent's client coordinates and keeps the sizes.
// With a left part 100 wide, a slider 4 wide and x = 10, the slider goes to 110 and the right part
// to 114.
void CZaraBarContainer::Move(int x, int y)
{
    const UINT nFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_pBarLeft != nullptr && m_pBarLeft->GetSafeHwnd() != nullptr)
        m_pBarLeft->SetWindowPos(nullptr, x, y, 0, 0, nFlags);
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->Move(x, y);
    CRect rectLeft;
    CSize sizeMin;
    // Only the size of the left part is used, so it does not matter that it has already been
    // moved. A hidden left part gives an empty rectangle and takes no room.
    PartRect(TRUE, rectLeft, sizeMin);
    const int s = m_pSlider != nullptr ? m_pSlider->GetWidth() : 0;
    CPoint ptRight(x, y);
    if (IsSliderHorz()) {
        if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr)
            m_pSlider->SetWindowPos(nullptr, x, y + rectLeft.Height(), 0, 0, nFlags);
        ptRight.y += rectLeft.Height() + s;
    } else {
        if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr)
            m_pSlider->SetWindowPos(nullptr, x + rectLeft.Width(), y, 0, 0, nFlags);
        ptRight.x += rectLeft.Width() + s;
    }
    if (m_pBarRight != nullptr && m_pBarRight->GetSafeHwnd() != nullptr)
        m_pBarRight->SetWindowPos(nullptr, ptRight.x, ptRight.y, 0, 0, nFlags);
    if (m_pRightContainer != nullptr)
        m_pRightContainer->Move(ptRight.x, ptRight.y);
}

// When pBar is hidden, the other side is stretched over the whole node. Showing a bar changes
// nothing here.
void CZaraBarContainer::OnShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow)
{
    if (bShow)
        return;
    CRect rect;
    // Hidden bars are included, since the room to hand out includes that of the bar just hidden.
    GetWindowRect(rect, TRUE);
    if (CWnd* pSite = DockSiteWnd())
        pSite->ScreenToClient(rect);
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    // A side that is empty or holds pBar has no bar to receive the room. If that is true of both,
    // a child node takes it, the left one first.
    if (m_pBarLeft == nullptr || m_pBarLeft == pBar) {
        if (m_pBarRight == nullptr || m_pBarRight == pBar) {
            HDWP hdwp = nullptr;
            if (m_pLeftContainer != nullptr)
                m_pLeftContainer->ResizeContainer(rect, hdwp, TRUE);
            else if (m_pRightContainer != nullptr)
                m_pRightContainer->ResizeContainer(rect, hdwp, TRUE);
        } else {
            m_pBarRight->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), nFlags);
        }
    } else {
        m_pBarLeft->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), nFlags);
    }
}

// ---------------------------------------------------------------------------
// Searching and visibility

CZaraBarContainer* CZaraBarContainer::FindSubContainer(const CObject* pObject, int nMode)
{
    // A null object would match the first empty side, so it finds nothing instead.
    if (pObject == nullptr)
        return nullptr;
    // nMode tells what pObject is: 0 a left bar, 1 a right bar, 2 a slider, 3 a node. This node is
    // tested before its children, and the left branch before the right one.
    switch (nMode) {
    case 0:
        if (m_pBarLeft == pObject)
            return this;
        break;
    case 1:
        if (m_pBarRight == pObject)
            return this;
        break;
    case 2:
        if (m_pSlider == pObject)
            return this;
        break;
    case 3:
        if (this == pObject)
            return this;
        break;
    default:
        return nullptr;
    }
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild != nullptr) {
            if (CZaraBarContainer* pFound = pChild->FindSubContainer(pObject, nMode))
                return pFound;
        }
    }
    return nullptr;
}

BOOL CZaraBarContainer::IsVisible() const
{
    return CountsAsVisible(m_pBarLeft) || CountsAsVisible(m_pBarRight) ||
           (m_pLeftContainer != nullptr && m_pLeftContainer->IsVisible()) ||
           (m_pRightContainer != nullptr && m_pRightContainer->IsVisible());
}

// A node whose children are empty is empty itself, and a slider does not count. Hidden bars do
// keep a node from being empty.
BOOL CZaraBarContainer::IsEmpty() const
{
    return m_pBarLeft == nullptr && m_pBarRight == nullptr &&
           (m_pLeftContainer == nullptr || m_pLeftContainer->IsEmpty()) &&
           (m_pRightContainer == nullptr || m_pRightContainer->IsEmpty());
}

// With bVisibleOnly the question is whether the side takes room now, otherwise whether it holds a
// bar at all, hidden or not.
BOOL CZaraBarContainer::IsLeftPartEmpty(BOOL bVisibleOnly) const
{
    const BOOL bNoBar = m_pBarLeft == nullptr || (bVisibleOnly && !CountsAsVisible(m_pBarLeft));
    const BOOL bNoChild = m_pLeftContainer == nullptr || m_pLeftContainer->IsEmpty() ||
                          (bVisibleOnly && !m_pLeftContainer->IsVisible());
    return bNoBar && bNoChild;
}

BOOL CZaraBarContainer::IsRightPartEmpty(BOOL bVisibleOnly) const
{
    const BOOL bNoBar = m_pBarRight == nullptr || (bVisibleOnly && !CountsAsVisible(m_pBarRight));
    const BOOL bNoChild = m_pRightContainer == nullptr || m_pRightContainer->IsEmpty() ||
                          (bVisibleOnly && !m_pRightContainer->IsVisible());
    return bNoBar && bNoChild;
}

void CZaraBarContainer::CheckSliderVisibility()
{
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->CheckSliderVisibility();
    if (m_pRightContainer != nullptr)
        m_pRightContainer->CheckSliderVisibility();
    if (m_pSlider == nullptr || m_pSlider->GetSafeHwnd() == nullptr)
        return;
    // A slider has something to divide only when both sides take room. Hiding one pane therefore
    // hides the slider beside it.
    const BOOL bBoth = !IsLeftPartEmpty(TRUE) && !IsRightPartEmpty(TRUE);
    m_pSlider->ShowWindow(bBoth ? SW_SHOW : SW_HIDE);
}

int CZaraBarContainer::GetNodeCount() const
{
    int nCount = 1;
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild != nullptr)
            nCount += pChild->GetNodeCount();
    }
    return nCount;
}

// Adds up the references in the whole branch, so 0 tells that none of its nodes has a reference
// counted.
int CZaraBarContainer::GetTotalRefCount() const
{
    int nCount = m_dwRefCount;
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild != nullptr)
            nCount += pChild->GetTotalRefCount();
    }
    return nCount;
}

// ---------------------------------------------------------------------------
// Edges and parts

namespace bar_container_impl {

// Zero counts as positive. That does no harm in MoveEdge, where the sign is multiplied by a
// distance.
int Sign(int n)
{
    return n < 0 ? -1 : 1;
}

// The main window, else the top-level window of the dock site.
BOOL IsMirroredMainWindow(CWnd* pSite)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr && pSite != nullptr)
        pMain = pSite->GetTopLevelParent();
    return pMain != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

}  // namespace bar_container_impl

// Moves one outer edge of the node and returns the distance really applied, 0 if the minimum sizes
// allow none. bAlongX chooses the axis and bRightBottomEdge which of its two edges. For a child
// node, ResizePartEdge comes back here, so the move travels down to the bars at that edge.
int CZaraBarContainer::MoveEdge(int nOffset, BOOL bAlongX, BOOL bRightBottomEdge, BOOL bMoveSlider, HDWP& hdwp)
{
    // In a right-to-left window the x axis runs the other way, so a horizontal offset changes its
    // sign.
    if (bAlongX && bar_container_impl::IsMirroredMainWindow(DockSiteWnd()))
        nOffset = -nOffset;
    CSize sizeAllowed;
    CalcAvailableOffset(sizeAllowed, bAlongX ? nOffset : 0, bAlongX ? 0 : nOffset, bRightBottomEdge);
    const int nAllowed = abs(bAlongX ? sizeAllowed.cx : sizeAllowed.cy);
    // The request is cut to what is allowed and keeps its direction: -80 with 50 allowed gives
    // -50.
    const int nApplied = bar_container_impl::Sign(nOffset) * std::min(abs(nOffset), nAllowed);
    if (nApplied == 0)
        return 0;
    const BOOL bHorzSlider = IsSliderHorz();
    // For example, a horizontal slider and a horizontal move: the parts lie one above the other
    // and both reach the moved edge.
    if (m_pSlider == nullptr || bHorzSlider == bAlongX) {
        // The slider lies along the move: both parts move that edge.
        ResizePartEdge(nApplied, m_pBarLeft, m_pLeftContainer, bAlongX, bRightBottomEdge, hdwp);
        ResizePartEdge(nApplied, m_pBarRight, m_pRightContainer, bAlongX, bRightBottomEdge, hdwp);
        if (bMoveSlider && m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) {
            // The slider spans the same edge as the parts, so it is stretched or shortened by the
            // same distance.
            CRect rectSlider = bar_container_impl::WindowRectOf(m_pSlider);
            if (bAlongX)
                (bRightBottomEdge ? rectSlider.right : rectSlider.left) += nApplied;
            else
                (bRightBottomEdge ? rectSlider.bottom : rectSlider.top) += nApplied;
            if (IsShown(m_pSlider)) {
                m_pSlider->GetParent()->ScreenToClient(rectSlider);
                hdwp = m_pSlider->MoveWindow(rectSlider, TRUE, hdwp);
            }
        }
        return nApplied;
    }
    // The slider crosses the move: only the part at the moved edge changes.
    const int a = CalcPartOffset(nOffset, m_pBarLeft, m_pLeftContainer, bRightBottomEdge);
    const int b = CalcPartOffset(nOffset, m_pBarRight, m_pRightContainer, bRightBottomEdge);
    // When both parts can follow equally far, the slider goes half that distance plus one pixel:
    // 40 gives 21. Otherwise it goes as far as the edge does.
    const int nShift = abs(a) == abs(b) ? bar_container_impl::Sign(nOffset) * (abs(a) / 2 + 1) : nApplied;
    if (bMoveSlider && m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr)
        m_pSlider->Move(bAlongX ? CPoint(nShift, 0) : CPoint(0, nShift));
    if (bRightBottomEdge)
        ResizePartEdge(nApplied, m_pBarRight, m_pRightContainer, bAlongX, TRUE, hdwp);
    else
        ResizePartEdge(nApplied, m_pBarLeft, m_pLeftContainer, bAlongX, FALSE, hdwp);
    return nApplied;
}

// A bar is resized straight away from a screen rectangle through ResizeToRect; a child node passes
// the move on to its own parts and uses the batch handle. A side with neither is skipped.
void CZaraBarContainer::ResizePartEdge(int nOffset, CZaraBaseControlBar* pBar, CZaraBarContainer* pChild,
                                       BOOL bAlongX, BOOL bRightBottomEdge, HDWP& hdwp)
{
    if (CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar)) {
        if (pControlBar->GetSafeHwnd() == nullptr)
            return;
        CRect rect = bar_container_impl::WindowRectOf(pControlBar);
        if (bAlongX)
            (bRightBottomEdge ? rect.right : rect.left) += nOffset;
        else
            (bRightBottomEdge ? rect.bottom : rect.top) += nOffset;
        // The pane keeps its own minimum size, whatever its neighbours allow.
        CSize size = rect.Size();
        pControlBar->ResizeToRect(size, rect);
    } else if (pChild != nullptr) {
        pChild->MoveEdge(nOffset, bAlongX, bRightBottomEdge, TRUE, hdwp);
    }
}

// Tells how far one part can follow an offset across the slider. A bar answers through
// CalcSizeChange and a child through its minimum size; an empty side can follow the whole offset.
int CZaraBarContainer::CalcPartOffset(int nOffset, CZaraBaseControlBar* pBar, CZaraBarContainer* pChild,
                                      BOOL bRightBottomEdge) const
{
    const BOOL bHorzSlider = IsSliderHorz();
    if (CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar)) {
        CRect rect = bar_container_impl::WindowRectOf(pControlBar);
        if (bHorzSlider)
            (bRightBottomEdge ? rect.bottom : rect.top) += nOffset;
        else
            (bRightBottomEdge ? rect.right : rect.left) += nOffset;
        CSize sizeChange;
        pControlBar->CalcSizeChange(sizeChange, rect);
        return bHorzSlider ? sizeChange.cy : sizeChange.cx;
    }
    if (pChild != nullptr) {
        CSize sizeAllowed;
        pChild->CalcAvailableOffset(sizeAllowed, bHorzSlider ? 0 : nOffset, bHorzSlider ? nOffset : 0,
                                    bRightBottomEdge);
        return bHorzSlider ? sizeAllowed.cy : sizeAllowed.cx;
    }
    return nOffset;
}

// Moves the inner edge of one part and leaves its outer edge in place. A positive offset moves
// that edge right or down, so it enlarges the left part and shrinks the right one, down to its
// minimum at the most.
void CZaraBarContainer::ResizePart(int nOffset, BOOL bLeftPart, HDWP& hdwp)
{
    if (m_pSlider == nullptr)
        return;
    CZaraBarContainer* pChild = bLeftPart ? m_pLeftContainer : m_pRightContainer;
    CZaraBaseControlBar* pBar = bLeftPart ? m_pBarLeft : m_pBarRight;
    CRect rect;
    CSize sizeMin(0, 0);
    // A child is taken before a bar. With neither, or with a bar that has no window, there is
    // nothing to move.
    if (pChild != nullptr) {
        pChild->GetWindowRect(rect);
        pChild->GetMinSize(sizeMin);
    } else if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        rect = bar_container_impl::WindowRectOf(pBar);
        sizeMin = bar_container_impl::BarMinSize(pBar);
    } else {
        return;
    }
    const BOOL bHorzSlider = IsSliderHorz();
    if (bLeftPart) {
        if (bHorzSlider)
            rect.bottom = std::max(rect.bottom + nOffset, rect.top + sizeMin.cy);
        else
            rect.right = std::max(rect.right + nOffset, rect.left + sizeMin.cx);
    } else {
        if (bHorzSlider)
            rect.top = std::min(rect.top + nOffset, rect.bottom - sizeMin.cy);
        else
            rect.left = std::min(rect.left + nOffset, rect.right - sizeMin.cx);
    }
    if (CWnd* pSite = DockSiteWnd())
        pSite->ScreenToClient(rect);
    if (pChild != nullptr)
        pChild->ResizeContainer(rect, hdwp, FALSE);
    else
        hdwp = pBar->MoveWindow(rect, FALSE, hdwp);
}

// ---------------------------------------------------------------------------
// Taking bars out, splitting, copying and shares

void CZaraBarContainer::RemoveControlBar(CZaraBaseControlBar* pBar)
{
    if (CZaraBarContainer* pNode = FindSubContainer(pBar, 0))
        pNode->DeleteControlBar(pBar, 0);
    else if (CZaraBarContainer* pNodeRight = FindSubContainer(pBar, 1))
        pNodeRight->DeleteControlBar(pBar, 1);
}

// Takes pBar off its side and gives its room away: to the other side of this node if something is
// there, else to a node further up. nSide 0 means left, any other value right. The bar itself is
// neither hidden nor deleted.
void CZaraBarContainer::DeleteControlBar(CZaraBaseControlBar* pBar, int nSide)
{
    if (pBar == nullptr)
        return;
    CRect rectNode;
    // Measured while the bar is still on its side; afterwards its room would be missing from the
    // union.
    GetWindowRect(rectNode);
    CRect rectBar;
    if (pBar->GetSafeHwnd() != nullptr)
        rectBar = bar_container_impl::WindowRectOf(pBar);
    HDWP hdwp = ::BeginDeferWindowPos(10);
    const BOOL bLeft = nSide == 0;
    BOOL bAncestorsTakeSpace = FALSE;
    if ((bLeft ? m_pBarLeft : m_pBarRight) == pBar) {
        (bLeft ? m_pBarLeft : m_pBarRight) = nullptr;
        CZaraBaseControlBar* pOtherBar = bLeft ? m_pBarRight : m_pBarLeft;
        CZaraBarContainer* pOtherChild = bLeft ? m_pRightContainer : m_pLeftContainer;
        if (CZaraControlBar* pOther = DYNAMIC_DOWNCAST(CZaraControlBar, pOtherBar)) {
            // Screen coordinates: the pane converts them to its parent's.
            CSize size = rectNode.Size();
            // The remaining bar takes over the whole node.
            pOther->ResizeToRect(size, rectNode);
        } else if (pOtherChild != nullptr && !pOtherChild->IsEmpty()) {
            CRect rect = rectNode;
            if (CWnd* pSite = DockSiteWnd())
                pSite->ScreenToClient(rect);
            pOtherChild->ResizeContainer(rect, hdwp);
        } else {
            // Nothing is left in this node, so its room can only be used by an ancestor, if there
            // is one.
            bAncestorsTakeSpace = m_pParentContainer != nullptr;
        }
    }
    // The handle is null if the batch could not be started or a deferred move failed.
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    if (m_pSlider == nullptr) {
        m_pBarLeft = m_pBarRight = nullptr;
        m_pLeftContainer = m_pRightContainer = nullptr;
    }
    if (!bAncestorsTakeSpace)
        return;
    CZaraBarContainer* pAncestor = m_pParentContainer;
    // Climbs to the nearest ancestor that still holds a bar and has a slider to move.
    while (pAncestor != nullptr && (pAncestor->IsEmpty() || pAncestor->m_pSlider == nullptr))
        pAncestor = pAncestor->m_pParentContainer;
    if (pAncestor == nullptr)
        return;
    CRect rectAncestor;
    pAncestor->GetWindowRect(rectAncestor);
    const BOOL bVert = !pAncestor->IsSliderHorz();
    const int D = bVert ? rectAncestor.Width() : rectAncestor.Height();
    // Chosen larger than the ancestor itself. With D = 300 and a slider 4 wide it is 606; if both
    // parts can follow in full, MoveEdge shifts the slider by 606 / 2 + 1 = 304, past the whole
    // extent.
    const int nOffset = 2 * D + 2 + pAncestor->m_pSlider->GetWidth();
    HDWP hdwpAncestor = nullptr;
    // The edge on the side that has become empty is the one moved, outwards in both cases.
    if (pAncestor->IsLeftPartEmpty())
        pAncestor->MoveEdge(-nOffset, bVert, FALSE, TRUE, hdwpAncestor);
    else if (pAncestor->IsRightPartEmpty())
        pAncestor->MoveEdge(nOffset, bVert, TRUE, TRUE, hdwpAncestor);
}

// Splits an occupied place in two. pContainer already holds a bar of this tree together with its
// new neighbour, and it takes that bar's place. FALSE means that the bar was not found and nothing
// changed.
BOOL CZaraBarContainer::AddSubContainer(CZaraBarContainer* pContainer, BOOL bExistingBarIsLeft)
{
    if (pContainer == nullptr)
        return FALSE;
    CZaraBaseControlBar* pExisting = bExistingBarIsLeft ? pContainer->m_pBarLeft : pContainer->m_pBarRight;
    // The bar may be on either side of a node, and one search mode covers one side, so the left
    // sides of the tree are searched first and then the right ones.
    CZaraBarContainer* pNode = FindSubContainer(pExisting, 0);
    if (pNode == nullptr)
        pNode = FindSubContainer(pExisting, 1);
    if (pNode == nullptr)
        return FALSE;
    const BOOL bLeftSide =
        pNode->m_pBarLeft == pContainer->m_pBarLeft || pNode->m_pBarLeft == pContainer->m_pBarRight;
    // The bar now lives in pContainer; left here as well it would be in the tree twice and be laid
    // out twice.
    pNode->SetBar(nullptr, bLeftSide);
    pNode->SetChild(pContainer, bLeftSide);
    return TRUE;
}

// Divides the tree rather than duplicating it: shown bars and sliders go to the copy and hidden
// ones stay here, both in trees of the same shape. TakeBackCopy undoes the division.
CZaraBarContainer* CZaraBarContainer::Copy(CZaraBarContainer* pParent)
{
    CZaraBarContainer* pCopy = m_pContainerManager != nullptr
                                   ? m_pContainerManager->MakeContainer(m_pBarLeft, m_pBarRight, m_pSlider)
                                   : new CZaraBarContainer(nullptr, m_pBarLeft, m_pBarRight, m_pSlider);
    // The copy was made with both bars, so each bar is now struck from one of the two nodes and
    // ends up in just one of them.
    if (IsShown(m_pBarLeft))
        m_pBarLeft = nullptr;
    else
        pCopy->m_pBarLeft = nullptr;
    if (IsShown(m_pBarRight))
        m_pBarRight = nullptr;
    else
        pCopy->m_pBarRight = nullptr;
    pCopy->m_pParentContainer = pParent;
    if (m_pLeftContainer != nullptr)
        pCopy->SetChild(m_pLeftContainer->Copy(pCopy), TRUE);
    if (m_pRightContainer != nullptr)
        pCopy->SetChild(m_pRightContainer->Copy(pCopy), FALSE);
    // A shown slider goes with the copy. Its orientation, style and place are kept here, and
    // IsSliderHorz answers from them until a slider returns.
    if (IsShown(m_pSlider)) {
        // The place can get a slider again when a pane comes back.
        m_bSavedSliderHorz = m_pSlider->IsHorizontal();
        m_dwSavedSliderStyle = m_pSlider->GetSliderStyle();
        m_pSlider->GetWindowRect(m_rectSavedSliderRect);
        if (CWnd* pParentWnd = m_pSlider->GetParent())
            pParentWnd->ScreenToClient(m_rectSavedSliderRect);
        m_pSlider = nullptr;
    } else {
        pCopy->m_pSlider = nullptr;
    }
    return pCopy;
}

// Walks both trees in step and takes back the bars and sliders that the copy holds. An empty place
// in the copy leaves what is here alone.
void CZaraBarContainer::TakeBackCopy(CZaraBarContainer* pCopy)
{
    if (pCopy == nullptr)
        return;
    if (pCopy->m_pBarLeft != nullptr)
        m_pBarLeft = pCopy->m_pBarLeft, pCopy->m_pBarLeft = nullptr;
    if (pCopy->m_pBarRight != nullptr)
        m_pBarRight = pCopy->m_pBarRight, pCopy->m_pBarRight = nullptr;
    // Cleared in the copy, because a node destroys its slider's window when it is deleted. The
    // copy's nodes are left for the caller to free.
    if (pCopy->m_pSlider != nullptr)
        m_pSlider = pCopy->m_pSlider, pCopy->m_pSlider = nullptr;
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->TakeBackCopy(pCopy->m_pLeftContainer);
    if (m_pRightContainer != nullptr)
        m_pRightContainer->TakeBackCopy(pCopy->m_pRightContainer);
}

// Records the present proportions as shares on the panes and child nodes, children first, so that
// a pane hidden later can come back at its size. No window is moved.
void CZaraBarContainer::CalcRecentPercents()
{
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->CalcRecentPercents();
    if (m_pRightContainer != nullptr)
        m_pRightContainer->CalcRecentPercents();
    // A share belongs to whatever fills the side: a docking pane keeps it itself, a child node in
    // m_nSavedPercent.
    auto setShare = [this](BOOL bLeft, int nPercent) {
        if (CZaraDockingControlBar* pPane =
                DYNAMIC_DOWNCAST(CZaraDockingControlBar, bLeft ? m_pBarLeft : m_pBarRight))
            pPane->SetLastPercent(nPercent);
        if (CZaraBarContainer* pChild = bLeft ? m_pLeftContainer : m_pRightContainer)
            pChild->m_nSavedPercent = nPercent;
    };
    const BOOL bLeftEmpty = IsLeftPartEmpty(TRUE);
    const BOOL bRightEmpty = IsRightPartEmpty(TRUE);
    if (bLeftEmpty && bRightEmpty)
        return;
    if (bRightEmpty || bLeftEmpty) {
        // The lone part gets 100 and the hidden one keeps its last share.
        setShare(!bLeftEmpty, 100);
        return;
    }
    CRect rectNode;
    CRect rectLeft;
    CRect rectRight;
    CSize sizeMin;
    GetWindowRect(rectNode);
    PartRect(TRUE, rectLeft, sizeMin);
    PartRect(FALSE, rectRight, sizeMin);
    const BOOL bHorzSlider = IsSliderHorz();
    const int E = bHorzSlider ? rectNode.Height() : rectNode.Width();
    const int e = bHorzSlider ? rectLeft.Height() : rectLeft.Width();
    const int f = bHorzSlider ? rectRight.Height() : rectRight.Width();
    // 120 of 400 gives 30 for the left side and 70 for the right one.
    int nShare = E > 0 ? static_cast<int>(std::trunc(static_cast<double>(e) / E * 100.0)) : 50;
    // Parts that together exceed the node have not been laid out beside each other yet, so their
    // sizes say nothing about proportions.
    if (e + f > E) {
        // Stored shares are taken as they are here.
        auto stored = [this](BOOL bLeft) {
            if (CZaraDockingControlBar* pPane =
                    DYNAMIC_DOWNCAST(CZaraDockingControlBar, bLeft ? m_pBarLeft : m_pBarRight))
                return pPane->GetLastPercent();
            CZaraBarContainer* pChild = bLeft ? m_pLeftContainer : m_pRightContainer;
            return pChild != nullptr ? pChild->m_nSavedPercent : 50;
        };
        // With the left part filling the node and a stored right share of 25, the left share
        // becomes 75.
        if (e == E)
            nShare = 100 - stored(FALSE);
        else if (f == E)
            nShare = stored(TRUE);
        else if (bHorzSlider)
            nShare = 50;
    }
    setShare(TRUE, nShare);
    setShare(FALSE, 100 - nShare);
}

// ---------------------------------------------------------------------------
// Recent places, binding after loading and the archive record

void CZaraBarContainer::SetContainerManager(CZaraBarContainerManager* pManager, BOOL bDeep)
{
    // With bDeep the whole branch gets the same manager; otherwise the children keep theirs.
    m_pContainerManager = pManager;
    if (!bDeep)
        return;
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild != nullptr)
            pChild->SetContainerManager(pManager, TRUE);
    }
}

void CZaraBarContainer::StoreRecentDockInfo(CZaraBaseControlBar* pBar)
{
    CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar);
    if (pPane == nullptr)
        return;
    // An auto-hidden pane keeps the place it had before it was pinned.
    CZaraSlider* pSlider = pPane->GetDefaultSlider();
    if (pSlider != nullptr && pPane->GetParentMiniFrame() == nullptr && pSlider->IsAutoHideMode())
        return;
    pPane->RecentDockInfo().StoreDockInfo(this);
}

// Binds a bar to the side that was saved with its id: this node's left side, then its right side,
// then the children. The first match ends the search. 0 and -1 stand for an empty side and a
// tabbed bar's record, so nID should be a real bar id.
BOOL CZaraBarContainer::SetUpByID(int nID, CZaraBaseControlBar* pBar)
{
    if (nID == m_nSavedLeftBarID) {
        m_pBarLeft = pBar;
        return TRUE;
    }
    if (nID == m_nSavedRightBarID) {
        m_pBarRight = pBar;
        return TRUE;
    }
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild != nullptr && pChild->SetUpByID(nID, pBar))
            return TRUE;
    }
    return FALSE;
}

// Clears sides whose bar the manager does not list, so that the layout does not go on using it.
// Without a manager there is no list to compare with, and nothing changes.
void CZaraBarContainer::RemoveNonValidBars()
{
    if (m_pContainerManager == nullptr)
        return;
    // Pointers to the members are used so that clearing one changes the node and not a copy.
    for (CZaraBaseControlBar** ppBar : {&m_pBarLeft, &m_pBarRight}) {
        if (*ppBar != nullptr && m_pContainerManager->GetBars().Find(*ppBar) == nullptr)
            *ppBar = nullptr;
    }
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild != nullptr)
            pChild->RemoveNonValidBars();
    }
}

// Lays out the rest of the node around a bar that has been given rectBar, and returns the
// rectangle that the two parts cover together, in client coordinates.
CRect CZaraBarContainer::FitOtherPart(const CRect& rectBar, const CRect& rectNode, BOOL bBarLeft, HDWP& hdwp)
{
    CZaraBaseControlBar* pOtherBar = bBarLeft ? m_pBarRight : m_pBarLeft;
    CZaraBarContainer* pOtherChild = bBarLeft ? m_pRightContainer : m_pLeftContainer;
    const BOOL bOther = pOtherBar != nullptr || (pOtherChild != nullptr && !pOtherChild->IsEmpty());
    const BOOL bSlider = m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr;
    // A bar alone in its node needs no slider and keeps its rectangle.
    if (!bOther) {
        if (bSlider)
            m_pSlider->ShowWindow(SW_HIDE);
        return rectBar;
    }
    const BOOL bHorz = IsSliderHorz();
    const int t = bSlider ? m_pSlider->GetWidth() : 0;
    CRect rectOther = rectBar;
    CRect rectSlider = rectBar;
    // The references select the axis once, so one set of assignments serves both orientations.
    LONG& nOtherNear = bHorz ? rectOther.top : rectOther.left;
    LONG& nOtherFar = bHorz ? rectOther.bottom : rectOther.right;
    LONG& nSliderNear = bHorz ? rectSlider.top : rectSlider.left;
    LONG& nSliderFar = bHorz ? rectSlider.bottom : rectSlider.right;
    const int nBarNear = bHorz ? rectBar.top : rectBar.left;
    const int nBarFar = bHorz ? rectBar.bottom : rectBar.right;
    if (bBarLeft) {
        nSliderNear = nBarFar, nSliderFar = nBarFar + t;
        // With a bar from 0 to 100, a slider 4 wide and a node ending at 300, the slider covers
        // 100 to 104 and the other part 104 to 300. If the node ends earlier, the other part gets
        // an extent of 0, not a negative one.
        nOtherNear = nSliderFar, nOtherFar = std::max(nSliderFar, bHorz ? rectNode.bottom : rectNode.right);
    } else {
        nSliderNear = nBarNear - t, nSliderFar = nBarNear;
        // The mirrored case: a bar from 200 to 300 in a node starting at 0 puts the slider at 196
        // to 200 and the other part at 0 to 196.
        nOtherFar = nSliderNear, nOtherNear = std::min(nSliderNear, bHorz ? rectNode.top : rectNode.left);
    }
    if (pOtherBar != nullptr)
        hdwp = pOtherBar->MoveWindow(rectOther, TRUE, hdwp);
    else
        pOtherChild->ResizeContainer(rectOther, hdwp, FALSE);
    if (bSlider)
        hdwp = m_pSlider->MoveWindow(rectSlider, TRUE, hdwp);
    CRect rectAll;
    rectAll.UnionRect(rectBar, rectOther);
    return rectAll;
}

// Pushes back the other part of an ancestor when this node, empty until now, takes up room again.
// rectNode is the node's new rectangle in client coordinates.
void CZaraBarContainer::MakeRoomFor(CZaraBarContainer* pAncestor, const CRect& rectNode, HDWP& hdwp)
{
    CZaraSlider* pSlider = pAncestor->m_pSlider;
    if (pSlider == nullptr || pSlider->GetSafeHwnd() == nullptr)
        return;
    // The node may lie several levels down, so both branches are searched to learn on which side
    // of the slider it is.
    const BOOL bInLeft = pAncestor->m_pLeftContainer != nullptr &&
                         pAncestor->m_pLeftContainer->FindSubContainer(this, 3) != nullptr;
    const BOOL bInRight = pAncestor->m_pRightContainer != nullptr &&
                          pAncestor->m_pRightContainer->FindSubContainer(this, 3) != nullptr;
    if (!bInLeft && !bInRight)
        return;
    CRect rectSlider;
    pSlider->GetWindowRect(rectSlider);
    if (CWnd* pParentWnd = pSlider->GetParent())
        pParentWnd->ScreenToClient(rectSlider);
    const BOOL bHorz = pSlider->IsHorizontal();
    const int t = pSlider->GetWidth();
    // The slider is set against the node's inner edge. A node on the left from 0 to 100 gets it at
    // 100; one on the right starting at 200 gets it at 200 less the slider's width.
    const int nNew = bInLeft ? (bHorz ? rectNode.bottom : rectNode.right) : (bHorz ? rectNode.top : rectNode.left) - t;
    LONG& nNear = bHorz ? rectSlider.top : rectSlider.left;
    LONG& nFar = bHorz ? rectSlider.bottom : rectSlider.right;
    nNear = nNew;
    nFar = nNew + t;
    hdwp = pSlider->MoveWindow(rectSlider, TRUE, hdwp);
    // The other part gives up the node's extent and the slider's; where the
    // slider stood before (hidden, perhaps long ago) tells nothing.
    const int nExtent = (bHorz ? rectNode.Height() : rectNode.Width()) + t;
    // A node 100 wide with a slider of 4 moves the other part's inner edge by 104, away from the
    // node. ResizePart stops at that part's minimum size.
    pAncestor->ResizePart(bInLeft ? nExtent : -nExtent, !bInLeft, hdwp);
}

// Puts a pane back on the side of this node that it last had. Returns the bar that now stands
// there, which is a tabbed bar if the side was taken, or null if the pane could not be placed.
CZaraBaseControlBar* CZaraBarContainer::AddControlBarToRecentPlace(CZaraBaseControlBar* pBarToAdd)
{
    CZaraDockingControlBar* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBarToAdd);
    CWnd* pSite = m_pContainerManager != nullptr ? m_pContainerManager->GetDockSiteWnd() : nullptr;
    if (pBar == nullptr || pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return nullptr;
    // A pane's recent place is kept separately for a floating frame and for a docked site; this
    // flag selects the record.
    const BOOL bForSlider = !zara::IsKindOfClassName(pSite, "CZaraMiniFrameWnd");
    CZaraRecentDockInfo& info = pBar->RecentDockInfo();

    CRect rectNode;
    GetWindowRect(rectNode);
    // Taken before the pane is added, because it later decides whether an ancestor has to make
    // room.
    const BOOL bWasEmpty = IsEmpty();
    CZaraBarContainer* pAncestor = m_pParentContainer;
    // An empty ancestor has no rectangle of its own to offer, so the nearest one that holds a bar
    // is used.
    while (pAncestor != nullptr && pAncestor->IsEmpty())
        pAncestor = pAncestor->m_pParentContainer;
    CRect rectAncestor;
    if (pAncestor != nullptr)
        pAncestor->GetWindowRect(rectAncestor);
    // A rectangle of zeros means that nothing was measured and is left as it is.
    for (CRect* pRect : {&rectNode, &rectAncestor}) {
        if (!pRect->IsRectNull())
            pSite->ScreenToClient(pRect);
    }
    const CRect rectRecent = info.GetRecentRect(bForSlider);
    CSize sizeMin;
    pBar->GetMinSize(sizeMin);
    // The first positive extent counts: the node's, then the ancestor's, then the remembered one.
    // With 0, 300 and 180 the result is 300, raised to the pane's minimum if that is larger.
    const auto extent = [](int nNode, int nAncestor, int nRecent) {
        return nNode > 0 ? nNode : nAncestor > 0 ? nAncestor : nRecent;
    };
    const int cx = std::max(extent(rectNode.Width(), rectAncestor.Width(), rectRecent.Width()), int(sizeMin.cx));
    const int cy = std::max(extent(rectNode.Height(), rectAncestor.Height(), rectRecent.Height()), int(sizeMin.cy));
    const CPoint ptOrigin = !rectNode.IsRectEmpty()       ? rectNode.TopLeft()
                            : !rectAncestor.IsRectEmpty() ? rectAncestor.TopLeft()
                                                          : rectRecent.TopLeft();
    CRect rectBar(ptOrigin, CSize(cx, cy));
    const int nShare = bar_container_impl::StoredShare(info.GetRecentPercent(bForSlider));
    const BOOL bLeft = info.IsRecentLeftBar(bForSlider);
    // When the node already has content, the pane gets only its share along the divided axis. An
    // empty node gives it the whole rectangle.
    if (!bWasEmpty && m_pSlider != nullptr) {
        const BOOL bHorz = IsSliderHorz();
        const int nExt = bHorz ? rectNode.Height() : rectNode.Width();
        LONG& nNear = bHorz ? rectBar.top : rectBar.left;
        LONG& nFar = bHorz ? rectBar.bottom : rectBar.right;
        if (bLeft) {
            nNear = bHorz ? rectNode.top : rectNode.left;
            // A share of 30 in a node 400 wide gives the pane the first 120.
            nFar = nNear + nExt * nShare / 100;
        } else {
            // The slider's width comes off the right part: 400 with a share of 70 and a slider of
            // 4 leaves 400 - 120 - 4 = 276, so the pane runs from 124 to 400.
            const int nPart = nExt - (100 - nShare) * nExt / 100 - m_pSlider->GetWidth();
            nFar = bHorz ? rectNode.bottom : rectNode.right;
            nNear = nFar - nPart;
        }
    }
    // The side has been split since the pane left, so the search goes on in the child, which works
    // out its own rectangle.
    if (CZaraBarContainer* pChild = bLeft ? m_pLeftContainer : m_pRightContainer)
        return pChild->AddControlBarToRecentPlace(pBar);
    // A taken side makes the returning pane a tab of the pane there.
    CZaraBaseControlBar* pSideBar = bLeft ? m_pBarLeft : m_pBarRight;
    if (pSideBar != nullptr) {
        CZaraDockingControlBar* pSidePane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pSideBar);
        CZaraDockingControlBar* pTabbed = nullptr;
        if (pSidePane == nullptr || pBar->AttachToTabWnd(pSidePane, 2, TRUE, &pTabbed) == nullptr ||
            pTabbed == nullptr || m_pContainerManager == nullptr)
            return nullptr;
        // Read again, because attaching may itself have changed what stands on this side.
        CZaraBaseControlBar* pNowSide = bLeft ? m_pBarLeft : m_pBarRight;
        if (pNowSide == pSideBar && pTabbed != pSideBar) {
            // The side still holds the old pane, so the manager is asked to exchange it for the
            // tabbed bar.
            m_pContainerManager->ReplaceControlBar(pSideBar, pTabbed);
        } else if (pNowSide != pTabbed) {
            m_pContainerManager->ReplaceControlBar(nullptr, pTabbed);
            SetBar(pTabbed, bLeft);
        }
        return pTabbed;
    }

    HDWP hdwp = ::BeginDeferWindowPos(10);
    hdwp = pBar->MoveWindow(rectBar, TRUE, hdwp);
    SetBar(pBar, bLeft);
    const CRect rectNew = FitOtherPart(rectBar, rectNode, bLeft, hdwp);
    // Only a node that was empty has to win its room back from the ancestor; otherwise its own
    // parts have already shared the space.
    if (bWasEmpty && pAncestor != nullptr)
        MakeRoomFor(pAncestor, rectNew, hdwp);
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    return pBar;
}

// Writes or reads one side. An ordinary bar is stored as its id alone, while a tabbed bar is
// stored whole after the id -1. The reading half has to follow the order of the writing half
// exactly.
void CZaraBarContainer::SerializeBar(CArchive& ar, BOOL bLeft)
{
    CZaraBaseControlBar*& rpBar = bLeft ? m_pBarLeft : m_pBarRight;
    CList<UINT, UINT>& lstTabIds = bLeft ? m_lstLeftTabIds : m_lstRightTabIds;
    if (ar.IsStoring()) {
        const int nID = rpBar != nullptr ? rpBar->GetDlgCtrlID() : 0;
        CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, rpBar);
        if (nID != -1 || pTabbed == nullptr || pTabbed->GetTabsNum() < 1) {
            // A tabbed bar without tabs is an empty side.
            ar << (nID == -1 ? 0 : nID);
            return;
        }
        // The record is -1, the tab ids, the tabbed bar object, its window style and then the tab
        // window's own data.
        ar << -1;
        pTabbed->SaveTabPaneIDs(ar);
        ar.WriteObject(pTabbed);
        ar << static_cast<DWORD>(pTabbed->GetStyle());
        pTabbed->SerializeTabWindow(ar);
        return;
    }
    int nID = 0;
    ar >> nID;
    (bLeft ? m_nSavedLeftBarID : m_nSavedRightBarID) = nID;
    // For an ordinary bar, or an empty side with id 0, the id is the whole record; SetUpByID
    // supplies the bar later.
    if (nID != -1)
        return;
    lstTabIds.RemoveAll();
    CZaraBaseTabbedBar::LoadTabPaneIDs(ar, lstTabIds);
    // Owned here until its side holds it: a record cut short before then
    // (its style) deletes it. A reference back to an object read before is
    // refused: that one has a side already, or was deleted here.
    std::unique_ptr<CZaraBaseTabbedBar> pTabbed(
        static_cast<CZaraBaseTabbedBar*>(zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraBaseTabbedBar))));
    DWORD dwStyle = 0;
    ar >> dwStyle;
    CWnd* pSite = m_pContainerManager != nullptr ? m_pContainerManager->GetDockSiteWnd() : nullptr;
    BOOL bMade = FALSE;
    if (pTabbed != nullptr && pSite != nullptr) {
        try {
            bMade = pTabbed->Create(L"", pSite, pTabbed->RecentDockInfo().GetRecentRect(TRUE), TRUE, (UINT)-1,
                                    dwStyle, 0x20, pTabbed->GetControlBarStyleBits());
        } catch (...) {
            // The bar may already have a window at this point, which a plain delete by the
            // unique_ptr would not take down in the proper order.
            bar_container_impl::DropLoadedBar(pTabbed);
            throw;
        }
    }
    if (!bMade) {
        // The side stays empty. The tab window's record is read into a
        // scratch tab window and dropped, so that the rest still reads.
        lstTabIds.RemoveAll();
        bar_container_impl::DropLoadedBar(pTabbed);
        CZaraTabWnd scratch;
        scratch.Serialize(ar);
        return;
    }
    // The side holds the bar before its tab window's record is read: a
    // record cut short there fails the load, which destroys the tabbed bars
    // its sides hold; one not yet on its side would stay, empty.
    rpBar = pTabbed.release();
    static_cast<CZaraBaseTabbedBar*>(rpBar)->SerializeTabWindow(ar);
}

// Returns the loaded bar on the side whose record listed nID among its tabs. That can be null if
// the side has since lost its bar.
CZaraBaseControlBar* CZaraBarContainer::FindTabbedBar(UINT nID)
{
    if (m_lstLeftTabIds.Find(nID) != nullptr)
        return m_pBarLeft;
    if (m_lstRightTabIds.Find(nID) != nullptr)
        return m_pBarRight;
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        if (pChild == nullptr)
            continue;
        if (CZaraBaseControlBar* pBar = pChild->FindTabbedBar(nID))
            return pBar;
    }
    return nullptr;
}

// Looks for a saved side that should have a bar but was given none, and returns its id, or 0 if
// there is none. isKnown lets the caller restrict the search to ids it recognises.
int CZaraBarContainer::FindUnboundSide(const std::function<BOOL(int)>& isKnown) const
{
    // 0 is an empty side, -1 a tabbed bar's record.
    const struct {
        int nID;
        const CZaraBaseControlBar* pBar;
    } sides[] = {{m_nSavedLeftBarID, m_pBarLeft}, {m_nSavedRightBarID, m_pBarRight}};
    for (const auto& side : sides)
        if (side.nID != 0 && side.nID != -1 && side.pBar == nullptr && isKnown(side.nID))
            return side.nID;
    for (const CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
        const int nFound = pChild != nullptr ? pChild->FindUnboundSide(isKnown) : 0;
        if (nFound != 0)
            return nFound;
    }
    return 0;
}

// Takes the tabbed bars that loading created out of the tree and adds them to lstTaken, except
// those listed in pKept. A null pKept means that none are kept.
void CZaraBarContainer::TakeLoadedTabbedBars(const CObList* pKept, CObList& lstTaken)
{
    // A side read as a tabbed bar's record keeps the id -1.
    for (BOOL bLeft : {TRUE, FALSE}) {
        CZaraBaseControlBar*& rpBar = bLeft ? m_pBarLeft : m_pBarRight;
        int& nSavedID = bLeft ? m_nSavedLeftBarID : m_nSavedRightBarID;
        if (nSavedID != -1 || DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, rpBar) == nullptr ||
            (pKept != nullptr && pKept->Find(rpBar) != nullptr))
            continue;
        lstTaken.AddTail(rpBar);
        rpBar = nullptr;
        // The side now reads as empty, so FindUnboundSide passes over it and a second call does
        // not find it again.
        nSavedID = 0;
        (bLeft ? m_lstLeftTabIds : m_lstRightTabIds).RemoveAll();
    }
    for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
        if (pChild != nullptr)
            pChild->TakeLoadedTabbedBars(pKept, lstTaken);
}

// Writes or reads a node in a fixed order: left side, right side, slider id with the slider's
// record if the id is not 0, then for each child a flag followed by the child itself.
void CZaraBarContainer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        SerializeBar(ar, TRUE);
        SerializeBar(ar, FALSE);
        const BOOL bSlider = m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr;
        // 0 marks a node without a slider and tells the reader that no slider record follows.
        ar << (bSlider ? m_pSlider->GetDlgCtrlID() : 0);
        if (bSlider)
            m_pSlider->Serialize(ar);
        for (CZaraBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
            ar << static_cast<int>(pChild != nullptr);
            if (pChild != nullptr)
                pChild->Serialize(ar);
        }
        return;
    }
    // Taken before the first read and held until this node and its children are done, so the count
    // equals the present nesting depth.
    const bar_container_impl::LoadLevel level;
    SerializeBar(ar, TRUE);
    SerializeBar(ar, FALSE);
    ar >> m_nSavedSliderID;
    if (m_nSavedSliderID != 0) {
        CWnd* pSite = m_pContainerManager != nullptr ? m_pContainerManager->GetDockSiteWnd() : nullptr;
        if (CZaraSlider* pSlider = CZaraSlider::CreateFromArchive(ar, FALSE, pSite)) {
            m_pSlider = pSlider;
            if (m_pContainerManager != nullptr)
                m_pContainerManager->AddSlider(pSlider);
        }
    }
    for (BOOL bLeft : {TRUE, FALSE}) {
        int nPresent = 0;
        ar >> nPresent;
        if (!nPresent)
            continue;
        CZaraBarContainer* pChild = m_pContainerManager != nullptr
                                        ? m_pContainerManager->MakeContainer(nullptr, nullptr, nullptr)
                                        : new CZaraBarContainer;
        // Linked before it is read: if its record throws, the half-read child already belongs to
        // the tree and is freed with it.
        SetChild(pChild, bLeft);
        pChild->Serialize(ar);
    }
}
