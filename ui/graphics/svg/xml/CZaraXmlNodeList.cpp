/*
 * Counts the nodes of an MSXML node list and wraps the one at a zero-based index; without an
 * interface the results are 0 and an empty wrapper.
 */
#include "CZaraXmlNodeList.h"

#include <msxml2.h>

#include "CZaraXmlNode.h"
#include "ZaraXmlGuids.h"

namespace {
IXMLDOMNodeList* AsList(IUnknown* p) { return static_cast<IXMLDOMNodeList*>(p); }
}  // namespace

CZaraXmlNodeList::CZaraXmlNodeList() : CZaraXmlBase(zara_xml::IID_NodeList) {}

long CZaraXmlNodeList::GetLength() const
{
    if (!CheckInterface())
        return 0;
    long n = 0;
    m_hr = AsList(m_pInterface)->get_length(&n);
    // Anything but S_OK gives 0, so a loop up to the length does not run after a failure.
    return m_hr == S_OK ? n : 0;
}

CZaraXmlNode CZaraXmlNodeList::GetItem(long nIndex) const
{
    CZaraXmlNode node;
    if (!CheckInterface())
        return node;
    IXMLDOMNode* pNode = NULL;
    const HRESULT hr = AsList(m_pInterface)->get_item(nIndex, &pNode);
    TakeInterface(hr, pNode, node);
    return node;
}
