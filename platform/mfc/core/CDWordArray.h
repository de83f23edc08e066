#pragma once
#include "CArray.h"
#include "CString.h"

// Array of 32-bit words; archived as a count and the raw words.
class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
};
