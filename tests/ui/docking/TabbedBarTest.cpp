// Tabbed docking bars: a floating pane dropped on a docked pane's caption
// makes a tabbed bar in the pane's place; the bar's caption follows its
// active tab; tabbed bars merge; closing hides the active tab only; panes
// leave by detaching (the last one taking the bar's place) or by being
// destroyed; the tab ids the docking state keeps.

#include "DockBarFrameSupport.h"
#include "ScopedRestore.h"
#include "DockBarTestSupport.h"
#include "DockingTestSupport.h"
#include "MainWindowFixture.h"
#include "SizedPane.h"

#include "CZaraAutoHideDockBar.h"
#include "CZaraAutoHideToolBar.h"
#include "CZaraBarContainer.h"
#include "CZaraBarContainerManager.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraSlider.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraWorkspace.h"
#include "RegistryScratchKey.h"
#include "ZaraDockingCursor.h"
#include "ZaraDockingResource.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using CTabPane = CAnySidePane;

class TabbedBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestCursor::Install();
        TestCursor::Pos() = CPoint(5000, 5000);
        CZaraMiniFrameWnd::ResetGlobals();
        ASSERT_TRUE(MakeDockingFrame(m_frame, m_dockBars));
        ASSERT_TRUE(m_a.Make(&m_frame, 601, L"Alpha"));
        ASSERT_TRUE(m_a.DockToFrameWindow(CBRS_ALIGN_LEFT));
        m_frame.RecalcLayout();
        ASSERT_TRUE(m_b.Make(&m_frame, 602, L"Beta"));
        ASSERT_TRUE(m_c.Make(&m_frame, 603, L"Gamma"));
    }
    void TearDown() override
    {
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        const std::vector<HWND> frames = CZaraMiniFrameWnd::s_lstFrames;
        for (HWND hWnd : frames)
            if (::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
        Pump();
        CZaraMiniFrameWnd::ResetGlobals();
        TestCursor::Remove();
    }
    static void Pump() { PumpMessages(); }
    static CRect ScreenRect(CWnd* pWnd) { return ScreenRectOf(pWnd); }
    // Pane b floats, then is dropped on a's caption; the tabbed bar made.
    CZaraTabbedControlBar* DropBOnCaptionOfA()
    {
        EXPECT_TRUE(m_b.FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE));
        CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_b.GetParentMiniFrame());
        EXPECT_NE(nullptr, pMiniFrame);
        if (pMiniFrame == nullptr)
            return nullptr;
        const CRect rectA = ScreenRect(&m_a);
        TestCursor::Pos() = CPoint(rectA.left + 30, rectA.top + m_a.GetCaptionHeight() / 2);
        BOOL bDocked = FALSE;
        pMiniFrame->DockFrame(bDocked);
        Pump();
        EXPECT_TRUE(bDocked);
        return DYNAMIC_DOWNCAST(CZaraTabbedControlBar, m_a.GetParentTabbedBar());
    }
    static CString TextOf(CWnd* pWnd)
    {
        CString str;
        pWnd->GetWindowText(str);
        return str;
    }

    CTestMainFrame m_frame;
    std::vector<CZaraDockBar*> m_dockBars;
    CTabPane m_a;
    CTabPane m_b;
    CTabPane m_c;
};

// A pane with no tab in the bar is refused and nothing changes: the tabs
// keep their visibility and the active tab, the bar and its tab strip
// stay hidden.
TEST_F(TabbedBarTest, ShowTabOfAPaneWithoutATabChangesNothing)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_TRUE(pTabbed->ShowTab(&m_a, FALSE, FALSE, FALSE));
    pTabbed->ShowWindow(SW_HIDE);
    pTabWnd->ShowWindow(SW_HIDE);
    const auto state = [&] {
        std::vector<int> values;
        for (int i = 0; i < pTabWnd->GetTabsNum(); ++i)
            values.push_back(pTabWnd->IsTabVisible(i));
        values.push_back(pTabWnd->GetActiveTab());
        values.push_back((pTabbed->GetStyle() & WS_VISIBLE) != 0);
        values.push_back((pTabWnd->GetStyle() & WS_VISIBLE) != 0);
        return values;
    };
    const std::vector<int> before = state();
    ASSERT_EQ((std::vector<int>{FALSE, TRUE, 1, FALSE, FALSE}), before);

    const struct {
        const char* pszCase;
        BOOL bShow;
    } kCases[] = {{"show", TRUE}, {"hide", FALSE}};
    for (const auto& c : kCases) {
        EXPECT_FALSE(pTabbed->ShowTab(&m_c, c.bShow, FALSE, TRUE)) << c.pszCase;
        EXPECT_EQ(before, state()) << c.pszCase;
    }
}

TEST_F(TabbedBarTest, APaneDroppedOnACaptionMakesATabbedBarInThatPanesPlace)
{
    CZaraSlider* pSlider = m_a.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    const CRect rectA = ScreenRect(&m_a);
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    EXPECT_EQ(pTabbed, m_b.GetParentTabbedBar());
    EXPECT_TRUE(pTabbed->IsAutoDestroy()) << "made by the panes, it goes with its window";
    ASSERT_EQ(2, pTabbed->GetTabsNum());
    EXPECT_EQ(&m_a, pTabbed->GetTabPane(0));
    EXPECT_EQ(&m_b, pTabbed->GetTabPane(1));
    EXPECT_EQ(nullptr, pTabbed->GetTabPane(2));
    EXPECT_EQ(1, pTabbed->GetTabWindow()->GetActiveTab()) << "the dropped pane is active";
    EXPECT_EQ(0, m_a.GetCaptionHeight()) << "tabs show no caption of their own";
    EXPECT_EQ(0, m_b.GetCaptionHeight());
    EXPECT_TRUE(m_a.IsTabbed());
    EXPECT_EQ(nullptr, m_b.GetParentMiniFrame());
    // The bar stands where the pane stood, in the pane's group.
    EXPECT_EQ(rectA, ScreenRect(pTabbed));
    EXPECT_EQ(pSlider, pTabbed->GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{pTabbed}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    const CObList& bars = m_frame.m_dockManager.GetControlBars();
    EXPECT_NE(nullptr, bars.Find(pTabbed));
    EXPECT_EQ(nullptr, bars.Find(&m_a)) << "the pane left the dock manager's list";
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pTabbed->GetCurrentAlignment());

    // The caption follows the active tab, and so does rolling up.
    EXPECT_EQ(CString(L"Beta"), TextOf(pTabbed));
    m_a.SetControlBarStyle(m_a.GetControlBarStyleBits() | DARO_CBRS_AUTO_ROLLUP);
    pTabbed->GetTabWindow()->SetActiveTab(0);
    EXPECT_EQ(CString(L"Alpha"), TextOf(pTabbed));
    EXPECT_NE(0u, pTabbed->GetControlBarStyleBits() & DARO_CBRS_AUTO_ROLLUP);
    pTabbed->GetTabWindow()->SetActiveTab(1);
    EXPECT_EQ(0u, pTabbed->GetControlBarStyleBits() & DARO_CBRS_AUTO_ROLLUP);
    pTabbed->GetTabWindow()->SetActiveTab(0);
    // A tab without a label of its own shows its pane's new text; a pane
    // with a tab label of its own puts its window text in the caption.
    m_b.SetWindowText(L"Beta 2");
    CString strLabel;
    pTabbed->GetTabWindow()->GetTabLabel(1, strLabel);
    EXPECT_EQ(CString(L"Beta 2"), strLabel);
    m_b.SetTabLabel(L"B");
    m_b.UpdateTabLabel(FALSE);
    pTabbed->GetTabWindow()->GetTabLabel(1, strLabel);
    EXPECT_EQ(CString(L"B"), strLabel);
    m_b.SetWindowText(L"Beta");
    pTabbed->GetTabWindow()->GetTabLabel(1, strLabel);
    EXPECT_EQ(CString(L"B"), strLabel) << "the tab keeps the pane's own label";
    pTabbed->GetTabWindow()->SetActiveTab(1);
    EXPECT_EQ(CString(L"Beta"), TextOf(pTabbed));
    pTabbed->SetCaptionFollowsTab(FALSE);
    pTabbed->GetTabWindow()->SetActiveTab(0);
    EXPECT_EQ(CString(L"Beta"), TextOf(pTabbed));
}

// A pane class that is not a tabbed bar, given as the tabbed bar class: the
// objects alive and the window it last made are noted.
class CPlainPaneAsTabbedBar : public CZaraDockingControlBar {
    DECLARE_DYNCREATE(CPlainPaneAsTabbedBar)

public:
    CPlainPaneAsTabbedBar() { ++s_nAlive; }
    ~CPlainPaneAsTabbedBar() override { --s_nAlive; }
    static int s_nAlive;
    static HWND s_hLastMade;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE)
            s_hLastMade = m_hWnd;
        return CZaraDockingControlBar::WindowProc(message, wParam, lParam);
    }
};

IMPLEMENT_DYNCREATE(CPlainPaneAsTabbedBar, CZaraDockingControlBar)
int CPlainPaneAsTabbedBar::s_nAlive = 0;
HWND CPlainPaneAsTabbedBar::s_hLastMade = nullptr;

// A bar made for the tabs that turns out not to be a tabbed bar is refused
// and goes at once, window and object; the target keeps its place.
// A pane that notes its tabbed bar's caption as it gets the focus.
class CCaptionNotingPane : public CTabPane {
public:
    CString m_strCaptionAtFocus;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFOCUS)
            if (CWnd* pBar = GetParentTabbedBar())
                pBar->GetWindowText(m_strCaptionAtFocus);
        return CTabPane::WindowProc(message, wParam, lParam);
    }
};

// The caption takes the new tab's label while the tab is activated, before
// its pane gets the focus; the bar's answer to the change then puts a pane's
// own window text there when the pane has a tab label of its own.
TEST_F(TabbedBarTest, TheCaptionShowsTheNewTabsLabelByTheTimeItsPaneHasTheFocus)
{
    CCaptionNotingPane panes[3];
    const wchar_t* titles[] = {L"Delta", L"Epsilon", L"Zeta"};
    for (UINT n = 0; n < 3; ++n)
        ASSERT_TRUE(panes[n].Make(&m_frame, 611 + n, titles[n]));
    CZaraTabbedControlBar tabbed;
    ASSERT_TRUE(tabbed.Create(L"Tabs", &m_frame, CRect(0, 0, 200, 150), TRUE, 610, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    tabbed.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(tabbed.DockToFrameWindow(CBRS_ALIGN_LEFT));
    for (CCaptionNotingPane& pane : panes)
        ASSERT_TRUE(tabbed.AddTab(&pane, TRUE, FALSE, TRUE));
    panes[2].SetTabLabel(L"Z");
    panes[2].UpdateTabLabel(FALSE);
    panes[2].SetWindowText(L"Zeta");
    CZaraBaseTabWnd* pTabWnd = tabbed.GetTabWindow();
    ASSERT_EQ(0, pTabWnd->GetActiveTab());
    m_frame.SetFocus();

    struct Case {
        int iTab;
        BOOL bFollows;
        const wchar_t* pszAtFocus;
        const wchar_t* pszAfter;
    };
    const Case cases[] = {
        {1, TRUE, L"Epsilon", L"Epsilon"},
        {0, TRUE, L"Delta", L"Delta"},
        {2, TRUE, L"Z", L"Zeta"},
        {1, TRUE, L"Epsilon", L"Epsilon"},
        {0, FALSE, L"Epsilon", L"Epsilon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iTab);
        tabbed.SetCaptionFollowsTab(c.bFollows);
        panes[c.iTab].m_strCaptionAtFocus.Empty();
        ASSERT_TRUE(pTabWnd->SetActiveTab(c.iTab));
        EXPECT_EQ(std::wstring(c.pszAtFocus), std::wstring(panes[c.iTab].m_strCaptionAtFocus.GetString()));
        EXPECT_EQ(std::wstring(c.pszAfter), std::wstring(TextOf(&tabbed).GetString()));
    }
}

TEST_F(TabbedBarTest, ABarMadeForTabsThatIsNotATabbedBarGoesWithItsWindow)
{
    CRuntimeClass* pOldRTC = m_a.GetTabbedControlBarRTC();
    ScopedRestore restoreRTC([&] { m_a.SetTabbedControlBarRTC(pOldRTC); });
    m_a.SetTabbedControlBarRTC(RUNTIME_CLASS(CPlainPaneAsTabbedBar));
    CPlainPaneAsTabbedBar::s_nAlive = 0;
    CPlainPaneAsTabbedBar::s_hLastMade = nullptr;
    CZaraSlider* pSlider = m_a.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);

    EXPECT_EQ(nullptr, m_b.AttachToTabWnd(&m_a, 0, TRUE));
    Pump();

    ASSERT_NE(nullptr, CPlainPaneAsTabbedBar::s_hLastMade) << "the bar was made";
    EXPECT_FALSE(::IsWindow(CPlainPaneAsTabbedBar::s_hLastMade));
    EXPECT_EQ(0, CPlainPaneAsTabbedBar::s_nAlive);
    EXPECT_FALSE(m_a.IsTabbed());
    EXPECT_EQ(pSlider, m_a.GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{&m_a}), WndListOf(pSlider->GetContainerManager()->GetBars()));
}

// A floating pane that a tabbed bar takes as a tab leaves its frame: the
// frame lets it go (no longer holding it nor listing it as floating) and,
// emptied, hides.
TEST_F(TabbedBarTest, AFloatingPaneTakenAsATabLeavesItsFrame)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(m_c.FloatControlBar(CRect(500, 250, 650, 400), 0, TRUE));
    Pump();
    CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_c.GetParentMiniFrame());
    ASSERT_NE(nullptr, pFrame);
    const HWND hFrame = pFrame->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(hFrame));
    ASSERT_EQ(&m_c, CZaraMiniFrameWnd::FindFloatingBarByID(603));

    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, TRUE, TRUE));
    Pump();
    EXPECT_EQ(pTabbed, m_c.GetParentTabbedBar());
    EXPECT_EQ(nullptr, CZaraMiniFrameWnd::FindFloatingBarByID(603));
    EXPECT_FALSE(::IsWindow(hFrame)) << "the emptied frame is not kept";
}

// A pane docked in a group of its own and then taken as a tab, by the
// tabbing call or by the tabbed bar, leaves that group and the dock
// manager's list: left there, the layout saved it as docked as well and
// a load took it back out of its tabbed bar.
TEST_F(TabbedBarTest, ADockedPaneTakenAsATabLeavesItsGroupAndTheBarList)
{
    CTabPane d;
    ASSERT_TRUE(d.Make(&m_frame, 604, L"Delta"));
    const struct {
        const char* how;
        CTabPane* pPane;
        DWORD dwSide;
    } cases[] = {
        {"attached to a docked pane", &m_b, CBRS_ALIGN_RIGHT},
        {"added by the tabbed bar", &m_c, CBRS_ALIGN_BOTTOM},
        {"attached to the tabbed bar", &d, CBRS_ALIGN_TOP},
    };
    CZaraDockingControlBar* pTabbed = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(c.pPane->DockToFrameWindow(c.dwSide));
        m_frame.RecalcLayout();
        CZaraSlider* pOwnSlider = c.pPane->GetDefaultSlider();
        ASSERT_NE(nullptr, pOwnSlider);
        ASSERT_NE(nullptr, m_frame.m_dockManager.GetControlBars().Find(c.pPane));
        if (pTabbed == nullptr) {
            ASSERT_NE(nullptr, c.pPane->AttachToTabWnd(&m_a, 0, TRUE, &pTabbed));
        } else if (c.pPane == &m_c) {
            ASSERT_TRUE(static_cast<CZaraBaseTabbedBar*>(pTabbed)->AddTab(c.pPane, TRUE, TRUE, TRUE));
        } else {
            ASSERT_NE(nullptr, c.pPane->AttachToTabWnd(pTabbed, 0, TRUE));
        }
        Pump();
        ASSERT_NE(nullptr, pTabbed);
        EXPECT_EQ(pTabbed, c.pPane->GetParentTabbedBar());
        EXPECT_EQ(nullptr, m_frame.m_dockManager.GetControlBars().Find(c.pPane));
        EXPECT_EQ(nullptr, c.pPane->GetDefaultSlider());
        for (POSITION pos = m_frame.m_dockManager.GetControlBars().GetHeadPosition(); pos != nullptr;) {
            auto* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, m_frame.m_dockManager.GetControlBars().GetNext(pos));
            if (pSlider != nullptr && pSlider->GetContainerManager() != nullptr)
                EXPECT_EQ(nullptr, pSlider->GetContainerManager()->GetBars().Find(c.pPane));
        }
    }
    CObList lstPanes;
    ASSERT_EQ(4, static_cast<CZaraBaseTabbedBar*>(pTabbed)->GetTabPanes(lstPanes));
}

TEST_F(TabbedBarTest, TabbedBarsMergeAndClosingHidesOnlyTheActiveTab)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    // A second tabbed bar of c and a fourth pane, added as a whole.
    CTabPane d;
    ASSERT_TRUE(d.Make(&m_frame, 604, L"Delta"));
    CZaraTabbedControlBar* pOther = new CZaraTabbedControlBar(TRUE);
    ASSERT_TRUE(pOther->Create(L"", &m_frame, CRect(0, 0, 100, 100), TRUE, 700, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_TRUE(pOther->AddTab(&m_c, TRUE, TRUE, TRUE));
    ASSERT_TRUE(pOther->AddTab(&d, FALSE, FALSE, FALSE));
    const HWND hOther = pOther->GetSafeHwnd();
    EXPECT_FALSE(pTabbed->AddTab(pOther, TRUE, TRUE, TRUE)) << "a merged bar gives its tabs and goes";
    EXPECT_FALSE(::IsWindow(hOther));
    ASSERT_EQ(4, pTabbed->GetTabsNum());
    EXPECT_EQ(&m_c, pTabbed->GetTabPane(2));
    EXPECT_EQ(&d, pTabbed->GetTabPane(3));
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    EXPECT_TRUE(pTabWnd->IsTabVisible(2));
    EXPECT_FALSE(pTabWnd->IsTabVisible(3)) << "visibility and detachability are kept";
    EXPECT_TRUE(pTabWnd->IsTabDetachable(2));
    EXPECT_FALSE(pTabWnd->IsTabDetachable(3));
    EXPECT_EQ(&d, pTabbed->FindBarByID(604));
    EXPECT_EQ(nullptr, pTabbed->FindBarByID(999));
    CObList lstPanes;
    EXPECT_EQ(4, pTabbed->GetTabPanes(lstPanes));
    EXPECT_EQ(4, lstPanes.GetCount());

    // Three visible tabs: the close button hides the active one only.
    pTabWnd->SetActiveTab(2);
    pTabbed->OnPressCloseButton();
    EXPECT_FALSE(pTabWnd->IsTabVisible(2));
    EXPECT_EQ(2, pTabbed->GetVisibleTabsNum());
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    // Down to one visible tab, closing hides the whole bar.
    pTabWnd->SetActiveTab(1);
    pTabbed->OnPressCloseButton();
    pTabWnd->SetActiveTab(0);
    pTabbed->OnPressCloseButton();
    EXPECT_FALSE(pTabbed->IsWindowVisible());
    // A pane shown again brings its tab and the bar back, active.
    m_c.ShowControlBar(TRUE, FALSE, TRUE);
    EXPECT_TRUE(pTabWnd->IsTabVisible(2));
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    EXPECT_EQ(2, pTabWnd->GetActiveTab());
    m_c.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(pTabWnd->IsTabVisible(2));
    EXPECT_FALSE(pTabbed->IsWindowVisible()) << "no visible tab left";
}

TEST_F(TabbedBarTest, DetachingLeavesTheLastPaneInTheBarsPlace)
{
    CZaraSlider* pSlider = m_a.GetDefaultSlider();
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    const HWND hTabbed = pTabbed->GetSafeHwnd();
    const CRect rectBar = ScreenRect(pTabbed);
    ASSERT_TRUE(pTabbed->DetachControlBar(&m_b));
    Pump();
    EXPECT_NE(nullptr, m_b.GetParentMiniFrame()) << "the detached pane floats";
    EXPECT_TRUE(m_b.HasGripper()) << "its caption is back";
    EXPECT_FALSE(::IsWindow(hTabbed)) << "one pane left: it replaces the bar";
    EXPECT_EQ(&m_frame, m_a.GetParent());
    EXPECT_FALSE(m_a.IsTabbed());
    EXPECT_GT(m_a.GetCaptionHeight(), 0);
    EXPECT_TRUE(m_a.IsWindowVisible());
    EXPECT_EQ(pSlider, m_a.GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{&m_a}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    EXPECT_EQ(rectBar, ScreenRect(&m_a));
    EXPECT_NE(nullptr, m_frame.m_dockManager.GetControlBars().Find(&m_a));
}

// The bar menu's choice, as the context-menu manager would answer.
class TabMenuServices : public CZaraWorkspaceServices {
public:
    BOOL HasContextMenuManager() override { return TRUE; }
    UINT TrackContextMenu(HMENU /*hMenu*/, int /*x*/, int /*y*/, CWnd* /*pOwner*/, BOOL /*bRightAlign*/) override { return m_uiChoice; }
    UINT m_uiChoice = 0;
};

// "Floating" from a tabbed bar's menu, or from a tab's, floats the active
// tab only; the rest stays tabbed where it was.
TEST_F(TabbedBarTest, FloatingFromTheMenuDetachesOnlyTheActiveTab)
{
    TabMenuServices services;
    services.m_uiChoice = static_cast<UINT>(-102);
    CZaraWorkspaceServices* pOld = &CZaraWorkspace::GetServices();
    const ScopedRestore restoreServices([pOld] { CZaraWorkspace::SetServices(pOld); });
    CZaraWorkspace::SetServices(&services);
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, TRUE, TRUE));
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_EQ(2, pTabWnd->GetActiveTab());
    const CRect rectBar = ScreenRect(pTabbed);

    EXPECT_TRUE(pTabbed->OnShowControlBarMenu(CPoint(20, 30)));
    Pump();
    EXPECT_NE(nullptr, m_c.GetParentMiniFrame()) << "the active tab floats";
    EXPECT_FALSE(m_c.IsTabbed());
    EXPECT_EQ(nullptr, pTabbed->GetParentMiniFrame()) << "the tabbed bar stays docked";
    EXPECT_EQ(rectBar, ScreenRect(pTabbed));
    ASSERT_EQ(2, pTabbed->GetTabsNum());
    EXPECT_EQ(&m_a, pTabbed->GetTabPane(0));
    EXPECT_EQ(&m_b, pTabbed->GetTabPane(1));

    // A tab's own menu acts on the tabbed bar that holds it; the last
    // tab then stands in the bar's place.
    pTabWnd->SetActiveTab(0);
    EXPECT_TRUE(m_b.OnShowControlBarMenu(CPoint(20, 30)));
    Pump();
    EXPECT_NE(nullptr, m_a.GetParentMiniFrame());
    EXPECT_EQ(nullptr, m_b.GetParentMiniFrame());
    EXPECT_FALSE(m_b.IsTabbed());
    EXPECT_EQ(rectBar, ScreenRect(&m_b));
}

// The close button of a floating tabbed bar is reported to the frame the
// bar belongs to, not to its mini frame: the frame may keep the tab.
TEST_F(TabbedBarTest, AFloatingTabbedBarsCloseButtonAsksItsMainFrame)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, TRUE, TRUE));
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE));
    ASSERT_NE(nullptr, pTabbed->GetParentMiniFrame());
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    const int iActive = pTabWnd->GetActiveTab();
    ASSERT_GE(iActive, 0);

    m_frame.m_lPressCloseAnswer = 1;
    pTabbed->OnPressCloseButton();
    EXPECT_EQ(1, m_frame.m_nPressCloses);
    EXPECT_EQ(reinterpret_cast<LPARAM>(pTabWnd->GetActiveWnd()), m_frame.m_lPressClosePane);
    EXPECT_TRUE(pTabWnd->IsTabVisible(iActive)) << "the frame kept the tab";

    m_frame.m_lPressCloseAnswer = 0;
    pTabbed->OnPressCloseButton();
    EXPECT_EQ(2, m_frame.m_nPressCloses);
    EXPECT_FALSE(pTabWnd->IsTabVisible(iActive));
}

// Floating, a tabbed bar still belongs to its dock site's frame, whichever
// window owns its mini frame (the top-level frame owns the mini frames of
// an MDI child frame's bars): the close button is reported to the dock site.
TEST_F(TabbedBarTest, AFloatingTabbedBarsCloseButtonAsksItsDockSitesFrame)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, TRUE, TRUE));
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE));
    CWnd* pMiniFrame = pTabbed->GetParentMiniFrame();
    ASSERT_NE(nullptr, pMiniFrame);
    CTestMainFrame owner;
    ASSERT_TRUE(owner.Make(CRect(0, 0, 100, 100), WS_POPUP));
    const HWND hMiniFrame = pMiniFrame->GetSafeHwnd();
    const HWND hFrame = m_frame.GetSafeHwnd();
    ::SetWindowLongPtrW(hMiniFrame, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.GetSafeHwnd()));
    const ScopedRestore restoreOwner([hMiniFrame, hFrame] {
        if (::IsWindow(hMiniFrame))
            ::SetWindowLongPtrW(hMiniFrame, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hFrame));
    });
    ASSERT_EQ(owner.GetSafeHwnd(), ::GetWindow(hMiniFrame, GW_OWNER));

    m_frame.m_lPressCloseAnswer = 1;
    pTabbed->OnPressCloseButton();
    EXPECT_EQ(1, m_frame.m_nPressCloses);
    EXPECT_EQ(0, owner.m_nPressCloses);
    EXPECT_EQ(reinterpret_cast<LPARAM>(pTabbed->GetTabWindow()->GetActiveWnd()), m_frame.m_lPressClosePane);
}

// A smart drag leaves the frame's window-update lock as it found it: taking
// a preview tab away while the markers are hidden (over a tab target) locks
// nothing, and a drag that ends with the markers shown again gives back a
// lock its moves took while they were hidden (Ctrl held).
TEST_F(TabbedBarTest, ASmartDragLeavesTheFrameUnlockedWhereverTheMarkersStand)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    CZaraDockManager& dockManager = m_frame.m_dockManager;
    CZaraSmartDockingManager* pSmart = dockManager.GetSmartDockingManager();
    ASSERT_NE(nullptr, pSmart);
    ASSERT_TRUE(m_c.FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE));
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_c.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    struct Case {
        const char* pszName;
        bool bPreview;
    };
    for (const Case& c : {Case{"a preview tab taken away", true}, Case{"a move tracked", false}}) {
        SCOPED_TRACE(c.pszName);
        ScopedRestore unlock([&dockManager, pSmart]() {
            pSmart->Stop();
            dockManager.LockUpdate(FALSE);
            ::LockWindowUpdate(nullptr);
        });
        CZaraDragFrameImpl& drag = pMiniFrame->DragFrame();
        drag.Attach(pMiniFrame);
        drag.Reset();
        pSmart->Start(pMiniFrame);
        pSmart->ShowMarkers(FALSE);
        ASSERT_FALSE(dockManager.IsUpdateLocked());
        if (c.bPreview) {
            drag.ShowTabPreviewAt(pTabbed);
            ASSERT_TRUE(drag.IsTabPreviewShown());
            drag.RemoveTabPreview();
            EXPECT_FALSE(drag.IsTabPreviewShown());
            EXPECT_FALSE(dockManager.IsUpdateLocked()) << "it was not locked before";
        } else {
            drag.TrackMove(TRUE);
            EXPECT_TRUE(dockManager.IsUpdateLocked());
        }
        pSmart->ShowMarkers(TRUE);
        ASSERT_TRUE(dockManager.AreSmartMarkersShown());
        drag.EndTracking();
        EXPECT_FALSE(dockManager.IsUpdateLocked());
        // No window of the system stays locked: another may take the lock.
        EXPECT_TRUE(::LockWindowUpdate(m_c.GetSafeHwnd()));
        ::LockWindowUpdate(nullptr);
        pSmart->Stop();
        drag.Reset();
    }
}

// A tab dragged out in the standard docking mode shows where it would go at
// once, before the mouse moves on.
TEST_F(TabbedBarTest, ATabDraggedOutInStandardModeShowsItsFrameAtOnce)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, TRUE, TRUE));
    m_c.SetDockMode(DARO_DT_STANDARD);
    TestCursor::Pos() = CPoint(700, 500);
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_TRUE(pTabWnd->DetachTab(1, 2));
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_c.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    EXPECT_TRUE(pMiniFrame->IsMoving());
    CZaraSDPlaceMarkerWnd* pMarker = pMiniFrame->DragFrame().GetPlaceMarker();
    ASSERT_NE(nullptr, pMarker) << "the drag frame shows without a mouse move";
    EXPECT_TRUE(pMarker->IsWindowVisible());
    EXPECT_FALSE(ScreenRect(pMarker).IsRectEmpty());
    const HWND hMarker = pMarker->GetSafeHwnd();
    const HWND hMiniFrame = pMiniFrame->GetSafeHwnd();
    pMiniFrame->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    Pump();
    // The escape may take the tab back and end the frame: its object goes
    // with its window.
    if (::IsWindow(hMiniFrame))
        EXPECT_EQ(nullptr, pMiniFrame->DragFrame().GetPlaceMarker());
    EXPECT_FALSE(::IsWindowVisible(hMarker));
}

// A tab dragged out floats at its tabbed bar's place grown by one pixel on
// every side, as a pane torn off alone does at its own place.
TEST_F(TabbedBarTest, ATabDraggedOutFloatsOnePixelRoundItsBarsPlace)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, TRUE, TRUE));
    m_c.SetDockMode(DARO_DT_IMMEDIATE);
    const CRect rectBar = ScreenRect(pTabbed);
    TestCursor::Pos() = CPoint(700, 500);
    ASSERT_TRUE(pTabbed->GetTabWindow()->DetachTab(1, 2));
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_c.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    EXPECT_EQ(rectBar.Width() + 2, ScreenRect(pMiniFrame).Width());
    EXPECT_EQ(rectBar.Height() + 2, ScreenRect(pMiniFrame).Height());
}

// A tabbed bar that lets its last tab float, and may keep its window when
// that tab has gone.
class CLastTabFloatingBar : public CZaraTabbedControlBar {
public:
    explicit CLastTabFloatingBar(BOOL bKeep) : CZaraTabbedControlBar(!bKeep), m_bKeep(bKeep) {}
    BOOL FloatTab(CWnd* pBar, int nTabNum, int nMethod, BOOL bHide) override
    {
        return CZaraBaseTabbedBar::FloatTab(pBar, nTabNum, nMethod, bHide);
    }
    BOOL DestroyWhenEmpty() const override { return !m_bKeep; }

private:
    BOOL m_bKeep;
};

// The last tab dragged out of a lone tabbed bar that lets it go floats like
// any other: the strip lets the mouse go, and the new frame follows the
// cursor (standard mode) or takes the focus (immediate mode), whether the
// emptied bar goes or stays.
TEST_F(TabbedBarTest, TheLastTabDraggedOutFloatsAndItsFrameTakesTheDrag)
{
    struct Case {
        const char* pszName;
        int nDockMode;
        bool bBarKept;
    };
    const Case cases[] = {
        {"standard mode, the bar goes", DARO_DT_STANDARD, false},
        {"immediate mode, the bar goes", DARO_DT_IMMEDIATE, false},
        {"standard mode, the bar stays", DARO_DT_STANDARD, true},
        {"immediate mode, the bar stays", DARO_DT_IMMEDIATE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTabPane pane;
        ASSERT_TRUE(pane.Make(&m_frame, 610, L"Lone"));
        pane.SetDockMode(c.nDockMode);
        CLastTabFloatingBar kept(TRUE);
        CZaraTabbedControlBar* pTabbed = c.bBarKept ? &kept : new CLastTabFloatingBar(FALSE);
        ASSERT_TRUE(pTabbed->Create(L"", &m_frame, CRect(0, 0, 150, 200), TRUE, 700, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        ASSERT_TRUE(pTabbed->DockToFrameWindow(CBRS_ALIGN_LEFT));
        ASSERT_TRUE(pTabbed->AddTab(&pane, TRUE, TRUE, TRUE));
        m_frame.RecalcLayout();
        Pump();
        ASSERT_TRUE(pTabbed->CanFloat());
        CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
        const HWND hTabbed = pTabbed->GetSafeHwnd();
        const HWND hTabWnd = pTabWnd->GetSafeHwnd();

        // The tab is grabbed and the cursor leaves the strip.
        const CRect rectStrip = ScreenRect(pTabWnd);
        TestCursor::Pos() = CPoint(rectStrip.left + 10, rectStrip.bottom - 5);
        pTabWnd->StartTabDrag();
        ASSERT_EQ(hTabWnd, ::GetCapture());
        TestCursor::Pos() = CPoint(700, 500);
        CPoint ptClient = TestCursor::Pos();
        pTabWnd->ScreenToClient(&ptClient);
        pTabWnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x, ptClient.y));

        CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
        ASSERT_NE(nullptr, pMiniFrame) << "the pane floats";
        EXPECT_TRUE(pane.HasGripper());
        EXPECT_NE(hTabWnd, ::GetCapture()) << "the strip let the mouse go";
        EXPECT_EQ(!c.bBarKept, !::IsWindow(hTabbed));
        if (c.bBarKept) {
            EXPECT_FALSE(pTabWnd->IsDragging());
            EXPECT_FALSE(pTabWnd->IsWindowVisible()) << "the emptied strip hides";
        }
        if (c.nDockMode == DARO_DT_STANDARD) {
            EXPECT_TRUE(pMiniFrame->IsMoving()) << "the frame takes the drag";
            CZaraSDPlaceMarkerWnd* pMarker = pMiniFrame->DragFrame().GetPlaceMarker();
            ASSERT_NE(nullptr, pMarker) << "the drag frame shows at once";
            EXPECT_TRUE(pMarker->IsWindowVisible());
            pMiniFrame->SendMessage(WM_CHAR, VK_ESCAPE, 0);
        } else {
            const HWND hFocus = ::GetFocus();
            EXPECT_TRUE(hFocus == pMiniFrame->GetSafeHwnd() || ::IsChild(pMiniFrame->GetSafeHwnd(), hFocus))
                << "the new frame has the focus";
        }
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        Pump();
        pane.DestroyWindow();
        if (c.bBarKept)
            kept.DestroyWindow();
        Pump();
    }
}

// A double click on the strip floats the active tab; with in-place
// renaming on it opens the editor instead.
TEST_F(TabbedBarTest, ADoubleClickOnTheStripFloatsTheActiveTabUnlessTabsAreRenamed)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, TRUE, TRUE));
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_EQ(2, pTabWnd->GetActiveTab());
    CRect rectTab;
    ASSERT_TRUE(pTabWnd->GetTabRect(2, rectTab));
    const CPoint pt = rectTab.CenterPoint();

    pTabWnd->EnableInPlaceEdit(TRUE);
    pTabWnd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_NE(nullptr, pTabWnd->GetRenameEditor());
    EXPECT_EQ(3, pTabbed->GetTabsNum()) << "renaming floats nothing";
    pTabWnd->SendMessage(WM_CANCELMODE);
    ASSERT_EQ(nullptr, pTabWnd->GetRenameEditor());

    pTabWnd->EnableInPlaceEdit(FALSE);
    pTabWnd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    Pump();
    EXPECT_NE(nullptr, m_c.GetParentMiniFrame()) << "the active tab floats";
    EXPECT_FALSE(m_c.IsTabbed());
    ASSERT_EQ(2, pTabbed->GetTabsNum());
    EXPECT_EQ(&m_a, pTabbed->GetTabPane(0));
    EXPECT_EQ(&m_b, pTabbed->GetTabPane(1));
}

// A double click on a tab pane moves its whole tabbed bar: out of its
// group to float with its tabs, then from that frame back to the group.
TEST_F(TabbedBarTest, ADoubleClickedTabMovesItsTabbedBarBetweenItsGroupAndItsFrame)
{
    CZaraSlider* pSlider = m_a.GetDefaultSlider();
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    pTabbed->RecentDockInfo().m_rectRecentFloatingRect = CRect(300, 250, 500, 450);

    m_b.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    Pump();
    EXPECT_NE(nullptr, pTabbed->GetParentMiniFrame()) << "the tabbed bar floats";
    EXPECT_EQ(nullptr, pTabbed->GetDefaultSlider());
    EXPECT_EQ(pTabbed, m_b.GetParentTabbedBar()) << "the pane stays its tab";
    EXPECT_EQ(2, pTabbed->GetTabsNum());

    m_b.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(nullptr, pTabbed->GetParentMiniFrame()) << "back in its group";
    EXPECT_EQ(pSlider, pTabbed->GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{pTabbed}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    EXPECT_EQ(pTabbed, m_b.GetParentTabbedBar());
    EXPECT_EQ(2, pTabbed->GetTabsNum());
}

// A tabbed bar that floats none of its tabs.
class CTabKeepingBar : public CZaraTabbedControlBar {
public:
    CTabKeepingBar() : CZaraTabbedControlBar(TRUE) {}
    BOOL FloatTab(CWnd* /*pBar*/, int /*nTabNum*/, int /*nMethod*/, BOOL /*bHide*/) override { return FALSE; }
};

// A tab its bar will not float (a tabbed bar of the library keeps its last
// tab) stays a tab as it was when dragged out of the strip, shown or
// hidden, and the drag goes on.
TEST_F(TabbedBarTest, ATabItsBarKeepsStaysAsItWasWhenDraggedOut)
{
    struct Case {
        const char* pszName;
        bool bKeepsEvery;
        int nTabs;
        int iTab;
    };
    const Case cases[] = {
        {"the last tab of a library bar", false, 1, 0},
        {"an inactive tab of a bar that keeps every tab", true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTabPane first, second;
        ASSERT_TRUE(first.Make(&m_frame, 611, L"First"));
        ASSERT_TRUE(second.Make(&m_frame, 612, L"Second"));
        CTabPane* panes[] = {&first, &second};
        CZaraTabbedControlBar* pTabbed = c.bKeepsEvery ? new CTabKeepingBar : new CZaraTabbedControlBar(TRUE);
        ASSERT_TRUE(pTabbed->Create(L"", &m_frame, CRect(0, 0, 150, 200), TRUE, 700, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        ASSERT_TRUE(pTabbed->DockToFrameWindow(CBRS_ALIGN_LEFT));
        for (int i = 0; i < c.nTabs; ++i)
            ASSERT_TRUE(pTabbed->AddTab(panes[i], TRUE, TRUE, TRUE));
        m_frame.RecalcLayout();
        Pump();
        CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
        CTabPane& pane = *panes[c.iTab];
        const BOOL bShown = (pane.GetStyle() & WS_VISIBLE) != 0;
        ASSERT_EQ(c.iTab == pTabWnd->GetActiveTab(), bShown != FALSE) << "only the active tab's pane shows";
        const CRect rectStrip = ScreenRect(pTabWnd);
        const CRect rectBar = ScreenRect(pTabbed);
        TestCursor::Pos() = CPoint(rectStrip.left + 10, rectStrip.bottom - 5);
        pTabWnd->StartTabDrag();
        TestCursor::Pos() = CPoint(700, 500);
        EXPECT_FALSE(pTabWnd->DetachTab(1, c.iTab));
        Pump();
        EXPECT_EQ(nullptr, pane.GetParentMiniFrame());
        EXPECT_TRUE(pane.IsTabbed());
        EXPECT_EQ(pTabbed, pane.GetParentTabbedBar()) << "the bar is not replaced by its pane";
        EXPECT_EQ(c.nTabs, pTabbed->GetTabsNum());
        EXPECT_EQ(0, pane.GetCaptionHeight()) << "a tab shows no caption";
        EXPECT_EQ(bShown, (pane.GetStyle() & WS_VISIBLE) != 0);
        EXPECT_EQ(rectBar, ScreenRect(pTabbed));
        EXPECT_TRUE(pTabWnd->IsDragging());
        EXPECT_EQ(pTabWnd->GetSafeHwnd(), ::GetCapture());
        pTabWnd->SendMessage(WM_CANCELMODE);
        ::ReleaseCapture();
        pTabbed->DestroyWindow();
        Pump();
    }
}

TEST_F(TabbedBarTest, ADestroyedPaneTakesItsTabAlongAndTheLastOneTheBar)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    const HWND hTabbed = pTabbed->GetSafeHwnd();
    m_b.DestroyWindow();
    ASSERT_EQ(1, pTabbed->GetTabsNum());
    EXPECT_EQ(&m_a, pTabbed->GetTabPane(0));
    EXPECT_FALSE(pTabbed->RemoveControlBar(&m_b)) << "no tab of that pane is left";
    m_a.DestroyWindow();
    EXPECT_EQ(0, pTabbed->GetTabsNum());
    Pump();
    EXPECT_FALSE(::IsWindow(hTabbed));
    EXPECT_EQ(nullptr, m_frame.m_dockManager.GetControlBars().Find(reinterpret_cast<CObject*>(pTabbed)));
}

// Saving the layout first undocks a tabbed bar left without tabs (it leaves
// the bar list) and makes mini frames forget bars without an id.
TEST_F(TabbedBarTest, SavingTheLayoutDropsEmptyTabbedBarsAndBarsWithoutAnId)
{
    CZaraTabbedControlBar* pEmpty = new CZaraTabbedControlBar(TRUE);
    ASSERT_TRUE(pEmpty->Create(L"", &m_frame, CRect(0, 0, 100, 100), TRUE, 700, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    const HWND hEmpty = pEmpty->GetSafeHwnd();
    ASSERT_TRUE(pEmpty->DockToFrameWindow(CBRS_ALIGN_RIGHT));
    ASSERT_NE(nullptr, m_frame.m_dockManager.GetControlBars().Find(pEmpty));
    ASSERT_TRUE(pEmpty->CanFloat());
    ASSERT_TRUE(m_c.FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE));
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_c.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    m_c.SetDlgCtrlID(-1);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_frame.m_dockManager.Serialize(ar);
    }
    EXPECT_EQ(nullptr, m_frame.m_dockManager.GetControlBars().Find(pEmpty));
    EXPECT_EQ(nullptr, pMiniFrame->GetControlBar());
    if (::IsWindow(hEmpty))
        ::DestroyWindow(hEmpty);
    m_c.SetDlgCtrlID(603);
}

// A tabbed bar's menu texts are those of its active tab; without a tab of
// its own words it loads the library's.
TEST_F(TabbedBarTest, ATabbedBarTakesItsMenuTextsFromItsActiveTab)
{
    class CWordyPane : public CTabPane {
    public:
        BOOL LoadBarString(UINT /*uiResID*/, CString& str) const override
        {
            str = L"in the pane's words";
            return TRUE;
        }
    };
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    CWordyPane wordy;
    ASSERT_TRUE(wordy.Make(&m_frame, 609, L"Wordy"));
    ASSERT_TRUE(pTabbed->AddTab(&wordy, TRUE, TRUE, TRUE));
    CString strLibrary;
    ASSERT_TRUE(strLibrary.LoadString(IDS_ZARA_BARMENU_FLOATING));
    const struct {
        CWnd* pActive;
        CString strExpected;
    } cases[] = {
        {&wordy, L"in the pane's words"},
        {&m_a, strLibrary},
    };
    for (const auto& c : cases) {
        const int iTab = pTabbed->GetTabWindow()->GetTabFromHwnd(c.pActive->GetSafeHwnd());
        ASSERT_GE(iTab, 0);
        pTabbed->GetTabWindow()->SetActiveTab(iTab);
        CString str;
        EXPECT_TRUE(pTabbed->LoadBarString(IDS_ZARA_BARMENU_FLOATING, str));
        EXPECT_EQ(c.strExpected, str);
    }
    wordy.DestroyWindow();
}

// Applying a layout ends by undocking tabbed bars left without tabs. One
// that stands after its own slider in the bar list takes the emptied
// slider with it before the walk reaches the slider.
TEST_F(TabbedBarTest, ApplyingTheLayoutDropsAnEmptyTabbedBarListedAfterItsSlider)
{
    CZaraTabbedControlBar* pEmpty = new CZaraTabbedControlBar(TRUE);
    ASSERT_TRUE(pEmpty->Create(L"", &m_frame, CRect(0, 0, 100, 100), TRUE, 700, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    const HWND hEmpty = pEmpty->GetSafeHwnd();
    ASSERT_TRUE(pEmpty->DockToFrameWindow(CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(pEmpty->CanFloat());
    CZaraSlider* pSlider = pEmpty->GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    const HWND hSlider = pSlider->GetSafeHwnd();
    CZaraDockManager& manager = m_frame.m_dockManager;
    manager.RemoveControlBar(pEmpty);
    ASSERT_TRUE(manager.AddControlBar(pEmpty, TRUE));
    const CObList& bars = manager.GetControlBars();
    ASSERT_EQ(pEmpty, bars.GetTail());
    ASSERT_NE(nullptr, bars.Find(pSlider));

    manager.SetDockState();
    Pump();
    EXPECT_FALSE(::IsWindow(hEmpty));
    EXPECT_FALSE(::IsWindow(hSlider));
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, bars.GetNext(pos));
        ASSERT_NE(nullptr, pWnd);
        EXPECT_NE(hEmpty, pWnd->GetSafeHwnd());
        EXPECT_NE(hSlider, pWnd->GetSafeHwnd());
    }
    EXPECT_NE(nullptr, bars.Find(&m_a)) << "the other group stays";
}

// A pane saved docked or auto-hidden that is a tab when the layout comes
// back leaves its tabbed bar, tab and all, for its saved place.
TEST_F(TabbedBarTest, ALoadedPaneThatIsNowATabLeavesItsTabbedBar)
{
    for (BOOL bAutoHidden : {FALSE, TRUE}) {
        SCOPED_TRACE(bAutoHidden ? "saved auto-hidden" : "saved docked");
        CTestMainFrame frame;
        std::vector<CZaraDockBar*> dockBars;
        ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
        auto* pAutoHideDockBar = new CZaraAutoHideDockBar;
        ASSERT_TRUE(pAutoHideDockBar->Create(CBRS_ALIGN_RIGHT, CRect(0, 0, 0, 0), &frame));
        frame.m_dockManager.AddControlBar(pAutoHideDockBar, TRUE);
        CTabPane b, d;
        ASSERT_TRUE(b.Make(&frame, 612, L"Beta"));
        ASSERT_TRUE(d.Make(&frame, 614, L"Delta"));
        ASSERT_TRUE(d.DockToFrameWindow(CBRS_ALIGN_LEFT));
        ASSERT_TRUE(b.DockToFrameWindow(CBRS_ALIGN_RIGHT));
        frame.RecalcLayout();
        if (bAutoHidden)
            ASSERT_NE(nullptr, b.SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE));
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            frame.m_dockManager.Serialize(ar);
        }
        if (bAutoHidden)
            b.SetAutoHideMode(FALSE, CBRS_ALIGN_RIGHT, nullptr, FALSE);
        ASSERT_NE(nullptr, b.AttachToTabWnd(&d, 0, TRUE));
        CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, d.GetParentTabbedBar());
        ASSERT_NE(nullptr, pTabbed);
        const HWND hTabbed = pTabbed->GetSafeHwnd();
        ASSERT_EQ(2, pTabbed->GetTabsNum());

        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load);
            frame.m_dockManager.Serialize(ar);
        }
        frame.m_dockManager.SetDockState();
        Pump();
        EXPECT_EQ(nullptr, b.GetParentTabbedBar());
        if (::IsWindow(hTabbed)) {
            for (int i = 0; i < pTabbed->GetTabsNum(); ++i)
                EXPECT_NE(&b, pTabbed->GetTabPane(i)) << "tab " << i << " stayed";
        }
        EXPECT_EQ(bAutoHidden, b.IsAutoHideMode());
        EXPECT_GT(b.GetCaptionHeight(), 0) << "a pane of its own shows its caption";
    }
}

// Tabbed documents closed when the layout was saved leave wherever they are
// on load: hidden frame children, listed and marked as MDI tabbed.
TEST_F(TabbedBarTest, ClosedTabbedDocumentsLeaveTheirPlacesOnLoad)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    const HWND hTabbed = pTabbed->GetSafeHwnd();
    ASSERT_TRUE(m_c.FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE));
    ASSERT_NE(nullptr, m_c.GetParentMiniFrame());
    CZaraDockManager& manager = m_frame.m_dockManager;
    manager.AddHiddenTabbedDocument(&m_b);
    manager.AddHiddenTabbedDocument(&m_c);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        manager.Serialize(ar);
    }
    CZaraWorkspace workspace;
    workspace.m_nStoredMajor = 9;
    workspace.m_nStoredMinor = 20;
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        manager.Serialize(ar);
    }
    Pump();
    for (CTabPane* pPane : {&m_b, &m_c}) {
        SCOPED_TRACE(TextOf(pPane));
        EXPECT_EQ(&m_frame, pPane->GetParent());
        EXPECT_FALSE(pPane->GetStyle() & WS_VISIBLE);
        EXPECT_TRUE(pPane->IsMDITabbed());
        EXPECT_EQ(nullptr, pPane->GetParentTabbedBar());
        EXPECT_EQ(nullptr, pPane->GetParentMiniFrame());
    }
    if (::IsWindow(hTabbed)) {
        for (int i = 0; i < pTabbed->GetTabsNum(); ++i)
            EXPECT_NE(&m_b, pTabbed->GetTabPane(i)) << "tab " << i << " stayed";
    }
}

// With minimum sizes kept a tabbed bar's minimum is its active pane's.
TEST_F(TabbedBarTest, WithMinimumSizesKeptTheActivePaneGivesTheMinimum)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    m_a.SetMinSize(CSize(70, 80));
    m_b.SetMinSize(CSize(90, 60));
    pTabbed->SetMinSize(CSize(5, 6));
    const struct {
        BOOL bKeep;
        int iActive;
        CSize sizeMin;
    } cases[] = {{FALSE, 0, CSize(5, 6)}, {TRUE, 0, CSize(70, 80)}, {TRUE, 1, CSize(90, 60)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bKeep << " " << c.iActive);
        ScopedValue<BOOL> keep(CZaraBarContainer::m_bKeepMinSize, c.bKeep);
        pTabbed->GetTabWindow()->SetActiveTab(c.iActive);
        CSize size;
        pTabbed->GetMinSize(size);
        EXPECT_EQ(c.sizeMin, size);
    }
}

// Floated by the mouse, a tabbed bar ends its own drag and tells its new
// mini frame that the button is up as well.
std::vector<std::pair<HWND, WPARAM>>& ButtonUps()
{
    static std::vector<std::pair<HWND, WPARAM>> s_ups;
    return s_ups;
}

LRESULT CALLBACK RecordButtonUps(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMsg->message == WM_LBUTTONUP)
        ButtonUps().emplace_back(pMsg->hwnd, pMsg->wParam);
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(TabbedBarTest, ATabbedBarFloatedByTheMouseReleasesItsMiniFrameToo)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ButtonUps().clear();
    HHOOK hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordButtonUps, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hHook);
    ScopedRestore unhook([hHook] { ::UnhookWindowsHookEx(hHook); });
    TestCursor::Pos() = CPoint(320, 260);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 250, 450, 400), 1, TRUE));
    CWnd* pMiniFrame = pTabbed->GetParentMiniFrame();
    ASSERT_NE(nullptr, pMiniFrame);
    const auto ups = ButtonUps();
    const bool bToFrame = std::find(ups.begin(), ups.end(), std::make_pair(pMiniFrame->GetSafeHwnd(), WPARAM(0))) !=
                          ups.end();
    EXPECT_TRUE(bToFrame);
    pMiniFrame->SendMessage(WM_CANCELMODE);
    if (::GetCapture() != nullptr)
        ::ReleaseCapture();
}

// A floating tabbed bar with an id of its own is listed among the floating
// bars, or its tab panes in its place when tabs are asked for.
TEST_F(TabbedBarTest, AFloatingTabbedBarStandsForItsTabsWhenAsked)
{
    CZaraTabbedControlBar* pTabbed = new CZaraTabbedControlBar(TRUE);
    ASSERT_TRUE(pTabbed->Create(L"", &m_frame, CRect(0, 0, 100, 100), TRUE, 700, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_TRUE(pTabbed->AddTab(&m_b, TRUE, TRUE, TRUE));
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, FALSE, TRUE));
    ASSERT_TRUE(pTabbed->DockToFrameWindow(CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE));
    ASSERT_NE(nullptr, pTabbed->GetParentMiniFrame());
    for (BOOL bIncludeTabs : {FALSE, TRUE}) {
        SCOPED_TRACE(bIncludeTabs ? "with tabs" : "without tabs");
        CObList lst;
        CZaraMiniFrameWnd::GetFloatingBars(lst, nullptr, bIncludeTabs);
        EXPECT_EQ(!bIncludeTabs, lst.Find(pTabbed) != nullptr);
        EXPECT_EQ(bIncludeTabs, lst.Find(&m_b) != nullptr);
        EXPECT_EQ(bIncludeTabs, lst.Find(&m_c) != nullptr);
    }
}

TEST_F(TabbedBarTest, TabPaneIdsAreWrittenOnlyForABarWithTabs)
{
    CZaraTabbedControlBar empty(FALSE);
    ASSERT_TRUE(empty.Create(L"", &m_frame, CRect(0, 0, 100, 100), TRUE, 700, WS_CHILD | CBRS_LEFT));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        empty.SaveTabPaneIDs(ar);
    }
    EXPECT_EQ(0u, file.GetLength());
    empty.DestroyWindow();

    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    {
        CArchive ar(&file, CArchive::store);
        pTabbed->SaveTabPaneIDs(ar);
    }
    EXPECT_EQ(12u, file.GetLength());
    file.SeekToBegin();
    CList<UINT, UINT> lstIDs;
    lstIDs.AddTail(5);
    {
        CArchive ar(&file, CArchive::load);
        CZaraBaseTabbedBar::LoadTabPaneIDs(ar, lstIDs);
    }
    ASSERT_EQ(3, lstIDs.GetCount());
    EXPECT_EQ(5u, lstIDs.GetHead());
    EXPECT_EQ(601u, lstIDs.GetAt(lstIDs.FindIndex(1)));
    EXPECT_EQ(602u, lstIDs.GetTail());

    // A negative count reads no ids and the load goes on with what follows.
    CMemFile negative;
    {
        CArchive ar(&negative, CArchive::store);
        ar << -3;
        ar << 601;
    }
    negative.SeekToBegin();
    {
        CArchive ar(&negative, CArchive::load);
        CList<UINT, UINT> lst;
        lst.AddTail(5);
        CZaraBaseTabbedBar::LoadTabPaneIDs(ar, lst);
        ASSERT_EQ(1, lst.GetCount());
        EXPECT_EQ(5u, lst.GetHead());
        int nNext = 0;
        ar >> nNext;
        EXPECT_EQ(601, nNext);
    }

    // A count beyond the data reads what there is and ends at its end.
    CMemFile bad;
    {
        CArchive ar(&bad, CArchive::store);
        ar << 1000000;
        ar << 601;
    }
    bad.SeekToBegin();
    bool bThrown = false;
    CList<UINT, UINT> lst;
    try {
        CArchive ar(&bad, CArchive::load);
        CZaraBaseTabbedBar::LoadTabPaneIDs(ar, lst);
    } catch (CArchiveException* e) {
        bThrown = true;
        EXPECT_EQ(CArchiveException::endOfFile, e->m_cause);
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    ASSERT_EQ(1, lst.GetCount());
    EXPECT_EQ(601u, lst.GetHead());
}

TEST_F(TabbedBarTest, AGroupsRecordCarriesItsTabbedBarAndNamesItByItsTabs)
{
    CZaraSlider* pSlider = m_a.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pSlider->GetContainerManager()->Serialize(ar);
    }
    // Read back into a new group: a new tabbed bar stands for the two tabs.
    CZaraSlider* pLoadedSlider = CZaraDockingControlBar::CreateDefaultSlider(CBRS_ALIGN_RIGHT, &m_frame);
    ASSERT_NE(nullptr, pLoadedSlider);
    CZaraBarContainerManager* pLoaded = pLoadedSlider->GetContainerManager();
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    ASSERT_EQ(1, pLoaded->GetBars().GetCount());
    CZaraTabbedControlBar* pRead = DYNAMIC_DOWNCAST(CZaraTabbedControlBar, pLoaded->GetBars().GetHead());
    ASSERT_NE(nullptr, pRead);
    EXPECT_NE(pTabbed, pRead);
    EXPECT_TRUE(::IsWindow(pRead->GetSafeHwnd()));
    EXPECT_EQ(-1, pRead->GetDlgCtrlID());
    EXPECT_EQ(&m_frame, pRead->GetParent());
    EXPECT_EQ(pRead, pLoaded->FindTabbedBar(601));
    EXPECT_EQ(pRead, pLoaded->FindTabbedBar(602));
    EXPECT_EQ(nullptr, pLoaded->FindTabbedBar(603));
    EXPECT_EQ(pRead, pLoadedSlider->FindTabbedBar(602)) << "the slider asks its group";
    BOOL bLeft = FALSE;
    EXPECT_NE(nullptr, pLoaded->FindContainer(pRead, bLeft));
    EXPECT_EQ(file.GetLength(), file.GetPosition()) << "the whole record was read";
    pRead->DestroyWindow();
    pLoadedSlider->DestroyWindow();
}

TEST_F(TabbedBarTest, ATabbedBarsTabsAreListedWhenAskedAndInTheBarsMenu)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    CZaraDockManager& manager = m_frame.m_dockManager;
    const struct {
        BOOL bIncludeTabs;
        bool bListed;
    } cases[] = {{TRUE, true}, {FALSE, false}};
    for (const auto& c : cases) {
        CObList lst;
        manager.GetControlBarList(lst, FALSE, nullptr, c.bIncludeTabs);
        EXPECT_EQ(c.bListed, lst.Find(&m_a) != nullptr) << "tabs asked: " << c.bIncludeTabs;
        EXPECT_EQ(c.bListed, lst.Find(&m_b) != nullptr) << "tabs asked: " << c.bIncludeTabs;
        EXPECT_NE(nullptr, lst.Find(pTabbed));
    }

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    manager.BuildControlBarsMenu(menu, FALSE);
    std::vector<std::pair<UINT, CString>> items;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString str;
        menu.GetMenuString(i, str, MF_BYPOSITION);
        items.emplace_back(menu.GetMenuItemID(i), str);
    }
    menu.DestroyMenu();
    const std::vector<std::pair<UINT, CString>> expected = {{601u, CString(L"Alpha")}, {602u, CString(L"Beta")}};
    EXPECT_EQ(expected, items) << "the tabs, not the tabbed bar";
}

TEST_F(TabbedBarTest, ATabbedBarWithTabsIsAValidBarOfItsGroup)
{
    CZaraSlider* pSlider = m_a.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_EQ(-1, pTabbed->GetDlgCtrlID());
    CZaraBarContainerManager* pManager = pSlider->GetContainerManager();
    EXPECT_TRUE(pManager->CheckBar(pTabbed));
    pManager->RemoveNonValidBars();
    EXPECT_EQ((std::vector<CWnd*>{pTabbed}), WndListOf(pManager->GetBars()));
    BOOL bLeft = FALSE;
    EXPECT_NE(nullptr, pManager->FindContainer(pTabbed, bLeft)) << "still in its place in the tree";
}

TEST_F(TabbedBarTest, ANodeWhoseTabbedBarCannotBeMadeLeavesItsSideEmptyAndReadsOn)
{
    CZaraSlider* pSlider = m_a.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pSlider->GetContainerManager()->GetRootContainer()->Serialize(ar);
        ar << 4711;
    }
    // A node without a manager has no dock site to make the bar in.
    CZaraBarContainer node;
    int nAfter = 0;
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        EXPECT_NO_THROW(node.Serialize(ar));
        ar >> nAfter;
    }
    EXPECT_EQ(nullptr, node.GetLeftBar());
    EXPECT_TRUE(node.GetTabIds(TRUE).IsEmpty());
    EXPECT_EQ(nullptr, node.FindTabbedBar(601));
    EXPECT_EQ(4711, nAfter) << "what follows the node is read as written";
}

TEST_F(TabbedBarTest, AnImmediateDragHeldOverACaptionTabsThePaneAfterTheDelay)
{
    static clock_t s_clock = 0;
    CZaraDockManager::ClockFn pfnOld = CZaraDockManager::SetClockFn([] { return s_clock; });
    m_b.SetDockMode(DARO_DT_IMMEDIATE);
    ASSERT_TRUE(m_b.FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE));
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_b.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    const CRect rectA = ScreenRect(&m_a);
    TestCursor::Pos() = CPoint(rectA.left + 30, rectA.top + m_a.GetCaptionHeight() / 2);
    s_clock = 1000;
    EXPECT_TRUE(m_frame.m_dockManager.OnMoveMiniFrame(pMiniFrame));
    EXPECT_FALSE(m_b.IsTabbed()) << "the delay runs";
    s_clock = 1000 + 240 * CLOCKS_PER_SEC / 1000;
    EXPECT_FALSE(m_frame.m_dockManager.OnMoveMiniFrame(pMiniFrame));
    Pump();
    CZaraDockManager::SetClockFn(pfnOld);
    ASSERT_TRUE(m_b.IsTabbed());
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, m_b.GetParentTabbedBar());
    ASSERT_NE(nullptr, pTabbed);
    EXPECT_EQ(pTabbed, m_a.GetParentTabbedBar());
    EXPECT_EQ(2, pTabbed->GetTabsNum());
}

TEST_F(TabbedBarTest, AFloatedTabGoesBackToItsPlaceAsATabAgain)
{
    CZaraSlider* pSlider = m_a.GetDefaultSlider();
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->DetachControlBar(&m_b));
    Pump();
    ASSERT_NE(nullptr, m_b.GetParentMiniFrame());
    ASSERT_FALSE(m_a.IsTabbed()) << "a replaced the bar";
    EXPECT_NE(nullptr, m_b.RecentDockInfo().GetRecentTabContainer(TRUE)) << "b remembers the tabbed bar's node";

    // No tabbed bar is left on its side: the pane there takes it as a tab
    // and answers for the place, so this is no dock at b's own place.
    EXPECT_FALSE(m_b.DockToRecentPos());
    Pump();
    ASSERT_TRUE(m_b.IsTabbed());
    CZaraBaseTabbedBar* pAgain = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, m_b.GetParentTabbedBar());
    ASSERT_NE(nullptr, pAgain);
    EXPECT_EQ(pAgain, m_a.GetParentTabbedBar());
    EXPECT_EQ(pSlider, pAgain->GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{pAgain}), WndListOf(pSlider->GetContainerManager()->GetBars()));
}

// The tabbed bar still standing on the remembered side takes a pane that
// docks back straight as its active tab, even when the slider the pane
// last docked with is gone.
TEST_F(TabbedBarTest, APaneDockingBackGoesIntoTheTabbedBarItsPlaceNames)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_NE(nullptr, m_c.AttachToTabWnd(&m_a, 0, TRUE));
    ASSERT_EQ(3, pTabbed->GetTabsNum());
    ASSERT_TRUE(pTabbed->DetachControlBar(&m_c));
    Pump();
    ASSERT_NE(nullptr, m_c.GetParentMiniFrame());
    ASSERT_EQ(2, pTabbed->GetTabsNum());
    ASSERT_NE(nullptr, m_c.RecentDockInfo().GetRecentTabContainer(TRUE));
    m_c.RecentDockInfo().m_hRecentDefaultSlider = nullptr;

    EXPECT_TRUE(m_c.DockToRecentPos());
    Pump();
    EXPECT_EQ(pTabbed, m_c.GetParentTabbedBar());
    EXPECT_EQ(3, pTabbed->GetTabsNum());
    EXPECT_EQ(m_c.GetSafeHwnd(), pTabbed->GetTabWindow()->GetActiveWnd()->GetSafeHwnd());
    EXPECT_TRUE(m_c.IsWindowVisible());
    EXPECT_EQ(nullptr, m_c.GetParentMiniFrame());
}

TEST_F(TabbedBarTest, TheDockingStateBringsTheTabsBackIntoATabbedBarInTheGroup)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    pTabbed->GetTabWindow()->SetActiveTab(0);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_frame.m_dockManager.Serialize(ar);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        m_frame.m_dockManager.Serialize(ar);
    }
    m_frame.m_dockManager.SetDockState();
    Pump();
    ASSERT_TRUE(m_a.IsTabbed());
    ASSERT_TRUE(m_b.IsTabbed());
    CZaraBaseTabbedBar* pNow = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, m_a.GetParentTabbedBar());
    ASSERT_NE(nullptr, pNow);
    EXPECT_EQ(pNow, m_b.GetParentTabbedBar());
    ASSERT_EQ(2, pNow->GetTabsNum());
    EXPECT_EQ(&m_a, pNow->GetTabPane(0)) << "in the saved order";
    EXPECT_EQ(&m_b, pNow->GetTabPane(1));
    EXPECT_TRUE(pNow->IsWindowVisible());
    CZaraSlider* pSlider = pNow->GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_EQ((std::vector<CWnd*>{pNow}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    // Only one tabbed bar is left in the dock manager's list.
    int nTabbedBars = 0;
    const CObList& bars = m_frame.m_dockManager.GetControlBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;)
        if (DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, bars.GetNext(pos)) != nullptr)
            ++nTabbedBars;
    EXPECT_EQ(1, nTabbedBars);
}

TEST_F(TabbedBarTest, AutoHidingATabbedBarGivesEachPaneAButtonOfOneGroupAndUnpinningTabsThemAgain)
{
    CZaraAutoHideDockBar* pAutoHideDockBar = new CZaraAutoHideDockBar;
    ASSERT_TRUE(pAutoHideDockBar->Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 0), &m_frame));
    m_frame.m_dockManager.AddControlBar(pAutoHideDockBar, TRUE);
    m_frame.RecalcLayout();
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_EQ(1, pTabbed->GetTabWindow()->GetActiveTab());
    const HWND hTabbed = pTabbed->GetSafeHwnd();

    EXPECT_EQ(nullptr, pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE)) << "no tab stayed";
    EXPECT_TRUE(m_a.IsAutoHideMode());
    EXPECT_TRUE(m_b.IsAutoHideMode());
    EXPECT_FALSE(m_a.IsTabbed());
    EXPECT_EQ(0, pTabbed->GetTabsNum());
    EXPECT_FALSE(pTabbed->IsWindowVisible());
    CZaraAutoHideToolBar* pBarA = m_a.GetAutoHideToolBar();
    CZaraAutoHideToolBar* pBarB = m_b.GetAutoHideToolBar();
    ASSERT_NE(nullptr, pBarA);
    ASSERT_NE(nullptr, pBarB);
    EXPECT_TRUE(pBarA->IsFirstInGroup());
    EXPECT_FALSE(pBarA->IsLastInGroup());
    EXPECT_FALSE(pBarA->IsActiveInGroup());
    EXPECT_FALSE(pBarB->IsFirstInGroup());
    EXPECT_TRUE(pBarB->IsLastInGroup());
    EXPECT_TRUE(pBarB->IsActiveInGroup()) << "the active tab's button";

    // Unpinning the group: a docks back, b becomes its tab again.
    m_a.SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    Pump();
    EXPECT_FALSE(m_a.IsAutoHideMode());
    EXPECT_FALSE(m_b.IsAutoHideMode());
    ASSERT_TRUE(m_a.IsTabbed());
    ASSERT_TRUE(m_b.IsTabbed());
    CWnd* pNow = m_a.GetParentTabbedBar();
    EXPECT_EQ(pNow, m_b.GetParentTabbedBar());
    EXPECT_EQ(hTabbed, pNow->GetSafeHwnd()) << "back into the bar that stood there";
    EXPECT_TRUE(pNow->IsWindowVisible());
}

TEST_F(TabbedBarTest, ThePlaceMarkerOfATabTargetHasABodyAndATabOrTheirOutline)
{
    CZaraSDPlaceMarkerWnd marker(0, RGB(47, 103, 190), 100);
    ASSERT_TRUE(marker.Create(CRect(0, 0, 0, 0), &m_frame));
    const CRect rect(200, 150, 400, 350);
    const int nTab = g_globalData.m_nTextHeight;
    ASSERT_GT(nTab, 8);
    const int x10 = DpiScaleValue(10);
    const int x50 = x10 + DpiScaleValue(40);
    const auto inRegion = [&](CPoint pt) {
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 0, 0);
        if (::GetWindowRgn(marker.GetSafeHwnd(), static_cast<HRGN>(rgn.GetSafeHandle())) == ERROR)
            return true;  // no region: the whole window
        return rgn.PtInRegion(pt) != FALSE;
    };
    const int yTab = rect.Height() - nTab / 2;
    const struct {
        int nShape;
        CPoint pt;
        bool bIn;
        const char* pszWhat;
    } cases[] = {
        {2, CPoint(100, 50), true, "the body"},
        {2, CPoint(x10 + 5, yTab), true, "the tab"},
        {2, CPoint(x10 - 3, yTab), false, "left of the tab"},
        {2, CPoint(x50 + 3, yTab), false, "right of the tab"},
        {3, CPoint(100, 50), false, "inside the outline"},
        {3, CPoint(1, 50), true, "the outline's left edge"},
        {3, CPoint(x10 + 1, yTab), true, "the tab's left edge"},
        {3, CPoint((x10 + x50) / 2, yTab), false, "inside the tab"},
        {3, CPoint(x50 + 3, yTab), false, "beside the tab"},
        {0, CPoint(x50 + 3, yTab), true, "a plain rectangle"},
    };
    for (const auto& c : cases) {
        marker.ShowAt(CRect(0, 0, 0, 0), 0);
        marker.ShowAt(rect, c.nShape);
        EXPECT_EQ(c.bIn, inRegion(c.pt)) << c.pszWhat;
    }
    // Tabs on top put the tab above the body.
    CZaraTabbedControlBar::s_bTabsOnTop = TRUE;
    marker.ShowAt(CRect(0, 0, 0, 0), 0);
    marker.ShowAt(rect, 2);
    EXPECT_TRUE(inRegion(CPoint(x10 + 5, nTab / 2)));
    EXPECT_FALSE(inRegion(CPoint(x50 + 3, nTab / 2)));
    EXPECT_TRUE(inRegion(CPoint(x50 + 3, yTab)));
    CZaraTabbedControlBar::s_bTabsOnTop = FALSE;
    marker.DestroyWindow();
}

TEST_F(TabbedBarTest, AFloatingTabbedBarGoesBackToItsPlaceWithItsTabs)
{
    CZaraSlider* pSlider = m_a.GetDefaultSlider();
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE));
    Pump();
    ASSERT_NE(nullptr, pTabbed->GetParentMiniFrame());
    EXPECT_EQ(nullptr, pTabbed->GetDefaultSlider());

    EXPECT_TRUE(pTabbed->DockControlBar(pTabbed, nullptr, 2));
    Pump();
    EXPECT_EQ(nullptr, pTabbed->GetParentMiniFrame());
    EXPECT_EQ(pSlider, pTabbed->GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{pTabbed}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    EXPECT_EQ(2, pTabbed->GetTabsNum());
    EXPECT_EQ(pTabbed, m_a.GetParentTabbedBar());
    EXPECT_TRUE(pTabbed->IsWindowVisible());
}

// Where a tabbed bar stands and what it shows: its frame's rectangle, the
// panes of its tabs in order with their labels, and the active tab.
struct TabbedLook {
    bool bFloating = false;
    CRect rectFrame;
    std::vector<CWnd*> panes;
    std::vector<CString> labels;
    int nActive = -1;
    bool operator==(const TabbedLook& o) const
    {
        return bFloating == o.bFloating && rectFrame == o.rectFrame && panes == o.panes && labels == o.labels &&
               nActive == o.nActive;
    }
};

TabbedLook LookOf(CZaraBaseTabbedBar* pTabbed)
{
    TabbedLook look;
    if (pTabbed == nullptr)
        return look;
    CWnd* pMiniFrame = pTabbed->GetParentMiniFrame();
    look.bFloating = pMiniFrame != nullptr;
    if (pMiniFrame != nullptr)
        pMiniFrame->GetWindowRect(look.rectFrame);
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    for (int i = 0; i < pTabWnd->GetTabsNum(); ++i) {
        look.panes.push_back(pTabWnd->GetTabWnd(i));
        CString strLabel;
        pTabWnd->GetTabLabel(i, strLabel);
        look.labels.push_back(strLabel);
    }
    look.nActive = pTabWnd->GetActiveTab();
    return look;
}

// A tabbed bar's stored tab records name a pane that went elsewhere since:
// applying the records brings it back as the tab it was, with its label.
enum class PaneWent { kFloating, kAutoHidden, kOtherTabbedBar };

class RestoredTabsTest : public TabbedBarTest, public ::testing::WithParamInterface<PaneWent> {};

TEST_P(RestoredTabsTest, RestoredTabRecordsBringBackAPaneFromWhereverItWent)
{
    const PaneWent where = GetParam();
    {
        CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
        ASSERT_NE(nullptr, pTabbed);
        ASSERT_NE(nullptr, m_c.AttachToTabWnd(pTabbed, 0, FALSE));
        CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
        pTabWnd->SetTabLabel(1, L"Beta, renamed");
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            pTabbed->SerializeTabWindow(ar);
        }
        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load);
            pTabbed->SerializeTabWindow(ar);
        }

        ASSERT_TRUE(pTabbed->DetachControlBar(&m_b, FALSE));
        Pump();
        ASSERT_EQ(2, pTabbed->GetTabsNum());
        CTabPane d;
        if (where == PaneWent::kAutoHidden) {
            auto* pAutoHideDockBar = new CZaraAutoHideDockBar;
            ASSERT_TRUE(pAutoHideDockBar->Create(CBRS_ALIGN_RIGHT, CRect(0, 0, 0, 0), &m_frame));
            m_frame.m_dockManager.AddControlBar(pAutoHideDockBar, TRUE);
            ASSERT_TRUE(m_b.DockToFrameWindow(CBRS_ALIGN_RIGHT));
            m_frame.RecalcLayout();
            ASSERT_NE(nullptr, m_b.SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE));
        } else if (where == PaneWent::kOtherTabbedBar) {
            ASSERT_TRUE(d.Make(&m_frame, 604, L"Delta"));
            ASSERT_TRUE(d.DockToFrameWindow(CBRS_ALIGN_RIGHT));
            m_frame.RecalcLayout();
            ASSERT_NE(nullptr, m_b.AttachToTabWnd(&d, 0, TRUE));
            ASSERT_NE(nullptr, d.GetParentTabbedBar());
        }
        Pump();
        ASSERT_NE(pTabbed, m_b.GetParentTabbedBar());

        pTabbed->ApplyRestoredTabInfo(TRUE);
        Pump();
        ASSERT_EQ(3, pTabbed->GetTabsNum());
        EXPECT_EQ(&m_a, pTabbed->GetTabPane(0));
        EXPECT_EQ(&m_b, pTabbed->GetTabPane(1));
        EXPECT_EQ(&m_c, pTabbed->GetTabPane(2));
        CString strLabel;
        pTabWnd->GetTabLabel(1, strLabel);
        EXPECT_EQ(CString(L"Beta, renamed"), strLabel);
        EXPECT_FALSE(m_b.IsAutoHideMode());
        EXPECT_EQ(nullptr, m_b.GetParentMiniFrame());
        EXPECT_TRUE(pTabbed->IsWindowVisible());
        if (where == PaneWent::kOtherTabbedBar)
            EXPECT_NE(pTabbed, d.GetParentTabbedBar());
        // Delta's window goes before its object.
        if (d.GetSafeHwnd() != nullptr)
            d.DestroyWindow();
        Pump();
    }
}

INSTANTIATE_TEST_SUITE_P(Places, RestoredTabsTest,
                         ::testing::Values(PaneWent::kFloating, PaneWent::kAutoHidden, PaneWent::kOtherTabbedBar));

// A floating tabbed group is stored with the layout; loading the layout
// brings its panes back into it from wherever they went meanwhile: one
// floats on its own, one went into another tabbed bar, one is auto-hidden.
TEST_F(TabbedBarTest, AFloatingTabbedGroupComesBackWholeFromTheStoredLayout)
{
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(m_c.AttachToTabWnd(pTabbed, 0, FALSE) != nullptr);
    pTabbed->GetTabWindow()->SetActiveTab(1);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE));
    Pump();
    ASSERT_TRUE(pTabbed->GetParentMiniFrame() != nullptr &&
                pTabbed->GetParentMiniFrame()->IsKindOf(RUNTIME_CLASS(CZaraMultiMiniFrameWnd)));
    const TabbedLook before = LookOf(pTabbed);
    ASSERT_EQ(3u, before.panes.size());
    ASSERT_TRUE(m_frame.m_dockManager.SaveState(strProfile, 0));

    // The panes go their ways.
    pTabbed->DetachControlBar(&m_a, FALSE);
    Pump();
    ASSERT_FALSE(m_a.IsTabbed());
    m_a.FloatControlBar(CRect(600, 100, 750, 250), 0, TRUE);
    pTabbed->DetachControlBar(&m_b, FALSE);
    Pump();
    auto* pAutoHideDockBar = new CZaraAutoHideDockBar;
    ASSERT_TRUE(pAutoHideDockBar->Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 0), &m_frame));
    m_frame.m_dockManager.AddControlBar(pAutoHideDockBar, TRUE);
    ASSERT_TRUE(m_b.DockToFrameWindow(CBRS_ALIGN_LEFT));
    m_frame.RecalcLayout();
    ASSERT_NE(nullptr, m_b.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    Pump();
    ASSERT_TRUE(m_b.IsAutoHideMode());

    ASSERT_TRUE(m_frame.m_dockManager.LoadState(strProfile, 0));
    m_frame.m_dockManager.SetDockState();
    Pump();
    auto* pLoaded = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, m_a.GetParentTabbedBar());
    ASSERT_NE(nullptr, pLoaded) << "the first pane is a tab again";
    EXPECT_EQ(pLoaded, m_b.GetParentTabbedBar());
    EXPECT_EQ(pLoaded, m_c.GetParentTabbedBar());
    EXPECT_FALSE(m_b.IsAutoHideMode());
    EXPECT_TRUE(before == LookOf(pLoaded));
    EXPECT_TRUE(pLoaded->GetParentMiniFrame() != nullptr && pLoaded->GetParentMiniFrame()->IsWindowVisible());
    // No floating frame is left behind empty.
    for (HWND hWnd : CZaraMiniFrameWnd::s_lstFrames) {
        auto* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, CWnd::FromHandlePermanent(hWnd));
        if (pFrame != nullptr && ::IsWindow(hWnd) && pFrame->IsWindowVisible())
            EXPECT_NE(0, pFrame->GetVisibleBarCount());
    }
}

}  // namespace

// A floating frame loaded from the docking state takes its pane out of the
// tabbed bar that holds it today: the tab goes, the pane has its caption
// back and shows in the loaded frame. A pane docked on its own moves in
// the same way.
TEST_F(TabbedBarTest, ALoadedFloatingFrameTakesItsPaneOutOfItsTabbedBar)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(m_c.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    ASSERT_NE(nullptr, m_c.AttachToTabWnd(&m_a, 1, TRUE));
    ASSERT_EQ(3, pTabbed->GetTabsNum());
    CTabPane d;
    ASSERT_TRUE(d.Make(&m_frame, 604, L"Delta"));
    ASSERT_TRUE(d.DockToFrameWindow(CBRS_ALIGN_BOTTOM));
    m_frame.RecalcLayout();
    const struct {
        const char* pszCase;
        CTabPane* pPane;
        int nTabsAfter;
    } cases[] = {{"a tab", &m_b, 2}, {"a docked pane", &d, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            const CRect rect(320, 260, 470, 410);
            ar << static_cast<DWORD>(WS_POPUP | WS_CAPTION);
            ar.Write(static_cast<const RECT*>(&rect), sizeof(RECT));
            ar << TRUE << static_cast<UINT>(c.pPane->GetDlgCtrlID()) << static_cast<DWORD>(0x02) << FALSE;
        }
        file.SeekToBegin();
        CObList lst;
        {
            CArchive ar(&file, CArchive::load);
            ASSERT_TRUE(CZaraMiniFrameWnd::LoadFrames(ar, &m_frame, 1, lst));
        }
        ASSERT_EQ(1, lst.GetCount());
        auto* pLoaded = static_cast<CZaraMiniFrameWnd*>(lst.GetHead());
        pLoaded->SetDockState(&m_frame.m_dockManager);
        Pump();
        EXPECT_EQ(pLoaded, c.pPane->GetParentMiniFrame());
        EXPECT_EQ(c.pPane, pLoaded->GetControlBar());
        EXPECT_FALSE(c.pPane->IsTabbed());
        EXPECT_TRUE(c.pPane->HasGripper()) << "its caption back";
        EXPECT_LT(pTabbed->GetTabWindow()->GetTabFromHwnd(c.pPane->GetSafeHwnd()), 0);
        EXPECT_EQ(c.nTabsAfter, pTabbed->GetTabsNum());
    }
}

namespace {

// A tab counts as visible while its tab window shows it, also when another
// tab is active and the pane's own window is hidden; it floats only when
// its tab may be detached.
TEST_F(TabbedBarTest, ATabIsVisibleAndFloatsAsItsTabWindowSays)
{
    CTabPane d;
    ASSERT_TRUE(d.Make(&m_frame, 604, L"Delta"));
    CZaraTabbedControlBar* pTabbed = new CZaraTabbedControlBar(TRUE);
    ASSERT_TRUE(pTabbed->Create(L"", &m_frame, CRect(0, 0, 100, 100), TRUE, 700, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    // AddTab (pane, visible, active, detachable)
    ASSERT_TRUE(pTabbed->AddTab(&m_b, TRUE, TRUE, TRUE));
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, FALSE, FALSE));
    ASSERT_TRUE(pTabbed->AddTab(&d, FALSE, FALSE, TRUE));
    pTabbed->GetTabWindow()->SetActiveTab(0);
    ASSERT_TRUE(pTabbed->IsWindowVisible());
    ASSERT_FALSE(m_c.IsWindowVisible()) << "only the active tab's window shows";
    struct Case {
        const char* pszName;
        CZaraBaseControlBar* pPane;
        BOOL bVisible;
        BOOL bFloats;
    };
    const Case cases[] = {
        {"active tab", &m_b, TRUE, TRUE},
        {"inactive tab that may not be detached", &m_c, TRUE, FALSE},
        {"hidden tab", &d, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE((c.pPane->GetControlBarStyleBits() & DARO_CBRS_FLOAT) != 0) << "the pane itself may float";
        EXPECT_EQ(c.bVisible, c.pPane->IsVisible());
        EXPECT_EQ(c.bFloats, c.pPane->CanFloat());
    }
    pTabbed->ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_b.IsVisible()) << "a hidden tab window shows no tab";
    pTabbed->DestroyWindow();
}

TEST_F(TabbedBarTest, ATabbedBarThatCannotFloatWritesItsTabsIntoTheLayoutImage)
{
    CZaraTabbedControlBar* pTabbed = new CZaraTabbedControlBar(TRUE);
    ASSERT_TRUE(pTabbed->Create(L"", &m_frame, CRect(0, 0, 100, 100), TRUE, 700, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_TRUE(pTabbed->AddTab(&m_b, TRUE, TRUE, TRUE));
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, FALSE, TRUE));
    pTabbed->SetControlBarStyle(pTabbed->GetControlBarStyleBits() & ~DARO_CBRS_FLOAT);
    ASSERT_FALSE(pTabbed->CanFloat());
    CZaraDockManager& manager = m_frame.m_dockManager;
    if (manager.GetControlBars().Find(pTabbed) == nullptr)
        ASSERT_TRUE(manager.AddControlBar(pTabbed, TRUE));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        manager.Serialize(ar);
    }
    const ULONGLONG nLength = file.GetLength();
    file.SeekToBegin();
    int head[3] = {};
    ASSERT_EQ(sizeof(head), file.Read(head, sizeof(head)));
    EXPECT_EQ(1, head[0]) << "one tabbed bar";
    EXPECT_EQ(700, head[1]) << "its id";
    EXPECT_EQ(2, head[2]) << "its tab window's record: two tabs";

    // The whole image reads back in step.
    file.SeekToBegin();
    bool bRead = true;
    try {
        CArchive ar(&file, CArchive::load);
        manager.Serialize(ar);
    } catch (CException* pException) {
        pException->Delete();
        bRead = false;
    }
    EXPECT_TRUE(bRead);
    // Everything but the closed-document count, which is read only with a
    // workspace of newer data.
    EXPECT_EQ(nLength - sizeof(int), file.GetPosition());
    pTabbed->DestroyWindow();
}

// A floating tabbed bar has no id of its own: its tabs are the floating
// bars found by their ids, and a frame holding it keeps it while it has
// tabs.
TEST_F(TabbedBarTest, TheTabsOfAFloatingTabbedBarAreFloatingBarsByTheirIds)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE));
    Pump();
    ASSERT_NE(nullptr, pTabbed->GetParentMiniFrame());
    EXPECT_EQ(&m_a, CZaraMiniFrameWnd::FindFloatingBarByID(601));
    EXPECT_EQ(&m_b, CZaraMiniFrameWnd::FindFloatingBarByID(602));
    EXPECT_EQ(&m_b, m_frame.m_dockManager.FindBarByID(602, TRUE));
    EXPECT_TRUE(CZaraMiniFrameWnd::AddRemoveBarFromGlobalList(pTabbed, FALSE));
    EXPECT_EQ(nullptr, CZaraMiniFrameWnd::FindFloatingBarByID(601));
    EXPECT_EQ(nullptr, CZaraMiniFrameWnd::FindFloatingBarByID(602));

    CTabPane noId;
    ASSERT_TRUE(noId.Make(&m_frame, static_cast<UINT>(-1), L"No id"));
    EXPECT_FALSE(CZaraMiniFrameWnd::AddRemoveBarFromGlobalList(&noId, TRUE));
    struct Case {
        const char* name;
        CZaraBaseControlBar* pBar;
        bool bKept;
    };
    for (const Case& c : {Case{"a tabbed bar with tabs", pTabbed, true}, Case{"a pane with an id", &m_c, true},
                          Case{"a pane without id", &noId, false}}) {
        SCOPED_TRACE(c.name);
        auto* pFrame = new CZaraMiniFrameWnd;
        ASSERT_TRUE(pFrame->Create(L"", WS_POPUP, CRect(0, 0, 100, 100), &m_frame, 0));
        pFrame->AddControlBar(c.pBar);
        pFrame->RemoveNonValidBars();
        EXPECT_EQ(c.bKept ? c.pBar : nullptr, pFrame->GetControlBar());
        pFrame->DestroyWindow();
    }
}

}  // namespace

// A tab torn off a docked tabbed bar and sent back to where it was (a double
// click on its frame's caption) is a tab of that bar again, the one shown,
// and its emptied floating frame goes.
TEST_F(TabbedBarTest, ATornOffTabSentBackIsShownInItsTabbedBarAndItsFrameGoes)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, TRUE, TRUE));
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    TestCursor::Pos() = CPoint(700, 500);
    ASSERT_TRUE(pTabWnd->DetachTab(0, 2));
    Pump();
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_c.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    pMiniFrame->SendMessage(WM_CANCELMODE);
    ASSERT_EQ(2, pTabWnd->GetTabsNum());
    pTabWnd->SetActiveTab(0);
    const HWND hMiniFrame = pMiniFrame->GetSafeHwnd();

    EXPECT_TRUE(pMiniFrame->OnDockToRecentPos());
    Pump();
    EXPECT_EQ(pTabbed, m_c.GetParentTabbedBar());
    ASSERT_EQ(3, pTabWnd->GetTabsNum());
    EXPECT_EQ(pTabWnd->GetTabFromHwnd(m_c.GetSafeHwnd()), pTabWnd->GetActiveTab()) << "the returned tab is shown";
    EXPECT_TRUE(m_c.IsWindowVisible());
    EXPECT_FALSE(::IsWindow(hMiniFrame)) << "the emptied frame is not kept";
}

namespace tabbed_bar_load_test {

// A manager whose loaded lists the test reads.
class CLoadProbeManager : public CZaraDockManager {
public:
    const CObList& LoadedBars() const { return m_lstLoadedBars; }
};

}  // namespace tabbed_bar_load_test

// A pane the layout names before the slider of its group, and that no bar
// answers for when it is read, is found in the group the slider brings: the
// tabbed bar that saved it among its tabs is loaded with that slider, both
// when the pane is named by its own id and as a tabbed bar's first tab.
TEST_F(TabbedBarTest, APaneNamedBeforeItsSliderResolvesToTheTabbedBarOfTheSlidersGroup)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    CZaraSlider* pSlider = pTabbed->GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    const struct {
        const char* pszCase;
        std::vector<int> entry;
    } kCases[] = {
        {"by its own id", {1, 602}},
        {"as a tabbed bar's first tab", {1, -1, 601}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        // Sections: no tabbed bars; the pane, then the slider and its
        // group; no floating frames, auto-hidden panes or closed documents.
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << 0 << 2;
            for (int n : c.entry)
                ar << n;
            ar << 0;
            pSlider->Serialize(ar);
            ar << 0 << 0 << 0;
        }
        // A manager without bars of its own: nothing answers for the id.
        tabbed_bar_load_test::CLoadProbeManager probe;
        ASSERT_TRUE(probe.Create(&m_frame));
        ASSERT_EQ(nullptr, probe.FindBarByID(602, TRUE));
        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load);
            probe.Serialize(ar);
        }
        CZaraBaseTabbedBar* pLoadedTabbed = nullptr;
        CZaraSlider* pLoadedSlider = nullptr;
        for (POSITION pos = probe.LoadedBars().GetHeadPosition(); pos != nullptr;) {
            CObject* pObject = probe.LoadedBars().GetNext(pos);
            if (CZaraBaseTabbedBar* p = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pObject))
                pLoadedTabbed = p;
            if (CZaraSlider* p = DYNAMIC_DOWNCAST(CZaraSlider, pObject))
                pLoadedSlider = p;
        }
        ASSERT_NE(nullptr, pLoadedSlider);
        ASSERT_NE(nullptr, pLoadedTabbed) << "the tabbed bar of the slider's group is loaded";
        EXPECT_NE(pTabbed, pLoadedTabbed) << "made from the image";
        EXPECT_EQ(pLoadedSlider->GetSafeHwnd(), pLoadedTabbed->GetSliderToRestore());
        pLoadedSlider->DestroyWindow();
        pLoadedTabbed->DestroyWindow();
        Pump();
    }
}

// With in-place renaming on, only a double click on the active tab opens the
// editor; one anywhere else on the strip floats the active tab as without
// renaming.
TEST_F(TabbedBarTest, WithTabsRenamedADoubleClickOffTheActiveTabStillFloatsIt)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_TRUE(pTabbed->AddTab(&m_c, TRUE, TRUE, TRUE));
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_EQ(2, pTabWnd->GetActiveTab());
    pTabWnd->EnableInPlaceEdit(TRUE);
    CRect rectTab;
    ASSERT_TRUE(pTabWnd->GetTabRect(0, rectTab));
    const CPoint pt = rectTab.CenterPoint();

    pTabWnd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    Pump();
    EXPECT_EQ(nullptr, pTabWnd->GetRenameEditor());
    EXPECT_NE(nullptr, m_c.GetParentMiniFrame()) << "the active tab floats";
    EXPECT_FALSE(m_c.IsTabbed());
    ASSERT_EQ(2, pTabbed->GetTabsNum());
    EXPECT_EQ(&m_a, pTabbed->GetTabPane(0));
    EXPECT_EQ(&m_b, pTabbed->GetTabPane(1));
}

// The pane left alone in a docked tabbed bar takes the bar's place in the
// bar list once: gone, it leaves nothing of itself there.
TEST_F(TabbedBarTest, TheLastPaneTakesTheBarsPlaceInTheBarListOnce)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    const CObList& lstBars = m_frame.m_dockManager.GetControlBars();
    const POSITION posTabbed = lstBars.Find(pTabbed);
    ASSERT_NE(nullptr, posTabbed);
    POSITION posBefore = posTabbed;
    lstBars.GetPrev(posBefore);
    CObject* pBefore = posBefore != nullptr ? lstBars.GetAt(posBefore) : nullptr;

    ASSERT_TRUE(pTabbed->DetachControlBar(&m_b));
    Pump();
    ASSERT_FALSE(m_a.IsTabbed());
    int nListed = 0;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
        if (lstBars.GetNext(pos) == &m_a)
            ++nListed;
    EXPECT_EQ(1, nListed);
    const POSITION posA = lstBars.Find(&m_a);
    ASSERT_NE(nullptr, posA);
    POSITION posPrev = posA;
    lstBars.GetPrev(posPrev);
    EXPECT_EQ(pBefore, posPrev != nullptr ? lstBars.GetAt(posPrev) : nullptr) << "in the bar's place";

    m_a.DestroyWindow();
    Pump();
    EXPECT_EQ(nullptr, lstBars.Find(&m_a));
}

// A pane that cannot take its tabbed bar's place stays the bar's tab and
// out of the bar list.
TEST_F(TabbedBarTest, ALastPaneThatCannotTakeTheBarsPlaceStaysATabOutOfTheBarList)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    CZaraSlider* pSlider = pTabbed->GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    // Without its slider the docked bar has no place to hand over.
    pTabbed->ResetDefaultSlider();
    const ScopedRestore restoreSlider([pTabbed, pSlider] { pTabbed->SetDefaultSlider(pSlider->GetSafeHwnd()); });

    ASSERT_TRUE(pTabbed->DetachControlBar(&m_b));
    Pump();
    EXPECT_NE(nullptr, m_b.GetParentMiniFrame());
    EXPECT_EQ(pTabbed, m_a.GetParentTabbedBar()) << "still a tab";
    EXPECT_EQ(1, pTabbed->GetTabsNum());
    const CObList& lstBars = m_frame.m_dockManager.GetControlBars();
    EXPECT_EQ(nullptr, lstBars.Find(&m_a));
    EXPECT_NE(nullptr, lstBars.Find(pTabbed));
}

namespace tabbed_bar_test {

// A mini frame that notes whether it was asked to keep itself hidden when
// its tabbed bar left it.
class CNotingMiniFrame : public CZaraMiniFrameWnd {
public:
    void RemoveControlBar(CZaraBaseControlBar* pBar, BOOL bDestroy, BOOL bNoDelayedDestroy) override
    {
        if (m_pWatched != nullptr && pBar == m_pWatched && m_nKeepHidden < 0)
            m_nKeepHidden = bNoDelayedDestroy ? 1 : 0;
        CZaraMiniFrameWnd::RemoveControlBar(pBar, bDestroy, bNoDelayedDestroy);
    }
    CZaraBaseControlBar* m_pWatched = nullptr;
    // -1 until the watched bar leaves.
    int m_nKeepHidden = -1;
};

// A pane that notes whether the move into a tab window was announced as
// one whose layout comes later.
class CNotingPane : public CAnySidePane {
public:
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay) override
    {
        if (DYNAMIC_DOWNCAST(CZaraBaseTabWnd, pWndNewParent) != nullptr)
            m_nDelayed = bDelay ? 1 : 0;
        CAnySidePane::OnBeforeChangeParent(pWndNewParent, bDelay);
    }
    // -1 until it moves into a tab window.
    int m_nDelayed = -1;
};

}  // namespace tabbed_bar_test

// A floating tabbed bar that loses its last pane takes its mini frame along:
// the frame is not asked to stay hidden, and it goes.
TEST_F(TabbedBarTest, AFloatingTabbedBarEmptiedOfItsPanesTakesItsFrameAlong)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    // The mini frame deletes itself with its window.
    auto* pMiniFrame = new tabbed_bar_test::CNotingMiniFrame;
    ASSERT_TRUE(pMiniFrame->Create(L"", WS_POPUP | WS_VISIBLE, CRect(300, 250, 500, 450), &m_frame, 0));
    const HWND hMiniFrame = pMiniFrame->GetSafeHwnd();
    pTabbed->UndockControlBar(FALSE);
    pTabbed->SetParent(pMiniFrame);
    pMiniFrame->AddControlBar(pTabbed);
    ASSERT_EQ(pMiniFrame, pTabbed->GetParentMiniFrame());
    pMiniFrame->m_pWatched = pTabbed;
    const HWND hTabbed = pTabbed->GetSafeHwnd();
    // The panes go elsewhere first, as into documents.
    for (CTabPane* pPane : {&m_a, &m_b}) {
        pPane->SetParent(&m_frame);
        pTabbed->RemoveControlBar(pPane);
    }
    EXPECT_FALSE(::IsWindow(hTabbed));
    ASSERT_TRUE(::IsWindow(hMiniFrame));
    EXPECT_EQ(0, pMiniFrame->m_nKeepHidden);
    Pump();
    EXPECT_FALSE(::IsWindow(hMiniFrame)) << "destroyed, not kept hidden";
}

// A pane added as a tab announces its move into the tab window as one whose
// layout the caller does afterwards.
TEST_F(TabbedBarTest, APaneAddedAsATabLeavesTheLayoutToTheCaller)
{
    tabbed_bar_test::CNotingPane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 611, L"Noting"));
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    m_frame.RecalcLayout();
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);

    ASSERT_TRUE(pTabbed->AddTab(&pane, TRUE, TRUE, TRUE));
    EXPECT_EQ(pTabbed, pane.GetParentTabbedBar());
    EXPECT_EQ(1, pane.m_nDelayed);
    pane.DestroyWindow();
    Pump();
}

// With windows destroyed on removal, destroying the tab window destroys
// the window of every tab, also the one after a pane that took its own tab
// out while it was destroyed.
TEST_F(TabbedBarTest, ATabWindowDestroyingItsTabsReachesTheTabAfterAPane)
{
    CZaraTabbedControlBar* pTabbed = DropBOnCaptionOfA();
    ASSERT_NE(nullptr, pTabbed);
    CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_NE(nullptr, pTabWnd);
    // A plain window of the frame's, second of the three tabs.
    CWnd plain;
    ASSERT_TRUE(plain.Create(AfxRegisterWndClass(0), L"Plain", WS_CHILD, CRect(0, 0, 10, 10), &m_frame, 1));
    pTabWnd->InsertTab(&plain, L"Plain", 1, (UINT)-1, FALSE);
    ASSERT_EQ(3, pTabWnd->GetTabsNum());
    ASSERT_EQ(&plain, pTabWnd->GetTabWnd(1));
    const HWND hWnds[] = {m_a.GetSafeHwnd(), plain.GetSafeHwnd(), m_b.GetSafeHwnd()};
    pTabWnd->SetDestroyWindowsOnRemoval(TRUE);

    pTabWnd->DestroyWindow();
    Pump();
    for (HWND hWnd : hWnds)
        EXPECT_FALSE(::IsWindow(hWnd));
}
