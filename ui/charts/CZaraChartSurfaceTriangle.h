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
    // The line of screen edge k (corner k to k + 1): its slope and
    // intercept, or its x when it is vertical. Worked out when asked for
    // rather than kept: a large surface has tens of thousands of triangles.
    struct EdgeLine {
        double dblSlope;
        double dblIntercept;
        bool bVertical;
    };
    EdgeLine GetEdgeLine(int nEdge) const;
    static bool IsSegmentOnLine(const EdgeLine& line, const CZaraPoint& p, const CZaraPoint& q, double dblTolerance);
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
