#pragma once
// The look and placement of a series' data labels.

#include "DAROChartDataLabelOptions.h"
#include "DAROChartFormatLabel.h"

struct DAROChartFormatDataLabel : public DAROChartFormatLabel {
    DAROChartDataLabelOptions m_options;

    DAROChartFormatDataLabel() { Reset(); }

    // Label copy, then the options applied.
    void CopyFrom(const DAROChartFormatDataLabel& src)
    {
        DAROChartFormatLabel::CopyFrom(src);
        m_options = src.m_options;
    }

    // The label's reset, then the options and the label's own padding and outline.
    void Reset()
    {
        DAROChartFormatLabel::Reset();
        m_options.Reset();
        m_sizeContentPadding = CZaraSize(3.0, 1.0);
        Fill().Empty();
        Outline().Reset();
        Outline().m_dblWidth = 1.0;
    }

    void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld) override
    {
        DAROChartFormatLabel::SetScaleRatio(sizeRatio, sizeOld);
        m_options.m_sizeScaleRatio = sizeRatio;
    }

    double GetKeyGap() const
    {
        const CZaraSize& r = m_options.m_sizeScaleRatio;
        return m_options.m_nKeyGap * (r.cx > r.cy ? r.cx : r.cy);
    }
};
