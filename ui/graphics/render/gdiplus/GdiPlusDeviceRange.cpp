#include "GdiPlusDeviceRange.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZaraRenderCoords.h"

namespace gpf = Gdiplus::DllExports;

namespace gdiplus_device_range {

const double kLimit = zara::kGdiCoordLimit;
// Cuts land a little inside the range: the world points go to GDI+ as
// floats, whose rounding must not carry them out again.
const double kCut = zara::kGdiCoordLimit - 4.0;
const double kTolerance = 0.25;  // device pixels
const int kMaxDepth = 16;
// A curve's length is reckoned from at most 4,096 pieces of it.
const int kMaxLengthDepth = 12;

// A point in the world and where it lies on the device.
struct Vertex {
    double wx, wy, dx, dy;
};

Vertex MakeVertex(const double m[6], double x, double y)
{
    return {x, y, m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

// The transform is affine: a point along a world segment lies as far along
// the device one.
Vertex Between(const Vertex& a, const Vertex& b, double t)
{
    return {a.wx + t * (b.wx - a.wx), a.wy + t * (b.wy - a.wy), a.dx + t * (b.dx - a.dx), a.dy + t * (b.dy - a.dy)};
}

bool IsFinite(const Vertex& v) { return std::isfinite(v.dx) && std::isfinite(v.dy); }

bool IsWithin(const Vertex& v) { return std::fabs(v.dx) <= kLimit && std::fabs(v.dy) <= kLimit; }

// How far inside the cut's edge nEdge (right, left, bottom, top) the point
// lies; negative outside.
double Inside(const Vertex& v, int nEdge)
{
    switch (nEdge) {
    case 0:
        return kCut - v.dx;
    case 1:
        return v.dx + kCut;
    case 2:
        return kCut - v.dy;
    default:
        return v.dy + kCut;
    }
}

Vertex Crossing(const Vertex& a, const Vertex& b, int nEdge)
{
    const double fa = Inside(a, nEdge);
    const double fb = Inside(b, nEdge);
    return Between(a, b, fa / (fa - fb));
}

// One edge's cut of the polygon (closed) or the line (open); an open line
// that leaves and comes back runs along the edge in between.
std::vector<Vertex> CutAtEdge(const std::vector<Vertex>& in, int nEdge, bool bClosed)
{
    std::vector<Vertex> out;
    const size_t n = in.size();
    if (n == 0)
        return out;
    if (!bClosed && Inside(in[0], nEdge) >= 0.0)
        out.push_back(in[0]);
    for (size_t i = bClosed ? 0 : 1; i < n; ++i) {
        const Vertex& p = in[(i + n - 1) % n];
        const Vertex& q = in[i];
        const bool bP = Inside(p, nEdge) >= 0.0;
        const bool bQ = Inside(q, nEdge) >= 0.0;
        if (bP != bQ)
            out.push_back(Crossing(p, q, nEdge));
        if (bQ)
            out.push_back(q);
    }
    return out;
}

// The largest distance of the inner control points from the chord, on the device.
double Deviation(const Vertex c[4])
{
    const double dx = c[3].dx - c[0].dx;
    const double dy = c[3].dy - c[0].dy;
    const double len = std::sqrt(dx * dx + dy * dy);
    double d = 0.0;
    for (int i = 1; i <= 2; ++i) {
        const double px = c[i].dx - c[0].dx;
        const double py = c[i].dy - c[0].dy;
        d = std::max(d, len > 0.0 ? std::fabs(px * dy - py * dx) / len : std::sqrt(px * px + py * py));
    }
    return d;
}

// Halves the curve at its middle.
void Halve(const Vertex c[4], Vertex left[4], Vertex right[4])
{
    const Vertex a = Between(c[0], c[1], 0.5), b = Between(c[1], c[2], 0.5), d = Between(c[2], c[3], 0.5);
    const Vertex ab = Between(a, b, 0.5), bd = Between(b, d, 0.5);
    const Vertex mid = Between(ab, bd, 0.5);
    left[0] = c[0], left[1] = a, left[2] = ab, left[3] = mid;
    right[0] = mid, right[1] = bd, right[2] = d, right[3] = c[3];
}

// Whether the curve lies wholly beyond one edge of the cut (its control
// points do, so the curve within them does too).
bool IsBeyondAnEdge(const Vertex c[4])
{
    for (int e = 0; e < 4; ++e)
        if (Inside(c[0], e) < 0.0 && Inside(c[1], e) < 0.0 && Inside(c[2], e) < 0.0 && Inside(c[3], e) < 0.0)
            return true;
    return false;
}

// Adds the ends of the lines that follow the curve. A piece wholly beyond
// one edge is cut away whole, so its chord serves.
void FlattenCurve(const Vertex c[4], int nDepth, std::vector<Vertex>& out)
{
    if (IsBeyondAnEdge(c) || nDepth >= kMaxDepth || !(Deviation(c) > kTolerance)) {
        out.push_back(c[3]);
        return;
    }
    Vertex left[4], right[4];
    Halve(c, left, right);
    FlattenCurve(left, nDepth + 1, out);
    FlattenCurve(right, nDepth + 1, out);
}

// The curve's length in world units. It is halved until each piece's
// control polygon is within the tolerance of its chord on the device, at
// most kMaxLengthDepth times; a piece's length lies between the two, and
// their mean is close to it.
double CurveLength(const Vertex c[4], int nDepth)
{
    const double chord = std::hypot(c[3].wx - c[0].wx, c[3].wy - c[0].wy);
    double polygon = 0.0;
    const double deviceChord = std::hypot(c[3].dx - c[0].dx, c[3].dy - c[0].dy);
    double devicePolygon = 0.0;
    for (int i = 1; i < 4; ++i) {
        polygon += std::hypot(c[i].wx - c[i - 1].wx, c[i].wy - c[i - 1].wy);
        devicePolygon += std::hypot(c[i].dx - c[i - 1].dx, c[i].dy - c[i - 1].dy);
    }
    if (nDepth >= kMaxLengthDepth || !(devicePolygon - deviceChord > kTolerance))
        return (chord + polygon) / 2.0;
    Vertex left[4], right[4];
    Halve(c, left, right);
    return CurveLength(left, nDepth + 1) + CurveLength(right, nDepth + 1);
}

// Adds the line as a figure, when it is one.
void AddFigure(std::vector<zara::gdiplus_range::HeldFigure>& figures, const std::vector<Vertex>& line, bool bClose,
               double dRun)
{
    if (line.size() < 2)
        return;
    zara::gdiplus_range::HeldFigure figure;
    figure.dRun = dRun;
    for (size_t k = 0; k < line.size(); ++k) {
        figure.points.push_back(
            Gdiplus::PointF(static_cast<Gdiplus::REAL>(line[k].wx), static_cast<Gdiplus::REAL>(line[k].wy)));
        figure.types.push_back(k == 0 ? Gdiplus::PathPointTypeStart : Gdiplus::PathPointTypeLine);
    }
    if (bClose)
        figure.types.back() |= Gdiplus::PathPointTypeCloseSubpath;
    figures.push_back(figure);
}

// An open figure followed line by line into its pieces within the range,
// each with the run along the figure before it. Only the pieces are kept:
// what lies beyond the range counts by its length alone.
struct PieceRun {
    std::vector<zara::gdiplus_range::HeldFigure>* pFigures;
    std::vector<Vertex> piece;  // the piece being followed, if any
    Vertex last;                // where the figure has got to
    double dRun;                // its run there
    double dPieceRun;           // the run at the piece's start
};

void EndPiece(PieceRun& run)
{
    AddFigure(*run.pFigures, run.piece, false, run.dPieceRun);
    run.piece.clear();
}

void FollowLine(PieceRun& run, const Vertex& b)
{
    const Vertex a = run.last;
    const double dLength = std::hypot(b.wx - a.wx, b.wy - a.wy);
    double t0 = 0.0, t1 = 1.0;
    bool bAny = true;
    for (int e = 0; e < 4 && bAny; ++e) {
        const double fa = Inside(a, e);
        const double fb = Inside(b, e);
        if (fa < 0.0 && fb < 0.0)
            bAny = false;
        else if (fa < 0.0)
            t0 = std::max(t0, fa / (fa - fb));
        else if (fb < 0.0)
            t1 = std::min(t1, fa / (fa - fb));
    }
    if (bAny && t0 <= t1) {
        if (run.piece.empty() || t0 > 0.0) {
            EndPiece(run);
            run.piece.assign(1, Between(a, b, t0));
            run.dPieceRun = run.dRun + t0 * dLength;
        }
        run.piece.push_back(Between(a, b, t1));
        if (t1 < 1.0)
            EndPiece(run);
    } else {
        EndPiece(run);
    }
    run.dRun += dLength;
    run.last = b;
}

// Follows the curve from run.last along lines within the tolerance of it;
// a piece wholly beyond one edge is passed by its length alone.
void FollowCurve(PieceRun& run, const Vertex c[4], int nDepth)
{
    if (IsBeyondAnEdge(c)) {
        EndPiece(run);
        run.dRun += CurveLength(c, nDepth);
        run.last = c[3];
        return;
    }
    if (nDepth >= kMaxDepth || !(Deviation(c) > kTolerance)) {
        FollowLine(run, c[3]);
        return;
    }
    Vertex left[4], right[4];
    Halve(c, left, right);
    FollowCurve(run, left, nDepth + 1);
    FollowCurve(run, right, nDepth + 1);
}

}  // namespace gdiplus_device_range

namespace zara {
namespace gdiplus_range {

using namespace ::gdiplus_device_range;

void WorldToDevice(GdiplusGraphics* pGraphics, double m[6])
{
    Gdiplus::REAL k[6] = {1, 0, 0, 1, 0, 0};
    GdiplusMatrix* pMatrix = pGraphics != NULL && pGraphics->pNative != NULL ? NewGdiplusMatrix() : NULL;
    if (pMatrix != NULL && pMatrix->pNative != NULL) {
        Gdiplus::REAL r[6] = {};
        if (KeepStatus(pGraphics, gpf::GdipGetWorldTransform(pGraphics->pNative, pMatrix->pNative)) == Gdiplus::Ok &&
            KeepStatus(pMatrix, gpf::GdipGetMatrixElements(pMatrix->pNative, r)) == Gdiplus::Ok)
            std::copy(r, r + 6, k);
    }
    DeleteGdiplusMatrix(pMatrix);
    for (int i = 0; i < 6; ++i)
        m[i] = k[i];
}

bool IsRectWithin(const double m[6], double x, double y, double width, double height)
{
    const Vertex corners[4] = {MakeVertex(m, x, y), MakeVertex(m, x + width, y), MakeVertex(m, x + width, y + height),
                               MakeVertex(m, x, y + height)};
    for (const Vertex& v : corners)
        if (!IsFinite(v) || !IsWithin(v))
            return false;
    return true;
}

bool CutSegment(const double m[6], double& x1, double& y1, double& x2, double& y2)
{
    const Vertex a = MakeVertex(m, x1, y1);
    const Vertex b = MakeVertex(m, x2, y2);
    if (!IsFinite(a) || !IsFinite(b) || (IsWithin(a) && IsWithin(b)))
        return true;
    double t0 = 0.0;
    double t1 = 1.0;
    for (int e = 0; e < 4; ++e) {
        const double fa = Inside(a, e);
        const double fb = Inside(b, e);
        if (fa < 0.0 && fb < 0.0)
            return false;
        if (fa < 0.0)
            t0 = std::max(t0, fa / (fa - fb));
        else if (fb < 0.0)
            t1 = std::min(t1, fa / (fa - fb));
    }
    if (t0 > t1)
        return false;
    const Vertex p = Between(a, b, t0);
    const Vertex q = Between(a, b, t1);
    x1 = p.wx;
    y1 = p.wy;
    x2 = q.wx;
    y2 = q.wy;
    return true;
}

namespace {

// The figures of the path cut to the range (HeldPath, HeldFigures); false
// when the whole path lies within the range or cannot be read.
bool CutFigures(GdiplusGraphics* pGraphics, GdiplusPath* pRecord, bool bFill, bool bPieces,
                std::vector<HeldFigure>& figures)
{
    figures.clear();
    Gdiplus::GpPath* pPath = pRecord != NULL ? pRecord->pNative : NULL;
    INT n = 0;
    if (pPath == NULL || KeepStatus(pRecord, gpf::GdipGetPointCount(pPath, &n)) != Gdiplus::Ok || n < 1)
        return false;
    std::vector<Gdiplus::PointF> pts(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    if (KeepStatus(pRecord, gpf::GdipGetPathPoints(pPath, pts.data(), n)) != Gdiplus::Ok ||
        KeepStatus(pRecord, gpf::GdipGetPathTypes(pPath, types.data(), n)) != Gdiplus::Ok)
        return false;
    double m[6];
    WorldToDevice(pGraphics, m);
    std::vector<Vertex> v(static_cast<size_t>(n));
    bool bAllWithin = true;
    for (INT i = 0; i < n; ++i) {
        v[i] = MakeVertex(m, pts[i].X, pts[i].Y);
        if (!IsFinite(v[i]))
            return false;
        bAllWithin = bAllWithin && IsWithin(v[i]);
    }
    if (bAllWithin)
        return false;

    const BYTE kKind = Gdiplus::PathPointTypePathTypeMask;
    const BYTE kClose = Gdiplus::PathPointTypeCloseSubpath;
    for (INT i = 0; i < n;) {
        // One figure: up to the point that closes it or the next start.
        INT j = i + 1;
        while (j < n && !(types[j - 1] & kClose) && (types[j] & kKind) != Gdiplus::PathPointTypeStart)
            ++j;
        const bool bClosed = (types[j - 1] & kClose) != 0;
        bool bWithin = true;
        for (INT k = i; k < j; ++k)
            bWithin = bWithin && IsWithin(v[k]);
        if (bWithin) {
            HeldFigure figure;
            figure.points.assign(pts.begin() + i, pts.begin() + j);
            figure.types.assign(types.begin() + i, types.begin() + j);
            figure.types[0] = Gdiplus::PathPointTypeStart;
            figures.push_back(figure);
            i = j;
            continue;
        }
        const bool bPolygon = bFill || bClosed;
        if (bPieces && !bPolygon) {
            // Each piece within the range on its own; the curves are
            // followed all the way, so that the run counts what lies
            // beyond the range too.
            PieceRun run = {&figures, {}, v[i], 0.0, 0.0};
            for (INT k = i + 1; k < j;) {
                if ((types[k] & kKind) == Gdiplus::PathPointTypeBezier && k + 2 < j) {
                    const Vertex c[4] = {v[k - 1], v[k], v[k + 1], v[k + 2]};
                    FollowCurve(run, c, 0);
                    k += 3;
                } else {
                    FollowLine(run, v[k]);
                    ++k;
                }
            }
            EndPiece(run);
            i = j;
            continue;
        }
        std::vector<Vertex> line(1, v[i]);
        for (INT k = i + 1; k < j;) {
            if ((types[k] & kKind) == Gdiplus::PathPointTypeBezier && k + 2 < j) {
                const Vertex c[4] = {v[k - 1], v[k], v[k + 1], v[k + 2]};
                FlattenCurve(c, 0, line);
                k += 3;
            } else {
                line.push_back(v[k]);
                ++k;
            }
        }
        for (int e = 0; e < 4; ++e)
            line = CutAtEdge(line, e, bPolygon);
        AddFigure(figures, line, bPolygon, 0.0);
        i = j;
    }
    return true;
}

}  // namespace

GdiplusPath* HeldPath(GdiplusGraphics* pGraphics, GdiplusPath* pRecord, bool bFill)
{
    std::vector<HeldFigure> figures;
    if (!CutFigures(pGraphics, pRecord, bFill, false, figures))
        return NULL;
    std::vector<Gdiplus::PointF> outPts;
    std::vector<BYTE> outTypes;
    for (const HeldFigure& figure : figures) {
        outPts.insert(outPts.end(), figure.points.begin(), figure.points.end());
        outTypes.insert(outTypes.end(), figure.types.begin(), figure.types.end());
    }
    Gdiplus::FillMode fill = Gdiplus::FillModeAlternate;
    KeepStatus(pRecord, gpf::GdipGetPathFillMode(pRecord->pNative, &fill));
    GdiplusPath* pOut = outPts.empty() ? NewGdiplusPath(fill)
                                       : NewGdiplusPath(outPts.data(), outTypes.data(),
                                                        static_cast<INT>(outPts.size()), fill);
    if (pOut != NULL && pOut->pNative == NULL) {
        DeleteGdiplusPath(pOut);
        pOut = NULL;
    }
    return pOut;
}

bool HeldFigures(GdiplusGraphics* pGraphics, GdiplusPath* pPath, std::vector<HeldFigure>& figures)
{
    return CutFigures(pGraphics, pPath, false, true, figures);
}

}  // namespace gdiplus_range
}  // namespace zara
