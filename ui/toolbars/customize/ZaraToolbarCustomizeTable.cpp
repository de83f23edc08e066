/*
 * Holds the one set of customisation callbacks that the toolbars call, merging each registration
 * into it entry by entry.
 */
#include "ZaraToolbarCustomizeTable.h"

namespace {

zara::ToolbarCustomizeTable& Table()
{
    static zara::ToolbarCustomizeTable s_table;
    return s_table;
}

}  // namespace

const zara::ToolbarCustomizeTable& zara::SetToolbarCustomizeTable(const ToolbarCustomizeTable& table)
{
    static ToolbarCustomizeTable s_previous;
    // Taken before the merge. The returned reference names this single copy, which the next call
    // overwrites.
    s_previous = Table();
    if (table.pfnButtonAppearance != nullptr)
        Table().pfnButtonAppearance = table.pfnButtonAppearance;
    if (table.pfnToolbarShown != nullptr)
        Table().pfnToolbarShown = table.pfnToolbarShown;
    return s_previous;
}

const zara::ToolbarCustomizeTable& zara::GetToolbarCustomizeTable()
{
    return Table();
}
