/*
 * Holds what bars add to a series: a width and an offset of their own, default looks by category,
 * and the number of bars sharing a slot. The shared spacing is kept by the X axis, so the gap and
 * overlap getters read it there. RecalcBarGroupCount walks the chart's series and has to run again
 * after a change to their visibility, type, axes or stack groups, since the count is stored. Calls
 * that assign axes may destroy the series, so its members are touched afterwards only once an
 * alive check has passed.
 */
#include "CZaraChartBarSeries.h"

#include "CZaraAliveCheck.h"
#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"
#include "CZaraSeriesAliveCheck.h"

IMPLEMENT_DYNCREATE(CZaraChartBarSeries, CZaraChartSeries)

namespace {

BOOL IsStacked(int nType)
{
    return nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100;
}

}  // namespace

CZaraChartBarSeries::CZaraChartBarSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType)
    : CZaraChartSeries(pChart, nCategory, nSeriesType)
{
    // Runs after the base constructor because InitBar chooses by m_nCategory and m_nSeriesType.
    InitBar();
}

void CZaraChartBarSeries::CopyFrom(const CZaraChartSeries& src)
{
    // Taking the source's axes may have the owner delete the chart, and the
    // source with it.
    CZaraSeriesAliveCheck alive(*this);
    CZaraAliveCheck srcAlive(const_cast<CZaraChartSeries&>(src).GetLifeline());
    CZaraChartSeries::CopyFrom(src);
    if (alive.IsGone() || srcAlive.IsGone())
        return;
    // A source of another series kind has no bar settings to give, so only the base part is copied
    // from it.
    const CZaraChartBarSeries* pSrc = DYNAMIC_DOWNCAST(CZaraChartBarSeries, const_cast<CZaraChartSeries*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_bCustomBarWidth = pSrc->m_bCustomBarWidth;
    m_nCustomBarWidthPercent = pSrc->m_nCustomBarWidthPercent;
    m_bBarOffset = pSrc->m_bBarOffset;
    m_nBarOffsetPercent = pSrc->m_nBarOffsetPercent;
}

void CZaraChartBarSeries::InitBar()
{
    m_bCustomBarWidth = FALSE;
    m_nCustomBarWidthPercent = 50;
    m_bBarOffset = FALSE;
    m_nBarOffsetPercent = 0;
    m_nBarGroupCount = 0;
    m_nGradientType = GetDefaultGradientType();
    m_formatSeries.m_nDataLabelContent = 0x002;
    // Simple bars are labelled beyond their ends, stacks and ranges inside.
    m_formatSeries.m_dataLabelFormat.m_options.m_nPosition = m_nSeriesType == TYPE_SIMPLE ? 4 : 3;
}

void CZaraChartBarSeries::SetRelatedAxis(CZaraChartAxis* pAxis, int nKind)
{
    CZaraSeriesAliveCheck alive(*this);
    CZaraChartSeries::SetRelatedAxis(pAxis, nKind);
    // A NULL axis detaches and has no direction to set. The alive check comes before m_nCategory
    // is read.
    if (pAxis == NULL || alive.IsGone())
        return;
    // The axes stand as the bars of the category run.
    if (nKind == AXIS_X)
        pAxis->SetVertical(m_nCategory == 9 || m_nCategory == 22 || m_nCategory == 28 || m_nCategory == 29);
    else if (nKind == AXIS_Y)
        pAxis->SetVertical(m_nCategory == 8 || m_nCategory == 21);
}

int CZaraChartBarSeries::GetDefaultGradientType() const
{
    switch (m_nCategory) {
    case 9:
    case 28:
        return 18;
    case 21:
        return 2;
    case 22:
    case 29:
        return 1;
    default:
        return 17;
    }
}

int CZaraChartBarSeries::GetGapWidthPercent() const
{
    // Without an X axis the gap is one and a half bar widths, and neighbours do not overlap.
    return m_pAxisX != NULL ? m_pAxisX->m_nColumnGapPercent : 150;
}

int CZaraChartBarSeries::GetOverlapPercent() const
{
    return m_pAxisX != NULL ? m_pAxisX->m_nColumnOverlapPercent : 0;
}

void CZaraChartBarSeries::RecalcBarGroupCount()
{
    // Without an axis or a chart the previous count is kept, not reset.
    if (m_pAxisX == NULL || m_pChart == NULL)
        return;
    m_nBarGroupCount = 0;
    const BOOL bStacked = IsStacked(m_nSeriesType);
    CArray<int, int> arGroups;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CZaraChartBarSeries* pBar = DYNAMIC_DOWNCAST(CZaraChartBarSeries, m_pChart->GetSeriesAt(i));
        // Stacked and unstacked bars are counted apart, each series seeing only its own kind.
        // Hidden bars and those with their own width or offset take no place in the slot.
        if (pBar == NULL || !pBar->IsVisible() || !IsStacked(pBar->GetSeriesType()) != !bStacked ||
            pBar->m_bCustomBarWidth || pBar->m_bBarOffset)
            continue;
        // A match in any of the three axis roles counts as sharing this axis.
        if (pBar->m_pAxisX != m_pAxisX && pBar->m_pAxisY != m_pAxisX && pBar->m_pAxisZ != m_pAxisX)
            continue;
        // Bars of one stack group stand on top of each other and take one place together: groups
        // 0, 0 and 1 give a count of 2, while three unstacked bars give 3.
        if (bStacked) {
            BOOL bSeen = FALSE;
            for (INT_PTR g = 0; g < arGroups.GetSize(); g++)
                bSeen = bSeen || arGroups[g] == pBar->m_nStackGroup;
            if (bSeen)
                continue;
            arGroups.Add(pBar->m_nStackGroup);
        }
        m_nBarGroupCount++;
    }
}

int CZaraChartBarSeries::GetDefaultShadowAngle() const
{
    return m_pAxisX != NULL && m_pAxisX->IsVertical() ? 280 : 350;
}
