#pragma once
// The library frames' answers to what toolbars and popup menus ask of
// their frame; entries for frames of other classes go on to what was
// registered before.

#include "ZaraToolbarFrameTable.h"

namespace zara {
void AddFrameWndToolbarHooks(ToolbarFrameTable& table);
}  // namespace zara
