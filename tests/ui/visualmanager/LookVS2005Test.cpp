// The Visual Studio 2005 look: the auto-hide button outline for each edge,
// shortened toolbar separators, docking captions and the fills of open
// menu buttons, in a known colour scheme.

#include "BarsToolbarsTestSupport.h"
#include "CZaraVisualManagerVS2005.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "ZaraColorMath.h"
#include "afxres.h"

#include <memory>
#include <vector>

using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestButton;

namespace {

using CSchemeLookVS2005 = CSchemeLookOf<CZaraVisualManagerVS2005>;

std::vector<CPoint> Outline(CZaraVisualManagerVS2005& vm, const CRect& rect, DWORD dwAlignment)
{
    LPPOINT lpPoints = nullptr;
    const int n = vm.CreateAutoHideButtonOutline(rect, dwAlignment, lpPoints);
    std::unique_ptr<POINT[]> owned(lpPoints);
    std::vector<CPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back(CPoint(lpPoints[i]));
    return points;
}

class LookVS2005 : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        looks_test::PrepareGlyphs();
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    }

    look_test::DistinctColors m_colors;
    CSchemeLookVS2005 m_vm;
};

}  // namespace

// The plain outline: built for a button under the bar, mirrored for one at
// the bottom edge, transposed for one at the left edge.
TEST_F(LookVS2005, PlainAutoHideOutlinePerEdge)
{
    const std::vector<CPoint> top = {{0, 0}, {0, 17}, {2, 19}, {97, 19}, {99, 17}, {99, 0}};
    EXPECT_EQ(top, Outline(m_vm, CRect(0, 0, 100, 20), CBRS_ALIGN_TOP));
    const std::vector<CPoint> bottom = {{0, 20}, {0, 2}, {2, 0}, {97, 0}, {99, 2}, {99, 20}};
    EXPECT_EQ(bottom, Outline(m_vm, CRect(0, 0, 100, 20), CBRS_ALIGN_BOTTOM));
    const std::vector<CPoint> left = {{0, 0}, {17, 0}, {19, 2}, {19, 97}, {17, 99}, {0, 99}};
    EXPECT_EQ(left, Outline(m_vm, CRect(0, 0, 20, 100), CBRS_ALIGN_LEFT));
    const std::vector<CPoint> right = {{20, 0}, {2, 0}, {0, 2}, {0, 97}, {2, 99}, {20, 99}};
    EXPECT_EQ(right, Outline(m_vm, CRect(0, 0, 20, 100), CBRS_ALIGN_RIGHT));
}

// The rounded outline runs down the left side and back up the right, from
// the top corners, and stays inside the button.
TEST_F(LookVS2005, RoundedAutoHideOutlineStaysInside)
{
    CZaraVisualManagerVS2005::m_bRoundedAutoHideButtons = TRUE;
    const std::vector<CPoint> points = Outline(m_vm, CRect(0, 0, 60, 20), CBRS_ALIGN_TOP);
    CZaraVisualManagerVS2005::m_bRoundedAutoHideButtons = FALSE;
    ASSERT_GT(points.size(), 6u);
    EXPECT_EQ(CPoint(0, 0), points.front());
    EXPECT_EQ(CPoint(60, 0), points.back());
    for (const CPoint& pt : points) {
        EXPECT_GE(pt.x, 0);
        EXPECT_LE(pt.x, 60);
        EXPECT_GE(pt.y, 0);
        EXPECT_LE(pt.y, 19);
    }
    EXPECT_FALSE(m_vm.IsAutoHideButtonFlat());
}

// A toolbar separator 30 pixels long is drawn 18 pixels long, 6 in.
TEST_F(LookVS2005, ToolbarSeparatorsLoseAFifthAtEachEnd)
{
    StandInWnd toolbar("CZaraToolBar");
    TestBar bar;
    bar.pWnd = &toolbar;
    DibCanvas canvas(10, 30, kSentinel);
    m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 0, 10, 30), TRUE);
    EXPECT_EQ(CRect(5, 6, 6, 24), look_test::BoundsNot(canvas, kSentinel));
}

// Docking captions in a known scheme: the active one a highlight gradient
// with highlight text, an inactive one a flat fill whose text follows its
// lightness; outside the schemes the caption colours.
TEST_F(LookVS2005, DockingCaptions)
{
    const CRect rect(0, 0, 40, 19);
    DibCanvas canvas(40, 20, kSentinel);
    const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHTTEXT), m_vm.OnFillBarCaption(&canvas.DC(), nullptr, TRUE, rect, CRect()));
    EXPECT_TRUE(DibCanvas::Near(clrHighlight, canvas.Pixel(20, 19), 6));  // one row below the caption too

    m_vm.m_clrDockGradientEnd = RGB(250, 250, 250);
    const COLORREF clrLight = m_vm.OnFillBarCaption(&canvas.DC(), nullptr, FALSE, rect, CRect());
    EXPECT_EQ(RGB(0, 0, 0), clrLight);
    m_vm.m_clrDockGradientEnd = RGB(60, 60, 60);
    EXPECT_EQ(RGB(255, 255, 255), m_vm.OnFillBarCaption(&canvas.DC(), nullptr, FALSE, rect, CRect()));
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(0, 0, 40, 20), g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow));

    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    EXPECT_EQ(g_globalData.m_clrInactiveCaptionText,
              m_vm.OnFillBarCaption(&canvas.DC(), nullptr, FALSE, rect, CRect()));
    EXPECT_EQ(look_test::BrushColor(g_globalData.m_brInactiveCaption), canvas.Pixel(20, 10));
}

// In the blue scheme a menu-bar button with its menu open is filled with
// its own colour, which joins it to the menu.
TEST_F(LookVS2005, OpenMenuButtonsTakeTheirOwnFill)
{
    TestButton button("CZaraToolbarMenuButton");
    button.m_bDroppedDown = TRUE;
    DibCanvas canvas(20, 20, kSentinel);
    m_vm.OnFillHighlightedArea(&canvas.DC(), CRect(0, 0, 20, 20), &m_vm.m_brHighlight, button.Button());
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 0, 20, 20), look_test::BrushColor(m_vm.m_brDroppedMenuButton)));
    EXPECT_EQ(look_test::BrushColor(m_vm.m_brDroppedMenuButton), ScaleColorPercent(m_vm.m_clrBarBackground, 107));
}
