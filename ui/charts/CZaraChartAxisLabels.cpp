// The label texts of an axis and the size of its largest label.

#include <cfloat>
#include <cmath>

#include "COleDateTime.h"
#include "CZaraChartAxis.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "ZaraNumberFormat.h"

double CZaraChartAxis::GetZeroThreshold() const
{
    return m_dblMajorUnit > DBL_EPSILON ? 3.0 * DBL_EPSILON : m_dblMinorUnit;
}

void CZaraChartAxis::GetDisplayFormat(CString& strFormat, double dblValue) const
{
    // A format that would read more than the one double falls back to ours;
    // literal text alone is kept, as the spare double is never read.
    if (!m_strCustomFormat.IsEmpty() && zara::IsAtMostOneDoubleFormat(m_strCustomFormat)) {
        strFormat = m_strCustomFormat;
        return;
    }
    if (!m_bScaleValid || m_dblMajorUnit == 0.0) {
        strFormat = L"%.f";
        return;
    }
    const double c = std::fabs(std::log10(m_dblMajorUnit));
    const double d = dblValue == 0.0 ? 0.0 : std::fabs(std::log10(std::fabs(dblValue)));
    if (d >= 8.0 && std::fabs(d - c) < 6.0 && d != 0.0)
        strFormat = L"%.3G";
    else
        strFormat = d == 0.0 ? L"%.f" : L"%.9G";
}

void CZaraChartAxis::FormatValue(double dblValue, CString& strText) const
{
    CString strFormat;
    GetDisplayFormat(strFormat, dblValue);
    strText.Format(strFormat, dblValue);
}

void CZaraChartAxis::GetDisplayedLabel(double dblValue, CString& strText) const
{
    strText.Empty();
    if (m_pIndexedSeries != NULL && m_pIndexedSeries->IsIndexMode() && m_pIndexedSeries->HasXValues()) {
        // A displayed range may pass the range of int: only an index within
        // the points is cast, any other reads no point.
        const double dblIndex = std::trunc(dblValue);
        const int nCount = m_pIndexedSeries->GetDataPointCount();
        const int nIndex = dblIndex >= 0.0 && dblIndex < nCount ? static_cast<int>(dblIndex)
                                                                : (dblIndex >= nCount ? nCount : -1);
        dblValue = m_pIndexedSeries->GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_X).GetValue();
        if (dblValue == 0.0)
            return;
    }
    if (m_bDateValues) {
        if (dblValue == 0.0)
            return;
        const COleDateTime date(static_cast<DATE>(dblValue));
        strText = m_strCustomFormat.IsEmpty() ? date.Format(LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT)
                                              : date.Format(m_strCustomFormat);
        return;
    }
    if (m_dblDisplayUnits != 0.0)
        dblValue /= m_dblDisplayUnits;
    if (std::fabs(dblValue) < GetZeroThreshold() && m_dblMajorUnit > 0.0) {
        if (IsLogScale()) {
            strText.Format(L"%.2G", dblValue);
            return;
        }
        // Rounding noise below the unit's precision prints as zero; across
        // scale breaks the precision is the unit of the value's own part.
        double dblUnit = m_dblMajorUnit;
        CZaraChartAxisScalePart part;
        if (IsScaleBreakActive() && FindScalePartByValue(dblValue, part))
            dblUnit = part.m_dblMajorUnit;
        if (dblUnit != 0.0 && std::log10(std::fabs(dblValue)) < std::log10(std::fabs(dblUnit)))
            dblValue = 0.0;
    }
    FormatValue(dblValue, strText);
}

void CZaraChartAxis::CalcMaxLabelSize(CZaraGraphicsManager* pGM)
{
    m_sizeMaxLabel = CZaraSize();
    // The data table's mark shows hidden labels low: they are measured too.
    if (m_pChart == NULL || !IsAxisVisible() || GetLabelPositionKind() == LABELS_NONE ||
        m_pChart->OnGetMaxLabelSize(this, m_sizeMaxLabel) || m_dblMajorUnit == 0.0)
        return;
    if (m_sizeFixedLabel != CZaraSize()) {
        m_sizeMaxLabel = m_sizeFixedLabel;
        return;
    }

    CZaraTextFormat& format = m_labelsFormat.m_textFormat;
    auto measure = [&](double dblValue) {
        CString strText;
        GetDisplayedLabel(dblValue, strText);
        if (strText.IsEmpty())
            return;
        const CZaraSize size = m_pChart->OnCalcAxisLabelSize(pGM, this, dblValue, strText, format);
        if (size.cx > m_sizeMaxLabel.cx)
            m_sizeMaxLabel.cx = size.cx;
        if (size.cy > m_sizeMaxLabel.cy)
            m_sizeMaxLabel.cy = size.cy;
    };

    if (!m_strLabelSample.IsEmpty()) {
        m_sizeMaxLabel = m_pChart->OnGetTextSize(pGM, m_strLabelSample, format, 0.0);
    } else if (IsLogScale()) {
        // A unit of one or less would never reach the maximum.
        double e = GetLogValue(m_dblMinDisplayedValue, TRUE);
        for (double v = m_dblMinDisplayedValue; v <= m_dblMaxDisplayedValue && m_dblMajorUnit > 1.0;
             v = std::pow(m_dblMajorUnit, e)) {
            measure(v);
            e += 1.0;
        }
    } else {
        const double dblStart = GetDrawingWalkStart();
        const double dblEnd = m_dblMaxDisplayedValue + GetWalkTolerance(m_dblMajorUnit);
        const auto measureAtAngle = [&](double dblValue) {
            if (!HasLabelAngles()) {
                measure(dblValue);
                return;
            }
            const double dblOldAngle = format.GetDrawingAngle();
            format.SetDrawingAngle(GetLabelAngle(dblValue));
            measure(dblValue);
            format.SetDrawingAngle(dblOldAngle);
        };
        // Counted in whole units; a unit lost in the values' precision would never reach the maximum.
        // The drawing walks stop after as many steps; a range of billions of
        // units still measures its end, the widest text of most ranges.
        double v = dblStart;
        int n = 1;
        for (; v <= dblEnd && dblStart + n * m_dblMajorUnit > v && n <= kMaxWalkSteps;
             v = dblStart + n * m_dblMajorUnit, n++)
            measureAtAngle(v);
        if (n > kMaxWalkSteps)
            measureAtAngle(m_dblMaxDisplayedValue);
        if (IsScaleBreakActive())
            CalcScalePartLabelSizes(pGM);
    }
    // Across breaks each part keeps the margins in its own size.
    if (IsScaleBreakActive())
        return;
    const CZaraSize padding = m_labelsFormat.GetContentPadding(TRUE);
    m_sizeMaxLabel.cx += 2.0 * padding.cx;
    m_sizeMaxLabel.cy += 2.0 * padding.cy;
}

void CZaraChartAxis::ResetFixedRange()
{
    m_bFixedDisplayRange = m_bFixedMinimum = m_bFixedMaximum = FALSE;
    SetMinMaxValues(-DBL_MAX, DBL_MAX, TRUE);
    RestoreRangeState();
}

void CZaraChartAxis::NormalizeValueRange()
{
    if (m_dblMinValue <= m_dblMaxValue)
        return;
    const double dblLow = m_dblMaxValue;
    m_dblMaxValue = m_dblMinValue;
    m_dblMinValue = dblLow;
    m_dblMinDisplayedValue = m_dblMinValue;
    m_dblMaxDisplayedValue = m_dblMaxValue;
}

void CZaraChartAxis::UnZoom()
{
    RestoreRangeState();
    if (m_pChart != NULL)
        m_pChart->OnAxisZoomed(this);
}
