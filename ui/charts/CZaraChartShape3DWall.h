#pragma once
// A floor or wall of the 3-D diagram: a box along one face of the unit box
// whose sides carry the axes' tick marks, bands and grid lines and take
// their colours from the diagram's wall format.

#include "CZaraChartShape3DCube.h"

class CZaraChartShape3DWall : public CZaraChartShape3DCube {
    DECLARE_DYNCREATE(CZaraChartShape3DWall)

public:
    // Wall indices.
    enum { WALL_FLOOR = 0, WALL_LEFT = 1, WALL_BACK = 2, WALL_RIGHT = 3, WALL_FRONT = 4 };

    CZaraChartShape3DWall();

    void CopyFrom(const CZaraChartShape3D& src) override;
    void GetSideFormat(int nSide, const CZaraBrush*& pFill, const CZaraBrush*& pOutline,
                       const DAROChartFormatLine*& pOutlineFormat) override;

    // The wall of an index with a thickness in diagram units, at the diagram's depth.
    void Build(int nWall, double dblThickness);
    void ScaleDepth(double dblFactor);
    // Ends of the axis whose tick marks one of the sides carries.
    BOOL GetAxisPoints(int nAxisID, CZaraPoint& ptStart, CZaraPoint& ptEnd) const;

    int GetWallIndex() const { return m_nWallIndex; }

    // Whether the back and front walls reach over the side walls and the walls below the floor.
    static BOOL s_bOverlap;

protected:
    int m_nWallIndex;
};
