#pragma once
// What the docking library asks of the toolbars, which sit above it. The
// toolbars register one table from a static initialiser; until then, and
// for every entry left null, toolbar customisation is off.

#include <windows.h>

namespace zara {

struct DockingToolbarTable {
    // The process-wide toolbar customise mode is on.
    BOOL (*pfnIsCustomizeMode)() = nullptr;
};

void SetDockingToolbarTable(const DockingToolbarTable* pTable);  // null: none
const DockingToolbarTable& DockingToolbars();

}  // namespace zara
