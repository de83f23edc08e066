#pragma once
#include "CArray.h"
#include "CString.h"

// Array of UINT; not archived.
class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray() = default;
    void Serialize(CArchive& ar) override;
};
