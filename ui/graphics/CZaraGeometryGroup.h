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

    void AddGeometry(CZaraGeometry* pGeometry);
    // Empties the list (the members stay); frees the native geometry.
    void Clear();

    const CArray<CZaraGeometry*, CZaraGeometry*>& GetGeometries() const { return m_arGeometries; }

protected:
    CArray<CZaraGeometry*, CZaraGeometry*> m_arGeometries;
};
