#pragma once
// A leave notification without the system's tracking: a timer on the
// window posts WM_MOUSELEAVE once the cursor has left it.

#include <windows.h>

namespace zara {

// The timer's id on the tracked window: one that no window of the library
// uses for anything else (2, the leave flag, is also the grid's selection
// timer and the popup item bar's close timer).
const UINT_PTR kMouseLeaveTimerId = 0xE0D7;

// Starts the timer for the record's window; 0 when the record is too small,
// the window is none or TME_LEAVE is missing. The hover part is not used.
UINT_PTR StartMouseLeaveTimer(const TRACKMOUSEEVENT* pTrack);
void CALLBACK MouseLeaveTimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

}  // namespace zara
