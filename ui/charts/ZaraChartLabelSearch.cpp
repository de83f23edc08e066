/*
 * Tests integer rectangles for overlap with IntersectRect, for which rectangles that merely share
 * an edge, such as 0 to 10 and 10 to 20, do not overlap.
 */
#include "ZaraChartLabelSearch.h"

namespace zara {
namespace chart {

BOOL IntersectsAnyRect(const CArray<RECT, const RECT&>& arRects, const CZaraRect& rect)
{
    const RECT r = rect.ToRect();
    for (INT_PTR i = 0; i < arRects.GetSize(); i++) {
        RECT rectCommon;
        if (::IntersectRect(&rectCommon, &arRects[i], &r))
            return TRUE;
    }
    return FALSE;
}

void CollectIntersectingRects(const CArray<RECT, const RECT&>& arSource, CArray<RECT, const RECT&>& arTarget,
                              const RECT& rectRegion)
{
    for (INT_PTR i = 0; i < arSource.GetSize(); i++) {
        RECT rectCommon;
        // Adds the whole source rectangle, not the common part, after what the target already
        // holds.
        if (::IntersectRect(&rectCommon, &arSource[i], &rectRegion))
            arTarget.Add(arSource[i]);
    }
}

}  // namespace chart
}  // namespace zara
