// The tab window: styles and buttons, the layout of tabs in each style,
// close buttons on tabs, scrolling and the menu of tabs, activation by the
// keyboard, edge resizing, the shared scroll bar, presses passed on to the
// owner, and what it hands the look to draw (checked in pixels).

#include "TabTestSupport.h"

#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"
#include "TooltipFactory.h"
#include "ZaraDockingToolbarTable.h"
#include "ZaraPaintDeferral.h"
#include "ZaraTabWindowIcon.h"
#include "ScopedRestore.h"
#include "ZaraDockingControlsTable.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace tab_window_test_unit {

namespace {

// Counts by the WS_VISIBLE style bit of the button itself. IsWindowVisible would also ask about
// the parents, and the host is created hidden, so it would answer 0 even for buttons the tab
// window has shown.
int VisibleButtons(CZaraTabWnd& tabs)
{
    int n = 0;
    // GetNext returns the handle at pos and moves pos on, so the loop has no step of its own;
    // calling it twice in one pass would skip a button.
    for (POSITION pos = tabs.m_lstButtons.GetHeadPosition(); pos != nullptr;)
        if (::GetWindowLongW(tabs.m_lstButtons.GetNext(pos), GWL_STYLE) & WS_VISIBLE)
            ++n;
    return n;
}

// What TabsKeyState reports for Ctrl. The high bit (0x8000) means held down, as with
// GetAsyncKeyState; 0 means up.
SHORT g_nTabsCtrlKey = 0;
// Takes the place of GetAsyncKeyState through CZaraBaseTabWnd::s_pfnGetAsyncKeyState, so the state
// of the real keyboard does not reach the test. Keys other than Ctrl read as up. The fixture's
// TearDown puts the system function back.
SHORT WINAPI TabsKeyState(int vKey)
{
    return vKey == VK_CONTROL ? g_nTabsCtrlKey : 0;
}

// A tab window that notes the options it was laid out with.
class CLayoutNotingTabs : public CZaraTabWnd {
public:
    // Notes the options before the base class lays out, so an entry shows what the layout started
    // from. Layouts run by Create and by adding tabs are noted too, so a test has to clear
    // m_layouts before the calls it wants to watch.
    void RecalcLayout() override
    {
        CString str;
        // AnOptionSetToItsOwnValueLeavesTheLayoutAlone compares this text literally; a change of
        // wording or order here has to be made in its table as well.
        str.Format(L"close %d, resize %d, buttons %d", m_nCloseButtonMode, m_nResizeMode, m_bShowButtons);
        m_layouts.push_back(std::wstring(str.GetString()));
        CZaraTabWnd::RecalcLayout();
    }
    std::vector<std::wstring> m_layouts;
};

}  // namespace

// Goes through the raw style codes and checks which properties Create derives from each, then
// changes the style of a live window to see which buttons SetTabStyle makes.
TEST_F(TabWndTest, StyleCodesSetFlagsAndScrollButtons)
{
    struct Case {
        int nStyle;
        bool bScroll;
        bool b3D;
        bool bFlat;
    };
    // A row holds the code and the three expected properties: code 3 is a 3D style with scroll
    // buttons, code 0 a 3D style without. The shared scroll bar and pointer tracking have no
    // column, as one code alone has each (2 and 4), and the loop derives them from nStyle.
    const Case cases[] = {{0, false, true, false},  {1, true, false, true},  {2, true, false, true},
                          {3, true, true, false},   {4, true, false, false}, {6, false, false, false},
                          {9, false, false, false}, {10, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        CZaraTabWnd& tabs = MakeTabs(c.nStyle);
        // The getters answer BOOL; comparing with FALSE turns that into a bool, so a nonzero value
        // other than 1 would still match true.
        EXPECT_EQ(c.bScroll, tabs.HasScrollButtons() != FALSE);
        EXPECT_EQ(c.b3D, tabs.Is3DStyle() != FALSE);
        EXPECT_EQ(c.bFlat, tabs.IsFlatTab() != FALSE);
        EXPECT_EQ(c.nStyle == 2, tabs.IsSharedScrollBar() != FALSE);
        EXPECT_EQ(c.nStyle == 4, tabs.m_bHighLightTabs != FALSE) << "notebook tabs track the pointer";
    }
    // Style 10 has scroll buttons from Create only.
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    // This window was made in a style without scroll buttons, and the change of style adds none:
    // the button list stays empty, unlike that of a window created with code 10.
    tabs.SetTabStyle(CZaraTabWnd::STYLE_UNDERLINE);
    EXPECT_FALSE(tabs.HasScrollButtons());
    EXPECT_TRUE(tabs.IsUnderlineStyle());
    EXPECT_TRUE(tabs.m_lstButtons.IsEmpty());
    tabs.SetTabStyle(CZaraTabWnd::STYLE_FLAT);
    // Here the change of style does make buttons, so the list goes from empty to the full set
    // without the window being created again.
    EXPECT_EQ(5, (int)tabs.m_lstButtons.GetCount()) << "first, left, right, last and close";
}

// Follows one window from one tab to two and back to one, because hiding the strip has to work
// both when tabs are added and when they are removed.
TEST_F(TabWndTest, HiddenSingleTabLeavesTheWholeClientAreaToTheWindow)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    // Switched on before the first tab comes, so the strip is already hidden in the layout that
    // adding the tab runs.
    tabs.HideSingleTab(TRUE);
    AddTabs(tabs, {L"Only"});
    EXPECT_EQ(0, tabs.GetTabsHeight());
    EXPECT_EQ(0, tabs.GetTabBorderSize());
    CRect rect;
    // The call succeeds because the tab exists; its empty rectangle says that it has no place in
    // the strip. Callers cannot take TRUE to mean that the tab can be seen.
    EXPECT_TRUE(tabs.GetTabRect(0, rect));
    EXPECT_TRUE(rect.IsRectEmpty());
    // The default rectangle of MakeTabs, 300 by 200, with nothing taken off for a strip or a
    // border.
    EXPECT_EQ(CRect(0, 0, 300, 200), tabs.GetWndArea());
    EXPECT_EQ(0, VisibleButtons(tabs));
    CRect rectPage;
    // GetWindowRect answers in screen coordinates; the conversion after it makes the page
    // comparable with GetWndArea, which is in client coordinates.
    tabs.GetTabWnd(0)->GetWindowRect(rectPage);
    tabs.ScreenToClient(rectPage);
    EXPECT_EQ(tabs.GetWndArea(), rectPage);

    AddTabs(tabs, {L"Second"});
    EXPECT_GT(tabs.GetTabsHeight(), 0);
    EXPECT_GT(VisibleButtons(tabs), 0);
    // The window is 200 high with its tabs at the bottom, so a window area ending above 200 means
    // the strip takes room again.
    EXPECT_LT(tabs.GetWndArea().bottom, 200) << "the strip is back at the bottom";

    // Down to one tab again: the first tab's old place must not stay behind.
    ASSERT_TRUE(tabs.RemoveTab(1));
    EXPECT_EQ(0, tabs.GetTabsHeight());
    EXPECT_TRUE(tabs.GetTabRect(0, rect));
    EXPECT_TRUE(rect.IsRectEmpty()) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
}

// Without scroll buttons the tabs have to fit the strip. First the wide tabs shrink while a narrow
// one keeps its width, then a strip too small for that gives equal shares.
TEST_F(TabWndTest, TabsWithoutScrollButtonsShareTheWidth)
{
    // 160 pixels are too few for the two long labels at full width but enough for the short tab,
    // which brings out the first way of sharing.
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 160, 100));
    AddTabs(tabs, {L"A", L"A rather long label", L"Another long label"});
    CRect rectA, rectB, rectC;
    tabs.GetTabRect(0, rectA);
    tabs.GetTabRect(1, rectB);
    tabs.GetTabRect(2, rectC);
    EXPECT_EQ(tabs.GetTabFullWidth(0), rectA.Width()) << "a narrow tab keeps its width";
    EXPECT_LT(rectB.Width(), tabs.GetTabFullWidth(1));
    // The width left over may not divide evenly by two, so the wide tabs may differ by one pixel.
    EXPECT_LE(std::abs(rectB.Width() - rectC.Width()), 1) << "the wide tabs share the rest";
    CRect rectArea;
    tabs.GetTabsRect(rectArea);
    EXPECT_LE(rectC.right, rectArea.right + 2);
    // An upper bound only: neighbours may overlap, but at most one pixel may lie open between
    // them.
    EXPECT_LE(rectB.left - rectA.right, 1);
    EXPECT_EQ(rectArea.top + 2, rectA.top) << "top tabs sit two pixels down";

    // When even an image does not fit, every tab gets an equal share.
    CZaraTabWnd& narrow = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 20, 100));
    AddTabs(narrow, {L"One", L"Two", L"Three"});
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    narrow.SetTabHicon(0, hIcon);
    // The icon was set after the tabs had been laid out, so the layout is run again before the
    // rectangles are read.
    narrow.RecalcLayout();
    CRect rectArea2;
    narrow.GetTabsRect(rectArea2);
    // Whole-number division, with 4 pixels added to the strip before it is shared: a strip 20 wide
    // would give (20 + 4) / 3 = 8 for each of the three tabs, one 18 wide 22 / 3 = 7.
    const int nShare = (rectArea2.Width() + 4) / 3;
    for (int i = 0; i < 3; ++i) {
        CRect rect;
        narrow.GetTabRect(i, rect);
        EXPECT_EQ(nShare, rect.Width()) << i;
    }
}

// Checks where a close button appears for each mode and style through GetTabCloseButtonRect, which
// leaves the rectangle empty for a tab without a button, and at the end uses a button to close a
// tab.
TEST_F(TabWndTest, CloseButtonsOnTabsFollowTheModeAndTheStyle)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    AddTabs(tabs, {L"First tab", L"Second tab"});
    CRect rect;
    tabs.SetTabCloseButtonMode(1);
    EXPECT_TRUE(tabs.IsActiveTabCloseButton());
    // Tab 0 is the active one after the tabs are added, so in mode 1 it has the button and tab 1
    // has none.
    tabs.GetTabCloseButtonRect(0, rect);
    EXPECT_FALSE(rect.IsRectEmpty());
    CRect rectTab;
    tabs.GetTabRect(0, rectTab);
    EXPECT_TRUE(rectTab.PtInRect(rect.CenterPoint()));
    // The button is as wide as the glyph is high, plus 6: a glyph 9 pixels high would make it 15
    // wide.
    EXPECT_EQ(MenuGlyphSet::GetSize().cy + 6, rect.Width());
    tabs.GetTabCloseButtonRect(1, rect);
    EXPECT_TRUE(rect.IsRectEmpty());

    // Mode 2 puts one on the hot tab too, except on flat tabs.
    tabs.SetTabCloseButtonMode(2);
    // The highlighted tab is set by hand and the window told of it, so no pointer has to hover
    // there. Setting the member alone would not run the window's own handling of the change.
    tabs.m_iHighlighted = 1;
    tabs.OnHighlightedTabChanged(-1);
    tabs.GetTabCloseButtonRect(1, rect);
    EXPECT_FALSE(rect.IsRectEmpty());

    CZaraTabWnd& flat = MakeTabs(CZaraTabWnd::STYLE_FLAT);
    AddTabs(flat, {L"First tab", L"Second tab"});
    flat.SetTabCloseButtonMode(2);
    flat.m_iHighlighted = 1;
    // The same steps as above on flat tabs: the highlighted tab stays without a button while the
    // active one still gets its own.
    flat.OnHighlightedTabChanged(-1);
    flat.GetTabCloseButtonRect(1, rect);
    EXPECT_TRUE(rect.IsRectEmpty());
    flat.GetTabCloseButtonRect(0, rect);
    EXPECT_FALSE(rect.IsRectEmpty());

    CZaraTabWnd& buttons = MakeTabs(CZaraTabWnd::STYLE_BUTTONS);
    AddTabs(buttons, {L"First tab", L"Second tab"});
    // The button style does not take up the mode: IsTabCloseButton stays false although a mode was
    // set.
    buttons.SetTabCloseButtonMode(4);
    EXPECT_FALSE(buttons.IsTabCloseButton());
    buttons.GetTabCloseButtonRect(0, rect);
    EXPECT_TRUE(rect.IsRectEmpty());

    // A release on the close button closes the tab's window.
    tabs.SetTabCloseButtonMode(1);
    // Clears the highlight left by the mode 2 check, so the click below starts with the button of
    // the active tab alone.
    tabs.m_iHighlighted = -1;
    tabs.GetTabCloseButtonRect(0, rect);
    // The handle is taken before the click. Once the tab is closed, index 0 may name another tab,
    // and the page can no longer be asked for through it.
    const HWND hwndPage = tabs.GetTabWnd(0)->GetSafeHwnd();
    // Move, press and release follow each other as with a real mouse, all at the centre of the
    // button; the release is what closes the tab.
    Click(tabs, WM_MOUSEMOVE, rect.CenterPoint());
    Click(tabs, WM_LBUTTONDOWN, rect.CenterPoint());
    Click(tabs, WM_LBUTTONUP, rect.CenterPoint());
    // Asking the system about the saved handle shows that the page itself was destroyed, not
    // merely taken off the tab window.
    EXPECT_FALSE(::IsWindow(hwndPage));
}

// A label that is cut needs a tooltip to be readable, one that shows whole does not. The tool's
// rectangle tells the two apart.
TEST_F(TabWndTest, LongLabelsAreCutAtTheLargestWidthWithATooltip)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    tabs.SetMaxTabWidth(60);
    AddTabs(tabs, {L"A", L"A label far longer than sixty pixels"});
    CRect rect;
    tabs.GetTabRect(1, rect);
    // The width is capped at exactly 60 while GetTabFullWidth still answers what the label would
    // need, so the two values together tell that the label is cut.
    EXPECT_EQ(60, rect.Width());
    EXPECT_GT(tabs.GetTabFullWidth(1), 60);
    CToolInfo info;
    // Tools are registered for the tab window under the tab's ID, not its index, so the ID has to
    // be looked up first.
    ASSERT_TRUE(tabs.GetToolTip()->GetToolInfo(info, &tabs, (UINT)tabs.GetTabID(1)));
    EXPECT_FALSE(CRect(info.rect).IsRectEmpty());
    ASSERT_TRUE(tabs.GetToolTip()->GetToolInfo(info, &tabs, (UINT)tabs.GetTabID(0)));
    // The short label has a tool too, but an empty rectangle contains no point, so its tooltip
    // cannot come up.
    EXPECT_TRUE(CRect(info.rect).IsRectEmpty());
}

// When another tab becomes active the close button moves with it, and the tool of the tab it left
// has to be emptied, or a close tooltip would show where there is no button.
TEST_F(TabWndTest, OnlyTheTabWithACloseButtonKeepsItsCloseTooltip)
{
    const int styles[] = {CZaraTabWnd::STYLE_FLAT, CZaraTabWnd::STYLE_3D_SCROLLED};
    for (int nStyle : styles) {
        CZaraTabWnd& tabs = MakeTabs(nStyle, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 400, 200));
        tabs.EnableActiveTabCloseButton(TRUE);
        AddTabs(tabs, {L"First page", L"Second page"});
        ASSERT_NE(nullptr, tabs.GetCloseToolTip());
        // Uses EXPECT rather than ASSERT because a failing ASSERT returns without a value, which
        // does not compile in a lambda that returns a rectangle.
        const auto closeToolRect = [&tabs](int iTab) {
            CToolInfo info;
            EXPECT_TRUE(tabs.GetCloseToolTip()->GetToolInfo(info, &tabs, (UINT)tabs.GetTabID(iTab)));
            return CRect(info.rect);
        };
        tabs.SetActiveTab(0);
        tabs.RecalcLayout();
        EXPECT_FALSE(closeToolRect(0).IsRectEmpty()) << "style " << nStyle;
        tabs.SetActiveTab(1);
        // The rectangles of the tools are read after a full layout, so both tabs have been placed
        // with the new active tab known.
        tabs.RecalcLayout();
        EXPECT_TRUE(closeToolRect(0).IsRectEmpty()) << "style " << nStyle << ": the button went to the other tab";
        EXPECT_FALSE(closeToolRect(1).IsRectEmpty()) << "style " << nStyle;
    }
}

// In menu mode a tab that does not fit gets an empty rectangle instead of being scrolled to;
// activating it moves it to the front.
TEST_F(TabWndTest, MenuModeHidesTabsThatDoNotFitAndBringsThemToTheFront)
{
    // 200 pixels cannot hold the four labels, so some tabs are hidden from the start.
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 200, 100));
    tabs.EnableTabDocumentsMenu(TRUE);
    AddTabs(tabs, {L"First document", L"Second document", L"Third document", L"Fourth document"});
    EXPECT_TRUE(tabs.HasHiddenTabs());
    // In this mode the right scroll button opens the menu of tabs, so it is enabled while tabs are
    // hidden; the left one has nothing to do and is not shown.
    EXPECT_TRUE(tabs.GetScrollRightButton().IsWindowEnabled());
    EXPECT_FALSE(tabs.GetScrollLeftButton().GetStyle() & WS_VISIBLE);
    CRect rect;
    tabs.GetTabRect(3, rect);
    // The steps below mean something only if the last tab has no place yet, so the test stops here
    // if it has one.
    ASSERT_TRUE(rect.IsRectEmpty());
    // Index 3 is good for this call only. The tab is moved as it is activated, so it answers to
    // index 0 afterwards and indexes kept from before may name other tabs.
    tabs.SetActiveTab(3);
    EXPECT_EQ(CString(L"Fourth document"), Labels(tabs)[0]) << "moved to the front";
    EXPECT_EQ(0, tabs.GetActiveTab());
    tabs.GetTabRect(0, rect);
    EXPECT_FALSE(rect.IsRectEmpty());

    // 900 pixels hold the four labels, and the resize alone has to bring the hidden tabs back.
    tabs.SetWindowPos(nullptr, 0, 0, 900, 100, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_FALSE(tabs.HasHiddenTabs());
}

// Replaces the tracking of the menu by a function that copies the item texts and answers a
// command, so no menu comes up and no one has to choose.
TEST_F(TabWndTest, TheMenuOfTabsListsTabsAlphabeticallyAndActivatesTheChoice)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    tabs.EnableTabDocumentsMenu(TRUE);
    AddTabs(tabs, {L"Beta", L"alpha", L"R&D"});
    // The placeholder is a tab of the window like the others, yet the expected list below has
    // three entries only.
    tabs.EnableNewTab(TRUE);
    // Static because the hook is a plain function pointer: a lambda converts to one only if it
    // captures nothing, so its results go through statics.
    static std::vector<CString> s_items;
    static UINT s_uiAnswer = 0;
    // Given its own present value, this changes nothing now; it puts the hook back when the test
    // ends.
    ScopedValue<CZaraTabWnd::TrackMenuFn> track(CZaraTabWnd::s_pfnTrackTabsMenu, CZaraTabWnd::s_pfnTrackTabsMenu);
    ScopedValue<BOOL> ampersands(g_globalData.m_bLiteralAmpersands, FALSE);
    CZaraTabWnd::s_pfnTrackTabsMenu = [](CZaraTabWnd*, HMENU hMenu, int, int) -> UINT {
        s_items.clear();
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            wchar_t sz[64] = {0};
            ::GetMenuStringW(hMenu, (UINT)i, sz, 63, MF_BYPOSITION);
            s_items.push_back(sz);
        }
        // Plays the user's choice: the command of an item, or 0 for a menu that was closed without
        // one.
        return s_uiAnswer;
    };
    // The library's setting decides whether an ampersand shows as written.
    const struct {
        BOOL bLiteral;
        const wchar_t* pszListed;
    } kCases[] = {{TRUE, L"R&&D"}, {FALSE, L"R&D"}};
    for (const auto& c : kCases) {
        g_globalData.m_bLiteralAmpersands = c.bLiteral;
        // Goes back to the first tab, so that the second pass also has to activate the chosen one
        // instead of finding it active.
        tabs.SetActiveTab(0);
        // The command for tab i is -100 - i as an unsigned number; tab 1 gives -101, which is
        // 4294967195 in 32 bits. It counts by tab index, not by place in the menu: this one is
        // "alpha", listed first.
        s_uiAnswer = (UINT)(-100 - 1);
        // Sent as a click on the right scroll button. The button is told by the handle in lParam,
        // while the control ID in the low word is 0xFFFF.
        tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED),
                         (LPARAM)tabs.GetScrollRightButton().GetSafeHwnd());
        // In a menu a single ampersand marks the next letter as the access key and a doubled one
        // shows as a plain ampersand, so "R&&D" is what makes the label read as written.
        std::vector<CString> expected = {L"alpha", L"Beta", c.pszListed};
        EXPECT_EQ(expected, s_items) << "case ignored, the placeholder not listed; literal " << c.bLiteral;
        EXPECT_EQ(1, tabs.GetActiveTab());
        // Icons can be looked up by command only while the menu is being tracked; afterwards the
        // same command finds none.
        EXPECT_EQ(nullptr, CZaraTabWnd::GetTabsMenuIcon((UINT)(-100 - 1))) << "emptied after the menu";
    }

    s_uiAnswer = 0;  // dismissed
    tabs.ShowTabsMenu(0, 0);
    // The answer 0 is the command of no tab, so the tab chosen in the loop stays active.
    EXPECT_EQ(1, tabs.GetActiveTab());
}

// The menu of tabs shows the icon the frames answer for a tab's window;
// where they answer none, the window's own.
TEST_F(TabWndTest, TheMenuOfTabsTakesTheIconTheFramesGiveAWindow)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    AddTabs(tabs, {L"One", L"Two"});
    // Static for the two lambdas below, which become plain function pointers and so cannot
    // capture.
    static HWND s_hwndAnswered = nullptr;
    static HICON s_hFramesIcon = nullptr;
    static HICON s_icons[2] = {};
    s_hwndAnswered = tabs.GetTabWnd(1)->GetSafeHwnd();
    s_hFramesIcon = ::LoadIcon(nullptr, IDI_QUESTION);
    // Had the icon failed to load, its null would look like the answer "none" and the comparisons
    // below would prove nothing.
    ASSERT_NE(nullptr, s_hFramesIcon);
    // Its destructor takes the function away again whichever way the test ends, so later tests do
    // not call into this one.
    struct Unregister {
        ~Unregister() { zara::SetTabWindowIconFn(nullptr); }
    } unregister;
    // Answers for the second tab's page alone; null for the first makes the menu fall back to the
    // window's own icon.
    zara::SetTabWindowIconFn([](CWnd* pWnd) -> HICON {
        return pWnd->GetSafeHwnd() == s_hwndAnswered ? s_hFramesIcon : nullptr;
    });
    ScopedValue<CZaraTabWnd::TrackMenuFn> track(CZaraTabWnd::s_pfnTrackTabsMenu, CZaraTabWnd::s_pfnTrackTabsMenu);
    CZaraTabWnd::s_pfnTrackTabsMenu = [](CZaraTabWnd*, HMENU, int, int) -> UINT {
        // The icons are read from inside the hook because the table behind them is emptied once
        // the menu is done. Tab 0 has the command -100, tab 1 has -101.
        s_icons[0] = CZaraTabWnd::GetTabsMenuIcon((UINT)(-100 - 0));
        s_icons[1] = CZaraTabWnd::GetTabsMenuIcon((UINT)(-100 - 1));
        return 0;
    };
    tabs.ShowTabsMenu(0, 0);
    EXPECT_EQ(s_hFramesIcon, s_icons[1]);
    EXPECT_NE(s_hFramesIcon, s_icons[0]) << "no answer: the window's own icon";
}

namespace {

// A timer procedure, called while messages are dispatched, including in the loop the system runs
// for an open menu. It closes that menu, so the test cannot hang waiting for a choice.
VOID CALLBACK EndAnyMenu(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
}

}  // namespace

// With a context-menu manager in the program the menu of tabs goes through
// it, as the library's other menus do; its answer activates the tab.
TEST_F(TabWndTest, TheMenuOfTabsGoesThroughTheContextMenuManagerWhenThereIsOne)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    AddTabs(tabs, {L"One", L"Two", L"Three"});
    static std::vector<CString> s_tracked;
    // Static because the table is registered by its address, which then does not depend on this
    // function's frame.
    static zara::DockingToolbarTable s_toolbars;
    s_toolbars.pfnTrackContextMenu = [](CWnd*, HMENU hMenu, int, int, UINT& uiCmd) -> BOOL {
        s_tracked.clear();
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            wchar_t sz[64] = {0};
            ::GetMenuStringW(hMenu, (UINT)i, sz, 63, MF_BYPOSITION);
            s_tracked.push_back(sz);
        }
        // Chooses tab 2, "Three", which is the second item of the sorted menu: the answer has to
        // be read as a tab index for the right tab to become active.
        uiCmd = (UINT)(-100 - 2);
        return TRUE;
    };
    // The present table is remembered before the new one goes in; ScopedRestore registers it again
    // at the end.
    const zara::DockingToolbarTable* pOld = &zara::DockingToolbars();
    ScopedRestore table([pOld] { zara::SetDockingToolbarTable(pOld); });
    zara::SetDockingToolbarTable(&s_toolbars);
    // Should the system's own menu come up instead, it is ended at once.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 200, EndAnyMenu);
    ScopedRestore timer([nTimer] { ::KillTimer(nullptr, nTimer); });
    s_tracked.clear();
    tabs.ShowTabsMenu(0, 0);
    // Sorted by label, so "Three" comes before "Two" although it was added after it.
    EXPECT_EQ((std::vector<CString>{L"One", L"Three", L"Two"}), s_tracked);
    EXPECT_EQ(2, tabs.GetActiveTab());
}

// The first window scrolls by a fixed number of pixels per click, the notebook one by a tab.
// Clicks are sent as WM_COMMAND with the button's handle.
TEST_F(TabWndTest, ScrollButtonsMoveByPixelsOrByWholeTabs)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 150, 100));
    AddTabs(tabs, {L"First document", L"Second document", L"Third document"});
    const HWND hwndLeft = tabs.GetScrollLeftButton().GetSafeHwnd();
    const HWND hwndRight = tabs.GetScrollRightButton().GetSafeHwnd();
    // At offset 0 there is nothing to the left, so only the right button can be used; the first
    // click to the right enables the left one.
    EXPECT_FALSE(::IsWindowEnabled(hwndLeft));
    EXPECT_TRUE(::IsWindowEnabled(hwndRight));
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)hwndRight);
    EXPECT_EQ(DpiScaleValue(20), tabs.GetTabsOffset());
    EXPECT_TRUE(::IsWindowEnabled(hwndLeft));
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)hwndLeft);
    // One click more to the left than was made to the right: without the limit the offset would
    // end at -DpiScaleValue(20).
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)hwndLeft);
    EXPECT_EQ(0, tabs.GetTabsOffset()) << "never below 0";
    tabs.SetActiveTab(2);
    CRect rectTab, rectArea;
    tabs.GetTabRect(2, rectTab);
    tabs.GetTabsRect(rectArea);
    // The tab is scrolled just far enough for its right edge to meet the end of the strip.
    EXPECT_EQ(rectArea.right, rectTab.right) << "the active tab scrolled into view";

    // Notebook tabs scroll by whole tabs.
    CZaraTabWnd& notebook = MakeTabs(CZaraTabWnd::STYLE_3D_ONENOTE, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 150, 100));
    AddTabs(notebook, {L"First document", L"Second document", L"Third document"});
    // Activating the last tab scrolls a strip this narrow forward, which gives the left button
    // something to go back to.
    notebook.SetActiveTab(2);
    const int nFirst = notebook.GetFirstVisibleTabNum();
    // With the first tab in front, a click to the left could not show a step of one tab.
    ASSERT_GT(nFirst, 0);
    notebook.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED),
                         (LPARAM)notebook.GetScrollLeftButton().GetSafeHwnd());
    EXPECT_EQ(nFirst - 1, notebook.GetFirstVisibleTabNum());
    EXPECT_GE(notebook.GetTabsOffset(), 0);
}

// An active tab with a slanted edge is hit by its shape, not its rectangle: the corner cut off by
// the slope belongs to the tab lying under it.
TEST_F(TabWndTest, ASlopedActiveTabLeavesItsSlopeToTheTabBelow)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_ONENOTE, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 400, 100));
    AddTabs(tabs, {L"First", L"Second"});
    tabs.SetActiveTab(1);
    CRect rect;
    tabs.GetTabRect(1, rect);
    // One pixel in from the top left corner: inside the tab's rectangle but outside its sloped
    // outline.
    CPoint ptSlope(rect.left + 1, rect.top + 1);
    EXPECT_EQ(0, tabs.GetTabFromPoint(ptSlope));
    CPoint ptBody(rect.CenterPoint());
    EXPECT_EQ(1, tabs.GetTabFromPoint(ptBody));
    // Near the lower edge of a window 100 high with its tabs at the top, so the point lies below
    // the strip and belongs to no tab.
    CPoint ptOutside(5, 95);
    EXPECT_EQ(-1, tabs.GetTabFromPoint(ptOutside));
}

// The tab under the slope has to be found by the order shown, not by index; the two differ once
// the tabs have been rearranged.
TEST_F(TabWndTest, TheSlopeBelongsToTheTabShownBeforeTheActiveOne)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_ONENOTE, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 400, 100));
    AddTabs(tabs, {L"First", L"Second", L"Third"});
    tabs.SetActiveTab(1);
    // Shown as First, Third, Second: the tab under Second's slope is Third.
    tabs.m_arTabIndexes.RemoveAll();
    // Entry n of the array is the index of the tab shown in place n, so Third (index 2) now stands
    // just before Second (index 1).
    for (int iTab : {0, 2, 1})
        tabs.m_arTabIndexes.Add(iTab);
    // The array alone moves nothing: the rectangles follow the new order once the tabs are
    // adjusted.
    tabs.AdjustTabs();
    CRect rect;
    tabs.GetTabRect(1, rect);
    CPoint ptSlope(rect.left + 1, rect.top + 1);
    // Going by index, the tab before the active one would be 0; by the order shown it is 2.
    EXPECT_EQ(2, tabs.GetTabFromPoint(ptSlope));
}

// Feeds key messages straight to PreTranslateMessage, with the state of Ctrl coming from
// TabsKeyState. Its result tells whether the key was eaten.
TEST_F(TabWndTest, CtrlPageDownCyclesThroughVisibleTabs)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C"});
    tabs.ShowTab(1, FALSE);
    CZaraBaseTabWnd::s_pfnGetAsyncKeyState = TabsKeyState;
    // Sets the high bit, which is the one that says the key is down.
    g_nTabsCtrlKey = (SHORT)0x8000;
    // The message is filled in by hand and never posted, so it can be handed over again and again
    // with only wParam changed.
    MSG msg = {};
    msg.hwnd = tabs.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_NEXT;
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(2, tabs.GetActiveTab()) << "the hidden tab is skipped";
    // The same Page Down again, now from the last tab: the step wraps from 2 to 0.
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(0, tabs.GetActiveTab()) << "wraps around";
    msg.wParam = VK_PRIOR;
    // Page Up from tab 0 wraps backwards to 2.
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(2, tabs.GetActiveTab());
    tabs.ShowTab(0, FALSE);
    m_host.m_log.clear();
    // Tab 2 is the only visible one left. The key is still taken, so it does not reach the page,
    // but the active tab stays and the host hears nothing.
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg)) << "eaten with a single visible tab";
    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_EQ(0, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB));
    g_nTabsCtrlKey = 0;
    // Without Ctrl the key is none of the tab window's business, and FALSE lets it go on to its
    // target.
    EXPECT_FALSE(tabs.PreTranslateMessage(&msg));
}

// The host answers the request for bounds from m_rectDragBounds and keeps the rectangle reported
// at the end, so the test can follow a whole resize, a refused one and a cancelled one.
TEST_F(TabWndTest, DraggingTheResizeEdgeStaysInsideTheBoundsAndReportsTheRectangle)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 200, 100));
    tabs.SetResizeMode(1);
    const CRect rectStrip = tabs.GetResizeRect();
    ASSERT_FALSE(rectStrip.IsRectEmpty());
    // In mode 1 the strip lies along the right edge of the window, which is 200 wide.
    EXPECT_EQ(200, rectStrip.right);
    // Where DpiScaleValue leaves 6 as it is, the strip is 6 - 1 = 5 pixels wide.
    EXPECT_EQ(DpiScaleValue(6) - 1, rectStrip.Width());

    // No bounds from the owner: no resizing.
    Click(tabs, WM_LBUTTONDOWN, rectStrip.CenterPoint());
    // The host's rectangle is still empty here, so it answered the request with 0.
    EXPECT_FALSE(tabs.m_bResizing);

    CRect rectScreen;
    tabs.GetWindowRect(rectScreen);
    // Bounds are in screen coordinates. The window is 200 wide, so its right edge may go out by
    // 60, to 260, or in as far as 50.
    m_host.m_rectDragBounds = CRect(rectScreen.left + 50, rectScreen.top, rectScreen.left + 260, rectScreen.bottom);
    Click(tabs, WM_LBUTTONDOWN, rectStrip.CenterPoint());
    ASSERT_TRUE(tabs.m_bResizing);
    // Asks for a right edge far beyond the bound at 260.
    Click(tabs, WM_MOUSEMOVE, CPoint(500, 50), MK_LBUTTON);
    EXPECT_EQ(rectScreen.left + 260, tabs.m_rectResizeDrag.right) << "stopped at the bound";
    Click(tabs, WM_MOUSEMOVE, CPoint(150, 50), MK_LBUTTON);
    // Read from the window rather than worked out from the mouse position, which may differ by
    // where in the strip the press was made.
    const int nRight = tabs.m_rectResizeDrag.right;
    Click(tabs, WM_LBUTTONUP, CPoint(150, 50));
    EXPECT_FALSE(tabs.m_bResizing);
    ASSERT_EQ(1, m_host.Count(ZARA_ON_DRAGCOMPLETE));
    // Only the right edge differs from the window's own rectangle, and it is the one last dragged
    // to, not the one the bounds stopped earlier.
    EXPECT_EQ(CRect(rectScreen.left, rectScreen.top, nRight, rectScreen.bottom), m_host.m_rectDragComplete);

    // Cancelled: nothing is reported.
    Click(tabs, WM_LBUTTONDOWN, tabs.GetResizeRect().CenterPoint());
    // The host still has bounds to give, so this press starts a second resize that only the cancel
    // can end.
    ASSERT_TRUE(tabs.m_bResizing);
    tabs.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(tabs.m_bResizing);
    // Still the one report of the first drag; the cancelled one added none.
    EXPECT_EQ(1, m_host.Count(ZARA_ON_DRAGCOMPLETE));
}

// The release that ends an edge resize is a release like any other after
// it: a tab moved earlier is reported again.
TEST_F(TabWndTest, TheReleaseEndingAnEdgeResizeReportsAnEarlierTabMoveAgain)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 200, 100));
    AddTabs(tabs, {L"A", L"B"});
    tabs.SetResizeMode(1);
    // The drag of a tab reads the position of the cursor besides the messages, so a fake one keeps
    // the real mouse out of it.
    UseFakeCursor();
    const CPoint ptA = TabCenter(tabs, 0);
    MoveFakeCursor(tabs, ptA);
    Click(tabs, WM_LBUTTONDOWN, ptA);
    ASSERT_TRUE(tabs.IsDragging());
    const CPoint ptB = TabCenter(tabs, 1);
    Click(tabs, WM_MOUSEMOVE, ptB, MK_LBUTTON);
    // The dragged tab, A, took B's place and is still the active one, now with index 1.
    ASSERT_EQ(1, tabs.GetActiveTab());
    Click(tabs, WM_LBUTTONUP, ptB);
    ASSERT_EQ(1, m_host.Count(ZARA_ON_MOVE_TAB));

    CRect rectScreen;
    tabs.GetWindowRect(rectScreen);
    m_host.m_rectDragBounds = CRect(rectScreen.left + 50, rectScreen.top, rectScreen.left + 260, rectScreen.bottom);
    // The edge is pressed only after the move has been reported, with bounds set so that the
    // resize can start.
    const CPoint ptEdge = tabs.GetResizeRect().CenterPoint();
    Click(tabs, WM_LBUTTONDOWN, ptEdge);
    ASSERT_TRUE(tabs.m_bResizing);
    Click(tabs, WM_MOUSEMOVE, CPoint(150, 50), MK_LBUTTON);
    // Emptied just before the release, so the counts below belong to that one message.
    m_host.m_log.clear();
    Click(tabs, WM_LBUTTONUP, CPoint(150, 50));
    EXPECT_FALSE(tabs.m_bResizing);
    EXPECT_EQ(1, m_host.Count(ZARA_ON_DRAGCOMPLETE));
    ASSERT_EQ(1, m_host.Count(ZARA_ON_MOVE_TAB));
    // The move in the message is the earlier one: wParam holds the old index 0 and lParam the new
    // index 1.
    EXPECT_EQ(0u, m_host.Last(ZARA_ON_MOVE_TAB)->wParam);
    EXPECT_EQ(1, (int)m_host.Last(ZARA_ON_MOVE_TAB)->lParam);
}

TEST_F(TabWndTest, TheSharedScrollBarNeedsRoom)
{
    CZaraTabWnd& wide = MakeTabs(CZaraTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, CZaraTabWnd::LOCATION_BOTTOM,
                                 CRect(0, 0, 500, 200));
    AddTabs(wide, {L"A", L"B"});
    // SetWindowPos with an unchanged size sends no WM_SIZE, so the window grows by one pixel to
    // lay out the scroll bar with the tabs in it.
    wide.SetWindowPos(nullptr, 0, 0, 501, 200, SWP_NOZORDER | SWP_NOMOVE);
    CRect rectBar;
    wide.GetSharedScrollBar()->GetWindowRect(rectBar);
    // The least useful width: room for the two arrow buttons of the bar.
    EXPECT_GE(rectBar.Width(), 2 * ::GetSystemMetrics(SM_CXHSCROLL));
    EXPECT_FALSE(wide.GetScrollSplitterRect().IsRectEmpty());
    CRect rectArea;
    wide.GetTabsRect(rectArea);
    EXPECT_EQ(wide.GetScrollSplitterRect().left, rectArea.right) << "the tabs end at the splitter";

    CZaraTabWnd& narrow = MakeTabs(CZaraTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, CZaraTabWnd::LOCATION_BOTTOM,
                                   CRect(0, 0, 60, 200));
    narrow.SetWindowPos(nullptr, 0, 0, 61, 200, SWP_NOZORDER | SWP_NOMOVE);
    // At 61 pixels there is no room for the bar, and it is shrunk to nothing instead of
    // overlapping the tabs.
    narrow.GetSharedScrollBar()->GetWindowRect(rectBar);
    EXPECT_TRUE(rectBar.IsRectEmpty());
}

// A window grown too narrow for the shared scroll bar loses its splitter
// too: nothing is drawn there and a press there starts no splitter drag.
TEST_F(TabWndTest, AScrollBarWithoutRoomTakesItsSplitterAlong)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, CZaraTabWnd::LOCATION_BOTTOM,
                                 CRect(0, 0, 500, 200));
    AddTabs(tabs, {L"A", L"B"});
    tabs.SetWindowPos(nullptr, 0, 0, 501, 200, SWP_NOZORDER | SWP_NOMOVE);
    // Kept from the wide window, because the press further down has to go where the splitter used
    // to be.
    const CRect rectOld = tabs.GetScrollSplitterRect();
    ASSERT_FALSE(rectOld.IsRectEmpty());
    tabs.SetWindowPos(nullptr, 0, 0, 61, 200, SWP_NOZORDER | SWP_NOMOVE);
    CRect rectBar;
    tabs.GetSharedScrollBar()->GetWindowRect(rectBar);
    // Makes sure that the bar is gone; otherwise the splitter would have every reason to stay.
    ASSERT_TRUE(rectBar.IsRectEmpty());
    EXPECT_TRUE(tabs.GetScrollSplitterRect().IsRectEmpty());
    Click(tabs, WM_LBUTTONDOWN, rectOld.CenterPoint());
    // A rectangle left over from the wide layout would still catch this press and start a drag of
    // a splitter that no one can see.
    EXPECT_FALSE(tabs.m_bTrackSplitter);
    Click(tabs, WM_LBUTTONUP, rectOld.CenterPoint());
}

// Turning the new-tab placeholder off takes it away even when it is the
// only tab.
TEST_F(TabWndTest, TheNewTabPlaceholderGoesAwayAlsoWhenItIsTheOnlyTab)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    tabs.EnableNewTab(TRUE);
    // The placeholder counts as a tab, so the window has one tab although no page was added.
    ASSERT_EQ(1, tabs.GetTabsNum());
    tabs.EnableNewTab(FALSE);
    EXPECT_EQ(0, tabs.GetTabsNum());
    // Having no tab is told by -1, since 0 would be a valid index.
    EXPECT_EQ(-1, tabs.GetActiveTab());
    tabs.EnableNewTab(TRUE);
    EXPECT_EQ(1, tabs.GetTabsNum()) << "it comes back once";
}

// A tab whose window was destroyed behind the tab window's back still has
// its record freed when the tab window goes (its copy of the icon with it).
TEST_F(TabWndTest, ARecordWhoseWindowHasGoneIsFreedWithTheTabWindow)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    // Made with plain Windows calls, and with WS_EX_NOPARENTNOTIFY so that the tab window gets no
    // WM_PARENTNOTIFY when the page is destroyed.
    const HWND hwndPage = ::CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"STATIC", L"gone", WS_CHILD, 0, 0, 10, 10,
                                            tabs.GetSafeHwnd(), nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwndPage);
    CWnd page;
    // Attach ties the handle to the object without subclassing the window, so MFC does not see its
    // destruction and the object keeps the dead handle.
    page.Attach(hwndPage);
    tabs.AddTab(&page, L"Gone", (UINT)-1, FALSE);
    ASSERT_TRUE(tabs.SetTabHicon(0, ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512))));
    // The tab's own copy of the icon serves as a probe: it has to be destroyed along with the
    // tab's record.
    const HICON hCopy = tabs.GetTabHicon(0);
    ASSERT_NE(nullptr, hCopy);
    ::DestroyWindow(hwndPage);  // the CWnd keeps its stale handle
    // The tab window has not noticed that the page is gone, which is the state the rest of the
    // test depends on.
    ASSERT_EQ(1, tabs.GetTabsNum());
    tabs.DestroyWindow();
    ICONINFO info = {};
    // GetIconInfo fails for a handle that is no longer an icon, which tells whether the copy was
    // destroyed.
    const BOOL bIconLives = ::GetIconInfo(hCopy, &info);
    // When the call succeeds it creates two bitmaps that the caller owns, so they are deleted
    // before the test fails.
    if (bIconLives) {
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
    }
    EXPECT_FALSE(bIconLives) << "the record was not freed";
    // Gives up the stale handle, so the destructor of the object does not try to destroy a window
    // that is already gone.
    page.Detach();
}

// Sends a press and a move and then looks for an update region. No message loop runs in between,
// so an empty region means that the painting was done inside the move.
TEST_F(TabWndTest, DraggingTheScrollBarSplitterPaintsBeforeTheMoveReturns)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, CZaraTabWnd::LOCATION_BOTTOM,
                                 CRect(0, 0, 500, 200));
    AddTabs(tabs, {L"A", L"B"});
    tabs.SetWindowPos(nullptr, 0, 0, 501, 200, SWP_NOZORDER | SWP_NOMOVE);
    // A hidden window gathers no update region, and the check at the end would pass without any
    // painting. SW_SHOWNA shows the host without activating it.
    m_host.ShowWindow(SW_SHOWNA);
    m_host.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Starting with nothing to paint, whatever is pending later must come from the drag.
    ASSERT_FALSE(tabs.GetUpdateRect(nullptr, FALSE));

    const CRect rectBefore = tabs.GetScrollSplitterRect();
    ASSERT_FALSE(rectBefore.IsRectEmpty());
    Click(tabs, WM_LBUTTONDOWN, rectBefore.CenterPoint());
    const CPoint ptTo(rectBefore.CenterPoint().x - 40, rectBefore.CenterPoint().y);
    Click(tabs, WM_MOUSEMOVE, ptTo, MK_LBUTTON);
    const CRect rectAfter = tabs.GetScrollSplitterRect();
    // The splitter ends where the scroll bar begins, so its right edge is the position the bar was
    // dragged to, 40 pixels to the left.
    EXPECT_EQ(ptTo.x, rectAfter.right) << "the bar starts at the mouse";
    // Nothing waits for a later paint: no messages were pumped.
    CRect rectPending;
    EXPECT_FALSE(tabs.GetUpdateRect(rectPending, FALSE))
        << rectPending.left << "," << rectPending.top << "," << rectPending.right << "," << rectPending.bottom;
    Click(tabs, WM_LBUTTONUP, rectAfter.CenterPoint());
    m_host.ShowWindow(SW_HIDE);
}

TEST_F(TabWndTest, PressesOnTheEmptyBottomStripGoToTheOwner)
{
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static int s_nPresses = 0;
    // The host of the fixture logs only the registered tab messages, so a host that counts mouse
    // presses is needed here.
    class CPressHost : public CWnd {
    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_LBUTTONDOWN)
                ++s_nPresses;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    CPressHost host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
    CZaraTabWnd bottom, top;
    ASSERT_TRUE(bottom.Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 300, 100), &host, 1, CZaraTabWnd::LOCATION_BOTTOM));
    ASSERT_TRUE(top.Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 300, 100), &host, 2, CZaraTabWnd::LOCATION_TOP));
    bottom.AddTab(MakePage(bottom, 10), L"A", (UINT)-1, FALSE);
    top.AddTab(MakePage(top, 11), L"A", (UINT)-1, FALSE);
    // The tab window is 300 by 100: this point is in the bottom strip, far to the right of its
    // single short tab.
    Click(bottom, WM_LBUTTONDOWN, CPoint(290, 95));
    EXPECT_EQ(1, s_nPresses);
    Click(bottom, WM_LBUTTONDOWN, TabCenter(bottom, 0));
    // Ends the press on the tab before the other window is tried, so no drag or capture is left
    // over.
    Click(bottom, WM_LBUTTONUP, TabCenter(bottom, 0));
    EXPECT_EQ(1, s_nPresses) << "not from a tab";
    // The same distance from the right as before, but in the strip at the top.
    Click(top, WM_LBUTTONDOWN, CPoint(290, 5));
    EXPECT_EQ(1, s_nPresses) << "a top strip keeps its presses";
    // The tab windows are destroyed before their host, while their objects are still whole.
    bottom.DestroyWindow();
    top.DestroyWindow();
    host.DestroyWindow();
}

// Tries detaching in two ways: by a call on a plain page, which is refused, and by dragging the
// pane's tab, which has to go far enough.
TEST_F(TabWndTest, DetachingNeedsAFloatingPaneAndTheDragDistance)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_TOP);
    CZaraDockingControlBar pane;
    ASSERT_TRUE(pane.Create(L"Output", &tabs, CRect(0, 0, 100, 100), TRUE, 301,
                            WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, DARO_CBRS_FLOAT | DARO_CBRS_RESIZE));
    // The last argument makes this tab detachable from the start, so it needs no call of
    // EnableTabDetach.
    tabs.AddTab(&pane, L"Output", (UINT)-1, TRUE);
    AddTabs(tabs, {L"Plain"});
    // Tab 1 is the plain one. With its detaching allowed, the refusal below can only come from the
    // window it holds.
    tabs.EnableTabDetach(1, TRUE);
    EXPECT_TRUE(tabs.IsTabDetachable(0));
    EXPECT_FALSE(tabs.DetachTab(0, 1, FALSE)) << "a plain window cannot float";

    UseFakeCursor();
    const CPoint ptTab = TabCenter(tabs, 0);
    MoveFakeCursor(tabs, ptTab);
    Click(tabs, WM_LBUTTONDOWN, ptTab);
    ASSERT_TRUE(tabs.IsDragging());
    // Out of the strip but within the drag distance: the drag goes on.
    FakeCursor().y += 1;
    // Two positions matter: the point in the message lies outside the strip, while the distance is
    // taken from the fake cursor, which has moved by one pixel.
    Click(tabs, WM_MOUSEMOVE, CPoint(ptTab.x, 150), MK_LBUTTON);
    EXPECT_TRUE(tabs.IsDragging());
    FakeCursor().y += 40;
    // The point in the message is the same as before; the cursor is now 1 + 40 = 41 pixels from
    // the press, and that ends the drag.
    Click(tabs, WM_MOUSEMOVE, CPoint(ptTab.x, 150), MK_LBUTTON);
    EXPECT_FALSE(tabs.IsDragging());
    Click(tabs, WM_LBUTTONUP, CPoint(ptTab.x, 150));
    // The tab goes before its pane does, so the tab window is not left with a record of a
    // destroyed window.
    tabs.RemoveTab(0);
    pane.DestroyWindow();
}

// ---- what the look adds to the tab area

namespace {

const int kLookExtraHeight = 7;
// Differs from the states the styles choose themselves, 4 and 0 in the table below, so the look's
// answer cannot be mistaken for theirs.
const int kLookGlyphState = 2;

// Adds a fixed height to every tab area and picks one glyph state for every
// button.
class CTabAreaExtrasLook : public CZaraVisualManager {
    // SetDefaultManager is given a runtime class and not an object, so the look has to be
    // creatable from it.
    DECLARE_DYNCREATE(CTabAreaExtrasLook)
public:
    // What this answers is added to the height of the tab area, whatever its name says: the test
    // expects the strip to grow by exactly this much.
    int GetTabHighlightColor(const CZaraBaseTabWnd*) override { return kLookExtraHeight; }
    // Likewise not a colour: the number comes back from GetButtonState as the glyph state of the
    // buttons.
    int GetTabFlatStyleColor(const CZaraBaseTabWnd*, CWnd*) override { return kLookGlyphState; }
};
IMPLEMENT_DYNCREATE(CTabAreaExtrasLook, CZaraVisualManager)

}  // namespace

TEST_F(TabWndTest, TheLooksTabAreaHeightAndButtonGlyphStateReachTheWindow)
{
    const struct {
        const char* name;
        int nStyle;
        int nOwnGlyphState;
    } cases[] = {
        {"flat", CZaraTabWnd::STYLE_FLAT, 4},
        {"VS2005", CZaraTabWnd::STYLE_3D_VS2005, 0},
        {"divider", CZaraTabWnd::STYLE_DIVIDER, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraTabWnd& tabs = MakeTabs(c.nStyle);
        AddTabs(tabs, {L"A", L"B"});
        tabs.SetTabsHeight();
        // Measured under the base look, as the value that the look's 7 pixels are added to.
        const int nOwnHeight = tabs.GetTabsHeight();
        EXPECT_EQ(c.nOwnGlyphState, tabs.GetButtonState(nullptr)) << "the base look leaves it to the window";

        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CTabAreaExtrasLook));
        // Declared inside the loop, so the base look is back before the next style takes its own
        // height.
        const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
        // The height is kept by the window; it has to be computed again to take in what the new
        // look adds.
        tabs.SetTabsHeight();
        EXPECT_EQ(nOwnHeight + kLookExtraHeight, tabs.GetTabsHeight());
        EXPECT_EQ(kLookGlyphState, tabs.GetButtonState(nullptr));
    }
}

// ---- drawing

namespace {

// One drawing call as the look received it. Their order in g_tabDraws is the order of painting, so
// a later tab lies over an earlier one.
struct TabDraw {
    int iTab;
    BOOL bActive;
    CRect rect;
};
// Global because the look object is created from its runtime class and the tests hold no pointer
// to it.
std::vector<TabDraw> g_tabDraws;
CRect g_rectMarker;

// Fills each tab in a colour of its own and records the calls.
class CTabRecordingLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CTabRecordingLook)
public:
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd*) override
    {
        // Green for the active tab and blue for the others, so a single pixel tells which kind was
        // painted last at that place.
        pDC->FillSolidRect(rectTab, bIsActive ? RGB(0, 200, 0) : RGB(0, 0, 200));
        g_tabDraws.push_back({iTab, bIsActive, rectTab});
    }
    // Logs to the same list as OnDrawTab, so a test can check the order of tabs without knowing
    // which of the two calls a style uses.
    void OnDrawTabBackground(CDC* pDC, CZaraTabWnd*, int, CRect rect, int iTab, BOOL, BOOL bIsSelected) override
    {
        pDC->FillSolidRect(rect, bIsSelected ? RGB(0, 200, 0) : RGB(0, 0, 200));
        g_tabDraws.push_back({iTab, bIsSelected, rect});
    }
    void OnFillDockingTabsArea(CDC* pDC, const CZaraBaseTabWnd*, CRect rect) override
    {
        pDC->FillSolidRect(rect, RGB(200, 0, 0));
        // Keeps the last rectangle only. The test of the underline style reads it as the marker
        // under the active tab.
        g_rectMarker = rect;
    }
};
IMPLEMENT_DYNCREATE(CTabRecordingLook, CZaraVisualManager)

class ScopedTabLook {
public:
    ScopedTabLook()
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CTabRecordingLook));
        // Starts with an empty log, though making and filling a window may draw as well; tests
        // clear it again just before the paint they look at.
        g_tabDraws.clear();
    }
    ~ScopedTabLook() { CZaraVisualManager::SetDefaultManager(nullptr); }
};

// The colour the canvases start with. The look here paints in other colours, so a pixel still
// showing this one was left alone.
const COLORREF kUntouched = RGB(255, 0, 255);

}  // namespace

TEST_F(TabWndTest, PaintsTabsThroughTheLookWithTheActiveTabLastAndLeavesTheWindowArea)
{
    ScopedTabLook look;
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 200, 100));
    AddTabs(tabs, {L"A", L"B", L"C"});
    tabs.SetActiveTab(1);
    DibCanvas canvas(200, 100, kUntouched);
    ASSERT_TRUE(canvas.IsValid());
    // Drops whatever was drawn while the tabs were added and activated, so the count below is that
    // of one paint.
    g_tabDraws.clear();
    PrintInto(tabs, canvas.DC());

    ASSERT_EQ(3u, g_tabDraws.size());
    // Painting goes from the last tab to the first, leaves out the active one and draws it at the
    // end: with tab 1 active that gives 2, 0, 1.
    EXPECT_EQ(2, g_tabDraws[0].iTab);
    EXPECT_EQ(0, g_tabDraws[1].iTab);
    EXPECT_EQ(1, g_tabDraws[2].iTab) << "the active tab last, over its neighbours";
    EXPECT_TRUE(g_tabDraws[2].bActive);
    EXPECT_FALSE(g_tabDraws[0].bActive);

    const CRect rectWnd = tabs.GetWndArea();
    // The area belongs to the page, so the tab window must not paint over it.
    EXPECT_EQ(kUntouched, canvas.Pixel(rectWnd.CenterPoint().x, rectWnd.CenterPoint().y)) << "window area excluded";
    CRect rectB, rectA;
    tabs.GetTabRect(1, rectB);
    tabs.GetTabRect(0, rectA);
    EXPECT_EQ(RGB(0, 200, 0), canvas.Pixel(rectB.CenterPoint().x, rectB.CenterPoint().y));
    EXPECT_EQ(RGB(0, 0, 200), canvas.Pixel(rectA.CenterPoint().x, rectA.CenterPoint().y));
    // The strip around the tabs is the look's tab area colour.
    CRect rectArea;
    tabs.GetTabsRect(rectArea);
    // Two pixels from the right end of the strip, beyond the three short tabs, only the background
    // can be seen.
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(rectArea.right - 2, rectArea.CenterPoint().y));
    // Without PRF_CLIENT in its flags the message asks for no painting of the client area, and the
    // answer is 0.
    EXPECT_EQ(0, tabs.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), 0));
}

TEST_F(TabWndTest, ButtonTabsDrawInTheirPlaceAsSquares)
{
    ScopedTabLook look;
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_BUTTONS, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 200, 100));
    AddTabs(tabs, {L"A", L"B", L"C"});
    tabs.SetActiveTab(1);
    DibCanvas canvas(200, 100, kUntouched);
    g_tabDraws.clear();
    PrintInto(tabs, canvas.DC());
    ASSERT_EQ(3u, g_tabDraws.size());
    // The order is 2, 1, 0 straight through: unlike other tabs, the active button is not held back
    // to be painted last.
    EXPECT_EQ(2, g_tabDraws[0].iTab);
    EXPECT_EQ(1, g_tabDraws[1].iTab) << "the active button in its own place";
    EXPECT_EQ(0, g_tabDraws[2].iTab);
    EXPECT_EQ(g_tabDraws[1].rect.Width(), g_tabDraws[1].rect.Height());
    CRect rectArea;
    tabs.GetTabsRect(rectArea);
    CRect rectFirst, rectLast;
    tabs.GetTabRect(0, rectFirst);
    tabs.GetTabRect(2, rectLast);
    // What the buttons leave free is split evenly, rounded down: a strip 200 wide with 60 pixels
    // of buttons would start them at 140 / 2 = 70.
    EXPECT_EQ((rectArea.Width() - tabs.GetTabsTotalWidth()) / 2, rectFirst.left - rectArea.left) << "centred";
    EXPECT_LT(rectLast.right, rectArea.right);
}

TEST_F(TabWndTest, AHiddenStripDrawsOnlyAFrameAroundTheWindowArea)
{
    ScopedTabLook look;
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 120, 80));
    tabs.HideSingleTab(TRUE);
    AddTabs(tabs, {L"Only"});
    // The page covers the whole client area; only the frame remains to paint.
    DibCanvas canvas(120, 80, kUntouched);
    g_tabDraws.clear();
    PrintInto(tabs, canvas.DC());
    // The log holds active and inactive tabs alike, so an empty one rules out both.
    EXPECT_TRUE(g_tabDraws.empty());
    EXPECT_EQ(kUntouched, canvas.Pixel(60, 40));
    // CountNot counts the pixels of other colours; 120 * 80 = 9600 is the whole canvas, so not one
    // pixel has the blue of an inactive tab.
    EXPECT_EQ(120 * 80, canvas.CountNot(RGB(0, 0, 200)) ) << "no tab painted";
}

TEST_F(TabWndTest, TheUnderlineMarkerSpansTheLabelOrTheWholeTab)
{
    ScopedTabLook look;
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_UNDERLINE, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 300, 100));
    AddTabs(tabs, {L"Alpha", L"B"});
    DibCanvas canvas(300, 100, kUntouched);
    // Emptied first, so that a rectangle from an earlier paint or test cannot pass for the marker
    // of this one.
    g_rectMarker.SetRectEmpty();
    PrintInto(tabs, canvas.DC());
    CRect rectTab;
    tabs.GetTabRect(0, rectTab);
    ASSERT_FALSE(g_rectMarker.IsRectEmpty());
    EXPECT_LT(g_rectMarker.Width(), rectTab.Width()) << "the label's width";
    // A label and a tab whose widths differ by an odd number cannot share a centre exactly, hence
    // the one pixel.
    EXPECT_LE(std::abs(g_rectMarker.CenterPoint().x - rectTab.CenterPoint().x), 1);
    EXPECT_EQ(tabs.GetMarkerSize() / 2, g_rectMarker.Height());
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(g_rectMarker.CenterPoint().x, g_rectMarker.top));

    tabs.SetTabCloseButtonMode(1);
    PrintInto(tabs, canvas.DC());
    // The tab is measured again, since room for the close button may have changed its width.
    tabs.GetTabRect(0, rectTab);
    EXPECT_EQ(rectTab.Width(), g_rectMarker.Width()) << "with a close button: the whole tab";
}

TEST_F(TabWndTest, DraggingDataOverAnInactiveTabSwitchesToItWithoutADrop)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B"});
    // Not attached to any data: the tab window is expected to answer the same whatever is being
    // dragged.
    COleDataObject data;
    EXPECT_EQ(DROPEFFECT_NONE, tabs.m_DropTarget.OnDragEnter(&tabs, &data, 0, TabCenter(tabs, 1)));
    EXPECT_EQ(0, tabs.GetActiveTab()) << "entering changes nothing";
    // The switch comes from the move over the tab, not from entering. The answer stays
    // DROPEFFECT_NONE, so the source is told that nothing can be dropped on the strip itself.
    EXPECT_EQ(DROPEFFECT_NONE, tabs.m_DropTarget.OnDragOver(&tabs, &data, 0, TabCenter(tabs, 1)));
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(DROPEFFECT_NONE, tabs.m_DropTarget.OnDropEx(&tabs, &data, DROPEFFECT_COPY, DROPEFFECT_COPY,
                                                          TabCenter(tabs, 1)));
}

TEST_F(TabWndTest, AFontGivenByMessageSetsTheStripHeight)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    AddTabs(tabs, {L"A", L"B"});
    const int nDefault = tabs.GetTabsHeight();
    CFont font;
    font.CreatePointFont(240, L"Tahoma");
    // The last argument of WM_SETFONT asks for a redraw. With FALSE the font is kept, as
    // WM_GETFONT shows, but the height of the strip waits.
    tabs.SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), FALSE);
    EXPECT_EQ((LRESULT)font.GetSafeHandle(), tabs.SendMessage(WM_GETFONT));
    EXPECT_EQ(nDefault, tabs.GetTabsHeight()) << "no redraw asked: nothing recomputed";
    tabs.SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), TRUE);
    TEXTMETRIC tm;
    {
        // A screen DC is enough to measure the font, and the old font is selected back before the
        // DC goes and the font is deleted.
        CWindowDC dc(nullptr);
        CFont* pOld = dc.SelectObject(&font);
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
    }
    const int nExtra = tm.tmHeight > 14 ? 5 : 2;
    // nExtra is added and taken off again, so the result is the text height plus 7 in both cases:
    // a font 39 high gives 39 + 5 - 5 + 7 = 46.
    EXPECT_EQ(tm.tmHeight + nExtra - nExtra + 7, tabs.GetTabsHeight());
    EXPECT_EQ(font.GetSafeHandle(), tabs.GetTabFont()->GetSafeHandle());
    // A deleted font is forgotten.
    font.DeleteObject();
    // The window falls back to the library's regular font as soon as the handle it was given is no
    // longer a font.
    EXPECT_EQ(g_globalData.m_fontRegular.GetSafeHandle(), tabs.GetTabFont()->GetSafeHandle());
    // The height still comes from the deleted font until it is computed again.
    tabs.SetTabsHeight();
    EXPECT_EQ(nDefault, tabs.GetTabsHeight());
}

TEST_F(TabWndTest, RebuiltTooltipsKeepATabToolPerTab)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    AddTabs(tabs, {L"A", L"B"});
    EXPECT_EQ(0, tabs.SendMessage(ZARA_UPDATETOOLTIPS, 8));
    tabs.EnableCustomToolTips(TRUE);
    tabs.SendMessage(ZARA_UPDATETOOLTIPS, 4);
    ASSERT_NE(nullptr, tabs.GetToolTip());
    ASSERT_NE(nullptr, tabs.GetCloseToolTip());
    // Both tooltips are made anew and filled again with one tool for each of the two tabs.
    EXPECT_EQ(2, tabs.GetToolTip()->GetToolCount());
    EXPECT_EQ(2, tabs.GetCloseToolTip()->GetToolCount());
    CToolInfo info;
    ASSERT_TRUE(tabs.GetToolTip()->GetToolInfo(info, &tabs, (UINT)tabs.GetTabID(1)));
    // With this value the tooltip holds no text but asks for it when it is about to show.
    EXPECT_EQ(LPSTR_TEXTCALLBACK, info.lpszText) << "custom tooltips ask the owner";
    tabs.RemoveTab(1);
    EXPECT_EQ(1, tabs.GetToolTip()->GetToolCount());
}

TEST_F(TabWndTest, AccessibleHitTestNamesTheTabUnderThePoint)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B"});
    CPoint pt = TabCenter(tabs, 1);
    // accHitTest takes screen coordinates, while the centre of the tab is in client ones.
    tabs.ClientToScreen(&pt);
    VARIANT var;
    EXPECT_EQ(S_OK, tabs.accHitTest(pt.x, pt.y, &var));
    EXPECT_EQ(VT_I4, var.vt);
    // Accessible children are numbered from 1, as 0 stands for the object itself, so the tab with
    // index 1 is child 2.
    EXPECT_EQ(2, var.lVal);
    EXPECT_EQ(CString(L"B"), tabs.m_AccData.m_strName);
    EXPECT_EQ(E_INVALIDARG, tabs.accHitTest(pt.x, pt.y, nullptr));
}

// These tabs scroll by whole tabs until the last one stands first, which goes beyond the offset
// that would just bring the end of the strip into view.
TEST_F(TabWndTest, SlopedTabsScrollPastTheLargestOffset)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_VS2005, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 200, 100));
    AddTabs(tabs, {L"First document", L"Second document", L"Third"});
    const HWND hwndRight = tabs.GetScrollRightButton().GetSafeHwnd();
    for (int i = 0; i < 2; ++i)
        tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)hwndRight);
    // Two clicks move the first visible tab from 0 to 2, the last of the three.
    EXPECT_EQ(2, tabs.GetFirstVisibleTabNum());
    EXPECT_GT(tabs.GetTabsOffset(), tabs.GetTabsOffsetMax()) << "only clamped at 0";
    EXPECT_FALSE(tabs.GetScrollRightButton().IsWindowEnabled()) << "the last tab is the first shown";
    // A message sent directly arrives although the button is disabled, so the handler itself has
    // to stop at the last tab.
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)hwndRight);
    EXPECT_EQ(2, tabs.GetFirstVisibleTabNum());
}

TEST_F(TabWndTest, ALayoutPaintsTheStripAndItsButtonsAtOnce)
{
    // Laying out repaints the tab window and every button it places there
    // and then: nothing is left for the message loop to paint, and what the
    // window shows is drawn anew.
    const COLORREF kStale = RGB(1, 2, 3);
    for (int nStyle : {CZaraTabWnd::STYLE_3D_SCROLLED, CZaraTabWnd::STYLE_FLAT}) {
        SCOPED_TRACE(nStyle);
        CZaraTabWnd& tabs = MakeTabs(nStyle, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 300, 200), TRUE);
        AddTabs(tabs, {L"one", L"two", L"three"});
        // The host has to be visible: hidden windows gather no update region, and their DCs would
        // show no pixels to read back.
        m_host.ShowWindow(SW_SHOWNA);
        m_host.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ASSERT_FALSE(tabs.GetUpdateRect(nullptr, FALSE));
        ASSERT_LT(0, VisibleButtons(tabs));
        // Buttons that are not shown are left out, since nothing is painted for them.
        std::vector<HWND> shown;
        for (POSITION pos = tabs.m_lstButtons.GetHeadPosition(); pos != nullptr;) {
            const HWND hwnd = tabs.m_lstButtons.GetNext(pos);
            if (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE)
                shown.push_back(hwnd);
        }
        // Stale pixels over the strip and the buttons, left unmarked.
        CRect rectArea;
        tabs.GetTabsRect(rectArea);
        // Near the right end of the tab area, away from the three short tabs at its start.
        const CPoint ptStrip(rectArea.right - 2, rectArea.CenterPoint().y);
        {
            // Drawing through a client DC changes the pixels without invalidating anything, so
            // only a layout that really repaints can remove the colour.
            CClientDC dc(&tabs);
            dc.FillSolidRect(rectArea, kStale);
            // Confirms that pixels can be read back from the window; if they could not, the later
            // check for a different colour would pass for the wrong reason.
            ASSERT_EQ(kStale, dc.GetPixel(ptStrip));
        }
        for (HWND hwnd : shown) {
            CRect rectButton;
            ::GetClientRect(hwnd, rectButton);
            HDC hdc = ::GetDC(hwnd);
            CDC::FromHandle(hdc)->FillSolidRect(rectButton, kStale);
            ::ReleaseDC(hwnd, hdc);
        }

        tabs.RecalcLayout();
        // Checked together with the pixels: an empty region alone could also mean that the layout
        // never asked for a repaint.
        EXPECT_FALSE(tabs.GetUpdateRect(nullptr, FALSE));
        {
            CClientDC dc(&tabs);
            EXPECT_NE(kStale, dc.GetPixel(ptStrip)) << "the strip is drawn anew";
        }
        for (HWND hwnd : shown) {
            EXPECT_FALSE(::GetUpdateRect(hwnd, nullptr, FALSE));
            HDC hdc = ::GetDC(hwnd);
            EXPECT_NE(kStale, ::GetPixel(hdc, 0, 0)) << "the button is drawn anew";
            ::ReleaseDC(hwnd, hdc);
        }
        m_host.ShowWindow(SW_HIDE);
        // Destroyed before the next style is tried, so the two windows do not lie over each other
        // in the same place of the host.
        tabs.DestroyWindow();
    }
}

TEST_F(TabWndTest, AStaticPageKeepsTheSystemsColours)
{
    // The tab window leaves the colours of its pages to the system: a
    // static page asking for them gets the system's answer.
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    // The page is a plain child and never added as a tab; the colour message goes to the parent
    // either way.
    CWnd* pPage = MakePage(tabs, 77, L"No folder picked");
    ASSERT_NE(nullptr, pPage);
    CClientDC dc(pPage);
    struct Answer {
        LRESULT lBrush;
        COLORREF clrText;
        COLORREF clrBack;
        int nBkMode;
    };
    // Asks once through the tab window and once straight through DefWindowProc. The colours and
    // mode are set to odd values before both, so that the second answer does not inherit what the
    // first left in the DC.
    auto ask = [&](bool bSystem) {
        dc.SetTextColor(RGB(9, 9, 9));
        dc.SetBkColor(RGB(8, 8, 8));
        dc.SetBkMode(OPAQUE);
        const WPARAM wParam = reinterpret_cast<WPARAM>(dc.GetSafeHdc());
        const LPARAM lParam = reinterpret_cast<LPARAM>(pPage->GetSafeHwnd());
        Answer answer;
        // The system's answer is taken for the same window, DC and page, so the two results differ
        // only if the tab window changes something.
        answer.lBrush = bSystem ? ::DefWindowProcW(tabs.GetSafeHwnd(), WM_CTLCOLORSTATIC, wParam, lParam)
                                : tabs.SendMessage(WM_CTLCOLORSTATIC, wParam, lParam);
        answer.clrText = dc.GetTextColor();
        answer.clrBack = dc.GetBkColor();
        answer.nBkMode = dc.GetBkMode();
        return answer;
    };
    const Answer got = ask(false);
    const Answer want = ask(true);
    EXPECT_EQ(want.lBrush, got.lBrush);
    EXPECT_EQ(want.clrText, got.clrText);
    EXPECT_EQ(want.clrBack, got.clrBack);
    EXPECT_EQ(want.nBkMode, got.nBkMode);
}

TEST_F(TabWndTest, ALayoutPutsEveryButtonWhereItBelongsWhereverItWas)
{
    // A button already in place is left alone by a layout; one moved, sized
    // or hidden by anyone else is put back, and a new size moves them all to
    // where a window made at that size has them.
    auto buttonRects = [](CZaraTabWnd& tabs) {
        std::vector<CRect> rects;
        for (POSITION pos = tabs.m_lstButtons.GetHeadPosition(); pos != nullptr;) {
            const HWND hwnd = tabs.m_lstButtons.GetNext(pos);
            CRect rect;
            if (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) {
                ::GetWindowRect(hwnd, rect);
                ::MapWindowPoints(nullptr, tabs.GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rect), 2);
            }
            rects.push_back(rect);
        }
        return rects;
    };
    for (int nStyle : {CZaraTabWnd::STYLE_3D_SCROLLED, CZaraTabWnd::STYLE_FLAT, CZaraTabWnd::STYLE_3D_VS2005}) {
        SCOPED_TRACE(nStyle);
        CZaraTabWnd& tabs = MakeTabs(nStyle, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 300, 200), TRUE);
        AddTabs(tabs, {L"one", L"two", L"three"});
        const std::vector<CRect> placed = buttonRects(tabs);
        // Two are needed: one to be hidden and at least one to be moved.
        ASSERT_LT(1, VisibleButtons(tabs));

        tabs.RecalcLayout();
        EXPECT_EQ(placed, buttonRects(tabs));
        bool bHidOne = false;
        for (POSITION pos = tabs.m_lstButtons.GetHeadPosition(); pos != nullptr;) {
            const HWND hwnd = tabs.m_lstButtons.GetNext(pos);
            if (!(::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE))
                continue;
            // The first visible button is hidden; those after it are moved to (3, 4) and made 5 by
            // 6, so both kinds of interference are present at once.
            if (!bHidOne)
                ::ShowWindow(hwnd, SW_HIDE);
            else
                ::SetWindowPos(hwnd, nullptr, 3, 4, 5, 6, SWP_NOZORDER | SWP_NOACTIVATE);
            bHidOne = true;
        }
        // Makes sure that the interference took effect, or the layout would have nothing to
        // repair.
        ASSERT_NE(placed, buttonRects(tabs));
        tabs.RecalcLayout();
        EXPECT_EQ(placed, buttonRects(tabs));

        tabs.SetWindowPos(nullptr, 0, 0, 420, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        // Made at the new size from the start, it tells where the buttons belong, so the test
        // needs no coordinates of its own.
        CZaraTabWnd& fresh = MakeTabs(nStyle, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 420, 150), TRUE);
        AddTabs(fresh, {L"one", L"two", L"three"});
        const std::vector<CRect> resized = buttonRects(fresh);
        // The new size must give other places than the old one, or the comparison after it would
        // hold even for buttons that never moved.
        EXPECT_NE(placed, resized);
        EXPECT_EQ(resized, buttonRects(tabs));
        tabs.DestroyWindow();
        fresh.DestroyWindow();
    }
}

TEST_F(TabWndTest, WhilePaintingIsDeferredAChangeIsMarkedForTheNextPaint)
{
    // Resizing and a new border paint the tab window at once; with a
    // deferral alive on the thread they leave the window waiting for the
    // next paint instead, and only that.
    struct Case {
        const char* pszName;
        void (*pfnChange)(CZaraTabWnd&);
    };
    const Case cases[] = {
        {"resize", [](CZaraTabWnd& tabs) {
             CRect rect;
             tabs.GetWindowRect(rect);
             // Switches between 300 and 280, so both passes of the loop change the size; setting
             // the same size twice would cause no layout and no paint.
             tabs.SetWindowPos(nullptr, 0, 0, rect.Width() == 300 ? 280 : 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"border", [](CZaraTabWnd& tabs) { tabs.SetTabBorderSize(tabs.GetTabBorderSize() == 3 ? 4 : 3, TRUE); }},
    };
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 300, 200));
    AddTabs(tabs, {L"one", L"two", L"three"});
    m_host.ShowWindow(SW_SHOWNA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The pass without a deferral comes first and shows that the same change paints at once
        // when nothing holds it back.
        for (bool bDefer : {false, true}) {
            SCOPED_TRACE(bDefer);
            m_host.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            ASSERT_FALSE(tabs.GetUpdateRect(nullptr, FALSE));
            {
                // Held by a pointer so that the deferral exists in one pass only, while its life
                // still ends with this block.
                std::unique_ptr<zara::PaintDeferral> pDeferral(bDefer ? new zara::PaintDeferral : nullptr);
                EXPECT_EQ(bDefer, zara::PaintDeferral::IsActive() != FALSE);
                c.pfnChange(tabs);
                EXPECT_EQ(bDefer, tabs.GetUpdateRect(nullptr, FALSE) != FALSE);
            }
            EXPECT_FALSE(zara::PaintDeferral::IsActive());
            // The end of the deferral need not paint by itself; one ordinary update is enough to
            // clear what was left waiting.
            m_host.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_FALSE(tabs.GetUpdateRect(nullptr, FALSE));
        }
    }
    m_host.ShowWindow(SW_HIDE);
}

TEST_F(TabWndTest, ActivatingAndRepaintingPaintAtOnceEvenWhilePaintingIsDeferred)
{
    // An activated tab window is invalidated and updated, and its own
    // repaints (a new colour scheme, a dragged scroll-bar splitter) paint at
    // once: a deferral alive on the thread leaves nothing waiting either.
    struct Case {
        const char* pszName;
        int nStyle;
        void (*pfnChange)(CZaraTabWnd&);
    };
    const Case cases[] = {
        {"activate", CZaraTabWnd::STYLE_3D_SCROLLED,
         [](CZaraTabWnd& tabs) { tabs.SetActiveTab(tabs.GetActiveTab() == 0 ? 1 : 0); }},
        {"auto colours", CZaraTabWnd::STYLE_3D_SCROLLED,
         [](CZaraTabWnd& tabs) { tabs.EnableAutoColor(!tabs.IsAutoColor()); }},
        {"splitter drag", CZaraTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL,
         [](CZaraTabWnd& tabs) {
             const CPoint pt = tabs.GetScrollSplitterRect().CenterPoint();
             tabs.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
             // The button is not released, so the drag is still going on when the pending paint is
             // checked.
             tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x - 40, pt.y));
         }},
    };
    m_host.ShowWindow(SW_SHOWNA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraTabWnd& tabs = MakeTabs(c.nStyle, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 500, 200));
        AddTabs(tabs, {L"one", L"two", L"three"});
        // The one pixel forces a layout with the tabs present, which gives the shared scroll bar
        // and its splitter their places.
        tabs.SetWindowPos(nullptr, 0, 0, 501, 200, SWP_NOZORDER | SWP_NOMOVE);
        m_host.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ASSERT_FALSE(tabs.GetUpdateRect(nullptr, FALSE));
        {
            const zara::PaintDeferral deferral;
            c.pfnChange(tabs);
            CRect rectPending;
            // The opposite of the resize and border cases: the deferral is alive here, and still
            // nothing may be waiting.
            EXPECT_FALSE(tabs.GetUpdateRect(rectPending, FALSE))
                << rectPending.left << "," << rectPending.top << "," << rectPending.right << "," << rectPending.bottom;
        }
        // The splitter case leaves the mouse captured; the cancel ends that drag before the next
        // window is made.
        if (::GetCapture() == tabs.GetSafeHwnd())
            tabs.SendMessage(WM_CANCELMODE);
        // The windows are made in the same place of the host, so the finished one is hidden to
        // keep it from covering the next.
        tabs.ShowWindow(SW_HIDE);
    }
    m_host.ShowWindow(SW_HIDE);
}

// The shared scroll bar's splitter starts a pixel below the bar, whichever
// side the tabs are on.
TEST_F(TabWndTest, TheScrollBarSplitterStartsAPixelBelowTheBar)
{
    for (int nLocation : {CZaraTabWnd::LOCATION_BOTTOM, CZaraTabWnd::LOCATION_TOP}) {
        SCOPED_TRACE(nLocation);
        CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, nLocation, CRect(0, 0, 500, 200));
        AddTabs(tabs, {L"A", L"B"});
        tabs.SetWindowPos(nullptr, 0, 0, 501, 200, SWP_NOZORDER | SWP_NOMOVE);
        CRect rectBar;
        tabs.GetSharedScrollBar()->GetWindowRect(rectBar);
        // Brought into the tab window's client coordinates, in which the splitter is given.
        tabs.ScreenToClient(rectBar);
        ASSERT_FALSE(rectBar.IsRectEmpty());
        const CRect rectSplitter = tabs.GetScrollSplitterRect();
        // A bar from 180 to 197 would have its splitter from 181 to 197: one pixel lower at the
        // top, level at the bottom, and touching the left end of the bar.
        EXPECT_EQ(rectBar.top + 1, rectSplitter.top);
        EXPECT_EQ(rectBar.bottom, rectSplitter.bottom);
        EXPECT_EQ(rectBar.left, rectSplitter.right);
    }
}

namespace {

// A window that counts the touch gestures it is sent.
class CGestureRecorder : public CWnd {
public:
    int m_nGestures = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GESTURE) {
            ++m_nGestures;
            // Handled here and not passed on. The 1 lets the sender see that the answer of this
            // very window came back.
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

// Two recorders are set up, one as the active tab's page and one as the active top-level window,
// so the counts show which of them got the gesture.
TEST_F(TabWndTest, AGestureGoesToTheActiveTopLevelWindowNotToTheActiveTab)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    CGestureRecorder page;
    ASSERT_TRUE(page.Create(L"STATIC", L"page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabs, 150));
    tabs.AddTab(&page, L"Page", (UINT)-1, FALSE);
    ASSERT_EQ(&page, tabs.GetActiveWnd());

    CGestureRecorder active;
    ASSERT_TRUE(active.CreateEx(0, AfxRegisterWndClass(0), L"active", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50),
                                nullptr, 0));
    active.SetActiveWindow();
    // The system may refuse to activate a window; without this the test would blame the tab window
    // for it.
    ASSERT_EQ(active.GetSafeHwnd(), ::GetActiveWindow());

    EXPECT_EQ(1, tabs.SendMessage(WM_GESTURE, GID_PAN, 0)) << "the active window's answer";
    EXPECT_EQ(1, active.m_nGestures);
    EXPECT_EQ(0, page.m_nGestures) << "the active tab's window is not the target";
    tabs.RemoveAllTabs();
    tabs.SendMessage(WM_GESTURE, GID_PAN, 0);
    // The count goes from 1 to 2: the target does not depend on there being a tab.
    EXPECT_EQ(2, active.m_nGestures) << "with no tab too";
    active.DestroyWindow();
    page.DestroyWindow();
}

// The repeat delays the tab window last gave its scroll buttons.
std::map<HWND, int>& RepeatDelays()
{
    static std::map<HWND, int> s_delays;
    return s_delays;
}

TEST_F(TabWndTest, ScrollButtonsRepeatOnlyOutsideMenuModeAndTheNotebookStyle)
{
    zara::DockingControlsTable table;
    // Keeps the last delay given to each button, so a case that switches back and forth is judged
    // by where it ends.
    table.pfnSetTabButtonRepeat = [](CButton* pButton, int nDelay) { RepeatDelays()[pButton->GetSafeHwnd()] = nDelay; };
    const zara::DockingControlsTable* pOld = &zara::DockingControls();
    zara::SetDockingControlsTable(&table);
    // Declared after the table, so it is destroyed first: the old table is registered again before
    // this local one goes away.
    ScopedRestore restore([pOld] { zara::SetDockingControlsTable(pOld); });

    const struct {
        const char* pszName;
        int nStyle;
        std::function<void(CZaraTabWnd&)> change;
        int nDelay;
    } kCases[] = {
        {"as made", CZaraTabWnd::STYLE_3D_SCROLLED, [](CZaraTabWnd&) {}, 50},
        {"menu mode", CZaraTabWnd::STYLE_3D_SCROLLED, [](CZaraTabWnd& t) { t.EnableTabDocumentsMenu(TRUE); }, 0},
        {"menu mode on and off", CZaraTabWnd::STYLE_3D_SCROLLED,
         [](CZaraTabWnd& t) {
             t.EnableTabDocumentsMenu(TRUE);
             t.EnableTabDocumentsMenu(FALSE);
         },
         50},
        {"notebook without new buttons", CZaraTabWnd::STYLE_3D_SCROLLED,
         [](CZaraTabWnd& t) { t.SetTabStyle(CZaraTabWnd::STYLE_3D_ONENOTE, FALSE); }, 0},
        {"notebook made", CZaraTabWnd::STYLE_3D_ONENOTE, [](CZaraTabWnd&) {}, 0},
        {"notebook left without new buttons", CZaraTabWnd::STYLE_3D_ONENOTE,
         [](CZaraTabWnd& t) { t.SetTabStyle(CZaraTabWnd::STYLE_3D_SCROLLED, FALSE); }, 50},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Handles of the case before would otherwise remain in the map and break the comparison.
        RepeatDelays().clear();
        CZaraTabWnd& tabs = MakeTabs(c.nStyle);
        AddTabs(tabs, {L"First", L"Second"});
        c.change(tabs);
        // The maps are compared whole, which also shows that no button other than the scroll pair
        // was given a delay.
        const std::map<HWND, int> expected = {{tabs.GetScrollLeftButton().GetSafeHwnd(), c.nDelay},
                                              {tabs.GetScrollRightButton().GetSafeHwnd(), c.nDelay}};
        EXPECT_EQ(expected, RepeatDelays());
    }
}

TEST_F(TabWndTest, SettingTheNotebookStyleTurnsHotTrackingOn)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    ASSERT_FALSE(tabs.m_bHighLightTabs);
    // The first test sees this flag after Create; here it has to follow a change of style on a
    // live window that keeps its buttons.
    tabs.SetTabStyle(CZaraTabWnd::STYLE_3D_ONENOTE, FALSE);
    EXPECT_TRUE(tabs.m_bHighLightTabs);
}

// A tab's window that notes every show or hide it is told of.
class CShowWatchPage : public CWnd {
public:
    std::vector<BOOL> m_shown;

protected:
    // wParam of WM_SHOWWINDOW is TRUE when the window is being shown and FALSE when it is being
    // hidden, so m_shown reads as the sequence of both.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW)
            m_shown.push_back((BOOL)wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The request stands for the tab before the placeholder and runs the whole
// activation: with inactive windows hidden its page is hidden and shown
// again, and the owner hears of the change.
TEST_F(TabWndTest, AskingForTheNewTabWhileTheTabBeforeItIsActiveRunsTheWholeActivation)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    // Without this the inactive pages would not be hidden, and the hide and show looked for below
    // would not take place.
    tabs.SetHideInactiveWindows(TRUE);
    AddTabs(tabs, {L"First"});
    CShowWatchPage page;
    ASSERT_TRUE(page.Create(L"STATIC", L"Second", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabs, 150));
    tabs.AddTab(&page, L"Second", (UINT)-1, FALSE);
    tabs.EnableNewTab(TRUE);
    // Two pages and the placeholder, which is last with index 2.
    ASSERT_EQ(3, tabs.GetTabsNum());
    ASSERT_TRUE(tabs.SetActiveTab(1));
    page.m_shown.clear();
    m_host.m_log.clear();

    // Index 2 is the placeholder; the request is turned into one for tab 1, which is active
    // already, and must not end there as needless.
    EXPECT_TRUE(tabs.SetActiveTab(2));
    EXPECT_EQ(1, tabs.GetActiveTab());
    std::vector<std::pair<UINT, WPARAM>> notices;
    for (const TabMessage& m : m_host.m_log)
        if (m.nMessage == ZARA_ON_CHANGING_ACTIVE_TAB || m.nMessage == ZARA_ONCHANGE_ACTIVE_TAB)
            notices.emplace_back(m.nMessage, m.wParam);
    // Both notices name tab 1, the tab really activated, and not the index 2 that was asked for.
    // The one before the change comes first.
    const std::vector<std::pair<UINT, WPARAM>> expected = {{ZARA_ON_CHANGING_ACTIVE_TAB, 1},
                                                           {ZARA_ONCHANGE_ACTIVE_TAB, 1}};
    EXPECT_EQ(expected, notices) << "the owner hears of the activation";
    // Hidden first, then shown: the other way round the active page would end up out of sight.
    EXPECT_EQ(std::vector<BOOL>({FALSE, TRUE}), page.m_shown) << "the page is hidden and shown again";
    // The tabs are removed while the page still exists, so the tab window does not go on with a
    // destroyed page.
    tabs.RemoveAllTabs();
    page.DestroyWindow();
}

TEST_F(TabWndTest, ATabTooNarrowForACloseButtonGetsNoLabelTooltipItHadNot)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 400, 200));
    tabs.SetTabCloseButtonMode(2);
    AddTabs(tabs, {L"A longer label", L""});
    // A tall strip: the tab with an empty label is narrower than 3/2 of it.
    CFont font;
    // The size is in tenths of a point, so this is a font of 24 points.
    font.CreatePointFont(240, L"Tahoma");
    tabs.SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), TRUE);
    const auto labelToolRect = [&tabs](int iTab) {
        CToolInfo info;
        EXPECT_TRUE(tabs.GetToolTip()->GetToolInfo(info, &tabs, (UINT)tabs.GetTabID(iTab)));
        return CRect(info.rect);
    };
    CRect rectTab;
    tabs.GetTabRect(1, rectTab);
    // The limit for a close button is one and a half times the height: a tab 46 high would have to
    // be 46 * 3 / 2 = 69 wide.
    ASSERT_LT(rectTab.Width(), rectTab.Height() * 3 / 2) << "narrow";
    ASSERT_TRUE(labelToolRect(1).IsRectEmpty()) << "the whole label shows";

    // The pointer over it: no close button and still no label tooltip.
    tabs.m_iHighlighted = 1;
    tabs.OnHighlightedTabChanged(-1);
    CRect rectClose;
    tabs.GetTabCloseButtonRect(1, rectClose);
    EXPECT_TRUE(rectClose.IsRectEmpty());
    // A tab that cannot have the button is easily taken for one whose label is cut; its label
    // still shows whole, so its tool stays empty.
    EXPECT_TRUE(labelToolRect(1).IsRectEmpty());
    tabs.m_iHighlighted = -1;
    // Takes the font away from the window before the local CFont is destroyed.
    tabs.SendMessage(WM_SETFONT, 0, TRUE);
}

// An option set to the value it has already leaves the layout alone; a
// new value lays the window out once.
TEST_F(TabWndTest, AnOptionSetToItsOwnValueLeavesTheLayoutAlone)
{
    struct Case {
        const char* pszName;
        void (*pfnSet)(CZaraTabWnd& tabs);
        std::wstring strLayout;  // the one layout the two calls run
    };
    const Case cases[] = {
        {"close buttons on tabs", [](CZaraTabWnd& tabs) { tabs.SetTabCloseButtonMode(2); },
         L"close 2, resize 0, buttons 1"},
        {"the active tab's close button", [](CZaraTabWnd& tabs) { tabs.EnableActiveTabCloseButton(TRUE); },
         L"close 1, resize 0, buttons 1"},
        {"the resize edge", [](CZaraTabWnd& tabs) { tabs.SetResizeMode(1); }, L"close 0, resize 1, buttons 1"},
        {"the buttons", [](CZaraTabWnd& tabs) { tabs.ShowButtons(FALSE); }, L"close 0, resize 0, buttons 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Made here and not by MakeTabs, which creates plain CZaraTabWnd objects that note
        // nothing.
        CLayoutNotingTabs tabs;
        ASSERT_TRUE(tabs.Create(CZaraTabWnd::STYLE_FLAT, CRect(0, 0, 300, 200), &m_host, 1));
        AddTabs(tabs, {L"One", L"Two", L"Three"});
        tabs.m_layouts.clear();
        c.pfnSet(tabs);
        // The same value a second time, which must add no entry to m_layouts.
        c.pfnSet(tabs);
        // A list of exactly one entry: an empty one would mean that the first call laid nothing
        // out, and the text shows that the option was already set when the layout began.
        EXPECT_EQ(std::vector<std::wstring>{c.strLayout}, tabs.m_layouts);
        // The window is destroyed while the derived object is still whole, so messages sent during
        // it still find the override and its list.
        tabs.DestroyWindow();
    }
}

}  // namespace tab_window_test_unit
