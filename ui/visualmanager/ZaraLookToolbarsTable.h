#pragma once
// What the looks ask of the toolbars and menus library (toolbars, toolbar
// buttons, menu buttons, popup menus). The library registers one table
// from a static initialiser; until then, and for every entry it leaves
// null, a button reads as a plain one: enabled, no style bits, no popup.

#include "afxwin.h"

namespace zara {

struct LookToolbarsTable {
    // A live toolbar adapts to the current look: rounded region or none,
    // layout again, its pen re-created in the bar text colour.
    void (*pfnOnChangeVisualManager)(CWnd* pToolBar) = nullptr;
};

void SetLookToolbarsTable(const LookToolbarsTable* pTable);  // null: none
const LookToolbarsTable& LookToolbars();

}  // namespace zara
