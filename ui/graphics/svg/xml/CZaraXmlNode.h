#pragma once
#include "CZaraXmlBase.h"

class CZaraXmlNodeList;

class CZaraXmlNode : public CZaraXmlBase {
    friend class CZaraXmlNodeList;
    friend class CZaraXmlDocument;

public:
    CZaraXmlNode();

    CString GetNodeName() const;
    // The text of the node and of everything below it.
    CString GetText() const;
    BOOL GetXml(CString& strXml) const;
    CZaraXmlNodeList GetChildNodes() const;
    // Walking children by sibling links costs the same for every child,
    // where a node list's item look-up may walk from the first.
    CZaraXmlNode GetFirstChild() const;
    CZaraXmlNode GetNextSibling() const;

protected:
    explicit CZaraXmlNode(REFIID iid) : CZaraXmlBase(iid) {}
};
