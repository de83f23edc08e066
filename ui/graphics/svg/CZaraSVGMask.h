#pragma once
// "mask": draws nothing; its first child gives the geometry and the
// opacity brush of the layer the masked element draws in.

#include "CZaraSVGGroup.h"

class CZaraSVGMask : public CZaraSVGGroup {
    DECLARE_DYNCREATE(CZaraSVGMask)

public:
    CZaraSVGMask() {}
    CZaraSVGMask(CZaraSVGBase* pParent, const CZaraXmlElement& element);

    BOOL Draw(CZaraGraphicsManager*) override { return TRUE; }
};
