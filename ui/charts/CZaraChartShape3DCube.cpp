/*
 * Turns a rectangle, a sloping segment or four corners into the eight model points of a box, with
 * the edges, side table and shading that go with them. The builders reduce their input to four
 * outline corners in one fixed order, and SetFrontOutline writes these at two depths, so one set
 * of index tables fits every box. Each constructor first calls Init, which makes the six sides
 * that drawing relies on. Draw works through those sides, and they come back to GetSideFormat for
 * brushes when they hold none.
 */
#include "CZaraChartShape3DCube.h"

#include "CZaraChartSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartShape3DCube, CZaraChartShape3D)

namespace {

// The tables every cube shares, made on first use.
struct CubeTables {
    CList<CZaraChartEdge3D, const CZaraChartEdge3D&> edges;
    CZaraMatrix sides;

    // The 10 is the list's allocation block, not a limit; the twelve edges just take a second
    // block.
    CubeTables() : edges(10)
    {
        // Four edges close the outline at z0 (points 0 to 3), four the one at z1 (points 4 to 7),
        // and the rest join corner i to i + 4.
        static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                          {6, 7}, {7, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
        for (const auto& e : kEdges)
            edges.AddTail(CZaraChartEdge3D(e[0], e[1]));
        // The row number is the side index on which GetSideFormat and the walls choose, so rows
        // can't be reordered alone. Side 5 lies at z0 and side 0 at z1; across the depth, side 1
        // spans corners 0 and 3, side 2 corners 0 and 1, side 3 corners 2 and 3, side 4 corners 1
        // and 2.
        static const int kSides[6][4] = {{4, 5, 6, 7}, {0, 4, 7, 3}, {1, 5, 4, 0},
                                         {3, 7, 6, 2}, {2, 6, 5, 1}, {1, 0, 3, 2}};
        sides.SetSize(6, 4);
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 4; j++)
                sides[i][j] = kSides[i][j];
    }
};

const CubeTables& Tables()
{
    static const CubeTables tables;
    return tables;
}

}  // namespace

CZaraChartShape3DCube::CZaraChartShape3DCube()
{
    Init();
}

CZaraChartShape3DCube::CZaraChartShape3DCube(const CZaraRect& rect, double dblZCenter, double dblDepth)
{
    Init();
    SetPointsFromRect(rect, dblZCenter, dblDepth);
}

CZaraChartShape3DCube::CZaraChartShape3DCube(const CZaraPoint& ptStart, const CZaraPoint& ptEnd,
                                             double dblThickness, double dblZCenter, double dblDepth)
{
    Init();
    SetPointsFromLine(ptStart, ptEnd, dblThickness, dblZCenter, dblDepth);
}

CZaraChartShape3DCube::CZaraChartShape3DCube(const CZaraPoint& ptA, const CZaraPoint& ptB, const CZaraPoint& ptC,
                                             const CZaraPoint& ptD, double dblZCenter, double dblDepth)
{
    Init();
    SetPointsFromQuad(ptA, ptB, ptC, ptD, dblZCenter, dblDepth);
}

// Emptying the array first matters: assigning a side keeps the target's dependency list and drawn
// flag, so reused elements would carry both over.
void CZaraChartShape3DCube::Init()
{
    Tables();
    m_arSides.RemoveAll();
    m_arSides.SetSize(6);
    for (int i = 0; i < 6; i++)
        m_arSides[i] = CZaraChartSide3D(i, this);
    m_bSideColorA = FALSE;
    m_bSideColorB = FALSE;
}

// A source that is not a cube leaves the two colour flags as they were. The const_cast only
// satisfies the macro; the source is not changed.
void CZaraChartShape3DCube::CopyFrom(const CZaraChartShape3D& src)
{
    CZaraChartShape3D::CopyFrom(src);
    const CZaraChartShape3DCube* pCube = DYNAMIC_DOWNCAST(CZaraChartShape3DCube, const_cast<CZaraChartShape3D*>(&src));
    if (pCube != NULL) {
        m_bSideColorA = pCube->m_bSideColorA;
        m_bSideColorB = pCube->m_bSideColorB;
    }
}

const CList<CZaraChartEdge3D, const CZaraChartEdge3D&>& CZaraChartShape3DCube::GetEdges() const
{
    return Tables().edges;
}

const CZaraMatrix& CZaraChartShape3DCube::GetSideVertexTable() const
{
    return Tables().sides;
}

// A center of 0.5 and a depth of 3 give z0 = -1 and z1 = 2. Only the model points are replaced;
// view and screen points stay as they were.
void CZaraChartShape3DCube::SetFrontOutline(const CZaraPoint corners[4], double dblZCenter, double dblDepth)
{
    const double z0 = dblZCenter - dblDepth / 2.0;
    const double z1 = dblZCenter + dblDepth / 2.0;
    m_arModelPoints.RemoveAll();
    for (double z : {z0, z1})
        for (int i = 0; i < 4; i++)
            m_arModelPoints.Add(CZaraPoint(corners[i].x, corners[i].y, z));
}

void CZaraChartShape3DCube::SetPointsFromRect(const CZaraRect& rect, double dblZCenter, double dblDepth)
{
    // Only a negative depth asks for the default: a rectangle from x 2 to 5 then gets depth 3,
    // while 0 stays 0 and gives a flat box.
    if (dblDepth < 0.0)
        dblDepth = rect.right - rect.left;
    const CZaraPoint corners[4] = {CZaraPoint(rect.left, rect.top), CZaraPoint(rect.left, rect.bottom),
                                   CZaraPoint(rect.right, rect.bottom), CZaraPoint(rect.right, rect.top)};
    SetFrontOutline(corners, dblZCenter, dblDepth);
}

void CZaraChartShape3DCube::SetPointsFromLine(const CZaraPoint& ptStart, const CZaraPoint& ptEnd,
                                              double dblThickness, double dblZCenter, double dblDepth)
{
    if (dblDepth < 0.0)
        dblDepth = ptEnd.x - ptStart.x;
    // The thickness is measured along y, not across the ribbon. From (0, 1) to (4, 3) with
    // thickness 0.5 the left end spans y 0.75 to 1.25 and the right end 2.75 to 3.25.
    const double h = dblThickness / 2.0;
    const CZaraPoint corners[4] = {CZaraPoint(ptStart.x, ptStart.y + h), CZaraPoint(ptStart.x, ptStart.y - h),
                                   CZaraPoint(ptEnd.x, ptEnd.y - h), CZaraPoint(ptEnd.x, ptEnd.y + h)};
    SetFrontOutline(corners, dblZCenter, dblDepth);
}

void CZaraChartShape3DCube::SetPointsFromQuad(const CZaraPoint& ptA, const CZaraPoint& ptB, const CZaraPoint& ptC,
                                              const CZaraPoint& ptD, double dblZCenter, double dblDepth)
{
    if (dblDepth < 0.0)
        dblDepth = ptB.x - ptA.x;
    // The corners arrive row by row but are stored going round the outline, hence A, C, D, B; in
    // the order given the outline would cross itself.
    const CZaraPoint corners[4] = {CZaraPoint(ptA.x, ptA.y), CZaraPoint(ptC.x, ptC.y), CZaraPoint(ptD.x, ptD.y),
                                   CZaraPoint(ptB.x, ptB.y)};
    SetFrontOutline(corners, dblZCenter, dblDepth);
}

// Points move while the index tables stay, so TRUE makes sides 1 and 4 trade places and FALSE
// sides 2 and 3. A second flip of the same kind restores the box.
void CZaraChartShape3DCube::FlipPoints(BOOL bVertical)
{
    if (m_arModelPoints.GetSize() < 8)
        return;
    static const int kVertical[4][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}};
    static const int kHorizontal[4][2] = {{0, 3}, {1, 2}, {5, 6}, {4, 7}};
    for (const auto& swap : bVertical ? kVertical : kHorizontal) {
        const CZaraPoint pt = m_arModelPoints[swap[0]];
        m_arModelPoints[swap[0]] = m_arModelPoints[swap[1]];
        m_arModelPoints[swap[1]] = pt;
    }
}

void CZaraChartShape3DCube::Draw(CZaraEngine3D* pEngine)
{
    if (!m_bVisible)
        return;
    for (BOOL bFront : {FALSE, TRUE}) {
        for (INT_PTR i = 0; i < m_arSides.GetSize(); i++) {
            // The flag is reduced to 0 or 1 before it is compared. A side already drawn as
            // another's dependency returns at once from its own Draw.
            if ((m_arSides[i].m_bFacesViewer != FALSE) == bFront)
                m_arSides[i].Draw(pEngine, TRUE, TRUE);
        }
    }
}

void CZaraChartShape3DCube::GetSideFormat(int nSide, const CZaraBrush*& pFill, const CZaraBrush*& pOutline,
                                          const DAROChartFormatLine*& pOutlineFormat)
{
    if (m_pSeries == NULL)
        return;
    DAROSeriesColorsRefs refs;
    const DAROChartFormatSeries* pFormat = m_pSeries->GetColors(refs, m_nDataPointIndex);
    if (pFormat == NULL)
        return;
    pOutline = refs.m_pBrushes[DAROSeriesColors::OUTLINE];
    pOutlineFormat = &pFormat->m_elementFormat.Outline();
    int nEntry = DAROSeriesColors::FILL;
    switch (nSide) {
    case 1:
        nEntry = DAROSeriesColors::SHADE_DARKEST;
        break;
    case 2:
        // Flag A wins when both are set. Sides 0 and 5 fall through to the unshaded fill.
        nEntry = m_bSideColorA   ? DAROSeriesColors::SHADE_LIGHTER
                 : m_bSideColorB ? DAROSeriesColors::SHADE_DARKEST
                                 : DAROSeriesColors::SHADE_DARKER;
        break;
    case 3:
        nEntry = DAROSeriesColors::SHADE_DARKER;
        break;
    case 4:
        nEntry = DAROSeriesColors::SHADE_LIGHTER;
        break;
    default:
        break;
    }
    pFill = refs.m_pBrushes[nEntry];
}
