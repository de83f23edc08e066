#pragma once
// Base of everything solid in a 3-D chart: corner points in diagram, view
// and screen space and flat sides whose corners a side-vertex table names.
// Data points own their shape and clone it through its class record.

#include <afxtempl.h>

#include "CZaraChartEdge3D.h"
#include "CZaraChartSide3D.h"
#include "CZaraPointsArray.h"

class CZaraBrush;
class CZaraChartDiagram3D;
class CZaraChartSeries;
class CZaraChartVisualObject;
class CZaraEngine3D;
class CZaraMatrix;
struct DAROChartFormatLine;

class CZaraChartShape3D : public CObject {
    DECLARE_DYNAMIC(CZaraChartShape3D)

public:
    // Kinds of points.
    enum { POINTS_MODEL = 0, POINTS_VIEW = 1, POINTS_SCREEN = 2 };

    CZaraChartShape3D();
    ~CZaraChartShape3D() override {}

    CZaraChartShape3D(const CZaraChartShape3D&) = delete;
    CZaraChartShape3D& operator=(const CZaraChartShape3D&) = delete;

    // A new shape of this shape's class holding a copy of it; NULL on failure.
    CZaraChartShape3D* CreateCopy() const;

    // Everything but the side polygons.
    virtual void CopyFrom(const CZaraChartShape3D& src);
    virtual void SetScreenPoints(const CZaraPointsArray& points);
    virtual void SetViewPoints(const CZaraPointsArray& points);
    virtual void GetSidePoints(CZaraPointsArray& points, int nSide, int nKind) const;
    virtual const CList<CZaraChartEdge3D, const CZaraChartEdge3D&>& GetEdges() const = 0;
    virtual const CZaraMatrix& GetSideVertexTable() const = 0;
    virtual int GetSideCount() const = 0;
    virtual void Draw(CZaraEngine3D* pEngine) = 0;
    // Planes, normals, depths and screen bounds of the sides from the points the diagram set.
    virtual void OnProject(CZaraChartDiagram3D* pDiagram);
    virtual void ResetSideFormats();
    virtual void ResetSideAxes();
    // The series' fill, outline and outline format; unchanged without them.
    virtual void GetSideFormat(int nSide, const CZaraBrush*& pFill, const CZaraBrush*& pOutline,
                               const DAROChartFormatLine*& pOutlineFormat);
    // A visible shape's sides that face the viewer (or do not).
    virtual void CollectSides(CList<CZaraChartSide3D*, CZaraChartSide3D*>& lst, BOOL bFront);
    // The sides' points of a kind scaled by 100 and rounded to single precision, for overlap tests.
    virtual void BuildSidePolygons(int nKind);
    // Every side's overlap outline (from the view points, else the screen
    // points) and screen bounds again from the points the shape holds; a
    // copy, which carries no outlines, takes part in the side order after it.
    void UpdateSides(BOOL bViewPoints);

    // (0, 0, 0) outside the model points, for an unknown kind or for a kind not yet projected.
    CZaraPoint GetPoint(int nIndex, int nKind) const;
    CZaraChartVisualObject* GetChart() const { return m_pChart; }
    void SetChart(CZaraChartVisualObject* pChart) { m_pChart = pChart; }
    void SetSideHidden(int nSide, BOOL bHidden) { m_arSides[nSide].m_bHidden = bHidden; }
    CZaraChartSide3D& GetSide(int nSide) { return m_arSides[nSide]; }
    const CZaraPointsArray& GetSidePolygon(int nSide) const { return m_arSidePolygons[nSide]; }
    INT_PTR GetSidePolygonCount() const { return m_arSidePolygons.GetSize(); }
    const CZaraPointsArray& GetModelPoints() const { return m_arModelPoints; }

    CZaraChartSeries* m_pSeries;
    int m_nDataPointIndex;
    double m_dblMinZ;
    double m_dblMaxZ;
    BOOL m_bVisible;

protected:
    CZaraPointsArray m_arModelPoints;
    CZaraPointsArray m_arViewPoints;
    CZaraPointsArray m_arScreenPoints;
    CArray<CZaraChartSide3D, const CZaraChartSide3D&> m_arSides;
    CArray<CZaraPointsArray, const CZaraPointsArray&> m_arSidePolygons;
    CZaraChartVisualObject* m_pChart;
};
