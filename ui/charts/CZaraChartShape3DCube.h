#pragma once
// A box of eight points and six four-cornered sides: the shape of a 3-D bar,
// of a segment of a 3-D line or area, and (as a wall) of the diagram's walls.

#include "CZaraChartShape3D.h"
#include "CZaraMatrix.h"
#include "CZaraRect.h"

class CZaraChartShape3DCube : public CZaraChartShape3D {
    DECLARE_DYNCREATE(CZaraChartShape3DCube)

public:
    CZaraChartShape3DCube();
    // A box over a rectangle; a negative depth is the rectangle's width.
    CZaraChartShape3DCube(const CZaraRect& rect, double dblZCenter, double dblDepth);
    // A ribbon of a thickness along a segment; a negative depth is the segment's x extent.
    CZaraChartShape3DCube(const CZaraPoint& ptStart, const CZaraPoint& ptEnd, double dblThickness,
                          double dblZCenter, double dblDepth);
    // A box over four corners: top-left, top-right, bottom-left, bottom-right.
    CZaraChartShape3DCube(const CZaraPoint& ptA, const CZaraPoint& ptB, const CZaraPoint& ptC,
                          const CZaraPoint& ptD, double dblZCenter, double dblDepth);

    void CopyFrom(const CZaraChartShape3D& src) override;
    const CList<CZaraChartEdge3D, const CZaraChartEdge3D&>& GetEdges() const override;
    const CZaraMatrix& GetSideVertexTable() const override;
    int GetSideCount() const override { return 6; }
    // Sides facing away first, then those facing the viewer.
    void Draw(CZaraEngine3D* pEngine) override;
    // The series' fill shaded by side.
    void GetSideFormat(int nSide, const CZaraBrush*& pFill, const CZaraBrush*& pOutline,
                       const DAROChartFormatLine*& pOutlineFormat) override;

    void Init();
    void SetPointsFromRect(const CZaraRect& rect, double dblZCenter, double dblDepth);
    void SetPointsFromLine(const CZaraPoint& ptStart, const CZaraPoint& ptEnd, double dblThickness,
                           double dblZCenter, double dblDepth);
    void SetPointsFromQuad(const CZaraPoint& ptA, const CZaraPoint& ptB, const CZaraPoint& ptC,
                           const CZaraPoint& ptD, double dblZCenter, double dblDepth);
    // TRUE: top for bottom; FALSE: left for right. The faces exchange their roles.
    void FlipPoints(BOOL bVertical);

    // Side 2 takes the lighter (A) or the darkest (B) shade.
    BOOL m_bSideColorA;
    BOOL m_bSideColorB;

protected:
    // Front outline corners (top-left, bottom-left, bottom-right, top-right) at both depths.
    void SetFrontOutline(const CZaraPoint corners[4], double dblZCenter, double dblDepth);
};
