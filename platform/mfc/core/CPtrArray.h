#pragma once
#include "CArray.h"
#include "CString.h"

// Array of untyped pointers; not archived (pointers mean nothing in a file).
class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
    void Serialize(CArchive& ar) override;
};
