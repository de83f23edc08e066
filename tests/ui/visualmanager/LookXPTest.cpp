// The flat look: its colours from the system colours in high and low colour,
// its base settings, hatch brushes, simple fills and the shade helper.

#include "CZaraDrawManager.h"
#include "ScopedRestore.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManagerXP.h"
#include "LookTestSupport.h"
#include "ZaraColorMath.h"
#include "ZaraLookGanttBreadcrumb.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace lookxp_test_unit {

using look_test::BrushColor;
using look_test::DistinctColors;
using look_test::PenColor;

namespace {

// The m_colors member is constructed with the fixture, before a test body runs, so a look made in
// the body already meets the replaced global colours. A test that changes a global colour
// afterwards must call Rebuild again, since that is where the mixes are made.
class LookXP : public ::testing::Test {
protected:
    void Rebuild(CZaraVisualManagerXP& vm) { vm.OnUpdateSystemColors(); }

    DistinctColors m_colors;
};

}  // namespace

// Window (255,254,240), bar face (200,190,180), bar shadow (120,110,100)
// and a dark highlight (30,90,200): the mixes worked out by hand.
TEST_F(LookXP, HighColourMixesFromWindowFaceAndADarkHighlight)
{
    CZaraVisualManagerXP vm(TRUE);
    Rebuild(vm);

    // The mixes are integer averages in 255ths, cut off rather than rounded. This one takes 219
    // parts window and 36 parts face: red is (255 * 219 + 200 * 36) / 255 = 247.2 and blue (240 *
    // 219 + 180 * 36) / 255 = 231.5, expected as 247 and 231.
    EXPECT_EQ(RGB(247, 244, 231), vm.m_clrMenuBackground);
    // The weights turn round to 40 parts window and 215 parts face: red is (255 * 40 + 200 * 215)
    // / 255 = 208.6, expected as 208.
    EXPECT_EQ(RGB(208, 200, 189), vm.m_clrBarBackground);
    // These numbers are 94 % of the bar background just above, not of the raw face: 208 * 0.94 =
    // 195.5, 200 * 0.94 = 188 and 189 * 0.94 = 177.7.
    EXPECT_EQ(RGB(195, 188, 177), vm.m_clrMenuImageBackground);
    // 55 % of the bar face: 200 * 0.55 = 110, 190 * 0.55 = 104.5 and 180 * 0.55 = 99. The menu
    // border below expects the same shade.
    EXPECT_EQ(RGB(110, 104, 99), vm.m_clrInactiveTabText);
    EXPECT_EQ(RGB(184, 200, 225), vm.m_clrHighlight);
    // 87 % of m_clrHighlight: 184 * 0.87 = 160.1, 200 * 0.87 = 174 and 225 * 0.87 = 195.8, so with
    // a dark highlight this fill is the darker of the two.
    EXPECT_EQ(RGB(160, 174, 195), vm.m_clrHighlightDn);
    EXPECT_EQ(RGB(30, 90, 200), vm.m_clrMenuItemBorder);
    EXPECT_EQ(RGB(210, 218, 225), vm.m_clrHighlightChecked);
    EXPECT_TRUE(DibCanvas::Near(RGB(172, 163, 154), vm.m_clrSeparator));
    EXPECT_EQ(RGB(110, 104, 99), vm.m_clrMenuBorder);
    // 110 % of the bar shadow, so a little lighter than it: 120, 110 and 100 become 132, 121 and
    // 110.
    EXPECT_EQ(RGB(132, 121, 110), vm.m_clrGripper);
    EXPECT_EQ(RGB(182, 172, 163), vm.m_clrScrollButton);
    EXPECT_EQ(RGB(120, 110, 100), vm.m_clrPaneBorder);
    EXPECT_EQ(RGB(120, 110, 100), vm.m_clrScrollButtonBorder);
    // (COLORREF)-1 has its top byte set, which RGB() never produces, so it cannot be confused with
    // a mixed colour, not even white.
    EXPECT_EQ((COLORREF)-1, vm.m_clrPressedButtonBorder);
    EXPECT_EQ((COLORREF)-1, vm.m_clrMenuSeparator);

    // Brushes and pens follow their colours.
    EXPECT_EQ(vm.m_clrBarBackground, BrushColor(vm.m_brBarBackground));
    EXPECT_EQ(vm.m_clrBarBackground, BrushColor(vm.m_brMenuConnection));
    EXPECT_EQ(vm.m_clrMenuBackground, BrushColor(vm.m_brMenuBackground));
    EXPECT_EQ(vm.m_clrHighlightDn, BrushColor(vm.m_brHighlightDn));
    EXPECT_EQ(vm.m_clrHighlightChecked, BrushColor(vm.m_brHighlightChecked));
    EXPECT_EQ(vm.m_clrSeparator, PenColor(vm.m_penSeparator));
    EXPECT_EQ(vm.m_clrMenuItemBorder, PenColor(vm.m_penMenuItemBorder));
    // 85 % of the bar shadow: 120 * 0.85 = 102, 110 * 0.85 = 93.5 and 100 * 0.85 = 85.
    EXPECT_TRUE(DibCanvas::Near(RGB(102, 93, 85), BrushColor(vm.m_brFloatingBorder)));
    EXPECT_EQ(g_globalData.m_clrBarShadow, BrushColor(vm.m_brBarShadow));
}

// A light highlight is darkened instead of lightened, and the item frame is
// a shade of it rather than the highlight itself.
TEST_F(LookXP, ALightHighlightDarkensTheFillsAndTheFrame)
{
    g_globalData.m_clrHilite = RGB(220, 230, 250);
    CZaraVisualManagerXP vm(TRUE);
    Rebuild(vm);

    // Against the dark highlight the order of the two fills is reversed: m_clrHighlight is now
    // darker than m_clrHighlightDn, 216 against 233 in red.
    EXPECT_EQ(RGB(216, 217, 214), vm.m_clrHighlight);
    EXPECT_EQ(RGB(233, 234, 231), vm.m_clrHighlightDn);
    // The frame is 84 % of the highlight: 220 * 0.84 = 184.8, 230 * 0.84 = 193.2 and 250 * 0.84 =
    // 210.
    EXPECT_EQ(RGB(184, 193, 210), vm.m_clrMenuItemBorder);
    EXPECT_EQ(RGB(242, 241, 234), vm.m_clrHighlightChecked);
}

// The tab brush is worked out in hue, lightness and saturation. A grey has no saturation to
// double, so its channels must stay equal, and lightness 0.5 moves half way to 1, which is 0.75 or
// about 192 of 255.
TEST_F(LookXP, AGreyFaceGivesAGreyTabBackgroundHalfWayToWhite)
{
    g_globalData.m_clrBarFace = RGB(128, 128, 128);
    CZaraVisualManagerXP vm(TRUE);
    Rebuild(vm);

    const COLORREF clr = BrushColor(vm.m_brTabBackground);
    EXPECT_EQ(GetRValue(clr), GetGValue(clr));
    EXPECT_EQ(GetGValue(clr), GetBValue(clr));
    EXPECT_TRUE(DibCanvas::Near(RGB(192, 192, 192), clr));

    // A coloured face keeps its hue and doubles its saturation.
    g_globalData.m_clrBarFace = RGB(200, 100, 100);
    Rebuild(vm);
    double dHue, dSat, dLight, dTabHue, dTabSat, dTabLight;
    // For (200, 100, 100) the lightness is 300 / 510 = 0.588 and the saturation 100 / 210 = 0.476.
    // The brush should therefore have lightness 0.794 and saturation 0.952, just under the cap of
    // 1.
    ColorToHls(RGB(200, 100, 100), dHue, dSat, dLight);
    ColorToHls(BrushColor(vm.m_brTabBackground), dTabHue, dTabSat, dTabLight);
    EXPECT_NEAR(dHue, dTabHue, 0.01);
    // The saturation gets the wider tolerance because rounding to whole bytes disturbs it more:
    // one step in a channel moves it by about 0.01 here, but the lightness by only about 0.002.
    EXPECT_NEAR(std::min(2 * dSat, 1.0), dTabSat, 0.02);
    EXPECT_NEAR(dLight * 0.5 + 0.5, dTabLight, 0.01);
}

// At 8 bits per pixel and in either high-contrast scheme the look takes
// plain system colours.
TEST_F(LookXP, LowColourAndHighContrastUsePlainSystemColours)
{
    struct Case {
        int nBits;
        BOOL bBlack, bWhite;
        COLORREF clrHot, clrChecked, clrImage, clrItemBorder;
    };
    // The cases copy their colours through this reference while the table is built. The loop
    // changes only the bit depth and the contrast flags, so those copies stay valid for every
    // case.
    const CZaraGlobalData& g = g_globalData;
    const Case cases[] = {
        {8, FALSE, FALSE, g.m_clrBtnFace, g.m_clrWindow, g.m_clrBarLight, g.m_clrHilite},
        {32, TRUE, FALSE, g.m_clrHilite, g.m_clrHilite, g.m_clrBtnFace, g.m_clrBtnDkShadow},
        {32, FALSE, TRUE, g.m_clrBtnFace, g.m_clrWindow, g.m_clrBarLight, g.m_clrBtnDkShadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nBits << " bits, black " << c.bBlack << ", white " << c.bWhite);
        g_globalData.m_nBitsPerPixel = c.nBits;
        g_globalData.m_bIsBlackHighContrast = c.bBlack;
        g_globalData.m_bIsWhiteHighContrast = c.bWhite;
        CZaraVisualManagerXP vm(TRUE);
        Rebuild(vm);
        EXPECT_EQ(g.m_clrWindow, vm.m_clrMenuBackground);
        EXPECT_EQ(g.m_clrBtnFace, vm.m_clrBarBackground);
        EXPECT_EQ(c.clrHot, vm.m_clrHighlight);
        // The two highlight fills share one colour in these modes, unlike the shaded pair of high
        // colour.
        EXPECT_EQ(c.clrHot, vm.m_clrHighlightDn);
        EXPECT_EQ(c.clrChecked, vm.m_clrHighlightChecked);
        EXPECT_EQ(c.clrImage, vm.m_clrMenuImageBackground);
        EXPECT_EQ(c.clrItemBorder, vm.m_clrMenuItemBorder);
        EXPECT_EQ(g.m_clrBtnDkShadow, vm.m_clrMenuBorder);
        EXPECT_EQ(g.m_clrBtnShadow, vm.m_clrSeparator);
        EXPECT_EQ(g.m_clrBtnShadow, BrushColor(vm.m_brFloatingBorder));
        EXPECT_EQ(g.m_clrBtnFace, BrushColor(vm.m_brTabBackground));
        EXPECT_EQ(g.m_clrBarFace, vm.m_clrScrollButton);
        // In high colour this query answers m_clrMenuBorder, but here it answers the bar's dark
        // shadow, while m_clrMenuBorder above took the button's dark shadow.
        EXPECT_EQ(g.m_clrBarDkShadow, vm.GetPopupWindowBorderColor());
    }
}

// The values are read after a rebuild, so a setting that the colour update put back to its base
// value would show up here. Sizes compared through DpiScaleValue follow the screen's scaling,
// while the border size and the gap of 1 do not.
TEST_F(LookXP, ChangesTheBaseSettingsAndAnswersItsColourQueries)
{
    CZaraVisualManagerXP vm(TRUE);
    Rebuild(vm);

    EXPECT_TRUE(vm.IsLook2000());
    EXPECT_EQ(4, vm.m_nMenuShadowDepth);
    EXPECT_TRUE(vm.m_bMenuFlatLook);
    EXPECT_TRUE(vm.m_bShadowHighlightedImage);
    EXPECT_FALSE(vm.m_bEmbossDisabledImage);
    EXPECT_TRUE(vm.m_bFadeInactiveImage);
    EXPECT_EQ(DpiScaleValue(4), vm.m_nTasksPaneVertMargin);
    EXPECT_EQ(DpiScaleValue(4), vm.m_nTasksGroupVertOffset);
    EXPECT_EQ(0, vm.m_nTasksGroupCaptionHeight);
    EXPECT_EQ(0, vm.m_nTasksGroupCaptionVertOffset);
    EXPECT_EQ(DpiScaleValue(5), vm.m_nTasksIconTextGap);
    EXPECT_EQ(1, vm.GetPopupMenuBorderSize());
    EXPECT_EQ(1, vm.GetPopupMenuGap());
    EXPECT_EQ(DpiScaleValue(3), vm.GetMenuImageMarginSize());
    EXPECT_TRUE(vm.m_bConnectMenuToParent && vm.m_bShadowDroppedDownButton && vm.m_bDrawLastTabLine);

    EXPECT_EQ(vm.m_clrSeparator, vm.GetSeparatorColor());
    EXPECT_EQ(vm.m_clrMenuBackground, vm.GetPopupDialogBackgroundColor());
    EXPECT_EQ(vm.m_clrHighlight, vm.GetToolbarBackgroundColor());
    EXPECT_EQ(vm.m_clrSeparator, vm.GetTabFrameColor(nullptr));
    EXPECT_EQ(&vm.m_brBarBackground, vm.GetGridCaptionBrush(nullptr));
    EXPECT_EQ(g_globalData.m_clrBtnDkShadow, vm.GetAutoHideButtonTextColor(nullptr));
    EXPECT_EQ(vm.m_clrMenuBorder, vm.GetPopupWindowBorderColor());
    // This query answers the plain window colour and not the mixed m_clrMenuBackground, because it
    // is the input of that mix. Answering the mix would feed the result back into the next
    // rebuild.
    EXPECT_EQ(g_globalData.m_clrWindow, vm.GetMenuBackgroundColor());
    COLORREF clrBack = 0, clrBorder = 0;
    vm.GetSmartDockingMarkerColors(clrBack, clrBorder);
    EXPECT_EQ(vm.m_clrBarBackground, clrBack);
    EXPECT_EQ(vm.m_clrMenuBorder, clrBorder);
}

// Pressed drop-down glyphs move by a pixel in the base look only: the flat
// look and every look built on it keep them in place.
TEST_F(LookXP, DropDownGlyphsStayInPlaceFromTheXPLookOn)
{
    CZaraVisualManager base(TRUE);
    EXPECT_FALSE(base.m_bMenuFlatLook);
    CZaraVisualManagerXP vm(TRUE);
    EXPECT_TRUE(vm.m_bMenuFlatLook);
    Rebuild(vm);
    EXPECT_TRUE(vm.m_bMenuFlatLook);
}

// A derived look that answers another menu colour changes every colour
// mixed from it.
TEST_F(LookXP, TheMenuColourQueryFeedsTheMixes)
{
    class CBlackMenuLook : public CZaraVisualManagerXP {
    public:
        CBlackMenuLook() : CZaraVisualManagerXP(TRUE) {}
        COLORREF GetMenuBackgroundColor() override { return RGB(0, 0, 0); }
    } vm;
    // The override is reached only because the mixing happens after construction. A virtual call
    // made from the base class constructor would still get the base colour.
    vm.OnUpdateSystemColors();
    // (0 * 219 + face * 36) / 255 and (0 * 40 + face * 215) / 255.
    EXPECT_EQ(RGB(28, 26, 25), vm.m_clrMenuBackground);
    EXPECT_EQ(RGB(168, 160, 151), vm.m_clrBarBackground);
}

// Rows: even rows in one colour, odd rows in the other; columns alternate.
// A rebuild keeps both brushes.
TEST_F(LookXP, HatchBrushesPaintRowsAndColumnsAndOutliveARebuild)
{
    CZaraVisualManagerXP vm(TRUE);
    EXPECT_EQ(nullptr, vm.m_brHatchRows.GetSafeHandle());
    vm.CreateHatchBrushes();
    const HGDIOBJ hRows = vm.m_brHatchRows.GetSafeHandle();
    const HGDIOBJ hColumns = vm.m_brHatchColumns.GetSafeHandle();
    // Both handles must exist before the rebuild, or two null handles would pass as brushes that
    // were kept.
    ASSERT_NE(nullptr, hRows);
    ASSERT_NE(nullptr, hColumns);
    Rebuild(vm);
    EXPECT_EQ(hRows, vm.m_brHatchRows.GetSafeHandle());
    EXPECT_EQ(hColumns, vm.m_brHatchColumns.GetSafeHandle());

    const COLORREF clrText = RGB(200, 0, 0), clrBack = RGB(0, 0, 200);
    for (int nBrush = 0; nBrush < 2; ++nBrush) {
        DibCanvas canvas(8, 8);
        ASSERT_TRUE(canvas.IsValid());
        // The brushes carry no colours of their own: the pattern is painted in the text and
        // background colours of the device context, so both must be set before the fill.
        canvas.DC().SetTextColor(clrText);
        canvas.DC().SetBkColor(clrBack);
        canvas.DC().FillRect(CRect(0, 0, 8, 8), nBrush == 0 ? &vm.m_brHatchRows : &vm.m_brHatchColumns);
        const bool bRows = nBrush == 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(bRows ? canvas.Pixel(0, y % 2) : canvas.Pixel(x % 2, 0), canvas.Pixel(x, y))
                    << x << "," << y;
        // Without this check a solid fill would satisfy the comparison with a period of two above.
        // Which of the two colours comes first is left open.
        EXPECT_NE(bRows ? canvas.Pixel(0, 1) : canvas.Pixel(1, 0), canvas.Pixel(0, 0));
        EXPECT_TRUE(canvas.Pixel(0, 0) == clrText || canvas.Pixel(0, 0) == clrBack);
    }
}

// For the rectangle (2, 3, 17, 13) the one-pixel border leaves (3, 4, 16, 12) for the fill. The
// sentinel colour around it shows that nothing is drawn outside.
TEST_F(LookXP, FramedAreaIsTheBarBackgroundInTheMenuBorder)
{
    CZaraVisualManagerXP vm(TRUE);
    Rebuild(vm);
    DibCanvas canvas(20, 16, look_test::kSentinel);
    const CRect rect(2, 3, 17, 13);
    vm.OnFillFramedArea(&canvas.DC(), rect);

    EXPECT_EQ(rect, look_test::BoundsNot(canvas, look_test::kSentinel));
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, vm.m_clrMenuBorder, vm.m_clrMenuBorder));
    CRect rectInside = rect;
    rectInside.DeflateRect(1, 1);
    EXPECT_TRUE(look_test::AllColor(canvas, rectInside, vm.m_clrBarBackground));
}

TEST_F(LookXP, HighlightedAreaFillsWithTheGivenBrushOnlyInsideItsRectangle)
{
    CZaraVisualManagerXP vm(TRUE);
    Rebuild(vm);
    DibCanvas canvas(20, 16, look_test::kSentinel);
    const CRect rect(4, 4, 12, 10);
    vm.OnFillHighlightedArea(&canvas.DC(), rect, &vm.m_brHighlightDn, nullptr);
    EXPECT_EQ(rect, look_test::BoundsNot(canvas, look_test::kSentinel));
    EXPECT_TRUE(look_test::AllColor(canvas, rect, vm.m_clrHighlightDn));

    // The rectangle is the whole canvas on purpose: had a null brush painted something, the bounds
    // would have grown beyond the first fill.
    vm.OnFillHighlightedArea(&canvas.DC(), CRect(0, 0, 20, 16), nullptr, nullptr);  // no brush: nothing
    EXPECT_EQ(rect, look_test::BoundsNot(canvas, look_test::kSentinel));
}

TEST_F(LookXP, IsCreatedByItsClassRecordAndBecomesTheCurrentLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerXP));
    // The guard drops the look even when an expectation fails or the test leaves early, so later
    // tests do not inherit it.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    EXPECT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManagerXP)));
    EXPECT_FALSE(pLook->IsTemporary());
    EXPECT_STREQ("CZaraVisualManagerXP", RUNTIME_CLASS(CZaraVisualManagerXP)->m_lpszClassName);

    {
        // The check after this scope matters as well: the destructor of a temporary look must
        // leave the current one registered.
        CZaraVisualManagerXP temporary(TRUE);  // never replaces the current one
        EXPECT_EQ(pLook, CZaraVisualManager::GetInstance());
    }
    EXPECT_EQ(pLook, CZaraVisualManager::GetInstance());
    CZaraVisualManager::SetDefaultManager(nullptr);
    EXPECT_FALSE(CZaraVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CZaraVisualManagerXP)));
}

// Shades of a light base keep its lightness; a dark base starts at 0.85.
// Positions 0, 4, 10 and 11 are not touched.
TEST_F(LookXP, ColorShadesStartAtTheLighterOfTheBaseAndPointEightyFive)
{
    // An unlikely colour marks the slots, so that one written by the helper can be told from one
    // it skipped.
    const COLORREF kUntouched = RGB(1, 2, 3);
    const struct {
        COLORREF clrBase;
        double dExpectedLight;
    } cases[] = {
        {zara::HlsToColor(0.6, 0.95, 0.5), 0.95},
        {RGB(40, 60, 120), 0.85},
    };
    for (const auto& c : cases) {
        ZaraGanttChartColors colors;
        for (COLORREF& clr : colors.clr)
            clr = kUntouched;
        zara::MakeColorShades(c.clrBase, colors);

        double dHue, dSat, dLight;
        // Slot 1 is the reference for the others. The dark base has lightness 160 / 510 = 0.31, is
        // raised to 0.85, and so gives 0.80 in slot 2, 0.35 in slot 3 and 0.65 in slot 5.
        ColorToHls(colors.clr[1], dHue, dSat, dLight);
        EXPECT_NEAR(c.dExpectedLight, dLight, 0.01);
        ColorToHls(colors.clr[2], dHue, dSat, dLight);
        EXPECT_NEAR(c.dExpectedLight - 0.05, dLight, 0.01);
        ColorToHls(colors.clr[3], dHue, dSat, dLight);
        EXPECT_NEAR(c.dExpectedLight - 0.5, dLight, 0.01);
        ColorToHls(colors.clr[5], dHue, dSat, dLight);
        EXPECT_NEAR(c.dExpectedLight - 0.2, dLight, 0.01);
        // 85 % of the way to black, 75 % of the way to the greys.
        EXPECT_TRUE(DibCanvas::Near(CZaraDrawManager::InterpolateColors(colors.clr[1], RGB(0, 0, 0), 0.85), colors.clr[8]));
        // The 144 is 75 % of a grey of 192, added to the remaining 25 % of slot 1. The integer
        // division here cuts off a fraction, hence the tolerance of 2.
        EXPECT_TRUE(DibCanvas::Near(RGB(GetRValue(colors.clr[1]) * 25 / 100 + 144, GetGValue(colors.clr[1]) * 25 / 100 + 144,
                             GetBValue(colors.clr[1]) * 25 / 100 + 144),
                         colors.clr[6], 2));
        for (int i : {0, 4, 10, 11})
            EXPECT_EQ(kUntouched, colors.clr[i]) << i;
    }
}

}  // namespace lookxp_test_unit
