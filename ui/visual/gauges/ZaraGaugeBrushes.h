#pragma once
// The named-colour brushes of the gauges' default colour sets.

#include "CZaraBrush.h"

namespace ZaraGaugeBrushes {

// An opaque solid brush of a colour written 0xRRGGBB.
inline CZaraBrush Named(UINT nRGB) { return CZaraBrush(CZaraColor(nRGB, 1.0), 1.0); }

// A two-colour gradient; equal colours give a solid brush.
inline CZaraBrush Gradient(UINT nRGB1, UINT nRGB2, int nType)
{
    if (nRGB1 == nRGB2)
        return Named(nRGB1);
    return CZaraBrush(CZaraColor(nRGB1, 1.0), CZaraColor(nRGB2, 1.0), nType, 1.0);
}

}  // namespace ZaraGaugeBrushes
