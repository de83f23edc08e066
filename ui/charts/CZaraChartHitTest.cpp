// Which chart element lies under a point.

#include <cmath>

#include "CZaraBaseChartImpl.h"
#include "CZaraChartAxisX.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartObject.h"
#include "CZaraChartSeries.h"
#include "CZaraChartShape3D.h"
#include "CZaraChartSide3D.h"
#include "CZaraChartVisualObject.h"
#include "CZaraLocalResource.h"
#include "ZaraChartGlobals.h"
#include "ZaraChartsResource.h"

namespace {

// If the mask shares no bit with this set, OnHitTest does not ask the axes at all.
const DWORD kAxisCodes = 0xB884;

// The rectangle and the point with the rectangle's edges counting as inside.
BOOL Holds(const CZaraRect& rect, const CZaraPoint& pt)
{
    // Unlike the Windows PtInRect, the right and bottom edges count too. A rectangle of zero size
    // therefore still holds its own corner, and a coordinate that is not a number lies outside.
    return rect.left <= pt.x && pt.x <= rect.right && rect.top <= pt.y && pt.y <= rect.bottom;
}

}  // namespace

// OnHitTest takes no mask, so the mask travels in m_mouseTrackMask and the old one is put back
// afterwards. TRUE means only that the result was filled in: a point outside the chart also gives
// TRUE, with HIT_NONE as its code.
BOOL CZaraChartVisualObject::HitTest(const CZaraPoint& pt, DAROChartHitResult* pResult, DWORD dwMask)
{
    if (m_thumbnailMode)
        return FALSE;
    const DWORD dwSaved = m_mouseTrackMask;
    m_mouseTrackMask = dwMask;
    const BOOL bResult = OnHitTest(pt, pResult);
    m_mouseTrackMask = dwSaved;
    return bResult;
}

// Tests the elements in a fixed order and stops at the first that holds the point: title, data
// table, legend, 3-D shapes, labels and points of the series, chart objects, axes, grid lines,
// plot area. Moving a block changes which element wins where two overlap. FALSE comes back only
// for a dirty chart, whose layout is out of date, or a missing result.
BOOL CZaraChartVisualObject::OnHitTest(const CZaraPoint& pt, DAROChartHitResult* pResult)
{
    if (IsDirty() || pResult == NULL)
        return FALSE;
    const DWORD dwMask = m_mouseTrackMask;
    DAROChartHitResult& result = *pResult;
    // Both indices start at -1, so a branch that finds only the outer element, such as a legend
    // without an entry, need not set them.
    result.m_nIndex1 = result.m_nIndex2 = -1;
    // Returns TRUE so that a branch can set the code and leave in one statement.
    auto hit = [&](DWORD dwCode) {
        result.m_dwHitCode = dwCode;
        return TRUE;
    };

    // The scroll offset is added only for this test against the whole chart; the tests below use
    // the point as given.
    const CZaraPoint ptShifted(pt.x + m_ptScrollOffset.x, pt.y + m_ptScrollOffset.y);
    if (!Holds(m_rect, ptShifted))
        return hit(HIT_NONE);

    CZaraRect rectTitle;
    OnGetTitleAreaRect(rectTitle);
    if ((dwMask & HIT_TITLE) && Holds(rectTitle, pt))
        return hit(HIT_TITLE);

    if ((dwMask & HIT_DATA_TABLE) && Holds(m_dataTableRect, pt)) {
        // The code is set first, so each return below reports the table even when no row or column
        // is found.
        hit(HIT_DATA_TABLE);
        // A derived layout may give rows of no usable height (none, negative
        // or not a number): the table then has no row to hit.
        if (!std::isgreater(m_dataTableRowHeight, 0.0))
            return TRUE;
        // Rows far thinner than the table: a row number past the series
        // names none, and is never made an int it would not fit.
        const double dblRow = (pt.y - m_dataTableRect.top) / m_dataTableRowHeight;
        // The negated test also catches a quotient that is not a number, which would fail a plain
        // comparison with >= and reach the cast.
        if (!std::isless(dblRow, static_cast<double>(GetSeriesCount(TRUE))))
            return TRUE;
        // With the table's top at 100 and rows 20 high, a point at 145 gives 2.25 and so row 2.
        const int nRow = static_cast<int>(dblRow);
        int nCount = 0;
        for (int i = 0; i < GetSeriesCount(TRUE); i++) {
            const CZaraChartSeries* pSeries = SeriesInSlot(i);
            if (pSeries == NULL || !(pSeries->IsVisible() || pSeries->m_bDataTableWhenHidden) ||
                !pSeries->m_bShowInDataTable)
                continue;
            // Rows count only the series shown in the table, while the result needs the slot. If
            // slot 1 is left out, row 1 belongs to slot 2.
            if (nCount++ == nRow) {
                result.m_nIndex1 = i;
                break;
            }
        }
        // The column may still be -1, which leaves a hit on the row without a data point.
        if (result.m_nIndex1 >= 0)
            result.m_nIndex2 = FindDataTableColumn(SeriesInSlot(result.m_nIndex1), pt.x);
        return TRUE;
    }

    if (m_layoutOptions.m_nLegendPosition != DAROChartLayoutOptions::LEGEND_NONE && !m_thumbnailMode &&
        (dwMask & HIT_LEGEND) && Holds(m_legendRect, pt)) {
        // Entries are looked for only when the mask asks for the legend as well, since this block
        // lies inside the legend test.
        if (dwMask & HIT_LEGEND_ENTRY) {
            CZaraRect rectLegend = m_legendRect;
            rectLegend.DeflateRect(m_legendAreaFormat.GetContentPadding(TRUE));
            // Key and label rectangles are kept relative to the padded content of the legend, so
            // each is moved by this origin before the test.
            const CZaraPoint ptOrigin(rectLegend.left, rectLegend.top);
            for (int i = 0; i < GetSeriesCount(TRUE); i++) {
                CZaraChartSeries* pSeries = SeriesInSlot(i);
                if (pSeries == NULL || !pSeries->IsLegendEntryVisible())
                    continue;
                if (pSeries->m_bLegendPerDataPoint) {
                    for (int e = 0; e < pSeries->GetLegendEntryCount(); e++) {
                        const CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(e);
                        if (!pSeries->IsDataPointLegendEntryVisible(e) || pPoint == NULL)
                            continue;
                        CZaraRect rect;
                        // Key and label count as one area, so the gap between them belongs to the
                        // entry too.
                        rect.UnionRect(pPoint->m_rectLegendKey, pPoint->m_rectLegendLabel);
                        rect.Offset(ptOrigin);
                        if (Holds(rect, pt)) {
                            result.m_nIndex1 = i;
                            result.m_nIndex2 = e;
                            return hit(HIT_LEGEND_ENTRY);
                        }
                    }
                } else {
                    CZaraRect rect;
                    rect.UnionRect(pSeries->m_rectLegendKey, pSeries->m_rectLegendLabel);
                    rect.Offset(ptOrigin);
                    if (Holds(rect, pt)) {
                        result.m_nIndex1 = i;
                        return hit(HIT_LEGEND_ENTRY);
                    }
                }
            }
        }
        // The point lies in the legend but on no entry, or entries were not asked for.
        return hit(HIT_LEGEND);
    }

    // Data labels and data points, the last series first; the points are the
    // series' own to test.
    if (m_chartCategory != zara::chart::CATEGORY_LONG_DATA && m_chartCategory != 15 &&
        (dwMask & (HIT_DATA_LABEL | HIT_DATA_POINT))) {
        // 3-D points are the shapes that the first series' implementation draws.
        CZaraChartSeries* pFirst = IsChart3D() ? SeriesInSlot(0) : NULL;
        // In a 2-D chart, or with an empty first slot, this stays NULL and the search goes
        // straight to the series.
        CZaraBaseChartImpl* pImpl = pFirst != NULL ? pFirst->GetChartImpl() : NULL;
        if (pImpl != NULL) {
            int nSeries = -1;
            int nPoint = -1;
            if (HitTestShapes3D(pImpl, pt, nSeries, nPoint)) {
                result.m_nIndex1 = nSeries;
                result.m_nIndex2 = nPoint;
                return hit(HIT_DATA_POINT);
            }
        }
        // Within a series the labels come before the points, but a point of a later series wins
        // over a label of an earlier one.
        for (int i = GetSeriesCount(TRUE) - 1; i >= 0; i--) {
            CZaraChartSeries* pSeries = SeriesInSlot(i);
            if (pSeries == NULL || !pSeries->IsVisible())
                continue;
            const BOOL bSurface = pSeries->GetCategory() == zara::chart::CATEGORY_SURFACE;
            int nFirst = 0;
            // A last index of -1 lets the label loop run zero times when labels are not asked for
            // or the series is a surface.
            int nLast = -1;
            if ((dwMask & HIT_DATA_LABEL) && !bSurface)
                pSeries->GetVisibleWindow(nFirst, nLast);
            for (int k = nLast; k >= nFirst; k--) {
                const CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(k);
                const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(k, FALSE);
                if (pPoint == NULL || pFormat == NULL || !pFormat->m_dataLabelFormat.m_options.m_bShown)
                    continue;
                const CZaraRect rectLabel = pSeries->GetDataPointLabelRect(k);
                // Holds counts edges as inside, so an empty rectangle has to be ruled out
                // separately or it could match at its corner.
                if (!rectLabel.IsRectEmpty() && Holds(rectLabel, pt)) {
                    result.m_nIndex1 = i;
                    result.m_nIndex2 = k;
                    return hit(HIT_DATA_LABEL);
                }
            }
            // In a 3-D chart the shapes above have already stood for the points, so only a surface
            // series is asked here. The series fills in the hit code and point index itself; this
            // method adds the slot.
            if ((dwMask & HIT_DATA_POINT) && (!IsChart3D() || bSurface) && pSeries->HitTestDataPoint(pt, pResult)) {
                result.m_nIndex1 = i;
                return TRUE;
            }
        }
    }

    if (dwMask & HIT_CHART_OBJECT) {
        if (CZaraChartObject* pObject = HitTestChartObjects(pt)) {
            result.m_pChartObject = pObject;
            // For a chart object the first index is the object's ID, not a position in a list.
            result.m_nIndex1 = pObject->m_nID;
            return hit(HIT_CHART_OBJECT);
        }
    }

    if (dwMask & kAxisCodes) {
        // All axes are tried before any grid line, so an axis wins over a grid line that crosses
        // it.
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            if (m_axes[i] != NULL && m_axes[i]->HitTest(pt, pResult, dwMask))
                return TRUE;
        }
    }
    if (dwMask & HIT_GRID_LINE) {
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            if (m_axes[i] != NULL && m_axes[i]->HitTestGridLines(pt, pResult))
                return TRUE;
        }
    }

    if ((dwMask & HIT_PLOT_AREA) && Holds(m_plotAreaRect, pt)) {
        hit(HIT_PLOT_AREA);
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            CZaraChartAxis* pAxis = m_axes[i];
            // The rectangle is normalized because Holds needs left <= right and top <= bottom.
            if (pAxis == NULL || !pAxis->HasDisplayedSeries() || !Holds(pAxis->GetPlotAreaRect().Normalized(), pt))
                continue;
            const CZaraChartAxis* pPerpendicular = pAxis->GetPerpendicularAxis();
            // An axis without a perpendicular one stands in for it, so both indices become its own
            // ID.
            if (pPerpendicular == NULL)
                pPerpendicular = pAxis;
            const BOOL bX = pAxis->IsKindOf(RUNTIME_CLASS(CZaraChartAxisX));
            // The X axis goes into the first index and the other axis into the second, whichever
            // of the two the loop met first. If no axis holds the point, both stay -1.
            result.m_nIndex1 = bX ? pAxis->GetAxisID() : pPerpendicular->GetAxisID();
            result.m_nIndex2 = bX ? pPerpendicular->GetAxisID() : pAxis->GetAxisID();
            break;
        }
        return TRUE;
    }
    // Last resort for a point inside the chart; it is reported whether or not the mask names the
    // chart area.
    return hit(HIT_CHART_AREA);
}

// Builds the tip from a hit test limited to four kinds of element. TRUE with empty strings means
// there is nothing to show; FALSE comes only from the series' FormatToolTip.
BOOL CZaraChartVisualObject::OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescription)
{
    DAROChartHitResult hit;
    const BOOL bHit = HitTest(pt, &hit, HIT_DATA_TABLE | HIT_SCALE_BREAK | HIT_DATA_POINT | HIT_AXIS);
    strToolTip.Empty();
    strDescription.Empty();
    if (!bHit)
        return TRUE;
    // The first index is an axis only for the two axis codes handled next. For a data point or
    // table cell it is a series, and this pointer is not used.
    CZaraChartAxis* pAxis = GetChartAxis(hit.m_nIndex1);
    if (hit.m_dwHitCode == HIT_AXIS) {
        if (pAxis == NULL || pAxis->IsLogScale())
            return TRUE;
        CZaraLocalResource local;
        CString strFormat;
        strFormat.LoadString(IDS_ZARA_CHART_AXIS_NAME);
        strToolTip.Format(strFormat, static_cast<LPCWSTR>(pAxis->m_strName));
        CString strValue;
        // The value under the pointer is turned into text by the axis, so it reads like the axis'
        // own labels.
        pAxis->GetDisplayedLabel(pAxis->ValueFromPoint(pt), strValue);
        strFormat.LoadString(IDS_ZARA_CHART_VALUE);
        strDescription.Format(strFormat, static_cast<LPCWSTR>(strValue));
        return TRUE;
    }
    if (hit.m_dwHitCode == HIT_SCALE_BREAK) {
        if (pAxis == NULL)
            return TRUE;
        CString strFrom;
        CString strTo;
        pAxis->GetDisplayedLabel(hit.m_dblValue1, strFrom);
        pAxis->GetDisplayedLabel(hit.m_dblValue2, strTo);
        strToolTip = L"Axis Scale Break";
        strDescription.Format(L"%s - %s", static_cast<LPCWSTR>(strFrom), static_cast<LPCWSTR>(strTo));
        return TRUE;
    }
    // Data points and data-table cells: the series' own texts.
    if (hit.m_dwHitCode == HIT_DATA_POINT || hit.m_dwHitCode == HIT_DATA_TABLE) {
        CZaraChartSeries* pSeries = GetSeriesAt(hit.m_nIndex1);
        if (pSeries == NULL || hit.m_nIndex2 < 0)
            return TRUE;
        // A hidden series can still have a row in the data table, so cells follow the table's rule
        // for rows rather than plain visibility.
        const BOOL bShown = hit.m_dwHitCode == HIT_DATA_POINT
                                ? pSeries->IsVisible()
                                : (pSeries->IsVisible() || pSeries->m_bDataTableWhenHidden) &&
                                      pSeries->m_bShowInDataTable;
        if (!bShown)
            return TRUE;
        const BOOL bResult = pSeries->FormatToolTip(hit.m_nIndex2, strToolTip, strDescription);
        // For a data point a single space replaces an empty tip text, so a successful result does
        // not look like no tip.
        if (bResult && strToolTip.IsEmpty() && hit.m_dwHitCode == HIT_DATA_POINT)
            strToolTip = L" ";
        return bResult;
    }
    return TRUE;
}

// Looks for the first point, counted from the start of the axis, whose screen position falls
// within the axis' width. dblX is written only on success, so callers must check for -1 before
// using it.
int CZaraChartVisualObject::FindFirstDataTablePoint(CZaraChartSeries* pSeries, double& dblX)
{
    CZaraChartAxis* pX = GetChartAxis(2);
    if (pSeries == NULL || pX == NULL)
        return -1;
    const CZaraRect rectAxis = pX->GetBoundingRect(FALSE, FALSE, FALSE);
    const int nCount = pSeries->GetDataPointCount();
    const BOOL bReversed = pX->m_bReversed;
    // The point at the far end is never visited, so one point gives none.
    for (int k = 0; k < nCount - 1; k++) {
        // On a reversed axis with five points the order is 4, 3, 2, 1; otherwise it is 0, 1, 2, 3.
        const int nIndex = bReversed ? nCount - 1 - k : k;
        CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
        if (pPoint == NULL)
            continue;
        BOOL bEmpty = FALSE;
        const CZaraPoint ptScreen = ChartValuesToScreenPoint(pPoint->m_arComponentValues, nIndex, bEmpty, pSeries);
        if (ptScreen.x >= rectAxis.left && ptScreen.x <= rectAxis.right) {
            dblX = ptScreen.x;
            return nIndex;
        }
    }
    return -1;
}

// Walks the axis' grid rectangles from the first visible point and returns the index of the point
// whose cell holds x, or -1. A cell runs from the centre of one rectangle to the centre of the
// next. With centres at 10, 30 and 50 and point 0 at 20, an x of 25 gives point 0 and an x of 40
// gives point 1, or point 2 with a label step of 2.
int CZaraChartVisualObject::FindDataTableColumn(CZaraChartSeries* pSeries, double x)
{
    CZaraChartAxis* pX = GetChartAxis(2);
    if (pSeries == NULL || pX == NULL)
        return -1;
    double dblFirstX = 0.0;
    const int nFirst = FindFirstDataTablePoint(pSeries, dblFirstX);
    const CArray<CRect, const CRect&>& arRects = pX->m_arMajorGridHitRects;
    const int nRects = static_cast<int>(arRects.GetSize());
    const BOOL bReversed = pX->m_bReversed;
    const int nStep = bReversed ? -1 : 1;
    // A step of zero or less would keep the walk on one point or turn it round, so it becomes 1.
    const int nLabelStep = pX->m_nLabelStep > 0 ? pX->m_nLabelStep : 1;
    auto centre = [&](int i) { return (arRects[i].left + arRects[i].right) / 2; };
    int d = -1;
    // As in the drawing: only the first cell around the first point starts
    // the row, also when a walk back has stepped to -1.
    BOOL bStarted = FALSE;
    // Each cell needs a next rectangle, so the last one starts none, and fewer than two give -1.
    for (int k = 0; k < nRects - 1; k++) {
        const int i = bReversed ? nRects - 1 - k : k;
        const int n = i + nStep;
        if (!bStarted && nFirst != -1 && arRects[i].left < dblFirstX && dblFirstX < arRects[n].right) {
            d = nFirst;
            bStarted = TRUE;
        }
        // The index is not advanced here, so once it has left the range of points it stays outside
        // for the rest of the walk.
        if (d < 0 || d >= pSeries->GetDataPointCount())
            continue;
        // The left bound is open and the right one closed, so an x exactly on a shared centre
        // belongs to one cell only.
        if (centre(i) < x && x <= centre(n))
            return d;
        d += bReversed ? -nLabelStep : nLabelStep;
    }
    return -1;
}

BOOL CZaraChartVisualObject::HitTestShapes3D(CZaraBaseChartImpl* pImpl, const CZaraPoint& pt, int& nSeries,
                                             int& nPoint) const
{
    if (pImpl == NULL)
        return FALSE;
    CList<CZaraChartShape3D*, CZaraChartShape3D*> lstShapes;
    // The list holds pointers that are only read here; this method deletes none of the shapes.
    pImpl->CollectShapes3D(lstShapes);
    // The list runs in series and point order, not by depth: the first shape
    // under the point may lie behind a later one, so the nearest one wins.
    const CZaraChartShape3D* pNearest = NULL;
    for (POSITION pos = lstShapes.GetHeadPosition(); pos != NULL;) {
        CZaraChartShape3D* pShape = lstShapes.GetNext(pos);
        if (pShape == NULL || !pShape->m_bVisible)
            continue;
        for (int s = 0; s < pShape->GetSideCount(); s++) {
            CZaraChartSide3D& side = pShape->GetSide(s);
            CZaraChartShape3D* pHit = NULL;
            // A side names the shape it belongs to through pHit, and that shape, not pShape, is
            // compared and reported. One without a series could not be turned into a series index.
            if (side.m_bHidden || !side.HitTest(pt, pHit) || pHit == NULL || pHit->m_pSeries == NULL)
                continue;
            // The smaller m_dblMinZ counts as nearer. On a tie the shape found first stays.
            if (pNearest == NULL || pHit->m_dblMinZ < pNearest->m_dblMinZ)
                pNearest = pHit;
        }
    }
    if (pNearest == NULL)
        return FALSE;
    // The two outputs are written only on a hit, so the caller's values survive a miss.
    nSeries = FindSeries(pNearest->m_pSeries);
    nPoint = pNearest->m_nDataPointIndex;
    return TRUE;
}
