// The ribbon's table: empty (every entry null) until the ribbon registers.

#include "ZaraLookRibbonTable.h"

namespace {

// A function-local static: the registration runs from another file's static
// initialiser, in no set order.
const zara::LookRibbonTable*& RegisteredRibbonTable()
{
    static const zara::LookRibbonTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetLookRibbonTable(const LookRibbonTable* pTable)
{
    RegisteredRibbonTable() = pTable;
}

const LookRibbonTable& LookRibbon()
{
    static const LookRibbonTable s_empty;
    return RegisteredRibbonTable() ? *RegisteredRibbonTable() : s_empty;
}

}  // namespace zara
