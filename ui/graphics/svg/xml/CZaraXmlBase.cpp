/*
 * Holds one counted COM reference for the XML wrappers and gives it back on destruction,
 * reassignment or Attach. Getters of derived classes hand their raw result to TakeString or
 * TakeInterface, which settle its ownership on success and failure alike.
 */
#include "CZaraXmlBase.h"

CZaraXmlBase::CZaraXmlBase(REFIID iid) : m_pInterface(NULL), m_iid(iid), m_hr(S_OK) {}

CZaraXmlBase::CZaraXmlBase(const CZaraXmlBase& src) : m_pInterface(src.m_pInterface), m_iid(src.m_iid), m_hr(src.m_hr)
{
    if (m_pInterface != NULL)
        m_pInterface->AddRef();
}

CZaraXmlBase::~CZaraXmlBase() { Release(); }

// The new reference is taken before the old one is released, in case the old one was all that kept
// the object alive. m_iid never changes.
CZaraXmlBase& CZaraXmlBase::operator=(const CZaraXmlBase& src)
{
    if (this == &src)
        return *this;
    m_hr = src.m_hr;
    IUnknown* pNew = NULL;
    if (IsEqualIID(m_iid, src.m_iid)) {
        pNew = src.m_pInterface;
        if (pNew != NULL)
            pNew->AddRef();
    } else if (src.m_pInterface != NULL) {
        if (src.m_pInterface->QueryInterface(m_iid, reinterpret_cast<void**>(&pNew)) != S_OK)
            pNew = NULL;
    }
    Release();
    m_pInterface = pNew;
    return *this;
}

// No AddRef: the caller's reference moves in.
void CZaraXmlBase::Attach(IUnknown* pInterface)
{
    Release();
    m_pInterface = pInterface;
}

void CZaraXmlBase::Release()
{
    if (m_pInterface != NULL) {
        m_pInterface->Release();
        m_pInterface = NULL;
    }
}

BOOL CZaraXmlBase::CheckInterface() const
{
    if (m_pInterface != NULL)
        return TRUE;
    m_hr = E_POINTER;
    return FALSE;
}

BOOL CZaraXmlBase::Succeeded(HRESULT hr) const
{
    m_hr = hr;
    return hr == S_OK;
}

CString CZaraXmlBase::TakeString(HRESULT hr, BSTR bstr)
{
    CString str;
    // Taking the length from the BSTR keeps text behind an embedded null.
    if (hr == S_OK && bstr != NULL)
        str = CString(bstr, (int)::SysStringLen(bstr));
    if (bstr != NULL)
        ::SysFreeString(bstr);
    return str;
}

void CZaraXmlBase::TakeInterface(HRESULT hr, IUnknown* pInterface, CZaraXmlBase& target) const
{
    m_hr = hr;
    if (hr == S_OK)
        target.Attach(pInterface);
    else if (pInterface != NULL)
        pInterface->Release();
}
