/*
 * Keeps one group of docked or floating panes in two forms at once: a tree of nodes that holds the
 * layout, and flat lists of bars and sliders that hold the order and the membership. Inserting a
 * pane or a whole group splits the rectangle of an existing bar, makes a slider and a node for the
 * split and grafts the node into the tree, and the lists have to follow in the same call. Dragging
 * an inner slider is handed to its node, while the default slider resizes the root. Create or
 * Serialize makes the root; until then most calls do nothing.
 */
#include "CZaraBarContainerManager.h"
#include "CZaraAliveCheck.h"

#include "CZaraBaseTabbedBar.h"

#include "CZaraBarContainer.h"
#include "CZaraBaseControlBar.h"
#include "CZaraControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraSlider.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraSmartDockingMarker.h"

#include <afxwin.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraBarContainerManager, CObject)

int CZaraBarContainerManager::m_nNextSliderID = 1;
// Pixels kept free along the client area's edges when GetMinMaxOffset works out how far the
// default slider may travel.
int CZaraBarContainerManager::m_nClientAreaMargin = 4;

namespace {

// Tests the window's own WS_VISIBLE style and not IsWindowVisible, so a pane inside a hidden frame
// still counts as visible. Null pointers and objects without a window count as hidden.
BOOL IsVisibleWindow(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

} // namespace

CZaraBarContainerManager::CZaraBarContainerManager()
    : m_lstControlBars(10), m_lstSliders(10), m_pRootContainer(nullptr), m_pContainerRTC(nullptr),
      m_pDefaultSlider(nullptr), m_bDestroyRootContainer(TRUE), m_pDockSite(nullptr)
{
}

// The lists hold plain pointers, so clearing them deletes no bar. Parked nodes are told to forget
// this manager even when the tree has been handed to another group, because nodes parked earlier
// may still point here.
CZaraBarContainerManager::~CZaraBarContainerManager()
{
    // The flag is FALSE once AddContainerManager has given the whole tree to another manager. The
    // nodes and sliders then belong to that group and must not be touched here.
    if (m_bDestroyRootContainer) {
        // Sliders let go of the manager before the tree is deleted, since deleting nodes can free
        // sliders that this list still points at. A slider that has already moved to another
        // manager keeps it.
        for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;) {
            CZaraSlider* pSlider = static_cast<CZaraSlider*>(m_lstSliders.GetNext(pos));
            if (pSlider != nullptr && pSlider->GetContainerManager() == this)
                pSlider->SetContainerManager(nullptr);
        }
        CZaraBarContainer::DeleteTree(m_pRootContainer);
    }
    CZaraBarContainer::ForgetManager(this);
    m_pRootContainer = nullptr;
    m_lstControlBars.RemoveAll();
    m_lstSliders.RemoveAll();
}

CZaraBarContainer* CZaraBarContainerManager::MakeContainer(CZaraBaseControlBar* pLeftBar,
                                                           CZaraBaseControlBar* pRightBar, CZaraSlider* pSlider)
{
    // The runtime class must name a class derived from CZaraBarContainer, because the cast is not
    // checked. CreateObject gives a node with default arguments, so the manager, bars and slider
    // are set afterwards. When it returns null, a plain CZaraBarContainer is made instead, and the
    // caller gets a node either way.
    if (m_pContainerRTC != nullptr) {
        CZaraBarContainer* pContainer = static_cast<CZaraBarContainer*>(m_pContainerRTC->CreateObject());
        if (pContainer != nullptr) {
            pContainer->SetManager(this);
            pContainer->SetBar(pLeftBar, TRUE);
            pContainer->SetBar(pRightBar, FALSE);
            pContainer->SetSlider(pSlider);
            return pContainer;
        }
    }
    return new CZaraBarContainer(this, pLeftBar, pRightBar, pSlider);
}

BOOL CZaraBarContainerManager::Create(CWnd* pDockSite, CZaraSlider* pDefaultSlider, CRuntimeClass* pContainerRTC)
{
    // The runtime class is stored before the root is made because MakeContainer reads it. No
    // window is created here; the dock site is needed later, when CreateSlider makes its windows
    // as children of it.
    m_pDockSite = pDockSite;
    m_pContainerRTC = pContainerRTC;
    m_pRootContainer = MakeContainer(nullptr, nullptr, nullptr);
    m_pDefaultSlider = pDefaultSlider;
    return TRUE;
}

// With WS_EX_LAYOUTRTL the client x axis runs from right to left, so the screen's left side is the
// far end in client coordinates. Code that turns a left or right alignment into client rectangles
// asks this first.
BOOL CZaraBarContainerManager::IsMirroredSite() const
{
    return m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr &&
           (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

void CZaraBarContainerManager::AddControlBar(CZaraBaseControlBar* pBar)
{
    // Meant for a group's first bar: it takes the root's left side without being moved or sized.
    // Further bars need a split and so go through InsertControlBar. Without a root the bar is not
    // listed either, which keeps the list and the tree in step.
    if (m_pRootContainer == nullptr)
        return;
    m_pRootContainer->SetBar(pBar, TRUE);
    m_lstControlBars.AddTail(pBar);
}

CZaraSlider* CZaraBarContainerManager::CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nID)
{
    // The slider becomes a child window of the dock site, so nothing can be made before the site
    // has a window. The new slider is in the list but in no node yet; the caller has to place it
    // in one.
    if (m_pDockSite == nullptr || m_pDockSite->GetSafeHwnd() == nullptr)
        return nullptr;
    // An id of -1 asks for the next free number. An explicit id moves the counter past itself so
    // that later automatic ids do not repeat it: with the counter at 5, id 9 sets it to 10, while
    // id 3 leaves it at 5.
    if (nID == -1)
        nID = m_nNextSliderID++;
    else if (nID >= m_nNextSliderID)
        m_nNextSliderID = nID + 1;
    // A requested id may already be used in this group, for instance when a slider is made again
    // with explicit numbers. A clash is settled by taking a fresh number from the counter. Sliders
    // of other groups are not compared.
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;) {
        CZaraSlider* pSlider = static_cast<CZaraSlider*>(m_lstSliders.GetNext(pos));
        if (pSlider->GetDlgCtrlID() == nID)
            nID = m_nNextSliderID++;
    }
    CZaraSlider* pSlider = new CZaraSlider(FALSE, nullptr);
    // When the window cannot be made, the object is deleted before it reaches the list, so callers
    // have just the null result to handle.
    if (!pSlider->CreateEx(0, dwSliderStyle, rectSlider, m_pDockSite, static_cast<UINT>(nID), nullptr)) {
        delete pSlider;
        return nullptr;
    }
    pSlider->ShowWindow(SW_SHOW);
    pSlider->SetContainerManager(this);
    m_lstSliders.AddTail(pSlider);
    return pSlider;
}

// Shared by the docking preview and the real insertions, so both split a target the same way. The
// three results lie side by side along the split axis and share the target's full extent across
// it. The result is TRUE when the new part lies at the near (left or top) end; callers use it to
// choose the new part's side in the node.
BOOL CZaraBarContainerManager::CalcSplitRects(const CRect& rectTarget, CSize sizeNew, DWORD dwSide, CRect& rectNew,
                                              CRect& rectSlider, CRect& rectTargetAfter)
{
    const BOOL bVertSplit = dwSide == CBRS_ALIGN_TOP || dwSide == CBRS_ALIGN_BOTTOM;
    const BOOL bNewFirst = dwSide == CBRS_ALIGN_TOP || dwSide == CBRS_ALIGN_LEFT;
    // Work along one axis: the near and far edges of the split extent.
    const int nNear = bVertSplit ? rectTarget.top : rectTarget.left;
    const int nFar = bVertSplit ? rectTarget.bottom : rectTarget.right;
    // The new part gets its wanted size but at most half of the target, and the slider's thickness
    // t comes out of the target's remainder. A target from 0 to 200 with a new part of 150 on the
    // left gives c = 100: new 0 to 100, slider 100 to 100 + t, target 100 + t to 200.
    const int c = std::min((nFar - nNear) / 2, static_cast<int>(bVertSplit ? sizeNew.cy : sizeNew.cx));
    const int t = CZaraSlider::m_nDefaultWidth;
    int nNew[2];
    int nSlider[2];
    int nTarget[2];
    if (bNewFirst) {
        nNew[0] = nNear, nNew[1] = nNear + c;
        nSlider[0] = nNew[1], nSlider[1] = nNew[1] + t;
        nTarget[0] = nSlider[1], nTarget[1] = nFar;
    } else {
        // The mirror case for right and bottom. A target from 0 to 300 and a new part of 80 give
        // new 220 to 300, slider 220 - t to 220 and target 0 to 220 - t.
        nNew[0] = nFar - c, nNew[1] = nFar;
        nSlider[0] = nNew[0] - t, nSlider[1] = nNew[0];
        nTarget[0] = nNear, nTarget[1] = nSlider[0];
    }
    // Starts from the whole target, so the edges across the split stay as they were, and then
    // overwrites the two edges along the split axis.
    const auto place = [&](CRect& rect, const int* pEdges) {
        rect = rectTarget;
        (bVertSplit ? rect.top : rect.left) = pEdges[0];
        (bVertSplit ? rect.bottom : rect.right) = pEdges[1];
    };
    place(rectNew, nNew);
    place(rectSlider, nSlider);
    place(rectTargetAfter, nTarget);
    return bNewFirst;
}

void CZaraBarContainerManager::CalcDockingRects(const CRect& rectTarget, CRect& rectDragged, CRect& rectTargetAfter,
                                                CRect& rectSlider, DWORD dwAlignment)
{
    // Other style bits are masked off first. What is left must be exactly one side; with no side
    // or a combination of sides there is no split, so the target keeps its rectangle, the slider
    // is empty and the dragged rectangle stays unchanged.
    const DWORD dwSide = dwAlignment & CBRS_ALIGN_ANY;
    if (dwSide != CBRS_ALIGN_LEFT && dwSide != CBRS_ALIGN_TOP && dwSide != CBRS_ALIGN_RIGHT &&
        dwSide != CBRS_ALIGN_BOTTOM) {
        rectTargetAfter = rectTarget;
        rectSlider.SetRectEmpty();
        return;
    }
    CRect rectNew;
    // Only the size of the dragged rectangle counts for the split; its position is replaced by the
    // place the pane would take.
    CalcSplitRects(rectTarget, rectDragged.Size(), dwSide, rectNew, rectSlider, rectTargetAfter);
    rectDragged = rectNew;
}

BOOL CZaraBarContainerManager::InsertControlBar(CZaraBaseControlBar* pBarToInsert, CZaraBaseControlBar* pTargetBar,
                                                DWORD dwAlignment)
{
    POSITION posTarget = m_lstControlBars.Find(pTargetBar);
    if (posTarget == nullptr || pBarToInsert == nullptr || m_pRootContainer == nullptr)
        return FALSE;
    // The alignment is compared whole, without masking, so a value carrying further style bits is
    // refused here. Before or after decides the position in the bar list, which is a separate
    // question from the side in the node.
    const BOOL bBefore = dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP;
    const BOOL bAfter = dwAlignment == CBRS_ALIGN_RIGHT || dwAlignment == CBRS_ALIGN_BOTTOM;
    if (!bBefore && !bAfter)
        return FALSE;

    CRect rectNew;
    // Only the size of this rectangle is used, so it may stay in screen coordinates. A sizable bar
    // is first grown to its minimum: a width of 60 with a minimum of 100 counts as 100.
    // CalcSplitRects may still cut that to half of the target.
    pBarToInsert->GetWindowRect(rectNew);
    if (CZaraControlBar* pSized = DYNAMIC_DOWNCAST(CZaraControlBar, pBarToInsert)) {
        CSize sizeMin;
        pSized->GetMinSize(sizeMin);
        rectNew.right = rectNew.left + std::max(rectNew.Width(), static_cast<int>(sizeMin.cx));
        rectNew.bottom = rectNew.top + std::max(rectNew.Height(), static_cast<int>(sizeMin.cy));
    }
    CRect rectTarget;
    pTargetBar->GetWindowRect(rectTarget);
    // Child windows are positioned in their parent's client coordinates, so the target's rectangle
    // is converted before the split.
    m_pDockSite->ScreenToClient(rectTarget);

    const BOOL bVertSplit = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    // In a mirrored site a dock on the screen's left lies at the far end of the client x axis, so
    // the side used for the geometry is swapped. The unswapped alignment still decides the list
    // order below.
    DWORD dwSide = dwAlignment;
    if (!bVertSplit && IsMirroredSite())
        dwSide = dwAlignment == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    CRect rectInsert;
    CRect rectSlider;
    CRect rectExisting;
    const BOOL bNewIsLeft = CalcSplitRects(rectTarget, rectNew.Size(), dwSide, rectInsert, rectSlider, rectExisting);
    pBarToInsert->SetWindowPos(nullptr, rectInsert.left, rectInsert.top, rectInsert.Width(), rectInsert.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    pTargetBar->SetWindowPos(nullptr, rectExisting.left, rectExisting.top, rectExisting.Width(),
                             rectExisting.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    CZaraSlider* pSlider = CreateSlider(rectSlider, bVertSplit ? DARO_SS_HORZ : DARO_SS_VERT);
    if (pSlider == nullptr)
        return FALSE;
    if (bBefore)
        m_lstControlBars.InsertBefore(posTarget, pBarToInsert);
    else
        m_lstControlBars.InsertAfter(posTarget, pBarToInsert);

    // The node's left part is the one at the near end in client coordinates, as CalcSplitRects
    // reported. In a mirrored site a pane docked at the left therefore becomes the right part,
    // though it precedes its target in the list.
    CZaraBarContainer* pContainer = bNewIsLeft ? MakeContainer(pBarToInsert, pTargetBar, pSlider)
                                               : MakeContainer(pTargetBar, pBarToInsert, pSlider);
    // The existing bar holds whichever side the new bar did not take, and AddSubContainer finds
    // the place to graft by that bar. It fails when the target is listed but has no place in the
    // tree; the new bar then leaves the list again.
    if (!m_pRootContainer->AddSubContainer(pContainer, !bNewIsLeft)) {
        RemoveSlider(pSlider);
        delete pContainer;
        m_lstControlBars.RemoveAt(m_lstControlBars.Find(pBarToInsert));
        return FALSE;
    }
    return TRUE;
}

CZaraBarContainer* CZaraBarContainerManager::FindContainer(CZaraBaseControlBar* pBar, BOOL& bLeftBar)
{
    // The left sides of the whole tree are searched first, then the right sides. bLeftBar means
    // something only when a node is returned: after a failed search it is FALSE, and without a
    // root it is not written.
    if (m_pRootContainer == nullptr)
        return nullptr;
    bLeftBar = TRUE;
    if (CZaraBarContainer* pContainer = m_pRootContainer->FindSubContainer(pBar, 0))
        return pContainer;
    bLeftBar = FALSE;
    return m_pRootContainer->FindSubContainer(pBar, 1);
}

BOOL CZaraBarContainerManager::RemoveControlBar(CZaraBaseControlBar* pBar)
{
    BOOL bLeftBar = FALSE;
    CZaraBarContainer* pContainer = FindContainer(pBar, bLeftBar);
    if (pContainer == nullptr)
        return FALSE;
    // Read before the bar is deleted from the node, because the node may collapse or lose its
    // slider during that call.
    CZaraSlider* pSlider = pContainer->GetSlider();
    pContainer->DeleteControlBar(pBar, bLeftBar ? 0 : 1);
    m_pRootContainer->CheckSliderVisibility();
    if (pSlider != nullptr && pSlider->GetSafeHwnd() != nullptr && m_lstSliders.Find(pSlider) != nullptr)
        pSlider->ShowWindow(SW_HIDE);
    // The bar is taken off the list after the sibling order is recorded, so the record includes
    // the bar itself. AddControlBarToRecentContainer relies on this: it walks the record up to the
    // bar's own handle to learn which panes preceded it.
    if (POSITION pos = m_lstControlBars.Find(pBar)) {
        // The pane remembers the group's order so that it can come back
        // after the pane that preceded it.
        if (CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar)) {
            CList<UINT_PTR, UINT_PTR> lstSiblings;
            for (POSITION posBar = m_lstControlBars.GetHeadPosition(); posBar != nullptr;) {
                CWnd* pWnd = static_cast<CWnd*>(m_lstControlBars.GetNext(posBar));
                lstSiblings.AddTail(reinterpret_cast<UINT_PTR>(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr));
            }
            // The order is kept as window handles, and the flag keeps the record of a docked group
            // apart from that of a floating one. The same flag must be passed when the order is
            // read back.
            pControlBar->RecentDockInfo().SetRecentTabIds(!IsFloatingSite(), lstSiblings);
        }
        m_lstControlBars.RemoveAt(pos);
    }
    return TRUE;
}

// Clears the sides and the list entry that name an object which is going away, without calling
// into it. The node itself stays, with no collapse and no new layout; the loop's 0 and 1 are
// FindSubContainer's modes for left and right bars.
void CZaraBarContainerManager::ForgetDeletedBar(const CObject* pDeleted)
{
    if (pDeleted == nullptr || m_pRootContainer == nullptr)
        return;
    // Compared by address only.
    for (int nSide = 0; nSide < 2; ++nSide)
        if (CZaraBarContainer* pContainer = m_pRootContainer->FindSubContainer(pDeleted, nSide))
            pContainer->SetBar(nullptr, nSide == 0);
    if (POSITION pos = m_lstControlBars.Find(const_cast<CObject*>(pDeleted)))
        m_lstControlBars.RemoveAt(pos);
}

BOOL CZaraBarContainerManager::ReplaceControlBar(CZaraBaseControlBar* pBarOld, CZaraBaseControlBar* pBarNew)
{
    // The new bar takes over the old one's side in the node and its position in the list, so
    // neither layout nor order changes. When the old bar is not listed, the new one is only
    // appended to the list and no node receives it.
    POSITION pos = m_lstControlBars.Find(pBarOld);
    if (pos == nullptr) {
        m_lstControlBars.AddTail(pBarNew);
        return TRUE;
    }
    BOOL bLeftBar = FALSE;
    if (CZaraBarContainer* pContainer = FindContainer(pBarOld, bLeftBar))
        pContainer->SetBar(pBarNew, bLeftBar);
    m_lstControlBars.SetAt(pos, pBarNew);
    return TRUE;
}

int CZaraBarContainerManager::OnSliderMove(CZaraSlider* pSlider, UINT /*uFlags*/, int nOffset, HDWP& hdwp)
{
    if (pSlider == nullptr || m_pRootContainer == nullptr)
        return 0;
    // An inner slider divides the two parts of one node, so the node moves them and its result is
    // passed on. The default slider lies at the group's outer edge and resizes the root as a
    // whole; that path returns 0 whatever has moved.
    if (pSlider != m_pDefaultSlider) {
        CZaraBarContainer* pContainer = m_pRootContainer->FindSubContainer(pSlider, 2);
        return pContainer != nullptr ? pContainer->OnSliderMoved(nOffset, hdwp) : 0;
    }
    // The root reports screen coordinates, while ResizeBarContainers expects those of the dock
    // site's client area.
    CRect rect;
    m_pRootContainer->GetWindowRect(rect);
    if (m_pDockSite != nullptr)
        m_pDockSite->ScreenToClient(rect);
    CSize sizeMin;
    m_pRootContainer->GetMinSize(sizeMin);
    const BOOL bMirrored = IsMirroredSite();
    // The edge facing the rest of the frame follows the slider, and the docked edge stays put. For
    // a left-docked group from 0 to 200 with a minimum width of 150, an offset of -80 gives a
    // right edge of 120, which the check puts back to 150.
    switch (pSlider->GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
        (bMirrored ? rect.left : rect.right) += nOffset;
        if (rect.Width() < sizeMin.cx)
            rect.right = rect.left + sizeMin.cx;
        break;
    case CBRS_ALIGN_RIGHT:
        (bMirrored ? rect.right : rect.left) += nOffset;
        if (rect.Width() < sizeMin.cx)
            rect.left = rect.right - sizeMin.cx;
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom += nOffset;
        if (rect.Height() < sizeMin.cy)
            rect.bottom = rect.top + sizeMin.cy;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top += nOffset;
        if (rect.Height() < sizeMin.cy)
            rect.top = rect.bottom - sizeMin.cy;
        break;
    default:
        break;
    }
    ResizeBarContainers(rect, hdwp);
    return 0;
}

void CZaraBarContainerManager::GetWindowRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_pRootContainer != nullptr)
        m_pRootContainer->GetWindowRect(rect);
}

// Gives the part of the root's rectangle, in screen coordinates, that no bar or slider covers.
// Listed windows count whether shown or hidden, and with none of them the whole root is free.
void CZaraBarContainerManager::GetAvailableSpace(CRect& rect) const
{
    CRect rectRoot;
    GetWindowRect(rectRoot);
    CRect rectUsed;
    for (const CObList* pList : {&m_lstControlBars, &m_lstSliders}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            CWnd* pWnd = static_cast<CWnd*>(pList->GetNext(pos));
            if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
                continue;
            CRect rectWnd;
            pWnd->GetWindowRect(rectWnd);
            rectUsed.UnionRect(rectUsed, rectWnd);
        }
    }
    // SubtractRect can cut only when the used area spans the root completely in one direction. A
    // root 300 by 100 with the left 200 by 100 in use leaves x from 200 to 300; a used area that
    // spans neither direction leaves the root's rectangle whole.
    rect.SubtractRect(rectRoot, rectUsed);
}

void CZaraBarContainerManager::ResizeBarContainers(CRect rect, HDWP& hdwp)
{
    if (m_pRootContainer != nullptr)
        m_pRootContainer->ResizeContainer(rect, hdwp, FALSE);
}

void CZaraBarContainerManager::ResizeBarContainers(UINT nEdge, BOOL bGrow, int nSize, HDWP& hdwp)
{
    if (m_pRootContainer == nullptr)
        return;
    // Edge values 1 and 2 resize along the x axis and all others along y. Whichever edge is named,
    // the right or bottom one moves: growing by 20 passes +20 and shrinking passes -20, and
    // MoveEdge limits the amount by the minimum size.
    const BOOL bAlongX = nEdge == 1 || nEdge == 2;
    m_pRootContainer->MoveEdge(bGrow ? nSize : -nSize, bAlongX, TRUE, TRUE, hdwp);
}

void CZaraBarContainerManager::GetMinMaxOffset(CZaraSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep)
{
    // These defaults, no travel and a step of -1, are what the caller gets when the slider has no
    // window, no node or no dock manager to measure against.
    nMinOffset = nMaxOffset = 0;
    nStep = -1;
    if (pSlider == nullptr || pSlider->GetSafeHwnd() == nullptr || m_pRootContainer == nullptr)
        return;
    CRect rectSlider;
    pSlider->GetWindowRect(rectSlider);
    if (pSlider != m_pDefaultSlider) {
        CZaraBarContainer* pContainer = m_pRootContainer->FindSubContainer(pSlider, 2);
        if (pContainer == nullptr)
            return;
        CRect rectNode;
        pContainer->GetWindowRect(rectNode);
        CSize sizeLeft;
        CSize sizeRight;
        pContainer->GetMinSizeLeft(sizeLeft);
        pContainer->GetMinSizeRight(sizeRight);
        if (pSlider->IsHorizontal()) {
            // Offsets are relative to the slider's present place, in screen coordinates. With the
            // node from 0 to 300, the slider from 120 to 124 and minimum heights of 50 and 60, the
            // range is 0 + 50 - 120 + 1 = -69 up to 300 - 124 - 60 - 1 = 115.
            nMinOffset = rectNode.top + sizeLeft.cy - rectSlider.top + 1;
            nMaxOffset = rectNode.bottom - rectSlider.bottom - sizeRight.cy - 1;
        } else {
            nMinOffset = rectNode.left + sizeLeft.cx - rectSlider.left;
            nMaxOffset = rectNode.right - rectSlider.right - sizeRight.cx - 1;
        }
        nStep = pContainer->GetResizeStep();
        return;
    }
    CRect rectRoot;
    m_pRootContainer->GetWindowRect(rectRoot);
    CSize sizeMin;
    m_pRootContainer->GetMinSize(sizeMin);
    // Negative inflation pulls the edges in by the minimum size, so they mark where the slider
    // must stop when the group shrinks. For a left dock with root.left 0, a minimum width of 100
    // and the slider's left edge at 200, the smallest offset is 100 - 200 + 1 = -99.
    rectRoot.InflateRect(-sizeMin.cx, -sizeMin.cy);
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(pSlider->GetParent());
    CZaraDockManager* pDockManager = pSite != nullptr ? pSite->GetDockManager() : nullptr;
    if (pDockManager == nullptr)
        return;
    // The client area limits how far the group may grow. It is converted to screen coordinates to
    // match the slider's rectangle and then reduced by the margin: a right edge of 800 becomes
    // 796, so a left-docked slider ending at 204 may move 796 - 204 - 1 = 591.
    CRect rectClient = pDockManager->GetClientAreaBounds();
    pSlider->GetParent()->ClientToScreen(rectClient);
    rectClient.DeflateRect(m_nClientAreaMargin, m_nClientAreaMargin);
    switch (pSlider->GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
        nMinOffset = rectRoot.left - rectSlider.left + 1;
        nMaxOffset = rectClient.right - rectSlider.right - 1;
        break;
    case CBRS_ALIGN_TOP:
        nMinOffset = rectRoot.top - rectSlider.top + 1;
        nMaxOffset = rectClient.bottom - rectSlider.bottom - 1;
        break;
    case CBRS_ALIGN_RIGHT:
        nMinOffset = rectClient.left - rectSlider.left + 1;
        nMaxOffset = rectRoot.right - rectSlider.right - 1;
        break;
    case CBRS_ALIGN_BOTTOM:
        nMinOffset = rectClient.top - rectSlider.top + 1;
        nMaxOffset = rectRoot.bottom - rectSlider.bottom - 1;
        break;
    default:
        break;
    }
    nStep = m_pRootContainer->GetResizeStep();
}

BOOL CZaraBarContainerManager::CheckForVisibility()
{
    // Slider visibility is brought up to date first, so the answer is given on a tree that has
    // been tidied.
    if (m_pRootContainer != nullptr)
        m_pRootContainer->CheckSliderVisibility();
    return IsRootContainerVisible();
}

BOOL CZaraBarContainerManager::IsRootContainerVisible() const
{
    return m_pRootContainer != nullptr && m_pRootContainer->IsVisible();
}

void CZaraBarContainerManager::GetMinSize(CSize& size) const
{
    size = CSize(0, 0);
    if (m_pRootContainer != nullptr)
        m_pRootContainer->GetMinSize(size);
}

int CZaraBarContainerManager::GetVisibleBarCount() const
{
    int nCount = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (IsVisibleWindow(static_cast<CWnd*>(m_lstControlBars.GetNext(pos))))
            ++nCount;
    }
    return nCount;
}

void CZaraBarContainerManager::EnableGrippers(BOOL bEnable)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (CZaraDockingControlBar* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, m_lstControlBars.GetNext(pos)))
            pBar->EnableGripper(bEnable);
    }
}

void CZaraBarContainerManager::HideAll()
{
    for (const CObList* pList : {&m_lstControlBars, &m_lstSliders}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            CWnd* pWnd = static_cast<CWnd*>(pList->GetNext(pos));
            if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
                pWnd->ShowWindow(SW_HIDE);
        }
    }
}

// Stops at the first bar that satisfies the test and gives FALSE for an empty list. The predicates
// call straight into the bar, so the list must not hold null entries when this runs.
template <typename Pred>
BOOL CZaraBarContainerManager::AnyBar(Pred pred) const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (pred(static_cast<CZaraBaseControlBar*>(m_lstControlBars.GetNext(pos))))
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraBarContainerManager::CanFloat() const
{
    // One bar that can float is enough for the whole group.
    return AnyBar([](CZaraBaseControlBar* pBar) { return pBar->CanFloat(); });
}

BOOL CZaraBarContainerManager::AllowsInsertBefore() const
{
    return AnyBar([](CZaraBaseControlBar* pBar) { return pBar->AllowsInsertBefore(); });
}

CZaraBaseControlBar* CZaraBarContainerManager::FindTabbedBar(UINT nID)
{
    return m_pRootContainer != nullptr ? m_pRootContainer->FindTabbedBar(nID) : nullptr;
}

BOOL CZaraBarContainerManager::AddContainerManagerToTabbedBar(CZaraBaseControlBar* pBar,
                                                              CZaraBarContainerManager& other)
{
    BOOL bLeft = FALSE;
    CZaraDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar);
    // The target has to be in both the tree and the list, as either one alone would mean that it
    // is not a full member of this group.
    if (pTarget == nullptr || FindContainer(pBar, bLeft) == nullptr || m_lstControlBars.Find(pBar) == nullptr)
        return FALSE;
    // The loop works on a copy of the other group's bars, because panes may leave that group's own
    // list while they are being attached.
    CObList lstBars;
    other.AddBarsToList(&lstBars, nullptr);
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, lstBars.GetNext(pos));
        if (pPane == nullptr)
            continue;
        // The first pane onto a plain pane makes the tabbed bar the others join.
        CZaraDockingControlBar* pTabbed = nullptr;
        // A pane's answer after docking may delete the target: the rest of
        // the group stays where it is.
        CZaraAliveCheck targetAlive(pTarget);
        pPane->AttachToTabWnd(pTarget, 1, TRUE, &pTabbed);
        if (pTabbed != nullptr)
            pTarget = pTabbed;
        else if (targetAlive.IsGone())
            return FALSE;
    }
    return TRUE;
}

BOOL CZaraBarContainerManager::CanBeTabbed() const
{
    // Every bar has to agree, which is tested as no bar refusing. An empty group therefore answers
    // TRUE.
    return !AnyBar([](CZaraBaseControlBar* pBar) { return !pBar->CanBeTabbed(); });
}

CZaraBaseControlBar* CZaraBarContainerManager::GetFirstBar() const
{
    return m_lstControlBars.IsEmpty() ? nullptr : static_cast<CZaraBaseControlBar*>(m_lstControlBars.GetHead());
}

CZaraBaseControlBar* CZaraBarContainerManager::GetFirstVisibleBar() const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = static_cast<CZaraBaseControlBar*>(m_lstControlBars.GetNext(pos));
        if (IsVisibleWindow(pBar))
            return pBar;
    }
    return nullptr;
}

void CZaraBarContainerManager::RemoveSlider(CZaraSlider* pSlider)
{
    // The slider is unlinked from the list and from its node but not destroyed. Its manager is
    // cleared only when it was in this group's list.
    if (POSITION pos = m_lstSliders.Find(pSlider)) {
        m_lstSliders.RemoveAt(pos);
        pSlider->SetContainerManager(nullptr);
    }
    if (m_pRootContainer != nullptr) {
        if (CZaraBarContainer* pContainer = m_pRootContainer->FindSubContainer(pSlider, 2))
            pContainer->SetSlider(nullptr);
    }
}

int CZaraBarContainerManager::GetNodeCount() const
{
    return m_pRootContainer != nullptr ? m_pRootContainer->GetNodeCount() : 0;
}

int CZaraBarContainerManager::GetTotalRefCount() const
{
    return m_pRootContainer != nullptr ? m_pRootContainer->GetTotalRefCount() : 0;
}

// This is more than a question: a bar that fails the test is also taken off the list. A valid bar
// has a window and an id other than -1, or is a tabbed bar with at least one tab.
BOOL CZaraBarContainerManager::CheckBar(CZaraBaseControlBar* pBar)
{
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetDlgCtrlID() != -1)
        return TRUE;
    // A tabbed bar has no id of its own: its tabs keep it.
    if (CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar))
        if (pTabbed->GetTabsNum() > 0)
            return TRUE;
    if (POSITION pos = m_lstControlBars.Find(pBar))
        m_lstControlBars.RemoveAt(pos);
    return FALSE;
}

BOOL CZaraBarContainerManager::IsAutoHideMode() const
{
    return m_pDefaultSlider != nullptr && m_pDefaultSlider->IsAutoHideMode();
}

// ---------------------------------------------------------------------------
// Groups joining groups

BOOL CZaraBarContainerManager::IsFloatingSite() const
{
    return DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_pDockSite) != nullptr;
}

CZaraDockManager* CZaraBarContainerManager::FindDockManager() const
{
    // The answer found through the default slider is final, even when it is null. The mini frame
    // is asked only for a group that has no default slider.
    if (m_pDefaultSlider != nullptr) {
        CZaraDockSite* pSite = CZaraDockSite::FromWnd(m_pDefaultSlider->GetParent());
        return pSite != nullptr ? pSite->GetDockManager() : nullptr;
    }
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_pDockSite))
        return pMiniFrame->GetDockManager();
    return nullptr;
}

void CZaraBarContainerManager::AddSlider(CZaraSlider* pSlider)
{
    // A slider that is already listed is left alone, so adding it twice gives no duplicate entry.
    if (pSlider == nullptr || m_lstSliders.Find(pSlider) != nullptr)
        return;
    pSlider->SetContainerManager(this);
    m_lstSliders.AddTail(pSlider);
}

void CZaraBarContainerManager::AddBarsToList(CObList* plstBars, CObList* plstSliders) const
{
    // Appends all entries, hidden ones included, to whatever the caller's lists already hold. The
    // const_cast is needed because CObList::AddTail takes a non-const list, though it only reads
    // the source.
    if (plstBars != nullptr)
        plstBars->AddTail(const_cast<CObList*>(&m_lstControlBars));
    if (plstSliders != nullptr)
        plstSliders->AddTail(const_cast<CObList*>(&m_lstSliders));
}

void CZaraBarContainerManager::RemoveVisibleBarsAndSliders()
{
    for (CObList* pList : {&m_lstControlBars, &m_lstSliders}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            // GetNext moves pos on before the entry may be removed, so the loop never continues
            // from a deleted position. Hidden entries stay, matching Copy, which leaves hidden
            // bars and sliders in the source tree. The tree itself is not changed here.
            const POSITION posCurrent = pos;
            if (IsVisibleWindow(static_cast<CWnd*>(pList->GetNext(pos))))
                pList->RemoveAt(posCurrent);
        }
    }
}

namespace {

// A slider takes its thickness from its first rectangle.
CRect ThicknessRect()
{
    return CRect(0, 0, CZaraSlider::m_nDefaultWidth, CZaraSlider::m_nDefaultWidth);
}

// The windows of both lists that are visible, for re-parenting.
void VisibleOf(const CObList& lstBars, const CObList& lstSliders, CObList& lst)
{
    for (const CObList* pList : {&lstBars, &lstSliders}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            CObject* pObject = pList->GetNext(pos);
            if (IsVisibleWindow(static_cast<CWnd*>(pObject)))
                lst.AddTail(pObject);
        }
    }
}

} // namespace

// Splits pBar's rectangle and hangs the whole of pTree beside it in a new node. On success the
// tree is part of this group's tree; on failure it is detached again and still belongs to the
// caller. The bar and slider lists and the nodes' manager are left to the caller.
BOOL CZaraBarContainerManager::InsertContainerManager(CZaraBaseControlBar* pBar, DWORD dwAlignment,
                                                      CZaraBarContainer* pTree, CSize sizeTree,
                                                      CZaraSlider* pSlider)
{
    if (pBar == nullptr || pTree == nullptr || m_pDockSite == nullptr || m_pRootContainer == nullptr)
        return FALSE;
    const BOOL bVertSplit = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    // The slider first: without one nothing moves.
    if (pSlider == nullptr)
        pSlider = CreateSlider(ThicknessRect(), bVertSplit ? DARO_SS_HORZ : DARO_SS_VERT);
    if (pSlider == nullptr)
        return FALSE;
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    m_pDockSite->ScreenToClient(rectBar);
    // The tree asks for its given size but at least its minimum, as a single pane does in
    // InsertControlBar. CalcSplitRects then limits it to half of the bar's extent.
    CRect rectTree(CPoint(0, 0), sizeTree);
    CSize sizeTreeMin;
    pTree->GetMinSize(sizeTreeMin);
    rectTree.right = rectTree.left + std::max(rectTree.Width(), static_cast<int>(sizeTreeMin.cx));
    rectTree.bottom = rectTree.top + std::max(rectTree.Height(), static_cast<int>(sizeTreeMin.cy));

    CRect rectNewTree;
    CRect rectSlider;
    CRect rectBarAfter;
    const BOOL bTreeFirst = CalcSplitRects(rectBar, rectTree.Size(), dwAlignment, rectNewTree, rectSlider,
                                           rectBarAfter);
    pBar->MoveWindow(rectBarAfter, TRUE);
    HDWP hdwp = nullptr;
    pTree->ResizeContainer(rectNewTree, hdwp, FALSE);
    pTree->Move(rectNewTree.left, rectNewTree.top);
    pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);

    // The bar takes the side the tree did not. Docking a tree at the top puts the tree in the left
    // part and the bar in the right one, since left also stands for the upper part of a horizontal
    // split.
    BOOL bBarLeft = !bTreeFirst;
    if (!bVertSplit && IsMirroredSite())
        bBarLeft = dwAlignment == CBRS_ALIGN_LEFT;
    CZaraBarContainer* pContainer = MakeContainer(nullptr, nullptr, pSlider);
    pContainer->SetBar(pBar, bBarLeft);
    pContainer->SetChild(pTree, !bBarLeft);
    // Raises the slider above its sibling windows without moving, sizing or activating it.
    pSlider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // If the bar has no place in the tree, the subtree is unhooked in both directions before the
    // new node is deleted, because the caller still owns it and goes on using it.
    if (!m_pRootContainer->AddSubContainer(pContainer, bBarLeft)) {
        pContainer->SetChild(nullptr, !bBarLeft);
        pTree->SetParentContainer(nullptr);
        delete pContainer;
        return FALSE;
    }
    return TRUE;
}

BOOL CZaraBarContainerManager::AddContainerManager(CZaraBaseControlBar* pBar, DWORD dwAlignment,
                                                   CZaraBarContainerManager* pOther, BOOL bCopy)
{
    if (pOther == nullptr || pOther == this || pOther->m_pRootContainer == nullptr)
        return FALSE;
    // These copies are taken before anything moves. They drive the list updates after a success,
    // and after a failed copy they are what restores the other group's lists.
    CObList lstBars;
    CObList lstSliders;
    pOther->AddBarsToList(&lstBars, &lstSliders);
    BOOL bLeftBar = FALSE;
    POSITION posBar = m_lstControlBars.Find(pBar);
    if (FindContainer(pBar, bLeftBar) == nullptr || posBar == nullptr)
        return FALSE;

    // Measured before the panes move: parked in their new parent they
    // would no longer tell the group's size.
    CRect rectTree;
    pOther->GetWindowRect(rectTree);
    // The slider comes first, so that a group that cannot be joined stays
    // as it is.
    const BOOL bVertSplit = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    if (!bVertSplit && dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_RIGHT)
        return FALSE;
    CZaraSlider* pSlider = CreateSlider(ThicknessRect(), bVertSplit ? DARO_SS_HORZ : DARO_SS_VERT);
    if (pSlider == nullptr)
        return FALSE;
    CZaraBarContainer* pTree = pOther->m_pRootContainer;
    // With bCopy only the visible panes move: they go into a copied tree, and the hidden ones stay
    // behind in the other group with its root. Without it the other group's root itself becomes
    // the subtree, hidden panes included.
    if (bCopy) {
        pTree = pOther->m_pRootContainer->Copy(nullptr);
        pTree->SetContainerManager(this, TRUE);
        pOther->RemoveVisibleBarsAndSliders();
    }
    CObList lstVisible;
    VisibleOf(lstBars, lstSliders, lstVisible);
    // The windows change parent before the insertion, because that lays them out in this dock
    // site's client coordinates, which would mean other places under the old parent.
    g_globalUtils.SetNewParent(lstVisible, m_pDockSite, FALSE);
    if (!InsertContainerManager(pBar, dwAlignment, pTree, rectTree.Size(), pSlider)) {
        g_globalUtils.SetNewParent(lstVisible, pOther->m_pDockSite, FALSE);
        if (bCopy) {
            // The copy goes; its bars and sliders go back into the other
            // group's tree and lists.
            pOther->m_pRootContainer->TakeBackCopy(pTree);
            delete pTree;
            pOther->m_lstControlBars.RemoveAll();
            pOther->m_lstSliders.RemoveAll();
            pOther->m_lstControlBars.AddTail(&lstBars);
            pOther->m_lstSliders.AddTail(&lstSliders);
        }
        return FALSE;
    }

    // Both directions keep the incoming order. Bars A and B joining X go before it as A, X and
    // then A, B, X, since posBar stays on X. After it they give X, A and then X, A, B, because
    // posBar moves on to the bar just added.
    const BOOL bBefore = dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = lstBars.GetNext(pos);
        if (bCopy && !IsVisibleWindow(static_cast<CWnd*>(pObject)))
            continue;
        if (bBefore)
            m_lstControlBars.InsertBefore(posBar, pObject);
        else
            posBar = m_lstControlBars.InsertAfter(posBar, pObject);
    }
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != nullptr;) {
        CZaraSlider* pInner = static_cast<CZaraSlider*>(lstSliders.GetNext(pos));
        if (bCopy && !IsVisibleWindow(pInner))
            continue;
        AddSlider(pInner);
    }
    if (!bCopy) {
        // From here the nodes belong to this group's tree, so the other manager's destructor must
        // not delete them. The nodes are given their new manager only now, so a refused join
        // leaves them with the old one; a copied tree had it set right after copying.
        pOther->m_bDestroyRootContainer = FALSE;
        pTree->SetContainerManager(this, TRUE);
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pGroupBar = static_cast<CZaraBaseControlBar*>(m_lstControlBars.GetNext(pos));
        pGroupBar->EnableGripper(TRUE);
        if (pGroupBar->GetSafeHwnd() != nullptr)
            pGroupBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_pRootContainer->CheckSliderVisibility();
    m_pRootContainer->CalcRecentPercents();
    return TRUE;
}

BOOL CZaraBarContainerManager::AddContainerManager(CZaraBarContainerManager* pOther, BOOL bOuterEdge)
{
    // Takes over another group's visible panes as the content of this group, which must have a
    // root that is still empty.
    if (pOther == nullptr || pOther == this || pOther->m_pRootContainer == nullptr ||
        m_pRootContainer == nullptr || !m_pRootContainer->IsEmpty())
        return FALSE;
    // Looked up before any list is cleared, so a group without a dock manager is refused with both
    // groups unchanged.
    CZaraDockManager* pDockManager = FindDockManager();
    if (pDockManager == nullptr)
        return FALSE;
    m_lstControlBars.RemoveAll();
    m_lstSliders.RemoveAll();
    pOther->AddBarsToList(&m_lstControlBars, &m_lstSliders);
    pOther->RemoveVisibleBarsAndSliders();
    // The copy becomes the left child of the empty root, so this group's root node stays the same
    // object. Hidden panes keep their places in the other group's tree.
    CZaraBarContainer* pCopy = pOther->m_pRootContainer->Copy(m_pRootContainer);
    m_pRootContainer->SetChild(pCopy, TRUE);
    pCopy->SetContainerManager(this, TRUE);
    CObList lstVisible;
    VisibleOf(m_lstControlBars, m_lstSliders, lstVisible);
    g_globalUtils.SetNewParent(lstVisible, m_pDockSite, FALSE);
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraSlider*>(m_lstSliders.GetNext(pos))->SetContainerManager(this);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = static_cast<CZaraBaseControlBar*>(m_lstControlBars.GetNext(pos));
        if (CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar)) {
            // The panes now hang on this group's default slider, so they take its handle and its
            // current alignment. A group without one clears the handle and leaves the alignment as
            // it is.
            pPane->SetDefaultSlider(m_pDefaultSlider != nullptr ? m_pDefaultSlider->GetSafeHwnd() : nullptr);
            if (m_pDefaultSlider != nullptr)
                pPane->SetBarAlignment(m_pDefaultSlider->GetCurrentAlignment());
        }
        // At the outer edge the panes go just before their slider, in their
        // order: the docking state is read from the tail, and a pane read
        // before its slider would join the group read before it.
        if (bOuterEdge && m_pDefaultSlider != nullptr &&
            pDockManager->InsertControlBar(pBar, m_pDefaultSlider, FALSE))
            pBar->SetDockSiteFrame(pDockManager->GetDockSiteFrameWnd());
        else
            pDockManager->AddControlBar(pBar, !bOuterEdge, FALSE, bOuterEdge);
        pBar->EnableGripper(TRUE);
    }
    m_pRootContainer->CheckSliderVisibility();
    m_pRootContainer->CalcRecentPercents();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Recent places

void CZaraBarContainerManager::SetResizeMode(BOOL bResize)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, m_lstControlBars.GetNext(pos)))
            pPane->SetResizeMode(bResize);
    }
}

void CZaraBarContainerManager::StoreRecentDockInfo(CZaraBaseControlBar* pBar)
{
    BOOL bLeftBar = FALSE;
    if (CZaraBarContainer* pContainer = FindContainer(pBar, bLeftBar))
        pContainer->StoreRecentDockInfo(pBar);
}

CZaraBaseControlBar* CZaraBarContainerManager::AddControlBarToRecentContainer(CZaraBaseControlBar* pBar,
                                                                             CZaraBarContainer* pContainer)
{
    // The node comes from a pane's record and may have left the tree since, so it is looked up by
    // address (mode 3) before use. Null means that the pane could not go back to its old place.
    CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar);
    if (pControlBar == nullptr || m_pRootContainer == nullptr ||
        m_pRootContainer->FindSubContainer(pContainer, 3) == nullptr)
        return nullptr;
    // Rebuilds a node's divider from the rectangle and style it saved. When no window can be made,
    // the node simply stays without a slider.
    const auto giveSlider = [this](CZaraBarContainer* pNode) {
        if (CZaraSlider* pSlider = CreateSlider(pNode->GetSavedSliderRect(), pNode->GetSavedSliderStyle()))
            pNode->SetSlider(pSlider);
    };
    // A node that still has an occupant will now be shared with the returning pane and needs its
    // divider back. An empty node will hold the pane alone, but nodes above it get a second part
    // again, so sliders are restored there, short of the root and only where a style was saved.
    if (!pContainer->IsEmpty()) {
        if (pContainer->GetSlider() == nullptr)
            giveSlider(pContainer);
    } else {
        for (CZaraBarContainer* pNode = pContainer->GetParentContainer();
             pNode != nullptr && pNode != m_pRootContainer; pNode = pNode->GetParentContainer()) {
            if (pNode->GetSlider() == nullptr && pNode->GetSavedSliderStyle() != 0)
                giveSlider(pNode);
        }
    }
    const CList<UINT_PTR, UINT_PTR>& lstSiblings = pControlBar->RecentDockInfo().GetRecentTabIds(!IsFloatingSite());
    // Any other result than the pane itself means that it did not take the place. The list is then
    // left untouched, so it does not name a pane the tree has not taken.
    CZaraBaseControlBar* pResult = pContainer->AddControlBarToRecentPlace(pBar);
    if (pResult != pBar)
        return pResult;
    m_pRootContainer->CheckSliderVisibility();

    // After the nearest pane of the group that preceded it.
    POSITION posAfter = nullptr;
    // The last match before the bar's own handle wins. If the record reads A, B, P, C and the
    // group now holds A and C, the walk for P stops at P with A as the nearest predecessor, giving
    // A, P, C. With no predecessor left, the pane goes to the head.
    for (POSITION pos = lstSiblings.GetHeadPosition(); pos != nullptr;) {
        HWND hWnd = reinterpret_cast<HWND>(lstSiblings.GetNext(pos));
        if (hWnd == pBar->GetSafeHwnd())
            break;
        for (POSITION posBar = m_lstControlBars.GetHeadPosition(); posBar != nullptr;) {
            const POSITION posCurrent = posBar;
            CWnd* pWnd = static_cast<CWnd*>(m_lstControlBars.GetNext(posBar));
            if (hWnd != nullptr && pWnd->GetSafeHwnd() == hWnd)
                posAfter = posCurrent;
        }
    }
    // An old entry is dropped first so that the pane is listed once. posAfter stays valid, because
    // the walk above stops at the pane's own handle and so never picks its entry.
    if (POSITION posOld = m_lstControlBars.Find(pBar))
        m_lstControlBars.RemoveAt(posOld);
    if (posAfter != nullptr)
        m_lstControlBars.InsertAfter(posAfter, pBar);
    else
        m_lstControlBars.AddHead(pBar);
    return pBar;
}

// ---------------------------------------------------------------------------
// Hit tests

CZaraBaseControlBar* CZaraBarContainerManager::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                                   BOOL& bIsTabArea, BOOL& bCaption)
{
    bIsTabArea = FALSE;
    bCaption = FALSE;
    // The first pass looks at visible panes in list order and tests the tab areas before the
    // caption, as the caller treats the two differently. Both flags stay FALSE for a hit on a
    // pane's border.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraDockingControlBar* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, m_lstControlBars.GetNext(pos));
        if (pBar == nullptr || !IsVisibleWindow(pBar))
            continue;
        CRect rectTabTop;
        CRect rectTabBottom;
        pBar->GetTabArea(rectTabTop, rectTabBottom);
        if (rectTabTop.PtInRect(point) || rectTabBottom.PtInRect(point)) {
            bIsTabArea = TRUE;
            return pBar;
        }
        if (pBar->HitTest(point, TRUE) == 2) {
            bCaption = TRUE;
            return pBar;
        }
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        // The caption and the bottom tabs have been tested already, so they are cut off and the
        // rest is the pane's body.
        rectBar.top += pBar->GetCaptionHeight();
        rectBar.bottom -= rectTabBottom.Height();
        if (!rectBar.PtInRect(point))
            continue;
        // Smart docking answers the pane under the cursor at once; its
        // middle marker stands for the pane's caption.
        if (CZaraSmartDockingManager* pSmart = RunningSmartDocking(pBar)) {
            // The middle marker sets bCaption. Other markers, or none highlighted, leave it FALSE
            // while the pane is still returned.
            const int nMarker = pSmart->GetHighlightedMarker();
            if (nMarker >= CZaraSmartDockingMarker::sdCLeft && nMarker <= CZaraSmartDockingMarker::sdCMiddle)
                bCaption = nMarker == CZaraSmartDockingMarker::sdCMiddle;
            return pBar;
        }
        // Only a band along the body's edges counts as a hit here. With a sensitivity of 10 and a
        // body from 0 to 200, x = 5 answers the pane and x = 100 does not. A sensitivity of 0 lets
        // the whole body count.
        rectBar.DeflateRect(nSensitivity, nSensitivity);
        if (rectBar.PtInRect(point) && nSensitivity != 0)
            continue;
        return pBar;
    }
    if (bExactBar)
        return nullptr;
    // The second, looser pass accepts points up to nSensitivity outside a pane, such as those over
    // a slider. The enlarged rectangle also covers the middle of the pane, which the first pass
    // skipped, so without bExactBar such a point still finds its pane.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraDockingControlBar* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, m_lstControlBars.GetNext(pos));
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            continue;
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        rectBar.InflateRect(nSensitivity, nSensitivity);
        if (rectBar.PtInRect(point))
            return pBar;
    }
    return nullptr;
}

CZaraSmartDockingManager* CZaraBarContainerManager::RunningSmartDocking(CWnd* pBar)
{
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(pBar->GetParentFrame());
    CZaraDockManager* pManager = pSite != nullptr ? pSite->GetDockManager() : nullptr;
    CZaraSmartDockingManager* pSmart = pManager != nullptr ? pManager->GetSmartDockingManagerPermanent() : nullptr;
    // A manager that exists but is not running counts as none, so the hit test falls back to its
    // edge bands.
    return pSmart != nullptr && pSmart->IsStarted() ? pSmart : nullptr;
}

BOOL CZaraBarContainerManager::CheckForMiniFrameCaption(CPoint point, CZaraBaseControlBar*& pBar)
{
    pBar = nullptr;
    CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_pDockSite);
    // The frame's caption can stand for a pane's only while at most one pane is visible; with more
    // it belongs to the whole group. pBar is already null, so each refusal leaves it that way.
    if (pFrame == nullptr || !zara::IsKindOfClassName(pFrame, "CZaraMultiMiniFrameWnd") ||
        pFrame->GetSafeHwnd() == nullptr || GetVisibleBarCount() > 1)
        return FALSE;
    CRect rectBorder;
    pFrame->CalcBorderSize(rectBorder);
    // The point goes from screen to client coordinates and is then shifted by the border and
    // caption to match the caption's rectangle. A client point (5, -10) with a border of 4 and a
    // caption height of 20 becomes (9, 14).
    pFrame->ScreenToClient(&point);
    point.Offset(rectBorder.left, rectBorder.top + pFrame->GetCaptionHeight());
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    if (!rectCaption.PtInRect(point))
        return FALSE;
    pBar = GetFirstVisibleBar();
    return pBar != nullptr;
}

// ---------------------------------------------------------------------------
// Tidying and the archive record

void CZaraBarContainerManager::NotifyEmpty()
{
    if (m_pDefaultSlider != nullptr)
        m_pDefaultSlider->PostContainerCheck();
}

void CZaraBarContainerManager::RemoveNonValidBars()
{
    // GetNext has already moved on when CheckBar removes the current entry, so the walk goes on
    // undisturbed. The list is cleaned before the tree, because the tree drops the bars that this
    // manager no longer holds.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
        CheckBar(static_cast<CZaraBaseControlBar*>(m_lstControlBars.GetNext(pos)));
    if (m_pRootContainer != nullptr)
        m_pRootContainer->RemoveNonValidBars();
}

void CZaraBarContainerManager::Serialize(CArchive& ar)
{
    // Reading needs a root to read into, so one is made when Create has not done so. The record
    // holds the tree, then the number of bars, then their ids, and LoadBars must read in that same
    // order.
    if (m_pRootContainer == nullptr)
        m_pRootContainer = MakeContainer(nullptr, nullptr, nullptr);
    if (ar.IsStoring()) {
        // Empty nodes are collapsed before writing, so they do not come back as empty places when
        // the record is read.
        m_pRootContainer->CollapseEmptyNodes();
        m_pRootContainer->Serialize(ar);
        // A tabbed bar (id -1) is named by its first tab; one without tabs
        // is left out.
        CArray<int, int> ids;
        for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
            CWnd* pBar = static_cast<CWnd*>(m_lstControlBars.GetNext(pos));
            const int nID = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetDlgCtrlID() : -1;
            if (nID != -1) {
                ids.Add(nID);
                continue;
            }
            CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar);
            CWnd* pFirst = pTabbed != nullptr ? pTabbed->GetTabPane(0) : nullptr;
            if (pFirst != nullptr && pFirst->GetSafeHwnd() != nullptr) {
                ids.Add(-1);
                ids.Add(pFirst->GetDlgCtrlID());
            }
        }
        // Counts entries and not numbers: a tabbed bar takes two numbers, -1 and its first tab's
        // id. The ids 10, -1, 20, 30 are therefore three entries, and the reader fetches the
        // second number itself when it meets -1.
        int nEntries = 0;
        for (INT_PTR i = 0; i < ids.GetSize(); ++i, ++nEntries)
            if (ids[i] == -1)
                ++i;
        ar << nEntries;
        for (INT_PTR i = 0; i < ids.GetSize(); ++i)
            ar << ids[i];
        return;
    }
    try {
        LoadBars(ar);
    } catch (...) {
        // A record that breaks off midway may already have made tabbed bars. All of them go,
        // listed or not, before the exception is passed on.
        DestroyLoadedTabbedBars(TRUE);
        throw;
    }
    // A tabbed bar whose tabs no entry names would stay a window without
    // tabs that no group holds.
    DestroyLoadedTabbedBars(FALSE);
}

void CZaraBarContainerManager::DestroyLoadedTabbedBars(BOOL bAll)
{
    if (m_pRootContainer == nullptr)
        return;
    CObList lstTaken;
    // With bAll no list is given, so all loaded tabbed bars are taken; otherwise those in the bar
    // list are kept. They leave the tree before they are destroyed, so no side is left naming a
    // deleted bar.
    m_pRootContainer->TakeLoadedTabbedBars(bAll ? nullptr : &m_lstControlBars, lstTaken);
    while (!lstTaken.IsEmpty()) {
        CZaraBaseTabbedBar* pTabbed = static_cast<CZaraBaseTabbedBar*>(lstTaken.RemoveHead());
        if (POSITION pos = m_lstControlBars.Find(pTabbed))
            m_lstControlBars.RemoveAt(pos);
        // It never held a tab: it goes whole, whatever its record said.
        pTabbed->SetAutoDestroy(TRUE);
        // With a window, DestroyWindow together with the flag set above ends the object as well.
        // Without one there is no window destruction to trigger that, so the object is deleted
        // directly.
        if (pTabbed->GetSafeHwnd() != nullptr)
            pTabbed->DestroyWindow();
        else
            delete pTabbed;
    }
}

void CZaraBarContainerManager::LoadBars(CArchive& ar)
{
    // The tree is read first because the entries that follow are bound to the sides it has just
    // created.
    m_pRootContainer->Serialize(ar);
    CZaraDockManager* pDockManager = FindDockManager();
    if (pDockManager == nullptr)
        AfxThrowArchiveException(CArchiveException::none);
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; ++i) {
        int nID = 0;
        ar >> nID;
        // The second number is read even when no side has a matching tabbed bar, since the archive
        // would otherwise be out of step for the next entry.
        if (nID == -1) {
            int nFirstTabID = 0;
            ar >> nFirstTabID;
            if (CZaraBaseControlBar* pTabbed = m_pRootContainer->FindTabbedBar(static_cast<UINT>(nFirstTabID)))
                m_lstControlBars.AddTail(pTabbed);
            continue;
        }
        // An id that no docking pane answers to is skipped without an error, so a record stays
        // readable when a pane it names no longer exists.
        CZaraDockingControlBar* pBar =
            DYNAMIC_DOWNCAST(CZaraDockingControlBar, pDockManager->FindBarByID(static_cast<UINT>(nID), TRUE));
        if (pBar == nullptr)
            continue;
        // The list and the tree name the same panes, each once: a pane
        // listed twice, or one no side saved, would be in the group with
        // no place in its layout.
        if (m_lstControlBars.Find(pBar) != nullptr || !m_pRootContainer->SetUpByID(nID, pBar))
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_lstControlBars.AddTail(pBar);
    }
    // A side that saved a pane the list leaves out would stay empty, and
    // the group may go empty while a later entry hands the pane to it: the
    // pane would end in no group at all.
    const auto isPane = [pDockManager](int nID) -> BOOL {
        return DYNAMIC_DOWNCAST(CZaraDockingControlBar, pDockManager->FindBarByID(static_cast<UINT>(nID), TRUE)) !=
               nullptr;
    };
    // Only saved ids that belong to an existing pane count as unbound. An unknown id was skipped
    // in the loop above and does not refuse the record here either.
    if (m_pRootContainer->FindUnboundSide(isPane) != 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

namespace container_manager_registration {

// Runs during static initialisation. The current service table is fetched, three entries are
// filled in and the table is stored again, so entries set by others are kept.
const bool s_bRegistered = [] {
    zara::GlobalUtilsServices s = zara::GetGlobalUtilsServices();
    s.pfnBarFromPoint = [](CZaraBarContainerManager* pManager, CPoint pt, int nSensitivity, BOOL bExact,
                           BOOL& bTabArea, BOOL& bCaption) -> CWnd* {
        return pManager->ControlBarFromPoint(pt, nSensitivity, bExact, bTabArea, bCaption);
    };
    s.pfnBarFromMiniFrameCaption = [](CZaraBarContainerManager* pManager, CPoint pt, CWnd*& pBar) -> BOOL {
        // A local pointer is needed because a CWnd*& cannot bind to a CZaraBaseControlBar*. The
        // result is copied out even on failure, when it is null.
        CZaraBaseControlBar* pFound = nullptr;
        const BOOL bFound = pManager->CheckForMiniFrameCaption(pt, pFound);
        pBar = pFound;
        return bFound;
    };
    // The manager argument is not used, as the calculation is static and needs no group. Only the
    // dragged rectangle goes back to the caller; the target and slider rectangles are dropped.
    s.pfnCalcDockingRects = [](CZaraBarContainerManager*, const CRect& rectTarget, CRect& rectDragged,
                               DWORD dwAlignment) {
        CRect rectTargetAfter;
        CRect rectSlider;
        CZaraBarContainerManager::CalcDockingRects(rectTarget, rectDragged, rectTargetAfter, rectSlider,
                                                   dwAlignment);
    };
    zara::SetGlobalUtilsServices(s);
    return true;
}();

} // namespace container_manager_registration
