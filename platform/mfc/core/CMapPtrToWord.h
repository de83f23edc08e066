#pragma once
#include "CMap.h"
#include "CString.h"

// Map from pointer to 16-bit word; not archived.
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap<void*, void*, WORD, WORD>(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};
