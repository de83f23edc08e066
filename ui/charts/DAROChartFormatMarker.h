#pragma once
// The look of a series' data-point markers.

#include "DAROChartFormatArea.h"

struct DAROChartFormatMarker : public DAROChartFormatArea {
    int m_nShape;
    BOOL m_bShown;
    int m_nSize;  // unscaled

    DAROChartFormatMarker() : m_nShape(0), m_bShown(FALSE), m_nSize(7) { ResetMarkerArea(); }

    // The area part only: shape, shown and size stay.
    void ResetMarkerArea()
    {
        Reset();
        Fill().Empty();
        Outline().Reset();
    }

    CZaraSize GetMarkerSize() const
    {
        return CZaraSize(m_nSize * m_sizeScaleRatio.cx, m_nSize * m_sizeScaleRatio.cy);
    }
};
