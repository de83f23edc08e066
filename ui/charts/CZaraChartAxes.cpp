// The chart's axes collection: finding, adding and turning axes, and the
// chart-wide zoom of their displayed ranges.

#include "CZaraAliveCheck.h"
#include "CZaraChartAxis.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"

namespace {

// The X axis when it lies as asked, else the Y axis of the pair.
CZaraChartAxis* AxisLying(const CArray<CZaraChartAxis*, CZaraChartAxis*>& axes, int nX, int nY, BOOL bHorizontal)
{
    // A chart whose axes are not set up yet raises an exception here instead of reading past the
    // array.
    if (axes.GetSize() <= nX)
        AfxThrowInvalidArgException();
    CZaraChartAxis* pX = axes[nX];
    // The negations reduce both flags to 0 or 1, so a BOOL holding another nonzero value still
    // compares correctly.
    if (pX != NULL && !pX->IsVertical() == !!bHorizontal)
        return pX;
    // Also reached when there is no X axis. The slot may be empty, so callers can get NULL.
    return axes[nY];
}

}  // namespace

CZaraChartAxis* CZaraChartVisualObject::GetPrimaryAxis(BOOL bHorizontal) const
{
    return AxisLying(m_axes, AXIS_PRIMARY_X, AXIS_PRIMARY_Y, bHorizontal);
}

CZaraChartAxis* CZaraChartVisualObject::GetSecondaryAxis(BOOL bHorizontal) const
{
    return AxisLying(m_axes, AXIS_SECONDARY_X, AXIS_SECONDARY_Y, bHorizontal);
}

// An axis ID is also its index in m_axes. The first empty slot behind the standard ones is used
// again; otherwise the new ID follows the largest in use.
int CZaraChartVisualObject::GetNextAxisID() const
{
    int nLargest = -1;
    for (int i = 0; i < m_axes.GetSize(); i++) {
        const CZaraChartAxis* pAxis = m_axes[i];
        if (pAxis == NULL) {
            // Empty slots up to this one belong to the standard axes and are not given out.
            if (i > AXIS_TERNARY_3)
                return i;
            continue;
        }
        if (pAxis->GetAxisID() > nLargest)
            nLargest = pAxis->GetAxisID();
    }
    // With only standard axes present, the first added axis gets AXIS_STANDARD_COUNT, even if some
    // standard slots are empty.
    return nLargest + 1 > AXIS_STANDARD_COUNT ? nLargest + 1 : AXIS_STANDARD_COUNT;
}

int CZaraChartVisualObject::AddAxis(CZaraChartAxis* pAxis)
{
    if (pAxis == NULL)
        return -1;
    if (pAxis->GetAxisID() == -1)
        pAxis->SetAxisID(GetNextAxisID());
    if (m_thumbnailMode)
        pAxis->SetThumbnailMode(TRUE);
    // An ID beyond the end grows the array and leaves NULL in the slots between, which is why
    // loops over m_axes test their entries.
    m_axes.SetAtGrow(pAxis->GetAxisID(), pAxis);
    return pAxis->GetAxisID();
}

void CZaraChartVisualObject::SwapAxesDirection(BOOL bSwapGradients)
{
    // In 3-D only the primary pair and the Z axis turn; in 2-D all existing axes do, secondary and
    // added ones included.
    if (IsChart3D()) {
        for (int nID : {AXIS_PRIMARY_Y, AXIS_PRIMARY_X, AXIS_Z}) {
            CZaraChartAxis* pAxis = GetChartAxis(nID);
            if (pAxis != NULL)
                pAxis->SwapOrientation();
        }
    } else {
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            if (m_axes[i] != NULL)
                m_axes[i]->SwapOrientation();
        }
    }
    if (!bSwapGradients)
        return;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries != NULL)
            pSeries->FlipGradients();
    }
}

int CZaraChartVisualObject::RecalcMinMaxValues()
{
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL)
            continue;
        // A long-data store is walked whole: zooming and retyping leave its
        // range as it is.
        if (!m_recalcLongSeries && pSeries->IsKindOf(RUNTIME_CLASS(CZaraChartLongSeries)))
            continue;
        pSeries->RecalcMinMaxValues();
    }
    // The count includes empty slots and skipped long series, so it is not the number of series
    // recalculated.
    return GetSeriesCount(TRUE);
}

void CZaraChartVisualObject::NormalizeAxesRanges()
{
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->NormalizeValueRange();
    }
}

void CZaraChartVisualObject::ResetAxesZoom(BOOL bRecalcAndRedraw, BOOL bOnlyZoomed)
{
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        CZaraChartAxis* pAxis = m_axes[i];
        // With bOnlyZoomed set, axes that cannot zoom or have no saved range keep their fixed
        // range.
        if (pAxis != NULL && (!bOnlyZoomed || (pAxis->CanZoom() && pAxis->IsRangeSaved())))
            pAxis->ResetFixedRange();
    }
    SetDirty(TRUE, FALSE);
    if (!bRecalcAndRedraw)
        return;
    // The application's override may tell the owner, who may delete the chart.
    CZaraAliveCheck alive(m_lifeline);
    // Switched off just for this recalculation. It may be switched on again only after the check
    // below, since the member is gone if the chart was deleted.
    m_recalcLongSeries = FALSE;
    RecalcMinMaxValues();
    if (alive.IsGone())
        return;
    m_recalcLongSeries = TRUE;
    Redraw();
}

// The two arrays hold the lower and upper ends, paired by index. When zooming they are tidied in
// place, so the caller sees the changed values.
void CZaraChartVisualObject::ZoomAxes(CZaraChartValueArray& minValues, CZaraChartValueArray& maxValues,
                                      BOOL bAxisRequired, BOOL bRecalcAndRedraw, BOOL bZoom)
{
    if (bZoom) {
        for (INT_PTR i = 0; i < minValues.GetSize(); i++) {
            const CZaraChartValue low = minValues.GetAtOrEmpty(i);
            const CZaraChartValue high = maxValues.GetAtOrEmpty(i);
            if (low.IsEmpty() || high.IsEmpty())
                continue;
            CZaraChartValue newLow = low;
            CZaraChartValue newHigh = high;
            // A range dragged backwards, such as 80 to 20, is turned into 20 to 80.
            if (low.GetValue() > high.GetValue()) {
                newLow = high;
                newHigh = low;
            }
            const CZaraChartAxis* pAxis = low.GetAxis();
            // A range wholly outside the axis's scroll limits is emptied: with limits 0 to 100,
            // 120 to 150 is dropped, while 90 to 150 stays as it is. The test needs both ends to
            // belong to the same axis.
            if (pAxis != NULL && pAxis == high.GetAxis() &&
                (newHigh.GetValue() < pAxis->GetScrollMinimum() || newLow.GetValue() > pAxis->GetScrollMaximum())) {
                newLow = CZaraChartValue();
                newHigh = CZaraChartValue();
            }
            minValues.SetAt(newLow, i);
            maxValues.SetAt(newHigh, i);
        }
    }
    SetAxesMinMax(minValues, TRUE, bAxisRequired, bZoom);
    SetAxesMinMax(maxValues, FALSE, bAxisRequired, bZoom);
    // Waits until both ends are set; in between, an axis could hold a new minimum with its old
    // maximum.
    NormalizeAxesRanges();
    if (!bRecalcAndRedraw)
        return;
    // The application's override may tell the owner, who may delete the chart.
    CZaraAliveCheck alive(m_lifeline);
    // The same order as in ResetAxesZoom: flag off, recalculate, check that the chart still
    // exists, and only then touch its members.
    m_recalcLongSeries = FALSE;
    RecalcMinMaxValues();
    if (alive.IsGone())
        return;
    m_recalcLongSeries = TRUE;
    Redraw();
}

CZaraSize CZaraChartVisualObject::OnGetTextSize(CZaraGraphicsManager* pGM, const CString& strText,
                                                const CZaraTextFormat& format, double dblMaxWidth)
{
    if (pGM == NULL)
        return CZaraSize();
    return pGM->GetTextSize(strText, format, dblMaxWidth, FALSE);
}

CZaraSize CZaraChartVisualObject::OnCalcAxisLabelSize(CZaraGraphicsManager* pGM, CZaraChartAxis* /*pAxis*/,
                                                      double /*dblValue*/, const CString& strText,
                                                      const CZaraTextFormat& format)
{
    // Goes through OnGetTextSize, so axis labels are measured the same way as other chart text;
    // the 0.0 is passed as the maximum width.
    return OnGetTextSize(pGM, strText, format, 0.0);
}
