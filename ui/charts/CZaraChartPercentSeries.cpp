/*
 * Gives each of several series its own square cell in the axes' rectangle and fits the series'
 * title beside the drawing. OnCalcLayout has to measure the title first: GetAxesRect takes its
 * height out of the cell, and GetTitleRect places the strip next to what is left. They share
 * m_sizeTitle, where a zero size means no title. The tooltip reads value and share through the
 * virtual GetDataPointValue, so a derived class decides what they are.
 */
#include "CZaraChartPercentSeries.h"

#include "CZaraChartDataPoint.h"
#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"
#include "ZaraGeometryMath.h"

IMPLEMENT_DYNAMIC(CZaraChartPercentSeries, CZaraChartSeries)

CZaraChartPercentSeries::CZaraChartPercentSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartSeries(pChart, nCategory, 0)
{
}

CZaraRect CZaraChartPercentSeries::GetAxesRect() const
{
    CZaraRect R = CZaraChartSeries::GetAxesRect();
    if (R.IsRectEmpty() || m_pChart == NULL || !ShowsSeriesTitle())
        return R;
    const int n = m_pChart->GetSeriesCount(FALSE);
    const int k = m_pChart->FindSeries(this);
    if (n <= 1 || IsNestedDoughnut() || k < 0)
        return R;
    const double size[2] = {R.Width(), R.Height()};
    const double c = zara::GetSquareCellSize(size, n);
    const auto count = [&](double dblExtent) {
        // How many whole cells fit, held between 1 and n: 500 / 150 gives 3 columns. The lower
        // bound also keeps the division by nColumns valid when the cell size is 0.
        const int nFit = c > 0.0 ? static_cast<int>(dblExtent / c) : 0;
        return nFit <= 0 ? 1 : (nFit < n ? nFit : n);
    };
    const int nColumns = count(R.Width());
    const int nRows = count(R.Height());
    const double mx = (R.Width() - nColumns * c) / 2.0;
    const double my = (R.Height() - nRows * c) / 2.0;
    R.DeflateRect(CZaraSize(mx > 0.0 ? mx : 0.0, my > 0.0 ? my : 0.0));
    CZaraRect cell;
    // Cells fill row by row: with 3 columns, series 3 goes to column 0 of row 1. The margins
    // removed above centre the grid.
    cell.left = R.left + (k % nColumns) * c;
    cell.right = cell.left + c;
    cell.top = R.top + (k / nColumns) * c;
    cell.bottom = cell.top + c;
    if (m_sizeTitle.cx != 0.0 && m_sizeTitle.cy != 0.0) {
        if (m_nTitlePosition == 1)
            cell.top += m_sizeTitle.cy;
        else if (m_nTitlePosition == 2)
            cell.bottom -= m_sizeTitle.cy;
    }
    return cell;
}

void CZaraChartPercentSeries::OnCalcLayout(CZaraGraphicsManager* pGM)
{
    // Cleared before the early return, so a title that is no longer shown stops taking room from
    // the cell.
    m_sizeTitle = CZaraSize();
    if (m_pChart == NULL || m_strName.IsEmpty() || !ShowsSeriesTitle() || m_pChart->GetSeriesCount(FALSE) <= 1)
        return;
    const DAROChartFormatLabel& format = m_pChart->m_titleFormat;
    const CZaraSize text = m_pChart->OnGetTextSize(pGM, m_strName, format.m_textFormat, 0.0);
    const CZaraSize padding = format.GetContentPadding(TRUE);
    m_sizeTitle = CZaraSize(text.cx + 2.0 * padding.cx, text.cy + 2.0 * padding.cy);
}

CZaraRect CZaraChartPercentSeries::GetTitleRect() const
{
    if (m_sizeTitle.cx == 0.0 || m_sizeTitle.cy == 0.0 || IsNestedDoughnut())
        return CZaraRect();
    const CZaraRect C = GetAxesRect();
    // GetAxesRect has already given up the title's height, so the strip goes outside it. A cell
    // from 0 to 150 with a title 18 high has axes from 18 and the strip from 0 to 18.
    if (m_nTitlePosition == 1)
        return CZaraRect(C.left, C.top - m_sizeTitle.cy, C.right, C.top);
    if (m_nTitlePosition == 2)
        return CZaraRect(C.left, C.bottom, C.right, C.bottom + m_sizeTitle.cy);
    return CZaraRect();
}

CZaraRect CZaraChartPercentSeries::GetBoundsRect()
{
    CZaraRect b = GetAxesRect().Normalized();
    b |= GetTitleRect().Normalized();
    return b;
}

BOOL CZaraChartPercentSeries::FormatToolTip(int nIndex, CString& strTitle, CString& strText) const
{
    const CZaraChartAxis* pX = GetRelatedAxis(AXIS_X);
    const CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y);
    // Both strings stay as the caller passed them when an axis or the value is missing.
    if (pX == NULL || pY == NULL || GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y).IsEmpty())
        return TRUE;
    if (!GetOwnToolTipTitle(nIndex, strTitle))
        pX->FormatValue(nIndex + 1.0, strTitle);
    if (strTitle.IsEmpty())
        strTitle = GetDefaultToolTipTitle();
    if (IsNestedDoughnut() && !m_strName.IsEmpty())
        strTitle = m_strName + L": " + strTitle;
    CString strValue;
    pY->FormatValue(GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y).GetValue(), strValue);
    strText.Format(L"%d: %s (%3.1f%%)", nIndex + 1, static_cast<LPCWSTR>(strValue),
                   GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_X).GetValue());
    return TRUE;
}

void CZaraChartPercentSeries::CutPointsToTheirValues()
{
    for (int i = 0; i < GetDataPointCount(); i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        for (CZaraChartValueArray* pArray : {&pPoint->m_arComponentValues, &pPoint->m_arDisplayedValues}) {
            // Only shortens: an array that is already empty stays empty.
            if (pArray->GetSize() > 1)
                pArray->SetSize(1);
            pArray->FreeExtra();
        }
    }
}
