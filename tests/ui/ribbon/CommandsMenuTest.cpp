// A commands-search edit and the popup of its results: leaving the edit
// closes that popup wherever it sits in the chain of open popups, and
// Enter over it is left to the list.

#include "CZaraCommandsMenu.h"
#include "CZaraDropDownList.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace commands_menu_test {

class CommandsMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSavedActive = CZaraPopupMenu::m_pActivePopupMenu;
        CZaraRibbonCategory* pCategory = Bar().AddCategory(new CZaraRibbonCategory(&Bar(), L"Home"));
        CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
        m_pSearch = new CommandsSearchEdit(ID_RT_SAVE, 80, L"");
        m_pPlain = new CZaraRibbonEdit(ID_RT_PLAIN, 80, L"");
        pPanel->Add(m_pSearch);
        pPanel->Add(m_pPlain);
        int y = 5;
        for (CZaraRibbonEdit* pEdit : {m_pSearch, m_pPlain}) {
            pEdit->SetRect(CRect(10, y, 150, y + 22));
            pEdit->OnAfterChangeRect(&m_canvas.DC());
            y += 30;
        }
    }
    void TearDown() override
    {
        RibbonHostFrame::CloseAll(m_popups);
        CZaraPopupMenu::m_pActivePopupMenu = m_pSavedActive;
    }

    CZaraRibbonBar& Bar() { return m_frame.m_wndBar; }
    static CZaraRibbonEditCtrl* Ctrl(CZaraRibbonEdit* pEdit)
    {
        return static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    }
    // A popup of one button, open at a point of the screen.
    template <class Menu>
    Menu* Open(CZaraRibbonButton& item)
    {
        CZaraRibbonPanelMenuBar::ElementArray elements;
        elements.Add(&item);
        auto* pMenu = new Menu(&Bar(), elements);
        pMenu->GetRibbonBar().m_bButtonMenuMode = TRUE;
        if (!pMenu->Create(&m_frame, 20 + 40 * (int)m_popups.size(), 200, nullptr, FALSE, TRUE))
            return nullptr;
        m_popups.push_back(pMenu->GetSafeHwnd());
        return pMenu;
    }
    // A plain panel popup opened by the first element of another popup.
    CZaraRibbonPanelMenu* OpenFrom(CZaraRibbonPanelMenu& parent, CZaraRibbonButton& item)
    {
        CZaraRibbonPanelMenu* pChild = Open<CZaraRibbonPanelMenu>(item);
        CZaraRibbonPanel* pPanel = parent.GetRibbonBar().GetPanel();
        if (pChild == nullptr || pPanel == nullptr || pPanel->GetCount() == 0)
            return nullptr;
        pChild->SetParentRibbonElement(pPanel->GetElement(0));
        return pChild;
    }
    std::vector<WPARAM> Commands() const { return m_frame.Commands(); }
    BOOL Key(CZaraRibbonEdit* pEdit, UINT nKey)
    {
        MSG msg = {pEdit->GetEditCtrl()->GetSafeHwnd(), WM_KEYDOWN, nKey, 0, 0, {0, 0}};
        return Ctrl(pEdit)->PreTranslateMessage(&msg);
    }

    RibbonHostFrame m_frame;
    DibCanvas m_canvas{200, 80};
    CZaraRibbonEdit* m_pSearch = nullptr;
    CZaraRibbonEdit* m_pPlain = nullptr;
    CZaraRibbonButton m_items[3] = {{ID_RT_OPEN, L"Open"}, {ID_RT_OPEN, L"Open again"}, {ID_RT_OPEN, L"More"}};
    std::vector<HWND> m_popups;
    CZaraPopupMenu* m_pSavedActive = nullptr;
};

}  // namespace commands_menu_test

using commands_menu_test::CommandsMenuTest;

TEST_F(CommandsMenuTest, IsARibbonPanelMenuKnownByItsClass)
{
    CZaraRibbonPanelMenuBar::ElementArray elements;
    CZaraCommandsMenu menu(&Bar(), elements);
    EXPECT_TRUE(menu.IsKindOf(RUNTIME_CLASS(CZaraRibbonPanelMenu)));
    EXPECT_TRUE(menu.IsKindOf(RUNTIME_CLASS(CZaraCommandsMenu)));
    CZaraRibbonPanelMenu plain;
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CZaraCommandsMenu)));
}

// The results close when the search loses the focus, whether their popup
// is the active one or a popup opened from it is; a plain popup stays, and
// a plain edit leaves the results alone.
TEST_F(CommandsMenuTest, LeavingTheSearchClosesItsResultsAnywhereInTheChain)
{
    enum Active { kResults, kChildOfResults, kPlainOnly };
    const struct {
        const char* pszName;
        Active active;
        BOOL bSearch;
        BOOL bResultsClosed;
    } cases[] = {
        {"results active", kResults, TRUE, TRUE},
        {"a popup opened from the results", kChildOfResults, TRUE, TRUE},
        {"a plain popup only", kPlainOnly, TRUE, FALSE},
        {"a plain edit", kResults, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraCommandsMenu* pResults = Open<CZaraCommandsMenu>(m_items[0]);
        ASSERT_NE(nullptr, pResults);
        const HWND hwndResults = pResults->GetSafeHwnd();
        HWND hwndOther = nullptr;
        CZaraPopupMenu* pActive = pResults;
        if (c.active == kChildOfResults) {
            CZaraRibbonPanelMenu* pChild = OpenFrom(*pResults, m_items[1]);
            ASSERT_NE(nullptr, pChild);
            ASSERT_EQ(pResults, pChild->GetParentPopupMenu());
            pActive = pChild;
            hwndOther = pChild->GetSafeHwnd();
        } else if (c.active == kPlainOnly) {
            CZaraRibbonPanelMenu* pPlainPopup = Open<CZaraRibbonPanelMenu>(m_items[2]);
            ASSERT_NE(nullptr, pPlainPopup);
            pActive = pPlainPopup;
            hwndOther = pPlainPopup->GetSafeHwnd();
        }
        CZaraPopupMenu::m_pActivePopupMenu = pActive;
        EXPECT_EQ(c.active == kPlainOnly ? nullptr : pResults, CZaraCommandsMenu::FindInActiveChain());

        CZaraRibbonEdit* pEdit = c.bSearch ? m_pSearch : m_pPlain;
        Ctrl(pEdit)->SendMessage(WM_SETFOCUS);
        Ctrl(pEdit)->SendMessage(WM_KILLFOCUS, (WPARAM)Bar().GetSafeHwnd());
        RibbonHostFrame::Pump();
        EXPECT_EQ(!c.bResultsClosed, ::IsWindow(hwndResults));
        if (hwndOther != nullptr && c.active == kPlainOnly)
            EXPECT_TRUE(::IsWindow(hwndOther));
        RibbonHostFrame::CloseAll(m_popups);
        m_popups.clear();
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    }
}

// Enter in a commands search runs nothing: over its results the list takes
// it, otherwise it goes on to the control. Other edits commit as before.
TEST_F(CommandsMenuTest, EnterInASearchIsTheResultsOnlyOverThem)
{
    CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    Ctrl(m_pSearch)->SendMessage(WM_SETFOCUS);
    Ctrl(m_pSearch)->ReplaceSel(L"op");
    EXPECT_FALSE(Key(m_pSearch, VK_RETURN));

    CZaraRibbonPanelMenu* pPlainPopup = Open<CZaraRibbonPanelMenu>(m_items[2]);
    ASSERT_NE(nullptr, pPlainPopup);
    CZaraPopupMenu::m_pActivePopupMenu = pPlainPopup;
    EXPECT_FALSE(Key(m_pSearch, VK_RETURN));

    CZaraCommandsMenu* pResults = Open<CZaraCommandsMenu>(m_items[0]);
    ASSERT_NE(nullptr, pResults);
    CZaraPopupMenu::m_pActivePopupMenu = pResults;
    EXPECT_TRUE(Key(m_pSearch, VK_RETURN));
    EXPECT_TRUE(::IsWindow(pResults->GetSafeHwnd()));
    EXPECT_EQ(0, m_pSearch->m_nChangeReason);
    RibbonHostFrame::Pump();
    EXPECT_TRUE(Commands().empty());

    // A plain edit over the same popup commits its text.
    Ctrl(m_pPlain)->SendMessage(WM_SETFOCUS);
    Ctrl(m_pPlain)->ReplaceSel(L"typed");
    Key(m_pPlain, VK_RETURN);
    RibbonHostFrame::Pump();
    EXPECT_EQ(1, m_pPlain->m_nChangeReason);
    ASSERT_EQ(1u, Commands().size());
    EXPECT_EQ((WPARAM)ID_RT_PLAIN, Commands()[0]);
}

// Dropped down over a list with a chosen row, Enter is the list's; with no
// row chosen the edit closes the list and commits its own text.
TEST_F(CommandsMenuTest, EnterOverAListWithAChosenRowIsTheLists)
{
    CZaraDropDownList list;
    list.AddString(L"first");
    m_pPlain->SetDroppedDown(&list);
    Ctrl(m_pPlain)->SendMessage(WM_SETFOCUS);
    Ctrl(m_pPlain)->ReplaceSel(L"typed");

    list.SelectItem(0);
    ASSERT_EQ(0, list.GetCurSel());
    EXPECT_FALSE(Key(m_pPlain, VK_RETURN));
    EXPECT_TRUE(m_pPlain->IsDroppedDown());
    RibbonHostFrame::Pump();
    EXPECT_TRUE(Commands().empty());

    CZaraDropDownList unchosen;
    m_pPlain->SetDroppedDown(&unchosen);
    ASSERT_EQ(-1, unchosen.GetCurSel());
    Key(m_pPlain, VK_RETURN);
    RibbonHostFrame::Pump();
    EXPECT_EQ(1, m_pPlain->m_nChangeReason);
    EXPECT_EQ(CString(L"typed"), m_pPlain->GetEditText());
    ASSERT_EQ(1u, Commands().size());
    EXPECT_EQ((WPARAM)ID_RT_PLAIN, Commands()[0]);
    m_pPlain->SetDroppedDown(nullptr);
}
