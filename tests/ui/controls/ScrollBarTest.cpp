// The scroll-bar engine's geometry and the control's press, repeat, drag and
// release protocol, its SBM_* filter and its drawing styles.
#include <gtest/gtest.h>

#include <climits>

#include "CZaraDrawManager.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraScrollBar.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "ScrollBarTestSupport.h"

namespace {

// The arrow length, which serves as the bar's width too. Expected rectangles are written in terms
// of A, so they hold for any system metrics: a bar 2 * A + 100 long has a channel of exactly 100
// pixels from A to A + 100.
const int A = ::GetSystemMetrics(SM_CYVSCROLL);

// Leaves fMask at 0, which the engine's geometry calls take as it is. A caller that hands the
// result to a window must set fMask first, or SetScrollInfo would have nothing to set.
SCROLLINFO Info(int nMin, int nMax, UINT nPage, int nPos)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.nMin = nMin;
    info.nMax = nMax;
    info.nPage = nPage;
    info.nPos = nPos;
    return info;
}

TEST(ScrollBarGeometry, ThumbFollowsRangePageAndPosition)
{
    struct Case {
        const char* pszName;
        int nLength, nMin, nMax;
        UINT nPage;
        int nPos;
        int nTop, nBottom;  // 0, 0: no thumb
    };
    // With a 100-pixel channel, range 0 to 99 and page 10, the thumb is 10 pixels long and has 90
    // pixels to travel over 90 positions, so position 45 puts it at A + 45. The INT_MIN rows span
    // 2^32 units, more than 32 bits can count: a page of 2^30 is a quarter of them, hence 25
    // pixels. In the 8-pixel channel the shortest thumb leaves no travel, so position 50 does not
    // move it.
    const Case cases[] = {
        {"at the start", 2 * A + 100, 0, 99, 10, 0, A, A + 10},
        {"in the middle", 2 * A + 100, 0, 99, 10, 45, A + 45, A + 55},
        {"at the end", 2 * A + 100, 0, 99, 10, 90, A + 90, A + 100},
        {"at least 8 pixels", 2 * A + 100, 0, 999, 1, 0, A, A + 8},
        {"no page: an arrow long", 2 * A + 100, 0, 99, 0, 0, A, 2 * A},
        {"channel too short", 2 * A + 4, 0, 99, 10, 0, 0, 0},
        {"nothing to scroll", 2 * A + 100, 0, 5, 10, 0, 0, 0},
        {"thumb fills the channel", 2 * A + 8, 0, 99, 1, 50, A, A + 8},
        {"the widest range, at its end", 2 * A + 100, 0, INT_MAX, 0, INT_MAX, 100, 100 + A},
        {"a page of the widest range", 2 * A + 100, 0, INT_MAX, 1u << 30, 0, A, A + 50},
        {"the full int range, no page", 2 * A + 100, INT_MIN, INT_MAX, 0, INT_MIN, A, 2 * A},
        {"a quarter page of the full int range", 2 * A + 100, INT_MIN, INT_MAX, 1u << 30, INT_MIN, A, A + 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraScrollBarImpl engine(TRUE, FALSE);
        engine.SetBarRect(CRect(0, 0, A, c.nLength));
        const CRect rect = engine.CalcThumbRect(TRUE, Info(c.nMin, c.nMax, c.nPage, c.nPos));
        if (c.nTop == 0 && c.nBottom == 0) {
            EXPECT_TRUE(rect.IsRectEmpty());
        } else {
            EXPECT_EQ(CRect(0, c.nTop, A, c.nBottom), rect);
        }
        // With FALSE as its first argument the engine gives no thumb, also in the cases that had
        // one above.
        EXPECT_TRUE(engine.CalcThumbRect(FALSE, Info(c.nMin, c.nMax, c.nPage, c.nPos)).IsRectEmpty());
    }
}

// A range across the whole int type is not mistaken for one shorter than
// its page: the bar stays enabled and paints its thumb.
TEST(ScrollBarGeometry, TheFullIntRangePaintsItsThumb)
{
    ScrollBarsLookScope look;
    struct Case {
        const char* pszName;
        UINT nPage;
        int nThumbEnd;
    };
    // The channel is 100 pixels long and the range 2^32 units, so a page of 2^30 makes a thumb of
    // 25 pixels.
    const Case cases[] = {
        {"no page: an arrow long", 0, 2 * A},
        {"a quarter page", 1u << 30, A + 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const int nLength = 2 * A + 100;
        CZaraScrollBarImpl engine(TRUE, FALSE);
        engine.SetBarRect(CRect(0, 0, A, nLength));
        // White is none of the look's colours, so a pixel the engine leaves unpainted counts as a
        // difference.
        DibCanvas drawn(A, nLength, RGB(255, 255, 255));
        engine.DoPaint(&drawn.DC(), TRUE, Info(INT_MIN, INT_MAX, c.nPage, INT_MIN), CPoint(0, 0));

        // The look's colours: arrows green, thumb blue, channel red.
        DibCanvas expected(A, nLength, RGB(255, 255, 255));
        // The four rectangles cover the whole bar without a gap. At position INT_MIN the thumb
        // touches the first arrow, so there is one piece of channel, after the thumb.
        expected.DC().FillSolidRect(CRect(0, 0, A, A), RGB(0, 255, 0));
        expected.DC().FillSolidRect(CRect(0, nLength - A, A, nLength), RGB(0, 255, 0));
        expected.DC().FillSolidRect(CRect(0, A, A, c.nThumbEnd), RGB(0, 0, 255));
        expected.DC().FillSolidRect(CRect(0, c.nThumbEnd, A, nLength - A), RGB(255, 0, 0));
        // Differences are counted and checked once, so a wrong drawing gives one failure per case
        // and not one per pixel.
        int nDiffering = 0;
        for (int y = 0; y < nLength; ++y)
            for (int x = 0; x < A; ++x)
                nDiffering += drawn.Pixel(x, y) == expected.Pixel(x, y) ? 0 : 1;
        EXPECT_EQ(0, nDiffering);
    }
}

TEST(ScrollBarGeometry, PositionFromThumbIsClampedAndSafeOnAFullChannel)
{
    struct Case {
        const char* pszName;
        int nOffset, nStart, nEnd, nMin, nMax;
        UINT nPage;
        int nExpected;
    };
    // The offset's share of the travel from nStart to nEnd is applied to the positions from nMin
    // to nMax - nPage + 1: 45 of 90 pixels over 90 positions is 45, and a minimum of 10 moves the
    // end to 100. Without a page the last position is nMax itself, 99 and not 100. Half of INT_MAX
    // is 1073741823.5, which rounds up to 1 << 30. Where nStart equals nEnd there is no travel to
    // divide by, and the minimum comes back.
    const Case cases[] = {
        {"start", 0, 0, 90, 0, 99, 10, 0},
        {"half way", 45, 0, 90, 0, 99, 10, 45},
        {"rounded", 1, 0, 90, 0, 99, 10, 1},
        {"end", 90, 0, 90, 0, 99, 10, 90},
        {"before the start", -10, 0, 90, 0, 99, 10, 0},
        {"after the end", 200, 0, 90, 0, 99, 10, 90},
        {"with a minimum", 90, 0, 90, 10, 109, 10, 100},
        {"nothing to scroll", 5, 0, 90, 0, 5, 10, 0},
        {"thumb as long as its channel", 0, 30, 30, 7, 99, 1, 7},
        {"no page: the end is the maximum", 90, 0, 90, 0, 99, 0, 99},
        {"the widest range, half way", 50, 0, 100, 0, INT_MAX, 0, 1 << 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.nExpected,
                  CZaraScrollBarImpl::PosFromThumb(c.nOffset, c.nStart, c.nEnd, Info(c.nMin, c.nMax, c.nPage, 0)));
    }
}

TEST(ScrollBarGeometry, AShortBarHalvesItsArrowsAndDrawsNoChannel)
{
    // The 20-pixel bar must be too short for two full arrows, or nothing would be halved.
    ASSERT_GT(A, 10);
    ScrollBarsLookScope look;
    CZaraScrollBarImpl engine(TRUE, FALSE);
    engine.SetBarRect(CRect(0, 0, A, 20));
    EXPECT_EQ(10, engine.GetDrawnArrowLength());
    CClientDC dc(nullptr);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    // The bar is painted at an offset of (5, 7), so its 20 pixels run from 7 to 27 and the arrows
    // meet at 17. Only the calls the look records are checked, so the memory DC needs no bitmap of
    // its own.
    engine.DoPaint(&memDC, TRUE, Info(0, 99, 10, 0), CPoint(5, 7));
    // Exactly two calls: neither a thumb nor a channel is drawn between arrows that touch.
    ASSERT_EQ(2u, CScrollBarsLook::s_calls.size());
    EXPECT_EQ("button first", CScrollBarsLook::s_calls[0].first);
    EXPECT_EQ(CRect(5, 7, 5 + A, 17), CScrollBarsLook::s_calls[0].second);
    EXPECT_EQ("button second", CScrollBarsLook::s_calls[1].first);
    EXPECT_EQ(CRect(5, 17, 5 + A, 27), CScrollBarsLook::s_calls[1].second);
}

TEST(ScrollBarColours, TheSwitchesDecideWhichColoursAreDerived)
{
    const auto lighten = [](COLORREF clr, double d) { return CZaraDrawManager::LightenColor(clr, d, FALSE); };
    const auto darken = [](COLORREF clr, double d) { return CZaraDrawManager::DarkenColor(clr, d, FALSE); };
    // Marks a colour that is not set. A gradient colour must keep this value while its switch is
    // off.
    const COLORREF None = (COLORREF)-1;
    const COLORREF clrLight = RGB(220, 220, 220), clrPressed = RGB(90, 30, 30);
    struct Case {
        const char* pszName;
        BOOL bHot, bGradient;
        COLORREF clrThumbPressed;
    };
    // Each switch is tried alone and then both together, because the hot gradient needs both. The
    // last row also sets a pressed colour, which then replaces the thumb colour as the base of the
    // pressed gradient.
    const Case cases[] = {
        {"no switches", FALSE, FALSE, None},
        {"hot thumb", TRUE, FALSE, None},
        {"gradient", FALSE, TRUE, None},
        {"both, with a pressed colour", TRUE, TRUE, clrPressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ScrollBarColorTheme theme;
        theme.m_clrChannel = clrLight;
        theme.m_bHotThumb = c.bHot;
        theme.m_bGradient = c.bGradient;
        theme.m_clrThumbPressed = c.clrThumbPressed;
        theme.m_clrThumbHot = RGB(1, 1, 1);  // overwritten only when its switch is on
        theme.DeriveColors();
        const COLORREF clrThumb = darken(clrLight, 0.2);
        EXPECT_EQ(clrThumb, theme.m_clrThumb);
        // The hot colour moves away from the thumb's own brightness: a dark thumb gets lighter, a
        // light one darker. The test asks IsDarkColor as well, so it does not fix which side the
        // thumb falls on.
        const COLORREF clrHot = CZaraDrawManager::IsDarkColor(clrThumb) ? lighten(clrThumb, 0.1) : darken(clrThumb, 0.1);
        EXPECT_EQ(c.bHot ? clrHot : RGB(1, 1, 1), theme.m_clrThumbHot);
        EXPECT_EQ(c.bHot && c.bGradient ? lighten(clrHot, 0.5) : None, theme.m_clrThumbHotGradient);
        EXPECT_EQ(c.bGradient ? lighten(clrThumb, 0.5) : None, theme.m_clrThumbGradient);
        const COLORREF clrPressedBase = c.clrThumbPressed != None ? c.clrThumbPressed : clrThumb;
        EXPECT_EQ(c.bGradient ? lighten(clrPressedBase, 0.5) : None, theme.m_clrThumbPressedGradient);
    }
}

// Counts the calls of OnDraw and then draws as the base class does. The count tells a repaint from
// none, and a bar that draws itself from one that does not.
class CountingBar : public CZaraScrollBar {
public:
    int nDraws = 0;
    void OnDraw(CDC* pDC) override
    {
        ++nDraws;
        CZaraScrollBar::OnDraw(pDC);
    }
};

// Takes the place of ::GetDoubleClickTime through the engine's function pointer and reports a full
// minute, far longer than a test runs.
UINT WINAPI LongDoubleClick() { return 60000; }

// The screen position CursorAt reports. It is a global because CursorAt must have the plain
// signature of ::GetCursorPos, which leaves no room for a context.
POINT s_ptCursor;
BOOL WINAPI CursorAt(LPPOINT pt)
{
    *pt = s_ptCursor;
    return TRUE;
}

// Runs a real bar in a visible host window that records the scroll requests it gets. The bar
// starts with range 0 to 99, page 10 and position 0, so the thumb lies from A to A + 10 and one
// pixel of travel is one position. The tests below count on these numbers.
class ScrollBarProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine's function pointers are static and shared by every bar in the process, so
        // TearDown must put the system's functions back.
        CZaraScrollBarImpl::s_pfnGetDoubleClickTime = LongDoubleClick;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"scroll host",
                                  WS_POPUP | WS_VISIBLE, 30, 30, 300, 400, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 10 + A, 10 + 2 * A + 100), &host, 77));
        ScrollBarColorTheme theme;
        theme.m_clrChannel = RGB(40, 40, 40);
        bar.SetColorTheme(theme, FALSE);
        SetRange(0, 99, 10, 0);
        // Handles what creation left in the queue, so that a waiting paint does not slip into a
        // test's draw count.
        test_pump::DispatchWaiting();
    }
    void TearDown() override
    {
        // The windows go first, while the replaced functions are still in place, and the temporary
        // CWnd objects made for handles are dropped last.
        bar.DestroyWindow();
        host.DestroyWindow();
        CZaraScrollBarImpl::s_pfnGetDoubleClickTime = ::GetDoubleClickTime;
        CZaraScrollBarImpl::s_pfnGetCursorPos = ::GetCursorPos;
        CWnd::DeleteTempMap();
    }
    void SetRange(int nMin, int nMax, UINT nPage, int nPos)
    {
        SCROLLINFO info = Info(nMin, nMax, nPage, nPos);
        // Info leaves the mask empty, and without these flags none of the values would be taken
        // over.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        bar.SetScrollInfo(&info, FALSE);
    }
    // Mouse messages are sent and not posted, so the requests they cause are already recorded when
    // the call returns. Coordinates are the bar's client coordinates, and bDown marks a move with
    // the left button held.
    void Move(int x, int y, BOOL bDown = FALSE) { bar.SendMessage(WM_MOUSEMOVE, bDown ? MK_LBUTTON : 0, MAKELPARAM(x, y)); }
    void Down(int x, int y) { bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Up(int x, int y) { bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    using Requests = std::vector<std::pair<int, int>>;

    ScrollHostWnd host;
    CountingBar bar;
};

TEST_F(ScrollBarProtocol, AnArrowPressRepeatsOnBothTimersAndEndsOnRelease)
{
    // The middle of the second arrow, which takes up the last A pixels of the bar.
    const int x = A / 2, y = 2 * A + 100 - A / 2;
    Move(x, y);
    EXPECT_EQ(CZaraScrollBarImpl::PartSecondArrow, bar.GetHotPart());
    Down(x, y);
    EXPECT_EQ(Requests({{SB_LINEDOWN, 0}}), host.requests);
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetCapture());
    // Ticks are sent by hand, so the test does not wait for real timers. The first-delay tick
    // repeats the request and starts the repeat timer, and the repeat tick sends it once more:
    // with the press itself, three SB_LINEDOWN before the SB_ENDSCROLL.
    bar.SendMessage(WM_TIMER, CZaraScrollBarImpl::TimerFirstDelay);
    EXPECT_TRUE(bar.IsRepeatTimerRunning());
    bar.SendMessage(WM_TIMER, CZaraScrollBarImpl::TimerRepeat);
    Up(x, y);
    EXPECT_EQ(Requests({{SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}), host.requests);
    EXPECT_FALSE(bar.HasTimer());
    EXPECT_EQ(0, bar.GetPressedPart());
    EXPECT_NE(bar.GetSafeHwnd(), ::GetCapture());
    // A late tick of a stopped timer sends nothing.
    bar.SendMessage(WM_TIMER, CZaraScrollBarImpl::TimerRepeat);
    EXPECT_EQ(4u, host.requests.size());
}

// The window that held the capture before a press gets it back on release,
// also when it has no object of its own and the idle pass ran meanwhile.
TEST_F(ScrollBarProtocol, TheReleaseGivesTheCaptureBackAfterTheIdlePass)
{
    // Made with the plain API, so MFC has no permanent object for this handle and could only wrap
    // it in a temporary one.
    const HWND hwndOther = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                             nullptr, nullptr);
    ASSERT_NE(nullptr, hwndOther);
    const ScopedRestore destroyOther([hwndOther] { ::DestroyWindow(hwndOther); });
    ::SetCapture(hwndOther);
    const int x = A / 2, y = 2 * A + 100 - A / 2;
    Down(x, y);
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetCapture());
    // Deletes temporary CWnd objects as MFC's idle pass does. A pointer to one kept since the
    // press would dangle here, while the window handle stays good.
    CWnd::DeleteTempMap();
    Up(x, y);
    EXPECT_EQ(hwndOther, ::GetCapture());
    ::ReleaseCapture();
}

TEST_F(ScrollBarProtocol, TicksSendNothingOnceThePointerIsOverAnotherPart)
{
    const int x = A / 2;
    // A + 80 is in the channel below the thumb, so the press asks for a page down.
    Move(x, A + 80);
    Down(x, A + 80);
    EXPECT_EQ(Requests({{SB_PAGEDOWN, 0}}), host.requests);
    Move(x, A / 2, TRUE);  // over the first arrow
    bar.SendMessage(WM_TIMER, CZaraScrollBarImpl::TimerFirstDelay);
    bar.SendMessage(WM_TIMER, CZaraScrollBarImpl::TimerRepeat);
    // Still only the request of the press: a tick sends nothing unless the pointer is over the
    // part that was pressed.
    EXPECT_EQ(1u, host.requests.size());
}

TEST_F(ScrollBarProtocol, AThumbDragTracksSnapsBackAndSetsThePositionItReports)
{
    const int x = A / 2;
    // The thumb is gripped 5 pixels below its top, and the drag keeps that grip: a pointer at A +
    // 50 puts the top at A + 45, which is position 45.
    Move(x, A + 5);
    Down(x, A + 5);
    EXPECT_EQ(Requests({{SB_THUMBTRACK, 0}}), host.requests);
    Move(x, A + 50, TRUE);
    EXPECT_EQ(Requests({{SB_THUMBTRACK, 0}, {SB_THUMBTRACK, 45}}), host.requests);
    EXPECT_EQ(CRect(0, A + 45, A, A + 55), bar.GetDragThumbRect());

    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS | SIF_TRACKPOS;
    // During a drag the bar's position stays where it was, and only the tracking position follows
    // the thumb.
    ASSERT_TRUE(bar.GetScrollInfo(&info, SIF_POS | SIF_TRACKPOS));
    EXPECT_EQ(0, info.nPos);
    EXPECT_EQ(45, info.nTrackPos);

    Move(x + CZaraScrollBarImpl::SnapBackDistance, A + 50, TRUE);  // too far across: back to the start
    EXPECT_EQ(std::make_pair((int)SB_THUMBTRACK, 0), host.requests.back());
    EXPECT_EQ(CRect(0, A, A, A + 10), bar.GetDragThumbRect());
    // One pixel nearer the bar the snap-back ends, and the thumb is under the pointer again
    // without a new press.
    Move(x + CZaraScrollBarImpl::SnapBackDistance - 1, A + 50, TRUE);
    EXPECT_EQ(std::make_pair((int)SB_THUMBTRACK, 45), host.requests.back());
    Move(x, A + 500, TRUE);  // clamped at the channel's end
    // The last position is 99 - 10 + 1 = 90, however far the pointer goes.
    EXPECT_EQ(std::make_pair((int)SB_THUMBTRACK, 90), host.requests.back());
    Move(x, A + 60, TRUE);

    // Only the release is of interest from here. The pointer at A + 60 less the grip of 5 gives
    // position 55.
    host.requests.clear();
    Up(x, A + 60);
    EXPECT_EQ(Requests({{SB_THUMBPOSITION, 55}, {SB_ENDSCROLL, 0}}), host.requests);
    EXPECT_EQ(55, bar.GetScrollPos());
}

TEST_F(ScrollBarProtocol, CancelModeEndsADragWithoutRequests)
{
    Move(A / 2, A + 5);
    Down(A / 2, A + 5);
    Move(A / 2, A + 30, TRUE);
    host.requests.clear();
    // The cursor is placed where the drag last moved to, on the dragged thumb, which stands from A
    // + 25 to A + 35. It goes through the replaced function because the sent messages do not move
    // the real mouse, and in screen coordinates, as ::GetCursorPos gives them.
    CPoint pt(A / 2, A + 30);
    bar.ClientToScreen(&pt);
    s_ptCursor = pt;
    CZaraScrollBarImpl::s_pfnGetCursorPos = CursorAt;
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_TRUE(host.requests.empty());
    EXPECT_EQ(0, bar.GetPressedPart());
    EXPECT_EQ(CZaraScrollBarImpl::PartThumb, bar.GetHotPart());
    EXPECT_EQ(0, bar.GetScrollPos());
}

TEST_F(ScrollBarProtocol, AnUnchangedPositionCausesNoRepaint)
{
    // Counts are compared with this start value. No message is pumped between the calls, so a
    // redraw has to happen inside the call that asks for it.
    const int nDraws = bar.nDraws;
    bar.SetScrollPos(0, TRUE);
    EXPECT_EQ(nDraws, bar.nDraws);
    // The position changes but no redraw is asked for, so the count must stay. The next call needs
    // a different value, 30, to cause one.
    bar.SetScrollPos(20, FALSE);
    EXPECT_EQ(nDraws, bar.nDraws);
    bar.SetScrollPos(30, TRUE);
    EXPECT_EQ(nDraws + 1, bar.nDraws);
    EXPECT_EQ(30, bar.GetScrollPos());
    bar.SetScrollRange(0, 99, TRUE);
    EXPECT_EQ(nDraws + 1, bar.nDraws);
    bar.SetScrollRange(0, 199, TRUE);
    EXPECT_EQ(nDraws + 2, bar.nDraws);
}

TEST_F(ScrollBarProtocol, StylesDecideWhoDraws)
{
    struct Case {
        const char* pszName;
        BOOL bOwnerDrawLook;
        int nStyle;
        BOOL bDrawsItself;
    };
    // Under the default look only the colour theme makes the bar draw itself. With a scroll-bar
    // look in place the visual manager style does so too, and a number that is no listed style is
    // treated the same way; the system style never does.
    const Case cases[] = {
        {"visual manager style, default look", FALSE, CZaraScrollBar::ScrollBarStyleVisualManager, FALSE},
        {"owner draw, default look", FALSE, CZaraScrollBar::ScrollBarStyleOwnerDraw, FALSE},
        {"colour theme, default look", FALSE, CZaraScrollBar::ScrollBarStyleCustom, TRUE},
        {"system, scroll-bar look", TRUE, CZaraScrollBar::ScrollBarStyleSystem, FALSE},
        {"visual manager style, scroll-bar look", TRUE, CZaraScrollBar::ScrollBarStyleVisualManager, TRUE},
        {"unlisted style, scroll-bar look", TRUE, 2, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case gets a look of its own, or none, so the calls counted below are those of this
        // case alone.
        std::unique_ptr<ScrollBarsLookScope> look(c.bOwnerDrawLook ? new ScrollBarsLookScope : nullptr);
        bar.SetVisualStyle(c.nStyle, FALSE);
        // Reset after the style change, so that only the forced redraw counts. RDW_UPDATENOW
        // paints before RedrawWindow returns.
        bar.nDraws = 0;
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_EQ(c.bDrawsItself, bar.nDraws > 0);
        EXPECT_EQ(c.bDrawsItself, bar.IsLibraryMode());
        if (c.bOwnerDrawLook && c.nStyle != CZaraScrollBar::ScrollBarStyleSystem) {
            // Two arrows, the thumb at the start and the channel after it.
            EXPECT_EQ(4u, CScrollBarsLook::s_calls.size());
        }
    }
}

TEST_F(ScrollBarProtocol, AnOwnerDrawnBarAsksItsOwnerForEachPart)
{
    // The look is needed although it draws nothing: under the default look this style does not
    // draw through the library at all.
    ScrollBarsLookScope look;
    bar.SetVisualStyle(CZaraScrollBar::ScrollBarStyleOwnerDraw, FALSE);
    SetRange(0, 99, 10, 45);
    host.ownerDrawParts.clear();
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Position 45 leaves channel on both sides of the thumb, so the owner is asked for five parts,
    // where a thumb at the start would make four.
    EXPECT_EQ(std::vector<int>({1, 1, 2, 0, 0}), host.ownerDrawParts);
    EXPECT_TRUE(CScrollBarsLook::s_calls.empty());
}

TEST_F(ScrollBarProtocol, AThemedBarPaintsItsChannelAndThumbColours)
{
    SetRange(0, 99, 10, 45);
    const int cy = 2 * A + 100;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = A;
    // A negative height makes the bitmap's rows run from the top down. At 32 bits per pixel
    // colours are stored exactly and can be compared for equality.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(nullptr, hbm);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    // Has the bar paint its client area into the bitmap, so nothing that covers the window on
    // screen can change the result.
    bar.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    const ScrollBarColorTheme& theme = bar.GetColorTheme();
    // At position 45 the thumb spans A + 45 to A + 55, so the three samples hit the channel before
    // it, the thumb, and the channel after it.
    EXPECT_EQ(theme.m_clrChannel, dc.GetPixel(A / 2, A + 20));
    EXPECT_EQ(theme.m_clrThumb, dc.GetPixel(A / 2, A + 50));
    EXPECT_EQ(theme.m_clrChannel, dc.GetPixel(A / 2, A + 80));
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hbm);
}

// A dragged thumb keeps its pressed colour when the pointer leaves it:
// past the channel's end, across the bar, or far enough to snap back.
TEST_F(ScrollBarProtocol, ADraggedThumbStaysPressedWhereverThePointerGoes)
{
    const int cy = 2 * A + 100;
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), A, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(nullptr, hbm);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    // Repaints the whole bar and reads the pixel at the centre of the dragged thumb's rectangle,
    // so the sample moves along with the thumb.
    const auto thumbColour = [&] {
        bar.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        return dc.GetPixel(A / 2, bar.GetDragThumbRect().CenterPoint().y);
    };
    ScrollBarColorTheme theme = bar.GetColorTheme();
    // Three clearly different colours, so that a thumb painted as normal or hot cannot pass for a
    // pressed one.
    theme.m_clrThumb = RGB(0, 0, 200);
    theme.m_clrThumbHot = RGB(0, 200, 0);
    theme.m_clrThumbPressed = RGB(200, 0, 0);
    bar.SetColorTheme(theme, FALSE);
    const int x = A / 2;
    const COLORREF clrNormal = thumbColour();
    Move(x, A + 5);
    Down(x, A + 5);
    const COLORREF clrPressed = thumbColour();
    ASSERT_NE(clrNormal, clrPressed);
    const CPoint points[] = {
        {x, A + 500},                                           // past the channel's end
        {x, 2 * A + 100 - A / 2},                               // over the second arrow
        {x + CZaraScrollBarImpl::SnapBackDistance, A + 50},     // snapped back
    };
    for (const CPoint& pt : points) {
        SCOPED_TRACE(testing::Message() << pt.x << "," << pt.y);
        Move(pt.x, pt.y, TRUE);
        // Shows that the pointer really is off the thumb, so the pressed colour must come from the
        // drag and not from what is under the pointer.
        EXPECT_NE(CZaraScrollBarImpl::PartThumb, bar.GetHotPart());
        EXPECT_EQ(clrPressed, thumbColour());
    }
    Up(x, A + 5);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hbm);
}

TEST_F(ScrollBarProtocol, APanGestureDragsTheThumbOnlyWhenItStartsOnTheBar)
{
    CPoint ptStart(A / 2, A + 5), ptEnd(A / 2, A + 50);
    bar.ClientToScreen(&ptStart);
    bar.ClientToScreen(&ptEnd);
    // Starts at A + 5 - (A + 20) = -15, above the bar: the gesture is declined and the host hears
    // nothing.
    EXPECT_FALSE(DAROScrollByPanGesture(&bar, ptStart - CSize(0, A + 20), ptEnd));
    EXPECT_TRUE(host.requests.empty());
    // A gesture that starts on the bar counts as handled even when it only moves across it, but it
    // sends no request.
    EXPECT_TRUE(DAROScrollByPanGesture(&bar, ptStart, ptStart + CSize(30, 0)));  // no travel along the bar
    EXPECT_TRUE(host.requests.empty());
    EXPECT_TRUE(DAROScrollByPanGesture(&bar, ptStart, ptEnd));
    EXPECT_EQ(45, bar.GetScrollPos());
    ASSERT_GE(host.requests.size(), 2u);
    // Only the last two requests are fixed. How many SB_THUMBTRACK come before them is left open.
    EXPECT_EQ(std::make_pair((int)SB_THUMBPOSITION, 45), host.requests[host.requests.size() - 2]);
    EXPECT_EQ(std::make_pair((int)SB_ENDSCROLL, 0), host.requests.back());
}

// A popup menu in list mode scrolls through the library's scroll bar,
// registered with the toolbars by this library; the bar follows the
// popup's requests.
// A horizontal bar of a right-to-left window hands its arrows on swapped,
// the first (laid at the left) as the second, in every style but the
// owner's drawing.
TEST(ScrollBarRightToLeft, HorizontalArrowsSwapInEveryStyleButOwnerDraw)
{
    ScrollHostWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"rtl host",
                              WS_POPUP | WS_VISIBLE, 30, 30, 400, 100, nullptr, nullptr));
    const int cx = 2 * A + 100;
    CZaraScrollBar rtl, ltr;
    // Declared after the bars and the host, so it runs before their destructors, also when an
    // ASSERT leaves the test early.
    const ScopedRestore destroy([&] {
        rtl.DestroyWindow();
        ltr.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    });
    ASSERT_TRUE(rtl.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + cx, 10 + A), &host, 78));
    ASSERT_TRUE(ltr.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 10 + cx, 40 + A), &host, 79));
    // The layout style is set on one bar and removed from the other, so the two differ in nothing
    // else that matters here, whatever they took over from the host.
    rtl.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    ltr.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    ASSERT_NE(0u, rtl.GetExStyle() & WS_EX_LAYOUTRTL);
    for (CZaraScrollBar* p : {&rtl, &ltr}) {
        SCROLLINFO info = Info(0, 99, 10, 0);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        p->SetScrollInfo(&info, FALSE);
    }

    const CRect rectLeft(0, 0, A, A), rectRight(cx - A, 0, cx, A);
    using Arrows = std::vector<std::pair<std::string, CRect>>;
    // Each entry pairs the name an arrow is drawn under with the place it is drawn at. The places
    // stay the same and only the names change over.
    const Arrows swapped = {{"button second", rectLeft}, {"button first", rectRight}};
    const Arrows asLaid = {{"button first", rectLeft}, {"button second", rectRight}};
    struct Case {
        const char* pszName;
        int nStyle;
        const Arrows& arrows;
    };
    const Case cases[] = {
        {"visual manager style", CZaraScrollBar::ScrollBarStyleVisualManager, swapped},
        {"unlisted style", 2, swapped},
        {"owner draw", CZaraScrollBar::ScrollBarStyleOwnerDraw, asLaid},
    };
    {
        // Lives only for this block, so the colour theme further down is drawn without it.
        ScrollBarsLookScope look;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pszName);
            CScrollBarsLook::s_calls.clear();
            host.ownerDrawArrows.clear();
            rtl.SetVisualStyle(c.nStyle, FALSE);
            rtl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            // An owner-drawn bar reports its arrows to the host, the other styles to the look.
            // Both lists are emptied for each case and joined here, so one comparison fits all
            // styles.
            Arrows arrows = host.ownerDrawArrows;
            // The look also records the thumb and the channel; only names that begin with "button"
            // are arrows.
            for (const auto& call : CScrollBarsLook::s_calls)
                if (call.first.rfind("button", 0) == 0)
                    arrows.push_back(call);
            EXPECT_EQ(c.arrows, arrows);
        }
    }

    // The colour theme draws the left arrow of the right-to-left bar as a
    // left-to-right bar draws its right one.
    ScrollBarColorTheme theme;
    theme.m_clrChannel = RGB(40, 40, 40);
    theme.m_clrThumb = RGB(200, 200, 200);
    rtl.SetColorTheme(theme, FALSE);
    ltr.SetColorTheme(theme, FALSE);
    DibCanvas drawnRtl(cx, A), drawnLtr(cx, A);
    rtl.SendMessage(WM_PRINTCLIENT, (WPARAM)drawnRtl.DC().GetSafeHdc(), PRF_CLIENT);
    ltr.SendMessage(WM_PRINTCLIENT, (WPARAM)drawnLtr.DC().GetSafeHdc(), PRF_CLIENT);
    // The first count compares the right-to-left bar's left arrow with the other bar's right one
    // and must be 0. The second compares the two left arrows and must not be 0, or the first would
    // prove nothing because both arrows looked alike.
    int nDifferent = 0, nDifferentFromLeft = 0;
    for (int y = 0; y < A; ++y)
        for (int x = 0; x < A; ++x) {
            nDifferent += drawnRtl.Pixel(x, y) != drawnLtr.Pixel(rectRight.left + x, y);
            nDifferentFromLeft += drawnRtl.Pixel(x, y) != drawnLtr.Pixel(x, y);
        }
    EXPECT_EQ(0, nDifferent);
    EXPECT_GT(nDifferentFromLeft, 0);
}

TEST(PopupListScrollBar, IsTheLibrarysScrollBar)
{
    // These settings are static and apply to every popup in the process, so they are saved here
    // and put back at the end. Without animation, sound and shadows the popup appears plainly and
    // at once.
    const int nSavedAnimation = CZaraPopupMenu::m_AnimationType;
    const BOOL bSavedSound = CZaraPopupMenu::m_bMenuSound;
    const BOOL bSavedShadows = CZaraMenuBar::m_bMenuShadows;
    CZaraPopupMenu::m_AnimationType = 0;
    CZaraPopupMenu::m_bMenuSound = FALSE;
    CZaraMenuBar::m_bMenuShadows = FALSE;

    HMENU hMenu = ::CreatePopupMenu();
    // Thirty rows do not fit into the maximum height of 150 set below, so the list has something
    // to scroll.
    for (UINT i = 0; i < 30; ++i)
        ::AppendMenuW(hMenu, MF_STRING, 100 + i, L"Row");
    auto* pPopup = new CZaraPopupMenu;
    pPopup->m_bShowScrollBar = TRUE;
    pPopup->SetMaxHeight(150);
    ASSERT_TRUE(pPopup->Create(nullptr, 20, 20, hMenu));
    pPopup->RecalcLayout();
    // DYNAMIC_DOWNCAST gives null for an object of another class, so the check that follows tests
    // the bar's class as well as its existence.
    auto* pScrollBar = DYNAMIC_DOWNCAST(CZaraScrollBar, pPopup->GetScrollBar());
    ASSERT_NE(nullptr, pScrollBar);
    ASSERT_NE(nullptr, pScrollBar->GetSafeHwnd());
    EXPECT_EQ(pPopup->GetSafeHwnd(), ::GetParent(pScrollBar->GetSafeHwnd()));
    // The request a scroll bar sends its parent for a click on the second arrow, with the bar's
    // handle in lParam. The list must move by one row and the bar must follow to position 1.
    pPopup->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)pScrollBar->GetSafeHwnd());
    EXPECT_EQ(1, pPopup->GetMenuBar()->GetOffset());
    // The qualified call reads the position through the MFC base class, past any GetScrollPos that
    // CZaraScrollBar has of its own.
    EXPECT_EQ(1, pScrollBar->CScrollBar::GetScrollPos());
    pPopup->DestroyWindow();

    CZaraPopupMenu::m_AnimationType = nSavedAnimation;
    CZaraPopupMenu::m_bMenuSound = bSavedSound;
    CZaraMenuBar::m_bMenuShadows = bSavedShadows;
}

}  // namespace
