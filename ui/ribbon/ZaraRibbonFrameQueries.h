#pragma once
// What the looks ask about a frame's ribbon bar (the bar itself, whether it
// replaces the frame's caption, the caption's height), answered where the
// ribbon's registrations find a frame's bar; added to the ribbon's look table.

#include "ZaraLookRibbonTable.h"

namespace zara {

void AddRibbonFrameQueries(LookRibbonTable& table);

}  // namespace zara
