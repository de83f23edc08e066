#pragma once
// Class and interface ids of the MSXML DOM, held here because the
// toolchain's uuid library lacks some of them.

#include <objbase.h>

namespace zara_xml {

extern const IID IID_Node;         // IXMLDOMNode
extern const IID IID_Element;      // IXMLDOMElement
extern const IID IID_Document;     // IXMLDOMDocument
extern const IID IID_Document2;    // IXMLDOMDocument2
extern const IID IID_NodeList;     // IXMLDOMNodeList
extern const IID IID_ParseError;   // IXMLDOMParseError

// Document classes by version number 1 (version-independent) to 5 (6.0).
const CLSID& DocumentClass(int nVersion);

// Every BSTR the wrappers hand to MSXML comes from here; tests replace it
// to see a failed allocation answered with E_OUTOFMEMORY.
typedef BSTR (*BstrAllocator)(LPCWSTR psz);
BSTR AllocString(LPCWSTR psz);
BstrAllocator SetBstrAllocator(BstrAllocator pfn);  // null: SysAllocString

}  // namespace zara_xml
