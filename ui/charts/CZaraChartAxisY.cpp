#include "CZaraChartAxisY.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisY, CZaraChartAxis)

CZaraChartAxisY::CZaraChartAxisY(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxis(nAxisID, nPositionCode, pChart)
{
    InitializeDefaults();
}
