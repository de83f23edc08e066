// The MDI frame's list of open windows in its Window popup: the entries,
// their order and checks, the "More Windows" and windows-dialog entries,
// the copy of Windows' own list, and choosing an entry.

#include "CZaraFrameImpl.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarMenuButton.h"
#include "MessagePump.h"
#include "ZaraCustomizeFrameLink.h"

#include <gtest/gtest.h>

#include <afxres.h>

#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace mdi_window_list_test_unit {

namespace {

const UINT kDialogCmd = 0x8101;

// A child that may keep itself off the list; it deletes itself.
class CListedChild : public CZaraMDIChildWnd {
public:
    BOOL CanShowOnWindowList() override { return m_bListed; }
    BOOL m_bListed = TRUE;
};

class CListFrame : public CZaraMDIFrameWnd {
public:
    using CZaraMDIFrameWnd::OnCommand;

    BOOL Make(BOOL bDetached = FALSE)
    {
        m_bDetached = bDetached;
        // Shown: only visible children are listed.
        return Create(nullptr, bDetached ? L"detached" : L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                      CRect(0, 0, 500, 400));
    }
    CListedChild* AddChild(LPCTSTR lpszTitle, DWORD dwVisible = WS_VISIBLE)
    {
        auto* pChild = new CListedChild;
        if (!pChild->Create(nullptr, lpszTitle, WS_CHILD | dwVisible | WS_OVERLAPPEDWINDOW,
                            CRect(10, 10, 210, 160), this))
            return nullptr;
        return pChild;
    }
    BOOL OnShowPopupMenu(CZaraPopupMenu* pMenuPopup) override
    {
        ++m_nHookAsked;
        return CZaraMDIFrameWnd::OnShowPopupMenu(pMenuPopup);
    }
    int m_nHookAsked = 0;

protected:
    void PostNcDestroy() override {}
};

// A copy of a popup of plain items, for a popup menu that destroys its own.
HMENU CopyPopup(HMENU hMenu)
{
    HMENU hCopy = ::CreatePopupMenu();
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        wchar_t szText[64] = L"";
        ::GetMenuStringW(hMenu, i, szText, 63, MF_BYPOSITION);
        const UINT nState = ::GetMenuState(hMenu, i, MF_BYPOSITION) & (MF_CHECKED | MF_SEPARATOR);
        ::AppendMenuW(hCopy, MF_STRING | nState, ::GetMenuItemID(hMenu, i), szText);
    }
    return hCopy;
}

// The rows of a popup: "|" for a separator, else "[x] " or "[ ] ", the
// text and "=" with the command id in hex.
std::vector<std::string> Rows(CZaraPopupMenu* pPopup)
{
    std::vector<std::string> rows;
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
        CZaraToolbarMenuButton* pRow = pPopup->GetMenuItem(i);
        if (pRow == nullptr || (pRow->m_nStyle & TBBS_SEPARATOR) != 0) {
            rows.push_back("|");
            continue;
        }
        char szId[16];
        sprintf(szId, "=%X", pRow->m_nID);
        rows.push_back(std::string((pRow->m_nStyle & TBBS_CHECKED) != 0 ? "[x] " : "[ ] ") +
                       CStringA(pRow->m_strText).GetString() + szId);
    }
    return rows;
}

class MdiWindowListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nSavedAnimation = CZaraPopupMenu::m_AnimationType;
        CZaraPopupMenu::m_AnimationType = 0;
        m_bSavedRecentlyUsed = CZaraMenuBar::m_bRecentlyUsedMenus;
        ASSERT_TRUE(m_frame.Make());
        // The frame menu's Window popup, as MFC finds it.
        m_hWindowMenu = ::CreatePopupMenu();
        ::AppendMenuW(m_hWindowMenu, MF_STRING, ID_WINDOW_CASCADE, L"&Cascade");
        m_hFrameWindowMenu = m_hWindowMenu;
    }
    void TearDown() override
    {
        CloseAll();
        for (CListFrame* pFrame : {&m_frame, &m_detached})
            if (pFrame->GetSafeHwnd() != nullptr)
                pFrame->DestroyWindow();
        test_pump::DispatchWaiting();
        ::DestroyMenu(m_hWindowMenu);
        CZaraPopupMenu::m_AnimationType = m_nSavedAnimation;
        // The windows-dialog command joined the basic commands.
        CZaraMenuBar::m_bRecentlyUsedMenus = m_bSavedRecentlyUsed;
        for (UINT nID : {kDialogCmd, kDialogCmd + 1}) {
            POSITION pos = CZaraToolBar::m_lstBasicCommands.Find(nID);
            if (pos != nullptr)
                CZaraToolBar::m_lstBasicCommands.RemoveAt(pos);
        }
        CZaraMDIFrameWnd::m_hwndLastActiveDetached = nullptr;
        CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;
    }
    static void CloseAll()
    {
        while (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive())
            pPopup->SendMessage(WM_CLOSE);
        test_pump::DispatchWaiting();
    }
    // The Window popup as the menu bar opens it (a copy of the menu).
    CZaraPopupMenu* Open(HMENU hMenu = nullptr)
    {
        CloseAll();
        // MFC looks for it again whenever the MDI client's menu changes.
        m_frame.m_hWindowMenuPopup = m_hFrameWindowMenu;
        auto* pPopup = new CZaraPopupMenu;
        if (!pPopup->Create(&m_frame, 50, 50, CopyPopup(hMenu != nullptr ? hMenu : m_hWindowMenu)))
            return nullptr;
        return pPopup;
    }
    std::vector<std::string> OpenRows()
    {
        CZaraPopupMenu* pPopup = Open();
        return pPopup != nullptr ? Rows(pPopup) : std::vector<std::string>{"not shown"};
    }
    std::vector<CListedChild*> AddChildren(int nCount)
    {
        std::vector<CListedChild*> children;
        for (int i = 0; i < nCount; ++i) {
            CString strTitle;
            strTitle.Format(L"Doc%d", i);
            children.push_back(m_frame.AddChild(strTitle));
        }
        return children;
    }

    CListFrame m_frame;
    CListFrame m_detached;
    HMENU m_hWindowMenu = nullptr;
    HMENU m_hFrameWindowMenu = nullptr;
    int m_nSavedAnimation = 0;
    BOOL m_bSavedRecentlyUsed = FALSE;
};

TEST_F(MdiWindowListTest, TheActiveChildComesFirstCheckedThenTheOthersInZOrder)
{
    CListedChild* pA = m_frame.AddChild(L"Alpha");
    CListedChild* pB = m_frame.AddChild(L"Beta");
    CListedChild* pC = m_frame.AddChild(L"Gamma");
    ASSERT_TRUE(pA && pB && pC);
    m_frame.MDIActivate(pB);
    // The most recently active comes first: Beta, Gamma, Alpha.
    const std::vector<std::string> expected = {"[ ] &Cascade=E132", "|", "[x] &1 Beta=FF00", "[ ] &2 Gamma=FF01",
                                               "[ ] &3 Alpha=FF02"};
    EXPECT_EQ(expected, OpenRows());
}

TEST_F(MdiWindowListTest, AFullListEndsWithMoreWindowsOrTheWindowsDialog)
{
    struct Case {
        int nChildren;
        UINT nDialogCmd;
        BOOL bDialogAlways;
        std::vector<std::string> tail;  // the rows after the ninth window entry, or all rows
        bool bWholeList;
    };
    const Case cases[] = {
        {10, 0, FALSE, {"[ ] &9 Doc1=FF08", "[ ] &More Windows...=FF09"}, false},
        {9, 0, FALSE, {"[ ] &9 Doc0=FF08", "[ ] &More Windows...=FF09"}, false},
        {9, kDialogCmd, FALSE, {"[ ] &9 Doc0=FF08", "[ ] Windows...=8101"}, false},
        {8, 0, FALSE, {"[ ] &8 Doc0=FF07"}, false},
        {1, kDialogCmd, FALSE, {"[ ] &Cascade=E132", "|", "[x] &1 Doc0=FF00"}, true},
        {1, kDialogCmd, TRUE, {"[ ] &Cascade=E132", "|", "[x] &1 Doc0=FF00", "[ ] Windows...=8101"}, true},
        // No child: the dialog entry follows the menu's own items directly.
        {0, kDialogCmd, TRUE, {"[ ] &Cascade=E132", "[ ] Windows...=8101"}, true},
    };
    for (const Case& c : cases) {
        const std::vector<CListedChild*> children = AddChildren(c.nChildren);
        m_frame.m_nWindowsDialogCmd = c.nDialogCmd;
        m_frame.m_strWindowsDialogText = L"Windows...";
        m_frame.m_bWindowsDialogAlways = c.bDialogAlways;
        std::vector<std::string> rows = OpenRows();
        if (!c.bWholeList && rows.size() >= c.tail.size())
            rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(c.tail.size()));
        EXPECT_EQ(c.tail, rows) << c.nChildren << " children, dialog " << c.nDialogCmd;
        CloseAll();
        for (CListedChild* pChild : children)
            pChild->DestroyWindow();
    }
}

TEST_F(MdiWindowListTest, ShortenedMenusAlwaysShowTheWindowsDialog)
{
    CZaraMenuBar::SetRecentlyUsedMenus(TRUE);
    m_frame.m_nWindowsDialogCmd = kDialogCmd + 1;
    m_frame.m_bWindowsDialogAlways = TRUE;
    ASSERT_FALSE(CZaraToolBar::IsBasicCommand(kDialogCmd + 1));
    ASSERT_NE(nullptr, Open());
    EXPECT_TRUE(CZaraToolBar::IsBasicCommand(kDialogCmd + 1));
    // Not without shortened menus.
    CloseAll();
    CZaraToolBar::m_lstBasicCommands.RemoveAt(CZaraToolBar::m_lstBasicCommands.Find(kDialogCmd + 1));
    CZaraMenuBar::SetRecentlyUsedMenus(FALSE);
    ASSERT_NE(nullptr, Open());
    EXPECT_FALSE(CZaraToolBar::IsBasicCommand(kDialogCmd + 1));
}

TEST_F(MdiWindowListTest, HiddenOrUnlistedChildrenStayOffUnlessActive)
{
    CListedChild* pHidden = m_frame.AddChild(L"Hidden", 0);
    CListedChild* pUnlisted = m_frame.AddChild(L"Unlisted");
    CListedChild* pShown = m_frame.AddChild(L"Shown");
    ASSERT_TRUE(pHidden && pUnlisted && pShown);
    pUnlisted->m_bListed = FALSE;
    m_frame.MDIActivate(pShown);
    EXPECT_EQ((std::vector<std::string>{"[ ] &Cascade=E132", "|", "[x] &1 Shown=FF00"}), OpenRows());
    // The active child is listed whatever it answers.
    m_frame.MDIActivate(pUnlisted);
    EXPECT_EQ((std::vector<std::string>{"[ ] &Cascade=E132", "|", "[x] &1 Unlisted=FF00", "[ ] &2 Shown=FF01"}),
              OpenRows());
}

TEST_F(MdiWindowListTest, NoListOnOtherPopupsOrWhileCustomizing)
{
    m_frame.AddChild(L"Alpha");
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, ID_FILE_OPEN, L"&Open");
    CZaraPopupMenu* pPopup = Open(hFile);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ((std::vector<std::string>{"[ ] &Open=E101"}), Rows(pPopup));
    ::DestroyMenu(hFile);

    CZaraToolBar::m_bCustomizeMode = TRUE;
    pPopup = Open();
    CZaraToolBar::m_bCustomizeMode = FALSE;
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ((std::vector<std::string>{"[ ] &Cascade=E132"}), Rows(pPopup));

    // A frame menu without a Window popup.
    m_hFrameWindowMenu = nullptr;
    EXPECT_EQ((std::vector<std::string>{"[ ] &Cascade=E132"}), OpenRows());
}

TEST_F(MdiWindowListTest, ADetachedFrameInUseListsItsChildrenFirst)
{
    ASSERT_TRUE(m_detached.Make(TRUE));
    m_frame.AddChild(L"MainDoc");
    CListedChild* pOther = m_detached.AddChild(L"DetachedOther");
    CListedChild* pActive = m_detached.AddChild(L"DetachedActive");
    ASSERT_TRUE(pOther && pActive);
    m_detached.MDIActivate(pActive);
    CZaraMDIFrameWnd::m_hwndLastActiveDetached = m_detached.GetSafeHwnd();
    EXPECT_EQ((std::vector<std::string>{"[ ] &Cascade=E132", "|", "[x] &1 DetachedActive=FF00",
                                        "[ ] &2 DetachedOther=FF01", "[ ] &3 MainDoc=FF02"}),
              OpenRows());
}

TEST_F(MdiWindowListTest, ChoosingAnEntryActivatesTheChildWhereverItIs)
{
    ASSERT_TRUE(m_detached.Make(TRUE));
    CListedChild* pMain1 = m_frame.AddChild(L"Main1");
    CListedChild* pMain2 = m_frame.AddChild(L"Main2");
    CListedChild* pAway = m_detached.AddChild(L"Away");
    ASSERT_TRUE(pMain1 && pMain2 && pAway);
    m_frame.MDIActivate(pMain2);
    CZaraMDIFrameWnd::m_hwndLastActiveDetached = nullptr;
    pAway->ShowWindow(SW_MINIMIZE);
    m_detached.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(m_detached.IsIconic());
    ASSERT_NE(nullptr, Open());
    // Main2 (active), Main1, then the detached frame's Away.
    ASSERT_TRUE(m_frame.OnCommand(0xFF02, 0));
    EXPECT_FALSE(m_detached.IsIconic());
    EXPECT_FALSE(pAway->IsIconic());
    EXPECT_EQ(pAway, m_detached.MDIGetActive());

    // An entry of the frame's own child forgets the detached frame in use.
    CZaraMDIFrameWnd::m_hwndLastActiveDetached = m_detached.GetSafeHwnd();
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = m_detached.GetSafeHwnd();
    ASSERT_TRUE(m_frame.OnCommand(MAKEWPARAM(0xFF01, 1), 0));
    EXPECT_EQ(pMain1, m_frame.MDIGetActive());
    EXPECT_EQ(nullptr, CZaraMDIFrameWnd::m_hwndLastActiveDetached);
    EXPECT_EQ(nullptr, CZaraMDIFrameWnd::m_hwndDetachedToReactivate);
}

TEST_F(MdiWindowListTest, AnotherPopupOrAClosedChildEndsTheEntries)
{
    CListedChild* pA = m_frame.AddChild(L"Alpha");
    CListedChild* pB = m_frame.AddChild(L"Beta");
    ASSERT_TRUE(pA && pB);
    ASSERT_NE(nullptr, Open());
    // Alpha is the second entry; once closed, its entry does nothing.
    pA->DestroyWindow();
    EXPECT_FALSE(m_frame.OnCommand(0xFF01, 0));

    ASSERT_NE(nullptr, Open());
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, ID_FILE_OPEN, L"&Open");
    ASSERT_NE(nullptr, Open(hFile));
    ::DestroyMenu(hFile);
    EXPECT_TRUE(CZaraMDIFrameWnd::m_mapWindowMenuIds.IsEmpty());
}

TEST_F(MdiWindowListTest, CopyModeTakesWindowsOwnListWithItsChecks)
{
    m_frame.m_bWindowListFromMenu = TRUE;
    m_frame.m_nWindowsDialogCmd = kDialogCmd;
    m_frame.m_strWindowsDialogText = L"Windows...";
    // The frame menu's Window popup with the list Windows keeps in it.
    HMENU hSystem = ::CreatePopupMenu();
    ::AppendMenuW(hSystem, MF_STRING, ID_WINDOW_CASCADE, L"&Cascade");
    ::AppendMenuW(hSystem, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hSystem, MF_STRING, 0xFF00, L"&1 One");
    ::AppendMenuW(hSystem, MF_STRING | MF_CHECKED, 0xFF01, L"&2 Two");
    ::AppendMenuW(hSystem, MF_STRING, 0xFF09, L"&More Windows...");
    m_hFrameWindowMenu = hSystem;
    EXPECT_EQ((std::vector<std::string>{"[ ] &Cascade=E132", "|", "[ ] &1 One=FF00", "[x] &2 Two=FF01",
                                        "[ ] Windows...=8101"}),
              OpenRows());
    // Those entries go to Windows' MDI handling, not through the frame's map.
    EXPECT_TRUE(CZaraMDIFrameWnd::m_mapWindowMenuIds.IsEmpty());
    // Without a windows dialog, Windows' "More Windows" stays.
    m_frame.m_nWindowsDialogCmd = 0;
    EXPECT_EQ("[ ] &More Windows...=FF09", OpenRows().back());
    CloseAll();
    ::DestroyMenu(hSystem);
}

// The customisation sheet learns the windows dialog and the command the
// frame keeps for itself from the frame.
TEST_F(MdiWindowListTest, TheCustomisationSheetIsToldTheWindowsDialogOfAnMdiFrameOnly)
{
    auto pfnReservedCommand = zara::GetCustomizeFrameLink().pfnReservedCommand;
    ASSERT_NE(nullptr, pfnReservedCommand);
    EXPECT_EQ(0u, pfnReservedCommand(&m_frame));
    m_frame.m_frameImpl.m_uiControlbarsMenuEntryID = 0x8200;
    EXPECT_EQ(0x8200u, pfnReservedCommand(&m_frame));
    m_frame.m_frameImpl.m_uiControlbarsMenuEntryID = 0;

    auto pfnWindowsDialog = zara::GetCustomizeFrameLink().pfnWindowsDialog;
    ASSERT_NE(nullptr, pfnWindowsDialog);
    UINT uiCmd = 0;
    CString strText;
    m_frame.m_nWindowsDialogCmd = 0;
    EXPECT_FALSE(pfnWindowsDialog(&m_frame, uiCmd, strText)) << "no dialog";
    m_frame.m_nWindowsDialogCmd = kDialogCmd;
    m_frame.m_strWindowsDialogText = L"&Windows...";
    EXPECT_TRUE(pfnWindowsDialog(&m_frame, uiCmd, strText));
    EXPECT_EQ(kDialogCmd, uiCmd);
    EXPECT_EQ(CString(L"&Windows..."), strText);
    CFrameWnd* pNotMDI = new CFrameWnd;
    ASSERT_TRUE(pNotMDI->Create(nullptr, L"sdi"));
    EXPECT_FALSE(pfnWindowsDialog(pNotMDI, uiCmd, strText));
    pNotMDI->DestroyWindow();
    m_frame.m_nWindowsDialogCmd = 0;
}

TEST_F(MdiWindowListTest, ADetachedFrameAsksTheMainFramesHook)
{
    ASSERT_TRUE(m_detached.Make(TRUE));
    CWinApp app(L"UiFramesWindowList");
    app.m_pMainWnd = &m_frame;
    auto* pPopup = new CZaraPopupMenu;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_FILE_OPEN, L"&Open");
    const BOOL bShown = pPopup->Create(&m_detached, 50, 50, hMenu);
    app.m_pMainWnd = nullptr;
    EXPECT_TRUE(bShown);
    EXPECT_EQ(1, m_frame.m_nHookAsked);
    EXPECT_EQ(0, m_detached.m_nHookAsked);
}

}  // namespace

}  // namespace mdi_window_list_test_unit
