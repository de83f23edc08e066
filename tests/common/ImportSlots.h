#pragma once

// The program's own import slots: the libraries linked into a test program
// call a system function through the slot the loader filled for it, so a
// test may point that slot at a function of its own (to watch or replace
// the system's) and put it back after.

#include <windows.h>

#include <cstring>

namespace test_imports {

// Calls fn(name, slot) for every function the program imports by name from
// the DLL; slot is where the loader put the function's address.
template <class Fn>
void ForEachImport(const char* pszDll, Fn fn)
{
    BYTE* pBase = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    auto* pDos = reinterpret_cast<IMAGE_DOS_HEADER*>(pBase);
    auto* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* pImport = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + dir.VirtualAddress); pImport->Name != 0;
         ++pImport) {
        if (::lstrcmpiA(reinterpret_cast<const char*>(pBase + pImport->Name), pszDll) != 0)
            continue;
        auto* pNames = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pImport->OriginalFirstThunk);
        auto* pSlots = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pImport->FirstThunk);
        for (; pNames->u1.AddressOfData != 0; ++pNames, ++pSlots) {
            if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal))
                continue;
            fn(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(pBase + pNames->u1.AddressOfData)->Name,
               reinterpret_cast<void**>(&pSlots->u1.Function));
        }
    }
}

// Points an import slot at pfn; what it held before.
inline void* SetImportSlot(void** slot, void* pfn)
{
    DWORD dwOld = 0;
    ::VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &dwOld);
    void* pOld = *slot;
    *slot = pfn;
    ::VirtualProtect(slot, sizeof(void*), dwOld, &dwOld);
    return pOld;
}

// One imported function routed to pfn while this lives.
class ScopedImportRoute {
public:
    ScopedImportRoute(const char* pszDll, const char* pszName, void* pfn)
    {
        ForEachImport(pszDll, [&](const char* pszImport, void** slot) {
            if (m_slot == nullptr && std::strcmp(pszImport, pszName) == 0)
                m_slot = slot;
        });
        if (m_slot != nullptr)
            m_pSystem = SetImportSlot(m_slot, pfn);
    }
    ~ScopedImportRoute()
    {
        if (m_slot != nullptr)
            SetImportSlot(m_slot, m_pSystem);
    }
    ScopedImportRoute(const ScopedImportRoute&) = delete;
    ScopedImportRoute& operator=(const ScopedImportRoute&) = delete;

    // Whether the program imports the function (and it is routed).
    bool IsRouted() const { return m_slot != nullptr; }
    // The function the slot held: the system's.
    void* System() const { return m_pSystem; }

private:
    void** m_slot = nullptr;
    void* m_pSystem = nullptr;
};

}  // namespace test_imports
