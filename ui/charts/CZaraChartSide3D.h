#pragma once
// One flat face of a 3-D shape: its plane and depth after projection, its
// screen bounds, the axes drawn on it when it belongs to a wall, and the
// faces that must be drawn before it (painter's order with explicit constraints).

#include <afxtempl.h>

#include "CZaraPointsArray.h"
#include "CZaraRect.h"

class CZaraBrush;
class CZaraChartShape3D;
class CZaraEngine3D;
struct DAROChartFormatLine;

class CZaraChartSide3D {
public:
    CZaraChartSide3D();
    CZaraChartSide3D(int nIndex, CZaraChartShape3D* pOwner);
    // Copies take every field but the dependency list and the drawn flag.
    CZaraChartSide3D(const CZaraChartSide3D& src);
    CZaraChartSide3D& operator=(const CZaraChartSide3D& src)
    {
        CopyFrom(src);
        return *this;
    }

    void Init();
    void CopyFrom(const CZaraChartSide3D& src);
    // The forgotten formats are asked of the owner at the next drawing.
    void ResetFormats()
    {
        m_pFill = NULL;
        m_pOutline = NULL;
        m_pOutlineFormat = NULL;
    }
    void ResetDrawState(BOOL bKeepList);

    // Depth of the side's plane at a point; the mean depth for a plane seen edge-on.
    double GetZAtPoint(const CZaraPoint& pt) const;
    // Where the two sides overlap on the screen; FALSE for sides of one shape
    // facing the same way, hidden sides and sides without owners.
    BOOL GetIntersectionPoint(const CZaraChartSide3D& other, CZaraPoint& pt) const;

    // Draws the sides it depends on first, then itself once per pass.
    virtual void Draw(CZaraEngine3D* pEngine, BOOL bFill, BOOL bOutline);
    // The owner when the point is on the side's screen bounds, else the first
    // dependency (from the last) that is hit.
    virtual BOOL HitTest(const CZaraPoint& pt, CZaraChartShape3D*& pShape);

    void AddDependency(CZaraChartSide3D* pSide) { m_lstDependencies.AddTail(pSide); }
    const CList<CZaraChartSide3D*, CZaraChartSide3D*>& GetDependencies() const { return m_lstDependencies; }

    BOOL m_bHidden;
    BOOL m_bFacesViewer;
    double m_dblMeanDepth;
    double m_dblMinDepth;
    double m_dblMaxDepth;
    double m_plane[4];  // a x + b y + c z + d = 0 in view space
    double m_normal[4];
    CZaraRect m_rectScreenBounds;
    BOOL m_bWallSide;
    int m_nTickAxis;  // -1: none
    int m_nGridAxisA;
    int m_nGridAxisB;
    int m_nWallNumberA;
    int m_nWallNumberB;
    BOOL m_bDrawn;
    int m_nIndex;
    CZaraChartShape3D* m_pOwner;
    const CZaraBrush* m_pFill;
    const CZaraBrush* m_pOutline;
    const DAROChartFormatLine* m_pOutlineFormat;

private:
    // A wall side through the engine without depth test and opacity.
    void DrawWallSide(CZaraEngine3D* pEngine, const CZaraPointsArray& points, BOOL bFill, BOOL bOutline);

    CList<CZaraChartSide3D*, CZaraChartSide3D*> m_lstDependencies;
};
