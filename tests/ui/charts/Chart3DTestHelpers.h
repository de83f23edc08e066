/*
 * Each override appends one record to a public vector and draws nothing, so a test can inspect the
 * calls afterwards. Order is kept within a vector but not between the three, and nothing here
 * empties them.
 */
#pragma once
// An engine that records what the 3-D chart code asks it to draw.

#include <vector>

#include "CZaraEngine3D.h"

class CRecordingEngine : public CZaraEngine3D {
public:
    struct Quad {
        CZaraPoint pts[4];
        CZaraColor clrFill;
        BOOL bFill;
        BOOL bOutline;
        BOOL bNoDepthTest;
        double dblOpacity;
    };
    struct Line {
        CZaraPoint a;
        CZaraPoint b;
        CZaraColor clr;
    };

    void DrawQuadrangle(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3, const CZaraPoint& pt4,
                        const CZaraBrush& brFill, const CZaraBrush& /*brLine*/, double /*dWidth*/, BOOL bDrawFill,
                        BOOL bDrawLine) override
    {
        // Depth-test mode and opacity are engine state, not arguments, so they are captured at the
        // time of the call. Quad is filled by position, so its field order matters.
        m_quads.push_back({{pt1, pt2, pt3, pt4}, brFill.GetColor(), bDrawFill, bDrawLine, IsNoDepthTest(),
                           GetOpacity()});
    }
    void DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double /*dWidth*/,
                  const CZaraStrokeStyle* /*pStyle*/) override
    {
        m_lines.push_back({pt1, pt2, brush.GetColor()});
    }

    void FillPolygon(const CZaraPointsArray& arPoints, const CZaraBrush& brush) override
    {
        // Copied so that the record outlives the caller's array.
        std::vector<CZaraPoint> points;
        for (INT_PTR i = 0; i < arPoints.GetSize(); i++)
            points.push_back(arPoints[i]);
        m_polygons.push_back({points, brush.GetColor()});
    }

    // May follow FillPolygon, whose body sees the whole class, but must precede m_polygons.
    struct Polygon {
        std::vector<CZaraPoint> points;
        CZaraColor clr;
    };

    std::vector<Quad> m_quads;
    std::vector<Line> m_lines;
    std::vector<Polygon> m_polygons;
};
