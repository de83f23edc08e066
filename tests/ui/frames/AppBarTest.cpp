// The desktop application bar against a pretend shell: the shell's
// app-bar messages go through the seam, which keeps a task bar at the
// bottom of the screen and the auto-hide places of the edges.

#include "CZaraAppBarWnd.h"
#include "CZaraRegistry.h"
#include "RegistryAccessor.h"
#include "RegistryScratchKey.h"
#include "ZaraShellAppBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// What the pretend shell knows.
struct Shell {
    // Answer to ABM_NEW; FALSE plays a shell that turns the bar away.
    BOOL bAcceptNew = TRUE;
    int nTaskbarHeight = 40;  // reserved at the bottom edge
    // Indexed by the ABE_ edge codes, 0 for left to 3 for bottom; null means that the edge has no
    // auto-hide bar.
    HWND ahwndAutoHide[4] = {};
    // Answer to ABM_GETSTATE, a set of ABS_ bits.
    UINT_PTR nState = 0;
    // The rectangle as it left the last ABM_SETPOS, after the pretend shell's own adjustment.
    CRect rectLastSetPos;
    // Message codes in the order they arrived, so tests can count or look for them.
    std::vector<DWORD> messages;
};
// One shell for the whole program; SetUp replaces it with a fresh one, so nothing carries over
// between tests.
Shell g_shell;

// Stands in for the system's app-bar call. It answers from g_shell, changes the caller's
// APPBARDATA where the real shell would, and logs the message code before anything else, so
// unhandled messages are logged as well.
UINT_PTR FakeShell(DWORD dwMessage, APPBARDATA* pData)
{
    g_shell.messages.push_back(dwMessage);
    switch (dwMessage) {
    case ABM_NEW:
        return g_shell.bAcceptNew;
    case ABM_REMOVE:
        return TRUE;
    case ABM_QUERYPOS:
    case ABM_SETPOS:
        // Bars below the task bar's strip are moved above it.
        if (pData->uEdge == ABE_BOTTOM || pData->uEdge == ABE_LEFT || pData->uEdge == ABE_RIGHT)
            pData->rc.bottom = std::min(pData->rc.bottom, static_cast<LONG>(::GetSystemMetrics(SM_CYSCREEN) - g_shell.nTaskbarHeight));
        // Keeps the rectangle from turning upside down. On a screen 768 high, a bar asking for 708
        // to 768 comes back as 708 to 728, just 20 pixels, so the bar has to work out its top
        // again to keep its thickness.
        if (pData->uEdge == ABE_BOTTOM)
            pData->rc.top = std::min(pData->rc.top, pData->rc.bottom);
        // A query is a mere question; the rectangle is recorded when the bar sets it.
        if (dwMessage == ABM_SETPOS)
            g_shell.rectLastSetPos = pData->rc;
        return TRUE;
    case ABM_GETAUTOHIDEBAR:
        // The edge indexes a four-element array, so a larger code is turned away first.
        if (pData->uEdge > ABE_BOTTOM)
            return 0;
        return reinterpret_cast<UINT_PTR>(g_shell.ahwndAutoHide[pData->uEdge]);
    case ABM_SETAUTOHIDEBAR: {
        if (pData->uEdge > ABE_BOTTOM)
            return FALSE;
        HWND& hwnd = g_shell.ahwndAutoHide[pData->uEdge];
        // A non-zero lParam claims the edge, zero gives it up.
        if (pData->lParam) {
            // An edge held by another window is refused, while the holder may claim it again.
            if (hwnd != nullptr && hwnd != pData->hWnd)
                return FALSE;
            hwnd = pData->hWnd;
        } else if (hwnd == pData->hWnd) {
            // Reached when the window giving up the edge is the one that holds it; a place held by
            // another bar is left as it is.
            hwnd = nullptr;
        }
        return TRUE;
    }
    case ABM_GETSTATE:
        return g_shell.nState;
    default:
        return 0;
    }
}

// Starts far away from the bar, so the mouse does not count as over it until a test moves it
// there.
POINT g_ptCursor = {5000, 5000};
BOOL FakeCursorPos(POINT* pt)
{
    *pt = g_ptCursor;
    return TRUE;
}
BOOL g_bButtonDown = FALSE;
BOOL g_bCtrlDown = FALSE;
// Left and right button share one flag, control has its own, and other keys count as up.
BOOL FakeKeyDown(int nVirtKey)
{
    if (nVirtKey == VK_CONTROL)
        return g_bCtrlDown;
    return (nVirtKey == VK_LBUTTON || nVirtKey == VK_RBUTTON) && g_bButtonDown;
}

// A clock that moves 50 ms each time it is read and notes where the bar
// stood at that moment: the slide reads it once per step.
DWORD g_dwTick = 0;
// Must be set before the fake clock is read, since the clock asks for this window's rectangle.
HWND g_hwndWatched = nullptr;
std::vector<CRect> g_slideSteps;
// The place is noted before the time advances, so an entry shows the bar as it stood when the
// clock was read, before the step worked out from that reading. The DWORD simply wraps past its
// largest value.
DWORD FakeTickCount()
{
    CRect rect;
    ::GetWindowRect(g_hwndWatched, rect);
    g_slideSteps.push_back(rect);
    const DWORD dwNow = g_dwTick;
    g_dwTick += 50;
    return dwNow;
}

// Opens up m_rectDocked to the tests and adds a message that calls HitTest from inside the window
// procedure.
class CTestAppBar : public CZaraAppBarWnd {
public:
    using CZaraAppBarWnd::m_rectDocked;
    // Asks HitTest for the screen point in lParam while the bar handles a
    // message of its own.
    static const UINT kAskHitTest = WM_APP + 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The casts to short keep the sign, so points left of or above the primary screen come
        // through correctly.
        if (message == kAskHitTest)
            return HitTest(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))), TRUE);
        return CZaraAppBarWnd::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a visible floating bar that talks to the fake shell, mouse and keyboard and
// stores its state under a scratch registry key. A test sets the g_ variables, sends the bar a
// message or calls a method, then compares the window, the members and what g_shell recorded.
class AppBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shell = Shell();
        g_ptCursor = {5000, 5000};
        g_bButtonDown = FALSE;
        g_bCtrlDown = FALSE;
        // The shell, cursor and key functions are installed before the bar's window exists, so
        // even its creation uses the fakes; the old ones are kept for TearDown.
        m_pfnOldShell = zara_shell::SetAppBarMessageFn(&FakeShell);
        m_pfnOldCursor = CZaraAppBarWnd::s_pfnGetCursorPos;
        m_pfnOldKey = CZaraAppBarWnd::s_pfnIsKeyDown;
        CZaraAppBarWnd::s_pfnGetCursorPos = &FakeCursorPos;
        CZaraAppBarWnd::s_pfnIsKeyDown = &FakeKeyDown;
        // MFC puts the name it is given under Software itself, so that prefix is cut from the
        // scratch key's path; otherwise it would appear twice.
        m_app.SetRegistryKey(m_key.Path().Mid(static_cast<int>(wcslen(L"Software\\"))));
        // Without the slide the bar reaches its end position within one call, which lets most
        // tests check the rectangle right away.
        m_bar.m_bNoSlideAnimation = TRUE;
        // The same rectangle as the window's, 200 x 150, so a return to floating can be
        // recognised.
        m_bar.m_rectFloat.SetRect(100, 100, 300, 250);
        ASSERT_TRUE(m_bar.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"bar", WS_POPUP | WS_VISIBLE,
                                   CRect(100, 100, 300, 250), nullptr, 0));
        m_rectScreen.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    }
    void TearDown() override
    {
        // The window goes before the real functions are put back, so that nothing it sends while
        // being destroyed reaches the real shell.
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        CZaraAppBarWnd::s_pfnGetCursorPos = m_pfnOldCursor;
        CZaraAppBarWnd::s_pfnIsKeyDown = m_pfnOldKey;
        zara_shell::SetAppBarMessageFn(m_pfnOldShell);
    }
    // A mouse message at a screen point, in the bar's client coordinates.
    void Mouse(UINT message, CPoint ptScreen)
    {
        // The helper takes screen points because the bar moves during a drag; the client point is
        // worked out anew for each message.
        m_bar.ScreenToClient(&ptScreen);
        // On WM_LBUTTONUP the button is no longer held, so its flag is left out.
        m_bar.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    CRect WindowRect() const
    {
        CRect rect;
        m_bar.GetWindowRect(rect);
        return rect;
    }

    // Declared before the application and the bar, so it is destroyed after them.
    RegistryScratchKey m_key;
    CWinApp m_app{L"UiFramesAppBar"};
    CTestAppBar m_bar;
    CRect m_rectScreen;
    zara_shell::AppBarMessageFn m_pfnOldShell = nullptr;
    CZaraAppBarWnd::CursorPosFn m_pfnOldCursor = nullptr;
    CZaraAppBarWnd::KeyDownFn m_pfnOldKey = nullptr;
};

// The stored side and the floating state are separate: a new bar names the top edge but is neither
// docked nor known to the shell.
TEST_F(AppBarTest, NewBarFloatsAlthoughItsSideSaysTop)
{
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_EQ(ABE_TOP, m_bar.GetSide());
    EXPECT_FALSE(m_bar.IsRegistered());
}

// Walks the bar round the edges without floating it in between; each step must leave window, shell
// and bar with the same rectangle.
TEST_F(AppBarTest, DockedBarTakesItsThicknessAtEachEdge)
{
    const int W = m_rectScreen.Width();
    const int H = m_rectScreen.Height();
    const int nTask = g_shell.nTaskbarHeight;
    struct Case {
        int nSide;
        CRect rect;
    };
    // The default thickness is 80 at the sides and 60 at top and bottom. The top edge is untouched
    // by the task bar; the other three end above its 40 pixels.
    const Case cases[] = {
        {ABE_LEFT, CRect(0, 0, 80, H - nTask)},
        {ABE_TOP, CRect(0, 0, W, 60)},
        {ABE_RIGHT, CRect(W - 80, 0, W, H - nTask)},
        {ABE_BOTTOM, CRect(0, H - nTask - 60, W, H - nTask)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_bar.SetSide(c.nSide)) << c.nSide;
        EXPECT_TRUE(m_bar.IsRegistered());
        EXPECT_FALSE(m_bar.IsFloating());
        EXPECT_EQ(c.nSide, m_bar.GetSide());
        EXPECT_EQ(c.rect, WindowRect()) << c.nSide;
        // What the shell was told last must be the final rectangle, not an earlier proposal that
        // it cut down.
        EXPECT_EQ(c.rect, g_shell.rectLastSetPos) << c.nSide;
        EXPECT_EQ(c.rect, m_bar.GetDockedRect()) << c.nSide;
    }
    // Registered once, however often the side changed.
    EXPECT_EQ(1, std::count(g_shell.messages.begin(), g_shell.messages.end(), static_cast<DWORD>(ABM_NEW)));
}

// Covers three reasons for a refusal: an edge the options forbid or that does not exist, floating
// when it is not allowed, and a shell that rejects the registration.
TEST_F(AppBarTest, RefusedSidesChangeNothing)
{
    m_bar.m_dwAllowedOptions &= ~CZaraAppBarWnd::AllowDockTopBottom;
    EXPECT_FALSE(m_bar.SetSide(ABE_TOP));
    // 4 is one past ABE_BOTTOM, the last edge code.
    EXPECT_FALSE(m_bar.SetSide(4));
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_EQ(CRect(100, 100, 300, 250), WindowRect());

    // A bar that may not float stays at its edge.
    m_bar.m_dwAllowedOptions = CZaraAppBarWnd::AllowDockLeftRight;
    ASSERT_TRUE(m_bar.SetSide(ABE_LEFT));
    EXPECT_FALSE(m_bar.Float());
    EXPECT_FALSE(m_bar.SetSide(CZaraAppBarWnd::SideFloating));
    EXPECT_TRUE(m_bar.IsRegistered());

    // The shell refusing the bar: it stays where it was.
    CTestAppBar other;
    // Set before the second bar tries to dock, so its registration is the one refused.
    g_shell.bAcceptNew = FALSE;
    ASSERT_TRUE(other.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"other", WS_POPUP, CRect(5, 5, 50, 50),
                               nullptr, 0));
    EXPECT_FALSE(other.SetSide(ABE_TOP));
    EXPECT_TRUE(other.IsFloating());
    other.DestroyWindow();
}

TEST_F(AppBarTest, FloatingLeavesTheShellAndTakesTheFloatingRectangle)
{
    ASSERT_TRUE(m_bar.SetSide(ABE_RIGHT));
    // Emptied after docking, so an ABM_REMOVE found below must come from Float.
    g_shell.messages.clear();
    ASSERT_TRUE(m_bar.Float());
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_EQ(CZaraAppBarWnd::SideFloating, m_bar.GetSide());
    EXPECT_EQ(CRect(100, 100, 300, 250), WindowRect());
    EXPECT_NE(g_shell.messages.end(),
              std::find(g_shell.messages.begin(), g_shell.messages.end(), static_cast<DWORD>(ABM_REMOVE)));
}

// A bar that never had a floating rectangle floats where it stands, or,
// hidden, as a square of its docked thickness at the top-left of its
// monitor's work area; never at no size.
TEST_F(AppBarTest, WithoutAFloatingRectangleTheBarFloatsAtItsPresentSizeOrItsThickness)
{
    // The size field must be filled in before the call, or GetMonitorInfo fails.
    MONITORINFO mi = {sizeof(mi)};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(m_bar.GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi));
    const CPoint ptWork(mi.rcWork.left, mi.rcWork.top);
    const CRect rectShown(100, 100, 300, 250);
    enum Way { Floated, DragCancelled };
    const struct {
        const char* pszWhat;
        BOOL bVisible;
        Way way;
        CRect rectExpected;
    } cases[] = {
        {"a shown bar floated", TRUE, Floated, rectShown},
        {"a hidden bar floated", FALSE, Floated, CRect(ptWork, CSize(60, 60))},
        {"a cancelled drag of a floating bar", TRUE, DragCancelled, rectShown},
    };
    for (const auto& c : cases) {
        // Every case starts from the same place, shown or hidden as it asks.
        m_bar.SetWindowPos(nullptr, rectShown.left, rectShown.top, rectShown.Width(), rectShown.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | (c.bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // An empty rectangle makes the bar choose one for itself; it is cleared after the move, so
        // nothing the move may store is left in it.
        m_bar.m_rectFloat.SetRectEmpty();
        if (c.way == Floated) {
            ASSERT_TRUE(m_bar.Float()) << c.pszWhat;
        } else {
            // Starts a drag 10 pixels inside the corner; WM_CANCELMODE then ends it without a
            // mouse move or a button release.
            Mouse(WM_LBUTTONDOWN, rectShown.TopLeft() + CSize(10, 10));
            m_bar.SendMessage(WM_CANCELMODE);
        }
        EXPECT_EQ(c.rectExpected, WindowRect()) << c.pszWhat;
        // The rectangle chosen must also be stored, not just used for the window.
        EXPECT_EQ(c.rectExpected, m_bar.m_rectFloat) << c.pszWhat;
    }

    // Dragged off an edge, a docked bar floats at its docked size.
    m_bar.m_rectFloat.SetRectEmpty();
    ASSERT_TRUE(m_bar.SetSide(ABE_LEFT));
    const CSize sizeDocked = WindowRect().Size();
    // With an empty docked size the comparison below would prove nothing.
    ASSERT_FALSE(CRect(CPoint(0, 0), sizeDocked).IsRectEmpty());
    Mouse(WM_LBUTTONDOWN, CPoint(10, 10));
    // The middle of the screen is far from every edge, so the bar leaves its edge there.
    const CPoint ptMiddle = m_rectScreen.CenterPoint();
    Mouse(WM_MOUSEMOVE, ptMiddle);
    EXPECT_FALSE(m_bar.IsDocked());
    Mouse(WM_LBUTTONUP, ptMiddle);
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_EQ(sizeDocked, WindowRect().Size());
    // The bar takes its docked size but must still lie under the mouse, so it cannot simply stay
    // at its old corner.
    EXPECT_TRUE(WindowRect().PtInRect(ptMiddle));
}

// An auto-hide bar slid in to its strip floats at its docked rectangle,
// not at the strip, however it is floated.
TEST_F(AppBarTest, WithoutAFloatingRectangleACollapsedBarFloatsAtItsDockedRectangle)
{
    // Saving first creates the key; the side and the floating rectangle in it are then overwritten
    // to describe a floating bar without a rectangle.
    ASSERT_TRUE(m_bar.SaveState(L"Bars", 7));
    const CString strKey = GetRegistrySectionPath(L"DAROAppBars", L"Bars") + L"DAROAppBar-7";
    {
        // The block ends the registry object's life before LoadState reads the key.
        CZaraRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(strKey));
        ASSERT_TRUE(reg.Write(L"Side", CZaraAppBarWnd::SideFloating));
        ASSERT_TRUE(reg.Write(L"RectFloat", CRect()));
    }
    enum Way { ByFloat, BySide, ByLoadState };
    const struct {
        const char* pszWhat;
        Way way;
    } cases[] = {
        {"Float", ByFloat},
        {"SetSide floating", BySide},
        {"LoadState of a floating bar", ByLoadState},
    };
    // The bar is docked, hidden and collapsed again for each way, because each way ends with the
    // bar floating.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        m_bar.m_rectFloat.SetRectEmpty();
        ASSERT_TRUE(m_bar.SetSide(ABE_TOP));
        ASSERT_TRUE(m_bar.SetAutoHide(TRUE));
        const CRect rectDocked = m_bar.GetDockedRect();
        ASSERT_EQ(CRect(0, 0, m_rectScreen.Width(), 60), rectDocked);
        // 50 pixels below the docked bar, at y 110, so the mouse counts as having left.
        g_ptCursor = {rectDocked.CenterPoint().x, rectDocked.bottom + 50};
        // Sent by hand in place of waiting: on this timer the bar looks at the mouse and hides.
        m_bar.SendMessage(WM_TIMER, 1);
        ASSERT_TRUE(m_bar.IsCollapsed());
        // The window is now the strip; taking its present rectangle for the floating one would
        // give a bar 2 pixels high.
        ASSERT_EQ(2, WindowRect().Height());

        switch (c.way) {
        case ByFloat:
            ASSERT_TRUE(m_bar.Float());
            break;
        case BySide:
            ASSERT_TRUE(m_bar.SetSide(CZaraAppBarWnd::SideFloating));
            break;
        case ByLoadState:
            ASSERT_TRUE(m_bar.LoadState(L"Bars", 7));
            break;
        }
        EXPECT_TRUE(m_bar.IsFloating());
        EXPECT_FALSE(m_bar.IsCollapsed());
        // The full docked size, 60 pixels high, although the window was 2 pixels high just before.
        EXPECT_EQ(rectDocked, WindowRect());
        EXPECT_EQ(rectDocked, m_bar.m_rectFloat);
        // The edge's auto-hide place is given up.
        EXPECT_FALSE(m_bar.IsAutoHideRegistered());
        // Checked in the shell's own table as well, since the bar's flag alone could be cleared
        // without the shell being told.
        EXPECT_EQ(nullptr, g_shell.ahwndAutoHide[ABE_TOP]);
    }
}

// A saved state read into an auto-hide bar gives up the auto-hide place of
// the edge the bar stands at, not of the edge it reads.
TEST_F(AppBarTest, LoadStateOfAnAutoHideBarGivesUpTheEdgeItStandsAt)
{
    // The state is saved at the left edge and the bar then moved to the top, so the stored edge
    // and the present one differ.
    ASSERT_TRUE(m_bar.SetSide(ABE_LEFT));
    ASSERT_TRUE(m_bar.SetAutoHide(TRUE));
    ASSERT_TRUE(m_bar.SaveState(L"Bars", 8));
    ASSERT_TRUE(m_bar.SetSide(ABE_TOP));
    // Moving to another edge has already carried the auto-hide place along, which is the starting
    // point for the load.
    ASSERT_EQ(m_bar.GetSafeHwnd(), g_shell.ahwndAutoHide[ABE_TOP]);
    ASSERT_EQ(nullptr, g_shell.ahwndAutoHide[ABE_LEFT]);

    ASSERT_TRUE(m_bar.LoadState(L"Bars", 8));
    EXPECT_EQ(ABE_LEFT, m_bar.GetSide());
    EXPECT_TRUE(m_bar.IsAutoHideRegistered());
    EXPECT_EQ(m_bar.GetSafeHwnd(), g_shell.ahwndAutoHide[ABE_LEFT]);
    // The load brings a new side into the bar; releasing that edge in place of the old one would
    // leave the top taken.
    EXPECT_EQ(nullptr, g_shell.ahwndAutoHide[ABE_TOP]);
}

TEST_F(AppBarTest, AutoHideReservesAStripAndHidesWhenTheMouseLeaves)
{
    ASSERT_TRUE(m_bar.SetSide(ABE_TOP));
    // Kept as the measure for later steps: sliding out must bring back this same rectangle.
    const CRect rectDocked = WindowRect();
    ASSERT_TRUE(m_bar.SetAutoHide(TRUE));
    EXPECT_TRUE(m_bar.IsAutoHideRegistered());
    EXPECT_EQ(m_bar.GetSafeHwnd(), g_shell.ahwndAutoHide[ABE_TOP]);
    // The shell keeps two pixels; the bar its full rectangle until it hides.
    EXPECT_EQ(CRect(0, 0, m_rectScreen.Width(), 2), g_shell.rectLastSetPos);
    EXPECT_EQ(rectDocked, m_bar.GetDockedRect());

    // The mouse over the bar keeps it out.
    g_ptCursor = rectDocked.CenterPoint();
    // The mouse is over the bar, so the same timer message that hides it further down must change
    // nothing here.
    m_bar.SendMessage(WM_TIMER, 1);
    EXPECT_FALSE(m_bar.IsCollapsed());
    g_ptCursor = {rectDocked.CenterPoint().x, rectDocked.bottom + 50};
    m_bar.SendMessage(WM_TIMER, 1);
    EXPECT_TRUE(m_bar.IsCollapsed());
    EXPECT_EQ(CRect(0, 0, m_rectScreen.Width(), 2), WindowRect());

    // Touching the strip slides it out to its docked rectangle.
    m_bar.SendMessage(WM_NCMOUSEMOVE, HTCLIENT, MAKELPARAM(5, 1));
    // Sliding out is checked without a timer message: the mouse message alone brings the bar back.
    EXPECT_FALSE(m_bar.IsCollapsed());
    EXPECT_EQ(rectDocked, WindowRect());

    // Switched off: the full thickness is reserved again.
    ASSERT_TRUE(m_bar.SetAutoHide(FALSE));
    EXPECT_FALSE(m_bar.IsAutoHideRegistered());
    EXPECT_EQ(nullptr, g_shell.ahwndAutoHide[ABE_TOP]);
    // The shell's copy must grow from the 2 pixel strip to the full 60 again.
    EXPECT_EQ(rectDocked, g_shell.rectLastSetPos);
}

TEST_F(AppBarTest, AnotherBarHidingAtTheEdgeKeepsTheFullThickness)
{
    // A made-up handle, used as nothing but a value that is neither null nor the bar's own, so the
    // fake shell treats the edge as taken.
    g_shell.ahwndAutoHide[ABE_TOP] = reinterpret_cast<HWND>(0x4321);
    ASSERT_TRUE(m_bar.SetSide(ABE_TOP));
    // The call reports failure, yet the wish stays in m_bAutoHide; being registered for it is a
    // separate state.
    EXPECT_FALSE(m_bar.SetAutoHide(TRUE));
    EXPECT_TRUE(m_bar.m_bAutoHide);
    EXPECT_FALSE(m_bar.IsAutoHideRegistered());
    // Without the auto-hide place the bar must not shrink its reservation, so it keeps its 60
    // pixels.
    EXPECT_EQ(CRect(0, 0, m_rectScreen.Width(), 60), WindowRect());
}

// The notification carries no new state; the bar has to ask the shell, whose answer is prepared in
// nState before each message.
TEST_F(AppBarTest, ShellNotificationsChangeTheSettings)
{
    ASSERT_TRUE(m_bar.SetSide(ABE_TOP));
    g_shell.nState = ABS_ALWAYSONTOP;
    m_bar.SendMessage(ZARA_APPBAR_CALLBACK, ABN_STATECHANGE);
    EXPECT_TRUE(m_bar.m_bAlwaysOnTop);
    // The member and the window's real extended style must change together.
    EXPECT_TRUE((m_bar.GetExStyle() & WS_EX_TOPMOST) != 0);
    g_shell.nState = 0;
    m_bar.SendMessage(ZARA_APPBAR_CALLBACK, ABN_STATECHANGE);
    EXPECT_FALSE(m_bar.m_bAlwaysOnTop);
    EXPECT_FALSE((m_bar.GetExStyle() & WS_EX_TOPMOST) != 0);
}

// Compares the position at each reading of the fake clock. While hiding, the bar should have moved
// 58 * 50 / 200 = 14 pixels after 50 ms, 29 after 100 and 43 after 150, with fractions cut off.
// The first two entries are equal, because the clock is read once for the start and again before
// the first move.
TEST_F(AppBarTest, SlidesStepByStepOnTheClockAlsoWhenTheTickCountWraps)
{
    BOOL bOldFullDrag = FALSE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bOldFullDrag, 0);
    ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    // The clock and the full-window dragging setting are changed for this test alone and put back
    // at its end.
    CZaraAppBarWnd::TickCountFn pfnOldTick = CZaraAppBarWnd::s_pfnGetTickCount;
    CZaraAppBarWnd::s_pfnGetTickCount = &FakeTickCount;
    g_hwndWatched = m_bar.GetSafeHwnd();

    ASSERT_TRUE(m_bar.SetSide(ABE_TOP));
    ASSERT_TRUE(m_bar.SetAutoHide(TRUE));
    // Switched on after docking, so the steps recorded below belong to the slide under test.
    m_bar.m_bNoSlideAnimation = FALSE;
    const int cx = m_rectScreen.Width();
    // Hiding moves the full bar up (58 pixels in 200 ms); showing first
    // puts it whole behind the edge, then brings it down.
    const std::vector<CRect> expectHide = {CRect(0, 0, cx, 60), CRect(0, 0, cx, 60), CRect(0, -14, cx, 46),
                                           CRect(0, -29, cx, 31), CRect(0, -43, cx, 17)};
    // The same cut-off steps counted from -58: -58 + 14 = -44, then -29 and -15.
    const std::vector<CRect> expectShow = {CRect(0, -58, cx, 2), CRect(0, -58, cx, 2), CRect(0, -44, cx, 16),
                                           CRect(0, -29, cx, 31), CRect(0, -15, cx, 45)};
    // The second start is 100 ms before the tick count wraps round.
    for (DWORD dwStart : {DWORD(1000), DWORD(0xFFFFFFFF - 99)}) {
        SCOPED_TRACE(dwStart);
        // From the second start the clock reads 0xFFFFFF9C, 0xFFFFFFCE, 0, 50 and 100. Unsigned
        // subtraction still gives 0, 50, 100, 150 and 200 ms, so both starts must yield the same
        // steps.
        g_dwTick = dwStart;
        g_slideSteps.clear();
        g_ptCursor = {100, 300};
        m_bar.SendMessage(WM_TIMER, 1);
        EXPECT_EQ(expectHide, g_slideSteps);
        // The fully hidden bar is not left behind the edge: it ends as a strip of 2 pixels on the
        // screen.
        EXPECT_EQ(CRect(0, 0, cx, 2), WindowRect());

        // The clock and the list start afresh, so showing is timed like hiding.
        g_dwTick = dwStart;
        g_slideSteps.clear();
        m_bar.SendMessage(WM_NCMOUSEMOVE, HTCLIENT, MAKELPARAM(5, 1));
        EXPECT_EQ(expectShow, g_slideSteps);
        EXPECT_EQ(CRect(0, 0, cx, 60), WindowRect());
    }

    CZaraAppBarWnd::s_pfnGetTickCount = pfnOldTick;
    ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, bOldFullDrag, nullptr, 0);
}

TEST_F(AppBarTest, GoesToTheBottomWhileAFullScreenProgramRunsAndComesBackAfter)
{
    // Docked first, since the full-screen notice concerns a bar that stands at an edge.
    ASSERT_TRUE(m_bar.SetSide(ABE_TOP));
    CWnd above;
    CWnd below;
    ASSERT_TRUE(below.CreateEx(0, AfxRegisterWndClass(0), L"below", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50),
                               nullptr, 0));
    ASSERT_TRUE(above.CreateEx(0, AfxRegisterWndClass(0), L"above", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50),
                               nullptr, 0));
    // With these flags the calls below change the z-order and nothing else.
    const UINT nFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // SetWindowPos puts a window under the one it names, so the two calls give the order above,
    // bar, below.
    m_bar.SetWindowPos(&above, 0, 0, 0, 0, nFlags);
    below.SetWindowPos(&m_bar, 0, 0, 0, 0, nFlags);
    ASSERT_EQ(above.GetSafeHwnd(), ::GetWindow(m_bar.GetSafeHwnd(), GW_HWNDPREV));

    m_bar.SendMessage(ZARA_APPBAR_CALLBACK, ABN_FULLSCREENAPP, TRUE);
    EXPECT_EQ(m_bar.GetSafeHwnd(), ::GetWindow(m_bar.GetSafeHwnd(), GW_HWNDLAST));
    // With the bar gone from between them, the two windows are direct neighbours.
    EXPECT_EQ(above.GetSafeHwnd(), ::GetWindow(below.GetSafeHwnd(), GW_HWNDPREV));

    // Closed: back right under the window it was under.
    m_bar.SendMessage(ZARA_APPBAR_CALLBACK, ABN_FULLSCREENAPP, FALSE);
    EXPECT_EQ(above.GetSafeHwnd(), ::GetWindow(m_bar.GetSafeHwnd(), GW_HWNDPREV));
    EXPECT_EQ(m_bar.GetSafeHwnd(), ::GetWindow(below.GetSafeHwnd(), GW_HWNDPREV));

    // An always-on-top bar returns to the top-most band instead.
    m_bar.SetAlwaysOnTop(TRUE);
    m_bar.SendMessage(ZARA_APPBAR_CALLBACK, ABN_FULLSCREENAPP, TRUE);
    // Going to the bottom takes the bar out of the top-most band, though the always-on-top setting
    // itself is still on.
    EXPECT_FALSE((m_bar.GetExStyle() & WS_EX_TOPMOST) != 0);
    m_bar.SendMessage(ZARA_APPBAR_CALLBACK, ABN_FULLSCREENAPP, FALSE);
    EXPECT_TRUE((m_bar.GetExStyle() & WS_EX_TOPMOST) != 0);
    // No window before it means that the bar is first in the z-order again.
    EXPECT_EQ(nullptr, ::GetWindow(m_bar.GetSafeHwnd(), GW_HWNDPREV));

    above.DestroyWindow();
    below.DestroyWindow();
}

// Asks HitTest directly and through WM_NCHITTEST, floating and docked, because the answer decides
// whether Windows or the bar handles the mouse.
TEST_F(AppBarTest, HitTestOffersOnlyTheInnerEdgeWhileDocked)
{
    // Floating: the caption moves the bar, the borders size it.
    ASSERT_TRUE(m_bar.Float());
    const CRect rectFloat = WindowRect();
    CRect rectCaption;
    m_bar.GetCaptionRect(rectCaption);
    // The caption rectangle is counted from the window's corner, so adding the corner gives screen
    // coordinates.
    rectCaption.OffsetRect(rectFloat.TopLeft());
    const CPoint ptCaption = rectCaption.CenterPoint();
    EXPECT_EQ(HTCAPTION, m_bar.HitTest(ptCaption, TRUE));
    // The same point gives a different code with FALSE as the second argument: the caption is then
    // reported as client area.
    EXPECT_EQ(HTCLIENT, m_bar.HitTest(ptCaption, FALSE));
    EXPECT_EQ(HTTOPLEFT, m_bar.HitTest(rectFloat.TopLeft(), TRUE));
    EXPECT_EQ(HTNOWHERE, m_bar.HitTest(rectFloat.BottomRight() + CSize(5, 5), TRUE));
    EXPECT_EQ(HTCAPTION, static_cast<UINT>(m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y))));
    g_bButtonDown = TRUE;
    // While a button is held the caption counts as client area, so the mouse messages go to the
    // bar as ordinary client messages.
    EXPECT_EQ(HTCLIENT, static_cast<UINT>(m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y))));
    g_bButtonDown = FALSE;

    // Docked at the top: only the bottom edge sizes.
    ASSERT_TRUE(m_bar.SetSide(ABE_TOP));
    const CRect rect = WindowRect();
    // The bottom of a rectangle lies just outside it, so the last row of the window is bottom - 1.
    const CPoint ptBottom(rect.CenterPoint().x, rect.bottom - 1);
    EXPECT_EQ(HTBOTTOM, static_cast<UINT>(m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptBottom.x, ptBottom.y))));
    m_bar.GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(rect.TopLeft());
    const CPoint ptDockedCaption = rectCaption.CenterPoint();
    // A docked bar must not be moved by Windows, so its caption is answered as client area and a
    // drag reaches the bar's own mouse handling.
    EXPECT_EQ(HTCLIENT, static_cast<UINT>(
                            m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptDockedCaption.x, ptDockedCaption.y))));
}

// Asked outside WM_NCHITTEST, directly or while the bar handles another
// message, a point that only the system's frame covers gets the system's
// code: the left border of a bar docked at the top, below its caption.
TEST_F(AppBarTest, HitTestOutsideAHitTestMessageAnswersTheSystemsCodeForThePoint)
{
    // SWP_FRAMECHANGED makes Windows work out the client area again; without it the new border
    // would take up no room.
    m_bar.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    ASSERT_TRUE(m_bar.SetSide(ABE_TOP));
    const CRect rect = WindowRect();
    CRect rectClient;
    m_bar.GetClientRect(rectClient);
    m_bar.ClientToScreen(rectClient);
    // Makes sure that there is a border left of the client area to ask about.
    ASSERT_LT(rect.left, rectClient.left);
    // The window's first column, at half the client height and so clear of the caption.
    const CPoint pt(rect.left, rectClient.CenterPoint().y);
    const struct {
        const char* pszName;
        bool bInsideMessage;
    } cases[] = {
        {"asked directly", false},
        {"asked inside another message", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // One way calls HitTest with no message in progress, the other from inside the bar's
        // window procedure; the answers must agree.
        const UINT nHit = c.bInsideMessage ? static_cast<UINT>(m_bar.SendMessage(CTestAppBar::kAskHitTest, 0,
                                                                                  MAKELPARAM(pt.x, pt.y)))
                                           : m_bar.HitTest(pt, TRUE);
        EXPECT_EQ(static_cast<UINT>(HTBORDER), nHit);
    }
}

// Sends the mouse messages of two drags, first to an edge and then off it with control held, and
// checks the bar during the drag and after the release.
TEST_F(AppBarTest, DraggingToAnEdgeDocksAndCtrlFloats)
{
    ASSERT_TRUE(m_bar.Float());
    CRect rect = WindowRect();
    Mouse(WM_LBUTTONDOWN, rect.TopLeft() + CSize(10, 10));
    // Near the left edge, half way down: the left edge wins.
    Mouse(WM_MOUSEMOVE, CPoint(2, m_rectScreen.Height() / 2));
    // The bar shows itself docked during the drag already; the shell's record is checked after the
    // button is released.
    EXPECT_TRUE(m_bar.IsDocked());
    EXPECT_EQ(ABE_LEFT, m_bar.GetSide());
    const CRect rectLeft(0, 0, 80, m_rectScreen.Height() - g_shell.nTaskbarHeight);
    EXPECT_EQ(rectLeft, WindowRect());
    Mouse(WM_LBUTTONUP, CPoint(2, m_rectScreen.Height() / 2));
    EXPECT_TRUE(m_bar.IsRegistered());
    EXPECT_EQ(rectLeft, g_shell.rectLastSetPos);

    // Ctrl floats the bar even at the screen's edge.
    g_bCtrlDown = TRUE;
    // Measured again, since the bar now stands at the left edge and the next press has to hit it
    // there.
    rect = WindowRect();
    Mouse(WM_LBUTTONDOWN, rect.TopLeft() + CSize(10, 10));
    // Next to both the left and the top edge, a place where the bar could dock if control were not
    // held.
    Mouse(WM_MOUSEMOVE, CPoint(1, 1));
    EXPECT_FALSE(m_bar.IsDocked());
    Mouse(WM_LBUTTONUP, CPoint(1, 1));
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_EQ(CZaraAppBarWnd::SideFloating, m_bar.GetSide());
    EXPECT_EQ(m_bar.m_rectFloat, WindowRect());
    // The size given in SetUp survives the time at the edge; the drag changes just the place.
    EXPECT_EQ(CSize(200, 150), m_bar.m_rectFloat.Size());
}

TEST_F(AppBarTest, StateRoundTripsThroughTheRegistry)
{
    CTestAppBar fresh;
    // Nothing has been saved under number 0, so loading fails and leaves the bar's default side
    // alone.
    EXPECT_FALSE(fresh.LoadState(L"Bars", 0));
    EXPECT_EQ(ABE_TOP, fresh.GetSide());

    ASSERT_TRUE(m_bar.SetSide(ABE_LEFT));
    // Sizing at the inner edge changes the stored thickness.
    m_bar.SetWindowPos(nullptr, 0, 0, 120, WindowRect().Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // Windows' resize is taken over into the thickness of the edge the bar stands at.
    EXPECT_EQ(120, m_bar.m_anDockThickness[ABE_LEFT]);
    m_bar.m_bAlwaysOnTop = TRUE;
    m_bar.m_rectFloat.SetRect(10, 20, 210, 170);
    ASSERT_TRUE(m_bar.SaveState(L"Bars", 3));

    ASSERT_TRUE(fresh.LoadState(L"Bars", 3));
    EXPECT_EQ(ABE_LEFT, fresh.GetSide());
    EXPECT_EQ(120, fresh.m_anDockThickness[ABE_LEFT]);
    // An edge that was not resized comes back with its default thickness.
    EXPECT_EQ(60, fresh.m_anDockThickness[ABE_TOP]);
    EXPECT_TRUE(fresh.m_bAlwaysOnTop);
    EXPECT_EQ(CRect(10, 20, 210, 170), fresh.m_rectFloat);
    // Without a window the values only wait in the members.
    EXPECT_TRUE(fresh.IsFloating());

    // A saved floating bar with a window floats at its saved rectangle.
    ASSERT_TRUE(m_bar.Float());
    ASSERT_TRUE(m_bar.SaveState(L"Bars", 4));
    CTestAppBar loaded;
    // Made at a different place and size, so the saved rectangle must come from the load.
    ASSERT_TRUE(loaded.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"loaded", WS_POPUP, CRect(0, 0, 30, 30),
                                nullptr, 0));
    ASSERT_TRUE(loaded.LoadState(L"Bars", 4));
    EXPECT_EQ(CZaraAppBarWnd::SideFloating, loaded.GetSide());
    CRect rectLoaded;
    loaded.GetWindowRect(rectLoaded);
    EXPECT_EQ(CRect(10, 20, 210, 170), rectLoaded);
    loaded.DestroyWindow();
}

// An unusable value is skipped by itself: the bar keeps what it had for that one and still takes
// the sound values stored beside it.
TEST_F(AppBarTest, StoredValuesThatNameNoSideNoSizeOrNoScreenAreNotTaken)
{
    // A sound state first, then one value at a time made unusable.
    ASSERT_TRUE(m_bar.SetSide(ABE_LEFT));
    m_bar.m_rectFloat.SetRect(10, 20, 210, 170);
    ASSERT_TRUE(m_bar.SaveState(L"Bars", 5));
    // The values are changed behind the bar's back, so the test has to build the same key path
    // that SaveState uses for number 5.
    const CString strKey = GetRegistrySectionPath(L"DAROAppBars", L"Bars") + L"DAROAppBar-5";
    const struct {
        const char* name;
        LPCWSTR lpszValue;
        int nValue;
        CRect rect;
    } cases[] = {
        {"a side that is no edge", L"Side", 7, CRect(0, 0, 0, 0)},
        {"a side below floating", L"Side", -3, CRect(0, 0, 0, 0)},
        {"a thickness of the whole screen", L"DimsDock0", 100000, CRect(0, 0, 0, 0)},
        {"no thickness", L"DimsDock1", 0, CRect(0, 0, 0, 0)},
        {"a negative thickness", L"DimsDock2", -40, CRect(0, 0, 0, 0)},
        {"a rectangle off every screen", L"RectFloat", 0, CRect(-30000, -30000, -29800, -29850)},
        {"an upside-down rectangle", L"RectFloat", 0, CRect(210, 170, 10, 20)},
        {"a rectangle larger than the screen", L"RectFloat", 0, CRect(0, 0, 100000, 100000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved again for each case, which overwrites the bad value of the case before.
        ASSERT_TRUE(m_bar.SaveState(L"Bars", 5));
        {
            CZaraRegistry reg(FALSE, FALSE);
            ASSERT_TRUE(reg.Open(strKey));
            // IsRectNull is true when all four numbers are 0, which marks the number cases; the
            // upside-down rectangle still counts as a rectangle.
            if (c.rect.IsRectNull())
                ASSERT_TRUE(reg.Write(c.lpszValue, c.nValue));
            else
                ASSERT_TRUE(reg.Write(c.lpszValue, c.rect));
        }
        CTestAppBar loaded;
        // Side and rectangle differ from the stored ones, so a value that was refused can be told
        // from one that was taken.
        loaded.m_nSide = ABE_BOTTOM;
        loaded.m_rectFloat.SetRect(30, 40, 130, 140);
        ASSERT_TRUE(loaded.LoadState(L"Bars", 5));
        const CString strName(c.lpszValue);
        EXPECT_EQ(strName == L"Side" ? ABE_BOTTOM : ABE_LEFT, loaded.GetSide());
        EXPECT_EQ(strName == L"RectFloat" ? CRect(30, 40, 130, 140) : CRect(10, 20, 210, 170), loaded.m_rectFloat);
        for (int i = 0; i < 4; ++i) {
            // Edges 0 and 2 are the sides with 80 pixels, 1 and 3 the top and bottom with 60, so a
            // refused thickness leaves the default.
            const int nExpected = i == ABE_LEFT ? m_bar.m_anDockThickness[ABE_LEFT] : (i % 2 == 0 ? 80 : 60);
            EXPECT_EQ(nExpected, loaded.m_anDockThickness[i]) << i;
        }
    }
}

// A bar sized at its inner edge past half the screen comes back at that
// thickness: what the bar saves it takes again, up to the whole screen.
TEST_F(AppBarTest, AThicknessPastHalfTheScreenComesBack)
{
    const int nWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int nHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // Each pair is the left and the top thickness. On a 1024 x 768 screen that is 768 and 512,
    // then the full 1024 and 768, the largest values that must still be accepted.
    const int cases[][2] = {{nWidth * 3 / 4, nHeight * 2 / 3}, {nWidth, nHeight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        // Written straight into the members, so the saving and loading is tested without resizing
        // the window.
        m_bar.m_anDockThickness[ABE_LEFT] = c[0];
        m_bar.m_anDockThickness[ABE_TOP] = c[1];
        ASSERT_TRUE(m_bar.SaveState(L"Bars", 6));
        CTestAppBar loaded;
        ASSERT_TRUE(loaded.LoadState(L"Bars", 6));
        EXPECT_EQ(c[0], loaded.m_anDockThickness[ABE_LEFT]);
        EXPECT_EQ(c[1], loaded.m_anDockThickness[ABE_TOP]);
    }
}

// The options of the loading bar decide, not those of the bar that saved the state.
TEST_F(AppBarTest, AStoredSideTheOptionsForbidIsNotTaken)
{
    const struct {
        const char* name;
        DWORD dwAllowed;
        int nStored;
        int nExpected;
    } cases[] = {
        {"top for a bar of the side edges", CZaraAppBarWnd::AllowDockLeftRight | CZaraAppBarWnd::AllowFloat, ABE_TOP,
         ABE_LEFT},
        {"right for a bar of the top and bottom", CZaraAppBarWnd::AllowDockTopBottom, ABE_RIGHT, ABE_BOTTOM},
        {"floating for a bar that may not float", CZaraAppBarWnd::AllowDockLeftRight, CZaraAppBarWnd::SideFloating,
         ABE_LEFT},
        {"an allowed side", CZaraAppBarWnd::AllowDockLeftRight, ABE_RIGHT, ABE_RIGHT},
    };
    const CString strKey = GetRegistrySectionPath(L"DAROAppBars", L"Bars") + L"DAROAppBar-6";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_bar.SaveState(L"Bars", 6));
        {
            CZaraRegistry reg(FALSE, FALSE);
            ASSERT_TRUE(reg.Open(strKey));
            // Writes the side directly, so a side can be stored without first docking a bar there.
            ASSERT_TRUE(reg.Write(L"Side", c.nStored));
        }
        CTestAppBar loaded;
        loaded.m_dwAllowedOptions = c.dwAllowed;
        // For a refused side the bar already stands at the expected one and must keep it; for the
        // allowed side it starts at the left, so a change to the right shows that the value was
        // taken.
        loaded.m_nSide = c.nExpected == c.nStored ? ABE_LEFT : c.nExpected;
        ASSERT_TRUE(loaded.LoadState(L"Bars", 6));
        EXPECT_EQ(c.nExpected, loaded.GetSide());
    }
}

}  // namespace
