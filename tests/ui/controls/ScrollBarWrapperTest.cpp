// A window whose own scroll bars the library draws: the frame it reserves,
// the styles it hides and restores, and the mouse on its strips.
#include <gtest/gtest.h>

#include "CZaraInternalScrollBarWrapper.h"
#include "ScrollBarTestSupport.h"

#include <algorithm>
#include <memory>

namespace {

// Records at the CallBaseWindowProc hook, not at the window procedure, so the list holds what is
// passed down to the control. A message the wrapper keeps for itself is missing from it.
class CRecordingWrapped : public TZaraInternalScrollBarWrapperWnd<CWnd> {
public:
    std::vector<UINT> messages;
    std::vector<int> vscrollCodes;
    DWORD dwStyleInCalcSize = 0;
    DWORD dwStyleInNcPaint = 0;
    // The control's own answer to WM_NCCALCSIZE, taken before the wrapper's bar width comes off.
    RECT rectBaseCalc = {};

    LRESULT CallBaseWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(message);
        if (message == WM_NCPAINT)
            dwStyleInNcPaint = GetStyle();
        if (message == WM_VSCROLL)
            vscrollCodes.push_back(LOWORD(wParam));
        if (message != WM_NCCALCSIZE)
            return TZaraInternalScrollBarWrapperWnd<CWnd>::CallBaseWindowProc(message, wParam, lParam);
        // The style is sampled before the call and the rectangle after it: what the control sees
        // while it computes, then what it computed. The cast holds for both forms of the message,
        // since NCCALCSIZE_PARAMS begins with the same rectangle.
        dwStyleInCalcSize = GetStyle();
        const LRESULT lResult = TZaraInternalScrollBarWrapperWnd<CWnd>::CallBaseWindowProc(message, wParam, lParam);
        rectBaseCalc = *(RECT*)lParam;
        return lResult;
    }
    BOOL Saw(UINT message) const { return std::find(messages.begin(), messages.end(), message) != messages.end(); }
};

class ScrollBarWrapper : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"wrapper host",
                                  WS_POPUP | WS_VISIBLE, 40, 40, 400, 300, nullptr, nullptr));
    }
    // The child goes before its parent, so each object ends its own window. DeleteTempMap frees
    // the temporary CWnd objects that an idle loop would otherwise clean up.
    void TearDown() override
    {
        wnd.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // Build a look scope before calling this if the look is to draw the bars. The messages are
    // cleared last, so a test sees only its own; the recorded styles and scroll codes are kept.
    void Create(DWORD dwExStyle)
    {
        ASSERT_TRUE(wnd.CreateEx(dwExStyle, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), L"",
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, CRect(10, 10, 210, 160), &host, 5));
        ::SetScrollRange(wnd.GetSafeHwnd(), SB_VERT, 0, 99, TRUE);
        // RDW_UPDATENOW paints the frame before the call returns, so no message loop is needed.
        wnd.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        wnd.messages.clear();
    }
    // A point on the vertical strip, in screen coordinates.
    CPoint StripPoint(int y)
    {
        // Takes y in client coordinates and sets x half a bar to the right of the client area, so
        // it suits a bar on the right only. With a 17 pixel bar and one-pixel borders, the 200
        // pixel window has a client width of 181 and x is 181 + 8 = 189.
        CRect rectClient;
        wnd.GetClientRect(rectClient);
        CPoint pt(rectClient.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2, y);
        wnd.ClientToScreen(&pt);
        return pt;
    }

    ScrollHostWnd host;
    CRecordingWrapped wnd;
};

TEST_F(ScrollBarWrapper, TheFrameLosesOneBarWidthOnTheSideTheStylesGive)
{
    struct Case {
        const char* pszName;
        DWORD dwExStyle;
        BOOL bLeft;
    };
    // Each of the two styles moves the bar to the other side, so together they cancel out and it
    // is on the right again.
    const Case cases[] = {
        {"plain", 0, FALSE},
        {"left scroll bar", WS_EX_LEFTSCROLLBAR, TRUE},
        {"right to left", WS_EX_LAYOUTRTL, TRUE},
        {"both", WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL, FALSE},
    };
    ScrollBarsLookScope look;
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Create(c.dwExStyle);
        RECT rect = {0, 0, 200, 150};
        // With FALSE, lParam is a plain RECT that goes in as the window rectangle and comes back
        // as the client rectangle.
        wnd.SendMessage(WM_NCCALCSIZE, FALSE, (LPARAM)&rect);
        // The style bit is off while the control computes, or it would reserve room for a bar of
        // its own as well; afterwards it must be back.
        EXPECT_EQ(0u, wnd.dwStyleInCalcSize & WS_VSCROLL);
        EXPECT_NE(0u, wnd.GetStyle() & WS_VSCROLL);
        // Starting from the control's answer keeps the border out of the sum. If 0 to 200 comes
        // back as 1 to 199, a 17 pixel bar on the right gives 182 and one on the left gives 18.
        CRect rectExpected = wnd.rectBaseCalc;
        if (c.bLeft)
            rectExpected.left += cx;
        else
            rectExpected.right -= cx;
        EXPECT_EQ(rectExpected, CRect(rect));
        wnd.DestroyWindow();
    }
}

TEST_F(ScrollBarWrapper, PaintingTheFrameHidesTheBarsFromTheControlAndDrawsThemThroughTheLook)
{
    ScrollBarsLookScope look;
    Create(0);
    // Create has already painted once, so its draw calls are dropped here.
    CScrollBarsLook::s_calls.clear();
    wnd.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(wnd.Saw(WM_NCPAINT));
    EXPECT_EQ(0u, wnd.dwStyleInNcPaint & WS_VSCROLL);
    EXPECT_NE(0u, wnd.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(wnd.IsBusy());
    ASSERT_FALSE(CScrollBarsLook::s_calls.empty());
    EXPECT_EQ("button first", CScrollBarsLook::s_calls[0].first);
    EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), wnd.GetVertEngine().GetBarRect().Width());
}

TEST_F(ScrollBarWrapper, ArrowClicksOnTheStripBecomeScrollRequestsAndRightClicksAreSwallowed)
{
    ScrollBarsLookScope look;
    Create(0);
    CRect rectClient;
    wnd.GetClientRect(rectClient);
    // There is no horizontal bar, so the strip ends level with the client area and 3 pixels up is
    // still on the arrow.
    const CPoint ptDown = StripPoint(rectClient.bottom - 3);  // on the second arrow
    EXPECT_EQ(HTVSCROLL, wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptDown.x, ptDown.y)));
    wnd.SendMessage(WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(ptDown.x, ptDown.y));
    EXPECT_EQ(CZaraScrollBarImpl::PartSecondArrow, wnd.GetVertEngine().GetHotPart());
    wnd.SendMessage(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(ptDown.x, ptDown.y));
    CPoint ptClient = ptDown;
    wnd.ScreenToClient(&ptClient);
    // A captured mouse reports client messages even over the frame, hence WM_LBUTTONUP in client
    // coordinates for a point outside the client area.
    wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    EXPECT_EQ(std::vector<int>({SB_LINEDOWN, SB_ENDSCROLL}), wnd.vscrollCodes);
    EXPECT_FALSE(wnd.Saw(WM_NCLBUTTONDOWN));
    EXPECT_FALSE(wnd.Saw(WM_LBUTTONUP));

    ASSERT_TRUE(wnd.GetVertEngine().IsLeaveTracked());
    // Right releases are kept back while the pointer is tracked on the strip. After WM_MOUSELEAVE,
    // one inside the client area gets through.
    wnd.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    EXPECT_FALSE(wnd.Saw(WM_RBUTTONUP));
    wnd.SendMessage(WM_MOUSELEAVE);
    wnd.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(wnd.Saw(WM_RBUTTONUP));
}

TEST_F(ScrollBarWrapper, UnderTheDefaultLookEveryMessageReachesTheControlUnchanged)
{
    Create(0);
    // SWP_FRAMECHANGED forces a new WM_NCCALCSIZE although neither size nor position changes.
    wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_NE(0u, wnd.dwStyleInCalcSize & WS_VSCROLL);
    const CPoint pt = StripPoint(20);
    for (UINT message : {(UINT)WM_NCHITTEST, (UINT)WM_RBUTTONUP, (UINT)WM_LBUTTONUP, (UINT)WM_MOUSEMOVE}) {
        wnd.messages.clear();
        wnd.SendMessage(message, 0, MAKELPARAM(pt.x, pt.y));
        ASSERT_FALSE(wnd.messages.empty());
        // Only the first entry is compared, because default handling can send more: WM_RBUTTONUP,
        // for one, leads to WM_CONTEXTMENU.
        EXPECT_EQ(message, wnd.messages.front());
    }
    EXPECT_EQ(0u, wnd.GetBarStyles());
}

}  // namespace

// Only the left button works a bar: other presses on a strip reach the
// control as the client presses they were.
TEST_F(ScrollBarWrapper, OtherPressesOnTheStripReachTheControlAsClientPresses)
{
    ScrollBarsLookScope look;
    const UINT presses[] = {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONDBLCLK};
    for (UINT message : presses) {
        SCOPED_TRACE(message);
        Create(0);
        CRect rectClient;
        wnd.GetClientRect(rectClient);
        CPoint pt = StripPoint(rectClient.bottom - 3);
        wnd.ScreenToClient(&pt);
        wnd.SendMessage(message, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_TRUE(wnd.Saw(message));
        // The subtraction turns a client message into its non-client twin: 0x201 - 0xA1 is 0x160,
        // so WM_RBUTTONDOWN, 0x204, becomes WM_NCRBUTTONDOWN, 0xA4.
        EXPECT_FALSE(wnd.Saw(message - (WM_LBUTTONDOWN - WM_NCLBUTTONDOWN)));
        wnd.DestroyWindow();
    }
}

// The corner between the two bars is remembered by every full frame
// repaint, also one whose update misses both bars: a later print of the
// frame fills it with the dialog background.
TEST_F(ScrollBarWrapper, APrintAfterARepaintThatMissedTheBarsStillFillsTheCorner)
{
    ScrollBarsLookScope look;
    // Made directly because Create gives a vertical bar only, and a corner needs both.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), L"",
                             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, CRect(10, 10, 210, 160),
                             &host, 6));
    ::SetScrollRange(wnd.GetSafeHwnd(), SB_VERT, 0, 99, TRUE);
    ::SetScrollRange(wnd.GetSafeHwnd(), SB_HORZ, 0, 99, TRUE);
    wnd.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);

    // An update of the window's top-left pixel only.
    CRect rectWindow;
    wnd.GetWindowRect(rectWindow);
    CRgn rgnUpdate;
    // WM_NCPAINT takes its region in screen coordinates. This single pixel lies on the border,
    // clear of both bars.
    rgnUpdate.CreateRectRgn(rectWindow.left, rectWindow.top, rectWindow.left + 1, rectWindow.top + 1);
    wnd.SendMessage(WM_NCPAINT, (WPARAM)rgnUpdate.GetSafeHandle(), 0);

    CClientDC dcScreen(nullptr);
    CDC dcMem;
    ASSERT_TRUE(dcMem.CreateCompatibleDC(&dcScreen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcScreen, rectWindow.Width(), rectWindow.Height()));
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    const COLORREF clrUnpainted = RGB(1, 2, 3);
    dcMem.FillSolidRect(0, 0, rectWindow.Width(), rectWindow.Height(), clrUnpainted);
    wnd.SendMessage(WM_PRINT, (WPARAM)dcMem.GetSafeHdc(), PRF_NONCLIENT);

    CRect rectClient;
    wnd.GetClientRect(rectClient);
    wnd.ClientToScreen(rectClient);
    // The bitmap's origin is the window's corner, so screen coordinates are shifted by the
    // window's position.
    rectClient.OffsetRect(-rectWindow.TopLeft());
    const CPoint ptCorner(rectClient.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                          rectClient.bottom + ::GetSystemMetrics(SM_CYHSCROLL) / 2);
    LOGBRUSH lb = {};
    ASSERT_TRUE(CZaraVisualManager::GetInstance()->GetDialogBackgroundBrush(&wnd)->GetLogBrush(&lb));
    // If the two colours were equal, the pixel check below would pass without any painting.
    ASSERT_NE(clrUnpainted, lb.lbColor);
    EXPECT_EQ(lb.lbColor, dcMem.GetPixel(ptCorner));
    // bmp is destroyed before dcMem, and GDI does not delete a bitmap that is still selected.
    dcMem.SelectObject(pOld);
}
