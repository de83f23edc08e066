#pragma once
#include "CZaraXmlBase.h"

class CZaraXmlParseError : public CZaraXmlBase {
    friend class CZaraXmlDocument;

public:
    CZaraXmlParseError();
    // The parser's description of the first error.
    CString GetReason() const;
};
