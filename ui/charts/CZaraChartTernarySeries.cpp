/*
 * Places each data point of a ternary series as a marker inside the triangle and writes its label
 * and tooltip texts. The position comes from the first ternary axis, reached through the AXIS_X
 * relation, so BindDefaultAxes has to run before points can be placed. GetPercentage reduces a
 * point's three components to shares of their sum, and the labels, the tooltip and the percentage
 * ranges are all built on it. The ranges are widened while values are reported through
 * UpdateMinMaxValues, which relies on component C coming last for each point.
 */
#include "CZaraChartTernarySeries.h"

#include <cmath>

#include "CZaraChartDataPoint.h"
#include "CZaraChartTernaryAxis.h"
#include "CZaraChartVisualObject.h"
#include "CZaraLocalResource.h"
#include "CZaraSeriesAliveCheck.h"
#include "ZaraChartsResource.h"
#include "ZaraChartGlobals.h"

// Dynamic creation uses the default constructor in the header, which sets the same category and
// also calls InitTernary; a default added to one constructor alone would be missing from the
// other.
IMPLEMENT_DYNCREATE(CZaraChartTernarySeries, CZaraChartLineSeries)

CZaraChartTernarySeries::CZaraChartTernarySeries(CZaraChartVisualObject* pChart) : CZaraChartLineSeries(pChart, 1, 0)
{
    m_nCategory = 20;
    InitTernary();
}

// Shared by both constructors. The order of the setters matters only as far as they override what
// the line series set up before.
void CZaraChartTernarySeries::InitTernary()
{
    m_bColorEachDataPoint = TRUE;
    m_bLegendPerDataPoint = TRUE;
    SetClosed(TRUE);
    SetFilled(FALSE);
    // Markers only: no connecting line.
    SetCurveType(0);
    m_formatSeries.m_marker.m_bShown = TRUE;
    m_bPercentToolTip = TRUE;
    // Its entries show the kind's own texts.
    m_formatSeries.m_nDataLabelContent = 0;
}

// The check object watches this series across the calls. Once IsGone answers TRUE no member may be
// touched, m_pChart included, so the method returns at once.
void CZaraChartTernarySeries::BindDefaultAxes(BOOL /*bPrimary*/)
{
    if (m_pChart == NULL)
        return;
    // Each binding may redraw, and the owner may delete the chart there.
    CZaraSeriesAliveCheck alive(*this);
    SetRelatedAxis(m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_1), AXIS_X);
    if (alive.IsGone())
        return;
    SetRelatedAxis(m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_2), AXIS_Y);
    if (alive.IsGone())
        return;
    SetRelatedAxis(m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_3), AXIS_Z);
}

// The axis does the geometry. If the related axis is missing or is not a ternary one, the result
// is the zero point.
CZaraPoint CZaraChartTernarySeries::ValuesToScreenPoint(const CZaraChartValueArray& values, int /*nIndex*/)
{
    const CZaraChartTernaryAxis* pA = DYNAMIC_DOWNCAST(CZaraChartTernaryAxis, GetRelatedAxis(AXIS_X));
    CZaraPoint pt;
    if (pA != NULL)
        pA->ValuesToPoint(pt, values);
    return pt;
}

// Components 2, 3 and 5 give 20, 30 and 50. Absolute values are used as in ValuesToPoint, so the
// text agrees with the marker's position. A component other than A or B is answered as C.
double CZaraChartTernarySeries::GetPercentage(int nIndex, int nComponent) const
{
    const double a = std::fabs(GetDataPointValue(nIndex, COMPONENT_A).GetValue());
    const double b = std::fabs(GetDataPointValue(nIndex, COMPONENT_B).GetValue());
    const double c = std::fabs(GetDataPointValue(nIndex, COMPONENT_C).GetValue());
    const double S = a + b + c;
    if (S == 0.0)
        return 0.0;
    const double v = nComponent == COMPONENT_A ? a : (nComponent == COMPONENT_B ? b : c);
    return v / S * 100.0;
}

// An empty entry means that nothing has been recorded for the component yet, so the first
// percentage becomes both ends. After 20 and then 35 the range is 20 to 35.
void CZaraChartTernarySeries::UpdatePercentMinMax(double p, int nComponent)
{
    const CZaraChartValue lo = m_arPercentMin.GetAtOrEmpty(nComponent);
    const CZaraChartValue hi = m_arPercentMax.GetAtOrEmpty(nComponent);
    m_arPercentMin.SetAt(CZaraChartValue(lo.IsEmpty() ? p : std::fmin(lo.GetValue(), p)), nComponent);
    m_arPercentMax.SetAt(CZaraChartValue(hi.IsEmpty() ? p : std::fmax(hi.GetValue(), p)), nComponent);
}

void CZaraChartTernarySeries::UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex)
{
    UpdateMinMaxSimple(value.GetValue(), nComponent, nIndex);
    // A share needs the whole sum, and GetPercentage reads it from the data point, not from value.
    // So A, B and C must all be stored in the point by the time C is reported.
    if (nComponent == COMPONENT_C) {
        for (int nPart : {COMPONENT_A, COMPONENT_B, COMPONENT_C})
            UpdatePercentMinMax(GetPercentage(nIndex, nPart), nPart);
    }
}

void CZaraChartTernarySeries::CalcScreenPositions(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/)
{
    for (int i = 0; i < GetDataPointCount(); i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        // Cleared before any test, so a point that is skipped below keeps no old position.
        pPoint->m_arScreenPoints.RemoveAll();
        // A point counts as empty only if all three components are; with a single one present it
        // is still placed.
        const BOOL bNoValues = pPoint->m_arComponentValues.GetSize() == 0 ||
                               (pPoint->GetComponentValue(COMPONENT_A).IsEmpty() &&
                                pPoint->GetComponentValue(COMPONENT_B).IsEmpty() &&
                                pPoint->GetComponentValue(COMPONENT_C).IsEmpty());
        // In mode 0 an empty point is not skipped but goes on to get a screen point.
        if (bNoValues && m_nEmptyValueMode != 0) {
            pPoint->m_bVisible = FALSE;
            continue;
        }
        // One non-empty displayed value is enough to take the whole displayed array in place of
        // the stored values; the two are not mixed.
        BOOL bAnimated = FALSE;
        for (INT_PTR k = 0; k < pPoint->m_arDisplayedValues.GetSize(); k++)
            bAnimated = bAnimated || !pPoint->m_arDisplayedValues[k].IsEmpty();
        pPoint->m_arScreenPoints.Add(
            ValuesToScreenPoint(bAnimated ? pPoint->m_arDisplayedValues : pPoint->m_arComponentValues, i));
    }
}

// The point's own format wins over the series format. The result is used as the format string of
// CString::Format with one double, so it has to fit exactly that argument.
CString CZaraChartTernarySeries::GetValueFormat(int nIndex) const
{
    const DAROChartFormatSeries* pFormat = const_cast<CZaraChartTernarySeries*>(this)->GetDataPointFormat(nIndex, FALSE);
    const CString& strFormat = (pFormat != NULL ? pFormat : &m_formatSeries)->m_dataLabelFormat.m_options.m_strNumberFormat;
    return zara::chart::ValueFormatOrDefault(strFormat);
}

BOOL CZaraChartTernarySeries::FormatDataLabel(int nIndex, int nContent, CString& strText) const
{
    strText.Empty();
    // 778 is 0x30A, that is 0x002, 0x008, 0x100 and 0x200: the category and the three percentages.
    // For the category "Sand" and components 2, 3 and 5 with the separator "; " the label reads
    // "Sand; 20.00%; 30.00%; 50.00%".
    const int c = nContent != 0 ? nContent : 778;
    const DAROChartFormatSeries* pFormat = const_cast<CZaraChartTernarySeries*>(this)->GetDataPointFormat(nIndex, FALSE);
    const CString& strSeparator = (pFormat != NULL ? pFormat : &m_formatSeries)->m_dataLabelFormat.m_options.m_strSeparator;
    const CString strValue = GetValueFormat(nIndex);
    BOOL bAdded = FALSE;
    // An empty name or category is left out together with its separator, while a number part
    // always takes its place. bAdded records this, as the text itself may still be empty after
    // such a part.
    const auto add = [&](const CString& strPart, BOOL bCountsEmpty) {
        if (strPart.IsEmpty() && !bCountsEmpty)
            return;
        if (bAdded)
            strText += strSeparator;
        strText += strPart;
        bAdded = TRUE;
    };
    CString strPart;
    if (c & 0x001)
        add(m_strName, FALSE);
    if (c & 0x002)
        add(GetDataPointCategory(nIndex), FALSE);
    const struct {
        int nValueFlag;
        int nPercentFlag;
        int nComponent;
    } parts[] = {{0x004, 0x008, COMPONENT_A}, {0x040, 0x100, COMPONENT_B}, {0x080, 0x200, COMPONENT_C}};
    // The order is by component, not by kind: with all flags set, the value of A is followed by
    // its percentage, then the same for B and C.
    for (const auto& part : parts) {
        if (c & part.nValueFlag) {
            strPart.Format(strValue, GetDataPointValue(nIndex, part.nComponent).GetValue());
            add(strPart, TRUE);
        }
        if (c & part.nPercentFlag) {
            strPart.Format(L"%.2f%%", GetPercentage(nIndex, part.nComponent));
            add(strPart, TRUE);
        }
    }
    return TRUE;
}

BOOL CZaraChartTernarySeries::FormatToolTip(int nIndex, CString& strTitle, CString& strText) const
{
    if (m_pChart == NULL)
        return FALSE;
    // All three titles are needed, so one missing axis means no tooltip, and strTitle and strText
    // stay as they were.
    const CZaraChartAxis* apAxes[3] = {m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_1),
                                       m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_2),
                                       m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_3)};
    if (apAxes[0] == NULL || apAxes[1] == NULL || apAxes[2] == NULL)
        return FALSE;
    strTitle = m_strName.IsEmpty() ? CString(L"Series") : m_strName;
    const int anComponents[3] = {COMPONENT_A, COMPONENT_B, COMPONENT_C};
    CString astrNumbers[3];
    const CString strValue = GetValueFormat(nIndex);
    for (int i = 0; i < 3; i++) {
        if (m_bPercentToolTip)
            astrNumbers[i].Format(L"%.2f%%", GetPercentage(nIndex, anComponents[i]));
        else
            astrNumbers[i].Format(strValue, GetDataPointValue(nIndex, anComponents[i]).GetValue());
    }
    CZaraLocalResource local;
    CString strFormat;
    strFormat.LoadString(IDS_ZARA_CHART_TOOLTIP_TERNARY);
    // The resource string has to take six strings, title and number in turn for A, B and C. The
    // casts pass plain pointers through the variable argument list.
    strText.Format(strFormat, static_cast<LPCWSTR>(apAxes[0]->m_strName), static_cast<LPCWSTR>(astrNumbers[0]),
                   static_cast<LPCWSTR>(apAxes[1]->m_strName), static_cast<LPCWSTR>(astrNumbers[1]),
                   static_cast<LPCWSTR>(apAxes[2]->m_strName), static_cast<LPCWSTR>(astrNumbers[2]));
    return TRUE;
}
