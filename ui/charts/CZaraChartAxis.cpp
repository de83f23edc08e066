#include "CZaraChartAxis.h"

IMPLEMENT_DYNCREATE(CZaraChartAxis, CObject)

CZaraChartAxis::CZaraChartAxis() : CZaraChartAxis(-1, -1, NULL) {}

CZaraChartAxis::CZaraChartAxis(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : m_nAxisID(nAxisID),
      m_nPositionCode(-1),
      m_nCrossType(CROSS_AUTO),
      m_bShowMajorGrid(FALSE),
      m_bLogarithmic(FALSE),
      m_dblMaxDisplayedValue(0.0),
      m_dblMinDisplayedValue(0.0),
      m_pIndexedSeries(NULL),
      m_bIsVertical(FALSE),
      m_bFixedDisplayRange(FALSE),
      m_bFixedMinimum(FALSE),
      m_bFixedMaximum(FALSE),
      m_nFixedIntervalWidth(10),
      m_nLabelStep(1),
      m_bOppositeSide(FALSE),
      m_dblMinValue(0.0),
      m_dblMaxValue(0.0),
      m_bSavedFixedDisplayRange(FALSE),
      m_bSavedFixedMinimum(FALSE),
      m_bSavedFixedMaximum(FALSE),
      m_dblSavedMinValue(0.0),
      m_dblSavedMaxValue(0.0),
      m_dblSavedMinDisplayedValue(0.0),
      m_dblSavedMaxDisplayedValue(0.0),
      m_nSavedFixedIntervalWidth(10),
      m_nSavedLabelStep(1),
      m_bRangeSaved(FALSE),
      m_bEnableZoom(TRUE),
      m_bEnableScroll(TRUE),
      m_dblScrollMin(-DBL_MAX),
      m_dblScrollMax(DBL_MAX),
      m_pChart(pChart)
{
    if (nPositionCode != -1)
        SetAxisDefaultPosition(nPositionCode);
}

void CZaraChartAxis::SetAxisDefaultPosition(int nPositionCode)
{
    if (m_nPositionCode != -1)
        return;
    m_nPositionCode = nPositionCode;
    const BOOL bOpposite = nPositionCode == POSITION_SECONDARY_VERTICAL ||
                           nPositionCode == POSITION_SECONDARY_HORIZONTAL ||
                           nPositionCode == POSITION_SECONDARY_DEPTH;
    m_bOppositeSide = bOpposite;
    m_bShowMajorGrid = !bOpposite;
    m_nCrossType = bOpposite ? CROSS_MAXIMUM : CROSS_AUTO;
    if (nPositionCode == POSITION_DEPTH)
        m_nCrossType = CROSS_MINIMUM;
}

void CZaraChartAxis::InitializeDefaults()
{
    SetVertical(m_nPositionCode == POSITION_PRIMARY_VERTICAL || m_nPositionCode == POSITION_SECONDARY_VERTICAL);
}

void CZaraChartAxis::SaveRangeState()
{
    if (m_bRangeSaved)
        return;
    m_bSavedFixedDisplayRange = IsFixedDisplayRange();
    m_bSavedFixedMinimum = IsFixedMinimumDisplayValue();
    m_bSavedFixedMaximum = IsFixedMaximumDisplayValue();
    m_dblSavedMinValue = m_dblMinValue;
    m_dblSavedMaxValue = m_dblMaxValue;
    m_dblSavedMinDisplayedValue = m_dblMinDisplayedValue;
    m_dblSavedMaxDisplayedValue = m_dblMaxDisplayedValue;
    m_nSavedFixedIntervalWidth = m_nFixedIntervalWidth;
    m_nSavedLabelStep = m_nLabelStep;
    m_bRangeSaved = TRUE;
}

void CZaraChartAxis::RestoreRangeState()
{
    if (!m_bRangeSaved)
        return;
    m_bFixedDisplayRange = m_bSavedFixedDisplayRange;
    m_bFixedMinimum = m_bSavedFixedMinimum;
    m_bFixedMaximum = m_bSavedFixedMaximum;
    m_dblMinValue = m_dblSavedMinValue;
    m_dblMaxValue = m_dblSavedMaxValue;
    m_dblMinDisplayedValue = m_dblSavedMinDisplayedValue;
    m_dblMaxDisplayedValue = m_dblSavedMaxDisplayedValue;
    m_nFixedIntervalWidth = m_nSavedFixedIntervalWidth;
    m_nLabelStep = m_nSavedLabelStep;
    m_bRangeSaved = FALSE;
}

BOOL CZaraChartAxis::SetFixedEnd(double dblValue, BOOL bByZoom, BOOL bMaximum)
{
    if (bByZoom)
        SaveRangeState();
    if (CanScroll()) {
        if (!bMaximum && dblValue < m_dblScrollMin) {
            if (bByZoom)
                dblValue = m_dblScrollMin;
            else
                m_dblScrollMin = dblValue;
        } else if (bMaximum && dblValue > m_dblScrollMax) {
            if (bByZoom)
                dblValue = m_dblScrollMax;
            else
                m_dblScrollMax = dblValue;
        }
    }
    if (bMaximum) {
        m_dblMaxValue = m_dblMaxDisplayedValue = dblValue;
        m_bFixedMaximum = TRUE;
    } else {
        m_dblMinValue = m_dblMinDisplayedValue = dblValue;
        m_bFixedMinimum = TRUE;
    }
    if (m_bFixedMinimum && m_bFixedMaximum) {
        m_bFixedDisplayRange = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CZaraChartAxis::SetFixedMinimumDisplayValue(double dblValue, BOOL bByZoom)
{
    return SetFixedEnd(dblValue, bByZoom, FALSE);
}

BOOL CZaraChartAxis::SetFixedMaximumDisplayValue(double dblValue, BOOL bByZoom)
{
    return SetFixedEnd(dblValue, bByZoom, TRUE);
}
