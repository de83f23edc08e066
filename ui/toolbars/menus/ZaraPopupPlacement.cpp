/*
 * Works out a popup's position and size by changing one PopupPlacement in place. PlacePopup
 * settles the start point, then fits it horizontally and after that vertically; the vertical fit
 * reads the drop direction the horizontal one may have changed. PlacePopup does not call
 * ApplyMaxHeight, whose height and scroll flag the vertical fit also uses, so a height limit
 * belongs before it. In right-to-left layout pt.x is the popup's right edge, otherwise its left.
 */
#include "ZaraPopupPlacement.h"

#include <algorithm>

namespace zara {

void ApplyMaxHeight(PopupPlacement& p, int nMaxHeight)
{
    if (nMaxHeight == -1 || p.size.cy <= nMaxHeight)
        return;
    // Cuts to whole rows: a limit of 200 with a gap of 2 and rows of 22 leaves 196, which holds 8
    // rows, so the height is 176 + 4 + 2 = 182. While tracking, or without a row height to divide
    // by, the height stays and only scrolling is turned on.
    if (!p.bTracking && p.nRowHeight > 0) {
        const int v = nMaxHeight - 2 * p.nGap;
        p.size.cy = v - (v % p.nRowHeight) + 2 * p.nGap + 2;
        p.bTruncated = TRUE;
    }
    p.bScrollable = TRUE;
}

namespace {

void FitHorizontally(PopupPlacement& p)
{
    const CRect& work = p.rectWork;
    LONG& x = p.pt.x;
    const int cx = p.size.cx;
    const BOOL bRightAlign = p.bRtl || p.bRightAlign;
    // Each layout tests only the side it grows towards: at x 900 a popup 200 wide overruns a work
    // area ending at 1000. A right-aligned popup in left-to-right layout is not moved here.
    if (!((p.bRtl && x - cx < work.left) || (!bRightAlign && x + cx > work.right)))
        return;

    if (p.bHasParentPopup) {
        // An element that is no menu row opens at its own edge.
        if (p.bRibbonElement && p.bHasOpenerItem && !p.bElementInMenuPanel)
            x = p.bRtl ? p.rectOpenerItem.left + cx : p.rectOpenerItem.right - cx;
        else
            x = p.bRtl ? p.rectParentPopup.right + cx : p.rectParentPopup.left - cx;
        p.nDropDirection = p.bRtl ? DropRight : DropLeft;
    } else if (!p.bOpenerVertMenuBar) {
        x = p.bRtl ? work.left + cx + 1 : work.right - cx - 1;
        p.nDropDirection = DropPlain;
    } else {
        x = p.bRtl ? p.rectOpenerItem.right + cx : p.rectOpenerItem.left - cx;
        if (x + cx >= work.right)
            x = work.right - cx - 1;
        p.nDropDirection = DropLeft;
    }
    // The other side may be too narrow as well. The popup is then held at the edge of the work
    // area, even if it covers its opener.
    if (!p.bRtl && x < work.left) {
        x = work.left;
        p.nDropDirection = DropPlain;
    } else if (p.bRtl && x > work.right) {
        x = work.right;
        p.nDropDirection = DropPlain;
    }
    // The popup grows from the edge next to its opener.
    if (!p.bNeverAnimates) {
        if (p.nAnimationType == 1)
            p.bAnimFromLeft = FALSE;
        else if (p.nAnimationType == 3)
            p.bAnimFromLeft = p.bAnimFromTop = FALSE;
    }
}

void FitVertically(PopupPlacement& p)
{
    const CRect& work = p.rectWork;
    LONG& y = p.pt.y;
    LONG& cy = p.size.cy;
    if (y + cy > work.bottom) {
        if (p.bResizable)
            p.bResizeTop = TRUE;
        // Assumes the popup will move up; the branch that keeps it below sets this back.
        p.bAnimFromTop = FALSE;

        // A popup that opened to the side is not placed above its item; it goes to the branches
        // below.
        if (p.bHasOpenerItem && p.nDropDirection != DropRight && p.nDropDirection != DropLeft) {
            const int yAbove = p.rectOpenerItem.top - cy;
            if (yAbove < 0) {
                const int nItemTop = yAbove + cy;
                // A popup never covers the ribbon element that opened it.
                const BOOL bUpAllowed =
                    !p.bRibbonElement && !(p.bScrollable && (!p.bOpenerHorzToolbar || p.bHasParentPopup));
                // No room at all below (the opener at the foot of the work
                // area): up is the only way; the popup still ends above
                // the opener.
                const BOOL bNoRoomBelow = work.bottom - y <= 0;
                // Up wins only when there is more room above than from the item's top down. With a
                // work area from 0 to 500, an item top of 300 and a height of 400, yAbove is -100;
                // 200 is less than 300, so the popup starts at 0 and shrinks to 300, ending at the
                // item.
                if ((bUpAllowed || bNoRoomBelow) && work.bottom - nItemTop < nItemTop - work.top) {
                    y = work.top;
                    p.nDropDirection = DropPlain;
                    cy += yAbove;
                } else {
                    // Stays below and keeps only the height that is left: from 320 in a work area
                    // ending at 500, that is 180.
                    cy = work.bottom - y;
                    p.bAnimFromTop = TRUE;
                    p.bResizeTop = FALSE;
                }
                p.bTruncated = p.bScrollable = TRUE;
            } else {
                y = yAbove;
                p.nDropDirection = p.bOpenerHorzMenuBar ? DropAbove : DropPlain;
            }
        } else if (p.bAligned) {
            y = p.rectOpenerItem.bottom - cy - 1;
        } else {
            y -= cy;
            // A sub-menu's last row lines up with the item that opened it.
            if (p.bHasParentPopup)
                y += p.nRowHeight + 2 * p.nGap;
        }
        // Moving up may have passed the top. The popup is held there first, and only then is the
        // height cut to what fits.
        if (y < work.top) {
            y = work.top;
            p.nDropDirection = DropPlain;
        }
        if (y + cy > work.bottom) {
            cy = work.bottom - y;
            p.bTruncated = p.bScrollable = TRUE;
        }
    }

    // Reached without a move up too: PlacePopup does not clamp y when there is a parent button, so
    // the popup can start above the work area.
    if (y < work.top) {
        if (p.bHasParentButton && p.bHasOpenerItem && !p.bHasParentPopup) {
            y = p.rectOpenerItem.bottom;
            p.nDropDirection = p.bOpenerHorzMenuBar ? DropBelowBar : DropPlain;
        } else {
            y = work.top;
        }
        // Under the opener it may overrun the bottom again. The top of the work area is then the
        // last choice, and the height is cut only if the whole area is too short.
        if (y + cy > work.bottom) {
            y = work.top;
            if (cy > work.Height()) {
                cy = work.Height();
                p.bTruncated = p.bScrollable = TRUE;
            }
            p.nDropDirection = DropPlain;
        }
    }
}

// A button of a floating menu bar opens its popup above it when it lies
// in the first row, and beside it when it ends or starts a row: its row
// position is the drop direction it asks for.
void PlaceBesideFloatingButton(PopupPlacement& p)
{
    const CRect& bt = p.rectFloatingButton;
    const CPoint& pt0 = p.ptInitial;
    const int cx = p.size.cx;
    switch (p.nFloatingRowPosition) {
    case DropAbove:
        // The button's rectangle serves only for its height here. From y 300, with a button 20
        // high and a popup of 100, the result is 300 - 20 - 100 + 1 = 181.
        p.pt.y = pt0.y + bt.top - p.size.cy - bt.bottom + 1;
        break;
    case DropRight:
        p.pt.x = p.bRtl ? pt0.x + bt.left - bt.right : pt0.x + bt.right - bt.left;
        p.pt.y = pt0.y + bt.top - bt.bottom + 1;
        break;
    case DropLeft:
        p.pt.y = pt0.y + bt.top - bt.bottom + 1;
        p.pt.x = p.bRtl ? pt0.x + cx : pt0.x - cx;
        // No room on that side: the popup is held at the edge, and the return keeps DropPlain from
        // being overwritten by the row position below.
        if (p.bRtl && p.pt.x > p.rectWork.right) {
            p.pt.x = p.rectWork.right;
            p.nDropDirection = DropPlain;
            return;
        }
        if (!p.bRtl && p.pt.x < p.rectWork.left) {
            p.pt.x = p.rectWork.left;
            p.nDropDirection = DropPlain;
            return;
        }
        break;
    default:
        return;
    }
    p.nDropDirection = p.nFloatingRowPosition;
}

}  // namespace

void PlacePopup(PopupPlacement& p)
{
    const CRect& work = p.rectWork;
    p.pt.x = std::min(std::max(p.pt.x, work.left), work.right);
    // With a parent button y is left alone, and FitVertically deals with one outside the work
    // area.
    if (!p.bHasParentButton)
        p.pt.y = std::min(std::max(p.pt.y, work.top), work.bottom);
    PlaceBesideFloatingButton(p);
    // Replaces the position found so far, a floating button's included. As x is the right edge in
    // right-to-left layout, item.left there already puts the popup wholly to the left of the item.
    if (p.bAlignToOpener && p.bHasOpenerItem) {
        const CRect& item = p.rectOpenerItem;
        const int cx = p.size.cx;
        p.pt.y = item.top;
        if (p.nDropDirection == DropLeft)
            p.pt.x = p.bRtl ? item.left : item.left - cx;
        else
            p.pt.x = p.bRtl ? item.right + cx : item.right;
        p.bAligned = TRUE;
    }
    // Taken only if the whole popup fits above: at a work top of 0 and a height of 100, an item at
    // 150 gives y 50, while one at 80 leaves the choice to the fitting below.
    if (p.bOpenAbove && p.bHasOpenerItem && p.rectOpenerItem.top - p.size.cy >= work.top) {
        p.pt.y = p.rectOpenerItem.top - p.size.cy;
        p.nDropDirection = DropAbove;
        p.bAnimFromTop = FALSE;
    }
    FitHorizontally(p);
    FitVertically(p);
}

UINT PopupLogicalArrow(UINT nChar, BOOL bRtl)
{
    // Right-to-left layout swaps the two arrows. Every other key, and every key in left-to-right
    // layout, comes back unchanged.
    if (bRtl && nChar == VK_LEFT)
        return VK_RIGHT;
    if (bRtl && nChar == VK_RIGHT)
        return VK_LEFT;
    return nChar;
}

PopupArrowStep PopupBarStepForKey(UINT nLogicalChar)
{
    if (nLogicalChar == VK_LEFT)
        return ArrowNextMenu;
    if (nLogicalChar == VK_RIGHT)
        return ArrowPrevMenu;
    return ArrowNone;
}

}  // namespace zara
