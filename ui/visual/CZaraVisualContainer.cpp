/*
 * Keeps an ordered list of visual objects for one owner window and lays out, scales, scrolls,
 * draws and hit-tests them, passing input and accessibility calls on to the object concerned. List
 * order is drawing order, so hit tests walk it backwards. Geometry changes go through
 * AdjustLayout, which drops the cached image, runs the layout and ends in AdjustScrollBars. A call
 * into an object, a scroll bar or a repaint can reach the owner, who may delete objects or the
 * container itself. Code that touches members after such a call first asks a CZaraAliveCheck made
 * before it.
 */
#include "CZaraVisualContainer.h"

#include <tchar.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>

#include "CZaraAliveCheck.h"
#include "CZaraBaseVisualCtrl.h"
#include "CZaraBaseVisualObject.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"
#include "CZaraWndHostVisualObject.h"
#include "ZaraVisualContainerPoints.h"
#include "ZaraVisualExport.h"

IMPLEMENT_DYNCREATE(CZaraVisualContainer, CCmdTarget)

namespace {

// RDW_UPDATENOW paints before RedrawWindow returns, so painting code, and through it the owner,
// runs inside Redraw and RedrawRect. That is why both answer whether the container still stands.
const UINT kContainerRedrawFlags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME;
using zara::visualcontainer::IsSet;
using zara::visualcontainer::kNoPoint;

SHORT SystemKeyState(int nVirtKey) { return ::GetAsyncKeyState(nVirtKey); }
// One pointer for the whole program: a function set through SetKeyStateFunction serves every
// container, not only the one a test or caller has at hand.
CZaraVisualContainer::PFNKEYSTATE g_pfnKeyState = SystemKeyState;

CZaraColor Rgb(UINT nRGB) { return CZaraColor(nRGB, 1.0); }

// The brush as an opaque brush of its first colour.
CZaraBrush Opaque(const CZaraColor& color)
{
    CZaraColor c(color);
    c.a = 1.0;
    return CZaraBrush(c);
}

}  // namespace

UINT ZaraContainerSelChangedMessage() { return ZARA_CONTAINER_SELCHANGED; }

UINT ZaraContainerScaleChangedMessage() { return ZARA_CONTAINER_SCALE_CHANGED; }

UINT ZaraContainerBeforeObjectMoveMessage() { return ZARA_CONTAINER_BEFORE_OBJECT_MOVE; }

UINT ZaraContainerObjectMovedMessage() { return ZARA_CONTAINER_OBJECT_MOVED; }

// Starts at scale 1 with no drag: kNoPoint marks the drag and mouse-down points as unset. The
// system drag distances are read once here, so a later change of that setting does not reach an
// existing container.
CZaraVisualContainer::CZaraVisualContainer(CWnd* pWndOwner)
    : m_pWndOwner(pWndOwner),
      m_bScrollBars(FALSE),
      m_bIsEditMode(FALSE),
      m_bDrawDynamicObjectsOnTop(TRUE),
      m_dwEditFlags(0),
      m_bCacheImage(FALSE),
      m_sizeScaleRatio(1.0, 1.0),
      m_bLayoutSuspended(FALSE),
      m_pLayout(NULL),
      m_lstSel(10),
      m_bReserved(FALSE),
      m_ptDragStart(kNoPoint),
      m_ptDragCurr(kNoPoint),
      m_ptMouseDown(kNoPoint),
      m_sizeDragThreshold(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG)),
      m_pNewObject(NULL),
      m_bAddNewObjectMode(FALSE),
      m_brSelFill(Rgb(0xADD8E6), 0.5),
      m_brSelOutline(Rgb(0x4682B4)),
      m_brGrid(Rgb(0xF5F5F5)),
      m_brGridDots(Rgb(0x6495ED)),
      m_sizeGrid(10.0, 10.0),
      m_nGridStyle(0),
      m_nDragHitCode(0),
      m_nReserved(-1),
      m_bDrawDecorations(TRUE),
      m_bScrollBarsInNcArea(FALSE),
      m_nClickAndHoldID(0),
      m_bCtrlWheelZoom(FALSE),
      m_dblMinScale(0.01),
      m_dblMaxScale(4.0)
{
    m_ScrollBarV.SetHorizontal(FALSE);
    m_ScrollBarV.SetOwner(this);
    m_ScrollBarH.SetHorizontal(TRUE);
    m_ScrollBarH.SetOwner(this);
}

CZaraVisualContainer::~CZaraVisualContainer()
{
    // The layout is deleted and its pointer cleared before RemoveAll, because RemoveAll ends in
    // AdjustLayout, which would otherwise call through the deleted layout.
    delete m_pLayout;
    m_pLayout = NULL;
    RemoveAll();
    delete m_pNewObject;
}

// Takes ownership of the layout and deletes the earlier one. Passing the current layout again must
// do nothing, or the object just handed in would be deleted. Nothing is laid out here; the new
// layout first acts at the next AdjustLayout.
void CZaraVisualContainer::SetLayout(CZaraVisualLayout* pLayout)
{
    if (pLayout == m_pLayout)
        return;
    delete m_pLayout;
    m_pLayout = pLayout;
}

// ---- objects

BOOL CZaraVisualContainer::Add(CZaraBaseVisualObject* pObject, BOOL bAutoDestroy)
{
    return InsertAt(pObject, -1, bAutoDestroy);
}

// An index of -1 means the default place: the end for ordinary objects, 0 for connectors. With
// three objects, 0 to 3 are valid and 4 is refused. FALSE can also mean that the object went in
// but was taken out or deleted during OnAdd, so the caller must not assume that it still owns a
// live object.
BOOL CZaraVisualContainer::InsertAt(CZaraBaseVisualObject* pObject, int nIndex, BOOL bAutoDestroy)
{
    if (pObject == NULL)
        return FALSE;
    // Diagram connectors go under everything else.
    if (nIndex == -1)
        nIndex = zara::IsKindOfClassName(pObject, "CZaraDiagramConnector") ? 0 : GetCount();
    if (nIndex < 0 || nIndex > GetCount())
        return FALSE;

    // An object already listed keeps its place and only has its settings below refreshed. A second
    // entry would make RemoveAll delete an auto-destroyed object twice.
    if (IndexOf(pObject) < 0)
        m_arObjects.InsertAt(nIndex, pObject);

    // Parent, owner window and scroll offset are set before OnAdd, since scaling there can already
    // make the object notify its owner.
    pObject->m_pParentContainer = this;
    pObject->m_pWndOwner = m_pWndOwner;
    pObject->m_bIsAutoDestroy = bAutoDestroy;
    pObject->SetScrollOffset(m_ptScrollOffset);
    // A scaled or registered object moves, and may tell its owner, who may
    // take it out again or close the view: not added then.
    CZaraAliveCheck alive(m_lifeline);
    CZaraAliveCheck objectAlive(pObject->GetLifeline());
    OnAdd(pObject);
    if (alive.IsGone() || objectAlive.IsGone() || IndexOf(pObject) < 0)
        return FALSE;
    pObject->OnAddedToContainer(this);
    AdjustLayout();
    return TRUE;
}

void CZaraVisualContainer::OnAdd(CZaraBaseVisualObject* pObject)
{
    ApplyScale(pObject);
}

void CZaraVisualContainer::OnRemove(CZaraBaseVisualObject* pObject)
{
    RemoveFromSelection(pObject);
}

// Deletes only the objects marked for auto-destroy; the others live on without a parent and remain
// the business of whoever made them. The selection goes first because it holds bare pointers to
// the same objects. OnRemove is not called for them.
void CZaraVisualContainer::RemoveAll()
{
    m_lstSel.RemoveAll();
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); ++i) {
        CZaraBaseVisualObject* pObject = m_arObjects[i];
        if (pObject->IsAutoDestroy())
            delete pObject;
        else
            pObject->m_pParentContainer = NULL;
    }
    // The array still holds pointers to deleted objects until this line, so it must be emptied
    // before AdjustLayout walks it.
    m_arObjects.RemoveAll();
    AdjustLayout();
}

// Answers NULL for an index out of range instead of asserting. GetByChildId relies on this: child
// id 0 becomes index -1 and so finds no object.
CZaraBaseVisualObject* CZaraVisualContainer::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arObjects[nIndex] : NULL;
}

// Compares addresses only and never reads through pObject, so it may be asked about an object that
// has already been deleted. DrawObjects and OnScaleRatioChanged use it to learn whether an object
// is still listed.
int CZaraVisualContainer::IndexOf(const CZaraBaseVisualObject* pObject) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arObjects[i] == pObject)
            return i;
    }
    return -1;
}

// The last object in the list is drawn last and so lies on top. FALSE means the object is not
// listed or is already last. The cached image shows the old order and is dropped; the repaint is
// left to the caller.
BOOL CZaraVisualContainer::BringToFront(CZaraBaseVisualObject* pObject)
{
    const int nIndex = IndexOf(pObject);
    if (nIndex < 0 || nIndex == GetCount() - 1)
        return FALSE;
    m_arObjects.RemoveAt(nIndex);
    m_arObjects.Add(pObject);
    m_ImageCache.Clear();
    return TRUE;
}

void CZaraVisualContainer::GetBoundsRect(CZaraRect& rect, BOOL bVisibleOnly) const
{
    rect.SetRectEmpty();
    for (int i = 0; i < GetCount(); ++i) {
        const CZaraBaseVisualObject* pObject = m_arObjects[i];
        if (bVisibleOnly && !pObject->IsVisible())
            continue;
        // The running union is copied because the target rectangle is also one of the sources. The
        // result is in unscrolled coordinates, as the scroll offset is not applied.
        rect.UnionRect(CZaraRect(rect), pObject->GetRect());
    }
}

CZaraBaseVisualObject* CZaraVisualContainer::HitTestObject(const CZaraPoint& ptIn) const
{
    // Fractions are cut off before testing, so a point at 12.9 is tested as 12.
    const CZaraPoint pt(static_cast<int>(ptIn.x), static_cast<int>(ptIn.y));
    // A point on a bar or in the corner between them hits no object, even one that lies beneath.
    // OnMouseDown depends on this NULL to let the press go on to the bars.
    if (!m_bScrollBarsInNcArea) {
        const CZaraRect* parts[] = {&m_ScrollBarV.GetRect(), &m_ScrollBarH.GetRect(), &m_rectCorner};
        for (const CZaraRect* pPart : parts) {
            if (!pPart->IsRectEmpty() && pPart->PtInRect(pt))
                return NULL;
        }
    }
    // Walks from the end so that the topmost of several overlapping objects answers.
    for (int i = GetCount() - 1; i >= 0; --i) {
        CZaraBaseVisualObject* pObject = m_arObjects[i];
        if (pObject == NULL || !pObject->IsVisible())
            continue;
        // A quick rejection by the scrolled rectangle spares most calls to HitTest. An object that
        // has trackers is not rejected this way; its own HitTest decides.
        if (pObject->GetTrackers().IsEmpty() &&
            !(pObject->GetRect().Normalized() - m_ptScrollOffset).PtInRect(pt))
            continue;
        if (pObject->HitTest(pt) != HTNOWHERE)
            return pObject;
    }
    return NULL;
}

// ---- geometry, owner and state

CWnd* CZaraVisualContainer::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    CWnd* pPrev = m_pWndOwner;
    if (pWndOwner == pPrev)
        return pPrev;
    m_pWndOwner = pWndOwner;
    // The objects get the new window without repainting one by one; a single Redraw follows below
    // if asked for.
    for (int i = 0; i < GetCount(); ++i)
        m_arObjects[i]->SetOwner(pWndOwner, FALSE);
    if (bRedraw && pWndOwner != NULL && pWndOwner->GetSafeHwnd() != NULL)
        Redraw();
    return pPrev;
}

void CZaraVisualContainer::SetRect(const CZaraRect& rect, BOOL bMoveObjects, BOOL bRedraw)
{
    if (rect == m_rect)
        return;
    const CZaraRect rectOld = m_rect;
    m_rect = rect;
    // The objects are shifted by writing their rectangles directly, so their own SetRect does not
    // run. Moving the container from (10, 10) to (30, 15) shifts each by (20, 5). If the old
    // rectangle was empty, the new top left itself is the shift, which places objects laid out
    // from the origin.
    if (bMoveObjects) {
        const CZaraPoint delta = rectOld.IsRectEmpty()
                                     ? rect.TopLeft()
                                     : CZaraPoint(rect.left - rectOld.left, rect.top - rectOld.top);
        for (int i = 0; i < GetCount(); ++i)
            m_arObjects[i]->m_rect.Offset(delta);
    }
    AdjustLayout();
    if (bRedraw)
        Redraw();
}

int CZaraVisualContainer::SetDirty(BOOL bDirty) const
{
    for (int i = 0; i < GetCount(); ++i)
        m_arObjects[i]->SetDirty(bDirty, FALSE);
    return GetCount();
}

void CZaraVisualContainer::SetEnabled(BOOL bEnabled)
{
    for (int i = 0; i < GetCount(); ++i)
        m_arObjects[i]->SetEnabled(bEnabled);
}

// One dirty object is enough. OnDraw asks this to decide whether the cached image must be built
// again, and DrawObjects clears the flag of each object it has drawn.
BOOL CZaraVisualContainer::IsDirty() const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arObjects[i]->IsDirty())
            return TRUE;
    }
    return FALSE;
}

void CZaraVisualContainer::EnableScrollBars(BOOL bEnable, CZaraVisualScrollBarColorTheme* pColorTheme, int nStyle)
{
    m_bScrollBars = bEnable;
    // Colours and style are taken only when the bars are switched on; on switching off, both
    // parameters are ignored and AdjustLayout takes the bars away.
    if (bEnable) {
        if (pColorTheme != NULL) {
            m_ScrollBarV.SetColorTheme(*pColorTheme);
            m_ScrollBarH.SetColorTheme(*pColorTheme);
        }
        m_ScrollBarV.SetStyle(nStyle);
        m_ScrollBarH.SetStyle(nStyle);
    }
    AdjustLayout();
}

void CZaraVisualContainer::SetDrawDynamicLayerSeparately(BOOL bSet)
{
    m_bDrawDynamicObjectsOnTop = bSet;
    // Dynamic parts move between the cached image and the layer drawn over it, so marking the
    // objects dirty has the image rebuilt at the next drawing.
    SetDirty(TRUE);
}

void CZaraVisualContainer::EnableCtrlWheelZoom(BOOL bEnable, double dblMinScale, double dblMaxScale)
{
    m_bCtrlWheelZoom = bEnable;
    m_dblMinScale = dblMinScale;
    m_dblMaxScale = dblMaxScale;
}

// The first object with a non-empty click-and-hold rectangle wins; without one the container's own
// value is given. GetClickAndHoldRect makes the same choice, so the event id and the rectangle
// belong together. Change both or neither.
UINT CZaraVisualContainer::GetClickAndHoldEvent() const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (!m_arObjects[i]->GetClickAndHoldRect().IsRectEmpty())
            return m_arObjects[i]->GetClickAndHoldEvent();
    }
    return m_nClickAndHoldID;
}

CZaraRect CZaraVisualContainer::GetClickAndHoldRect() const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (!m_arObjects[i]->GetClickAndHoldRect().IsRectEmpty())
            return m_arObjects[i]->GetClickAndHoldRect();
    }
    return m_rectClickAndHold;
}

CZaraBaseVisualObject* CZaraVisualContainer::GetByChildId(long nChildId) const
{
    // Child ids start at 1, because 0 stands for the container itself: id 1 is the object at index
    // 0.
    return GetAt(static_cast<int>(nChildId) - 1);
}

long CZaraVisualContainer::GetChildId(const CZaraBaseVisualObject* pObject) const
{
    const int nIndex = IndexOf(pObject);
    // The index is tested first, so NULL is accepted: it is not found and gives 0. A hidden object
    // also gives 0, which accessibility clients read as the container itself.
    if (nIndex < 0 || !pObject->IsVisible())
        return 0;
    return nIndex + 1;
}

// ---- layout and scroll bars

void CZaraVisualContainer::RefreshNcFrame()
{
    // SWP_FRAMECHANGED makes Windows work out the border area again, which is needed when bars
    // there appear, vanish or change size. With the no-move and no-size flags the -1 values are
    // ignored.
    if (m_bScrollBarsInNcArea && m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL)
        ::SetWindowPos(m_pWndOwner->GetSafeHwnd(), NULL, -1, -1, -1, -1,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The cached image is dropped even while layout is suspended, since the change that led here has
// made it stale. With a layout object set, that object takes the place of the frame refresh; the
// scroll bars are recalculated either way.
void CZaraVisualContainer::AdjustLayout()
{
    m_ImageCache.Clear();
    if (m_bLayoutSuspended)
        return;
    if (m_pLayout != NULL)
        m_pLayout->AdjustLayout(this);
    else
        RefreshNcFrame();
    AdjustScrollBars(TRUE);
}

void CZaraVisualContainer::SetScrollOffsetToObjects()
{
    for (int i = 0; i < GetCount(); ++i)
        m_arObjects[i]->SetScrollOffset(m_ptScrollOffset);
}

// Works out the bars from nothing each time: content size, which bars are needed, their rectangles
// and the corner between them, then the clamped offset and positions. It must run after the
// objects have their final rectangles.
void CZaraVisualContainer::AdjustScrollBars(BOOL bRedraw)
{
    m_ScrollBarV.SetOwner(this);
    m_ScrollBarH.SetOwner(this);
    // The positions are read before Reset below, to be put back further down, clamped to the new
    // totals.
    const double dblPosV = m_ScrollBarV.GetPos();
    const double dblPosH = m_ScrollBarH.GetPos();
    const CZaraPoint ptOffsetOld = m_ptScrollOffset;
    m_rectCorner.SetRectEmpty();
    m_sizeContent = CZaraSize();
    m_ScrollBarV.Reset();
    m_ScrollBarH.Reset();

    // Bars in the border area are placed in window coordinates, from (0, 0) to the window's full
    // size; otherwise the container's own rectangle is the base.
    CZaraRect rectBase = m_rect;
    if (m_bScrollBarsInNcArea && m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL) {
        CRect rectWnd;
        m_pWndOwner->GetWindowRect(rectWnd);
        rectBase = CZaraRect(0, 0, rectWnd.Width(), rectWnd.Height());
    }

    CZaraRect rectH, rectV;
    if (m_bScrollBars) {
        double dblMaxRight = 0.0, dblMaxBottom = 0.0;
        for (int i = 0; i < GetCount(); ++i) {
            dblMaxRight = std::max(dblMaxRight, m_arObjects[i]->GetRect().right);
            dblMaxBottom = std::max(dblMaxBottom, m_arObjects[i]->GetRect().bottom);
        }
        const double cx = ::GetSystemMetrics(SM_CXVSCROLL);
        const double cy = ::GetSystemMetrics(SM_CYHSCROLL);
        // A bar is needed once the content reaches the strip that the other bar would take. With a
        // right edge of 400 and bars 17 wide, the horizontal bar appears when an object reaches
        // 383. Each test allows for the other bar, so neither answer depends on the other.
        const BOOL bNeedH = m_rect.right - cx <= dblMaxRight;
        const BOOL bNeedV = m_rect.bottom - cy <= dblMaxBottom;
        CZaraRect rectInner = rectBase;
        rectInner.DeflateRect(CZaraSize(1.0, 1.0));
        if (bNeedH) {
            m_sizeContent.cx = dblMaxRight;
            rectH = rectInner;
            rectH.top = rectH.bottom - cy;
            // With both bars shown each one stops short of the other, leaving the square that
            // becomes m_rectCorner.
            if (bNeedV)
                rectH.right -= cx;
        }
        if (bNeedV) {
            m_sizeContent.cy = dblMaxBottom;
            rectV = rectInner;
            rectV.left = rectV.right - cx;
            if (bNeedH)
                rectV.bottom -= cy;
        }
    }

    m_ScrollBarH.SetTotal(m_sizeContent.cx);
    m_ScrollBarV.SetTotal(m_sizeContent.cy);
    // The offset is held between 0 and the content size. An axis without a bar was left at the
    // reset content size, so its offset returns to the start and the objects come back into view.
    m_ptScrollOffset.x = std::max(0.0, std::min(m_ptScrollOffset.x, m_sizeContent.cx));
    m_ptScrollOffset.y = std::max(0.0, std::min(m_ptScrollOffset.y, m_sizeContent.cy));
    if (m_ptScrollOffset.x != ptOffsetOld.x || m_ptScrollOffset.y != ptOffsetOld.y)
        SetScrollOffsetToObjects();

    // With the bars off this ends without a repaint, even when bRedraw is TRUE; callers such as
    // SetRect ask for their own.
    if (!m_bScrollBars)
        return;

    m_ScrollBarH.SetPos(std::max(0.0, std::min(dblPosH, m_ScrollBarH.GetTotal())));
    m_ScrollBarV.SetPos(std::max(0.0, std::min(dblPosV, m_ScrollBarV.GetTotal())));
    m_ScrollBarH.SetRect(rectH);
    m_ScrollBarV.SetRect(rectV);
    if (!m_ScrollBarH.GetRect().IsRectEmpty() && !m_ScrollBarV.GetRect().IsRectEmpty()) {
        m_rectCorner = rectBase;
        m_rectCorner.DeflateRect(CZaraSize(1.0, 1.0));
        m_rectCorner.top = m_rectCorner.bottom - m_ScrollBarH.GetRect().Height() - 1.0;
        m_rectCorner.left = m_rectCorner.right - m_ScrollBarV.GetRect().Width() - 1.0;
    }
    SetDirty(TRUE);
    if (bRedraw)
        Redraw();
}

// Adds a bar's movement to the offset and passes the result to the objects. Nothing is clamped
// here, so the delta must be the distance the bar really moved, as OnGestureEventPan makes sure.
// Redraw comes last because the owner may close the view in it.
void CZaraVisualContainer::OnScroll(CZaraVisualScrollBar* pScrollBar, double dblDelta)
{
    if (pScrollBar == &m_ScrollBarH)
        m_ptScrollOffset.x += dblDelta;
    else if (pScrollBar == &m_ScrollBarV)
        m_ptScrollOffset.y += dblDelta;
    SetScrollOffsetToObjects();
    SetDirty(TRUE);
    Redraw();
}

// ---- scale

double CZaraVisualContainer::MeanScale() const
{
    // Gives one factor where the axes may differ: 1.0 across and 2.0 down give 1.5. Wheel zoom
    // starts from this value and then sets both axes alike.
    const CZaraSize& s = m_sizeScaleRatio;
    return s.cx == s.cy ? s.cx : (s.cx + s.cy) / 2.0;
}

// All objects learn the new ratio first; OnScaleRatioChanged then resizes them. The container is
// not repainted here: the bars are adjusted with FALSE, and the caller redraws, as OnMouseWheel
// does.
void CZaraVisualContainer::SetScaleRatio(const CZaraSize& sizeScaleRatio)
{
    if (sizeScaleRatio == m_sizeScaleRatio)
        return;
    const CZaraSize sizeOld = m_sizeScaleRatio;
    m_sizeScaleRatio = sizeScaleRatio;
    for (int i = 0; i < GetCount(); ++i)
        m_arObjects[i]->SetScaleRatio(sizeScaleRatio);
    // A rescaled object may tell its owner, who may close the view.
    CZaraAliveCheck alive(m_lifeline);
    OnScaleRatioChanged(sizeOld);
    if (alive.IsGone())
        return;
    if (m_bScrollBars) {
        RefreshNcFrame();
        AdjustScrollBars(FALSE);
    }
}

void CZaraVisualContainer::OnScaleRatioChanged(const CZaraSize& sizeOld)
{
    if (sizeOld.cx == 0.0 || sizeOld.cy == 0.0)
        return;
    // Rectangles already carry the old scale, so only the quotient is applied. Going from 1.5 to
    // 2.0 gives 1.333, which takes a width of 150 to 200, that is 100 at scale 1. The test above
    // keeps a zero scale from being a divisor.
    const double fx = m_sizeScaleRatio.cx / sizeOld.cx;
    const double fy = m_sizeScaleRatio.cy / sizeOld.cy;
    // A moved object may tell its owner, who may delete it, others or the
    // container: walk a watched copy of the list.
    CZaraAliveCheck alive(m_lifeline);
    std::vector<CZaraBaseVisualObject*> arObjects(m_arObjects.GetData(), m_arObjects.GetData() + GetCount());
    // A deque builds each watch in place and leaves it there as more are added, while a growing
    // vector would have to move them.
    std::deque<CZaraAliveCheck> objectsAlive;
    for (CZaraBaseVisualObject* pObject : arObjects)
        objectsAlive.emplace_back(pObject->GetLifeline());
    for (size_t n = 0; n < arObjects.size(); ++n) {
        CZaraBaseVisualObject* pObject = arObjects[n];
        // A notification for an earlier object may have deleted this one or taken it out, so both
        // are asked before the pointer is used.
        if (objectsAlive[n].IsGone() || IndexOf(pObject) < 0)
            continue;
        // Back at exactly 1, the kept rectangle is used instead of one more multiplication, so
        // rounding from many zoom steps does not remain in the layout.
        if (m_sizeScaleRatio == CZaraSize(1.0, 1.0) && pObject->RestoreUnscaledRect()) {
            if (alive.IsGone())
                return;
            continue;
        }
        // Leaving scale 1 keeps the rectangle to come back to.
        if (sizeOld == CZaraSize(1.0, 1.0))
            pObject->m_rectUnscaled = pObject->GetRect();
        const BOOL bScaling = pObject->m_bIsScaling;
        // Marks the coming SetRect as part of a rescale rather than a move. The earlier value is
        // put back afterwards, and only if the object survived the call.
        pObject->m_bIsScaling = TRUE;
        CZaraRect rect = pObject->GetRect();
        rect.Scale(fx, fy, rect.TopLeft());
        pObject->SetRect(rect, FALSE);
        if (alive.IsGone())
            return;
        if (objectsAlive[n].IsAlive())
            pObject->m_bIsScaling = bScaling;
    }
}

// Brings one joining object to the container's scale, measured from the object's own ratio. An
// object at scale 1 with a width of 50 joining a view at 2.0 becomes 100 wide, while one already
// at 2.0 gets a factor of 1. An empty rectangle is left as it is.
void CZaraVisualContainer::ApplyScale(CZaraBaseVisualObject* pObject)
{
    const CZaraSize sizeOld = pObject->GetScaleRatio();
    pObject->SetScaleRatio(m_sizeScaleRatio);
    if (m_sizeScaleRatio == CZaraSize(1.0, 1.0) && pObject->RestoreUnscaledRect())
        return;
    if (sizeOld.cx == 0.0 || sizeOld.cy == 0.0)
        return;
    const BOOL bScaling = pObject->m_bIsScaling;
    pObject->m_bIsScaling = TRUE;
    CZaraRect rect = pObject->GetRect();
    if (!rect.IsRectEmpty()) {
        // An object joining a zoomed view at scale 1 keeps the rectangle to
        // come back to.
        if (sizeOld == CZaraSize(1.0, 1.0) && m_sizeScaleRatio != CZaraSize(1.0, 1.0))
            pObject->m_rectUnscaled = rect;
        rect.Scale(m_sizeScaleRatio.cx / sizeOld.cx, m_sizeScaleRatio.cy / sizeOld.cy, rect.TopLeft());
        // The moved object may tell its owner, who may delete it.
        CZaraAliveCheck objectAlive(pObject->GetLifeline());
        pObject->SetRect(rect, FALSE);
        if (objectAlive.IsGone())
            return;
    }
    pObject->m_bIsScaling = bScaling;
}

// ---- drawing

void CZaraVisualContainer::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip)
{
    if (pGM == NULL)
        return;
    // Editing changes the picture all the time, so no cached image is kept or used then.
    if (m_bIsEditMode)
        m_ImageCache.Clear();
    // Bit 1 draws the static parts and bit 2 the dynamic ones. With dynamic parts on top, this
    // pass leaves them out and the second pass below draws them, so they stay current over a
    // cached image.
    const DWORD dwFlags = m_bDrawDynamicObjectsOnTop ? 1 : 3;
    // An object's drawing may tell the owner, who may delete the container.
    CZaraAliveCheck alive(m_lifeline);

    // No cache is built while the manager itself draws into an off-screen image.
    if (m_bCacheImage && !m_bIsEditMode && pGM->GetOffScreenImage() == NULL && (!HasCachedImage() || IsDirty())) {
        m_ImageCache.Clear();
        CZaraRect b;
        GetBoundsRect(b, TRUE);
        b.InflateRect(CZaraSize(1.0, 1.0));
        // The image reaches from the container's top left to whichever lies further, its own edge
        // or that of the visible objects. A container ending at 400 with objects up to 600 gets an
        // image ending at 601, counting the extra pixel.
        const CZaraRect rectCache(m_rect.left, m_rect.top, std::max(b.right, m_rect.right),
                                  std::max(b.bottom, m_rect.bottom));
        CZaraGraphicsManager* pOffScreen = pGM->CreateOffScreenManager(rectCache, &m_ImageCache);
        if (pOffScreen != NULL) {
            const CZaraRect rectSaved = m_rect;
            // The image has its own origin, so the container's rectangle is moved to (0, 0) while
            // drawing and the objects are shifted by the same amount. The rectangle must be put
            // back before drawing to the screen goes on.
            m_rect.OffsetRect(-rectSaved.left, -rectSaved.top);
            OnFillBackground(pOffScreen);
            DrawObjects(pOffScreen, m_rect, dwFlags, rectSaved.TopLeft());
            if (alive.IsGone()) {
                // The cache image went with the container.
                pOffScreen->DetachOffScreenImage();
                delete pOffScreen;
                return;
            }
            OnDrawBorder(pOffScreen);
            pOffScreen->EndDraw();
            delete pOffScreen;
            m_rect = rectSaved;
        }
    }

    // Asked again here: if no off-screen manager could be made, there is still no image and
    // everything is drawn directly.
    const BOOL bCached = HasCachedImage();
    CZaraRect rectRubber;
    if (bCached) {
        pGM->DrawImage(m_ImageCache, m_rect.TopLeft());
    } else {
        // A drag that started on no hit code and creates no object is a selection band.
        if (IsSet(m_ptDragStart) && m_nDragHitCode == 0 && m_pNewObject == NULL)
            rectRubber = CZaraRect(m_ptDragStart.x, m_ptDragStart.y, m_ptDragCurr.x, m_ptDragCurr.y);
        OnFillBackground(pGM);
        // The band is drawn once: under the objects for a manager without feature 1, or over the
        // objects and selection marks further down for one that has it.
        if (!pGM->HasFeature(1) && !rectRubber.IsRectEmpty())
            DrawRubberBand(pGM, rectRubber);
        DrawObjects(pGM, rectClip, dwFlags, m_ptScrollOffset);
        if (alive.IsGone())
            return;
    }

    if (m_bDrawDynamicObjectsOnTop) {
        DrawObjects(pGM, rectClip, 2, m_ptScrollOffset);
        if (alive.IsGone())
            return;
    }

    // RenderToBitmap clears this flag for a full image, which leaves out selection marks, border,
    // bars and any object being created.
    if (!m_bDrawDecorations)
        return;
    if (!bCached) {
        DrawSelection(pGM);
        if (pGM->HasFeature(1) && !rectRubber.IsRectEmpty())
            DrawRubberBand(pGM, rectRubber);
        if (m_pNewObject != NULL) {
            m_pNewObject->OnDraw(pGM, rectClip, 3);
            if (alive.IsGone())
                return;
        }
        OnDrawBorder(pGM);
    }
    if (!m_bScrollBarsInNcArea) {
        CZaraRect rectTest;
        if (!m_rectCorner.IsRectEmpty() && !rectClip.IsRectEmpty() && rectTest.IntersectRect(m_rectCorner, rectClip))
            pGM->FillRectangle(m_rectCorner, m_ScrollBarV.GetColorTheme().m_brFill);
        CZaraVisualScrollBar* bars[] = {&m_ScrollBarV, &m_ScrollBarH};
        for (CZaraVisualScrollBar* pBar : bars) {
            if (rectTest.IntersectRect(pBar->GetRect(), rectClip))
                pBar->OnDraw(pGM);
        }
    }
}

// Draws the objects that are visible and touch the clip rectangle, in list order. Each object's
// rectangle is shifted by the offset just for its own drawing and then put back. Objects that are
// not drawn keep their dirty flag.
void CZaraVisualContainer::DrawObjects(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags,
                                       const CZaraPoint& ptOffset)
{
    const BOOL bMove = ptOffset.x != 0.0 || ptOffset.y != 0.0 || ptOffset.z != 0.0;
    for (int i = 0; i < GetCount(); ++i) {
        CZaraBaseVisualObject* pObject = m_arObjects[i];
        const BOOL bCache = pObject->IsImageCache();
        // An object's own image cache is switched off while the container caches the whole picture
        // or draws both layers in one pass; its setting is put back after drawing.
        if (m_bCacheImage || !m_bDrawDynamicObjectsOnTop)
            pObject->EnableImageCache(FALSE);
        const CZaraRect rectSaved = pObject->m_rect;
        if (bMove)
            pObject->m_rect = rectSaved - ptOffset;

        CZaraRect rectTest;
        const CZaraRect rectNorm = pObject->m_rect.Normalized();
        if (!rectNorm.IsRectEmpty() && pObject->IsVisible() && rectTest.IntersectRect(rectNorm, rectClip)) {
            pObject->SetDrawOffset(CZaraPoint(-ptOffset.x, -ptOffset.y, -ptOffset.z));
            // The object may tell its owner it was drawn, and the owner may
            // delete it, or the container.
            CZaraAliveCheck alive(m_lifeline);
            CZaraAliveCheck objectAlive(pObject->GetLifeline());
            // Only compared afterwards, never read: the owner may delete it too.
            CZaraBaseVisualObject* const pFollower = i + 1 < GetCount() ? m_arObjects[i + 1] : NULL;
            pObject->OnDraw(pGM, rectClip, dwFlags);
            if (alive.IsGone())
                return;
            if (objectAlive.IsGone()) {
                // The list closed up behind the deleted object: go on with
                // the one that followed it, wherever it stands now.
                if (pFollower == NULL)
                    return;
                // With A, B, C in the list, B at index 1 being drawn and deleting itself, C moves
                // to index 1. The counter is set to 0 and the loop's increment brings it to C. If
                // A went as well, C is at 0 and the counter becomes -1. Nothing is skipped or
                // drawn twice.
                const int nFollower = IndexOf(pFollower);
                if (nFollower >= 0)
                    i = nFollower - 1;
                else if (i < GetCount() && m_arObjects[i] != pObject)
                    --i;  // that one went too: whatever took the place
                continue;
            }
            pObject->ResetDrawOffset();
            pObject->SetDirty(FALSE, FALSE);
        }
        pObject->EnableImageCache(bCache);
        if (bMove)
            pObject->m_rect = rectSaved;
    }
}

void CZaraVisualContainer::OnFillBackground(CZaraGraphicsManager* pGM)
{
    if (!m_brFill.IsEmpty()) {
        const double s = MeanScale();
        CZaraRect rect = m_rect;
        rect.left *= s;
        rect.right *= s;
        rect.top *= s;
        rect.bottom *= s;
        pGM->FillRectangle(rect, m_brFill);
    }
    if (m_bIsEditMode && (m_dwEditFlags & EDIT_OPTION_GRID) != 0)
        OnDrawGrid(pGM);
}

void CZaraVisualContainer::OnDrawBorder(CZaraGraphicsManager* pGM)
{
    // With the bars in the border area, OnDrawNc draws the frame instead.
    if (m_bScrollBars && m_bScrollBarsInNcArea)
        return;
    CZaraRect rect = m_rect;
    if (pGM->GetType() != CZaraGraphicsManager::TYPE_GDI) {
        // Outside GDI the right and bottom edges are drawn inwards by one, so that the one-pixel
        // line stays inside the rectangle.
        rect.right -= 1.0;
        rect.bottom -= 1.0;
    }
    // An opaque outline finishes the frame. A translucent one is followed by an opaque line if a
    // bar is showing, coloured by the fill, else by the outline, else white.
    if (!m_brOutline.IsEmpty()) {
        pGM->DrawRectangle(rect, m_brOutline, 1.0);
        if (m_brOutline.GetOpacity() == 1.0)
            return;
    }
    if (m_ScrollBarV.GetRect().IsRectEmpty() && m_ScrollBarH.GetRect().IsRectEmpty())
        return;
    const CZaraBrush br = !m_brFill.IsEmpty()    ? Opaque(m_brFill.GetColor())
                          : !m_brOutline.IsEmpty() ? Opaque(m_brOutline.GetColor())
                                                   : Opaque(CZaraColor(1.0, 1.0, 1.0));
    pGM->DrawRectangle(rect, br, 1.0);
}

// FALSE means only that the container was deleted during the repaint. With no window or an empty
// rectangle there is nothing to paint, and the answer is TRUE.
BOOL CZaraVisualContainer::Redraw()
{
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL || m_rect.IsRectEmpty())
        return TRUE;
    CZaraAliveCheck alive(m_lifeline);
    if (!UpdateLayeredOwner())
        ::RedrawWindow(m_pWndOwner->GetSafeHwnd(), NULL, NULL, kContainerRedrawFlags);
    return alive.IsAlive();
}

BOOL CZaraVisualContainer::RedrawRect(const CZaraRect& rect)
{
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL || m_rect.IsRectEmpty())
        return TRUE;
    CZaraAliveCheck alive(m_lifeline);
    // A layered owner is updated as a whole, so the rectangle matters only for ordinary windows.
    if (!UpdateLayeredOwner()) {
        const RECT rc = rect.ToRect();
        ::RedrawWindow(m_pWndOwner->GetSafeHwnd(), &rc, NULL, kContainerRedrawFlags);
    }
    return alive.IsAlive();
}

// TRUE means the layered control has been brought up to date and RedrawWindow is not needed. The
// owner window must not be NULL; both callers check that first.
BOOL CZaraVisualContainer::UpdateLayeredOwner()
{
    if ((m_pWndOwner->GetExStyle() & WS_EX_LAYERED) == 0 || !m_pWndOwner->IsKindOf(RUNTIME_CLASS(CZaraBaseVisualCtrl)))
        return FALSE;
    static_cast<CZaraBaseVisualCtrl*>(m_pWndOwner)->UpdateLayered();
    return TRUE;
}

void CZaraVisualContainer::OnChangeVisualManager()
{
    for (int i = 0; i < GetCount(); ++i)
        m_arObjects[i]->OnChangeVisualManager();
    m_ScrollBarH.OnChangeVisualManager();
    m_ScrollBarV.OnChangeVisualManager();
}

// ---- input

BOOL CZaraVisualContainer::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    // A press is offered to the object under the point, then to the bars, then to editing, and the
    // first to take it ends the search. TRUE means it was taken.
    m_ptMouseDown = pt;
    CZaraBaseVisualObject* pObject = HitTestObject(pt);
    if (pObject != NULL) {
        // The object's handler may delete the container (its owner closing
        // the view): FALSE then, as an object's own answer when it is gone.
        CZaraAliveCheck alive(m_lifeline);
        const BOOL bCaptured = pObject->OnMouseDown(nButton, pt);
        if (alive.IsGone())
            return FALSE;
        if (bCaptured)
            return TRUE;
    }
    if (!m_bScrollBarsInNcArea && (m_ScrollBarV.OnMouseDown(pt) || m_ScrollBarH.OnMouseDown(pt)))
        return TRUE;
    return OnEditMouseDown(nButton, pt);
}

void CZaraVisualContainer::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    m_bReserved = FALSE;
    // The bars repaint at once; the owner may close the view there.
    CZaraAliveCheck barsAlive(m_lifeline);
    // The bars are released wherever the button comes up, since a thumb drag often ends away from
    // the bar.
    m_ScrollBarV.OnCancelMode();
    if (barsAlive.IsGone())
        return;
    m_ScrollBarH.OnCancelMode();
    if (barsAlive.IsGone())
        return;
    // A captured object gets the release even if the pointer has left it, and then neither the
    // object under the pointer nor the editing code hears of it.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arObjects[i]->IsCaptured()) {
            m_arObjects[i]->OnMouseUp(nButton, pt);
            return;
        }
    }
    CZaraBaseVisualObject* pObject = HitTestObject(pt);
    if (pObject != NULL) {
        CZaraAliveCheck alive(m_lifeline);
        pObject->OnMouseUp(nButton, pt);
        if (alive.IsGone())
            return;
    }
    OnEditMouseUp(pt);
}

BOOL CZaraVisualContainer::OnMouseDblClick(int, const CZaraPoint&) { return FALSE; }

void CZaraVisualContainer::OnMouseMove(const CZaraPoint& pt)
{
    // A thumb being dragged takes every move before anything else, so objects passed over on the
    // way do not react.
    if (m_ScrollBarH.OnDragThumb(pt) || m_ScrollBarV.OnDragThumb(pt))
        return;
    if (m_bScrollBars && (m_ScrollBarV.OnMouseMove(pt) || m_ScrollBarH.OnMouseMove(pt)))
        return;
    // Before the first point of a new object is set, only the cross cursor is shown. Once the drag
    // has begun, moves pass on to OnEditMouseMove.
    if (m_bAddNewObjectMode && !IsSet(m_ptDragStart)) {
        ::SetCursor(::LoadCursor(NULL, IDC_CROSS));
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        CZaraBaseVisualObject* pObject = m_arObjects[i];
        if (pObject->IsCaptured()) {
            pObject->OnMouseMove(pt);
            return;
        }
        if (pObject->IsMouseOver() && !pObject->GetRect().Normalized().PtInRect(pt)) {
            // The flag is cleared before OnMouseLeave, because the object may no longer exist
            // after that call.
            pObject->SetMouseOver(FALSE);
            CZaraAliveCheck alive(m_lifeline);
            pObject->OnMouseLeave();
            if (alive.IsGone())
                return;
        }
    }
    CZaraBaseVisualObject* pObject = HitTestObject(pt);
    if (pObject != NULL) {
        // A tracked move tells the owner, who may delete the object or the
        // container.
        CZaraAliveCheck alive(m_lifeline);
        CZaraAliveCheck objectAlive(pObject->GetLifeline());
        pObject->OnMouseMove(pt);
        if (alive.IsGone())
            return;
        if (objectAlive.IsAlive())
            pObject->SetMouseOver(TRUE);
    }
    OnEditMouseMove(pt);
}

void CZaraVisualContainer::OnNcMouseMove(const CPoint& ptScreen)
{
    if (!m_bScrollBars || !m_bScrollBarsInNcArea || m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return;
    CPoint pt = ptScreen;
    m_pWndOwner->ScreenToClient(&pt);
    // Both bars hear the move, so that one loses its hot part while the
    // other gains one.
    const CZaraPoint ptClient(pt.x, pt.y);
    m_ScrollBarV.OnMouseMove(ptClient);
    m_ScrollBarH.OnMouseMove(ptClient);
}

void CZaraVisualContainer::OnMouseLeave()
{
    // The bars repaint at once; the owner may close the view there.
    CZaraAliveCheck barsAlive(m_lifeline);
    m_ScrollBarV.OnMouseLeave();
    if (barsAlive.IsGone())
        return;
    m_ScrollBarH.OnMouseLeave();
    if (barsAlive.IsGone())
        return;
    for (int i = 0; i < GetCount(); ++i) {
        CZaraBaseVisualObject* pObject = m_arObjects[i];
        if (pObject->IsMouseOver()) {
            pObject->SetMouseOver(FALSE);
            CZaraAliveCheck alive(m_lifeline);
            pObject->OnMouseLeave();
            if (alive.IsGone())
                return;
        }
    }
}

BOOL CZaraVisualContainer::OnMouseWheel(const CZaraPoint& pt, short nDelta)
{
    // A negative key state has its top bit set, which means the key is down.
    if (m_bCtrlWheelZoom && g_pfnKeyState(VK_CONTROL) < 0) {
        const double dblStep = nDelta < 1 ? -0.1 : 0.1;
        // Each wheel message changes the scale by 0.1 within the limits. With the default limits,
        // 0.05 stepped down becomes 0.01, and 4.0 stepped up stays at 4.0; in that case nothing is
        // rescaled or reported, yet the wheel counts as handled.
        const double dblNew = std::min(m_dblMaxScale, std::max(m_dblMinScale, MeanScale() + dblStep));
        if (dblNew != m_sizeScaleRatio.cx || dblNew != m_sizeScaleRatio.cy) {
            CZaraAliveCheck alive(m_lifeline);
            SetScaleRatio(CZaraSize(dblNew, dblNew));
            if (alive.IsGone() || !Redraw())
                return TRUE;  // handled; the control asks whether it stands
            NotifyOwner(ZARA_CONTAINER_SCALE_CHANGED, 0);
        }
        return TRUE;
    }

    const BOOL bShowV = !m_ScrollBarV.GetRect().IsRectEmpty();
    const BOOL bShowH = !m_ScrollBarH.GetRect().IsRectEmpty();
    // Objects get the wheel only when no bar is showing; otherwise the container scrolls, whatever
    // lies under the pointer.
    if (!m_bScrollBars || (!bShowV && !bShowH)) {
        CZaraBaseVisualObject* pObject = HitTestObject(pt);
        return pObject != NULL && pObject->OnMouseWheel(pt, nDelta);
    }

    // The horizontal bar is used with Shift held or when it is the only one; in other cases the
    // vertical bar scrolls.
    const BOOL bHorz = (bShowH && g_pfnKeyState(VK_SHIFT) < 0) || !bShowV;
    CZaraVisualScrollBar& bar = bHorz ? m_ScrollBarH : m_ScrollBarV;
    // Each step repaints at once; the owner may close the view there.
    CZaraAliveCheck alive(m_lifeline);
    // One step for each full notch of 120: a delta of 240 makes two steps, while 60 makes none but
    // is still reported as handled. A negative delta, the wheel turned towards the user, scrolls
    // forward.
    for (int i = 0; i < std::abs(nDelta) / WHEEL_DELTA && alive.IsAlive(); ++i)
        bar.ScrollStep(nDelta < 0);
    return TRUE;
}

// The container's own drag state is cleared first, before the bars and objects are called, since
// it may not exist after those calls.
void CZaraVisualContainer::OnCancelMode()
{
    m_bReserved = FALSE;
    // A drag, band or new object in progress ends without effect.
    m_ptDragStart = kNoPoint;
    m_ptDragCurr = kNoPoint;
    m_ptMouseDown = kNoPoint;
    m_nDragHitCode = 0;
    delete m_pNewObject;
    m_pNewObject = NULL;
    // The bars repaint at once, and a gauge tells its owner the tracking
    // was cancelled; the owner may close the view in either.
    CZaraAliveCheck alive(m_lifeline);
    m_ScrollBarV.OnCancelMode();
    if (alive.IsGone())
        return;
    m_ScrollBarH.OnCancelMode();
    for (int i = 0; alive.IsAlive() && i < GetCount(); ++i)
        m_arObjects[i]->OnCancelMode();
}

BOOL CZaraVisualContainer::OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr)
{
    CZaraBaseVisualObject* pObject = HitTestObject(pt);
    return pObject != NULL && pObject->OnGetToolTip(pt, strToolTip, strDescr);
}

int CZaraVisualContainer::OnQuery(const CZaraPoint& pt, int nCode)
{
    CZaraBaseVisualObject* pObject = HitTestObject(pt);
    return pObject != NULL ? pObject->OnQuery(pt, nCode) : -1;
}

BOOL CZaraVisualContainer::OnGestureEventZoom(const CZaraPoint& ptCenter, double dblZoomFactor)
{
    CZaraBaseVisualObject* pObject = HitTestObject(ptCenter);
    return pObject != NULL && pObject->OnGestureEventZoom(ptCenter, dblZoomFactor);
}

BOOL CZaraVisualContainer::OnGestureEventRotate(const CZaraPoint& ptCenter, double dblAngle)
{
    CZaraBaseVisualObject* pObject = HitTestObject(ptCenter);
    return pObject != NULL && pObject->OnGestureEventRotate(ptCenter, dblAngle);
}

BOOL CZaraVisualContainer::OnGestureEventTwoFingerTap(const CZaraPoint& ptCenter)
{
    CZaraBaseVisualObject* pObject = HitTestObject(ptCenter);
    return pObject != NULL && pObject->OnGestureEventTwoFingerTap(ptCenter);
}

BOOL CZaraVisualContainer::OnGestureEventPressAndTap(const CZaraPoint& ptPress, int nDelta)
{
    CZaraBaseVisualObject* pObject = HitTestObject(ptPress);
    return pObject != NULL && pObject->OnGestureEventPressAndTap(ptPress, nDelta);
}

BOOL CZaraVisualContainer::OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                             CZaraSize& sizeOverPan)
{
    // The object where the gesture began may take the pan; only if it declines do the bars scroll.
    CZaraBaseVisualObject* pObject = HitTestObject(ptFrom);
    if (pObject != NULL && pObject->OnGestureEventPan(ptFrom, ptTo, sizeOverPan))
        return TRUE;
    const BOOL bShowV = !m_ScrollBarV.GetRect().IsRectEmpty();
    if (!bShowV && m_ScrollBarH.GetRect().IsRectEmpty())
        return FALSE;
    if (m_ScrollBarV.DragThumb(ptFrom, ptTo) || m_ScrollBarH.DragThumb(ptFrom, ptTo))
        return TRUE;

    // The vertical bar is preferred if both show, so a pan moves one axis only.
    CZaraVisualScrollBar& bar = bShowV ? m_ScrollBarV : m_ScrollBarH;
    const double dblDistance = bShowV ? ptTo.y - ptFrom.y : ptTo.x - ptFrom.x;
    const double dblTrack = bShowV ? bar.GetTrackRect().Height() : bar.GetTrackRect().Width();
    const double dblMax = bar.GetTotal() - dblTrack;
    // The content follows the finger, so moving up by 30 adds 30 to the position. With a total of
    // 1000 and a track of 300 the limit is 700: from 690 the wanted 720 becomes 700, and
    // sizeOverPan gets -20. If the content is shorter than the track, the limit is negative and
    // the position settles at 0.
    const double dblWanted = bar.GetPos() - dblDistance;
    const double dblNew = std::max(0.0, std::min(dblWanted, dblMax));
    (bShowV ? sizeOverPan.cy : sizeOverPan.cx) = dblNew - dblWanted;
    const double dblOld = bar.GetPos();
    if (dblNew != dblOld) {
        bar.SetPos(dblNew);
        bar.RecalcThumb();
        // OnScroll gets the distance really moved, not the one wanted, which keeps the scroll
        // offset in step with the bar.
        OnScroll(&bar, dblNew - dblOld);
    }
    return TRUE;
}

void CZaraVisualContainer::OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt)
{
    // A held bar button scrolls and ends the event. Otherwise every object with a click-and-hold
    // rectangle gets it, without testing whether the point lies inside; the object has the point
    // to judge by.
    CZaraVisualScrollBar* bars[] = {&m_ScrollBarV, &m_ScrollBarH};
    for (CZaraVisualScrollBar* pBar : bars) {
        if (!pBar->GetFirstButtonRect().IsRectEmpty() && pBar->GetFirstButtonRect().PtInRect(pt)) {
            pBar->ScrollStep(FALSE);
            return;
        }
        if (!pBar->GetSecondButtonRect().IsRectEmpty() && pBar->GetSecondButtonRect().PtInRect(pt)) {
            pBar->ScrollStep(TRUE);
            return;
        }
    }
    // An object's event may tell its owner (a gauge whose value changes),
    // who may close the view.
    CZaraAliveCheck alive(m_lifeline);
    for (int i = 0; alive.IsAlive() && i < GetCount(); ++i) {
        if (!m_arObjects[i]->GetClickAndHoldRect().IsRectEmpty())
            m_arObjects[i]->OnClickAndHoldEvent(nID, pt);
    }
}

// ---- scroll bars in the host's border area

void CZaraVisualContainer::GetNcMargins(CZaraRect& rectMargins)
{
    if (!m_bScrollBars || !m_bScrollBarsInNcArea)
        return;
    // The bars must be worked out before their sizes are read. FALSE keeps this size query from
    // causing a repaint.
    AdjustScrollBars(FALSE);
    const double cx = m_ScrollBarV.GetRect().Width();
    const double cy = m_ScrollBarH.GetRect().Height();
    // Each side has one pixel for the frame. A 17-pixel bar is kept half a pixel inside its given
    // rectangle and so measures 16; adding 2 gives 18, the bar plus the frame line.
    rectMargins = CZaraRect(1.0, 1.0, cx == 0.0 ? 1.0 : cx + 2.0, cy == 0.0 ? 1.0 : cy + 2.0);
}

void CZaraVisualContainer::OnDrawNc(CZaraGraphicsManager* pGM, const CZaraRect& rectWindow)
{
    if (pGM == NULL)
        return;
    if (!m_rectCorner.IsRectEmpty())
        pGM->FillRectangle(m_rectCorner, m_ScrollBarV.GetColorTheme().m_brFill);
    m_ScrollBarV.OnDraw(pGM);
    m_ScrollBarH.OnDraw(pGM);

    CZaraRect rect = rectWindow;
    if (pGM->GetType() != CZaraGraphicsManager::TYPE_GDI) {
        rect.right -= 1.0;
        rect.bottom -= 1.0;
    }
    // Unlike OnDrawBorder, a translucent outline is not drawn as it is here: its colour is made
    // opaque and comes before the fill colour in the choice.
    if (!m_brOutline.IsEmpty() && m_brOutline.GetOpacity() == 1.0) {
        pGM->DrawRectangle(rect, m_brOutline, 1.0);
        return;
    }
    const CZaraBrush br = !m_brOutline.IsEmpty() ? Opaque(m_brOutline.GetColor())
                          : !m_brFill.IsEmpty()  ? Opaque(m_brFill.GetColor())
                                                 : Opaque(CZaraColor(1.0, 1.0, 1.0));
    pGM->DrawRectangle(rect, br, 1.0);
}

BOOL CZaraVisualContainer::OnNcMouseDown(int nButton, const CZaraPoint& pt)
{
    if (nButton != 0 || !m_bScrollBarsInNcArea)
        return FALSE;
    return m_ScrollBarV.OnMouseDown(pt) || m_ScrollBarH.OnMouseDown(pt);
}

void CZaraVisualContainer::OnNcMouseUp(int, const CZaraPoint&)
{
    // Read before OnCancelMode ends these states. The redraw below is made only if a bar was in
    // use, so an ordinary click in the border area does not repaint the view.
    const BOOL bWasActive = m_ScrollBarV.IsDragging() || m_ScrollBarV.IsFirstButtonPressed() ||
                            m_ScrollBarV.IsSecondButtonPressed() || m_ScrollBarH.IsDragging() ||
                            m_ScrollBarH.IsFirstButtonPressed() || m_ScrollBarH.IsSecondButtonPressed();
    m_ScrollBarV.OnCancelMode();
    m_ScrollBarH.OnCancelMode();
    if (bWasActive)
        Redraw();
}

// NULL brings back the system's key state.
void CZaraVisualContainer::SetKeyStateFunction(PFNKEYSTATE pfn) { g_pfnKeyState = pfn != NULL ? pfn : SystemKeyState; }

BOOL CZaraVisualContainer::IsContainerKeyDown(int nVirtKey) { return (g_pfnKeyState(nVirtKey) & 0x8000) != 0; }

// Also true for a key that is up again but was pressed since the last query, which the system
// function reports in its lowest bit. IsContainerKeyDown looks at the top bit alone.
BOOL CZaraVisualContainer::IsContainerKeyTouched(int nVirtKey) { return g_pfnKeyState(nVirtKey) != 0; }

// ---- notifications

void CZaraVisualContainer::NotifyOwner(UINT nMsg, WPARAM wParam)
{
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return;
    // The message goes to the owner of the control's window, or its parent if no owner is set, and
    // not to the control itself. SendMessage returns only after the receiver is done, and the
    // receiver may have deleted the container by then, so callers must check before using members.
    CWnd* pOwner = m_pWndOwner->GetOwner();
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->SendMessage(nMsg, wParam, reinterpret_cast<LPARAM>(this));
}

void CZaraVisualContainer::FireSelectionChanged()
{
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return;
    // Screen readers are told that the focus is on the first selected object. If that object is
    // hidden its child id is 0, which names the container. An empty selection raises no focus
    // event, but the owner is still notified.
    if (g_globalData.m_bEnableAccessibility && !m_lstSel.IsEmpty())
        g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pWndOwner->GetSafeHwnd(), OBJID_CLIENT,
                                    GetChildId(m_lstSel.GetHead()));
    NotifyOwner(ZARA_CONTAINER_SELCHANGED, 0);
}

void CZaraVisualContainer::FireObjectMoved(BOOL bAfter, BOOL bMoved)
{
    // Only the message after a move carries a result: whether anything really moved.
    if (bAfter)
        NotifyOwner(ZARA_CONTAINER_OBJECT_MOVED, static_cast<WPARAM>(bMoved));
    else
        NotifyOwner(ZARA_CONTAINER_BEFORE_OBJECT_MOVE, 0);
}

// ---- export

void CZaraVisualContainer::DrawHostedWindows(CZaraGraphicsManager* pGM, BOOL bPrint)
{
    for (int i = 0; i < GetCount(); i++) {
        CZaraWndHostVisualObject* pHost = DYNAMIC_DOWNCAST(CZaraWndHostVisualObject, GetAt(i));
        if (pHost == NULL)
            continue;
        CWnd* pWnd = bPrint ? pHost->GetHostedWnd() : pHost->PeekHostedWnd();
        CBitmap bmpSnapshot;
        // Hosts without a live window, or whose snapshot fails, are left out of the picture
        // without failing the whole export.
        if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !g_globalUtils.CreateWndSnapshot(bmpSnapshot, pWnd))
            continue;
        const CZaraRect& r = pHost->GetRect();
        pGM->DrawImage(CZaraImage((HBITMAP)bmpSnapshot.GetSafeHandle(), FALSE), r.TopLeft(),
                       bPrint ? r.Size() : CZaraSize());
    }
}

// Draws the container into a new bitmap, either as it is scrolled now or, with bFullImage, with
// its whole content. The caller owns the bitmap and must delete it. NULL is also the answer when
// the container was deleted while drawing, so the caller must not assume that it still exists.
HBITMAP CZaraVisualContainer::RenderToBitmap(CZaraGraphicsManager* pGM, BOOL bFullImage)
{
    if (pGM == NULL)
        return NULL;
    double w = m_rect.Width();
    double h = m_rect.Height();
    if (bFullImage) {
        // The content gets 10 extra at the right and bottom, so content 500 wide gives 510, and
        // the picture is never smaller than the container itself.
        w = std::max(w, m_sizeContent.cx + 10.0);
        h = std::max(h, m_sizeContent.cy + 10.0);
    }
    const int cx = zara_visual::BitmapSide(w);
    const int cy = zara_visual::BitmapSide(h);

    // As for printing, the layout is held while the picture is made: laid
    // out again, the container would repaint its window, and that paint
    // would take the graphics manager away from the bitmap; the hosted
    // windows would move; and the scroll position would be clamped to the
    // moved rectangle, so that the view jumped afterwards.
    const BOOL bSuspendedSaved = m_bLayoutSuspended;
    m_bLayoutSuspended = TRUE;
    const CZaraPoint ptOffsetSaved = m_ptScrollOffset;
    const double dblPosH = m_ScrollBarH.GetPos();
    const double dblPosV = m_ScrollBarV.GetPos();
    if (bFullImage) {
        m_bDrawDecorations = FALSE;
        // A full picture starts at the beginning of the content, so scrolling is taken out and the
        // objects are told before anything is drawn.
        m_ptScrollOffset = CZaraPoint();
        SetScrollOffsetToObjects();
    }

    const CZaraRect rectSaved = m_rect;
    const BOOL bCache = m_bCacheImage;
    // The scroll bars go to the origin with the objects.
    MoveScrollBars(CZaraPoint(-rectSaved.left, -rectSaved.top));
    // An object may tell the owner it was drawn; an owner that deletes the
    // container leaves nothing to put back.
    CZaraAliveCheck alive(m_lifeline);
    HBITMAP hbmp = zara_visual::RenderBitmap(pGM, cx, cy, [&]() {
        // The bitmap starts at (0, 0), so the container moves there and takes its objects along.
        // FALSE keeps the window from repainting.
        SetRect(bFullImage ? CZaraRect(0, 0, cx, cy) : rectSaved - rectSaved.TopLeft(), TRUE, FALSE);
        SetDirty(TRUE);
        m_bCacheImage = FALSE;
        // Without a fill brush the picture would have no background of its own, so it is given a
        // white one.
        if (m_brFill.IsEmpty())
            pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(1.0, 1.0, 1.0)));
        OnDraw(pGM, m_rect);
        if (alive.IsGone())
            return FALSE;
        DrawHostedWindows(pGM, FALSE);
        return TRUE;
    });
    if (alive.IsGone())
        return NULL;

    // Moves the objects back by the opposite amount. For a container at (20, 30) they went by
    // (-20, -30) and now return by (20, 30). Layout is still suspended here.
    SetRect(rectSaved, TRUE, FALSE);
    MoveScrollBars(rectSaved.TopLeft());
    m_bCacheImage = bCache;
    m_bDrawDecorations = TRUE;
    m_ptScrollOffset = ptOffsetSaved;
    m_ScrollBarH.SetPos(dblPosH);
    m_ScrollBarV.SetPos(dblPosV);
    SetScrollOffsetToObjects();
    // Put back only after rectangle, offset and bar positions are restored; earlier, SetRect would
    // have laid the container out again and clamped them.
    m_bLayoutSuspended = bSuspendedSaved;
    SetDirty(TRUE);
    if (bFullImage)
        Redraw();
    return hbmp;
}

void CZaraVisualContainer::MoveScrollBars(const CZaraPoint& delta)
{
    // Bars in the window's border area are placed by the window, not by
    // the container's rectangle.
    if ((delta.x == 0.0 && delta.y == 0.0) || m_bScrollBarsInNcArea)
        return;
    CZaraVisualScrollBar* bars[] = {&m_ScrollBarH, &m_ScrollBarV};
    for (CZaraVisualScrollBar* pBar : bars) {
        if (pBar->GetRect().IsRectEmpty())
            continue;
        // A bar keeps its rectangle half a pixel inside the one it was given.
        const CZaraRect& r = pBar->GetRect();
        // SetRect takes off half a pixel on each side again, so the given rectangle is rebuilt
        // first: 383.5 to 399.5 goes back to 383 to 400. Passing the kept rectangle would shrink
        // the bar by a pixel with each move.
        CZaraRect rectGiven(r.left - 0.5, r.top - 0.5, r.right + 0.5, r.bottom + 0.5);
        rectGiven.Offset(delta);
        pBar->SetRect(rectGiven);
    }
    if (!m_rectCorner.IsRectEmpty())
        m_rectCorner.Offset(delta);
}

BOOL CZaraVisualContainer::CopyToClipboard(CZaraGraphicsManager* pGM, BOOL bFullImage)
{
    if (pGM == NULL)
        return FALSE;
    HBITMAP hbmp = RenderToBitmap(pGM, bFullImage);
    const BOOL bDone = zara_visual::CopyBitmapToClipboard(hbmp);
    // The bitmap stays this method's own and is deleted whether or not the copy worked;
    // ExportToFile does the same.
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
    return bDone;
}

BOOL CZaraVisualContainer::ExportToFile(const CString& strFilePath, CZaraGraphicsManager* pGM, BOOL bFullImage)
{
    if (pGM == NULL)
        return FALSE;
    HBITMAP hbmp = RenderToBitmap(pGM, bFullImage);
    const BOOL bDone = CZaraBaseVisualObject::SaveBitmapToFile(hbmp, strFilePath);
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
    return bDone;
}

// ---- accessibility: child id 0 is the container, n the object at n - 1

CZaraBaseVisualObject* CZaraVisualContainer::ChildOf(const VARIANT& varChild, BOOL& bSelf) const
{
    // Sorts a child id into three cases: the container itself, an object, or neither. An id out of
    // range or a variant of another type gives NULL with bSelf FALSE, which most callers answer
    // with S_FALSE.
    bSelf = varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF;
    return varChild.vt == VT_I4 ? GetByChildId(varChild.lVal) : NULL;
}

namespace {

// Addresses an object as itself. Child 3 of the container is child 0 when asked on the object, so
// the container's id must not be passed on.
VARIANT SelfVariant()
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

}  // namespace

HRESULT CZaraVisualContainer::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = NULL;
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return S_FALSE;
    // The accessible parent is the client area of the parent window; a top-level window without a
    // parent answers S_FALSE.
    HWND hParent = ::GetParent(m_pWndOwner->GetSafeHwnd());
    if (hParent == NULL)
        return S_FALSE;
    return ::AccessibleObjectFromWindow(hParent, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(ppdispParent));
}

HRESULT CZaraVisualContainer::get_accChildCount(long* pcountChildren)
{
    // Hidden objects are counted too, so that ids 1 to the count match the list positions that
    // GetByChildId uses.
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = GetCount();
    return S_OK;
}

HRESULT CZaraVisualContainer::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    BOOL bSelf = FALSE;
    CZaraBaseVisualObject* pObject = ChildOf(varChild, bSelf);
    if (bSelf) {
        CString strName;
        // The window's caption is the name, with a fixed text if it is empty. Without a window the
        // name is an empty string and the call still succeeds.
        if (m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL) {
            m_pWndOwner->GetWindowText(strName);
            if (strName.IsEmpty())
                strName = _T("Visual Container");
        }
        *pszName = strName.AllocSysString();
        return S_OK;
    }
    return pObject != NULL ? pObject->get_accName(SelfVariant(), pszName) : S_FALSE;
}

HRESULT CZaraVisualContainer::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    BOOL bSelf = FALSE;
    CZaraBaseVisualObject* pObject = ChildOf(varChild, bSelf);
    // The container has no value of its own: for itself ChildOf gives NULL, and the answer is
    // S_FALSE.
    return pObject != NULL ? pObject->get_accValue(SelfVariant(), pszValue) : S_FALSE;
}

HRESULT CZaraVisualContainer::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == NULL)
        return E_INVALIDARG;
    BOOL bSelf = FALSE;
    CZaraBaseVisualObject* pObject = ChildOf(varChild, bSelf);
    if (bSelf) {
        // The container describes what it holds.
        CString strDescription;
        strDescription.Format(_T("%d objects"), GetCount());
        *pszDescription = strDescription.AllocSysString();
        return S_OK;
    }
    return pObject != NULL ? pObject->get_accDescription(SelfVariant(), pszDescription) : S_FALSE;
}

HRESULT CZaraVisualContainer::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    BOOL bSelf = FALSE;
    CZaraBaseVisualObject* pObject = ChildOf(varChild, bSelf);
    if (bSelf) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_GROUPING;
        return S_OK;
    }
    return pObject != NULL ? pObject->get_accRole(SelfVariant(), pvarRole) : S_FALSE;
}

HRESULT CZaraVisualContainer::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    BOOL bSelf = FALSE;
    CZaraBaseVisualObject* pObject = ChildOf(varChild, bSelf);
    if (bSelf) {
        pvarState->vt = VT_I4;
        pvarState->lVal = 0;
        return S_OK;
    }
    return pObject != NULL ? pObject->get_accState(SelfVariant(), pvarState) : S_FALSE;
}

HRESULT CZaraVisualContainer::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    BOOL bSelf = FALSE;
    CZaraBaseVisualObject* pObject = ChildOf(varChild, bSelf);
    return pObject != NULL ? pObject->get_accDefaultAction(SelfVariant(), pszDefaultAction) : S_FALSE;
}

HRESULT CZaraVisualContainer::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                          VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    BOOL bSelf = FALSE;
    CZaraBaseVisualObject* pObject = ChildOf(varChild, bSelf);
    if (!bSelf)
        return pObject != NULL ? pObject->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, SelfVariant()) : S_FALSE;
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return S_FALSE;
    // For itself the container answers with its whole window in screen coordinates, not with
    // m_rect.
    CRect rect;
    m_pWndOwner->GetWindowRect(rect);
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CZaraVisualContainer::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    CPoint pt(xLeft, yTop);
    if (m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL)
        m_pWndOwner->ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    // Where no object is hit, GetChildId turns the NULL into 0, which is CHILDID_SELF: the
    // container itself is under the point.
    pvarChild->lVal = GetChildId(HitTestObject(CZaraPoint(pt.x, pt.y)));
    return S_OK;
}

HRESULT CZaraVisualContainer::accDoDefaultAction(VARIANT) { return S_FALSE; }

HRESULT CZaraVisualContainer::accSelect(long flagsSelect, VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // Exactly one of the two flags is accepted; both combined, or with any other flag added, give
    // S_FALSE and change nothing.
    if (flagsSelect != SELFLAG_TAKEFOCUS && flagsSelect != SELFLAG_TAKESELECTION)
        return S_FALSE;
    BOOL bSelf = FALSE;
    CZaraBaseVisualObject* pObject = ChildOf(varChild, bSelf);
    if (pObject == NULL)
        return S_FALSE;
    if (m_bIsEditMode) {
        ClearSelection(FALSE);
        Select(pObject);
        return S_OK;
    }
    // Outside edit mode objects carry no selection marks: the list alone
    // holds the pick, replacing any earlier one.
    m_lstSel.RemoveAll();
    m_lstSel.AddTail(pObject);
    return S_OK;
}
