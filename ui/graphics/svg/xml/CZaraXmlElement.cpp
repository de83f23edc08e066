/*
 * Reads attributes of an MSXML element as text, whatever type the parser stored. One overload also
 * reports success; the other gives only the text, so a failure there looks like an empty value.
 */
#include "CZaraXmlElement.h"

#include <msxml2.h>

#include "ZaraXmlGuids.h"

CZaraXmlElement::CZaraXmlElement() : CZaraXmlNode(zara_xml::IID_Element) {}

CZaraXmlElement::CZaraXmlElement(const CZaraXmlNode& node) : CZaraXmlNode(zara_xml::IID_Element)
{
    CZaraXmlBase::operator=(node);
}

CString CZaraXmlElement::GetAttribute(const CString& strName) const
{
    CString str;
    GetAttribute(strName, str);
    return str;
}

BOOL CZaraXmlElement::GetAttribute(const CString& strName, CString& strValue) const
{
    strValue.Empty();
    if (!CheckInterface())
        return FALSE;
    BSTR bstrName = zara_xml::AllocString(strName);
    if (bstrName == NULL) {
        m_hr = E_OUTOFMEMORY;
        return FALSE;
    }
    // Starting from VT_EMPTY, a call that leaves var untouched yields empty text.
    VARIANT var;
    ::VariantInit(&var);
    m_hr = static_cast<IXMLDOMElement*>(m_pInterface)->getAttribute(bstrName, &var);
    ::SysFreeString(bstrName);
    if (var.vt == VT_BSTR) {
        if (var.bstrVal != NULL)
            strValue = CString(var.bstrVal, (int)::SysStringLen(var.bstrVal));
    } else if (var.vt != VT_EMPTY && var.vt != VT_NULL) {
        // A typed value is converted in place, without the user's regional overrides.
        if (::VariantChangeTypeEx(&var, &var, 127, VARIANT_NOUSEROVERRIDE, VT_BSTR) == S_OK && var.bstrVal != NULL)
            strValue = CString(var.bstrVal, (int)::SysStringLen(var.bstrVal));
    }
    ::VariantClear(&var);
    // S_FALSE counts as failure here, though a SUCCEEDED test would accept it.
    return m_hr == S_OK;
}
