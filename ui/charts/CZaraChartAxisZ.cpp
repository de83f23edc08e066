#include "CZaraChartAxisZ.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisZ, CZaraChartAxis)

CZaraChartAxisZ::CZaraChartAxisZ(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxisX(nAxisID, nPositionCode, pChart)
{
    InitializeDefaults();
}
