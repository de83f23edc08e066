#pragma once
// What the looks ask of the grid library (grid and report controls). The
// library registers one table from a static initialiser; until then, and
// for every entry it leaves null, a grid reads as a plain one: not
// focused, enabled, no colours of its own. Entries come with the looks
// that read them.

#include "afxwin.h"

namespace zara {

struct LookGridTable {};

void SetLookGridTable(const LookGridTable* pTable);  // null: none
const LookGridTable& LookGrid();

}  // namespace zara
