// A toolbar's button list, reached as the user does: the chevron's
// options popup, its "Add or Remove Buttons" row, then the bar's entry.

#include "CCustomizeButton.h"
#include "CZaraCustomizeMenuButton.h"
#include "CZaraDropDownToolbarButton.h"
#include "CZaraFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "MessagePump.h"
#include "SealedMemory.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarMessages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds a frame window with one toolbar, opens nested popups from a bar's chevron and compares
// the rows of the final list with expected strings. The fixture swaps in its own toolbar frame
// table and saves the global menu settings before the frame is made, and puts them back after the
// frame is gone. Opening a list also sets static state, the active popup and the customized bar,
// which teardown clears for the next test. Tests that make extra bars close the popups and pump
// messages before destroying those bars.
enum { ID_L_ALPHA = 101, ID_L_BETA = 102, ID_L_GAMMA = 103, ID_L_CUSTOMIZE = 110, ID_L_BAR = 0x3010 };

class CListFrame : public CZaraFrameWnd {
public:
    BOOL Make()
    {
        if (!Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(100, 100, 700, 500)))
            return FALSE;
        if (!m_bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), ID_L_BAR))
            return FALSE;
        // The 0 makes a separator, so Alpha, Beta and Gamma sit at indexes 0, 1 and 3. The
        // separator gets no row of its own in the button list.
        const UINT ids[] = {ID_L_ALPHA, ID_L_BETA, 0, ID_L_GAMMA};
        if (!m_bar.SetButtons(ids, 4))
            return FALSE;
        m_bar.SetWindowText(L"Standard");
        m_bar.EnableCustomizeButton(TRUE, ID_L_CUSTOMIZE, L"Customize...", TRUE);
        ShowWindow(SW_SHOWNOACTIVATE);
        RecalcLayout();
        return TRUE;
    }
    CZaraToolBar m_bar;
    // When set, a reset of the bar puts this button in Gamma's place, as
    // a program does with its drop-down buttons.
    const CZaraToolbarButton* m_pResetGamma = nullptr;

protected:
    // An MFC frame window deletes itself here by default. This one is a member of the fixture, so
    // the empty override leaves its lifetime to the fixture.
    void PostNcDestroy() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR_RESETTOOLBAR && m_pResetGamma != nullptr) {
            // The index is taken before the removal so the replacement lands in the same slot:
            // Gamma at 3 goes out and the other button goes in at 3. A negative index or a failed
            // removal leaves the bar as it was.
            const int iGamma = m_bar.CommandToIndex(ID_L_GAMMA);
            if (iGamma >= 0 && m_bar.RemoveButton(iGamma))
                m_bar.InsertButtonCopy(*m_pResetGamma, iGamma);
            return 0;
        }
        return CZaraFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class ButtonListMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nSavedAnimation = CZaraPopupMenu::m_AnimationType;
        m_bSavedRecentlyUsed = CZaraMenuBar::m_bRecentlyUsedMenus;
        CZaraPopupMenu::m_AnimationType = 0;
        m_pSavedTable = &zara::ToolbarFrames();
        // Starts from a full copy, so the entries other than the command name callback behave as
        // they did before.
        m_table = *m_pSavedTable;
        // The customisation sheet names the commands.
        m_table.pfnGetCommandName = [](CWnd*, UINT uiCmd, CString& strName) -> BOOL {
            // Buttons without a text of their own get their row text from here: 102 gives "Command
            // 102", which the expected rows rely on.
            strName.Format(L"Command %u", uiCmd);
            return TRUE;
        };
        zara::SetToolbarFrameTable(&m_table);
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_frame.Make());
    }
    void TearDown() override
    {
        // Asks for the active popup again on each pass, because closing one can leave another
        // active. The loop ends when GetActive returns null.
        while (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive())
            pPopup->SendMessage(WM_CLOSE);
        test_pump::Pump();
        m_frame.DestroyWindow();
        // The global must stop pointing at m_table before the fixture dies, but not before the
        // frame's window has been destroyed.
        zara::SetToolbarFrameTable(m_pSavedTable);
        CZaraPopupMenu::m_AnimationType = m_nSavedAnimation;
        CZaraMenuBar::m_bRecentlyUsedMenus = m_bSavedRecentlyUsed;
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        CZaraCustomizeMenuButton::m_pCustomizedBar = nullptr;
    }
    // The popup a row opens from the popup holding it.
    static CZaraPopupMenu* OpenRow(CZaraPopupMenu* pPopup, int iRow)
    {
        CZaraToolbarMenuButton* pRow = pPopup->GetMenuItem(iRow);
        // A null result covers both a row that isn't there and a popup that didn't open, so
        // callers assert on it before going on.
        if (pRow == nullptr || !pRow->OpenPopupMenu(pPopup->GetMenuBar()))
            return nullptr;
        return pRow->GetPopupMenu();
    }
    // "text" with "[x]" for a checked row, "[ ]" for an unchecked one;
    // "|" for a separator.
    static std::vector<std::string> Rows(CZaraPopupMenu* pPopup)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
            // A row of any class other than CZaraCustomizeMenuButton is shown as a separator, so
            // "|" says nothing more about its type.
            auto* pRow = DYNAMIC_DOWNCAST(CZaraCustomizeMenuButton, pPopup->GetMenuItem(i));
            if (pRow == nullptr) {
                rows.push_back("|");
                continue;
            }
            rows.push_back(std::string(pRow->m_bShow ? "[x] " : "[ ] ") + CStringA(pRow->m_strText).GetString());
        }
        return rows;
    }

    // Members are destroyed in reverse order, so m_table dies before m_frame. That works because
    // TearDown has already reinstated the saved table.
    CListFrame m_frame;
    zara::ToolbarFrameTable m_table;
    const zara::ToolbarFrameTable* m_pSavedTable = nullptr;
    int m_nSavedAnimation = 0;
    BOOL m_bSavedRecentlyUsed = FALSE;
};

TEST_F(ButtonListMenuTest, ListShowsTheBarsButtonsTheMissingDefaultsAndResetLast)
{
    CZaraToolBar& bar = m_frame.m_bar;
    bar.GetButton(0)->m_strText = L"&Alpha";
    ASSERT_TRUE(bar.RemoveButton(1));  // Beta leaves the bar, not its defaults

    auto* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, bar.GetCustomizeButton());
    ASSERT_NE(nullptr, pChevron);
    ASSERT_TRUE(pChevron->OpenPopupMenu(&bar));
    CZaraPopupMenu* pOptions = pChevron->GetPopupMenu();
    ASSERT_NE(nullptr, pOptions);
    CZaraPopupMenu* pAddRemove = OpenRow(pOptions, pOptions->GetMenuItemCount() - 1);
    ASSERT_NE(nullptr, pAddRemove);
    // The popup between the options and the list holds the bar's entry, yet it must not be taken
    // for a button list itself.
    EXPECT_FALSE(m_frame.m_frameImpl.IsButtonListMenu(pAddRemove));
    CZaraPopupMenu* pList = OpenRow(pAddRemove, 0);
    ASSERT_NE(nullptr, pList);
    EXPECT_TRUE(m_frame.m_frameImpl.IsButtonListMenu(pList));
    EXPECT_EQ(pList, CZaraPopupMenu::GetActive());

    // Alpha keeps its text, Gamma shows its command name; Beta comes back
    // unchecked at its default place; then a separator and the reset row.
    const std::vector<std::string> expected = {"[x] &Alpha", "[ ] Command 102", "[x] Command 103", "|",
                                               "[ ] &Reset Toolbar"};
    EXPECT_EQ(expected, Rows(pList));
    EXPECT_EQ(&bar, CZaraCustomizeMenuButton::m_pCustomizedBar);
    EXPECT_FALSE(pList->m_bToolbarOptions);
    // Row 4 follows three button rows, 0 to 2, and the separator at 3. It is known by IsResetItem,
    // since its id is the shared "no command" value.
    auto* pReset = DYNAMIC_DOWNCAST(CZaraCustomizeMenuButton, pList->GetMenuItem(4));
    ASSERT_NE(nullptr, pReset);
    EXPECT_TRUE(pReset->IsResetItem());
    EXPECT_EQ(CZaraCustomizeMenuButton::kNoCommandId, pReset->m_nID);

    // Choosing Beta puts it back on the bar.
    auto* pBeta = DYNAMIC_DOWNCAST(CZaraCustomizeMenuButton, pList->GetMenuItem(1));
    ASSERT_NE(nullptr, pBeta);
    EXPECT_FALSE(pBeta->m_bExist);
    EXPECT_TRUE(pBeta->OnClickMenuItem());
    // Beta is back between Alpha at 0 and the separator, its default place, and the same row
    // object now counts as shown.
    EXPECT_EQ(static_cast<UINT>(ID_L_BETA), bar.GetItemID(1));
    EXPECT_TRUE(pBeta->m_bShow);
}

TEST_F(ButtonListMenuTest, AMissingDropDownButtonWhoseBarHoldsItsCommandIsNoRow)
{
    // This bar holds Gamma's command, and the drop-down button below is given the same id, 103.
    // That match is what keeps the button out of the list.
    CZaraToolBar dropBar;
    ASSERT_TRUE(dropBar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(1, 1, 1, 1), ID_L_BAR + 2));
    const UINT dropIds[] = {ID_L_GAMMA};
    ASSERT_TRUE(dropBar.SetButtons(dropIds, 1));
    CZaraDropDownToolbarButton drop(L"Drop", &dropBar);
    drop.m_nID = ID_L_GAMMA;

    CZaraToolBar& bar = m_frame.m_bar;
    // Set just around SetButtons, whose reset message makes the frame swap Gamma for the
    // drop-down. It is cleared at once because it points to a local.
    m_frame.m_pResetGamma = &drop;
    const UINT ids[] = {ID_L_ALPHA, ID_L_BETA, 0, ID_L_GAMMA};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    m_frame.m_pResetGamma = nullptr;
    const int iDrop = bar.CommandToIndex(ID_L_GAMMA);
    ASSERT_GE(iDrop, 0);
    // Proves the swap took place; with a plain Gamma button the rest would check a different case.
    ASSERT_TRUE(bar.GetButton(iDrop)->IsKindOf(RUNTIME_CLASS(CZaraDropDownToolbarButton)));
    ASSERT_TRUE(bar.RemoveButton(iDrop));

    auto* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, bar.GetCustomizeButton());
    ASSERT_NE(nullptr, pChevron);
    ASSERT_TRUE(pChevron->OpenPopupMenu(&bar));
    CZaraPopupMenu* pOptions = pChevron->GetPopupMenu();
    ASSERT_NE(nullptr, pOptions);
    CZaraPopupMenu* pAddRemove = OpenRow(pOptions, pOptions->GetMenuItemCount() - 1);
    ASSERT_NE(nullptr, pAddRemove);
    CZaraPopupMenu* pList = OpenRow(pAddRemove, 0);
    ASSERT_NE(nullptr, pList);
    // Gamma has no unchecked row here, unlike the removed Beta in the first test.
    const std::vector<std::string> expected = {"[x] Command 101", "[x] Command 102", "|", "[ ] &Reset Toolbar"};
    EXPECT_EQ(expected, Rows(pList));

    // The extra bar is a local and is gone before TearDown runs, so the popups have to be closed
    // here, while its window still exists.
    while (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive())
        pPopup->SendMessage(WM_CLOSE);
    test_pump::Pump();
    dropBar.DestroyWindow();
}

TEST_F(ButtonListMenuTest, EntryOfAnotherBarOfTheRowListsThatBar)
{
    // A second bar with quick customisation, named by the entry's
    // placeholder as the chevron's popup does for bars of its row.
    CZaraToolBar other;
    ASSERT_TRUE(other.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1),
                               ID_L_BAR + 1));
    const UINT ids[] = {ID_L_GAMMA};
    ASSERT_TRUE(other.SetButtons(ids, 1));
    other.EnableCustomizeButton(TRUE, ID_L_CUSTOMIZE, L"Customize...", TRUE);

    CZaraToolBar& bar = m_frame.m_bar;
    auto* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, bar.GetCustomizeButton());
    ASSERT_TRUE(pChevron->OpenPopupMenu(&bar));
    CZaraPopupMenu* pOptions = pChevron->GetPopupMenu();
    ASSERT_NE(nullptr, pOptions);
    CZaraToolbarMenuButton* pAddRemoveRow = pOptions->GetMenuItem(pOptions->GetMenuItemCount() - 1);
    // Walks two levels down: the row's first command is the bar's entry, and the entry's first
    // command is the placeholder.
    auto* pEntry = static_cast<CZaraToolbarMenuButton*>(pAddRemoveRow->GetCommands().GetHead());
    auto* pPlaceholder = static_cast<CZaraToolbarMenuButton*>(pEntry->GetCommands().GetHead());
    // The placeholder names a bar by its control id in decimal, here 0x3011 as "12305". It must be
    // written before the rows are opened, as the list follows it.
    pPlaceholder->m_strText.Format(L"%d", ID_L_BAR + 1);

    CZaraPopupMenu* pAddRemove = OpenRow(pOptions, pOptions->GetMenuItemCount() - 1);
    ASSERT_NE(nullptr, pAddRemove);
    CZaraPopupMenu* pList = OpenRow(pAddRemove, 0);
    ASSERT_NE(nullptr, pList);
    const std::vector<std::string> expected = {"[x] Command 103", "|", "[ ] &Reset Toolbar"};
    EXPECT_EQ(expected, Rows(pList));
    // The customized bar is the one the entry names, not the one whose chevron was opened.
    EXPECT_EQ(&other, CZaraCustomizeMenuButton::m_pCustomizedBar);

    while (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive())
        pPopup->SendMessage(WM_CLOSE);
    test_pump::Pump();
    other.DestroyWindow();
}

TEST_F(ButtonListMenuTest, ABarDeletedAfterItsListShowedIsNoLongerTheCustomizedOne)
{
    // Allocated on the heap so the test can delete it while the frame lives on, and wrapped in
    // Sealed so later accesses can be detected.
    auto* pOther = new Sealed<CZaraToolBar>;
    ASSERT_TRUE(pOther->CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1),
                                 ID_L_BAR + 1));
    const UINT ids[] = {ID_L_GAMMA};
    ASSERT_TRUE(pOther->SetButtons(ids, 1));
    pOther->EnableCustomizeButton(TRUE, ID_L_CUSTOMIZE, L"Customize...", TRUE);
    pOther->SetWindowText(L"Other");
    m_frame.RecalcLayout();

    auto* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, pOther->GetCustomizeButton());
    ASSERT_NE(nullptr, pChevron);
    ASSERT_TRUE(pChevron->OpenPopupMenu(pOther));
    CZaraPopupMenu* pOptions = pChevron->GetPopupMenu();
    ASSERT_NE(nullptr, pOptions);
    CZaraPopupMenu* pAddRemove = OpenRow(pOptions, pOptions->GetMenuItemCount() - 1);
    ASSERT_NE(nullptr, pAddRemove);
    ASSERT_NE(nullptr, OpenRow(pAddRemove, 0));
    // Shows the pointer was set before the deletion; without this, the null check afterwards could
    // pass for a pointer that was never set.
    ASSERT_EQ(pOther, CZaraCustomizeMenuButton::m_pCustomizedBar);
    while (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive())
        pPopup->SendMessage(WM_CLOSE);
    test_pump::Pump();

    // The bar goes; a customise menu built afterwards reads nothing of it.
    SealedScope sealed;
    pOther->DestroyWindow();
    delete pOther;
    EXPECT_EQ(nullptr, CZaraCustomizeMenuButton::m_pCustomizedBar);
    CZaraPopupMenu menu;
    // Uses the deleted bar's own id, 0x3011, so a stale reference to that bar would be followed
    // here. The rows built aren't checked, just whether its memory was touched.
    m_frame.m_frameImpl.BuildCustomizeMenu(&menu, ID_L_BAR + 1);
    EXPECT_FALSE(sealed.TouchedAfterDelete());
}

}  // namespace
