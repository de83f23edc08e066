// The built-in tooltips of CWnd: a mouse move through FilterToolTipMessage
// registers the tool OnToolHitTest finds with the thread's tooltip control.
#include <gtest/gtest.h>

#include "TestResources.h"
#include "afxcmn.h"
#include <cstdlib>
#include <cwchar>

namespace {

// Two tools side by side: [10,10)-(60,40) is tool 1, (70,10)-(120,40) tool 2.
class CTipWnd : public CWnd {
public:
    int nHitTests = 0;
    bool bAllocText = false;  // a calloc'ed text, as the library's controls give
    UINT_PTR nIdOverride = 0;

    BOOL CreateTop()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"tips", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200,
                        nullptr, nullptr);
    }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        ++const_cast<CTipWnd*>(this)->nHitTests;
        static const RECT rcTools[] = {{10, 10, 60, 40}, {70, 10, 120, 40}};
        for (int i = 0; i < 2; ++i) {
            if (!::PtInRect(&rcTools[i], point))
                continue;
            if (pTI) {
                pTI->hwnd = m_hWnd;
                pTI->uId = nIdOverride ? nIdOverride : (UINT_PTR)(i + 1);
                pTI->rect = rcTools[i];
                pTI->uFlags |= TTF_ALWAYSTIP;
                if (bAllocText) {
                    const wchar_t* text = i == 0 ? L"first tool" : L"second tool";
                    wchar_t* p = static_cast<wchar_t*>(std::calloc(std::wcslen(text) + 1, sizeof(wchar_t)));
                    std::wcscpy(p, text);
                    pTI->lpszText = p;
                } else {
                    pTI->lpszText = LPSTR_TEXTCALLBACKW;
                }
            }
            return i + 1;
        }
        return -1;
    }
};

SHORT WINAPI LeftButtonDown(int nVirtKey) { return nVirtKey == VK_LBUTTON ? (SHORT)0x8000 : 0; }

class ToolTipFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateTop());
        wnd.ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        CWnd::s_pfnToolTipKeyState = &::GetKeyState;
        wnd.DestroyWindow();
    }

    // Feeds one message at a client point through the window's pre-translation.
    void Feed(UINT message, int x, int y, HWND hWnd = nullptr)
    {
        MSG msg = {};
        msg.hwnd = hWnd ? hWnd : wnd.m_hWnd;
        msg.message = message;
        POINT pt = {x, y};
        ::ClientToScreen(wnd.m_hWnd, &pt);
        msg.pt = pt;
        POINT ptClient = pt;
        ::ScreenToClient(msg.hwnd, &ptClient);
        msg.lParam = MAKELPARAM(ptClient.x, ptClient.y);
        CWnd::WalkPreTranslateTree(wnd.m_hWnd, &msg);
    }

    CToolTipCtrl* Tip() { return CWnd::GetThreadToolTipCtrl(); }

    // The registered tool with this id, if any.
    bool HasTool(UINT_PTR nID, RECT* pRect = nullptr)
    {
        CToolInfo ti;
        ti.hwnd = wnd.m_hWnd;
        ti.uId = nID;
        if (!Tip() || !Tip()->SendMessage(TTM_GETTOOLINFOW, 0, (LPARAM)&ti))
            return false;
        if (pRect)
            *pRect = ti.rect;
        return true;
    }

    CTipWnd wnd;
};

TEST_F(ToolTipFixture, WindowWithoutTooltipsLeavesThemAlone)
{
    Feed(WM_MOUSEMOVE, 20, 20);
    EXPECT_EQ(wnd.nHitTests, 0);
    EXPECT_FALSE(Tip() && HasTool(1));
}

TEST_F(ToolTipFixture, MovesRegisterTheToolUnderTheMouseOnly)
{
    wnd.EnableToolTips(TRUE);
    EXPECT_TRUE(wnd.m_nFlags & WF_TOOLTIPS);

    Feed(WM_MOUSEMOVE, 20, 20);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(::GetWindow(Tip()->m_hWnd, GW_OWNER), wnd.m_hWnd);
    EXPECT_EQ(Tip()->GetToolCount(), 1);
    RECT rc = {};
    ASSERT_TRUE(HasTool(1, &rc));
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.right, 60);

    // Moving within the same tool keeps it.
    Feed(WM_MOUSEMOVE, 30, 25);
    EXPECT_EQ(Tip()->GetToolCount(), 1);
    EXPECT_TRUE(HasTool(1));

    // The next tool replaces it.
    Feed(WM_MOUSEMOVE, 80, 20);
    EXPECT_EQ(Tip()->GetToolCount(), 1);
    EXPECT_FALSE(HasTool(1));
    EXPECT_TRUE(HasTool(2));

    // Off every tool: none stays registered.
    Feed(WM_MOUSEMOVE, 200, 150);
    EXPECT_EQ(Tip()->GetToolCount(), 0);
}

TEST_F(ToolTipFixture, ChildMessagesAreHandledByTheTooltipWindow)
{
    wnd.EnableToolTips(TRUE);
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"child", WS_CHILD | WS_VISIBLE, 5, 5, 200, 100,
                               wnd.m_hWnd, (HMENU)42));
    // The child has no tooltips of its own: its parent's hit test decides.
    Feed(WM_MOUSEMOVE, 80, 20, child.m_hWnd);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_TRUE(HasTool(2));
    child.DestroyWindow();
}

TEST_F(ToolTipFixture, HeldMouseButtonRegistersNothing)
{
    wnd.EnableToolTips(TRUE);
    CWnd::s_pfnToolTipKeyState = &LeftButtonDown;
    Feed(WM_MOUSEMOVE, 20, 20);
    EXPECT_EQ(wnd.nHitTests, 0);
    EXPECT_FALSE(Tip() && HasTool(1));

    CWnd::s_pfnToolTipKeyState = &::GetKeyState;
    Feed(WM_MOUSEMOVE, 20, 20);
    EXPECT_TRUE(HasTool(1));
}

TEST_F(ToolTipFixture, AllocatedTextIsCopiedIntoTheControl)
{
    wnd.EnableToolTips(TRUE);
    wnd.bAllocText = true;
    Feed(WM_MOUSEMOVE, 80, 20);
    ASSERT_NE(Tip(), nullptr);
    CString str;
    Tip()->GetText(str, &wnd, 2);
    EXPECT_STREQ(str, L"second tool");
}

TEST_F(ToolTipFixture, CallbackTextComesFromTheStringTable)
{
    // Tool id IDS_TEST_TIP: "Status prompt\nShort tip".
    wnd.EnableToolTips(TRUE);
    wnd.nIdOverride = IDS_TEST_TIP;
    Feed(WM_MOUSEMOVE, 20, 20);
    ASSERT_NE(Tip(), nullptr);

    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = Tip()->m_hWnd;
    info.hdr.idFrom = IDS_TEST_TIP;
    info.hdr.code = TTN_NEEDTEXTW;
    wnd.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"Short tip");

    // Another tooltip control's request is left to its owner.
    NMTTDISPINFOW foreign = {};
    foreign.hdr.hwndFrom = wnd.m_hWnd;
    foreign.hdr.idFrom = IDS_TEST_TIP;
    foreign.hdr.code = TTN_NEEDTEXTW;
    wnd.SendMessage(WM_NOTIFY, 0, (LPARAM)&foreign);
    EXPECT_EQ(foreign.lpszText, nullptr);
}

TEST_F(ToolTipFixture, TrackingTipShowsAtOnceAndGoesWhenDisabled)
{
    wnd.EnableTrackingToolTips(TRUE);
    wnd.bAllocText = true;
    Feed(WM_MOUSEMOVE, 20, 20);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(Tip()->m_hWnd));
    CToolInfo ti;
    ASSERT_TRUE(Tip()->GetToolInfo(ti, &wnd, 1));
    EXPECT_TRUE(ti.uFlags & TTF_TRACK);
    EXPECT_FALSE(ti.uFlags & TTF_ALWAYSTIP);  // ours, not the control's

    // A click leaves a tracking tip alone.
    Feed(WM_LBUTTONDOWN, 20, 20);
    EXPECT_TRUE(::IsWindowVisible(Tip()->m_hWnd));

    wnd.EnableTrackingToolTips(FALSE);
    EXPECT_FALSE(::IsWindowVisible(Tip()->m_hWnd));
    EXPECT_EQ(Tip()->GetToolCount(), 0);
    int nBefore = wnd.nHitTests;
    Feed(WM_MOUSEMOVE, 20, 20);
    EXPECT_EQ(wnd.nHitTests, nBefore);
}

TEST_F(ToolTipFixture, ClickOrKeyHidesAShownTip)
{
    wnd.EnableToolTips(TRUE);
    wnd.bAllocText = true;
    // The tip is shown at once by tracking the registered tool, so that the
    // real cursor (which the control would check) plays no part.
    auto show = [&] {
        CToolInfo ti;
        ASSERT_TRUE(Tip()->GetToolInfo(ti, &wnd, 1));
        ti.uFlags |= TTF_TRACK;
        Tip()->SetToolInfo(&ti);
        Tip()->SendMessage(TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
        ASSERT_TRUE(::IsWindowVisible(Tip()->m_hWnd));
    };
    Feed(WM_MOUSEMOVE, 20, 20);
    ASSERT_NE(Tip(), nullptr);
    show();
    Feed(WM_LBUTTONDOWN, 20, 20);
    EXPECT_FALSE(::IsWindowVisible(Tip()->m_hWnd));

    Tip()->Activate(TRUE);
    show();
    Feed(WM_KEYDOWN, 20, 20);
    EXPECT_FALSE(::IsWindowVisible(Tip()->m_hWnd));

    // Turning tooltips off takes the window's tool away.
    wnd.EnableToolTips(FALSE);
    EXPECT_FALSE(wnd.m_nFlags & WF_TOOLTIPS);
    EXPECT_EQ(Tip()->GetToolCount(), 0);
}

TEST_F(ToolTipFixture, ControlGoesWithItsOwnerAndIsMadeAgain)
{
    wnd.EnableToolTips(TRUE);
    Feed(WM_MOUSEMOVE, 20, 20);
    ASSERT_NE(Tip(), nullptr);
    HWND hTip = Tip()->m_hWnd;
    wnd.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hTip));
    EXPECT_EQ(Tip(), nullptr);

    // A new window (perhaps at the same address) gets its tool registered.
    ASSERT_TRUE(wnd.CreateTop());
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    wnd.EnableToolTips(TRUE);
    Feed(WM_MOUSEMOVE, 20, 20);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_TRUE(HasTool(1));
}

}  // namespace
