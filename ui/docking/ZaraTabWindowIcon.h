#pragma once
// The icon the menu of tabs shows for a tab's window, asked of the frames
// above docking: an MDI child answers its own tab icon. With nothing
// registered, or a NULL answer, the window's small icon serves, else its
// class's.

#include <afxwin.h>

namespace zara {

typedef HICON (*TabWindowIconFn)(CWnd* pWnd);
void SetTabWindowIconFn(TabWindowIconFn pfn);  // null: none
TabWindowIconFn GetTabWindowIconFn();

}  // namespace zara
