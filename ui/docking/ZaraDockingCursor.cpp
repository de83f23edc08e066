/*
 * Reads and moves the cursor through a replaceable pair of functions, choosing between the
 * installed function and the Win32 one at each call. The two fall back separately, so a seam may
 * replace just the reading or just the setting.
 */
#include "ZaraDockingCursor.h"

namespace docking_cursor_impl {

BOOL SystemGetCursorPos(POINT* pPoint)
{
    return ::GetCursorPos(pPoint);
}

BOOL SystemSetCursorPos(int x, int y)
{
    return ::SetCursorPos(x, y);
}

zara::DockingCursorSeam& Seam()
{
    static zara::DockingCursorSeam s_seam;
    return s_seam;
}

}  // namespace docking_cursor_impl

void zara::SetDockingCursorSeam(const DockingCursorSeam& seam)
{
    // Copied whole: an entry left null here also drops an earlier replacement.
    docking_cursor_impl::Seam() = seam;
}

CPoint zara::GetDockingCursorPos()
{
    const DockingCursorSeam& seam = docking_cursor_impl::Seam();
    // Gives the origin when the read fails without writing, as its result is not checked.
    POINT pt = {0, 0};
    (seam.pfnGetCursorPos != nullptr ? seam.pfnGetCursorPos : docking_cursor_impl::SystemGetCursorPos)(&pt);
    return CPoint(pt);
}

void zara::SetDockingCursorPos(CPoint pt)
{
    const DockingCursorSeam& seam = docking_cursor_impl::Seam();
    (seam.pfnSetCursorPos != nullptr ? seam.pfnSetCursorPos : docking_cursor_impl::SystemSetCursorPos)(pt.x, pt.y);
}
