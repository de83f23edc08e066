// The flat looks' grid filter bar, grid caption row brush, list colours by
// item state, ribbon area and the background of a control that may bring
// its own colour: each drawing into a DIB section, per VS2012 theme where
// the colours differ, and outside colour mode.

#include "FlatLookTestSupport.h"
#include "CZaraVisualManagerVS2010.h"
#include "CZaraVisualManagerVS2012.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookGridTable.h"

#include <vector>

using look_test::PixelCase;

namespace look_flat_areas_test {

namespace {

using Theme = CZaraVisualManagerVS2012::Theme;

// A grid pointer stands for its visual-manager colours flag.
struct TestGrid {
    BOOL bLookColors = FALSE;
    CZaraGridCtrl* Grid() { return reinterpret_cast<CZaraGridCtrl*>(this); }
};

zara::LookGridTable GridTable()
{
    zara::LookGridTable t;
    t.pfnIsGridVisualManagerColors = [](CZaraGridCtrl* p) { return reinterpret_cast<TestGrid*>(p)->bLookColors; };
    return t;
}

// A control of the library that answers the background query with a
// colour of its own, or -1 for none.
class CBackColorWnd : public CZaraWnd {
public:
    COLORREF m_clrBack = (COLORREF)-1;
    void SetStyle(BOOL bOn) { m_bVisualManagerStyle = bOn; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 0x240F)
            return (LRESULT)m_clrBack;
        return CZaraWnd::WindowProc(message, wParam, lParam);
    }
};

struct StateCase {
    const char* name;
    BOOL bFirst, bSecond, bThird;
    COLORREF clrFill, clrText;
};

void CheckStates(CZaraVisualManager& vm, const std::vector<StateCase>& cases)
{
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.clrFill, vm.GetPropertyListColor(nullptr, c.bFirst, c.bSecond, c.bThird));
        EXPECT_EQ(c.clrText, vm.GetPropertyListTextColor(nullptr, c.bFirst, c.bSecond, c.bThird));
    }
}

const COLORREF kNone = (COLORREF)-1;

class FlatAreasVS2012 : public flat_look_test::FlatLookTest<CZaraVisualManagerVS2012> {
protected:
    void TearDown() override
    {
        g_globalData.m_nBitsPerPixel = 32;
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::TearDown();
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
    }
    void UseTheme(int nTheme)
    {
        CZaraVisualManagerVS2012::s_nTheme = nTheme;
        m_vm->OnUpdateSystemColors();
    }
    void LeaveColourMode()
    {
        g_globalData.m_nBitsPerPixel = 8;
        m_vm->OnUpdateSystemColors();
    }
};

class FlatAreasVS2010 : public flat_look_test::FlatLookTest<CZaraVisualManagerVS2010> {
protected:
    void TearDown() override
    {
        g_globalData.m_nBitsPerPixel = 32;
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2010>::TearDown();
    }
    look_test::ScopedTable<zara::LookGridTable, zara::SetLookGridTable> m_grid{GridTable()};
};

// The bar face with a one-pixel bar shadow line down the right edge and
// along the bottom, and no line at the top.
std::vector<look_test::PixelProbe> FlatFilterBarProbes(COLORREF clrUntouched)
{
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    const COLORREF clrShadow = g_globalData.m_clrBarShadow;
    return {{{30, 10}, clrFace}, {{30, 0}, clrFace},    {{0, 10}, clrFace},
            {{59, 10}, clrShadow}, {{30, 19}, clrShadow}, {{60, 10}, clrUntouched}};
}

}  // namespace

TEST_F(FlatAreasVS2012, FilterBarIsFlatInEveryThemeAndOutsideColourMode)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 60, 20);
    for (int nTheme : {(int)Theme::ThemeLight, (int)Theme::ThemeDark, (int)Theme::ThemeBlue, -1}) {
        SCOPED_TRACE(nTheme);
        if (nTheme < 0)
            LeaveColourMode();
        else
            UseTheme(nTheme);
        CheckCases({{"filter bar", [&](CDC* pDC) { EXPECT_TRUE(vm.OnFillGridFilterBar(nullptr, pDC, rect)); },
                     FlatFilterBarProbes(kSentinel)}});
    }
}

// Light and dark themes: the control face behind the list, the accent under
// a focused selection with white text, the theme's grey under an unfocused
// one. The blue theme and 8 bits per pixel answer as the VS2010 look.
TEST_F(FlatAreasVS2012, ListColoursByItemStatePerTheme)
{
    auto& vm = *m_vm;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrText = g_globalData.m_clrBarText;
        const COLORREF clrUnfocused =
            nTheme == Theme::ThemeDark ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow;
        ASSERT_NE(clrUnfocused, vm.m_clrControlFace);
        CheckStates(vm, {{"background", FALSE, FALSE, FALSE, vm.m_clrControlFace, clrText},
                         {"disabled", FALSE, FALSE, TRUE, vm.m_clrControlFace, clrText},
                         {"focused only", FALSE, TRUE, FALSE, vm.m_clrControlFace, clrText},
                         {"selected and focused", TRUE, TRUE, FALSE, RGB(0, 122, 204), RGB(255, 255, 255)},
                         {"selected, not focused", TRUE, FALSE, FALSE, clrUnfocused, clrText}});
        EXPECT_EQ(vm.m_clrControlFace, vm.GetPropertyListColor(nullptr)) << "the one-argument form: all clear";
        EXPECT_EQ(clrText, vm.GetPropertyListTextColor(nullptr));
    }
    for (int nCase : {0, 1}) {
        SCOPED_TRACE(nCase == 0 ? "blue" : "8 bits per pixel");
        if (nCase == 0)
            UseTheme(Theme::ThemeBlue);
        else
            LeaveColourMode();
        const BOOL bColour = nCase == 0;
        const COLORREF clrText = bColour ? g_globalData.m_clrBarText : kNone;
        CheckStates(vm, {{"background", FALSE, FALSE, FALSE, kNone, kNone},
                         {"selected and focused", TRUE, TRUE, FALSE, bColour ? vm.m_clrHotBottom : kNone, clrText},
                         {"selected", TRUE, FALSE, FALSE, bColour ? g_globalData.m_clrBarShadow : kNone, clrText}});
    }
}

// In colour mode the ribbon's area takes the ribbon background (the accent);
// outside colour mode nothing is drawn, as in the default look.
TEST_F(FlatAreasVS2012, RibbonAreaTakesTheRibbonBackground)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 60, 20);
    CZaraVisualManager base(TRUE);
    CheckCases({{"default look", [&](CDC* pDC) { base.OnFillRibbonAreaBackground(pDC, rect); },
                 {{{30, 10}, kSentinel}}}});
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        CheckCases({{"accent", [&](CDC* pDC) { vm.OnFillRibbonAreaBackground(pDC, rect); },
                     {{{0, 0}, RGB(0, 122, 204)}, {{59, 19}, RGB(0, 122, 204)}, {{60, 10}, kSentinel}}}});
    }
    LeaveColourMode();
    CheckCases({{"8 bits per pixel", [&](CDC* pDC) { vm.OnFillRibbonAreaBackground(pDC, rect); },
                 {{{30, 10}, kSentinel}}}});
}

// A control in the library's style without a colour of its own sits on the
// control face with the bar text (the disabled text when disabled); its own
// colour, a control outside the style and 8 bits per pixel keep the default
// look's fill and text.
TEST_F(FlatAreasVS2012, ControlBackgroundOnTheControlFaceUnlessTheControlBringsItsOwn)
{
    auto& vm = *m_vm;
    CBackColorWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 60, 20), nullptr, 0));
    const CRect rect(0, 0, 60, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        wnd.SetStyle(TRUE);
        wnd.m_clrBack = kNone;
        wnd.EnableWindow(TRUE);
        COLORREF clrText = 0;
        CheckCases({{"the look's face", [&](CDC* pDC) { clrText = vm.OnFillBreadcrumbBackground(pDC, &wnd, rect); },
                     {{{30, 10}, vm.m_clrControlFace}, {{60, 10}, kSentinel}}}});
        EXPECT_EQ(g_globalData.m_clrBarText, clrText);
        wnd.EnableWindow(FALSE);
        CheckCases({{"disabled", [&](CDC* pDC) { clrText = vm.OnFillBreadcrumbBackground(pDC, &wnd, rect); },
                     {{{30, 10}, vm.m_clrControlFace}}}});
        EXPECT_EQ(vm.m_clrTextDisabled, clrText);
        wnd.EnableWindow(TRUE);

        wnd.m_clrBack = RGB(200, 10, 10);
        CheckCases({{"own colour", [&](CDC* pDC) { clrText = vm.OnFillBreadcrumbBackground(pDC, &wnd, rect); },
                     {{{30, 10}, RGB(200, 10, 10)}}}});
        EXPECT_EQ(g_globalData.m_clrWindowText, clrText);
        wnd.m_clrBack = kNone;
        wnd.SetStyle(FALSE);
        CheckCases({{"outside the style", [&](CDC* pDC) { vm.OnFillBreadcrumbBackground(pDC, &wnd, rect); },
                     {{{30, 10}, g_globalData.m_clrWindow}}}});
    }
    wnd.SetStyle(TRUE);
    LeaveColourMode();
    CheckCases({{"8 bits per pixel", [&](CDC* pDC) { vm.OnFillBreadcrumbBackground(pDC, &wnd, rect); },
                 {{{30, 10}, g_globalData.m_clrWindow}}}});
    wnd.DestroyWindow();
}

// Colour mode: the pale gradient (menu light at the bottom, light face at
// the top) with separator lines at the right and the bottom. Outside colour
// mode the default look's raised bar-face cell.
TEST_F(FlatAreasVS2010, FilterBarGradientWithSeparatorLines)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 60, 20);
    const COLORREF clrSeparator = RGB(133, 145, 162);
    CheckCases({{"colour mode", [&](CDC* pDC) { EXPECT_TRUE(vm.OnFillGridFilterBar(nullptr, pDC, rect)); },
                 {{{30, 0}, RGB(233, 236, 238)},
                  {{30, 18}, RGB(208, 215, 236)},
                  {{59, 10}, clrSeparator},
                  {{30, 19}, clrSeparator},
                  {{60, 10}, kSentinel}}}});
    g_globalData.m_nBitsPerPixel = 8;
    vm.OnUpdateSystemColors();
    CheckCases({{"8 bits per pixel", [&](CDC* pDC) { vm.OnFillGridFilterBar(nullptr, pDC, rect); },
                 {{{30, 10}, g_globalData.m_clrBarFace},
                  {{30, 0}, g_globalData.m_clrBtnHilite},
                  {{30, 19}, g_globalData.m_clrBtnDkShadow}}}});
}

// A grid with colours of its own gets the bar face under its caption rows;
// one that takes the look's colours, no grid and 8 bits per pixel get the
// look's caption brush. The default look's caption row fill shows it.
TEST_F(FlatAreasVS2010, CaptionRowBrushByTheGridsColourFlag)
{
    auto& vm = *m_vm;
    TestGrid own, lookColors;
    lookColors.bLookColors = TRUE;
    const COLORREF clrCaption = look_test::BrushColor(vm.m_brToolbarLight);
    ASSERT_NE(g_globalData.m_clrBarFace, clrCaption);
    EXPECT_EQ(&g_globalData.m_brBarFace, vm.GetGridCaptionRowBrush(own.Grid()));
    EXPECT_EQ(&vm.m_brToolbarLight, vm.GetGridCaptionRowBrush(lookColors.Grid()));
    EXPECT_EQ(&vm.m_brToolbarLight, vm.GetGridCaptionRowBrush(nullptr));
    const CRect rect(0, 0, 60, 20);
    CheckCases({{"grid with its own colours", [&](CDC* pDC) { vm.OnFillGridCaptionRow(own.Grid(), pDC, rect); },
                 {{{30, 10}, g_globalData.m_clrBarFace}}},
                {"grid in the look's colours",
                 [&](CDC* pDC) { vm.OnFillGridCaptionRow(lookColors.Grid(), pDC, rect); },
                 {{{30, 10}, clrCaption}}}});
    g_globalData.m_nBitsPerPixel = 8;
    vm.OnUpdateSystemColors();
    EXPECT_EQ(vm.GetGridCaptionBrush(nullptr), vm.GetGridCaptionRowBrush(own.Grid()));
}

// Colour mode: nothing of its own behind the list; the highlight gradient's
// dark colour under a focused selection, the bar shadow under an unfocused
// one, the bar text on any selected item. Outside colour mode: none.
TEST_F(FlatAreasVS2010, ListColoursByItemState)
{
    auto& vm = *m_vm;
    const COLORREF clrText = g_globalData.m_clrBarText;
    CheckStates(vm, {{"background", FALSE, FALSE, FALSE, kNone, kNone},
                     {"focused only", FALSE, TRUE, FALSE, kNone, kNone},
                     {"selected and focused", TRUE, TRUE, FALSE, RGB(255, 236, 181), clrText},
                     {"selected", TRUE, FALSE, FALSE, g_globalData.m_clrBarShadow, clrText}});
    g_globalData.m_nBitsPerPixel = 8;
    vm.OnUpdateSystemColors();
    CheckStates(vm, {{"8 bits per pixel", TRUE, TRUE, FALSE, kNone, kNone}});
}

}  // namespace look_flat_areas_test
