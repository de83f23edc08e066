#pragma once
// The key states the toolbars and menus read (Shift with Tab, Ctrl before
// a mnemonic, Alt before a drag), behind a seam tests can replace.

#include <windows.h>

namespace zara {

using ToolbarKeyStateFn = SHORT(WINAPI*)(int vKey);

// Both return the previous function; null restores the system's.
ToolbarKeyStateFn SetToolbarKeyStateFn(ToolbarKeyStateFn pfn);
ToolbarKeyStateFn SetToolbarAsyncKeyStateFn(ToolbarKeyStateFn pfn);

SHORT ToolbarKeyState(int vKey);
SHORT ToolbarAsyncKeyState(int vKey);

inline bool IsToolbarKeyDown(int vKey)
{
    return ToolbarKeyState(vKey) < 0;
}

}  // namespace zara
