#include "CZaraChartAxisX.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisX, CZaraChartAxis)

CZaraChartAxisX::CZaraChartAxisX(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxis(nAxisID, nPositionCode, pChart)
{
    InitializeDefaults();
}
