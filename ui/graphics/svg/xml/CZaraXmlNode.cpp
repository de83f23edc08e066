/*
 * Reads a DOM node's name, text and markup, and steps to its children and next sibling. The
 * getters check the interface first, then call MSXML and pass the result code and raw result to
 * TakeString or TakeInterface. A walk starts with GetFirstChild and repeats GetNextSibling until
 * the wrapper comes back empty.
 */
#include "CZaraXmlNode.h"

#include <msxml2.h>

#include "CZaraXmlNodeList.h"
#include "ZaraXmlGuids.h"

namespace {
// No QueryInterface happens here, so the pointer must already be an IXMLDOMNode or an interface
// derived from it, such as IXMLDOMElement.
IXMLDOMNode* AsNode(IUnknown* p) { return static_cast<IXMLDOMNode*>(p); }
}  // namespace

CZaraXmlNode::CZaraXmlNode() : CZaraXmlBase(zara_xml::IID_Node) {}

CString CZaraXmlNode::GetNodeName() const
{
    if (!CheckInterface())
        return CString();
    BSTR bstr = NULL;
    m_hr = AsNode(m_pInterface)->get_nodeName(&bstr);
    return TakeString(m_hr, bstr);
}

CString CZaraXmlNode::GetText() const
{
    if (!CheckInterface())
        return CString();
    BSTR bstr = NULL;
    m_hr = AsNode(m_pInterface)->get_text(&bstr);
    return TakeString(m_hr, bstr);
}

BOOL CZaraXmlNode::GetXml(CString& strXml) const
{
    strXml.Empty();
    if (!CheckInterface())
        return FALSE;
    BSTR bstr = NULL;
    m_hr = AsNode(m_pInterface)->get_xml(&bstr);
    strXml = TakeString(m_hr, bstr);
    return m_hr == S_OK;
}

CZaraXmlNodeList CZaraXmlNode::GetChildNodes() const
{
    CZaraXmlNodeList list;
    if (!CheckInterface())
        return list;
    IXMLDOMNodeList* pList = NULL;
    const HRESULT hr = AsNode(m_pInterface)->get_childNodes(&pList);
    TakeInterface(hr, pList, list);
    return list;
}

CZaraXmlNode CZaraXmlNode::GetFirstChild() const
{
    CZaraXmlNode node;
    if (!CheckInterface())
        return node;
    IXMLDOMNode* p = NULL;
    const HRESULT hr = AsNode(m_pInterface)->get_firstChild(&p);
    TakeInterface(hr, p, node);
    return node;
}

CZaraXmlNode CZaraXmlNode::GetNextSibling() const
{
    CZaraXmlNode node;
    if (!CheckInterface())
        return node;
    IXMLDOMNode* p = NULL;
    // After the last sibling MSXML returns S_FALSE and a null pointer, so the end of a walk is not
    // an error code.
    const HRESULT hr = AsNode(m_pInterface)->get_nextSibling(&p);
    TakeInterface(hr, p, node);
    return node;
}
