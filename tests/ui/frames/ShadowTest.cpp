// The drop shadow: its four side windows around the owner, their image,
// their sizing codes and the clicks they hand to the owner.

#include "CZaraGlobalUtils.h"
#include "CZaraShadowManager.h"
#include "CZaraShadowSideWnd.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh visible owner window of 400 by 300 at (100, 100). The shadows are locals
// of the test bodies, so they are destroyed before TearDown destroys the owner they point to.
class ShadowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body but still run TearDown, which
        // therefore checks the handle before destroying.
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(100, 100, 500, 400), nullptr, 0));
    }
    void TearDown() override
    {
        if (m_owner.GetSafeHwnd() != nullptr)
            m_owner.DestroyWindow();
    }
    static CRect WindowRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect;
    }
    // The side rectangles expected around the owner for a thickness.
    static CRect Expected(const CRect& r, int nSide, CSize s)
    {
        // The index order is left, top, right, bottom, the order GetSideWnd is asked in
        // throughout. Top and bottom also cover the corners, while left and right are only as tall
        // as the owner. For an owner at (150, 120, 450, 320) and a 6 by 6 size, the top is (144,
        // 114, 456, 120) and the left (144, 120, 150, 320).
        const CRect rects[] = {{r.left - s.cx, r.top, r.left, r.bottom},
                               {r.left - s.cx, r.top - s.cy, r.right + s.cx, r.top},
                               {r.right, r.top, r.right + s.cx, r.bottom},
                               {r.left - s.cx, r.bottom, r.right + s.cx, r.bottom + s.cy}};
        return rects[nSide];
    }

    CWnd m_owner;
};

TEST_F(ShadowTest, CreateSettlesItsParameters)
{
    struct Case {
        CSize size;
        int nMin, nMax;
        double dblSmooth, dblDark;
        int nMinWant, nMaxWant;
        double dblSmoothWant, dblDarkWant;
    };
    const CSize ownerBorders = g_globalUtils.CalcBorderSizeFromStyle(m_owner.GetStyle());
    // The first row leaves everything to the defaults. The second shows opacities of 120 and 150
    // cut to 100 while valid smooth and dark values are kept. The third keeps a minimum of 20 but
    // replaces the negative maximum with 100.
    const Case cases[] = {
        {{0, 0}, -1, -1, 0, 0, 0, 100, 2.0, 0.65},
        {{6, 6}, 120, 150, 1.5, 0.3, 100, 100, 1.5, 0.3},
        {{6, 0}, 20, -5, 0, 0, 20, 100, 2.0, 0.65},
    };
    for (const Case& c : cases) {
        CZaraShadowManager shadow(&m_owner, TRUE);
        EXPECT_FALSE(shadow.IsVisible());
        EXPECT_TRUE(shadow.Create(c.size, c.nMin, c.nMax, c.dblSmooth, c.dblDark));
        EXPECT_EQ(c.nMinWant, shadow.GetMinOpacity());
        EXPECT_EQ(c.nMaxWant, shadow.GetMaxOpacity());
        EXPECT_DOUBLE_EQ(c.dblSmoothWant, shadow.GetSmooth());
        EXPECT_DOUBLE_EQ(c.dblDarkWant, shadow.GetDarkRatio());
        EXPECT_EQ(255, shadow.GetAlpha());
        EXPECT_TRUE(shadow.IsVisible());
        // An explicit size with a side of 0 gives way to the owner's borders.
        EXPECT_EQ(c.size.cx > 0 && c.size.cy > 0 ? c.size : ownerBorders, shadow.GetShadowSize());
        // The depth follows the larger side of the settled size, so 6 by 6 gives 12.
        EXPECT_EQ(2 * std::max(shadow.GetShadowSize().cx, shadow.GetShadowSize().cy),
                  shadow.GetRenderer().GetDepth());
        EXPECT_EQ(15u, shadow.GetRenderer().GetEdgeMask());
        for (int nSide = 0; nSide < 4; ++nSide) {
            CZaraShadowSideWnd* pSide = shadow.GetSideWnd(nSide);
            ASSERT_NE(nullptr, pSide);
            ASSERT_NE(nullptr, pSide->GetSafeHwnd());
            // IsVisible reports the wanted state, which Create turns on. The windows themselves
            // stay hidden until UpdatePosition places and shows them.
            EXPECT_FALSE(pSide->IsWindowVisible());
            EXPECT_EQ(m_owner.GetSafeHwnd(), ::GetWindow(pSide->GetSafeHwnd(), GW_OWNER));
            // Double clicks must arrive to be handed on to the owner.
            EXPECT_NE(0u, ::GetClassLongPtr(pSide->GetSafeHwnd(), GCL_STYLE) & CS_DBLCLKS);
            // Only these three bits are compared, so other extended styles on the window don't
            // matter. They keep a click from activating the side, keep it off the taskbar and
            // allow per-pixel alpha.
            EXPECT_EQ(static_cast<DWORD>(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_LAYERED),
                      pSide->GetExStyle() & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_LAYERED));
        }
    }
}

TEST_F(ShadowTest, SideWindowsFollowTheOwnerAndHideWhenItIsMaximisedOrMinimised)
{
    CZaraShadowManager shadow(&m_owner, TRUE);
    ASSERT_TRUE(shadow.Create(CSize(6, 6), -1, -1, 0, 0));
    shadow.UpdatePosition();
    for (int nSide = 0; nSide < 4; ++nSide) {
        EXPECT_TRUE(shadow.GetSideWnd(nSide)->IsWindowVisible()) << nSide;
        EXPECT_EQ(Expected(WindowRect(&m_owner), nSide, CSize(6, 6)), WindowRect(shadow.GetSideWnd(nSide))) << nSide;
    }

    // The last two numbers are a width and a height, so the owner's new rectangle is (150, 120,
    // 450, 320), the one expected below.
    m_owner.SetWindowPos(nullptr, 150, 120, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    shadow.UpdatePosition();
    for (int nSide = 0; nSide < 4; ++nSide)
        EXPECT_EQ(Expected(CRect(150, 120, 450, 320), nSide, CSize(6, 6)), WindowRect(shadow.GetSideWnd(nSide)));

    // Show(TRUE) while shown changes nothing; Show(FALSE) hides, keeps the windows.
    shadow.Show(TRUE);
    shadow.Show(FALSE);
    for (int nSide = 0; nSide < 4; ++nSide) {
        EXPECT_FALSE(shadow.GetSideWnd(nSide)->IsWindowVisible());
        EXPECT_TRUE(::IsWindow(shadow.GetSideWnd(nSide)->GetSafeHwnd()));
    }
    shadow.UpdatePosition();  // not wanted: stays hidden
    EXPECT_FALSE(shadow.GetSideWnd(1)->IsWindowVisible());
    // No UpdatePosition follows, so Show itself has to bring the windows back.
    shadow.Show(TRUE);
    EXPECT_TRUE(shadow.GetSideWnd(1)->IsWindowVisible());

    for (int nShow : {SW_MAXIMIZE, SW_MINIMIZE}) {
        m_owner.ShowWindow(nShow);
        shadow.UpdatePosition();
        for (int nSide = 0; nSide < 4; ++nSide)
            EXPECT_FALSE(shadow.GetSideWnd(nSide)->IsWindowVisible()) << nShow;
        // The wanted state outlives the hiding, which is why the restore below needs only
        // UpdatePosition and no new Show(TRUE).
        EXPECT_TRUE(shadow.IsVisible());
        // Restoring here also lets the second pass minimise a normal window instead of a maximised
        // one.
        m_owner.ShowWindow(SW_RESTORE);
        shadow.UpdatePosition();
        EXPECT_TRUE(shadow.GetSideWnd(3)->IsWindowVisible()) << nShow;
    }
}

TEST_F(ShadowTest, SideBitmapIsDarkestAgainstTheOwner)
{
    CZaraShadowManager shadow(&m_owner, TRUE);
    ASSERT_TRUE(shadow.Create(CSize(8, 8), -1, -1, 0, 0));
    shadow.UpdatePosition();
    CZaraShadowSideWnd* pTop = shadow.GetSideWnd(1);
    CZaraShadowSideWnd* pLeft = shadow.GetSideWnd(0);
    // The sizes must match the windows before they serve as pixel coordinates in the bitmaps
    // below.
    ASSERT_EQ(WindowRect(pTop).Size(), pTop->GetLastSize());
    ASSERT_EQ(WindowRect(pLeft).Size(), pLeft->GetLastSize());

    auto alpha = [](CZaraShadowSideWnd* pSide, int x, int y) {
        DIBSECTION ds = {};
        // GetObject fills a whole DIBSECTION only for a DIB section. A device-dependent bitmap
        // would return a smaller count and give no pointer to the pixels.
        EXPECT_EQ(static_cast<int>(sizeof(ds)), ::GetObject(pSide->GetBitmap().GetSafeHandle(), sizeof(ds), &ds));
        const auto* pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
        // The bitmap's own height is used, not the window's, because the bitmap may be larger than
        // the image. With a height of 8, y = 7 is row 0 in a bottom-up bitmap.
        const int nRow = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;  // bottom-up or top-down
        return static_cast<int>(pBits[nRow * ds.dsBm.bmWidthBytes + x * 4 + 3]);
    };
    // Top: the row next to the owner (the bottom row) is denser than the
    // outer row; left: the column next to the owner (the right one).
    const CSize top = pTop->GetLastSize(), left = pLeft->GetLastSize();
    // Sampling halfway along the side keeps the corners out of the comparison.
    EXPECT_GT(alpha(pTop, top.cx / 2, top.cy - 1), alpha(pTop, top.cx / 2, 0));
    EXPECT_GT(alpha(pTop, top.cx / 2, top.cy - 1), 0);
    EXPECT_GT(alpha(pLeft, left.cx - 1, left.cy / 2), alpha(pLeft, 0, left.cy / 2));

    // A colour of the owner's own reaches the image of the shown windows.
    shadow.SetColor(RGB(220, 0, 0));
    // Reads one byte of the middle pixel in the top side's row next to the owner. The bitmap is
    // fetched again on each call, and with no UpdatePosition after SetColor, the new colour must
    // come from SetColor itself.
    auto channel = [&](int nChannel) {
        DIBSECTION ds = {};
        ::GetObject(pTop->GetBitmap().GetSafeHandle(), sizeof(ds), &ds);
        const auto* pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
        const int y = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - top.cy : top.cy - 1;
        return static_cast<int>(pBits[y * ds.dsBm.bmWidthBytes + (top.cx / 2) * 4 + nChannel]);
    };
    EXPECT_GT(channel(2), channel(0));  // red over blue (BGRA)
    EXPECT_GT(channel(3), 0);

    // A larger bitmap serves a smaller window unchanged.
    const HGDIOBJ hOld = pTop->GetBitmap().GetSafeHandle();
    m_owner.SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    shadow.UpdatePosition();
    // The owner's new width of 200 plus 8 on either side gives 216.
    EXPECT_EQ(CSize(216, 8), pTop->GetLastSize());
    EXPECT_EQ(hOld, pTop->GetBitmap().GetSafeHandle());
}

TEST_F(ShadowTest, HitCodesAndClicksGoToTheOwner)
{
    CZaraShadowManager shadow(&m_owner, TRUE);
    ASSERT_TRUE(shadow.Create(CSize(6, 6), -1, -1, 0, 0));
    shadow.UpdatePosition();
    const CRect top = WindowRect(shadow.GetSideWnd(1)), left = WindowRect(shadow.GetSideWnd(0));
    const CRect right = WindowRect(shadow.GetSideWnd(2)), bottom = WindowRect(shadow.GetSideWnd(3));
    struct Case {
        int nSide;
        CPoint point;
        int nHit;
    };
    // Points are in screen coordinates. A corner's code reaches along the side: on the left
    // window, 24 pixels down is still HTTOPLEFT but 40 is HTLEFT. The last row lies 5 pixels
    // outside the window and gets 0.
    const Case cases[] = {
        {1, {top.left, top.top + 2}, HTTOPLEFT},
        {1, {top.left + 30, top.top + 2}, HTTOPLEFT},
        {1, {top.CenterPoint().x, top.top + 2}, HTTOP},
        {1, {top.right - 1, top.top + 2}, HTTOPRIGHT},
        {3, {bottom.left + 1, bottom.top + 2}, HTBOTTOMLEFT},
        {3, {bottom.CenterPoint().x, bottom.top + 2}, HTBOTTOM},
        {0, {left.left + 2, left.top + 24}, HTTOPLEFT},
        {0, {left.left + 2, left.top + 40}, HTLEFT},
        {0, {left.left + 2, left.bottom - 1}, HTBOTTOMLEFT},
        {2, {right.left + 2, right.top + 1}, HTTOPRIGHT},
        {2, {right.left + 2, right.CenterPoint().y}, HTRIGHT},
        {2, {right.left + 2, right.bottom - 2}, HTBOTTOMRIGHT},
        {1, {top.left - 5, top.top + 2}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nHit, shadow.GetSideWnd(c.nSide)->HitTest(c.point)) << c.nSide << " " << c.point.x;

    // A press on the shadow is the owner's non-client press.
    MSG msg;
    // Empties the owner's queue of earlier non-client button messages, so that the next one found
    // comes from the click sent below.
    while (::PeekMessage(&msg, m_owner.GetSafeHwnd(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, PM_REMOVE)) {
    }
    CPoint ptClient(3, 3);
    EXPECT_EQ(0, shadow.GetSideWnd(1)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y)));
    // PeekMessage returns only queued messages, so the press must be posted to the owner, not
    // sent.
    ASSERT_TRUE(::PeekMessage(&msg, m_owner.GetSafeHwnd(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_NCLBUTTONDOWN), msg.message);
    EXPECT_EQ(static_cast<WPARAM>(HTTOPLEFT), msg.wParam);
    // The client point (3, 3) arrives converted to screen coordinates, as non-client messages
    // carry them.
    EXPECT_EQ(MAKELPARAM(top.left + 3, top.top + 3), msg.lParam);
    // A y of 100 is well past the corner of the 300 pixel tall right side, hence HTRIGHT.
    shadow.GetSideWnd(2)->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 100));
    ASSERT_TRUE(::PeekMessage(&msg, m_owner.GetSafeHwnd(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_NCLBUTTONDBLCLK), msg.message);
    EXPECT_EQ(static_cast<WPARAM>(HTRIGHT), msg.wParam);
    // The shadow never takes the activation.
    EXPECT_EQ(MA_NOACTIVATE, shadow.GetSideWnd(0)->SendMessage(WM_MOUSEACTIVATE,
                                                               reinterpret_cast<WPARAM>(m_owner.GetSafeHwnd()),
                                                               MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));

    // A fixed-size owner's shadow is a plain border.
    CZaraShadowManager fixed(&m_owner, FALSE);
    ASSERT_TRUE(fixed.Create(CSize(6, 6), -1, -1, 0, 0));
    fixed.UpdatePosition();
    // The same point gave HTTOPLEFT on the resizable shadow above.
    EXPECT_EQ(HTBORDER, fixed.GetSideWnd(1)->HitTest(CPoint(top.left, top.top + 2)));
    EXPECT_EQ(HTBORDER, fixed.GetSideWnd(2)->HitTest(right.CenterPoint()));
    // Hidden: no code.
    fixed.Show(FALSE);
    // The same point gave HTBORDER a moment ago, so the 0 comes from hiding alone.
    EXPECT_EQ(0, fixed.GetSideWnd(2)->HitTest(right.CenterPoint()));
}

TEST(ShadowDialogTest, DialogIsActiveAndForegroundWhenItsShadowFirstAppears)
{
    // A dialog template in memory must be followed by its menu, class and title entries. Zero
    // words mean no menu, the standard dialog class and an empty title.
    struct {
        DLGTEMPLATE tpl;
        WORD wMenu, wClass, wTitle;
    } dlgTemplate = {};
    dlgTemplate.tpl.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    dlgTemplate.tpl.cx = 120;
    dlgTemplate.tpl.cy = 60;
    CDialog dlg;
    // CreateIndirect makes a modeless dialog, so the test goes on at once and has to destroy the
    // window itself.
    ASSERT_TRUE(dlg.CreateIndirect(&dlgTemplate.tpl, nullptr));
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 100, 100), nullptr, 0));
    // Takes the activation away from the dialog, so that the checks after UpdatePosition can't
    // pass on the state left by creation.
    other.SetActiveWindow();
    ASSERT_EQ(&other, CWnd::GetActiveWindow());

    CZaraShadowManager shadow(&dlg, FALSE);
    ASSERT_TRUE(shadow.Create(CSize(6, 6), -1, -1, 0, 0));
    shadow.UpdatePosition();
    EXPECT_TRUE(shadow.GetSideWnd(0)->IsWindowVisible());
    EXPECT_EQ(&dlg, CWnd::GetActiveWindow());
    EXPECT_EQ(dlg.GetSafeHwnd(), ::GetForegroundWindow());
    // Activating a side window hands the activation to the dialog.
    other.SetActiveWindow();
    // The message is sent directly, without a real activation, so the side window's handler alone
    // must move the activation to the dialog.
    shadow.GetSideWnd(1)->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(&dlg, CWnd::GetActiveWindow());
    other.DestroyWindow();
    // The shadow's destructor runs after this, with the dialog's window already gone but the
    // CDialog object still alive, since locals are destroyed in reverse order.
    dlg.DestroyWindow();
}

}  // namespace
