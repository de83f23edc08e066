// Data labels of 2-D charts step around their points until they cover
// neither a marker nor a label placed before them.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CZaraBaseChartImpl.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartPyramidSeries.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "ZaraChartLabelSearch.h"

namespace {

// The gap kept around markers and placed labels.
const int kLabelGap = 4;

BOOL IsBarOrBoxPlotCategory(int nCategory)
{
    return nCategory == 8 || nCategory == 9 || nCategory == 27 || nCategory == 28;
}

// Pie, doughnut and torus labels have their own places.
BOOL IsRoundCategory(int nCategory)
{
    return nCategory == 2 || nCategory == 3 || nCategory == 17 || nCategory == 18 || nCategory == 19 ||
           nCategory == 26;
}

BOOL IsPyramidCategory(int nCategory)
{
    return nCategory >= 4 && nCategory <= 7;
}

int ClampSearchRange(int n, int nMin, int nMax)
{
    return n < nMin ? nMin : (n > nMax ? nMax : n);
}

// A point far off the plot (an outlier on a zoomed axis) stands at a pixel
// that an int holds with room for the rectangles built around it.
int LabelPixel(double dblCoordinate)
{
    const double kFar = 1e8;
    return static_cast<int>(std::max(-kFar, std::min(kFar, dblCoordinate)));
}

// Whether the series holds values in a long-data store (its own arrays or
// compact storage); an empty long series holds none.
BOOL KeepsLongData(const CZaraChartSeries* pSeries)
{
    if (pSeries->IsCompactStorage())
        return TRUE;
    return pSeries->IsKindOf(RUNTIME_CLASS(CZaraChartLongSeries)) &&
           static_cast<const CZaraChartLongSeries*>(pSeries)->GetDataPointCount() > 0;
}

// A label distance or angle as an int the search can grow, step and build
// rectangles with: the distance grows tenfold at most and the region around
// the point is three times that; an angle is the same one turn on.
const int kFarLabelDistance = 1 << 20;

int LabelDistance(double dblDistance)
{
    if (std::isnan(dblDistance))
        return 0;
    const double kFar = kFarLabelDistance;
    return static_cast<int>(std::max(-kFar, std::min(kFar, dblDistance)));
}

// A label's width or height as an int the search can halve, add to a pixel
// and to three times the farthest distance: not a number is no size, and a
// label wider than any screen is as wide as the farthest distance.
int LabelExtent(double dblExtent)
{
    if (std::isnan(dblExtent) || dblExtent <= 0.0)
        return 0;
    const double kFar = kFarLabelDistance;
    return static_cast<int>(std::min(kFar, dblExtent));
}

int LabelAngle(double dblAngle)
{
    if (!std::isfinite(dblAngle))
        return 0;
    if (std::fabs(dblAngle) >= 1e6)
        dblAngle = std::fmod(dblAngle, 360.0);
    const int nAngle = static_cast<int>(dblAngle);
    // An angle just below 0 keeps its side: a pyramid draws it on the left,
    // where 0 would try it on the right. -1 is the format's own angle too.
    return nAngle == 0 && dblAngle < 0.0 ? -1 : nAngle;
}

RECT RectAroundPoint(int x, int y, int dx, int dy)
{
    RECT r = {x - dx, y - dy, x + dx, y + dy};
    return r;
}

RECT WithLabelGap(const RECT& rect, int d)
{
    RECT r = {rect.left - d, rect.top - d, rect.right + d, rect.bottom + d};
    return r;
}

}  // namespace

RECT CZaraChartVisualObject::CalcDataLabelCandidateRect(const CZaraPoint& ptCentre, const SIZE& size, int nAngle,
                                                        int nDistance, BOOL bSide) const
{
    const int w2 = size.cx / 2;
    const int h2 = size.cy / 2;
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    if (bSide) {
        y = static_cast<int>(ptCentre.y);
        // The side the pyramid draws the label on, with its near edge at the
        // distance as the pyramid draws it; vertically centred on the anchor.
        const BOOL bRight = nAngle >= 0 && nAngle < 180;
        x = static_cast<int>(ptCentre.x) + (bRight ? nDistance : -nDistance);
        dx = bRight ? w2 : -w2;
    } else {
        const double r = nAngle * 3.14159265358979323846 / 180.0;
        x = static_cast<int>(nDistance * std::sin(r) + ptCentre.x);
        y = static_cast<int>(ptCentre.y - nDistance * std::cos(r));
        // The near edge, not the centre, lies at the distance.
        dx = static_cast<int>(w2 * std::sin(r));
        dy = static_cast<int>(-h2 * std::cos(r));
    }
    RECT rect = {x - w2 + dx, y - h2 + dy, x + w2 + dx, y + h2 + dy};
    return rect;
}

void CZaraChartVisualObject::ArrangeDataLabels(CZaraGraphicsManager* pGM)
{
    if (IsChart3D())
        return;
    const int nSeriesCount = GetSeriesCount(TRUE);

    // Only charts with series that labels can cover: round and long-data
    // series end the step, bars and box plots alone leave nothing to do. A
    // series in compact storage keeps long data too: its points are one
    // shared scratch point, which has no label place of its own to keep.
    BOOL bAnyToArrange = FALSE;
    for (int i = 0; i < nSeriesCount && !bAnyToArrange; i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        const int nCategory = pSeries->GetCategory();
        if (KeepsLongData(pSeries) ||
            IsRoundCategory(nCategory))
            return;
        bAnyToArrange = !IsBarOrBoxPlotCategory(nCategory);
    }
    if (!bAnyToArrange)
        return;

    if (!m_searchByDistance && !m_searchByAngle) {
        // Every label back at the place its format gives it.
        for (int i = 0; i < nSeriesCount; i++) {
            CZaraChartSeries* pSeries = SeriesInSlot(i);
            CZaraBaseChartImpl* pImpl = pSeries != NULL ? pSeries->GetChartImpl() : NULL;
            if (pImpl == NULL)
                continue;
            int nFirst = 0;
            int nLast = -1;
            pSeries->GetVisibleWindow(nFirst, nLast);
            for (int j = nFirst; j <= nLast; j++) {
                CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(j);
                if (pPoint == NULL)
                    continue;
                pPoint->m_dblLabelDistance = DBL_MAX;
                pPoint->m_nLabelAngle = -1;
                pImpl->CalcDataLabelRect(pGM, pPoint, m_plotAreaRect, pSeries, j);
            }
        }
        return;
    }

    BOOL bAngleSweep = m_searchByAngle;
    BOOL bSide = FALSE;
    CArray<RECT, const RECT&> arOccupied;
    for (int nPass = 0; nPass < 2; nPass++) {
        for (int i = 0; i < nSeriesCount; i++) {
            CZaraChartSeries* pSeries = SeriesInSlot(i);
            if (pSeries == NULL || !pSeries->IsVisible())
                continue;
            const int nCategory = pSeries->GetCategory();
            CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
            // Bars and box plots keep their labels where their implementation put
            // them: obstacles for the others.
            const BOOL bBarLike = IsBarOrBoxPlotCategory(nCategory);
            if (nPass == 1 && bBarLike)
                continue;
            if (IsPyramidCategory(nCategory)) {
                // After a pyramid or funnel, labels stand beside their points.
                bAngleSweep = FALSE;
                bSide = TRUE;
            }
            // Labels lined up at the plot's edge are placed by the pyramid
            // itself, at a place no distance describes: nothing is arranged.
            const CZaraChartPyramidSeries* pPyramid = DYNAMIC_DOWNCAST(CZaraChartPyramidSeries, pSeries);
            if (pPyramid != NULL && pPyramid->m_bAlignLabelsToEdge)
                return;
            int nFirst = 0;
            int nLast = -1;
            pSeries->GetVisibleWindow(nFirst, nLast);
            for (int j = nFirst; j <= nLast; j++) {
                CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(j);
                if (pPoint == NULL || pSeries->IsDataPointEmpty(j))
                    continue;
                // A pyramid point left without a segment (a skipped negative)
                // draws neither body nor label: it is no obstacle.
                if (IsPyramidCategory(nCategory) && pSeries->IsDataPointHidden(j))
                    continue;
                const DAROChartFormatSeries& format =
                    pPoint->GetFormat() != NULL ? *pPoint->GetFormat() : pSeries->GetSeriesFormat();
                // A pyramid's screen points hold its segment's height and
                // span, no position: its labels stand at their anchors.
                const CZaraPoint pt = IsPyramidCategory(nCategory) && pImpl != NULL
                                          ? pImpl->GetDataLabelAnchor(pPoint, pSeries, j)
                                          : pSeries->GetDataPointScreenPoint(j, 0);
                if (!std::isfinite(pt.x) || !std::isfinite(pt.y))
                    continue;
                const int x = LabelPixel(pt.x);
                const int y = LabelPixel(pt.y);
                if (nPass == 0) {
                    const CZaraSize marker = format.m_marker.GetMarkerSize();
                    const int mx = static_cast<int>(marker.cx);
                    const int my = static_cast<int>(marker.cy);
                    arOccupied.Add(RectAroundPoint(x, y, mx / 2 + kLabelGap, my / 2 + kLabelGap));
                    if (bBarLike)
                        arOccupied.Add(WithLabelGap(pSeries->GetDataPointLabelRect(j).ToRect(), kLabelGap));
                    continue;
                }
                const DAROChartDataLabelOptions& options = format.m_dataLabelFormat.m_options;
                if (!options.m_bShown)
                    continue;
                const CZaraRect rectLabel = pSeries->GetDataPointLabelRect(j);
                const SIZE size = {LabelExtent(rectLabel.Width()), LabelExtent(rectLabel.Height())};
                // A label its implementation did not place (a point outside the
                // plot) stays unplaced.
                if (size.cx <= 0 || size.cy <= 0)
                    continue;
                pPoint->m_dblLabelDistance = DBL_MAX;
                // The format's angle as the placement reads it, -1 too: a point
                // whose angle the search does not set is drawn at it.
                const int a0 = LabelAngle(options.m_dblAngle);
                // A distance below zero would leave the search no step to take.
                const int d0 = std::max(0, LabelDistance(pSeries->GetDataPointLabelDistance(j)));

                int dMax = d0;
                if (m_searchByDistance)
                    dMax = d0 * ClampSearchRange(m_labelSearchDistance, 100, 1000) / 100;
                int dStep = (dMax - d0) / 10;
                if (dStep == 0 && dMax != d0)
                    dStep = dMax - d0;
                int aMax = a0;
                if (bAngleSweep)
                    aMax = a0 + ClampSearchRange(m_labelSearchAngle, 0, 360);
                int aStep = (aMax - a0) / 20;
                if (aStep == 0 && aMax != a0)
                    aStep = aMax - a0;

                // Beside its point a label reaches its whole width past the
                // distance: the obstacles looked at reach as far.
                CArray<RECT, const RECT&> arNear;
                const int nReachX = dMax * 3 + (bSide ? size.cx : size.cx / 2);
                zara::chart::CollectIntersectingRects(arOccupied, arNear,
                                                      RectAroundPoint(x, y, nReachX, dMax * 3 + size.cy / 2));
                BOOL bFound = FALSE;
                int nAngle = -1;
                int d = d0;
                for (; !bFound && d <= dMax; d += dStep) {
                    for (int a = a0; a <= aMax; a += aStep) {
                        const RECT r = CalcDataLabelCandidateRect(CZaraPoint(x, y, 0.0), size, a, d, bSide);
                        if (!zara::chart::IntersectsAnyRect(arNear, CZaraRect(r))) {
                            arOccupied.Add(WithLabelGap(r, kLabelGap));
                            nAngle = a;
                            bFound = TRUE;
                            break;
                        }
                        if (!bAngleSweep || aStep == 0)
                            break;
                    }
                    if (bFound || !m_searchByDistance || dStep == 0)
                        break;
                }
                if (bAngleSweep)
                    pPoint->m_nLabelAngle = nAngle;
                pSeries->SetDataPointLabelPlaced(j, bFound);
                if (!bFound) {
                    pSeries->SetDataPointLabelRect(j, CZaraRect());
                    pPoint->m_dblLabelDistance = DBL_MAX;
                    continue;
                }
                if (m_searchByDistance) {
                    const CZaraSize& scale = options.m_sizeScaleRatio;
                    const double dblScale = scale.cx > scale.cy ? scale.cx : scale.cy;
                    pPoint->m_dblLabelDistance = dblScale > 0.0 ? d / dblScale : d;
                }
                if (pImpl != NULL)
                    pImpl->CalcDataLabelRect(pGM, pPoint, m_plotAreaRect, pSeries, j);
            }
        }
    }
}
