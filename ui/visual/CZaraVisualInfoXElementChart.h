#pragma once
// A chart element: the common element settings under the type "Chart".

#include "CZaraVisualInfoXElement.h"

class CZaraVisualInfo::XElementChart : public CZaraVisualInfo::XElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementChart() : XElement(s_szTypeName) {}
};
