#include "CZaraChartAxisX.h"

#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisX, CZaraChartAxis)

CZaraChartAxisX::CZaraChartAxisX(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxis(nAxisID, nPositionCode, pChart)
{
    InitializeDefaults();
}

CZaraChartAxis* CZaraChartAxisX::GetOppositeAxis() const
{
    if (m_pChart == NULL)
        return NULL;
    return m_pChart->GetChartAxis(m_nPositionCode == POSITION_PRIMARY_HORIZONTAL
                                      ? CZaraChartVisualObject::AXIS_SECONDARY_X
                                      : CZaraChartVisualObject::AXIS_PRIMARY_X);
}

CZaraChartAxis* CZaraChartAxisX::GetPerpendicularAxis() const
{
    if (m_pPerpendicularAxis != NULL)
        return m_pPerpendicularAxis;
    if (m_pChart == NULL)
        return NULL;
    return m_pChart->GetChartAxis(m_nPositionCode == POSITION_SECONDARY_HORIZONTAL
                                      ? CZaraChartVisualObject::AXIS_SECONDARY_Y
                                      : CZaraChartVisualObject::AXIS_PRIMARY_Y);
}

void CZaraChartAxisX::GetPerpendicularAxes(CZaraChartAxis*& pFirst, CZaraChartAxis*& pSecond) const
{
    if (m_pChart == NULL)
        return;
    pFirst = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pSecond = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_SECONDARY_Y);
}
