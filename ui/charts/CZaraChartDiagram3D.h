#pragma once
// The plot space of a 3-D chart: a box spanning -1..1 in x and y and
// -depth..depth in z, its edges (which carry the axes), its floor and walls,
// the view settings and the engine every 3-D drawing of the chart goes through.

#include <afxtempl.h>

#include "CZaraChartEdge3D.h"
#include "CZaraPoint.h"
#include "CZaraPointsArray.h"
#include "CZaraRect.h"
#include "DAROChartFormatArea.h"

class CZaraBrush;
class CZaraChartShape3D;
class CZaraChartShape3DWall;
class CZaraChartSide3D;
class CZaraChartVisualObject;
class CZaraEngine3D;
class CZaraGraphicsManager;

class CZaraChartDiagram3D {
public:
    // Series grouping settings.
    enum { GROUPING_AUTO = 0, GROUPING_ONE_ROW = 1, GROUPING_ROW_PER_SERIES = 2 };
    // Draw wall options.
    enum {
        WALL_SIDE_FILL = 0x01,
        WALL_SIDE_OUTLINE = 0x02,
        WALL_BACK_FILL = 0x04,
        WALL_BACK_OUTLINE = 0x08,
        WALL_FLOOR_FILL = 0x10,
        WALL_FLOOR_OUTLINE = 0x20
    };
    enum { WALL_COUNT = 5, AXIS_DEPTH = 4 };

    CZaraChartDiagram3D();
    virtual ~CZaraChartDiagram3D();

    CZaraChartDiagram3D(const CZaraChartDiagram3D&) = delete;
    CZaraChartDiagram3D& operator=(const CZaraChartDiagram3D&) = delete;

    virtual CZaraEngine3D* GetEngine() const { return m_pEngine; }
    virtual void BeginDraw(CZaraGraphicsManager* pGM);
    virtual void EndDraw(const CZaraRect& rect, CZaraGraphicsManager* pGM);
    virtual void DrawWallsAndFloor(CZaraGraphicsManager* pGM, BOOL bFill, BOOL bOutline);
    virtual void DrawWalls(CZaraGraphicsManager* pGM, BOOL bFill, BOOL bOutline);
    virtual void DrawFloor(CZaraGraphicsManager* pGM, BOOL bFill, BOOL bOutline);
    virtual void AdjustLayout(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    virtual void DrawWallShapes(CZaraEngine3D* pEngine);
    virtual void DrawWall(CZaraGraphicsManager* pGM, int nAxisID, const CZaraBrush& brFill, const CZaraBrush& brLine,
                          double dblLineWidth, BOOL bFill, BOOL bOutline);
    // The closed polygon without the edges that lie on a visible axis line.
    virtual void DrawWallOutline(const CZaraPointsArray& points, const CZaraBrush& brLine, double dblLineWidth);
    virtual void DestroyEngine();
    // Puts another engine in place of the present one (deleted when owned).
    void SetEngine(CZaraEngine3D* pEngine, BOOL bOwns)
    {
        DestroyEngine();
        m_pEngine = pEngine;
        m_bOwnsEngine = bOwns;
        // Orders made for the old engine are made anew.
        m_bEngineChanged = TRUE;
    }

    // Also gives the chart to every wall.
    virtual void SetChart(CZaraChartVisualObject* pChart);
    CZaraChartVisualObject* GetChart() const { return m_pChart; }

    // User angles in degrees; the X angle is normalised, Y and perspective clamped.
    void SetPosition(double dblXRotation, double dblYRotation, double dblPerspective);
    double GetXRotation() const { return m_dblXRotation - 90.0; }
    double GetYRotation() const { return m_dblYRotation; }
    double GetPerspective() const { return m_dblPerspective; }
    // Clamped to [0.01, 1]; a change too small to matter is ignored.
    void SetDepth(double dblDepth);
    double GetDepth() const { return m_dblDepth; }
    // A series layout starts from depth 0 and sets the depth its shapes
    // need, so every depth it sets rebuilds the box. A layout that set none
    // gets the depth back at the end: at 0 the walls would be built flat
    // inside a box that keeps its depth.
    void BeginDepthLayout()
    {
        m_dblDepthBeforeLayout = m_dblDepth;
        m_dblDepth = 0.0;
        m_bInDepthLayout = TRUE;
    }
    void EndDepthLayout()
    {
        m_bInDepthLayout = FALSE;
        if (m_dblDepth == 0.0)
            m_dblDepth = m_dblDepthBeforeLayout;
    }
    // Whether the X axis runs horizontally; a change moves the axes to other edges.
    void SetXAxisHorizontal(BOOL bHorizontal);
    BOOL IsXAxisHorizontal() const { return m_bXAxisHorizontal; }
    // Zoom of the projected box, clamped to [0.1, 10].
    void SetZoom(double dblZoom);
    double GetZoom() const { return m_dblZoom; }
    void SetDrawWallOptions(DWORD dwOptions, BOOL bRedraw);
    DWORD GetDrawWallOptions() const { return m_dwDrawWallOptions; }
    // A new engine of the type unless the present one is of it already.
    void SetRenderingType(int nType, BOOL bHardware);
    // The set depth scale, else 2 for 3-D area charts and 1 otherwise.
    double GetDepthScale() const;
    BOOL IsWallVisible(int nIndex) const;
    int GetSideWallIndex() const { return m_nSideWallIndex; }
    int GetBackWallIndex() const { return m_nBackWallIndex; }
    BOOL IsProjectionDirty() const { return m_bProjectionDirty; }

    // Box topology.
    int FindAxisEdge(int nAxisID) const;
    // 0 the axis edge's start, 1 and 2 the starts of its grid links.
    CZaraPoint GetAxisEdgePoint(int nAxisID, int nPoint) const;
    BOOL GetAxisPoints(int nAxisID, CZaraPoint& ptStart, CZaraPoint& ptEnd) const;
    void CollectWallSides(CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstBack,
                          CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstFront);
    const CArray<CZaraChartEdge3D, const CZaraChartEdge3D&>& GetEdges() const { return m_arEdges; }
    const CArray<CZaraPoint, const CZaraPoint&>& GetBoxVertices() const { return m_arVertices; }
    CZaraChartShape3DWall* GetWall(int nIndex) const;
    double GetWallThickness() const { return m_dblWallThickness; }
    // Axes onto the box edges for the current X angle.
    void UpdateAxisEdges(BOOL bForce);
    // Walls built anew for the box, the scale and the wall thickness.
    void RebuildWalls();
    void UpdateWallSides();

    // Projection.
    static void SetRotationMatrix(double* m, double dblAngle, int nAxis);
    void RecalcProjection();
    void RecalcScale();
    // A diagram point in view space, and on the screen when asked; a centre of
    // (-1, -1) is the plot rectangle's centre.
    CZaraPoint ScreenPointFromValue(const CZaraPoint& pt, const CZaraPoint& ptCenter, BOOL bScreen) const;
    void TransformPoint(CZaraPoint& pt, double dblZFactor, const CZaraPoint& ptCenter, BOOL bScreen) const;
    void DiagramToScreen(CZaraPoint& pt, const CZaraPoint& ptCenter) const;
    void ScreenToDiagram(CZaraPoint& pt, const CZaraPoint& ptCenter) const;
    CZaraPoint ScaleToDiagram(const CZaraPoint& v) const;
    void ProjectShape(CZaraChartShape3D* pShape, BOOL bViewPoints);
    const double* GetViewMatrix() const { return m_viewMatrix; }
    const double* GetScaleMatrix() const { return m_scaleMatrix; }
    const CZaraRect& GetPlotRect() const { return m_rectPlot; }
    const CZaraPointsArray& GetScreenPoints() const { return m_arScreenPoints; }
    const CZaraPoint& GetBoxCenter() const { return m_ptBoxCenter; }

    DAROChartFormatArea m_wallFormat;
    double m_dblHeightScale;
    double m_dblDepthScale;  // 0: automatic
    double m_dblBaseDepthRatio;
    CZaraPoint m_ptScrollOffset;
    BOOL m_bUniformScale;
    BOOL m_bFlatXAngleForHardware;
    BOOL m_bThickWalls;
    BOOL m_bDrawBackSides;
    // Answer of the grouping rule when the setting is automatic and the
    // series decide nothing; TRUE: all series in one depth row.
    BOOL m_bGroupingDefault;
    int m_nGrouping;
    BOOL m_bEngineChanged;
    BOOL m_bLighting;
    BOOL m_bOwnsEngine;
    double m_dblMarginX;
    double m_dblMarginY;
    // The size of the diagram rectangle last laid out: at another size the
    // walls are built anew for the new scale.
    CZaraSize m_sizeLaidOut;

protected:
    void InitBoxVertices();
    void InitEdges();
    void DeleteWalls();
    // Marks the chart dirty when there is one.
    void SetChartDirty();
    // The axes on the horizontal and vertical box edges.
    int HorizontalAxisID() const { return m_bXAxisHorizontal ? 2 : 0; }
    int VerticalAxisID() const { return m_bXAxisHorizontal ? 0 : 2; }

    double m_dblXRotation;  // user angle + 90
    double m_dblYRotation;
    double m_dblThirdRotation;
    double m_dblPerspective;
    double m_dblLastEdgeAngle;
    BOOL m_bXAxisHorizontal;
    double m_dblDepth;
    double m_dblDepthBeforeLayout;
    BOOL m_bInDepthLayout;
    double m_dblZoom;
    DWORD m_dwDrawWallOptions;
    BOOL m_bProjectionDirty;
    double m_viewMatrix[16];
    double m_scaleMatrix[16];
    double m_inverseScaleMatrix[16];
    CZaraRect m_rectPlot;
    CArray<CZaraPoint, const CZaraPoint&> m_arVertices;
    CArray<CZaraChartEdge3D, const CZaraChartEdge3D&> m_arEdges;
    CArray<CZaraChartShape3DWall*, CZaraChartShape3DWall*> m_arWalls;
    int m_nSideWallIndex;
    int m_nBackWallIndex;
    CZaraPointsArray m_arScreenPoints;
    CZaraChartVisualObject* m_pChart;
    CZaraEngine3D* m_pEngine;
    double m_bounds[6];  // min x, max x, min y, max y, min z, max z
    CZaraPoint m_ptBoxCenter;
    double m_dblWallThickness;
};
