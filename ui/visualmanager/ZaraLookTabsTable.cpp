#include "ZaraLookTabsTable.h"

namespace {

// A function-local static: the registration may run from a static initialiser.
const zara::LookTabsTable*& RegisteredTabs()
{
    static const zara::LookTabsTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetLookTabsTable(const LookTabsTable* pTable)
{
    RegisteredTabs() = pTable;
}

const LookTabsTable& LookTabs()
{
    static const LookTabsTable s_empty;
    const LookTabsTable* pTable = RegisteredTabs();
    return pTable != nullptr ? *pTable : s_empty;
}

}  // namespace zara
