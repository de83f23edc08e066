// Fixed ranges, zooming and scrolling of an axis, and its scroll bar.

#include <algorithm>
#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"

namespace {

// Length of each grip along the scroll bar, measured inward from the end of the thumb.
const double kGripLength = 5.0;

}  // namespace

// The common end of zooming, scrolling and thumb dragging. A dblMajorUnit of 0 or less keeps the
// present units, which is what those callers pass.
void CZaraChartAxis::SetFixedDisplayRange(double dblMin, double dblMax, double dblMajorUnit)
{
    OnBeforeSetFixedDisplayRange(&dblMin, &dblMax);
    // A range of no width could not be divided later, so the minimum moves down by one minor unit,
    // or by 0.1 if there is none.
    if (dblMin == dblMax)
        dblMin = dblMax - (m_dblMinorUnit > 0.0 ? m_dblMinorUnit : 0.1);
    m_dblMinValue = dblMin;
    m_dblMaxValue = dblMax;
    NormalizeValueRange();
    // Kept from before the scroll limits are applied, because indexed mode derives its minimum
    // from the requested value: 2.7 becomes 2, and a negative one becomes 0.
    const double dblUnclamped = m_dblMinValue;
    if (CanScroll()) {
        if (m_dblMinValue < m_dblScrollMin)
            m_dblMinValue = m_dblScrollMin;
        if (m_dblMaxValue > m_dblScrollMax)
            m_dblMaxValue = m_dblScrollMax;
    }
    if (IsIndexedMode())
        m_dblMinValue = std::fmax(0.0, std::floor(dblUnclamped));
    m_dblMinDisplayedValue = m_dblMinValue;
    m_dblMaxDisplayedValue = m_dblMaxValue;
    m_bFixedDisplayRange = m_bFixedMinimum = m_bFixedMaximum = TRUE;
    if (dblMajorUnit > 0.0) {
        m_dblMajorUnit = dblMajorUnit;
        // The count is held to at least 1 to avoid dividing by zero. A major unit of 10 with five
        // minor intervals gives a minor unit of 2.
        m_dblMinorUnit = dblMajorUnit / std::max(1, GetMinorCountInUse());
        m_bFixedMajorUnit = TRUE;
    }
}

// A positive nStep zooms in, a negative one out. Returns FALSE when the zoom is refused, and TRUE
// also when the axis was already at its limit in fixed interval mode.
BOOL CZaraChartAxis::Zoom(int nStep, const CZaraPoint& pt)
{
    if (!CanZoom())
        return FALSE;
    if (m_bFixedIntervalMode) {
        // In this mode zooming changes the label step instead of the range: a step of 5 zoomed by
        // 2 becomes 3. It stays within 1 and m_nFixedIntervalWidth.
        const int nOld = m_nLabelStep;
        // In double: a step near the end of the int range would overflow the
        // difference.
        m_nLabelStep = static_cast<int>(
            std::fmin(std::fmax(static_cast<double>(m_nLabelStep) - nStep, 1.0), m_nFixedIntervalWidth));
        if (m_bFixedDisplayRange) {
            m_bFixedMinimum = FALSE;
            m_bFixedDisplayRange = FALSE;
        }
        if (m_nLabelStep != nOld && m_pChart != NULL)
            m_pChart->OnAxisZoomed(this);
        return TRUE;
    }

    // A step of none is no zoom: its factor would be infinite, giving a
    // range of a single value wherever the limits do not refuse it.
    if (nStep == 0)
        return FALSE;
    // Turns the step into a factor that divides the range: 3 gives 3, and -4 gives 0.25 after the
    // sign is dropped, a range four times as wide. Steps of 1 and -1 would leave the range
    // unchanged, so they count as 2 and 0.5.
    double z = nStep >= 1 ? nStep : 1.0 / nStep;
    if (z == 1.0)
        z = 2.0;
    else if (z == -1.0)
        z = 0.5;
    z = std::fabs(z);
    const double R = m_dblMaxDisplayedValue - m_dblMinDisplayedValue;
    if (!CanCrossAtZero() && R <= 1.0 && nStep > 0)
        return FALSE;
    // Without a point the centre is kept: 0..100 at factor 2 becomes 25..75.
    double c = m_dblMinDisplayedValue + R / 2.0;
    double t = c - (R / 2.0) / z;
    // The value under the point keeps its relative place. With 0..100, a point at 25 and factor 2,
    // t is 12.5 and v is 62.5, so 25 still lies a quarter of the way in. A point with either
    // coordinate 0 counts as no point.
    if (pt.x != 0.0 && pt.y != 0.0) {
        c = ValueFromPoint(pt);
        t = c - std::fabs(c - m_dblMinDisplayedValue) / z;
    }
    double v = t + R / z;
    const double dblScrollWidth = m_dblScrollMax - m_dblScrollMin;
    // Limits the depth of the zoom: at a ratio of 10, a scroll range of 100 refuses anything
    // narrower than 10. The first test exempts ranges at least as wide as the scroll range.
    if (dblScrollWidth > v - t && dblScrollWidth > m_dblMaxZoomRatio * (v - t))
        return FALSE;
    if (m_bFixedMajorUnit || !CanCrossAtZero()) {
        // The widest range allowed here is one minor unit per unit of axis length. A length of
        // 400, a major unit of 1 and five minor intervals allow 80, and a wider range is cut to
        // that around c.
        const double w = std::fabs(GetAxisSize(FALSE)) * m_dblMajorUnit / std::max(1, GetMinorCountInUse());
        if (w < v - t) {
            t = c - w / 2.0;
            v = c + w / 2.0;
        }
    }
    // Moves the window up instead of cutting it, so its width survives: -2..8 becomes 0..10.
    if (!CanCrossAtZero() && t < 0.0 && m_dblScrollMin >= 0.0) {
        v += std::fabs(t);
        t = 0.0;
    }
    t = std::fmax(t, m_dblScrollMin);
    v = std::fmin(v, m_dblScrollMax);
    // Limiting both ends can make them meet or cross. The range is then reopened by one major
    // unit, upward near the low limit and downward elsewhere.
    if (t >= v) {
        if (t < m_dblScrollMin + m_dblMajorUnit)
            v = t + m_dblMajorUnit;
        else
            t = v - m_dblMajorUnit;
    }
    if (IsIndexedMode())
        t = std::fmax(1.0, std::floor(t));
    // Only a range that hides part of the scroll range is fixed; one that covers it all ends the
    // zoom.
    if (m_dblScrollMin < t || m_dblScrollMax > v) {
        // Must precede SetFixedDisplayRange, which overwrites the range and its fixed flags.
        SaveRangeState();
        SetFixedDisplayRange(t, v, 0.0);
        if (m_pChart != NULL)
            m_pChart->OnAxisZoomed(this);
    } else {
        UnZoom();
    }
    return TRUE;
}

BOOL CZaraChartAxis::Scroll(double dblDelta, BOOL bIsValue)
{
    if (!CanScroll())
        return FALSE;
    // These modes move in whole steps, rounded away from zero once they reach a half: 0.4 gives 0,
    // 0.5 gives 1 and -1.2 gives -2.
    if (IsIndexedMode() || m_bFixedIntervalMode)
        dblDelta = std::fabs(dblDelta) < 0.5 ? 0.0 : (dblDelta > 0.0 ? std::ceil(dblDelta) : std::floor(dblDelta));
    SaveRangeState();
    // Unless it is a value already, the delta counts major units.
    double d = bIsValue ? dblDelta : dblDelta * m_dblMajorUnit;
    // The shift itself is shortened, not the ends, so the window keeps its width. Showing 20..40
    // of 0..50, a shift of 15 is cut to 10 and gives 30..50.
    if (d < 0.0)
        d = -std::fmin(std::fabs(d), std::fabs(m_dblMinDisplayedValue - m_dblScrollMin));
    else if (d > 0.0 && m_dblMaxDisplayedValue + d > m_dblScrollMax)
        d = std::fmin(d, std::fabs(m_dblScrollMax - m_dblMaxDisplayedValue));
    if (d == 0.0)
        return FALSE;
    SetFixedDisplayRange(m_dblMinDisplayedValue + d, m_dblMaxDisplayedValue + d, 0.0);
    if (m_pChart != NULL)
        m_pChart->OnAxisScrolled(this);
    return TRUE;
}

BOOL CZaraChartAxis::ScrollTo(double dblValue)
{
    if (!CanScroll())
        return FALSE;
    SaveRangeState();
    const double R = m_dblMaxDisplayedValue - m_dblMinDisplayedValue;
    // The window is centred on the value and then pushed back inside the limits. A window of 20
    // around 45 in 0..50 starts as 35..55 and ends as 30..50.
    double dblLow = dblValue - R / 2.0;
    double dblHigh = dblValue + R / 2.0;
    if (IsIndexedMode() || m_bFixedIntervalMode) {
        dblLow = std::floor(dblLow);
        dblHigh = std::floor(dblHigh);
    }
    if (dblLow < m_dblScrollMin) {
        dblHigh += m_dblScrollMin - dblLow;
        dblLow = m_dblScrollMin;
    }
    if (dblHigh > m_dblScrollMax) {
        dblLow -= dblHigh - m_dblScrollMax;
        dblHigh = m_dblScrollMax;
        // Reached when the window is wider than the scroll range, which is then shown whole.
        if (dblLow < m_dblScrollMin)
            dblLow = m_dblScrollMin;
    }
    if (dblLow == m_dblMinDisplayedValue && dblHigh == m_dblMaxDisplayedValue)
        return FALSE;
    SetFixedDisplayRange(dblLow, dblHigh, 0.0);
    if (m_pChart != NULL)
        m_pChart->OnAxisScrolled(this);
    return TRUE;
}

BOOL CZaraChartAxis::IsScrolled() const
{
    return CanScroll() && (m_dblScrollMin < m_dblMinDisplayedValue || m_dblScrollMax > m_dblMaxDisplayedValue);
}

void CZaraChartAxis::ShowScrollBar(BOOL bShow, BOOL bRedraw)
{
    // Showing the bar switches scrolling on, and a scrolling axis cannot
    // break: an axis cut by breaks keeps them and shows no bar.
    if (IsScaleBreakActive())
        return;
    m_bShowScrollBar = bShow;
    // Hiding the bar does not switch scrolling off again, neither here nor in the chart.
    if (bShow)
        m_bEnableScroll = TRUE;
    if (m_pChart == NULL)
        return;
    if (bShow) {
        m_pChart->m_enableScroll = TRUE;
        m_pChart->UpdateGestureConfig();
    }
    m_pChart->SetDirty(TRUE, bRedraw);
}

double CZaraChartAxis::GetMinThumbSize(BOOL bScaled) const
{
    return bScaled ? m_dblMinThumbSize * GetScaleRatioAlong() : m_dblMinThumbSize;
}

// Works along the axis only, on the edges of rect itself through references. A thumb that has to
// grow does so around its centre.
void CZaraChartAxis::EnsureMinThumbSize(CZaraRect& rect, double dblMinSize) const
{
    const BOOL bVertical = IsVertical();
    double& dblLow = bVertical ? rect.top : rect.left;
    double& dblHigh = bVertical ? rect.bottom : rect.right;
    if (dblHigh - dblLow >= dblMinSize)
        return;
    const double dblCentre = (dblLow + dblHigh) / 2.0;
    dblLow = dblCentre - dblMinSize / 2.0;
    dblHigh = dblCentre + dblMinSize / 2.0;
    const double dblBarLow = bVertical ? m_rectScrollBar.top : m_rectScrollBar.left;
    const double dblBarHigh = bVertical ? m_rectScrollBar.bottom : m_rectScrollBar.right;
    // Shifts the thumb without shrinking it. On a bar starting at 0 with a minimum of 8, a thumb
    // at 1..3 grows to -2..6 and moves to 0..8.
    if (dblLow < dblBarLow) {
        dblHigh += dblBarLow - dblLow;
        dblLow = dblBarLow;
    } else if (dblHigh > dblBarHigh) {
        dblLow -= dblHigh - dblBarHigh;
        dblHigh = dblBarHigh;
    }
}

void CZaraChartAxis::CalcScrollBarThumbRect()
{
    if (m_rectScrollBar.IsRectEmpty())
        return;
    const double W = m_dblScrollMax - m_dblScrollMin;
    // The shares below divide by this width, so an empty scroll range gets no thumb.
    if (W == 0.0) {
        m_rectThumb.SetRectEmpty();
        return;
    }
    // During a drag the position along the axis belongs to DragScrollBarThumb. Only the sides
    // across it follow the bar.
    if (m_pChart != NULL && m_pChart->m_isTrackingScrollThumb && m_pChart->m_scrollThumbAxis == this) {
        if (IsVertical()) {
            m_rectThumb.left = m_rectScrollBar.left;
            m_rectThumb.right = m_rectScrollBar.right;
        } else {
            m_rectThumb.top = m_rectScrollBar.top;
            m_rectThumb.bottom = m_rectScrollBar.bottom;
        }
        return;
    }
    // The shares of the scroll range hidden before and after the window. For 50..150 out of 0..200
    // both are 0.25, so on an axis 400 long the thumb runs from 100 to 300.
    const double a = std::fabs((m_dblMinDisplayedValue - m_dblScrollMin) / W);
    const double b = std::fabs((m_dblScrollMax - m_dblMaxDisplayedValue) / W);
    const double L = std::fabs(GetAxisSize(FALSE));
    m_rectThumb = m_rectScrollBar;
    if (IsVertical()) {
        m_rectThumb.bottom = m_bReversed ? m_ptAxisStart.y + a * L : m_ptAxisStart.y - a * L;
        m_rectThumb.top = m_bReversed ? m_ptAxisEnd.y - b * L : m_ptAxisEnd.y + b * L;
    } else {
        m_rectThumb.left = m_bReversed ? m_ptAxisStart.x - a * L : m_ptAxisStart.x + a * L;
        m_rectThumb.right = m_bReversed ? m_ptAxisEnd.x + b * L : m_ptAxisEnd.x - b * L;
    }
    m_rectThumb.Normalize();
    EnsureMinThumbSize(m_rectThumb, GetMinThumbSize(TRUE));
    m_rectThumb.Normalize();
    // Cleared before the test, so that grips switched off leave no old rectangles behind.
    m_rectLowGrip.SetRectEmpty();
    m_rectHighGrip.SetRectEmpty();
    if (!m_bThumbGrips)
        return;
    m_rectLowGrip = m_rectThumb;
    m_rectHighGrip = m_rectThumb;
    if (IsVertical()) {
        m_rectLowGrip.top = m_rectThumb.bottom - kGripLength;
        m_rectHighGrip.bottom = m_rectThumb.top + kGripLength;
    } else {
        m_rectLowGrip.right = m_rectThumb.left + kGripLength;
        m_rectHighGrip.left = m_rectThumb.right - kGripLength;
    }
}

// Moves one end of the thumb to the point and makes the range follow. Returns FALSE if nothing
// changed.
BOOL CZaraChartAxis::DragScrollBarThumb(const CZaraPoint& pt, BOOL bLowGrip, double dblOffset)
{
    const double W = m_dblScrollMax - m_dblScrollMin;
    if (m_rectScrollBar.IsRectEmpty() || !CanZoom() || !m_bThumbGrips || W == 0.0)
        return FALSE;
    const double L = std::fabs(GetAxisSize(FALSE));
    if (L == 0.0)
        return FALSE;  // an axis of no length has no thumb to drag along it
    CZaraRect rect = m_rectThumb;
    if (IsVertical()) {
        if (bLowGrip)
            rect.bottom = pt.y + dblOffset;
        else
            rect.top = pt.y - dblOffset;
        // A thumb as long as the axis is set to the exact axis ends, which makes both shares below
        // 0 and shows the full range.
        if (rect.Height() >= L) {
            rect.top = m_ptAxisEnd.y;
            rect.bottom = m_ptAxisStart.y;
        }
    } else {
        if (bLowGrip)
            rect.left = pt.x - dblOffset;
        else
            rect.right = pt.x + dblOffset;
        if (rect.Width() >= L) {
            rect.left = m_ptAxisStart.x;
            rect.right = m_ptAxisEnd.x;
        }
    }
    EnsureMinThumbSize(rect, GetMinThumbSize(TRUE));
    rect.Normalize();
    if (IsVertical()) {
        rect.top = std::fmax(rect.top, std::fmin(m_ptAxisStart.y, m_ptAxisEnd.y));
        rect.bottom = std::fmin(rect.bottom, std::fmax(m_ptAxisStart.y, m_ptAxisEnd.y));
    } else {
        rect.left = std::fmax(rect.left, std::fmin(m_ptAxisStart.x, m_ptAxisEnd.x));
        rect.right = std::fmin(rect.right, std::fmax(m_ptAxisStart.x, m_ptAxisEnd.x));
    }
    // A grip moves one end only, so an unchanged size means an unchanged thumb, and no zoom is
    // reported.
    if (rect.Width() == m_rectThumb.Width() && rect.Height() == m_rectThumb.Height())
        return FALSE;
    double a = 0.0;
    double b = 0.0;
    if (IsVertical()) {
        a = (m_ptAxisStart.y - rect.bottom) / L;
        b = (rect.top - m_ptAxisEnd.y) / L;
    } else {
        // The reverse of the calculation in CalcScrollBarThumbRect: a left edge 100 along an axis
        // of 400 gives a share of 0.25, and the minimum lies a quarter into the scroll range.
        a = (rect.left - m_ptAxisStart.x) / L;
        b = (m_ptAxisEnd.x - rect.right) / L;
    }
    m_rectThumb = rect;
    SaveRangeState();
    SetFixedDisplayRange(m_dblScrollMin + a * W, m_dblScrollMax - b * W, 0.0);
    if (m_pChart != NULL)
        m_pChart->OnAxisZoomed(this);
    return TRUE;
}

void CZaraChartAxis::SetFixedIntervalWidth(int nWidth, int nLabelStep)
{
    // A negative label step leaves the mode and returns to a fixed major unit of 1.
    if (nLabelStep < 0) {
        m_bFixedIntervalMode = FALSE;
        SetFixedMajorUnit(1.0, FALSE);
        return;
    }
    m_nFixedIntervalWidth = nWidth < 2 ? 2 : nWidth;
    // The step stays within 1 and the width, the same bounds Zoom keeps. A width of 1 with a step
    // of 5 ends up as 2 and 2.
    m_nLabelStep = nLabelStep < 1 ? 1 : (nLabelStep > m_nFixedIntervalWidth ? m_nFixedIntervalWidth : nLabelStep);
    m_bFixedIntervalMode = TRUE;
}

// Returns the setting now in force, so FALSE can mean switched off as well as refused.
BOOL CZaraChartAxis::SetDisplayDataBetweenTickMarks(BOOL bSet, BOOL bRedraw)
{
    if (m_bRangeSaved)
        return FALSE;
    // Read before the flag is changed below, as the later test needs the earlier state.
    const BOOL bBefore = IsDisplayDataBetweenTickMarks();
    const BOOL bResult = CanDisplayDataBetweenTickMarks() && bSet;
    m_bDataBetweenTickMarks = bResult;
    if (m_pChart != NULL && !bBefore != !CanDisplayDataBetweenTickMarks()) {
        // The application's recalculation and the redraw may have the owner
        // delete the chart, and this axis with it: FALSE then.
        CZaraAliveCheck alive(m_pChart->GetLifeline());
        if (!m_bFixedIntervalMode)
            m_pChart->RecalcMinMaxValues();
        if (alive.IsGone())
            return FALSE;
        m_pChart->SetDirty(TRUE, bRedraw);
        if (alive.IsGone())
            return FALSE;
    }
    return bResult;
}
