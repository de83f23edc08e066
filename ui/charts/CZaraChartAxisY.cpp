/*
 * Gives a chart's value direction its range, its interval counts, its labels and its links to the
 * other axes. CalcMinMaxValues settles m_dblMinValue and m_dblMaxValue, and the interval methods
 * may divide that span by a unit, so such a count is only as current as the last range.
 * Neighbouring axes are looked up in m_pChart by position code, primary with primary and secondary
 * with secondary. Label text is asked of the chart first and of the base class only if the chart
 * supplies none.
 */
#include "CZaraChartAxisY.h"

#include <cmath>

#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "ZaraChartGlobals.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisY, CZaraChartAxis)

CZaraChartAxisY::CZaraChartAxisY(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxis(nAxisID, nPositionCode, pChart)
{
    // A virtual call made in a constructor runs this class's version, so a class derived from this
    // one has to set its own defaults itself.
    InitializeDefaults();
}

void CZaraChartAxisY::InitializeDefaults()
{
    CZaraChartAxis::InitializeDefaults();
    m_nMinorCount = 5;
    m_nRequestedIntervalCount = 9;
}

CZaraChartAxis* CZaraChartAxisY::GetOppositeAxis() const
{
    if (m_pChart == NULL)
        return NULL;
    return m_pChart->GetChartAxis(m_nPositionCode == POSITION_PRIMARY_VERTICAL ? CZaraChartVisualObject::AXIS_SECONDARY_Y
                                                                               : CZaraChartVisualObject::AXIS_PRIMARY_Y);
}

CZaraChartAxis* CZaraChartAxisY::GetPerpendicularAxis() const
{
    // An axis assigned explicitly wins over the one found by position, and works without a chart.
    if (m_pPerpendicularAxis != NULL)
        return m_pPerpendicularAxis;
    if (m_pChart == NULL)
        return NULL;
    return m_pChart->GetChartAxis(m_nPositionCode == POSITION_SECONDARY_VERTICAL
                                      ? CZaraChartVisualObject::AXIS_SECONDARY_X
                                      : CZaraChartVisualObject::AXIS_PRIMARY_X);
}

void CZaraChartAxisY::GetPerpendicularAxes(CZaraChartAxis*& pFirst, CZaraChartAxis*& pSecond) const
{
    // The two outputs stay untouched without a chart, so the caller has to initialise them.
    if (m_pChart == NULL)
        return;
    pFirst = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
    pSecond = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_SECONDARY_X);
}

int CZaraChartAxisY::GetDefaultIntervalCount() const
{
    // A set interval width takes precedence over the unit step: an axis 400 long with a width of
    // 50 asks for 400 / 50 + 2 = 10 intervals. The requested count is used only when both are 0.
    if (m_nIntervalWidth != 0)
        return IntervalCountOf(GetAxisSize(FALSE) / m_nIntervalWidth + 2.0);
    if (m_dblMajorUnitStep != 0.0)
        return IntervalCountOf((m_dblMaxValue - m_dblMinValue) / m_dblMajorUnitStep + 2.0);
    return m_nRequestedIntervalCount;
}

// A fixed major unit decides the count alone and nRequestedCount is then ignored: 0..100 in units
// of 10 gives 10 + 2 = 12. A unit of 0 cannot divide the range and goes to the base class.
int CZaraChartAxisY::CalcNumberOfIntervals(int nRequestedCount)
{
    // The range shown is this many units: held to the walks' bound it would
    // cut the data off. Nothing walks the count itself.
    if (m_bFixedMajorUnit && m_dblMajorUnit != 0.0)
        return zara::chart::ClampedInt(std::fabs(m_dblMaxValue - m_dblMinValue) / m_dblMajorUnit) + 2;
    return CZaraChartAxis::CalcNumberOfIntervals(nRequestedCount);
}

BOOL CZaraChartAxisY::CalcMinMaxValues()
{
    BOOL bPercent = FALSE;
    for (int i = 0; m_pChart != NULL && i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CZaraChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        if (pSeries != NULL && pSeries->IsVisible() && pSeries->GetSeriesType() == CZaraChartSeries::TYPE_STACKED100)
            bPercent = TRUE;
    }
    // One visible percent-stacked series is enough to put the whole axis under the percent rules
    // below.
    if (!bPercent)
        return CZaraChartAxis::CalcMinMaxValues();

    ResetFixedRange();
    const BOOL bResult = CZaraChartAxis::CalcMinMaxValues();
    if (!bResult)
        return FALSE;
    const double dblLimit = 100.0 + 1.0 / 8388608.0;  // 100 + 2^-23
    // The small margin lets a sum of shares that rounding has pushed just over 100 still count as
    // 100. A maximum of 92 becomes 100, while 80 and 101 stay as calculated.
    if (m_dblMaxValue > 80.0 && m_dblMaxValue < dblLimit)
        SetFixedMaximumDisplayValue(100.0, FALSE);
    if (m_dblMinValue > -dblLimit && m_dblMinValue < -80.0)
        SetFixedMinimumDisplayValue(-100.0, FALSE);
    // Rounding residue around zero is pinned to an exact 0, so the axis does not begin a hair
    // above or below it.
    if (std::fabs(m_dblMinValue) < 1.0 / 8388608.0)
        SetFixedMinimumDisplayValue(0.0, FALSE);
    return bResult;
}

void CZaraChartAxisY::GetDisplayedLabel(double dblValue, CString& strText) const
{
    strText.Empty();
    if (m_pChart != NULL && m_pChart->OnGetDisplayedLabel(const_cast<CZaraChartAxisY*>(this), dblValue, strText))
        return;
    CZaraChartAxis::GetDisplayedLabel(dblValue, strText);
}
