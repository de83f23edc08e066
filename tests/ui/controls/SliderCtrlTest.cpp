// The library's slider: step buttons in the non-client area with exact
// steps, auto-repeat, range ends, page-size steps and the +/- keys; the
// selection rectangle; look painting into a DIB section.

#include <gtest/gtest.h>

#include <climits>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraSliderCtrl.h"
#include "CZaraVisualManager.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "ZaraLookRibbonTable.h"

namespace {

// Counts messages and does not store them, as the tests ask only whether and how often the parent
// was told. The unnamed namespace keeps this class apart from the ScrollHostWnd that the scroll
// bar tests share.
class ScrollHostWnd : public ControlsHostWnd {
public:
    int nScrolls = 0;
    int nReleased = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            ++nScrolls;
        // lParam points to an NMHDR only for WM_NOTIFY, so the message is tested before the
        // pointer is read.
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_RELEASEDCAPTURE)
            ++nReleased;
        return ControlsHostWnd::WindowProc(message, wParam, lParam);
    }
};

class SliderCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::GetInstance();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"slider host", WS_POPUP | WS_VISIBLE, 20, 20, 400, 200,
                                  nullptr, nullptr));
    }
    void TearDown() override
    {
        // A test that makes several sliders in turn has already destroyed the last one by now.
        if (slider.GetSafeHwnd() != nullptr)
            slider.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // Leaves a slider at 50 in a range of 0 to 100, so with the default step of 10 one click gives
    // 60 or 40. The buttons are enabled before the window exists, and are drawn once before a test
    // asks for their rectangles.
    void Create(DWORD dwStyle = 0, BOOL bButtons = TRUE, UINT nDelay = 200, int nStep = 10)
    {
        if (bButtons)
            slider.EnableZoomButtons(TRUE, nDelay, nStep);
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | dwStyle, CRect(10, 10, 310, 50), &host, 5));
        slider.SetRange(0, 100);
        slider.SetPos(50);
        test_pump::DispatchWaiting();  // the posted frame update
        CWindowDC dc(&slider);
        slider.DrawZoomButtons(&dc);
    }
    // In client coordinates, where the left button has a negative x. A button from -20 to 0 has
    // its centre at -10, which MAKELPARAM stores as 0xFFF6, so the slider has to read the word as
    // signed.
    CPoint ButtonPoint(int nIndex) { return slider.GetButtonRect(nIndex).CenterPoint(); }
    // Sent as a client message although the button lies outside the client area. No step comes
    // from the press itself: a timer tick makes one, or a release that comes before any tick.
    void Press(int nIndex)
    {
        const CPoint pt = ButtonPoint(nIndex);
        slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    void Release(int nIndex)
    {
        const CPoint pt = ButtonPoint(nIndex);
        slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    ScrollHostWnd host;
    CZaraSliderCtrl slider;
};

}  // namespace

TEST_F(SliderCtrlTest, TheButtonsSitOutsideTheClientAreaAtBothEnds)
{
    Create();
    CRect rectClient, rectWindow;
    slider.GetClientRect(rectClient);
    slider.GetWindowRect(rectWindow);
    // The slider is 300 pixels wide, so where DpiScaleValue(20) is 20 the client area keeps 300 -
    // 40 = 260.
    EXPECT_EQ(rectWindow.Width() - 2 * DpiScaleValue(20), rectClient.Width());
    // A right edge is exclusive, so 0 is allowed here: the button may touch the client area but
    // not cover its first column.
    EXPECT_LT(slider.GetButtonRect(0).right, 1) << "left of the client area";
    EXPECT_GT(slider.GetButtonRect(1).left, rectClient.right - 1);
    EXPECT_EQ(0, slider.HitTestButton(ButtonPoint(0)));
    EXPECT_EQ(1, slider.HitTestButton(ButtonPoint(1)));
    EXPECT_EQ(-1, slider.HitTestButton(rectClient.CenterPoint()));
    CPoint ptScreen = ButtonPoint(1);
    slider.ClientToScreen(&ptScreen);
    // WM_NCHITTEST carries screen coordinates, unlike HitTestButton, which is given client ones
    // above.
    EXPECT_EQ(HTBORDER, slider.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)));
}

TEST_F(SliderCtrlTest, AQuickClickStepsExactlyAndHoldingRepeats)
{
    Create();
    Press(1);
    Release(1);
    EXPECT_EQ(60, slider.GetPos());
    EXPECT_GT(host.nScrolls, 0) << "the parent hears of the move";
    // Checked before the second click, so exactly one notification belongs to the first.
    EXPECT_EQ(1, host.nReleased);
    Press(0);
    Release(0);
    EXPECT_EQ(50, slider.GetPos());

    // Held: one step per timer tick, none added on release.
    Press(1);
    // Ticks are sent by hand, so the result does not depend on the delay. A real WM_TIMER comes
    // only through the message queue, which is not pumped here. Two ticks take 50 to 70.
    slider.SendMessage(WM_TIMER, 1);
    slider.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(70, slider.GetPos());
    Release(1);
    EXPECT_EQ(70, slider.GetPos());

    // Off the button the timer does not step; released elsewhere, no step.
    Press(1);
    const CRect rectClient = [&] { CRect r; slider.GetClientRect(r); return r; }();
    // The button is still down but the pointer is now over the middle of the client area, so
    // neither the tick nor the release may move the position from 70.
    slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rectClient.CenterPoint().x, rectClient.CenterPoint().y));
    slider.SendMessage(WM_TIMER, 1);
    slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rectClient.CenterPoint().x, rectClient.CenterPoint().y));
    EXPECT_EQ(70, slider.GetPos());
    EXPECT_NE(slider.GetSafeHwnd(), ::GetCapture());

    // Cancel ends a press.
    Press(0);
    EXPECT_EQ(slider.GetSafeHwnd(), ::GetCapture());
    // The system sends WM_CANCELMODE when something such as a modal dialog takes over. The press
    // must give up the capture, and a late tick must find nothing to repeat.
    slider.SendMessage(WM_CANCELMODE);
    EXPECT_NE(slider.GetSafeHwnd(), ::GetCapture());
    slider.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(70, slider.GetPos());
}

TEST_F(SliderCtrlTest, StepsStopAtTheRangeEndsAndFallBackToThePageSize)
{
    Create();
    // A full step would overshoot: 95 + 10 is 105 and stops at 100. Below, 5 - 10 is -5 and stops
    // at 0.
    slider.SetPos(95);
    slider.SendMessage(WM_KEYDOWN, VK_ADD);  // not through PreTranslateMessage: nothing special
    Press(1);
    Release(1);
    EXPECT_EQ(100, slider.GetPos());
    slider.SetPos(5);
    Press(0);
    Release(0);
    EXPECT_EQ(0, slider.GetPos());

    // A step of 0 means one page per click, so 50 becomes 57 with a page of 7. With a page of 0 as
    // well, the step is 1 and 57 becomes 56.
    slider.EnableZoomButtons(TRUE, 200, 0);
    CWindowDC dc(&slider);
    slider.DrawZoomButtons(&dc);
    slider.SetPageSize(7);
    slider.SetPos(50);
    slider.OnClickZoomButton(FALSE);
    EXPECT_EQ(57, slider.GetPos());
    slider.SetPageSize(0);
    slider.OnClickZoomButton(TRUE);
    EXPECT_EQ(56, slider.GetPos());
}

// A step next to the end of the int range stops at that end instead of
// wrapping round to the other.
TEST_F(SliderCtrlTest, StepsNextToTheEndsOfTheIntRangeStopThere)
{
    Create();
    // INT_MAX - 5 plus 10 does not fit an int, so the limit has to be applied without forming that
    // sum in an int. The whole-step rows check that it does not act too early: INT_MAX - 30 goes
    // to INT_MAX - 20, not to the end.
    const struct {
        const char* name;
        int nMin, nMax, nPos;
        BOOL bZoomOut;
        int nPosAfter;
    } cases[] = {
        {"up to the top", INT_MAX - 100, INT_MAX, INT_MAX - 5, FALSE, INT_MAX},
        {"up to the top of the widest range", INT_MIN, INT_MAX, INT_MAX - 3, FALSE, INT_MAX},
        {"up a whole step below the top", INT_MAX - 100, INT_MAX, INT_MAX - 30, FALSE, INT_MAX - 20},
        {"down to the bottom", INT_MIN, INT_MIN + 100, INT_MIN + 5, TRUE, INT_MIN},
        {"down to the bottom of the widest range", INT_MIN, INT_MAX, INT_MIN + 3, TRUE, INT_MIN},
        {"down a whole step above the bottom", INT_MIN, INT_MIN + 100, INT_MIN + 30, TRUE, INT_MIN + 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These two messages take a full int each, while TBM_SETRANGE packs both ends into 16-bit
        // halves. The range is set before the position, because a trackbar limits the position to
        // its current range.
        slider.SendMessage(TBM_SETRANGEMIN, FALSE, c.nMin);
        slider.SendMessage(TBM_SETRANGEMAX, FALSE, c.nMax);
        slider.SetPos(c.nPos);
        // Shows that the control took the extreme position, so a wrong result after the click
        // comes from the step.
        ASSERT_EQ(c.nPos, slider.GetPos());
        slider.OnClickZoomButton(c.bZoomOut);
        EXPECT_EQ(c.nPosAfter, slider.GetPos());
    }
}

TEST_F(SliderCtrlTest, PlusAndMinusStepOnlyWithTheFocusAndTheButtons)
{
    Create();
    // Built by hand and given straight to PreTranslateMessage, which returns TRUE when it has used
    // the key.
    MSG msg = {slider.GetSafeHwnd(), WM_KEYDOWN, VK_ADD, 0};
    host.SetFocus();
    EXPECT_FALSE(slider.PreTranslateMessage(&msg));
    EXPECT_EQ(50, slider.GetPos());
    slider.SetFocus();
    ASSERT_EQ(slider.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(slider.PreTranslateMessage(&msg));
    EXPECT_EQ(60, slider.GetPos());
    msg.wParam = VK_SUBTRACT;
    EXPECT_TRUE(slider.PreTranslateMessage(&msg));
    EXPECT_EQ(50, slider.GetPos());
    // The slider still has the focus here, so only the missing buttons can make it refuse the key.
    slider.EnableZoomButtons(FALSE);
    EXPECT_FALSE(slider.PreTranslateMessage(&msg));
    EXPECT_EQ(50, slider.GetPos());
}

TEST_F(SliderCtrlTest, TheSelectionRectangleLiesInTheChannel)
{
    // TBS_ENABLESELRANGE is what lets a trackbar hold a selection. Without buttons, nothing is
    // taken off the client width.
    Create(TBS_ENABLESELRANGE, FALSE);
    slider.SetSelection(20, 60);
    CRect rectChannel;
    slider.GetChannelRect(rectChannel);
    const CRect rectSel = slider.GetDrawRects();
    ASSERT_FALSE(rectSel.IsRectEmpty());
    EXPECT_GT(rectSel.left, rectChannel.left);
    EXPECT_LT(rectSel.right, rectChannel.right);
    // One pixel row of the channel stays free above the selection and one below it, so the
    // channel's edge remains visible.
    EXPECT_EQ(rectChannel.top + 1, rectSel.top);
    EXPECT_EQ(rectChannel.bottom - 1, rectSel.bottom);
    // Roughly 20% to 60% of the channel.
    EXPECT_NEAR(rectChannel.left + rectChannel.Width() * 0.2, rectSel.left, rectChannel.Width() * 0.08);
    // The tolerance grows with the channel: one 200 pixels wide that starts at 10 puts this edge
    // at 130, give or take 16.
    EXPECT_NEAR(rectChannel.left + rectChannel.Width() * 0.6, rectSel.right, rectChannel.Width() * 0.08);

    slider.SetSelection(60, 20);
    EXPECT_TRUE(slider.GetDrawRects().IsRectEmpty()) << "an empty range selects nothing";
    slider.SetSelection(-50, 500);
    EXPECT_FALSE(slider.GetDrawRects().IsRectEmpty()) << "clamped into the range";
}

// A range as wide as the int type puts the selection where the same
// proportions of a small range put it.
TEST_F(SliderCtrlTest, TheSelectionOfTheWidestRangeLiesInProportion)
{
    Create(TBS_ENABLESELRANGE, FALSE);
    struct Range {
        int nMin, nMax, nStart, nEnd;
    };
    // The widest range spans 2^32 - 1 values, more than an int can hold, so the proportion needs a
    // wider type. Each small range has the same proportions: INT_MIN / 2 lies a quarter of the way
    // along, as -50 does between -100 and 100.
    const struct {
        const char* name;
        Range wide, small;
    } cases[] = {
        {"the middle half", {INT_MIN, INT_MAX, INT_MIN / 2, INT_MAX / 2}, {-100, 100, -50, 50}},
        {"from the middle to the end", {INT_MIN, INT_MAX, 0, INT_MAX}, {-100, 100, 0, 100}},
        {"the first quarter", {INT_MIN, INT_MAX, INT_MIN, INT_MIN / 2}, {-100, 100, -100, -50}},
    };
    // Sets the range before the selection, since a trackbar keeps the selection inside the range
    // it has at that moment.
    auto selection = [&](const Range& r) {
        slider.SendMessage(TBM_SETRANGEMIN, FALSE, r.nMin);
        slider.SendMessage(TBM_SETRANGEMAX, FALSE, r.nMax);
        slider.SendMessage(TBM_SETSELSTART, FALSE, r.nStart);
        slider.SendMessage(TBM_SETSELEND, FALSE, r.nEnd);
        return slider.GetDrawRects();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect rectSmall = selection(c.small);
        // Measured second, so the slider still holds the wide range when the checks below read its
        // ends back.
        const CRect rectWide = selection(c.wide);
        ASSERT_EQ(c.wide.nMin, slider.GetRangeMin());
        ASSERT_EQ(c.wide.nMax, slider.GetRangeMax());
        ASSERT_FALSE(rectSmall.IsRectEmpty());
        // One pixel is allowed for rounding, as the two ranges divide differently.
        EXPECT_NEAR(rectSmall.left, rectWide.left, 1);
        EXPECT_NEAR(rectSmall.right, rectWide.right, 1);
        EXPECT_EQ(rectSmall.top, rectWide.top);
        EXPECT_EQ(rectSmall.bottom, rectWide.bottom);
    }
}

namespace slider_ctrl_test_unit {

// Paints a zoom button by the orientation of the slider it is told about.
class CZoomOrientationLook : public CZaraVisualManager {
    // Gives the class the runtime information that SetDefaultManager is handed through
    // RUNTIME_CLASS.
    DECLARE_DYNCREATE(CZoomOrientationLook)
public:
    static constexpr COLORREF kVertical = RGB(200, 0, 0);
    static constexpr COLORREF kHorizontal = RGB(0, 0, 200);
    void OnDrawRibbonSliderZoom(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect, BOOL, BOOL, BOOL, BOOL) override
    {
        // The orientation comes from SliderState, not from the rectangle, and the colour passes it
        // on to the test as a pixel.
        pDC->FillSolidRect(rect, zara::look::SliderState(pSlider).bVertical ? kVertical : kHorizontal);
    }
};
IMPLEMENT_DYNCREATE(CZoomOrientationLook, CZaraVisualManager)

}  // namespace slider_ctrl_test_unit

// The look drawing a zoom button learns whether the slider is vertical.
TEST_F(SliderCtrlTest, TheLookDrawingAZoomButtonLearnsTheOrientation)
{
    using slider_ctrl_test_unit::CZoomOrientationLook;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZoomOrientationLook));
    // Made right after the switch, so the default look returns even when a failed assertion leaves
    // the test early.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    // TBS_HORZ is 0, so adding TBS_VERT to the style Create uses is enough to turn the slider. The
    // last row checks that a further style bit does not hide the orientation.
    const struct {
        const char* name;
        DWORD dwStyle;
        COLORREF clr;
    } cases[] = {
        {"horizontal", 0, CZoomOrientationLook::kHorizontal},
        {"vertical", TBS_VERT, CZoomOrientationLook::kVertical},
        {"vertical with ticks on both sides", TBS_VERT | TBS_BOTH, CZoomOrientationLook::kVertical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Create(c.dwStyle);
        DibCanvas canvas(40, 40, RGB(1, 2, 3));
        for (const BOOL bZoomOut : {FALSE, TRUE}) {
            // Refilled for each button, so the second cannot pass on a pixel left by the first.
            canvas.Fill(RGB(1, 2, 3));
            slider.OnDrawZoomButton(&canvas.DC(), CRect(10, 10, 30, 30), bZoomOut, FALSE, FALSE);
            // The centre of the 10 to 30 square that was painted.
            EXPECT_EQ(c.clr, canvas.Pixel(20, 20)) << bZoomOut;
        }
        EXPECT_EQ(nullptr, zara::ScopedSliderState::Current()) << "handed over only while drawing";
        // Frees the object for the next Create, which needs one without a window.
        slider.DestroyWindow();
    }
}

TEST_F(SliderCtrlTest, TheLookPaintsChannelAndThumb)
{
    Create(TBS_NOTICKS, FALSE);
    slider.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    CRect rectClient;
    slider.GetClientRect(rectClient);
    // As large as the client area, so client coordinates can be used as pixel positions without
    // shifting.
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    slider.DoPaint(&canvas.DC());
    CRect rectThumb, rectChannel;
    slider.GetThumbRect(rectThumb);
    slider.GetChannelRect(rectChannel);
    EXPECT_NE(RGB(1, 2, 3), canvas.Pixel(rectClient.right - 2, 1)) << "the background is filled";
    const COLORREF clrThumb = canvas.Pixel(rectThumb.CenterPoint().x, rectThumb.CenterPoint().y);
    // Taken 5 pixels from the channel's left end, because at position 50 the thumb covers the
    // middle.
    const COLORREF clrChannel = canvas.Pixel(rectChannel.left + 5, rectChannel.CenterPoint().y);
    // A point near the top right corner, away from both thumb and channel. The parts are compared
    // with it and not with fixed colours, so the test holds for any look that sets them apart from
    // the background.
    const COLORREF clrBack = canvas.Pixel(rectClient.right - 2, 1);
    EXPECT_NE(clrBack, clrThumb);
    EXPECT_NE(clrBack, clrChannel);
}
