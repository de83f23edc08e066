#pragma once
// Where the docking code reads and sets the cursor. Tests replace the two
// system calls (null restores them): a headless run has no cursor to move.

#include <afxwin.h>

namespace zara {

struct DockingCursorSeam {
    BOOL (*pfnGetCursorPos)(POINT* pPoint) = nullptr;
    BOOL (*pfnSetCursorPos)(int x, int y) = nullptr;
};

void SetDockingCursorSeam(const DockingCursorSeam& seam);
CPoint GetDockingCursorPos();
void SetDockingCursorPos(CPoint pt);

}  // namespace zara
