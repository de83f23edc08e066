// Compact storage of a series: Y, X and size values in arrays of doubles,
// read through one scratch point, with the per-index layout kept in maps.

#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"

namespace {

// Appends the values, then pads or cuts the array to the length of Y.
void AppendSized(CArray<double, double>& ar, const CArray<double, double>* pValues, INT_PTR nLength)
{
    // A NULL array leaves the stored one as it is, so a component that was never supplied stays
    // empty, and the readers below take an empty array to mean that the series has no such
    // component.
    if (pValues == NULL)
        return;
    // With 3 values stored, 2 new Y values and 4 new X values, X grows to 7 entries and is then
    // cut to the 5 that Y has.
    ar.Append(*pValues);
    ar.SetSize(nLength);
}

}  // namespace

void CZaraChartSeries::AddDataPointsCompact(const CArray<double, double>& arY, const CArray<double, double>* pX,
                                            const CArray<double, double>* pSize, BOOL bRecalc)
{
    // A virtual formula series computes its points and keeps none.
    if (IsFormulaSeries())
        return;
    // These series need real point objects, so the whole call goes to the ordinary storage and the
    // compact arrays stay untouched.
    if (zara::chart::IsChart3DCategory(m_nCategory) || m_bHistoryMode) {
        AddDataPoints(arY, pX, pSize, bRecalc);
        return;
    }
    if (arY.IsEmpty())
        return;
    // Y goes first because its new length is the one that X and the sizes are fitted to.
    m_arCompactY.Append(arY);
    const INT_PTR n = m_arCompactY.GetSize();
    AppendSized(m_arCompactX, pX, n);
    AppendSized(m_arCompactSize, pSize, n);
    m_bStacked100Valid = FALSE;
    if (bRecalc)
        RecalcMinMaxValues();
    if (m_pAxisX != NULL) {
        m_pAxisX->SetFixedIntervalWidth(m_nIndexIntervalWidth, m_nIndexLabelsPerInterval);
        SetIndexMode(TRUE);
        m_pAxisX->ShowScrollBar(TRUE);
    }
    if (m_pAxisY != NULL) {
        m_pAxisY->EnableZoom(FALSE);
        m_pAxisY->EnableScroll(FALSE);
    }
}

// The empty marker is compared exactly and only while the mode is not 0; in mode 0 a stored number
// equal to the marker is an ordinary value. The index must lie within Y, as it is not checked
// here.
BOOL CZaraChartSeries::IsCompactYEmpty(int nIndex) const
{
    return m_nEmptyValueMode != 0 && m_arCompactY[nIndex] == m_dblCompactEmptyValue;
}

// The result points to a member that the next call overwrites: callers must not delete it, and
// must copy what they need before another index is read.
CZaraChartDataPoint* CZaraChartSeries::GetCompactDataPoint(int nIndex) const
{
    CZaraChartDataPoint& point = m_scratchPoint;
    CZaraChartValueArray& values = point.m_arComponentValues;
    values.RemoveAll();
    // An empty Y is left unset, so readers see a missing value and not the marker number.
    if (!IsCompactYEmpty(nIndex))
        values.SetAt(CZaraChartValue(m_arCompactY[nIndex]), CZaraChartValue::COMPONENT_Y);
    if (!m_arCompactSize.IsEmpty() && nIndex < m_arCompactSize.GetSize())
        values.SetAt(CZaraChartValue(m_arCompactSize[nIndex]), CZaraChartValue::COMPONENT_SIZE);
    if (!m_arCompactX.IsEmpty() && nIndex < m_arCompactX.GetSize())
        values.SetAt(CZaraChartValue(m_arCompactX[nIndex]), CZaraChartValue::COMPONENT_X);
    // Displayed values left from an earlier use of the scratch point would belong to another
    // index.
    point.m_arDisplayedValues.RemoveAll();
    return &point;
}

void CZaraChartSeries::RemoveCompactData()
{
    m_arCompactY.RemoveAll();
    m_arCompactX.RemoveAll();
    m_arCompactSize.RemoveAll();
    ClearScreenPositionCache();
}

void CZaraChartSeries::ClearScreenPositionCache()
{
    m_mapBounds.RemoveAll();
    m_mapLabelRects.RemoveAll();
    m_mapLabelsUnplaced.RemoveAll();
    m_mapLabelOptions.RemoveAll();
    m_mapLabelLines.RemoveAll();
    m_mapLabelLineEnds.RemoveAll();
}

// Point 1 is the far end of a range: with Y 10 and size 5 it lies at the axis position of 15.
// Other point numbers, empty values and series without sizes or a Y axis give the plain position.
CZaraPoint CZaraChartSeries::GetCompactScreenPoint(int nIndex, int nPoint) const
{
    // A copy: the conversion may read the series' points again.
    CZaraChartValueArray values;
    values.Copy(GetCompactDataPoint(nIndex)->m_arComponentValues);
    BOOL bEmpty = FALSE;
    CZaraChartSeries* pThis = const_cast<CZaraChartSeries*>(this);
    CZaraPoint pt = m_pChart->ChartValuesToScreenPoint(values, nIndex, bEmpty, pThis);
    if (bEmpty || nPoint != 1 || m_arCompactSize.IsEmpty() || m_pAxisY == NULL)
        return pt;
    // The second point is the other end of the range: Y plus the size.
    const double dblTop = values.GetAtOrEmpty(CZaraChartValue::COMPONENT_Y).GetValue() +
                          values.GetAtOrEmpty(CZaraChartValue::COMPONENT_SIZE).GetValue();
    const double c = m_pAxisY->PointFromValue(dblTop, FALSE);
    // Only the coordinate along the Y axis is replaced; on a horizontal Y axis that is x, and the
    // position across it stays.
    if (m_pAxisY->IsVertical())
        pt.y = c;
    else
        pt.x = c;
    return pt;
}

// The arrays remain members of the series. NULL for other components is what the two setters below
// use to reject a request.
CArray<double, double>* CZaraChartSeries::GetCompactArray(int nComponent)
{
    switch (nComponent) {
    case CZaraChartValue::COMPONENT_Y:
        return &m_arCompactY;
    case CZaraChartValue::COMPONENT_X:
        return &m_arCompactX;
    case CZaraChartValue::COMPONENT_SIZE:
        return &m_arCompactSize;
    default:
        return NULL;
    }
}

void CZaraChartSeries::ResizeValueArray(int nSize, BOOL bRelative, int nComponent)
{
    CArray<double, double>* pArray = GetCompactArray(nComponent);
    if (pArray == NULL)
        return;
    // A relative size counts from the present length: 10 entries with -3 leave 7, while -12 would
    // give -2 and is raised to 0.
    INT_PTR nNew = bRelative ? pArray->GetSize() + nSize : nSize;
    if (nNew < 0)
        nNew = 0;
    const INT_PTR nOld = pArray->GetSize();
    pArray->SetSize(nNew);
    for (INT_PTR i = nOld; i < nNew; i++)
        (*pArray)[i] = 0.0;
}

// Takes over the point: its values are copied into the arrays and the object is deleted, so the
// caller may use only the returned index afterwards.
int CZaraChartSeries::AddCompactDataPoint(CZaraChartDataPoint* pDataPoint)
{
    const int nIndex = static_cast<int>(m_arCompactY.GetSize());
    const CZaraChartValue y = pDataPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y);
    m_arCompactY.Add(y.GetValue());
    UpdateMinMaxValues(y, CZaraChartValue::COMPONENT_Y, nIndex);
    // Sizes, like X below, are stored only if the series already has some. Writing at the index of
    // the new Y keeps the arrays aligned even when this one was shorter.
    if (!m_arCompactSize.IsEmpty()) {
        const CZaraChartValue size = pDataPoint->GetComponentValue(CZaraChartValue::COMPONENT_SIZE);
        m_arCompactSize.SetAtGrow(nIndex, size.GetValue());
        UpdateMinMaxValues(size, CZaraChartValue::COMPONENT_SIZE, nIndex);
    }
    if (!m_arCompactX.IsEmpty())
        m_arCompactX.SetAtGrow(nIndex, pDataPoint->GetComponentValue(CZaraChartValue::COMPONENT_X).GetValue());
    delete pDataPoint;
    return nIndex;
}

BOOL CZaraChartSeries::SetCompactDataPointValue(int nIndex, double dblValue, int nComponent)
{
    CArray<double, double>* pArray = GetCompactArray(nComponent);
    if (pArray == NULL)
        return FALSE;
    // A shorter array grows with zeros up to the index.
    const INT_PTR nOld = pArray->GetSize();
    // Setting index 5 in an array of 3 makes it 6 long, with zeros at 3 and 4. The other arrays
    // keep their lengths.
    if (nIndex >= nOld) {
        pArray->SetSize(nIndex + 1);
        for (INT_PTR i = nOld; i < nIndex; i++)
            (*pArray)[i] = 0.0;
    }
    (*pArray)[nIndex] = dblValue;
    return TRUE;
}

void CZaraChartSeries::RemoveCompactDataPoints(int nStart, int nCount)
{
    // The arrays may differ in length, so the count is cut for each. Removing 3 from index 4 takes
    // 4 to 6 out of ten entries, only index 4 out of five, and nothing out of three.
    for (CArray<double, double>* pArray : {&m_arCompactY, &m_arCompactX, &m_arCompactSize}) {
        if (nStart < pArray->GetSize())
            pArray->RemoveAt(nStart, nCount < pArray->GetSize() - nStart ? nCount : pArray->GetSize() - nStart);
    }
    // The kept layout belongs to indexes that have moved.
    ClearScreenPositionCache();
}
