#pragma once
// What the looks read of this library's controls: one table for the whole
// library, registered when the program starts, together with the scroll
// bar that popup menus in list mode make through the toolbars' factory.
// Each control's constructor names LinkLookTable, so linking any control
// links the registrations.

namespace zara {
namespace controls {
void LinkLookTable();
}  // namespace controls
}  // namespace zara
