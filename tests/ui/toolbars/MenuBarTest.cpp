// The menu bar: attachment to its frame, the buttons made from a menu,
// the stretched layout in its own dock row, keyboard navigation and
// focus, and the menu queries.

#include "MenuBarTestSupport.h"

#include "CZaraGlobalData.h"
#include "CCmdUsageCount.h"
#include "CZaraMenuHash.h"
#include "CZaraToolbarMenuButtonsButton.h"
#include "CZaraToolbarSystemMenuButton.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "CZaraVisualManager.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"
#include "UiToolbarsTestIds.h"
#include "CZaraPopupMenu.h"
#include "ZaraToolbarKeyState.h"

#include <functional>
#include <string>

namespace {

SHORT WINAPI ShiftDown(int vKey)
{
    return vKey == VK_SHIFT ? static_cast<SHORT>(0x8000) : 0;
}

}  // namespace

TEST_F(MenuBarTest, CreationAttachesToTheFrameAndMakesTextButtonsFromTheMenu)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    EXPECT_EQ(nullptr, ::GetMenu(m_pMenuFrame->GetSafeHwnd()));
    EXPECT_EQ(&bar, m_pMenuFrame->m_pMenuBar);
    CString strName;
    bar.GetWindowText(strName);
    EXPECT_STREQ(L"Menu Bar", strName);
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_HIDE_INPLACE);
    EXPECT_EQ(m_hMenu, bar.GetMenu());
    EXPECT_EQ(m_hMenu, bar.GetDefaultMenu());
    EXPECT_FALSE(bar.IsShownInBarsMenu());
    EXPECT_GT(bar.GetSystemButtonSize().cx, 0);

    ASSERT_EQ(4, bar.GetCount());
    EXPECT_TRUE(bar.GetButton(0)->m_nStyle & TBBS_SEPARATOR);
    EXPECT_EQ(static_cast<UINT>(ID_MB_GO), bar.GetButton(1)->m_nID);
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, bar.GetButton(1)));
    const LPCWSTR kTexts[] = {L"&Go", L"&File", L"&Help"};
    for (int i = 1; i < 4; ++i) {
        CZaraToolbarButton* pButton = bar.GetButton(i);
        EXPECT_STREQ(kTexts[i - 1], pButton->m_strText) << i;
        EXPECT_TRUE(pButton->m_bText) << i;
        EXPECT_FALSE(pButton->m_bImage) << i;
        if (i > 1) {
            auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton);
            ASSERT_NE(nullptr, pMenuButton) << i;
            EXPECT_EQ(0u, pMenuButton->m_nID);
        }
    }
    EXPECT_EQ(3, static_cast<int>(DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, bar.GetButton(2))->GetCommands().GetCount()));
}

TEST_F(MenuBarTest, DockedBarTakesItsOwnRowAcrossTheFrame)
{
    MakeFrame();
    CRect rectClient;
    m_pMenuFrame->GetClientRect(rectClient);
    const CRect rectBar = m_pMenuFrame->RectOf(Bar());
    EXPECT_EQ(rectClient.Width(), rectBar.Width());
    EXPECT_EQ(0, rectBar.top);
    EXPECT_GE(rectBar.Height(), g_globalData.m_nTextHeight);
    EXPECT_EQ(0xFFFF, Bar().GetAvailableExpandSize());

    // A wider frame stretches the bar with it.
    m_pMenuFrame->SetWindowPos(nullptr, 0, 0, 700, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pMenuFrame->RecalcLayout();
    m_pMenuFrame->GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Width(), m_pMenuFrame->RectOf(Bar()).Width());
    // Buttons lie in one row from the left, the separator drawn as nothing.
    const CRect rectFile = Bar().GetButton(2)->m_rect;
    const CRect rectHelp = Bar().GetButton(3)->m_rect;
    EXPECT_EQ(rectFile.top, rectHelp.top);
    EXPECT_LT(rectFile.right, rectHelp.right);
}

TEST_F(MenuBarTest, FocusMakesTheFirstItemHotAndKeysWalkTheBar)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    FocusBar();
    EXPECT_EQ(0, bar.GetHighlightedIndex());

    struct Step {
        UINT nKey;
        bool bShift;
        int iExpected;
    };
    const Step kSteps[] = {
        {VK_RIGHT, false, 1}, {VK_RIGHT, false, 2}, {VK_RIGHT, false, 3}, {VK_RIGHT, false, 0},  // wraps
        {VK_LEFT, false, 3},  {VK_TAB, false, 0},   {VK_TAB, true, 3},    {VK_LEFT, false, 2},
    };
    for (const Step& step : kSteps) {
        zara::SetToolbarKeyStateFn(step.bShift ? &ShiftDown : nullptr);
        Key(step.nKey);
        EXPECT_EQ(step.iExpected, bar.GetHighlightedIndex()) << step.nKey << " shift " << step.bShift;
    }
    zara::SetToolbarKeyStateFn(nullptr);

    // Right to left: Left goes on to the next button in list order.
    bar.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    Key(VK_LEFT);
    EXPECT_EQ(3, bar.GetHighlightedIndex());
    Key(VK_RIGHT);
    EXPECT_EQ(2, bar.GetHighlightedIndex());
    bar.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);

    // Escape leaves the bar without a hot item.
    Key(VK_ESCAPE);
    EXPECT_EQ(-1, bar.GetHighlightedIndex());
}

namespace {

// Whether the item's popup is still on screen: a cancel given while it is
// reaches the item before the popup closes.
bool PopupShown(const CZaraToolbarButton& item)
{
    return item.m_pWndParent != nullptr && ::IsWindowVisible(item.m_pWndParent->GetSafeHwnd());
}

// Items that count the cancels they are given while their popup is shown,
// into a counter that outlives them (the popup deletes its items).
class CCancelCountingButton : public CZaraToolbarButton {
public:
    explicit CCancelCountingButton(int* pCount) : CZaraToolbarButton(ID_MB_GO, -1, L"plain"), m_pCount(pCount) {}
    void OnCancelMode() override { *m_pCount += PopupShown(*this) ? 1 : 0; }
    int* m_pCount;
};

class CCancelCountingMenuButton : public CZaraToolbarMenuButton {
public:
    explicit CCancelCountingMenuButton(int* pCount) : m_pCount(pCount) { m_nID = ID_MB_GO; }
    void OnCancelMode() override
    {
        *m_pCount += PopupShown(*this) ? 1 : 0;
        CZaraToolbarMenuButton::OnCancelMode();
    }
    int* m_pCount;
};

}  // namespace

// Cancelling an open menu passes the cancel on to every item of the popup
// before it closes, whatever kind of button the item is.
TEST_F(MenuBarTest, CancelReachesEveryItemOfTheOpenPopup)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    const std::function<CZaraToolbarButton*(int*)> kinds[] = {
        [](int* pCount) -> CZaraToolbarButton* { return new CCancelCountingButton(pCount); },
        [](int* pCount) -> CZaraToolbarButton* { return new CCancelCountingMenuButton(pCount); },
    };
    int nKind = 0;
    for (const auto& make : kinds) {
        SCOPED_TRACE(nKind++);
        Highlight(2);
        ASSERT_TRUE(Key(VK_DOWN));
        CZaraToolbarMenuButton* pOpen = bar.GetDroppedDownMenu();
        ASSERT_NE(nullptr, pOpen);
        ASSERT_NE(nullptr, pOpen->GetPopupMenu());
        int nCancels = 0;
        pOpen->GetPopupMenu()->GetMenuBar()->InsertButton(make(&nCancels));
        pOpen->OnCancelMode();
        Pump();
        EXPECT_EQ(1, nCancels);
        EXPECT_EQ(nullptr, bar.GetDroppedDownMenu());
    }
}

TEST_F(MenuBarTest, EnterAndDownOpenMenusAndEnterRunsACommand)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    const UINT kOpeners[] = {VK_RETURN, VK_DOWN, VK_UP};
    for (UINT nKey : kOpeners) {
        Highlight(2);
        EXPECT_TRUE(Key(nKey)) << nKey;
        CZaraToolbarMenuButton* pOpen = bar.GetDroppedDownMenu();
        ASSERT_NE(nullptr, pOpen) << nKey;
        EXPECT_EQ(bar.GetButton(2), pOpen);
        pOpen->OnCancelMode();
        Pump();
    }

    Highlight(1);
    EXPECT_TRUE(Key(VK_RETURN));
    Pump();
    ASSERT_EQ(1u, m_pMenuFrame->m_commands.size());
    EXPECT_EQ(static_cast<UINT>(ID_MB_GO), m_pMenuFrame->m_commands[0]);

    // A mnemonic the bar knows opens its menu; one it does not opens nothing.
    Highlight(1);
    EXPECT_TRUE(Key('H'));
    EXPECT_EQ(bar.GetButton(3), bar.GetDroppedDownMenu());
    bar.GetDroppedDownMenu()->OnCancelMode();
    Pump();
    Highlight(1);
    Key('Q');
    EXPECT_EQ(nullptr, bar.GetDroppedDownMenu());
    EXPECT_EQ(1u, m_pMenuFrame->m_commands.size());
}

TEST_F(MenuBarTest, MenusOpenedBySwitchingOrByMnemonicDoNotAnimate)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    ScopedValue<BOOL> menuAnimation(g_globalData.m_bMenuAnimation, TRUE);
    ScopedValue<BOOL> menuFade(g_globalData.m_bMenuFadeEffect, FALSE);
    ScopedValue<int> animation(CZaraPopupMenu::m_AnimationType, 1);
    struct Case {
        const char* pszWhat;
        bool bFileOpenFirst;
        std::function<void()> open;
        int iOpened;
        int nSetting;   // the animation setting before
        int nResolved;  // and after
    };
    const Case kCases[] = {
        {"hover", true, [&] { bar.SetHot(3); }, 3, 1, 1},
        {"next menu", true, [&] { bar.NextMenu(); }, 3, 2, 2},
        {"previous menu", true, [&] { bar.PrevMenu(); }, 3, 999, 2},
        {"mnemonic", false, [&] { Key('H'); }, 3, 999, 2},
    };
    for (const Case& c : kCases) {
        CZaraPopupMenu::m_AnimationType = c.nSetting;
        if (c.bFileOpenFirst) {
            Highlight(2);
            ASSERT_TRUE(Key(VK_DOWN)) << c.pszWhat;
            ASSERT_EQ(bar.GetButton(2), bar.GetDroppedDownMenu()) << c.pszWhat;
            CZaraPopupMenu::m_AnimationType = c.nSetting;
        } else {
            Highlight(1);
        }
        c.open();
        CZaraToolbarMenuButton* pOpen = bar.GetDroppedDownMenu();
        ASSERT_EQ(bar.GetButton(c.iOpened), pOpen) << c.pszWhat;
        ASSERT_NE(nullptr, pOpen->GetPopupMenu()) << c.pszWhat;
        EXPECT_TRUE(pOpen->GetPopupMenu()->IsAnimationDone()) << c.pszWhat;
        EXPECT_EQ(c.nResolved, CZaraPopupMenu::m_AnimationType) << c.pszWhat;
        pOpen->OnCancelMode();
        Pump();
    }
}

// The focus going to a menu the bar opened keeps the bar's highlight;
// going anywhere else ends it.
TEST_F(MenuBarTest, FocusGoingToItsOwnPopupKeepsTheHighlight)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    Highlight(2);
    ASSERT_TRUE(Key(VK_DOWN));
    CZaraToolbarMenuButton* pOpen = bar.GetDroppedDownMenu();
    ASSERT_EQ(bar.GetButton(2), pOpen);
    ASSERT_NE(nullptr, pOpen->GetPopupMenu());
    bar.SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(pOpen->GetPopupMenu()->GetSafeHwnd()));
    EXPECT_EQ(2, bar.GetHighlightedIndex());
    bar.SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_pMenuFrame->GetSafeHwnd()));
    EXPECT_EQ(-1, bar.GetHighlightedIndex());
    pOpen->OnCancelMode();
    Pump();
}

TEST_F(MenuBarTest, MenuButtonsGiveNoTooltip)
{
    MakeFrame();
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(-1, Bar().OnToolHitTest(Bar().GetButton(2)->m_rect.CenterPoint(), &ti));
    if (ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACK)
        free(ti.lpszText);
}

TEST_F(MenuBarTest, SameMenuKeepsTheButtonsAndForceRebuilds)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    ASSERT_TRUE(bar.RemoveButton(1));
    ASSERT_EQ(3, bar.GetCount());
    bar.CreateFromMenu(m_hMenu, FALSE, FALSE);
    EXPECT_EQ(3, bar.GetCount());
    bar.CreateFromMenu(m_hMenu, FALSE, TRUE);
    EXPECT_EQ(4, bar.GetCount());

    // A null menu is recorded and the buttons stay.
    bar.CreateFromMenu(nullptr, FALSE, FALSE);
    EXPECT_EQ(nullptr, bar.GetMenu());
    EXPECT_EQ(4, bar.GetCount());
    bar.CreateFromMenu(m_hMenu, FALSE, TRUE);
}

TEST(MenuBarQueryTest, FindMenuItemTextSearchesSubMenusWhereTheyAreMet)
{
    HMENU hSub = MakeMenu({{7, L"&Inner"}, {8, L"&Eight"}});
    HMENU hMenu = MakeMenu({{(UINT)-1, L"&Sub"}, {7, L"&Outer"}, {9, L"&Nine"}}, hSub);
    struct Case {
        HMENU hMenu;
        UINT nID;
        BOOL bFound;
        LPCWSTR lpszText;
    };
    const Case kCases[] = {
        {nullptr, 7, FALSE, L""}, {hMenu, 0, FALSE, L""},        {hMenu, (UINT)-1, FALSE, L""},
        {hMenu, 7, TRUE, L"&Inner"}, {hMenu, 8, TRUE, L"&Eight"}, {hMenu, 9, TRUE, L"&Nine"},
        {hMenu, 10, FALSE, L""},
    };
    for (const Case& c : kCases) {
        CString strText;
        EXPECT_EQ(c.bFound, CZaraMenuBar::FindMenuItemText(c.hMenu, c.nID, strText)) << c.nID;
        EXPECT_STREQ(c.lpszText, strText) << c.nID;
    }
    ::DestroyMenu(hMenu);
}

// ---------------------------------------------------------------------------
// The menu cache and the saved state of the menus

namespace {

CString s_strCacheDir;

DWORD WINAPI CacheDir(DWORD nBufferLength, LPWSTR lpBuffer)
{
    wcsncpy(lpBuffer, s_strCacheDir, nBufferLength);
    return static_cast<DWORD>(s_strCacheDir.GetLength());
}

int CountCacheFiles()
{
    int nFiles = 0;
    WIN32_FIND_DATAW data;
    HANDLE hFind = ::FindFirstFileW(s_strCacheDir + L"DIZ*.tmp", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    do
        ++nFiles;
    while (::FindNextFileW(hFind, &data));
    ::FindClose(hFind);
    return nFiles;
}

// The menu cache writes into a folder of the test's own.
class CacheDirScope {
public:
    CacheDirScope()
    {
        WCHAR szTemp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, szTemp);
        s_strCacheDir.Format(L"%smenucache-%lu\\", szTemp, ::GetCurrentProcessId());
        ::CreateDirectoryW(s_strCacheDir, nullptr);
        m_pfnOld = CZaraMenuHash::s_pfnGetTempPath;
        CZaraMenuHash::s_pfnGetTempPath = &CacheDir;
    }
    ~CacheDirScope()
    {
        CZaraMenuHash::s_pfnGetTempPath = m_pfnOld;
        ::RemoveDirectoryW(s_strCacheDir);
    }

private:
    DWORD(WINAPI* m_pfnOld)(DWORD, LPWSTR);
};

}  // namespace

TEST_F(MenuBarTest, EachMenuKeepsItsButtonsAcrossSwitches)
{
    CacheDirScope scope;
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    HMENU hOther = MakeMenu({{ID_MB_ABOUT, L"&About"}, {ID_MB_GO, L"&Go"}});
    ASSERT_TRUE(bar.RemoveButton(1));
    bar.CreateFromMenu(hOther);
    EXPECT_EQ(2, bar.GetCount());
    EXPECT_EQ(1, CountCacheFiles());
    bar.CreateFromMenu(m_hMenu);
    ASSERT_EQ(3, bar.GetCount());
    EXPECT_STREQ(L"&File", bar.GetButton(1)->m_strText);
    EXPECT_EQ(2, CountCacheFiles());
    EXPECT_TRUE(g_menuHash.RemoveMenu(hOther));
    EXPECT_TRUE(g_menuHash.RemoveMenu(m_hMenu));
    EXPECT_EQ(0, CountCacheFiles());
    ::DestroyMenu(hOther);
}

TEST_F(MenuBarTest, CacheKeepsOneFilePerMenuAndRefusesWhatItCannotUse)
{
    CacheDirScope scope;
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    HMENU hKey = ::CreateMenu();

    EXPECT_FALSE(g_menuHash.LoadMenuBar(hKey, &bar));
    EXPECT_EQ(4, bar.GetCount());

    EXPECT_TRUE(g_menuHash.SaveMenuBar(hKey, &bar));
    bar.RemoveButton(1);
    EXPECT_TRUE(g_menuHash.SaveMenuBar(hKey, &bar));
    EXPECT_EQ(1, CountCacheFiles());

    // An empty bar is not stored and the earlier image stays.
    CZaraMenuBar empty;
    EXPECT_FALSE(g_menuHash.SaveMenuBar(hKey, &empty));
    bar.CreateFromMenu(m_hMenu, FALSE, TRUE);
    ASSERT_EQ(4, bar.GetCount());
    EXPECT_TRUE(g_menuHash.LoadMenuBar(hKey, &bar));
    EXPECT_EQ(3, bar.GetCount());

    EXPECT_TRUE(g_menuHash.RemoveMenu(hKey));
    EXPECT_FALSE(g_menuHash.RemoveMenu(hKey));
    // The forced rebuild stored the bar's own menu on the way.
    EXPECT_EQ(1, CountCacheFiles());
    EXPECT_TRUE(g_menuHash.RemoveMenu(m_hMenu));
    EXPECT_EQ(0, CountCacheFiles());
    ::DestroyMenu(hKey);
}

TEST_F(MenuBarTest, UnreadableCachedImageRebuildsTheMenuFromItsHandle)
{
    CacheDirScope scope;
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    HMENU hOther = MakeMenu({{ID_MB_ABOUT, L"&About"}, {ID_MB_GO, L"&Go"}});
    // An image of a locked bar holds no buttons: the menu bar cannot read it.
    CTestToolBar locked;
    ASSERT_TRUE(locked.CreateIn(m_pMenuFrame));
    locked.Fill("bb");
    locked.m_bLocked = TRUE;
    ASSERT_TRUE(g_menuHash.SaveMenuBar(hOther, &locked));
    locked.DestroyWindow();

    bar.CreateFromMenu(hOther);
    EXPECT_EQ(std::string("601 500"), Describe(bar));
    g_menuHash.RemoveMenu(hOther);
    g_menuHash.RemoveMenu(m_hMenu);
    ::DestroyMenu(hOther);
}

namespace {

// The File menu's items by command, "|" for a separator.
std::string FileItems(CZaraMenuBar& bar)
{
    for (int i = 0; i < bar.GetCount(); ++i) {
        auto* pMenu = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, bar.GetButton(i));
        if (pMenu == nullptr || pMenu->m_strText != L"&File")
            continue;
        std::string strItems;
        for (POSITION pos = pMenu->GetCommands().GetHeadPosition(); pos != nullptr;) {
            auto* pItem = static_cast<CZaraToolbarButton*>(pMenu->GetCommands().GetNext(pos));
            strItems += (strItems.empty() ? "" : " ") + std::to_string(pItem->m_nID);
        }
        return strItems;
    }
    return "no File";
}

}  // namespace

TEST_F(MenuBarTest, MenusComeBackAfterARestartAndAFirstRunResetsThem)
{
    CacheDirScope scope;
    CZaraWorkspace workspace;
    workspace.m_nStoredMajor = 27;
    workspace.m_nStoredMinor = 20;
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";

    // First run: nothing stored, the menu is rebuilt and announced.
    MakeFrame();
    Bar().SetDefaultMenuResId(128);
    EXPECT_TRUE(Bar().LoadState(strProfile));
    EXPECT_EQ(std::vector<WPARAM>{128}, m_pMenuFrame->m_resets);
    EXPECT_EQ(4, Bar().GetCount());

    // File loses "Open"; the bar is saved under the default menu's key.
    auto* pFile = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, Bar().GetButton(2));
    ASSERT_NE(nullptr, pFile);
    POSITION posOpen = pFile->GetCommands().FindIndex(1);
    delete pFile->GetCommands().GetAt(posOpen);
    pFile->GetCommands().RemoveAt(posOpen);
    ASSERT_EQ("510 57665", FileItems(Bar()));
    EXPECT_TRUE(Bar().SaveState(strProfile));
    std::vector<BYTE> name;
    ASSERT_TRUE(key.GetRaw(L"Name", name, nullptr, L"DIZToolBar-593980"));
    EXPECT_STREQ(L"Menu Bar", reinterpret_cast<const wchar_t*>(name.data()));
    DestroyFrame();

    MakeFrame();
    EXPECT_EQ("510 511 57665", FileItems(Bar()));
    EXPECT_TRUE(Bar().LoadState(strProfile));
    EXPECT_TRUE(m_pMenuFrame->m_resets.empty());
    EXPECT_EQ("510 57665", FileItems(Bar()));
    EXPECT_EQ(4, Bar().GetCount());
}

TEST_F(MenuBarTest, DamagedMenuImageRebuildsThatMenuAndAnnouncesIt)
{
    CacheDirScope scope;
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    MakeFrame();
    ASSERT_TRUE(Bar().SaveState(strProfile));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(key.GetRaw(L"Buttons", bytes, nullptr, L"DIZToolBar-593980"));
    // The image cut in the middle of its buttons.
    bytes.resize(bytes.size() / 2);
    key.SetRaw(L"Buttons", REG_BINARY, bytes, L"DIZToolBar-593980");
    Bar().RemoveButton(1);

    // Without a resource id the owner's help context names the menu.
    m_pMenuFrame->m_lHelpContext = 0x20000 + 77;
    EXPECT_TRUE(Bar().LoadState(strProfile));
    EXPECT_EQ(std::vector<WPARAM>{77}, m_pMenuFrame->m_resets);
    EXPECT_EQ(4, Bar().GetCount());
    EXPECT_EQ("510 511 57665", FileItems(Bar()));
    Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------
// A maximised MDI child's buttons

namespace {

// A child that records the system commands it gets.
class CRecordingChild : public CMDIChildWnd {
public:
    std::vector<UINT> m_sysCommands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND) {
            m_sysCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            return 0;
        }
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {}
};

class MdiMenuBarTest : public MenuBarTest {
protected:
    void SetUp() override
    {
        MenuBarTest::SetUp();
        m_pMDIFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMDIFrame->Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
        m_pChild = new CRecordingChild;
        ASSERT_TRUE(m_pChild->Create(nullptr, L"doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                     CRect(0, 0, 200, 150), m_pMDIFrame));
        m_pMDIFrame->MDIMaximize(m_pChild);
        m_pMenuBar = new CZaraMenuBar;
        ASSERT_TRUE(m_pMenuBar->Create(m_pMDIFrame));
        m_hMdiMenu = MakeMenu({{ID_MB_GO, L"&Go"}, {ID_MB_ABOUT, L"&About"}});
        m_pMenuBar->CreateFromMenu(m_hMdiMenu, TRUE);
        m_pMenuBar->SetWindowPos(nullptr, 0, 0, 600, 24, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        m_pMenuBar->DestroyWindow();
        delete m_pMenuBar;
        m_pMDIFrame->DestroyWindow();
        Pump();
        delete m_pChild;
        MenuBarTest::TearDown();
    }

    CMDIFrameWnd* m_pMDIFrame = nullptr;
    CRecordingChild* m_pChild = nullptr;
    CZaraMenuBar* m_pMenuBar = nullptr;
    HMENU m_hMdiMenu = nullptr;
};

std::string SystemButtons(const CZaraMenuBar& bar)
{
    std::string strOut;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CZaraToolbarButton* pButton = bar.GetButton(i);
        if (const auto* pWindow = DYNAMIC_DOWNCAST(CZaraToolbarMenuButtonsButton, const_cast<CZaraToolbarButton*>(pButton))) {
            strOut += pWindow->m_uiSystemCommand == SC_MINIMIZE ? "min" : pWindow->m_uiSystemCommand == SC_RESTORE ? "restore" : "close";
            if (pButton->m_nStyle & TBBS_DISABLED)
                strOut += "(off)";
        } else if (pButton->IsKindOf(RUNTIME_CLASS(CZaraToolbarSystemMenuButton))) {
            strOut += "sys";
        } else {
            strOut += std::to_string(pButton->m_nID);
        }
        strOut += i + 1 < bar.GetCount() ? " " : "";
    }
    return strOut;
}

}  // namespace

TEST_F(MdiMenuBarTest, MaximisedChildGivesFourButtonsThatAreNeverSaved)
{
    CZaraMenuBar& bar = *m_pMenuBar;
    bar.SetMaximizeMode(TRUE, m_pChild, TRUE);
    EXPECT_EQ("sys 500 601 min restore close", SystemButtons(bar));
    EXPECT_EQ(3, bar.GetSystemButtonsCount());
    EXPECT_NE(nullptr, bar.GetSystemMenuButton());
    // The window buttons sit at the right edge, one pixel apart.
    CRect rectClient;
    bar.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.right, bar.GetButton(5)->m_rect.right);
    EXPECT_EQ(bar.GetButton(5)->m_rect.left - 1, bar.GetButton(4)->m_rect.right);

    // The same menu again: the buttons are put back, not added twice.
    bar.CreateFromMenu(m_hMdiMenu);
    EXPECT_EQ("sys 500 601 min restore close", SystemButtons(bar));

    // Saved and reloaded: only the menu's own buttons were stored.
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    EXPECT_TRUE(bar.SaveState(strProfile));
    EXPECT_EQ("sys 500 601 min restore close", SystemButtons(bar));
    EXPECT_TRUE(bar.LoadState(strProfile));
    EXPECT_EQ("sys 500 601 min restore close", SystemButtons(bar));

    bar.SetMaximizeMode(FALSE, nullptr, TRUE);
    EXPECT_EQ("500 601", SystemButtons(bar));
    g_menuHash.RemoveMenu(m_hMdiMenu);
}

TEST_F(MdiMenuBarTest, GreyedCloseDisablesTheButtonAndCloseGoesToTheChild)
{
    CZaraMenuBar& bar = *m_pMenuBar;
    ::EnableMenuItem(::GetSystemMenu(m_pChild->GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    bar.SetMaximizeMode(TRUE, m_pChild, TRUE);
    EXPECT_EQ("sys 500 601 min restore close(off)", SystemButtons(bar));
    // A double click on the system-menu button does nothing then.
    bar.GetButton(0)->OnDblClk(&bar);
    EXPECT_TRUE(m_pChild->m_sysCommands.empty());

    ::EnableMenuItem(::GetSystemMenu(m_pChild->GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    bar.SetMaximizeMode(FALSE, nullptr, TRUE);
    bar.SetMaximizeMode(TRUE, m_pChild, TRUE);
    EXPECT_EQ("sys 500 601 min restore close", SystemButtons(bar));
    // The close button sends its command to the child and no WM_COMMAND.
    EXPECT_TRUE(bar.OnSendButtonCommand(bar.GetButton(5)));
    EXPECT_FALSE(bar.OnSendButtonCommand(bar.GetButton(1)));
    bar.GetButton(0)->OnDblClk(&bar);
    EXPECT_EQ((std::vector<UINT>{SC_CLOSE, SC_CLOSE}), m_pChild->m_sysCommands);
}

// A menu the bar cannot show leaves the bar as it was, the maximised
// child's buttons with it: maximising again adds no second set, and
// restoring takes them all away.
TEST_F(MdiMenuBarTest, AMenuThatCannotBeShownKeepsTheChildsButtonsOnce)
{
    CZaraMenuBar& bar = *m_pMenuBar;
    HMENU hDead = ::CreatePopupMenu();
    ::DestroyMenu(hDead);
    const struct {
        const char* pszName;
        HMENU hMenu;
    } cases[] = {{"no menu", nullptr}, {"destroyed menu", hDead}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        bar.CreateFromMenu(m_hMdiMenu);
        bar.SetMaximizeMode(TRUE, m_pChild, TRUE);
        ASSERT_EQ("sys 500 601 min restore close", SystemButtons(bar));

        bar.CreateFromMenu(c.hMenu);
        EXPECT_EQ("sys 500 601 min restore close", SystemButtons(bar));
        bar.SetMaximizeMode(TRUE, m_pChild, TRUE);
        EXPECT_EQ("sys 500 601 min restore close", SystemButtons(bar));
        EXPECT_EQ(3, bar.GetSystemButtonsCount());
        bar.SetMaximizeMode(FALSE, nullptr, TRUE);
        EXPECT_EQ("500 601", SystemButtons(bar));
        g_menuHash.RemoveMenu(c.hMenu);
    }
    g_menuHash.RemoveMenu(m_hMdiMenu);
}

// The close button is enabled only by a close item of the child's system
// menu that is neither greyed nor disabled, whether the buttons are put on
// the bar or put back after a save.
TEST_F(MdiMenuBarTest, CloseButtonFollowsTheChildsCloseItem)
{
    CZaraMenuBar& bar = *m_pMenuBar;
    const HWND hChild = m_pChild->GetSafeHwnd();
    const struct {
        const char* pszName;
        void (*pfnSet)(HMENU hSysMenu);
        const char* pszButtons;
    } cases[] = {
        {"enabled", [](HMENU) {}, "sys 500 601 min restore close"},
        {"greyed", [](HMENU h) { ::EnableMenuItem(h, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED); },
         "sys 500 601 min restore close(off)"},
        {"disabled", [](HMENU h) { ::EnableMenuItem(h, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED); },
         "sys 500 601 min restore close(off)"},
        {"missing", [](HMENU h) { ::DeleteMenu(h, SC_CLOSE, MF_BYCOMMAND); }, "sys 500 601 min restore close(off)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        ::GetSystemMenu(hChild, TRUE);  // back to the system's own menu
        c.pfnSet(::GetSystemMenu(hChild, FALSE));
        bar.SetMaximizeMode(TRUE, m_pChild, TRUE);
        EXPECT_EQ(c.pszButtons, SystemButtons(bar));
        bar.SetMaximizeMode(FALSE, nullptr, FALSE);
        bar.RestoreMaximizeMode(TRUE);
        EXPECT_EQ(c.pszButtons, SystemButtons(bar)) << "put back";
        bar.SetMaximizeMode(FALSE, nullptr, TRUE);
        EXPECT_EQ("500 601", SystemButtons(bar));
    }
}

// ---------------------------------------------------------------------------
// The workspace saves and loads the bars through the toolbars' services

TEST_F(MenuBarTest, WorkspaceWritesTheParametersAndEveryBarAndAFirstRunResetsTheMenu)
{
    CacheDirScope scope;
    RegistryScratchKey key;
    CWinApp app(L"MenuBarWs");
    app.SetRegistryKey(key.Path().Mid(static_cast<int>(wcslen(L"Software\\"))));
    CZaraWorkspace workspace;
    workspace.m_strBaseSection = L"Wizard";
    CZaraFrameImpl* const pImpl = reinterpret_cast<CZaraFrameImpl*>(static_cast<INT_PTR>(0x1000));
    const CString strBase = L"MenuBarWs\\Wizard\\";

    // First run: no keys; the menu bar rebuilds its menu and says so.
    MakeFrame();
    Bar().SetDefaultMenuResId(128);
    CTestToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateEx(m_pMenuFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                 CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR));
    const UINT kIds[] = {1, 2, 3, 0, 4, 5, 6, 7, 8};
    toolbar.SetButtons(kIds, 9);
    toolbar.SetWindowText(L"Standard");
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    m_pMenuFrame->m_dockManager.DockControlBar(&toolbar);
    m_pMenuFrame->RecalcLayout();
    workspace.LoadState(nullptr, pImpl);
    EXPECT_EQ(std::vector<WPARAM>{128}, m_pMenuFrame->m_resets);

    toolbar.RemoveButton(2);
    ASSERT_TRUE(workspace.SaveState(nullptr, pImpl));
    std::vector<BYTE> bytes;
    const LPCWSTR kParameters[] = {L"Tooltips", L"ShortcutKeys", L"LargeIcons", L"MenuAnimation",
                                   L"RecentlyUsedMenus", L"MenuShadows", L"ShowAllMenusAfterDelay", L"Look2000",
                                   L"CommandsUsage"};
    for (LPCWSTR lpszName : kParameters)
        EXPECT_TRUE(key.GetRaw(lpszName, bytes, nullptr, strBase + L"DIZToolbarParameters")) << lpszName;
    for (LPCWSTR lpszName : {L"Name", L"Buttons", L"OrigResetItems"})
        EXPECT_TRUE(key.GetRaw(lpszName, bytes, nullptr, strBase + L"DIZToolBar-59392")) << lpszName;
    EXPECT_FALSE(key.GetRaw(L"OriginalItems", bytes, nullptr, strBase + L"DIZToolBar-59392"));
    ASSERT_TRUE(key.GetRaw(L"Name", bytes, nullptr, strBase + L"DIZToolBar-593980"));
    EXPECT_STREQ(L"Menu Bar", reinterpret_cast<const wchar_t*>(bytes.data()));
    EXPECT_TRUE(key.GetRaw(L"Buttons", bytes, nullptr, strBase + L"DIZToolBar-593980"));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(key.Sub(strBase + L"DIZToolBars")));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(key.Sub(strBase + L"DIZMenuBar")));

    // Loaded again: the toolbar keeps its customisation, no reset is sent.
    m_pMenuFrame->m_resets.clear();
    toolbar.SetButtons(kIds, 9);
    workspace.LoadState(nullptr, pImpl);
    EXPECT_EQ("1 2 | 4 5 6 7 8", Describe(toolbar));
    EXPECT_TRUE(m_pMenuFrame->m_resets.empty());
    toolbar.DestroyWindow();
}

TEST_F(MenuBarTest, PopupOfItsOwnShowsTheMenusCachedButtons)
{
    CacheDirScope scope;
    MakeFrame();
    HMENU hMenu = MakeMenu({{ID_MB_NEW, L"&New"}, {ID_MB_OPEN, L"&Open"}});
    CTestToolBar cached;
    ASSERT_TRUE(cached.CreateIn(m_pMenuFrame));
    cached.InsertButton(new CZaraToolbarMenuButton(ID_MB_OPEN, nullptr, -1, L"&Open"));
    ASSERT_TRUE(g_menuHash.SaveMenuBar(hMenu, &cached));
    cached.DestroyWindow();

    auto* pPopup = new CZaraPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pMenuFrame, 100, 100, hMenu));
    ASSERT_EQ(1, pPopup->GetMenuBar()->GetCount());
    EXPECT_EQ(static_cast<UINT>(ID_MB_OPEN), pPopup->GetMenuBar()->GetButton(0)->m_nID);
    pPopup->DestroyWindow();
    Pump();

    // Without a cached image the menu itself fills the popup.
    EXPECT_TRUE(g_menuHash.RemoveMenu(hMenu));
    HMENU hAgain = MakeMenu({{ID_MB_NEW, L"&New"}, {ID_MB_OPEN, L"&Open"}});
    pPopup = new CZaraPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pMenuFrame, 100, 100, hAgain));
    EXPECT_EQ(2, pPopup->GetMenuBar()->GetCount());
    pPopup->DestroyWindow();
    Pump();
}

TEST_F(MenuBarTest, AutoHideBarShowsForCustomisingAndHidesWhatTheKeyboardShowed)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    bar.SetAutoHide(TRUE);
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);

    // Shown by the keyboard, hidden again when it is done with.
    bar.ShowControlBar(TRUE, FALSE, TRUE);
    bar.SetShownTemporarily(TRUE);
    bar.HideTemporarilyShown();
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(bar.IsShownTemporarily());

    // Customise mode shows the bar for its whole time.
    bar.OnCustomizeMode(TRUE);
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(bar.IsAutoHide());
    bar.OnCustomizeMode(FALSE);
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(bar.IsAutoHide());

    // A bar that always shows stays through customise mode.
    bar.SetAutoHide(FALSE);
    bar.OnCustomizeMode(TRUE);
    bar.OnCustomizeMode(FALSE);
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(bar.IsAutoHide());
}

TEST_F(MenuBarTest, DoubleClickOnAMenuShowsAllItsCommands)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    const UINT nSavedMin = CCmdUsageCount::m_nMinTotalUsage;
    CCmdUsageCount::m_nMinTotalUsage = 1;
    g_CmdUsageCount.AddCmd(ID_MB_NEW);
    ASSERT_TRUE(g_CmdUsageCount.HasEnoughData());

    const CPoint pt = bar.GetButton(2)->m_rect.CenterPoint();
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(CZaraMenuBar::m_bShowAllCommands);
    EXPECT_EQ(bar.GetButton(2), bar.GetDroppedDownMenu());
    EXPECT_EQ(2, bar.GetHot());
    bar.GetDroppedDownMenu()->OnCancelMode();
    Pump();

    // Not without enough usage data.
    CZaraMenuBar::m_bShowAllCommands = FALSE;
    g_CmdUsageCount.Reset();
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(CZaraMenuBar::m_bShowAllCommands);
    if (bar.GetDroppedDownMenu() != nullptr)
        bar.GetDroppedDownMenu()->OnCancelMode();
    Pump();
    CCmdUsageCount::m_nMinTotalUsage = nSavedMin;
    CZaraMenuBar::m_bShowAllCommands = FALSE;
}

TEST_F(MenuBarTest, ButtonTextComesFromTheMenuAndTheBarCannotBeHidden)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    CZaraToolbarButton exitButton(ID_MB_EXIT, -1);
    EXPECT_TRUE(bar.LoadButtonText(&exitButton));
    EXPECT_STREQ(L"E&xit", exitButton.m_strText);
    // Not on the menu: the tooltip part of the command's string.
    CZaraToolbarButton next(ID_TB_NEXT, -1);
    EXPECT_TRUE(bar.LoadButtonText(&next));
    EXPECT_STREQ(L"Wizard Next", next.m_strText);
    CZaraToolbarButton none(4711, -1, L"kept");
    EXPECT_FALSE(bar.LoadButtonText(&none));
    EXPECT_STREQ(L"kept", none.m_strText);

    EXPECT_FALSE(bar.CanBeHidden());
    EXPECT_FALSE(bar.AllowUncheckInList());
    bar.SetAutoHide(TRUE);
    EXPECT_TRUE(bar.AllowUncheckInList());
    bar.SetAutoHide(FALSE);
}

TEST_F(MdiMenuBarTest, DropsStayBetweenTheChildsButtons)
{
    CZaraMenuBar& bar = *m_pMenuBar;
    CRect rectMark;
    // Without maximise mode a drop after the last button lands at the end.
    const CRect rectAbout = bar.GetButton(1)->m_rect;
    EXPECT_EQ(2, bar.FindDropIndex(rectAbout.right - 1, rectAbout.CenterPoint().y, rectMark));
    EXPECT_EQ(6, rectMark.Width());
    EXPECT_EQ(0, bar.FindDropIndex(rectAbout.left - 30, rectAbout.CenterPoint().y, rectMark));

    bar.SetMaximizeMode(TRUE, m_pChild, TRUE);
    ASSERT_EQ("sys 500 601 min restore close", SystemButtons(bar));
    const CRect rectSys = bar.GetButton(0)->m_rect;
    EXPECT_EQ(-1, bar.FindDropIndex(rectSys.left, rectSys.CenterPoint().y, rectMark));
    const CRect rectClose = bar.GetButton(5)->m_rect;
    EXPECT_EQ(3, bar.FindDropIndex(rectClose.right - 1, rectClose.CenterPoint().y, rectMark));
    // The mark sits at the end of the last menu, not among the window buttons.
    const CRect rectLastMenu = bar.GetButton(2)->m_rect;
    EXPECT_EQ(rectLastMenu.right - 3, rectMark.left);
    bar.SetMaximizeMode(FALSE, nullptr, TRUE);
}

TEST_F(MenuBarTest, DestroyedBarTakesItsMenuOutOfTheCache)
{
    CacheDirScope scope;
    MakeFrame();
    const HMENU hMenu = m_hMenu;
    ASSERT_TRUE(g_menuHash.SaveMenuBar(hMenu, &Bar()));
    DestroyFrame();
    // The handle may be handed out again: no buttons may wait for it.
    EXPECT_FALSE(g_menuHash.IsMenuCached(hMenu));
    EXPECT_EQ(0, CountCacheFiles());
}

namespace menu_bar_walk_unit {
namespace {

std::vector<LONG> s_focusIds;

void WINAPI RecordFocusId(DWORD event, HWND /*hwnd*/, LONG /*idObject*/, LONG idChild)
{
    if (event == EVENT_OBJECT_FOCUS)
        s_focusIds.push_back(idChild);
}

}  // namespace

// The separator that leads the frame's menu has no child id: the keys and
// the frame's announcement of the hot item name the items by theirs.
TEST_F(MenuBarTest, AnnouncementsNameTheItemsByTheirChildIds)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    ScopedValue<BOOL> accessibility(g_globalData.m_bEnableAccessibility, TRUE);
    const ZARA_NOTIFYWINEVENT pfnOld = g_globalData.m_pfNotifyWinEvent;
    auto putBack = [&] { g_globalData.m_pfNotifyWinEvent = pfnOld; };
    ScopedRestore<decltype(putBack)> guard(putBack);
    g_globalData.m_pfNotifyWinEvent = RecordFocusId;
    ASSERT_TRUE(bar.GetButton(0)->m_nStyle & TBBS_SEPARATOR);

    Highlight(1);  // "&Go"
    s_focusIds.clear();
    Key(VK_RIGHT);  // "&File", the second item
    EXPECT_EQ(std::vector<LONG>{2}, s_focusIds);

    bar.SetHot(1);
    s_focusIds.clear();
    bar.NotifyHotItemFocus();
    EXPECT_EQ(std::vector<LONG>{1}, s_focusIds);
}

// The bar announces the item it makes hot whenever accessibility is on,
// with or without the keyboard focus.
TEST_F(MenuBarTest, SettingTheHotItemAnnouncesItWhenAccessibilityIsOn)
{
    MakeFrame();
    CZaraMenuBar& bar = Bar();
    ScopedValue<BOOL> accessibility(g_globalData.m_bEnableAccessibility, TRUE);
    const ZARA_NOTIFYWINEVENT pfnOld = g_globalData.m_pfNotifyWinEvent;
    auto putBack = [&] { g_globalData.m_pfNotifyWinEvent = pfnOld; };
    ScopedRestore<decltype(putBack)> guard(putBack);
    g_globalData.m_pfNotifyWinEvent = RecordFocusId;
    if (::GetFocus() == bar.GetSafeHwnd())
        m_pMenuFrame->SetFocus();
    ASSERT_NE(bar.GetSafeHwnd(), ::GetFocus());

    const struct {
        BOOL bAccessibility;
        int iHot;
        std::vector<LONG> ids;
    } cases[] = {
        {TRUE, 1, {1}},   // "&Go": the leading separator has no child id
        {TRUE, 2, {2}},   // "&File"
        {TRUE, -1, {}},   // nothing hot: nothing to name
        {FALSE, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "accessibility " << c.bAccessibility << ", item " << c.iHot);
        bar.SetHot(-1);
        g_globalData.m_bEnableAccessibility = c.bAccessibility;
        s_focusIds.clear();
        bar.SetHot(c.iHot);
        EXPECT_EQ(c.ids, s_focusIds);
    }
    bar.SetHot(-1);
}

}  // namespace menu_bar_walk_unit

namespace menu_bar_size_unit {

// A menu-bar item without an arrow keeps room for the image margin at
// both ends, the margin its drawing takes off.
TEST_F(MenuBarTest, ItemsWithoutArrowsKeepTheImageMarginAtBothEnds)
{
    MakeFrame();
    auto* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, Bar().GetButton(2));
    ASSERT_NE(nullptr, pItem);
    ASSERT_FALSE(pItem->m_bDrawDownArrow);
    ASSERT_FALSE(pItem->m_bMenuMode);
    const int nMargin = CZaraVisualManager::GetInstance()->GetMenuImageMarginSize();
    ASSERT_GT(nMargin, 0);
    CClientDC dc(&Bar());
    const CSize sizeDefault = Bar().GetButtonSize();
    for (BOOL bHorz : {TRUE, FALSE}) {
        SCOPED_TRACE(bHorz ? "horizontal" : "vertical");
        const CSize sizePlain = pItem->CZaraToolbarButton::OnCalculateSize(&dc, sizeDefault, bHorz);
        const CSize sizeItem = pItem->OnCalculateSize(&dc, sizeDefault, bHorz);
        EXPECT_EQ(bHorz ? sizePlain.cx + 2 * nMargin : sizePlain.cx, sizeItem.cx);
        EXPECT_EQ(bHorz ? sizePlain.cy : sizePlain.cy + 2 * nMargin, sizeItem.cy);
    }
}

}  // namespace menu_bar_size_unit

namespace menu_bar_class_unit {

// An application's sub-menu button class: notes the first command of
// every menu its own CreateFromMenu is given.
class CNotingMenuButton : public CZaraToolbarMenuButton {
    DECLARE_DYNCREATE(CNotingMenuButton)
public:
    BOOL CreateFromMenu(HMENU hMenu) override
    {
        m_strSeen.AppendFormat(L"%u;", ::GetMenuItemID(hMenu, 0));
        return CZaraToolbarMenuButton::CreateFromMenu(hMenu);
    }
    CString m_strSeen;
};
IMPLEMENT_DYNCREATE(CNotingMenuButton, CZaraToolbarMenuButton)

// Per menu button of a list: what its class's CreateFromMenu saw, or
// "base" for a button of the library's class.
std::wstring Seen(const CObList& buttons)
{
    std::wstring str;
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = buttons.GetNext(pos);
        if (auto* pNoting = DYNAMIC_DOWNCAST(CNotingMenuButton, pObject))
            str += std::wstring(L"[") + pNoting->m_strSeen.GetString() + L"]";
        else if (DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pObject) != nullptr)
            str += L"[base]";
    }
    return str;
}

// The bar makes its sub-menu buttons of its menu-button class, and that
// class fills each one from its sub-menu itself, both for the menu shown
// and for the items first loaded from the menu's resource.
TEST_F(MenuBarTest, SubMenuButtonsAreMadeAndFilledByTheBarsMenuButtonClass)
{
    MakeFrame();
    CZaraWorkspace workspace;
    workspace.m_bKeepResourceBars = TRUE;
    CZaraMenuBar& bar = Bar();
    bar.m_pMenuButtonRTC = RUNTIME_CLASS(CNotingMenuButton);

    struct Case {
        const char* pszName;
        std::function<const CObList&()> build;
        const wchar_t* pszExpected;
    };
    const Case kCases[] = {
        {"menu shown",
         [&]() -> const CObList& {
             bar.CreateFromMenu(m_hMenu, FALSE, TRUE);
             return bar.GetAllButtons();
         },
         L"[510;][601;]"},
        {"original items",
         [&]() -> const CObList& {
             EXPECT_TRUE(bar.BuildOriginalItems(IDR_TB_TEAROFF_MENU));
             return bar.GetOrigButtons();
         },
         L"[1;][4101;]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.pszExpected, Seen(c.build()));
    }
    // The menu shown keeps its texts and shows them without images.
    auto* pFile = DYNAMIC_DOWNCAST(CNotingMenuButton, bar.GetButton(2));
    ASSERT_NE(nullptr, pFile);
    EXPECT_STREQ(L"&File", pFile->m_strText);
    EXPECT_TRUE(pFile->m_bText);
    EXPECT_FALSE(pFile->m_bImage);
    EXPECT_EQ(3, static_cast<int>(pFile->GetCommands().GetCount()));
}

}  // namespace menu_bar_class_unit

// A menu too tall for the room below a horizontal menu bar at the foot of
// the work area goes up where there is more room; it stays there, now
// scrollable, when it is laid out again.
TEST_F(MenuBarTest, ATallMenuCutAboveTheBarStaysAboveWhenLaidOutAgain)
{
    MakeFrame();
    auto* pFile = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, Bar().GetButton(2));
    ASSERT_NE(nullptr, pFile);
    for (int i = 0; i < 12; ++i)
        pFile->GetCommands().AddTail(new CZaraToolbarMenuButton(ID_MB_NEW, nullptr, -1, L"&More"));
    CRect rectItem = pFile->m_rect;
    Bar().ClientToScreen(rectItem);
    const CRect rectWork(0, 0, 1000, rectItem.bottom + 20);
    ASSERT_GT(rectItem.top - rectWork.top, rectWork.bottom - rectItem.top) << "more room above";
    ScopedValue<CRect> work(s_rectWork, rectWork);
    ASSERT_TRUE(pFile->OpenPopupMenu(&Bar()));
    CZaraPopupMenu* pPopup = pFile->GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    for (const char* pszWhen : {"opened", "laid out again"}) {
        SCOPED_TRACE(pszWhen);
        CRect rectPopup;
        pPopup->GetWindowRect(rectPopup);
        EXPECT_EQ(rectWork.top, rectPopup.top);
        EXPECT_LE(rectPopup.bottom, rectItem.top);
        EXPECT_TRUE(pPopup->IsScrollable());
        pPopup->RecalcLayout();
    }
    Close(pPopup);
}
