// The popup of the active chain that a ribbon mini toolbar is connected
// to: none while no mini toolbar is up, else the innermost connected one.

#include "PopupMenuTestSupport.h"

#include "ZaraToolbarRibbonTable.h"

namespace popup_floaty_test_unit {

namespace {

BOOL s_bFloatyUp = FALSE;
BOOL FloatyUp() { return s_bFloatyUp; }

}  // namespace

TEST_F(PopupMenuTest, TheActiveMenuWithAMiniToolbarIsTheConnectedPopupOfTheChain)
{
    static zara::ToolbarRibbonTable s_table;
    s_table.pfnFloatyExists = FloatyUp;
    zara::SetToolbarRibbonTable(&s_table);
    MakeMenuButtons();
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraPopupMenu* pPopup = Popup(0);
    ASSERT_NE(nullptr, pPopup);
    ASSERT_EQ(pPopup, CZaraPopupMenu::GetActive());

    const HWND hwndFloaty = m_pFrame->GetSafeHwnd();
    const struct {
        BOOL bFloatyUp;
        HWND hwndConnected;
        bool bFound;
    } kCases[] = {{FALSE, hwndFloaty, false}, {TRUE, nullptr, false}, {TRUE, hwndFloaty, true}};
    for (const auto& c : kCases) {
        s_bFloatyUp = c.bFloatyUp;
        pPopup->m_hwndConnectedFloaty = c.hwndConnected;
        EXPECT_EQ(c.bFound ? pPopup : nullptr, CZaraPopupMenu::GetActiveMenuWithFloaty()) << c.bFloatyUp;
    }
    pPopup->m_hwndConnectedFloaty = nullptr;
    zara::SetToolbarRibbonTable(nullptr);
    s_bFloatyUp = FALSE;
    Close(pPopup);
}

}  // namespace popup_floaty_test_unit
