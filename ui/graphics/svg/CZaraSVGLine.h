/*
 * Declares the line element, which adds only its end point to the base and keeps the start in
 * m_ptLocation.
 */
#pragma once
#include "CZaraSVGBase.h"

class CZaraSVGLine : public CZaraSVGBase {
    DECLARE_DYNCREATE(CZaraSVGLine)

public:
    CZaraSVGLine() { m_strTypeName = _T("line"); }
    CZaraSVGLine(CZaraSVGBase* pParent, const CZaraXmlElement& element);

    BOOL Draw(CZaraGraphicsManager* pGM) override;
    CZaraRect GetBoundsRect() override;
    void CopyFrom(const CZaraSVGBase& src) override;

    CZaraPoint m_ptEnd;
};
