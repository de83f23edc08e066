// The flat look's bars, popup menus and toolbar buttons, drawn into DIB
// sections: flat fills by bar class, the hatched gripper, menu separators
// past the image column, framed menu highlights and the button states.

#include "LookXPTestSupport.h"
#include "MenuGlyphSet.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookRibbonTable.h"
#include "afxres.h"

#include <functional>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace lookxp_bars_test_unit {

using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestButton;
using looks_test::TestSwitches;

namespace {

using LookXPBars = looks_test::FlatLookTest;

}  // namespace

// Each class of bar takes its own flat fill; a popup menu's image column
// stops a pixel short of its top and bottom unless a side strip spans it.
TEST_F(LookXPBars, BarBackgroundsByClass)
{
    const CRect rect(0, 0, 40, 30);
    const struct {
        LPCSTR lpszClass;
        COLORREF clr;
    } cases[] = {
        {"CZaraToolBar", m_vm.m_clrBarBackground},
        {"CZaraCalendarBar", m_vm.m_clrMenuBackground},
        {"CZaraAutoHideDockBar", look_test::BrushColor(m_vm.m_brTabBackground)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lpszClass);
        StandInWnd wnd(c.lpszClass);
        TestBar bar;
        bar.pWnd = &wnd;
        DibCanvas canvas(40, 30, kSentinel);
        m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, CRect());
        EXPECT_TRUE(look_test::AllColor(canvas, rect, c.clr));
    }

    StandInWnd menu("CZaraPopupMenuBar");
    TestBar bar;
    bar.pWnd = &menu;
    bar.nGutter = 12;
    DibCanvas canvas(40, 30, kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, rect);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 1, 12, 29), m_vm.m_clrBarBackground));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(12, 0, 40, 30), m_vm.m_clrMenuBackground));
    EXPECT_EQ(m_vm.m_clrMenuBackground, canvas.Pixel(0, 0));
    EXPECT_EQ(m_vm.m_clrMenuBackground, canvas.Pixel(0, 29));

    // A bar on glass is black; a toolbar in a dialog keeps the default fill.
    StandInWnd glass;
    glass.SetOnGlass(TRUE);
    bar.pWnd = &glass;
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, rect);
    EXPECT_TRUE(look_test::AllColor(canvas, rect, RGB(0, 0, 0)));
    StandInWnd inDialog("CZaraToolBar");
    bar.pWnd = &inDialog;
    bar.bInDialog = TRUE;
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, rect);
    DibCanvas reference(40, 30, kSentinel);
    m_look.OnFillBarBackground(&reference.DC(), bar.Bar(), rect, rect);
    EXPECT_EQ(0, look_test::CountDifferent(reference, canvas));
}

// A colour bar outside a dialog takes the bar colour while it is a popup and
// the menu colour once torn off.
TEST_F(LookXPBars, TornOffColourBarsAreFilledAsMenus)
{
    static BOOL s_bPopup = TRUE;
    zara::LookControlsTable table = zara::LookControls();
    table.pfnIsColorBarPopup = [](CWnd*) { return s_bPopup; };
    look_test::SwappedTable<zara::LookControlsTable, zara::SetLookControlsTable, zara::LookControls> swapped(table);
    ASSERT_NE(m_vm.m_clrBarBackground, m_vm.m_clrMenuBackground);
    const CRect rect(0, 0, 40, 30);
    StandInWnd wnd("CZaraColorBar");
    TestBar bar;
    bar.pWnd = &wnd;
    for (BOOL bPopup : {TRUE, FALSE}) {
        SCOPED_TRACE(bPopup ? "popup" : "torn off");
        s_bPopup = bPopup;
        DibCanvas canvas(40, 30, kSentinel);
        m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, rect);
        EXPECT_TRUE(look_test::AllColor(canvas, rect, bPopup ? m_vm.m_clrBarBackground : m_vm.m_clrMenuBackground));
    }
}

// Only the sides the bar's style names get a line in the face colour, and
// those sides move inward.
TEST_F(LookXPBars, BarBorderOnTheNamedSides)
{
    StandInWnd wnd("CZaraToolBar");
    TestBar bar;
    bar.pWnd = &wnd;
    bar.dwStyle = CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM;
    DibCanvas canvas(20, 20, kSentinel);
    CRect rect(0, 0, 20, 20);
    m_vm.OnDrawBarBorder(&canvas.DC(), bar.Bar(), rect);
    EXPECT_EQ(CRect(1, 0, 20, 19), rect);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 0, 1, 20), g_globalData.m_clrBarFace));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 19, 20, 20), g_globalData.m_clrBarFace));
    EXPECT_EQ(CRect(0, 0, 20, 20), look_test::BoundsNot(canvas, kSentinel));
    EXPECT_EQ(kSentinel, canvas.Pixel(19, 0));

    bar.dwStyle = 0;
    canvas.Fill(kSentinel);
    rect = CRect(0, 0, 20, 20);
    m_vm.OnDrawBarBorder(&canvas.DC(), bar.Bar(), rect);
    EXPECT_EQ(CRect(0, 0, 20, 20), rect);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));
}

// A toolbar's gripper is a hatched strip three pixels wide through the
// centre, five pixels short at each end.
TEST_F(LookXPBars, GripperIsAHatchedStripThroughTheCentre)
{
    StandInWnd wnd("CZaraToolBar");
    TestBar bar;
    bar.pWnd = &wnd;
    DibCanvas canvas(10, 30, kSentinel);
    m_vm.OnDrawBarGripper(&canvas.DC(), CRect(0, 0, 10, 30), TRUE, bar.Bar());
    EXPECT_EQ(CRect(4, 5, 7, 25), look_test::BoundsNot(canvas, kSentinel));
    const std::set<COLORREF> kHatch = {m_vm.m_clrGripper, m_vm.m_clrBarBackground};
    EXPECT_EQ(kHatch, look_test::ColorsIn(canvas, CRect(4, 5, 7, 25)));

    DibCanvas vert(30, 10, kSentinel);
    m_vm.OnDrawBarGripper(&vert.DC(), CRect(0, 0, 30, 10), FALSE, bar.Bar());
    EXPECT_EQ(CRect(5, 4, 25, 7), look_test::BoundsNot(vert, kSentinel));
}

// A menu separator starts past the image column and, near the menu's
// right edge, runs on to five pixels before it; a toolbar's runs its width.
TEST_F(LookXPBars, MenuSeparatorsStartPastTheImageColumn)
{
    StandInWnd menu("CZaraPopupMenuBar");
    ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 100, 20), nullptr, 0));
    TestBar bar;
    bar.pWnd = &menu;
    const int x1 = MenuGlyphSet::GetSize().cx + m_vm.GetMenuImageMarginSize() + 1;
    DibCanvas canvas(100, 20, kSentinel);
    m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 5, 60, 15), FALSE);  // 40 from the edge
    EXPECT_EQ(CRect(x1, 10, 95, 11), look_test::BoundsNot(canvas, kSentinel));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(x1, 10, 95, 11), m_vm.m_clrSeparator));

    canvas.Fill(kSentinel);
    m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 5, 40, 15), FALSE);  // 60 from the edge
    EXPECT_EQ(CRect(x1, 10, 40, 11), look_test::BoundsNot(canvas, kSentinel));

    m_vm.m_clrMenuSeparator = RGB(1, 200, 3);
    canvas.Fill(kSentinel);
    m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 5, 40, 15), FALSE);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(x1, 10, 40, 11), m_vm.m_clrMenuSeparator));
    menu.DestroyWindow();

    StandInWnd toolbar("CZaraToolBar");
    bar.pWnd = &toolbar;
    canvas.Fill(kSentinel);
    m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 5, 40, 15), FALSE);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 10, 40, 11), m_vm.m_clrSeparator));
    canvas.Fill(kSentinel);
    m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 0, 10, 20), TRUE);
    EXPECT_EQ(CRect(5, 0, 6, 20), look_test::BoundsNot(canvas, kSentinel));

    // A ribbon panel's menu bar lays its separators out as a menu only when
    // its panel is laid out as a menu.
    static BOOL s_bMenuLayout = FALSE;
    zara::LookRibbonTable ribbon = zara::LookRibbon();
    ribbon.pfnIsPanelMenuBarMenuLayout = [](CWnd*) { return s_bMenuLayout; };
    look_test::SwappedTable<zara::LookRibbonTable, zara::SetLookRibbonTable, zara::LookRibbon> swapped(ribbon);
    looks_test::StandInClass("CZaraRibbonPanelMenuBar",
                             looks_test::StandInClass("CZaraPopupMenuBar", RUNTIME_CLASS(CZaraWnd)));
    StandInWnd panelMenu("CZaraRibbonPanelMenuBar");
    bar.pWnd = &panelMenu;
    for (BOOL bMenuLayout : {FALSE, TRUE}) {
        SCOPED_TRACE(bMenuLayout ? "menu layout" : "panel layout");
        s_bMenuLayout = bMenuLayout;
        canvas.Fill(kSentinel);
        m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 5, 40, 15), FALSE);
        EXPECT_EQ(CRect(bMenuLayout ? x1 : 0, 10, 40, 11), look_test::BoundsNot(canvas, kSentinel));
    }
}

// A drop-down list's separators start at the bar's edge; a popup with a
// second image column starts them past both columns.
TEST_F(LookXPBars, MenuSeparatorsOfListsAndSecondImageColumns)
{
    StandInWnd menu("CZaraPopupMenuBar");
    const int cx = MenuGlyphSet::GetSize().cx, nMargin = m_vm.GetMenuImageMarginSize();
    struct Case {
        const char* pszName;
        BOOL bDropDownList, bDoubled;
        int nLeft;  // of the separator drawn into (10, 5, 60, 15)
    };
    const Case cases[] = {
        {"menu", FALSE, FALSE, 10 + cx + nMargin + 1},
        {"drop-down list", TRUE, FALSE, 0},
        {"second image column", FALSE, TRUE, 10 + 2 * cx + 3 * nMargin + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestBar bar;
        bar.pWnd = &menu;
        bar.bDropDownList = c.bDropDownList;
        bar.bColumnDoubled = c.bDoubled;
        DibCanvas canvas(70, 20, kSentinel);
        m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(10, 5, 60, 15), FALSE);
        EXPECT_EQ(CRect(c.nLeft, 10, 60, 11), look_test::BoundsNot(canvas, kSentinel));
        EXPECT_TRUE(look_test::AllColor(canvas, CRect(c.nLeft, 10, 60, 11), m_vm.m_clrSeparator));
    }
}

// The image column of every menu part is as wide as the toolbars' menu
// images, not the menu glyphs: the separator's start, the column of an
// item's image and of a list row, and the tear-off grip band (twice the
// image width, at least 20 pixels).
TEST_F(LookXPBars, MenuPartsFollowTheToolbarsMenuImageWidth)
{
    static int s_nImageWidth = 0;
    // The fixture registers its own toolbars table again on teardown.
    zara::LookToolbarsTable toolbars = zara::LookToolbars();
    toolbars.pfnMenuImageSize = [] { return CSize(s_nImageWidth, 15); };
    zara::SetLookToolbarsTable(&toolbars);
    const int nMargin = m_vm.GetMenuImageMarginSize();
    StandInWnd menu("CZaraPopupMenuBar");
    ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 100, 20), nullptr, 0));
    struct Case {
        int nImageWidth;
        int nBand;  // the tear-off grip band's width
    };
    const Case cases[] = {{8, 20}, {16, 32}, {24, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nImageWidth);
        s_nImageWidth = c.nImageWidth;

        TestBar bar;
        bar.pWnd = &menu;
        DibCanvas separator(100, 20, kSentinel);
        m_vm.OnDrawSeparator(&separator.DC(), bar.Bar(), CRect(10, 5, 40, 15), FALSE);
        EXPECT_EQ(CRect(10 + c.nImageWidth + nMargin + 1, 10, 40, 11), look_test::BoundsNot(separator, kSentinel));

        DibCanvas column(80, 10, kSentinel);
        m_vm.OnDrawMenuImageRectBorder(&column.DC(), CRect(10, 0, 30, 10));
        EXPECT_EQ(CRect(9, 0, 10 + c.nImageWidth + 2 * nMargin + 2, 10), look_test::BoundsNot(column, kSentinel));
        EXPECT_TRUE(look_test::AllColor(column, look_test::BoundsNot(column, kSentinel),
                                        m_vm.m_clrMenuImageBackground));

        DibCanvas row(80, 10, kSentinel);
        m_vm.OnDrawTabButtonsArea(&row.DC(), CRect(0, 0, 80, 10), FALSE);
        const int nRowColumn = c.nImageWidth + nMargin + 2;
        EXPECT_TRUE(look_test::AllColor(row, CRect(0, 0, nRowColumn, 10), m_vm.m_clrBarBackground));
        EXPECT_TRUE(look_test::AllColor(row, CRect(nRowColumn, 0, 80, 10), m_vm.m_clrMenuBackground));

        DibCanvas tearOff(80, 12, kSentinel);
        m_vm.OnDrawTearOffCaption(&tearOff.DC(), CRect(0, 0, 80, 12), FALSE);
        CRect rectBand(INT_MAX, 0, INT_MIN, 0);
        for (int x = 0; x < 80; ++x)
            if (look_test::CountColor(tearOff, CRect(x, 0, x + 1, 12), g_globalData.m_clrBarShadow) > 0) {
                rectBand.left = std::min(rectBand.left, (LONG)x);
                rectBand.right = std::max(rectBand.right, (LONG)x + 1);
            }
        EXPECT_EQ(40 - c.nBand / 2, rectBand.left);
        EXPECT_EQ(40 - c.nBand / 2 + c.nBand, rectBand.right);
    }
    menu.DestroyWindow();
}

// White text on a fill with any channel of 100 or less, else black; a
// disabled item has grey text.
TEST_F(LookXPBars, HighlightedMenuTextIsReadable)
{
    TestButton item("CZaraToolbarMenuButton");
    m_vm.m_clrHighlight = RGB(101, 101, 101);
    EXPECT_EQ(RGB(0, 0, 0), m_vm.GetHighlightedMenuItemTextColor(item.MenuButton()));
    m_vm.m_clrHighlight = RGB(100, 200, 200);
    EXPECT_EQ(RGB(255, 255, 255), m_vm.GetHighlightedMenuItemTextColor(item.MenuButton()));
    item.m_nStyle = TBBS_DISABLED;
    EXPECT_EQ(g_globalData.m_clrGrayedText, m_vm.GetHighlightedMenuItemTextColor(item.MenuButton()));
}

// A highlighted menu item is filled one pixel in from the sides and framed;
// a disabled one is filled with the menu background.
TEST_F(LookXPBars, MenuItemHighlightIsFramed)
{
    TestButton item("CZaraToolbarMenuButton");
    DibCanvas canvas(30, 16, kSentinel);
    COLORREF clrText = 0;
    m_vm.OnHighlightMenuItem(&canvas.DC(), item.MenuButton(), CRect(0, 0, 30, 16), clrText);
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(1, 0, 29, 16), m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(2, 1, 28, 15), m_vm.m_clrHighlight));
    EXPECT_EQ(kSentinel, canvas.Pixel(0, 8));
    EXPECT_EQ(m_vm.GetHighlightedMenuItemTextColor(item.MenuButton()), clrText);

    item.m_nStyle = TBBS_DISABLED;
    m_vm.OnHighlightMenuItem(&canvas.DC(), item.MenuButton(), CRect(0, 0, 30, 16), clrText);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(2, 1, 28, 15), m_vm.m_clrMenuBackground));
    EXPECT_EQ(g_globalData.m_clrGrayedText, clrText);
}

// The menu border: an outer frame, an inner frame in the menu background
// and the image column's colour down the inner left edge.
TEST_F(LookXPBars, MenuBorderJoinsTheImageColumn)
{
    DibCanvas canvas(30, 30, kSentinel);
    m_vm.OnDrawMenuBorder(&canvas.DC(), nullptr, CRect(0, 0, 30, 30));
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(0, 0, 30, 30), m_vm.m_clrMenuBorder, m_vm.m_clrMenuBorder));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(1, 1, 2, 28), m_vm.m_clrBarBackground));
    EXPECT_EQ(m_vm.m_clrMenuBackground, canvas.Pixel(1, 28));
    EXPECT_EQ(m_vm.m_clrMenuBackground, canvas.Pixel(28, 1));
    EXPECT_EQ(kSentinel, canvas.Pixel(15, 15));
}

// Buttons: only pressed and highlighted states are filled and framed; a
// pressed-style button takes the pressed colour one pixel in, a checked
// one the checked colour over its whole rectangle; nothing in customise
// mode.
TEST_F(LookXPBars, ButtonFillsAndFramesByState)
{
    const CRect rect(0, 0, 20, 20);
    DibCanvas canvas(20, 20, kSentinel);
    TestButton button;
    m_vm.OnFillButtonInterior(&canvas.DC(), button.Button(), rect, CZaraVisualManager::BtnStateRegular);
    m_vm.OnDrawButtonBorder(&canvas.DC(), button.Button(), rect, CZaraVisualManager::BtnStateRegular);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));

    m_vm.OnFillButtonInterior(&canvas.DC(), button.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
    m_vm.OnDrawButtonBorder(&canvas.DC(), button.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(1, 1, 19, 19), m_vm.m_clrHighlight));
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));

    button.m_nStyle = TBBS_PRESSED;
    m_vm.OnFillButtonInterior(&canvas.DC(), button.Button(), rect, CZaraVisualManager::BtnStatePressed);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(1, 1, 19, 19), m_vm.m_clrHighlightDn));

    button.m_nStyle = TBBS_CHECKED;
    canvas.Fill(kSentinel);
    m_vm.OnFillButtonInterior(&canvas.DC(), button.Button(), rect, CZaraVisualManager::BtnStatePressed);
    EXPECT_TRUE(look_test::AllColor(canvas, rect, m_vm.m_clrHighlightChecked));

    // A pressed border takes its own colour when the look has one.
    button.m_nStyle = 0;
    m_vm.m_clrPressedButtonBorder = RGB(9, 99, 199);
    m_vm.OnDrawButtonBorder(&canvas.DC(), button.Button(), rect, CZaraVisualManager::BtnStatePressed);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrPressedButtonBorder, m_vm.m_clrPressedButtonBorder));

    TestSwitches::bCustomizeMode = TRUE;
    canvas.Fill(kSentinel);
    m_vm.OnFillButtonInterior(&canvas.DC(), button.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));
    // A locked bar's button is still filled in customise mode.
    button.m_bLocked = TRUE;
    m_vm.OnFillButtonInterior(&canvas.DC(), button.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
    EXPECT_NE(CRect(), look_test::BoundsNot(canvas, kSentinel));
}

// The divider of a split button's strip follows the orientation the caller
// gives, whatever the button says of itself: down the strip's left side when
// set, across its top when clear; LineTo leaves the end out.
TEST_F(LookXPBars, MenuButtonDividerFollowsTheOrientationGiven)
{
    const CRect rect(4, 4, 6, 20);
    const struct {
        const char* pszName;
        BOOL bFlag;
        BOOL bButtonHorizontal;
        CRect rectLine;
    } cases[] = {
        {"set, on a horizontal button", TRUE, TRUE, CRect(4, 4, 5, 20)},
        {"set, on a vertical button", TRUE, FALSE, CRect(4, 4, 5, 20)},
        {"clear, on a horizontal button", FALSE, TRUE, CRect(4, 4, 6, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestButton button("CZaraToolbarMenuButton");
        button.m_bHorizontal = c.bButtonHorizontal;
        DibCanvas canvas(24, 24, kSentinel);
        m_vm.OnDrawMenuButtonBorder(&canvas.DC(), button.MenuButton(), rect, CZaraVisualManager::BtnStateHighlighted,
                                    c.bFlag);
        EXPECT_TRUE(look_test::AllColor(canvas, c.rectLine, m_vm.m_clrMenuItemBorder));
        EXPECT_EQ(c.rectLine, look_test::BoundsNot(canvas, kSentinel));
    }
}

// A toolbar combo's drop button: face and window-colour frame at rest, the
// highlight and a line down its left side when hot; the border only when
// hot, open or disabled.
TEST_F(LookXPBars, ComboDropButtonAndBorder)
{
    const CRect rect(0, 0, 14, 18);
    DibCanvas canvas(14, 18, kSentinel);
    m_vm.OnDrawComboDropButton(&canvas.DC(), rect, FALSE, FALSE, FALSE, nullptr);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, g_globalData.m_clrBarWindow, g_globalData.m_clrBarWindow));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(2, 2));

    canvas.Fill(kSentinel);
    m_vm.OnDrawComboDropButton(&canvas.DC(), rect, FALSE, FALSE, TRUE, nullptr);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 0, 1, 18), m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(m_vm.m_clrHighlight, canvas.Pixel(2, 2));
    EXPECT_EQ(m_vm.m_clrHighlight, canvas.Pixel(13, 17));

    canvas.Fill(kSentinel);
    m_vm.OnDrawComboBorder(&canvas.DC(), rect, FALSE, FALSE, FALSE, nullptr);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));
    m_vm.OnDrawComboBorder(&canvas.DC(), rect, FALSE, TRUE, FALSE, nullptr);
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(1, 1, 13, 17), m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    m_vm.OnDrawComboBorder(&canvas.DC(), rect, TRUE, FALSE, FALSE, nullptr);
    EXPECT_TRUE(
        look_test::IsFrame(canvas, CRect(1, 1, 13, 17), g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnShadow));
}

namespace {

// Stand-ins for combo buttons as the toolbars table knows them: one marked
// as a control's drop button, one a toolbar combo's own.
int s_nControlStandIn;
int s_nToolbarCombo;
CZaraToolbarComboBoxButton* ControlStandIn()
{
    return reinterpret_cast<CZaraToolbarComboBoxButton*>(&s_nControlStandIn);
}
CZaraToolbarComboBoxButton* ToolbarCombo()
{
    return reinterpret_cast<CZaraToolbarComboBoxButton*>(&s_nToolbarCombo);
}

}  // namespace

// The drop button of a control (the stand-in a combo box or drop-down edit
// passes, with its mark) is framed all round when hot or open; a toolbar
// combo's gets a line down its left side only, also where its combo window
// sits in a dialog.
TEST_F(LookXPBars, AControlsDropButtonIsFramedAllRound)
{
    // The fixture registers its own toolbars table again on teardown.
    zara::LookToolbarsTable toolbars = zara::LookToolbars();
    toolbars.pfnIsComboButtonFlat = [](CZaraToolbarComboBoxButton* p) -> BOOL { return p == ControlStandIn(); };
    toolbars.pfnIsComboButtonInDialog = [](CZaraToolbarComboBoxButton*) -> BOOL { return TRUE; };
    zara::SetLookToolbarsTable(&toolbars);
    struct Case {
        const char* pszName;
        CZaraToolbarComboBoxButton* pButton;
        BOOL bDropped;
        BOOL bFramed;
    };
    const Case cases[] = {
        {"control's, open", ControlStandIn(), TRUE, TRUE},
        {"control's, hot", ControlStandIn(), FALSE, TRUE},
        {"toolbar combo's, open", ToolbarCombo(), TRUE, FALSE},
        {"toolbar combo's, hot", ToolbarCombo(), FALSE, FALSE},
    };
    const CRect rect(0, 0, 14, 18);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas canvas(14, 18, kSentinel);
        m_vm.OnDrawComboDropButton(&canvas.DC(), rect, FALSE, c.bDropped, !c.bDropped, c.pButton);
        const COLORREF clrFill = c.bDropped ? m_vm.m_clrHighlightDn : m_vm.m_clrHighlight;
        EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 0, 1, 18), m_vm.m_clrMenuItemBorder));
        if (c.bFramed) {
            EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
        } else {
            EXPECT_TRUE(look_test::AllColor(canvas, CRect(13, 0, 14, 18), clrFill));
            EXPECT_TRUE(look_test::AllColor(canvas, CRect(1, 0, 14, 1), clrFill));
        }
        EXPECT_EQ(clrFill, canvas.Pixel(2, 2));
    }
}

// Every drawing of bars, menus and buttons that paints solid fills or
// frames with GDI gives the DC its background colour back.
TEST_F(LookXPBars, DrawingPutsTheBackgroundColourBack)
{
    zara::LookToolbarsTable toolbars = zara::LookToolbars();
    toolbars.pfnIsComboButtonFlat = [](CZaraToolbarComboBoxButton* p) -> BOOL { return p == ControlStandIn(); };
    zara::SetLookToolbarsTable(&toolbars);
    StandInWnd glassBar;
    glassBar.SetOnGlass(TRUE);
    TestBar bar;
    bar.pWnd = &glassBar;
    TestButton button;
    TestButton item("CZaraToolbarMenuButton");
    const CRect rect(0, 0, 30, 20);
    struct Case {
        const char* pszName;
        std::function<void(CDC*)> draw;
    };
    const Case cases[] = {
        {"bar on glass", [&](CDC* pDC) { m_vm.OnFillBarBackground(pDC, bar.Bar(), rect, rect, FALSE); }},
        {"menu label", [&](CDC* pDC) { m_vm.OnDrawMenuLabel(pDC, rect); }},
        {"selected list row", [&](CDC* pDC) { m_vm.OnDrawTabButtonsArea(pDC, rect, TRUE); }},
        {"quiet drop button", [&](CDC* pDC) { m_vm.OnDrawComboDropButton(pDC, rect, FALSE, FALSE, FALSE, nullptr); }},
        {"control's open drop button",
         [&](CDC* pDC) { m_vm.OnDrawComboDropButton(pDC, rect, FALSE, TRUE, FALSE, ControlStandIn()); }},
        {"open combo border", [&](CDC* pDC) { m_vm.OnDrawComboBorder(pDC, rect, FALSE, TRUE, FALSE, nullptr); }},
        {"hot edit border", [&](CDC* pDC) { m_vm.OnDrawEditBorder(pDC, rect, FALSE, TRUE, nullptr); }},
        {"hot MDI close button", [&](CDC* pDC) { m_vm.OnDrawMenuSystemButton(pDC, rect, SC_CLOSE, 0, TRUE); }},
        {"menu border", [&](CDC* pDC) { m_vm.OnDrawMenuBorder(pDC, nullptr, rect); }},
        {"active tear-off caption", [&](CDC* pDC) { m_vm.OnDrawTearOffCaption(pDC, rect, TRUE); }},
        {"menu resize bar", [&](CDC* pDC) { m_vm.OnDrawMenuResizeBar(pDC, rect, 0); }},
        {"highlighted menu item",
         [&](CDC* pDC) {
             COLORREF clrText = 0;
             m_vm.OnHighlightMenuItem(pDC, item.MenuButton(), rect, clrText);
         }},
        {"hot button border",
         [&](CDC* pDC) { m_vm.OnDrawButtonBorder(pDC, button.Button(), rect, CZaraVisualManager::BtnStateHighlighted); }},
    };
    const COLORREF clrBack = RGB(1, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas canvas(30, 20, kSentinel);
        canvas.DC().SetBkColor(clrBack);
        c.draw(&canvas.DC());
        EXPECT_EQ(clrBack, canvas.DC().GetBkColor());
    }
}

// The MDI system buttons: a hot close button is filled and framed; other
// commands draw nothing.
TEST_F(LookXPBars, MdiSystemButtons)
{
    const CRect rect(0, 0, 16, 16);
    DibCanvas canvas(16, 16, kSentinel);
    m_vm.OnDrawMenuSystemButton(&canvas.DC(), rect, SC_MAXIMIZE, 0, TRUE);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));
    m_vm.OnDrawMenuSystemButton(&canvas.DC(), rect, SC_CLOSE, 0, TRUE);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(m_vm.m_clrHighlight, canvas.Pixel(1, 1));
    canvas.Fill(kSentinel);
    m_vm.OnDrawMenuSystemButton(&canvas.DC(), rect, SC_CLOSE, TBBS_DISABLED, TRUE);
    EXPECT_EQ(0, look_test::CountColor(canvas, rect, m_vm.m_clrMenuItemBorder));
    EXPECT_NE(CRect(), look_test::BoundsNot(canvas, kSentinel));
}

// Glyphs are white only on a regular button that is neither checked nor
// indeterminate; a flat toolbar edit box is framed only while hot; a menu
// shadow leaves the part it is told to uncover as the screen showed it.
TEST_F(LookXPBars, GlyphColourEditBorderAndMenuShadow)
{
    TestButton plain;
    TestButton checked("CZaraToolbarButton", TBBS_CHECKED);
    EXPECT_TRUE(m_vm.IsButtonGlyphWhite(plain.Button(), CZaraVisualManager::BtnStateRegular));
    EXPECT_FALSE(m_vm.IsButtonGlyphWhite(plain.Button(), CZaraVisualManager::BtnStateHighlighted));
    EXPECT_FALSE(m_vm.IsButtonGlyphWhite(plain.Button(), CZaraVisualManager::BtnStatePressed));
    EXPECT_FALSE(m_vm.IsButtonGlyphWhite(checked.Button(), CZaraVisualManager::BtnStateRegular));

    const CRect rect(2, 2, 18, 18);
    DibCanvas idle(20, 20, kSentinel);
    m_vm.OnDrawEditBorder(&idle.DC(), rect, FALSE, FALSE, nullptr);
    EXPECT_EQ(CRect(), look_test::BoundsNot(idle, kSentinel));
    DibCanvas hot(20, 20, kSentinel);
    m_vm.OnDrawEditBorder(&hot.DC(), rect, FALSE, TRUE, nullptr);
    EXPECT_TRUE(look_test::IsFrame(hot, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(kSentinel, hot.Pixel(10, 10));

    // The shadow darkens the strips right of and below the menu; the
    // uncovered corner keeps the background.
    const COLORREF clrBack = RGB(200, 200, 200);
    DibCanvas whole(60, 60, clrBack);
    m_vm.OnDrawMenuShadow(&whole.DC(), CRect(10, 10, 40, 40), CRect(), 4, 100, 50, nullptr, nullptr, FALSE);
    DibCanvas cut(60, 60, clrBack);
    m_vm.OnDrawMenuShadow(&cut.DC(), CRect(10, 10, 40, 40), CRect(40, 30, 44, 44), 4, 100, 50, nullptr, nullptr,
                          FALSE);
    EXPECT_NE(clrBack, whole.Pixel(41, 25));
    EXPECT_EQ(whole.Pixel(41, 25), cut.Pixel(41, 25));
    EXPECT_NE(clrBack, whole.Pixel(41, 35));
    EXPECT_EQ(clrBack, cut.Pixel(41, 35));
    EXPECT_EQ(clrBack, cut.Pixel(5, 5));
}

namespace {

// A popup window at a place on the screen, and the links the toolbars
// table gives for the popup menu it stands for.
class PopupWindow {
public:
    explicit PopupWindow(const CRect& rectScreen)
    {
        m_wnd.Attach(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, rectScreen.left, rectScreen.top,
                                       rectScreen.Width(), rectScreen.Height(), nullptr, nullptr, nullptr, nullptr));
    }
    ~PopupWindow() { ::DestroyWindow(m_wnd.Detach()); }
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;
    CZaraPopupMenu* Menu() { return reinterpret_cast<CZaraPopupMenu*>(this); }

    CWnd m_wnd;
    zara::LookPopupMenu m_links;
};

zara::LookToolbarsTable PopupTable(const zara::LookToolbarsTable& base)
{
    zara::LookToolbarsTable table = base;
    table.pfnGetPopupMenu = [](CZaraPopupMenu* pMenu, zara::LookPopupMenu& menu) -> BOOL {
        PopupWindow* pPopup = reinterpret_cast<PopupWindow*>(pMenu);
        menu = pPopup->m_links;
        menu.pWnd = &pPopup->m_wnd;
        return TRUE;
    };
    table.pfnMenuButtonPopup = [](CZaraToolbarMenuButton* pButton) {
        return reinterpret_cast<TestButton*>(pButton)->m_pPopup;
    };
    return table;
}

}  // namespace

// A menu opened below a menu-bar button joins it along its top edge where
// the button sits; a wider button, customise mode or the switch off leave
// the frame whole. A sub-menu beside its parent joins it along its first
// item.
TEST_F(LookXPBars, MenuJointsToTheOpeningButtonAndTheParentMenu)
{
    const zara::LookToolbarsTable table = PopupTable(zara::LookToolbars());
    const zara::LookToolbarsTable* pSaved = &zara::LookToolbars();
    zara::SetLookToolbarsTable(&table);
    PopupWindow popup(CRect(100, 100, 200, 200));
    popup.m_links.pParentButton = reinterpret_cast<CZaraToolbarMenuButton*>(&popup);  // only tested for null
    popup.m_links.rectButton = CRect(110, 80, 150, 100);
    popup.m_links.nDropDirection = 1;
    const COLORREF clrJoint = look_test::BrushColor(m_vm.m_brMenuConnection);
    auto draw = [&](DibCanvas& canvas) { m_vm.OnDrawMenuBorder(&canvas.DC(), popup.Menu(), CRect(0, 0, 100, 100)); };

    DibCanvas joined(100, 100, kSentinel);
    draw(joined);
    EXPECT_EQ(m_vm.m_clrMenuBorder, joined.Pixel(5, 0));
    EXPECT_EQ(clrJoint, joined.Pixel(11, 0));
    EXPECT_EQ(clrJoint, joined.Pixel(48, 0));
    EXPECT_EQ(m_vm.m_clrMenuBorder, joined.Pixel(49, 0));
    EXPECT_EQ(m_vm.m_clrMenuBorder, joined.Pixel(60, 0));

    const struct {
        const char* name;
        std::function<void()> set, reset;
    } whole[] = {
        {"a wider button", [&] { popup.m_links.rectButton = CRect(90, 80, 210, 100); },
         [&] { popup.m_links.rectButton = CRect(110, 80, 150, 100); }},
        {"customise mode", [&] { TestSwitches::bCustomizeMode = TRUE; }, [&] { TestSwitches::bCustomizeMode = FALSE; }},
        {"switch off", [&] { m_vm.m_bConnectMenuToParent = FALSE; }, [&] { m_vm.m_bConnectMenuToParent = TRUE; }},
        {"the system menu", [&] { popup.m_links.bSystemMenuButton = TRUE; },
         [&] { popup.m_links.bSystemMenuButton = FALSE; }},
    };
    for (const auto& w : whole) {
        SCOPED_TRACE(w.name);
        w.set();
        DibCanvas canvas(100, 100, kSentinel);
        draw(canvas);
        EXPECT_EQ(m_vm.m_clrMenuBorder, canvas.Pixel(20, 0));
        w.reset();
    }

    // A sub-menu whose parent lies to its right, tops level.
    PopupWindow parent(CRect(200, 100, 300, 200));
    popup.m_links = zara::LookPopupMenu();
    popup.m_links.pParentPopup = parent.Menu();
    popup.m_links.bParentSuspendsRecent = TRUE;
    popup.m_links.bButtonPlacesPopup = TRUE;
    popup.m_links.rectFirstItem = CRect(101, 101, 199, 121);
    DibCanvas sub(100, 100, kSentinel);
    draw(sub);
    EXPECT_EQ(look_test::BrushColor(m_vm.m_brBarBackground), sub.Pixel(99, 10));
    EXPECT_EQ(look_test::BrushColor(m_vm.m_brBarBackground), sub.Pixel(98, 20));
    EXPECT_EQ(m_vm.m_clrMenuBorder, sub.Pixel(99, 30));
    zara::SetLookToolbarsTable(pSaved);
}

// A dropped-down button grows four pixels toward its menu, one when the
// menu is narrower than the button.
TEST_F(LookXPBars, DroppedDownButtonReachesItsMenu)
{
    const zara::LookToolbarsTable table = PopupTable(zara::LookToolbars());
    const zara::LookToolbarsTable* pSaved = &zara::LookToolbars();
    zara::SetLookToolbarsTable(&table);
    PopupWindow wide(CRect(100, 100, 200, 200));
    PopupWindow narrow(CRect(100, 100, 130, 200));
    TestButton button("CZaraToolbarMenuButton");
    const struct {
        PopupWindow* pPopup;
        int nDirection;
        CRect rectExpected;
    } cases[] = {
        {&wide, 1, CRect(0, 0, 40, 24)},   {&wide, 2, CRect(0, -4, 40, 20)}, {&wide, 3, CRect(0, 0, 44, 20)},
        {&wide, 4, CRect(-4, 0, 40, 20)},  {&narrow, 1, CRect(0, 0, 40, 21)}, {nullptr, 1, CRect(0, 0, 40, 20)},
    };
    for (const auto& c : cases) {
        button.m_pPopup = c.pPopup != nullptr ? c.pPopup->Menu() : nullptr;
        if (c.pPopup != nullptr)
            c.pPopup->m_links.nDropDirection = c.nDirection;
        CRect rect(0, 0, 40, 20);
        m_vm.ExtendMenuButtonRect(button.MenuButton(), rect);
        EXPECT_EQ(c.rectExpected, rect) << c.nDirection;
    }
    zara::SetLookToolbarsTable(pSaved);
}

// A pressed dropped-down button takes the menu's border colour only once its
// menu is shown; until then it is framed as any pressed button.
TEST_F(LookXPBars, DroppedDownButtonTakesTheMenuBorderOnceTheMenuIsShown)
{
    const zara::LookToolbarsTable table = PopupTable(zara::LookToolbars());
    const zara::LookToolbarsTable* pSaved = &zara::LookToolbars();
    zara::SetLookToolbarsTable(&table);
    ASSERT_NE(m_vm.m_clrMenuBorder, m_vm.m_clrMenuItemBorder);
    PopupWindow popup(CRect(100, 100, 200, 200));
    popup.m_links.nDropDirection = 1;
    TestButton button("CZaraToolbarMenuButton");
    button.m_bDroppedDown = TRUE;
    button.m_pPopup = popup.Menu();
    for (BOOL bShown : {FALSE, TRUE}) {
        SCOPED_TRACE(bShown ? "shown" : "not shown yet");
        popup.m_links.bShown = bShown;
        DibCanvas canvas(60, 40, kSentinel);
        m_vm.OnDrawButtonBorder(&canvas.DC(), button.Button(), CRect(0, 0, 40, 20),
                                CZaraVisualManager::BtnStatePressed);
        EXPECT_EQ(bShown ? m_vm.m_clrMenuBorder : m_vm.m_clrMenuItemBorder, canvas.Pixel(0, 0));
    }
    zara::SetLookToolbarsTable(pSaved);
}

}  // namespace lookxp_bars_test_unit
