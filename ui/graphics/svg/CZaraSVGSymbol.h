#pragma once
// "symbol": shows only through the copies "use" makes of it, which are
// plain view boxes.

#include "CZaraSVGViewBox.h"

class CZaraSVGSymbol : public CZaraSVGViewBox {
    DECLARE_DYNCREATE(CZaraSVGSymbol)

public:
    CZaraSVGSymbol() {}
    CZaraSVGSymbol(CZaraSVGBase* pParent, const CZaraXmlElement& element) : CZaraSVGViewBox(pParent, element) {}

    BOOL Draw(CZaraGraphicsManager*) override { return TRUE; }
};
