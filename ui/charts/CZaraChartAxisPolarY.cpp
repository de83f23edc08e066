#include "CZaraChartAxisPolarY.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisPolarY, CZaraChartAxisY)

CZaraChartAxisPolarY::CZaraChartAxisPolarY(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxisY(nAxisID, nPositionCode, pChart)
{
    InitializeDefaults();
}
