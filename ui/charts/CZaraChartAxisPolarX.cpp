/*
 * Turns degrees or category positions into points on a circle and uses them to draw and hit-test
 * the angular scale of a polar chart. The circle is not stored here: GetCenterAndRadius reads it
 * from the radial axis, so that axis must be positioned before drawing or hit testing.
 * CanCrossAtZero selects the mode: when true the values are degrees from 0 to 360, otherwise the
 * circle is divided evenly among m_nCategoryCount categories. The calculation methods set the
 * range and units that the drawing loops then walk.
 */
#include "CZaraChartAxisPolarX.h"

#include <algorithm>
#include <cmath>

#include "CZaraChartAxisPolarY.h"
#include "CZaraChartVisualObject.h"
#include "CZaraComplexGeometry.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartHitResult.h"
#include "ZaraGeometryMath.h"

IMPLEMENT_DYNCREATE(CZaraChartAxisPolarX, CZaraChartAxisX)

namespace {

const double kPolarXPi = 3.141592653589793;

// Sine feeds x and cosine is subtracted from y, because y grows downwards: 0 degrees is the top
// and angles run clockwise. With centre (100,100) and r 50, 90 degrees gives (150,100).
CZaraPoint PolarXPoint(const CZaraPoint& c, double dblDegrees, double r)
{
    const double a = dblDegrees * kPolarXPi / 180.0;
    return CZaraPoint(c.x + r * std::sin(a), c.y - r * std::cos(a));
}

}  // namespace

CZaraChartAxisPolarX::CZaraChartAxisPolarX(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : CZaraChartAxisX(nAxisID, nPositionCode, pChart)
{
    // Inside a constructor a virtual call stops at this class, so a derived class has to apply its
    // own defaults from its own constructor.
    InitializeDefaults();
}

void CZaraChartAxisPolarX::InitializeDefaults()
{
    // The base defaults go first, or they could overwrite the polar ones below.
    CZaraChartAxisX::InitializeDefaults();
    m_nMinorCount = 5;
    m_dblMajorUnit = 15.0;
    // Agrees with the two values above: 15 degrees over 5 minor intervals is 3.
    m_dblMinorUnit = 3.0;
    m_dblMinDisplayedValue = 0.0;
    m_dblMaxDisplayedValue = 360.0;
    m_bRotatedLabels = FALSE;
    m_bGridStyleAxisLine = FALSE;
}

CZaraChartAxis* CZaraChartAxisPolarX::GetPerpendicularAxis() const
{
    return m_pChart != NULL ? m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y) : NULL;
}

CZaraChartAxisPolarY* CZaraChartAxisPolarX::GetRadialAxis() const
{
    // The cast gives NULL both for a missing axis and for one of another class, so callers need
    // just one test.
    return DYNAMIC_DOWNCAST(CZaraChartAxisPolarY, GetPerpendicularAxis());
}

// The radius is the length of the radial axis line, made non-negative. A result of 0 tells the
// grid, band and label drawing to skip their work.
double CZaraChartAxisPolarX::GetCenterAndRadius(CZaraPoint& ptCenter) const
{
    const CZaraChartAxisPolarY* pY = GetRadialAxis();
    if (pY == NULL)
        return 0.0;
    ptCenter = pY->GetCenter();
    return std::fabs(pY->GetAxisSize(FALSE));
}

double CZaraChartAxisPolarX::GetAxisLineLength() const
{
    CZaraPoint c;
    return GetCenterAndRadius(c) * 2.0 * kPolarXPi;
}

double CZaraChartAxisPolarX::GetAngleOfIndex(int nIndex) const
{
    // On a value axis the index counts major units: index 3 at 15 degrees is 45.
    if (CanCrossAtZero())
        return nIndex * m_dblMajorUnit;
    // With 8 categories index 3 is 135 degrees. An index equal to the count gives 360, the first
    // spoke again, which the radial axis uses to close its grid polygons.
    return m_nCategoryCount == 0 ? 0.0 : nIndex * 360.0 / m_nCategoryCount;
}

// Units do not depend on the available space or the requested count: a value axis gets 15 degrees,
// a category axis one category.
void CZaraChartAxisPolarX::CalcMajorMinorUnits(CZaraGraphicsManager* /*pGM*/, int /*nRequestedCount*/)
{
    DetectValueAxis();
    // At least 1, since both branches divide by it. With 5 minor intervals the minor unit becomes
    // 3 degrees or 0.2 of a category.
    const int nMinor = std::max(1, GetMinorCountInUse());
    if (CanCrossAtZero()) {
        m_dblMajorUnit = 15.0;
        m_dblMinorUnit = 15.0 / nMinor;
        m_dblMinDisplayedValue = 0.0;
        m_dblMaxDisplayedValue = 360.0;
    } else {
        m_dblMajorUnit = 1.0;
        m_dblMinorUnit = 1.0 / nMinor;
        m_dblMinDisplayedValue = 0.0;
        // Category positions count from zero, so 8 categories span 0 to 7. With no categories the
        // maximum is -1, below the minimum.
        m_dblMaxDisplayedValue = m_nCategoryCount - 1.0;
    }
}

// Sets the same range as CalcMajorMinorUnits but leaves the units alone; both arguments are
// ignored because the circle has a fixed extent.
void CZaraChartAxisPolarX::CalcMinMaxDisplayedValues(BOOL /*bNotAnchored*/, double /*dblFactor*/)
{
    DetectValueAxis();
    m_dblMinDisplayedValue = 0.0;
    m_dblMaxDisplayedValue = CanCrossAtZero() ? 360.0 : m_nCategoryCount - 1.0;
}

void CZaraChartAxisPolarX::SetFixedMajorUnit(double dblUnit, BOOL bFixed)
{
    DetectValueAxis();
    if (!CanCrossAtZero())
        return;
    // Clamped, so 0.2 becomes 1 and 500 becomes 360. The lower limit keeps a walk round the circle
    // to 360 major steps at most.
    const double dblUnitUsed = bFixed ? std::fmin(std::fmax(dblUnit, 1.0), 360.0) : 15.0;
    m_dblMajorUnit = dblUnitUsed;
    // The minor unit has to follow the major one, or minor ticks would no longer divide the
    // interval evenly: 30 degrees over 5 gives 6.
    m_dblMinorUnit = dblUnitUsed / std::max(1, GetMinorCountInUse());
}

double CZaraChartAxisPolarX::ValueFromPoint(const CZaraPoint& pt, int /*nRoundMode*/) const
{
    CZaraPoint c;
    GetCenterAndRadius(c);
    // The quarter turn puts zero at the top, matching PolarXPoint, and the normalised angle is
    // then converted to degrees. Only direction counts, not distance from the centre.
    const double dblDegrees = zara::NormalizeAngleRadians(zara::GetLineAngle(pt, c, FALSE) - kPolarXPi / 2.0) *
                              180.0 / kPolarXPi;
    if (CanCrossAtZero())
        return dblDegrees;
    // Truncation picks the sector that begins at a category's spoke: with 8 categories of 45
    // degrees, a point at 100 degrees gives 2.22, hence index 2.
    return m_nCategoryCount == 0 ? 0.0 : std::trunc(dblDegrees / (360.0 / m_nCategoryCount));
}

BOOL CZaraChartAxisPolarX::HitTest(const CZaraPoint& pt, DAROChartHitResult* pResult, DWORD dwFlags)
{
    if (pResult == NULL || !IsAxisVisible() || (dwFlags & CZaraChartVisualObject::HIT_AXIS) == 0)
        return FALSE;
    CZaraPoint c;
    const double r = GetCenterAndRadius(c);
    // The hit zone is a ring around the circle: with radius 100 and tick length 5, distances
    // strictly between 95 and 105 count. The result object is written only after this test passes.
    if (std::fabs(std::hypot(pt.x - c.x, pt.y - c.y) - r) >= GetMajorTickMarkLen(TRUE))
        return FALSE;
    pResult->m_dwHitCode = CZaraChartVisualObject::HIT_AXIS;
    pResult->m_nIndex1 = GetAxisID();
    return TRUE;
}

void CZaraChartAxisPolarX::DrawTickMark(CZaraGraphicsManager* pGM, double dblAngle, const CZaraPoint& c, double r,
                                        BOOL bMajor)
{
    if (m_pChart == NULL)
        return;
    const int nType = bMajor ? m_nMajorTickMarkType : m_nMinorTickMarkType;
    const double len = bMajor ? GetMajorTickMarkLen(TRUE) : GetMinorTickMarkLen(TRUE);
    const CZaraPoint P = PolarXPoint(c, dblAngle, r);
    const CZaraPoint inside = PolarXPoint(c, dblAngle, r - len);
    const CZaraPoint outside = PolarXPoint(c, dblAngle, r + len);
    CZaraPoint ptFrom = P;
    CZaraPoint ptTo = P;
    // With radius 100 and length 5, type 1 runs from 95 to 100, type 2 from 105 to 100 and type 3
    // from 95 to 105. Other types leave both ends on the circle.
    switch (nType) {
    case 1:
        ptFrom = inside;
        break;
    case 2:
        ptFrom = outside;
        break;
    case 3:
        ptFrom = inside;
        ptTo = outside;
        break;
    default:
        break;
    }
    if (!m_bGridStyleAxisLine) {
        m_pChart->OnDrawTickMark(pGM, ptFrom, ptTo, m_axisLineFormat, dblAngle, bMajor);
        return;
    }
    // A local copy takes the fallback brush, so m_majorGridFormat keeps its empty brush and the
    // choice is made afresh at each draw.
    DAROChartFormatLine line(m_majorGridFormat);
    if (line.m_brLine.IsEmpty())
        line.m_brLine = m_pChart->GetColors().GetBrush(16);
    m_pChart->OnDrawTickMark(pGM, ptFrom, ptTo, line, dblAngle, bMajor);
}

// Draws the ticks and then the circle itself. Category axes and polygon grids get neither, as the
// outline would not match their straight edges.
void CZaraChartAxisPolarX::OnDrawTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    if (pGM == NULL || m_pChart == NULL || !IsAxisVisible() || !CanCrossAtZero())
        return;
    const CZaraChartAxisPolarY* pY = GetRadialAxis();
    if (pY == NULL || !pY->m_bCircularGrid || m_dblMajorUnit <= 0.0)
        return;
    CZaraPoint c;
    const double r = GetCenterAndRadius(c);
    int nGuard = 0;
    // The end is excluded because 360 degrees is the same place as 0: a unit of 15 gives 24 ticks,
    // the last at 345.
    for (double v = m_dblMinDisplayedValue; v < m_dblMaxDisplayedValue && nGuard < kMaxWalkSteps;
         v += m_dblMajorUnit, nGuard++) {
        // When major ticks are off, a minor tick takes the major position so that the minor
        // sequence has no gap there.
        if (m_nMajorTickMarkType != 0)
            DrawTickMark(pGM, v, c, r, TRUE);
        else if (m_nMinorTickMarkType != 0)
            DrawTickMark(pGM, v, c, r, FALSE);
        if (m_nMinorTickMarkType != 0 && v + m_dblMinorUnit <= m_dblMaxDisplayedValue) {
            // Starts at 1 and stops before the count, since both ends are major positions: with
            // unit 15 and 5 intervals the offsets are 3, 6, 9 and 12.
            for (int k = 1; k < GetMinorCountInUse(); k++)
                DrawTickMark(pGM, v + k * m_dblMinorUnit, c, r, FALSE);
        }
    }
    // Follows the same flag as DrawTickMark, so the circle and its ticks share a format.
    const DAROChartFormatLine& line = m_bGridStyleAxisLine ? m_majorGridFormat : m_axisLineFormat;
    const CZaraBrush& brush =
        line.m_brLine.IsEmpty() ? m_pChart->GetColors().GetBrush(m_bGridStyleAxisLine ? 16 : 15) : line.m_brLine;
    const double w = line.m_dblWidth * std::fmax(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    pGM->DrawEllipse(CZaraEllipse(c, r, r), brush, w, &line.m_strokeStyle);
}

void CZaraChartAxisPolarX::DrawRadialGridLines(CZaraGraphicsManager* pGM, BOOL bMajor)
{
    CZaraPoint c;
    const double r = GetCenterAndRadius(c);
    const BOOL bValueAxis = CanCrossAtZero();
    // A category axis has no minor spokes.
    if (pGM == NULL || m_pChart == NULL || r == 0.0 || !(bMajor ? m_bShowMajorGrid : m_bShowMinorGrid) ||
        !IsAxisVisible() || (!bValueAxis && (m_nCategoryCount == 0 || !bMajor)) ||
        (bValueAxis && m_dblMajorUnit <= 0.0))
        return;
    const double dblStep = bMajor ? m_dblMajorUnit : m_dblMinorUnit;
    if (bValueAxis && dblStep <= 0.0)
        return;
    const DAROChartFormatLine& format = bMajor ? m_majorGridFormat : m_minorGridFormat;
    // The walk is in degrees, but a category axis keeps an index in its displayed maximum (7 for 8
    // categories), so the full turn is used instead.
    const double dblEnd = bValueAxis ? m_dblMaxDisplayedValue : 360.0;
    const double dblIncrement = bValueAxis ? dblStep : 360.0 / m_nCategoryCount;
    int nGuard = 0;
    for (double a = m_dblMinDisplayedValue; a < dblEnd && nGuard < kMaxWalkSteps; a += dblIncrement, nGuard++)
        m_pChart->OnDrawGridLine(pGM, c, PolarXPoint(c, a, r), this, a, format, bMajor);
}

void CZaraChartAxisPolarX::OnFillInterlacedBands(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    CZaraPoint c;
    const double r = GetCenterAndRadius(c);
    const CZaraChartAxisPolarY* pY = GetRadialAxis();
    const BOOL bValueAxis = CanCrossAtZero();
    if (pGM == NULL || m_pChart == NULL || r == 0.0 || !m_bShowMajorGrid || !IsAxisVisible() || pY == NULL ||
        (!bValueAxis && m_nCategoryCount == 0) || (bValueAxis && m_dblMajorUnit <= 0.0))
        return;
    const BOOL bSmooth = (pGM->GetFeatures() & 1) != 0;
    const CZaraBrush& brush = m_brInterlace.IsEmpty() ? m_pChart->GetColors().GetBrush(bSmooth ? 18 : 20)
                                                      : m_brInterlace;
    const double dblEnd = bValueAxis ? m_dblMaxDisplayedValue : 360.0;
    const double d = bValueAxis ? m_dblMajorUnit : 360.0 / m_nCategoryCount;
    // A step of zero or less would keep the walk from advancing, so it counts as 1.
    const int nStep = m_nInterlaceStep > 0 ? m_nInterlaceStep : 1;
    int nGuard = 0;
    // With unit 15, first interval 1 and step 2, the sectors start at 15, 45, 75 and so on, each
    // 15 degrees wide.
    for (double a = m_dblMinDisplayedValue + d * m_nFirstInterlacedInterval; a < dblEnd && nGuard < kMaxWalkSteps;
         a += nStep * d, nGuard++) {
        CZaraComplexGeometry sector;
        sector.SetStartPoint(c);
        sector.AddLine(PolarXPoint(c, a, r));
        // The outer edge has the shape of the radial axis' grid, an arc or a straight chord, so
        // the band ends exactly on the grid line.
        if (pY->m_bCircularGrid)
            sector.AddArc(PolarXPoint(c, a + d, r), CZaraSize(r, r), TRUE, FALSE);
        else
            sector.AddLine(PolarXPoint(c, a + d, r));
        sector.SetClosed(TRUE);
        m_pChart->OnFillAxisInterlace3D(pGM, sector, brush);
    }
}

void CZaraChartAxisPolarX::OnDrawAxisLabels(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    CZaraPoint c;
    const double r = GetCenterAndRadius(c);
    const BOOL bValueAxis = CanCrossAtZero();
    if (pGM == NULL || m_pChart == NULL || !IsAxisVisible() || r == 0.0 || GetLabelPositionKind() == LABELS_NONE ||
        (!bValueAxis && m_nCategoryCount == 0) || (bValueAxis && m_dblMajorUnit <= 0.0))
        return;
    const double d = bValueAxis ? m_dblMajorUnit : 360.0 / m_nCategoryCount;
    const CZaraSize pad = m_labelsFormat.GetContentPadding(TRUE);
    const double o = GetLabelsOffset();
    int k = 0;
    // The small margin below 360 stops a sum such as seven steps of 360/7, left just short by
    // rounding, from drawing another label over the first.
    for (double a = m_dblMinDisplayedValue; 360.0 - 1.0 / 8388608.0 > a && k < kMaxWalkSteps; a += d, k++) {
        // Categories are labelled from 1, unlike the zero-based index ValueFromPoint returns.
        const double dblLabel = bValueAxis ? a : k + 1.0;
        const double dblSavedAngle = m_labelsFormat.m_textFormat.GetDrawingAngle();
        // The shared text format is changed before measuring and drawing, so both see this label's
        // angle; it is restored below before the next pass saves it again.
        if (m_bRotatedLabels && GetLabelAngle(a) != dblSavedAngle)
            m_labelsFormat.m_textFormat.SetDrawingAngle(GetLabelAngle(a));
        CString strText;
        GetDisplayedLabel(dblLabel, strText);
        const CZaraSize size = pGM->GetTextSize(strText, m_labelsFormat.m_textFormat);
        // Label centres follow an ellipse, because text is wider than high. With radius 100, text
        // 40 by 12, padding 2 and offset 5, rx is 127 and ry 113; the near edge is then 7 away
        // from the circle both at the side and at the top.
        const double rx = size.cx / 2.0 + r + pad.cx + o;
        const double ry = r + size.cy / 2.0 + pad.cy + o;
        const double ar = a * kPolarXPi / 180.0;
        const CZaraPoint lc(c.x + std::sin(ar) * rx, c.y - std::cos(ar) * ry);
        const CZaraRect rectLabel(lc.x - size.cx / 2.0, lc.y - size.cy / 2.0, lc.x + size.cx / 2.0,
                                  lc.y + size.cy / 2.0);
        m_pChart->OnDrawAxisLabel(pGM, dblLabel, strText, this, rectLabel, m_rectLabels, rectDiagram);
        if (m_bRotatedLabels && m_labelsFormat.m_textFormat.GetDrawingAngle() != dblSavedAngle)
            m_labelsFormat.m_textFormat.SetDrawingAngle(dblSavedAngle);
    }
}

CZaraRect CZaraChartAxisPolarX::GetPlotAreaRect() const
{
    CZaraRect rect;
    if (const CZaraChartAxisPolarY* pY = GetRadialAxis())
        rect = pY->GetPlotAreaRect();
    else if (m_pChart != NULL)
        m_pChart->OnGetPlotAreaRect(rect);
    return rect;
}

CZaraRect CZaraChartAxisPolarX::GetPlotAreaRects(CArray<CZaraRect, const CZaraRect&>& arRects) const
{
    const CZaraRect rect = GetPlotAreaRect();
    // Appends without emptying the array, so what the caller has already collected stays.
    arRects.Add(rect);
    return rect;
}
