#pragma once
// What the docking library asks of the toolbars, which sit above it. The
// toolbars register one table from a static initialiser; until then, and
// for every entry left null, toolbar customisation is off.

#include <afxwin.h>

class COleDataObject;

namespace zara {

struct DockingToolbarTable {
    // The process-wide toolbar customise mode is on.
    BOOL (*pfnIsCustomizeMode)() = nullptr;
    // Shows a dock manager's menu of bars as a popup menu at the screen
    // point, owned by the frame; TRUE when shown. The menu handle stays the
    // caller's.
    BOOL (*pfnShowBarsMenu)(CWnd* pOwner, CPoint point, HMENU hMenu) = nullptr;

    // ---- floating toolbars
    // The toolbar's customise button exists and was enabled with the
    // quick-customise option: its mini frame gets a menu button.
    BOOL (*pfnHasQuickCustomizeButton)(CWnd* pToolBar) = nullptr;
    // The bar is a menu bar with a customise button.
    BOOL (*pfnIsMenuBarWithCustomizeButton)(CWnd* pBar) = nullptr;
    // Shows the options menu of a floating toolbar at the screen point,
    // owned by its mini frame; TRUE when shown.
    BOOL (*pfnShowToolbarOptionsMenu)(CWnd* pMiniFrame, CWnd* pToolBar, CPoint point) = nullptr;
    // The bar holding a popup menu's parent button and the button's
    // rectangle in that bar's client coordinates; FALSE without one.
    BOOL (*pfnPopupParentButton)(CWnd* pPopup, CWnd*& pParentBar, CRect& rectButton) = nullptr;

    // Tracks a menu through the workspace's context-menu manager, the
    // chosen command in uiCmd (0 when dismissed); FALSE when there is no
    // manager, and the caller tracks it itself.
    BOOL (*pfnTrackContextMenu)(CWnd* pOwner, HMENU hMenu, int x, int y, UINT& uiCmd) = nullptr;

    // ---- toolbar buttons dragged over tabs
    // The window is a tabbed toolbar, whose tabs take dragged buttons.
    BOOL (*pfnIsTabbedToolbar)(CWnd* pWnd) = nullptr;
    // The data object offers the toolbar buttons' clipboard format.
    BOOL (*pfnOffersToolbarButton)(COleDataObject* pDataObject) = nullptr;
    // A toolbar button can be rebuilt from the data object.
    BOOL (*pfnHoldsToolbarButton)(COleDataObject* pDataObject) = nullptr;

    // ---- open popup menus
    // Draws the shadows of the open popup chain again (a press elsewhere
    // can leave them stale).
    void (*pfnUpdatePopupShadows)() = nullptr;
};

void SetDockingToolbarTable(const DockingToolbarTable* pTable);  // null: none
const DockingToolbarTable& DockingToolbars();

// The toolbar customise mode is on (FALSE while no toolbars registered).
BOOL IsToolbarCustomizing();
// Toolbars are customised and the data object offers a toolbar button.
BOOL IsToolbarButtonDrag(COleDataObject* pDataObject);
// A popup menu of the library is open.
BOOL IsPopupMenuActive();

}  // namespace zara
