#pragma once
// Mouse and key messages that a window's tooltip control is shown.

#include <afxwin.h>

namespace zara_frames {

// Relays the message to the tooltip when it is one a tooltip follows:
// keys and client-area buttons and moves, with bNonClient the non-client
// buttons too.
inline void RelayToToolTip(CToolTipCtrl* pToolTip, MSG* pMsg, BOOL bNonClient)
{
    if (pToolTip == nullptr || pToolTip->GetSafeHwnd() == nullptr)
        return;
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        if (!bNonClient)
            return;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        break;
    default:
        return;
    }
    pToolTip->RelayEvent(pMsg);
}

}  // namespace zara_frames
