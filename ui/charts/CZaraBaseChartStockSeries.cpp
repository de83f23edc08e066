/*
 * Serves the prices of a stock chart either from ordinary data points or, in record mode, from one
 * array of records held by the main series. The count, value and point queries first ask
 * IsStockRecordMode, which a child passes on to its parent, and fall back to the multi-series
 * versions when it is off. In record mode a child stores no prices: it picks its own field out of
 * the shared record. Data points do not exist then, so GetDataPointAt builds one on request.
 */
#include "CZaraBaseChartStockSeries.h"

#include "CZaraChartStockSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraStockChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraBaseChartStockSeries, CZaraBaseChartMultiSeries)

CZaraBaseChartStockSeries::CZaraBaseChartStockSeries(CZaraChartVisualObject* pChart, int nStockKind)
    : CZaraBaseChartMultiSeries(pChart, 12, 0), m_nStockKind(nStockKind)
{
    // Every stock series draws through a stock implementation of its own.
    m_pChartImpl = new CZaraStockChartImpl(pChart);
}

// Outside record mode a default record comes back whatever the index. In record mode an index out
// of range throws, so callers that cannot rule one out must check first, as GetDataPointValue
// does.
CZaraChartStockData CZaraBaseChartStockSeries::GetStockData(int nIndex)
{
    if (IsStockRecordMode()) {
        CArray<CZaraChartStockData, const CZaraChartStockData&>& records = GetStockDataArray();
        if (nIndex < 0 || nIndex >= records.GetSize())
            AfxThrowInvalidArgException();
        return records[nIndex];
    }
    return CZaraChartStockData();
}

CArray<CZaraChartStockData, const CZaraChartStockData&>& CZaraBaseChartStockSeries::GetStockDataArray()
{
    return m_pStockParent != NULL ? m_pStockParent->m_arStockRecords : m_arStockRecords;
}

BOOL CZaraBaseChartStockSeries::IsStockRecordMode() const
{
    // A child goes by its parent alone; its own flag and records play no part.
    if (m_pStockParent != NULL)
        return m_pStockParent->IsStockRecordMode();
    // An empty array switches the mode off, so a main series without records answers from its
    // ordinary points.
    return m_bIsStockMain && m_arStockRecords.GetSize() > 0;
}

int CZaraBaseChartStockSeries::GetDataPointCount() const
{
    if (!IsStockRecordMode())
        return CZaraBaseChartMultiSeries::GetDataPointCount();
    const CZaraBaseChartStockSeries* pMain = m_pStockParent != NULL ? m_pStockParent : this;
    return static_cast<int>(pMain->m_arStockRecords.GetSize());
}

CZaraChartValue CZaraBaseChartStockSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    if (!IsStockRecordMode())
        return CZaraBaseChartMultiSeries::GetDataPointValue(nIndex, nComponent);
    const CZaraBaseChartStockSeries* pMain = m_pStockParent != NULL ? m_pStockParent : this;
    // This check keeps a bad index from reaching the throw in GetStockData; the caller gets an
    // empty value instead.
    if (nIndex < 0 || nIndex >= pMain->m_arStockRecords.GetSize())
        return CZaraChartValue();
    // Through the virtual fetch, so a series that supplies its own records is read.
    const CZaraChartStockData record = const_cast<CZaraBaseChartStockSeries*>(pMain)->GetStockData(nIndex);
    // X is answered before the test for an empty record, so such a record keeps its place on the
    // axis while its price reads as empty.
    if (nComponent == CZaraChartValue::COMPONENT_X)
        return CZaraChartValue(record.m_dblX);
    if (record.IsEmpty())
        return CZaraChartValue();
    // The component asked for no longer matters here: anything but X gives the price this series
    // carries. For a record with high 12 and low 9, the PRICE_HIGH child answers 12 and the
    // PRICE_LOW child 9.
    switch (m_nPriceComponent) {
    case PRICE_OPEN:
        return CZaraChartValue(record.m_dblOpen);
    case PRICE_HIGH:
        return CZaraChartValue(record.m_dblHigh);
    case PRICE_LOW:
        return CZaraChartValue(record.m_dblLow);
    case PRICE_CLOSE:
        return CZaraChartValue(record.m_dblClose);
    default:
        return CZaraChartValue();
    }
}

// In record mode the pointer leads to the same scratch point on each call, so a caller must take
// what it needs before asking for another index, and must not delete it.
CZaraChartDataPoint* CZaraBaseChartStockSeries::GetDataPointAt(int nIndex) const
{
    if (!IsStockRecordMode())
        return CZaraBaseChartMultiSeries::GetDataPointAt(nIndex);
    if (nIndex < 0 || nIndex >= GetDataPointCount())
        return NULL;
    // Positions are not stored in record mode: the scratch point gets them afresh.
    CZaraChartDataPoint& point = m_scratchPoint;
    // Without clearing, values of the previous index would linger and the screen points would pile
    // up, since the new one is appended.
    point.m_arComponentValues.RemoveAll();
    point.m_arDisplayedValues.RemoveAll();
    point.m_arScreenPoints.RemoveAll();
    const CZaraChartValue y = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y);
    const CZaraChartValue x = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_X);
    point.m_arComponentValues.SetAtGrow(CZaraChartValue::COMPONENT_Y, y);
    point.m_arComponentValues.SetAtGrow(CZaraChartValue::COMPONENT_X, x);
    // The conversion reads the component values, so they have to be filled in by now. A position
    // reported as outside is dropped, which leaves the point with no screen position.
    if (m_pChart != NULL) {
        BOOL bOutside = FALSE;
        const CZaraPoint pt = m_pChart->ChartValuesToScreenPoint(point.m_arComponentValues, nIndex, bOutside,
                                                                 const_cast<CZaraBaseChartStockSeries*>(this));
        if (!bOutside)
            point.m_arScreenPoints.Add(pt);
    }
    return &point;
}
