// The tabbed toolbar: bars put into its tab window as tabs, the strip
// shown with one tab, the tab order kept, a removed tab's bar left alive,
// activation and visibility as asked, and the size of the largest bar.

#include "CZaraTabWnd.h"
#include "CZaraTabbedToolbar.h"
#include "ToolbarTestSupport.h"

namespace tabbed_toolbar_test_unit {

namespace {

class TabbedToolbarTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(m_tabbed.Create(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE820, 0));
        ASSERT_NE(nullptr, m_tabbed.GetTabWnd());
        const char* kLayouts[] = {"b b", "b b b b b b", "b"};
        const wchar_t* kNames[] = {L"Short", L"Long", L"Hidden"};
        for (int i = 0; i < 3; i++) {
            ASSERT_TRUE(m_bars[i].CreateIn(&m_frame));
            m_bars[i].Fill(kLayouts[i]);
            m_bars[i].SetWindowText(kNames[i]);
        }
    }
    void TearDown() override
    {
        m_tabbed.DestroyWindow();
        for (CTestToolBar& bar : m_bars)
            bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    CString Label(int iTab) const
    {
        CString str;
        m_tabbed.GetTabWnd()->GetTabLabel(iTab, str);
        return str;
    }

    TestFrame m_frame;
    CZaraTabbedToolbar m_tabbed;
    CTestToolBar m_bars[3];
};

}  // namespace

TEST_F(TabbedToolbarTest, BarsBecomeTabsInOrderAndTheBarTakesTheLargestSize)
{
    CZaraTabWnd* pTabs = m_tabbed.GetTabWnd();
    EXPECT_NE(nullptr, CZaraToolBar::GetAllToolbars().Find(&m_tabbed));

    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[0]));
    EXPECT_EQ(pTabs, m_bars[0].GetParent());
    EXPECT_FALSE(m_bars[0].GetBarStyle() & CBRS_GRIPPER);
    // One tab: the strip still shows.
    EXPECT_FALSE(pTabs->IsHideSingleTab());
    EXPECT_GT(pTabs->GetTabsHeight(), 0);

    // Not activated: the first stays active; hidden: counted but not shown.
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[1], TRUE, FALSE));
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[2], FALSE, FALSE));
    EXPECT_EQ(3, pTabs->GetTabsNum());
    EXPECT_EQ(0, pTabs->GetActiveTab());
    EXPECT_TRUE(pTabs->IsTabVisible(1));
    EXPECT_FALSE(pTabs->IsTabVisible(2));
    EXPECT_EQ(CString(L"Short"), Label(0));
    EXPECT_EQ(CString(L"Long"), Label(1));

    // The size follows the largest bar, though the short one is active.
    const CSize sizeLong = m_bars[1].CalcFixedLayout(FALSE, TRUE);
    const CSize sizeShort = m_bars[0].CalcFixedLayout(FALSE, TRUE);
    ASSERT_GT(sizeLong.cx, sizeShort.cx);
    CRect rectTabs;
    pTabs->GetWindowRect(rectTabs);
    EXPECT_EQ(sizeLong.cx + 2 * pTabs->GetTabBorderSize(), rectTabs.Width());
    EXPECT_GE(m_tabbed.CalcFixedLayout(FALSE, TRUE).cx, rectTabs.Width());

    // A removed tab leaves its bar's window alive.
    const HWND hwndShort = m_bars[0].GetSafeHwnd();
    ASSERT_TRUE(pTabs->RemoveTab(0));
    EXPECT_TRUE(::IsWindow(hwndShort));
    EXPECT_EQ(CString(L"Long"), Label(0));
}

// Dragging the active tab over another leaves the tabs in the order they
// were added; a tab window that allows swapping would swap them.
TEST_F(TabbedToolbarTest, DraggingATabOverAnotherKeepsTheOrder)
{
    m_tabbed.SetWindowPos(nullptr, 0, 0, 400, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[0]));
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[1], TRUE, FALSE));
    CZaraTabWnd* pTabs = m_tabbed.GetTabWnd();
    pTabs->SetWindowPos(nullptr, 0, 0, 400, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    pTabs->RecalcLayout();
    for (BOOL bSwapAllowed : {FALSE, TRUE}) {
        if (bSwapAllowed)
            pTabs->EnableTabSwap(TRUE);
        pTabs->SetActiveTab(0);
        CRect rectFirst, rectSecond;
        ASSERT_TRUE(pTabs->GetTabRect(0, rectFirst));
        ASSERT_TRUE(pTabs->GetTabRect(1, rectSecond));
        const CPoint ptFrom = rectFirst.CenterPoint(), ptTo = rectSecond.CenterPoint();
        pTabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
        pTabs->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
        pTabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
        pTabs->SendMessage(WM_CANCELMODE);
        EXPECT_EQ(CString(bSwapAllowed ? L"Long" : L"Short"), Label(0)) << bSwapAllowed;
        EXPECT_EQ(CString(bSwapAllowed ? L"Short" : L"Long"), Label(1)) << bSwapAllowed;
    }
}

}  // namespace tabbed_toolbar_test_unit
