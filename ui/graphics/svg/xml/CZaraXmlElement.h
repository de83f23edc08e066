#pragma once
#include "CZaraXmlNode.h"

class CZaraXmlElement : public CZaraXmlNode {
    friend class CZaraXmlDocument;

public:
    CZaraXmlElement();
    // Empty when the node is no element.
    CZaraXmlElement(const CZaraXmlNode& node);
    CZaraXmlElement& operator=(const CZaraXmlNode& node)
    {
        CZaraXmlBase::operator=(node);
        return *this;
    }

    // Missing and empty attributes both read as empty text; names are
    // case-sensitive.
    CString GetAttribute(const CString& strName) const;
    BOOL GetAttribute(const CString& strName, CString& strValue) const;
};
