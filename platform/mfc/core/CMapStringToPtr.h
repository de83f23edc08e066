#pragma once
#include "CMap.h"
#include "CString.h"

// Map from string to untyped pointer; not archived.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, void*, void*>(nBlockSize) {}
    void Serialize(CArchive& ar) override;
    // The stored key's text for a key, so that callers can keep a pointer
    // to it.
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const;
};
