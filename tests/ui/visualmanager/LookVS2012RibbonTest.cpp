// The Visual Studio 2012 look of the ribbon through a ribbon table of the
// test's own: the bar background, category frames with the gap under the
// tab, tab outlines and separators, context tabs, panels, the main button and
// its label, scroll buttons, element frames on the status bar colour, each
// drawn into a DIB section in the themes where the colours differ.

#include "CZaraDrawManager.h"
#include "CZaraVisualManagerVS2012.h"
#include "FlatLookTestSupport.h"
#include "ZaraColorMath.h"
#include "ZaraLookRibbonTable.h"

#include <vector>

using look_test::PixelCase;

namespace {

using Theme = CZaraVisualManagerVS2012::Theme;

zara::LookRibbonElement s_element;
zara::LookRibbonTab s_tab;
zara::LookRibbonCategory s_category;
zara::LookRibbonPanel s_panel;
CString s_strDrawn;
COLORREF s_clrDrawn = (COLORREF)-1;

class LookVS2012Ribbon : public flat_look_test::FlatLookTest<CZaraVisualManagerVS2012> {
protected:
    void SetUp() override
    {
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::SetUp();
        m_pSavedRibbon = &zara::LookRibbon();
        m_ribbon.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
        m_ribbon.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_element; };
        m_ribbon.pfnGetTab = [](CZaraRibbonTab*, zara::LookRibbonTab& tab) { tab = s_tab; };
        m_ribbon.pfnGetCategory = [](CZaraRibbonCategory*, zara::LookRibbonCategory& c) { c = s_category; };
        m_ribbon.pfnGetPanel = [](CZaraRibbonPanel*, zara::LookRibbonPanel& panel) { panel = s_panel; };
        m_ribbon.pfnDrawText = [](CZaraBaseRibbonElement*, CDC* pDC, const CString& str, CRect, UINT) {
            s_strDrawn = str;
            s_clrDrawn = pDC->GetTextColor();
            return 0;
        };
        zara::SetLookRibbonTable(&m_ribbon);
        Reset();
    }
    void TearDown() override
    {
        zara::SetLookRibbonTable(m_pSavedRibbon);
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::TearDown();
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
        CZaraVisualManagerVS2012::s_clrStatusBar = (COLORREF)-1;
        g_globalData.m_nBitsPerPixel = 32;
    }
    static void Reset()
    {
        s_element = zara::LookRibbonElement();
        s_element.rect = CRect(0, 0, 60, 30);
        s_tab = zara::LookRibbonTab();
        s_category = zara::LookRibbonCategory();
        s_panel = zara::LookRibbonPanel();
    }
    void UseTheme(int nTheme)
    {
        CZaraVisualManagerVS2012::s_nTheme = nTheme;
        m_vm->OnUpdateSystemColors();
    }
    template <typename T>
    T* Element()
    {
        return reinterpret_cast<T*>(&m_nDummy);
    }
    void CheckRibbonCases(const std::vector<PixelCase>& cases, CSize size = CSize(80, 40))
    {
        look_test::CheckPixelCases(cases, size, kSentinel, 6, [] { Reset(); });
    }

    zara::LookRibbonTable m_ribbon;
    int m_nDummy = 0;  // the object every pointer stands for

private:
    const zara::LookRibbonTable* m_pSavedRibbon = nullptr;
};

}  // namespace

// The bar, categories, panels, separators and scroll buttons.
TEST_F(LookVS2012Ribbon, BarCategoriesAndPanels)
{
    auto& vm = *m_vm;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrSep = vm.MenuSeparatorColor();
        const COLORREF clrBack = vm.m_clrRibbonEditBack;
        const std::vector<PixelCase> cases = {
            {"bar background: the accent",
             [&](CDC* pDC) { EXPECT_TRUE(vm.OnFillRibbonBackground(pDC, CRect(0, 0, 80, 40))); },
             {{{5, 5}, RGB(0, 122, 204)}, {{79, 39}, RGB(0, 122, 204)}}},
            {"category: a frame with a gap under the tab",
             [&](CDC* pDC) {
                 s_category.rectTab = CRect(20, 0, 50, 10);
                 vm.OnDrawRibbonCategoryBackground(pDC, Element<CZaraRibbonCategory>(), CRect(0, 0, 80, 40));
             },
             {{{0, 0}, clrSep},
              {{20, 0}, clrSep},
              {{21, 0}, clrBack},
              {{47, 0}, clrBack},
              {{48, 0}, clrSep},
              {{79, 20}, clrSep},
              {{40, 39}, clrSep},
              {{0, 20}, clrSep},
              {{40, 20}, clrBack}}},
            {"panel: a line on its right edge",
             [&](CDC* pDC) {
                 EXPECT_EQ(g_globalData.m_clrBarText,
                           vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(0, 0, 60, 40), CRect()));
             },
             {{{59, 20}, clrSep}, {{58, 20}, kSentinel}, {{30, 39}, kSentinel}}},
            {"main panel: its command area in the accent",
             [&](CDC* pDC) {
                 s_panel.bIsMainPanel = TRUE;
                 s_panel.rectCommands = CRect(10, 10, 30, 30);
                 EXPECT_EQ(RGB(255, 255, 255),
                           vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(0, 0, 60, 40), CRect()));
             },
             {{{15, 15}, RGB(0, 122, 204)}, {{59, 20}, kSentinel}}},
            {"separator: the centre column without its last pixel",
             [&](CDC* pDC) { vm.OnDrawRibbonSeparator(pDC, nullptr, CRect(10, 0, 21, 20)); },
             {{{15, 0}, clrSep}, {{15, 18}, clrSep}, {{15, 19}, kSentinel}, {{16, 5}, kSentinel}}},
            {"panel background extra: the centre line",
             [&](CDC* pDC) { vm.OnDrawRibbonPanelBackgroundExtra(pDC, CRect(10, 0, 21, 20)); },
             {{{15, 19}, clrSep}}},
            {"hot scroll button: highlight fill, medium accent frame, bottom row free",
             [&](CDC* pDC) {
                 s_element.rect = CRect(0, 0, 20, 30);
                 s_element.bHighlighted = TRUE;
                 vm.OnDrawRibbonCategoryScroll(pDC, Element<CZaraRibbonCategoryScroll>());
             },
             {{{0, 10}, vm.m_clrAccentMedium}, {{2, 2}, vm.m_clrHighlight}, {{5, 29}, kSentinel}}},
            {"idle scroll button: the face, the menu border",
             [&](CDC* pDC) {
                 s_element.rect = CRect(0, 0, 20, 30);
                 vm.OnDrawRibbonCategoryScroll(pDC, Element<CZaraRibbonCategoryScroll>());
             },
             {{{0, 10}, vm.m_clrMenuBorder}, {{2, 2}, g_globalData.m_clrBarFace}}},
        };
        CheckRibbonCases(cases);
    }
    EXPECT_EQ((COLORREF)-1, vm.GetRibbonButtonsGroupSeparatorColor());
    EXPECT_EQ(CZaraVisualManagerVS2012::s_clrAccent, vm.GetBackstagePageTextColor());
    EXPECT_EQ(g_globalData.m_clrBarText, vm.GetBackstageTextColor());
}

// Tab separators by the bar's level h: none at 0; 100 - h/2 percent of the
// face (at least 10), or h/2 + 50 percent of the text in the dark theme (at
// most 150).
TEST_F(LookVS2012Ribbon, TabSeparatorLevels)
{
    auto& vm = *m_vm;
    const struct {
        int nTheme, nLevel, nPercent;  // -1: no separator
    } cases[] = {
        {Theme::ThemeLight, 0, -1}, {Theme::ThemeLight, 40, 80}, {Theme::ThemeLight, 300, 10},
        {Theme::ThemeDark, 0, -1},  {Theme::ThemeDark, 40, 70},  {Theme::ThemeDark, 300, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nTheme << " " << c.nLevel);
        UseTheme(c.nTheme);
        Reset();
        s_tab.nTabSeparator = c.nLevel;
        DibCanvas canvas(80, 40, kSentinel);
        EXPECT_EQ(g_globalData.m_clrBarText,
                  vm.OnDrawRibbonCategoryTab(&canvas.DC(), Element<CZaraRibbonTab>(), FALSE));
        const COLORREF clrBase = c.nTheme == Theme::ThemeDark ? g_globalData.m_clrBarText : g_globalData.m_clrBarFace;
        const COLORREF clrExpected = c.nPercent < 0 ? kSentinel : ScaleColorPercent(clrBase, c.nPercent);
        EXPECT_EQ(clrExpected, canvas.Pixel(59, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(59, 2));  // the tab starts 3 pixels down
        EXPECT_EQ(kSentinel, canvas.Pixel(30, 10));  // an inactive tab is not filled
    }
}

// Active, hot and focused tabs, context tabs.
TEST_F(LookVS2012Ribbon, TabsAndContextTabs)
{
    auto& vm = *m_vm;
    const COLORREF clrContext = vm.GetRibbonContextCategoryColor(2);
    const COLORREF clrContextText = CZaraDrawManager::DarkenColor(clrContext, 0.4, FALSE);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrFace = g_globalData.m_clrBarFace;
        const COLORREF clrFill = nTheme == Theme::ThemeLight
                                     ? CZaraDrawManager::ColorWithLightness(clrContext, 0.97)
                                     : CZaraDrawManager::BlendColorsHls(clrContext, clrFace, 1.0, 3, 1);
        const COLORREF clrStrip = vm.IsDarkTheme() ? CZaraDrawManager::DarkenColor(clrContext, 0.1, FALSE)
                                                   : CZaraDrawManager::LightenColor(clrContext, 0.1, FALSE);
        const std::vector<PixelCase> cases = {
            {"active tab: edit background, outline without a bottom line",
             [&](CDC* pDC) {
                 EXPECT_EQ(vm.m_clrAccentStrong, vm.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), TRUE));
             },
             {{{30, 10}, vm.m_clrRibbonEditBack},
              {{0, 10}, vm.MenuSeparatorColor()},
              {{30, 3}, vm.MenuSeparatorColor()},
              {{58, 10}, vm.MenuSeparatorColor()},
              {{59, 10}, kSentinel},
              {{30, 2}, kSentinel}}},
            {"active tab of a minimised bar: drawn inactive",
             [&](CDC* pDC) {
                 s_tab.bBarMinimized = TRUE;
                 EXPECT_EQ(g_globalData.m_clrBarText, vm.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), TRUE));
             },
             {{{30, 10}, kSentinel}}},
            {"hot inactive tab: only the text colour",
             [&](CDC* pDC) {
                 s_element.bHighlighted = TRUE;
                 EXPECT_EQ(vm.m_clrAccentStrong, vm.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), FALSE));
             },
             {{{30, 10}, kSentinel}}},
            {"focused context tab: a light fill outlined in the darkened colour",
             [&](CDC* pDC) {
                 s_element.bFocused = TRUE;
                 s_tab.nColor = 2;
                 EXPECT_EQ(clrContextText, vm.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), FALSE));
             },
             {{{30, 10}, CZaraDrawManager::ColorWithLightness(clrContext, 0.9)},
              {{30, 30}, CZaraDrawManager::ColorWithLightness(clrContext, 0.9)},
              {{0, 10}, clrContextText},
              {{30, 3}, clrContextText}}},
            {"focused plain tab: the highlight, framed in the pressed highlight",
             [&](CDC* pDC) {
                 s_element.bFocused = TRUE;
                 vm.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), FALSE);
             },
             {{{30, 10}, vm.m_clrHighlight}, {{0, 10}, vm.m_clrHighlightDn}}},
            {"context tab: a fill and a 4-pixel strip",
             [&](CDC* pDC) {
                 s_tab.nColor = 2;
                 EXPECT_EQ(clrContextText, vm.OnDrawRibbonContextCategoryTab(pDC, Element<CZaraRibbonTab>()));
             },
             {{{30, 0}, clrStrip},
              {{30, 3}, clrStrip},
              {{30, 4}, clrFill},
              {{30, 29}, clrFill},
              {{30, 30}, kSentinel}}},
            {"context tab without a colour: nothing",
             [&](CDC* pDC) {
                 EXPECT_EQ(g_globalData.m_clrBarText,
                           vm.OnDrawRibbonContextCategoryTab(pDC, Element<CZaraRibbonTab>()));
             },
             {{{30, 10}, kSentinel}}},
        };
        CheckRibbonCases(cases);
    }
}

// The main button: a flat block and an upper-case label.
TEST_F(LookVS2012Ribbon, MainButton)
{
    auto& vm = *m_vm;
    const std::vector<PixelCase> cases = {
        {"idle: the accent, less 2 at the right and the top",
         [&](CDC* pDC) { vm.OnDrawRibbonApplicationButton(pDC, Element<CZaraRibbonMainButton>()); },
         {{{5, 2}, RGB(0, 122, 204)}, {{5, 1}, kSentinel}, {{57, 10}, RGB(0, 122, 204)}, {{58, 10}, kSentinel}}},
        {"hot: the medium accent",
         [&](CDC* pDC) {
             s_element.bHighlighted = TRUE;
             vm.OnDrawRibbonApplicationButton(pDC, Element<CZaraRibbonMainButton>());
         },
         {{{5, 5}, vm.m_clrAccentMedium}}},
        {"focused: a soft accent frame inside",
         [&](CDC* pDC) {
             s_element.bFocused = TRUE;
             vm.OnDrawRibbonApplicationButton(pDC, Element<CZaraRibbonMainButton>());
         },
         {{{1, 10}, vm.m_clrAccentSoft}, {{0, 10}, vm.m_clrAccentMedium}}},
        {"disabled: a shadow block, no frame",
         [&](CDC* pDC) {
             s_element.bDisabled = TRUE;
             s_element.bFocused = TRUE;
             vm.OnDrawRibbonApplicationButton(pDC, Element<CZaraRibbonMainButton>());
         },
         {{{1, 10}, g_globalData.m_clrBarShadow}, {{5, 5}, g_globalData.m_clrBarShadow}}},
    };
    CheckRibbonCases(cases);

    Reset();
    DibCanvas canvas(80, 40, kSentinel);
    vm.OnDrawRibbonMainButtonIcon(&canvas.DC(), Element<CZaraRibbonMainButton>(), L"File", CRect(0, 0, 60, 30));
    EXPECT_EQ(CString(L"FILE"), s_strDrawn);
    EXPECT_EQ(RGB(253, 253, 253), s_clrDrawn);
    s_element.bDisabled = TRUE;
    vm.OnDrawRibbonMainButtonIcon(&canvas.DC(), Element<CZaraRibbonMainButton>(), L"fILe", CRect(0, 0, 60, 30));
    EXPECT_EQ(CString(L"FILE"), s_strDrawn);
    EXPECT_EQ(RGB(128, 128, 128), s_clrDrawn);
    EXPECT_EQ(RGB(192, 192, 192), vm.GetMenuItemGlyphColor(Element<CZaraBaseRibbonElement>()));
}

// Status bar elements on the status bar colour, and whether its text is white.
TEST_F(LookVS2012Ribbon, StatusBarElements)
{
    auto& vm = *m_vm;
    const struct {
        COLORREF clrStatus;
        BOOL bWhiteText;
    } accents[] = {{(COLORREF)-1, TRUE},
                   {RGB(0, 0, 0), TRUE},
                   {RGB(255, 255, 255), FALSE},
                   {RGB(0, 122, 204), TRUE},
                   {RGB(200, 200, 200), FALSE}};
    for (const auto& a : accents) {
        CZaraVisualManagerVS2012::s_clrStatusBar = a.clrStatus;
        EXPECT_EQ(a.bWhiteText, vm.IsAccentColorSet()) << std::hex << a.clrStatus;
    }

    const COLORREF clrOwn = RGB(100, 60, 20);
    const struct {
        const char* name;
        COLORREF clrStatus;
        BOOL bHighlighted, bPressed, bChecked;
        COLORREF clrFill;  // kSentinel: nothing drawn
        COLORREF clrText;
    } cases[] = {
        {"idle", (COLORREF)-1, FALSE, FALSE, FALSE, kSentinel, RGB(255, 255, 255)},
        {"idle on a light colour", RGB(255, 255, 255), FALSE, FALSE, FALSE, kSentinel, RGB(0, 0, 0)},
        {"checked", (COLORREF)-1, FALSE, FALSE, TRUE, vm.m_clrAccentStrong,
         CZaraDrawManager::ContrastTextColor(vm.m_clrAccentStrong, (COLORREF)-1)},
        {"hot", (COLORREF)-1, TRUE, FALSE, FALSE, vm.m_clrAccentMedium,
         CZaraDrawManager::ContrastTextColor(vm.m_clrAccentMedium, (COLORREF)-1)},
        {"pressed on an own colour", clrOwn, TRUE, TRUE, FALSE, CZaraDrawManager::DarkenColor(clrOwn, 0.1, FALSE),
         CZaraDrawManager::ContrastTextColor(CZaraDrawManager::DarkenColor(clrOwn, 0.1, FALSE), (COLORREF)-1)},
        {"hot on an own colour", clrOwn, TRUE, FALSE, FALSE, CZaraDrawManager::LightenColor(clrOwn, 0.2, FALSE),
         CZaraDrawManager::ContrastTextColor(CZaraDrawManager::LightenColor(clrOwn, 0.2, FALSE), (COLORREF)-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        CZaraVisualManagerVS2012::s_clrStatusBar = c.clrStatus;
        s_element.bHighlighted = c.bHighlighted;
        s_element.bPressed = c.bPressed;
        s_element.bChecked = c.bChecked;
        DibCanvas canvas(80, 40, kSentinel);
        EXPECT_EQ(c.clrText, vm.OnDrawRibbonStatusBarPaneBorder(&canvas.DC(), nullptr,
                                                                 Element<CZaraRibbonStatusBarPane>()));
        EXPECT_EQ(c.clrFill, canvas.Pixel(30, 15));
        EXPECT_EQ(kSentinel, canvas.Pixel(70, 35));
    }
}

// Element borders and palette boxes; outside colour mode the older looks.
TEST_F(LookVS2012Ribbon, BordersAndFallBacks)
{
    auto& vm = *m_vm;
    const std::vector<PixelCase> cases = {
        {"checked and hot: framed in the pressed highlight",
         [&](CDC* pDC) {
             s_element.bChecked = s_element.bHighlighted = TRUE;
             vm.OnDrawRibbonButtonBorder(pDC, Element<CZaraBaseRibbonElement>());
         },
         {{{0, 10}, vm.m_clrHighlightDn}, {{30, 29}, vm.m_clrHighlightDn}, {{30, 10}, kSentinel}}},
        {"checked, not hot: framed in the accent (hot border flag)",
         [&](CDC* pDC) {
             s_element.bChecked = TRUE;
             vm.OnDrawRibbonButtonBorder(pDC, Element<CZaraBaseRibbonElement>());
         },
         {{{0, 10}, RGB(0, 122, 204)}}},
        {"checked and disabled: no border",
         [&](CDC* pDC) {
             s_element.bChecked = s_element.bDisabled = TRUE;
             vm.OnDrawRibbonButtonBorder(pDC, Element<CZaraBaseRibbonElement>());
         },
         {{{0, 10}, kSentinel}}},
        {"hot edit: its box in the focused border colour",
         [&](CDC* pDC) {
             s_element.bIsEdit = s_element.bHighlighted = TRUE;
             s_element.nEditLeft = 20;
             vm.OnDrawRibbonButtonBorder(pDC, Element<CZaraBaseRibbonElement>());
         },
         {{{20, 10}, vm.m_clrFocusedBorder}, {{59, 10}, vm.m_clrFocusedBorder}, {{0, 10}, kSentinel}}},
        {"palette box hot and checked: the hot outer frame and the light inner one",
         [&](CDC* pDC) {
             vm.OnDrawRibbonColorPaletteBoxBorder(pDC, nullptr, nullptr, CRect(0, 0, 20, 20), TRUE, TRUE);
         },
         {{{0, 10}, RGB(242, 148, 54)}, {{1, 10}, RGB(255, 226, 148)}, {{10, 10}, kSentinel}}},
        {"palette box checked: the checked frame",
         [&](CDC* pDC) {
             vm.OnDrawRibbonColorPaletteBoxBorder(pDC, nullptr, nullptr, CRect(0, 0, 20, 20), FALSE, TRUE);
         },
         {{{0, 10}, RGB(239, 72, 16)}}},
        {"palette box idle: nothing",
         [&](CDC* pDC) {
             vm.OnDrawRibbonColorPaletteBoxBorder(pDC, nullptr, nullptr, CRect(0, 0, 20, 20), FALSE, FALSE);
         },
         {{{0, 10}, kSentinel}}},
    };
    CheckRibbonCases(cases);

    EXPECT_EQ(vm.m_clrTextDisabled, vm.GetRibbonButtonTextColorDisabled(TRUE));
    EXPECT_EQ(g_globalData.m_clrBarText, vm.GetRibbonButtonTextColorDisabled(FALSE));

    // With 8 bits per pixel the background is the base look's face and the
    // panel's extra line is not drawn.
    g_globalData.m_nBitsPerPixel = 8;
    DibCanvas canvas(80, 40, kSentinel);
    vm.OnDrawRibbonPanelBackgroundExtra(&canvas.DC(), CRect(0, 0, 80, 40));
    EXPECT_EQ(kSentinel, canvas.Pixel(40, 20));
    EXPECT_EQ((COLORREF)-1, vm.GetRibbonButtonTextColorDisabled(FALSE));
    vm.OnFillRibbonBackground(&canvas.DC(), CRect(0, 0, 80, 40));
    EXPECT_EQ(look_test::BrushColor(g_globalData.m_brBarFace), canvas.Pixel(40, 20));
}

// Zoom buttons: two-pixel bars in the foreground colour, the vertical one
// only for plus; the colours by state.
TEST_F(LookVS2012Ribbon, ZoomButtonsAndElementColours)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 20, 20);  // centre (10, 10), sign from 7 to 14
    const std::vector<PixelCase> cases = {
        {"minus: the horizontal bar only",
         [&](CDC* pDC) { vm.OnDrawRibbonSliderZoom(pDC, nullptr, rect, TRUE, FALSE, FALSE, FALSE); },
         {{{7, 10}, g_globalData.m_clrBarText},
          {{13, 11}, g_globalData.m_clrBarText},
          {{7, 12}, kSentinel},
          {{10, 7}, kSentinel},
          {{2, 2}, kSentinel}}},
        {"hot plus: both bars in the strong accent",
         [&](CDC* pDC) { vm.OnDrawRibbonSliderZoom(pDC, nullptr, rect, FALSE, TRUE, FALSE, FALSE); },
         {{{7, 10}, vm.m_clrAccentStrong}, {{10, 7}, vm.m_clrAccentStrong}, {{11, 13}, vm.m_clrAccentStrong},
          {{8, 8}, kSentinel}}},
    };
    CheckRibbonCases(cases, CSize(20, 20));

    COLORREF clrLine = 0, clrFill = 0;
    vm.GetRibbonSliderColors(nullptr, FALSE, FALSE, FALSE, clrLine, clrFill);
    EXPECT_EQ(g_globalData.m_clrBarText, clrLine);
    EXPECT_EQ(g_globalData.m_clrBarFace, clrFill);
    vm.GetRibbonSliderColors(nullptr, TRUE, TRUE, FALSE, clrLine, clrFill);
    EXPECT_EQ(vm.m_clrAccentStrong, clrLine);
    EXPECT_EQ(vm.m_clrHighlightDn, clrFill);
    vm.GetRibbonSliderColors(nullptr, FALSE, FALSE, TRUE, clrLine, clrFill);
    EXPECT_EQ(g_globalData.m_clrBarShadow, clrLine);
}
