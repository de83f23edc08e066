#pragma once
// The look of a filled chart element. Brush 0 is the fill and outline 0 its
// outline; an empty brush stands for the colour theme's brush of the role.

#include "CZaraBrush.h"
#include "CZaraSize.h"
#include "DAROChartFormatLine.h"
#include "DAROChartShadow.h"

struct DAROChartFormatArea {
    enum { BRUSH_COUNT = 13, OUTLINE_COUNT = 3, SETTING_COUNT = 5 };

    CZaraBrush m_brushes[BRUSH_COUNT];
    DAROChartFormatLine m_outlines[OUTLINE_COUNT];
    DAROChartShadow m_shadow;
    int m_nSettings[SETTING_COUNT];
    CZaraSize m_sizeContentPadding;
    CZaraSize m_sizeScaleRatio;

    DAROChartFormatArea();
    DAROChartFormatArea(const DAROChartFormatArea& src);
    virtual ~DAROChartFormatArea() {}
    DAROChartFormatArea& operator=(const DAROChartFormatArea& src)
    {
        CopyFrom(src);
        return *this;
    }

    void CopyFrom(const DAROChartFormatArea& src);
    void Reset();
    // The first outline and the area take the ratio; the other outlines keep theirs.
    virtual void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld);
    CZaraSize GetContentPadding(BOOL bScaled) const;
    // Every brush and line gives up its native objects.
    void ReleaseResources();

    CZaraBrush& Fill() { return m_brushes[0]; }
    const CZaraBrush& Fill() const { return m_brushes[0]; }
    DAROChartFormatLine& Outline() { return m_outlines[0]; }
    const DAROChartFormatLine& Outline() const { return m_outlines[0]; }
};
