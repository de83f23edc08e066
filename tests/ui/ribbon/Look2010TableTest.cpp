// What the ribbon tells the 2010 look of its elements, bars and
// categories.

#include "CZaraButton.h"
#include "CZaraGlobalData.h"
#include "CZaraListBox.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonMainPanel.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraStatic.h"
#include "CZaraVisualManager2010.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookRibbonTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace look2010_table_test_unit {

TEST(RibbonLook2010Table, ElementsTellTheirBackstageEditAndMenuState)
{
    // The look reads the ribbon through this table of function pointers. Each test first asserts
    // the entries it is about, as a call through a null one would end the whole run.
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnGetElement2010);
    struct Case {
        const char* name;
        bool bEdit, bBackstage;
    };
    const Case cases[] = {{"button", false, false}, {"backstage command", false, true}, {"edit", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraRibbonButton button(1, L"Open");
        CZaraRibbonEdit edit(2, 60, L"Find");
        // The cast gives both branches of the conditional one pointer type. Both elements are
        // built on each pass, but just the chosen one is changed and asked.
        CZaraBaseRibbonElement* p = c.bEdit ? static_cast<CZaraBaseRibbonElement*>(&edit) : &button;
        p->SetBackstageViewMode(c.bBackstage);
        zara::LookRibbon2010Element e;
        t.pfnGetElement2010(p, e);
        EXPECT_EQ(c.bEdit, (bool)e.bIsRibbonEdit);
        EXPECT_EQ(c.bBackstage, (bool)e.bInBackstageView);
        // Neither element was put in a menu or serves as a panel's default button, so these two
        // stay false in all the cases.
        EXPECT_FALSE(e.bHasParentMenu);
        EXPECT_FALSE(e.bDefaultPanelButton);
    }
}

TEST(RibbonLook2010Table, BarTellsItsNavigationLevelAndQuickAccessToolbarPlace)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnGetBar2010);
    CZaraRibbonBar bar;
    zara::LookRibbon2010Bar info;
    t.pfnGetBar2010(&bar, info);
    // Compared with the bar's own getter, so the test does not fix what the level of an idle bar
    // is.
    EXPECT_EQ(bar.GetKeyboardNavLevel(), info.nNavigationLevel);
    // Bit 2 of the options is clear while the quick access toolbar is on top and set once it is
    // not, as the second reading shows.
    EXPECT_EQ(0u, info.dwOptions & 2);
    EXPECT_FALSE(info.bHasCategory);
    bar.SetQuickAccessToolbarOnTop(FALSE);
    t.pfnGetBar2010(&bar, info);
    EXPECT_EQ(2u, info.dwOptions & 2);
}

// A backstage command that opens a view (its first sub-item), an element
// that its panel lays out as a toolbar, and an edit whose element is so.
TEST(RibbonLook2010Table, ElementsTellTheirBackstageViewMenuModeAndPanelLayout)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnEditPanelLayout);
    struct Case {
        const char* name;
        bool bBackstage, bSubItem, bToolbar;
        bool bView;
    };
    // A view needs both conditions: backstage mode without a sub-item gives none, and neither does
    // a sub-item outside the backstage. The toolbar flag is reported independently of the two.
    const Case cases[] = {
        {"backstage command with a view", true, true, false, true},
        {"backstage command alone", true, false, false, false},
        {"ribbon button with sub-items", false, true, false, false},
        {"button laid out as a toolbar", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraRibbonButton button(ID_RT_OPEN, L"Open");
        if (c.bSubItem)
            button.AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
        button.SetBackstageViewMode(c.bBackstage);
        // Set by hand, as the button belongs to no panel that would lay it out.
        button.m_bToolbarMode = c.bToolbar;
        zara::LookRibbon2010Element e;
        t.pfnGetElement2010(&button, e);
        EXPECT_EQ(c.bView, (bool)e.bHasBackstageSubItem);
        EXPECT_EQ(c.bToolbar, (bool)e.bPanelLayout);
        EXPECT_FALSE(e.bMenuMode);
    }
    CZaraRibbonEdit edit(ID_RT_PLAIN, 60, L"Find");
    // The control is tied to the edit element but gets no window. The answer follows a flag
    // changed after the control was built, so it is read from the element at each call.
    CZaraRibbonEditCtrl ctrl(edit);
    EXPECT_FALSE(t.pfnEditPanelLayout(&ctrl));
    edit.m_bToolbarMode = TRUE;
    EXPECT_TRUE(t.pfnEditPanelLayout(&ctrl));
}

// A panel tells it is shown collapsed; a category tells whether the
// backstage view shows it.
TEST(RibbonLook2010Table, PanelsAndCategoriesTellTheirLayout)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnGetPanel2010);
    ASSERT_NE(nullptr, t.pfnCategoryInBackstage);
    CZaraRibbonBar bar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    for (bool bCollapsed : {false, true}) {
        SCOPED_TRACE(bCollapsed ? "collapsed" : "laid out");
        // The default button's rectangle decides: 40 by 80 means collapsed, an empty one means
        // laid out.
        pPanel->GetDefaultButton().SetRect(bCollapsed ? CRect(0, 0, 40, 80) : CRect(0, 0, 0, 0));
        zara::LookRibbon2010Panel panel;
        t.pfnGetPanel2010(pPanel, panel);
        EXPECT_EQ(bCollapsed, (bool)panel.bCollapsed);
        EXPECT_FALSE(panel.bDroppedDown);
    }

    // Three holders are tried in turn: the bar itself, a plain popup and the backstage view. The
    // first two must answer false, so merely being shown outside the bar is not enough.
    EXPECT_FALSE(t.pfnCategoryInBackstage(pCategory));
    CZaraRibbonPanelMenuBar popup;
    // This category is handed to the popup through SetCategory and is not added to the bar's own
    // list.
    auto* pShown = new CZaraRibbonCategory(&bar, L"Shown");
    popup.SetCategory(pShown, CSize(100, 60));
    EXPECT_FALSE(t.pfnCategoryInBackstage(pShown));
    CZaraRibbonPanel backstagePanel(L"Backstage");
    CZaraRibbonBackstageView view(&bar, &backstagePanel);
    auto* pBackstage = new CZaraRibbonCategory(&bar, L"File");
    view.SetCategory(pBackstage, CSize(100, 60));
    EXPECT_TRUE(t.pfnCategoryInBackstage(pBackstage));
}

// A category's own panel is the application menu's, the one panel of its
// category; other categories have none.
TEST(RibbonLook2010Table, CategoriesTellTheirOwnPanel)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnCategoryPanel);
    CZaraRibbonBar bar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    pCategory->AddPanel(new CZaraRibbonPanel(L"Clipboard"))->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    // This category has exactly one panel too, yet the answer is null: it is the kind of panel
    // that counts, not the number.
    EXPECT_EQ(nullptr, t.pfnCategoryPanel(pCategory));
    CZaraRibbonCategory* pMenu = bar.AddCategory(new CZaraRibbonCategory(&bar, L"File"));
    CZaraRibbonPanel* pMain = pMenu->AddPanel(new CZaraRibbonMainPanel);
    EXPECT_EQ(pMain, t.pfnCategoryPanel(pMenu));
}

namespace {

// A list box whose backstage flags the test sets.
class BackstageListBox : public CZaraListBox {
public:
    BackstageListBox(BOOL bBackstage, BOOL bTall)
    {
        // An inherited member cannot stand in the initializer list, so it is assigned in the body.
        m_bIsBackstageMode = bBackstage;
        SetTallItems(bTall);
    }
};

}  // namespace

// The controls of the backstage pages: a label, a list with both of its
// backstage flags, a push button; other windows are none of them.
TEST(RibbonLook2010Table, BackstageControlsTellTheirBackstageFlags)
{
    const zara::LookControlsTable& t = zara::LookControls();
    ASSERT_NE(nullptr, t.pfnIsWndBackstageMode);
    ASSERT_NE(nullptr, t.pfnIsBackstageList);
    ASSERT_NE(nullptr, t.pfnIsButtonBackstage);
    // No windows are created; the flags are read from the C++ objects alone.
    CZaraStatic label;
    CZaraButton button;
    CWnd other;
    for (BOOL bSet : {FALSE, TRUE}) {
        SCOPED_TRACE(bSet ? "backstage" : "plain");
        label.m_bBackstageMode = bSet;
        button.m_bBackstageMode = bSet;
        // Compared as BOOL, so a set flag must come back as exactly TRUE and not as some other
        // non-zero value.
        EXPECT_EQ(bSet, t.pfnIsWndBackstageMode(&label));
        EXPECT_EQ(bSet, t.pfnIsButtonBackstage(&button));
    }
    // A plain window has neither flag, so the function must find out the window's kind before it
    // reads one.
    EXPECT_FALSE(t.pfnIsWndBackstageMode(&other));
    const struct {
        // A list counts as a backstage list when both flags are set; either one alone gives FALSE.
        BOOL bBackstage, bTall, bList;
    } lists[] = {{TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}};
    for (const auto& c : lists) {
        BackstageListBox list(c.bBackstage, c.bTall);
        EXPECT_EQ(c.bList, t.pfnIsBackstageList(&list));
    }
    EXPECT_FALSE(t.pfnIsBackstageList(&other));
}

// The 2010 look paints a laid-out panel's background and nothing for a
// collapsed one, whose button stands for it.
TEST(RibbonLook2010Table, The2010LookPaintsNoBackgroundForACollapsedPanel)
{
    RibbonStyled2010Look styled;
    // The style's module is checked before the style itself, so that a failed load is told apart
    // from a style that did not become active.
    ASSERT_NE(nullptr, styled.m_hModule);
    ASSERT_TRUE(styled.m_look.IsStyleActive());
    CZaraRibbonBar bar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    const COLORREF clrBack = RGB(1, 2, 3);
    for (bool bCollapsed : {false, true}) {
        SCOPED_TRACE(bCollapsed ? "collapsed" : "laid out");
        // Same switch as in the layout test: a non-empty button rectangle collapses the panel.
        pPanel->GetDefaultButton().SetRect(bCollapsed ? CRect(0, 0, 60, 80) : CRect(0, 0, 0, 0));
        DibCanvas canvas(60, 80, clrBack);
        // The panel fills the canvas and its caption takes the bottom 16 rows, 64 to 80.
        styled.m_look.OnDrawRibbonPanel(&canvas.DC(), pPanel, CRect(0, 0, 60, 80), CRect(0, 64, 60, 80));
        // The equality works both ways: a collapsed panel must leave each pixel at the back
        // colour, and a laid-out one must change at least one.
        EXPECT_EQ(bCollapsed, canvas.CountNot(clrBack) == 0);
    }
}

// In a popup menu the 2010 look draws a split item by the part the mouse
// pressed: the pressed part in the pressed state, the other lit.
TEST(RibbonLook2010Table, The2010LookDrawsASplitMenuItemByThePressedPart)
{
    RibbonStyled2010Look styled;
    ASSERT_TRUE(styled.m_look.IsStyleActive());
    CZaraRibbonBar bar;
    CZaraRibbonButton source(ID_RT_SAVE, L"Paste");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_RT_PLAIN, L"Paste &Special");
    source.SetMenu(hMenu, TRUE);
    CZaraRibbonPanelMenuBar::ElementArray items;
    items.Add(&source);
    CZaraRibbonPanelMenuBar menuBar(&bar, items, FALSE);
    // Puts the panel into menu layout before the item is drawn, so that the item is treated as a
    // menu item.
    menuBar.GetPanel()->m_bMenuLayout = TRUE;
    // The test works on the element held by the menu bar's panel, not on the source. The cast
    // gives null for an element of another kind, which the assertion below catches.
    auto* pItem = DYNAMIC_DOWNCAST(CZaraRibbonButton, menuBar.GetPanel()->GetElement(0));
    ASSERT_NE(nullptr, pItem);
    pItem->SetRect(CRect(0, 0, 120, 24));
    {
        // This picture is thrown away. The item is drawn once before its command and menu
        // rectangles are read, and the assertions after it make sure that there is a menu part to
        // sample.
        DibCanvas canvas(120, 24);
        pItem->OnDraw(&canvas.DC());
    }
    ASSERT_TRUE(pItem->GetMenuPanelFlag());
    ASSERT_FALSE(pItem->GetMenuRect().IsRectEmpty());
    // One sample point in the middle of each part, used both to press that part and to compare its
    // colour.
    const CPoint ptCommand = pItem->GetCommandRect().CenterPoint(), ptMenu = pItem->GetMenuRect().CenterPoint();
    const COLORREF clrBack = RGB(1, 2, 3);
    // Puts the item in the state of a mouse press on one part, checks what the table reports, then
    // fills the button on the given canvas.
    auto draw = [&](DibCanvas& canvas, bool bMenuPart) {
        pItem->m_bIsHighlighted = TRUE;
        pItem->m_bIsPressed = !bMenuPart;
        pItem->m_bIsDroppedDown = bMenuPart;  // a hovered menu part opened its sub-menu
        // The item learns which part was pressed from the point alone, so this must come before
        // the table is asked.
        pItem->OnLButtonDown(bMenuPart ? ptMenu : ptCommand);
        zara::LookRibbon2010Element e;
        zara::LookRibbon().pfnGetElement2010(pItem, e);
        EXPECT_EQ(!bMenuPart, (bool)e.bCommandPressed);
        EXPECT_EQ(bMenuPart, (bool)e.bMenuPressed);
        styled.m_look.OnFillRibbonButton(&canvas.DC(), pItem);
    };
    // Both canvases start from the same colour, so a difference between them comes from the
    // pressed part.
    DibCanvas command(120, 24, clrBack), menu(120, 24, clrBack);
    draw(command, false);
    draw(menu, true);
    // Each part is compared with itself across the two drawings. Were the whole item painted in
    // one state whichever part was pressed, the two pictures would agree.
    EXPECT_NE(command.Pixel(ptCommand.x, ptCommand.y), menu.Pixel(ptCommand.x, ptCommand.y));
    EXPECT_NE(command.Pixel(ptMenu.x, ptMenu.y), menu.Pixel(ptMenu.x, ptMenu.y));
    // The dropped-down state was set by hand and is taken back before the menu is destroyed.
    pItem->m_bIsDroppedDown = FALSE;
    ::DestroyMenu(hMenu);
}

// The 2010 look: a checked backstage command that opens a view shows the
// view button with its icon, one without a view nothing; a category in the
// backstage view gets no background; an edit laid out as on a toolbar takes
// the window colour.
TEST(RibbonLook2010Table, The2010LookDrawsBackstageViewsCategoriesAndToolbarEdits)
{
    RibbonStyled2010Look styled;
    ASSERT_TRUE(styled.m_look.IsStyleActive());
    const COLORREF clrBack = RGB(1, 2, 3);
    for (bool bView : {false, true}) {
        SCOPED_TRACE(bView ? "opens a view" : "plain command");
        CZaraRibbonButton command(ID_RT_OPEN, L"Open");
        if (bView)
            command.AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Recent"));
        command.SetBackstageViewMode(TRUE);
        command.SetRect(CRect(0, 0, 120, 40));
        // Both commands are checked, so the sub-item is the sole difference between the two
        // passes.
        command.m_nCheck = 1;
        DibCanvas canvas(120, 40, clrBack);
        styled.m_look.OnFillRibbonButton(&canvas.DC(), &command);
        // With a view something must be painted; without one the canvas must stay wholly at the
        // back colour.
        EXPECT_EQ(bView, canvas.CountNot(clrBack) > 0);
    }

    CZaraRibbonBar bar;
    CZaraRibbonPanel backstagePanel(L"Backstage");
    CZaraRibbonBackstageView view(&bar, &backstagePanel);
    CZaraRibbonPanelMenuBar popup;
    for (bool bBackstage : {false, true}) {
        SCOPED_TRACE(bBackstage ? "in the backstage view" : "in a popup");
        // Each pass gives a new category to one of the two holders. The cast to a reference makes
        // the conditional name the view or the popup itself, not a copy.
        auto* pCategory = new CZaraRibbonCategory(&bar, L"File");
        (bBackstage ? static_cast<CZaraRibbonPanelMenuBar&>(view) : popup).SetCategory(pCategory, CSize(80, 60));
        DibCanvas canvas(80, 60, clrBack);
        styled.m_look.OnDrawRibbonCategoryBackground(&canvas.DC(), pCategory, CRect(0, 0, 80, 60));
        // In the backstage view no pixel may change, while the same call for the category in the
        // popup must paint.
        EXPECT_EQ(bBackstage, canvas.CountNot(clrBack) == 0);
    }

    CZaraRibbonEdit edit(ID_RT_PLAIN, 60, L"Find");
    CZaraRibbonEditCtrl ctrl(edit);
    const COLORREF clrOwn = styled.m_look.GetRibbonEditBackgroundColor(&ctrl, FALSE, FALSE, FALSE);
    // The starting colour must differ from the window colour, or the next check would prove
    // nothing about the toolbar flag.
    EXPECT_NE(g_globalData.m_clrWindow, clrOwn);
    edit.m_bToolbarMode = TRUE;
    EXPECT_EQ(g_globalData.m_clrWindow, styled.m_look.GetRibbonEditBackgroundColor(&ctrl, FALSE, FALSE, FALSE));
    // With the last argument set the button face colour wins, even though the edit is still in
    // toolbar mode.
    EXPECT_EQ(g_globalData.m_clrBtnFace, styled.m_look.GetRibbonEditBackgroundColor(&ctrl, FALSE, FALSE, TRUE));
}

// The 2010 look draws the controls of the backstage pages by their flags: a
// label's separator, a list's selected item, a push button.
TEST(RibbonLook2010Table, The2010LookDrawsBackstageControlsByTheirFlags)
{
    RibbonStyled2010Look styled;
    ASSERT_TRUE(styled.m_look.IsStyleActive());
    CZaraVisualManager2010& look = styled.m_look;
    const COLORREF clrBack = RGB(1, 2, 3);
    // Runs one drawing twice on equal canvases, first with the flag off and then on, and counts
    // the pixels that differ. A result above 0 means the look heeds the flag; what exactly it
    // paints is left open.
    auto differ = [&](const std::function<void(CDC*, BOOL)>& draw) {
        DibCanvas plain(120, 30, clrBack), flagged(120, 30, clrBack);
        draw(&plain.DC(), FALSE);
        draw(&flagged.DC(), TRUE);
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
                n += plain.Pixel(x, y) != flagged.Pixel(x, y) ? 1 : 0;
        return n;
    };
    const CRect rect(0, 0, 120, 30);
    {
        SCOPED_TRACE("label");
        CZaraStatic label;
        EXPECT_GT(differ([&](CDC* pDC, BOOL bSet) {
                      // One label serves both drawings, so the flag has to be set before each
                      // call.
                      label.m_bBackstageMode = bSet;
                      look.OnFillListBoxBackground(pDC, &label, rect, TRUE);
                  }),
                  0);
    }
    {
        SCOPED_TRACE("list");
        EXPECT_GT(differ([&](CDC* pDC, BOOL bSet) {
                      // The list takes its flags when constructed, so each drawing builds its own.
                      // Tall items stay on in both, which leaves the backstage flag to decide
                      // whether it is a backstage list.
                      BackstageListBox list(bSet, TRUE);
                      look.OnFillListBoxSelectedItem(pDC, &list, 0, rect, FALSE, TRUE);
                  }),
                  0);
    }
    {
        SCOPED_TRACE("push button");
        CZaraButton button;
        EXPECT_GT(differ([&](CDC* pDC, BOOL bSet) {
                      button.m_bBackstageMode = bSet;
                      // Set again before each drawing, so a colour left by the first call cannot
                      // influence the second.
                      COLORREF clrText = (COLORREF)-1;
                      look.OnDrawPushButton(pDC, rect, &button, clrText);
                  }),
                  0);
    }
}

namespace {

// A bar whose caption and tab row lie on glass as the test says.
class GlassRibbonBar : public CZaraRibbonBar {
public:
    // The flags are set directly, so the test needs neither a window nor a desktop that offers
    // glass.
    void SetGlass(BOOL bCaption, BOOL bTabs)
    {
        m_bCaptionOnGlass = bCaption;
        m_bTabsOnGlass = bTabs;
    }
};

}  // namespace

// The bar's two glass flags; the 2010 look draws the tab row's frame only
// when both are set.
TEST(RibbonLook2010Table, TheBarsGlassFlagsDecideTheTabRowFrame)
{
    RibbonStyled2010Look styled;
    ASSERT_TRUE(styled.m_look.IsStyleActive());
    GlassRibbonBar bar;
    const COLORREF clrBack = RGB(1, 2, 3);
    // The caption flag alone is among the cases, to show that one flag is not enough for the
    // frame.
    const struct {
        BOOL bCaption, bTabs;
    } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {TRUE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "caption " << c.bCaption << ", tabs " << c.bTabs);
        bar.SetGlass(c.bCaption, c.bTabs);
        zara::LookRibbon2010Bar info;
        zara::LookRibbon().pfnGetBar2010(&bar, info);
        EXPECT_EQ(c.bCaption, info.bCaptionOnGlass);
        // The reported bGlass carries the flag of the tab row; the caption has a field of its own.
        EXPECT_EQ(c.bTabs, info.bGlass);
        DibCanvas canvas(120, 40, clrBack);
        styled.m_look.OnDrawRibbonTabsFrame(&canvas.DC(), &bar, CRect(0, 0, 120, 40));
        // The frame is expected for TRUE and TRUE alone; in the other two cases the canvas must
        // stay untouched.
        EXPECT_EQ(c.bCaption && c.bTabs, canvas.CountNot(clrBack) > 0);
    }
}

}  // namespace look2010_table_test_unit
