#include "CZaraChartAxisY.h"

#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisY, CZaraChartAxis)

CZaraChartAxisY::CZaraChartAxisY(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxis(nAxisID, nPositionCode, pChart)
{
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
    if (m_pChart == NULL)
        return;
    pFirst = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
    pSecond = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_SECONDARY_X);
}
