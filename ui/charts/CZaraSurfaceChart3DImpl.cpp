/*
 * Paints surface charts in 3D from the triangles that each surface series builds when its screen
 * positions are calculated. A paint gathers the triangles of the visible series into one list of
 * entries, decides their order, draws the thick walls if there are any, and then paints the list
 * from its last entry to its first. For a software engine the order comes from links between
 * triangles that overlap on screen, and a depth-first walk paints what must come before a triangle
 * ahead of it. For a depth-buffer engine the list is sorted only when a series is transparent, and
 * fills and lines go in two passes. The order, links and painting sequence are kept between paints
 * until the rotation, engine, series or triangles change.
 */
#include "CZaraSurfaceChart3DImpl.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <exception>
#include <thread>
#include <typeinfo>

#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraEngine3D.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartFormatSeries.h"
#include "ZaraChartWorkerPool.h"
#include "ZaraGeometryMath.h"

IMPLEMENT_DYNCREATE(CZaraSurfaceChart3DImpl, CZaraBaseChartImpl)

namespace {

// Tolerance for deciding that a side of a level piece lies on an edge of its triangle, used by
// FindFrameSegments.
const double kOnEdge = 4.76837158203125e-07;      // 2^-21

namespace overlap {

// The triangle's depth at a point, as CZaraChartSurfaceTriangle::GetDepthAt.
inline double DepthAt(const double plane[4], double dblMidZ, const CZaraPoint& pt)
{
    // A zero z coefficient means the plane is seen edge on and has no single depth at a point, so
    // the middle depth stands in and the division by zero is avoided.
    if (plane[2] == 0.0)
        return dblMidZ;
    // Solves a*x + b*y + c*z + d = 0 for z. With the plane (1, 0, 2, -10) at x = 4, y = 0 this is
    // -(4 - 10) / 2 = 3.
    return -(plane[0] * pt.x + plane[1] * pt.y + plane[3]) / plane[2];
}

}  // namespace overlap

// Depths closer than this count as equal in LinkPair, where the side facing the viewer and the
// series index then settle the order.
const double kSameDepth = 2.384185791015625e-7;  // 2^-22

// Returns NULL for an entry without a series, so callers test the result before they use it.
CZaraChartSurfaceTriangle* TriangleOf(const CZaraChartSurfaceTriangleID& entry)
{
    return entry.m_pSeries != NULL ? entry.m_pSeries->GetTriangle(entry.m_nTriangle) : NULL;
}

// Adds the time since its start to a stage's sum, when times are taken; a
// main stage adds its CPU time and the heap blocks asked for meanwhile too.
class StageClock {
public:
    using Times = CZaraSurfaceChart3DImpl::StageTimes;
    // Start values are read only while s_pStageTimes is set. Otherwise m_start stays zero, which
    // tells Stop that nothing was measured, even if times are switched on before the clock ends.
    explicit StageClock(double Times::*pStage, double Times::*pCpu = nullptr, long long Times::*pAllocs = nullptr)
        : m_pStage(pStage), m_pCpu(pCpu), m_pAllocs(pAllocs)
    {
        const Times* pTimes = CZaraSurfaceChart3DImpl::s_pStageTimes;
        if (pTimes == NULL)
            return;
        ::QueryPerformanceCounter(&m_start);
        if (m_pCpu != nullptr)
            m_dblCpuAtStart = CZaraSurfaceChart3DImpl::ThreadCpuSeconds();
        if (pTimes->pAllocations != nullptr)
            m_nAllocsAtStart = *pTimes->pAllocations;
    }
    ~StageClock() { Stop(); }
    // Adds the measured amounts once. Clearing m_pStage at the end makes a later call, including
    // the destructor's, do nothing, so a stage can be closed before its scope ends.
    void Stop()
    {
        Times* pTimes = CZaraSurfaceChart3DImpl::s_pStageTimes;
        if (pTimes == NULL || m_pStage == NULL || m_start.QuadPart == 0)
            return;
        LARGE_INTEGER end, freq;
        ::QueryPerformanceCounter(&end);
        ::QueryPerformanceFrequency(&freq);
        // Counter ticks over ticks per second give seconds: 25,000 ticks at 10,000,000 per second
        // add 0.0025.
        pTimes->*m_pStage += static_cast<double>(end.QuadPart - m_start.QuadPart) / static_cast<double>(freq.QuadPart);
        // Covers the calling thread alone. ShareOut adds the CPU time of the other threads to the
        // order stage itself.
        if (m_pCpu != nullptr)
            pTimes->*m_pCpu += CZaraSurfaceChart3DImpl::ThreadCpuSeconds() - m_dblCpuAtStart;
        if (m_pAllocs != nullptr && pTimes->pAllocations != nullptr)
            pTimes->*m_pAllocs += *pTimes->pAllocations - m_nAllocsAtStart;
        m_pStage = NULL;
    }

private:
    double Times::*m_pStage;
    double Times::*m_pCpu;
    long long Times::*m_pAllocs;
    LARGE_INTEGER m_start = {};
    double m_dblCpuAtStart = 0.0;
    long long m_nAllocsAtStart = 0;
};

}  // namespace

// Times are taken only while this points to a StageTimes. With NULL, each StageClock costs little
// more than a test.
CZaraSurfaceChart3DImpl::StageTimes* CZaraSurfaceChart3DImpl::s_pStageTimes = NULL;

// The cached angles start at -1000 so that an ordinary rotation differs from them and the first
// paint builds the order.
CZaraSurfaceChart3DImpl::CZaraSurfaceChart3DImpl(CZaraChartVisualObject* pChart)
    : CZaraBaseChartImpl(pChart), m_dblCachedXRotation(-1000.0), m_dblCachedYRotation(-1000.0), m_dblXUnitSize(0.0)
{
}

CZaraSurfaceChart3DImpl::~CZaraSurfaceChart3DImpl() = default;

void CZaraSurfaceChart3DImpl::OnCalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                                    CZaraChartSeries* pSeries)
{
    CZaraChartSurfaceSeries* pSurface = DYNAMIC_DOWNCAST(CZaraChartSurfaceSeries, pSeries);
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    CZaraChartAxis* pX = pSurface != NULL ? pSurface->GetRelatedAxis(CZaraChartSeries::AXIS_X) : NULL;
    // Without a surface series, a 3D diagram and an X axis nothing is changed, not even the
    // diagram's depth.
    if (pSurface == NULL || pDiagram == NULL || pX == NULL)
        return;
    m_dblXUnitSize = pX->GetMajorUnitSize();
    // The depth is set before the series calculates its positions, so that the calculation already
    // finds the value 1.0 in the diagram.
    pDiagram->SetDepth(1.0);
    StageClock clock(&StageTimes::dblTriangles, &StageTimes::dblTrianglesCpu, &StageTimes::nTrianglesAllocs);
    pSurface->CalcScreenPositions(pGM, rectDiagram);
}

// Adds wall sides only. The surface's own triangles do not go into these lists, as OnDrawDiagram
// orders and paints them itself.
void CZaraSurfaceChart3DImpl::CollectSides3D(CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstBack,
                                             CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstFront)
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    if (pDiagram != NULL && pDiagram->m_bThickWalls)
        pDiagram->CollectWallSides(lstBack, lstFront);
}

// nIndex is a level of the surface here, not a data point. The key takes the level's fill and line
// brushes, while the width and stroke style of the border come from the series format.
void CZaraSurfaceChart3DImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                            const DAROChartFormatSeries& format, CZaraChartSeries* pSeries,
                                            int nIndex)
{
    CZaraChartSurfaceSeries* pSurface = DYNAMIC_DOWNCAST(CZaraChartSurfaceSeries, pSeries);
    if (pGM == NULL || pSurface == NULL)
        return;
    const int nLevel = nIndex == -1 ? 0 : nIndex;
    const CZaraBrush* pFill = pSurface->GetLevelFillBrush(nLevel);
    const CZaraBrush* pLine = pSurface->GetLevelLineBrush(nLevel);
    if (pFill == NULL || pLine == NULL)
        return;
    // Keys one above another join into a continuous scale.
    CZaraRect rect = rectKey;
    // One unit is added above and below, so a key from 10 to 20 is drawn from 9 to 21 and overlaps
    // its neighbours instead of leaving a seam.
    rect.top -= 1.0;
    rect.bottom += 1.0;
    pGM->FillRectangle(rect, *pFill);
    if (pSurface->m_bLegendKeyNoBorder)
        return;
    const DAROChartFormatLine& line = format.m_elementFormat.Outline();
    // The larger of the two scale ratios is used, so a width of 1 with ratios 2 and 1.5 is drawn 2
    // wide.
    const double dblScale = std::max(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    pGM->DrawRectangle(rect, *pLine, line.m_dblWidth * dblScale, &line.m_strokeStyle);
}

void CZaraSurfaceChart3DImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/,
                                            CZaraChartSeries* /*pSeries*/)
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    CZaraEngine3D* pEngine = pDiagram != NULL ? pDiagram->GetEngine() : NULL;
    if (pEngine == NULL || pGM == NULL)
        return;
    // This count must follow the same series and visibility tests as BuildDrawOrder, which sizes
    // its list by it and compares it with the kept list to see whether that still fits.
    int nTotal = 0;
    BOOL bTransparent = FALSE;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CZaraChartSurfaceSeries* pSurface =
            DYNAMIC_DOWNCAST(CZaraChartSurfaceSeries, m_pChart->GetSeries(i, FALSE));
        if (pSurface == NULL || !pSurface->IsVisible())
            continue;
        nTotal += pSurface->GetTriangleCount();
        bTransparent = bTransparent || pSurface->m_dblOpacity < 1.0;
    }
    // While this is set, BuildDrawOrder leaves the array of triangle pointers valid for the whole
    // paint. Both flags are cleared at the end, because the series may build its triangles anew
    // before the next paint and the pointers would then dangle.
    m_bPainting = TRUE;
    {
        StageClock clock(&StageTimes::dblOrder, &StageTimes::dblOrderCpu, &StageTimes::nOrderAllocs);
        BuildDrawOrder(bTransparent, nTotal);
    }
    StageClock clockPaint(&StageTimes::dblPaint, &StageTimes::dblPaintCpu, &StageTimes::nPaintAllocs);

    const BOOL bAntialiasing = pGM->IsAntialiasingEnabled();
    const BOOL bGDI = pGM->GetType() == CZaraGraphicsManager::TYPE_GDI;
    if ((bAntialiasing && bGDI) || !m_pChart->m_antialiasing)
        pGM->EnableAntialiasing(FALSE);

    const BOOL bSoftware = pEngine->IsSoftwareRendering();
    if (pDiagram->m_bThickWalls) {
        // The software engine leaves a floor seen from below unfilled.
        const DWORD dwWalls = pDiagram->GetDrawWallOptions();
        if (bSoftware && pDiagram->GetYRotation() < 0.0)
            pDiagram->SetDrawWallOptions(dwWalls & ~static_cast<DWORD>(CZaraChartDiagram3D::WALL_FLOOR_FILL), FALSE);
        DrawSides3D();
        // The options belong to the diagram and outlast this paint, so the floor fill taken out
        // above is put back as soon as the walls are drawn.
        pDiagram->SetDrawWallOptions(dwWalls, FALSE);
    }

    pEngine->SetKeepDepthTest(TRUE);
    // A class of its own may draw its triangles in its own way: every paint
    // then walks the order through DrawTriangle.
    const BOOL bReplay = bSoftware && CanReplayPaint();
    if (!bReplay)
        m_bPaintSequenceKept = FALSE;
    // A kept sequence is valid only for the order it was recorded from. BuildDrawOrder drops it on
    // a rebuild, before this test is reached.
    if (bReplay && m_bPaintSequenceKept) {
        PaintKeptSequence(pEngine);
    } else {
        // The walk's painting order is kept for the next paint of the same order.
        m_arPaintSequence.clear();
        m_bRecordingSequence = bReplay;
        // Starts at the last entry, so what CompareDrawOrder sorts to the end is painted first.
        // With a software engine this only picks where each walk starts, and the before-lists
        // decide the rest.
        for (INT_PTR e = m_arDrawOrder.GetSize() - 1; e >= 0; e--)
            DrawTriangle(pEngine, static_cast<int>(e), bGDI, TRUE);
        m_bPaintSequenceKept = m_bRecordingSequence;
        m_bRecordingSequence = FALSE;
    }
    // A depth-buffer engine gets every fill first, then every line.
    if (!bSoftware) {
        // The second pass can visit the same entries again because DrawTriangle does not look at
        // the drawn marks for a depth-buffer engine.
        for (INT_PTR e = m_arDrawOrder.GetSize() - 1; e >= 0; e--)
            DrawTriangle(pEngine, static_cast<int>(e), bGDI, FALSE);
    }
    pEngine->SetKeepDepthTest(FALSE);
    m_bPainting = FALSE;
    m_bEntryTrianglesKept = FALSE;

    if (bAntialiasing && m_pChart->m_antialiasing)
        pGM->EnableAntialiasing(TRUE);
}

// Sorts for a list that is painted from its end: transparent entries come first and opaque ones
// last, so the opaque ones are painted before the transparent ones. Within each group the empty
// triangles go to the end, and the others rise by their smallest z, so the larger z is painted
// first. For example, transparent entries with smallest z of 0.2 and 0.7 are painted 0.7, then
// 0.2.
int CZaraSurfaceChart3DImpl::CompareDrawOrder(const CZaraChartSurfaceTriangleID& a,
                                              const CZaraChartSurfaceTriangleID& b)
{
    // Only an opacity of exactly 1.0 counts as opaque, so 0.99 already sorts with the transparent
    // ones.
    const BOOL bOpaqueA = a.m_pSeries != NULL && a.m_pSeries->m_dblOpacity == 1.0;
    const BOOL bOpaqueB = b.m_pSeries != NULL && b.m_pSeries->m_dblOpacity == 1.0;
    if (bOpaqueA != bOpaqueB)
        return bOpaqueA ? 1 : -1;
    const CZaraChartSurfaceTriangle* pA = TriangleOf(a);
    const CZaraChartSurfaceTriangle* pB = TriangleOf(b);
    const BOOL bEmptyA = pA == NULL || pA->m_bEmpty;
    const BOOL bEmptyB = pB == NULL || pB->m_bEmpty;
    if (bEmptyA != bEmptyB)
        return bEmptyA ? 1 : -1;
    // Two empty triangles compare equal. Past this point neither pointer is NULL, which the depth
    // comparison relies on.
    if (bEmptyA)
        return 0;
    if (pA->m_dblMinZ < pB->m_dblMinZ)
        return -1;
    return pA->m_dblMinZ > pB->m_dblMinZ ? 1 : 0;
}

// Fills m_arDrawOrder and prepares it for painting, or keeps the last order if nothing it depends
// on has changed. For a software engine it sorts the entries by left bound and links the
// overlapping pairs. For a depth-buffer engine it sorts by CompareDrawOrder if something is
// transparent and otherwise leaves the order of series and triangles.
void CZaraSurfaceChart3DImpl::BuildDrawOrder(BOOL bTransparent, int nTotal)
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    CZaraEngine3D* pEngine = pDiagram != NULL ? pDiagram->GetEngine() : NULL;
    if (pEngine == NULL)
        return;
    // The order holds for the triangles of the series it was built over. The
    // entries are not read before that is known: a series removed since
    // the last paint is gone with its triangles.
    unsigned long long nBuilt = 0;
    std::vector<const CZaraChartSurfaceSeries*> arSeries;
    for (int k = 0; k < m_pChart->GetSeriesCount(TRUE); k++) {
        const CZaraChartSurfaceSeries* pSurface =
            DYNAMIC_DOWNCAST(CZaraChartSurfaceSeries, m_pChart->GetSeries(k, FALSE));
        if (pSurface != NULL && pSurface->IsVisible()) {
            nBuilt += pSurface->GetTrianglesBuilt();
            arSeries.push_back(pSurface);
        }
    }
    // The sum of the build counts alone could match by chance, as 3 + 5 and 8 + 0 do, so the list
    // of series and its sequence are compared as well.
    const BOOL bNewTriangles = nBuilt != m_nCachedTrianglesBuilt || arSeries != m_arOrderedSeries;
    m_nCachedTrianglesBuilt = nBuilt;
    m_arOrderedSeries.swap(arSeries);
    const BOOL bRebuild = bNewTriangles || pDiagram->GetXRotation() != m_dblCachedXRotation ||
                          pDiagram->GetYRotation() != m_dblCachedYRotation || m_arDrawOrder.GetSize() == 0 ||
                          m_arDrawOrder.GetSize() != nTotal || pDiagram->m_bEngineChanged;
    pDiagram->m_bEngineChanged = FALSE;
    if (bRebuild)
        m_bPaintSequenceKept = FALSE;
    // The entries and before-lists still hold, but the marks of the last paint would make
    // DrawTriangle skip every triangle it finds marked. The pointers are taken first because
    // clearing the marks reads them, and the states last because they copy the marks.
    if (!bRebuild) {
        KeepEntryTriangles();
        ClearDrawingMarks();
        ResetEntryStates();
        // Outside a paint the pointer array is given up again, and EntryTriangle goes back to
        // asking the series.
        m_bEntryTrianglesKept = m_bPainting;
        return;
    }
    if (m_arDrawOrder.GetSize() != nTotal) {
        m_arDrawOrder.RemoveAll();
        m_arDrawOrder.SetSize(nTotal);
    }
    int e = 0;
    for (int k = 0; k < m_pChart->GetSeriesCount(TRUE) && e < nTotal; k++) {
        CZaraChartSurfaceSeries* pSurface = DYNAMIC_DOWNCAST(CZaraChartSurfaceSeries, m_pChart->GetSeries(k, FALSE));
        if (pSurface == NULL || !pSurface->IsVisible())
            continue;
        for (int l = 0; l < pSurface->GetTriangleCount() && e < nTotal; l++, e++) {
            CZaraChartSurfaceTriangleID& entry = m_arDrawOrder[e];
            entry.m_nTriangle = l;
            entry.m_pSeries = pSurface;
            entry.m_nSeries = k;
            // The old list refers to a range of m_arLinksByEntry, which HandOutLinks resizes and
            // fills anew, so it must not outlive this rebuild.
            entry.m_arBefore.clear();
        }
    }
    KeepEntryTriangles();
    // Marks of the last paint would stop a triangle that is not built anew
    // (a depth-buffer engine orders every paint afresh).
    ClearDrawingMarks();

    ResetEntryStates();
    if (!pEngine->IsSoftwareRendering()) {
        if (bTransparent) {
            CArray<CZaraChartSurfaceTriangleID, const CZaraChartSurfaceTriangleID&> arSorted;
            arSorted.Copy(m_arDrawOrder);
            // The sort is stable, so entries that compare equal keep the order of series and
            // triangle they were added in.
            std::stable_sort(arSorted.GetData(), arSorted.GetData() + arSorted.GetSize(),
                             [](const CZaraChartSurfaceTriangleID& a, const CZaraChartSurfaceTriangleID& b) {
                                 return CompareDrawOrder(a, b) < 0;
                             });
            m_arDrawOrder.Copy(arSorted);
            // The pointers and states are indexed by entry. The sort has moved the entries, so
            // both must be taken again.
            KeepEntryTriangles();
            ResetEntryStates();
        }
        m_bEntryTrianglesKept = m_bPainting;
        return;
    }

    // The angles are stored only on the software path, since it is the links that depend on them.
    m_dblCachedXRotation = pDiagram->GetXRotation();
    m_dblCachedYRotation = pDiagram->GetYRotation();
    // Only pairs whose bounds overlap can be linked.
    std::vector<int>& arByLeft = m_arByLeft;
    // From here on a rank is a position in this list, which holds the non-empty entries by rising
    // left bound. Ranks index the bounds, geometry and strips, while links and before-lists use
    // entry numbers.
    arByLeft.clear();
    arByLeft.reserve(static_cast<size_t>(m_arDrawOrder.GetSize()));
    for (int i = 0; i < m_arDrawOrder.GetSize(); i++) {
        const CZaraChartSurfaceTriangle* pTriangle = EntryTriangle(i);
        if (pTriangle != NULL && !pTriangle->m_bEmpty)
            arByLeft.push_back(i);
    }
    // Sorted with the left bounds beside the entries (the same comparisons,
    // so the same order): the triangles lie all over the heap.
    std::vector<std::pair<double, int>>& byLeft = m_arLeftScratch;
    byLeft.resize(arByLeft.size());
    for (size_t r = 0; r < arByLeft.size(); r++)
        byLeft[r] = {EntryTriangle(arByLeft[r])->m_rectBounds.left, arByLeft[r]};
    // Equal left bounds fall back to the entry number. Without that tie-break std::sort could
    // leave them in any order, and the links, and so the painting, would come out in a different
    // order.
    std::sort(byLeft.begin(), byLeft.end(), [](const std::pair<double, int>& a, const std::pair<double, int>& b) {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
    });
    for (size_t r = 0; r < arByLeft.size(); r++)
        arByLeft[r] = byLeft[r].second;
    LinkOverlappingPairs();
    m_bEntryTrianglesKept = m_bPainting;
}

// Looks up each entry's triangle once, so that the sweep and the walk need not go through the
// series each time. It has to run again after any change to m_arDrawOrder, as the array goes by
// position.
void CZaraSurfaceChart3DImpl::KeepEntryTriangles()
{
    m_bEntryTrianglesKept = FALSE;
    m_arEntryTriangles.resize(static_cast<size_t>(m_arDrawOrder.GetSize()));
    for (INT_PTR e = 0; e < m_arDrawOrder.GetSize(); e++)
        m_arEntryTriangles[static_cast<size_t>(e)] = TriangleOf(m_arDrawOrder[e]);
    m_bEntryTrianglesKept = TRUE;
}

void CZaraSurfaceChart3DImpl::ClearDrawingMarks()
{
    for (INT_PTR e = 0; e < m_arDrawOrder.GetSize(); e++) {
        if (CZaraChartSurfaceTriangle* pTriangle = EntryTriangle(e))
            pTriangle->m_bDrawn = FALSE;
    }
}

// Reads the array while it is valid and asks the series otherwise, so it also works for a caller
// outside a paint. The entry number is not checked.
CZaraChartSurfaceTriangle* CZaraSurfaceChart3DImpl::EntryTriangle(INT_PTR nEntry) const
{
    return m_bEntryTrianglesKept ? m_arEntryTriangles[static_cast<size_t>(nEntry)] : TriangleOf(m_arDrawOrder[nEntry]);
}

// Works in three steps: copies the bounds and edge geometry of each rank into flat arrays, finds
// the pairs whose bounds meet and records a link for those that need an order, then turns the
// links into before-lists through HandOutLinks.
void CZaraSurfaceChart3DImpl::LinkOverlappingPairs()
{
    // The pairs are linked in the order of a sweep along x (by the left
    // bound, then each later one whose bounds meet): the before-lists, and
    // so the painting order, come out the same whichever way the pairs are found.
    const std::vector<int>& arByLeft = m_arByLeft;
    const size_t n = arByLeft.size();
    std::vector<RankBox>& rects = m_arRankBounds;
    rects.resize(n);
    std::vector<PairGeometry>& geometry = m_arRankGeometry;
    geometry.resize(n);
    // Blocks of ranks shared out as the pairs are (the triangles lie all
    // over the heap, so the copying waits on memory); each block's extent
    // summed apart and the sums added in block order, the same for any
    // number of threads.
    struct Extent {
        double dblMinY = DBL_MAX, dblMaxY = -DBL_MAX, dblSumH = 0.0;
        bool bFinite = true;
    };
    const size_t kBlock = 4096;
    // Rounds up so that the last block may be short: 10,000 ranks make 3 blocks, the third holding
    // ranks 8192 to 9999.
    const size_t nBlocks = (n + kBlock - 1) / kBlock;
    std::vector<Extent> extents(nBlocks);
    ShareOut(nBlocks, PairThreadCount(n), [&](size_t nBlock) {
        Extent& extent = extents[nBlock];
        for (size_t r = nBlock * kBlock, rEnd = std::min(n, r + kBlock); r < rEnd; r++) {
            const CZaraChartSurfaceTriangle& triangle = *EntryTriangle(arByLeft[r]);
            const CZaraRect& rect = triangle.m_rectBounds;
            rects[r] = {rect, triangle.m_dblMinZ, triangle.m_dblMaxZ};
            MakePairGeometry(geometry[r], triangle);
            // An infinite or NaN bound could not be turned into a strip number, so a single one
            // sends the whole set to the plain sweep below.
            extent.bFinite = extent.bFinite && std::isfinite(rect.left) && std::isfinite(rect.right) &&
                             std::isfinite(rect.top) && std::isfinite(rect.bottom);
            extent.dblMinY = std::min(extent.dblMinY, rect.top);
            extent.dblMaxY = std::max(extent.dblMaxY, rect.bottom);
            extent.dblSumH += rect.bottom - rect.top;
        }
    });
    double dblMinY = DBL_MAX, dblMaxY = -DBL_MAX, dblSumH = 0.0;
    BOOL bFinite = TRUE;
    for (const Extent& extent : extents) {
        bFinite = bFinite && extent.bFinite;
        dblMinY = std::min(dblMinY, extent.dblMinY);
        dblMaxY = std::max(dblMaxY, extent.dblMaxY);
        dblSumH += extent.dblSumH;
    }
    if (m_arLinkRuns.empty())
        m_arLinkRuns.resize(1);
    m_arLinkRuns[0].clear();
    m_nLinkRunsUsed = 1;
    StageClock clockPairs(&StageTimes::dblPairs);
    // The entry found first in the order goes first (f), the other after (v).
    // Reads only what is set up above, so several threads may call it at once.
    const auto link = [&](size_t i, size_t j, LinkRun& links) {
        // The two are put in entry order whichever rank was met first, so the ties in LinkPair are
        // settled the same way for a given pair.
        const bool bIFirst = arByLeft[i] < arByLeft[j];
        const size_t f = bIFirst ? i : j;
        const size_t v = bIFirst ? j : i;
        // When the depth ranges do not meet, the order is clear without any geometry. With f from
        // 0.2 to 0.4 and v from 0.5 to 0.7, v lies wholly at the greater z. Ranges that only touch
        // go on to LinkPair.
        if (rects[v].dblMinZ > rects[f].dblMaxZ)
            AddLink(links, arByLeft[f], arByLeft[v]);
        else if (rects[v].dblMaxZ < rects[f].dblMinZ)
            AddLink(links, arByLeft[v], arByLeft[f]);
        else
            LinkPair(links, arByLeft[f], arByLeft[v], geometry[f], geometry[v]);
    };
    // Written as a negation so that a NaN sum also takes this branch. A sum of zero would give
    // strips no height from the mean, and no triangles at all would divide by zero in the mean.
    if (n < 64 || !bFinite || !(dblSumH > 0.0)) {
        // Few triangles, or bounds no strips can hold: the sweep itself.
        for (size_t i = 0; i < n; i++) {
            const CZaraRect& A = rects[i].rect;
            for (size_t j = i + 1; j < n; j++) {
                const CZaraRect& B = rects[j].rect;
                // Ranks rise by left bound, so once one starts beyond A's right side all later
                // ones do too. Bounds that only touch still count as meeting.
                if (B.left > A.right)
                    break;
                if (B.top > A.bottom || B.bottom < A.top)
                    continue;
                link(i, j, m_arLinkRuns[0]);
            }
        }
    } else {
        LinkThroughStrips(dblMinY, dblMaxY, dblSumH / n, link);
    }
    // Stopped here so that handing out the links is counted under its own stage and not under this
    // one.
    clockPairs.Stop();
    StageClock clockHandOut(&StageTimes::dblHandOut);
    HandOutLinks();
}

template <class LinkFn>
void CZaraSurfaceChart3DImpl::LinkThroughStrips(double dblMinY, double dblMaxY, double dblMeanHeight, const LinkFn& link)
{
    // Strips across y about two triangles high, each listing the ranks whose
    // bounds reach into it in rank order: the sweep goes on in every strip a
    // triangle covers instead of in its whole column, and stops in each at
    // the first rank left of nothing more. A pair is met in the first strip
    // both cover.
    const std::vector<RankBox>& rects = m_arRankBounds;
    const size_t n = rects.size();
    // The second term caps the number of strips when the triangles are tiny against the whole
    // height. With a height of 600 and a mean of 5, strips are 10 high and there are 61, the last
    // one taking y = 600 itself.
    const double dblStripH = std::max(2.0 * dblMeanHeight, (dblMaxY - dblMinY) / 65536.0);
    const int nStrips = std::min(65536, static_cast<int>((dblMaxY - dblMinY) / dblStripH) + 1);
    // Clamped at both ends, so rounding at the lowest or highest y cannot give an index outside
    // the strips.
    const auto strip = [&](double y) {
        return std::min(nStrips - 1, std::max(0, static_cast<int>((y - dblMinY) / dblStripH)));
    };
    std::vector<int>& starts = m_arStripStarts;
    std::vector<int>& members = m_arStripMembers;
    std::vector<int>& cursor = m_arStripCursor;
    std::vector<int>& firstStrip = m_arRankStrip;
    firstStrip.resize(n);
    // A counting sort: each strip's size is counted one place further on, and the running sum
    // turns sizes into start positions. Strips with 2, 0 and 3 members give 0, 2, 2, 5, so strip y
    // owns the members from starts[y] up to starts[y + 1].
    starts.assign(static_cast<size_t>(nStrips) + 1, 0);
    for (size_t r = 0; r < n; r++) {
        firstStrip[r] = strip(rects[r].rect.top);
        for (int y = firstStrip[r], yEnd = strip(rects[r].rect.bottom); y <= yEnd; y++)
            starts[static_cast<size_t>(y) + 1]++;
    }
    for (size_t c = 1; c < starts.size(); c++)
        starts[c] += starts[c - 1];
    members.resize(static_cast<size_t>(starts.back()));
    cursor.assign(starts.begin(), starts.end() - 1);
    // Ranks are placed in rising order, which leaves every strip sorted by rank. LinkRanks needs
    // that both for its binary search and for stopping at the first left bound too far to the
    // right.
    for (size_t r = 0; r < n; r++) {
        for (int y = firstStrip[r], yEnd = strip(rects[r].rect.bottom); y <= yEnd; y++)
            members[static_cast<size_t>(cursor[static_cast<size_t>(y)]++)] = static_cast<int>(r);
    }
    // Ranges of ranks side by side, taken in turn by up to four threads, each
    // range with its own cursors and its own run of links; the runs read in
    // range order hold the links of one sweep. More ranges than threads, as
    // the triangles crowd more in some places than in others.
    const size_t nThreads = PairThreadCount(n);
    const size_t nRanges = nThreads == 1 ? 1 : 8 * nThreads;
    // The runs are enlarged before the work is shared out, because a resize while threads hold
    // references to their runs would move them.
    if (m_arLinkRuns.size() < nRanges)
        m_arLinkRuns.resize(nRanges);
    m_nLinkRunsUsed = nRanges;
    ShareOut(nRanges, nThreads, [&](size_t nRange) {
        LinkRun& links = m_arLinkRuns[nRange];
        links.clear();
        // Neighbouring ranges share a boundary, so each rank falls in exactly one. With 10,000
        // ranks and 16 ranges, range 1 takes ranks 625 to 1249.
        LinkRanks(n * nRange / nRanges, n * (nRange + 1) / nRanges, nStrips, strip, link, links);
    });
}

// Gives one thread for each full 4096 ranks, up to four and up to what the hardware reports:
// 10,000 ranks get two at most. The outer maximum covers small surfaces and a hardware count of 0,
// which the standard allows when it is unknown. A positive s_nPairThreads overrides all of this.
size_t CZaraSurfaceChart3DImpl::PairThreadCount(size_t nRanks)
{
    // A small surface is not worth the threads.
    if (s_nPairThreads > 0)
        return static_cast<size_t>(s_nPairThreads);
    const size_t nHardware = std::thread::hardware_concurrency();
    return std::max<size_t>(1, std::min<size_t>({4, nHardware, nRanks / 4096}));
}

// Runs work once for each item number, the threads drawing the next number from a shared counter.
// Items may finish in any order, so work must write only to what belongs to its item. The pool
// must be done with take before Run returns, as take refers to locals of this method.
template <class WorkFn>
void CZaraSurfaceChart3DImpl::ShareOut(size_t nItems, size_t nThreads, const WorkFn& work)
{
    std::vector<std::exception_ptr> failures(nItems);
    std::atomic<size_t> nNext(0);
    // The other threads' CPU time, for the order stage's figure.
    std::vector<double> helperCpu(nThreads, 0.0);
    const bool bTimed = s_pStageTimes != NULL;
    const auto take = [&](size_t nThread) {
        const double dblCpuAtStart = bTimed && nThread != 0 ? ThreadCpuSeconds() : 0.0;
        for (size_t nItem = nNext++; nItem < nItems; nItem = nNext++) {
            try {
                work(nItem);
            } catch (...) {
                // An exception must not leave a worker thread, so it is stored under its item and
                // the remaining items still run. After all are done, the one with the lowest item
                // number is thrown again, whichever thread failed first.
                failures[nItem] = std::current_exception();
            }
        }
        if (bTimed && nThread != 0)
            helperCpu[nThread] = ThreadCpuSeconds() - dblCpuAtStart;
    };
    const size_t nRunning = std::min(nThreads, nItems);
    if (nRunning > 1) {
        if (!m_pWorkers)
            m_pWorkers.reset(new ZaraChartWorkerPool);
        m_pWorkers->Run(nRunning, take);
    } else {
        take(0);
    }
    if (bTimed) {
        // Starts at 1 because number 0 records no time of its own. Numbers that did not run stay
        // at 0.0.
        for (size_t k = 1; k < nThreads; k++)
            s_pStageTimes->dblOrderCpu += helperCpu[k];
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

// Links the ranks from nFirst up to nEnd with all later ranks, including those beyond nEnd, so
// pairs across a range boundary are found by the range of the lower rank. It changes nothing but
// links and its own locals, which lets several ranges run at once.
template <class StripFn, class LinkFn>
void CZaraSurfaceChart3DImpl::LinkRanks(size_t nFirst, size_t nEnd, int nStrips, const StripFn& strip,
                                        const LinkFn& link, LinkRun& links) const
{
    const std::vector<RankBox>& rects = m_arRankBounds;
    const std::vector<int>& starts = m_arStripStarts;
    const std::vector<int>& members = m_arStripMembers;
    const std::vector<int>& firstStrip = m_arRankStrip;
    // A strip's cursor is its first rank after the current one; each strip
    // lists its ranks in order, so the range's first cursors are found by search.
    std::vector<int> cursor(static_cast<size_t>(nStrips));
    for (size_t y = 0; y < cursor.size(); y++) {
        const int* pBegin = members.data() + starts[y];
        const int* pEnd = members.data() + starts[y + 1];
        cursor[y] = static_cast<int>(std::lower_bound(pBegin, pEnd, static_cast<int>(nFirst)) - members.data());
    }
    std::vector<int> arNear;
    for (size_t i = nFirst; i < nEnd; i++) {
        const CZaraRect& A = rects[i].rect;
        const int y0 = firstStrip[i];
        const int y1 = strip(A.bottom);
        arNear.clear();
        for (int y = y0; y <= y1; y++) {
            int m = cursor[static_cast<size_t>(y)];
            const int mEnd = starts[static_cast<size_t>(y) + 1];
            // Members up to and including i are passed for good, as i only grows. A strip that i
            // did not touch for a while catches up here.
            while (m < mEnd && static_cast<size_t>(members[static_cast<size_t>(m)]) <= i)
                m++;
            cursor[static_cast<size_t>(y)] = m;
            for (; m < mEnd; m++) {
                const size_t j = static_cast<size_t>(members[static_cast<size_t>(m)]);
                const CZaraRect& B = rects[j].rect;
                if (B.left > A.right)
                    break;
                // A pair sharing several strips is taken only in the first common one. If i covers
                // strips 2 to 5 and j covers 4 to 7, they meet in 4 and 5, and max(2, 4) = 4 lets
                // only strip 4 take them.
                if (B.top > A.bottom || B.bottom < A.top || std::max(y0, firstStrip[j]) != y)
                    continue;
                // With a single strip the ranks already come in rising order and can be linked at
                // once.
                if (y0 == y1)
                    link(i, j, links);
                else
                    arNear.push_back(static_cast<int>(j));
            }
        }
        // Ranks from several strips, each strip's in order.
        if (y0 != y1) {
            // Sorting restores the order in which a plain sweep would have met these ranks, so the
            // before-lists do not depend on the strips.
            std::sort(arNear.begin(), arNear.end());
            for (int j : arNear)
                link(i, static_cast<size_t>(j), links);
        }
    }
}

// Moves on to the next block of links, and allocates one only when all the kept blocks are in use.
// The links already stored stay where they are.
void CZaraSurfaceChart3DImpl::LinkRun::NextBlock()
{
    // A block kept from an earlier build is written over.
    if (m_nBlocksUsed == m_blocks.size()) {
        std::unique_ptr<uint64_t[]> block(new uint64_t[kBlock]);
        m_blocks.push_back(std::move(block));
    }
    m_nBlocksUsed++;
    m_nInLast = 0;
}

// Turns the runs of links into one array grouped by entry, in two passes over the same links: the
// first counts, the second places. The upper 32 bits of a link are the entry that owns the list,
// and the lower 32 the entry to be painted before it. Runs are read in range order both times.
void CZaraSurfaceChart3DImpl::HandOutLinks()
{
    // Each entry's list in the order its links were found.
    const size_t nEntries = static_cast<size_t>(m_arDrawOrder.GetSize());
    std::vector<int>& counts = m_arLinkCounts;
    counts.assign(nEntries, 0);
    size_t nLinks = 0;
    for (size_t r = 0; r < m_nLinkRunsUsed; r++) {
        const LinkRun& run = m_arLinkRuns[r];
        nLinks += run.size();
        run.ForEach([&counts](uint64_t link) { counts[static_cast<size_t>(link >> 32)]++; });
    }
    m_arLinksByEntry.resize(nLinks);
    int* const pAll = m_arLinksByEntry.data();
    int nStart = 0;
    for (size_t e = 0; e < nEntries; e++) {
        const int nCount = counts[e];
        // The range is assigned before its numbers are written further down, so the list must
        // refer to the shared array. That array may not be resized while the before-lists are in
        // use. Counts of 2, 0 and 1 give the starts 0, 2 and 2.
        m_arDrawOrder[static_cast<INT_PTR>(e)].m_arBefore.Set(pAll + nStart, static_cast<size_t>(nCount));
        // From here on the count is the entry's next free place.
        counts[e] = nStart;
        nStart += nCount;
    }
    for (size_t r = 0; r < m_nLinkRunsUsed; r++) {
        m_arLinkRuns[r].ForEach([pAll, &counts](uint64_t link) {
            pAll[counts[static_cast<size_t>(link >> 32)]++] = static_cast<int>(static_cast<uint32_t>(link));
        });
    }
}

// A nonzero state makes the walk pass over an entry. Marking missing and empty triangles this way
// also keeps the walk from using a NULL pointer.
void CZaraSurfaceChart3DImpl::ResetEntryStates()
{
    m_arEntryState.assign(static_cast<size_t>(m_arDrawOrder.GetSize()), 0);
    for (INT_PTR e = 0; e < m_arDrawOrder.GetSize(); e++) {
        const CZaraChartSurfaceTriangle* pTriangle = EntryTriangle(e);
        if (pTriangle == NULL || pTriangle->m_bEmpty)
            m_arEntryState[static_cast<size_t>(e)] = ENTRY_EMPTY;
        else if (pTriangle->m_bDrawn)
            m_arEntryState[static_cast<size_t>(e)] = ENTRY_DRAWN;
    }
}

// Prepares what the pair tests need: the corners, the plane, and for each edge a unit normal with
// its offset, so that nx * x + ny * y + c is the signed distance from the edge.
void CZaraSurfaceChart3DImpl::MakePairGeometry(PairGeometry& g, const CZaraChartSurfaceTriangle& triangle)
{
    const CZaraPoint* p = triangle.m_ptRotated;
    g.dblScale = 0.0;
    for (int k = 0; k < 3; k++) {
        g.pt[k] = p[k];
        g.dblScale = std::max(g.dblScale, std::max(std::fabs(p[k].x), std::fabs(p[k].y)));
    }
    for (int k = 0; k < 4; k++)
        g.plane[k] = triangle.m_plane[k];
    g.dblMidZ = (triangle.m_dblMinZ + triangle.m_dblMaxZ) / 2.0;
    const double dblArea2 = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    // The sign of the area gives the turning direction and makes the normals point inward for
    // either one. For (0,0), (4,0), (0,3) the doubled area is 12, the first edge gets the normal
    // (0, 1), and the third corner lies at distance +3.
    const double dblTurn = dblArea2 > 0.0 ? 1.0 : -1.0;
    double len[3];
    for (int k = 0; k < 3; k++) {
        const CZaraPoint& a = p[k];
        const CZaraPoint& b = p[(k + 1) % 3];
        len[k] = std::hypot(b.x - a.x, b.y - a.y);
        // An edge without length gets a zero normal instead of a division by zero. Such a triangle
        // is also not well shaped, so its normals are not used.
        const double dblScale = len[k] > 0.0 ? dblTurn / len[k] : 0.0;
        g.nx[k] = -(b.y - a.y) * dblScale;
        g.ny[k] = (b.x - a.x) * dblScale;
        g.c[k] = -(g.nx[k] * a.x + g.ny[k] * a.y);
    }
    // Twice the area over the two longest edges: the sine of the angle between them.
    std::sort(len, len + 3);
    // For sides 3, 4 and 5 this is 12 / (4 * 5) = 0.6, well above the limit of 0.01. Thinner
    // triangles, with an angle under about 0.6 degrees, are left to the full intersection.
    g.bWellShaped = std::isfinite(dblArea2) && std::isfinite(g.dblScale) && len[0] > 0.0 &&
                    std::fabs(dblArea2) >= 1e-2 * len[1] * len[2];
}

// Looks for an edge of either triangle that has the whole other triangle on its outer side. True
// means they cannot overlap. False proves nothing, and LinkPair then computes the intersection.
bool CZaraSurfaceChart3DImpl::AreClearlyApart(const PairGeometry& a, const PairGeometry& b)
{
    if (!a.bWellShaped || !b.bWellShaped)
        return false;
    // Far above the rounding of either triangle's arithmetic, which a wider
    // gap keeps from making up points of an overlap; a thousandth of a
    // pixel or so on screen.
    const double dblGap = -1e-5 * std::max(1.0, std::max(a.dblScale, b.dblScale));
    const auto outside = [dblGap](const PairGeometry& g, int k, const PairGeometry& h) {
        for (int v = 0; v < 3; v++) {
            // The negated comparison makes a NaN distance count as not outside, which falls back
            // to the full test.
            if (!(g.nx[k] * h.pt[v].x + g.ny[k] * h.pt[v].y + g.c[k] < dblGap))
                return false;
        }
        return true;
    };
    for (int k = 0; k < 3; k++) {
        if (outside(a, k, b) || outside(b, k, a))
            return true;
    }
    return false;
}

// Decides the order of two triangles by comparing their depths at one point that both cover, and
// adds no link when they share no area. f must be the lower entry number, as the caller arranges.
void CZaraSurfaceChart3DImpl::LinkPair(LinkRun& links, int f, int v, const PairGeometry& gF,
                                       const PairGeometry& gE) const
{
    // Most pairs whose bounds meet lie side by side: no overlap to find.
    if (AreClearlyApart(gF, gE))
        return;
    CZaraPoint points[15];
    int nCount = 0;
    zara::GetTrianglesIntersection(gF.pt, gE.pt, points, nCount);
    // Fewer than three points means the triangles meet at most in a point or along a line, so
    // neither can hide the other.
    if (nCount < 3)
        return;
    CZaraPoint ptMean;
    for (int i = 0; i < nCount; i++)
        ptMean = ptMean + points[i];
    // The overlap of two triangles is convex, so the mean of its points lies within both, and both
    // planes can be evaluated there.
    ptMean = ptMean / nCount;
    const double zF = overlap::DepthAt(gF.plane, gF.dblMidZ, ptMean);
    const double zE = overlap::DepthAt(gE.plane, gE.dblMidZ, ptMean);
    const float d = static_cast<float>(zF - zE);
    if (std::fabs(d) < kSameDepth) {
        const CZaraChartSurfaceTriangleID& entryF = m_arDrawOrder[f];
        const CZaraChartSurfaceTriangleID& entryE = m_arDrawOrder[v];
        const CZaraChartSurfaceTriangle& F = *TriangleOf(entryF);
        const CZaraChartSurfaceTriangle& E = *TriangleOf(entryE);
        // At equal depth and with the same facing, the triangle of the lower series index is
        // linked as if it had the greater z. Two of the same series get no link, and their order
        // is left to the walk.
        if ((F.m_bBack != FALSE) == (E.m_bBack != FALSE)) {
            if (entryE.m_nSeries < entryF.m_nSeries)
                AddLink(links, f, v);
            else if (entryF.m_nSeries < entryE.m_nSeries)
                AddLink(links, v, f);
        } else if (E.m_bBack) {
            AddLink(links, f, v);
        } else {
            AddLink(links, v, f);
        }
        return;
    }
    if (zE > zF)
        AddLink(links, f, v);
    else
        AddLink(links, v, f);
}

// Compares the exact dynamic type, so an object of any derived class gives FALSE, even one that
// overrides nothing.
BOOL CZaraSurfaceChart3DImpl::CanReplayPaint() const
{
    return typeid(*this) == typeid(CZaraSurfaceChart3DImpl);
}

// For a depth-buffer engine this paints the entry at once in the given pass. For a software engine
// it first paints, through the before-lists, every undrawn entry that must come earlier. With 7
// listing 3 and 5, and 3 listing 9, a call for 7 paints 9, 3, 5, 7.
void CZaraSurfaceChart3DImpl::DrawTriangle(CZaraEngine3D* pEngine, int nEntry, BOOL bGDI, BOOL bFillPass)
{
    if (pEngine == NULL || nEntry < 0 || nEntry >= m_arDrawOrder.GetSize())
        return;
    CZaraChartSurfaceTriangle* pTriangle = EntryTriangle(nEntry);
    if (pTriangle == NULL || pTriangle->m_bEmpty)
        return;
    if (!pEngine->IsSoftwareRendering()) {
        PaintTriangle(pEngine, m_arDrawOrder[nEntry], bFillPass, pTriangle);
        return;
    }
    // Handed over by the walk: marked, and its before-list drawn.
    if (nEntry == m_nWalkEntry) {
        m_nWalkEntry = -1;
        if (m_bRecordingSequence)
            m_arPaintSequence.push_back(nEntry);
        PaintTriangle(pEngine, m_arDrawOrder[nEntry], bFillPass, pTriangle);
        return;
    }
    if (pTriangle->m_bDrawn)
        return;
    // The states follow the marks of this paint (a caller may walk without a
    // paint having started).
    if (m_arEntryState.size() != static_cast<size_t>(m_arDrawOrder.GetSize()))
        ResetEntryStates();
    // Depth first through the before-lists, each triangle once; a stack of its
    // own, as the lists of a large surface chain far. Every triangle is drawn
    // through DrawTriangle; one that an override draws from inside the walk
    // walks on a stack of its own.
    const auto mark = [&](int e) {
        m_arEntryState[static_cast<size_t>(e)] |= ENTRY_DRAWN;
        EntryTriangle(e)->m_bDrawn = TRUE;
    };
    // An entry is marked when it is reached, not when it is painted. If two entries list each
    // other, the second finds the first already marked and passes over it, so the walk ends and
    // each is painted once.
    mark(nEntry);
    const INT_PTR nEntries = m_arDrawOrder.GetSize();
    std::vector<WalkFrame> nested;
    // An inner walk must not clear the stack of the one still running. The outermost walk uses the
    // member, whose storage is reused from call to call.
    std::vector<WalkFrame>& walk = m_bWalking ? nested : m_walk;
    // Puts the flag back when the method is left, by an exception too, so an inner walk does not
    // clear the flag of the outer one.
    struct WalkingFlag {
        BOOL& bWalking;
        const BOOL bWas;
        ~WalkingFlag() { bWalking = bWas; }
    } walking{m_bWalking, m_bWalking};
    m_bWalking = TRUE;
    walk.clear();
    walk.push_back({nEntry, 0});
    while (!walk.empty()) {
        WalkFrame& top = walk.back();
        const CZaraChartSurfaceTriangleID& entry = m_arDrawOrder[top.nEntry];
        if (top.nNext < static_cast<INT_PTR>(entry.m_arBefore.size())) {
            // The position moves on before anything is pushed, since push_back may move the frames
            // and leave top dangling. When the pushed entry is done, the walk goes on with the
            // next one in the list.
            const int nBefore = entry.m_arBefore[static_cast<size_t>(top.nNext++)];
            if (nBefore >= 0 && nBefore < nEntries && m_arEntryState[static_cast<size_t>(nBefore)] == 0) {
                // A mark set by another caller since the states were taken.
                const BOOL bDrawn = EntryTriangle(nBefore)->m_bDrawn;
                mark(nBefore);
                if (!bDrawn)
                    walk.push_back({nBefore, 0});
            }
            continue;
        }
        const int nReady = top.nEntry;
        walk.pop_back();
        // This call is already the DrawTriangle call for nEntry, so it paints directly. Every
        // other entry goes through DrawTriangle, where an override can see it.
        if (nReady == nEntry) {
            if (m_bRecordingSequence)
                m_arPaintSequence.push_back(nReady);
            PaintTriangle(pEngine, m_arDrawOrder[nReady], bFillPass, EntryTriangle(nReady));
        } else {
            // The outer value is saved because this walk may itself run inside a handover of
            // another one.
            const int nOuter = m_nWalkEntry;
            m_nWalkEntry = nReady;
            DrawTriangle(pEngine, nReady, bGDI, bFillPass);
            m_nWalkEntry = nOuter;
        }
    }
}

// Paints the recorded entries without walking the before-lists, and sets the same marks and states
// as the walk would. One call per entry is enough, as a software engine gets fill and lines
// together.
void CZaraSurfaceChart3DImpl::PaintKeptSequence(CZaraEngine3D* pEngine)
{
    if (m_arEntryState.size() != static_cast<size_t>(m_arDrawOrder.GetSize()))
        ResetEntryStates();
    for (int e : m_arPaintSequence) {
        m_arEntryState[static_cast<size_t>(e)] |= ENTRY_DRAWN;
        EntryTriangle(e)->m_bDrawn = TRUE;
        PaintTriangle(pEngine, m_arDrawOrder[e], TRUE, EntryTriangle(e));
    }
}

// Fills the level pieces of one triangle and draws its frame. A software engine gets both in the
// same call, so that later triangles cover its lines as well as its fill. A depth-buffer engine
// gets fills when bFillPass is set and lines when it is not.
void CZaraSurfaceChart3DImpl::PaintTriangle(CZaraEngine3D* pEngine, const CZaraChartSurfaceTriangleID& entry,
                                            BOOL bFillPass, const CZaraChartSurfaceTriangle* pTriangle)
{
    const CZaraChartSurfaceSeries* pSeries = entry.m_pSeries;
    if (pTriangle == NULL)
        pTriangle = TriangleOf(entry);
    if (pSeries == NULL || pTriangle == NULL || pTriangle->m_bEmpty)
        return;
    const BOOL bSoftware = pEngine->IsSoftwareRendering();
    const BOOL bBack = pTriangle->m_bBack;
    pEngine->SetNormal(pTriangle->m_planeScreen[0], pTriangle->m_planeScreen[1], pTriangle->m_planeScreen[2]);
    if (!pSeries->m_bNoFill && (bFillPass || bSoftware)) {
        for (const CZaraChartSurfaceLevel& piece : pTriangle->m_arLevels) {
            const CZaraBrush* pBrush = bBack ? piece.m_pBackFillBrush : piece.m_pFillBrush;
            if (pBrush != NULL && piece.m_arPoints.GetSize() >= 3)
                pEngine->FillPolygon(piece.m_arPoints.GetData(), piece.m_arPoints.GetSize(), *pBrush);
        }
    }
    if ((bFillPass && !bSoftware) || pSeries->m_nFrameStyle == CZaraChartSurfaceSeries::SurfaceFrameNone)
        return;
    // The frame sides are worked out once for a triangle and kept until the series uses another
    // frame style.
    if (pTriangle->m_nFrameSegmentsStyle != pSeries->m_nFrameStyle)
        FindFrameSegments(*pTriangle, pSeries->m_nFrameStyle);
    for (const CZaraChartSurfaceLevel& piece : pTriangle->m_arLevels) {
        if (piece.m_nFrameSides == 0)
            continue;
        // The series' own frame brush goes before the level brushes. Without it the line brush of
        // the facing side is used, and a piece with no such brush gets no lines.
        const CZaraBrush* pBrush = !pSeries->m_brFrame.IsEmpty() ? &pSeries->m_brFrame
                                   : bBack                      ? piece.m_pBackLineBrush
                                                                : piece.m_pLineBrush;
        if (pBrush == NULL)
            continue;
        const CZaraPoint* pts = piece.m_arPoints.GetData();
        const int n = static_cast<int>(piece.m_arPoints.GetSize());
        for (int j = 0; j < n; j++) {
            // Bit j stands for the side from point j to the next one, the last side closing back
            // to point 0. For a piece of three points, bits 0 and 2 draw the sides 0-1 and 2-0.
            if (piece.m_nFrameSides & (1u << j))
                pEngine->DrawLine(pts[j], pts[(j + 1) % n], *pBrush, 1.0, NULL);
        }
    }
}

// Sets a bit for each side of each piece that the frame style shows. Sides on the triangle's own
// edges belong to the grid, while the others come from the split into levels.
void CZaraSurfaceChart3DImpl::FindFrameSegments(const CZaraChartSurfaceTriangle& triangle, int nFrameStyle)
{
    triangle.m_nFrameSegmentsStyle = nFrameStyle;
    const BOOL bFirst = triangle.m_bFirstOfCell;
    // The two triangles of a cell meet along edge 0 of the first and edge 2 of the second. Sides
    // on that diagonal are left out in every style.
    const int nDiagonal = bFirst ? 0 : 2;
    // Each piece keeps its own sides as bits: a list per triangle took a heap
    // block each at a large surface's first paint.
    for (const CZaraChartSurfaceLevel& piece : triangle.m_arLevels) {
        piece.m_nFrameSides = 0;
        const int n = static_cast<int>(piece.m_arPoints.GetSize());
        if (n < 2)
            continue;
        // The sides are kept in 16 bits, so no side past the sixteenth is recorded.
        for (int j = 0; j < n && j < 16; j++) {
            const CZaraPoint& p = piece.m_arPoints[j];
            const CZaraPoint& q = piece.m_arPoints[(j + 1) % n];
            const auto onEdge = [&](int k) { return triangle.IsSegmentOnEdge(p, q, k, kOnEdge); };
            if (onEdge(nDiagonal))
                continue;
            BOOL bDraw = TRUE;
            if (nFrameStyle != CZaraChartSurfaceSeries::SurfaceFrameAll) {
                const BOOL bBorder = bFirst ? onEdge(1) || onEdge(2) : onEdge(0) || onEdge(1);
                // The grid style keeps the sides on the cell's border, and any style other than
                // grid and all keeps those inside it.
                bDraw = nFrameStyle == CZaraChartSurfaceSeries::SurfaceFrameGrid ? bBorder : !bBorder;
            }
            if (bDraw)
                piece.m_nFrameSides = static_cast<uint16_t>(piece.m_nFrameSides | (1u << j));
        }
    }
}

// 0 lets PairThreadCount choose by the number of triangles. A positive value sets the number of
// threads outright, even for a small surface.
int CZaraSurfaceChart3DImpl::s_nPairThreads = 0;

// Returns the kernel and user time of the calling thread together, or 0.0 if the system call
// fails.
double CZaraSurfaceChart3DImpl::ThreadCpuSeconds()
{
    FILETIME ftCreate, ftExit, ftKernel, ftUser;
    if (!::GetThreadTimes(::GetCurrentThread(), &ftCreate, &ftExit, &ftKernel, &ftUser))
        return 0.0;
    const auto seconds = [](const FILETIME& ft) {
        // The two halves form a 64-bit count of 100-nanosecond units, the high one weighted by
        // 2^32. A high part of 0 and a low part of 25,000,000 give 2.5 seconds.
        return (static_cast<double>(ft.dwHighDateTime) * 4294967296.0 + ft.dwLowDateTime) / 1e7;
    };
    return seconds(ftKernel) + seconds(ftUser);
}
