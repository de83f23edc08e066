/*
 * Hands out the stored key's own text, valid only while that entry lives.
 */
#include "CMapStringToString.h"

IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

BOOL CMapStringToString::LookupKey(LPCTSTR key, LPCTSTR& rKey) const
{
    const CPair* pPair = PLookup(key);
    if (pPair == nullptr)
        return FALSE;
    rKey = pPair->key.GetString();
    return TRUE;
}
