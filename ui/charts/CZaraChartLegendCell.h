#pragma once
// One cell of a legend row: a series key, a series or data point name, a
// chart title or a text of the owner's. It takes its look from the series
// (or the chart) and measures and draws itself through the chart's hooks.

#include <afx.h>

#include "CZaraRect.h"
#include "DAROChartLegendCellFormat.h"

class CZaraChartLegendEntry;
class CZaraChartSeries;
class CZaraChartVisualObject;
class CZaraGraphicsManager;

class CZaraChartLegendCell : public CObject {
    DECLARE_DYNCREATE(CZaraChartLegendCell)

public:
    enum { KIND_KEY = 0, KIND_LABEL = 1, KIND_CHART_NAME = 2, KIND_CUSTOM = 3 };

    CZaraChartLegendCell();
    // Takes its look from the series (or the chart) at once.
    CZaraChartLegendCell(CZaraChartVisualObject* pChart, CZaraChartSeries* pSeries, int nDataPointIndex, int nKind);
    ~CZaraChartLegendCell() override {}

    CZaraChartLegendCell(const CZaraChartLegendCell&) = delete;
    CZaraChartLegendCell& operator=(const CZaraChartLegendCell&) = delete;

    virtual void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld);
    // Background over the whole rectangle, the content aligned inside the margins.
    virtual void Draw(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    // The content with the scaled margins around it; stores both sizes.
    virtual CZaraSize CalcSize(CZaraGraphicsManager* pGM);
    virtual const CZaraSize& GetSize() const { return m_size; }
    // Colours, font and text from the series, else from the chart.
    virtual void UpdateFormat();
    virtual CZaraSize CalcCustomContentSize(CZaraGraphicsManager* pGM);
    virtual void OnFillBackground(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnDrawCustomContent(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    // Told by the legend when the mouse goes down or up on the cell.
    virtual void OnMouseDown(const CZaraPoint& /*pt*/) {}
    virtual void OnMouseUp(const CZaraPoint& /*pt*/) {}

    // Where the content goes inside a cell rectangle of this cell.
    CZaraRect GetContentRect(const CZaraRect& rect) const;

    DAROChartLegendCellFormat m_format;
    int m_nKind;
    CZaraChartVisualObject* m_pChart;
    CZaraChartSeries* m_pSeries;
    int m_nDataPointIndex;  // -1: the whole series
    CZaraChartLegendEntry* m_pEntry;
    CZaraSize m_size;  // with the margins; in a laid-out row the column width and row height
    CZaraSize m_sizeContent;
    CString m_strText;
    CZaraRect m_rect;  // where it was last drawn

protected:
    void Init();
    void UpdateFromSeries();
    void UpdateFromChart();
};
