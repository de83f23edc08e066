/*
 * Does colour arithmetic by splitting a COLORREF into channels, computing on them and packing the
 * clamped results again. Mixing and scaling work on RGB directly; lightening, darkening and
 * replacing lightness go to HLS and back, and the weighted blend also uses HSV. The brightness
 * tests share one weighted sum, on which the choice of text colour rests. The functions keep no
 * state and touch no device context, so they can be called in any order.
 */
#include "CZaraDrawManager.h"

#include <cmath>

namespace draw_manager_colors {

// Needed before narrowing, since a plain cast to BYTE would wrap: 256 would become 0.
inline BYTE Clamp(int v) { return (BYTE)(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Truncated toward zero, then clamped; NaN gives 0.
inline BYTE ClampTrunc(double v)
{
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return (BYTE)(int)v;
}

// Scales one channel and rounds it. Channel 100 with factor 1.5 gives 150.5, so 150. Zero times
// anything stays zero, hence the separate rule for black: factor 1.2 gives 0.2 * 255 + 0.5 = 51.5,
// so 51.
int AdjustChannel(int nChannel, double dFactor)
{
    double v;
    if (nChannel == 0 && dFactor > 1.0)
        v = (dFactor - 1.0) * 255.0 + 0.5;
    else
        v = nChannel * dFactor + 0.5;
    // Written as a negation so that NaN, which fails any comparison, also ends as 0.
    if (!(v > 0.0))
        return 0;
    // Truncated first: 254.5 stays 254; only 255 and above are capped.
    if (v >= 255.0)
        return 255;
    return (int)v;
}

// Gives one channel as a function of hue: rising from m1 to m2 over 0..60, flat to 180, falling
// back by 240, then m1. With m1 = 0.2, m2 = 0.8 and h = 30 the result is 0.5. One turn of
// correction is enough for a hue within 0..360 shifted by 120 either way.
float HueToChannelDegrees(float m1, float m2, float h)
{
    if (h > 360.0f)
        h -= 360.0f;
    else if (h < 0.0f)
        h += 360.0f;
    if (h < 60.0f)
        return m1 + (m2 - m1) * h / 60.0f;
    if (h < 180.0f)
        return m2;
    if (h < 240.0f)
        return m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    return m1;
}

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

}  // namespace draw_manager_colors

COLORREF CZaraDrawManager::AdjustColorChannels(COLORREF clr, double dRed, double dGreen, double dBlue)
{
    using namespace draw_manager_colors;
    return RGB(AdjustChannel(GetRValue(clr), dRed), AdjustChannel(GetGValue(clr), dGreen),
               AdjustChannel(GetBValue(clr), dBlue));
}

COLORREF CZaraDrawManager::MixColorsPercent(COLORREF clrA, COLORREF clrB, int nPercentA)
{
    using namespace draw_manager_colors;
    // The percentage is not limited to 0..100: 150 makes q = -50 and extrapolates beyond A, which
    // is why the results are clamped. With 25 percent, channels 200 and 100 give (5000 + 7500) /
    // 100 = 125.
    const int p = nPercentA, q = 100 - nPercentA;
    return RGB(Clamp((p * GetRValue(clrA) + q * GetRValue(clrB)) / 100),
               Clamp((p * GetGValue(clrA) + q * GetGValue(clrB)) / 100),
               Clamp((p * GetBValue(clrA) + q * GetBValue(clrB)) / 100));
}

// Fraction 0 gives A and 1 gives B; values outside that range extrapolate until a channel is
// clamped. From 10 to 20 at 0.25 the channel is 12.5, cut to 12.
COLORREF CZaraDrawManager::InterpolateColors(COLORREF clrA, COLORREF clrB, double dFraction)
{
    using namespace draw_manager_colors;
    const double r = GetRValue(clrA) + dFraction * ((int)GetRValue(clrB) - (int)GetRValue(clrA));
    const double g = GetGValue(clrA) + dFraction * ((int)GetGValue(clrB) - (int)GetGValue(clrA));
    const double b = GetBValue(clrA) + dFraction * ((int)GetBValue(clrB) - (int)GetBValue(clrA));
    return RGB(ClampTrunc(r), ClampTrunc(g), ClampTrunc(b));
}

COLORREF CZaraDrawManager::BlendColorsHls(COLORREF clrA, COLORREF clrB, double dLightFactor,
                                          int nWeightA, int nWeightB)
{
    using namespace draw_manager_colors;
    const int w = nWeightA + nWeightB;
    // The sum is a divisor below, so a zero total has to leave here.
    if (w == 0)
        return kBlack;
    const COLORREF clrMix =
        RGB(Clamp((nWeightA * GetRValue(clrA) + nWeightB * GetRValue(clrB)) / w),
            Clamp((nWeightA * GetGValue(clrA) + nWeightB * GetGValue(clrB)) / w),
            Clamp((nWeightA * GetBValue(clrA) + nWeightB * GetBValue(clrB)) / w));
    // The hue is taken from the RGB mix because hues are angles and do not average well: 350 and
    // 10 would meet at 180, the opposite side of the circle.
    double hMix, sMix, vMix, hB, sB, vB;
    ColorToHsv(clrMix, hMix, sMix, vMix);
    ColorToHsv(clrB, hB, sB, vB);
    COLORREF clr = HsvToColor(hMix, (nWeightA * sMix + nWeightB * sB) / w, vB);
    // An exact 1 skips the trip through HLS and the rounding it could add.
    if (dLightFactor != 1.0) {
        double h, s, l;
        ColorToHls(clr, h, s, l);
        l = dLightFactor * l;
        if (l > 1.0)
            l = 1.0;
        clr = HlsToColor(h, l, s);
    }
    return clr;
}

COLORREF CZaraDrawManager::HlsToColorDegrees(double dHue, double dLightness, double dSaturation)
{
    using namespace draw_manager_colors;
    const float h = (float)dHue, l = (float)dLightness, s = (float)dSaturation;
    if (s == 0.0f) {
        const BYTE v = ClampTrunc(l * 255.0f);
        return RGB(v, v, v);
    }
    // m2 and m1 are the highest and lowest channel levels. For l = 0.5, s = 1 they are 1 and 0; at
    // hue 0 red is read at 120 and gets 1, green at 0 and blue at 240 get 0, which is pure red.
    const float m2 = l <= 0.5f ? l + s * l : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    return RGB(ClampTrunc(HueToChannelDegrees(m1, m2, h + 120.0f) * 255.0f),
               ClampTrunc(HueToChannelDegrees(m1, m2, h) * 255.0f),
               ClampTrunc(HueToChannelDegrees(m1, m2, h - 120.0f) * 255.0f));
}

// The largest channel selects a third of the colour circle and the difference of the other two
// places the hue in it. RGB(255, 128, 0) has red largest and delta 1, so h is about 0.502 and the
// hue about 30 degrees.
void CZaraDrawManager::ColorToHsv(COLORREF clr, double& dHue, double& dSaturation, double& dValue)
{
    const double r = GetRValue(clr) / 255.0;
    const double g = GetGValue(clr) / 255.0;
    const double b = GetBValue(clr) / 255.0;
    const double dMax = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const double dMin = r < g ? (r < b ? r : b) : (g < b ? g : b);
    dValue = dMax;
    // Black must leave before the division by dMax.
    if (dMax == 0.0) {
        dSaturation = 0.0;
        dHue = -1.0;
        return;
    }
    const double delta = dMax - dMin;
    dSaturation = delta / dMax;
    double h;
    if (delta == 0.0)
        h = 1.0;
    else if (r == dMax)
        h = (g - b) / delta;
    else if (g == dMax)
        h = (b - r) / delta + 2.0;
    else
        h = (r - g) / delta + 4.0;
    dHue = h * 60.0;
    // Happens when red is largest and blue exceeds green: RGB(255, 0, 128) gives about -30, which
    // becomes 330.
    if (dHue < 0.0)
        dHue += 360.0;
}

COLORREF CZaraDrawManager::HsvToColor(double dHue, double dSaturation, double dValue)
{
    using namespace draw_manager_colors;
    if (dSaturation == 0.0) {
        const BYTE v = ClampTrunc(dValue * 255.0 + 0.5);
        return RGB(v, v, v);
    }
    // A hue of 360 (or any whole turn away) is the hue 0, not the sixth sector.
    double hue = std::fmod(dHue, 360.0);
    // fmod keeps the sign of its argument, so -30 has to be moved up to 330 before the sector is
    // computed.
    if (hue < 0.0)
        hue += 360.0;
    const double h = hue / 60.0;
    // i is the 60-degree sector and f the position within it. p is the lowest level, q falls and t
    // rises across the sector. Hue 90 at full saturation and value gives i = 1, f = 0.5, q = 0.5,
    // so RGB(128, 255, 0).
    const int i = (int)std::floor(h);
    const double f = h - i;
    const double v = dValue;
    const double p = v * (1.0 - dSaturation);
    const double q = v * (1.0 - dSaturation * f);
    const double t = v * (1.0 - dSaturation * (1.0 - f));
    double r, g, b;
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return RGB(ClampTrunc(r * 255.0 + 0.5), ClampTrunc(g * 255.0 + 0.5), ClampTrunc(b * 255.0 + 0.5));
}

int CZaraDrawManager::GetBrightness(COLORREF clr)
{
    // The weights add up to 1000, so white gives exactly 255 and the result stays within 0..255.
    // Pure red gives 76245 / 1000 = 76.
    return (GetRValue(clr) * 299 + GetGValue(clr) * 587 + GetBValue(clr) * 114) / 1000;
}

// The three tests do not divide the range between them: 143 to 178 is neither dark nor pale, and
// from 230 a colour is both pale and light.
BOOL CZaraDrawManager::IsDarkColor(COLORREF clr) { return GetBrightness(clr) < 143; }

BOOL CZaraDrawManager::IsPaleColor(COLORREF clr) { return GetBrightness(clr) > 178; }

BOOL CZaraDrawManager::IsLightColor(COLORREF clr) { return GetBrightness(clr) >= 230; }

COLORREF CZaraDrawManager::LightenColor(COLORREF clr, double dRatio, BOOL bKeepSaturation)
{
    using namespace draw_manager_colors;
    // Black with a ratio of exactly 0.1 has a fixed answer; the rule for near-black below would
    // give 26 instead of 50. The mask ignores the top byte.
    if ((clr & 0xFFFFFF) == 0 && dRatio == 0.1)
        return RGB(50, 50, 50);
    double h, s, l;
    ColorToHls(clr, h, s, l);
    // Multiplying a lightness near zero would leave it near zero, so the ratio itself becomes the
    // grey level: 0.2 gives 51.
    if (h < 0.01 && s < 0.01 && l < 0.01) {
        const BYTE v = ClampTrunc(dRatio * 255.0 + 0.5);
        return RGB(v, v, v);
    }
    // Scales relative to the present lightness: ratio 0.25 takes 0.4 to 0.5, while 0.9 would
    // become 1.125 and is capped at 1.
    const double k = dRatio + 1.0;
    double s2 = bKeepSaturation ? s : s * k;
    if (s2 > 1.0)
        s2 = 1.0;
    double l2 = l * k;
    if (l2 > 1.0)
        l2 = 1.0;
    return HlsToColor(h, l2, s2);
}

COLORREF CZaraDrawManager::DarkenColor(COLORREF clr, double dRatio, BOOL bKeepSaturation)
{
    // A ratio above 1 would turn the lightness negative, so it counts as 1. A negative ratio makes
    // k exceed 1 and lightens, which is when the caps at 1 below matter.
    double k = 1.0 - dRatio;
    if (k < 0.0)
        k = 0.0;
    double h, s, l;
    ColorToHls(clr, h, s, l);
    double s2 = bKeepSaturation ? s : k * s;
    if (s2 > 1.0)
        s2 = 1.0;
    double l2 = k * l;
    if (l2 > 1.0)
        l2 = 1.0;
    return HlsToColor(h, l2, s2);
}

COLORREF CZaraDrawManager::ColorWithLightness(COLORREF clr, double dLightness)
{
    double h, s, l;
    ColorToHls(clr, h, s, l);
    return HlsToColor(h, dLightness, s);
}

COLORREF CZaraDrawManager::InvertColor(COLORREF clr)
{
    return RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr));
}

COLORREF CZaraDrawManager::ContrastTextColor(COLORREF clr, COLORREF clrSecond)
{
    using namespace draw_manager_colors;
    const BOOL bDark = IsDarkColor(clr);
    // The "no colour" value is ruled out first, because its channels would read as white and count
    // as a light background. A caller passing two colours must be ready to get (COLORREF)-1 back.
    if (clrSecond != (COLORREF)-1 && IsDarkColor(clrSecond) != bDark)
        return (COLORREF)-1;
    return bDark ? kWhite : kBlack;
}

double CZaraDrawManager::Frac(double x)
{
    // trunc cuts toward zero, so a negative x leaves a negative remainder: -0.25 becomes 0.75
    // after the correction, while 2.75 gives 0.75 directly.
    double f = x - std::trunc(x);
    if (f < 0.0)
        f += 1.0;
    return f;
}
