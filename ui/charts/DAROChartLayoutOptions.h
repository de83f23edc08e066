#pragma once
// Placement switches of a chart's title, legend and data table.

#include <afx.h>

struct DAROChartLayoutOptions {
    // Legend positions.
    enum {
        LEGEND_NONE = 0,
        LEGEND_TOP = 1,
        LEGEND_BOTTOM = 2,
        LEGEND_LEFT = 3,
        LEGEND_RIGHT = 4,
        LEGEND_RIGHT_PLOT_TOP = 5  // right, aligned with the top of the plot area
    };

    int m_nShowTitle;
    int m_nTitleOverlapsPlot;
    int m_nLegendPosition;
    int m_nLegendOverlapsPlot;
    int m_nLegendBackground;
    int m_nShowDataTable;
    int m_nReserved1;
    int m_nReserved2;

    DAROChartLayoutOptions() { Reset(); }

    void Reset()
    {
        m_nShowTitle = 1;
        m_nTitleOverlapsPlot = 0;
        m_nLegendPosition = LEGEND_RIGHT_PLOT_TOP;
        m_nLegendOverlapsPlot = 0;
        m_nLegendBackground = 1;
        m_nShowDataTable = 0;
        m_nReserved1 = 0;
        m_nReserved2 = 0;
    }
};
