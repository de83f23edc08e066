#pragma once
// Registered messages of the docking library.

#include <windows.h>

// Posted to a mini frame that may have been left without a visible bar.
extern const UINT ZARAMSG_CHECKEMPTYMINIFRAME;
// Sent while a dock bar is moved.
extern const UINT ZARA_ON_MOVE_DOCK_BAR;
// Sent when a caption's close button was pressed.
extern const UINT ZARA_ON_PRESS_CLOSE_BUTTON;
