// A series' per-point texts, label options and colour settings, and the
// category texts it hands its X axis.

#include <algorithm>

#include "CZaraChartAxisX.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"

namespace {

// More categories than this are not copied to the axis.
const int kMaxAxisCategories = 500;

}  // namespace

// The array is emptied first, so a failed call leaves no values of an earlier point in it.
BOOL CZaraChartSeries::GetDataPointValues(int nIndex, CZaraChartValueArray& values) const
{
    values.RemoveAll();
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return FALSE;
    values.Copy(pPoint->m_arComponentValues);
    return TRUE;
}

// Falls back on the series' format for a compact series, a missing point or a point without its
// own, so the result is never NULL. It still belongs to the point or the series.
const DAROChartFormatSeries* CZaraChartSeries::GetDataPointFormatConst(int nIndex) const
{
    const CZaraChartDataPoint* pPoint = IsCompactStorage() ? NULL : GetDataPointAt(nIndex);
    return pPoint != NULL && pPoint->GetFormat() != NULL ? pPoint->GetFormat() : &m_formatSeries;
}

// The text is kept on the point and also handed to the X axis under the same index. Without an
// axis of that class the point alone keeps it, and the call still succeeds.
BOOL CZaraChartSeries::SetDataPointCategory(const CString& strCategory, int nIndex)
{
    CZaraChartDataPoint* pPoint = IsCompactStorage() ? NULL : GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return FALSE;
    pPoint->SetCategoryName(strCategory);
    if (CZaraChartAxisX* pAxisX = DYNAMIC_DOWNCAST(CZaraChartAxisX, m_pAxisX))
        pAxisX->SetCategoryName(nIndex, strCategory);
    return TRUE;
}

// Refused in compact storage, where the points share one scratch point and a text would not stay
// with its index.
BOOL CZaraChartSeries::SetDataPointDataLabelText(int nIndex, const CString& strText)
{
    CZaraChartDataPoint* pPoint = IsCompactStorage() ? NULL : GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return FALSE;
    pPoint->m_strDataLabelText = strText;
    return TRUE;
}

// The result tells whether there is a text, not whether the point exists; strText is overwritten
// either way.
BOOL CZaraChartSeries::GetDataPointDataLabelText(int nIndex, CString& strText) const
{
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    strText = pPoint != NULL ? pPoint->m_strDataLabelText : CString();
    return !strText.IsEmpty();
}

BOOL CZaraChartSeries::SetDataPointLabelOption(int nOption, int nIndex)
{
    // Compact points share one scratch point: their options are kept by
    // index (reading the scratch point again would refill it).
    if (KeepsLayoutByIndex()) {
        if (nIndex < 0 || nIndex >= GetDataPointCount())
            return FALSE;
        // 0 is the default and is not stored: a missing key reads back as 0 in
        // GetDataPointLabelOption, so the map holds just the points that differ.
        if (nOption != 0)
            m_mapLabelOptions.SetAt(nIndex, nOption);
        else
            m_mapLabelOptions.RemoveKey(nIndex);
        return TRUE;
    }
    CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return FALSE;
    pPoint->SetDataLabelWrapped(nOption);
    return TRUE;
}

int CZaraChartSeries::GetDataPointLabelOption(int nIndex) const
{
    if (KeepsLayoutByIndex()) {
        int nOption = 0;
        return m_mapLabelOptions.Lookup(nIndex, nOption) ? nOption : 0;
    }
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint != NULL ? pPoint->IsDataLabelWrapped() : 0;
}

// The first two points are passed on in swapped order, pt2 before pt1. They may be filled in even
// when the result is FALSE, so the result has to be checked.
BOOL CZaraChartSeries::GetDataPointLabelLine(int nIndex, CZaraPoint& pt1, CZaraPoint& pt2, CZaraPoint& pt3) const
{
    if (!GetDataLabelLinePoints(nIndex, pt2, pt1, pt3))
        return FALSE;
    // A line whose first two points meet is no line.
    return IsCompactStorage() || pt1.x != pt2.x || pt1.y != pt2.y;
}

// Above the limit nothing is copied, not even the first 500. Empty names are skipped so that they
// do not overwrite a text the axis already has.
void CZaraChartSeries::FillAxisCategoryLabels()
{
    CZaraChartAxisX* pAxisX = DYNAMIC_DOWNCAST(CZaraChartAxisX, m_pAxisX);
    if (pAxisX == NULL || pAxisX->m_bDateValues || IsCompactStorage())
        return;
    const int nCount = GetDataPointCount();
    if (nCount > kMaxAxisCategories)
        return;
    for (int i = 0; i < nCount; i++) {
        const CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint != NULL && !pPoint->GetCategoryName().IsEmpty())
            pAxisX->SetCategoryName(i, pPoint->GetCategoryName());
    }
}

// Both flags are set before the default content is asked for and the chart renumbers its colours,
// so that these steps meet the new setting.
void CZaraChartSeries::SetColorEachDataPoint(BOOL bSet, BOOL bRedraw)
{
    m_bColorEachDataPoint = bSet;
    m_bLegendPerDataPoint = bSet;
    m_formatSeries.m_nDataLabelContent = GetDefaultDataPointLegendContent();
    if (m_pChart != NULL)
        m_pChart->UpdateSeriesColorIndexes(bRedraw);
}

// Copies just the brushes of the element, marker and label from the series, so other settings of
// the point's format, such as line widths, stay. A point without its own format has nothing to
// reset.
void CZaraChartSeries::ResetDataPointColors(int nIndex)
{
    CZaraChartDataPoint* pPoint = IsCompactStorage() ? NULL : GetDataPointAt(nIndex);
    DAROChartFormatSeries* pFormat = pPoint != NULL ? pPoint->GetFormat() : NULL;
    if (pFormat == NULL)
        return;
    const DAROChartFormatSeries& series = m_formatSeries;
    pFormat->m_elementFormat.Fill() = series.m_elementFormat.Fill();
    pFormat->m_elementFormat.Outline().m_brLine = series.m_elementFormat.Outline().m_brLine;
    pFormat->m_marker.Fill() = series.m_marker.Fill();
    pFormat->m_marker.Outline().m_brLine = series.m_marker.Outline().m_brLine;
    pFormat->m_dataLabelFormat.Fill() = series.m_dataLabelFormat.Fill();
    pFormat->m_dataLabelFormat.Outline().m_brLine = series.m_dataLabelFormat.Outline().m_brLine;
    pFormat->m_dataLabelFormat.m_brText = series.m_dataLabelFormat.m_brText;
    // The faint copy of the fill that areas under lines use.
    CZaraBrush& faint = pFormat->m_elementFormat.m_brushes[DAROSeriesColors::ALT_FILL];
    // Taken from the fill copied above, so it must follow it. The opacity comes last because the
    // assignment replaces the whole brush.
    faint = pFormat->m_elementFormat.Fill();
    faint.SetOpacity(0.2);
}

// The array owns its points. Those past the new end are deleted before SetSize drops their
// pointers.
void CZaraChartSeries::SetDataPointArraySize(int nCount)
{
    if (nCount < 0)
        nCount = 0;
    for (INT_PTR i = nCount; i < m_arDataPoints.GetSize(); i++)
        delete m_arDataPoints[i];
    const INT_PTR nOld = m_arDataPoints.GetSize();
    m_arDataPoints.SetSize(nCount);
    // New slots hold no point yet, which is why the readers of GetDataPointAt test for NULL.
    for (INT_PTR i = nOld; i < nCount; i++)
        m_arDataPoints[i] = NULL;
    m_bStacked100Valid = FALSE;
    // A history window is as long as its array: the next point slides or
    // fills within what is left, never past its end.
    if (m_bHistoryMode) {
        m_nHistorySize = nCount;
        // A position of 80 in an array cut to 50 becomes 50; when the array grows, the position
        // stays.
        m_nHistoryCurrent = std::min(m_nHistoryCurrent, nCount);
        if (m_bHistoryAutoScroll)
            UpdateHistoryAxes();
    }
}

// Flat chart colours override the series' own gradient with type 0, and m_nGradientType is kept
// for when they no longer apply.
int CZaraChartSeries::GetThemeGradientType() const
{
    return m_pChart != NULL && m_pChart->GetColors().IsFlat() ? 0 : m_nGradientType;
}
