#pragma once
// The look of a chart's data table.

#include "DAROChartFormatLabel.h"

struct DAROChartFormatDataTable {
    CZaraBrush m_brBackground;
    DAROChartFormatLine m_outline;
    DAROChartFormatLine m_verticalLines;
    DAROChartFormatLine m_horizontalLines;
    BOOL m_bInterlacedRows;
    // Derived from the background or the theme when used empty.
    CZaraBrush m_brInterlace;
    DAROChartFormatLabel m_textFormat;
    BOOL m_bShowHorizontalLines;
    BOOL m_bShowVerticalLines;
    BOOL m_bShowOutline;
    BOOL m_bShowLegendKeys;
    // FALSE: the interlace brush is emptied when the colour theme changes.
    BOOL m_bCustomInterlaceBrush;
    BOOL m_bShrinkNumbers;
    CZaraSize m_sizeContentPadding;
    CZaraSize m_sizeScaleRatio;

    DAROChartFormatDataTable();
    virtual ~DAROChartFormatDataTable() {}

    // The interlace brush stays.
    void Reset();
    virtual void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld);
    CZaraSize GetContentPadding(BOOL bScaled) const;
};
