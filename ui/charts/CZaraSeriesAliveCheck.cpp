/*
 * Sets up both watches at construction; m_noChart is declared first because m_chart may be built
 * from it.
 */
#include "CZaraSeriesAliveCheck.h"

#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"

CZaraSeriesAliveCheck::CZaraSeriesAliveCheck(CZaraChartSeries& series)
    : m_series(series.GetLifeline()),
      m_chart(series.GetChart() != NULL ? series.GetChart()->GetLifeline() : m_noChart)
{
}
