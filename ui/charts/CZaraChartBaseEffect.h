#pragma once
// An effect a chart keeps for its series; the chart owns its effects and
// asks each to update itself while the chart is dirty.

class CZaraGraphicsManager;

class CZaraChartBaseEffect {
public:
    CZaraChartBaseEffect() {}
    virtual ~CZaraChartBaseEffect() {}

    CZaraChartBaseEffect(const CZaraChartBaseEffect&) = delete;
    CZaraChartBaseEffect& operator=(const CZaraChartBaseEffect&) = delete;

    virtual void OnUpdate(CZaraGraphicsManager* pGM) = 0;
    // Drawn with the series, after the update.
    virtual void OnDraw(CZaraGraphicsManager* /*pGM*/) {}
};
