/*
 * Compares a window's present rectangle, in the coordinates SetWindowPos takes, with the one asked
 * for, and calls SetWindowPos only where the two or the flags differ.
 */
#include "ZaraWindowPlacing.h"

namespace zara {

RECT WindowRectInParent(HWND hwnd)
{
    RECT rect = {};
    ::GetWindowRect(hwnd, &rect);
    // SetWindowPos counts a child from its parent's client area. Mapping both corners in one call
    // keeps left below right under a mirrored parent.
    if ((::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0)
        ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

BOOL MoveWindowUnlessPlaced(HWND hwnd, HWND hwndAfter, const RECT& rect, UINT nFlags)
{
    const BOOL bVisible = (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    const UINT nOtherChanges = SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED | SWP_HIDEWINDOW;
    const BOOL bOnlyPlace =
        (nFlags & SWP_NOZORDER) != 0 && (nFlags & nOtherChanges) == 0 && ((nFlags & SWP_SHOWWINDOW) == 0 || bVisible);
    if (bOnlyPlace) {
        const RECT rectNow = WindowRectInParent(hwnd);
        if (::EqualRect(&rect, &rectNow))
            return FALSE;
    }
    ::SetWindowPos(hwnd, hwndAfter, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nFlags);
    return TRUE;
}

}  // namespace zara
