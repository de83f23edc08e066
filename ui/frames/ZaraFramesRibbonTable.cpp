/*
 * Keeps the registered ribbon table, and gives out one with null entries while none is set, so
 * callers test the entry, not the table.
 */
#include "ZaraFramesRibbonTable.h"

namespace {

const zara::FramesRibbonTable*& Registered()
{
    static const zara::FramesRibbonTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetFramesRibbonTable(const FramesRibbonTable* pTable)
{
    Registered() = pTable;
}

const FramesRibbonTable& FramesRibbon()
{
    static const FramesRibbonTable s_empty;
    return Registered() != nullptr ? *Registered() : s_empty;
}

}  // namespace zara
