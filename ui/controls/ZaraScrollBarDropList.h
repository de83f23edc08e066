#pragma once
// How the scroll-bar engine knows a drop-down list box: such a list keeps a
// first-press flag, and the engine neither takes nor releases its capture.

#include "afxwin.h"

namespace zara {
namespace scroll_bar {
// The first-press flag of a drop-down list box; null for any other window.
BOOL* FirstPressFlag(CWnd* pWnd);
}  // namespace scroll_bar
}  // namespace zara
