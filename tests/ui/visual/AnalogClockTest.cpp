// The analog clock: its dial and hands as made, the hands set from a test
// clock, the one-second timer started by the first paint and found through
// the registry until the clock goes, the second hand switched off and on,
// and the date display.

#include <gtest/gtest.h>

#include <map>

#include "CZaraAnalogClock.h"
#include "CZaraNumericIndicatorImpl.h"
#include "ScopedRestore.h"
#include "VisualTestCanvas.h"

namespace {

// Replaces the clock's time source and timer functions with a settable time and a map of running
// timers, so time moves only when a test writes g_now and a tick happens only when a test calls
// TimerProc. The fixture installs the three substitutes before each test and withdraws them after
// it. Tests then either call UpdateTime directly or paint a clock, which also starts its timer,
// and read the hands back as pointer values on the 0 to 12 scale.
COleDateTime g_now;
// Running timers by id, with the interval in milliseconds. Starting adds an entry and killing
// erases it, so the size tells how many timers are alive.
std::map<UINT_PTR, UINT> g_timers;

COleDateTime TestNow() { return g_now; }
UINT_PTR TestSetTimer(UINT nElapseMs, TIMERPROC)
{
    // The counter is static and SetUp does not reset it, so ids run on from 7001 across tests and
    // a late tick under an old id can't hit a newer clock by chance.
    static UINT_PTR nNext = 7000;
    g_timers[++nNext] = nElapseMs;
    return nNext;
}
void TestKillTimer(UINT_PTR nID) { g_timers.erase(nID); }
// A system out of timers.
int g_nFailedStarts = 0;
// Returns 0, as the Win32 SetTimer does when it fails.
UINT_PTR FailingSetTimer(UINT, TIMERPROC)
{
    // Counted so that a test can tell a start that failed from one never tried.
    ++g_nFailedStarts;
    return 0;
}

class AnalogClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The map is global and would carry entries over from an earlier test.
        g_timers.clear();
        // Half past three and 15 seconds on the 7th: hour hand 3.5, minute hand 30 / 5 = 6, second
        // hand 15 / 5 = 3, date display 7. Tests that leave g_now alone rely on these numbers.
        g_now = COleDateTime(2024, 5, 7, 3, 30, 15);
        CZaraAnalogClock::SetClockFunctions(TestNow, TestSetTimer, TestKillTimer);
    }
    // The functions are set for the class, not for one clock, and would otherwise stay in force
    // after the fixture is gone.
    void TearDown() override { CZaraAnalogClock::SetClockFunctions(NULL, NULL, NULL); }

    // Draws layer 1, then layer 2 on top of it, within a single canvas paint. One call therefore
    // reaches OnDraw twice.
    static void Paint(CZaraAnalogClock& clock, CCanvas& canvas)
    {
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            clock.OnDraw(pGM, clock.GetRect(), 1);
            clock.OnDraw(pGM, clock.GetRect(), 2);
        });
    }
};

TEST_F(AnalogClockTest, ANewClockHasATwelveHourDialAndThreeHands)
{
    CZaraAnalogClock clock;
    EXPECT_TRUE(clock.IsClosedScale());
    EXPECT_EQ(0.0, clock.GetScaleStart());
    EXPECT_EQ(12.0, clock.GetScaleFinish());
    EXPECT_EQ(90.0, clock.GetScaleStartAngle());
    EXPECT_EQ(-270.0, clock.GetScaleFinishAngle()) << "clockwise from the top";
    // Twelve hours in steps of 0.2 make 60 steps, one for each minute. With a major mark at every
    // fifth step, 5 * 0.2 = 1.0, the majors fall on the hours.
    EXPECT_EQ(0.2, clock.GetScaleStep());
    EXPECT_EQ(5.0, clock.GetMajorTickMarkStep());
    EXPECT_EQ(CZaraCircularGaugeImpl::TickMarkCircle, clock.GetTickMarkStyle(TRUE));
    EXPECT_EQ(7.0, clock.GetTickMarkSize(TRUE));
    EXPECT_EQ(3.0, clock.GetTickMarkSize(FALSE));
    EXPECT_EQ(6, clock.GetFrameSize());
    ASSERT_EQ(3, clock.GetDataCount());
    EXPECT_EQ(0.6, clock.GetCircularPointer(1)->m_dblSize);
    EXPECT_EQ(CZaraCircularGaugePointer::NeedleBar, clock.GetCircularPointer(2)->m_nStyle);
    EXPECT_TRUE(clock.GetCircularPointer(2)->m_bExtraLen);
    EXPECT_EQ(1.0, clock.GetCircularPointer(2)->m_dblWidth);
    // No paint has happened yet, so there is no timer and the id is still 0.
    EXPECT_EQ(0u, clock.GetTimerID());

    VARIANT self, role;
    // A VT_I4 child id of 0 means the object itself in MSAA, not one of its children.
    self.vt = VT_I4;
    self.lVal = 0;
    ASSERT_EQ(S_OK, clock.get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_CLOCK, role.lVal);
    BSTR bstr = NULL;
    ASSERT_EQ(S_OK, clock.get_accValue(self, &bstr));
    // The text depends on the user's locale, so it is compared with the same Format call instead
    // of a literal.
    EXPECT_EQ(g_now.Format(0, LANG_USER_DEFAULT), CString(bstr));
    ::SysFreeString(bstr);
}

TEST_F(AnalogClockTest, HandsFollowTheTime)
{
    // All hands share the hour scale, so minutes and seconds are divided by 5. For 23:45:55 the
    // hour hand is 23 - 12 + 45 / 60 = 11.75, the minute hand 45 / 5 = 9 and the second hand 55 /
    // 5 = 11. Seconds do not move the other two hands: 3:30:15 gives exactly 3.5 and 6.0.
    const struct {
        int h, m, s;
        double dblHour, dblMinute, dblSecond;
    } cases[] = {
        {3, 30, 15, 3.5, 6.0, 3.0},
        {15, 0, 0, 3.0, 0.0, 0.0},
        {12, 0, 0, 0.0, 0.0, 0.0},
        {23, 45, 55, 11.75, 9.0, 11.0},
    };
    CZaraAnalogClock clock;
    for (const auto& c : cases) {
        g_now = COleDateTime(2024, 5, 7, c.h, c.m, c.s);
        // Sets the hands straight from g_now; neither a paint nor a timer is needed.
        clock.UpdateTime(FALSE);
        EXPECT_NEAR(c.dblHour, clock.GetValue(CZaraAnalogClock::PointerHour), 1e-9) << c.h;
        EXPECT_NEAR(c.dblMinute, clock.GetValue(CZaraAnalogClock::PointerMinute), 1e-9) << c.h;
        EXPECT_NEAR(c.dblSecond, clock.GetValue(CZaraAnalogClock::PointerSecond), 1e-9) << c.h;
    }
    double dblAngle = 0.0;
    // The 360 degrees run clockwise from 90, 30 degrees to the hour, so 3 lies at 90 - 3 * 30 = 0.
    ASSERT_TRUE(clock.ValueToAngle(0.0, dblAngle));
    EXPECT_EQ(90.0, dblAngle) << "twelve o'clock is straight up";
    ASSERT_TRUE(clock.ValueToAngle(3.0, dblAngle));
    EXPECT_EQ(0.0, dblAngle) << "three o'clock to the right";

    // g_now still holds the last row, 23:45:55. Two hours more pass midnight to 01:45:55, which
    // puts the hour hand at 1.75.
    clock.SetTimeOffset(COleDateTimeSpan(0, 2, 0, 0));
    clock.UpdateTime(FALSE);
    EXPECT_NEAR(1.75, clock.GetValue(CZaraAnalogClock::PointerHour), 1e-9);
}

TEST_F(AnalogClockTest, TheFirstPaintStartsTheTimerAndTheClockGoesWithIt)
{
    CCanvas canvas(150, 150);
    // Kept outside the inner block so that the id can still be looked up after the clock is
    // destroyed.
    UINT_PTR nID = 0;
    {
        CZaraAnalogClock clock;
        clock.SetRect(CZaraRect(0, 0, 150, 150));
        EXPECT_TRUE(g_timers.empty()) << "never painted, never started";
        Paint(clock, canvas);
        nID = clock.GetTimerID();
        ASSERT_NE(0u, nID);
        ASSERT_EQ(1u, g_timers.size());
        // The size is checked first because operator[] would add an entry for an unknown id.
        EXPECT_EQ(1000u, g_timers[nID]);
        // The timer callback receives only an id, so this lookup is its way back to the clock.
        EXPECT_EQ(&clock, CZaraAnalogClock::FromTimerID(nID));
        EXPECT_EQ(3.5, clock.GetValue(CZaraAnalogClock::PointerHour)) << "set before the first paint";

        Paint(clock, canvas);
        EXPECT_EQ(1u, g_timers.size()) << "one timer per clock";
        g_now = COleDateTime(2024, 5, 7, 6, 0, 0);
        // Plays the system's part by delivering one tick by hand; the hour hand then shows the new
        // g_now.
        CZaraAnalogClock::TimerProc(NULL, WM_TIMER, nID, 0);
        EXPECT_EQ(6.0, clock.GetValue(CZaraAnalogClock::PointerHour));
    }
    // Leaving the block destroyed the clock, which must both kill its timer and take itself out of
    // the registry.
    EXPECT_TRUE(g_timers.empty());
    EXPECT_EQ(nullptr, CZaraAnalogClock::FromTimerID(nID));
    CZaraAnalogClock::TimerProc(NULL, WM_TIMER, nID, 0);  // a late tick finds nothing
}

TEST_F(AnalogClockTest, AClockWhoseTimerDoesNotStartIsFiledNowhereAndTriesAgainAtTheNextPaint)
{
    const ScopedRestore restoreTimers([] { CZaraAnalogClock::SetClockFunctions(TestNow, TestSetTimer, TestKillTimer); });
    CZaraAnalogClock::SetClockFunctions(TestNow, FailingSetTimer, TestKillTimer);
    g_nFailedStarts = 0;
    CCanvas canvas(150, 150);
    {
        CZaraAnalogClock clock;
        clock.SetRect(CZaraRect(0, 0, 150, 150));
        Paint(clock, canvas);
        // Only a lower bound, since one Paint makes two OnDraw calls and the number of attempts is
        // not fixed here.
        EXPECT_LT(0, g_nFailedStarts) << "a start was tried";
        EXPECT_EQ(0u, clock.GetTimerID());
        // 0 is the failure value. A clock filed under it would be found by that id, and several
        // failed clocks would compete for one key.
        EXPECT_EQ(nullptr, CZaraAnalogClock::FromTimerID(0)) << "no clock under a timer that is not there";
        EXPECT_EQ(3.5, clock.GetValue(CZaraAnalogClock::PointerHour)) << "the hands are set all the same";
        // The time moves on so that a tick reaching the clock would show: the hand would jump from
        // 3.5 to 6.0.
        g_now = COleDateTime(2024, 5, 7, 6, 0, 0);
        CZaraAnalogClock::TimerProc(NULL, WM_TIMER, 0, 0);
        EXPECT_EQ(3.5, clock.GetValue(CZaraAnalogClock::PointerHour)) << "no tick reaches it";

        // Timers are to be had again: the next paint starts one.
        CZaraAnalogClock::SetClockFunctions(TestNow, TestSetTimer, TestKillTimer);
        Paint(clock, canvas);
        const UINT_PTR nID = clock.GetTimerID();
        ASSERT_NE(0u, nID);
        EXPECT_EQ(1u, g_timers.size());
        EXPECT_EQ(&clock, CZaraAnalogClock::FromTimerID(nID));
        // The paint that starts the timer also sets the hands, so 6:00 shows without waiting for a
        // tick.
        EXPECT_EQ(6.0, clock.GetValue(CZaraAnalogClock::PointerHour));
    }
    EXPECT_TRUE(g_timers.empty());
    EXPECT_EQ(nullptr, CZaraAnalogClock::FromTimerID(0)) << "nothing left behind";
}

TEST_F(AnalogClockTest, TheHandsArePaintedWhereTheTimePointsThem)
{
    // At three sharp the minute and second hands both stand at 12 and the hour hand at 3, which
    // leaves 6 and 9 free.
    g_now = COleDateTime(2024, 5, 7, 3, 0, 0);
    // With an odd size, pixel 75 is the exact middle, having 75 pixels on either side.
    CCanvas canvas(151, 151);
    CZaraAnalogClock clock;
    clock.SetRect(CZaraRect(0, 0, 151, 151));
    Paint(clock, canvas);
    // The hands are red on a pale dial.
    const auto isHand = [&](int x, int y) {
        const DWORD rgb = canvas.At(x, y);
        // Red must exceed green by more than 64. On a pale dial the two channels are close
        // together, so the face does not pass for a hand.
        return ((rgb >> 16) & 0xFF) > ((rgb >> 8) & 0xFF) + 0x40;
    };
    EXPECT_TRUE(isHand(75 + 25, 75)) << "the hour hand points at 3";
    EXPECT_TRUE(isHand(75, 75 - 40)) << "the minute hand points at 12";
    EXPECT_FALSE(isHand(75 - 25, 75)) << "nothing points at 9";
    EXPECT_FALSE(isHand(75, 75 + 25)) << "nor at 6";
}

TEST_F(AnalogClockTest, TheSecondHandComesAndGoes)
{
    CZaraAnalogClock clock;
    clock.EnableSecondHand(TRUE);
    // Switching on what is already on must not add a second pointer.
    EXPECT_EQ(3, clock.GetDataCount()) << "already there";
    clock.EnableSecondHand(FALSE);
    EXPECT_FALSE(clock.IsShowSeconds());
    ASSERT_EQ(2, clock.GetDataCount());
    // An update with the hand switched off must neither write to the missing pointer nor bring it
    // back.
    clock.UpdateTime(FALSE);
    EXPECT_EQ(2, clock.GetDataCount());
    clock.EnableSecondHand(TRUE);
    ASSERT_EQ(3, clock.GetDataCount());
    // No UpdateTime comes between, so enabling has to place the new hand itself: 15 / 5 = 3.
    EXPECT_EQ(3.0, clock.GetValue(CZaraAnalogClock::PointerSecond));

    CZaraAnalogClock copy;
    clock.EnableSecondHand(FALSE);
    // The copy began with its second hand on; the setting of the source replaces it.
    copy.CopyFrom(clock);
    EXPECT_FALSE(copy.IsShowSeconds());
}

TEST_F(AnalogClockTest, AnyTrueValueCountsAsOneSecondHand)
{
    // BOOL is an int, so 0x10 and -1 are true without being equal to TRUE. If such a value were
    // compared raw with the stored flag, it would look like a change and add a further hand.
    for (BOOL bTrue : {1, 0x10, -1}) {
        SCOPED_TRACE(bTrue);
        CZaraAnalogClock clock;
        ASSERT_EQ(3, clock.GetDataCount());
        clock.EnableSecondHand(bTrue);
        EXPECT_EQ(3, clock.GetDataCount()) << "seconds are already shown";
        EXPECT_EQ(TRUE, clock.IsShowSeconds());
        clock.EnableSecondHand(FALSE);
        ASSERT_EQ(2, clock.GetDataCount());
        clock.EnableSecondHand(bTrue);
        EXPECT_EQ(3, clock.GetDataCount());
        EXPECT_EQ(TRUE, clock.IsShowSeconds());
        EXPECT_EQ(3.0, clock.GetValue(CZaraAnalogClock::PointerSecond)) << "the one hand shows 15 seconds";
        clock.EnableSecondHand(bTrue);
        EXPECT_EQ(3, clock.GetDataCount());
        // One switch-off removes one pointer, so a duplicate added earlier would show here as a
        // count of 3.
        clock.EnableSecondHand(FALSE);
        EXPECT_EQ(2, clock.GetDataCount()) << "no hand is left behind";
    }
}

TEST_F(AnalogClockTest, TheDateDisplayShowsTheDayWithoutSpoilingTheDial)
{
    CZaraAnalogClock clock;
    CZaraNumericIndicatorImpl* pDate = new CZaraNumericIndicatorImpl;
    // The heap object passes to the clock here, which is why the test has no delete for it.
    clock.AddSubGauge(pDate);
    clock.SetDateIndicator(pDate);
    // Starts from the opposite of what day 7 needs, so that the change to TRUE can only come from
    // the update.
    pDate->m_bDrawLeadingZeros = FALSE;
    clock.SetDirty(TRUE, FALSE);
    clock.UpdateTime(FALSE);
    EXPECT_EQ(7.0, pDate->GetValue(0));
    EXPECT_TRUE(pDate->m_bDrawLeadingZeros);
    EXPECT_FALSE(clock.IsDirty());
    EXPECT_FALSE(pDate->IsDirty());

    g_now = COleDateTime(2024, 5, 17, 3, 30, 15);
    clock.UpdateTime(FALSE);
    EXPECT_EQ(17.0, pDate->GetValue(0));
    // The flag follows the day in both directions: on for 7, off again for the two digits of 17.
    EXPECT_FALSE(pDate->m_bDrawLeadingZeros);
}

// The date display is one of the clock's own sub-gauges: when they go, the
// clock lets go of it, and the next tick writes through no freed pointer.
TEST_F(AnalogClockTest, TheDateDisplayIsForgottenWithTheSubGauges)
{
    const struct {
        const char* pszHow;
        void (*pfnRemove)(CZaraAnalogClock& clock);
    } cases[] = {
        {"removed", [](CZaraAnalogClock& clock) { clock.RemoveAllSubGauges(); }},
        {"copied over", [](CZaraAnalogClock& clock) { clock.CopyFrom(CZaraAnalogClock()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszHow);
        CZaraAnalogClock clock;
        CZaraNumericIndicatorImpl* pDate = new CZaraNumericIndicatorImpl;
        clock.AddSubGauge(pDate);
        clock.SetDateIndicator(pDate);
        c.pfnRemove(clock);
        EXPECT_EQ(0, clock.GetSubGaugesCount());
        // An ASSERT, because the UpdateTime below would write the day through a pointer that was
        // kept.
        ASSERT_EQ(nullptr, clock.GetDateIndicator());
        clock.UpdateTime(FALSE);
        EXPECT_DOUBLE_EQ(3.5, clock.GetValue(CZaraAnalogClock::PointerHour)) << "the hands still go";
    }
}

// An application may keep the date display itself and delete it while the
// clock lives: the clock lets go of it, and the next tick writes through no
// freed pointer.
TEST_F(AnalogClockTest, ADeletedDateDisplayIsForgottenBeforeTheNextTick)
{
    // Here the display is never added as a sub-gauge, so the clock merely refers to it and the
    // caller decides how long it lives.
    const struct {
        const char* pszHow;
        void (*pfnOwnerLetsGo)(CZaraAnalogClock& clock);
    } cases[] = {
        {"deleted", [](CZaraAnalogClock& clock) {
             CZaraNumericIndicatorImpl* pDate = new CZaraNumericIndicatorImpl;
             clock.SetDateIndicator(pDate);
             delete pDate;
         }},
        {"gone out of scope", [](CZaraAnalogClock& clock) {
             // Destroyed when the lambda returns, while the clock still refers to it.
             CZaraNumericIndicatorImpl date;
             clock.SetDateIndicator(&date);
         }},
        {"replaced, then the first deleted", [](CZaraAnalogClock& clock) {
             // By the time of the deletes the clock uses neither display, so both must go without
             // disturbing it.
             CZaraNumericIndicatorImpl* pFirst = new CZaraNumericIndicatorImpl;
             CZaraNumericIndicatorImpl* pSecond = new CZaraNumericIndicatorImpl;
             clock.SetDateIndicator(pFirst);
             clock.SetDateIndicator(pSecond);
             clock.SetDateIndicator(NULL);
             delete pFirst;
             delete pSecond;
         }},
    };
    // Differs from the fixture's 3:30, giving an hour hand of 4 + 45 / 60 = 4.75.
    g_now = COleDateTime(2024, 5, 7, 4, 45, 15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszHow);
        CZaraAnalogClock clock;
        c.pfnOwnerLetsGo(clock);
        ASSERT_EQ(nullptr, clock.GetDateIndicator());
        clock.UpdateTime(FALSE);
        EXPECT_DOUBLE_EQ(4.75, clock.GetValue(CZaraAnalogClock::PointerHour)) << "the hands still go";
    }
}

// A date display that stays keeps its place when another goes.
TEST_F(AnalogClockTest, TheDateDisplayInUseStaysWhenAnEarlierOneIsDeleted)
{
    CZaraAnalogClock clock;
    CZaraNumericIndicatorImpl* pFirst = new CZaraNumericIndicatorImpl;
    // Declared after the clock and so destroyed before it, which means the clock also sees this
    // display go at the end of the test.
    CZaraNumericIndicatorImpl second;
    clock.SetDateIndicator(pFirst);
    clock.SetDateIndicator(&second);
    // The clock may let go only if the deleted display is the one in use; clearing the pointer on
    // every deletion would lose the second.
    delete pFirst;
    ASSERT_EQ(&second, clock.GetDateIndicator());
    clock.UpdateTime(FALSE);
    EXPECT_EQ(7.0, second.GetValue(0));
}

}  // namespace
