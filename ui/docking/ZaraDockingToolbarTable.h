#pragma once
// What the docking library asks of the toolbars, which sit above it. The
// toolbars register one table from a static initialiser; until then, and
// for every entry left null, toolbar customisation is off.

#include <afxwin.h>

namespace zara {

struct DockingToolbarTable {
    // The process-wide toolbar customise mode is on.
    BOOL (*pfnIsCustomizeMode)() = nullptr;
    // Shows a dock manager's menu of bars as a popup menu at the screen
    // point, owned by the frame; TRUE when shown. The menu handle stays the
    // caller's.
    BOOL (*pfnShowBarsMenu)(CWnd* pOwner, CPoint point, HMENU hMenu) = nullptr;
};

void SetDockingToolbarTable(const DockingToolbarTable* pTable);  // null: none
const DockingToolbarTable& DockingToolbars();

// The toolbar customise mode is on (FALSE while no toolbars registered).
BOOL IsToolbarCustomizing();
// A popup menu of the library is open.
BOOL IsPopupMenuActive();

}  // namespace zara
