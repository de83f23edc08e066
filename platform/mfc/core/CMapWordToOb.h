#pragma once
#include "CMap.h"
#include "CString.h"

// Map from 16-bit word to object pointer (not owned); archived as a count,
// then each key and its object through WriteObject.
class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, CObject*, CObject*>(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};
