/*
 * Lays out and draws one side of a ternary chart's triangle and turns a triple of components into
 * a screen point. UpdateAxisPos works out the triangle and the side's line, ValuesToPoint reads
 * them, and ticks, grid lines and labels get their positions through it. The sides depend on each
 * other: layout reads the name and label sizes of all three axes, and ValuesToPoint uses the line
 * of axis A whichever axis it is called on. So names are measured first (CalcNameRect with bFinal
 * FALSE), then UpdateAxisPos runs, then the final CalcNameRect and the drawing.
 */
#include "CZaraChartTernaryAxis.h"

#include <algorithm>
#include <cmath>

#include "CZaraChartValueArray.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"

// Dynamic creation goes through the default constructor, which does not call InitializeDefaults:
// the outward angle and the slope stay 0 until that method runs.
IMPLEMENT_DYNCREATE(CZaraChartTernaryAxis, CZaraChartAxis)

namespace {

const double kTernaryPi = 3.141592653589793;
// Components of the value array a ternary point is read from.
const int kA = 0;
// These indexes must equal COMPONENT_A, COMPONENT_B and COMPONENT_C of CZaraChartTernarySeries,
// which hands its value arrays to ValuesToPoint unchanged.
const int kB = 3;
const int kC = 4;
// Every ternary scale runs to 100.
const double kTernaryMax = 100.0;

}  // namespace

CZaraChartTernaryAxis::CZaraChartTernaryAxis(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxis(nAxisID, nPositionCode, pChart)
{
    // Within a constructor this runs this class's version even if a derived class overrides it.
    InitializeDefaults();
}

void CZaraChartTernaryAxis::InitializeDefaults()
{
    // The base defaults go first, so that the settings below replace them.
    CZaraChartAxis::InitializeDefaults();
    m_nRequestedIntervalCount = 100;
    m_bGridSpansPerpendicular = FALSE;
    // Angles are in radians, clockwise from straight up: 60 degrees points up and right from side
    // A, -60 up and left from side B, 180 straight down from the base. An unknown code leaves name
    // and angle as they were.
    switch (m_nPositionCode) {
    case SIDE_A:
        m_strName = L"A Component";
        m_dblOutwardAngle = 60.0 * kTernaryPi / 180.0;
        break;
    case SIDE_B:
        m_strName = L"B Component";
        m_dblOutwardAngle = -60.0 * kTernaryPi / 180.0;
        break;
    case SIDE_C:
        m_strName = L"C Component";
        m_dblOutwardAngle = kTernaryPi;
        break;
    default:
        break;
    }
    // The name is never turned.
    if (m_nameFormat.m_textFormat.GetDrawingAngle() != 0.0)
        m_nameFormat.m_textFormat.SetDrawingAngle(0.0);
    m_bShowName = TRUE;
    m_bShowMajorGrid = TRUE;
    m_nMinorTickMarkType = 2;
    m_nMinorCount = 5;
    // Steps of 25 put the major values at 0, 25, 50, 75 and 100.
    SetFixedMajorUnit(25.0, TRUE);
    // A slope of 0 on axis A means "not laid out yet": ValuesToPoint answers the zero point until
    // UpdateAxisPos has set it.
    m_dblSlope = 0.0;
    m_dblIntercept = 0.0;
    m_nLabelFormatMode = LABELS_PLAIN;
}

// NULL without a chart, and also when the axis with this ID is of another class, so callers have
// one test to make.
CZaraChartTernaryAxis* CZaraChartTernaryAxis::TernaryAxis(int nAxisID) const
{
    return m_pChart != NULL ? DYNAMIC_DOWNCAST(CZaraChartTernaryAxis, m_pChart->GetChartAxis(nAxisID)) : NULL;
}

// The scale does not depend on the series data, because ValuesToPoint turns each triple into
// percentages of its own sum.
BOOL CZaraChartTernaryAxis::CalcMinMaxValues()
{
    m_dblMinValue = 0.0;
    m_dblMaxValue = 100.0;
    return TRUE;
}

void CZaraChartTernaryAxis::CalcMinMaxDisplayedValues(BOOL /*bNotAnchored*/, double /*dblFactor*/)
{
    m_dblMinDisplayedValue = 0.0;
    m_dblMaxDisplayedValue = 100.0;
}

// Position codes and axis IDs count the sides differently: SIDE_A is 2 but its axis is
// AXIS_TERNARY_1, SIDE_B is 0 with AXIS_TERNARY_2, and SIDE_C is 1 with AXIS_TERNARY_3. Don't use
// one as the other.
CZaraChartAxis* CZaraChartTernaryAxis::GetPerpendicularAxis() const
{
    if (m_pChart == NULL)
        return NULL;
    switch (m_nPositionCode) {
    case SIDE_B:
        return m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_3);
    case SIDE_C:
        return m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_1);
    case SIDE_A:
        return m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_2);
    default:
        return NULL;
    }
}

// Each axis computes the triangle for itself from the same inputs, so all three agree only if they
// get the same plot rectangle and no name or label size changes between the calls. On FALSE the
// earlier layout stays in place.
BOOL CZaraChartTernaryAxis::UpdateAxisPos(const CZaraRect& rectPlot, BOOL /*bSavePrevious*/)
{
    if (m_pChart == NULL)
        return FALSE;
    const CZaraChartAxis* pA = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_1);
    const CZaraChartAxis* pB = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_2);
    const CZaraChartAxis* pC = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_3);
    if (pA == NULL || pB == NULL || pC == NULL)
        return FALSE;
    const auto labels = [](const CZaraChartAxis* pAxis) { return pAxis->GetLabelsOffset() + pAxis->m_sizeMaxLabel.cy; };
    CZaraRect R = rectPlot;
    // The name of A sits above the apex, those of B and C below the base corners. Only the height
    // of each name matters here, not its position, since the final position is set later from the
    // triangle.
    R.top += pA->m_rectName.Height() + std::fmax(labels(pA), labels(pB));
    R.bottom -= std::fmax(pB->m_rectName.Height(), pC->m_rectName.Height());
    R.bottom -= labels(pC);
    // The names of B and C are centred on the corners, so half of the wider one sticks out on
    // either side.
    const double dblNames = std::fmax(pB->m_rectName.Width(), pC->m_rectName.Width()) / 2.0;
    R.left += dblNames;
    R.right -= dblNames;

    // The largest centred square gives the side length. With s = 100 the triangle is 86.6 high,
    // which leaves 13.4 spare; d is 6.7, and the triangle runs from 6.7 to 93.3 within the square.
    const double s = std::fmin(R.Width(), R.Height());
    const CZaraPoint c = R.CenterPoint();
    CZaraRect T(c.x - s / 2.0, c.y - s / 2.0, c.x + s / 2.0, c.y + s / 2.0);
    // The apex at the triangle's height; the margin left is split above and below.
    const double y = T.bottom - std::sin(kTernaryPi / 3.0) * s;
    const double d = (y - T.top) / 2.0;
    T.top = y - d;
    T.bottom -= d;
    m_rectTriangle = T;

    const double cx = (T.left + T.right) / 2.0;
    // The start is the 0 end and the end the 100 end of the scale. Together the sides run round
    // the triangle: right corner to apex, apex to left corner, left corner to right corner.
    switch (m_nPositionCode) {
    case SIDE_A:
        m_ptAxisStart = CZaraPoint(T.right, T.bottom, 0.0);
        m_ptAxisEnd = CZaraPoint(cx, T.top, 0.0);
        break;
    case SIDE_B:
        m_ptAxisStart = CZaraPoint(cx, T.top, 0.0);
        m_ptAxisEnd = CZaraPoint(T.left, T.bottom, 0.0);
        break;
    default:
        m_ptAxisStart = CZaraPoint(T.left, T.bottom, 0.0);
        m_ptAxisEnd = CZaraPoint(T.right, T.bottom, 0.0);
        break;
    }
    const double dx = m_ptAxisEnd.x - m_ptAxisStart.x;
    // The base has slope 0 and its y as the intercept. A triangle of no width also gets 0 instead
    // of a division by zero.
    m_dblSlope = dx != 0.0 ? (m_ptAxisEnd.y - m_ptAxisStart.y) / dx : 0.0;
    m_dblIntercept = m_ptAxisEnd.y - m_dblSlope * m_ptAxisEnd.x;
    return TRUE;
}

// The share of A sets the height; the share of B then moves the point left from side A. With
// shares of 50, 25 and 25 in a triangle 100 wide and 86.6 high, y is halfway up, side A is at x =
// 75 there, and 25 to the left gives x = 50. C needs no step of its own, being the rest.
void CZaraChartTernaryAxis::ValuesToPoint(CZaraPoint& pt, const CZaraChartValueArray& values) const
{
    pt = CZaraPoint();
    if (m_pChart == NULL)
        return;
    // Signs are dropped, so that negative input cannot cancel the sum or place a point outside the
    // triangle.
    const double a = std::fabs(values.GetAtOrEmpty(kA).GetValue());
    const double b = std::fabs(values.GetAtOrEmpty(kB).GetValue());
    const double c = std::fabs(values.GetAtOrEmpty(kC).GetValue());
    const double S = a + b + c;
    if (S == 0.0 || !std::isfinite(S))
        return;
    const CZaraChartTernaryAxis* pA = TernaryAxis(CZaraChartVisualObject::AXIS_TERNARY_1);
    if (pA == NULL || pA->m_dblSlope == 0.0)
        return;
    const CZaraRect& T = m_rectTriangle;
    const double pa = a / S * 100.0;
    const double pb = b / S * 100.0;
    const double y = T.bottom - (T.bottom - T.top) * pa / 100.0;
    const double dx = (T.right - T.left) * pb / 100.0;
    // Side A rises at 60 degrees, so its slope equals tan(60) and the term comes out as a shift of
    // dx in x.
    const double x = (y - pA->m_dblIntercept - std::tan(kTernaryPi / 3.0) * dx) / pA->m_dblSlope;
    pt = CZaraPoint(x, y, 0.0);
}

// The three components are set to 0 first and the two given ones after that; the other way round
// the zeros would wipe them out.
void CZaraChartTernaryAxis::SideValues(int nComponentA, double a, int nComponentB, double b,
                                       CZaraChartValueArray& values)
{
    values.RemoveAll();
    values.SetAt(CZaraChartValue(0.0), kC);
    values.SetAt(CZaraChartValue(0.0), kA);
    values.SetAt(CZaraChartValue(0.0), kB);
    values.SetAt(CZaraChartValue(a), nComponentA);
    values.SetAt(CZaraChartValue(b), nComponentB);
}

// On side A, r = 25 means A = 25 and C = 75, a quarter of the way from the right corner to the
// apex. The partner is the component whose corner is the 0 end of the side.
CZaraPoint CZaraChartTernaryAxis::PointOnSide(double r) const
{
    CZaraChartValueArray values;
    const double rest = kTernaryMax - r;
    switch (m_nPositionCode) {
    case SIDE_A:
        SideValues(kA, r, kC, rest, values);
        break;
    case SIDE_B:
        SideValues(kB, r, kA, rest, values);
        break;
    default:
        SideValues(kC, r, kB, rest, values);
        break;
    }
    CZaraPoint pt;
    ValuesToPoint(pt, values);
    return pt;
}

// Screen y grows downwards, hence the minus on the cosine. On side A a length of 10 moves the
// point by about 8.66 in x and -5 in y; a negative length goes into the triangle.
CZaraPoint CZaraChartTernaryAxis::Outward(const CZaraPoint& pt, double dblLength) const
{
    return CZaraPoint(pt.x + std::sin(m_dblOutwardAngle) * dblLength, pt.y - std::cos(m_dblOutwardAngle) * dblLength,
                      0.0);
}

// The tolerance is the major tick length, measured vertically: 6 units up or down are only about 3
// at right angles to a 60-degree side.
BOOL CZaraChartTernaryAxis::HitTestAxisLine(const CZaraPoint& pt) const
{
    const double yLine = m_dblSlope * pt.x + m_dblIntercept;
    return yLine - m_nMajorTickLength < pt.y && pt.y < yLine + m_nMajorTickLength;
}

// A negative base result is mirrored to its positive value, and one above 100 is cut to 100.
double CZaraChartTernaryAxis::ValueFromPoint(const CZaraPoint& pt, int nRoundMode) const
{
    return std::fmin(std::fabs(CZaraChartAxis::ValueFromPoint(pt, nRoundMode)), 100.0);
}

// For 25 the modes give the base text, "25/75" or "0.25". An unknown mode leaves strText
// untouched.
void CZaraChartTernaryAxis::GetDisplayedLabel(double dblValue, CString& strText) const
{
    switch (m_nLabelFormatMode) {
    case LABELS_PLAIN:
        CZaraChartAxis::GetDisplayedLabel(dblValue, strText);
        break;
    case LABELS_PAIR:
        strText.Format(L"%.3G/%.3G", dblValue, 100.0 - dblValue);
        break;
    case LABELS_FRACTION:
        strText.Format(L"%.3G", dblValue / 100.0);
        break;
    default:
        break;
    }
}

// One walk draws both kinds of tick: it goes by the minor unit when minor ticks are on, else by
// the major unit.
void CZaraChartTernaryAxis::OnDrawTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    if (pGM == NULL || m_pChart == NULL || !IsAxisVisible() || m_dblMajorUnit <= 0.0)
        return;
    if (m_nMajorTickMarkType != 0 || m_nMinorTickMarkType != 0) {
        const double dblStep = m_nMinorTickMarkType != 0 ? m_dblMinorUnit : m_dblMajorUnit;
        int i = 0;
        // Each value is k times the step, so rounding does not add up, and the 1e-9 keeps the tick
        // at 100 when the product lands just above it. The step limit bounds the walk for a tiny
        // unit.
        for (int k = 0; dblStep > 0.0 && k < kMaxWalkSteps && k * dblStep <= kTernaryMax + 1e-9; k++) {
            const double r = k * dblStep;
            const CZaraPoint P = PointOnSide(r);
            // i counts minor steps since the last major value. With five per major step and a unit
            // of 5, i is 0 at 0, 25, 50 and so on. If major ticks are off, those places get a
            // minor tick instead.
            const BOOL bMajor = i == 0 && m_nMajorTickMarkType != 0;
            const double len = bMajor ? m_nMajorTickLength : m_nMinorTickLength;
            const int nType = bMajor ? m_nMajorTickMarkType : m_nMinorTickMarkType;
            CZaraPoint ptFrom = P;
            CZaraPoint ptTo = P;
            // Type 1 runs from inside the triangle to the side, type 2 from outside to the side,
            // and type 3 crosses it.
            if (nType == 1 || nType == 3)
                ptFrom = Outward(P, -len);
            else if (nType == 2)
                ptFrom = Outward(P, len);
            if (nType == 3)
                ptTo = Outward(P, len);
            m_pChart->OnDrawTickMark(pGM, ptFrom, ptTo, m_axisLineFormat, r, bMajor);
            i++;
            if (i >= std::max(1, GetMinorCountInUse()) || m_nMinorTickMarkType == 0)
                i = 0;
        }
    }
    // The side itself.
    const CZaraBrush& brush = m_axisLineFormat.m_brLine.IsEmpty()
                                  ? m_pChart->GetColors().GetBrush(CZaraChartColorTheme::AXIS_LINE)
                                  : m_axisLineFormat.m_brLine;
    pGM->DrawLine(m_ptAxisStart, m_ptAxisEnd, brush, m_axisLineFormat.GetDrawingWidth(),
                  &m_axisLineFormat.m_strokeStyle);
}

// Joins the two points with the same share v on the sides that meet at this component's corner, so
// the line is parallel to the opposite side. For A = 25 it goes from C = 75 on the right side to B
// = 75 on the left, which is horizontal. At 100 both ends fall on the corner.
void CZaraChartTernaryAxis::DrawGridLine(CZaraGraphicsManager* pGM, double v, BOOL bMajor)
{
    if (m_pChart == NULL)
        return;
    const double rest = kTernaryMax - v;
    CZaraChartValueArray from;
    CZaraChartValueArray to;
    switch (m_nPositionCode) {
    case SIDE_A:
        SideValues(kA, v, kC, rest, from);
        SideValues(kA, v, kB, rest, to);
        break;
    case SIDE_B:
        SideValues(kB, v, kA, rest, from);
        SideValues(kB, v, kC, rest, to);
        break;
    default:
        SideValues(kC, v, kB, rest, from);
        SideValues(kC, v, kA, rest, to);
        break;
    }
    CZaraPoint ptFrom;
    CZaraPoint ptTo;
    ValuesToPoint(ptFrom, from);
    ValuesToPoint(ptTo, to);
    m_pChart->OnDrawGridLine(pGM, ptFrom, ptTo, this, v, bMajor ? m_majorGridFormat : m_minorGridFormat, bMajor);
}

void CZaraChartTernaryAxis::OnDrawMajorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    if (m_pChart == NULL || !IsAxisVisible() || !m_bShowMajorGrid || m_dblMajorUnit <= 0.0)
        return;
    for (int k = 0; k < kMaxWalkSteps && k * m_dblMajorUnit <= kTernaryMax + 1e-9; k++)
        DrawGridLine(pGM, k * m_dblMajorUnit, TRUE);
}

void CZaraChartTernaryAxis::OnDrawMinorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    if (m_pChart == NULL || !IsAxisVisible() || !m_bShowMinorGrid || m_dblMajorUnit <= 0.0 || m_dblMinorUnit <= 0.0)
        return;
    // Counts as OnDrawTickMarks does, so that the skipped lines are those at major ticks. With the
    // major grid off, the minor lines fill these places too.
    int i = 0;
    for (int k = 0; k < kMaxWalkSteps && k * m_dblMinorUnit <= kTernaryMax + 1e-9; k++) {
        // A major line lies where i is 0.
        if (!(i == 0 && m_bShowMajorGrid))
            DrawGridLine(pGM, k * m_dblMinorUnit, FALSE);
        i = (i + 1 >= std::max(1, GetMinorCountInUse()) || m_nMinorTickMarkType == 0) ? 0 : i + 1;
    }
}

// Every label gets a box of the largest label's size, so the boxes stand evenly along the side
// whatever the text.
void CZaraChartTernaryAxis::OnDrawAxisLabels(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    m_rectLabels.SetRectEmpty();
    if (pGM == NULL || m_pChart == NULL || GetLabelPositionKind() == LABELS_NONE || !IsAxisVisible() ||
        m_dblMajorUnit <= 0.0)
        return;
    const double o = GetLabelsOffset();
    const double W = m_sizeMaxLabel.cx;
    const double H = m_sizeMaxLabel.cy;
    for (int k = 0; k < kMaxWalkSteps && k * m_dblMajorUnit <= kTernaryMax + 1e-9; k++) {
        const double r = k * m_dblMajorUnit;
        CString strText;
        GetDisplayedLabel(r, strText);
        const CZaraPoint P = PointOnSide(r);
        // Half the box is added to the offset, by width in x and by height in y, which pushes the
        // box clear of the side. Below the base its top edge lies exactly o under the line.
        const CZaraPoint c(P.x + std::sin(m_dblOutwardAngle) * (W / 2.0 + o),
                           P.y - std::cos(m_dblOutwardAngle) * (H / 2.0 + o));
        const CZaraRect rectLabel(c.x - W / 2.0, c.y - H / 2.0, c.x + W / 2.0, c.y + H / 2.0);
        // m_rectLabels is passed before this label joins it, so the callback gets the area of the
        // earlier labels only, empty at the first.
        m_pChart->OnDrawAxisLabel(pGM, r, strText, this, rectLabel, m_rectLabels, rectDiagram);
        if (m_rectLabels.IsRectEmpty())
            m_rectLabels = rectLabel;
        else
            m_rectLabels.UnionRect(CZaraRect(m_rectLabels), rectLabel);
    }
}

// Runs twice: the first pass stores only the size, at the origin, for UpdateAxisPos to reserve
// room; the final pass keeps that size and moves it to the laid-out triangle.
void CZaraChartTernaryAxis::CalcNameRect(CZaraGraphicsManager* pGM, CZaraRect& /*rectPlot*/,
                                         const CZaraRect& /*rectOuter*/, BOOL bFinal)
{
    // Emptied before the visibility test, so that a hidden name takes no room in the layout.
    if (!bFinal)
        m_rectName.SetRectEmpty();
    if (!m_bShowName || !IsAxisVisible() || m_pChart == NULL)
        return;
    if (!bFinal) {
        const CZaraSize size = m_pChart->OnCalcAxisNameSize(pGM, this);
        m_rectName = CZaraRect(0.0, 0.0, size.cx, size.cy);
        return;
    }
    const double w = m_rectName.Width();
    const double h = m_rectName.Height();
    const CZaraRect& T = m_rectTriangle;
    double dblLeft = 0.0;
    double dblTop = 0.0;
    switch (m_nPositionCode) {
    case SIDE_A:
        dblLeft = (T.left + T.right) / 2.0 - w / 2.0;
        dblTop = T.top - h - m_sizeMaxLabel.cy;
        break;
    // The name of B stands below the base, so it has to clear the labels of C, not its own.
    case SIDE_B: {
        const CZaraChartAxis* pC = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_3);
        dblLeft = T.left - w / 2.0;
        dblTop = T.bottom + (pC != NULL ? pC->m_sizeMaxLabel.cy + pC->GetLabelsOffset() : 0.0);
        break;
    }
    default:
        dblLeft = T.right - w / 2.0;
        dblTop = T.bottom + m_sizeMaxLabel.cy + GetLabelsOffset();
        break;
    }
    m_rectName = CZaraRect(dblLeft, dblTop, dblLeft + w, dblTop + h);
}

CZaraRect CZaraChartTernaryAxis::GetPlotAreaRects(CArray<CZaraRect, const CZaraRect&>& arRects) const
{
    arRects.Add(m_rectTriangle);
    return m_rectTriangle;
}
