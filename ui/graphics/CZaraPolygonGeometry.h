#pragma once
// Polygon geometry: points joined by straight lines, or a Bezier chain (as a
// spline stores it) when the curve flag is set.

#include "CZaraGeometry.h"
#include "CZaraPointsArray.h"

class CZaraPolygonGeometry : public CZaraGeometry {
    DECLARE_DYNAMIC(CZaraPolygonGeometry)

public:
    CZaraPolygonGeometry() : m_bClosed(TRUE), m_bCurve(FALSE) {}
    explicit CZaraPolygonGeometry(const CZaraPointsArray& arPoints, BOOL bClosed = TRUE,
                                  BOOL bCurve = FALSE);

    BOOL IsNull() const override;
    void Scale(double sx, double sy, const CZaraPoint& ptCenter) override;
    // A closed polygon's points rounded half up (the curve flag is not applied).
    void GetPolygonPoints(CZaraPolygonPoints& arPoints, CZaraPolygonCounts& arCounts,
                          BOOL bToDevice = FALSE, CDC* pDC = NULL) const override;

    void SetPoints(const CZaraPointsArray& arPoints, BOOL bClosed = TRUE, BOOL bCurve = FALSE);
    // Closed, not a curve, no points; frees the native geometry.
    void Clear();

    const CZaraPointsArray& GetPoints() const { return m_arPoints; }
    BOOL IsClosed() const { return m_bClosed; }
    BOOL IsCurve() const { return m_bCurve; }

protected:
    CZaraPointsArray m_arPoints;
    BOOL m_bClosed;
    BOOL m_bCurve;
};
