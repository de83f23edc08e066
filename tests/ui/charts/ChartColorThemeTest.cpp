// Chart colour themes: the common brushes of the predefined themes, the
// series colour sets by colour index, opacity, copying and themes that
// follow the visual manager.

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <new>
#include <vector>

#include "CZaraChartBarSeries.h"
#include "CZaraChartColorTheme.h"
#include "CZaraChartDataPoint.h"
#include "CZaraGlobalData.h"
#include "CZaraDrawManager.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManagerVS2012.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"
#include "FailingAllocation.h"
#include "HeapBlockCount.h"
#include "ZaraChartGlobals.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace chart_color_theme_test_unit {

using zara::chart::Darker;
using zara::chart::Lighter;
using zara::chart::Pale;

namespace {

CZaraColor Rgb(UINT nRgb)
{
    return CZaraColor(nRgb, 1.0);
}

const CZaraBrush* Fill(const DAROSeriesColorsRefs& refs)
{
    return refs.m_pBrushes[DAROSeriesColors::FILL];
}

}  // namespace

TEST(ChartColorThemeTest, ThemeZeroCommonBrushes)
{
    CZaraChartColorTheme theme(0);
    EXPECT_EQ(0, theme.GetThemeNumber());
    EXPECT_FALSE(theme.IsFlat());
    EXPECT_EQ(1.0, theme.GetOpacity());
    EXPECT_EQ(0.15, theme.GetDarkeningStep());

    EXPECT_EQ(Rgb(0xFFFFFF), theme.GetBrush(CZaraChartColorTheme::CHART_AREA_FILL).GetColor());
    EXPECT_TRUE(theme.GetBrush(CZaraChartColorTheme::CHART_AREA_OUTLINE).IsEmpty());
    // No title colour: the foreground.
    EXPECT_EQ(Rgb(0x000000), theme.GetBrush(CZaraChartColorTheme::TITLE_TEXT).GetColor());
    EXPECT_EQ(Rgb(0x000000), theme.GetBrush(CZaraChartColorTheme::AXIS_LABEL_TEXT).GetColor());
    const CZaraBrush& brSelection = theme.GetBrush(CZaraChartColorTheme::SELECTION_FILL);
    EXPECT_EQ(Rgb(0xADD8E6), brSelection.GetColor());
    EXPECT_EQ(0.5, brSelection.GetOpacity());
    EXPECT_EQ(Darker(Rgb(0xADD8E6), 0.5), theme.GetBrush(CZaraChartColorTheme::SELECTION_OUTLINE).GetColor());
    // Light theme: axis lines lighter, grids pale.
    EXPECT_EQ(Lighter(Rgb(0), 0.2), theme.GetBrush(CZaraChartColorTheme::AXIS_LINE).GetColor());
    EXPECT_EQ(Pale(Rgb(0), 0.85), theme.GetBrush(CZaraChartColorTheme::MAJOR_GRID).GetColor());
    EXPECT_EQ(Pale(Rgb(0), 0.9), theme.GetBrush(CZaraChartColorTheme::MINOR_GRID).GetColor());
    EXPECT_EQ(theme.GetBrush(CZaraChartColorTheme::MAJOR_GRID), theme.GetBrush(CZaraChartColorTheme::PLOT_AREA_OUTLINE));
    // Stripe A: the foreground at the step's opacity; no plot colour: the
    // plot fill is that stripe made pale.
    const CZaraBrush& brStripe = theme.GetBrush(CZaraChartColorTheme::INTERLACE_A);
    EXPECT_EQ(Rgb(0), brStripe.GetColor());
    EXPECT_EQ(0.04, brStripe.GetOpacity());
    EXPECT_EQ(Pale(Rgb(0), 0.99), theme.GetBrush(CZaraChartColorTheme::PLOT_AREA_FILL).GetColor());
    const CZaraBrush& brLegend = theme.GetBrush(CZaraChartColorTheme::LEGEND_FILL);
    EXPECT_EQ(theme.GetBrush(CZaraChartColorTheme::PLOT_AREA_FILL).GetColor(), brLegend.GetColor());
    EXPECT_EQ(0.75, brLegend.GetOpacity());
    // Scroll thumbs from the selection colour without wall colours.
    const CZaraBrush& brThumb = theme.GetBrush(CZaraChartColorTheme::SCROLL_THUMB_HORZ);
    EXPECT_EQ(Rgb(0xADD8E6), brThumb.GetColor());
    EXPECT_EQ(Pale(Rgb(0xADD8E6), 0.97), brThumb.GetGradientColor());
    EXPECT_EQ(1, brThumb.GetGradientType());
    EXPECT_EQ(2, theme.GetBrush(CZaraChartColorTheme::SCROLL_THUMB_VERT).GetGradientType());
    // Walls derive from the plot fill.
    EXPECT_EQ(13, theme.GetBrush(24).GetGradientType());
    EXPECT_EQ(14, theme.GetBrush(22).GetGradientType());
}

TEST(ChartColorThemeTest, DarkThemesAndBlackPlotColours)
{
    CZaraChartColorTheme theme7(7);
    // Dark: lines darker; the plot is black made lighter by 0.3.
    EXPECT_EQ(Darker(Rgb(0xA0522D), 0.2), theme7.GetBrush(CZaraChartColorTheme::AXIS_LINE).GetColor());
    EXPECT_EQ(Lighter(Rgb(0), 0.3), theme7.GetBrush(CZaraChartColorTheme::PLOT_AREA_FILL).GetColor());
    EXPECT_EQ(Rgb(0xDAA520), theme7.GetBrush(CZaraChartColorTheme::TITLE_TEXT).GetColor());

    // A black plot colour is a colour, not the empty one.
    for (int nTheme : {20, 21}) {
        CZaraChartColorTheme theme(nTheme);
        const CZaraBrush& brPlot = theme.GetBrush(CZaraChartColorTheme::PLOT_AREA_FILL);
        EXPECT_EQ(Rgb(0), brPlot.GetColor()) << nTheme;
        EXPECT_FALSE(brPlot.IsEmpty()) << nTheme;
    }
}

TEST(ChartColorThemeTest, FlatThemesFromTwentyTwo)
{
    EXPECT_FALSE(CZaraChartColorTheme(21).IsFlat());
    EXPECT_TRUE(CZaraChartColorTheme(22).IsFlat());
    EXPECT_TRUE(CZaraChartColorTheme(35).IsFlat());
    CZaraChartColorTheme theme(22);
    theme.SetTheme(0);
    EXPECT_FALSE(theme.IsFlat());
}

TEST(ChartColorThemeTest, SeriesSetsRepeatTheBaseSetsDarkerEachRound)
{
    struct Case {
        int nTheme;
        int nIndex;
        UINT nBaseFill;
        double dblDarker;
    };
    const Case cases[] = {
        {6, 0, 0xBC8F8F, 0.0},  {6, 1, 0xBC8F8F, 0.15}, {6, 2, 0xBC8F8F, 0.30},
        {33, 2, 0x4472C4, 0.0}, {33, 3, 0x5B9BD5, 0.15}, {33, 7, 0xA5A5A5, 0.30},
        {0, 6, 0xCD5C5C, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme * 100 + c.nIndex);
        CZaraChartColorTheme theme(c.nTheme);
        DAROSeriesColorsRefs refs;
        theme.GetSeriesColors(refs, c.nIndex, 0);
        ASSERT_NE(nullptr, Fill(refs));
        const CZaraColor expected = c.dblDarker == 0.0 ? Rgb(c.nBaseFill) : Darker(Rgb(c.nBaseFill), c.dblDarker);
        EXPECT_EQ(expected, Fill(refs)->GetColor());
        for (const CZaraBrush* pBrush : refs.m_pBrushes)
            EXPECT_NE(nullptr, pBrush);
    }
    EXPECT_EQ(1, CZaraChartColorTheme(6).GetSeriesList().GetBaseCount());
    EXPECT_EQ(3, CZaraChartColorTheme(33).GetSeriesList().GetBaseCount());
    EXPECT_EQ(5, CZaraChartColorTheme(0).GetSeriesList().GetBaseCount());
}

// A set derived for a later round whose room in the list runs out of memory
// is not kept half made: the theme holds no more than before and answers
// the same index once memory is back.
TEST(ChartColorThemeTest, ASeriesSetThatRunsOutOfMemoryLeavesNothingBehind)
{
    auto prepareFailing = [](CZaraChartColorTheme& theme, long n) {
        const ScopedValue<long> failing(failing_allocation::Countdown(), n);
        DAROSeriesColorsRefs refs;
        try {
            theme.GetSeriesColors(refs, 30, 0);
            return FALSE;
        } catch (const std::bad_alloc&) {
        } catch (CMemoryException*) {
        }
        return TRUE;
    };
    // The first pass lets the run time make what it keeps from the first
    // exception thrown along each path.
    long nFailing = 0;
    for (;; nFailing++) {
        CZaraChartColorTheme theme(0);
        if (!prepareFailing(theme, nFailing))
            break;
    }
    EXPECT_GT(nFailing, 0);
    for (long n = 0; n < nFailing; n++) {
        SCOPED_TRACE(n);
        CZaraChartColorTheme theme(0);
        const int nSize = theme.GetSeriesList().GetSize();
        const long nBlocks = test_heap::LiveBlocks();
        EXPECT_TRUE(prepareFailing(theme, n));
        EXPECT_EQ(nBlocks, test_heap::LiveBlocks());
        EXPECT_EQ(nSize, theme.GetSeriesList().GetSize());
        EXPECT_FALSE(prepareFailing(theme, -1));
        EXPECT_NE(nullptr, theme.GetSeriesList().GetAt(30));
    }
}

TEST(ChartColorThemeTest, SeriesSetBrushesFromFillAlternateLabelAndOutline)
{
    CZaraChartColorTheme theme(0);
    const DAROSeriesColors& set = theme.GetBaseSet(0);
    const CZaraColor fill = Rgb(0x4169E1);
    EXPECT_EQ(fill, set.m_brushes[DAROSeriesColors::FILL].GetColor());
    EXPECT_EQ(Lighter(fill, 0.3), set.m_brushes[DAROSeriesColors::FILL].GetGradientColor());
    EXPECT_EQ(Darker(fill, 0.1), set.m_brushes[DAROSeriesColors::OUTLINE].GetColor());
    EXPECT_EQ(Pale(fill, 0.97), set.m_brushes[DAROSeriesColors::LABEL_FILL].GetColor());
    EXPECT_EQ(Darker(fill, 0.2), set.m_brushes[DAROSeriesColors::LABEL_TEXT].GetColor());
    EXPECT_EQ(3, set.m_brushes[DAROSeriesColors::MARKER_FILL].GetGradientType());
    // The alternate colour replaces the derived alternate brushes.
    const CZaraColor alternate = Rgb(0x87CEFA);
    EXPECT_EQ(alternate, set.m_brushes[DAROSeriesColors::ALT_FILL].GetColor());
    EXPECT_EQ(Lighter(alternate, 0.5), set.m_brushes[DAROSeriesColors::ALT_FILL].GetGradientColor());
    EXPECT_EQ(Darker(alternate, 0.1), set.m_brushes[DAROSeriesColors::ALT_OUTLINE].GetColor());
    // Without one they are the fill and outline made darker.
    const DAROSeriesColors& plain = theme.GetBaseSet(1);
    EXPECT_EQ(Darker(Rgb(0xCD5C5C), 0.2), plain.m_brushes[DAROSeriesColors::ALT_FILL].GetColor());

    // Label and outline colours given by the theme.
    CZaraChartColorTheme theme9(9);
    const DAROSeriesColors& labelled = theme9.GetBaseSet(1);
    EXPECT_EQ(Rgb(0x696969), labelled.m_brushes[DAROSeriesColors::LABEL_TEXT].GetColor());
    EXPECT_EQ(Rgb(0xA9A9A9), labelled.m_brushes[DAROSeriesColors::OUTLINE].GetColor());
    EXPECT_EQ(Rgb(0xA9A9A9), labelled.m_brushes[DAROSeriesColors::MARKER_OUTLINE].GetColor());
}

TEST(ChartColorThemeTest, SeriesColorsKeepTheFormatsOwnBrushes)
{
    CZaraChartColorTheme theme(0);
    CZaraBrush brOwn(CZaraColor(0.0, 1.0, 0.0, 1.0));
    CZaraBrush brEmpty;
    DAROSeriesColorsRefs refs;
    refs.m_pBrushes[DAROSeriesColors::FILL] = &brOwn;
    refs.m_pBrushes[DAROSeriesColors::OUTLINE] = &brEmpty;
    theme.GetSeriesColors(refs, 1, 0);
    EXPECT_EQ(&brOwn, refs.m_pBrushes[DAROSeriesColors::FILL]);
    ASSERT_NE(&brEmpty, refs.m_pBrushes[DAROSeriesColors::OUTLINE]);
    EXPECT_EQ(Darker(Rgb(0xCD5C5C), 0.1), refs.m_pBrushes[DAROSeriesColors::OUTLINE]->GetColor());
}

TEST(ChartColorThemeTest, DerivedSetIsReusedAndOnlyTakesTheNewGradientType)
{
    CZaraChartColorTheme theme(6);
    DAROSeriesColorsRefs first;
    theme.GetSeriesColors(first, 4, 0);
    DAROSeriesColorsRefs second;
    theme.GetSeriesColors(second, 4, 2);
    EXPECT_EQ(Fill(first), Fill(second));
    EXPECT_EQ(2, Fill(second)->GetGradientType());
    EXPECT_EQ(Darker(Rgb(0xBC8F8F), 0.6), Fill(second)->GetColor());
    // Derivation leaves gaps for the indexes in between.
    EXPECT_EQ(5, theme.GetSeriesList().GetSize());
    EXPECT_EQ(nullptr, theme.GetSeriesList().GetAt(3));
}

// Past the round whose darkening reaches 1 every round is black: a colour
// index far beyond it takes that round's colours, and the list keeps no
// entry for the index itself.
TEST(ChartColorThemeTest, AHugeColourIndexTakesTheFirstBlackRoundsColours)
{
    struct Case {
        int nTheme;
        int nIndex;
        int nSameAs;  // the index of the same base set in the first black round
    };
    const Case cases[] = {
        {6, 1 << 30, 7},
        {6, INT_MAX, 7},
        {0, 1 << 30, 39},  // 2^30 = 4 (mod 5)
        {0, 1000, 35},
        {33, 1 << 28, 22},  // 2^28 = 1 (mod 3)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme * 100 + c.nIndex);
        CZaraChartColorTheme theme(c.nTheme);
        CZaraChartColorTheme reference(c.nTheme);
        DAROSeriesColorsRefs huge;
        theme.GetSeriesColors(huge, c.nIndex, 0);
        DAROSeriesColorsRefs same;
        reference.GetSeriesColors(same, c.nSameAs, 0);
        for (int i = 0; i < DAROSeriesColors::COUNT; i++) {
            ASSERT_NE(nullptr, huge.m_pBrushes[i]) << i;
            ASSERT_NE(nullptr, same.m_pBrushes[i]) << i;
            EXPECT_EQ(same.m_pBrushes[i]->GetColor(), huge.m_pBrushes[i]->GetColor()) << i;
            EXPECT_EQ(same.m_pBrushes[i]->GetGradientColor(), huge.m_pBrushes[i]->GetGradientColor()) << i;
        }
        EXPECT_EQ(CZaraColor(0.0, 0.0, 0.0, 1.0), Fill(huge)->GetColor());
        EXPECT_EQ(nullptr, theme.GetSeriesList().GetAt(c.nIndex));
        EXPECT_LE(theme.GetSeriesList().GetSize(), c.nSameAs + 1);
    }
    // The last round before black keeps its own colours.
    CZaraChartColorTheme theme(6);
    DAROSeriesColorsRefs refs;
    theme.GetSeriesColors(refs, 6, 0);
    ASSERT_NE(nullptr, Fill(refs));
    EXPECT_EQ(Darker(Rgb(0xBC8F8F), 6 * 0.15), Fill(refs)->GetColor());
}

// The theme's shades of a brush: lighter by 0.25, darker by 0.15 and by 0.25.
TEST(ChartColorThemeTest, ShadeBrushesAreLighterAndDarkerCopies)
{
    const CZaraColor fill = Rgb(0x4169E1);
    const CZaraColor gradient = Rgb(0x87CEFA);
    CZaraBrush brSource;
    brSource.SetColors(fill, gradient, 3, 1.0);
    CZaraBrush shades[3];
    CZaraChartColorTheme::MakeShadeBrushes(brSource, shades);
    const CZaraColor expected[3] = {Lighter(fill, 0.25), Darker(fill, 0.15), Darker(fill, 0.25)};
    const CZaraColor expectedGradient[3] = {Lighter(gradient, 0.25), Darker(gradient, 0.15),
                                            Darker(gradient, 0.25)};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(expected[i], shades[i].GetColor()) << i;
        EXPECT_EQ(expectedGradient[i], shades[i].GetGradientColor()) << i;
        EXPECT_EQ(3, shades[i].GetGradientType()) << i;
    }
}

TEST(ChartColorThemeTest, UnknownThemeEmptiesTheSeriesSetsAndKeepsCommonBrushes)
{
    CZaraChartColorTheme theme(7);
    const CZaraBrush brBackground = theme.GetBrush(CZaraChartColorTheme::CHART_AREA_FILL);
    theme.SetTheme(36);
    EXPECT_EQ(36, theme.GetThemeNumber());
    EXPECT_EQ(0, theme.GetSeriesList().GetSize());
    EXPECT_EQ(brBackground, theme.GetBrush(CZaraChartColorTheme::CHART_AREA_FILL));

    CZaraBrush brOwn(CZaraColor(0.0, 1.0, 0.0, 1.0));
    DAROSeriesColorsRefs refs;
    refs.m_pBrushes[DAROSeriesColors::FILL] = &brOwn;
    theme.GetSeriesColors(refs, 0, 0);
    EXPECT_EQ(&brOwn, refs.m_pBrushes[DAROSeriesColors::FILL]);
    EXPECT_EQ(nullptr, refs.m_pBrushes[DAROSeriesColors::OUTLINE]);
    // A negative colour index has no set either.
    CZaraChartColorTheme theme0(0);
    DAROSeriesColorsRefs none;
    theme0.GetSeriesColors(none, -1, 0);
    EXPECT_EQ(nullptr, Fill(none));
}

TEST(ChartColorThemeTest, OpacityReachesPreparedFillsButNotOutlines)
{
    CZaraChartColorTheme theme(0);
    theme.SetOpacity(0.4);
    EXPECT_EQ(0.4, theme.GetOpacity());
    const DAROSeriesColors* pSet = theme.GetSeriesList().GetAt(0);
    ASSERT_NE(nullptr, pSet);
    for (int nBrush : {0, 2, 3, 4, 5})
        EXPECT_EQ(0.4, pSet->m_brushes[nBrush].GetOpacity()) << nBrush;
    EXPECT_EQ(1.0, pSet->m_brushes[DAROSeriesColors::OUTLINE].GetOpacity());
    // A set derived later takes its base set's opacity.
    DAROSeriesColorsRefs refs;
    theme.GetSeriesColors(refs, 5, 0);
    EXPECT_EQ(0.4, Fill(refs)->GetOpacity());
}

namespace {

// Three bars on white through GDI: the first two series share colour index 0,
// the third has index 1. Answers the colour at the middle of each bar.
std::vector<DWORD> DrawThreeBars(const std::function<void(CZaraChartBarSeries* [3])>& prepare)
{
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    chart.m_plotAreaFormat.Fill().SetColor(CZaraColor(1.0, 1.0, 1.0, 1.0));
    chart.m_chartAreaFormat.Fill().SetColor(CZaraColor(1.0, 1.0, 1.0, 1.0));
    chart.SetCategory(8);
    CZaraChartBarSeries* bars[3];
    for (CZaraChartBarSeries*& pBars : bars) {
        pBars = new CZaraChartBarSeries(&chart, 8, 1);
        chart.AddSeries(pBars);
        pBars->AddDataPointY(5.0);
    }
    bars[1]->SetColorIndex(-1, bars[0]->GetColorIndex(-1));
    prepare(bars);
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDI, 400, 300);
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
    std::vector<DWORD> colors;
    for (CZaraChartBarSeries* pBars : bars)
        colors.push_back(canvas.At(pBars->GetDataPointAt(0)->m_rectScreen.CenterPoint()));
    // The theme's brush that the first two series share keeps the theme's opacity.
    DAROSeriesColorsRefs refs;
    chart.GetColors().GetSeriesColors(refs, bars[0]->GetColorIndex(-1), 0);
    EXPECT_EQ(chart.GetColors().GetOpacity(), Fill(refs)->GetOpacity());
    EXPECT_EQ(bars[0]->GetColorIndex(-1), bars[1]->GetColorIndex(-1));
    return colors;
}

// Each channel moved toward white by a good part of the way.
BOOL IsPaler(DWORD dwPale, DWORD dwFull)
{
    int nMoved = 0;
    for (int nShift : {0, 8, 16}) {
        const int a = (dwPale >> nShift) & 0xFF, b = (dwFull >> nShift) & 0xFF;
        if (a < b - 2)
            return FALSE;
        nMoved += a - b;
    }
    return nMoved > 60;
}

}  // namespace

// A format's own opacity fades what that format fills and nothing else, not
// even a series drawn with the same theme colour; outside 0..1 the theme's
// opacity holds.
TEST(ChartColorThemeTest, AFormatsOwnOpacityFadesItsOwnFillAlone)
{
    const std::vector<DWORD> full = DrawThreeBars([](CZaraChartBarSeries*[3]) {});
    ASSERT_EQ(3u, full.size());
    ASSERT_NE(full[0], full[2]);
    struct Case {
        const char* pszName;
        std::function<void(CZaraChartBarSeries* [3])> prepare;
        bool bFirstFaded;
        DWORD dwOwnFill;  // the first bar's colour at full opacity; 0: the theme's
    } cases[] = {
        {"the series format", [](CZaraChartBarSeries* bars[3]) { bars[0]->GetDataPointFormat(-1, FALSE)->m_dblOpacity = 0.3; },
         true, 0},
        {"the point's own format",
         [](CZaraChartBarSeries* bars[3]) { bars[0]->GetDataPointFormat(0, TRUE)->m_dblOpacity = 0.3; }, true, 0},
        {"an own fill brush",
         [](CZaraChartBarSeries* bars[3]) {
             DAROChartFormatSeries* pFormat = bars[0]->GetDataPointFormat(-1, FALSE);
             pFormat->m_elementFormat.Fill().SetColor(CZaraColor(0.0, 0.0, 1.0, 1.0));
             pFormat->m_dblOpacity = 0.3;
         },
         true, 0x0000FF},
        {"outside 0..1", [](CZaraChartBarSeries* bars[3]) { bars[0]->GetDataPointFormat(-1, FALSE)->m_dblOpacity = 1.5; },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<DWORD> colors = DrawThreeBars(c.prepare);
        ASSERT_EQ(3u, colors.size());
        if (c.bFirstFaded) {
            const DWORD dwOwnFull = c.dwOwnFill != 0 ? c.dwOwnFill : full[0];
            EXPECT_TRUE(IsPaler(colors[0], dwOwnFull)) << std::hex << colors[0] << " " << dwOwnFull;
        } else {
            EXPECT_EQ(full[0], colors[0]) << std::hex << colors[0];
        }
        EXPECT_EQ(full[1], colors[1]) << std::hex << colors[1];
        EXPECT_EQ(full[2], colors[2]) << std::hex << colors[2];
    }
}

// A format's own fill without an opacity of its own is drawn at the theme's
// opacity, as the theme's brushes are; the format's brush is left as it is.
TEST(ChartColorThemeTest, AnOwnFillWithoutAnOwnOpacityTakesTheThemes)
{
    CTestChart chart;
    chart.GetColors().SetOpacity(0.4);
    CZaraChartBarSeries* pBars = new CZaraChartBarSeries(&chart, 8, 1);
    chart.AddSeries(pBars);
    pBars->AddDataPointY(5.0);
    DAROChartFormatSeries* pFormat = pBars->GetDataPointFormat(-1, FALSE);
    pFormat->m_elementFormat.Fill().SetColor(CZaraColor(0.0, 0.0, 1.0, 1.0));
    for (double dblOwn : {-1.0, 1.5}) {
        SCOPED_TRACE(dblOwn);
        pFormat->m_dblOpacity = dblOwn;
        DAROSeriesColorsRefs refs;
        ASSERT_EQ(pFormat, pBars->GetColors(refs, -1));
        ASSERT_NE(nullptr, Fill(refs));
        EXPECT_EQ(0.4, Fill(refs)->GetOpacity());
        EXPECT_EQ(RGB(0, 0, 255), Fill(refs)->GetColor().ToColorRef());
        EXPECT_EQ(1.0, pFormat->m_elementFormat.Fill().GetOpacity());
    }
}

TEST(ChartColorThemeTest, CopyTakesBrushesSetsAndNumberAndRebuildsTheList)
{
    CZaraChartColorTheme source(14);
    source.SetOpacity(0.5);
    CZaraChartColorTheme copy(0);
    copy = source;
    EXPECT_EQ(14, copy.GetThemeNumber());
    EXPECT_EQ(0.5, copy.GetOpacity());
    EXPECT_EQ(source.GetBrush(CZaraChartColorTheme::CHART_AREA_FILL),
              copy.GetBrush(CZaraChartColorTheme::CHART_AREA_FILL));
    EXPECT_EQ(source.GetBrush(25), copy.GetBrush(25));
    EXPECT_EQ(5, copy.GetSeriesList().GetBaseCount());
    DAROSeriesColorsRefs refs;
    copy.GetSeriesColors(refs, 0, 0);
    EXPECT_EQ(Rgb(0x8A2BE2), Fill(refs)->GetColor());
}

TEST(ChartColorThemeTest, ChartThemeFollowsTheVisualManagerWhenAsked)
{
    // The look, once made, keeps the system colours it read.
    ASSERT_NE(nullptr, CZaraVisualManager::GetInstance());
    const COLORREF clrWindow = g_globalData.m_clrWindow;
    const COLORREF clrText = g_globalData.m_clrWindowText;
    g_globalData.m_clrWindow = RGB(10, 20, 30);
    g_globalData.m_clrWindowText = RGB(200, 100, 50);

    CTestChart chart;
    chart.SetThemeOpacity(0.8);
    chart.SetColors(CZaraChartColorTheme(3), TRUE);
    const CZaraChartColorTheme& theme = chart.GetColors();
    EXPECT_EQ(3, theme.GetThemeNumber());
    EXPECT_TRUE(theme.IsFollowVisualManager());
    EXPECT_EQ(0.8, theme.GetOpacity());
    EXPECT_EQ(CZaraColor(RGB(10, 20, 30), 1.0), theme.GetBrush(CZaraChartColorTheme::CHART_AREA_FILL).GetColor());
    EXPECT_EQ(CZaraColor(RGB(200, 100, 50), 1.0), theme.GetBrush(CZaraChartColorTheme::TITLE_TEXT).GetColor());

    // A change of look derives the colours again.
    g_globalData.m_clrWindow = RGB(1, 2, 3);
    chart.OnChangeVisualManager();
    EXPECT_EQ(CZaraColor(RGB(1, 2, 3), 1.0), theme.GetBrush(CZaraChartColorTheme::CHART_AREA_FILL).GetColor());

    // A theme of its own ignores the look.
    chart.SetColors(CZaraChartColorTheme(3), FALSE);
    g_globalData.m_clrWindow = RGB(9, 9, 9);
    chart.OnChangeVisualManager();
    EXPECT_EQ(Rgb(0xFFFFFF), chart.GetColors().GetBrush(CZaraChartColorTheme::CHART_AREA_FILL).GetColor());

    g_globalData.m_clrWindow = clrWindow;
    g_globalData.m_clrWindowText = clrText;
}

TEST(ChartColorThemeTest, ChartThemeTakesTheDarkFlatLooksPlotAndWalls)
{
    const int nBitsPerPixel = g_globalData.m_nBitsPerPixel;
    const ScopedRestore restore([nBitsPerPixel] {
        CZaraVisualManagerVS2012::SetTheme(CZaraVisualManagerVS2012::ThemeLight);
        CZaraVisualManager::SetDefaultManager(nullptr);
        g_globalData.m_nBitsPerPixel = nBitsPerPixel;
        g_globalData.UpdateSysColors();
    });
    g_globalData.m_nBitsPerPixel = 32;
    CZaraVisualManagerVS2012::SetTheme(CZaraVisualManagerVS2012::ThemeDark);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2012));
    ASSERT_NE(nullptr, CZaraVisualManager::GetInstance());
    ASSERT_TRUE(CZaraVisualManager::GetInstance()->IsDarkTheme());
    const COLORREF clrLight = g_globalData.m_clrBarLight;
    const COLORREF clrHilite = g_globalData.m_clrBarHilite;

    CTestChart chart;
    chart.SetColors(CZaraChartColorTheme(3), TRUE);
    const CZaraChartColorTheme& theme = chart.GetColors();
    EXPECT_EQ(CZaraColor(RGB(45, 45, 48), 1.0), theme.GetBrush(CZaraChartColorTheme::CHART_AREA_FILL).GetColor());
    EXPECT_EQ(CZaraColor(CZaraDrawManager::DarkenColor(clrLight, 0.2, FALSE), 1.0),
              theme.GetBrush(CZaraChartColorTheme::PLOT_AREA_FILL).GetColor());
    EXPECT_EQ(CZaraColor(CZaraDrawManager::DarkenColor(RGB(241, 241, 241), 0.4, FALSE), 1.0),
              theme.GetBrush(CZaraChartColorTheme::TITLE_TEXT).GetColor());
    // The walls colour the scroll thumbs: light fading to the highlight.
    const CZaraBrush& thumb = theme.GetBrush(CZaraChartColorTheme::SCROLL_THUMB_HORZ);
    EXPECT_EQ(CZaraColor(clrLight, 1.0), thumb.GetColor());
    EXPECT_EQ(CZaraColor(clrHilite, 1.0), thumb.GetGradientColor());
}

TEST(ChartColorThemeTest, ThemeChangeEmptiesTheDataTableStripeUnlessCustom)
{
    CTestChart chart;
    chart.m_dataTableFormat.m_brInterlace.SetColor(Rgb(0xFF0000));
    chart.SetColors(CZaraChartColorTheme(1));
    EXPECT_TRUE(chart.m_dataTableFormat.m_brInterlace.IsEmpty());
    chart.m_dataTableFormat.m_brInterlace.SetColor(Rgb(0xFF0000));
    chart.m_dataTableFormat.m_bCustomInterlaceBrush = TRUE;
    chart.SetColors(CZaraChartColorTheme(2));
    EXPECT_FALSE(chart.m_dataTableFormat.m_brInterlace.IsEmpty());
}

TEST(ChartColorThemeTest, ElementColorsFromFormatOrTheme)
{
    CTestChart chart;
    const CZaraChartColorTheme& theme = chart.GetColors();
    DAROChartFormatArea format;
    struct Case {
        int nElement;
        int nFill;
        int nOutline;
    };
    const Case cases[] = {{0, 0, 1}, {1, 2, 3}, {2, 5, 6}, {3, 10, 11}, {4, 13, 14}, {5, 37, 38}, {6, 34, 35}};
    for (const Case& c : cases) {
        DAROSeriesColorsRefs refs;
        ASSERT_TRUE(chart.GetElementColors(&format, c.nElement, &refs));
        EXPECT_EQ(&theme.GetBrush(c.nFill), refs.m_pBrushes[0]) << c.nElement;
        EXPECT_EQ(&theme.GetBrush(c.nOutline), refs.m_pBrushes[1]) << c.nElement;
    }
    format.Fill().SetColor(Rgb(0x00FF00));
    DAROSeriesColorsRefs refs;
    ASSERT_TRUE(chart.GetElementColors(&format, 1, &refs));
    EXPECT_EQ(&format.Fill(), refs.m_pBrushes[0]);
    EXPECT_EQ(&theme.GetBrush(3), refs.m_pBrushes[1]);
    // Element 7: the format's brushes, empty or not.
    ASSERT_TRUE(chart.GetElementColors(&format, 7, &refs));
    EXPECT_EQ(&format.Outline().m_brLine, refs.m_pBrushes[1]);

    DAROSeriesColorsRefs untouched;
    EXPECT_FALSE(chart.GetElementColors(&format, 8, &untouched));
    EXPECT_EQ(nullptr, untouched.m_pBrushes[0]);
}

}  // namespace chart_color_theme_test_unit
