#pragma once
// Base of the geometry resources: shapes that the managers fill, outline,
// clip to, combine and measure. Each kind gets its native geometry lazily
// from the manager that first uses it; every change of its shape frees it.
// For the GDI back end each kind can flatten itself into integer polygons.

#include "afxwin.h"

#include "CZaraGraphicsResource.h"
#include "CZaraPoint.h"
#include "CZaraRect.h"
#include "CZaraTransformMatrix.h"

typedef CArray<POINT, const POINT&> CZaraPolygonPoints;
typedef CArray<int, int> CZaraPolygonCounts;

class CZaraGeometry : public CZaraGraphicsResource {
    DECLARE_DYNAMIC(CZaraGeometry)

public:
    enum { FILL_ALTERNATE = 0, FILL_WINDING = 1 };

    CZaraGeometry();
    ~CZaraGeometry() override;

    void Destroy(BOOL bDetach = TRUE) override;
    // The bounds that the recorded manager measures; (0, 0, 0, 0) without one.
    virtual CZaraRect GetBoundsRect() const;
    // Scales the shape about the centre (rectangles, ellipses, polygons and
    // splines; paths and groups stay as they are).
    virtual void Scale(double sx, double sy, const CZaraPoint& ptCenter);
    // The shape as integer polygons for the GDI back end: the points of each
    // figure, then its count (device points when bToDevice and a DC are
    // given). Both arrays are emptied first. Rectangles, rounded rectangles
    // and ellipses give nothing: GDI draws them directly.
    virtual void GetPolygonPoints(CZaraPolygonPoints& arPoints, CZaraPolygonCounts& arCounts,
                                  BOOL bToDevice = FALSE, CDC* pDC = NULL) const;

    int GetFillMode() const { return m_nFillMode; }
    void SetFillMode(int nMode);
    const CZaraTransformMatrix& GetTransform() const { return m_transform; }
    void SetTransform(const CZaraTransformMatrix& transform) { m_transform = transform; }

    // ---- flattening helpers shared by the kinds
    // Rounded half up (toward +infinity) and truncated toward zero, both held
    // to the int range.
    static int RoundHalfUp(double d);
    static int TruncToInt(double d);
    // A cubic Bezier as integer points from its start: the start, then one
    // point a step along the control polygon's length, then the end; equal
    // neighbours are dropped. Replaces the list.
    static void FlattenBezier(const CZaraPoint& ptStart, const CZaraPoint& ptC1,
                              const CZaraPoint& ptC2, const CZaraPoint& ptEnd,
                              CZaraPolygonPoints& arPoints);

protected:
    // Frees the native geometry but keeps the manager link.
    void DestroyKeepLink();
    // Ends a figure that began at index nFirst: converts its points to
    // device points when asked and appends its count (none for no points).
    static void EndFigure(CZaraPolygonPoints& arPoints, CZaraPolygonCounts& arCounts,
                          INT_PTR nFirst, BOOL bToDevice, CDC* pDC);
    // Appends the point unless it equals the last one.
    static void AppendDistinct(CZaraPolygonPoints& arPoints, const POINT& pt);

    int m_nFillMode;
    CZaraTransformMatrix m_transform;
};
