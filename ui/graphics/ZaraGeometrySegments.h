#pragma once
// Segments of a path geometry. Each starts where the previous one ends; the
// first starts at the path's start point.

#include "afx.h"

#include "CZaraPoint.h"
#include "CZaraSize.h"

class CZaraLineSegment : public CObject {
    DECLARE_DYNAMIC(CZaraLineSegment)

public:
    explicit CZaraLineSegment(const CZaraPoint& ptEnd) : m_ptEnd(ptEnd) {}

    CZaraPoint m_ptEnd;
};

class CZaraBezierSegment : public CObject {
    DECLARE_DYNAMIC(CZaraBezierSegment)

public:
    CZaraBezierSegment(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& ptEnd)
        : m_pt1(pt1), m_pt2(pt2), m_ptEnd(ptEnd)
    {
    }

    CZaraPoint m_pt1;
    CZaraPoint m_pt2;
    CZaraPoint m_ptEnd;
};

// Elliptic arc given by its end points (the arc rule of SVG paths).
class CZaraArcSegment : public CObject {
    DECLARE_DYNAMIC(CZaraArcSegment)

public:
    CZaraArcSegment(const CZaraPoint& ptEnd, const CZaraSize& radius, BOOL bClockwise,
                    BOOL bLargeArc, double dRotation)
        : m_ptEnd(ptEnd), m_radius(radius), m_bClockwise(bClockwise), m_bLargeArc(bLargeArc),
          m_dRotation(dRotation)
    {
    }

    // Centre and radii of the ellipse from ptStart to the end point. Radii
    // too small to reach the end grow in proportion (the centre is then the
    // midpoint and bLargeArc FALSE); negative radii count as positive; a
    // zero radius or coincident end points give all zeros (no arc).
    void GetCenterAndAngles(const CZaraPoint& ptStart, CZaraPoint& ptCenter, BOOL& bLargeArc,
                            double& dRadiusX, double& dRadiusY) const;

    CZaraPoint m_ptEnd;
    CZaraSize m_radius;
    BOOL m_bClockwise;
    BOOL m_bLargeArc;
    double m_dRotation;  // degrees
};
