#pragma once
#include "CArray.h"
#include "CString.h"

// Array of bytes; archived as a count and the raw bytes.
class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
};
