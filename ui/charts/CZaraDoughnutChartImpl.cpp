/*
 * Takes the hole size from a doughnut series and answers 0 for NULL or any other series class.
 */
#include "CZaraDoughnutChartImpl.h"

#include "CZaraChartDoughnutSeries.h"

IMPLEMENT_DYNCREATE(CZaraDoughnutChartImpl, CZaraPieChartImpl)

int CZaraDoughnutChartImpl::GetHolePercent(CZaraChartSeries* pSeries) const
{
    const CZaraChartDoughnutSeries* pDoughnut = DYNAMIC_DOWNCAST(CZaraChartDoughnutSeries, pSeries);
    return pDoughnut != NULL ? pDoughnut->GetHolePercent() : 0;
}
