// Tear-off menus: ids of the reserved range handed to the sub-menus marked
// MF_MENUBARBREAK and tagged in their texts, read back (and the tag cut)
// where the menu becomes buttons, counted while buttons carry them, and the
// floating bar made from a torn-off sub-menu.

#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolbarMenuButton.h"
#include "TearOffManager.h"
#include "ToolbarTestSupport.h"

#include <string>
#include <vector>

namespace {

const wchar_t kMark = 1;

// Builds the expected text by hand, apart from TearOffManager::AddTag, so that AddTag can be
// checked against it. Id 1000 and "One" give the mark, 1000, the mark again and then One.
CString Tagged(UINT uiID, LPCWSTR lpszText)
{
    CString str;
    str.Format(L"%c%u%c%s", kMark, uiID, kMark, lpszText);
    return str;
}

CString ItemText(HMENU hMenu, int iPos)
{
    // Zeroed, so a failed read gives an empty text; longer texts are cut at 255 characters.
    wchar_t sz[256] = {};
    ::GetMenuStringW(hMenu, iPos, sz, 256, MF_BYPOSITION);
    return sz;
}

// Gives the popup a menu without creating its window, which is enough for CreateTearOffBar.
class CTestPopup : public CZaraPopupMenu {
public:
    void UseMenu(HMENU hMenu) { m_hMenu = hMenu; }
};

class TearOffMenuTest : public ToolbarTest {
protected:
    void TearDown() override
    {
        // Destroying a menu destroys the sub-menus attached to it as well, so the tests hand over
        // just the top one.
        if (m_hMenu != nullptr)
            ::DestroyMenu(m_hMenu);
        ToolbarTest::TearDown();
    }

    // Both ends belong to the range, which leaves three ids: 1000, 1001 and 1002. Constructing the
    // manager also makes it the global one that menus and buttons look up.
    TearOffManager m_manager{1000, 1002};
    HMENU m_hMenu = nullptr;
};

TEST_F(TearOffMenuTest, MarkedSubMenusGetTheRangesIdsUntilItRunsOut)
{
    EXPECT_EQ(&m_manager, g_pTearOffMenuManager);
    // Four marked sub-menus (the last inside the third), one unmarked.
    m_hMenu = ::CreateMenu();
    HMENU hSubs[4];
    for (HMENU& hSub : hSubs) {
        hSub = ::CreatePopupMenu();
        ::AppendMenuW(hSub, MF_STRING, 7, L"Item");
    }
    ::AppendMenuW(m_hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hSubs[0]), L"One");
    HMENU hPlain = ::CreatePopupMenu();
    ::AppendMenuW(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hPlain), L"Plain");
    ::AppendMenuW(m_hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hSubs[1]), L"Two");
    ::AppendMenuW(hSubs[1], MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hSubs[2]), L"Three");
    ::AppendMenuW(m_hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hSubs[3]), L"Four");

    // Ids are given out depth first. One takes 1000 and Two 1001, then Three inside Two takes 1002
    // before the walk comes back to Four, which finds the range used up and keeps its plain text.
    m_manager.SetupTearOffMenus(m_hMenu);
    EXPECT_EQ(Tagged(1000, L"One"), ItemText(m_hMenu, 0));
    EXPECT_EQ(CString(L"Plain"), ItemText(m_hMenu, 1));
    EXPECT_EQ(Tagged(1001, L"Two"), ItemText(m_hMenu, 2));
    EXPECT_EQ(Tagged(1002, L"Three"), ItemText(hSubs[1], 1));
    EXPECT_EQ(CString(L"Four"), ItemText(m_hMenu, 3));
    // Still sub-menus, still marked.
    EXPECT_EQ(hSubs[0], ::GetSubMenu(m_hMenu, 0));
    EXPECT_TRUE(::GetMenuState(m_hMenu, 0, MF_BYPOSITION) & MF_MENUBARBREAK);
    for (UINT uiID : {1000u, 1001u, 1002u})
        EXPECT_EQ(1, m_manager.GetUseCount(uiID)) << uiID;
    // Zero means that no id is left, which is also why it can stand for "no tear-off" on a button.
    EXPECT_EQ(0u, m_manager.GetFreeTearOffID());

    // Reset of a menu frees the ids tagged in it.
    m_manager.Reset(hSubs[1]);
    EXPECT_EQ(0, m_manager.GetUseCount(1002));
    EXPECT_EQ(1, m_manager.GetUseCount(1000));
    m_manager.Reset(nullptr);
    EXPECT_EQ(0, m_manager.GetUseCount(1000));
}

TEST(TearOffTags, ReadingATagCutsItAndAnythingElseIsLeft)
{
    // A tag counts just when both marks are there. In the second case the closing mark is missing,
    // so the id is 0 and the text keeps its opening mark and digits.
    struct Case {
        CString strText;
        UINT uiExpected;
        CString strAfter;
    } cases[] = {
        {Tagged(1234, L"&Tools"), 1234, L"&Tools"},
        {CString(kMark) + L"12&Tools", 0, CString(kMark) + L"12&Tools"},
        {L"", 0, L""},
        {L"&Plain", 0, L"&Plain"},
    };
    for (Case& c : cases) {
        // GetMenuID cuts the tag from the string it is given, so it works on a copy and the
        // failure message can still show the original.
        CString str = c.strText;
        EXPECT_EQ(c.uiExpected, TearOffManager::GetMenuID(str)) << CStringA(c.strText).GetString();
        EXPECT_EQ(c.strAfter, str);
    }
    CString str = L"Text";
    TearOffManager::AddTag(77, str);
    EXPECT_EQ(Tagged(77, L"Text"), str);
}

TEST_F(TearOffMenuTest, UseCountsFollowTheButtonsAndNeverGoBelowZero)
{
    // Releasing an id that nobody uses leaves its count at 0 instead of -1.
    m_manager.SetInUse(1001, FALSE);
    EXPECT_EQ(0, m_manager.GetUseCount(1001));
    m_manager.SetInUse(5000, TRUE);  // outside the range
    EXPECT_EQ(0, m_manager.GetUseCount(5000));
    {
        // The inner scope is part of the test: the buttons' destructors must give their ids back,
        // which the two checks after it confirm.
        CZaraToolbarMenuButton a, b;
        a.SetTearOffBarID(1001);
        b.SetTearOffBarID(1001);
        EXPECT_EQ(2, m_manager.GetUseCount(1001));
        // Changing the id releases the old one and takes the new: 1001 drops from 2 to 1 and 1002
        // rises from 0 to 1.
        b.SetTearOffBarID(1002);
        EXPECT_EQ(1, m_manager.GetUseCount(1001));
        EXPECT_EQ(1, m_manager.GetUseCount(1002));
    }
    EXPECT_EQ(0, m_manager.GetUseCount(1001));
    EXPECT_EQ(0, m_manager.GetUseCount(1002));
}

TEST_F(TearOffMenuTest, AResourceMenuMarkedTearOffGetsAnIdAndTearsOffIntoABar)
{
    m_hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_TB_TEAROFF_MENU));
    ASSERT_NE(nullptr, m_hMenu);
    ASSERT_TRUE(::GetMenuState(m_hMenu, 1, MF_BYPOSITION) & MF_MENUBARBREAK);
    // Must run before the buttons are built, because they learn their ids from the tags in the
    // menu texts.
    m_manager.SetupTearOffMenus(m_hMenu);

    // The menu as buttons: "&Tools" carries id 1000, its "&More" 1001,
    // and both show their texts without the tag.
    CZaraToolbarMenuButton root(0, m_hMenu, -1, L"root");
    const CObList& items = root.GetCommands();
    // Has to be an ASSERT: the casts below are unchecked and rely on the head and tail being the
    // two sub-menus.
    ASSERT_EQ(2, items.GetCount());
    auto* pFile = static_cast<CZaraToolbarMenuButton*>(items.GetHead());
    auto* pTools = static_cast<CZaraToolbarMenuButton*>(items.GetTail());
    // The first sub-menu is not marked for tear-off and so reports 0.
    EXPECT_EQ(0u, pFile->GetTearOffBarID());
    EXPECT_EQ(1000u, pTools->GetTearOffBarID());
    EXPECT_TRUE(pTools->IsTearOffMenu());
    EXPECT_EQ(CString(L"&Tools"), pTools->m_strText);
    auto* pMore = static_cast<CZaraToolbarMenuButton*>(pTools->GetCommands().GetTail());
    EXPECT_EQ(1001u, pMore->GetTearOffBarID());
    EXPECT_EQ(CString(L"&More"), pMore->m_strText);

    // Torn off: a bar with the sub-menu's commands, its own sub-menu keeping
    // its tear-off id.
    TestFrame frame;
    CTestPopup popup;
    // The handle still belongs to m_hMenu, which the fixture destroys at the end.
    popup.UseMenu(::GetSubMenu(m_hMenu, 1));
    CZaraControlBar* pBar = popup.CreateTearOffBar(&frame, pTools->GetTearOffBarID(), L"Tools");
    ASSERT_NE(nullptr, pBar);
    auto* pToolBar = DYNAMIC_DOWNCAST(CZaraToolBar, pBar);
    ASSERT_NE(nullptr, pToolBar);
    EXPECT_EQ(1000, pToolBar->GetDlgCtrlID());
    CString strName;
    pToolBar->GetWindowText(strName);
    EXPECT_EQ(CString(L"Tools"), strName);
    // The four are the first command, a separator, the second command and the nested sub-menu. The
    // count is asserted because the buttons are then fetched by index.
    ASSERT_EQ(4, pToolBar->GetCount());
    EXPECT_EQ(static_cast<UINT>(ID_TB_TOOL_A), pToolBar->GetButton(0)->m_nID);
    // A command keeps its shortcut after the tab; what must be gone is the tag, as the sub-menu's
    // text shows.
    EXPECT_EQ(CString(L"Tool &A\tCtrl+A"), pToolBar->GetButton(0)->m_strText);
    EXPECT_TRUE(pToolBar->GetButton(1)->m_nStyle & TBBS_SEPARATOR);
    EXPECT_EQ(static_cast<UINT>(ID_TB_TOOL_B), pToolBar->GetButton(2)->m_nID);
    auto* pBarMore = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pToolBar->GetButton(3));
    ASSERT_NE(nullptr, pBarMore);
    EXPECT_EQ(CString(L"&More"), pBarMore->m_strText);
    EXPECT_EQ(1001u, pBarMore->GetTearOffBarID());
    EXPECT_TRUE(pToolBar->GetBarStyle() & CBRS_TOOLTIPS);
    // The caller owns the bar that CreateTearOffBar returns: its window goes first, then the
    // object.
    pToolBar->DestroyWindow();
    delete pToolBar;
}

}  // namespace

// A tear-off sub-menu nested in a popup keeps its id on the way through
// the menu handed to the popup, the popup's rows and the menu they give
// back: the tag travels in the text and each row shows the text without it.
TEST_F(TearOffMenuTest, ANestedTearOffSubMenuKeepsItsIdThroughThePopupsRows)
{
    m_hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_TB_TEAROFF_MENU));
    ASSERT_NE(nullptr, m_hMenu);
    m_manager.SetupTearOffMenus(m_hMenu);
    CZaraToolbarMenuButton root(0, m_hMenu, -1, L"root");
    auto* pTools = static_cast<CZaraToolbarMenuButton*>(root.GetCommands().GetTail());
    ASSERT_EQ(1000u, pTools->GetTearOffBarID());

    TestFrame frame;
    CZaraPopupMenuBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), 0xE800));
    // The buttons under root were built while the manager was there, so the nested one holds 1001
    // in both cases. Without the manager no tag is written into the exported text, and the row,
    // finding none, ends up with id 0.
    const struct {
        const char* pszStep;
        bool bManager;
        UINT uiExpectedID;
        CString strExpectedText;
        CString strExpectedExported;
    } cases[] = {
        {"with the manager", true, 1001u, L"&More", Tagged(1001, L"&More")},
        {"without the manager", false, 0u, L"&More", L"&More"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszStep);
        // Puts the global pointer back at the end of each pass, also when an ASSERT leaves the
        // test early, so that the fixture and later tests find the manager again.
        struct Restore {
            TearOffManager* p;
            ~Restore() { g_pTearOffMenuManager = p; }
        } restore{g_pTearOffMenuManager};
        if (!c.bManager)
            g_pTearOffMenuManager = nullptr;
        HMENU hTools = pTools->CreateMenu();
        ASSERT_NE(nullptr, hTools);
        // The nested sub-menu is the last item, in the menu as in the rows and in the menu given
        // back, so it is looked up from the end each time.
        const int iMore = ::GetMenuItemCount(hTools) - 1;
        ASSERT_NE(nullptr, ::GetSubMenu(hTools, iMore));
        EXPECT_EQ(c.strExpectedExported, ItemText(hTools, iMore)) << "the menu handed to the popup";
        // The bar makes its own rows from the menu, so the menu can be destroyed right after; the
        // test owns it, as it does the one from ExportToMenu.
        ASSERT_TRUE(bar.ImportFromMenu(hTools));
        ::DestroyMenu(hTools);
        auto* pRow = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, bar.GetButton(bar.GetCount() - 1));
        ASSERT_NE(nullptr, pRow);
        EXPECT_EQ(c.strExpectedText, pRow->m_strText);
        EXPECT_EQ(c.uiExpectedID, pRow->GetTearOffBarID());
        HMENU hBack = bar.ExportToMenu();
        ASSERT_NE(nullptr, hBack);
        // The row shows its text without the tag, so the tag here must have been written anew from
        // the id the row carries.
        EXPECT_EQ(c.strExpectedExported, ItemText(hBack, ::GetMenuItemCount(hBack) - 1)) << "the menu given back";
        ::DestroyMenu(hBack);
    }
    bar.DestroyWindow();
}
