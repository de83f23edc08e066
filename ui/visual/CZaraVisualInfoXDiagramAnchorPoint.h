#pragma once
// A point at which a connector is attached to an item.

#include "CZaraVisualInfoXDiagramID.h"

class CZaraVisualInfo::XDiagramAnchorPoint {
public:
    XDiagramAnchorPoint() : m_nConnectionID(0), m_pt(0, 0) {}
    virtual ~XDiagramAnchorPoint() {}

    XDiagramAnchorPoint(const XDiagramAnchorPoint&) = delete;
    XDiagramAnchorPoint& operator=(const XDiagramAnchorPoint&) = delete;

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    XDiagramID m_idObject;
    UINT m_nConnectionID;
    CPoint m_pt;
};
