// The Visual Studio 2008 look: its colour rebuild from the explorer bar's
// theme, every drawing override once into a DIB section, the answers that
// are only a colour or a size, classic tabs and auto-hide buttons drawn with
// the theme's tab part and the frame-wide gradient behind tab strips. The
// theme is a stand-in bound through the look's entry points, so the themed
// paths run the same on every machine.

#include "../../../ui/grid/ZaraGridColorData.h"
#include "BarsToolbarsTestSupport.h"
#include "CZaraDrawManager.h"
#include "CZaraVisualManagerVS2008.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookTabsTable.h"

#include <CFrameWnd.h>
#include <vssym32.h>

#include <functional>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace lookvs2008_test_unit {

using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestButton;

namespace {

using CSchemeLookVS2008 = CSchemeLookOf<CZaraVisualManagerVS2008>;

const COLORREF kSentinel = RGB(1, 254, 3);

bool Near(COLORREF a, COLORREF b)
{
    return DibCanvas::Near(a, b, 14);
}

// ---- the stand-in theme: the tab part is its state's colour with a marker
// row along its top, so that turned and flipped tabs show which way they lie.
const HTHEME kThemeTab = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x7AB0));
const HTHEME kThemeExplorer = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x7AB1));
const COLORREF kTabMarker = RGB(255, 0, 128);
const COLORREF kEdgeHighlight = RGB(196, 214, 236);  // the explorer bar's gradient colours
const COLORREF kGradient2 = RGB(140, 170, 215);
const COLORREF kTabText = RGB(90, 10, 40);

COLORREF TabStateColor(int nState)
{
    return nState == TIS_SELECTED ? RGB(250, 250, 210) : nState == TIS_HOT ? RGB(220, 240, 250) : RGB(200, 200, 200);
}

struct FakeTheme {
    static BOOL bFailColors;
    static HRESULT WINAPI DrawBackground(HTHEME hTheme, HDC hdc, int nPart, int nState, const RECT* pRect, const RECT*)
    {
        if (hTheme != kThemeTab || nPart != TABP_TABITEM)
            return E_FAIL;
        CRect rect(*pRect);
        HBRUSH hbr = ::CreateSolidBrush(TabStateColor(nState));
        ::FillRect(hdc, rect, hbr);
        ::DeleteObject(hbr);
        hbr = ::CreateSolidBrush(kTabMarker);
        ::FillRect(hdc, CRect(rect.left, rect.top, rect.right, rect.top + 1), hbr);
        ::DeleteObject(hbr);
        return S_OK;
    }
    static HRESULT WINAPI GetColor(HTHEME hTheme, int nPart, int, int nProp, COLORREF* pColor)
    {
        if (bFailColors)
            return E_FAIL;
        if (hTheme == kThemeExplorer && nPart == 0 && nProp == TMT_EDGEHIGHLIGHTCOLOR)
            *pColor = kEdgeHighlight;
        else if (hTheme == kThemeExplorer && nPart == 0 && nProp == TMT_GRADIENTCOLOR2)
            *pColor = kGradient2;
        else if (hTheme == kThemeTab && nProp == TMT_TEXTCOLOR)
            *pColor = kTabText;
        else
            return E_FAIL;
        return S_OK;
    }
};
BOOL FakeTheme::bFailColors = FALSE;

// ---- a tab window and an auto-hide button as their tables report them
struct TestTabWnd {
    int nStyle = 0;
    int nLocation = 1;
    int iActive = 0;
    int iHot = -1;
    COLORREF clrBack = (COLORREF)-1;
    COLORREF clrText = (COLORREF)-1;
    CString strLabel = L"WWW";
    BOOL bDialogColors = FALSE;
    CWnd* pWnd = nullptr;
    std::vector<COLORREF> colorsSet;  // what the look gave the tab while drawing
    const CZaraBaseTabWnd* Tab() const { return reinterpret_cast<const CZaraBaseTabWnd*>(this); }
};

const TestTabWnd* AsTabs(const CZaraBaseTabWnd* p)
{
    return reinterpret_cast<const TestTabWnd*>(p);
}

BOOL s_bTabButtonHighlighted = FALSE;

zara::LookTabsTable TabsTable()
{
    zara::LookTabsTable t;
    t.pfnWnd = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->pWnd; };
    t.pfnStyle = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->nStyle; };
    t.pfnLocation = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->nLocation; };
    t.pfnActiveTab = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->iActive; };
    t.pfnHotTab = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->iHot; };
    t.pfnIsDialogColors = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->bDialogColors; };
    t.pfnTab = [](const CZaraBaseTabWnd* p, int iTab, zara::LookTab& tab) -> BOOL {
        if (iTab != 0)
            return FALSE;
        tab.clrBack = AsTabs(p)->clrBack;
        tab.clrText = AsTabs(p)->clrText;
        tab.strLabel = AsTabs(p)->strLabel;
        return TRUE;
    };
    t.pfnSetTabBkColor = [](const CZaraBaseTabWnd* p, int, COLORREF clr) {
        const_cast<TestTabWnd*>(AsTabs(p))->colorsSet.push_back(clr);
    };
    t.pfnTabButtonState = [](CWnd*, BOOL& bPushed, BOOL& bHighlighted) -> BOOL {
        bPushed = FALSE;
        bHighlighted = s_bTabButtonHighlighted;
        return TRUE;
    };
    return t;
}

struct TestAutoHideButton {
    BOOL bHighlighted = FALSE;
    DWORD dwAlignment = CBRS_ALIGN_BOTTOM;
    CZaraAutoHideButton* Button() { return reinterpret_cast<CZaraAutoHideButton*>(this); }
};

zara::LookDialogsTable DialogsTable()
{
    zara::LookDialogsTable t;
    t.pfnGetPopupCaption = [](CZaraPopupWindow* p, zara::LookPopupCaption& caption) {
        caption = *reinterpret_cast<zara::LookPopupCaption*>(p);
    };
    return t;
}

class LookVS2008 : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        looks_test::PrepareGlyphs();
        m_pSavedTabs = &zara::LookTabs();
        m_pSavedDialogs = &zara::LookDialogs();
        zara::SetLookTabsTable(&m_tabsTable);
        zara::SetLookDialogsTable(&m_dialogsTable);
        // The docking test table with the auto-hide buttons' entry.
        m_pSavedDocking = &zara::LookDocking();
        m_dockingTable = zara::LookDocking();
        m_dockingTable.pfnAutoHideButtonState = [](CZaraAutoHideButton* p, zara::LookAutoHideButton& state) {
            state.bHighlighted = reinterpret_cast<TestAutoHideButton*>(p)->bHighlighted;
            state.dwAlignment = reinterpret_cast<TestAutoHideButton*>(p)->dwAlignment;
        };
        zara::SetLookDockingTable(&m_dockingTable);

        m_bSavedVista = g_globalData.m_bIsVistaOrLater;
        FakeTheme::bFailColors = FALSE;
        s_bTabButtonHighlighted = FALSE;
        // Handles of the stand-in theme survive the rebuilds: nothing opens
        // or closes themes in this look.
        m_vm.m_pfCloseThemeData = nullptr;
        m_vm.m_pfGetThemeSysColor = nullptr;
        m_vm.m_pfDrawThemeBackground = &FakeTheme::DrawBackground;
        m_vm.m_pfGetThemeColor = &FakeTheme::GetColor;
        Themed(TRUE, CZaraWinXPThemeManager::ThemeNonStandard);
    }
    void TearDown() override
    {
        m_vm.m_hThemeTab = m_vm.m_hThemeExplorerBar = nullptr;
        g_globalData.m_bIsVistaOrLater = m_bSavedVista;
        zara::SetLookTabsTable(m_pSavedTabs);
        zara::SetLookDialogsTable(m_pSavedDialogs);
        zara::SetLookDockingTable(m_pSavedDocking);
        looks_test::LookTest::TearDown();
    }
    // Windows Vista with the explorer bar's and the tab's themes, or none.
    void Themed(BOOL bThemed, CZaraWinXPThemeManager::StandardWindowsTheme scheme)
    {
        g_globalData.m_bIsVistaOrLater = bThemed;
        m_vm.m_hThemeTab = bThemed ? kThemeTab : nullptr;
        m_vm.m_hThemeExplorerBar = bThemed ? kThemeExplorer : nullptr;
        m_vm.Rebuild(scheme);
    }

    look_test::DistinctColors m_colors;
    CSchemeLookVS2008 m_vm;
    zara::LookTabsTable m_tabsTable = TabsTable();
    zara::LookDialogsTable m_dialogsTable = DialogsTable();
    zara::LookDockingTable m_dockingTable;

private:
    const zara::LookTabsTable* m_pSavedTabs = nullptr;
    const zara::LookDialogsTable* m_pSavedDialogs = nullptr;
    const zara::LookDockingTable* m_pSavedDocking = nullptr;
    BOOL m_bSavedVista = FALSE;
};

}  // namespace

// The rebuild takes the explorer bar's two colours and derives the pane,
// vertical, customize and middle colours, the pens and brushes from them.
TEST_F(LookVS2008, ColourRebuildFromTheExplorerBar)
{
    ASSERT_TRUE(m_vm.m_bVistaColors);
    EXPECT_EQ(::GetSysColor(COLOR_MENU), m_vm.m_clrMenuBackground);
    EXPECT_EQ(::GetSysColor(COLOR_MENU), look_test::BrushColor(m_vm.m_brMenuBackground));
    EXPECT_EQ(kEdgeHighlight, m_vm.m_clrToolbarDark);
    EXPECT_EQ(kGradient2, m_vm.m_clrToolbarLight);
    const COLORREF clrPaneDark = CZaraDrawManager::BlendColorsHls(kGradient2, kEdgeHighlight, 1.0, 2, 1);
    EXPECT_EQ(clrPaneDark, m_vm.m_clrDockGradientStart);
    EXPECT_EQ(kEdgeHighlight, m_vm.m_clrDockGradientEnd);
    EXPECT_EQ(kEdgeHighlight, m_vm.m_clrToolbarVertStart);
    EXPECT_EQ(ScaleColorPercent(kGradient2, 98), m_vm.m_clrToolbarVertEnd);
    EXPECT_EQ(kGradient2, m_vm.m_clrCustomizeDark);
    EXPECT_EQ(clrPaneDark, m_vm.m_clrCustomizeLight);
    const COLORREF clrButton = ScaleColorPercent(kGradient2, 85);
    EXPECT_EQ(clrButton, m_vm.m_clrToolbarEdge);
    EXPECT_EQ(kEdgeHighlight, look_test::BrushColor(m_vm.m_brTabBackground));
    EXPECT_EQ(kEdgeHighlight, look_test::BrushColor(m_vm.m_brToolbarLight));
    EXPECT_EQ(CZaraDrawManager::BlendColorsHls(kGradient2, kEdgeHighlight, 0.92, 1, 1), m_vm.m_clrToolbarDisabled);
    EXPECT_EQ(clrButton, look_test::PenColor(m_vm.m_penToolbarEdge));
    EXPECT_EQ(ScaleColorPercent(clrButton, 210), look_test::PenColor(m_vm.m_penGridLineLight));
    EXPECT_EQ(ScaleColorPercent(clrButton, 75), look_test::PenColor(m_vm.m_penGridLineDark));
    EXPECT_FALSE(m_vm.m_bConnectMenuToParent);
    EXPECT_FALSE(m_vm.m_bShadowDroppedDownButton);
}

// Failing theme queries leave the VS2005 colours; before Vista, without the
// explorer bar's theme or in low colour the look has no Vista colours.
TEST_F(LookVS2008, VistaColoursNeedTheThemeAndHighColour)
{
    Themed(FALSE, CZaraWinXPThemeManager::ThemeNonStandard);
    const COLORREF clrDark = m_vm.m_clrToolbarDark;
    const COLORREF clrLight = m_vm.m_clrToolbarLight;
    EXPECT_FALSE(m_vm.m_bVistaColors);

    g_globalData.m_bIsVistaOrLater = TRUE;
    m_vm.m_hThemeExplorerBar = kThemeExplorer;
    FakeTheme::bFailColors = TRUE;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    EXPECT_TRUE(m_vm.m_bVistaColors);
    EXPECT_EQ(clrDark, m_vm.m_clrToolbarDark);
    EXPECT_EQ(clrLight, m_vm.m_clrToolbarLight);
    EXPECT_NE(kEdgeHighlight, clrDark);

    FakeTheme::bFailColors = FALSE;
    g_globalData.m_nBitsPerPixel = 8;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    EXPECT_FALSE(m_vm.m_bVistaColors);
    g_globalData.m_nBitsPerPixel = 32;
    g_globalData.m_bIsVistaOrLater = FALSE;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    EXPECT_FALSE(m_vm.m_bVistaColors);
}

// The answers that are only a colour or a size.
TEST_F(LookVS2008, ColourAndSizeAnswers)
{
    TestTabWnd tabs;
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    m_vm.GetTabFrameColors(tabs.Tab(), clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                           pbrBlack);
    EXPECT_EQ(g_globalData.m_clrBarShadow, clrBlack);
    EXPECT_TRUE(m_vm.IsTabHighlightOnHover());
    EXPECT_FALSE(m_vm.IsTabDrawnOnLeft());
    EXPECT_EQ(4, m_vm.GetDockingBarCaptionHeightDelta());
    CRect rectMargins;
    m_vm.GetMenuItemMargins(&rectMargins);
    EXPECT_EQ(CRect(4, 2, 0, 2), rectMargins);

    auto savedLayered = g_globalData.m_pfUpdateLayeredWindow;
    g_globalData.m_pfUpdateLayeredWindow = reinterpret_cast<decltype(savedLayered)>(&::UpdateLayeredWindow);
    EXPECT_EQ(2, m_vm.GetSmartDockingTheme());
    g_globalData.m_bIsVistaOrLater = FALSE;
    EXPECT_EQ(1, m_vm.GetSmartDockingTheme());
    g_globalData.m_bIsVistaOrLater = TRUE;
    g_globalData.m_pfUpdateLayeredWindow = nullptr;
    EXPECT_EQ(1, m_vm.GetSmartDockingTheme());
    g_globalData.m_pfUpdateLayeredWindow = savedLayered;

    // The grid: rows in window and menu colours, groups and lines in the
    // left-offset colour, the selection text by the highlight's darkness.
    const struct {
        COLORREF clrHighlight;
        COLORREF clrSelText;
    } selections[] = {{RGB(101, 101, 101), RGB(0, 0, 0)}, {RGB(100, 180, 180), RGB(255, 255, 255)}};
    for (const auto& s : selections) {
        m_vm.m_clrHighlight = s.clrHighlight;
        ZaraGridColorData theme;
        EXPECT_TRUE(m_vm.OnSetGridColorTheme(nullptr, theme));
        const COLORREF clrOffset = m_vm.GetGridLeftOffsetColor(nullptr);
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), theme.m_EvenColors.m_clrBackground);
        EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), theme.m_EvenColors.m_clrText);
        EXPECT_EQ(m_vm.m_clrMenuBackground, theme.m_OddColors.m_clrBackground);
        EXPECT_EQ(g_globalData.m_clrBarText, theme.m_OddColors.m_clrText);
        EXPECT_EQ(clrOffset, theme.m_GroupColors.m_clrBackground);
        EXPECT_EQ(s.clrHighlight, theme.m_SelColors.m_clrBackground);
        EXPECT_EQ(s.clrSelText, theme.m_SelColors.m_clrText);
        EXPECT_EQ(m_vm.m_clrMenuItemBorder, theme.m_SelColors.m_clrBorder);
        EXPECT_EQ(clrOffset, theme.m_clrHorzLine);
        EXPECT_EQ(clrOffset, theme.m_clrVertLine);
    }
}

// Every drawing override once, with a fixed rectangle and state, probed
// where the look's colours must show.
TEST_F(LookVS2008, EveryDrawingOverrideOnce)
{
    const CRect rect(0, 0, 60, 20);
    StandInWnd menuBar("CZaraMenuBar");
    TestButton menuBarButton("CZaraToolbarMenuButton");
    menuBarButton.m_pParentWnd = &menuBar;
    menuBarButton.m_bDroppedDown = TRUE;
    TestButton menuItem("CZaraToolbarMenuButton");
    TestTabWnd tabs;
    tabs.nStyle = 5;
    zara::LookPopupCaption caption;
    caption.bCaption = FALSE;
    caption.nStyle = 1;
    caption.nCaptionSize = 10;
    TestAutoHideButton autoHide;

    const COLORREF clrWhite = RGB(255, 255, 255);
    const COLORREF clrPaneDark = m_vm.m_clrDockGradientStart;
    const COLORREF clrPaneLight = m_vm.m_clrDockGradientEnd;
    const std::vector<look_test::PixelCase> cases = {
        {"docking caption: caption gradient, one row further down",
         [&](CDC* pDC) { m_vm.OnFillBarCaption(pDC, nullptr, TRUE, CRect(0, 0, 60, 19), CRect()); },
         {{{30, 19}, g_globalData.m_clrActiveCaptionGradient}, {{30, 0}, g_globalData.m_clrActiveCaption}}},
        {"open menu-bar button: highlight gradient two rows short",
         [&](CDC* pDC) {
             m_vm.OnFillButtonInterior(pDC, menuBarButton.Button(), rect, CZaraVisualManager::BtnStateRegular);
         },
         {{{30, 17}, ScaleColorPercent(m_vm.m_clrHighlight, 85)}, {{30, 0}, clrWhite}, {{30, 18}, kSentinel}}},
        {"open menu-bar button: framed in the menu item border",
         [&](CDC* pDC) {
             m_vm.OnDrawButtonBorder(pDC, menuBarButton.Button(), rect, CZaraVisualManager::BtnStateRegular);
         },
         {{{0, 9}, m_vm.m_clrMenuItemBorder}, {{30, 17}, m_vm.m_clrMenuItemBorder}, {{30, 9}, kSentinel}}},
        {"highlighted menu item: white above the highlight, round border, 2 in",
         [&](CDC* pDC) {
             COLORREF clrText = 0;
             m_vm.OnHighlightMenuItem(pDC, menuItem.MenuButton(), rect, clrText);
         },
         {{{30, 0}, m_vm.m_clrHighlightDn}, {{30, 18}, m_vm.m_clrHighlight}, {{30, 1}, clrWhite}, {{1, 9}, kSentinel}}},
        {"tab strip: pane gradient from the left",
         [&](CDC* pDC) { m_vm.OnEraseTabsArea(pDC, rect, tabs.Tab()); },
         {{{0, 9}, clrPaneDark}, {{59, 9}, clrPaneLight}}},
        {"tab button: pane gradient inside its rectangle only",
         [&](CDC* pDC) {
             m_vm.OnEraseTabsButton(pDC, CRect(10, 0, 50, 20), nullptr, const_cast<CZaraBaseTabWnd*>(tabs.Tab()));
         },
         {{{10, 9}, clrPaneDark}, {{49, 9}, clrPaneLight}, {{9, 9}, kSentinel}}},
        {"tab frame: pane gradient clipped to the strip",
         [&](CDC* pDC) { m_vm.OnEraseTabsFrame(pDC, tabs.Tab(), FALSE, CRect(0, 0, 60, 5), nullptr, nullptr); },
         {{{0, 2}, clrPaneDark}, {{59, 2}, clrPaneLight}, {{30, 5}, kSentinel}}},
        {"VS2005 tab border: the highlight",
         [&](CDC* pDC) { EXPECT_TRUE(m_vm.OnFillTabBorder(pDC, rect, tabs.Tab())); },
         {{{30, 9}, m_vm.m_clrHighlight}}},
        {"customisation row, selected: highlight gradient framed",
         [&](CDC* pDC) { m_vm.OnDrawTabButtonsArea(pDC, CRect(5, 0, 60, 20), TRUE); },
         {{{0, 9}, m_vm.m_clrHighlightDn}, {{30, 18}, m_vm.m_clrHighlight}, {{30, 1}, clrWhite}}},
        {"popup caption: pressed gradient from under the tail on the left",
         [&](CDC* pDC) {
             EXPECT_EQ(g_globalData.m_clrBarText,
                       m_vm.OnDrawPopupWindowCaption(pDC, CRect(10, 0, 60, 20),
                                                     reinterpret_cast<CZaraPopupWindow*>(&caption)));
         },
         {{{0, 19}, m_vm.m_clrPressedBottom}, {{30, 0}, m_vm.m_clrPressedTop}}},
        {"auto-hide button at the bottom: the theme's tab as it is",
         [&](CDC* pDC) { m_vm.OnDrawAutoHideButtonBorder(pDC, rect, CRect(1, 1, 1, 1), autoHide.Button()); },
         {{{30, 0}, kTabMarker}, {{30, 10}, TabStateColor(TIS_NORMAL)}}},
        {"classic tab: the theme's selected tab with its label",
         [&](CDC* pDC) {
             tabs.nStyle = 0;
             m_vm.OnDrawTab(pDC, CRect(10, 0, 40, 20), 0, TRUE, tabs.Tab());
             tabs.nStyle = 5;
         },
         {{{11, 0}, kTabMarker}, {{41, 10}, TabStateColor(TIS_SELECTED)}, {{42, 10}, kSentinel}}},
    };
    look_test::CheckPixelCases(cases, CSize(60, 20), kSentinel, 14);
}

// In the blue scheme without Vista colours a popup menu gets the menu
// background, a light grey image column and a separator down its edge;
// the image column of a menu item is lighter grey, one pixel further left.
TEST_F(LookVS2008, BlueSchemeMenuWithoutVistaColours)
{
    Themed(FALSE, CZaraWinXPThemeManager::ThemeNormalColor);
    ASSERT_FALSE(m_vm.m_bVistaColors);
    StandInWnd popupMenu("CZaraPopupMenuBar");
    TestBar bar;
    bar.pWnd = &popupMenu;
    bar.nGutter = 20;
    DibCanvas canvas(60, 30, kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(0, 0, 60, 30), CRect());
    EXPECT_EQ(look_test::BrushColor(m_vm.m_brMenuBackground), canvas.Pixel(40, 15));
    EXPECT_EQ(RGB(241, 241, 241), canvas.Pixel(10, 15));
    EXPECT_EQ(look_test::PenColor(m_vm.m_penSeparator), canvas.Pixel(20, 15));
    EXPECT_EQ(look_test::BrushColor(m_vm.m_brMenuBackground), canvas.Pixel(10, 0));  // one row short at the top

    DibCanvas column(60, 20, kSentinel);
    m_vm.OnDrawMenuImageRectBorder(&column.DC(), CRect(5, 0, 60, 20));
    const int nRight = 4 + MenuGlyphSet::GetSize().cx + 2 * m_vm.GetMenuImageMarginSize() + 2;
    EXPECT_EQ(RGB(225, 225, 225), column.Pixel(4, 10));
    EXPECT_EQ(RGB(225, 225, 225), column.Pixel(nRight - 1, 10));
    EXPECT_EQ(kSentinel, column.Pixel(nRight, 10));

    // The highlighted item's fixed blue colours.
    DibCanvas item(60, 20, kSentinel);
    TestButton menuItem("CZaraToolbarMenuButton");
    COLORREF clrText = 0;
    m_vm.OnHighlightMenuItem(&item.DC(), menuItem.MenuButton(), CRect(0, 0, 60, 20), clrText);
    EXPECT_EQ(RGB(152, 181, 226), item.Pixel(30, 0));
    EXPECT_TRUE(Near(RGB(193, 210, 238), item.Pixel(30, 18)));
}

// Classic themed tabs: the hot and normal states, tabs at the bottom turned
// upside down, no background at 23 pixels but still the label; a tab with
// its own colour is left to the VS2005 look; a VS2005-style tab takes the
// highlight as its colour while it is drawn and gives it back.
TEST_F(LookVS2008, ClassicAndVS2005Tabs)
{
    TestTabWnd tabs;
    tabs.nStyle = 0;
    tabs.nLocation = 0;
    tabs.iHot = 0;
    // The tab window draws its labels on a transparent background.
    DibCanvas canvas(60, 30, kSentinel);
    canvas.DC().SetBkMode(TRANSPARENT);
    m_vm.OnDrawTab(&canvas.DC(), CRect(10, 5, 40, 25), 0, FALSE, tabs.Tab());
    EXPECT_EQ(TabStateColor(TIS_HOT), canvas.Pixel(20, 10));
    EXPECT_EQ(kTabMarker, canvas.Pixel(20, 23));  // flipped: the marker at the bottom
    EXPECT_EQ(kSentinel, canvas.Pixel(20, 24));   // an inactive tab is a row shorter
    EXPECT_GT(look_test::CountColor(canvas, CRect(10, 5, 42, 24), ::GetSysColor(COLOR_3DDKSHADOW)), 0);

    DibCanvas narrow(60, 30, kSentinel);
    narrow.DC().SetBkMode(TRANSPARENT);
    tabs.nLocation = 1;
    tabs.iHot = -1;
    m_vm.OnDrawTab(&narrow.DC(), CRect(10, 5, 33, 25), 0, TRUE, tabs.Tab());
    EXPECT_EQ(0, look_test::CountColor(narrow, CRect(0, 0, 60, 30), TabStateColor(TIS_SELECTED)));
    EXPECT_GT(look_test::CountColor(narrow, CRect(10, 5, 35, 25), kTabText), 0);

    DibCanvas own(60, 30, kSentinel);
    tabs.clrBack = RGB(10, 200, 10);
    m_vm.OnDrawTab(&own.DC(), CRect(10, 5, 40, 25), 0, TRUE, tabs.Tab());
    EXPECT_EQ(0, look_test::CountColor(own, CRect(0, 0, 60, 30), kTabMarker));
    tabs.clrBack = (COLORREF)-1;

    tabs.nStyle = 5;
    m_vm.OnDrawTab(&own.DC(), CRect(10, 5, 40, 25), 0, TRUE, tabs.Tab());
    tabs.iHot = 0;
    m_vm.OnDrawTab(&own.DC(), CRect(10, 5, 40, 25), 0, FALSE, tabs.Tab());
    const std::vector<COLORREF> expected = {m_vm.m_clrHighlight, (COLORREF)-1, m_vm.m_clrPressedBottom,
                                            (COLORREF)-1};
    EXPECT_EQ(expected, tabs.colorsSet);
}

// Auto-hide buttons on the sides: the tab turned a quarter one way for the
// right edge and the other way for the left; at the top flipped; a hot one
// in the hot state; without the tab theme the VS2005 outline.
TEST_F(LookVS2008, AutoHideButtonsTurnTheThemedTab)
{
    const CRect rect(5, 5, 25, 65);
    const struct {
        DWORD dwAlignment;
        CPoint ptMarker;
    } cases[] = {
        {CBRS_ALIGN_RIGHT, CPoint(5, 30)},
        {CBRS_ALIGN_LEFT, CPoint(24, 30)},
        {CBRS_ALIGN_TOP, CPoint(15, 64)},
        {CBRS_ALIGN_BOTTOM, CPoint(15, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwAlignment);
        TestAutoHideButton button;
        button.dwAlignment = c.dwAlignment;
        button.bHighlighted = TRUE;
        DibCanvas canvas(30, 70, kSentinel);
        m_vm.OnDrawAutoHideButtonBorder(&canvas.DC(), rect, CRect(1, 1, 1, 1), button.Button());
        EXPECT_EQ(kTabMarker, canvas.Pixel(c.ptMarker.x, c.ptMarker.y));
        EXPECT_EQ(TabStateColor(TIS_HOT), canvas.Pixel(15, 30));
        EXPECT_EQ(kSentinel, canvas.Pixel(4, 4));
    }
    m_vm.m_hThemeTab = nullptr;
    TestAutoHideButton button;
    DibCanvas canvas(30, 70, kSentinel);
    m_vm.OnDrawAutoHideButtonBorder(&canvas.DC(), rect, CRect(1, 1, 1, 1), button.Button());
    EXPECT_EQ(0, look_test::CountColor(canvas, CRect(0, 0, 30, 70), kTabMarker));
    EXPECT_GT(look_test::CountColor(canvas, CRect(0, 0, 30, 70), m_vm.GetAutoHideButtonBorderColor(nullptr)), 0);
}

// Two tab strips side by side in one frame show one gradient across both,
// starting at the frame's left edge.
TEST_F(LookVS2008, TabStripsShareTheFrameWideGradient)
{
    CFrameWnd* pFrame = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    CWnd left, right;
    ASSERT_TRUE(left.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), pFrame, 1));
    ASSERT_TRUE(right.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(100, 0, 200, 20), pFrame, 2));
    TestTabWnd tabsLeft, tabsRight;
    tabsLeft.nStyle = tabsRight.nStyle = 5;
    tabsLeft.pWnd = &left;
    tabsRight.pWnd = &right;
    DibCanvas canvasLeft(100, 20, kSentinel), canvasRight(100, 20, kSentinel);
    m_vm.OnEraseTabsArea(&canvasLeft.DC(), CRect(0, 0, 100, 20), tabsLeft.Tab());
    m_vm.OnEraseTabsArea(&canvasRight.DC(), CRect(0, 0, 100, 20), tabsRight.Tab());
    EXPECT_TRUE(Near(m_vm.m_clrDockGradientStart, canvasLeft.Pixel(0, 10)));
    // The right strip carries on where the left one ends.
    EXPECT_TRUE(DibCanvas::Near(canvasLeft.Pixel(99, 10), canvasRight.Pixel(0, 10), 2));
    EXPECT_FALSE(Near(m_vm.m_clrDockGradientEnd, canvasRight.Pixel(99, 10)));
    right.DestroyWindow();
    left.DestroyWindow();
    pFrame->DestroyWindow();
}

}  // namespace lookvs2008_test_unit
