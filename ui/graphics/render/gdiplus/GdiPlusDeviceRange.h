#pragma once
// Device coordinates GDI+ under Wine can draw: it draws nothing of a shape
// with a point beyond the GDI range. Shapes reaching that far are cut at
// the range's edge, keeping the direction of every segment, so that what
// shows on a surface stays where it was. World points are cut where the
// world transform puts them; nothing here changes the transform.

#include <windows.h>

#include <gdiplus.h>

#include <vector>

#include "ZaraGdiplusHelpers.h"

namespace zara {
namespace gdiplus_range {

// The graphics' world-to-device matrix (m11, m12, m21, m22, dx, dy); the
// identity without a graphics or when it cannot be read. A refused call on
// the graphics leaves its status in the record.
void WorldToDevice(GdiplusGraphics* pGraphics, double m[6]);

// Whether every corner of the world rectangle lies within the range on the
// device.
bool IsRectWithin(const double m[6], double x, double y, double width, double height);

// Cuts the world segment to the part of it that lies within the range on
// the device. FALSE when none of it does; a segment not finite on the
// device is left as it is.
bool CutSegment(const double m[6], double& x1, double& y1, double& x2, double& y2);

// A copy of the path with every figure that leaves the range cut at it:
// its curves made lines (within a quarter of a device pixel), closed
// figures (every figure, for a fill) cut as polygons, whose cuts run along
// the range's edge, open ones as lines. NULL when the whole path lies
// within the range (draw it as it is) or no copy could be made. The
// caller deletes the path returned. A refused call on the graphics or the
// path leaves its status in that record.
GdiplusPath* HeldPath(GdiplusGraphics* pGraphics, GdiplusPath* pPath, bool bFill);

// A figure of a cut path and how far along its figure of the whole path
// it starts (world units).
struct HeldFigure {
    std::vector<Gdiplus::PointF> points;
    std::vector<BYTE> types;
    double dRun = 0.0;
};

// The figures of HeldPath's copy for a stroke, save that an open figure
// leaving the range gives a figure of every piece of it within the range,
// so that each can be dashed from where its run puts it. false, with none,
// when the whole path lies within the range or cannot be read.
bool HeldFigures(GdiplusGraphics* pGraphics, GdiplusPath* pPath, std::vector<HeldFigure>& figures);

}  // namespace gdiplus_range
}  // namespace zara
