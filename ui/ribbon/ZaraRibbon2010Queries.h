#pragma once
// What the 2010 look asks of the ribbon beyond the looks' common questions
// (backstage commands, split buttons, the bar's glass and caption, panels'
// and categories' layout); added to the ribbon's look table.

#include "ZaraLookRibbonTable.h"

namespace zara {

void AddRibbon2010Queries(LookRibbonTable& table);

}  // namespace zara
