// Layout geometry of an axis: the room its labels, scroll bar and name take,
// its line at the crossing position, its labels and name rectangles, and
// hit testing against them.

#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartVisualObject.h"

namespace {

// Compared with m_nCrossType in CalcAxisPos: such an axis has its line pinned to a plot edge
// chosen by m_nPositionCode, replacing the crossing position that UpdateAxisPos worked out.
const int kCrossOnPlotEdge = 5;

// Hit codes of an axis.
const DWORD kHitAxis = 0x4;
// Set by HitTestGridLines alone; HitTest neither reports this code nor looks for it in its flags.
// The other codes here are both the result HitTest stores and the bit in dwFlags that filters for
// it, so each must stay a distinct single bit.
const DWORD kHitGridLine = 0x8;
const DWORD kHitAxisName = 0x80;
const DWORD kHitScrollBar = 0x800;
const DWORD kHitScrollThumb = 0x1000;
const DWORD kHitSplitEdge = 0x2000;

// Moves the edge by the shortfall alone, so room already free between plot and outer is used
// first. With outer.right 500, plot.right 490 and rx 30 the gap is 10, so plot.right drops by 20
// to 470. A second call needing 30 or less then changes nothing: needs on one side share the room
// and do not add up.
void TakeRight(CZaraRect& plot, const CZaraRect& outer, double rx)
{
    if (outer.right - plot.right < rx)
        plot.right -= rx - (outer.right - plot.right);
}

// Screen y grows downwards, so making room above the plot adds to its top.
void TakeTop(CZaraRect& plot, const CZaraRect& outer, double ry)
{
    if (plot.top - outer.top < ry)
        plot.top += ry - (plot.top - outer.top);
}

void TakeBottom(CZaraRect& plot, const CZaraRect& outer, double ry)
{
    if (outer.bottom - plot.bottom < ry)
        plot.bottom -= ry - (outer.bottom - plot.bottom);
}

}  // namespace

// Distance between the axis line and the near edge of its labels. AdjustDiagramArea reserves this
// distance and CalcLabelsRect places the labels with it, so both have to go through this method to
// agree.
double CZaraChartAxis::GetLabelsOffset() const
{
    if (m_pChart == NULL)
        return m_nMajorTickLength + m_dblLabelsOffset;
    // Labels lie across the axis, so a vertical axis scales the distance by the horizontal ratio
    // and a horizontal axis by the vertical one.
    const double dblRatio = IsVertical() ? m_pChart->GetScaleRatio().cx : m_pChart->GetScaleRatio().cy;
    // Thick walls carry the ticks inside them: the labels keep a fixed gap
    // from the wall whatever the tick length.
    const CZaraChartDiagram3D* pDiagram = IsChart3D() ? m_pChart->GetDiagram3D() : NULL;
    // The tick length is left out here. With an offset of 2 and a ratio of 1.5 the distance is (2
    // + 6) * 1.5 = 12, or 3 in thumbnail mode.
    if (pDiagram != NULL && pDiagram->m_bThickWalls)
        return (m_dblLabelsOffset + (IsThumbnailMode() ? 0.0 : 6.0)) * dblRatio;
    return GetMajorTickMarkLen(TRUE) + m_dblLabelsOffset * dblRatio;
}

double CZaraChartAxis::GetScrollBarSize(BOOL bScaled) const
{
    return bScaled ? m_dblScrollBarSize * GetScaleRatioAlong() : m_dblScrollBarSize;
}

double CZaraChartAxis::GetSplitGapScaled() const
{
    return m_nSplitGap * GetScaleRatioAlong();
}

BOOL CZaraChartAxis::IsScrollBarVisible() const
{
    // A drag in progress keeps the bar whatever the range tests below say; otherwise dragging to a
    // range that covers the limits would remove the bar during the drag.
    if (m_pChart != NULL && m_pChart->m_isTrackingScrollThumb && m_pChart->m_scrollThumbAxis == this)
        return TRUE;
    // Without the always-show flag the bar needs something to scroll to. It hides when both scroll
    // limits are unset, and when the displayed range covers them: limits 0 to 100 hide it for a
    // display of 0 to 100, but not for 20 to 60.
    if (!m_bAlwaysShowScrollBar) {
        if (m_dblScrollMin == -DBL_MAX && m_dblScrollMax == DBL_MAX)
            return FALSE;
        if (m_dblMinDisplayedValue <= m_dblScrollMin && m_dblMaxDisplayedValue >= m_dblScrollMax)
            return FALSE;
    }
    // The always-show flag skips the range tests above, but not these conditions: a 3D chart,
    // active scale breaks, a log scale or an axis that cannot scroll still has no bar.
    return !IsChart3D() && !IsScaleBreakActive() && (m_bShowScrollBar || m_bAlwaysShowScrollBar) && CanScroll() &&
           !IsLogScale();
}

// Shrinks rectPlot in place until labels and scroll bar fit between it and rectOuter. It reads
// m_sizeMaxLabel, so CalcMaxLabelSize has to run first. The side is picked from the label
// position, then the crossing type and the direction of the perpendicular axis, and lastly the
// position code.
void CZaraChartAxis::AdjustDiagramArea(CZaraRect& rectPlot, const CZaraRect& rectOuter)
{
    const BOOL bLabels = AreLabelsShown();
    const BOOL bScrollBar = IsScrollBarVisible();
    if (!IsAxisVisible() || (!bLabels && !bScrollBar))
        return;
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    if (pPerpendicular == NULL)
        return;

    double rx = bLabels ? GetLabelsOffset() + m_sizeMaxLabel.cx : 0.0;
    double ry = bLabels ? GetLabelsOffset() + m_sizeMaxLabel.cy : 0.0;
    // The conditional yields a reference, so the bar's thickness is added to rx for a vertical
    // axis and to ry for a horizontal one.
    if (bScrollBar)
        (IsVertical() ? rx : ry) += GetScrollBarSize(TRUE);

    const BOOL bVertical = IsVertical();
    auto takeHigh = [&]() { bVertical ? TakeRight(rectPlot, rectOuter, rx) : TakeTop(rectPlot, rectOuter, ry); };
    auto takeLow = [&]() {
        if (!bVertical) {
            TakeBottom(rectPlot, rectOuter, ry);
            return;
        }
        // On the left a shortfall no larger than the data table's header width is not taken. A
        // shortfall of 30 with a header of 40 leaves rectPlot.left alone; with a header of 20 the
        // full 30 is added, not the difference.
        if (rectPlot.left - rectOuter.left < rx) {
            const double n = rx - (rectPlot.left - rectOuter.left);
            if (m_pChart == NULL || n > m_pChart->m_dataTableHeaderWidth)
                rectPlot.left += n;
        }
    };

    const int X = IsChart3D() ? CROSS_AS_3D : m_nCrossType;
    const BOOL P = pPerpendicular->m_bReversed;
    const BOOL O = m_bOppositeSide;
    // Labels set to high or low go to that side of the plot wherever the axis line crosses, so
    // they are settled before the crossing type is looked at.
    switch (GetLabelPositionKind()) {
    case LABELS_HIGH:
        takeHigh();
        return;
    case LABELS_LOW:
        takeLow();
        return;
    default:
        break;
    }
    // The same condition as T in CalcLabelsRect, which puts the labels right of or above the axis
    // line. Change both together, or room is taken on one side while the labels are drawn on the
    // other.
    if ((m_nCrossType == CROSS_MAXIMUM && !P) || (P && !O)) {
        takeHigh();
    } else if (X == CROSS_MAXIMUM && P && O) {
        // With the perpendicular axis reversed its maximum lies at the left or bottom, so crossing
        // at the maximum takes room on the low side.
        takeLow();
    } else if (X == CROSS_AUTO || X == CROSS_MINIMUM || X == CROSS_VALUE || X == CROSS_AS_3D) {
        switch (m_nPositionCode) {
        case POSITION_PRIMARY_VERTICAL:
        case POSITION_PRIMARY_HORIZONTAL:
            takeLow();
            break;
        case POSITION_SECONDARY_VERTICAL:
            if (rectOuter.right - rectPlot.right < rx)
                takeHigh();
            break;
        case POSITION_SECONDARY_HORIZONTAL:
            takeHigh();
            break;
        default:
            break;
        }
    }
}

// Sets where the axis line starts and ends along its own direction, after the split percentages.
// The coordinate across the axis is expected to be set already, as UpdateAxisPos does, and is
// changed here just for kCrossOnPlotEdge. The result tells whether the axis can use scale breaks.
BOOL CZaraChartAxis::CalcAxisPos(const CZaraRect& rectPlot)
{
    // An axis on the opposite side copies its extent from its counterpart so that both span the
    // same stretch. The counterpart therefore has to be positioned first. With no counterpart the
    // ends set by the caller stay.
    if (m_bOppositeSide) {
        const CZaraChartAxis* pOpposite = GetOppositeAxis();
        if (pOpposite != NULL) {
            if (IsVertical()) {
                m_ptAxisStart.y = pOpposite->m_ptAxisStart.y;
                m_ptAxisEnd.y = pOpposite->m_ptAxisEnd.y;
            } else {
                m_ptAxisStart.x = pOpposite->m_ptAxisStart.x;
                m_ptAxisEnd.x = pOpposite->m_ptAxisEnd.x;
            }
        }
        if (CanUseScaleBreaks() && !m_lstScaleBreaks.IsEmpty())
            CalcScalePartPositions();
        return CanUseScaleBreaks();
    }
    CZaraRect r = rectPlot;
    const double h = rectPlot.Height();
    const double w = rectPlot.Width();
    // The gap separates this axis from the one beyond its end, so an axis that reaches the end of
    // the plot gets none.
    const double g = m_dblSplitEndPercent != 0.0 ? GetSplitGapScaled() : 0.0;
    if (IsVertical()) {
        // Percentages count from the bottom for the start and from the top for the end. With a
        // height of 400, a start of 25, an end of 50 and a gap of 10, the bottom rises by 100 and
        // the top falls by 210, which leaves 90 for the axis.
        r.bottom -= m_dblSplitStartPercent * h / 100.0;
        r.top += m_dblSplitEndPercent * h / 100.0 + g;
        // The start point belongs to the low end of the scale. Reversing the axis swaps the two
        // points, so code that builds a rectangle from them has to normalize it.
        m_ptAxisStart.y = m_bReversed ? r.top : r.bottom;
        m_ptAxisEnd.y = m_bReversed ? r.bottom : r.top;
    } else {
        r.left += m_dblSplitStartPercent * w / 100.0;
        r.right -= m_dblSplitEndPercent * w / 100.0 + g;
        m_ptAxisStart.x = m_bReversed ? r.right : r.left;
        m_ptAxisEnd.x = m_bReversed ? r.left : r.right;
    }
    // Uses r, not rectPlot, so the edge is the one left after the split insets.
    if (m_nCrossType == kCrossOnPlotEdge) {
        switch (m_nPositionCode) {
        case POSITION_PRIMARY_VERTICAL:
            m_ptAxisStart.x = m_ptAxisEnd.x = r.left;
            break;
        case POSITION_PRIMARY_HORIZONTAL:
            m_ptAxisStart.y = m_ptAxisEnd.y = r.bottom;
            break;
        case POSITION_SECONDARY_VERTICAL:
            m_ptAxisStart.x = m_ptAxisEnd.x = r.right;
            break;
        case POSITION_SECONDARY_HORIZONTAL:
            m_ptAxisStart.y = m_ptAxisEnd.y = r.top;
            break;
        default:
            break;
        }
    }
    if (!CanUseScaleBreaks())
        return FALSE;
    if (!m_lstScaleParts.IsEmpty())
        CalcScalePartPositions();
    return TRUE;
}

// Places the axis line in three steps: across the plot at the crossing position, then past the
// labels of the opposite axis where both share a side, then along the plot through CalcAxisPos.
// The scroll bar rectangle follows from the result and has to be computed last. A 3D axis is left
// untouched.
BOOL CZaraChartAxis::UpdateAxisPos(const CZaraRect& rectPlot, BOOL bSavePrevious)
{
    if (IsChart3D())
        return FALSE;
    CZaraPoint ptStart(rectPlot.left, rectPlot.bottom);
    CZaraPoint ptEnd = IsVertical() ? CZaraPoint(rectPlot.left, rectPlot.top) : CZaraPoint(rectPlot.right, rectPlot.bottom);
    if (m_pChart != NULL) {
        // A crossing value outside the displayed range would put the line off the plot, so it is
        // held at the nearest edge: a position of 700 with rectPlot.right at 500 gives 500.
        const double c = GetCrossingPosition(TRUE);
        if (IsVertical())
            ptStart.x = ptEnd.x = std::fmin(std::fmax(c, rectPlot.left), rectPlot.right);
        else
            ptStart.y = ptEnd.y = std::fmin(std::fmax(c, rectPlot.top), rectPlot.bottom);
    }
    // When both axes put their labels on the same side, this line moves outside the other's
    // labels, a tick length away. This comes after the clamp because the line is meant to leave
    // the plot here. It reads the other axis' m_rectLabels, so that axis has to be laid out first.
    const CZaraChartAxis* pOpposite = m_bOppositeSide ? GetOppositeAxis() : NULL;
    if (pOpposite != NULL && pOpposite->IsAxisVisible()) {
        const double dblTick = GetMajorTickMarkLen(TRUE);
        const int nMine = GetLabelPositionKind();
        const int nTheirs = pOpposite->GetLabelPositionKind();
        const CZaraRect& rectTheirs = pOpposite->m_rectLabels;
        if (nMine == LABELS_HIGH && nTheirs == LABELS_HIGH) {
            if (IsVertical())
                ptStart.x = ptEnd.x = rectTheirs.right + dblTick;
            else
                ptStart.y = ptEnd.y = rectTheirs.top - dblTick;
        } else if (nMine == LABELS_LOW && nTheirs == LABELS_LOW) {
            if (IsVertical())
                ptStart.x = ptEnd.x = rectTheirs.left - dblTick;
            else
                ptStart.y = ptEnd.y = rectTheirs.bottom + dblTick;
        }
    }
    // The old ends are stored before they are overwritten. Passing FALSE keeps the earlier stored
    // ends, which the comparison further down reads.
    if (bSavePrevious) {
        m_ptPrevAxisStart = m_ptAxisStart;
        m_ptPrevAxisEnd = m_ptAxisEnd;
    }
    m_ptAxisStart = ptStart;
    m_ptAxisEnd = ptEnd;
    const BOOL bResult = CalcAxisPos(rectPlot);

    if (!bSavePrevious && m_bFixedIntervalMode && m_bFixedDisplayRange && m_bRangeSaved) {
        const BOOL bMoved =
            IsVertical() ? m_ptAxisEnd.y != m_ptPrevAxisStart.y : m_ptAxisEnd.x != m_ptPrevAxisEnd.x;
        if (bMoved) {
            m_bFixedDisplayRange = FALSE;
            m_bFixedMaximum = TRUE;
        }
    }

    // Cleared first, so a hidden bar leaves an empty rectangle; GetBoundingRect relies on that to
    // leave the bar out.
    m_rectScrollBar.SetRectEmpty();
    m_bScrollBarFarSide = FALSE;
    if (IsScrollBarVisible()) {
        const double dblSize = GetScrollBarSize(TRUE);
        if (IsVertical()) {
            // The bar lies outside the plot: right of the line when the line is at or beyond the
            // right edge, otherwise left of it. A line at x 100 inside the plot with a bar of 16
            // gives 84 to 100. CalcLabelsRect reads the flag to keep the labels off the bar.
            m_bScrollBarFarSide = m_ptAxisStart.x >= rectPlot.right;
            const double x0 = m_bScrollBarFarSide ? m_ptAxisStart.x : m_ptAxisStart.x - dblSize;
            m_rectScrollBar = CZaraRect(x0, m_ptAxisEnd.y, x0 + dblSize, m_ptAxisStart.y);
        } else {
            m_bScrollBarFarSide = rectPlot.top >= m_ptAxisStart.y;
            const double y0 = m_bScrollBarFarSide ? m_ptAxisStart.y - dblSize : m_ptAxisStart.y;
            m_rectScrollBar = CZaraRect(m_ptAxisStart.x, y0, m_ptAxisEnd.x, y0 + dblSize);
        }
        m_rectScrollBar.Normalize();
    }
    return bResult;
}

// Positions the axis line first, then builds the label band: it runs the length of the axis and is
// as wide as the largest label. m_sizeMaxLabel must be up to date. Without visible labels or a
// perpendicular axis the band is emptied, so that no stale rectangle is hit or united later.
BOOL CZaraChartAxis::CalcLabelsRect(const CZaraRect& rectPlot)
{
    UpdateAxisPos(rectPlot, TRUE);
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    if (!IsAxisVisible() || !AreLabelsShown() || pPerpendicular == NULL) {
        m_rectLabels.SetRectEmpty();
        return FALSE;
    }
    const double c = GetLabelsOffset();
    const BOOL bVertical = IsVertical();
    const double w = bVertical ? m_sizeMaxLabel.cx : m_sizeMaxLabel.cy;
    CZaraRect rect(m_ptAxisStart.x, m_ptAxisStart.y, m_ptAxisEnd.x, m_ptAxisEnd.y);
    const CZaraChartAxis* pOpposite = GetOppositeAxis();
    // An empty label rectangle on the opposite axis gives nothing to stay clear of, so it does not
    // count.
    const BOOL bOppositeQualifies =
        pOpposite != NULL && pOpposite->IsAxisVisible() && !pOpposite->m_rectLabels.IsRectEmpty();
    const BOOL P = pPerpendicular->m_bReversed;
    const BOOL O = m_bOppositeSide;

    double dblStart = 0.0;  // left of a vertical axis' labels, top of a horizontal one's
    switch (GetLabelPositionKind()) {
    // Measured from the plot edge, not from the axis line: a right edge of 500, an offset of 8 and
    // a width of 40 give 508 to 548. If the opposite axis' labels already reach 548, these start
    // at 548 + 2 * 8 = 564; the doubled offset leaves room for this axis' line and ticks between
    // the two bands.
    case LABELS_HIGH:
        if (O && bOppositeQualifies &&
            (bVertical ? rectPlot.right < pOpposite->m_rectLabels.right : rectPlot.top > pOpposite->m_rectLabels.top))
            dblStart = bVertical ? pOpposite->m_rectLabels.right + 2.0 * c : pOpposite->m_rectLabels.top - 2.0 * c - w;
        else
            dblStart = bVertical ? rectPlot.right + c : rectPlot.top - c - w;
        break;
    case LABELS_LOW:
        if (O && bOppositeQualifies &&
            (bVertical ? rectPlot.left > pOpposite->m_rectLabels.left
                       : rectPlot.bottom < pOpposite->m_rectLabels.bottom))
            dblStart = bVertical ? pOpposite->m_rectLabels.left - 2.0 * c - w : pOpposite->m_rectLabels.bottom + 2.0 * c;
        else
            dblStart = bVertical ? rectPlot.left - c - w : rectPlot.bottom + c;
        break;
    default: {
        // T puts the labels right of a vertical line or above a horizontal one. It holds when the
        // axis crosses at the maximum of an unreversed perpendicular axis, or when that axis is
        // reversed and this one is not on the opposite side.
        const BOOL T = (m_nCrossType == CROSS_MAXIMUM && !P) || (P && !O);
        if (bVertical)
            dblStart = T ? m_ptAxisStart.x + c : m_ptAxisStart.x - c - w;
        else
            dblStart = T ? m_ptAxisStart.y - c - w : m_ptAxisStart.y + c;
        break;
    }
    }
    if (bVertical) {
        rect.left = dblStart;
        rect.right = dblStart + w;
    } else {
        rect.top = dblStart;
        rect.bottom = dblStart + w;
    }
    rect.Normalize();

    // The bar touches the axis line, so labels on its side move outwards by its thickness. With
    // the line at 100, the bar at 84 to 100 and labels at 52 to 92, the labels move to 36 to 76.
    // Labels on the other side stay.
    if (IsScrollBarVisible() && !IsChart3D()) {
        const double dblSize = GetScrollBarSize(TRUE);
        if (bVertical) {
            const BOOL bLabelsRight = rect.left >= m_ptAxisStart.x;
            if (bLabelsRight == m_bScrollBarFarSide)
                rect.OffsetRect(bLabelsRight ? dblSize : -dblSize, 0.0);
        } else {
            const BOOL bLabelsAbove = rect.bottom <= m_ptAxisStart.y;
            if (bLabelsAbove == m_bScrollBarFarSide)
                rect.OffsetRect(0.0, bLabelsAbove ? -dblSize : dblSize);
        }
    }
    m_rectLabels = rect;
    // The hook runs after the scroll bar shift, so it sees the band in its final place.
    return OnAdjustLabelsRect(0.0, m_rectLabels, rectPlot, m_labelsFormat.m_textFormat);
}

// Works in two passes for a 2D chart. The first, with bFinal FALSE, takes room from rectPlot and
// places the name beside it; the final one centres the name on the axis line once the layout has
// settled. The final pass needs m_ptAxisStart and the rectangle left by the first.
void CZaraChartAxis::CalcNameRect(CZaraGraphicsManager* pGM, CZaraRect& rectPlot, const CZaraRect& rectOuter,
                                  BOOL bFinal)
{
    // The final pass replaces one pair of coordinates and keeps the other, so the rectangle must
    // survive until then.
    if (!bFinal)
        m_rectName.SetRectEmpty();
    if (m_pChart == NULL)
        return;
    // A rectangle supplied by the chart wins in both passes, even for a hidden name, and takes no
    // room from the plot.
    CZaraRect rectHook;
    if (m_pChart->GetAxisNameRect(this, rectHook)) {
        m_rectName = rectHook;
        return;
    }
    if (!m_bShowName || !IsAxisVisible())
        return;
    const CZaraSize s = m_pChart->OnCalcAxisNameSize(pGM, this);
    const double sw = s.cx;
    const double sh = s.cy;

    if (IsChart3D()) {
        if (IsVertical()) {
            // The same width is taken from both sides, which keeps the 3D plot centred.
            const double d = sw + m_dblLabelsOffset + m_dblNameOffset;
            rectPlot.left += d;
            rectPlot.right -= d;
        } else if (GetComponentIndex() == COMPONENT_VALUE || GetComponentIndex() == COMPONENT_X) {
            // The names of the horizontal and the depth axis share the room below the plot, so the
            // taller one decides and the heights are not added.
            const CZaraSize depth = m_pChart->OnCalcAxisNameSize(pGM, m_pChart->GetChartAxis(4));
            rectPlot.bottom -= std::fmax(sh, depth.cy) + m_dblNameOffset + m_dblLabelsOffset;
        }
        // In 3D the rectangle carries just the size of the name, placed at the origin.
        m_rectName = CZaraRect(0.0, 0.0, sw, sh);
        return;
    }

    if (!bFinal) {
        if (IsVertical()) {
            if (m_bOppositeSide) {
                // Like the Take helpers, this takes just what is lacking: a gap of 5 and a name 20
                // wide move the edge by 15.
                if (rectOuter.right - rectPlot.right < sw)
                    rectPlot.right -= sw - (rectOuter.right - rectPlot.right);
                const double dblMiddle = (rectPlot.top + rectPlot.bottom) / 2.0;
                m_rectName = CZaraRect(rectPlot.right + 1.0, dblMiddle - sh / 2.0, rectPlot.right + sw + 1.0,
                                       dblMiddle + sh / 2.0);
            } else {
                if (rectPlot.left - rectOuter.left < sw)
                    rectPlot.left += sw - (rectPlot.left - rectOuter.left);
                const double dblMiddle = (rectPlot.top + rectPlot.bottom) / 2.0;
                m_rectName = CZaraRect(rectPlot.left - sw, dblMiddle - sh / 2.0, rectPlot.left - 1.0,
                                       dblMiddle + sh / 2.0);
            }
        } else {
            const double dblMiddle = (rectPlot.left + rectPlot.right) / 2.0;
            if (m_bOppositeSide) {
                if (rectPlot.top - rectOuter.top < sh)
                    rectPlot.top += sh - (rectPlot.top - rectOuter.top);
                m_rectName = CZaraRect(dblMiddle - sw / 2.0, rectPlot.top - sh + 1.0, dblMiddle + sw / 2.0,
                                       rectPlot.top + 1.0);
            } else {
                if (rectOuter.bottom - rectPlot.bottom < sh)
                    rectPlot.bottom -= sh - (rectOuter.bottom - rectPlot.bottom);
                m_rectName = CZaraRect(dblMiddle - sw / 2.0, rectPlot.bottom + 1.0, dblMiddle + sw / 2.0,
                                       rectPlot.bottom + sh + 1.0);
            }
        }
    } else {
        const double dblLength = GetAxisSize(FALSE);
        if (IsVertical()) {
            m_rectName.top = m_ptAxisStart.y - dblLength / 2.0 - sh / 2.0;
            m_rectName.bottom = m_rectName.top + sh;
        } else {
            // Centred on the axis line: a start of 100, a length of 400 and a name 60 wide give
            // 100 + 200 - 30 = 270 to 330.
            m_rectName.left = m_ptAxisStart.x + dblLength / 2.0 - sw / 2.0;
            m_rectName.right = m_rectName.left + sw;
        }
    }
    m_rectName.Normalize();
}

// The value on the perpendicular axis at which this axis crosses it. It may lie outside the
// displayed range, since a set cross value is returned as it is; UpdateAxisPos clamps the
// resulting position.
double CZaraChartAxis::GetCrossingValue() const
{
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    if (pPerpendicular == NULL)
        return 0.0;
    // In fixed interval mode the limits are read back from the ends of the perpendicular line, so
    // that axis must be positioned before this gives a useful value.
    const BOOL bFixed = pPerpendicular->m_bFixedIntervalMode;
    const double dblMin = bFixed ? pPerpendicular->ValueFromPoint(pPerpendicular->m_ptAxisStart)
                                 : pPerpendicular->GetMinDisplayedValue();
    const double dblMax = bFixed ? pPerpendicular->ValueFromPoint(pPerpendicular->m_ptAxisEnd)
                                 : pPerpendicular->GetMaxDisplayedValue();
    switch (m_nCrossType) {
    case CROSS_AUTO:
        // Picks zero or the limit nearest to it: -50 to 100 crosses at 0, -80 to -20 at the
        // maximum -20, and 20 to 80 at the minimum 20. A scale that cannot cross at zero uses 1
        // instead.
        if (pPerpendicular->GetMinDisplayedValue() < 0.0 && pPerpendicular->GetMaxDisplayedValue() > 0.0)
            return pPerpendicular->CanCrossAtZero() ? 0.0 : 1.0;
        if (pPerpendicular->GetMaxDisplayedValue() <= 0.0)
            return dblMax;
        return dblMin;
    case CROSS_MAXIMUM:
        return dblMax;
    case CROSS_MINIMUM:
        return dblMin;
    case CROSS_VALUE:
        return m_dblCrossValue;
    default:
        return 0.0;
    }
}

// Returns a screen coordinate when bScreen is set and a value on the perpendicular axis otherwise,
// so callers must not mix the two.
double CZaraChartAxis::GetCrossingPosition(BOOL bScreen) const
{
    const CZaraChartAxis* pPerpendicular = GetPerpendicularAxis();
    if (pPerpendicular == NULL)
        return 0.0;
    double dblValue = 0.0;
    if (m_nCrossType == CROSS_AS_3D || IsChart3D()) {
        // In this mode the crossing type is ignored and the position code decides: primary and
        // depth axes cross at the low limit, the others at the far end of the perpendicular line.
        const BOOL bLow = m_nPositionCode == POSITION_PRIMARY_VERTICAL ||
                          m_nPositionCode == POSITION_PRIMARY_HORIZONTAL || m_nPositionCode == POSITION_DEPTH;
        dblValue = bLow ? pPerpendicular->GetMinDisplayedValue()
                        : pPerpendicular->ValueFromPoint(pPerpendicular->m_ptAxisEnd);
    } else {
        dblValue = GetCrossingValue();
    }
    return bScreen ? pPerpendicular->PointFromValue(dblValue, TRUE, TRUE) : dblValue;
}

CZaraRect CZaraChartAxis::GetBoundingRect(BOOL bLabels, BOOL bTicks, BOOL bScrollBar) const
{
    CZaraRect rect(m_ptAxisStart.x, m_ptAxisStart.y, m_ptAxisEnd.x, m_ptAxisEnd.y);
    rect.Normalize();
    if (bTicks) {
        // Ticks widen the rectangle on both sides of the line, whichever side they are drawn on.
        // This also gives a line of no width an area that a point can hit.
        const double dblTick = GetMajorTickMarkLen(TRUE);
        if (IsVertical()) {
            rect.left -= dblTick;
            rect.right += dblTick;
        } else {
            rect.top -= dblTick;
            rect.bottom += dblTick;
        }
    }
    if (bLabels && AreLabelsShown() && !m_rectLabels.IsRectEmpty())
        rect.UnionRect(CZaraRect(rect), m_rectLabels);
    if (bScrollBar && !m_rectScrollBar.IsRectEmpty())
        rect.UnionRect(CZaraRect(rect), m_rectScrollBar);
    return rect;
}

BOOL CZaraChartAxis::HitTestAxisLine(const CZaraPoint& pt) const
{
    const double dblTick = m_nMajorTickLength;
    const double dx = m_ptAxisEnd.x - m_ptAxisStart.x;
    // A 3D axis may slant, and its bounding rectangle would then cover far more than the line. The
    // line is taken as y = k * x + b instead; requiring a minimum dx keeps the division for k away
    // from zero.
    if (IsChart3D() && std::fabs(dx) > 4.0 * dblTick) {
        const double k = (m_ptAxisEnd.y - m_ptAxisStart.y) / dx;
        const double b = m_ptAxisStart.y - k * m_ptAxisStart.x;
        // From (100, 300) to (300, 200) k is -0.5 and b is 350, so at x 200 the line is at y 250.
        // A point at y 252 is 2 away and hits with a tick length of 5. The second test measures
        // sideways, which suits steep lines, and k must not be zero there.
        if (std::fabs(k * pt.x + b - pt.y) < dblTick)
            return TRUE;
        return k != 0.0 && std::fabs((pt.y - b) / k - pt.x) < dblTick;
    }
    return GetBoundingRect(FALSE, TRUE, FALSE).PtInRect(pt);
}

BOOL CZaraChartAxis::HitTestAxisLabels(const CZaraPoint& pt) const
{
    return AreLabelsShown() && m_rectLabels.Normalized().PtInRect(pt);
}

BOOL CZaraChartAxis::HitTestGridLines(const CZaraPoint& pt, DAROChartHitResult* pResult) const
{
    if (!m_bShowMajorGrid && !m_bShowMinorGrid)
        return FALSE;
    const CPoint point(static_cast<int>(pt.x), static_cast<int>(pt.y));
    // Major lines go first, so where a major and a minor rectangle overlap the major one is
    // reported. The loop value doubles as m_nIndex2: 1 for major, 0 for minor.
    for (int nMajor = 1; nMajor >= 0; nMajor--) {
        const CArray<CRect, const CRect&>& arRects = nMajor ? m_arMajorGridHitRects : m_arMinorGridHitRects;
        for (INT_PTR i = 0; i < arRects.GetSize(); i++) {
            if (!arRects[i].PtInRect(point))
                continue;
            if (pResult != NULL) {
                pResult->m_dwHitCode = kHitGridLine;
                pResult->m_nIndex1 = m_nAxisID;
                pResult->m_nIndex2 = nMajor;
            }
            return TRUE;
        }
    }
    return FALSE;
}

// The first match wins, in this order: scale break, name, labels, scroll thumb, scroll bar, axis
// line, split edges. Changing the order changes what a point covered by several parts reports.
BOOL CZaraChartAxis::HitTest(const CZaraPoint& pt, DAROChartHitResult* pResult, DWORD dwFlags)
{
    // Lets the code below write its result without testing pResult each time.
    DAROChartHitResult scratch;
    DAROChartHitResult& result = pResult != NULL ? *pResult : scratch;
    // Tested before visibility, so the breaks of a hidden axis can still be hit. The area includes
    // the labels, where a break can be hit as well as in the plot.
    if (IsScaleBreakActive() && (dwFlags & CZaraChartVisualObject::HIT_SCALE_BREAK) != 0) {
        CZaraRect rectArea = GetPlotAreaRect();
        rectArea.UnionRect(rectArea, m_rectLabels.Normalized());
        CZaraChartAxisScaleBreak brk;
        int nIndex = 0;
        if (rectArea.PtInRect(pt) && FindScaleBreakAtPoint(pt, brk, nIndex)) {
            result.m_dwHitCode = CZaraChartVisualObject::HIT_SCALE_BREAK;
            result.m_nIndex1 = m_nAxisID;
            result.m_dblValue1 = brk.m_dblFrom;
            result.m_dblValue2 = brk.m_dblTo;
            return TRUE;
        }
    }
    if (!IsAxisVisible())
        return FALSE;
    // Fills the code and the axis ID only; a branch that tells parts apart sets m_nIndex2 itself
    // afterwards.
    auto hit = [&](DWORD dwCode) {
        result.m_dwHitCode = dwCode;
        result.m_nIndex1 = m_nAxisID;
        return TRUE;
    };
    if (m_bShowName && (dwFlags & kHitAxisName) && m_rectName.Normalized().PtInRect(pt))
        return hit(kHitAxisName);
    if ((dwFlags & kHitAxis) && HitTestAxisLabels(pt))
        return hit(kHitAxis);
    if (IsScrollBarVisible()) {
        // The thumb is tested before the bar, which would otherwise claim a point that both
        // contain.
        if ((dwFlags & kHitScrollThumb) && m_rectThumb.PtInRect(pt)) {
            hit(kHitScrollThumb);
            if (m_bThumbGrips && m_rectLowGrip.PtInRect(pt)) {
                result.m_nIndex2 = 0;
                // Distance from the pointer to the grip's bottom or left edge: with the left edge
                // at 100 and the pointer at 103 it is 3. The high grip measures from its top or
                // right edge.
                result.m_dblValue1 = IsVertical() ? m_rectLowGrip.bottom - pt.y : pt.x - m_rectLowGrip.left;
            } else if (m_bThumbGrips && m_rectHighGrip.PtInRect(pt)) {
                result.m_nIndex2 = 1;
                result.m_dblValue1 = IsVertical() ? pt.y - m_rectHighGrip.top : m_rectHighGrip.right - pt.x;
            }
            return TRUE;
        }
        if ((dwFlags & kHitScrollBar) && m_rectScrollBar.PtInRect(pt))
            return hit(kHitScrollBar);
    }
    if ((dwFlags & kHitAxis) && HitTestAxisLine(pt))
        return hit(kHitAxis);
    if ((m_dblSplitStartPercent != 0.0 || m_dblSplitEndPercent != 0.0) && m_pChart != NULL &&
        m_pChart->m_enableAxisResize) {
        const CZaraRect rect = GetPlotAreaRect();
        const double t = m_nSplitResizeTolerance;
        // The band lies just outside the plot area, on the side where the split cuts the axis. For
        // a vertical axis with its top at 120 and a tolerance of 4 it covers y 116 to 120.
        // m_nIndex2 is 1 for the end edge and 0 for the start edge.
        if (m_dblSplitEndPercent != 0.0) {
            const CZaraRect band = IsVertical() ? CZaraRect(rect.left, rect.top - t, rect.right, rect.top)
                                                : CZaraRect(rect.right, rect.top, rect.right + t, rect.bottom);
            if (band.PtInRect(pt)) {
                hit(kHitSplitEdge);
                result.m_nIndex2 = 1;
                return TRUE;
            }
        }
        if (m_dblSplitStartPercent != 0.0) {
            const CZaraRect band = IsVertical() ? CZaraRect(rect.left, rect.bottom, rect.right, rect.bottom + t)
                                                : CZaraRect(rect.left - t, rect.top, rect.left, rect.bottom);
            if (band.PtInRect(pt)) {
                hit(kHitSplitEdge);
                result.m_nIndex2 = 0;
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CZaraChartAxis::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld)
{
    // The name and label formats get the old ratio too, so they can convert what they hold; the
    // line formats below just store the new one.
    m_nameFormat.SetScaleRatio(sizeRatio, sizeOld);
    m_labelsFormat.SetScaleRatio(sizeRatio, sizeOld);
    m_axisLineFormat.m_sizeScaleRatio = sizeRatio;
    m_majorGridFormat.m_sizeScaleRatio = sizeRatio;
    m_minorGridFormat.m_sizeScaleRatio = sizeRatio;
}
