#pragma once
#include "CArray.h"
#include "CString.h"

// Array of strings; archived as a count and each string.
class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
};
