#include "ZaraMouseLeaveTimer.h"

namespace {

const UINT kLeavePollMs = 100;

}  // namespace

namespace zara {

UINT_PTR StartMouseLeaveTimer(const TRACKMOUSEEVENT* pTrack)
{
    if (pTrack == nullptr || pTrack->cbSize < sizeof(TRACKMOUSEEVENT) || !::IsWindow(pTrack->hwndTrack) ||
        (pTrack->dwFlags & TME_LEAVE) == 0)
        return 0;
    return ::SetTimer(pTrack->hwndTrack, pTrack->dwFlags, kLeavePollMs, MouseLeaveTimerProc);
}

void CALLBACK MouseLeaveTimerProc(HWND hwnd, UINT /*uMsg*/, UINT_PTR idEvent, DWORD /*dwTime*/)
{
    POINT pt;
    ::GetCursorPos(&pt);
    RECT rect;
    ::GetWindowRect(hwnd, &rect);
    if (::PtInRect(&rect, pt) && ::WindowFromPoint(pt) == hwnd)
        return;
    ::KillTimer(hwnd, idEvent);
    ::PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

}  // namespace zara
