// The scroll bar's style and colour theme, and the in-place tip's placing.
#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "CZaraInplaceToolTipCtrl.h"
#include "CZaraScrollBar.h"

#include <utility>
#include <vector>

namespace {

// Checks first how a scroll bar takes a colour theme and derives the colours left unset, without
// creating a window, then drives an in-place tip against real windows. A tip test creates an owner
// and a tip on it, calls Track with a cell in screen coordinates, and compares the tip's screen
// rectangle or visibility with what the cell and text call for. The tip remembers the last cell
// and text, so the order of Track, Hide and Deactivate matters. The mouse tests hand a prepared
// MSG straight to PreTranslateMessage and read what arrived from an owner that records it.
TEST(ScrollBar, AThemeWithoutAChannelColourChangesNothing)
{
    CZaraScrollBar bar;
    EXPECT_EQ(CZaraScrollBar::ScrollBarStyleVisualManager, bar.GetVisualStyle());
    ZaraScrollBarColorTheme theme;
    theme.m_clrThumb = RGB(1, 2, 3);
    bar.SetColorTheme(theme, FALSE);
    EXPECT_EQ(CZaraScrollBar::ScrollBarStyleVisualManager, bar.GetVisualStyle());
    // The theme is refused as a whole: the thumb colour it did carry is not stored either.
    EXPECT_EQ((COLORREF)-1, bar.GetColorTheme().m_clrThumb);
    bar.SetVisualStyle(0, TRUE);  // no window: nothing to redraw
    EXPECT_EQ(0, bar.GetVisualStyle());
}

// The channel's brightness picks the direction: a thumb on the dark channel (20, 20, 20) is
// lightened by 0.3, one on the light channel (230, 230, 230) is darkened by 0.2, so it stands out
// on both.
TEST(ScrollBar, UnsetColoursFollowTheChannel)
{
    struct Case {
        COLORREF clrChannel;
        BOOL bDark;
    };
    for (const Case& c : {Case{RGB(20, 20, 20), TRUE}, Case{RGB(230, 230, 230), FALSE}}) {
        CZaraScrollBar bar;
        ZaraScrollBarColorTheme theme;
        theme.m_clrChannel = c.clrChannel;
        // The hot and gradient colours are derived because these flags ask for them; the bar at
        // the end of the test leaves the hot flag alone and its hot colour stays -1.
        theme.m_bHotThumb = TRUE;
        theme.m_bGradient = TRUE;
        bar.ApplyColors(theme, FALSE);
        const ZaraScrollBarColorTheme& got = bar.GetColorTheme();
        EXPECT_EQ(CZaraScrollBar::ScrollBarStyleCustom, bar.GetVisualStyle());
        const COLORREF clrThumb = c.bDark ? CZaraDrawManager::LightenColor(c.clrChannel, 0.3, FALSE)
                                          : CZaraDrawManager::DarkenColor(c.clrChannel, 0.2, FALSE);
        EXPECT_EQ(clrThumb, got.m_clrThumb);
        EXPECT_NE((COLORREF)-1, got.m_clrThumbHot);
        EXPECT_EQ(CZaraDrawManager::LightenColor(got.m_clrThumbHot, 0.5, FALSE), got.m_clrThumbHotGradient);
        EXPECT_EQ(CZaraDrawManager::LightenColor(clrThumb, 0.5, FALSE), got.m_clrThumbGradient);
        // The pressed gradient equals that of the idle thumb, whereas the hot gradient is worked
        // out from the hot colour.
        EXPECT_EQ(got.m_clrThumbGradient, got.m_clrThumbPressedGradient);
    }
    // A thumb colour given is kept.
    CZaraScrollBar bar;
    ZaraScrollBarColorTheme theme;
    theme.m_clrChannel = RGB(20, 20, 20);
    theme.m_clrThumb = RGB(1, 2, 3);
    bar.ApplyColors(theme, FALSE);
    EXPECT_EQ(RGB(1, 2, 3), bar.GetColorTheme().m_clrThumb);
    EXPECT_EQ((COLORREF)-1, bar.GetColorTheme().m_clrThumbHot);
}

class InplaceTip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"tip owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                   nullptr, nullptr));
        ASSERT_TRUE(tip.Create(&owner));
    }
    void TearDown() override
    {
        // The tip goes first, while the owner it was created on still has its window.
        tip.DestroyWindow();
        owner.DestroyWindow();
        // MFC normally frees its temporary CWnd wrappers in idle processing, which these tests do
        // not run, so they are dropped by hand.
        CWnd::DeleteTempMap();
    }
    CRect TipRect()
    {
        CRect rect;
        tip.GetWindowRect(rect);
        return rect;
    }
    CWnd owner;
    CZaraInplaceToolTipCtrl tip;
};

TEST_F(InplaceTip, ASingleLineIsAsWideAsItsTextAndAsHighAsTheCell)
{
    const CRect rectCell(100, 100, 400, 120);
    tip.Track(rectCell, L"short");
    ASSERT_TRUE(tip.IsWindowVisible());
    // The expected width has to be measured in the font the tip uses, here the stock GUI font. The
    // cell is 300 wide, yet the tip takes only the text plus 20: a text of 25 pixels would end at
    // 145, not 400.
    CClientDC dc(&tip);
    CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    const int cxText = dc.GetTextExtent(L"short").cx;
    dc.SelectObject(pOld);
    EXPECT_EQ(CRect(100, 100, 100 + cxText + 20, 120), TipRect());
}

// Hide keeps the remembered cell and text, so tracking the same pair again leaves the tip hidden.
// Deactivate forgets them, and the same call then shows it.
TEST_F(InplaceTip, TheSameCellAndTextShowOnlyOnceUntilDeactivated)
{
    const CRect rectCell(100, 100, 200, 120);
    tip.Track(rectCell, L"text");
    tip.Hide();
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.Track(rectCell, L"text");
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.Deactivate();
    EXPECT_TRUE(tip.GetText().IsEmpty());
    tip.Track(rectCell, L"text");
    EXPECT_TRUE(tip.IsWindowVisible());
}

TEST_F(InplaceTip, ACellAtTheEdgeKeepsTheTipInsideTheWorkArea)
{
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // The cell starts 10 pixels before the right edge and 5 above the top. The tip is moved inside
    // rather than clipped, so its height remains 15 + 5 = 20.
    tip.Track(CRect(rectWork.right - 10, rectWork.top - 5, rectWork.right + 40, rectWork.top + 15),
              L"a text wider than the cell");
    const CRect rect = TipRect();
    EXPECT_EQ(rectWork.right, rect.right);
    EXPECT_EQ(rectWork.top, rect.top);
    EXPECT_EQ(20, rect.Height());
}

TEST_F(InplaceTip, EdgeCellsAreKeptInsideTheWorkArea)
{
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    struct Case {
        const char* pszName;
        CRect rectCell;
        BOOL bMultiline;
        // A pointer to member lets each row name the one edge that must land on the work area's
        // border.
        LONG CRect::*pEdge;
        LONG nExpected;
    };
    const Case cases[] = {
        {"past the right edge", CRect(rectWork.right - 5, 100, rectWork.right + 40, 120), FALSE, &CRect::right,
         rectWork.right},
        {"above the top", CRect(100, rectWork.top - 8, 200, rectWork.top + 12), FALSE, &CRect::top, rectWork.top},
        {"left of the work area", CRect(rectWork.left - 30, 100, rectWork.left + 10, 120), FALSE, &CRect::left,
         rectWork.left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each row starts with no remembered cell or text, so nothing carries over from the row
        // before.
        tip.Deactivate();
        tip.Track(c.rectCell, L"a text somewhat wider than its cell");
        const CRect rect = TipRect();
        EXPECT_EQ(c.nExpected, rect.*c.pEdge);
        EXPECT_EQ(c.rectCell.Height(), rect.Height());
    }
    // Wider than the work area: the work area's width.
    CString strLong;
    for (int i = 0; i < 400; ++i)
        strLong += L"wide ";
    tip.Deactivate();
    tip.Track(CRect(rectWork.left + 10, 100, rectWork.left + 60, 120), strLong);
    // The cell begins 10 pixels inside, but a text too long for the work area pulls the tip back
    // to the left border and ends it at the right one.
    EXPECT_EQ(rectWork.left, TipRect().left);
    EXPECT_EQ(rectWork.right, TipRect().right);
}

TEST_F(InplaceTip, ALineFeedGrowsTheTipToTheWrappedTextAndMargins)
{
    tip.Track(CRect(100, 100, 300, 110), L"first line\nsecond line");
    CClientDC dc(&tip);
    CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    const int cyLine = dc.GetTextExtent(L"first line").cy;
    dc.SelectObject(pOld);
    // The cell is only 10 high and does not limit the tip: with lines of 13 pixels the height is 2
    // * 13 + 20 = 46.
    EXPECT_EQ(2 * cyLine + 20, TipRect().Height());
}

class RecordingOwner : public CWnd {
public:
    std::vector<std::pair<UINT, CPoint>> messages;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The casts to short keep the sign: a coordinate of -1 arrives as 0xFFFF and would
        // otherwise be read as 65535.
        if (message >= WM_MOUSEFIRST && message <= WM_MOUSEHWHEEL)
            messages.emplace_back(message, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(InplaceTipOwner, AClickHidesTheTipAndReachesTheOwnerAtTheSamePoint)
{
    RecordingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 50, 60, 300, 200, nullptr,
                               nullptr));
    CZaraInplaceToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner));
    tip.Track(CRect(120, 130, 200, 150), L"some text");
    ASSERT_TRUE(tip.IsWindowVisible());

    // The point is relative to the tip, whose corner is at (120, 130), so on the screen it is
    // (123, 134). The owner, a borderless popup at (50, 60), must receive it as (73, 74). A move
    // is passed on without hiding the tip; a button press does both.
    MSG msg = {tip.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 4), 0, {0, 0}};
    EXPECT_TRUE(tip.PreTranslateMessage(&msg));
    EXPECT_TRUE(tip.IsWindowVisible());
    msg.message = WM_LBUTTONDOWN;
    msg.wParam = MK_LBUTTON;
    EXPECT_TRUE(tip.PreTranslateMessage(&msg));
    EXPECT_FALSE(tip.IsWindowVisible());
    CPoint ptExpected(120 + 3, 130 + 4);
    owner.ScreenToClient(&ptExpected);
    // Fatal on a mismatch, since the lines below index both entries.
    ASSERT_EQ(2u, owner.messages.size());
    EXPECT_EQ((UINT)WM_MOUSEMOVE, owner.messages[0].first);
    EXPECT_EQ((UINT)WM_LBUTTONDOWN, owner.messages[1].first);
    EXPECT_EQ(ptExpected, owner.messages[1].second);

    // Once the owner's window is gone nothing is sent, and the tip still hides.
    owner.DestroyWindow();
    tip.Track(CRect(10, 10, 60, 30), L"other");
    msg.message = WM_LBUTTONUP;
    EXPECT_TRUE(tip.PreTranslateMessage(&msg));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(2u, owner.messages.size());
    tip.DestroyWindow();
    CWnd::DeleteTempMap();
}

// The wheel messages carry a screen point, which the owner reads as such:
// it reaches the owner unchanged.
TEST(InplaceTipOwner, TheWheelReachesTheOwnerAtTheSameScreenPoint)
{
    RecordingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 50, 60, 300, 200, nullptr,
                               nullptr));
    CZaraInplaceToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner));
    // Lies within the tracked cell. Converted like a client point of the tip, it would be shifted
    // by the tip's corner to (260, 275), which the comparison would catch.
    const CPoint ptScreen(140, 145);
    for (UINT nMessage : {(UINT)WM_MOUSEWHEEL, (UINT)WM_MOUSEHWHEEL}) {
        SCOPED_TRACE(nMessage);
        tip.Track(CRect(120, 130, 200, 150), L"some text");
        // Cleared after Track, so that the count below covers the wheel message alone.
        owner.messages.clear();
        MSG msg = {tip.GetSafeHwnd(), nMessage, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(ptScreen.x, ptScreen.y), 0,
                   {0, 0}};
        EXPECT_TRUE(tip.PreTranslateMessage(&msg));
        EXPECT_FALSE(tip.IsWindowVisible());
        ASSERT_EQ(1u, owner.messages.size());
        EXPECT_EQ(nMessage, owner.messages[0].first);
        EXPECT_EQ(ptScreen, owner.messages[0].second);
    }
    tip.DestroyWindow();
    owner.DestroyWindow();
    CWnd::DeleteTempMap();
}

TEST(InplaceTipOwner, CreateWithoutAnOwnerFails)
{
    CZaraInplaceToolTipCtrl tip;
    EXPECT_FALSE(tip.Create(nullptr));
    EXPECT_EQ(nullptr, tip.GetSafeHwnd());
    // A CWnd object with no window behind it is refused just like a null owner.
    CWnd gone;
    EXPECT_FALSE(tip.Create(&gone));
}

// Without a window Track returns before it stores the text. Hide and Deactivate have nothing to
// check afterwards: they only have to come back.
TEST(InplaceTipWithoutWindow, TrackDoesNothing)
{
    CZaraInplaceToolTipCtrl tip;
    tip.Track(CRect(0, 0, 10, 10), L"x");
    EXPECT_TRUE(tip.GetText().IsEmpty());
    tip.Hide();
    tip.Deactivate();
}

}  // namespace
