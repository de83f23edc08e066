#pragma once
// What the looks read of this library's controls: one table for the whole
// library, registered when the program starts. Each control's constructor
// names LinkLookTable, so linking any control links the registration.

namespace zara {
namespace controls {
void LinkLookTable();
}  // namespace controls
}  // namespace zara
