// A property sheet with two pages: it shows its pages, switches between
// them with the page notifications, and runs as a child window.
#include "FrameTestApp.h"
#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

class CCountingPage : public CPropertyPage {
public:
    explicit CCountingPage(UINT nID) : CPropertyPage(nID) {}
    // The counters go up before the base class is called, so they count the notifications whatever
    // the base class answers.
    int m_nInit = 0, m_nSetActive = 0, m_nKillActive = 0;
    BOOL m_bRefuseLeave = FALSE;
    BOOL OnInitDialog() override
    {
        m_nInit++;
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        m_nSetActive++;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        m_nKillActive++;
        // A refusal skips the base class but has already been counted.
        return !m_bRefuseLeave && CPropertyPage::OnKillActive();
    }
};

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sheet.AddPage(&m_page1);
        m_sheet.AddPage(&m_page2);
    }
    void TearDown() override
    {
        // The handle is null if a test never created the sheet or has destroyed it itself.
        if (m_sheet.m_hWnd)
            m_sheet.DestroyWindow();
        PumpMessages();
    }
    // Asks the sheet window for its tab control and counts the tabs, giving -1 without a control.
    // This checks the real window against the sheet's own page count.
    int TabCount() const
    {
        HWND hTab = (HWND)::SendMessageW(m_sheet.m_hWnd, PSM_GETTABCONTROL, 0, 0);
        return hTab ? (int)::SendMessageW(hTab, TCM_GETITEMCOUNT, 0, 0) : -1;
    }

    // The sheet is handed the addresses of the pages below, so its window has to be gone before
    // they are; TearDown sees to that.
    CPropertySheet m_sheet{L"Settings"};
    CCountingPage m_page1{IDD_TESTPAGE1};
    CCountingPage m_page2{IDD_TESTPAGE2};
};

TEST_F(PropertySheetTest, ShowsItsPagesAndStartsOnTheFirst)
{
    ASSERT_TRUE(m_sheet.Create());
    PumpMessages();
    EXPECT_EQ(m_sheet.GetPageCount(), 2);
    EXPECT_EQ(TabCount(), 2);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_sheet.GetActivePage(), &m_page1);
    ASSERT_NE(m_page1.m_hWnd, nullptr);
    EXPECT_TRUE(m_page1.IsWindowVisible());
    // One init and one activation show that the first page isn't set up twice on creation.
    EXPECT_EQ(m_page1.m_nInit, 1);
    EXPECT_EQ(m_page1.m_nSetActive, 1);
    EXPECT_NE(m_page1.GetDlgItem(IDC_TESTEDIT), nullptr);
    EXPECT_EQ(m_page1.GetParentSheet(), &m_sheet);
    // Pages are made when first shown.
    EXPECT_EQ(m_page2.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, SwitchingPagesAsksTheOldPageAndActivatesTheNew)
{
    ASSERT_TRUE(m_sheet.Create());
    // The index counts from 0, so this is the second page.
    ASSERT_TRUE(m_sheet.SetActivePage(1));
    PumpMessages();
    EXPECT_EQ(m_page1.m_nKillActive, 1);
    EXPECT_EQ(m_page2.m_nSetActive, 1);
    ASSERT_NE(m_page2.m_hWnd, nullptr);
    EXPECT_TRUE(m_page2.IsWindowVisible());
    EXPECT_FALSE(m_page1.IsWindowVisible());
    EXPECT_EQ(m_sheet.GetActivePage(), &m_page2);

    // A page that refuses to be left stays.
    m_page2.m_bRefuseLeave = TRUE;
    // The result that counts is the page still active afterwards: page 2 refuses, so page 1 must
    // not come back.
    m_sheet.SetActivePage(&m_page1);
    PumpMessages();
    EXPECT_EQ(m_sheet.GetActivePage(), &m_page2);
}

TEST_F(PropertySheetTest, StartPageAndChildStyleAreTaken)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 500, 400), nullptr, 0));
    // Set before the window exists, the index decides the page to start on. The first page is then
    // never shown and gets no window.
    m_sheet.SetActivePage(1);
    ASSERT_TRUE(m_sheet.Create(&host, WS_CHILD | WS_VISIBLE, 0));
    EXPECT_TRUE(m_sheet.GetStyle() & WS_CHILD);
    EXPECT_EQ(::GetParent(m_sheet.m_hWnd), host.m_hWnd);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    EXPECT_EQ(m_page1.m_hWnd, nullptr);
    // The child goes before its parent, and TearDown then finds no sheet window left to destroy.
    m_sheet.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(PropertySheetTest, PagesAddedAndRemovedWhileShown)
{
    ASSERT_TRUE(m_sheet.Create());
    // This page is local and dies before the fixture's sheet, so it must be removed again before
    // the test ends. It can share page 2's dialog template because each page makes its own window.
    CCountingPage page3(IDD_TESTPAGE2);
    m_sheet.AddPage(&page3);
    EXPECT_EQ(m_sheet.GetPageCount(), 3);
    EXPECT_EQ(TabCount(), 3);
    m_sheet.RemovePage(&page3);
    EXPECT_EQ(m_sheet.GetPageCount(), 2);
    EXPECT_EQ(TabCount(), 2);
    // -1 stands for a page the sheet doesn't hold.
    EXPECT_EQ(m_sheet.GetPageIndex(&page3), -1);
}

}  // namespace
