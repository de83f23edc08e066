#pragma once
// The Direct2D back end's pure rules: coordinate snapping, matrices of the
// world transforms and transform records, the stroke-style decision and the
// arc decisions. Kept apart from the render targets so that they can be
// checked where Direct2D cannot draw.

#include <d2d1.h>

#include "CZaraEllipse.h"
#include "CZaraPoint.h"
#include "CZaraTransformMatrix.h"

namespace zara {
namespace d2d {

// Releases a COM object and forgets it.
template <class T> void SafeRelease(T*& p)
{
    if (p != NULL) {
        p->Release();
        p = NULL;
    }
}

// The pixel centre of a coordinate: its integer part (towards zero) + 0.5.
float SnapCoord(double v);
// The coordinate as a float, snapped when asked.
inline float ToCoord(double v, BOOL bSnap) { return bSnap ? SnapCoord(v) : static_cast<float>(v); }

D2D1_MATRIX_3X2_F Identity();
D2D1_MATRIX_3X2_F Translation(double dx, double dy);
// Row-vector product: a acts first, then b.
D2D1_MATRIX_3X2_F Multiply(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b);
D2D1_POINT_2F Apply(const D2D1_MATRIX_3X2_F& m, float x, float y);
// Rotation by the angle in degrees, counter-clockwise on screen, about the
// centre (a coordinate of DBL_MAX counts as 0); quarter turns are exact.
D2D1_MATRIX_3X2_F Rotation(double dAngle, double cx, double cy);
// A transform record as a matrix; translations of magnitude in (0, 1] are
// fractions of the reference size when that is positive.
D2D1_MATRIX_3X2_F RecordMatrix(const CZaraTransformMatrix& record, double w, double h);

// A stroke style is worth making when the line is dashed or, once scaled
// by the smaller stored scale, wider than 2.5.
BOOL NeedsStrokeStyle(double dWidth, double dScaleX, double dScaleY, int nDashStyle);

// A length or coordinate in whole pixels, truncated: FALSE unless it is a
// number in [0, 2^32).
BOOL ToPixelLength(double v, UINT32& n);
// The pixel size an image is scaled to: each side truncated, a side that
// comes to 0 following the source's aspect. FALSE when a side is not a
// pixel length.
BOOL ScaledPixelSize(double cx, double cy, UINT32 cxSource, UINT32 cySource, UINT32& w, UINT32& h);

// The sweep from start to finish (both in [0, 360)) in the drawing
// direction exceeds 180 degrees.
BOOL IsLargeArc(double dStart, double dFinish, BOOL bClockwise);
// The point of the ellipse at the angle (degrees, counter-clockwise).
CZaraPoint EllipsePoint(const CZaraEllipse& ellipse, double dAngle);

}  // namespace d2d
}  // namespace zara
