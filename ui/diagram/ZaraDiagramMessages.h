#pragma once
// Registered messages of the diagram, registered when the program starts so
// that message maps can name them (ON_REGISTERED_MESSAGE takes the variable).
// ZARA_DIAGRAM_ITEM_CHANGED is posted to the owner window of a diagram
// container after an in-place edit stored a new text (wParam: that window's
// control identifier; lParam: the container's DiagramItemChangedInfo).
// ZARA_DIAGRAM_POS_SIZE_CHANGED is sent to the owner of that window when an
// item's rectangle changed (wParam: the container; lParam: 0). The library
// sends neither in-place edit message: they are for the application. The
// container uses the first two, so every program that has a diagram
// registers all four.

#include <windows.h>

extern const UINT ZARA_DIAGRAM_ITEM_CHANGED;
extern const UINT ZARA_DIAGRAM_POS_SIZE_CHANGED;
extern const UINT ZARA_DIAGRAM_BEGININPLACEEDIT;
extern const UINT ZARA_DIAGRAM_ENDINPLACEEDIT;
