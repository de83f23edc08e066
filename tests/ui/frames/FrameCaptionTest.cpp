// The look applied to the frame's caption, border and region; the
// maximised geometry of a frame without its standard border.

#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "FrameImplTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A look that draws frame captions and gives frames a rounded region.
class CCaptionLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CCaptionLook)
public:
    BOOL IsOwnerDrawFrameCaption() override { return TRUE; }
    BOOL IsDwmCaptionSupported() override { return FALSE; }
    BOOL OnSetWindowRegion(CWnd* pWnd, CSize size) override
    {
        pWnd->SetWindowRgn(::CreateRoundRectRgn(0, 0, size.cx, size.cy, 8, 8), FALSE);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CCaptionLook, CZaraVisualManager)

BOOL HasRegion(CWnd& wnd)
{
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nType = ::GetWindowRgn(wnd.GetSafeHwnd(), hRgn);
    ::DeleteObject(hRgn);
    return nType != ERROR;
}

class FrameCaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make(CRect(50, 50, 450, 350)));
        m_frame.ShowWindow(SW_SHOW);
        m_frame.m_impl.m_bHasBorder = (m_frame.GetStyle() & WS_BORDER) != 0;
    }
    void TearDown() override
    {
        m_frame.DestroyWindow();
        CZaraVisualManager::SetDefaultManager(nullptr);
    }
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
    EXPECT_EQ(0u, impl.OnNcHitTest(CaptionPoint(100)));
    NCCALCSIZE_PARAMS params = {};
    params.rgrc[0] = CRect(0, 0, 400, 300);
    EXPECT_FALSE(impl.OnNcCalcSize(TRUE, &params));
    EXPECT_EQ(CRect(0, 0, 400, 300), CRect(params.rgrc[0]));
    // What reaches default processing answers as Windows does.
    EXPECT_EQ(HTCAPTION, m_frame.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(CaptionPoint(100).x, CaptionPoint(100).y)));
}

TEST_F(FrameCaptionTest, LookThatDrawsCaptionsTakesTheBorderAndTheBaseLookGivesItBack)
{
    CZaraFrameImpl& impl = m_frame.m_impl;
    ASSERT_TRUE(m_frame.GetStyle() & WS_BORDER);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionLook));
    impl.OnChangeVisualManager();
    EXPECT_TRUE(impl.IsOwnerDrawCaption());
    EXPECT_TRUE(impl.m_bIsOwnerDrawCaption);
    EXPECT_FALSE(m_frame.GetStyle() & WS_BORDER);
    EXPECT_TRUE(impl.m_bHasBorder);
    EXPECT_TRUE(impl.m_bIsWindowRgn);
    EXPECT_TRUE(HasRegion(m_frame));
    // The caption answers the frame's hit test: the icon, then the caption.
    EXPECT_EQ(static_cast<UINT>(HTSYSMENU), impl.OnNcHitTest(CaptionPoint(6)));
    EXPECT_EQ(static_cast<UINT>(HTCAPTION), impl.OnNcHitTest(CaptionPoint(150)));

    CZaraVisualManager::SetDefaultManager(nullptr);
    impl.OnChangeVisualManager();
    EXPECT_TRUE(m_frame.GetStyle() & WS_BORDER);
    EXPECT_FALSE(impl.m_bIsWindowRgn);
    EXPECT_FALSE(HasRegion(m_frame));
    EXPECT_FALSE(impl.m_bIsOwnerDrawCaption);
    EXPECT_EQ(0u, impl.OnNcHitTest(CaptionPoint(150)));
}

// The system menu as a right click on the caption shows it.
struct SystemMenu {
    static inline int s_nShown = 0;
    static inline UINT s_nRestore = 0, s_nMaximize = 0, s_nChosen = 0;
    static UINT Track(HMENU hMenu, int, int, HWND)
    {
        ++s_nShown;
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
    CPoint ptClient = rectClient.CenterPoint();
    m_frame.ClientToScreen(&ptClient);
    const auto pfnSaved = CZaraFrameImpl::s_pfnTrackSystemMenu;
    CZaraFrameImpl::s_pfnTrackSystemMenu = SystemMenu::Track;
    SystemMenu::s_nShown = 0;

    // The base look leaves the caption to Windows.
    EXPECT_FALSE(impl.ProcessMouseClick(WM_NCRBUTTONUP, ptCaption.x, ptCaption.y, m_frame.GetSafeHwnd()));
    EXPECT_EQ(0, SystemMenu::s_nShown);

    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionLook));
    impl.OnChangeVisualManager();
    EXPECT_FALSE(impl.ProcessMouseClick(WM_NCRBUTTONUP, ptClient.x, ptClient.y, m_frame.GetSafeHwnd()));
    EXPECT_EQ(0, SystemMenu::s_nShown);

    SystemMenu::s_nChosen = SC_MINIMIZE;
    EXPECT_TRUE(impl.ProcessMouseClick(WM_NCRBUTTONUP, ptCaption.x, ptCaption.y, m_frame.GetSafeHwnd()));
    EXPECT_EQ(1, SystemMenu::s_nShown);
    EXPECT_EQ(static_cast<UINT>(MF_GRAYED), SystemMenu::s_nRestore);
    EXPECT_EQ(0u, SystemMenu::s_nMaximize);
    EXPECT_TRUE(m_frame.IsIconic());

    m_frame.ShowWindow(SW_RESTORE);
    m_frame.ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(m_frame.IsZoomed());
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
        int nEdges;
        CRect expected;
    };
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
    EXPECT_EQ(CPoint(0, 0), CPoint(mmi.ptMaxSize));
    int cx = 2000, cy = 2000;
    EXPECT_FALSE(m_frame.m_impl.OnWindowPosChanging(&cx, &cy));
    EXPECT_EQ(2000, cx);

    m_frame.ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
    m_frame.m_impl.OnGetMinMaxInfo(&mmi);
    EXPECT_EQ(CPoint(0, 0), CPoint(mmi.ptMaxPosition));
    EXPECT_EQ(CPoint(1280, 1022), CPoint(mmi.ptMaxSize));
    EXPECT_EQ(CRect(0, 0, 1280, 1022), m_frame.m_impl.m_rectMaximized);
    EXPECT_TRUE(m_frame.m_impl.OnWindowPosChanging(&cx, &cy));
    EXPECT_EQ(1280, cx);
    EXPECT_EQ(1022, cy);

    CZaraFrameImpl::s_pfnMonitorOf = [](HWND, RECT*, RECT*) -> BOOL { return FALSE; };
    CRect rectFallback, rectWork;
    m_frame.m_impl.GetMaximizedRect(rectFallback);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    rectWork.bottom -= 2;
    EXPECT_EQ(rectWork, rectFallback);

    CZaraFrameImpl::s_pfnMonitorOf = pfnSaved;
    g_globalData.m_nAutoHideTaskBarEdges = nSavedEdges;
    g_globalData.m_bAutoHideTaskBarsChecked = bSavedChecked;
}

TEST_F(FrameCaptionTest, StrippedStylesComeBackAndTheirChangesAreFollowed)
{
    CZaraFrameImpl& impl = m_frame.m_impl;
    STYLESTRUCT ss = {WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW & ~WS_CAPTION};
    // Unmanaged styles are the frame's own business.
    EXPECT_FALSE(impl.OnStyleChanging(GWL_STYLE, &ss));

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
    while (::PeekMessage(&msg, m_frame.GetSafeHwnd(), ZARA_CHANGEVISUALMANAGER, ZARA_CHANGEVISUALMANAGER, PM_REMOVE)) {
    }
    EXPECT_TRUE(impl.OnStyleChanging(GWL_STYLE, &ss));
    EXPECT_FALSE(impl.m_bHasCaption);
    EXPECT_FALSE(impl.m_bHasBorder);
    EXPECT_TRUE(::PeekMessage(&msg, m_frame.GetSafeHwnd(), ZARA_CHANGEVISUALMANAGER, ZARA_CHANGEVISUALMANAGER,
                              PM_REMOVE));
    EXPECT_FALSE(impl.OnStyleChanging(GWL_EXSTYLE, &ss));
    STYLESTRUCT same = {WS_OVERLAPPED, WS_OVERLAPPED | WS_VISIBLE};
    EXPECT_FALSE(impl.OnStyleChanging(GWL_STYLE, &same));
}

}  // namespace
