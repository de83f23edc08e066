// The gradient look's controls without Windows themes: its own header
// items, calculator and calendar colours, and the default look's drawing
// wherever the theme would have drawn.

#include "BarsToolbarsTestSupport.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "ZaraLookCalendarColors.h"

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
