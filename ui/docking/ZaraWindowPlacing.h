#pragma once
// Moving a window only where it is not already: layouts repeat far more often
// than they move anything, and every SetWindowPos costs the system a round of
// window messages and a look at the display settings, moved or not.

#include <windows.h>

namespace zara {

// The window's rectangle in its parent's client coordinates (the screen's
// for a top-level window).
RECT WindowRectInParent(HWND hwnd);

// SetWindowPos(hwnd, hwndAfter, rect, nFlags) unless it would change nothing:
// the window is at rect already, no z-order change is asked (SWP_NOZORDER),
// no frame change, no SWP_NOMOVE or SWP_NOSIZE, and SWP_SHOWWINDOW only for
// a window that is shown.
// Returns whether the window was moved.
BOOL MoveWindowUnlessPlaced(HWND hwnd, HWND hwndAfter, const RECT& rect, UINT nFlags);

}  // namespace zara
