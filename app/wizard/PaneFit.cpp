/*
 * Both helpers take a window's screen rectangle and map it into client coordinates; they differ in
 * whose rectangle they measure.
 */
#include "PaneFit.h"

namespace wizard {

void FitToClient(CWnd& pane, CWnd& child)
{
    CRect rect;
    pane.GetWindowRect(rect);
    pane.ScreenToClient(rect);
    child.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

CRect RectInParent(CWnd& parent, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

}  // namespace wizard
