#pragma once
#include "CMap.h"
#include "CString.h"

// Map from pointer to pointer; not archived.
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap<void*, void*, void*, void*>(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};
