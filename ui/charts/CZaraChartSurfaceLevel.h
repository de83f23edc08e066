#pragma once
// One piece of a surface triangle: the part of it that lies inside one
// height band, with the brushes of that band (borrowed from the series).
// Its point lists live in the series' storage until its next build of the
// triangles (a large surface has hundreds of thousands of them).

#include <cstdint>

#include "CZaraChartSurfaceArray.h"
#include "CZaraPoint.h"

class CZaraBrush;

class CZaraChartSurfaceLevel {
public:
    // The polygon on the screen after the clean-up, in drawing order.
    CZaraChartSurfaceArray<CZaraPoint> m_arPoints;
    // Where the piece meets the upper bound of its band, in model space; the
    // next band's piece starts from them.
    CZaraChartSurfaceArray<CZaraPoint> m_arTopPoints;
    int m_nLevel = 0;
    // The sides of the polygon a frame draws (bit j: point j to point j + 1),
    // worked out with its triangle's frame lines.
    mutable uint16_t m_nFrameSides = 0;
    CZaraBrush* m_pFillBrush = NULL;
    CZaraBrush* m_pLineBrush = NULL;
    CZaraBrush* m_pBackFillBrush = NULL;
    CZaraBrush* m_pBackLineBrush = NULL;
};
