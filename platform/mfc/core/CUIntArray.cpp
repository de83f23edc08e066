#include "CUIntArray.h"

IMPLEMENT_DYNAMIC(CUIntArray, CObject)

// The base class's Serialize would write raw values; like its CObject base
// this collection archives nothing.
void CUIntArray::Serialize(CArchive& ar) { CObject::Serialize(ar); }
