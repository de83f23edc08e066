#pragma once
// Registered messages of the docking library.

#include <windows.h>

// Posted to a mini frame that may have been left without a visible bar.
extern const UINT ZARAMSG_CHECKEMPTYMINIFRAME;
// Sent while a dock bar is moved.
extern const UINT ZARA_ON_MOVE_DOCK_BAR;
// Sent when a caption's close button was pressed.
extern const UINT ZARA_ON_PRESS_CLOSE_BUTTON;
// Sent to a frame to ask for its menu of bars (wParam the bar's window,
// lParam the screen point); owned by the toolbars, registered by name.
extern const UINT ZARATOOLBAR_POPUPMENU;
