/*
 * Looks up strings in module string tables and holds the module handle that such lookups start
 * from. The handle is one atomic shared by getter and setter, so it can be read and set without a
 * lock; while it is null the getter answers with the executable's module.
 */
#include "AfxResource.h"

#include <atomic>

namespace afx_resource_state {
std::atomic<HINSTANCE> g_resourceHandle{nullptr};
}  // namespace afx_resource_state

namespace afx_resource {

// String n of a string table block: blocks hold 16 counted strings.
bool FindString(HINSTANCE hInstance, UINT nID, WORD wLanguageID, bool anyLanguage,
                LPCWSTR* ppText, int* pnLength)
{
    // Block names count from 1: string 100 is in block 7 (100 >> 4 is 6), entry 4 (100 & 15).
    LPCWSTR block = MAKEINTRESOURCEW((nID >> 4) + 1);
    HRSRC hRes = anyLanguage ? FindResourceW(hInstance, block, MAKEINTRESOURCEW(6))
                             : FindResourceExW(hInstance, MAKEINTRESOURCEW(6), block, wLanguageID);
    if (hRes == nullptr)
        return false;
    HGLOBAL hGlobal = LoadResource(hInstance, hRes);
    DWORD size = SizeofResource(hInstance, hRes);
    const WORD* p = hGlobal ? static_cast<const WORD*>(LockResource(hGlobal)) : nullptr;
    if (p == nullptr)
        return false;
    const WORD* end = p + size / sizeof(WORD);
    for (UINT i = 0; i < (nID & 15); ++i) {
        if (p >= end)
            return false;
        // An entry is a length word and then its characters, so an empty one still takes a word.
        p += 1 + *p;
    }
    // Length 0 marks an ID with no string.
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return false;
    *ppText = reinterpret_cast<LPCWSTR>(p + 1);
    *pnLength = *p;
    return true;
}

}  // namespace afx_resource

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    HINSTANCE h = afx_resource_state::g_resourceHandle.load();
    return h ? h : GetModuleHandleW(nullptr);
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    afx_resource_state::g_resourceHandle.store(hInstResource);
}

HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID)
{
    LPCWSTR text;
    int length;
    // The set module is tried before the executable, so its strings win.
    HINSTANCE candidates[] = {AfxGetResourceHandle(), GetModuleHandleW(nullptr)};
    for (HINSTANCE h : candidates) {
        if (afx_resource::FindString(h, nID, 0, true, &text, &length))
            return h;
    }
    return nullptr;
}
