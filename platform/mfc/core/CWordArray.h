#pragma once
#include "CArray.h"
#include "CString.h"

// Array of 16-bit words; archived as a count and the raw words.
class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray() = default;
};
