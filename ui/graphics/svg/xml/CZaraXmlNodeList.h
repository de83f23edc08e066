#pragma once
#include "CZaraXmlBase.h"

class CZaraXmlNode;

class CZaraXmlNodeList : public CZaraXmlBase {
    friend class CZaraXmlNode;

public:
    CZaraXmlNodeList();

    long GetLength() const;  // 0 when the call fails
    // An empty wrapper when the index is out of range.
    CZaraXmlNode GetItem(long nIndex) const;
};
