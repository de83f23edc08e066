// The anchor layout's host rectangle: a page leaves its sheet's header and
// navigation out, a scrolled host lays out from its scrolled origin.

#include <gtest/gtest.h>

#include "CZaraControlsLayout.h"
#include "CZaraPropertyPage.h"
#include "CZaraPropertySheet.h"
#include "UiDialogsTestResources.h"

namespace {

// Checks the rectangle an anchor layout works in and the places it gives anchored controls when
// the host changes size. One fixture scrolls a bare popup through a query function that reads the
// two globals here, another puts a page into a property sheet and reads the layout's rectangle,
// and a table test resizes fresh hosts at ratios of 50 and 100. In the resizing tests the order is
// fixed: make host and children, create the layout, add anchors, resize, then call AdjustLayout.
CPoint g_ptScroll(0, 0);
HWND g_hwndScrolledHost = nullptr;

BOOL TestHostScroll(CWnd* pHost, CPoint& ptScroll)
{
    // Other hosts are refused with ptScroll left as it was, so only the fixture's window counts as
    // scrolled.
    if (pHost->GetSafeHwnd() != g_hwndScrolledHost)
        return FALSE;
    ptScroll = g_ptScroll;
    return TRUE;
}

class ScrolledHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The query is shared by all layouts, so the previous one is kept for TearDown to put
        // back.
        m_pfnOld = CZaraControlsLayout::SetHostScrollQuery(&TestHostScroll);
        // A bare WS_POPUP has no frame or caption, so its window size of 200 x 150 is also its
        // client size.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP, CRect(0, 0, 200, 150), nullptr, 0));
        ASSERT_TRUE(fixed.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 30), &host, 1));
        ASSERT_TRUE(right.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(150, 40, 190, 60), &host, 2));
        // The globals outlive a test: handle and scroll are set afresh before the layout first
        // sees the host.
        g_hwndScrolledHost = host.GetSafeHwnd();
        g_ptScroll = CPoint(0, 0);
        ASSERT_TRUE(layout.Create(&host));
        ASSERT_TRUE(layout.AddAnchor(1, CZaraControlsLayout::MoveNone, CZaraControlsLayout::SizeNone));
        ASSERT_TRUE(layout.AddAnchor(2, CZaraControlsLayout::MoveHorz, CZaraControlsLayout::SizeNone));
    }
    void TearDown() override
    {
        CZaraControlsLayout::SetHostScrollQuery(m_pfnOld);
        g_hwndScrolledHost = nullptr;
        host.DestroyWindow();
        // Temporary CWnd wrappers are normally dropped in MFC's idle processing, which these tests
        // don't run.
        CWnd::DeleteTempMap();
    }
    CRect ItemRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        host.ScreenToClient(rect);
        return rect;
    }

    CZaraControlsLayout::PFNHOSTSCROLLPOS m_pfnOld = nullptr;
    CWnd host, fixed, right;
    CZaraStaticLayout layout;
};

TEST_F(ScrolledHostTest, ScrolledHostKeepsItsControlsWhereTheScrollPutThem)
{
    // Scrolled by 25 to the right and 5 down: the children moved with it.
    g_ptScroll = CPoint(25, 5);
    // Client coordinates fall by the scroll: 10 - 25 = -15 and 10 - 5 = 5; the other control goes
    // from 150, 40 to 125, 35.
    fixed.SetWindowPos(nullptr, -15, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    right.SetWindowPos(nullptr, 125, 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The origin moves to minus the scroll, while the right and bottom edges stay at the client
    // size.
    EXPECT_EQ(CRect(-25, -5, 200, 150), layout.GetHostWndRect());

    host.SetWindowPos(nullptr, 0, 0, 260, 150, SWP_NOMOVE | SWP_NOZORDER);
    // The host is a plain CWnd that does not pass its size change on, so the layout is run by
    // hand.
    layout.AdjustLayout();
    EXPECT_EQ(CRect(-15, 5, 15, 25), ItemRect(fixed));
    // The anchored one keeps its distance to the right edge.
    EXPECT_EQ(260 - 10, ItemRect(right).right);
    // The top stays at 40 - 5 = 35, since the anchor moves only horizontally.
    EXPECT_EQ(35, ItemRect(right).top);
}

TEST_F(ScrolledHostTest, UnscrolledHostIsItsClientArea)
{
    // The query still answers for this host, with a scroll of 0.
    EXPECT_EQ(CRect(0, 0, 200, 150), layout.GetHostWndRect());
    host.SetWindowPos(nullptr, 0, 0, 230, 150, SWP_NOMOVE | SWP_NOZORDER);
    layout.AdjustLayout();
    EXPECT_EQ(CRect(10, 10, 40, 30), ItemRect(fixed));
    // The host grows by 30, so both edges move by 30: 150 to 180 and 190 to 220.
    EXPECT_EQ(CRect(180, 40, 220, 60), ItemRect(right));
}

class PageLayoutTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (sheet.GetSafeHwnd() != nullptr)
            sheet.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // The layout rectangle of the page in a sheet of the look and header.
    CRect HostRectIn(int nLook, int nHeader, BOOL bHeaderInCaption)
    {
        // Look and header are set before Create, so the page window is built inside the finished
        // arrangement.
        sheet.SetLook(nLook, 90);
        sheet.SetHeaderHeight(nHeader);
        sheet.SetHeaderInCaption(bHeaderInCaption);
        sheet.AddPage(&page);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
        CZaraStaticLayout layout;
        EXPECT_TRUE(layout.Create(&page));
        // Also fills rectPage, which the tests read after this call for their expected sizes.
        page.GetClientRect(rectPage);
        return layout.GetHostWndRect();
    }

    CZaraPropertySheet sheet{L"Sheet"};
    CZaraPropertyPage page{IDD_TEST_PAGE1};
    CRect rectPage;
};

TEST_F(PageLayoutTest, HeaderOfATabbedSheetTakesTheTopOnly)
{
    const CRect rect = HostRectIn(CZaraPropertySheet::PropSheetLook_Tabs, 30, FALSE);
    // The origin stays at 0, 0; the header shows only as 30 less in height.
    EXPECT_EQ(CRect(0, 0, rectPage.Width(), rectPage.Height() - 30), rect);
}

TEST_F(PageLayoutTest, ListNavigationAndHeaderTakeLeftTopAndBottom)
{
    const CRect rect = HostRectIn(CZaraPropertySheet::PropSheetLook_List, 20, FALSE);
    // With a width of 0 the next check would pass even if the navigation were ignored.
    EXPECT_GT(sheet.GetNavigationWidth(), 0);
    // The 20 of the header comes off twice, at top and bottom, hence 40.
    EXPECT_EQ(CRect(0, 0, rectPage.Width() - sheet.GetNavigationWidth(), rectPage.Height() - 40), rect);
}

TEST_F(PageLayoutTest, WithoutHeaderOrNavigationThePageIsWhole)
{
    const CRect rect = HostRectIn(CZaraPropertySheet::PropSheetLook_Tabs, 0, FALSE);
    EXPECT_EQ(CRect(0, 0, rectPage.Width(), rectPage.Height()), rect);
}

}  // namespace

namespace controls_layout_test {

TEST(ControlsLayout, APartOfAChangeTruncatesAndAWholeOneIsExact)
{
    // A control anchored at a ratio in one way; the host changes from one
    // client size to another.
    struct Case {
        const char* pszName;
        int nMoveType, nSizeType, nRatio;
        CSize sizeFrom, sizeTo;
        CRect rectFrom, rectExpected;
    };
    const int Move = CZaraControlsLayout::MoveHorz, MoveDown = CZaraControlsLayout::MoveVert,
              Widen = CZaraControlsLayout::SizeHorz, Heighten = CZaraControlsLayout::SizeVert, None = 0;
    const CRect rect(100, 40, 140, 60);
    // The fraction is cut from the resulting edge, not from the change: 100 - 2.5 = 97.5 gives 97,
    // whereas cutting the change to -2 would give 98. Likewise 140 + 1.5 = 141.5 gives 141.
    const Case cases[] = {
        {"moves right by half of 1", Move, None, 50, {150, 100}, {151, 100}, rect, {100, 40, 140, 60}},
        {"moves left by half of 5", Move, None, 50, {150, 100}, {145, 100}, rect, {97, 40, 137, 60}},
        {"widens by half of 3", None, Widen, 50, {150, 100}, {153, 100}, rect, {100, 40, 141, 60}},
        {"moves down by half of 3", MoveDown, None, 50, {150, 100}, {150, 103}, rect, {100, 41, 140, 61}},
        {"grows taller by half of 3", None, Heighten, 50, {150, 100}, {150, 103}, rect, {100, 40, 140, 61}},
        // 2.3 x 100 is 229.99999999999997 in binary.
        {"follows the whole change of 30", Move, None, 100, {200, 100}, {230, 100}, rect, {130, 40, 170, 60}},
        // Left of the host, -40 comes back as -39.999999999999993.
        {"left of the host, stays on a change of nothing", Move, None, 50, {109, 100}, {109, 100},
         {-40, 40, 0, 60}, {-40, 40, 0, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CWnd host, control;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP, CRect(CPoint(0, 0), c.sizeFrom),
                                  nullptr, 0));
        ASSERT_TRUE(control.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, c.rectFrom, &host, 1));
        CZaraStaticLayout layout;
        ASSERT_TRUE(layout.Create(&host));
        // Both axes get the same ratio; the move and size types decide which edges it affects.
        const CPoint ptRatio(c.nRatio, c.nRatio);
        ASSERT_TRUE(layout.AddAnchor(1, c.nMoveType, c.nSizeType, ptRatio, ptRatio));
        host.SetWindowPos(nullptr, 0, 0, c.sizeTo.cx, c.sizeTo.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        layout.AdjustLayout();
        CRect rectNow;
        control.GetWindowRect(rectNow);
        host.ScreenToClient(rectNow);
        EXPECT_EQ(c.rectExpected.TopLeft(), rectNow.TopLeft());
        EXPECT_EQ(c.rectExpected.BottomRight(), rectNow.BottomRight());
        host.DestroyWindow();
    }
    CWnd::DeleteTempMap();
}

}  // namespace controls_layout_test
