// Orientation, docking modes, the inside rectangle and non-client size,
// the docking threshold rule and the size operations along a row.

#include "DockingTestSupport.h"

#include <afxres.h>

namespace {

TEST(ControlBarStyleTest, HorizontalExactlyWithTopOrBottomAlignment)
{
    // Either the top or the bottom bit is enough for a horizontal bar, even next to a left bit as
    // in the last row; a bar without alignment is not horizontal.
    const struct {
        DWORD dwAlignment;
        BOOL bHorizontal;
    } kCases[] = {
        {0, FALSE},
        {CBRS_ALIGN_LEFT, FALSE},
        {CBRS_ALIGN_RIGHT, FALSE},
        {CBRS_ALIGN_TOP, TRUE},
        {CBRS_ALIGN_BOTTOM, TRUE},
        {CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM, TRUE},
    };
    CZaraControlBar bar;
    for (const auto& c : kCases) {
        // The border bits are set along with the alignment, so GetCurrentAlignment has to mask
        // them out to give back just the bits of the row.
        bar.SetBarStyle(CBRS_BORDER_ANY | c.dwAlignment);
        EXPECT_EQ(c.bHorizontal, bar.IsHorizontal() != FALSE) << std::hex << c.dwAlignment;
        EXPECT_EQ(c.dwAlignment, bar.GetCurrentAlignment());
    }
    bar.SetBarStyle(CBRS_ALIGN_TOP | CBRS_GRIPPER);
    // The new alignment replaces the old alignment bits and leaves the rest: top goes, left comes,
    // the gripper stays.
    bar.SetBarAlignment(CBRS_ALIGN_LEFT);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_GRIPPER), bar.GetBarStyle());
}

TEST(ControlBarStyleTest, DefaultDockingModeKeepsSmartWithImmediateAndItsTheme)
{
    // The default mode and theme are set through static calls and so shared between bars; the
    // guard is declared first and therefore destroyed after the bar.
    const DockModeGuard mode;
    CZaraControlBar bar;

    CZaraBaseControlBar::SetDefaultControlBarStyle(DARO_DT_SMART, 3);
    // 0x81 is 0x80 together with 0x01, the value that immediate mode reads back as at the end of
    // this test.
    EXPECT_EQ(0x81u, CZaraBaseControlBar::GetDefaultControlBarStyle());
    EXPECT_EQ(3, CZaraBaseControlBar::GetSmartDockingTheme());
    // The bar has no mode of its own yet, so it reports the default.
    EXPECT_EQ(0x81u, bar.GetControlBarStyle());

    CZaraBaseControlBar::SetDefaultControlBarStyle(DARO_DT_STANDARD, 5);
    EXPECT_EQ(2u, CZaraBaseControlBar::GetDefaultControlBarStyle());
    EXPECT_EQ(3, CZaraBaseControlBar::GetSmartDockingTheme()) << "a non-smart mode ignores the theme";

    bar.SetDockMode(DARO_DT_IMMEDIATE);
    // The default goes back to smart, yet the bar must still answer 1, since SetDockMode gave it a
    // mode of its own.
    CZaraBaseControlBar::SetDefaultControlBarStyle(DARO_DT_SMART, 0);
    EXPECT_EQ(1u, bar.GetControlBarStyle()) << "a bar's own mode holds whatever the default";
}

struct InsideCase {
    const wchar_t* pszName;
    DWORD dwBarStyle;
    BOOL bHorz;
    int nFloating;  // -1: as the bar is
    DWORD dwExStyle;
    CRect rectExpected;
};

// Border bits take one more pixel per side, but only while docked: left 6 + 1 = 7, right 100 - 6 -
// 1 = 93. A gripper takes 7 pixels at the leading edge, 6 + 7 = 13, and nothing on a floating bar.
// A vertical bar swaps the border pairs, so the sides take 2 and the top and bottom 6, with the
// gripper at the top. In a right-to-left window the gripper moves to the right edge: 94 - 7 = 87.
TEST(ControlBarGeometryTest, InsideRectangleTakesBordersAndGripper)
{
    // Borders 6, 2, 6, 2 (left, top, right, bottom) from the constructor;
    // the rectangle starts as (0, 0, 100, 50).
    const InsideCase kCases[] = {
        {L"docked, no bits", CBRS_ALIGN_TOP, TRUE, -1, 0, CRect(6, 2, 94, 48)},
        {L"docked, border bits", CBRS_ALIGN_TOP | CBRS_BORDER_ANY, TRUE, -1, 0, CRect(7, 3, 93, 47)},
        {L"floating, border bits", CBRS_ALIGN_TOP | CBRS_BORDER_ANY, TRUE, 1, 0, CRect(6, 2, 94, 48)},
        {L"gripper", CBRS_ALIGN_TOP | CBRS_GRIPPER, TRUE, -1, 0, CRect(13, 2, 94, 48)},
        {L"gripper of a floating bar", CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_FLOATING, TRUE, -1, 0,
         CRect(6, 2, 94, 48)},
        {L"vertical", CBRS_ALIGN_LEFT, FALSE, -1, 0, CRect(2, 6, 98, 44)},
        {L"vertical, gripper", CBRS_ALIGN_LEFT | CBRS_GRIPPER, FALSE, -1, 0, CRect(2, 13, 98, 44)},
        {L"right to left, gripper", CBRS_ALIGN_TOP | CBRS_GRIPPER, TRUE, -1, WS_EX_LAYOUTRTL, CRect(6, 2, 87, 48)},
    };
    TestHostWnd host;
    for (const InsideCase& c : kCases) {
        CTestBar bar;
        ASSERT_TRUE(bar.CreateIn(&host, 0, CRect(0, 0, 100, 50), DARO_CBRS_FLOAT, c.dwExStyle));
        bar.SetBarStyle(c.dwBarStyle);
        // A value of 1 makes the bar count as floating without the style bit; with -1 the
        // CBRS_FLOATING bit in the bar style decides.
        bar.m_nFloating = c.nFloating;
        CRect rect(0, 0, 100, 50);
        // The rectangle is changed in place, so each case starts from a fresh one.
        bar.CalcInsideRect(rect, c.bHorz);
        EXPECT_EQ(c.rectExpected, rect) << CStringA(c.pszName).GetString();
        bar.DestroyWindow();
    }
}

// These numbers match those CalcInsideRect gives for the same styles, but here the orientation
// comes from the bar's own alignment instead of an argument. Vertical with borders: 2 + 1 = 3 at
// the sides, 6 + 1 = 7 at the top and bottom.
TEST(ControlBarGeometryTest, NonClientSizeIsTheInsideRectangleOfTheBar)
{
    const struct {
        const char* pszName;
        DWORD dwStyle;  // window style and bar style alike
        CRect rectExpected;
    } kCases[] = {
        {"horizontal, borders", CBRS_ALIGN_TOP | CBRS_BORDER_ANY, CRect(7, 3, 93, 47)},
        {"vertical, borders", CBRS_ALIGN_LEFT | CBRS_BORDER_ANY, CRect(3, 7, 97, 43)},
        {"horizontal, gripper", CBRS_ALIGN_TOP | CBRS_GRIPPER, CRect(13, 2, 94, 48)},
        {"floating, gripper", CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_FLOATING, CRect(6, 2, 94, 48)},
    };
    TestHostWnd host;
    for (const auto& c : kCases) {
        CTestBar bar(true);
        ASSERT_TRUE(bar.CreateIn(&host, 0, CRect(0, 0, 100, 50)));
        bar.SetBarStyle(c.dwStyle);
        CZaraControlBarImpl impl(&bar);
        NCCALCSIZE_PARAMS params = {};
        // As in WM_NCCALCSIZE, the first rectangle holds the proposed window rectangle on entry
        // and the client rectangle on return.
        params.rgrc[0] = CRect(0, 0, 100, 50);
        impl.CalcNcSize(&params);
        EXPECT_EQ(c.rectExpected, CRect(params.rgrc[0])) << c.pszName;
        bar.DestroyWindow();
    }
}

// With a sensitivity of 15 the limit is 30 pixels of overhang along the dock bar. Up to 30 the bar
// stays wherever the cursor is; from 31 it leaves only if the cursor is outside the dock bar as
// well. A bar that no longer meets the dock bar leaves even with the cursor inside.
TEST(DockingRulesTest, DockedBarStaysWithinTwiceTheSensitivity)
{
    const CRect rectDockBar(0, 0, 400, 30);
    const CRect rectVertDockBar(0, 0, 30, 400);
    const struct {
        const char* pszName;
        // The overhang is measured from this rectangle, at either end of the dock bar: 430 - 400 =
        // 30 on the right, 0 - (-31) = 31 on the left.
        CRect rectStored;
        BOOL bHorz;
        CPoint pt;
        BOOL bLeaves;
    } kCases[] = {
        {"overhang 30 on the left, cursor far away", CRect(-30, 0, 100, 30), TRUE, CPoint(-500, 15), FALSE},
        {"overhang 30 on the right", CRect(300, 0, 430, 30), TRUE, CPoint(900, 15), FALSE},
        {"overhang 31, cursor outside", CRect(-31, 0, 100, 30), TRUE, CPoint(-40, 15), TRUE},
        {"overhang 31, cursor inside", CRect(-31, 0, 100, 30), TRUE, CPoint(5, 15), FALSE},
        {"no longer meets the dock bar", CRect(0, 40, 100, 70), TRUE, CPoint(5, 15), TRUE},
        {"vertical dock bar, overhang 31 at the top", CRect(0, -31, 30, 100), FALSE, CPoint(15, -40), TRUE},
        {"vertical dock bar, overhang 30", CRect(0, -30, 30, 100), FALSE, CPoint(15, -40), FALSE},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.bLeaves, zara::ShouldLeaveDockBar(c.rectStored, c.bHorz ? rectDockBar : rectVertDockBar,
                                                      c.bHorz, c.pt, 15))
            << c.pszName;
}

// The cases fit a needed share of distance / 15, taken from the part of the bar on the dock bar's
// side of the cursor. At 10 pixels that is two thirds: of a bar 300 wide, 290 - 90 = 200 is just
// enough, while 199 of 299 is not. At 5 pixels a third is needed, so half will do. On or inside
// the edges the distance is 0, and the bar's own place no longer matters.
TEST(DockingRulesTest, FloatingBarDocksByTheShareOnTheDockBarsSide)
{
    const CRect rectDockBar(100, 100, 400, 130);
    const struct {
        const char* pszName;
        CRect rectBar;
        CPoint pt;
        BOOL bDocks;
    } kCases[] = {
        {"10 left, two thirds right of the cursor", CRect(-10, 50, 290, 80), CPoint(90, 115), TRUE},
        {"10 left, less than two thirds right", CRect(-10, 50, 289, 80), CPoint(90, 115), FALSE},
        {"10 left, all of it right", CRect(90, 50, 390, 80), CPoint(90, 115), TRUE},
        {"cursor on the right edge line", CRect(500, 500, 600, 530), CPoint(400, 115), TRUE},
        {"cursor on the bottom edge line", CRect(500, 500, 600, 530), CPoint(200, 130), TRUE},
        {"cursor inside", CRect(500, 500, 600, 530), CPoint(200, 110), TRUE},
        {"1 below, a fifth above the cursor", CRect(150, 120, 250, 220), CPoint(200, 131), TRUE},
        {"10 below, a fifth above the cursor", CRect(150, 120, 250, 220), CPoint(200, 140), FALSE},
        {"10 right, half left of the cursor", CRect(310, 50, 510, 80), CPoint(410, 115), FALSE},
        {"5 right, half left of the cursor", CRect(305, 50, 505, 80), CPoint(405, 115), TRUE},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.bDocks, zara::ShouldDockIntoDockBar(c.rectBar, rectDockBar, c.pt, 15)) << c.pszName;
}

class BarSizeTest : public ::testing::Test {
protected:
    // A failed assertion here leaves only this helper, not the calling test. The minimum of 40 by
    // 10 is what the shrinking cases below run into.
    void MakeBar(DWORD dwAlignment, const CRect& rect)
    {
        ASSERT_TRUE(m_bar.CreateIn(&m_host, WS_VISIBLE, rect));
        m_bar.SetBarStyle(dwAlignment);
        m_bar.SetMinSize(CSize(40, 10));
    }
    CRect WindowInHost()
    {
        CRect rect;
        m_bar.GetWindowRect(rect);
        // GetWindowRect answers in screen coordinates; converted to the host's client area, the
        // result compares directly with the rectangles the tests pass in.
        m_host.ScreenToClient(rect);
        return rect;
    }
    // The host is declared before the bar, so the bar is destroyed first, while its parent still
    // exists.
    TestHostWnd m_host;
    CTestBar m_bar;
};

TEST_F(BarSizeTest, StretchGrowsToTheStoredSizeAndShrinksToTheMinimum)
{
    MakeBar(CBRS_ALIGN_TOP, CRect(0, 0, 100, 30));
    m_bar.SetStoredSize(150, 30);
    HDWP hdwp = nullptr;
    // StretchBar returns the change it really made: 80 is asked for, but the stored width leaves
    // only 150 - 100 = 50. With a null handle the window has its new size as soon as the call
    // returns.
    EXPECT_EQ(50, m_bar.StretchBar(80, hdwp));
    EXPECT_EQ(CRect(0, 0, 150, 30), WindowInHost());
    EXPECT_EQ(0, m_bar.StretchBar(20, hdwp)) << "already at its stored size";
    // Shrinking stops at the minimum width: 40 - 150 = -110 of the -200 asked for.
    EXPECT_EQ(-110, m_bar.StretchBar(-200, hdwp));
    EXPECT_EQ(CRect(0, 0, 40, 30), WindowInHost());
    EXPECT_EQ(0, m_bar.GetAvailableStretchSize());
    // The two amounts are the room left in each direction: 40 - 40 = 0 to shrink, 150 - 40 = 110
    // to grow.
    EXPECT_EQ(110, m_bar.GetAvailableExpandSize());
}

TEST_F(BarSizeTest, VerticalBarStretchesItsHeight)
{
    MakeBar(CBRS_ALIGN_LEFT, CRect(0, 0, 30, 100));
    m_bar.SetStoredSize(30, 120);
    HDWP hdwp = nullptr;
    EXPECT_EQ(20, m_bar.StretchBar(100, hdwp));
    EXPECT_EQ(CRect(0, 0, 30, 120), WindowInHost());
    // Only the height is held to its minimum, 10 - 120 = -110; the width stays at 30, although the
    // minimum width is 40.
    EXPECT_EQ(-110, m_bar.StretchBar(-500, hdwp));
    EXPECT_EQ(CRect(0, 0, 30, 10), WindowInHost());
}

TEST_F(BarSizeTest, ResizeToRectKeepsTheMinimumAtTheAnchoredEdge)
{
    MakeBar(CBRS_ALIGN_TOP, CRect(10, 10, 110, 40));
    CRect rectScreen;
    m_bar.GetWindowRect(rectScreen);

    // The left edges agree: the right edge follows the minimum width.
    CSize sizeRequested(20, 30);
    // The rectangle is in screen coordinates and 20 wide, below the minimum of 40, so the right
    // edge ends at 10 + 40 = 50 in the host.
    CRect rect(rectScreen.left, rectScreen.top, rectScreen.left + 20, rectScreen.bottom);
    m_bar.ResizeToRect(sizeRequested, rect);
    EXPECT_EQ(CRect(10, 10, 50, 40), WindowInHost());

    // Only the right edges agree: the left edge gives way.
    m_bar.CWnd::SetWindowPos(nullptr, 10, 10, 100, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bar.GetWindowRect(rectScreen);
    rect = CRect(rectScreen.right - 20, rectScreen.top, rectScreen.right, rectScreen.bottom);
    m_bar.ResizeToRect(sizeRequested, rect);
    // The right edge stays at 110, so the left one moves to 110 - 40 = 70.
    EXPECT_EQ(CRect(70, 10, 110, 40), WindowInHost());
    m_bar.GetWindowRect(rectScreen);

    // Without the minimum the bar takes the rectangle as it is.
    rect = CRect(rectScreen.left, rectScreen.top, rectScreen.left + 20, rectScreen.top + 5);
    sizeRequested = CSize(20, 5);
    const CSize sizeChange = m_bar.ResizeToRect(sizeRequested, rect, TRUE);
    // The change is the new size less the old one: 20 - 40 = -20 and 5 - 30 = -25, both below the
    // minimum this time.
    EXPECT_EQ(CSize(-20, -25), sizeChange);
    EXPECT_EQ(CRect(70, 10, 90, 15), WindowInHost());
}

}  // namespace
