#pragma once
// Path geometry: a start point followed by line, Bezier and arc segments,
// which it owns.

#include "CZaraGeometry.h"
#include "CZaraPointsArray.h"
#include "CZaraSize.h"
#include "ZaraGeometrySegments.h"

class CZaraComplexGeometry : public CZaraGeometry {
    DECLARE_DYNAMIC(CZaraComplexGeometry)

public:
    // No start point yet: segments are added only once one is given.
    CZaraComplexGeometry();
    // Any point is a start, (-1, -1, 0) included.
    explicit CZaraComplexGeometry(const CZaraPoint& ptStart, BOOL bClosed = TRUE);
    CZaraComplexGeometry(const CZaraComplexGeometry& src);
    ~CZaraComplexGeometry() override;

    // Clears, then copies the start point, the closed flag and each segment.
    CZaraComplexGeometry& operator=(const CZaraComplexGeometry& src);

    BOOL IsNull() const override;
    // The start point, then each segment's points (lines truncated, Bezier
    // and arc segments flattened); an arc that cannot be built empties the
    // result.
    void GetPolygonPoints(CZaraPolygonPoints& arPoints, CZaraPolygonCounts& arCounts,
                          BOOL bToDevice = FALSE, CDC* pDC = NULL) const override;
    virtual BOOL IsEmpty() const { return m_arSegments.IsEmpty(); }

    void SetStartPoint(const CZaraPoint& pt);
    // (-1, -1, 0) while no start point is set.
    const CZaraPoint& GetStartPoint() const { return m_ptStart; }
    BOOL IsStartPointSet() const { return m_bStartSet; }
    void SetClosed(BOOL bClosed);
    BOOL IsClosed() const { return m_bClosed; }

    void AddLine(const CZaraPoint& ptEnd);
    void AddBezier(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& ptEnd);
    // A negative radius component counts as 0.
    void AddArc(const CZaraPoint& ptEnd, CZaraSize radius, BOOL bClockwise = TRUE,
                BOOL bLargeArc = FALSE, double dRotation = 0.0);
    // Lines to the points, or Bezier segments through them (bCurve); the
    // first point becomes the start point when none is set.
    void AddPoints(const CZaraPointsArray& arPoints, BOOL bCurve = FALSE);
    // No start point, closed, every segment deleted; frees the native geometry.
    void Clear();

    const CObArray& GetSegments() const { return m_arSegments; }

protected:
    void AddSegment(CObject* pSegment);

    CZaraPoint m_ptStart;
    CObArray m_arSegments;
    BOOL m_bClosed;
    BOOL m_bStartSet;
};
