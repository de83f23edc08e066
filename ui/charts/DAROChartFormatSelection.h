#pragma once
// The zoom-selection rectangle: an area and what the rectangle selects.

#include "DAROChartFormatArea.h"

struct DAROChartFormatSelection : public DAROChartFormatArea {
    // 0 an X range (full diagram height), 1 a Y range (full width), 2 free.
    int m_nSelectionMode;

    DAROChartFormatSelection() : m_nSelectionMode(2) { ResetSelection(); }

    void ResetSelection()
    {
        Fill().Empty();
        Outline().Reset();
        m_nSelectionMode = 2;
    }
};
