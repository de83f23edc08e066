// The progress bar's marquees (gliding dots on a clock seam, the sweeping
// band on its timer), its filled part and missing border, and the group
// box's own painting: caption colour, a destroyed font, system painting by
// default.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "AnimationTimerSeam.h"
#include "BrokenAnimationManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGroup.h"
#include "CZaraProgressCtrl.h"
#include "CZaraVisualManager.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "ZaraLookRibbonTable.h"

namespace {

class ProgressGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::GetInstance();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"host",
                                  WS_POPUP | WS_VISIBLE, 20, 20, 400, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (progress.GetSafeHwnd() != nullptr)
            progress.DestroyWindow();
        if (group.GetSafeHwnd() != nullptr)
            group.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    void CreateProgress(DWORD dwStyle, int nMarqueeStyle)
    {
        progress.m_nMarqueeStyle = nMarqueeStyle;
        ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 210, 30), &host, 3));
    }
    // Declared first: the dots' timers go back to the system's only after
    // the bar is gone.
    AnimationTimerSeam seam;
    ControlsHostWnd host;
    CZaraProgressCtrl progress;
    CZaraGroup group;
};

}  // namespace

TEST_F(ProgressGroupTest, AProgressBarHasNoBorder)
{
    CreateProgress(WS_BORDER, 0);
    CRect rectClient, rectWindow;
    progress.GetClientRect(rectClient);
    progress.GetWindowRect(rectWindow);
    EXPECT_EQ(rectWindow.Size(), rectClient.Size());
}

TEST_F(ProgressGroupTest, TheFilledPartFollowsPositionAndOrientation)
{
    const CRect rectBar(0, 0, 200, 20);
    const struct {
        const char* name;
        CRect rectBar;
        int nMin, nMax, nPos;
        BOOL bVert, bInfinite;
        CRect rectExpected;
    } cases[] = {
        {"half", rectBar, 0, 100, 50, FALSE, FALSE, CRect(0, 0, 100, 20)},
        {"clamped", rectBar, 0, 100, 150, FALSE, FALSE, rectBar},
        {"vertical from the bottom", CRect(0, 0, 20, 200), 0, 10, 3, TRUE, FALSE, CRect(0, 140, 20, 200)},
        {"empty range", rectBar, 5, 5, 5, FALSE, FALSE, CRect(0, 0, 0, 0)},
        {"segment at the start", rectBar, 0, 100, 0, FALSE, TRUE, CRect(0, 0, 0, 0)},
        {"segment in the middle", rectBar, 0, 100, 50, FALSE, TRUE, CRect(100 - 33 + 16, 0, 100 + 16, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect rect = CZaraProgressCtrl::CalcProgressRect(c.rectBar, c.nMin, c.nMax, c.nPos, c.bVert, c.bInfinite);
        if (c.rectExpected.IsRectEmpty())
            EXPECT_TRUE(rect.IsRectEmpty()) << rect.left << "," << rect.right;
        else
            EXPECT_EQ(c.rectExpected, rect);
    }
}

TEST_F(ProgressGroupTest, TheBandSweepsAcrossWhileTheMarqueeRuns)
{
    CreateProgress(PBS_MARQUEE, 2);
    CRect rect;
    progress.GetClientRect(rect);
    DibCanvas canvas(rect.Width(), rect.Height(), RGB(1, 2, 3));
    progress.DoPaint(&canvas.DC());
    const COLORREF clrBack = canvas.Pixel(rect.Width() / 2, rect.Height() / 2);
    EXPECT_NE(RGB(0, 128, 0), clrBack) << "stopped: the parent's background only";

    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    progress.m_nMarqueeStep = 0;
    progress.DoPaint(&canvas.DC());
    for (int x : {0, rect.Width() / 2, rect.Width() - 1})
        EXPECT_EQ(RGB(0, 128, 0), canvas.Pixel(x, rect.Height() / 2)) << "step 0: the band is before the bar";

    progress.m_nMarqueeStep = 50;
    progress.DoPaint(&canvas.DC());
    EXPECT_EQ(RGB(0, 128, 0), canvas.Pixel(0, rect.Height() / 2)) << "step 50: the band covers the bar";
    EXPECT_NE(RGB(0, 128, 0), canvas.Pixel(rect.Width() / 2, rect.Height() / 2));

    progress.m_nMarqueeStep = 100;
    progress.SendMessage(WM_TIMER, CZaraProgressCtrl::TIMER_BAND);
    EXPECT_EQ(0, progress.m_nMarqueeStep) << "past 100 back to 0";
    progress.SendMessage(WM_TIMER, CZaraProgressCtrl::TIMER_BAND);
    EXPECT_EQ(1, progress.m_nMarqueeStep);

    progress.SendMessage(PBM_SETMARQUEE, FALSE, 0);
    progress.DoPaint(&canvas.DC());
    EXPECT_EQ(clrBack, canvas.Pixel(rect.Width() / 2, rect.Height() / 2));
}

namespace {

// Records the bar state a look reads while the control draws.
class CProgressStateLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CProgressStateLook)
public:
    void OnDrawRibbonProgressBar(CDC*, CZaraRibbonProgressBar* pProgress, CRect, CRect rectChunk,
                                 BOOL bInfinite) override
    {
        s_bHanded = zara::look::ProgressBarState(pProgress, s_state);
        s_rectChunk = rectChunk;
        s_bInfinite = bInfinite;
    }
    static zara::LookRibbonElement s_state;
    static BOOL s_bHanded;
    static CRect s_rectChunk;
    static BOOL s_bInfinite;
};
IMPLEMENT_DYNCREATE(CProgressStateLook, CZaraVisualManager)
zara::LookRibbonElement CProgressStateLook::s_state;
BOOL CProgressStateLook::s_bHanded = FALSE;
CRect CProgressStateLook::s_rectChunk;
BOOL CProgressStateLook::s_bInfinite = FALSE;

}  // namespace

// The look draws a standard bar through the ribbon bar's operation: it is
// told the bar's orientation, range and position (a marquee's step), so a
// look that reads them draws a marquee's frame or an upright bar.
TEST_F(ProgressGroupTest, TheLookReadsTheBarsOrientationRangeAndPosition)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CProgressStateLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    struct Case {
        const char* name;
        DWORD dwStyle;
        CRect rect;
        int nMin, nMax, nPos, nStep;
        BOOL bVertical, bInfinite;
        int nExpectMin, nExpectMax, nExpectPos;
    };
    const Case cases[] = {
        {"horizontal", 0, CRect(10, 10, 210, 30), 5, 25, 20, 0, FALSE, FALSE, 5, 25, 20},
        {"vertical", PBS_VERTICAL, CRect(10, 10, 30, 210), 0, 10, 3, 0, TRUE, FALSE, 0, 10, 3},
        {"marquee: the step", PBS_MARQUEE, CRect(10, 10, 210, 30), 0, 10, 3, 40, FALSE, TRUE, 0, 100, 40},
        {"vertical marquee", PBS_MARQUEE | PBS_VERTICAL, CRect(10, 10, 30, 210), 0, 10, 3, 70, TRUE, TRUE, 0, 100,
         70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraProgressCtrl bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | c.dwStyle, c.rect, &host, 4));
        bar.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
        bar.SetRange32(c.nMin, c.nMax);
        bar.SetPos(c.nPos);
        bar.m_nMarqueeStep = c.nStep;
        CProgressStateLook::s_state = zara::LookRibbonElement();
        CProgressStateLook::s_bHanded = FALSE;
        DibCanvas canvas(c.rect.Width(), c.rect.Height(), RGB(1, 2, 3));
        bar.DoPaint(&canvas.DC());
        bar.DestroyWindow();
        EXPECT_TRUE(CProgressStateLook::s_bHanded);
        EXPECT_EQ(c.bVertical, CProgressStateLook::s_state.bVertical);
        EXPECT_EQ(c.nExpectMin, CProgressStateLook::s_state.nRangeMin);
        EXPECT_EQ(c.nExpectMax, CProgressStateLook::s_state.nRangeMax);
        EXPECT_EQ(c.nExpectPos, CProgressStateLook::s_state.nPos);
        EXPECT_EQ(c.bInfinite, CProgressStateLook::s_bInfinite);
    }
    EXPECT_EQ(nullptr, zara::ScopedProgressBarState::Current()) << "handed over only while drawing";
}

// Each dot is an animation of its own: in over 1.2 s after i x 0.4 s,
// slowing to its rest; out over 1.2 s after a 1.25 s rest. Without the
// Windows Animation Manager both run in 15 linear 75 ms steps.
TEST_F(ProgressGroupTest, DotsGlideInRestAndLeaveInTurn)
{
    CreateProgress(PBS_MARQUEE, 1);
    CRect rect;
    progress.GetClientRect(rect);
    const int nSize = DpiScaleValue(5);
    const int nStart = rect.left - nSize / 2;
    auto rest = [&](int i) { return rect.CenterPoint().x - (i - 2) * 2 * nSize; };
    auto arrival = [](int i) -> ULONGLONG { return i * 400 + 1125; };
    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    std::vector<UINT> intervals;
    for (const auto& t : AnimationTimerSeam::Timers())
        intervals.push_back(t.second.nInterval);
    EXPECT_EQ((std::vector<UINT>{75, 400, 800, 1200, 1600}), intervals) << "dot 0 steps at once, the others wait";
    for (const CZaraProgressMarqueeObject& dot : progress.m_Dots) {
        EXPECT_TRUE(dot.m_bArriving);
        EXPECT_TRUE(dot.IsAnimating());
        EXPECT_EQ(-1, dot.m_nPos);
    }

    AnimationTimerSeam::Advance(600);
    double dblFirst = nStart;
    for (int k = 0; k < 8; k++)
        dblFirst += (rest(0) - nStart) / 15.0;
    EXPECT_EQ(static_cast<int>(dblFirst), progress.m_Dots[0].m_nPos) << "eight steps of the first dot";
    EXPECT_GT(progress.m_Dots[1].m_nPos, nStart) << "the second set off at 0.4 s";
    EXPECT_EQ(-1, progress.m_Dots[2].m_nPos) << "the third waits 0.8 s";

    // Each dot rests where it should after 1.2 s of moving, not before.
    for (int i = 0; i < 5; i++) {
        AnimationTimerSeam::Advance(arrival(i) - 1 - AnimationTimerSeam::Now());
        EXPECT_TRUE(progress.m_Dots[i].m_bArriving) << i;
        EXPECT_NE(rest(i), progress.m_Dots[i].m_nPos) << i;
        AnimationTimerSeam::Advance(1);
        EXPECT_EQ(rest(i), progress.m_Dots[i].m_nPos) << i;
        EXPECT_FALSE(progress.m_Dots[i].m_bArriving) << i;
    }
    // The dots as drawn: chunks in the highlight colour at their places
    // (the middle one rests until 0.8 + 1.2 + 1.25 s).
    DibCanvas canvas(rect.Width(), rect.Height(), RGB(1, 2, 3));
    progress.DoPaint(&canvas.DC());
    const int x = progress.m_Dots[2].m_nPos + nSize / 2;
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), canvas.Pixel(x, rect.CenterPoint().y));

    // Out past the far edge 1.25 s + 1.2 s after arriving; the last one out
    // starts the next cycle.
    MSG msg;
    for (int i = 0; i < 5; i++) {
        AnimationTimerSeam::Advance(arrival(i) + 2375 - 1 - AnimationTimerSeam::Now());
        EXPECT_LT(progress.m_Dots[i].m_nPos, rect.right) << i;
        EXPECT_FALSE(::PeekMessageW(&msg, progress.GetSafeHwnd(), PBM_SETMARQUEE, PBM_SETMARQUEE, PM_NOREMOVE));
        AnimationTimerSeam::Advance(1);
        EXPECT_EQ(rect.right, progress.m_Dots[i].m_nPos) << i;
        EXPECT_FALSE(progress.m_Dots[i].IsAnimating()) << i;
    }
    EXPECT_TRUE(AnimationTimerSeam::Timers().empty());
    EXPECT_TRUE(::PeekMessageW(&msg, progress.GetSafeHwnd(), PBM_SETMARQUEE, PBM_SETMARQUEE, PM_REMOVE));
    EXPECT_EQ(1u, msg.wParam);

    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    EXPECT_EQ(5u, AnimationTimerSeam::Timers().size()) << "the next cycle";
    progress.SendMessage(PBM_SETMARQUEE, FALSE, 0);
    for (const CZaraProgressMarqueeObject& dot : progress.m_Dots) {
        EXPECT_EQ(-1, dot.m_nPos);
        EXPECT_FALSE(dot.IsAnimating());
    }
    EXPECT_TRUE(AnimationTimerSeam::Timers().empty());
}

// A bar so short that the last dot's way in is nil: that dot rests at once
// and the cycles still follow one another. Stopping the marquee keeps away
// a next cycle the last dot asked for just before.
TEST_F(ProgressGroupTest, AShortBarKeepsCyclingAndAStopKeepsTheNextCycleAway)
{
    const int nSize = DpiScaleValue(5);
    // Dot 4 rests at the centre less four dot sizes, and sets off half a dot
    // before the left edge.
    const int nWidth = 2 * (4 * nSize - nSize / 2);
    progress.m_nMarqueeStyle = 1;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE | PBS_MARQUEE, CRect(10, 10, 10 + nWidth, 30), &host, 3));
    CRect rect;
    progress.GetClientRect(rect);
    ASSERT_EQ(-(nSize / 2), rect.CenterPoint().x - 2 * 2 * nSize) << "dot 4 has no way to go";
    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    EXPECT_FALSE(progress.m_Dots[4].m_bArriving) << "resting at once";
    EXPECT_EQ(-(nSize / 2), progress.m_Dots[4].m_nPos);
    AnimationTimerSeam::Advance(10000);
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, progress.GetSafeHwnd(), PBM_SETMARQUEE, PBM_SETMARQUEE, PM_NOREMOVE))
        << "the last dot out asks for the next cycle";
    progress.SendMessage(PBM_SETMARQUEE, FALSE, 0);
    test_pump::DispatchWaiting();
    EXPECT_FALSE(progress.m_bMarqueeStarted) << "the stop holds";
    EXPECT_TRUE(AnimationTimerSeam::Timers().empty());

    // A stop and a start sent at once after a cycle was asked for: the start
    // holds, and the stale cycle does not come after a later stop.
    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    AnimationTimerSeam::Advance(10000);
    ASSERT_TRUE(::PeekMessageW(&msg, progress.GetSafeHwnd(), PBM_SETMARQUEE, PBM_SETMARQUEE, PM_NOREMOVE));
    progress.SendMessage(PBM_SETMARQUEE, FALSE, 0);
    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    EXPECT_TRUE(progress.m_bMarqueeStarted);
    EXPECT_EQ(5u, AnimationTimerSeam::Timers().size());
    progress.SendMessage(PBM_SETMARQUEE, FALSE, 0);
    test_pump::DispatchWaiting();
    EXPECT_FALSE(progress.m_bMarqueeStarted);
    EXPECT_TRUE(AnimationTimerSeam::Timers().empty());

    // A stop and a start the application posts after it are both taken.
    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    progress.PostMessage(PBM_SETMARQUEE, FALSE, 0);
    progress.PostMessage(PBM_SETMARQUEE, TRUE, 0);
    test_pump::DispatchWaiting();
    EXPECT_TRUE(progress.m_bMarqueeStarted);
    EXPECT_EQ(5u, AnimationTimerSeam::Timers().size());
}

// The filled part of a range as wide as the int type.
TEST_F(ProgressGroupTest, TheWidestRangeFillsInProportion)
{
    const CRect rectBar(0, 0, 200, 20);
    EXPECT_EQ(CRect(0, 0, 100, 20), CZaraProgressCtrl::CalcProgressRect(rectBar, INT_MIN, INT_MAX, 0, FALSE, FALSE));
    EXPECT_EQ(rectBar, CZaraProgressCtrl::CalcProgressRect(rectBar, INT_MIN, INT_MAX, INT_MAX, FALSE, FALSE));
    EXPECT_EQ(CRect(0, 0, 0, 20), CZaraProgressCtrl::CalcProgressRect(rectBar, INT_MIN, INT_MAX, INT_MIN, FALSE, FALSE));
}

// Destroying the bar stops every dot: no timer is left to step a dot of a
// window that is gone.
TEST_F(ProgressGroupTest, DestroyingTheBarStopsEveryDot)
{
    CreateProgress(PBS_MARQUEE, 1);
    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    AnimationTimerSeam::Advance(500);
    ASSERT_EQ(5u, AnimationTimerSeam::Timers().size());
    progress.DestroyWindow();
    EXPECT_TRUE(AnimationTimerSeam::Timers().empty());
    for (const CZaraProgressMarqueeObject& dot : progress.m_Dots)
        EXPECT_FALSE(dot.IsAnimating());
}

namespace {

// Paints each marquee dot in a colour of its own index.
class CDotIndexLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CDotIndexLook)
public:
    static COLORREF ColorOf(int nIndex) { return RGB(40 * (nIndex + 1), 255 - 40 * (nIndex + 1), 7); }
    void OnDrawProgressBarChunk(CDC* pDC, CZaraProgressCtrl*, CRect rect, int nIndex) override
    {
        pDC->FillSolidRect(rect, ColorOf(nIndex));
    }
};
IMPLEMENT_DYNCREATE(CDotIndexLook, CZaraVisualManager)

}  // namespace

// The look is told which dot it draws.
TEST_F(ProgressGroupTest, TheLookIsToldEachDotsIndex)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CDotIndexLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    CreateProgress(PBS_MARQUEE, 1);
    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    // All five on the bar, the first three resting, the last two moving in.
    AnimationTimerSeam::Advance(2000);
    CRect rect;
    progress.GetClientRect(rect);
    DibCanvas canvas(rect.Width(), rect.Height(), RGB(1, 2, 3));
    progress.DoPaint(&canvas.DC());
    const int nSize = DpiScaleValue(5);
    for (int i = 0; i < 5; i++) {
        const int x = progress.m_Dots[i].m_nPos + nSize / 2;
        ASSERT_GT(progress.m_Dots[i].m_nPos, 0) << i;
        EXPECT_EQ(CDotIndexLook::ColorOf(i), canvas.Pixel(x, rect.CenterPoint().y)) << i;
    }
}

// An Animation Manager that keeps refusing the dots' moves: the dots move
// on the timer instead, and the next cycle comes only after the last dot
// has left, not at once, over and over.
TEST_F(ProgressGroupTest, RefusedMovesRunOnTheTimerAndTheCyclesKeepTheirPace)
{
    const BrokenAnimationManager broken;
    BrokenAnimationManager::RefusedVariables() = 0;
    CreateProgress(PBS_MARQUEE, 1);
    CRect rect;
    progress.GetClientRect(rect);
    progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    EXPECT_GT(BrokenAnimationManager::RefusedVariables(), 0) << "the Animation Manager was asked";
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, progress.GetSafeHwnd(), PBM_SETMARQUEE, PBM_SETMARQUEE, PM_NOREMOVE))
        << "no next cycle yet";
    EXPECT_EQ(5u, AnimationTimerSeam::Timers().size()) << "every dot on the timer";
    for (const CZaraProgressMarqueeObject& dot : progress.m_Dots)
        EXPECT_TRUE(dot.m_bArriving);

    // The cycle runs its course: the last dot leaves 5.1 s in, as on the
    // timer alone.
    AnimationTimerSeam::Advance(5099);
    EXPECT_FALSE(::PeekMessageW(&msg, progress.GetSafeHwnd(), PBM_SETMARQUEE, PBM_SETMARQUEE, PM_NOREMOVE));
    EXPECT_EQ(rect.right, progress.m_Dots[0].m_nPos) << "the first dot has left";
    AnimationTimerSeam::Advance(1);
    EXPECT_EQ(rect.right, progress.m_Dots[4].m_nPos);
    EXPECT_TRUE(::PeekMessageW(&msg, progress.GetSafeHwnd(), PBM_SETMARQUEE, PBM_SETMARQUEE, PM_REMOVE))
        << "then the next cycle";
}

namespace {

class CountingGroup : public CZaraGroup {
public:
    int nOwnPaints = 0;
    void DoPaint(CDC* pDC) override
    {
        ++nOwnPaints;
        CZaraGroup::DoPaint(pDC);
    }
    HFONT FontField() const { return m_hFont; }
};

}  // namespace

TEST_F(ProgressGroupTest, AGroupPaintsItselfOnlyWhenItHasTo)
{
    CountingGroup box;
    ASSERT_TRUE(box.Create(L"Options", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(10, 10, 210, 110), &host, 4));
    box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(0, box.nOwnPaints) << "default colours, no look style, no glass: the system paints";

    box.m_clrText = RGB(255, 0, 0);
    box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(1, box.nOwnPaints);

    // The caption in its own colour.
    CRect rect;
    box.GetClientRect(rect);
    DibCanvas canvas(rect.Width(), rect.Height());
    box.DoPaint(&canvas.DC());
    int nRed = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < rect.Width(); x++)
            nRed += canvas.Pixel(x, y) == RGB(255, 0, 0) ? 1 : 0;
    EXPECT_GT(nRed, 10);

    // A destroyed font is dropped rather than selected.
    CFont font;
    font.CreatePointFont(100, L"Arial");
    box.SetFont(&font);
    EXPECT_EQ((HFONT)font.GetSafeHandle(), box.FontField());
    font.DeleteObject();
    box.DoPaint(&canvas.DC());
    EXPECT_EQ(nullptr, box.FontField());

    // With the frame hidden only the background is painted.
    box.m_bOwnerDrawn = TRUE;
    DibCanvas bare(rect.Width(), rect.Height(), RGB(1, 2, 3));
    box.DoPaint(&bare.DC());
    EXPECT_EQ(RGB(1, 2, 3), bare.Pixel(20, 5));
    EXPECT_EQ(0, box.SendMessage(WM_PRINTCLIENT, (WPARAM)bare.DC().GetSafeHdc(), PRF_CLIENT));
    box.DestroyWindow();
}
