#pragma once
// The basic controls the docking library's windows use (the tab windows'
// rename editor and shared scroll bar). The controls library registers its
// own classes; until then, and for every entry left null, plain common
// controls serve.

#include <afxwin.h>

namespace zara {

struct DockingControlsTable {
    // A new edit object (its window not yet made) and, once made, the switch
    // that lets the look draw it.
    CEdit* (*pfnNewEdit)() = nullptr;
    void (*pfnUseLook)(CEdit* pEdit) = nullptr;
    // A new scroll-bar object (its window not yet made).
    CScrollBar* (*pfnNewScrollBar)() = nullptr;
};

void SetDockingControlsTable(const DockingControlsTable* pTable);  // null: none
const DockingControlsTable& DockingControls();

// New edit and scroll-bar objects of the registered classes (plain ones
// without); the caller deletes them.
CEdit* NewDockingEdit();
CScrollBar* NewDockingScrollBar();

}  // namespace zara
