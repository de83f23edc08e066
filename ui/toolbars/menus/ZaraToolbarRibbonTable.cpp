#include "ZaraToolbarRibbonTable.h"

namespace {

// Function-local: the ribbon registers from a static initialiser of its
// own, in no set order with this file.
const zara::ToolbarRibbonTable*& Registered()
{
    static const zara::ToolbarRibbonTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetToolbarRibbonTable(const ToolbarRibbonTable* pTable)
{
    Registered() = pTable;
}

const ToolbarRibbonTable& ToolbarRibbon()
{
    static const ToolbarRibbonTable s_empty;
    return Registered() != nullptr ? *Registered() : s_empty;
}

}  // namespace zara
