#pragma once
// The one table of answers the looks read from this library. Each class
// fills the entries of its own state from its own file; the table is
// registered with the looks once.

#include "ZaraLookToolbarsTable.h"

namespace zara {

LookToolbarsTable& ToolbarLookTable();

}  // namespace zara
