/*
 * Turns a theme number into the brushes of a chart and the colour sets of its series. SetTheme
 * reads a row of a constant table, fills the common brushes through SetCommonColors, expands up to
 * five base sets, and last rebuilds the prepared list from them. GetSeriesColors then answers from
 * that list, not from the base sets, so a change to the sets or the darkening step shows only
 * after a rebuild. Within the common brushes many are derived from earlier ones, which makes the
 * order of the assignments part of the result.
 */
#include "CZaraChartColorTheme.h"

#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "ZaraChartGlobals.h"
#include "DAROChartThemeColors.h"

using zara::chart::Darker;
using zara::chart::Lighter;
using zara::chart::Pale;

namespace {

const int kNone = -1;        // the empty colour
const int kBlackLight = -2;  // black made lighter by 0.3

// One base colour set of a theme. A kNone fill means the theme has no set at this place, and a
// kNone alternate leaves the alternate colours to be derived from the fill.
struct SeriesDef {
    int nFill;
    int nAlternate;
    // With a label colour the set is built with these label and outline colours.
    int nLabel;
    int nOutline;
};

// One row of the theme table. The colours are ints so that the negative markers fit beside real
// colours, which run from 0 to 0xFFFFFF.
struct ThemeDef {
    int nBackground;
    int nForeground;
    int nTitle;
    int nSelection;
    // With kNone here the plot area takes its colour from the interlace stripes.
    int nPlot;
    // In a light theme this is the opacity of the foreground colour in the stripes; in a dark one
    // it is how far the stripes are lightened. It is not the darkening step of the series list.
    double dblStep;
    bool bDark;
    SeriesDef sets[CZaraChartColorTheme::BASE_SET_COUNT];
};

// Shorthands for a set with a fill alone, with an alternate, with label and outline colours, and
// for no set. They are undefined after the table so that such short names do not reach the code
// below.
#define S(f) {f, kNone, kNone, kNone}
#define SA(f, a) {f, a, kNone, kNone}
#define SL(f, l, o) {f, kNone, l, o}
#define NO {kNone, kNone, kNone, kNone}

// Themes 22 and up are flat.
const ThemeDef kThemes[CZaraChartColorTheme::THEME_COUNT] = {
    {0xFFFFFF, 0x000000, kNone, 0xADD8E6, kNone, 0.04, false,
     {SA(0x4169E1, 0x87CEFA), S(0xCD5C5C), S(0x556B2F), S(0x8A2BE2), S(0xDAA520)}},
    {0xFFFFFF, 0xBDB76B, 0x483D8B, kNone, kNone, 0.06, false,
     {SA(0x5F9EA0, 0x00CED1), S(0xBC8F8F), S(0x8FBC8F), S(0x6A5ACD), S(0xCD853F)}},
    {0xFFFFFF, 0x2F4F4F, 0x000000, kNone, kNone, 0.04, false,
     {SA(0x708090, 0xB0E0E6), S(0x5F9EA0), S(0xDAA520), S(0x8FBC8F), S(0x1E90FF)}},
    {0xFFFFFF, 0x556B2F, kNone, kNone, kNone, 0.04, false,
     {SA(0x006400, 0x3CB371), S(0x556B2F), S(0xBDB76B), S(0x2F4F4F), S(0x6B8E23)}},
    {0xFFFFFF, 0x5F9EA0, 0x00008B, kNone, kNone, 0.04, false,
     {SA(0x1E90FF, 0x87CEEB), S(0x5F9EA0), S(0x008080), S(0x4682B4), S(0x708090)}},
    {0xFFFFFF, 0xB8860B, 0x8B0000, kNone, kNone, 0.06, false,
     {SA(0xB8860B, 0xF4A460), S(0xF4A460), S(0xDEB887), S(0xDAA520), S(0xE9967A)}},
    {0xFFFFFF, 0xB8860B, 0x8B0000, kNone, kNone, 0.06, false, {SA(0xBC8F8F, 0xFFDAB9), NO, NO, NO, NO}},
    {0x000000, 0xA0522D, 0xDAA520, kNone, kBlackLight, 0.2, true,
     {SA(0xB8860B, 0xF4A460), S(0xF4A460), S(0xDEB887), S(0xDAA520), S(0xE9967A)}},
    {0xFFFFFF, 0x000000, kNone, kNone, kNone, 0.04, false,
     {SA(0x8B0000, 0xFF8C00), S(0xDAA520), S(0x5F9EA0), S(0x006400), S(0x9400D3)}},
    {0xF5F5F5, 0x000000, kNone, kNone, kNone, 0.04, false,
     {S(0x808080), SL(0xC0C0C0, 0x696969, 0xA9A9A9), S(0x696969), S(0xA9A9A9), SL(0xD3D3D3, 0x696969, 0xA9A9A9)}},
    {0xFFFFFF, 0x4682B4, kNone, kNone, kNone, 0.06, false,
     {SA(0x778899, 0xB0C4DE), S(0xDEB887), S(0x008080), S(0x8FBC8F), S(0xB0C4DE)}},
    {0x000000, 0xA52A2A, 0xF08080, kNone, kBlackLight, 0.2, true,
     {SA(0xCD5C5C, 0xFFA07A), S(0x696969), S(0xB22222), S(0x808080), S(0xFF0000)}},
    {0xFFFFFF, 0x2E8B57, 0x006400, kNone, kNone, 0.06, false,
     {SA(0xBC8F8F, 0xFFDAB9), S(0x5F9EA0), S(0x2F4F4F), S(0xDAA520), S(0x483D8B)}},
    {0xFFFFFF, 0xDAA520, 0xB8860B, kNone, kNone, 0.06, false,
     {SA(0xFF0000, 0xFFA500), S(0x1E90FF), S(0x008000), S(0xDAA520), S(0xDB7093)}},
    {0xF5F5F5, 0xEE82EE, 0x800080, kNone, kNone, 0.06, false,
     {SA(0x8A2BE2, 0xDA70D6), S(0xFF69B4), S(0x9370DB), S(0xEE82EE), S(0xD8BFD8)}},
    {0xF5F5F5, 0x4682B4, 0x008080, kNone, kNone, 0.05, false,
     {SA(0x9400D3, 0xFE00FE), S(0x6B8E23), S(0x800000), S(0x0000FF), S(0xFFA500)}},
    {0xFFFFFF, 0x4682B4, 0x696969, kNone, kNone, 0.04, false,
     {SA(0x778899, 0xB0C4DE), S(0x696969), S(0x708090), S(0x4682B4), S(0xB0C4DE)}},
    {0xFFFFFF, 0x4682B4, 0x696969, kNone, kNone, 0.04, false,
     {SA(0x778899, 0xB0C4DE), S(0x808080), S(0x8FBC8F), S(0xBDB76B), S(0xB0C4DE)}},
    {0xEEE8AA, 0x556B2F, kNone, kNone, 0xFFFACD, 0.05, false,
     {SA(0x808000, 0xF0E68C), S(0x556B2F), S(0x8FBC8F), S(0xBDB76B), S(0x708090)}},
    {0xFFFFFF, 0x556B2F, kNone, kNone, kNone, 0.04, false,
     {SA(0x800000, 0xCD853F), S(0xDAA520), S(0x778899), S(0xA0522D), S(0x6B8E23)}},
    {0x000000, 0x556B2F, 0x9ACD32, kNone, 0x000000, 0.095, true,
     {S(0x9ACD32), S(0x3CB371), S(0x008000), S(0x32CD32), S(0x006400)}},
    {0x000000, 0x708090, 0x5F9EA0, kNone, 0x000000, 0.095, true,
     {S(0x00BFFF), S(0x1E90FF), S(0x6495ED), S(0x4682B4), S(0x2F4F4F)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x5B9BD5), S(0xED7D31), S(0x70AD47), S(0xA5A5A5), S(0xFFC000)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0xED7D31), S(0xFFC000), S(0x70AD47), S(0x9E480E), S(0x636363)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x70AD47), S(0x4472C4), S(0xFFC000), S(0x43682B), S(0x264478)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x0072C6), S(0xFF8057), S(0x3CB371), S(0xA300C0), S(0xA5A5A5)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x31B6FD), S(0xF5C040), S(0x5BD078), S(0x25DBD2), S(0xCCCCCC)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x727CA3), S(0x9FB8CD), S(0xD2DA7A), S(0xFADA7A), S(0xB88472)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x6076B4), S(0x9C5252), S(0xE68422), S(0x846648), S(0x63891F)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x3891A7), S(0xFEB80A), S(0xC32D2E), S(0x84AA33), S(0x964305)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x71B23C), S(0xAB88B2), S(0x41C6C1), S(0x90E952), S(0x925ACA)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x6AB0FF), S(0xEAABA8), S(0x00BEB6), S(0xD3D3D3), S(0xFF9000)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x48D1FE), S(0x58847E), S(0x9B4083), S(0x7D7D7D), NO}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, {S(0x5B9BD5), S(0xA5A5A5), S(0x4472C4), NO, NO}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0x6656C9), S(0x028BF4), S(0x12D2B1), S(0x016A95), S(0x2AB3EB)}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false,
     {S(0xCDB6E8), S(0x6CA7A3), S(0xE9B8BA), S(0xE8DCDD), S(0xFFAB11)}},
};

#undef S
#undef SA
#undef SL
#undef NO

// An index into kThemes, so a row inserted before this one moves the boundary and this number must
// move with it.
const int kFirstFlatTheme = 22;

CZaraColor ThemeColor(int nColor)
{
    // Both markers must be caught before the cast below, which would turn a negative number into a
    // large unsigned colour value.
    if (nColor == kNone)
        return CZaraColor();
    if (nColor == kBlackLight) {
        CZaraColor color(0.0, 0.0, 0.0, 1.0);
        color.MakeLighter(0.3);
        return color;
    }
    return CZaraColor(static_cast<UINT>(nColor), 1.0);
}


}  // namespace

CZaraChartColorTheme::CZaraChartColorTheme(int nTheme)
    : m_dblDarkeningStep(0.15), m_nTheme(nTheme), m_dblOpacity(1.0), m_bFlat(FALSE), m_bFollowVisualManager(FALSE)
{
    // SetTheme reads m_bFollowVisualManager through SetCommonColors, so the flag has to be
    // initialised before this call.
    SetTheme(nTheme);
    m_dblOpacity = 1.0;
}

CZaraChartColorTheme::CZaraChartColorTheme(const CZaraChartColorTheme& src)
    : m_dblDarkeningStep(0.15), m_nTheme(0), m_dblOpacity(1.0), m_bFlat(FALSE), m_bFollowVisualManager(FALSE)
{
    *this = src;
}

CZaraChartColorTheme::~CZaraChartColorTheme() {}

// Copies the flags, brushes and base sets as they are, without going through SetTheme, so colours
// that differ from the table row of m_nTheme are kept.
CZaraChartColorTheme& CZaraChartColorTheme::operator=(const CZaraChartColorTheme& src)
{
    if (this == &src)
        return *this;
    m_bFollowVisualManager = src.m_bFollowVisualManager;
    for (int i = 0; i < BRUSH_COUNT; i++)
        m_brushes[i] = src.m_brushes[i];
    for (int i = 0; i < BASE_SET_COUNT; i++)
        m_baseSets[i] = src.m_baseSets[i];
    m_dblDarkeningStep = src.m_dblDarkeningStep;
    // The prepared list is not copied but made anew, which needs the base sets and the darkening
    // step to be in place already.
    m_list.Rebuild(m_baseSets, BASE_SET_COUNT, m_dblDarkeningStep);
    m_dblOpacity = src.m_dblOpacity;
    m_bFlat = src.m_bFlat;
    m_nTheme = src.m_nTheme;
    return *this;
}

// A number outside the table is still stored. It leaves the base sets empty and the theme not
// flat, while the common brushes keep the colours they had before.
void CZaraChartColorTheme::SetTheme(int nTheme)
{
    m_nTheme = nTheme;
    // Some themes define fewer than five sets; without this, the places they leave out would keep
    // the sets of the previous theme.
    for (int i = 0; i < BASE_SET_COUNT; i++)
        m_baseSets[i].Empty();
    m_dblDarkeningStep = 0.15;
    m_bFlat = FALSE;

    if (nTheme >= 0 && nTheme < THEME_COUNT) {
        const ThemeDef& def = kThemes[nTheme];
        if (nTheme >= kFirstFlatTheme)
            m_bFlat = TRUE;
        SetCommonColors(ThemeColor(def.nBackground), ThemeColor(def.nForeground), ThemeColor(def.nTitle),
                        ThemeColor(def.nSelection), ThemeColor(def.nPlot), def.dblStep, def.bDark);
        for (int i = 0; i < BASE_SET_COUNT; i++) {
            const SeriesDef& set = def.sets[i];
            if (set.nFill == kNone)
                continue;
            // Only sets with their own label colour come here, such as the 0xC0C0C0 one of theme
            // 9, which asks for 0x696969 labels and a 0xA9A9A9 outline. The empty gradient colour
            // makes InitSeriesColors derive one from the fill.
            if (set.nLabel != kNone)
                InitSeriesColors(m_baseSets[i], ThemeColor(set.nFill), CZaraColor(), ThemeColor(set.nLabel),
                                 ThemeColor(set.nOutline));
            else
                SetSeriesColors(m_baseSets[i], ThemeColor(set.nFill), ThemeColor(set.nAlternate));
        }
    }

    // Runs for an unknown theme too, so that the list does not go on serving the sets of the old
    // one.
    m_list.Rebuild(m_baseSets, BASE_SET_COUNT, m_dblDarkeningStep);
}

void CZaraChartColorTheme::MakeShadeBrushes(const CZaraBrush& brSource, CZaraBrush* pShades)
{
    // The prepared list derives its sets' shades by the same rule.
    DAROSeriesColorsList::MakeShadeBrushes(brSource, pShades);
}

// Builds a whole set from the fill. Each of the other three colours may be empty and is then
// derived: the gradient as the fill lightened by 0.3, the outline as the fill darkened by 0.1, the
// label text as the fill darkened by 0.2.
void CZaraChartColorTheme::InitSeriesColors(DAROSeriesColors& set, const CZaraColor& clrFill,
                                            const CZaraColor& clrGradient, const CZaraColor& clrLabel,
                                            const CZaraColor& clrOutline)
{
    CZaraBrush* br = set.m_brushes;
    const CZaraColor clrG = clrGradient.IsEmpty() ? Lighter(clrFill, 0.3) : clrGradient;
    br[DAROSeriesColors::FILL].SetColors(clrFill, clrG, -1, 1.0);
    // The shades are taken from the finished fill brush, gradient included, so the fill must be
    // set first.
    MakeShadeBrushes(br[DAROSeriesColors::FILL], &br[DAROSeriesColors::SHADE_LIGHTER]);
    const CZaraColor clrO = clrOutline.IsEmpty() ? Darker(clrFill, 0.1) : clrOutline;
    br[DAROSeriesColors::OUTLINE].SetColor(clrO, 1.0);
    br[DAROSeriesColors::MARKER_FILL].SetColors(clrFill, clrG, 3, 1.0);
    // Markers use the colours of the fill but are lightened, which sets them apart from the body
    // of their own series.
    br[DAROSeriesColors::MARKER_FILL].MakeLighter(0.15);
    br[DAROSeriesColors::MARKER_OUTLINE].SetColor(clrO, 1.0);
    br[DAROSeriesColors::LABEL_OUTLINE].SetColor(clrO, 1.0);
    br[DAROSeriesColors::LABEL_FILL].SetColor(Pale(clrFill, 0.97), 1.0);
    // The alternate brushes start as copies of the fill and the outline and are then darkened, so
    // they must follow both. SetSeriesColors may replace them afterwards.
    br[DAROSeriesColors::ALT_FILL] = br[DAROSeriesColors::FILL];
    br[DAROSeriesColors::ALT_FILL].MakeDarker(0.2);
    br[DAROSeriesColors::ALT_OUTLINE] = br[DAROSeriesColors::OUTLINE];
    br[DAROSeriesColors::ALT_OUTLINE].MakeDarker(0.2);
    const CZaraColor clrT = clrLabel.IsEmpty() ? Darker(clrFill, 0.2) : clrLabel;
    br[DAROSeriesColors::LABEL_TEXT].SetColor(clrT, 1.0);
}

void CZaraChartColorTheme::SetSeriesColors(DAROSeriesColors& set, const CZaraColor& clrFill,
                                           const CZaraColor& clrAlternate)
{
    // The whole set is built first because an alternate colour replaces just two brushes. For
    // theme 0 the first set keeps everything derived from 0x4169E1, and only its alternate fill
    // and outline come from 0x87CEFA.
    InitSeriesColors(set, clrFill, CZaraColor(), CZaraColor(), CZaraColor());
    if (clrAlternate.IsEmpty())
        return;
    set.m_brushes[DAROSeriesColors::ALT_FILL].SetColors(clrAlternate, Lighter(clrAlternate, 0.5), -1, 1.0);
    set.m_brushes[DAROSeriesColors::ALT_OUTLINE].SetColor(Darker(clrAlternate, 0.1), 1.0);
}

// Fills the brushes that do not belong to a series. Empty title, selection and plot colours are
// allowed and have fallbacks below.
void CZaraChartColorTheme::SetCommonColors(const CZaraColor& clrBackgroundIn, const CZaraColor& clrForegroundIn,
                                           const CZaraColor& clrTitleIn, const CZaraColor& clrSelectionIn,
                                           const CZaraColor& clrPlotIn, double dblStep, BOOL bDark)
{
    // Working copies, since the visual manager may replace the values that were passed in.
    CZaraColor clrBackground = clrBackgroundIn;
    CZaraColor clrForeground = clrForegroundIn;
    CZaraColor clrTitle = clrTitleIn;
    CZaraColor clrSelection = clrSelectionIn;
    CZaraColor clrPlot = clrPlotIn;
    CZaraColor clrWallA;
    CZaraColor clrWallB;

    // When following the visual manager, everything passed in is dropped, the step and the dark
    // flag included. Without an instance the colours are those of a default DAROChartThemeColors.
    if (m_bFollowVisualManager) {
        DAROChartThemeColors colors;
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (pLook != NULL)
            pLook->GetChartThemeColors(colors);
        clrTitle = colors.clrTitle;
        clrBackground = colors.clrBackground;
        clrForeground = colors.clrForeground;
        clrPlot = colors.clrPlot;
        clrSelection = colors.clrSelection;
        clrWallA = colors.clrWallA;
        clrWallB = colors.clrWallB;
        dblStep = colors.dblOpacityStep;
        // Black high contrast counts as dark whatever the visual manager reports.
        bDark = (pLook != NULL && pLook->IsDarkTheme()) || g_globalData.m_bIsBlackHighContrast;
    }

    // One colour serves the titles, the legend and the axis texts. Theme 0 has no title colour, so
    // its texts take the black foreground.
    const CZaraColor clrText = clrTitle.IsEmpty() ? clrForeground : clrTitle;
    CZaraBrush* br = m_brushes;

    // Lines and stripes first: the plot area and the legend derive from them.
    CZaraColor clrLine = clrForeground;
    // Both branches move the line towards the background, so that axes stand out less than text in
    // the plain foreground.
    bDark ? clrLine.MakeDarker(0.2) : clrLine.MakeLighter(0.2);
    br[AXIS_LINE].SetColor(clrLine, 1.0);
    br[MAJOR_GRID].SetColor(bDark ? Darker(clrForeground, 0.2) : Pale(clrForeground, 0.85), 1.0);
    br[MINOR_GRID].SetColor(bDark ? Darker(clrForeground, 0.2) : Pale(clrForeground, 0.9), 1.0);

    // Dark themes get an opaque stripe lightened from the plot or background colour. Light themes
    // get the foreground at a low opacity, 0.04 for theme 0, so what lies beneath shows through.
    if (bDark)
        br[INTERLACE_A].SetColor(Lighter(clrPlot.IsEmpty() ? clrBackground : clrPlot, dblStep), 1.0);
    else
        br[INTERLACE_A].SetColor(clrForeground, dblStep);
    br[INTERLACE_B] = br[INTERLACE_A];
    // The second stripe is a small change to the first, so the first must be complete. With a dark
    // step of 0.2 it is lightened by 0.1.
    bDark ? br[INTERLACE_B].MakeLighter(dblStep / 2) : br[INTERLACE_B].MakeDarker(0.04);
    // Unlike the pair above, these stripes have full opacity in light themes too, so their tint is
    // mixed into the colour itself.
    br[INTERLACE_A_GDI].SetColor(clrPlot.IsEmpty() ? Pale(clrForeground, 0.97) : Lighter(clrPlot, 0.1), 1.0);
    br[INTERLACE_B_GDI] = br[INTERLACE_A_GDI];
    bDark ? br[INTERLACE_B_GDI].MakeLighter(dblStep / 2) : br[INTERLACE_B_GDI].MakeDarker(0.04);

    br[CHART_AREA_FILL].SetColor(clrBackground, 1.0);
    br[CHART_AREA_OUTLINE].Empty();
    // Without a plot colour the area is a very pale form of the first stripe, which is why the
    // stripes have to be set before it.
    if (clrPlot.IsEmpty()) {
        br[PLOT_AREA_FILL] = br[INTERLACE_A];
        br[PLOT_AREA_FILL].MakePale(0.99);
    } else {
        br[PLOT_AREA_FILL].SetColor(clrPlot, 1.0);
    }
    br[PLOT_AREA_OUTLINE] = br[MAJOR_GRID];
    br[TITLE_TEXT].SetColor(clrText, 1.0);
    br[TITLE_FILL].Empty();
    br[TITLE_OUTLINE].Empty();
    br[7].SetColor(clrText, 1.0);
    br[8].SetColor(br[PLOT_AREA_FILL].GetColor(), 0.75);
    br[9].Empty();
    // Takes only the colour of the plot area and sets an opacity of its own, so a legend over the
    // plot lets a quarter of it through.
    br[LEGEND_FILL].SetColor(br[PLOT_AREA_FILL].GetColor(), 0.75);
    br[LEGEND_OUTLINE] = br[MAJOR_GRID];
    br[LEGEND_TEXT].SetColor(clrText, 1.0);
    // The selection is half transparent either way, so the data under it stays visible; without a
    // colour of its own it uses a pale foreground.
    if (clrSelection.IsEmpty())
        br[SELECTION_FILL].SetColor(Pale(clrForeground, 0.8), 0.5);
    else
        br[SELECTION_FILL].SetColor(clrSelection, 0.5);
    br[SELECTION_OUTLINE] = br[SELECTION_FILL];
    br[SELECTION_OUTLINE].MakeDarker(0.5);

    // Reads the plot area brush, so it has to come after that brush is final.
    DeriveWallBrushes(bDark);

    br[AXIS_LABEL_FILL].Empty();
    br[AXIS_LABEL_OUTLINE].Empty();
    br[AXIS_LABEL_TEXT].SetColor(clrText, 1.0);
    br[AXIS_TITLE_FILL].Empty();
    br[AXIS_TITLE_OUTLINE].Empty();
    br[AXIS_TITLE_TEXT].SetColor(clrText, 1.0);

    CZaraColor clrL = clrWallA;
    CZaraColor clrM = clrWallB;
    // The wall colours are filled only when following the visual manager. If either is empty both
    // are replaced, so the thumbs never mix a colour from there with one derived from the
    // selection.
    if (clrL.IsEmpty() || clrM.IsEmpty()) {
        clrL = br[SELECTION_FILL].GetColor();
        clrM = Pale(clrL, 0.97);
    }
    // The two thumbs use the same pair of colours in opposite order, each with its own gradient
    // type.
    br[SCROLL_THUMB_VERT].SetColors(clrM, clrL, 2, 1.0);
    br[SCROLL_THUMB_HORZ].SetColors(clrL, clrM, 1, 1.0);
}

// Derives brushes 22 to 24 and the shade groups starting at 25, 28 and 31 from the plot area
// brush. A plot area with an image passes the whole brush on, so the walls show the image too;
// otherwise they get gradients between a darker and a lighter tone of its colour.
void CZaraChartColorTheme::DeriveWallBrushes(BOOL bDark)
{
    CZaraBrush* br = m_brushes;
    const CZaraBrush& brPlot = br[PLOT_AREA_FILL];
    const BOOL bImage = !brPlot.GetImage().IsEmpty();
    // Not const, because it is shifted further below: brushes 23 and 24 take this first value,
    // while 22 and 28 take the shifted one.
    CZaraColor clr1 = Darker(brPlot.GetColor(), 0.1);
    const CZaraColor clr2 = Lighter(brPlot.GetColor(), 0.1);

    if (bImage) {
        br[23] = brPlot;
        br[23].MakeDarker(0.1);
        br[24] = brPlot;
        br[24].MakeLighter(0.1);
    } else {
        br[23].SetColors(clr1, clr2, 13, 1.0);
        br[24].SetColors(clr1, clr2, 13, 1.0);
    }
    // Only brush 23 is adjusted here; 24 keeps the plain gradient, so the two differ slightly even
    // though they were built from the same colours.
    if (bDark) {
        br[23].MakeLighter(0.015);
        clr1.MakeLighter(0.12);
    } else {
        br[23].MakeDarker(0.015);
        clr1.MakeDarker(0.12);
    }
    // Set after the shift so that its gradient starts from the adjusted tone.
    if (bImage)
        br[22] = brPlot;
    else
        br[22].SetColors(clr1, clr2, 14, 1.0);

    // Brushes 22 to 24 must be final here, since their shades are derived now. The calls also have
    // to precede the assignments to 28 and 31 below, which replace the first shade of those
    // groups.
    MakeShadeBrushes(br[23], &br[28]);
    MakeShadeBrushes(br[24], &br[31]);
    MakeShadeBrushes(br[22], &br[25]);

    if (bImage) {
        br[28] = brPlot;
        br[31] = brPlot;
    } else {
        br[28].SetColor(clr1, 1.0);
        br[31].SetColor(clr2, 1.0);
    }
    // These last shifts apply to the first brush of each group alone; the other shades stay as
    // MakeShadeBrushes derived them.
    br[28].MakeLighter(0.1);
    br[31].MakeLighter(0.1);
    br[25].MakeDarker(0.07);
}

// The opacity goes to the prepared list, which serves the series colours; the common brushes are
// not changed and keep the opacities set in SetCommonColors.
void CZaraChartColorTheme::SetOpacity(double dblOpacity)
{
    m_list.SetOpacity(dblOpacity);
    m_dblOpacity = dblOpacity;
}

// The list first prepares an entry for this colour index and gradient type, and the references are
// then filled from it. On a negative entry refs is left as the caller passed it, so the caller
// should hand in something usable.
void CZaraChartColorTheme::GetSeriesColors(DAROSeriesColorsRefs& refs, int nColorIndex, int nGradientType)
{
    const int nEntry = m_list.PrepareColors(nColorIndex, nGradientType);
    if (nEntry >= 0)
        m_list.FillRefs(nEntry, refs);
}
