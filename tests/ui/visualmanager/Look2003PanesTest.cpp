// The gradient look's outlook bar, captions, status panes, tasks pane,
// alert windows, smart-docking colours and two-state items, drawn into DIB
// sections in the blue scheme and in low colour.

#include "BarsToolbarsTestSupport.h"
#include "CZaraVisualManagerXP.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookTabsTable.h"
#include "afxres.h"

#include <functional>

namespace {

bool Near(COLORREF a, COLORREF b)
{
    return DibCanvas::Near(a, b, 6);
}

class Look2003Panes : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        looks_test::PrepareGlyphs();
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    }
    void LowColour()
    {
        g_globalData.m_nBitsPerPixel = 8;
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    }

    look_test::DistinctColors m_colors;
    CSchemeLook m_vm;
};

}  // namespace

// Page buttons run their gradients top to bottom by state, the pressed one
// upside down; the text is the system button text.
TEST_F(Look2003Panes, OutlookPageButtonsByState)
{
    const CRect rect(0, 0, 20, 40);
    DibCanvas canvas(20, 40, kSentinel);
    const struct {
        BOOL bHighlighted, bPressed;
        COLORREF clrTop, clrBottom;
    } cases[] = {
        {TRUE, TRUE, m_vm.m_clrPressedTop, m_vm.m_clrPressedBottom},
        {FALSE, TRUE, m_vm.m_clrPressedBottom, m_vm.m_clrPressedTop},
        {TRUE, FALSE, m_vm.m_clrHotTop, m_vm.m_clrHotBottom},
        {FALSE, FALSE, m_vm.m_clrDockGradientEnd, m_vm.m_clrDockGradientStart},
    };
    for (const auto& c : cases) {
        COLORREF clrText = 0;
        m_vm.OnFillOutlookPageButton(&canvas.DC(), rect, c.bHighlighted, c.bPressed, clrText);
        EXPECT_TRUE(Near(c.clrTop, canvas.Pixel(10, 0)));
        EXPECT_TRUE(Near(c.clrBottom, canvas.Pixel(10, 39)));
        EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), clrText);
    }
}

// A docking caption is the hot gradient when active, the toolbar gradient
// when not, with the bar text colour either way.
TEST_F(Look2003Panes, DockingCaptionsAreGradients)
{
    const CRect rect(0, 0, 40, 20);
    DibCanvas canvas(40, 20, kSentinel);
    EXPECT_EQ(g_globalData.m_clrBarText, m_vm.OnFillBarCaption(&canvas.DC(), nullptr, TRUE, rect, CRect()));
    EXPECT_TRUE(Near(m_vm.m_clrHotTop, canvas.Pixel(20, 0)));
    EXPECT_TRUE(Near(m_vm.m_clrHotBottom, canvas.Pixel(20, 19)));
    m_vm.OnFillBarCaption(&canvas.DC(), nullptr, FALSE, rect, CRect());
    EXPECT_TRUE(Near(m_vm.m_clrToolbarLight, canvas.Pixel(20, 0)));
    EXPECT_TRUE(Near(m_vm.m_clrToolbarDark, canvas.Pixel(20, 19)));
}

// The tasks pane: its background and group interiors are gradients; a
// group's area is outlined in the group border colour.
TEST_F(Look2003Panes, TasksPaneFills)
{
    const CRect rect(0, 0, 30, 40);
    DibCanvas canvas(30, 40, kSentinel);
    EXPECT_TRUE(m_vm.OnFillTasksPaneBackground(&canvas.DC(), rect));
    EXPECT_TRUE(Near(m_vm.m_clrTaskPaneTop, canvas.Pixel(15, 0)));
    EXPECT_TRUE(Near(m_vm.m_clrTaskPaneBottom, canvas.Pixel(15, 39)));
    m_vm.OnFillTasksGroupInterior(&canvas.DC(), rect, TRUE);
    EXPECT_TRUE(Near(m_vm.m_clrSpecialTaskCaptionRight, canvas.Pixel(15, 0)));
    EXPECT_TRUE(Near(m_vm.m_clrSpecialTaskCaptionLeft, canvas.Pixel(15, 39)));

    canvas.Fill(kSentinel);
    m_vm.OnDrawTasksGroupAreaBorder(&canvas.DC(), rect, FALSE, FALSE);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrTaskGroupBorder, m_vm.m_clrTaskGroupBorder));
    EXPECT_EQ(kSentinel, canvas.Pixel(15, 20));
}

// Alert windows: the dock gradient inside a frame of the highlight border,
// also in low colour; buttons in the scheme's pressed and hot colours.
TEST_F(Look2003Panes, AlertWindows)
{
    const CRect rect(0, 0, 30, 40);
    DibCanvas canvas(30, 40, kSentinel);
    EXPECT_TRUE(m_vm.OnFillPopupWindowBackground(&canvas.DC(), rect));
    EXPECT_TRUE(Near(m_vm.m_clrDockGradientEnd, canvas.Pixel(15, 0)));
    EXPECT_TRUE(Near(m_vm.m_clrDockGradientStart, canvas.Pixel(15, 39)));
    m_vm.OnDrawPopupWindowBorder(&canvas.DC(), rect);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(m_vm.m_clrMenuItemBorder, m_vm.GetPopupWindowBorderColor());
    EXPECT_EQ(g_globalData.m_clrBarText, m_vm.GetPopupWindowCaptionTextColor(nullptr, TRUE));

    LowColour();
    canvas.Fill(kSentinel);
    m_vm.OnDrawPopupWindowBorder(&canvas.DC(), rect);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
}

// Marker colours outside and in low colour; the highlight by the scheme.
TEST_F(Look2003Panes, SmartDockingColours)
{
    COLORREF clrBack = 0, clrBorder = 0;
    m_vm.GetSmartDockingMarkerColors(clrBack, clrBorder);
    EXPECT_EQ(RGB(228, 228, 228), clrBack);
    EXPECT_EQ(RGB(181, 181, 181), clrBorder);
    const struct {
        CZaraWinXPThemeManager::StandardWindowsTheme scheme;
        COLORREF clr;
    } cases[] = {
        {CZaraWinXPThemeManager::ThemeNormalColor, RGB(61, 123, 241)},
        {CZaraWinXPThemeManager::ThemeHomestead, RGB(190, 146, 109)},
        {CZaraWinXPThemeManager::ThemeMetallic, RGB(134, 130, 169)},
    };
    for (const auto& c : cases) {
        m_vm.Rebuild(c.scheme);
        EXPECT_EQ(c.clr, m_vm.GetSmartDockingHighlightColor());
    }
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    EXPECT_EQ(m_look.GetSmartDockingHighlightColor(), m_vm.GetSmartDockingHighlightColor());

    LowColour();
    m_vm.GetSmartDockingMarkerColors(clrBack, clrBorder);
    EXPECT_EQ(g_globalData.m_clrBarFace, clrBack);
    EXPECT_EQ(g_globalData.m_clrBarShadow, clrBorder);
}

// Two-state items: filled and framed only while highlighted or checked,
// and always reported drawn.
TEST_F(Look2003Panes, TwoStateItems)
{
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);  // solid highlight fills
    const CRect rect(0, 0, 20, 16);
    DibCanvas canvas(20, 16, kSentinel);
    ZaraLookItemState item;
    EXPECT_TRUE(m_vm.OnFillHighlightedItem(&canvas.DC(), rect, &item));
    EXPECT_TRUE(m_vm.OnDrawHighlightedItemBorder(&canvas.DC(), rect, &item));
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));

    item.bChecked = TRUE;
    m_vm.OnFillHighlightedItem(&canvas.DC(), rect, &item);
    EXPECT_EQ(m_vm.m_clrHighlightChecked, canvas.Pixel(10, 8));
    m_vm.OnDrawHighlightedItemBorder(&canvas.DC(), rect, &item);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
}

// Without the status theme the pane keeps the flat look's border; scroll
// buttons of the tasks pane are filled with the menu highlight when hot.
TEST_F(Look2003Panes, StatusPanesAndScrollButtons)
{
    DibCanvas canvas(30, 16, kSentinel);
    m_vm.OnDrawStatusBarPaneBorder(&canvas.DC(), nullptr, CRect(2, 2, 28, 14), 0, 0);
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(2, 2, 28, 14), m_vm.m_clrPaneBorder, m_vm.m_clrPaneBorder));

    canvas.Fill(kSentinel);
    m_vm.OnDrawScrollButtons(&canvas.DC(), CRect(0, 4, 30, 16), 2, MenuGlyphSet::IdArrowDown, TRUE);
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(0, 4, 30, 16), m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(m_vm.m_clrMenuItemHighlight, canvas.Pixel(2, 6));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(2, 2));
    EXPECT_EQ(kSentinel, canvas.Pixel(2, 1));
}

namespace {

// A tab window as its table reports it: a style, a side and one tab colour.
struct TabWindow {
    static int nStyle;
    static int nLocation;
    static COLORREF clrTab;
    static zara::LookTabsTable Table()
    {
        zara::LookTabsTable table;
        table.pfnStyle = [](const CZaraBaseTabWnd*) { return nStyle; };
        table.pfnLocation = [](const CZaraBaseTabWnd*) { return nLocation; };
        table.pfnTab = [](const CZaraBaseTabWnd*, int, zara::LookTab& tab) {
            tab.clrBack = clrTab;
            return TRUE;
        };
        return table;
    }
};
int TabWindow::nStyle = 0;
int TabWindow::nLocation = 0;
COLORREF TabWindow::clrTab = (COLORREF)-1;

class ScopedTabs {
public:
    explicit ScopedTabs(const zara::LookTabsTable& table) : m_pSaved(&zara::LookTabs())
    {
        zara::SetLookTabsTable(&table);
    }
    ~ScopedTabs() { zara::SetLookTabsTable(m_pSaved); }

private:
    const zara::LookTabsTable* m_pSaved;
};

}  // namespace

// The tab area is the toolbar gradient, dark away from the pages; divider
// and underline styles are the bar face.
TEST_F(Look2003Panes, TabAreaGradientAwayFromThePages)
{
    const zara::LookTabsTable table = TabWindow::Table();
    ScopedTabs scoped(table);
    const CZaraBaseTabWnd* pTabWnd = reinterpret_cast<const CZaraBaseTabWnd*>(&table);  // only passed through
    const CRect rect(0, 0, 40, 30);
    DibCanvas canvas(40, 30, kSentinel);
    TabWindow::nStyle = 0;
    TabWindow::nLocation = 1;
    m_vm.OnEraseTabsArea(&canvas.DC(), rect, pTabWnd);
    EXPECT_TRUE(Near(m_vm.m_clrToolbarDark, canvas.Pixel(20, 0)));
    EXPECT_TRUE(Near(m_vm.m_clrToolbarLight, canvas.Pixel(20, 29)));
    TabWindow::nLocation = 0;
    m_vm.OnEraseTabsArea(&canvas.DC(), rect, pTabWnd);
    EXPECT_TRUE(Near(m_vm.m_clrToolbarLight, canvas.Pixel(20, 0)));
    EXPECT_TRUE(Near(m_vm.m_clrToolbarDark, canvas.Pixel(20, 29)));
    TabWindow::nStyle = 10;
    m_vm.OnEraseTabsArea(&canvas.DC(), rect, pTabWnd);
    EXPECT_TRUE(look_test::AllColor(canvas, rect, g_globalData.m_clrBarFace));
    TabWindow::nStyle = 0;
}

// Tab fills: an inactive plain tab without a colour is left alone; a
// coloured one is filled flat at 110 % without gradient tabs.
TEST_F(Look2003Panes, TabFills)
{
    const zara::LookTabsTable table = TabWindow::Table();
    ScopedTabs scoped(table);
    const CZaraBaseTabWnd* pTabWnd = reinterpret_cast<const CZaraBaseTabWnd*>(&table);
    const CRect rect(0, 0, 20, 16);
    DibCanvas canvas(20, 16, kSentinel);
    TabWindow::nStyle = 0;
    TabWindow::clrTab = (COLORREF)-1;
    m_vm.m_bFillTabsAlways = FALSE;
    m_vm.OnFillTab(&canvas.DC(), rect, nullptr, 0, FALSE, pTabWnd);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));

    TabWindow::clrTab = RGB(100, 150, 200);
    m_vm.m_bGradientTabs = FALSE;
    m_vm.OnFillTab(&canvas.DC(), rect, nullptr, 0, FALSE, pTabWnd);
    EXPECT_TRUE(look_test::AllColor(canvas, rect, ScaleColorPercent(RGB(100, 150, 200), 110)));
    TabWindow::clrTab = (COLORREF)-1;
}

namespace {

// A dialogs table whose alert-window buttons are pushed and hot.
class ScopedPressedPopupButtons {
public:
    ScopedPressedPopupButtons() : m_pSaved(&zara::LookDialogs())
    {
        m_table = zara::LookDialogs();
        m_table.pfnIsPopupButtonPushed = [](CZaraPopupWndButton*) { return TRUE; };
        m_table.pfnIsPopupButtonHot = [](CZaraPopupWndButton*) { return TRUE; };
        zara::SetLookDialogsTable(&m_table);
    }
    ~ScopedPressedPopupButtons() { zara::SetLookDialogsTable(m_pSaved); }
    ScopedPressedPopupButtons(const ScopedPressedPopupButtons&) = delete;
    ScopedPressedPopupButtons& operator=(const ScopedPressedPopupButtons&) = delete;

private:
    zara::LookDialogsTable m_table;
    const zara::LookDialogsTable* m_pSaved;
};

}  // namespace

// Low colour builds none of the gradient colours: the tab buttons' frame
// and the alert window's pressed button are the XP look's, the active
// caption gradient the default look's.
TEST_F(Look2003Panes, LowColourButtonsAndCaptionGradientFallBack)
{
    zara::LookTabsTable table = TabWindow::Table();
    table.pfnTabButtonState = [](CWnd*, BOOL& bPushed, BOOL& bHighlighted) -> BOOL {
        bPushed = bHighlighted = TRUE;
        return TRUE;
    };
    ScopedTabs scopedTabs(table);
    ScopedPressedPopupButtons scopedButtons;
    TabWindow::nStyle = 0;
    LowColour();
    CZaraVisualManagerXP xp(TRUE);
    xp.OnUpdateSystemColors();
    CWnd* pButton = reinterpret_cast<CWnd*>(&table);  // only handed to the table
    auto* pTabWnd = reinterpret_cast<CZaraBaseTabWnd*>(&table);
    auto* pPopupButton = reinterpret_cast<CZaraPopupWndButton*>(&table);

    const struct {
        const char* pszName;
        std::function<void(CZaraVisualManagerXP&, CDC*)> draw;
    } parts[] = {
        {"tab button border",
         [&](CZaraVisualManagerXP& vm, CDC* pDC) {
             CRect rect(2, 2, 28, 18);
             vm.OnDrawTabsButtonBorder(pDC, rect, pButton, 0, pTabWnd);
         }},
        {"pressed alert button",
         [&](CZaraVisualManagerXP& vm, CDC* pDC) { vm.OnErasePopupWindowButton(pDC, CRect(2, 2, 28, 18), pPopupButton); }},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.pszName);
        DibCanvas mine(30, 20, kSentinel), plain(30, 20, kSentinel);
        part.draw(m_vm, &mine.DC());
        part.draw(xp, &plain.DC());
        EXPECT_EQ(0, look_test::CountDifferent(mine, plain));
    }
    for (BOOL bActive : {TRUE, FALSE})
        EXPECT_EQ(m_look.GetActiveCaptionGradientColor(bActive), m_vm.GetActiveCaptionGradientColor(bActive));
}
