#pragma once
// The dash phase of a stroke cut short at its start.
//
// GDI+ starts a dash pattern afresh at the start of every line and figure.
// A stroke cut where it leaves the device range starts where the whole one
// has run some way already: drawn with the pen as it is, its dashes would
// shift. The pattern is turned to start where that run puts it, as the
// pen's dash offset is (this GDI+ does not honour the offset).

#include <windows.h>

#include <gdiplus.h>

#include "ZaraGdiplusHelpers.h"

namespace zara {
namespace gdiplus_dashes {

// A copy of the dashed pen whose pattern starts dRun world units along it;
// NULL when the pen is solid, the run ends on a whole number of patterns or
// no copy could be made (draw with the pen as it is). Where the run ends in
// a gap and the dashes have caps, dSkip is set to the rest of that gap, in
// world units, whether a copy is returned or not: the stroke's start is to
// move on by that much, to the next dash, since a gap cannot lead a capped
// pattern; else it is 0. The caller deletes the pen
// returned. Refused calls leave their statuses in the pens' records.
GdiplusPen* PenAtPhase(GdiplusPen* pPen, double dRun, double& dSkip);

}  // namespace gdiplus_dashes
}  // namespace zara
