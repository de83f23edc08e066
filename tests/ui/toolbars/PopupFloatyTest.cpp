// The popup of the active chain that a ribbon mini toolbar is connected
// to: none while no mini toolbar is up, else the innermost connected one.

#include "PopupMenuTestSupport.h"

#include "CCmdUsageCount.h"
#include "CZaraPopupMenuBar.h"
#include "ScopedRestore.h"
#include "ZaraToolbarRibbonTable.h"

#include <string>
#include <vector>

namespace popup_floaty_test_unit {

namespace {

BOOL s_bFloatyUp = FALSE;
BOOL FloatyUp() { return s_bFloatyUp; }

// Puts a ribbon table in place for one test; the library's own comes back
// however the test ends.
class RibbonTableSwap {
public:
    explicit RibbonTableSwap(const zara::ToolbarRibbonTable* pTable) : m_pOld(&zara::ToolbarRibbon())
    {
        zara::SetToolbarRibbonTable(pTable);
    }
    ~RibbonTableSwap()
    {
        zara::SetToolbarRibbonTable(m_pOld);
        s_bFloatyUp = FALSE;
    }

private:
    const zara::ToolbarRibbonTable* m_pOld;
};

// What the ribbon was told: "closed <element>" or "command <element> <id>".
std::vector<std::string> s_told;
CZaraBaseRibbonElement* const kElementA = reinterpret_cast<CZaraBaseRibbonElement*>(0x1000);
std::string Name(CZaraBaseRibbonElement* pElement) { return pElement == kElementA ? "A" : "?"; }

}  // namespace

TEST_F(PopupMenuTest, TheActiveMenuWithAMiniToolbarIsTheConnectedPopupOfTheChain)
{
    static zara::ToolbarRibbonTable s_table;
    s_table.pfnFloatyExists = FloatyUp;
    RibbonTableSwap swap(&s_table);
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
    Close(pPopup);
}

// A command chosen in a popup that a ribbon element opened unlinks the
// popup from the element and tells the element the command; the popup going
// away then has no element to tell. A popup without an element tells none.
TEST_F(PopupMenuTest, ACommandChosenInARibbonElementsPopupIsToldToTheElement)
{
    static zara::ToolbarRibbonTable s_table;
    s_table.pfnPopupClosed = [](CZaraBaseRibbonElement* p) { s_told.push_back("closed " + Name(p)); };
    s_table.pfnClosePopupMenu = [](CZaraBaseRibbonElement* p, UINT uiCmd) {
        s_told.push_back("command " + Name(p) + " " + std::to_string(uiCmd));
    };
    RibbonTableSwap swap(&s_table);
    // The commands chosen here must not count as used for later tests.
    ScopedRestore usage([] { g_CmdUsageCount.Reset(); });
    MakeMenuButtons();
    const struct {
        const char* pszCase;
        CZaraBaseRibbonElement* pElement;
        std::vector<std::string> expected;
    } cases[] = {
        {"opened by an element", kElementA, {"command A 101"}},
        {"opened by a toolbar button", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        s_told.clear();
        ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
        CZaraPopupMenu* pPopup = Popup(0);
        ASSERT_NE(nullptr, pPopup);
        pPopup->SetParentRibbonElement(c.pElement);
        CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
        const int iRow = pBar->CommandToIndex(ID_PM_OPEN);
        ASSERT_GE(iRow, 0);
        pBar->InvokeMenuCommand(ID_PM_OPEN, DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pBar->GetButton(iRow)));
        Pump();
        Close(Popup(0));
        EXPECT_EQ(c.expected, s_told);
    }
}

}  // namespace popup_floaty_test_unit
