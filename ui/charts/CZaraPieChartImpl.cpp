/*
 * Draws pie, doughnut and torus slices, flat or in 3-D, with their legend keys, bounds and labels.
 * The layout is read from the series' screen points, where separate slots hold a slice's centre,
 * radii, angles and height, so it must have been calculated first. In 3-D the slices are drawn in
 * two passes over one order from back to front, with a bit mask naming the parts a pass withholds.
 * Layout angles are converted just before they go to the graphics manager.
 */
#include "CZaraPieChartImpl.h"

#include <cmath>

#include "CZaraChartDataPoint.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartLegendCellFormat.h"
#include "ZaraChartGlobals.h"
#include "ZaraSliceGeometry.h"

IMPLEMENT_DYNCREATE(CZaraPieChartImpl, CZaraBaseChartImpl)

namespace {

const double kPi = 3.14159265358979323846;

// A layout angle (radians clockwise from 12 o'clock) as the graphics
// manager's (degrees counter-clockwise from 3 o'clock).
double ToManagerAngle(double a)
{
    // 0 becomes 90, a quarter turn 0 and a half turn -90. The direction reverses, so callers
    // convert a slice's end angle first to get the lower value.
    return (kPi / 2.0 - a) * 180.0 / kPi;
}

// A torus tube is two thirds of the slice ellipse's vertical radius high.
double TorusTubeHeight(const CZaraEllipse& ellipse)
{
    return ellipse.radiusY * 2.0 / 3.0;
}

}  // namespace

CZaraSize CZaraPieChartImpl::GetLegendKeySize(CZaraChartSeries* /*pSeries*/, int /*nDataPointIndex*/) const
{
    if (m_pChart == NULL)
        return CZaraSize(26.0, 26.0);
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    return CZaraSize(26.0 * ratio.cx, 26.0 * ratio.cy);
}

void CZaraPieChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                      const DAROChartFormatSeries& format, CZaraChartSeries* pSeries, int nIndex)
{
    if (pGM == NULL || m_pChart == NULL)
        return;
    CZaraRect rect = rectKey;
    const double w = format.m_elementFormat.Outline().GetDrawingWidth();
    rect.DeflateRect(CZaraSize(w, w));
    m_pChart->OnDrawSeriesElementEllipse(pGM, CZaraEllipse(rect), pSeries, nIndex, zara::chart::ELEMENT_SERIES);
}

CZaraSize CZaraPieChartImpl::GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format,
                                                 CZaraChartSeries* /*pSeries*/) const
{
    return CZaraSize(26.0 * format.m_sizeScaleRatio.cx, 26.0 * format.m_sizeScaleRatio.cy);
}

void CZaraPieChartImpl::DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                            const DAROChartLegendCellFormat& format, CZaraChartSeries* /*pSeries*/,
                                            int /*nIndex*/)
{
    if (pGM == NULL || m_pChart == NULL)
        return;
    const DAROChartFormatLine& line = format.m_keyLine;
    const double w = line.GetDrawingWidth();
    CZaraRect rect = rectKey;
    rect.DeflateRect(CZaraSize(w, w));
    m_pChart->OnDrawChartEllipse(pGM, CZaraEllipse(rect), &format.m_brKeyFill, &line.m_brLine, w,
                                 &line.m_strokeStyle);
}

void CZaraPieChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                                                CZaraChartSeries* pSeries, int nIndex)
{
    if (pPoint == NULL)
        return;
    // Emptied first, so the base class starts without the rectangle of an earlier layout.
    pPoint->m_rectScreen = CZaraRect();
    CZaraBaseChartImpl::CalcDataPointScreenRect(pPoint, rectDiagram, pSeries, nIndex);
}

CZaraPoint CZaraPieChartImpl::GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex)
{
    if (pPoint == NULL || pSeries == NULL || !pSeries->IsKindOf(RUNTIME_CLASS(CZaraChartPieSeries)))
        return CZaraPoint();
    const CZaraPoint C = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_CENTER);
    const CZaraPoint r = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_RADII);
    const CZaraPoint angles = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_ANGLES);
    const double mid = angles.x + std::fabs(angles.y - angles.x) / 2.0;
    // The point on the slice's outer edge halfway between its angles. Centre (100, 100), radii of
    // 50 and angles 0 to pi give a middle of pi/2 and the point (150, 100).
    return CZaraPoint(C.x + r.x * std::sin(mid), C.y - r.y * std::cos(mid), 0.0);
}

void CZaraPieChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/,
                                      CZaraChartSeries* pSeries)
{
    if (pGM == NULL || pSeries == NULL || m_pChart == NULL)
        return;
    const int nCount = pSeries->GetDataPointCount();
    if (!m_b3D) {
        for (int i = 0; i < nCount; i++)
            OnDrawSlice(pGM, pSeries->GetDataPointAt(i), pSeries, i, FALSE, 0);
        return;
    }
    CZaraChartPieSeries* pPie = DYNAMIC_DOWNCAST(CZaraChartPieSeries, pSeries);
    if (pPie == NULL)
        return;
    // A mask names parts to leave out. Of the default set 0x27 the first pass draws 0x20 and the
    // second 0x07, so the second pass lies over the first across the whole pie and no default part
    // is lost.
    for (int nMask : {0x07, 0x38})
        DrawSlicesBackToFront(pGM, pPie, nMask);
}

void CZaraPieChartImpl::DrawSlicesBackToFront(CZaraGraphicsManager* pGM, CZaraChartPieSeries* pPie, int nMask)
{
    // One offset slice is enough to make the whole pie count as exploded; the offset of a hidden
    // point counts too, since it is read before the point is skipped.
    BOOL bExploded = pPie->GetPieOffset() > 0.0;
    int nBack = -1, nFront = -1, nBig = -1, nBigOffset = -1;
    BOOL bBigSpans = FALSE;
    // Left of the centre from the largest start angle down, right of it from the smallest up.
    CArray<int, int> arLeft, arRight;
    CArray<double, double> arLeftAngles, arRightAngles;
    const auto screen = [pPie](int k, int nPoint) { return pPie->GetDataPointScreenPoint(k, nPoint); };
    for (int k = 0; k < pPie->GetDataPointCount(); k++) {
        CZaraChartDataPoint* pPoint = pPie->GetDataPointAt(k);
        if (pPie->GetDataPointOffset(k) > 0.0)
            bExploded = TRUE;
        // A point the layout passed over has no slice and takes no place.
        if (pPoint == NULL || pPie->IsDataPointHidden(k))
            continue;
        const CZaraPoint C = screen(k, CZaraChartPieSeries::SCREEN_CENTER);
        const CZaraPoint A = screen(k, CZaraChartPieSeries::SCREEN_START);
        const CZaraPoint B = screen(k, CZaraChartPieSeries::SCREEN_END);
        const double p = pPie->GetDataPointValue(k, 6).GetValue();
        if (p > 50.0) {
            nBig = k;
            if (p < 100.0 && bExploded)
                nBigOffset = k;
        }
        // The slice's edges lie on either side of the vertical through the centre. With its anchor
        // above the centre it becomes the back slice, otherwise the front one; a second slice for
        // the same place goes on into the side lists.
        if (C.x >= std::fmin(A.x, B.x) && C.x <= std::fmax(A.x, B.x)) {
            const CZaraPoint N = GetDataLabelAnchor(pPoint, pPie, k);
            BOOL bPlaced = FALSE;
            if (C.y > N.y && nBack < 0) {
                nBack = k;
                bPlaced = TRUE;
            } else if (C.y <= N.y && nFront < 0) {
                nFront = k;
                bPlaced = TRUE;
            }
            if (p > 50.0)
                bBigSpans = TRUE;
            if (bPlaced)
                continue;
        }
        double d = screen(k, CZaraChartPieSeries::SCREEN_ANGLES).x * 180.0 / kPi;
        if (d < 0.0)
            d += 360.0;
        else if (d > 360.0)
            d -= 360.0;
        const BOOL bLeft = C.x > A.x;
        CArray<int, int>& arList = bLeft ? arLeft : arRight;
        CArray<double, double>& arAngles = bLeft ? arLeftAngles : arRightAngles;
        INT_PTR n = 0;
        // Angles run clockwise from the top, where the slices are furthest back. Starts of 40, 10
        // and 70 on the right sort as 10, 40, 70; 200, 300 and 250 on the left as 300, 250, 200.
        // Equal starts keep the order of the points.
        while (n < arAngles.GetSize() && (bLeft ? arAngles[n] >= d : arAngles[n] <= d))
            n++;
        arList.InsertAt(n, k);
        arAngles.InsertAt(n, d);
    }
    const auto draw = [&](int k, int nParts) {
        if (k >= 0)
            OnDrawSlice(pGM, pPie->GetDataPointAt(k), pPie, k, bExploded, nParts);
    };
    // An offset slice above 50 goes to the very back here and is skipped in the order below; parts
    // of it may be drawn again at the end.
    draw(nBigOffset, nMask);
    if (nBack != nBigOffset)
        draw(nBack, nMask);
    for (const CArray<int, int>* pList : {&arLeft, &arRight}) {
        for (INT_PTR n = 0; n < pList->GetSize(); n++) {
            if ((*pList)[n] != nBigOffset)
                draw((*pList)[n], nMask);
        }
    }
    if (nFront != nBigOffset)
        draw(nFront, nMask);
    // A slice above 50 that is neither in front nor offset is drawn a second time over the others;
    // with none, the index is -1 and draw ignores it.
    if (nBig != nFront && nBig != nBigOffset)
        draw(nBig, nMask);
    if (nBigOffset >= 0) {
        const CZaraPoint C = screen(nBigOffset, CZaraChartPieSeries::SCREEN_CENTER);
        const CZaraPoint A = screen(nBigOffset, CZaraChartPieSeries::SCREEN_START);
        const CZaraPoint B = screen(nBigOffset, CZaraChartPieSeries::SCREEN_END);
        // The second drawing withholds 0x18 as well and, when both edges end at or below the
        // centre, also 0x04 if the end edge is the lower one, else 0x02. In the second pass 0x38
        // then becomes 0x3C or 0x3A.
        int nMask2 = nMask | 0x18;
        if (C.y <= A.y && C.y <= B.y)
            nMask2 |= B.y > A.y ? 0x04 : 0x02;
        // The slice is redrawn if it does not span the centre, if both its edges end at or above
        // the centre, or if it is the front slice.
        if (!bBigSpans || (C.y >= A.y && C.y >= B.y) || nBigOffset == nFront)
            draw(nBigOffset, nMask2);
    }
}

void CZaraPieChartImpl::OnDrawSlice(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint,
                                    CZaraChartSeries* pSeries, int nIndex, BOOL bExploded, int nPartMask)
{
    if (pGM == NULL || pPoint == NULL || pSeries == NULL || m_pChart == NULL || pSeries->IsDataPointHidden(nIndex))
        return;
    const CZaraPoint C = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_CENTER);
    CZaraPoint r = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_RADII);
    double H = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_HEIGHT).x;
    const CZaraPoint angles = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_ANGLES);
    BOOL bFading = FALSE;
    BOOL bSweeping = FALSE;
    const double p = pSeries->IsAnimating() ? pSeries->GetCurrentValue() : 1.0;
    if (pSeries->IsAnimating()) {
        const int nStyle = pSeries->m_nAnimationStyle;
        bFading = nStyle == 3;
        bSweeping = nStyle == 4 || nStyle == 5;
        if (nStyle == 2 || bSweeping) {
            // Styles 2, 4 and 5 grow the slice from its centre: at 0.5, radii of 80 and 40 become
            // 40 and 20, and the height is halved too.
            r.x *= p;
            r.y *= p;
            H *= p;
        }
    }
    const CZaraEllipse ellipse(C, r.x, r.y);
    // The ends change places because the manager counts the other way: a slice from 0 to pi/2
    // becomes 0 to 90 degrees, with the 0 coming from its end angle.
    const double g1 = ToManagerAngle(angles.y);
    const double g2 = ToManagerAngle(angles.x);
    DAROSeriesColorsRefs refs;
    const DAROChartFormatSeries* pFormat = pSeries->GetColors(refs, nIndex);
    const CZaraBrush* pFill = refs.m_pBrushes[DAROSeriesColors::FILL];
    const CZaraBrush* pOutline = refs.m_pBrushes[DAROSeriesColors::OUTLINE];
    if (pFormat == NULL || pFill == NULL || pOutline == NULL)
        return;
    const int k = GetHolePercent(pSeries);
    // Set after the last early return, so no return leaves the manager faded; the reset follows
    // the marker, which therefore fades with its slice.
    if (bFading)
        pGM->SetGlobalOpacity(p);
    if (!m_b3D) {
        if (k > 0)
            pGM->DrawDoughnut(ellipse, k * 0.01, g1, g2, *pFill, *pOutline, 0.0);
        else
            pGM->DrawPie(ellipse, g1, g2, *pFill, *pOutline, 0.0);
    } else {
        CZaraBrush side(*pFill);
        side.MakeDarker(0.2);
        int nParts = bExploded || bSweeping ? 0xFFFF : 0x27;
        int nMask = nPartMask;
        if (bSweeping && !bExploded && p > 1.0)
            nMask |= 0x18;
        nParts &= ~nMask;
        if (IsTorus())
            pGM->DrawTorus(ellipse, TorusTubeHeight(ellipse), g1, g2, *pFill, side, *pOutline, 0.0, nParts);
        else if (k > 0)
            pGM->Draw3DDoughnut(ellipse, k * 0.01, H, g1, g2, *pFill, side, *pOutline, 0.0, nParts);
        else
            pGM->Draw3DPie(ellipse, H, g1, g2, *pFill, side, *pOutline, 0.0, nParts);
    }
    if (pFormat->m_marker.m_bShown)
        m_pChart->OnDrawChartSeriesMarker(pGM, GetDataLabelAnchor(pPoint, pSeries, nIndex), pFormat->m_marker,
                                          pSeries, nIndex, FALSE);
    pGM->SetGlobalOpacity(-1.0);
}

CZaraRect CZaraPieChartImpl::GetSliceBounds(CZaraChartSeries* pSeries, int nIndex) const
{
    if (pSeries == NULL || pSeries->IsDataPointHidden(nIndex))
        return CZaraRect();
    const CZaraPoint r = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_RADII);
    // Points folded into another slice or skipped have no radii.
    if (r.x == 0.0 && r.y == 0.0)
        return CZaraRect();
    const CZaraPoint C = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_CENTER);
    if (Is3D() && IsTorus()) {
        const CZaraEllipse ellipse(C, r.x, r.y);
        const CZaraPoint angles = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_ANGLES);
        return zara::GetTorusBounds(ellipse, TorusTubeHeight(ellipse), ToManagerAngle(angles.y),
                                    ToManagerAngle(angles.x));
    }
    const double H = Is3D() ? std::fabs(pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_HEIGHT).x)
                            : 0.0;
    // The box covers the whole ellipse, not just the sector, and reaches down by the height:
    // centre (100, 100), radii 50 and 30 and height 20 give 50, 70, 150, 150.
    return CZaraRect(C.x - std::fabs(r.x), C.y - std::fabs(r.y), C.x + std::fabs(r.x), C.y + std::fabs(r.y) + H);
}

void CZaraPieChartImpl::CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint,
                                          const CZaraRect& rectDiagram, CZaraChartSeries* pSeries, int nIndex)
{
    const DAROChartFormatSeries* pFormat = NULL;
    CZaraSize size;
    CZaraPoint A;
    CZaraRect R;
    if (pPoint == NULL || pSeries == NULL || pSeries->IsDataPointHidden(nIndex) ||
        !PrepareDataLabel(pGM, rectDiagram, pPoint, pSeries, nIndex, pFormat, size, A, R))
        return;
    const double w = size.cx;
    const double h = size.cy;
    const CZaraPoint r = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_RADII);
    const CZaraPoint angles = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_ANGLES);
    const CZaraPoint C = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_CENTER);
    const double mid = angles.x + std::fabs(angles.y - angles.x) / 2.0;
    double g = std::fmod(mid * 180.0 / kPi, 360.0);
    if (g < 0.0)
        g += 360.0;
    const CZaraSize padding = pFormat->m_dataLabelFormat.GetContentPadding(TRUE);
    double dist = pSeries->GetDataPointLabelDistance(nIndex) / 100.0;
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    const double dblScale = ratio.cx != ratio.cy ? (ratio.cx + ratio.cy) / 2.0 : ratio.cx;
    if (dblScale != 0.0)
        dist /= dblScale;
    const int nPosition = pFormat->m_dataLabelFormat.m_options.m_nPosition;
    // The label distance is a percentage of half the radius, plus padding: a distance of 20 with a
    // radius of 100, padding 4 and scale 1 gives 0.2 * 100 / 2 + 4 = 14.
    double c = dist * r.x / 2.0 + padding.cx;
    double d = dist * r.y / 2.0 + padding.cy;
    if (nPosition == 2) {
        c += w / 2.0;
        d += h / 2.0;
    }
    const CZaraPoint V(c * std::sin(mid), -d * std::cos(mid));
    const double k = GetHolePercent(pSeries) * 0.01;
    // Halfway between hole and rim: with a hole of 50 percent at 0.75 of the radius, with no hole
    // at half of it.
    const CZaraPoint ring(C.x + r.x * (k + 1.0) / 2.0 * std::sin(mid), C.y - r.y * (k + 1.0) / 2.0 * std::cos(mid));
    CZaraRect L;
    // For positions 0 and 4 the label's corner nearest the pie sits on Q: at 45 degrees its lower
    // left corner, at 135 its upper left. An angle of exactly 0 falls to the last branch, so the
    // label extends to the left.
    if (nPosition == 0 || nPosition == 4) {
        const CZaraPoint Q(A.x + V.x, A.y + V.y);
        if (g > 0.0 && g <= 90.0)
            L = CZaraRect(Q.x, Q.y - h, Q.x + w, Q.y);
        else if (g > 90.0 && g <= 180.0)
            L = CZaraRect(Q.x, Q.y, Q.x + w, Q.y + h);
        else if (g > 180.0 && g <= 270.0)
            L = CZaraRect(Q.x - w, Q.y, Q.x, Q.y + h);
        else
            L = CZaraRect(Q.x - w, Q.y - h, Q.x, Q.y);
        // In the lower half the label moves down by the slice height to clear the side wall.
        if (g > 90.0 && g <= 270.0)
            L.Offset(CZaraPoint(0.0, pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_HEIGHT).x));
    } else {
        // Position 2 goes inwards from the anchor, with half the label's size already in V; the
        // remaining positions centre the label on the ring.
        const CZaraPoint ptCentre = nPosition == 2 ? CZaraPoint(A.x - V.x, A.y - V.y) : ring;
        L = CZaraRect(ptCentre.x - w / 2.0, ptCentre.y - h / 2.0, ptCentre.x + w / 2.0, ptCentre.y + h / 2.0);
        A = L.CenterPoint();
    }
    FinishDataLabel(pSeries, nIndex, *pFormat, L, A);
}
