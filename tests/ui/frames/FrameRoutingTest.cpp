// The frame implementation's popup and mouse routing, the menu bar's keys
// and toolbar mnemonics.

#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraPrintPreviewToolBar.h"
#include "CZaraShadowManager.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraFramesWorkspaceServices.h"
#include "FrameImplTestSupport.h"
#include "FramesTestSupport.h"
#include "MessagePump.h"
#include "ZaraFramesRibbonTable.h"
#include "ZaraToolbarFrameTable.h"

#include <gtest/gtest.h>

#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace frame_routing_test_unit {

namespace {

// Each id is distinct, so that Posted() can tell one command from another. ID_T_BARS has two uses:
// it is an item of the Edit menu, and a test makes it the frame's control-bars entry.
enum { ID_T_NEW = 100, ID_T_UNDO = 200, ID_T_PLAIN = 300, ID_T_BIG = 301, ID_T_BARS = 500, ID_T_GO = 700,
       ID_T_OPEN = 701 };

// The fixture's view, which it owns.
class CFixtureView : public CFramesTestView {
protected:
    // MFC views delete themselves in PostNcDestroy. m_view is a plain member of the fixture, so
    // the empty override keeps DestroyWindow from deleting memory that never came from new.
    void PostNcDestroy() override {}
};

// Builds a popup menu from pairs of command id and text. The caller gets the handle and has to
// dispose of it or pass it on. An empty list gives a menu without items, which SetUp uses as the
// start of the Format menu.
HMENU MakeMenu(std::initializer_list<std::pair<UINT, LPCWSTR>> items)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (const auto& item : items)
        ::AppendMenuW(hMenu, MF_STRING, item.first, item.second);
    return hMenu;
}

// A popup used as a drop-down list whose owner control may hold the focus.
class CListPopup : public CZaraPopupMenu {
public:
    CListPopup() { m_bShowScrollBar = TRUE; }
    // Answers from a plain field, so that a test can change the answer while the list is open, as
    // the key test does between two presses of VK_DOWN.
    BOOL IsOwnerFocused() const override { return m_bOwnerFocused; }
    BOOL m_bOwnerFocused = FALSE;
};

// The frame as the library's frames serve their popups: through its frame
// implementation.
class RoutingTest : public ::testing::Test {
protected:
    // The order counts: the statics are saved and replaced first, then the table is installed, and
    // only then do the windows come up, so that no window of the test is created under the old
    // settings. A failed ASSERT in here skips the test's body, but TearDown still runs.
    void SetUp() override
    {
        // These statics outlive the test and are shared by the whole process, so TearDown writes
        // the saved values back.
        m_nSavedAnimation = CZaraPopupMenu::m_AnimationType;
        m_bSavedShadows = CZaraMenuBar::m_bMenuShadows;
        m_bSavedSound = CZaraPopupMenu::m_bMenuSound;
        CZaraPopupMenu::m_AnimationType = 0;
        CZaraMenuBar::m_bMenuShadows = FALSE;
        CZaraPopupMenu::m_bMenuSound = FALSE;
        // Starts with no recorded popup, so that a test's checks of this pointer see what its own
        // popups wrote.
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        // A fixed work area makes the popups' placing independent of the monitor on which the
        // tests run. The frame, 100,100 to 700,500, lies wholly inside it.
        CZaraPopupMenu::s_pfnWorkArea = [](CPoint) { return CRect(0, 0, 1000, 700); };

        // The table holds plain function pointers, so its lambdas can capture nothing and reach
        // the frame through this static. It has to be set before the first popup opens.
        s_pFrame = &m_frame;
        // Starts from the entries in force and replaces two of them, which leaves the others as
        // they were. The table is a member because its address is handed over below and has to
        // stay valid while the windows live.
        m_table = zara::ToolbarFrames();
        // The frame's answer is passed back unchanged, so a refusal by OnShowPopupMenu reaches the
        // button that wanted to open the popup.
        m_table.pfnShowPopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) -> BOOL {
            return s_pFrame->m_impl.OnShowPopupMenu(pMenu, s_pFrame);
        };
        m_table.pfnOnClosePopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) {
            // A popup may close after another one has taken its place. In the torn-off test the
            // click records the copy while the chain popup goes; clearing without this comparison
            // would wipe out the copy's record.
            if (CZaraPopupMenu::m_pActivePopupMenu == pMenu)
                CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        };
        zara::SetToolbarFrameTable(&m_table);

        ASSERT_TRUE(m_frame.Make(CRect(100, 100, 700, 500)));
        // With this flag on, MFC disables menu commands for which it finds no handler, and this
        // file gives the test ids none.
        m_frame.m_bAutoMenuEnable = FALSE;
        m_frame.ShowWindow(SW_SHOW);
        // GetFocus reports a window only for the calling thread's own input, so the focus checks
        // need the frame to be active and focused from the start.
        m_frame.SetForegroundWindow();
        m_frame.SetFocus();
        ASSERT_TRUE(m_bar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        const std::pair<HMENU, LPCWSTR> menus[] = {
            {MakeMenu({{ID_T_NEW, L"&New"}}), L"&File"},
            {MakeMenu({{ID_T_UNDO, L"&Undo"}, {ID_T_BARS, L"&Bars"}}), L"&Edit"},
        };
        // The menus become buttons 0 (File) and 1 (Edit), the indexes that Button() and Open()
        // take. Each menu is destroyed right after its button is made, so the popups opened later
        // can't depend on the handle.
        for (const auto& menu : menus) {
            m_bar.InsertButton(new CZaraToolbarMenuButton(0, menu.first, -1, menu.second));
            ::DestroyMenu(menu.first);
        }
        // "Fo&rmat" holds a sub-menu and a command.
        HMENU hFormat = MakeMenu({});
        ::AppendMenuW(hFormat, MF_POPUP, reinterpret_cast<UINT_PTR>(MakeMenu({{ID_T_BIG, L"&Big"}})), L"&Size");
        ::AppendMenuW(hFormat, MF_STRING, ID_T_PLAIN, L"&Plain");
        // Button 2. DestroyMenu is recursive, so the call below also frees the Size sub-menu that
        // was attached with MF_POPUP, and its handle need not be kept.
        m_bar.InsertButton(new CZaraToolbarMenuButton(0, hFormat, -1, L"Fo&rmat"));
        ::DestroyMenu(hFormat);
        // The bar gets its size by hand and is then laid out, because the tests work out their
        // click points from the buttons' m_rect.
        m_bar.SetWindowPos(nullptr, 0, 0, 400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        m_bar.AdjustLayout();
        m_bar.RecalcButtonLocations();
        // The view takes the client rows 200 to 380, well below the 30 pixels of the toolbar. Its
        // centre lies near 300,290 in the frame, clear of a small menu dropped from the bar's left
        // end.
        ASSERT_TRUE(m_view.Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 200, 600, 380), &m_frame,
                                  AFX_IDW_PANE_FIRST));
    }
    // Popups go first, while the bar, the frame and the table's functions that they call on
    // closing are still there. Then the child windows go, then the frame, and the shared statics
    // are restored last.
    void TearDown() override
    {
        CloseAll();
        // A failed ASSERT leaves a test at once, perhaps with the mode still on, so it is switched
        // off here as well.
        CZaraToolBar::m_bCustomizeMode = FALSE;
        m_view.DestroyWindow();
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        // Runs what the closing windows posted while the fixture's settings are still in force.
        test_pump::Pump();
        zara::RegisterFramesServices();
        // This pointer was not saved in SetUp; the default is put back by name.
        CZaraPopupMenu::s_pfnWorkArea = &CZaraPopupMenu::DefaultWorkArea;
        CZaraPopupMenu::m_AnimationType = m_nSavedAnimation;
        CZaraMenuBar::m_bMenuShadows = m_bSavedShadows;
        CZaraPopupMenu::m_bMenuSound = m_bSavedSound;
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    }

    // Closes the active popup again and again until none is left, which also covers a chain of
    // sub-menus. It relies on a popup no longer being the active one when the sent WM_CLOSE
    // returns, as the loop would not end otherwise. The pump then runs the messages that finish
    // the closing.
    static void CloseAll()
    {
        while (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive())
            pPopup->SendMessage(WM_CLOSE);
        test_pump::Pump();
    }
    // Gives null for a button of another class. The callers use the result without a check, so the
    // index must be one of the three menu buttons, 0 to 2.
    CZaraToolbarMenuButton* Button(int i) { return DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, m_bar.GetButton(i)); }
    // A function that returns a value can't use ASSERT, so a failure to open is noted with EXPECT
    // and the callers check the pointer themselves.
    CZaraPopupMenu* Open(int i)
    {
        EXPECT_TRUE(Button(i)->OpenPopupMenu(&m_bar));
        return Button(i)->GetPopupMenu();
    }
    // A list popup of its own, below the toolbar.
    CListPopup* OpenList(BOOL bOwnerFocused)
    {
        auto* pList = new CListPopup;
        // Set before Create, so that the very first question about the owner's focus already gets
        // the wanted answer.
        pList->m_bOwnerFocused = bOwnerFocused;
        // The negative ids wrap to large values. The low word of -200 is 0xFF38, which is far from
        // the test's own command ids.
        HMENU hMenu = MakeMenu({{(UINT)-200, L"one"}, {(UINT)-201, L"two"}});
        if (!pList->Create(&m_frame, 150, 150, hMenu, FALSE, TRUE))
            return nullptr;
        return pList;
    }
    // The rectangle has to be in the client coordinates of the given window, as a button's m_rect
    // is for its bar. The result is in screen coordinates, which the frame's mouse methods take: a
    // client area of 600 by 180 gives 300,90, which is then shifted by the window's place on the
    // screen.
    CPoint ScreenCenter(CWnd& wnd, const CRect& rectClient)
    {
        CPoint pt = rectClient.CenterPoint();
        wnd.ClientToScreen(&pt);
        return pt;
    }
    // Calls the frame's routing directly and sends no real mouse message. TRUE means that the
    // click is eaten; on FALSE a message loop would go on to deliver it, which does not happen
    // here. The point and the window are separate arguments and need not match.
    BOOL Click(UINT message, CPoint ptScreen, HWND hwnd)
    {
        return m_frame.m_impl.ProcessMouseClick(message, ptScreen.x, ptScreen.y, hwnd);
    }
    // Whether the command was posted to the frame; takes the frame's
    // commands out of the queue.
    BOOL Posted(UINT nID)
    {
        MSG msg;
        BOOL bFound = FALSE;
        // Reads on after a match, so that no command stays behind for the next call to find. A
        // command that was sent and not posted would not show up here.
        while (::PeekMessage(&msg, m_frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            bFound = bFound || LOWORD(msg.wParam) == nID;
        return bFound;
    }
    BOOL Key(int nKey, std::vector<int> held = {})
    {
        // The object lives until the function returns, so the keys count as held during the whole
        // ProcessKeyboard call and no longer.
        HeldKeys keys(std::move(held));
        return m_frame.m_impl.ProcessKeyboard(nKey);
    }

    static inline CImplTestFrame* s_pFrame = nullptr;
    CImplTestFrame m_frame;
    CZaraToolBar m_bar;
    CFixtureView m_view;
    zara::ToolbarFrameTable m_table;
    int m_nSavedAnimation = 0;
    BOOL m_bSavedShadows = FALSE;
    BOOL m_bSavedSound = FALSE;
};

TEST_F(RoutingTest, ShownPopupIsRecordedAndTheOpeningBarTakesTheFocus)
{
    CZaraPopupMenu* pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup, CZaraPopupMenu::m_pActivePopupMenu);
    EXPECT_EQ(m_bar.GetSafeHwnd(), ::GetFocus());
    // TRUE although the focused bar is a plain CZaraToolBar and this fixture gives the frame no
    // m_pMenuBar.
    EXPECT_TRUE(m_frame.m_impl.IsMenuBarFocused());
    CloseAll();
    EXPECT_EQ(nullptr, CZaraPopupMenu::m_pActivePopupMenu);
    // Without a popup the frame has nothing to object to, so null is answered with TRUE.
    EXPECT_TRUE(m_frame.m_impl.OnShowPopupMenu(nullptr, &m_frame));
}

TEST_F(RoutingTest, BarsMenuCommandShowsTheControlBarsAndIsRefusedInCustomiseMode)
{
    CFixtureBar pane(40);
    ASSERT_TRUE(pane.Make(&m_frame, 0x3001, CBRS_LEFT, L"Pane", DARO_CBRS_CLOSE));
    m_frame.AddControlBar(&pane);
    // From here on a popup that holds this command has its items replaced by the list of control
    // bars when it is shown.
    m_frame.m_impl.m_uiControlbarsMenuEntryID = ID_T_BARS;

    CZaraPopupMenu* pPopup = Open(1);
    ASSERT_NE(pPopup, nullptr);
    std::vector<CString> texts;
    for (int i = 0; i < pPopup->GetMenuItemCount(); i++)
        texts.push_back(pPopup->GetMenuItem(i)->m_strText);
    // The whole content is replaced, not just the one entry: the Undo item is gone too. The
    // fixture's toolbar, which was not added with AddControlBar, is not listed.
    EXPECT_EQ(std::vector<CString>{L"Pane"}, texts);
    CloseAll();

    // A popup without the command keeps its items.
    pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_EQ(1, pPopup->GetMenuItemCount());
    EXPECT_EQ(CString(L"&New"), pPopup->GetMenuItem(0)->m_strText);
    CloseAll();

    pPopup = Open(1);
    ASSERT_NE(pPopup, nullptr);
    // The mode goes on after the popup has opened, so that the refusal below comes from the direct
    // call to OnShowPopupMenu.
    CZaraToolBar::m_bCustomizeMode = TRUE;
    // Opening the popup has already swapped the command for the list of bars, so it has to be put
    // in again for the frame to find it.
    pPopup->GetMenuBar()->InsertButton(new CZaraToolbarMenuButton(ID_T_BARS, nullptr, -1, L"&Bars"));
    EXPECT_FALSE(m_frame.m_impl.OnShowPopupMenu(pPopup, &m_frame));
    CZaraToolBar::m_bCustomizeMode = FALSE;
    CloseAll();
    // The pane is a local object, so its window has to go before the object does.
    pane.DestroyWindow();
}

TEST_F(RoutingTest, NoPopupOpensDuringSmartDocking)
{
    CZaraSmartDockingManager* pSmartDocking = m_frame.m_dockManager.GetSmartDockingManager();
    ASSERT_NE(pSmartDocking, nullptr);
    pSmartDocking->Start(&m_frame);
    ASSERT_TRUE(pSmartDocking->IsActive());
    // The refusal comes from OnShowPopupMenu through the table and ends up as the result of
    // OpenPopupMenu.
    EXPECT_FALSE(Button(0)->OpenPopupMenu(&m_bar));
    // Lets anything the refused popup posted run first, so that the checks see the final state.
    test_pump::Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
    EXPECT_EQ(nullptr, CZaraPopupMenu::m_pActivePopupMenu);

    pSmartDocking->Stop();
    // The same button opens normally once docking has ended, so the refusal left nothing behind in
    // it.
    CZaraPopupMenu* pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup, CZaraPopupMenu::m_pActivePopupMenu);
    CloseAll();
}

TEST_F(RoutingTest, TornOffCopyOfAChainPopupTakesClicksAndMoves)
{
    CZaraPopupMenu* pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    auto* pCopy = new CZaraPopupMenu;
    // Placed at 500,150, away from the File menu at the bar's left end. The test needs a point
    // that is on the copy and outside the chain popup, and asserts this below.
    ASSERT_TRUE(pCopy->Create(&m_frame, 500, 150, MakeMenu({{ID_T_NEW, L"&New"}}), FALSE, TRUE));
    const HWND hwndCopy = pCopy->GetSafeHwnd();
    CRect rectCopy;
    pCopy->GetClientRect(rectCopy);
    const CPoint ptOnCopy = ScreenCenter(*pCopy, rectCopy);
    // Makes the chain popup the recorded one again after the copy was created, because the frame
    // judges moves and clicks from that record.
    CZaraPopupMenu::m_pActivePopupMenu = pPopup;
    ASSERT_EQ(zara::AreaOutside, pPopup->HitTest(ptOnCopy));

    // Moves over the copy of the torn-off popup in use are not swallowed.
    EXPECT_TRUE(m_frame.m_impl.ProcessMouseMove(ptOnCopy.x, ptOnCopy.y));
    // Two links are needed: the popup has to know the window of its copy, and it has to be the
    // tear-off menu in use. The same move was swallowed one line earlier, without them.
    pPopup->SetTearOffWnd(hwndCopy);
    CZaraPopupMenu::SetActiveTearOffMenu(pPopup);
    EXPECT_FALSE(m_frame.m_impl.ProcessMouseMove(ptOnCopy.x, ptOnCopy.y));
    // This is shared by the process and would otherwise keep pointing to a popup that the click
    // below closes.
    CZaraPopupMenu::SetActiveTearOffMenu(nullptr);

    // A click in it closes the chain popup and makes the copy the active
    // popup, which takes the click.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ptOnCopy, hwndCopy));
    test_pump::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(pCopy, CZaraPopupMenu::m_pActivePopupMenu);
    EXPECT_TRUE(::IsWindow(hwndCopy));
    CloseAll();
}

TEST_F(RoutingTest, KeysGoToTheOpenPopupExceptWhatADropDownListLeavesToItsOwner)
{
    CZaraPopupMenu* pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(Key(VK_ESCAPE));
    test_pump::Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());

    // The list keeps the keys while its owner does not hold the focus.
    CListPopup* pList = OpenList(FALSE);
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList, CZaraPopupMenu::GetActive());
    EXPECT_TRUE(Key(VK_DOWN));
    pList->m_bOwnerFocused = TRUE;
    // The same list and the same key as above; the owner's focus alone turns the answer to FALSE,
    // which leaves the key to the owner.
    EXPECT_FALSE(Key(VK_DOWN));
    CloseAll();

    // A control inside the popup handles its own keys.
    pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    CWnd edit;
    // The edit window is a child of the popup and so goes with it in CloseAll, before the local
    // object ends.
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), pPopup, 1));
    ::SetActiveWindow(pPopup->GetSafeHwnd());
    edit.SetFocus();
    ASSERT_EQ(edit.GetSafeHwnd(), ::GetFocus());
    // Even Escape is left to the focused control, so the popup stays open, unlike at the start of
    // this test.
    EXPECT_FALSE(Key(VK_ESCAPE));
    EXPECT_EQ(pPopup, CZaraPopupMenu::GetActive());
    CloseAll();
}

TEST_F(RoutingTest, ClickTableByPopupArea)
{
    CRect rectFile = Button(0)->m_rect;
    const CPoint ptOnFile = ScreenCenter(m_bar, rectFile);
    CRect rectClient;
    m_view.GetClientRect(rectClient);
    const CPoint ptOnView = ScreenCenter(m_view, rectClient);

    // The click on the popup's own opener closes it and is eaten.
    ASSERT_NE(Open(0), nullptr);
    // If the click were passed on, it would reach the very button that opens this menu.
    EXPECT_TRUE(Click(WM_LBUTTONDOWN, ptOnFile, m_bar.GetSafeHwnd()));
    test_pump::Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());

    // A click inside the popup goes to it.
    CZaraPopupMenu* pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    CRect rectPopup;
    pPopup->GetClientRect(rectPopup);
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ScreenCenter(*pPopup, rectPopup), pPopup->GetSafeHwnd()));
    EXPECT_EQ(pPopup, CZaraPopupMenu::GetActive());

    // Elsewhere, also on a view: closed, eaten.
    EXPECT_TRUE(Click(WM_LBUTTONDOWN, ptOnView, m_view.GetSafeHwnd()));
    test_pump::Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());

    // On the shadow: closed, eaten, the frame has the focus. Other programs
    // of the test run may have taken the foreground meanwhile: take it back.
    m_frame.SetForegroundWindow();
    pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    // SetUp turned menu shadows off, so the popup gets a shadow strip by hand. The point below is
    // two pixels in from the right edge and falls inside the four: with a client width of 100 the
    // strip is 96 to 99 and the point is at 98.
    pPopup->m_iShadowSize = 4;
    pPopup->GetClientRect(rectPopup);
    CPoint ptShadow(rectPopup.right - 2, rectPopup.CenterPoint().y);
    pPopup->ClientToScreen(&ptShadow);
    EXPECT_TRUE(Click(WM_LBUTTONDOWN, ptShadow, pPopup->GetSafeHwnd()));
    test_pump::Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
    EXPECT_EQ(m_frame.GetSafeHwnd(), ::GetFocus());

    // A drop-down list whose owner has the focus lets the click reach the view.
    ASSERT_NE(OpenList(TRUE), nullptr);
    // The list closes as the menu did, but here the answer is FALSE, so one click both ends the
    // list and works in the view.
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ptOnView, m_view.GetSafeHwnd()));
    test_pump::Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
    // Not over a view, it is eaten all the same.
    ASSERT_NE(OpenList(TRUE), nullptr);
    EXPECT_TRUE(Click(WM_LBUTTONDOWN, ptOnFile, m_bar.GetSafeHwnd()));
    test_pump::Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());

    // In customise mode the frame leaves popups alone.
    pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    // Switched on with the popup already open: the click that closed the menu above now neither
    // closes it nor is eaten.
    CZaraToolBar::m_bCustomizeMode = TRUE;
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ptOnView, m_view.GetSafeHwnd()));
    CZaraToolBar::m_bCustomizeMode = FALSE;
    EXPECT_EQ(pPopup, CZaraPopupMenu::GetActive());
    CloseAll();
}

TEST_F(RoutingTest, ClicksInTheParentOfASubMenu)
{
    CZaraPopupMenu* pParent = Open(2);
    ASSERT_NE(pParent, nullptr);
    // Home selects the first row, Size, and Right opens its sub-menu. The keys are sent straight
    // to the parent and do not pass through the frame's ProcessKeyboard.
    pParent->SendMessage(WM_KEYDOWN, VK_HOME, 1);
    pParent->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    CZaraToolbarMenuButton* pSize = pParent->GetSelItem();
    ASSERT_NE(pSize, nullptr);
    CZaraPopupMenu* pSub = pSize->GetPopupMenu();
    ASSERT_NE(pSub, nullptr);
    // The sub-menu is now the active popup, so the clicks below are outside it yet inside its
    // parent, which is the case under test.
    ASSERT_EQ(pSub, CZaraPopupMenu::GetActive());
    CZaraPopupMenuBar* pParentBar = pParent->GetMenuBar();

    // The sub-menu's own opener: eaten, the sub-menu stays.
    EXPECT_TRUE(Click(WM_LBUTTONDOWN, ScreenCenter(*pParentBar, pSize->m_rect), pParentBar->GetSafeHwnd()));
    EXPECT_EQ(pSub, CZaraPopupMenu::GetActive());
    // Another row of the parent: the parent takes the click.
    CZaraToolbarButton* pPlain = pParentBar->GetButton(1);
    ASSERT_NE(pPlain, nullptr);
    ASSERT_EQ(CString(L"&Plain"), pPlain->m_strText);
    // FALSE leaves the click to the parent's bar. Click() only asks for the routing and delivers
    // nothing, so the sub-menu is still open afterwards.
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ScreenCenter(*pParentBar, pPlain->m_rect), pParentBar->GetSafeHwnd()));
    EXPECT_EQ(pSub, CZaraPopupMenu::GetActive());
    // The parent's shadow closes the parent and gives the frame the focus.
    pParent->m_iShadowSize = 4;
    CRect rectParent;
    pParent->GetClientRect(rectParent);
    // Two pixels above the bottom edge, inside the four-pixel strip: with a client height of 50
    // the strip is 46 to 49 and the point is at 48.
    CPoint ptShadow(rectParent.left + 10, rectParent.bottom - 2);
    pParent->ClientToScreen(&ptShadow);
    const HWND hwndParent = pParent->GetSafeHwnd();
    EXPECT_TRUE(Click(WM_LBUTTONDOWN, ptShadow, hwndParent));
    test_pump::Pump();
    EXPECT_FALSE(::IsWindow(hwndParent));
    // Closing the parent takes the sub-menu along, so no popup of the chain is left.
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
    EXPECT_EQ(m_frame.GetSafeHwnd(), ::GetFocus());
}

TEST_F(RoutingTest, MovesOverOtherWindowsAreSwallowedWhileAMenuIsOpen)
{
    CRect rectClient;
    m_view.GetClientRect(rectClient);
    const CPoint ptOnView = ScreenCenter(m_view, rectClient);
    // The same point as in the swallowed move below, so the open menu is what makes the
    // difference.
    EXPECT_FALSE(m_frame.m_impl.ProcessMouseMove(ptOnView.x, ptOnView.y));

    CZaraPopupMenu* pPopup = Open(0);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(m_frame.m_impl.ProcessMouseMove(ptOnView.x, ptOnView.y));
    CRect rectPopup;
    pPopup->GetClientRect(rectPopup);
    const CPoint ptOnPopup = ScreenCenter(*pPopup, rectPopup);
    EXPECT_FALSE(m_frame.m_impl.ProcessMouseMove(ptOnPopup.x, ptOnPopup.y));
    // The toolbar that opened the menu still tracks the mouse.
    const CPoint ptOnEdit = ScreenCenter(m_bar, Button(1)->m_rect);
    // The point is on the Edit button while the File menu is open.
    EXPECT_FALSE(m_frame.m_impl.ProcessMouseMove(ptOnEdit.x, ptOnEdit.y));
    CZaraToolBar::m_bCustomizeMode = TRUE;
    EXPECT_FALSE(m_frame.m_impl.ProcessMouseMove(ptOnView.x, ptOnView.y));
    CZaraToolBar::m_bCustomizeMode = FALSE;

    // The wheel belongs to the open popup.
    EXPECT_TRUE(m_frame.m_impl.ProcessMouseWheel(MAKEWPARAM(0, -WHEEL_DELTA), 0));
    CloseAll();
    EXPECT_FALSE(m_frame.m_impl.ProcessMouseWheel(MAKEWPARAM(0, -WHEEL_DELTA), 0));
}

// A bar that hides until Alt, on the frame as its menu bar.
class MenuBarKeysTest : public RoutingTest {
protected:
    // The base fixture comes first, because the menu bar needs the frame as its parent. The bar
    // stays a member of the fixture; the frame merely gets a pointer to it.
    void SetUp() override
    {
        RoutingTest::SetUp();
        ASSERT_TRUE(m_menuBar.Create(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
        m_frame.m_impl.m_pMenuBar = &m_menuBar;
        m_bSavedWin8 = g_globalData.m_bIsWin8OrLater;
    }
    void TearDown() override
    {
        g_globalData.m_bIsWin8OrLater = m_bSavedWin8;
        // The frame has to forget the bar and the pretended full-screen state before the windows
        // go, as its own closing happens later, in the base TearDown.
        m_frame.m_impl.m_pMenuBar = nullptr;
        m_frame.m_impl.m_FullScreenMgr.m_bFullScreenOn = FALSE;
        m_menuBar.DestroyWindow();
        RoutingTest::TearDown();
    }
    // The counterpart of Key() for released system keys. lParam reaches the frame as given, which
    // lets a test set single bits of the message.
    BOOL Up(WPARAM key, std::vector<int> held = {}, LPARAM lParam = 0)
    {
        HeldKeys keys(std::move(held));
        return m_frame.m_impl.ProcessSysKeyUp(key, lParam);
    }
    // Reads the bar's own style bit. IsWindowVisible would also depend on whether the parent
    // windows are shown.
    BOOL Visible() { return (m_menuBar.GetStyle() & WS_VISIBLE) != 0; }
    BOOL Focused() { return ::GetFocus() == m_menuBar.GetSafeHwnd(); }

    CZaraMenuBar m_menuBar;
    BOOL m_bSavedWin8 = FALSE;
};

TEST_F(MenuBarKeysTest, AltAndF10MoveTheFocusIntoAndOutOfTheMenuBar)
{
    g_globalData.m_bIsWin8OrLater = TRUE;
    EXPECT_TRUE(Up(VK_MENU));
    EXPECT_TRUE(Focused());
    EXPECT_TRUE(m_frame.m_impl.IsMenuBarFocused());
    // The same key again leaves the bar, and the focus goes back to the frame.
    EXPECT_TRUE(Up(VK_MENU));
    EXPECT_EQ(m_frame.GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(m_frame.m_impl.IsMenuBarFocused());
    // F10 with Shift (Shift+F10 is the context menu) leaves the bar alone.
    EXPECT_FALSE(Up(VK_F10, {VK_SHIFT}));
    EXPECT_FALSE(Focused());
    EXPECT_TRUE(Up(VK_F10));
    EXPECT_TRUE(Focused());
    m_frame.SetFocus();

    // Before Windows 8 a release with the context bit set only answers.
    g_globalData.m_bIsWin8OrLater = FALSE;
    // Bit 29 of a key message's lParam is the context code, which is set while Alt is down. The
    // release is answered with TRUE, but the focus stays where it was.
    EXPECT_TRUE(Up(VK_MENU, {}, 1 << 29));
    EXPECT_FALSE(Focused());
    EXPECT_TRUE(Up(VK_MENU));
    EXPECT_TRUE(Focused());
    m_frame.SetFocus();
    // Other keys: consumed only while a popup is open.
    EXPECT_FALSE(Up('A'));
    // This popup is left open on purpose; the CloseAll in TearDown closes it.
    ASSERT_NE(Open(0), nullptr);
    EXPECT_TRUE(Up('A'));
}

TEST_F(MenuBarKeysTest, AltReleaseAfterAltWithAMnemonicIsAnyAltRelease)
{
    g_globalData.m_bIsWin8OrLater = TRUE;
    m_menuBar.InsertButton(new CZaraToolbarButton(ID_T_OPEN, -1, L"&Open"));
    // Gathers the mnemonics from the texts after the button has been inserted, so that O is known
    // to the bar.
    m_menuBar.RebuildAccelerationKeys();
    // Sends the letter as WM_SYSKEYDOWN, the message Windows uses for a key pressed with Alt.
    // Key() leaves the message at its default instead.
    auto altKey = [this](int nKey) {
        HeldKeys keys({VK_MENU});
        return m_frame.m_impl.ProcessKeyboard(nKey, nullptr, WM_SYSKEYDOWN);
    };

    // The letter runs its button; the release, as WM_SYSKEYUP, moves the
    // focus into the bar as every Alt release does, the next one out.
    EXPECT_TRUE(altKey('O'));
    EXPECT_TRUE(Posted(ID_T_OPEN));
    EXPECT_TRUE(Up(VK_MENU));
    EXPECT_TRUE(Focused());
    EXPECT_TRUE(Up(VK_MENU));
    EXPECT_FALSE(Focused());

    // A letter nothing takes is left to Windows.
    EXPECT_FALSE(altKey('X'));
    EXPECT_FALSE(Posted(ID_T_OPEN));
}

TEST_F(MenuBarKeysTest, BarHiddenUntilAltShowsExceptInFullScreenAndPreview)
{
    g_globalData.m_bIsWin8OrLater = TRUE;
    m_menuBar.SetAutoHide(TRUE);
    ASSERT_FALSE(Visible());

    // Sets just the flag that the frame asks about; no window changes its size.
    m_frame.m_impl.m_FullScreenMgr.m_bFullScreenOn = TRUE;
    EXPECT_FALSE(Up(VK_MENU));
    EXPECT_FALSE(Visible());
    m_frame.m_impl.m_FullScreenMgr.m_bFullScreenOn = FALSE;
    m_frame.m_dockManager.SetPrintPreviewMode(TRUE);
    EXPECT_FALSE(Up(VK_MENU));
    EXPECT_FALSE(Visible());
    m_frame.m_dockManager.SetPrintPreviewMode(FALSE);

    EXPECT_TRUE(Up(VK_MENU));
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(Focused());
    EXPECT_TRUE(m_menuBar.IsShownTemporarily());
    // A click elsewhere hides it again.
    CRect rectClient;
    m_view.GetClientRect(rectClient);
    // Unlike a click that closes a menu, this one is not eaten: the bar hides and the view still
    // gets the click.
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ScreenCenter(m_view, rectClient), m_view.GetSafeHwnd()));
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(m_menuBar.IsShownTemporarily());
}

TEST_F(MenuBarKeysTest, MnemonicsGoToTheMenuBarFirstAndShowAHiddenOne)
{
    m_menuBar.InsertButton(new CZaraToolbarButton(ID_T_OPEN, -1, L"&Open"));
    m_menuBar.RebuildAccelerationKeys();
    auto posted = [this] { return Posted(ID_T_OPEN); };
    EXPECT_TRUE(m_frame.m_impl.OnMenuChar('O'));
    EXPECT_TRUE(posted());
    EXPECT_FALSE(m_frame.m_impl.OnMenuChar('X'));

    // Print preview leaves the menu bar out.
    m_frame.m_dockManager.SetPrintPreviewMode(TRUE);
    EXPECT_FALSE(m_frame.m_impl.OnMenuChar('O'));
    EXPECT_FALSE(posted());
    m_frame.m_dockManager.SetPrintPreviewMode(FALSE);

    m_menuBar.SetAutoHide(TRUE);
    ASSERT_FALSE(Visible());
    m_frame.m_impl.m_FullScreenMgr.m_bFullScreenOn = TRUE;
    // The answer is of no interest here, just that the bar stays hidden.
    m_frame.m_impl.OnMenuChar('O');
    EXPECT_FALSE(Visible());
    m_frame.m_impl.m_FullScreenMgr.m_bFullScreenOn = FALSE;
    // Throws away a command the last call may have posted, so that the check further down counts
    // its own command alone.
    posted();
    // The hidden bar that takes the character shows; the answer is the
    // other toolbars'.
    EXPECT_FALSE(m_frame.m_impl.OnMenuChar('O'));
    EXPECT_TRUE(posted());
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(Focused());
    EXPECT_TRUE(m_menuBar.IsShownTemporarily());
}

// A backstage view's window: it records what reaches it.
class CBackstageWnd : public CWnd {
public:
    std::vector<UINT> m_messages;

protected:
    // WM_CLOSE is noted and goes no further, so the window survives the Escape key and can still
    // take the wheel and the focus later. The wheel is answered with 1; other messages get their
    // normal handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE || message == WM_MOUSEWHEEL) {
            m_messages.push_back(message);
            return message == WM_MOUSEWHEEL ? 1 : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(RoutingTest, OpenBackstageViewTakesKeysWheelAndFocus)
{
    // Both are static because the lambdas below become plain function pointers and can't capture
    // locals.
    static CBackstageWnd s_backstage;
    static std::vector<UINT> s_keys;
    s_keys.clear();
    ASSERT_TRUE(s_backstage.Create(nullptr, L"backstage", WS_CHILD | WS_VISIBLE, CRect(0, 40, 200, 100), &m_frame, 9));
    zara::FramesRibbonTable table;
    table.pfnBackstageWindow = [](CZaraRibbonBackstageView*) -> CWnd* { return &s_backstage; };
    table.pfnBackstageKey = [](CZaraRibbonBackstageView*, UINT nKey) { s_keys.push_back(nKey); };
    zara::SetFramesRibbonTable(&table);
    int nView = 0;
    // The address of an int serves as the view. It works because the two functions in the table
    // ignore this argument, so nothing here reads through the pointer.
    m_frame.m_impl.SetBackstageView(reinterpret_cast<CZaraRibbonBackstageView*>(&nView));

    EXPECT_TRUE(Key('A'));
    EXPECT_TRUE(Key(VK_ESCAPE));
    // Escape is missing from the keys because it is turned into the WM_CLOSE that comes first in
    // the window's messages.
    EXPECT_EQ(std::vector<UINT>{'A'}, s_keys);
    EXPECT_TRUE(m_frame.m_impl.ProcessMouseWheel(MAKEWPARAM(0, WHEEL_DELTA), 0));
    EXPECT_EQ((std::vector<UINT>{WM_CLOSE, WM_MOUSEWHEEL}), s_backstage.m_messages);
    m_frame.m_impl.RestoreBackstageFocus();
    EXPECT_EQ(s_backstage.GetSafeHwnd(), ::GetFocus());
    // F6 does nothing while it is open.
    EXPECT_TRUE(m_frame.m_impl.ProcessNextPaneCommand(FALSE, &m_frame));

    m_frame.m_impl.SetBackstageView(nullptr);
    EXPECT_FALSE(Key('A'));
    EXPECT_FALSE(m_frame.m_impl.ProcessMouseWheel(MAKEWPARAM(0, WHEEL_DELTA), 0));
    // The table is a local whose address was registered, so it is taken out before the test ends.
    zara::SetFramesRibbonTable(nullptr);
    s_backstage.DestroyWindow();
}

TEST_F(RoutingTest, ShadowFollowsActivationAndTheBaseLookTakesItDown)
{
    auto* pShadow = new CZaraShadowManager(&m_frame, TRUE);
    // From here the shadow is in the frame's hands and the test does not delete it. After
    // OnChangeVisualManager the local pointer is not used again.
    m_frame.m_impl.m_pShadow = pShadow;
    m_frame.m_impl.OnActivateApp(TRUE);
    EXPECT_TRUE(pShadow->IsVisible());
    m_frame.m_impl.OnActivateApp(FALSE);
    EXPECT_FALSE(pShadow->IsVisible());
    m_frame.m_impl.ShowShadow(TRUE);
    EXPECT_TRUE(pShadow->IsVisible());
    m_frame.m_impl.ShowShadow(FALSE);
    EXPECT_FALSE(pShadow->IsVisible());
    m_frame.m_nFlags |= WF_STAYACTIVE;
    // With WF_STAYACTIVE set, the request to hide works the other way round: the shadow was hidden
    // two lines earlier and this call makes it visible.
    m_frame.m_impl.ShowShadow(FALSE);
    EXPECT_TRUE(pShadow->IsVisible());
    m_frame.m_nFlags &= ~WF_STAYACTIVE;
    m_frame.EnableWindow(FALSE);
    // A disabled frame gets no shadow even when asked to show one; the visible shadow is taken
    // down.
    m_frame.m_impl.ShowShadow(TRUE);
    EXPECT_FALSE(pShadow->IsVisible());
    m_frame.m_impl.OnActivateApp(TRUE);
    EXPECT_FALSE(pShadow->IsVisible());
    m_frame.EnableWindow(TRUE);

    // A look that draws no captions wants no shadow.
    m_frame.m_impl.OnChangeVisualManager();
    EXPECT_EQ(nullptr, m_frame.m_impl.m_pShadow);
}

TEST_F(MenuBarKeysTest, ClickElsewhereEndsTheMenuBarsKeyboardFocus)
{
    g_globalData.m_bIsWin8OrLater = TRUE;
    ASSERT_TRUE(Up(VK_MENU));
    ASSERT_TRUE(Focused());
    CRect rectClient;
    m_view.GetClientRect(rectClient);
    const CPoint ptOnView = ScreenCenter(m_view, rectClient);
    // A click on the bar itself keeps it.
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ptOnView, m_menuBar.GetSafeHwnd()));
    EXPECT_TRUE(Focused());
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ptOnView, m_view.GetSafeHwnd()));
    EXPECT_FALSE(Focused());
    // The focus goes back to the frame and not to the clicked view, as the click itself is never
    // delivered here.
    EXPECT_EQ(m_frame.GetSafeHwnd(), ::GetFocus());
}

// A toolbar button that hosts a control window.
class CControlButton : public CZaraToolbarButton {
public:
    CControlButton() : CZaraToolbarButton(ID_T_GO, -1, L"Go") {}
    // Tells the toolbar which window the button hosts. It is null until the test has created the
    // control, since the button's place has to be known first.
    HWND GetHwnd() override { return m_hwndControl; }
    HWND m_hwndControl = nullptr;
};

// A toolbar that records the clicks handed to it.
class CClickRecordingBar : public CZaraToolBar {
public:
    std::vector<CPoint> m_clicks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN) {
            // The coordinates are signed 16-bit values. Without the cast to short a point left of
            // the bar, such as -5, would come out as 65531.
            m_clicks.push_back(CPoint((int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)));
            return 0;
        }
        return CZaraToolBar::WindowProc(message, wParam, lParam);
    }
};

TEST_F(RoutingTest, ClickOnAToolbarControlGoesToTheToolbarInCustomiseModeOrWithAlt)
{
    CClickRecordingBar bar;
    ASSERT_TRUE(bar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE822));
    // Rows 100 to 130 of the frame, between the fixture's toolbar and the view, so the windows do
    // not cover each other.
    bar.SetWindowPos(nullptr, 0, 100, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    auto* pButton = new CControlButton;
    bar.InsertButton(pButton);
    bar.AdjustLayout();
    bar.RecalcButtonLocations();
    // The control is created with exactly this rectangle and the click goes to its centre, so an
    // empty one would make the checks below meaningless.
    ASSERT_FALSE(pButton->m_rect.IsRectEmpty());
    CWnd control;
    ASSERT_TRUE(control.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, pButton->m_rect, &bar, 1));
    pButton->m_hwndControl = control.GetSafeHwnd();
    const CPoint ptScreen = ScreenCenter(bar, pButton->m_rect);
    const CPoint ptClient = pButton->m_rect.CenterPoint();

    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ptScreen, control.GetSafeHwnd()));
    EXPECT_TRUE(bar.m_clicks.empty());
    CZaraToolBar::m_bCustomizeMode = TRUE;
    // Only a click on the control's own window is handed over.
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, ptScreen, bar.GetSafeHwnd()));
    EXPECT_FALSE(Click(WM_RBUTTONDOWN, ptScreen, control.GetSafeHwnd()));
    EXPECT_TRUE(bar.m_clicks.empty());
    EXPECT_TRUE(Click(WM_LBUTTONDOWN, ptScreen, control.GetSafeHwnd()));
    CZaraToolBar::m_bCustomizeMode = FALSE;
    {
        // The block ends the held Alt key right after the click.
        HeldKeys alt({VK_MENU});
        EXPECT_TRUE(Click(WM_LBUTTONDOWN, ptScreen, control.GetSafeHwnd()));
    }
    // One click came from customise mode and one from Alt, each converted from the screen point to
    // the bar's client coordinates. No pump ran in between, so they were delivered directly and
    // not posted.
    EXPECT_EQ((std::vector<CPoint>{ptClient, ptClient}), bar.m_clicks);
    control.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(RoutingTest, AltWithAMnemonicRunsAToolbarButtonAndOnlyThePreviewBarInPreview)
{
    CZaraToolBar goBar;
    ASSERT_TRUE(goBar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE820));
    goBar.InsertButton(new CZaraToolbarButton(ID_T_GO, -1, L"&Go"));
    goBar.RebuildAccelerationKeys();

    auto posted = [this] { return Posted(ID_T_GO); };
    // Without Alt the letter is ordinary input, so the button's mnemonic does not run.
    EXPECT_FALSE(Key('G'));
    EXPECT_FALSE(posted());
    EXPECT_TRUE(Key('G', {VK_MENU}));
    EXPECT_TRUE(posted());
    EXPECT_FALSE(Key('Q', {VK_MENU}));

    // In print preview only the preview toolbar answers.
    m_frame.m_dockManager.SetPrintPreviewMode(TRUE);
    // The same letter that ran the button of goBar above finds no taker, since no preview toolbar
    // exists yet.
    EXPECT_FALSE(m_frame.m_impl.OnMenuChar('G'));
    CZaraPrintPreviewToolBar previewBar;
    ASSERT_TRUE(previewBar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1),
                                    0xE821));
    previewBar.InsertButton(new CZaraToolbarButton(ID_T_GO, -1, L"&Go"));
    previewBar.RebuildAccelerationKeys();
    EXPECT_TRUE(m_frame.m_impl.OnMenuChar('G'));
    // Both bars carry the same command and mnemonic, so it is the answer before the preview bar
    // existed that shows goBar is left out.
    EXPECT_TRUE(posted());
    m_frame.m_dockManager.SetPrintPreviewMode(FALSE);
    // Both bars are local objects, so their windows go here and not with the frame in TearDown.
    previewBar.DestroyWindow();
    goBar.DestroyWindow();
}

}  // namespace

}  // namespace frame_routing_test_unit
