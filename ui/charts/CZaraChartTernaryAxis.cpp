#include "CZaraChartTernaryAxis.h"

IMPLEMENT_DYNCREATE(CZaraChartTernaryAxis, CZaraChartAxis)

CZaraChartTernaryAxis::CZaraChartTernaryAxis(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxis(nAxisID, nPositionCode, pChart)
{
    InitializeDefaults();
}
