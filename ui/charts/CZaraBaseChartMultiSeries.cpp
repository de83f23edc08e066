/*
 * Keeps a series and its child series in step: a change of data, axis, scale, range or mode made
 * on the series is repeated on the children it owns. Most overrides call the CZaraChartSeries
 * version on the series itself and then loop over the children, skipping NULL entries. Index for
 * index, the children hold the extra values of the same data points, so operations that add or
 * resize points must reach them too. For range queries the flow is reversed, and the children's
 * minimum and maximum are folded into the answer of the series.
 */
#include "CZaraBaseChartMultiSeries.h"

#include <cmath>

#include "CZaraSeriesAliveCheck.h"

IMPLEMENT_DYNCREATE(CZaraBaseChartMultiSeries, CZaraChartSeries)

CZaraBaseChartMultiSeries::~CZaraBaseChartMultiSeries()
{
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++)
        delete m_arChildSeries[i];
    m_arChildSeries.RemoveAll();
}

// Takes ownership: the destructor deletes each entry, so the child must come from new and be added
// only once. The index returned is the one GetChildSeries expects.
int CZaraBaseChartMultiSeries::AddChildSeries(CZaraChartSeries* pChild)
{
    if (pChild == NULL)
        return -1;
    // The link back is set before the child is stored, so a child found in the array already knows
    // its parent.
    pChild->m_pParentSeries = this;
    return static_cast<int>(m_arChildSeries.Add(pChild));
}

CZaraChartSeries* CZaraBaseChartMultiSeries::GetChildSeries(int nIndex) const
{
    // An index out of range gives NULL. The pointer stays owned by this series, so the caller must
    // not delete it.
    return nIndex >= 0 && nIndex < m_arChildSeries.GetSize() ? m_arChildSeries[nIndex] : NULL;
}

void CZaraBaseChartMultiSeries::RecalcMinMaxValues()
{
    // The qualified call runs the base version for the series itself; an unqualified one would
    // come back to this override without end.
    CZaraChartSeries::RecalcMinMaxValues();
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        if (m_arChildSeries[i] != NULL)
            m_arChildSeries[i]->RecalcMinMaxValues();
    }
}

void CZaraBaseChartMultiSeries::ResetMinMaxValues()
{
    CZaraChartSeries::ResetMinMaxValues();
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        if (m_arChildSeries[i] != NULL)
            m_arChildSeries[i]->ResetMinMaxValues();
    }
}

void CZaraBaseChartMultiSeries::CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    CZaraChartSeries::CalcScreenPositions(pGM, rectDiagram);
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        // The children get the same diagram rectangle, so their points are placed in the same area
        // as those of the series.
        if (m_arChildSeries[i] != NULL)
            m_arChildSeries[i]->CalcScreenPositions(pGM, rectDiagram);
    }
}

void CZaraBaseChartMultiSeries::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld)
{
    CZaraChartSeries::SetScaleRatio(sizeRatio, sizeOld);
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        if (m_arChildSeries[i] != NULL)
            m_arChildSeries[i]->SetScaleRatio(sizeRatio, sizeOld);
    }
}

void CZaraBaseChartMultiSeries::SetRelatedAxis(CZaraChartAxis* pAxis, int nKind)
{
    // Each binding may redraw, and the owner may delete the chart there.
    CZaraSeriesAliveCheck alive(*this);
    CZaraChartSeries::SetRelatedAxis(pAxis, nKind);
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize() && alive.IsAlive(); i++) {
        if (m_arChildSeries[i] != NULL)
            m_arChildSeries[i]->SetRelatedAxis(pAxis, nKind);
    }
}

// FALSE means that the chart is gone and this series with it, so both early returns leave without
// touching a member, and the caller must do the same.
BOOL CZaraBaseChartMultiSeries::SetEmptyValueModeAll(int nMode, BOOL bRecalc)
{
    // Each one redraws the chart, whose owner may delete it, children and all.
    if (!CZaraChartSeries::SetEmptyValueMode(nMode, FALSE))
        return FALSE;
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        if (m_arChildSeries[i] != NULL && !m_arChildSeries[i]->SetEmptyValueMode(nMode, FALSE))
            return FALSE;
    }
    // The calls above pass FALSE to hold back their own recalculation. This single call comes
    // after the new mode is set everywhere, and it reaches the children as well.
    if (bRecalc)
        RecalcMinMaxValues();
    return TRUE;
}

CZaraChartValue CZaraBaseChartMultiSeries::CombineWithChildren(int nComponent, BOOL bMaximum) const
{
    CZaraChartValue result = bMaximum ? CZaraChartSeries::GetMaxValue(nComponent) : CZaraChartSeries::GetMinValue(nComponent);
    // Along X the answer of the series stands alone, because the children share its X values.
    if (nComponent == CZaraChartValue::COMPONENT_X)
        return result;
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        const CZaraChartSeries* pChild = m_arChildSeries[i];
        // A hidden child does not stretch the range: with an own maximum of 10, a visible child at
        // 12 and a hidden one at 20, the result is 12.
        if (pChild == NULL || !pChild->IsVisible())
            continue;
        const CZaraChartValue v = bMaximum ? pChild->GetMaxValue(nComponent) : pChild->GetMinValue(nComponent);
        // An empty minimum counts as zero where empty values do; an empty maximum never counts.
        if (v.IsEmpty() && (bMaximum || m_nEmptyValueMode != 0))
            continue;
        // On a tie the child's value wins.
        if (result.IsEmpty() || (bMaximum ? v.GetValue() >= result.GetValue() : v.GetValue() <= result.GetValue()))
            result = v;
    }
    return result;
}

void CZaraBaseChartMultiSeries::UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex)
{
    // The implementation is made on demand: values added before it exists count too.
    if (!std::isfinite(value.GetValue()) || GetChartImpl() == NULL || (value.IsEmpty() && m_nEmptyValueMode != 0))
        return;
    // Full mode hands the value over with its emptiness intact, while the plain path receives only
    // the bare number.
    if (m_bFullSeriesMode)
        CZaraChartSeries::UpdateMinMaxValues(value, nComponent, nIndex);
    else
        UpdateMinMaxSimple(value.GetValue(), nComponent, nIndex);
}

int CZaraBaseChartMultiSeries::AddDataPointXOnly(double dblX, int nUserData, const DAROChartFormatSeries* pFormat)
{
    // The index returned is that of the series. User data and format stay with it too; the
    // children get just enough to keep their point count level.
    const int nIndex = CZaraChartSeries::AddDataPointXOnly(dblX, nUserData, pFormat);
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        if (m_arChildSeries[i] != NULL)
            m_arChildSeries[i]->AddDataPointXOnly(dblX);
    }
    return nIndex;
}

int CZaraBaseChartMultiSeries::AddEmptyDataPointText(const CString& strCategory, int nUserData,
                                                     const DAROChartFormatSeries* pFormat)
{
    const int nIndex = CZaraChartSeries::AddEmptyDataPointText(strCategory, nUserData, pFormat);
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        // Without this placeholder the children would fall one point behind, and later values
        // would sit at the wrong index.
        if (m_arChildSeries[i] != NULL)
            m_arChildSeries[i]->AddEmptyDataPoint();
    }
    return nIndex;
}

void CZaraBaseChartMultiSeries::SetIndexMode(BOOL bIndexMode)
{
    // Outside full mode only the flag is stored, so the base version's further work does not run.
    if (m_bFullSeriesMode)
        CZaraChartSeries::SetIndexMode(bIndexMode);
    else
        m_bIndexMode = bIndexMode;
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        if (m_arChildSeries[i] != NULL)
            m_arChildSeries[i]->SetIndexModeFlag(bIndexMode);
    }
}

void CZaraBaseChartMultiSeries::EnableHistoryMode(BOOL bEnable, int nSize, BOOL bFillFirst, BOOL bCreatePoints,
                                                  double dblInitialValue)
{
    CZaraChartSeries::EnableHistoryMode(bEnable, nSize, bFillFirst, bCreatePoints, dblInitialValue);
    // The base call may leave the mode as it was. The children are then left alone, so they do not
    // follow a window that the series does not have.
    if (m_bHistoryMode != bEnable)
        return;
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        CZaraChartSeries* pChild = m_arChildSeries[i];
        if (pChild == NULL)
            continue;
        // The window's places, empty, so that the prices added later land in them.
        if (bEnable)
            pChild->SetDataPointArraySize(nSize);
        // This comes after the resize, so the child already has its places when it takes over the
        // window settings. On disabling, the settings are the only thing passed on.
        pChild->TakeHistorySettings(*this);
    }
}

void CZaraBaseChartMultiSeries::SetDataPointArraySize(int nCount)
{
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        if (m_arChildSeries[i] != NULL)
            m_arChildSeries[i]->SetDataPointArraySize(nCount);
    }
    // The series is resized last, so whatever its own resize sets off finds the children already
    // handled.
    CZaraChartSeries::SetDataPointArraySize(nCount);
}

BOOL CZaraBaseChartMultiSeries::StartAnimation(double dblDuration, int nStyle, int nTransition, int nComponent)
{
    for (INT_PTR i = 0; i < m_arChildSeries.GetSize(); i++) {
        if (m_arChildSeries[i] != NULL && !m_arChildSeries[i]->StartAnimation(dblDuration, nStyle, nTransition,
                                                                               nComponent))
            return FALSE;
    }
    return CZaraChartSeries::StartAnimation(dblDuration, nStyle, nTransition, nComponent);
}
