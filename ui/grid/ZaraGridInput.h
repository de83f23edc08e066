#pragma once
// Where the grid and its timers read the live input: the asynchronous key
// state, the cursor position and whether the mouse buttons are swapped.
// Tests put their own answers in so that no real input is needed.

#include "afxwin.h"

namespace zara_grid_input {

using AsyncKeyStateFn = SHORT(WINAPI*)(int vKey);
using CursorPosFn = BOOL(WINAPI*)(LPPOINT pt);
using ButtonsSwappedFn = BOOL (*)();
using WheelLinesFn = UINT (*)();

struct Source {
    AsyncKeyStateFn pfnAsyncKeyState;
    CursorPosFn pfnCursorPos;
    ButtonsSwappedFn pfnButtonsSwapped;
    WheelLinesFn pfnWheelLines;
};

// Replaces the source (a null member: the system's own); the old one.
Source SetSource(const Source& source);
// The system's answers.
Source SystemSource();

// Whether the high bit of the key's asynchronous state is set.
bool IsKeyDown(int vKey);
// The cursor in screen coordinates; (0, 0) when it cannot be read.
CPoint GetCursorPos();
bool AreButtonsSwapped();
// Lines a wheel notch scrolls (WHEEL_PAGESCROLL: a page); 1 when unknown.
UINT WheelScrollLines();

}  // namespace zara_grid_input
