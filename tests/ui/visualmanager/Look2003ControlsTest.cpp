// The gradient look's controls without Windows themes: its own header
// items, calculator and calendar colours, and the default look's drawing
// wherever the theme would have drawn.

#include "BarsToolbarsTestSupport.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookGridTable.h"
#include "CZaraWinUITilesColors.h"

#include <vector>

namespace {

class Look2003Controls : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        looks_test::PrepareGlyphs();
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    }

    look_test::DistinctColors m_colors;
    CSchemeLook m_vm;
};

}  // namespace

// Header items of the look's own style: the bar background framed in the
// bar shadow at rest, the highlight framed in the item border when hot or
// pressed.
TEST_F(Look2003Controls, HeaderItemsWithoutTheme)
{
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);  // solid highlight fills
    CRect rect(0, 0, 30, 16);
    DibCanvas canvas(30, 16, kSentinel);
    m_vm.OnDrawHeaderCtrlBorder(nullptr, &canvas.DC(), rect, FALSE, FALSE);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow));
    EXPECT_EQ(look_test::BrushColor(m_vm.m_brBarBackground), canvas.Pixel(10, 8));
    m_vm.OnDrawHeaderCtrlBorder(nullptr, &canvas.DC(), rect, TRUE, FALSE);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(m_vm.m_clrHighlightDn, canvas.Pixel(10, 8));
    m_vm.OnDrawHeaderCtrlBorder(nullptr, &canvas.DC(), rect, FALSE, TRUE);
    EXPECT_EQ(m_vm.m_clrHighlight, canvas.Pixel(10, 8));
}

// Without a theme, sort arrows, check boxes, radio buttons and control
// borders draw exactly as the default look.
TEST_F(Look2003Controls, ThemePartsFallBackToTheDefaultLook)
{
    const CRect rect(2, 2, 28, 18);
    auto same = [&](auto draw) {
        DibCanvas canvas(30, 20, kSentinel);
        DibCanvas reference(30, 20, kSentinel);
        draw(static_cast<CZaraVisualManager&>(m_vm), canvas.DC());
        draw(m_look, reference.DC());
        EXPECT_NE(CRect(), look_test::BoundsNot(reference, kSentinel));
        return look_test::CountDifferent(reference, canvas);
    };
    EXPECT_EQ(0, same([&](CZaraVisualManager& vm, CDC& dc) {
                  CRect r = rect;
                  vm.OnDrawHeaderCtrlSortArrow(nullptr, &dc, r, TRUE);
              }));
    EXPECT_EQ(0, same([&](CZaraVisualManager& vm, CDC& dc) {
                  vm.OnDrawCheckBoxEx(&dc, rect, 1, FALSE, FALSE, TRUE);
              }));
    EXPECT_EQ(0, same([&](CZaraVisualManager& vm, CDC& dc) {
                  vm.OnDrawRadioButton(&dc, rect, TRUE, FALSE, FALSE, TRUE);
              }));
    EXPECT_EQ(0, same([&](CZaraVisualManager& vm, CDC& dc) { vm.OnDrawControlBorder(&dc, rect, nullptr, FALSE); }));
}

// Calculator keys: the toolbar gradient framed in the toolbar dark colour
// at rest; the display the window colour in the same frame; low colour as
// the flat look.
TEST_F(Look2003Controls, CalculatorKeysAndDisplay)
{
    const CRect rect(0, 0, 20, 30);
    DibCanvas canvas(20, 30, kSentinel);
    EXPECT_TRUE(m_vm.OnFillCalculatorButton(&canvas.DC(), rect, nullptr, CZaraVisualManager::BtnStateRegular));
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrToolbarDark, m_vm.m_clrToolbarDark));
    EXPECT_TRUE(DibCanvas::Near(m_vm.m_clrToolbarLight, canvas.Pixel(10, 1), 8));
    EXPECT_TRUE(DibCanvas::Near(m_vm.m_clrToolbarDark, canvas.Pixel(10, 28), 8));
    EXPECT_TRUE(m_vm.OnDrawCalculatorDisplay(&canvas.DC(), rect, CString(), FALSE, nullptr));
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(10, 10));

    g_globalData.m_nBitsPerPixel = 8;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    m_vm.OnFillCalculatorButton(&canvas.DC(), rect, nullptr, CZaraVisualManager::BtnStateRegular);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
}

// A calculator in a dialog of its own colours keeps the system's button
// colours: button face rising to the highlight, framed in the shadow.
TEST_F(Look2003Controls, ADialogsPlainCalculatorKeepsTheSystemColours)
{
    static BOOL s_bPlainDialog = TRUE;
    zara::LookControlsTable controls;
    controls.pfnIsCalculatorPlainDialog = [](CZaraCalculator*) { return s_bPlainDialog; };
    look_test::ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable> scopedControls(controls);
    CZaraCalculator* pCalculator = reinterpret_cast<CZaraCalculator*>(&s_bPlainDialog);  // only passed through
    const CRect rect(0, 0, 20, 30);
    DibCanvas canvas(20, 30, kSentinel);
    EXPECT_TRUE(m_vm.OnFillCalculatorButton(&canvas.DC(), rect, pCalculator, CZaraVisualManager::BtnStateRegular));
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, clrShadow, clrShadow));
    EXPECT_TRUE(DibCanvas::Near(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas.Pixel(10, 1), 12));
    EXPECT_TRUE(DibCanvas::Near(::GetSysColor(COLOR_BTNFACE), canvas.Pixel(10, 28), 12));
    // Drawn in the look: the toolbar gradient again.
    s_bPlainDialog = FALSE;
    m_vm.OnFillCalculatorButton(&canvas.DC(), rect, pCalculator, CZaraVisualManager::BtnStateRegular);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrToolbarDark, m_vm.m_clrToolbarDark));
    s_bPlainDialog = TRUE;
}

// A disabled property shows grey text whether or not its list is enabled.
TEST_F(Look2003Controls, ADisabledPropertyTakesGreyText)
{
    static BOOL s_bPropEnabled = FALSE;
    zara::LookGridTable grid;
    grid.pfnIsPropListBarColors = [](CZaraPropList*) { return TRUE; };
    grid.pfnIsPropListEnabled = [](CZaraPropList*) { return TRUE; };
    grid.pfnIsPropEnabled = [](CZaraProp*) { return s_bPropEnabled; };
    look_test::ScopedTable<zara::LookGridTable, zara::SetLookGridTable> scopedGrid(grid);
    CZaraProp* pProp = reinterpret_cast<CZaraProp*>(&s_bPropEnabled);  // only passed through
    const CRect rect(0, 0, 40, 20);
    DibCanvas canvas(40, 20, kSentinel);
    for (BOOL bFocused : {TRUE, FALSE}) {
        SCOPED_TRACE(bFocused);
        s_bPropEnabled = FALSE;
        EXPECT_EQ(::GetSysColor(COLOR_GRAYTEXT), m_vm.OnFillPropListSelectedItem(&canvas.DC(), nullptr, pProp, rect, bFocused));
        s_bPropEnabled = TRUE;
        EXPECT_NE(::GetSysColor(COLOR_GRAYTEXT), m_vm.OnFillPropListSelectedItem(&canvas.DC(), nullptr, pProp, rect, bFocused));
    }
}

// The calendar's colours in a known scheme and outside one.
TEST_F(Look2003Controls, CalendarColours)
{
    ZaraCalendarColors colors;
    m_vm.GetCalendarColors(nullptr, colors);
    EXPECT_EQ(m_vm.m_clrDockGradientStart, colors.clr[0]);
    EXPECT_EQ(g_globalData.m_clrBarText, colors.clr[1]);
    EXPECT_EQ(RGB(251, 230, 148), colors.clr[2]);
    EXPECT_EQ(RGB(187, 85, 3), colors.clr[4]);
    EXPECT_EQ((COLORREF)-1, colors.clr[5]);

    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    m_vm.GetCalendarColors(nullptr, colors);
    EXPECT_EQ(m_vm.m_clrMenuItemHighlight != (COLORREF)-1 ? m_vm.m_clrMenuItemHighlight : m_vm.m_clrHighlight,
              colors.clr[2]);
}

// A calendar of the look's style takes the bar colours for its background,
// control text and lines; the calendar's other fields, a plain calendar and
// a disabled one (grey text, the 3D light line) as before.
TEST_F(Look2003Controls, ABarStyledCalendarTakesTheBarColours)
{
    static BOOL s_bBarStyled = FALSE;
    zara::LookControlsTable controls;
    controls.pfnIsCalendarBarStyled = [](CWnd*) { return s_bBarStyled; };
    look_test::ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable> scopedControls(controls);
    const CZaraGlobalData& g = g_globalData;
    const COLORREF kCallers = RGB(7, 7, 7);
    const COLORREF kGrey = ::GetSysColor(COLOR_GRAYTEXT);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const struct {
        BOOL bBarStyled;
        BOOL bDisabled;
        COLORREF clrBackground, clrControlText, clrLine;
    } cases[] = {
        {FALSE, FALSE, kCallers, kCallers, kCallers},
        {TRUE, FALSE, g.m_clrBarFace, g.m_clrBarText, m_vm.m_clrSeparator},
        {TRUE, TRUE, g.m_clrBarFace, kGrey, ::GetSysColor(COLOR_3DLIGHT)},
        {FALSE, TRUE, kCallers, kGrey, ::GetSysColor(COLOR_3DLIGHT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bar-styled " << c.bBarStyled << ", disabled " << c.bDisabled);
        s_bBarStyled = c.bBarStyled;
        wnd.EnableWindow(!c.bDisabled);
        ZaraCalendarColors colors;
        for (COLORREF& clr : colors.clr)
            clr = kCallers;
        m_vm.GetCalendarColors(&wnd, colors);
        EXPECT_EQ(m_vm.m_clrDockGradientStart, colors.clr[0]);
        EXPECT_EQ(c.bDisabled ? kGrey : g.m_clrBarText, colors.clr[1]);
        EXPECT_EQ(c.clrBackground, colors.clr[5]);
        EXPECT_EQ(c.clrControlText, colors.clr[6]);
        EXPECT_EQ(kCallers, colors.clr[7]);
        EXPECT_EQ(c.clrLine, colors.clr[8]);
    }
    // Without a calendar nothing is asked.
    s_bBarStyled = TRUE;
    ZaraCalendarColors colors;
    m_vm.GetCalendarColors(nullptr, colors);
    EXPECT_EQ((COLORREF)-1, colors.clr[5]);
    s_bBarStyled = FALSE;
    wnd.DestroyWindow();
}

// Browse buttons without the button theme (the look's gradient, the
// highlights, the boxed glass form), the tiles' colours and the property
// list's selection in the bar colours.
TEST_F(Look2003Controls, BrowseButtonsTilesAndPropertyListSelection)
{
    static BOOL s_bBoxed, s_bOnGlass;
    zara::LookControlsTable controls;
    controls.pfnIsEditBrowseBoxed = [](CZaraEdit*) { return s_bBoxed; };
    controls.pfnIsControlOnGlass = [](CWnd*) { return s_bOnGlass; };
    look_test::ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable> scoped(controls);
    CZaraEdit* pEdit = reinterpret_cast<CZaraEdit*>(&s_bBoxed);  // only handed to the table
    const CRect rect(2, 2, 30, 16);
    auto browse = [&](CZaraVisualManager::ButtonState state, BOOL bOnGlass) {
        return [=](CDC* pDC) {
            s_bBoxed = TRUE;
            s_bOnGlass = bOnGlass;
            COLORREF clrText = RGB(1, 2, 3);
            EXPECT_TRUE(m_vm.OnDrawBrowseButton(pDC, rect, pEdit, state, clrText));
        };
    };
    const COLORREF clrHilite = g_globalData.m_clrBarHilite;
    const std::vector<look_test::PixelCase> cases = {
        // grown a pixel up, right and down, the gradient light at the top
        {"at rest", browse(CZaraVisualManager::BtnStateRegular, FALSE),
         {{{10, 1}, m_vm.m_clrToolbarLight}, {{10, 16}, m_vm.m_clrToolbarDark}, {{30, 1}, m_vm.m_clrToolbarLight},
          {{10, 17}, kSentinel}, {{1, 8}, kSentinel}}},
        {"pressed", browse(CZaraVisualManager::BtnStatePressed, FALSE),
         {{{2, 8}, m_vm.m_clrMenuItemBorder}, {{30, 8}, m_vm.m_clrMenuItemBorder}}},
        {"on glass at rest", browse(CZaraVisualManager::BtnStateRegular, TRUE),
         {{{10, 8}, m_vm.m_clrToolbarDark}, {{2, 8}, clrHilite}, {{30, 8}, clrHilite}, {{10, 1}, clrHilite}}},
        {"on glass pressed", browse(CZaraVisualManager::BtnStatePressed, TRUE),
         {{{10, 8}, m_vm.m_clrPressedBottom}, {{2, 8}, m_vm.m_clrToolbarDark}}},
        {"on glass hot", browse(CZaraVisualManager::BtnStateHighlighted, TRUE),
         {{{10, 8}, m_vm.m_clrHotBottom}, {{30, 8}, m_vm.m_clrToolbarDark}}},
    };
    look_test::CheckPixelCases(cases, CSize(40, 20), kSentinel, 4);

    CZaraWinUITilesColors tiles;
    m_vm.GetWinUITilesColors(tiles);
    EXPECT_EQ(CZaraColor(g_globalData.m_clrBarText, 1.0), tiles.m_clrText);
    EXPECT_EQ(CZaraColor(m_vm.m_clrMenuItemBorder, 1.0), tiles.m_clrHotBorder);
    EXPECT_EQ(CZaraColor(m_vm.m_clrMenuItemBorder, 1.0), tiles.m_clrFocusBorder);
    EXPECT_EQ(CZaraColor(g_globalData.m_clrBarShadow, 1.0), tiles.m_clrBorder);
    EXPECT_EQ(1, tiles.m_brTileHighlighted.GetGradientType());
    EXPECT_EQ(CZaraColor(m_vm.m_clrHotTop, 1.0), tiles.m_brTileHighlighted.GetGradientColor());
    EXPECT_EQ(CZaraColor(m_vm.m_clrHotBottom, 1.0), tiles.m_brTileHighlighted.GetColor());

    static BOOL s_bBarColors = TRUE;
    zara::LookGridTable grid;
    grid.pfnIsPropListBarColors = [](CZaraPropList*) { return s_bBarColors; };
    look_test::ScopedTable<zara::LookGridTable, zara::SetLookGridTable> scopedGrid(grid);
    DibCanvas canvas(40, 20, kSentinel);
    EXPECT_EQ(m_vm.GetHighlightedMenuItemTextColor(nullptr),
              m_vm.OnFillPropListSelectedItem(&canvas.DC(), nullptr, nullptr, rect, TRUE));
    EXPECT_TRUE(DibCanvas::Near(m_vm.m_clrHotTop, canvas.Pixel(10, 2), 16));  // the hot gradient
    EXPECT_TRUE(DibCanvas::Near(m_vm.m_clrHotBottom, canvas.Pixel(10, 15), 16));
    EXPECT_EQ(g_globalData.m_clrBarText,
              m_vm.OnFillPropListSelectedItem(&canvas.DC(), nullptr, nullptr, rect, FALSE));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(10, 8));
    s_bBarColors = FALSE;  // a plain property list: the default look's highlight
    EXPECT_EQ(g_globalData.m_clrTextHilite,
              m_vm.OnFillPropListSelectedItem(&canvas.DC(), nullptr, nullptr, rect, TRUE));
    EXPECT_EQ(g_globalData.m_clrHilite, canvas.Pixel(10, 8));
    s_bBarColors = TRUE;
}
