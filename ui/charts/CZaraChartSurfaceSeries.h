#pragma once
// Surface series of 3-D surface charts: a grid of points in the X-Z plane with
// a height each, cut into triangles and the triangles into pieces by equally
// spaced height levels, each level with its own fill and line brushes.

#include <afxtempl.h>

#include <memory>
#include <vector>

#include "CZaraChartSeries.h"
#include "CZaraChartSurfaceStore.h"
#include "CZaraChartSurfaceTriangle.h"
#include "CZaraColor.h"

class CZaraBrush;
class CZaraChartDiagram3D;

class CZaraChartSurfaceSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartSurfaceSeries)

public:
    // Never compact: every value becomes a point added one by one, so that
    // the row length is found as for single points.
    void AddDataPointsCompact(const CArray<double, double>& arY, const CArray<double, double>* pX = NULL,
                              const CArray<double, double>* pSize = NULL, BOOL bRecalc = TRUE) override;
    BOOL CanAnimate() const override { return FALSE; }
    // Colour modes.
    enum { SurfaceColorsLightness = 0, SurfaceColorsPalette = 1, SurfaceColorsSpectrum = 2, SurfaceColorsCustom = 3 };
    // Lines drawn over the fill.
    enum { SurfaceFrameNone = 0, SurfaceFrameGrid = 1, SurfaceFrameLevels = 2, SurfaceFrameAll = 3 };
    enum { SurfaceFillByCell = 0, SurfaceFillByLevel = 1 };
    // Where the level range comes from.
    enum { SurfaceRangeData = 0, SurfaceRangeAxis = 1, SurfaceRangeCustom = 2 };

    CZaraChartSurfaceSeries();
    explicit CZaraChartSurfaceSeries(CZaraChartVisualObject* pChart);
    ~CZaraChartSurfaceSeries() override;

    // The base add, then the row length: the first point whose X value falls
    // below the largest one so far starts the second row.
    int AddDataPoint(CZaraChartDataPoint* pDataPoint) override;
    // Level brushes for a point where its own format leaves them empty.
    DAROChartFormatSeries* GetColors(DAROSeriesColorsRefs& refs, int nIndex) override;
    BOOL IsShadowEnabled() const override { return FALSE; }
    // Rebuilds the level brushes from the theme or the custom colours.
    void UpdateShapes3D() override;
    // The cached level entries when the chart lists surface levels, else 1.
    int GetLegendEntryCount() const override;
    BOOL HitTestDataPoint(const CZaraPoint& /*pt*/, DAROChartHitResult* /*pHit*/) override { return FALSE; }
    // Model positions, level bounds and triangles.
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;

    // 1 ... 256 levels; a change refreshes the colours.
    void SetLevelCount(int nLevels);
    int GetLevelCount() const { return m_nLevels; }
    int GetRowLength() const { return m_nRowLength; }
    void GetLevelRange(double& dblMin, double& dblMax) const;
    // Truncated position of the point's height in the level range; -1 when
    // the range is empty or the point has no height.
    int GetDataPointLevel(int nIndex) const;
    CZaraBrush* GetLevelFillBrush(int nLevel) const { return BrushAt(m_arLevelFillBrushes, nLevel); }
    CZaraBrush* GetLevelLineBrush(int nLevel) const { return BrushAt(m_arLevelLineBrushes, nLevel); }
    CZaraBrush* GetLevelBackFillBrush(int nLevel) const { return BrushAt(m_arLevelBackFillBrushes, nLevel); }
    CZaraBrush* GetLevelBackLineBrush(int nLevel) const { return BrushAt(m_arLevelBackLineBrushes, nLevel); }
    int GetLevelFillBrushCount() const { return static_cast<int>(m_arLevelFillBrushes.GetSize()); }
    unsigned GetLevelBrushGeneration() const { return m_nLevelBrushGeneration; }
    // The legend text of a level band; nothing with a single brush.
    virtual void GetLevelLabel(int nLevel, CString& strText) const;

    // Legend entries placed by the chart's level legend.
    void RemoveAllLegendEntries();
    void AddLegendEntry(const CZaraRect& rectKey, const CZaraRect& rectLabel, const CString& strLabel);
    void GetLegendEntryRects(int nIndex, CZaraRect& rectKey, CZaraRect& rectLabel) const;
    void SetLegendEntryRects(int nIndex, const CZaraRect& rectKey, const CZaraRect& rectLabel);
    virtual void GetLegendEntryLabel(int nIndex, CString& strLabel) const;

    // Keeps the triangles of the last call when nothing they are made of
    // changed (points, levels, fill mode, projection): a redraw at the same
    // size and angles reuses them.
    void BuildTriangles(double dblStep);
    // Changes whenever the triangles are made anew (a painter's order built
    // over them is then out of date); unique across series.
    unsigned long long GetTrianglesBuilt() const { return m_nTrianglesBuilt; }
    // The corners' view and screen points may come made (each point of the
    // grid is a corner of up to six triangles). The pieces and their points
    // are kept in the series' storage until its next build of the triangles.
    void SplitTriangle(CZaraChartSurfaceTriangle& triangle, double dblStep, const CZaraChartDiagram3D& diagram,
                       double dblDepthScale, const CZaraPoint& ptCenter, double dblFlatHeight,
                       const CZaraPoint* pCornerView = NULL, const CZaraPoint* pCornerScreen = NULL);
    void RemoveAllTriangles();
    // Every piece takes the four brushes of its level.
    virtual void AssignLevelBrushes();
    void BuildLevelBrushes(const CArray<CZaraColor, const CZaraColor&>& arColors, double dblOpacity, BOOL bFill);
    void RemoveLevelBrushes();

    int GetTriangleCount() const { return static_cast<int>(m_arTriangles.GetSize()); }
    CZaraChartSurfaceTriangle* GetTriangle(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_arTriangles.GetSize() ? m_arTriangles[nIndex] : NULL;
    }
    const CArray<double, double>& GetLevelBounds() const { return m_arLevelBounds; }

    CString m_strLevelFormat;
    CArray<CZaraColor, const CZaraColor&> m_arCustomColors;
    int m_nColorMode;
    BOOL m_bLegendShowsRange;
    int m_nFillMode;
    int m_nFrameStyle;
    CZaraBrush m_brFrame;
    BOOL m_bNoFill;
    double m_dblFlatLevel;
    BOOL m_bFlat;
    double m_dblOpacity;
    BOOL m_bLineOpacity;
    int m_nLevelRangeMode;
    double m_dblRangeMin;
    double m_dblRangeMax;
    BOOL m_bLegendKeyNoBorder;

protected:
    void CommonInit();
    static CZaraBrush* BrushAt(const CArray<CZaraBrush*, CZaraBrush*>& ar, int nLevel)
    {
        return nLevel >= 0 && nLevel < ar.GetSize() ? ar[nLevel] : NULL;
    }
    // Scales, rotates and projects a piece's points, drops duplicates and puts
    // them in angular order round their centre.
    // A raw point that is a corner (its index in pRawCorner, else -1) takes
    // the corner's screen point made already; a piece of the three corners in
    // their order reads its points from pCornerScreen (the triangle's own),
    // which must then live as long as the piece.
    void CleanUpPiece(CZaraChartSurfaceLevel& piece, const CZaraPoint* pRaw, int nRaw,
                      const CZaraChartDiagram3D& diagram, double dblDepthScale, const CZaraPoint& ptCenter,
                      double dblFlatHeight, const int* pRawCorner = NULL, const CZaraPoint* pCornerScreen = NULL);

    int m_nRowLength;
    int m_nLevels;
    // Pointers into blocks of triangles (a large surface has tens of
    // thousands: a heap block each made the first paint slow), each block
    // small enough to come from the heap, which may have the room already,
    // rather than from fresh pages of the system.
    CArray<CZaraChartSurfaceTriangle*, CZaraChartSurfaceTriangle*> m_arTriangles;
    std::vector<std::unique_ptr<CZaraChartSurfaceTriangle[]>> m_triangleBlocks;
    // The triangles' pieces and the pieces' points, handed out anew at each
    // build from blocks kept from one build to the next (a run is at most
    // 256 pieces, the level count's cap, or 16 points). Blocks of under
    // 100 KB come from the heap, which may have the room already.
    CZaraChartSurfaceStore<CZaraChartSurfaceLevel, 1024> m_levelStore;
    CZaraChartSurfaceStore<CZaraPoint, 4096> m_pointStore;
    CArray<double, double> m_arLevelBounds;
    CArray<CZaraBrush*, CZaraBrush*> m_arLevelFillBrushes;
    // The pieces point at the level brushes made last (a redraw that keeps
    // the triangles need not point them again).
    BOOL m_bLevelBrushesAssigned = FALSE;
    // Counts each time the level brushes or the pieces' pointers at them
    // change: a painter keeping brush pointers reads it.
    unsigned m_nLevelBrushGeneration = 0;
    CArray<CZaraBrush*, CZaraBrush*> m_arLevelLineBrushes;
    CArray<CZaraBrush*, CZaraBrush*> m_arLevelBackFillBrushes;
    CArray<CZaraBrush*, CZaraBrush*> m_arLevelBackLineBrushes;
    CArray<CZaraRect, const CZaraRect&> m_arLegendKeyRects;
    CArray<CZaraRect, const CZaraRect&> m_arLegendLabelRects;
    CStringArray m_arLegendLabels;
    CZaraPoint m_ptScratch[10];

private:
    // What the triangles were made of, in one row of numbers (the points'
    // places and holes as BuildTriangles read them).
    void TriangleInputs(std::vector<double>& arInputs, double dblStep, const CZaraChartDiagram3D& diagram,
                        double dblDepthScale, const CZaraPoint& ptCenter, double dblFlat) const;

    std::vector<double> m_arTriangleInputs;
    std::vector<double> m_arInputsScratch;
    // Each point's place in the model and whether it has none, then its
    // view and screen point, while the triangles are made.
    std::vector<CZaraPoint> m_arPointModel;
    std::vector<unsigned char> m_arPointHidden;
    std::vector<CZaraPoint> m_arPointView;
    std::vector<CZaraPoint> m_arPointScreen;
    unsigned long long m_nTrianglesBuilt = 0;
};
