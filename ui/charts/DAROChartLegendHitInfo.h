#pragma once
// What lies under a point of a legend; the owner receives its address with
// the legend's mouse messages.

#include "CZaraPoint.h"

class CZaraChartLegendCell;

struct DAROChartLegendHitInfo {
    // Codes; HIT_CELL is added to another code when a cell is hit.
    enum { HIT_NONE = 0, HIT_TITLE = 2, HIT_CELL = 4, HIT_BACK_BUTTON = 8, HIT_FORWARD_BUTTON = 16 };

    int m_nHit = HIT_NONE;
    CZaraChartLegendCell* m_pCell = NULL;
    CZaraPoint m_pt;
    int m_nMouseButton = -1;
};
