// The Visual Studio 2012 look: its palette in each colour theme, the
// class-wide settings, and a table of pixel cases for each family of drawing
// operations (bars and captions, grippers, tabs, the grid), each drawn into a
// DIB section in every theme where its colours differ.

#include "../../../ui/grid/ZaraGridColorData.h"
#include "ContrastRatio.h"
#include "FlatLookTestSupport.h"
#include "CZaraDrawManager.h"
#include "CZaraVisualManagerVS2012.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "DAROChartThemeColors.h"
#include "ZaraGaugeColors.h"
#include "ZaraKnobColors.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookGridTable.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraLookRibbonTable.h"
#include "ScopedRestore.h"
#include "ZaraLookState.h"
#include "ZaraLinearGaugeColors.h"

#include <CFrameWnd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestButton;
using look_test::PixelCase;

namespace {

using flat_look_test::TestAutoHideButton;
using flat_look_test::TestTabWnd;
using Theme = CZaraVisualManagerVS2012::Theme;

// Fixture shared by the tests of this look. The theme, the accent and the caption and status bar
// colours are static members of the look class, so they outlive the look object a test works on. A
// test may change them freely, because TearDown writes the defaults back.
class LookVS2012 : public flat_look_test::FlatLookTest<CZaraVisualManagerVS2012> {
protected:
    void TearDown() override
    {
        // The base tear-down runs first and the static settings are reset after it. A test such as
        // GaugeAndSwitchColours, which leaves a light accent behind, relies on these lines. A new
        // static setting that tests change needs a line here too, or its value reaches the next
        // test in the same process.
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::TearDown();
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
        CZaraVisualManagerVS2012::s_nAccentKind = 0;
        CZaraVisualManagerVS2012::s_clrAccent = CZaraVisualManagerVS2012::kDefaultAccent;
        // The value (COLORREF)-1 means that no colour has been chosen. With it the caption brush
        // is not created at all, and the status bar falls back to the accent.
        CZaraVisualManagerVS2012::s_clrCaptionBackground = (COLORREF)-1;
        CZaraVisualManagerVS2012::s_clrActiveCaptionText = (COLORREF)-1;
        CZaraVisualManagerVS2012::s_clrInactiveCaptionText = (COLORREF)-1;
        CZaraVisualManagerVS2012::s_clrStatusBar = (COLORREF)-1;
    }
    // Stores the theme and then has the look rebuild its palette from it. The order matters, since
    // OnUpdateSystemColors reads s_nTheme. Colours fetched before the call belong to the previous
    // theme, so the tests read the members of vm and g_globalData after it. Outside colour mode
    // the rebuild leaves the palette as it was.
    void UseTheme(int nTheme)
    {
        CZaraVisualManagerVS2012::s_nTheme = nTheme;
        m_vm->OnUpdateSystemColors();
    }
    // The object a caption bar pointer stands for: the docking table of the
    // tests reads it as a test bar (not in a dialog).
    looks_test::TestBar m_captionBar;
};

}  // namespace

// The global bar colours and the accent shades of each theme.
TEST_F(LookVS2012, PalettePerTheme)
{
    // One accent, RGB(0, 122, 204), gives the three shades in each row. The strong shade of the
    // light theme is 75 per cent of it: 122 becomes 91 and 204 becomes 153. Soft and strong trade
    // places in the dark theme, where the strong shade has to stand out from a dark face, so code
    // that wants the more visible shade asks for the strong one in either theme.
    const struct {
        int nTheme;
        COLORREF clrFace, clrText, clrShadow, clrSoft, clrMedium, clrStrong;
        BOOL bDark;
    } themes[] = {
        {Theme::ThemeLight, RGB(239, 239, 242), RGB(30, 30, 30), RGB(204, 206, 219), RGB(0, 170, 255),
         RGB(0, 140, 234), RGB(0, 91, 153), FALSE},
        {Theme::ThemeDark, RGB(45, 45, 48), RGB(241, 241, 241), RGB(120, 120, 120), RGB(0, 91, 153),
         RGB(0, 103, 173), RGB(0, 170, 255), TRUE},
        {Theme::ThemeBlue, RGB(214, 219, 233), RGB(27, 41, 62), RGB(190, 195, 203), RGB(0, 170, 255),
         RGB(0, 140, 234), RGB(0, 91, 153), FALSE},
    };
    for (const auto& t : themes) {
        SCOPED_TRACE(t.nTheme);
        UseTheme(t.nTheme);
        auto& vm = *m_vm;
        // The colour and the brush are separate members of the global data. Both are compared,
        // because a rebuild that renewed just one of them would leave fills and text in different
        // themes.
        EXPECT_EQ(t.clrFace, g_globalData.m_clrBarFace);
        EXPECT_EQ(t.clrFace, look_test::BrushColor(g_globalData.m_brBarFace));
        EXPECT_EQ(t.clrText, g_globalData.m_clrBarText);
        EXPECT_EQ(t.clrShadow, g_globalData.m_clrBarShadow);
        EXPECT_EQ(t.clrSoft, vm.m_clrAccentSoft);
        EXPECT_EQ(t.clrMedium, vm.m_clrAccentMedium);
        EXPECT_EQ(t.clrStrong, vm.m_clrAccentStrong);
        EXPECT_EQ(t.bDark, vm.IsDarkTheme());
        // The accent brush itself is the same in the three themes; the shades above are what vary.
        EXPECT_EQ(RGB(0, 122, 204), look_test::BrushColor(vm.m_brAccent));
        // The status bar takes the accent while it has no colour of its own.
        EXPECT_EQ(RGB(0, 122, 204), look_test::BrushColor(vm.m_brDarkFace));
        EXPECT_EQ(t.clrFace, vm.m_clrToolbarLight);
        EXPECT_EQ(t.clrFace, vm.m_clrDockGradientStart);
        // The light separator colour disappears into the face in the dark theme and takes the
        // shadow elsewhere. The pen of the same name does not follow it: the next check finds the
        // bar highlight in the pen in each theme.
        EXPECT_EQ(t.bDark ? t.clrFace : t.clrShadow, vm.m_clrSeparatorLight);
        EXPECT_EQ(g_globalData.m_clrBarHilite, look_test::PenColor(vm.m_penSeparatorLight));
        // The factors are compared exactly, with no tolerance for rounding. That holds as long as
        // the look returns these constants; a factor worked out by arithmetic could differ in its
        // last bit and would need a floating-point comparison.
        EXPECT_EQ(t.bDark ? 1.1 : 0.8, vm.GetImageScaleFactor());
        EXPECT_EQ(t.nTheme != Theme::ThemeLight, vm.IsGridColumnChooserThemed());
    }
    // With the default accent the pressed text is white: its red byte is 0.
    UseTheme(Theme::ThemeLight);
    EXPECT_EQ(g_globalData.m_clrBarHilite, m_vm->m_clrTextPressed);
    EXPECT_EQ(RGB(231, 232, 236), m_vm->m_clrMenuBackground);
    EXPECT_FALSE(m_vm->m_bGradientTabs);
    EXPECT_EQ(CSize(0, 0), m_vm->GetButtonExtraBorder());
    EXPECT_EQ(8, m_vm->GetAutoHideButtonMargin());
}

// The accent kinds, the custom accent and the caption colours.
TEST_F(LookVS2012, ClassWideSettings)
{
    // The kinds 0, 1, 5 and 9 sample the fixed colours. The kinds 10 and -7 have no colour of
    // their own and fall back to that of kind 0. Kind -1 is left out on purpose of having fixed
    // expectations: it follows the system's colour, which differs from machine to machine.
    const struct {
        int nKind;
        COLORREF clr;
    } kinds[] = {{0, RGB(0, 122, 204)},  {1, RGB(160, 80, 0)},  {5, RGB(247, 99, 12)},
                 {9, RGB(3, 131, 135)},  {10, RGB(0, 122, 204)}, {-7, RGB(0, 122, 204)}};
    for (const auto& k : kinds)
        EXPECT_EQ(k.clr, CZaraVisualManagerVS2012::GetAccentColorByKind(k.nKind)) << k.nKind;

    // Another look is current: the accent is only stored, and a VS2012 look
    // made later keeps it.
    CZaraVisualManagerVS2012::SetAccentColor(RGB(200, 40, 40));
    // Setting a colour also switches the accent kind to custom. The brush of m_vm keeps the old
    // accent, because the call rebuilds the look in use and m_vm is not that one.
    EXPECT_EQ(CZaraVisualManagerVS2012::kAccentCustom, CZaraVisualManagerVS2012::s_nAccentKind);
    EXPECT_EQ(RGB(0, 122, 204), look_test::BrushColor(m_vm->m_brAccent));
    // A look reads the stored accent while it is constructed, so no call to OnUpdateSystemColors
    // is needed before its brush is checked.
    CTestLook later;
    EXPECT_EQ(RGB(200, 40, 40), look_test::BrushColor(later.m_brAccent));
    // For this accent the strong shade is RGB(150, 30, 30): 75 per cent of 200 is 150 and of 40 is
    // 30.
    EXPECT_EQ(ScaleColorPercent(RGB(200, 40, 40), 75), later.m_clrAccentStrong);

    // The stored values again: nothing changes.
    CZaraVisualManagerVS2012::SetCaptionColors((COLORREF)-1, (COLORREF)-1, (COLORREF)-1, TRUE);
    // No caption colour has been set yet, so the brush has no handle. That is how the look tells a
    // chosen caption background from none.
    EXPECT_EQ(nullptr, m_vm->m_brCaptionBackground.GetSafeHandle());
    // This call changes the stored colour, but m_vm still has its old state until
    // OnUpdateSystemColors below builds the brush from it.
    CZaraVisualManagerVS2012::SetCaptionColors(RGB(10, 20, 30), (COLORREF)-1, (COLORREF)-1, FALSE);
    EXPECT_EQ(RGB(10, 20, 30), CZaraVisualManagerVS2012::s_clrCaptionBackground);
    m_vm->OnUpdateSystemColors();
    EXPECT_EQ(RGB(10, 20, 30), look_test::BrushColor(m_vm->m_brCaptionBackground));
    // With FALSE the answer is the caption background once one is set, and not the accent, which
    // is RGB(200, 40, 40) at this point. With TRUE the strong accent is returned whatever the
    // caption colour is.
    EXPECT_EQ(RGB(10, 20, 30), m_vm->GetAccentColor(FALSE));
    EXPECT_EQ(m_vm->m_clrAccentStrong, m_vm->GetAccentColor(TRUE));
}

// Outside colour mode the palette stays and the global colours are the system's.
TEST_F(LookVS2012, OutsideColourModeNothingChanges)
{
    // The soft shade is remembered before the depth is lowered. The later comparison then shows
    // that the dark theme's shade, RGB(0, 91, 153), did not replace it.
    const COLORREF clrSoft = m_vm->m_clrAccentSoft;
    // The global colours are loaded from the system first, which takes away those the look had
    // written. After that the depth goes down to 8 bits, and the update that follows must leave
    // the colours alone. If the depth were lowered after the update, the dark palette would
    // already be in place.
    g_globalData.UpdateSysColors();
    g_globalData.m_nBitsPerPixel = 8;
    CZaraVisualManagerVS2012::s_nTheme = Theme::ThemeDark;
    m_vm->OnUpdateSystemColors();
    EXPECT_EQ(clrSoft, m_vm->m_clrAccentSoft);
    // The dialog brush has no handle outside colour mode, although the shades of the palette are
    // kept. Code that uses this brush has to allow for it being empty.
    EXPECT_EQ(nullptr, m_vm->m_brDialogBackground.GetSafeHandle());
    EXPECT_NE(RGB(45, 45, 48), g_globalData.m_clrBarFace);
    g_globalData.m_nBitsPerPixel = 32;
}

// The brushes of the older looks that this one rebuilds, the frame shadow
// and the buttons-group margin.
TEST_F(LookVS2012, OlderLooksBrushesFrameShadowAndGroupMargin)
{
    auto& vm = *m_vm;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        // The menu connection brush is the one here whose source depends on the theme: the light
        // face in the blue theme and the menu background in the light one. The two brushes checked
        // after it come from the same member in both.
        const COLORREF clrSecond = nTheme == Theme::ThemeBlue ? vm.m_clrLightFace : vm.m_clrMenuBackground;
        EXPECT_EQ(clrSecond, look_test::BrushColor(vm.m_brMenuConnection));
        EXPECT_EQ(vm.m_clrBarBackground, look_test::BrushColor(vm.m_brDroppedMenuButton));
        EXPECT_EQ(g_globalData.m_clrBarLight, look_test::BrushColor(vm.m_brPopupButtonPressed));
        EXPECT_EQ(RGB(0, 122, 204), vm.GetFrameShadowColor(TRUE));
        EXPECT_EQ((COLORREF)-1, vm.GetFrameShadowColor(FALSE));
    }
    EXPECT_EQ(1, vm.GetRibbonButtonsGroupMargin());
}

// A coloured tab of style 0, 3 or 10 is active only in colour mode; else
// the base rule (style 8) holds.
TEST_F(LookVS2012, ColouredTabsAreActiveOnlyInColourMode)
{
    auto& vm = *m_vm;
    UseTheme(Theme::ThemeLight);
    const int nDepth = g_globalData.m_nBitsPerPixel;
    // The depth is put back by a scope object, so it returns to its old value however the test
    // ends. The loop switches between 32 and 8 bits several times and does not have to care which
    // came last.
    const ScopedRestore restoreDepth([nDepth] { g_globalData.m_nBitsPerPixel = nDepth; });
    TestTabWnd tabs;
    // The colour set here is what makes the tab a coloured one. It stays the same through the
    // loop, so the changing answer of IsTabActive comes from the depth and not from the tab.
    tabs.clrBack = RGB(200, 30, 200);
    for (int nStyle : {0, 3, 10}) {
        SCOPED_TRACE(nStyle);
        tabs.nStyle = nStyle;
        g_globalData.m_nBitsPerPixel = 32;
        EXPECT_TRUE(vm.IsTabActive(tabs.Tab(), 0));
        g_globalData.m_nBitsPerPixel = 8;
        EXPECT_FALSE(vm.IsTabActive(tabs.Tab(), 0));
    }
}

// Grippers: a field of dots, the band trimmed so that a dot ends each side.
TEST_F(LookVS2012, GripperDots)
{
    auto& vm = *m_vm;
    // The name is qualified to read the member of the 2003 look itself, which is where the dots
    // take their colour from.
    const COLORREF clrDots = vm.CZaraVisualManager2003::m_clrGripper;
    const COLORREF clrBack = g_globalData.m_clrBarFace;
    // Each case holds a name, a drawing and the pixels expected after it. The canvas starts out in
    // kSentinel, so finding that colour proves that nothing was painted there. Dots stand 4 pixels
    // apart, and a field with a dot at both ends is a multiple of 4 plus 1 wide. A band of 10
    // keeps 9, with dots at 0, 4 and 8. A band of 8 keeps 5 and has 3 to spare: 1 goes to the
    // start and 2 to the end, so the dots are at 1 and 5.
    std::vector<PixelCase> cases = {
        {"10 wide: trimmed to 9, dots at both ends",
         [&](CDC* pDC) { vm.OnDrawBarGripper(pDC, CRect(0, 0, 10, 9), TRUE, nullptr); },
         {{{0, 2}, clrDots}, {{4, 2}, clrDots}, {{8, 2}, clrDots}, {{1, 2}, clrBack}, {{2, 4}, clrDots},
          {{9, 2}, kSentinel}, {{0, 1}, kSentinel}, {{0, 7}, kSentinel}}},
        {"8 wide: trimmed to 5, one pixel off the start and two off the end",
         [&](CDC* pDC) { vm.OnDrawBarGripper(pDC, CRect(0, 0, 8, 9), TRUE, nullptr); },
         {{{0, 2}, kSentinel}, {{1, 2}, clrDots}, {{5, 2}, clrDots}, {{6, 2}, kSentinel}, {{7, 2}, kSentinel}}},
        {"too small: nothing", [&](CDC* pDC) { vm.OnDrawBarGripper(pDC, CRect(0, 0, 1, 9), TRUE, nullptr); },
         {{{0, 4}, kSentinel}}},
    };
    CheckCases(cases, CSize(12, 10));
}

// A colour bar or calculator on a dialog takes the dialog's background in
// every theme; elsewhere it is a popup's menu light outside the blue theme.
// An outlook pane in page mode is filled as the XP look fills a bar.
TEST_F(LookVS2012, ColourBarsOnDialogsAndOutlookPagesInPageMode)
{
    auto& vm = *m_vm;
    // A dialog template in memory has to be followed by a menu, a class and a title. One zero word
    // for each means no menu, the standard dialog class and an empty title. With no controls and
    // no visible style, the dialog exists as a parent without appearing on the screen.
    struct {
        DLGTEMPLATE tpl;
        WORD wMenu, wClass, wTitle;
    } dlgTemplate = {};
    dlgTemplate.tpl.style = WS_POPUP;
    dlgTemplate.tpl.cx = 120;
    dlgTemplate.tpl.cy = 60;
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&dlgTemplate.tpl, nullptr));
    CWnd plainParent;
    ASSERT_TRUE(plainParent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    const CRect rect(0, 0, 40, 20);
    const std::pair<const char*, CWnd*> parents[] = {{"on a dialog", &dlg}, {"on a plain window", &plainParent}};
    // Two kinds of bar, two parents and two themes are combined. The bars are told apart by the
    // class name alone, and the parents by whether a dialog is found above the bar.
    for (LPCSTR lpszClass : {"CZaraColorBar", "CZaraCalculator"}) {
        for (const auto& parent : parents) {
            StandInWnd bar(lpszClass);
            // The bar must be a real child window, since its parent decides which background it
            // gets.
            ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, rect, parent.second, 1));
            TestBar testBar;
            testBar.pWnd = &bar;
            for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
                SCOPED_TRACE(testing::Message() << lpszClass << ", " << parent.first << ", theme " << nTheme);
                UseTheme(nTheme);
                const COLORREF clrExpected = parent.second == &dlg
                                                 ? look_test::BrushColor(*vm.GetDialogBackgroundBrush(&dlg))
                                                 : vm.m_clrMenuBackground;
                // The two candidate backgrounds must differ, or the pixel check below would pass
                // whichever of them the look had picked.
                ASSERT_NE(look_test::BrushColor(*vm.GetDialogBackgroundBrush(&dlg)), vm.m_clrMenuBackground);
                DibCanvas canvas(40, 20, kSentinel);
                vm.OnFillBarBackground(&canvas.DC(), testBar.Bar(), rect, rect);
                EXPECT_EQ(clrExpected, canvas.Pixel(5, 5));
            }
            // The bar is destroyed in each turn, before the window object goes out of scope and
            // before the parents are destroyed after the loop.
            bar.DestroyWindow();
        }
    }
    plainParent.DestroyWindow();
    dlg.DestroyWindow();

    // The flag is static because the lambda is stored in a plain function pointer. Such a lambda
    // cannot capture, but it can read a static. The other table entries in these tests get at
    // their state in the same way.
    static BOOL s_bPageMode = FALSE;
    // The table starts as a copy of the one in use and has a single entry replaced, so other
    // questions the look asks while it fills the bar get their usual answers.
    zara::LookFramesTable frames = zara::LookFrames();
    const zara::LookFramesTable* pSavedFrames = &zara::LookFrames();
    frames.pfnIsOutlookPanePageMode = [](CWnd*) { return s_bPageMode; };
    // Puts the former table back when the test ends. It is declared after the local table and is
    // therefore destroyed before it, so the look is not left pointing at a table that has gone.
    struct Restore {
        const zara::LookFramesTable* pSaved;
        ~Restore() { zara::SetLookFramesTable(pSaved); }
    } restore{pSavedFrames};
    zara::SetLookFramesTable(&frames);
    StandInWnd pane("CZaraOutlookBarPane");
    TestBar paneBar;
    paneBar.pWnd = &pane;
    UseTheme(Theme::ThemeLight);
    // Two reference pictures are made in advance: a plain fill in the bar light colour, and the XP
    // look's own fill. The qualified call bypasses the override, so the second one really is the
    // older look's work.
    DibCanvas light(40, 20, kSentinel), xp(40, 20, kSentinel);
    light.DC().FillSolidRect(rect, g_globalData.m_clrBarLight);
    vm.CZaraVisualManagerXP::OnFillBarBackground(&xp.DC(), paneBar.Bar(), rect, rect, FALSE);
    const auto same = [](const DibCanvas& a, const DibCanvas& b) {
        for (int y = 0; y < a.Height(); y++)
            for (int x = 0; x < a.Width(); x++)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return false;
        return true;
    };
    // If both references looked alike, the loop below could not tell page mode from button mode.
    ASSERT_FALSE(same(light, xp));
    for (BOOL bPageMode : {FALSE, TRUE}) {
        SCOPED_TRACE(bPageMode ? "page mode" : "button mode");
        s_bPageMode = bPageMode;
        DibCanvas drawn(40, 20, kSentinel);
        vm.OnFillBarBackground(&drawn.DC(), paneBar.Bar(), rect, rect, TRUE);
        EXPECT_TRUE(same(drawn, bPageMode ? xp : light));
    }
}

// Bar backgrounds, docking captions, caption buttons, mini frames,
// auto-hide buttons and sliders, in the themes where they differ.
TEST_F(LookVS2012, BarsAndCaptions)
{
    auto& vm = *m_vm;
    // The four windows differ in nothing but the class name they are given, so the choice of
    // background rests on that name. The last of them matches no special rule and shows the
    // general case.
    StandInWnd statusBar("CZaraStatusBar"), popup("CZaraPopupMenuBar"), plain("CZaraDockingControlBar"),
        toolBox("CZaraToolBox");
    TestBar barStatus, barPopup, barPlain, barToolBox;
    barStatus.pWnd = &statusBar;
    barPopup.pWnd = &popup;
    barPlain.pWnd = &plain;
    barToolBox.pWnd = &toolBox;
    TestAutoHideButton button;
    button.dwAlignment = CBRS_ALIGN_LEFT;
    const CRect rect(0, 0, 80, 40);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrFace = g_globalData.m_clrBarFace;
        // The expected colours are copied into the table while it is built. It is therefore built
        // again in each turn, after UseTheme; a table made before the loop would hold one theme's
        // colours for both. On the left side the auto-hide strip covers the columns 0 to 5 and, in
        // a rectangle 40 high, the rows 3 to 36.
        const std::vector<PixelCase> cases = {
            {"status bar: the accent", [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barStatus.Bar(), rect, rect); },
             {{{5, 5}, RGB(0, 122, 204)}}},
            {"popup menu: the menu light colour",
             [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barPopup.Bar(), rect, rect); },
             {{{5, 5}, vm.m_clrMenuBackground}}},
            {"tool box: the control face", [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barToolBox.Bar(), rect, rect); },
             {{{5, 5}, vm.m_clrControlFace}}},
            {"any other bar: the face", [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barPlain.Bar(), rect, rect); },
             {{{5, 5}, clrFace}}},
            {"active caption: the accent, one pixel below",
             [&](CDC* pDC) { vm.OnFillBarCaption(pDC, nullptr, TRUE, CRect(0, 0, 80, 19), CRect()); },
             {{{5, 19}, RGB(0, 122, 204)}, {{5, 20}, kSentinel}}},
            {"inactive caption: the face",
             [&](CDC* pDC) { vm.OnFillBarCaption(pDC, nullptr, FALSE, CRect(0, 0, 80, 19), CRect()); },
             {{{5, 5}, clrFace}}},
            {"left auto-hide button: a 6-pixel strip less 3 at each end",
             [&](CDC* pDC) {
                 // The cases share one button object, so each drawing sets the flag it depends on
                 // and does not rely on what an earlier case left there.
                 button.bActive = TRUE;
                 vm.OnDrawAutoHideButtonBorder(pDC, rect, CRect(), button.Button());
             },
             {{{0, 3}, vm.m_clrAccentStrong}, {{5, 36}, vm.m_clrAccentStrong}, {{6, 10}, kSentinel},
              {{2, 2}, kSentinel}, {{2, 37}, kSentinel}}},
            {"inactive auto-hide button: the auto-hide colour",
             [&](CDC* pDC) {
                 button.bActive = FALSE;
                 vm.OnDrawAutoHideButtonBorder(pDC, rect, CRect(), button.Button());
             },
             {{{2, 10}, vm.m_clrAutoHideButton}}},
            {"mini frame border, inactive: the face ring framed in the dark shadow",
             [&](CDC* pDC) { vm.OnDrawMiniFrameBorder(pDC, nullptr, rect, CRect(4, 4, 4, 4)); },
             {{{0, 10}, g_globalData.m_clrBarDkShadow}, {{2, 10}, clrFace}, {{20, 20}, kSentinel}}},
        };
        CheckCases(cases);
        // The return value is the colour for the caption's text. It is given even for a null
        // device context, so a caller can ask for the colour without painting.
        EXPECT_EQ(RGB(255, 255, 255), vm.OnFillBarCaption(nullptr, nullptr, TRUE, rect, CRect()));
        EXPECT_EQ(g_globalData.m_clrBarText, vm.OnFillBarCaption(nullptr, nullptr, FALSE, rect, CRect()));
    }
    // A floating toolbar's border is the VS2010 look's ring in every theme.
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        DibCanvas toolbar(80, 40, kSentinel), ring(80, 40, kSentinel);
        vm.OnDrawFloatingToolbarBorder(&toolbar.DC(), nullptr, rect, CRect(4, 4, 4, 4));
        vm.CZaraVisualManagerVS2010::OnDrawMiniFrameBorder(&ring.DC(), nullptr, rect, CRect(4, 4, 4, 4));
        // The older ring must differ from the bar face. This look's own mini frame border has the
        // face at the same pixel, so the comparison below could otherwise pass for the wrong
        // drawing.
        ASSERT_NE(g_globalData.m_clrBarFace, ring.Pixel(2, 10));
        // ASSERT_EQ stops at the first pixel that differs. A check that carried on could report up
        // to 80 times 40, or 3200, failures for one wrong border.
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 80; x++)
                ASSERT_EQ(ring.Pixel(x, y), toolbar.Pixel(x, y)) << x << "," << y;
    }
    // The blue theme keeps the VS2010 captions.
    UseTheme(Theme::ThemeBlue);
    DibCanvas canvas(80, 20, kSentinel);
    vm.OnFillBarCaption(&canvas.DC(), nullptr, FALSE, CRect(0, 0, 80, 19), CRect());
    EXPECT_TRUE(DibCanvas::Near(RGB(62, 83, 120), canvas.Pixel(5, 19), 6));
}

// A dialog's button strip: the palette's buttons-area colour, set off from
// the dialog by a line in the bar shadow colour.
TEST_F(LookVS2012, DialogButtonsAreaBrushPerTheme)
{
    auto& vm = *m_vm;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        // The strip would be invisible in the dialog if both had the same colour, and the checks
        // below could then pass for the dialog's brush.
        ASSERT_NE(look_test::BrushColor(*vm.GetDialogBackgroundBrush(nullptr)), vm.m_clrDlgButtonsArea);
        // The line colour starts from a value the look is expected to overwrite, so an output that
        // was left alone would fail the check instead of passing by chance.
        COLORREF clrLine = CLR_NONE;
        CBrush* pBrush = vm.GetDlgButtonsAreaBrush(nullptr, &clrLine);
        ASSERT_NE(nullptr, pBrush);
        EXPECT_EQ(vm.m_clrDlgButtonsArea, look_test::BrushColor(*pBrush));
        EXPECT_EQ(g_globalData.m_clrBarShadow, clrLine);
    }
}

namespace {

// A look derived from this one that themes backstage commands.
class CThemedBackstageLook : public flat_look_test::CClosedLook<CZaraVisualManagerVS2012> {
public:
    // Answering TRUE is what sends a ribbon bar down the backstage branch. The rest of the drawing
    // is inherited, so a difference between the two looks in the test below comes from this
    // answer.
    BOOL IsBackstageCommandThemed() override { return TRUE; }
};

BOOL s_bRibbonBackstage = FALSE;

}  // namespace

// A ribbon bar under a look that themes backstage commands lies on the
// backstage's white page while that is shown, else on the dialog colour;
// this look itself leaves it the face. The dark theme's dialog colour is
// not its face.
TEST_F(LookVS2012, RibbonBarBackgroundUnderAThemedBackstage)
{
    // The theme is set before the derived look is made further down. That look takes its colours
    // at construction, and its dialog brush is read right after it without another update.
    UseTheme(Theme::ThemeDark);
    zara::LookRibbonTable ribbon = zara::LookRibbon();
    // Any window is handed back as a ribbon bar. The result is an opaque pointer: the entry below
    // it, which describes the ribbon's frame, ignores the pointer and reports the shared flag.
    ribbon.pfnAsRibbonBar = [](CWnd* pWnd) { return reinterpret_cast<CZaraRibbonBar*>(pWnd); };
    ribbon.pfnGetRibbonFrame = [](CZaraRibbonBar*, zara::LookRibbonFrame& frame) {
        frame.bBackstage = s_bRibbonBackstage;
    };
    look_test::SwappedTable<zara::LookRibbonTable, zara::SetLookRibbonTable, zara::LookRibbon> swapped(ribbon);
    const ScopedValue<BOOL> backstage(s_bRibbonBackstage, FALSE);
    StandInWnd ribbonWnd("CZaraRibbonBar");
    TestBar ribbonBar;
    ribbonBar.pWnd = &ribbonWnd;
    CThemedBackstageLook themed;
    const COLORREF clrDialog = look_test::BrushColor(themed.m_brDialogBackground);
    // The bar face has to differ from both the dialog colour and white, since those are the
    // colours it is compared with in the three cases.
    ASSERT_NE(g_globalData.m_clrBarFace, clrDialog);
    ASSERT_NE(g_globalData.m_clrBarFace, RGB(255, 255, 255));
    const CRect rect(0, 0, 40, 20);
    const struct {
        const char* name;
        CZaraVisualManagerVS2012* pLook;
        BOOL bBackstage;
        COLORREF clrExpected;
    } cases[] = {
        {"themed backstage, not shown: the dialog colour", &themed, FALSE, clrDialog},
        {"themed backstage, shown: white", &themed, TRUE, RGB(255, 255, 255)},
        {"this look, backstage shown: the face", m_vm.get(), TRUE, g_globalData.m_clrBarFace},
    };
    // The flag is set before the drawing, because the look asks the ribbon table while it paints.
    // The second pixel is the last one of the canvas, so a fill that stopped short of the right or
    // lower edge would be noticed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_bRibbonBackstage = c.bBackstage;
        DibCanvas canvas(40, 20, kSentinel);
        c.pLook->OnFillBarBackground(&canvas.DC(), ribbonBar.Bar(), rect, rect);
        EXPECT_EQ(c.clrExpected, canvas.Pixel(5, 5));
        EXPECT_EQ(c.clrExpected, canvas.Pixel(39, 19));
    }
}

// A floating pane's border is the accent while the mini frame's own caption
// is active, and the face framed in the dark shadow otherwise, whatever state
// the look keeps for framed windows.
TEST_F(LookVS2012, MiniFrameBorderFollowsTheFramesOwnActiveFlag)
{
    static BOOL s_bActive = FALSE;
    m_dockingTable.pfnIsMiniFrameActive = [](CZaraMiniFrameWnd*) { return s_bActive; };
    StandInWnd frame("CZaraMiniFrameWnd");
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
    const ScopedRestore destroy([&frame] { frame.DestroyWindow(); });
    // The look is handed the frame as the mini frame it stands for.
    auto* pFrame = reinterpret_cast<CZaraMiniFrameWnd*>(static_cast<CWnd*>(&frame));
    const CRect rect(0, 0, 40, 40);
    for (BOOL bActive : {TRUE, FALSE}) {
        SCOPED_TRACE(bActive ? "active" : "inactive");
        s_bActive = bActive;
        DibCanvas canvas(40, 40, kSentinel);
        m_vm->OnDrawMiniFrameBorder(&canvas.DC(), pFrame, rect, CRect(4, 4, 4, 4));
        // An active frame is the accent through its whole width, at pixel 0 as well as at pixel 2.
        // An inactive one has a dark shadow line outside and the face within. The border is 4
        // pixels wide, so the middle must stay untouched in both cases.
        EXPECT_EQ(bActive ? RGB(0, 122, 204) : g_globalData.m_clrBarDkShadow, canvas.Pixel(0, 10));
        EXPECT_EQ(bActive ? RGB(0, 122, 204) : g_globalData.m_clrBarFace, canvas.Pixel(2, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(20, 20));
    }
}

// Tabs: flat fills, the separator rule, the colour band of a coloured tab.
TEST_F(LookVS2012, Tabs)
{
    auto& vm = *m_vm;
    TestTabWnd tabs;
    // The rectangle starts at 10 and not at 0, so that painting to the left of the tab would still
    // land on the canvas.
    const CRect rectTab(10, 0, 60, 24);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrSeparator = nTheme == Theme::ThemeDark ? g_globalData.m_clrBarHilite : vm.m_clrSeparator;
        // A separator belongs to the left edge of a tab that has a neighbour there which is not
        // active. Tab 2 gets one while tab 0 is active, but not while tab 1 is, and tab 0 never
        // has one. The band of a coloured tab depends on the tab's height: 24 gives the rows 20 to
        // 23, and 12 gives the rows 9 to 11.
        const std::vector<PixelCase> cases = {
            {"inactive tab 2, active tab 0: a separator on its left edge",
             [&](CDC* pDC) {
                 // The tab window is shared by the cases and captured by reference. Each drawing
                 // starts from a fresh one, or the active tab or colour of an earlier case would
                 // still be set.
                 tabs = TestTabWnd();
                 vm.OnDrawTab(pDC, rectTab, 2, FALSE, tabs.Tab());
             },
             {{{10, 10}, clrSeparator}, {{10, 0}, kSentinel}, {{11, 10}, kSentinel}}},
            {"the tab right of the active one: no separator",
             [&](CDC* pDC) {
                 tabs = TestTabWnd();
                 tabs.iActive = 1;
                 vm.OnDrawTab(pDC, rectTab, 2, FALSE, tabs.Tab());
             },
             {{{10, 10}, kSentinel}}},
            {"the first tab: no separator",
             [&](CDC* pDC) {
                 tabs = TestTabWnd();
                 tabs.iActive = 1;
                 vm.OnDrawTab(pDC, rectTab, 0, FALSE, tabs.Tab());
             },
             {{{10, 10}, kSentinel}}},
            {"hot tab of a plain window: the bar light colour, one pixel up",
             [&](CDC* pDC) {
                 tabs = TestTabWnd();
                 tabs.iActive = 0;
                 tabs.iHot = 1;
                 // This rectangle starts at row 4 to leave room above it. The hot fill reaches one
                 // pixel above the tab, to row 3, which could not be seen if the tab began at the
                 // top of the canvas.
                 vm.OnDrawTab(pDC, CRect(10, 4, 60, 24), 1, FALSE, tabs.Tab());
             },
             {{{30, 3}, g_globalData.m_clrBarLight}, {{30, 2}, kSentinel}}},
            {"active tab of the active MDI group: the accent",
             [&](CDC* pDC) {
                 tabs = TestTabWnd();
                 tabs.bMDI = TRUE;
                 tabs.bActiveGroup = TRUE;
                 vm.OnDrawTab(pDC, rectTab, 0, TRUE, tabs.Tab());
             },
             {{{30, 20}, RGB(0, 122, 204)}}},
            {"active MDI tab of another group: shadow (light) or bar light (dark)",
             [&](CDC* pDC) {
                 // The MDI flag is set but the group is left inactive, as it is by default. That
                 // one flag is the difference between this case and the accent-filled tab before
                 // it.
                 tabs = TestTabWnd();
                 tabs.bMDI = TRUE;
                 vm.OnDrawTab(pDC, rectTab, 0, TRUE, tabs.Tab());
             },
             {{{30, 20}, nTheme == Theme::ThemeDark ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow}}},
            {"coloured tab 24 high at the bottom: a 4-pixel band",
             [&](CDC* pDC) {
                 tabs = TestTabWnd();
                 tabs.iActive = 1;
                 tabs.clrBack = RGB(200, 30, 200);
                 vm.OnDrawTab(pDC, rectTab, 0, FALSE, tabs.Tab());
             },
             {{{30, 20}, RGB(200, 30, 200)}, {{30, 19}, kSentinel}, {{10, 22}, kSentinel}}},
            {"coloured tab 12 high: a 3-pixel band",
             [&](CDC* pDC) {
                 tabs = TestTabWnd();
                 tabs.iActive = 1;
                 tabs.clrBack = RGB(200, 30, 200);
                 vm.OnDrawTab(pDC, CRect(10, 0, 60, 12), 0, FALSE, tabs.Tab());
             },
             {{{30, 9}, RGB(200, 30, 200)}, {{30, 8}, kSentinel}}},
        };
        CheckCases(cases);
    }
    EXPECT_EQ(0, vm.GetTabHighlightColor(tabs.Tab()));
    DibCanvas canvas(20, 20, kSentinel);
    vm.OnFillTabsAreaGradient(&canvas.DC(), CRect(0, 0, 20, 20), nullptr);
    // The whole area is compared and not a single pixel, because the operation is named a gradient
    // and this look must fill it with one flat colour.
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 0, 20, 20), vm.m_clrAutoHideButton));
}

// An active tab the blue theme leaves to the VS2010 drawing keeps that
// look's outline with its cut corners, not the plain rectangle this look
// hands the tab windows.
TEST_F(LookVS2012, BlueThemeTabsKeepTheOlderLooksCutCorners)
{
    auto& vm = *m_vm;
    UseTheme(Theme::ThemeBlue);
    TestTabWnd tabs;
    const CRect rectTab(10, 0, 60, 24);
    const COLORREF kWhite = RGB(255, 255, 255);
    // The probes sit on the outer rows of the tab, which covers the columns 10 to 59. A plain
    // rectangle would paint the columns 10 and 58 there too. With cut corners these stay
    // untouched, while column 13 and the middle of the tab are white.
    const std::vector<PixelCase> cases = {
        {"tabs at the bottom: the corners cut at the bottom",
         [&](CDC* pDC) {
             tabs = TestTabWnd();
             vm.OnDrawTab(pDC, rectTab, 0, TRUE, tabs.Tab());
         },
         {{{30, 10}, kWhite}, {{13, 22}, kWhite}, {{10, 22}, kSentinel}, {{58, 22}, kSentinel}}},
        {"tabs on top: the corners cut at the top",
         [&](CDC* pDC) {
             tabs = TestTabWnd();
             // The location moves the tabs to the top, so the cut corners are looked for in row 0
             // and no longer near the lower edge.
             tabs.nLocation = 1;
             vm.OnDrawTab(pDC, rectTab, 0, TRUE, tabs.Tab());
         },
         {{{30, 10}, kWhite}, {{13, 0}, kWhite}, {{10, 0}, kSentinel}, {{58, 0}, kSentinel}}},
    };
    CheckCases(cases);
}

// The grid's colour set per theme and the header item border.
TEST_F(LookVS2012, Grid)
{
    auto& vm = *m_vm;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        ZaraGridColorData theme;
        EXPECT_TRUE(vm.OnSetGridColorTheme(nullptr, theme));
        const CZaraGlobalData& g = g_globalData;
        // The colour of the even rows is worked out here with the same blend the look uses, so the
        // test does not depend on fixed numbers for each theme.
        const COLORREF clrEven = CZaraDrawManager::BlendColorsHls(g.m_clrBarFace, g.m_clrBarHilite, 1.0, 1, 1);
        EXPECT_EQ(g.m_clrBarLight, theme.m_clrBackground);
        EXPECT_EQ(g.m_clrBarShadow, theme.m_clrVertLine);
        EXPECT_EQ(clrEven, theme.m_EvenColors.m_clrBackground);
        // Odd rows are told from even ones by a darkening of 1 per cent in the light theme alone.
        // The other two themes use the bar light colour, which is also the grid's background.
        EXPECT_EQ(nTheme == Theme::ThemeLight ? CZaraDrawManager::DarkenColor(clrEven, 0.01, FALSE) : g.m_clrBarLight,
                  theme.m_OddColors.m_clrBackground);
        EXPECT_EQ(g.m_clrBarFace, theme.m_GroupColors.m_clrBackground);
        EXPECT_EQ(g.m_clrBarShadow, theme.m_LeftOffsetColors.m_clrBorder);
        // The blue theme keeps a selection colour from another member than the other themes, so a
        // change to the soft accent does not reach it.
        if (nTheme == Theme::ThemeBlue) {
            // The VS2010 selection stays.
            EXPECT_EQ(vm.m_clrHighlight, theme.m_SelColors.m_clrBackground);
        } else {
            EXPECT_EQ(vm.m_clrAccentSoft, theme.m_SelColors.m_clrBackground);
            // White on the light theme's sky blue RGB(0, 170, 255) (its red
            // byte is 0) as on the dark theme's deeper blue.
            const COLORREF clrSelText = RGB(255, 255, 255);
            if (nTheme == Theme::ThemeLight)
                EXPECT_EQ(RGB(0, 170, 255), vm.m_clrAccentSoft);
            EXPECT_EQ(clrSelText, theme.m_SelColors.m_clrText);
            EXPECT_EQ(vm.m_clrAccentSoft, theme.m_HeaderSelColors.m_clrBackground);
            EXPECT_EQ(clrSelText, theme.m_HeaderSelColors.m_clrText);
        }
    }
    UseTheme(Theme::ThemeLight);
    {
        // The selection text is white while any byte of the soft accent is
        // 128 or less, black only when all three are above.
        struct Case {
            COLORREF clrSoft, clrText;
        };
        // The limit lies between 128 and 129. Three rows hold one byte at 128 and the other two at
        // 255, one row for each channel, and get white text. With all three at 129 the text turns
        // black. A rule based on average brightness would fail the rows with 255 in two channels.
        const Case cases[] = {{RGB(0, 170, 255), RGB(255, 255, 255)},   {RGB(128, 255, 255), RGB(255, 255, 255)},
                              {RGB(255, 128, 255), RGB(255, 255, 255)}, {RGB(255, 255, 128), RGB(255, 255, 255)},
                              {RGB(129, 129, 129), RGB(0, 0, 0)},       {RGB(200, 220, 240), RGB(0, 0, 0)}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.clrSoft);
            // The soft accent is replaced in the look itself, without rebuilding the palette, so
            // nothing but the text rule sees the new value. The scope object puts the old one back
            // before the next case.
            const ScopedValue<COLORREF> soft(vm.m_clrAccentSoft, c.clrSoft);
            ZaraGridColorData theme;
            vm.OnSetGridColorTheme(nullptr, theme);
            EXPECT_EQ(c.clrText, theme.m_SelColors.m_clrText);
            EXPECT_EQ(c.clrText, theme.m_HeaderSelColors.m_clrText);
        }
    }
    // A fifth of the height of 20 is 4, so the separator runs from row 4 to row 15 in the last
    // column, 39, and leaves the rows 3 and 16 free. The lines at the top and bottom run along the
    // item in the dark shadow. The colours come from the light theme set just above.
    const std::vector<PixelCase> cases = {
        {"header item: the separator a fifth in from each end",
         [&](CDC* pDC) { vm.OnDrawGridHeaderItemBorder(nullptr, pDC, CRect(0, 0, 40, 20), FALSE); },
         {{{39, 4}, vm.m_clrSeparator}, {{39, 15}, vm.m_clrSeparator}, {{39, 3}, kSentinel},
          {{39, 16}, kSentinel}, {{10, 0}, g_globalData.m_clrBarDkShadow}, {{10, 19}, g_globalData.m_clrBarDkShadow}}},
        {"pressed header item: the pressed highlight",
         [&](CDC* pDC) { vm.OnDrawGridHeaderItemBorder(nullptr, pDC, CRect(0, 0, 40, 20), TRUE); },
         {{{10, 10}, vm.m_clrHighlightDn}}},
        {"colour box", [&](CDC* pDC) { vm.OnDrawGridItemColorBox(nullptr, pDC, CRect(0, 0, 10, 10)); },
         {{{5, 5}, RGB(183, 203, 228)}}},
    };
    CheckCases(cases);
    // The three colours are passed by reference and filled in by the look. They have no value
    // before the call, so they must not be read if the call is removed.
    COLORREF c1, c2, c3;
    UseTheme(Theme::ThemeDark);
    vm.GetGridDataBarColors(nullptr, c1, c2, c3);
    EXPECT_EQ(RGB(50, 0, 0), c1);
    EXPECT_EQ(RGB(174, 112, 0), c2);
    EXPECT_EQ(RGB(0, 100, 0), c3);
}

// Toolbar buttons and menu items: flat highlight, accent frames and fills,
// an open menu-bar button joined to its popup.
TEST_F(LookVS2012, ToolbarButtonsAndMenus)
{
    auto& vm = *m_vm;
    StandInWnd toolBar("CZaraToolBar"), menuBar("CZaraMenuBar"), popup("CZaraPopupMenuBar");
    // The buttons differ in class, state flags and the window they are put in below. The parent
    // matters as much as the class: the same kind of menu button is drawn as a menu item in a
    // popup and as a joined button in a menu bar.
    looks_test::TestButton hot, checked("CZaraToolbarButton", 0x10000),
        disabledChecked("CZaraToolbarButton", 0x50000), item("CZaraToolbarMenuButton"),
        disabledItem("CZaraToolbarMenuButton", 0x40000), menuButton("CZaraToolbarMenuButton");
    hot.m_pParentWnd = checked.m_pParentWnd = disabledChecked.m_pParentWnd = &toolBar;
    item.m_pParentWnd = disabledItem.m_pParentWnd = &popup;
    menuButton.m_pParentWnd = &menuBar;
    // The dropped-down flag and the drop direction together describe an open popup below the
    // button. Both are needed for the case in which the fill runs through to the lower edge.
    menuButton.m_bDroppedDown = TRUE;
    flat_look_test::s_nDropDirection = 1;
    const CRect rect(0, 0, 40, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        // The open menu-bar button has its border on the left and at the top, but at row 19 it
        // shows the menu background. The missing line is what joins it to the popup. The selected
        // list row is drawn for a rectangle that starts at column 5, yet its white frame begins at
        // column 0.
        const std::vector<PixelCase> cases = {
            {"hot button: the highlight colour a pixel in, no frame",
             [&](CDC* pDC) {
                 // Both steps of painting a button are run, the fill and then the border. The
                 // outermost column staying untouched shows that the border step adds nothing for
                 // a hot button and that the fill keeps one pixel away from the edge.
                 vm.OnFillButtonInterior(pDC, hot.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
                 vm.OnDrawButtonBorder(pDC, hot.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
             },
             {{{20, 10}, vm.m_clrHighlight}, {{1, 10}, vm.m_clrHighlight}, {{0, 10}, kSentinel}}},
            {"checked button: a soft accent frame",
             [&](CDC* pDC) { vm.OnDrawButtonBorder(pDC, checked.Button(), rect, CZaraVisualManager::BtnStateRegular); },
             {{{0, 10}, vm.m_clrAccentSoft}, {{20, 10}, kSentinel}}},
            {"disabled checked button: a frame in the bar shadow",
             [&](CDC* pDC) {
                 vm.OnDrawButtonBorder(pDC, disabledChecked.Button(), rect, CZaraVisualManager::BtnStateRegular);
             },
             {{{0, 10}, g_globalData.m_clrBarShadow}}},
            {"open menu-bar button, popup below: framed, the fill reaching the bottom edge",
             [&](CDC* pDC) {
                 vm.OnFillButtonInterior(pDC, menuButton.Button(), rect, CZaraVisualManager::BtnStatePressed);
             },
             {{{0, 10}, vm.m_clrMenuBorder}, {{20, 0}, vm.m_clrMenuBorder}, {{20, 19}, vm.m_clrMenuBackground},
              {{20, 10}, vm.m_clrMenuBackground}}},
            {"highlighted menu item: 2 pixels in, the pressed-highlight colour",
             [&](CDC* pDC) {
                 COLORREF clrText = 0;
                 vm.OnHighlightMenuItem(pDC, item.MenuButton(), rect, clrText);
             },
             {{{1, 10}, kSentinel}, {{2, 10}, vm.m_clrPressedTop}}},
            {"disabled highlighted menu item: a frame only",
             [&](CDC* pDC) {
                 // An unlikely colour goes in, and the same one must come out. A disabled item has
                 // no filled background, so the caller's text colour is still right and must not
                 // be replaced.
                 COLORREF clrText = RGB(1, 2, 3);
                 vm.OnHighlightMenuItem(pDC, disabledItem.MenuButton(), rect, clrText);
                 EXPECT_EQ(RGB(1, 2, 3), clrText);
             },
             {{{20, 10}, kSentinel}, {{1, 10}, nTheme == Theme::ThemeDark ? g_globalData.m_clrBarFace
                                                                          : g_globalData.m_clrBarShadow}}},
            {"selected list row: the accent framed in white",
             [&](CDC* pDC) { vm.OnDrawTabButtonsArea(pDC, CRect(5, 0, 40, 20), TRUE); },
             {{{0, 0}, RGB(255, 255, 255)}, {{20, 10}, RGB(0, 122, 204)}}},
        };
        CheckCases(cases);
    }
    UseTheme(Theme::ThemeLight);
    EXPECT_EQ(RGB(248, 249, 250), vm.m_clrPressedTop);
    EXPECT_EQ(vm.m_clrTextDisabled, vm.GetToolbarDisabledTextColor());
    EXPECT_EQ(vm.m_clrTextDisabled, vm.GetMenuItemTextColor(item.MenuButton(), FALSE, TRUE));
    EXPECT_EQ(MenuGlyphSet::StateLtGray, vm.GetMenuGlyphState(item.Button(), FALSE, FALSE, TRUE));
    EXPECT_EQ(MenuGlyphSet::StateBlack, vm.GetMenuGlyphState(item.Button(), TRUE, FALSE, FALSE));
    // Lowering the depth takes the look out of colour mode, and the answer must then be the base
    // class's own, which is fetched with a qualified call. The depth is raised again at once,
    // since it belongs to the global data and not to this test.
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_EQ(vm.CZaraVisualManager::GetToolbarDisabledTextColor(), vm.GetToolbarDisabledTextColor());
    g_globalData.m_nBitsPerPixel = 32;
}

// A grid without colours of its own writes its rows in the window text
// colour: its background is the window colour in every theme, not the
// panes' dark fill, so the text stays readable.
TEST_F(LookVS2012, AGridWithoutItsOwnColoursIsReadableInEveryTheme)
{
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        DibCanvas canvas(40, 20, kSentinel);
        // The result TRUE tells the caller that the background has been painted. The canvas pixel
        // then gives the colour that was really used.
        EXPECT_TRUE(m_vm->OnFillGridBackground(&canvas.DC(), CRect(0, 0, 40, 20)));
        const COLORREF clrBack = canvas.Pixel(20, 10);
        // The window text colour comes from the system, so no fixed background can be expected.
        // The contrast between the two is measured instead and has to be at least 4.5.
        EXPECT_GE(ContrastRatio(g_globalData.m_clrWindowText, clrBack), 4.5) << std::hex << clrBack;
    }
}

// A button known only by its highlighted and pressed flags: the soft accent
// when pressed, the highlight when hot; a frame only in the blue theme; the
// pressed text light in the light theme.
TEST_F(LookVS2012, StateButtonsFillFrameAndTextByTheme)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 40, 20);
    ZaraLookItemState idle, hot, pressed;
    hot.bHighlighted = TRUE;
    // A pressed button is normally under the mouse as well, so both flags are set. The pressed
    // colours must win over the hot ones.
    pressed.bPressed = pressed.bHighlighted = TRUE;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const BOOL bBlue = nTheme == Theme::ThemeBlue;
        // The item states are held by reference. That works because the three objects are declared
        // outside the loop and outlive the table.
        const struct {
            const char* name;
            const ZaraLookItemState& button;
            COLORREF clrInside, clrEdge, clrText;
        } cases[] = {
            {"idle", idle, kSentinel, kSentinel, g_globalData.m_clrBarText},
            {"hot", hot, bBlue ? kSentinel : vm.m_clrHighlight, bBlue ? kSentinel : vm.m_clrHighlight,
             g_globalData.m_clrBarText},
            {"pressed", pressed, bBlue ? kSentinel : vm.m_clrAccentSoft,
             bBlue ? vm.m_clrMenuItemBorder : vm.m_clrAccentSoft,
             nTheme == Theme::ThemeLight ? g_globalData.m_clrBarHilite : g_globalData.m_clrBarText},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            DibCanvas canvas(40, 20, kSentinel);
            // In the blue theme the fill is skipped and the border is looked at alone. This is why
            // the table expects the untouched canvas inside all three blue buttons, and a frame at
            // the edge of the pressed one only.
            if (!bBlue)
                EXPECT_TRUE(vm.OnFillStateButton(&canvas.DC(), rect, c.button));
            // The border call answers TRUE even where it draws nothing, as for the idle button,
            // whose edge stays untouched.
            EXPECT_TRUE(vm.OnDrawStateButtonBorder(&canvas.DC(), rect, c.button));
            EXPECT_EQ(c.clrInside, canvas.Pixel(20, 10));
            EXPECT_EQ(c.clrEdge, canvas.Pixel(0, 10));
            EXPECT_EQ(c.clrText, vm.GetStateButtonTextColor(c.button));
        }
    }
}

// The property sheet's navigation images: the look's ids, and the PNG
// strips of this library at their sizes.
TEST_F(LookVS2012, PropertySheetImages)
{
    EXPECT_EQ(17284u, m_vm->GetPropertySheetPrevButtonImage(FALSE));
    EXPECT_EQ(17286u, m_vm->GetPropertySheetPrevButtonImage(TRUE));
    EXPECT_EQ(17285u, m_vm->GetPropertySheetNextButtonImage(FALSE));
    EXPECT_EQ(17287u, m_vm->GetPropertySheetNextButtonImage(TRUE));
    const struct {
        UINT nID;
        ULONG cx, cy;
    } strips[] = {{17284, 300, 25}, {17285, 304, 29}, {17286, 384, 32}, {17287, 348, 36}};
    for (const auto& s : strips) {
        SCOPED_TRACE(s.nID);
        // A null module means the program itself, so the strips have to be linked into the test
        // program as resources of the type PNG.
        HRSRC hRes = ::FindResourceW(nullptr, MAKEINTRESOURCEW(s.nID), L"PNG");
        ASSERT_NE(nullptr, hRes);
        // The first 24 bytes of a PNG hold an 8-byte signature, the length and type of the first
        // chunk, and then the width and height. The size is checked before any of them is read,
        // and stops the test if the resource is shorter.
        ASSERT_GE(::SizeofResource(nullptr, hRes), 24u);
        const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, hRes)));
        // PNG stores its numbers with the highest byte first. For a width of 300 the bytes are 0,
        // 0, 1 and 44, which gives 256 + 44. Each of the shifted bytes is widened to an unsigned
        // type first, because shifting a promoted byte of 128 or more by 24 would run into the
        // sign bit.
        auto be32 = [p](int i) { return (ULONG)p[i] << 24 | (ULONG)p[i + 1] << 16 | (ULONG)p[i + 2] << 8 | p[i + 3]; };
        EXPECT_EQ(0, std::memcmp(p + 12, "IHDR", 4));
        EXPECT_EQ(s.cx, be32(16));
        EXPECT_EQ(s.cy, be32(20));
    }
}

// Edit and combo boxes, combo drop buttons, status bar panes and header
// controls in the flat look.
TEST_F(LookVS2012, ControlsAndStatusBar)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 40, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrInner = nTheme == Theme::ThemeDark ? g_globalData.m_clrBarLight : g_globalData.m_clrBarHilite;
        // The probes for the drop buttons lie near a corner, away from the arrow in the middle.
        // The hot button starts at column 10 with the accent line, and its face is looked for at
        // column 12, clear of that line.
        const std::vector<PixelCase> cases = {
            {"control border: separator outside, inner colour inside",
             [&](CDC* pDC) { vm.OnDrawControlBorder(pDC, rect, nullptr, FALSE); },
             {{{0, 10}, vm.m_clrSeparator}, {{1, 10}, clrInner}, {{20, 10}, kSentinel}}},
            {"combo drop button at rest: the edit area, grey arrow",
             [&](CDC* pDC) { vm.OnDrawComboDropButton(pDC, CRect(10, 0, 30, 20), FALSE, FALSE, FALSE, nullptr); },
             {{{11, 1}, vm.m_clrEditArea}, {{9, 10}, kSentinel}}},
            {"hot combo drop button: the face with an accent line at the left",
             [&](CDC* pDC) { vm.OnDrawComboDropButton(pDC, CRect(10, 2, 30, 18), FALSE, FALSE, TRUE, nullptr); },
             {{{10, 10}, RGB(0, 122, 204)}, {{12, 3}, vm.m_clrComboButtonFace}}},
            {"dropped combo drop button: the pressed highlight",
             [&](CDC* pDC) { vm.OnDrawComboDropButton(pDC, CRect(10, 2, 30, 18), FALSE, TRUE, FALSE, nullptr); },
             {{{12, 3}, vm.m_clrHighlightDn}}},
            {"disabled combo border",
             [&](CDC* pDC) { vm.OnDrawComboBorder(pDC, rect, TRUE, FALSE, FALSE, nullptr); },
             {{{0, 10}, nTheme == Theme::ThemeDark ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow}}},
            {"hot combo edit area: the bar highlight",
             [&](CDC* pDC) { vm.OnFillComboBoxEditArea(pDC, rect, FALSE, FALSE, TRUE, nullptr); },
             {{{20, 10}, g_globalData.m_clrBarHilite}}},
            {"header item in style, pressed",
             [&](CDC* pDC) {
                 // The call gets its own copy, since the shared rectangle is constant and this
                 // parameter has to be a modifiable one.
                 CRect r = rect;
                 vm.OnDrawHeaderCtrlBorder(nullptr, pDC, r, TRUE, FALSE);
             },
             {{{20, 10}, vm.m_clrHighlightDn}, {{0, 10}, g_globalData.m_clrBarShadow}}},
        };
        CheckCases(cases);
    }
    // The default accent is dark behind the panes: white text, a lightened
    // accent for disabled panes.
    EXPECT_EQ(RGB(255, 255, 255), vm.GetStatusBarPaneTextColor(nullptr, nullptr));
    // The text colour follows the stored status bar colour at once; no rebuild of the palette is
    // needed in between. On this light yellow the text turns black. The setting goes back to none
    // right after, so that the checks below see the default again.
    CZaraVisualManagerVS2012::s_clrStatusBar = RGB(250, 230, 120);
    EXPECT_EQ(RGB(0, 0, 0), vm.GetStatusBarPaneTextColor(nullptr, nullptr));
    CZaraVisualManagerVS2012::s_clrStatusBar = (COLORREF)-1;
    EXPECT_EQ(g_globalData.m_clrBarFace, vm.GetStatusBarBackgroundColor(nullptr));
    EXPECT_EQ(RGB(0, 122, 204), vm.GetPrintPreviewFrameColor(TRUE));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, vm.GetPrintPreviewFrameColor(FALSE));
}

// A push button on glass (its own flag) is the XP look's drawing; off glass
// it is the flat face framed in the dark shadow.
TEST_F(LookVS2012, PushButtonOnGlassIsTheXPLooks)
{
    // The glass state is answered through the table for whichever button is asked about. The entry
    // for a control on glass stays FALSE, so the switch to the XP drawing can come from the
    // button's own flag alone.
    static BOOL s_bOnGlass = FALSE;
    zara::LookControlsTable controls;
    controls.pfnIsButtonOnGlass = [](CZaraButton*) { return s_bOnGlass; };
    controls.pfnIsControlOnGlass = [](CWnd*) -> BOOL { return FALSE; };
    look_test::ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable> scopedControls(controls);
    int nButton = 0;  // stands for the button; the table answers for it
    // The pointer is an address and nothing more. What the look wants to know about the button it
    // has to ask the controls table, since there is no button object behind it to read.
    CZaraButton* pButton = reinterpret_cast<CZaraButton*>(&nButton);
    const CRect rect(0, 0, 60, 24);
    const struct {
        const char* name;
        BOOL bOnGlass;
        bool bXPDrawing;
    } cases[] = {
        {"off glass: the flat face", FALSE, false},
        {"on glass: the XP look's button", TRUE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_bOnGlass = c.bOnGlass;
        DibCanvas drawn(60, 24, kSentinel);
        COLORREF clrText = RGB(1, 2, 3);
        EXPECT_TRUE(m_vm->OnDrawPushButton(&drawn.DC(), rect, pButton, clrText));
        // The reference is drawn by the XP look for the same button and starting text colour. The
        // picture and the resulting text colour are both compared, because the caller writes its
        // label with that colour. The flat-face checks below do not apply here and are skipped.
        if (c.bXPDrawing) {
            DibCanvas xp(60, 24, kSentinel);
            COLORREF clrXPText = RGB(1, 2, 3);
            m_vm->CZaraVisualManagerXP::OnDrawPushButton(&xp.DC(), rect, pButton, clrXPText);
            EXPECT_EQ(0, look_test::CountDifferent(drawn, xp));
            EXPECT_EQ(clrXPText, clrText);
            continue;
        }
        EXPECT_EQ(g_globalData.m_clrBarDkShadow, drawn.Pixel(0, 0));
        EXPECT_EQ(m_vm->m_clrControlFace, drawn.Pixel(30, 12));
        EXPECT_EQ(g_globalData.m_clrBarText, clrText);
    }
}

// Check boxes and radio buttons: a centred square, a flat frame, the fill
// by state and theme.
TEST_F(LookVS2012, CheckBoxesAndRadioButtons)
{
    auto& vm = *m_vm;
    // The side of the square is the smaller dimension less 2. In 20 by 14 that is 12, centred with
    // 4 pixels at the left and 1 at the top. In the second rectangle, 10 by 14, the side is 8, and
    // the square starts at 1 + 1 across and 1 + 3 down. In 2 by 2 nothing is left, so the result
    // is empty.
    EXPECT_EQ(CRect(4, 1, 16, 13), CZaraVisualManagerVS2012::CheckSquare(CRect(0, 0, 20, 14)));
    EXPECT_EQ(CRect(2, 4, 10, 12), CZaraVisualManagerVS2012::CheckSquare(CRect(1, 1, 11, 15)));
    EXPECT_TRUE(CZaraVisualManagerVS2012::CheckSquare(CRect(0, 0, 2, 2)).IsRectEmpty());
    DibCanvas tiny(4, 4, kSentinel);
    // A rectangle too small for a box still counts as handled. The call answers TRUE and leaves
    // the canvas as it was.
    EXPECT_TRUE(vm.DrawCheckBox(&tiny.DC(), CRect(0, 0, 2, 2), FALSE, 1, TRUE, FALSE));
    EXPECT_EQ(0, look_test::CountDifferent(tiny, DibCanvas(4, 4, kSentinel)));

    const CRect rect(0, 0, 20, 14);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrIdleFill = nTheme == Theme::ThemeDark ? kSentinel : RGB(255, 255, 255);
        // For this rectangle the square covers the columns 4 to 15 and the rows 1 to 12, which
        // explains the probes at 4, 15 and 3. The pixel (6, 3) is inside but off the middle. In
        // the indeterminate box the neighbours (6, 2) and (7, 2) alternate between the frame's
        // dark shadow and the face, so the pattern depends on the frame being drawn before it.
        const std::vector<PixelCase> cases = {
            {"idle box: the dark shadow frame, white inside (nothing in the dark theme)",
             [&](CDC* pDC) { vm.DrawCheckBox(pDC, rect, FALSE, 0, TRUE, FALSE); },
             {{{4, 7}, g_globalData.m_clrBarDkShadow}, {{15, 7}, g_globalData.m_clrBarDkShadow}, {{3, 7}, kSentinel},
              {{6, 3}, clrIdleFill}}},
            {"pressed box: the pressed highlight inside a pressed frame",
             [&](CDC* pDC) { vm.DrawCheckBox(pDC, rect, FALSE, 0, TRUE, TRUE); },
             {{{4, 7}, vm.m_clrHighlightDn}, {{6, 3}, vm.m_clrHighlightDn}}},
            {"disabled box: the shadow frame",
             [&](CDC* pDC) { vm.DrawCheckBox(pDC, rect, FALSE, 0, FALSE, FALSE); },
             {{{4, 7}, g_globalData.m_clrBarShadow}}},
            // The frame leaves its colour as the DC's background colour.
            {"indeterminate box: a checkerboard of the face one pixel in",
             [&](CDC* pDC) { vm.DrawCheckBox(pDC, rect, FALSE, 2, TRUE, FALSE); },
             {{{7, 2}, g_globalData.m_clrBarFace}, {{6, 2}, g_globalData.m_clrBarDkShadow},
              {{6, 3}, g_globalData.m_clrBarFace}}},
            {"checked radio button: a dot of the bar text colour in the middle",
             [&](CDC* pDC) { vm.DrawRadioButton(pDC, rect, FALSE, TRUE, TRUE, FALSE); },
             {{{10, 7}, g_globalData.m_clrBarText}, {{1, 1}, kSentinel}}},
        };
        CheckCases(cases);
    }
}

// Scroll bars and slider thumbs: flat channel, thin thumb bar, nothing at
// all outside colour mode.
TEST_F(LookVS2012, ScrollBarsAndSliders)
{
    auto& vm = *m_vm;
    // The thumb is inset by 3 pixels at the left, top and bottom but by 2 at the right, which
    // makes it 5 wide in a control of 10. The slider case below uses the same rectangle: column 3
    // is its frame and column 2 stays free.
    EXPECT_EQ(CRect(3, 3, 8, 17), CZaraVisualManagerVS2012::SliderThumbRect(CRect(0, 0, 10, 20), FALSE));
    const CRect rect(0, 0, 40, 16);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrChannel = nTheme == Theme::ThemeDark ? vm.m_clrHighlight : g_globalData.m_clrBarFace;
        // The scroll bar is 16 high and its thumb bar keeps 4 pixels away from both edges, so it
        // covers the rows 4 to 11, and the channel shows again at row 12. The thumb call paints
        // the channel as well, which is why the disabled thumb is not an empty canvas.
        const std::vector<PixelCase> cases = {
            {"thumb: the channel with a thin bar 4 pixels in",
             [&](CDC* pDC) { vm.OnScrollBarDrawThumb(pDC, nullptr, rect, TRUE, FALSE, FALSE, FALSE); },
             {{{20, 2}, clrChannel}, {{20, 4}, g_globalData.m_clrBarShadow}, {{20, 11}, g_globalData.m_clrBarShadow},
              {{20, 12}, clrChannel}}},
            {"hot thumb: the dark shadow bar",
             [&](CDC* pDC) { vm.OnScrollBarDrawThumb(pDC, nullptr, rect, TRUE, TRUE, FALSE, FALSE); },
             {{{20, 8}, g_globalData.m_clrBarDkShadow}}},
            {"disabled thumb: the channel only",
             [&](CDC* pDC) { vm.OnScrollBarDrawThumb(pDC, nullptr, rect, TRUE, FALSE, FALSE, TRUE); },
             {{{20, 8}, clrChannel}}},
            {"slider thumb, hot: the accent shade framed",
             [&](CDC* pDC) {
                 vm.OnDrawSliderThumb(pDC, nullptr, CRect(0, 0, 10, 20), TRUE, FALSE, FALSE, FALSE, FALSE, FALSE,
                                      FALSE);
             },
             {{{5, 10}, nTheme == Theme::ThemeDark ? vm.m_clrAccentStrong : vm.m_clrAccentSoft},
              {{3, 10}, vm.m_clrHighlightDn}, {{2, 10}, kSentinel}}},
            {"slider channel without a selection range: one dark shadow line",
             [&](CDC* pDC) { vm.OnDrawSliderChannel(pDC, nullptr, FALSE, CRect(0, 0, 40, 10), FALSE); },
             {{{20, 5}, g_globalData.m_clrBarDkShadow}, {{20, 4}, kSentinel}}},
        };
        CheckCases(cases);
    }
    // Background, thumb and button are all drawn on the same canvas, and the result is compared
    // with a fresh one. A single changed pixel from one of the three is enough to fail.
    g_globalData.m_nBitsPerPixel = 8;
    DibCanvas canvas(40, 16, kSentinel);
    vm.OnScrollBarFillBackground(&canvas.DC(), nullptr, rect, TRUE, FALSE, FALSE, TRUE, FALSE);
    vm.OnScrollBarDrawThumb(&canvas.DC(), nullptr, rect, TRUE, FALSE, FALSE, FALSE);
    vm.OnScrollBarDrawButton(&canvas.DC(), nullptr, rect, TRUE, FALSE, FALSE, TRUE, FALSE);
    g_globalData.m_nBitsPerPixel = 32;
    EXPECT_EQ(0, look_test::CountDifferent(canvas, DibCanvas(40, 16, kSentinel)));
}

// The auto-hide button and tab outline is a plain rectangle, its corners in
// the order the tab windows expect; scroll bars are owner-drawn exactly in colour mode.
TEST_F(LookVS2012, TabOutlineAndOwnerDrawnScrollBars)
{
    // The points lie on the last row and column inside the rectangle: a right edge of 50 gives 49
    // and a bottom of 20 gives 19. The first and last points mark the open side: the top in the
    // first row, the left in the second and the bottom in the third. There the ends are at 20, one
    // row beyond the rectangle.
    const struct {
        CRect rect;
        DWORD dwFlags;
        POINT pts[4];
    } cases[] = {
        {CRect(0, 0, 50, 20), 0x2000, {{49, 0}, {49, 19}, {0, 19}, {0, 0}}},
        {CRect(10, 5, 30, 60), 0x1000, {{10, 59}, {29, 59}, {29, 5}, {10, 5}}},
        {CRect(0, 0, 50, 20), 0x8000, {{49, 20}, {49, 0}, {0, 0}, {0, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwFlags);
        // The look allocates the array and hands it over through the reference. The caller owns it
        // from then on and has to free it with delete[], as is done at the end of each turn.
        LPPOINT lpPoints = nullptr;
        ASSERT_EQ(4, m_vm->CreateAutoHideButtonOutline(c.rect, c.dwFlags, lpPoints));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(c.pts[i].x, lpPoints[i].x) << i;
            EXPECT_EQ(c.pts[i].y, lpPoints[i].y) << i;
        }
        delete[] lpPoints;
    }
    EXPECT_TRUE(m_vm->IsOwnerDrawScrollBar());
    // The depth is still high here, so this shows that a high contrast scheme is enough to leave
    // colour mode. The flag is global and is cleared again below.
    g_globalData.m_bIsWhiteHighContrast = TRUE;
    EXPECT_FALSE(m_vm->IsOwnerDrawScrollBar());
    g_globalData.m_bIsWhiteHighContrast = FALSE;
}

// A popup menu's resize bar, bar splitters and the small dialog answers.
TEST_F(LookVS2012, MenusSplittersAndDialogPieces)
{
    auto& vm = *m_vm;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const std::vector<PixelCase> cases = {
            {"resize bar: the face", [&](CDC* pDC) { vm.OnDrawMenuResizeBar(pDC, CRect(0, 0, 40, 8), 1); },
             {{{1, 1}, g_globalData.m_clrBarFace}}},
            {"splitter outside a control bar: the shadow",
             [&](CDC* pDC) { vm.OnFillSplitterBackground(pDC, nullptr, CRect(0, 0, 40, 8)); },
             {{{20, 4}, g_globalData.m_clrBarShadow}}},
        };
        CheckCases(cases);
        EXPECT_EQ(vm.m_clrAccentStrong, vm.GetMessageBoxTextColor(nullptr));
    }
    // The same index does not mean the same state in both themes. Image 4 is the disabled one in
    // the dark theme and the normal one in the light theme; the hot image is 5 in both. Whether
    // the button is on glass makes no difference, which is why each row is asked twice.
    const struct {
        int nTheme;
        BOOL bHighlighted, bDisabled;
        int nState;
    } indexes[] = {{Theme::ThemeDark, FALSE, TRUE, 4},  {Theme::ThemeDark, TRUE, FALSE, 5},
                   {Theme::ThemeDark, FALSE, FALSE, 3}, {Theme::ThemeLight, FALSE, TRUE, 2},
                   {Theme::ThemeLight, TRUE, FALSE, 5}, {Theme::ThemeLight, FALSE, FALSE, 4}};
    for (const auto& i : indexes) {
        UseTheme(i.nTheme);
        // As the property sheet's back button asks: hot, pressed, disabled, on glass.
        EXPECT_EQ(i.nState, vm.GetDialogMenuImageIndex(i.bHighlighted, FALSE, i.bDisabled, FALSE)) << i.nTheme;
        EXPECT_EQ(i.nState, vm.GetDialogMenuImageIndex(i.bHighlighted, FALSE, i.bDisabled, TRUE)) << i.nTheme;
    }
}

// The outlook bar, the tasks pane's background and the popup window.
TEST_F(LookVS2012, OutlookBarTasksPaneAndPopupWindow)
{
    auto& vm = *m_vm;
    COLORREF clrText = 0;
    const std::vector<PixelCase> cases = {
        {"pressed page button: the accent, white text",
         [&](CDC* pDC) {
             vm.OnFillOutlookPageButton(pDC, CRect(0, 0, 40, 20), FALSE, TRUE, clrText);
             EXPECT_EQ(RGB(255, 255, 255), clrText);
         },
         {{{20, 10}, RGB(0, 122, 204)}}},
        {"hot page button: the menu light colour",
         [&](CDC* pDC) { vm.OnFillOutlookPageButton(pDC, CRect(0, 0, 40, 20), TRUE, FALSE, clrText); },
         {{{20, 10}, vm.m_clrMenuBackground}}},
        {"tasks pane: the menu light colour",
         [&](CDC* pDC) { vm.OnFillTasksPaneBackground(pDC, CRect(0, 0, 40, 20)); },
         {{{20, 10}, vm.m_clrMenuBackground}}},
        {"popup window: the dialog background framed in the accent",
         [&](CDC* pDC) {
             // The background is painted first and the border over it, in the order a popup window
             // needs. The pixel at column 0 would show the fill if the steps were swapped and the
             // fill reached the edge.
             vm.OnFillPopupWindowBackground(pDC, CRect(0, 0, 40, 20));
             vm.OnDrawPopupWindowBorder(pDC, CRect(0, 0, 40, 20));
         },
         {{{20, 10}, vm.m_clrDialogBack}, {{0, 10}, RGB(0, 122, 204)}}},
    };
    CheckCases(cases);
    // The splitter is 2 pixels high before the dark theme is chosen and 4 after it. A layout that
    // keeps this height has to ask again when the theme changes.
    EXPECT_EQ(2, vm.GetOutlookBarSplitterHeight(nullptr, TRUE));
    UseTheme(Theme::ThemeDark);
    EXPECT_EQ(4, vm.GetOutlookBarSplitterHeight(nullptr, TRUE));
    EXPECT_EQ(vm.m_clrAccentStrong, vm.GetPopupWindowLinkColor(nullptr, TRUE));
    EXPECT_EQ(RGB(0, 122, 204), vm.GetPopupWindowBorderColor());
}

// List and combo items, spin buttons and the calculator.
TEST_F(LookVS2012, ListsSpinsAndCalculator)
{
    auto& vm = *m_vm;
    COLORREF clrText = 0;
    // The return values are text colours. A selected item gets white, while (COLORREF)-1 for an
    // item that merely has the focus leaves the choice to the caller. The text colour of the first
    // case is stored in clrText and checked after the cases have run.
    const std::vector<PixelCase> cases = {
        {"list item: the control face",
         [&](CDC* pDC) { clrText = vm.OnFillListBoxItem(pDC, nullptr, 0, CRect(0, 0, 40, 20), FALSE, FALSE); },
         {{{20, 10}, vm.m_clrControlFace}}},
        {"selected and focused combo item: the accent framed in white",
         [&](CDC* pDC) {
             EXPECT_EQ(RGB(255, 255, 255), vm.OnFillComboBoxItem(pDC, nullptr, 0, CRect(0, 0, 40, 20), TRUE, TRUE));
         },
         {{{20, 10}, RGB(0, 122, 204)}, {{0, 10}, RGB(255, 255, 255)}}},
        {"focused combo item: a white frame only",
         [&](CDC* pDC) {
             EXPECT_EQ((COLORREF)-1, vm.OnFillComboBoxItem(pDC, nullptr, 0, CRect(0, 0, 40, 20), TRUE, FALSE));
         },
         {{{20, 10}, kSentinel}, {{0, 10}, RGB(255, 255, 255)}}},
        {"calculator display: the highlight framed in the shadow",
         [&](CDC* pDC) { vm.OnDrawCalculatorDisplay(pDC, CRect(0, 0, 40, 20), CString(), FALSE, nullptr); },
         {{{20, 10}, vm.m_clrHighlight}, {{0, 10}, g_globalData.m_clrBarShadow}}},
    };
    CheckCases(cases);
    EXPECT_EQ(g_globalData.m_clrBarText, clrText);
    EXPECT_EQ(vm.m_clrAccentSoft, vm.GetSpinButtonColor(nullptr, TRUE));
    EXPECT_EQ(vm.m_clrControlFace, vm.GetSpinButtonColor(nullptr, FALSE));
    // The soft accent RGB(0, 170, 255) is dark by its red byte.
    EXPECT_EQ(RGB(241, 241, 241), vm.GetSpinButtonTextColor(nullptr, TRUE));
    // The first argument outweighs the second: the same button, 5, has the strong accent without
    // it. Button 11 shows that the accent goes to some buttons and the bar text colour to others.
    EXPECT_EQ(RGB(255, 0, 255), vm.GetCalculatorButtonTextColor(TRUE, 5));
    EXPECT_EQ(vm.m_clrAccentStrong, vm.GetCalculatorButtonTextColor(FALSE, 5));
    EXPECT_EQ(g_globalData.m_clrBarText, vm.GetCalculatorButtonTextColor(FALSE, 11));
    EXPECT_EQ(vm.m_clrPromptText, vm.GetEditPromptColor());
    UseTheme(Theme::ThemeBlue);
    EXPECT_EQ((COLORREF)-1, vm.GetCalculatorDisplayTextColor());
}

// Spin buttons: flat control-face buttons with a light frame, the hot one
// in the highlight with the menu item border, the pressed one in the
// pressed highlight; a disabled control shows no hot or pressed button.
TEST_F(LookVS2012, SpinButtons)
{
    auto& vm = *m_vm;
    // The upright control is 20 high, so its buttons cover the rows 0 to 9 and 10 to 19. The other
    // is 30 wide and splits at column 15. It starts at row 20, so that an offset of the rectangle
    // that went missing would show up in the pixels.
    const CRect rectVert(0, 0, 16, 20), rectHorz(0, 20, 30, 34);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrFace = vm.m_clrControlFace, clrFrame = g_globalData.m_clrBarHilite;
        // The state argument is a set of bits: in these cases 4 makes the first button hot, 2
        // presses the second, and 0x10 disables the control and suppresses the hot state given
        // with it. Rows 9 and 10 are both in the frame colour, because each half has a complete
        // frame of its own.
        const std::vector<PixelCase> cases = {
            {"idle: both buttons framed in the bar highlight",
             [&](CDC* pDC) { vm.OnDrawSpinButtons(pDC, rectVert, 0, FALSE, nullptr); },
             {{{1, 1}, clrFace}, {{0, 5}, clrFrame}, {{0, 9}, clrFrame}, {{0, 10}, clrFrame}, {{1, 18}, clrFace}}},
            {"upper button hot",
             [&](CDC* pDC) { vm.OnDrawSpinButtons(pDC, rectVert, 4, FALSE, nullptr); },
             {{{1, 1}, vm.m_clrHighlight}, {{0, 5}, vm.m_clrMenuItemBorder}, {{1, 18}, clrFace}}},
            {"lower button pressed, upper hot",
             [&](CDC* pDC) { vm.OnDrawSpinButtons(pDC, rectVert, 2 | 4, FALSE, nullptr); },
             {{{1, 18}, vm.m_clrHighlightDn}, {{1, 1}, vm.m_clrHighlight}}},
            {"disabled: the bar face, no frame, no hot button",
             [&](CDC* pDC) { vm.OnDrawSpinButtons(pDC, rectVert, 0x10 | 4, FALSE, nullptr); },
             {{{1, 1}, g_globalData.m_clrBarFace}, {{0, 5}, g_globalData.m_clrBarFace}}},
            {"horizontal: button 0 is the right half",
             [&](CDC* pDC) { vm.OnDrawSpinButtons(pDC, rectHorz, 4, TRUE, nullptr); },
             {{{28, 22}, vm.m_clrHighlight}, {{15, 27}, vm.m_clrMenuItemBorder}, {{1, 22}, clrFace}}},
        };
        CheckCases(cases);
    }

    // A control with its own style: flat faces without the light frame; the
    // pressed and the hot button framed in the focused border colour, the
    // hot one in the soft accent (the highlight in the blue theme).
    zara::LookControlsTable controls;
    // Every control now counts as one with its own style. The earlier loop passed a null control
    // and ran before this table was installed, so it shows the other branch.
    controls.pfnIsSpinLookStyled = [](CWnd*) -> BOOL { return TRUE; };
    // The stand-in below is a plain window: the table gives it back as one.
    controls.pfnSpinWnd = [](CZaraSpinButtonCtrl* p) { return reinterpret_cast<CWnd*>(p); };
    look_test::ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable> scopedControls(controls);
    // The window object is never created. Its address gives the look a control that is not null,
    // and the table supplies the answers about it.
    CWnd spinWnd;
    auto* pSpin = reinterpret_cast<CZaraSpinButtonCtrl*>(&spinWnd);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrFace = vm.m_clrControlFace, clrFrame = vm.m_clrFocusedBorder;
        // The blue theme joins this second loop because it has its own rule for the hot button.
        // The idle case finds the plain face at column 0, where the other style has its light
        // frame.
        const COLORREF clrHot = nTheme == Theme::ThemeBlue ? vm.m_clrHighlight : vm.m_clrAccentSoft;
        const std::vector<PixelCase> cases = {
            {"own style, idle: no frame",
             [&](CDC* pDC) { vm.OnDrawSpinButtons(pDC, rectVert, 0, FALSE, pSpin); },
             {{{1, 1}, clrFace}, {{0, 5}, clrFace}, {{1, 18}, clrFace}}},
            {"own style, lower pressed and upper hot",
             [&](CDC* pDC) { vm.OnDrawSpinButtons(pDC, rectVert, 2 | 4, FALSE, pSpin); },
             {{{1, 18}, vm.m_clrHighlightDn}, {{0, 15}, clrFrame}, {{1, 1}, clrHot}}},
            {"own style, disabled: the control face",
             [&](CDC* pDC) { vm.OnDrawSpinButtons(pDC, rectVert, 0x10, FALSE, pSpin); },
             {{{1, 1}, clrFace}, {{1, 18}, clrFace}}},
        };
        CheckCases(cases);
    }
}

// Progress chunks in the accent colour for a control in the library's
// style without a colour of its own; path items of a control in the
// library's style filled flat by state, their text in the accent when hot.
TEST_F(LookVS2012, ProgressChunksAndPathItems)
{
    auto& vm = *m_vm;
    static COLORREF s_clrBar;
    const zara::LookControlsTable* pSaved = &zara::LookControls();
    // The table in use is copied and two of its entries are replaced. It is a local object, so the
    // saved one must be back in place before the test returns. That happens on its last line, and
    // the checks in between are of the kind that lets the test run on.
    zara::LookControlsTable controls = *pSaved;
    controls.pfnIsProgressLibraryStyle = [](CZaraProgressCtrl*) { return TRUE; };
    controls.pfnProgressBarColor = [](CZaraProgressCtrl*) { return s_clrBar; };
    zara::SetLookControlsTable(&controls);
    StandInWnd path("CZaraBreadcrumb");
    path.SetVisualManagerStyle(TRUE);
    StandInWnd plainPath("CZaraBreadcrumb");
    ZaraBreadcrumbItem item;
    item.strText = L"MMMM";
    // The address of the path window serves as the progress control as well. This works because
    // both progress entries in the table ignore the pointer they are given.
    auto* pProgress = reinterpret_cast<CZaraProgressCtrl*>(&path);
    const CRect rect(0, 0, 80, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        // The state numbers are those the cases name: 1 is pressed, 64 hot and 2048 open. An open
        // item and an open arrow get different colours for the same state, so the two fills cannot
        // share one rule. The chunk cases set the control's colour themselves, since it is shared
        // between them.
        const std::vector<PixelCase> cases = {
            {"chunk: the accent",
             [&](CDC* pDC) {
                 s_clrBar = (COLORREF)-1;
                 vm.OnDrawProgressBarChunk(pDC, pProgress, rect, 0);
             },
             {{{5, 5}, RGB(0, 122, 204)}}},
            {"chunk of a control with its own colour: that colour",
             [&](CDC* pDC) {
                 s_clrBar = RGB(200, 0, 0);
                 vm.OnDrawProgressBarChunk(pDC, pProgress, rect, 0);
             },
             {{{5, 5}, RGB(200, 0, 0)}}},
            {"pressed item", [&](CDC* pDC) { vm.OnFillBreadcrumbItem(pDC, &path, &item, rect, 1, (COLORREF)-1); },
             {{{5, 19}, vm.m_clrHighlightDn}}},
            {"hot item", [&](CDC* pDC) { vm.OnFillBreadcrumbItem(pDC, &path, &item, rect, 64, (COLORREF)-1); },
             {{{5, 5}, vm.m_clrHighlight}}},
            {"open item", [&](CDC* pDC) { vm.OnFillBreadcrumbItem(pDC, &path, &item, rect, 2048, (COLORREF)-1); },
             {{{5, 5}, vm.m_clrHighlightChecked}}},
            {"open arrow: filled as hot",
             [&](CDC* pDC) { vm.OnFillBreadcrumbArrow(pDC, &path, &item, rect, 2048, (COLORREF)-1); },
             {{{5, 5}, vm.m_clrHighlight}}},
            {"idle item: nothing", [&](CDC* pDC) { vm.OnFillBreadcrumbItem(pDC, &path, &item, rect, 0, (COLORREF)-1); },
             {{{5, 5}, kSentinel}}},
            {"hot overflow button",
             [&](CDC* pDC) { vm.OnFillBreadcrumbOverflowButton(pDC, &path, rect, 64, (COLORREF)-1); },
             {{{5, 5}, vm.m_clrHighlight}}},
        };
        CheckCases(cases, CSize(80, 20));

        // Hot text in the strong accent; a control outside the library's
        // style keeps the system's highlight text.
        DibCanvas canvas(80, 20, kSentinel);
        // The text is drawn on a fresh canvas of its own each time, so its colours cannot mix with
        // the fills. ColorsIn returns a set, so the count is 1 if the colour occurs anywhere and 0
        // if it does not. The second path window differs in the library's style flag alone.
        vm.OnDrawBreadcrumbItemText(&canvas.DC(), &path, &item, rect, 64, (COLORREF)-1);
        EXPECT_EQ(1u, look_test::ColorsIn(canvas, rect).count(vm.m_clrAccentStrong));
        DibCanvas plain(80, 20, kSentinel);
        vm.OnDrawBreadcrumbItemText(&plain.DC(), &plainPath, &item, rect, 64, (COLORREF)-1);
        EXPECT_EQ(0u, look_test::ColorsIn(plain, rect).count(vm.m_clrAccentStrong));
        DibCanvas pressed(80, 20, kSentinel);
        vm.OnDrawBreadcrumbItemText(&pressed.DC(), &path, &item, rect, 1, (COLORREF)-1);
        const COLORREF clrPressed = nTheme == Theme::ThemeLight ? RGB(255, 255, 255) : g_globalData.m_clrBarText;
        EXPECT_EQ(1u, look_test::ColorsIn(pressed, rect).count(clrPressed));
    }
    zara::SetLookControlsTable(pSaved);
}

// A caption bar in a dialog's system colours keeps the older looks' border
// (the button face with its edges), not the flat face.
TEST_F(LookVS2012, ACaptionBarInADialogsColoursKeepsTheOlderBorder)
{
    auto& vm = *m_vm;
    zara::LookDockingTable docking = zara::LookDocking();
    // Every bar now counts as being in a dialog. The fixture's own table says otherwise for
    // m_captionBar, so the changed answer is what selects the older border.
    docking.pfnIsInDialog = [](CZaraBaseControlBar*) -> BOOL { return TRUE; };
    look_test::SwappedTable<zara::LookDockingTable, zara::SetLookDockingTable, zara::LookDocking> swapped(docking);
    auto* pCaptionBar = reinterpret_cast<CZaraCaptionBar*>(&m_captionBar);
    const CRect rect(0, 0, 80, 40);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        DibCanvas drawn(80, 40, kSentinel), expected(80, 40, kSentinel);
        vm.OnDrawCaptionBarBorder(&drawn.DC(), pCaptionBar, rect, (COLORREF)-1, FALSE);
        vm.CZaraVisualManagerVS2010::OnDrawCaptionBarBorder(&expected.DC(), pCaptionBar, rect, (COLORREF)-1, FALSE);
        // This pixel is checked on its own because the comparison below could not reveal it if
        // both drawings had used the flat face.
        EXPECT_EQ(g_globalData.m_clrBtnFace, drawn.Pixel(40, 20));
        int nDiffering = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 80; x++)
                nDiffering += drawn.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        // The differing pixels are counted and reported as one number, which also tells how much
        // of the picture is wrong.
        EXPECT_EQ(0, nDiffering);
    }
}

// The caption bar and its buttons, popup window buttons, the tear-off
// caption's dots and separators of ribbon status bars and backstage views.
TEST_F(LookVS2012, CaptionBarPopupButtonsTearOffAndSeparators)
{
    auto& vm = *m_vm;
    // Holds what the dialogs table reports about a popup button. The look gets the address of the
    // shared instance as its button pointer, but the entries below ignore it and read the instance
    // directly.
    struct PopupButton {
        BOOL bPushed = FALSE, bHot = FALSE;
        CWnd* pWnd = nullptr;
    };
    static PopupButton s_button;
    static COLORREF s_clrOwn;
    const zara::LookDialogsTable* pSavedDialogs = &zara::LookDialogs();
    zara::LookDialogsTable dialogs = *pSavedDialogs;
    dialogs.pfnIsPopupButtonPushed = [](CZaraPopupWndButton*) { return s_button.bPushed; };
    dialogs.pfnIsPopupButtonHot = [](CZaraPopupWndButton*) { return s_button.bHot; };
    dialogs.pfnPopupButtonWnd = [](CZaraPopupWndButton*) { return s_button.pWnd; };
    zara::SetLookDialogsTable(&dialogs);
    const zara::LookFramesTable* pSavedFrames = &zara::LookFrames();
    zara::LookFramesTable frames = *pSavedFrames;
    frames.pfnCaptionBarBackColor = [](CZaraCaptionBar*) { return s_clrOwn; };
    zara::SetLookFramesTable(&frames);

    CWnd popup, button;
    // These two are real windows because one case has to find the popup behind the button. The
    // button sits at (50, 5) in a popup of 80 by 40, and that offset decides where the popup's
    // background ends.
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 80, 40), nullptr, 0));
    ASSERT_TRUE(button.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(50, 5, 70, 25), &popup, 1));
    StandInWnd statusWnd("CZaraRibbonStatusBar"), backstageWnd("CZaraRibbonBackstageView");
    TestBar statusBar, backstage;
    statusBar.pWnd = &statusWnd;
    backstage.pWnd = &backstageWnd;
    auto* pCaptionBar = reinterpret_cast<CZaraCaptionBar*>(&m_captionBar);
    auto* pPopupButton = reinterpret_cast<CZaraPopupWndButton*>(&s_button);
    const CRect rect(0, 0, 80, 40);
    // Run by CheckPixelCases for the cases below. It returns the button's flags and the bar's own
    // colour to their defaults, so a drawing sets nothing but what differs from them.
    const auto reset = [] {
        s_button = PopupButton();
        s_clrOwn = (COLORREF)-1;
    };
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrDialog = look_test::BrushColor(vm.m_brDialogBackground);
        const std::vector<PixelCase> cases = {
            {"caption bar: menu light fill, menu border frame",
             [&](CDC* pDC) { vm.OnFillCaptionBarBackground(pDC, pCaptionBar, rect); },
             {{{5, 5}, vm.m_clrMenuBackground}, {{0, 5}, vm.m_clrMenuBorder}}},
            {"caption bar border with the bar's own colour",
             [&](CDC* pDC) {
                 s_clrOwn = RGB(10, 200, 10);
                 vm.OnDrawCaptionBarBorder(pDC, pCaptionBar, rect, (COLORREF)-1, FALSE);
             },
             {{{5, 5}, RGB(10, 200, 10)}}},
            {"caption bar border: the face",
             [&](CDC* pDC) { vm.OnDrawCaptionBarBorder(pDC, pCaptionBar, rect, (COLORREF)-1, FALSE); },
             {{{5, 5}, g_globalData.m_clrBarFace}}},
            {"pressed caption bar button: the pressed highlight",
             [&](CDC* pDC) {
                 const COLORREF clr = vm.m_clrHighlightDn;
                 // The text turns white as soon as one byte of the fill is 100 or less. The fill
                 // differs between the themes, so the expected colour is worked out from it and
                 // not written down for each theme.
                 const BOOL bDark = GetRValue(clr) <= 100 || GetGValue(clr) <= 100 || GetBValue(clr) <= 100;
                 EXPECT_EQ(bDark ? RGB(255, 255, 255) : RGB(0, 0, 0),
                           vm.OnFillCaptionBarButton(pDC, pCaptionBar, rect, TRUE, TRUE, FALSE, FALSE, FALSE));
             },
             {{{5, 5}, vm.m_clrHighlightDn}}},
            {"idle close button: nothing",
             [&](CDC* pDC) {
                 // An idle close button is left entirely alone: neither the fill nor the border
                 // may touch the canvas, while the text colour is still returned. The next case
                 // differs just in the last argument and has both a fill and a frame.
                 EXPECT_EQ(g_globalData.m_clrBarText,
                           vm.OnFillCaptionBarButton(pDC, pCaptionBar, rect, FALSE, FALSE, FALSE, FALSE, TRUE));
                 vm.OnDrawCaptionBarButtonBorder(pDC, pCaptionBar, rect, FALSE, FALSE, FALSE, FALSE, TRUE);
             },
             {{{5, 5}, kSentinel}, {{0, 5}, kSentinel}}},
            {"idle button: menu light fill, dark shadow frame",
             [&](CDC* pDC) {
                 vm.OnFillCaptionBarButton(pDC, pCaptionBar, rect, FALSE, FALSE, FALSE, FALSE, FALSE);
                 vm.OnDrawCaptionBarButtonBorder(pDC, pCaptionBar, rect, FALSE, FALSE, FALSE, FALSE, FALSE);
             },
             {{{5, 5}, vm.m_clrMenuBackground}, {{0, 5}, g_globalData.m_clrBarDkShadow}}},
            {"hot popup button: the highlight",
             [&](CDC* pDC) {
                 s_button.bHot = TRUE;
                 vm.OnErasePopupWindowButton(pDC, rect, pPopupButton);
             },
             {{{5, 5}, vm.m_clrHighlight}}},
            {"pushed and hot popup button",
             [&](CDC* pDC) {
                 s_button.bHot = s_button.bPushed = TRUE;
                 vm.OnErasePopupWindowButton(pDC, rect, pPopupButton);
             },
             {{{5, 5}, nTheme == Theme::ThemeLight ? vm.m_clrHighlightChecked : vm.m_clrHighlightDn}}},
            {"pushed popup button away from the mouse: the popup's background",
             [&](CDC* pDC) {
                 s_button.bPushed = TRUE;
                 s_button.pWnd = &button;
                 // The popup's background is painted as seen from the button. The popup is 80 by
                 // 40 and the button starts at (50, 5), so in the button's coordinates it reaches
                 // to 80 - 50 = 30 across and 40 - 5 = 35 down. Pixel (25, 5) is filled although
                 // it lies outside the rectangle of 20 by 20, and (75, 38) is not.
                 vm.OnErasePopupWindowButton(pDC, CRect(0, 0, 20, 20), pPopupButton);
             },
             {{{5, 5}, clrDialog}, {{25, 5}, clrDialog}, {{75, 38}, kSentinel}}},
            {"active tear-off caption: accent dots on the face",
             [&](CDC* pDC) { vm.OnDrawTearOffCaption(pDC, CRect(0, 0, 80, 10), TRUE); },
             {{{20, 5}, RGB(0, 122, 204)}, {{68, 5}, RGB(0, 122, 204)}, {{23, 5}, g_globalData.m_clrBarFace},
              {{5, 5}, g_globalData.m_clrBarFace}}},
            {"inactive tear-off caption: text-coloured dots",
             [&](CDC* pDC) { vm.OnDrawTearOffCaption(pDC, CRect(0, 0, 80, 10), FALSE); },
             {{{20, 5}, g_globalData.m_clrBarText}}},
            {"ribbon status bar: no separator",
             [&](CDC* pDC) { vm.OnDrawSeparator(pDC, statusBar.Bar(), rect, TRUE); },
             {{{40, 20}, kSentinel}, {{40, 0}, kSentinel}}},
            {"backstage view: a light accent line",
             [&](CDC* pDC) { vm.OnDrawSeparator(pDC, backstage.Bar(), rect, TRUE); },
             {{{40, 20}, CZaraDrawManager::LightenColor(RGB(0, 122, 204), 0.2, FALSE)}, {{40, 19}, kSentinel}}},
        };
        look_test::CheckPixelCases(cases, CSize(80, 40), kSentinel, 6, reset);
    }
    // The child window goes first and its parent after it. The tables are put back last, once
    // there is nothing left to draw.
    button.DestroyWindow();
    popup.DestroyWindow();
    zara::SetLookDialogsTable(pSavedDialogs);
    zara::SetLookFramesTable(pSavedFrames);
}

// Selected list items, edit backgrounds, edit list captions, toolbar
// edits, clear buttons, calendar colours and calculator buttons.
TEST_F(LookVS2012, ListItemsEditsCalendarAndCalculator)
{
    auto& vm = *m_vm;
    static BOOL s_bHot, s_bPushed;
    const zara::LookControlsTable* pSaved = &zara::LookControls();
    zara::LookControlsTable controls = *pSaved;
    controls.pfnIsClearButtonHot = [](CWnd*) { return s_bHot; };
    controls.pfnIsClearButtonPushed = [](CWnd*) { return s_bPushed; };
    // Item 3 of a list box is disabled.
    controls.pfnIsListBoxItemEnabled = [](CWnd*, int nItem) -> BOOL { return nItem != 3; };
    // The list box is not created as a window. It matters that the pointer is not null, since the
    // cases without a list box show the rule for an item whose state is unknown.
    CWnd listBox;
    // Stands in for the controls library, which answers for a real calendar.
    controls.pfnIsCalendarBarStyled = [](CWnd* p) -> BOOL {
        // DYNAMIC_DOWNCAST gives null for a null pointer and for a window of another class, so
        // both count as not styled. The last calendar check below, made without a window, depends
        // on that.
        const CZaraWnd* pWnd = DYNAMIC_DOWNCAST(CZaraWnd, p);
        return pWnd != nullptr && pWnd->IsVisualManagerStyle();
    };
    zara::SetLookControlsTable(&controls);
    const CRect rect(0, 0, 40, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        // For a disabled item, being selected and having the focus lead to the same picture: the
        // face framed in the highlight. The caller is told to keep its own text colour, because
        // the accent and its white text are kept for items that can be chosen.
        const std::vector<PixelCase> cases = {
            {"selected list item: the accent, white text",
             [&](CDC* pDC) {
                 EXPECT_EQ(RGB(255, 255, 255), vm.OnFillListBoxSelectedItem(pDC, nullptr, 0, rect, TRUE, TRUE));
             },
             {{{5, 5}, RGB(0, 122, 204)}}},
            {"focused list item: the highlight, default text",
             [&](CDC* pDC) {
                 EXPECT_EQ((COLORREF)-1, vm.OnFillListBoxSelectedItem(pDC, nullptr, 0, rect, TRUE, FALSE));
             },
             {{{5, 5}, vm.m_clrHighlight}}},
            {"selected enabled item of a list box: the accent, white text",
             [&](CDC* pDC) {
                 EXPECT_EQ(RGB(255, 255, 255), vm.OnFillListBoxSelectedItem(pDC, &listBox, 2, rect, FALSE, TRUE));
             },
             {{{5, 5}, RGB(0, 122, 204)}, {{0, 5}, RGB(0, 122, 204)}}},
            {"selected disabled item: the face framed in the highlight, default text",
             [&](CDC* pDC) {
                 EXPECT_EQ((COLORREF)-1, vm.OnFillListBoxSelectedItem(pDC, &listBox, 3, rect, FALSE, TRUE));
             },
             {{{5, 5}, g_globalData.m_clrBarFace}, {{0, 5}, vm.m_clrHighlight}, {{39, 19}, vm.m_clrHighlight}}},
            {"focused disabled item: the same",
             [&](CDC* pDC) {
                 EXPECT_EQ((COLORREF)-1, vm.OnFillListBoxSelectedItem(pDC, &listBox, 3, rect, TRUE, FALSE));
             },
             {{{5, 5}, g_globalData.m_clrBarFace}, {{0, 5}, vm.m_clrHighlight}}},
            {"edit list caption: control face, separator frame",
             [&](CDC* pDC) { EXPECT_EQ(g_globalData.m_clrBarText, vm.OnFillEditListCaption(pDC, nullptr, rect)); },
             {{{5, 5}, vm.m_clrControlFace}, {{0, 5}, vm.MenuSeparatorColor()}}},
            {"idle clear button: the face",
             [&](CDC* pDC) {
                 // Both flags are written in each clear button case, since they are shared and
                 // keep the value of the case before, including the last one of the previous
                 // theme.
                 s_bHot = s_bPushed = FALSE;
                 vm.OnDrawEditClearButton(pDC, nullptr, rect);
             },
             {{{5, 5}, g_globalData.m_clrBarFace}, {{0, 5}, g_globalData.m_clrBarFace}}},
            {"pressed clear button: pressed highlight, menu item border",
             [&](CDC* pDC) {
                 s_bHot = s_bPushed = TRUE;
                 vm.OnDrawEditClearButton(pDC, nullptr, rect);
             },
             {{{5, 5}, vm.m_clrHighlightDn}, {{0, 5}, vm.m_clrMenuItemBorder}}},
            {"pressed calculator button",
             [&](CDC* pDC) {
                 EXPECT_TRUE(vm.OnFillCalculatorButton(pDC, rect, nullptr, CZaraVisualManager::BtnStatePressed));
             },
             {{{5, 5}, vm.m_clrHighlightDn}, {{0, 5}, vm.m_clrHighlightDn}}},
            {"idle calculator button outside a menu: the menu light colour",
             [&](CDC* pDC) { vm.OnFillCalculatorButton(pDC, rect, nullptr, CZaraVisualManager::BtnStateRegular); },
             {{{5, 5}, vm.m_clrMenuBackground}}},
        };
        CheckCases(cases, CSize(40, 20));

        EXPECT_EQ(vm.m_clrControlFace, look_test::BrushColor(*vm.GetEditBackgroundBrush(nullptr)));
        TestButton disabled("CZaraToolbarEditBoxButton", ZaraLookState::kButtonDisabled);
        COLORREF clrText = 0, clrBk = 0;
        // The result is a brush handle, and the two colours come back by reference. The handle is
        // compared with that of the global brush, which remains its owner, so the caller must not
        // delete it.
        EXPECT_EQ(g_globalData.m_brBarFace.GetSafeHandle(), vm.GetToolbarEditColors(disabled.Button(), clrText, clrBk));
        EXPECT_EQ(vm.m_clrTextDisabled, clrText);
        EXPECT_EQ(g_globalData.m_clrBarText, clrBk);
        vm.GetToolbarEditColors(nullptr, clrText, clrBk);
        EXPECT_EQ(g_globalData.m_clrBarText, clrText);
        EXPECT_EQ(vm.m_clrEditArea, clrBk);

        // Calendar colours: the face, the soft accent with contrasting text,
        // the strong accent for today; control colours only for a calendar
        // in the library's style.
        StandInWnd calendar("CZaraCalendar");
        calendar.SetVisualManagerStyle(TRUE);
        // A fresh colour set starts with its entries unset. Entry 7 is still (COLORREF)-1 after
        // the call, which shows that the look fills in the entries it has a colour for and leaves
        // the rest to the calendar.
        ZaraCalendarColors colors;
        vm.GetCalendarColors(&calendar, colors);
        EXPECT_EQ(g_globalData.m_clrBarFace, colors.clr[0]);
        EXPECT_EQ(g_globalData.m_clrBarText, colors.clr[1]);
        EXPECT_EQ(vm.m_clrAccentSoft, colors.clr[2]);
        EXPECT_EQ(RGB(255, 255, 255), colors.clr[3]);  // the soft accent has a byte of 128 or less
        EXPECT_EQ(vm.m_clrAccentStrong, colors.clr[4]);
        EXPECT_EQ(vm.m_clrControlFace, colors.clr[5]);
        EXPECT_EQ(vm.MenuSeparatorColor(), colors.clr[8]);
        EXPECT_EQ((COLORREF)-1, colors.clr[7]);
        // Without a calendar the style check answers FALSE, and entry 5, which belongs to the
        // control colours, remains unset.
        ZaraCalendarColors plain;
        vm.GetCalendarColors(nullptr, plain);
        EXPECT_EQ((COLORREF)-1, plain.clr[5]);
    }
    zara::SetLookControlsTable(pSaved);
}

// A chart theme that follows the look: text, face and shadow of the bars in
// each theme; the selection, and the walls outside the dark theme, stay as the
// chart built them; outside colour mode only the default look's two colours.
// Whether a calculator sits in a dialog of its own colours, and which
// window it is, the look learns from the controls library: a plain one
// keeps the 2003 look's gradient keys, one in the look's colours takes the
// menu background. The calculator itself stays opaque to the look.
TEST_F(LookVS2012, ACalculatorsPlaceComesFromTheControlsLibrary)
{
    auto& vm = *m_vm;
    UseTheme(Theme::ThemeLight);
    static BOOL s_bPlainDialog = FALSE;
    zara::LookControlsTable controls = zara::LookControls();
    controls.pfnIsCalculatorPlainDialog = [](CZaraCalculator*) { return s_bPlainDialog; };
    // The calculator is reported as having no window, so the look has to manage with the
    // plain-dialog flag alone.
    controls.pfnCalculatorWnd = [](CZaraCalculator*) -> CWnd* { return nullptr; };
    look_test::SwappedTable<zara::LookControlsTable, zara::SetLookControlsTable, zara::LookControls> swapped(controls);
    // The flag is static and keeps its value after the test, so it is cleared on the way out.
    struct PlainReset {
        ~PlainReset() { s_bPlainDialog = FALSE; }
    } plainReset;
    // The object the calculator pointer stands for: a bar the docking table
    // would call one outside any dialog.
    looks_test::TestBar bar;
    CZaraCalculator* pCalculator = reinterpret_cast<CZaraCalculator*>(&bar);
    const CRect rect(0, 0, 20, 30);
    for (BOOL bPlain : {TRUE, FALSE}) {
        SCOPED_TRACE(bPlain ? "a dialog's plain calculator" : "a calculator in the look's colours");
        s_bPlainDialog = bPlain;
        DibCanvas drawn(20, 30, kSentinel);
        EXPECT_TRUE(vm.OnFillCalculatorButton(&drawn.DC(), rect, pCalculator, CZaraVisualManager::BtnStateRegular));
        DibCanvas expected(20, 30, kSentinel);
        // The expected picture is made by the 2003 look itself or by a plain fill. The gradient is
        // thus compared as a whole, with no need to know its colours.
        if (bPlain)
            vm.CZaraVisualManager2003::OnFillCalculatorButton(&expected.DC(), rect, pCalculator,
                                                              CZaraVisualManager::BtnStateRegular);
        else
            expected.DC().FillSolidRect(rect, vm.m_clrMenuBackground);
        EXPECT_EQ(0, look_test::CountDifferent(drawn, expected));
    }
}

TEST_F(LookVS2012, ChartThemeColoursPerTheme)
{
    // Five different colours that the look does not use. An entry that still holds its own value
    // afterwards was left alone, and one that was filled from the wrong entry can be recognised.
    const CZaraColor clrTitle(RGB(1, 2, 3), 1.0), clrPlot(RGB(4, 5, 6), 1.0), clrSelection(RGB(7, 8, 9), 1.0),
        clrWallA(RGB(10, 11, 12), 1.0), clrWallB(RGB(13, 14, 15), 1.0);
    // Returns a new set by value, so each case starts from the same prepared colours and does not
    // see what the previous theme wrote.
    auto Prepared = [&] {
        DAROChartThemeColors colors;
        colors.clrTitle = clrTitle;
        colors.clrPlot = clrPlot;
        colors.clrSelection = clrSelection;
        colors.clrWallA = clrWallA;
        colors.clrWallB = clrWallB;
        return colors;
    };
    auto Opaque = [](COLORREF clr) { return CZaraColor(clr, 1.0); };
    const struct {
        const char* pszName;
        int nTheme;
        BOOL bLowColour;
        int nDark;  // 1: the dark column; 0: light and blue; -1: not in colour mode
    } cases[] = {
        {"light", Theme::ThemeLight, FALSE, 0},
        {"dark", Theme::ThemeDark, FALSE, 1},
        {"blue", Theme::ThemeBlue, FALSE, 0},
        {"dark in low colour", Theme::ThemeDark, TRUE, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case starts from the system's colours, and then the depth is set, and the theme is
        // applied last. In low colour the look must not write its palette, so the window colours
        // checked below are still the system's. Without the reload they could be mixed with those
        // of the blue theme from the case before.
        g_globalData.UpdateSysColors();
        g_globalData.m_nBitsPerPixel = c.bLowColour ? 8 : 32;
        UseTheme(c.nTheme);
        const CZaraGlobalData& g = g_globalData;
        DAROChartThemeColors colors = Prepared();
        m_vm->GetChartThemeColors(colors);
        EXPECT_EQ(clrSelection, colors.clrSelection) << "the selection is the chart's";
        // Outside colour mode the title, the plot area and both walls must still hold the prepared
        // markers.
        if (c.nDark < 0) {
            EXPECT_EQ(Opaque(g.m_clrWindow), colors.clrBackground);
            EXPECT_EQ(Opaque(g.m_clrWindowText), colors.clrForeground);
            EXPECT_EQ(clrTitle, colors.clrTitle);
            EXPECT_EQ(clrPlot, colors.clrPlot);
            EXPECT_EQ(clrWallA, colors.clrWallA);
            EXPECT_EQ(clrWallB, colors.clrWallB);
            // The opacity step tells the three branches apart by itself: 0.04 outside colour mode,
            // 0.2 in the dark theme and 0.08 in the light and blue ones.
            EXPECT_DOUBLE_EQ(0.04, colors.dblOpacityStep);
        } else if (c.nDark == 1) {
            const CZaraColor clrText = Opaque(CZaraDrawManager::DarkenColor(RGB(241, 241, 241), 0.4, FALSE));
            EXPECT_EQ(clrText, colors.clrTitle);
            EXPECT_EQ(Opaque(RGB(45, 45, 48)), colors.clrBackground);
            EXPECT_EQ(clrText, colors.clrForeground);
            EXPECT_EQ(Opaque(CZaraDrawManager::DarkenColor(g.m_clrBarLight, 0.2, FALSE)), colors.clrPlot);
            EXPECT_EQ(Opaque(g.m_clrBarLight), colors.clrWallA);
            EXPECT_EQ(Opaque(g.m_clrBarHilite), colors.clrWallB);
            EXPECT_DOUBLE_EQ(0.2, colors.dblOpacityStep);
        } else {
            EXPECT_EQ(Opaque(g.m_clrBarText), colors.clrTitle);
            EXPECT_EQ(Opaque(g.m_clrBarHilite), colors.clrBackground);
            EXPECT_EQ(Opaque(g.m_clrBarDkShadow), colors.clrForeground);
            EXPECT_EQ(Opaque(g.m_clrBarHilite), colors.clrPlot);
            EXPECT_EQ(clrWallA, colors.clrWallA);
            EXPECT_EQ(clrWallB, colors.clrWallB);
            EXPECT_DOUBLE_EQ(0.08, colors.dblOpacityStep);
        }
    }
}

// Gauges and switches take the accent pointer and the control face.
TEST_F(LookVS2012, GaugeAndSwitchColours)
{
    auto& vm = *m_vm;
    ZaraGaugeColors gauge;
    vm.GetGaugeColors(gauge);
    // The gauge's brushes hold library colours, so they are converted to COLORREF before the
    // comparison.
    EXPECT_EQ(RGB(0, 122, 204), (COLORREF)gauge.m_brPointer.GetColor());
    EXPECT_EQ(vm.m_clrAccentStrong, (COLORREF)gauge.m_brPointerOutline.GetColor());
    EXPECT_EQ(vm.m_clrControlFace, (COLORREF)gauge.m_brFill.GetColor());
    EXPECT_EQ(g_globalData.m_clrBarLight, (COLORREF)gauge.m_brCap.GetColor());
    ZaraLinearGaugeColors linear;
    vm.GetLinearGaugeColors(linear);
    EXPECT_EQ(g_globalData.m_clrBarText, (COLORREF)linear.m_brText.GetColor());
    // A light accent gets black "on" text.
    CZaraVisualManagerVS2012::s_clrAccent = RGB(250, 230, 120);
    // Writing the static accent does not touch a look that already exists. The update makes m_vm
    // rebuild its shades and its text rule from the new colour, and TearDown restores the default
    // accent.
    vm.OnUpdateSystemColors();
    ZaraKnobColors knob;
    vm.GetKnobColors(knob);
    EXPECT_EQ(RGB(250, 230, 120), (COLORREF)knob.m_brOnFill.GetColor());
    EXPECT_EQ(RGB(0, 0, 0), (COLORREF)knob.m_brOnLabel.GetColor());
}

// Planner captions and bars: the face, the accent for the selected day.
TEST_F(LookVS2012, Planner)
{
    auto& vm = *m_vm;
    COLORREF clrLine = 0;
    const std::vector<PixelCase> cases = {
        {"selected day header: the accent",
         [&](CDC* pDC) {
             // The two flags are stored in the look and read by the next header fill, so this call
             // has to come first. In these cases the first flag stands for today and the second
             // for the selected day. They stay stored until the next call changes them.
             vm.PreparePlannerBackground(FALSE, TRUE);
             vm.OnFillPlannerHeader(pDC, nullptr, CRect(0, 0, 40, 20), FALSE);
         },
         {{{20, 10}, RGB(0, 122, 204)}}},
        {"today's header in a week view: framed in the strong accent",
         [&](CDC* pDC) {
             vm.PreparePlannerBackground(TRUE, TRUE);
             vm.OnFillPlannerHeader(pDC, nullptr, CRect(0, 0, 40, 20), TRUE);
         },
         {{{0, 10}, vm.m_clrAccentStrong}, {{20, 10}, RGB(0, 122, 204)}}},
        {"time bar: the face",
         [&](CDC* pDC) {
             // The line colour is written through the pointer during the drawing and checked after
             // CheckCases has run the case.
             EXPECT_EQ(g_globalData.m_clrBarText, vm.OnFillPlannerTimeBar(pDC, nullptr, CRect(0, 0, 40, 20), &clrLine));
         },
         {{{20, 10}, g_globalData.m_clrBarFace}}},
        {"time line: the face over a shadow line",
         [&](CDC* pDC) { vm.OnFillPlannerTimeLine(pDC, nullptr, CRect(0, 0, 40, 20)); },
         {{{20, 10}, g_globalData.m_clrBarFace}, {{20, 19}, g_globalData.m_clrBarShadow}}},
    };
    CheckCases(cases);
    EXPECT_EQ(g_globalData.m_clrBarShadow, clrLine);
    EXPECT_EQ(RGB(0, 122, 204), vm.GetPlannerSelectionBorderColor(nullptr));
    EXPECT_EQ(g_globalData.m_clrBarShadow, vm.GetPlannerSeparatorColor(nullptr));
}

// Planner headers draw today's text without a highlight box; a month
// view's day captions end in a column of the selection colour.
TEST_F(LookVS2012, PlannerHeaderTextAndMonthCaptionBorder)
{
    auto& vm = *m_vm;
    static BOOL s_bMonth;
    const zara::LookPlannerTable* pSaved = &zara::LookPlanner();
    ScopedRestore restoreTable([pSaved] { zara::SetLookPlannerTable(pSaved); });
    zara::LookPlannerTable planner = *pSaved;
    planner.pfnIsViewKind = [](CZaraPlannerView*, zara::LookPlannerViewKind kind) -> BOOL {
        return kind == zara::PlannerViewMonth && s_bMonth;
    };
    zara::SetLookPlannerTable(&planner);
    // The header is drawn as today's, with a text colour that occurs nowhere else. That colour
    // must be present, the system's highlight must not, and the pixel near the corner must be
    // untouched, so the text was written without a box behind it.
    DibCanvas canvas(60, 20, kSentinel);
    vm.OnDrawPlannerHeader(&canvas.DC(), nullptr, CRect(0, 0, 60, 20), L"MMMM", 1, TRUE, RGB(200, 0, 0));
    const std::set<COLORREF> colors = look_test::ColorsIn(canvas, CRect(0, 0, 60, 20));
    EXPECT_EQ(1u, colors.count(RGB(200, 0, 0)));
    EXPECT_EQ(0u, colors.count(g_globalData.m_clrHilite));
    EXPECT_EQ(kSentinel, canvas.Pixel(1, 1));

    // The rectangle ends at column 40, so the border is column 39. Its rows 10 to 29 are extended
    // by two at both ends, which gives 8 to 31 and leaves 7 and 32 free. The neighbouring column
    // 38 shows that the line is one pixel wide.
    const CRect rect(10, 10, 40, 30);
    auto* pView = reinterpret_cast<CZaraPlannerView*>(&s_bMonth);
    const std::vector<PixelCase> cases = {
        {"month view: a column at the right edge, two pixels beyond top and bottom",
         [&](CDC* pDC) {
             // The kind of view is changed inside the drawings. The look asks the planner table
             // while it paints, so the same pointer can play both views in turn.
             s_bMonth = TRUE;
             vm.OnDrawPlannerDayCaptionBorder(pDC, pView, rect);
         },
         {{{39, 8}, vm.m_clrPlannerSelection},
          {{39, 31}, vm.m_clrPlannerSelection},
          {{39, 7}, kSentinel},
          {{39, 32}, kSentinel},
          {{38, 20}, kSentinel}}},
        {"other views: nothing",
         [&](CDC* pDC) {
             s_bMonth = FALSE;
             vm.OnDrawPlannerDayCaptionBorder(pDC, pView, rect);
         },
         {{{39, 20}, kSentinel}, {{10, 10}, kSentinel}}},
    };
    CheckCases(cases);
}

// Planner colours: appointments without a colour of their own on the bar
// highlight, framed in the accent; selections mixed with the shadow; the
// view's background; the two constants the planner reads.
TEST_F(LookVS2012, PlannerColours)
{
    auto& vm = *m_vm;
    static COLORREF s_clrOwn;
    static COLORREF s_clrViewBack;
    const zara::LookPlannerTable* pSaved = &zara::LookPlanner();
    ScopedRestore restoreTable([pSaved] { zara::SetLookPlannerTable(pSaved); });
    zara::LookPlannerTable planner = *pSaved;
    planner.pfnGetAppointmentBackColor = [](CZaraAppointment*) { return s_clrOwn; };
    planner.pfnGetPlannerColors = [](CZaraPlannerView*, zara::LookPlannerColors& colors) {
        colors.clrBackground = s_clrViewBack;
    };
    zara::SetLookPlannerTable(&planner);
    int nApp = 0;
    auto* pApp = reinterpret_cast<CZaraAppointment*>(&nApp);
    // For the planner 0xFF000000 means that there is no colour, where other parts of the look use
    // (COLORREF)-1. The two must not be mixed up.
    s_clrOwn = 0xFF000000;
    s_clrViewBack = 0xFF000000;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrHilite = g_globalData.m_clrBarHilite, clrFace = g_globalData.m_clrBarFace;
        // The text is the highlight mixed with the face, at 15 per cent in the light theme and 50
        // in the dark one. The same value is needed again below as the base of the selection
        // colour.
        const COLORREF clrText =
            CZaraDrawManager::MixColorsPercent(clrHilite, clrFace, nTheme == Theme::ThemeDark ? 50 : 15);
        EXPECT_EQ(clrHilite, vm.GetPlannerAppointmentBackColor(nullptr, pApp));
        EXPECT_EQ(clrText, vm.GetPlannerAppointmentTextColor(nullptr, pApp));
        // The fourth argument selects the plain shadow. Without it the shadow is mixed half and
        // half with a base colour, and the third argument decides whether that base is the
        // appointment's fill or its text.
        EXPECT_EQ(g_globalData.m_clrBarShadow, vm.GetPlannerSelectionColor(nullptr, pApp, FALSE, TRUE));
        EXPECT_EQ(CZaraDrawManager::MixColorsPercent(clrHilite, g_globalData.m_clrBarShadow, 50),
                  vm.GetPlannerSelectionColor(nullptr, pApp, FALSE, FALSE));
        EXPECT_EQ(CZaraDrawManager::MixColorsPercent(clrText, g_globalData.m_clrBarShadow, 50),
                  vm.GetPlannerSelectionColor(nullptr, pApp, TRUE, FALSE));
    }
    UseTheme(Theme::ThemeLight);
    // An appointment with its own colour: the 2003 look's shades of it.
    s_clrOwn = RGB(200, 100, 50);
    EXPECT_EQ(RGB(200, 100, 50), vm.GetPlannerAppointmentBackColor(nullptr, pApp));
    EXPECT_EQ(vm.DarkenPlannerColor(RGB(200, 100, 50)), vm.GetPlannerAppointmentTextColor(nullptr, pApp));
    // The shade is 85 per cent of the appointment's own colour: 200 becomes 170 and 100 becomes
    // 85. With a colour of its own the appointment no longer gets the shadow that was expected
    // above.
    EXPECT_EQ(ScaleColorPercent(RGB(200, 100, 50), 85), vm.GetPlannerSelectionColor(nullptr, pApp, FALSE, TRUE));
    s_clrOwn = 0xFF000000;

    COLORREF clrBack1 = 0, clrBack2 = 0, clrFrame1 = 0, clrFrame2 = 0, clrTextOut = 0;
    // The five results come back through pointers. The second argument decides the frames: with
    // TRUE the outer pair is the accent and black, and with FALSE the second frame colour is the
    // accent.
    vm.GetPlannerAppointmentColors(nullptr, TRUE, FALSE, 0, &clrBack1, &clrBack2, &clrFrame1, &clrFrame2, &clrTextOut);
    EXPECT_EQ(RGB(0, 122, 204), clrFrame1);
    EXPECT_EQ(RGB(0, 0, 0), clrFrame2);
    vm.GetPlannerAppointmentColors(nullptr, FALSE, FALSE, 0, &clrBack1, &clrBack2, &clrFrame1, &clrFrame2, &clrTextOut);
    EXPECT_EQ(RGB(0, 122, 204), clrFrame2);

    // Without a colour the view's background is the accent. Once the table reports one, it is
    // returned unchanged, and this still holds at 8 bits further down.
    EXPECT_EQ(RGB(0, 122, 204), vm.GetPlannerViewBackgroundColor(nullptr, nullptr));
    s_clrViewBack = RGB(10, 20, 30);
    EXPECT_EQ(RGB(10, 20, 30), vm.GetPlannerViewBackgroundColor(nullptr, nullptr));
    EXPECT_EQ(0xFF000000, vm.GetPlannerHourLineColor(nullptr, TRUE, TRUE));
    // The constant does not fit a positive BOOL, so the cast makes it negative. A caller has to
    // test the answer for being non-zero; a comparison with TRUE would fail.
    EXPECT_EQ((BOOL)0xCE76EB5C, vm.IsPlannerFullDayHeaderOwnerDraw());
    EXPECT_EQ(3, vm.IsPlannerHeaderOwnerDraw());
    // The planner control reads the same two answers under its own names.
    EXPECT_EQ(0xCE76EB5Cu, vm.GetPlannerDrawFlags());
    EXPECT_EQ(3, vm.GetPlannerRowExtraHeight());

    // Outside colour mode the four answers for the planner control drop to zero. A planner that
    // keeps them has to ask again after the display mode has changed.
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_EQ(RGB(10, 20, 30), vm.GetPlannerViewBackgroundColor(nullptr, nullptr));
    EXPECT_EQ(0xFF000000, vm.GetPlannerHourLineColor(nullptr, TRUE, TRUE));
    EXPECT_EQ(FALSE, vm.IsPlannerFullDayHeaderOwnerDraw());
    EXPECT_EQ(FALSE, vm.IsPlannerHeaderOwnerDraw());
    EXPECT_EQ(0u, vm.GetPlannerDrawFlags());
    EXPECT_EQ(0, vm.GetPlannerRowExtraHeight());
    g_globalData.m_nBitsPerPixel = 32;
}

// A planner control with an appointment colour of its own takes it for its
// time slots, schedule and month cells, which come with no appointment; an
// appointment's own colour still wins over the control's.
TEST_F(LookVS2012, APlannersOwnAppointmentColourFillsItsDayArea)
{
    auto& vm = *m_vm;
    static COLORREF s_clrPlanner;
    static COLORREF s_clrOwn;
    const zara::LookPlannerTable* pSaved = &zara::LookPlanner();
    ScopedRestore restoreTable([pSaved] { zara::SetLookPlannerTable(pSaved); });
    zara::LookPlannerTable planner = *pSaved;
    planner.pfnGetAppointmentBackColor = [](CZaraAppointment*) { return s_clrOwn; };
    planner.pfnGetPlannerColors = [](CZaraPlannerView*, zara::LookPlannerColors& colors) {
        colors.clrAppointment = s_clrPlanner;
    };
    zara::SetLookPlannerTable(&planner);
    UseTheme(Theme::ThemeLight);
    int nView = 0, nApp = 0;
    auto* pView = reinterpret_cast<CZaraPlannerView*>(&nView);
    auto* pApp = reinterpret_cast<CZaraAppointment*>(&nApp);
    const COLORREF clrHilite = g_globalData.m_clrBarHilite;
    // Slot and appointment are expected separately, because their rules differ. In the last case
    // the slot keeps the planner's colour RGB(200, 100, 50), while the appointment takes its own,
    // RGB(10, 200, 10). In the first case neither has a colour, and they fall back to two
    // different members.
    const struct {
        const char* name;
        COLORREF clrPlanner, clrOwn;
        COLORREF clrSlot;  // the time slot's fill
        COLORREF clrApp;   // the appointment's base colour
    } cases[] = {
        {"no colours: the bar highlight", 0xFF000000, 0xFF000000, clrHilite, vm.m_clrPlannerTodayCaption},
        {"the planner's colour", RGB(200, 100, 50), 0xFF000000, RGB(200, 100, 50), RGB(200, 100, 50)},
        {"the appointment's colour wins", RGB(200, 100, 50), RGB(10, 200, 10), RGB(200, 100, 50), RGB(10, 200, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_clrPlanner = c.clrPlanner;
        s_clrOwn = c.clrOwn;
        DibCanvas canvas(40, 20, kSentinel);
        // The stored flags are cleared first, so that the slot is not filled as part of today or
        // of a selected day.
        vm.PreparePlannerBackground(FALSE, FALSE);
        vm.OnFillPlannerTimeSlot(&canvas.DC(), pView, CRect(0, 0, 40, 20), TRUE);
        EXPECT_EQ(c.clrSlot, canvas.Pixel(20, 10));
        EXPECT_EQ(c.clrApp, vm.GetPlannerAppointmentColor(pView, pApp));
    }
}

// Planner drawing by view kind: working-hours strips, day and resource
// captions, the captions drawn as appointments.
TEST_F(LookVS2012, PlannerWorkingHoursCaptionsAndAppointments)
{
    auto& vm = *m_vm;
    // The kinds are bits, so a view can be of several kinds at once, as a schedule that is also a
    // day view. The cases use this to check which kind wins.
    static int s_nKinds;  // bits 1 << kind
    const zara::LookPlannerTable* pSaved = &zara::LookPlanner();
    ScopedRestore restoreTable([pSaved] { zara::SetLookPlannerTable(pSaved); });
    zara::LookPlannerTable planner = *pSaved;
    planner.pfnIsViewKind = [](CZaraPlannerView*, zara::LookPlannerViewKind kind) -> BOOL {
        return (s_nKinds & (1 << kind)) != 0;
    };
    // The view starts at column 10, just where the caption rectangle below starts. That makes the
    // caption the first one of the view, which gets the extra column in the face colour.
    planner.pfnViewRect = [](CZaraPlannerView*) { return CRect(10, 0, 70, 40); };
    zara::SetLookPlannerTable(&planner);
    const int kDay = 1 << zara::PlannerViewDay, kMonth = 1 << zara::PlannerViewMonth;
    const int kSchedule = 1 << zara::PlannerViewSchedule, kMulti = 1 << zara::PlannerViewMulti;
    const int kWeek = 1 << zara::PlannerViewWeek;
    auto* pView = reinterpret_cast<CZaraPlannerView*>(&s_nKinds);
    const COLORREF A = RGB(0, 122, 204), clrFace = g_globalData.m_clrBarFace;
    const CRect rect(10, 10, 50, 30);
    COLORREF clrResult = 0;
    auto kinds = [](int n) { s_nKinds = n; };
    // The strip for working hours is 3 pixels thick with the accent in its middle. In a rectangle
    // from (10, 10) to (50, 30) that is the rows 27 to 29 in a day view and the columns 47 to 49
    // in a schedule. The frame of today's resource caption goes one row beyond the rectangle on
    // both sides, to the rows 9 and 30.
    const std::vector<PixelCase> cases = {
        {"working hours of a day view: a strip at the bottom, its line in the accent",
         [&](CDC* pDC) {
             kinds(kDay);
             vm.OnFillPlannerWorkingHours(pDC, pView, rect);
         },
         {{{30, 27}, vm.m_clrAccentSoft}, {{30, 28}, A}, {{30, 29}, vm.m_clrAccentSoft}, {{30, 26}, kSentinel}}},
        {"working hours of a schedule: a strip at the right",
         [&](CDC* pDC) {
             // Both kinds are set, and the strip stands at the right edge, so the schedule is
             // tested before the day view.
             kinds(kSchedule | kDay);
             vm.OnFillPlannerWorkingHours(pDC, pView, rect);
         },
         {{{47, 20}, vm.m_clrAccentSoft}, {{48, 20}, A}, {{46, 20}, kSentinel}}},
        {"day caption of a month view: the face",
         [&](CDC* pDC) {
             kinds(kMonth);
             vm.OnFillPlannerDayCaption(pDC, pView, rect);
         },
         {{{30, 20}, clrFace}, {{10, 20}, clrFace}}},
        {"first day caption of a day view: the separator colour, a face column at the view's edge",
         [&](CDC* pDC) {
             kinds(kDay);
             vm.OnFillPlannerDayCaption(pDC, pView, rect);
         },
         {{{30, 20}, g_globalData.m_clrBarShadow}, {{10, 20}, clrFace}, {{11, 20}, g_globalData.m_clrBarShadow}}},
        {"first day caption of a multi-resource view: the column starts a pixel lower",
         [&](CDC* pDC) {
             kinds(kDay | kMulti);
             vm.OnFillPlannerDayCaption(pDC, pView, rect);
         },
         {{{10, 10}, g_globalData.m_clrBarShadow}, {{10, 11}, clrFace}}},
        {"filled resource caption: the accent, a pixel in from the left",
         [&](CDC* pDC) {
             kinds(kDay);
             vm.OnFillPlannerResourceCaption(pDC, pView, rect, FALSE, TRUE);
         },
         {{{10, 20}, kSentinel}, {{11, 20}, A}}},
        {"today's resource caption: framed in the strong accent, a pixel above and below",
         [&](CDC* pDC) {
             kinds(kDay);
             vm.OnFillPlannerResourceCaption(pDC, pView, rect, TRUE, FALSE);
         },
         {{{10, 20}, vm.m_clrAccentStrong}, {{30, 9}, vm.m_clrAccentStrong}, {{30, 30}, vm.m_clrAccentStrong},
          {{30, 20}, kSentinel}}},
        {"another day's resource caption while a today flag is stored: no frame",
         [&](CDC* pDC) {
             kinds(kDay);
             // The stored flag says today while the argument of the caption call says another day.
             // No frame may appear, so the argument decides. The flags are cleared afterwards,
             // because the later cases use the same look.
             vm.PreparePlannerBackground(TRUE, FALSE);
             vm.OnFillPlannerResourceCaption(pDC, pView, rect, FALSE, FALSE);
             vm.PreparePlannerBackground(FALSE, FALSE);
         },
         {{{10, 20}, kSentinel}, {{30, 9}, kSentinel}, {{30, 30}, kSentinel}}},
        {"another day's resource caption: no frame",
         [&](CDC* pDC) {
             kinds(kDay);
             vm.OnFillPlannerResourceCaption(pDC, pView, rect, FALSE, FALSE);
         },
         {{{10, 20}, kSentinel}, {{30, 9}, kSentinel}, {{30, 30}, kSentinel}}},
        {"today's caption in a week view: the accent framed in the strong accent, white text",
         [&](CDC* pDC) {
             kinds(kWeek);
             clrResult = vm.OnDrawPlannerAppointment(pDC, pView, rect, TRUE, FALSE, FALSE, FALSE);
             EXPECT_EQ(RGB(255, 255, 255), clrResult);
         },
         {{{30, 20}, A}, {{10, 20}, vm.m_clrAccentStrong}, {{30, 29}, vm.m_clrAccentStrong}}},
        {"another day's caption in a week view: the face, a pixel shorter",
         [&](CDC* pDC) {
             kinds(kWeek);
             EXPECT_EQ(g_globalData.m_clrBarText, vm.OnDrawPlannerAppointment(pDC, pView, rect, FALSE, FALSE));
         },
         {{{30, 28}, clrFace}, {{30, 29}, kSentinel}, {{10, 20}, clrFace}}},
        {"a day caption of a day view: the face, a pixel in from the left",
         [&](CDC* pDC) {
             kinds(kDay);
             vm.OnDrawPlannerAppointment(pDC, pView, rect, FALSE, FALSE);
         },
         {{{10, 20}, kSentinel}, {{11, 20}, clrFace}, {{30, 29}, clrFace}}},
        {"a month view inside the planner's context: nothing",
         [&](CDC* pDC) {
             kinds(kMonth);
             int nContext = 0;
             // A context that is not null keeps a month view from drawing its caption here, though
             // the text colour is still returned. The pointer refers to a local variable and has
             // to be taken back before the drawing ends, as the look lives longer than that
             // variable.
             vm.SetPlannerContext(&nContext);
             EXPECT_EQ(g_globalData.m_clrBarText, vm.OnDrawPlannerAppointment(pDC, pView, rect, TRUE, FALSE));
             vm.SetPlannerContext(nullptr);
         },
         {{{30, 20}, kSentinel}}},
    };
    CheckCases(cases);
}

// A closed combo box painted as one item, its text inset; list controls'
// marked column; the date-time drop button by state.
TEST_F(LookVS2012, ComboBoxListControlAndDateTimeButton)
{
    auto& vm = *m_vm;
    static CWnd* s_pCombo = nullptr;
    const zara::LookControlsTable* pSaved = &zara::LookControls();
    zara::LookControlsTable controls = *pSaved;
    controls.pfnComboBoxWnd = [](CZaraComboBox*) { return s_pCombo; };
    zara::SetLookControlsTable(&controls);
    auto* pCombo = reinterpret_cast<CZaraComboBox*>(&s_pCombo);
    {
        DibCanvas canvas(80, 20, kSentinel);
        // Without a window there is no text to paint, so the look declines with FALSE and leaves
        // the canvas alone. The caller then has to paint the combo box itself.
        s_pCombo = nullptr;
        EXPECT_FALSE(vm.IsComboBoxOwnerDraw(&canvas.DC(), pCombo));
        EXPECT_EQ(kSentinel, canvas.Pixel(10, 10));
    }
    CWnd wndCombo;
    // A real drop-down list is needed, because its text, selection and enabled state are what the
    // look paints. It is a popup that is not shown, and the one string is selected so that there
    // is a text to draw.
    ASSERT_TRUE(wndCombo.CreateEx(0, L"COMBOBOX", L"", WS_POPUP | CBS_DROPDOWNLIST, CRect(0, 0, 80, 20), nullptr, 0));
    wndCombo.SendMessage(CB_ADDSTRING, 0, (LPARAM)L"MMMMMM");
    wndCombo.SendMessage(CB_SETCURSEL, 0, 0);
    s_pCombo = &wndCombo;
    CRect rectClient;
    wndCombo.GetClientRect(rectClient);
    for (BOOL bEnabled : {TRUE, FALSE}) {
        SCOPED_TRACE(bEnabled);
        wndCombo.EnableWindow(bEnabled);
        // The canvas takes the size of the client area, which the system decides for a combo box
        // and which need not be 80 by 20.
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), kSentinel);
        EXPECT_TRUE(vm.IsComboBoxOwnerDraw(&canvas.DC(), pCombo));
        const COLORREF clrText = bEnabled ? g_globalData.m_clrBarText : vm.m_clrTextDisabled;
        EXPECT_EQ(vm.m_clrControlFace, canvas.Pixel(1, 1));
        EXPECT_EQ(vm.m_clrControlFace, canvas.Pixel(rectClient.right - 1, rectClient.bottom / 2));
        // The text starts 4 pixels in.
        EXPECT_GT(look_test::CountColor(canvas, CRect(4, 0, rectClient.right, rectClient.bottom), clrText), 0);
        // The first four columns must hold no pixel in the text colour, while at least one is
        // needed to the right of them. Together the two checks fix where the text begins without
        // depending on the font.
        EXPECT_EQ(0, look_test::CountColor(canvas, CRect(0, 0, 4, rectClient.bottom), clrText));
    }
    wndCombo.DestroyWindow();
    zara::SetLookControlsTable(pSaved);

    UseTheme(Theme::ThemeDark);
    EXPECT_EQ(g_globalData.m_clrBarLight, vm.GetListCtrlShadedColor(nullptr));
    UseTheme(Theme::ThemeLight);
    // Outside the dark theme the marked column is the control face with each channel at 97 per
    // cent. The dark theme uses an existing palette colour instead.
    EXPECT_EQ(CZaraDrawManager::AdjustColorChannels(vm.m_clrControlFace, 0.97, 0.97, 0.97),
              vm.GetListCtrlShadedColor(nullptr));

    const CRect rect(0, 0, 20, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        // The flags are combined to show which wins. A pressed button is also hot and gets the
        // pressed colour; a disabled one has both flags set and still shows the control face. The
        // corner pixel is probed because the arrow is in the middle.
        const std::vector<PixelCase> cases = {
            {"idle: the control face", [&](CDC* pDC) { vm.OnDrawDateTimeDropButton(pDC, rect, FALSE, FALSE, FALSE, nullptr); },
             {{{1, 1}, vm.m_clrControlFace}}},
            {"hot: the soft accent", [&](CDC* pDC) { vm.OnDrawDateTimeDropButton(pDC, rect, FALSE, FALSE, TRUE, nullptr); },
             {{{1, 1}, vm.m_clrAccentSoft}}},
            {"pressed: the pressed highlight",
             [&](CDC* pDC) { vm.OnDrawDateTimeDropButton(pDC, rect, FALSE, TRUE, TRUE, nullptr); },
             {{{1, 1}, vm.m_clrHighlightDn}}},
            {"disabled: the control face",
             [&](CDC* pDC) { vm.OnDrawDateTimeDropButton(pDC, rect, TRUE, TRUE, TRUE, nullptr); },
             {{{1, 1}, vm.m_clrControlFace}}},
        };
        CheckCases(cases, CSize(20, 20));
        DibCanvas canvas(20, 20, kSentinel);
        vm.OnDrawDateTimeDropButton(&canvas.DC(), rect, TRUE, FALSE, FALSE, nullptr);
        // The control face is left out of the count, so the colour found most often is that of the
        // disabled arrow.
        EXPECT_EQ(RGB(192, 192, 192), flat_look_test::DominantColor(canvas, rect, vm.m_clrControlFace));
    }
    // The blue theme leaves a hot button to the XP look.
    UseTheme(Theme::ThemeBlue);
    DibCanvas canvas(20, 20, kSentinel);
    vm.OnDrawDateTimeDropButton(&canvas.DC(), rect, FALSE, FALSE, TRUE, nullptr);
    EXPECT_NE(vm.m_clrAccentSoft, canvas.Pixel(1, 1));
}

// The themed progress chunk in the look's style; a popup window's caption
// with its grip dots; info tip colours; the text pane's colours.
TEST_F(LookVS2012, ThemedProgressPopupCaptionInfoTipsAndTextPane)
{
    auto& vm = *m_vm;
    static BOOL s_bStyle;
    static zara::LookPopupCaption s_caption;
    const zara::LookControlsTable* pSavedControls = &zara::LookControls();
    zara::LookControlsTable controls = *pSavedControls;
    controls.pfnIsProgressLibraryStyle = [](CZaraProgressCtrl*) { return s_bStyle; };
    zara::SetLookControlsTable(&controls);
    const zara::LookDialogsTable* pSavedDialogs = &zara::LookDialogs();
    zara::LookDialogsTable dialogs = *pSavedDialogs;
    dialogs.pfnGetPopupCaption = [](CZaraPopupWindow*, zara::LookPopupCaption& caption) { caption = s_caption; };
    zara::SetLookDialogsTable(&dialogs);
    // One variable supplies the address for both objects. The look is given nothing but pointers,
    // and both table entries ignore them.
    int nObject = 0;
    auto* pProgress = reinterpret_cast<CZaraProgressCtrl*>(&nObject);
    auto* pPopup = reinterpret_cast<CZaraPopupWindow*>(&nObject);
    const CRect rectBar(0, 0, 80, 20), rectChunk(0, 0, 40, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF A = RGB(0, 122, 204);
        // Dots and progress chunks use the accent and its soft shade the opposite way round: in
        // the dark theme the dots are soft and the chunk is the plain accent, and in the light
        // theme it is the other way about.
        const COLORREF clrDot = nTheme == Theme::ThemeDark ? vm.m_clrAccentSoft : A;
        const COLORREF clrBack = look_test::BrushColor(vm.m_brDialogBackground);
        // The seven dots are 10 pixels apart, from column 12 to column 72, so column 47 falls
        // between two of them. In the last case the caption starts at column 10 and its tail adds
        // 5 pixels on the left. Column 5 is therefore filled and column 4 is not.
        const std::vector<PixelCase> cases = {
            {"themed chunk of a control in the look's style",
             [&](CDC* pDC) {
                 s_bStyle = TRUE;
                 vm.OnDrawProgressThemed(pDC, pProgress, rectBar, rectChunk);
             },
             {{{20, 10}, nTheme == Theme::ThemeDark ? A : vm.m_clrAccentSoft}, {{60, 10}, kSentinel}}},
            {"an empty chunk: nothing",
             [&](CDC* pDC) {
                 s_bStyle = TRUE;
                 vm.OnDrawProgressThemed(pDC, pProgress, rectBar, CRect(0, 0, 0, 20));
             },
             {{{0, 10}, kSentinel}}},
            {"popup caption with its grip: seven dots round the centre",
             [&](CDC* pDC) {
                 s_caption = zara::LookPopupCaption();
                 vm.OnDrawPopupWindowCaption(pDC, CRect(0, 0, 80, 10), pPopup);
             },
             {{{42, 5}, clrDot}, {{12, 5}, clrDot}, {{72, 5}, clrDot}, {{47, 5}, clrBack}, {{2, 5}, clrBack}}},
            {"popup caption without its grip, its tail on the left",
             [&](CDC* pDC) {
                 s_caption = zara::LookPopupCaption();
                 s_caption.bCaptionColored = FALSE;
                 s_caption.nStyle = 1;
                 s_caption.nCaptionSize = 5;
                 vm.OnDrawPopupWindowCaption(pDC, CRect(10, 0, 80, 10), pPopup);
             },
             {{{42, 5}, clrBack}, {{5, 5}, clrBack}, {{4, 5}, kSentinel}}},
        };
        CheckCases(cases);

        // Asked as every info box asks the current look.
        CZaraVisualManager& look = vm;
        // The colours go in and come out by reference. 0xFF000000 asks the look for its own
        // colour, and another value is the caller's choice and is kept, as the link colour shows.
        // For the second call the link is set to the unset value too.
        COLORREF clrFill = 0xFF000000, clrText = 0xFF000000, clrBorder = 0xFF000000, clrLink = RGB(1, 2, 3);
        look.GetInfoBoxColors(nullptr, clrFill, clrText, clrBorder, clrLink);
        const BOOL bDark = nTheme == Theme::ThemeDark;
        EXPECT_EQ(bDark ? vm.m_clrControlFace : RGB(252, 245, 195), clrFill);
        EXPECT_EQ(bDark ? vm.MenuSeparatorColor() : RGB(220, 220, 220), clrBorder);
        EXPECT_EQ(g_globalData.m_clrBarText, clrText);
        EXPECT_EQ(RGB(1, 2, 3), clrLink);  // set by the caller: kept
        clrLink = 0xFF000000;
        look.GetInfoBoxColors(nullptr, clrFill, clrText, clrBorder, clrLink);
        EXPECT_EQ(bDark ? vm.m_clrAccentStrong : g_globalData.m_clrLinkText, clrLink);
        // Outside colour mode the base look's defaults.
        {
            // The depth is lowered for this block alone and goes back at its end, so the text pane
            // checks that follow run in colour mode again.
            ScopedValue<int> lowColour(g_globalData.m_nBitsPerPixel, 8);
            COLORREF tip[4] = {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
            look.GetInfoBoxColors(nullptr, tip[0], tip[1], tip[2], tip[3]);
            EXPECT_EQ(RGB(252, 248, 182), tip[0]);
            EXPECT_EQ(RGB(0, 0, 0), tip[1]);
            EXPECT_EQ(RGB(220, 220, 220), tip[2]);
            EXPECT_EQ(g_globalData.m_clrLinkText, tip[3]);
        }

        EXPECT_EQ(bDark ? vm.m_clrControlFace : g_globalData.m_clrBarFace, vm.GetTextPaneAltBackColor(nullptr));
        EXPECT_EQ(bDark ? vm.m_clrControlFace : RGB(255, 255, 255),
                  look_test::BrushColor(*vm.GetTextPaneBackgroundBrush(nullptr)));
        EXPECT_EQ(bDark ? RGB(200, 200, 200) : g_globalData.m_clrBarText, vm.GetTextPaneTextColor(nullptr));
        EXPECT_EQ(vm.m_clrControlFace, vm.GetTextPaneFaceColor(nullptr));
        EXPECT_EQ(vm.m_clrAccentStrong, vm.GetTextPaneAccentColor(nullptr));
        EXPECT_EQ(g_globalData.m_clrBarDkShadow, vm.GetTextPaneLineColor(nullptr));
        EXPECT_EQ(vm.m_clrHighlightDn, vm.GetHighlightFillColor(TRUE));
        EXPECT_EQ(vm.m_clrHighlight, vm.GetHighlightFillColor(FALSE));
    }
    UseTheme(Theme::ThemeBlue);
    EXPECT_EQ((COLORREF)-1, vm.GetTextPaneAccentColor(nullptr));
    // A control outside the look's style: the base's chunk, not the accent.
    s_bStyle = FALSE;
    UseTheme(Theme::ThemeLight);
    DibCanvas canvas(80, 20, kSentinel);
    vm.OnDrawProgressThemed(&canvas.DC(), pProgress, rectBar, rectChunk);
    // Two checks are needed. The first rules out the look's own chunk, and the second rules out
    // that nothing was drawn at all.
    EXPECT_NE(vm.m_clrAccentSoft, canvas.Pixel(20, 10));
    EXPECT_NE(kSentinel, canvas.Pixel(20, 10));
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_EQ((COLORREF)-1, vm.GetTextPaneFaceColor(nullptr));
    EXPECT_EQ(RGB(128, 128, 128), vm.GetTextPaneLineColor(nullptr));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), vm.GetTextPaneTextColor(nullptr));
    g_globalData.m_nBitsPerPixel = 32;
    zara::SetLookControlsTable(pSavedControls);
    zara::SetLookDialogsTable(pSavedDialogs);
}

// The grid filter bar's twelve colours per theme, from the default base
// colour or one of the caller's; entry 4 is the caller's.
TEST_F(LookVS2012, GridFilterBarColours)
{
    auto& vm = *m_vm;
    // A marker for entry 4. The look must hand it back unchanged, since that entry belongs to the
    // caller.
    const COLORREF A = RGB(0, 122, 204), clrKept = RGB(1, 2, 3);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const BOOL bDark = nTheme == Theme::ThemeDark;
        const CZaraGlobalData& g = g_globalData;
        // Entry 1 and the default for entry 2 both start from this blend of the bar face and the
        // highlight, so it is worked out once.
        const COLORREF clrBlend = CZaraDrawManager::BlendColorsHls(g.m_clrBarFace, g.m_clrBarHilite, 1.0, 1, 1);
        // The value 0xFF000000 asks for the default base colour, and the second value is a base
        // chosen by the caller. In the dark theme the base makes no difference to the expected
        // colours.
        for (COLORREF clrBase : {(COLORREF)0xFF000000, RGB(200, 60, 60)}) {
            SCOPED_TRACE(clrBase);
            const BOOL bDefault = clrBase == 0xFF000000;
            ZaraGridFilterBarColors colors;
            colors.clr[4] = clrKept;
            vm.GetGridFilterBarColors(nullptr, colors, clrBase);
            // The dark theme takes the bar light colour whatever the base is. Elsewhere it is the
            // blend darkened by 5 per cent for the default base, or the caller's colour raised to
            // a lightness of 0.9.
            const COLORREF clr2 = bDark      ? g.m_clrBarLight
                                  : bDefault ? CZaraDrawManager::DarkenColor(clrBlend, 0.05, FALSE)
                                             : CZaraDrawManager::ColorWithLightness(clrBase, 0.9);
            // The entries stand in the order of the look's array. Entries 6 and 7 derive from
            // entry 2 outside the dark theme: both are 85 per cent of it for a caller's base, but
            // entry 7 is 95 per cent for the default one.
            const COLORREF expected[12] = {g.m_clrBarLight,
                                           clrBlend,
                                           clr2,
                                           A,
                                           clrKept,
                                           vm.m_clrAccentSoft,
                                           bDark ? vm.MenuSeparatorColor() : ScaleColorPercent(clr2, 85),
                                           bDark ? vm.MenuSeparatorColor() : ScaleColorPercent(clr2, bDefault ? 95 : 85),
                                           g.m_clrBarDkShadow,
                                           vm.m_clrMenuShadowBase,
                                           vm.m_clrAccentMedium,
                                           A};
            for (int i = 0; i < 12; i++)
                EXPECT_EQ(expected[i], colors.clr[i]) << "entry " << i;
        }
    }
    // The blue theme: the 2003 look's shades of the window colour.
    UseTheme(Theme::ThemeBlue);
    ZaraGridFilterBarColors colors;
    vm.GetGridFilterBarColors(nullptr, colors, 0xFF000000);
    EXPECT_EQ(ScaleColorPercent(g_globalData.m_clrWindow, 85), colors.clr[0]);
}

namespace look_vs2012_test {

// A grid pointer stands for the window the grid table answers for it.
struct FilterBarOwner {
    CWnd* pWnd = nullptr;
    // The grid pointer is this object's own address under another type. The table entry below
    // casts it back, so the two casts must stay a pair, and the pointer must not be used as a
    // grid.
    CZaraGridCtrl* Grid() { return reinterpret_cast<CZaraGridCtrl*>(this); }
};

zara::LookGridTable FilterBarOwnerTable()
{
    // All other entries keep their defaults. The window behind the grid is the one thing the
    // filter bar's colours need to know.
    zara::LookGridTable t;
    t.pfnGridWnd = [](CZaraGridCtrl* p) { return reinterpret_cast<FilterBarOwner*>(p)->pWnd; };
    return t;
}

}  // namespace look_vs2012_test

// The look's own filter-bar colours go to a grid without a window or with
// the visual-manager style; a plain grid window gets the 2003 shades.
TEST_F(LookVS2012, GridFilterBarColoursFollowTheOwner)
{
    using look_vs2012_test::FilterBarOwner;
    look_test::SwappedTable<zara::LookGridTable, zara::SetLookGridTable, zara::LookGrid> swapped(
        look_vs2012_test::FilterBarOwnerTable());
    auto& vm = *m_vm;
    // The first window is never created. Its style flag is turned off below, so it gets the look's
    // own colours for want of a window handle and not because of the style.
    StandInWnd unmade("CZaraGridCtrl"), styled("CZaraGridCtrl"), plain("CZaraGridCtrl");
    for (StandInWnd* pWnd : {&styled, &plain})
        ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 40, 20), nullptr, 0));
    styled.SetVisualManagerStyle(TRUE);
    unmade.SetVisualManagerStyle(FALSE);
    FilterBarOwner noWindow, unmadeWindow{&unmade}, styledWindow{&styled}, plainWindow{&plain};
    const struct {
        const char* name;
        CZaraGridCtrl* pGrid;
        BOOL bOwn;
    } cases[] = {
        {"no grid", nullptr, TRUE},
        {"grid the table gives no window", noWindow.Grid(), TRUE},
        {"grid whose window is not made", unmadeWindow.Grid(), TRUE},
        {"grid window with the style", styledWindow.Grid(), TRUE},
        {"grid window without the style", plainWindow.Grid(), FALSE},
    };
    const COLORREF clrBase = RGB(200, 60, 60);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        ZaraGridFilterBarColors own, shades;
        // Both references are drawn up without a grid, first by this look and then by the 2003
        // look through a qualified call. They must differ at entry 0, or the cases could not show
        // which set was used.
        const COLORREF clrOwn = vm.GetGridFilterBarColors(nullptr, own, clrBase);
        const COLORREF clrShades = vm.CZaraVisualManager2003::GetGridFilterBarColors(nullptr, shades, clrBase);
        ASSERT_NE(own.clr[0], shades.clr[0]);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const ZaraGridFilterBarColors& expected = c.bOwn ? own : shades;
            ZaraGridFilterBarColors colors;
            // The return value is compared along with the twelve entries, since it too comes from
            // the branch that was taken.
            EXPECT_EQ(c.bOwn ? clrOwn : clrShades, vm.GetGridFilterBarColors(c.pGrid, colors, clrBase));
            for (int i = 0; i < 12; i++)
                EXPECT_EQ(expected.clr[i], colors.clr[i]) << "entry " << i;
        }
    }
    // The windows that were made are destroyed here; the third has no handle to destroy.
    for (StandInWnd* pWnd : {&styled, &plain})
        pWnd->DestroyWindow();
}

namespace {

// Rows of a canvas that hold a pixel of the colour, with how many each holds.
std::vector<int> RowsOfColour(const DibCanvas& canvas, const CRect& rect, COLORREF clr)
{
    // Rows without a match are left out, so the first element belongs to the topmost row that
    // holds the colour and the last to the lowest. The test compares these two to see which way an
    // arrow points.
    std::vector<int> rows;
    for (int y = rect.top; y < rect.bottom; ++y) {
        int n = 0;
        for (int x = rect.left; x < rect.right; ++x)
            n += DibCanvas::Near(clr, canvas.Pixel(x, y), 6) ? 1 : 0;
        if (n > 0)
            rows.push_back(n);
    }
    return rows;
}

}  // namespace

// The round expand button a button control draws: a flat circle filled and
// outlined by state, with a down arrow (collapsed) or an up arrow (expanded)
// whose glyph colour follows the fill.
TEST_F(LookVS2012, DialogExpandButton)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 24, 24);
    struct Case {
        const char* name;
        BOOL bHighlighted, bPressed, bEnabled;
        COLORREF clrFill, clrOutline;
    };
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrIdle = nTheme == Theme::ThemeDark ? g_globalData.m_clrBarFace : RGB(255, 255, 255);
        const COLORREF clrHotOutline = nTheme == Theme::ThemeBlue ? vm.m_clrMenuItemBorder : vm.m_clrHighlightDn;
        // The flags overlap on purpose. The pressed button is highlighted too, and the disabled
        // one has both mouse flags set, so the table fixes the order of precedence: disabled, then
        // pressed, then hot.
        const Case cases[] = {
            {"idle: white (the face in the dark theme) in the dark shadow", FALSE, FALSE, TRUE, clrIdle,
             g_globalData.m_clrBarDkShadow},
            {"hot: the highlight in the hot outline", TRUE, FALSE, TRUE, vm.m_clrHighlight, clrHotOutline},
            {"pressed: the pressed highlight, plain outline", TRUE, TRUE, TRUE, vm.m_clrHighlightDn,
             g_globalData.m_clrBarDkShadow},
            {"disabled: the face, shadow outline, whatever the mouse does", TRUE, TRUE, FALSE,
             g_globalData.m_clrBarFace, g_globalData.m_clrBarShadow},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (BOOL bExpanded : {FALSE, TRUE}) {
                DibCanvas canvas(24, 24, kSentinel);
                vm.OnDrawCommandLinkImage(&canvas.DC(), rect, bExpanded, c.bHighlighted, c.bPressed, c.bEnabled);
                // The probes follow the shape of the circle in a square of 24. Column 0 at half
                // the height and row 23 at half the width are on the outline, column 3 is inside,
                // and the corners lie outside and stay untouched. The colours may be off by 6,
                // since the circle's edge is not an exact row of pixels.
                EXPECT_TRUE(DibCanvas::Near(c.clrFill, canvas.Pixel(3, 12), 6)) << std::hex << canvas.Pixel(3, 12);
                EXPECT_TRUE(DibCanvas::Near(c.clrOutline, canvas.Pixel(0, 12), 6)) << std::hex << canvas.Pixel(0, 12);
                EXPECT_TRUE(DibCanvas::Near(c.clrOutline, canvas.Pixel(12, 23), 6));
                EXPECT_EQ(kSentinel, canvas.Pixel(0, 0));
                EXPECT_EQ(kSentinel, canvas.Pixel(23, 23));

                // The arrow, in the glyph colour for the fill: its widest
                // row at the top when it points down, at the bottom when up.
                const int nState = MenuGlyphSet::StateForColor(c.clrFill, TRUE);
                const COLORREF clrGlyphs[] = {RGB(113, 113, 113), vm.m_clrGlyphGray,  RGB(192, 192, 192),
                                              RGB(255, 255, 255), RGB(72, 72, 72), CZaraVisualManagerVS2012::s_clrAccent};
                ASSERT_TRUE(nState >= 0 && nState < 6);
                const COLORREF clrGlyph = clrGlyphs[nState];
                // The search is limited to the columns and rows 5 to 18, clear of the outline. A
                // pixel of the outline in a similar colour would otherwise be counted as part of
                // the arrow.
                const std::vector<int> rows = RowsOfColour(canvas, CRect(5, 5, 19, 19), clrGlyph);
                // With fewer than two rows the first and the last would be the same one, and the
                // comparison of their widths would say nothing about the direction.
                ASSERT_GE(rows.size(), 2u) << std::hex << clrGlyph;
                if (bExpanded)
                    EXPECT_LT(rows.front(), rows.back());
                else
                    EXPECT_GT(rows.front(), rows.back());
            }
        }
    }

    // Outside colour mode the base look's drawing, unchanged.
    g_globalData.m_nBitsPerPixel = 8;
    // Both drawings use the same arguments at 8 bits, one through the look and one through the
    // base class. The flat circle would have filled the pixel checked last, so that pixel shows
    // that it was not drawn.
    DibCanvas drawn(24, 24, kSentinel), base(24, 24, kSentinel);
    vm.OnDrawCommandLinkImage(&drawn.DC(), rect, TRUE, TRUE, FALSE, TRUE);
    vm.CZaraVisualManager::OnDrawCommandLinkImage(&base.DC(), rect, TRUE, TRUE, FALSE, TRUE);
    g_globalData.m_nBitsPerPixel = 32;
    EXPECT_EQ(0, look_test::CountDifferent(drawn, base));
    EXPECT_EQ(kSentinel, drawn.Pixel(3, 12));
}

// The blue theme's own greys: a docked toolbar's frame in the non-client
// area, one pixel in from each side, and the customize button's idle fill.
TEST_F(LookVS2012, BlueThemeToolbarFrameAndCustomizeButton)
{
    auto& vm = *m_vm;
    StandInWnd toolBar("CZaraToolBar"), dockBar("CZaraDockBar");
    ASSERT_TRUE(toolBar.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 40, 20), nullptr, 0));
    TestBar bar;
    bar.pWnd = &toolBar;
    bar.dwStyle = CBRS_ALIGN_TOP;
    static CWnd* s_pDockBar = nullptr;
    // A parent dock bar that is not null is what makes the toolbar a docked one. The entry is
    // cleared at the end of the test, before the dock bar object goes away.
    s_pDockBar = &dockBar;
    m_dockingTable.pfnParentDockBar = [](CZaraBaseControlBar*) { return s_pDockBar; };
    // Makes the class name known as a kind of toolbar button before a button of that name is
    // created on the next line.
    looks_test::StandInClass("CCustomizeButton", CRuntimeClass::FromName("CZaraToolbarButton"));
    looks_test::TestButton customize("CCustomizeButton"), plain;
    customize.m_pParentWnd = plain.m_pParentWnd = &toolBar;
    const CRect rect(0, 0, 40, 20);
    // The two greys differ by a single step of green, 225 against 224. The checks compare exactly,
    // so a mix-up of the two is caught even though it could not be seen on a screen.
    const COLORREF clrFrame = RGB(220, 225, 236), clrCustomize = RGB(220, 224, 236);

    for (int nTheme : {Theme::ThemeBlue, Theme::ThemeLight}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const BOOL bBlue = nTheme == Theme::ThemeBlue;
        DibCanvas nc(40, 20, kSentinel), client(40, 20, kSentinel);
        // The last argument marks the non-client area. The same bar is filled once with it and
        // once without, and the frame may appear in the first picture only.
        vm.OnFillBarBackground(&nc.DC(), bar.Bar(), rect, rect, TRUE);
        vm.OnFillBarBackground(&client.DC(), bar.Bar(), rect, rect, FALSE);
        // The canvas is 40 wide, so the columns 1 and 38 are one pixel in from the left and the
        // right. At the top and bottom the frame lies on the outer rows, 0 and 19. Column 0 and
        // the middle are checked after the loop and must not have the frame's colour.
        for (const CPoint pt : {CPoint(1, 10), CPoint(38, 10), CPoint(20, 0), CPoint(20, 19)}) {
            EXPECT_EQ(bBlue, nc.Pixel(pt.x, pt.y) == clrFrame) << pt.x << "," << pt.y;
            EXPECT_NE(clrFrame, client.Pixel(pt.x, pt.y));
        }
        EXPECT_NE(clrFrame, nc.Pixel(0, 10));
        EXPECT_NE(clrFrame, nc.Pixel(20, 10));

        DibCanvas idle(40, 20, kSentinel), other(40, 20, kSentinel), hot(40, 20, kSentinel);
        vm.OnFillButtonInterior(&idle.DC(), customize.Button(), rect, CZaraVisualManager::BtnStateRegular);
        vm.OnFillButtonInterior(&other.DC(), plain.Button(), rect, CZaraVisualManager::BtnStateRegular);
        vm.OnFillButtonInterior(&hot.DC(), customize.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
        EXPECT_EQ(bBlue ? clrCustomize : kSentinel, idle.Pixel(20, 10));
        EXPECT_EQ(bBlue ? clrCustomize : kSentinel, idle.Pixel(0, 0));
        EXPECT_EQ(kSentinel, other.Pixel(20, 10));
        // The fill belongs to the idle state. A hot customize button has to show another colour,
        // so the rule must not be applied before the state is looked at.
        EXPECT_NE(clrCustomize, hot.Pixel(20, 10));
    }
    m_dockingTable.pfnParentDockBar = nullptr;
    toolBar.DestroyWindow();
}

// A button that paints its own interior gets neither fill nor frame in any
// theme; its label alone shows its state, in the accent shades.
TEST_F(LookVS2012, AButtonPaintingItsOwnInteriorIsLeftUnfilledAndShowsItsStateInItsLabel)
{
    auto& vm = *m_vm;
    StandInWnd toolBar("CZaraToolBar");
    looks_test::TestButton skipped("CZaraToolbarButton", 0x10000), disabled("CZaraToolbarButton", 0x40000);
    skipped.m_pParentWnd = disabled.m_pParentWnd = &toolBar;
    // This flag is what the test is about: the button paints its own inside. Its checked state
    // would otherwise earn it a frame, as the toolbar test above shows.
    skipped.m_bInteriorSkipped = disabled.m_bInteriorSkipped = TRUE;
    const CRect rect(0, 0, 40, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        for (auto state : {CZaraVisualManager::BtnStateRegular, CZaraVisualManager::BtnStatePressed,
                           CZaraVisualManager::BtnStateHighlighted}) {
            DibCanvas canvas(40, 20, kSentinel);
            // Fill and border are run one after the other on one canvas, which must stay blank
            // throughout. A frame alone would also spoil what the button has painted.
            vm.OnFillButtonInterior(&canvas.DC(), skipped.Button(), rect, state);
            vm.OnDrawButtonBorder(&canvas.DC(), skipped.Button(), rect, state);
            EXPECT_TRUE(look_test::AllColor(canvas, rect, kSentinel)) << state;
        }
        const BOOL bDark = nTheme == Theme::ThemeDark;
        const struct {
            const char* name;
            looks_test::TestButton* pButton;
            CZaraVisualManager::ButtonState state;
            COLORREF clrExpected;
        } texts[] = {
            {"idle", &skipped, CZaraVisualManager::BtnStateRegular, g_globalData.m_clrBarText},
            {"pressed", &skipped, CZaraVisualManager::BtnStatePressed,
             bDark ? vm.m_clrAccentSoft : vm.m_clrAccentStrong},
            {"hot", &skipped, CZaraVisualManager::BtnStateHighlighted,
             bDark ? vm.m_clrAccentStrong : vm.m_clrAccentMedium},
            {"disabled", &disabled, CZaraVisualManager::BtnStateHighlighted, vm.m_clrTextDisabled},
        };
        for (const auto& t : texts)
            EXPECT_EQ(t.clrExpected, vm.GetToolbarButtonTextColor(t.pButton->Button(), t.state)) << t.name;
    }
}

// A label colour the tab window passes is kept, except where the style
// recolours labels: the line styles by state, and a hot coloured notebook
// tab in the dark theme.
TEST_F(LookVS2012, APassedTabLabelColourGivesWayToTheStylesOwn)
{
    auto& vm = *m_vm;
    static TestTabWnd s_tabs;
    // Supplies the label and passes on the colour of the tab window that was asked about. The wide
    // letters give the text enough pixels for its colour to be the most frequent one.
    m_tabsTable.pfnTab = [](const CZaraBaseTabWnd* p, int, zara::LookTab& tab) -> BOOL {
        tab.clrBack = flat_look_test::AsTabs(p)->clrBack;
        tab.strLabel = L"WWWWWW";
        return TRUE;
    };
    const COLORREF clrPassed = RGB(1, 2, 3);
    // The table is built before a theme is chosen, so it cannot hold the theme's colours. It names
    // the expected one instead, and the name is turned into a colour after UseTheme.
    enum Expect { Passed, Strong, BarText };
    const struct {
        const char* name;
        int nTheme;
        int nStyle;
        BOOL bActive;
        int iHot;
        COLORREF clrBack;
        Expect expect;
    } cases[] = {
        {"active line-style tab", Theme::ThemeLight, 8, TRUE, -1, (COLORREF)-1, Strong},
        {"hot underlined tab", Theme::ThemeLight, 10, FALSE, 0, (COLORREF)-1, Strong},
        {"idle line-style tab", Theme::ThemeDark, 8, FALSE, -1, (COLORREF)-1, BarText},
        {"active line-style tab, blue theme", Theme::ThemeBlue, 8, TRUE, -1, (COLORREF)-1, Strong},
        {"hot coloured notebook tab, dark theme", Theme::ThemeDark, 4, FALSE, 0, RGB(200, 30, 200), BarText},
        {"hot coloured notebook tab, light theme", Theme::ThemeLight, 4, FALSE, 0, RGB(200, 30, 200), Passed},
        {"active plain tab", Theme::ThemeLight, 0, TRUE, -1, (COLORREF)-1, Passed},
    };
    const CRect rect(0, 0, 80, 24);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseTheme(c.nTheme);
        s_tabs = TestTabWnd();
        s_tabs.nStyle = c.nStyle;
        // Tab 0 is the one drawn. An inactive case makes tab 1 the active one, so that the
        // window's state agrees with the flag passed to the drawing.
        s_tabs.iActive = c.bActive ? 0 : 1;
        s_tabs.iHot = c.iHot;
        s_tabs.clrBack = c.clrBack;
        DibCanvas canvas(80, 24, kSentinel);
        // In transparent mode the text leaves the background between its strokes alone. The canvas
        // colour is then the one colour to leave out when the text colour is looked for.
        canvas.DC().SetBkMode(TRANSPARENT);
        vm.OnDrawTabContent(&canvas.DC(), rect, 0, c.bActive, s_tabs.Tab(), clrPassed);
        const COLORREF clrExpected =
            c.expect == Strong ? vm.m_clrAccentStrong : c.expect == BarText ? g_globalData.m_clrBarText : clrPassed;
        EXPECT_EQ(clrExpected, flat_look_test::DominantColor(canvas, rect, kSentinel));
    }
}

// The grid's light edge is the 3D light colour in every theme and outside
// colour mode, not the gradient look's menu highlight.
TEST_F(LookVS2012, TheGridsLightEdgeIsTheLightColourInEveryMode)
{
    auto& vm = *m_vm;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        UseTheme(nTheme);
        for (int nBits : {32, 8}) {
            const ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, nBits);
            // The marker is written after UseTheme, as an update of the palette could overwrite
            // it. A grid edge taken from some other member would not have this unlikely colour.
            const ScopedValue<COLORREF> light(g_globalData.m_clrBtnLight, RGB(1, 2, 3));
            EXPECT_EQ(RGB(1, 2, 3), vm.GetGridLightColor()) << nTheme << ", " << nBits << " bits";
        }
    }
}

// The extra ribbon parts draw nothing in this look.
TEST_F(LookVS2012, TheExtraRibbonPartsDrawNothing)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 40, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        UseTheme(nTheme);
        DibCanvas canvas(40, 20, kSentinel);
        // The rectangles cover the whole canvas and the two colours are a full red and a full
        // green, so anything drawn by either call would be noticed.
        vm.OnDrawRibbonAuxiliary(&canvas.DC(), nullptr, rect, rect, rect, 0, RGB(255, 0, 0), RGB(0, 255, 0), TRUE,
                                 TRUE, FALSE, TRUE);
        vm.OnDrawRibbonAuxiliary2(&canvas.DC(), rect, nullptr, TRUE, TRUE);
        EXPECT_TRUE(look_test::AllColor(canvas, rect, kSentinel)) << nTheme;
    }
}

namespace {

// Puts back the stored look and the accent kind.
class AccentKindScope {
public:
    // Remembers the class of the stored look and not an object, so the look can be made anew from
    // it later.
    AccentKindScope()
        : m_pClass(CZaraVisualManager::GetDefaultManagerClass()), m_nKind(CZaraVisualManagerVS2012::s_nAccentKind)
    {
    }
    ~AccentKindScope()
    {
        // The accent kind is restored before the look, so a look that is created as a result
        // already reads the right kind.
        CZaraVisualManagerVS2012::s_nAccentKind = m_nKind;
        CZaraVisualManager::SetDefaultManager(m_pClass);
    }
    // Copying is ruled out, because a copy would put the same settings back a second time,
    // possibly after a later change.
    AccentKindScope(const AccentKindScope&) = delete;
    AccentKindScope& operator=(const AccentKindScope&) = delete;

private:
    CRuntimeClass* m_pClass;
    int m_nKind;
};

// A main window that counts the look changes it is told of.
class CToldMainWnd : public CWnd {
public:
    int m_nTold = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is counted and then passed on, so the window behaves as it would without the
        // counter.
        if (message == ZARA_CHANGEVISUALMANAGER)
            m_nTold++;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

// A change of the system's colour set reaches the main window only while
// the look in use is this one and its accent follows the system.
TEST(LookVS2012Accent, AColourSetChangeTellsTheMainWindowWhileTheAccentFollows)
{
    // Declared first and so destroyed last, after the window and the application object of this
    // test are gone.
    AccentKindScope scope;
    CWinApp app(L"AccentTest");
    CToldMainWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
    // The notice goes to the application's main window. Without this line there would be no
    // receiver, and the cases that expect 0 would pass for the wrong reason.
    app.m_pMainWnd = &main;

    // One row satisfies both conditions, this look and an accent that follows the system, which is
    // kind -1. Each of the others breaks one of them: a fixed accent, a custom accent, or another
    // look.
    const struct {
        CRuntimeClass* pLook;
        int nAccentKind;
        int nTold;
    } cases[] = {
        {RUNTIME_CLASS(CZaraVisualManagerVS2012), -1, 1},
        {RUNTIME_CLASS(CZaraVisualManagerVS2012), 0, 0},
        {RUNTIME_CLASS(CZaraVisualManagerVS2012), CZaraVisualManagerVS2012::kAccentCustom, 0},
        {RUNTIME_CLASS(CZaraVisualManager), -1, 0},
    };
    for (const auto& c : cases) {
        CZaraVisualManagerVS2012::s_nAccentKind = c.nAccentKind;
        CZaraVisualManager::SetDefaultManager(c.pLook);
        // Brings the look of this row into use. The counter is cleared after it, so a message sent
        // by the change of look itself is not counted as an answer to the colour set.
        CZaraVisualManager::GetInstance();
        main.m_nTold = 0;
        // The name is the section Windows reports with a settings change when its colour set has
        // changed. The second call below uses another section and must not be passed on, whatever
        // the look is.
        g_globalData.OnSettingChange(L"ImmersiveColorSet");
        EXPECT_EQ(c.nTold, main.m_nTold) << c.pLook->m_lpszClassName << ", accent " << c.nAccentKind;
        main.m_nTold = 0;
        g_globalData.OnSettingChange(L"Policy");
        EXPECT_EQ(0, main.m_nTold) << "another section";
    }
    // The main window is detached before it is destroyed. MFC posts a quit message when the main
    // window of an application goes away, and that message could end a message loop in a later
    // test.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}
