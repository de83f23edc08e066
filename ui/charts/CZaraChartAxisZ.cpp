#include "CZaraChartAxisZ.h"

#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisZ, CZaraChartAxis)

CZaraChartAxisZ::CZaraChartAxisZ(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxisX(nAxisID, nPositionCode, pChart)
{
    InitializeDefaults();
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
