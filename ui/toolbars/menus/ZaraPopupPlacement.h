#pragma once
// The rules that put a popup menu on the monitor: which side of its opener
// it opens on, where it is cut to the work area and when it must scroll.
// Pure functions of the popup's wanted place and size and of the work area,
// so that they can be checked on any work area.

#include <afxwin.h>

namespace zara {

// Where a popup opened against its opener.
enum PopupDropDirection {
    DropPlain = 0,      // below or beside the opener, or moved to a screen edge
    DropBelowBar = 1,   // below a horizontal menu bar after a move off the top
    DropAbove = 2,      // above the opener
    DropRight = 3,      // right of the parent popup (or of a vertical bar)
    DropLeft = 4,       // left of the parent popup (or of a vertical bar)
};

// What the layout knows of the popup, its opener and the screen; the
// placement updates the "in/out" members.
struct PopupPlacement {
    // ---- in
    CRect rectWork;               // the monitor's work area (top offset applied)
    BOOL bRtl = FALSE;            // the popup has a right-to-left layout
    BOOL bRightAlign = FALSE;     // x is the popup's right edge
    BOOL bTracking = FALSE;       // the user is sizing it (or has)
    BOOL bHasParentButton = FALSE;
    BOOL bHasParentPopup = FALSE;  // a sub-menu
    CRect rectParentPopup;        // the parent popup's window (screen)
    BOOL bHasOpenerItem = FALSE;  // the opener has a window
    CRect rectOpenerItem;         // the opener's rectangle (screen)
    BOOL bOpenerHorzMenuBar = FALSE;
    BOOL bOpenerVertMenuBar = FALSE;
    BOOL bOpenerHorzToolbar = FALSE;  // the opener sits on a horizontal toolbar
    BOOL bRibbonElement = FALSE;      // a ribbon element opened it (rectOpenerItem is the element's)
    BOOL bElementInMenuPanel = FALSE; // that element stands in a panel shown as a menu
    BOOL bResizable = FALSE;
    int nResizeBarHeight = 0;
    int nRowHeight = 0;
    int nGap = 0;
    int nAnimationType = 0;       // effective: 0 none, 1 unfold, 2 slide, 3 fade
    BOOL bNeverAnimates = FALSE;  // right-to-left opener
    // A quick-customise sub-menu lines up with the item that opened it.
    BOOL bAlignToOpener = FALSE;
    // The opener asks for the popup above itself (when it fits there).
    BOOL bOpenAbove = FALSE;
    // The opener is a button of a floating menu bar whose rows wrap: where
    // it lies among them (the bar's row position, -1 none), its rectangle
    // in the bar, and the place first asked for (below the button).
    int nFloatingRowPosition = -1;
    CRect rectFloatingButton;
    CPoint ptInitial;
    // ---- in/out
    CPoint pt;                    // the popup's place (right edge when right-to-left)
    CSize size;
    int nDropDirection = DropPlain;
    BOOL bScrollable = FALSE;
    BOOL bTruncated = FALSE;
    BOOL bResizeTop = FALSE;
    BOOL bAnimFromLeft = TRUE;
    BOOL bAnimFromTop = TRUE;
    // ---- out
    BOOL bAligned = FALSE;  // placed beside the opener's item
};

// Cuts the height to nMaxHeight (-1: no limit) in whole rows when not
// tracking; a popup over its maximum always scrolls.
void ApplyMaxHeight(PopupPlacement& p, int nMaxHeight);
// Clamps the place into the work area, then fits the popup horizontally
// and vertically beside its opener.
void PlacePopup(PopupPlacement& p);

// What an arrow key does in an open popup menu whose opener bar is not an
// item bar. The bar's NextMenu steps to lower indexes (the button on the
// left of a left-to-right bar) and PrevMenu to higher ones.
enum PopupArrowStep { ArrowNone, ArrowNextMenu, ArrowPrevMenu };
// Left and Right after the right-to-left swap.
UINT PopupLogicalArrow(UINT nChar, BOOL bRtl);
// The bar operation that opens the neighbour on the key's side.
PopupArrowStep PopupBarStepForKey(UINT nLogicalChar);

}  // namespace zara
