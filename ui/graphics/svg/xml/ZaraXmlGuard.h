#pragma once
// Outside documents are checked before the parser sees them: a document
// type declaration may not name an external subset or external or
// parameter entities, its entities may not refer to themselves, and no
// entity expansion of the document may exceed kMaxEntityExpansion.

#include "afx.h"

#include <vector>

namespace zara_xml {

const size_t kMaxEntityExpansion = 1024 * 1024;
// Entities within entities, the outermost counted.
const int kMaxEntityDepth = 16;

// FALSE with the reason when the bytes must not be parsed.
BOOL CheckDocumentType(const BYTE* pBytes, size_t nSize, CString& strReason);

// The document with every use of one of its own entities in its content
// replaced by what the entity stands for, so that the parser never meets an
// entity that holds elements (not every parser keeps what such an entity
// holds). Attribute values, comments and character data are left to the
// parser. Empty when nothing was replaced; FALSE with the reason when the
// entities nest beyond kMaxEntityDepth or expand beyond
// kMaxEntityExpansion. Call it on bytes that passed CheckDocumentType.
BOOL ExpandEntities(const BYTE* pBytes, size_t nSize, std::vector<BYTE>& expanded, CString& strReason);

}  // namespace zara_xml
