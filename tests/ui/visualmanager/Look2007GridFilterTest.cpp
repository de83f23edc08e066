// The Office 2007 look's grid filter bar with the blue style loaded: its
// twelve colours from a base colour (worked out by hand for one colour), its
// cells' gradient, separator and border line, its text colour; without a
// style each answer is the 2003 look's.

#include "Look2007TestSupport.h"
#include "ZaraLookGanttBreadcrumb.h"

namespace look2007_grid_filter_test {

namespace {

using look2007_test::kBack;
using look2007_test::Near;

// A marker that none of the expected shades equals, so a slot that still holds it was not written
// by the call.
const COLORREF kUntouched = RGB(3, 4, 5);

// Unwritten slots get a known value this way, so whole sets can be compared slot by slot.
ZaraGridFilterBarColors Untouched()
{
    ZaraGridFilterBarColors colors;
    for (COLORREF& clr : colors.clr)
        clr = kUntouched;
    return colors;
}

class Look2007GridFilter : public look2007_test::StyledTest {};

}  // namespace

TEST_F(Look2007GridFilter, FilterColoursAreShadesOfTheBaseColour)
{
    // RGB(100, 150, 200): hue 210, saturation 0.5, value 0.78. The shades
    // worked out by hand: pale (x 0.2, x 1.14), medium (x 1.6, x 0.85),
    // deep (x 1.88, x 0.56), strong (x 0.77, x 1.03).
    const COLORREF clrBase = RGB(100, 150, 200);
    ZaraGridFilterBarColors colors = Untouched();
    const COLORREF clrResult = m_look.GetGridFilterBarColors(nullptr, colors, clrBase);
    const COLORREF* clr = colors.clr;
    EXPECT_EQ(g_globalData.m_clrWindow, clr[0]);
    EXPECT_EQ(RGB(255, 255, 255), clr[1]);
    // The pale shade: value 200 x 1.14 = 228 is the largest channel, saturation 0.5 x 0.2 = 0.1
    // makes the smallest 228 x 0.9 = 205, and hue 210, halfway between cyan and blue, puts green
    // midway at 217.
    EXPECT_TRUE(Near(RGB(205, 217, 228), clr[2], 2)) << std::hex << clr[2];
    // The markers: pure blue and pure green at lightness 0.55.
    EXPECT_TRUE(Near(RGB(26, 26, 255), clr[3], 1)) << std::hex << clr[3];
    // The call leaves slot 4 as the caller set it.
    EXPECT_EQ(kUntouched, clr[4]);
    // At full saturation, lightness 0.55 gives channels of 1.0 and 2 x 0.55 - 1 = 0.1, which is
    // 255 and 26.
    EXPECT_TRUE(Near(RGB(26, 255, 26), clr[5], 1)) << std::hex << clr[5];
    // Slots 6, 7 and 8 are medium, strong and deep, in that order. Medium: value 200 x 0.85 = 170
    // and saturation 0.5 x 1.6 = 0.8, so the smallest channel is 170 x 0.2 = 34.
    EXPECT_TRUE(Near(RGB(34, 102, 170), clr[6], 2)) << std::hex << clr[6];
    EXPECT_TRUE(Near(RGB(127, 166, 206), clr[7], 2)) << std::hex << clr[7];
    EXPECT_TRUE(Near(RGB(7, 59, 112), clr[8], 2)) << std::hex << clr[8];
    EXPECT_EQ(m_look.m_clrMenuShadowBase, clr[9]);
    EXPECT_EQ(clr[6], clr[10]);
    EXPECT_EQ(clr[8], clr[11]);
    EXPECT_EQ(clr[5], clrResult);
}

TEST_F(Look2007GridFilter, DefaultBaseColourIsTheWorkColourWithTheBarFace)
{
    ASSERT_NE((COLORREF)-1, m_look.m_clrPlannerTodayCaption);
    ZaraGridFilterBarColors byDefault = Untouched(), byWork = Untouched();
    m_look.GetGridFilterBarColors(nullptr, byDefault, CZaraVisualManager::ClrDefault);
    m_look.GetGridFilterBarColors(nullptr, byWork, m_look.m_clrPlannerTodayCaption);
    for (int i = 0; i < 12; i++) {
        SCOPED_TRACE(i);
        // Slot 7 is the one that differs by default: it takes the bar face, not the strong shade
        // of the base colour.
        EXPECT_EQ(i == 7 ? g_globalData.m_clrBarFace : byWork.clr[i], byDefault.clr[i]);
    }
    // If these two were equal, the loop could not tell the bar face from the ordinary shade.
    EXPECT_NE(g_globalData.m_clrBarFace, byWork.clr[7]);
}

TEST_F(Look2007GridFilter, CellHasAGradientAShortSeparatorAndOneBorderLine)
{
    LOGPEN lp = {};
    m_look.m_penGridHeaderSeparator.GetLogPen(&lp);
    const COLORREF clrSeparator = lp.lopnColor;
    const COLORREF clrBorder = m_look.m_clrGridHeaderNormalBorder;
    // A 15-pixel cell: the separator leaves 3 pixels free at each end.
    const CRect rect(0, 0, 40, 15);
    for (BOOL bBottom : {FALSE, TRUE}) {
        SCOPED_TRACE(bBottom);
        DibCanvas canvas(40, 15, kBack);
        EXPECT_TRUE(m_look.OnFillGridFilterBar(nullptr, &canvas.DC(), rect, bBottom));
        EXPECT_EQ(40 * 15, canvas.CountNot(kBack, 0)) << "the whole cell is filled";
        for (int x = 0; x < 40; x++) {
            EXPECT_EQ(clrBorder, canvas.Pixel(x, bBottom ? 14 : 0));
        }
        const int yOther = bBottom ? 0 : 14;
        // The row opposite the border line shows one end of the gradient: Start at the top, Finish
        // at the bottom.
        EXPECT_TRUE(Near(bBottom ? m_look.m_clrGridHeaderNormalStart : m_look.m_clrGridHeaderNormalFinish,
                         canvas.Pixel(10, yOther), 8));
        for (int y = 3; y < 12; y++) {
            EXPECT_EQ(clrSeparator, canvas.Pixel(39, y)) << y;
        }
        // Rows 2 and 12 lie just outside the separator, which covers rows 3 to 11.
        EXPECT_NE(clrSeparator, canvas.Pixel(39, 2));
        EXPECT_NE(clrSeparator, canvas.Pixel(39, 12));
    }
}

TEST_F(Look2007GridFilter, TextIsTheLinkColourOrTheButtonText)
{
    g_globalData.m_clrLinkText = RGB(10, 20, 30);
    g_globalData.m_clrBtnText = RGB(40, 50, 60);
    g_globalData.m_clrBarText = RGB(70, 80, 90);
    EXPECT_EQ(RGB(10, 20, 30), m_look.GetGanttHeaderTextColor(TRUE));
    EXPECT_EQ(RGB(40, 50, 60), m_look.GetGanttHeaderTextColor(FALSE));
}

TEST(Look2007GridFilterGuard, WithoutAStyleTheFilterBarIsThe2003Looks)
{
    using look2007_test::GuardCall;
    const CRect rect(0, 0, 40, 15);
    const std::vector<GuardCall> calls = {
        {"cell", look2007_test::DrawOnly([&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnFillGridFilterBar(nullptr, p, rect, TRUE);
         })},
        {"text colour", [](CZaraVisualManager2003& vm, CDC*) { return vm.GetGanttHeaderTextColor(FALSE); }},
        {"colours", [](CZaraVisualManager2003& vm, CDC*) {
             ZaraGridFilterBarColors colors = Untouched();
             COLORREF clrSum = vm.GetGridFilterBarColors(nullptr, colors, RGB(100, 150, 200));
             // A guard call gives back one value, so the returned colour and the twelve slots are
             // folded into it. Multiplying by 31 makes the order of the slots count; unsigned
             // overflow merely wraps.
             for (COLORREF clr : colors.clr)
                 clrSum = clrSum * 31 + clr;
             return clrSum;
         }},
    };
    look2007_test::ExpectSameAs2003(calls, CSize(40, 15), [](CZaraVisualManager2003&) {});
    // This test has no fixture to clean up after it, so it restores the looks itself.
    look2007_test::RestoreLooks();
}

}  // namespace look2007_grid_filter_test
