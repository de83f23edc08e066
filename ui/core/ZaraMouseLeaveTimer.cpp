#include "ZaraMouseLeaveTimer.h"

UINT_PTR StartMouseLeaveTimer(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (lpEventTrack == nullptr || lpEventTrack->cbSize < 16 || !::IsWindow(lpEventTrack->hwndTrack) ||
        (lpEventTrack->dwFlags & TME_LEAVE) == 0)
        return 0;
    return ::SetTimer(lpEventTrack->hwndTrack, zara::MouseLeaveTimerId, 100, MouseLeaveTimerProc);
}

void CALLBACK MouseLeaveTimerProc(HWND hwnd, UINT /*uMsg*/, UINT_PTR idEvent, DWORD /*dwTime*/)
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    RECT rect = {};
    ::GetWindowRect(hwnd, &rect);
    if (::PtInRect(&rect, pt) && ::WindowFromPoint(pt) == hwnd)
        return;
    ::KillTimer(hwnd, idEvent);
    ::PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}
