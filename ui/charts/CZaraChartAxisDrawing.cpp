// An axis draws its tick marks, its scroll bar and its grid lines; every mark
// and line goes through the chart, which may restyle it.

#include <algorithm>
#include <cmath>
#include <climits>

#include "CZaraChartAxis.h"
#include "CZaraChartColorTheme.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartShape3DWall.h"
#include "CZaraChartVisualObject.h"
#include "CZaraEngine3D.h"
#include "CZaraPolygonGeometry.h"
#include "ZaraGeometryMath.h"
#include "CZaraGraphicsManager.h"

namespace {

// The value one step after a value of a walk from a start, counted in whole
// steps from the start: a running sum drifts by a rounding step each time and
// can pass the end by more than any tolerance that should not take in the next value.
double NextInWholeSteps(double dblStart, double dblValue, double dblStep)
{
    // Rounding the quotient to a whole index throws away the small error already in dblValue: from
    // start 0 with step 0.1, a value of 0.30000000000000004 gives n = 3 and returns 4 * 0.1. A
    // zero step yields NaN, which callers catch with their !(dblNext > dblValue) test.
    const double n = std::nearbyint((dblValue - dblStart) / dblStep);
    return dblStart + (n + 1.0) * dblStep;
}

// Only 1 and 2 have a side to swap. 0 draws no mark and 3 reaches out on both sides, so these stay
// as they are.
void SwapInsideOutside(int& nType)
{
    if (nType == 1)
        nType = 2;
    else if (nType == 2)
        nType = 1;
}

}  // namespace

// Sets the bounds and steps that the tick, grid, band and label loops share, so that marks, lines
// and labels fall on the same values. Callers may widen or narrow dblEnd afterwards, but they
// advance through NextDrawingValue or NextInWholeSteps from the start given here.
void CZaraChartAxis::GetDrawingWalk(double& dblStep, double& dblMinorStep, double& dblStart, double& dblEnd) const
{
    // A fixed interval holds label-step values: one mark per interval.
    dblStep = m_bFixedIntervalMode ? static_cast<double>(m_nLabelStep) : GetMajorUnitFromIntervalWidth();
    // Written as a negated comparison so that NaN is replaced too. A step that is not positive
    // would keep the walk from advancing.
    if (!(dblStep > 0.0))
        dblStep = 1.0;
    // The lower bound of 1 prevents a division by zero. A step of 10 with 5 minor intervals gives
    // a minor step of 2.
    dblMinorStep = dblStep / std::max(1, GetMinorCountInUse());
    dblStart = GetDrawingWalkStart();
    // The tolerance keeps a last value that rounding has put just above the maximum. With a
    // maximum of 100 and a step of 10 the walk ends at 100.00001, or a little later if the zero
    // threshold is larger.
    dblEnd = m_dblMaxDisplayedValue + GetWalkTolerance(dblStep);
    // With scale breaks the walk runs from the first part's low value through
    // the shown parts, each with its own unit.
    if (IsScaleBreakActive()) {
        // GetHead needs a list that is not empty, so IsScaleBreakActive() must hold only when
        // there is at least one part.
        const CZaraChartAxisScalePart& first = m_lstScaleParts.GetHead();
        dblStep = first.m_dblMajorUnit;
        dblMinorStep = first.m_dblMinorUnit;
        dblStart = first.GetLow();
        // dblEnd moves to the high value of the last part before the first hidden one. If the
        // first part is itself hidden, the end set above from the displayed maximum stays.
        for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
            const CZaraChartAxisScalePart& part = m_lstScaleParts.GetNext(pos);
            if (!part.m_bShown)
                break;
            dblEnd = part.GetHigh() + GetWalkTolerance(part.m_dblMajorUnit);
        }
    }
}

// NextDrawingValue counts its steps from this value and calls the method again for each step, so
// the result must not change while a walk is running.
double CZaraChartAxis::GetDrawingWalkStart() const
{
    // Starts one unit below the rounded minimum: if rounding gives 10 with a unit of 5, the walk
    // starts at 5. Values that fall before the axis are passed over by the range tests in the
    // loops. A log walk must start at the minimum itself, because its exponent is taken from
    // there.
    if (m_bLabelsStartUnitEarly && !IsLogScale())
        return RoundToUnit(m_dblMinDisplayedValue, m_dblMajorUnit, 1.0) - m_dblMajorUnit;
    return m_dblMinDisplayedValue;
}

// Added to upper bounds only. For a step of 0.5 it is 5e-7 unless the zero threshold is larger,
// and for a step of zero the threshold alone remains.
double CZaraChartAxis::GetWalkTolerance(double dblStep) const
{
    // A millionth of a step is below any pixel and above the rounding of any
    // value the walk reaches.
    return std::max(GetZeroThreshold(), std::fabs(dblStep) * 1e-6);
}

// Returns the major value that follows dblValue, by scale part, by power or by whole steps.
// dblExponent is read and advanced only on a log scale, so a caller must seed it from the walk's
// first value and call this once per step.
double CZaraChartAxis::NextDrawingValue(double dblValue, double dblStep, double& dblExponent) const
{
    // Scale parts are tested before the log scale, so active breaks decide the step even if the
    // axis is logarithmic.
    if (IsScaleBreakActive()) {
        // The part's own step; past its end the walk goes on in the next shown part.
        const double dblThreshold = GetZeroThreshold();
        for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
            const CZaraChartAxisScalePart& part = m_lstScaleParts.GetNext(pos);
            // The threshold lets a value that is a rounding error outside its part still be found.
            // Where two parts share a boundary, the earlier one is taken.
            if (dblValue < part.GetLow() - dblThreshold || dblValue > part.GetHigh() + dblThreshold)
                continue;
            // In a part from 0 to 50 with a unit of 20 the walk gives 0, 20 and 40. Then 60 is
            // past the end, so it goes on at the low value of the next part and 50 itself is not
            // visited. A part without a positive unit uses the caller's step.
            const double dblNext = dblValue + (part.m_dblMajorUnit > 0.0 ? part.m_dblMajorUnit : dblStep);
            if (dblNext <= part.GetHigh() + dblThreshold)
                return dblNext;
            // GetNext has already moved pos to the following part. With no shown part left,
            // DBL_MAX lies above the callers' end value and so finishes their loops.
            if (pos == NULL || !m_lstScaleParts.GetAt(pos).m_bShown)
                return DBL_MAX;
            return m_lstScaleParts.GetAt(pos).GetLow();
        }
    }
    if (IsLogScale()) {
        // The value is computed afresh from the exponent, with the major unit as the base, so
        // errors do not build up by repeated multiplication. With base 10 and exponent 0 the next
        // value is 10, then 100.
        dblExponent += 1.0;
        return std::pow(m_dblMajorUnit, dblExponent);
    }
    return NextInWholeSteps(GetDrawingWalkStart(), dblValue, dblStep);
}

// ptTo stays on the axis and ptFrom moves outwards, except for type 3, where both ends move. A
// type outside 1 to 3 leaves both ends on pt. Types 1 and 2 point to opposite sides, and
// m_bOppositeSide exchanges those sides.
void CZaraChartAxis::BuildTickMark(const CZaraPoint& pt, int nType, double dblLength, double dblScrollBar,
                                   CZaraPoint& ptFrom, CZaraPoint& ptTo) const
{
    ptFrom = pt;
    ptTo = pt;
    const BOOL bOpposite = m_bOppositeSide;
    const BOOL bFar = m_bScrollBarFarSide;
    // A mark on both sides is twice dblLength long and takes no account of the scroll bar.
    if (nType == 3) {
        if (IsVertical()) {
            ptFrom.x -= dblLength;
            ptTo.x += dblLength;
        } else {
            ptFrom.y -= dblLength;
            ptTo.y += dblLength;
        }
        return;
    }
    // The bar's size is added only to a mark that points towards the bar: leftwards for a near
    // bar, rightwards for a far one. With length 5, bar 15, type 2, a near bar and the axis not on
    // the opposite side, ptFrom.x is pt.x - 20, so the mark still shows beyond the bar.
    if (IsVertical()) {
        if (nType == 1) {
            ptFrom.x += bOpposite ? -dblLength : dblLength;
            if (!bFar && bOpposite)
                ptFrom.x -= dblScrollBar;
            else if (bFar && !bOpposite)
                ptFrom.x += dblScrollBar;
        } else if (nType == 2) {
            ptFrom.x += bOpposite ? dblLength : -dblLength;
            if (!bOpposite && !bFar)
                ptFrom.x -= dblScrollBar;
            else if (bOpposite && bFar)
                ptFrom.x += dblScrollBar;
        }
        return;
    }
    // The same rule turned by a quarter: a near bar lengthens marks that point down and a far bar
    // those that point up. Screen y grows downwards, so a positive change points down.
    if (nType == 1) {
        ptFrom.y += bOpposite ? dblLength : -dblLength;
        if (bOpposite && !bFar)
            ptFrom.y += dblScrollBar;
        else if (!bOpposite && bFar)
            ptFrom.y -= dblScrollBar;
    } else if (nType == 2) {
        ptFrom.y += bOpposite ? -dblLength : dblLength;
        if (!bOpposite && !bFar)
            ptFrom.y += dblScrollBar;
        else if (bOpposite && bFar)
            ptFrom.y -= dblScrollBar;
    }
}

// Tells whether types 1 and 2 have to change places before BuildTickMark sees them. In 2-D this
// happens when the perpendicular axis is reversed, in 3-D only for a vertical axis and by the
// rotation angle.
BOOL CZaraChartAxis::IsTickSideFlipped() const
{
    if (m_pChart == NULL)
        return FALSE;
    if (!IsChart3D()) {
        const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
        return pPerpendicular != NULL && pPerpendicular->m_bReversed;
    }
    // Turned round, a vertical axis shows its other side.
    const CZaraChartDiagram3D* pDiagram = m_pChart->GetDiagram3D();
    const double dblAngle = pDiagram != NULL ? pDiagram->GetXRotation() : 0.0;
    // The range includes 90 and excludes 270, the same limits GetLabelRect3D uses for a vertical
    // axis, so marks and labels change sides at the same angle.
    return IsVertical() && dblAngle >= 90.0 && dblAngle < 270.0;
}

void CZaraChartAxis::OnDrawTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    const BOOL bVisible = IsAxisVisible();
    if (m_pChart == NULL || !bVisible)
        return;
    if (m_nIntervalCount == 0) {
        OnDrawScrollBar(pGM, m_rectScrollBar);
        OnDrawAxisLine3D(pGM);
    }
    if (m_dblMajorUnit == 0.0)
        return;

    double dblStep = 0.0;
    double dblMinorStep = 0.0;
    double dblValue = 0.0;
    double dblEnd = 0.0;
    GetDrawingWalk(dblStep, dblMinorStep, dblValue, dblEnd);
    // One less than the bar's size, so a bar of 16 lengthens a mark by 15. Without a bar nothing
    // is added.
    const double dblScrollBar = IsScrollBarVisible() ? GetScrollBarSize(TRUE) - 1.0 : 0.0;

    // Copies are swapped, not the members, because the flip depends on the current view and must
    // not change the axis settings.
    int nMajorType = m_nMajorTickMarkType;
    int nMinorType = m_nMinorTickMarkType;
    if (IsTickSideFlipped()) {
        SwapInsideOutside(nMajorType);
        SwapInsideOutside(nMinorType);
    }
    const double dblMajorLength = GetMajorTickMarkLen(TRUE);
    const double dblMinorLength = GetMinorTickMarkLen(TRUE);
    if (m_bFixedIntervalMode)
        dblEnd += 1.0;

    const BOOL bLog = IsLogScale();
    // The exponent has to belong to dblValue. On a log scale without breaks the walk starts at the
    // displayed minimum, whose logarithm this is.
    double dblExponent = bLog ? GetLogValue(m_dblMinDisplayedValue, TRUE) : 0.0;
    // Taken from the displayed maximum rather than from dblEnd, which a fixed interval has just
    // raised by 1. Minor marks must not start from a value in that extra stretch.
    const double dblMaxShown = m_dblMaxDisplayedValue + GetWalkTolerance(dblStep);
    const int nMinorDivisor = std::max(1, GetMinorCountInUse());
    // kMaxWalkSteps bounds the work when the step is tiny against the range.
    for (int nGuard = 0; dblValue <= dblEnd && nGuard < kMaxWalkSteps; nGuard++) {
        const CZaraPoint pt = ScreenPointFromValue(dblValue, TRUE, FALSE, TRUE);
        // A point outside the axis loses its mark but does not end the walk, since a walk that
        // starts one unit early has its first value before the axis.
        if (nMajorType != 0 && IsPointInAxisRange(pt)) {
            CZaraPoint ptFrom;
            CZaraPoint ptTo;
            BuildTickMark(pt, nMajorType, dblMajorLength, dblScrollBar, ptFrom, ptTo);
            m_pChart->OnDrawTickMark(pGM, ptFrom, ptTo, m_axisLineFormat, dblValue, TRUE);
        }
        // Minor marks fill the intervals above each major value up to the top;
        // past a scale break they take the step of the value's own part.
        if (nMinorType != 0 && dblValue < dblMaxShown) {
            const BOOL bCross = CanCrossAtZero();
            // With crossing, the minor marks begin on the major value itself, so there is one more
            // of them. For a step of 10 in 5 parts they stand at 0, 2, 4, 6 and 8, otherwise at 2,
            // 4, 6 and 8.
            const int nCount = bCross ? GetMinorCountInUse() : GetMinorCountInUse() - 1;
            double dblPartMinor = dblMinorStep;
            CZaraChartAxisScalePart part;
            if (IsScaleBreakActive() && FindScalePartByValue(dblValue, part) && part.m_dblMinorUnit > 0.0)
                dblPartMinor = part.m_dblMinorUnit;
            // On a log scale the interval up to the next power is divided evenly by value, not by
            // distance on the screen. From 10 to 100 in 9 parts the step is 10, which gives 20, 30
            // and so on up to 90.
            const double dblMinor = bLog ? (std::pow(m_dblMajorUnit, dblExponent + 1.0) - dblValue) / nMinorDivisor
                                         : dblPartMinor;
            double dblMinorValue = bCross ? dblValue : dblValue + dblMinor;
            for (int i = 0; i < nCount; i++, dblMinorValue += dblMinor) {
                const CZaraPoint ptMinor = ScreenPointFromValue(dblMinorValue, TRUE, FALSE, TRUE);
                // The loop goes on after a point outside the axis, because later minor values of
                // the same interval may lie inside.
                if (!IsPointInAxisRange(ptMinor))
                    continue;
                CZaraPoint ptFrom;
                CZaraPoint ptTo;
                BuildTickMark(ptMinor, nMinorType, dblMinorLength, dblScrollBar, ptFrom, ptTo);
                m_pChart->OnDrawTickMark(pGM, ptFrom, ptTo, m_axisLineFormat, dblMinorValue, FALSE);
            }
        }
        const double dblNext = NextDrawingValue(dblValue, dblStep, dblExponent);
        // The negated comparison also ends the walk on NaN, so a step too small to change the
        // value cannot draw the same mark again and again.
        if (!(dblNext > dblValue))
            break;
        dblValue = dblNext;
    }
    if (bVisible)
        OnDrawAxisLine3D(pGM);
}

// FALSE means that the axis has no visible scroll bar. TRUE is returned even if a missing chart or
// graphics manager kept it from being drawn.
BOOL CZaraChartAxis::OnDrawScrollBar(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    if (!IsScrollBarVisible())
        return FALSE;
    if (m_pChart == NULL || pGM == NULL)
        return TRUE;
    // Has to come before the fills, which use m_rectThumb.
    CalcScrollBarThumbRect();
    const CZaraChartColorTheme& colors = m_pChart->GetColors();
    const CZaraBrush& brOutline = m_axisLineFormat.m_brLine.IsEmpty() ? colors.GetBrush(15) : m_axisLineFormat.m_brLine;
    // Track first, thumb second, and each outline after its fill, so that nothing covers the thumb
    // or cuts into an outline.
    pGM->FillRectangle(rect, colors.GetBrush(0));
    pGM->DrawRectangle(rect, brOutline, 1.0);
    pGM->FillRectangle(m_rectThumb, colors.GetBrush(IsVertical() ? 40 : 41));
    pGM->DrawRectangle(m_rectThumb, brOutline, 1.0);
    return TRUE;
}

// Adds the axis visibility test that OnDrawScrollBar leaves to its caller, and uses the stored bar
// rectangle.
BOOL CZaraChartAxis::DrawScrollBar(CZaraGraphicsManager* pGM)
{
    if (!IsAxisVisible())
        return FALSE;
    return OnDrawScrollBar(pGM, m_rectScrollBar);
}

// Yields two points that tell how far a grid line reaches across the axis. GetGridLine reads only
// their x for a vertical axis and only their y otherwise, so the other coordinate does not matter
// there.
void CZaraChartAxis::GetGridTemplate(const CZaraRect& rectDiagram, CZaraPoint& ptStart, CZaraPoint& ptEnd) const
{
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    if (m_bGridSpansPerpendicular && pPerpendicular != NULL) {
        ptStart = pPerpendicular->m_ptAxisStart;
        ptEnd = pPerpendicular->m_ptAxisEnd;
    } else if (IsVertical()) {
        ptStart = CZaraPoint(rectDiagram.left, m_ptAxisStart.y);
        ptEnd = CZaraPoint(rectDiagram.right, m_ptAxisEnd.y);
    } else {
        ptStart = CZaraPoint(m_ptAxisStart.x, rectDiagram.bottom);
        ptEnd = CZaraPoint(m_ptAxisEnd.x, rectDiagram.top);
    }
}

// Combines the template's extent with the position of one value. On a vertical axis with a
// template from x = 50 to x = 450, a value at y = 120 gives a line from (50, 120) to (450, 120).
void CZaraChartAxis::GetGridLine(const CZaraPoint& pt, const CZaraPoint& ptStart, const CZaraPoint& ptEnd,
                                 CZaraPoint& ptFrom, CZaraPoint& ptTo) const
{
    if (IsVertical()) {
        ptFrom = CZaraPoint(ptStart.x, pt.y);
        ptTo = CZaraPoint(ptEnd.x, pt.y);
    } else {
        ptFrom = CZaraPoint(pt.x, ptStart.y);
        ptTo = CZaraPoint(pt.x, ptEnd.y);
    }
}

BOOL CZaraChartAxis::IsBeyondAxisEnd(const CZaraPoint& pt) const
{
    // A vertical axis ends at its top, where the screen y is smaller. The test looks at position
    // alone, so the loops pair it with a test of the value before they stop.
    return IsVertical() ? pt.y < m_ptAxisEnd.y : pt.x > m_ptAxisEnd.x;
}

CRect CZaraChartAxis::GridHitRect(const CZaraPoint& ptFrom, const CZaraPoint& ptTo) const
{
    CZaraRect rect(std::fmin(ptFrom.x, ptTo.x), std::fmin(ptFrom.y, ptTo.y), std::fmax(ptFrom.x, ptTo.x),
                   std::fmax(ptFrom.y, ptTo.y));
    // A grid line has no thickness of its own, so its rectangle is widened by 4 on both sides
    // across the line: one at y = 120 can be hit from 116 to 124.
    if (IsVertical()) {
        rect.top -= 4.0;
        rect.bottom += 4.0;
    } else {
        rect.left -= 4.0;
        rect.right += 4.0;
    }
    return CRect(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
                 static_cast<int>(rect.bottom));
}

void CZaraChartAxis::OnDrawMajorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (m_nIntervalCount == 0 || m_pChart == NULL || !IsAxisVisible() || !m_bShowMajorGrid)
        return;
    if (GetPerpendicularAxis() == NULL)
        return;
    CArray<CZaraRect, const CZaraRect&> arRects;
    GetPlotAreaRects(arRects);
    CZaraPoint ptStart;
    CZaraPoint ptEnd;
    GetGridTemplate(rectDiagram, ptStart, ptEnd);
    // Refilled by drawLine2D, one rectangle per line. In 3-D the list stays empty, since
    // DrawGridLine3D adds nothing to it.
    m_arMajorGridHitRects.RemoveAll();

    double dblStep = 0.0;
    double dblMinorStep = 0.0;
    double dblValue = 0.0;
    double dblEnd = 0.0;
    GetDrawingWalk(dblStep, dblMinorStep, dblValue, dblEnd);
    if (m_bFixedIntervalMode)
        dblEnd += 1.0;
    const BOOL b3D = IsChart3D();
    const BOOL bThickWalls = b3D && m_pChart->GetDiagram3D() != NULL && m_pChart->GetDiagram3D()->m_bThickWalls;
    // The walk then ends at the exact maximum and drops both the tolerance and the extra 1 of a
    // fixed interval.
    if (bThickWalls)
        dblEnd = m_dblMaxDisplayedValue;
    const double dblMaxShown = m_dblMaxDisplayedValue + GetWalkTolerance(dblStep);
    double dblExponent = IsLogScale() ? GetLogValue(m_dblMinDisplayedValue, TRUE) : 0.0;
    // Filled only in 3-D, where DrawGridLine3D uses it to leave out segments that coincide with an
    // axis line.
    AxisLines3D arAxisLines;
    if (b3D)
        CollectAxisLines3D(arAxisLines);

    // One line across every plot rectangle standing on the axis, one hit rectangle.
    const auto drawLine2D = [&](const CZaraPoint& pt, double dblLineValue) {
        CZaraPoint ptFrom;
        CZaraPoint ptTo;
        GetGridLine(pt, ptStart, ptEnd, ptFrom, ptTo);
        for (INT_PTR i = 0; i < arRects.GetSize(); i++) {
            const CZaraRect& r = arRects[i];
            CZaraPoint ptClipFrom = ptFrom;
            CZaraPoint ptClipTo = ptTo;
            // Only the coordinates across the axis are replaced by the sides of the plot
            // rectangle. The position along the axis stays, so the pieces in several rectangles
            // line up.
            if (IsVertical()) {
                ptClipFrom.x = r.left;
                ptClipTo.x = r.right;
            } else {
                ptClipFrom.y = r.top;
                ptClipTo.y = r.bottom;
            }
            m_pChart->OnDrawGridLine(pGM, ptClipFrom, ptClipTo, this, dblLineValue, m_majorGridFormat, TRUE);
        }
        m_arMajorGridHitRects.Add(GridHitRect(ptFrom, ptTo));
    };
    // In 2-D the parts need a walk of their own, because a part with a gap style leaves out its
    // topmost lines. In 3-D the loop below handles the parts through NextDrawingValue.
    if (!b3D && IsScaleBreakActive()) {
        DrawMajorGridLinesByParts(drawLine2D);
        return;
    }

    for (int nGuard = 0; dblValue <= dblEnd && nGuard < kMaxWalkSteps; nGuard++) {
        const CZaraPoint pt = ScreenPointFromValue(dblValue, TRUE, TRUE, TRUE);
        // With thick walls the coordinate on the 3-D axis decides, otherwise the projected point
        // does.
        BOOL bSkip = bThickWalls ? !IsValueInRange3D(PointFromValue(dblValue, TRUE, FALSE)) : !IsPointInAxisRange(pt);
        // The box edges stand where the first and last grid lines would.
        if (b3D && (dblValue == m_dblMinDisplayedValue || dblValue == m_dblMaxDisplayedValue))
            bSkip = TRUE;
        // A skipped value must not end the walk, hence the test of bSkip. Position and value must
        // both be past the end.
        if (!bSkip && IsBeyondAxisEnd(pt) && dblValue > dblMaxShown)
            break;
        if (!bSkip && b3D)
            DrawGridLine3D(pGM, pt, dblValue, dblValue, m_majorGridFormat, TRUE, &arAxisLines);
        else if (!bSkip)
            drawLine2D(pt, dblValue);
        const double dblNext = NextDrawingValue(dblValue, dblStep, dblExponent);
        if (!(dblNext > dblValue))
            break;
        dblValue = dblNext;
    }
}

// The current part, the position of the one after it, and the step, value and end of the walk form
// one state. NextScalePart gets all of them, so that they change together when the walk enters
// another part.
void CZaraChartAxis::DrawMajorGridLinesByParts(const std::function<void(const CZaraPoint&, double)>& drawLine)
{
    POSITION pos = m_lstScaleParts.GetHeadPosition();
    if (pos == NULL)
        return;
    CZaraChartAxisScalePart part = m_lstScaleParts.GetNext(pos);
    double dblStep = part.m_dblMajorUnit;
    double dblValue = part.GetLow();
    double dblEnd = part.GetHigh() + GetWalkTolerance(dblStep);
    // Each part's values are counted in whole steps from where its walk starts.
    double dblPartStart = dblValue;
    const double dblMaxShown = m_dblMaxDisplayedValue + GetWalkTolerance(dblStep);
    for (int nGuard = 0; nGuard < kMaxWalkSteps; nGuard++) {
        // The second call is for a value that already lies above the part just entered. The
        // continue then tests the new value against the new end before anything is drawn.
        if (dblValue > dblEnd) {
            // Past the part's end: on in the next shown part, at most two parts a step.
            if (!NextScalePart(part, pos, dblStep, dblValue, dblEnd))
                break;
            if (dblValue > part.GetHigh() && !NextScalePart(part, pos, dblStep, dblValue, dblEnd))
                break;
            // Units differ between parts, so counting has to start again here. If the new part's
            // walk starts at 500 with a unit of 50, the next values are 550 and 600, whatever the
            // unit before was.
            dblPartStart = dblValue;
            continue;
        }
        const CZaraPoint pt = ScreenPointFromValue(dblValue, TRUE, TRUE, TRUE);
        // A point outside the axis is passed over without ending the walk. In a part from 0 to 100
        // with a minor unit of 5 and a gap style, values from 95 upwards get no line, so 90 is
        // drawn and 100 is not.
        if (IsPointInAxisRange(pt)) {
            if (IsBeyondAxisEnd(pt) && dblValue > dblMaxShown)
                break;
            // No line at the top of a part with a gap style: the gap's place.
            if (!(part.m_nGapStyle != 0 && dblValue >= part.GetHigh() - part.m_dblMinorUnit))
                drawLine(pt, dblValue);
        }
        if (!(dblStep > 0.0))
            break;
        const double dblNext = NextInWholeSteps(dblPartStart, dblValue, dblStep);
        if (!(dblNext > dblValue))
            break;
        dblValue = dblNext;
    }
}

// Walks in minor steps from the start of the major walk, so a minor line is drawn at the major
// values as well. The lambda below draws a single line and tells the loops whether to go on.
void CZaraChartAxis::OnDrawMinorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (m_nIntervalCount == 0 || m_pChart == NULL || !IsAxisVisible() || !m_bShowMinorGrid)
        return;
    if (GetPerpendicularAxis() == NULL)
        return;
    CZaraPoint ptStart;
    CZaraPoint ptEnd;
    GetGridTemplate(rectDiagram, ptStart, ptEnd);
    m_arMinorGridHitRects.RemoveAll();
    const BOOL b3D = IsChart3D();

    double dblStep = 0.0;
    double dblMinorStep = 0.0;
    double dblValue = 0.0;
    double dblEnd = 0.0;
    GetDrawingWalk(dblStep, dblMinorStep, dblValue, dblEnd);
    // Kept apart from dblValue, which moves, because the linear walk counts whole minor steps from
    // its origin.
    const double dblWalkStart = dblValue;
    const BOOL bLog = IsLogScale();
    const int nMinorCount = std::max(1, GetMinorCountInUse());
    double dblExponent = bLog ? GetLogValue(m_dblMinDisplayedValue, TRUE) : 0.0;
    // Thick walls end the walk and test a value as the major lines do, so
    // that both grids agree at the walls.
    const double dblStopAbove = dblEnd;
    const BOOL bThickWalls = b3D && m_pChart->GetDiagram3D() != NULL && m_pChart->GetDiagram3D()->m_bThickWalls;
    if (bThickWalls)
        dblEnd = m_dblMaxDisplayedValue;

    // dblWalkValue: the outer walk's value, which a 3-D line carries.
    auto drawLine = [&](double dblLineValue, double dblWalkValue) -> BOOL {
        const CZaraPoint pt = ScreenPointFromValue(dblLineValue, TRUE, TRUE, TRUE);
        const BOOL bInside = bThickWalls ? IsValueInRange3D(PointFromValue(dblLineValue, TRUE, FALSE))
                                         : IsPointInAxisRange(pt);
        // TRUE means go on, so a line outside the axis does not stop the walk. FALSE is returned
        // only for a point inside the range that is past the end both in position and in value.
        if (!bInside)
            return TRUE;
        if (IsBeyondAxisEnd(pt) && dblLineValue > dblStopAbove)
            return FALSE;
        // The box edges take the place of lines at the minimum and maximum. A 3-D line adds no hit
        // rectangle.
        if (b3D) {
            if (dblLineValue != m_dblMinDisplayedValue && dblLineValue != m_dblMaxDisplayedValue)
                DrawGridLine3D(pGM, pt, dblLineValue, dblWalkValue, m_minorGridFormat, FALSE);
            return TRUE;
        }
        CZaraPoint ptFrom;
        CZaraPoint ptTo;
        GetGridLine(pt, ptStart, ptEnd, ptFrom, ptTo);
        m_pChart->OnDrawGridLine(pGM, ptFrom, ptTo, this, dblLineValue, m_minorGridFormat, FALSE);
        m_arMinorGridHitRects.Add(GridHitRect(ptFrom, ptTo));
        return TRUE;
    };

    if (!bLog && IsScaleBreakActive()) {
        // Part by part, each at its own minor unit: a value in a break has no place on the axis.
        int nGuard = 0;
        for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
            const CZaraChartAxisScalePart& part = m_lstScaleParts.GetNext(pos);
            if (!part.m_bShown)
                break;
            // A part without a positive minor unit falls back to the step from GetDrawingWalk,
            // which with active breaks is the minor unit of the first part.
            const double dblPartStep = part.m_dblMinorUnit > 0.0 ? part.m_dblMinorUnit : dblMinorStep;
            const double dblPartStart = part.GetLow();
            const double dblPartEnd = part.GetHigh() + GetWalkTolerance(dblPartStep);
            // The loop header advances only the guard, and v moves at the end of the body. The
            // guard is not reset between parts, so kMaxWalkSteps limits all parts together.
            for (double v = dblPartStart; v <= dblPartEnd && nGuard < kMaxWalkSteps; nGuard++) {
                // Leaves the method rather than this part alone: once a line is past the axis end,
                // later parts lie further out.
                if (!drawLine(v, v))
                    return;
                const double dblNext = NextInWholeSteps(dblPartStart, v, dblPartStep);
                if (!(dblNext > v))
                    break;
                v = dblNext;
            }
        }
        return;
    }
    for (int nGuard = 0; dblValue <= dblEnd && nGuard < kMaxWalkSteps; nGuard++) {
        if (bLog) {
            // Between 10 and 100 with 9 minor intervals the inner step is 10, and the lines stand
            // at 10, 20 and so on up to 90. The line at 100 belongs to the next pass.
            const double dblInner = (std::pow(m_dblMajorUnit, dblExponent + 1.0) - dblValue) / nMinorCount;
            BOOL bGoOn = TRUE;
            double dblInnerValue = dblValue;
            for (int i = 0; i < nMinorCount && bGoOn; i++, dblInnerValue += dblInner)
                bGoOn = drawLine(dblInnerValue, dblValue);
            if (!bGoOn)
                break;
        } else if (!drawLine(dblValue, dblValue)) {
            break;
        }
        // NextDrawingValue advances the exponent, so it must follow the inner lines, which still
        // need the old one. The linear walk goes on by a minor step, not a major one.
        const double dblNext = bLog ? NextDrawingValue(dblValue, dblStep, dblExponent)
                                    : NextInWholeSteps(dblWalkStart, dblValue, dblMinorStep);
        if (!(dblNext > dblValue))
            break;
        dblValue = dblNext;
    }
}

// Walks the major values and fills between the last position inside the axis and the current one.
// The first such position therefore only records an edge.
void CZaraChartAxis::OnFillInterlacedBands(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (m_nIntervalCount == 0 || m_pChart == NULL || !IsAxisVisible() || !m_bInterlaced || pGM == NULL)
        return;
    const BOOL b3D = IsChart3D();
    CZaraChartDiagram3D* pDiagram = b3D ? m_pChart->GetDiagram3D() : NULL;
    if (b3D && pDiagram == NULL)
        return;
    const BOOL bThickWalls = pDiagram != NULL && pDiagram->m_bThickWalls;
    int nBand = -1;
    // Starting one below the interlace step makes the first eligible band a filled one. With a
    // step of 2 and a first interval of 0, bands 0, 2 and 4 are filled and 1 and 3 are left out.
    int nStepCounter = m_nInterlaceStep - 1;
    CArray<CZaraRect, const CZaraRect&> arRects;
    GetPlotAreaRects(arRects);
    CZaraPoint ptStart;
    CZaraPoint ptEnd;
    GetGridTemplate(rectDiagram, ptStart, ptEnd);

    double dblStep = 0.0;
    double dblMinorStep = 0.0;
    double dblValue = 0.0;
    double dblEnd = 0.0;
    GetDrawingWalk(dblStep, dblMinorStep, dblValue, dblEnd);
    // The walk runs on past the maximum so that the last interval gets a closing edge. The range
    // test below is waived for fixed intervals for the same reason, unless thick walls apply their
    // own.
    if (m_bFixedIntervalMode)
        dblEnd += dblStep + 1.0;
    const double dblMaxShown = m_dblMaxDisplayedValue + GetWalkTolerance(dblStep);
    double dblExponent = IsLogScale() ? GetLogValue(m_dblMinDisplayedValue, TRUE) : 0.0;

    // GDI draws flat stripes; the anti-aliasing back ends the lighter pair.
    const BOOL bSmooth = (pGM->GetFeatures() & 1) != 0;
    const CZaraBrush& brush = m_brInterlace.IsEmpty() ? m_pChart->GetColors().GetBrush(bSmooth ? 18 : 20)
                                                      : m_brInterlace;
    // Both brushes depend on m_brInterlace being empty, so the theme's pair or the axis' own pair
    // is used, not a mixture.
    const CZaraBrush& brushWall1 = m_brInterlace.IsEmpty() ? m_pChart->GetColors().GetBrush(bSmooth ? 19 : 21)
                                                           : m_brInterlaceWall1;
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    const BOOL bWall2 = m_bInterlaceOnWall2 && pPerpendicular != NULL && pPerpendicular->IsAxisVisible();
    CZaraPoint ptPrevious;
    CZaraPoint ptPreviousWall1;
    CZaraPoint ptPreviousWall2;
    for (int nGuard = 0; dblValue <= dblEnd && nGuard < kMaxWalkSteps; nGuard++) {
        const CZaraPoint pt = ScreenPointFromValue(dblValue, TRUE, TRUE, TRUE);
        BOOL bInside = m_bFixedIntervalMode || IsPointInAxisRange(pt);
        if (bThickWalls)
            bInside = IsValueInRange3D(PointFromValue(dblValue, TRUE, FALSE));
        if (bInside && b3D) {
            if (!m_bFixedIntervalMode && IsBeyondAxisEnd(pt) && dblValue > dblMaxShown)
                break;
            CZaraPoint ptWall1;
            CZaraPoint ptWall2;
            GetWallPoints3D(dblValue, ptWall1, ptWall2);
            // An x of zero in ptPrevious stands for no edge seen yet. Bands before
            // m_nFirstInterlacedInterval leave the step counter untouched, so the pattern begins
            // at that interval.
            if (ptPrevious.x != 0.0 && nBand >= m_nFirstInterlacedInterval) {
                if (nStepCounter + 1 == m_nInterlaceStep) {
                    // The corners are passed in order round the band: out along the previous edge
                    // and back along the current one. The band on the second wall starts where the
                    // one on the first wall ends.
                    if (m_bInterlaceOnWall1)
                        FillBand3D(pDiagram, ptPrevious, ptPreviousWall1, ptWall1, pt, brushWall1);
                    if (bWall2)
                        FillBand3D(pDiagram, ptPreviousWall1, ptPreviousWall2, ptWall2, ptWall1, brush);
                    nStepCounter = 0;
                } else {
                    nStepCounter++;
                }
            }
            ptPrevious = pt;
            ptPreviousWall1 = ptWall1;
            ptPreviousWall2 = ptWall2;
            nBand++;
        } else if (bInside) {
            if (!m_bFixedIntervalMode && IsBeyondAxisEnd(pt) && dblValue > dblMaxShown)
                break;
            CZaraPoint ptFrom;
            CZaraPoint ptTo;
            GetGridLine(pt, ptStart, ptEnd, ptFrom, ptTo);
            if (ptPrevious.x != 0.0 && nBand >= m_nFirstInterlacedInterval) {
                if (nStepCounter + 1 == m_nInterlaceStep) {
                    // The start of the previous line and the end of the current one are opposite
                    // corners. On a vertical axis (50, 200) and (450, 150) have to be normalized,
                    // since the later value has the smaller y.
                    const CZaraRect rectBand = CZaraRect(ptPrevious.x, ptPrevious.y, ptTo.x, ptTo.y).Normalized();
                    for (INT_PTR i = 0; i < arRects.GetSize(); i++) {
                        // Clipping to each plot rectangle keeps a band out of the space between
                        // them and cuts a closing edge that lies past the axis. Empty
                        // intersections are dropped.
                        const CZaraRect rectFill = rectBand & arRects[i];
                        if (rectFill.Width() != 0.0 && rectFill.Height() != 0.0)
                            m_pChart->OnFillAxisInterlace(pGM, rectFill, brush);
                    }
                    nStepCounter = 0;
                } else {
                    nStepCounter++;
                }
            }
            // The start of the line is stored, not its end, so that with the next line's end it
            // spans the full width of the band.
            ptPrevious = ptFrom;
            nBand++;
        }
        const double dblNext = NextDrawingValue(dblValue, dblStep, dblExponent);
        if (!(dblNext > dblValue))
            break;
        dblValue = dblNext;
    }
}

void CZaraChartAxis::OnDrawAxisLabels(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (m_nIntervalCount == 0 || m_pChart == NULL || !IsAxisVisible())
        return;
    if (GetLabelPositionKind() == LABELS_NONE)
        return;
    const BOOL b3D = IsChart3D();
    const BOOL bThickWalls = b3D && m_pChart->GetDiagram3D() != NULL && m_pChart->GetDiagram3D()->m_bThickWalls;

    double dblStep = 0.0;
    double dblMinorStep = 0.0;
    double dblValue = 0.0;
    double dblEnd = 0.0;
    GetDrawingWalk(dblStep, dblMinorStep, dblValue, dblEnd);
    const BOOL bLog = IsLogScale();
    double dblDistance = dblStep;
    if (bLog && dblStep > 0.0) {
        // Zero has no logarithm, so 1 stands in for a minimum of zero.
        const double dblMin = m_dblMinDisplayedValue == 0.0 ? 1.0 : m_dblMinDisplayedValue;
        // Adding logarithms multiplies the values: with base 10, a minimum of 1 and a step of 10
        // this is 10 to the power 0 + 1, or 10.
        dblDistance = std::pow(m_dblMajorUnit, GetLogValue(dblMin, TRUE) + GetLogValue(dblStep, TRUE));
    }
    dblDistance = std::fabs(ValueToScreenDistance(dblDistance));

    const double dblLabelExtent = GetLabelExtent();
    // Skipping by count is for 2-D only. In 3-D projected distances vary along the axis, and the
    // collision test below decides instead.
    const BOOL bSkip = !b3D && m_bLabelSkipping && dblLabelExtent > dblDistance;
    int nModulus = 1;
    // Labels of extent 50 at a distance of 20 give a ratio of 2.5 and a modulus of 3, so labels
    // that are drawn stand 60 apart. A distance of practically zero keeps the modulus at 1 and
    // avoids the division.
    if (std::fabs(dblDistance) > DBL_EPSILON) {
        // Labels far denser than a pixel would overflow the count.
        const double dblRatio = dblLabelExtent / dblDistance;
        nModulus = dblRatio < static_cast<double>(INT_MAX - 1) ? static_cast<int>(dblRatio) + 1 : INT_MAX;
    }
    if (m_bFixedIntervalMode)
        dblEnd += dblStep;

    double dblOffset = 0.0;
    if (IsDisplayDataBetweenTickMarks()) {
        // Half an interval in whole units moves the label to the middle: a distance of 45 gives
        // 22. A reversed axis runs the other way, so the sign changes.
        dblOffset = std::trunc(dblDistance / 2.0);
        if (m_bReversed)
            dblOffset = -dblOffset;
    }
    // Higher values lie further up on a vertical axis, where the screen y is smaller, hence the
    // minus sign.
    const CZaraSize sizeOffset = IsVertical() ? CZaraSize(0.0, -dblOffset) : CZaraSize(dblOffset, 0.0);
    const double dblMaxShown = m_dblMaxDisplayedValue + GetWalkTolerance(dblStep);
    const CZaraSize sizePad = m_labelsFormat.GetContentPadding(TRUE);
    // With few intervals and no fixed major unit this overrides the modulus, so labels are drawn
    // even if skipping was called for.
    const BOOL bAllLabels = m_nIntervalCount <= m_nAllLabelsIntervalCount && !m_bFixedMajorUnit;
    double dblExponent = bLog ? GetLogValue(m_dblMinDisplayedValue, TRUE) : 0.0;
    int nLabel = 0;
    CZaraRect rectPrevious;
    for (int nGuard = 0; dblValue <= dblEnd && nGuard < kMaxWalkSteps; nGuard++) {
        CZaraPoint pt;
        // In 3-D the half interval is added to the value before projection, because the axis may
        // run in any direction on the screen. In 2-D the point is moved after projection.
        if (b3D) {
            const double dblShift = IsDisplayDataBetweenTickMarks() ? m_dblMajorUnit / 2.0 : 0.0;
            pt = ScreenPointFromValue(dblValue + dblShift, TRUE, FALSE, TRUE);
        } else {
            pt = ScreenPointFromValue(dblValue, TRUE, FALSE, TRUE);
            pt.x += sizeOffset.cx;
            pt.y += sizeOffset.cy;
        }
        const BOOL bInside =
            bThickWalls ? IsValueInRange3D(PointFromValue(dblValue, TRUE, FALSE)) : IsPointInAxisRange(pt);
        if (bInside) {
            if (IsBeyondAxisEnd(pt) && dblValue > dblMaxShown)
                break;
            // Labels between tick marks belong to the interval that follows their value. The
            // maximum closes the last interval, so it gets no label.
            if (IsDisplayDataBetweenTickMarks() && dblValue >= m_dblMaxDisplayedValue)
                break;
            CString strText;
            GetDisplayedLabel(dblValue, strText);
            const CZaraSize size =
                m_pChart->OnCalcAxisLabelSize(pGM, this, dblValue, strText, m_labelsFormat.m_textFormat);
            // In 2-D the label is centred on its value along the axis and takes the full width or
            // height of the label area across it.
            CZaraRect rectLabel;
            if (b3D)
                rectLabel = GetLabelRect3D(pt, size);
            else if (IsVertical())
                rectLabel = CZaraRect(m_rectLabels.left, pt.y - size.cy / 2.0 - sizePad.cy, m_rectLabels.right,
                                      pt.y + size.cy / 2.0 + sizePad.cy);
            else
                rectLabel = CZaraRect(pt.x - size.cx / 2.0 - sizePad.cx, m_rectLabels.top,
                                      pt.x + size.cx / 2.0 + sizePad.cx, m_rectLabels.bottom);
            // With scale breaks or in 3-D a label that meets the last drawn is left out.
            const BOOL bCollides = (b3D || IsScaleBreakActive()) && rectPrevious.Width() != 0.0 && rectPrevious.Height() != 0.0 &&
                                   (rectPrevious & rectLabel).Width() != 0.0;
            // nLabel counts the values inside the axis, drawn or not, so a modulus of 3 picks
            // labels 0, 3 and 6. rectPrevious changes only when a label is drawn, so collisions
            // are tested against the last one that is visible.
            if (!bCollides && (b3D || !bSkip || nLabel % nModulus == 0 || bAllLabels)) {
                if (IsVertical() && m_dblSplitEndPercent != 0.0) {
                    const double dblLimit = m_bReversed ? pt.y : m_ptAxisEnd.y;
                    if (rectLabel.top < dblLimit) {
                        // The bottom moves first because it needs the old top. With a top of 90
                        // and a limit of 100 the label moves down by 10 and keeps its height.
                        rectLabel.bottom += dblLimit - rectLabel.top;
                        rectLabel.top = dblLimit;
                    }
                }
                m_pChart->OnDrawAxisLabel(pGM, dblValue, strText, this, rectLabel, m_rectLabels, rectDiagram);
                rectPrevious = rectLabel;
            }
            nLabel++;
        }
        const double dblNext = NextDrawingValue(dblValue, dblStep, dblExponent);
        if (!(dblNext > dblValue))
            break;
        dblValue = dblNext;
    }
}

// Stores the lines as pairs of points, start then end, which DrawGridLine3D reads two at a time.
// The list stays empty without an engine or with software rendering, and then no grid segment is
// left out.
void CZaraChartAxis::CollectAxisLines3D(AxisLines3D& arLines) const
{
    arLines.RemoveAll();
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    CZaraEngine3D* pEngine = pDiagram != NULL ? pDiagram->GetEngine() : NULL;
    // The painter's order of the software engine lays the axes over the grid.
    if (pEngine == NULL || pEngine->IsSoftwareRendering())
        return;
    for (int nID : {CZaraChartVisualObject::AXIS_PRIMARY_X, CZaraChartVisualObject::AXIS_PRIMARY_Y,
                    CZaraChartVisualObject::AXIS_Z}) {
        const CZaraChartAxis* pAxis = m_pChart->GetChartAxis(nID);
        if (pAxis == NULL || !pAxis->IsAxisVisible())
            continue;
        arLines.Add(pAxis->m_ptAxisStart);
        arLines.Add(pAxis->m_ptAxisEnd);
    }
}

// Draws up to two segments, from the axis to the first wall edge and from there across the second
// wall. dblValue places the line and dblReported is what the chart is told: a minor line on a log
// scale reports the major value it follows.
void CZaraChartAxis::DrawGridLine3D(CZaraGraphicsManager* pGM, const CZaraPoint& pt, double dblValue,
                                    double dblReported, const DAROChartFormatLine& format, BOOL bMajor,
                                    const AxisLines3D* pAxisLines)
{
    CZaraPoint ptWall1;
    CZaraPoint ptWall2;
    GetWallPoints3D(dblValue, ptWall1, ptWall2);
    // A segment that runs along an axis line is the axis' own.
    const auto onAxisLine = [pAxisLines](const CZaraPoint& a, const CZaraPoint& b) {
        const double kTolerance = 1.0 / 2097152.0;
        for (INT_PTR i = 0; pAxisLines != NULL && i + 1 < pAxisLines->GetSize(); i += 2) {
            const CZaraPoint& s = (*pAxisLines)[i];
            const CZaraPoint& e = (*pAxisLines)[i + 1];
            // Both ends must lie on the same axis line. A grid line that merely starts on an axis
            // is still drawn.
            if (zara::IsPointNearSegment(s, e, a, kTolerance) == 1 && zara::IsPointNearSegment(s, e, b, kTolerance) == 1)
                return TRUE;
        }
        return FALSE;
    };
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    if (m_bGridOnWall1 && !onAxisLine(pt, ptWall1))
        m_pChart->OnDrawGridLine(pGM, pt, ptWall1, this, dblReported, format, bMajor);
    if (m_bGridOnWall2 && pPerpendicular != NULL && pPerpendicular->IsAxisVisible() && !onAxisLine(ptWall1, ptWall2))
        m_pChart->OnDrawGridLine(pGM, ptWall1, ptWall2, this, dblReported, format, bMajor);
}

void CZaraChartAxis::OnDrawGridLinesOnWall(CZaraEngine3D* pEngine, CZaraChartSide3D* /*pSide*/, BOOL bFirstWall)
{
    if (pEngine == NULL)
        return;
    // The diagram rectangle can be empty here because 3-D lines take their points from
    // GetWallPoints3D and not from the grid template.
    DrawOnOneWall(m_bGridOnWall1, m_bGridOnWall2, bFirstWall, [&]() {
        OnDrawMajorGridLines(pEngine->GetManager(), CZaraRect());
        OnDrawMinorGridLines(pEngine->GetManager(), CZaraRect());
    });
}

// Switches the other wall off while draw runs and then puts both flags back. This works only if
// draw reads the members passed as bWall1 and bWall2. With both set and bFirstWall true, draw sees
// the first on and the second off. If neither remains set, draw is not called.
void CZaraChartAxis::DrawOnOneWall(BOOL& bWall1, BOOL& bWall2, BOOL bFirstWall, const std::function<void()>& draw)
{
    const BOOL bSaved1 = bWall1;
    const BOOL bSaved2 = bWall2;
    bWall1 = bFirstWall && bSaved1;
    bWall2 = !bFirstWall && bSaved2;
    if (bWall1 || bWall2)
        draw();
    bWall1 = bSaved1;
    bWall2 = bSaved2;
}

// Without a 3-D diagram and its engine nothing is drawn, so OnDrawTickMarks can call it without
// asking for the chart type.
void CZaraChartAxis::OnDrawAxisLine3D(CZaraGraphicsManager* /*pGM*/)
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    CZaraEngine3D* pEngine = pDiagram != NULL ? pDiagram->GetEngine() : NULL;
    if (pEngine == NULL)
        return;
    const CZaraBrush& brush = m_axisLineFormat.m_brLine.IsEmpty()
                                  ? m_pChart->GetColors().GetBrush(CZaraChartColorTheme::AXIS_LINE)
                                  : m_axisLineFormat.m_brLine;
    pEngine->DrawLine(m_ptAxisStart, m_ptAxisEnd, brush, m_axisLineFormat.GetDrawingWidth(),
                      &m_axisLineFormat.m_strokeStyle);
}

void CZaraChartAxis::OnDrawTickMarksOnWall(CZaraEngine3D* pEngine, CZaraChartSide3D* pSide)
{
    if (m_pChart == NULL || !IsChart3D() || !IsAxisVisible() || pSide == NULL || pEngine == NULL)
        return;
    // DYNAMIC_DOWNCAST gives NULL for an owner of another class, so sides that do not belong to a
    // wall are left alone.
    const CZaraChartShape3DWall* pWall = DYNAMIC_DOWNCAST(CZaraChartShape3DWall, pSide->m_pOwner);
    CZaraChartDiagram3D* pDiagram = m_pChart->GetDiagram3D();
    if (pWall == NULL || pDiagram == NULL)
        return;
    CZaraGraphicsManager* pGM = pEngine->GetManager();
    // Comes before the tick mark test, so the axis line appears even if both mark types are off.
    OnDrawAxisLine3D(pGM);
    if ((m_nMajorTickMarkType == 0 && m_nMinorTickMarkType == 0) || m_dblMajorUnit == 0.0)
        return;
    double dblStep = 0.0;
    double dblMinorStep = 0.0;
    double dblValue = 0.0;
    double dblEnd = 0.0;
    GetDrawingWalk(dblStep, dblMinorStep, dblValue, dblEnd);
    // The mark length is turned into diagram units because marks are built in 3-D coordinates
    // here, and the draw lambda projects them only at the end. Major marks do not use it, since
    // they run to the wall's edge.
    const double dblLength = pDiagram->ScaleToDiagram(CZaraPoint(GetMinorTickMarkLen(TRUE), 0.0, 0.0)).x;
    const CZaraPoint c = pDiagram->GetPlotRect().CenterPoint();
    // On these two faces the marks of a vertical axis run along x, on the others along z.
    const BOOL bEndFace = pSide->m_nIndex == 0 || pSide->m_nIndex == 5;
    const auto draw = [&](const CZaraPoint& ptFrom, const CZaraPoint& ptTo, double v, BOOL bMajor) {
        m_pChart->OnDrawTickMark(pGM, pDiagram->ScreenPointFromValue(ptFrom, c, TRUE),
                                 pDiagram->ScreenPointFromValue(ptTo, c, TRUE), m_axisLineFormat, v, bMajor);
    };
    // Majors run from the box edge to the wall's outer edge.
    const auto majorTo = [&](CZaraPoint pt) {
        // pt is a copy, so changing one coordinate leaves the caller's start point alone, and the
        // mark runs straight along that coordinate.
        if (!IsVertical())
            pt.y = m_pt3DStart.y;
        else if (bEndFace)
            pt.x = m_pt3DStart.x;
        else
            pt.z = m_pt3DStart.z;
        return pt;
    };
    // Minors are the mark length long, on the wall's outer edge.
    const auto minorMark = [&](CZaraPoint& ptFrom, CZaraPoint& ptTo) {
        // Copied before either end is moved, so that both ends keep the mark's place along the
        // axis.
        ptTo = ptFrom;
        if (!IsVertical()) {
            ptFrom.y = m_pt3DStart.y + dblLength;
            ptTo.y = m_pt3DStart.y;
        } else if (bEndFace) {
            ptTo.x = m_pt3DStart.x;
            ptFrom.x -= dblLength;
        } else {
            // On this side of the front wall the mark runs towards smaller z, elsewhere towards
            // larger z.
            const BOOL bFront = pSide->m_nIndex == 2 && pWall->GetWallIndex() == CZaraChartShape3DWall::WALL_FRONT;
            ptFrom.z += bFront ? -dblLength : dblLength;
            ptTo.z = m_pt3DStart.z;
        }
    };
    const BOOL bLog = IsLogScale();
    const int nMinorCount = std::max(1, GetMinorCountInUse());
    double dblExponent = bLog ? GetLogValue(m_dblMinDisplayedValue, TRUE) : 0.0;
    for (int nGuard = 0; dblValue <= dblEnd && nGuard < kMaxWalkSteps; nGuard++) {
        const double c3 = PointFromValue(dblValue, TRUE, FALSE);
        const CZaraPoint ptFrom = GetPoint3D(c3, TRUE);
        if (m_nMajorTickMarkType != 0 && IsValueInRange3D(c3))
            draw(ptFrom, majorTo(ptFrom), dblValue, TRUE);
        // Minor marks start only from values within the displayed range, so an early first value
        // adds none of its own.
        if (m_nMinorTickMarkType != 0 && dblValue < m_dblMaxDisplayedValue && dblValue >= m_dblMinDisplayedValue) {
            const BOOL bCross = CanCrossAtZero();
            const double dblMinor = bLog ? (std::pow(m_dblMajorUnit, dblExponent + 1.0) - dblValue) / nMinorCount
                                         : dblMinorStep;
            double m = bCross ? dblValue : dblValue + dblMinor;
            // If even the first minor value is past the maximum, later ones are too, and nothing
            // follows the loop, so the method can return.
            if (m > m_dblMaxDisplayedValue + GetWalkTolerance(dblStep))
                return;
            for (int i = 0; i < (bCross ? nMinorCount : nMinorCount - 1); i++, m += dblMinor) {
                const double cm = PointFromValue(m, TRUE, FALSE);
                if (!IsValueInRange3D(cm))
                    continue;
                CZaraPoint ptMinorFrom = GetPoint3D(cm, TRUE);
                CZaraPoint ptMinorTo;
                minorMark(ptMinorFrom, ptMinorTo);
                draw(ptMinorFrom, ptMinorTo, m, FALSE);
            }
        }
        const double dblNext = NextDrawingValue(dblValue, dblStep, dblExponent);
        if (!(dblNext > dblValue))
            break;
        dblValue = dblNext;
    }
}

// The four points must go round the band in order, since they become a closed polygon and the
// first three also fix the direction of its normal. The caller has already checked pDiagram and
// m_pChart.
void CZaraChartAxis::FillBand3D(CZaraChartDiagram3D* pDiagram, const CZaraPoint& pt1, const CZaraPoint& pt2,
                                const CZaraPoint& pt3, const CZaraPoint& pt4, const CZaraBrush& brush)
{
    CZaraPointsArray points;
    for (const CZaraPoint* pt : {&pt1, &pt2, &pt3, &pt4})
        points.Add(*pt);
    CZaraEngine3D* pEngine = pDiagram->GetEngine();
    if (pDiagram->m_bLighting && pEngine != NULL) {
        // The first three coefficients of the plane equation are its normal. It has to reach the
        // engine before the fill, so that the band is lit by its own direction.
        double normal[4];
        zara::GetPlaneEquation(normal, pt1, pt2, pt3);
        pEngine->SetNormal(normal[0], normal[1], normal[2]);
    }
    m_pChart->OnFillAxisInterlace3D(pEngine != NULL ? pEngine->GetManager() : NULL, CZaraPolygonGeometry(points, TRUE),
                                    brush);
}

void CZaraChartAxis::OnFillInterlacedBandsOnWall(CZaraEngine3D* pEngine, CZaraChartSide3D* /*pSide*/,
                                                 BOOL bFirstWall)
{
    if (pEngine == NULL)
        return;
    // A call walks the axis from its start, so bands are counted alike on both walls and meet at
    // the edge between them.
    DrawOnOneWall(m_bInterlaceOnWall1, m_bInterlaceOnWall2, bFirstWall,
                  [&]() { OnFillInterlacedBands(pEngine->GetManager(), CZaraRect()); });
}

BOOL CZaraChartAxis::OnDrawAxisName3D(CZaraGraphicsManager* pGM)
{
    if (pGM == NULL || m_pChart == NULL || !IsChart3D() || !IsAxisVisible() || m_bThumbnailMode ||
        m_pChart->GetDiagram3D() == NULL)
        return FALSE;
    const double dblAngle = zara::GetLineAngle(m_ptAxisStart, m_ptAxisEnd, FALSE);
    const double dblOffset = 2.0 * GetLabelsOffset() + m_dblNameOffset;
    // The name must clear the largest label, so a fifth more than its size is added. With a label
    // offset of 5, a name offset of 0 and a largest label 50 wide, dx is 10 + 60 = 70.
    const double dx = dblOffset + 1.2 * m_sizeMaxLabel.cx;
    const double dy = dblOffset + 1.2 * m_sizeMaxLabel.cy;
    // The geometric role: 0 vertical, 1 horizontal, 2 depth.
    int k = GetComponentIndex();
    // A vertical axis with the X component is treated as a value axis, and a value axis that is
    // not vertical as an X axis, so the choice of side follows the axis' place on the screen.
    if (IsVertical() && k == COMPONENT_X)
        k = COMPONENT_VALUE;
    else if (!IsVertical() && k == COMPONENT_VALUE)
        k = COMPONENT_X;
    const double r = m_pChart->GetDiagram3D()->GetXRotation();
    CZaraPoint c((m_ptAxisStart.x + m_ptAxisEnd.x) / 2.0, (m_ptAxisStart.y + m_ptAxisEnd.y) / 2.0);
    // The name stands beyond the labels, on the side they take for the angle.
    const BOOL bFirstSide = (k == COMPONENT_X && r >= 90.0 && r <= 270.0) ||
                            (k == COMPONENT_VALUE && (r < 90.0 || r > 270.0)) || (k == COMPONENT_Z && r > 180.0);
    const double dblSign = bFirstSide ? 1.0 : -1.0;
    // Moves the centre at right angles to the axis line. For a level axis with angle 0 and dblSign
    // -1, x stays and y grows by dy, which puts the name below the axis.
    c.x += dblSign * std::sin(dblAngle) * dx;
    c.y -= dblSign * std::cos(dblAngle) * dy;
    // Only the size is taken from the old rectangle. The centre is computed anew from the axis, so
    // repeated drawing does not make the name wander.
    const double w = m_rectName.Width();
    const double h = m_rectName.Height();
    const CZaraRect rect(c.x - w / 2.0, c.y - h / 2.0, c.x + w / 2.0, c.y + h / 2.0);
    // The layout knows only the name's size: where it is drawn is where a
    // click finds it.
    m_rectName = rect;
    // Along the axis, never upside down.
    double u = 360.0 - zara::NormalizeAngleRadians(dblAngle) * 180.0 / 3.141592653589793;
    // Two turns by 180 can be needed: an angle of 0 gives 360, then 180, then 0, while 45 gives
    // 315, then 135, then -45.
    if (u > 90.0)
        u -= 180.0;
    if (u > 90.0)
        u -= 180.0;
    const CZaraBrush& brush = m_nameFormat.m_brText.IsEmpty()
                                  ? m_pChart->GetColors().GetBrush(CZaraChartColorTheme::AXIS_TITLE_TEXT)
                                  : m_nameFormat.m_brText;
    CZaraTextFormat& format = m_nameFormat.m_textFormat;
    // The format belongs to the axis, so the angle is set for this one call and then put back.
    const double dblSaved = format.GetDrawingAngle();
    format.SetDrawingAngle(u);
    pGM->DrawText(m_strName, rect, format, brush);
    format.SetDrawingAngle(dblSaved);
    return TRUE;
}

// Places a label of the given size next to its projected point, on the side that leads away from
// the diagram. Without a 3-D diagram the rectangle is empty.
CZaraRect CZaraChartAxis::GetLabelRect3D(const CZaraPoint& pt, const CZaraSize& size) const
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    if (pDiagram == NULL)
        return CZaraRect();
    const double a = GetLabelsOffset();
    const CZaraSize pad = m_labelsFormat.GetContentPadding(TRUE);
    const double r = pDiagram->GetXRotation();
    CZaraRect rect;
    if (IsVertical()) {
        // Seen from behind, the labels stand to the right of the axis, otherwise to the left. With
        // pt.x = 100, a width of 40 and an offset of 5 the left one runs from 55 to 95.
        if (r >= 90.0 && r < 270.0)
            rect = CZaraRect(pt.x + a, pt.y - size.cy / 2.0, pt.x + size.cx + a, pt.y + size.cy / 2.0);
        else
            rect = CZaraRect(pt.x - size.cx - a, pt.y - size.cy / 2.0, pt.x - a, pt.y + size.cy / 2.0);
        rect.top -= pad.cy;
        rect.bottom += pad.cy;
        return rect;
    }
    const double dx = m_ptAxisStart.x - m_ptAxisEnd.x;
    const double dy = m_ptAxisStart.y - m_ptAxisEnd.y;
    const double kDegrees = 180.0 / 3.141592653589793;
    // The slope of the axis on the screen in degrees, from -90 to 90. An upright line would divide
    // by zero, so its angle is set by the sign of dy.
    const double t = dx != 0.0 ? std::atan(dy / dx) * kDegrees : (dy < 0.0 ? -90.0 : 90.0);
    const CZaraPoint ref(pDiagram->GetPlotRect().CenterPoint().x + pDiagram->m_ptScrollOffset.x, 0.0);
    // bRight means that the centre of the plot lies to the right of the whole axis, so the labels
    // go to the left. The two flags cannot both be set, and neither is when the axis spans the
    // centre.
    const BOOL bRight = ref.x > m_ptAxisStart.x && ref.x > m_ptAxisEnd.x;
    const BOOL bLeft = ref.x < m_ptAxisStart.x && ref.x < m_ptAxisEnd.x;
    // A steep axis has its labels beside it, since labels below would cover one another. The
    // vertical shift shrinks with the slope: half the offset at 60 degrees, practically none at
    // 90.
    if ((t >= 55.0 && t <= 90.0 && !bLeft) || bRight) {
        rect = CZaraRect(pt.x - size.cx, pt.y - size.cy / 2.0, pt.x, pt.y + size.cy / 2.0);
        rect.OffsetRect(-a, std::cos(t / kDegrees) * a);
    } else if ((t >= -90.0 && t < -55.0 && !bRight) || bLeft) {
        rect = CZaraRect(pt.x, pt.y - size.cy / 2.0, pt.x + size.cx, pt.y + size.cy / 2.0);
        rect.OffsetRect(a, std::cos(std::fabs(t) / kDegrees) * a);
    } else {
        // A flat axis that spans the centre has its labels centred below their points, one offset
        // down.
        rect = CZaraRect(pt.x - size.cx / 2.0, pt.y, pt.x + size.cx / 2.0, pt.y + size.cy);
        rect.OffsetRect(0.0, a);
    }
    rect.left -= pad.cx;
    rect.right += pad.cx;
    return rect;
}
