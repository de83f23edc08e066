#pragma once
// A bound on the dashes of one stroke.
//
// GDI+ lays every dash of a wide stroke, visible or not, before it draws
// (under Wine about a tenth of a millisecond a dash): a dashed line a
// damaged number made 10^9 pixels long, or a pattern a thousandth of a pixel
// long, keeps it busy for minutes. A stroke that would lay more than 2^14
// dashes (a 4,096-pixel picture's outline dashed every pixel) is drawn solid
// instead, as a dash list that cannot be drawn is.

#include <windows.h>

#include <gdiplus.h>

#include "ZaraGdiplusHelpers.h"

namespace zara {
namespace gdiplus_dashes {

// The number of dashes the pen lays along the polyline (world points; a
// curve's control points bound its length) under the graphics' world
// transform. Refused calls leave their statuses in the records given.
double CountDashes(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::PointF* pPoints, INT nPoints,
                   bool bClosed);

// Whether a stroke laying that many dashes is drawn solid.
bool AreTooManyDashes(double dDashes);

// A solid copy of the pen; NULL when none could be made. The caller
// deletes the pen returned.
GdiplusPen* SolidCopy(GdiplusPen* pPen);

// A solid copy of the pen when it would lay too many dashes along the
// polyline, else NULL. The caller deletes the pen returned.
GdiplusPen* SolidWhenTooManyDashes(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::PointF* pPoints,
                                   INT nPoints, bool bClosed);

// The same for a path's points.
GdiplusPen* SolidWhenTooManyDashes(GdiplusGraphics* pGraphics, GdiplusPen* pPen, GdiplusPath* pPath);

// Holds the pen to draw with: the given one, or its solid copy.
class PenForStroke {
public:
    PenForStroke(GdiplusGraphics* pGraphics, GdiplusPen* pPen, const Gdiplus::PointF* pPoints, INT nPoints,
                 bool bClosed);
    PenForStroke(GdiplusGraphics* pGraphics, GdiplusPen* pPen, GdiplusPath* pPath);
    ~PenForStroke();
    PenForStroke(const PenForStroke&) = delete;
    PenForStroke& operator=(const PenForStroke&) = delete;
    // The record of the pen to draw with, and its native pen.
    GdiplusPen* Record() const { return m_pSolid != NULL && m_pSolid->pNative != NULL ? m_pSolid : m_pPen; }
    Gdiplus::GpPen* Pen() const { return Record() != NULL ? Record()->pNative : NULL; }

private:
    GdiplusPen* m_pPen;
    GdiplusPen* m_pSolid;
};

}  // namespace gdiplus_dashes
}  // namespace zara
