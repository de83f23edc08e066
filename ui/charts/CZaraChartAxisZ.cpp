/*
 * Lays the series of a chart out along its depth, one position per series or per stack group, and
 * labels the positions. CalcMinMaxValues first detects whether this is a value axis, then takes
 * the base range, and finally widens maximum and interval count until the scanned rows fit. It
 * calls the general axis base directly, passing over the X axis version. When the chart's
 * Resolve3DDiagramFlag is set, the depth shrinks to a single interval without label space, and the
 * axis is not visible.
 */
#include "CZaraChartAxisZ.h"

#include <cmath>

#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "ZaraChartGlobals.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisZ, CZaraChartAxis)

CZaraChartAxisZ::CZaraChartAxisZ(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxisX(nAxisID, nPositionCode, pChart), m_bSeriesNamesAsLabels(TRUE)
{
    // The X constructor has already run with its own InitializeDefaults, since virtual calls do
    // not reach a derived class during base construction. This call adds the depth settings on
    // top.
    InitializeDefaults();
}

void CZaraChartAxisZ::InitializeDefaults()
{
    m_nCrossType = CROSS_AS_3D;
    m_bSeriesNamesAsLabels = TRUE;
}

CZaraChartAxis* CZaraChartAxisZ::GetPerpendicularAxis() const
{
    if (m_pPerpendicularAxis != NULL)
        return m_pPerpendicularAxis;
    if (m_pChart == NULL)
        return NULL;
    return m_pChart->GetChartAxis(m_nPositionCode == POSITION_SECONDARY_DEPTH ? CZaraChartVisualObject::AXIS_SECONDARY_Y
                                                                              : CZaraChartVisualObject::AXIS_PRIMARY_Y);
}

BOOL CZaraChartAxisZ::IsAxisVisible() const
{
    return CZaraChartAxis::IsAxisVisible() && m_pChart->IsChart3D() && !m_pChart->Resolve3DDiagramFlag();
}

BOOL CZaraChartAxisZ::CalcMinMaxValues()
{
    if (m_pChart == NULL)
        return FALSE;
    if (m_pChart->Resolve3DDiagramFlag()) {
        // The depth is a plain 0..1 here, but an end that was fixed keeps its value.
        if (!IsFixedMinimumDisplayValue())
            m_dblMinValue = 0.0;
        if (!IsFixedMaximumDisplayValue())
            m_dblMaxValue = 1.0;
        m_nRequestedIntervalCount = 1;
        return TRUE;
    }
    // Has to come before SetNeutralRange and the tests below, which depend on m_bValueAxis.
    DetectValueAxis();
    SetNeutralRange();
    const BOOL bResult = CZaraChartAxis::CalcMinMaxValues();
    // Category positions count from 1, so a calculated minimum above that is pulled back to keep
    // the first row in view.
    if (bResult && !IsFixedDisplayRange() && !IsValueAxis() && !IsFixedMinimumDisplayValue() &&
        m_dblMinValue > 1.0)
        m_dblMinValue = 1.0;

    int c = 0;
    int nLargestGroup = 0;
    BOOL bStacked = FALSE;
    ScanBoundSeries(c, nLargestGroup, bStacked);
    // Series of one stack group share a depth row. Group numbers count from 0, so a largest group
    // of 2 means three rows.
    if (bStacked && !IsValueAxis())
        c = nLargestGroup + 1;
    if (!IsFixedDisplayRange() && !IsValueAxis()) {
        if (!IsFixedMaximumDisplayValue() && c > m_dblMaxValue)
            m_dblMaxValue = c;
        if (c > m_nRequestedIntervalCount)
            m_nRequestedIntervalCount = c;
    }
    if (IsValueAxis() && IsAtMostTwo(m_nRequestedIntervalCount))
        m_nRequestedIntervalCount = NO_INTERVAL_LIMIT;
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    // The perpendicular axis crosses at a set value, and the range is stretched to contain that
    // value. This applies even to a fixed end.
    if (pPerpendicular != NULL && pPerpendicular->GetCrossType() == CROSS_VALUE && !IsChart3D()) {
        m_dblMinValue = std::fmin(m_dblMinValue, pPerpendicular->m_dblCrossValue);
        m_dblMaxValue = std::fmax(m_dblMaxValue, pPerpendicular->m_dblCrossValue);
    }
    // Data between tick marks needs one interval more than there are rows: three rows give a
    // maximum of at least 4.
    if (IsDisplayDataBetweenTickMarks()) {
        m_nRequestedIntervalCount++;
        if (!IsFixedMaximumDisplayValue() && c + 1 > m_dblMaxValue)
            m_dblMaxValue = c + 1;
        return TRUE;
    }
    if (IsValueAxis())
        return TRUE;
    if (!IsFixedMaximumDisplayValue() && c > m_dblMaxValue)
        m_dblMaxValue = c;
    return TRUE;
}

void CZaraChartAxisZ::CalcMaxLabelSize(CZaraGraphicsManager* pGM)
{
    m_sizeMaxLabel = CZaraSize();
    if (m_pChart != NULL && m_pChart->Resolve3DDiagramFlag())
        return;
    CZaraChartAxis::CalcMaxLabelSize(pGM);
}

void CZaraChartAxisZ::GetDisplayedLabel(double dblValue, CString& strText) const
{
    strText.Empty();
    if (m_pChart == NULL)
        return;
    if (m_pChart->OnGetDisplayedLabel(const_cast<CZaraChartAxisZ*>(this), dblValue, strText))
        return;
    if (!IsValueAxis() && m_bSeriesNamesAsLabels) {
        // Position 1 belongs to the series at index 0, hence the subtraction.
        const CZaraChartSeries* pSeries = m_pChart->GetSeriesAt(zara::chart::ClampedInt(dblValue - 1.0));
        if (pSeries != NULL) {
            if (!m_bThumbnailMode)
                strText = pSeries->GetName();
            // A series that was found ends the search even in thumbnail mode, where the label
            // stays empty instead of falling back to a number.
            return;
        }
    }
    CZaraChartAxis::GetDisplayedLabel(dblValue, strText);
}
