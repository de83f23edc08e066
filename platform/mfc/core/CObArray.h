#pragma once
#include "CArray.h"
#include "CString.h"

// Array of object pointers (not owned); archived as a count and each object
// through WriteObject.
class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    void Serialize(CArchive& ar) override;
};
