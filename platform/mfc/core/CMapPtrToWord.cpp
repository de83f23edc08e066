#include "CMapPtrToWord.h"

IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)

// The base class's Serialize would write raw values; like its CObject base
// this collection archives nothing.
void CMapPtrToWord::Serialize(CArchive& ar) { CObject::Serialize(ar); }
