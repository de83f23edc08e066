#include "CMapStringToPtr.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)

// The base class's Serialize would write raw values; like its CObject base
// this collection archives nothing.
void CMapStringToPtr::Serialize(CArchive& ar) { CObject::Serialize(ar); }

BOOL CMapStringToPtr::LookupKey(LPCTSTR key, LPCTSTR& rKey) const
{
    const CPair* pPair = PLookup(key);
    if (pPair == nullptr)
        return FALSE;
    rKey = pPair->key.GetString();
    return TRUE;
}
