#pragma once
// Colour arithmetic that needs no draw manager: percent scaling and the HLS
// conversions. Colours are COLORREF values, 0x00BBGGRR; hue, lightness and
// saturation are doubles in 0..1. Results always have a zero top byte.

#include <windows.h>

namespace zara {

// Each channel times percent / 100 (integer division), clamped to 0..255.
// Also applied to work pixels: the three low bytes are treated alike.
COLORREF ScaleColorPercent(COLORREF clr, int nPercent);

// Hue, lightness, saturation (0..1) to a colour.
COLORREF HlsToColor(double dHue, double dLightness, double dSaturation);

// A colour to hue, saturation, lightness (0..1; note the order).
void ColorToHls(COLORREF clr, double& dHue, double& dSaturation, double& dLightness);

// Hue distance within which recolouring treats a colour as matching a
// reference colour; one value for the whole process (0.2 by default), shared
// by toolbar-image recolouring and the graphics colour's AdjustHue.
double GetHueTolerance();
void SetHueTolerance(double dTolerance);

}  // namespace zara

using zara::ColorToHls;
using zara::HlsToColor;
using zara::ScaleColorPercent;
