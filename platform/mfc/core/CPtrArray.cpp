#include "CPtrArray.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)

// The base class's Serialize would write raw values; like its CObject base
// this collection archives nothing.
void CPtrArray::Serialize(CArchive& ar) { CObject::Serialize(ar); }
