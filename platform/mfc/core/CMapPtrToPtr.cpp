#include "CMapPtrToPtr.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

// The base class's Serialize would write raw values; like its CObject base
// this collection archives nothing.
void CMapPtrToPtr::Serialize(CArchive& ar) { CObject::Serialize(ar); }
