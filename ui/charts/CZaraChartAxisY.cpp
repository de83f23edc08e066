#include "CZaraChartAxisY.h"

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
