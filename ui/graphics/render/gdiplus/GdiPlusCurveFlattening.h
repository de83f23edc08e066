#pragma once
// Curves that GDI+ cannot flatten where they lie on the device.
//
// GDI+ under Wine flattens a curve before stroking it by halving it until
// each piece lies within half a pixel of its chord, measured in single
// precision from products of the device coordinates. Far from the device's
// origin the rounding of those products outgrows the pieces' chords, the
// test never passes and the halving never ends (the stack overflows): a
// radius-20 circle at (3000, 30000), or the corner of a rectangle a damaged
// height put 10^11 pixels down. Such curves are flattened here, in double
// precision, before GDI+ sees them; every other curve is left to GDI+, so
// the drawing of ordinary pictures does not change.

#include <windows.h>

#include <gdiplus.h>

#include "ZaraGdiplusHelpers.h"

namespace zara {
namespace gdiplus_curves {

// Whether GDI+ may fail to flatten the cubic Bezier with these device points.
bool IsBeyondFloatFlattening(const double x[4], const double y[4]);

// Whether the rectangle, under the graphics' world transform, lies wholly
// beyond 2^24 device pixels of the origin: on no surface, so nothing of it
// is drawn. GDI+ and GDI under Wine fill such shapes (a translation by
// 2^31 in a damaged transform) with coordinates past their integer range:
// they divided by zero or never finished.
// A refused call leaves its status in the record of the graphics or path
// (here and below).
bool IsFarOffDevice(GdiplusGraphics* pGraphics, const Gdiplus::RectF& r);
// The same for everything of a path (its points' bounds, control points
// included): GDI+ divided by zero filling curves that far off.
bool IsPathFarOffDevice(GdiplusGraphics* pGraphics, GdiplusPath* pPath);

// A path to stroke in place of pPath, with the curves GDI+ cannot flatten
// under the graphics' world transform replaced by lines within a quarter of
// a device pixel of them (at most 4,096 lines a curve); NULL when GDI+ can
// stroke pPath as it is, or when it cannot and no path could be made
// (bStrokable FALSE: draw nothing). The caller deletes the path returned.
GdiplusPath* FlattenedForStroke(GdiplusGraphics* pGraphics, GdiplusPath* pPath, bool& bStrokable);

// GDI+'s strokes of paths, ellipses and arcs, through FlattenedForStroke
// (and solid when their dashes would be too many).
void DrawPath(GdiplusGraphics* pGraphics, GdiplusPen* pPen, GdiplusPath* pPath);
void DrawEllipse(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::RectF& r);
void DrawArc(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::RectF& r, float fStart, float fSweep);

}  // namespace gdiplus_curves
}  // namespace zara
