#pragma once
// Conversions of the drawing interface's double coordinates for the back
// ends. Coordinates come from outside input too (SVG files), so a value
// beyond what GDI accepts is held to that range and a value that is not
// finite makes the caller draw nothing.

#include <windows.h>

#include <initializer_list>

#include "CZaraBrush.h"
#include "CZaraColor.h"
#include "CZaraEllipse.h"
#include "CZaraPointsArray.h"
#include "CZaraRect.h"
#include "CZaraStrokeStyle.h"

namespace zara {

// Far beyond any surface, and small enough for GDI's curve routines (Wine's
// ellipses fail from a radius of 2^20 on).
const double kGdiCoordLimit = 262144.0;

BOOL IsFiniteValue(double d);
BOOL AreFinite(std::initializer_list<double> values);
BOOL IsFiniteRect(const CZaraRect& rect);
BOOL IsFiniteEllipse(const CZaraEllipse& ellipse);
BOOL IsFiniteColor(const CZaraColor& color);
BOOL IsFinitePoint(const CZaraPoint& pt);
BOOL AreFinitePoints(const CZaraPointsArray& arPoints);
// Not empty, with every colour component and the opacity finite.
BOOL IsPaintableBrush(const CZaraBrush& brush);

// Held to the GDI range, then truncated toward zero or rounded half up
// (the floor of the value plus a half). Not finite gives 0.
int GdiTrunc(double d);
int GdiRound(double d);
// Each edge held and truncated.
RECT GdiRect(const CZaraRect& rect);

// Angle in degrees of the point seen from the centre, counter-clockwise on
// screen; a point level with the centre is at 0 or -180.
double PointAngleDegrees(const CZaraPoint& ptCenter, const CZaraPoint& pt);
// The ellipse and the angles of the arc from one point to the other by the
// elliptical-arc rule of SVG paths; FALSE when a radius comes out 0.
BOOL ArcBetweenPoints(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, const CZaraSize& radius, BOOL bClockwise,
                      BOOL bLargeArc, CZaraEllipse& ellipse, double& dStart, double& dFinish);

// A dash pattern (in line widths) that starts where the offset puts the
// line's start, for back ends that ignore a pen's dash offset: the piece of
// the dash or gap the offset falls in comes first, its rest last, a hair of
// gap (or, with flat caps, of dash) keeping dashes and gaps alternating,
// taken from the longest piece so that the period stays. FALSE, with nothing written, for no offset, a pattern that is not one, or
// an offset in a gap of a pattern with capped dashes (a hair of dash would
// show as a dot).
BOOL DashPatternFromOffset(const CZaraDashArray& dashes, double dOffset, BOOL bFlatCaps, CZaraDashArray& out);

}  // namespace zara
