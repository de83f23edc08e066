/*
 * Maps an index to a point of a rectangle, taking x and y separately from the edges or from the
 * centre computed beforehand. Even indexes below 8 give corners, odd ones the edge middles.
 */
#include "ZaraRectPoints.h"

namespace zara {

CZaraPoint RectPointAt(const CZaraRect& rect, int nIndex)
{
    const CZaraPoint c = rect.CenterPoint();
    switch (nIndex) {
    case 0: return CZaraPoint(rect.left, rect.top);
    case 1: return CZaraPoint(c.x, rect.top);
    case 2: return CZaraPoint(rect.right, rect.top);
    case 3: return CZaraPoint(rect.right, c.y);
    case 4: return CZaraPoint(rect.right, rect.bottom);
    case 5: return CZaraPoint(c.x, rect.bottom);
    case 6: return CZaraPoint(rect.left, rect.bottom);
    case 7: return CZaraPoint(rect.left, c.y);
    case 8: return c;
    default: return CZaraPoint(0.0, 0.0);
    }
}

}  // namespace zara
