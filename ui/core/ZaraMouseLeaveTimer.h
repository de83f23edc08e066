#pragma once
// The library's own mouse-leave tracking, used in place of TrackMouseEvent:
// a 100 ms timer on the window posts WM_MOUSELEAVE once the cursor has left
// it. Starting it again for the same window restarts the same timer.

#include "afxwin.h"

namespace zara {
// The id of the leave timer on a tracked window; no window of the library
// uses it for anything else.
const UINT_PTR MouseLeaveTimerId = 0xE1A7;
}  // namespace zara

// 0 for a record shorter than 16 bytes, a window that is not one or flags
// without TME_LEAVE; else SetTimer's answer. The hover part is not used.
UINT_PTR StartMouseLeaveTimer(LPTRACKMOUSEEVENT lpEventTrack);
// Nothing while the cursor is over the window itself; else stops the timer
// and posts WM_MOUSELEAVE (0, 0) to the window.
void CALLBACK MouseLeaveTimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
