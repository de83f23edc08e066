/*
 * Declares a rectangle element that keeps its size and corner radii and builds its geometry on
 * request.
 */
#pragma once
#include "CZaraSVGBase.h"
#include "CZaraSize.h"

class CZaraSVGRect : public CZaraSVGBase {
    DECLARE_DYNCREATE(CZaraSVGRect)

public:
    CZaraSVGRect();
    CZaraSVGRect(CZaraSVGBase* pParent, const CZaraXmlElement& element);

    BOOL Draw(CZaraGraphicsManager* pGM) override;
    CZaraRect GetBoundsRect() override;
    void CopyFrom(const CZaraSVGBase& src) override;
    CZaraGeometry* CreateGeometry() override;

    CZaraSize m_size;
    /* Zero in both radii means sharp corners. */
    double m_dblRadiusX;
    double m_dblRadiusY;
};
