/*
 * Stores a count and then each word key with its object. Loading goes through SetAt and does not
 * empty the map first, so entries already present remain.
 */
#include "CMapWordToOb.h"

IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

void CMapWordToOb::Serialize(CArchive& ar)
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
        WORD key{};
        ar >> key;
        CObject* pOb = ar.ReadObject(nullptr);
        SetAt(key, pOb);
    }
}
