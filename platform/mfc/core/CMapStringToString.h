#pragma once
#include "CMap.h"
#include "CString.h"

// Map from string to string; archived as a count and each key and value.
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, CString, LPCTSTR>(nBlockSize) {}
    // The stored key's text for a key, so that callers can keep a pointer
    // to it.
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const;
};
