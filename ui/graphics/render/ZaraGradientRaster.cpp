/*
 * Turns a brush's colour stops into a bitmap of premultiplied pixels. RasterizeStopGradient
 * refuses unsuitable input first, then places the gradient over the box and inverts the brush's
 * transform. Each pixel centre is carried back into gradient space, reduced to one number t along
 * the gradient, folded by the spread method and looked up between two stops. No state is kept
 * between calls: the result depends on the arguments alone.
 */
#include "ZaraGradientRaster.h"

#include "ZaraRenderCoords.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace zara {

// With row vectors the product is this matrix times b, and this map's shift passes through b's
// linear part before b's own shift is added. Doubling followed by a move of 3 sends x = 1 to 5;
// the move followed by the doubling sends it to 8.
GradientAffine GradientAffine::Then(const GradientAffine& b) const
{
    GradientAffine r;
    r.m11 = m11 * b.m11 + m12 * b.m21;
    r.m12 = m11 * b.m12 + m12 * b.m22;
    r.m21 = m21 * b.m11 + m22 * b.m21;
    r.m22 = m21 * b.m12 + m22 * b.m22;
    r.dx = dx * b.m11 + dy * b.m21 + b.dx;
    r.dy = dx * b.m12 + dy * b.m22 + b.dy;
    return r;
}

// The argument must not be this object: m11 is read for the last element after inv.m11 has been
// written. On FALSE it is left untouched.
BOOL GradientAffine::Invert(GradientAffine& inv) const
{
    const double det = m11 * m22 - m12 * m21;
    // A map that flattens the plane has no way back. The finite test is separate because a NaN
    // would pass the comparison.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return FALSE;
    inv.m11 = m22 / det;
    inv.m12 = -m12 / det;
    inv.m21 = -m21 / det;
    inv.m22 = m11 / det;
    // The inverse shift is the negated shift sent through the inverted linear part, so the four
    // elements above have to be set first.
    inv.dx = -(dx * inv.m11 + dy * inv.m21);
    inv.dy = -(dx * inv.m12 + dy * inv.m22);
    return TRUE;
}

CZaraPoint GradientAffine::Apply(const CZaraPoint& pt) const
{
    return CZaraPoint(pt.x * m11 + pt.y * m21 + dx, pt.x * m12 + pt.y * m22 + dy);
}

BOOL GradientAffine::IsIdentity() const
{
    return m11 == 1.0 && m12 == 0.0 && m21 == 0.0 && m22 == 1.0 && dx == 0.0 && dy == 0.0;
}

namespace {

GradientAffine Translation(double x, double y)
{
    GradientAffine t;
    t.dx = x;
    t.dy = y;
    return t;
}

// Adding a half before the cast rounds to nearest, so 0.5 becomes 128, and the clamp keeps the
// cast within a byte.
BYTE ToByte(double d) { return static_cast<BYTE>(std::clamp(d * 255.0 + 0.5, 0.0, 255.0)); }

// Where t lies in the stops' range after the spread method.
double Spread(double t, int nMethod)
{
    // Taking the floor, not the truncated value, keeps the pattern running the same way below
    // zero: -0.25 gives 0.75.
    if (nMethod == CZaraBrush::SPREAD_REPEAT)
        return t - std::floor(t);
    // The period is 2, with the second half running backwards: 1.25 gives 0.75, and -0.25 gives
    // 0.25.
    if (nMethod == CZaraBrush::SPREAD_REFLECT) {
        const double m = std::fmod(std::fabs(t), 2.0);
        return m > 1.0 ? 2.0 - m : m;
    }
    // Any other method extends the end colours outwards.
    return std::clamp(t, 0.0, 1.0);
}

// Straight (not premultiplied) colour and opacity at t.
void StopColor(const CZaraBrushGradientStops& stops, double t, double c[4])
{
    // The list must not be empty, since both end cases read a stop; IsStopGradient sees to that
    // for the rasterizer.
    const INT_PTR n = stops.GetSize();
    // Offsets are held to [0, 1] and never fall behind an earlier one.
    double dPrev = 0.0;
    // Finds the first stop lying beyond t, while dPrev keeps the offset of the stop before it. The
    // comparison is strict, so stops sharing an offset make a hard edge: with 0, 0.5, 0.5 and 1, a
    // t of exactly 0.5 takes the third stop's colour.
    INT_PTR i = 0;
    for (; i < n; ++i) {
        const double o = std::max(dPrev, std::clamp(stops[i].dOffset, 0.0, 1.0));
        if (t < o)
            break;
        dPrev = o;
    }
    const auto take = [&](INT_PTR k, double out[4]) {
        const CZaraColor& clr = stops[k].color;
        out[0] = clr.r;
        out[1] = clr.g;
        out[2] = clr.b;
        out[3] = clr.a;
    };
    // Ahead of the first stop and past the last one the colour is flat.
    if (i == 0) {
        take(0, c);
        return;
    }
    if (i == n) {
        take(n - 1, c);
        return;
    }
    const double o2 = std::max(dPrev, std::clamp(stops[i].dOffset, 0.0, 1.0));
    double a[4], b[4];
    take(i - 1, a);
    take(i, b);
    // With neighbouring offsets 0.2 and 0.6, t = 0.3 gives f = 0.25, a quarter of the way to the
    // later stop.
    const double f = o2 > dPrev ? (t - dPrev) / (o2 - dPrev) : 1.0;
    for (int k = 0; k < 4; ++k)
        c[k] = a[k] + (b[k] - a[k]) * f;
}

}  // namespace

// A brush without transforms gives the identity. The box supplies the default centre and the scale
// for values given as fractions.
GradientAffine GradientTransform(const CZaraBrush& brush, const CZaraRect& R)
{
    const double W = R.Width();
    const double H = R.Height();
    const CZaraPoint C = R.CenterPoint();
    GradientAffine m;
    const CZaraTransformMatrices& transforms = brush.GetTransforms();
    for (INT_PTR i = 0; i < transforms.GetSize(); ++i) {
        const CZaraTransformMatrix& record = transforms[i];
        CZaraPoint p = record.center;
        // The centre has special values: both coordinates at -DBL_MAX mean the step is used as it
        // stands, both at DBL_MAX mean the middle of the box. Otherwise it is a fraction of the
        // box size only if both coordinates are non-zero and below 1 in magnitude.
        const bool bNone = p.x == -DBL_MAX && p.y == -DBL_MAX && p.z == 0.0;
        if (p.x == DBL_MAX && p.y == DBL_MAX)
            p = C;
        else if (std::fabs(p.x) > 0.0 && std::fabs(p.x) < 1.0 && std::fabs(p.y) > 0.0 && std::fabs(p.y) < 1.0)
            p = CZaraPoint(W * p.x, H * p.y);
        double v[6] = {0, 0, 0, 0, 0, 0};
        // Values a record lacks stay 0, so an empty record is an all-zero map, which Invert later
        // turns down.
        for (int k = 0; k < 6 && k < record.values.GetSize(); ++k)
            v[k] = record.values[k];
        // Only a shift of magnitude up to 1 counts as a fraction: over a width of 200, 0.5 becomes
        // 100, while 1.5 stays 1.5.
        if (record.bRelative) {
            if (std::fabs(v[4]) > 0.0 && std::fabs(v[4]) <= 1.0)
                v[4] *= W;
            if (std::fabs(v[5]) > 0.0 && std::fabs(v[5]) <= 1.0)
                v[5] *= H;
        }
        GradientAffine step;
        step.m11 = v[0];
        step.m12 = v[1];
        step.m21 = v[2];
        step.m22 = v[3];
        step.dx = v[4];
        step.dy = v[5];
        // Moves the centre to the origin, applies the step and moves back, so that a rotation or
        // scale leaves the centre where it is.
        if (!bNone)
            step = Translation(-p.x, -p.y).Then(step).Then(Translation(p.x, p.y));
        // A list acts from its last step: each later record comes first.
        m = step.Then(m);
    }
    return m;
}

StopGradientGeometry GetStopGradientGeometry(const CZaraBrush& brush, const CZaraRect& R)
{
    const double W = R.Width();
    const double H = R.Height();
    // Relative points are percentages of the box: x = 50 in a box starting at 10 and 200 wide
    // gives 110.
    const auto fromPercent = [&](const CZaraBrushGradientPoint& p) {
        return p.bAbsolute ? CZaraPoint(p.x, p.y) : CZaraPoint(R.left + p.x * W / 100.0, R.top + p.y * H / 100.0);
    };
    StopGradientGeometry g;
    g.ptStart = fromPercent(brush.GetGradientPoint1());
    g.ptEnd = fromPercent(brush.GetGradientPoint2());
    // The box must have a size, because the rasterizer divides by W and H when this flag is set.
    g.bBoxUnits = !brush.GetGradientPoint1().bAbsolute && !brush.GetGradientPoint2().bAbsolute && W > 0.0 && H > 0.0;
    const CZaraBrushGradientPoint& r = brush.GetGradientPoint3();
    g.rx = r.bAbsolute ? r.x : r.x * W / 100.0;
    g.ry = r.bAbsolute ? r.y : r.y * H / 100.0;
    // A radius of 0 stands for half the box, so it stays 0 only when that side of the box is 0
    // too.
    if (g.rx == 0.0)
        g.rx = W / 2.0;
    if (g.ry == 0.0)
        g.ry = H / 2.0;
    return g;
}

// Types 0 and 16 are left out, and a brush with an image is refused even if it has stops.
BOOL IsStopGradient(const CZaraBrush& brush)
{
    const int t = brush.GetGradientType();
    return !brush.GetGradientStops().IsEmpty() && brush.GetImage().IsEmpty() &&
           ((t >= 1 && t <= 15) || t == 17 || t == 18);
}

BOOL IsRadialStopGradient(const CZaraBrush& brush)
{
    const int t = brush.GetGradientType();
    return IsStopGradient(brush) && t >= 7 && t <= 15;
}

// The caller supplies room for cx * cy pixels. Every refusal comes before the first write.
BOOL RasterizeStopGradient(const CZaraBrush& brush, const CZaraRect& rectBox, const CZaraRect& rectArea, int cx,
                           int cy, DWORD* pBits)
{
    if (!IsStopGradient(brush) || pBits == NULL || cx <= 0 || cy <= 0 || !IsFiniteRect(rectBox) ||
        !IsFiniteRect(rectArea))
        return FALSE;
    const CZaraBrushGradientStops& stops = brush.GetGradientStops();
    const StopGradientGeometry g = GetStopGradientGeometry(brush, rectBox);
    GradientAffine toGradient;
    // Pixels are looked up from the output side, so the inverse map is what is needed.
    if (!GradientTransform(brush, rectBox).Invert(toGradient))
        return FALSE;
    const double dOpacity = std::clamp(brush.GetOpacity(), 0.0, 1.0);
    const int nSpread = brush.GetSpreadMethod();
    const bool bRadial = IsRadialStopGradient(brush) != FALSE;
    const double W = rectBox.Width();
    const double H = rectBox.Height();

    // Linear: the gradient runs from start to end, in the box's unit square
    // when both ends are fractions of it.
    CZaraPoint p1 = g.ptStart, p2 = g.ptEnd;
    // Measuring in the unit square tilts the colour bands with the box: for a gradient from corner
    // to corner, the middle band passes through the other two corners, whatever the proportions.
    if (!bRadial && g.bBoxUnits) {
        p1 = CZaraPoint((p1.x - rectBox.left) / W, (p1.y - rectBox.top) / H);
        p2 = CZaraPoint((p2.x - rectBox.left) / W, (p2.y - rectBox.top) / H);
    }
    const double vx = p2.x - p1.x, vy = p2.y - p1.y;
    const double len2 = vx * vx + vy * vy;

    // Radial: the unit circle about the centre, the focus held just inside it.
    const double rx = std::fabs(g.rx), ry = std::fabs(g.ry);
    double fx = 0.0, fy = 0.0;
    if (bRadial && rx > 0.0 && ry > 0.0) {
        fx = (g.ptEnd.x - g.ptStart.x) / rx;
        fy = (g.ptEnd.y - g.ptStart.y) / ry;
        const double d = std::hypot(fx, fy);
        // A focus inside the circle keeps c below zero further down, so the quadratic has exactly
        // one positive root. A focus at (3, 4) has length 5 and is pulled to (0.594, 0.792).
        if (d > 0.99) {
            fx *= 0.99 / d;
            fy *= 0.99 / d;
        }
    }

    const double sx = rectArea.Width() / cx;
    const double sy = rectArea.Height() / cy;
    for (int y = 0; y < cy; ++y) {
        DWORD* pRow = pBits + static_cast<size_t>(y) * cx;
        for (int x = 0; x < cx; ++x) {
            const CZaraPoint q =
                toGradient.Apply(CZaraPoint(rectArea.left + (x + 0.5) * sx, rectArea.top + (y + 0.5) * sy));
            double t = 0.0;
            if (bRadial) {
                if (rx > 0.0 && ry > 0.0) {
                    // The ray from the focus through the point meets the
                    // circle at f + s (u - f); t is 1 / s.
                    const double ux = (q.x - g.ptStart.x) / rx - fx;
                    const double uy = (q.y - g.ptStart.y) / ry - fy;
                    const double a = ux * ux + uy * uy;
                    // At the focus itself the ray has no direction; t stays 0 and the division is
                    // skipped.
                    if (a > 0.0) {
                        const double b = 2.0 * (fx * ux + fy * uy);
                        const double c = fx * fx + fy * fy - 1.0;
                        // With the focus at the centre and a point halfway out, a = 0.25, b = 0
                        // and c = -1, so s = 2 and t = 0.5.
                        const double s = (-b + std::sqrt(std::max(0.0, b * b - 4.0 * a * c))) / (2.0 * a);
                        t = s > 0.0 ? 1.0 / s : 1.0;
                    }
                } else {
                    t = 1.0;  // no area: the last stop, as SVG paints it
                }
            } else if (len2 > 0.0) {
                CZaraPoint u = q;
                if (g.bBoxUnits)
                    u = CZaraPoint((q.x - rectBox.left) / W, (q.y - rectBox.top) / H);
                // Projects the point on the gradient's line: 0 at the start, 1 at the end, and
                // beyond that range outside them.
                t = ((u.x - p1.x) * vx + (u.y - p1.y) * vy) / len2;
            } else {
                t = 1.0;
            }
            double c[4];
            StopColor(stops, Spread(std::isfinite(t) ? t : 1.0, nSpread), c);
            // Stops are blended as straight colours and multiplied by the opacity only here.
            // Opaque red at opacity 0.5 is stored with both alpha and red at 128.
            const double a = std::clamp(c[3], 0.0, 1.0) * dOpacity;
            pRow[x] = (static_cast<DWORD>(ToByte(a)) << 24) | (static_cast<DWORD>(ToByte(c[0] * a)) << 16) |
                      (static_cast<DWORD>(ToByte(c[1] * a)) << 8) | ToByte(c[2] * a);
        }
    }
    return TRUE;
}

}  // namespace zara
