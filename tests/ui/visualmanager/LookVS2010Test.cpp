// The Visual Studio 2010 look: its palette and colour mode, the dotted tab
// area gradient anchored to the frame, and one table of pixel cases for each
// family of drawing operations (bars and buttons, tabs, captions, controls,
// the grid), each drawn into a DIB section.

#include "../../../ui/grid/ZaraGridColorData.h"
#include "FlatLookTestSupport.h"
#include "CZaraDrawManager.h"
#include "CZaraVisualManagerVS2010.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookRibbonTable.h"

#include <CFrameWnd.h>

#include <functional>
#include <set>
#include <vector>

using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestButton;
using look_test::PixelCase;

namespace {

using flat_look_test::s_nDropDirection;
using flat_look_test::TestAutoHideButton;
using flat_look_test::TestTabWnd;

// Colour that shows where the tab area pattern has a clear bit, so it is the dotted half of the
// expected gradient. The palette test finds the same value in m_brBarShadow, so a change to one
// means a change to the other.
const COLORREF kDots = RGB(54, 73, 105);

// Every TEST_F gets a new fixture object, so a flag changed on m_vm ends with its test.
// g_globalData is shared by the whole process, and this is why the tests below put its colour
// depth and contrast flags back after changing them.
class LookVS2010 : public flat_look_test::FlatLookTest<CZaraVisualManagerVS2010> {};

// Expected colour of gradient band i, for i from 0 to 63, mixed in 64ths with truncation. Band 0
// is exactly (73, 100, 143). Band 63 still holds one part of the start colour: blue is (143 + 65 *
// 63) >> 6 = 66, so the end value 65 is not reached.
COLORREF BandColor(int i)
{
    return RGB((73 * (64 - i) + 32 * i) >> 6, (100 * (64 - i) + 44 * i) >> 6, (143 * (64 - i) + 65 * i) >> 6);
}

// Pattern rows 0xDD, 0xDD, 0x77, 0x77, ...: a set bit shows the band colour.
bool IsBandPixel(int x, int y)
{
    // In 0xDD the clear bits fall on columns 2 and 6, in 0x77 on columns 0 and 4. Pixel (2, 0) is
    // therefore a dot and (0, 0) a band pixel. Column 1 is set in both bytes, so tests that want
    // the pure band colour on any row read x = 1.
    const int nRow = (y % 8) < 2 || ((y % 8) >= 4 && (y % 8) < 6) ? 0xDD : 0x77;
    return (nRow & (0x80 >> (x % 8))) != 0;
}

}  // namespace

// The palette after construction in colour mode, the global bar greys
// included whatever the system colours were.
TEST_F(LookVS2010, PaletteAfterConstruction)
{
    auto& vm = *m_vm;
    // Each row pairs a value read from the look or the global data with the colour it must have.
    // Brushes and pens are read back through BrushColor and PenColor, so a GDI object left over
    // from an earlier palette would show up even when the colour member is right.
    const struct {
        const char* name;
        COLORREF clrActual;
        COLORREF clrExpected;
    } cases[] = {
        {"bar face", g_globalData.m_clrBarFace, RGB(240, 240, 240)},
        {"bar shadow", g_globalData.m_clrBarShadow, RGB(160, 160, 160)},
        {"bar highlight", g_globalData.m_clrBarHilite, RGB(255, 255, 255)},
        {"bar dark shadow", g_globalData.m_clrBarDkShadow, RGB(120, 120, 120)},
        {"bar light", g_globalData.m_clrBarLight, RGB(245, 245, 245)},
        {"bar face brush", look_test::BrushColor(g_globalData.m_brBarFace), RGB(240, 240, 240)},
        {"bar gradient dark (second assignment wins)", vm.m_clrDockGradientStart, RGB(156, 170, 193)},
        {"bar gradient light", vm.m_clrDockGradientEnd, RGB(156, 170, 193)},
        {"toolbar gradient dark", vm.m_clrToolbarDark, RGB(188, 199, 216)},
        {"toolbar gradient light", vm.m_clrToolbarLight, RGB(188, 199, 216)},
        {"highlight", vm.m_clrHighlight, RGB(255, 239, 187)},
        {"highlight brush", look_test::BrushColor(vm.m_brHighlight), RGB(255, 239, 187)},
        {"pressed highlight", vm.m_clrHighlightDn, RGB(255, 232, 166)},
        {"checked highlight", vm.m_clrHighlightChecked, RGB(255, 232, 166)},
        {"highlight gradient light", vm.m_clrHotTop, RGB(255, 250, 235)},
        {"highlight gradient dark", vm.m_clrHotBottom, RGB(255, 236, 181)},
        {"menu light", vm.m_clrMenuBackground, RGB(208, 215, 236)},
        {"menu item border", vm.m_clrMenuItemBorder, RGB(229, 195, 101)},
        {"menu item border pen", look_test::PenColor(vm.m_penMenuItemBorder), RGB(229, 195, 101)},
        {"menu separator", vm.m_clrSeparator, RGB(133, 145, 162)},
        {"menu border", vm.m_clrMenuBorder, RGB(149, 149, 149)},
        {"separator light", vm.m_clrSeparatorLight, RGB(190, 195, 203)},
        {"white separator pen (the bar highlight)", look_test::PenColor(vm.m_penSeparatorLight), RGB(255, 255, 255)},
        {"toolbar bottom line", vm.m_clrToolbarEdge, RGB(213, 220, 232)},
        {"toolbar gradient blend", vm.m_clrToolbarDisabled,
         CZaraDrawManager::BlendColorsHls(RGB(188, 199, 216), RGB(188, 199, 216), 0.92, 1, 1)},
        {"grid caption brush", look_test::BrushColor(vm.m_brToolbarLight), RGB(188, 199, 216)},
        {"highlight bottom", vm.m_clrHighlightBottom, RGB(255, 236, 181)},
        {"light face brush", look_test::BrushColor(vm.m_brLightFace), RGB(233, 236, 238)},
        {"dark face brush", look_test::BrushColor(vm.m_brDarkFace), RGB(41, 57, 85)},
        {"edit border", vm.m_clrEditBorder, RGB(133, 145, 162)},
        {"dialog background brush", look_test::BrushColor(vm.m_brDialogBackground), RGB(188, 199, 216)},
        {"focused selection brush", look_test::BrushColor(vm.m_brFocusedSelection), RGB(173, 195, 232)},
        {"unfocused selection brush", look_test::BrushColor(vm.m_brUnfocusedSelection), RGB(202, 213, 242)},
        {"report group colour", vm.m_clrReportGroupText, RGB(62, 83, 120)},
        {"dark line brush", look_test::BrushColor(vm.m_brBarShadow), RGB(54, 73, 105)},
        {"application button colour", vm.m_clrMainButton, RGB(77, 96, 130)},
        {"outlook caption dark", vm.m_clrCaptionBarBottom, RGB(62, 83, 120)},
        {"auto-hide button brush", look_test::BrushColor(vm.m_brAutoHideButton), RGB(75, 94, 129)},
        {"VS2005 bar background brush", look_test::BrushColor(vm.m_brDroppedMenuButton), vm.m_clrBarBackground},
        {"VS2005 close button brush", look_test::BrushColor(vm.m_brPopupButtonPressed), RGB(255, 252, 244)},
        {"second bar background brush", look_test::BrushColor(vm.m_brMenuConnection), RGB(233, 236, 238)},
    };
    // EXPECT rather than ASSERT, so one wrong colour does not hide the rest; the name printed with
    // a failure is what identifies the row.
    for (const auto& c : cases)
        EXPECT_EQ(c.clrExpected, c.clrActual) << c.name;
    // These flags steer drawing that later tests look at in pixels: with m_bGripperLightDots clear
    // the gripper shows dots of one colour, and with m_bGradientTabs set a hot tab is shaded
    // instead of plain.
    EXPECT_TRUE(vm.m_bConnectMenuToParent);
    EXPECT_FALSE(vm.m_bGripperLightDots);
    EXPECT_TRUE(vm.m_bNoExpandBoxFill);
    EXPECT_TRUE(vm.IsTasksGroupCaptionUnfilled());
    EXPECT_TRUE(vm.m_bGradientTabs);
}

namespace {

// Notes the pressed gradient's second colour as the base looks leave it.
class CPressedGradientLook : public CZaraVisualManagerVS2010 {
public:
    // A virtual call made while the base class is being constructed cannot reach the override
    // below. Construction alone therefore records nothing, and the test has to call
    // OnUpdateSystemColors itself.
    CPressedGradientLook() : CZaraVisualManagerVS2010(TRUE) {}
    // Runs the 2008 update first, copies m_clrPressedBottom, then runs the full 2010 update. Both
    // calls are qualified so that they go to the named class; an unqualified call would come back
    // here and recurse.
    void OnUpdateSystemColors() override
    {
        CZaraVisualManagerVS2008::OnUpdateSystemColors();
        m_clrBaseLooksPressedBottom = m_clrPressedBottom;
        CZaraVisualManagerVS2010::OnUpdateSystemColors();
    }
    // Starts at a value no RGB() gives, so that a missed recording cannot look like a real colour.
    COLORREF m_clrBaseLooksPressedBottom = (COLORREF)-1;
};

}  // namespace

// Of the highlight gradients the look sets the pressed colour, the hot pair
// and the checked pair; the pressed gradient's other colour stays the one
// the base looks give it.
TEST_F(LookVS2010, TheHighlightGradientsTakeFiveColoursAndLeaveTheSixth)
{
    CPressedGradientLook look;
    look.OnUpdateSystemColors();
    // If the base colour were also (255, 232, 166), a look that wrongly assigned the sixth colour
    // would still pass the comparison below. The test stops here in that case because its result
    // would mean nothing.
    ASSERT_NE(RGB(255, 232, 166), look.m_clrBaseLooksPressedBottom) << "the base looks' colour differs";
    // Six rows cover the six gradient colours, and the last the plain pressed highlight. The
    // checked pair is expected to hold the same (255, 250, 235) twice, so that gradient is in
    // effect a flat fill, while the hot pair really runs from light to dark.
    const struct {
        const char* name;
        COLORREF clrActual;
        COLORREF clrExpected;
    } cases[] = {
        {"pressed highlight gradient", look.m_clrPressedTop, RGB(255, 232, 166)},
        {"highlight gradient light", look.m_clrHotTop, RGB(255, 250, 235)},
        {"highlight gradient dark", look.m_clrHotBottom, RGB(255, 236, 181)},
        {"further highlight gradient colour", look.m_clrCheckedTop, RGB(255, 250, 235)},
        {"the other further highlight gradient colour", look.m_clrCheckedBottom, RGB(255, 250, 235)},
        {"pressed gradient's other colour", look.m_clrPressedBottom, look.m_clrBaseLooksPressedBottom},
        {"XP pressed highlight", look.m_clrHighlightDn, RGB(255, 232, 166)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.clrExpected, c.clrActual) << c.name;
}

// Leaving colour mode empties only the dialog background brush; coming back
// rebuilds everything. A look made outside colour mode has no brushes.
TEST_F(LookVS2010, ColourModeOffEmptiesOnlyTheDialogBrush)
{
    // Each mode turns colour mode off by one condition alone: the depth with both contrast flags
    // clear, or one contrast flag at 32 bits. A check that forgot one of the three conditions
    // would fail in exactly one row.
    const struct {
        const char* name;
        int nBits;
        BOOL bBlack;
        BOOL bWhite;
    } modes[] = {{"8 bits", 8, FALSE, FALSE}, {"black high contrast", 32, TRUE, FALSE}, {"white", 32, FALSE, TRUE}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        g_globalData.m_nBitsPerPixel = m.nBits;
        g_globalData.m_bIsBlackHighContrast = m.bBlack;
        g_globalData.m_bIsWhiteHighContrast = m.bWhite;
        EXPECT_FALSE(CZaraVisualManagerVS2010::IsColorMode());
        // The look has already been through an update in colour mode, so this one shows what is
        // dropped and what is kept: the dialog brush handle becomes null, while the selection
        // brush and m_clrLightFace keep their earlier values.
        m_vm->OnUpdateSystemColors();
        EXPECT_EQ(nullptr, m_vm->m_brDialogBackground.GetSafeHandle());
        EXPECT_NE(nullptr, m_vm->m_brFocusedSelection.GetSafeHandle());
        EXPECT_EQ(RGB(233, 236, 238), m_vm->m_clrLightFace);

        // A second look, built while the mode is off, has no earlier palette to keep. Its brushes
        // have no handle and m_clrLightFace is still -1, which shows that the values kept by m_vm
        // came from its earlier colour-mode update.
        CTestLook fresh;
        EXPECT_EQ(nullptr, fresh.m_brTabsAreaPattern.GetSafeHandle());
        EXPECT_EQ(nullptr, fresh.m_brLightFace.GetSafeHandle());
        EXPECT_EQ(nullptr, fresh.m_brFocusedSelection.GetSafeHandle());
        EXPECT_EQ((COLORREF)-1, fresh.m_clrLightFace);

        // Put back inside the loop, because the next mode must again start from a look with all
        // its brushes. The update has to follow the globals: called before them, it would still
        // see colour mode off and leave the dialog brush empty.
        g_globalData.m_nBitsPerPixel = 32;
        g_globalData.m_bIsBlackHighContrast = g_globalData.m_bIsWhiteHighContrast = FALSE;
        m_vm->OnUpdateSystemColors();
        EXPECT_EQ(RGB(188, 199, 216), look_test::BrushColor(m_vm->m_brDialogBackground));
    }
}

// Without a frame the 64 bands fill the rectangle itself: band 0 at the
// bottom, darkening upward, under the dotted pattern.
TEST_F(LookVS2010, TabsAreaGradientWithoutAFrame)
{
    // With 64 rows each band is one pixel high, so row y shows band 63 - y: row 63 is band 0 and
    // row 0 is band 63.
    DibCanvas canvas(16, 64, kSentinel);
    m_vm->OnFillTabsAreaGradient(&canvas.DC(), CRect(0, 0, 16, 64), nullptr);
    // The rows take in both pattern bytes and both ends of the gradient: 0, 1, 17 and 40 fall on
    // 0xDD, 62 and 63 on 0x77. Eight columns are one full period of the pattern.
    for (int y : {0, 1, 17, 40, 62, 63}) {
        const int iBand = 63 - y;
        for (int x = 0; x < 8; ++x) {
            const COLORREF clr = IsBandPixel(x, y) ? BandColor(iBand) : kDots;
            EXPECT_EQ(clr, canvas.Pixel(x, y)) << x << "," << y;
        }
    }
    // A target lower in a taller area shows its part of the bands only.
    DibCanvas part(8, 8, kSentinel);
    // Band i ends (8 * (i + 1)) >> 6 rows above the bottom. This stays 0 up to i = 6 and becomes 1
    // at i = 7, so the bottom row shows band 7.
    m_vm->OnFillTabsAreaGradient(&part.DC(), CRect(0, 0, 8, 8), nullptr);
    EXPECT_EQ(BandColor(7), part.Pixel(1, 7));  // bands 0-6 have no height in 8 rows
    // Bands without height must not leave gaps: no pixel may keep the canvas's starting colour.
    EXPECT_EQ(0, look_test::CountColor(part, CRect(0, 0, 8, 8), kSentinel));
}

// Two areas of one frame at different heights show one continuous gradient.
TEST_F(LookVS2010, TabsAreaGradientIsContinuousAcrossAFrame)
{
    CFrameWnd* pFrame = new CFrameWnd;  // deletes itself with its window
    // The frame is created without being shown. Its client area is what the vertical positions of
    // the two child windows are measured in.
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 400)));
    CWnd upper, lower;
    ASSERT_TRUE(upper.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), pFrame, 1));
    ASSERT_TRUE(lower.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 200, 40, 240), pFrame, 2));
    // Each canvas has its own origin, so row 1 of canvasLower stands for row 201 of the frame. The
    // look can learn about that offset only from the window passed to it, since both calls use the
    // same rectangle.
    DibCanvas canvasUpper(40, 40, kSentinel), canvasLower(40, 40, kSentinel);
    m_vm->OnFillTabsAreaGradient(&canvasUpper.DC(), CRect(0, 0, 40, 40), &upper);
    m_vm->OnFillTabsAreaGradient(&canvasLower.DC(), CRect(0, 0, 40, 40), &lower);
    // The gradient spans the work area's height plus 10 below the client top.
    const int nHeight = g_globalData.m_rectVirtualWorkArea.Height() + 10;
    // Finds the band that covers a frame row, using the same truncated edges as the gradient. With
    // nHeight = 1050, row 1 lies in band 63 (rows 0 to 16) and row 201 in band 51 (rows 197 to
    // 213). A row outside the gradient gives -1, which is not a valid argument for BandColor.
    auto bandAt = [nHeight](int yFrame) {
        for (int i = 0; i < 64; ++i)
            if (yFrame >= nHeight - ((nHeight * (i + 1)) >> 6) && yFrame < nHeight - ((nHeight * i) >> 6))
                return i;
        return -1;
    };
    // Read at x = 1, where both pattern bytes have their bit set, so the result does not depend on
    // how the pattern is aligned vertically.
    EXPECT_EQ(BandColor(bandAt(1)), canvasUpper.Pixel(1, 1));
    EXPECT_EQ(BandColor(bandAt(201)), canvasLower.Pixel(1, 1));
    // A gradient restarted for each area would give both canvases the same pixel here.
    EXPECT_NE(canvasUpper.Pixel(1, 1), canvasLower.Pixel(1, 1));
    // The two children are local CWnd objects and go before their parent. The frame goes last, and
    // since destroying its window deletes the object, pFrame must not be used after that call.
    lower.DestroyWindow();
    upper.DestroyWindow();
    pFrame->DestroyWindow();
}

// Bar backgrounds by kind, highlighted menu items and menu-bar buttons.
TEST_F(LookVS2010, BarsAndButtons)
{
    auto& vm = *m_vm;
    // The look is given window objects whose class names select the kind of bar. The popup window
    // serves two bars: barPopup and barList differ only in nGutter, the width of the image column.
    StandInWnd menuBar("CZaraMenuBar"), statusBar("CZaraStatusBar"), toolBox("CZaraToolBox"),
        popup("CZaraPopupMenuBar"), autoHide("CZaraAutoHideDockBar");
    TestBar barMenu, barStatus, barToolBox, barPopup, barList, barAutoHide, barGlass;
    barMenu.pWnd = &menuBar;
    barStatus.pWnd = &statusBar;
    barToolBox.pWnd = &toolBox;
    barPopup.pWnd = &popup;
    barPopup.nGutter = 20;
    barList.pWnd = &popup;  // a drop-down list's menu: no gutter
    barAutoHide.pWnd = &autoHide;
    StandInWnd glass("CZaraMenuBar");
    glass.SetOnGlass(TRUE);
    barGlass.pWnd = &glass;
    const CRect rect(0, 0, 80, 40);
    // Smaller than the client rectangle on purpose, so that a case can tell which of the two was
    // filled. The menu bar case reads x = 5, outside the clip, and expects the gradient; the
    // status bar case reads (5, 5) and expects it untouched.
    const CRect rectClip(10, 10, 30, 30);

    TestButton menuButton("CZaraToolbarMenuButton");
    // The parent is what makes this a menu-bar button. A button of the same class without this
    // parent is tested in DroppedToolbarMenuButtonJoinsItsMenu and gets another fill and another
    // overlap with its menu.
    menuButton.m_pParentWnd = &menuBar;
    // Each case has a name, a drawing call, and the pixels to read afterwards with their colours;
    // kSentinel as the expected colour means that the look must not have touched that pixel. The
    // calls capture the bars and buttons above by reference, so those must live until CheckCases
    // has run.
    const std::vector<PixelCase> cases = {
        {"menu bar: gradient over the client rectangle",
         [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barMenu.Bar(), rect, rectClip); },
         {{{5, 39}, RGB(174, 185, 205)}, {{5, 0}, RGB(202, 211, 226)}}},
        {"status bar: dark fill of the clip rectangle only",
         [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barStatus.Bar(), rect, rectClip); },
         {{{15, 15}, RGB(41, 57, 85)}, {{5, 5}, kSentinel}}},
        {"status bar: an empty clip is the client rectangle",
         [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barStatus.Bar(), rect, CRect()); },
         {{{5, 5}, RGB(41, 57, 85)}}},
        {"tool box: white", [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barToolBox.Bar(), rect, rectClip); },
         {{{15, 15}, RGB(255, 255, 255)}}},
        {"popup menu: gradient and an image column inset by a pixel",
         [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barPopup.Bar(), rect, rectClip); },
         {{{40, 39}, RGB(208, 215, 236)}, {{40, 0}, RGB(233, 236, 238)}, {{10, 20}, RGB(233, 236, 238)},
          {{10, 39}, RGB(208, 215, 236)}}},
        {"drop-down list: gradient without a column",
         [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barList.Bar(), rect, rectClip); },
         {{{10, 39}, RGB(208, 215, 236)}}},
        {"auto-hide bar: the tab area gradient",
         [&](CDC* pDC) { vm.OnFillBarBackground(pDC, barAutoHide.Bar(), rect, rectClip); },
         {{{0, 0}, BandColor(63)}, {{2, 0}, kDots}, {{1, 39}, BandColor(0)}}},
        {"a bar on glass is black, even outside colour mode",
         [&](CDC* pDC) {
             // The depth is changed only around this one call and is back at 32 before the case
             // returns, otherwise the cases after it would be drawn outside colour mode.
             g_globalData.m_nBitsPerPixel = 8;
             vm.OnFillBarBackground(pDC, barGlass.Bar(), rect, rectClip);
             g_globalData.m_nBitsPerPixel = 32;
         },
         {{{5, 5}, RGB(0, 0, 0)}}},
        {"menu item highlight: two-part fill and rounded frame, 2 pixels in",
         [&](CDC* pDC) {
             COLORREF clrText = 0;
             // The inset is horizontal only: column 1 stays untouched and column 2 holds the
             // frame, but the frame's top line is already on row 0.
             vm.OnHighlightMenuItem(pDC, menuButton.MenuButton(), CRect(0, 0, 40, 20), clrText);
         },
         {{{1, 10}, kSentinel}, {{20, 15}, RGB(255, 236, 181)}, {{20, 0}, RGB(229, 195, 101)},
          {{2, 10}, RGB(229, 195, 101)}}},
        {"menu-bar button at rest: nothing",
         [&](CDC* pDC) { vm.OnFillButtonInterior(pDC, menuButton.Button(), CRect(0, 0, 40, 20), CZaraVisualManager::BtnStateRegular); },
         {{{20, 10}, kSentinel}}},
        {"menu-bar button hot: plain halves, shrunk by a pixel, item border",
         [&](CDC* pDC) {
             // Shrinking takes the last row away: in a button 20 rows high the frame starts on row
             // 0 and row 19 stays as it was. Rows 5 and 15 lie in the two halves and show the
             // light and the dark hot colour without any blend.
             vm.OnFillButtonInterior(pDC, menuButton.Button(), CRect(0, 0, 40, 20),
                                     CZaraVisualManager::BtnStateHighlighted);
         },
         {{{20, 5}, RGB(255, 250, 235)}, {{20, 15}, RGB(255, 236, 181)}, {{20, 0}, RGB(229, 195, 101)},
          {{20, 19}, kSentinel}}},
        {"menu-bar button dropped down, popup below: reaches 2 pixels below",
         [&](CDC* pDC) {
             // The button's flag and the direction together describe an open menu below. The
             // button has rows 0 to 19; the fill goes on through row 20 and the menu border is on
             // row 21. Both values are reset at once because later code uses the same button and
             // the same static.
             menuButton.m_bDroppedDown = TRUE;
             s_nDropDirection = 1;
             vm.OnFillButtonInterior(pDC, menuButton.Button(), CRect(0, 0, 40, 20),
                                     CZaraVisualManager::BtnStatePressed);
             menuButton.m_bDroppedDown = FALSE;
             s_nDropDirection = 0;
         },
         {{{20, 10}, RGB(233, 236, 238)}, {{20, 20}, RGB(233, 236, 238)}, {{20, 21}, RGB(149, 149, 149)},
          {{20, 0}, RGB(149, 149, 149)}}},
        {"highlighted area: the pressed brush is plain",
         [&](CDC* pDC) {
             TestButton button;
             vm.OnFillHighlightedArea(pDC, CRect(0, 0, 40, 20), &vm.m_brHighlightDn, button.Button());
         },
         {{{20, 10}, RGB(255, 232, 166)}}},
    };
    CheckCases(cases);

    // A menu-bar button's border comes with its interior.
    DibCanvas canvas(40, 20, kSentinel);
    // Drawn in the pressed state, for which the interior would have been framed too. A border
    // drawn here as well would paint over the side where the button joins its menu, so the canvas
    // must be identical to an untouched one.
    vm.OnDrawButtonBorder(&canvas.DC(), menuButton.Button(), CRect(0, 0, 40, 20), CZaraVisualManager::BtnStatePressed);
    EXPECT_EQ(0, look_test::CountDifferent(canvas, DibCanvas(40, 20, kSentinel)));

    CRect rectMargins;
    vm.GetMenuItemMargins(&rectMargins);
    EXPECT_EQ(CRect(4, 2, 0, 3), rectMargins);
    EXPECT_EQ(CSize(0, 2), vm.GetButtonExtraBorder());
    EXPECT_EQ(RGB(140, 140, 140), vm.GetToolbarDisabledTextColor());
    // The button built with 0x40000 is expected to answer with the greyed text colour and the one
    // built with the defaults with the normal one, although both are asked about the regular
    // state.
    TestButton disabled("CZaraToolbarButton", 0x40000), enabled;
    EXPECT_EQ(g_globalData.m_clrGrayedText, vm.GetToolbarButtonTextColor(disabled.Button(), CZaraVisualManager::BtnStateRegular));
    EXPECT_EQ(g_globalData.m_clrBtnText, vm.GetToolbarButtonTextColor(enabled.Button(), CZaraVisualManager::BtnStateRegular));
}

// Tabs over the tab area: inactive tabs leave it visible, hot and active
// ones get their fills, the text colour follows the tab's state.
TEST_F(LookVS2010, Tabs)
{
    auto& vm = *m_vm;
    // One tab window serves all cases. iHot and bMDI are put back by the cases that set them, but
    // iActive keeps its last value: the hot case follows the first one and relies on tab 1 being
    // active there.
    TestTabWnd tabs;
    const CRect rectTab(0, 0, 60, 20);
    const std::vector<PixelCase> cases = {
        {"inactive, not hot: no background",
         [&](CDC* pDC) {
             tabs.iActive = 1;
             vm.OnDrawTab(pDC, rectTab, 0, FALSE, tabs.Tab());
         },
         {{{5, 10}, kSentinel}}},
        {"hot, tabs at the bottom: tab gradient dark at the bottom",
         [&](CDC* pDC) {
             // The light colour is at the top and the dark one at the bottom. An active auto-hide
             // button at the bottom uses the same two colours the other way round, as the Captions
             // test shows.
             tabs.iHot = 0;
             vm.OnDrawTab(pDC, rectTab, 0, FALSE, tabs.Tab());
             tabs.iHot = -1;
         },
         {{{30, 18}, RGB(76, 92, 116)}, {{30, 2}, RGB(107, 117, 121)}}},
        {"active, other window: white",
         [&](CDC* pDC) {
             tabs.iActive = 0;
             vm.OnDrawTab(pDC, rectTab, 0, TRUE, tabs.Tab());
         },
         {{{30, 10}, RGB(255, 255, 255)}}},
        {"active MDI tab at the bottom: white strip above",
         [&](CDC* pDC) {
             // The tab starts at row 10 instead of 0 to leave room for the strip: row 8 lies above
             // the tab's own rectangle and must still turn white.
             tabs.bMDI = TRUE;
             vm.OnDrawTab(pDC, CRect(0, 10, 60, 30), 0, TRUE, tabs.Tab());
             tabs.bMDI = FALSE;
         },
         {{{30, 8}, RGB(255, 255, 255)}, {{30, 25}, RGB(208, 215, 236)}}},
        {"flat gradient flag clear: plain fill",
         [&](CDC* pDC) {
             // With the flag clear, both sample rows have (107, 117, 121), the light end of the
             // gradient, so the dark end is no longer used. The flag belongs to the look shared by
             // the cases and is set again before returning.
             vm.m_bGradientTabs = FALSE;
             tabs.iHot = 0;
             tabs.iActive = 1;
             vm.OnDrawTab(pDC, rectTab, 0, FALSE, tabs.Tab());
             tabs.iHot = -1;
             vm.m_bGradientTabs = TRUE;
         },
         {{{30, 18}, RGB(107, 117, 121)}, {{30, 2}, RGB(107, 117, 121)}}},
        {"close button, hot: close brush framed in the item border",
         [&](CDC* pDC) { vm.OnDrawTabCloseButton(pDC, CRect(0, 0, 20, 20), tabs.Tab(), MenuGlyphSet::IdClose, TRUE, FALSE, FALSE); },
         {{{0, 10}, kSentinel}, {{1, 10}, RGB(229, 195, 101)}, {{3, 3}, RGB(255, 252, 244)}}},
        {"resize bar: squares of the bar dark shadow",
         [&](CDC* pDC) { vm.OnDrawTabScrollButton(pDC, nullptr, CRect(0, 0, 8, 32)); },
         {{{3, 4}, RGB(120, 120, 120)}, {{3, 1}, kSentinel}, {{7, 4}, kSentinel}}},
    };
    // The close button and resize bar cases also check untouched pixels: the close button's frame
    // begins at column 1, and the squares of the resize bar leave (3, 1) and (7, 4) free.
    CheckCases(cases);

    EXPECT_EQ(0, vm.GetDockingTabsStyle(TRUE));
    // The tab window asks through the base look: the answers must be the
    // look's own, not the base's 0 and -1.
    CZaraVisualManager& look = vm;
    // Without MDI tabs the look's answer is 0, the same as the base's, so this line alone cannot
    // tell the two apart. The MDI answer that follows can: with a text margin of 5 it would be 2 *
    // 5 - 2 = 8.
    EXPECT_EQ(0, look.GetTabHighlightColor(tabs.Tab()));
    tabs.bMDI = TRUE;
    EXPECT_EQ(2 * g_globalData.m_nTextMargin - 2, look.GetTabHighlightColor(tabs.Tab()));
    EXPECT_EQ(3, vm.GetTabButtonMargin(tabs.Tab()));
    EXPECT_EQ(MenuGlyphSet::StateWhite, look.GetTabFlatStyleColor(tabs.Tab(), nullptr));
    // The divider style is tested with bMDI still set, so it is the style that turns the white
    // glyph state into -1.
    tabs.nStyle = zara::look::kTabStyleDivider;
    EXPECT_EQ(-1, look.GetTabFlatStyleColor(tabs.Tab(), nullptr));
    // The same as band 0 of the tab area, (73, 100, 143), and not the (41, 57, 85) that a
    // CZaraStatusBar window is filled with in BarsAndButtons.
    EXPECT_EQ(RGB(73, 100, 143), vm.GetStatusBarBackgroundColor(nullptr));
}

// Docking captions, mini frames and auto-hide buttons.
TEST_F(LookVS2010, Captions)
{
    auto& vm = *m_vm;
    StandInWnd toolBar("CZaraBaseToolBar");
    TestBar frameWithToolbar;
    // The bar inside the mini frame decides the caption: the floating toolbar case passes TRUE for
    // active and still expects the dark colour of an inactive docking caption.
    frameWithToolbar.pMiniFrameBar = &toolBar;
    TestAutoHideButton button;
    const CRect rect(0, 0, 60, 20);
    COLORREF clrText = 0;
    // The captions reach one row past the rectangle they are given. The active case passes 19 rows
    // and finds its fill on row 19; the inactive one passes 20 rows and finds it on row 20.
    const std::vector<PixelCase> cases = {
        {"active docking caption: two-part highlight, one pixel below",
         [&](CDC* pDC) { clrText = vm.OnFillBarCaption(pDC, nullptr, TRUE, CRect(0, 0, 60, 19), CRect()); },
         {{{30, 0}, RGB(255, 251, 240)}, {{30, 15}, RGB(255, 236, 181)}, {{30, 19}, RGB(255, 236, 181)}}},
        {"inactive docking caption: dark gradient",
         [&](CDC* pDC) { clrText = vm.OnFillBarCaption(pDC, nullptr, FALSE, rect, CRect()); },
         {{{30, 20}, RGB(62, 83, 120)}, {{30, 0}, RGB(77, 96, 130)}}},
        {"floating toolbar caption: dark even when active",
         [&](CDC* pDC) { vm.OnFillMiniFrameCaption(pDC, rect, frameWithToolbar.MiniFrame(), TRUE); },
         {{{30, 19}, RGB(62, 83, 120)}}},
        {"mini frame border: the ring only",
         [&](CDC* pDC) { vm.OnDrawMiniFrameBorder(pDC, nullptr, rect, CRect(3, 3, 3, 3)); },
         {{{1, 10}, RGB(70, 90, 125)}, {{30, 10}, kSentinel}}},
        {"active auto-hide button at the bottom: light on the outer edge",
         [&](CDC* pDC) {
             // Set in each case rather than once, because the look asks the button for its state
             // during the call and the two cases share the object.
             button.bActive = TRUE;
             vm.OnDrawAutoHideButtonBorder(pDC, rect, CRect(1, 1, 1, 1), button.Button());
         },
         {{{30, 17}, RGB(107, 117, 121)}, {{30, 3}, RGB(76, 92, 116)}}},
        {"inactive auto-hide button: the button brush inside",
         [&](CDC* pDC) {
             button.bActive = FALSE;
             vm.OnDrawAutoHideButtonBorder(pDC, rect, CRect(1, 1, 1, 1), button.Button());
         },
         {{{30, 10}, RGB(75, 94, 129)}}},
    };
    CheckCases(cases);
    EXPECT_EQ(3, vm.GetDockingBarCaptionExtraHeight());
    EXPECT_EQ(RGB(255, 255, 255), vm.GetAutoHideButtonTextColor(nullptr));
    // Stated again before each query, since the drawing cases leave the button in whichever state
    // ran last. The active border is a light grey and the inactive one a dark blue.
    button.bActive = TRUE;
    EXPECT_EQ(RGB(209, 209, 209), vm.GetAutoHideButtonBorderColor(button.Button()));
    button.bActive = FALSE;
    EXPECT_EQ(RGB(54, 78, 111), vm.GetAutoHideButtonBorderColor(button.Button()));

    // Outlook bar buttons: white only when idle on the dark caption.
    struct TextCase {
        BOOL bPressed, bHighlighted, bOnCaption;
        COLORREF clrText;
    };
    const TextCase texts[] = {
        {FALSE, FALSE, TRUE, RGB(255, 255, 255)},
        {FALSE, FALSE, FALSE, g_globalData.m_clrBarText},
        {FALSE, TRUE, TRUE, g_globalData.m_clrBarText},
        {TRUE, FALSE, TRUE, g_globalData.m_clrBarText},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(testing::Message() << c.bPressed << c.bHighlighted << c.bOnCaption);
        DibCanvas canvas(60, 20, kSentinel);
        // Only the returned text colour is checked; the canvas is there because the call needs a
        // device context to draw into.
        EXPECT_EQ(c.clrText, vm.OnFillOutlookBarButton(&canvas.DC(), rect, c.bPressed, c.bHighlighted, c.bOnCaption));
    }
}

// Edit and combo boxes, control borders, group boxes and list separators.
TEST_F(LookVS2010, Controls)
{
    auto& vm = *m_vm;
    const CRect rect(0, 0, 60, 30);
    StandInWnd label("CZaraStatic");
    DibCanvas measure(4, 4, kSentinel);
    // Text height depends on the font in the device context, so the offset is measured instead of
    // written down. If A is 16 pixels high, the group box's top line is expected on row 8 and row
    // 0 stays untouched.
    const int nHalfA = measure.DC().GetTextExtent(CString(L"A")).cy / 2;
    // Combo borders are drawn one pixel inside the rectangle, so column 0 keeps its colour and
    // column 1 holds the line. Control borders start at column 0 and add a second frame in the
    // window colour at column 1, except on glass.
    const std::vector<PixelCase> cases = {
        {"combo border, disabled", [&](CDC* pDC) { vm.OnDrawComboBorder(pDC, rect, TRUE, FALSE, FALSE, nullptr); },
         {{{1, 10}, RGB(164, 173, 186)}, {{0, 10}, kSentinel}}},
        {"combo border, dropped", [&](CDC* pDC) { vm.OnDrawComboBorder(pDC, rect, FALSE, TRUE, FALSE, nullptr); },
         {{{1, 10}, RGB(229, 195, 101)}}},
        {"combo border, at rest", [&](CDC* pDC) { vm.OnDrawComboBorder(pDC, rect, FALSE, FALSE, FALSE, nullptr); },
         {{{1, 10}, RGB(133, 145, 162)}}},
        {"combo edit area", [&](CDC* pDC) { vm.OnFillComboBoxEditArea(pDC, rect, FALSE, FALSE, FALSE, nullptr); },
         {{{10, 10}, RGB(241, 243, 248)}}},
        {"disabled combo edit area", [&](CDC* pDC) { vm.OnFillComboBoxEditArea(pDC, rect, TRUE, FALSE, FALSE, nullptr); },
         {{{10, 10}, RGB(213, 220, 232)}}},
        {"control border: two frames", [&](CDC* pDC) { vm.OnDrawControlBorder(pDC, rect, nullptr, FALSE); },
         {{{0, 10}, RGB(133, 145, 162)}, {{1, 10}, g_globalData.m_clrWindow}}},
        {"control border on glass: one frame", [&](CDC* pDC) { vm.OnDrawControlBorder(pDC, rect, nullptr, TRUE); },
         {{{0, 10}, RGB(133, 145, 162)}, {{1, 10}, kSentinel}}},
        {"list separator, horizontal: line through the middle",
         [&](CDC* pDC) { vm.OnFillListBoxBackground(pDC, &label, CRect(0, 0, 60, 11), TRUE); },
         {{{10, 5}, RGB(133, 145, 162)}, {{10, 2}, RGB(188, 199, 216)}}},
        {"group box with an empty label: frame lowered by half an A",
         [&](CDC* pDC) { vm.OnDrawGroup(pDC, nullptr, rect, CString()); },
         {{{30, 0}, kSentinel}, {{30, nHalfA}, RGB(133, 145, 162)}}},
    };
    CheckCases(cases);

    // A separator of a backstage list takes the backstage's white page while
    // backstage commands are themed; elsewhere the dialog background.
    static BOOL s_bBackstage = FALSE;
    // Declared before the scoped object that installs it, so it still exists when that object is
    // destroyed.
    zara::LookControlsTable controls;
    // A lambda can become a plain function pointer only if it captures nothing. The answer is
    // therefore passed through a static, which the loop below sets before each drawing call.
    controls.pfnIsWndBackstageMode = [](CWnd*) { return s_bBackstage; };
    look_test::ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable> scopedControls(controls);
    for (BOOL bBackstage : {FALSE, TRUE}) {
        SCOPED_TRACE(bBackstage ? "backstage list" : "plain list");
        s_bBackstage = bBackstage;
        DibCanvas separator(60, 11, kSentinel);
        vm.OnFillListBoxBackground(&separator.DC(), &label, CRect(0, 0, 60, 11), TRUE);
        // Only the background follows the backstage state. The line on row 5, the middle of 11
        // rows, keeps the separator colour in both passes.
        EXPECT_EQ(bBackstage ? RGB(255, 255, 255) : RGB(188, 199, 216), separator.Pixel(10, 2));
        EXPECT_EQ(RGB(133, 145, 162), separator.Pixel(10, 5));
    }

    // Starts at 0 so that the 2 expected afterwards can only have been written by the call, which
    // here runs outside colour mode and without a window.
    int nLineMode = 0;
    g_globalData.m_nBitsPerPixel = 8;
    DibCanvas canvas(40, 20, kSentinel);
    vm.OnFillDialogBackground(&canvas.DC(), nullptr, CRect(0, 0, 40, 20), nLineMode);
    EXPECT_EQ(2, nLineMode);
    g_globalData.m_nBitsPerPixel = 32;

    TestButton disabled("CZaraToolbarEditBoxButton", 0x40000);
    COLORREF clrText = 0, clrBk = 0;
    // Handles are compared, not colours: the result is the look's own brush, so the caller does
    // not receive one to delete. The background is the same (213, 220, 232) as in a disabled
    // combo's edit area.
    EXPECT_EQ(vm.m_brEditAreaDisabled.GetSafeHandle(), vm.GetToolbarEditColors(disabled.Button(), clrText, clrBk));
    EXPECT_EQ(RGB(213, 220, 232), clrBk);
    // Customize mode outranks the disabled state: the same disabled button now gets the white
    // brush and black text.
    looks_test::TestSwitches::bCustomizeMode = TRUE;
    EXPECT_EQ(vm.m_brWhite.GetSafeHandle(), vm.GetToolbarEditColors(disabled.Button(), clrText, clrBk));
    EXPECT_EQ(RGB(0, 0, 0), clrText);
    EXPECT_TRUE(vm.IsToolbarEditCtlColorOwned());
}

// Outside colour mode the list box draws its own separators: the look leaves
// the separator rectangle as it is.
TEST_F(LookVS2010, ListSeparatorIsLeftToTheListBoxOutsideColourMode)
{
    StandInWnd label("CZaraStatic");
    const int nBits = g_globalData.m_nBitsPerPixel;
    const BOOL bBlack = g_globalData.m_bIsBlackHighContrast;
    const BOOL bWhite = g_globalData.m_bIsWhiteHighContrast;
    // The lambda holds copies of the three values taken before the loop changes the globals.
    // Captured by reference, it would write the changed values back.
    const ScopedRestore restoreMode([nBits, bBlack, bWhite] {
        g_globalData.m_nBitsPerPixel = nBits;
        g_globalData.m_bIsBlackHighContrast = bBlack;
        g_globalData.m_bIsWhiteHighContrast = bWhite;
    });
    // The first row is the control. It shows that this rectangle and these two sample points are
    // painted in colour mode, so untouched pixels in the other rows mean that the look stepped
    // aside, not that the samples missed.
    const struct {
        const char* name;
        int nBits;
        BOOL bBlack;
        BOOL bWhite;
        COLORREF clrBack;  // above the line
        COLORREF clrLine;
    } modes[] = {
        {"colour mode", 32, FALSE, FALSE, RGB(188, 199, 216), RGB(133, 145, 162)},
        {"8 bits", 8, FALSE, FALSE, kSentinel, kSentinel},
        {"black high contrast", 32, TRUE, FALSE, kSentinel, kSentinel},
        {"white high contrast", 32, FALSE, TRUE, kSentinel, kSentinel},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        g_globalData.m_nBitsPerPixel = m.nBits;
        g_globalData.m_bIsBlackHighContrast = m.bBlack;
        g_globalData.m_bIsWhiteHighContrast = m.bWhite;
        DibCanvas canvas(60, 11, kSentinel);
        // The sample at row 2 lies in the background and the one at row 5 on the line, so leaving
        // out just one of the two would also be noticed.
        m_vm->OnFillListBoxBackground(&canvas.DC(), &label, CRect(0, 0, 60, 11), TRUE);
        EXPECT_EQ(m.clrBack, canvas.Pixel(10, 2));
        EXPECT_EQ(m.clrLine, canvas.Pixel(10, 5));
    }
}

// A group box whose frame is hidden (its owner-draw flag) is left to the
// base look's drawing; one without the flag gets the rounded frame.
TEST_F(LookVS2010, GroupBoxWithItsFrameHiddenKeepsTheBaseDrawing)
{
    static BOOL s_bOwnerDrawn = FALSE;
    // Starts as a copy of the table in use, because the base look draws the group too and may need
    // the other entries; just the owner-draw answer is replaced.
    zara::LookControlsTable controls = zara::LookControls();
    controls.pfnIsGroupOwnerDrawn = [](CZaraGroup*) { return s_bOwnerDrawn; };
    look_test::SwappedTable<zara::LookControlsTable, zara::SetLookControlsTable, zara::LookControls> swapped(controls);
    int nGroup = 0;  // stands for the group box; the table answers for it
    // The pointer is only a token to pass through. There is no CZaraGroup behind it, so any code
    // that looks into the object instead of asking the table would read foreign memory.
    CZaraGroup* pGroup = reinterpret_cast<CZaraGroup*>(&nGroup);
    const CRect rect(0, 0, 60, 30);
    DibCanvas base(60, 30, kSentinel);
    // The qualified call skips the 2010 override and gives the reference picture. It uses the same
    // rectangle and label as the calls below, as otherwise a pixel comparison would prove nothing.
    m_vm->CZaraVisualManagerVS2008::OnDrawGroup(&base.DC(), pGroup, rect, CString(L"Label"));
    for (BOOL bOwnerDrawn : {FALSE, TRUE}) {
        SCOPED_TRACE(bOwnerDrawn ? "frame hidden" : "frame shown");
        s_bOwnerDrawn = bOwnerDrawn;
        DibCanvas drawn(60, 30, kSentinel);
        m_vm->OnDrawGroup(&drawn.DC(), pGroup, rect, CString(L"Label"));
        int nDiffering = 0;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 60; x++)
                nDiffering += drawn.Pixel(x, y) != base.Pixel(x, y) ? 1 : 0;
        // A hidden frame must match the reference in all 60 x 30 pixels. For a visible one a
        // single sample is enough: (30, 29) is on the bottom line of the frame, well away from the
        // label.
        if (bOwnerDrawn)
            EXPECT_EQ(0, nDiffering);
        else
            EXPECT_EQ(RGB(133, 145, 162), drawn.Pixel(30, 29));
    }
}

// A push button on glass (its own flag) is the XP look's drawing; off glass
// it is the rounded face over its parent's background, and with no button
// object there is no parent to paint.
TEST_F(LookVS2010, PushButtonOnGlassIsTheXPLooksAndNoButtonHasNoParentBehindIt)
{
    static BOOL s_bOnGlass = FALSE;
    // Must stay equal to the colour filled in by pfnDrawParentBackground below. It appears nowhere
    // in the palette, so finding it in a corner proves that the parent was painted.
    const COLORREF kParent = RGB(10, 200, 10);
    zara::LookControlsTable controls;
    controls.pfnIsButtonOnGlass = [](CZaraButton*) { return s_bOnGlass; };
    // Answers FALSE throughout, so the button's own flag is the one thing that separates the glass
    // case from the others.
    controls.pfnIsControlOnGlass = [](CWnd*) -> BOOL { return FALSE; };
    controls.pfnDrawParentBackground = [](CZaraButton*, CDC* pDC, const CRect& rect) {
        pDC->FillSolidRect(rect, RGB(10, 200, 10));
    };
    look_test::ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable> scopedControls(controls);
    int nButton = 0;  // stands for the button; the table answers for it
    CZaraButton* pButton = reinterpret_cast<CZaraButton*>(&nButton);
    const CRect rect(0, 0, 60, 24);
    // The corner (0, 0) lies outside the rounded face and shows what is behind it: the parent's
    // colour with a button, the untouched canvas without one. The glass row's corner value is not
    // compared, because that case is checked against a whole reference picture.
    const struct {
        const char* name;
        BOOL bOnGlass;
        CZaraButton* pButton;
        bool bXPDrawing;
        COLORREF clrCorner;  // outside the rounded face
    } cases[] = {
        {"off glass: the rounded face over the parent", FALSE, pButton, false, kParent},
        {"on glass: the XP look's button", TRUE, pButton, true, kSentinel},
        {"no button: the rounded face alone", FALSE, nullptr, false, kSentinel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_bOnGlass = c.bOnGlass;
        DibCanvas drawn(60, 24, kSentinel);
        // An unlikely starting colour: the plain cases expect the bar text colour, so a call that
        // forgot to set the text would be caught.
        COLORREF clrText = RGB(1, 2, 3);
        EXPECT_TRUE(m_vm->OnDrawPushButton(&drawn.DC(), rect, c.pButton, clrText));
        if (c.bXPDrawing) {
            DibCanvas xp(60, 24, kSentinel);
            COLORREF clrXPText = RGB(1, 2, 3);
            // Drawn while s_bOnGlass is still set and from the same starting text colour, so both
            // calls work under the same conditions. The text colours then agree even if the XP
            // look leaves its argument alone.
            m_vm->CZaraVisualManagerXP::OnDrawPushButton(&xp.DC(), rect, c.pButton, clrXPText);
            EXPECT_EQ(0, look_test::CountDifferent(drawn, xp));
            EXPECT_EQ(clrXPText, clrText);
            continue;
        }
        // The other samples follow the face inward: the frame in the bar shadow colour at the top
        // middle, then the bar face at the centre.
        EXPECT_EQ(c.clrCorner, drawn.Pixel(0, 0));
        EXPECT_EQ(g_globalData.m_clrBarShadow, drawn.Pixel(30, 0));
        EXPECT_EQ(g_globalData.m_clrBarFace, drawn.Pixel(30, 12));
        EXPECT_EQ(g_globalData.m_clrBarText, clrText);
    }
}

// Expand boxes, headers, selection brushes and the grid's colour set.
TEST_F(LookVS2010, Grid)
{
    auto& vm = *m_vm;
    // A red that the look's palette does not contain, so a pixel with this colour must come from
    // the argument.
    const COLORREF clrLine = RGB(200, 0, 0);
    // OnDrawGridSelectionBorder is the call that draws the expand box here; its BOOL means
    // expanded. Collapsed, the left edge is drawn while (4, 5) inside it stays empty. The colour
    // argument is used as given except for the bar text colour, which is swapped for the bar dark
    // shadow.
    const std::vector<PixelCase> cases = {
        {"collapsed expand box: a triangle outline pointing right",
         [&](CDC* pDC) { vm.OnDrawGridSelectionBorder(pDC, CRect(0, 0, 11, 11), FALSE, clrLine); },
         {{{2, 3}, clrLine}, {{2, 8}, clrLine}, {{4, 5}, kSentinel}, {{8, 5}, kSentinel}, {{1, 5}, kSentinel}}},
        {"the bar text colour is drawn in the bar dark shadow",
         [&](CDC* pDC) { vm.OnDrawGridSelectionBorder(pDC, CRect(0, 0, 11, 11), FALSE, g_globalData.m_clrBarText); },
         {{{2, 4}, g_globalData.m_clrBarDkShadow}}},
        {"expanded expand box: the lower right triangle filled",
         [&](CDC* pDC) { vm.OnDrawGridSelectionBorder(pDC, CRect(0, 0, 11, 11), TRUE, clrLine); },
         {{{8, 8}, clrLine}, {{2, 2}, kSentinel}}},
        {"header item, pressed",
         [&](CDC* pDC) { vm.OnDrawGridHeaderItemBorder(nullptr, pDC, CRect(0, 0, 40, 20), TRUE); },
         {{{10, 18}, RGB(255, 236, 181)}, {{10, 1}, RGB(255, 250, 235)}, {{39, 10}, RGB(133, 145, 162)},
          {{10, 0}, RGB(133, 145, 162)}}},
        {"header item, not pressed",
         [&](CDC* pDC) { vm.OnDrawGridHeaderItemBorder(nullptr, pDC, CRect(0, 0, 40, 20), FALSE); },
         {{{10, 18}, RGB(208, 215, 236)}, {{10, 1}, RGB(233, 236, 238)}}},
        {"selected item, grid not focused: the unfocused brush",
         [&](CDC* pDC) { vm.OnFillGridItem(nullptr, pDC, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE); },
         {{{10, 10}, RGB(202, 213, 242)}}},
        {"selected report row after leaving colour mode: still the look's brush",
         [&](CDC* pDC) {
             // The update with 8 bits empties the dialog brush but keeps the unfocused selection
             // brush, which the row is then filled with. The second update, after the depth is
             // back at 32, rebuilds the palette; without it the look would stay without its dialog
             // brush.
             g_globalData.m_nBitsPerPixel = 8;
             vm.OnUpdateSystemColors();
             vm.OnFillReportCtrlRowBackground(nullptr, pDC, CRect(0, 0, 40, 20), TRUE, FALSE);
             g_globalData.m_nBitsPerPixel = 32;
             vm.OnUpdateSystemColors();
         },
         {{{10, 10}, RGB(202, 213, 242)}}},
    };
    CheckCases(cases);

    // Many of these colours repeat the palette: the selection background is the highlight, odd
    // rows use the bar light and groups the light face. The selected header must follow the
    // selection, so it is compared with that entry and not with a colour written out twice.
    ZaraGridColorData theme;
    EXPECT_TRUE(vm.OnSetGridColorTheme(nullptr, theme));
    EXPECT_EQ(RGB(255, 239, 187), theme.m_SelColors.m_clrBackground);
    EXPECT_EQ(RGB(0, 0, 0), theme.m_SelColors.m_clrText);
    EXPECT_EQ(theme.m_SelColors.m_clrBackground, theme.m_HeaderSelColors.m_clrBackground);
    EXPECT_EQ(theme.m_SelColors.m_clrBorder, theme.m_HeaderSelColors.m_clrBorder);
    EXPECT_EQ(RGB(245, 245, 245), theme.m_OddColors.m_clrBackground);
    EXPECT_EQ(g_globalData.m_clrBarText, theme.m_GroupSelColors.m_clrText);
    EXPECT_EQ(RGB(233, 236, 238), theme.m_GroupColors.m_clrBackground);
    EXPECT_EQ(RGB(233, 236, 238), vm.GetGridLeftOffsetColor(nullptr));
    EXPECT_EQ(RGB(120, 120, 120), vm.GetGridGroupByBoxLineColor());
}

// Themed items of a library window in the look's style: flat highlight
// fills inside a one-pixel margin, framed in the menu item border; ribbon
// element colours by state; ribbon status bar panes.
TEST_F(LookVS2010, ThemedItemsRibbonColoursAndStatusPanes)
{
    auto& vm = *m_vm;
    StandInWnd styled("CZaraListCtrl"), plain("CZaraListCtrl");
    // The two windows have the same class name and differ only in this switch, so the different
    // result for the plain one comes from the style and not from the kind of control.
    styled.SetVisualManagerStyle(TRUE);
    static zara::LookRibbonElement s_pane;
    // The ribbon table is a local object installed by its address. The earlier table is remembered
    // here and has to be put back before this function ends, or the look would be left with a
    // pointer to a dead object.
    const zara::LookRibbonTable* pSaved = &zara::LookRibbon();
    zara::LookRibbonTable ribbon;
    // Returns whatever pointer it is given, for any kind asked about. No ribbon element exists:
    // the pane passed to the look is the address of s_pane in disguise, and its properties reach
    // the look as a copy through pfnGetElement.
    ribbon.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
    ribbon.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_pane; };
    zara::SetLookRibbonTable(&ribbon);
    auto* pPane = reinterpret_cast<CZaraRibbonStatusBarPane*>(&s_pane);
    const CRect rect(0, 0, 40, 20);
    // Gives the pane its rectangle and clears its flags. The hot and pressed cases set flags only,
    // and the idle case sets nothing at all, so it depends on this having cleared what the pressed
    // case left.
    const auto reset = [] {
        s_pane = zara::LookRibbonElement();
        s_pane.rect = CRect(0, 0, 40, 20);
    };
    // The flat fill leaves a margin: column 0 untouched, the frame on column 1. The plain window
    // is recognised by a drawn pixel at column 0, where the flat style would have left the canvas
    // as it was.
    const std::vector<PixelCase> cases = {
        {"selected item: the pressed highlight inside a margin",
         [&](CDC* pDC) { vm.OnDrawItemThemed(pDC, &styled, rect, 0x1); },
         {{{1, 10}, vm.m_clrMenuItemBorder}, {{5, 5}, vm.m_clrHighlightDn}, {{0, 10}, kSentinel}}},
        {"hot item: the highlight", [&](CDC* pDC) { vm.OnDrawItemThemed(pDC, &styled, rect, 0x40); },
         {{{5, 5}, vm.m_clrHighlight}}},
        {"hot on the other side: the highlight", [&](CDC* pDC) { vm.OnDrawItemThemed(pDC, &styled, rect, 0x800); },
         {{{5, 5}, vm.m_clrHighlight}}},
        {"any other state: nothing", [&](CDC* pDC) { vm.OnDrawItemThemed(pDC, &styled, rect, 0x2); },
         {{{5, 5}, kSentinel}, {{1, 10}, kSentinel}}},
        {"a window outside the look's style: not the flat fill",
         [&](CDC* pDC) { vm.OnDrawItemThemed(pDC, &plain, rect, 0x40); },
         {{{0, 10}, RGB(60, 127, 177)}}},
        {"hot status pane: the highlight, framed",
         [&](CDC* pDC) {
             s_pane.bHighlighted = TRUE;
             // A result of -1 means that the highlighted pane names no text colour, whereas the
             // idle one answers white to be readable on the dark status bar.
             EXPECT_EQ((COLORREF)-1, vm.OnDrawRibbonStatusBarPaneBorder(pDC, nullptr, pPane));
         },
         {{{1, 10}, vm.m_clrMenuItemBorder}, {{5, 5}, vm.m_clrHighlight}, {{0, 10}, kSentinel}}},
        {"pressed status pane: the pressed highlight",
         [&](CDC* pDC) {
             // Both flags are set together, and the pressed colour must win over the plain
             // highlight.
             s_pane.bHighlighted = s_pane.bPressed = TRUE;
             vm.OnDrawRibbonStatusBarPaneBorder(pDC, nullptr, pPane);
         },
         {{{5, 5}, vm.m_clrHighlightDn}}},
        {"idle status pane: white text, nothing drawn",
         [&](CDC* pDC) { EXPECT_EQ(RGB(255, 255, 255), vm.OnDrawRibbonStatusBarPaneBorder(pDC, nullptr, pPane)); },
         {{{5, 5}, kSentinel}}},
    };
    look_test::CheckPixelCases(cases, CSize(40, 20), kSentinel, 6, reset);
    zara::SetLookRibbonTable(pSaved);

    // Pressed counts only together with highlighted: the fourth row is pressed alone and gets the
    // ordinary bar face. Disabled outranks both, changes the line to the bar shadow and does not
    // write the fill.
    const struct {
        BOOL bHighlighted, bPressed, bDisabled;
        COLORREF clrLine, clrFill;
    } colors[] = {
        {FALSE, FALSE, FALSE, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarFace},
        {TRUE, FALSE, FALSE, g_globalData.m_clrBarDkShadow, vm.m_clrHighlight},
        {TRUE, TRUE, FALSE, g_globalData.m_clrBarDkShadow, vm.m_clrHighlightDn},
        {FALSE, TRUE, FALSE, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarFace},
        {TRUE, TRUE, TRUE, g_globalData.m_clrBarShadow, RGB(1, 2, 3)},  // the fill is left as it was
    };
    for (const auto& c : colors) {
        // Both outputs start at (1, 2, 3), so the disabled row can show that the fill was not
        // written and the others that it was.
        COLORREF clrLine = RGB(1, 2, 3), clrFill = RGB(1, 2, 3);
        vm.GetRibbonSliderColors(nullptr, c.bHighlighted, c.bPressed, c.bDisabled, clrLine, clrFill);
        EXPECT_EQ(c.clrLine, clrLine) << c.bHighlighted << c.bPressed << c.bDisabled;
        EXPECT_EQ(c.clrFill, clrFill) << c.bHighlighted << c.bPressed << c.bDisabled;
    }
}

// A toolbar's dropped-down menu button reaches four pixels into the menu
// open below it and is filled with the pressed highlight.
TEST_F(LookVS2010, DroppedToolbarMenuButtonJoinsItsMenu)
{
    auto& vm = *m_vm;
    static CWnd* s_pPopupWnd = nullptr;
    CWnd wndPopup;
    // A real but invisible window for the open menu. Attach only ties the handle to wndPopup; at
    // the end Detach takes it back, and it is destroyed through the API call.
    wndPopup.Attach(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 100, 100, 100, 100, nullptr,
                                      nullptr, nullptr, nullptr));
    s_pPopupWnd = &wndPopup;
    // The button's own address is returned as the popup. It merely has to be non-null to say that
    // a menu is open; the window and the direction come from pfnGetPopupMenu below.
    m_toolbarsTable.pfnMenuButtonPopup = [](CZaraToolbarMenuButton* pButton) {
        return reinterpret_cast<CZaraPopupMenu*>(pButton);
    };
    // Hands over the window through a static because a function pointer cannot carry a captured
    // local. A direction of 1 means that the menu opens below the button, so the extension has to
    // go downward.
    m_toolbarsTable.pfnGetPopupMenu = [](CZaraPopupMenu*, zara::LookPopupMenu& menu) -> BOOL {
        menu.pWnd = s_pPopupWnd;
        menu.nDropDirection = 1;
        return TRUE;
    };
    TestButton button("CZaraToolbarMenuButton");
    button.m_bDroppedDown = TRUE;
    const std::vector<PixelCase> cases = {
        {"dropped: the pressed highlight, four pixels longer toward the menu",
         [&](CDC* pDC) {
             // The button has rows 0 to 19 and the fill continues through rows 20 to 23; row 24
             // must stay untouched. A menu-bar button in the same state reaches just two rows down
             // and is filled with (233, 236, 238).
             vm.OnFillButtonInterior(pDC, button.Button(), CRect(0, 0, 40, 20), CZaraVisualManager::BtnStatePressed);
         },
         {{{20, 10}, RGB(255, 232, 166)}, {{20, 23}, RGB(255, 232, 166)}, {{20, 24}, kSentinel}}},
    };
    CheckCases(cases);
    // Cleared before the window is destroyed, so the static does not keep pointing to a local
    // object after the test.
    s_pPopupWnd = nullptr;
    ::DestroyWindow(wndPopup.Detach());
}

// Gripper dots in the look's own colour, with no light dots beside them; the
// white glyphs recoloured while the look lives and back to the strip as
// loaded (black) after it.
TEST_F(LookVS2010, GripperDotsAndRecolouredWhiteGlyphs)
{
    const COLORREF clrDots = RGB(96, 114, 140);
    DibCanvas gripper(20, 8, kSentinel);
    // The rectangle is 6 rows high on a canvas of 8. Each dot covers rows 2 and 3, and the first
    // starts at column 2, followed by others at 6, 10 and 14.
    m_vm->OnDrawBarGripper(&gripper.DC(), CRect(0, 0, 20, 6), FALSE, nullptr);
    // Four 2 x 2 dots along the middle, four pixels apart.
    for (int x : {2, 3, 6, 7, 10, 11, 14, 15}) {
        EXPECT_EQ(clrDots, gripper.Pixel(x, 2)) << x;
        EXPECT_EQ(clrDots, gripper.Pixel(x, 3)) << x;
    }
    // Points just outside the dots: the gap to the right, the pixel diagonally below the first
    // dot, and its neighbours to the left and above. A second set of dots shifted by a pixel would
    // reach (4, 4).
    for (const CPoint pt : {CPoint(4, 2), CPoint(4, 4), CPoint(1, 2), CPoint(16, 2), CPoint(2, 1)})
        EXPECT_EQ(kSentinel, gripper.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;

    const COLORREF clrBack = RGB(255, 0, 255);
    // Draws the check glyph in its white state and collects each colour that differs from the
    // background. Magenta is used behind it because it is far from white, black and the recoloured
    // tone, so blended edge pixels are not taken for any of them.
    auto glyphColours = [&]() {
        DibCanvas canvas(24, 24, clrBack);
        MenuGlyphSet::Draw(&canvas.DC(), MenuGlyphSet::IdCheck, CRect(0, 0, 24, 24), MenuGlyphSet::StateWhite);
        std::set<COLORREF> colours;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (canvas.Pixel(x, y) != clrBack)
                    colours.insert(canvas.Pixel(x, y));
        return colours;
    };
    // The glyph's edges blend into the background: its brightest pixels
    // carry the strip's colour.
    auto anyNear = [](const std::set<COLORREF>& colours, COLORREF clr) {
        for (COLORREF c : colours)
            if (DibCanvas::Near(clr, c, 2))
                return true;
        return false;
    };
    const std::set<COLORREF> recoloured = glyphColours();
    EXPECT_TRUE(anyNear(recoloured, RGB(206, 212, 221)));
    EXPECT_FALSE(anyNear(recoloured, RGB(255, 255, 255)));
    // Destroying the look is the step under test: the glyphs are shared and must lose its colour
    // with it. m_vm is empty from here on, so this has to stay after the last use of the look.
    m_vm.reset();
    const std::set<COLORREF> plain = glyphColours();
    EXPECT_TRUE(anyNear(plain, RGB(0, 0, 0)));
    EXPECT_FALSE(anyNear(plain, RGB(255, 255, 255)));
    EXPECT_FALSE(anyNear(plain, RGB(206, 212, 221)));
}
