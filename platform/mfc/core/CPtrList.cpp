#include "CPtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)

// The base class's Serialize would write raw values; like its CObject base
// this collection archives nothing.
void CPtrList::Serialize(CArchive& ar) { CObject::Serialize(ar); }
