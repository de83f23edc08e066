/*
 * Keeps one shared table of callbacks and merges each registration into it entry by entry.
 */
#include "ZaraMenuPageTable.h"

namespace {

zara::MenuPageTable& Table()
{
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static zara::MenuPageTable s_table;
    return s_table;
}

}  // namespace

void zara::SetMenuPageTable(const MenuPageTable& table)
{
    if (table.pfnSelectMenu != nullptr)
        Table().pfnSelectMenu = table.pfnSelectMenu;
    if (table.pfnCloseContextMenu != nullptr)
        Table().pfnCloseContextMenu = table.pfnCloseContextMenu;
}

const zara::MenuPageTable& zara::GetMenuPageTable()
{
    return Table();
}
