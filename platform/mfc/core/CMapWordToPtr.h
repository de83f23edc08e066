#pragma once
#include "CMap.h"
#include "CString.h"

// Map from 16-bit word to pointer; not archived.
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, void*, void*>(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};
