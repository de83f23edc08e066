// The gradient look: its settings, the colour scheme it chooses, the global
// bar colours it writes, its colours in each scheme and in low colour, and
// its planner colour queries.

#include "CZaraDrawManager.h"
#include "ScopedRestore.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager2003.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "ZaraColorMath.h"
#include "ZaraLookPlannerTable.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2003_test_unit {

using look_test::BrushColor;
using look_test::DistinctColors;
using look_test::PenColor;

namespace {

// Each test runs on a fresh fixture: the Vista flag is read before the test body changes it, the
// look is built with its themes closed, and the destructor gives the shared settings back. A test
// then sets the globals it needs and calls Rebuild, which recomputes the look's colours and the
// bar colours in g_globalData.
class Look2003 : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so no test passes its settings on to the next. The two
    // scheme switches are put to TRUE, not to a saved value, so the tests count on TRUE as their
    // starting state.
    ~Look2003() override
    {
        CZaraVisualManager2003::m_bAlwaysAskThemeScheme = TRUE;
        CZaraVisualManager2003::m_bUseThemeSchemeColors = TRUE;
        g_globalData.m_bIsVistaOrLater = m_bVista;
    }

    // Declared ahead of m_vm: members are built in this order and destroyed in reverse, so it is
    // in place before the look is built and outlives it.
    DistinctColors m_colors;
    // The initialiser copies the flag while the fixture is built, before a test body can set it;
    // the destructor writes this copy back.
    BOOL m_bVista = g_globalData.m_bIsVistaOrLater;
    // Reports the scheme last handed to Rebuild, ThemeNone until then. Changing a global has no
    // effect on its colours until Rebuild is called again.
    CSchemeLook m_vm;
};

// Answers that no window has a theme. WINAPI matches the calling convention of the look's
// m_pfGetWindowTheme pointer, which takes this function's address.
HTHEME WINAPI NoWindowTheme(HWND)
{
    return nullptr;
}

// Answers that any window has a theme. The handle is non-null but belongs to no open theme, so it
// serves to be tested for presence and must not reach a real theme call.
HTHEME WINAPI SomeWindowTheme(HWND)
{
    return reinterpret_cast<HTHEME>(1);
}

// A handle that no theme library call opened. It is good for comparison in ButtonThemeSysColor and
// must not be closed or drawn with.
const HTHEME kButtonTheme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x2003));

// For the test's handle the red channel carries the colour index, so different indices give
// different colours: COLOR_3DFACE, index 15, gives RGB(55, 80, 120). Any other handle falls
// through to the system colour.
COLORREF WINAPI ButtonThemeSysColor(HTHEME hTheme, int nIndex)
{
    return hTheme == kButtonTheme ? RGB(40 + nIndex, 80, 120) : ::GetSysColor(nIndex);
}

// Hands its arguments on in the same order. The expected colours thus go through the same blending
// code as the drawing library, and the tests check which colours, factor and weights the look
// picks, not the blending arithmetic.
COLORREF Blend(COLORREF a, COLORREF b, double k, int x, int y)
{
    return CZaraDrawManager::BlendColorsHls(a, b, k, x, y);
}

}  // namespace

// Reads the look as its constructor left it, with no Rebuild first, so these are settings and not
// results of a colour scheme.
TEST_F(Look2003, ChangesTheFlatLooksSettings)
{
    EXPECT_EQ(3, m_vm.m_nMenuShadowDepth);
    EXPECT_FALSE(m_vm.m_bShadowHighlightedImage);
    EXPECT_FALSE(m_vm.m_bFadeInactiveImage);
    // Pixel measures are expected through DpiScaleValue, so the test holds at any display scale;
    // the shadow depth above and the border size below are compared unscaled.
    EXPECT_EQ(DpiScaleValue(8), m_vm.m_nTasksPaneVertMargin);
    EXPECT_EQ(DpiScaleValue(8), m_vm.m_nTasksPaneHorzMargin);
    EXPECT_EQ(DpiScaleValue(8), m_vm.m_nTasksGroupVertOffset);
    EXPECT_EQ(DpiScaleValue(18), m_vm.m_nTasksGroupCaptionHeight);
    EXPECT_EQ(DpiScaleValue(3), m_vm.m_nTasksGroupCaptionHorzOffset);
    EXPECT_EQ(DpiScaleValue(3), m_vm.m_nTasksGroupCaptionVertOffset);
    EXPECT_EQ(DpiScaleValue(8), m_vm.m_nTasksHorzOffset);
    EXPECT_EQ(DpiScaleValue(5), m_vm.m_nTasksIconTextGap);
    EXPECT_EQ(DpiScaleValue(4), m_vm.m_nTasksSpacing);
    EXPECT_TRUE(m_vm.m_bGripperLightDots);
    EXPECT_TRUE(m_vm.m_bGradientTabs);
    // Kept from the flat look.
    EXPECT_TRUE(m_vm.IsLook2000());
    EXPECT_EQ(1, m_vm.GetPopupMenuBorderSize());

    EXPECT_TRUE(m_vm.IsTabHotTracking());
    EXPECT_FALSE(m_vm.GetDockingTabsFrameMode());
    EXPECT_FALSE(m_vm.IsToolbarTextMargin());
    EXPECT_FALSE(m_vm.IsWindowsThemeActive());  // no WINDOW theme open
}

TEST_F(Look2003, IsCreatedByItsClassRecord)
{
    // The look is named by its class record and obtained through GetInstance, the route a program
    // takes, not built directly as the fixture's is.
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2003));
    // Made before the checks so that the default look is reset on the way out however the test
    // ends; the later tests must not find this one in place.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    EXPECT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManager2003)));
    EXPECT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManagerXP)));
    // The fixture's own look is built with TRUE as a temporary one; the one made through the class
    // record must not count as temporary.
    EXPECT_FALSE(pLook->IsTemporary());
}

// Without a known scheme the bar colours come from the system (through the
// button theme when one is open) and the "other" column applies.
TEST_F(Look2003, WithoutASchemeTheColoursDeriveFromFaceAndWindow)
{
    // ThemeNonStandard means a theme is present but is none of the known schemes. It gives scheme
    // 0, where ThemeNone gives -1 in the settings test below.
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    const CZaraGlobalData& g = g_globalData;

    EXPECT_EQ(0, m_vm.m_nThemeScheme);
    EXPECT_FALSE(m_vm.m_bLunaScheme);
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), g.m_clrBarFace);
    EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), g.m_clrBarShadow);
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), g.m_clrBarDkShadow);
    // The cast is needed because g is a const reference while BrushColor takes a brush it may
    // change. The brush is compared as well as the colour, since a rebuild has to renew both.
    EXPECT_EQ(g.m_clrBarFace, BrushColor(const_cast<CBrush&>(g.m_brBarFace)));

    // Here the base equals the system face colour, as checked above, so the dark toolbar colour
    // below is a blend of two equal colours.
    const COLORREF clrBase = g.m_clrBarFace;
    EXPECT_EQ(Blend(clrBase, ::GetSysColor(COLOR_3DFACE), 0.93, 2, 1), m_vm.m_clrToolbarDark);
    EXPECT_EQ(Blend(clrBase, ::GetSysColor(COLOR_WINDOW), 1.0, 1, 4), m_vm.m_clrToolbarLight);
    EXPECT_EQ(m_vm.m_clrToolbarLight, m_vm.m_clrDockGradientEnd);
    EXPECT_EQ(m_vm.m_clrToolbarLight, m_vm.m_clrToolbarVertStart);
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrToolbarDark, 98), m_vm.m_clrToolbarVertEnd);

    // (COLORREF)-1 has its high byte set, which RGB() cannot produce, so it can mark "no colour of
    // its own" without clashing with a real one.
    EXPECT_EQ((COLORREF)-1, m_vm.m_clrMenuItemHighlight);
    EXPECT_EQ((COLORREF)-1, m_vm.GetGridLightColor());
    EXPECT_EQ(m_vm.m_clrHighlight, m_vm.m_clrHotTop);
    EXPECT_EQ(m_vm.m_clrHighlightDn, m_vm.m_clrHotBottom);
    // The states are chained: the pressed top is the hot top at 120 percent, and the checked
    // bottom is the pressed top at 120 percent again. A change to the hot colours therefore moves
    // the pressed and checked ones too.
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrHotTop, 120), m_vm.m_clrPressedTop);
    EXPECT_EQ(m_vm.m_clrHotBottom, m_vm.m_clrPressedBottom);
    EXPECT_EQ(m_vm.m_clrPressedBottom, m_vm.m_clrCheckedTop);
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrPressedTop, 120), m_vm.m_clrCheckedBottom);
    EXPECT_EQ(g.m_clrBarShadow, m_vm.m_clrCustomizeDark);
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrToolbarDark, 75), m_vm.m_clrToolbarEdge);
    // Pens and brushes are read back as well as the colour fields. Both come from the same
    // rebuild, and a pen kept from an earlier scheme would otherwise go unnoticed.
    EXPECT_EQ(m_vm.m_clrToolbarEdge, PenColor(m_vm.m_penToolbarEdge));
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrToolbarEdge, 210), PenColor(m_vm.m_penGridLineLight));
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrToolbarEdge, 75), PenColor(m_vm.m_penGridLineDark));
    EXPECT_EQ(g.m_clrBarShadow, PenColor(m_vm.m_penSeparator));
    EXPECT_EQ(g.m_clrBarHilite, PenColor(m_vm.m_penSeparatorLight));
    EXPECT_EQ(m_vm.m_clrToolbarLight, BrushColor(m_vm.m_brBarBackground));
    EXPECT_EQ(m_vm.m_clrToolbarLight, BrushColor(m_vm.m_brToolbarLight));
    EXPECT_EQ(g.m_clrBarFace, m_vm.m_clrMenuShadowBase);
    EXPECT_EQ(m_vm.m_clrHighlight, m_vm.m_clrTodayFill);
    EXPECT_EQ(m_vm.m_clrMenuItemBorder, m_vm.m_clrTodayBorder);
    EXPECT_EQ(m_vm.m_clrDockGradientStart, m_vm.m_clrScrollButton);
    EXPECT_EQ(m_vm.m_clrHighlightDn, m_vm.m_clrGridSortArrow);
    EXPECT_EQ(g.m_clrBarDkShadow, m_vm.m_clrSliderTic);
    EXPECT_EQ(g.m_clrHilite, m_vm.m_clrTaskHotText);

    // Tasks pane without the scheme.
    EXPECT_EQ(m_vm.m_clrDockGradientStart, m_vm.m_clrTaskPaneBottom);
    EXPECT_EQ(m_vm.m_clrToolbarLight, m_vm.m_clrTaskPaneTop);
    EXPECT_EQ(m_vm.m_clrCustomizeLight, m_vm.m_clrSpecialTaskCaptionRight);
    EXPECT_EQ(m_vm.m_clrToolbarLight, m_vm.m_clrTaskGroupBorder);
    EXPECT_EQ(m_vm.m_clrToolbarLight, PenColor(m_vm.m_penTaskGroupBorder));

    // Plain means that the hot pair and the pressed pair each have equal ends. Which way it falls
    // depends on the system colours, so the expected answer is worked out here; the double
    // negation turns the BOOL into a bool for the comparison.
    EXPECT_EQ(m_vm.m_clrHotTop == m_vm.m_clrHotBottom && m_vm.m_clrPressedTop == m_vm.m_clrPressedBottom,
              !!m_vm.HasPlainGradients());
}

// The blue scheme on Windows Vista or later takes fixed highlight and
// customize colours, which also become the global bar dark shadow.
TEST_F(Look2003, BlueSchemeOnVistaUsesTheFixedColours)
{
    // Must be set before Rebuild, which chooses between the fixed colours and the caption-based
    // ones while it computes. The fixture's destructor restores the flag.
    g_globalData.m_bIsVistaOrLater = TRUE;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    const CZaraGlobalData& g = g_globalData;

    EXPECT_TRUE(m_vm.m_bLunaScheme);
    // With a known scheme the bar face is derived from the menu highlight and window colours
    // instead of the system face, and the other bar colours are then scaled from that face.
    EXPECT_EQ(Blend(::GetSysColor(COLOR_MENUHILIGHT), ::GetSysColor(COLOR_WINDOW), 1.0, 1, 1), g.m_clrBarFace);
    EXPECT_EQ(ScaleColorPercent(g.m_clrBarFace, 130), g.m_clrBarHilite);
    EXPECT_EQ(ScaleColorPercent(g.m_clrBarFace, 110), g.m_clrBarLight);

    // The two fixed colours the highlights are mixed from. Where the accent is blended with
    // itself, the factor alone, such as 1.3, sets the result apart from the accent.
    const COLORREF clrAccent = RGB(250, 196, 88), clrFill = RGB(228, 93, 61);
    EXPECT_EQ(Blend(clrAccent, clrAccent, 1.3, 1, 1), m_vm.m_clrMenuItemHighlight);
    EXPECT_EQ(m_vm.m_clrMenuItemHighlight, m_vm.GetMenuItemHighlightColor());
    EXPECT_EQ(Blend(clrAccent, clrFill, 1.55, 2, 1), m_vm.m_clrHotTop);
    EXPECT_EQ(Blend(clrAccent, clrAccent, 1.03, 2, 1), m_vm.m_clrHotBottom);
    EXPECT_EQ(Blend(clrAccent, clrFill, 1.03, 1, 2), m_vm.m_clrPressedTop);
    EXPECT_FALSE(m_vm.HasPlainGradients());

    // One value is checked in two places: the look's own customize colour and the global dark
    // shadow that the rebuild overwrites with it.
    EXPECT_EQ(RGB(7, 57, 142), m_vm.m_clrCustomizeDark);
    EXPECT_EQ(RGB(7, 57, 142), g.m_clrBarDkShadow);
    EXPECT_EQ(m_vm.m_clrCustomizeDark, m_vm.m_clrCaptionBarBottom);
    EXPECT_EQ(m_vm.m_clrCustomizeLight, m_vm.m_clrCaptionBarTop);
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrToolbarDark, 50), m_vm.m_clrToolbarEdge);
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrToolbarVertEnd, 40), m_vm.m_clrGripper);
    // The menu item border follows the gripper colour, and the pen is checked on the next line
    // because drawing uses the pen and not the field.
    EXPECT_EQ(m_vm.m_clrGripper, m_vm.m_clrMenuItemBorder);
    EXPECT_EQ(m_vm.m_clrGripper, PenColor(m_vm.m_penMenuItemBorder));
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrToolbarVertEnd, 81), PenColor(m_vm.m_penSeparator));
    EXPECT_EQ(RGB(249, 203, 95), m_vm.m_clrTodayFill);
    EXPECT_EQ(RGB(187, 85, 3), m_vm.m_clrTodayBorder);
    EXPECT_EQ(RGB(187, 85, 3), PenColor(m_vm.m_penTodayBorder));
    EXPECT_EQ(CZaraDrawManager::AdjustColorChannels(g.m_clrWindow, 0.96, 0.96, 0.96), m_vm.m_clrMenuBackground);
    EXPECT_EQ(m_vm.m_clrMenuBackground, BrushColor(m_vm.m_brMenuBackground));
    EXPECT_EQ(m_vm.m_clrToolbarLight, m_vm.m_clrDockGradientEnd);
}

TEST_F(Look2003, OliveAndSilverSchemesTakeTheirOwnColumns)
{
    // Off for both schemes below, so the customize colours follow the caption rather than the
    // fixed Vista values.
    g_globalData.m_bIsVistaOrLater = FALSE;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeHomestead);
    const CZaraGlobalData& g = g_globalData;
    COLORREF clrBase = g.m_clrBarFace;  // no WINDOW theme: the base is the bar face
    EXPECT_EQ(ScaleColorPercent(clrBase, 120), m_vm.m_clrToolbarDark);
    EXPECT_EQ(Blend(clrBase, ::GetSysColor(COLOR_WINDOW), 1.0, 2, 1), m_vm.m_clrToolbarLight);
    EXPECT_EQ(Blend(clrBase, ::GetSysColor(COLOR_WINDOW), 1.03, 1, 1), m_vm.m_clrDockGradientEnd);
    EXPECT_EQ(m_vm.m_clrCustomizeDark, g.m_clrBarDkShadow);
    EXPECT_EQ(ScaleColorPercent(clrBase, 80), m_vm.m_clrMenuBorder);

    // The same look is rebuilt without a new fixture, so this also checks that silver replaces the
    // values olive has just left.
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeMetallic);
    // Read again because Rebuild has written a new bar face; the expected values below would
    // otherwise be worked out from the olive base.
    clrBase = g.m_clrBarFace;
    EXPECT_EQ(Blend(clrBase, ::GetSysColor(COLOR_3DFACE), 0.75, 2, 1), m_vm.m_clrToolbarDark);
    EXPECT_EQ(ScaleColorPercent(clrBase, 120), m_vm.m_clrDockGradientStart);
    EXPECT_EQ(ScaleColorPercent(m_vm.m_clrToolbarDark, 80), m_vm.m_clrToolbarEdge);
    // Silver keeps the bar shadow the bar colours were given.
    EXPECT_EQ(ScaleColorPercent(clrBase, 70), g.m_clrBarShadow);
    // Before Vista the customize colour is a shade of the active caption.
    EXPECT_EQ(ScaleColorPercent(g.m_clrActiveCaption, 60), m_vm.m_clrCustomizeDark);
    EXPECT_EQ(Blend(m_vm.m_clrCustomizeDark, clrBase, 1.0, 3, 1), m_vm.m_clrCustomizeLight);
}

TEST_F(Look2003, SchemeSettingsDecideWhetherAFoundSchemeCounts)
{
    // With this switch off, a known scheme is treated like a non-standard theme: scheme 0, system
    // bar colours and no menu item highlight.
    CZaraVisualManager2003::m_bUseThemeSchemeColors = FALSE;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    EXPECT_EQ(0, m_vm.m_nThemeScheme);
    EXPECT_FALSE(m_vm.m_bLunaScheme);
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), g_globalData.m_clrBarFace);
    EXPECT_EQ((COLORREF)-1, m_vm.m_clrMenuItemHighlight);

    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNone);  // no theme stays no theme
    EXPECT_EQ(-1, m_vm.m_nThemeScheme);

    // Asked only for a themed main window: without one there is no scheme.
    CZaraVisualManager2003::m_bUseThemeSchemeColors = TRUE;
    // With this switch off, the scheme counts only if the look gets a theme handle for its window.
    // The two functions below give the two answers: a null handle leads to scheme -1, a non-null
    // one lets ThemeNormalColor through as 1.
    CZaraVisualManager2003::m_bAlwaysAskThemeScheme = FALSE;
    m_vm.m_pfGetWindowTheme = &NoWindowTheme;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    EXPECT_EQ(-1, m_vm.m_nThemeScheme);
    m_vm.m_pfGetWindowTheme = &SomeWindowTheme;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    EXPECT_EQ(1, m_vm.m_nThemeScheme);
    // Cleared before the look is destroyed, so that nothing later asks SomeWindowTheme and
    // receives its unopened handle.
    m_vm.m_pfGetWindowTheme = nullptr;
}

// Low colour and either high-contrast scheme set only the tasks pane, grid
// and disabled colours; the rest stays as the previous rebuild left it.
TEST_F(Look2003, LowColourAndHighContrastSetOnlyThePlainColours)
{
    // The display settings are the whole program's: given back whatever happens.
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, g_globalData.m_nBitsPerPixel);
    // Each guard is handed the present value, so making it changes nothing; its use is to restore.
    // The loop below writes the globals directly.
    ScopedValue<BOOL> black(g_globalData.m_bIsBlackHighContrast, g_globalData.m_bIsBlackHighContrast);
    ScopedValue<BOOL> white(g_globalData.m_bIsWhiteHighContrast, g_globalData.m_bIsWhiteHighContrast);
    struct Case {
        int nBits;
        BOOL bBlack, bWhite;
    };
    // Each row meets one of the three conditions alone, so a condition that stopped working could
    // not hide behind another.
    for (const Case& c : {Case{8, FALSE, FALSE}, Case{32, TRUE, FALSE}, Case{32, FALSE, TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.nBits << " bits, black " << c.bBlack << ", white " << c.bWhite);
        // Every pass begins with a full rebuild in 32-bit colour and no high contrast. It supplies
        // the known colours that the second rebuild has to leave alone.
        g_globalData.m_nBitsPerPixel = 32;
        g_globalData.m_bIsBlackHighContrast = g_globalData.m_bIsWhiteHighContrast = FALSE;
        g_globalData.m_bIsVistaOrLater = TRUE;
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
        const COLORREF clrHotTop = m_vm.m_clrHotTop;

        // The same scheme is rebuilt with just the display settings changed, so any difference in
        // the colours is due to these.
        g_globalData.m_nBitsPerPixel = c.nBits;
        g_globalData.m_bIsBlackHighContrast = c.bBlack;
        g_globalData.m_bIsWhiteHighContrast = c.bWhite;
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
        const CZaraGlobalData& g = g_globalData;
        // The bar colours come from the system, not from the scheme.
        EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), g.m_clrBarLight);
        EXPECT_EQ(g.m_clrWindow, m_vm.m_clrTaskPaneTop);
        EXPECT_EQ(g.m_clrWindow, m_vm.m_clrSpecialTaskBack2);
        EXPECT_EQ(g.m_clrBarFace, m_vm.m_clrTaskCaptionLeft);
        EXPECT_EQ(g.m_clrBtnShadow, m_vm.m_clrTaskGroupBorder);
        EXPECT_EQ(g.m_clrBarLight, m_vm.m_clrToolbarLight);
        EXPECT_EQ(g.m_clrBarLight, m_vm.m_clrDockGradientEnd);
        EXPECT_EQ(g.m_clrBtnLight, PenColor(m_vm.m_penGridLineLight));
        EXPECT_EQ(g.m_clrBtnShadow, PenColor(m_vm.m_penGridLineDark));
        EXPECT_EQ(g.m_clrBtnHilite, m_vm.m_clrToolbarDisabled);
        EXPECT_EQ(clrHotTop, m_vm.m_clrHotTop);
    }
}

// The parts drawn in every mode (the data bar's frame, the select-all sort
// corner, the ribbon separator's light line) keep in low colour and high
// contrast what the previous full rebuild gave them.
TEST_F(Look2003, LowColourKeepsTheEveryModeColoursOfThePreviousRebuild)
{
    // The display settings are the whole program's: given back whatever happens.
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, g_globalData.m_nBitsPerPixel);
    // Like the guard for the colour depth, these exist for their restoring. They outlive the loop,
    // so the display settings come back after the last pass.
    ScopedValue<BOOL> black(g_globalData.m_bIsBlackHighContrast, g_globalData.m_bIsBlackHighContrast);
    ScopedValue<BOOL> white(g_globalData.m_bIsWhiteHighContrast, g_globalData.m_bIsWhiteHighContrast);
    struct Case {
        int nBits;
        BOOL bBlack, bWhite;
    };
    for (const Case& c : {Case{8, FALSE, FALSE}, Case{32, TRUE, FALSE}, Case{32, FALSE, TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.nBits << " bits, black " << c.bBlack << ", white " << c.bWhite);
        g_globalData.m_nBitsPerPixel = 32;
        g_globalData.m_bIsBlackHighContrast = g_globalData.m_bIsWhiteHighContrast = FALSE;
        g_globalData.m_bIsVistaOrLater = TRUE;
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
        // Taken after the full rebuild and before the display settings change; these three are
        // what the low-colour rebuild must keep.
        const COLORREF clrHotBottom = m_vm.m_clrHotBottom;
        const COLORREF clrSortArrow = m_vm.m_clrGridSortArrow;
        const COLORREF clrSeparatorLight = PenColor(m_vm.m_penSeparatorLight);

        g_globalData.m_nBitsPerPixel = c.nBits;
        g_globalData.m_bIsBlackHighContrast = c.bBlack;
        g_globalData.m_bIsWhiteHighContrast = c.bWhite;
        // The low-colour bar highlight comes from the button theme: one of
        // the test's own, so that it differs from the scheme's.
        ScopedValue<HTHEME> button(m_vm.m_hThemeButton, kButtonTheme);
        // With no close function the look cannot hand the unopened button handle to the real
        // CloseThemeData. The three guards end with the pass, so the next full rebuild runs
        // without the test's button theme.
        ScopedValue<CZaraWinXPThemeManager::PFN_CloseThemeData> close(m_vm.m_pfCloseThemeData, nullptr);
        ScopedValue<CZaraWinXPThemeManager::PFN_GetThemeSysColor> sysColor(m_vm.m_pfGetThemeSysColor,
                                                                            &ButtonThemeSysColor);
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
        // The low-colour rebuild has colours of its own for these.
        ASSERT_NE(clrHotBottom, m_vm.m_clrHighlightDn);
        // These are preconditions. If the low-colour values happened to equal the saved ones, the
        // checks below could not tell a kept colour from a newly derived one.
        ASSERT_NE(clrSortArrow, m_vm.m_clrHighlightDn);
        ASSERT_NE(clrSeparatorLight, g_globalData.m_clrBarHilite);

        EXPECT_EQ(clrHotBottom, m_vm.m_clrHotBottom);
        EXPECT_EQ(clrSortArrow, m_vm.m_clrGridSortArrow);
        EXPECT_EQ(clrSeparatorLight, PenColor(m_vm.m_penSeparatorLight));

        // The drawing is checked as well as the fields. The rectangle starts at x = 2, so pixels 2
        // and 3 show a frame at least two pixels thick on its left side.
        DibCanvas bar(40, 24, look_test::kSentinel);
        m_vm.OnDrawGridDataBarBorder(nullptr, &bar.DC(), CRect(2, 2, 38, 22));
        EXPECT_EQ(clrHotBottom, bar.Pixel(2, 12));
        EXPECT_EQ(clrHotBottom, bar.Pixel(3, 12));

        DibCanvas corner(40, 24, look_test::kSentinel);
        m_vm.OnDrawGridSortArrow(nullptr, &corner.DC(), CRect(0, 0, 40, 24), FALSE, TRUE);
        // A point near the lower right of the 40 by 24 cell, where the select-all corner has its
        // ink.
        EXPECT_EQ(clrSortArrow, corner.Pixel(36, 20));

        DibCanvas separator(40, 24, look_test::kSentinel);
        m_vm.OnDrawRibbonSeparator(&separator.DC(), nullptr, CRect(10, 0, 20, 24));
        // The area runs from 10 to 20, so its middle is 15 and the light line is looked for just
        // to the right, at 16.
        EXPECT_EQ(clrSeparatorLight, separator.Pixel(16, 12));
    }
}

// White is a special case that gives the button face. Other colours are darkened in HLS: RGB(200,
// 100, 100) has lightness 0.588, and 0.84 of that is 0.494. For pure blue the hue becomes 0.56 and
// the lightness 0.475.
TEST_F(Look2003, PlannerColoursDarkenTheAppointmentsOwnColour)
{
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    EXPECT_EQ(g_globalData.m_clrBtnFace, m_vm.DarkenPlannerColor(RGB(255, 255, 255)));

    double dHue, dSat, dLight, dHue2, dSat2, dLight2;
    ColorToHls(RGB(200, 100, 100), dHue, dSat, dLight);
    ColorToHls(m_vm.DarkenPlannerColor(RGB(200, 100, 100)), dHue2, dSat2, dLight2);
    // Compared with a tolerance because the darkened colour has been rounded to whole channel
    // values before it is turned back into HLS.
    EXPECT_NEAR(dHue, dHue2, 0.01);
    EXPECT_NEAR(dLight * 0.84, dLight2, 0.01);
    // A fully saturated colour also turns its hue.
    EXPECT_EQ(HlsToColor(2.0 / 3.0 * 0.84, 0.5 * 0.95, 1.0), m_vm.DarkenPlannerColor(RGB(0, 0, 255)));

    // Without a colour of its own an appointment takes the default one.
    EXPECT_EQ(RGB(255, 255, 213), m_vm.GetPlannerAppointmentBackColor(nullptr, nullptr));
    // The text colour is the appointment's background passed through DarkenPlannerColor, here
    // starting from the default background.
    EXPECT_EQ(m_vm.DarkenPlannerColor(RGB(255, 255, 213)), m_vm.GetPlannerAppointmentTextColor(nullptr, nullptr));

    zara::LookPlannerTable table;
    // The library is asked for the appointment's colour through this entry, so no real appointment
    // object is needed and the pointer below can be any non-null address.
    table.pfnGetAppointmentBackColor = [](CZaraAppointment*) -> COLORREF { return RGB(0, 0, 255); };
    look_test::ScopedTable<zara::LookPlannerTable, &zara::SetLookPlannerTable> scoped(table);
    CZaraAppointment* pApp = reinterpret_cast<CZaraAppointment*>(&table);  // only passed through
    EXPECT_EQ(RGB(0, 0, 255), m_vm.GetPlannerAppointmentColor(nullptr, pApp));
    EXPECT_EQ(m_vm.DarkenPlannerColor(RGB(0, 0, 255)), m_vm.GetPlannerAppointmentTextColor(nullptr, pApp));
    // The high byte is set, so this is no colour that RGB() can give; the look takes it as "no
    // colour of its own" and answers with the default background.
    table.pfnGetAppointmentBackColor = [](CZaraAppointment*) -> COLORREF { return 0xFF000000; };
    // Registers the table again with the new entry. Being made last, it is undone first, after
    // which the guard above puts back what it found.
    look_test::ScopedTable<zara::LookPlannerTable, &zara::SetLookPlannerTable> scopedDefault(table);
    EXPECT_EQ(RGB(255, 255, 213), m_vm.GetPlannerAppointmentColor(nullptr, pApp));
}

}  // namespace look2003_test_unit
