/*
 * Checks the placement arithmetic of popups on plain rectangles, without creating a window. A
 * PopupPlacement goes in with the opener, the wanted point and the size, and PlacePopup or
 * ApplyMaxHeight rewrites that same struct with the final point, height, direction and flags. The
 * builder functions each describe one kind of opener, and the table tests copy a row, place the
 * copy and compare it with the expected values. Those values are worked out from the builders'
 * numbers, so changing the work area, a row height or a gap there means working them out again.
 * The last test needs no placement: it checks which neighbour an arrow key leads to.
 */
#include <gtest/gtest.h>

#include "ZaraPopupPlacement.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace popup_placement_test_unit {

using namespace zara;

namespace {

// Starts at the origin, so a room above or to the left equals the opener's own coordinate. Tests
// that must tell the work area's edge from zero set a rectangle of their own.
const CRect kWork(0, 0, 800, 600);

// A top-level popup of a horizontal menu bar's button.
PopupPlacement BelowMenuBarButton(const CRect& rectButton, CSize size)
{
    PopupPlacement p;
    p.rectWork = kWork;
    p.bHasParentButton = p.bHasOpenerItem = p.bOpenerHorzMenuBar = TRUE;
    p.rectOpenerItem = rectButton;
    // One pixel above the button's bottom, so the popup overlaps the button's last line: a button
    // ending at 20 gives a popup at 19. The heights of popups cut below count from there too, as
    // in 600 - 319 = 281.
    p.pt = CPoint(rectButton.left, rectButton.bottom - 1);
    p.size = size;
    p.nDropDirection = DropBelowBar;
    p.nRowHeight = 20;
    p.nGap = 2;
    return p;
}

// A sub-menu placed right of (or, right-to-left, left of) its parent popup.
PopupPlacement SubMenu(const CRect& rectParent, int y, CSize size, BOOL bRtl)
{
    PopupPlacement p;
    p.rectWork = kWork;
    p.bRtl = bRtl;
    p.bHasParentButton = p.bHasOpenerItem = p.bHasParentPopup = TRUE;
    p.rectParentPopup = rectParent;
    // The item is a 20 pixel row set 2 pixels inside the parent, which matches nRowHeight and nGap
    // below. With y = 150 and a parent from 100 to 300 it is (102, 152)-(298, 172).
    p.rectOpenerItem = CRect(rectParent.left + 2, y + 2, rectParent.right - 2, y + 22);
    // Right-to-left, x stands for the popup's right edge. That is why the case that flips to the
    // right expects 400: the parent's right edge 250 plus the width 150.
    p.pt = CPoint(bRtl ? rectParent.left - 1 : rectParent.right + 1, y);
    p.size = size;
    p.nDropDirection = bRtl ? DropLeft : DropRight;
    p.nRowHeight = 20;
    p.nGap = 2;
    return p;
}

// A quick-customise sub-menu lined up with its item, placed as the last
// layout left it.
PopupPlacement AlignedSubMenu(const CRect& rectParent, int y, CSize size, int nDirection)
{
    // The point stays the one right of the parent even for DropLeft. The expected places come from
    // the item's rectangle instead: its right edge 298, or its left edge 402 less the width 150,
    // which is 252.
    PopupPlacement p = SubMenu(rectParent, y, size, FALSE);
    p.bAlignToOpener = TRUE;
    p.nDropDirection = nDirection;
    return p;
}

// A popup opened by a ribbon element; with a parent popup when the element
// stands in one, in a panel shown as a menu or not.
PopupPlacement RibbonElement(const CRect& rectElement, CSize size, const CRect* pParent = nullptr,
                             BOOL bInMenuPanel = FALSE)
{
    PopupPlacement p;
    p.rectWork = kWork;
    // No parent button is set, unlike in the builders for bars and sub-menus; the element is
    // described by its rectangle alone.
    p.bHasOpenerItem = p.bRibbonElement = TRUE;
    p.bElementInMenuPanel = bInMenuPanel;
    p.rectOpenerItem = rectElement;
    if (pParent != nullptr) {
        p.bHasParentPopup = TRUE;
        p.rectParentPopup = *pParent;
        p.pt = CPoint(pParent->right + 1, rectElement.top);
    } else {
        // Directly at the element's bottom, without the one pixel overlap of the bar buttons, so
        // the popup cut below an element ending at 420 gets 600 - 420 = 180.
        p.pt = CPoint(rectElement.left, rectElement.bottom);
    }
    p.size = size;
    p.nRowHeight = 20;
    p.nGap = 2;
    return p;
}

// A toolbar button at the bottom of its window that asks for its popup
// above itself.
PopupPlacement AboveToolbarButton(const CRect& rectButton, CSize size)
{
    PopupPlacement p;
    p.rectWork = kWork;
    // The direction is left unset here; bOpenAbove carries the request. With the button's top at
    // 300, a height of 200 fits above and y becomes 100. With the top at 100 it does not fit, and
    // the popup keeps its point below.
    p.bHasParentButton = p.bHasOpenerItem = p.bOpenerHorzToolbar = p.bOpenAbove = TRUE;
    p.rectOpenerItem = rectButton;
    p.pt = CPoint(rectButton.left, rectButton.bottom - 1);
    p.size = size;
    p.nRowHeight = 20;
    p.nGap = 2;
    return p;
}

// Its right edge is at 750, so a popup 150 wide starting at 751 would end at 901, past the work
// area's 800, and has to go left. It then ends at the element's right edge (700 - 150 = 550) or,
// in a menu panel, at the panel's left edge (600 - 150 = 450).
const CRect kRibbonMenu(600, 100, 750, 400);

// One row: the input, then what placing must leave in it. The name is printed with a failed check,
// as the loop alone would not tell which row failed.
struct PlacementCase {
    const char* name;
    PopupPlacement in;
    CPoint pt;
    int cy;
    int nDirection;
    BOOL bScrollable;
};

TEST(PopupPlacementTest, SidesAndCutsOnTheWorkArea)
{
    // Vertical flips follow from the height of 200: below a button at 560-580 it would end at 779,
    // so it goes above, at 560 - 200 = 360. The sub-menu at y = 500 would end at 700, so it moves
    // up to 324 and ends at 524, just under its item's bottom at 522. DropPlain is expected where
    // the popup was moved sideways or cut above its opener, not in every cut case: the one cut
    // below a menu bar button keeps DropBelowBar.
    const PlacementCase cases[] = {
        {"below the button", BelowMenuBarButton(CRect(100, 0, 150, 20), CSize(120, 200)), CPoint(100, 19), 200,
         DropBelowBar, FALSE},
        {"above when only that fits", BelowMenuBarButton(CRect(100, 560, 150, 580), CSize(120, 200)),
         CPoint(100, 360), 200, DropAbove, FALSE},
        {"cut below when neither fits", BelowMenuBarButton(CRect(100, 300, 150, 320), CSize(120, 400)),
         CPoint(100, 319), 281, DropBelowBar, TRUE},
        {"cut above when more room is there", BelowMenuBarButton(CRect(100, 400, 150, 420), CSize(120, 500)),
         CPoint(100, 0), 400, DropPlain, TRUE},
        {"moved in from the right edge", BelowMenuBarButton(CRect(750, 0, 790, 20), CSize(120, 200)),
         CPoint(800 - 120 - 1, 19), 200, DropPlain, FALSE},
        {"sub-menu on the right", SubMenu(CRect(100, 100, 300, 400), 150, CSize(150, 200), FALSE),
         CPoint(301, 150), 200, DropRight, FALSE},
        {"sub-menu on the left when the right is full",
         SubMenu(CRect(600, 100, 750, 400), 150, CSize(150, 200), FALSE), CPoint(450, 150), 200, DropLeft, FALSE},
        {"right-to-left sub-menu on the left", SubMenu(CRect(300, 100, 500, 400), 150, CSize(150, 200), TRUE),
         CPoint(299, 150), 200, DropLeft, FALSE},
        {"right-to-left sub-menu on the right when the left is full",
         SubMenu(CRect(50, 100, 250, 400), 150, CSize(150, 200), TRUE), CPoint(400, 150), 200, DropRight, FALSE},
        {"sub-menu at the bottom ends on its item's row",
         SubMenu(CRect(100, 100, 300, 590), 500, CSize(150, 200), FALSE), CPoint(301, 500 - 200 + 24), 200,
         DropRight, FALSE},
        {"quick-customise sub-menu right of its item",
         AlignedSubMenu(CRect(100, 100, 300, 400), 150, CSize(150, 200), DropRight), CPoint(298, 152), 200,
         DropRight, FALSE},
        {"quick-customise sub-menu left of its item",
         AlignedSubMenu(CRect(400, 100, 600, 400), 150, CSize(150, 200), DropLeft), CPoint(402 - 150, 152), 200,
         DropLeft, FALSE},
        {"above the button that asks for it", AboveToolbarButton(CRect(100, 300, 150, 320), CSize(120, 200)),
         CPoint(100, 100), 200, DropAbove, FALSE},
        {"below the button that asks for above without room there",
         AboveToolbarButton(CRect(100, 100, 150, 120), CSize(120, 200)), CPoint(100, 119), 200, DropPlain, FALSE},
        {"quick-customise sub-menu at the bottom ends at its item's bottom",
         AlignedSubMenu(CRect(100, 100, 300, 590), 500, CSize(150, 200), DropRight), CPoint(298, 522 - 200 - 1),
         200, DropRight, FALSE},
        {"a ribbon element's popup is cut below it, never put over it",
         RibbonElement(CRect(100, 400, 150, 420), CSize(120, 500)), CPoint(100, 420), 180, DropPlain, TRUE},
        {"a ribbon element's popup with no room below opens above the element",
         RibbonElement(CRect(100, 590, 150, 610), CSize(120, 700)), CPoint(100, 0), 590, DropPlain, TRUE},
        {"a ribbon element's popup opens left of the element's right edge",
         RibbonElement(CRect(620, 150, 700, 170), CSize(150, 200), &kRibbonMenu), CPoint(550, 150), 200, DropLeft,
         FALSE},
        {"a menu panel's element opens left of the panel",
         RibbonElement(CRect(620, 150, 700, 170), CSize(150, 200), &kRibbonMenu, TRUE), CPoint(450, 150), 200,
         DropLeft, FALSE},
    };
    for (const PlacementCase& c : cases) {
        // PlacePopup works in place and the row is const, so each case runs on a copy.
        PopupPlacement p = c.in;
        PlacePopup(p);
        EXPECT_EQ(c.pt, p.pt) << c.name;
        EXPECT_EQ(c.cy, p.size.cy) << c.name;
        EXPECT_EQ(c.nDirection, p.nDropDirection) << c.name;
        EXPECT_EQ(c.bScrollable, p.bScrollable) << c.name;
        // Compared with the same expected flag as bScrollable: in these cases a popup scrolls
        // exactly when its height was cut.
        EXPECT_EQ(c.bScrollable, p.bTruncated) << c.name;
    }
}

// A button of a floating menu bar whose rows wrap, at (300, 300)-(350, 320)
// on the screen and (10, 30)-(60, 50) in the bar: the popup was asked for
// below it.
PopupPlacement FloatingBarButton(int nRowPosition, BOOL bRtl = FALSE, int x = 300)
{
    PopupPlacement p;
    p.rectWork = kWork;
    p.bRtl = bRtl;
    p.bHasParentButton = p.bHasOpenerItem = p.bOpenerHorzMenuBar = TRUE;
    p.rectOpenerItem = CRect(x, 300, x + 50, 320);
    p.nFloatingRowPosition = nRowPosition;
    // In the bar's coordinates, so it stays the same when x moves the button on the screen; only
    // its size, 50 by 20, matches the screen rectangle.
    p.rectFloatingButton = CRect(10, 30, 60, 50);
    // Both points start out equal, as if nothing had moved the popup since it was asked for.
    p.ptInitial = p.pt = CPoint(x, 319);
    p.size = CSize(120, 100);
    p.nRowHeight = 20;
    p.nGap = 2;
    return p;
}

TEST(PopupPlacementTest, FloatingMenuBarButtonsOpenAboveOrBesideTheirRow)
{
    // With the button at 300 to 350 and a popup of 120 by 100, above gives y = 300 - 100 = 200,
    // right gives x = 350 and left gives x = 300 - 120 = 180. At x = 50 the left side would start
    // at -70, so the popup is held at 0 and its direction turns plain.
    const struct {
        const char* name;
        PopupPlacement in;
        CPoint pt;
        int nDirection;
    } cases[] = {
        {"inside a later row: below", FloatingBarButton(1), CPoint(300, 319), DropPlain},
        {"in the first row: above", FloatingBarButton(2), CPoint(300, 200), DropAbove},
        {"ending a row: on its right", FloatingBarButton(3), CPoint(350, 300), DropRight},
        {"starting a row: on its left", FloatingBarButton(4), CPoint(180, 300), DropLeft},
        {"starting a row at the screen's left edge", FloatingBarButton(4, FALSE, 50), CPoint(0, 300), DropPlain},
        {"right-to-left, ending a row", FloatingBarButton(3, TRUE), CPoint(250, 300), DropRight},
    };
    for (const auto& c : cases) {
        PopupPlacement p = c.in;
        PlacePopup(p);
        EXPECT_EQ(c.pt, p.pt) << c.name;
        EXPECT_EQ(c.nDirection, p.nDropDirection) << c.name;
    }
}

TEST(PopupPlacementTest, RightAlignedPopupIsOnlyClampedToTheLeftEdge)
{
    PopupPlacement p;
    // The left edge is 10 rather than 0, so a clamp to zero instead of to the work area would
    // show.
    p.rectWork = CRect(10, 0, 800, 600);
    p.bRightAlign = TRUE;
    p.pt = CPoint(-50, 100);
    p.size = CSize(200, 100);
    PlacePopup(p);
    EXPECT_EQ(CPoint(10, 100), p.pt);
    EXPECT_EQ(DropPlain, p.nDropDirection);
}

TEST(PopupPlacementTest, WithoutAnOpenerThePlaceIsClampedIntoTheWorkArea)
{
    PopupPlacement p;
    // The top is 40 for the same reason: y = 10 must come down to the work area's top, while x =
    // 900 is pulled back to 699, which leaves one pixel free at the right.
    p.rectWork = CRect(0, 40, 800, 600);
    p.pt = CPoint(900, 10);
    p.size = CSize(100, 100);
    PlacePopup(p);
    EXPECT_EQ(CPoint(800 - 100 - 1, 40), p.pt);
}

TEST(PopupPlacementTest, AnimationGrowsFromTheEdgeNextToTheOpener)
{
    for (int nType : {1, 3}) {
        // This sub-menu does not fit on the right and flips to the left of its parent, so the edge
        // next to the opener is its right one and it must not grow from the left.
        PopupPlacement p = SubMenu(CRect(600, 100, 750, 400), 150, CSize(150, 200), FALSE);
        p.nAnimationType = nType;
        PlacePopup(p);
        EXPECT_FALSE(p.bAnimFromLeft) << nType;
        // The double negation turns the BOOL into a bool, so that it compares with the bool on the
        // left whatever nonzero value it holds.
        EXPECT_EQ(nType == 1, !!p.bAnimFromTop) << nType;
    }
}

TEST(PopupPlacementTest, MaximumHeightCutsWholeRows)
{
    PopupPlacement p;
    p.nRowHeight = 20;
    p.nGap = 2;
    p.size = CSize(100, 500);
    ApplyMaxHeight(p, 300);
    // 286 is 14 rows of 20 plus 6 pixels; a 15th row would make 306 and pass the limit of 300.
    EXPECT_EQ(286, p.size.cy);
    EXPECT_TRUE(p.bScrollable);
    EXPECT_TRUE(p.bTruncated);

    // A user-sized popup keeps its height but still scrolls.
    PopupPlacement tracked = p;
    // The copy comes from the popup already cut above, so its height and flags are put back first;
    // otherwise the checks would pass on leftovers.
    tracked.size.cy = 500;
    tracked.bTracking = TRUE;
    tracked.bTruncated = tracked.bScrollable = FALSE;
    ApplyMaxHeight(tracked, 300);
    EXPECT_EQ(500, tracked.size.cy);
    EXPECT_TRUE(tracked.bScrollable);

    PopupPlacement low = p;
    low.size.cy = 200;
    low.bTruncated = low.bScrollable = FALSE;
    ApplyMaxHeight(low, 300);
    // A maximum of -1 sets no limit. Taken as a number it would be below any height and would cut
    // the popup, so 200 must survive this call as well as the one with 300.
    ApplyMaxHeight(low, -1);
    EXPECT_EQ(200, low.size.cy);
    EXPECT_FALSE(low.bScrollable);
}

// Left opens the neighbour on the left and Right the one on the right:
// the bar's NextMenu steps left in a left-to-right bar, and a mirrored bar
// shows its lower indexes on the right.
TEST(PopupPlacementTest, ArrowKeysOpenTheNeighbourOnTheirSide)
{
    // The key is first turned into a logical arrow for the reading direction and then into a step,
    // so Left in a mirrored bar gives the same step as Right in a plain one. A key that is not a
    // sideways arrow, such as Down, gives ArrowNone.
    struct Case {
        UINT nKey;
        BOOL bRtl;
        PopupArrowStep step;
    } cases[] = {
        {VK_LEFT, FALSE, ArrowNextMenu},
        {VK_RIGHT, FALSE, ArrowPrevMenu},
        {VK_LEFT, TRUE, ArrowPrevMenu},
        {VK_RIGHT, TRUE, ArrowNextMenu},
        {VK_DOWN, FALSE, ArrowNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.step, PopupBarStepForKey(PopupLogicalArrow(c.nKey, c.bRtl))) << c.nKey << " " << c.bRtl;
}

}  // namespace

}  // namespace popup_placement_test_unit
