/*
 * Handles copying, defaults, scaling and release for the brushes, outlines, shadow and settings of
 * a filled element. Both constructors go through Reset, and in a copy CopyFrom then overwrites
 * every field. The padding is stored unscaled with the ratio beside it and multiplied only when
 * read, so repeated ratio changes do not accumulate.
 */
#include "DAROChartFormatArea.h"

DAROChartFormatArea::DAROChartFormatArea()
{
    Reset();
}

DAROChartFormatArea::DAROChartFormatArea(const DAROChartFormatArea& src)
{
    Reset();
    CopyFrom(src);
}

void DAROChartFormatArea::CopyFrom(const DAROChartFormatArea& src)
{
    if (this == &src)
        return;
    for (int i = 0; i < BRUSH_COUNT; i++)
        m_brushes[i] = src.m_brushes[i];
    for (int i = 0; i < OUTLINE_COUNT; i++)
        m_outlines[i].CopyFrom(src.m_outlines[i]);
    m_shadow = src.m_shadow;
    for (int i = 0; i < SETTING_COUNT; i++)
        m_nSettings[i] = src.m_nSettings[i];
    m_sizeContentPadding = src.m_sizeContentPadding;
    m_sizeScaleRatio = src.m_sizeScaleRatio;
}

void DAROChartFormatArea::Reset()
{
    // The area's own ratio returns to 1, while the outlines' Reset further down keeps theirs.
    m_sizeScaleRatio = CZaraSize(1.0, 1.0);
    m_sizeContentPadding = CZaraSize(3.0, 3.0);
    for (int i = 0; i < BRUSH_COUNT; i++)
        m_brushes[i].Empty();
    for (int i = 0; i < OUTLINE_COUNT; i++)
        m_outlines[i].Reset();
    m_shadow.Reset();
    static const int anSettings[SETTING_COUNT] = {0, 0, 0, 100, 0};
    for (int i = 0; i < SETTING_COUNT; i++)
        m_nSettings[i] = anSettings[i];
}

void DAROChartFormatArea::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& /*sizeOld*/)
{
    // The new ratio replaces the earlier one instead of multiplying it, so the old one is not
    // needed.
    m_outlines[0].m_sizeScaleRatio = sizeRatio;
    m_sizeScaleRatio = sizeRatio;
}

void DAROChartFormatArea::ReleaseResources()
{
    for (int i = 0; i < BRUSH_COUNT; i++)
        m_brushes[i].Destroy(TRUE);
    for (int i = 0; i < OUTLINE_COUNT; i++)
        m_outlines[i].ReleaseResources();
}

CZaraSize DAROChartFormatArea::GetContentPadding(BOOL bScaled) const
{
    if (!bScaled)
        return m_sizeContentPadding;
    // Padding of 3 x 3 at a ratio of 2 x 1.5 gives 6 x 4.5.
    return CZaraSize(m_sizeContentPadding.cx * m_sizeScaleRatio.cx,
                     m_sizeContentPadding.cy * m_sizeScaleRatio.cy);
}
