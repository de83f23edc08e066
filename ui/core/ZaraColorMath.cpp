/*
 * Computes colours channel by channel, with percent scaling in integers and the HLS conversions in
 * doubles. Channels are clamped before RGB packs them, and HlsToColor truncates rather than
 * rounds, so a round trip through ColorToHls can lose a step. The hue tolerance is only stored
 * here; no conversion reads it.
 */
#include "ZaraColorMath.h"

#include <atomic>

namespace zara {

namespace color_math_impl {

// Channel values are clamped rather than wrapped: a value out of 0..255
// must never spill into a neighbouring channel or the top byte.
inline BYTE ClampChannel(int v) { return (BYTE)(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Truncates toward zero, then clamps; NaN gives 0.
inline BYTE ClampTruncChannel(double v)
{
    // The negated test catches NaN as well, because comparisons with it are false.
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return (BYTE)(int)v;
}

// Rises from m1 to m2 over the first sixth of the hue circle, holds m2 up to one half, falls back
// until two thirds and is m1 beyond. The hue is wrapped only once, so h must lie within one turn
// of 0..1.
double HueToChannel(double m1, double m2, double h)
{
    if (h < 0.0)
        h += 1.0;
    else if (h > 1.0)
        h -= 1.0;
    if (6.0 * h < 1.0)
        return m1 + (m2 - m1) * h * 6.0;
    if (2.0 * h < 1.0)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
    return m1;
}

std::atomic<double> g_dHueTolerance{0.2};

}  // namespace color_math_impl


COLORREF ScaleColorPercent(COLORREF clr, int nPercent)
{
    // A channel of 200 at 150 percent gives 300 and ends as 255; 55 at 50 percent gives 27.
    const int r = GetRValue(clr) * nPercent / 100;
    const int g = GetGValue(clr) * nPercent / 100;
    const int b = GetBValue(clr) * nPercent / 100;
    return RGB(color_math_impl::ClampChannel(r), color_math_impl::ClampChannel(g), color_math_impl::ClampChannel(b));
}

COLORREF HlsToColor(double dHue, double dLightness, double dSaturation)
{
    if (dSaturation == 0.0) {
        const BYTE v = color_math_impl::ClampTruncChannel(dLightness * 255.0);
        return RGB(v, v, v);
    }
    // m2 is the highest channel and m1 the lowest, with the lightness midway: lightness 0.5 and
    // saturation 1 give 1 and 0, which at hue 0 is pure red.
    const double m2 = dLightness <= 0.5 ? dLightness * (1.0 + dSaturation)
                                        : dLightness + dSaturation - dLightness * dSaturation;
    const double m1 = 2.0 * dLightness - m2;
    const BYTE r = color_math_impl::ClampTruncChannel(color_math_impl::HueToChannel(m1, m2, dHue + 1.0 / 3.0) * 255.0);
    const BYTE g = color_math_impl::ClampTruncChannel(color_math_impl::HueToChannel(m1, m2, dHue) * 255.0);
    const BYTE b = color_math_impl::ClampTruncChannel(color_math_impl::HueToChannel(m1, m2, dHue - 1.0 / 3.0) * 255.0);
    return RGB(r, g, b);
}

void ColorToHls(COLORREF clr, double& dHue, double& dSaturation, double& dLightness)
{
    const double r = GetRValue(clr) / 255.0;
    const double g = GetGValue(clr) / 255.0;
    const double b = GetBValue(clr) / 255.0;
    const double dMax = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const double dMin = r < g ? (r < b ? r : b) : (g < b ? g : b);
    dLightness = (dMax + dMin) / 2.0;
    // Grey has no hue, and returning here keeps delta from being a zero divisor below.
    if (dMax == dMin) {
        dSaturation = 0.0;
        dHue = 0.0;
        return;
    }
    const double delta = dMax - dMin;
    dSaturation = dLightness < 0.5 ? delta / (dMax + dMin) : delta / (2.0 - dMax - dMin);
    double h;
    // The largest channel picks the offset 0, 2 or 4, in sixths of the circle. Magenta (255, 0,
    // 255) gives -1, hence -1/6, which wraps to 5/6.
    if (r == dMax)
        h = (g - b) / delta;
    else if (g == dMax)
        h = (b - r) / delta + 2.0;
    else
        h = (r - g) / delta + 4.0;
    dHue = h / 6.0;
    if (dHue < 0.0)
        dHue += 1.0;
}

double GetHueTolerance() { return color_math_impl::g_dHueTolerance.load(std::memory_order_relaxed); }

void SetHueTolerance(double dTolerance) { color_math_impl::g_dHueTolerance.store(dTolerance, std::memory_order_relaxed); }

}  // namespace zara
