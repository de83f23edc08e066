#include "CZaraChartAxisPolarX.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisPolarX, CZaraChartAxisX)

CZaraChartAxisPolarX::CZaraChartAxisPolarX(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxisX(nAxisID, nPositionCode, pChart)
{
    InitializeDefaults();
}
