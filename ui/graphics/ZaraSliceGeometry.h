#pragma once
// Outlines of the 3D pie walls and torus tubes, shared by the graphics
// manager's 3D slices and the charts that hit-test them.

#include "afx.h"

#include "CZaraComplexGeometry.h"
#include "CZaraEllipse.h"
#include "CZaraPoint.h"
#include "CZaraRect.h"
#include "CZaraSize.h"

namespace zara {

// An elliptic arc between two points, ready for DrawArcBetweenPoints.
struct ZaraArcRecord {
    CZaraPoint ptFrom;
    CZaraPoint ptTo;
    double dRadiusX = 0.0;
    double dRadiusY = 0.0;
    BOOL bClockwise = FALSE;
    BOOL bLargeArc = FALSE;
};

// The outer wall of a pie slice between the end at ptEndTop (angle dAngle1
// on the top ellipse) and the ellipse's silhouette on the side of dAngle2,
// dHeight deep. Nothing when the end lies on the back half.
void AddPieWallSegment(CZaraComplexGeometry& geometry, const CZaraPoint& ptEndTop, double dAngle1,
                       double dAngle2, const CZaraSize& radius, const CZaraPoint& ptCenter, double dHeight);

// The torus tube between two angles (degrees) on the outer and inner
// ellipses, thicker in front. Caps and arc records are filled when given;
// the outline is added to the geometry only when bBuild.
void BuildTorusSegment(const CZaraEllipse& outer, const CZaraEllipse& inner, double dThickness,
                       double dFromAngle, double dToAngle, CZaraEllipse* pFromCap, CZaraEllipse* pToCap,
                       CZaraComplexGeometry& geometry, ZaraArcRecord* pFromArc, ZaraArcRecord* pToArc,
                       BOOL bBuild);

// The tube of a torus drawn on an ellipse: its outer and inner ellipses
// around ptCenter and its thickness.
struct ZaraTorusShape {
    CZaraEllipse outer;
    CZaraEllipse inner;
    double dThickness = 0.0;
};
ZaraTorusShape GetTorusShape(const CZaraEllipse& ellipse, double dTubeHeight, const CZaraPoint& ptCenter);

// What DrawTorus covers for these arguments with no offset from the centre,
// the tube's outline included; empty when it draws nothing. The tube may run
// past the ellipse.
CZaraRect GetTorusBounds(const CZaraEllipse& ellipse, double dTubeHeight, double dStartAngle, double dFinishAngle);

}  // namespace zara
