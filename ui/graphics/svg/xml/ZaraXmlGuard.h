#pragma once
// Outside documents are checked before the parser sees them: a document
// type declaration may not name an external subset or external or
// parameter entities, its entities may not refer to themselves, and no
// entity expansion of the document may exceed kMaxEntityExpansion.

#include "afx.h"

namespace zara_xml {

const size_t kMaxEntityExpansion = 1024 * 1024;

// FALSE with the reason when the bytes must not be parsed.
BOOL CheckDocumentType(const BYTE* pBytes, size_t nSize, CString& strReason);

}  // namespace zara_xml
