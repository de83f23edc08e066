// MDI tabs and MDI tab groups: the client area's tab window beside the
// children, its tabs following the children (labels, icons, visibility,
// activation, order), the groups that split the client area, moving
// children between them by dragging tabs, and the group borders.

#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraTabWnd.h"
#include "CZaraVisualManager.h"
#include "ZaraTabMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

CRect ScreenRect(HWND hwnd)
{
    CRect rect;
    ::GetWindowRect(hwnd, rect);
    return rect;
}

CRect ScreenClientRect(HWND hwnd)
{
    CRect rect;
    ::GetClientRect(hwnd, rect);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

CRect ScreenContent(CZaraTabWnd* pTabWnd)
{
    CRect rect = pTabWnd->GetWndArea();
    pTabWnd->ClientToScreen(rect);
    return rect;
}

CString TabLabel(CZaraTabWnd* pTabWnd, int iTab)
{
    CString strLabel;
    pTabWnd->GetTabLabel(iTab, strLabel);
    return strLabel;
}

// A child whose tab answers can be set.
class CTabChild : public CZaraMDIChildWnd {
public:
    CString GetTitleForTab() override { return m_strTitle.IsEmpty() ? CZaraMDIChildWnd::GetTitleForTab() : m_strTitle; }
    COLORREF GetColorForTab() override { return m_clrTab; }
    BOOL WantsTab() override { return m_bWantsTab; }

    CString m_strTitle;
    COLORREF m_clrTab = static_cast<COLORREF>(-1);
    BOOL m_bWantsTab = TRUE;
};

class CTabsTestFrame : public CZaraMDIFrameWnd {
public:
    BOOL Make()
    {
        return Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 450));
    }

    CTabChild* AddChild(LPCTSTR lpszTitle, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)
    {
        auto* pChild = new CTabChild;
        if (!pChild->Create(nullptr, lpszTitle, dwStyle, CRect(10, 10, 210, 160), this))
            return nullptr;
        return pChild;
    }

    CZaraTabWnd* CreateGroupTabObject() override
    {
        ++m_nGroupObjects;
        return CZaraMDIFrameWnd::CreateGroupTabObject();
    }
    BOOL OfferGroupMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop) override
    {
        m_offers.push_back(dwAllowedItems);
        m_bOfferDrop = bTabDrop;
        return m_bShowGroupMenu || CZaraMDIFrameWnd::OfferGroupMenu(point, dwAllowedItems, bTabDrop);
    }

    int m_nGroupObjects = 0;
    std::vector<DWORD> m_offers;
    BOOL m_bOfferDrop = FALSE;
    BOOL m_bShowGroupMenu = FALSE;

protected:
    void PostNcDestroy() override {}
};

class MdiTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make());
        m_frame.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        Pump();
    }
    CZaraMainClientAreaWnd& Client() { return m_frame.m_clientArea; }
    CZaraTabWnd& Tabs() { return m_frame.m_clientArea.GetTabWnd(); }
    CWnd* ActiveChild() { return m_frame.MDIGetActive(); }
    void EnableTabs(const CZaraMDITabSettings& settings = CZaraMDITabSettings())
    {
        Client().EnableTabbedMode(TRUE, settings);
    }

    CTabsTestFrame m_frame;
};

// ---------------------------------------------------------------------------
// Tabbed mode

TEST_F(MdiTabsTest, TheTabWindowIsMadeWithTheClientAndWaitsHidden)
{
    ASSERT_NE(nullptr, Tabs().GetSafeHwnd());
    EXPECT_EQ(&m_frame, Tabs().GetParent());
    EXPECT_FALSE(Tabs().IsWindowVisible());
    EXPECT_FALSE(Client().IsTabbedMode());
    // The embedded tab window is not one of the frame's group objects.
    EXPECT_EQ(0, m_frame.m_nGroupObjects);
}

TEST_F(MdiTabsTest, EachVisibleChildGetsATabAndTheChildrenFillTheTabWindowsContent)
{
    EnableTabs();
    EXPECT_TRUE(Client().IsTabbedMode());
    EXPECT_TRUE(Tabs().IsWindowVisible());
    EXPECT_EQ(0, Tabs().GetTabsNum());
    // No tab yet: no tab row.
    EXPECT_EQ(0, Tabs().GetTabsHeight());
    EXPECT_EQ(0u, Client().GetExStyle() & WS_EX_CLIENTEDGE);

    CTabChild* pFirst = m_frame.AddChild(L"First");
    ASSERT_NE(nullptr, pFirst);
    Client().SendMessage(CZaraMainClientAreaWnd::kRefreshTabsMessage);
    ASSERT_EQ(1, Tabs().GetTabsNum());
    EXPECT_GT(Tabs().GetTabsHeight(), 0);
    CTabChild* pSecond = m_frame.AddChild(L"Second");
    ASSERT_NE(nullptr, pSecond);
    Client().RefreshTabs(FALSE);

    ASSERT_EQ(2, Tabs().GetTabsNum());
    EXPECT_EQ(pFirst, Tabs().GetTabWnd(0));
    EXPECT_EQ(CString(L"First"), TabLabel(&Tabs(), 0));
    EXPECT_EQ(pSecond, Tabs().GetTabWnd(1));
    EXPECT_EQ(CString(L"Second"), TabLabel(&Tabs(), 1));
    EXPECT_EQ(1, Tabs().GetActiveTab());
    EXPECT_EQ(pSecond, ActiveChild());

    // The tab window takes the room the bars leave; the client its content.
    EXPECT_EQ(ScreenContent(&Tabs()), ScreenRect(Client().GetSafeHwnd()));
    EXPECT_TRUE(Tabs().IsMDITabGroup() == FALSE);
}

TEST_F(MdiTabsTest, TheTabsFollowTitlesColoursVisibilityAndClosing)
{
    EnableTabs();
    CTabChild* pFirst = m_frame.AddChild(L"First");
    CTabChild* pSecond = m_frame.AddChild(L"Second");
    ASSERT_NE(nullptr, pSecond);
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(2, Tabs().GetTabsNum());

    // A new title reaches the tab at once.
    pFirst->SetWindowText(L"Renamed");
    EXPECT_EQ(CString(L"Renamed"), TabLabel(&Tabs(), Tabs().GetTabFromHwnd(pFirst->GetSafeHwnd())));

    pFirst->m_clrTab = RGB(10, 20, 30);
    Client().RefreshTabs(FALSE);
    EXPECT_EQ(RGB(10, 20, 30), Tabs().GetTabBkColor(Tabs().GetTabFromHwnd(pFirst->GetSafeHwnd())));

    // A hidden child loses its tab; shown again it comes back last and active.
    pFirst->ShowWindow(SW_HIDE);
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(1, Tabs().GetTabsNum());
    EXPECT_EQ(pSecond, Tabs().GetTabWnd(0));
    pFirst->ShowWindow(SW_SHOW);
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(2, Tabs().GetTabsNum());
    EXPECT_EQ(pFirst, Tabs().GetTabWnd(1));
    EXPECT_EQ(1, Tabs().GetActiveTab());

    // A child that wants no tab gets none.
    CTabChild* pNoTab = new CTabChild;
    pNoTab->m_bWantsTab = FALSE;
    ASSERT_TRUE(pNoTab->Create(nullptr, L"NoTab", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(0, 0, 100, 100), &m_frame));
    Client().RefreshTabs(FALSE);
    EXPECT_EQ(-1, Tabs().GetTabFromHwnd(pNoTab->GetSafeHwnd()));
    pNoTab->DestroyWindow();

    // A closed child takes its tab with it.
    pSecond->DestroyWindow();
    ASSERT_EQ(1, Tabs().GetTabsNum());
    EXPECT_EQ(pFirst, Tabs().GetTabWnd(0));
    pFirst->DestroyWindow();
    EXPECT_EQ(0, Tabs().GetTabsNum());
    EXPECT_EQ(0, Tabs().GetTabsHeight());
}

TEST_F(MdiTabsTest, ActivationAndNextWindowFollowTheTabs)
{
    EnableTabs();
    std::vector<CTabChild*> children;
    for (LPCTSTR psz : {L"A", L"B", L"C"}) {
        children.push_back(m_frame.AddChild(psz));
        ASSERT_NE(nullptr, children.back());
        Client().RefreshTabs(FALSE);
    }
    ASSERT_EQ(3, Tabs().GetTabsNum());

    // Activating a child makes its tab the active one.
    m_frame.MDIActivate(children[0]);
    EXPECT_EQ(0, Tabs().GetActiveTab());

    // Next and previous window go by tab order and wrap around.
    struct Step {
        BOOL bPrevious;
        int nExpected;
    };
    const Step steps[] = {{FALSE, 1}, {FALSE, 2}, {FALSE, 0}, {TRUE, 2}, {TRUE, 1}};
    for (const Step& step : steps) {
        Client().SendMessage(WM_MDINEXT, reinterpret_cast<WPARAM>(ActiveChild()->GetSafeHwnd()), step.bPrevious);
        EXPECT_EQ(children[step.nExpected], ActiveChild()) << step.nExpected;
        EXPECT_EQ(step.nExpected, Tabs().GetActiveTab());
    }
    // Reordering the tabs changes the order of next window.
    Tabs().MoveTab(0, 2);
    m_frame.MDIActivate(Tabs().GetTabWnd(0));
    Client().SendMessage(WM_MDINEXT, 0, 0);
    EXPECT_EQ(Tabs().GetTabWnd(1), ActiveChild());
}

TEST_F(MdiTabsTest, TabIconsShareOneImageListAndGoWhenSwitchedOff)
{
    CZaraMDITabSettings settings;
    settings.bTabIcons = TRUE;
    EnableTabs(settings);
    CTabChild* pFirst = m_frame.AddChild(L"First");
    CTabChild* pSecond = m_frame.AddChild(L"Second");
    ASSERT_NE(nullptr, pSecond);
    const HICON hWarning = ::LoadIconW(nullptr, IDI_WARNING);
    pFirst->SetIcon(hWarning, FALSE);
    pSecond->SetIcon(hWarning, FALSE);
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(2, Tabs().GetTabsNum());
    ASSERT_NE(nullptr, Tabs().GetImageList());
    // The same icon is one image.
    const int nImages = Tabs().GetImageList()->GetImageCount();
    EXPECT_NE(static_cast<UINT>(-1), Tabs().GetTabIcon(0));
    EXPECT_EQ(Tabs().GetTabIcon(0), Tabs().GetTabIcon(1));
    // Another icon on one child is one more image.
    pSecond->SetIcon(::LoadIconW(nullptr, IDI_INFORMATION), FALSE);
    EXPECT_EQ(nImages + 1, Tabs().GetImageList()->GetImageCount());
    EXPECT_EQ(static_cast<UINT>(nImages), Tabs().GetTabIcon(Tabs().GetTabFromHwnd(pSecond->GetSafeHwnd())));

    settings.bTabIcons = FALSE;
    EnableTabs(settings);
    EXPECT_EQ(nullptr, Tabs().GetImageList());
    EXPECT_EQ(static_cast<UINT>(-1), Tabs().GetTabIcon(0));
}

TEST_F(MdiTabsTest, TheSettingsReachTheTabWindow)
{
    CZaraMDITabSettings defaults;
    EXPECT_EQ(1, defaults.nLocation);
    EXPECT_EQ(3, defaults.nStyle);
    EXPECT_EQ(CZaraVisualManager::GetInstance()->GetMDITabBorderSize(), defaults.nBorderSize);

    CZaraMDITabSettings settings;
    settings.nLocation = 0;
    settings.nStyle = CZaraTabWnd::STYLE_3D_VS2005;
    settings.bTabCloseButtons = TRUE;
    settings.bAreaCloseButton = FALSE;
    settings.bTabSwap = FALSE;
    settings.nBorderSize = -1;
    settings.bMiddleClickClose = FALSE;
    settings.bSizedAreaButtons = TRUE;
    EnableTabs(settings);
    EXPECT_EQ(CZaraTabWnd::LOCATION_BOTTOM, Tabs().GetLocation());
    EXPECT_TRUE(Tabs().IsVS2005Style());
    EXPECT_EQ(1, Tabs().GetCloseButtonMode());
    EXPECT_FALSE(Tabs().m_bCloseButton);
    EXPECT_FALSE(Tabs().m_bEnableTabSwap);
    EXPECT_EQ(2, Tabs().m_nTabBorderSize);
    EXPECT_FALSE(Tabs().m_bCloseOnMiddleClick);
    EXPECT_TRUE(Tabs().m_bTabHeightButtons);
    // The client area places the children: the tab window does not.
    EXPECT_FALSE(Tabs().m_bAutoSizeWindow);
    EXPECT_FALSE(Tabs().m_bHideInactiveWnd);
    EXPECT_TRUE(Tabs().m_bIsMDITab);

    // An explicit close mode wins over the close-buttons flag.
    settings.nTabCloseMode = 2;
    EnableTabs(settings);
    EXPECT_EQ(2, Tabs().GetCloseButtonMode());
}

TEST_F(MdiTabsTest, SwitchingTabsOffGivesTheClientItsRoomAndEdgeBack)
{
    CTabChild* pChild = m_frame.AddChild(L"Only");
    ASSERT_NE(nullptr, pChild);
    const CRect rectPlain = ScreenRect(Client().GetSafeHwnd());
    EnableTabs();
    ASSERT_EQ(1, Tabs().GetTabsNum());
    EXPECT_NE(rectPlain, ScreenRect(Client().GetSafeHwnd()));

    Client().EnableTabbedMode(FALSE, CZaraMDITabSettings());
    EXPECT_FALSE(Client().IsTabbedMode());
    EXPECT_FALSE(Tabs().IsWindowVisible());
    EXPECT_EQ(rectPlain, ScreenRect(Client().GetSafeHwnd()));
    EXPECT_NE(0u, Client().GetExStyle() & WS_EX_CLIENTEDGE);
    // Without tabs WM_MDINEXT is the system's again.
    CTabChild* pOther = m_frame.AddChild(L"Other");
    ASSERT_EQ(pOther, ActiveChild());
    Client().SendMessage(WM_MDINEXT, 0, 0);
    EXPECT_EQ(pChild, ActiveChild());
}

TEST_F(MdiTabsTest, ABorderlessTabbedChildFillsTheClientArea)
{
    EnableTabs();
    CTabChild* pChild = m_frame.AddChild(L"Tabbed", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
    ASSERT_NE(nullptr, pChild);
    Client().RefreshTabs(FALSE);
    m_frame.SetWindowPos(nullptr, 0, 0, 700, 520, SWP_NOMOVE | SWP_NOZORDER);
    m_frame.RecalcLayout();
    EXPECT_EQ(ScreenClientRect(Client().GetSafeHwnd()), ScreenClientRect(pChild->GetSafeHwnd()));
}

TEST_F(MdiTabsTest, TheFocusInsideTheClientMarksTheTabsActive)
{
    EnableTabs();
    CTabChild* pChild = m_frame.AddChild(L"Focus");
    ASSERT_NE(nullptr, pChild);
    Client().RefreshTabs(FALSE);
    pChild->SetFocus();
    Client().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(Client().IsClientFocused());
    EXPECT_TRUE(Tabs().IsActiveInGroup());
    CWnd outside;
    ASSERT_TRUE(outside.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_frame, 0x4321));
    outside.SetFocus();
    Client().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(Client().IsClientFocused());
    EXPECT_FALSE(Tabs().IsActiveInGroup());
}

}  // namespace
