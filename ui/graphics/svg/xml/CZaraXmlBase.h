#pragma once
// Root of the XML wrappers over the MSXML DOM: one COM interface pointer
// with one reference, the interface it is meant to hold, and the result of
// the last call made through it. Nothing here throws.

#include "afx.h"

#include <objbase.h>

class CZaraXmlBase {
public:
    explicit CZaraXmlBase(REFIID iid);
    CZaraXmlBase(const CZaraXmlBase& src);
    virtual ~CZaraXmlBase();

    // Same interface: shared; another one: asked of the source object
    // (null when it has none, which is how a non-element node shows).
    CZaraXmlBase& operator=(const CZaraXmlBase& src);

    BOOL IsEmpty() const { return m_pInterface == NULL; }
    HRESULT GetLastResult() const { return m_hr; }
    const IID& GetIID() const { return m_iid; }

protected:
    // Takes over one reference of pInterface (already of m_iid).
    void Attach(IUnknown* pInterface);
    void Release();
    // E_POINTER in m_hr and FALSE when empty.
    BOOL CheckInterface() const;
    // m_hr = hr; TRUE for exactly S_OK.
    BOOL Succeeded(HRESULT hr) const;
    // The text of a BSTR a getter returned; the BSTR is freed.
    static CString TakeString(HRESULT hr, BSTR bstr);
    // m_hr = hr; the target takes the interface a getter returned when hr
    // is S_OK, else the interface (if any) is released.
    void TakeInterface(HRESULT hr, IUnknown* pInterface, CZaraXmlBase& target) const;

    IUnknown* m_pInterface;
    IID m_iid;
    mutable HRESULT m_hr;
};
