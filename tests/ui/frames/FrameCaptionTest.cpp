// The look applied to the frame's caption, border and region; the
// maximised geometry of a frame without its standard border.

#include "CaptionTestLook.h"
#include "CZaraFrameCaptionButton.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"
#include "CZaraShadowManager.h"
#include "CZaraShadowSideWnd.h"
#include "CZaraVisualManager.h"
#include "FrameImplTestSupport.h"

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <vector>

// Drives CZaraFrameImpl through live windows in two ways: FrameCaptionTest calls its methods
// directly, and FrameCaptionButtonsTest sends messages to a CZaraFrameWnd. A look is first chosen
// with CZaraVisualManager::SetDefaultManager and then applied to the frame by
// OnChangeVisualManager or ZARA_CHANGEVISUALMANAGER, in that order. CCaptionTestLook is steered by
// static members and notes paints and regions in others, so both fixtures reset it before and
// after a test. Function pointers and global task bar data that a test replaces are process-wide
// too and are put back at its end.
IMPLEMENT_DYNCREATE(CCaptionTestLook, CZaraVisualManager)

namespace {


BOOL HasRegion(CWnd& wnd)
{
    // GetWindowRgn copies into a region that already exists, so an empty one is made to receive
    // the copy and deleted afterwards.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nType = ::GetWindowRgn(wnd.GetSafeHwnd(), hRgn);
    ::DeleteObject(hRgn);
    // ERROR is the answer for a window with no region set. An empty region answers NULLREGION and
    // so still counts as having one.
    return nType != ERROR;
}

// Gives each test a visible 400 by 300 frame under the base look. Tests that want the drawn
// caption install CCaptionTestLook themselves and then call OnChangeVisualManager on the frame's
// impl.
class FrameCaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CCaptionTestLook::Reset();
        ASSERT_TRUE(m_frame.Make(CRect(50, 50, 450, 350)));
        m_frame.ShowWindow(SW_SHOW);
        // Notes the border while the style still shows it. A look that draws captions removes
        // WS_BORDER from the style but leaves this flag TRUE, and the tests expect the border back
        // under the base look.
        m_frame.m_impl.m_bHasBorder = (m_frame.GetStyle() & WS_BORDER) != 0;
    }
    void TearDown() override
    {
        // The window goes first, so that messages sent during its destruction do not meet a look
        // that is just being replaced or reset.
        m_frame.DestroyWindow();
        CZaraVisualManager::SetDefaultManager(nullptr);
        CCaptionTestLook::Reset();
    }
    // Returns a screen point x pixels from the frame's left edge and 4 pixels below the height of
    // the sizing border. With the frame at (50, 50) and a border of 4, CaptionPoint(100) is (150,
    // 58). The window rectangle is read on each call, so a point must be fetched again after the
    // frame has moved or been maximised.
    CPoint CaptionPoint(int x)
    {
        CRect rect;
        m_frame.GetWindowRect(rect);
        return CPoint(rect.left + x, rect.top + ::GetSystemMetrics(SM_CYFRAME) + 4);
    }

    CImplTestFrame m_frame;
};

TEST_F(FrameCaptionTest, BaseLookLeavesTheFrameToDefaultProcessing)
{
    // Kept from before the look is applied, to show below that applying the base look changes no
    // style bit.
    const DWORD dwStyle = m_frame.GetStyle();
    CZaraFrameImpl& impl = m_frame.m_impl;
    impl.OnChangeVisualManager();

    EXPECT_FALSE(impl.IsOwnerDrawCaption());
    EXPECT_FALSE(HasRegion(m_frame));
    EXPECT_FALSE(impl.m_bIsWindowRgn);
    EXPECT_TRUE(impl.m_lstCaptionSysButtons.IsEmpty());
    EXPECT_EQ(dwStyle, m_frame.GetStyle());
    EXPECT_EQ(nullptr, impl.m_pShadow);
    EXPECT_FALSE(impl.m_bInApplyLook);

    EXPECT_FALSE(impl.UpdateCaption());
    EXPECT_FALSE(impl.OnNcPaint());
    // Zero means that the impl has no answer of its own, and the message then goes on to default
    // processing.
    EXPECT_EQ(0u, impl.OnNcHitTest(CaptionPoint(100)));
    NCCALCSIZE_PARAMS params = {};
    params.rgrc[0] = CRect(0, 0, 400, 300);
    // FALSE must go with an untouched rectangle, because default processing then starts from the
    // proposed one.
    EXPECT_FALSE(impl.OnNcCalcSize(TRUE, &params));
    EXPECT_EQ(CRect(0, 0, 400, 300), CRect(params.rgrc[0]));
    // What reaches default processing answers as Windows does.
    EXPECT_EQ(HTCAPTION, m_frame.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(CaptionPoint(100).x, CaptionPoint(100).y)));
}

TEST_F(FrameCaptionTest, LookThatDrawsCaptionsTakesTheBorderAndTheBaseLookGivesItBack)
{
    CZaraFrameImpl& impl = m_frame.m_impl;
    ASSERT_TRUE(m_frame.GetStyle() & WS_BORDER);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
    // Puts the base look back when the scope ends, also when a failed ASSERT leaves the test
    // early.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    impl.OnChangeVisualManager();
    EXPECT_TRUE(impl.IsOwnerDrawCaption());
    EXPECT_TRUE(impl.m_bIsOwnerDrawCaption);
    // The style and the flag part here: WS_BORDER is gone from the window while m_bHasBorder stays
    // TRUE. A frame whose flag was lost could not be told from one that never had a border.
    EXPECT_FALSE(m_frame.GetStyle() & WS_BORDER);
    EXPECT_TRUE(impl.m_bHasBorder);
    EXPECT_TRUE(impl.m_bIsWindowRgn);
    EXPECT_TRUE(HasRegion(m_frame));
    // The caption answers the frame's hit test: the icon, then the caption.
    EXPECT_EQ(static_cast<UINT>(HTSYSMENU), impl.OnNcHitTest(CaptionPoint(6)));
    EXPECT_EQ(static_cast<UINT>(HTCAPTION), impl.OnNcHitTest(CaptionPoint(150)));

    // Choosing the manager is only half of the switch; the frame gives up its region and gets
    // WS_BORDER back in the OnChangeVisualManager call that follows.
    CZaraVisualManager::SetDefaultManager(nullptr);
    impl.OnChangeVisualManager();
    EXPECT_TRUE(m_frame.GetStyle() & WS_BORDER);
    EXPECT_FALSE(impl.m_bIsWindowRgn);
    EXPECT_FALSE(HasRegion(m_frame));
    EXPECT_FALSE(impl.m_bIsOwnerDrawCaption);
    EXPECT_EQ(0u, impl.OnNcHitTest(CaptionPoint(150)));
}

// A layout forced on a maximised frame resizes it by a pixel and back; the
// non-client calculation keeps the maximised geometry throughout.
TEST_F(FrameCaptionTest, ForcedLayoutOfAMaximisedFrameKeepsTheMaximisedClientArea)
{
    CZaraFrameImpl& impl = m_frame.m_impl;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    impl.OnChangeVisualManager();
    ASSERT_TRUE(impl.IsOwnerDrawCaption());
    // The frame really is restored, so in the second case below it is m_bForcedLayoutMaximized
    // alone that brings the maximised geometry.
    ASSERT_FALSE(m_frame.IsZoomed());
    const ScopedValue<BOOL> ownCaption(CCaptionTestLook::s_bOwnerDrawCaption, TRUE);
    const CRect rectProposed(0, 0, 400, 300);
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);

    struct Case {
        BOOL bForced;
        BOOL bAnswer;
        CRect rectClient;
    };
    const CSize border = g_globalUtils.CalcNcSize(&m_frame);
    // Default processing later takes the standard border off the rectangle, so the impl only makes
    // up the difference to 3 pixels. With a standard border of 8, dx is -5: the rectangle runs
    // from -5 to 405, and taking 8 off each side leaves 3 to 397. With no border left, dx is 3.
    const int dx = 3 - border.cx, dy = 3 - border.cy;
    const Case cases[] = {
        // Restored: the look's own 3-pixel border, default processing after.
        {FALSE, FALSE, CRect(dx, cyCaption + dy, 400 - dx, 300 - dy)},
        // Within a forced layout of a maximised frame: no border of the look,
        // the frame answers itself.
        {TRUE, TRUE, CRect(0, cyCaption, 400, 300)},
    };
    for (const Case& c : cases) {
        // Set for one case only and put back at the end of each pass, so the flag does not leak
        // into the next case or into later tests.
        const ScopedValue<BOOL> forced(g_globalUtils.m_bForcedLayoutMaximized, c.bForced);
        NCCALCSIZE_PARAMS params = {};
        params.rgrc[0] = rectProposed;
        EXPECT_EQ(c.bAnswer, impl.OnNcCalcSize(TRUE, &params)) << c.bForced;
        const CRect rectGot(params.rgrc[0]);
        EXPECT_EQ(c.rectClient, rectGot) << c.bForced << ": " << rectGot.left << ", " << rectGot.top << ", "
                                         << rectGot.right << ", " << rectGot.bottom;
    }
}

// The system menu as a right click on the caption shows it.
struct SystemMenu {
    static inline int s_nShown = 0;
    static inline UINT s_nRestore = 0, s_nMaximize = 0, s_nChosen = 0;
    // Takes the place of the modal menu, which would wait for a user. It counts the call, notes
    // which items are grayed and returns s_nChosen as the picked command, where 0 stands for a
    // menu closed without a choice.
    static UINT Track(HMENU hMenu, int, int, HWND)
    {
        ++s_nShown;
        // Masking leaves either MF_GRAYED or 0, so the tests can compare the value directly
        // whatever other state bits the item has.
        s_nRestore = ::GetMenuState(hMenu, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED;
        s_nMaximize = ::GetMenuState(hMenu, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED;
        return s_nChosen;
    }
};

TEST_F(FrameCaptionTest, RightClickOnALookDrawnCaptionShowsTheSystemMenu)
{
    CZaraFrameImpl& impl = m_frame.m_impl;
    const CPoint ptCaption = CaptionPoint(150);
    CRect rectClient;
    m_frame.GetClientRect(rectClient);
    // A screen point inside the client area, for a right click that must not open the menu even
    // when the look draws the caption.
    CPoint ptClient = rectClient.CenterPoint();
    m_frame.ClientToScreen(&ptClient);
    // The pointer is static and shared by all frames, so the earlier one is kept and restored on
    // the last line of the test.
    const auto pfnSaved = CZaraFrameImpl::s_pfnTrackSystemMenu;
    CZaraFrameImpl::s_pfnTrackSystemMenu = SystemMenu::Track;
    SystemMenu::s_nShown = 0;

    // The base look leaves the caption to Windows.
    EXPECT_FALSE(impl.ProcessMouseClick(WM_NCRBUTTONUP, ptCaption.x, ptCaption.y, m_frame.GetSafeHwnd()));
    EXPECT_EQ(0, SystemMenu::s_nShown);

    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
    impl.OnChangeVisualManager();
    EXPECT_FALSE(impl.ProcessMouseClick(WM_NCRBUTTONUP, ptClient.x, ptClient.y, m_frame.GetSafeHwnd()));
    EXPECT_EQ(0, SystemMenu::s_nShown);

    // The menu will report SC_MINIMIZE as chosen. The frame is expected to be iconic as soon as
    // ProcessMouseClick returns, so the command is carried out within the call and not left in the
    // queue.
    SystemMenu::s_nChosen = SC_MINIMIZE;
    EXPECT_TRUE(impl.ProcessMouseClick(WM_NCRBUTTONUP, ptCaption.x, ptCaption.y, m_frame.GetSafeHwnd()));
    EXPECT_EQ(1, SystemMenu::s_nShown);
    EXPECT_EQ(static_cast<UINT>(MF_GRAYED), SystemMenu::s_nRestore);
    EXPECT_EQ(0u, SystemMenu::s_nMaximize);
    EXPECT_TRUE(m_frame.IsIconic());

    // Brings the frame back from the minimised state before maximising it. The grayed items then
    // swap: Restore becomes available and Maximise does not.
    m_frame.ShowWindow(SW_RESTORE);
    m_frame.ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(m_frame.IsZoomed());
    // Nothing is chosen this time. The click still counts as handled, since the menu was shown,
    // but the frame must stay maximised.
    SystemMenu::s_nChosen = 0;
    const CPoint ptZoomed = CaptionPoint(150);
    EXPECT_TRUE(impl.ProcessMouseClick(WM_NCRBUTTONUP, ptZoomed.x, ptZoomed.y, m_frame.GetSafeHwnd()));
    EXPECT_EQ(2, SystemMenu::s_nShown);
    EXPECT_EQ(0u, SystemMenu::s_nRestore);
    EXPECT_EQ(static_cast<UINT>(MF_GRAYED), SystemMenu::s_nMaximize);
    EXPECT_TRUE(m_frame.IsZoomed());

    CZaraFrameImpl::s_pfnTrackSystemMenu = pfnSaved;
}

// The monitor the geometry seam reports.
struct Monitor {
    static inline CRect s_monitor, s_work;
    static inline BOOL s_bAvailable = TRUE;
    // Has the signature of CZaraFrameImpl::s_pfnMonitorOf and answers with the rectangles the test
    // has set, whichever window is asked about. The results therefore do not depend on the screens
    // of the machine.
    static BOOL Of(HWND, RECT* pMonitor, RECT* pWork)
    {
        *pMonitor = s_monitor;
        *pWork = s_work;
        return s_bAvailable;
    }
};

TEST_F(FrameCaptionTest, MaximisedRectIsTheWorkAreaKeepingAutoHideTaskBarsReachable)
{
    struct Case {
        CRect monitor, work;
        // Bits for the screen edges that hide a task bar; each one keeps 2 pixels free there. In
        // the rows below, 8 moves the bottom from 1024 to 1022, 4 moves the top from 0 to 2, and 1
        // | 2 narrows both sides to 2 and 1278.
        int nEdges;
        CRect expected;
    };
    // In the second row the monitor starts at x = 1280, so a work area from 1280 to 3200 becomes 0
    // to 1920, while its top stays at 40 because the monitor's top is 0.
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {0, 0, 1280, 984}, 0, {0, 0, 1280, 984}},
        // The rectangle is relative to the monitor's corner.
        {{1280, 0, 3200, 1080}, {1280, 40, 3200, 1080}, 0, {0, 40, 1920, 1080}},
        {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 8, {0, 0, 1280, 1022}},
        {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 4, {0, 2, 1280, 1024}},
        {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 1 | 2, {2, 0, 1278, 1024}},
    };
    const int nSavedEdges = g_globalData.m_nAutoHideTaskBarEdges;
    const BOOL bSavedChecked = g_globalData.m_bAutoHideTaskBarsChecked;
    const auto pfnSaved = CZaraFrameImpl::s_pfnMonitorOf;
    CZaraFrameImpl::s_pfnMonitorOf = Monitor::Of;
    // With the flag set, the expected rectangles follow the edge bits written for each case and
    // not the task bars of the machine that runs the test.
    g_globalData.m_bAutoHideTaskBarsChecked = TRUE;
    for (const Case& c : cases) {
        Monitor::s_monitor = c.monitor;
        Monitor::s_work = c.work;
        g_globalData.m_nAutoHideTaskBarEdges = c.nEdges;
        CRect rect;
        m_frame.m_impl.GetMaximizedRect(rect);
        EXPECT_EQ(c.expected, rect) << c.nEdges;
    }

    // A frame with its border is left to Windows; one without is bounded.
    Monitor::s_monitor = CRect(0, 0, 1280, 1024);
    Monitor::s_work = CRect(0, 0, 1280, 1024);
    g_globalData.m_nAutoHideTaskBarEdges = 8;
    MINMAXINFO mmi = {};
    m_frame.m_impl.OnGetMinMaxInfo(&mmi);
    // The structure was zeroed, so a size still at zero shows that the impl wrote nothing while
    // the frame has its border.
    EXPECT_EQ(CPoint(0, 0), CPoint(mmi.ptMaxSize));
    // Both values are passed by address and can be cut down in place. At 2000 they exceed the 1280
    // by 1022 area, so a limit would show.
    int cx = 2000, cy = 2000;
    EXPECT_FALSE(m_frame.m_impl.OnWindowPosChanging(&cx, &cy));
    EXPECT_EQ(2000, cx);

    // Without caption and sizing border the same calls must now act: the size is reported, kept in
    // m_rectMaximized, and the proposed 2000 by 2000 is cut to 1280 by 1022.
    m_frame.ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
    m_frame.m_impl.OnGetMinMaxInfo(&mmi);
    EXPECT_EQ(CPoint(0, 0), CPoint(mmi.ptMaxPosition));
    EXPECT_EQ(CPoint(1280, 1022), CPoint(mmi.ptMaxSize));
    EXPECT_EQ(CRect(0, 0, 1280, 1022), m_frame.m_impl.m_rectMaximized);
    EXPECT_TRUE(m_frame.m_impl.OnWindowPosChanging(&cx, &cy));
    EXPECT_EQ(1280, cx);
    EXPECT_EQ(1022, cy);

    // The monitor lookup now fails, and GetMaximizedRect is expected to fall back on the work area
    // that the system reports.
    CZaraFrameImpl::s_pfnMonitorOf = [](HWND, RECT*, RECT*) -> BOOL { return FALSE; };
    CRect rectFallback, rectWork;
    m_frame.m_impl.GetMaximizedRect(rectFallback);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // Edge bit 8 is still set from above, so the fallback also gives up 2 pixels at the bottom.
    rectWork.bottom -= 2;
    EXPECT_EQ(rectWork, rectFallback);

    CZaraFrameImpl::s_pfnMonitorOf = pfnSaved;
    g_globalData.m_nAutoHideTaskBarEdges = nSavedEdges;
    g_globalData.m_bAutoHideTaskBarsChecked = bSavedChecked;
}

TEST_F(FrameCaptionTest, StrippedStylesComeBackAndTheirChangesAreFollowed)
{
    CZaraFrameImpl& impl = m_frame.m_impl;
    // Holds the old style and then the new one. WS_CAPTION contains the WS_BORDER bit, so taking
    // it away removes caption and border together.
    STYLESTRUCT ss = {WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW & ~WS_CAPTION};
    // Unmanaged styles are the frame's own business.
    EXPECT_FALSE(impl.OnStyleChanging(GWL_STYLE, &ss));

    // FALSE takes the styles off the window and remembers them in m_dwStrippedStyles; TRUE,
    // further down, puts them back and clears that record. The frame stays managed after the
    // styles return, which is why OnStyleChanging answers TRUE later on.
    impl.StripFrameStyles(FALSE, 1 | 2);
    EXPECT_TRUE(impl.m_bStylesManaged);
    EXPECT_EQ(static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_THICKFRAME), impl.m_dwStrippedStyles);
    EXPECT_EQ(0u, m_frame.GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));

    impl.StripFrameStyles(TRUE, 0);
    EXPECT_EQ(static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME),
              m_frame.GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
    EXPECT_EQ(0u, impl.m_dwStrippedStyles);

    // Managed: the caption and border flags follow, and the look is asked
    // to apply itself again.
    MSG msg;
    // Empties the queue of earlier requests, so that the one found below can only have been posted
    // by the OnStyleChanging call in between.
    while (::PeekMessage(&msg, m_frame.GetSafeHwnd(), ZARA_CHANGEVISUALMANAGER, ZARA_CHANGEVISUALMANAGER, PM_REMOVE)) {
    }
    // The call gets the structure directly and the window's real style does not change; the flags
    // are taken from the new style that is passed in.
    EXPECT_TRUE(impl.OnStyleChanging(GWL_STYLE, &ss));
    EXPECT_FALSE(impl.m_bHasCaption);
    EXPECT_FALSE(impl.m_bHasBorder);
    EXPECT_TRUE(::PeekMessage(&msg, m_frame.GetSafeHwnd(), ZARA_CHANGEVISUALMANAGER, ZARA_CHANGEVISUALMANAGER,
                              PM_REMOVE));
    EXPECT_FALSE(impl.OnStyleChanging(GWL_EXSTYLE, &ss));
    // Only WS_VISIBLE differs here. Caption and border are the same in both styles, so there is
    // nothing to follow.
    STYLESTRUCT same = {WS_OVERLAPPED, WS_OVERLAPPED | WS_VISIBLE};
    EXPECT_FALSE(impl.OnStyleChanging(GWL_STYLE, &same));
}

std::vector<UINT> ButtonCodes(const CZaraFrameImpl& impl)
{
    // Collects the codes from the head of the list to its tail. The order matters, because the
    // tests compare whole vectors and the head is the rightmost button.
    std::vector<UINT> codes;
    for (POSITION pos = impl.m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;)
        codes.push_back(static_cast<CZaraCaptionButton*>(impl.m_lstCaptionSysButtons.GetNext(pos))->GetHitCode());
    return codes;
}

TEST_F(FrameCaptionTest, CaptionButtonsFollowTheFrameStyleAndLineUpFromTheRight)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
    struct Case {
        DWORD dwStyle;
        std::vector<UINT> codes;
    };
    // Codes stand from right to left: 19 is the close button, 26 maximise and 27 minimise.
    // Dropping one box style removes just that button, while dropping WS_SYSMENU leaves none, even
    // though both box styles are still set.
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, {19, 26, 27}},
        {WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, {19, 27}},
        {WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX, {19, 26}},
        {WS_OVERLAPPEDWINDOW & ~WS_SYSMENU, {}},
    };
    for (const Case& c : cases) {
        CImplTestFrame frame;
        ASSERT_TRUE(frame.Make(CRect(50, 50, 450, 350), c.dwStyle));
        frame.ShowWindow(SW_SHOW);
        // This frame does not come from the fixture, so its border flag is set by hand before the
        // look is applied.
        frame.m_impl.m_bHasBorder = TRUE;
        frame.m_impl.OnChangeVisualManager();
        EXPECT_EQ(c.codes, ButtonCodes(frame.m_impl)) << c.dwStyle;
        // The system's close-button size, right-aligned in the caption,
        // centred in its height.
        const CRect rectCaption = frame.m_impl.GetCaptionRect();
        CSize size = g_globalUtils.GetSystemCaptionButtonSize(&frame, SC_CLOSE);
        // The button leaves at least a pixel above and below. In a caption 23 high, a button of 30
        // is cut to 21 and its top lies (23 - 21) / 2 = 1 pixel down.
        size.cy = std::min<LONG>(size.cy, rectCaption.Height() - 2);
        // Walks left from the caption's right edge, one button width at a time. For a right edge
        // of 392 and a width of 36 the right edges are 392, 356 and 320.
        int x = rectCaption.right;
        for (UINT nCode : c.codes) {
            const CRect rect = frame.m_impl.GetCaptionButton(nCode)->GetRect();
            EXPECT_EQ(x, rect.right) << nCode;
            EXPECT_EQ(size, rect.Size()) << nCode;
            EXPECT_EQ(rectCaption.top + (rectCaption.Height() - size.cy) / 2, rect.top) << nCode;
            x -= size.cx;
        }
        // Without a system menu the caption never answers HTSYSMENU.
        CRect rectWindow;
        frame.GetWindowRect(rectWindow);
        // GetCaptionRect counts from the window's corner, whereas the hit test takes screen
        // coordinates, so the window's position is added.
        const CPoint ptIcon(rectWindow.left + rectCaption.left + 3, rectWindow.top + rectCaption.CenterPoint().y);
        EXPECT_EQ(static_cast<UINT>(c.codes.empty() ? HTCAPTION : HTSYSMENU), frame.m_impl.OnNcHitTest(ptIcon));
        frame.DestroyWindow();
    }

    // The look's own size and offset; a look that lays the buttons out
    // itself is left alone; changing the look only moves the buttons.
    CZaraFrameImpl& impl = m_frame.m_impl;
    // The height of 100 is far too large and is cut to the caption height less 2. Centring puts
    // the top 1 pixel down and the offset adds 1, so the buttons run from top + 2 to the caption's
    // bottom. The offset of -4 is applied once to the row: close ends at right - 4 and the next
    // button at right - 24.
    CCaptionTestLook::s_sizeButton = CSize(20, 100);
    CCaptionTestLook::s_offset = CSize(-4, 1);
    impl.OnChangeVisualManager();
    const CRect rectCaption = impl.GetCaptionRect();
    CZaraFrameCaptionButton* pClose = impl.GetCaptionButton(19);
    ASSERT_NE(nullptr, pClose);
    EXPECT_EQ(CRect(rectCaption.right - 24, rectCaption.top + 2, rectCaption.right - 4, rectCaption.bottom),
              pClose->GetRect());
    EXPECT_EQ(CRect(rectCaption.right - 44, rectCaption.top + 2, rectCaption.right - 24, rectCaption.bottom),
              impl.GetCaptionButton(26)->GetRect());
    CCaptionTestLook::s_bLaysOut = TRUE;
    // A rectangle that no layout would produce. If it survives UpdateCaption, the buttons were not
    // arranged again.
    pClose->SetRect(CRect(1, 2, 3, 4));
    impl.UpdateCaption();
    EXPECT_EQ(CRect(1, 2, 3, 4), pClose->GetRect());
    // The same pointer and the same count show that the existing buttons were kept and not made
    // anew.
    EXPECT_EQ(pClose, impl.GetCaptionButton(19));
    EXPECT_EQ(3u, ButtonCodes(impl).size());
}

// A library frame with a child that notes the close warning.
class CCaptionFrame : public CZaraFrameWnd {
public:
    BOOL Make()
    {
        if (!Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(40, 40, 480, 380)))
            return FALSE;
        // The child is there to receive the warning that the frame sends to its windows before
        // closing.
        return m_child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
                                0x101);
    }
    class CChild : public CWnd {
    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Counts the warning and still passes it on, so the child otherwise behaves like a
            // plain window.
            if (message == CZaraFrameImpl::ZARA_PRECLOSEFRAME)
                ++m_nPreClose;
            return CWnd::WindowProc(message, wParam, lParam);
        }

    public:
        int m_nPreClose = 0;
    } m_child;
    // Counts the size messages that report a frame which is not maximised. This makes a brief
    // restore visible even if the frame ends up maximised again.
    int m_nUnzoomed = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Restored, or minimised under a look that keeps the system caption.
        if (message == WM_SIZE && (wParam == SIZE_RESTORED || wParam == SIZE_MINIMIZED))
            ++m_nUnzoomed;
        return CZaraFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {}  // the fixture owns the object
};

// Sends mouse and system messages to a library frame, so that its message routing is tested along
// with the impl. The look is installed before the frame is made and applied once it is visible;
// only then do the caption buttons have their places.
class FrameCaptionButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CCaptionTestLook::Reset();
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
        ASSERT_TRUE(m_frame.Make());
        m_frame.ShowWindow(SW_SHOW);
        m_frame.SendMessage(ZARA_CHANGEVISUALMANAGER);
        // Drops any system command left by the set-up, so that PostedSysCommand reports only what
        // the test causes.
        ClearSysCommands();
    }
    void TearDown() override
    {
        // The window may be missing, for instance when the set-up failed before creating it.
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        CZaraVisualManager::SetDefaultManager(nullptr);
        CCaptionTestLook::Reset();
    }
    // The centre of a button in screen coordinates. Button rectangles count from the window's
    // corner, so that corner is added; the button must exist, as the pointer is used unchecked.
    CPoint ButtonPoint(UINT nCode)
    {
        CRect rectWindow;
        m_frame.GetWindowRect(rectWindow);
        return rectWindow.TopLeft() + m_frame.m_frameImpl.GetCaptionButton(nCode)->GetRect().CenterPoint();
    }
    // Non-client mouse messages and WM_NCHITTEST carry screen coordinates, while WM_MOUSEMOVE and
    // the button messages carry client ones. Screen and Client pack a screen point for each kind,
    // and mixing them up would miss the button.
    LPARAM Screen(CPoint point) { return MAKELPARAM(point.x, point.y); }
    LPARAM Client(CPoint point)
    {
        m_frame.ScreenToClient(&point);
        return MAKELPARAM(point.x, point.y);
    }
    void ClearSysCommands()
    {
        MSG msg;
        while (::PeekMessage(&msg, m_frame.GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {
        }
    }
    // Takes one posted system command out of the queue and returns its code, or 0 if there is
    // none. Since the message is removed and never dispatched, the command is not carried out:
    // after SC_CLOSE the frame still exists for the next step.
    UINT PostedSysCommand()
    {
        MSG msg;
        return ::PeekMessage(&msg, m_frame.GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)
                   ? static_cast<UINT>(msg.wParam)
                   : 0u;
    }

    CCaptionFrame m_frame;
};

TEST_F(FrameCaptionButtonsTest, HitTestAndPaintingGoThroughTheLook)
{
    CZaraFrameImpl& impl = m_frame.m_frameImpl;
    ASSERT_EQ(3u, ButtonCodes(impl).size());
    for (UINT nCode : {19u, 26u, 27u})
        EXPECT_EQ(static_cast<LRESULT>(nCode), m_frame.SendMessage(WM_NCHITTEST, 0, Screen(ButtonPoint(nCode))));
    CRect rectWindow;
    m_frame.GetWindowRect(rectWindow);
    const CRect rectCaption = impl.GetCaptionRect() + rectWindow.TopLeft();
    EXPECT_EQ(HTSYSMENU, m_frame.SendMessage(WM_NCHITTEST, 0, Screen(CPoint(rectCaption.left + 2, rectCaption.top + 4))));
    EXPECT_EQ(HTCAPTION, m_frame.SendMessage(WM_NCHITTEST, 0, Screen(rectCaption.CenterPoint())));
    EXPECT_EQ(HTCLIENT, m_frame.SendMessage(WM_NCHITTEST, 0, Screen(rectWindow.CenterPoint())));

    // The look paints the whole frame with its buttons.
    CCaptionTestLook::s_paints.clear();
    // A wParam of 1 in place of a region handle asks for the whole frame to be painted.
    m_frame.SendMessage(WM_NCPAINT, 1);
    ASSERT_EQ(1u, CCaptionTestLook::s_paints.size());
    EXPECT_EQ(3, CCaptionTestLook::s_paints[0].nButtons);
    EXPECT_TRUE(CCaptionTestLook::s_paints[0].rectRedraw.IsRectEmpty());
}

TEST_F(FrameCaptionButtonsTest, PressAndReleaseOverAButtonRunsItsCommand)
{
    CZaraFrameImpl& impl = m_frame.m_frameImpl;
    CZaraFrameCaptionButton* pMax = impl.GetCaptionButton(26);
    CCaptionTestLook::s_paints.clear();

    // Hovering makes the button hot, captures the mouse and repaints only it.
    m_frame.SendMessage(WM_NCMOUSEMOVE, 26, Screen(ButtonPoint(26)));
    EXPECT_EQ(26, impl.m_nHotSysButton);
    EXPECT_TRUE(pMax->m_bFocused);
    EXPECT_EQ(&m_frame, CWnd::GetCapture());
    ASSERT_FALSE(CCaptionTestLook::s_paints.empty());
    EXPECT_EQ(pMax->GetRect(), CCaptionTestLook::s_paints.back().rectRedraw);
    EXPECT_TRUE(impl.m_rectRedraw.IsRectEmpty());

    // Moving (captured) onto the close button moves the hot state.
    m_frame.SendMessage(WM_MOUSEMOVE, 0, Client(ButtonPoint(19)));
    // With the mouse captured, moves over the caption arrive as client messages. That is why
    // WM_MOUSEMOVE follows the first WM_NCMOUSEMOVE here.
    EXPECT_EQ(19, impl.m_nHotSysButton);
    EXPECT_FALSE(pMax->m_bFocused);
    // Goes back to the maximise button, so that it is the hot one again when the press comes.
    m_frame.SendMessage(WM_MOUSEMOVE, 0, Client(ButtonPoint(26)));

    m_frame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Client(ButtonPoint(26)));
    EXPECT_EQ(26, impl.m_nHitSysButton);
    EXPECT_TRUE(pMax->m_bPushed);
    m_frame.SendMessage(WM_LBUTTONUP, 0, Client(ButtonPoint(26)));
    // The command is posted and not run during the release, so the frame is not yet maximised
    // here.
    EXPECT_EQ(static_cast<UINT>(SC_MAXIMIZE), PostedSysCommand());
    EXPECT_EQ(0, impl.m_nHotSysButton);
    EXPECT_EQ(0, impl.m_nHitSysButton);
    EXPECT_FALSE(pMax->m_bPushed);
    EXPECT_EQ(nullptr, CWnd::GetCapture());

    // Released away from the pressed button: no command.
    m_frame.SendMessage(WM_NCMOUSEMOVE, 27, Screen(ButtonPoint(27)));
    m_frame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Client(ButtonPoint(27)));
    CRect rectWindow;
    m_frame.GetWindowRect(rectWindow);
    m_frame.SendMessage(WM_MOUSEMOVE, 0, Client(rectWindow.CenterPoint()));
    // Leaving the button clears the hot state but not the press. The capture has to stay, or the
    // release outside the button would never reach the frame.
    EXPECT_EQ(0, impl.m_nHotSysButton);
    EXPECT_EQ(&m_frame, CWnd::GetCapture());  // kept while pressed
    m_frame.SendMessage(WM_LBUTTONUP, 0, Client(rectWindow.CenterPoint()));
    EXPECT_EQ(0u, PostedSysCommand());
    EXPECT_EQ(nullptr, CWnd::GetCapture());

    // Close warns the frame's windows first.
    m_frame.SendMessage(WM_NCMOUSEMOVE, 19, Screen(ButtonPoint(19)));
    m_frame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Client(ButtonPoint(19)));
    m_frame.SendMessage(WM_LBUTTONUP, 0, Client(ButtonPoint(19)));
    EXPECT_EQ(static_cast<UINT>(SC_CLOSE), PostedSysCommand());
    EXPECT_EQ(1, m_frame.m_child.m_nPreClose);

    // A maximised frame's maximise button restores it.
    m_frame.ShowWindow(SW_MAXIMIZE);
    // The button's point is read again, because maximising has moved both the frame and its
    // buttons.
    m_frame.SendMessage(WM_NCMOUSEMOVE, 26, Screen(ButtonPoint(26)));
    m_frame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Client(ButtonPoint(26)));
    m_frame.SendMessage(WM_LBUTTONUP, 0, Client(ButtonPoint(26)));
    EXPECT_EQ(static_cast<UINT>(SC_RESTORE), PostedSysCommand());
}

// While a popup menu is open the caption's buttons stay as they are: a
// press pushes none and a release runs no command.
TEST_F(FrameCaptionButtonsTest, NoButtonIsPressedOrReleasedWhileAPopupMenuIsOpen)
{
    struct Case {
        const char* name;
        bool bPressedBefore;  // the button was pressed before the menu opened
        UINT message;         // what comes while the menu is open
        int nHit;             // the pressed button afterwards
        BOOL bPushed;         // the maximise button drawn pushed
    } const cases[] = {
        {"a press on the hot button", false, WM_LBUTTONDOWN, 0, FALSE},
        {"a release over the pressed button", true, WM_LBUTTONUP, 26, TRUE},
    };
    CZaraFrameImpl& impl = m_frame.m_frameImpl;
    CZaraFrameCaptionButton* pMax = impl.GetCaptionButton(26);
    ASSERT_NE(nullptr, pMax);
    // A window standing for the open menu.
    CZaraPopupMenu menu;
    // A plain hidden window lends the menu object a valid handle, without building or tracking a
    // real menu.
    ASSERT_TRUE(menu.Attach(
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)));
    // Declared after the menu and so run before the menu's destructor. Detaching first leaves the
    // object without a handle when the window is destroyed.
    const ScopedRestore dropMenu([&menu] { ::DestroyWindow(menu.Detach()); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame.SendMessage(WM_NCMOUSEMOVE, 26, Screen(ButtonPoint(26)));
        ASSERT_EQ(26, impl.m_nHotSysButton);
        if (c.bPressedBefore)
            m_frame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Client(ButtonPoint(26)));
        {
            // The menu counts as active only within this block. The release sent after it
            // therefore meets no open menu and can end the tracking normally.
            const ScopedValue<CZaraPopupMenu*> active(CZaraPopupMenu::m_pActivePopupMenu, &menu);
            ASSERT_EQ(&menu, CZaraPopupMenu::GetActive());
            m_frame.SendMessage(c.message, c.message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, Client(ButtonPoint(26)));
        }
        // In the first case the press is ignored and the pressed code stays 0. In the second the
        // release is ignored, so 26 remains pressed and the button stays pushed.
        EXPECT_EQ(c.nHit, impl.m_nHitSysButton);
        EXPECT_EQ(c.bPushed, pMax->m_bPushed);
        EXPECT_EQ(0u, PostedSysCommand());
        // The menu gone, a release ends the tracking.
        m_frame.SendMessage(WM_LBUTTONUP, 0, Client(ButtonPoint(26)));
        // The release after the menu has gone may post the button's command, which must not be
        // taken for a result of the next case.
        ClearSysCommands();
        if (::GetCapture() == m_frame.GetSafeHwnd())
            ::ReleaseCapture();
    }
}

TEST_F(FrameCaptionButtonsTest, RegionFollowsTheLookAndTheFrameSize)
{
    CZaraFrameImpl& impl = m_frame.m_frameImpl;
    EXPECT_TRUE(impl.m_bIsWindowRgn);
    EXPECT_TRUE(HasRegion(m_frame));
    CCaptionTestLook::s_regions.clear();
    m_frame.SetWindowPos(nullptr, 0, 0, 300, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_FALSE(CCaptionTestLook::s_regions.empty());
    // The last region is checked and not the number of them, since one resize may ask for more
    // than one.
    EXPECT_EQ(CSize(300, 250), CCaptionTestLook::s_regions.back());
    // A pure move asks for no region.
    CCaptionTestLook::s_regions.clear();
    m_frame.SetWindowPos(nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(CCaptionTestLook::s_regions.empty());

    // Maximised under the look: the region is made for the maximised size.
    m_frame.ShowWindow(SW_MAXIMIZE);
    CRect rectZoomed;
    m_frame.GetWindowRect(rectZoomed);
    ASSERT_FALSE(CCaptionTestLook::s_regions.empty());
    EXPECT_EQ(rectZoomed.Size(), CCaptionTestLook::s_regions.back());
    m_frame.ShowWindow(SW_RESTORE);

    CZaraVisualManager::SetDefaultManager(nullptr);
    m_frame.SendMessage(ZARA_CHANGEVISUALMANAGER);
    EXPECT_FALSE(HasRegion(m_frame));
    EXPECT_FALSE(impl.m_bIsWindowRgn);
    // Code 19 is answered only by the look's own close button; the standard one of Windows answers
    // HTCLOSE, which is 20.
    EXPECT_NE(19, m_frame.SendMessage(WM_NCHITTEST, 0, Screen(ButtonPoint(19))));
}

TEST_F(FrameCaptionButtonsTest, SwitchingToTheLookWhileMaximisedRestoresAndMaximisesOnce)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    m_frame.SendMessage(ZARA_CHANGEVISUALMANAGER);
    m_frame.ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(m_frame.IsZoomed());
    // Zeroed after the frame has been maximised, so that earlier size messages are not counted.
    m_frame.m_nUnzoomed = 0;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
    m_frame.SendMessage(ZARA_CHANGEVISUALMANAGER);
    EXPECT_TRUE(m_frame.IsZoomed());
    EXPECT_FALSE(m_frame.GetStyle() & WS_BORDER);
    // One size message for a frame that is not maximised, together with IsZoomed still being true,
    // means one restore and one maximise. Zero would mean that the frame was never laid out
    // afresh, and two that it flickered twice.
    EXPECT_EQ(1, m_frame.m_nUnzoomed);
    // Applying the same look again leaves the frame maximised as it is.
    m_frame.SendMessage(ZARA_CHANGEVISUALMANAGER);
    EXPECT_TRUE(m_frame.IsZoomed());
    EXPECT_EQ(1, m_frame.m_nUnzoomed);
}

TEST_F(FrameCaptionButtonsTest, LookWithCaptionsGivesTheFrameAShadowThatFollowsIt)
{
    CCaptionTestLook::s_bOwnerDrawCaption = TRUE;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    m_frame.SendMessage(ZARA_CHANGEVISUALMANAGER);
    CZaraShadowManager* pShadow = m_frame.m_frameImpl.m_pShadow;
    ASSERT_NE(nullptr, pShadow);
    EXPECT_TRUE(pShadow->CanResize());
    ASSERT_NE(nullptr, pShadow->GetSideWnd(3));
    // As thick as a captioned frame's border, though the caption is drawn.
    EXPECT_EQ(g_globalUtils.CalcBorderSizeFromStyle(m_frame.GetStyle() | WS_CAPTION), pShadow->GetShadowSize());

    m_frame.SetWindowPos(nullptr, 100, 90, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE);
    const CSize size = pShadow->GetShadowSize();
    CRect rectBottom;
    pShadow->GetSideWnd(3)->GetWindowRect(rectBottom);
    EXPECT_TRUE(pShadow->GetSideWnd(3)->IsWindowVisible());
    // The frame covers 100 to 420 across and ends at 330 below. The bottom strip also fills both
    // corners: with a shadow of 8 by 8 it is (92, 330, 428, 338).
    EXPECT_EQ(CRect(100 - size.cx, 330, 420 + size.cx, 330 + size.cy), rectBottom);
    m_frame.SetWindowPos(nullptr, 130, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectLeft;
    pShadow->GetSideWnd(0)->GetWindowRect(rectLeft);
    // A move without a resize must carry the shadow along. The left strip ends at the frame's new
    // left edge of 130 and spans only the frame's height, 90 to 330, as the corners belong to
    // other strips.
    EXPECT_EQ(CRect(130 - size.cx, 90, 130, 330), rectLeft);

    // It shows with the frame active and goes when the frame is not.
    m_frame.SendMessage(WM_NCACTIVATE, FALSE);
    EXPECT_FALSE(pShadow->IsVisible());
    EXPECT_FALSE(pShadow->GetSideWnd(1)->IsWindowVisible());
    m_frame.SendMessage(WM_NCACTIVATE, TRUE);
    EXPECT_TRUE(pShadow->IsVisible());
    EXPECT_TRUE(pShadow->GetSideWnd(1)->IsWindowVisible());

    // Minimising hides it before the frame goes.
    m_frame.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    for (int nSide = 0; nSide < 4; ++nSide)
        EXPECT_FALSE(pShadow->GetSideWnd(nSide)->IsWindowVisible()) << nSide;
    m_frame.ShowWindow(SW_RESTORE);
    EXPECT_TRUE(pShadow->GetSideWnd(1)->IsWindowVisible());

    // A look without captions takes it down.
    CZaraVisualManager::SetDefaultManager(nullptr);
    m_frame.SendMessage(ZARA_CHANGEVISUALMANAGER);
    // Reads the member again, since the pointer taken earlier no longer stands for the frame's
    // shadow.
    EXPECT_EQ(nullptr, m_frame.m_frameImpl.m_pShadow);
}

}  // namespace
