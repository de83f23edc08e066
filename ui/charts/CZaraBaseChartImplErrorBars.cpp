/*
 * Draws the error bars of a series: for a data point in the given range, a line from the point to
 * either end of its bar, with an optional cap across that end. The bar values and end positions
 * come from a companion series, while the cap size and the line drawing go by the main series.
 * OnDrawErrorBars covers the visible window in one range and DrawErrorBarsByRuns covers several
 * separate ranges; both open an animation scope and then leave the drawing to DrawErrorBars.
 */
#include "CZaraBaseChartImpl.h"

#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartVisualObject.h"
#include "ChartAnimationScope.h"
#include "DAROChartFormatSeries.h"
#include "ZaraGeometryMath.h"

namespace {

const double kErrorBarPi = 3.14159265358979323846;

}  // namespace

CZaraChartSeries* CZaraBaseChartImpl::GetErrorBarsSeries(CZaraChartSeries* pSeries)
{
    return pSeries != NULL ? pSeries->GetErrorBars() : NULL;
}

void CZaraBaseChartImpl::DrawErrorBars(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/,
                                       CZaraChartSeries* pSeries, int nFirst, int nLast)
{
    // A NULL series gives NULL bars here, so the pBars test below also protects the later uses of
    // pSeries.
    CZaraChartSeries* pBars = GetErrorBarsSeries(pSeries);
    if (pGM == NULL || m_pChart == NULL || pBars == NULL)
        return;
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    if (pX == NULL)
        return;
    const CZaraChartErrorBarsSeries* pErrorBars = DYNAMIC_DOWNCAST(CZaraChartErrorBarsSeries, pBars);
    // DYNAMIC_DOWNCAST gives NULL when the companion is of another class. The low 16 flag bits are
    // then taken as set, so such a companion is not limited to one end or denied its caps.
    const int nFlags = pErrorBars != NULL ? pErrorBars->GetErrorBarFlags() : 0xFFFF;
    const BOOL bVerticalX = pX->IsVertical();
    const BOOL bPolar = pSeries->IsKindOf(RUNTIME_CLASS(CZaraChartPolarSeries));
    // Both bounds are inclusive: 2 to 5 visits four points, and a last index below the first
    // visits none.
    for (int i = nFirst; i <= nLast; i++) {
        if (pBars->IsDataPointHidden(i))
            continue;
        const CZaraPoint O = AlignToDataPoint(pSeries->GetErrorBarScreenPoint(i), pSeries, i, TRUE);
        const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormatConst(i);
        // The cap is as long as the data point's marker is wide, or as it is high when the X axis
        // is vertical.
        const CZaraSize cap = pFormat != NULL ? pFormat->m_marker.GetMarkerSize() : CZaraSize();
        const double hx = cap.cx / 2.0;
        const double hy = cap.cy / 2.0;
        const auto drawTo = [&](int nFlag, int nComponent, int nScreenPoint) {
            // An end needs both its flag and a value; an empty value leaves out that end alone,
            // and the other is still tried.
            if ((nFlags & nFlag) == 0 || pBars->GetDataPointValue(i, nComponent).IsEmpty())
                return;
            const CZaraPoint Q = AlignToDataPoint(pBars->GetDataPointScreenPoint(i, nScreenPoint), pSeries, i, TRUE);
            m_pChart->OnDrawChartSeriesLine(pGM, O, Q, pSeries, i);
            if ((nFlags & CZaraChartErrorBarsSeries::BAR_CAPS) == 0)
                return;
            CZaraPoint pt1;
            CZaraPoint pt2;
            if (bPolar) {
                // Across the bar, whatever its angle round the pole.
                const double b = zara::GetLineAngle(O, Q, TRUE) + kErrorBarPi / 2.0;
                // The two cap ends lie half a marker width from Q in opposite directions, at right
                // angles to the bar. The sine is subtracted because screen Y grows downwards: for
                // a bar angle of 0 they are (Q.x, Q.y - hx) and (Q.x, Q.y + hx).
                pt1 = CZaraPoint(Q.x + hx * std::cos(b), Q.y - hx * std::sin(b));
                pt2 = CZaraPoint(Q.x + hx * std::cos(b - kErrorBarPi), Q.y - hx * std::sin(b - kErrorBarPi));
            } else if (!bVerticalX && hx > 0.0) {
                // With a marker 8 wide and Q at (100, 40), the cap runs from (96, 40) to (104,
                // 40).
                pt1 = CZaraPoint(Q.x - hx, Q.y);
                pt2 = CZaraPoint(Q.x + hx, Q.y);
            } else if (bVerticalX && hy > 0.0) {
                pt1 = CZaraPoint(Q.x, Q.y - hy);
                pt2 = CZaraPoint(Q.x, Q.y + hy);
            }
            // When neither branch above set the points, both are still default-constructed and
            // compare equal, so no cap of zero length is drawn.
            if (pt1 != pt2)
                m_pChart->OnDrawChartSeriesLine(pGM, pt1, pt2, pSeries, i);
        };
        drawTo(CZaraChartErrorBarsSeries::BAR_FIRST_END, CZaraChartValue::COMPONENT_Y, 0);
        drawTo(CZaraChartErrorBarsSeries::BAR_SECOND_END, CZaraChartValue::COMPONENT_SIZE, 1);
    }
}

void CZaraBaseChartImpl::OnDrawErrorBars(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                         CZaraChartSeries* pSeries)
{
    if (m_pChart == NULL || pSeries == NULL)
        return;
    ChartAnimationScope scope(pGM, pSeries, rectDiagram, m_rectClip);
    // The range starts out empty, so nothing is drawn unless GetVisibleWindow fills it in.
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    DrawErrorBars(pGM, rectDiagram, pSeries, nFirst, nLast);
}

void CZaraBaseChartImpl::DrawErrorBarsByRuns(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                             CZaraChartSeries* pSeries)
{
    if (m_pChart == NULL || pSeries == NULL)
        return;
    ChartAnimationScope scope(pGM, pSeries, rectDiagram, m_rectClip);
    CArray<int, int> arStarts;
    CArray<int, int> arEnds;
    GetDataPointRanges(pSeries, arStarts, arEnds);
    // The two arrays run in parallel: entry k of one is the first index of a run and entry k of
    // the other its last, inclusive. One scope spans the whole loop.
    for (INT_PTR k = 0; k < arStarts.GetSize(); k++)
        DrawErrorBars(pGM, rectDiagram, pSeries, arStarts[k], arEnds[k]);
}
