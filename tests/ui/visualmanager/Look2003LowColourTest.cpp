// The gradient look in high contrast with every theme it asks for open:
// its themed overrides draw as the flat or default look does, and the
// parts it draws in every mode have their colours and pens.

#include "BarsToolbarsTestSupport.h"
#include "CZaraVisualManagerXP.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "ScopedRestore.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookRibbonTable.h"

#include <functional>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2003_low_colour_test_unit {

namespace {

const COLORREF kBack = RGB(1, 254, 3);
// Whatever a theme draws, and the border colour it reports.
const COLORREF kThemeInk = RGB(230, 20, 200);
const HTHEME kTheme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x7E3E));

HRESULT WINAPI InkThemeBackground(HTHEME hTheme, HDC hdc, int, int, const RECT* pRect, const RECT*)
{
    if (hTheme != kTheme)
        return E_FAIL;
    HBRUSH hbr = ::CreateSolidBrush(kThemeInk);
    ::FillRect(hdc, pRect, hbr);
    ::DeleteObject(hbr);
    return S_OK;
}

HRESULT WINAPI InkThemeColor(HTHEME hTheme, int, int, int, COLORREF* pColor)
{
    if (hTheme != kTheme)
        return E_FAIL;
    *pColor = kThemeInk;
    return S_OK;
}

class Look2003LowColour : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        // The fixture puts both high-contrast flags back.
        g_globalData.m_bIsBlackHighContrast = TRUE;
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
        m_look.CloseThemeHandles();
        m_xp.CloseThemeHandles();
        m_xp.OnUpdateSystemColors();
        OpenThemes(kTheme);
        m_vm.m_pfCloseThemeData = nullptr;
        m_vm.m_pfDrawThemeBackground = &InkThemeBackground;
        m_vm.m_pfGetThemeColor = &InkThemeColor;
    }
    void TearDown() override
    {
        OpenThemes(nullptr);
        looks_test::LookTest::TearDown();
    }
    void OpenThemes(HTHEME hTheme)
    {
        m_vm.m_hThemeComboBox = m_vm.m_hThemeWindow = m_vm.m_hThemeStatusBar = m_vm.m_hThemeScrollBar = hTheme;
        m_vm.m_hThemeProgress = m_vm.m_hThemeHeader = m_vm.m_hThemeButton = m_vm.m_hThemeTree = hTheme;
    }

    look_test::DistinctColors m_colors;
    CSchemeLook m_vm;
    CZaraVisualManagerXP m_xp{TRUE};
};

}  // namespace

// The themed combo parts answer that they did not draw, as the flat look's.
TEST_F(Look2003LowColour, ComboFormsAnswerThatTheyDidNotDraw)
{
    ASSERT_TRUE(CZaraVisualManager2003::IsLowColor());
    DibCanvas canvas(20, 20, kBack);
    EXPECT_FALSE(m_vm.DrawComboDropButtonWinXP(&canvas.DC(), CRect(0, 0, 20, 20), FALSE, FALSE, TRUE));
    EXPECT_FALSE(m_vm.DrawComboBorderWinXP(&canvas.DC(), CRect(0, 0, 20, 20), FALSE, TRUE, FALSE));
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kBack));
}

// Without a DC the parts it hands to the default look answer that they drew
// nothing, as that look does.
TEST_F(Look2003LowColour, PartsWithoutADCDrawNothing)
{
    ASSERT_TRUE(CZaraVisualManager2003::IsLowColor());
    const CRect rect(2, 2, 38, 22);
    using Fill = std::function<BOOL(CZaraVisualManager&)>;
    const struct {
        const char* name;
        Fill fill;
    } cases[] = {
        {"tasks pane", [&](CZaraVisualManager& vm) { return vm.OnFillTasksPaneBackground(nullptr, rect); }},
        {"grid header", [&](CZaraVisualManager& vm) { return vm.OnFillGridHeaderBackground(nullptr, nullptr, rect); }},
        {"grid header item",
         [&](CZaraVisualManager& vm) { return vm.OnDrawGridHeaderItemBorder(nullptr, nullptr, rect, FALSE); }},
        {"grid row header",
         [&](CZaraVisualManager& vm) { return vm.OnFillGridRowHeaderBackground(nullptr, nullptr, rect); }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.fill(m_vm)) << c.name;
        EXPECT_FALSE(c.fill(m_look)) << c.name;
    }
    m_vm.OnFillGridSelectAllAreaBackground(nullptr, nullptr, rect, FALSE);
}

// Each themed override draws, pixel for pixel, what the look beneath it
// draws, and nothing of the theme.
TEST_F(Look2003LowColour, ThemedPartsDrawAsTheLookBeneath)
{
    ScopedValue<BOOL> win7(g_globalData.m_bIsWin7OrLater, TRUE);  // the header theme's sort arrow
    const CRect rect(2, 2, 38, 22);
    using Draw = std::function<void(CZaraVisualManager&, CDC*)>;
    const struct {
        const char* name;
        bool bFlatLook;  // the flat look has its own; else the default look's
        Draw draw;
    } cases[] = {
        {"status pane border", true,
         [&](CZaraVisualManager& vm, CDC* p) { vm.OnDrawStatusBarPaneBorder(p, nullptr, rect, 0, 0); }},
        {"status bar size box", false,
         [&](CZaraVisualManager& vm, CDC* p) { vm.OnDrawStatusBarSizeBox(p, nullptr, rect); }},
        {"status bar progress", false,
         [&](CZaraVisualManager& vm, CDC* p) {
             vm.OnDrawStatusBarProgress(p, nullptr, rect, 100, 40, RGB(0, 0, 200), (COLORREF)-1, RGB(0, 0, 0), FALSE);
         }},
        {"header sort arrow", false,
         [&](CZaraVisualManager& vm, CDC* p) {
             CRect r(10, 4, 30, 20);
             vm.OnDrawHeaderCtrlSortArrow(nullptr, p, r, TRUE);
         }},
        {"check box", false,
         [&](CZaraVisualManager& vm, CDC* p) { vm.OnDrawCheckBoxEx(p, CRect(4, 4, 17, 17), 1, FALSE, FALSE, TRUE); }},
        {"radio button", false,
         [&](CZaraVisualManager& vm, CDC* p) { vm.OnDrawRadioButton(p, CRect(4, 4, 17, 17), TRUE, FALSE, FALSE, TRUE); }},
        {"control border", false,
         [&](CZaraVisualManager& vm, CDC* p) { vm.OnDrawControlBorder(p, rect, nullptr, FALSE); }},
        {"expand box", false,
         [&](CZaraVisualManager& vm, CDC* p) { vm.OnDrawGridSelectionBorder(p, CRect(4, 4, 15, 15), FALSE, RGB(0, 0, 0)); }},
        {"filter bar cell", false,
         [&](CZaraVisualManager& vm, CDC* p) { vm.OnFillGridFilterBar(nullptr, p, rect); }},
        {"ribbon progress bar", false,
         [&](CZaraVisualManager& vm, CDC* p) {
             zara::ScopedProgressBarState state(FALSE, 0, 100, 40);
             vm.OnDrawRibbonProgressBar(p, nullptr, rect, CRect(2, 2, 16, 22), FALSE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas drawn(40, 24, kBack), expected(40, 24, kBack);
        c.draw(m_vm, &drawn.DC());
        c.draw(c.bFlatLook ? static_cast<CZaraVisualManager&>(m_xp) : m_look, &expected.DC());
        EXPECT_NE(CRect(), look_test::BoundsNot(expected, kBack));
        EXPECT_EQ(0, look_test::CountColor(drawn, CRect(0, 0, 40, 24), kThemeInk));
        EXPECT_EQ(0, look_test::CountDifferent(drawn, expected));
    }
}

// A popup window on the screen standing for a menu opened from a toolbar's
// customize button below it.
class CustomizeMenu {
public:
    CustomizeMenu()
    {
        m_wnd.Attach(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 100, 100, 100, 100, nullptr,
                                       nullptr, nullptr, nullptr));
        s_links = zara::LookPopupMenu();
        s_links.pWnd = &m_wnd;
        s_links.pParentButton = reinterpret_cast<CZaraToolbarMenuButton*>(this);  // only tested for null
        s_links.bCustomizeButton = TRUE;
        s_links.rectButton = CRect(110, 80, 150, 100);
        s_links.nDropDirection = 1;
    }
    ~CustomizeMenu() { ::DestroyWindow(m_wnd.Detach()); }
    CustomizeMenu(const CustomizeMenu&) = delete;
    CustomizeMenu& operator=(const CustomizeMenu&) = delete;
    CZaraPopupMenu* Menu() { return reinterpret_cast<CZaraPopupMenu*>(this); }

    static BOOL GetPopupMenu(CZaraPopupMenu*, zara::LookPopupMenu& menu)
    {
        menu = s_links;
        return TRUE;
    }

    static zara::LookPopupMenu s_links;
    CWnd m_wnd;
};

zara::LookPopupMenu CustomizeMenu::s_links;

// The flat look joins a menu to the button that opened it, the customize
// button's menu too; in low colour the gradient look has no cap that would
// keep that menu apart, so it is joined as well.
TEST_F(Look2003LowColour, CustomizeButtonMenuIsJoinedAsTheFlatLooksIs)
{
    ASSERT_TRUE(CZaraVisualManager2003::IsLowColor());
    zara::LookToolbarsTable table = zara::LookToolbars();
    table.pfnGetPopupMenu = &CustomizeMenu::GetPopupMenu;
    const zara::LookToolbarsTable* pSaved = &zara::LookToolbars();
    zara::SetLookToolbarsTable(&table);
    ScopedRestore restoreTable([pSaved] { zara::SetLookToolbarsTable(pSaved); });
    CustomizeMenu menu;
    ASSERT_NE(nullptr, menu.m_wnd.GetSafeHwnd());

    const CRect rect(0, 0, 100, 100);
    DibCanvas drawn(100, 100, kBack), expected(100, 100, kBack);
    m_vm.OnDrawMenuBorder(&drawn.DC(), menu.Menu(), rect);
    m_xp.OnDrawMenuBorder(&expected.DC(), menu.Menu(), rect);
    // The flat look opens the top edge where the button sits.
    const COLORREF clrJoint = look_test::BrushColor(m_xp.m_brMenuConnection);
    ASSERT_NE(m_xp.m_clrMenuBorder, clrJoint);
    EXPECT_EQ(clrJoint, expected.Pixel(20, 0));
    EXPECT_EQ(m_xp.m_clrMenuBorder, expected.Pixel(60, 0));
    EXPECT_EQ(0, look_test::CountDifferent(drawn, expected));
    EXPECT_TRUE(m_vm.m_bConnectMenuToParent);  // given back after the call
}

// A look made in high contrast still has what its every-mode parts draw
// with: the data bar's frame, the select-all sort corner and the ribbon
// separator's light line.
TEST_F(Look2003LowColour, EveryModePartsHaveTheirColours)
{
    ASSERT_TRUE(CZaraVisualManager2003::IsLowColor());
    CSchemeLook look;
    const COLORREF clrPressed = look.m_clrHighlightDn;
    ASSERT_NE((COLORREF)-1, clrPressed);

    DibCanvas bar(40, 24, kBack);
    look.OnDrawGridDataBarBorder(nullptr, &bar.DC(), CRect(2, 2, 38, 22));
    EXPECT_TRUE(look_test::IsFrame(bar, CRect(2, 2, 38, 22), clrPressed, clrPressed));
    EXPECT_TRUE(look_test::IsFrame(bar, CRect(3, 3, 37, 21), clrPressed, clrPressed));

    DibCanvas corner(40, 24, kBack);
    look.OnDrawGridSortArrow(nullptr, &corner.DC(), CRect(0, 0, 40, 24), FALSE, TRUE);
    EXPECT_EQ(clrPressed, corner.Pixel(36, 20));  // inside the triangle
    EXPECT_EQ(kBack, corner.Pixel(2, 2));         // outside it

    // The light line in the global bar highlight, whatever pen the DC held.
    DibCanvas separator(40, 24, kBack);
    CPen penOther(PS_SOLID, 1, RGB(9, 9, 9));
    CPen* pOld = separator.DC().SelectObject(&penOther);
    look.OnDrawRibbonSeparator(&separator.DC(), nullptr, CRect(10, 0, 20, 24));
    separator.DC().SelectObject(pOld);
    EXPECT_EQ(g_globalData.m_clrBarHilite, separator.Pixel(16, 12));
}

}  // namespace look2003_low_colour_test_unit
