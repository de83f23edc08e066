// Page transitions: which pages are captured and how far the animation
// travels, the frames drawn for fades, pops and slides, and the end hook.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CZaraPageTransitionManager.h"
#include "CZaraSheetPageTransition.h"

namespace {

// Runs page transitions without letting time pass. The timer functions are replaced by stubs, this
// one returning a non-zero id as a successful SetTimer does, so an animation starts but does not
// advance by itself. Tests then set the step by hand, draw that single frame into a bitmap and
// compare pixels with the solid colours of the pages. The fixture owns a hidden host window with
// five child pages lying on the same rectangle, and the last tests reach the transition through
// the maker that sheets use.
UINT_PTR NoSetTimer(UINT, TIMERPROC) { return 77; }
void NoKillTimer(UINT_PTR) {}

// Opens up the protected parts: SetStep puts the animation at a chosen position, Finish plays the
// end that the timer would bring, and nFinished counts the calls of the end hook.
class Transition : public CZaraPageTransitionManager {
public:
    int nFinished = 0;
    void SetStep(int nValue) { m_nCurrentValue = nValue; }
    void Finish() { OnAnimationFinished(); }

protected:
    void OnPageTransitionFinished() override { ++nFinished; }
};

const COLORREF PageColours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 255, 255)};

class PageTransitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before a transition is started, since a real timer could move the step between
        // SetStep and the drawing.
        CZaraAnimationManager::SetTimerFunctions(NoSetTimer, NoKillTimer);
        CZaraAnimationManager::SetAvailability(0);
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        for (int i = 0; i < 5; i++) {
            brushes[i].CreateSolidBrush(PageColours[i]);
            // The window class carries the brush as its background, so a page paints itself in one
            // solid colour without a handler of its own. Each brush gives a class of its own.
            LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, (HBRUSH)brushes[i].GetSafeHandle());
            // The pages are 40 wide and 30 high, the numbers behind the slide distances expected
            // below. They lie at (20, 10) rather than at the origin, so a frame that ignores the
            // page position shows up.
            ASSERT_TRUE(pages[i].CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE, CRect(20, 10, 60, 40), &host, 10 + i));
        }
    }
    void TearDown() override
    {
        // Destroying the host takes its child pages along while the brushes of their classes still
        // exist.
        host.DestroyWindow();
        // These settings are static and would otherwise outlast the fixture and reach other tests
        // in the same process.
        CZaraAnimationManager::SetTimerFunctions(NULL, NULL);
        CZaraAnimationManager::SetAvailability(-1);
    }
    CArray<HWND, HWND>& Pages(int nCount)
    {
        // One list is shared and refilled on each call, so a result is good only until the next
        // call of Pages.
        list.RemoveAll();
        for (int i = 0; i < nCount; i++)
            list.Add(pages[i].GetSafeHwnd());
        return list;
    }
    // The host's client area drawn by the transition over a grey background.
    std::vector<COLORREF> Frame(Transition& t, std::vector<CPoint> points)
    {
        // A new memory DC holds a bitmap of a single pixel, so a DIB section of the host's size is
        // selected before drawing. The negative height puts the top row first.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 300, -200, 1, 32};
        void* pBits = nullptr;
        HBITMAP hDib = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hDib);
        // Grey is not among the page colours, so a grey pixel means that the transition drew
        // nothing there.
        dc.FillSolidRect(0, 0, 300, 200, RGB(128, 128, 128));
        t.DrawPageTransition(&dc, FALSE);
        std::vector<COLORREF> colours;
        for (const CPoint& pt : points)
            colours.push_back(dc.GetPixel(pt));
        ::SelectObject(dc.m_hDC, hOld);
        ::DeleteObject(hDib);
        return colours;
    }

    CWnd host;
    CWnd pages[5];
    CBrush brushes[5];
    CArray<HWND, HWND> list;
};

TEST_F(PageTransitionTest, StartRefusesWhatCannotAnimate)
{
    Transition t;
    // Each attempt below has one reason to fail: no host, a single page, no duration, no effect.
    // The duration is put back to 300 before the last one, so that the effect alone is to blame.
    t.m_nEffect = PageTransitionSlide;
    EXPECT_FALSE(t.StartPageTransition(nullptr, Pages(2)));
    EXPECT_FALSE(t.StartPageTransition(host.GetSafeHwnd(), Pages(1)));
    t.m_nDuration = 0;
    EXPECT_FALSE(t.StartPageTransition(host.GetSafeHwnd(), Pages(2)));
    t.m_nDuration = 300;
    t.m_nEffect = PageTransitionNone;
    EXPECT_FALSE(t.StartPageTransition(host.GetSafeHwnd(), Pages(2)));
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.nFinished, 0) << "refused before anything was captured";
    // The style bit is tested because IsWindowVisible would be false for any page while the host
    // itself is hidden.
    EXPECT_NE(pages[0].GetStyle() & WS_VISIBLE, 0u);
}

TEST_F(PageTransitionTest, EffectsCaptureTheirPagesAndTravel)
{
    // The plain slides capture two pages however many are passed and travel one page: 40 across or
    // 30 down. The "All" slides capture every page and travel one page less than their number: 2 *
    // 40 = 80 and 2 * 30 = 60. A fade runs over the 255 steps of opacity.
    struct Case {
        int nEffect;
        int nPages;
        int nSnapshots;
        int nExtent;
    } cases[] = {
        {PageTransitionSlide, 5, 2, 40},      {PageTransitionSlideAll, 3, 3, 80},
        {PageTransitionSlideVertical, 3, 2, 30}, {PageTransitionSlideVerticalAll, 3, 3, 60},
        {PageTransitionFade, 2, 2, 255},      {PageTransitionPop, 2, 2, 30},
        {PageTransitionSlideFade, 2, 1, 4},
    };
    for (const Case& c : cases) {
        Transition t;
        t.m_nEffect = c.nEffect;
        // The previous round left this page hidden, so it is shown again before the next start
        // hides it.
        pages[0].ShowWindow(SW_SHOW);
        ASSERT_TRUE(t.StartPageTransition(host.GetSafeHwnd(), Pages(c.nPages))) << c.nEffect;
        EXPECT_EQ(t.GetSnapshots().GetCount(), c.nSnapshots) << c.nEffect;
        EXPECT_EQ(t.GetExtent(), c.nExtent) << c.nEffect;
        EXPECT_EQ(CRect(t.GetPageRect()), CRect(20, 10, 60, 40));
        EXPECT_EQ(pages[0].GetStyle() & WS_VISIBLE, 0u) << "the page left is hidden";
        // FALSE ends the animation without running the end hook, so the count stays at 0.
        t.StopPageTransition(FALSE);
        EXPECT_FALSE(t.IsRunning());
        EXPECT_EQ(t.nFinished, 0);
    }
}

TEST_F(PageTransitionTest, FadeHalfwayMixesThePages)
{
    Transition t;
    t.m_nEffect = PageTransitionFade;
    ASSERT_TRUE(t.StartPageTransition(host.GetSafeHwnd(), Pages(2)));
    t.SetStep(128);
    // Red at 127 over the grey, then blue at 128 over that.
    const COLORREF clr = Frame(t, {CPoint(30, 20)})[0];
    // Red over grey: (255 * 127 + 128 * 128) / 255 = 191. The red page has no blue, so only 64 is
    // left of the grey's blue. Blue drawn at 128 over that gives about 95 red and 159 blue. The
    // tolerance of 2 allows for rounding in the blending.
    const int nRed = (255 * 127 + 128 * 128) / 255;
    const int nBlue = (128 * 128) / 255;
    EXPECT_NEAR(GetRValue(clr), nRed * 127 / 255, 2);
    EXPECT_NEAR(GetBValue(clr), (255 * 128 + nBlue * 127) / 255, 2);
    // At step 0 the old page must be fully opaque, hence an exact comparison.
    t.SetStep(0);
    EXPECT_EQ(Frame(t, {CPoint(30, 20)})[0], PageColours[0]);
}

TEST_F(PageTransitionTest, ReverseSlideStartsOnTheLastPageAndStaysInsideThePageArea)
{
    Transition t;
    t.m_nEffect = PageTransitionSlideAll;
    ASSERT_TRUE(t.StartPageTransition(host.GetSafeHwnd(), Pages(3), TRUE));
    // A reversed run begins at the full extent of 80, where the third page fills the page area.
    EXPECT_EQ(t.GetCurrentStep(), 80);
    auto colours = Frame(t, {CPoint(30, 20), CPoint(70, 20)});
    EXPECT_EQ(colours[0], PageColours[2]);
    EXPECT_EQ(colours[1], RGB(128, 128, 128)) << "clipped to the page area";
    // The pages form a strip moved left by the step: the first now covers x from 0 to 40 and the
    // second from 40 to 80, both cut to the area from 20 to 60. So x = 22 is on the first page and
    // x = 58 on the second.
    t.SetStep(20);  // half of the first, half of the second
    colours = Frame(t, {CPoint(22, 20), CPoint(58, 20)});
    EXPECT_EQ(colours[0], PageColours[0]);
    EXPECT_EQ(colours[1], PageColours[1]);
}

TEST_F(PageTransitionTest, PopGrowsTheNewPageFromTheCentre)
{
    Transition t;
    t.m_nEffect = PageTransitionPop;
    ASSERT_TRUE(t.StartPageTransition(host.GetSafeHwnd(), Pages(2)));
    EXPECT_EQ(Frame(t, {CPoint(40, 25)})[0], PageColours[0]) << "at 0 only the old page";
    // Halfway through the extent of 30. The centre of the page area, (40, 25), already shows the
    // new page, while the point near the corner still shows the old one.
    t.SetStep(15);
    const auto colours = Frame(t, {CPoint(40, 25), CPoint(22, 12)});
    EXPECT_EQ(colours[0], PageColours[1]);
    EXPECT_EQ(colours[1], PageColours[0]);
}

TEST_F(PageTransitionTest, TheEndRunsTheHookOnceAndClears)
{
    Transition t;
    t.m_nEffect = PageTransitionSlide;
    // The overload for exactly two pages. The second start below uses the list and shows that a
    // finished transition can be used again.
    ASSERT_TRUE(t.StartPageTransition(host.GetSafeHwnd(), pages[0].GetSafeHwnd(), pages[1].GetSafeHwnd()));
    t.Finish();
    EXPECT_EQ(t.nFinished, 1);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.GetSnapshots().GetCount(), 0);
    ASSERT_TRUE(t.StartPageTransition(host.GetSafeHwnd(), Pages(2)));
    // TRUE makes stopping count as an end, so the hook runs a second time.
    t.StopPageTransition(TRUE);
    EXPECT_EQ(t.nFinished, 2);
}

TEST_F(PageTransitionTest, SheetsGetTheManagerThroughTheRegistration)
{
    ASSERT_NE(zara::GetPageTransitionMaker(), nullptr);
    // The member left out at the end is zero, so no parameter block is given.
    zara::PageTransitionSettings settings = {PageTransitionSlide, 300, 0, {}, FALSE};
    zara::PageTransition* pTransition = zara::GetPageTransitionMaker()(settings, nullptr);
    CList<HWND, HWND> lst;
    lst.AddTail(pages[0].GetSafeHwnd());
    lst.AddTail(pages[1].GetSafeHwnd());
    EXPECT_TRUE(pTransition->Start(&host, lst, FALSE, 0));
    EXPECT_EQ(pTransition->GetPageRect(), CRect(20, 10, 60, 40));
    pTransition->Stop();
    EXPECT_TRUE(pTransition->GetPageRect().IsRectEmpty());
    // The maker hands over ownership, and Stop does not delete the object.
    delete pTransition;
}

// A sheet's parameter block reaches the animation; without one the
// transition keeps its defaults.
TEST_F(PageTransitionTest, AGivenParameterBlockReachesTheAnimation)
{
    // Four different values, none equal to a default, so swapped or dropped entries are noticed.
    const double given[4] = {0.1, 0.2, 5.0, 6.0};
    for (const BOOL bGiven : {TRUE, FALSE}) {
        SCOPED_TRACE(bGiven ? "block given" : "no block");
        // Without a block the params are all zero. The defaults 0.3 and 0.7 expected below show
        // that the flag decides, and that these zeros are not copied over them.
        zara::PageTransitionSettings settings = {PageTransitionSlide, 300, 1, {}, FALSE, bGiven};
        if (bGiven)
            memcpy(settings.params, given, sizeof(settings.params));
        std::unique_ptr<zara::PageTransition> pTransition(zara::GetPageTransitionMaker()(settings, nullptr));
        auto* pManager = dynamic_cast<CZaraPageTransitionManager*>(pTransition.get());
        ASSERT_NE(nullptr, pManager);
        const CZaraAnimationParams& params = pManager->m_TransitionParams;
        const double expected[4] = {bGiven ? 0.1 : 0.3, bGiven ? 0.2 : 0.7, bGiven ? 5.0 : 0.0, bGiven ? 6.0 : 0.0};
        EXPECT_DOUBLE_EQ(expected[0], params.m_dAccelerationRatio);
        EXPECT_DOUBLE_EQ(expected[1], params.m_dDecelerationRatio);
        EXPECT_DOUBLE_EQ(expected[2], params.m_dFinalVelocity);
        EXPECT_DOUBLE_EQ(expected[3], params.m_dAcceleration);
    }
}

TEST_F(PageTransitionTest, WizardsNeedTheSystemAnimationObjects)
{
    // The fixture makes the objects unavailable: the timer would serve a sheet, not a wizard.
    zara::PageTransitionSettings settings = {PageTransitionSlide, 300, 0, {}, TRUE};
    zara::PageTransition* pTransition = zara::GetPageTransitionMaker()(settings, nullptr);
    CList<HWND, HWND> lst;
    lst.AddTail(pages[0].GetSafeHwnd());
    lst.AddTail(pages[1].GetSafeHwnd());
    // The same settings as for the sheet above, apart from the wizard flag, so the flag is what
    // makes Start fail. The caller still has to delete the object afterwards.
    EXPECT_FALSE(pTransition->Start(&host, lst, FALSE, 0));
    EXPECT_NE(pages[0].GetStyle() & WS_VISIBLE, 0u) << "nothing was touched";
    delete pTransition;
}

}  // namespace
