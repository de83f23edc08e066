#pragma once
// Spline geometry: a smooth curve through points, stored as a Bezier chain
// P0, C1, C2, P1, C1, C2, P2, ... (n points give 3n - 2 entries).

#include "CZaraGeometry.h"
#include "CZaraPointsArray.h"

class CZaraSplineGeometry : public CZaraGeometry {
    DECLARE_DYNAMIC(CZaraSplineGeometry)

public:
    // Kochanek-Bartels (tension, bias and continuity; all 0 is Catmull-Rom),
    // or chord-length weighted (the three parameters play no part).
    enum { SPLINE_KB = 0, SPLINE_CHORD = 1 };

    CZaraSplineGeometry() : m_bClosed(FALSE) {}
    CZaraSplineGeometry(const CZaraPointsArray& arPoints, int nType, BOOL bClosed,
                        double dTension = 0.0, double dBias = 0.0, double dContinuity = 0.0);

    BOOL IsNull() const override;
    void Scale(double sx, double sy, const CZaraPoint& ptCenter) override;
    // A closed spline's Bezier segments flattened one after the other.
    void GetPolygonPoints(CZaraPolygonPoints& arPoints, CZaraPolygonCounts& arCounts,
                          BOOL bToDevice = FALSE, CDC* pDC = NULL) const override;

    // Builds the chain; fewer than three points leave the spline empty. A
    // closed spline joins smoothly when its last point repeats its first.
    void SetPoints(const CZaraPointsArray& arPoints, int nType, BOOL bClosed,
                   double dTension = 0.0, double dBias = 0.0, double dContinuity = 0.0);
    void Clear();

    // The Bezier chain.
    const CZaraPointsArray& GetPoints() const { return m_arPoints; }
    BOOL IsClosed() const { return m_bClosed; }

protected:
    CZaraPointsArray m_arPoints;
    BOOL m_bClosed;
};
