// Animated values: the timer path stepped by a test clock, the toggling
// timer, and the fallback when the Animation Manager cannot be created.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "CZaraAnimationManager.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace animation_manager_test_unit {

namespace {

// Thread timers of the test: armed intervals by id, fired by hand.
std::map<UINT_PTR, UINT> g_timers;
UINT_PTR g_nextTimer = 100;
int g_nCreateCalls = 0;

UINT_PTR FakeSetTimer(UINT nElapseMs, TIMERPROC)
{
    g_timers[++g_nextTimer] = nElapseMs;
    return g_nextTimer;
}

void FakeKillTimer(UINT_PTR nID) { g_timers.erase(nID); }

HRESULT FailingCreate(REFCLSID, REFIID, void** ppv)
{
    ++g_nCreateCalls;
    *ppv = NULL;
    return REGDB_E_CLASSNOTREG;
}

class CRecorder : public CZaraAnimationManager {
public:
    std::vector<std::pair<double, double>> m_changes;
    int m_nFinished = 0;
    int m_nIdle = 0;

    using CZaraAnimationManager::m_nObjectsState;
    using CZaraAnimationManager::m_nTimerID;

protected:
    void OnAnimationValueChanged(double dblOld, double dblNew) override { m_changes.emplace_back(dblOld, dblNew); }
    void OnAnimationFinished() override { ++m_nFinished; }
    void OnAnimationIdle() override { ++m_nIdle; }
};

class AnimationManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_timers.clear();
        g_nCreateCalls = 0;
        CZaraAnimationManager::SetTimerFunctions(FakeSetTimer, FakeKillTimer);
        CZaraAnimationManager::SetCreateInstanceFunction(FailingCreate);
        CZaraAnimationManager::SetAvailability(-1);
    }
    void TearDown() override
    {
        CZaraAnimationManager::SetTimerFunctions(NULL, NULL);
        CZaraAnimationManager::SetCreateInstanceFunction(NULL);
        CZaraAnimationManager::SetAvailability(-1);
    }

    static void Tick(const CRecorder& m)
    {
        CZaraAnimationManager::AnimationTimerProc(NULL, WM_TIMER, m.m_nTimerID, 0);
    }
    static UINT Interval(const CRecorder& m)
    {
        auto it = g_timers.find(m.m_nTimerID);
        return it == g_timers.end() ? 0 : it->second;
    }
};

TEST_F(AnimationManagerTest, TimerRunStepsToTheEndAndFinishes)
{
    struct Case {
        double start, end, duration;
        std::vector<double> values;
    };
    const Case cases[] = {
        {0.0, 1.0, 0.3, {1.0 / 3, 2.0 / 3, 1.0}},
        {10.0, 0.0, 0.3, {10.0 - 10.0 / 3, 10.0 - 20.0 / 3, 0.0}},
        {0.0, 4.0, 0.15, {4.0}},   // one step reaches the end
        {0.0, 4.0, 0.075, {4.0}},  // no step: the whole distance at once
        // 0.1 x 3 is a little over 0.3: three steps that sum a hair short of 3.
        {0.0, 3.0, 0.1 * 3, {1.0, 2.0, 3.0}},
    };
    for (const Case& c : cases) {
        CRecorder m;
        ASSERT_TRUE(m.StartAnimation(c.start, c.end, c.duration, 0));
        EXPECT_TRUE(m.IsAnimating());
        EXPECT_TRUE(m.m_changes.empty()) << "nothing reported before the first step";
        EXPECT_EQ(75u, Interval(m));
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(0, m.m_nFinished) << "finished early at tick " << i;
            Tick(m);
        }
        ASSERT_EQ(c.values.size(), m.m_changes.size()) << c.duration;
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(c.values[i], m.m_changes[i].second, 1e-9);
        EXPECT_EQ(c.end, m.m_changes.back().second) << "the end value is reported exactly";
        EXPECT_EQ(1, m.m_nFinished);
        EXPECT_FALSE(m.IsAnimating());
        EXPECT_EQ(0u, m.m_nTimerID);
        EXPECT_TRUE(g_timers.empty());
        EXPECT_EQ(static_cast<int>(c.values.size()), m.m_nIdle);
    }
}

// A value that is not a number never reaches its end: such a run is refused
// and arms no timer; a delay or interval too long for a timer is held at the
// longest one.
TEST_F(AnimationManagerTest, NonFiniteValuesStartNothingAndLongWaitsAreHeld)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double start, end, duration, delay;
    } refused[] = {
        {0.0, 1.0, nan, 0.0}, {0.0, nan, 0.3, 0.0}, {nan, 1.0, 0.3, 0.0},
        {0.0, 1.0, inf, 0.0}, {0.0, inf, 0.3, 0.0}, {0.0, 1.0, 0.3, nan},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << " in " << c.duration << " after " << c.delay);
        CRecorder m;
        EXPECT_FALSE(m.StartAnimation(c.start, c.end, c.duration, 0, NULL, c.delay));
        EXPECT_FALSE(m.IsAnimating());
        EXPECT_TRUE(g_timers.empty());
    }
    {
        CRecorder m;
        EXPECT_FALSE(m.StartTimer(nan));
        EXPECT_FALSE(m.StartTimer(inf));
        EXPECT_TRUE(g_timers.empty());
    }
    {
        CRecorder m;
        ASSERT_TRUE(m.StartAnimation(0.0, 1.0, 0.3, 0, NULL, 1e12));
        EXPECT_EQ(static_cast<UINT>(USER_TIMER_MAXIMUM), Interval(m));
        m.StopAnimation(FALSE);
        ASSERT_TRUE(m.StartTimer(1e12));
        EXPECT_EQ(static_cast<UINT>(USER_TIMER_MAXIMUM), Interval(m));
        m.StopAnimation(FALSE);
    }
}

TEST_F(AnimationManagerTest, DelayFiresOnceWithoutChangingTheValue)
{
    CRecorder m;
    ASSERT_TRUE(m.StartAnimation(0.0, 1.0, 0.3, 0, NULL, 0.5));
    EXPECT_EQ(500u, Interval(m));
    Tick(m);
    EXPECT_TRUE(m.m_changes.empty());
    EXPECT_EQ(75u, Interval(m));
    EXPECT_EQ(1u, g_timers.size()) << "the delay timer is replaced";
    Tick(m);
    ASSERT_EQ(1u, m.m_changes.size());
    EXPECT_NEAR(1.0 / 3, m.m_changes[0].second, 1e-9);
}

TEST_F(AnimationManagerTest, RefusedStartsStopTheRunningOneQuietly)
{
    CRecorder m;
    ASSERT_TRUE(m.StartAnimation(0.0, 1.0, 0.3, 0));
    EXPECT_FALSE(m.StartAnimation(0.0, 1.0, 0.0, 0));
    EXPECT_FALSE(m.IsAnimating());
    EXPECT_TRUE(g_timers.empty());
    EXPECT_FALSE(m.StartAnimation(2.0, 2.0, 1.0, 0));
    EXPECT_FALSE(m.StartTimer(0.0));
    EXPECT_FALSE(m.StartTimer(-1.0));
    EXPECT_EQ(0, m.m_nFinished);

    // A new start replaces a running one without a finish.
    ASSERT_TRUE(m.StartAnimation(0.0, 1.0, 0.3, 0));
    ASSERT_TRUE(m.StartAnimation(5.0, 6.0, 0.3, 0));
    EXPECT_EQ(0, m.m_nFinished);
    EXPECT_EQ(1u, g_timers.size());
    m.StopAnimation(TRUE);
    EXPECT_EQ(1, m.m_nFinished);
    EXPECT_TRUE(g_timers.empty());
}

TEST_F(AnimationManagerTest, ToggleTimerFlipsUntilStopped)
{
    CRecorder m;
    ASSERT_TRUE(m.StartTimer(0.5));
    EXPECT_EQ(500u, Interval(m));
    for (int i = 0; i < 4; ++i)
        Tick(m);
    const std::vector<std::pair<double, double>> expected = {{0, 1}, {1, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(expected, m.m_changes);
    EXPECT_EQ(4, m.m_nIdle);
    EXPECT_EQ(0, m.m_nFinished);
    EXPECT_TRUE(m.IsAnimating());
    m.StopAnimation(FALSE);
    Tick(m);
    EXPECT_EQ(4u, m.m_changes.size()) << "a stopped timer ticks no more";
}

TEST_F(AnimationManagerTest, DestroyedManagerLeavesNoTimerBehind)
{
    UINT_PTR id = 0;
    {
        CRecorder m;
        ASSERT_TRUE(m.StartAnimation(0.0, 1.0, 1.0, 0));
        id = m.m_nTimerID;
    }
    EXPECT_TRUE(g_timers.empty());
    // A late tick of the dead timer finds no manager.
    CZaraAnimationManager::AnimationTimerProc(NULL, WM_TIMER, id, 0);
}

TEST_F(AnimationManagerTest, FailedCreationFallsBackToTheTimerForEveryone)
{
    CRecorder first;
    ASSERT_TRUE(first.StartAnimation(0.0, 1.0, 0.3, 3));
    EXPECT_EQ(1, g_nCreateCalls);
    EXPECT_EQ(75u, Interval(first)) << "the timer path runs the COM types";
    EXPECT_TRUE(first.m_changes.empty());

    CRecorder second;
    ASSERT_TRUE(second.StartAnimation(0.0, 1.0, 0.3, 1));
    EXPECT_FALSE(CZaraAnimationManager::IsAnimationManagerAvailable());
    EXPECT_EQ(1, g_nCreateCalls) << "no later manager tries again";
}

// A derived run that stops itself from its callbacks.
class CSelfStopper : public CRecorder {
public:
    BOOL m_bStopWhenIdle = FALSE;
    double m_dblStopAt = -1.0;  // a value at which the value callback stops the run, telling itself

protected:
    void OnAnimationValueChanged(double dblOld, double dblNew) override
    {
        CRecorder::OnAnimationValueChanged(dblOld, dblNew);
        if (dblNew == m_dblStopAt)
            StopAnimation(TRUE);
    }
    void OnAnimationIdle() override
    {
        CRecorder::OnAnimationIdle();
        if (m_bStopWhenIdle)
            StopAnimation(FALSE);
    }
};

TEST_F(AnimationManagerTest, ARunStoppedByItsOwnCallbackStaysStoppedAndIsToldOnce)
{
    // Stopped from the idle callback on the tick that ends the delay, and on
    // a stepping tick: nothing moves on and no timer is left.
    for (double dblDelay : {0.5, 0.0}) {
        SCOPED_TRACE(dblDelay);
        CSelfStopper m;
        m.m_bStopWhenIdle = TRUE;
        ASSERT_TRUE(m.StartAnimation(0.0, 1.0, 0.3, 0, NULL, dblDelay));
        Tick(m);
        EXPECT_FALSE(m.IsAnimating());
        EXPECT_TRUE(m.m_changes.empty());
        EXPECT_EQ(0, m.m_nFinished);
        EXPECT_TRUE(g_timers.empty());
    }
    // Stopped by the value callback at the end value: finished once.
    CSelfStopper m;
    m.m_dblStopAt = 1.0;
    ASSERT_TRUE(m.StartAnimation(0.0, 1.0, 0.15, 0));
    Tick(m);
    ASSERT_EQ(1u, m.m_changes.size());
    EXPECT_EQ(1, m.m_nFinished);
    EXPECT_TRUE(g_timers.empty());
}

TEST_F(AnimationManagerTest, ReleasedObjectsAreMadeAgainByTheNextStart)
{
    CRecorder m;
    m.m_nObjectsState = 1;  // as after a successful creation
    m.ReleaseAnimationObjects();
    EXPECT_EQ(-1, m.m_nObjectsState);
    // Never made: the state stays as it was.
    m.m_nObjectsState = 0;
    m.ReleaseAnimationObjects();
    EXPECT_EQ(0, m.m_nObjectsState);
}

}  // namespace

}  // namespace animation_manager_test_unit
