/*
 * Holds the toolbars' registered table and turns its optional entries into plain yes-or-no
 * answers, where a missing table or entry means FALSE. The popup menu question goes to the global
 * utilities' services instead, so it does not depend on this table.
 */
#include "ZaraDockingToolbarTable.h"

#include "CZaraGlobalUtils.h"

namespace {

// Function-local: the toolbars register from a static initialiser of
// their own, in no set order with this file.
const zara::DockingToolbarTable*& Registered()
{
    static const zara::DockingToolbarTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetDockingToolbarTable(const DockingToolbarTable* pTable)
{
    // The pointer is stored, not a copy, so the table must stay alive while registered.
    Registered() = pTable;
}

const DockingToolbarTable& DockingToolbars()
{
    static const DockingToolbarTable s_empty;
    return Registered() != nullptr ? *Registered() : s_empty;
}

BOOL IsToolbarCustomizing()
{
    const DockingToolbarTable& toolbars = DockingToolbars();
    return toolbars.pfnIsCustomizeMode != nullptr && toolbars.pfnIsCustomizeMode();
}

BOOL IsToolbarButtonDrag(COleDataObject* pDataObject)
{
    const DockingToolbarTable& toolbars = DockingToolbars();
    // The mode is tested first, so outside customising the data object is never queried.
    return IsToolbarCustomizing() && pDataObject != nullptr && toolbars.pfnOffersToolbarButton != nullptr &&
           toolbars.pfnOffersToolbarButton(pDataObject);
}

BOOL IsPopupMenuActive()
{
    const GlobalUtilsServices& services = GetGlobalUtilsServices();
    return services.pfnActivePopupMenuWnd != nullptr && services.pfnActivePopupMenuWnd() != nullptr;
}

}  // namespace zara
