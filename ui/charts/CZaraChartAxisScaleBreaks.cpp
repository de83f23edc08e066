// Scale breaks: the axis cut into parts at the user's breaks or at the gaps
// in its series' values; each part's range, span and labels, the mapping of
// values through the parts and the drawing of the gaps between them.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartColorTheme.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"
#include "CZaraChartValue.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"

namespace {

typedef CZaraChartAxisScalePart Part;

// Native handles are made at the first drawing, so a brush not yet drawn
// with has none: whether it was set is told by its emptiness instead.
BOOL IsBrushUnset(const CZaraBrush& brush)
{
    return brush.IsEmpty();
}

}  // namespace

BOOL CZaraChartAxis::CanUseScaleBreaks() const
{
    return m_bScaleBreaksEnabled && !IsLogScale() && !CanScroll() && !IsChart3D();
}

// Breaks take effect once CalcScalePartRanges has given the first part a unit and at least two
// parts are shown; a unit of zero counts as not calculated.
BOOL CZaraChartAxis::IsScaleBreakActive() const
{
    return CanUseScaleBreaks() && !m_lstScaleParts.IsEmpty() && m_lstScaleParts.GetHead().m_dblMajorUnit != 0.0 &&
           GetShownScalePartCount() > 1;
}

// Rebuilds the list of parts from nothing. Without automatic breaks the parts follow the user's
// break list; otherwise the values of the bound series are sorted into parts, which
// UpdateScaleParts then merges, rounds and places.
void CZaraChartAxis::UpdateScaleBreaks()
{
    if (m_pChart == NULL)
        return;
    m_lstScaleParts.RemoveAll();
    if (!m_scaleBreakOptions.m_bAutomatic) {
        BuildScalePartsFromBreaks();
        return;
    }
    double R = m_dblMaxValue - m_dblMinValue;
    // The gap is a share of the range, so a range of zero is calculated anew first, and without
    // one there is nothing to split.
    if (R == 0.0) {
        if (!CalcMinMaxValues())
            return;
        R = m_dblMaxValue - m_dblMinValue;
        if (R == 0.0)
            return;
    }
    // The smallest distance that separates two parts: a range of 1000 with a threshold of 25
    // percent gives 250.
    const double dblGap = R * m_scaleBreakOptions.m_dblThresholdPercent / 100.0;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        // Reading a slot must not fill it: adding a series binds its axes,
        // which would come back here to the same empty slot.
        const CZaraChartSeries* pSeries = m_pChart->GetSeries(i, FALSE);
        if (pSeries == NULL)
            continue;
        if (pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) != this &&
            pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y) != this &&
            pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Z) != this)
            continue;
        for (int k = 0; k < pSeries->GetDataPointCount(); k++)
            AddValueToScaleParts(pSeries->GetDataPointValue(k, 0), dblGap, pSeries);
    }
    UpdateScaleParts(dblGap);
    m_pChart->SetDirty(TRUE, TRUE);
}

// Keeps the parts in ascending order. A value inside a part or closer to it than the gap joins it;
// otherwise it starts a part of its own. With a gap of 100 and parts 0 to 50 and 900 to 950, 120
// extends the first part while 400 goes between the two. The result tells whether the number of
// parts changed, except that the very first value returns FALSE.
BOOL CZaraChartAxis::AddValueToScaleParts(const CZaraChartValue& value, double dblGap,
                                          const CZaraChartSeries* pSeries)
{
    // A series that leaves empty values out of its drawing leaves them out here.
    if (value.IsEmpty() && (pSeries == NULL || pSeries->GetEmptyValueMode() != 0))
        return FALSE;
    const double v = value.GetValue();
    // As in the value range, a value that is no number has no place on the axis.
    if (!std::isfinite(v))
        return FALSE;
    const INT_PTR nBefore = m_lstScaleParts.GetCount();
    Part fresh;
    fresh.m_dblMinimum = fresh.m_dblMaximum = v;
    if (m_lstScaleParts.IsEmpty()) {
        m_lstScaleParts.AddTail(fresh);
        return FALSE;
    }
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        const POSITION posPart = pos;
        Part& part = m_lstScaleParts.GetNext(pos);
        if (v >= part.m_dblMinimum && v <= part.m_dblMaximum) {
            part.m_nValueCount++;
            break;
        }
        if (v < part.m_dblMinimum) {
            if (part.m_dblMinimum - v < dblGap) {
                part.m_dblMinimum = v;
                part.m_nValueCount++;
            } else {
                m_lstScaleParts.InsertBefore(posPart, fresh);
            }
            break;
        }
        // Growing upwards can bring the part within the gap of its successor or leave the two
        // unmerged though close; MergeScaleParts joins them later.
        if (v - part.m_dblMaximum < dblGap) {
            part.m_dblMaximum = v;
            part.m_nValueCount++;
            break;
        }
        if (pos == NULL) {
            m_lstScaleParts.AddTail(fresh);
            break;
        }
    }
    return m_lstScaleParts.GetCount() != nBefore;
}

// The order matters: merging first limits the number of breaks, rounding then widens the parts so
// that neighbours may meet, and the second merge joins those. Positions come last because the
// percentages depend on the final number of parts.
BOOL CZaraChartAxis::UpdateScaleParts(double dblGap)
{
    const INT_PTR nBefore = m_lstScaleParts.GetCount();
    MergeScaleParts(dblGap, FALSE);
    RoundScaleParts();
    MergeScaleParts(dblGap, TRUE);
    AssignScalePartPositions();
    return m_lstScaleParts.GetCount() != nBefore;
}

void CZaraChartAxis::MergeScaleParts(double dblGap, BOOL bKeepCount)
{
    CList<Part, const Part&>& parts = m_lstScaleParts;
    if (parts.IsEmpty())
        return;
    // Takes zero into the outer parts: a lowest part that starts above zero is extended down to
    // it, and a highest part that ends below zero is extended up to it.
    if (m_scaleBreakOptions.m_bPositiveOnly) {
        if (parts.GetHead().m_dblMinimum > 0.0)
            parts.GetHead().m_dblMinimum = 0.0;
        if (parts.GetTail().m_dblMaximum < 0.0)
            parts.GetTail().m_dblMaximum = 0.0;
    }
    // The parts may by now span more than the range the gap came from. At 25 percent, a span of
    // 1200 raises a gap of 250 to 300.
    dblGap = std::max(dblGap, std::fabs(parts.GetTail().m_dblMaximum - parts.GetHead().m_dblMinimum) *
                                  m_scaleBreakOptions.m_dblThresholdPercent / 100.0);
    for (POSITION pos = parts.GetHeadPosition(); pos != NULL;) {
        Part& part = parts.GetAt(pos);
        POSITION posNext = pos;
        parts.GetNext(posNext);
        if (posNext == NULL)
            break;
        const Part& next = parts.GetAt(posNext);
        if (std::fabs(next.m_dblMinimum - part.m_dblMaximum) < dblGap || part.m_dblMaximum >= next.m_dblMinimum) {
            part.m_dblMaximum = std::max(part.m_dblMaximum, next.m_dblMaximum);
            part.m_nValueCount += next.m_nValueCount;
            parts.RemoveAt(posNext);
            // The position stays where it is, so the enlarged part is compared with its new
            // neighbour as well.
            continue;
        }
        pos = posNext;
    }
    if (bKeepCount)
        return;
    // A count below 0 asks for no breaks at all.
    const INT_PTR nMaxBreaks = std::max(0, m_scaleBreakOptions.m_nMaxBreaks);
    // Each pass removes one break by joining two parts at the upper or the lower end of the axis.
    // Five parts with at most two breaks end as three.
    while (parts.GetCount() - 1 > nMaxBreaks) {
        if (m_scaleBreakOptions.m_bMergeUpwards) {
            POSITION posHigh = parts.GetTailPosition();
            POSITION posBelow = posHigh;
            parts.GetPrev(posBelow);
            Part& high = parts.GetAt(posHigh);
            const Part& below = parts.GetAt(posBelow);
            // DBL_MAX marks a displayed end that is not calculated, in which case the end of the
            // data is used.
            const double dblLow = below.m_dblMinDisplayed != DBL_MAX ? below.m_dblMinDisplayed : below.m_dblMinimum;
            high.m_dblMinimum = high.m_dblMinDisplayed = dblLow;
            high.m_nValueCount += below.m_nValueCount;
            parts.RemoveAt(posBelow);
        } else {
            POSITION posLow = parts.GetHeadPosition();
            POSITION posAbove = posLow;
            parts.GetNext(posAbove);
            Part& low = parts.GetAt(posLow);
            const Part& above = parts.GetAt(posAbove);
            const double dblHigh = above.m_dblMaxDisplayed != DBL_MAX ? above.m_dblMaxDisplayed : above.m_dblMaximum;
            low.m_dblMaximum = low.m_dblMaxDisplayed = dblHigh;
            low.m_nValueCount += above.m_nValueCount;
            parts.RemoveAt(posAbove);
        }
    }
}

// Widens each part to multiples of a unit chosen for ten intervals. A part from 35 to 85 gets the
// unit 10: the low end rounds to 40 and steps back to 30, the high end rounds to 90 and gains one
// unit, giving 30 to 100.
void CZaraChartAxis::RoundScaleParts()
{
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        const BOOL bFirst = pos == m_lstScaleParts.GetHeadPosition();
        const BOOL bLast = pos == m_lstScaleParts.GetTailPosition();
        Part& part = m_lstScaleParts.GetNext(pos);
        const double mn = part.m_dblMinimum;
        const double mx = part.m_dblMaximum;
        const BOOL bOneSided = (mx >= 0.0 && mn >= 0.0) || (mx <= 0.0 && mn <= 0.0);
        // A part with a single value has no span, so its unit comes from a tenth of its size: 200
        // gives a unit of 5. At zero CalcNiceUnit answers 1.
        const double u =
            mx == mn ? CalcNiceUnit(10, std::fabs(mx) / 10.0, 1.05) : CalcNiceUnit(10, std::fabs(mx - mn), 1.05);
        if (u > 0.0) {
            double lo = RoundToUnit(mn, u, 1.04);
            // RoundToUnit lands above the value, so the low end steps down until it lies strictly
            // below the data.
            for (int k = 1; mn <= lo; k++)
                lo -= k * u;
            // A part with values on one side of zero is not rounded across it.
            part.m_dblMinimum = bOneSided && mn > 0.0 && lo < 0.0 ? 0.0 : lo;
            double hi = RoundToUnit(mx, u, 1.04) + u;
            if (hi == mx)
                hi += u;
            part.m_dblMaximum = bOneSided && mx < 0.0 && hi > 0.0 ? 0.0 : hi;
        }
        // The outer ends of the first and last part and the range of the axis must agree. A fixed
        // end is imposed on the part; otherwise the rounded end becomes the new axis value.
        if (bFirst) {
            if (m_bFixedMinimum)
                part.m_dblMinimum = m_dblMinValue;
            else
                m_dblMinValue = part.m_dblMinimum;
        }
        if (bLast) {
            if (m_bFixedMaximum)
                part.m_dblMaximum = m_dblMaxValue;
            else
                m_dblMaxValue = part.m_dblMaximum;
        }
    }
}

// The first part gets its set share and the others split the rest evenly: 40 percent with three
// parts gives 0 to 40, 40 to 70 and 70 to 100.
void CZaraChartAxis::AssignScalePartPositions()
{
    const INT_PTR n = m_lstScaleParts.GetCount();
    const double f = m_scaleBreakOptions.m_dblFirstPartPercent;
    const double s = n < 2 ? 100.0 - f : (100.0 - f) / static_cast<double>(n - 1);
    double dblEnd = 0.0;
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        const BOOL bFirst = pos == m_lstScaleParts.GetHeadPosition();
        Part& part = m_lstScaleParts.GetNext(pos);
        part.m_nGapSize = m_scaleBreakOptions.m_nGapSize;
        part.m_nGapStyle = m_scaleBreakOptions.m_nGapStyle;
        part.m_dblStartPercent = dblEnd;
        part.m_dblEndPercent = bFirst ? f : dblEnd + s;
        // Ends the last part at exactly 100, whatever the repeated additions left; a single part
        // thereby fills the axis.
        if (pos == NULL)
            part.m_dblEndPercent = 100.0;
        dblEnd = part.m_dblEndPercent;
    }
}

// Makes one part more than there are breaks: each runs from the end of the previous break to the
// start of the next, and the outer ends come from the axis range. The breaks are taken in list
// order and not sorted by value. A part carries the gap and format of the break above it, so break
// k lies between parts k and k + 1, which the lookups by index rely on.
void CZaraChartAxis::BuildScalePartsFromBreaks()
{
    m_lstScaleParts.RemoveAll();
    if (m_lstScaleBreaks.IsEmpty())
        return;
    // Both ends at zero are taken as a range not yet calculated; the first and last part need it.
    if (m_dblMinValue == 0.0 && m_dblMaxValue == 0.0)
        CalcMinMaxValues();
    // Positions made increasing: a break not below its successor pushes it on.
    const INT_PTR n = m_lstScaleBreaks.GetCount();
    INT_PTR i = 0;
    for (POSITION pos = m_lstScaleBreaks.GetHeadPosition(); pos != NULL; i++) {
        const CZaraChartAxisScaleBreak& brk = m_lstScaleBreaks.GetNext(pos);
        if (pos == NULL)
            break;
        CZaraChartAxisScaleBreak& next = m_lstScaleBreaks.GetAt(pos);
        // The correction is written into the stored break itself. With two breaks at 60 and 30
        // percent, the second moves to (100 - 60) / 2 + 60 = 80.
        if (brk.m_dblPositionPercent >= next.m_dblPositionPercent)
            next.m_dblPositionPercent = (100.0 - brk.m_dblPositionPercent) / static_cast<double>(n - i) +
                                        brk.m_dblPositionPercent;
    }
    double dblLow = m_dblMinValue;
    double dblStart = 0.0;
    for (POSITION pos = m_lstScaleBreaks.GetHeadPosition(); pos != NULL;) {
        const CZaraChartAxisScaleBreak& brk = m_lstScaleBreaks.GetNext(pos);
        Part part;
        part.m_dblMinimum = dblLow;
        part.m_dblMaximum = brk.m_dblFrom;
        part.m_dblStartPercent = dblStart;
        part.m_dblEndPercent = brk.m_dblPositionPercent;
        part.m_nGapSize = brk.m_nGapSize;
        part.m_nGapStyle = brk.m_nGapStyle;
        part.m_format = brk.m_format;
        m_lstScaleParts.AddTail(part);
        dblStart = brk.m_dblPositionPercent;
        dblLow = brk.m_dblTo;
    }
    Part last;
    last.m_dblMinimum = dblLow;
    last.m_dblMaximum = m_dblMaxValue;
    last.m_dblStartPercent = dblStart;
    last.m_dblEndPercent = 100.0;
    last.m_nGapSize = 0;
    m_lstScaleParts.AddTail(last);
}

// A break that ends beyond the axis leaves an inverted part, such as 120 to 100 when the maximum
// is 100, which is hidden. So is a part that starts at or above the displayed maximum.
BOOL CZaraChartAxis::IsScalePartShown(const Part& part) const
{
    return part.m_dblMinimum <= part.m_dblMaximum && part.m_dblMinimum < m_dblMaxDisplayedValue;
}

int CZaraChartAxis::GetShownScalePartCount() const
{
    int n = 0;
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;)
        n += m_lstScaleParts.GetNext(pos).m_bShown ? 1 : 0;
    return n;
}

// Walks the parts upwards and gives each its unit and, where needed, its displayed ends. Work is
// done on the copy P, which is written back at the end of each pass. The lowest and highest shown
// parts also set the displayed range of the axis. The first hidden part ends the walk, after the
// part before it has been calculated again as the last one.
void CZaraChartAxis::CalcScalePartRanges(CZaraGraphicsManager* /*pGM*/)
{
    const BOOL bAuto = m_scaleBreakOptions.m_bAutomatic;
    if ((!bAuto && m_lstScaleBreaks.IsEmpty()) || (bAuto && m_lstScaleParts.GetCount() < 2))
        return;
    if (m_lstScaleParts.IsEmpty())
        return;
    // Clears what an earlier calculation left, so that parts behind the stopping point do not
    // count as shown.
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        Part& part = m_lstScaleParts.GetNext(pos);
        part.m_bShown = FALSE;
        part.m_dblMinDisplayed = part.m_dblMaxDisplayed = DBL_MAX;
    }
    // Kept because the loop overwrites the displayed range; it is restored when fewer than two
    // parts remain and the axis is drawn unbroken.
    const double dblSavedMin = m_dblMinDisplayedValue;
    const double dblSavedMax = m_dblMaxDisplayedValue;
    const int nMinor = std::max(1, GetMinorCountInUse());
    BOOL bStop = FALSE;
    // The node written back, and the computed part before it with its node.
    POSITION posPrevious = NULL;
    POSITION posBeforePrevious = NULL;
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL && !bStop;) {
        POSITION posPart = pos;
        BOOL bLast = posPart == m_lstScaleParts.GetTailPosition();
        Part P = m_lstScaleParts.GetNext(pos);
        // Before the first layout pass the parts have no span yet.
        int n = std::max(1, P.GetLabelCapacity(IsVertical()));
        int m = GetDefaultIntervalCount();
        // Few values need few intervals: 3 counted values with a default of 10 allow 6, never
        // fewer than 4, and the room for labels may lower the result further.
        if (bAuto)
            m = std::min(m, 2 * P.m_nValueCount);
        m = std::max(m, 4);
        n = std::min(n, m);
        P.m_bShown = IsScalePartShown(P);
        POSITION posBefore = posPrevious;
        if (!P.m_bShown) {
            bStop = TRUE;
            // When the first part is hidden already, there is no earlier one to extend and no part
            // is shown.
            if (posPrevious == NULL)
                break;
            // The previous part takes over the rest of the axis; this one
            // stays hidden.
            const double dblEnd = m_lstScaleParts.GetTail().m_dblEndCoordinate;
            posPart = posPrevious;
            // The recalculated part has to be compared with the one before it, not with itself.
            posBefore = posBeforePrevious;
            bLast = FALSE;
            P = m_lstScaleParts.GetAt(posPart);
            P.m_dblEndCoordinate = dblEnd;
        }
        const BOOL bFirst = posPart == m_lstScaleParts.GetHeadPosition();
        double unit = CalcNiceUnit(n, P.GetRange(), 1.05);
        double minor = unit / nMinor;
        if (n > 4) {
            // Drops intervals while the unit stays the same, down to three at the least.
            while (n - 1 >= 3 && CalcNiceUnit(n - 1, P.GetRange(), 1.05) == unit)
                n--;
        }
        const Part* pBefore = posBefore != NULL ? &m_lstScaleParts.GetAt(posBefore) : NULL;
        if (bFirst) {
            if (m_bFixedMinimum) {
                m_dblMinDisplayedValue = m_dblMinValue;
            } else {
                const double mn = m_dblMinValue;
                if (mn >= 0.0) {
                    double d = 0.0;
                    // Zero is kept unless the minimum is more than three units away and zero is
                    // not demanded. A minimum of 500 with unit 20 rounds to 520 and starts the
                    // axis at 480.
                    if (mn - unit > 2.0 * unit && !m_scaleBreakOptions.m_bPositiveOnly)
                        d = std::max(0.0, RoundToUnit(mn, unit, 1.04) - 2.0 * unit);
                    m_dblMinDisplayedValue = d;
                } else {
                    double d = RoundToUnit(P.m_dblMinimum, unit, 1.04) - unit;
                    // The rounded end can still lie above the data: -30.5 with unit 10 first gives
                    // -30, which cuts the value off, so it becomes -40.
                    if (P.m_dblMinimum < d)
                        d -= unit;
                    m_dblMinDisplayedValue = d;
                }
            }
            P.m_dblMinDisplayed = m_dblMinDisplayedValue;
            // The displayed low end has changed the range of the part, so the unit is chosen
            // again.
            unit = CalcNiceUnit(n, P.GetRange(), 1.05);
            minor = unit / nMinor;
        }
        // The three tries that line the part's ticks up with the one before.
        const auto align = [&](double top) {
            const double h = pBefore->GetHigh();
            const double c1 = top - (n + 1) * unit;
            if (c1 > h)
                return c1;
            for (int k : {n, n - 1}) {
                const double c = top - k * unit;
                if (h < c && c < P.m_dblMinimum)
                    return c;
            }
            return DBL_MAX;
        };
        if (bLast || bStop) {
            if (m_bFixedMaximum) {
                m_dblMaxDisplayedValue = m_dblMaxValue;
            } else {
                const double mx = m_dblMaxValue;
                // A range wholly below zero ends at zero, or two units above the rounded maximum
                // when it lies more than three units away.
                if (mx < 0.0) {
                    double d = 0.0;
                    if (std::fabs(mx) - unit > 2.0 * unit && !m_scaleBreakOptions.m_bPositiveOnly)
                        d = std::min(0.0, RoundToUnit(mx, unit, 1.04) + 2.0 * unit);
                    m_dblMaxDisplayedValue = d;
                } else {
                    m_dblMaxDisplayedValue = RoundToUnit(mx, unit, 1.04) + unit;
                    if (P.m_dblMinimum < 0.0 && pBefore != NULL) {
                        const double c = align(m_dblMaxDisplayedValue);
                        if (c != DBL_MAX)
                            P.m_dblMinDisplayed = c;
                        // Whatever was found above, the smallest value of the part must remain
                        // visible.
                        if (P.m_dblMinimum < P.GetLow())
                            P.m_dblMinDisplayed = P.m_dblMinimum - unit;
                    }
                }
            }
            P.m_dblMaxDisplayed = m_dblMaxDisplayedValue;
            unit = CalcNiceUnit(n, P.GetRange(), 1.05);
            minor = unit / nMinor;
        } else if (pBefore != NULL && P.m_dblMinimum < 0.0 && P.m_dblMaximum > 0.0) {
            // A middle part that crosses zero gets both ends on ticks. For -15 to 35 with unit 10
            // and n 6 the top is 50, and 7 units down gives -20, which is taken if the part before
            // ends below it.
            const double top = RoundToUnit(P.m_dblMaximum, unit, 1.04) + unit;
            const double h = pBefore->GetHigh();
            for (int k : {n + 1, n, n - 1}) {
                const double c = top - k * unit;
                if (h < c && c < P.m_dblMinimum) {
                    P.m_dblMaxDisplayed = top;
                    P.m_dblMinDisplayed = c;
                    break;
                }
            }
            if (P.m_dblMinimum < P.GetLow())
                P.m_dblMinDisplayed = P.m_dblMinimum - unit;
        }
        P.m_dblMajorUnit = unit;
        P.m_dblMinorUnit = minor;
        // After a stop this replaces the entry the previous pass wrote for the same part.
        m_lstScaleParts.SetAt(posPart, P);
        posBeforePrevious = posBefore;
        posPrevious = posPart;
    }
    if (GetShownScalePartCount() < 2) {
        m_dblMinDisplayedValue = dblSavedMin;
        m_dblMaxDisplayedValue = dblSavedMax;
    }
}

// Turns the percentages into coordinates along the axis. The gap is taken from the start of the
// following part, while ends stay at their percentage: on a horizontal axis from 100 with length
// 400, a part from 40 to 60 percent after a gap of 10 runs from 270 to 340.
void CZaraChartAxis::CalcScalePartPositions()
{
    if (m_pChart == NULL)
        return;
    const BOOL bVertical = IsVertical();
    const double dblBase = bVertical ? m_ptAxisStart.y : m_ptAxisStart.x;
    const double L = GetAxisSize(FALSE);
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    double g = 0.0;
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        Part& part = m_lstScaleParts.GetNext(pos);
        const double dblGap = m_bReversed ? -g : g;
        if (bVertical) {
            // Vertical coordinates fall as values rise, hence the subtraction; the sign of dblGap
            // turns with a reversed axis so that the gap still cuts into the part.
            part.m_dblStartCoordinate = dblBase - L * part.m_dblStartPercent / 100.0 - dblGap;
            part.m_dblEndCoordinate = dblBase - L * part.m_dblEndPercent / 100.0;
        } else {
            part.m_dblStartCoordinate = dblBase + L * part.m_dblStartPercent / 100.0 + dblGap;
            part.m_dblEndCoordinate = dblBase + L * part.m_dblEndPercent / 100.0;
        }
        // Set after the part is placed, so it shifts the next one and the first part starts
        // without a gap. The scaled size is cut to a whole number: 5 * 1.5 gives 7.
        g = static_cast<double>(static_cast<int>(part.m_nGapSize * (bVertical ? ratio.cy : ratio.cx)));
    }
}

// Measures the labels of each part at its own unit, so the units from CalcScalePartRanges must be
// in place. A part without a unit is given 16 by 16.
void CZaraChartAxis::CalcScalePartLabelSizes(CZaraGraphicsManager* pGM)
{
    if (m_lstScaleParts.IsEmpty() || GetLabelPositionKind() == LABELS_NONE || m_pChart == NULL)
        return;
    const CZaraSize pad = m_labelsFormat.GetContentPadding(TRUE);
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        Part& part = m_lstScaleParts.GetNext(pos);
        double w = 16.0, h = 16.0;
        if (part.m_dblMajorUnit > 0.0) {
            w = h = 0.0;
            // Counted in whole units from the low value: far from zero a unit
            // added to a value can be lost in its precision.
            const double dblLow = part.GetLow();
            const double dblEnd = part.GetHigh() + GetWalkTolerance(part.m_dblMajorUnit);
            double v = dblLow;
            // The step limit ends the walk even when the unit is tiny compared with the range.
            for (int n = 1; v <= dblEnd && n <= kMaxWalkSteps; v = dblLow + n * part.m_dblMajorUnit, n++) {
                CString strText;
                GetDisplayedLabel(v, strText);
                if (strText.IsEmpty())
                    continue;
                const CZaraSize size =
                    m_pChart->OnCalcAxisLabelSize(pGM, this, v, strText, m_labelsFormat.m_textFormat);
                w = std::max(w, size.cx);
                h = std::max(h, size.cy);
            }
        }
        // The maximum for the axis only grows here and holds the bare text, while the size for the
        // part includes the padding on both sides: a width of 30 with padding 4 becomes 38.
        m_sizeMaxLabel.cx = std::max(m_sizeMaxLabel.cx, w);
        m_sizeMaxLabel.cy = std::max(m_sizeMaxLabel.cy, h);
        part.m_sizeMaxLabel = CZaraSize(w + 2.0 * pad.cx, h + 2.0 * pad.cy);
    }
}

// Both ends belong to the part, and at a shared end the lower part wins because it comes first.
// The output is left untouched when no part contains the value.
BOOL CZaraChartAxis::FindScalePartByValue(double dblValue, Part& part) const
{
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        const Part& p = m_lstScaleParts.GetNext(pos);
        if (p.GetLow() <= dblValue && dblValue <= p.GetHigh()) {
            part = p;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CZaraChartAxis::FindScalePartAtPoint(const CZaraPoint& pt, Part& part, int& nIndex) const
{
    const double c = IsVertical() ? pt.y : pt.x;
    nIndex = 0;
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL; nIndex++) {
        const Part& p = m_lstScaleParts.GetNext(pos);
        // Start and end are ordered first, because on vertical or reversed axes the start can have
        // the larger coordinate.
        if (c >= std::min(p.m_dblStartCoordinate, p.m_dblEndCoordinate) &&
            c <= std::max(p.m_dblStartCoordinate, p.m_dblEndCoordinate)) {
            part = p;
            return TRUE;
        }
    }
    return FALSE;
}

// Searches the user's breaks, not the gaps between automatic parts. The index returned is also
// that of the part just below the break.
BOOL CZaraChartAxis::FindScaleBreakByValue(double dblValue, CZaraChartAxisScaleBreak& brk, int& nIndex) const
{
    nIndex = 0;
    for (POSITION pos = m_lstScaleBreaks.GetHeadPosition(); pos != NULL; nIndex++) {
        const CZaraChartAxisScaleBreak& b = m_lstScaleBreaks.GetNext(pos);
        if (b.m_dblFrom <= dblValue && dblValue <= b.m_dblTo) {
            brk = b;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CZaraChartAxis::FindScaleBreakAtPoint(const CZaraPoint& pt, CZaraChartAxisScaleBreak& brk, int& nIndex) const
{
    const double c = IsVertical() ? pt.y : pt.x;
    nIndex = 0;
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL; nIndex++) {
        const Part& part = m_lstScaleParts.GetNext(pos);
        if (pos == NULL)
            break;
        const Part& next = m_lstScaleParts.GetAt(pos);
        const double a = std::min(part.m_dblEndCoordinate, next.m_dblStartCoordinate);
        const double b = std::max(part.m_dblEndCoordinate, next.m_dblStartCoordinate);
        // The comparison is strict because the edges belong to the parts, where
        // FindScalePartAtPoint finds them.
        if (!(c > a && c < b))
            continue;
        if (!m_scaleBreakOptions.m_bAutomatic) {
            // Gap and break share their index, since BuildScalePartsFromBreaks made the parts in
            // the order of the breaks.
            const POSITION posBreak = m_lstScaleBreaks.FindIndex(nIndex);
            if (posBreak == NULL)
                return FALSE;
            brk = m_lstScaleBreaks.GetAt(posBreak);
            return TRUE;
        }
        // Automatic parts have no stored break, so one is put together from the two parts around
        // the gap.
        brk.m_dblFrom = part.GetHigh();
        brk.m_dblTo = next.GetLow();
        brk.m_nGapSize = part.m_nGapSize;
        brk.m_dblPositionPercent = next.m_dblStartPercent;
        brk.m_nGapStyle = next.m_nGapStyle;
        brk.m_format = m_scaleBreakOptions.m_format;
        return TRUE;
    }
    return FALSE;
}

// Moves a walk over the ticks on to the next part and hands out its step, first value and end. The
// part passed in must still be the previous one, as its gap style decides about the first tick.
// FALSE means the end of the list or the first hidden part; in the latter case part and pos have
// already moved on.
BOOL CZaraChartAxis::NextScalePart(Part& part, POSITION& pos, double& dblStep, double& dblValue,
                                   double& dblEnd) const
{
    if (pos == NULL)
        return FALSE;
    const int nGapStyle = part.m_nGapStyle;
    part = m_lstScaleParts.GetNext(pos);
    if (!part.m_bShown)
        return FALSE;
    dblStep = part.m_dblMajorUnit;
    // With a non-zero gap style the walk starts one unit above the low end, leaving out the tick
    // at the gap.
    dblValue = part.GetLow() + (nGapStyle != 0 ? part.m_dblMajorUnit : 0.0);
    // The tolerance keeps rounding errors from losing the tick at the high end.
    dblEnd = part.GetHigh() + GetWalkTolerance(dblStep);
    return TRUE;
}

// Maps a value linearly within its part: in a part from 0 to 50 drawn from 100 to 300, the value
// 20 lies at 100 + 20 * 200 / 50 = 180. A value in none of the parts goes to the edge of the
// user's break around it, or else to the start of the axis.
double CZaraChartAxis::ScalePartValueToPoint(double dblValue, BOOL bNoOffset) const
{
    Part part;
    if (FindScalePartByValue(dblValue, part)) {
        const double dblRange = part.GetRange();
        if (dblRange == 0.0)
            return part.m_dblStartCoordinate;
        // The shift by half a category comes after the lookup, so a value near the high end keeps
        // the scale of its own part.
        if (IsDisplayDataBetweenTickMarks() && !bNoOffset)
            dblValue += GetCategoryValueWidth() / 2.0;
        const double s = part.m_dblStartCoordinate;
        const double d = (dblValue - part.GetLow()) * std::fabs(part.m_dblEndCoordinate - s) / dblRange;
        // Coordinates fall with rising values on a vertical axis or on a reversed horizontal one;
        // when both apply, the two cancel out.
        const BOOL bUp = IsVertical() != (m_bReversed != FALSE);
        return bUp ? s - d : s + d;
    }
    if (!m_scaleBreakOptions.m_bAutomatic) {
        CZaraChartAxisScaleBreak brk;
        int k = 0;
        if (FindScaleBreakByValue(dblValue, brk, k)) {
            const POSITION posPart = m_lstScaleParts.FindIndex(k);
            if (posPart != NULL) {
                POSITION posNext = posPart;
                const Part& p = m_lstScaleParts.GetNext(posNext);
                // A value inside a break snaps to the nearer edge, and one exactly in the middle
                // goes to the end of the lower part.
                if (posNext != NULL &&
                    std::fabs(dblValue - brk.m_dblTo) < std::fabs(dblValue - brk.m_dblFrom))
                    return m_lstScaleParts.GetAt(posNext).m_dblStartCoordinate;
                return p.m_dblEndCoordinate;
            }
        }
    }
    return IsVertical() ? m_ptAxisStart.y : m_ptAxisStart.x;
}

// The inverse of ScalePartValueToPoint. A point outside the parts gives 0.0, which callers cannot
// tell from the value zero.
double CZaraChartAxis::ScalePartPointToValue(const CZaraPoint& pt, int nRound) const
{
    Part part;
    int nIndex = 0;
    if (!FindScalePartAtPoint(pt, part, nIndex))
        return 0.0;
    const double dblRange = part.GetRange();
    if (dblRange == 0.0)
        return 0.0;
    const double s = part.m_dblStartCoordinate;
    double d = 0.0;
    if (IsVertical())
        d = m_bReversed ? pt.y - s : s - pt.y;
    else
        d = m_bReversed ? s - pt.x : pt.x - s;
    const double dblSpan = std::fabs(part.m_dblEndCoordinate - s);
    if (dblSpan == 0.0)
        return part.GetLow();  // a part drawn with no length shows its low end only
    double v = d * dblRange / dblSpan;
    // Takes back the half category: one major unit wide for date values, one position wide
    // otherwise.
    if (IsDisplayDataBetweenTickMarks())
        v -= (m_bDateValues && !IsIndexedMode() ? part.m_dblMajorUnit : 1.0) / 2.0;
    const double u = part.m_dblMajorUnit;
    if (nRound != 0 && u != 0.0) {
        // Multiples are counted from the low end of the part, which is added afterwards. A
        // distance of 27 with unit 10 becomes 20 when rounding down and 30 in the other modes.
        v = std::trunc(v / u) * u;
        if (nRound != ROUND_DOWN)
            v += u;
    }
    return v + part.GetLow();
}

// Draws one gap for each pair of neighbouring shown parts, using the coordinates from
// CalcScalePartPositions, and stops at the first hidden part.
void CZaraChartAxis::OnDrawScaleBreaks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (!IsScaleBreakActive() || m_pChart == NULL || pGM == NULL)
        return;
    const CZaraRect r = GetPlotAreaRect();
    const BOOL bVertical = IsVertical();
    const DAROChartFormatArea& options = m_scaleBreakOptions.m_format;
    for (POSITION pos = m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        const Part& P = m_lstScaleParts.GetNext(pos);
        if (pos == NULL)
            break;
        const Part& N = m_lstScaleParts.GetAt(pos);
        if (!P.m_bShown || !N.m_bShown)
            break;
        CZaraRect gap = r;
        if (bVertical) {
            gap.top = N.m_dblStartCoordinate;
            gap.bottom = P.m_dblEndCoordinate;
        } else {
            gap.left = P.m_dblEndCoordinate;
            gap.right = N.m_dblStartCoordinate;
        }
        // On a reversed axis the two edges come in the opposite order, so they are sorted before
        // drawing.
        gap.Normalize();
        // The fill is looked up from the specific to the general: the part's own format, the break
        // options, the chart area and finally the colour theme. The outline follows the same path
        // without the chart area.
        const CZaraBrush* pFill = &P.m_format.Fill();
        if (IsBrushUnset(*pFill))
            pFill = &options.Fill();
        if (IsBrushUnset(*pFill))
            pFill = &m_pChart->m_chartAreaFormat.Fill();
        if (IsBrushUnset(*pFill))
            pFill = &m_pChart->GetColors().GetBrush(CZaraChartColorTheme::CHART_AREA_FILL);
        const CZaraBrush* pOutline = &P.m_format.Outline().m_brLine;
        if (IsBrushUnset(*pOutline))
            pOutline = &options.Outline().m_brLine;
        if (IsBrushUnset(*pOutline))
            pOutline = &m_pChart->GetColors().GetBrush(CZaraChartColorTheme::AXIS_LINE);
        const CZaraSize& ratio = options.Outline().m_sizeScaleRatio;
        // A width below zero counts as not set and falls back to the options, scaled by the larger
        // ratio.
        const double dblWidth = P.m_format.Outline().m_dblWidth >= 0.0
                                    ? P.m_format.Outline().m_dblWidth
                                    : options.Outline().m_dblWidth * std::max(ratio.cx, ratio.cy);
        const CZaraStrokeStyle& style = P.m_format.Outline().m_strokeStyle.IsDefault()
                                            ? options.Outline().m_strokeStyle
                                            : P.m_format.Outline().m_strokeStyle;
        m_pChart->OnDrawScaleBreak(pGM, gap, P.m_nGapStyle, *pFill, *pOutline, dblWidth, style, P.GetHigh(),
                                   N.GetLow(), this, rectDiagram);
    }
}
