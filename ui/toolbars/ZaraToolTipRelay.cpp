/*
 * Filters a bar's messages by type, passing mouse moves, button presses and releases, and key
 * downs to its tooltip.
 */
#include "ZaraToolTipRelay.h"

namespace zara {

void RelayBarInputToToolTip(CToolTipCtrl* pToolTip, MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // RelayEvent needs a live window, so without one the message is simply skipped.
        if (pToolTip != nullptr && ::IsWindow(pToolTip->GetSafeHwnd()))
            pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
}

}  // namespace zara
