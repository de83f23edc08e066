// Value and screen mapping of an axis.

#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartVisualObject.h"

// Converts between axis values and screen positions for a chart axis, in 2D and in a projected 3D
// diagram. PointFromValue turns a value into one coordinate along the axis, ScreenPointFromValue
// makes a full point of it and projects it in 3D, and ValueFromPointImpl runs the 2D arithmetic
// backwards from a point. These paths share the displayed limits, the major unit and the axis end
// points. The 3D paths also read the model end points and projected length that CalcAxisPos3D
// stores, so that call has to come first. The remaining methods derive tick lengths, unit sizes,
// wall points and plot rectangles from the same state.
BOOL CZaraChartAxis::IsChart3D() const
{
    return m_pChart != NULL && m_pChart->IsChart3D();
}

// Uses the major unit as the logarithm base, so one major unit is one step of the exponent: with a
// unit of 10, 1000 becomes 3 and 3 goes back to 1000. Zero and negative input is taken as 1 and
// yields 0, which keeps std::log away from values it cannot handle.
double CZaraChartAxis::GetLogValue(double dblValue, BOOL bToLog) const
{
    if (!bToLog)
        return std::pow(m_dblMajorUnit, dblValue);
    return std::log(dblValue <= 0.0 ? 1.0 : dblValue) / std::log(m_dblMajorUnit);
}

double CZaraChartAxis::GetAxisSize(BOOL b3D) const
{
    // Screen y grows downwards, so the vertical size is start minus end. The result is signed: it
    // turns negative when the start lies on the far side, and callers that need a plain length
    // apply fabs.
    if (!IsChart3D())
        return IsVertical() ? m_ptAxisStart.y - m_ptAxisEnd.y : m_ptAxisEnd.x - m_ptAxisStart.x;
    // In 3D there are two lengths: the projected one on screen, returned here, and the extent in
    // model coordinates, taken below from the component the axis runs along.
    if (!b3D)
        return m_dbl3DLength;
    switch (GetComponentIndex()) {
    case COMPONENT_VALUE:
    case COMPONENT_X:
        return IsVertical() ? m_pt3DEnd.y - m_pt3DStart.y : m_pt3DEnd.x - m_pt3DStart.x;
    case COMPONENT_Z:
        return m_pt3DEnd.z - m_pt3DStart.z;
    default:
        return m_dbl3DLength;
    }
}

double CZaraChartAxis::GetScaleRatioAlong() const
{
    if (m_pChart == NULL)
        return 1.0;
    return IsVertical() ? m_pChart->GetScaleRatio().cy : m_pChart->GetScaleRatio().cx;
}

double CZaraChartAxis::FixedIntervalScale() const
{
    // Screen units per value unit. The fixed width covers one label step, so a width of 60 at
    // ratio 1 with a label on each third value gives 20. A step of zero or less counts as 1 to
    // avoid the division by zero.
    return m_nFixedIntervalWidth * GetScaleRatioAlong() / (m_nLabelStep > 0 ? m_nLabelStep : 1);
}

double CZaraChartAxis::ScreenOffset(const CZaraPoint& pt) const
{
    // Distance from the axis start towards its end, positive inside the axis. Reversed axes flip
    // the sign because their start and end are swapped on screen.
    if (IsVertical())
        return m_bReversed ? pt.y - m_ptAxisStart.y : m_ptAxisStart.y - pt.y;
    return m_bReversed ? m_ptAxisStart.x - pt.x : pt.x - m_ptAxisStart.x;
}

// Maps a value linearly from the displayed range onto the axis length and adds the axis start.
// With limits 0 and 100, a start at x = 50 and a length of 200, the value 25 lands at 100. In 3D
// the result is a model coordinate that still has to be projected. Pass bValueIsLinear as FALSE
// when the value is already a logarithm.
double CZaraChartAxis::PointFromValue(double dblValue, BOOL bNoHalfShift, BOOL bValueIsLinear) const
{
    if (IsScaleBreakActive())
        return ScalePartValueToPoint(dblValue, bNoHalfShift);
    const BOOL bLog = IsLogScale();
    double dblMin = m_dblMinDisplayedValue;
    // Matches GetLogValue, which also treats 0 as 1, so the logarithmic axis starts at exponent 0.
    if (bLog && dblMin == 0.0)
        dblMin = 1.0;
    const double dblMax = m_dblMaxDisplayedValue;

    // Fixed intervals ignore the displayed maximum and the axis length: the position depends only
    // on the start, the minimum and the width per value.
    if (m_bFixedIntervalMode && !m_bLinearFixedIntervals) {
        const double w = FixedIntervalScale();
        return IsVertical() ? m_ptAxisStart.y - (dblValue - dblMin) * w : m_ptAxisStart.x + (dblValue - dblMin) * w;
    }

    double dblRange = dblMax - dblMin;
    // An empty range would divide by zero below, so every value collapses onto the axis start.
    if (dblRange == 0.0)
        return IsVertical() ? m_ptAxisStart.y : m_ptAxisStart.x;
    // Categories drawn between tick marks are centred in their slot: with a category width of 1,
    // value 2 is placed at 2.5. This must precede the logarithm, since the width is in plain value
    // units.
    if (IsDisplayDataBetweenTickMarks() && !bNoHalfShift)
        dblValue += GetCategoryValueWidth() / 2.0;
    if (bLog && (dblValue > 0.0 || !bValueIsLinear)) {
        if (bValueIsLinear)
            dblValue = GetLogValue(dblValue, TRUE);
        // The minimum has to be converted before the range, which subtracts it. With base 10 and
        // limits 1 and 1000 the range becomes 3, so the value 100 sits at two thirds of the
        // length.
        dblMin = GetLogValue(dblMin, TRUE);
        dblRange = GetLogValue(dblMax, TRUE) - dblMin;
    }

    const double dblLength = GetAxisSize(TRUE);
    const double dblOffset = (dblValue - dblMin) * dblLength / dblRange;
    if (IsChart3D()) {
        // In 3D the model end points keep their order on a reversed axis, so reversal means
        // measuring back from the end. In 2D the swapped start and end already give the size its
        // sign.
        const CZaraPoint& ptBase = m_bReversed ? m_pt3DEnd : m_pt3DStart;
        double dblBase = IsVertical() ? ptBase.y : ptBase.x;
        if (GetComponentIndex() == COMPONENT_Z)
            dblBase = ptBase.z;
        return m_bReversed ? dblBase - dblOffset : dblBase + dblOffset;
    }
    return IsVertical() ? m_ptAxisStart.y - dblOffset : m_ptAxisStart.x + dblOffset;
}

double CZaraChartAxis::ValueFromPoint(const CZaraPoint& pt, int nRoundMode) const
{
    return ValueFromPointImpl(pt, nRoundMode);
}

double CZaraChartAxis::ValueFromPointImpl(const CZaraPoint& pt, int nRoundMode) const
{
    if (IsScaleBreakActive())
        return ScalePartPointToValue(pt, nRoundMode);
    const BOOL bLog = IsLogScale();
    double dblMin = m_dblMinDisplayedValue;
    double dblMax = m_dblMaxDisplayedValue;
    double dblUnit = m_dblMajorUnit;
    double dblStep = m_dblMajorUnitStep == 0.0 ? dblUnit : m_dblMajorUnitStep;
    // On a logarithmic scale all further arithmetic runs in exponents, where the major unit
    // becomes 1. The result is raised back to a plain value at the end.
    if (bLog) {
        dblMin = GetLogValue(dblMin, TRUE);
        dblMax = GetLogValue(dblMax, TRUE);
        dblUnit = GetLogValue(dblUnit, TRUE);
        dblStep = GetLogValue(dblStep, TRUE);
    }
    const double dblRange = dblMax - dblMin;
    if (dblRange == 0.0)
        return 0.0;
    const double dblLength = std::fabs(GetAxisSize(FALSE));
    if (dblLength == 0.0)
        return m_dblMinDisplayedValue;  // an axis of no length shows its start only
    const double dblOffset = ScreenOffset(pt);

    double h = 0.0;
    // Inverse of the fixed-interval branch in PointFromValue. That branch adds no half category,
    // so none is removed here, and no rounding is applied.
    if (m_bFixedIntervalMode && !m_bLinearFixedIntervals) {
        h = dblOffset / FixedIntervalScale();
    } else {
        h = dblRange * dblOffset / dblLength;
        // Takes back the half category that PointFromValue adds. It has to happen before rounding,
        // or the result could snap to a neighbouring unit.
        if (IsDisplayDataBetweenTickMarks())
            h -= GetCategoryValueWidth() / 2.0;
        // Rounding acts on the distance from the minimum, not on the value itself. With h = 13 and
        // both unit and step 5, rounding down gives 10, nearest gives 15 and up gives 15; with a
        // minimum of 3 the results are 13, 18 and 18. Rounding up moves on even from an exact
        // multiple, so 10 becomes 15.
        switch (nRoundMode) {
        case ROUND_DOWN:
            h = std::trunc(h / dblUnit) * dblUnit;
            break;
        case ROUND_NEAREST_STEP:
            h = std::trunc(h / dblStep + 0.5) * dblStep;
            break;
        case ROUND_UP:
            h = (std::trunc(h / dblUnit) + 1.0) * dblUnit;
            break;
        default:
            break;
        }
    }
    const double dblResult = dblMin + h;
    return bLog ? GetLogValue(dblResult, FALSE) : dblResult;
}

double CZaraChartAxis::ValueFromPointByScrollRange(const CZaraPoint& pt, int nRoundMode) const
{
    // -DBL_MAX marks a scroll range that is not set; the displayed range is used instead.
    if (m_dblScrollMin == -DBL_MAX)
        return ValueFromPoint(pt, nRoundMode);
    const double dblRange = m_dblScrollMax - m_dblScrollMin;
    if (dblRange == 0.0)
        return 0.0;
    // Indexed mode overrides the caller's rounding so that the result falls on whole units counted
    // from the scroll minimum.
    if (IsIndexedMode())
        nRoundMode = ROUND_DOWN;
    const double dblLength = std::fabs(GetAxisSize(FALSE));
    if (dblLength == 0.0)
        return m_dblScrollMin;
    double e = dblRange * ScreenOffset(pt) / dblLength;
    if (IsDisplayDataBetweenTickMarks())
        e -= GetCategoryValueWidth() / 2.0;
    const double dblUnit = m_dblMajorUnit;
    if (nRoundMode == ROUND_DOWN)
        e = std::trunc(e / dblUnit) * dblUnit;
    else if (nRoundMode != ROUND_NONE)
        e = (std::trunc(e / dblUnit) + 1.0) * dblUnit;
    return m_dblScrollMin + e;
}

double CZaraChartAxis::ValueToScreenDistance(double dblValue) const
{
    if (m_dblMaxDisplayedValue - m_dblMinDisplayedValue <= 0.0)
        return 0.0;
    // Adding the minimum makes the distance count from the axis start, and the half-category shift
    // is turned off because it would lengthen the distance. With limits 10 and 110 over 200
    // pixels, the value 25 is looked up as 35 and gives 50. The sign of the value is dropped.
    const CZaraPoint pt = ScreenPointFromValue(std::fabs(dblValue) + m_dblMinDisplayedValue, TRUE, FALSE, TRUE);
    return IsVertical() ? m_ptAxisStart.y - pt.y : pt.x - m_ptAxisStart.x;
}

CZaraPoint CZaraChartAxis::ScreenPointFromValue(double dblValue, BOOL bNoHalfShift, BOOL b3DFlag,
                                                BOOL bValueIsLinear) const
{
    if (m_pChart == NULL)
        return CZaraPoint();
    // In 2D this is already a screen coordinate and only needs the axis line's other coordinate.
    // In 3D it is a model coordinate, which GetPoint3D completes before the diagram projects it.
    const double c = PointFromValue(dblValue, bNoHalfShift, bValueIsLinear);
    CZaraChartDiagram3D* pDiagram = IsChart3D() ? m_pChart->GetDiagram3D() : NULL;
    if (pDiagram != NULL)
        return pDiagram->ScreenPointFromValue(GetPoint3D(c, b3DFlag), pDiagram->GetPlotRect().CenterPoint(), TRUE);
    return IsVertical() ? CZaraPoint(m_ptAxisStart.x, c) : CZaraPoint(c, m_ptAxisStart.y);
}

namespace {

// The point with its coordinate along an axis (by component and orientation) set.
BOOL SetAlongAxis(CZaraPoint& pt, double dblValue, int nComponent, BOOL bVertical)
{
    // An unknown component leaves the point unchanged and returns FALSE, which GetPoint3D turns
    // into an empty point.
    switch (nComponent) {
    case CZaraChartAxis::COMPONENT_VALUE:
    case CZaraChartAxis::COMPONENT_X:
        (bVertical ? pt.y : pt.x) = dblValue;
        return TRUE;
    case CZaraChartAxis::COMPONENT_Z:
        pt.z = dblValue;
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

// Sets the model end points, then projects them to get the screen end points and length that the
// 2D-style code uses. Without a 3D diagram nothing changes.
void CZaraChartAxis::CalcAxisPos3D(BOOL bAtCrossing)
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL && IsChart3D() ? m_pChart->GetDiagram3D() : NULL;
    if (pDiagram == NULL)
        return;
    // The crossing case moves only the coordinate across the axis. The other coordinates keep
    // their earlier values, so the end points must have been filled by a call with FALSE before.
    if (bAtCrossing) {
        const double c = GetCrossingPosition(TRUE);
        (IsVertical() ? m_pt3DStart.x : m_pt3DStart.y) = c;
        (IsVertical() ? m_pt3DEnd.x : m_pt3DEnd.y) = c;
    } else {
        pDiagram->GetAxisPoints(m_nAxisID, m_pt3DStart, m_pt3DEnd);
    }
    const CZaraPoint c = pDiagram->GetPlotRect().CenterPoint();
    m_ptAxisStart = pDiagram->ScreenPointFromValue(m_pt3DStart, c, TRUE);
    m_ptAxisEnd = pDiagram->ScreenPointFromValue(m_pt3DEnd, c, TRUE);
    const double dx = m_ptAxisEnd.x - m_ptAxisStart.x;
    const double dy = m_ptAxisEnd.y - m_ptAxisStart.y;
    // Straight distance on screen between the projected ends: offsets of 30 and 40 give 50.
    // GetAxisSize returns it when the model extent is not asked for.
    m_dbl3DLength = std::sqrt(dx * dx + dy * dy);
}

// Finds the two screen ends of a line across a wall at the given value: both axis edge points are
// moved to the value's model coordinate and then projected. The outputs stay untouched when there
// is no 3D diagram.
void CZaraChartAxis::GetWallPoints3D(double dblValue, CZaraPoint& ptWall1, CZaraPoint& ptWall2) const
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL && IsChart3D() ? m_pChart->GetDiagram3D() : NULL;
    if (pDiagram == NULL)
        return;
    const double c = PointFromValue(dblValue, TRUE, TRUE);
    CZaraPoint a = pDiagram->GetAxisEdgePoint(m_nAxisID, 1);
    CZaraPoint b = pDiagram->GetAxisEdgePoint(m_nAxisID, 2);
    SetAlongAxis(a, c, GetComponentIndex(), IsVertical());
    SetAlongAxis(b, c, GetComponentIndex(), IsVertical());
    const CZaraPoint center = pDiagram->GetPlotRect().CenterPoint();
    ptWall1 = pDiagram->ScreenPointFromValue(a, center, TRUE);
    ptWall2 = pDiagram->ScreenPointFromValue(b, center, TRUE);
}

CZaraPoint CZaraChartAxis::GetPoint3D(double dblValue, BOOL bAnchor) const
{
    if (m_pChart == NULL || m_pChart->GetDiagram3D() == NULL)
        return CZaraPoint();
    // The anchored form takes the other two coordinates from the diagram's edge point 0, the plain
    // form from the stored axis start.
    if (bAnchor) {
        CZaraPoint pt = m_pChart->GetDiagram3D()->GetAxisEdgePoint(m_nAxisID, 0);
        return SetAlongAxis(pt, dblValue, GetComponentIndex(), IsVertical()) ? pt : CZaraPoint();
    }
    switch (GetComponentIndex()) {
    case COMPONENT_VALUE:
    case COMPONENT_X:
        return IsVertical() ? CZaraPoint(m_pt3DStart.x, dblValue, m_pt3DStart.z)
                            : CZaraPoint(dblValue, m_pt3DStart.y, m_pt3DStart.z);
    case COMPONENT_Z:
        return CZaraPoint(m_pt3DStart.x, m_pt3DStart.y, dblValue);
    default:
        return CZaraPoint();
    }
}

// Variant of PointFromValue for 3D in which the caller supplies the extent, the component and the
// half-shift and logarithm flags. It measures from the model start. With limits 0 and 50, an
// extent of 200 and an origin of 30, the value 10 gives 70. An empty range returns the coordinate
// of pt instead.
double CZaraChartAxis::GetValue3DOffset(double dblValue, const CZaraPoint& pt, double dblExtent, BOOL bHalfShift,
                                        int nComponent, BOOL bLog) const
{
    double dblMin = m_dblMinDisplayedValue;
    if (IsLogScale() && dblMin == 0.0)
        dblMin = 1.0;
    double dblRange = m_dblMaxDisplayedValue - dblMin;
    if (dblRange == 0.0)
        return IsVertical() ? pt.y : pt.x;
    if (bHalfShift)
        dblValue += GetCategoryValueWidth() / 2.0;
    if (bLog && dblValue > 0.0) {
        dblValue = GetLogValue(dblValue, TRUE);
        const double dblLogMin = GetLogValue(dblMin, TRUE);
        dblRange = GetLogValue(m_dblMaxDisplayedValue, TRUE) - dblLogMin;
        dblMin = dblLogMin;
    }
    double dblOrigin = 0.0;
    if (nComponent == COMPONENT_VALUE || nComponent == COMPONENT_X)
        dblOrigin = IsVertical() ? m_pt3DStart.y : m_pt3DStart.x;
    else if (nComponent == COMPONENT_Z)
        dblOrigin = m_pt3DStart.z;
    return (dblValue - dblMin) * dblExtent / dblRange + dblOrigin;
}

BOOL CZaraChartAxis::IsPointInAxisRange(const CZaraPoint& pt) const
{
    const double a = IsVertical() ? m_ptAxisStart.y : m_ptAxisStart.x;
    const double b = IsVertical() ? m_ptAxisEnd.y : m_ptAxisEnd.x;
    const double v = IsVertical() ? pt.y : pt.x;
    // The ends may come in either order, hence fmin and fmax. The margin of 0.01 keeps points on
    // the very edge from dropping out through floating-point rounding.
    return std::fmin(a, b) - 0.01 <= v && v <= std::fmax(a, b) + 0.01;
}

// Expects a model coordinate such as PointFromValue returns in 3D, not an axis value, since it is
// compared with the model end points. Both ends count as inside.
BOOL CZaraChartAxis::IsValueInRange3D(double dblValue) const
{
    double a = m_pt3DStart.x;
    double b = m_pt3DEnd.x;
    if (IsVertical()) {
        a = m_pt3DStart.y;
        b = m_pt3DEnd.y;
    } else if (GetComponentIndex() == COMPONENT_Z) {
        a = m_pt3DStart.z;
        b = m_pt3DEnd.z;
    }
    return std::fmin(a, b) <= dblValue && dblValue <= std::fmax(a, b);
}

double CZaraChartAxis::GetMajorUnitSize() const
{
    // No unit yet (an axis not scaled): no size per unit either.
    if (m_dblMajorUnit == 0.0 && (m_nIntervalCount == 0 || m_nIntervalCount == 1 || m_bDateValues))
        return 0.0;
    // With no interval count the size is measured between the positions of 0 and of one unit,
    // divided by the unit. Any half-category shift is in both positions and cancels out.
    if (m_nIntervalCount == 0)
        return std::fabs(PointFromValue(m_dblMajorUnit, FALSE, TRUE) - PointFromValue(0.0, FALSE, TRUE)) /
               m_dblMajorUnit;
    const double s = std::fabs(GetAxisSize(TRUE));
    if (m_nIntervalCount == 1)
        return s / m_dblMajorUnit;
    // Date axes divide the interval further by the unit: a length of 300 with 6 intervals is 50
    // per interval, and 25 per date unit when the unit is 2.
    if (m_bDateValues)
        return s / m_nIntervalCount / m_dblMajorUnit;
    return s / m_nIntervalCount;
}

CZaraRect CZaraChartAxis::GetPlotAreaRect() const
{
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    if (pPerpendicular == NULL || m_pChart == NULL)
        return CZaraRect();
    CZaraRect rectPlot;
    m_pChart->OnGetPlotAreaRect(rectPlot);
    const CZaraChartAxis* pVertical = IsVertical() ? this : pPerpendicular;
    const CZaraChartAxis* pHorizontal = IsVertical() ? pPerpendicular : this;
    // Each axis limits only its own direction, and the chart's plot rectangle supplies the other.
    // Intersecting both strips leaves the area the two axes span: y from 300 to 50 and x from 40
    // to 400 give 40, 50, 400, 300 if the plot area is larger.
    CZaraRect rectAlongVertical(rectPlot.left, pVertical->m_ptAxisStart.y, rectPlot.right, pVertical->m_ptAxisEnd.y);
    CZaraRect rectAlongHorizontal(pHorizontal->m_ptAxisStart.x, rectPlot.top, pHorizontal->m_ptAxisEnd.x,
                                  rectPlot.bottom);
    // A vertical axis normally starts at the bottom, so its strip has top and bottom swapped until
    // it is normalized; a reversed horizontal axis swaps left and right.
    rectAlongVertical.Normalize();
    rectAlongHorizontal.Normalize();
    CZaraRect rect;
    rect.IntersectRect(rectAlongVertical, rectAlongHorizontal);
    return rect;
}

// Collects one rectangle for each axis that crosses this one and names it as its perpendicular
// axis, and returns their union. The array is cleared first, and stays empty without a chart.
CZaraRect CZaraChartAxis::GetPlotAreaRects(CArray<CZaraRect, const CZaraRect&>& arRects) const
{
    arRects.RemoveAll();
    if (m_pChart == NULL)
        return CZaraRect();
    for (int i = 0; i < m_pChart->GetAxisCount(); i++) {
        const CZaraChartAxis* pAxis = m_pChart->GetChartAxis(i);
        // The negations reduce both BOOLs to 0 or 1, so any two nonzero values compare as the same
        // orientation.
        if (pAxis == NULL || pAxis == this || !pAxis->IsVertical() == !IsVertical() ||
            pAxis->GetPerpendicularAxis() != this)
            continue;
        arRects.Add(pAxis->GetPlotAreaRect().Normalized());
    }
    // When no other axis refers to this one, its own plot rectangle is the single entry.
    if (arRects.GetSize() == 0)
        arRects.Add(GetPlotAreaRect());
    CZaraRect rectUnion;
    for (INT_PTR i = 0; i < arRects.GetSize(); i++)
        rectUnion |= arRects[i];
    return rectUnion;
}

namespace {

double TickLength(int nLength, const CZaraChartAxis& axis, BOOL bScaled)
{
    double dblLength = nLength;
    const CZaraChartVisualObject* pChart = axis.GetChart();
    // Ticks stand across the axis, so a vertical axis scales them by the horizontal ratio, the
    // opposite of GetScaleRatioAlong. A length of 5 at ratio 2 becomes 10, and thumbnail mode
    // halves it to 5.
    if (bScaled && pChart != NULL)
        dblLength *= axis.IsVertical() ? pChart->GetScaleRatio().cx : pChart->GetScaleRatio().cy;
    return axis.IsThumbnailMode() ? dblLength / 2.0 : dblLength;
}

}  // namespace

double CZaraChartAxis::GetMajorTickMarkLen(BOOL bScaled) const
{
    return TickLength(m_nMajorTickLength, *this, bScaled);
}

double CZaraChartAxis::GetMinorTickMarkLen(BOOL bScaled) const
{
    return TickLength(m_nMinorTickLength, *this, bScaled);
}
