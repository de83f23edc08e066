// The tiles view's input: hit testing, mouse, drag and drop, keyboard,
// clicks reported to the application, view windows opened over the tiles,
// and accessibility.

#include <afxext.h>

#include <algorithm>
#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraWinUITile.h"
#include "CZaraWinUITiles.h"
#include "CZaraWinUITilesCaptionButton.h"
#include "CZaraWinUITilesGroupCaption.h"
#include "CZaraWinUITilesNavigationButton.h"

namespace {

SHORT SystemTilesKeyState(int nVirtKey) { return ::GetAsyncKeyState(nVirtKey); }
// Shared by all tiles views of the process and replaceable through SetKeyStateFunction, so that
// TabTarget can take the Shift key from something other than the live keyboard.
CZaraWinUITiles::PFNKEYSTATE g_pfnTilesKeyState = SystemTilesKeyState;

BOOL IsTile(const CZaraWinUIBaseObject* p) { return p != NULL && p->IsKindOf(RUNTIME_CLASS(CZaraWinUITile)); }

CZaraRect Inflated(const CZaraRect& rect, double d)
{
    CZaraRect r(rect);
    r.InflateRect(CZaraSize(d, d));
    return r;
}

}  // namespace

void CZaraWinUITiles::SetKeyStateFunction(PFNKEYSTATE pfn)
{
    // NULL brings the system function back, so the pointer is never NULL and TabTarget may call it
    // unchecked.
    g_pfnTilesKeyState = pfn != NULL ? pfn : SystemTilesKeyState;
}

BOOL CZaraWinUITiles::IsPopupMenuOpen() { return g_globalUtils.GetActivePopupMenuWnd() != NULL; }

// ---- hit testing

CZaraWinUIBaseObject* CZaraWinUITiles::HitTestObject(const CZaraPoint& pt) const
{
    // The order of the tests is the order of precedence: scroll bar, caption buttons, caption,
    // group captions, tiles. Points on the scroll bar or on the bare caption yield NULL, so a tile
    // scrolled beneath them is neither highlighted nor clicked.
    if (m_scrollBar.GetRect().PtInRect(pt) && !m_scrollBar.GetRect().IsRectEmpty())
        return NULL;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITilesCaptionButton* pButton = m_lstCaptionButtons.GetNext(pos);
        if (!pButton->GetRect().IsRectEmpty() && pButton->GetRect().PtInRect(pt))
            return pButton;
    }
    // Tested after the buttons, since a button lying inside the caption's rectangle would
    // otherwise never be found.
    if (!m_rectCaption.IsRectEmpty() && m_rectCaption.PtInRect(pt))
        return NULL;
    for (POSITION pos = m_lstGroupCaptions.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITilesGroupCaption* pCaption = m_lstGroupCaptions.GetNext(pos);
        // A caption that cannot be clicked still ends the search with NULL instead of letting a
        // tile at the same point be hit.
        if (!pCaption->GetRect().IsRectEmpty() && pCaption->GetRect().PtInRect(pt))
            return pCaption->IsClickable() ? pCaption : NULL;
    }
    return TileFromPoint(pt);
}

// The first match in display order wins. Hidden tiles and tiles with an empty rectangle are passed
// over, and ProbeTile relies on that to walk across gaps.
CZaraWinUITile* CZaraWinUITiles::TileFromPoint(const CZaraPoint& pt) const
{
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITile* pTile = m_lstDisplay.GetNext(pos);
        if (pTile->IsVisible() && !pTile->GetRect().IsRectEmpty() && pTile->GetRect().PtInRect(pt))
            return pTile;
    }
    return NULL;
}

// Visible means shown and given a rectangle, not necessarily scrolled into view, which is why the
// Home key calls EnsureVisible on the result.
CZaraWinUITile* CZaraWinUITiles::GetFirstVisibleTile() const
{
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITile* pTile = m_lstDisplay.GetNext(pos);
        if (pTile->IsVisible() && !pTile->GetRect().IsRectEmpty())
            return pTile;
    }
    return NULL;
}

CZaraWinUITile* CZaraWinUITiles::GetLastVisibleTile() const
{
    for (POSITION pos = m_lstDisplay.GetTailPosition(); pos != NULL;) {
        CZaraWinUITile* pTile = m_lstDisplay.GetPrev(pos);
        if (pTile->IsVisible() && !pTile->GetRect().IsRectEmpty())
            return pTile;
    }
    return NULL;
}

// ---- mouse

BOOL CZaraWinUITiles::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    // TRUE is returned when the scroll bar takes the press or a tile drag begins. Otherwise the
    // result is FALSE, although the object under the pointer is still remembered in m_pPressed for
    // OnMouseUp.
    if (IsPopupMenuOpen() || nButton != 0)
        return FALSE;
    // A drag position left from an earlier drag would make this press one.
    m_ptDrag = CZaraPoint(-1.0, -1.0);
    if (m_scrollBar.OnMouseDown(pt)) {
        m_pPressed = NULL;
        return TRUE;
    }
    m_pPressed = HitTestObject(pt);
    m_bDragMoved = FALSE;
    // With drag and drop on, each press on a tile starts a drag at once; OnMouseUp turns it back
    // into a click when the tile was not moved. The offset keeps the grabbed point under the
    // pointer: a tile at (100, 50) pressed at (130, 70) gives (30, 20), and a move to (200, 90)
    // then puts it at (170, 70).
    if (m_bDragAndDrop && IsTile(m_pPressed)) {
        m_ptDrag = m_pPressed->GetRect().TopLeft();
        m_ptDragOffset = CZaraPoint(pt.x - m_ptDrag.x, pt.y - m_ptDrag.y);
        ::SetCursor(::LoadCursorW(NULL, IDC_ARROW));
        return TRUE;
    }
    return FALSE;
}

void CZaraWinUITiles::OnMouseMove(const CZaraPoint& pt)
{
    if (IsPopupMenuOpen())
        return;
    // The scroll bar is asked first, for a thumb drag and then for plain movement, so that the
    // tiles do not change their highlight while it handles the pointer.
    if (m_scrollBar.OnDragThumb(pt)) {
        Redraw();
        return;
    }
    if (m_scrollBar.OnMouseMove(pt))
        return;
    // The hot object follows the pointer only outside a drag. During one, m_pHot stays as it was
    // before the press, and OnMouseUp compares it with m_pPressed.
    if (!IsDragging()) {
        CZaraWinUIBaseObject* pOld = m_pHot;
        m_pHot = HitTestObject(pt);
        if (pOld != m_pHot) {
            RedrawObject(pOld);
            RedrawObject(m_pHot);
        }
        return;
    }

    // Dragging outside the view scrolls one step for each mouse move: onward when the pointer is
    // past the right edge in a horizontal layout or past the bottom edge in a vertical one,
    // backward otherwise.
    if (!m_scrollBar.GetRect().IsRectEmpty() && !m_rect.PtInRect(pt))
        m_scrollBar.ScrollStep(m_bHorizontalLayout ? pt.x > m_rect.right : pt.y > m_rect.bottom);
    // The tile's own rectangle stays at its old place during the drag; only its size is used,
    // together with m_ptDrag, to find the area to repaint.
    const CZaraSize size = m_pPressed->GetRect().Size();
    // The old position is repainted before m_ptDrag changes and the new one after it, both with a
    // margin of 5 around the tile. Without the first, a trail of the dragged tile would remain.
    if (!RedrawRect(Inflated(CZaraRect(m_ptDrag, size), 5.0)))
        return;
    m_ptDrag = CZaraPoint(pt.x - m_ptDragOffset.x, pt.y - m_ptDragOffset.y);
    if (!RedrawRect(Inflated(CZaraRect(m_ptDrag, size), 5.0)))
        return;
    // The drag counts as moved once the pointer has left the tile's original rectangle, and it
    // stays so even if the pointer returns. Smaller movements still end as a click.
    if (!m_pPressed->GetRect().PtInRect(pt))
        m_bDragMoved = TRUE;
    if (m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL)
        m_pWndOwner->UpdateWindow();
}

void CZaraWinUITiles::OnMouseUp(int nButton, const CZaraPoint&)
{
    if (nButton != 0)
        return;
    // Read before FinishDrag, which resets both the drag position and m_bDragMoved.
    const BOOL bMoved = IsDragging() && m_bDragMoved;
    if (IsDragging())
        FinishDrag(m_bDragMoved);
    // A click needs the press and the release on the same object and no real drag in between.
    CZaraWinUIBaseObject* pClicked = m_pHot == m_pPressed && !bMoved ? m_pHot : NULL;
    // The mouse state is cleared before the click is delivered, because the click may open a view
    // or reach the application; pClicked alone carries the object on.
    m_pHot = m_pPressed = NULL;
    m_scrollBar.OnCancelMode();
    if (pClicked != NULL) {
        RedrawObject(pClicked);
        OnClickObject(pClicked);
    }
}

void CZaraWinUITiles::OnMouseLeave()
{
    m_scrollBar.OnMouseLeave();
    // Leaving the window does not end a drag; m_pPressed must survive, since OnMouseMove and
    // FinishDrag both take the tile from it.
    if (IsDragging())
        return;
    CZaraWinUIBaseObject* pHot = m_pHot;
    CZaraWinUIBaseObject* pPressed = m_pPressed;
    m_pHot = m_pPressed = NULL;
    RedrawObject(pHot);
    RedrawObject(pPressed);
}

void CZaraWinUITiles::OnCancelMode()
{
    // Comes before m_pPressed is cleared, as FinishDrag needs the tile to repaint the place where
    // it was being dragged.
    FinishDrag(FALSE);
    CZaraWinUIBaseObject* pHot = m_pHot;
    CZaraWinUIBaseObject* pPressed = m_pPressed;
    m_pHot = m_pPressed = NULL;
    m_scrollBar.OnCancelMode();
    RedrawObject(pHot);
    RedrawObject(pPressed);
}

BOOL CZaraWinUITiles::OnSetMouseCursor(const CZaraPoint& pt)
{
    // HitTestObject gives NULL for group captions that cannot be clicked, so the hand appears only
    // over something that reacts; the rest is left to the base class.
    if (!IsPopupMenuOpen() && HitTestObject(pt) != NULL) {
        ::SetCursor(g_globalData.GetHandCursor());
        return TRUE;
    }
    return CZaraBaseVisualObject::OnSetMouseCursor(pt);
}

BOOL CZaraWinUITiles::OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr)
{
    strToolTip.Empty();
    strDescr.Empty();
    if (IsPopupMenuOpen() || IsDragging())
        return FALSE;
    const CZaraWinUIBaseObject* pObject = HitTestObject(pt);
    if (pObject == NULL)
        return FALSE;
    // An object's own tooltip comes first. One that has only a description shows its name as the
    // tooltip with the description below it, and one with neither shows nothing.
    if (!pObject->GetToolTip().IsEmpty())
        strToolTip = pObject->GetToolTip();
    else if (!pObject->GetDescription().IsEmpty())
        strToolTip = pObject->GetName();
    else
        return FALSE;
    strDescr = pObject->GetDescription();
    return TRUE;
}

// ---- drag and drop

void CZaraWinUITiles::FinishDrag(BOOL bDrop)
{
    // Ends a drag by dropping the tile or by leaving it where it was. Only the drop path clears
    // m_pPressed and m_pHot; after the other paths the callers clear them.
    if (!IsDragging())
        return;
    if (!IsTile(m_pPressed)) {
        // Only a tile is ever dragged; anything else has no place to move to.
        m_ptDrag = CZaraPoint(-1.0, -1.0);
        m_bDragMoved = FALSE;
        return;
    }
    CZaraWinUITile* pTile = static_cast<CZaraWinUITile*>(m_pPressed);
    // Cancelled or never really moved: the display order stays, and both the dragged image's place
    // and the tile's own place are repainted.
    if (!bDrop || !m_bDragMoved) {
        if (!RedrawRect(CZaraRect(m_ptDrag, pTile->GetRect().Size())))
            return;
        m_ptDrag = CZaraPoint(-1.0, -1.0);
        m_bDragMoved = FALSE;
        RedrawObject(pTile);
        return;
    }

    // Taken out before the search, as the tile would otherwise be compared with itself and could
    // be found as its own nearest neighbour.
    m_lstDisplay.RemoveAt(m_lstDisplay.Find(pTile));
    POSITION posNearest = NULL;
    double dblBest = 0.0;
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        const POSITION posCur = pos;
        const CZaraWinUITile* t = m_lstDisplay.GetNext(pos);
        // A hidden tile has no place to drop next to.
        if (!t->IsVisible() || t->GetRect().IsRectEmpty())
            continue;
        // Distance is measured between top left corners. For a drop at (210, 0) and tiles at (100,
        // 0) and (200, 0) the distances are 110 and 10, so the second is chosen. On a tie the
        // earlier tile stays, because the comparison is strict.
        const double d = std::hypot(t->GetRect().left - m_ptDrag.x, t->GetRect().top - m_ptDrag.y);
        if (posNearest == NULL || d < dblBest) {
            posNearest = posCur;
            dblBest = d;
        }
    }
    if (posNearest != NULL) {
        const CZaraWinUITile* pNearest = m_lstDisplay.GetAt(posNearest);
        // The dropped tile joins its neighbour's group, so a drag can move a tile from one group
        // to another.
        pTile->SetGroup(pNearest->GetGroup(), TRUE);
        const CZaraRect& r = pNearest->GetRect();
        // The dragged tile's centre decides the side. In a horizontal layout a tile 100 wide
        // dropped at x 210 has its centre at 260; beside a neighbour centred at 250 it goes after
        // it, and dropped at x 190, with centre 240, before it.
        const BOOL bAfter = m_bHorizontalLayout
                                ? m_ptDrag.x + pTile->GetRect().Width() / 2.0 > r.CenterPoint().x
                                : m_ptDrag.y + pTile->GetRect().Height() / 2.0 > r.CenterPoint().y;
        if (bAfter)
            m_lstDisplay.InsertAfter(posNearest, pTile);
        else
            m_lstDisplay.InsertBefore(posNearest, pTile);
    } else {
        // Reached when no other tile is shown; the tile then keeps its group.
        m_lstDisplay.AddTail(pTile);
    }
    m_ptDrag = CZaraPoint(-1.0, -1.0);
    m_bDragMoved = FALSE;
    // Only m_lstDisplay has been reordered here. SaveState later copies that order into m_lstTiles
    // before writing it out.
    m_pPressed = m_pHot = NULL;
    SetDirty(TRUE, TRUE);
    EnsureVisible(pTile);
}

// ---- keyboard

void CZaraWinUITiles::SetFocusedObject(CZaraWinUIBaseObject* pObject)
{
    if (pObject == m_pFocused)
        return;
    CZaraWinUIBaseObject* pOld = m_pFocused;
    // Set before the repaints, so that the old object is already drawn without the focus and the
    // new one with it.
    m_pFocused = pObject;
    RedrawObject(pOld);
    RedrawObject(pObject);
    OnFocusedObjectChanged(pObject);
}

void CZaraWinUITiles::OnFocusedObjectChanged(CZaraWinUIBaseObject* pObject)
{
    if (!g_globalData.m_bEnableAccessibility || pObject == NULL || m_pWndOwner == NULL ||
        m_pWndOwner->GetSafeHwnd() == NULL)
        return;
    // The child ID is 0, meaning the tiles view itself, when the object is not among the visible
    // ones.
    g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pWndOwner->GetSafeHwnd(), OBJID_CLIENT, GetAccChildId(pObject));
}

CZaraWinUIBaseObject* CZaraWinUITiles::TabTarget()
{
    // The high bit says that the key is down at this moment.
    const BOOL bShift = (g_pfnTilesKeyState(VK_SHIFT) & 0x8000) != 0;
    if (m_pFocused == NULL)
        return GetFirstVisibleTile();

    if (IsTile(m_pFocused)) {
        // Tab goes from a tile to the caption of the next group, Shift+Tab to the caption of its
        // own group: from a tile in group 2 these are captions 3 and 2. Other tiles of the group
        // are skipped, as the arrow keys reach them.
        const int nGroup = static_cast<CZaraWinUITile*>(m_pFocused)->GetGroup() + (bShift ? 0 : 1);
        CZaraWinUITilesGroupCaption* pCaption = GetGroupCaption(nGroup);
        if (pCaption != NULL && pCaption->IsClickable()) {
            EnsureVisible(pCaption);
            return pCaption;
        }
        // With no clickable caption in that direction the caption buttons follow. Tab enters their
        // list at the tail and walks toward the head, Shift+Tab does the reverse.
        if (!m_lstCaptionButtons.IsEmpty())
            return bShift ? m_lstCaptionButtons.GetHead() : m_lstCaptionButtons.GetTail();
        return NULL;
    }
    if (CZaraWinUITilesGroupCaption* pCaption = DYNAMIC_DOWNCAST(CZaraWinUITilesGroupCaption, m_pFocused)) {
        // The counterpart of the step from a tile: Tab on caption 3 finds the first shown tile of
        // group 3, Shift+Tab the first one of group 2. If that group has no such tile, NULL leaves
        // the focus where it is.
        const int nGroup = pCaption->GetGroupID() - (bShift ? 1 : 0);
        for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
            CZaraWinUITile* pTile = m_lstDisplay.GetNext(pos);
            if (pTile->IsVisible() && !pTile->GetRect().IsRectEmpty() && pTile->GetGroup() == nGroup) {
                EnsureVisible(pTile);
                return pTile;
            }
        }
        return NULL;
    }
    // Whatever is neither a tile nor a group caption is looked up as a caption button. Find only
    // compares pointers, and an object missing from the list falls through to the first group or
    // tile.
    POSITION pos = m_lstCaptionButtons.Find(static_cast<CZaraWinUITilesCaptionButton*>(m_pFocused));
    if (pos != NULL) {
        if (bShift)
            m_lstCaptionButtons.GetNext(pos);
        else
            m_lstCaptionButtons.GetPrev(pos);
        if (pos != NULL)
            return m_lstCaptionButtons.GetAt(pos);
    }
    // Past either end of the buttons the walk goes on at the first group caption if that can be
    // clicked, else at the first shown tile.
    if (!m_lstGroupCaptions.IsEmpty() && m_lstGroupCaptions.GetHead()->IsClickable()) {
        EnsureVisible(m_lstGroupCaptions.GetHead());
        return m_lstGroupCaptions.GetHead();
    }
    CZaraWinUITile* pFirst = GetFirstVisibleTile();
    EnsureVisible(pFirst);
    return pFirst;
}

CZaraWinUIBaseObject* CZaraWinUITiles::ProbeTile(UINT nChar)
{
    // With nothing focused yet, any arrow key just picks the first shown tile.
    if (m_pFocused == NULL)
        return GetFirstVisibleTile();
    const double w = m_sizeSquare.cx;
    const double h = m_sizeSquare.cy;
    const BOOL bHorz = m_bHorizontalLayout;
    switch (nChar) {
    case VK_LEFT:
        // When the focused object lies within one square of the edge it is heading for, the view
        // is scrolled two steps first, so that the next tile has a chance to be on screen. Only
        // keys along the scrolling direction do this. With the area starting at 0 and squares 100
        // wide, an object at 80 scrolls and one at 150 does not.
        if (bHorz && m_rectTiles.left + w >= m_pFocused->GetRect().left) {
            m_scrollBar.ScrollStep(FALSE);
            m_scrollBar.ScrollStep(FALSE);
        }
        break;
    case VK_UP:
        if (!bHorz && m_rectTiles.top + h >= m_pFocused->GetRect().top) {
            m_scrollBar.ScrollStep(FALSE);
            m_scrollBar.ScrollStep(FALSE);
        }
        break;
    case VK_RIGHT:
        if (bHorz && m_rectTiles.right - w <= m_pFocused->GetRect().right) {
            m_scrollBar.ScrollStep(TRUE);
            m_scrollBar.ScrollStep(TRUE);
        }
        break;
    default:
        if (!bHorz && m_rectTiles.bottom - h <= m_pFocused->GetRect().bottom) {
            m_scrollBar.ScrollStep(TRUE);
            m_scrollBar.ScrollStep(TRUE);
        }
        break;
    }

    // Taken only after the scrolling, so that the walk starts from the rectangle the object has by
    // then.
    const CZaraRect& rf = m_pFocused->GetRect();
    double yRow = rf.CenterPoint().y;
    // The centre of a tile two squares high falls on the border between two rows. With h 100 and
    // the tile's top at 0 the centre is 100; taking off 50 gives 50, the middle of the upper row.
    if (bHorz && m_pFocused->IsLarge())
        yRow -= h / 2.0;
    // The middle of the object's first square, so that Up and Down from a wide tile follow its
    // left column.
    const double xColumn = rf.left + w / 2.0;
    // The focused tile itself does not count as a hit, and NULL makes the walk go on.
    auto probe = [&](double x, double y) -> CZaraWinUIBaseObject* {
        CZaraWinUITile* pTile = TileFromPoint(CZaraPoint(x, y));
        return pTile != m_pFocused ? pTile : NULL;
    };
    // A quarter square a step, and never less than a unit, so that the walk
    // reaches the view's edge whatever square it was given.
    const double dx = std::max(w / 4.0, 1.0);
    const double dy = std::max(h / 4.0, 1.0);
    CZaraWinUIBaseObject* pTarget = NULL;
    switch (nChar) {
    case VK_LEFT:
        // Starts one unit outside the object and stops at the first tile met. Empty places are
        // stepped over until the view's edge, where the result stays NULL and the focus does not
        // move.
        for (double x = rf.left - 1.0; x > m_rect.left && pTarget == NULL; x -= dx)
            pTarget = probe(x, yRow);
        break;
    case VK_UP:
        for (double y = rf.top - 1.0; y > m_rect.top && pTarget == NULL; y -= dy)
            pTarget = probe(xColumn, y);
        break;
    case VK_RIGHT:
        for (double x = rf.right + 1.0; x < m_rect.right && pTarget == NULL; x += dx)
            pTarget = probe(x, yRow);
        break;
    default:
        for (double y = rf.bottom + 1.0; y < m_rect.bottom && pTarget == NULL; y += dy)
            pTarget = probe(xColumn, y);
        break;
    }
    return pTarget;
}

BOOL CZaraWinUITiles::OnKeyboardDown(UINT nChar, UINT, UINT)
{
    // During a drag only Escape is taken, and it cancels the drag; moving the focus or clicking by
    // key waits until the tile is released.
    if (IsDragging()) {
        if (nChar != VK_ESCAPE)
            return FALSE;
        OnCancelMode();
        Redraw();
        return TRUE;
    }
    CZaraWinUIBaseObject* pTarget = NULL;
    switch (nChar) {
    case VK_TAB:
        pTarget = TabTarget();
        break;
    case VK_RETURN:
    case VK_SPACE:
        // The focused object may have been hidden since it got the focus, for instance by
        // OpenView; it must not be clickable by key then.
        if (m_pFocused != NULL && m_pFocused->IsVisible() && !m_pFocused->GetRect().IsRectEmpty())
            return OnClickObject(m_pFocused);
        return FALSE;
    case VK_END:
        pTarget = GetLastVisibleTile();
        EnsureVisible(pTarget);
        break;
    case VK_HOME:
        pTarget = GetFirstVisibleTile();
        EnsureVisible(pTarget);
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        pTarget = ProbeTile(nChar);
        break;
    default:
        return FALSE;
    }
    // FALSE reports that the key moved nothing, so a Tab with nowhere to go is not swallowed here.
    if (pTarget == NULL || pTarget == m_pFocused)
        return FALSE;
    SetFocusedObject(pTarget);
    return TRUE;
}

// ---- clicks and views

BOOL CZaraWinUITiles::OnClickObject(CZaraWinUIBaseObject* pObject)
{
    // The common end of mouse clicks, Enter and Space, and accDoDefaultAction. NULL is allowed and
    // gives FALSE, which the callers rely on.
    if (pObject == NULL)
        return FALSE;
    if (IsTile(pObject)) {
        OnClickTile(static_cast<CZaraWinUITile*>(pObject));
        return TRUE;
    }
    if (pObject->IsKindOf(RUNTIME_CLASS(CZaraWinUITilesGroupCaption))) {
        OnClickGroupCaption(static_cast<CZaraWinUITilesGroupCaption*>(pObject));
        return TRUE;
    }
    if (pObject->IsKindOf(RUNTIME_CLASS(CZaraWinUITilesCaptionButton))) {
        OnClickCaptionButton(static_cast<CZaraWinUITilesCaptionButton*>(pObject));
        return TRUE;
    }
    return FALSE;
}

void CZaraWinUITiles::OnClickTile(CZaraWinUITile* pTile)
{
    // Notifications go to the owner of the hosting window. Without a live one the click does
    // nothing at all, not even open the tile's view.
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL || m_pWndOwner->GetOwner() == NULL ||
        m_pWndOwner->GetOwner()->GetSafeHwnd() == NULL)
        return;
    // A click moves the focus only when some object already has it; using the mouse alone does not
    // make a focused object appear.
    if (m_pFocused != NULL && m_pFocused != pTile)
        SetFocusedObject(pTile);
    if (pTile->GetViewClass() != NULL)
        OpenView(pTile);
    else
        NotifyOwnerOfOwner(ZARA_ON_CLICK_WINUI_UI_TILE, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pTile), FALSE);
}

void CZaraWinUITiles::OnClickGroupCaption(CZaraWinUITilesGroupCaption* pCaption)
{
    NotifyOwnerOfOwner(ZARA_ON_CLICK_WINUI_GROUP_CAPTION, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pCaption),
                FALSE);
}

void CZaraWinUITiles::OnClickCaptionButton(CZaraWinUITilesCaptionButton* pButton)
{
    if (pButton->IsKindOf(RUNTIME_CLASS(CZaraWinUITilesNavigationButton))) {
        // With a view open the back button closes it; only without one is the press reported to
        // the application.
        if (m_pWndView != NULL && m_pWndView->GetSafeHwnd() != NULL)
            CloseView();
        else
            NotifyOwnerOfOwner(ZARA_ON_CLICK_WINUI_NAV_BACK_BUTTON, static_cast<WPARAM>(GetID()), 0, FALSE);
        return;
    }
    if (pButton->GetViewClass() != NULL)
        OpenView(pButton);
    else
        NotifyOwnerOfOwner(ZARA_ON_CLICK_WINUI_CAPTION_BUTTON, static_cast<WPARAM>(GetID()),
                    reinterpret_cast<LPARAM>(pButton), FALSE);
}

void CZaraWinUITiles::OpenView(CZaraWinUIBaseObject* pObject)
{
    if (pObject == NULL)
        return;
    if (m_pWndView != NULL) {
        // Asking again for the view already open changes nothing. Any other request destroys the
        // old view window and frees its object first, since m_pWndView holds just one.
        if (m_pWndView->GetSafeHwnd() != NULL && pObject == m_pViewOwner)
            return;
        if (m_pWndView->GetSafeHwnd() != NULL)
            m_pWndView->DestroyWindow();
        delete m_pWndView;
        m_pWndView = NULL;
    }
    m_pViewOwner = NULL;
    m_pWndView = pObject->CreateView();
    // If no view window comes about, m_pViewOwner stays NULL and the steps below, such as hiding
    // the tiles, are not taken.
    if (m_pWndView == NULL || m_pWndView->GetSafeHwnd() == NULL)
        return;
    m_pViewOwner = pObject;
    // Remembered for CloseView, which gives the focus back only if the object had it when its view
    // opened.
    m_bViewOwnerWasFocused = pObject == m_pFocused;
    for (POSITION pos = m_lstTiles.GetHeadPosition(); pos != NULL;)
        m_lstTiles.GetNext(pos)->SetVisible(FALSE);
    // A tiles view without a caption does not gain one. Otherwise the view's title is shown, or
    // the object's name when the title is empty: an object named Mail with no view title puts Mail
    // there.
    if (!m_strCaption.IsEmpty())
        m_strCaption = pObject->GetViewTitle().IsEmpty() ? pObject->GetName() : pObject->GetViewTitle();
    EnableNavigationBackButton(TRUE, NULL);
    m_pWndView->SetFocus();
    // Has to be made before the notification. Once IsGone says yes, this object no longer exists
    // and no member may be touched.
    CZaraAliveCheck alive(m_lifeline);
    NotifyOwnerOfOwner(ZARA_ON_CREATE_WINUI_VIEW, 0, reinterpret_cast<LPARAM>(m_pWndView), TRUE);
    // The application's handler may have closed the view, emptied the tiles
    // or closed the whole control.
    if (alive.IsGone())
        return;
    // Looked at again because the handler may have closed the view, leaving m_pWndView NULL.
    if (m_pWndView != NULL && m_pWndView->GetSafeHwnd() != NULL)
        m_pWndView->ShowWindow(SW_SHOWNOACTIVATE);
    SetDirty(TRUE, TRUE);
}

void CZaraWinUITiles::CloseView()
{
    if (m_pWndView != NULL && m_pWndView->GetSafeHwnd() != NULL) {
        m_pWndView->DestroyWindow();
        delete m_pWndView;
        m_pWndView = NULL;
    }
    // The tiles must be shown again before the focus is returned below, since GetAccChildId gives
    // 0 for a hidden object and the focus change would be announced for the wrong element.
    for (POSITION pos = m_lstTiles.GetHeadPosition(); pos != NULL;)
        m_lstTiles.GetNext(pos)->SetVisible(TRUE);
    m_strCaption = m_strSavedCaption;
    EnableNavigationBackButton(FALSE);
    CZaraAliveCheck alive(m_lifeline);
    NotifyOwnerOfOwner(ZARA_ON_CLOSE_WINUI_VIEW, 0, 0, TRUE);
    // The application's handler may close the whole control.
    if (alive.IsGone())
        return;
    const BOOL bWasFocused = m_bViewOwnerWasFocused;
    // m_pViewOwner is still needed here and is cleared only afterwards; the scrolling into view
    // comes last, after the layout has been marked dirty.
    if (bWasFocused)
        SetFocusedObject(m_pViewOwner);
    m_pViewOwner = NULL;
    SetDirty(TRUE, TRUE);
    if (bWasFocused) {
        EnsureVisible(m_pFocused);
        m_bViewOwnerWasFocused = FALSE;
    }
}

// ---- accessibility

int CZaraWinUITiles::GetAccChildId(const CZaraWinUIBaseObject* pObject) const
{
    if (pObject == NULL || !pObject->IsVisible())
        return 0;
    // An open view window takes child ID 1 and pushes the objects up by one. The third entry of
    // m_lstVisible is child 3 without a view and child 4 with one.
    const int nFirst = m_pWndView != NULL && m_pWndView->GetSafeHwnd() != NULL ? 2 : 1;
    int n = nFirst;
    for (POSITION pos = m_lstVisible.GetHeadPosition(); pos != NULL; ++n) {
        if (m_lstVisible.GetNext(pos) == pObject)
            return n;
    }
    // 0 equals CHILDID_SELF, so a hidden or unlisted object is reported as the tiles view itself.
    return 0;
}

CZaraWinUIBaseObject* CZaraWinUITiles::GetAccChildObject(int nID) const
{
    const int nFirst = m_pWndView != NULL && m_pWndView->GetSafeHwnd() != NULL ? 2 : 1;
    // The reverse of GetAccChildId: with a view open ID 4 gives index 2. ID 1 then gives -1 and
    // NULL, because the view window is not one of the objects.
    const int nIndex = nID - nFirst;
    if (nIndex < 0 || nIndex >= static_cast<int>(m_lstVisible.GetCount()))
        return NULL;
    return m_lstVisible.GetAt(m_lstVisible.FindIndex(nIndex));
}

namespace {

// CHILDID_SELF is 0 and stands for the tiles view as a whole.
BOOL IsTilesSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }

}  // namespace

HRESULT CZaraWinUITiles::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = static_cast<long>(m_lstVisible.GetCount()) +
                      (m_pWndView != NULL && m_pWndView->GetSafeHwnd() != NULL ? 1 : 0);
    return S_OK;
}

HRESULT CZaraWinUITiles::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // Only the view window is an accessible object of its own. For tiles, captions and buttons
    // S_FALSE tells the client to ask this object about them by child ID.
    if (varChild.lVal != 1 || m_pWndView == NULL || m_pWndView->GetSafeHwnd() == NULL)
        return S_FALSE;
    return ::AccessibleObjectFromWindow(m_pWndView->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(ppdispChild));
}

HRESULT CZaraWinUITiles::get_accName(VARIANT varChild, BSTR* pszName)
{
    // The getters here share one pattern: a missing result pointer or an ID that is not VT_I4
    // gives E_INVALIDARG, and an ID without an object S_FALSE. The caller frees the strings handed
    // out, as COM requires.
    if (pszName == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CString str;
    if (IsTilesSelf(varChild)) {
        str = m_strCaption;
        // The name falls back from the caption to the window text and then to a fixed word, so the
        // tiles view is never nameless.
        if (str.IsEmpty() && m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL)
            m_pWndOwner->GetWindowText(str);
        if (str.IsEmpty())
            str = _T("WinUITiles");
    } else {
        const CZaraWinUIBaseObject* pObject = GetAccChildObject(varChild.lVal);
        if (pObject == NULL)
            return S_FALSE;
        str = pObject->GetAccName();
    }
    *pszName = str.AllocSysString();
    return S_OK;
}

HRESULT CZaraWinUITiles::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    const CZaraWinUIBaseObject* pObject = IsTilesSelf(varChild) ? NULL : GetAccChildObject(varChild.lVal);
    if (pObject == NULL)
        return S_FALSE;
    CString str = pObject->GetAccValue() != NULL ? pObject->GetAccValue() : _T("");
    // The badge number stands in for a missing value: 5 is read as "5" and 0 as "0", while a
    // negative number gives no value.
    if (str.IsEmpty() && IsTile(pObject) && static_cast<const CZaraWinUITile*>(pObject)->GetBadgeNumber() >= 0)
        str.Format(_T("%d"), static_cast<const CZaraWinUITile*>(pObject)->GetBadgeNumber());
    if (str.IsEmpty())
        return S_FALSE;
    *pszValue = str.AllocSysString();
    return S_OK;
}

HRESULT CZaraWinUITiles::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CString str;
    if (IsTilesSelf(varChild)) {
        str = _T("WinUITiles Table");
    } else {
        const CZaraWinUIBaseObject* pObject = GetAccChildObject(varChild.lVal);
        if (pObject == NULL || pObject->GetAccDescription() == NULL)
            return S_FALSE;
        str = pObject->GetAccDescription();
    }
    if (str.IsEmpty())
        return S_FALSE;
    *pszDescription = str.AllocSysString();
    return S_OK;
}

HRESULT CZaraWinUITiles::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    long nRole = ROLE_SYSTEM_TABLE;
    if (!IsTilesSelf(varChild)) {
        const CZaraWinUIBaseObject* pObject = GetAccChildObject(varChild.lVal);
        if (pObject == NULL)
            return S_FALSE;
        nRole = pObject->GetAccRole();
    }
    pvarRole->vt = VT_I4;
    pvarRole->lVal = nRole;
    return S_OK;
}

HRESULT CZaraWinUITiles::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    long nState = 0;
    if (!IsTilesSelf(varChild)) {
        const CZaraWinUIBaseObject* pObject = GetAccChildObject(varChild.lVal);
        if (pObject == NULL)
            return S_FALSE;
        nState = pObject->GetAccState();
    }
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CZaraWinUITiles::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    const CZaraWinUIBaseObject* pObject = IsTilesSelf(varChild) ? NULL : GetAccChildObject(varChild.lVal);
    if (pObject == NULL || pObject->GetAccDefaultAction() == NULL)
        return S_FALSE;
    *pszDefaultAction = ::SysAllocString(pObject->GetAccDefaultAction());
    return S_OK;
}

HRESULT CZaraWinUITiles::accSelect(long flagsSelect, VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // The flags are compared whole, so a combination of several gives S_FALSE. Taking the
    // selection is treated like taking the focus, as objects have no selection of their own here.
    if ((flagsSelect != SELFLAG_TAKEFOCUS && flagsSelect != SELFLAG_TAKESELECTION) || IsTilesSelf(varChild))
        return S_FALSE;
    CZaraWinUIBaseObject* pObject = GetAccChildObject(varChild.lVal);
    if (pObject == NULL)
        return S_FALSE;
    SetFocusedObject(pObject);
    return S_OK;
}

HRESULT CZaraWinUITiles::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return S_FALSE;
    CRect rect;
    if (IsTilesSelf(varChild)) {
        m_pWndOwner->GetWindowRect(rect);
    } else {
        const CZaraWinUIBaseObject* pObject = GetAccChildObject(varChild.lVal);
        if (pObject == NULL)
            return S_FALSE;
        // Object rectangles are relative to the window's client area, while clients expect screen
        // coordinates.
        rect = CRect(pObject->GetRect().ToRect());
        m_pWndOwner->ClientToScreen(rect);
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CZaraWinUITiles::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    // Set first, so that each later failure leaves the caller an empty variant.
    pvarChild->vt = VT_EMPTY;
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return S_FALSE;
    const HWND hwnd = ::WindowFromPoint(CPoint(xLeft, yTop));
    if (hwnd == m_pWndOwner->GetSafeHwnd()) {
        CPoint pt(xLeft, yTop);
        m_pWndOwner->ScreenToClient(&pt);
        pvarChild->vt = VT_I4;
        // A point on no object gives 0, that is the tiles view itself, which is still a hit.
        pvarChild->lVal = GetAccChildId(HitTestObject(CZaraPoint(pt.x, pt.y)));
        return S_OK;
    }
    if (m_pWndView != NULL && hwnd != NULL && hwnd == m_pWndView->GetSafeHwnd()) {
        IDispatch* pDisp = NULL;
        const HRESULT hr = ::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                        reinterpret_cast<void**>(&pDisp));
        if (FAILED(hr))
            return hr;
        pvarChild->vt = VT_DISPATCH;
        // The reference obtained above passes to the caller with the variant and is therefore not
        // released here.
        pvarChild->pdispVal = pDisp;
        return S_OK;
    }
    return S_FALSE;
}

HRESULT CZaraWinUITiles::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // Self becomes NULL, which OnClickObject refuses, so S_OK is returned only for a child that
    // was really clicked, with the same effects as a mouse click.
    CZaraWinUIBaseObject* pObject = IsTilesSelf(varChild) ? NULL : GetAccChildObject(varChild.lVal);
    return OnClickObject(pObject) ? S_OK : S_FALSE;
}
