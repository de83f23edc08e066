// The default look's colour records of the round and straight gauges and of
// the switch and knob: named fields from the global colours, the others
// left as they were.

#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "DAROChartThemeColors.h"
#include "ZaraGaugeColors.h"
#include "ZaraKnobColors.h"
#include "ZaraLinearGaugeColors.h"
#include "CZaraWinUITilesColors.h"

namespace {

// Each test builds a plain look, passes a colour record or a set of colour references to one of
// its getters, and compares what comes back with g_globalData. The expected values are read from
// those globals, or put through the same CZaraDrawManager helpers, so most checks hold under
// whatever system colours are loaded. Opaque turns a COLORREF into a CZaraColor with alpha 1.0 for
// these comparisons. The last two tests also switch the shared high contrast flag and put it back
// at their end.
CZaraColor Opaque(COLORREF clr) { return CZaraColor(clr, 1.0); }

TEST(GaugeColorsLookTest, RoundGaugesTakeTheBarColoursAndKeepTheScaleBrushes)
{
    CZaraVisualManager look;
    ZaraGaugeColors colors;
    // A marker set before the call: 0x123456 is red 0x56, green 0x34, blue 0x12 and has to come
    // back unchanged.
    colors.m_brScale = CZaraBrush(CZaraColor(0x123456u, 1.0));
    look.GetGaugeColors(colors);
    const CZaraGlobalData& g = g_globalData;
    EXPECT_EQ(Opaque(g.m_clrHilite), colors.m_brPointer.GetColor());
    EXPECT_EQ(Opaque(g.m_clrHilite), colors.m_brPointerOutline.GetColor());
    EXPECT_EQ(Opaque(CZaraDrawManager::LightenColor(g.m_clrBarText, 0.5, FALSE)), colors.m_brText.GetColor());
    // The type and both ends of the gradient are compared, so swapping shadow and highlight fails
    // too.
    EXPECT_EQ(3, colors.m_brFrame.GetGradientType());
    EXPECT_EQ(Opaque(g.m_clrBarShadow), colors.m_brFrame.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarHilite), colors.m_brFrame.GetGradientColor());
    EXPECT_EQ(7, colors.m_brCap.GetGradientType());
    EXPECT_EQ(Opaque(CZaraDrawManager::ColorWithLightness(g.m_clrBarFace, 0.97)), colors.m_brCap.GetGradientColor());
    EXPECT_EQ(Opaque(CZaraDrawManager::DarkenColor(g.m_clrBarShadow, 0.2, FALSE)),
              colors.m_brTickMarkOutline.GetColor());
    EXPECT_EQ(CZaraColor(0x123456u, 1.0), colors.m_brScale.GetColor()) << "not the look's to set";
    EXPECT_TRUE(colors.m_brFrameInv.IsEmpty());

    // No marker here: the scale brush stays as constructed, so an empty one at the end shows that
    // the look did not fill it.
    ZaraLinearGaugeColors linear;
    look.GetLinearGaugeColors(linear);
    EXPECT_EQ(Opaque(g.m_clrHilite), linear.m_brPointer.GetColor());
    EXPECT_EQ(3, linear.m_brFill.GetGradientType());
    EXPECT_EQ(Opaque(CZaraDrawManager::DarkenColor(g.m_clrBarFace, 0.1, FALSE)), linear.m_brFill.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarFace), linear.m_brTickMark.GetColor());
    EXPECT_TRUE(linear.m_brScale.IsEmpty());
}

// A chart that follows the default look gets only the window's background and
// text; everything else stays as the chart built it.
TEST(GaugeColorsLookTest, ChartThemeTakesOnlyTheWindowColours)
{
    CZaraVisualManager look;
    // Half opacity sets the preset apart from the opaque colours expected of the look, even where
    // the RGB part might match.
    const CZaraColor clrPreset(RGB(1, 2, 3), 0.5);
    DAROChartThemeColors colors;
    // Background and foreground get the preset too, so their checks below prove that the look
    // replaced it.
    colors.clrTitle = colors.clrBackground = colors.clrForeground = colors.clrPlot = colors.clrSelection =
        colors.clrWallA = colors.clrWallB = clrPreset;
    look.GetChartThemeColors(colors);
    EXPECT_EQ(Opaque(g_globalData.m_clrWindow), colors.clrBackground);
    EXPECT_EQ(Opaque(g_globalData.m_clrWindowText), colors.clrForeground);
    for (const CZaraColor* p : {&colors.clrTitle, &colors.clrPlot, &colors.clrSelection, &colors.clrWallA, &colors.clrWallB})
        EXPECT_EQ(clrPreset, *p);
    // The test never assigns this field; the value is the one present after construction and the
    // call.
    EXPECT_DOUBLE_EQ(0.04, colors.dblOpacityStep);
}

TEST(GaugeColorsLookTest, KnobLabelsContrastWithTheirFills)
{
    CZaraVisualManager look;
    ZaraKnobColors colors;
    look.GetKnobColors(colors);
    const CZaraGlobalData& g = g_globalData;
    EXPECT_EQ(Opaque(g.m_clrBarShadow), colors.m_brBodyOutline.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarLight), colors.m_brBodyFill.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarDkShadow), colors.m_brThumbOutline.GetColor());
    EXPECT_EQ(Opaque(g.m_clrHilite), colors.m_brOnFill.GetColor());
    // The label is matched to m_clrHilite, the same colour the on fill has to have, so the two
    // must change together.
    EXPECT_EQ(Opaque(CZaraDrawManager::ContrastTextColor(g.m_clrHilite)), colors.m_brOnLabel.GetColor());
    EXPECT_EQ(Opaque(CZaraDrawManager::ContrastTextColor(g.m_clrBarFace)), colors.m_brOffLabel.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarLight), colors.m_brFocus.GetColor());
}

}  // namespace

namespace {

TEST(GaugeColorsLookTest, TilesTakeTheBarColoursAndTheWindowColourInHighContrast)
{
    CZaraVisualManager look;
    CZaraGlobalData& g = g_globalData;
    const BOOL bSaved = g.m_bIsBlackHighContrast;
    // Pins the ordinary branch, whatever the machine's own setting is.
    g.m_bIsBlackHighContrast = FALSE;
    CZaraWinUITilesColors colors;
    look.GetWinUITilesColors(colors);
    EXPECT_EQ(Opaque(g.m_clrBarLight), colors.m_brBackground.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarShadow), colors.m_brFrame.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarFace), colors.m_brTile.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarShadow), colors.m_clrBorder);
    EXPECT_EQ(Opaque(g.m_clrHilite), colors.m_clrHotBorder);
    EXPECT_EQ(Opaque(g.m_clrBarShadow), colors.m_clrFocusBorder);
    EXPECT_EQ(Opaque(g.m_clrBarFace), colors.m_brTileHighlighted.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarText), colors.m_clrText);
    // Tile captions are black outside high contrast.
    EXPECT_EQ(Opaque(RGB(0, 0, 0)), colors.m_clrCaptionText);

    // Only the flag changes, not the global colours. The same record is passed again, so the
    // second call has to overwrite what the first one left in it.
    g.m_bIsBlackHighContrast = TRUE;
    look.GetWinUITilesColors(colors);
    EXPECT_EQ(Opaque(g.m_clrWindow), colors.m_brBackground.GetColor());
    EXPECT_EQ(Opaque(g.m_clrBarText), colors.m_clrCaptionText);
    // The EXPECT checks above carry on after a failure, so this line is still reached; an ASSERT
    // would return early and leave the flag changed for later tests.
    g.m_bIsBlackHighContrast = bSaved;
}

TEST(GaugeColorsLookTest, InfoBoxColoursFillOnlyTheUnsetOnes)
{
    CZaraVisualManager look;
    CZaraGlobalData& g = g_globalData;
    const BOOL bSaved = g.m_bIsBlackHighContrast;
    g.m_bIsBlackHighContrast = FALSE;
    // RGB() leaves the top byte zero, so no real colour equals this value; black is 0x00000000 and
    // still counts as set.
    const COLORREF kUnset = 0xFF000000;
    COLORREF clrBack = RGB(1, 2, 3), clrText = kUnset, clrBorder = kUnset, clrLink = kUnset;
    // The four colours are passed in and out: the set background must survive while the three
    // unset ones are filled.
    look.GetInfoBoxColors(nullptr, clrBack, clrText, clrBorder, clrLink);
    EXPECT_EQ(RGB(1, 2, 3), clrBack);
    EXPECT_EQ(RGB(0, 0, 0), clrText);
    EXPECT_EQ(RGB(220, 220, 220), clrBorder);
    EXPECT_EQ(g.m_clrLinkText, clrLink);

    // Without this reset the results of the first call would count as set and be kept. clrLink is
    // not reset, and not checked again.
    clrBack = clrText = clrBorder = kUnset;
    look.GetInfoBoxColors(nullptr, clrBack, clrText, clrBorder, clrLink);
    EXPECT_EQ(RGB(252, 248, 182), clrBack);

    g.m_bIsBlackHighContrast = TRUE;
    clrBack = clrText = clrBorder = kUnset;
    look.GetInfoBoxColors(nullptr, clrBack, clrText, clrBorder, clrLink);
    // In high contrast the background and text come from the system's tooltip colours, while the
    // border still comes from the globals.
    EXPECT_EQ(::GetSysColor(COLOR_INFOBK), clrBack);
    EXPECT_EQ(::GetSysColor(COLOR_INFOTEXT), clrText);
    EXPECT_EQ(g.m_clrBarShadow, clrBorder);
    g.m_bIsBlackHighContrast = bSaved;
}

}  // namespace
