#pragma once
// The nine named points of a rectangle, by index: 0 top-left, 1 top centre,
// 2 top-right, 3 right centre, 4 bottom-right, 5 bottom centre,
// 6 bottom-left, 7 left centre, 8 centre.

#include "CZaraPoint.h"
#include "CZaraRect.h"

namespace zara {

// Any other index gives (0, 0).
CZaraPoint RectPointAt(const CZaraRect& rect, int nIndex);

}  // namespace zara
