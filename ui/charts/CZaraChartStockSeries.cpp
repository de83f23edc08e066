/*
 * Keeps stock prices either as parallel runs of points, the open prices in this series and the
 * high, low and close prices in its children, or as whole records in one array when the record
 * mode is on. An item is added across the series in one go, so one index means the same item in
 * each of them, and reading a price back relies on that. Axis setup, simple screen positions and
 * scaling start here and go on to the children or the extra formats. The stock kind decides which
 * series gives a point its place on the screen.
 */
#include "CZaraChartStockSeries.h"

#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"
#include "CZaraLocalResource.h"
#include "CZaraSeriesAliveCheck.h"
#include "ZaraChartsResource.h"

IMPLEMENT_DYNCREATE(CZaraChartStockSeries, CZaraBaseChartStockSeries)

CZaraChartStockSeries::CZaraChartStockSeries() : CZaraBaseChartStockSeries(NULL, KIND_BAR)
{
    InitStock();
}

CZaraChartStockSeries::CZaraChartStockSeries(CZaraChartVisualObject* pChart, int nStockKind)
    : CZaraBaseChartStockSeries(pChart, nStockKind)
{
    InitStock();
    // The children have to be added in the order high, low, close, because CHILD_HIGH, CHILD_LOW
    // and CHILD_CLOSE (0, 1, 2) find them by that order. The default constructor adds no children,
    // which is why lookups test for NULL.
    for (int nPrice = PRICE_HIGH; nPrice <= PRICE_CLOSE; nPrice++) {
        CZaraBaseChartStockSeries* pChild = new CZaraBaseChartStockSeries(pChart, nStockKind);
        pChild->m_nPriceComponent = nPrice;
        pChild->m_pStockParent = this;
        AddChildSeries(pChild);
    }
    SetEmptyValueModeAll(1, FALSE);
}

void CZaraChartStockSeries::InitStock()
{
    m_nPriceComponent = PRICE_OPEN;
    m_bFullSeriesMode = TRUE;
    m_bIsStockMain = TRUE;
    // Narrower intervals than other series: an item needs little room.
    m_nIndexIntervalWidth = 16;
    m_nIndexLabelsPerInterval = 1;
    m_nIndexMargin = 2;
}

CZaraBaseChartStockSeries* CZaraChartStockSeries::GetChildStockSeries(int nIndex) const
{
    return DYNAMIC_DOWNCAST(CZaraBaseChartStockSeries, GetChildSeries(nIndex));
}

int CZaraChartStockSeries::AddStockData(const CZaraChartStockData& data)
{
    // A record holds the whole item, so the children get nothing and the returned index is the
    // record's place in the array.
    if (IsStockRecordMode())
        return static_cast<int>(m_arStockRecords.Add(data));
    // Same order as the CHILD_ indexes, so prices[i] belongs to child i. For an item with open 10,
    // high 12, low 9 and close 11 the children get 12, 9 and 11, and this series gets 10.
    const double prices[] = {data.m_dblHigh, data.m_dblLow, data.m_dblClose};
    for (int i = 0; i < 3; i++) {
        CZaraChartSeries* pChild = GetChildSeries(i);
        if (pChild != NULL) {
            CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(prices[i]);
            // The X value is repeated in the child's point, so that the child can place it without
            // asking the main series.
            pPoint->SetComponentValue(data.m_dblX, CZaraChartValue::COMPONENT_X);
            pChild->AddDataPoint(pPoint);
        }
    }
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(data.m_dblOpen);
    pPoint->SetComponentValue(data.m_dblX, CZaraChartValue::COMPONENT_X);
    return AddDataPoint(pPoint);
}

CZaraChartStockData CZaraChartStockSeries::GetStockData(int nIndex)
{
    if (IsStockRecordMode() || !m_bIsStockMain)
        return CZaraBaseChartStockSeries::GetStockData(nIndex);
    // A missing child reads as 0.0, the same number an unset price has in a record.
    const auto price = [&](const CZaraChartSeries* pSeries) {
        return pSeries != NULL ? pSeries->GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y).GetValue() : 0.0;
    };
    CZaraChartStockData data(price(this), price(GetChildSeries(CHILD_HIGH)), price(GetChildSeries(CHILD_LOW)),
                             price(GetChildSeries(CHILD_CLOSE)));
    data.m_dblX = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_X).GetValue();
    return data;
}

CZaraChartValue CZaraChartStockSeries::GetCustomValue(int nIndex)
{
    return m_pfnCustomValue != NULL ? m_pfnCustomValue(nIndex, this) : CZaraChartValue();
}

BOOL CZaraChartStockSeries::CalcScreenPositionsIfNeeded(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (IsStockRecordMode())
        return TRUE;
    if (m_pChart == NULL)
        return FALSE;
    CalcScreenPositionsSimple(pGM, rectDiagram);
    for (int i = 0; i < GetChildSeriesCount(); i++) {
        if (CZaraChartSeries* pChild = GetChildSeries(i))
            pChild->CalcScreenPositionsSimple(pGM, rectDiagram);
    }
    return TRUE;
}

void CZaraChartStockSeries::RecalcMinMaxValues()
{
    if (!m_bIsStockMain)
        return;
    // The reset of this pass empties the children's ranges too; refilled
    // here, they join the range with their prices and not with stale or
    // empty numbers.
    CZaraBaseChartStockSeries::RecalcMinMaxValues();
    // Low and high enclose open and close, so two prices are enough. With an empty value mode
    // other than 0, a price of exactly 0 counts as missing; taken in, one gap would stretch the
    // range down to 0.
    for (int i = GetFirstVisibleIndex(); i <= GetLastVisibleIndex() && i < GetDataPointCount(); i++) {
        const CZaraChartStockData data = GetStockData(i);
        if (data.m_dblLow != 0.0 || m_nEmptyValueMode == 0)
            UpdateMinMaxSimple(data.m_dblLow, CZaraChartValue::COMPONENT_Y, i);
        if (data.m_dblHigh != 0.0 || m_nEmptyValueMode == 0)
            UpdateMinMaxSimple(data.m_dblHigh, CZaraChartValue::COMPONENT_Y, i);
    }
    // The step comes from the first two points alone, so it describes the series when X values
    // rise evenly: 5 and 7 give 2.
    if (GetDataPointCount() > 1)
        m_dblMinXStep = GetDataPointValue(1, CZaraChartValue::COMPONENT_X).GetValue() -
                        GetDataPointValue(0, CZaraChartValue::COMPONENT_X).GetValue();
}

void CZaraChartStockSeries::SetRelatedAxis(CZaraChartAxis* pAxis, int nKind)
{
    // Attaching an axis may end with this series destroyed. The check is set up before the first
    // call and asked before members are touched again.
    CZaraSeriesAliveCheck alive(*this);
    CZaraChartSeries::SetRelatedAxis(pAxis, nKind);
    if (alive.IsGone())
        return;
    if (pAxis != NULL && nKind == AXIS_X) {
        // Labels start at the first item, and an item index is never negative.
        pAxis->m_bLabelsStartUnitEarly = FALSE;
        pAxis->m_bNegativeValuesAllowed = FALSE;
        SetIndexMode(TRUE);
        pAxis->SetFixedIntervalWidth(m_nIndexIntervalWidth, m_nIndexLabelsPerInterval);
        // Every interval keeps its width from the start of the axis.
        pAxis->m_bLinearFixedIntervals = FALSE;
    } else if (pAxis != NULL && nKind == AXIS_Y) {
        pAxis->m_bNoZeroAnchoring = TRUE;
        pAxis->EnableScroll(FALSE);
        // Zoomed over its labels, and unzoomed once the prices leave the range.
        pAxis->SetStockValueAxis(TRUE);
        pAxis->m_bUnzoomWhenDataLeave = TRUE;
    }
    // The loop asks again before each child, since a child's call may also end the life of this
    // series.
    for (int i = 0; i < GetChildSeriesCount() && alive.IsAlive(); i++) {
        if (GetChildStockSeries(i) != NULL)
            GetChildStockSeries(i)->SetRelatedAxis(pAxis, nKind);
    }
}

CZaraPoint CZaraChartStockSeries::GetDataPointScreenPoint(int nIndex, int nPoint) const
{
    switch (m_nStockKind) {
    case KIND_LINE_HIGH:
    case KIND_LINE_LOW:
    case KIND_LINE_CLOSE: {
        // Kinds 3, 4 and 5 map to children 0, 1 and 2: KIND_LINE_CLOSE gives 5 - 3 = 2, which is
        // CHILD_CLOSE. The two enums have to keep the same order.
        const CZaraChartSeries* pChild = GetChildSeries(m_nStockKind - KIND_LINE_HIGH);
        return pChild != NULL ? pChild->GetDataPointScreenPoint(nIndex, 0) : CZaraPoint();
    }
    case KIND_LINE_CUSTOM: {
        if (m_pChart == NULL || GetDataPointAt(nIndex) == NULL)
            return CZaraPoint();
        // The custom value is not stored as a point, so its place is worked out on each call from
        // the custom Y and the item's own X.
        CZaraChartValueArray values;
        values.SetAt(const_cast<CZaraChartStockSeries*>(this)->GetCustomValue(nIndex), CZaraChartValue::COMPONENT_Y);
        values.SetAt(GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_X), CZaraChartValue::COMPONENT_X);
        BOOL bOutside = FALSE;
        const CZaraPoint pt = m_pChart->ChartValuesToScreenPoint(values, nIndex, bOutside,
                                                                 const_cast<CZaraChartStockSeries*>(this));
        return bOutside ? CZaraPoint() : pt;
    }
    case KIND_LINE_OPEN:
        return CZaraBaseChartStockSeries::GetDataPointScreenPoint(nIndex, 0);
    default:
        return CZaraBaseChartStockSeries::GetDataPointScreenPoint(nIndex, nPoint);
    }
}

BOOL CZaraChartStockSeries::FormatToolTip(int nIndex, CString& strTitle, CString& strText) const
{
    const CZaraChartAxis* pX = GetRelatedAxis(AXIS_X);
    if (pX == NULL)
        return TRUE;
    strTitle = m_strName;
    CString strTime;
    // In index mode the axis counts items, so it is given the index itself and not the X value.
    pX->FormatValue(IsIndexMode() ? static_cast<double>(nIndex)
                                  : GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_X).GetValue(),
                    strTime);
    const auto price = [&](const CZaraChartSeries* pSeries) {
        return pSeries != NULL ? pSeries->GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y).GetValue() : 0.0;
    };
    CZaraLocalResource local;
    CString strFormat;
    strFormat.LoadString(IDS_ZARA_CHART_TOOLTIP_STOCK);
    // The resource string has to take one string and then four doubles, in the order open, high,
    // low, close.
    strText.Format(strFormat, static_cast<LPCWSTR>(strTime), price(this), price(GetChildSeries(CHILD_HIGH)),
                   price(GetChildSeries(CHILD_LOW)), price(GetChildSeries(CHILD_CLOSE)));
    return TRUE;
}

void CZaraChartStockSeries::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld)
{
    CZaraBaseChartStockSeries::SetScaleRatio(sizeRatio, sizeOld);
    // The formats for falling items belong to this class, so the base call above does not scale
    // them.
    m_formatDown.SetScaleRatio(sizeRatio, sizeOld);
    m_formatDownBarLine.m_sizeScaleRatio = sizeRatio;
}

int CZaraChartStockSeries::AddDataPointXOnly(double dblX, int nUserData, const DAROChartFormatSeries* pFormat)
{
    if (!m_bIsStockMain || !IsStockRecordMode())
        return CZaraBaseChartStockSeries::AddDataPointXOnly(dblX, nUserData, pFormat);
    // The prices stay 0, so the record reads as empty until they are set. User data and format
    // have no place in a record.
    CZaraChartStockData record;
    record.m_dblX = dblX;
    return static_cast<int>(m_arStockRecords.Add(record));
}

void CZaraChartStockSeries::SetDataPointArraySize(int nCount)
{
    if (m_arStockRecords.GetSize() > 0)
        m_arStockRecords.SetSize(nCount < 0 ? 0 : nCount); // as the points: below 0 empties
    else
        CZaraBaseChartStockSeries::SetDataPointArraySize(nCount);
}
