// Menu code that hands control to code it does not own (the frame asked
// whether a popup may show) and whose callee closes the popup: the popup
// deletes itself, and nothing of it may be read once the call returns. The
// popups here live in memory that faults once freed, so that a late read
// shows at once.

#include "PopupMenuTestSupport.h"

#include "CCmdUsageCount.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraShowAllButton.h"
#include "HeapCheck.h"
#include "MainWindowFixture.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarCustomizeTable.h"
#include "ZaraToolbarKeyState.h"
#include "ZaraToolbarsResource.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace toolbars_call_out_guard_test {

// Runs menu code through callbacks that destroy the popup, or the bar that opened it, in the
// middle of a call, and checks that the freed objects are not read afterwards. Popups come from
// guarded buttons, whose popup class takes its memory from the sealed allocator and gives it back
// there when it deletes itself. A row opens its popup first, arms a refusal or a hook through
// static variables, triggers one entry point, and then checks windows, sealed blocks and heaps.
// Hooks stay unarmed during setup, because opening a popup passes through the same frame
// callbacks.
class CGuardedPopup : public CZaraPopupMenu {
public:
    // Operators of the class also serve a popup that deletes itself in base class code: the
    // destructor is virtual, as in any CObject, so the delete looks up the operator of the real
    // class and the block goes to Seal.
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

// A menu button whose popup is a guarded one.
class CGuardedPopupButton : public CZaraToolbarMenuButton {
    DECLARE_DYNCREATE(CGuardedPopupButton)
public:
    // Dynamic creation goes through the default constructor, which the using-declaration below
    // does not inherit from the base.
    CGuardedPopupButton() = default;
    using CZaraToolbarMenuButton::CZaraToolbarMenuButton;
    // The one place where the button's popup is made; returning the guarded class here puts the
    // popup into sealed memory while the button's own behaviour stays the library's.
    CZaraPopupMenu* CreatePopupMenu() override { return new CGuardedPopup; }
};
IMPLEMENT_DYNCREATE(CGuardedPopupButton, CZaraToolbarMenuButton)

SHORT WINAPI CtrlHeld(int vKey)
{
    // The high bit is how Windows key state functions say that a key is down. Any key but Ctrl
    // reads as up, so Shift or Alt held on the test machine cannot change the result.
    return vKey == VK_CONTROL ? (SHORT)0x8000 : 0;
}

enum class Action { CtrlDown, EnterOnShowAll, ClickOnShowAll };

class ToolbarsCallOutGuardTest : public PopupMenuTest {
protected:
    // File opens a guarded popup of its used rows and the show-all row.
    void MakePersonalisedFile()
    {
        MakeMenuButtons();
        auto* pGuarded = new CGuardedPopupButton;
        // The copy is taken while the plain File button still stands at index 0. After
        // RemoveButton that index would name another button.
        pGuarded->CopyFrom(*Button(0));
        ASSERT_TRUE(m_pBar->RemoveButton(0));
        ASSERT_EQ(0, m_pBar->InsertButton(pGuarded, 0));
        // The new button has no position until the bar is laid out again, and the popup opens
        // relative to its button.
        m_pBar->AdjustLayout();
        m_pBar->RecalcButtonLocations();
    }
};

// The three rows are the three ways a shortened popup is asked to show the whole menu. Each time
// the frame lets the popup open and then refuses, which closes it while its own code is still
// running.
TEST_F(ToolbarsCallOutGuardTest, AFrameThatRefusesTheWholeMenuClosesThePopupAndNothingOfItIsReadAfter)
{
    const struct {
        const char* pszName;
        Action action;
    } rows[] = {
        {"Ctrl+Down", Action::CtrlDown},
        {"Enter on the show-all row", Action::EnterOnShowAll},
        {"a click on the show-all row", Action::ClickOnShowAll},
    };
    // Set up before the statics are changed, so that an assertion that leaves the test early still
    // puts them back for the tests that follow.
    ScopedRestore usage([] {
        CZaraToolBar::m_lstBasicCommands.RemoveAll();
        g_CmdUsageCount.Reset();
        CZaraMenuBar::m_bShowAllCommands = FALSE;
        zara::SetToolbarKeyStateFn(nullptr);
    });
    // The list of basic commands must not be empty: without any, no command counts as rarely used
    // and the popup would open whole, with no show-all row.
    CZaraToolBar::m_lstBasicCommands.AddTail(ID_PM_NEW);
    ScopedValue<UINT> minUsage(CCmdUsageCount::m_nMinTotalUsage, 1);
    ScopedValue<BOOL> recent(CZaraMenuBar::m_bRecentlyUsedMenus, TRUE);
    // One use brings the total to 1, the minimum set above, so the statistic counts as having
    // enough data and the menu is shortened.
    g_CmdUsageCount.AddCmd(ID_PM_ZOOM);
    ASSERT_TRUE(g_CmdUsageCount.HasEnoughData());
    MakePersonalisedFile();

    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Opening asks the frame as well, so the refusal left by the last row must be off or the
        // popup would not open.
        s_bRefuse = FALSE;
        CZaraMenuBar::m_bShowAllCommands = FALSE;
        ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
        CZaraPopupMenu* pPopup = Popup(0);
        ASSERT_NE(nullptr, pPopup);
        CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
        // One command row and the show-all row at index 1; the actions below rely on that index.
        ASSERT_EQ(2, pBar->GetCount());
        ASSERT_TRUE(pBar->GetButton(1)->IsKindOf(RUNTIME_CLASS(CZaraShowAllButton)));
        // The handle and the point are copied out now, because the popup and its bar may be gone
        // as soon as the action returns.
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        const CPoint ptShowAll = pBar->GetButton(1)->m_rect.CenterPoint();
        // The frame lets the popup show once, and refuses it when asked again.
        s_bRefuse = TRUE;
        // Drops what opening the popup logged, so that the first entry read below comes from the
        // action.
        s_calls.clear();
        switch (r.action) {
        case Action::CtrlDown:
            zara::SetToolbarKeyStateFn(&CtrlHeld);
            Key(pPopup, VK_DOWN);
            zara::SetToolbarKeyStateFn(nullptr);
            break;
        case Action::EnterOnShowAll:
            Key(pPopup, VK_END);
            // Makes sure that End reached the show-all row, since Return acts on the highlighted
            // row.
            ASSERT_EQ(1, pBar->GetHighlighted());
            Key(pPopup, VK_RETURN);
            break;
        case Action::ClickOnShowAll:
            pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptShowAll.x, ptShowAll.y));
            pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptShowAll.x, ptShowAll.y));
            // The press may already have closed the popup and taken pBar with it. The release is
            // sent through that pointer only while the window still exists.
            if (::IsWindow(hwndPopup))
                pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptShowAll.x, ptShowAll.y));
            break;
        }
        EXPECT_FALSE(::IsWindow(hwndPopup));
        ASSERT_FALSE(s_calls.empty());
        EXPECT_EQ("show", s_calls.front());  // the frame was asked, and refused
        s_bRefuse = FALSE;
        Pump();
        // The button must have let go of its popup too, or it would keep a pointer into the sealed
        // block.
        EXPECT_EQ(nullptr, Popup(0));
        // Exactly one block: the popup did delete itself. Releasing the block afterwards lets the
        // next row count from zero again.
        EXPECT_EQ(1u, test_sealed::SealedCount());
        test_sealed::ReleaseSealed();
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// The opener's bar of the frame hooks' rows; the hook of the row deletes it,
// as a frame that closes deletes its bars.
CZaraToolBar* g_pOpenerBar = nullptr;

void DeleteTheOpenerBar()
{
    // The global is cleared before the bar is destroyed. Destroying it may close a popup, whose
    // hook calls this function again; that inner call finds null and returns. The null also tells
    // the test that the bar has gone, and makes the clean-up at the end of a row do nothing then.
    CZaraToolBar* pBar = g_pOpenerBar;
    g_pOpenerBar = nullptr;
    if (pBar == nullptr)
        return;
    pBar->DestroyWindow();
    delete pBar;
}

enum class FrameHook { None, ClosePopup, ShowDeletesBar, DrawImageClosesPopup, DrawSideStripClosesPopup };

// Closes the popups the rows leave open once the opener's bar is gone.
void CloseStrayPopups()
{
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM) -> BOOL {
            // FromHandlePermanent gives null for a window without a lasting MFC object instead of
            // making a temporary one, and the cast passes over windows that are not popups.
            if (auto* pPopup = dynamic_cast<CZaraPopupMenu*>(CWnd::FromHandlePermanent(hwnd)))
                pPopup->DestroyWindow();
            return TRUE;
        },
        0);
}

// The customise selection of a bar, as a press in customise mode makes it.
struct SelectionAccess : CZaraToolBar {
    using CZaraToolBar::m_iSelected;
};

// The appearance dialog closes the popup whose row it shows, then is accepted.
INT_PTR AppearanceClosingThePopup(CZaraToolbarButton* pButton, CZaraToolBar*, BOOL)
{
    // The way from a row to its popup: the row's parent is the bar inside the popup, and the
    // parent of that bar is the popup window.
    if (CWnd* pItemBar = pButton->GetParentWnd())
        if (auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, pItemBar->GetParent()))
            pPopup->DestroyWindow();
    // Accepting makes the caller go on with the change, on a row whose popup has just been closed.
    return IDOK;
}

// The opener's bar gets a second menu, "&Edit", laid out beside the first.
void AddSecondMenu(CZaraToolBar& bar)
{
    HMENU hMenu = MakeMenu({{ID_PM_UNDO, L"&Undo"}});
    bar.InsertButton(new Sealed<CGuardedPopupButton>(0, hMenu, -1, L"&Edit"));
    ::DestroyMenu(hMenu);
    // Callers take the centre of the second button's rectangle for the mouse, so it has to be
    // worked out before this returns.
    bar.AdjustLayout();
    bar.RecalcButtonLocations();
}

// A frame hook or the frame's own handler closes the popup, or the frame
// with the opener's bar; the popup and the bar live in memory that faults
// once freed.
TEST_F(ToolbarsCallOutGuardTest, AFrameThatClosesThePopupOrTheOpenersBarLeavesNothingOfThemRead)
{
    // Static because the hooks and row functions below are lambdas turned into plain function
    // pointers, which cannot capture locals.
    static FrameHook s_hook;
    struct Row {
        const char* pszName;
        FrameHook hook;
        BOOL bMenuBar;  // the opener's bar is a menu bar
        // Whether the hook is expected to delete the opener's bar; compared after the run with the
        // cleared global.
        BOOL bBarGoes;
        // Closes the popup, or runs the entry point on it.
        void (*pfnRun)(PopupTestFrame& frame, CZaraPopupMenu& popup);
    };
    const Row rows[] = {
        {"the frame hears the popup close and deletes the opener's bar", FrameHook::ClosePopup, FALSE, TRUE,
         [](PopupTestFrame&, CZaraPopupMenu& popup) { popup.DestroyWindow(); }},
        {"the hot menu moves to the next button: the frame's show hook deletes the opener's bar",
         FrameHook::ShowDeletesBar, FALSE, TRUE,
         [](PopupTestFrame&, CZaraPopupMenu&) {
             CZaraToolBar* pBar = g_pOpenerBar;
             const FrameHook hook = s_hook;
             // The hook is off while the second menu is added, so that the bar cannot go before
             // the call under test. It is armed again just before the mouse moves.
             s_hook = FrameHook::None;
             AddSecondMenu(*pBar);
             s_hook = hook;
             const CPoint pt = pBar->GetButton(1)->m_rect.CenterPoint();
             pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
         }},
        {"the open menu moves to its neighbour: the frame's show hook deletes the opener's bar",
         FrameHook::ShowDeletesBar, FALSE, TRUE,
         [](PopupTestFrame&, CZaraPopupMenu&) {
             CZaraToolBar* pBar = g_pOpenerBar;
             const FrameHook hook = s_hook;
             s_hook = FrameHook::None;
             AddSecondMenu(*pBar);
             s_hook = hook;
             // The last use of pBar: the show hook deletes the bar inside this call, so nothing
             // may follow that touches it.
             pBar->PrevMenu();
         }},
        {"a menu drops down from the keyboard: the frame's show hook deletes the opener's bar",
         FrameHook::ShowDeletesBar, FALSE, TRUE,
         [](PopupTestFrame&, CZaraPopupMenu&) {
             CZaraToolBar* pBar = g_pOpenerBar;
             const FrameHook hook = s_hook;
             s_hook = FrameHook::None;
             AddSecondMenu(*pBar);
             s_hook = hook;
             pBar->DropDownMenu(pBar->GetButton(1));
         }},
        {"menu bar, hot menu moves to the next button: the frame's show hook deletes the bar",
         FrameHook::ShowDeletesBar, TRUE, TRUE,
         [](PopupTestFrame&, CZaraPopupMenu&) {
             CZaraToolBar* pBar = g_pOpenerBar;
             const FrameHook hook = s_hook;
             s_hook = FrameHook::None;
             AddSecondMenu(*pBar);
             s_hook = hook;
             const CPoint pt = pBar->GetButton(1)->m_rect.CenterPoint();
             pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
         }},
        {"menu bar, double click shows the whole menu: the frame's show hook deletes the bar",
         FrameHook::ShowDeletesBar, TRUE, TRUE,
         [](PopupTestFrame&, CZaraPopupMenu&) {
             CZaraToolBar* pBar = g_pOpenerBar;
             const CPoint pt = pBar->GetButton(0)->m_rect.CenterPoint();
             // The press closes the open menu; the double click opens it whole.
             pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         }},
        {"a row paints: the frame's image hook closes the popup", FrameHook::DrawImageClosesPopup, FALSE, FALSE,
         [](PopupTestFrame&, CZaraPopupMenu& popup) {
             // RDW_UPDATENOW paints inside this call. A paint left to the message queue would come
             // after the test has disarmed the hook, and the row would check nothing.
             popup.GetMenuBar()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
         }},
        {"the popup paints its side strip: the frame's strip hook closes the popup",
         FrameHook::DrawSideStripClosesPopup, FALSE, FALSE,
         [](PopupTestFrame&, CZaraPopupMenu& popup) {
             const FrameHook hook = s_hook;
             // SetSideStrip may cause a paint of its own; with the hook off, the popup is closed
             // by the forced repaint below.
             s_hook = FrameHook::None;
             popup.SetSideStrip(12, 0);
             s_hook = hook;
             popup.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
         }},
        {"customise, image and text on a row without an image: the appearance dialog closes the popup",
         FrameHook::None, FALSE, FALSE,
         [](PopupTestFrame&, CZaraPopupMenu& popup) {
             const zara::ToolbarCustomizeTable saved = zara::GetToolbarCustomizeTable();
             ScopedRestore restore([saved] {
                 zara::SetToolbarCustomizeTable(saved);
                 CZaraToolBar::m_bCustomizeMode = FALSE;
             });
             zara::ToolbarCustomizeTable table = saved;
             table.pfnButtonAppearance = &AppearanceClosingThePopup;
             zara::SetToolbarCustomizeTable(table);
             CZaraToolBar::m_bCustomizeMode = TRUE;
             CZaraPopupMenuBar* pBar = popup.GetMenuBar();
             // The using-declaration makes the member's name accessible but leaves it a member of
             // CZaraToolBar, so the pointer applies to any bar without a cast.
             pBar->*(&SelectionAccess::m_iSelected) = 0;
             // The row is about a button with no image, shown by a negative index, for which the
             // command brings up the appearance dialog.
             ASSERT_LT(pBar->GetButton(0)->GetCountingImage(), 0);
             pBar->SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT);
         }},
        {"show all: the frame closes the popup as its rows are asked for again", FrameHook::None, FALSE, FALSE,
         [](PopupTestFrame& frame, CZaraPopupMenu& popup) {
             frame.m_hwndCloseOnInitMenu = popup.GetSafeHwnd();
             // FALSE is how the caller learns that it must not go on with the popup.
             EXPECT_FALSE(popup.ShowAllCommands()) << "the popup is gone";
             frame.m_hwndCloseOnInitMenu = nullptr;
         }},
    };
    MakeMenuButtons();  // the frame
    const zara::ToolbarFrameTable* pSaved = &zara::ToolbarFrames();
    ScopedRestore table([pSaved] { zara::SetToolbarFrameTable(pSaved); });
    zara::ToolbarFrameTable hooks = *pSaved;
    hooks.pfnOnClosePopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) {
        // This hook replaces the saved entry without calling it, so it clears the active popup
        // itself. Otherwise the static would go on pointing at a popup that is about to delete
        // itself.
        if (CZaraPopupMenu::m_pActivePopupMenu == pMenu)
            CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        if (s_hook == FrameHook::ClosePopup)
            DeleteTheOpenerBar();
    };
    static BOOL (*s_pfnShow)(CWnd*, CZaraPopupMenu*);
    s_pfnShow = pSaved->pfnShowPopupMenu;
    hooks.pfnShowPopupMenu = [](CWnd* pFrame, CZaraPopupMenu* pMenu) -> BOOL {
        if (s_hook == FrameHook::ShowDeletesBar && pMenu != nullptr)
            DeleteTheOpenerBar();
        // The saved hook still decides after the bar has gone. A table without such an entry lets
        // the popup show.
        return s_pfnShow == nullptr || s_pfnShow(pFrame, pMenu);
    };
    // Returns FALSE in either case, as a frame that has drawn nothing, so the library goes on with
    // the row after its popup was closed.
    hooks.pfnOnDrawMenuImage = [](CWnd*, CDC*, CZaraToolbarMenuButton* pItem, const CRect&) -> BOOL {
        if (s_hook != FrameHook::DrawImageClosesPopup)
            return FALSE;
        s_hook = FrameHook::None;  // once
        if (CWnd* pItemBar = pItem->GetParentWnd())
            if (auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, pItemBar->GetParent()))
                pPopup->DestroyWindow();
        return FALSE;
    };
    hooks.pfnOnDrawMenuSideStrip = [](CWnd*, CDC*, CZaraPopupMenu* pMenu, CRect) {
        if (s_hook != FrameHook::DrawSideStripClosesPopup)
            return;
        s_hook = FrameHook::None;  // once
        pMenu->DestroyWindow();
    };
    zara::SetToolbarFrameTable(&hooks);
    // The double click opens the whole menu only where the recently used
    // commands are known.
    ScopedRestore usage([] {
        g_CmdUsageCount.Reset();
        CZaraMenuBar::m_bShowAllCommands = FALSE;
    });
    ScopedValue<UINT> minUsage(CCmdUsageCount::m_nMinTotalUsage, 1);
    ScopedValue<BOOL> recent(CZaraMenuBar::m_bRecentlyUsedMenus, TRUE);
    g_CmdUsageCount.AddCmd(ID_PM_ZOOM);

    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Made anew for each row and before the bar, so that it watches the bar, its buttons and
        // the popup from allocation to delete.
        SealedScope sealed;
        s_hook = FrameHook::None;
        // The bar is on the heap because the hook deletes it. The cast gives both branches of the
        // conditional one type.
        CZaraToolBar* pBar = r.bMenuBar ? static_cast<CZaraToolBar*>(new Sealed<CZaraMenuBar>)
                                        : new Sealed<CZaraToolBar>;
        g_pOpenerBar = pBar;
        CZaraMenuBar::m_bShowAllCommands = FALSE;
        ASSERT_TRUE(pBar->CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE811));
        HMENU hMenu = MakeMenu({{ID_PM_NEW, L"&New"}, {ID_PM_ZOOM, L"&Zoom"}});
        auto* pButton = new Sealed<CGuardedPopupButton>(0, hMenu, -1, L"&File");
        ::DestroyMenu(hMenu);
        pBar->InsertButton(pButton);
        pBar->SetWindowPos(nullptr, 0, 40, 500, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->AdjustLayout();
        pBar->RecalcButtonLocations();
        ASSERT_TRUE(pButton->OpenPopupMenu(pBar));
        CZaraPopupMenu* pPopup = pButton->GetPopupMenu();
        ASSERT_NE(nullptr, pPopup);
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        s_hook = r.hook;
        r.pfnRun(*m_pFrame, *pPopup);
        s_hook = FrameHook::None;
        // Shows that the hook really ran: a row whose hook was not reached would otherwise pass
        // without having tested anything.
        EXPECT_EQ(r.bBarGoes, g_pOpenerBar == nullptr);
        Pump();
        EXPECT_FALSE(::IsWindow(hwndPopup));
        // Comes before the check for late reads, so that closing a popup whose opener is already
        // deleted is watched as well.
        CloseStrayPopups();
        Pump();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted popup or bar was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        DeleteTheOpenerBar();
    }
}

// A frame that keeps torn-off bars, as the library's frames do.
class CTearOffFrame : public CTestMainFrame {
public:
    // An application's layout of the frame that closes the bars torn off.
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        // Runs before the base layout, so a tear-off that causes a layout finds its new bar
        // deleted when the call returns.
        if (m_bLayoutDeletesTorn) {
            for (CWnd* pTorn : m_torn) {
                pTorn->DestroyWindow();
                delete pTorn;
            }
            m_torn.clear();
        }
        CTestMainFrame::RecalcLayout(bNotify);
    }
    bool m_bLayoutDeletesTorn = false;
    void AddTearOffBar(CWnd* pBar) override { m_torn.push_back(pBar); }
    void RemoveTearOffBar(CWnd* pBar) override
    {
        // Nothing happens for a bar that is not in the list, since remove then returns the end.
        m_torn.erase(std::remove(m_torn.begin(), m_torn.end(), pBar), m_torn.end());
    }
    std::vector<CWnd*> m_torn;
};

// The frame's tear-off hook closes the menu being torn off; the popup
// lives in memory that faults once freed.
TEST_F(ToolbarsCallOutGuardTest, AFrameWhoseTearOffHookClosesThePopupLeavesNothingOfItRead)
{
    // Static for the hook below, a lambda without captures. The loop sets both values for each
    // row.
    static BOOL s_bConsent;
    static BOOL s_bClose;
    const struct {
        const char* pszName;
        BOOL bConsent;
        BOOL bClose;  // the hook closes the popup
        bool bLayoutDeletesTorn;
        size_t nTorn;  // bars the frame keeps after
    } rows[] = {
        {"the hook closes the popup and lets the bar float", TRUE, TRUE, false, 1},
        {"the hook closes the popup and refuses the bar", FALSE, TRUE, false, 0},
        {"the frame's layout closes the bar torn off", TRUE, FALSE, true, 0},
    };
    const zara::ToolbarFrameTable* pSaved = &zara::ToolbarFrames();
    ScopedRestore table([pSaved] { zara::SetToolbarFrameTable(pSaved); });
    zara::ToolbarFrameTable hooks = *pSaved;
    hooks.pfnOnTearOffMenu = [](CWnd*, CZaraPopupMenu* pMenu, CZaraControlBar*) {
        // The popup is destroyed before the answer is given, so the caller gets a yes or no about
        // a menu that no longer exists.
        if (s_bClose)
            pMenu->DestroyWindow();
        return s_bConsent;
    };
    zara::SetToolbarFrameTable(&hooks);

    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        s_bConsent = r.bConsent;
        s_bClose = r.bClose;
        // A new frame for each row starts with no torn-off bars, which the count at the end relies
        // on.
        CTearOffFrame frame;
        ASSERT_TRUE(frame.Make(CRect(100, 100, 700, 500), WS_OVERLAPPEDWINDOW));
        // Otherwise MFC would grey menu commands for which no handler is found.
        frame.m_bAutoMenuEnable = FALSE;
        CZaraToolBar bar;
        ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        HMENU hView = MakeMenu({{ID_PM_ZOOM, L"&Zoom"}, {ID_PM_NEW, L"&New"}});
        auto* pView = new CGuardedPopupButton(0, hView, -1, L"&View");
        ::DestroyMenu(hView);
        bar.InsertButton(pView);
        bar.SetWindowPos(nullptr, 0, 0, 500, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.RecalcButtonLocations();
        // A bar id makes the menu one that may be torn off; the point given to TearOff is taken
        // from its tear-off caption.
        pView->SetTearOffBarID(900);
        {
            // The block limits the watch to the tear-off itself; the bars that the frame keeps are
            // deleted after it has ended.
            SealedScope sealed;
            ASSERT_TRUE(pView->OpenPopupMenu(&bar));
            CZaraPopupMenu* pPopup = pView->GetPopupMenu();
            ASSERT_NE(nullptr, pPopup);
            const HWND hwndPopup = pPopup->GetSafeHwnd();
            // On for the one call, so that layouts made while the frame and bar are set up, or
            // later, delete nothing.
            frame.m_bLayoutDeletesTorn = r.bLayoutDeletesTorn;
            // FALSE is expected in all three rows, even in the first, where the bar does float and
            // the frame keeps it.
            EXPECT_FALSE(pPopup->TearOff(pPopup->m_rectTearOffCaption.CenterPoint() + CSize(0, 20)));
            frame.m_bLayoutDeletesTorn = false;
            // If the hook left the popup alone, it may still be open. It is then closed here, so
            // that its delete falls inside the watched block too.
            if (r.bClose)
                EXPECT_FALSE(::IsWindow(hwndPopup));
            else if (::IsWindow(hwndPopup))
                pPopup->DestroyWindow();
            EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the closed popup was read";
            EXPECT_TRUE(test_heap::EveryHeapIsSound());
        }
        Pump();
        EXPECT_EQ(r.nTorn, frame.m_torn.size());
        for (CWnd* pTorn : frame.m_torn) {
            CWnd* pMiniFrame = static_cast<CZaraControlBar*>(pTorn)->GetParentMiniFrame();
            pTorn->DestroyWindow();
            delete pTorn;
            if (pMiniFrame != nullptr && ::IsWindow(pMiniFrame->GetSafeHwnd()))
                pMiniFrame->DestroyWindow();
        }
        bar.DestroyWindow();
        frame.DestroyWindow();
        Pump();
    }
}

}  // namespace toolbars_call_out_guard_test
