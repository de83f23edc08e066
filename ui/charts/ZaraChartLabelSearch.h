#pragma once
// Integer rectangles that the data-label search keeps free.

#include <afx.h>
#include <afxtempl.h>

#include "CZaraRect.h"

namespace zara {
namespace chart {

// The rectangle, truncated to integers, overlaps at least one of the array.
BOOL IntersectsAnyRect(const CArray<RECT, const RECT&>& arRects, const CZaraRect& rect);
// Appends every rectangle of the source that overlaps the region.
void CollectIntersectingRects(const CArray<RECT, const RECT&>& arSource, CArray<RECT, const RECT&>& arTarget,
                              const RECT& rectRegion);

}  // namespace chart
}  // namespace zara
