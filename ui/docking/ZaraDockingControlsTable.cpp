#include "ZaraDockingControlsTable.h"

namespace {

const zara::DockingControlsTable*& Registered()
{
    static const zara::DockingControlsTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetDockingControlsTable(const DockingControlsTable* pTable)
{
    Registered() = pTable;
}

const DockingControlsTable& DockingControls()
{
    static const DockingControlsTable s_empty;
    return Registered() != nullptr ? *Registered() : s_empty;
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
