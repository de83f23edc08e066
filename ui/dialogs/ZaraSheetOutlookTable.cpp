/*
 * Holds the registered table by address, not by copy; with none set, callers get one whose
 * function pointers are null.
 */
#include "ZaraSheetOutlookTable.h"

namespace {

const zara::SheetOutlookTable s_emptySheetOutlook;
const zara::SheetOutlookTable* s_pSheetOutlook = nullptr;

}  // namespace

namespace zara {

void SetSheetOutlookTable(const SheetOutlookTable* pTable) { s_pSheetOutlook = pTable; }

const SheetOutlookTable& SheetOutlook() { return s_pSheetOutlook != nullptr ? *s_pSheetOutlook : s_emptySheetOutlook; }

}  // namespace zara
