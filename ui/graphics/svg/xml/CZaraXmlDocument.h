#pragma once
// An MSXML DOM document: the newest installed document class, its parsing
// options, and loading from bytes in memory. Bytes whose document type
// declaration reaches outside or expands beyond a bound are refused before
// the parser sees them, and the uses of the document's own entities in its
// content are expanded beforehand (ZaraXmlGuard).

#include "CZaraXmlElement.h"
#include "CZaraXmlParseError.h"

struct IStream;

class CZaraXmlDocument : public CZaraXmlNode {
public:
    CZaraXmlDocument();

    // nVersion 1 (version-independent) to 5 (6.0); 0: the newest available.
    BOOL Create(int nVersion = 0);
    BOOL CreateIfNeeded(int nVersion = 0);
    int GetVersion() const { return m_nVersion; }

    BOOL SetAsync(BOOL bSet);
    BOOL SetPreserveWhiteSpace(BOOL bSet);
    BOOL SetResolveExternals(BOOL bSet);
    BOOL SetValidateOnParse(BOOL bSet);
    // E_NOINTERFACE when the document has no IXMLDOMDocument2.
    BOOL SetProperty(const CString& strName, const VARIANT& value);

    // After a load m_hr tells about the stream; the result about parsing.
    BOOL LoadFromBuffer(const BYTE* pBytes, UINT nSize);
    BOOL LoadFromStream(IStream* pStream);
    BOOL Load(const VARIANT& source);

    CZaraXmlElement GetDocumentElement() const;
    CZaraXmlParseError GetParseError() const;
    // Why LoadFromBuffer refused the bytes before parsing; empty otherwise.
    const CString& GetRefusal() const { return m_strRefusal; }

private:
    BOOL SetBoolOption(int nOption, BOOL bSet);

    int m_nVersion;
    CString m_strRefusal;
};
