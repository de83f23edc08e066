#pragma once
// The one look docking table of this library. The base bar fills the bar
// entries; the files of the classes the other entries serve (caption
// buttons, mini frames) add theirs from their own static initialisers.

#include "ZaraLookDockingTable.h"

namespace zara {

// The table, registered with the looks on first use.
LookDockingTable& DockingLookTable();

}  // namespace zara
