// The value range an axis has to show, from the series bound to it.

#include <cfloat>

#include "CZaraChartAxis.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"

// Works out the span of values the axis has to cover and stores it in m_dblMinValue and
// m_dblMaxValue. An axis with an indexed series takes the span from the point count; otherwise the
// extents of the visible series bound to it are merged. The chart's OnGetAxisRange may then
// replace the result, and a fixed end keeps its stored value unless that hook answers. When no
// visible series is bound, the scale of the opposite axis is copied as it stands at that moment.
// That case also returns FALSE, so FALSE does not mean that nothing was changed.
BOOL CZaraChartAxis::CalcMinMaxValues()
{
    if (m_pChart == NULL || m_pChart->GetSeriesCountOfKind(NULL) == 0)
        return FALSE;
    CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    if (pPerpendicular == NULL)
        return FALSE;

    BOOL bFound = FALSE;
    // Counts visible bound series even when they hold no values, while bFound tells whether a
    // range was found. An axis whose series are all empty therefore keeps its own scale instead of
    // copying the opposite one.
    int nBound = 0;
    double dblMin = 0.0;
    double dblMax = 0.0;
    m_dblSmallestInterval = DBL_MAX;

    if (IsIndexedMode()) {
        dblMin = 0.0;
        // Positions count from zero: 10 points run from 0 to 9, and a margin of 5 moves the end to
        // 14.
        dblMax = m_pIndexedSeries->GetDataPointCount() - 1;
        // Room after the last point (a stock chart's next days); a history
        // window keeps its own extent.
        if (!m_pIndexedSeries->IsHistoryMode())
            dblMax += m_pIndexedSeries->m_nIndexMargin;
        m_dblSmallestInterval = 1.0;
        bFound = TRUE;
        nBound = 1;
    } else {
        const BOOL bRefresh = pPerpendicular->IsIndexedMode() && pPerpendicular->m_bFixedIntervalMode;
        const int nComponent = GetComponentIndex();
        for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
            CZaraChartSeries* pSeries = m_pChart->GetSeriesAt(i);
            if (pSeries == NULL || !pSeries->IsVisible())
                continue;
            const CZaraChartAxis* pThis = this;
            if (pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) != pThis &&
                pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y) != pThis &&
                pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Z) != pThis)
                continue;
            if (bRefresh)
                pSeries->RecalcMinMaxValues();
            const CZaraChartValue valueMin = pSeries->GetMinValue(nComponent);
            const CZaraChartValue valueMax = pSeries->GetMaxValue(nComponent);
            nBound++;
            if (valueMin.IsEmpty() || valueMax.IsEmpty())
                continue;
            // The first series with values sets both ends. Merging it with the initial zeros would
            // turn 40 to 60 into 0 to 60.
            if (!bFound) {
                dblMin = valueMin.GetValue();
                dblMax = valueMax.GetValue();
                bFound = TRUE;
            } else {
                dblMin = valueMin.GetValue() < dblMin ? valueMin.GetValue() : dblMin;
                dblMax = valueMax.GetValue() > dblMax ? valueMax.GetValue() : dblMax;
            }
            if (pSeries->GetMinXStep() < m_dblSmallestInterval)
                m_dblSmallestInterval = pSeries->GetMinXStep();
        }
    }

    if (nBound > 0)
        m_bScaleFromOpposite = FALSE;

    // The hook works on copies, so whatever it writes is dropped when it returns FALSE.
    double dblHookMin = dblMin;
    double dblHookMax = dblMax;
    if (m_pChart->OnGetAxisRange(this, dblHookMin, dblHookMax)) {
        m_dblMinValue = dblHookMin;
        m_dblMaxValue = dblHookMax;
        return TRUE;
    }
    if (bFound) {
        if (!IsFixedMinimumDisplayValue())
            m_dblMinValue = dblMin;
        if (!IsFixedMaximumDisplayValue())
            m_dblMaxValue = dblMax;
        return TRUE;
    }

    CZaraChartAxis* pOpposite = GetOppositeAxis();
    if (nBound == 0 && pOpposite != NULL) {
        m_dblMinValue = pOpposite->m_dblMinValue;
        m_dblMaxValue = pOpposite->m_dblMaxValue;
        m_dblMinDisplayedValue = pOpposite->m_dblMinDisplayedValue;
        m_dblMaxDisplayedValue = pOpposite->m_dblMaxDisplayedValue;
        m_dblMajorUnit = pOpposite->m_dblMajorUnit;
        m_dblMinorUnit = pOpposite->m_dblMinorUnit;
        m_dblMajorUnitStep = pOpposite->m_dblMajorUnitStep;
        m_bNoZeroAnchoring = pOpposite->m_bNoZeroAnchoring;
        m_nRequestedIntervalCount = pOpposite->m_nRequestedIntervalCount;
        m_nIntervalWidth = pOpposite->m_nIntervalWidth;
        m_nIntervalCount = pOpposite->m_nIntervalCount;
        m_bDataBetweenTickMarks = pOpposite->IsDisplayDataBetweenTickMarks();
        m_bFixedDisplayRange = pOpposite->IsFixedDisplayRange();
        m_bFixedMinimum = pOpposite->IsFixedMinimumDisplayValue();
        m_bFixedMaximum = pOpposite->IsFixedMaximumDisplayValue();
        m_bLabelsStartUnitEarly = pOpposite->m_bLabelsStartUnitEarly;
        m_bDateValues = pOpposite->m_bDateValues;
        m_strCustomFormat = pOpposite->m_strCustomFormat;
        // From here on CalcNumberOfIntervals asks the opposite axis for its count, until a visible
        // series is bound again.
        m_bScaleFromOpposite = TRUE;
    }
    return FALSE;
}
