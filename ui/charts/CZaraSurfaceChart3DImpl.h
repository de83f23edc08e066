#pragma once
// 3-D surface charts: the triangles of every visible surface series of the
// chart drawn together, far ones first, with grid and level lines.

#include <afxtempl.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "CZaraBaseChartImpl.h"
#include "CZaraChartSurfaceTriangleID.h"
#include "CZaraPoint.h"

class CZaraChartSurfaceTriangle;
class ZaraChartWorkerPool;
class CZaraEngine3D;

class CZaraSurfaceChart3DImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraSurfaceChart3DImpl)

public:
    explicit CZaraSurfaceChart3DImpl(CZaraChartVisualObject* pChart = NULL);
    ~CZaraSurfaceChart3DImpl() override;

    int GetAxesType() const override { return AXES_CARTESIAN; }
    void OnCalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                               CZaraChartSeries* pSeries) override;
    // The key of a level (index -1 the first): its fill, outlined only when the
    // series asks for borders.
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // The series places its points itself.
    void CalcDataPointScreenRect(CZaraChartDataPoint* /*pPoint*/, const CZaraRect& /*rectDiagram*/,
                                 CZaraChartSeries* /*pSeries*/, int /*nIndex*/) override
    {
    }
    // Only the walls, when the diagram draws them as sides.
    void CollectSides3D(CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstBack,
                        CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstFront) override;
    // The surfaces are triangles, not shapes.
    void CollectShapes3D(CList<CZaraChartShape3D*, CZaraChartShape3D*>& /*lstShapes*/) override {}
    BOOL IsBackSidesDrawn() const override { return TRUE; }

    // One triangle and, on the software engine, the triangles it must cover first.
    virtual void DrawTriangle(CZaraEngine3D* pEngine, int nEntry, BOOL bGDI, BOOL bFillPass);
    void BuildDrawOrder(BOOL bTransparent, int nTotal);
    static int CompareDrawOrder(const CZaraChartSurfaceTriangleID& a, const CZaraChartSurfaceTriangleID& b);

    const CArray<CZaraChartSurfaceTriangleID, const CZaraChartSurfaceTriangleID&>& GetDrawOrder() const
    {
        return m_arDrawOrder;
    }

    // Where the surfaces' paints spend their time, summed in seconds while a
    // record is set (a benchmark's breakdown; none by default).
    struct StageTimes {
        double dblTriangles = 0.0;  // the triangles and their pieces made
        double dblOrder = 0.0;      // the painter's order built, of which
        double dblPairs = 0.0;      //   the pairs found and tested
        double dblHandOut = 0.0;    //   and the links handed to the entries
        double dblPaint = 0.0;      // the walk and the painting
        // Heap blocks asked for in the three main stages, when the caller
        // counts them (a benchmark's own operator new) and points here.
        const long long* pAllocations = nullptr;
        long long nTrianglesAllocs = 0;
        long long nOrderAllocs = 0;
        long long nPaintAllocs = 0;
        // The thread's CPU time in the three (the clock varies with the load),
        // the order's with that of the threads helping find the pairs.
        double dblTrianglesCpu = 0.0;
        double dblOrderCpu = 0.0;
        double dblPaintCpu = 0.0;
    };
    static StageTimes* s_pStageTimes;
    // How many threads share the search for overlapping pairs: 0 lets the
    // machine and the surface's size decide (up to four); a test sets it.
    static int s_nPairThreads;
    // The CPU time of the calling thread in seconds (the stage clocks' measure).
    static double ThreadCpuSeconds();

    double m_dblCachedXRotation;
    double m_dblCachedYRotation;
    // The sum of the series' GetTrianglesBuilt when the order was built.
    unsigned long long m_nCachedTrianglesBuilt = 0;
    // The visible surface series, in order, when the order was built.
    std::vector<const CZaraChartSurfaceSeries*> m_arOrderedSeries;
    double m_dblXUnitSize;

protected:
    // The fill and lines of one triangle's pieces.
    void PaintTriangle(CZaraEngine3D* pEngine, const CZaraChartSurfaceTriangleID& entry, BOOL bFillPass,
                       const CZaraChartSurfaceTriangle* pTriangle = NULL);
    // The frame lines of the triangle's pieces in the style, kept with it.
    static void FindFrameSegments(const CZaraChartSurfaceTriangle& triangle, int nFrameStyle);
    // What the pair test reads of a triangle, kept together by rank: every
    // triangle of a large surface meets dozens of others.
    struct PairGeometry {
        CZaraPoint pt[3];  // the corners in view space
        // The lines of the edges, inside positive, at unit scale: n.p + c is
        // how far p lies inside the edge.
        double nx[3], ny[3], c[3];
        double dblScale;  // the largest coordinate
        // The plane, for the depth at a point, and the depth of a plane seen
        // edge-on (the middle of the depth range).
        double plane[4];
        double dblMidZ;
        // Finite, and no angle so narrow that two of its edges nearly share a
        // line: only then does a clear gap rule out every overlap point.
        bool bWellShaped;
    };
    static void MakePairGeometry(PairGeometry& g, const CZaraChartSurfaceTriangle& triangle);
    // A gap far wider than rounding lies between the two along an edge's line.
    static bool AreClearlyApart(const PairGeometry& a, const PairGeometry& b);
    // Links found, as (entry << 32 | entry before it), in blocks of a fixed
    // size kept from build to build: a large surface has millions, and a
    // list grown by copying touched several times their memory the first
    // time round.
    class LinkRun {
    public:
        void clear()
        {
            m_nBlocksUsed = 0;
            m_nInLast = kBlock;
        }
        void push_back(uint64_t link)
        {
            if (m_nInLast == kBlock)
                NextBlock();
            m_blocks[m_nBlocksUsed - 1][m_nInLast++] = link;
        }
        size_t size() const { return m_nBlocksUsed == 0 ? 0 : (m_nBlocksUsed - 1) * kBlock + m_nInLast; }
        template <class Fn>
        void ForEach(const Fn& fn) const
        {
            for (size_t b = 0; b < m_nBlocksUsed; b++) {
                const uint64_t* p = m_blocks[b].get();
                for (const uint64_t* pEnd = p + (b + 1 == m_nBlocksUsed ? m_nInLast : kBlock); p != pEnd; ++p)
                    fn(*p);
            }
        }

    private:
        static constexpr size_t kBlock = 8192;
        void NextBlock();
        std::vector<std::unique_ptr<uint64_t[]>> m_blocks;
        size_t m_nBlocksUsed = 0;
        size_t m_nInLast = kBlock;
    };
    // Links the pair (f before v in the order, their depth ranges
    // overlapping) when their screen areas overlap.
    void LinkPair(LinkRun& links, int f, int v, const PairGeometry& F, const PairGeometry& E) const;

    CArray<CZaraChartSurfaceTriangleID, const CZaraChartSurfaceTriangleID&> m_arDrawOrder;

private:
    // The walk through the before-lists: an entry and the next link to follow.
    // Kept between calls, as every triangle of every paint starts a walk.
    struct WalkFrame {
        int nEntry;
        INT_PTR nNext;
    };
    std::vector<WalkFrame> m_walk;
    BOOL m_bWalking = FALSE;
    // The entry the walk hands to DrawTriangle once its before-list is drawn:
    // DrawTriangle paints it at once.
    int m_nWalkEntry = -1;
    // Whether a paint may replay the last one (its pixels or its sequence),
    // which calls no DrawTriangle: only where that is this class' own.
    BOOL CanReplayPaint() const;
    // Per entry of the order: no triangle to paint, or painted in this paint.
    // The walk reads these instead of the triangles the links point at.
    enum : unsigned char { ENTRY_EMPTY = 1, ENTRY_DRAWN = 2 };
    std::vector<unsigned char> m_arEntryState;
    void ResetEntryStates();
    // Each entry's triangle, taken once while a paint builds and walks the
    // order (nothing makes triangles anew meanwhile); elsewhere each is
    // looked up through its series.
    std::vector<CZaraChartSurfaceTriangle*> m_arEntryTriangles;
    BOOL m_bEntryTrianglesKept = FALSE;
    BOOL m_bPainting = FALSE;
    void KeepEntryTriangles();
    void ClearDrawingMarks();
    CZaraChartSurfaceTriangle* EntryTriangle(INT_PTR nEntry) const;
    // The entries in the order the software walk painted them: while the order
    // stands, a paint goes down this list instead of walking again.
    std::vector<int> m_arPaintSequence;
    // The entries by their left bound while the order is built (kept: a block
    // of a large surface's size made at every turn of the view), and the
    // sort's pairs of left bound and entry.
    std::vector<int> m_arByLeft;
    std::vector<std::pair<double, int>> m_arLeftScratch;
    // Links every pair of entries whose bounds meet, in the order of a sweep
    // along x over m_arByLeft.
    void LinkOverlappingPairs();
    // The sweep carried on in strips across y.
    template <class LinkFn>
    void LinkThroughStrips(double dblMinY, double dblMaxY, double dblMeanHeight, const LinkFn& link);
    // The sweep over the ranks nFirst to nEnd (not included), its links added
    // to the list; reads the strips and ranks only, so ranges can run at once.
    template <class StripFn, class LinkFn>
    void LinkRanks(size_t nFirst, size_t nEnd, int nStrips, const StripFn& strip, const LinkFn& link,
                   LinkRun& links) const;
    // How many threads share the pairs' work for a surface of nRanks.
    static size_t PairThreadCount(size_t nRanks);
    // work(k) for every k below nItems, taken in turn by up to nThreads
    // threads (this one among them); an exception is carried back and thrown
    // here once all have ended.
    template <class WorkFn>
    void ShareOut(size_t nItems, size_t nThreads, const WorkFn& work);
    // The threads that share it, kept from build to build.
    std::unique_ptr<ZaraChartWorkerPool> m_pWorkers;
    // What the sweep reads of every rank it meets: the bounds and the depth range.
    struct RankBox {
        CZaraRect rect;
        double dblMinZ, dblMaxZ;
    };
    // Their working lists, kept between builds: the bounds and pair geometry
    // by rank, the strips with the ranks each holds and a cursor in each,
    // and each rank's first strip.
    std::vector<RankBox> m_arRankBounds;
    std::vector<PairGeometry> m_arRankGeometry;
    std::vector<int> m_arStripStarts;
    std::vector<int> m_arStripMembers;
    std::vector<int> m_arStripCursor;
    std::vector<int> m_arRankStrip;
    // The links found, handed out to the entries' lists at the end: a
    // pair's link goes to either of its two entries, which lie anywhere in
    // the order. One run for each range of ranks when the search is split,
    // read one after the other.
    std::vector<LinkRun> m_arLinkRuns;
    size_t m_nLinkRunsUsed = 0;
    std::vector<int> m_arLinkCounts;
    // Every entry's before-list, one after the other in entry order.
    std::vector<int> m_arLinksByEntry;
    static void AddLink(LinkRun& links, int e, int nBefore)
    {
        links.push_back(static_cast<uint64_t>(static_cast<uint32_t>(e)) << 32 | static_cast<uint32_t>(nBefore));
    }
    void HandOutLinks();
    BOOL m_bPaintSequenceKept = FALSE;
    BOOL m_bRecordingSequence = FALSE;
    void PaintKeptSequence(CZaraEngine3D* pEngine);
};
