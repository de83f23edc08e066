/*
 * Keeps only the two radii, since the centre lives in the base's m_ptLocation; a circle is the
 * case where both radii are equal.
 */
#pragma once
#include "CZaraSVGBase.h"

// "circle" and "ellipse".
class CZaraSVGEllipse : public CZaraSVGBase {
    DECLARE_DYNCREATE(CZaraSVGEllipse)

public:
    CZaraSVGEllipse() : m_dblRadiusX(0.0), m_dblRadiusY(0.0) {}
    CZaraSVGEllipse(CZaraSVGBase* pParent, const CZaraXmlElement& element);

    BOOL Draw(CZaraGraphicsManager* pGM) override;
    CZaraRect GetBoundsRect() override;
    void CopyFrom(const CZaraSVGBase& src) override;
    CZaraGeometry* CreateGeometry() override;

    double m_dblRadiusX;
    double m_dblRadiusY;
};
