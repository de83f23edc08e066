/*
 * Lays out a pie and answers for its slices in labels, tooltips, legend and hit tests.
 * CalcScreenPositions works in passes: total and group sum, shares, room for labels and offsets,
 * then radii and angles, kept as screen points of each data point. HitTestDataPoint reads those
 * points, so a layout must come first. The layout also sets m_nGroupIndex, by which the value and
 * text methods let one point speak for all small ones. Inside the layout, values are read through
 * the base class to get past that substitution.
 */
#include "CZaraChartPieSeries.h"

#include <cfloat>
#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartVisualObject.h"
#include "CZaraPieChartImpl.h"
#include "DAROChartHitResult.h"
#include "ZaraGeometryMath.h"

IMPLEMENT_DYNCREATE(CZaraChartPieSeries, CZaraChartPercentSeries)

namespace {

const double kPi = 3.14159265358979323846;

}  // namespace

CZaraChartPieSeries::CZaraChartPieSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartPercentSeries(pChart, nCategory)
{
    // The numeric pie members have no initialisers of their own, so every constructor has to call
    // this.
    InitPie();
}

BOOL CZaraChartPieSeries::IsUsable(int nIndex) const
{
    return GetDataPointAt(nIndex) != NULL && !IsDataPointEmpty(nIndex);
}

double CZaraChartPieSeries::GetDataPointOffset(int nIndex) const
{
    // Rings of a nested doughnut share one centre, so their slices are not moved out.
    if (IsNestedDoughnut())
        return 0.0;
    return GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_SIZE).GetValue();
}

CZaraChartValue CZaraChartPieSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    // The layout stores shares in a component of its own, and reads of X are redirected there.
    // With values 90, 6, 4 and a threshold of 8 percent, point 1 carries the group: its Y reads 10
    // instead of 6, and its X reads 10 percent.
    int nRead = nComponent == CZaraChartValue::COMPONENT_X ? COMPONENT_PERCENT : nComponent;
    // The grouped slice shows the group's sum and share; a merged legend
    // entry reads the slice's own values.
    if (nIndex == m_nGroupIndex && IsGroupingOn() && !(m_bFormattingLegendLabel && m_bMergeGroupedPoints)) {
        if (nComponent == CZaraChartValue::COMPONENT_Y)
            nRead = COMPONENT_GROUP_SUM;
        else if (nComponent == CZaraChartValue::COMPONENT_X)
            nRead = COMPONENT_GROUP_PERCENT;
    }
    return CZaraChartSeries::GetDataPointValue(nIndex, nRead);
}

CString CZaraChartPieSeries::GetGroupText() const
{
    CString strText = m_strGroupLabel;
    // Stays empty when only a category is set, which sends FormatDataLabel on to the base class.
    // With neither text, a threshold of 8 gives "(< 8%)".
    if (strText.IsEmpty() && m_strGroupCategory.IsEmpty())
        strText.Format(L"(< %.0f%%)", m_dblGroupThreshold);
    return strText;
}

BOOL CZaraChartPieSeries::FormatDataLabel(int nIndex, int nContent, CString& strText) const
{
    // In the legend only a merged entry speaks for the group.
    if (nIndex == m_nGroupIndex && (!m_bFormattingLegendLabel || m_bMergeGroupedPoints)) {
        strText = GetGroupText();
        if (!strText.IsEmpty())
            return TRUE;
    }
    return CZaraChartPercentSeries::FormatDataLabel(nIndex, nContent, strText);
}

CString CZaraChartPieSeries::GetDataPointCategory(int nIndex) const
{
    // The category steps in only without a group label, as the label takes precedence.
    if (nIndex == m_nGroupIndex && m_strGroupLabel.IsEmpty() && !m_strGroupCategory.IsEmpty() &&
        (!m_bFormattingLegendLabel || m_bMergeGroupedPoints))
        return m_strGroupCategory;
    return CZaraChartPercentSeries::GetDataPointCategory(nIndex);
}

BOOL CZaraChartPieSeries::GetOwnToolTipTitle(int nIndex, CString& strTitle) const
{
    // FALSE makes FormatToolTip use the X axis' text. For the grouped slice the order is label,
    // category, then the threshold text, so its title is not empty.
    if (nIndex != m_nGroupIndex)
        return FALSE;
    strTitle = m_strGroupLabel;
    if (strTitle.IsEmpty())
        strTitle = m_strGroupCategory;
    if (strTitle.IsEmpty())
        strTitle.Format(L"(< %.0f%%)", m_dblGroupThreshold);
    return TRUE;
}

void CZaraChartPieSeries::GetPieRect(CZaraRect& rectPie, const CZaraRect& rect, BOOL bOutsideLabels,
                                     double dblLabels) const
{
    rectPie = rect;
    // Each side gives up the widest or highest label plus its distance: labels of 40 by 12 at a
    // distance of 10 take 50 left and right, 22 above and below. Without outside labels a 5
    // percent margin remains on each side.
    if (bOutsideLabels)
        rectPie.DeflateRect(CZaraSize(m_rangeHint.cx + dblLabels, m_rangeHint.cy + dblLabels));
    else
        rectPie.DeflateRect(CZaraSize(rect.Width() * 0.05, rect.Height() * 0.05));
}

void CZaraChartPieSeries::CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    // Reset before the early return, so that no group or label room survives from an earlier
    // layout.
    m_rangeHint = CZaraSize();
    m_nGroupIndex = -1;
    CZaraPieChartImpl* pImpl = DYNAMIC_DOWNCAST(CZaraPieChartImpl, GetChartImpl());
    if (m_pChart == NULL || pImpl == NULL)
        return;
    const CZaraRect R = GetAxesRect();
    const double m = std::fmin(R.Width(), R.Height());
    const int nCount = GetDataPointCount();
    const BOOL bSkipNegative = IsSkipNegativeValues();
    const auto skipped = [&](double v) { return v < 0.0 && bSkipNegative; };

    double S = 0.0;
    for (int i = 0; i < nCount; i++) {
        const double v = IsUsable(i) ? CZaraChartSeries::GetDataPointValue(i, 0).GetValue() : 0.0;
        // A negative value that is not skipped counts by its size: 60 and -40 make a total of 100
        // and shares of 60 and 40.
        if (v != 0.0 && !skipped(v))
            S += std::fabs(v);
    }
    // Values below the threshold make one slice carried by the first of them.
    double t = 0.0;
    double g = 0.0;
    if (IsGroupingOn()) {
        // The threshold becomes an amount: 8 percent of a total of 100 is 8, so 6 and 4 are
        // collected into g = 10. This needs the finished total, hence the second loop.
        t = m_dblGroupThreshold * S / 100.0;
        for (int i = 0; i < nCount; i++) {
            const double v = IsUsable(i) ? CZaraChartSeries::GetDataPointValue(i, 0).GetValue() : 0.0;
            if (v != 0.0 && !skipped(v) && std::fabs(v) < t)
                g += std::fabs(v);
        }
    }
    // With grouping off t stays 0 and no value is below it. With grouping on a zero value is, so
    // it can carry the slice although it adds nothing to g.
    const auto grouped = [&](double v) { return m_bGroupSmallValues && std::fabs(v) < t; };
    // Shares of the total.
    for (int i = 0; i < nCount; i++) {
        // Done for skipped and empty points too, so that they keep no slice from an earlier
        // layout.
        ClearDataPointScreenPoints(i);
        if (!IsUsable(i))
            continue;
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        // Set afresh in each layout, because merging hides points below and they must return once
        // they are no longer grouped.
        pPoint->m_bVisible = m_bLegendPerDataPoint;
        double v = CZaraChartSeries::GetDataPointValue(i, 0).GetValue();
        if (skipped(v))
            continue;
        if (grouped(v)) {
            // The first small value in index order carries the slice. When merging, it takes the
            // whole sum as its value and the later ones drop out; otherwise each keeps its own
            // share for the legend.
            if (m_nGroupIndex < 0) {
                m_nGroupIndex = i;
                if (m_bMergeGroupedPoints)
                    v = g;
            } else if (m_bMergeGroupedPoints) {
                pPoint->m_bVisible = FALSE;
                continue;
            }
        }
        // A total of practically zero gives shares of 0 instead of a division by zero.
        const BOOL bTotal = S >= DBL_EPSILON;
        pPoint->SetComponentValue(bTotal ? std::fabs(v) * 100.0 / S : 0.0, COMPONENT_PERCENT);
        pPoint->SetComponentValue(bTotal ? std::fabs(g) * 100.0 / S : 0.0, COMPONENT_GROUP_PERCENT);
        pPoint->SetComponentValue(g, COMPONENT_GROUP_SUM);
    }
    // Points folded into the grouped slice have no slice and no label of their own.
    const auto passedOver = [&](int i) {
        const double v = CZaraChartSeries::GetDataPointValue(i, 0).GetValue();
        return !IsUsable(i) || skipped(v) || (grouped(v) && i != m_nGroupIndex);
    };

    // Room for labels outside the slices, and the largest offset.
    double o = 0.0;
    double E = 0.0;
    BOOL bOutside = FALSE;
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    const double dblScale = ratio.cx != ratio.cy ? (ratio.cx + ratio.cy) / 2.0 : ratio.cx;
    for (int i = 0; i < nCount; i++) {
        if (passedOver(i))
            continue;
        const DAROChartFormatSeries* pFormat = GetDataPointFormat(i, FALSE);
        // Every label is measured, shown or not: the room kept for labels
        // does not change as single labels are switched on and off.
        CZaraSize size;
        CString strText;
        pImpl->GetDataLabelText(this, i, strText);
        // The chart may supply the size itself; the implementation measures only when it declines.
        if (!m_pChart->OnCalcDataLabelSize(pGM, strText, this, i, size))
            size = pImpl->OnCalcDataLabelSize(pGM, strText, GetDataPointAt(i), this, i);
        m_rangeHint.cx = std::fmax(m_rangeHint.cx, size.cx);
        m_rangeHint.cy = std::fmax(m_rangeHint.cy, size.cy);
        if (pFormat != NULL && pFormat->m_dataLabelFormat.m_options.m_bShown) {
            const DAROChartDataLabelOptions& options = pFormat->m_dataLabelFormat.m_options;
            if (options.m_nPosition == 0 || options.m_nPosition == 4) {
                const CZaraSize padding = pFormat->m_dataLabelFormat.GetContentPadding(TRUE);
                // The distance is a percentage of half the shorter side: 20 with m = 300, scale 1
                // and padding 3 gives 0.2 * 150 + 3 = 33. The largest result counts for all sides.
                double d = GetDataPointLabelDistance(i) / 100.0;
                if (dblScale != 0.0)
                    d /= dblScale;
                E = std::fmax(E, d * m / 2.0 + std::fmax(padding.cx, padding.cy));
                bOutside = TRUE;
            }
        }
        o = std::fmax(o, GetDataPointOffset(i));
    }
    o += GetPieOffset();

    CZaraRect P;
    GetPieRect(P, R, bOutside, E);
    // Shrinking by the largest offset leaves room for the slice that moves out furthest, in
    // whatever direction it points.
    P.DeflateRect(CZaraSize(o, o));
    CZaraPoint C = P.CenterPoint();
    // The centre travels from the top edge at progress 0 to the middle at progress 1.
    if (IsAnimating() && m_nAnimationStyle == 2)
        C.y = P.top + GetCurrentValue() * P.Height() / 2.0;

    const double h = m_nHeightPercent / 100.0 / 5.0;
    // A flat pie counts as seen from straight above: the sine is 1 and the cosine 0, so the
    // formulas below give a circle without a side.
    const double a = pImpl->Is3D() ? m_dblTiltAngle * kPi / 180.0 : kPi / 2.0;
    double rx, ry;
    if (!m_bStretch) {
        // Solved so that the tilted face and its side together fit the height. At 45 degrees and h
        // = 0.2 the divisor is about 1.556, so a height of 280 allows rx = 180; a width of 400
        // would allow 200, and the smaller wins.
        rx = std::fmin(P.Width() / 2.0, P.Height() / (2.0 * std::sin(a) + h * std::cos(a)));
        ry = rx * std::sin(a);
    } else {
        rx = P.Width() / 2.0;
        ry = pImpl->Is3D() ? P.Height() / 2.0 - P.Height() / 2.0 * h : P.Height() / 2.0;
    }
    // Called before the side's height is computed, so that H follows the adjusted radii.
    AdjustRingRadii(rx, ry);
    double H;
    if (!m_bStretch) {
        H = rx * h * std::cos(a);
        // The side hangs below the face, so the face moves up by half of it to keep the whole
        // centred.
        C.y -= H / 2.0;
    } else {
        H = ry * h;
        if (pImpl->Is3D() && H < 5.0)
            H = 5.0;
    }
    if (ry <= 0.0)
        ry = 0.1;
    // A pie without area has nothing to share out: its slices sweep nothing.
    const BOOL bNoArea = std::fabs(kPi * rx * ry) < DBL_EPSILON;
    double s = m_nStartAngle * kPi / 180.0;
    const double q = GetPieOffset();
    rx -= q;
    ry -= q;

    // Every slice from the running angle, clockwise.
    const BOOL bSweeping = IsAnimating() && (m_nAnimationStyle == 4 || m_nAnimationStyle == 5);
    for (int i = 0; i < nCount; i++) {
        if (passedOver(i))
            continue;
        const double f = GetDataPointOffset(i) + q;
        // The carrying point needs the group's share even without merging, when its own component
        // still holds only its own share.
        const double p =
            CZaraChartSeries::GetDataPointValue(i, i == m_nGroupIndex ? COMPONENT_GROUP_PERCENT : COMPONENT_PERCENT)
                .GetValue();
        double w = bNoArea ? 0.0 : 2.0 * kPi * p / 100.0;
        if (bSweeping)
            w *= GetCurrentValue();
        const double dblStart = s;
        double dblFinish = s + w;
        // A slice without width still gets a finish different from its start. The running angle
        // advances by w alone, so the later slices do not shift.
        if (dblFinish == dblStart)
            dblFinish = s + FLT_EPSILON;
        const double mid = dblStart + std::fabs(dblFinish - dblStart) / 2.0;
        // Angles run clockwise from 12 o'clock and y grows downwards, hence the sine for x and
        // minus the cosine for y: a middle angle of a quarter turn moves the slice to the right.
        const CZaraPoint Q(C.x + f * std::sin(mid), C.y - f * std::cos(mid));
        SetDataPointScreenPoint(i, SCREEN_START, CZaraPoint(Q.x + rx * std::sin(s), Q.y - ry * std::cos(s), 0.0));
        // Has to come between the two edge points, as the first uses the start angle and the
        // second the end.
        s += w;
        SetDataPointScreenPoint(i, SCREEN_END, CZaraPoint(Q.x + rx * std::sin(s), Q.y - ry * std::cos(s), 0.0));
        SetDataPointScreenPoint(i, SCREEN_ANGLES, CZaraPoint(dblStart, dblFinish, 0.0));
        SetDataPointScreenPoint(i, SCREEN_RADII, CZaraPoint(rx - q, ry - q, 0.0));
        SetDataPointScreenPoint(i, SCREEN_CENTER, CZaraPoint(Q.x, Q.y, 0.0));
        SetDataPointScreenPoint(i, SCREEN_HEIGHT, CZaraPoint(H, H, 0.0));
        SetDataPointScreenPoint(i, SCREEN_PIE_CENTER, CZaraPoint(C.x, C.y, 0.0));
    }
}

CZaraRect CZaraChartPieSeries::GetBoundsRect()
{
    CZaraRect b = CZaraChartPercentSeries::GetBoundsRect();
    CZaraPieChartImpl* pImpl = DYNAMIC_DOWNCAST(CZaraPieChartImpl, GetChartImpl());
    if (pImpl == NULL)
        return b;
    for (int i = 0; i < GetDataPointCount(); i++) {
        if (GetDataPointAt(i) != NULL)
            b |= pImpl->GetSliceBounds(this, i);
    }
    return b;
}

BOOL CZaraChartPieSeries::HitTestDataPoint(const CZaraPoint& pt, DAROChartHitResult* pHit)
{
    const CZaraRect R = GetAxesRect().Normalized();
    CZaraPieChartImpl* pImpl = DYNAMIC_DOWNCAST(CZaraPieChartImpl, GetChartImpl());
    if (pHit == NULL || m_pChart == NULL || pImpl == NULL || pt.x < R.left || pt.x > R.right || pt.y < R.top ||
        pt.y > R.bottom)
        return FALSE;
    // The second pass tests the same sectors moved down to the lower rim of the 3-D side. All
    // upper faces are tried first, so a face wins over a side it covers.
    const int nPasses = pImpl->Is3D() && m_nHeightPercent > 0 ? 2 : 1;
    const double dblHole = GetHolePercent() * 0.01;
    for (int nPass = 0; nPass < nPasses; nPass++) {
        for (int j = 0; j < GetDataPointCount(); j++) {
            if (IsDataPointHidden(j))
                continue;
            CZaraPoint C = GetDataPointScreenPoint(j, SCREEN_CENTER);
            const CZaraPoint r = GetDataPointScreenPoint(j, SCREEN_RADII);
            // The same fifth as in the layout: a radius of 100 at 100 percent moves the sector
            // down by 20.
            if (nPass == 1)
                C.y += r.y * m_nHeightPercent / 100.0 / 5.0;
            const CZaraPoint angles = GetDataPointScreenPoint(j, SCREEN_ANGLES);
            const CZaraRect rect(C.x - r.x, C.y - r.y, C.x + r.x, C.y + r.y);
            // The quarter turn changes angles counted from 12 o'clock into angles counted from 3
            // o'clock.
            if (zara::HitTestEllipseSector(rect, angles.x - kPi / 2.0, angles.y - kPi / 2.0, pt, dblHole)) {
                pHit->m_dwHitCode = CZaraChartVisualObject::HIT_DATA_POINT;
                pHit->m_nIndex2 = j;
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CZaraChartPieSeries::IsDataPointLegendEntryVisible(int nIndex) const
{
    // Reads the stored value through the base class, so a negative point is judged by its own sign
    // even if it carries the group.
    if (IsSkipNegativeValues() && GetDataPointAt(nIndex) != NULL &&
        CZaraChartSeries::GetDataPointValue(nIndex, 0).GetValue() < 0.0)
        return FALSE;
    return CZaraChartPercentSeries::IsDataPointLegendEntryVisible(nIndex);
}

void CZaraChartPieSeries::PrepareCategoryChange(int /*nCategory*/)
{
    CutPointsToTheirValues();
    // Only merging hides points, so without it there is no visibility to restore.
    if (!(m_bGroupSmallValues && m_bMergeGroupedPoints))
        return;
    for (int i = 0; i < GetDataPointCount(); i++) {
        if (CZaraChartDataPoint* pPoint = GetDataPointAt(i))
            pPoint->m_bVisible = m_bLegendPerDataPoint;
    }
}

void CZaraChartPieSeries::OnAnimationValueChanged(double dblOldValue, double dblNewValue)
{
    // These styles change the centre or the angles within the layout itself; repainting the old
    // screen points would show no movement. Other styles are left to the base class.
    if ((m_nAnimationStyle == 2 || m_nAnimationStyle == 4 || m_nAnimationStyle == 5) && m_pChart != NULL) {
        m_pChart->SetDirty(TRUE, TRUE);
        return;
    }
    CZaraChartPercentSeries::OnAnimationValueChanged(dblOldValue, dblNewValue);
}

void CZaraChartPieSeries::OnAnimationFinished()
{
    // Asks for a final layout whatever the style, including those that did not request one at each
    // step.
    if (m_pChart != NULL)
        m_pChart->SetDirty(TRUE, TRUE);
}
