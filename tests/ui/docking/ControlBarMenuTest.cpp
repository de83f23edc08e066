// A bar's own context menu: which items are greyed and checked, when no
// menu is shown, and the chosen action.

#include "DockingTestSupport.h"
#include "ScopedRestore.h"

#include "CZaraCaptionMenuButton.h"
#include "CZaraGlobalUtils.h"
#include "CZaraWorkspace.h"
#include "ZaraDockingToolbarTable.h"

namespace {

class MenuServices : public CZaraWorkspaceServices {
public:
    BOOL HasContextMenuManager() override { return m_bManager; }
    // Stands in for the tracking of a real menu, which would wait for the user: it notes the
    // arguments and returns m_uiChoice as the chosen command, 0 for none.
    UINT TrackContextMenu(HMENU /*hMenu*/, int x, int y, CWnd* pOwner, BOOL bRightAlign) override
    {
        ++m_nTracked;
        m_bRightAlign = bRightAlign;
        m_pt = CPoint(x, y);
        m_pOwner = pOwner;
        return m_uiChoice;
    }
    BOOL m_bManager = TRUE;
    UINT m_uiChoice = 0;
    int m_nTracked = 0;
    // The value -1 stands until a menu is tracked. It counts as true in a condition, so read it
    // together with m_nTracked.
    BOOL m_bRightAlign = -1;
    CPoint m_pt;
    // Kept only to be compared with the expected owner; it is not owned here.
    CWnd* m_pOwner = nullptr;
};

class BarMenuTest : public ::testing::Test {
protected:
    void SetUp() override { CZaraWorkspace::SetServices(&m_services); }

    // An alignment of 0 makes a bar that docks nowhere. The docking styles are enabled after the
    // window exists.
    void MakeBar(CTestBar& bar, DWORD dwControlBarStyle, DWORD dwAlignment = CBRS_ALIGN_ANY)
    {
        ASSERT_TRUE(bar.CreateIn(&m_host, CBRS_ALIGN_TOP, CRect(0, 0, 100, 30), dwControlBarStyle));
        bar.EnableDocking(dwAlignment);
    }

    MenuServices m_services;
    // Gives the services registered before back (before m_services goes).
    struct ServicesRestore {
        // Taken while the fixture is being constructed, before SetUp registers the test's own
        // services, so it holds the earlier ones.
        CZaraWorkspaceServices* pOld = &CZaraWorkspace::GetServices();
        ~ServicesRestore() { CZaraWorkspace::SetServices(pOld); }
    } m_restoreServices;
    TestHostWnd m_host;
};

// A caption menu button that is not for the system's menus lets the
// context menu manager track its menu, hung right-aligned from the button's
// bottom-right corner.
TEST_F(BarMenuTest, ACaptionMenuButtonsLibraryMenuGoesRightAlignedThroughTheManager)
{
    CWnd popup;
    // A popup window without a frame has its client area at its window origin, so button positions
    // add directly to (300, 200).
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(300, 200, 600, 400), nullptr, 0));
    CZaraCaptionMenuButton button(25);
    button.m_bOSMenu = FALSE;
    button.Move(CPoint(100, 4));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 7, L"Seven");
    m_services.m_uiChoice = 7;
    button.ShowMenu(menu.GetSafeHmenu(), &popup);
    EXPECT_EQ(1, m_services.m_nTracked);
    EXPECT_TRUE(m_services.m_bRightAlign);
    const CSize size = CZaraCaptionButton::GetSize();
    // The window origin, the button's place in it and the button's size add up to the bottom-right
    // corner, in screen coordinates.
    EXPECT_EQ(CPoint(300 + 100 + size.cx, 200 + 4 + size.cy), m_services.m_pt);
    EXPECT_EQ(&popup, m_services.m_pOwner);
    // The command returned by the manager is left in the button, and the active flag is down again
    // once ShowMenu returns.
    EXPECT_EQ(7u, button.m_nMenuResult);
    EXPECT_FALSE(button.m_bMenuIsActive);
    popup.DestroyWindow();
}

TEST_F(BarMenuTest, ItemsGreyedAndCheckedForTheBarsState)
{
    const struct {
        const char* pszName;
        DWORD dwControlBarStyle;
        DWORD dwAlignment;
        int nFloating;
        BOOL bAutoHide;
        BOOL bMDITabbed;
        BOOL bTabbedDocument;
        // The expected items in menu order, each with grey and check where they apply. Hide needs
        // DARO_CBRS_CLOSE and is grey on an auto-hidden bar even so; Tabbed Document needs
        // bTabbedDocument. Grey and check are independent: a bar that docks nowhere but is not
        // floating has Docking both greyed and checked.
        const wchar_t* pszItems;
    } kCases[] = {
        {"docked, may float", DARO_CBRS_FLOAT, CBRS_ALIGN_ANY, -1, FALSE, FALSE, FALSE,
         L"&Floating;&Docking check;&Tabbed Document grey;&Auto Hide grey;&Hide grey;"},
        {"floating, may close and auto-hide", DARO_CBRS_FLOAT | DARO_CBRS_CLOSE | DARO_CBRS_AUTOHIDE,
         CBRS_ALIGN_ANY, 1, FALSE, FALSE, FALSE,
         L"&Floating check;&Docking;&Tabbed Document grey;&Auto Hide;&Hide;"},
        {"auto-hidden", DARO_CBRS_FLOAT | DARO_CBRS_CLOSE | DARO_CBRS_AUTOHIDE, CBRS_ALIGN_ANY, -1, TRUE, FALSE,
         FALSE, L"&Floating grey;&Docking grey;&Tabbed Document grey;&Auto Hide check;&Hide grey;"},
        {"MDI tabbed", DARO_CBRS_FLOAT | DARO_CBRS_CLOSE, CBRS_ALIGN_ANY, -1, FALSE, TRUE, TRUE,
         L"&Floating grey;&Docking grey;&Tabbed Document check;&Auto Hide grey;&Hide;"},
        {"docks nowhere but may float", DARO_CBRS_FLOAT, 0, -1, FALSE, FALSE, FALSE,
         L"&Floating;&Docking grey check;&Tabbed Document grey;&Auto Hide grey;&Hide grey;"},
        {"may not float", DARO_CBRS_CLOSE, CBRS_ALIGN_LEFT, -1, FALSE, FALSE, TRUE,
         L"&Floating grey;&Docking check;&Tabbed Document;&Auto Hide grey;&Hide;"},
    };
    for (const auto& c : kCases) {
        CTestBar bar;
        MakeBar(bar, c.dwControlBarStyle, c.dwAlignment);
        // The state is written straight into the members after creation, so no real floating,
        // auto-hiding or tabbing takes place.
        bar.m_nFloating = c.nFloating;
        bar.m_bAutoHide = c.bAutoHide;
        bar.SetMDITabbed(c.bMDITabbed);
        bar.m_bTabbedDocument = c.bTabbedDocument;
        // m_bAllowMenu is not set here, so the menu is built and offered to the bar, which records
        // the items and turns it down; the call then returns FALSE.
        EXPECT_FALSE(bar.OnShowControlBarMenu(CPoint(20, 30))) << c.pszName << ": the bar refused";
        EXPECT_EQ(1, bar.m_nMenuShown) << c.pszName;
        EXPECT_EQ(CString(c.pszItems), bar.m_strMenuItems) << c.pszName;
        bar.DestroyWindow();
    }
    EXPECT_EQ(0, m_services.m_nTracked) << "refused menus are not tracked";
}

TEST_F(BarMenuTest, NothingShownWithoutManagerOrAnyWayToMove)
{
    CTestBar bar;
    MakeBar(bar, DARO_CBRS_FLOAT);
    // This bar may float and dock, so the absent manager alone keeps the menu away.
    m_services.m_bManager = FALSE;
    EXPECT_FALSE(bar.OnShowControlBarMenu(CPoint(0, 0)));
    EXPECT_EQ(0, bar.m_nMenuShown);

    m_services.m_bManager = TRUE;
    CTestBar stuck;
    // Neither floating nor docking is allowed here; the right to close is not enough for a menu.
    MakeBar(stuck, DARO_CBRS_CLOSE, 0);
    EXPECT_FALSE(stuck.OnShowControlBarMenu(CPoint(0, 0)));
    EXPECT_EQ(0, stuck.m_nMenuShown);
}

TEST_F(BarMenuTest, ChosenCommandIsCarriedOut)
{
    CTestBar bar;
    MakeBar(bar, DARO_CBRS_FLOAT | DARO_CBRS_AUTOHIDE);
    bar.m_bAllowMenu = TRUE;
    // The manager returns an unsigned value, so the negative command has to survive the cast there
    // and back. The bar answers -104 by toggling auto-hide.
    m_services.m_uiChoice = static_cast<UINT>(-104);
    EXPECT_TRUE(bar.OnShowControlBarMenu(CPoint(20, 30)));
    EXPECT_EQ(1, m_services.m_nTracked);
    EXPECT_EQ(CPoint(20, 30), m_services.m_pt);
    EXPECT_EQ(&bar, m_services.m_pOwner);
    EXPECT_EQ(1, bar.m_nAutoHideToggles);

    m_services.m_uiChoice = 0;
    // The result tells whether the menu was handled, not whether a command was chosen, so 0 still
    // gives TRUE and the toggle count stays at 1.
    EXPECT_TRUE(bar.OnShowControlBarMenu(CPoint(20, 30))) << "handled, nothing chosen";
    EXPECT_EQ(1, bar.m_nAutoHideToggles);
}

// Globals, because the lambdas installed below capture nothing and the test changes the answers
// between messages.
BOOL g_bCustomizing = FALSE;
HWND g_hPopup = nullptr;

TEST_F(BarMenuTest, OpenPopupOrCustomisationKeepsTheMenuAway)
{
    CTestBar bar;
    MakeBar(bar, DARO_CBRS_FLOAT);
    zara::DockingToolbarTable toolbars;
    toolbars.pfnIsCustomizeMode = [] { return g_bCustomizing; };
    // Declared after the table, so it runs first on leaving the test and the pointer is withdrawn
    // before the table goes. It is also in place before the table is set.
    const ScopedRestore restoreToolbars([] { zara::SetDockingToolbarTable(nullptr); });
    zara::SetDockingToolbarTable(&toolbars);
    const zara::GlobalUtilsServices saved = zara::GetGlobalUtilsServices();
    // The saved services are captured by value, so putting them back does not depend on the local
    // copy.
    const ScopedRestore restoreUtils([saved] { zara::ReplaceGlobalUtilsServices(saved); });
    zara::GlobalUtilsServices popup;
    popup.pfnActivePopupMenuWnd = [] { return g_hPopup; };
    zara::SetGlobalUtilsServices(popup);

    // WM_CONTEXTMENU carries the point in lParam, x in the low word and y in the high word.
    const LPARAM lPoint = MAKELPARAM(20, 30);
    g_bCustomizing = TRUE;
    bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), lPoint);
    EXPECT_EQ(0, bar.m_nMenuShown) << "customising";
    g_bCustomizing = FALSE;
    g_hPopup = m_host.GetSafeHwnd();
    bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), lPoint);
    EXPECT_EQ(0, bar.m_nMenuShown) << "a popup menu is open";
    g_hPopup = nullptr;
    // The same message with both conditions off does show the menu, which proves that the two zero
    // counts above come from the conditions and not from the message.
    bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), lPoint);
    EXPECT_EQ(1, bar.m_nMenuShown);
}

}  // namespace
