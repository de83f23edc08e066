#pragma once
// Watches a series and its chart across a call that may reach the owner of
// the chart's window (a redraw, a notice): the owner may delete the chart,
// and with it the series and its axes. Gone when either went.

#include "CZaraAliveCheck.h"
#include "CZaraLifeline.h"

class CZaraChartSeries;

class CZaraSeriesAliveCheck {
public:
    explicit CZaraSeriesAliveCheck(CZaraChartSeries& series);
    CZaraSeriesAliveCheck(const CZaraSeriesAliveCheck&) = delete;
    CZaraSeriesAliveCheck& operator=(const CZaraSeriesAliveCheck&) = delete;

    BOOL IsAlive() const { return m_series.IsAlive() && m_chart.IsAlive(); }
    BOOL IsGone() const { return !IsAlive(); }

private:
    // Watched in place of a chart for a series without one.
    CZaraLifeline m_noChart;
    CZaraAliveCheck m_series;
    CZaraAliveCheck m_chart;
};
