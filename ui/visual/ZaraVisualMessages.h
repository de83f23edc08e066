#pragma once
// Registered messages of visual objects and containers, registered when the
// program starts so that message maps can name them
// (ON_REGISTERED_MESSAGE takes the variable).
// ZARA_POSTREDRAW is posted by an object to its owner window (wParam TRUE:
// mark the content dirty first). The four container notifications are sent
// to the owner of the container's window with the container as lParam; the
// library has no handler for them: they are for the application.

#include <windows.h>

extern const UINT ZARA_POSTREDRAW;
extern const UINT ZARA_CONTAINER_SELCHANGED;
extern const UINT ZARA_CONTAINER_SCALE_CHANGED;
// wParam TRUE when an object's rectangle changed.
extern const UINT ZARA_CONTAINER_OBJECT_MOVED;
extern const UINT ZARA_CONTAINER_BEFORE_OBJECT_MOVE;
