// The anchor layout's host rectangle: a page leaves its sheet's header and
// navigation out, a scrolled host lays out from its scrolled origin.

#include <gtest/gtest.h>

#include "CZaraControlsLayout.h"
#include "CZaraPropertyPage.h"
#include "CZaraPropertySheet.h"
#include "UiDialogsTestResources.h"

namespace {

CPoint g_ptScroll(0, 0);
HWND g_hwndScrolledHost = nullptr;

BOOL TestHostScroll(CWnd* pHost, CPoint& ptScroll)
{
    if (pHost->GetSafeHwnd() != g_hwndScrolledHost)
        return FALSE;
    ptScroll = g_ptScroll;
    return TRUE;
}

class ScrolledHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfnOld = CZaraControlsLayout::SetHostScrollQuery(&TestHostScroll);
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP, CRect(0, 0, 200, 150), nullptr, 0));
        ASSERT_TRUE(fixed.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 30), &host, 1));
        ASSERT_TRUE(right.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(150, 40, 190, 60), &host, 2));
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
    fixed.SetWindowPos(nullptr, -15, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    right.SetWindowPos(nullptr, 125, 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(CRect(-25, -5, 200, 150), layout.GetHostWndRect());

    host.SetWindowPos(nullptr, 0, 0, 260, 150, SWP_NOMOVE | SWP_NOZORDER);
    layout.AdjustLayout();
    EXPECT_EQ(CRect(-15, 5, 15, 25), ItemRect(fixed));
    // The anchored one keeps its distance to the right edge.
    EXPECT_EQ(260 - 10, ItemRect(right).right);
    EXPECT_EQ(35, ItemRect(right).top);
}

TEST_F(ScrolledHostTest, UnscrolledHostIsItsClientArea)
{
    EXPECT_EQ(CRect(0, 0, 200, 150), layout.GetHostWndRect());
    host.SetWindowPos(nullptr, 0, 0, 230, 150, SWP_NOMOVE | SWP_NOZORDER);
    layout.AdjustLayout();
    EXPECT_EQ(CRect(10, 10, 40, 30), ItemRect(fixed));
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
        sheet.SetLook(nLook, 90);
        sheet.SetHeaderHeight(nHeader);
        sheet.SetHeaderInCaption(bHeaderInCaption);
        sheet.AddPage(&page);
        EXPECT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
        CZaraStaticLayout layout;
        EXPECT_TRUE(layout.Create(&page));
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
    EXPECT_EQ(CRect(0, 0, rectPage.Width(), rectPage.Height() - 30), rect);
}

TEST_F(PageLayoutTest, ListNavigationAndHeaderTakeLeftTopAndBottom)
{
    const CRect rect = HostRectIn(CZaraPropertySheet::PropSheetLook_List, 20, FALSE);
    EXPECT_GT(sheet.GetNavigationWidth(), 0);
    EXPECT_EQ(CRect(0, 0, rectPage.Width() - sheet.GetNavigationWidth(), rectPage.Height() - 40), rect);
}

TEST_F(PageLayoutTest, WithoutHeaderOrNavigationThePageIsWhole)
{
    const CRect rect = HostRectIn(CZaraPropertySheet::PropSheetLook_Tabs, 0, FALSE);
    EXPECT_EQ(CRect(0, 0, rectPage.Width(), rectPage.Height()), rect);
}

}  // namespace
