/*
 * Turns a grid of data points into a coloured surface: each grid cell becomes two triangles, and
 * each triangle is cut into pieces by height bands that have their own brushes.
 * CalcScreenPositions places the points and band bounds in model space and calls BuildTriangles,
 * which hands the triangles to SplitTriangle and CleanUpPiece one by one. Colours take a separate
 * path, from UpdateShapes3D through BuildLevelBrushes to AssignLevelBrushes, so a colour change
 * needs no new geometry. Triangles borrow their pieces and points from the series' stores and
 * their brushes from its brush arrays, so pieces must get new brush pointers after the brushes are
 * rebuilt and before they are drawn.
 */
#include "CZaraChartSurfaceSeries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartColorTheme.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartVisualObject.h"
#include "ZaraChartGlobals.h"
#include "ZaraColorMath.h"
#include "ZaraGeometryMath.h"
#include "ZaraNumberFormat.h"

IMPLEMENT_DYNCREATE(CZaraChartSurfaceSeries, CZaraChartSeries)

namespace {

const double kSamePoint = 4.76837158203125e-07;  // 2^-21
const int kMaxPiecePoints = 10;
// Some 360 KB of triangles a block.
const int kTrianglesPerBlock = 1024;
// A piece's frame sides are bits of a 16-bit mask.
static_assert(kMaxPiecePoints <= 16, "a piece's sides fit its frame mask");
// A piece's points before the clean-up: the piece below's top, three corners
// and two points on each edge.
const int kMaxRawPoints = 16;

int ClampLevel(double dblBand, int nLevels)
{
    // A band outside the range (or not a number) goes to the nearest end.
    if (!(dblBand > 0.0))
        return 0;
    // The comparison comes before the cast, so a huge band number cannot overflow the int. With 16
    // levels a value at the very top of the range gives 16.0 and lands in band 15, the last one.
    if (dblBand >= nLevels - 1)
        return nLevels - 1;
    return static_cast<int>(dblBand);
}

CZaraPoint Interpolate(const CZaraPoint& a, const CZaraPoint& b, double dblHeight)
{
    // The ends must differ in height, or this divides by zero; SplitTriangle handles edges that
    // lie level on a bound by themselves. With a.y = 0, b.y = 4 and a height of 1, t is 0.25. The
    // result takes dblHeight itself as its y, so no rounding moves it off the bound.
    const double t = (dblHeight - a.y) / (b.y - a.y);
    return CZaraPoint(a.x + (b.x - a.x) * t, dblHeight, a.z + (b.z - a.z) * t);
}

CZaraColor ColorOfHls(double dblHue, double dblLightness, double dblSaturation)
{
    return CZaraColor(zara::HlsToColor(dblHue, dblLightness, dblSaturation), 1.0);
}

}  // namespace

CZaraChartSurfaceSeries::CZaraChartSurfaceSeries()
{
    CommonInit();
}

CZaraChartSurfaceSeries::CZaraChartSurfaceSeries(CZaraChartVisualObject* pChart)
    : CZaraChartSeries(pChart, zara::chart::CATEGORY_SURFACE, 0)
{
    CommonInit();
}

CZaraChartSurfaceSeries::~CZaraChartSurfaceSeries()
{
    // The brush arrays hold plain pointers, so their brushes have to be deleted by hand before the
    // arrays go.
    RemoveLevelBrushes();
    RemoveAllTriangles();
}

void CZaraChartSurfaceSeries::CommonInit()
{
    m_strLevelFormat = _T("%.2G");
    // -1 means that the row length is not known yet; AddDataPoint works it out from the X values.
    m_nRowLength = -1;
    // Starts at 0 so that SetLevelCount at the end sees a change. If 16 were already stored here,
    // it would return early and UpdateShapes3D would not be called.
    m_nLevels = 0;
    m_nColorMode = SurfaceColorsPalette;
    m_bLegendShowsRange = FALSE;
    m_nFillMode = SurfaceFillByLevel;
    m_nFrameStyle = SurfaceFrameGrid;
    m_bNoFill = FALSE;
    m_dblFlatLevel = 0.0;
    m_bFlat = FALSE;
    m_dblOpacity = 1.0;
    m_bLineOpacity = FALSE;
    m_nLevelRangeMode = SurfaceRangeAxis;
    m_dblRangeMin = 0.0;
    m_dblRangeMax = 0.0;
    m_bLegendKeyNoBorder = TRUE;
    SetLevelCount(16);
}

int CZaraChartSurfaceSeries::AddDataPoint(CZaraChartDataPoint* pDataPoint)
{
    const int nIndex = CZaraChartSeries::AddDataPoint(pDataPoint);
    if (nIndex < 0 || m_nRowLength != -1 || pDataPoint == NULL)
        return nIndex;
    const CZaraChartValue xMax = GetMaxValue(CZaraChartValue::COMPONENT_X);
    const CZaraChartValue x = pDataPoint->GetComponentValue(CZaraChartValue::COMPONENT_X);
    // The first point whose X falls back below the largest X so far starts the second row. With X
    // values 0, 1, 2, 0 the fourth point finds a maximum of 2 above its own 0, and the row length
    // becomes 4 - 1 = 3. Points therefore have to come row by row with X rising inside the first
    // row. Once set, the length is not looked for again here.
    if (!xMax.IsEmpty() && !x.IsEmpty() && xMax.GetValue() > x.GetValue())
        m_nRowLength = GetDataPointCount() - 1;
    return nIndex;
}

void CZaraChartSurfaceSeries::AddDataPointsCompact(const CArray<double, double>& arY,
                                                   const CArray<double, double>* pX,
                                                   const CArray<double, double>* pSize, BOOL /*bRecalc*/)
{
    // The points go through AddDataPoint one at a time, because that is where the row length is
    // found.
    for (INT_PTR i = 0; i < arY.GetSize(); i++)
        AddDataPoint(NewArrayDataPoint(arY, pX, pSize, i));
}

void CZaraChartSurfaceSeries::SetLevelCount(int nLevels)
{
    // At least one level is kept because the band height is a division by m_nLevels.
    nLevels = std::min(256, std::max(1, nLevels));
    if (nLevels == m_nLevels)
        return;
    m_nLevels = nLevels;
    UpdateShapes3D();
}

// --- Levels ----------------------------------------------------------------

void CZaraChartSurfaceSeries::GetLevelRange(double& dblMin, double& dblMax) const
{
    // The data range is the starting point and also the fallback: in axis mode without a Y axis
    // these two values stay.
    dblMin = GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue();
    dblMax = GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue();
    if (m_nLevelRangeMode == SurfaceRangeAxis) {
        const CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y);
        if (pY != NULL) {
            dblMin = pY->GetMinDisplayedValue();
            dblMax = pY->GetMaxDisplayedValue();
        }
    } else if (m_nLevelRangeMode == SurfaceRangeCustom) {
        dblMin = m_dblRangeMin;
        dblMax = m_dblRangeMax;
    }
}

int CZaraChartSurfaceSeries::GetDataPointLevel(int nIndex) const
{
    const CZaraChartValue v = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y);
    double dblMin = 0.0, dblMax = 0.0;
    GetLevelRange(dblMin, dblMax);
    // An empty range has no levels to find (and would divide by zero).
    if (v.IsEmpty() || !(dblMax - dblMin != 0.0))
        return -1;
    // Not clamped to the bands: with a range of 0 to 80 and 16 levels, 40 gives level 8 and the
    // maximum 80 gives level 16, one past the last band. BuildLevelBrushes makes one brush more
    // than there are levels to cover that case.
    const double dblLevel = (v.GetValue() - dblMin) / (dblMax - dblMin) * m_nLevels;
    // A cast to int is undefined for values that do not fit, so they count as having no level.
    if (!std::isfinite(dblLevel) || std::fabs(dblLevel) > INT_MAX)
        return -1;
    return static_cast<int>(dblLevel);
}

void CZaraChartSurfaceSeries::GetLevelLabel(int nLevel, CString& strText) const
{
    const INT_PTR nBrushes = m_arLevelFillBrushes.GetSize();
    // There is one brush more than there are bands, so a single brush means no band, and the step
    // below would divide by zero. The caller's text is left as it was.
    if (nBrushes == 1)
        return;
    double dblMin = 0.0, dblMax = 0.0;
    GetLevelRange(dblMin, dblMax);
    const double dblStep = (dblMax - dblMin) / static_cast<double>(nBrushes - 1);
    double dblLow = dblMin + nLevel * dblStep;
    double dblHigh = dblLow + dblStep;
    // A bound that is only rounding noise next to the step reads 0.
    if (std::fabs(dblLow) < 1.0 || std::fabs(dblHigh) < 1.0) {
        // Magnitudes are compared by their base 10 logarithms. With a step of 0.1 the step's
        // figure is 1; a low bound of 1e-17 has 17, which is more than 2 away, so it becomes 0,
        // while a high bound of 0.1 has 1 and stays. A bound of exactly 0 gives infinity and is
        // set to 0 again.
        const double lgStep = std::fabs(std::log10(std::fabs(dblStep)));
        if (std::fabs(std::fabs(std::log10(std::fabs(dblLow))) - lgStep) > 2.0)
            dblLow = 0.0;
        if (std::fabs(std::fabs(std::log10(std::fabs(dblHigh))) - lgStep) > 2.0)
            dblHigh = 0.0;
    }
    // The format is a public field: one that would read anything but the one
    // double gives way to the default.
    const CString strLevelFormat =
        zara::IsAtMostOneDoubleFormat(m_strLevelFormat) ? m_strLevelFormat : CString(_T("%.2G"));
    if (m_bLegendShowsRange) {
        CString strFormat;
        // The level format is pasted in twice to make the real format: "%.2G" becomes "%.2G -
        // %.2G", which then takes both bounds. This is why the format may read at most one double.
        strFormat.Format(_T("%s - %s"), static_cast<LPCTSTR>(strLevelFormat), static_cast<LPCTSTR>(strLevelFormat));
        strText.Format(strFormat, dblLow, dblHigh);
    } else {
        strText.Format(strLevelFormat, dblLow);
    }
}

// --- Legend entries ----------------------------------------------------------

int CZaraChartSurfaceSeries::GetLegendEntryCount() const
{
    if (m_pChart != NULL && m_pChart->GetChartCategory() == zara::chart::CATEGORY_SURFACE &&
        m_pChart->m_showSurfaceLevels)
        return static_cast<int>(m_arLegendLabels.GetSize());
    return 1;
}

void CZaraChartSurfaceSeries::RemoveAllLegendEntries()
{
    m_arLegendKeyRects.RemoveAll();
    m_arLegendLabelRects.RemoveAll();
    m_arLegendLabels.RemoveAll();
}

void CZaraChartSurfaceSeries::AddLegendEntry(const CZaraRect& rectKey, const CZaraRect& rectLabel,
                                             const CString& strLabel)
{
    // The three arrays are parallel and grow together, so an index checked against one of them
    // holds for the others.
    m_arLegendKeyRects.Add(rectKey);
    m_arLegendLabelRects.Add(rectLabel);
    m_arLegendLabels.Add(strLabel);
}

void CZaraChartSurfaceSeries::GetLegendEntryRects(int nIndex, CZaraRect& rectKey, CZaraRect& rectLabel) const
{
    // An index out of range leaves the caller's rectangles unchanged.
    if (nIndex < 0 || nIndex >= m_arLegendKeyRects.GetSize())
        return;
    rectKey = m_arLegendKeyRects[nIndex];
    rectLabel = m_arLegendLabelRects[nIndex];
}

void CZaraChartSurfaceSeries::SetLegendEntryRects(int nIndex, const CZaraRect& rectKey, const CZaraRect& rectLabel)
{
    if (nIndex < 0 || nIndex >= m_arLegendKeyRects.GetSize())
        return;
    m_arLegendKeyRects[nIndex] = rectKey;
    m_arLegendLabelRects[nIndex] = rectLabel;
}

void CZaraChartSurfaceSeries::GetLegendEntryLabel(int nIndex, CString& strLabel) const
{
    if (nIndex >= 0 && nIndex < m_arLegendLabels.GetSize())
        strLabel = m_arLegendLabels[nIndex];
}

// --- Geometry ----------------------------------------------------------------

void CZaraChartSurfaceSeries::CalcScreenPositions(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/)
{
    CZaraChartAxis* pX = GetRelatedAxis(AXIS_X);
    CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y);
    CZaraChartAxis* pZ = GetRelatedAxis(AXIS_Z);
    // Without the three axes and a 3D diagram there is no model space to place points in, so the
    // earlier positions and triangles stay as they are.
    if (pX == NULL || pY == NULL || pZ == NULL || m_pChart == NULL || m_pChart->GetDiagram3D() == NULL)
        return;
    for (int i = 0; i < GetDataPointCount(); i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        if (pPoint->m_arComponentValues.IsAllEmpty()) {
            pPoint->m_arScreenPoints.RemoveAll();
            continue;
        }
        // The first entry is the point's place in model space, before any rotation or projection,
        // and BuildTriangles reads it from there. The second is only reset to a default point.
        pPoint->m_arScreenPoints.SetSize(2);
        pPoint->m_arScreenPoints[0] =
            CZaraPoint(pX->PointFromValue(pPoint->GetComponentValue(CZaraChartValue::COMPONENT_X).GetValue(), TRUE),
                       pY->PointFromValue(pPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue(), TRUE),
                       pZ->PointFromValue(pPoint->GetComponentValue(CZaraChartValue::COMPONENT_Z).GetValue(), TRUE));
        pPoint->m_arScreenPoints[1] = CZaraPoint();
    }
    double dblMin = 0.0, dblMax = 0.0;
    GetLevelRange(dblMin, dblMax);
    // N levels need N + 1 bounds. With a range of 0 to 80 and 16 levels, bound 8 belongs to the
    // value 40. The bounds are kept as axis positions, the same units as the y of the points, so
    // SplitTriangle can compare the two directly.
    m_arLevelBounds.RemoveAll();
    m_arLevelBounds.SetSize(m_nLevels + 1);
    for (int j = 0; j <= m_nLevels; j++)
        m_arLevelBounds[j] = pY->PointFromValue(dblMin + j * (dblMax - dblMin) / m_nLevels, TRUE);
    BuildTriangles((m_arLevelBounds[m_nLevels] - m_arLevelBounds[0]) / m_nLevels);
}

void CZaraChartSurfaceSeries::RemoveAllTriangles()
{
    // The array holds bare pointers into the blocks, and the triangles' runs point into the two
    // stores, so the users go before the storage they use.
    m_arTriangles.RemoveAll();
    m_triangleBlocks.clear();
    m_levelStore.Release();
    m_pointStore.Release();
}

void CZaraChartSurfaceSeries::BuildTriangles(double dblStep)
{
    const int nCount = GetDataPointCount();
    // The division drops an unfinished last row: 11 points in rows of 4 give 2 full rows, and so 3
    // * 1 = 3 cells and 6 triangles.
    const int nRows = m_nRowLength > 0 ? nCount / m_nRowLength : 0;
    const int nCells = (m_nRowLength - 1) * (nRows - 1);
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    if (m_nRowLength == -1 || nCells < 1 || pDiagram == NULL || m_arLevelBounds.GetSize() < m_nLevels + 1) {
        RemoveAllTriangles();
        // With the inputs emptied, the next build cannot mistake the removed triangles for up to
        // date ones.
        m_arTriangleInputs.clear();
        return;
    }
    const CZaraPoint ptCenter = pDiagram->GetPlotRect().CenterPoint();
    const double dblDepthScale = pDiagram->GetDepthScale();
    double dblFlat = 0.0;
    if (CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y))
        dblFlat = pY->PointFromValue(m_dblFlatLevel, TRUE);
    dblFlat = std::min(1.0, std::max(-0.985, dblFlat));
    // Each point's place and whether it has one, read once: the inputs and
    // every triangle at the point (up to six) take them from here.
    m_arPointModel.resize(static_cast<size_t>(nCount));
    m_arPointHidden.resize(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; i++) {
        const unsigned char bHidden = IsDataPointHidden(i) ? 1 : 0;
        m_arPointHidden[static_cast<size_t>(i)] = bHidden;
        if (!bHidden)
            m_arPointModel[static_cast<size_t>(i)] = GetDataPointScreenPoint(i, 0);
    }
    // The row is long (four numbers a point): its buffer is kept, as a block
    // that size would be mapped and unmapped on every redraw.
    std::vector<double>& arInputs = m_arInputsScratch;
    arInputs.clear();
    TriangleInputs(arInputs, dblStep, *pDiagram, dblDepthScale, ptCenter, dblFlat);
    // The inputs are compared exactly, number by number; when nothing has changed, the triangles
    // of the last build are still right. The count is tested too, because the triangles may have
    // been removed since. A NaN among the inputs equals nothing, so it leads to a new build.
    if (arInputs == m_arTriangleInputs && m_arTriangles.GetSize() == 2 * nCells) {
        // The brushes may have been made anew since.
        if (!m_bLevelBrushesAssigned)
            AssignLevelBrushes();
        return;
    }
    static unsigned long long s_nBuilds = 0;
    // The counter is shared by the series of this class, so two builds have different numbers even
    // when they belong to different series.
    m_nTrianglesBuilt = ++s_nBuilds;
    // The swap keeps both buffers: the new inputs are remembered, and the old row becomes the
    // scratch space of the next call.
    m_arTriangleInputs.swap(arInputs);
    // The triangles of the last build are made anew in place, their pieces
    // in the storage the last build used.
    m_levelStore.Rewind();
    m_pointStore.Rewind();
    if (m_arTriangles.GetSize() != 2 * nCells) {
        m_arTriangles.RemoveAll();
        m_triangleBlocks.clear();
        m_arTriangles.SetSize(2 * nCells);
        // For 3000 triangles this makes blocks of 1024, 1024 and 952. Adding a block does not move
        // the triangles in earlier blocks, so the pointers in m_arTriangles stay good. When the
        // count is unchanged the blocks are used again as they are.
        for (int t = 0; t < 2 * nCells; t += kTrianglesPerBlock) {
            const int n = std::min(kTrianglesPerBlock, 2 * nCells - t);
            m_triangleBlocks.emplace_back(new CZaraChartSurfaceTriangle[static_cast<size_t>(n)]);
            for (int k = 0; k < n; k++)
                m_arTriangles[t + k] = &m_triangleBlocks.back()[static_cast<size_t>(k)];
        }
    }

    // Each point's place in view and on screen, once.
    m_arPointView.resize(static_cast<size_t>(nCount));
    m_arPointScreen.resize(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; i++) {
        if (m_arPointHidden[static_cast<size_t>(i)])
            continue;
        const CZaraPoint& pt = m_arPointModel[static_cast<size_t>(i)];
        CZaraPoint v = m_bFlat ? CZaraPoint(pt.x, dblFlat, pt.z) : pt;
        pDiagram->TransformPoint(v, dblDepthScale, ptCenter, FALSE);
        // The view place has to be stored before the next call, which turns the same variable into
        // its screen place.
        m_arPointView[static_cast<size_t>(i)] = v;
        pDiagram->DiagramToScreen(v, ptCenter);
        m_arPointScreen[static_cast<size_t>(i)] = v;
    }

    int t = 0;
    for (int r = 0; r + 1 < nRows; r++) {
        for (int c = 0; c + 1 < m_nRowLength; c++, t += 2) {
            const int i = r * m_nRowLength + c;
            const int j = (r + 1) * m_nRowLength + c;
            // The two triangles share the diagonal from i to j + 1. With rows of 4, the cell at
            // row 0 and column 1 has i = 1 and j = 5 and gives the corners 1, 6, 5 and 1, 2, 6.
            // Both run round in the same direction, and SplitTriangle needs that to tell front
            // from back.
            const int corners[2][3] = {{i, j + 1, j}, {i, i + 1, j + 1}};
            for (int k = 0; k < 2; k++) {
                CZaraChartSurfaceTriangle* pTriangle = m_arTriangles[t + k];
                pTriangle->Reset();
                pTriangle->m_bFirstOfCell = k == 0;
                pTriangle->m_nIndex = t + k;
                pTriangle->m_nDataPoint = i;
                CZaraPoint view[3], screen[3];
                for (int n = 0; n < 3 && !pTriangle->m_bEmpty; n++) {
                    // A hole in the point array has no place: the triangle is left out.
                    const int nPoint = corners[k][n];
                    if (m_arPointHidden[static_cast<size_t>(nPoint)]) {
                        pTriangle->m_bEmpty = TRUE;
                    } else {
                        pTriangle->m_ptCorners[n] = m_arPointModel[static_cast<size_t>(nPoint)];
                        view[n] = m_arPointView[static_cast<size_t>(nPoint)];
                        screen[n] = m_arPointScreen[static_cast<size_t>(nPoint)];
                    }
                }
                SplitTriangle(*pTriangle, dblStep, *pDiagram, dblDepthScale, ptCenter, dblFlat, view, screen);
            }
            CZaraChartSurfaceTriangle* pFirst = m_arTriangles[t];
            CZaraChartSurfaceTriangle* pSecond = m_arTriangles[t + 1];
            // One colour for the whole cell: the second triangle takes the band of the first. In
            // this mode a triangle has a single piece, so entry 0 is all of it. This has to come
            // before AssignLevelBrushes, which picks the brushes by band number.
            if (m_nFillMode == SurfaceFillByCell && !pFirst->m_bEmpty && !pSecond->m_bEmpty &&
                pFirst->m_arLevels.GetSize() > 0 && pSecond->m_arLevels.GetSize() > 0)
                pSecond->m_arLevels[0].m_nLevel = pFirst->m_arLevels[0].m_nLevel;
        }
    }
    AssignLevelBrushes();
}

void CZaraChartSurfaceSeries::TriangleInputs(std::vector<double>& arInputs, double dblStep,
                                             const CZaraChartDiagram3D& diagram, double dblDepthScale,
                                             const CZaraPoint& ptCenter, double dblFlat) const
{
    // Lists the numbers the triangles are made from, in a fixed order, for BuildTriangles to
    // compare with the last build. Something new that SplitTriangle or CleanUpPiece depends on has
    // to be added here too, or a change of it would leave the old triangles in place. Colours are
    // left out because AssignLevelBrushes renews them without a build.
    const int nCount = GetDataPointCount();
    arInputs.reserve(static_cast<size_t>(nCount) * 4 + 64);
    const auto add = [&](const CZaraPoint& pt) {
        arInputs.push_back(pt.x);
        arInputs.push_back(pt.y);
        arInputs.push_back(pt.z);
    };
    for (double v : {static_cast<double>(nCount), static_cast<double>(m_nRowLength), static_cast<double>(m_nLevels),
                     static_cast<double>(m_nFillMode), static_cast<double>(m_bFlat), dblFlat, dblStep, dblDepthScale,
                     static_cast<double>(diagram.m_bLighting)})
        arInputs.push_back(v);
    add(ptCenter);
    for (INT_PTR j = 0; j < m_arLevelBounds.GetSize(); j++)
        arInputs.push_back(m_arLevelBounds[j]);
    // The projection, by where it takes the corners and the centre of a cube:
    // any change of angle, perspective, scale or scroll moves some of them.
    for (int k = 0; k < 9; k++) {
        // The bits of k choose the signs: k = 5 gives x = 1, y = -1, z = 1. The ninth round takes
        // the centre.
        CZaraPoint pt = k == 8 ? CZaraPoint() : CZaraPoint(k & 1 ? 1.0 : -1.0, k & 2 ? 1.0 : -1.0, k & 4 ? 1.0 : -1.0);
        diagram.TransformPoint(pt, dblDepthScale, ptCenter, FALSE);
        add(pt);
        diagram.DiagramToScreen(pt, ptCenter);
        add(pt);
    }
    for (int i = 0; i < nCount; i++) {
        // A hidden point adds its flag alone, as its stored place may be left from an earlier
        // build and must not count as a change.
        if (m_arPointHidden[static_cast<size_t>(i)]) {
            arInputs.push_back(1.0);
            continue;
        }
        arInputs.push_back(0.0);
        add(m_arPointModel[static_cast<size_t>(i)]);
    }
}

void CZaraChartSurfaceSeries::SplitTriangle(CZaraChartSurfaceTriangle& tri, double dblStep,
                                            const CZaraChartDiagram3D& diagram, double dblDepthScale,
                                            const CZaraPoint& ptCenter, double dblFlatHeight,
                                            const CZaraPoint* pCornerView, const CZaraPoint* pCornerScreen)
{
    if (tri.m_bEmpty) {
        tri.m_arLevels.RemoveAll();
        return;
    }
    const CZaraPoint* c = tri.m_ptCorners;
    // In the other fill modes both ends stay at the height of corner 0, so the triangle keeps to
    // one band. Corner 0 is the cell's own data point in both triangles.
    double yMin = c[0].y, yMax = c[0].y;
    if (m_nFillMode == SurfaceFillByLevel) {
        yMin = std::min(c[0].y, std::min(c[1].y, c[2].y));
        yMax = std::max(c[0].y, std::max(c[1].y, c[2].y));
    }
    const double b0 = m_arLevelBounds[0];
    // A range of zero width has a single band.
    const int P = dblStep != 0.0 ? ClampLevel(std::trunc((yMin - b0) / dblStep), m_nLevels) : 0;
    const int Q = dblStep != 0.0 ? ClampLevel(std::trunc((yMax - b0) / dblStep), m_nLevels) : 0;

    // Fills in the corners' places in view and on the screen, and from the view places the bounds
    // and depth range. Places the caller has already worked out are used as they are; without them
    // they are calculated here from the corners passed in.
    const auto takeCorners = [&](const CZaraPoint* corners) {
        tri.m_dblMinZ = DBL_MAX;
        tri.m_dblMaxZ = -DBL_MAX;
        tri.m_rectBounds = CZaraRect(DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX);
        for (int n = 0; n < 3; n++) {
            CZaraPoint v = corners[n];
            CZaraPoint s;
            if (pCornerView != NULL && pCornerScreen != NULL) {
                v = pCornerView[n];
                s = pCornerScreen[n];
            } else {
                diagram.TransformPoint(v, dblDepthScale, ptCenter, FALSE);
                s = v;
                diagram.DiagramToScreen(s, ptCenter);
            }
            tri.m_ptRotated[n] = v;
            tri.m_ptScreen[n] = s;
            tri.m_rectBounds.left = std::min(tri.m_rectBounds.left, v.x);
            tri.m_rectBounds.right = std::max(tri.m_rectBounds.right, v.x);
            tri.m_rectBounds.top = std::min(tri.m_rectBounds.top, v.y);
            tri.m_rectBounds.bottom = std::max(tri.m_rectBounds.bottom, v.y);
            tri.m_dblMinZ = std::min(tri.m_dblMinZ, v.z);
            tri.m_dblMaxZ = std::max(tri.m_dblMaxZ, v.z);
        }
    };
    if (!m_bFlat) {
        takeCorners(c);
    } else {
        // Only the drawn places are flattened. The cuts below still use the real heights in c, so
        // a flat surface shows the bands of the heights it came from.
        const CZaraPoint flat[3] = {CZaraPoint(c[0].x, dblFlatHeight, c[0].z), CZaraPoint(c[1].x, dblFlatHeight, c[1].z),
                                    CZaraPoint(c[2].x, dblFlatHeight, c[2].z)};
        takeCorners(flat);
    }

    // The pieces and their points are taken from the series' storage: a
    // large surface has hundreds of thousands, and a heap block for each
    // cost more than their geometry.
    const int nPieces = P != Q && m_nFillMode == SurfaceFillByLevel ? Q - P + 1 : 1;
    tri.m_arLevels.Attach(m_levelStore.Take(static_cast<size_t>(nPieces)), nPieces);
    CZaraPoint raw[kMaxRawPoints];
    CZaraPoint top[kMaxRawPoints];
    // Which corner each point is, or -1 for a point on an edge.
    int rawCorner[kMaxRawPoints];
    int topCorner[kMaxRawPoints];
    int nTop = 0;
    // The pieces are made from the lowest band upwards, because each one starts from the points
    // where the one below it ended.
    for (int k = P; k < P + nPieces; k++) {
        CZaraChartSurfaceLevel& piece = tri.m_arLevels[k - P];
        int nRaw = 0;
        const auto add = [&](CZaraPoint* pTo, int& n, const CZaraPoint& pt, int nCorner) {
            if (n < kMaxRawPoints) {
                (pTo == raw ? rawCorner : topCorner)[n] = nCorner;
                pTo[n++] = pt;
            }
        };
        if (nPieces == 1) {
            piece.m_nLevel = P;
            for (int n = 0; n < 3; n++)
                add(raw, nRaw, c[n], n);
            nTop = 0;
        } else {
            piece.m_nLevel = k;
            const double dblUpper = m_arLevelBounds[k] + dblStep;
            // Worked out with the same expression as the upper bound of the band below, so both
            // bands compare with the very same number. A slightly different value could lose a
            // corner between them or give it to both.
            const double dblLower = k > 0 ? m_arLevelBounds[k - 1] + dblStep : b0;
            // The lowest piece has no lower test, so corners below the whole range stay in it.
            if (k == P) {
                for (int n = 0; n < 3; n++) {
                    if (c[n].y < dblUpper)
                        add(raw, nRaw, c[n], n);
                }
            } else {
                // Starting from the stored top points makes neighbouring pieces share their
                // border, so no gap opens between two colours.
                for (int n = 0; n < nTop; n++)
                    add(raw, nRaw, top[n], topCorner[n]);
                for (int n = 0; n < 3; n++) {
                    // Both tests are strict: a corner lying exactly on the lower bound has already
                    // come in with the top points, and one on the upper bound comes in through its
                    // edges below.
                    if (c[n].y > dblLower && c[n].y < dblUpper)
                        add(raw, nRaw, c[n], n);
                }
            }
            nTop = 0;
            for (int n = 0; n < 3; n++) {
                const CZaraPoint& a = c[n];
                const CZaraPoint& b = c[(n + 1) % 3];
                // An edge wholly above or below the bound does not meet it. An edge that touches
                // it with one end passes on, so that corner can come in twice from its two edges;
                // CleanUpPiece drops the repeat.
                if ((a.y > dblUpper && b.y > dblUpper) || (a.y < dblUpper && b.y < dblUpper))
                    continue;
                // A level edge on the bound is taken whole by its two ends, since Interpolate
                // would divide by a height difference of zero.
                if (a.y == dblUpper && b.y == dblUpper) {
                    add(raw, nRaw, a, n);
                    add(raw, nRaw, b, (n + 1) % 3);
                    add(top, nTop, a, n);
                    add(top, nTop, b, (n + 1) % 3);
                } else {
                    const CZaraPoint pt = Interpolate(a, b, dblUpper);
                    add(raw, nRaw, pt, -1);
                    add(top, nTop, pt, -1);
                }
            }
        }
        // The local array is overwritten in the next round and ends with the call, so the points
        // are copied to the store before the piece refers to them.
        CZaraPoint* pTop = m_pointStore.Take(static_cast<size_t>(nTop));
        std::copy(top, top + nTop, pTop);
        piece.m_arTopPoints.Attach(pTop, nTop);
        CleanUpPiece(piece, raw, nRaw, diagram, dblDepthScale, ptCenter, dblFlatHeight, rawCorner, tri.m_ptScreen);
    }

    zara::GetPlaneCoefficients(tri.m_plane, tri.m_ptRotated[0], tri.m_ptRotated[1], tri.m_ptRotated[2]);
    // The sign of the plane's third coefficient in view tells which side is seen. It depends on
    // the corner order chosen in BuildTriangles. The small margin lets a triangle seen edge-on
    // count as front in spite of rounding.
    tri.m_bBack = tri.m_plane[2] < -2.220446e-16;
    if (diagram.m_bLighting) {
        const CZaraPoint* s = tri.m_ptScreen;
        // A back triangle gives its corners in reverse, which turns its normal round, so the
        // screen planes of front and back triangles face the same way.
        if (tri.m_bBack)
            zara::GetPlaneEquation(tri.m_planeScreen, s[2], s[1], s[0]);
        else
            zara::GetPlaneEquation(tri.m_planeScreen, s[0], s[1], s[2]);
    }
    tri.CalcEdgeLines();
}

void CZaraChartSurfaceSeries::CleanUpPiece(CZaraChartSurfaceLevel& piece, const CZaraPoint* pRaw, int nRaw,
                                           const CZaraChartDiagram3D& diagram, double dblDepthScale,
                                           const CZaraPoint& ptCenter, double dblFlatHeight, const int* pRawCorner,
                                           const CZaraPoint* pCornerScreen)
{
    // Turns the raw points of a piece into its polygon on the screen: each point is placed,
    // repeats are dropped, the rest is put in drawing order and then stored. The scratch array
    // belongs to the series, so pieces have to be handled one at a time.
    int nCount = 0;
    for (int i = 0; i < nRaw; i++) {
        CZaraPoint pt = pRaw[i];
        // A corner takes the screen point worked out for its data point, so triangles that meet
        // there use exactly the same place. Points on an edge have no such entry and are projected
        // here.
        if (pRawCorner != NULL && pCornerScreen != NULL && pRawCorner[i] >= 0) {
            pt = pCornerScreen[pRawCorner[i]];
        } else {
            if (m_bFlat)
                pt.y = dblFlatHeight;
            diagram.TransformPoint(pt, dblDepthScale, ptCenter, TRUE);
        }
        BOOL bSame = FALSE;
        // Repeats come from corners on a bound and from top points shared with the band below. The
        // comparison allows a tiny difference, because the same place can be reached by different
        // calculations.
        for (int k = 0; k < nCount && !bSame; k++) {
            const CZaraPoint& q = m_ptScratch[k];
            bSame = std::fabs(q.x - pt.x) < kSamePoint && std::fabs(q.y - pt.y) < kSamePoint &&
                    std::fabs(q.z - pt.z) < kSamePoint;
        }
        if (!bSame && nCount < kMaxPiecePoints)
            m_ptScratch[nCount++] = pt;
    }
    // Three points make the same triangle in any order, but four or more come in as top points,
    // corners and edge points, which does not follow the outline. A piece of a triangle between
    // two level cuts is convex, so its mean lies inside and sorting by angle gives the outline.
    if (nCount > 3) {
        // Angular order round the centre of the points.
        CZaraPoint ptMean;
        for (int k = 0; k < nCount; k++)
            ptMean = ptMean + m_ptScratch[k];
        ptMean = ptMean / nCount;
        // Each point's angle once: the same comparisons, so the same order.
        std::pair<double, CZaraPoint> byAngle[kMaxPiecePoints];
        for (int k = 0; k < nCount; k++)
            byAngle[k] = {std::atan2(m_ptScratch[k].y - ptMean.y, m_ptScratch[k].x - ptMean.x), m_ptScratch[k]};
        std::sort(byAngle, byAngle + nCount, [](const std::pair<double, CZaraPoint>& a,
                                                 const std::pair<double, CZaraPoint>& b) { return a.first < b.first; });
        for (int k = 0; k < nCount; k++)
            m_ptScratch[k] = byAngle[k].second;
    }
    // A piece that is the whole triangle (most are) reads the corners' screen
    // points where they are: the same points, not another copy.
    if (nCount == 3 && nRaw == 3 && pRawCorner != NULL && pCornerScreen != NULL && pRawCorner[0] == 0 &&
        pRawCorner[1] == 1 && pRawCorner[2] == 2) {
        // The piece then points into its own triangle. That holds because triangles stay where
        // they are in their blocks; copying or moving one would leave its piece pointing at the
        // old corners.
        piece.m_arPoints.Attach(const_cast<CZaraPoint*>(pCornerScreen), 3);
        return;
    }
    CZaraPoint* pPoints = m_pointStore.Take(static_cast<size_t>(nCount));
    std::copy(m_ptScratch, m_ptScratch + nCount, pPoints);
    piece.m_arPoints.Attach(pPoints, nCount);
}

// --- Colours -----------------------------------------------------------------

void CZaraChartSurfaceSeries::RemoveLevelBrushes()
{
    // Until AssignLevelBrushes runs again, the pieces still hold pointers to the brushes deleted
    // here. The flag records that, and BuildTriangles assigns the brushes anew when it finds it
    // unset, even if the geometry has not changed.
    m_bLevelBrushesAssigned = FALSE;
    ++m_nLevelBrushGeneration;
    for (CArray<CZaraBrush*, CZaraBrush*>* pArray :
         {&m_arLevelFillBrushes, &m_arLevelLineBrushes, &m_arLevelBackFillBrushes, &m_arLevelBackLineBrushes}) {
        for (INT_PTR i = 0; i < pArray->GetSize(); i++)
            delete pArray->GetAt(i);
        pArray->RemoveAll();
    }
}

void CZaraChartSurfaceSeries::BuildLevelBrushes(const CArray<CZaraColor, const CZaraColor&>& arColors,
                                                double dblOpacity, BOOL bFill)
{
    const int L = m_nLevels;
    const int n = static_cast<int>(arColors.GetSize());
    // Custom colours are spread over the bands in the same way as the palette; the difference lies
    // in the list the caller passes.
    const int nMode = m_nColorMode == SurfaceColorsCustom ? SurfaceColorsPalette : m_nColorMode;
    m_bLevelBrushesAssigned = FALSE;
    ++m_nLevelBrushGeneration;
    CArray<CZaraBrush*, CZaraBrush*>& arBrushes = bFill ? m_arLevelFillBrushes : m_arLevelLineBrushes;
    CArray<CZaraBrush*, CZaraBrush*>& arBack = bFill ? m_arLevelBackFillBrushes : m_arLevelBackLineBrushes;
    double dblHue = 0.0, dblSaturation = 0.0, dblLightness = 0.0;
    // Only hue and saturation of the first colour are used in this mode; the lightness is replaced
    // by the band's place in the range.
    if (nMode == SurfaceColorsLightness && n > 0)
        zara::ColorToHls(arColors[0].ToColorRef(), dblHue, dblSaturation, dblLightness);
    // Runs to L inclusive, because GetDataPointLevel gives L for the maximum of the range.
    for (int i = 0; i <= L; i++) {
        CZaraBrush* pBrush = NULL;
        if (nMode == SurfaceColorsLightness) {
            if (n == 0)
                continue;
            // With 16 levels, band 4 has a lightness of 4 / 16 = 0.25 for the fill and half of
            // that, 0.125, for the lines, which keeps the lines darker than their band.
            const double dblLevel = static_cast<double>(i) / L;
            pBrush = new CZaraBrush(ColorOfHls(dblHue, bFill ? dblLevel : dblLevel * 0.5, dblSaturation), dblOpacity);
            pBrush->MakeLighter(0.1);
        } else if (nMode == SurfaceColorsSpectrum) {
            // A single level takes the first hue (the sweep would divide by zero).
            const double dblHue2 = L > 1 ? static_cast<double>(L - i - 1) / (L - 1) : 0.0;
            pBrush = new CZaraBrush(ColorOfHls(dblHue2, bFill ? 0.5 : 0.4, 0.75), dblOpacity);
        } else {
            if (n == 0)
                continue;
            if (n >= L) {
                // With exactly L colours the top bound (reached only by the
                // maximum) keeps the last colour, so that every band has a key.
                pBrush = new CZaraBrush(arColors[std::min(i, n - 1)], dblOpacity);
            } else {
                // Fewer colours than bands: each colour serves a group of d bands and is shaded
                // inside it. With 16 levels and 5 colours d is 3, and the last colour takes the 4
                // bands from 12 to 15. In the group of bands 3 to 5, band 3 is made darker once,
                // band 4 keeps the plain colour and band 5 is made lighter once.
                int d = L / n;
                const int b = std::min(i / d, n - 1);
                if (b == n - 1 && L - b * d > d)
                    d = L - b * d;
                const int j = i % d;
                const int h = d / 2;
                CZaraColor color = arColors[b];
                if (j < h) {
                    for (int k = 0; k < h - j; k++)
                        color.MakeDarker(0.1);
                } else if (j > h) {
                    for (int k = 0; k < d - j; k++)
                        color.MakeLighter(0.1);
                }
                pBrush = new CZaraBrush(color, dblOpacity);
            }
        }
        arBrushes.Add(pBrush);
        // Added in step with the front brush, so one index finds both. The arrays are appended to,
        // so they have to be emptied with RemoveLevelBrushes before a new set is built.
        CZaraBrush* pBack = new CZaraBrush(*pBrush);
        pBack->MakeDarker(0.25);
        arBack.Add(pBack);
    }
}

void CZaraChartSurfaceSeries::UpdateShapes3D()
{
    // The tests come before anything is removed, so when the series has no usable colours yet the
    // old brushes stay in place.
    DAROSeriesColorsRefs refs;
    if (CZaraChartSeries::GetColors(refs, -1) == NULL)
        return;
    const CZaraBrush* pFill = refs.m_pBrushes[DAROSeriesColors::FILL];
    const CZaraBrush* pLine = refs.m_pBrushes[DAROSeriesColors::OUTLINE];
    if (pFill == NULL || pLine == NULL || pFill->IsEmpty() || pLine->IsEmpty())
        return;
    // From here to AssignLevelBrushes at the end, the pieces' brush pointers are out of date, so
    // nothing that draws may be called in between.
    RemoveLevelBrushes();
    CArray<CZaraColor, const CZaraColor&> arFill;
    CArray<CZaraColor, const CZaraColor&> arLine;
    if (m_nColorMode == SurfaceColorsCustom && m_arCustomColors.GetSize() > 0) {
        for (INT_PTR i = 0; i < m_arCustomColors.GetSize(); i++) {
            CZaraColor color = m_arCustomColors[i];
            arFill.Add(color);
            color.MakeDarker(0.1);
            arLine.Add(color);
        }
    } else {
        CZaraChartColorTheme& theme = m_pChart->GetColors();
        for (int i = 0; i < 5; i++) {
            DAROSeriesColorsRefs set;
            theme.GetSeriesColors(set, i, 0);
            const CZaraBrush* pSetFill = set.m_pBrushes[DAROSeriesColors::FILL];
            const CZaraBrush* pSetLine = set.m_pBrushes[DAROSeriesColors::OUTLINE];
            // A missing brush still adds a default colour, so that the fill and line lists keep
            // the same length and position i stands for the same theme colour in both.
            arFill.Add(pSetFill != NULL ? pSetFill->GetColor() : CZaraColor());
            arLine.Add(pSetLine != NULL ? pSetLine->GetColor() : CZaraColor());
        }
    }
    BuildLevelBrushes(arFill, m_dblOpacity, TRUE);
    // The lines stay fully opaque unless m_bLineOpacity asks them to follow the fill.
    BuildLevelBrushes(arLine, m_bLineOpacity ? m_dblOpacity : 1.0, FALSE);
    AssignLevelBrushes();
}

void CZaraChartSurfaceSeries::AssignLevelBrushes()
{
    // The pieces borrow the brushes by band number, so this has to run after a change of the
    // brushes and also after a change of the pieces. The new generation number tells users of the
    // brushes that the assignment has changed.
    for (INT_PTR t = 0; t < m_arTriangles.GetSize(); t++) {
        CZaraChartSurfaceTriangle* pTriangle = m_arTriangles[t];
        for (INT_PTR i = 0; pTriangle != NULL && i < pTriangle->m_arLevels.GetSize(); i++) {
            CZaraChartSurfaceLevel& piece = pTriangle->m_arLevels[i];
            piece.m_pFillBrush = GetLevelFillBrush(piece.m_nLevel);
            piece.m_pLineBrush = GetLevelLineBrush(piece.m_nLevel);
            piece.m_pBackFillBrush = GetLevelBackFillBrush(piece.m_nLevel);
            piece.m_pBackLineBrush = GetLevelBackLineBrush(piece.m_nLevel);
        }
    }
    m_bLevelBrushesAssigned = TRUE;
    ++m_nLevelBrushGeneration;
}

DAROChartFormatSeries* CZaraChartSurfaceSeries::GetColors(DAROSeriesColorsRefs& refs, int nIndex)
{
    // -1 asks for the colours of the series as a whole, which has no level of its own.
    if (nIndex == -1)
        return CZaraChartSeries::GetColors(refs, -1);
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    const DAROChartFormatSeries* pOwn = pPoint != NULL ? pPoint->GetFormat() : NULL;
    // The level brushes tell the points apart; the rest is the theme's first colour.
    DAROChartFormatSeries* pFormat = GetColorsOfIndex(refs, nIndex, 0);
    if (pFormat == NULL)
        return NULL;
    const int nLevel = GetDataPointLevel(nIndex);
    const struct {
        int nPlace;
        const CZaraBrush* pOwnBrush;
        CZaraBrush* pLevelBrush;
    } places[] = {
        {DAROSeriesColors::FILL, pOwn != NULL ? &pOwn->m_elementFormat.m_brushes[0] : NULL, GetLevelFillBrush(nLevel)},
        {DAROSeriesColors::SHADE_DARKEST, pOwn != NULL ? &pOwn->m_elementFormat.m_brushes[3] : NULL,
         GetLevelBackFillBrush(nLevel)},
        {DAROSeriesColors::OUTLINE, pOwn != NULL ? &pOwn->m_elementFormat.Outline().m_brLine : NULL,
         GetLevelLineBrush(nLevel)},
    };
    // The point's own brush comes first, then the brush of its level, then the theme. A point with
    // its own fill but no line brush keeps that fill and takes the level's line. Where there is no
    // level brush, the colour already in refs stays.
    for (const auto& place : places) {
        if ((place.pOwnBrush == NULL || place.pOwnBrush->IsEmpty()) && place.pLevelBrush != NULL)
            refs.m_pBrushes[place.nPlace] = place.pLevelBrush;
    }
    return pFormat;
}
