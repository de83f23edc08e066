/*
 * Estimates how often a pen's dash pattern repeats along a stroke, and supplies a solid copy of
 * the pen when that count passes a fixed limit. CountDashes divides the stroke's length on the
 * device by the pattern's length there, AreTooManyDashes compares the quotient with kMaxDashes,
 * and SolidWhenTooManyDashes makes the copy. PenForStroke does this once in its constructor and
 * holds the result until it is destroyed.
 */
#include "GdiPlusDashBound.h"

#include <cmath>
#include <vector>

namespace gpf = Gdiplus::DllExports;

namespace {

const double kMaxDashes = 16384.0;  // 2^14

// The pattern's length in pen widths; 0 for a solid pen. Refused calls
// leave their statuses in the pen's record.
double PatternLength(zara::GdiplusPen* pPen)
{
    Gdiplus::DashStyle style = Gdiplus::DashStyleSolid;
    if (zara::KeepStatus(pPen, gpf::GdipGetPenDashStyle(pPen->pNative, &style)) != Gdiplus::Ok)
        return 0.0;
    // The built-in lengths are dashes and gaps summed: dash-dot is 3 + 1 + 1 + 1 = 6 pen widths.
    switch (style) {
    case Gdiplus::DashStyleDash:
        return 4.0;
    case Gdiplus::DashStyleDot:
        return 2.0;
    case Gdiplus::DashStyleDashDot:
        return 6.0;
    case Gdiplus::DashStyleDashDotDot:
        return 8.0;
    case Gdiplus::DashStyleCustom: {
        INT n = 0;
        if (zara::KeepStatus(pPen, gpf::GdipGetPenDashCount(pPen->pNative, &n)) != Gdiplus::Ok || n <= 0)
            return 0.0;
        std::vector<Gdiplus::REAL> dashes(n);
        if (zara::KeepStatus(pPen, gpf::GdipGetPenDashArray(pPen->pNative, dashes.data(), n)) != Gdiplus::Ok)
            return 0.0;
        double d = 0.0;
        // Magnitudes are summed, so a negative entry cannot cancel a positive one and shorten the
        // pattern.
        for (Gdiplus::REAL f : dashes)
            d += std::fabs(f);
        return d;
    }
    default:
        return 0.0;
    }
}

}  // namespace

namespace zara {
namespace gdiplus_dashes {

double CountDashes(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::PointF* pPoints, INT nPoints,
                   bool bClosed)
{
    const double dPattern = pPen != NULL && pPen->pNative != NULL ? PatternLength(pPen) : 0.0;
    if (!(dPattern > 0.0) || pPoints == NULL || nPoints < 2)
        return 0.0;
    // Stays the identity when the transform cannot be read; lengths are then measured in world
    // units. The translation is not used below, since only differences of points count.
    Gdiplus::REAL m[6] = {1, 0, 0, 1, 0, 0};
    GdiplusMatrix* pMatrix = NewGdiplusMatrix();
    if (pMatrix != NULL && pMatrix->pNative != NULL && pGraphics != NULL &&
        KeepStatus(pGraphics, gpf::GdipGetWorldTransform(pGraphics->pNative, pMatrix->pNative)) == Gdiplus::Ok)
        KeepStatus(pMatrix, gpf::GdipGetMatrixElements(pMatrix->pNative, m));
    DeleteGdiplusMatrix(pMatrix);
    double dLength = 0.0;
    // The pass with i equal to nPoints is the closing segment, which the modulo leads back to
    // point 0; an open line stops before it.
    for (INT i = 1; i <= nPoints; ++i) {
        if (i == nPoints && !bClosed)
            break;
        const Gdiplus::PointF& a = pPoints[i - 1];
        const Gdiplus::PointF& b = pPoints[i % nPoints];
        const double dx = (double)m[0] * (b.X - a.X) + (double)m[2] * (b.Y - a.Y);
        const double dy = (double)m[1] * (b.X - a.X) + (double)m[3] * (b.Y - a.Y);
        dLength += std::sqrt(dx * dx + dy * dy);
    }
    Gdiplus::REAL fWidth = 1.0f;
    KeepStatus(pPen, gpf::GdipGetPenWidth(pPen->pNative, &fWidth));
    // The root of the determinant's size is a mean scale for the pen's width: a transform
    // stretching 4 across and 1 down gives 2.
    const double dScale = std::sqrt(std::fabs((double)m[0] * m[3] - (double)m[1] * m[2]));
    const double dPeriod = dPattern * std::fabs(fWidth) * dScale;
    // An infinite or NaN length counts as endless, so the stroke goes solid.
    if (!std::isfinite(dLength))
        return HUGE_VAL;
    // A period that rounds to nothing lays dashes without end.
    return dPeriod > 0.0 ? dLength / dPeriod : (dLength > 0.0 ? HUGE_VAL : 0.0);
}

// The limit itself still passes: a dash pen one pixel wide repeats every 4 pixels, so 65,536
// pixels give exactly 16,384 and keep their dashes.
bool AreTooManyDashes(double dDashes) { return dDashes > kMaxDashes; }

GdiplusPen* SolidCopy(GdiplusPen* pPen)
{
    GdiplusPen* pSolid = CloneGdiplusPen(pPen);
    if (pSolid == NULL || pSolid->pNative == NULL) {
        DeleteGdiplusPen(pSolid);
        return NULL;
    }
    KeepStatus(pSolid, gpf::GdipSetPenDashStyle(pSolid->pNative, Gdiplus::DashStyleSolid));
    return pSolid;
}

// NULL means either that the dashes are few enough or that no copy could be made; PenForStroke
// then draws with the given pen.
GdiplusPen* SolidWhenTooManyDashes(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::PointF* pPoints,
                                   INT nPoints, bool bClosed)
{
    return AreTooManyDashes(CountDashes(pGraphics, pPen, pPoints, nPoints, bClosed)) ? SolidCopy(pPen) : NULL;
}

// The path's points are taken as one polyline, so jumps between figures add to the length and the
// count can come out high.
GdiplusPen* SolidWhenTooManyDashes(GdiplusGraphics* pGraphics, GdiplusPen* pPen, GdiplusPath* pPath)
{
    INT n = 0;
    if (pPath == NULL || pPath->pNative == NULL ||
        KeepStatus(pPath, gpf::GdipGetPointCount(pPath->pNative, &n)) != Gdiplus::Ok || n < 2)
        return NULL;
    std::vector<Gdiplus::PointF> pts(n);
    if (KeepStatus(pPath, gpf::GdipGetPathPoints(pPath->pNative, pts.data(), n)) != Gdiplus::Ok)
        return NULL;
    // Closed or not, the way back to the start bounds each figure's close.
    return SolidWhenTooManyDashes(pGraphics, pPen, pts.data(), n, true);
}

PenForStroke::PenForStroke(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::PointF* pPoints,
                           INT nPoints, bool bClosed)
    : m_pPen(pPen), m_pSolid(SolidWhenTooManyDashes(pGraphics, pPen, pPoints, nPoints, bClosed))
{
}

PenForStroke::PenForStroke(GdiplusGraphics* pGraphics, GdiplusPen* pPen, GdiplusPath* pPath)
    : m_pPen(pPen), m_pSolid(SolidWhenTooManyDashes(pGraphics, pPen, pPath))
{
}

// Only the solid copy is owned here. The given pen stays the caller's and must outlive this
// object, since Record may return it.
PenForStroke::~PenForStroke() { DeleteGdiplusPen(m_pSolid); }

}  // namespace gdiplus_dashes
}  // namespace zara
