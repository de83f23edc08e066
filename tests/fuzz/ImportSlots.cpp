/*
 * Walks the import directory of the running executable's mapped image and hands the by-name slots
 * of one DLL to a callback. SetImportSlot can then overwrite such a slot, which redirects the
 * calls made through it.
 */
#include "ImportSlots.h"

#include <windows.h>

namespace fuzz {

void ForEachImport(const char* pszDll, const std::function<void(const char* pszName, void** pSlot)>& fn)
{
    BYTE* pBase = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    auto* pDos = reinterpret_cast<IMAGE_DOS_HEADER*>(pBase);
    auto* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* pImport = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + dir.VirtualAddress); pImport->Name != 0;
         ++pImport) {
        if (::lstrcmpiA(reinterpret_cast<const char*>(pBase + pImport->Name), pszDll) != 0)
            continue;
        // Two parallel tables: the loader writes addresses over FirstThunk, so names are read from
        // OriginalFirstThunk and the slot at the same index goes with them.
        auto* pNames = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pImport->OriginalFirstThunk);
        auto* pSlots = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pImport->FirstThunk);
        for (; pNames->u1.AddressOfData != 0; ++pNames, ++pSlots) {
            // An import by ordinal has no name to pass on; both pointers still advance.
            if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal))
                continue;
            fn(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(pBase + pNames->u1.AddressOfData)->Name,
               reinterpret_cast<void**>(&pSlots->u1.Function));
        }
    }
}

void SetImportSlot(void** pSlot, void* pTarget)
{
    // Receives the page's protection so that the second call can put it back after the store.
    DWORD dwOld = 0;
    ::VirtualProtect(pSlot, sizeof(void*), PAGE_READWRITE, &dwOld);
    *pSlot = pTarget;
    ::VirtualProtect(pSlot, sizeof(void*), dwOld, &dwOld);
}

}  // namespace fuzz
