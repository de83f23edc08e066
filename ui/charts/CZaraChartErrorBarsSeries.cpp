/*
 * Supplies the two ends of each error bar of a parent series, feeds them into the Y range, turns
 * them into screen points and scales them during an animation. The parent, reached through
 * m_pParentSeries, gives the X value, says which points are hidden and answers for components
 * other than the two ends. The ends lie in this series' own data points, so index i here must mean
 * the same point as index i in the parent. m_nErrorBarFlags decides which ends take part in the
 * range, the layout and the growth.
 */
#include "CZaraChartErrorBarsSeries.h"

#include <algorithm>
#include <cmath>

#include "CZaraChartTrendFormula.h"
#include "CZaraChartVisualObject.h"
#include "CZaraLineChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraChartErrorBarsSeries, CZaraChartSeries)

CZaraChartErrorBarsSeries::CZaraChartErrorBarsSeries() : m_nErrorBarFlags(BAR_DEFAULT)
{
    // Each point carries two Y values, the first end in the Y component and the second in the size
    // component.
    m_nSeriesType = TYPE_RANGE;
}

CZaraChartErrorBarsSeries::CZaraChartErrorBarsSeries(CZaraChartVisualObject* pChart)
    : CZaraChartSeries(pChart, 13, 0), m_nErrorBarFlags(BAR_DEFAULT)
{
    m_nSeriesType = TYPE_RANGE;
}

CZaraBaseChartImpl* CZaraChartErrorBarsSeries::CreateChartImpl(int /*nCategory*/)
{
    // The series owns one implementation at a time, so a pointer returned by an earlier call is
    // dead after this one.
    delete m_pChartImpl;
    m_pChartImpl = new CZaraLineChartImpl(m_pChart);
    return m_pChartImpl;
}

// Without a parent, or with an index outside 0 .. count - 1, the result is a default-constructed
// value. The two ends come from the base class because this series stores them; a request for X,
// say, goes on to the parent.
CZaraChartValue CZaraChartErrorBarsSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    if (m_pParentSeries == NULL || nIndex < 0 || nIndex >= GetDataPointCount())
        return CZaraChartValue();
    if (nComponent == CZaraChartValue::COMPONENT_Y || nComponent == CZaraChartValue::COMPONENT_SIZE)
        return CZaraChartSeries::GetDataPointValue(nIndex, nComponent);
    return m_pParentSeries->GetErrorBarValue(nIndex, nComponent);
}

// The value passed in is only a gate: when it is NaN, infinite, or empty while m_nEmptyValueMode
// is not 0, nothing happens, but its number never enters the range. Ends of 8 and 12 with both end
// flags set widen Y by 8 and 12, whatever the value says.
void CZaraChartErrorBarsSeries::UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex)
{
    if (std::isnan(value.GetValue()) || std::isinf(value.GetValue()) || GetChartImpl() == NULL)
        return;
    if (value.IsEmpty() && m_nEmptyValueMode != 0)
        return;
    const BOOL bEnds = (m_nErrorBarFlags & (BAR_FIRST_END | BAR_SECOND_END)) != 0;
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    // With no end drawn, no point at the index or a component other than Y, the parent's error bar
    // value widens the range of the component asked for.
    if (!bEnds || pPoint == NULL || nComponent != CZaraChartValue::COMPONENT_Y) {
        if (m_pParentSeries != NULL)
            UpdateMinMaxSimple(m_pParentSeries->GetErrorBarValue(nIndex, nComponent).GetValue(), nComponent, nIndex);
        return;
    }
    // The second end is stored as a size but is a Y coordinate, so both ends widen the Y range.
    for (const auto& end : {std::make_pair(BAR_FIRST_END, CZaraChartValue::COMPONENT_Y),
                            std::make_pair(BAR_SECOND_END, CZaraChartValue::COMPONENT_SIZE)}) {
        const CZaraChartValue v = pPoint->GetComponentValue(end.second);
        if ((m_nErrorBarFlags & end.first) != 0 && !v.IsEmpty())
            UpdateMinMaxSimple(v.GetValue(), CZaraChartValue::COMPONENT_Y, nIndex);
    }
}

void CZaraChartErrorBarsSeries::WidenRangeByEnds()
{
    // The 0.0 only has to pass the finite test in UpdateMinMaxValues; the numbers that count are
    // read from each point.
    for (int i = 0; i < GetDataPointCount(); i++)
        UpdateMinMaxValues(CZaraChartValue(0.0), CZaraChartValue::COMPONENT_Y, i);
}

void CZaraChartErrorBarsSeries::CalcScreenPositions(CZaraGraphicsManager* /*pGM*/,
                                                    const CZaraRect& /*rectDiagram*/)
{
    if (m_pParentSeries == NULL || m_pChart == NULL || GetRelatedAxis(AXIS_X) == NULL ||
        GetRelatedAxis(AXIS_Y) == NULL)
        return;
    int nFirst = 0;
    int nLast = -1;
    GetVisibleWindow(nFirst, nLast);
    // A visible window of 3 .. 20 over ten points becomes 3 .. 9. With no points the last index is
    // -1 and the loop does not run.
    nLast = std::min(nLast, GetDataPointCount() - 1);
    for (int i = std::max(nFirst, 0); i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        // Old positions go before the checks below, so a point that has become hidden or empty
        // keeps no bar from an earlier layout.
        pPoint->m_arScreenPoints.RemoveAll();
        // A point the parent does not show gets no bar.
        if (pPoint->m_arComponentValues.IsAllEmpty() || m_pParentSeries->IsDataPointHidden(i))
            continue;
        const CZaraChartValue x = m_pParentSeries->GetErrorBarDisplayValue(i, CZaraChartValue::COMPONENT_X);
        const auto place = [&](int nFlag, int nComponent, int nScreenPoint) {
            const CZaraChartValue end = GetDataPointDisplayValue(i, nComponent);
            if ((m_nErrorBarFlags & nFlag) == 0 || end.IsEmpty())
                return;
            CZaraChartValueArray values;
            values.SetAt(end, CZaraChartValue::COMPONENT_Y);
            values.SetAt(x, CZaraChartValue::COMPONENT_X);
            BOOL bEmpty = FALSE;
            // The entry number is fixed per end. With only the second end drawn the array still
            // grows to two entries, and entry 0 holds no placed end, so readers must look at the
            // flags.
            pPoint->m_arScreenPoints.SetAtGrow(nScreenPoint,
                                               m_pChart->ChartValuesToScreenPoint(values, i, bEmpty, m_pParentSeries));
        };
        place(BAR_FIRST_END, CZaraChartValue::COMPONENT_Y, 0);
        place(BAR_SECOND_END, CZaraChartValue::COMPONENT_SIZE, 1);
    }
}

void CZaraChartErrorBarsSeries::ClearScreenPositions()
{
    // The common base lies outside the indexed points, so the loop below would not reach it.
    m_dataPointCommonBase.m_arScreenPoints.RemoveAll();
    for (int i = 0; i < GetDataPointCount(); i++) {
        if (CZaraChartDataPoint* pPoint = GetDataPointAt(i))
            pPoint->m_arScreenPoints.RemoveAll();
    }
}

void CZaraChartErrorBarsSeries::ApplyAnimationProgress(double dblProgress, BOOL bFinished)
{
    if (m_pParentSeries == NULL)
        return;
    const auto scale = [&](CZaraChartDataPoint* pPoint, int nComponent) {
        // A component of -1, one beyond the array or an empty value stays as it is.
        if (nComponent < 0 || nComponent >= pPoint->m_arDisplayedValues.GetSize() ||
            pPoint->m_arDisplayedValues[nComponent].IsEmpty())
            return;
        pPoint->m_arDisplayedValues.SetAt(
            CZaraChartValue(pPoint->m_arDisplayedValues[nComponent].GetValue() * dblProgress), nComponent);
    };
    // The bars grow with their parent: without a component of their own they take its.
    const int nComponent = m_nAnimatedComponent >= 0 ? m_nAnimatedComponent : m_pParentSeries->m_nAnimatedComponent;
    for (int i = 0; i < GetDataPointCount(); i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        // The displayed values are dropped at the end, so no scaled copy outlives the animation.
        if (bFinished) {
            pPoint->m_arDisplayedValues.RemoveAll();
            continue;
        }
        if (pPoint->m_arComponentValues.IsAllEmpty())
            continue;
        // Each step starts again from the stored values, so the progress does not compound: an end
        // of 8 shows as 4 at 0.5 and as 6 at 0.75, not as 3.
        pPoint->m_arDisplayedValues.Copy(pPoint->m_arComponentValues);
        // Since both ends are Y values, an animated Y scales each drawn end; another component is
        // scaled alone.
        if (nComponent != CZaraChartValue::COMPONENT_Y) {
            scale(pPoint, nComponent);
            continue;
        }
        if ((m_nErrorBarFlags & BAR_FIRST_END) != 0)
            scale(pPoint, CZaraChartValue::COMPONENT_Y);
        if ((m_nErrorBarFlags & BAR_SECOND_END) != 0)
            scale(pPoint, CZaraChartValue::COMPONENT_SIZE);
    }
    // The parent's step leaves the chart alone; the ends moved, so the
    // chart lays them out again, after the last step too.
    if (m_pChart != NULL)
        m_pChart->SetDirty(TRUE, TRUE);
}
