// The Visual Studio 2012 look of the ribbon through a ribbon table of the
// test's own: the bar background, category frames with the gap under the
// tab, tab outlines and separators, context tabs, panels, the main button and
// its label, scroll buttons, element frames on the status bar colour, each
// drawn into a DIB section in the themes where the colours differ.

#include "CZaraDrawManager.h"
#include "CZaraVisualManagerVS2012.h"
#include "FlatLookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookRibbonTable.h"

#include <vector>

using look_test::PixelCase;

namespace {

using Theme = CZaraVisualManagerVS2012::Theme;

// The table's lambdas capture nothing, so the state they hand out lives at namespace scope. A case
// writes these structures and then calls the look, and the look's query through the table copies
// them out. A value has to be set before the drawing call to have an effect.
zara::LookRibbonElement s_element;
zara::LookRibbonTab s_tab;
zara::LookRibbonContextCaption s_context;
zara::LookRibbonCategory s_category;
zara::LookRibbonPanel s_panel;
// The label text and the DC's text colour from the latest pfnDrawText call. Reset does not clear
// them, so a check must follow a drawing call that really reaches the hook; otherwise it reads
// what the previous one left.
CString s_strDrawn;
COLORREF s_clrDrawn = (COLORREF)-1;

// Puts a table of its own in place of the ribbon queries for the length of a test, so the look can
// be driven without building a ribbon. A test fills the static structures, passes a dummy pointer
// as the ribbon object and reads back the pixels and the returned text colour.
class LookVS2012Ribbon : public flat_look_test::FlatLookTest<CZaraVisualManagerVS2012> {
protected:
    void SetUp() override
    {
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::SetUp();
        // Taken before the test's table goes in. Saved later, the pointer would name m_ribbon
        // itself, and TearDown would leave the look with a table that dies with the fixture.
        m_pSavedRibbon = &zara::LookRibbon();
        // Whatever pointer and kind come in, the same address goes out as an element. That is
        // enough because the other hooks set here ignore their object pointer and answer from the
        // static structures.
        m_ribbon.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
        m_ribbon.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_element; };
        m_ribbon.pfnGetTab = [](CZaraRibbonTab*, zara::LookRibbonTab& tab) { tab = s_tab; };
        m_ribbon.pfnGetContextCaption = [](CZaraRibbonContextCaption*, zara::LookRibbonContextCaption& c) {
            c = s_context;
        };
        m_ribbon.pfnGetCategory = [](CZaraRibbonCategory*, zara::LookRibbonCategory& c) { c = s_category; };
        m_ribbon.pfnGetPanel = [](CZaraRibbonPanel*, zara::LookRibbonPanel& panel) { panel = s_panel; };
        // Records what would be written instead of writing it. No glyphs reach the canvas, so
        // pixel checks see fills and frames, while text is checked through s_strDrawn and
        // s_clrDrawn.
        m_ribbon.pfnDrawText = [](CZaraBaseRibbonElement*, CDC* pDC, const CString& str, CRect, UINT) {
            s_strDrawn = str;
            s_clrDrawn = pDC->GetTextColor();
            return 0;
        };
        // The table is handed over by address, so m_ribbon must stay alive until TearDown swaps it
        // out. It also means that a hook a test sets on m_ribbon later takes effect without
        // installing the table again.
        zara::SetLookRibbonTable(&m_ribbon);
        Reset();
    }
    void TearDown() override
    {
        // The saved table goes back first, while m_ribbon still exists.
        zara::SetLookRibbonTable(m_pSavedRibbon);
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::TearDown();
        // Theme, status bar colour and colour depth are shared by the whole process, and tests
        // change them: BordersAndFallBacks, for one, leaves the depth at 8 bits. Without these
        // resets the result of a test would depend on which ran before it.
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
        CZaraVisualManagerVS2012::s_clrStatusBar = (COLORREF)-1;
        g_globalData.m_nBitsPerPixel = 32;
    }
    // Back to default structures, with 60 x 30 rectangles for the element and the context caption.
    // These are smaller than the usual 80 x 40 canvas, so a pixel such as (60, 15) or (70, 35) can
    // show that nothing was drawn outside. The theme, the status bar colour and the recorded text
    // are left as they are.
    static void Reset()
    {
        s_element = zara::LookRibbonElement();
        s_element.rect = CRect(0, 0, 60, 30);
        s_tab = zara::LookRibbonTab();
        s_context = zara::LookRibbonContextCaption();
        s_context.rect = CRect(0, 0, 60, 30);
        s_category = zara::LookRibbonCategory();
        s_panel = zara::LookRibbonPanel();
    }
    // Setting the static alone is not enough: OnUpdateSystemColors is what brings the look's
    // colours in line with the new theme. Expected colours must therefore be read from the look
    // after this call, which is why the theme loops build their case tables inside the loop.
    void UseTheme(int nTheme)
    {
        CZaraVisualManagerVS2012::s_nTheme = nTheme;
        m_vm->OnUpdateSystemColors();
    }
    template <typename T>
    T* Element()
    {
        // A non-null address that passes for any ribbon class. It must not be dereferenced as a T,
        // since there is only an int behind it; the hooks make this workable by ignoring the
        // pointer. Tests that want the path without an object pass nullptr instead.
        return reinterpret_cast<T*>(&m_nDummy);
    }
    void CheckRibbonCases(const std::vector<PixelCase>& cases, CSize size = CSize(80, 40))
    {
        // Reset goes along as a callback so that settings of one case do not carry into the next.
        // The tables rely on it: the idle scroll button, for example, follows the hot one and does
        // not clear bHighlighted itself.
        look_test::CheckPixelCases(cases, size, kSentinel, 6, [] { Reset(); });
    }

    // A new fixture object is made for each test, so a hook that a test adds here, such as
    // pfnGetImageSize, does not reach other tests.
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
        // Both colours depend on the theme, so they are read again in each pass and then copied
        // into the case table.
        const COLORREF clrSep = vm.MenuSeparatorColor();
        const COLORREF clrBack = vm.m_clrRibbonEditBack;
        const std::vector<PixelCase> cases = {
            {"bar background: the accent",
             [&](CDC* pDC) { EXPECT_EQ(RGB(255, 255, 255), vm.OnFillRibbonBackground(pDC, CRect(0, 0, 80, 40))); },
             {{{5, 5}, RGB(0, 122, 204)}, {{79, 39}, RGB(0, 122, 204)}}},
            {"category: a frame with a gap under the tab",
             [&](CDC* pDC) {
                 // The tab covers columns 20 to 49. The frame's top line stays at column 20 and
                 // again from column 48, which is right - 2, and the columns 21 to 47 between them
                 // take the background. An active tab draws its own right line at right - 2 too,
                 // so the open part of the frame lies exactly between the tab's two side lines.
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
                 // A panel is not filled: one column at right - 1 = 59 is drawn, while column 58
                 // and the bottom row keep the sentinel. The returned value is the text colour for
                 // what the panel holds, here the plain bar text.
                 EXPECT_EQ(g_globalData.m_clrBarText,
                           vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(0, 0, 60, 40), CRect()));
             },
             {{{59, 20}, clrSep}, {{58, 20}, kSentinel}, {{30, 39}, kSentinel}}},
            {"main panel: its command area in the accent",
             [&](CDC* pDC) {
                 // The main panel takes another branch: its command rectangle is filled with the
                 // accent, the text answer turns white to be read on it, and the line at column 59
                 // is left out.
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
                 // The frame takes column 0 and the fill starts inside it. Row 29, the last of the
                 // 30, stays untouched, so the button ends one row above its rectangle.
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
    // These getters are asked after the loop, so with the dark theme still in force.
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
    // Worked through: level 40 gives 100 - 20 = 80 percent in the light theme and 20 + 50 = 70 in
    // the dark one. Level 300 gives 100 - 150 = -50, held at 10, and 150 + 50 = 200, held at 150.
    // Both limits are thus reached by a row of their own.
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
        // A fresh canvas per row, since the row for level 0 proves itself by the sentinel still
        // being there.
        DibCanvas canvas(80, 40, kSentinel);
        EXPECT_EQ(g_globalData.m_clrBarText,
                  vm.OnDrawRibbonCategoryTab(&canvas.DC(), Element<CZaraRibbonTab>(), FALSE));
        // The two themes scale different colours: the dark theme starts from the text colour and
        // the others from the face.
        const COLORREF clrBase = c.nTheme == Theme::ThemeDark ? g_globalData.m_clrBarText : g_globalData.m_clrBarFace;
        const COLORREF clrExpected = c.nPercent < 0 ? kSentinel : ScaleColorPercent(clrBase, c.nPercent);
        // The separator is in the last column of the 60-pixel tab. An active tab's outline stops
        // one column earlier, at 58, so the two do not meet.
        EXPECT_EQ(clrExpected, canvas.Pixel(59, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(59, 2));  // the tab starts 3 pixels down
        EXPECT_EQ(kSentinel, canvas.Pixel(30, 10));  // an inactive tab is not filled
    }
}

// Active, hot and focused tabs, context tabs.
TEST_F(LookVS2012Ribbon, TabsAndContextTabs)
{
    auto& vm = *m_vm;
    // Read once, before the theme loop, and used for the expected colours in each theme. The cases
    // therefore also require context colour 2 to be the same in the light, dark and blue themes.
    const COLORREF clrContext = vm.GetRibbonContextCategoryColor(2);
    const COLORREF clrContextText = CZaraDrawManager::DarkenColor(clrContext, 0.4, FALSE);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrFace = g_globalData.m_clrBarFace;
        // The light theme raises the context colour to a lightness of 0.97. The dark and blue
        // themes mix it with their bar face instead, so the fill has to be worked out after
        // UseTheme has set that face.
        const COLORREF clrFill = nTheme == Theme::ThemeLight
                                     ? CZaraDrawManager::ColorWithLightness(clrContext, 0.97)
                                     : CZaraDrawManager::BlendColorsHls(clrContext, clrFace, 1.0, 3, 1);
        // The strip is chosen by IsDarkTheme and not by comparing the theme value, unlike the fill
        // above. A change to one choice does not bring the other along.
        const COLORREF clrStrip = vm.IsDarkTheme() ? CZaraDrawManager::DarkenColor(clrContext, 0.1, FALSE)
                                                   : CZaraDrawManager::LightenColor(clrContext, 0.1, FALSE);
        const std::vector<PixelCase> cases = {
            {"active tab: edit background, outline without a bottom line",
             [&](CDC* pDC) {
                 // The tab is filled with the same background colour as a category, so the two run
                 // together through the gap in the category's frame. The outline starts at row 3
                 // and its right line is at column 58, which leaves column 59 to the separator.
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
                 // The active flag is TRUE in the call, yet the minimised bar overrides it: no
                 // fill, and plain bar text as the answer. No category is open below for such a
                 // tab to join.
                 s_tab.bBarMinimized = TRUE;
                 EXPECT_EQ(g_globalData.m_clrBarText, vm.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), TRUE));
             },
             {{{30, 10}, kSentinel}}},
            {"hot inactive tab: only the text colour",
             [&](CDC* pDC) {
                 // Being hot is shown by the returned text colour alone. It is the strong accent,
                 // the same answer an active tab gives.
                 s_element.bHighlighted = TRUE;
                 EXPECT_EQ(vm.m_clrAccentStrong, vm.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), FALSE));
             },
             {{{30, 10}, kSentinel}}},
            {"focused context tab: a light fill outlined in the darkened colour",
             [&](CDC* pDC) {
                 // Row 30 lies just under the 30-row rectangle and is still filled, so the focused
                 // tab reaches below its element rectangle. The outline and the returned text
                 // share one colour, the context colour darkened by 0.4.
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
                 // With no context colour set, focus falls back on the ordinary highlight pair:
                 // the highlight for the fill and the pressed highlight for the frame.
                 s_element.bFocused = TRUE;
                 vm.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), FALSE);
             },
             {{{30, 10}, vm.m_clrHighlight}, {{0, 10}, vm.m_clrHighlightDn}}},
            {"context caption: a fill and a 4-pixel strip",
             [&](CDC* pDC) {
                 // Rows 0 to 3 are the strip and rows 4 to 29 the fill. Row 30 is free because the
                 // extra height is still at its default; a later test sets it and sees the fill go
                 // further down.
                 s_context.nColor = 2;
                 EXPECT_EQ(clrContextText,
                           vm.OnDrawRibbonContextCategoryTab(pDC, Element<CZaraRibbonContextCaption>()));
             },
             {{{30, 0}, clrStrip},
              {{30, 3}, clrStrip},
              {{30, 4}, clrFill},
              {{30, 29}, clrFill},
              {{30, 30}, kSentinel}}},
            {"context caption without a colour: nothing",
             [&](CDC* pDC) {
                 // The answer is still a usable text colour, the bar text, even though nothing is
                 // painted.
                 EXPECT_EQ(g_globalData.m_clrBarText,
                           vm.OnDrawRibbonContextCategoryTab(pDC, Element<CZaraRibbonContextCaption>()));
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
    // The 60 x 30 element rectangle loses 2 at the top and 2 at the right, which leaves (0, 2) -
    // (58, 30). Row 2 and column 57 are thus inside the block, row 1 and column 58 outside it.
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
             // Focus alone gives the medium accent fill of the hot state, seen at column 0. The
             // soft frame is drawn one pixel inside the block, so it shows at column 1.
             s_element.bFocused = TRUE;
             vm.OnDrawRibbonApplicationButton(pDC, Element<CZaraRibbonMainButton>());
         },
         {{{1, 10}, vm.m_clrAccentSoft}, {{0, 10}, vm.m_clrAccentMedium}}},
        {"disabled: a shadow block, no frame",
         [&](CDC* pDC) {
             // Both flags are set to show which wins. Column 1, where the focus frame would be,
             // holds the shadow colour, so a disabled button is not framed.
             s_element.bDisabled = TRUE;
             s_element.bFocused = TRUE;
             vm.OnDrawRibbonApplicationButton(pDC, Element<CZaraRibbonMainButton>());
         },
         {{{1, 10}, g_globalData.m_clrBarShadow}, {{5, 5}, g_globalData.m_clrBarShadow}}},
    };
    CheckRibbonCases(cases);

    // Starts the label checks from an enabled, unfocused element, whatever the cases above set
    // last.
    Reset();
    DibCanvas canvas(80, 40, kSentinel);
    // The look passes the label to pfnDrawText, where the upper-cased string and the DC's colour
    // are recorded. The colour is read inside the hook because the look may put the DC back before
    // it returns.
    vm.OnDrawRibbonMainButtonIcon(&canvas.DC(), Element<CZaraRibbonMainButton>(), L"File", CRect(0, 0, 60, 30));
    EXPECT_EQ(CString(L"FILE"), s_strDrawn);
    EXPECT_EQ(RGB(253, 253, 253), s_clrDrawn);
    s_element.bDisabled = TRUE;
    // The mixed-case label shows that the letters are raised wherever they stand, not just the
    // first. This call replaces both recorded values, so the checks below are about the disabled
    // state.
    vm.OnDrawRibbonMainButtonIcon(&canvas.DC(), Element<CZaraRibbonMainButton>(), L"fILe", CRect(0, 0, 60, 30));
    EXPECT_EQ(CString(L"FILE"), s_strDrawn);
    EXPECT_EQ(RGB(128, 128, 128), s_clrDrawn);
    // The element is still disabled from above, and the light grey answer depends on that.
    EXPECT_EQ(RGB(192, 192, 192), vm.GetMenuItemGlyphColor(Element<CZaraBaseRibbonElement>()));
}

// Status bar elements on the status bar colour, and whether its text is white.
TEST_F(LookVS2012Ribbon, StatusBarElements)
{
    auto& vm = *m_vm;
    // IsAccentColorSet tells whether the status bar's text is white. Dark colours give TRUE and
    // light ones such as RGB(200, 200, 200) give FALSE. The value -1 means that no own colour is
    // set, and the bar then counts as dark.
    const struct {
        COLORREF clrStatus;
        BOOL bWhiteText;
    } accents[] = {{(COLORREF)-1, TRUE},
                   {RGB(0, 0, 0), TRUE},
                   {RGB(255, 255, 255), FALSE},
                   {RGB(0, 122, 204), TRUE},
                   {RGB(200, 200, 200), FALSE}};
    for (const auto& a : accents) {
        // The look reads this static when it is asked, so no OnUpdateSystemColors call is needed
        // after a change, unlike a change of theme.
        CZaraVisualManagerVS2012::s_clrStatusBar = a.clrStatus;
        EXPECT_EQ(a.bWhiteText, vm.IsAccentColorSet()) << std::hex << a.clrStatus;
    }

    const COLORREF clrOwn = RGB(100, 60, 20);
    // Without an own colour the fills are accent shades: medium for hot, strong for pressed or
    // checked. With one they come from that colour, lightened by 0.2 for hot and darkened by 0.1
    // for pressed or checked. The pressed rows are highlighted too, so pressed wins over hot. The
    // text contrasts with the fill where there is one, and with the bar where there is none.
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
        {"pressed", (COLORREF)-1, TRUE, TRUE, FALSE, vm.m_clrAccentStrong,
         CZaraDrawManager::ContrastTextColor(vm.m_clrAccentStrong, (COLORREF)-1)},
        {"checked on an own colour", clrOwn, FALSE, FALSE, TRUE, CZaraDrawManager::DarkenColor(clrOwn, 0.1, FALSE),
         CZaraDrawManager::ContrastTextColor(CZaraDrawManager::DarkenColor(clrOwn, 0.1, FALSE), (COLORREF)-1)},
        {"idle on a light own colour: black text", RGB(200, 200, 200), FALSE, FALSE, FALSE, kSentinel, RGB(0, 0, 0)},
        {"hot on a light own colour: dark text on the lighter fill", RGB(200, 200, 200), TRUE, FALSE, FALSE,
         CZaraDrawManager::LightenColor(RGB(200, 200, 200), 0.2, FALSE), RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Reset does not touch the status bar colour, so each row sets it, including those that
        // want -1.
        CZaraVisualManagerVS2012::s_clrStatusBar = c.clrStatus;
        s_element.bHighlighted = c.bHighlighted;
        s_element.bPressed = c.bPressed;
        s_element.bChecked = c.bChecked;
        DibCanvas canvas(80, 40, kSentinel);
        // The returned colour is the element's text colour. The state comes through the table from
        // s_element, so the status bar argument can be null.
        EXPECT_EQ(c.clrText, vm.OnDrawRibbonStatusBarPaneBorder(&canvas.DC(), nullptr,
                                                                 Element<CZaraRibbonStatusBarPane>()));
        EXPECT_EQ(c.clrFill, canvas.Pixel(30, 15));
        // Outside the 60 x 30 element, so the fill must not have spread over the canvas.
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
             // A border call draws edges only: column 0 and row 29 are coloured and the middle
             // keeps the sentinel. Filling is the work of OnFillRibbonButton.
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
             // The same checked state that gives a frame in the case above gives none here, so
             // disabled outranks checked for the border.
             s_element.bChecked = s_element.bDisabled = TRUE;
             vm.OnDrawRibbonButtonBorder(pDC, Element<CZaraBaseRibbonElement>());
         },
         {{{0, 10}, kSentinel}}},
        {"hot edit: its box in the focused border colour",
         [&](CDC* pDC) {
             // The box runs from nEditLeft = 20 to the element's last column, 59. The part to the
             // left of it, column 0 here, stays free.
             s_element.bIsEdit = s_element.bHighlighted = TRUE;
             s_element.nEditLeft = 20;
             vm.OnDrawRibbonButtonBorder(pDC, Element<CZaraBaseRibbonElement>());
         },
         {{{20, 10}, vm.m_clrFocusedBorder}, {{59, 10}, vm.m_clrFocusedBorder}, {{0, 10}, kSentinel}}},
        {"palette box hot and checked: the hot outer frame and the light inner one",
         [&](CDC* pDC) {
             // The state comes from the last two arguments, hot and then checked, and not from
             // s_element; both object pointers are null. Hot draws two nested one-pixel frames at
             // columns 0 and 1, and it wins over checked, whose single frame has another colour.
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

    // The argument says whether the button is disabled, so FALSE asks for the normal text colour.
    EXPECT_EQ(vm.m_clrTextDisabled, vm.GetRibbonButtonTextColorDisabled(TRUE));
    EXPECT_EQ(g_globalData.m_clrBarText, vm.GetRibbonButtonTextColorDisabled(FALSE));

    // With 8 bits per pixel the background is the base look's face and the
    // panel's extra line is not drawn.
    g_globalData.m_nBitsPerPixel = 8;
    // The order of the next calls matters. The extra line would be at the middle column, (0 + 80)
    // / 2 = 40, so pixel (40, 20) is tested while the canvas is still untouched, and only then is
    // the background filled over it.
    DibCanvas canvas(80, 40, kSentinel);
    vm.OnDrawRibbonPanelBackgroundExtra(&canvas.DC(), CRect(0, 0, 80, 40));
    EXPECT_EQ(kSentinel, canvas.Pixel(40, 20));
    // The same question gave the bar text a few lines earlier; at 8 bits per pixel the look no
    // longer answers with a colour of its own.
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
    // The horizontal bar covers rows 10 and 11 from column 7 to 13, the vertical one columns 10
    // and 11 from row 7 to 13. For minus, (10, 7) stays free because the vertical bar is missing.
    // For plus, (8, 8) lies in the corner between the bars. The button's own area is not filled.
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
    // The slider's line turns to the strong accent and its fill to the pressed highlight.
    vm.GetRibbonSliderColors(nullptr, TRUE, TRUE, FALSE, clrLine, clrFill);
    EXPECT_EQ(vm.m_clrAccentStrong, clrLine);
    EXPECT_EQ(vm.m_clrHighlightDn, clrFill);
    // With the last flag set, the line falls back to the bar shadow. The fill is not part of this
    // check.
    vm.GetRibbonSliderColors(nullptr, FALSE, FALSE, TRUE, clrLine, clrFill);
    EXPECT_EQ(g_globalData.m_clrBarShadow, clrLine);
}

// Button fills: plain, checked, split by the part under the mouse, menu
// items, edits, status bar elements; the text colour each answers.
TEST_F(LookVS2012Ribbon, ButtonFills)
{
    auto& vm = *m_vm;
    // The two parts touch at column 40 and together make up the whole 60 x 30 element. The cases
    // that call this then choose by their flags which part is filled and which is framed.
    auto split = [] {
        s_element.rectCommand = CRect(0, 0, 40, 30);
        s_element.rectMenu = CRect(40, 0, 60, 30);
    };
    // Draws the button for the state in s_element and checks the returned text colour in the same
    // step. An answer of -1 leaves the text colour to the caller.
    auto fill = [&](CDC* pDC, COLORREF clrText) {
        EXPECT_EQ(clrText, vm.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>()));
    };
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        // These fills are compared with the colour of the look's brushes, while frames are
        // compared with its colour members. The brushes are read after UseTheme, as they belong to
        // the current theme.
        const COLORREF clrHot = look_test::BrushColor(vm.m_brHighlight);
        const COLORREF clrDown = look_test::BrushColor(vm.m_brHighlightDn);
        const COLORREF clrChecked = look_test::BrushColor(vm.m_brHighlightChecked);
        const COLORREF clrMenuLit = nTheme == Theme::ThemeDark
                                        ? CZaraDrawManager::DarkenColor(vm.m_clrAccentMedium, 0.1, FALSE)
                                        : vm.m_clrAccentStrong;
        const std::vector<PixelCase> cases = {
            {"idle: nothing",
             [&](CDC* pDC) { fill(pDC, (COLORREF)-1); },
             {{{30, 15}, kSentinel}}},
            {"hot: the highlight, the caller's text colour",
             [&](CDC* pDC) {
                 s_element.bHighlighted = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{30, 15}, clrHot}, {{59, 29}, clrHot}, {{60, 15}, kSentinel}}},
            {"pressed: the pressed highlight and the pressed text",
             [&](CDC* pDC) {
                 s_element.bHighlighted = s_element.bPressed = TRUE;
                 fill(pDC, vm.m_clrTextPressed);
             },
             {{{30, 15}, clrDown}}},
            {"checked and hot: the checked highlight",
             [&](CDC* pDC) {
                 s_element.bHighlighted = s_element.bChecked = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{30, 15}, clrChecked}}},
            {"checked with the keyboard focus only: the pressed highlight and the pressed text",
             [&](CDC* pDC) {
                 // Focus without the mouse turns a checked button into a pressed one, in fill and
                 // in text. With the mouse over it instead, as in the case before, it has the
                 // checked highlight and the caller's text colour.
                 s_element.bChecked = s_element.bFocused = TRUE;
                 fill(pDC, vm.m_clrTextPressed);
             },
             {{{30, 15}, clrDown}, {{0, 0}, clrDown}}},
            {"checked palette icon with the keyboard focus only: the highlight inside a margin",
             [&](CDC* pDC) {
                 // A palette icon is the exception to the case above: it has the plain highlight
                 // and keeps the caller's text colour. The fill starts at (1, 1), so a margin of
                 // one pixel is left at the edge, where column 0 is free.
                 s_element.bChecked = s_element.bFocused = s_element.bPaletteIcon = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{30, 15}, clrHot}, {{1, 1}, clrHot}, {{0, 15}, kSentinel}}},
            {"disabled, checked and focused: a pressed-highlight frame only",
             [&](CDC* pDC) {
                 // Focus stays visible on a disabled button, but as a frame around an empty
                 // middle. The next case shows that the mouse gives a disabled button nothing at
                 // all.
                 s_element.bDisabled = s_element.bChecked = s_element.bFocused = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{0, 15}, vm.m_clrHighlightDn}, {{59, 15}, vm.m_clrHighlightDn}, {{30, 15}, kSentinel}}},
            {"disabled and hot: nothing",
             [&](CDC* pDC) {
                 s_element.bDisabled = s_element.bHighlighted = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{30, 15}, kSentinel}}},
            {"split, pressed over the menu part: the menu part filled, the command part framed",
             [&](CDC* pDC) {
                 // Only the menu part, columns 40 to 59, gets the pressed fill. The command part
                 // is framed at columns 0 and 39 so that the button is still seen as one. The
                 // answer is -1 and not the pressed text, because the label's part is not filled.
                 split();
                 s_element.bHighlighted = s_element.bPressed = s_element.bMenuAreaPressed = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{50, 15}, clrDown}, {{0, 15}, vm.m_clrHighlightDn}, {{39, 15}, vm.m_clrHighlightDn},
              {{20, 15}, kSentinel}}},
            {"split, hot over the command part: the command part filled, the menu part framed",
             [&](CDC* pDC) {
                 split();
                 s_element.bHighlighted = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{20, 15}, clrHot}, {{40, 15}, vm.m_clrHighlightDn}, {{59, 15}, vm.m_clrHighlightDn},
              {{50, 15}, kSentinel}}},
            {"split with a frame between its parts: the parts one pixel apart",
             [&](CDC* pDC) {
                 // Compared with the case above, the menu part's frame moves from column 40 to 41,
                 // and both parts start at row 1 instead of row 0. This leaves room for the frame
                 // that is drawn around and between them.
                 split();
                 s_element.bHighlighted = s_element.bSplitFrame = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{20, 0}, kSentinel}, {{20, 1}, clrHot}, {{38, 15}, clrHot}, {{41, 15}, vm.m_clrHighlightDn},
              {{50, 1}, vm.m_clrHighlightDn}, {{50, 0}, kSentinel}}},
            {"split, pressed over the button: the whole button and the pressed text",
             [&](CDC* pDC) {
                 // Without bMenuAreaPressed the press counts for the whole button: both parts are
                 // filled, and the text takes its pressed colour.
                 split();
                 s_element.bHighlighted = s_element.bPressed = TRUE;
                 fill(pDC, vm.m_clrTextPressed);
             },
             {{{20, 15}, clrDown}, {{50, 15}, clrDown}}},
            {"menu item, hot: the menu's lit colour and white text",
             [&](CDC* pDC) {
                 // Menu mode uses the accent shades and white text in place of the bar's
                 // highlight. The dark theme gets its lit colour by darkening the medium accent,
                 // the light theme takes the strong accent.
                 s_element.bMenuMode = s_element.bHighlighted = TRUE;
                 fill(pDC, RGB(255, 255, 255));
             },
             {{{30, 15}, clrMenuLit}}},
            {"menu item with sub-items, checked: the medium accent",
             [&](CDC* pDC) {
                 // This item is checked but not hot, and it has sub-items. It takes the medium
                 // accent in both themes, not the lit colour of the case above.
                 s_element.bMenuMode = s_element.bHasFirstSubItem = s_element.bChecked = TRUE;
                 fill(pDC, RGB(255, 255, 255));
             },
             {{{30, 15}, vm.m_clrAccentMedium}}},
            {"edit: the edit area framed in the bar shadow",
             [&](CDC* pDC) {
                 // With nEditLeft at its default, the framed area begins at column 0. An edit
                 // answers the bar text even when it is idle, whereas an idle plain button answers
                 // -1.
                 s_element.bIsEdit = TRUE;
                 fill(pDC, g_globalData.m_clrBarText);
             },
             {{{30, 15}, vm.m_clrEditArea}, {{0, 15}, g_globalData.m_clrBarShadow}}},
            {"edit with the alternate face",
             [&](CDC* pDC) {
                 s_element.bIsEdit = s_element.bEditAlternateFace = TRUE;
                 fill(pDC, g_globalData.m_clrBarText);
             },
             {{{30, 15}, vm.m_clrRibbonEditBack}}},
            {"idle on the status bar: white text, nothing drawn",
             [&](CDC* pDC) {
                 // Nothing is drawn, yet the answer is an explicit white. It follows the status
                 // bar's colour, which is unset here and so counts as dark.
                 s_element.bOnStatusBar = TRUE;
                 fill(pDC, RGB(255, 255, 255));
             },
             {{{30, 15}, kSentinel}}},
            {"hot on the status bar: the element frame's fill",
             [&](CDC* pDC) {
                 // Fill and text are the same pair that OnDrawRibbonStatusBarPaneBorder gives for
                 // a hot element with no own colour, so both ways of drawing must stay in step.
                 s_element.bOnStatusBar = s_element.bHighlighted = TRUE;
                 fill(pDC, CZaraDrawManager::ContrastTextColor(vm.m_clrAccentMedium, (COLORREF)-1));
             },
             {{{30, 15}, vm.m_clrAccentMedium}}},
            {"a collapsed panel's button: left to its own drawing",
             [&](CDC* pDC) {
                 // The hot state is ignored here because OnDrawRibbonDefaultPaneButton paints this
                 // button, with its own face and image box.
                 s_element.bCollapsedDefault = s_element.bHighlighted = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{30, 15}, kSentinel}}},
            {"focused in a menu panel without the mouse: nothing",
             [&](CDC* pDC) {
                 // Inside a menu panel, focus is not enough for a fill as long as the element is
                 // not highlighted.
                 s_element.bInMenu = s_element.bFocused = TRUE;
                 fill(pDC, (COLORREF)-1);
             },
             {{{30, 15}, kSentinel}}},
        };
        CheckRibbonCases(cases);
    }
}

// The collapsed panel's button: a grey face when open or hot, a framed box
// round its large image.
TEST_F(LookVS2012Ribbon, CollapsedPanelButton)
{
    auto& vm = *m_vm;
    // One image size is 16 x 16 and the other is empty. The box follows from it: 30 - 8 - 5 = 17
    // at the left, 10 - 5 = 5 at the top, 38 + 5 = 43 at the right and 26 + 5 = 31 at the bottom.
    // Pixel (42, 30) is therefore its last corner, and (16, 20) is just outside.
    m_ribbon.pfnGetImageSize = [](CZaraBaseRibbonElement*, int nType) {
        return nType == 0 ? CSize(16, 16) : CSize(0, 0);
    };
    // The box: centre 30, top 10, 16 x 16, grown by 5: (17, 5) - (43, 31).
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const BOOL bDark = nTheme == Theme::ThemeDark;
        const COLORREF clrBase = bDark ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow;
        const std::vector<PixelCase> cases = {
            {"open: the base colour, the box framed",
             [&](CDC* pDC) {
                 // The default height of 30 would cut the box, whose bottom is at 31, so the cases
                 // here use a 40-row element.
                 s_element.rect = CRect(0, 0, 60, 40);
                 // The base colour stops before column 59. For a panel of this width that is the
                 // column where OnDrawRibbonPanel draws its dividing line. When open, the box is
                 // framed in the strong accent in the dark theme and in the menu border colour in
                 // the light one.
                 s_element.bCollapsedDefault = s_element.bDroppedDown = TRUE;
                 vm.OnDrawRibbonDefaultPaneButton(pDC, Element<CZaraRibbonButton>());
             },
             {{{2, 2}, clrBase}, {{59, 2}, kSentinel}, {{30, 20}, g_globalData.m_clrBarFace},
              {{17, 20}, bDark ? vm.m_clrAccentStrong : vm.m_clrMenuBorder},
              {{42, 30}, bDark ? vm.m_clrAccentStrong : vm.m_clrMenuBorder}, {{16, 20}, clrBase}}},
            {"hot: the base colour lightened",
             [&](CDC* pDC) {
                 s_element.rect = CRect(0, 0, 60, 40);
                 s_element.bCollapsedDefault = s_element.bHighlighted = TRUE;
                 vm.OnDrawRibbonDefaultPaneButton(pDC, Element<CZaraRibbonButton>());
             },
             {{{2, 2}, zara::ScaleColorPercent(clrBase, 103)}}},
            {"idle: only the box",
             [&](CDC* pDC) {
                 // The box keeps its bar face and its frame when the rest of the button is not
                 // painted. The frame has the menu border colour in both themes here, unlike the
                 // open state.
                 s_element.rect = CRect(0, 0, 60, 40);
                 s_element.bCollapsedDefault = TRUE;
                 vm.OnDrawRibbonDefaultPaneButton(pDC, Element<CZaraRibbonButton>());
             },
             {{{2, 2}, kSentinel}, {{30, 20}, g_globalData.m_clrBarFace}, {{17, 20}, vm.m_clrMenuBorder}}},
            {"on the quick access toolbar: an ordinary button's fill",
             [&](CDC* pDC) {
                 s_element.rect = CRect(0, 0, 60, 40);
                 // The quick access flag cancels the collapsed look. The same highlight is found
                 // at (2, 2) and at (30, 20), so no image box is drawn, and OnFillRibbonButton's
                 // refusal to paint collapsed buttons does not apply.
                 s_element.bCollapsedDefault = s_element.bQuickAccess = s_element.bHighlighted = TRUE;
                 vm.OnDrawRibbonDefaultPaneButton(pDC, Element<CZaraRibbonButton>());
             },
             {{{2, 2}, look_test::BrushColor(vm.m_brHighlight)}, {{30, 20}, look_test::BrushColor(vm.m_brHighlight)}}},
        };
        CheckRibbonCases(cases);
    }
}

// Image glyphs instead of shadows, edit colours, slider parts forwarded to
// the look's own slider, progress bars, hyperlinks, popup borders.
TEST_F(LookVS2012Ribbon, GlyphsEditsSlidersProgressAndLinks)
{
    auto& vm = *m_vm;
    const CRect rectGlyph(0, 0, 20, 20);
    const struct {
        const char* name;
        int nTheme;
        BOOL bDisabled, bWhite, bDown;
        COLORREF clrGlyph;
    } glyphs[] = {
        {"plain: the look's dark grey", Theme::ThemeLight, FALSE, FALSE, FALSE, RGB(113, 113, 113)},
        {"disabled: light grey", Theme::ThemeLight, TRUE, FALSE, FALSE, RGB(192, 192, 192)},
        {"disabled in the dark theme: dark grey", Theme::ThemeDark, TRUE, FALSE, FALSE, RGB(0x48, 0x48, 0x48)},
        {"white images", Theme::ThemeLight, FALSE, TRUE, FALSE, RGB(255, 255, 255)},
    };
    for (const auto& g : glyphs) {
        SCOPED_TRACE(g.name);
        UseTheme(g.nTheme);
        Reset();
        s_element.bDisabled = g.bDisabled;
        s_element.bWhiteImages = g.bWhite;
        DibCanvas canvas(20, 20, kSentinel);
        // TRUE tells the caller that the image has been handled. The glyph covers only part of the
        // square, so its colour is taken as the commonest one besides the sentinel.
        EXPECT_TRUE(vm.OnDrawRibbonButtonImageShadow(&canvas.DC(), Element<CZaraBaseRibbonElement>(),
                                                     MenuGlyphSet::IdArrowDown, rectGlyph));
        EXPECT_EQ(g.clrGlyph, flat_look_test::DominantColor(canvas, rectGlyph, kSentinel));
    }
    // The last glyph rows switch themes, and the edit checks below expect the light one.
    UseTheme(Theme::ThemeLight);
    Reset();

    EXPECT_EQ(vm.m_clrEditAreaDisabled, vm.GetRibbonEditBackgroundColor(nullptr, FALSE, FALSE, TRUE));
    EXPECT_EQ(vm.m_clrEditArea, vm.GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, FALSE));
    {
        // A static local, because the lambda for the hook captures nothing and could not reach an
        // ordinary local variable.
        static CWnd* s_pEditWnd = nullptr;
        CWnd wndEdit;
        // A real window is needed, since the read-only state is a style of the window itself. With
        // that style the background is the ribbon's edit background instead of the edit area
        // colour. ASSERT stops the test here if there is no window to ask.
        ASSERT_TRUE(wndEdit.CreateEx(0, L"EDIT", L"", WS_POPUP | ES_READONLY, CRect(0, 0, 50, 20), nullptr, 0));
        s_pEditWnd = &wndEdit;
        m_ribbon.pfnEditWnd = [](CZaraRibbonEditCtrl*) { return s_pEditWnd; };
        EXPECT_EQ(vm.m_clrRibbonEditBack,
                  vm.GetRibbonEditBackgroundColor(Element<CZaraRibbonEditCtrl>(), FALSE, FALSE, FALSE));
        // The hook is removed before the window goes, so no later query can be led to a destroyed
        // edit.
        m_ribbon.pfnEditWnd = nullptr;
        wndEdit.DestroyWindow();
    }
    EXPECT_EQ(vm.m_clrTextDisabled, vm.GetRibbonEditTextColorDisabled(nullptr, FALSE, TRUE));
    // The qualified call skips the override and gives the base class's own answer, which the light
    // theme passes on unchanged. The dark theme, checked next, answers the bar text instead.
    EXPECT_EQ(vm.CZaraVisualManager::GetRibbonEditTextColorDisabled(nullptr, FALSE, FALSE),
              vm.GetRibbonEditTextColorDisabled(nullptr, FALSE, FALSE));
    UseTheme(Theme::ThemeDark);
    EXPECT_EQ(g_globalData.m_clrBarText, vm.GetRibbonEditTextColorDisabled(nullptr, FALSE, FALSE));
    UseTheme(Theme::ThemeLight);

    // The slider's channel and thumb are the look's own slider's, vertical
    // for the vertical style off the quick access toolbar.
    const struct {
        // As the rows show, 0x2 makes the slider vertical, but not on the quick access toolbar.
        // The thumb points right or down by default, 0x4 turns it to the left or top, and 0x8
        // gives it both sides.
        DWORD dwStyle;
        BOOL bQuickAccess;
        BOOL bVert, bLeftTop, bRightBottom;
    } sliders[] = {
        {0x0, FALSE, FALSE, FALSE, TRUE},
        {0x2, FALSE, TRUE, FALSE, TRUE},
        {0x2 | 0x4, TRUE, FALSE, TRUE, FALSE},
        {0x8, FALSE, FALSE, TRUE, TRUE},
    };
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.dwStyle);
        Reset();
        s_element.dwSliderStyle = s.dwStyle;
        s_element.bQuickAccess = s.bQuickAccess;
        const CRect rectChannel(5, 5, 55, 35), rectThumb(20, 5, 32, 35);
        // The ribbon call and the plain slider call draw the same rectangles on separate canvases,
        // and these must agree in every pixel. The test thus follows the look's own slider and
        // needs no colours of its own.
        DibCanvas drawn(60, 40, kSentinel), expected(60, 40, kSentinel);
        vm.OnDrawRibbonSliderChannel(&drawn.DC(), Element<CZaraRibbonSlider>(), rectChannel);
        vm.OnDrawSliderChannel(&expected.DC(), nullptr, s.bVert, rectChannel, FALSE);
        EXPECT_EQ(0, look_test::CountDifferent(drawn, expected));
        // Two blank canvases would also be equal, so this makes sure that a channel was really
        // drawn.
        EXPECT_NE(kSentinel, drawn.Pixel(30, 20));
        DibCanvas thumb(60, 40, kSentinel), thumbExpected(60, 40, kSentinel);
        vm.OnDrawRibbonSliderThumb(&thumb.DC(), Element<CZaraRibbonSlider>(), rectThumb, TRUE, FALSE, FALSE);
        vm.OnDrawSliderThumb(&thumbExpected.DC(), nullptr, rectThumb, TRUE, FALSE, FALSE, s.bVert, s.bLeftTop,
                             s.bRightBottom, FALSE);
        EXPECT_EQ(0, look_test::CountDifferent(thumb, thumbExpected));
    }
    Reset();

    // Progress: the done part in the accent one pixel inside, the frame by bar.
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const BOOL bDark = nTheme == Theme::ThemeDark;
        const std::vector<PixelCase> cases = {
            {"progress on a bar",
             [&](CDC* pDC) {
                 // The done part reaches to column 30 but is drawn one pixel inside, so column 29
                 // already shows what lies behind it. That is the soft accent in the dark theme.
                 // In the light theme the rest of the bar is not filled and keeps the sentinel.
                 vm.OnDrawRibbonProgressBar(pDC, Element<CZaraRibbonProgressBar>(), CRect(0, 0, 60, 20),
                                            CRect(0, 0, 30, 20), FALSE);
             },
             {{{0, 10}, g_globalData.m_clrBtnDkShadow}, {{10, 10}, RGB(0, 122, 204)}, {{29, 10}, bDark ? vm.m_clrAccentSoft : kSentinel},
              {{45, 10}, bDark ? vm.m_clrAccentSoft : kSentinel}}},
            {"progress on the status bar",
             [&](CDC* pDC) {
                 // An empty done part leaves the whole inside to the background. On the status bar
                 // it is the soft accent in both themes, and the frame changes to the bar's
                 // highlight colour.
                 s_element.bOnStatusBar = TRUE;
                 vm.OnDrawRibbonProgressBar(pDC, Element<CZaraRibbonProgressBar>(), CRect(0, 0, 60, 20),
                                            CRect(0, 0, 0, 0), FALSE);
             },
             {{{0, 10}, g_globalData.m_clrBarHilite}, {{10, 10}, vm.m_clrAccentSoft}}},
        };
        CheckRibbonCases(cases);
    }

    // Hyperlinks by bar, theme, status bar colour and press.
    const COLORREF clrOwn = RGB(40, 90, 40);
    const COLORREF clrOwnLight = CZaraDrawManager::ColorWithLightness(clrOwn, 0.97);
    const struct {
        int nTheme;
        BOOL bOnStatusBar;
        COLORREF clrStatus;
        BOOL bPressed;
        // An index into the array built in the loop below, so the order here and there must match.
        // Indices are used because the colours behind them change with the theme and are not known
        // when this table is made.
        int nExpected;  // 0 A, 1 strong, 2 medium, 3 soft, 4 highlight, 5 own light, 6 own light darkened
    } links[] = {
        {Theme::ThemeDark, FALSE, (COLORREF)-1, TRUE, 0},  {Theme::ThemeDark, FALSE, (COLORREF)-1, FALSE, 1},
        {Theme::ThemeLight, FALSE, (COLORREF)-1, TRUE, 1}, {Theme::ThemeLight, FALSE, (COLORREF)-1, FALSE, 2},
        {Theme::ThemeDark, TRUE, (COLORREF)-1, TRUE, 4},   {Theme::ThemeDark, TRUE, (COLORREF)-1, FALSE, 1},
        {Theme::ThemeLight, TRUE, (COLORREF)-1, TRUE, 3},  {Theme::ThemeLight, TRUE, (COLORREF)-1, FALSE, 4},
        {Theme::ThemeLight, TRUE, clrOwn, FALSE, 5},       {Theme::ThemeLight, TRUE, clrOwn, TRUE, 6},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(testing::Message() << l.nTheme << " " << l.bOnStatusBar << " " << l.bPressed);
        UseTheme(l.nTheme);
        // The own colour matters only for links on the status bar: such a link takes a very light
        // shade of that colour, and pressing darkens the shade by 0.1. Without an own colour, the
        // theme and the press choose among the accent and highlight shades.
        CZaraVisualManagerVS2012::s_clrStatusBar = l.clrStatus;
        Reset();
        s_element.bOnStatusBar = l.bOnStatusBar;
        s_element.bPressed = l.bPressed;
        const COLORREF expected[] = {RGB(0, 122, 204), vm.m_clrAccentStrong, vm.m_clrAccentMedium, vm.m_clrAccentSoft,
                                     vm.m_clrHighlight, clrOwnLight,
                                     CZaraDrawManager::DarkenColor(clrOwnLight, 0.1, FALSE)};
        EXPECT_EQ(expected[l.nExpected], vm.GetRibbonHyperlinkTextColor(Element<CZaraRibbonLinkCtrl>()));
    }
    // A light status bar colour: the VS2010 look's light blue.
    UseTheme(Theme::ThemeLight);
    // White text would be lost on a light bar, so neither accent shades nor the own colour are
    // used here. The link has a fixed light blue, and a lighter one when hot.
    CZaraVisualManagerVS2012::s_clrStatusBar = RGB(255, 255, 255);
    Reset();
    s_element.bOnStatusBar = TRUE;
    EXPECT_EQ(RGB(135, 206, 235), vm.GetRibbonHyperlinkTextColor(Element<CZaraRibbonLinkCtrl>()));
    s_element.bHighlighted = TRUE;
    EXPECT_EQ(RGB(174, 222, 241), vm.GetRibbonHyperlinkTextColor(Element<CZaraRibbonLinkCtrl>()));
    // Back to the unset colour, because the slider check at the end needs a status bar that counts
    // as dark.
    CZaraVisualManagerVS2012::s_clrStatusBar = (COLORREF)-1;

    // Popups: no border for a borderless panel menu.
    const int nBorder = vm.CZaraVisualManager::GetRibbonPopupBorderSize(nullptr);
    // The hook is not set at this point, so the look keeps the base class's border size. Once a
    // hook answers TRUE, the size becomes 0.
    EXPECT_EQ(nBorder, vm.GetRibbonPopupBorderSize(Element<const CZaraRibbonPanelMenuBar>()));
    m_ribbon.pfnIsPopupBorderless = [](const CZaraRibbonPanelMenuBar*) { return TRUE; };
    EXPECT_EQ(0, vm.GetRibbonPopupBorderSize(Element<const CZaraRibbonPanelMenuBar>()));
    m_ribbon.pfnIsPopupBorderless = nullptr;
    EXPECT_EQ((COLORREF)TRUE, vm.GetRibbonButtonHighlightColor(nullptr));

    // A slider on the dark status bar keeps white marks.
    s_element.bOnStatusBar = TRUE;
    COLORREF clrLine = 0, clrFill = 0;
    vm.GetRibbonSliderColors(Element<CZaraRibbonSlider>(), FALSE, FALSE, FALSE, clrLine, clrFill);
    EXPECT_EQ(RGB(255, 255, 255), clrLine);
    // Away from the status bar a hot slider's line is the strong accent. Here it has to be
    // something else, and the test leaves open which colour that is.
    vm.GetRibbonSliderColors(Element<CZaraRibbonSlider>(), TRUE, FALSE, FALSE, clrLine, clrFill);
    EXPECT_NE(vm.m_clrAccentStrong, clrLine);
}

// Categories in popups take the tab they were cloned from; context tabs
// reach down by the bar's extra height; a column panel's line runs along
// its bottom; a focused main button on a bar in no special state reaches a
// pixel lower.
TEST_F(LookVS2012Ribbon, PopupCategoriesContextHeightColumnPanelsAndMainButton)
{
    auto& vm = *m_vm;
    const COLORREF clrSep = vm.MenuSeparatorColor();
    const std::vector<PixelCase> cases = {
        {"popup category: the gap under the cloned tab",
         [&](CDC* pDC) {
             // In a popup the gap is taken from rectClonedTab, while rectTab stays at its default.
             // The limits are those of an ordinary category: for a tab from 20 to 50 the line is
             // kept at columns 20 and 48.
             s_category.bInPopup = TRUE;
             s_category.rectClonedTab = CRect(20, 0, 50, 10);
             vm.OnDrawRibbonCategoryBackground(pDC, Element<CZaraRibbonCategory>(), CRect(0, 0, 80, 40));
         },
         {{{20, 0}, clrSep}, {{21, 0}, vm.m_clrRibbonEditBack}, {{48, 0}, clrSep}}},
        {"context caption: filled down by the extra height",
         [&](CDC* pDC) {
             s_context.nColor = 1;
             // The caption's bottom moves from 30 to 30 + 6 = 36, so row 33 is filled and row 36
             // is the first free one.
             s_context.nContextTabExtraHeight = 6;
             s_context.rect = CRect(0, 0, 60, 30);
             vm.OnDrawRibbonContextCategoryTab(pDC, Element<CZaraRibbonContextCaption>());
         },
         {{{30, 33}, CZaraDrawManager::ColorWithLightness(vm.GetRibbonContextCategoryColor(1), 0.97)},
          {{30, 36}, kSentinel}}},
        {"column panel: a line along its bottom",
         [&](CDC* pDC) {
             // Panels stacked in a column are divided by a horizontal line. It takes the last row,
             // 39, and replaces the line at the right edge, so column 59 stays free.
             s_panel.bVertical = TRUE;
             vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(0, 0, 60, 40), CRect());
         },
         {{{30, 39}, clrSep}, {{59, 20}, kSentinel}}},
    };
    CheckRibbonCases(cases);

    // The main button's focus frame: one pixel lower over a bar in no state.
    for (int nBarState : {-1, 0, 1}) {
        SCOPED_TRACE(nBarState);
        // One variable shared by the passes and set again in each, since the hook's lambda cannot
        // capture the loop variable.
        static int s_nBarState;
        s_nBarState = nBarState;
        m_ribbon.pfnMainButtonBarState = [](CZaraBaseRibbonElement*) { return s_nBarState; };
        Reset();
        s_element.bFocused = TRUE;
        DibCanvas canvas(80, 40, kSentinel);
        vm.OnDrawRibbonApplicationButton(&canvas.DC(), Element<CZaraRibbonMainButton>());
        // The rectangle (0, 2) - (58, 30), less a pixel: the frame's bottom row.
        EXPECT_EQ(nBarState == 0 ? vm.m_clrAccentMedium : vm.m_clrAccentSoft, canvas.Pixel(20, 28));
        EXPECT_EQ(nBarState == 0 ? vm.m_clrAccentSoft : vm.m_clrAccentMedium, canvas.Pixel(20, 29));
    }
    m_ribbon.pfnMainButtonBarState = nullptr;
}
