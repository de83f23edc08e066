#pragma once
// Window handles as Windows hands them out. A handle has 32 significant bits
// on 64-bit Windows too, the upper half sign-extended; under Wine, GetWindow
// and GetParent hand a handle whose bit 31 is set back zero-extended, where
// the window procedure, the hooks and CreateWindowEx sign-extend it. Code
// that compares a handle from the window list with one it keeps walks the
// list through these.

#include <windows.h>

namespace zara {

// The handle sign-extended from its 32 significant bits.
HWND SignificantHwnd(HWND hwnd);

// GetWindow's GW_CHILD and GW_HWNDNEXT, and GetParent, with such handles.
HWND FirstChildWindow(HWND hwnd);
HWND NextSiblingWindow(HWND hwnd);
HWND ParentWindow(HWND hwnd);

}  // namespace zara
