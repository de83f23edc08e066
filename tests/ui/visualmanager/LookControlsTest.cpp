// The default look of the basic controls, drawn on DIB canvases.

#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "CZaraToolTipParams.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "ZaraLookControlsTable.h"

#include <vssym32.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look_controls_test_unit {

using namespace look_test;

namespace {

using ScopedControls = ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable>;

using LookControls = LookFixture;

// ---------------------------------------------------------------- check box and radio button

TEST_F(LookControls, CheckBoxInAWideRectangleIsASquareCentredBox)
{
    // The rectangle is 20 wide and 12 high. The side of the box is the shorter length, 12, and the
    // spare 8 pixels of width are split 4 and 4, which puts its left edge at 14.
    DibCanvas canvas(40, 32, kSentinel);
    m_vm.OnDrawCheckBox(&canvas.DC(), CRect(10, 10, 30, 22), FALSE, FALSE, TRUE);

    // The 12 x 12 box (14, 10, 26, 22) loses one pixel to its outer frame.
    EXPECT_EQ(CRect(15, 11, 25, 21), BoundsNot(canvas, kSentinel));
    // The three checks walk inwards one pixel at a time: the outer edge, the inner edge, then the
    // 6 x 6 field that shows the window colour because the box is enabled. Dark colours at the top
    // left and light ones at the bottom right make the box look sunken.
    EXPECT_TRUE(IsFrame(canvas, CRect(15, 11, 25, 21), g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarHilite));
    EXPECT_TRUE(IsFrame(canvas, CRect(16, 12, 24, 20), g_globalData.m_clrBarShadow, g_globalData.m_clrBarLight));
    EXPECT_TRUE(AllColor(canvas, CRect(17, 13, 23, 19), g_globalData.m_clrWindow));
}

TEST_F(LookControls, CheckBoxInATallRectangleIsShortenedAndCentred)
{
    // The rectangle is 12 wide and 20 high, so the spare 8 pixels are now vertical: the box is
    // (10, 14, 22, 26), and without its outermost pixel (11, 15, 21, 25).
    DibCanvas canvas(32, 40, kSentinel);
    m_vm.OnDrawCheckBox(&canvas.DC(), CRect(10, 10, 22, 30), FALSE, FALSE, FALSE);
    EXPECT_EQ(CRect(11, 15, 21, 25), BoundsNot(canvas, kSentinel));
    // Disabled: the bar face inside.
    EXPECT_TRUE(AllColor(canvas, CRect(13, 17, 19, 23), g_globalData.m_clrBarFace));
}

TEST_F(LookControls, IndeterminateCheckBoxFillsTheCheckerboardClassicAndBarShadowOnGlass)
{
    // The state 2 passed to OnDrawCheckBoxEx is the indeterminate one. The DC gets two known,
    // different colours first, because GDI paints a monochrome pattern brush in the text and
    // background colours of the DC it draws on.
    DibCanvas classic(40, 32, kSentinel);
    classic.DC().SetTextColor(g_globalData.m_clrBarText);
    classic.DC().SetBkColor(g_globalData.m_clrWindow);
    m_vm.OnDrawCheckBoxEx(&classic.DC(), CRect(10, 10, 30, 22), 2, FALSE, FALSE, TRUE);
    const CRect rectInner(17, 13, 23, 19);
    // Exactly two colours, unequal horizontal neighbours and equal diagonal ones together describe
    // a checkerboard. The test doesn't say which colour comes first, so it holds wherever the
    // pattern's origin falls.
    EXPECT_EQ(2u, ColorsIn(classic, rectInner).size());
    // Both loops stop one short of the edge, since each step also reads the pixel to the right and
    // the one diagonally below. For the 6 x 6 field that gives 5 x 5 positions.
    for (int y = rectInner.top; y + 1 < rectInner.bottom; ++y)
        for (int x = rectInner.left; x + 1 < rectInner.right; ++x) {
            EXPECT_NE(classic.Pixel(x, y), classic.Pixel(x + 1, y)) << x << "," << y;
            EXPECT_EQ(classic.Pixel(x, y), classic.Pixel(x + 1, y + 1)) << x << "," << y;
        }

    // The flag is static and not part of m_vm, so it changes every drawing from here on. The
    // classic canvas has to be finished before it is set.
    CZaraToolBarImages::s_bIsDrawOnGlass = TRUE;
    DibCanvas glass(40, 32, kSentinel);
    m_vm.OnDrawCheckBoxEx(&glass.DC(), CRect(10, 10, 30, 22), 2, FALSE, FALSE, TRUE);
    // On glass there is a single dark edge instead of two nested ones, so the flat fill starts one
    // pixel in, at (16, 12), where the classic box still has its inner edge.
    EXPECT_TRUE(IsFrame(glass, CRect(15, 11, 25, 21), g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow));
    EXPECT_TRUE(AllColor(glass, CRect(16, 12, 24, 20), g_globalData.m_clrBarShadow));
}

TEST_F(LookControls, HighlightedCheckBoxDrawsAFocusRectangleAroundTheBox)
{
    // Both canvases get the same box and differ only in the highlight argument. The focus
    // rectangle takes the one-pixel ring the box leaves free: (15, 11, 25, 21) grows to (14, 10,
    // 26, 22).
    DibCanvas plain(40, 32, kSentinel);
    DibCanvas focused(40, 32, kSentinel);
    m_vm.OnDrawCheckBox(&plain.DC(), CRect(10, 10, 30, 22), FALSE, FALSE, TRUE);
    m_vm.OnDrawCheckBox(&focused.DC(), CRect(10, 10, 30, 22), TRUE, FALSE, TRUE);
    EXPECT_EQ(CRect(14, 10, 26, 22), BoundsNot(focused, kSentinel));
    EXPECT_EQ(CRect(15, 11, 25, 21), BoundsNot(plain, kSentinel));
}

TEST_F(LookControls, OwnCheckMarkDrawsATickInsteadOfTheGlyph)
{
    // The glyph version must be drawn before m_bOwnCheckMark is set, because both drawings use the
    // same m_vm and the switch stays on afterwards.
    DibCanvas glyph(40, 40, kSentinel);
    m_vm.OnDrawCheckBox(&glyph.DC(), CRect(10, 10, 30, 30), FALSE, TRUE, TRUE);
    m_vm.m_bOwnCheckMark = TRUE;
    m_vm.m_dblCheckMarkScale = 2.0;
    DibCanvas tick(40, 40, kSentinel);
    m_vm.OnDrawCheckBox(&tick.DC(), CRect(10, 10, 30, 30), FALSE, TRUE, TRUE);

    // One bordered box, the tick in the dark shadow inside it.
    EXPECT_TRUE(IsFrame(tick, CRect(11, 11, 29, 29), g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow));
    // The counted area starts three pixels inside the frame, so the frame, which has the same
    // colour, can't add to the count. A lower limit instead of an exact number leaves the shape of
    // the tick free.
    EXPECT_GT(CountColor(tick, CRect(14, 14, 26, 26), g_globalData.m_clrBarDkShadow), 10);
    EXPECT_GT(CountDifferent(glyph, tick), 0);
}

TEST_F(LookControls, RadioButtonColours)
{
    // The fill and the dot are checked separately. With the button off the dot colour equals the
    // fill, which shows that no dot was drawn.
    struct Case {
        BOOL bOn, bHighlighted, bEnabled;
        COLORREF clrFill, clrDot;
    };
    const CZaraGlobalData& g = g_globalData;
    // The last row is highlighted as well as disabled, and being disabled wins: the dot is the
    // plain shadow, not the dark one, and the fill changes to the bar face.
    const Case cases[] = {
        {FALSE, FALSE, TRUE, g.m_clrBarHilite, g.m_clrBarHilite},
        {TRUE, FALSE, TRUE, g.m_clrBarHilite, g.m_clrBarShadow},
        {TRUE, TRUE, TRUE, g.m_clrBarHilite, g.m_clrBarDkShadow},
        {TRUE, TRUE, FALSE, g.m_clrBarFace, g.m_clrBarShadow},
    };
    for (const Case& c : cases) {
        // The circle in (4, 4, 36, 36) has its centre near (20, 20) and a radius of 16. Pixel (5,
        // 5) is about 21 away and stays untouched, the centre shows the dot, and (20, 9) lies
        // between the dot and the rim, where the fill shows.
        DibCanvas canvas(40, 40, kSentinel);
        m_vm.OnDrawRadioButton(&canvas.DC(), CRect(4, 4, 36, 36), c.bOn, c.bHighlighted, FALSE, c.bEnabled);
        EXPECT_EQ(kSentinel, canvas.Pixel(5, 5));  // outside the circle
        EXPECT_EQ(c.clrDot, canvas.Pixel(20, 20));
        EXPECT_EQ(c.clrFill, canvas.Pixel(20, 9));
    }
}

TEST_F(LookControls, CheckRadioDefaultSizeWithoutThemesIsTheMenuCheckPlusOne)
{
    // The metrics are read when the test runs and not written as numbers, because they vary with
    // the display settings of the machine.
    EXPECT_EQ(CSize(::GetSystemMetrics(SM_CXMENUCHECK) + 1, ::GetSystemMetrics(SM_CYMENUCHECK) + 1),
              m_vm.GetCheckRadioDefaultSize());
}

TEST_F(LookControls, CheckRadioDefaultSizeWithTheButtonThemeIsItsTrueSize)
{
    // The running system may have no themes, or a theme that gives no size for the check box.
    // Either case skips the test, since there is nothing to compare with.
    ScopedTheme theme(L"BUTTON");
    if (theme.Get() == nullptr)
        GTEST_SKIP() << "the running theme has no BUTTON class";
    SIZE size = {};
    if (FAILED(::GetThemePartSize(theme.Get(), nullptr, BP_CHECKBOX, 1, nullptr, TS_TRUE, &size)) ||
        (size.cx == 0 && size.cy == 0))
        GTEST_SKIP() << "the BUTTON theme has no check-box size";
    // The look needs both the theme functions and an open theme handle before it can ask the theme
    // for the size. With the handle null, the size comes from the menu check metrics instead.
    BindThemeFunctions(m_vm);
    m_vm.m_hThemeButton = theme.Get();
    EXPECT_EQ(CSize(size), m_vm.GetCheckRadioDefaultSize());
    // The handle is only lent to m_vm. The local ScopedTheme ends before the fixture's member
    // does, so m_vm must let go of the handle here or it would keep one that is no longer valid.
    m_vm.m_hThemeButton = nullptr;
}

// ---------------------------------------------------------------- spin buttons

// The spin drawing against the same frames and glyphs drawn one by one.
struct SpinCase {
    // The low two bits choose the pressed button, as (nState & 3) - 1: 0 is the first, 1 the
    // second, and any other result neither. Bit 0x10 disables the control, which greys both glyphs
    // but doesn't stop a button from looking pressed.
    int nState;
    BOOL bHorz;
    bool bFirstPressed, bSecondPressed;
    int nGlyphState;
    int cy = 42;  // height of the spin rectangle
};

TEST_F(LookControls, SpinButtonStateBits)
{
    // The row with 0x11 combines the two parts of the state: 0x11 & 3 is 1, so the first button is
    // pressed, and bit 0x10 makes the glyphs grey at the same time.
    const SpinCase cases[] = {
        {0, FALSE, false, false, MenuGlyphSet::StateBlack},  // (0 & 3) - 1: none
        {1, FALSE, true, false, MenuGlyphSet::StateBlack},
        {2, FALSE, false, true, MenuGlyphSet::StateBlack},
        {3, FALSE, false, false, MenuGlyphSet::StateBlack},  // 3 - 1 = 2: none
        {0x10, FALSE, false, false, MenuGlyphSet::StateGray},
        {0x11, TRUE, true, false, MenuGlyphSet::StateGray},
        {2, TRUE, false, true, MenuGlyphSet::StateBlack},
        // Odd height: the first button's bottom edge moves up by half of
        // it, so the upper button is the taller one.
        {0, FALSE, false, false, MenuGlyphSet::StateBlack, 43},
        {1, FALSE, true, false, MenuGlyphSet::StateBlack, 43},
    };
    const CZaraGlobalData& g = g_globalData;
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nState << " height " << c.cy);
        DibCanvas canvas(32, c.cy, kSentinel);
        m_vm.OnDrawSpinButtons(&canvas.DC(), CRect(0, 0, 32, c.cy), c.nState, c.bHorz, nullptr);

        // Buttons of the rectangle less one pixel: vertical halves (upper
        // first) or horizontal halves (right first).
        const int nSplit = (c.cy - 1) - (c.cy - 2) / 2;
        // Row nSplit belongs to neither button. For height 42, nSplit is 41 - 20 = 21, giving rows
        // 1 to 20 and 22 to 40. For height 43 it is 42 - 20 = 22, giving rows 1 to 21 and 23 to
        // 41, so the extra row goes to the upper button.
        CRect first(1, 1, 31, nSplit), second(1, nSplit + 1, 31, c.cy - 1);
        int glyphs[2] = {MenuGlyphSet::IdArrowUp, MenuGlyphSet::IdArrowDown};
        if (c.bHorz) {
            // Side by side, the halves meet at x = 16 with no gap and are 15 pixels wide each. The
            // first button is the right one, so state bit 1 presses the right arrow, and the glyph
            // order has to follow.
            first = CRect(16, 1, 31, c.cy - 1);
            second = CRect(1, 1, 16, c.cy - 1);
            glyphs[0] = MenuGlyphSet::IdArrowRight;
            glyphs[1] = MenuGlyphSet::IdArrowLeft;
        }
        EXPECT_EQ(kSentinel, canvas.Pixel(0, 0));
        // A pressed button has the two edge colours swapped, so the shadow lies at the top left.
        // Row and column 0 stay untouched, because the buttons start one pixel inside the
        // rectangle.
        EXPECT_TRUE(IsFrame(canvas, first, c.bFirstPressed ? g.m_clrBarShadow : g.m_clrBarHilite,
                            c.bFirstPressed ? g.m_clrBarHilite : g.m_clrBarShadow));
        EXPECT_TRUE(IsFrame(canvas, second, c.bSecondPressed ? g.m_clrBarShadow : g.m_clrBarHilite,
                            c.bSecondPressed ? g.m_clrBarHilite : g.m_clrBarShadow));

        const CRect buttons[2] = {first, second};
        for (int i = 0; i < 2; ++i) {
            // The expected glyph is placed in the whole button, frame included, but the comparison
            // covers only the inside. This also shows that a pressed button keeps its face colour
            // and doesn't shift its arrow.
            DibCanvas expected(32, c.cy, g.m_clrBarFace);
            MenuGlyphSet::Draw(&expected.DC(), glyphs[i], buttons[i], c.nGlyphState);
            CRect inner = buttons[i];
            inner.DeflateRect(1, 1);
            // ASSERT_EQ leaves the test at the first wrong pixel, so a misplaced glyph gives one
            // message and not hundreds. The remaining cases are then not run.
            for (int y = inner.top; y < inner.bottom; ++y)
                for (int x = inner.left; x < inner.right; ++x)
                    ASSERT_EQ(expected.Pixel(x, y), canvas.Pixel(x, y)) << "button " << i << " at " << x << "," << y;
        }
    }
}

TEST_F(LookControls, DisabledSpinGlyphsDifferFromEnabledOnes)
{
    // The state test takes its expected glyphs from MenuGlyphSet itself, so it would still pass if
    // black and grey glyphs looked the same. This comparison rules that out.
    DibCanvas enabled(32, 42, kSentinel);
    DibCanvas disabled(32, 42, kSentinel);
    m_vm.OnDrawSpinButtons(&enabled.DC(), CRect(0, 0, 32, 42), 0, FALSE, nullptr);
    m_vm.OnDrawSpinButtons(&disabled.DC(), CRect(0, 0, 32, 42), 0x10, FALSE, nullptr);
    EXPECT_GT(CountDifferent(enabled, disabled), 0);
}

// ---------------------------------------------------------------- push button

struct TestButton {
    // These are the answers the table's functions give in place of a real button, so a test can
    // choose any combination of states without creating a window.
    BOOL bPressed = FALSE, bHot = FALSE, bChecked = FALSE, bDefault = FALSE, bDisabled = FALSE;
    // This one is an output: it keeps the argument the look passed when it asked whether the
    // button is the default one.
    BOOL bAskedWithFocusCheck = FALSE;
};
// The table's lambdas capture nothing, so they can't hold a state of their own and share this
// object. It outlives each test and keeps its last values, so a test that uses the table has to
// set it first.
TestButton s_button;

zara::LookControlsTable ButtonTable()
{
    zara::LookControlsTable table;
    // The functions ignore the pointer they are given and answer from s_button, so the button
    // passed to the look doesn't have to be a real one.
    table.pfnIsButtonPressed = [](CZaraButton*) { return s_button.bPressed; };
    table.pfnIsButtonHot = [](CZaraButton*) { return s_button.bHot; };
    table.pfnIsButtonChecked = [](CZaraButton*) { return s_button.bChecked; };
    table.pfnIsButtonDisabled = [](CZaraButton*) { return s_button.bDisabled; };
    table.pfnIsDefaultButton = [](CZaraButton*, BOOL bCheckFocus) {
        s_button.bAskedWithFocusCheck = bCheckFocus;
        return s_button.bDefault;
    };
    return table;
}

// This is a non-null pointer to something that isn't a CZaraButton. It may be passed on and
// compared, but calling a member through it would be undefined behaviour, so the look has to get
// the button's state through the table.
CZaraButton* const kButton = reinterpret_cast<CZaraButton*>(&s_button);

TEST_F(LookControls, PushButtonFrames)
{
    ScopedControls table(ButtonTable());
    const CZaraGlobalData& g = g_globalData;
    struct Case {
        const char* pszName;
        TestButton state;
        bool bDefaultFrame, bSunken;
    };
    // The rows start with a default state, and the assignments below fill them in by index. Adding
    // or moving a row means adjusting those indexes too.
    Case cases[] = {
        {"normal", {}, false, false},
        {"default", {}, true, false},
        {"pressed", {}, false, true},
        {"pressed, not hot", {}, false, false},
        {"checked", {}, false, true},
    };
    cases[1].state.bDefault = TRUE;
    // Being pressed sinks the button only while it is also hot. The row after this one sets just
    // the pressed flag and expects the raised frame. A checked button is sunken without either
    // flag.
    cases[2].state.bPressed = cases[2].state.bHot = TRUE;
    cases[3].state.bPressed = TRUE;
    cases[4].state.bChecked = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Copying the row's state also clears bAskedWithFocusCheck, so the check after the drawing
        // proves that this very call asked for the focus and not an earlier one.
        s_button = c.state;
        DibCanvas canvas(60, 30, kSentinel);
        // The text colour starts at a value no system colour has, so a call that forgot to set it
        // would show.
        COLORREF clrText = (COLORREF)-1;
        EXPECT_TRUE(m_vm.OnDrawPushButton(&canvas.DC(), CRect(0, 0, 60, 30), kButton, clrText));
        EXPECT_TRUE(s_button.bAskedWithFocusCheck);
        EXPECT_EQ(g.m_clrBarText, clrText);

        // The default frame takes one pixel off every side and moves the rest inwards. The face is
        // then (3, 3, 57, 27), and without that frame (2, 2, 58, 28).
        CRect rect(0, 0, 60, 30);
        if (c.bDefaultFrame) {
            EXPECT_TRUE(IsFrame(canvas, rect, g.m_clrBarDkShadow, g.m_clrBarDkShadow));
            rect.DeflateRect(1, 1);
        }
        // Sunken and raised buttons differ in more than swapped sides: the sunken one has the dark
        // shadow and the highlight on the outer edge, the raised one the light colour and the dark
        // shadow.
        if (c.bSunken) {
            EXPECT_TRUE(IsFrame(canvas, rect, g.m_clrBarDkShadow, g.m_clrBarHilite));
            rect.DeflateRect(1, 1);
            EXPECT_TRUE(IsFrame(canvas, rect, g.m_clrBarShadow, g.m_clrBarLight));
        } else {
            EXPECT_TRUE(IsFrame(canvas, rect, g.m_clrBarLight, g.m_clrBarDkShadow));
            rect.DeflateRect(1, 1);
            EXPECT_TRUE(IsFrame(canvas, rect, g.m_clrBarHilite, g.m_clrBarShadow));
        }
        rect.DeflateRect(1, 1);
        // The checked pattern changes the face; the others keep it.
        EXPECT_EQ(!c.state.bChecked, AllColor(canvas, rect, g.m_clrBarFace));
    }
}

TEST_F(LookControls, DisabledPushButtonTakesTheGreyText)
{
    ScopedControls table(ButtonTable());
    // The object may still hold the state of an earlier test, so it is reset before the one flag
    // that matters is set.
    s_button = TestButton();
    s_button.bDisabled = TRUE;
    DibCanvas canvas(60, 30, kSentinel);
    COLORREF clrText = (COLORREF)-1;
    m_vm.OnDrawPushButton(&canvas.DC(), CRect(0, 0, 60, 30), kButton, clrText);
    EXPECT_EQ(g_globalData.m_clrGrayedText, clrText);
}

TEST_F(LookControls, PushButtonWithoutTheControlsTableIsAPlainButton)
{
    // No table is installed here, so s_button is never asked, whatever an earlier test left in it.
    // The look treats the button as neither pressed, checked, default nor disabled.
    DibCanvas canvas(60, 30, kSentinel);
    COLORREF clrText = (COLORREF)-1;
    m_vm.OnDrawPushButton(&canvas.DC(), CRect(0, 0, 60, 30), kButton, clrText);
    EXPECT_TRUE(IsFrame(canvas, CRect(0, 0, 60, 30), g_globalData.m_clrBarLight, g_globalData.m_clrBarDkShadow));
    EXPECT_EQ(g_globalData.m_clrBarText, clrText);
}

// ---------------------------------------------------------------- scroll bars

// A horizontal window with right-to-left layout, for the arrow swap.
class LayoutWindow {
public:
    explicit LayoutWindow(DWORD dwExStyle)
    {
        // The window is never shown. It exists only so that its extended style can be read through
        // a CWnd.
        m_hwnd = ::CreateWindowEx(dwExStyle, L"STATIC", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr,
                                  nullptr);
        m_wnd.Attach(m_hwnd);
    }
    ~LayoutWindow()
    {
        // The CWnd has to give up the handle first, because its own destructor would otherwise
        // destroy the attached window as well.
        m_wnd.Detach();
        ::DestroyWindow(m_hwnd);
    }
    CWnd* Get() { return &m_wnd; }

private:
    HWND m_hwnd;
    CWnd m_wnd;
};

// The table's function has no captures, so the window for the current case is handed to it through
// this pointer.
CWnd* s_pScrollBarWnd = nullptr;

TEST_F(LookControls, ThemedScrollBarPartsAreTheRawThemeParts)
{
    ScopedTheme theme(L"SCROLLBAR");
    if (theme.Get() == nullptr)
        GTEST_SKIP() << "the running theme has no SCROLLBAR class";
    BindThemeFunctions(m_vm);
    m_vm.m_hThemeScrollBar = theme.Get();

    // Both windows are created before the loop and outlive it, so s_pScrollBarWnd points to a live
    // window in every case.
    LayoutWindow ltr(0);
    LayoutWindow rtl(WS_EX_LAYOUTRTL);
    zara::LookControlsTable table;
    table.pfnScrollBarWnd = [](CZaraScrollBar*) { return s_pScrollBarWnd; };
    ScopedControls scoped(table);

    enum Op { Thumb, Button, Back };
    struct Case {
        Op op;
        // A thumb call takes no bFirst, so the value in the thumb rows has no effect.
        BOOL bHorz, bFirst, bHighlighted, bPressed, bDisabled, bRTL;
        int nPart, nState;
    };
    // The states rank as disabled, pressed, highlighted, normal, numbered 4, 3, 2 and 1. The
    // fourth row sets the first three flags together and expects 4. For the track, the first part
    // is the lower one and the second the upper one.
    const Case cases[] = {
        {Thumb, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, SBP_THUMBBTNHORZ, 1},
        {Thumb, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, SBP_THUMBBTNVERT, 2},
        {Thumb, FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, SBP_THUMBBTNVERT, 3},
        {Thumb, TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, SBP_THUMBBTNHORZ, 4},
        {Button, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, SBP_ARROWBTN, ABS_UPNORMAL},
        {Button, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, SBP_ARROWBTN, ABS_DOWNHOT},
        {Button, TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, SBP_ARROWBTN, ABS_LEFTPRESSED},
        {Button, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, SBP_ARROWBTN, ABS_RIGHTDISABLED},
        // Right to left: the first button of a horizontal bar draws as the second.
        {Button, TRUE, TRUE, TRUE, FALSE, FALSE, TRUE, SBP_ARROWBTN, ABS_RIGHTHOT},
        {Button, TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, SBP_ARROWBTN, ABS_LEFTNORMAL},
        {Button, FALSE, TRUE, FALSE, FALSE, FALSE, TRUE, SBP_ARROWBTN, ABS_UPNORMAL},
        {Back, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, SBP_LOWERTRACKHORZ, 1},
        {Back, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, SBP_UPPERTRACKHORZ, 2},
        {Back, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, SBP_LOWERTRACKVERT, 3},
        {Back, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, SBP_UPPERTRACKVERT, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.nPart << " state " << c.nState);
        // Only the window behind the table's function tells the look about the layout, as the
        // scroll bar argument is null. The vertical right-to-left row still expects the up arrow,
        // so the swap is limited to horizontal bars.
        s_pScrollBarWnd = c.bRTL ? rtl.Get() : ltr.Get();
        // Both canvases start with the same colour, so theme parts with transparent or blended
        // pixels also come out the same.
        DibCanvas drawn(40, 40, kSentinel);
        DibCanvas raw(40, 40, kSentinel);
        const CRect rect(4, 4, 36, 36);
        if (c.op == Thumb)
            m_vm.OnScrollBarDrawThumb(&drawn.DC(), nullptr, rect, c.bHorz, c.bHighlighted, c.bPressed, c.bDisabled);
        else if (c.op == Button)
            m_vm.OnScrollBarDrawButton(&drawn.DC(), nullptr, rect, c.bHorz, c.bHighlighted, c.bPressed, c.bFirst,
                                       c.bDisabled);
        else
            m_vm.OnScrollBarFillBackground(&drawn.DC(), nullptr, rect, c.bHorz, c.bHighlighted, c.bPressed,
                                           c.bFirst, c.bDisabled);
        ::DrawThemeBackground(theme.Get(), raw.DC().GetSafeHdc(), c.nPart, c.nState, rect, nullptr);
        EXPECT_EQ(0, CountDifferent(drawn, raw));
    }
    // The windows and the theme end with this test, so neither the static pointer nor m_vm may
    // keep them.
    s_pScrollBarWnd = nullptr;
    m_vm.m_hThemeScrollBar = nullptr;
}

TEST_F(LookControls, ThemedDropButtonToolTipAndCommandLinkAreTheRawThemeParts)
{
    ScopedTheme button(L"BUTTON");
    ScopedTheme toolTip(L"TOOLTIP");
    ScopedTheme taskDialog(L"TASKDIALOG");
    BindThemeFunctions(m_vm);
    const CRect rect(4, 4, 36, 28);
    // Each theme class is tested on its own if the running theme has it. The count makes sure that
    // a run without any of them is reported as skipped and not as passed.
    int nCompared = 0;
    if (button.Get() != nullptr) {
        m_vm.m_hThemeButton = button.Get();
        // The last row is pressed and highlighted at once, and the pressed state wins.
        const struct {
            BOOL bPressed, bHighlighted;
            int nState;
        } cases[] = {{FALSE, FALSE, PBS_NORMAL}, {FALSE, TRUE, PBS_HOT}, {TRUE, TRUE, PBS_PRESSED}};
        for (const auto& c : cases) {
            DibCanvas drawn(40, 32, kSentinel);
            m_vm.OnDrawDateTimeDropButton(&drawn.DC(), rect, FALSE, c.bPressed, c.bHighlighted, nullptr);
            // The theme part one pixel shorter, the arrow over it.
            DibCanvas raw(40, 32, kSentinel);
            // The arrow is centred in the shortened rectangle too, so the expected drawing uses
            // rectPart for both steps. With the full height the arrow could land one row lower.
            const CRect rectPart(rect.left, rect.top, rect.right, rect.bottom - 1);
            ::DrawThemeBackground(button.Get(), raw.DC().GetSafeHdc(), BP_PUSHBUTTON, c.nState, rectPart, nullptr);
            MenuGlyphSet::Draw(&raw.DC(), MenuGlyphSet::IdArrowDown, rectPart, MenuGlyphSet::StateDkGray);
            EXPECT_EQ(0, CountDifferent(drawn, raw)) << c.nState;
        }
        m_vm.m_hThemeButton = nullptr;
        ++nCompared;
    }
    if (toolTip.Get() != nullptr) {
        m_vm.m_hThemeToolTip = toolTip.Get();
        DibCanvas drawn(40, 32, kSentinel);
        COLORREF clrText = (COLORREF)-1, clrLine = (COLORREF)-1;
        m_vm.OnFillToolTip(&drawn.DC(), nullptr, rect, clrText, clrLine);
        DibCanvas raw(40, 32, kSentinel);
        ::DrawThemeBackground(toolTip.Get(), raw.DC().GetSafeHdc(), TTP_STANDARD, 0, rect, nullptr);
        EXPECT_EQ(0, CountDifferent(drawn, raw));
        COLORREF clrThemeText = (COLORREF)-1;
        // A theme may define no text colour for tooltips. The returned colour is compared only
        // when the theme answers the same query.
        if (SUCCEEDED(::GetThemeColor(toolTip.Get(), TTP_STANDARD, 0, TMT_TEXTCOLOR, &clrThemeText))) {
            EXPECT_EQ(clrThemeText, clrText);
        }
        m_vm.m_hThemeToolTip = nullptr;
        ++nCompared;
    }
    if (taskDialog.Get() != nullptr) {
        m_vm.m_hThemeTaskDialog = taskDialog.Get();
        // Only bAlternate changes between the two calls, so it alone moves the theme state from 2
        // to 5.
        for (BOOL bAlternate : {FALSE, TRUE}) {
            DibCanvas drawn(40, 32, kSentinel);
            m_vm.OnDrawCommandLinkImage(&drawn.DC(), rect, bAlternate, TRUE, FALSE, TRUE);
            DibCanvas raw(40, 32, kSentinel);
            ::DrawThemeBackground(taskDialog.Get(), raw.DC().GetSafeHdc(), TDLG_EXPANDOBUTTON, bAlternate ? 5 : 2,
                                  rect, nullptr);
            EXPECT_EQ(0, CountDifferent(drawn, raw)) << bAlternate;
        }
        m_vm.m_hThemeTaskDialog = nullptr;
        ++nCompared;
    }
    if (nCompared == 0)
        GTEST_SKIP() << "the running theme has none of the BUTTON, TOOLTIP and TASKDIALOG classes";
}

// What the stand-in theme drawing was last handed.
struct ThemeCall {
    // The starting values are ones no case expects: a handle that isn't null, and -1 for part and
    // state. A call that never arrived therefore can't look like the null handle or the state 0 of
    // the tooltip case.
    int nCalls = 0;
    HDC hdc = reinterpret_cast<HDC>(1);
    int nPart = -1, nState = -1;
};
ThemeCall s_themeCall;

// It has the signature of the real theme function, so its address fits the look's function
// pointer. It draws nothing and reports success, so the look goes on as after a real drawing.
HRESULT WINAPI RecordThemeBackground(HTHEME, HDC hdc, int nPart, int nState, const RECT*, const RECT*)
{
    ++s_themeCall.nCalls;
    s_themeCall.hdc = hdc;
    s_themeCall.nPart = nPart;
    s_themeCall.nState = nState;
    return S_OK;
}

TEST_F(LookControls, ThemedPartsOfANullDcReachTheThemeAsANullHandle)
{
    // The value is made up and opens no theme. It only has to be non-null so that the look takes
    // its themed path, and it may reach nothing but the recording function.
    const HTHEME hTheme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x5A5A));
    ScopedValue<CZaraWinXPThemeManager::PFN_DrawThemeBackground> draw(m_vm.m_pfDrawThemeBackground,
                                                                      &RecordThemeBackground);
    // With the colour query removed, the made-up handle can't reach the real theme library by way
    // of the tooltip's text colour.
    ScopedValue<CZaraWinXPThemeManager::PFN_GetThemeColor> color(m_vm.m_pfGetThemeColor, nullptr);
    // The scoped values put the old handles back when the test body ends, before m_vm is
    // destroyed, so the look never has to clean up a handle that doesn't exist.
    ScopedValue<HTHEME> button(m_vm.m_hThemeButton, hTheme);
    ScopedValue<HTHEME> toolTip(m_vm.m_hThemeToolTip, hTheme);
    ScopedValue<HTHEME> scrollBar(m_vm.m_hThemeScrollBar, hTheme);

    const CRect rect(0, 0, 20, 16);
    struct Case {
        const char* pszName;
        std::function<void(CZaraVisualManager&)> draw;
        int nPart, nState;
    };
    const Case cases[] = {
        {"date-time drop button",
         [&](CZaraVisualManager& vm) {
             vm.OnDrawDateTimeDropButton(nullptr, rect, FALSE, TRUE, FALSE, nullptr);
         },
         BP_PUSHBUTTON, PBS_PRESSED},
        {"tooltip",
         [&](CZaraVisualManager& vm) {
             COLORREF clrText = 0, clrLine = 0;
             // Without the colour query the fill's own answer.
             EXPECT_TRUE(vm.OnFillToolTip(nullptr, nullptr, rect, clrText, clrLine));
         },
         TTP_STANDARD, 0},
        {"scroll bar thumb",
         [&](CZaraVisualManager& vm) {
             vm.OnScrollBarDrawThumb(nullptr, nullptr, rect, TRUE, TRUE, FALSE, FALSE);
         },
         SBP_THUMBBTNHORZ, 2},
        {"scroll bar arrow",
         [&](CZaraVisualManager& vm) {
             vm.OnScrollBarDrawButton(nullptr, nullptr, rect, FALSE, FALSE, FALSE, FALSE, FALSE);
         },
         SBP_ARROWBTN, ABS_DOWNNORMAL},
        {"scroll bar background",
         [&](CZaraVisualManager& vm) {
             vm.OnScrollBarFillBackground(nullptr, nullptr, rect, FALSE, FALSE, FALSE, TRUE, TRUE);
         },
         SBP_LOWERTRACKVERT, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The record is cleared for each case, so the count of one below belongs to this drawing
        // alone and a second theme call would show too.
        s_themeCall = ThemeCall();
        c.draw(m_vm);
        EXPECT_EQ(1, s_themeCall.nCalls);
        EXPECT_EQ(nullptr, s_themeCall.hdc);
        EXPECT_EQ(c.nPart, s_themeCall.nPart);
        EXPECT_EQ(c.nState, s_themeCall.nState);
    }
}

TEST_F(LookControls, ClassicScrollBar)
{
    const CZaraGlobalData& g = g_globalData;
    // A classic thumb is one frame around a flat fill, so a single pixel from the middle is enough
    // to tell the fill. Pressing darkens both: the frame goes from shadow to dark shadow and the
    // fill from face to shadow.
    DibCanvas thumb(40, 20, kSentinel);
    m_vm.OnScrollBarDrawThumb(&thumb.DC(), nullptr, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE, FALSE);
    EXPECT_TRUE(IsFrame(thumb, CRect(0, 0, 40, 20), g.m_clrBarShadow, g.m_clrBarShadow));
    EXPECT_EQ(g.m_clrBarFace, thumb.Pixel(20, 10));

    DibCanvas pressed(40, 20, kSentinel);
    m_vm.OnScrollBarDrawThumb(&pressed.DC(), nullptr, CRect(0, 0, 40, 20), TRUE, FALSE, TRUE, FALSE);
    EXPECT_TRUE(IsFrame(pressed, CRect(0, 0, 40, 20), g.m_clrBarDkShadow, g.m_clrBarDkShadow));
    EXPECT_EQ(g.m_clrBarShadow, pressed.Pixel(20, 10));

    DibCanvas disabled(40, 20, kSentinel);
    m_vm.OnScrollBarDrawThumb(&disabled.DC(), nullptr, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE, TRUE);
    // A disabled thumb isn't drawn at all, so the canvas keeps its starting colour everywhere.
    EXPECT_EQ(0, disabled.CountNot(kSentinel, 0));

    // The track: the face darkened or lightened by a tenth.
    DibCanvas track(40, 20, kSentinel);
    m_vm.OnScrollBarFillBackground(&track.DC(), nullptr, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE, TRUE, FALSE);
    const COLORREF clrFace = g.m_clrBarFace;
    // The direction depends on the system's face colour, so the test makes the same choice as the
    // look and passes with light and dark colour schemes alike.
    const COLORREF clrTrack = CZaraDrawManager::IsLightColor(clrFace)
                                  ? CZaraDrawManager::DarkenColor(clrFace, 0.1, FALSE)
                                  : CZaraDrawManager::LightenColor(clrFace, 0.1, FALSE);
    EXPECT_TRUE(AllColor(track, CRect(0, 0, 40, 20), clrTrack));
}

TEST_F(LookControls, ClassicScrollBarArrowsAreTheLargeGlyphs)
{
    const struct {
        BOOL bHorz, bFirst;
        int nGlyph;
    } cases[] = {{TRUE, TRUE, MenuGlyphSet::IdArrowLeftTab3d},
                 {TRUE, FALSE, MenuGlyphSet::IdArrowRightTab3d},
                 {FALSE, TRUE, MenuGlyphSet::IdArrowUpLarge},
                 {FALSE, FALSE, MenuGlyphSet::IdArrowDownLarge}};
    for (const auto& c : cases) {
        DibCanvas drawn(20, 20, kSentinel);
        m_vm.OnScrollBarDrawButton(&drawn.DC(), nullptr, CRect(0, 0, 20, 20), c.bHorz, FALSE, FALSE, c.bFirst,
                                   FALSE);
        // The expected button is built in the order fill, frame, glyph. The glyph's state comes
        // from the face colour, as the arrow has to stand out against it.
        DibCanvas expected(20, 20, g_globalData.m_clrBarFace);
        expected.DC().Draw3dRect(CRect(0, 0, 20, 20), g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow);
        MenuGlyphSet::Draw(&expected.DC(), c.nGlyph, CRect(0, 0, 20, 20),
                           MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace, TRUE));
        EXPECT_EQ(0, CountDifferent(drawn, expected)) << c.nGlyph;
        // The arrow reads on the light face: some of it is dark.
        int nDark = 0;
        // The pixel comparison alone would also pass if both sides drew a pale arrow. The count
        // runs from 2 to 17 in both directions, which leaves the frame out, so a dark frame can't
        // be mistaken for the arrow.
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 18; ++x)
                nDark += GetRValue(drawn.Pixel(x, y)) < 0x40 ? 1 : 0;
        EXPECT_GT(nDark, 0) << c.nGlyph;
    }
}

// ---------------------------------------------------------------- tooltips, edits, links

TEST_F(LookControls, ToolTipWithoutThemesFillsInfoBackgroundAndKeepsTheColours)
{
    DibCanvas canvas(30, 20, kSentinel);
    // Both colours go in with known values, because without a theme the look must leave the
    // caller's choice as it was.
    COLORREF clrText = g_globalData.m_clrBarText;
    COLORREF clrLine = g_globalData.m_clrBarShadow;
    m_vm.OnFillToolTip(&canvas.DC(), nullptr, CRect(0, 0, 30, 20), clrText, clrLine);
    EXPECT_EQ(g_globalData.m_clrBarText, clrText);
    EXPECT_EQ(g_globalData.m_clrBarShadow, clrLine);
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 30, 20), ::GetSysColor(COLOR_INFOBK)));
}

TEST_F(LookControls, ToolTipParamsAreTheRecordDefaults)
{
    CZaraToolTipParams params;
    // Three fields are changed first, so that a call which left the record alone would be noticed.
    // They are then compared with a freshly made record, so the test doesn't repeat the default
    // values.
    params.m_bBallonTooltip = TRUE;
    params.m_clrFill = g_globalData.m_clrHilite;
    params.m_nMaxDescrWidth = 17;
    EXPECT_TRUE(m_vm.GetToolTipParams(params, nullptr));
    const CZaraToolTipParams defaults;
    EXPECT_EQ(defaults.m_bBallonTooltip, params.m_bBallonTooltip);
    EXPECT_EQ(defaults.m_clrFill, params.m_clrFill);
    EXPECT_EQ(defaults.m_nMaxDescrWidth, params.m_nMaxDescrWidth);
    EXPECT_EQ(CSize(0, 0), m_vm.GetToolTipThemedMargins(nullptr));
}

// A parent window with an edit control child.
class EditInDialog {
public:
    explicit EditInDialog(DWORD dwStyle)
    {
        m_hwndParent = ::CreateWindowEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                        nullptr);
        // A child window can't be created without a parent, so the parent has to come first. The
        // style passed in makes the edit read-only or disabled.
        m_hwndEdit = ::CreateWindowEx(0, L"EDIT", L"", WS_CHILD | dwStyle, 0, 0, 100, 20, m_hwndParent, nullptr,
                                      nullptr, nullptr);
        m_parent.Attach(m_hwndParent);
        m_edit.Attach(m_hwndEdit);
    }
    ~EditInDialog()
    {
        // Both wrappers let go of their handles before the windows are destroyed. Destroying the
        // parent also destroys the edit, so one call is enough.
        m_edit.Detach();
        m_parent.Detach();
        ::DestroyWindow(m_hwndParent);
    }
    CWnd* Edit() { return &m_edit; }

private:
    HWND m_hwndParent, m_hwndEdit;
    CWnd m_parent, m_edit;
};

TEST_F(LookControls, EditBackgroundBrush)
{
    // The brushes are compared by address: the look hands out the shared brushes and makes no new
    // ones. A missing edit is treated like an editable one.
    EXPECT_EQ(&g_globalData.m_brWindow, m_vm.GetEditBackgroundBrush(nullptr));
    EditInDialog editable(0);
    EXPECT_EQ(&g_globalData.m_brWindow, m_vm.GetEditBackgroundBrush(editable.Edit()));
    EditInDialog readOnly(ES_READONLY);
    // A read-only edit takes the dialog's background, and the next line pins that down to the bar
    // face brush. Both are needed: the first ties the two methods together, the second fixes the
    // value.
    EXPECT_EQ(m_vm.GetDialogBackgroundBrush(nullptr), m_vm.GetEditBackgroundBrush(readOnly.Edit()));
    EXPECT_EQ(&g_globalData.m_brBarFace, m_vm.GetEditBackgroundBrush(readOnly.Edit()));
    EditInDialog disabled(WS_DISABLED);
    EXPECT_EQ(&g_globalData.m_brBarFace, m_vm.GetEditBackgroundBrush(disabled.Edit()));
}

TEST_F(LookControls, BrowseButtonFaces)
{
    const CZaraGlobalData& g = g_globalData;
    // Classic: a dark frame one pixel out at the top, right and bottom, and
    // an inner edge.
    DibCanvas classic(30, 30, kSentinel);
    // The text colour starts as one the look wouldn't pick for a button, so the check after the
    // call shows that it was left alone.
    COLORREF clrText = g.m_clrHilite;
    EXPECT_TRUE(m_vm.OnDrawBrowseButton(&classic.DC(), CRect(5, 5, 25, 25), nullptr,
                                        CZaraVisualManager::BtnStateRegular, clrText));
    EXPECT_EQ(g.m_clrHilite, clrText);
    // The rectangle (5, 5, 25, 25) becomes (5, 4, 26, 26): the top moves up by one, the right and
    // bottom edges move out by one, and the left edge stays.
    EXPECT_TRUE(IsFrame(classic, CRect(5, 4, 26, 26), g.m_clrBtnDkShadow, g.m_clrBtnDkShadow));
    EXPECT_EQ(g.m_clrBtnFace, classic.Pixel(15, 15));

    // A lambda can use a static local without capturing it, which keeps it convertible to a plain
    // function pointer. The value is assigned separately because the initialisation of a static
    // runs only once.
    static BOOL s_bBoxed;
    s_bBoxed = TRUE;
    zara::LookControlsTable table;
    table.pfnIsEditBrowseBoxed = [](CZaraEdit*) { return s_bBoxed; };
    ScopedControls scoped(table);
    DibCanvas boxed(30, 30, kSentinel);
    m_vm.OnDrawBrowseButton(&boxed.DC(), CRect(5, 5, 25, 25), nullptr, CZaraVisualManager::BtnStatePressed,
                            clrText);
    // Unlike the classic button, the boxed one stays exactly inside its rectangle, with a frame in
    // the text colour. Being pressed shows in the fill, which is the button shadow.
    EXPECT_EQ(CRect(5, 5, 25, 25), BoundsNot(boxed, kSentinel));
    EXPECT_TRUE(IsFrame(boxed, CRect(5, 5, 25, 25), g.m_clrBtnText, g.m_clrBtnText));
    EXPECT_EQ(g.m_clrBtnShadow, boxed.Pixel(15, 15));
}

TEST_F(LookControls, ComboBoxItem)
{
    DibCanvas selected(30, 16, kSentinel);
    // The call does two things that are checked together: it fills the item and returns the text
    // colour that goes with the fill. If the two came from different states, the text could be
    // unreadable.
    EXPECT_EQ(g_globalData.m_clrTextHilite,
              m_vm.OnFillComboBoxItem(&selected.DC(), nullptr, 0, CRect(0, 0, 30, 16), FALSE, TRUE));
    EXPECT_TRUE(AllColor(selected, CRect(0, 0, 30, 16), g_globalData.m_clrHilite));
    DibCanvas plain(30, 16, kSentinel);
    EXPECT_EQ(g_globalData.m_clrWindowText,
              m_vm.OnFillComboBoxItem(&plain.DC(), nullptr, 0, CRect(0, 0, 30, 16), FALSE, FALSE));
    EXPECT_TRUE(AllColor(plain, CRect(0, 0, 30, 16), g_globalData.m_clrWindow));
}

TEST_F(LookControls, LinkColours)
{
    EXPECT_EQ(g_globalData.m_clrLinkText, m_vm.GetURLLinkColor(nullptr, FALSE));
    EXPECT_EQ(g_globalData.m_clrLinkHotText, m_vm.GetURLLinkColor(nullptr, TRUE));
    EditInDialog disabled(WS_DISABLED);
    // The link is also passed as hot here, and the disabled window wins. Any window will do for
    // this, so the edit helper is used again.
    EXPECT_EQ(g_globalData.m_clrGrayedText, m_vm.GetURLLinkColor(disabled.Edit(), TRUE));
}

TEST_F(LookControls, DateTimeDropButtonClassic)
{
    const CZaraGlobalData& g = g_globalData;
    DibCanvas raised(20, 20, kSentinel);
    m_vm.OnDrawDateTimeDropButton(&raised.DC(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, nullptr);
    // The pressed button differs from the raised one only by the swapped edge colours, as with the
    // spin buttons.
    EXPECT_TRUE(IsFrame(raised, CRect(0, 0, 20, 20), g.m_clrBtnHilite, g.m_clrBtnShadow));
    DibCanvas sunken(20, 20, kSentinel);
    m_vm.OnDrawDateTimeDropButton(&sunken.DC(), CRect(0, 0, 20, 20), FALSE, TRUE, FALSE, nullptr);
    EXPECT_TRUE(IsFrame(sunken, CRect(0, 0, 20, 20), g.m_clrBtnShadow, g.m_clrBtnHilite));
}

TEST_F(LookControls, IconOnGlassNeedsAnIcon)
{
    DibCanvas canvas(16, 16, kSentinel);
    // A null icon is refused with FALSE before anything is painted.
    EXPECT_FALSE(m_vm.DrawIconOnGlass(&canvas.DC(), nullptr, CRect(0, 0, 16, 16)));
    EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));
}

TEST_F(LookControls, CommandLinkImageSizeWithoutThemesIsTwiceTheGlyph)
{
    // The glyph size is asked for and not written as a number, so the test follows the glyph set
    // if its size changes.
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    EXPECT_EQ(CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2), m_vm.GetCommandLinkImageSize());
}

TEST_F(LookControls, ClassicCommandLinkArrowTakesTheLinkColours)
{
    const struct {
        BOOL bHighlighted, bEnabled;
        COLORREF clr;
    } cases[] = {{FALSE, TRUE, g_globalData.m_clrLinkText},
                 {TRUE, TRUE, g_globalData.m_clrLinkHotText},
                 {FALSE, FALSE, g_globalData.m_clrGrayedText}};
    for (const auto& c : cases) {
        DibCanvas canvas(40, 40, kSentinel);
        m_vm.OnDrawCommandLinkImage(&canvas.DC(), CRect(8, 8, 32, 32), FALSE, c.bHighlighted, FALSE, c.bEnabled);
        // A lower limit is used because the exact shape of the arrow doesn't matter here, only
        // that it takes the colour for its state. The strips above and below show that it stays
        // within its height, with row 32 left open.
        EXPECT_GT(CountColor(canvas, CRect(8, 8, 32, 32), c.clr), 10);
        EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 40, 8), kSentinel));
        EXPECT_TRUE(AllColor(canvas, CRect(0, 33, 40, 40), kSentinel));
    }
}

TEST_F(LookControls, ThemedControlBorderWithoutThemeIsButtonShadowThenWindow)
{
    DibCanvas canvas(30, 20, kSentinel);
    m_vm.OnDrawThemedControlBorder(&canvas.DC(), CRect(0, 0, 30, 20), nullptr, FALSE);
    EXPECT_TRUE(IsFrame(canvas, CRect(0, 0, 30, 20), g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnShadow));
    EXPECT_TRUE(IsFrame(canvas, CRect(1, 1, 29, 19), g_globalData.m_clrWindow, g_globalData.m_clrWindow));
    // The middle keeps its starting colour, so just the two one-pixel rings are painted and
    // whatever the control has drawn inside them survives.
    EXPECT_EQ(kSentinel, canvas.Pixel(15, 10));
}

}  // namespace

}  // namespace look_controls_test_unit
