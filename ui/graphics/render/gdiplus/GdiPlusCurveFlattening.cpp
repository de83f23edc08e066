#include "GdiPlusCurveFlattening.h"

#include "GdiPlusDashBound.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gpf = Gdiplus::DllExports;

namespace {

// GDI+'s test errs by a few units in the last place of |x| * |y|; the pieces
// it reaches are at least a pixel long unless the whole curve is smaller.
// Eight times that error against the shorter of a pixel and the curve's size
// leaves a wide margin: a curve of a pixel or more is handed on whenever
// |x| * |y| stays below 2^20 (anywhere inside 1,024 x 1,024 pixels).
const double kProductPerPixel = 1048576.0;  // 2^20
const double kTolerance = 0.25;             // device pixels
const int kMaxDepth = 12;                   // 4,096 lines a curve
const double kFarOff = 16777216.0;          // 2^24 device pixels

struct Affine {
    double m[6];
    void Apply(double x, double y, double& dx, double& dy) const
    {
        dx = m[0] * x + m[2] * y + m[4];
        dy = m[1] * x + m[3] * y + m[5];
    }
};

bool WorldToDevice(zara::GdiplusGraphics* pGraphics, Affine& a)
{
    zara::GdiplusMatrix* pMatrix = zara::NewGdiplusMatrix();
    if (pMatrix == NULL || pMatrix->pNative == NULL) {
        zara::DeleteGdiplusMatrix(pMatrix);
        return false;
    }
    Gdiplus::REAL k[6] = {};
    const bool bOk =
        zara::KeepStatus(pGraphics, gpf::GdipGetWorldTransform(pGraphics->pNative, pMatrix->pNative)) == Gdiplus::Ok &&
        zara::KeepStatus(pMatrix, gpf::GdipGetMatrixElements(pMatrix->pNative, k)) == Gdiplus::Ok;
    zara::DeleteGdiplusMatrix(pMatrix);
    for (int i = 0; i < 6; ++i)
        a.m[i] = k[i];
    return bOk;
}

// The largest distance of the inner control points from the chord, on the device.
double Deviation(const double x[4], const double y[4])
{
    const double dx = x[3] - x[0];
    const double dy = y[3] - y[0];
    const double len = std::sqrt(dx * dx + dy * dy);
    double d = 0.0;
    for (int i = 1; i <= 2; ++i) {
        const double px = x[i] - x[0];
        const double py = y[i] - y[0];
        d = std::max(d, len > 0.0 ? std::fabs(px * dy - py * dx) / len : std::sqrt(px * px + py * py));
    }
    return d;
}

// Halves the curve (world points w, device points d) until each piece lies
// within the tolerance of its chord, adding each piece's end.
void Flatten(const Gdiplus::PointF w[4], const double dx[4], const double dy[4], int nDepth,
             std::vector<Gdiplus::PointF>& out)
{
    if (nDepth >= kMaxDepth || !(Deviation(dx, dy) > kTolerance)) {
        out.push_back(w[3]);
        return;
    }
    // de Casteljau at one half, on world and device points alike.
    auto half = [](const double p[4], double l[4], double r[4]) {
        const double a = (p[0] + p[1]) / 2, b = (p[1] + p[2]) / 2, c = (p[2] + p[3]) / 2;
        const double ab = (a + b) / 2, bc = (b + c) / 2, m = (ab + bc) / 2;
        l[0] = p[0], l[1] = a, l[2] = ab, l[3] = m;
        r[0] = m, r[1] = bc, r[2] = c, r[3] = p[3];
    };
    double wx[4], wy[4];
    for (int i = 0; i < 4; ++i)
        wx[i] = w[i].X, wy[i] = w[i].Y;
    double lwx[4], rwx[4], lwy[4], rwy[4], ldx[4], rdx[4], ldy[4], rdy[4];
    half(wx, lwx, rwx);
    half(wy, lwy, rwy);
    half(dx, ldx, rdx);
    half(dy, ldy, rdy);
    Gdiplus::PointF l[4], r[4];
    for (int i = 0; i < 4; ++i) {
        l[i] = Gdiplus::PointF((Gdiplus::REAL)lwx[i], (Gdiplus::REAL)lwy[i]);
        r[i] = Gdiplus::PointF((Gdiplus::REAL)rwx[i], (Gdiplus::REAL)rwy[i]);
    }
    Flatten(l, ldx, ldy, nDepth + 1, out);
    Flatten(r, rdx, rdy, nDepth + 1, out);
}

// Strokes the path flattened here when GDI+ could not flatten it; FALSE
// when GDI+'s own stroke is safe (the drawing stays as it was). The pen is
// solid already if its dashes along the path were too many.
bool StrokeFlattened(zara::GdiplusGraphics* pGraphics, Gdiplus::GpPen* pPen, zara::GdiplusPath* pPath)
{
    bool bStrokable = true;
    zara::GdiplusPath* pFlat = zara::gdiplus_curves::FlattenedForStroke(pGraphics, pPath, bStrokable);
    if (pFlat == NULL)
        return !bStrokable;
    zara::KeepStatus(pGraphics, gpf::GdipDrawPath(pGraphics->pNative, pPen, pFlat->pNative));
    zara::DeleteGdiplusPath(pFlat);
    return true;
}

// addShape(path) and drawShape(pen) return the status of their call.
template <class AddShape, class DrawShape>
void StrokeShape(zara::GdiplusGraphics* pGraphics, zara::GdiplusPen* pPen, AddShape addShape, DrawShape drawShape)
{
    zara::GdiplusPath* pPath = pGraphics != NULL && pGraphics->pNative != NULL ? zara::NewGdiplusPath() : NULL;
    if (pPath == NULL || pPath->pNative == NULL) {
        zara::DeleteGdiplusPath(pPath);
        return;
    }
    zara::KeepStatus(pPath, addShape(pPath->pNative));
    const zara::gdiplus_dashes::PenForStroke pen(pGraphics, pPen, pPath);
    const bool bDone = StrokeFlattened(pGraphics, pen.Pen(), pPath);
    zara::DeleteGdiplusPath(pPath);
    if (!bDone)
        zara::KeepStatus(pGraphics, drawShape(pen.Pen()));
}

}  // namespace

namespace zara {
namespace gdiplus_curves {

bool IsBeyondFloatFlattening(const double x[4], const double y[4])
{
    double ax = 0.0, ay = 0.0, x0 = x[0], x1 = x[0], y0 = y[0], y1 = y[0];
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return true;
        ax = std::max(ax, std::fabs(x[i]));
        ay = std::max(ay, std::fabs(y[i]));
        x0 = std::min(x0, x[i]), x1 = std::max(x1, x[i]);
        y0 = std::min(y0, y[i]), y1 = std::max(y1, y[i]);
    }
    const double size = std::max(x1 - x0, y1 - y0);
    return ax * ay >= kProductPerPixel * std::min(size, 1.0);
}

namespace {

// Whether the world box [x0, x1] x [y0, y1] lies wholly beyond kFarOff
// device pixels of the origin (or anywhere not finite) under a.
bool IsBoxFarOff(const Affine& a, double x0, double y0, double x1, double y1)
{
    const double xs[2] = {x0, x1};
    const double ys[2] = {y0, y1};
    double dx0 = HUGE_VAL, dx1 = -HUGE_VAL, dy0 = HUGE_VAL, dy1 = -HUGE_VAL;
    for (double x : xs)
        for (double y : ys) {
            double dx = 0.0, dy = 0.0;
            a.Apply(x, y, dx, dy);
            if (!std::isfinite(dx) || !std::isfinite(dy))
                return true;
            dx0 = std::min(dx0, dx), dx1 = std::max(dx1, dx);
            dy0 = std::min(dy0, dy), dy1 = std::max(dy1, dy);
        }
    return dx0 > kFarOff || dx1 < -kFarOff || dy0 > kFarOff || dy1 < -kFarOff;
}

}  // namespace

bool IsFarOffDevice(GdiplusGraphics* pGraphics, const Gdiplus::RectF& r)
{
    Affine a;
    if (pGraphics == NULL || pGraphics->pNative == NULL || !WorldToDevice(pGraphics, a))
        return false;
    return IsBoxFarOff(a, r.X, r.Y, (double)r.X + r.Width, (double)r.Y + r.Height);
}

bool IsPathFarOffDevice(GdiplusGraphics* pGraphics, GdiplusPath* pPath)
{
    INT n = 0;
    Affine a;
    if (pGraphics == NULL || pGraphics->pNative == NULL || pPath == NULL || pPath->pNative == NULL ||
        KeepStatus(pPath, gpf::GdipGetPointCount(pPath->pNative, &n)) != Gdiplus::Ok || n < 1 ||
        !WorldToDevice(pGraphics, a))
        return false;
    std::vector<Gdiplus::PointF> pts(n);
    if (KeepStatus(pPath, gpf::GdipGetPathPoints(pPath->pNative, pts.data(), n)) != Gdiplus::Ok)
        return false;
    double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    for (const Gdiplus::PointF& p : pts) {
        x0 = std::min(x0, (double)p.X), x1 = std::max(x1, (double)p.X);
        y0 = std::min(y0, (double)p.Y), y1 = std::max(y1, (double)p.Y);
    }
    return IsBoxFarOff(a, x0, y0, x1, y1);
}

GdiplusPath* FlattenedForStroke(GdiplusGraphics* pGraphics, GdiplusPath* pRecord, bool& bStrokable)
{
    bStrokable = true;
    Gdiplus::GpPath* pPath = pRecord != NULL ? pRecord->pNative : NULL;
    INT n = 0;
    if (pGraphics == NULL || pGraphics->pNative == NULL || pPath == NULL ||
        KeepStatus(pRecord, gpf::GdipGetPointCount(pPath, &n)) != Gdiplus::Ok || n < 4)
        return NULL;
    std::vector<Gdiplus::PointF> pts(n);
    std::vector<BYTE> types(n);
    Affine a;
    if (KeepStatus(pRecord, gpf::GdipGetPathPoints(pPath, pts.data(), n)) != Gdiplus::Ok ||
        KeepStatus(pRecord, gpf::GdipGetPathTypes(pPath, types.data(), n)) != Gdiplus::Ok ||
        !WorldToDevice(pGraphics, a))
        return NULL;
    const BYTE kKind = Gdiplus::PathPointTypePathTypeMask;
    const BYTE kMarks = static_cast<BYTE>(~kKind);
    // The points and types of the new path; built only once a curve needs it.
    std::vector<Gdiplus::PointF> outPts;
    std::vector<BYTE> outTypes;
    bool bChanged = false;
    for (INT i = 0; i < n;) {
        const bool bCurve = (types[i] & kKind) == Gdiplus::PathPointTypeBezier && i >= 1 && i + 2 < n;
        if (!bCurve) {
            outPts.push_back(pts[i]);
            outTypes.push_back(types[i]);
            ++i;
            continue;
        }
        const Gdiplus::PointF w[4] = {pts[i - 1], pts[i], pts[i + 1], pts[i + 2]};
        double dx[4], dy[4];
        for (int k = 0; k < 4; ++k)
            a.Apply(w[k].X, w[k].Y, dx[k], dy[k]);
        if (!IsBeyondFloatFlattening(dx, dy)) {
            for (int k = 0; k < 3; ++k) {
                outPts.push_back(pts[i + k]);
                outTypes.push_back(types[i + k]);
            }
            i += 3;
            continue;
        }
        bChanged = true;
        bStrokable = false;
        std::vector<Gdiplus::PointF> lines;
        Flatten(w, dx, dy, 0, lines);
        for (const Gdiplus::PointF& p : lines) {
            outPts.push_back(p);
            outTypes.push_back(Gdiplus::PathPointTypeLine);
        }
        // The curve's last point carries the figure's marks (its close).
        outTypes.back() = static_cast<BYTE>(Gdiplus::PathPointTypeLine | (types[i + 2] & kMarks));
        i += 3;
    }
    if (!bChanged)
        return NULL;
    Gdiplus::FillMode fill = Gdiplus::FillModeAlternate;
    KeepStatus(pRecord, gpf::GdipGetPathFillMode(pPath, &fill));
    GdiplusPath* pOut = NewGdiplusPath(outPts.data(), outTypes.data(), (INT)outPts.size(), fill);
    if (pOut == NULL || pOut->pNative == NULL) {
        DeleteGdiplusPath(pOut);
        return NULL;
    }
    bStrokable = true;
    return pOut;
}

void DrawPath(GdiplusGraphics* pGraphics, GdiplusPen* pPen, GdiplusPath* pPath)
{
    if (pGraphics == NULL || pGraphics->pNative == NULL || pPath == NULL || pPath->pNative == NULL)
        return;
    const gdiplus_dashes::PenForStroke pen(pGraphics, pPen, pPath);
    if (!StrokeFlattened(pGraphics, pen.Pen(), pPath))
        KeepStatus(pGraphics, gpf::GdipDrawPath(pGraphics->pNative, pen.Pen(), pPath->pNative));
}

void DrawEllipse(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::RectF& r)
{
    StrokeShape(
        pGraphics, pPen, [&](Gdiplus::GpPath* p) { return gpf::GdipAddPathEllipse(p, r.X, r.Y, r.Width, r.Height); },
        [&](Gdiplus::GpPen* p) { return gpf::GdipDrawEllipse(pGraphics->pNative, p, r.X, r.Y, r.Width, r.Height); });
}

void DrawArc(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::RectF& r, float fStart, float fSweep)
{
    StrokeShape(
        pGraphics, pPen,
        [&](Gdiplus::GpPath* p) { return gpf::GdipAddPathArc(p, r.X, r.Y, r.Width, r.Height, fStart, fSweep); },
        [&](Gdiplus::GpPen* p) {
            return gpf::GdipDrawArc(pGraphics->pNative, p, r.X, r.Y, r.Width, r.Height, fStart, fSweep);
        });
}

}  // namespace gdiplus_curves
}  // namespace zara
