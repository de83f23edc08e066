#pragma once

#include <afxwin.h>

namespace wizard {

// Moves child to (0, 0) with the size of the pane's client area (the pane's
// window rectangle in its own client coordinates).
void FitToClient(CWnd& pane, CWnd& child);

// A child's window rectangle in its parent's client coordinates.
CRect RectInParent(CWnd& parent, CWnd& child);

}  // namespace wizard
