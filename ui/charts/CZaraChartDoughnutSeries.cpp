/*
 * Gives each ring of a nested doughnut its own outer radius and hole, so that the rings share the
 * band between the common hole and the edge. GetHolePercent and AdjustRingRadii split the band
 * alike and must change together.
 */
#include "CZaraChartDoughnutSeries.h"

#include <algorithm>

#include "CZaraChartVisualObject.h"
#include "CZaraDoughnutChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraChartDoughnutSeries, CZaraChartPieSeries)

CZaraChartDoughnutSeries::CZaraChartDoughnutSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartPieSeries(pChart, nCategory)
{
}

BOOL CZaraChartDoughnutSeries::IsNestedDoughnut() const
{
    const CZaraDoughnutChartImpl* pImpl = DYNAMIC_DOWNCAST(CZaraDoughnutChartImpl, m_pChartImpl);
    return pImpl != NULL && pImpl->IsNested();
}

int CZaraChartDoughnutSeries::GetHolePercent() const
{
    // A hole below 0 is no hole; below 0 the rings' own holes would divide
    // by nothing or less.
    const int nHole = std::max(m_nHolePercent, 0);
    if (!IsNestedDoughnut() || m_pChart == NULL || nHole >= 100 || m_pChart->GetSeriesCount(FALSE) <= 1)
        return nHole;
    const int n = m_pChart->GetSeriesCount(FALSE);
    const int k = m_pChart->FindSeries(this);
    // Not one of the chart's rings: the common hole.
    if (k < 0)
        return nHole;
    // x is one ring's share of the full radius. With a hole of 50 and two rings x is 0.25: ring 0
    // ends at 0.75, so its hole is 67 percent, and ring 1's is 75.
    const double x = (100 - nHole) * 0.01 / n;
    return static_cast<int>((1.0 - x / (1.0 - x * (n - k - 1))) * 100.0 + 0.5);
}

void CZaraChartDoughnutSeries::AdjustRingRadii(double& rx, double& ry) const
{
    const int nHole = std::max(m_nHolePercent, 0);
    if (!IsNestedDoughnut() || m_pChart == NULL || nHole >= 100)
        return;
    const int n = m_pChart->GetSeriesCount(FALSE);
    if (n < 2)
        return;
    // d counts the rings outside this one; the last keeps the full radius.
    const int d = n - m_pChart->FindSeries(this) - 1;
    const double e = (100 - nHole) * 0.01;
    rx -= d * rx * e / n;
    ry -= d * ry * e / n;
}
