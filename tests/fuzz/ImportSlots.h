#pragma once
// The program's own import table, for the seams that route some of its
// system calls to in-process stand-ins.

#include <functional>

namespace fuzz {

// Calls fn with the name and slot of every function the program imports by
// name from the DLL (compared without case).
void ForEachImport(const char* pszDll, const std::function<void(const char* pszName, void** pSlot)>& fn);

// Points an import slot at pTarget.
void SetImportSlot(void** pSlot, void* pTarget);

}  // namespace fuzz
