// The main-frame harness: a frame made through a document template from
// its own resources, as the application makes its main frame.

#include "CZaraFrameImpl.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraRegistry.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraWorkspace.h"
#include "FramesTestSupport.h"
#include "HarnessIds.h"
#include "HarnessMainFrame.h"
#include "RegistryScratchKey.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace harness_test_unit {

namespace {

// A fixed work area makes placement independent of the monitor the tests run on.
RECT g_rcWork = {0, 0, 1280, 1024};
BOOL FakeWorkArea(POINT, RECT* pRect)
{
    *pRect = g_rcWork;
    return TRUE;
}

// SetUp prepares application, workspace and globals but opens no frame. Each test calls Open
// itself and may Close and Open again; both frames then share the scratch registry key, so what
// the first one stores the second can read.
class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MFC puts "Software\" in front of the name itself, so the scratch path is passed without
        // it.
        m_app.SetRegistryKey(m_key.Path().Mid(static_cast<int>(wcslen(L"Software\\"))));
        m_app.m_lpCmdLine = const_cast<LPTSTR>(L"");
        m_app.m_nCmdShow = SW_SHOWNORMAL;
        m_workspace.SetRegistryBase(L"Harness");
        CZaraFrameImpl::s_pfnWorkAreaOf = FakeWorkArea;
        CHarnessDoc::s_bAllowClose = TRUE;
    }
    void TearDown() override
    {
        // Has to come before Close: with FALSE the document would refuse WM_CLOSE and the frame
        // would outlive the fixture.
        CHarnessDoc::s_bAllowClose = TRUE;
        Close();
        m_app.m_pMainWnd = nullptr;
        // A static option, which would otherwise carry over into the next test once a frame has
        // read it as on.
        CZaraToolBar::m_bLargeIcons = FALSE;
    }

    // A new harness frame with its document, hidden.
    CHarnessMainFrame* Open()
    {
        CDocument* pDoc = m_template->OpenDocumentFile(nullptr, FALSE);
        if (pDoc == nullptr)
            return nullptr;
        POSITION pos = pDoc->GetFirstViewPosition();
        CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
        // Stored before the class check below, so Close can still reach a frame that turned out to
        // be of another class.
        m_hwndFrame = pView != nullptr ? pView->GetParentFrame()->GetSafeHwnd() : nullptr;
        // FromHandlePermanent finds only windows that already have an object and gives null for a
        // null handle, and the cast passes null on. A missing view and a wrong frame class
        // therefore both come back as null.
        return DYNAMIC_DOWNCAST(CHarnessMainFrame, CWnd::FromHandlePermanent(m_hwndFrame));
    }
    void Close()
    {
        // SendMessage returns only after the close has been handled, so the window is gone by the
        // next line unless the document refused.
        if (m_hwndFrame != nullptr && ::IsWindow(m_hwndFrame))
            ::SendMessageW(m_hwndFrame, WM_CLOSE, 0, 0);
        // Makes a second Close harmless, such as the one in TearDown after a test has closed the
        // frame itself.
        m_hwndFrame = nullptr;
        // With no main window set, the template makes the next frame it opens the main window.
        m_app.m_pMainWnd = nullptr;
    }

    RegistryScratchKey m_key;
    CWinApp m_app{L"UiFramesHarness"};
    CZaraWorkspace m_workspace;
    std::unique_ptr<CSingleDocTemplate> m_template{CHarnessMainFrame::NewTemplate()};
    HWND m_hwndFrame = nullptr;
};

TEST_F(HarnessTest, CreatedThroughTheTemplate)
{
    CHarnessMainFrame* pFrame = Open();
    ASSERT_NE(nullptr, pFrame);

    // The frame's own resource: title, accelerators, toolbar layout.
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    EXPECT_NE(-1, strTitle.Find(L"Harness")) << strTitle.GetString();
    EXPECT_NE(nullptr, pFrame->m_hAccelTable);
    EXPECT_EQ(3, pFrame->m_wndToolBar.GetCount());
    EXPECT_EQ(IDR_HARNESS, pFrame->m_frameImpl.m_nIDDefaultResource);
    EXPECT_FALSE(pFrame->m_frameImpl.m_bIsLoadingFrame);

    // The menu bar shows the frame's menu in place of the Windows menu.
    EXPECT_EQ(&pFrame->m_wndMenuBar, pFrame->m_frameImpl.m_pMenuBar);
    EXPECT_EQ(nullptr, ::GetMenu(pFrame->GetSafeHwnd()));
    EXPECT_NE(nullptr, pFrame->m_wndMenuBar.GetMenu());
    EXPECT_EQ(3, pFrame->m_wndMenuBar.GetCount());
    EXPECT_EQ(IDR_HARNESS, pFrame->m_wndMenuBar.GetDefaultMenuResId());
    EXPECT_EQ(&pFrame->m_wndMenuBar, pFrame->GetControlBar(AFX_IDW_MENUBAR));
    // MFC's own version of this call sets the given menu on the window. The check below makes sure
    // that the Windows menu does not come back beside the menu bar.
    pFrame->OnUpdateFrameMenu(pFrame->m_hMenuDefault);
    EXPECT_EQ(nullptr, ::GetMenu(pFrame->GetSafeHwnd()));

    // Bars listed with the frame, the splitter and its panes.
    EXPECT_EQ(&pFrame->m_wndToolBar, pFrame->GetControlBar(AFX_IDW_TOOLBAR));
    EXPECT_EQ(&pFrame->m_wndStatusBar, pFrame->GetControlBar(AFX_IDW_STATUS_BAR));
    EXPECT_EQ(4, pFrame->m_wndStatusBar.GetCount());
    EXPECT_EQ(&pFrame->m_wndSplitter, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(AFX_IDW_PANE_FIRST, pFrame->m_wndSplitter.GetPane(0, 0)->GetDlgCtrlID());
    // MFC numbers panes by row and column, 16 ids to a row: row 0, column 1 gives the first id
    // plus 0 * 16 + 1.
    EXPECT_EQ(AFX_IDW_PANE_FIRST + 1, pFrame->m_wndSplitter.GetPane(0, 1)->GetDlgCtrlID());
    EXPECT_NE(nullptr, CZaraFrameImpl::GetFrameList().Find(pFrame));

    // Toolbar at the top, status bar along the bottom, the splitter between.
    pFrame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    const CRect rectMenuBar = ChildRect(pFrame, &pFrame->m_wndMenuBar);
    const CRect rectToolbar = ChildRect(pFrame, &pFrame->m_wndToolBar);
    const CRect rectStatus = ChildRect(pFrame, &pFrame->m_wndStatusBar);
    const CRect rectSplitter = ChildRect(pFrame, &pFrame->m_wndSplitter);
    // Heights depend on fonts and system settings, so only relations are checked: each band starts
    // where the one above ends and spans the whole width. With a client height of 440 and a status
    // bar of 20, the status bar must run from 420 to 440 and the splitter must end at 420.
    EXPECT_EQ(CRect(0, 0, rectClient.right, rectMenuBar.Height()), rectMenuBar);
    EXPECT_GT(rectMenuBar.Height(), 0);
    EXPECT_EQ(rectMenuBar.bottom, rectToolbar.top);
    EXPECT_GT(rectToolbar.Height(), 0);
    EXPECT_EQ(CRect(0, rectClient.bottom - rectStatus.Height(), rectClient.right, rectClient.bottom), rectStatus);
    EXPECT_EQ(CRect(0, rectToolbar.bottom, rectClient.right, rectStatus.top), rectSplitter);
}

BOOL Visible(const CWnd& wnd)
{
    // The style bit is read because Open leaves the frame hidden, and IsWindowVisible would then
    // be FALSE for each of its bars.
    return (wnd.GetStyle() & WS_VISIBLE) != 0;
}

TEST_F(HarnessTest, AllBarsHideAndComeBack)
{
    CHarnessMainFrame* pFrame = Open();
    ASSERT_NE(nullptr, pFrame);
    // Shown for the first time, the frame lays its bars out.
    pFrame->ShowWindow(SW_SHOWNORMAL);
    const CRect rectView = ChildRect(pFrame, &pFrame->m_wndSplitter);
    // Fatal, since the rectangle compared at the end is of use only if the first layout has really
    // run.
    ASSERT_EQ(ChildRect(pFrame, &pFrame->m_wndToolBar).bottom, rectView.top);

    // Menu bar and toolbar hide in place; the view takes their room.
    pFrame->ShowAllControlBars(FALSE);
    EXPECT_FALSE(Visible(pFrame->m_wndMenuBar));
    EXPECT_FALSE(Visible(pFrame->m_wndToolBar));
    EXPECT_TRUE(Visible(pFrame->m_wndStatusBar));
    // At 0 the splitter has taken the room of both docked bars; hiding them without a new layout
    // would leave an empty strip.
    EXPECT_EQ(0, ChildRect(pFrame, &pFrame->m_wndSplitter).top);

    pFrame->ShowAllControlBars(TRUE);
    EXPECT_TRUE(Visible(pFrame->m_wndMenuBar));
    EXPECT_TRUE(Visible(pFrame->m_wndToolBar));
    EXPECT_EQ(rectView, ChildRect(pFrame, &pFrame->m_wndSplitter));
}

// The frame is taken into preview and back out. In MFC's own frame the visible bars are exchanged
// through dwStates; here the value passed in must come back unchanged both times.
TEST_F(HarnessTest, PrintPreviewModeMarksTheFrameAndKeepsTheBarStates)
{
    CHarnessMainFrame* pFrame = Open();
    ASSERT_NE(nullptr, pFrame);
    CPrintPreviewState state;
    state.dwStates = 0x5;

    pFrame->OnSetPreviewMode(TRUE, &state);
    EXPECT_EQ(pFrame, pFrame->m_pPrintPreviewFrame);
    EXPECT_TRUE(pFrame->m_frameImpl.IsPrintPreview());
    EXPECT_FALSE(Visible(pFrame->m_wndToolBar));
    EXPECT_EQ(0x5u, state.dwStates);

    pFrame->OnSetPreviewMode(FALSE, &state);
    EXPECT_EQ(nullptr, pFrame->m_pPrintPreviewFrame);
    EXPECT_FALSE(pFrame->m_frameImpl.IsPrintPreview());
    EXPECT_TRUE(Visible(pFrame->m_wndToolBar));
    EXPECT_EQ(0x5u, state.dwStates);
    // The splitter must hold the first pane's id again, as the frame's layout gives the remaining
    // room to the child with that id.
    EXPECT_EQ(&pFrame->m_wndSplitter, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
}

TEST_F(HarnessTest, LargeIconsOptionIsReadWhenTheFrameLoads)
{
    // Without stored toolbar parameters the option stays off.
    ASSERT_NE(nullptr, Open());
    EXPECT_FALSE(CZaraToolBar::m_bLargeIcons);
    // The option is read while a frame loads, so the stored value can show only in a new frame.
    // The first one is closed before the value is written.
    Close();

    CZaraRegistry reg(FALSE, FALSE);
    // The scratch registry starts without this key, so it is created first, below the workspace's
    // own section.
    ASSERT_TRUE(reg.CreateKey(m_workspace.GetRegSectionPath(L"") + L"DIZToolbarParameters"));
    ASSERT_TRUE(reg.Write(L"LargeIcons", 1));
    ASSERT_NE(nullptr, Open());
    EXPECT_TRUE(CZaraToolBar::m_bLargeIcons);
}

TEST_F(HarnessTest, PlacementStoredOnCloseIsRestoredByTheNextFrame)
{
    CHarnessMainFrame* pFrame = Open();
    ASSERT_NE(nullptr, pFrame);
    // 420 wide and 320 high, and wholly inside the 1280 by 1024 work area, so restoring has no
    // cause to move it.
    const CRect rectPlaced(40, 50, 460, 370);
    pFrame->SetWindowPos(nullptr, rectPlaced.left, rectPlaced.top, rectPlaced.Width(), rectPlaced.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    // Close clears m_hwndFrame, so a copy is needed to see that the first window is really gone
    // and not merely hidden.
    const HWND hwndFirst = m_hwndFrame;
    Close();
    ASSERT_FALSE(::IsWindow(hwndFirst));

    CHarnessMainFrame* pNext = Open();
    ASSERT_NE(nullptr, pNext);
    CRect rect;
    pNext->GetWindowRect(rect);
    EXPECT_EQ(rectPlaced, rect);
}

TEST_F(HarnessTest, F6AcceleratorsCycleThePanesThroughTheFrame)
{
    CHarnessMainFrame* pFrame = Open();
    ASSERT_NE(nullptr, pFrame);
    pFrame->ShowWindow(SW_SHOW);
    CWnd* pLeft = pFrame->m_wndSplitter.GetPane(0, 0);
    CWnd* pRight = pFrame->m_wndSplitter.GetPane(0, 1);
    pFrame->SetActiveView(static_cast<CView*>(pLeft));
    pLeft->SetFocus();
    // Both halves of the test start from a known focus; without it the move to the right pane
    // would prove nothing.
    ASSERT_EQ(pLeft->GetSafeHwnd(), ::GetFocus());

    // Taken from the frame's accelerators: the pane cycle runs (it stops
    // the splitter's own wrapping) and the next pane gets the focus.
    pFrame->m_bNextPaneCommands = FALSE;
    // A high word of 1 marks the command as coming from an accelerator, 0 would mean a menu.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_NEXT_PANE, 1), 0);
    EXPECT_TRUE(pFrame->m_wndSplitter.m_bWrapPanes);
    EXPECT_EQ(pRight->GetSafeHwnd(), ::GetFocus());

    pFrame->m_bNextPaneCommands = TRUE;
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_PREV_PANE, 1), 0);
    // The splitter's wrapping is expected to be the opposite of m_bNextPaneCommands: FALSE gave
    // TRUE above, TRUE gives FALSE here. With two panes, the step back returns to the left one.
    EXPECT_FALSE(pFrame->m_wndSplitter.m_bWrapPanes);
    EXPECT_EQ(pLeft->GetSafeHwnd(), ::GetFocus());
}

struct WinEvent {
    DWORD event;
    HWND hwnd;
    LONG idObject;
    bool operator==(const WinEvent& o) const { return event == o.event && hwnd == o.hwnd && idObject == o.idObject; }
};
// Global because the callback is a plain function and has no argument to carry a destination.
std::vector<WinEvent> g_events;
void WINAPI RecordWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG /*idChild*/)
{
    g_events.push_back({event, hwnd, idObject});
}

// Accessibility support on, its events noted, for one scope.
struct WinEventsNoted {
    // Clears the list first, so events from an earlier scope are not counted.
    WinEventsNoted()
    {
        g_events.clear();
        g_globalData.m_bEnableAccessibility = TRUE;
        g_globalData.m_pfNotifyWinEvent = RecordWinEvent;
    }
    ~WinEventsNoted()
    {
        g_globalData.m_pfNotifyWinEvent = m_pfnSaved;
        g_globalData.m_bEnableAccessibility = m_bSavedEnable;
    }
    // Both old values are saved by member initialisers, which run before the constructor's body
    // changes the globals, although they stand below it.
    const BOOL m_bSavedEnable = g_globalData.m_bEnableAccessibility;
    const ZARA_NOTIFYWINEVENT m_pfnSaved = g_globalData.m_pfNotifyWinEvent;
};

TEST_F(HarnessTest, PopupMenusAreAnnouncedToAccessibilityClients)
{
    CHarnessMainFrame* pFrame = Open();
    ASSERT_NE(nullptr, pFrame);
    pFrame->ShowWindow(SW_SHOW);
    // Starts only after the frame is shown, so the events of its first appearance are not
    // recorded.
    WinEventsNoted noted;

    // A menu bar's drop-down closed other than by Escape: the menu ends.
    pFrame->SendMessage(WM_MENUCHAR, MAKEWPARAM(L'F', MF_POPUP), 0);
    CZaraToolbarMenuButton* pDropped = pFrame->m_wndMenuBar.GetDroppedDownMenu();
    ASSERT_NE(nullptr, pDropped);
    // Copied now, because the popup may no longer exist after WM_CLOSE while its handle is still
    // needed to pick out the events.
    const HWND hwndPopup = pDropped->m_pPopupMenu->GetSafeHwnd();
    pDropped->m_pPopupMenu->SendMessage(WM_CLOSE);
    const std::vector<WinEvent> closed = {{EVENT_SYSTEM_MENUPOPUPSTART, hwndPopup, OBJID_WINDOW},
                                          {EVENT_SYSTEM_MENUEND, hwndPopup, OBJID_WINDOW}};
    std::vector<WinEvent> menuEvents;
    // Other windows may raise events of their own in the meantime; only those of the popup are
    // kept, in the order they came.
    for (const WinEvent& e : g_events)
        if (e.hwnd == hwndPopup)
            menuEvents.push_back(e);
    // Number and order both count: one start, then one menu end, and nothing else for this window.
    EXPECT_EQ(closed, menuEvents);
}

TEST_F(HarnessTest, MenuCharAnswersForATakenMnemonicOnly)
{
    CHarnessMainFrame* pFrame = Open();
    ASSERT_NE(nullptr, pFrame);
    pFrame->ShowWindow(SW_SHOW);
    HMENU hMenu = pFrame->m_wndMenuBar.GetMenu();

    // Alt+F opens the menu bar's File menu: the Windows menu loop ends
    // without a beep.
    EXPECT_EQ(static_cast<LRESULT>(0xFFFF0002u),
              pFrame->SendMessage(WM_MENUCHAR, MAKEWPARAM(L'F', MF_POPUP), reinterpret_cast<LPARAM>(hMenu)));
    // Starts at -1, so the 0 expected below must have been written by the call.
    int iDropped = -1;
    CZaraToolbarMenuButton* pDropped = pFrame->m_wndMenuBar.GetDroppedDownMenu(&iDropped);
    ASSERT_NE(nullptr, pDropped);
    EXPECT_EQ(0, iDropped);
    ASSERT_NE(nullptr, pDropped->m_pPopupMenu);
    // Closed before the second half, which expects that no menu is dropped down.
    pDropped->m_pPopupMenu->SendMessage(WM_CLOSE);

    // A character nothing takes gets the default answer.
    const LRESULT lDefault =
        ::DefWindowProcW(pFrame->GetSafeHwnd(), WM_MENUCHAR, MAKEWPARAM(L'Q', MF_POPUP), reinterpret_cast<LPARAM>(hMenu));
    // The expected answer is asked from Windows with the same arguments instead of being written
    // down as a number.
    EXPECT_EQ(lDefault, pFrame->SendMessage(WM_MENUCHAR, MAKEWPARAM(L'Q', MF_POPUP), reinterpret_cast<LPARAM>(hMenu)));
    // An unknown character must not open a menu either, besides giving the default answer.
    EXPECT_EQ(nullptr, pFrame->m_wndMenuBar.GetDroppedDownMenu());
}

}  // namespace

}  // namespace harness_test_unit
