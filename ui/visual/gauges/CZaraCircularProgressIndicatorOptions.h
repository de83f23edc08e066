#pragma once
// How a circular progress indicator shows its progress.

#include "afx.h"

class CZaraCircularProgressIndicatorOptions {
public:
    // Ring shapes.
    enum { ShapeRing = 0, ShapeDots = 1, ShapeLines = 2, ShapeSegments = 3, ShapeGradientRing = 4 };

    CZaraCircularProgressIndicatorOptions()
        : m_bMarquee(FALSE),
          m_dblWidth(0.0),
          m_nShapeType(ShapeRing),
          m_bFadeColor(TRUE),
          m_bFadeSize(FALSE),
          m_bClockwise(TRUE),
          m_strValueFormat(L"%1.0f%%")
    {
    }

    bool operator==(const CZaraCircularProgressIndicatorOptions& o) const
    {
        return m_bMarquee == o.m_bMarquee && m_dblWidth == o.m_dblWidth && m_nShapeType == o.m_nShapeType &&
               m_bFadeColor == o.m_bFadeColor && m_bFadeSize == o.m_bFadeSize && m_bClockwise == o.m_bClockwise &&
               m_strValueFormat == o.m_strValueFormat;
    }
    bool operator!=(const CZaraCircularProgressIndicatorOptions& o) const { return !(*this == o); }

    // Endless mode: the ring turns and the value is ignored.
    BOOL m_bMarquee;
    // 0 automatic; below 1 a share of a quarter of the side; else the width.
    double m_dblWidth;
    int m_nShapeType;
    // Segmented shapes: opacity and size grow along the ring.
    BOOL m_bFadeColor;
    BOOL m_bFadeSize;
    BOOL m_bClockwise;
    // One double argument; empty hides the percentage.
    CString m_strValueFormat;
};
