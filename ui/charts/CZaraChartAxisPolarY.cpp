/*
 * Lays out the value line of a polar chart from the plot centre straight up, maps distances from
 * that centre to values, and draws the grid rings and the bands between them. UpdateAxisPos sets
 * the two axis ends; the centre, the plot square and the angular axis' circle all derive from
 * them, so it has to run before drawing or hit testing. The two axes find each other through the
 * chart: this one reads label sizes and spoke angles, and supplies centre and radius in return.
 * m_bCircularGrid decides the ring shape for both.
 */
#include "CZaraChartAxisPolarY.h"

#include <cmath>

#include "CZaraChartAxisPolarX.h"
#include "CZaraChartVisualObject.h"
#include "CZaraComplexGeometry.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisPolarY, CZaraChartAxisY)

namespace {

const double kPolarYPi = 3.141592653589793;

// Must keep the same orientation as PolarXPoint, zero at the top and clockwise, or polygon corners
// would miss the spokes drawn by the angular axis.
CZaraPoint PolarYPoint(const CZaraPoint& c, double dblDegrees, double r)
{
    const double a = dblDegrees * kPolarYPi / 180.0;
    return CZaraPoint(c.x + r * std::sin(a), c.y - r * std::cos(a));
}

}  // namespace

CZaraChartAxisPolarY::CZaraChartAxisPolarY(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxisY(nAxisID, nPositionCode, pChart)
{
    // Resolves to this class' version during construction, even when a derived object is being
    // built.
    InitializeDefaults();
}

void CZaraChartAxisPolarY::InitializeDefaults()
{
    CZaraChartAxisY::InitializeDefaults();
    // The angular axis reads this flag too, for its ticks, its circle and the outer edge of its
    // sectors.
    m_bCircularGrid = TRUE;
    // Ticks and labels start at the displayed minimum itself.
    m_bLabelsStartUnitEarly = FALSE;
}

CZaraChartAxis* CZaraChartAxisPolarY::GetPerpendicularAxis() const
{
    return m_pChart != NULL ? m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_X) : NULL;
}

CZaraChartAxisPolarX* CZaraChartAxisPolarY::GetAngularAxis() const
{
    // NULL when the chart is missing or the axis found is of another class.
    return DYNAMIC_DOWNCAST(CZaraChartAxisPolarX, GetPerpendicularAxis());
}

BOOL CZaraChartAxisPolarY::UpdateAxisPos(const CZaraRect& rect, BOOL /*bSavePrevious*/)
{
    const CZaraChartAxis* pX = GetPerpendicularAxis();
    // Without an angular axis the old end points stay as they are and the caller gets FALSE.
    if (pX == NULL)
        return FALSE;
    // Room for a label above or below the circle: the offset plus the height of the tallest label.
    double p = GetLabelsOffset() + pX->m_sizeMaxLabel.cy;
    // With no label room to reserve, space is kept for tick marks instead: a length of 5 gives (5
    // + 1) * 2 = 12.
    if (p == 0.0)
        p = (pX->GetMajorTickMarkLen(TRUE) + 1.0) * 2.0;
    const double w = rect.Width();
    const double h = rect.Height();
    double s = 2.0 * (m_pChart != NULL ? m_pChart->GetScaleRatio().cy : 1.0);
    const double dblLabelWidth = pX->m_sizeMaxLabel.cx;
    // A wide plot already has spare width at the sides, so only the shortfall is added. At 420 by
    // 400 with labels 50 wide, 20 is spare and 30 is added to the base 2, giving s = 32.
    if (w >= h) {
        if (w - h < dblLabelWidth)
            s += std::fmax(0.0, dblLabelWidth - (w - h));
    } else {
        // A tall plot has no spare width, so the whole label width comes off the radius.
        s = dblLabelWidth;
    }
    // The smaller half bounds the circle: for 420 by 400 with p = 20 and s = 32, R is 200 and the
    // radius 148.
    const double R = std::fmin(w / 2.0, h / 2.0);
    // A plot too small for the labels leaves a circle of no size, not one
    // turned inside out below the centre.
    const double r = std::fmax(0.0, R - p - s);
    const CZaraPoint c = rect.CenterPoint();
    // Both ends start at the centre and one is then moved up by the radius. Which one depends on
    // m_bReversed and must agree with GetCenter.
    m_ptAxisStart = m_ptAxisEnd = c;
    if (m_bReversed)
        m_ptAxisStart.y = c.y - r;
    else
        m_ptAxisEnd.y = c.y - r;
    return TRUE;
}

BOOL CZaraChartAxisPolarY::CalcLabelsRect(const CZaraRect& rectPlot)
{
    // The rectangle below is built from the axis ends, so they are brought up to date for this
    // plot first.
    UpdateAxisPos(rectPlot, TRUE);
    if (!IsAxisVisible() || GetLabelPositionKind() == LABELS_NONE) {
        // Emptied so that no label area from an earlier layout remains.
        m_rectLabels.SetRectEmpty();
        return FALSE;
    }
    const double b = m_sizeMaxLabel.cx;
    const double o = GetLabelsOffset();
    // The ends are swapped for a reversed axis so that the centre is the first corner in both
    // directions.
    CZaraRect rect = m_bReversed ? CZaraRect(m_ptAxisEnd.x, m_ptAxisEnd.y, m_ptAxisStart.x, m_ptAxisStart.y)
                                 : CZaraRect(m_ptAxisStart.x, m_ptAxisStart.y, m_ptAxisEnd.x, m_ptAxisEnd.y);
    switch (GetLabelPositionKind()) {
    case LABELS_NEXT_TO_AXIS:
    case LABELS_LOW:
        // Left of the line: with the axis at x 200, offset 5 and label width 30, the labels take
        // 165 to 195.
        rect.left = m_ptAxisStart.x - o - b;
        rect.right = rect.left + b;
        break;
    case LABELS_HIGH:
        // Measured from the plot rectangle rather than the circle, so these labels stand beyond
        // the right edge of the plot.
        rect.left = rectPlot.right + o;
        rect.right = rect.left + b;
        break;
    default:
        break;
    }
    m_rectLabels = rect;
    return TRUE;
}

// Direction is ignored: the point is swung round onto the vertical axis line and the base class
// maps it there. With centre (200,200), point (230,240) is 50 away and is read as (200,150).
double CZaraChartAxisPolarY::ValueFromPoint(const CZaraPoint& pt, int nRoundMode) const
{
    const CZaraPoint c = GetCenter();
    // The outer end of the line; its distance from the centre is the radius.
    const CZaraPoint other = m_bReversed ? m_ptAxisStart : m_ptAxisEnd;
    const double d = std::hypot(pt.x - c.x, pt.y - c.y);
    const double L = std::hypot(other.x - c.x, other.y - c.y);
    if (L < d)
        return 0.0;
    // A circle of no size has only its centre, which stands for the minimum
    // (the maximum on a reversed axis); the mapping would divide 0 by 0.
    if (L == 0.0)
        return m_bReversed ? m_dblMaxDisplayedValue : m_dblMinDisplayedValue;
    return CZaraChartAxisY::ValueFromPoint(CZaraPoint(c.x, c.y - d, 0.0), nRoundMode);
}

// With centre (200,200) and radius 148 this is (52,52) to (348,348). The room reserved for angular
// labels lies outside it.
CZaraRect CZaraChartAxisPolarY::GetPolarPlotRect() const
{
    const CZaraPoint c = GetCenter();
    const double r = std::fabs(GetAxisSize(FALSE));
    return CZaraRect(c.x - r, c.y - r, c.x + r, c.y + r);
}

CZaraRect CZaraChartAxisPolarY::GetPlotAreaRects(CArray<CZaraRect, const CZaraRect&>& arRects) const
{
    const CZaraRect rect = GetPolarPlotRect();
    arRects.Add(rect);
    return rect;
}

void CZaraChartAxisPolarY::OnDrawTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (IsAxisVisible() && m_pChart != NULL)
        CZaraChartAxisY::OnDrawTickMarks(pGM, rectDiagram);
}

// Walks the angular axis' major steps, each adding one polygon edge. The last corner falls on the
// first, so callers can join neighbours without a special closing line. The array comes back empty
// when there is no angular axis.
void CZaraChartAxisPolarY::GetGridPolygon(double r, CZaraPointsArray& arPoints) const
{
    arPoints.RemoveAll();
    const CZaraChartAxisPolarX* pA = GetAngularAxis();
    if (pA == NULL)
        return;
    const CZaraPoint c = GetCenter();
    // An exclusive end. A value axis stops at 360, but a category axis stores its last index, so
    // one is added: 8 categories store 7, and 8 edges need 9 corners.
    int n = static_cast<int>(pA->GetMaxDisplayedValue());
    if (!pA->CanCrossAtZero())
        n++;
    const int nStep = static_cast<int>(pA->GetMajorUnit());
    int k = 0;
    // A unit below 1 truncates to 0; the step test then leaves the polygon empty instead of
    // looping forever.
    for (int j = static_cast<int>(pA->GetMinDisplayedValue()); j < n && nStep > 0; j += nStep, k++) {
        if (k == 0)
            arPoints.Add(PolarYPoint(c, pA->GetAngleOfIndex(k), r));
        arPoints.Add(PolarYPoint(c, pA->GetAngleOfIndex(k + 1), r));
    }
}

void CZaraChartAxisPolarY::DrawCircularGridLines(CZaraGraphicsManager* pGM, BOOL bMajor)
{
    const CZaraChartAxisPolarX* pA = GetAngularAxis();
    if (pGM == NULL || m_nIntervalCount == 0 || m_pChart == NULL || pA == NULL || !IsAxisVisible() ||
        !(bMajor ? m_bShowMajorGrid : m_bShowMinorGrid))
        return;
    const double dblStep = bMajor ? m_dblMajorUnit : m_dblMinorUnit;
    if (dblStep <= 0.0)
        return;
    const DAROChartFormatLine& format = bMajor ? m_majorGridFormat : m_minorGridFormat;
    double e = GetLogValue(m_dblMinDisplayedValue, TRUE);
    // Circles counted in whole steps from the minimum; no circle at the centre itself.
    double n = !IsLogScale() && !m_bReversed ? 1.0 : 0.0;
    double v = m_dblMinDisplayedValue + n * dblStep;
    // The tolerance keeps the outermost ring when rounding puts its value slightly above the
    // maximum.
    const double dblEnd = m_dblMaxDisplayedValue + GetWalkTolerance(dblStep);
    const CZaraPoint c = GetCenter();
    for (int nGuard = 0; v <= dblEnd && nGuard < 10000; nGuard++) {
        // The axis is vertical, so the height of the value's point above the centre is the ring's
        // radius.
        const double r = c.y - PointFromValue(v, FALSE, TRUE);
        if (m_bCircularGrid) {
            m_pChart->OnDrawGridEllipse(pGM, CZaraEllipse(c, r, r), this, v, format, bMajor);
        } else {
            CZaraPointsArray corners;
            GetGridPolygon(r, corners);
            // Nine corners give eight lines; an empty polygon gives none.
            for (INT_PTR i = 0; i + 1 < corners.GetSize(); i++)
                m_pChart->OnDrawGridLine(pGM, corners[i], corners[i + 1], this, v, format, bMajor);
        }
        if (IsLogScale()) {
            e += 1.0;
            // On a log scale the major unit is the base: with base 10 and a minimum of 1 the rings
            // are at 1, 10 and 100.
            v = std::pow(m_dblMajorUnit, e);
        } else {
            n += 1.0;
            // Multiplied from the minimum each time, not summed, so rounding errors do not pile up
            // over many rings.
            v = m_dblMinDisplayedValue + n * dblStep;
        }
    }
}

void CZaraChartAxisPolarY::OnFillInterlacedBands(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    if (pGM == NULL || m_nIntervalCount == 0 || !m_bInterlaced || m_pChart == NULL || GetAngularAxis() == NULL ||
        !IsAxisVisible() || !m_bShowMajorGrid || IsLogScale() || m_dblMajorUnit <= 0.0)
        return;
    const BOOL bSmooth = (pGM->GetFeatures() & 1) != 0;
    const CZaraBrush& brush = m_brInterlace.IsEmpty() ? m_pChart->GetColors().GetBrush(bSmooth ? 18 : 20)
                                                      : m_brInterlace;
    const CZaraPoint c = GetCenter();
    const int nStep = m_nInterlaceStep > 0 ? m_nInterlaceStep : 1;
    // With range 0 to 100, unit 20, first interval 1 and step 2, the bands are 20 to 40 and 60 to
    // 80. A band that would pass the maximum is not started.
    double s = m_dblMinDisplayedValue + m_nFirstInterlacedInterval * m_dblMajorUnit;
    // Far from zero a small unit may not move the value: stop rather than spin.
    for (int nGuard = 0; m_dblMaxDisplayedValue + GetZeroThreshold() - m_dblMajorUnit >= s && nGuard < 10000;
         nGuard++) {
        // The radii of the band's lower and upper values, found the same way as for the grid lines
        // so that the edges coincide.
        const double r1 = c.y - PointFromValue(s, FALSE, TRUE);
        const double r2 = c.y - PointFromValue(s + m_dblMajorUnit, FALSE, TRUE);
        if (m_bCircularGrid) {
            CZaraEllipseGeometry outer(CZaraEllipse(c, r2, r2));
            const CZaraEllipseGeometry inner(CZaraEllipse(c, r1, r1));
            CZaraComplexGeometry ring;
            pGM->CombineGeometry(ring, outer, inner, 4);
            m_pChart->OnFillAxisInterlace3D(pGM, ring, brush);
        } else {
            CZaraPointsArray corners2;
            CZaraPointsArray corners1;
            GetGridPolygon(r2, corners2);
            GetGridPolygon(r1, corners1);
            CZaraPolygonGeometry outer(corners2, TRUE);
            const CZaraPolygonGeometry inner(corners1, TRUE);
            CZaraComplexGeometry ring;
            pGM->CombineGeometry(ring, outer, inner, 4);
            m_pChart->OnFillAxisInterlace3D(pGM, ring, brush);
        }
        const double sNext = s + nStep * m_dblMajorUnit;
        // Written as a negation so that a result that is not a number also ends the loop.
        if (!(sNext > s))
            break;
        s = sNext;
    }
}
