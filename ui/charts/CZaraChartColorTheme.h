#pragma once
// The colours of a chart: 42 common brushes for the chart's own elements and
// the colour sets that series take by colour index. Numbered predefined
// themes fill it from a handful of base colours.

#include "DAROSeriesColorsList.h"

class CZaraChartColorTheme {
public:
    // Common brushes by role.
    enum {
        CHART_AREA_FILL = 0,
        CHART_AREA_OUTLINE = 1,
        PLOT_AREA_FILL = 2,
        PLOT_AREA_OUTLINE = 3,
        TITLE_TEXT = 4,
        TITLE_FILL = 5,
        TITLE_OUTLINE = 6,
        LEGEND_FILL = 10,
        LEGEND_OUTLINE = 11,
        LEGEND_TEXT = 12,
        SELECTION_FILL = 13,
        SELECTION_OUTLINE = 14,
        AXIS_LINE = 15,
        MAJOR_GRID = 16,
        MINOR_GRID = 17,
        INTERLACE_A = 18,
        INTERLACE_B = 19,
        INTERLACE_A_GDI = 20,
        INTERLACE_B_GDI = 21,
        WALL_FIRST = 22,
        WALL_LAST = 33,
        AXIS_LABEL_FILL = 34,
        AXIS_LABEL_OUTLINE = 35,
        AXIS_LABEL_TEXT = 36,
        AXIS_TITLE_FILL = 37,
        AXIS_TITLE_OUTLINE = 38,
        AXIS_TITLE_TEXT = 39,
        SCROLL_THUMB_VERT = 40,
        SCROLL_THUMB_HORZ = 41,
        BRUSH_COUNT = 42
    };
    enum { BASE_SET_COUNT = 5, THEME_COUNT = 36 };

    explicit CZaraChartColorTheme(int nTheme = 0);
    CZaraChartColorTheme(const CZaraChartColorTheme& src);
    ~CZaraChartColorTheme();
    CZaraChartColorTheme& operator=(const CZaraChartColorTheme& src);

    // A number outside the predefined themes empties the series sets and
    // leaves the common brushes as they were.
    void SetTheme(int nTheme);
    // Derives the common brushes; a theme that follows the visual manager
    // takes every colour from the current look instead.
    void SetCommonColors(const CZaraColor& clrBackground, const CZaraColor& clrForeground,
                         const CZaraColor& clrTitle, const CZaraColor& clrSelection, const CZaraColor& clrPlot,
                         double dblStep, BOOL bDark);
    void SetOpacity(double dblOpacity);
    // Fills the empty or missing pointers of refs from the colour index's set;
    // leaves refs alone when the theme has no set for it.
    void GetSeriesColors(DAROSeriesColorsRefs& refs, int nColorIndex, int nGradientType);

    const CZaraBrush& GetBrush(int nIndex) const { return m_brushes[nIndex]; }
    int GetThemeNumber() const { return m_nTheme; }
    double GetOpacity() const { return m_dblOpacity; }
    BOOL IsFlat() const { return m_bFlat; }
    BOOL IsFollowVisualManager() const { return m_bFollowVisualManager; }
    void SetFollowVisualManager(BOOL bFollow) { m_bFollowVisualManager = bFollow; }
    double GetDarkeningStep() const { return m_dblDarkeningStep; }
    const DAROSeriesColors& GetBaseSet(int nIndex) const { return m_baseSets[nIndex]; }
    const DAROSeriesColorsList& GetSeriesList() const { return m_list; }

    // Three copies of the source into pShades[0..2]: lighter by 0.25, darker
    // by 0.15 and darker by 0.25 (the shades of a fill, a set's or a wall's).
    static void MakeShadeBrushes(const CZaraBrush& brSource, CZaraBrush* pShades);

protected:
    static void InitSeriesColors(DAROSeriesColors& set, const CZaraColor& clrFill, const CZaraColor& clrGradient,
                                 const CZaraColor& clrLabel, const CZaraColor& clrOutline);
    static void SetSeriesColors(DAROSeriesColors& set, const CZaraColor& clrFill, const CZaraColor& clrAlternate);
    void DeriveWallBrushes(BOOL bDark);

    CZaraBrush m_brushes[BRUSH_COUNT];
    double m_dblDarkeningStep;
    DAROSeriesColors m_baseSets[BASE_SET_COUNT];
    DAROSeriesColorsList m_list;
    int m_nTheme;
    double m_dblOpacity;
    BOOL m_bFlat;
    BOOL m_bFollowVisualManager;
};
