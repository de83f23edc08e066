#pragma once
// Private messages between the frame, the wizard sheet and its pages.

#include <windows.h>

// Posted to the frame once it is shown: build the wizard.
constexpr UINT WM_WIZ_STARTUP = WM_USER + 0x121;
// Posted by the sheet to itself; wParam the page index (-1 is ignored).
constexpr UINT WM_WIZ_SHOWPAGE = WM_USER + 0x122;
// Posted to a page when it is shown.
constexpr UINT WM_WIZ_PAGEACTIVATED = WM_USER + 0x123;
// Sent to the current page on Back.
constexpr UINT WM_WIZ_QUERYBACK = WM_USER + 0x124;
// Sent to the current page on Next: 0 lets the wizard go on.
constexpr UINT WM_WIZ_QUERYNEXT = WM_USER + 0x125;
