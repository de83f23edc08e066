// A library popup menu open over a dialog: the dialog records it, a mouse
// hook of the thread lives exactly as long, and the dialog's keys, clicks,
// moves, wheel and accelerators go to the menu.

#include "DialogTestSupport.h"

#include "CCmdUsageCount.h"
#include "ClipboardTestLock.h"
#include "CZaraDropDownList.h"
#include "CZaraEdit.h"
#include "CZaraEditDropDownList.h"
#include "CZaraMenuBar.h"
#include "CZaraDlgPopupMenu.h"
#include "CZaraEdit.h"
#include "CZaraMenuButton.h"
#include "CZaraParentMenuButtonPtr.h"
#include "ZaraPopupAnimation.h"
#include "CZaraPopupMenu.h"
#include "CZaraPropertySheet.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "ScopedRestore.h"
#include "ZaraToolbarFrameTable.h"
#include "ScopedRestore.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// An edit's drop-down list (the dialog knows the class by its name only),
// whose edit the test says has the focus or not.
class TestDropDownList : public CZaraDropDownList {
public:
    BOOL IsOwnerFocused() const override { return m_bOwnerFocused; }
    BOOL m_bOwnerFocused = FALSE;
};

// The ribbon's backstage view, known by its class name.
class CZaraRibbonBackstageView : public CWnd {
    DECLARE_DYNAMIC(CZaraRibbonBackstageView)
public:
    int nCloses = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++nCloses;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNAMIC(CZaraRibbonBackstageView, CWnd)

// A popup menu that asks to close when a dialog opens over it.
class ClosingOnDialogMenu : public CZaraPopupMenu {
public:
    BOOL ClosesOnDialog() const override { return TRUE; }
};

// Records what reaches a window.
class MessageRecorder : public CWnd {
public:
    UINT nMessage = 0;
    int nCount = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == nMessage)
            ++nCount;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

HMENU MakeMenu(std::initializer_list<std::pair<UINT, LPCWSTR>> items, HMENU hSub = nullptr)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (const auto& item : items) {
        if (item.first == (UINT)-1)
            ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hSub, item.second);
        else
            ::AppendMenuW(hMenu, MF_STRING, item.first, item.second);
    }
    return hMenu;
}

const UINT kCommand = 5000;

class DialogMenuTest : public TestDialogFixture {
protected:
    void SetUp() override
    {
        m_nSavedAnimation = CZaraPopupMenu::m_AnimationType;
        m_bSavedShadows = CZaraMenuBar::m_bMenuShadows;
        m_bSavedSound = CZaraPopupMenu::m_bMenuSound;
        CZaraPopupMenu::m_AnimationType = 0;
        CZaraMenuBar::m_bMenuShadows = FALSE;
        CZaraPopupMenu::m_bMenuSound = FALSE;
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        CZaraPopupMenu::s_pfnWorkArea = [](CPoint) { return s_rectWork; };
        s_rectWork.SetRect(0, 0, 1000, 700);
        s_nInstalls = s_nRemoves = 0;
        m_savedApi = CZaraDlgImpl::SetMouseHookApi({&CountingSetHook, &CountingUnhook, &FakeCursorPos});
        Create(TRUE);
        dlg.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        for (int i = 0; i < 4 && CZaraPopupMenu::GetActive() != nullptr; ++i)
            CZaraPopupMenu::GetActive()->SendMessage(WM_CLOSE);
        Pump();
        TestDialogFixture::TearDown();
        CZaraToolBar::m_bCustomizeMode = FALSE;
        // Every test leaves no hook behind and removed each one it installed.
        EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHook());
        EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHookTarget());
        EXPECT_EQ(s_nInstalls, s_nRemoves);
        CZaraDlgImpl::SetMouseHookApi(m_savedApi);
        CZaraPopupMenu::s_pfnWorkArea = &CZaraPopupMenu::DefaultWorkArea;
        CZaraPopupMenu::m_AnimationType = m_nSavedAnimation;
        CZaraMenuBar::m_bMenuShadows = m_bSavedShadows;
        CZaraPopupMenu::m_bMenuSound = m_bSavedSound;
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    }

    // Opens a menu over the dialog at a screen point, the dialog being its
    // message window; the popup deletes itself when it closes.
    template <class TMenu = CZaraPopupMenu>
    TMenu* Open(CPoint pt, HMENU hMenu = nullptr, BOOL bList = FALSE)
    {
        TMenu* pMenu = new TMenu;
        pMenu->m_bShowScrollBar = bList;
        if (hMenu == nullptr)
            hMenu = MakeMenu({{kCommand, L"&First"}, {kCommand + 1, L"&Second"}});
        if (!pMenu->Create(&dlg, pt.x, pt.y, hMenu, FALSE, TRUE))
            return nullptr;
        return pMenu;
    }
    // A popup hosting the small child dialog, opened by no control.
    CZaraDlgPopupMenu* OpenDialogMenu(CPoint pt)
    {
        auto* pMenu = new CZaraDlgPopupMenu(static_cast<CZaraEdit*>(nullptr), RUNTIME_CLASS(CZaraDialog),
                                            IDD_TEST_POPUP_BODY);
        if (!pMenu->Create(&dlg, pt.x, pt.y, nullptr, FALSE, TRUE))
            return nullptr;
        return pMenu;
    }
    CRect MenuRect(CZaraPopupMenu* pMenu)
    {
        CRect rect;
        pMenu->GetWindowRect(rect);
        return rect;
    }
    MSG Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        MSG msg = {};
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        return msg;
    }
    // A mouse message at a screen point, in the client coordinates of hwnd.
    MSG Mouse(HWND hwnd, UINT message, CPoint ptScreen)
    {
        ::ScreenToClient(hwnd, &ptScreen);
        return Message(hwnd, message, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    // What the dialog's engine makes of a message; FALSE leaves it to the dialog
    // manager and the window.
    BOOL Translate(MSG msg) { return dlg.m_DialogImpl.PreTranslateMessage(&msg); }
    HWND Edit() { return ::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_EDIT); }

    static HHOOK WINAPI CountingSetHook(int idHook, HOOKPROC pfn, HINSTANCE hMod, DWORD dwThreadId)
    {
        ++s_nInstalls;
        return ::SetWindowsHookExW(idHook, pfn, hMod, dwThreadId);
    }
    static BOOL WINAPI CountingUnhook(HHOOK hHook)
    {
        ++s_nRemoves;
        return ::UnhookWindowsHookEx(hHook);
    }
    static BOOL WINAPI FakeCursorPos(LPPOINT lpPoint)
    {
        *lpPoint = s_ptCursor;
        return TRUE;
    }

    static int s_nInstalls;
    static int s_nRemoves;
    static CPoint s_ptCursor;
    static CRect s_rectWork;
    // Clear of the dialog (100, 100 and some 370 x 290 pixels) and of the menus.
    const CPoint kMenuAt{700, 150};
    const CPoint kFarAway{950, 650};

private:
    CZaraDlgImpl::MouseHookApi m_savedApi = {};
    int m_nSavedAnimation = 0;
    BOOL m_bSavedShadows = FALSE;
    BOOL m_bSavedSound = FALSE;
};

int DialogMenuTest::s_nInstalls = 0;
int DialogMenuTest::s_nRemoves = 0;
CPoint DialogMenuTest::s_ptCursor;
CRect DialogMenuTest::s_rectWork;

TEST_F(DialogMenuTest, MenuOpenedOverTheDialogIsRecordedWhileTheHookLives)
{
    CZaraPopupMenu* pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    EXPECT_EQ(pMenu, CZaraPopupMenu::m_pActivePopupMenu);
    EXPECT_EQ(pMenu, CZaraPopupMenu::GetActive());
    EXPECT_NE(nullptr, CZaraDlgImpl::GetMouseHook());
    EXPECT_EQ(&dlg.m_DialogImpl, CZaraDlgImpl::GetMouseHookTarget());
    EXPECT_EQ(1, s_nInstalls);

    // Recording a menu again keeps the one hook.
    EXPECT_TRUE(dlg.SetActiveMenu(pMenu));
    EXPECT_EQ(1, s_nInstalls);

    pMenu->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, CZaraPopupMenu::m_pActivePopupMenu);
    EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHook());
    EXPECT_EQ(1, s_nRemoves);

    // A second menu installs a second hook.
    ASSERT_NE(nullptr, Open(kMenuAt));
    EXPECT_EQ(2, s_nInstalls);
    EXPECT_NE(nullptr, CZaraDlgImpl::GetMouseHook());
}

TEST_F(DialogMenuTest, OnlyDialogsAnswerTheToolbarsTable)
{
    auto pfn = zara::ToolbarFrames().pfnSetActiveMenu;
    ASSERT_NE(nullptr, pfn);
    CWnd* pEdit = dlg.GetDlgItem(IDC_TEST_EDIT);
    EXPECT_FALSE(pfn(pEdit, nullptr));
    EXPECT_EQ(0, s_nInstalls + s_nRemoves);
}

// A menu opened over no window belongs to the main window: a property sheet
// there records it and takes the hook; a sheet that is not the main window
// is not told.
TEST_F(DialogMenuTest, MenuOpenedOverNothingIsRecordedByTheMainPropertySheet)
{
    CZaraPropertySheet sheet(L"Sheet");
    CWinApp app(L"UiDialogsSheetMenu");
    auto pfn = zara::ToolbarFrames().pfnSetActiveMenu;
    ASSERT_NE(nullptr, pfn);
    EXPECT_FALSE(pfn(&sheet, nullptr));
    EXPECT_EQ(0, s_nInstalls);

    app.m_pMainWnd = &sheet;
    auto* pMenu = new CZaraPopupMenu;
    ASSERT_TRUE(pMenu->Create(nullptr, kMenuAt.x, kMenuAt.y, MakeMenu({{kCommand, L"&First"}}), FALSE, TRUE));
    EXPECT_EQ(pMenu, CZaraPopupMenu::m_pActivePopupMenu);
    EXPECT_EQ(1, s_nInstalls);
    EXPECT_NE(nullptr, CZaraDlgImpl::GetMouseHook());

    pMenu->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, CZaraPopupMenu::m_pActivePopupMenu);
    EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHook());
    EXPECT_EQ(1, s_nRemoves);
    app.m_pMainWnd = nullptr;
}

TEST_F(DialogMenuTest, DestroyingTheDialogRemovesItsHook)
{
    // A menu the dialog owns closes with it.
    CZaraPopupMenu* pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    HWND hwndMenu = pMenu->GetSafeHwnd();
    dlg.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hwndMenu));
    EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHook());
    EXPECT_EQ(1, s_nRemoves);

    // One it does not own outlives it, and nothing is left to take the
    // hook's clicks: the hook goes with the dialog.
    Create(TRUE);
    pMenu = new CZaraPopupMenu;
    ASSERT_TRUE(pMenu->Create(nullptr, kMenuAt.x, kMenuAt.y, MakeMenu({{kCommand, L"&First"}}), FALSE, TRUE));
    hwndMenu = pMenu->GetSafeHwnd();
    EXPECT_TRUE(dlg.SetActiveMenu(pMenu));
    EXPECT_EQ(2, s_nInstalls);
    dlg.DestroyWindow();
    EXPECT_TRUE(::IsWindow(hwndMenu));
    EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHook());
    EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHookTarget());
    EXPECT_EQ(2, s_nRemoves);
    pMenu->SendMessage(WM_CLOSE);
    EXPECT_EQ(2, s_nRemoves);
}

TEST_F(DialogMenuTest, HookClosesTheMenuOnAButtonPressedOutsideTheDialog)
{
    struct Case {
        const char* pszName;
        int nCode;
        UINT message;
        bool bInsideDialog;
        bool bClosed;
    };
    const Case cases[] = {
        {"left down outside", HC_ACTION, WM_LBUTTONDOWN, false, true},
        {"right down outside", HC_ACTION, WM_RBUTTONDOWN, false, true},
        {"middle down outside", HC_ACTION, WM_MBUTTONDOWN, false, true},
        {"caption left down outside", HC_ACTION, WM_NCLBUTTONDOWN, false, true},
        {"caption right down outside", HC_ACTION, WM_NCRBUTTONDOWN, false, true},
        {"caption middle down outside", HC_ACTION, WM_NCMBUTTONDOWN, false, true},
        {"left up outside", HC_ACTION, WM_LBUTTONUP, false, false},
        {"move outside", HC_ACTION, WM_MOUSEMOVE, false, false},
        {"left down in the dialog", HC_ACTION, WM_LBUTTONDOWN, true, false},
        {"not to be acted on", HC_NOREMOVE, WM_LBUTTONDOWN, false, false},
    };
    CRect rectDialog;
    dlg.GetWindowRect(rectDialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraPopupMenu* pMenu = Open(kMenuAt);
        ASSERT_NE(nullptr, pMenu);
        const HWND hwndMenu = pMenu->GetSafeHwnd();
        s_ptCursor = c.bInsideDialog ? rectDialog.CenterPoint() : kFarAway;
        MOUSEHOOKSTRUCT mhs = {};
        mhs.pt = s_ptCursor;
        CZaraDlgImpl::MouseHookProc(c.nCode, c.message, (LPARAM)&mhs);
        EXPECT_EQ(c.bClosed, !::IsWindow(hwndMenu));
        EXPECT_EQ(c.bClosed, CZaraDlgImpl::GetMouseHook() == nullptr);
        if (::IsWindow(hwndMenu))
            ::SendMessageW(hwndMenu, WM_CLOSE, 0, 0);
    }
}

TEST_F(DialogMenuTest, ClickOnTheMenuItsShadowOrElsewhere)
{
    CZaraMenuBar::m_bMenuShadows = TRUE;
    struct Case {
        const char* pszName;
        int nWhere;  // 0 on the menu, 1 right shadow, 2 bottom shadow, 3 far away
        BOOL bCustomize;
        BOOL bInCommand;
        BOOL bConsumed;
        bool bClosed;
    };
    const Case cases[] = {
        {"on the menu", 0, FALSE, FALSE, FALSE, false},
        {"right shadow", 1, FALSE, FALSE, TRUE, true},
        {"bottom shadow", 2, FALSE, FALSE, TRUE, true},
        {"elsewhere: the click goes on", 3, FALSE, FALSE, FALSE, true},
        {"elsewhere while customising", 3, TRUE, FALSE, FALSE, false},
        {"elsewhere while a command runs", 3, FALSE, TRUE, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraPopupMenu* pMenu = Open(kMenuAt);
        ASSERT_NE(nullptr, pMenu);
        ASSERT_GT(pMenu->GetShadowSize(), 1);
        const HWND hwndMenu = pMenu->GetSafeHwnd();
        const CRect rect = MenuRect(pMenu);
        const CPoint points[] = {rect.TopLeft() + CSize(5, 5), CPoint(rect.right - 1, rect.CenterPoint().y),
                                 CPoint(rect.left + 10, rect.bottom - 1), kFarAway};
        CZaraToolBar::m_bCustomizeMode = c.bCustomize;
        pMenu->GetMenuBar()->SetFlagInChain(c.bInCommand);
        EXPECT_EQ(c.bConsumed, dlg.m_DialogImpl.ProcessMouseClick(points[c.nWhere]));
        EXPECT_EQ(c.bClosed, !::IsWindow(hwndMenu));
        CZaraToolBar::m_bCustomizeMode = FALSE;
        if (::IsWindow(hwndMenu)) {
            pMenu->GetMenuBar()->SetFlagInChain(FALSE);
            ::SendMessageW(hwndMenu, WM_CLOSE, 0, 0);
        }
    }
}

TEST_F(DialogMenuTest, ClickOnTheItemThatOpenedTheMenu)
{
    // The push button plays the item's window; the item covers its client area.
    CWnd* pItemWnd = dlg.GetDlgItem(IDC_TEST_PUSH);
    CZaraToolbarMenuButton item(kCommand, nullptr, -1, L"&Menu");
    item.AttachToParent(pItemWnd);
    pItemWnd->GetClientRect(item.m_rect);
    CRect rectItem = item.m_rect;
    pItemWnd->ClientToScreen(rectItem);

    CZaraPopupMenu* pMenu = new CZaraPopupMenu;
    pMenu->m_pParentBtn = &item;
    ASSERT_TRUE(pMenu->Create(&dlg, kMenuAt.x, kMenuAt.y, MakeMenu({{kCommand, L"&First"}}), FALSE, TRUE));
    item.m_pPopupMenu = pMenu;
    HWND hwndMenu = pMenu->GetSafeHwnd();

    // While a command runs the click is spent and the menu stays.
    pMenu->GetMenuBar()->SetFlagInChain(TRUE);
    EXPECT_TRUE(dlg.m_DialogImpl.ProcessMouseClick(rectItem.CenterPoint()));
    EXPECT_TRUE(::IsWindow(hwndMenu));
    pMenu->GetMenuBar()->SetFlagInChain(FALSE);

    // Otherwise the item's click closes the menu and is spent too.
    EXPECT_TRUE(dlg.m_DialogImpl.ProcessMouseClick(rectItem.CenterPoint()));
    EXPECT_FALSE(::IsWindow(hwndMenu));
    EXPECT_EQ(nullptr, item.m_pPopupMenu);
}

TEST_F(DialogMenuTest, ClicksAroundASubMenu)
{
    CZaraMenuBar::m_bMenuShadows = TRUE;
    struct Case {
        const char* pszName;
        int nWhere;  // 0 the opening item, 1 another row of the parent, 2 the parent's shadow, 3 far away
        BOOL bConsumed;
        bool bSubClosed;
        bool bParentClosed;
    };
    const Case cases[] = {
        {"the opening item", 0, TRUE, false, false},
        {"another row of the parent", 1, FALSE, false, false},
        {"the parent's right shadow", 2, TRUE, true, true},
        {"far away", 3, FALSE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        HMENU hSub = MakeMenu({{kCommand + 10, L"&Text"}, {kCommand + 11, L"&Link"}});
        CZaraPopupMenu* pParent = Open(kMenuAt, MakeMenu({{kCommand, L"&Undo"}, {(UINT)-1, L"&Paste Special"}}, hSub));
        ASSERT_NE(nullptr, pParent);
        CZaraPopupMenuBar* pParentBar = pParent->GetMenuBar();
        CZaraToolbarMenuButton* pOpener = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pParentBar->GetButton(1));
        ASSERT_NE(nullptr, pOpener);
        ASSERT_TRUE(pOpener->OpenPopupMenu(pParentBar));
        CZaraPopupMenu* pSub = pOpener->GetPopupMenu();
        ASSERT_NE(nullptr, pSub);
        ASSERT_EQ(pSub, CZaraPopupMenu::GetActive());
        const HWND hwndParent = pParent->GetSafeHwnd(), hwndSub = pSub->GetSafeHwnd();

        CRect rectOpener = pOpener->m_rect, rectOther = pParentBar->GetButton(0)->m_rect;
        pParentBar->ClientToScreen(rectOpener);
        pParentBar->ClientToScreen(rectOther);
        const CRect rectParent = MenuRect(pParent);
        const CPoint points[] = {rectOpener.CenterPoint(), rectOther.CenterPoint(),
                                 CPoint(rectParent.right - 1, rectParent.top + 2), kFarAway};
        ASSERT_FALSE(MenuRect(pSub).PtInRect(points[c.nWhere]));

        EXPECT_EQ(c.bConsumed, dlg.m_DialogImpl.ProcessMouseClick(points[c.nWhere]));
        EXPECT_EQ(c.bSubClosed, !::IsWindow(hwndSub));
        EXPECT_EQ(c.bParentClosed, !::IsWindow(hwndParent));
        if (::IsWindow(hwndSub))
            ::SendMessageW(hwndSub, WM_CLOSE, 0, 0);
        if (::IsWindow(hwndParent))
            ::SendMessageW(hwndParent, WM_CLOSE, 0, 0);
        Pump();
    }
}

TEST_F(DialogMenuTest, KeysGoToTheOpenMenu)
{
    CZaraPopupMenu* pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    const HWND hwndMenu = pMenu->GetSafeHwnd();
    const int nBefore = pMenu->GetMenuBar()->GetHighlighted();
    EXPECT_TRUE(Translate(Message(Edit(), WM_KEYDOWN, VK_DOWN, 0)));
    EXPECT_NE(nBefore, pMenu->GetMenuBar()->GetHighlighted());
    EXPECT_TRUE(Translate(Message(Edit(), WM_SYSKEYUP, VK_MENU, 0)));
    // Another system key shows the underlines and goes on.
    EXPECT_FALSE(Translate(Message(Edit(), WM_SYSKEYDOWN, VK_F10, 0)));
    EXPECT_TRUE(::IsWindow(hwndMenu));

    // While customising the dialog leaves the menu alone.
    CZaraToolBar::m_bCustomizeMode = TRUE;
    EXPECT_FALSE(Translate(Message(Edit(), WM_KEYDOWN, VK_ESCAPE, 0)));
    EXPECT_TRUE(::IsWindow(hwndMenu));
    CZaraToolBar::m_bCustomizeMode = FALSE;

    EXPECT_TRUE(Translate(Message(Edit(), WM_KEYDOWN, VK_ESCAPE, 0)));
    EXPECT_FALSE(::IsWindow(hwndMenu));

    // Without a menu the keys go on as usual.
    EXPECT_FALSE(Translate(Message(Edit(), WM_KEYDOWN, VK_DOWN, 0)));
    EXPECT_FALSE(Translate(Message(Edit(), WM_SYSKEYUP, VK_MENU, 0)));
}

TEST_F(DialogMenuTest, AltClosesTheMenu)
{
    CZaraPopupMenu* pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    const HWND hwndMenu = pMenu->GetSafeHwnd();
    EXPECT_TRUE(Translate(Message(Edit(), WM_SYSKEYDOWN, VK_MENU, 0)));
    EXPECT_FALSE(::IsWindow(hwndMenu));
    EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHook());
}

TEST_F(DialogMenuTest, DropDownListKeys)
{
    struct Case {
        const char* pszName;
        int nKind;  // 0 menu, 1 list, 2 edit's drop-down list
        BOOL bOwnerFocused;
        UINT nKey;
        BOOL bConsumed;
    };
    const Case cases[] = {
        {"menu, letter", 0, FALSE, 'X', TRUE},
        {"list, letter", 1, FALSE, 'X', TRUE},
        {"list, down", 1, FALSE, VK_DOWN, TRUE},
        {"drop-down list, its edit focused, letter", 2, TRUE, 'X', FALSE},
        {"drop-down list, its edit focused, left", 2, TRUE, VK_LEFT, FALSE},
        {"drop-down list, its edit focused, up", 2, TRUE, VK_UP, TRUE},
        {"drop-down list, its edit focused, down", 2, TRUE, VK_DOWN, TRUE},
        {"drop-down list, focus elsewhere, letter", 2, FALSE, 'X', TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraPopupMenu* pMenu = nullptr;
        if (c.nKind == 2) {
            TestDropDownList* pList = Open<TestDropDownList>(kMenuAt, nullptr, TRUE);
            ASSERT_NE(nullptr, pList);
            pList->m_bOwnerFocused = c.bOwnerFocused;
            pMenu = pList;
        } else {
            pMenu = Open(kMenuAt, nullptr, c.nKind == 1);
        }
        ASSERT_NE(nullptr, pMenu);
        ASSERT_EQ(c.nKind != 0, pMenu->IsListMode());
        const HWND hwndMenu = pMenu->GetSafeHwnd();
        EXPECT_EQ(c.bConsumed, Translate(Message(Edit(), WM_KEYDOWN, c.nKey, 0)));
        if (::IsWindow(hwndMenu))
            ::SendMessageW(hwndMenu, WM_CLOSE, 0, 0);
    }
}

TEST_F(DialogMenuTest, ClickMessagesOfTheDialogCloseTheMenu)
{
    CZaraMenuBar::m_bMenuShadows = TRUE;
    CZaraPopupMenu* pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    HWND hwndMenu = pMenu->GetSafeHwnd();
    CRect rectEdit;
    ::GetWindowRect(Edit(), rectEdit);
    // A click on a control closes the menu and still reaches the control.
    EXPECT_FALSE(Translate(Mouse(Edit(), WM_LBUTTONDOWN, rectEdit.CenterPoint())));
    EXPECT_FALSE(::IsWindow(hwndMenu));

    // A click on the menu's shadow is spent on closing it.
    pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    hwndMenu = pMenu->GetSafeHwnd();
    const CRect rect = MenuRect(pMenu);
    EXPECT_TRUE(Translate(Mouse(dlg.GetSafeHwnd(), WM_RBUTTONDOWN, CPoint(rect.right - 1, rect.top + 3))));
    EXPECT_FALSE(::IsWindow(hwndMenu));

    // Caption clicks arrive in screen coordinates.
    pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    hwndMenu = pMenu->GetSafeHwnd();
    EXPECT_FALSE(Translate(Message(dlg.GetSafeHwnd(), WM_NCLBUTTONDOWN, HTCAPTION,
                                   MAKELPARAM(kFarAway.x, kFarAway.y))));
    EXPECT_FALSE(::IsWindow(hwndMenu));

    // Without a menu a click goes on, unless its window is already gone.
    EXPECT_FALSE(Translate(Mouse(Edit(), WM_LBUTTONDOWN, rectEdit.CenterPoint())));
    CWnd child;
    ASSERT_TRUE(child.Create(L"Static", L"", WS_CHILD, CRect(0, 0, 10, 10), &dlg, 9999));
    const HWND hwndGone = child.GetSafeHwnd();
    child.DestroyWindow();
    EXPECT_TRUE(Translate(Message(hwndGone, WM_LBUTTONDOWN, 0, 0)));
}

TEST_F(DialogMenuTest, MovesOutsideTheMenuDoNotReachTheDialog)
{
    CRect rectEdit;
    ::GetWindowRect(Edit(), rectEdit);
    EXPECT_FALSE(Translate(Mouse(Edit(), WM_MOUSEMOVE, rectEdit.CenterPoint())));

    CZaraPopupMenu* pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    EXPECT_TRUE(Translate(Mouse(Edit(), WM_MOUSEMOVE, rectEdit.CenterPoint())));
    EXPECT_FALSE(Translate(Mouse(Edit(), WM_MOUSEMOVE, MenuRect(pMenu).CenterPoint())));
    CZaraToolBar::m_bCustomizeMode = TRUE;
    EXPECT_FALSE(Translate(Mouse(Edit(), WM_MOUSEMOVE, rectEdit.CenterPoint())));
}

TEST_F(DialogMenuTest, WheelGoesToAnOpenMenu)
{
    const MSG wheelDown = Message(Edit(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA),
                                  MAKELPARAM(kFarAway.x, kFarAway.y));
    // A menu taller than the work area scrolls by the wheel.
    s_rectWork.SetRect(0, 0, 1000, 200);
    HMENU hMenu = ::CreatePopupMenu();
    for (UINT i = 0; i < 30; ++i)
        ::AppendMenuW(hMenu, MF_STRING, kCommand + i, L"&Row");
    CZaraPopupMenu* pMenu = Open(CPoint(700, 10), hMenu);
    ASSERT_NE(nullptr, pMenu);
    ASSERT_TRUE(pMenu->IsScrollable());
    const int nOffset = pMenu->GetMenuBar()->GetOffset();
    EXPECT_TRUE(Translate(wheelDown));
    EXPECT_GT(pMenu->GetMenuBar()->GetOffset(), nOffset);
    pMenu->SendMessage(WM_CLOSE);

    // One that does not scroll swallows it all the same.
    s_rectWork.SetRect(0, 0, 1000, 700);
    pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    ASSERT_FALSE(pMenu->IsScrollable());
    EXPECT_TRUE(Translate(wheelDown));
    pMenu->SendMessage(WM_CLOSE);

    // Without a menu a disabled dialog lets it go on.
    dlg.EnableWindow(FALSE);
    EXPECT_FALSE(Translate(wheelDown));
    dlg.EnableWindow(TRUE);
}

TEST_F(DialogMenuTest, AHostingMenuPassesTheWheelToTheWindowUnderTheCursor)
{
    MessageRecorder edit;
    ASSERT_TRUE(edit.SubclassWindow(Edit()));
    edit.nMessage = WM_MOUSEWHEEL;
    CZaraDlgPopupMenu* pMenu = OpenDialogMenu(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    CRect rectEdit;
    edit.GetWindowRect(rectEdit);
    const WPARAM wp = MAKEWPARAM(0, WHEEL_DELTA);
    const CPoint ptOver = rectEdit.CenterPoint();
    EXPECT_TRUE(Translate(Message(Edit(), WM_MOUSEWHEEL, wp, MAKELPARAM(ptOver.x, ptOver.y))));
    EXPECT_EQ(1, edit.nCount);
    EXPECT_TRUE(Translate(Message(Edit(), WM_MOUSEWHEEL, wp, MAKELPARAM(kFarAway.x, kFarAway.y))));
    EXPECT_EQ(1, edit.nCount);
    pMenu->SendMessage(WM_CLOSE);
    edit.UnsubclassWindow();
}

TEST_F(DialogMenuTest, AcceleratorsAreCountedAndCloseAnOpenMenu)
{
    const UINT nBefore = g_CmdUsageCount.GetCount(kCommand);
    // Only accelerators: a control's or a menu's command is not looked at.
    EXPECT_FALSE(dlg.m_DialogImpl.OnCommand(MAKEWPARAM(kCommand, 0), 0));
    EXPECT_FALSE(dlg.m_DialogImpl.OnCommand(MAKEWPARAM(kCommand, 1), (LPARAM)dlg.GetSafeHwnd()));
    EXPECT_EQ(nBefore, g_CmdUsageCount.GetCount(kCommand));

    // No user tools: the accelerator goes on to the dialog.
    EXPECT_FALSE(dlg.m_DialogImpl.OnCommand(MAKEWPARAM(kCommand, 1), 0));
    EXPECT_EQ(nBefore + 1, g_CmdUsageCount.GetCount(kCommand));

    // With a menu open it only closes the menu.
    CZaraPopupMenu* pMenu = Open(kMenuAt);
    ASSERT_NE(nullptr, pMenu);
    const HWND hwndMenu = pMenu->GetSafeHwnd();
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(kCommand, 1), 0);
    EXPECT_FALSE(::IsWindow(hwndMenu));
    EXPECT_EQ(nBefore + 2, g_CmdUsageCount.GetCount(kCommand));
}

TEST_F(TestDialogFixture, BackstageHomeAndEscapeGoToTheView)
{
    CZaraRibbonBackstageView view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"backstage", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr));
    CWnd between;
    ASSERT_TRUE(between.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
                                 view.GetSafeHwnd(), nullptr));
    dlg.m_DialogImpl.EnableBackstageMode();
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG, &between));
    dlg.ModifyStyle(WS_POPUP, WS_CHILD);
    ::SetParent(dlg.GetSafeHwnd(), between.GetSafeHwnd());
    dlg.ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(dlg.m_DialogImpl.IsBackstageMode());
    auto key = [&](HWND hwnd, UINT nKey) {
        MSG msg = {};
        msg.hwnd = hwnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        return dlg.m_DialogImpl.PreTranslateMessage(&msg);
    };
    const HWND hwndEdit = ::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_EDIT);
    const HWND hwndPush = ::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_PUSH);

    EXPECT_TRUE(key(hwndPush, VK_ESCAPE));
    EXPECT_EQ(1, view.nCloses);
    EXPECT_FALSE(key(hwndPush, VK_END));

    // Home goes to the view, except from an edit, where it moves the caret.
    ::SetFocus(hwndEdit);
    ASSERT_EQ(hwndEdit, ::GetFocus());
    EXPECT_FALSE(key(hwndEdit, VK_HOME));
    EXPECT_EQ(hwndEdit, ::GetFocus());
    ::SetFocus(hwndPush);
    EXPECT_TRUE(key(hwndPush, VK_HOME));
    EXPECT_EQ(view.GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(1, view.nCloses);

    // Outside a view both keys are swallowed.
    ::SetParent(dlg.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(key(hwndPush, VK_HOME));
    EXPECT_TRUE(key(hwndPush, VK_ESCAPE));
    EXPECT_EQ(1, view.nCloses);
    dlg.DestroyWindow();
    view.DestroyWindow();
}

// In a backstage page an open menu takes the keys before the view does: a
// key typed into the edit of a drop-down list stays with the edit, and
// neither closes the view nor moves the focus to it.
TEST_F(DialogMenuTest, BackstageKeysGoToAnOpenMenuFirst)
{
    CZaraRibbonBackstageView view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"backstage", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr));
    const ScopedRestore restoreParent([this] {
        ::SetParent(dlg.GetSafeHwnd(), nullptr);
        dlg.ModifyStyle(WS_CHILD, WS_POPUP);
    });
    dlg.ModifyStyle(WS_POPUP, WS_CHILD);
    ::SetParent(dlg.GetSafeHwnd(), view.GetSafeHwnd());
    dlg.m_DialogImpl.EnableBackstageMode();
    const HWND hwndPush = ::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_PUSH);

    struct Case {
        const char* pszName;
        BOOL bEditList;  // else a plain menu
        BOOL bOwnerFocused;
        UINT nKey;
        BOOL bConsumed;
    };
    const Case cases[] = {
        {"drop-down list, its edit focused, escape", TRUE, TRUE, VK_ESCAPE, FALSE},
        {"drop-down list, its edit focused, home", TRUE, TRUE, VK_HOME, FALSE},
        {"drop-down list, focus elsewhere, escape", TRUE, FALSE, VK_ESCAPE, TRUE},
        {"drop-down list, focus elsewhere, home", TRUE, FALSE, VK_HOME, TRUE},
        {"menu, escape", FALSE, FALSE, VK_ESCAPE, TRUE},
        {"menu, home", FALSE, FALSE, VK_HOME, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraPopupMenu* pMenu = nullptr;
        if (c.bEditList) {
            TestDropDownList* pList = Open<TestDropDownList>(kMenuAt, nullptr, TRUE);
            ASSERT_NE(nullptr, pList);
            pList->m_bOwnerFocused = c.bOwnerFocused;
            pMenu = pList;
        } else {
            pMenu = Open(kMenuAt);
        }
        ASSERT_NE(nullptr, pMenu);
        const HWND hwndMenu = pMenu->GetSafeHwnd();
        ::SetFocus(hwndPush);
        ASSERT_EQ(hwndPush, ::GetFocus());
        EXPECT_EQ(c.bConsumed, Translate(Message(hwndPush, WM_KEYDOWN, c.nKey, 0)));
        EXPECT_EQ(0, view.nCloses);
        EXPECT_NE(view.GetSafeHwnd(), ::GetFocus());
        if (::IsWindow(hwndMenu))
            ::SendMessageW(hwndMenu, WM_CLOSE, 0, 0);
        Pump();
    }
    // With the menu gone the view has the keys again.
    ::SetFocus(hwndPush);
    EXPECT_TRUE(Translate(Message(hwndPush, WM_KEYDOWN, VK_ESCAPE, 0)));
    EXPECT_EQ(1, view.nCloses);
}

}  // namespace

// An edit's suggestion list over the dialog is the dialog's menu: the
// dialog sends it the arrows typed in the edit.
TEST_F(DialogMenuTest, AnEditsSuggestionListTakesTheArrowsTypedInTheDialog)
{
    CZaraEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 120, 25), &dlg, 4711));
    edit.SetFocus();
    CStringList lstItems;
    for (LPCWSTR lpsz : {L"one", L"two", L"three"})
        lstItems.AddTail(lpsz);
    edit.ShowAutoCompleteList(lstItems);
    CZaraEditDropDownList* pList = edit.GetAutoCompleteList();
    ASSERT_NE(nullptr, pList);
    ASSERT_NE(nullptr, pList->GetSafeHwnd());
    EXPECT_EQ(&dlg.m_DialogImpl, CZaraDlgImpl::GetMouseHookTarget());
    EXPECT_TRUE(Translate(Message(edit.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0)));
    EXPECT_TRUE(Translate(Message(edit.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0)));
    EXPECT_EQ(1, pList->GetCurSel());
    edit.CloseAutoCompleteList();
    edit.DestroyWindow();
}

// The caret keys typed in the edit reach it once: the list hands them to
// its edit, and the dialog keeps them from going there again. Characters
// still go on to the edit.
TEST_F(DialogMenuTest, CaretKeysTypedInAnEditWithItsSuggestionListMoveTheCaretOnce)
{
    CZaraEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(5, 5, 120, 25), &dlg, 4711));
    dlg.SetForegroundWindow();
    edit.SetFocus();
    ASSERT_EQ(edit.GetSafeHwnd(), ::GetFocus());
    edit.SetWindowText(L"abcd");
    CStringList lstItems;
    for (LPCWSTR lpsz : {L"one", L"two", L"three"})
        lstItems.AddTail(lpsz);
    edit.ShowAutoCompleteList(lstItems);
    CZaraEditDropDownList* pList = edit.GetAutoCompleteList();
    ASSERT_NE(nullptr, pList);
    ASSERT_NE(nullptr, pList->GetSafeHwnd());
    // The program's loop: the dialog sees the key first; what it leaves goes
    // on to the edit as a key and its character.
    auto press = [this, &edit](UINT nKey) {
        MSG msg = Message(edit.GetSafeHwnd(), WM_KEYDOWN, nKey, 1);
        if (!CWnd::WalkPreTranslateTree(dlg.GetSafeHwnd(), &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        test_pump::DispatchWaiting();
    };
    struct Case {
        const char* pszName;
        int nFrom;
        UINT nKey;
        int nTo;
    };
    const Case cases[] = {
        {"left", 2, VK_LEFT, 1},
        {"right", 2, VK_RIGHT, 3},
        {"home", 2, VK_HOME, 0},
        {"end", 2, VK_END, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        edit.SetSel(c.nFrom, c.nFrom);
        press(c.nKey);
        int nStart = -1, nEnd = -1;
        edit.GetSel(nStart, nEnd);
        EXPECT_EQ(c.nTo, nStart);
        EXPECT_EQ(c.nTo, nEnd);
        EXPECT_EQ(pList, edit.GetAutoCompleteList());
    }
    CString strText;
    {
        // Shift+Insert pastes once.
        ClipboardTestLock lock;
        ASSERT_TRUE(::OpenClipboard(dlg.GetSafeHwnd()));
        ::EmptyClipboard();
        HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 2 * sizeof(WCHAR));
        ASSERT_NE(nullptr, hText);
        wcscpy((LPWSTR)::GlobalLock(hText), L"z");
        ::GlobalUnlock(hText);
        ::SetClipboardData(CF_UNICODETEXT, hText);
        ::CloseClipboard();
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        ::SetKeyboardState(keys);
        const ScopedRestore releaseShift([] {
            BYTE keysNow[256] = {};
            ::GetKeyboardState(keysNow);
            keysNow[VK_SHIFT] = 0;
            ::SetKeyboardState(keysNow);
        });
        edit.SetSel(4, 4);
        press(VK_INSERT);
        edit.GetWindowText(strText);
        EXPECT_STREQ(L"abcdz", strText);
    }
    // A character goes on to the edit, once.
    edit.ShowAutoCompleteList(lstItems);
    ASSERT_NE(nullptr, edit.GetAutoCompleteList());
    edit.SetSel(5, 5);
    press('X');
    edit.GetWindowText(strText);
    EXPECT_STREQ(L"abcdzx", strText);
    edit.CloseAutoCompleteList();
    edit.DestroyWindow();
}

TEST_F(DialogMenuTest, AnEditsSuggestionListOnAPropertyPageTakesTheArrowsTypedInThePage)
{
    CZaraPropertySheet sheet(L"Sheet");
    CZaraPropertyPage page(IDD_TEST_PAGE1);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    ASSERT_NE(nullptr, page.GetSafeHwnd());
    CZaraEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 120, 25), &page, 4711));
    edit.SetFocus();
    CStringList lstItems;
    for (LPCWSTR lpsz : {L"one", L"two", L"three"})
        lstItems.AddTail(lpsz);
    edit.ShowAutoCompleteList(lstItems);
    CZaraEditDropDownList* pList = edit.GetAutoCompleteList();
    ASSERT_NE(nullptr, pList);
    ASSERT_NE(nullptr, pList->GetSafeHwnd());
    EXPECT_EQ(&page.m_Impl, CZaraDlgImpl::GetMouseHookTarget());
    for (int i = 0; i < 2; ++i) {
        MSG msg = Message(edit.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_TRUE(page.PreTranslateMessage(&msg)) << i;
    }
    EXPECT_EQ(1, pList->GetCurSel());
    edit.CloseAutoCompleteList();
    edit.DestroyWindow();
    sheet.DestroyWindow();
}

namespace {

// A menu button of the test dialog that a dialog popup drops down from.
struct DialogPopupOpener {
    explicit DialogPopupOpener(CWnd& parent)
    {
        button.Create(L"Pick", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent, 4100);
    }
    ~DialogPopupOpener() { button.DestroyWindow(); }
    CZaraDlgPopupMenu* Open(CRuntimeClass* pClass, UINT nId, BOOL bResizable = FALSE)
    {
        auto* pMenu = new CZaraDlgPopupMenu(&button, pClass, nId);
        pMenu->m_bIsResizable = bResizable;
        CRect rect;
        button.GetWindowRect(rect);
        if (!pMenu->Create(button.GetParent(), rect.left, rect.bottom, nullptr, FALSE, TRUE))
            return nullptr;
        button.SetPopupDialog(pMenu->GetDialog());
        return pMenu;
    }
    CZaraMenuButton button;
};

CRect ClientOf(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    return rect;
}

CRect RectIn(CWnd* pWnd, CWnd* pParent)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    return rect;
}

}  // namespace

TEST_F(DialogMenuTest, DialogPopupHoldsTheDialogAndReportsItsCloseToTheOpener)
{
    DialogPopupOpener opener(dlg);
    CZaraDlgPopupMenu* pMenu = opener.Open(RUNTIME_CLASS(CZaraDialog), IDD_TEST_POPUP_BODY);
    ASSERT_NE(nullptr, pMenu);
    CZaraDialog* pDlg = pMenu->GetDialog();
    ASSERT_NE(nullptr, pDlg);
    ASSERT_TRUE(::IsWindow(pDlg->GetSafeHwnd()));
    EXPECT_EQ(pMenu, pDlg->GetParent());
    EXPECT_TRUE(pDlg->IsWindowVisible());
    EXPECT_FALSE(pMenu->m_wndMenuBar.IsWindowVisible());

    // The popup is the dialog plus the gap around it: nothing else takes room.
    const int nGap = pMenu->GetMenuGap();
    CRect rectExpected = ClientOf(pMenu);
    rectExpected.DeflateRect(nGap, nGap);
    EXPECT_EQ(rectExpected, RectIn(pDlg, pMenu));
    EXPECT_EQ(pDlg->GetDlgItem(IDC_TEST_PAGE_EDIT) != nullptr, TRUE);
    EXPECT_EQ(pMenu->m_wndMenuBar.m_nMinWidth, RectIn(pDlg, pMenu).Width());

    // The popup's place is asked of the opener.
    CRect rectItem;
    EXPECT_EQ(&opener.button, pMenu->GetParentItemRect(rectItem));
    EXPECT_EQ(80, rectItem.Width());

    // The opener closes it with a text: the popup goes and the opener forgets it.
    CZaraParentMenuButtonPtr(&opener.button).ClosePopupDlg(L"Chosen", TRUE, 0);
    Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
    EXPECT_EQ(nullptr, opener.button.GetPopupDialog());
    CString text;
    opener.button.GetWindowText(text);
    EXPECT_STREQ(L"Chosen", text);
}

TEST_F(DialogMenuTest, DialogPopupClosedByItselfTellsTheOpener)
{
    DialogPopupOpener opener(dlg);
    CZaraDlgPopupMenu* pMenu = opener.Open(RUNTIME_CLASS(CZaraDialog), IDD_TEST_POPUP_BODY);
    ASSERT_NE(nullptr, pMenu);
    const HWND hwndDlg = pMenu->GetDialog()->GetSafeHwnd();
    ASSERT_NE(nullptr, opener.button.GetPopupDialog());
    pMenu->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(::IsWindow(hwndDlg)) << "the dialog never outlives its popup";
    EXPECT_EQ(nullptr, opener.button.GetPopupDialog());
}

TEST_F(DialogMenuTest, DialogPopupWithoutADialogFailsToOpen)
{
    DialogPopupOpener opener(dlg);
    struct Case {
        CRuntimeClass* pClass;
        UINT nId;
    };
    const Case cases[] = {
        {nullptr, IDD_TEST_POPUP_BODY},
        {RUNTIME_CLASS(CObject), IDD_TEST_POPUP_BODY},  // not creatable
        {RUNTIME_CLASS(CZaraDialog), 9999},             // no such template
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nullptr, opener.Open(c.pClass, c.nId)) << c.nId;
        Pump();
        EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
        EXPECT_EQ(nullptr, opener.button.GetPopupDialog());
        // The creation had told the dialog the popup was open: its hook
        // goes with the failed popup, not with the dialog.
        EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHook());
        EXPECT_EQ(nullptr, CZaraDlgImpl::GetMouseHookTarget());
        EXPECT_EQ(s_nInstalls, s_nRemoves);
    }
}

TEST_F(DialogMenuTest, ResizableDialogPopupKeepsTheGripperClearOfTheDialog)
{
    DialogPopupOpener opener(dlg);
    CZaraDlgPopupMenu* pMenu = opener.Open(RUNTIME_CLASS(CZaraDialog), IDD_TEST_POPUP_BODY, TRUE);
    ASSERT_NE(nullptr, pMenu);
    ASSERT_FALSE(pMenu->m_rectResize.IsRectEmpty());
    const CRect rectDlg = RectIn(pMenu->GetDialog(), pMenu);
    const int nGap = pMenu->GetMenuGap();
    CRect rectExpected = ClientOf(pMenu);
    rectExpected.DeflateRect(nGap, nGap);
    if (pMenu->m_bResizeTop)
        rectExpected.top += pMenu->m_rectResize.Height();
    else
        rectExpected.bottom -= pMenu->m_rectResize.Height();
    EXPECT_EQ(rectExpected, rectDlg);
    EXPECT_FALSE(CRect().IntersectRect(rectDlg, pMenu->m_rectResize));
    EXPECT_GE(pMenu->m_sizeMinResize.cx, rectDlg.Width());
}

TEST_F(DialogMenuTest, AResizablePopupsMinimumSizeLeavesTheShadowOut)
{
    if (g_globalData.m_nBitsPerPixel <= 8 || CZaraVisualManager::GetInstance()->m_nMenuShadowDepth <= 0)
        GTEST_SKIP() << "no menu shadows here";
    DialogPopupOpener opener(dlg);
    CSize sizeMin[2];
    int nShadow[2] = {};
    for (BOOL bShadows : {FALSE, TRUE}) {
        ScopedValue<BOOL> shadows(CZaraMenuBar::m_bMenuShadows, bShadows);
        CZaraDlgPopupMenu* pMenu = opener.Open(RUNTIME_CLASS(CZaraDialog), IDD_TEST_POPUP_BODY, TRUE);
        ASSERT_NE(nullptr, pMenu);
        sizeMin[bShadows] = pMenu->m_sizeMinResize;
        nShadow[bShadows] = pMenu->GetShadowSize();
        pMenu->SendMessage(WM_CLOSE);
        Pump();
    }
    ASSERT_EQ(0, nShadow[0]);
    ASSERT_GT(nShadow[1], 0);
    EXPECT_EQ(sizeMin[0], sizeMin[1]);
}

TEST_F(DialogMenuTest, ADialogPopupRunsNoAnimationTimerWhileMenusAnimate)
{
    ScopedValue<int> animation(CZaraPopupMenu::m_AnimationType, (int)zara::AnimSlide);
    DialogPopupOpener opener(dlg);
    CZaraDlgPopupMenu* pMenu = opener.Open(RUNTIME_CLASS(CZaraDialog), IDD_TEST_POPUP_BODY);
    ASSERT_NE(nullptr, pMenu);
    EXPECT_TRUE(pMenu->IsAnimationDone());
    // Killing a timer that does not run fails.
    EXPECT_FALSE(::KillTimer(pMenu->GetSafeHwnd(), 1)) << "the animation timer was started";
    EXPECT_TRUE(pMenu->GetDialog()->IsWindowVisible());
}

TEST_F(DialogMenuTest, AnOpenComboListOfTheDialogKeepsClicksInsideThePopup)
{
    DialogPopupOpener opener(dlg);
    CZaraDlgPopupMenu* pMenu = opener.Open(RUNTIME_CLASS(CZaraDialog), IDD_TEST_POPUP_BODY);
    ASSERT_NE(nullptr, pMenu);
    const CPoint ptFar(kFarAway);
    EXPECT_FALSE(pMenu->IsChildDroppedDown());
    EXPECT_EQ(zara::AreaOutside, pMenu->HitTest(ptFar));

    // A drop-down list takes the focus itself; a drop-down combo gives it to its edit part.
    for (int nId : {IDC_TEST_COMBO, IDC_TEST_COMBO_SIMPLE}) {
        CWnd* pCombo = pMenu->GetDialog()->GetDlgItem(nId);
        ASSERT_NE(nullptr, pCombo);
        pCombo->SendMessage(CB_ADDSTRING, 0, (LPARAM)L"one");
        pCombo->SetFocus();
        const HWND hwndFocus = ::GetFocus();
        if (hwndFocus != pCombo->GetSafeHwnd() && ::GetParent(hwndFocus) != pCombo->GetSafeHwnd())
            GTEST_SKIP() << "the window system keeps the focus elsewhere";
        EXPECT_FALSE(pMenu->IsChildDroppedDown()) << "focused but closed " << nId;
        pCombo->SendMessage(CB_SHOWDROPDOWN, TRUE);
        EXPECT_TRUE(pMenu->IsChildDroppedDown()) << nId;
        EXPECT_EQ(zara::AreaMenu, pMenu->HitTest(ptFar)) << nId;
        pCombo->SendMessage(CB_SHOWDROPDOWN, FALSE);
    }
    EXPECT_EQ(zara::AreaOutside, pMenu->HitTest(ptFar));
}

TEST_F(DialogMenuTest, EditsPopupButtonDropsTheDialogDownAndToggles)
{
    CZaraEdit edit;
    ASSERT_TRUE(edit.CreateEx(0, L"Edit", L"start", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 40, 150, 62), &dlg,
                              4200));
    edit.SetBrowseMode(EBM_POPUP);
    edit.m_pPopupDlgClass = RUNTIME_CLASS(CZaraDialog);
    edit.m_nPopupDlgTemplate = IDD_TEST_POPUP_BODY;

    edit.DoBrowse();
    ASSERT_NE(nullptr, edit.GetPopupDialog());
    CZaraDlgPopupMenu* pPopup = DYNAMIC_DOWNCAST(CZaraDlgPopupMenu, edit.GetPopupDialog()->GetParent());
    ASSERT_NE(nullptr, pPopup);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CRect rectEdit, rectPopup;
    edit.GetWindowRect(rectEdit);
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectEdit.left - 1, rectPopup.left);
    EXPECT_EQ(rectEdit.bottom, rectPopup.top);

    // OK in the dialog closes the popup and leaves the text.
    edit.GetPopupDialog()->SendMessage(WM_COMMAND, IDOK);
    Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(nullptr, edit.GetPopupDialog());
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(L"start", text);

    // A second press while it is open closes it instead of opening another.
    edit.DoBrowse();
    ASSERT_NE(nullptr, edit.GetPopupDialog());
    const HWND hwndSecond = edit.GetPopupDialog()->GetParent()->GetSafeHwnd();
    edit.DoBrowse();
    Pump();
    EXPECT_FALSE(::IsWindow(hwndSecond));
    EXPECT_EQ(nullptr, edit.GetPopupDialog());

    // A dialog that cannot be made leaves nothing recorded.
    edit.m_pPopupDlgClass = RUNTIME_CLASS(CObject);
    edit.DoBrowse();
    Pump();
    EXPECT_EQ(nullptr, edit.GetPopupDialog());
    edit.DestroyWindow();
}

namespace {

// A menu button that drops its dialog down and records what it hears.
class RecordingMenuButton : public CZaraMenuButton {
public:
    int nBeforeShow = 0;
    int nCloses = 0;  // closes the dialog asked for
    void OnBeforeShowPopupDialog(CWnd* pDlg) override
    {
        ++nBeforeShow;
        EXPECT_NE(nullptr, pDlg);
    }
    void ClosePopupDialog() override
    {
        ++nCloses;
        CZaraMenuButton::ClosePopupDialog();
    }
};

}  // namespace

TEST_F(DialogMenuTest, AMenuButtonWithAPopupDialogOpensItAndIsClosedOnceByOkOrCancel)
{
    RecordingMenuButton button;
    ASSERT_TRUE(button.Create(L"Pick", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &dlg, 4101));
    button.EnablePopupDialog(RUNTIME_CLASS(CZaraDialog), IDD_TEST_POPUP_BODY);
    button.m_bStayPressed = TRUE;

    for (const BOOL bOK : {TRUE, FALSE}) {
        button.nCloses = 0;
        button.OnShowMenu();
        CWnd* pDlg = button.GetPopupDialog();
        ASSERT_NE(nullptr, pDlg) << "no menu, but the dialog opens";
        EXPECT_TRUE(button.IsMenuOpen());
        auto* pMenu = DYNAMIC_DOWNCAST(CZaraDlgPopupMenu, pDlg->GetParent());
        ASSERT_NE(nullptr, pMenu);
        CRect rectButton, rectMenu;
        button.GetWindowRect(rectButton);
        pMenu->GetWindowRect(rectMenu);
        EXPECT_EQ(rectButton.left, rectMenu.left);
        EXPECT_GE(rectMenu.top, rectButton.bottom - 1);

        // The dialog ends with OK or Cancel.
        pDlg->SendMessage(WM_COMMAND, bOK ? IDOK : IDCANCEL);
        Pump();
        EXPECT_EQ(1, button.nCloses) << "OK and Cancel alike close it once";
        EXPECT_EQ(nullptr, button.GetPopupDialog());
        EXPECT_FALSE(button.IsMenuOpen());
        EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
    }
    EXPECT_EQ(2, button.nBeforeShow);

    // A second press closes an open dialog; a popup closed from outside
    // releases the button.
    button.OnShowMenu();
    ASSERT_NE(nullptr, button.GetPopupDialog());
    button.OnShowMenu();
    Pump();
    EXPECT_EQ(nullptr, button.GetPopupDialog());
    EXPECT_FALSE(button.IsMenuOpen());
    button.OnShowMenu();
    ASSERT_NE(nullptr, button.GetPopupDialog());
    button.GetPopupDialog()->GetParent()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(nullptr, button.GetPopupDialog());
    EXPECT_FALSE(button.IsMenuOpen());
    button.DestroyWindow();
}

namespace {

// A sheet opening while a menu is up closes the menu only when the menu asks for it.
TEST_F(DialogMenuTest, ASheetOpeningClosesAMenuThatAsksForIt)
{
    const struct {
        const char* pszName;
        BOOL bAsks;
    } cases[] = {{"ordinary menu", FALSE}, {"menu that closes on dialogs", TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraPopupMenu* pMenu = c.bAsks ? Open<ClosingOnDialogMenu>(kMenuAt) : Open(kMenuAt);
        ASSERT_NE(nullptr, pMenu);
        const HWND hwndMenu = pMenu->GetSafeHwnd();
        ASSERT_EQ(pMenu, CZaraPopupMenu::GetActive());
        {
            CZaraPropertySheet sheet(L"Sheet");
            CZaraPropertyPage page(IDD_TEST_PAGE1);
            sheet.AddPage(&page);
            ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
            Pump();
            EXPECT_EQ(!c.bAsks, ::IsWindow(hwndMenu));
            sheet.DestroyWindow();
        }
        if (::IsWindow(hwndMenu))
            ::SendMessageW(hwndMenu, WM_CLOSE, 0, 0);
        Pump();
    }
}

}  // namespace
