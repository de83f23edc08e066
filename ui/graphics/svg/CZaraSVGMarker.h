#pragma once
// "marker": a view box drawn at the start or end point of a shape, turned
// by the shape's angle there.

#include "CZaraSVGViewBox.h"

class CZaraSVGMarker : public CZaraSVGViewBox {
    DECLARE_DYNCREATE(CZaraSVGMarker)

public:
    CZaraSVGMarker() : m_dblMarkerWidth(0.0), m_dblMarkerHeight(0.0), m_bDrawing(FALSE) { m_strTypeName = _T("marker"); }
    CZaraSVGMarker(CZaraSVGBase* pParent, const CZaraXmlElement& element);

    BOOL Draw(CZaraGraphicsManager*) override { return TRUE; }
    void CopyFrom(const CZaraSVGBase& src) override;
    // Draws the marker at the point, turned by the angle (degrees); its own
    // transforms are the same at every drawing. A marker whose content asks
    // for itself (directly or through other markers) is not drawn again
    // inside itself, and markers nest at most two deep.
    void DrawAt(CZaraGraphicsManager* pGM, const CZaraPoint& pt, double dblAngle);

    double m_dblMarkerWidth;
    double m_dblMarkerHeight;

private:
    BOOL m_bDrawing;
};
