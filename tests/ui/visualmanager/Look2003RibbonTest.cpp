// The gradient look's ribbon parts in the blue scheme: category and context
// tabs, slider colours, status-bar panes, progress bars, separators and
// panel captions, each override driven once into a DIB section through a
// ribbon table of the test's own.

#include "BarsToolbarsTestSupport.h"
#include "CZaraVisualManagerXP.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "ZaraColorMath.h"
#include "ZaraLookRibbonTable.h"

#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2003_ribbon_test_unit {

namespace {

const COLORREF kSentinel = RGB(1, 254, 3);

// What the test's ribbon answers for every element, tab and panel.
zara::LookRibbonElement s_element;
zara::LookRibbonTab s_tab;
zara::LookRibbonContextCaption s_caption;
zara::LookRibbonPanel s_panel;

zara::LookRibbonTable RibbonTable()
{
    zara::LookRibbonTable t;
    t.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
    t.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_element; };
    t.pfnGetTab = [](CZaraRibbonTab*, zara::LookRibbonTab& tab) { tab = s_tab; };
    t.pfnGetContextCaption = [](CZaraRibbonContextCaption*, zara::LookRibbonContextCaption& c) { c = s_caption; };
    t.pfnGetPanel = [](CZaraRibbonPanel*, zara::LookRibbonPanel& panel) { panel = s_panel; };
    return t;
}

class Look2003Ribbon : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        m_pSaved = &zara::LookRibbon();
        zara::SetLookRibbonTable(&m_table);
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    }
    void TearDown() override
    {
        zara::SetLookRibbonTable(m_pSaved);
        looks_test::LookTest::TearDown();
    }
    static void Reset()
    {
        s_element = zara::LookRibbonElement();
        s_element.rect = CRect(0, 0, 60, 30);
        s_tab = zara::LookRibbonTab();
        s_caption = zara::LookRibbonContextCaption();
        s_caption.rect = CRect(0, 0, 60, 30);
        s_panel = zara::LookRibbonPanel();
    }

    look_test::DistinctColors m_colors;
    CSchemeLook m_vm;
    zara::LookRibbonTable m_table = RibbonTable();
    int m_nDummy = 0;  // the element every pointer stands for
    CZaraRibbonTab* Tab() { return reinterpret_cast<CZaraRibbonTab*>(&m_nDummy); }
    CZaraRibbonContextCaption* Caption() { return reinterpret_cast<CZaraRibbonContextCaption*>(&m_nDummy); }

private:
    const zara::LookRibbonTable* m_pSaved = nullptr;
};

}  // namespace

TEST_F(Look2003Ribbon, EveryRibbonOverrideOnce)
{
    const CZaraGlobalData& g = g_globalData;
    const COLORREF clrContext = m_vm.GetRibbonContextCategoryColor(2);
    auto tab = [this](BOOL bActive, BOOL bPressed, BOOL bHighlighted, BOOL bMinimized, int nColor) {
        return [=](CDC* pDC) {
            s_element.bPressed = bPressed;
            s_element.bHighlighted = bHighlighted;
            s_tab.bBarMinimized = bMinimized;
            s_tab.nColor = nColor;
            EXPECT_EQ(g_globalData.m_clrBarText, m_vm.OnDrawRibbonCategoryTab(pDC, Tab(), bActive));
        };
    };
    const std::vector<look_test::PixelCase> cases = {
        // the shape: rounded top corners, outlined in the bar shadow, a gradient from a lighter top
        {"active tab", tab(TRUE, FALSE, FALSE, FALSE, 0),
         {{{1, 10}, g.m_clrBarShadow}, {{30, 3}, g.m_clrBarShadow},
          {{30, 28}, g.m_clrBarFace}, {{30, 4}, ScaleColorPercent(g.m_clrBarFace, 120)}, {{30, 1}, kSentinel},
          {{59, 10}, kSentinel}}},
        {"idle tab: nothing", tab(FALSE, FALSE, FALSE, FALSE, 0), {{{30, 15}, kSentinel}, {{1, 10}, kSentinel}}},
        // pressed and active: the hot top, with a second outline a pixel in
        {"pressed active tab", tab(TRUE, TRUE, FALSE, FALSE, 0),
         {{{30, 6}, m_vm.m_clrHotTop}, {{30, 4}, m_vm.m_clrHotBottom}, {{2, 10}, m_vm.m_clrHotBottom},
          {{30, 28}, g.m_clrBarFace},
          // the inner outline's foot turns in a row above the outer one's
          {{1, 29}, m_vm.m_clrHotBottom}, {{2, 29}, g.m_clrBarFace}, {{56, 29}, g.m_clrBarFace}}},
        // pressed, not active, no context colour: the hot gradient
        {"pressed tab", tab(FALSE, TRUE, FALSE, FALSE, 0),
         {{{30, 4}, m_vm.m_clrHotTop}, {{30, 28}, m_vm.m_clrHotBottom}}},
        {"pressed context tab", tab(FALSE, TRUE, FALSE, FALSE, 2),
         {{{30, 4}, ScaleColorPercent(clrContext, 120)}, {{30, 28}, clrContext}}},
        // the separator is a right edge, not a width from the caption's left
        {"context caption", [&](CDC* pDC) {
             s_caption.rect = CRect(10, 0, 50, 30);
             s_caption.nColor = 2;
             s_caption.nSeparator = 40;
             EXPECT_EQ(g.m_clrBarText, m_vm.OnDrawRibbonContextCategoryTab(pDC, Caption()));
         },
         {{{30, 0}, g.m_clrBarFace}, {{30, 29}, clrContext}, {{10, 0}, g.m_clrBarDkShadow},
          {{39, 0}, g.m_clrBarDkShadow}, {{40, 0}, g.m_clrBarFace}, {{49, 0}, g.m_clrBarFace}, {{5, 15}, kSentinel}}},
        {"context caption without a colour", [&](CDC* pDC) { m_vm.OnDrawRibbonContextCategoryTab(pDC, Caption()); },
         {{{30, 15}, kSentinel}}},
        {"separator", [&](CDC* pDC) { m_vm.OnDrawRibbonSeparator(pDC, nullptr, CRect(10, 0, 20, 30)); },
         {{{15, 0}, look_test::PenColor(m_vm.m_penSeparator)}, {{16, 15}, look_test::PenColor(m_vm.m_penSeparatorLight)}, {{16, 0}, kSentinel}, {{14, 15}, kSentinel}}},
        {"panel caption", [&](CDC* pDC) {
             EXPECT_EQ(g.m_clrBarText, m_vm.OnFillRibbonPanelCaption(pDC, nullptr, CRect(0, 0, 60, 30)));
         },
         {{{30, 15}, m_vm.m_clrDockGradientStart}}},
        // the hot panel is lightened; an open collapsed popup is not a hot panel
        {"highlighted panel caption", [&](CDC* pDC) {
             s_panel.bSecondState = TRUE;
             m_vm.OnFillRibbonPanelCaption(pDC, reinterpret_cast<CZaraRibbonPanel*>(&m_nDummy), CRect(0, 0, 60, 30));
         },
         {{{30, 15}, ScaleColorPercent(m_vm.m_clrDockGradientStart, 108)}}},
        {"dropped collapsed panel caption", [&](CDC* pDC) {
             s_panel.bHighlight = TRUE;
             m_vm.OnFillRibbonPanelCaption(pDC, reinterpret_cast<CZaraRibbonPanel*>(&m_nDummy), CRect(0, 0, 60, 30));
         },
         {{{30, 15}, m_vm.m_clrDockGradientStart}}},
    };
    look_test::CheckPixelCases(cases, CSize(60, 30), kSentinel, 10, &Reset);  // gradients

    COLORREF clrLine = 0, clrFill = 0;
    m_vm.GetRibbonSliderColors(nullptr, FALSE, TRUE, FALSE, clrLine, clrFill);
    EXPECT_EQ(g.m_clrBarDkShadow, clrLine);
    EXPECT_EQ(m_vm.m_clrPressedTop, clrFill);
    m_vm.GetRibbonSliderColors(nullptr, TRUE, FALSE, FALSE, clrLine, clrFill);
    EXPECT_EQ(m_vm.m_clrPressedBottom, clrFill);
    m_vm.GetRibbonSliderColors(nullptr, FALSE, FALSE, FALSE, clrLine, clrFill);
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), clrLine);
    EXPECT_EQ(g.m_clrBarFace, clrFill);
}

// Without the progress theme progress bars are the default look's, pixel
// for pixel; a pressed status pane takes the highlight framed in the item
// border, through the status theme's path or the flat look's.
TEST_F(Look2003Ribbon, StatusPanesAndProgressBars)
{
    Reset();
    s_element.bPressed = TRUE;
    auto* pPane = reinterpret_cast<CZaraRibbonStatusBarPane*>(&m_nDummy);
    DibCanvas unthemed(60, 30, kSentinel);
    EXPECT_EQ((COLORREF)-1, m_vm.OnDrawRibbonStatusBarPaneBorder(&unthemed.DC(), nullptr, pPane));
    EXPECT_TRUE(look_test::IsFrame(unthemed, CRect(1, 1, 59, 29), m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    DibCanvas mine(60, 30, kSentinel), plain(60, 30, kSentinel);
    m_vm.OnDrawRibbonProgressBar(&mine.DC(), nullptr, CRect(5, 5, 55, 25), CRect(5, 5, 30, 25), FALSE);
    m_look.OnDrawRibbonProgressBar(&plain.DC(), nullptr, CRect(5, 5, 55, 25), CRect(5, 5, 30, 25), FALSE);
    EXPECT_NE(CRect(), look_test::BoundsNot(plain, kSentinel));
    EXPECT_EQ(0, look_test::CountDifferent(mine, plain));

    m_vm.m_hThemeStatusBar = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x5A7));  // only tested for null
    m_vm.m_pfCloseThemeData = nullptr;
    DibCanvas themed(60, 30, kSentinel);
    EXPECT_EQ((COLORREF)-1, m_vm.OnDrawRibbonStatusBarPaneBorder(&themed.DC(), nullptr, pPane));
    EXPECT_TRUE(look_test::IsFrame(themed, CRect(1, 1, 59, 29), m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(kSentinel, themed.Pixel(0, 15));
    s_element.bPressed = FALSE;
    DibCanvas idle(60, 30, kSentinel);
    m_vm.OnDrawRibbonStatusBarPaneBorder(&idle.DC(), nullptr, pPane);
    EXPECT_EQ(CRect(), look_test::BoundsNot(idle, kSentinel));
    m_vm.m_hThemeStatusBar = nullptr;
}

// A buttons group whose first member asks for a frame gets a rounded
// outline in the toolbar's dark colour one pixel inside its rectangle,
// not filled; any other group, and the default look, draw nothing.
TEST_F(Look2003Ribbon, AFramedButtonsGroupIsOutlinedOnePixelInside)
{
    static BOOL s_bFramed = FALSE;
    m_table.pfnGroupFramed = [](CZaraRibbonButtonsGroup*) { return s_bFramed; };
    auto* pGroup = reinterpret_cast<CZaraRibbonButtonsGroup*>(&m_nDummy);
    const CRect rect(0, 0, 40, 20);
    for (BOOL bFramed : {TRUE, FALSE}) {
        SCOPED_TRACE(bFramed);
        s_bFramed = bFramed;
        DibCanvas canvas(40, 20, kSentinel);
        EXPECT_EQ((COLORREF)-1, m_vm.GetRibbonButtonsGroupSeparatorColor(&canvas.DC(), pGroup, rect));
        if (!bFramed) {
            EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));
            continue;
        }
        EXPECT_EQ(CRect(1, 1, 39, 19), look_test::BoundsNot(canvas, kSentinel));
        for (const CPoint& pt : {CPoint(1, 10), CPoint(38, 10), CPoint(20, 1), CPoint(20, 18)})
            EXPECT_EQ(m_vm.m_clrToolbarDark, canvas.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
        EXPECT_EQ(kSentinel, canvas.Pixel(20, 10));
    }
    s_bFramed = TRUE;
    DibCanvas plain(40, 20, kSentinel);
    m_look.GetRibbonButtonsGroupSeparatorColor(&plain.DC(), pGroup, rect);
    EXPECT_EQ(CRect(), look_test::BoundsNot(plain, kSentinel));
    m_table.pfnGroupFramed = nullptr;
}

// Low colour builds none of the toolbar colours: a framed buttons group is
// the XP look's.
TEST_F(Look2003Ribbon, LowColourButtonsGroupIsTheXPLooks)
{
    static BOOL s_bFramed = TRUE;
    m_table.pfnGroupFramed = [](CZaraRibbonButtonsGroup*) { return s_bFramed; };
    g_globalData.m_nBitsPerPixel = 8;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    CZaraVisualManagerXP xp(TRUE);
    xp.OnUpdateSystemColors();
    auto* pGroup = reinterpret_cast<CZaraRibbonButtonsGroup*>(&m_nDummy);
    DibCanvas mine(40, 20, kSentinel), plain(40, 20, kSentinel);
    EXPECT_EQ(xp.GetRibbonButtonsGroupSeparatorColor(&plain.DC(), pGroup, CRect(0, 0, 40, 20)),
              m_vm.GetRibbonButtonsGroupSeparatorColor(&mine.DC(), pGroup, CRect(0, 0, 40, 20)));
    EXPECT_EQ(0, look_test::CountDifferent(mine, plain));
    m_table.pfnGroupFramed = nullptr;
    g_globalData.m_nBitsPerPixel = 32;
}

// A themed progress bar is drawn with the orientation, range and position
// of the bar it stands for.
class ProgressRecordingLook : public CSchemeLook {
public:
    BOOL DrawProgressBar(CDC*, CRect, CRect, BOOL, BOOL bVertical, int nPos, int nMin, int nMax) override
    {
        m_bVertical = bVertical;
        m_nPos = nPos;
        m_nMin = nMin;
        m_nMax = nMax;
        return TRUE;
    }
    BOOL m_bVertical = FALSE;
    int m_nPos = -1, m_nMin = -1, m_nMax = -1;
};

TEST_F(Look2003Ribbon, AThemedProgressBarGetsItsOwnOrientationRangeAndPosition)
{
    const struct {
        BOOL bVertical;
        int nMin, nMax, nPos;
    } cases[] = {{TRUE, 10, 90, 40}, {FALSE, -5, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bVertical ? "vertical" : "horizontal");
        ProgressRecordingLook look;
        zara::ScopedProgressBarState state(c.bVertical, c.nMin, c.nMax, c.nPos);
        DibCanvas canvas(60, 30, kSentinel);
        look.OnDrawRibbonProgressBar(&canvas.DC(), nullptr, CRect(5, 5, 25, 25), CRect(5, 15, 25, 25), FALSE);
        EXPECT_EQ(c.bVertical, look.m_bVertical);
        EXPECT_EQ(c.nPos, look.m_nPos);
        EXPECT_EQ(c.nMin, look.m_nMin);
        EXPECT_EQ(c.nMax, look.m_nMax);
    }
}

}  // namespace look2003_ribbon_test_unit
