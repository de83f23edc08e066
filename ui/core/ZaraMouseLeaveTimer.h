#pragma once
// A leave notification without the system's tracking: a timer on the
// window posts WM_MOUSELEAVE once the cursor has left it.

#include <windows.h>

namespace zara {

// Starts the timer for the record's window (the flags are the timer id);
// 0 when the record is too small, the window is none or TME_LEAVE is
// missing. The hover part is not used.
UINT_PTR StartMouseLeaveTimer(const TRACKMOUSEEVENT* pTrack);
void CALLBACK MouseLeaveTimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

}  // namespace zara
