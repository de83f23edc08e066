#include "ZaraDockingControlsTable.h"

namespace {

const zara::DockingControlsTable*& RegisteredControlsTable()
{
    static const zara::DockingControlsTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetDockingControlsTable(const DockingControlsTable* pTable)
{
    RegisteredControlsTable() = pTable;
}

const DockingControlsTable& DockingControls()
{
    static const DockingControlsTable s_empty;
    return RegisteredControlsTable() != nullptr ? *RegisteredControlsTable() : s_empty;
}

CEdit* NewDockingEdit()
{
    return DockingControls().pfnNewEdit != nullptr ? DockingControls().pfnNewEdit() : new CEdit;
}

CScrollBar* NewDockingScrollBar()
{
    return DockingControls().pfnNewScrollBar != nullptr ? DockingControls().pfnNewScrollBar() : new CScrollBar;
}

}  // namespace zara
