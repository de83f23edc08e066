#include "CMapWordToPtr.h"

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

// The base class's Serialize would write raw values; like its CObject base
// this collection archives nothing.
void CMapWordToPtr::Serialize(CArchive& ar) { CObject::Serialize(ar); }
