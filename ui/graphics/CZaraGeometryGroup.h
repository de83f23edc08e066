#pragma once
// A group of geometries drawn as one; the members are not owned.

#include "CZaraGeometry.h"

class CZaraGeometryGroup : public CZaraGeometry {
    DECLARE_DYNAMIC(CZaraGeometryGroup)

public:
    CZaraGeometryGroup() {}
    ~CZaraGeometryGroup() override;

    // Each member's polygons in turn.
    void GetPolygonPoints(CZaraPolygonPoints& arPoints, CZaraPolygonCounts& arCounts,
                          BOOL bToDevice = FALSE, CDC* pDC = NULL) const override;

    // FALSE, and nothing added, for a geometry that is this group or holds
    // it: a group holding itself would be drawn for ever.
    BOOL AddGeometry(CZaraGeometry* pGeometry);
    // Whether the geometry is this group or one of its members at any depth.
    BOOL Reaches(const CZaraGeometry* pGeometry) const;
    // Whether the group holds itself at some depth (a list filled other than
    // through AddGeometry).
    BOOL HoldsItself() const;
    // Empties the list (the members stay); frees the native geometry.
    void Clear();

    const CArray<CZaraGeometry*, CZaraGeometry*>& GetGeometries() const { return m_arGeometries; }

protected:
    CArray<CZaraGeometry*, CZaraGeometry*> m_arGeometries;
};
