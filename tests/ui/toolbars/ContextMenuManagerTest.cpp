// The context-menu manager: menus registered by name and resource, shown
// as library popups for an owner, and tracked menus that answer the chosen
// command instead of sending it; the workspace makes and deletes the
// manager and shows its menus.

#include "CZaraContextMenuManager.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraWorkspace.h"
#include "CZaraMenuHash.h"
#include "PopupMenuTestSupport.h"
#include "RegistryScratchKey.h"

#include <string>
#include <vector>

namespace context_menu_manager_test_unit {

namespace {

std::wstring Names(const CZaraContextMenuManager& manager)
{
    CStringList names;
    names.AddTail(L"stale");
    manager.ListMenuNames(names);
    std::wstring str;
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        if (!str.empty())
            str += L"|";
        str += names.GetNext(pos).GetString();
    }
    return str;
}

std::wstring Rows(CZaraPopupMenu* pPopup)
{
    std::wstring str;
    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); i++) {
        if (!str.empty())
            str += L" ";
        str += pBar->GetButton(i)->m_strText.GetString();
    }
    return str;
}

void ClickRow(CZaraPopupMenu* pPopup, int iRow)
{
    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    const CPoint pt = pBar->GetButton(iRow)->m_rect.CenterPoint();
    for (int dx : {-2, 0})
        pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x + dx, pt.y));
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// What the tracking seam does once the popup is up.
enum class TrackAction { ClickText, Escape, PressOutside };
TrackAction s_action = TrackAction::ClickText;
HWND s_hwndOutside = nullptr;
std::wstring s_rowsSeen;
BOOL s_bTrackModeSeen = FALSE;

void ActOnTrackedPopup(CZaraPopupMenu* pPopup)
{
    s_rowsSeen = Rows(pPopup);
    s_bTrackModeSeen = pPopup->GetMenuBar()->m_bTrackMode;
    switch (s_action) {
    case TrackAction::ClickText:
        ClickRow(pPopup, 1);
        break;
    case TrackAction::Escape:
        pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
        break;
    case TrackAction::PressOutside:
        // Waits in the queue for the tracking loop.
        ::PostMessageW(s_hwndOutside, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        break;
    }
}

// A popup closes when the application is deactivated. Another program
// taking the foreground of the same desktop (tests run side by side on a
// busy machine) would close the popups these tests keep open: the popups
// shown here do not hear of it. Closing on deactivation has its own test.
LRESULT CALLBACK DeafToDeactivation(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnOld = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, L"ContextMenuTestProc"));
    if (message == WM_ACTIVATEAPP && !wParam)
        return 0;
    if (message == WM_NCDESTROY) {
        ::RemovePropW(hwnd, L"ContextMenuTestProc");
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
    }
    return ::CallWindowProcW(pfnOld, hwnd, message, wParam, lParam);
}

class ContextMenuManagerTest : public PopupMenuTest {
protected:
    void SetUp() override
    {
        PopupMenuTest::SetUp();
        m_pfnOldTrackStart = CZaraContextMenuManager::s_pfnOnTrackStart;
        CZaraContextMenuManager::s_pfnOnTrackStart = ActOnTrackedPopup;
        s_pfnFixtureShow = m_table.pfnShowPopupMenu;
        m_table.pfnShowPopupMenu = [](CWnd* pFrame, CZaraPopupMenu* pMenu) -> BOOL {
            if (pMenu != nullptr && pMenu->GetSafeHwnd() != nullptr &&
                ::GetPropW(pMenu->GetSafeHwnd(), L"ContextMenuTestProc") == nullptr) {
                const HWND hwnd = pMenu->GetSafeHwnd();
                const LONG_PTR proc = ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
                ::SetPropW(hwnd, L"ContextMenuTestProc", reinterpret_cast<HANDLE>(proc));
                ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DeafToDeactivation));
            }
            return s_pfnFixtureShow(pFrame, pMenu);
        };
    }
    void TearDown() override
    {
        CZaraContextMenuManager::s_pfnOnTrackStart = m_pfnOldTrackStart;
        PopupMenuTest::TearDown();
    }
    void (*m_pfnOldTrackStart)(CZaraPopupMenu*) = nullptr;
    static inline BOOL (*s_pfnFixtureShow)(CWnd*, CZaraPopupMenu*) = nullptr;
};

}  // namespace

TEST_F(ContextMenuManagerTest, MenusAreRegisteredOnceAndFoundByNameWithTheirResource)
{
    {
        CZaraContextMenuManager manager;
        EXPECT_EQ(&manager, g_pContextMenuManager);
        EXPECT_EQ(L"", Names(manager));
        ASSERT_TRUE(manager.AddMenu(L"Edit menu", IDR_TB_CONTEXT_EDIT));
        ASSERT_TRUE(manager.AddMenu(IDS_TB_CONTEXT_VIEW, IDR_TB_CONTEXT_VIEW));
        // A name or resource taken, an empty name, a menu that does not load.
        EXPECT_FALSE(manager.AddMenu(L"Edit menu", IDR_TB_TEAROFF_MENU));
        EXPECT_FALSE(manager.AddMenu(L"Again", IDR_TB_CONTEXT_EDIT));
        EXPECT_FALSE(manager.AddMenu(L"", IDR_TB_TEAROFF_MENU));
        EXPECT_FALSE(manager.AddMenu(L"Missing", 7777));
        EXPECT_EQ(L"Edit menu|View menu", Names(manager));

        const struct {
            const wchar_t* pszName;
            UINT uiResId;
        } kCases[] = {{L"Edit menu", IDR_TB_CONTEXT_EDIT}, {L"View menu", IDR_TB_CONTEXT_VIEW}, {L"edit menu", 0},
                      {L"Missing", 0}};
        for (const auto& c : kCases) {
            UINT uiResId = 99;
            const HMENU hMenu = manager.FindMenuByName(c.pszName, &uiResId);
            EXPECT_EQ(c.uiResId, uiResId) << c.pszName;
            EXPECT_EQ(c.uiResId != 0 ? manager.GetMenuById(c.uiResId) : nullptr, hMenu) << c.pszName;
            EXPECT_EQ(hMenu, manager.FindMenuByName(c.pszName)) << c.pszName;
        }
        CString strItem;
        ::GetMenuStringW(::GetSubMenu(manager.GetMenuById(IDR_TB_CONTEXT_VIEW), 0), 0, strItem.GetBuffer(64), 64,
                         MF_BYPOSITION);
        strItem.ReleaseBuffer();
        EXPECT_EQ(CString(L"&Finish"), strItem);
    }
    EXPECT_EQ(nullptr, g_pContextMenuManager);
}

// A tracked menu answers the chosen command and sends nothing to its
// owner; Escape or a press outside the popup answer 0. The caller keeps
// its menu.
TEST_F(ContextMenuManagerTest, ATrackedMenuAnswersTheChosenCommandInsteadOfSendingIt)
{
    MakeMenuButtons();
    CZaraContextMenuManager manager;
    s_hwndOutside = m_pFrame->GetSafeHwnd();
    const struct {
        TrackAction action;
        UINT uiAnswer;
    } kCases[] = {{TrackAction::ClickText, ID_PM_PASTE_TEXT}, {TrackAction::Escape, 0}, {TrackAction::PressOutside, 0}};
    for (const auto& c : kCases) {
        s_action = c.action;
        s_rowsSeen.clear();
        s_bTrackModeSeen = FALSE;
        CMenu menu;
        menu.Attach(MakeMenu({{ID_PM_UNDO, L"&Undo"}, {ID_PM_PASTE_TEXT, L"&Text"}}));
        const UINT uiAnswer = manager.TrackPopupMenu(menu.GetSafeHmenu(), 150, 150, m_pFrame);
        EXPECT_EQ(c.uiAnswer, uiAnswer) << static_cast<int>(c.action);
        EXPECT_EQ(L"&Undo &Text", s_rowsSeen) << static_cast<int>(c.action);
        EXPECT_TRUE(s_bTrackModeSeen);
        EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
        EXPECT_TRUE(::IsMenu(menu.GetSafeHmenu()));
        Pump();
        EXPECT_EQ(0, m_pFrame->m_nPasteText) << static_cast<int>(c.action);
    }
}

// A context menu closes the menus left open, the whole chain of them,
// unless a ribbon popup is open: then they stay under the context menu.
TEST_F(ContextMenuManagerTest, AContextMenuClosesTheOpenMenusUnlessARibbonPopupIsOpen)
{
    MakeMenuButtons();
    CZaraContextMenuManager manager;
    ASSERT_TRUE(manager.AddMenu(L"Edit menu", IDR_TB_CONTEXT_EDIT));
    EXPECT_FALSE(manager.IsRibbonPopupOpen());
    for (BOOL bRibbonPopup : {FALSE, TRUE}) {
        SCOPED_TRACE(bRibbonPopup ? "ribbon popup open" : "plain menus");
        CZaraPopupMenu* pSub = OpenPasteSubMenu();
        ASSERT_NE(nullptr, pSub);
        const HWND hwndEdit = Popup(1)->GetSafeHwnd();
        const HWND hwndSub = pSub->GetSafeHwnd();
        ASSERT_TRUE(::IsWindow(hwndEdit));
        manager.SetRibbonPopupOpen(bRibbonPopup);
        EXPECT_EQ(bRibbonPopup, manager.IsRibbonPopupOpen());
        ASSERT_TRUE(manager.ShowPopupMenu(IDR_TB_CONTEXT_EDIT, 300, 300, m_pFrame));
        Pump();
        EXPECT_EQ(bRibbonPopup, ::IsWindow(hwndEdit));
        EXPECT_EQ(bRibbonPopup, ::IsWindow(hwndSub));
        CZaraPopupMenu* pContext = CZaraPopupMenu::GetActive();
        ASSERT_NE(nullptr, pContext);
        EXPECT_EQ(L"&Back &Text", Rows(pContext));
        pContext->SendMessage(WM_CLOSE);
        if (::IsWindow(hwndEdit))
            ::SendMessageW(hwndEdit, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_FALSE(::IsWindow(hwndSub));
    }
    manager.SetRibbonPopupOpen(FALSE);
}

// The workspace makes the manager on request and deletes it with itself;
// its menus shown by resource send their commands to the owner as any
// popup does, and stay registered afterwards.
TEST_F(ContextMenuManagerTest, TheWorkspaceMakesTheManagerAndShowsItsMenusForAnOwner)
{
    MakeMenuButtons();
    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    {
        CZaraWorkspace workspace;
        EXPECT_FALSE(services.HasContextMenuManager());
        EXPECT_FALSE(workspace.ShowPopupMenu(IDR_TB_CONTEXT_EDIT, CPoint(120, 120), m_pFrame));
        ASSERT_TRUE(workspace.InitContextMenuManager());
        ASSERT_NE(nullptr, g_pContextMenuManager);
        EXPECT_FALSE(workspace.InitContextMenuManager());
        EXPECT_TRUE(services.HasContextMenuManager());
        ASSERT_TRUE(g_pContextMenuManager->AddMenu(L"Edit menu", IDR_TB_CONTEXT_EDIT));

        EXPECT_FALSE(workspace.ShowPopupMenu(IDR_TB_CONTEXT_VIEW, CPoint(120, 120), m_pFrame));
        ASSERT_TRUE(workspace.ShowPopupMenu(IDR_TB_CONTEXT_EDIT, CPoint(120, 120), m_pFrame));
        CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive();
        ASSERT_NE(nullptr, pPopup);
        EXPECT_FALSE(pPopup->GetMenuBar()->m_bTrackMode);
        EXPECT_EQ(L"&Back &Text", Rows(pPopup));
        CRect rect;
        pPopup->GetWindowRect(rect);
        EXPECT_EQ(CPoint(120, 120), rect.TopLeft());
        ClickRow(pPopup, 1);
        Pump();
        EXPECT_EQ(1, m_pFrame->m_nPasteText);
        EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
        EXPECT_TRUE(::IsMenu(::GetSubMenu(g_pContextMenuManager->GetMenuById(IDR_TB_CONTEXT_EDIT), 0)));

        // The services' tracking goes through the manager.
        s_action = TrackAction::ClickText;
        CMenu menu;
        menu.Attach(MakeMenu({{ID_PM_UNDO, L"&Undo"}, {ID_PM_ZOOM, L"&Zoom"}}));
        EXPECT_EQ(static_cast<UINT>(ID_PM_ZOOM), services.TrackContextMenu(menu.GetSafeHmenu(), 100, 100, m_pFrame));
    }
    EXPECT_EQ(nullptr, g_pContextMenuManager);
    EXPECT_FALSE(services.HasContextMenuManager());

    // A manager the application made itself outlives the workspace.
    CZaraContextMenuManager own;
    {
        CZaraWorkspace workspace;
        EXPECT_FALSE(workspace.InitContextMenuManager());
    }
    EXPECT_EQ(&own, g_pContextMenuManager);
}

// A context menu's edited rows are saved with the state and come back for
// the same menu in a later run; a menu nobody edited keeps its resource.
TEST_F(ContextMenuManagerTest, EditedContextMenusAreSavedAndLoadedWithTheState)
{
    MakeMenuButtons();
    RegistryScratchKey key;
    const CString strPath = key.Path() + L"\\";
    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    {
        CZaraContextMenuManager manager;
        ASSERT_TRUE(manager.AddMenu(L"Edit menu", IDR_TB_CONTEXT_EDIT));
        ASSERT_TRUE(manager.AddMenu(L"View menu", IDR_TB_CONTEXT_VIEW));
        ASSERT_TRUE(manager.ShowPopupMenu(IDR_TB_CONTEXT_EDIT, 120, 120, m_pFrame));
        CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive();
        ASSERT_NE(nullptr, pPopup);
        ASSERT_TRUE(pPopup->GetMenuBar()->RemoveButton(0));
        ASSERT_TRUE(g_menuHash.SaveMenuBar(pPopup->GetHMenu(), pPopup->GetMenuBar()));
        Close(pPopup);
        services.SaveContextMenuState(strPath);
    }
    CZaraContextMenuManager manager;
    ASSERT_TRUE(manager.AddMenu(L"View menu", IDR_TB_CONTEXT_VIEW));
    ASSERT_TRUE(manager.AddMenu(L"Edit menu", IDR_TB_CONTEXT_EDIT));
    services.LoadContextMenuState(strPath);
    const struct {
        UINT uiResId;
        const wchar_t* pszRows;
    } kCases[] = {{IDR_TB_CONTEXT_EDIT, L"&Text"}, {IDR_TB_CONTEXT_VIEW, L"&Finish"}};
    for (const auto& c : kCases) {
        ASSERT_TRUE(manager.ShowPopupMenu(c.uiResId, 120, 120, m_pFrame)) << c.uiResId;
        CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive();
        ASSERT_NE(nullptr, pPopup);
        EXPECT_EQ(std::wstring(c.pszRows), Rows(pPopup)) << c.uiResId;
        Close(pPopup);
    }
}

}  // namespace context_menu_manager_test_unit
