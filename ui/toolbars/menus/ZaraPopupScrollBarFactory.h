#pragma once
// The scroll bar of a popup menu in list mode. The library's own scroll
// bar lives with the basic controls, above the toolbars, so that library
// registers a maker here; until it does (and after a null registration)
// popups use a plain scroll-bar control. The popup owns and deletes what
// it gets: the object must not delete itself when its window goes.

#include <afxwin.h>

namespace zara {

using PopupScrollBarFactory = CScrollBar* (*)();

void SetPopupScrollBarFactory(PopupScrollBarFactory pfnCreate);
// A new scroll-bar object without a window.
CScrollBar* CreatePopupScrollBar();

}  // namespace zara
