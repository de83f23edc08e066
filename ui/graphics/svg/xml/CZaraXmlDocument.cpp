/*
 * Creates an MSXML document, sets its options and loads XML into it. LoadFromBuffer screens the
 * bytes, copies them into a memory stream and passes that to LoadFromStream, which wraps it for
 * Load; Load creates the document if there is none yet. The root element and the parse error are
 * then fetched from the same document. Each step leaves its result in the shared m_hr, which
 * Create also uses to decide whether to go on.
 */
#include "CZaraXmlDocument.h"

#include <msxml2.h>

#include "CZaraGlobalData.h"
#include "ZaraXmlGuard.h"
#include "ZaraXmlGuids.h"

namespace {
IXMLDOMDocument* AsDoc(IUnknown* p) { return static_cast<IXMLDOMDocument*>(p); }
enum { OPT_ASYNC, OPT_PRESERVE_WHITE_SPACE, OPT_RESOLVE_EXTERNALS, OPT_VALIDATE_ON_PARSE };
}  // namespace

CZaraXmlDocument::CZaraXmlDocument() : CZaraXmlNode(zara_xml::IID_Document), m_nVersion(0) {}

// Version 0 tries 5 down to 1 and keeps the first that can be created; another number tries just
// that one. A document that already exists is kept, whatever version is asked for.
BOOL CZaraXmlDocument::Create(int nVersion)
{
    if (!g_globalData.InitCom())
        return FALSE;
    if (m_pInterface != NULL)
        return TRUE;

    const int nFirst = nVersion == 0 ? 5 : nVersion;
    const int nLast = nVersion == 0 ? 1 : nVersion;
    IUnknown* pDoc = NULL;
    m_hr = REGDB_E_CLASSNOTREG;
    for (int v = nFirst; v >= nLast; --v) {
        pDoc = NULL;
        HRESULT hr = ::CoCreateInstance(zara_xml::DocumentClass(v), NULL, CLSCTX_INPROC_SERVER,
                                        zara_xml::IID_Document, reinterpret_cast<void**>(&pDoc));
        // Success without an object must not end the search, so it is turned into a result other
        // than S_OK.
        if (hr == S_OK && pDoc == NULL)
            hr = S_FALSE;
        m_hr = hr;
        if (hr == S_OK) {
            m_nVersion = v;
            break;
        }
        if (pDoc != NULL)
            pDoc->Release();
        pDoc = NULL;
    }
    if (pDoc != NULL) {
        Attach(pDoc);
        // Each setting runs only while m_hr is S_OK, so the first failure is the one that remains.
        // It then discards the document below: a half-configured one is never kept.
        if (m_hr == S_OK)
            SetAsync(TRUE);
        if (m_hr == S_OK)
            SetPreserveWhiteSpace(TRUE);
        if (m_hr == S_OK)
            SetResolveExternals(FALSE);
        if (m_hr == S_OK)
            SetValidateOnParse(FALSE);
        if (m_hr == S_OK && m_nVersion >= 4) {
            VARIANT var;
            var.vt = VT_BSTR;
            // From here var owns the string, and VariantClear frees it whether or not the property
            // was set.
            var.bstrVal = zara_xml::AllocString(L"XPath");
            if (var.bstrVal == NULL)
                m_hr = E_OUTOFMEMORY;
            else
                SetProperty(L"SelectionLanguage", var);
            ::VariantClear(&var);
        }
    }
    if (m_hr != S_OK) {
        Release();
        m_nVersion = 0;
    }
    return m_hr == S_OK;
}

BOOL CZaraXmlDocument::CreateIfNeeded(int nVersion) { return m_pInterface != NULL ? TRUE : Create(nVersion); }

BOOL CZaraXmlDocument::SetBoolOption(int nOption, BOOL bSet)
{
    if (!CheckInterface())
        return FALSE;
    // VARIANT_TRUE is -1, not 1, so a BOOL cannot be passed on as it is.
    const VARIANT_BOOL v = bSet ? VARIANT_TRUE : VARIANT_FALSE;
    IXMLDOMDocument* pDoc = AsDoc(m_pInterface);
    switch (nOption) {
    case OPT_ASYNC:
        return Succeeded(pDoc->put_async(v));
    case OPT_PRESERVE_WHITE_SPACE:
        return Succeeded(pDoc->put_preserveWhiteSpace(v));
    case OPT_RESOLVE_EXTERNALS:
        return Succeeded(pDoc->put_resolveExternals(v));
    default:
        return Succeeded(pDoc->put_validateOnParse(v));
    }
}

BOOL CZaraXmlDocument::SetAsync(BOOL bSet) { return SetBoolOption(OPT_ASYNC, bSet); }
BOOL CZaraXmlDocument::SetPreserveWhiteSpace(BOOL bSet) { return SetBoolOption(OPT_PRESERVE_WHITE_SPACE, bSet); }
BOOL CZaraXmlDocument::SetResolveExternals(BOOL bSet) { return SetBoolOption(OPT_RESOLVE_EXTERNALS, bSet); }
BOOL CZaraXmlDocument::SetValidateOnParse(BOOL bSet) { return SetBoolOption(OPT_VALIDATE_ON_PARSE, bSet); }

BOOL CZaraXmlDocument::SetProperty(const CString& strName, const VARIANT& value)
{
    if (!CheckInterface())
        return FALSE;
    // This is a second reference, separate from m_pInterface, and has to be released on each way
    // out once obtained.
    IXMLDOMDocument2* pDoc2 = NULL;
    if (m_pInterface->QueryInterface(zara_xml::IID_Document2, reinterpret_cast<void**>(&pDoc2)) != S_OK ||
        pDoc2 == NULL) {
        m_hr = E_NOINTERFACE;
        return FALSE;
    }
    BSTR bstrName = zara_xml::AllocString(strName);
    if (bstrName == NULL) {
        pDoc2->Release();
        m_hr = E_OUTOFMEMORY;
        return FALSE;
    }
    const HRESULT hr = pDoc2->setProperty(bstrName, value);
    ::SysFreeString(bstrName);
    pDoc2->Release();
    return Succeeded(hr);
}

BOOL CZaraXmlDocument::LoadFromBuffer(const BYTE* pBytes, UINT nSize)
{
    m_strRefusal.Empty();
    if (nSize == 0 || pBytes == NULL) {
        m_hr = E_INVALIDARG;
        return FALSE;
    }
    // Declared outside the branch that fills it because pBytes may point into it until the copy is
    // made.
    std::vector<BYTE> expanded;
    // Both checks run before a parser sees the bytes. A refusal gives E_ACCESSDENIED, with
    // m_strRefusal there to hold the reason, and leaves a document loaded earlier untouched.
    if (!zara_xml::CheckDocumentType(pBytes, nSize, m_strRefusal) ||
        !zara_xml::ExpandEntities(pBytes, nSize, expanded, m_strRefusal)) {
        m_hr = E_ACCESSDENIED;
        return FALSE;
    }
    // An empty result means the caller's own bytes are used.
    if (!expanded.empty()) {
        pBytes = expanded.data();
        nSize = static_cast<UINT>(expanded.size());
    }

    // The stream needs a movable block. It may come out larger than nSize, and zeroing keeps stray
    // memory out of the tail.
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize);
    void* p = hMem != NULL ? ::GlobalLock(hMem) : NULL;
    if (p == NULL) {
        if (hMem != NULL)
            ::GlobalFree(hMem);
        m_hr = E_INVALIDARG;
        return FALSE;
    }
    memcpy(p, pBytes, nSize);
    ::GlobalUnlock(hMem);

    BOOL bResult = FALSE;
    IStream* pStream = NULL;
    // FALSE leaves the block with this function, so it is freed below, and only after the stream
    // is released.
    const HRESULT hrStream = ::CreateStreamOnHGlobal(hMem, FALSE, &pStream);
    if (hrStream == S_OK && pStream != NULL) {
        bResult = LoadFromStream(pStream);
        pStream->Release();
    }
    ::GlobalFree(hMem);
    m_hr = hrStream;
    return bResult;
}

BOOL CZaraXmlDocument::LoadFromStream(IStream* pStream)
{
    if (pStream == NULL) {
        m_hr = E_POINTER;
        return FALSE;
    }
    STATSTG stat = {};
    // STATFLAG_NONAME leaves out the name, which would otherwise have to be freed here.
    m_hr = pStream->Stat(&stat, STATFLAG_NONAME);
    if (m_hr != S_OK)
        return FALSE;
    if (stat.cbSize.QuadPart == 0) {
        m_hr = E_INVALIDARG;
        return FALSE;
    }
    VARIANT var;
    var.vt = VT_UNKNOWN;
    var.punkVal = pStream;
    // VariantClear releases what the variant holds; without this extra reference it would drop the
    // caller's.
    pStream->AddRef();
    const BOOL bResult = Load(var);
    ::VariantClear(&var);
    return bResult;
}

// Both answers count: the call must give S_OK and the document must report success. On failure the
// document stays, so GetParseError can still be asked.
BOOL CZaraXmlDocument::Load(const VARIANT& source)
{
    if (!CreateIfNeeded(0))
        return FALSE;
    VARIANT_BOOL bSuccess = VARIANT_FALSE;
    m_hr = AsDoc(m_pInterface)->load(source, &bSuccess);
    return m_hr == S_OK && bSuccess == VARIANT_TRUE;
}

// Answers an empty element when there is no document or no root. The reference from the getter
// passes to the element without another AddRef.
CZaraXmlElement CZaraXmlDocument::GetDocumentElement() const
{
    CZaraXmlElement element;
    if (!CheckInterface())
        return element;
    IXMLDOMElement* p = NULL;
    const HRESULT hr = AsDoc(m_pInterface)->get_documentElement(&p);
    TakeInterface(hr, p, element);
    return element;
}

CZaraXmlParseError CZaraXmlDocument::GetParseError() const
{
    CZaraXmlParseError error;
    if (!CheckInterface())
        return error;
    IXMLDOMParseError* p = NULL;
    const HRESULT hr = AsDoc(m_pInterface)->get_parseError(&p);
    TakeInterface(hr, p, error);
    return error;
}
