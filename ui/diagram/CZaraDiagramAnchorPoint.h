#pragma once
// One end or bend point of a connector: attached to a connection port of
// an item, or free at a location of its own.

#include "CZaraDiagramItemID.h"
#include "CZaraPoint.h"

class CZaraDiagramAnchorPoint {
public:
    CZaraDiagramItemID m_idObject;
    UINT m_nConnectionPort;
    // A free point's location; for an attached point where its port was
    // when attached, used when the item cannot be found.
    CZaraPoint m_ptNullAnchor;

    CZaraDiagramAnchorPoint() : m_nConnectionPort(0) {}
    CZaraDiagramAnchorPoint(const CZaraDiagramItemID& id, UINT nPort) : m_idObject(id), m_nConnectionPort(nPort) {}
    CZaraDiagramAnchorPoint(const CZaraDiagramAnchorPoint&) = default;
    CZaraDiagramAnchorPoint& operator=(const CZaraDiagramAnchorPoint&) = default;

    BOOL IsNull() const { return m_idObject.m_nId == -1; }
    // Attached points compare by item and port only.
    bool operator==(const CZaraDiagramAnchorPoint& o) const;
    bool operator!=(const CZaraDiagramAnchorPoint& o) const { return !(*this == o); }

    static CZaraDiagramAnchorPoint FromPoint(double x, double y, double z = 0.0);
    static CZaraDiagramAnchorPoint FromPoint(const CZaraPoint& pt) { return FromPoint(pt.x, pt.y, pt.z); }
};
