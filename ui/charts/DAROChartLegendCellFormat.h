#pragma once
// The look of one legend cell: its background, the key's fill and line, the
// marker's brushes and options, and the text's brush and font.

#include "CZaraTextFormat.h"
#include "DAROChartFormatLine.h"

struct DAROChartLegendCellFormat {
    // Content alignments; any other value centres the content.
    enum { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };

    CZaraBrush m_brFill;
    CZaraBrush m_brKeyFill;
    DAROChartFormatLine m_keyLine;
    CZaraBrush m_brMarkerFill;
    DAROChartFormatLine m_markerLine;
    int m_nMarkerShape;
    BOOL m_bMarkerShown;
    int m_nMarkerSize;
    CZaraBrush m_brText;
    CZaraTextFormat m_textFormat;
    int m_nContentAlignment;
    CZaraSize m_sizeContentMargins;  // unscaled
    CZaraSize m_sizeScaleRatio;

    DAROChartLegendCellFormat();

    void ReleaseResources();
    CZaraSize GetContentMargins() const
    {
        return CZaraSize(m_sizeContentMargins.cx * m_sizeScaleRatio.cx,
                         m_sizeContentMargins.cy * m_sizeScaleRatio.cy);
    }
};
