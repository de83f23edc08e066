// A divider tab window's marker slides from the old to the clicked tab.

#include <gtest/gtest.h>

#include <map>

#include "CZaraAnimationManager.h"
#include "CZaraTabMarkerSlide.h"
#include "CZaraTabWnd.h"

namespace {

// The running timers, from identifier to interval. An empty map is how the tests see that no slide
// is under way.
std::map<UINT_PTR, UINT> g_slideTimers;
UINT_PTR g_nextSlideTimer = 500;

// The callback is ignored, as TickAll calls the animation's timer procedure itself. Identifiers
// start at 501, so the result is never the 0 by which SetTimer reports failure.
UINT_PTR FakeSlideSetTimer(UINT nElapseMs, TIMERPROC)
{
    g_slideTimers[++g_nextSlideTimer] = nElapseMs;
    return g_nextSlideTimer;
}

void FakeSlideKillTimer(UINT_PTR nID)
{
    g_slideTimers.erase(nID);
}

// Refuses to create the system's animation object, so slides run on the replaced timers and
// advance only when a test ticks them. The output is cleared, as COM expects on failure.
HRESULT NoAnimationManager(REFCLSID, REFIID, void** ppv)
{
    *ppv = NULL;
    return REGDB_E_CLASSNOTREG;
}

class TabMarkerSlideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_slideTimers.clear();
        // The replacements must be in place before the first click starts a slide, or a real timer
        // would be set.
        CZaraAnimationManager::SetTimerFunctions(FakeSlideSetTimer, FakeSlideKillTimer);
        CZaraAnimationManager::SetCreateInstanceFunction(NoAnimationManager);
        CZaraAnimationManager::SetAvailability(0);
        zara::RegisterTabMarkerSlide();
        m_host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 400, 200), nullptr, 0);
    }
    void TearDown() override
    {
        // The host goes while the fake functions are still installed, so a timer ended during
        // destruction is taken out of the map and not passed to the system.
        m_host.DestroyWindow();
        CZaraAnimationManager::SetTimerFunctions(NULL, NULL);
        CZaraAnimationManager::SetCreateInstanceFunction(NULL);
        CZaraAnimationManager::SetAvailability(-1);
    }
    static void TickAll()
    {
        // Works on a copy because a slide that ends in its tick erases its timer from the map,
        // which would invalidate the loop's iterator.
        const std::map<UINT_PTR, UINT> timers = g_slideTimers;
        for (const auto& timer : timers)
            CZaraAnimationManager::AnimationTimerProc(NULL, WM_TIMER, timer.first, 0);
    }
    void Make(CZaraTabWnd& tabs, int nStyle)
    {
        ASSERT_TRUE(tabs.Create(nStyle, CRect(0, 0, 400, 200), &m_host, 1, CZaraTabWnd::LOCATION_TOP));
        for (int i = 0; i < 3; ++i) {
            // The pages are children of the tab window and are shared by all calls in a fixture.
            // The earlier tab window must be destroyed before another call, since a CWnd that
            // still has a window cannot be created again.
            m_pages[i].Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 5, 5), &tabs, 10 + i);
            tabs.AddTab(&m_pages[i], i == 0 ? L"First" : i == 1 ? L"Second" : L"Third", (UINT)-1, FALSE);
        }
    }
    static void ClickTab(CZaraTabWnd& tabs, int iTab)
    {
        CRect rect;
        tabs.GetTabRect(iTab, rect);
        // Sends real mouse messages in client coordinates, because a slide belongs to a click and
        // not to SetActiveTab.
        tabs.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
        tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    }

    CWnd m_host;
    CWnd m_pages[3];
};

}  // namespace

TEST_F(TabMarkerSlideTest, AClickSlidesTheMarkerToTheNewTab)
{
    CZaraTabWnd tabs;
    Make(tabs, CZaraTabWnd::STYLE_DIVIDER);
    CRect rectFirst, rectThird;
    tabs.GetTabRect(0, rectFirst);
    tabs.GetTabRect(2, rectThird);
    // INT_MAX stands for a marker at rest, which has no position of its own.
    EXPECT_EQ(INT_MAX, tabs.GetMarkerPos());
    ClickTab(tabs, 2);
    // The new tab is active at once; only the marker lags behind.
    ASSERT_EQ(2, tabs.GetActiveTab());
    ASSERT_FALSE(g_slideTimers.empty()) << "the slide runs";
    TickAll();
    const int nFirstStep = tabs.GetMarkerPos();
    // After one tick the marker must have left the first tab without reaching the third, which
    // rules out a jump.
    EXPECT_GT(nFirstStep, rectFirst.left);
    EXPECT_LT(nFirstStep, rectThird.left);
    // At most ten more rounds, so a slide that does not end fails the check below instead of
    // hanging.
    for (int i = 0; i < 10 && !g_slideTimers.empty(); ++i)
        TickAll();
    EXPECT_TRUE(g_slideTimers.empty());
    EXPECT_EQ(INT_MAX, tabs.GetMarkerPos()) << "back at rest on the tab";

    // Activation by program does not slide.
    tabs.SetActiveTab(0);
    EXPECT_TRUE(g_slideTimers.empty());
    tabs.DestroyWindow();
}

TEST_F(TabMarkerSlideTest, OtherStylesAndSwitchedOffMarkersDoNotSlide)
{
    CZaraTabWnd plain;
    Make(plain, CZaraTabWnd::STYLE_3D);
    ClickTab(plain, 1);
    EXPECT_EQ(1, plain.GetActiveTab());
    EXPECT_TRUE(g_slideTimers.empty());
    plain.DestroyWindow();

    CZaraTabWnd underline;
    Make(underline, CZaraTabWnd::STYLE_UNDERLINE);
    // Set before the click, so that the style is no longer the reason for a slide or its absence;
    // the flag is.
    underline.m_bAnimateMarker = FALSE;
    ClickTab(underline, 1);
    EXPECT_EQ(1, underline.GetActiveTab());
    EXPECT_TRUE(g_slideTimers.empty());
    underline.DestroyWindow();
}
