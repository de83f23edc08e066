// Property lists in the flat looks: the VS2012 look's faces, selection and
// panes per theme, the VS2010 look's group area, buttons and expand boxes,
// each drawn into a DIB section; lists outside the look's style and the
// blue theme keep the colours of the look below.

#include "FlatLookTestSupport.h"
#include "CZaraVisualManagerVS2010.h"
#include "CZaraVisualManagerVS2012.h"
#include "MenuGlyphSet.h"
#include "ZaraLookGridTable.h"

#include <vector>

using look_test::PixelCase;

namespace {

using Theme = CZaraVisualManagerVS2012::Theme;

// The list and property pointers stand for these flags.
struct TestPropList {
    BOOL bStyle = TRUE;
};
struct TestProp {
    BOOL bEnabled = TRUE;
};

zara::LookGridTable PropListTable()
{
    zara::LookGridTable t;
    t.pfnIsPropListBarColors = [](CZaraPropList* p) { return reinterpret_cast<TestPropList*>(p)->bStyle; };
    t.pfnIsPropEnabled = [](CZaraProp* p) { return reinterpret_cast<TestProp*>(p)->bEnabled; };
    return t;
}

template <class Look>
class PropListTest : public flat_look_test::FlatLookTest<Look> {
protected:
    void TearDown() override
    {
        flat_look_test::FlatLookTest<Look>::TearDown();
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
        CZaraVisualManagerVS2012::s_clrAccent = CZaraVisualManagerVS2012::kDefaultAccent;
    }
    CZaraPropList* List() { return reinterpret_cast<CZaraPropList*>(&m_list); }
    CZaraProp* Prop() { return reinterpret_cast<CZaraProp*>(&m_prop); }

    TestPropList m_list;
    TestProp m_prop;
    look_test::ScopedTable<zara::LookGridTable, zara::SetLookGridTable> m_grid{PropListTable()};
};

class PropListVS2012 : public PropListTest<CZaraVisualManagerVS2012> {
protected:
    void UseTheme(int nTheme)
    {
        CZaraVisualManagerVS2012::s_nTheme = nTheme;
        m_vm->OnUpdateSystemColors();
    }
};

class PropListVS2010 : public PropListTest<CZaraVisualManagerVS2010> {};

}  // namespace

// In the light and dark themes: the description area on the control face,
// the group area on the bar face, a focused selection on the soft accent,
// an unfocused one on the theme's grey, the panes on the dialog background.
TEST_F(PropListVS2012, FacesSelectionAndPanesPerTheme)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 40, 20);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const BOOL bDark = nTheme == Theme::ThemeDark;
        const COLORREF clrUnfocused = bDark ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow;
        COLORREF clrBack = 0, clrText = 0, clrLine = 0;
        const std::vector<PixelCase> cases = {
            {"description area", [&](CDC* pDC) { clrText = vm.OnFillPropListDescriptionArea(pDC, List(), rect, clrBack); },
             {{{20, 10}, vm.m_clrControlFace}, {{40, 10}, kSentinel}}},
            {"group area without a list", [&](CDC* pDC) { vm.OnFillPropListGroup(pDC, nullptr, rect); },
             {{{20, 10}, g_globalData.m_clrBarFace}}},
            {"focused selection", [&](CDC* pDC) { clrText = vm.OnFillPropListSelectedItem(pDC, List(), Prop(), rect, TRUE); },
             {{{20, 10}, vm.m_clrAccentSoft}}},
            {"unfocused selection",
             [&](CDC* pDC) { clrText = vm.OnFillPropListSelectedItem(pDC, List(), Prop(), rect, FALSE); },
             {{{20, 10}, clrUnfocused}}},
            {"first pane", [&](CDC* pDC) { clrLine = vm.OnDrawPropListExpandBoxEx(pDC, List(), rect, FALSE); },
             {{{20, 10}, look_test::BrushColor(vm.m_brDialogBackground)}}},
            {"second pane", [&](CDC* pDC) { clrLine = vm.OnDrawPropListExpandBoxTheme(pDC, List(), rect); },
             {{{20, 10}, look_test::BrushColor(vm.m_brDialogBackground)}}},
        };
        CheckCases(cases);

        DibCanvas canvas(40, 20, kSentinel);
        EXPECT_EQ(g_globalData.m_clrBarText, vm.OnFillPropListDescriptionArea(&canvas.DC(), List(), rect, clrBack));
        EXPECT_EQ(vm.m_clrControlFace, clrBack);
        // Both themes' soft accent of the default accent has a channel of
        // 128 or less: light text on it.
        EXPECT_EQ(RGB(241, 241, 241), vm.OnFillPropListSelectedItem(&canvas.DC(), List(), Prop(), rect, TRUE));
        m_prop.bEnabled = FALSE;
        EXPECT_EQ(RGB(192, 192, 192), vm.OnFillPropListSelectedItem(&canvas.DC(), List(), Prop(), rect, TRUE));
        EXPECT_EQ(g_globalData.m_clrBarDkShadow, vm.OnFillPropListSelectedItem(&canvas.DC(), List(), Prop(), rect, FALSE));
        m_prop.bEnabled = TRUE;
        EXPECT_EQ(g_globalData.m_clrBarText, vm.OnFillPropListSelectedItem(&canvas.DC(), List(), Prop(), rect, FALSE));
        EXPECT_EQ(bDark ? vm.m_clrEditBorder : vm.m_clrMenuBorder, vm.OnDrawPropListExpandBoxEx(&canvas.DC(), List(), rect, FALSE));
        EXPECT_EQ(bDark ? vm.m_clrEditBorder : vm.m_clrMenuBorder, vm.OnDrawPropListExpandBoxTheme(&canvas.DC(), List(), rect));

        EXPECT_EQ(vm.m_clrDialogBack, vm.GetPropListGroupColor(List()));
        EXPECT_EQ(bDark ? g_globalData.m_clrBarText : RGB(30, 30, 30), vm.GetPropListGroupTextColor(List()));
        EXPECT_EQ(g_globalData.m_clrBarDkShadow, vm.GetPropListDisabledTextColor(List()));
        EXPECT_EQ(vm.m_clrAccentStrong, vm.GetPropListCommandTextColor(List()));
    }
}

// A light accent gives a soft accent with every channel above 128: dark
// text on the selection.
TEST_F(PropListVS2012, DarkTextOnALightSoftAccent)
{
    CZaraVisualManagerVS2012::s_clrAccent = RGB(250, 200, 160);
    m_vm->OnUpdateSystemColors();
    const COLORREF clrSoft = m_vm->m_clrAccentSoft;
    ASSERT_TRUE(GetRValue(clrSoft) > 128 && GetGValue(clrSoft) > 128 && GetBValue(clrSoft) > 128);
    DibCanvas canvas(40, 20, kSentinel);
    EXPECT_EQ(RGB(30, 30, 30), m_vm->OnFillPropListSelectedItem(&canvas.DC(), List(), Prop(), CRect(0, 0, 40, 20), TRUE));
    m_prop.bEnabled = FALSE;
    EXPECT_EQ(RGB(82, 82, 82), m_vm->OnFillPropListSelectedItem(&canvas.DC(), List(), Prop(), CRect(0, 0, 40, 20), TRUE));
}

// The blue theme: the description area of the look below, the focused
// selection on the highlight brush; a list outside the look's style and a
// display outside colour mode keep the look below in every operation.
TEST_F(PropListVS2012, BlueThemeListsOutOfStyleAndLowColour)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 40, 20);
    UseTheme(Theme::ThemeBlue);
    COLORREF clrBack = 0;
    const std::vector<PixelCase> blue = {
        {"blue: description area on the window colour",
         [&](CDC* pDC) { vm.OnFillPropListDescriptionArea(pDC, List(), rect, clrBack); },
         {{{20, 10}, g_globalData.m_clrWindow}}},
        {"blue: focused selection on the highlight",
         [&](CDC* pDC) { vm.OnFillPropListSelectedItem(pDC, List(), Prop(), rect, TRUE); },
         {{{20, 10}, vm.m_clrHighlight}}},
    };
    CheckCases(blue);
    DibCanvas canvas(40, 20, kSentinel);
    EXPECT_EQ(g_globalData.m_clrBarText, vm.OnFillPropListSelectedItem(&canvas.DC(), List(), Prop(), rect, TRUE));
    m_prop.bEnabled = FALSE;
    EXPECT_EQ(vm.m_clrTextDisabled, vm.OnFillPropListSelectedItem(&canvas.DC(), List(), Prop(), rect, TRUE));
    m_prop.bEnabled = TRUE;

    UseTheme(Theme::ThemeLight);
    m_list.bStyle = FALSE;
    const std::vector<PixelCase> plain = {
        {"plain list: group area on the button face", [&](CDC* pDC) { vm.OnFillPropListGroup(pDC, List(), rect); },
         {{{20, 10}, g_globalData.m_clrBtnFace}}},
        {"plain list: pane on the button face",
         [&](CDC* pDC) { vm.OnDrawPropListExpandBoxEx(pDC, List(), rect, FALSE); },
         {{{20, 10}, g_globalData.m_clrBtnFace}}},
    };
    CheckCases(plain);
    EXPECT_EQ(g_globalData.m_clrBtnFace, vm.GetPropListGroupColor(List()));
    EXPECT_EQ(g_globalData.m_clrBtnDkShadow, vm.GetPropListGroupTextColor(List()));

    m_list.bStyle = TRUE;
    g_globalData.m_nBitsPerPixel = 8;
    vm.OnUpdateSystemColors();
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, vm.GetPropListGroupTextColor(List()));
    EXPECT_EQ(g_globalData.m_clrLinkText, vm.GetPropListCommandTextColor(List()));
    g_globalData.m_nBitsPerPixel = 32;
}

// VS2010: the group area in the grid caption colour for a list in the bar
// colours (or none); buttons and expand boxes one pixel in at the left and
// bottom, framed by state, the arrow in the colour that reads on the face.
TEST_F(PropListVS2010, GroupAreaButtonsAndExpandBoxes)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 40, 20);
    const COLORREF clrGrey = RGB(128, 128, 128);
    const std::vector<PixelCase> cases = {
        {"group area of a list in the bar colours", [&](CDC* pDC) { vm.OnFillPropListGroup(pDC, List(), rect); },
         {{{20, 10}, RGB(188, 199, 216)}}},
        {"group area without a list", [&](CDC* pDC) { vm.OnFillPropListGroup(pDC, nullptr, rect); },
         {{{20, 10}, RGB(188, 199, 216)}}},
        {"button at rest: the bar face framed in the bar shadow",
         [&](CDC* pDC) { vm.OnDrawPropListButtonBorder(pDC, rect, TRUE, TRUE, FALSE, FALSE); },
         {{{0, 10}, kSentinel}, {{1, 10}, g_globalData.m_clrBarShadow}, {{20, 19}, kSentinel},
          {{20, 18}, g_globalData.m_clrBarShadow}, {{39, 10}, g_globalData.m_clrBarShadow},
          {{20, 5}, g_globalData.m_clrBarFace}}},
        {"hot button: the highlight framed in the bar dark shadow",
         [&](CDC* pDC) { vm.OnDrawPropListButtonBorder(pDC, rect, TRUE, TRUE, FALSE, TRUE); },
         {{{1, 10}, g_globalData.m_clrBarDkShadow}, {{0, 10}, kSentinel}}},
        {"disabled button: nothing drawn",
         [&](CDC* pDC) { vm.OnDrawPropListButtonBorder(pDC, rect, TRUE, FALSE, FALSE, FALSE); },
         {{{1, 10}, kSentinel}, {{20, 10}, kSentinel}}},
        {"pressed expand box: the pressed highlight framed in the bar dark shadow",
         [&](CDC* pDC) { vm.OnDrawPropListExpandBox(pDC, rect, Prop(), TRUE, FALSE, TRUE, TRUE, FALSE); },
         {{{1, 10}, g_globalData.m_clrBarDkShadow}, {{0, 10}, kSentinel}, {{20, 19}, kSentinel}}},
        {"expand box at rest", [&](CDC* pDC) { vm.OnDrawPropListExpandBox(pDC, rect, Prop(), TRUE, FALSE, TRUE, FALSE, FALSE); },
         {{{1, 10}, g_globalData.m_clrBarShadow}, {{3, 3}, g_globalData.m_clrBarFace}}},
    };
    CheckCases(cases);

    // The arrow: black on the pale highlight, grey with nothing behind it
    // when disabled.
    {
        DibCanvas canvas(40, 20, kSentinel);
        vm.OnDrawPropListExpandBox(&canvas.DC(), rect, Prop(), TRUE, FALSE, TRUE, FALSE, TRUE);
        EXPECT_EQ(0, look_test::CountColor(canvas, CRect(2, 1, 39, 18), kSentinel));
        EXPECT_EQ(RGB(0, 0, 0), flat_look_test::DominantColor(canvas, CRect(2, 1, 39, 18), vm.m_clrHighlight));
    }
    {
        DibCanvas canvas(40, 20, kSentinel);
        vm.OnDrawPropListExpandBox(&canvas.DC(), rect, Prop(), TRUE, FALSE, FALSE, FALSE, FALSE);
        EXPECT_EQ(clrGrey, flat_look_test::DominantColor(canvas, rect, kSentinel));
    }

    DibCanvas canvas(40, 20, kSentinel);
    EXPECT_EQ(g_globalData.m_clrBarText, vm.OnDrawPropListButtonBorder(&canvas.DC(), rect, TRUE, TRUE, TRUE, FALSE));
    EXPECT_EQ(g_globalData.m_clrGrayedText,
              vm.OnDrawPropListButtonBorder(&canvas.DC(), rect, TRUE, FALSE, FALSE, FALSE));

    // A list in the button colours: the default look's group area.
    m_list.bStyle = FALSE;
    CheckCases({{"plain list: group area on the button face",
                 [&](CDC* pDC) { vm.OnFillPropListGroup(pDC, List(), rect); },
                 {{{20, 10}, g_globalData.m_clrBtnFace}}}});
}
