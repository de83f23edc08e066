#include "ZaraMouseLeaveTimer.h"

#include <cstddef>

namespace {

const UINT kLeavePollMs = 100;

// The smallest record taken: the 32-bit layout, four fields of four bytes.
const DWORD kMinTrackSize = 16;
// Only the size, the flags and the window are read; a short 64-bit record of
// 16 bytes still holds them, never the hover time behind them.
const size_t kReadTrackSize = offsetof(TRACKMOUSEEVENT, hwndTrack) + sizeof(HWND);
static_assert(kReadTrackSize <= kMinTrackSize, "a minimal record must hold every field read");

}  // namespace

namespace zara {

UINT_PTR StartMouseLeaveTimer(const TRACKMOUSEEVENT* pTrack)
{
    if (pTrack == nullptr || pTrack->cbSize < kMinTrackSize || !::IsWindow(pTrack->hwndTrack) ||
        (pTrack->dwFlags & TME_LEAVE) == 0)
        return 0;
    return ::SetTimer(pTrack->hwndTrack, kMouseLeaveTimerId, kLeavePollMs, MouseLeaveTimerProc);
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
