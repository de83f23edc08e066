#pragma once
// One row of a legend: a run of cells placed edge to edge. In a vertical
// legend the cells line up in the legend's columns.

#include <afx.h>

#include "CZaraPoint.h"
#include "CZaraRect.h"

class CZaraChartLegendCell;
class CZaraChartLegendVisualObject;
class CZaraGraphicsManager;

class CZaraChartLegendEntry : public CObject {
    DECLARE_DYNCREATE(CZaraChartLegendEntry)

public:
    CZaraChartLegendEntry();
    explicit CZaraChartLegendEntry(CZaraChartLegendVisualObject* pLegend);
    ~CZaraChartLegendEntry() override;

    CZaraChartLegendEntry(const CZaraChartLegendEntry&) = delete;
    CZaraChartLegendEntry& operator=(const CZaraChartLegendEntry&) = delete;

    virtual void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld);
    virtual void Draw(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void DrawGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    // The cells' widths summed and the tallest cell; nothing without a manager.
    virtual CZaraSize CalcSize(CZaraGraphicsManager* pGM);
    virtual const CZaraSize& GetSize() const { return m_size; }

    // The row owns the cell; a custom cell takes its look now.
    void AddCell(CZaraChartLegendCell* pCell);
    int GetCellCount() const { return static_cast<int>(m_cells.GetCount()); }
    CZaraChartLegendCell* GetCell(int nIndex) const;
    double GetCellWidth(int nIndex) const;
    // Every cell as high as the row and as wide as its column (the last
    // cell of a short row spans the remaining columns).
    void RecalcCellSizes();
    // The first cell whose last drawn rectangle holds the point.
    CZaraChartLegendCell* HitTestCell(const CZaraPoint& pt) const;

    CZaraChartLegendVisualObject* GetLegend() const { return m_pLegend; }
    void SetSize(const CZaraSize& size) { m_size = size; }
    const CZaraPoint& GetPosition() const { return m_ptPosition; }
    void SetPosition(const CZaraPoint& pt) { m_ptPosition = pt; }

protected:
    // How far the next cell starts after the cell at an index.
    double GetAdvance(int nIndex, const CZaraChartLegendCell* pCell) const;

    CObList m_cells;
    CZaraSize m_size;
    CZaraPoint m_ptPosition;  // top-left in unscrolled legend coordinates
    CZaraChartLegendVisualObject* m_pLegend;
};
