/*
 * Gathers the formats of a series and passes copying, reset and scaling on to them. Copying is not
 * a plain overwrite everywhere: label and text options keep the target's value where the source
 * has none set. The fill at a given opacity is a working brush that FillAtOpacity rebuilds and
 * CopyFrom leaves out.
 */
#include "DAROChartFormatSeries.h"

DAROChartFormatSeries::DAROChartFormatSeries()
    : m_nDataLabelContent(1), m_nCurveType(-1), m_dbl3DLineWidth(1.0), m_dblOpacity(-1.0)
{
    // Set here because Reset does not touch m_nSettings.
    static const int anSettings[DAROChartFormatArea::SETTING_COUNT] = {0, 0, 0, 100, 0};
    for (int i = 0; i < DAROChartFormatArea::SETTING_COUNT; i++)
        m_nSettings[i] = anSettings[i];
    Reset();
}

DAROChartFormatSeries::DAROChartFormatSeries(const DAROChartFormatSeries& src) : DAROChartFormatSeries()
{
    CopyFrom(src);
}

void DAROChartFormatSeries::CopyFrom(const DAROChartFormatSeries& src)
{
    if (this == &src)
        return;
    // Covers the area part only; the marker's own fields follow one by one, so a field added to
    // the marker needs its own line here.
    m_marker.DAROChartFormatArea::CopyFrom(src.m_marker);
    m_marker.m_nShape = src.m_marker.m_nShape;
    m_marker.m_bShown = src.m_marker.m_bShown;
    m_marker.m_nSize = src.m_marker.m_nSize;
    m_elementFormat.CopyFrom(src.m_elementFormat);
    // A source angle of -1 or a label content of 0 leaves the target's value in place.
    m_dataLabelFormat.CopyFrom(src.m_dataLabelFormat);
    m_textOptions = src.m_textOptions;
    m_shadow = src.m_shadow;
    for (int i = 0; i < DAROChartFormatArea::SETTING_COUNT; i++)
        m_nSettings[i] = src.m_nSettings[i];
    m_legendLabelFormat.CopyFrom(src.m_legendLabelFormat);
    m_nCurveType = src.m_nCurveType;
    m_nDataLabelContent = src.m_nDataLabelContent;
    m_dbl3DLineWidth = src.m_dbl3DLineWidth;
    m_dblOpacity = src.m_dblOpacity;
}

void DAROChartFormatSeries::Reset()
{
    m_marker.ResetMarkerArea();
    m_elementFormat.Reset();
    m_dataLabelFormat.Reset();
    m_textOptions.Reset();
    m_legendLabelFormat.Reset();
    m_nCurveType = -1;
    m_nDataLabelContent = 1;
    m_dbl3DLineWidth = 1.0;
    m_dblOpacity = -1.0;
}

void DAROChartFormatSeries::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld)
{
    // With this ratio at 2 x 2, a marker of size 7 measures 14 x 14. The shadow and
    // m_dbl3DLineWidth are not scaled here.
    m_marker.SetScaleRatio(sizeRatio, sizeOld);
    m_elementFormat.SetScaleRatio(sizeRatio, sizeOld);
    m_legendLabelFormat.SetScaleRatio(sizeRatio, sizeOld);
    m_dataLabelFormat.SetScaleRatio(sizeRatio, sizeOld);
    m_textOptions.m_sizeScaleRatio = sizeRatio;
}

// The result refers to a single member brush, so the next call on the same format changes what an
// earlier caller still holds; use it before calling again.
const CZaraBrush& DAROChartFormatSeries::FillAtOpacity(const CZaraBrush& brFill, double dblOpacity)
{
    CZaraBrush brWanted(brFill);
    brWanted.SetOpacity(dblOpacity);
    // Assigning an equal brush keeps the native one already made.
    m_brOwnOpacityFill = brWanted;
    return m_brOwnOpacityFill;
}
