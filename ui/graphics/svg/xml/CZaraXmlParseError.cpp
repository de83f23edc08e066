/*
 * Fetches the parser's error description as a string, which is empty when there is no interface to
 * ask.
 */
#include "CZaraXmlParseError.h"

#include <msxml2.h>

#include "ZaraXmlGuids.h"

CZaraXmlParseError::CZaraXmlParseError() : CZaraXmlBase(zara_xml::IID_ParseError) {}

CString CZaraXmlParseError::GetReason() const
{
    if (!CheckInterface())
        return CString();
    BSTR bstr = NULL;
    m_hr = static_cast<IXMLDOMParseError*>(m_pInterface)->get_reason(&bstr);
    return TakeString(m_hr, bstr);
}
