/*
 * Lays out and draws what series of different chart kinds have in common: legend keys, markers and
 * data labels. OnCalcScreenPositions must run before the drawing passes, because it stores point
 * bounds and label rectangles in the series, and OnDrawMarkers and OnDrawDataLabels work from what
 * the series holds. A label passes through PrepareDataLabel, which filters and measures it, then
 * CalcDataLabelRect, which places it, then FinishDataLabel, which keeps it near the plot and
 * stores it with its leader line. Chart kinds change single steps by overriding the virtual
 * methods, and the shared loops pick the overrides up.
 */
#include "CZaraBaseChartImpl.h"

#include <algorithm>
#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartShape3D.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartFormatSeries.h"
#include "DAROChartLegendCellFormat.h"
#include "ChartAnimationScope.h"
#include "ZaraChartGlobals.h"

// Type information only, without creation by class name: the class has pure virtual methods, so no
// object of it can be made.
IMPLEMENT_DYNAMIC(CZaraBaseChartImpl, CObject)

CZaraSize CZaraBaseChartImpl::GetLegendKeySize(CZaraChartSeries* /*pSeries*/, int /*nDataPointIndex*/) const
{
    // The scale ratio belongs to the chart, so an unattached implementation answers with the
    // unscaled size.
    if (m_pChart == NULL)
        return CZaraSize(7.0, 8.0);
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    // The axes scale separately: a ratio of 2 by 1.5 gives a key of 14 by 12.
    return CZaraSize(7.0 * ratio.cx, 8.0 * ratio.cy);
}

void CZaraBaseChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                       const DAROChartFormatSeries& format, CZaraChartSeries* /*pSeries*/,
                                       int /*nIndex*/)
{
    if (pGM != NULL && m_pChart != NULL)
        pGM->FillRectangle(rectKey, format.m_marker.Fill());
}

CZaraSize CZaraBaseChartImpl::GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format,
                                                  CZaraChartSeries* /*pSeries*/) const
{
    // The ratio comes from the cell's format and not from the chart, so this also works while no
    // chart is attached.
    return CZaraSize(7.0 * format.m_sizeScaleRatio.cx, 8.0 * format.m_sizeScaleRatio.cy);
}

// Not virtual: a chart kind changes its cell keys by overriding DrawLegendKeyFormat, which this
// call reaches.
void CZaraBaseChartImpl::DrawLegendCellKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                           const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries,
                                           int nIndex)
{
    DrawLegendKeyFormat(pGM, rectKey, format, pSeries, nIndex);
}

void CZaraBaseChartImpl::DrawRectLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                           CZaraChartSeries* pSeries, int nIndex)
{
    if (pGM != NULL && m_pChart != NULL)
        m_pChart->OnDrawSeriesElement(pGM, rectKey, pSeries, nIndex, zara::chart::ELEMENT_SERIES);
}

void CZaraBaseChartImpl::DrawRectLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                                 const DAROChartLegendCellFormat& format)
{
    if (pGM != NULL && m_pChart != NULL)
        m_pChart->OnDrawChartRect(pGM, rectKey, &format.m_brKeyFill, &format.m_keyLine.m_brLine,
                                  format.m_keyLine.GetDrawingWidth(), &format.m_keyLine.m_strokeStyle);
}

void CZaraBaseChartImpl::DrawLineLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                           CZaraChartSeries* pSeries, int nIndex)
{
    if (pGM == NULL || m_pChart == NULL || pSeries == NULL)
        return;
    // The width is changed in the format that the drawing call below may read, so the restore has
    // to follow on every path. Do not put a return between the two.
    const double dblWidth = NarrowKeyOutline(pSeries, nIndex, rectKey.Height());
    const double y = (rectKey.top + rectKey.bottom) / 2.0;
    m_pChart->OnDrawChartSeriesLine(pGM, CZaraPoint(rectKey.left, y), CZaraPoint(rectKey.right, y), pSeries, nIndex);
    RestoreKeyOutline(pSeries, nIndex, dblWidth);
}

// Changes the format in place and hands back the old width. The caller must pass that width to
// RestoreKeyOutline with the same series and index, or the series itself keeps the thin outline.
double CZaraBaseChartImpl::NarrowKeyOutline(CZaraChartSeries* pSeries, int nIndex, double dblKeyHeight)
{
    DAROChartFormatSeries* pFormat = pSeries != NULL ? pSeries->GetDataPointFormat(nIndex, FALSE) : NULL;
    // Without a format nothing is changed. RestoreKeyOutline makes the same lookup and then writes
    // nothing either, so this 0 does not end up as a width.
    if (pFormat == NULL)
        return 0.0;
    DAROChartFormatLine& line = pFormat->m_elementFormat.Outline();
    const double dblWidth = line.m_dblWidth;
    const double dblScale = std::max(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    // The key height is in scaled pixels and the stored width is not, hence the division. A key 16
    // high at scale 2 gives 16 / 2 - 2 = 6. The scale test keeps a zero ratio out of the divisor.
    if (dblKeyHeight <= line.GetDrawingWidth() && dblScale > 0.0)
        line.m_dblWidth = dblKeyHeight / dblScale - 2.0;
    // The old width is returned even when the outline was left alone, so callers can restore
    // without asking whether it changed.
    return dblWidth;
}

void CZaraBaseChartImpl::RestoreKeyOutline(CZaraChartSeries* pSeries, int nIndex, double dblWidth)
{
    DAROChartFormatSeries* pFormat = pSeries != NULL ? pSeries->GetDataPointFormat(nIndex, FALSE) : NULL;
    if (pFormat != NULL)
        pFormat->m_elementFormat.Outline().m_dblWidth = dblWidth;
}

void CZaraBaseChartImpl::DrawLineLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                                 const DAROChartLegendCellFormat& format)
{
    if (pGM == NULL)
        return;
    const DAROChartFormatLine& line = format.m_keyLine;
    const double s = std::max(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    // At scale 1 a width of 0.5 becomes 1 and a width of 10 becomes 7; at scale 2 the limit is 14,
    // so 10 stays.
    const double w = line.m_dblWidth < 1.0 ? 1.0 : std::min(line.m_dblWidth, 7.0 * s);
    const double y = (rectKey.top + rectKey.bottom) / 2.0;
    pGM->DrawLine(CZaraPoint(rectKey.left, y), CZaraPoint(rectKey.right, y), line.m_brLine, w, &line.m_strokeStyle);
}

void CZaraBaseChartImpl::DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                             const DAROChartLegendCellFormat& format, CZaraChartSeries* /*pSeries*/,
                                             int /*nIndex*/)
{
    if (pGM != NULL && m_pChart != NULL)
        pGM->FillRectangle(rectKey, format.m_brKeyFill);
}

// Runs the whole layout of one series, point by point. The order inside the loop matters, because
// each step reads what the one before has stored.
void CZaraBaseChartImpl::OnCalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                               CZaraChartSeries* pSeries)
{
    if (m_pChart == NULL || pSeries == NULL)
        return;
    // Must come first: the bounds and label anchors below are taken from the screen points.
    pSeries->CalcScreenPositions(pGM, rectDiagram);
    const BOOL b3D = m_pChart->IsChart3D();
    int nFirst = 0;
    // First 0 and last -1 describe an empty window, so the loop does nothing unless a real one is
    // filled in.
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        CalcDataPointScreenRect(pPoint, rectDiagram, pSeries, i);
        // An empty rectangle marks a label that was not laid out. CalcDataLabelRect may return
        // early, and a rectangle left from the last layout would otherwise still be drawn.
        pSeries->SetDataPointLabelRect(i, CZaraRect());
        pPoint->m_nLabelAngle = -1;
        // Has to be set before CalcDataLabelRect, since PrepareDataLabel turns down a point whose
        // label is not marked as placed.
        pSeries->SetDataPointLabelPlaced(i, TRUE);
        const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(i, FALSE);
        if (pFormat != NULL && pFormat->m_dataLabelFormat.m_options.m_bShown)
            CalcDataLabelRect(pGM, pPoint, rectDiagram, pSeries, i);
        // Whatever shape the point holds (built just now or copied in) gets
        // the outlines the side order needs.
        CZaraChartShape3D* pShape = b3D ? pPoint->GetShape3D() : NULL;
        if (pShape != NULL)
            pShape->UpdateSides(TRUE);
    }
}

void CZaraBaseChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& /*rectDiagram*/,
                                                 CZaraChartSeries* pSeries, int nIndex)
{
    // A hidden point returns before its bounds are written, so callers must test for hidden points
    // and not rely on the bounds.
    if (pPoint == NULL || pSeries == NULL || pSeries->IsDataPointHidden(nIndex))
        return;
    const CZaraPoint pt = pSeries->GetDataPointScreenPoint(nIndex, 0);
    pSeries->SetDataPointBounds(nIndex, CZaraRect(pt.x, pt.y, pt.x, pt.y));
}

// Markers and labels both ask here for their position, so an override moves the two together.
CZaraPoint CZaraBaseChartImpl::GetDataLabelAnchor(CZaraChartDataPoint* /*pPoint*/, CZaraChartSeries* pSeries,
                                                  int nIndex)
{
    return pSeries == NULL ? CZaraPoint() : pSeries->GetDataPointScreenPoint(nIndex, 0);
}

void CZaraBaseChartImpl::OnDrawMarkers(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries,
                                       const CZaraRect& rectDiagram)
{
    if (pSeries == NULL || m_pChart == NULL)
        return;
    // Only a fading series changes its markers while it animates.
    ChartAnimationScope scope(pGM, pSeries, CZaraRect(), m_rectClip);
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(i, FALSE);
        if (pPoint != NULL && pFormat != NULL && !pSeries->IsDataPointHidden(i) && pFormat->m_marker.m_bShown)
            OnDrawMarker(pGM, pSeries, i, pPoint, *pFormat, rectDiagram);
    }
}

void CZaraBaseChartImpl::OnDrawMarker(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int nIndex,
                                      CZaraChartDataPoint* pPoint, const DAROChartFormatSeries& format,
                                      const CZaraRect& rectDiagram)
{
    // The loop in OnDrawMarkers has made these tests already; they are repeated because this
    // method is public and can be called for a single point.
    if (pPoint == NULL || pSeries == NULL || m_pChart == NULL || !format.m_marker.m_bShown ||
        pSeries->IsDataPointHidden(nIndex))
        return;
    const CZaraPoint pt = GetDataLabelAnchor(pPoint, pSeries, nIndex);
    const CZaraRect D = rectDiagram.Normalized();
    // All four borders count as inside. With a diagram from 0 to 100, a point at 100 still gets
    // its marker and one at 100.5 does not. Normalizing first makes the comparison hold for a
    // rectangle with swapped edges.
    if (D.left <= pt.x && pt.x <= D.right && D.top <= pt.y && pt.y <= D.bottom)
        m_pChart->OnDrawChartSeriesMarker(pGM, pt, format.m_marker, pSeries, nIndex, FALSE);
}

// Fills two parallel arrays: entry k of each gives the first and last index of stretch k, both
// inclusive. Both stay empty for a null series, an empty window, or a mode 2 window with only
// hidden points.
void CZaraBaseChartImpl::GetDataPointRanges(CZaraChartSeries* pSeries, CArray<int, int>& arStarts,
                                            CArray<int, int>& arEnds) const
{
    arStarts.RemoveAll();
    arEnds.RemoveAll();
    if (pSeries == NULL)
        return;
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    // In every mode but 2 the window is one stretch, and hidden points inside it are not cut out.
    if (pSeries->GetEmptyValueMode() != 2) {
        if (nFirst <= nLast) {
            arStarts.Add(nFirst);
            arEnds.Add(nLast);
        }
        return;
    }
    // -1 means that no stretch is open. For a window of 0 to 6 with points 2 and 5 hidden, the
    // result is 0-1, 3-4 and 6-6. Neighbouring hidden points add nothing, because the first of
    // them has closed the stretch.
    int nStart = -1;
    for (int i = nFirst; i <= nLast; i++) {
        if (pSeries->IsDataPointHidden(i)) {
            if (nStart >= 0) {
                arStarts.Add(nStart);
                arEnds.Add(i - 1);
            }
            nStart = -1;
        } else if (nStart < 0) {
            nStart = i;
        }
    }
    // A stretch that reaches the end of the window meets no hidden point to close it, so it is
    // closed here.
    if (nStart >= 0) {
        arStarts.Add(nStart);
        arEnds.Add(nLast);
    }
}

namespace {

// Radians in one degree, for the sine and cosine in CalcDataLabelRect.
const double kDegrees = 3.14159265358979323846 / 180.0;

}  // namespace

// Used for measuring and again for drawing, so that the text drawn is the one the rectangle was
// sized for. The result is empty when there is no such point, and OnDrawDataLabel skips empty
// text.
void CZaraBaseChartImpl::GetDataLabelText(CZaraChartSeries* pSeries, int nIndex, CString& strText) const
{
    strText.Empty();
    const CZaraChartDataPoint* pPoint = pSeries != NULL ? pSeries->GetDataPointAt(nIndex) : NULL;
    if (pPoint == NULL)
        return;
    if (!pPoint->m_strDataLabelText.IsEmpty()) {
        strText = pPoint->m_strDataLabelText;
        return;
    }
    const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(nIndex, FALSE);
    pSeries->FormatDataLabel(nIndex, pFormat != NULL ? pFormat->m_dataLabelFormat.m_options.m_nContent : 0, strText);
}

CZaraSize CZaraBaseChartImpl::OnCalcDataLabelSize(CZaraGraphicsManager* pGM, const CString& strText,
                                                  CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex)
{
    if (pPoint == NULL || pSeries == NULL || pGM == NULL)
        return CZaraSize();
    const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(nIndex, FALSE);
    if (pFormat == NULL)
        return CZaraSize();
    const DAROChartFormatDataLabel& label = pFormat->m_dataLabelFormat;
    const DAROChartDataLabelOptions& options = label.m_options;
    const CZaraSize key = options.m_bShowLegendKey ? GetLegendKeySize(pSeries, nIndex) : CZaraSize();
    // Measured on one line first; only the shape of that result decides whether to wrap.
    CZaraSize text = pGM->GetTextSize(strText, label.m_textFormat);
    // Through the series: compact points share one scratch point.
    pSeries->SetDataPointLabelOption(0, nIndex);
    // The height test guards the division. Text of 120 by 12 has the ratio 10, so with a limit of
    // 5 it wraps, and a divisor of 2 makes it wrap at a width of 60.
    if (text.cy != 0.0 && options.m_bWordWrap && options.m_dblWrapAspect > 0.0 &&
        text.cx / text.cy > options.m_dblWrapAspect && options.m_dblWrapDivisor > 0.0) {
        CZaraTextFormat wrapped(label.m_textFormat);
        wrapped.SetWordWrap(TRUE);
        text = pGM->GetTextSize(strText, wrapped, text.cx / options.m_dblWrapDivisor);
        pSeries->SetDataPointLabelOption(1, nIndex);
    }
    // Padding counts on both sides. A 7 by 8 key, text of 40 by 12, padding of 3 by 2 and a key
    // gap of 4 give 7 + 40 + 6 + 4 = 57 wide and 12 + 4 = 16 high.
    const CZaraSize padding = label.GetContentPadding(TRUE);
    double cx = key.cx + text.cx + 2.0 * padding.cx;
    if (key.cx > 0.0)
        cx += label.GetKeyGap();
    return CZaraSize(cx, (text.cy > key.cy ? text.cy : key.cy) + 2.0 * padding.cy);
}

// The out parameters are complete only when the result is TRUE; some of the FALSE exits come after
// pFormat or the anchor has been set. It reads the point's bounds, so CalcDataPointScreenRect must
// have run.
BOOL CZaraBaseChartImpl::PrepareDataLabel(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                          CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex,
                                          const DAROChartFormatSeries*& pFormat, CZaraSize& size,
                                          CZaraPoint& ptAnchor, CZaraRect& rectPoint)
{
    if (pPoint == NULL || pSeries == NULL || m_pChart == NULL || pSeries->IsDataPointHidden(nIndex) ||
        pSeries->IsDataPointEmpty(nIndex))
        return FALSE;
    // The series' format stands in for a point without its own, so pFormat is not null once this
    // line has run.
    pFormat = pPoint->GetFormat() != NULL ? pPoint->GetFormat() : &pSeries->GetSeriesFormat();
    if (!pFormat->m_dataLabelFormat.m_options.m_bShown || !pSeries->IsDataPointLabelPlaced(nIndex))
        return FALSE;
    ptAnchor = GetDataLabelAnchor(pPoint, pSeries, nIndex);
    rectPoint = pSeries->GetDataPointBounds(nIndex);
    // On a flat chart a label needs its anchor inside the diagram and the top left corner of its
    // point inside the axes rectangle, so points scrolled out of view get none. On a 3-D chart
    // these flat tests are skipped.
    if (!m_pChart->IsChart3D()) {
        if (!rectDiagram.Normalized().PtInRect(ptAnchor) ||
            !pSeries->GetAxesRect().Normalized().PtInRect(CZaraPoint(rectPoint.left, rectPoint.top)))
            return FALSE;
    }
    CString strText;
    GetDataLabelText(pSeries, nIndex, strText);
    // The chart is asked first and may supply the size itself; the implementation measures only
    // when it declines.
    if (!m_pChart->OnCalcDataLabelSize(pGM, strText, pSeries, nIndex, size))
        size = OnCalcDataLabelSize(pGM, strText, pPoint, pSeries, nIndex);
    return TRUE;
}

void CZaraBaseChartImpl::CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint,
                                           const CZaraRect& rectDiagram, CZaraChartSeries* pSeries, int nIndex)
{
    const DAROChartFormatSeries* pFormat = NULL;
    CZaraSize size;
    CZaraPoint A;
    CZaraRect R;
    if (!PrepareDataLabel(pGM, rectDiagram, pPoint, pSeries, nIndex, pFormat, size, A, R))
        return;
    const int nCategory = m_pChart->GetChartCategory();
    const int nType = pSeries->GetSeriesType();
    // Position 1 centres the label on its anchor. Stacked series of the listed categories are
    // centred on a 3-D chart whatever position the format holds.
    BOOL bCentred = pFormat->m_dataLabelFormat.m_options.m_nPosition == 1;
    if (!bCentred)
        bCentred = (nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100) &&
                   m_pChart->IsChart3D() && (nCategory == 21 || nCategory == 22 || nCategory == 29 || nCategory == 24);
    // In 3-D the corner of the stored bounds replaces the anchor from GetDataLabelAnchor, so an
    // override of that method has no effect on this placement.
    if (m_pChart->IsChart3D())
        A = CZaraPoint(R.left, R.top, 0.0);
    const double w = size.cx;
    const double h = size.cy;
    CZaraRect L;
    if (bCentred) {
        L = CZaraRect(A.x - w / 2.0, A.y - h / 2.0, A.x + w / 2.0, A.y + h / 2.0);
    } else {
        const double a = pSeries->GetDataPointLabelAngle(nIndex) * kDegrees;
        const CZaraSize marker = pFormat->m_marker.GetMarkerSize();
        const double M = marker.cx > marker.cy ? marker.cx : marker.cy;
        // Half the larger marker side is added so the label clears the marker. Angle 0 is straight
        // up and 90 is right. With distance 7, marker 6, angle 90, anchor x 100 and width 40, d is
        // 10, the centre lies at 130 and the left edge at 110.
        const double d = pSeries->GetDataPointLabelDistance(nIndex) + M / 2.0;
        // The near side of the label, not its centre, lies at the distance.
        const CZaraPoint c(A.x + (d + w / 2.0) * std::sin(a), A.y - (d + h / 2.0) * std::cos(a));
        L = CZaraRect(c.x - w / 2.0, c.y - h / 2.0, c.x + w / 2.0, c.y + h / 2.0);
    }
    FinishDataLabel(pSeries, nIndex, *pFormat, L, A);
}

// Only moves the rectangle, without resizing it. Both rectangles must be normalized, since the
// edges are compared directly.
void CZaraBaseChartImpl::KeepRectInside(const CZaraRect& B, CZaraRect& L, BOOL bForceVertical, BOOL bForceHorizontal)
{
    // A rectangle wider than the bounds stays put unless forced. If forced, the right edge wins
    // because it is tested last: -2 to 18 in bounds 0 to 10 moves to 0 to 20, then to -10 to 10.
    // The bottom edge wins in the same way below.
    const BOOL bFitsWide = B.Width() >= L.Width() || bForceHorizontal;
    if (B.left > L.left && bFitsWide)
        L.Offset(CZaraPoint(B.left - L.left, 0.0));
    if (B.right < L.right && bFitsWide)
        L.Offset(CZaraPoint(-(L.right - B.right), 0.0));
    const BOOL bFitsHigh = B.Height() >= L.Height() || bForceVertical;
    if (B.top > L.top && bFitsHigh)
        L.Offset(CZaraPoint(0.0, B.top - L.top));
    if (B.bottom < L.bottom && bFitsHigh)
        L.Offset(CZaraPoint(0.0, -(L.bottom - B.bottom)));
}

BOOL CZaraBaseChartImpl::CalcLabelConnector(const CZaraRect& L, const CZaraPoint& A, CZaraPoint& pt1, CZaraPoint& pt2,
                                            BOOL bUnderline, BOOL bNearestEdge, BOOL bStraight) const
{
    // An anchor at exactly 0, 0 is taken as no anchor. A label that covers its anchor needs no
    // line.
    if ((A.x == 0.0 && A.y == 0.0) || L.PtInRect(A) || (m_pChart != NULL && m_pChart->IsChart3D()))
        return FALSE;
    const double cx = (L.left + L.right) / 2.0;
    const double cy = (L.top + L.bottom) / 2.0;
    pt1 = pt2 = CZaraPoint();
    if (bNearestEdge || bStraight) {
        // The line leaves from a corner when the anchor lies beyond the label in both directions,
        // otherwise from the middle of a side. For a label from 50, 20 to 90, 30, the anchor 100,
        // 60 gives 90, 30 and the anchor 100, 25 gives 90, 25.
        const double y = A.y > L.bottom ? L.bottom : (A.y < L.top ? L.top : cy);
        if (A.x > L.right)
            pt1 = CZaraPoint(L.right, y, 0.0);
        else if (A.x < L.left)
            pt1 = CZaraPoint(L.left, y, 0.0);
        else
            pt1 = CZaraPoint(cx, A.y > L.bottom ? L.bottom : L.top, 0.0);
    }
    // Replaces the start point found above: pt1 is the end of the bottom edge where the leader
    // arrives and pt2 the far end, so the second segment underlines the text.
    if (bUnderline && !bNearestEdge) {
        if (A.x >= L.right) {
            pt1 = CZaraPoint(L.right, L.bottom, 0.0);
            pt2 = CZaraPoint(L.left, L.bottom, 0.0);
        } else if (A.x <= L.left) {
            pt1 = CZaraPoint(L.left, L.bottom, 0.0);
            pt2 = CZaraPoint(L.right, L.bottom, 0.0);
        } else if (A.y > L.bottom) {
            // The corner nearer to the anchor is taken, so that the leader does not run back under
            // the text.
            const BOOL bRight = A.x - L.left > L.right - A.x;
            pt1 = CZaraPoint(bRight ? L.right : L.left, L.bottom, 0.0);
            pt2 = CZaraPoint(bRight ? L.left : L.right, L.bottom, 0.0);
        } else {
            const BOOL bRight = std::fabs(L.right - A.x) < std::fabs(A.x - L.left);
            // With the anchor above, the leader passes the upper corner instead of crossing the
            // text. For a label from 0, 20 to 40, 30 and the anchor 30, 0, the corner is 40, 20, t
            // is 30 / 20 = 1.5 and pt1 becomes 45, 30.
            const CZaraPoint K(bRight ? L.right : L.left, L.top);
            // Where the line from the anchor through the corner meets the bottom edge.
            const double t = K.y != A.y ? (L.bottom - A.y) / (K.y - A.y) : 0.0;
            pt1 = CZaraPoint(A.x + (K.x - A.x) * t, L.bottom, 0.0);
            pt2 = CZaraPoint(bRight ? L.left : L.right, L.bottom, 0.0);
        }
    }
    return bNearestEdge || bStraight || bUnderline;
}

// The rectangle is passed by value, so the caller's copy keeps the position from before the shift.
void CZaraBaseChartImpl::FinishDataLabel(CZaraChartSeries* pSeries, int nIndex, const DAROChartFormatSeries& format,
                                         CZaraRect L, const CZaraPoint& A)
{
    if (pSeries == NULL)
        return;
    L.Normalize();
    // The plot is widened so a label may stand just beside it or half above or below it. A 40 by
    // 12 label on a plot of 200 by 100 may range from -41 to 241 across and from -6 to 106 down.
    CZaraRect B = pSeries->GetAxesRect().Normalized();
    B.left -= L.Width() + 1.0;
    B.right += L.Width() + 1.0;
    B.top -= L.Height() / 2.0;
    B.bottom += L.Height() / 2.0;
    if (m_pChart != NULL && !m_pChart->IsChart3D())
        KeepRectInside(B, L, FALSE, FALSE);
    pSeries->SetDataPointLabelRect(nIndex, L);
    // Tested after the shift, because moving the label can put it over its anchor or take it off.
    // A covered anchor clears the stored line.
    if (L.PtInRect(A)) {
        pSeries->SetDataPointLabelLine(nIndex, CZaraPoint(), CZaraPoint(), CZaraPoint());
        return;
    }
    const DAROChartDataLabelOptions& options = format.m_dataLabelFormat.m_options;
    CZaraPoint pt1;
    CZaraPoint pt2;
    // A framed label is joined at its nearest edge; an unframed one may be
    // underlined.
    if (CalcLabelConnector(L, A, pt1, pt2, options.m_bSecondLeaderSegment, options.m_bFrame, options.m_bLeaderLine))
        pSeries->SetDataPointLabelLine(nIndex, pt1, A, pt2);
}

void CZaraBaseChartImpl::OnDrawDataLabels(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries)
{
    if (pSeries == NULL)
        return;
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(i, FALSE);
        if (pPoint == NULL || pFormat == NULL || !pFormat->m_dataLabelFormat.m_options.m_bShown ||
            !pSeries->IsDataPointLabelPlaced(i))
            continue;
        CString strText;
        GetDataLabelText(pSeries, i, strText);
        OnDrawDataLabel(pGM, strText, pSeries, i, pPoint, *pFormat);
    }
}

void CZaraBaseChartImpl::OnDrawDataLabel(CZaraGraphicsManager* pGM, const CString& strText, CZaraChartSeries* pSeries,
                                         int nIndex, CZaraChartDataPoint* pPoint,
                                         const DAROChartFormatSeries& format)
{
    if (pPoint == NULL || pSeries == NULL || m_pChart == NULL || !format.m_dataLabelFormat.m_options.m_bShown ||
        strText.IsEmpty() || !pSeries->IsDataPointLabelPlaced(nIndex))
        return;
    const CZaraRect L = pSeries->GetDataPointLabelRect(nIndex);
    if (!m_pChart->IsChart3D()) {
        // This is the empty rectangle that the layout leaves for a label it did not place.
        if (L.Width() == 0.0 || L.Height() == 0.0)
            return;
        // The side margin is one unit more than in FinishDataLabel, so a label that was pushed to
        // its limit there still passes here. A label that no longer touches this area is not
        // drawn.
        CZaraRect B = pSeries->GetAxesRect().Normalized();
        B.left -= L.Width() + 2.0;
        B.right += L.Width() + 2.0;
        B.top -= L.Height() / 2.0;
        B.bottom += L.Height() / 2.0;
        CZaraRect common;
        if (!common.IntersectRect(L.Normalized(), B) || common.Width() == 0.0 || common.Height() == 0.0)
            return;
    }
    m_pChart->OnDrawChartDataLabel(pGM, L, strText, pSeries, nIndex);
}
