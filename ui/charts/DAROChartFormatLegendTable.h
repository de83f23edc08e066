#pragma once
// The look of a legend visual object: its fills, its lines, its title and
// which parts it draws; an empty brush is taken from the first related chart.

#include "DAROChartFormatLabel.h"
#include "DAROChartFormatLine.h"

struct DAROChartFormatLegendTable {
    CZaraBrush m_brBackground;  // the whole legend rectangle
    CZaraBrush m_brContent;     // the content rectangle
    DAROChartFormatLine m_lineFormat;  // border, grid lines and title separator
    DAROChartFormatLabel m_titleFormat;
    BOOL m_bShowTitle;
    BOOL m_bDrawBorder;
    BOOL m_bHorizontalGridLines;
    BOOL m_bVerticalGridLines;
    BOOL m_bTitleSeparator;
    BOOL m_bEqualRowHeights;
    BOOL m_bChartNameCells;
    // Columns grow to the title's width even when the title does not fit the legend.
    BOOL m_bWidenColumnsForTitle;
    CZaraSize m_sizeContentMargins;  // unscaled
    CZaraSize m_sizeScaleRatio;

    DAROChartFormatLegendTable();
    virtual ~DAROChartFormatLegendTable() {}

    void Reset();
    virtual void SetScaleRatio(const CZaraSize& sizeRatio);
    // The native objects of every brush, line and font go; the next drawing remakes them.
    void ReleaseResources();
    CZaraSize GetContentMargins() const
    {
        return CZaraSize(m_sizeContentMargins.cx * m_sizeScaleRatio.cx,
                         m_sizeContentMargins.cy * m_sizeScaleRatio.cy);
    }
    // The width the border, grid lines and separator are drawn with.
    double GetLineWidth() const { return m_lineFormat.GetDrawingWidth(); }
};
