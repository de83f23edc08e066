#pragma once
#include "CMap.h"
#include "CString.h"

// Map from string to object pointer (not owned); archived as a count, then
// each key string and its object through WriteObject.
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, CObject*, CObject*>(nBlockSize) {}
    void Serialize(CArchive& ar) override;
    // The stored key's text for a key, so that callers can keep a pointer
    // to it.
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const;
};
