// Docking bars of an MDI frame shown as tabbed documents: the bar in a new
// child and back at its docking place, a hosting child closed by itself or
// with the frame, and the "Tabbed Document" entries of the bar's menu, the
// tab group menu and the child's caption.

#include "CZaraBaseTabWnd.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraFramesWorkspaceServices.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraTabWnd.h"
#include "CZaraWorkspace.h"
#include "MessagePump.h"
#include "SizedPane.h"

#include <gtest/gtest.h>

#include <afxres.h>

#include <memory>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace mdi_tabbed_documents_test_unit {

namespace {

// The command id goes through one constant, so the entry looked up in a menu and the choice handed
// back compare as the same UINT value.
const UINT kTabbedDocumentCmd = static_cast<UINT>(-106);

// Screen coordinates let a rectangle taken while the bar is docked be compared with one taken
// under another parent window.
CRect ScreenRect(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

// The context-menu manager: notes the menu's "Tabbed Document" entry and
// answers the chosen command.
class CMenuServices : public CZaraFramesWorkspaceServices {
public:
    BOOL HasContextMenuManager() override { return TRUE; }
    UINT TrackContextMenu(HMENU hMenu, int /*x*/, int /*y*/, CWnd* /*pOwner*/, BOOL /*bRightAlign*/) override
    {
        // Counted on each call, so a test can tell a menu that was never offered from one that was
        // offered and dismissed.
        ++m_nTracked;
        // GetMenuState answers -1 for an id the menu lacks, which the cast keeps as -1. That is
        // also the starting value, so -1 means either no menu yet or a menu without the entry. The
        // state is read before the choice is returned, so it shows the menu as it was offered.
        m_nEntryState = static_cast<int>(::GetMenuState(hMenu, kTabbedDocumentCmd, MF_BYCOMMAND));
        // No real menu opens, so the tests never wait for input. 0 stands for a menu closed
        // without a choice.
        return m_uiChoice;
    }
    UINT m_uiChoice = 0;
    int m_nTracked = 0;
    int m_nEntryState = -1;
};

// Lives as a member of the fixture rather than on the heap, which is why it changes how the frame
// ends.
class CDocFrame : public CZaraMDIFrameWnd {
public:
    using CZaraMDIFrameWnd::OnCommand;
    BOOL Make()
    {
        if (!Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)))
            return FALSE;
        // Docking is enabled on all sides before any pane is made, as the tests dock to the left
        // and to the right.
        m_dockMgr.EnableDocking(CBRS_ALIGN_ANY);
        return TRUE;
    }

protected:
    // MFC's frame windows delete themselves here. This one is a fixture member, so the delete must
    // not happen.
    void PostNcDestroy() override {}
};

// Each test starts from a visible frame with the "Output" pane docked at the left and tabbed
// documents allowed. The menu services are swapped for the recording ones during the test only.
class MdiTabbedDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the swap, since TearDown has to put this object back.
        m_pSavedServices = &CZaraWorkspace::GetServices();
        CZaraWorkspace::SetServices(&m_services);
        ASSERT_TRUE(m_frame.Make());
        // Off in a new frame, as the menu test checks, so it is turned on for the tests here.
        m_frame.m_bTabbedDocumentsAllowed = TRUE;
        ASSERT_TRUE(m_pane.Make(&m_frame, 701, L"Output"));
        ASSERT_TRUE(m_pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        m_frame.RecalcLayout();
        // Measured after RecalcLayout, when the docked pane has its final place; the way back is
        // later compared with it.
        m_rectDocked = ScreenRect(&m_pane);
    }
    void TearDown() override
    {
        // Tests that own a pane of their own may have destroyed the frame already; its handle is
        // then null and this step is skipped.
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        // Messages still waiting are handled while the recording services are in place and the
        // fixture's objects exist.
        test_pump::DispatchWaiting();
        // m_services dies with the fixture, so the workspace must not keep pointing at it.
        CZaraWorkspace::SetServices(m_pSavedServices);
    }
    // The pane's parent is an MDI child only while one hosts it. For any other parent, such as the
    // frame or a dock site, the downcast gives null, so null reads as "not hosted".
    CZaraMDIChildWnd* Host() const { return DYNAMIC_DOWNCAST(CZaraMDIChildWnd, m_pane.GetParent()); }

    // Members are destroyed in reverse order, so the services outlast both the pane and the frame
    // declared below.
    CMenuServices m_services;
    CZaraWorkspaceServices* m_pSavedServices = nullptr;
    CDocFrame m_frame;
    CAnySidePane m_pane;
    CRect m_rectDocked;
};

TEST_F(MdiTabbedDocumentsTest, ABarBecomesTheWholeDocumentAndGoesBackToItsPlace)
{
    // An empty rectangle would make the comparison at the end of the test prove nothing.
    ASSERT_FALSE(m_rectDocked.IsRectEmpty());
    CZaraMDIChildWnd* pChild = m_frame.BarToTabbedDocument(&m_pane);
    ASSERT_NE(nullptr, pChild);
    // The link is checked from both ends: the pane's parent window is the child, and the child's
    // m_pHostedBar is the pane.
    EXPECT_EQ(pChild, Host());
    EXPECT_EQ(&m_pane, pChild->m_pHostedBar);
    EXPECT_TRUE(m_pane.IsMDITabbed());
    EXPECT_TRUE(m_pane.IsWindowVisible());
    CString strTitle;
    pChild->GetWindowText(strTitle);
    EXPECT_EQ(CString(L"Output"), strTitle);
    // The window text and the stored title are separate values, and both must take the pane's
    // title.
    EXPECT_EQ(CString(L"Output"), pChild->m_strTitle);
    // No caption: the bar covers the child's client area.
    EXPECT_EQ(0, m_pane.GetCaptionHeight());
    CRect rectClient;
    pChild->GetClientRect(rectClient);
    // The client rectangle starts at 0,0 in the child's own coordinates, so it is moved to the
    // screen before it is compared with the pane's.
    pChild->ClientToScreen(rectClient);
    EXPECT_EQ(rectClient, ScreenRect(&m_pane));
    // The docking layout no longer holds the bar.
    EXPECT_EQ(nullptr, m_frame.m_dockMgr.FindBarByID(701, FALSE));
    // Such a child stays in its frame.
    EXPECT_FALSE(pChild->CanTearOff());

    // Only the handle is used after the switch back, because the child object may be gone by then.
    const HWND hwndChild = pChild->GetSafeHwnd();
    ASSERT_TRUE(m_frame.TabbedDocumentToBar(pChild));
    // The child's end may be a posted message, so the queue is emptied before its handle is
    // tested.
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_EQ(&m_frame, m_pane.GetParentFrame());
    EXPECT_FALSE(m_pane.IsMDITabbed());
    EXPECT_TRUE(m_pane.IsWindowVisible());
    EXPECT_GT(m_pane.GetCaptionHeight(), 0);
    // The frame has not moved, so the same place in the layout means the same screen rectangle.
    EXPECT_EQ(m_rectDocked, ScreenRect(&m_pane));
    EXPECT_FALSE(m_frame.m_dockMgr.IsHiddenTabbedDocument(&m_pane));
}

// A child that counts its ends, made by the bar it is to host.
int g_nCountedChildrenDeleted = 0;
class CCountedChild : public CZaraMDIChildWnd {
public:
    // The test never receives a pointer to this child, so the destructor is the only place where
    // its end can be seen.
    ~CCountedChild() override { ++g_nCountedChildrenDeleted; }
};
class CCountedChildPane : public CAnySidePane {
public:
    CMDIChildWnd* CreateMDIChildFrame() override { return new CCountedChild; }
};

TEST_F(MdiTabbedDocumentsTest, AChildThatCannotBeMadeForTheBarIsNotLeft)
{
    // Outlives the frame, which the docking layout ties it to.
    std::unique_ptr<CCountedChildPane> pPane(new CCountedChildPane);
    ASSERT_TRUE(pPane->Make(&m_frame, 702, L"Counted"));
    ASSERT_TRUE(pPane->DockToFrameWindow(CBRS_ALIGN_RIGHT));
    // A frame without its client area: the child's Create fails before its window.
    const HWND hwndClient = m_frame.m_hWndMDIClient;
    m_frame.m_hWndMDIClient = nullptr;
    g_nCountedChildrenDeleted = 0;
    EXPECT_EQ(nullptr, m_frame.BarToTabbedDocument(pPane.get()));
    // Put back at once, so the frame has its client window again when it is destroyed below.
    m_frame.m_hWndMDIClient = hwndClient;
    // Exactly one: 0 would mean the failed child was leaked, 2 that a second one was made and
    // deleted.
    EXPECT_EQ(1, g_nCountedChildrenDeleted);
    EXPECT_FALSE(pPane->IsMDITabbed());
    // pPane is released when the test body returns, before TearDown runs. Destroying the frame
    // here keeps the pane alive until the frame is done with it; TearDown then finds no window.
    m_frame.DestroyWindow();
    test_pump::DispatchWaiting();
}

// A bar whose own kind of child starts from the base's: what the base makes
// is the child that hosts the bar.
class CBaseChildPane : public CAnySidePane {
public:
    CMDIChildWnd* CreateMDIChildFrame() override
    {
        m_pMade = CAnySidePane::CreateMDIChildFrame();
        return m_pMade;
    }
    // Only notes what the base returned and does not own it. It stays null if the override was
    // never called, which the test reports on its own.
    CMDIChildWnd* m_pMade = nullptr;
};

TEST_F(MdiTabbedDocumentsTest, TheBaseMakesTheLibrarysChildForTheBar)
{
    std::unique_ptr<CBaseChildPane> pPane(new CBaseChildPane);
    ASSERT_TRUE(pPane->Make(&m_frame, 703, L"Base"));
    ASSERT_TRUE(pPane->DockToFrameWindow(CBRS_ALIGN_RIGHT));
    // The conversion has to go through the pane's CreateMDIChildFrame, so the child returned here
    // must be the very one the pane noted.
    CZaraMDIChildWnd* pChild = m_frame.BarToTabbedDocument(pPane.get());
    ASSERT_NE(nullptr, pPane->m_pMade) << "the base made no child";
    EXPECT_TRUE(pPane->m_pMade->IsKindOf(RUNTIME_CLASS(CZaraMDIChildWnd)));
    EXPECT_EQ(pPane->m_pMade, pChild);
    ASSERT_NE(nullptr, pChild);
    EXPECT_EQ(pChild, pPane->GetParent());
    // Destroyed while pPane still exists, as in the test above.
    m_frame.DestroyWindow();
    test_pump::DispatchWaiting();
}

TEST_F(MdiTabbedDocumentsTest, OnlyAChildThatHostsABarGoesBack)
{
    // Not deleted by the test: an MFC child frame deletes itself once its window is destroyed,
    // here along with the main frame.
    auto* pPlain = new CZaraMDIChildWnd;
    ASSERT_TRUE(pPlain->Create(nullptr, L"plain", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150),
                               &m_frame));
    EXPECT_FALSE(m_frame.TabbedDocumentToBar(pPlain));
    // Null is a refused request, not an error: the answer is FALSE, the same as for a child
    // without a bar.
    EXPECT_FALSE(m_frame.TabbedDocumentToBar(nullptr));
    EXPECT_TRUE(::IsWindow(pPlain->GetSafeHwnd()));
    // Tearing off is refused only while a bar is hosted, so the plain child may leave the frame.
    EXPECT_TRUE(pPlain->CanTearOff());
}

// Closing a document hides the bar rather than ending it. The dock manager lists it so that it can
// be shown again later.
TEST_F(MdiTabbedDocumentsTest, ClosingTheChildKeepsTheBarHiddenForTheDockManager)
{
    CZaraMDIChildWnd* pChild = m_frame.BarToTabbedDocument(&m_pane);
    ASSERT_NE(nullptr, pChild);
    pChild->SendMessage(WM_CLOSE);
    test_pump::DispatchWaiting();
    ASSERT_TRUE(::IsWindow(m_pane.GetSafeHwnd()));
    // Windows destroys child windows together with their parent, so the pane must have moved to
    // the frame before the document's window went.
    EXPECT_EQ(&m_frame, m_pane.GetParent());
    EXPECT_FALSE(m_pane.IsWindowVisible());
    // Still TRUE with no child around it: the state says where the bar belongs when shown, not
    // that it is hosted now.
    EXPECT_TRUE(m_pane.IsMDITabbed());
    EXPECT_TRUE(m_frame.m_dockMgr.IsHiddenTabbedDocument(&m_pane));

    // Shown again, it comes back as a document and leaves the list.
    m_pane.ShowControlBar(TRUE, FALSE, TRUE);
    // Host() is dereferenced further down, so a missing child has to stop the test here.
    ASSERT_NE(nullptr, Host());
    EXPECT_TRUE(m_pane.IsWindowVisible());
    EXPECT_FALSE(m_frame.m_dockMgr.IsHiddenTabbedDocument(&m_pane));
    // Hidden, its child closes.
    const HWND hwndChild = Host()->GetSafeHwnd();
    m_pane.ShowControlBar(FALSE, FALSE, FALSE);
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_TRUE(m_frame.m_dockMgr.IsHiddenTabbedDocument(&m_pane));
}

TEST_F(MdiTabbedDocumentsTest, AHostedBarDestroyedOnItsOwnIsForgottenByItsChild)
{
    // Not the fixture's pane: this one goes first.
    std::unique_ptr<CAnySidePane> pPane(new CAnySidePane);
    ASSERT_TRUE(pPane->Make(&m_frame, 704, L"Going"));
    ASSERT_TRUE(pPane->DockToFrameWindow(CBRS_ALIGN_RIGHT));
    CZaraMDIChildWnd* pChild = m_frame.BarToTabbedDocument(pPane.get());
    ASSERT_NE(nullptr, pChild);
    ASSERT_EQ(pPane.get(), pChild->m_pHostedBar);
    const HWND hwndChild = pChild->GetSafeHwnd();
    // The test holds the object through pPane, so the pane itself outlives its window and only the
    // child has to react.
    pPane->DestroyWindow();
    // A bar that deletes itself with its window would be freed by now.
    EXPECT_EQ(nullptr, pChild->m_pHostedBar);
    // Read before the queue is emptied, while pChild still exists; the child closes only with the
    // messages dispatched next.
    EXPECT_TRUE(pChild->CanTearOff());
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndChild));
}

// The opposite of closing one document: with the frame closing there is nothing to come back to,
// so the bar's window goes with its child and is not listed as hidden.
TEST_F(MdiTabbedDocumentsTest, ClosingTheFrameLeavesTheBarToItsChild)
{
    CZaraMDIChildWnd* pChild = m_frame.BarToTabbedDocument(&m_pane);
    ASSERT_NE(nullptr, pChild);
    // As while the frame's close runs.
    m_frame.m_bInClose = TRUE;
    pChild->DestroyWindow();
    // Cleared so that TearDown destroys the frame from its ordinary state.
    m_frame.m_bInClose = FALSE;
    EXPECT_FALSE(::IsWindow(m_pane.GetSafeHwnd()));
    EXPECT_FALSE(m_frame.m_dockMgr.IsHiddenTabbedDocument(&m_pane));
}

TEST_F(MdiTabbedDocumentsTest, TheBarsMenuOffersTheSwitchBothWays)
{
    struct Case {
        const char* pszName;
        BOOL bAllowed;
        BOOL bFullScreen;
        BOOL bGreyed;
    };
    // The entry is usable only when documents are allowed and the frame is not full screen; either
    // condition alone greys it.
    const Case cases[] = {
        {"allowed", TRUE, FALSE, FALSE},
        {"not allowed (the default)", FALSE, FALSE, TRUE},
        {"full screen", TRUE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        m_frame.m_bTabbedDocumentsAllowed = c.bAllowed;
        // Only the flag is set, so the frame does not really change its size or bars between the
        // cases.
        m_frame.m_frameImpl.m_FullScreenMgr.m_bFullScreenOn = c.bFullScreen;
        // Choosing nothing leaves the bar docked, so each case starts from the same state.
        m_services.m_uiChoice = 0;
        m_pane.OnShowControlBarMenu(CPoint(20, 20));
        // Needed before the mask below: -1 has all bits set, so a missing entry would otherwise
        // pass for a greyed one.
        ASSERT_NE(-1, m_services.m_nEntryState) << c.pszName;
        EXPECT_EQ(c.bGreyed, (m_services.m_nEntryState & MF_GRAYED) != 0) << c.pszName;
    }
    m_frame.m_frameImpl.m_FullScreenMgr.m_bFullScreenOn = FALSE;
    // A frame fresh from its constructor, without a window, shows the default that SetUp
    // overrides.
    EXPECT_FALSE(CZaraMDIFrameWnd().IsTabbedDocumentModeAllowed());

    // Chosen on a docked bar: a document; on a hosted bar: back, checked.
    m_frame.m_bTabbedDocumentsAllowed = TRUE;
    m_services.m_uiChoice = kTabbedDocumentCmd;
    m_pane.OnShowControlBarMenu(CPoint(20, 20));
    CZaraMDIChildWnd* pChild = Host();
    ASSERT_NE(nullptr, pChild);
    const HWND hwndChild = pChild->GetSafeHwnd();
    // The choice is still set, so this second menu undoes the first. The state was noted before
    // the choice was answered and so shows the entry while the bar was hosted.
    m_pane.OnShowControlBarMenu(CPoint(20, 20));
    EXPECT_NE(0, m_services.m_nEntryState & MF_CHECKED);
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_EQ(&m_frame, m_pane.GetParentFrame());
    EXPECT_FALSE(m_pane.IsMDITabbed());
}

TEST_F(MdiTabbedDocumentsTest, TheGroupMenuAndTheCaptionGiveTheBarBack)
{
    CZaraMDIChildWnd* pChild = m_frame.BarToTabbedDocument(&m_pane);
    ASSERT_NE(nullptr, pChild);
    // Made the active child first, so the group menu below is about the document that hosts the
    // bar.
    m_frame.MDIActivate(pChild);
    // Without the tabbed-document item nothing shows.
    EXPECT_FALSE(m_frame.OfferGroupMenu(CPoint(10, 10), 0x0F, FALSE));
    EXPECT_EQ(0, m_services.m_nTracked);
    // Shown, checked, not chosen: the child stays.
    EXPECT_TRUE(m_frame.OfferGroupMenu(CPoint(10, 10), 0x10, FALSE));
    EXPECT_EQ(MF_CHECKED, m_services.m_nEntryState & MF_CHECKED);
    EXPECT_EQ(pChild, Host());

    // The caption's right click shows the bar's menu, unless maximised.
    m_services.m_nTracked = 0;
    // Sent straight to the child with the caption as the hit-test code; no mouse or real caption
    // position is involved.
    pChild->SendMessage(WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(30, 30));
    EXPECT_EQ(1, m_services.m_nTracked);
    pChild->ShowWindow(SW_MAXIMIZE);
    pChild->SendMessage(WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(30, 30));
    // Still 1 from the click before: the maximised child showed no second menu.
    EXPECT_EQ(1, m_services.m_nTracked);
    pChild->ShowWindow(SW_RESTORE);

    const HWND hwndChild = pChild->GetSafeHwnd();
    m_services.m_uiChoice = kTabbedDocumentCmd;
    // The same call as before, now with the command chosen, so the child gives its bar back and
    // closes.
    EXPECT_TRUE(m_frame.OfferGroupMenu(CPoint(10, 10), 0x10, FALSE));
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_FALSE(m_pane.IsMDITabbed());
}

TEST_F(MdiTabbedDocumentsTest, TabGroupsOfferTheSwitchForAHostingChildOutsideFullScreen)
{
    // The client area works with tab groups only once they are enabled, so this comes before any
    // query for group menu items.
    m_frame.EnableTabGroups(TRUE, CZaraMDITabSettings());
    CZaraMDIChildWnd* pChild = m_frame.BarToTabbedDocument(&m_pane);
    ASSERT_NE(nullptr, pChild);
    m_frame.MDIActivate(pChild);
    m_frame.m_clientArea.RefreshGroups(TRUE);
    // Only the 0x10 bit is tested, since the other items of the group menu may vary.
    EXPECT_NE(0u, m_frame.m_clientArea.GetGroupMenuItems() & 0x10);
    m_frame.m_frameImpl.m_FullScreenMgr.m_bFullScreenOn = TRUE;
    EXPECT_EQ(0u, m_frame.m_clientArea.GetGroupMenuItems() & 0x10);
    m_frame.m_frameImpl.m_FullScreenMgr.m_bFullScreenOn = FALSE;

    auto* pPlain = new CZaraMDIChildWnd;
    ASSERT_TRUE(pPlain->Create(nullptr, L"plain", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150),
                               &m_frame));
    m_frame.MDIActivate(pPlain);
    m_frame.m_clientArea.RefreshGroups(TRUE);
    // The active child now hosts no bar, so the item is absent although the hosting child is still
    // open.
    EXPECT_EQ(0u, m_frame.m_clientArea.GetGroupMenuItems() & 0x10);
}

TEST_F(MdiTabbedDocumentsTest, AStoredTabOfADocumentBarBringsTheBarBack)
{
    // The path given to SaveState and LoadState ends in a backslash; the key is deleted under the
    // same name without it. Deleting it before and after keeps one run's state out of the next.
    const LPCTSTR kProfile = L"Software\\ArdmoorTests\\MdiTabbedDocuments\\";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ArdmoorTests\\MdiTabbedDocuments");
    m_frame.EnableTabGroups(TRUE, CZaraMDITabSettings());
    ASSERT_NE(nullptr, m_frame.BarToTabbedDocument(&m_pane));
    m_frame.m_clientArea.RefreshGroups(TRUE);
    // Saved while the bar is a document, so the stored tab refers to the bar.
    ASSERT_TRUE(m_frame.m_clientArea.SaveState(kProfile, 0, FALSE));
    CZaraMDIChildWnd* pChild = Host();
    ASSERT_NE(nullptr, pChild);
    ASSERT_TRUE(m_frame.TabbedDocumentToBar(pChild));
    test_pump::DispatchWaiting();
    // With the bar docked again, the child found after LoadState can only be one that loading has
    // made.
    ASSERT_EQ(nullptr, Host());

    ASSERT_TRUE(m_frame.m_clientArea.LoadState(kProfile, 0, FALSE));
    CZaraMDIChildWnd* pRestored = Host();
    ASSERT_NE(nullptr, pRestored);
    EXPECT_TRUE(m_pane.IsMDITabbed());
    ASSERT_FALSE(m_frame.m_clientArea.GetGroups().IsEmpty());
    CZaraTabWnd* pGroup = m_frame.m_clientArea.GetGroups().GetHead();
    // One tab and no more: loading must not leave a second tab for the same bar.
    ASSERT_EQ(1, pGroup->GetTabsNum());
    EXPECT_EQ(pRestored, pGroup->GetTabWnd(0));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ArdmoorTests\\MdiTabbedDocuments");
}

TEST_F(MdiTabbedDocumentsTest, ATabOfATabbedBarBecomesADocumentAndTheBarKeepsTheOthers)
{
    CAnySidePane other;
    ASSERT_TRUE(other.Make(&m_frame, 702, L"Errors"));
    CZaraDockingControlBar* pTabbed = nullptr;
    // The tabbed bar that now holds both panes comes back through the last argument.
    ASSERT_NE(nullptr, other.AttachToTabWnd(&m_pane, 0, TRUE, &pTabbed));
    ASSERT_NE(nullptr, pTabbed);
    auto* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pTabbed);
    ASSERT_NE(nullptr, pTabbedBar);
    ASSERT_EQ(2, pTabbedBar->GetTabsNum());
    // The newly attached pane is the active tab, and that is the tab the conversion below takes
    // out.
    ASSERT_EQ(&other, pTabbedBar->GetTabWindow()->GetActiveWnd());
    // The menu of the active tab's pane: the tabbed bar converts that tab.
    other.ConvertToTabbedDocument(TRUE);
    CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, other.GetParent());
    ASSERT_NE(nullptr, pChild);
    EXPECT_TRUE(other.IsMDITabbed());
    EXPECT_TRUE(other.IsWindowVisible());
    // Two tabs less the converted one; the tabbed bar itself survives with the pane that was there
    // first.
    EXPECT_EQ(1, pTabbedBar->GetTabsNum());
    EXPECT_EQ(&m_pane, pTabbedBar->GetTabPane(0));

    // A hosted pane destroyed takes its child along and leaves no record.
    const HWND hwndChild = pChild->GetSafeHwnd();
    other.DestroyWindow();
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_FALSE(m_frame.m_dockMgr.IsHiddenTabbedDocument(&other));
}

// A pane that floats in a frame able to hold several.
class CMultiFloatPane : public CZaraDockingControlBar {
public:
    BOOL Make(CWnd* pParent, UINT nID, LPCTSTR lpszTitle)
    {
        SetMinSize(CSize(40, 40));
        EnableDocking(CBRS_ALIGN_ANY);
        return Create(lpszTitle, pParent, CRect(0, 0, 150, 200), TRUE, nID,
                      WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI);
    }
};

// A floating frame's panes turned into tabbed documents: the pane becomes
// a document of its own and the floating frame no longer shows.
TEST_F(MdiTabbedDocumentsTest, AFloatingFramesPaneBecomesADocumentAndTheFrameNoLongerShows)
{
    CMultiFloatPane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 703, L"Find Results"));
    // Floating puts the pane into a mini frame, which the test reaches through the pane itself.
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 200, 460, 360), 0, TRUE));
    test_pump::DispatchWaiting();
    auto* pMulti = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pane.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMulti);
    // The floating frame may be destroyed by the conversion, so later checks use its handle and
    // not pMulti.
    const HWND hwndMulti = pMulti->GetSafeHwnd();

    pMulti->ConvertToTabbedDocument();
    test_pump::DispatchWaiting();
    auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pane.GetParent());
    ASSERT_NE(nullptr, pChild);
    EXPECT_EQ(&pane, pChild->m_pHostedBar);
    EXPECT_TRUE(pane.IsMDITabbed());
    CString strChildTitle;
    pChild->GetWindowText(strChildTitle);
    EXPECT_EQ(CString(L"Find Results"), strChildTitle);
    CRect rectClient;
    pChild->GetClientRect(rectClient);
    pChild->ClientToScreen(rectClient);
    EXPECT_EQ(rectClient, ScreenRect(&pane));
    // Either outcome is accepted: the emptied floating frame may be destroyed or just hidden.
    EXPECT_FALSE(::IsWindow(hwndMulti) && ::IsWindowVisible(hwndMulti)) << "nothing left to show";
    // The pane is local to this test, so its window is ended here, while the frame still exists.
    pane.DestroyWindow();
    test_pump::DispatchWaiting();
}

TEST_F(MdiTabbedDocumentsTest, AStoredDocumentOfATabComesBackOutOfItsTabbedBar)
{
    const LPCTSTR kProfile = L"Software\\ArdmoorTests\\MdiTabbedDocuments\\";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ArdmoorTests\\MdiTabbedDocuments");
    m_frame.EnableTabGroups(TRUE, CZaraMDITabSettings());
    CAnySidePane other;
    ASSERT_TRUE(other.Make(&m_frame, 702, L"Errors"));
    CZaraDockingControlBar* pTabbed = nullptr;
    ASSERT_NE(nullptr, other.AttachToTabWnd(&m_pane, 0, TRUE, &pTabbed));
    auto* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pTabbed);
    ASSERT_NE(nullptr, pTabbedBar);
    // "Errors" becomes a document and "Output" stays behind as the only tab, and this is the
    // arrangement that gets saved.
    other.ConvertToTabbedDocument(TRUE);
    CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, other.GetParent());
    ASSERT_NE(nullptr, pChild);
    m_frame.m_clientArea.RefreshGroups(TRUE);
    ASSERT_TRUE(m_frame.m_clientArea.SaveState(kProfile, 0, FALSE));
    // Back among the tabs, as a saved layout may have it.
    ASSERT_TRUE(m_frame.TabbedDocumentToBar(pChild));
    test_pump::DispatchWaiting();
    ASSERT_TRUE(other.IsTabbed()) << "back in its tabbed bar";
    // The layout now contradicts the stored state, so loading has to pull the pane out of a live
    // tabbed bar.
    ASSERT_EQ(2, pTabbedBar->GetTabsNum());

    ASSERT_TRUE(m_frame.m_clientArea.LoadState(kProfile, 0, FALSE));
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraMDIChildWnd, other.GetParent()));
    EXPECT_TRUE(other.IsMDITabbed());
    // Down from 2 to 1: the pane was moved, not shown in both places.
    EXPECT_EQ(1, pTabbedBar->GetTabsNum());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ArdmoorTests\\MdiTabbedDocuments");
}

TEST_F(MdiTabbedDocumentsTest, TheBarsMenuOffersDocumentBarsOpenOrClosed)
{
    m_frame.m_dockMgr.EnableBarsMenu(TRUE, 0, nullptr, FALSE);
    // Builds a new menu on each call, so the answer reflects the bars as they are now;
    // GetMenuState gives -1 when the id is not in it.
    auto menuHas = [&](UINT nID) {
        CMenu menu;
        menu.CreatePopupMenu();
        m_frame.m_dockMgr.BuildControlBarsMenu(menu, FALSE);
        return menu.GetMenuState(nID, MF_BYCOMMAND) != static_cast<UINT>(-1);
    };
    CZaraMDIChildWnd* pChild = m_frame.BarToTabbedDocument(&m_pane);
    ASSERT_NE(nullptr, pChild);
    EXPECT_TRUE(menuHas(701));
    pChild->SendMessage(WM_CLOSE);
    test_pump::DispatchWaiting();
    ASSERT_TRUE(m_frame.m_dockMgr.IsHiddenTabbedDocument(&m_pane));
    EXPECT_TRUE(menuHas(701));
    // Only toolbars: no documents.
    CMenu toolbarsOnly;
    toolbarsOnly.CreatePopupMenu();
    // The second argument limits the menu to toolbars, so 701 is missing although the closed
    // document is still on the hidden list.
    m_frame.m_dockMgr.BuildControlBarsMenu(toolbarsOnly, TRUE);
    EXPECT_EQ(static_cast<UINT>(-1), toolbarsOnly.GetMenuState(701, MF_BYCOMMAND));

    // Chosen: the closed document opens again.
    menuHas(701);
    // The full menu was built again just before, because the last one built held toolbars only and
    // had no 701 to choose.
    EXPECT_TRUE(m_frame.m_dockMgr.ProcessBarsMenuCommand(701, 0, nullptr, nullptr));
    EXPECT_NE(nullptr, Host());
    EXPECT_TRUE(m_pane.IsWindowVisible());
    EXPECT_FALSE(m_frame.m_dockMgr.IsHiddenTabbedDocument(&m_pane));
}

}  // namespace

}  // namespace mdi_tabbed_documents_test_unit
