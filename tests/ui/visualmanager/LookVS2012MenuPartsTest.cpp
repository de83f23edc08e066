// The Visual Studio 2012 look's popup menu borders and image columns, the
// frame around a checked menu item's mark, link colours, the marks of
// coloured tabs and the grid's column-button frame, drawn into DIB sections
// in the themes where they differ; outside colour mode (and in the themes
// the look leaves alone) the older looks' answers.

#include "FlatLookTestSupport.h"
#include "CZaraVisualManagerVS2012.h"
#include "CZaraDrawManager.h"
#include "MenuGlyphSet.h"
#include "ZaraLookControlsTable.h"

#include <functional>
#include <vector>

using looks_test::StandInWnd;
using looks_test::TestButton;
using look_test::PixelCase;

namespace {

using flat_look_test::TestTabWnd;
using Theme = CZaraVisualManagerVS2012::Theme;

// The look's drawing and the expected drawing on fresh canvases match.
bool DrawsAlike(const std::function<void(CDC*)>& drawn, const std::function<void(CDC*)>& expected,
                CSize size = CSize(80, 40))
{
    DibCanvas a(size.cx, size.cy, look_test::kSentinel), b(size.cx, size.cy, look_test::kSentinel);
    drawn(&a.DC());
    expected(&b.DC());
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

class LookVS2012MenuParts : public flat_look_test::FlatLookTest<CZaraVisualManagerVS2012> {
protected:
    void SetUp() override
    {
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::SetUp();
        m_pSavedControls = &zara::LookControls();
        m_controlsTable = zara::LookControls();
        m_controlsTable.pfnIsButtonLookStyled = [](CWnd*) { return s_bLinkStyled; };
        m_controlsTable.pfnIsControlOnGlass = [](CWnd*) { return s_bLinkOnGlass; };
        zara::SetLookControlsTable(&m_controlsTable);
        s_bLinkStyled = TRUE;
        s_bLinkOnGlass = FALSE;
    }
    void TearDown() override
    {
        zara::SetLookControlsTable(m_pSavedControls);
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::TearDown();
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
        g_globalData.m_nBitsPerPixel = 32;
    }
    void UseTheme(int nTheme)
    {
        CZaraVisualManagerVS2012::s_nTheme = nTheme;
        m_vm->OnUpdateSystemColors();
    }

    static inline BOOL s_bLinkStyled = TRUE;
    static inline BOOL s_bLinkOnGlass = FALSE;
    zara::LookControlsTable m_controlsTable;

private:
    const zara::LookControlsTable* m_pSavedControls = nullptr;
};

const UINT kChecked = 0x10000, kDisabled = 0x40000, kStrongFrame = 0x800000;

}  // namespace

// The frame around a checked item's mark: its own image framed in the
// pressed highlight (the menu item border in the blue theme), a check glyph
// in two grey pixels (darker or lighter with the strong-frame bit), a
// disabled one in the bar shadow, an unchecked one not at all.
TEST_F(LookVS2012MenuParts, CheckedMenuItemImageFrame)
{
    auto& vm = *m_vm;
    // A customize item is a menu button of its own kind.
    TestButton menuKind("CZaraToolbarMenuButton");
    looks_test::StandInClass("CZaraCustomizeMenuButton", CRuntimeClass::FromName("CZaraToolbarMenuButton"));
    TestButton image("CZaraToolbarMenuButton", kChecked), glyph("CZaraToolbarMenuButton", kChecked),
        strong("CZaraToolbarMenuButton", kChecked | kStrongFrame),
        disabled("CZaraToolbarMenuButton", kChecked | kDisabled), plain("CZaraToolbarMenuButton"),
        customize("CZaraCustomizeMenuButton", kChecked);
    image.m_nImage = 3;
    customize.m_nImage = 3;  // a customize item counts as without an image
    const CRect rect(10, 5, 30, 25);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const BOOL bDark = nTheme == Theme::ThemeDark;
        const COLORREF clrGlyphFrame = bDark ? RGB(153, 153, 153) : RGB(113, 113, 113);
        const COLORREF clrStrong = bDark ? RGB(241, 241, 241) : RGB(30, 30, 30);
        const COLORREF clrImage = nTheme == Theme::ThemeBlue ? vm.m_clrMenuItemBorder : vm.m_clrHighlightDn;
        auto draw = [&](TestButton& b) {
            return [&](CDC* pDC) { vm.OnDrawMenuImageBorder(pDC, b.MenuButton(), rect, CZaraVisualManager::BtnStateRegular); };
        };
        const std::vector<PixelCase> cases = {
            {"own image: one frame", draw(image),
             {{{10, 15}, clrImage}, {{29, 15}, clrImage}, {{11, 15}, kSentinel}, {{20, 25}, kSentinel}}},
            {"check glyph: two pixels, the bottom one lower", draw(glyph),
             {{{10, 15}, clrGlyphFrame}, {{11, 15}, clrGlyphFrame}, {{12, 15}, kSentinel},
              {{20, 25}, clrGlyphFrame}, {{20, 24}, clrGlyphFrame}}},
            {"customize item: as a check glyph", draw(customize), {{{11, 15}, clrGlyphFrame}}},
            {"strong-frame bit", draw(strong), {{{10, 15}, clrStrong}, {{11, 15}, clrStrong}}},
            {"disabled: the bar shadow", draw(disabled),
             {{{10, 15}, g_globalData.m_clrBarShadow}, {{11, 15}, kSentinel}}},
            {"not checked: nothing", draw(plain), {{{10, 15}, kSentinel}, {{20, 5}, kSentinel}}},
        };
        CheckCases(cases);
    }
    // Outside colour mode: the button border of the look.
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_TRUE(DrawsAlike(
        [&](CDC* pDC) { vm.OnDrawMenuImageBorder(pDC, image.MenuButton(), rect, CZaraVisualManager::BtnStatePressed); },
        [&](CDC* pDC) { vm.OnDrawButtonBorder(pDC, image.Button(), rect, CZaraVisualManager::BtnStatePressed); }));
}

// The image cell of a menu item: in colour mode only a checked item with an
// image of its own in the blue theme gets the button fill; outside colour
// mode every item does.
TEST_F(LookVS2012MenuParts, MenuImageCellFill)
{
    auto& vm = *m_vm;
    StandInWnd toolBar("CZaraToolBar");
    TestButton image("CZaraToolbarMenuButton", kChecked), glyph("CZaraToolbarMenuButton", kChecked);
    image.m_nImage = 0;
    image.m_pParentWnd = glyph.m_pParentWnd = &toolBar;
    const CRect rect(5, 5, 30, 30);
    const auto state = CZaraVisualManager::BtnStateHighlighted;
    auto fill = [&](TestButton& b) { return [&](CDC* pDC) { vm.OnFillMenuImageRect(pDC, b.Button(), rect, state); }; };
    auto interior = [&](TestButton& b) {
        return [&](CDC* pDC) { vm.OnFillButtonInterior(pDC, b.Button(), rect, state); };
    };
    auto nothing = [](CDC*) {};
    struct Case {
        const char* name;
        int nTheme, nBits;
        TestButton* pButton;
        bool bFilled;
    };
    const Case cases[] = {
        {"light, own image", Theme::ThemeLight, 32, &image, false},
        {"dark, own image", Theme::ThemeDark, 32, &image, false},
        {"blue, own image", Theme::ThemeBlue, 32, &image, true},
        {"blue, check glyph", Theme::ThemeBlue, 32, &glyph, false},
        {"256 colours, check glyph", Theme::ThemeLight, 8, &glyph, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_globalData.m_nBitsPerPixel = 32;
        UseTheme(c.nTheme);
        g_globalData.m_nBitsPerPixel = c.nBits;
        DibCanvas probe(80, 40, kSentinel);
        interior(*c.pButton)(&probe.DC());
        ASSERT_NE(0, probe.CountNot(kSentinel, 0)) << "the button fill shows";
        if (c.bFilled)
            EXPECT_TRUE(DrawsAlike(fill(*c.pButton), interior(*c.pButton)));
        else
            EXPECT_TRUE(DrawsAlike(fill(*c.pButton), nothing));
    }
}

// The popup menu's image column: outside the blue theme the highlight
// colour from a pixel left of the rectangle across the glyph width and the
// margins; in the blue theme the VS2008 look's column.
TEST_F(LookVS2012MenuParts, MenuImageColumn)
{
    auto& vm = *m_vm;
    const CRect rect(10, 2, 70, 38);
    const int nRight = 9 + MenuGlyphSet::GetSize().cx + 2 * vm.GetMenuImageMarginSize() + 2;
    ASSERT_LT(nRight, 70);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        CheckCases({{"the column", [&](CDC* pDC) { vm.OnDrawMenuImageRectBorder(pDC, rect); },
                     {{{9, 20}, vm.m_clrHighlight},
                      {{nRight - 1, 20}, vm.m_clrHighlight},
                      {{nRight, 20}, kSentinel},
                      {{8, 20}, kSentinel},
                      {{9, 1}, kSentinel}}}});
    }
    UseTheme(Theme::ThemeBlue);
    EXPECT_TRUE(DrawsAlike([&](CDC* pDC) { vm.OnDrawMenuImageRectBorder(pDC, rect); },
                           [&](CDC* pDC) { vm.CZaraVisualManagerVS2008::OnDrawMenuImageRectBorder(pDC, rect); }));
}

// A popup joins the menu-bar button it hangs from (the connection colour
// across the shared edge) but never a toolbar button; the look's joining
// setting is kept.
TEST_F(LookVS2012MenuParts, PopupJoinsMenuBarButtonsOnly)
{
    auto& vm = *m_vm;
    StandInWnd popupWnd("CZaraPopupMenu");
    ASSERT_TRUE(popupWnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(100, 100, 180, 160), nullptr, 0));
    CRect rectPopup;
    popupWnd.GetWindowRect(rectPopup);
    ASSERT_EQ(CRect(100, 100, 180, 160), rectPopup);
    StandInWnd menuBar("CZaraMenuBar"), toolBar("CZaraToolBar");
    TestButton opener("CZaraToolbarMenuButton");
    static zara::LookPopupMenu s_menu;
    s_menu = zara::LookPopupMenu();
    s_menu.pWnd = &popupWnd;
    s_menu.pParentButton = opener.MenuButton();
    s_menu.rectButton = CRect(100, 80, 140, 101);  // on the screen, over the popup's top edge
    s_menu.nDropDirection = 1;
    m_toolbarsTable.pfnGetPopupMenu = [](CZaraPopupMenu*, zara::LookPopupMenu& menu) {
        menu = s_menu;
        return TRUE;
    };
    CZaraPopupMenu* pMenu = reinterpret_cast<CZaraPopupMenu*>(&popupWnd);
    const CRect rect(0, 0, 80, 60);
    ASSERT_TRUE(vm.m_bConnectMenuToParent);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        LOGBRUSH lb = {};
        vm.m_brMenuConnection.GetLogBrush(&lb);
        ASSERT_NE(vm.m_clrMenuBorder, lb.lbColor);
        opener.m_pParentWnd = &menuBar;
        CheckCases({{"from the menu bar: joined", [&](CDC* pDC) { vm.OnDrawMenuBorder(pDC, pMenu, rect); },
                     {{{20, 0}, lb.lbColor}, {{60, 0}, vm.m_clrMenuBorder}}},
                    {"from a toolbar: closed", [&](CDC* pDC) {
                         opener.m_pParentWnd = &toolBar;
                         vm.OnDrawMenuBorder(pDC, pMenu, rect);
                     },
                     {{{20, 0}, vm.m_clrMenuBorder}, {{60, 0}, vm.m_clrMenuBorder}}}},
                   CSize(80, 60));
        EXPECT_TRUE(vm.m_bConnectMenuToParent);
    }
    popupWnd.DestroyWindow();
}

// Answers of the flat look: the show-all item's height without the 2003
// look's extra room, the command link glyph at twice the menu glyph, link
// colours from the accent for links drawn in the look's style.
TEST_F(LookVS2012MenuParts, ShowAllHeightCommandLinkAndLinkColours)
{
    auto& vm = *m_vm;
    const CSize sizeDefault(16, 16);
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    StandInWnd link("CZaraURLLinkButton");
    ASSERT_TRUE(link.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 40, 20), nullptr, 0));
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        EXPECT_EQ(vm.CZaraVisualManager::GetShowAllMenuItemsButtonHeight(nullptr, sizeDefault),
                  vm.GetShowAllMenuItemsButtonHeight(nullptr, sizeDefault));
        EXPECT_NE(vm.CZaraVisualManager2003::GetShowAllMenuItemsButtonHeight(nullptr, sizeDefault),
                  vm.GetShowAllMenuItemsButtonHeight(nullptr, sizeDefault));
        EXPECT_EQ(CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2), vm.GetCommandLinkImageSize());
    }

    struct Case {
        const char* name;
        int nTheme;
        BOOL bStyled, bEnabled, bHover;
        bool bBase;
        BOOL bOnGlass;
        COLORREF clr;  // unless the base answers
    };
    const COLORREF kAccent = CZaraVisualManagerVS2012::kDefaultAccent;
    const Case cases[] = {
        {"light, idle", Theme::ThemeLight, TRUE, TRUE, FALSE, false, FALSE, kAccent},
        {"light, hot", Theme::ThemeLight, TRUE, TRUE, TRUE, false, FALSE, (COLORREF)-1},
        {"dark, idle", Theme::ThemeDark, TRUE, TRUE, FALSE, false, FALSE, kAccent},
        {"light, disabled", Theme::ThemeLight, TRUE, FALSE, TRUE, false, FALSE, (COLORREF)-1},
        {"blue: the base colour", Theme::ThemeBlue, TRUE, TRUE, FALSE, true, FALSE, 0},
        {"not in the look's style: the base colour", Theme::ThemeLight, FALSE, TRUE, TRUE, true, FALSE, 0},
        {"on glass, idle: the base colour", Theme::ThemeLight, TRUE, TRUE, FALSE, true, TRUE, 0},
        {"on glass, hot: the base colour", Theme::ThemeDark, TRUE, TRUE, TRUE, true, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseTheme(c.nTheme);
        s_bLinkStyled = c.bStyled;
        s_bLinkOnGlass = c.bOnGlass;
        link.EnableWindow(c.bEnabled);
        COLORREF clrExpected = c.clr;
        if (c.bBase)
            clrExpected = vm.CZaraVisualManager::GetURLLinkColor(&link, c.bHover);
        else if (!c.bEnabled)
            clrExpected = vm.m_clrTextDisabled;
        else if (c.bHover)
            clrExpected = vm.m_clrAccentStrong;
        EXPECT_EQ(clrExpected, vm.GetURLLinkColor(&link, c.bHover));
    }
    UseTheme(Theme::ThemeLight);
    link.EnableWindow(TRUE);
    s_bLinkStyled = TRUE;
    s_bLinkOnGlass = FALSE;
    EXPECT_NE(vm.CZaraVisualManager::GetURLLinkColor(&link, FALSE), vm.GetURLLinkColor(&link, FALSE));
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_EQ(vm.CZaraVisualManager::GetURLLinkColor(&link, FALSE), vm.GetURLLinkColor(&link, FALSE));
    link.DestroyWindow();
}

// The marks of tabs (ellipse or rectangle, no outline): the accent when
// hot or selected, else the bar dark shadow; a tab's own colour when it is
// wider than 7 pixels, a pixel... two in on every side while idle. In the
// blue theme and on plain dialog tabs the base look's outlined marks.
TEST_F(LookVS2012MenuParts, TabMarks)
{
    auto& vm = *m_vm;
    TestTabWnd tabs, coloured, dialog;
    coloured.clrBack = RGB(200, 40, 40);
    dialog.bDialogTabCtrl = TRUE;
    CZaraTabWnd* pTabs = reinterpret_cast<CZaraTabWnd*>(&tabs);
    CZaraTabWnd* pColoured = reinterpret_cast<CZaraTabWnd*>(&coloured);
    const CRect rect(10, 10, 30, 30);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrAccent = CZaraVisualManagerVS2012::kDefaultAccent;
        const COLORREF clrIdle = g_globalData.m_clrBarDkShadow;
        const std::vector<PixelCase> cases = {
            {"rectangle, idle", [&](CDC* pDC) { vm.OnDrawTabBackground(pDC, pTabs, 1, rect, 0, FALSE, FALSE); },
             {{{10, 10}, clrIdle}, {{20, 20}, clrIdle}, {{9, 20}, kSentinel}, {{30, 20}, kSentinel}}},
            {"rectangle, hot", [&](CDC* pDC) { vm.OnDrawTabBackground(pDC, pTabs, 1, rect, 0, TRUE, FALSE); },
             {{{10, 10}, clrAccent}, {{29, 29}, clrAccent}}},
            {"ellipse, selected: corners left", [&](CDC* pDC) {
                 vm.OnDrawTabBackground(pDC, pTabs, 0, rect, 0, FALSE, TRUE);
             },
             {{{20, 20}, clrAccent}, {{10, 10}, kSentinel}}},
            {"other shape: nothing", [&](CDC* pDC) { vm.OnDrawTabBackground(pDC, pTabs, 2, rect, 0, TRUE, TRUE); },
             {{{20, 20}, kSentinel}}},
            {"own colour, idle: two pixels in", [&](CDC* pDC) {
                 vm.OnDrawTabBackground(pDC, pColoured, 1, rect, 0, FALSE, FALSE);
             },
             {{{11, 20}, kSentinel}, {{12, 20}, coloured.clrBack}, {{27, 27}, coloured.clrBack},
              {{28, 27}, kSentinel}}},
            {"own colour, selected: whole", [&](CDC* pDC) {
                 vm.OnDrawTabBackground(pDC, pColoured, 1, rect, 0, FALSE, TRUE);
             },
             {{{10, 10}, coloured.clrBack}}},
            {"own colour on a narrow mark: ignored", [&](CDC* pDC) {
                 vm.OnDrawTabBackground(pDC, pColoured, 1, CRect(10, 10, 17, 30), 0, FALSE, FALSE);
             },
             {{{10, 10}, clrIdle}}},
        };
        CheckCases(cases);
    }
    UseTheme(Theme::ThemeLight);
    CZaraTabWnd* pDialog = reinterpret_cast<CZaraTabWnd*>(&dialog);
    EXPECT_TRUE(DrawsAlike([&](CDC* pDC) { vm.OnDrawTabBackground(pDC, pDialog, 1, rect, 0, TRUE, FALSE); },
                           [&](CDC* pDC) {
                               vm.CZaraVisualManager::OnDrawTabBackground(pDC, pDialog, 1, rect, 0, TRUE, FALSE);
                           }));
    UseTheme(Theme::ThemeBlue);
    EXPECT_TRUE(DrawsAlike([&](CDC* pDC) { vm.OnDrawTabBackground(pDC, pTabs, 1, rect, 0, TRUE, FALSE); },
                           [&](CDC* pDC) {
                               vm.CZaraVisualManager::OnDrawTabBackground(pDC, pTabs, 1, rect, 0, TRUE, FALSE);
                           }));
}

// A grid item's frame: focused, the highlight a pixel in, framed in the
// menu item border; selected only, the pressed highlight so framed; neither,
// nothing; outside colour mode the XP look's frame.
TEST_F(LookVS2012MenuParts, GridColumnButtonFrame)
{
    auto& vm = *m_vm;
    const CRect rect(10, 10, 40, 30);
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        ASSERT_NE(vm.m_clrHighlight, vm.m_clrHighlightDn);
        CheckCases({{"focused", [&](CDC* pDC) { vm.OnDrawGridItemFocusRect(nullptr, pDC, rect, TRUE, FALSE); },
                     {{{10, 20}, kSentinel}, {{11, 20}, vm.m_clrMenuItemBorder}, {{12, 20}, vm.m_clrHighlight},
                      {{38, 20}, vm.m_clrMenuItemBorder}}},
                    {"focused and selected",
                     [&](CDC* pDC) { vm.OnDrawGridItemFocusRect(nullptr, pDC, rect, TRUE, TRUE); },
                     {{{11, 20}, vm.m_clrMenuItemBorder}, {{12, 20}, vm.m_clrHighlight}}},
                    {"selected", [&](CDC* pDC) { vm.OnDrawGridItemFocusRect(nullptr, pDC, rect, FALSE, TRUE); },
                     {{{10, 20}, kSentinel}, {{11, 20}, vm.m_clrMenuItemBorder}, {{12, 20}, vm.m_clrHighlightDn},
                      {{38, 20}, vm.m_clrMenuItemBorder}}},
                    {"idle", [&](CDC* pDC) { vm.OnDrawGridItemFocusRect(nullptr, pDC, rect, FALSE, FALSE); },
                     {{{11, 20}, kSentinel}, {{20, 20}, kSentinel}}}});
    }
    g_globalData.m_nBitsPerPixel = 8;
    for (BOOL bSelected : {FALSE, TRUE}) {
        EXPECT_TRUE(DrawsAlike([&](CDC* pDC) { vm.OnDrawGridItemFocusRect(nullptr, pDC, rect, TRUE, bSelected); },
                               [&](CDC* pDC) {
                                   vm.CZaraVisualManagerXP::OnDrawGridItemFocusRect(nullptr, pDC, rect, TRUE, bSelected);
                               }));
    }
}

// The grid's colour box and data bars in each theme: the dark theme's own
// box colour without a frame; the light themes' data bars a fifth lighter
// than the base look's.
TEST_F(LookVS2012MenuParts, GridColourBoxAndDataBarsPerTheme)
{
    auto& vm = *m_vm;
    const COLORREF base[3] = {RGB(250, 149, 150), RGB(255, 235, 132), RGB(99, 190, 123)};
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        COLORREF c[3] = {};
        vm.GetGridDataBarColors(nullptr, c[0], c[1], c[2]);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(CZaraDrawManager::LightenColor(base[i], 0.2, FALSE), c[i]) << i;
            EXPECT_NE(base[i], c[i]) << i;
        }
    }
    UseTheme(Theme::ThemeDark);
    CheckCases({{"dark colour box", [&](CDC* pDC) { vm.OnDrawGridItemColorBox(nullptr, pDC, CRect(0, 0, 10, 10)); },
                 {{{5, 5}, RGB(62, 109, 171)}, {{0, 0}, RGB(62, 109, 171)}, {{10, 5}, kSentinel}}}});
}

// The palette's fixed tables: every accent kind, and the six global bar
// colours of each theme.
TEST_F(LookVS2012MenuParts, AccentKindsAndGlobalBarColoursPerTheme)
{
    const COLORREF kinds[] = {RGB(0, 122, 204), RGB(160, 80, 0),  RGB(51, 153, 51),  RGB(137, 164, 48),
                              RGB(216, 0, 115), RGB(247, 99, 12), RGB(230, 113, 184), RGB(162, 0, 255),
                              RGB(229, 20, 0),  RGB(3, 131, 135), RGB(0, 122, 204)};
    for (int nKind = 0; nKind <= 10; nKind++)
        EXPECT_EQ(kinds[nKind], CZaraVisualManagerVS2012::GetAccentColorByKind(nKind)) << nKind;

    const struct {
        int nTheme;
        COLORREF clrFace, clrText, clrShadow, clrHilite, clrDkShadow, clrLight;
    } themes[] = {
        {Theme::ThemeLight, RGB(239, 239, 242), RGB(30, 30, 30), RGB(204, 206, 219), RGB(255, 255, 255),
         RGB(162, 164, 165), RGB(254, 254, 254)},
        {Theme::ThemeDark, RGB(45, 45, 48), RGB(241, 241, 241), RGB(120, 120, 120), RGB(104, 104, 104),
         RGB(190, 190, 190), RGB(90, 90, 90)},
        {Theme::ThemeBlue, RGB(214, 219, 233), RGB(27, 41, 62), RGB(190, 195, 203), RGB(255, 255, 255),
         RGB(133, 145, 162), RGB(241, 243, 248)},
    };
    for (const auto& t : themes) {
        SCOPED_TRACE(t.nTheme);
        UseTheme(t.nTheme);
        EXPECT_EQ(t.clrFace, g_globalData.m_clrBarFace);
        EXPECT_EQ(t.clrText, g_globalData.m_clrBarText);
        EXPECT_EQ(t.clrShadow, g_globalData.m_clrBarShadow);
        EXPECT_EQ(t.clrHilite, g_globalData.m_clrBarHilite);
        EXPECT_EQ(t.clrDkShadow, g_globalData.m_clrBarDkShadow);
        EXPECT_EQ(t.clrLight, g_globalData.m_clrBarLight);
    }
}
