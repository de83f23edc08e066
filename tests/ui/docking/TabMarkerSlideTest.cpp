// A divider or underline tab window's marker slides from the old to the
// clicked tab by its own animation, in any program that has tab windows.

#include <gtest/gtest.h>

#include "AnimationTimerSeam.h"
#include "CZaraTabWnd.h"

namespace tab_marker_slide_test {

// Gives the tests a hidden parent window and replaces real timers with ones fired by hand, so a
// slide advances step by step without waiting.
class TabMarkerSlideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 400, 200), nullptr, 0);
    }
    void TearDown() override { m_host.DestroyWindow(); }
    void Make(CZaraTabWnd& tabs, int nStyle)
    {
        ASSERT_TRUE(tabs.Create(nStyle, CRect(0, 0, 400, 200), &m_host, 1, CZaraTabWnd::LOCATION_TOP));
        for (int i = 0; i < 3; ++i) {
            // The pages are children of the tab window and go when it is destroyed. A test must
            // therefore destroy one tab window before calling Make again, since these CWnd objects
            // cannot be created while still attached to a window.
            m_pages[i].Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 5, 5), &tabs, 10 + i);
            tabs.AddTab(&m_pages[i], i == 0 ? L"First" : i == 1 ? L"Second" : L"Third", (UINT)-1, FALSE);
        }
    }
    // Sends both halves of a click to the tab's centre. The messages are handled before the call
    // returns, so the result can be checked at once.
    static void ClickTab(CZaraTabWnd& tabs, int iTab)
    {
        CRect rect;
        tabs.GetTabRect(iTab, rect);
        tabs.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
        tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    }

    AnimationTimerSeam m_seam;
    CWnd m_host;
    CWnd m_pages[3];
};

TEST_F(TabMarkerSlideTest, AClickSlidesTheMarkerToTheNewTab)
{
    for (const int nStyle : {CZaraTabWnd::STYLE_DIVIDER, CZaraTabWnd::STYLE_UNDERLINE}) {
        SCOPED_TRACE(nStyle);
        CZaraTabWnd tabs;
        Make(tabs, nStyle);
        CRect rectFirst, rectThird;
        tabs.GetTabRect(0, rectFirst);
        tabs.GetTabRect(2, rectThird);
        // INT_MAX means that no slide is under way, so it must not be used as a coordinate.
        EXPECT_EQ(INT_MAX, tabs.GetMarkerPos());
        ClickTab(tabs, 2);
        ASSERT_EQ(2, tabs.GetActiveTab());
        ASSERT_FALSE(AnimationTimerSeam::Timers().empty()) << "the slide runs";
        // One round of timers is one step, which must leave the marker strictly between the two
        // tabs: already moving, not yet there.
        AnimationTimerSeam::FireAll();
        const int nFirstStep = tabs.GetMarkerPos();
        EXPECT_GT(nFirstStep, rectFirst.left);
        EXPECT_LT(nFirstStep, rectThird.left);
        // The limit of ten rounds makes a slide that never ends fail the test instead of hanging
        // it.
        for (int i = 0; i < 10 && !AnimationTimerSeam::Timers().empty(); ++i)
            AnimationTimerSeam::FireAll();
        EXPECT_TRUE(AnimationTimerSeam::Timers().empty());
        EXPECT_EQ(INT_MAX, tabs.GetMarkerPos()) << "back at rest on the tab";

        // Activation by program does not slide.
        tabs.SetActiveTab(0);
        EXPECT_TRUE(AnimationTimerSeam::Timers().empty());
        tabs.DestroyWindow();
    }
}

TEST_F(TabMarkerSlideTest, OtherStylesAndSwitchedOffMarkersDoNotSlide)
{
    CZaraTabWnd plain;
    Make(plain, CZaraTabWnd::STYLE_3D);
    ClickTab(plain, 1);
    EXPECT_EQ(1, plain.GetActiveTab());
    EXPECT_TRUE(AnimationTimerSeam::Timers().empty());
    plain.DestroyWindow();

    CZaraTabWnd underline;
    Make(underline, CZaraTabWnd::STYLE_UNDERLINE);
    // The switch is set before the click: the tab still changes, but no timer may start.
    underline.m_bAnimateMarker = FALSE;
    ClickTab(underline, 1);
    EXPECT_EQ(1, underline.GetActiveTab());
    EXPECT_TRUE(AnimationTimerSeam::Timers().empty());
    underline.DestroyWindow();
}

}  // namespace tab_marker_slide_test
