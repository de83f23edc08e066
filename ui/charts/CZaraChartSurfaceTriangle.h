#pragma once
// One triangle of a surface grid cell: its corners in model, view and screen
// space, its pieces by height band, its plane and the lines of its screen edges.

#include <afxtempl.h>

#include "CZaraChartSurfaceArray.h"
#include "CZaraChartSurfaceLevel.h"
#include "CZaraPoint.h"
#include "CZaraRect.h"

class CZaraChartSurfaceTriangle {
public:
    CZaraChartSurfaceTriangle();

    CZaraChartSurfaceTriangle(const CZaraChartSurfaceTriangle&) = delete;
    CZaraChartSurfaceTriangle& operator=(const CZaraChartSurfaceTriangle&) = delete;

    // Back to a triangle just made, without pieces.
    void Reset();
    // The lines of the screen edges from the screen corners, kept for the
    // frame search, which tests every side of every piece against them.
    void CalcEdgeLines();
    // Both points lie on the line of screen edge k within the tolerance.
    BOOL IsSegmentOnEdge(const CZaraPoint& p, const CZaraPoint& q, int nEdge, double dblTolerance) const;
    // The view-space depth of the triangle's plane at a point.
    double GetDepthAt(const CZaraPoint& pt) const;

    CZaraPoint m_ptCorners[3];
    CZaraPoint m_ptRotated[3];
    CZaraPoint m_ptScreen[3];
    CZaraRect m_rectBounds;
    double m_dblMinZ;
    double m_dblMaxZ;
    // In the series' storage until its next build of the triangles.
    CZaraChartSurfaceArray<CZaraChartSurfaceLevel> m_arLevels;
    double m_plane[4];
    double m_planeScreen[4];
    // The line through screen edge k (corner k to k + 1): its slope and
    // intercept, or, when it is vertical, slope 0 and its x as intercept.
    double m_dblSlope[3];
    double m_dblIntercept[3];
    bool m_bVertical[3];
    // Flags of a byte each (a large surface has tens of thousands of triangles).
    bool m_bBack;
    bool m_bDrawn;
    bool m_bFirstOfCell;
    bool m_bEmpty;
    int m_nDataPoint;
    int m_nIndex;
    // The frame style the pieces' frame sides were worked out for, at the
    // first paint in it (-1 none): the triangle is made anew when its pieces
    // change.
    mutable int m_nFrameSegmentsStyle = -1;
};
