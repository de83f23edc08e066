#pragma once
#include "AfxDefs.h"

namespace afx_resource {

// Text of string resource nID of a module (not terminated), in the given
// language or, with anyLanguage, in the one the system picks.
bool FindString(HINSTANCE hInstance, UINT nID, WORD wLanguageID, bool anyLanguage,
                LPCWSTR* ppText, int* pnLength);

}  // namespace afx_resource
