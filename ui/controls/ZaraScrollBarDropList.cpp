/*
 * Returns null for every window, without looking at the argument.
 */
#include "ZaraScrollBarDropList.h"

BOOL* zara::scroll_bar::FirstPressFlag(CWnd* /*pWnd*/) { return nullptr; }
