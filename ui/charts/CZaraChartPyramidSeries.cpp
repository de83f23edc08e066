/*
 * Stacks the points as layers of one body, each as high as its share of the total of absolute
 * values. CalcScreenPositions takes the cell from GetBodyCell, has CalcSegmentHeights reserve
 * label room and store percentages and heights, then has LayoutSegments stack the layers in the
 * order of GetSegmentOrder. That sequence is fixed: sorting and stacking read the heights and
 * m_nCalculatedGap left by the step before. The results travel in the points' numbered screen
 * points.
 */
#include "CZaraChartPyramidSeries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CZaraChartDataPoint.h"
#include "CZaraChartVisualObject.h"
#include "CZaraPyramidChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraChartPyramidSeries, CZaraChartPercentSeries)

CZaraChartPyramidSeries::CZaraChartPyramidSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartPercentSeries(pChart, nCategory)
{
    InitPyramid();
}

void CZaraChartPyramidSeries::InitPyramidOptions()
{
    m_bAlignLabelsToEdge = 1;
    m_nGap = 0;
    m_nDepthPercent = 10;
    m_dblRotation = 0.0;
    m_bCircularBase = 0;
    m_bSortByValue = 1;
    m_bReverseOrder = 0;
    m_nCalculatedGap = 0;
    // Must follow m_bCircularBase, which GetDefaultGradientType reads: 3 for a straight base, 17
    // for a circular one.
    m_nGradientType = GetDefaultGradientType();
    DAROChartDataLabelOptions& options = m_formatSeries.m_dataLabelFormat.m_options;
    options.m_nPosition = 4;
    options.m_nContent = 0x00A;
}

// The percentage is the one CalcSegmentHeights last stored, so after a change of values it is out
// of date until the next layout. The code here that needs raw values calls the base class
// directly.
CZaraChartValue CZaraChartPyramidSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    return CZaraChartSeries::GetDataPointValue(nIndex,
                                               nComponent == CZaraChartValue::COMPONENT_X ? COMPONENT_PERCENT : nComponent);
}

BOOL CZaraChartPyramidSeries::IsSegment(int nIndex) const
{
    if (GetDataPointAt(nIndex) == NULL || IsDataPointEmpty(nIndex))
        return FALSE;
    const double v = CZaraChartSeries::GetDataPointValue(nIndex, 0).GetValue();
    // A value that is not a number would make every share one.
    if (!std::isfinite(v))
        return FALSE;
    // A negative that is not skipped still makes a segment, sized by its absolute value.
    return !(IsSkipNegativeValues() && v < 0.0);
}

BOOL CZaraChartPyramidSeries::IsDataPointLegendEntryVisible(int nIndex) const
{
    if (IsSkipNegativeValues() && GetDataPointAt(nIndex) != NULL &&
        CZaraChartSeries::GetDataPointValue(nIndex, 0).GetValue() < 0.0)
        return FALSE;
    return CZaraChartPercentSeries::IsDataPointLegendEntryVisible(nIndex);
}

// Works in two passes, since a share needs the full total. Values 30, -10 and 60 with negatives
// kept total 100; in a body 210 high with gaps of 5, 200 remains for the segments, which become
// 60, 20 and 120 high.
BOOL CZaraChartPyramidSeries::CalcSegmentHeights(CZaraGraphicsManager* pGM, const CZaraRect& R, double& S, int& n,
                                                 CZaraRect& I)
{
    S = 0.0;
    n = 0;
    I = CZaraRect();
    CZaraPyramidChartImpl* pImpl = DYNAMIC_DOWNCAST(CZaraPyramidChartImpl, GetChartImpl());
    if (m_pChart == NULL || pGM == NULL || pImpl == NULL)
        return FALSE;
    const int nCount = GetDataPointCount();
    double e = 0.0;
    BOOL bLeft = FALSE;
    BOOL bRight = FALSE;
    for (int i = 0; i < nCount; i++) {
        if (!IsSegment(i))
            continue;
        n++;
        S += std::fabs(CZaraChartSeries::GetDataPointValue(i, 0).GetValue());
        const DAROChartFormatSeries* pFormat = GetDataPointFormat(i, FALSE);
        if (pFormat == NULL)
            continue;
        CString strText;
        pImpl->GetDataLabelText(this, i, strText);
        CZaraSize size;
        if (!m_pChart->OnCalcDataLabelSize(pGM, strText, this, i, size))
            size = pImpl->OnCalcDataLabelSize(pGM, strText, GetDataPointAt(i), this, i);
        // The hint only grows here, so the label room does not shrink from one layout to the next.
        // Labels that are not shown count too, but room is taken only on a side marked below.
        m_rangeHint.cx = std::fmax(m_rangeHint.cx, size.cx);
        m_rangeHint.cy = std::fmax(m_rangeHint.cy, size.cy);
        const DAROChartDataLabelOptions& options = pFormat->m_dataLabelFormat.m_options;
        if (options.m_bShown && (options.m_nPosition == 4 || options.m_nPosition == 0)) {
            e = std::fmax(e, GetDataPointLabelDistance(i));
            // The sign of the label angle picks the side; 0 counts as right.
            if (options.m_dblAngle >= 0.0)
                bRight = TRUE;
            else
                bLeft = TRUE;
        }
    }

    I = R;
    const double mx = R.Width() * 0.03;
    const double my = R.Height() * 0.05;
    const double dblLabels = m_rangeHint.cx + e;
    I.top += my;
    I.bottom -= my;
    // With labels on both sides their room replaces the 3 % side margins; otherwise both margins
    // stay and the labelled side adds its room.
    if (bLeft && bRight) {
        I.left += dblLabels;
        I.right -= dblLabels;
    } else {
        I.left += mx + (bLeft ? dblLabels : 0.0);
        I.right -= mx + (bRight ? dblLabels : 0.0);
    }

    const double H = I.Height();
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    const double dblScale = ratio.cx != ratio.cy ? (ratio.cx + ratio.cy) / 2.0 : ratio.cx;
    int g = static_cast<int>(std::floor(m_nGap * dblScale + 0.5));
    // A body too short even for the reduced gap has none: a negative gap
    // would lay the segments over each other and above the body's top.
    if (n >= 2 && H - (n - 1) * g < 0.0)
        g = std::max(0, static_cast<int>(H - (2 * n - 2)) / (n - 1));
    // Kept for LayoutSegments, which must use the same gap as the heights. For 5 segments, a
    // height of 20 and a gap of 8, the gaps alone would need 32, so the gap becomes (20 - 8) / 4 =
    // 3 and 8 is left for the segments.
    m_nCalculatedGap = g;
    const double A = n >= 2 ? H - (n - 1) * g : H;

    for (int i = 0; i < nCount; i++) {
        ClearDataPointScreenPoints(i);
        if (!IsSegment(i))
            continue;
        const double v = std::fabs(CZaraChartSeries::GetDataPointValue(i, 0).GetValue());
        // A zero total leaves every share and height 0.
        const double p = S < DBL_EPSILON ? 0.0 : v * 100.0 / S;
        GetDataPointAt(i)->SetComponentValue(p, COMPONENT_PERCENT);
        const double K = p * A / 100.0;
        SetDataPointScreenPoint(i, SCREEN_HEIGHT, CZaraPoint(K, K, 0.0));
    }
    return TRUE;
}

// An insertion sort whose strict comparison puts a point before its equals: heights 40, 10, 40
// give the indexes 1, 2, 0.
void CZaraChartPyramidSeries::SortDataPointsByHeight(int nPoint, CArray<int, int>& L) const
{
    L.RemoveAll();
    for (int i = 0; i < GetDataPointCount(); i++) {
        if (IsDataPointHidden(i))
            continue;
        const double x = GetDataPointScreenPoint(i, nPoint).x;
        INT_PTR k = 0;
        while (k < L.GetSize() && GetDataPointScreenPoint(L[k], nPoint).x < x)
            k++;
        L.InsertAt(k, i);
    }
}

// The funnel kind and m_bReverseOrder each flip the direction, so a reversed funnel is listed like
// a plain pyramid. Sorting by value compares the stored heights, so CalcSegmentHeights has to run
// first.
void CZaraChartPyramidSeries::GetSegmentOrder(CArray<int, int>& arIndexes) const
{
    arIndexes.RemoveAll();
    // The pyramid puts the smallest (or first) on top, the funnel the largest (or last).
    const BOOL bAscending = !IsFunnel() != (m_bReverseOrder != 0);
    if (m_bSortByValue) {
        CArray<int, int> L;
        SortDataPointsByHeight(SCREEN_HEIGHT, L);
        for (INT_PTR j = 0; j < L.GetSize(); j++)
            arIndexes.Add(bAscending ? L[j] : L[L.GetSize() - 1 - j]);
        return;
    }
    const int nCount = GetDataPointCount();
    for (int j = 0; j < nCount; j++) {
        const int i = bAscending ? j : nCount - 1 - j;
        if (!IsDataPointHidden(i))
            arIndexes.Add(i);
    }
}

// Heights 60 and 20 with a gap of 5 give the spans 0 to 60 and 65 to 85, relative to the body's
// top. dblNeckHeight is added to and never reset, so the caller must set its start value.
void CZaraChartPyramidSeries::LayoutSegments(const CZaraRect& I, double& dblNeckHeight, double dblNeckLimit)
{
    CArray<int, int> order;
    GetSegmentOrder(order);
    double y = 0.0;
    for (INT_PTR j = 0; j < order.GetSize(); j++) {
        const int i = order[j];
        const double h = GetDataPointScreenPoint(i, SCREEN_HEIGHT).x;
        SetDataPointScreenPoint(i, SCREEN_SPAN, CZaraPoint(y, y + h, 0.0));
        SetDataPointScreenPoint(i, SCREEN_TOP_LEFT, CZaraPoint(I.left, I.top, 0.0));
        SetDataPointScreenPoint(i, SCREEN_BOTTOM_RIGHT, CZaraPoint(I.right, I.bottom, 0.0));
        y += m_nCalculatedGap + h;
        // A negative limit turns the neck sum off. Otherwise each value up to the limit adds its
        // height and the gap after it.
        if (dblNeckLimit >= 0.0 && std::fabs(CZaraChartSeries::GetDataPointValue(i, 0).GetValue()) <= dblNeckLimit)
            dblNeckHeight += h + m_nCalculatedGap;
    }
}

CZaraRect CZaraChartPyramidSeries::GetBodyCell()
{
    CZaraRect R = GetAxesRect();
    if (IsAnimating() && m_nAnimationStyle == 2) {
        // The body grows up from the bottom while widening from half to full width.
        const double p = GetCurrentValue();
        R.top = R.bottom - p * R.Height();
        const double w = (p / 2.0 + 0.5) * R.Width();
        // The centre is taken before either side moves, so the body widens evenly. At p = 0.5 it
        // has half the height and three quarters of the width.
        const double cx = (R.left + R.right) / 2.0;
        R.left = cx - w / 2.0;
        R.right = cx + w / 2.0;
    }
    return R;
}

void CZaraChartPyramidSeries::CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    if (m_pChart == NULL || pGM == NULL)
        return;
    const CZaraRect R = GetBodyCell();
    double S = 0.0;
    int n = 0;
    CZaraRect I;
    if (!CalcSegmentHeights(pGM, R, S, n, I))
        return;
    double dblUnused = 0.0;
    // A plain pyramid has no neck: the limit of -1 leaves the sum at 0.
    LayoutSegments(I, dblUnused, -1.0);
}
