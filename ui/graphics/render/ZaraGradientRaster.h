#pragma once
// Gradients of colour stops (the SVG paint servers) computed pixel by pixel.
// GDI has no radial or multi-stop gradient at all, and not every GDI+ draws
// a path gradient that has a transform or a preset blend (Wine's draws
// nothing), so the back ends fill such a brush from a bitmap of its colours.

#include <windows.h>

#include "CZaraBrush.h"
#include "CZaraRect.h"

namespace zara {

// A 2-D affine map on row vectors, in GDI+'s element order: a point (x, y)
// goes to (x m11 + y m21 + dx, x m12 + y m22 + dy).
struct GradientAffine {
    double m11 = 1.0, m12 = 0.0, m21 = 0.0, m22 = 1.0, dx = 0.0, dy = 0.0;

    // This map followed by next.
    GradientAffine Then(const GradientAffine& next) const;
    BOOL Invert(GradientAffine& inverse) const;
    CZaraPoint Apply(const CZaraPoint& pt) const;
    BOOL IsIdentity() const;
};

// The brush's own transforms, each about its centre, for a gradient laid out
// over rectBox.
GradientAffine GradientTransform(const CZaraBrush& brush, const CZaraRect& rectBox);

// Where a gradient of stops lies in the space of its box: the ends of a
// linear one, the centre, focus and radii of a radial one. Points given in
// fractions of the box come out in user space; bBoxUnits tells that both
// ends of a linear gradient were such fractions.
struct StopGradientGeometry {
    CZaraPoint ptStart;
    CZaraPoint ptEnd;
    double rx = 0.0;
    double ry = 0.0;
    bool bBoxUnits = false;
};
StopGradientGeometry GetStopGradientGeometry(const CZaraBrush& brush, const CZaraRect& rectBox);

BOOL IsRadialStopGradient(const CZaraBrush& brush);
BOOL IsStopGradient(const CZaraBrush& brush);

// The brush's premultiplied colours (BGRA, top-down rows of cx pixels) at
// the centres of a cx by cy grid over rectArea, its opacity included.
// Answers FALSE, writing nothing, for a brush that is no gradient of stops
// or an area that cannot be drawn.
BOOL RasterizeStopGradient(const CZaraBrush& brush, const CZaraRect& rectBox, const CZaraRect& rectArea, int cx,
                           int cy, DWORD* pBits);

}  // namespace zara
