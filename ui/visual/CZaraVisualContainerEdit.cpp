// The container's edit mode: selection, rubber band, handle drags and drops
// with grid snapping and Ctrl-copies, new objects drawn with the mouse, and
// arrow-key moves.

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <vector>

#include "CZaraAliveCheck.h"
#include "CZaraBaseVisualObject.h"
#include "CZaraEllipse.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"
#include "ZaraVisualContainerPoints.h"

using zara::visualcontainer::IsSet;
using zara::visualcontainer::kNoPoint;

namespace {

const double kSelectionRoom = 4.0;  // handles stand out of the rectangle

// The comparison is exact on purpose of its use: the drag code asks whether the drag start is
// still the very point of the press, not whether it is near it.
BOOL SamePoint(const CZaraPoint& a, const CZaraPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Rounds toward zero: 3.9 becomes 3 and -3.9 becomes -3.
double Trunc(double v) { return std::trunc(v); }

// The multiple of the step nearer to v (the lower one on a tie); without a
// step the value is only truncated.
double NearestOnGrid(double v, int nStep)
{
    // A coordinate past what an integer holds is on no grid line of ours.
    const double kIntegral = 4.0e18;
    // The negated comparison also catches NaN. Converting such a value to long long below would be
    // undefined.
    if (nStep <= 0 || !(std::fabs(v) < kIntegral))
        return Trunc(v);
    // The integer division finds the grid line at or below a positive v. With v = 13 and a step of
    // 5, b is 10; 15 is 2 away and 10 is 3 away, so 15 is returned. For 12.5 both are 2.5 away and
    // the strict < keeps 10.
    const double b = static_cast<double>(nStep) * static_cast<double>(static_cast<long long>(v) / nStep);
    return (b + nStep) - v < v - b ? b + nStep : b;
}

// One axis of a snap: the moved edges go to the grid, the others are
// truncated; a move keeps the extent.
void SnapAxis(double& dLow, double& dHigh, int nStep, BOOL bMoveLow, BOOL bMoveHigh)
{
    // Taken before either edge changes, since the move case rebuilds the high edge from it.
    const double dExtent = dHigh - dLow;
    // Both edges moving means the object is moved, not resized. With edges 13 and 33 and a step of
    // 5, the low edge snaps to 15 and the high edge follows to 35, so the extent of 20 is kept.
    if (bMoveLow && bMoveHigh) {
        dLow = NearestOnGrid(dLow, nStep);
        dHigh = dLow + Trunc(dExtent);
        dLow = Trunc(dHigh - dExtent);
    } else if (bMoveLow) {
        dLow = NearestOnGrid(dLow, nStep);
        dHigh = Trunc(dHigh);
    } else if (bMoveHigh) {
        dLow = Trunc(dLow);
        dHigh = NearestOnGrid(dHigh, nStep);
    } else {
        dLow = Trunc(dLow);
        dHigh = Trunc(dHigh);
    }
}

// A grid step in whole device units, held to what an int holds; a step
// that is not a positive number is none.
int WholeGridStep(double dblStep)
{
    // Written as a negation so that NaN is refused too. Steps between 0 and 1 also give 0, which
    // makes NearestOnGrid truncate only; 2.7 gives a step of 2.
    if (!(dblStep >= 1.0))
        return 0;
    // Converting a double beyond the range of int is undefined, hence the cap.
    return dblStep < static_cast<double>(INT_MAX) ? static_cast<int>(dblStep) : INT_MAX;
}

// IDC_CROSS is a shared system cursor, so the handle must not be destroyed.
void SetCrossCursor() { ::SetCursor(::LoadCursor(NULL, IDC_CROSS)); }

}  // namespace

// ---- selection

void CZaraVisualContainer::Select(CZaraBaseVisualObject* pObject, BOOL bAdditive)
{
    if (pObject == NULL)
        return;
    // There are three cases. An unselected object is selected, a selected one is dropped from the
    // selection when bAdditive is set, and a selected one without bAdditive leaves everything as
    // it is, so that a group can be pressed and dragged together.
    if (!pObject->IsSelected()) {
        // The single-selection option overrides bAdditive: the old selection goes in either case.
        if (!bAdditive || (m_dwEditFlags & EDIT_OPTION_SINGLE_SELECTION) != 0) {
            // The old selection is repainted at once: the paint may close
            // the view or remove the object.
            CZaraAliveCheck alive(m_lifeline);
            CZaraAliveCheck objectAlive(pObject->GetLifeline());
            // An object may be selected without being in the container. Only one that was in it
            // and has been removed during the repaint is given up.
            const BOOL bWasIn = IndexOf(pObject) >= 0;
            ClearSelection(TRUE);
            if (alive.IsGone() || objectAlive.IsGone() || (bWasIn && IndexOf(pObject) < 0))
                return;
        }
        // The object's own flag and m_lstSel must change together: painting relies on the objects,
        // while drags and key moves walk the list.
        pObject->SetSelected(TRUE);
        m_lstSel.AddTail(pObject);
    } else if (bAdditive) {
        pObject->SetSelected(FALSE);
        RemoveFromSelection(pObject);
    }
}

void CZaraVisualContainer::ClearSelection(BOOL bRedraw)
{
    if (!m_bIsEditMode)
        return;
    // Goes over all objects rather than m_lstSel, so a flag set without a list entry is cleared as
    // well.
    for (int i = 0; i < GetCount(); ++i) {
        CZaraBaseVisualObject* pObject = m_arObjects[i];
        const BOOL bWasSelected = pObject->IsSelected();
        pObject->SetSelected(FALSE);
        if (bWasSelected && !pObject->GetRect().IsRectEmpty()) {
            CZaraRect rect = pObject->GetRect();
            // The handles reach beyond the rectangle; without the extra room their outer parts
            // would stay on the screen.
            rect.InflateRect(CZaraSize(kSelectionRoom, kSelectionRoom));
            pObject->InvalidateRect(rect);
        }
    }
    m_lstSel.RemoveAll();
    // UpdateWindow paints at once instead of waiting for the message loop. Code of the owner can
    // run in that paint, so no member is touched afterwards and callers that go on hold a
    // CZaraAliveCheck.
    if (bRedraw && m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL)
        m_pWndOwner->UpdateWindow();
}

void CZaraVisualContainer::RemoveFromSelection(CZaraBaseVisualObject* pObject)
{
    POSITION pos = m_lstSel.Find(pObject);
    // An object that is not in the list is ignored.
    if (pos != NULL)
        m_lstSel.RemoveAt(pos);
}

CZaraBaseVisualObject* CZaraVisualContainer::GetSelectedAt(int nPosition) const
{
    if (nPosition < 0)
        return NULL;
    // Positions follow the order of selection, because Select appends at the tail. A position past
    // the end gives NULL.
    POSITION pos = m_lstSel.FindIndex(nPosition);
    return pos != NULL ? m_lstSel.GetAt(pos) : NULL;
}

BOOL CZaraVisualContainer::AddCopy(CZaraBaseVisualObject* pSource, const CZaraRect& rect)
{
    if (pSource == NULL)
        return FALSE;
    // CreateCopy is preferred. When it gives nothing, a default object of the same runtime class
    // is made instead, which shares only the class and the rectangle set below with its source.
    CZaraBaseVisualObject* pCopy = pSource->CreateCopy();
    if (pCopy == NULL) {
        CObject* pNew = pSource->GetRuntimeClass()->CreateObject();
        if (pNew == NULL)
            return FALSE;
        // The check must come before the static_cast, which would accept any CObject unchecked.
        if (!pNew->IsKindOf(RUNTIME_CLASS(CZaraBaseVisualObject))) {
            delete pNew;
            return FALSE;
        }
        pCopy = static_cast<CZaraBaseVisualObject*>(pNew);
    }
    pCopy->SetRect(rect, FALSE);
    // A refused copy that its owner or the container's end already deleted
    // is not deleted again.
    CZaraAliveCheck copyAlive(pCopy->GetLifeline());
    // After a successful Add the container has the copy, and this function must not delete it.
    if (!Add(pCopy, TRUE)) {
        if (copyAlive.IsAlive())
            delete pCopy;
        return FALSE;
    }
    return TRUE;
}

// ---- geometry of drags

void CZaraVisualContainer::CheckMinSize(const CZaraRect& rectPrev, CZaraRect& rect, CZaraSize sizeMin,
                                        BOOL bAtLeastOne)
{
    // One zero side is enough to replace both: a minimum of 0 by 20 becomes 1 by 1, so a shape
    // cannot collapse to nothing.
    if (bAtLeastOne && (sizeMin.cx == 0.0 || sizeMin.cy == 0.0))
        sizeMin = CZaraSize(1.0, 1.0);
    // The absolute values let a flipped rectangle with a negative width pass. If one side is too
    // small the whole rectangle goes back to rectPrev, including a side that was long enough.
    if (std::fabs(rect.Width()) < sizeMin.cx || std::fabs(rect.Height()) < sizeMin.cy)
        rect = rectPrev;
}

void CZaraVisualContainer::MoveTrackers(const CZaraPoint& pt)
{
    // Hit code 0 means that no object was grabbed, as with a rubber band or a newly drawn object.
    if (m_nDragHitCode == 0 || !IsSet(m_ptDragStart))
        return;
    // These are steps since the last call, not since the press: OnEditMouseMove advances
    // m_ptDragStart after each one.
    double dx = pt.x - m_ptDragStart.x;
    double dy = pt.y - m_ptDragStart.y;
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != NULL;) {
        CZaraBaseVisualObject* pObject = m_lstSel.GetNext(pos);
        // Only the tracker rectangle follows the mouse; the object keeps its own rectangle until
        // OnEditMouseUp applies the drop.
        CZaraRect r = pObject->GetTrackerRect();
        const BOOL bProportional = (pObject->GetEditFlags() & CZaraBaseVisualObject::EDIT_KEEP_ASPECT) != 0;
        if (bProportional && m_nDragHitCode != HTCAPTION) {
            if (m_nDragHitCode == HTTOPLEFT || m_nDragHitCode == HTBOTTOMRIGHT) {
                // On this diagonal both sides take the larger movement: dx = 8 and dy = 3 give 8
                // for both.
                if (std::fabs(dy) < std::fabs(dx))
                    dy = dx;
                else
                    dx = dy;
            } else if (m_nDragHitCode == HTTOPRIGHT || m_nDragHitCode == HTBOTTOMLEFT) {
                // On the other diagonal the deltas need opposite signs for width and height to
                // change alike: dx = 8 and dy = -3 become 3 and -3.
                if (std::fabs(dy) <= std::fabs(dx))
                    dx = -dy;
                else
                    dy = -dx;
            }
        }
        switch (m_nDragHitCode) {
        case HTCAPTION: r.OffsetRect(dx, dy); break;
        case HTLEFT:
            // A proportional object dragged by an edge changes its other extent by the same
            // amount. With dx = -5 the left edge moves out by 5 and the bottom goes down by 5.
            r.left += dx;
            if (bProportional)
                r.bottom -= dx;
            break;
        case HTRIGHT:
            r.right += dx;
            if (bProportional)
                r.bottom += dx;
            break;
        case HTTOP:
            r.top += dy;
            // With dy = -5 the height grows by 5 and the right edge moves out by 5.
            if (bProportional)
                r.right -= dy;
            break;
        case HTTOPLEFT:
            r.left += dx;
            r.top += dy;
            break;
        case HTTOPRIGHT:
            r.right += dx;
            r.top += dy;
            break;
        case HTBOTTOM:
            r.bottom += dy;
            if (bProportional)
                r.right += dy;
            break;
        case HTBOTTOMLEFT:
            r.left += dx;
            r.bottom += dy;
            break;
        case HTBOTTOMRIGHT:
            r.right += dx;
            r.bottom += dy;
            break;
        default: break;
        }
        CZaraSize sizeMin;
        pObject->GetDefaultSize(sizeMin);
        // The tracker rectangle from before this step is the fallback, so a step that goes below
        // the minimum size is dropped and the handles stay where they were.
        CheckMinSize(pObject->GetTrackerRect(), r, sizeMin, TRUE);
        pObject->BuildTrackers(r);
    }
}

BOOL CZaraVisualContainer::SnapToGrid(CZaraRect& rect)
{
    const DWORD dwSnap = EDIT_OPTION_GRID | EDIT_OPTION_SNAP_TO_GRID;
    // Both flags are needed: a hidden grid does not snap, and neither does a visible one without
    // the snap option.
    if ((m_dwEditFlags & dwSnap) != dwSnap)
        return FALSE;
    const int sx = WholeGridStep(m_sizeGrid.cx * m_sizeScaleRatio.cx);
    const int sy = WholeGridStep(m_sizeGrid.cy * m_sizeScaleRatio.cy);
    const CZaraRect rectOld = rect;
    // The hit code tells which edges the user moved. HTRIGHT sends only the right edge to the grid
    // and truncates the other three; HTCAPTION matches none of the tests below, so both edges of
    // each axis move.
    const int c = m_nDragHitCode;

    const BOOL bLeftOnly = c == HTLEFT || c == HTTOPLEFT || c == HTBOTTOMLEFT;
    const BOOL bRightOnly = c == HTRIGHT || c == HTTOPRIGHT || c == HTBOTTOMRIGHT;
    const BOOL bNoHorz = c == HTTOP || c == HTBOTTOM;
    SnapAxis(rect.left, rect.right, sx, !bNoHorz && !bRightOnly, !bNoHorz && !bLeftOnly);

    const BOOL bTopOnly = c == HTTOP || c == HTTOPLEFT || c == HTTOPRIGHT;
    const BOOL bBottomOnly = c == HTBOTTOM || c == HTBOTTOMLEFT || c == HTBOTTOMRIGHT;
    const BOOL bNoVert = c == HTLEFT || c == HTRIGHT;
    SnapAxis(rect.top, rect.bottom, sy, !bNoVert && !bBottomOnly, !bNoVert && !bTopOnly);

    // TRUE only when a coordinate changed, so a rectangle already on the grid counts as not
    // snapped.
    return rect != rectOld;
}

// ---- drawing

void CZaraVisualContainer::DrawSelection(CZaraGraphicsManager* pGM)
{
    if (!m_bIsEditMode || pGM == NULL)
        return;
    for (int i = 0; i < GetCount(); ++i)
        m_arObjects[i]->DrawTracker(pGM, m_brSelOutline, m_brSelFill);
}

void CZaraVisualContainer::DrawRubberBand(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    if (pGM == NULL)
        return;
    // Normalised, so that a band dragged up or left is drawn by every back end.
    const CZaraRect r = rect.Normalized();
    // The fill goes first, or it would cover the outline.
    pGM->FillRectangle(r, m_brSelFill);
    pGM->DrawRectangle(r, m_brSelOutline, 1.0);
}

void CZaraVisualContainer::OnDrawGrid(CZaraGraphicsManager* pGM)
{
    // Style 0 draws lines, other styles draw dots, each with its own brush; an empty brush turns
    // the grid off.
    const CZaraBrush& br = m_nGridStyle != 0 ? m_brGridDots : m_brGrid;
    if (pGM == NULL || br.IsEmpty())
        return;
    // The mean scale serves as line width and dot radius and scales the container's rectangle,
    // while the steps use the scale of their own axis.
    const double dblWidth = MeanScale();
    double dx = m_sizeGrid.cx * m_sizeScaleRatio.cx;
    double dy = m_sizeGrid.cy * m_sizeScaleRatio.cy;
    // A grid without a positive step has no lines to draw.
    if (!(dx > 0.0) || !(dy > 0.0))
        return;
    // Lines closer than a device pixel cannot be told apart, and a tiny step
    // would draw without end: one pixel apart at the least.
    dx = std::max(dx, 1.0);
    dy = std::max(dy, 1.0);
    const CZaraRect r(m_rect.left * dblWidth, m_rect.top * dblWidth, m_rect.right * dblWidth,
                      m_rect.bottom * dblWidth);
    if (m_nGridStyle == 0) {
        // Lines begin one step inside and stop before the far edge. From 0 to 100 with a step of
        // 25 they fall at 25, 50 and 75.
        for (double x = r.left + dx; x < r.right; x += dx)
            pGM->DrawLineXY(x, r.top, x, r.bottom, br, dblWidth);
        for (double y = r.top + dy; y < r.bottom; y += dy)
            pGM->DrawLineXY(r.left, y, r.right, y, br, dblWidth);
        return;
    }
    // Dots include both edges, so the same range gives 0, 25, 50, 75 and 100.
    for (double x = r.left; x <= r.right; x += dx) {
        for (double y = r.top; y <= r.bottom; y += dy)
            pGM->FillEllipse(CZaraEllipse(CZaraPoint(x, y), dblWidth, dblWidth), br);
    }
}

// ---- mouse

BOOL CZaraVisualContainer::OnEditMouseDown(int nButton, const CZaraPoint& pt)
{
    if (!m_bIsEditMode)
        return FALSE;
    CZaraBaseVisualObject* pObject = HitTestObject(pt);
    // Only button 0 starts a drag. The others answer FALSE, so the caller can go on with them.
    if (nButton != 0) {
        if (nButton == 1 && pObject == NULL) {
            ClearSelection(TRUE);
            FireSelectionChanged();
        }
        return FALSE;
    }

    // Stays 0 unless an object is grabbed below; the move and release handlers read 0 as a rubber
    // band or a new object.
    m_nDragHitCode = 0;
    BOOL bSelChanged = FALSE;
    // A repaint is made at once: an object drawn may tell the owner, who may
    // close the view. FALSE then, as for an object gone.
    CZaraAliveCheck alive(m_lifeline);
    if (pObject == NULL || m_bAddNewObjectMode) {
        const int nCount = GetSelectedCount();
        ClearSelection(TRUE);
        if (alive.IsGone())
            return FALSE;
        bSelChanged = nCount != GetSelectedCount();
        // With single selection there is no rubber band, so this returns before m_ptDragStart is
        // set and the following moves are ignored.
        if ((m_dwEditFlags & EDIT_OPTION_SINGLE_SELECTION) != 0 && !m_bAddNewObjectMode) {
            Redraw();
            if (alive.IsAlive())
                FireSelectionChanged();
            return FALSE;
        }
    } else {
        // With the Ctrl-copy option a press on a selected object must not toggle it, because Ctrl
        // then means copying on the drop and the object has to stay selected for that.
        if ((m_dwEditFlags & EDIT_OPTION_CTRL_COPY) == 0 || !pObject->IsSelected()) {
            const BOOL bWasSelected = pObject->IsSelected();
            CZaraAliveCheck objectAlive(pObject->GetLifeline());
            Select(pObject, IsContainerKeyDown(VK_CONTROL));
            if (alive.IsGone())
                return FALSE;
            if (objectAlive.IsGone())
                return TRUE;
            bSelChanged = bWasSelected != pObject->IsSelected();
            pObject->Redraw();
            if (alive.IsGone())
                return FALSE;
            // TRUE, since the press was used although its object is gone; FALSE is kept for a
            // container that no longer exists.
            if (objectAlive.IsGone())
                return TRUE;
        }
        // The code says which handle was hit, or HTCAPTION for a move of the whole object.
        m_nDragHitCode = pObject->HitTest(pt);
    }

    // Setting the start point arms the drag: OnEditMouseMove and OnEditMouseUp do nothing more
    // than leave while it is unset.
    m_ptDragStart = pt;
    m_ptDragCurr = pt;
    if (m_bAddNewObjectMode) {
        // A new object left over from a drawing that was not finished is still owned here and
        // would leak if it were overwritten.
        delete m_pNewObject;
        m_pNewObject = CreateNewObject(pt);
        if (m_pNewObject != NULL)
            m_pNewObject->SetRect(CZaraRect(pt.x, pt.y, pt.x + 1.0, pt.y + 1.0), FALSE);
    }
    Redraw();
    if (alive.IsGone())
        return FALSE;
    // The owner is told last, once the drag state is complete, because it may act on the container
    // in the call.
    if (bSelChanged)
        FireSelectionChanged();
    return TRUE;
}

void CZaraVisualContainer::OnEditMouseMove(const CZaraPoint& pt)
{
    if (!IsSet(m_ptDragStart))
        return;
    // The threshold filters small jitters after the press. In a handle drag m_ptDragStart moves on
    // with the first accepted step, which ends the filter; a rubber band keeps its start, so
    // coming back close to it is ignored again.
    if (SamePoint(m_ptDragStart, m_ptMouseDown) && std::fabs(pt.x - m_ptMouseDown.x) <= m_sizeDragThreshold.cx &&
        std::fabs(pt.y - m_ptMouseDown.y) <= m_sizeDragThreshold.cy)
        return;

    if (m_nDragHitCode != 0) {
        MoveTrackers(pt);
        if (m_bScrollBars) {
            // Each step repaints at once; the owner may close the view there.
            CZaraAliveCheck alive(m_lifeline);
            // Holding the pointer beyond an edge scrolls one step for each mouse move, in the
            // direction of the pointer.
            if (!m_ScrollBarV.GetRect().IsRectEmpty() && (pt.y > m_rect.bottom || pt.y < m_rect.top))
                m_ScrollBarV.ScrollStep(pt.y > m_rect.bottom);
            if (alive.IsGone())
                return;
            if (!m_ScrollBarH.GetRect().IsRectEmpty() && (pt.x > m_rect.right || pt.x < m_rect.left))
                m_ScrollBarH.ScrollStep(pt.x > m_rect.right);
            if (alive.IsGone())
                return;
        }
        // MoveTrackers adds differences, so the start must follow. Positions 10, 14 and 20 give
        // steps of 4 and 6; with a fixed start the 4 would be counted twice.
        m_ptDragStart = pt;
    } else if (m_pNewObject != NULL) {
        CZaraRect rect(m_ptDragStart.x, m_ptDragStart.y, m_ptDragCurr.x, m_ptDragCurr.y);
        // Objects with EDIT_NO_NORMALIZE keep the direction in which they were drawn, which may
        // mean a negative width or height.
        if ((m_pNewObject->GetEditFlags() & CZaraBaseVisualObject::EDIT_NO_NORMALIZE) == 0)
            rect = rect.Normalized();
        m_pNewObject->SetRect(rect, FALSE);
    }

    m_ptDragCurr = pt;
    if (m_nDragHitCode == 0)
        SetCrossCursor();
    Redraw();
}

void CZaraVisualContainer::OnEditMouseUp(const CZaraPoint& pt)
{
    if (!IsSet(m_ptDragStart)) {
        m_ptMouseDown = kNoPoint;
        return;
    }

    BOOL bSelChanged = FALSE;
    // Adding, selecting and the repaints below may reach the owner, who may
    // close the view.
    CZaraAliveCheck containerAlive(m_lifeline);
    if (m_nDragHitCode == 0) {
        CZaraRect rect(m_ptDragStart.x, m_ptDragStart.y, m_ptDragCurr.x, m_ptDragCurr.y);
        // Adds the scroll offset to go from the visible position to the content position: with an
        // offset of 100, a point at 30 lies at 130.
        rect.OffsetRect(m_ptScrollOffset.x, m_ptScrollOffset.y);
        if (m_pNewObject != NULL) {
            CZaraBaseVisualObject* pNew = m_pNewObject;
            // The member is cleared before Add, so code of the owner running inside it cannot find
            // or delete the same object through m_pNewObject.
            m_pNewObject = NULL;
            if ((pNew->GetEditFlags() & CZaraBaseVisualObject::EDIT_NO_NORMALIZE) == 0)
                rect = rect.Normalized();
            if (CanAddNewObject(pNew, rect)) {
                pNew->SetRect(rect, FALSE);
                CZaraAliveCheck newAlive(pNew->GetLifeline());
                const BOOL bAdded = Add(pNew, TRUE);
                if (containerAlive.IsGone())
                    return;
                // The owner may delete the object while it is being added, so it is selected only
                // if it is still there.
                if (bAdded && newAlive.IsAlive()) {
                    Select(pNew, FALSE);
                    if (containerAlive.IsGone())
                        return;
                    bSelChanged = TRUE;
                }
            } else {
                delete pNew;
            }
            // The mode lasts for one drawing, whether or not the object was accepted.
            m_bAddNewObjectMode = FALSE;
        } else {
            rect = rect.Normalized();
            for (int i = 0; i < GetCount(); ++i) {
                CZaraRect rectCommon;
                // An overlap is enough; the object need not lie wholly inside the band. The press
                // has already cleared the selection, so the additive Select adds objects here
                // instead of toggling them off.
                if (rectCommon.IntersectRect(m_arObjects[i]->GetRect().Normalized(), rect)) {
                    Select(m_arObjects[i], TRUE);
                    if (containerAlive.IsGone())
                        return;
                    bSelChanged = TRUE;
                }
            }
        }
    } else {
        // The last test counts a drag that came back to its origin: once a step was accepted,
        // m_ptDragStart differs from the press point.
        const BOOL bDragged = std::fabs(pt.x - m_ptMouseDown.x) > m_sizeDragThreshold.cx ||
                              std::fabs(pt.y - m_ptMouseDown.y) > m_sizeDragThreshold.cy ||
                              !SamePoint(m_ptDragStart, m_ptMouseDown);
        if (bDragged) {
            // The owner hears of the move before and after it, and may
            // delete the container in either.
            CZaraAliveCheck alive(m_lifeline);
            // Remembered now so that the calls before and after the move come as a pair, even if
            // the selection is emptied in between.
            const BOOL bAny = !m_lstSel.IsEmpty();
            if (bAny)
                FireObjectMoved(FALSE, FALSE);
            if (alive.IsGone())
                return;
            BOOL bMoved = FALSE;
            const double dblLeft = m_rect.left * m_sizeScaleRatio.cx;
            const double dblTop = m_rect.top * m_sizeScaleRatio.cy;
            // An object moved may tell its owner, who may delete or drop
            // other selected objects: walk a watched copy of the selection.
            std::vector<CZaraBaseVisualObject*> arMoving;
            // A deque, unlike a vector, does not relocate its elements when it grows at the end,
            // so the checks stay in place.
            std::deque<CZaraAliveCheck> movingAlive;
            for (POSITION pos = m_lstSel.GetHeadPosition(); pos != NULL;) {
                CZaraBaseVisualObject* pObject = m_lstSel.GetNext(pos);
                arMoving.push_back(pObject);
                movingAlive.emplace_back(pObject->GetLifeline());
            }
            for (size_t n = 0; n < arMoving.size(); ++n) {
                CZaraBaseVisualObject* pObject = arMoving[n];
                // The life check comes first. Find only compares pointers, and it skips an object
                // that was deselected meanwhile.
                if (movingAlive[n].IsGone() || m_lstSel.Find(pObject) == NULL)
                    continue;
                if (pObject->GetTrackerRect().IsRectEmpty())
                    continue;
                CZaraRect r = pObject->GetTrackerRect();
                if ((pObject->GetEditFlags() & CZaraBaseVisualObject::EDIT_NO_NORMALIZE) == 0)
                    r = r.Normalized();
                const CZaraRect rectKept = r;
                BOOL bSnapped = FALSE;
                if (pObject->CanSnapToGrid()) {
                    bSnapped = SnapToGrid(r);
                    if (bSnapped) {
                        CZaraSize sizeMin;
                        pObject->GetDefaultSize(sizeMin);
                        // Snapping can flatten a small object: edges 10 and 13 resized on a step
                        // of 10 both land on 10. The width of 0 fails the check and the unsnapped
                        // rectangle is used.
                        CheckMinSize(rectKept, r, sizeMin, TRUE);
                    }
                }
                // The object is already where it would land, so there is neither a move nor a
                // copy; only handles that were dragged off the grid are put back.
                if (r == pObject->GetRect()) {
                    if (bSnapped && r != pObject->GetTrackerRect())
                        pObject->BuildTrackers(r);
                    continue;
                }
                // A dropped object keeps at least 2 units inside the top and left edges.
                if (r.bottom <= dblTop)
                    r.OffsetRect(0.0, dblTop - r.bottom + 2.0);
                // With dblLeft at 0 and the right edge at -10 the shift is 12, which leaves the
                // right edge at 2.
                if (r.right <= dblLeft)
                    r.OffsetRect(dblLeft - r.right + 2.0, 0.0);
                // For a copy the original keeps its rectangle and only the new object is placed at
                // the drop.
                if (IsContainerKeyTouched(VK_CONTROL) && (m_dwEditFlags & EDIT_OPTION_CTRL_COPY) != 0) {
                    const BOOL bCopied = AddCopy(pObject, r);
                    if (alive.IsGone())
                        return;
                    if (bCopied && bSnapped && movingAlive[n].IsAlive())
                        pObject->BuildTrackers(r);
                } else {
                    const CZaraRect rectBefore = pObject->GetRect();
                    // A diagram item tells the owner it moved.
                    pObject->SetRect(r, FALSE);
                    if (alive.IsGone())
                        return;
                    // SetRect may leave the rectangle unchanged, so it is compared with the old
                    // one. A deleted object counts as moved, and the order of the tests keeps it
                    // from being read.
                    if (movingAlive[n].IsGone() || pObject->GetRect() != rectBefore)
                        bMoved = TRUE;
                }
            }
            if (bAny)
                FireObjectMoved(TRUE, bMoved);
            if (alive.IsGone())
                return;
        }
        // Scroll bars in the border area are not covered by a client repaint, so the frame is
        // refreshed separately.
        if (m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL && m_bScrollBarsInNcArea)
            RefreshNcFrame();
        if (containerAlive.IsGone())
            return;
        AdjustScrollBars(TRUE);
        if (containerAlive.IsGone())
            return;
    }

    // The three points are reset together; an unset m_ptDragStart is what tells the mouse and key
    // handlers that no drag is running.
    m_ptDragCurr = kNoPoint;
    m_ptDragStart = kNoPoint;
    m_ptMouseDown = kNoPoint;
    if (!Redraw())
        return;
    if (bSelChanged)
        FireSelectionChanged();
}

BOOL CZaraVisualContainer::OnSetMouseCursor(const CZaraPoint& pt)
{
    // While a new object is to be drawn the cross shows over existing objects too, because a press
    // there starts a drawing.
    if (m_bAddNewObjectMode) {
        SetCrossCursor();
        return TRUE;
    }
    CZaraBaseVisualObject* pObject = HitTestObject(pt);
    return pObject != NULL && pObject->OnSetMouseCursor(pt);
}

// ---- keyboard

BOOL CZaraVisualContainer::MoveSelectionByKey(UINT nChar)
{
    double dx = 0.0;
    double dy = 0.0;
    // Each key press moves by one unit. Other keys leave with FALSE before the owner is told of a
    // move.
    switch (nChar) {
    case VK_LEFT: dx = -1.0; break;
    case VK_UP: dy = -1.0; break;
    case VK_RIGHT: dx = 1.0; break;
    case VK_DOWN: dy = 1.0; break;
    default: return FALSE;
    }

    // The owner hears of the move before and after it, and may delete the
    // container in either: the key is then taken.
    CZaraAliveCheck alive(m_lifeline);
    const BOOL bAny = !m_lstSel.IsEmpty();
    if (bAny)
        FireObjectMoved(FALSE, FALSE);
    if (alive.IsGone())
        return TRUE;
    // With Shift the arrow keys resize by the right and bottom edges instead of moving.
    const BOOL bResize = IsContainerKeyDown(VK_SHIFT);
    BOOL bMoved = FALSE;
    // As on a drop: a watched copy of the selection.
    std::vector<CZaraBaseVisualObject*> arMoving;
    std::deque<CZaraAliveCheck> movingAlive;
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != NULL;) {
        CZaraBaseVisualObject* pObject = m_lstSel.GetNext(pos);
        arMoving.push_back(pObject);
        movingAlive.emplace_back(pObject->GetLifeline());
    }
    for (size_t n = 0; n < arMoving.size(); ++n) {
        CZaraBaseVisualObject* pObject = arMoving[n];
        if (movingAlive[n].IsGone() || m_lstSel.Find(pObject) == NULL)
            continue;
        const DWORD dwFlags = pObject->GetEditFlags();
        if (!pObject->IsVisible() || (dwFlags & CZaraBaseVisualObject::EDIT_LOCKED) != 0)
            continue;
        const CZaraRect rectOld = pObject->GetRect();
        CZaraRect r = rectOld;
        if (bResize) {
            if ((dwFlags & CZaraBaseVisualObject::EDIT_NO_RESIZE) != 0)
                continue;
            // Local copies, so the adjustment for a proportional object does not carry over to the
            // next one in the selection.
            double cx = dx;
            double cy = dy;
            if ((dwFlags & CZaraBaseVisualObject::EDIT_KEEP_ASPECT) != 0) {
                // Exactly one of the two is nonzero for an arrow key. Shift with the right arrow
                // gives 1 and 0, which becomes 1 and 1.
                if (cx != 0.0)
                    cy = cx;
                else
                    cx = cy;
            }
            r.right += cx;
            r.bottom += cy;
            if ((dwFlags & CZaraBaseVisualObject::EDIT_NO_NORMALIZE) == 0)
                r = r.Normalized();
            CZaraSize sizeMin;
            pObject->GetDefaultSize(sizeMin);
            // A size that is too small falls back to rectOld, and the comparison below then skips
            // the object.
            CheckMinSize(rectOld, r, sizeMin, TRUE);
        } else if ((dwFlags & CZaraBaseVisualObject::EDIT_NO_MOVE) == 0) {
            r.OffsetRect(dx, dy);
        }
        if (r != rectOld) {
            // The handles are rebuilt before SetRect, since the owner may delete the object inside
            // that call; pObject is not used after it.
            pObject->BuildTrackers(r);
            // A diagram item tells the owner it moved.
            pObject->SetRect(r, FALSE);
            bMoved = TRUE;
            if (alive.IsGone())
                return TRUE;
        }
    }
    if (bAny)
        FireObjectMoved(TRUE, bMoved);
    if (alive.IsGone())
        return TRUE;
    if (bMoved)
        Redraw();
    // An arrow key counts as taken even when no object could move.
    return TRUE;
}

BOOL CZaraVisualContainer::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bIsEditMode) {
        // During a handle drag keys are refused, so they cannot shift the objects whose trackers
        // the mouse is moving.
        if (IsSet(m_ptDragStart) && m_nDragHitCode != 0)
            return FALSE;
        if ((m_dwEditFlags & EDIT_OPTION_KEYBOARD_MOVE) != 0) {
            CZaraAliveCheck alive(m_lifeline);
            // The result is not used: unless EDIT_OPTION_CAPTURE_KEYS is set, an arrow key that
            // moved the selection is still offered to the objects below.
            MoveSelectionByKey(nChar);
            if (alive.IsGone())
                return TRUE;
        }
        if ((m_dwEditFlags & EDIT_OPTION_CAPTURE_KEYS) != 0)
            return TRUE;
    }
    for (int i = 0; i < GetCount(); ++i) {
        // A gauge that its owner deleted on the key answers TRUE.
        if (m_arObjects[i]->OnKeyboardDown(nChar, nRepCnt, nFlags))
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraVisualContainer::OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bIsEditMode) {
        // The same two edit-mode rules as in OnKeyboardDown, so a release is refused or captured
        // as a press would be.
        if (IsSet(m_ptDragStart) && m_nDragHitCode != 0)
            return FALSE;
        if ((m_dwEditFlags & EDIT_OPTION_CAPTURE_KEYS) != 0)
            return TRUE;
    }
    // Objects are asked in container order, and the first one to take the key ends the search.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arObjects[i]->OnKeyboardUp(nChar, nRepCnt, nFlags))
            return TRUE;
    }
    return FALSE;
}
