/*
 * Holds the shape's points in a geometry member that lives as long as the element and serves both
 * drawing and GetGeometry.
 */
#pragma once
#include "CZaraPolygonGeometry.h"
#include "CZaraSVGBase.h"

// "polygon" (closed) and "polyline" (open).
class CZaraSVGPolygon : public CZaraSVGBase {
    DECLARE_DYNCREATE(CZaraSVGPolygon)

public:
    CZaraSVGPolygon() {}
    CZaraSVGPolygon(CZaraSVGBase* pParent, const CZaraXmlElement& element, BOOL bClosed);

    BOOL Draw(CZaraGraphicsManager* pGM) override;
    CZaraRect GetBoundsRect() override;
    void CopyFrom(const CZaraSVGBase& src) override;
    CZaraGeometry* CreateGeometry() override;
    // Points to the member, so the caller must not delete it, unlike the new group from
    // CreateGeometry.
    CZaraGeometry* GetGeometry() override { return &m_geometry; }

    CZaraPolygonGeometry m_geometry;
    CZaraRect m_rectBounds;

private:
    void UpdateFillRule();
};
