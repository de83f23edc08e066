/*
 * Works out the range, interval count and labels of an axis that shows either numbered categories
 * or real values. CalcMinMaxValues comes first: it decides which kind the axis is, resets the
 * range and counts the points of the bound series. CalcMajorMinorUnits builds on that range and
 * count to set the units and the displayed range, and may switch to thin categories when the plot
 * is too small. The kind and the thin flag are shared state that the interval, tick mark and label
 * methods read, so they must be settled before those methods are used.
 */
#include "CZaraChartAxisX.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"

// CZaraChartAxis::Split creates axes through CRuntimeClass::CreateObject, which works only for
// classes with this macro and a constructor callable without arguments.
IMPLEMENT_DYNCREATE(CZaraChartAxisX, CZaraChartAxis)

CZaraChartAxisX::CZaraChartAxisX(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxis(nAxisID, nPositionCode, pChart),
      m_nCategoryCount(0),
      m_bValueAxis(FALSE),
      m_bFormulaOnly(FALSE),
      m_bThinCategoriesActive(FALSE)
{
    InitializeDefaults();
}

// The base defaults are applied first so that the values set here win. Category names are kept;
// only ResetState removes them.
void CZaraChartAxisX::InitializeDefaults()
{
    CZaraChartAxis::InitializeDefaults();
    m_nMinorCount = 2;
    m_nRequestedIntervalCount = 1;
    m_bFixedDisplayRange = FALSE;
    m_nCategoryCount = 0;
    m_bDataBetweenTickMarks = TRUE;
    m_bValueAxis = FALSE;
    m_bFormulaOnly = FALSE;
    m_bThinCategoriesActive = FALSE;
}

void CZaraChartAxisX::ResetState()
{
    CZaraChartAxis::ResetState();
    m_bFixedDisplayRange = FALSE;
    m_arCategoryNames.RemoveAll();
    m_nRequestedIntervalCount = 1;
    m_nCategoryCount = 0;
    m_bValueAxis = FALSE;
    m_bFormulaOnly = FALSE;
    m_bDataBetweenTickMarks = TRUE;
    m_bThinCategoriesActive = FALSE;
}

// nIndex counts from 0, while the axis value of a category counts from 1. Indexes skipped on
// growing hold empty names, for which GetDisplayedLabel falls back to the base class text. A
// negative index is ignored.
void CZaraChartAxisX::SetCategoryName(int nIndex, const CString& strName)
{
    if (nIndex >= 0)
        m_arCategoryNames.SetAtGrow(nIndex, strName);
}

// Setting m_bLogScale is not enough: date values, or an axis that cannot cross at zero, keep the
// scale linear.
BOOL CZaraChartAxisX::IsLogScale() const
{
    return m_bLogScale && CanCrossAtZero() && !m_bDateValues;
}

BOOL CZaraChartAxisX::IsDisplayDataBetweenTickMarks() const
{
    // The data table mark overrides every condition below, even on a value axis.
    if (m_bDataTableMark)
        return TRUE;
    return m_bDataBetweenTickMarks && !IsValueAxis() && !m_bThinCategoriesActive && !IsIndexedMode();
}

// From the primary horizontal position this gives the secondary X axis; from any other position it
// gives the primary one.
CZaraChartAxis* CZaraChartAxisX::GetOppositeAxis() const
{
    if (m_pChart == NULL)
        return NULL;
    return m_pChart->GetChartAxis(m_nPositionCode == POSITION_PRIMARY_HORIZONTAL
                                      ? CZaraChartVisualObject::AXIS_SECONDARY_X
                                      : CZaraChartVisualObject::AXIS_PRIMARY_X);
}

CZaraChartAxis* CZaraChartAxisX::GetPerpendicularAxis() const
{
    // An axis assigned explicitly takes precedence over the one derived from the position.
    if (m_pPerpendicularAxis != NULL)
        return m_pPerpendicularAxis;
    if (m_pChart == NULL)
        return NULL;
    return m_pChart->GetChartAxis(m_nPositionCode == POSITION_SECONDARY_HORIZONTAL
                                      ? CZaraChartVisualObject::AXIS_SECONDARY_Y
                                      : CZaraChartVisualObject::AXIS_PRIMARY_Y);
}

// Without a chart both arguments are left untouched, so the caller has to initialise them.
void CZaraChartAxisX::GetPerpendicularAxes(CZaraChartAxis*& pFirst, CZaraChartAxis*& pSecond) const
{
    if (m_pChart == NULL)
        return;
    pFirst = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pSecond = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_SECONDARY_Y);
}

// A series is bound if it uses this axis in any of its three roles. Hidden series do not count, so
// they add nothing to the category count or the kind of the axis.
BOOL CZaraChartAxisX::IsBound(const CZaraChartSeries* pSeries) const
{
    if (pSeries == NULL || !pSeries->IsVisible())
        return FALSE;
    const CZaraChartAxis* pThis = this;
    return pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) == pThis ||
           pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y) == pThis ||
           pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Z) == pThis;
}

void CZaraChartAxisX::DetectValueAxis()
{
    m_bValueAxis = FALSE;
    if (IsIndexedMode() || m_pChart == NULL)
        return;
    // Holds until a bound series without a formula turns up, so it also stays TRUE when no series
    // is bound at all.
    m_bFormulaOnly = TRUE;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CZaraChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        if (!IsBound(pSeries))
            continue;
        // A curve computed from a formula neither makes the axis a value axis
        // nor gives it categories.
        if (pSeries->GetFormula() != NULL)
            continue;
        m_bFormulaOnly = FALSE;
        // One series with values of its own for this component is enough to make a value axis;
        // both flags are settled then and the search can stop.
        if (pSeries->HasComponentValues(GetComponentIndex())) {
            m_bValueAxis = TRUE;
            return;
        }
    }
}

// Collapses the range that is not fixed to a single point, 0 or 1. The point counts in
// CalcMinMaxValues only raise the maximum, so a range from an earlier run has to be dropped first.
void CZaraChartAxisX::SetNeutralRange()
{
    if (IsFixedDisplayRange())
        return;
    const double dblStart = CanCrossAtZero() ? 0.0 : 1.0;
    if (!IsFixedMinimumDisplayValue())
        m_dblMinValue = dblStart;
    if (!IsFixedMaximumDisplayValue())
        m_dblMaxValue = dblStart;
}

BOOL CZaraChartAxisX::CalcMinMaxValues()
{
    DetectValueAxis();
    SetNeutralRange();
    const BOOL bResult = CZaraChartAxis::CalcMinMaxValues();
    // Categories are numbered from 1, so the range of a category axis must not begin after the
    // first one.
    if (bResult && !IsFixedDisplayRange() && !IsValueAxis() && !IsFixedMinimumDisplayValue() &&
        m_dblMinValue > 1.0)
        m_dblMinValue = 1.0;
    if (m_pChart == NULL)
        return FALSE;

    m_nCategoryCount = 0;
    int nBound = 0;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CZaraChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        if (!IsBound(pSeries))
            continue;
        nBound++;
        if (pSeries->IsFormulaSeries())
            continue;
        // An indexed series lifts the interval limit and ends the count. It has already been added
        // to nBound, so the axis does not pass for an unused one.
        if (pSeries->IsIndexMode()) {
            m_nRequestedIntervalCount = NO_INTERVAL_LIMIT;
            break;
        }
        // The longest series sets the number of categories: series of 3 and 5 points give 5.
        const int nPoints = pSeries->GetDataPointCount();
        if (nPoints > m_nCategoryCount)
            m_nCategoryCount = nPoints;
        if (IsFixedDisplayRange() || IsValueAxis()) {
            if (IsAtMostTwo(m_nRequestedIntervalCount))
                m_nRequestedIntervalCount = NO_INTERVAL_LIMIT;
        } else {
            if (!IsFixedMaximumDisplayValue() && nPoints > m_dblMaxValue)
                m_dblMaxValue = nPoints;
            if (m_nCategoryCount > m_nRequestedIntervalCount)
                m_nRequestedIntervalCount = m_nCategoryCount;
        }
    }
    if (m_bFormulaOnly && IsAtMostTwo(m_nRequestedIntervalCount))
        m_nRequestedIntervalCount = NO_INTERVAL_LIMIT;
    // An axis with no series takes its kind from the opposite X axis, but still reports FALSE
    // because it has no data of its own.
    if (nBound == 0) {
        const CZaraChartAxis* pOpposite = GetOppositeAxis();
        if (pOpposite != NULL && pOpposite->IsKindOf(RUNTIME_CLASS(CZaraChartAxisX)))
            m_bValueAxis = pOpposite->CanCrossAtZero();
        return FALSE;
    }
    if (IsValueAxis() && IsAtMostTwo(m_nRequestedIntervalCount))
        m_nRequestedIntervalCount = NO_INTERVAL_LIMIT;
    // Data drawn between tick marks needs one interval more than there are categories. Five
    // categories raise the maximum to at least 6, which leaves room after the last point.
    if (IsDisplayDataBetweenTickMarks()) {
        m_nRequestedIntervalCount++;
        if (!IsFixedMaximumDisplayValue() && m_nCategoryCount + 1 > m_dblMaxValue)
            m_dblMaxValue = m_nCategoryCount + 1;
    } else {
        if (IsValueAxis())
            return TRUE;
        if (!IsFixedMaximumDisplayValue() && m_nCategoryCount > m_dblMaxValue)
            m_dblMaxValue = m_nCategoryCount;
    }
    return TRUE;
}

// The first matching rule wins: a fixed count, then thin categories, then dates in a fixed range,
// then one interval per category. Otherwise the base class result stands.
int CZaraChartAxisX::CalcNumberOfIntervals(int nRequestedCount)
{
    if (m_bFixedIntervalCount)
        return m_nIntervalCountSetting;
    if (m_bThinCategoriesActive && !m_bFixedIntervalMode && m_bThinCategories)
        return CZaraChartAxis::CalcNumberOfIntervals(nRequestedCount);
    const int r = CZaraChartAxis::CalcNumberOfIntervals(nRequestedCount);
    // When the base count falls short of the categories, the displayed range is divided by the
    // smallest interval instead: a range of 30 with a smallest interval of 2 is counted from 15.
    if (IsFixedDisplayRange() && m_dblSmallestInterval > 0.0 && m_bRangeSaved && m_bDateValues &&
        r < m_nCategoryCount)
        return IntervalCountOf((m_dblMaxDisplayedValue - m_dblMinDisplayedValue) / m_dblSmallestInterval);
    // A category axis ignores the base count here: 5 categories give 5 intervals, or 6 when data
    // lies between tick marks.
    if (((r < m_nCategoryCount && m_bDateValues) || !IsValueAxis()) && !m_bScaleFromOpposite && !m_bFixedMajorUnit &&
        !m_bRangeSaved && !m_bFormulaOnly)
        return m_nCategoryCount + (IsDisplayDataBetweenTickMarks() ? 1 : 0);
    return r;
}

void CZaraChartAxisX::CalcMajorMinorUnits(CZaraGraphicsManager* pGM, int nRequestedCount)
{
    if (m_bDateValues && !m_bFixedMajorUnit && !IsIndexedMode()) {
        CZaraChartAxis::CalcMajorMinorUnits(pGM, nRequestedCount);
        if (m_dblMajorUnitStep != 0.0)
            return;
        // Reached when the base class has left the unit step at 0. The smallest interval then
        // serves as major unit, unless it is 0, and each end that is not fixed moves out by one
        // unit. A range of 10 to 20 with unit 2 is shown as 8 to 22.
        if (m_dblSmallestInterval != DBL_MAX) {
            if (m_dblSmallestInterval != 0.0)
                m_dblMajorUnit = m_dblSmallestInterval;
            m_nIntervalCount = CalcNumberOfIntervals(nRequestedCount);
            // A minor count of 0 would divide by zero, so at least 1 is used.
            m_dblMinorUnit = m_dblMajorUnit / std::max(1, GetMinorCountInUse());
            if (!IsFixedMinimumDisplayValue())
                m_dblMinDisplayedValue = m_dblMinValue - m_dblMajorUnit;
            if (!IsFixedMaximumDisplayValue())
                m_dblMaxDisplayedValue = m_dblMaxValue + m_dblMajorUnit;
            SetMinMaxValues(m_dblMinDisplayedValue, m_dblMaxDisplayedValue, FALSE);
        }
        return;
    }

    const BOOL bCategories =
        IsIndexedMode() || (!IsValueAxis() && !m_bFormulaOnly && !m_bDateValues && !m_bFixedMajorUnit);
    if (!bCategories || m_bFixedIntervalMode) {
        CZaraChartAxis::CalcMajorMinorUnits(pGM, nRequestedCount);
        return;
    }

    CalcMaxLabelSize(pGM);
    // Each category is one major unit wide; with the default minor count of 2 the minor unit is
    // 0.5 if that count is in use.
    m_dblMajorUnit = 1.0;
    m_dblMinorUnit = 1.0 / std::max(1, GetMinorCountInUse());
    m_dblMinDisplayedValue = m_dblMinValue;
    m_dblMaxDisplayedValue = m_dblMaxValue;
    m_nIntervalCount = IntervalCountOf(m_dblMaxValue - m_dblMinValue);

    const CZaraRect rectPlot = GetPlotAreaRect();
    if (rectPlot.Width() != 0.0 && rectPlot.Height() != 0.0 && !IsChart3D() && m_bThinCategories) {
        // Categories are thin when each would get less than about two units of plot length. A
        // width of 300 gives h = 150, so a range of 200 is thin and one of 150 is not.
        const double h = std::trunc((IsVertical() ? rectPlot.Height() : rectPlot.Width()) / 2.0);
        m_bThinCategoriesActive = h < m_dblMaxValue - m_dblMinValue;
        // The flag is set before the base class is called, since CalcNumberOfIntervals and
        // IsDisplayDataBetweenTickMarks depend on it.
        if (m_bThinCategoriesActive) {
            CZaraChartAxis::CalcMajorMinorUnits(pGM, nRequestedCount);
            return;
        }
    }

    // The displayed range is stretched to include the point where the perpendicular axis crosses.
    // A range of 1 to 6 with a crossing at 0 becomes 0 to 6, so the intervals are counted again.
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    if (pPerpendicular != NULL && pPerpendicular->GetCrossType() == CROSS_VALUE && !IsChart3D()) {
        const double dblCross = pPerpendicular->m_dblCrossValue;
        m_dblMinDisplayedValue = std::fmin(m_dblMinDisplayedValue, dblCross);
        m_dblMaxDisplayedValue = std::fmax(m_dblMaxDisplayedValue, dblCross);
        m_nIntervalCount = IntervalCountOf(m_dblMaxDisplayedValue - m_dblMinDisplayedValue);
    }
    SetMinMaxValues(m_dblMinDisplayedValue, m_dblMaxDisplayedValue, FALSE);
    m_bScaleValid = TRUE;
}

void CZaraChartAxisX::CalcMaxLabelSize(CZaraGraphicsManager* pGM)
{
    m_sizeMaxLabel = CZaraSize();
    // With a data table the labels are measured even if the axis itself is set to show none.
    const int nPosition = m_bDataTableMark ? LABELS_LOW : m_nLabelPosition;
    if (nPosition == LABELS_NONE)
        return;
    if (m_arCategoryNames.GetSize() == 0 || IsValueAxis()) {
        CZaraChartAxis::CalcMaxLabelSize(pGM);
        return;
    }
    if (m_pChart == NULL)
        return;
    for (int i = 0; i < m_arCategoryNames.GetSize(); i++) {
        const CZaraSize size =
            m_pChart->OnCalcAxisLabelSize(pGM, this, i, m_arCategoryNames[i], m_labelsFormat.m_textFormat);
        // Width and height are maximised separately, so the result may combine two different
        // labels and fits them all.
        m_sizeMaxLabel.cx = std::fmax(m_sizeMaxLabel.cx, size.cx);
        m_sizeMaxLabel.cy = std::fmax(m_sizeMaxLabel.cy, size.cy);
    }
}

// The chart is asked first and its text is final if it returns nonzero. Otherwise a category axis
// rounds to the nearest category, so 2.5 becomes 3 and reads the name at index 2. A position
// outside the names, or an empty name, gets the base class text for the rounded number, while a
// value axis passes its value on unrounded.
void CZaraChartAxisX::GetDisplayedLabel(double dblValue, CString& strText) const
{
    strText.Empty();
    if (m_pChart != NULL &&
        m_pChart->OnGetDisplayedLabel(const_cast<CZaraChartAxisX*>(this), dblValue, strText))
        return;
    // Halves go up.
    const double k = std::floor(dblValue + 0.5);
    if (m_arCategoryNames.GetSize() > 0 && !IsValueAxis() && k >= 1.0 && k <= m_arCategoryNames.GetSize()) {
        strText = m_arCategoryNames[static_cast<int>(k) - 1];
        if (strText.IsEmpty())
            CZaraChartAxis::GetDisplayedLabel(k, strText);
        return;
    }
    CZaraChartAxis::GetDisplayedLabel(IsValueAxis() ? dblValue : k, strText);
}

// Summarises the bound series in one pass. The results are reset first, so they are defined even
// without a chart. nLargestGroup is the highest group number found, not the number of groups, and
// one stacked series is enough to set bStacked.
void CZaraChartAxisX::ScanBoundSeries(int& nCount, int& nLargestGroup, BOOL& bStacked) const
{
    nCount = 0;
    nLargestGroup = 0;
    bStacked = FALSE;
    if (m_pChart == NULL)
        return;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CZaraChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        if (!IsBound(pSeries))
            continue;
        nCount++;
        if (pSeries->m_nStackGroup > nLargestGroup)
            nLargestGroup = pSeries->m_nStackGroup;
        if (pSeries->GetSeriesType() == CZaraChartSeries::TYPE_STACKED ||
            pSeries->GetSeriesType() == CZaraChartSeries::TYPE_STACKED100)
            bStacked = TRUE;
    }
}
