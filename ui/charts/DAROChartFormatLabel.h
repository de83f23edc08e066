#pragma once
// The look of a chart text: an area with a text format and a text brush.

#include "CZaraTextFormat.h"
#include "DAROChartFormatArea.h"

struct DAROChartFormatLabel : public DAROChartFormatArea {
    CZaraTextFormat m_textFormat;
    CZaraBrush m_brText;
    // Small labels (axes in thumbnail mode) take size 8 at their next reset.
    BOOL m_bSmall;

    DAROChartFormatLabel();
    DAROChartFormatLabel(const DAROChartFormatLabel& src);
    DAROChartFormatLabel& operator=(const DAROChartFormatLabel& src)
    {
        CopyFrom(src);
        return *this;
    }

    void CopyFrom(const DAROChartFormatLabel& src);
    void Reset();
    // The area's brushes and lines, the text brush and the font give up their native objects.
    void ReleaseResources()
    {
        DAROChartFormatArea::ReleaseResources();
        m_brText.Destroy(TRUE);
        m_textFormat.Destroy(TRUE);
    }
    // The area's rule, then the text scaled by the vertical ratio.
    void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld) override;
};
