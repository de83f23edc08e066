#pragma once
// One piece of a surface triangle: the part of it that lies inside one
// height band, with the brushes of that band (borrowed from the series).

#include "CZaraPointsArray.h"

class CZaraBrush;

class CZaraChartSurfaceLevel {
public:
    // The polygon on the screen after the clean-up, in drawing order.
    CZaraPointsArray m_arPoints;
    // Where the piece meets the upper bound of its band, in model space; the
    // next band's piece starts from them.
    CZaraPointsArray m_arTopPoints;
    int m_nLevel = 0;
    CZaraBrush* m_pFillBrush = NULL;
    CZaraBrush* m_pLineBrush = NULL;
    CZaraBrush* m_pBackFillBrush = NULL;
    CZaraBrush* m_pBackLineBrush = NULL;
};
