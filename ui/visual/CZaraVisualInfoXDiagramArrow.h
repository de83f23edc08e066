#pragma once
// The arrow at one end of a connector; its brushes are written only when
// set.

#include "CZaraBrush.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XDiagramArrow {
public:
    XDiagramArrow() : m_nType(0), m_dblLength(11.0), m_dblWidth(3.0) {}
    virtual ~XDiagramArrow() {}

    XDiagramArrow(const XDiagramArrow&) = delete;
    XDiagramArrow& operator=(const XDiagramArrow&) = delete;

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    int m_nType;  // 0..8
    double m_dblLength;
    double m_dblWidth;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
};
