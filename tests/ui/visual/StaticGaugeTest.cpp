// Static gauges: clicks instead of dragging, the drawing pass, flashing and
// scrolling driven by the data object's animation (repeated runs, the
// hover pause and its resume, the finished message), and the frame drawn
// into a DIB section.

#include <gtest/gtest.h>

#include "CZaraStaticFrameImpl.h"
#include "CZaraVisualCtrl.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"

namespace {

// Canvas pixels are compared as 0xRRGGBB, so red is the high byte, the reverse of a COLORREF.
const DWORD kRed = 0xFF0000;
const DWORD kGreen = 0x00FF00;

// A frame whose content is wider than itself, to scroll.
class CBanner : public CZaraStaticFrameImpl {
public:
    // Ignores the graphics manager, so a test sets the scroll distance directly instead of
    // measuring text. The default of 300 in a frame 100 wide leaves 200 units to travel, the end
    // offset the tests wait for.
    CZaraSize GetContentSize(CZaraGraphicsManager*) override { return m_sizeContent; }
    CZaraSize m_sizeContent = CZaraSize(300.0, 20.0);
};

class CBannerCtrl : public CZaraVisualCtrl {
public:
    // The object is a member of the control, so the pointer stays valid as long as the control
    // does.
    CZaraBaseVisualObject* GetVisualObject() override { return &m_banner; }
    CBanner m_banner;
};

void Tick() { GaugeTestClock::Tick(); }

// Ticks until the condition holds; the number of ticks, or -1.
template <class Pred>
int TickUntil(Pred pred, int nMax = 1000)
{
    // Ticks before it tests, so a condition that already holds still costs one tick and the result
    // is never 0. The limit turns a run that never ends into -1 instead of a hang.
    for (int i = 1; i <= nMax; ++i) {
        Tick();
        if (pred())
            return i;
    }
    return -1;
}

class StaticGaugeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The windows come first because the control is created as a child of the owner window. A
        // failed assertion here keeps the test body from running.
        ASSERT_TRUE(m_windows.Create());
        ASSERT_TRUE(m_ctrl.Create(CRect(0, 0, 100, 20), &m_windows.owner, 2));
        m_banner.SetRect(CZaraRect(0, 0, 100, 20));
        m_banner.SetID(9);
    }
    int Finished()
    {
        // Pumps first so that messages still in the queue are counted. The owner's list is not
        // emptied, so the result is a total since the test began.
        GaugeWindows::Pump();
        int n = 0;
        for (const GaugeMessage& m : m_windows.owner.m_messages)
            n += m.nMsg == ZARA_ON_GAUGE_SCROLL_FINISHED ? 1 : 0;
        return n;
    }

    // Declared first so that it is destroyed last: the control and its banner go while the test
    // clock still exists.
    GaugeTestClock m_clock;
    GaugeWindows m_windows;
    CBannerCtrl m_ctrl;
    CBanner& m_banner = m_ctrl.m_banner;
};

TEST_F(StaticGaugeTest, ContentThatFitsOrAnOwnerThatIsNoVisualControlDoesNotScroll)
{
    CBanner loose;
    loose.SetRect(CZaraRect(0, 0, 100, 20));
    // The content is 300 wide in 100, so width cannot be the reason for the refusal; only the
    // plain child window as owner is.
    loose.SetOwner(&m_windows.child);
    EXPECT_FALSE(loose.StartScrolling(1.0));

    m_banner.m_sizeContent = CZaraSize(100.0, 20.0);
    EXPECT_FALSE(m_banner.StartScrolling(1.0));
    // One unit more than the frame is the smallest overflow tried; a content of exactly 100 counts
    // as fitting.
    m_banner.m_sizeContent = CZaraSize(101.0, 20.0);
    EXPECT_FALSE(m_banner.StartScrolling(0.0)) << "the animation refuses a zero duration";
    EXPECT_TRUE(m_banner.StartScrolling(1.0));
    EXPECT_FALSE(m_banner.StartScrolling(1.0)) << "already running";
    EXPECT_EQ(0.0, m_banner.GetContentOffset());
}

TEST_F(StaticGaugeTest, ASingleRunEndsWithOneFinishedMessage)
{
    ASSERT_TRUE(m_banner.StartScrolling(1.0, 0.0, TRUE, 0));
    ASSERT_GT(TickUntil([this] { return !m_banner.IsScrolling(); }), 0);
    // The run ends at content width less frame width, 300 - 100.
    EXPECT_EQ(200.0, m_banner.GetContentOffset());
    EXPECT_EQ(1, Finished());
    Tick();
    EXPECT_EQ(1, Finished());
}

TEST_F(StaticGaugeTest, RepeatedRunsGoBackAndForthUntilStoppedForGood)
{
    ASSERT_TRUE(m_banner.StartScrolling(1.0, 0.5, TRUE, CZaraStaticGaugeImpl::ScrollRepeat));
    // The exact comparison needs a run to land on its end value without a rounding remainder. The
    // same holds for 0.0 on the way back.
    ASSERT_GT(TickUntil([this] { return m_banner.GetContentOffset() == 200.0; }), 0);
    ASSERT_GT(TickUntil([this] { return m_banner.GetContentOffset() == 0.0; }), 0) << "back to the start";
    ASSERT_GT(TickUntil([this] { return m_banner.GetContentOffset() == 200.0; }), 0) << "and forth again";
    // The gauge can be between two runs at this moment, so a start within the next 20 ticks is
    // accepted as well.
    EXPECT_TRUE(m_banner.IsScrolling() || TickUntil([this] { return m_banner.IsScrolling(); }, 20) > 0);
    EXPECT_EQ(0, Finished());

    // TRUE also puts the offset back to 0. The two ticks below give a restart that was still
    // pending the chance to show itself.
    m_banner.StopScrolling(TRUE);
    EXPECT_FALSE(m_banner.IsScrolling());
    EXPECT_EQ(0.0, m_banner.GetContentOffset());
    Tick();
    Tick();
    EXPECT_FALSE(m_banner.IsScrolling()) << "no run restarts";
    EXPECT_EQ(0, Finished());
}

TEST_F(StaticGaugeTest, HoverPausesAndLeavingResumesAtTheSameSpeed)
{
    ASSERT_TRUE(m_banner.StartScrolling(10.0, 0.0, TRUE, CZaraStaticGaugeImpl::ScrollPauseOnHover));
    ASSERT_GT(TickUntil([this] { return m_banner.GetContentOffset() >= 100.0; }), 0);
    const double dblOffset = m_banner.GetContentOffset();
    m_banner.OnMouseMove(CZaraPoint(10, 10));
    EXPECT_FALSE(m_banner.IsScrolling());
    EXPECT_EQ(dblOffset, m_banner.GetContentOffset()) << "paused where it was";
    EXPECT_EQ(0, Finished()) << "a pause is no finish";

    m_banner.OnMouseLeave();
    ASSERT_TRUE(m_banner.IsScrolling());
    // About five seconds of 75 ms steps remain, not ten.
    const int nTicks = TickUntil([this] { return !m_banner.IsScrolling(); });
    // Speed is 200 units in 10 seconds, so the rest takes its share of that time. Paused at 100,
    // for example, 5 seconds remain, about 67 ticks of 75 ms; the tolerance of 3 absorbs the
    // rounding at both ends.
    const double dblSeconds = (200.0 - dblOffset) * 10.0 / 200.0;
    EXPECT_NEAR(dblSeconds * 1000.0 / 75.0, nTicks, 3.0);
    EXPECT_EQ(1, Finished());
}

TEST_F(StaticGaugeTest, FlashingTogglesItsPhaseAndStopsAScrollKeepingItsOffset)
{
    ASSERT_TRUE(m_banner.StartScrolling(1.0));
    ASSERT_GT(TickUntil([this] { return m_banner.GetContentOffset() > 50.0; }), 0);
    const double dblOffset = m_banner.GetContentOffset();

    m_banner.StartFlashing(500);
    EXPECT_FALSE(m_banner.IsScrolling());
    EXPECT_EQ(dblOffset, m_banner.GetContentOffset());
    EXPECT_TRUE(m_banner.IsFlashing());
    EXPECT_EQ(500u, m_banner.GetFlashTime());
    // A single timer left means that the scroll's own timer is gone and only the flash timer runs;
    // the map holds its interval.
    ASSERT_EQ(1u, GaugeTestClock::Timers().size());
    EXPECT_EQ(500u, GaugeTestClock::Timers().begin()->second);

    EXPECT_FALSE(m_banner.IsFlashPhase());
    Tick();
    EXPECT_TRUE(m_banner.IsFlashPhase());
    Tick();
    EXPECT_FALSE(m_banner.IsFlashPhase());
    // The third tick leaves the phase on, so the check after StopFlashing shows that stopping
    // resets it.
    Tick();
    m_banner.StopFlashing();
    EXPECT_FALSE(m_banner.IsFlashing());
    EXPECT_FALSE(m_banner.IsFlashPhase());
    EXPECT_TRUE(GaugeTestClock::Timers().empty());

    m_banner.StartFlashing(0);
    EXPECT_FALSE(m_banner.IsFlashing());
}

TEST_F(StaticGaugeTest, APressAndReleaseClicksOnceAndCancelClicksNever)
{
    CBanner gauge;
    gauge.SetOwner(&m_windows.child);
    gauge.SetInteractive(TRUE);
    EXPECT_TRUE(gauge.OnMouseDown(0, CZaraPoint(5, 5)));
    EXPECT_TRUE(gauge.IsPressed());
    gauge.OnMouseUp(0, CZaraPoint(7, 8));
    // A second release without a press must add no message. The click carries the release point
    // (7, 8), not the press point (5, 5).
    gauge.OnMouseUp(0, CZaraPoint(7, 8));
    GaugeWindows::Pump();
    ASSERT_EQ(1u, m_windows.owner.m_messages.size());
    EXPECT_EQ(ZARA_ON_GAUGE_CLICK, m_windows.owner.m_messages[0].nMsg);
    EXPECT_EQ(MAKELPARAM(7, 8), m_windows.owner.m_messages[0].lParam);

    gauge.OnMouseDown(0, CZaraPoint(5, 5));
    gauge.OnCancelMode();
    EXPECT_FALSE(gauge.IsPressed());
    gauge.OnMouseUp(0, CZaraPoint(7, 8));
    GaugeWindows::Pump();
    EXPECT_EQ(1u, m_windows.owner.m_messages.size()) << "no click and no cancel message";
}

TEST(StaticFrameDrawTest, RoundedFrameScalesRadiusAndOutline)
{
    CCanvas canvas(60, 60);
    CZaraStaticFrameImpl frame;
    frame.SetRect(CZaraRect(10, 10, 50, 50));
    frame.SetFillBrush(CZaraBrush(CZaraColor(0x00FF00u, 1.0)));
    frame.SetOutlineBrush(CZaraBrush(CZaraColor(0xFF0000u, 1.0)));
    frame.SetCornerRadius(4.0);
    frame.SetFrameSize(2.0);
    // The ratio applies to both measures: the radius 4 becomes 6 and the outline 2 becomes 3.
    frame.SetScaleRatio(CZaraSize(1.5, 1.5));
    canvas.Paint([&frame](CZaraGraphicsManager* pGM) { frame.OnDraw(pGM, frame.GetRect(), 1); });

    EXPECT_EQ(kGreen, canvas.At(30, 30));
    EXPECT_EQ(kRed, canvas.At(30, 10));
    EXPECT_EQ(kRed, canvas.At(30, 11)) << "an outline 3 units wide";
    EXPECT_EQ(0u, canvas.At(10, 10)) << "a corner rounded with radius 6";
    EXPECT_FALSE(frame.IsDirty());

    frame.SetCornerRadius(0.0);
    // Without clearing, a red corner could not be put down to the second drawing alone.
    canvas.Clear();
    canvas.Paint([&frame](CZaraGraphicsManager* pGM) { frame.OnDraw(pGM, frame.GetRect(), 1); });
    EXPECT_EQ(kRed, canvas.At(10, 10));
}

TEST(StaticFrameDrawTest, AFrameDrawsOnlyInItsPasses)
{
    CCanvas canvas(40, 40);
    CZaraStaticFrameImpl frame;
    frame.SetRect(CZaraRect(5, 5, 35, 35));
    frame.SetFillBrush(CZaraBrush(CZaraColor(0x00FF00u, 1.0)));
    canvas.Paint([&frame](CZaraGraphicsManager* pGM) { frame.OnDraw(pGM, frame.GetRect(), 2); });
    EXPECT_EQ(0u, canvas.At(20, 20));
    // 3 holds the bits of passes 1 and 2, so the same call that drew nothing before now fills the
    // frame.
    frame.SetDrawFlags(3);
    canvas.Paint([&frame](CZaraGraphicsManager* pGM) { frame.OnDraw(pGM, frame.GetRect(), 2); });
    EXPECT_EQ(kGreen, canvas.At(20, 20));

    CZaraSize size = frame.GetDefaultGaugeSize(NULL, NULL);
    EXPECT_EQ(100.0, size.cx);
    // The caller owns the copy. The cast checks that it has the frame's own type and not merely
    // the base.
    std::unique_ptr<CZaraBaseVisualObject> pCopy(frame.CreateCopy());
    CZaraStaticFrameImpl* pFrame = dynamic_cast<CZaraStaticFrameImpl*>(pCopy.get());
    ASSERT_NE(nullptr, pFrame);
    EXPECT_EQ(3u, pFrame->GetDrawFlags());
    EXPECT_TRUE(pFrame->GetFillBrush() == frame.GetFillBrush());
}

}  // namespace
