// The Office 2007 look's ribbon popups, caption and application menu with
// the blue style loaded: the frame of a popup by the kind of ribbon menu bar
// it shows, the popup's margin, category backgrounds in popups and vertical
// layouts, the caption, the context separator and the main command buttons;
// each through ribbon and toolbars tables of the test's own, compared pixel
// for pixel with what the style's images draw.

#include "CZaraDrawManager.h"
#include "CZaraGlobalUtils.h"
#include "Look2007TestSupport.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookToolbarsTable.h"

namespace look2007_ribbon_popups_test {

namespace {

using look2007_test::kBack;
using look2007_test::SameContent;

// What the test's tables answer.
zara::LookRibbonMenuBar s_menuBar;
// The table's getters copy these records whole into the one the look passes in. A test fills in
// the fields it needs before it calls the look; the others keep their defaults.
zara::LookRibbonElement s_element;
zara::LookRibbonCategory s_category;
zara::LookRibbonTab s_tab;
zara::LookRibbonPanel s_panel;
zara::LookRibbonCaption s_caption;
zara::LookRibbonContextCaption s_context;
CWnd* s_pFrame = nullptr;             // the ribbon bar's frame
CZaraRibbonBar* s_pQuickAccessBar = nullptr;  // a buttons group's bar when it is a quick access toolbar
CWnd* s_pMenuBarWnd = nullptr;     // the popup's menu bar
CWnd* s_pRibbonMenuBar = nullptr;  // the window that is a ribbon panel menu bar
CRect s_rectAreaObject;            // a context caption's ribbon area object

// The look with its style type open to the tests.
class TypedLook : public CZaraVisualManager2007 {
public:
    TypedLook() : CZaraVisualManager2007(TRUE) {}
    // Changes the type number and nothing else: the images and colours stay those of the loaded
    // blue style. The tests can thus reach the branches for types below 20 without a second style.
    void SetStyleType(int nType) { m_nType = nType; }
    using CZaraVisualManager2007::FillCaptionGradient;
};

// Gives the look tables that answer from the statics above, so that ribbon bars, panels and menus
// need not exist. The objects passed to the look are mere pointers; what they are is decided by
// the records.
class Look2007RibbonPopups : public look2007_test::StyledTest {
protected:
    void SetUp() override
    {
        // The records outlive a test, so each is set back to its defaults here; a flag left by one
        // test would otherwise change what the next one draws.
        s_menuBar = zara::LookRibbonMenuBar();
        s_element = zara::LookRibbonElement();
        // Two pixels in from a canvas of 60 by 40, so that paint outside the element shows in the
        // comparison.
        s_element.rect = CRect(2, 2, 58, 38);
        s_category = zara::LookRibbonCategory();
        s_tab = zara::LookRibbonTab();
        s_panel = zara::LookRibbonPanel();
        s_caption = zara::LookRibbonCaption();
        s_context = zara::LookRibbonContextCaption();
        s_pFrame = nullptr;
        s_pQuickAccessBar = nullptr;
        s_pMenuBarWnd = s_pRibbonMenuBar = nullptr;
        s_rectAreaObject.SetRectEmpty();

        // Taken before SetLookRibbonTable replaces it below, as TearDown needs the table that was
        // there first. The toolbars table is handled the same way.
        m_pSavedRibbon = &zara::LookRibbon();
        m_ribbon.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
        m_ribbon.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_element; };
        m_ribbon.pfnGetCategory = [](CZaraRibbonCategory*, zara::LookRibbonCategory& c) { c = s_category; };
        m_ribbon.pfnGetTab = [](CZaraRibbonTab*, zara::LookRibbonTab& tab) { tab = s_tab; };
        m_ribbon.pfnGetContextCaption = [](CZaraRibbonContextCaption*, zara::LookRibbonContextCaption& c) {
            c = s_context;
        };
        // A window counts as a ribbon's menu bar when it is the one a test has named. The null
        // check matters: with both pointers null the comparison alone would call a missing window
        // a ribbon's. A test can so turn the same popup into an ordinary one by clearing
        // s_pRibbonMenuBar.
        m_ribbon.pfnAsPanelMenuBar = [](CWnd* pWnd) {
            return pWnd != nullptr && pWnd == s_pRibbonMenuBar ? reinterpret_cast<CZaraRibbonPanelMenuBar*>(pWnd)
                                                               : nullptr;
        };
        m_ribbon.pfnGetPanelMenuBar = [](const CZaraRibbonPanelMenuBar*, zara::LookRibbonMenuBar& bar) {
            bar = s_menuBar;
        };
        m_ribbon.pfnGetPanel = [](CZaraRibbonPanel*, zara::LookRibbonPanel& panel) { panel = s_panel; };
        m_ribbon.pfnGetCaption = [](CZaraRibbonBar*, zara::LookRibbonCaption& caption) { caption = s_caption; };
        m_ribbon.pfnBarFrame = [](CZaraRibbonBar*) { return s_pFrame; };
        m_ribbon.pfnQuickAccessBar = [](CZaraRibbonButtonsGroup*) { return s_pQuickAccessBar; };
        zara::SetLookRibbonTable(&m_ribbon);

        m_pSavedToolbars = &zara::LookToolbars();
        // Hands over the menu bar and leaves the other fields of the caller's record as they are.
        // What the popup's window is and whether it is a ribbon's are thus answered by two
        // separate tables.
        m_toolbars.pfnGetPopupMenu = [](CZaraPopupMenu*, zara::LookPopupMenu& menu) -> BOOL {
            menu.pMenuBar = s_pMenuBarWnd;
            return TRUE;
        };
        zara::SetLookToolbarsTable(&m_toolbars);
        look2007_test::StyledTest::SetUp();
        // m_typed is a look of its own beside the one the base fixture prepares, so it has to load
        // the style itself. This comes after the tables are set and the base fixture has run.
        m_typed.OnUpdateSystemColors();
        ASSERT_TRUE(m_typed.IsStyleLoaded());
    }
    void TearDown() override
    {
        // Both tables are members of the fixture, so the earlier ones go back before it is
        // destroyed.
        zara::SetLookRibbonTable(m_pSavedRibbon);
        zara::SetLookToolbarsTable(m_pSavedToolbars);
        look2007_test::StyledTest::TearDown();
    }

    zara::LookRibbonTable m_ribbon;
    zara::LookToolbarsTable m_toolbars;
    TypedLook m_typed;
    CWnd m_wndMenuBar;  // stands for the popup's menu bar; never created

private:
    const zara::LookRibbonTable* m_pSavedRibbon = nullptr;
    const zara::LookToolbarsTable* m_pSavedToolbars = nullptr;
};

}  // namespace

// ---- popup menus that show ribbon panel menu bars

TEST_F(Look2007RibbonPopups, MenuBorderFollowsTheKindOfRibbonMenuBar)
{
    using R = CZaraControlRenderer CZaraVisualManager2007::*;
    // The renderer is named by a pointer to member, so a row says which of the look's images to
    // expect and the loop applies it to m_typed.
    struct Case {
        const char* pszName;
        int nType;
        zara::LookRibbonMenuBar bar;
        R frame;  // null: nothing drawn
        bool bPopupBorder;  // the context menu's own frame instead
    };
    // A new record has no kind set; other stays that way and stands for a bar the look cannot
    // place.
    zara::LookRibbonMenuBar main, qat, category, floaty, panel, menuLook, other;
    main.bMainPanel = TRUE;
    qat.bQuickAccess = TRUE;
    category.bCategory = TRUE;
    floaty.bFloaty = TRUE;
    panel.bPanel = TRUE;
    // This bar is also a panel, which shows that the menu look is asked for before the kind: at
    // type 20 the panel branch would draw nothing here, whereas the context menu's frame is
    // expected.
    menuLook.bMenuLook = TRUE;
    menuLook.bPanel = TRUE;
    // The style type matters for two kinds: at type 10 a category and a panel both get the
    // category's background image as frame, while at type 20 the category gets none and the panel
    // depends on a border the blue style lacks.
    const Case cases[] = {
        {"main panel", 20, main, &CZaraVisualManager2007::m_ctrlRibbonMainPanel, false},
        {"quick access menu", 20, qat, &CZaraVisualManager2007::m_ctrlRibbonBorder_QAT, false},
        {"category", 20, category, nullptr, false},
        {"category, type 10", 10, category, &CZaraVisualManager2007::m_ctrlRibbonCategoryBack, false},
        {"floaty", 20, floaty, &CZaraVisualManager2007::m_ctrlRibbonBorder_Floaty, false},
        // The blue style has no panel border: nothing is drawn.
        {"panel", 20, panel, nullptr, false},
        {"panel, type 10", 10, panel, &CZaraVisualManager2007::m_ctrlRibbonCategoryBack, false},
        // A menu-looking bar, or one of no known kind, is framed as the
        // menu it is: here a context menu.
        {"menu look", 20, menuLook, nullptr, true},
        {"no kind", 20, other, nullptr, true},
    };
    // Both point at the same window, so the popup has a menu bar and that bar is a ribbon's. The
    // window is never created; the ribbon table compares its address.
    s_pMenuBarWnd = s_pRibbonMenuBar = &m_wndMenuBar;
    CZaraPopupMenu* pMenu = Object<CZaraPopupMenu>();
    const CRect rect(0, 0, 60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_menuBar = c.bar;
        m_typed.SetStyleType(c.nType);
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        m_typed.OnDrawMenuBorder(&drawn.DC(), pMenu, rect);
        // With no frame named and no popup border, nothing is drawn on the expected canvas, and
        // the comparison at the end then demands that the look leave its canvas bare.
        if (c.frame != nullptr)
            (m_typed.*c.frame).DrawFrame(&expected.DC(), rect, 0);
        if (c.bPopupBorder)
            m_typed.m_ctrlPopupBorder.DrawFrame(&expected.DC(), rect, 0);
        // Where a frame is expected it must leave a mark on the canvas. Otherwise an image that
        // draws nothing would let two bare canvases pass as equal.
        if (c.frame != nullptr || c.bPopupBorder) {
            EXPECT_NE(0, expected.CountNot(kBack, 0));
        }
        EXPECT_TRUE(SameContent(drawn, expected));
    }

    // A style with a panel border frames panel popups with it.
    ASSERT_FALSE(m_typed.m_ctrlRibbonBorder_Panel.IsValid());
    // Borrows the quick access border's parameters, which are known to work with this style, to
    // stand for a style that has a panel border. It changes m_typed for the rest of the test.
    ASSERT_TRUE(m_typed.m_ctrlRibbonBorder_Panel.Create(m_typed.m_ctrlRibbonBorder_QAT.GetParams()));
    m_typed.SetStyleType(20);
    s_menuBar = panel;
    {
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        m_typed.OnDrawMenuBorder(&drawn.DC(), pMenu, rect);
        m_typed.m_ctrlRibbonBorder_Panel.DrawFrame(&expected.DC(), rect, 0);
        EXPECT_NE(0, expected.CountNot(kBack, 0));
        EXPECT_TRUE(SameContent(drawn, expected));
    }

    // A popup whose menu bar is no ribbon's keeps the menu's frame.
    s_pRibbonMenuBar = nullptr;
    // The record still says main panel, though the window no longer counts as a ribbon's. A look
    // that read the record without asking first would draw the main panel's frame and fail.
    s_menuBar = main;
    DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
    m_typed.OnDrawMenuBorder(&drawn.DC(), pMenu, rect);
    m_typed.m_ctrlPopupBorder.DrawFrame(&expected.DC(), rect, 0);
    EXPECT_TRUE(SameContent(drawn, expected));
}


TEST_F(Look2007RibbonPopups, PopupMarginFollowsTheKindOfRibbonMenuBar)
{
    const int nGap = m_typed.GetPopupMenuGap();
    // The margin is an int, while the side comes from a rectangle's LONG; the cast lets the two be
    // compared.
    auto Left = [](const CZaraControlRenderer& r) { return (int)r.GetParams().Sides.left; };
    ASSERT_TRUE(m_typed.m_ctrlRibbonBorder_QAT.IsValid());
    ASSERT_TRUE(m_typed.m_ctrlRibbonBorder_Floaty.IsValid());
    // The blue style has no panel border: a panel popup then has none; with
    // one, its left side is the margin.
    ASSERT_FALSE(m_typed.m_ctrlRibbonBorder_Panel.IsValid());
    s_menuBar = zara::LookRibbonMenuBar();
    s_menuBar.bPanel = TRUE;
    // The answer is 0 here, not the menu gap, even though the bar is a panel: at this type the
    // margin is the border's left side, and there is no border yet.
    EXPECT_EQ(0, m_typed.GetRibbonPopupBorderSize(Object<CZaraRibbonPanelMenuBar>()));
    CZaraControlRendererParams params = m_typed.m_ctrlRibbonBorder_QAT.GetParams();
    // A left side of 5 makes the panel's margin a known number: the row for a panel at type 20
    // expects 5.
    params.Sides.left = 5;
    ASSERT_TRUE(m_typed.m_ctrlRibbonBorder_Panel.Create(params));
    struct Case {
        const char* pszName;
        int nType;
        zara::LookRibbonMenuBar bar;
        int nMargin;
    };
    zara::LookRibbonMenuBar main, main2010, qat, category, floaty, panel, menuLook, other;
    main.bMainPanel = TRUE;
    main2010.bMainPanel = main2010.b2010Look = TRUE;
    qat.bQuickAccess = TRUE;
    category.bCategory = TRUE;
    floaty.bFloaty = TRUE;
    panel.bPanel = TRUE;
    // Flagged as a quick access bar too, yet the menu gap is expected and not that border's side:
    // the menu look comes before the kind, as it does for the frame.
    menuLook.bMenuLook = menuLook.bQuickAccess = TRUE;
    // The main panel takes the gap in the 2007 layout and its image's left side in the 2010 one.
    // The panel at type 10 gets the gap although a valid panel border now exists, so the type is
    // decided first.
    const Case cases[] = {
        {"main panel", 20, main, nGap},
        {"main panel, 2010 layout", 20, main2010, Left(m_typed.m_ctrlRibbonMainPanel)},
        {"menu look", 20, menuLook, nGap},
        {"quick access menu", 20, qat, Left(m_typed.m_ctrlRibbonBorder_QAT)},
        {"category", 20, category, 0},
        {"floaty", 20, floaty, Left(m_typed.m_ctrlRibbonBorder_Floaty)},
        {"panel", 20, panel, Left(m_typed.m_ctrlRibbonBorder_Panel)},
        {"panel, type 10", 10, panel, nGap},
        {"no kind", 20, other, nGap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_menuBar = c.bar;
        m_typed.SetStyleType(c.nType);
        EXPECT_EQ(c.nMargin, m_typed.GetRibbonPopupBorderSize(Object<CZaraRibbonPanelMenuBar>()));
    }
    // With no bar to ask, the margin is that of an ordinary popup.
    EXPECT_EQ(nGap, m_typed.GetRibbonPopupBorderSize(nullptr));
}

// ---- category backgrounds

TEST_F(Look2007RibbonPopups, CategoryBackgroundInPopupsAndVerticalLayouts)
{
    const CRect rect(4, 4, 56, 36);
    CZaraRibbonCategory* pCategory = Object<CZaraRibbonCategory>();
    // What the plain category draws into a rectangle.
    auto Plain = [&](CDC* pDC, const CRect& r) {
        // Clears the shared record, so the drawing has no popup, vertical or context flag. A
        // caller that wants another category drawn afterwards has to fill the record again. The
        // style type stays as the caller set it.
        s_category = zara::LookRibbonCategory();
        m_typed.OnDrawRibbonCategoryBackground(pDC, pCategory, r);
    };
    auto Vertical = [&](CDC* pDC, const CRect& r, COLORREF clrTop, COLORREF clrBottom) {
        // FillGradient is given the bottom colour first, so the order of this helper's arguments,
        // top before bottom, is turned round here.
        CZaraDrawManager(*pDC).FillGradient(r, clrBottom, clrTop, TRUE);
    };
    const CRect& rectSides = m_typed.m_ctrlRibbonBorder_Panel.GetParams().Sides;
    // A panel popup's background reaches out under the panel border, by that border's sides. Sides
    // of 3 all round, for example, would turn (4, 4, 56, 36) into (1, 1, 59, 39); sides of 0 leave
    // the rectangle as it is.
    const CRect rectGrown(rect.left - rectSides.left, rect.top - rectSides.top, rect.right + rectSides.right,
                          rect.bottom + rectSides.bottom);
    // Starts left of the canvas. For a category popup this alone changes the result from the plain
    // image to the dock gradient, as the second and third rows show.
    const CRect rectOff(-2, 4, 56, 36);
    struct Case {
        const char* pszName;
        int nType;
        zara::LookRibbonCategory category;
        CRect rect;
        std::function<void(CDC*)> expected;
    };
    zara::LookRibbonCategory vertical, categoryPopup, panelPopup, contextOwned, context;
    vertical.bVertical = TRUE;
    categoryPopup.bInPopup = categoryPopup.bCategoryPopup = TRUE;
    panelPopup.bInPopup = panelPopup.bPanelPopup = TRUE;
    context.nColor = 3;
    contextOwned = context;
    // Keeps the context colour and adds a quick access owner, so the row can show that the owner
    // makes the look pass over the colour.
    contextOwned.bInPopup = contextOwned.bOwnerQuickAccess = TRUE;
    const Case cases[] = {
        {"vertical layout", 20, vertical, rect,
         [&](CDC* p) { Vertical(p, rect, m_typed.m_clrToolbarLight, m_typed.m_clrToolbarDark); }},
        {"category popup", 20, categoryPopup, rect, [&](CDC* p) { Plain(p, rect); }},
        {"category popup off the origin", 20, categoryPopup, rectOff,
         [&](CDC* p) { Vertical(p, rectOff, m_typed.m_clrDockGradientEnd, m_typed.m_clrDockGradientStart); }},
        {"panel popup", 20, panelPopup, rect, [&](CDC* p) { Plain(p, rectGrown); }},
        {"panel popup, type 10", 10, panelPopup, rect,
         [&](CDC* p) {
             m_typed.m_ctrlRibbonCategoryBack.FillInterior(p, rect, ImageAlignHorzStretch, ImageAlignVertStretch, 0);
         }},
        {"context colour in a quick access popup", 20, contextOwned, rect, [&](CDC* p) { Plain(p, rect); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_typed.SetStyleType(c.nType);
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        // Set for the look's own drawing, which has to come before the expected one: Plain clears
        // this record, and in the other order the look would draw a plain category in every row
        // that uses it.
        s_category = c.category;
        m_typed.OnDrawRibbonCategoryBackground(&drawn.DC(), pCategory, c.rect);
        c.expected(&expected.DC());
        EXPECT_NE(0, expected.CountNot(kBack, 0));
        EXPECT_TRUE(SameContent(drawn, expected));
    }
    // The context colour shows otherwise: another image than the plain one.
    DibCanvas drawn(60, 40, kBack), plain(60, 40, kBack);
    m_typed.SetStyleType(20);
    // The counterpart of the last row: the same colour without the popup flags. The images must
    // differ, or that row would pass even if the look never used context colours.
    s_category = context;
    m_typed.OnDrawRibbonCategoryBackground(&drawn.DC(), pCategory, rect);
    Plain(&plain.DC(), rect);
    EXPECT_FALSE(SameContent(drawn, plain));
}

TEST_F(Look2007RibbonPopups, ContextCaptionFramesTheAreaToItsRightBoundary)
{
    s_context.nColor = 2;
    s_context.rect = CRect(10, 2, 40, 12);
    // The context colours count from 1 and the array from 0, so the colour 2 set above finds its
    // images at index 1.
    CZaraVisualManager2007::RibbonContextCategory& record = m_typed.m_ctrlRibbonContextCategory[1];
    ASSERT_TRUE(m_typed.m_ctrlRibbonContextSeparator.IsValid());
    for (BOOL bArea : {FALSE, TRUE}) {
        SCOPED_TRACE(bArea);
        s_context.bHasArea = bArea;
        s_context.rectArea = CRect(0, 12, 60, 38);
        // Lies left of the area's right edge at 60, and it is this value that ends the frame. The
        // expected frame runs from the caption's left, 10, to 50, and from row 12 to 38 like the
        // area. The rectangle is set in both passes, so bHasArea alone decides whether it is used.
        s_context.nSeparator = 50;
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        EXPECT_EQ(record.m_clrCaptionText,
                  m_typed.OnDrawRibbonContextCategoryTab(&drawn.DC(), Object<CZaraRibbonContextCaption>()));
        record.m_ctrlCaption.Draw(&expected.DC(), s_context.rect, 0);
        if (bArea)
            m_typed.m_ctrlRibbonContextSeparator.DrawFrame(&expected.DC(), CRect(10, 12, 50, 38), 0);
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

// ---- application menu command buttons

TEST_F(Look2007RibbonPopups, MainCommandButtonTakesTheMenuColours)
{
    struct Case {
        BOOL bHighlighted, bDisabled;
        int nState;
        COLORREF CZaraVisualManager2007::*text;
    };
    // Highlighted wins over disabled: the last row has both flags and still gets the highlighted
    // text and image 1. A disabled button that is not highlighted differs in the text colour alone
    // and keeps image 0.
    const Case cases[] = {
        {FALSE, FALSE, 0, &CZaraVisualManager2007::m_clrMenuText},
        {TRUE, FALSE, 1, &CZaraVisualManager2007::m_clrMenuTextHighlighted},
        {FALSE, TRUE, 0, &CZaraVisualManager2007::m_clrMenuTextDisabled},
        {TRUE, TRUE, 1, &CZaraVisualManager2007::m_clrMenuTextHighlighted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bHighlighted << c.bDisabled);
        s_element.bHighlighted = c.bHighlighted;
        s_element.bDisabled = c.bDisabled;
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        EXPECT_EQ(m_typed.*c.text, m_typed.OnFillRibbonMainCommandButton(&drawn.DC(), Object<CZaraRibbonButton>()));
        // The border call must add nothing: the expected canvas holds a single drawing of the
        // button's image, and it is compared after both the fill and the border.
        m_typed.OnDrawRibbonMainCommandButtonBorder(&drawn.DC(), Object<CZaraRibbonButton>());
        m_typed.m_ctrlRibbonBtnMainPanel.Draw(&expected.DC(), s_element.rect, c.nState);
        EXPECT_NE(0, expected.CountNot(kBack, 0));
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

// ---- the caption

TEST_F(Look2007RibbonPopups, CaptionBackgroundByStyleTypeStateAndGlass)
{
    CWnd wnd;
    // A real window is needed, as the width of its frame is measured below. STATIC is a class the
    // system registers, and the caption and sizing border styles give the window a frame to
    // measure.
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_CAPTION | WS_THICKFRAME, CRect(0, 0, 200, 100),
                             nullptr, 0));
    s_pFrame = &wnd;
    const CSize sizeNc = g_globalUtils.CalcNcSize(&wnd);
    const CRect rectCaption(10, 10, 110, 40);
    // The look widens the caption by the frame's size at the left, top and right, but not at the
    // bottom, where the ribbon follows. A frame of 8 by 8 would turn (10, 10, 110, 40) into (2, 2,
    // 118, 40).
    const CRect rectDrawn(10 - sizeNc.cx, 10 - sizeNc.cy, 110 + sizeNc.cx, 40);
    struct Case {
        const char* pszName;
        int nType;
        BOOL bActive, bGlass;
    };
    const Case cases[] = {
        {"type 20, active", 20, TRUE, FALSE},
        {"type 20, inactive", 20, FALSE, FALSE},
        {"type 10, active", 10, TRUE, FALSE},
        {"type 10, inactive", 10, FALSE, FALSE},
        {"on glass", 20, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_typed.SetStyleType(c.nType);
        // The caption call has no argument for the activity; the look finds it by the ribbon bar's
        // frame, which the table answers as this window. It has to be set before the draw.
        m_typed.SetFrameNcActiveState(&wnd, c.bActive);
        s_caption.bOnGlass = c.bGlass;
        DibCanvas drawn(130, 50, kBack), expected(130, 50, kBack);
        m_typed.OnDrawRibbonCaption(&drawn.DC(), Object<CZaraRibbonBar>(), rectCaption, CRect(60, 10, 100, 40));
        // Image 0 is the active caption and image 1 the inactive one, for the whole image and for
        // its frame alike.
        const UINT nState = c.bActive ? 0 : 1;
        if (c.bGlass) {
            // Nothing but the title and icon, of which there are none.
        } else if (c.nType >= 20) {
            m_typed.m_ctrlCaptionBorder.Draw(&expected.DC(), rectDrawn, nState);
        } else {
            CRect rectFill = rectDrawn;
            // Below type 20 the inside is a gradient and the image gives the frame alone. The
            // gradient stops at the image's sides, so the frame drawn after it does not cover any
            // of it.
            rectFill.DeflateRect(m_typed.m_ctrlCaptionBorder.GetParams().Sides);
            m_typed.FillCaptionGradient(&expected.DC(), rectFill, c.bActive);
            m_typed.m_ctrlCaptionBorder.DrawFrame(&expected.DC(), rectDrawn, nState);
        }
        EXPECT_TRUE(SameContent(drawn, expected));
    }
    // s_pFrame still holds the address of this local window; SetUp clears it before the next test
    // can use it.
    wnd.DestroyWindow();
}

TEST_F(Look2007RibbonPopups, QuickAccessToolbarInTheCaptionNeedsTwoItemsFromType20)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    s_pFrame = &wnd;
    s_caption.bDrawsFrameCaption = TRUE;
    s_caption.rectQuickAccess = CRect(30, 14, 70, 34);
    s_caption.rectQuickAccessOuter = CRect(30, 14, 80, 34);
    CZaraControlRenderer& qa = m_typed.m_ctrlRibbonCaptionQA;
    ASSERT_TRUE(qa.IsValid());
    const CZaraControlRendererParams& params = qa.GetParams();
    // One pixel above and below the toolbar (14 and 34 become 13 and 35), and one to the right of
    // the outer rectangle, plus the number the owner-draw query answers. At the left a corner of 6
    // would give 30 - 4 = 26. The height is 22; if the image is taller, the top moves up and the
    // bottom stays: an image of 30 would start at 35 - 30 = 5.
    CRect rectQA(30 - (params.Corners.left - 2), 13, 81 + m_typed.IsQuickAccessToolbarOwnerDraw(), 35);
    if (rectQA.Height() < params.ImageRect.Height())
        rectQA.top = rectQA.bottom - params.ImageRect.Height();
    struct Case {
        int nType, nItems;
        bool bToolbar;
    };
    // A single item is enough at type 10 but not at type 20, where the image appears from two
    // items on.
    const Case cases[] = {{10, 1, true}, {20, 1, false}, {20, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.nType << ", items " << c.nItems);
        m_typed.SetStyleType(c.nType);
        s_caption.nQuickAccessItems = c.nItems;
        DibCanvas drawn(130, 50, kBack), background(130, 50, kBack);
        m_typed.OnDrawRibbonCaption(&drawn.DC(), Object<CZaraRibbonBar>(), CRect(0, 0, 130, 50),
                                    CRect(90, 0, 120, 50));
        // The caption without a toolbar.
        const CRect rectSaved = s_caption.rectQuickAccess;
        // The background comes from the same call with the toolbar's rectangle emptied, so the
        // toolbar's image is the one thing in which the two canvases can differ. The rectangle is
        // put back below, because the next case draws with it again.
        s_caption.rectQuickAccess.SetRectEmpty();
        m_typed.OnDrawRibbonCaption(&background.DC(), Object<CZaraRibbonBar>(), CRect(0, 0, 130, 50),
                                    CRect(90, 0, 120, 50));
        s_caption.rectQuickAccess = rectSaved;
        if (c.bToolbar)
            qa.Draw(&background.DC(), rectQA, 0);
        EXPECT_TRUE(SameContent(drawn, background));
    }
    wnd.DestroyWindow();
}

TEST_F(Look2007RibbonPopups, QuickAccessToolbarDrawsItsOwnBackgroundOutsideTheCaption)
{
    CZaraRibbonButtonsGroup* pGroup = Object<CZaraRibbonButtonsGroup>();
    const CRect rect(2, 2, 58, 38);
    struct Case {
        const char* pszName;
        bool bQuickAccess;
        BOOL bBelow, bInCaption;
        bool bDrawn;
    };
    // The background is drawn when three things hold together: the group is a quick access
    // toolbar, it is not below the ribbon, and the ribbon does not draw the frame's caption. The
    // other rows each break one of them.
    const Case cases[] = {
        {"quick access toolbar above the ribbon", true, FALSE, FALSE, true},
        {"below the ribbon", true, TRUE, FALSE, false},
        {"in the caption", true, FALSE, TRUE, false},
        {"another buttons group", false, FALSE, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The pointer itself is the answer: null tells the look that the group is an ordinary one.
        s_pQuickAccessBar = c.bQuickAccess ? Object<CZaraRibbonBar>() : nullptr;
        s_caption.bQuickAccessBelow = c.bBelow;
        s_caption.bDrawsFrameCaption = c.bInCaption;
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        // This query does more than answer a colour: it also paints the toolbar's background into
        // the rectangle. The colour is -1 in all four cases, whether or not anything was painted.
        EXPECT_EQ((COLORREF)-1, m_typed.GetRibbonButtonsGroupSeparatorColor(&drawn.DC(), pGroup, rect));
        if (c.bDrawn)
            m_typed.m_ctrlRibbonPanelQAT.Draw(&expected.DC(), rect, 0);
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

// ---- panels and buttons

TEST_F(Look2007RibbonPopups, PanelFlagsSuppressItsBackgroundAndSeparator)
{
    const CRect rectPanel(2, 2, 50, 38), rectCaption(2, 30, 50, 38);
    CZaraRibbonPanel* pPanel = Object<CZaraRibbonPanel>();
    struct Case {
        const char* pszName;
        BOOL b2010, bNoSeparator, bSecondary;
        bool bDrawsSomething;
    };
    // A second rectangle suppresses the drawing in both layouts. The separator flag is tried for
    // the 2010 layout, where the panel without its separator leaves the canvas bare.
    const Case cases[] = {
        {"2010 panel", TRUE, FALSE, FALSE, true},
        {"2010 panel without separator", TRUE, TRUE, FALSE, false},
        {"2010 panel in a second rectangle", TRUE, FALSE, TRUE, false},
        {"2007 panel", FALSE, FALSE, FALSE, true},
        {"2007 panel in a second rectangle", FALSE, FALSE, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_panel.b2010Look = c.b2010;
        s_panel.bNoSeparator = c.bNoSeparator;
        s_panel.bHasSecondaryRect = c.bSecondary;
        DibCanvas drawn(60, 40, kBack);
        m_typed.OnDrawRibbonPanel(&drawn.DC(), pPanel, rectPanel, rectCaption);
        EXPECT_EQ(c.bDrawsSomething, drawn.CountNot(kBack, 0) > 0);
    }
    // A contextual panel in a quick access popup keeps the plain images.
    s_panel = zara::LookRibbonPanel();
    DibCanvas plain(60, 40, kBack), owned(60, 40, kBack), context(60, 40, kBack);
    m_typed.OnDrawRibbonPanel(&plain.DC(), pPanel, rectPanel, rectCaption);
    s_panel.nContextColor = 2;
    m_typed.OnDrawRibbonPanel(&context.DC(), pPanel, rectPanel, rectCaption);
    // The colour set above stays in the record, so this adds the owner to a contextual panel. The
    // result must equal the plain panel, while the same colour without the owner must not.
    s_panel.bOwnerQuickAccess = TRUE;
    m_typed.OnDrawRibbonPanel(&owned.DC(), pPanel, rectPanel, rectCaption);
    EXPECT_TRUE(SameContent(plain, owned));
    EXPECT_FALSE(SameContent(plain, context));
}

TEST_F(Look2007RibbonPopups, CheckedFirstItemWithASubItemShowsChecked)
{
    // A checked menu item under the mouse: as a first item with a sub-item
    // it keeps its checked image; otherwise the menu clears the check.
    s_element.rect = CRect(2, 2, 58, 20);  // a small button
    s_element.bInMenu = TRUE;
    s_element.bChecked = TRUE;
    s_element.bHighlighted = TRUE;
    s_element.bHasFirstSubItem = TRUE;
    for (BOOL bFirst : {FALSE, TRUE}) {
        SCOPED_TRACE(bFirst);
        s_element.bFirstItem = bFirst;
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        m_typed.OnFillRibbonButton(&drawn.DC(), Object<CZaraBaseRibbonElement>());
        // Image 2 is the checked one, kept for the first item. Otherwise image 0 is expected
        // although the item is also highlighted. bHasFirstSubItem is TRUE in both passes, so
        // bFirstItem makes the difference.
        m_typed.m_ctrlRibbonBtn[0].Draw(&expected.DC(), s_element.rect, bFirst ? 2 : 0);
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

// Uses no fixture, so neither the style nor the test's tables are set up for it. The objects are
// passed as null, which the calls have to bear when no style is loaded.
TEST(Look2007RibbonPopupsGuard, WithoutAStyleTheCaptionPartsAreThe2003Looks)
{
    using look2007_test::GuardCall;
    // The answers are a flag, a width and a colour; the casts bring them to the one result type
    // that the comparison takes.
    const std::vector<GuardCall> calls = {
        {"centred", [](CZaraVisualManager2003& vm, CDC*) { return (COLORREF)vm.IsRibbonCaptionTextCentered(nullptr); }},
        {"popup margin", [](CZaraVisualManager2003& vm, CDC*) { return (COLORREF)vm.GetRibbonPopupBorderSize(nullptr); }},
        {"main command button", [](CZaraVisualManager2003& vm, CDC* p) {
             return vm.OnFillRibbonMainCommandButton(p, nullptr);
         }},
    };
    look2007_test::ExpectSameAs2003(calls, CSize(60, 40), [](CZaraVisualManager2003&) {});
    // There is no TearDown to do this here, so the test itself restores the looks for the tests
    // that follow.
    look2007_test::RestoreLooks();
}

}  // namespace look2007_ribbon_popups_test
