#pragma once
// The registry kept in this process's memory for the targets whose readers
// load many stored values per input: every registry call of the program's
// own code (the MFC layer's profile, the library's registry object, the
// toolbars' state) is routed here through the program's import table, so a
// value read costs no round trip to the Wine server. The readers run
// unchanged; the values they read are the bytes and types the Wine registry
// would hand back, checked against it before the routing is switched on.

#include <string>

namespace fuzz {

// Switches the routing on over an empty registry (HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE both start empty). FALSE, with the reason, when the
// memory registry does not answer a check case exactly as the system's
// does or an import cannot be routed; the system's registry is then used.
bool UseMemoryRegistry(std::string& why);
// Back to the system's registry; what the memory one held is dropped.
void UseSystemRegistry();

}  // namespace fuzz
