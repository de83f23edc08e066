/*
 * Archives the map as a count followed by key and object pairs, and reads the pairs back in that
 * order. Loading adds through SetAt without emptying the map, so old entries stay unless a loaded
 * key replaces them.
 */
#include "CMapStringToOb.h"

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)

void CMapStringToOb::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CAssoc* pAssoc = FirstAssoc(); pAssoc != nullptr; pAssoc = NextAssoc(pAssoc)) {
            ar << pAssoc->key;
            ar << pAssoc->value;
        }
        return;
    }
    DWORD_PTR nCount = ar.ReadCount();
    while (nCount--) {
        CString key{};
        ar >> key;
        CObject* pOb = ar.ReadObject(nullptr);
        SetAt(key, pOb);
    }
}

BOOL CMapStringToOb::LookupKey(LPCTSTR key, LPCTSTR& rKey) const
{
    const CPair* pPair = PLookup(key);
    if (pPair == nullptr)
        return FALSE;
    rKey = pPair->key.GetString();
    return TRUE;
}
