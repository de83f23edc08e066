/*
 * Keeps a formula's source series as plain pointers: a lookup by index or by pointer reports a
 * miss as NULL or -1, and nothing here deletes a series.
 */
#include "CZaraChartBaseFormula.h"

IMPLEMENT_DYNAMIC(CZaraChartBaseFormula, CObject)

CZaraChartSeries* CZaraChartBaseFormula::GetSourceSeries(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arSourceSeries.GetSize())
        return NULL;
    return m_arSourceSeries[nIndex];
}

int CZaraChartBaseFormula::FindSourceSeries(const CZaraChartSeries* pSeries) const
{
    for (INT_PTR i = 0; i < m_arSourceSeries.GetSize(); i++) {
        if (m_arSourceSeries[i] == pSeries)
            return static_cast<int>(i);
    }
    return -1;
}

void CZaraChartBaseFormula::CopyFrom(const CZaraChartBaseFormula& src)
{
    // Without this test the loop below would append to the array it walks, whose size is read
    // again on each pass, and would never end.
    if (this == &src)
        return;
    m_pOwnerSeries = src.m_pOwnerSeries;
    m_dwUserData = src.m_dwUserData;
    for (INT_PTR i = 0; i < src.m_arSourceSeries.GetSize(); i++) {
        if (src.m_arSourceSeries[i] != NULL)
            m_arSourceSeries.Add(src.m_arSourceSeries[i]);
    }
}

void CZaraChartBaseFormula::SetSourceSeries(CZaraChartSeries* pSeries)
{
    m_arSourceSeries.RemoveAll();
    if (pSeries != NULL)
        m_arSourceSeries.Add(pSeries);
}
