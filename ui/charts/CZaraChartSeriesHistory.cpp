// A series' animation (values growing, fading in, revealing) and its history
// mode (a window of points fed one at a time).

#include <algorithm>
#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"

// The result is an index into a point's component values: 2 for styles 4 and 5 in a 3-D chart,
// otherwise 0.
int CZaraChartSeries::GetDefaultAnimatedComponent(int nStyle) const
{
    return (nStyle == 4 || nStyle == 5) && m_pChart != NULL && m_pChart->IsChart3D() ? 2 : 0;
}

// Component -1 and style 0 ask for the defaults. FALSE means that nothing was started, in which
// case the previous style is kept.
BOOL CZaraChartSeries::StartAnimation(double dblDuration, int nStyle, int nTransition, int nComponent)
{
    if (nComponent == -1)
        nComponent = GetDefaultAnimatedComponent(nStyle);
    m_nAnimatedComponent = nComponent;
    if (nStyle == 0)
        nStyle = GetDefaultAnimationStyle();
    // Style 1 stands for no animation, and style 3 depends on the animation manager being
    // available.
    if (nStyle == 1 || (nStyle == 3 && !CZaraAnimationManager::IsAnimationManagerAvailable()))
        return FALSE;
    m_nAnimationStyle = nStyle;
    // Progress runs from 0 to 1, so it can be used both as a factor for values and as an opacity.
    return CZaraAnimationManager::StartAnimation(0.0, 1.0, dblDuration, nTransition);
}

// Works on the displayed values only, so the real ones survive the animation. A value of 40 is
// shown as 10 at progress 0.25; at the end the displayed values are dropped.
void CZaraChartSeries::ApplyAnimationProgress(double dblProgress, BOOL bFinished)
{
    for (INT_PTR i = 0; i < m_arDataPoints.GetSize(); i++) {
        CZaraChartDataPoint* pPoint = m_arDataPoints[i];
        if (pPoint == NULL)
            continue;
        if (bFinished) {
            pPoint->m_arDisplayedValues.RemoveAll();
            continue;
        }
        if (pPoint->m_arComponentValues.IsAllEmpty())
            continue;
        // Copied afresh at each step: scaling the previous step's result would multiply the
        // factors together.
        pPoint->m_arDisplayedValues.Copy(pPoint->m_arComponentValues);
        const int c = m_nAnimatedComponent;
        // A component that the point lacks or holds empty is not scaled, and its other values are
        // shown in full.
        if (c >= 0 && c < pPoint->m_arDisplayedValues.GetSize() && !pPoint->m_arDisplayedValues[c].IsEmpty())
            pPoint->m_arDisplayedValues.SetAt(
                CZaraChartValue(pPoint->m_arDisplayedValues[c].GetValue() * dblProgress), c);
    }
    // The error bars take the same progress, so they stay in step with the values they belong to.
    if (m_pErrorBars != NULL)
        m_pErrorBars->ApplyAnimationProgress(dblProgress, bFinished);
}

void CZaraChartSeries::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    const BOOL b3D = m_pChart != NULL && m_pChart->IsChart3D();
    // Styles 4 and 5 scale values only in 3-D; in 2-D no values change for them here. Style 3
    // changes no values either and only needs a redraw to show the new opacity.
    if (m_nAnimationStyle == 2 || ((m_nAnimationStyle == 4 || m_nAnimationStyle == 5) && b3D))
        ApplyAnimationProgress(dblNewValue, FALSE);
    else if (m_nAnimationStyle == 3 && m_pChart != NULL)
        m_pChart->Redraw();
}

void CZaraChartSeries::OnAnimationFinished()
{
    // With the finished flag set, the points ignore the progress of 0.0 and simply lose their
    // displayed values.
    if (m_nAnimationStyle == 2)
        ApplyAnimationProgress(0.0, TRUE);
    else if (m_nAnimationStyle == 3 && m_pChart != NULL)
        m_pChart->Redraw();
}

// Turns the point array into a window of fixed length in which NULL marks a free place. Switching
// off changes the size and the mode flags but keeps the points.
void CZaraChartSeries::EnableHistoryMode(BOOL bEnable, int nSize, BOOL bFillFirst, BOOL bCreatePoints,
                                         double dblInitialValue)
{
    // Refused without an X axis, for compact storage, which has no point objects to slide, for a
    // negative size, and when the mode is already on.
    if (m_pAxisX == NULL || IsCompactStorage() || (bEnable && m_bHistoryMode) || nSize < 0)
        return;
    m_nHistorySize = nSize;
    m_bHistoryMode = bEnable;
    SetIndexMode(bEnable);
    if (!bEnable)
        return;
    m_nHistoryCurrent = 0;
    m_bHistoryFillFirst = bFillFirst;
    const int nBefore = static_cast<int>(m_arDataPoints.GetSize());
    // Entries beyond the window go with their points; new ones stay empty.
    for (int i = nSize; i < nBefore; i++)
        delete m_arDataPoints[i];
    m_arDataPoints.SetSize(nSize);
    for (int i = nBefore; i < nSize; i++)
        m_arDataPoints[i] = NULL;
    // Each place gets a point with the initial value, replacing kept points too. The current
    // position stays 0, so with filling first new points overwrite these from the left.
    if (bCreatePoints) {
        for (int i = 0; i < nSize; i++) {
            delete m_arDataPoints[i];
            m_arDataPoints[i] = new CZaraChartDataPoint(dblInitialValue);
        }
    } else if (nBefore < nSize) {
        // Kept points count as already filled in: 20 points in a window of 50 put the next one at
        // index 20.
        m_nHistoryCurrent = nBefore;
    }
    m_bColorEachDataPoint = FALSE;
    // The window's axis keeps to the bottom of the plot, whatever the values.
    m_pAxisX->SetCrossType(CZaraChartAxis::CROSS_AS_3D);
    m_pAxisX->SetIndexedSeries(this);
    RecalcMinMaxValues();
    // Positions count from 0, so a window of 50 scrolls from 0 to 49.
    m_pAxisX->SetScrollRange(0.0, nSize - 1.0);
}

// Copies the settings but not the points, so the array must be given the matching length
// separately. Automatic scrolling is switched off whatever the source has.
void CZaraChartSeries::TakeHistorySettings(const CZaraChartSeries& src)
{
    m_bHistoryMode = src.m_bHistoryMode;
    m_nHistorySize = src.m_nHistorySize;
    m_bHistoryFillFirst = src.m_bHistoryFillFirst;
    m_nHistoryCurrent = src.m_nHistoryCurrent;
    m_bIndexMode = src.m_bIndexMode;
    m_bHistoryAutoScroll = FALSE;
}

// Takes ownership of the point in every case: it is stored, or deleted with -1 returned. The array
// keeps its length, as each entry removed on the left is made up for by a NULL on the right.
int CZaraChartSeries::AddHistoryDataPoint(CZaraChartDataPoint* pDataPoint)
{
    int nIndex = 0;
    if (m_bHistoryFillFirst) {
        // A full window drops its oldest point. With size 5 and current 5, current steps back to
        // 4, the new point goes to index 4, and current returns to 5.
        if (m_nHistoryCurrent >= m_nHistorySize && m_nHistorySize > 0 && !m_arDataPoints.IsEmpty()) {
            m_nHistoryCurrent--;
            delete m_arDataPoints[0];
            m_arDataPoints.RemoveAt(0);
            m_arDataPoints.Add(NULL);
        }
        nIndex = m_nHistoryCurrent;
        if (m_nHistoryCurrent < m_nHistorySize)
            m_nHistoryCurrent++;
    } else {
        // Without filling first, every call shifts the window by one place and the new point takes
        // the right end.
        if (!m_arDataPoints.IsEmpty()) {
            delete m_arDataPoints[0];
            m_arDataPoints.RemoveAt(0);
            m_arDataPoints.Add(NULL);
        }
        nIndex = m_nHistorySize - 1;
    }
    // A window of size 0 ends up here: sliding gives index -1, and filling gives 0 in an empty
    // array.
    if (nIndex < 0 || nIndex >= m_arDataPoints.GetSize()) {
        delete pDataPoint;
        return -1;
    }
    // The place may still hold a point made with the initial value; deleting NULL does nothing.
    delete m_arDataPoints[nIndex];
    m_arDataPoints[nIndex] = pDataPoint;
    return nIndex;
}

// Called after points were removed, to bring the array back to the window's length with free
// entries on the side where the mode expects them.
void CZaraChartSeries::RefillHistoryWindow(int nStart, int nRemoved)
{
    if (!m_bHistoryMode || nRemoved <= 0)
        return;
    const int nMissing = m_nHistorySize - static_cast<int>(m_arDataPoints.GetSize());
    // Only removed points that lay before the current position move it: with current 6, removing 3
    // from index 4 takes it back by 2, to 4.
    if (m_bHistoryFillFirst) {
        // Filling runs from the left: the free entries are on the right.
        m_nHistoryCurrent -= std::max(0, std::min(nRemoved, m_nHistoryCurrent - nStart));
        for (int i = 0; i < nMissing; i++)
            m_arDataPoints.Add(NULL);
    } else if (nMissing > 0) {
        // Sliding keeps the newest point at the right end.
        m_arDataPoints.InsertAt(0, static_cast<CZaraChartDataPoint*>(NULL), nMissing);
    }
}

void CZaraChartSeries::UpdateHistoryAxes()
{
    if (m_pAxisX != NULL) {
        m_pAxisX->SetStep(GetXStep(), TRUE);  // steps count index positions
        m_pAxisX->ResetFixedRange();
        // The positions the axis can show; before its first layout, the window.
        int n = m_pAxisX->GetVisiblePositionCount(-1);
        if (n <= 0)
            n = m_nHistorySize;
        // The margin cannot exceed the visible positions. Margin 3 with 10 positions gives v = 3
        // and d = 2.
        const int v = std::min(n, std::abs(m_nIndexMargin));
        const int d = v - 1;
        // The view stays at 0 until the points and the margin fill it. With n = 10, d = 2, window
        // 100 and current 9, the minimum becomes 1, so the newest point, at 8, keeps two free
        // places to its right.
        if (m_bHistoryFillFirst) {
            double dblMin = 0.0;
            if (m_nHistoryCurrent + d >= n)
                dblMin = m_nHistoryCurrent < m_nHistorySize ? m_nHistoryCurrent + d - n : m_nHistorySize + d - n;
            m_pAxisX->SetFixedMinimumDisplayValue(dblMin);
        } else {
            // When sliding, the newest point is at the right end, so the view is tied to its
            // maximum: window 50 and d = 2 give 52.
            m_pAxisX->SetFixedMaximumDisplayValue(m_nHistorySize + d);
        }
        // An empty window scrolls over its one place, not an inverted range.
        m_pAxisX->SetScrollRange(0.0, std::max(0.0, m_nHistorySize - 1.0));
    }
    if (m_pAxisY != NULL) {
        // A value outside the shown range releases it; a range wider than the
        // values can still be scrolled over.
        const CZaraChartValue lo = GetMinValue(CZaraChartValue::COMPONENT_Y);
        const CZaraChartValue hi = GetMaxValue(CZaraChartValue::COMPONENT_Y);
        // Without any Y value there is nothing to compare the shown range with, so the Y axis is
        // left as it is.
        if (lo.IsEmpty() || hi.IsEmpty())
            return;
        if (lo.GetValue() < m_pAxisY->GetMinDisplayedValue() || hi.GetValue() > m_pAxisY->GetMaxDisplayedValue())
            m_pAxisY->ResetFixedRange();
        // Read again, because releasing the fixed range may just have changed both limits.
        const double dblMin = m_pAxisY->GetMinDisplayedValue();
        const double dblMax = m_pAxisY->GetMaxDisplayedValue();
        // The scroll range is only ever widened here, since the old limits take part in the
        // minimum and the maximum.
        if (lo.GetValue() > dblMin || hi.GetValue() < dblMax)
            m_pAxisY->SetScrollRange(std::min(m_pAxisY->GetScrollMinimum(), dblMin),
                                     std::max(m_pAxisY->GetScrollMaximum(), dblMax));
    }
}
