#pragma once
// What the looks ask of the dialogs library (dialogs, property sheets,
// popup windows). The library registers one table from a static
// initialiser; until then, and for every entry it leaves null, a dialog
// part reads as a plain one. Entries come with the looks that read them.

#include "afxwin.h"

namespace zara {

struct LookDialogsTable {};

void SetLookDialogsTable(const LookDialogsTable* pTable);  // null: none
const LookDialogsTable& LookDialogs();

}  // namespace zara
