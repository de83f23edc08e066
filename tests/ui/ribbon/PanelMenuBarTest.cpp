// The bar inside a ribbon popup: the copies it hosts, the size it gives the
// popup, its painting, and what a click inside it does to the popup.

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonKeyTip.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonTab.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "TooltipFactory.h"
#include "ZaraRibbonMessages.h"

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A panel class of its own: the popup's copy must keep it.
class DerivedPanel : public CZaraRibbonPanel {
    // The runtime class is what IsKindOf compares in the copied-panel test, and its CreateObject
    // needs a public or accessible default constructor. Dropping either the macro pair or the
    // constructor would leave nothing that can make a second DerivedPanel from a base class
    // pointer.
    DECLARE_DYNCREATE(DerivedPanel)
public:
    DerivedPanel() = default;
};
IMPLEMENT_DYNCREATE(DerivedPanel, CZaraRibbonPanel)

// An element that paints its rectangle in one colour.
class SolidElement : public TestElement {
    // The painting test never draws the source it creates. It looks for the colour in the element
    // the bar's panel holds, so that copy has to be a SolidElement again, and the macro with the
    // default constructor makes this possible.
    DECLARE_DYNCREATE(SolidElement)
public:
    SolidElement() = default;
    explicit SolidElement(UINT nID) : TestElement(nID) {}
    // The fill covers exactly the rectangle the layout assigned, so a red pixel at the centre of
    // GetRect() proves both that the element was painted and that it was painted in its place.
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(m_rect, RGB(200, 0, 0)); }
};
IMPLEMENT_DYNCREATE(SolidElement, TestElement)

// A hidden popup holding a panel menu bar window.
class PanelMenuBarWindow {
public:
    // The host is created without WS_VISIBLE, so nothing appears on the screen although the bar
    // itself has the style. The bar is only referenced: the caller keeps it, and must declare it
    // before this object so that it is still alive when the destructor takes the windows down.
    explicit PanelMenuBarWindow(CZaraRibbonPanelMenuBar& bar, CSize size = CSize(200, 150))
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0);
        m_host.CreateEx(0, lpszClass, L"popup", WS_POPUP, CRect(CPoint(0, 0), size), nullptr, 0);
        bar.CreateEx(&m_host, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 1, 1), 0xE800);
        // The bar is stretched over the requested size after it has a handle, so it receives an
        // ordinary size change. With the default that is 200 x 150, which tests rely on when they
        // use (199, 149) as the last client pixel.
        bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A click under test may already have destroyed the host, and MFC clears the handle of a CWnd
    // when its window goes, so the check keeps DestroyWindow for the case where the popup stayed
    // open. Destroying the host takes the bar's child window with it, not the bar object.
    ~PanelMenuBarWindow()
    {
        if (m_host.GetSafeHwnd() != nullptr)
            m_host.DestroyWindow();
    }
    // After the host is destroyed its m_hWnd is null, and IsWindow answers FALSE for that, so this
    // can be asked at any time during the life of this object.
    BOOL IsOpen() const { return ::IsWindow(m_host.m_hWnd); }
    CWnd m_host;
};

// A list of elements written in place.
struct Elements : CZaraRibbonPanelMenuBar::ElementArray {
    // Null entries are added like the others, which lets a test check how the bar treats them. The
    // array holds bare pointers and deletes nothing. Written as an argument, it lives only until
    // the end of that full expression, while the elements themselves belong to the test.
    Elements(std::initializer_list<CZaraBaseRibbonElement*> list)
    {
        for (CZaraBaseRibbonElement* p : list)
            Add(p);
    }
};

}  // namespace

namespace panel_menu_bar_test {

// What the bar's own gesture manager was asked to apply.
HWND g_hwndConfigured = nullptr;
// Keeps the flags of the pan entry alone; entries for other gestures are passed over. If the
// configuration is set more than once, the last call decides the value.
DWORD g_dwPanWanted = 0;
// Takes the place of the system's SetGestureConfig and has its signature. It notes the window and
// the wanted pan flags and reports success, so the test needs no touch hardware.
BOOL WINAPI RecordGestureConfig(HWND hwnd, DWORD, UINT nConfigs, PGESTURECONFIG pConfigs, UINT)
{
    g_hwndConfigured = hwnd;
    for (UINT i = 0; i < nConfigs; ++i)
        if (pConfigs[i].dwID == GID_PAN)
            g_dwPanWanted = pConfigs[i].dwWant;
    return TRUE;
}

}  // namespace panel_menu_bar_test

// The bar is a gesture manager of its own: it gives its window touch
// panning in every direction, with gutter and inertia.
TEST(RibbonPanelMenuBar, TheBarsOwnGestureManagerLetsItsWindowPanEveryWay)
{
    using namespace panel_menu_bar_test;
    // Both globals outlive a test, so they are reset first; otherwise values from an earlier run
    // in the same process could satisfy the expectations.
    g_hwndConfigured = nullptr;
    g_dwPanWanted = 0;
    CZaraRibbonPanelMenuBar bar;
    // The replacement has to be in place before the window is created, because the expectations
    // below read what was recorded by the time the creation has finished.
    bar.m_pfSetGestureConfig = RecordGestureConfig;
    PanelMenuBarWindow window(bar);
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetSafeHwnd(), g_hwndConfigured);
    // The comparison is for equality, not for a mask: the four flags must all be there and no
    // further one may be. Leaving out gutter or inertia fails just as an additional pan flag
    // would.
    EXPECT_EQ((DWORD)(GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                      GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA),
              g_dwPanWanted);
    EXPECT_FALSE(bar.IsLegacyGestures(bar.GetSafeHwnd()));
    // Press and hold is not turned into a right click over the bar.
    EXPECT_EQ(1, bar.SendMessage(WM_TABLET_QUERYSYSTEMGESTURESTATUS));
}

// The bar is filled twice, first by its constructor and then by AddMenuElements, and each time the
// copies are found again through FindByOrigin. The sources are local objects declared before the
// bar, so they outlive the copies that refer back to them.
TEST(RibbonPanelMenuBar, AListOfElementsBecomesCompactCopiesThatKnowTheirOrigins)
{
    CZaraRibbonBar ribbon;
    TestElement save(ID_RT_SAVE, L"Save");
    TestElement plain(ID_RT_PLAIN, L"Plain");
    plain.SetSearchMenuStyle(TRUE);
    // One without a compact form of its own (a button with only a large
    // image): its copy is compact too, not one step down.
    TestElement large(ID_RT_OPEN, L"Large");
    large.m_bCompact = FALSE;

    // The null stands in the middle on purpose. Four entries give three copies, and the copy of
    // plain must move up to index 1 instead of leaving a gap there.
    CZaraRibbonPanelMenuBar bar(&ribbon, Elements({&save, nullptr, &plain, &large}), FALSE);
    CZaraRibbonPanel* pPanel = bar.GetPanel();
    ASSERT_NE(nullptr, pPanel);
    EXPECT_TRUE(bar.m_bElementListMode);
    EXPECT_EQ(&ribbon, bar.GetParentRibbonBar());
    EXPECT_EQ(&bar, pPanel->GetParentMenuBar());
    // With the toolbar flag FALSE both margins are 2. The second filling below passes TRUE and
    // expects the vertical one to become DpiScaleValue(4), so the margins have to be set again
    // with each filling.
    EXPECT_EQ(2, pPanel->m_nHorzMargin);
    EXPECT_EQ(2, pPanel->m_nVertMargin);
    EXPECT_FALSE(pPanel->m_bToolbarLayout);
    ASSERT_EQ(3, pPanel->GetCount());  // the null entry is skipped

    // The rows are in the order of the panel's elements, so the same index serves for the source
    // and for its copy.
    const struct {
        TestElement* pSource;
        BOOL bSearchStyle;
    } cases[] = {{&save, FALSE}, {&plain, TRUE}, {&large, FALSE}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CZaraBaseRibbonElement* pCopy = pPanel->GetElement(i);
        EXPECT_NE(cases[i].pSource, pCopy);
        EXPECT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(TestElement)));
        EXPECT_EQ(cases[i].pSource->GetID(), pCopy->GetID());
        EXPECT_EQ(pCopy, bar.FindByOrigin(cases[i].pSource));
        // Compact, whatever form the source has.
        EXPECT_TRUE(pCopy->IsCompactMode());
        EXPECT_FALSE(pCopy->IsIntermediateMode());
        // Copying must leave the source as it was: still large, and still without a parent menu
        // bar, because it goes on living in the ribbon while the popup is open.
        EXPECT_TRUE(cases[i].pSource->IsLargeMode());
        EXPECT_EQ(cases[i].bSearchStyle, pCopy->m_bSearchMenuStyle);
        EXPECT_EQ(&bar, pCopy->GetParentMenuBar());
        EXPECT_EQ(nullptr, cases[i].pSource->GetParentMenuBar());
    }

    // Filled again, the panel holds only the new copies.
    bar.AddMenuElements(&ribbon, Elements({&plain}), TRUE);
    // pPanel was fetched before the second filling and is used again here, so AddMenuElements has
    // to refill the panel object the bar already has and not put another one in its place.
    ASSERT_EQ(1, pPanel->GetCount());
    EXPECT_EQ(nullptr, bar.FindByOrigin(&save));
    EXPECT_EQ(pPanel->GetElement(0), bar.FindByOrigin(&plain));
    EXPECT_TRUE(pPanel->m_bToolbarLayout);
    EXPECT_EQ(DpiScaleValue(4), pPanel->m_nVertMargin);
    // Asking for no origin has to give no element. An element without an origin must not be taken
    // for a match with null.
    EXPECT_EQ(nullptr, bar.FindByOrigin(nullptr));
}

// The bar is built from a panel this time, not from a list. The test follows the parent menu bar
// through each part of the copy, then makes sure that neither the source panel nor its element was
// given one.
TEST(RibbonPanelMenuBar, ACopiedPanelKeepsItsClassAndAllItsPartsReportToTheBar)
{
    CZaraRibbonBar ribbon;
    CZaraRibbonCategory category;
    category.SetParentRibbonBar(&ribbon);
    // The new panel is handed to the category and the test never deletes it. The returned pointer
    // is only used to look at it.
    CZaraRibbonPanel* pSource = category.AddPanel(new DerivedPanel);
    pSource->m_strPanelName = L"Clipboard";
    auto* pElement = new TestElement(ID_RT_SAVE, L"Save");
    pSource->Add(pElement);

    CZaraRibbonPanelMenuBar bar(pSource);
    CZaraRibbonPanel* pCopy = bar.GetPanel();
    ASSERT_NE(nullptr, pCopy);
    EXPECT_NE(pSource, pCopy);
    EXPECT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(DerivedPanel)));
    EXPECT_EQ(CString(L"Clipboard"), pCopy->GetName());
    EXPECT_EQ(pSource, bar.GetSourcePanel());
    EXPECT_EQ(&ribbon, bar.GetParentRibbonBar());
    EXPECT_FALSE(bar.m_bElementListMode);
    EXPECT_EQ(&bar, pCopy->GetParentMenuBar());
    // The launch button is reached through its own accessor and not through the element list, so a
    // loop over the elements alone would leave it without a parent bar. That is why it is checked
    // separately.
    EXPECT_EQ(&bar, pCopy->GetLaunchButton().GetParentMenuBar());
    ASSERT_EQ(1, pCopy->GetCount());
    EXPECT_NE(pElement, pCopy->GetElement(0));
    EXPECT_EQ(&bar, pCopy->GetElement(0)->GetParentMenuBar());
    // The source stays with its category.
    EXPECT_EQ(nullptr, pSource->GetParentMenuBar());
    EXPECT_EQ(nullptr, pElement->GetParentMenuBar());

    // Without a ribbon bar of its own the bar asks the source's category.
    CZaraRibbonPanelMenuBar empty;
    // A default-constructed bar has neither a source panel nor a ribbon bar to ask, so the answer
    // is null. It does have a panel of its own, and hit testing and the search for an open
    // sub-menu must cope with that panel being empty.
    EXPECT_EQ(nullptr, empty.GetParentRibbonBar());
    EXPECT_EQ(&empty, empty.GetPanel()->GetParentMenuBar());
    EXPECT_EQ(nullptr, empty.HitTestElement(CPoint(5, 5)));
    EXPECT_EQ(nullptr, empty.GetDroppedDownElement());
}

// CalcSize both answers and lays out: the child count, the table of widths and the element
// rectangles are checked only after it was called. The expected popup size is then built up from
// those rectangles.
TEST(RibbonPanelMenuBar, ThePopupIsAsLargeAsTheElementsWithTheMargins)
{
    CZaraRibbonBar ribbon;
    TestElement first(ID_RT_SAVE, L"Save");
    TestElement second(ID_RT_PLAIN, L"Plain");
    CZaraRibbonPanelMenuBar bar(&ribbon, Elements({&first, &second}), FALSE);
    // Before the layout nothing is shown to a screen reader.
    long nChildren = -1;
    EXPECT_EQ(S_OK, bar.get_accChildCount(&nChildren));
    EXPECT_EQ(0, nChildren);
    // A null result pointer is refused with an error code and not written through.
    EXPECT_EQ(E_INVALIDARG, bar.get_accChildCount(nullptr));
    const CSize size = bar.CalcSize(TRUE);
    EXPECT_EQ(S_OK, bar.get_accChildCount(&nChildren));
    EXPECT_EQ(2, nChildren);
    EXPECT_FALSE(bar.GetPanel()->m_arLevelWidths.IsEmpty());

    // The union starts empty, so the first element's rectangle replaces it and later ones extend
    // it. Two elements of 40 x 66 side by side give 80 x 66.
    CRect rectUnion(0, 0, 0, 0);
    for (int i = 0; i < bar.GetPanel()->GetCount(); ++i) {
        const CRect rect = bar.GetPanel()->GetElement(i)->GetRect();
        EXPECT_FALSE(rect.IsRectEmpty());
        rectUnion.UnionRect(rectUnion.IsRectEmpty() ? rect : rectUnion, rect);
    }
    // Two large elements of 40 x 66 side by side, with 2 pixels of margin on
    // every side: the panel's own rectangle does not count.
    EXPECT_EQ(rectUnion.Width() + 4, size.cx);
    // Worked through, the union of 80 x 66 plus 2 pixels on each side gives 84 x 70, which the
    // next line checks with fixed numbers in case the element rectangles themselves were wrong.
    EXPECT_EQ(rectUnion.Height() + 4, size.cy);
    EXPECT_EQ(CSize(2 * 40 + 4, 66 + 4), size);
    EXPECT_NE(bar.GetPanel()->GetRect().Size(), size);
}

// Three kinds of content are measured without a window: a panel with no widths, a list with no
// elements and a category. Each takes a different way through CalcSize, so a change in one should
// leave the other two results alone.
TEST(RibbonPanelMenuBar, SizesWithoutContentAndForACategory)
{
    // A panel that has no table of widths: the smallest popup.
    CZaraRibbonPanelMenuBar emptyPanel;
    // The fixed 10 x 10 answer must come without building the table of widths, which the next line
    // checks. An empty list is different: there the table is built and the panel's rectangle gives
    // the size.
    EXPECT_EQ(CSize(10, 10), emptyPanel.CalcSize(TRUE));
    EXPECT_TRUE(emptyPanel.GetPanel()->m_arLevelWidths.IsEmpty());
    // An empty list builds its table once and takes the panel's size.
    CZaraRibbonPanelMenuBar emptyList(nullptr, Elements({}), FALSE);
    const CSize sizeList = emptyList.CalcSize(TRUE);
    EXPECT_FALSE(emptyList.GetPanel()->m_arLevelWidths.IsEmpty());
    EXPECT_EQ(emptyList.GetPanel()->GetRect().Size(), sizeList);

    // A category in a popup has the size its ribbon bar gave it.
    CZaraRibbonPanelMenuBar categoryBar;
    // The category is made with new and passes to the bar in SetCategory. The test keeps the
    // pointer only to look at the category while the bar still holds it.
    auto* pCategory = new CZaraRibbonCategory;
    categoryBar.SetCategory(pCategory, CSize(320, 96));
    EXPECT_EQ(&categoryBar, pCategory->GetParentMenuBar());
    EXPECT_EQ(CSize(320, 96), categoryBar.CalcSize(TRUE));
    // Handing over another one frees the first (a leak checker sees it).
    categoryBar.SetCategory(new CZaraRibbonCategory, CSize(10, 20));
    // The size belongs to the last category handed over, so the 320 x 96 of the first must not
    // survive. The argument is FALSE here and TRUE above, and the stored size is the answer for
    // both.
    EXPECT_EQ(CSize(10, 20), categoryBar.CalcSize(FALSE));
}

// The event under test is the bar's destructor at the end of the inner block. The tab that is
// watched belongs to the ribbon's active category, while the popup has a category object of its
// own with the same name.
TEST(RibbonPanelMenuBar, ClosingAPoppedUpCategoryReleasesItsTab)
{
    // A category shown in a popup holds its tab pressed and dropped down;
    // when the popup goes the tab is released. A panel's popup leaves it.
    const struct {
        const char* pszName;
        BOOL bCategory;
        BOOL bReleased;
    } cases[] = {{"category", TRUE, TRUE}, {"panel", FALSE, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case has a fresh frame and ribbon, so the tab flags and the active category of one
        // case cannot carry over into the next.
        RibbonHostFrame frame;
        CZaraRibbonBar& ribbon = frame.m_wndBar;
        CZaraRibbonCategory* pHome = ribbon.AddCategory(new CZaraRibbonCategory(&ribbon, L"Home"));
        ribbon.SetActiveCategory(pHome);
        ASSERT_EQ(pHome, ribbon.GetActiveCategory());
        CZaraRibbonTab& tab = pHome->GetTab();
        {
            CZaraRibbonPanelMenuBar bar;
            bar.SetParentRibbonBar(&ribbon);
            if (c.bCategory)
                bar.SetCategory(new CZaraRibbonCategory(&ribbon, L"Home"), CSize(300, 90));
            // The two flags are set by hand, as they would be while the popup is showing. They are
            // set after the bar was filled, so only the destruction that follows can clear them.
            tab.m_bIsPressed = TRUE;
            tab.m_bIsDroppedDown = TRUE;
        }
        EXPECT_EQ(!c.bReleased, tab.m_bIsPressed);
        EXPECT_EQ(!c.bReleased, tab.m_bIsDroppedDown);
        // In the panel case the flags are still set at this point. They are cleared so that the
        // frame is torn down with a tab that claims no open popup.
        tab.m_bIsPressed = tab.m_bIsDroppedDown = FALSE;
    }
}

// The panel is measured first, then placed for the real window, and only then painted into a
// memory bitmap. Reading pixels back makes the test independent of the hidden window ever being
// painted by the system.
TEST(RibbonPanelMenuBar, PaintsItsBackgroundAndThenThePanel)
{
    SolidElement source(ID_RT_SAVE);
    CZaraRibbonPanelMenuBar bar(nullptr, Elements({&source}), FALSE);
    bar.CalcSize(TRUE);
    const CSize size(200, 150);
    PanelMenuBarWindow window(bar, size);
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    // The measuring before was done without a window. This places the elements for the 200 x 150
    // client area, and the rectangle used for the pixel check is read only afterwards.
    bar.RecalcButtonLocations();
    const CRect rect = bar.GetPanel()->GetElement(0)->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    ASSERT_TRUE(CRect(CPoint(0, 0), size).PtInRect(rect.CenterPoint()));

    // The canvas starts in a colour that marks what nobody painted. A pixel that still has it
    // after DoPaint was missed by the background.
    DibCanvas canvas(size.cx, size.cy, RGB(1, 2, 3));
    bar.DoPaint(&canvas.DC());
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(rect.CenterPoint().x, rect.CenterPoint().y));
    // Outside the element the look filled the bar.
    const CPoint ptOutside(rect.left > 0 ? 0 : size.cx - 1, rect.top > 0 ? 0 : size.cy - 1);
    // The sample point is picked at an edge the element does not reach: column 0 if the element
    // starts further right, otherwise column 199, and the same for the rows. This line makes sure
    // the choice really fell outside before the colour there is judged.
    EXPECT_FALSE(rect.PtInRect(ptOutside));
    EXPECT_NE(RGB(1, 2, 3), canvas.Pixel(ptOutside.x, ptOutside.y));
    EXPECT_NE(RGB(200, 0, 0), canvas.Pixel(ptOutside.x, ptOutside.y));
}

// The buttons live in a panel of the category, as they would in a ribbon, and the tests build
// popups from them. The frame records the messages it gets, which is how a test sees that a
// command was sent.
class RibbonPanelMenuBarClick : public ::testing::Test {
protected:
    // One button has a command and the other has the ID 0, which stands for no command. Both are
    // made with new and added to the panel; the fixture keeps plain pointers and deletes neither.
    RibbonPanelMenuBarClick()
    {
        m_category.SetParentRibbonBar(&m_frame.m_wndBar);
        CZaraRibbonPanel* pPanel = m_category.AddPanel(new CZaraRibbonPanel(L"Edit"));
        m_pSave = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
        m_pNothing = new CZaraRibbonButton(0, L"Nothing");
        pPanel->Add(m_pSave);
        pPanel->Add(m_pNothing);
    }
    // Commands are posted, so they reach the frame only when messages are pumped; reading the
    // record without pumping could miss them. The record keeps growing, so a test that looks more
    // than once has to clear m_messages between its cases.
    std::vector<HostMessage> Commands()
    {
        RibbonHostFrame::Pump();
        return m_frame.Of(WM_COMMAND);
    }

    // The order matters: members are destroyed from the last to the first, so the category goes
    // while the frame and the ribbon bar it refers to still exist.
    RibbonHostFrame m_frame;
    CZaraRibbonCategory m_category;
    CZaraRibbonButton* m_pSave = nullptr;
    CZaraRibbonButton* m_pNothing = nullptr;
};

// The popup's host goes away during the click, but the bar is a local object and still holds the
// copy. This is why the state of pCopy can be examined after the window is closed.
TEST_F(RibbonPanelMenuBarClick, AClickPostsTheCommandAndClosesThePopup)
{
    CZaraRibbonPanelMenuBar bar(&m_frame.m_wndBar, Elements({m_pSave, m_pNothing}), FALSE);
    PanelMenuBarWindow window(bar);
    CZaraBaseRibbonElement* pCopy = bar.FindByOrigin(m_pSave);
    ASSERT_NE(nullptr, pCopy);
    // These are the marks a press with the mouse would leave. They are set by hand because
    // OnClickElement is called directly, and the click has to clear both of them.
    pCopy->m_bIsPressed = TRUE;
    pCopy->m_bIsHighlighted = TRUE;
    bar.OnClickElement(pCopy);
    EXPECT_FALSE(window.IsOpen());
    const std::vector<HostMessage> commands = Commands();
    // Exactly one command is expected. A click that both posted from the element and again from
    // the bar would show up here as two.
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, commands[0].wParam);
    EXPECT_FALSE(pCopy->m_bIsPressed);
    EXPECT_FALSE(pCopy->m_bIsHighlighted);
}

namespace {
// Shows which window the toolbar would give the focus back to.
class FocusReturnBar : public CZaraRibbonPanelMenuBar {
public:
    // The toolbar flag is fixed at FALSE since the focus test does not depend on it. The derived
    // class adds no state and only opens a protected member to the test.
    FocusReturnBar(CZaraRibbonBar* pRibbonBar, const ElementArray& arElements)
        : CZaraRibbonPanelMenuBar(pRibbonBar, arElements, FALSE)
    {
    }
    HWND LastFocus() const { return m_hwndLastFocus; }
};
}  // namespace

TEST_F(RibbonPanelMenuBarClick, OnlyAPopupsBarRemembersWhereTheFocusCameFrom)
{
    const struct {
        const char* pszName;
        BOOL bControl;
        BOOL bRemembered;
    } cases[] = {{"popup", FALSE, TRUE}, {"control", TRUE, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        FocusReturnBar bar(&m_frame.m_wndBar, Elements({m_pSave}));
        // The mode has to be chosen before the window exists and gets the focus message, because
        // it decides whether the window that lost the focus is noted.
        bar.m_bControlMode = c.bControl;
        PanelMenuBarWindow window(bar);
        // wParam of WM_SETFOCUS is the window that lost the focus. Sending the message directly
        // supplies the frame's handle without moving the real focus, which a hidden window could
        // not take reliably.
        bar.SendMessage(WM_SETFOCUS, (WPARAM)m_frame.GetSafeHwnd());
        EXPECT_EQ(c.bRemembered ? m_frame.GetSafeHwnd() : nullptr, bar.LastFocus());
    }
}

// The same two elements are asked for in two ways, by screen point and by child number. Numbers
// start at 1 in the order of the panel, so Save is 1 and Nothing is 2, while 0 means the bar
// itself.
TEST_F(RibbonPanelMenuBarClick, AScreenReaderFindsTheElementsOfThePopupByPointAndByNumber)
{
    CZaraRibbonPanelMenuBar bar(&m_frame.m_wndBar, Elements({m_pSave, m_pNothing}), FALSE);
    PanelMenuBarWindow window(bar);
    bar.RecalcButtonLocations();
    CZaraBaseRibbonElement* pNothing = bar.FindByOrigin(m_pNothing);
    ASSERT_NE(nullptr, pNothing);
    ASSERT_FALSE(pNothing->GetRect().IsRectEmpty());
    // The second point is the last pixel of the 200 x 150 client area, which lies beyond both
    // elements. There the hit test still succeeds, but it answers with the bar's own number 0 and
    // an empty name.
    const struct {
        const char* pszName;
        CPoint ptClient;
        long lChild;
        const wchar_t* pszFound;
    } points[] = {{"second element", pNothing->GetRect().CenterPoint(), 2, L"Nothing"},
                  {"outside every element", CPoint(199, 149), 0, L""}};
    for (const auto& c : points) {
        SCOPED_TRACE(c.pszName);
        // The description is wiped before each point, so a name found afterwards was written by
        // this hit test and not by the one before.
        bar.m_AccData.Clear();
        CPoint pt = c.ptClient;
        // accHitTest works in screen coordinates while element rectangles are relative to the bar,
        // so the point has to be converted. Without this the result would depend on where the
        // popup stands.
        bar.ClientToScreen(&pt);
        VARIANT var = {};
        ASSERT_EQ(S_OK, bar.accHitTest(pt.x, pt.y, &var));
        EXPECT_EQ(VT_I4, var.vt);
        EXPECT_EQ(c.lChild, var.lVal);
        EXPECT_STREQ(c.pszFound, bar.m_AccData.m_strName.GetString());
    }
    EXPECT_EQ(E_INVALIDARG, bar.accHitTest(0, 0, nullptr));

    // Nothing clears the description between these rows. After row 2 filled in "Nothing", the
    // refused number 0 must leave an empty name, so SetAccessibleData has to drop the old text
    // even when it returns FALSE. Number 3 is one past the last element and is refused too.
    const struct {
        long lChild;
        BOOL bFilled;
        const wchar_t* pszName;
    } numbers[] = {{1, TRUE, L"Save"}, {2, TRUE, L"Nothing"}, {0, FALSE, L""}, {3, FALSE, L""}};
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.lChild);
        EXPECT_EQ(c.bFilled, bar.SetAccessibleData(c.lChild));
        EXPECT_STREQ(c.pszName, bar.m_AccData.m_strName.GetString());
    }
}

namespace {
// Holds the four arguments of one NotifyWinEvent call, so a test can check the event, the window
// and the child number separately.
struct WinEventSeen {
    DWORD event;
    HWND hwnd;
    LONG idObject;
    LONG idChild;
};
// Shared by the tests with a screen reader and never emptied by itself. Each step clears it first,
// and the size then tells how many notifications that step caused.
std::vector<WinEventSeen> g_winEvents;
// Replaces the system's notification function through the global pointer, so no real accessibility
// client has to be running.
void WINAPI NoteWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    g_winEvents.push_back({event, hwnd, idObject, idChild});
}
// The position is in screen coordinates, as GetCursorPos gives it, so a test has to convert a
// client point before storing it here.
POINT g_ptRestingCursor = {0, 0};
BOOL WINAPI RestingCursor(LPPOINT ppt)
{
    *ppt = g_ptRestingCursor;
    return TRUE;
}
}  // namespace

TEST_F(RibbonPanelMenuBarClick, AScreenReaderHearsOfTheElementThePointerRestsOn)
{
    // With accessibility on, half a second after the pointer came to rest
    // on an element its number goes out as the focus; a pointer that moved
    // on by then tells nothing.
    const ScopedValue<BOOL> accessibility(g_globalData.m_bEnableAccessibility, TRUE);
    // The scoped values put the old flag and the old function back however the test ends,
    // including on a failed assertion. Both are global and would otherwise change the tests that
    // follow.
    const ScopedValue<ZARA_NOTIFYWINEVENT> notify(g_globalData.m_pfNotifyWinEvent, &NoteWinEvent);
    auto pfnOldCursor = CZaraRibbonPanelMenuBar::SetCursorPosFn(&RestingCursor);
    const ScopedRestore restoreCursor([pfnOldCursor] { CZaraRibbonPanelMenuBar::SetCursorPosFn(pfnOldCursor); });
    CZaraRibbonPanelMenuBar bar(&m_frame.m_wndBar, Elements({m_pSave, m_pNothing}), FALSE);
    PanelMenuBarWindow window(bar);
    bar.RecalcButtonLocations();
    // The point (-1, -1) says that no creation position is being watched. Without it the bar could
    // ignore the moves below as still being too close to where the pointer was when the popup
    // appeared.
    bar.m_ptCreationCursor = CPoint(-1, -1);
    const CPoint ptSave = bar.FindByOrigin(m_pSave)->GetRect().CenterPoint();
    const CPoint ptNothing = bar.FindByOrigin(m_pNothing)->GetRect().CenterPoint();
    // The move and the rest position are given separately because two sources are involved: the
    // mouse message starts the waiting, and the cursor position is asked again when the timer
    // fires. Only when both point to the same element is a number sent.
    const struct {
        const char* pszName;
        CPoint ptMove;
        CPoint ptRest;
        LONG idChild;  // 0: nothing told
    } cases[] = {{"rests on the second", ptNothing, ptNothing, 2},
                 {"rests on the first", ptSave, ptSave, 1},
                 {"moved on to another", ptNothing, ptSave, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        g_winEvents.clear();
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.ptMove.x, c.ptMove.y));
        CPoint ptScreen = c.ptRest;
        bar.ClientToScreen(&ptScreen);
        g_ptRestingCursor = ptScreen;
        // The timer message is sent by hand, so the test does not wait half a second. The position
        // read at this moment is the one stored just above.
        bar.SendMessage(WM_TIMER, 20);
        if (c.idChild == 0) {
            EXPECT_TRUE(g_winEvents.empty());
            // In the last row the pointer was seen over the second element but now stands on the
            // first. Neither of the two may be reported, so there is no event to examine.
            continue;
        }
        ASSERT_EQ(1u, g_winEvents.size());
        EXPECT_EQ((DWORD)EVENT_OBJECT_FOCUS, g_winEvents[0].event);
        EXPECT_EQ(bar.GetSafeHwnd(), g_winEvents[0].hwnd);
        EXPECT_EQ((LONG)OBJID_CLIENT, g_winEvents[0].idObject);
        EXPECT_EQ(c.idChild, g_winEvents[0].idChild);
    }
}

// The keys move the popup's accessible focus with the highlight: the
// screen reader is told the element's number and the bar describes it.
TEST_F(RibbonPanelMenuBarClick, AScreenReaderHearsOfTheElementTheKeysMoveTo)
{
    const ScopedValue<BOOL> accessibility(g_globalData.m_bEnableAccessibility, TRUE);
    const ScopedValue<ZARA_NOTIFYWINEVENT> notify(g_globalData.m_pfNotifyWinEvent, &NoteWinEvent);
    CZaraRibbonPanelMenuBar bar(&m_frame.m_wndBar, Elements({m_pSave, m_pNothing}), FALSE);
    PanelMenuBarWindow window(bar);
    bar.RecalcButtonLocations();
    CZaraRibbonPanel* pPanel = bar.GetPanel();
    ASSERT_NE(nullptr, pPanel);
    // The steps depend on each other. With nothing highlighted the first Down takes element 1, and
    // the second moves on from there to element 2, so the rows cannot be run separately or in
    // another order.
    const struct {
        LONG idChild;
        const wchar_t* pszName;
    } steps[] = {{1, L"Save"}, {2, L"Nothing"}};
    for (const auto& c : steps) {
        SCOPED_TRACE(c.idChild);
        g_winEvents.clear();
        // Cleared so that the name checked below must have been filled in by this key and not by
        // the step before.
        bar.m_AccData.Clear();
        ASSERT_TRUE(pPanel->OnKey(VK_DOWN));
        // One key causes one event. Reporting the element that lost the highlight as well would
        // make it two.
        ASSERT_EQ(1u, g_winEvents.size());
        EXPECT_EQ((DWORD)EVENT_OBJECT_FOCUS, g_winEvents[0].event);
        EXPECT_EQ(bar.GetSafeHwnd(), g_winEvents[0].hwnd);
        EXPECT_EQ(c.idChild, g_winEvents[0].idChild);
        EXPECT_STREQ(c.pszName, bar.m_AccData.m_strName.GetString());
    }
}

// The second button has the ID 0. The click still has to close the popup, but no WM_COMMAND may
// reach the frame, since a command with the number 0 would mean nothing to its receiver.
TEST_F(RibbonPanelMenuBarClick, AnElementWithoutACommandClosesThePopupToo)
{
    CZaraRibbonPanelMenuBar bar(&m_frame.m_wndBar, Elements({m_pSave, m_pNothing}), FALSE);
    PanelMenuBarWindow window(bar);
    bar.OnClickElement(bar.FindByOrigin(m_pNothing));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(RibbonPanelMenuBarClick, WhatKeepsThePopupOpen)
{
    // A control on a host window, a floaty, and a button that asks for it.
    const struct {
        const char* pszName;
        BOOL bControl;
        BOOL bFloaty;
        int nReserved;
    } cases[] = {{"control", TRUE, FALSE, 0}, {"floaty", FALSE, TRUE, 0}, {"reserved", FALSE, FALSE, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The frame is shared by the cases and its record is not emptied by reading. Without this
        // the second case would count two commands.
        m_frame.m_messages.clear();
        CZaraRibbonPanelMenuBar bar(&m_frame.m_wndBar, Elements({m_pSave}), FALSE);
        bar.m_bControlMode = c.bControl;
        bar.m_bFloatyMode = c.bFloaty;
        PanelMenuBarWindow window(bar);
        // The reserved value belongs to the button class, not to the common element, so the copy
        // is cast. The cast also shows that the copy of a button is a button.
        auto* pCopy = DYNAMIC_DOWNCAST(CZaraRibbonButton, bar.FindByOrigin(m_pSave));
        ASSERT_NE(nullptr, pCopy);
        pCopy->m_nButtonReserved = c.nReserved;
        bar.OnClickElement(pCopy);
        EXPECT_TRUE(window.IsOpen());
        EXPECT_EQ(1u, Commands().size());
    }
    // This bar has no window, no ribbon and no elements, which is the least a call with null can
    // rely on.
    CZaraRibbonPanelMenuBar bar;
    bar.OnClickElement(nullptr);  // nothing to run, nothing happens
}

// ---- hovering and sub-menus

namespace {

// Screen coordinates, like those of the system call it replaces. The hover tests set it through
// PutCursor, others convert a client point themselves.
POINT g_ptCursor = {0, 0};
BOOL WINAPI TestCursorPos(LPPOINT ppt)
{
    *ppt = g_ptCursor;
    return TRUE;
}

// An item with a sub-menu that counts its openings and closings.
class SubMenuItem : public TestElement {
public:
    // The menu flag is what marks the item as having a sub-menu. There are no sub-items behind it,
    // because opening is overridden and makes no window.
    explicit SubMenuItem(UINT nID) : TestElement(nID) { m_bMenu = TRUE; }
    // Only the count and the dropped-down flag change, so a test can tell how often the bar asked
    // for the sub-menu and whether it counts as open.
    void OnShowPopupMenu() override
    {
        ++m_nOpened;
        m_bIsDroppedDown = TRUE;
    }
    // A close is counted only while the item is open. The bar may ask an item that is already
    // shut, and that must not look like a second closing.
    void ClosePopup() override
    {
        if (m_bIsDroppedDown)
            ++m_nClosed;
        m_bIsDroppedDown = FALSE;
    }
    int m_nOpened = 0;
    int m_nClosed = 0;
};

// An item that repeats while it is held.
class RepeatItem : public TestElement {
public:
    RepeatItem() : TestElement(ID_RT_PLAIN) {}
    // The delay is handed back through the reference and TRUE says the item wants to repeat. The
    // value 50 does not slow the tests down, as they send the timer message themselves.
    BOOL IsAutoRepeatMode(int& nDelay) const override
    {
        nDelay = 50;
        return TRUE;
    }
    // Answers TRUE for the first two repeats and FALSE for the third, so the item itself could end
    // the repeating. The test below stops at one repeat, so there it is the pointer that ends it.
    BOOL OnAutoRepeat() override { return ++m_nRepeats < 3; }
    int m_nRepeats = 0;
};

// A menu of three rows, 20 pixels high, in a popup at the screen's corner:
// two items with sub-menus and a plain one.
class RibbonPanelMenuBarHover : public ::testing::Test {
protected:
    // m_window is built from m_bar, which works because m_bar is declared first and therefore
    // already constructed. The window exists before the rows are added, and the rows get their
    // rectangles by hand without a layout pass.
    RibbonPanelMenuBarHover() : m_window(m_bar)
    {
        // The replaced function is a static of the class and applies to every bar in the process.
        // The old one is kept for the destructor.
        m_pfnOld = CZaraRibbonPanelMenuBar::SetCursorPosFn(TestCursorPos);
        CZaraRibbonPanel* pPanel = m_bar.GetPanel();
        pPanel->m_bMenuLayout = TRUE;
        m_pFirst = new SubMenuItem(ID_RT_SAVE);
        m_pSecond = new SubMenuItem(ID_RT_OPEN);
        m_pPlain = new RepeatItem;
        CZaraBaseRibbonElement* items[] = {m_pFirst, m_pSecond, m_pPlain};
        // Row i reaches from 20 * i to 20 * i + 20, so the tests address the rows by y: 10 is the
        // first item, 30 the second and 50 the plain one.
        for (int i = 0; i < 3; ++i) {
            pPanel->Add(items[i]);
            items[i]->SetParentMenu(&m_bar);
            items[i]->SetRect(CRect(0, 20 * i, 100, 20 * i + 20));
        }
        // Switches off the rule that ignores the pointer until it has left the spot where the
        // popup appeared, so the first move counts. The test of that rule sets a point of its own.
        m_bar.m_ptCreationCursor = CPoint(-1, -1);
    }
    // The body runs before the members are destroyed, so the old cursor function is already back
    // when the window and the bar go.
    ~RibbonPanelMenuBarHover() override { CZaraRibbonPanelMenuBar::SetCursorPosFn(m_pfnOld); }
    // The cursor goes to the client point and the bar sees it.
    void MoveTo(int x, int y)
    {
        // The cursor is set before the message is sent, because the bar can ask for the position
        // while it handles the move. Both then name the same point.
        PutCursor(x, y);
        m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    // The cursor goes to the client point unseen.
    void PutCursor(int x, int y) { g_ptCursor = Screen(x, y); }
    // Converts from the bar's client area, in which the rows are placed, to the screen, in which
    // cursor positions are given.
    CPoint Screen(int x, int y)
    {
        CPoint pt(x, y);
        m_bar.ClientToScreen(&pt);
        return pt;
    }
    // Sends the message directly, so each test decides in which order the delays run out. As the
    // tests use them, 1 opens a waiting sub-menu, 2 closes one and 3 repeats a held element.
    void Timer(UINT_PTR nID) { m_bar.SendMessage(WM_TIMER, nID); }

    // The bar must stay ahead of the window here: the window's constructor needs it, and on
    // destruction the window goes first while the bar object is still whole.
    CZaraRibbonPanelMenuBar m_bar;
    PanelMenuBarWindow m_window;
    SubMenuItem* m_pFirst = nullptr;
    SubMenuItem* m_pSecond = nullptr;
    RepeatItem* m_pPlain = nullptr;
    CZaraRibbonPanelMenuBar::CursorPosFn m_pfnOld = nullptr;
};

}  // namespace

// Opening and closing are two separate waits, each remembered by its own pending element. The test
// lets them run out in different orders and follows the counts of both items, so an extra opening
// or closing at any step would show.
TEST_F(RibbonPanelMenuBarHover, ASubMenuOpensAfterTheDelayAndClosesLate)
{
    ASSERT_NE(nullptr, m_bar.GetSafeHwnd());
    MoveTo(50, 10);
    EXPECT_EQ(m_pFirst, m_bar.GetPanel()->GetHighlightedElement());
    EXPECT_EQ(m_pFirst, m_bar.GetPendingOpen());
    EXPECT_EQ(0, m_pFirst->m_nOpened);
    // The highlight came at once with the move, but the sub-menu comes only with this timer.
    // Afterwards no opening may be left waiting, or the next timer would open it again.
    Timer(1);
    EXPECT_EQ(1, m_pFirst->m_nOpened);
    EXPECT_EQ(nullptr, m_bar.GetPendingOpen());

    // Over the next item the first sub-menu stays until the close timer.
    MoveTo(50, 30);
    // At this moment both waits are running: the first item's sub-menu is to close and the
    // second's is to open. Neither has happened yet.
    EXPECT_EQ(m_pFirst, m_bar.GetPendingClose());
    EXPECT_EQ(m_pSecond, m_bar.GetPendingOpen());
    EXPECT_TRUE(m_pFirst->IsDroppedDown());
    // Back before it fired: the closing is called off.
    MoveTo(50, 10);
    EXPECT_EQ(nullptr, m_bar.GetPendingClose());
    // Both timers arrive although the pointer has gone back. The closing was withdrawn by the
    // move, so the late message must find nothing to do.
    Timer(2);
    Timer(1);  // the second item is no longer highlighted: it stays shut
    EXPECT_TRUE(m_pFirst->IsDroppedDown());
    EXPECT_EQ(0, m_pFirst->m_nClosed);
    EXPECT_EQ(0, m_pSecond->m_nOpened);

    // The same move as before, but this time the closing timer runs out first. The first item
    // closes, and only then does the opening timer open the second, so there are never two open at
    // once.
    MoveTo(50, 30);
    Timer(2);
    EXPECT_EQ(1, m_pFirst->m_nClosed);
    EXPECT_EQ(nullptr, m_bar.GetPendingClose());
    Timer(1);
    EXPECT_EQ(1, m_pSecond->m_nOpened);
    EXPECT_EQ(1, m_pFirst->m_nOpened);
}

// The element whose sub-menu waits to close carries the mark until the
// pointer comes back to it or the sub-menu is kept open.
TEST_F(RibbonPanelMenuBarHover, ASubMenuWaitingToCloseIsMarkedUntilItStays)
{
    // The first sub-menu is opened once, before the loop. Each case must leave it open at the end,
    // since the next one starts from that state.
    MoveTo(50, 10);
    Timer(1);
    ASSERT_TRUE(m_pFirst->IsDroppedDown());
    EXPECT_FALSE(m_pFirst->IsClosePending());
    const struct {
        const char* name;
        bool bKeptOpen;  // else the pointer comes back
    } cases[] = {{"the pointer comes back", false}, {"kept open", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTo(50, 30);
        // The mark and the pending element must agree: the item waiting to close has the mark, and
        // the item now under the pointer does not.
        ASSERT_EQ(m_pFirst, m_bar.GetPendingClose());
        EXPECT_TRUE(m_pFirst->IsClosePending());
        EXPECT_FALSE(m_pSecond->IsClosePending());
        if (c.bKeptOpen)
            m_bar.RestoreDelayedSubMenu();
        else
            MoveTo(50, 10);
        // Both ways of keeping the sub-menu have the same result: nothing waits any more, the mark
        // is gone and the sub-menu is still down.
        EXPECT_EQ(nullptr, m_bar.GetPendingClose());
        EXPECT_FALSE(m_pFirst->IsClosePending());
        EXPECT_TRUE(m_pFirst->IsDroppedDown());
    }
}

// The closing timer must look at the cursor itself. A pointer can be back over the item without
// the bar having had a mouse message for it.
TEST_F(RibbonPanelMenuBarHover, TheCloseTimerSparesASubMenuUnderTheCursor)
{
    MoveTo(50, 10);
    Timer(1);
    MoveTo(50, 50);  // the plain item: nothing to open
    EXPECT_EQ(m_pFirst, m_bar.GetPendingClose());
    EXPECT_EQ(nullptr, m_bar.GetPendingOpen());
    // No message goes with this, so the bar still has the first item waiting to close. Using
    // MoveTo here would withdraw the closing and leave the timer's own check untested.
    PutCursor(50, 10);  // the pointer is back over it when the timer fires
    Timer(2);
    EXPECT_EQ(0, m_pFirst->m_nClosed);
    // The opening timer of another item closes the pending one first.
    MoveTo(50, 30);
    // The closing timer has not been sent for this move. The opening timer alone has to close the
    // first sub-menu and open the second, so that two are not open side by side.
    Timer(1);
    EXPECT_EQ(1, m_pFirst->m_nClosed);
    EXPECT_EQ(1, m_pSecond->m_nOpened);
}

TEST_F(RibbonPanelMenuBarHover, NothingIsHighlightedUntilThePointerLeavesWhereThePopupAppeared)
{
    // Starting from (45, 12), the move to (50, 10) is 5 across and 2 up, and (55, 22) is 10 across
    // and 10 down. Both are still too near, so nothing is highlighted.
    m_bar.m_ptCreationCursor = Screen(45, 12);
    MoveTo(50, 10);
    MoveTo(55, 22);
    EXPECT_EQ(nullptr, m_bar.GetPanel()->GetHighlightedElement());
    // The stored point must not follow the pointer. From (55, 22) to (50, 30) there are only 8
    // pixels down, but from the stored point there are 18, and this longer distance is what
    // counts.
    EXPECT_EQ(Screen(45, 12), m_bar.m_ptCreationCursor);
    MoveTo(50, 30);  // 18 pixels down
    EXPECT_EQ(m_pSecond, m_bar.GetPanel()->GetHighlightedElement());
    // Once the pointer has left, the point is set to (-1, -1) and the rule is over. The last move
    // goes back to within 2 pixels down of the starting height, and it is still accepted.
    EXPECT_EQ(CPoint(-1, -1), m_bar.m_ptCreationCursor);
    MoveTo(50, 10);  // from now on every move counts
    EXPECT_EQ(m_pFirst, m_bar.GetPanel()->GetHighlightedElement());
}

// The timer asks where the cursor is before each repeat. The counter stands at 1 after the first
// and must stay there, even when the pointer later returns to the element.
TEST_F(RibbonPanelMenuBarHover, AHeldElementRepeatsWhileThePointerStaysOnIt)
{
    MoveTo(50, 50);
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    // The press must not have closed the popup, since the timer messages below are sent to this
    // window.
    ASSERT_TRUE(::IsWindow(m_bar.GetSafeHwnd()));
    Timer(3);
    EXPECT_EQ(1, m_pPlain->m_nRepeats);
    // Only the cursor is moved, without a mouse message, so the repeating can be ended by nothing
    // but the timer's own look at the position.
    PutCursor(50, 10);  // off the element: the repeating stops for good
    Timer(3);
    PutCursor(50, 50);
    Timer(3);
    EXPECT_EQ(1, m_pPlain->m_nRepeats);
}

// ---- the menu layout

namespace {

// A menu of four rows of 30 x 22 in a button-menu bar.
class RibbonPanelMenuLayout : public ::testing::Test {
protected:
    // The canvas is there only to lend a device context for measuring and nothing is read from its
    // pixels. No window is created: these tests call the layout directly and compare rectangles.
    RibbonPanelMenuLayout() : m_canvas(10, 10)
    {
        m_bar.m_bButtonMenuMode = TRUE;
        // Each row gets an ID of its own by counting up from ID_RT_SAVE. The items are made with
        // new and handed to the panel.
        for (UINT i = 0; i < 4; ++i) {
            auto* pItem = new TestElement(ID_RT_SAVE + i);
            pItem->SetCompactMode(TRUE);  // one step down: the 30 x 22 form
            m_bar.GetPanel()->Add(pItem);
        }
        m_bar.GetPanel()->m_bMenuLayout = TRUE;
    }
    CZaraRibbonPanel& Panel() { return *m_bar.GetPanel(); }
    // Returns the rectangle by value, so a result kept from before a new layout does not change
    // with it.
    CRect Rect(int i) { return Panel().GetElement(i)->GetRect(); }

    DibCanvas m_canvas;
    CZaraRibbonPanelMenuBar m_bar;
};

}  // namespace

TEST_F(RibbonPanelMenuLayout, RowsFillTheWidthAndScrollByTheFirstVisible)
{
    // The numbers used below: the area starts at 5 and the margin is 2, so the first visible row
    // begins at 7. With rows of 22 and two of them scrolled out, row 0 begins at 7 - 44 = -37 and
    // row 2 at 7.
    Panel().m_nVertMargin = 2;
    Panel().m_nFirstVisible = 2;
    Panel().Reposition(&m_canvas.DC(), CRect(10, 5, 110, 60));
    // Two rows of 22 scrolled out above the top.
    EXPECT_EQ(CRect(10, 5 + 2 - 44, 110, 5 + 2 - 22), Rect(0));
    EXPECT_EQ(CRect(10, 7, 110, 29), Rect(2));
    EXPECT_EQ(CRect(10, 29, 110, 51), Rect(3));
    // The last row ends at 51 and the area at 60, so nothing is cut off. With the area ending at
    // 50 further down, the same row is one pixel too long and the panel reports that it scrolls.
    EXPECT_FALSE(Panel().m_bScrolls);
    // The panel's own rectangle covers all the rows whether they are scrolled or not: 5 + 88 + 4 =
    // 97 is its bottom. It must therefore not be read as the visible part.
    EXPECT_EQ(CRect(10, 5, 110, 5 + 4 * 22 + 4), Panel().GetRect());
    EXPECT_EQ(0, Panel().m_nHorzMargin);

    // Less room than the last row needs: the menu scrolls.
    Panel().Reposition(&m_canvas.DC(), CRect(10, 5, 110, 50));
    EXPECT_TRUE(Panel().m_bScrolls);
}

TEST_F(RibbonPanelMenuLayout, MeasuringGivesEveryRowTheWidestWidthAndRoomForTheImageColumn)
{
    // A fifth row is added here, which is why the height below is reckoned with 5 * 22 and not
    // with four rows.
    auto* pWide = new TestElement(ID_RT_PLAIN);
    pWide->SetCompactMode(TRUE);
    m_bar.GetPanel()->Add(pWide);
    // An empty rectangle asks for the natural size instead of filling a given width. The rows then
    // all get the widest content, which is 30.
    Panel().Reposition(&m_canvas.DC(), CRect(0, 0, 0, 0));
    EXPECT_EQ(30, Panel().m_nWidestContent);
    for (int i = 0; i < Panel().GetCount(); ++i)
        EXPECT_EQ(30, Rect(i).Width()) << i;

    m_bar.m_bImageColumn = TRUE;
    const CSize size = m_bar.CalcSize(TRUE);
    // The width of the image column comes from the toolbar's image size and the look's margin on
    // both sides of it. It is computed here too, because both can change with the look and the
    // scaling.
    const int nColumn = CZaraToolBar::GetMenuImageSize().cx +
                        2 * CZaraVisualManager::GetInstance()->GetMenuImageMarginSize();
    EXPECT_EQ(CSize(30 + nColumn + 2 * Panel().m_nHorzMargin, 5 * 22 + 2 * Panel().m_nVertMargin), size);
}

TEST_F(RibbonPanelMenuLayout, APreferredSizeWidensThePopupAndCutsItsHeight)
{
    const CSize sizeNatural = m_bar.CalcSize(TRUE);
    // The natural size is 30 wide and four rows of 22 high with the margin above and below. It is
    // the base against which the two wishes are judged.
    EXPECT_EQ(CSize(30, 4 * 22 + 2 * Panel().m_nVertMargin), sizeNatural);
    m_bar.SetPreferredSize(200, 50);
    // The wish of 200 is wider than the rows and 50 is lower than their 88 pixels, so both are
    // taken over as they are.
    EXPECT_EQ(CSize(200, 50), m_bar.CalcSize(TRUE));
    // A narrower wish keeps the rows' width; no height wish keeps theirs.
    m_bar.SetPreferredSize(20, 0);
    // The two directions follow different rules. A width of 20 is below the rows' 30 and is raised
    // to it, while a height of 0 does not mean an empty popup but leaves the natural height.
    EXPECT_EQ(CSize(30, sizeNatural.cy), m_bar.CalcSize(TRUE));
}

// ---- the popup window

TEST_F(RibbonPanelMenuBarClick, SubItemsOpenInARibbonPopupWhoseClickRunsAndCloses)
{
    // The menu button is added to the source panel of the fixture, so the popup finds the ribbon
    // bar through the category. The sub-items are handed over to the button.
    auto* pMenu = new CZaraRibbonButton(ID_RT_PLAIN, L"More");
    pMenu->AddSubItem(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
    pMenu->AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    m_pSave->GetParentPanel()->Add(pMenu);
    pMenu->SetRect(CRect(10, 10, 60, 40));

    pMenu->OnShowPopupMenu();
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pMenu->GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    ASSERT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    // Kept as a bare handle, so that after the click the test can ask whether the window is gone
    // without touching the popup object.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    EXPECT_TRUE(pMenu->IsDroppedDown());
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    EXPECT_TRUE(bar.m_bButtonMenuMode);
    EXPECT_TRUE(::IsWindow(bar.GetSafeHwnd()));
    EXPECT_EQ(&m_frame.m_wndBar, bar.GetParentRibbonBar());
    // The popup opens at the button's lower left corner.
    CRect rectButton(10, 10, 60, 40);
    // The button's rectangle is relative to the ribbon bar, so it is converted before it is
    // compared with the popup's window rectangle, which is in screen coordinates.
    m_frame.m_wndBar.ClientToScreen(&rectButton);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectButton.left, rectPopup.left);
    EXPECT_EQ(rectButton.bottom, rectPopup.top);
    // Its rows are copies laid out one below the other.
    ASSERT_EQ(2, bar.GetPanel()->GetCount());
    CZaraBaseRibbonElement* pOpen = bar.GetPanel()->GetElement(0);
    // The row is the copy of the first sub-item, so the order of the sub-items is kept. The next
    // line then checks that the second row starts just where the first one ends.
    EXPECT_EQ(pOpen, bar.FindByOrigin(pMenu->m_arSubItems[0]));
    EXPECT_EQ(pOpen->GetRect().bottom, bar.GetPanel()->GetElement(1)->GetRect().top);
    EXPECT_FALSE(pOpen->GetRect().IsRectEmpty());
    // A popup of button menus keeps the popup's own gap.
    EXPECT_EQ(pPopup->CZaraPopupMenu::GetMenuGap(), pPopup->GetMenuGap());

    // The click goes to the copy in the popup. It has to post the command, close the popup and
    // release the button that opened it, and all three are checked after pumping.
    bar.OnClickElement(pOpen);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_FALSE(pMenu->IsDroppedDown());
    const std::vector<HostMessage> commands = m_frame.Of(WM_COMMAND);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ((WPARAM)ID_RT_OPEN, commands[0].wParam);
}

// Unlike the button menu, the bar now has a source panel and shows a copy of it. The elements of
// the copy report to the popup's bar, while the originals stay in the category.
TEST_F(RibbonPanelMenuBarClick, ACollapsedPanelOpensACopyOfItselfBelowItsButton)
{
    CZaraRibbonPanel* pPanel = m_pSave->GetParentPanel();
    CZaraRibbonDefaultPanelButton& button = pPanel->GetDefaultButton();
    // No layout has run, so the collapsed button is given its place by hand. The popup needs a
    // rectangle to open below.
    button.SetRect(CRect(100, 5, 150, 80));
    button.OnShowPopupMenu();
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, button.GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndPopup));
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    EXPECT_EQ(pPanel, bar.GetSourcePanel());
    EXPECT_NE(pPanel, bar.GetPanel());
    EXPECT_FALSE(bar.m_bButtonMenuMode);
    // The copy is looked up by its command ID instead of by its origin, and it must be another
    // object than the button in the ribbon.
    CZaraBaseRibbonElement* pCopy = bar.GetPanel()->FindByID(ID_RT_SAVE);
    ASSERT_NE(nullptr, pCopy);
    EXPECT_NE(m_pSave, pCopy);
    EXPECT_EQ(&bar, pCopy->GetParentMenuBar());
    EXPECT_FALSE(pPanel->m_arLevelWidths.IsEmpty());  // measured for the popup
    // Closing by message takes the same way as a user closing the popup. The button must then no
    // longer count as dropped down.
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_FALSE(button.IsDroppedDown());
}

// Two layouts are asked for after the window became smaller. The first must change nothing because
// the layout is suspended, and the second must use the new size, so a suspension that is never
// lifted would fail as well.
TEST_F(RibbonPanelMenuBarClick, NoLayoutWhileThePopupRedrawsItsShadow)
{
    CZaraRibbonPanelMenuBar bar(&m_frame.m_wndBar, Elements({m_pSave, m_pNothing}), FALSE);
    bar.m_bButtonMenuMode = TRUE;
    bar.GetPanel()->m_bMenuLayout = TRUE;
    PanelMenuBarWindow window(bar);
    bar.RecalcButtonLocations();
    const CRect rectPanel = bar.GetPanel()->GetRect();
    const CRect rectFirst = bar.GetPanel()->GetElement(0)->GetRect();
    ASSERT_FALSE(rectPanel.IsRectEmpty());

    // The popup shrinks the window for a moment around its shadow.
    bar.SetLayoutSuspended(TRUE);
    // The smaller window causes a size message of its own. The rectangles must survive that
    // message and also the explicit call after it.
    bar.SetWindowPos(nullptr, 0, 0, 120, 60, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    bar.RecalcButtonLocations();
    EXPECT_EQ(rectPanel, bar.GetPanel()->GetRect());
    EXPECT_EQ(rectFirst, bar.GetPanel()->GetElement(0)->GetRect());

    // Afterwards the next layout takes the window as it is.
    bar.SetLayoutSuspended(FALSE);
    bar.RecalcButtonLocations();
    // A menu row fills the width of the bar, so 120 shows that the layout was made anew for the
    // window as it is now and not for the size kept from before.
    EXPECT_EQ(120, bar.GetPanel()->GetElement(0)->GetRect().Width());
    EXPECT_NE(rectPanel, bar.GetPanel()->GetRect());
}

namespace {
// An element whose memory outlives its deletion while a test asks for it,
// wiped to zeros: code that still reads the element after the delete finds
// no parents at all instead of the stale ones.
class WipedElement : public TestElement {
    // The copy in the popup must be a WipedElement too, otherwise its deletion would go through
    // the ordinary delete and the test would watch the wrong object. The runtime class and the
    // default constructor make such a copy possible.
    DECLARE_DYNCREATE(WipedElement)
public:
    WipedElement() = default;
    WipedElement(UINT nID, LPCTSTR lpszText) : TestElement(nID, lpszText) {}
    // Takes the memory from the global operator, because the matching delete below hands the very
    // same block back to the global one, either at once or later through FreeKept.
    static void* operator new(std::size_t nSize) { return ::operator new(nSize); }
    // This runs after the destructor has finished. While s_bKeep is set, the block is filled with
    // zeros and put on a list instead of being released, so a late read sees null pointers. The
    // size given is that of the whole object, as the base class has a virtual destructor.
    static void operator delete(void* p, std::size_t nSize)
    {
        s_nDeleted++;
        if (!s_bKeep) {
            ::operator delete(p);
            return;
        }
        std::memset(p, 0, nSize);
        s_kept.push_back(p);
    }
    // Releases the blocks for good and empties the list, so calling it again does nothing. It may
    // run only when nothing can read the deleted elements any more.
    static void FreeKept()
    {
        for (void* p : s_kept)
            ::operator delete(p);
        s_kept.clear();
    }
    // Off unless a test asks for it, so other deletions release their memory at once. The counter
    // goes up in both cases.
    static bool s_bKeep;
    static int s_nDeleted;
    // Blocks that are already destroyed as objects but not yet released. They are raw memory, so
    // no destructor may be called on them again.
    static std::vector<void*> s_kept;
};
IMPLEMENT_DYNCREATE(WipedElement, TestElement)
bool WipedElement::s_bKeep = false;
int WipedElement::s_nDeleted = 0;
std::vector<void*> WipedElement::s_kept;
}  // namespace

// The key runs on an element that its own action destroys. The test keeps the element's memory
// readable and zeroed, so if the frame or the focus were looked up through the element after that,
// the result would be missing.
TEST_F(RibbonPanelMenuBarClick, AKeyTipThatClosesItsPopupLeavesTheDeletedElementAlone)
{
    CZaraRibbonPanel* pPanel = m_pSave->GetParentPanel();
    auto* pOpen = new WipedElement(ID_RT_OPEN, L"Open");
    pPanel->Add(pOpen);
    CZaraRibbonDefaultPanelButton& button = pPanel->GetDefaultButton();
    button.SetRect(CRect(100, 5, 150, 80));
    button.OnShowPopupMenu();
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, button.GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndPopup));
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    // The key is sent to the copy in the popup and not to pOpen. Only the copy goes with the
    // popup, while the source stays in its panel.
    CZaraBaseRibbonElement* pCopy = bar.FindByOrigin(pOpen);
    ASSERT_NE(nullptr, pCopy);
    ASSERT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(WipedElement)));
    // The copy is not shown: the panel copy shows itself collapsed.
    bar.GetPanel()->GetDefaultButton().SetRect(CRect(0, 0, 50, 90));
    ASSERT_TRUE(bar.GetPanel()->IsShownCollapsed());
    // With an empty rectangle the element counts as not shown. Together with the panel copy being
    // collapsed, this sets up the state in which the key has to be handled.
    pCopy->SetRect(CRect());
    ::SetFocus(m_frame.m_wndBar.GetSafeHwnd());
    // The focus is put on the ribbon bar first, so the later check that the frame has it shows a
    // real change.
    ASSERT_EQ(m_frame.m_wndBar.GetSafeHwnd(), ::GetFocus());

    // Its key runs the command and destroys the popup, and the copy with it.
    const int nDeleted = WipedElement::s_nDeleted;
    {
        // The order of these two is needed. Locals are destroyed in reverse, so the keep flag goes
        // back to false first and the kept memory is released after it.
        ScopedRestore<void (*)()> freeKept(&WipedElement::FreeKept);
        ScopedValue<bool> keep(WipedElement::s_bKeep, true);
        EXPECT_TRUE(pCopy->OnKey(FALSE));
        // Exactly one element was deleted, the copy. From here on pCopy is only an address and
        // must not be followed.
        EXPECT_EQ(nDeleted + 1, WipedElement::s_nDeleted);
    }
    EXPECT_FALSE(::IsWindow(hwndPopup));
    // The frame found before the popup went takes the focus.
    EXPECT_EQ(m_frame.GetSafeHwnd(), ::GetFocus());
    const std::vector<HostMessage> commands = Commands();
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ((WPARAM)ID_RT_OPEN, commands[0].wParam);
}

// The menu holds four rows but is given a height of only 30, so it has to scroll. The wheel
// messages then move it, and the bar's offset and the panel's first visible row must stay equal at
// each step.
TEST_F(RibbonPanelMenuBarClick, TheWheelScrollsAMenuThatDoesNotFitByWholeNotches)
{
    // The four buttons share one ID because only their number matters here. They live on the stack
    // and the popup shows copies of them.
    CZaraRibbonButton items[4] = {
        {ID_RT_SAVE, L"One"}, {ID_RT_SAVE, L"Two"}, {ID_RT_SAVE, L"Three"}, {ID_RT_SAVE, L"Four"}};
    auto* pPopup =
        new CZaraRibbonPanelMenu(&m_frame.m_wndBar, Elements({&items[0], &items[1], &items[2], &items[3]}));
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    bar.m_bButtonMenuMode = TRUE;
    // Set before the popup is created, since the first layout decides whether the menu scrolls.
    // The width of 120 is only a wish and the height of 30 is the part that matters.
    bar.SetPreferredSize(120, 30);
    ASSERT_TRUE(pPopup->Create(&m_frame, 10, 10, nullptr, FALSE, TRUE));
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    ASSERT_TRUE(bar.GetPanel()->m_bScrolls);
    EXPECT_FALSE(pPopup->IsScrollUpAvailable());
    EXPECT_TRUE(pPopup->IsScrollDnAvailable());

    // One notch is 120. A delta of 60 either way is too little, -240 goes two rows down to 2, 120
    // goes one up to 1, and -119 falls one short of a notch and leaves it there. The steps build
    // on each other's offset.
    const struct {
        short nDelta;
        int nOffset;
    } steps[] = {{60, 0}, {-60, 0}, {-240, 2}, {120, 1}, {-119, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.nDelta);
        // The wheel delta travels in the high word of wParam as a signed value, which is why the
        // table uses short.
        pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, step.nDelta), MAKELPARAM(20, 20));
        EXPECT_EQ(step.nOffset, bar.GetOffset());
        EXPECT_EQ(step.nOffset, bar.GetPanel()->m_nFirstVisible);
    }
    // At the start only downward scrolling was possible. With the offset at 1 there is a row
    // above, so scrolling up must now be offered.
    EXPECT_TRUE(pPopup->IsScrollUpAvailable());
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
}

TEST_F(RibbonPanelMenuBarClick, KeyTipsOfACollapsedPanelGoThroughItsPopup)
{
    CZaraRibbonPanel* pPanel = m_pSave->GetParentPanel();
    auto* pMenu = new CZaraRibbonButton(ID_RT_PLAIN, L"More");
    pMenu->AddSubItem(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
    pPanel->Add(pMenu);
    CZaraRibbonDefaultPanelButton& button = pPanel->GetDefaultButton();
    // Laid out in full: the collapsed button leaves the keys to the elements.
    pPanel->m_rectPanel = CRect(0, 0, 200, 90);
    // FALSE together with no popup means that the button did not act. Further down the same return
    // value comes with an open popup, so the value alone does not tell the two apart.
    EXPECT_FALSE(button.OnKey(FALSE));
    EXPECT_EQ(nullptr, button.GetPopupMenu());
    // An element not shown in a panel that is not collapsed does nothing.
    EXPECT_FALSE(m_pSave->OnKey(FALSE));
    EXPECT_TRUE(Commands().empty());

    // Collapsed: the button opens the popup and keeps the key-tip mode.
    button.SetRect(CRect(0, 0, 50, 90));
    ASSERT_TRUE(pPanel->IsShownCollapsed());
    EXPECT_FALSE(button.OnKey(FALSE));
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, button.GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    const HWND hwndFirst = pPopup->GetSafeHwnd();
    EXPECT_TRUE(::IsWindow(hwndFirst));
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();

    // A plain element runs its command at once.
    EXPECT_TRUE(m_pSave->OnKey(FALSE));
    const std::vector<HostMessage> commands = Commands();
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, commands[0].wParam);
    // An element with a menu opens the panel's popup and its copy there
    // takes the key.
    pMenu->OnKey(FALSE);
    // The popup is fetched again from the button, because the first one was closed above and the
    // old pointer must not be used any longer.
    pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, button.GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    EXPECT_NE(nullptr, pPopup->GetRibbonBar().FindByOrigin(pMenu));
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
}

// ---- chains of ribbon popups

namespace {

// Kept apart from the cursor of the bar tests: the popup windows ask through a function pointer of
// their own, and the two can be set independently.
POINT g_ptPopupCursor = {0, 0};
BOOL TestPopupCursor(LPPOINT ppt)
{
    *ppt = g_ptPopupCursor;
    return TRUE;
}

}  // namespace

// Extends the click fixture by a menu with a sub-menu: More holds Sub and Save, and Sub holds
// Open. The popups ask for the cursor through a replaced function, since where the pointer is can
// decide what closes.
class RibbonPanelMenuChain : public RibbonPanelMenuBarClick {
protected:
    // The base fixture has already built the category and its panel, so the new button can be
    // added next to Save. The button gets a rectangle by hand, because no layout runs.
    RibbonPanelMenuChain()
    {
        m_pMenu = new CZaraRibbonButton(ID_RT_PLAIN, L"More");
        m_pSub = new CZaraRibbonButton(ID_RT_PLAIN, L"Sub");
        m_pSub->AddSubItem(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
        m_pMenu->AddSubItem(m_pSub);
        m_pMenu->AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
        m_pSave->GetParentPanel()->Add(m_pMenu);
        m_pMenu->SetRect(CRect(10, 10, 60, 40));
        m_pfnSavedCursor = CZaraPopupMenu::s_pfnGetCursorPos;
        CZaraPopupMenu::s_pfnGetCursorPos = &TestPopupCursor;
    }
    // A popup left open by a failed test is closed here, while the frame still exists. The cursor
    // function is restored last, since a popup that is closing may still ask where the pointer is.
    ~RibbonPanelMenuChain() override
    {
        if (CZaraPopupMenu* pPopup = m_pMenu->GetPopupMenu())
            pPopup->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
        CZaraPopupMenu::s_pfnGetCursorPos = m_pfnSavedCursor;
    }
    // Opens the menu and, from its copy of the sub-menu button, the child.
    void OpenChain()
    {
        // The child must be opened from the copy shown in the parent popup and not from m_pSub
        // itself. Only the copy has a place in that window and knows its bar.
        m_pMenu->OnShowPopupMenu();
        m_pParent = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_pMenu->GetPopupMenu());
        ASSERT_NE(nullptr, m_pParent);
        auto* pSubCopy = DYNAMIC_DOWNCAST(CZaraRibbonButton, m_pParent->GetRibbonBar().FindByOrigin(m_pSub));
        ASSERT_NE(nullptr, pSubCopy);
        pSubCopy->OnShowPopupMenu();
        m_pChild = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pSubCopy->GetPopupMenu());
        ASSERT_NE(nullptr, m_pChild);
        // The handles are kept beside the pointers. After a popup is closed only the handle may be
        // used, to ask whether the window still exists.
        m_hwndParent = m_pParent->GetSafeHwnd();
        m_hwndChild = m_pChild->GetSafeHwnd();
        CRect rectParent;
        m_pParent->GetWindowRect(rectParent);
        // The centre in screen coordinates, the same system as the cursor position, so a test can
        // place the pointer inside the parent simply by assigning it.
        m_ptInsideParent = rectParent.CenterPoint();
    }

    CZaraRibbonButton* m_pMenu = nullptr;
    CZaraRibbonButton* m_pSub = nullptr;
    // Both pointers are filled by OpenChain and are good only while their popups are open. Opening
    // the chain again replaces them.
    CZaraRibbonPanelMenu* m_pParent = nullptr;
    CZaraRibbonPanelMenu* m_pChild = nullptr;
    HWND m_hwndParent = nullptr;
    HWND m_hwndChild = nullptr;
    CPoint m_ptInsideParent;
    BOOL (*m_pfnSavedCursor)(LPPOINT) = nullptr;
};

// Closing a child normally spares a parent that has the pointer over it. A command is the
// exception, so the pointer is put there on purpose and the whole chain must still go.
TEST_F(RibbonPanelMenuChain, ACommandInASubMenuClosesTheWholeChain)
{
    OpenChain();
    ASSERT_TRUE(::IsWindow(m_hwndChild));
    EXPECT_EQ(m_pParent, m_pChild->GetParentPopupMenu());
    EXPECT_EQ(&m_pParent->GetRibbonBar(), m_pChild->GetParentPanelMenuBar());
    g_ptPopupCursor = m_ptInsideParent;  // closes although the pointer is over the parent

    // The item is looked up by the original sub-item of m_pSub, although the child was opened from
    // a copy of that button. The origin must therefore lead back to the first button and not only
    // one step.
    CZaraRibbonPanelMenuBar& childBar = m_pChild->GetRibbonBar();
    childBar.OnClickElement(childBar.FindByOrigin(m_pSub->m_arSubItems[0]));
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(m_hwndChild));
    EXPECT_FALSE(::IsWindow(m_hwndParent));
    EXPECT_FALSE(m_pMenu->IsDroppedDown());
    const std::vector<HostMessage> commands = Commands();
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ((WPARAM)ID_RT_OPEN, commands[0].wParam);
}

// The same close message is sent to the child twice, and only the position of the pointer differs.
// Inside the parent the parent stays, far outside it both go, and in neither case is a command
// run.
TEST_F(RibbonPanelMenuChain, AClosedSubMenuTakesItsParentOnlyWhenThePointerLeftIt)
{
    OpenChain();
    // Set before the close message, because the position is asked while the child is closing.
    g_ptPopupCursor = m_ptInsideParent;
    m_pChild->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(m_hwndChild));
    EXPECT_TRUE(::IsWindow(m_hwndParent));

    // The chain is opened anew for the second half, which also replaces the stored pointers and
    // handles, so the checks below speak of the new windows.
    OpenChain();
    g_ptPopupCursor = CPoint(-500, -500);
    m_pChild->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(m_hwndChild));
    EXPECT_FALSE(::IsWindow(m_hwndParent));
    EXPECT_TRUE(Commands().empty());
}

namespace {

// A panel that draws a mark of its own over the popup's border.
class BorderPanel : public CZaraRibbonPanel {
    // The popup shows a copy of the panel, so the copy has to be of this class for its override to
    // be called at all.
    DECLARE_DYNCREATE(BorderPanel)
public:
    BorderPanel() = default;
    void OnDrawMenuBorder(CDC* pDC, CZaraRibbonPanelMenuBar*) override
    {
        // A square of 3 x 3 in the upper left corner. The test reads the pixel (1, 1) in its
        // middle, where the popup's own border could otherwise be seen.
        pDC->FillSolidRect(0, 0, 3, 3, RGB(0, 160, 0));
    }
};
IMPLEMENT_DYNCREATE(BorderPanel, CZaraRibbonPanel)

}  // namespace

// The contents are drawn into a canvas instead of the screen. The mark must be on top at the end,
// so the panel has to be asked after the popup has drawn its border and not before.
TEST_F(RibbonPanelMenuBarClick, TheHostedPanelDrawsOverThePopupsBorder)
{
    auto* pPanel = new BorderPanel;
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    m_category.AddPanel(pPanel);
    auto* pPopup = new CZaraRibbonPanelMenu(pPanel);
    ASSERT_TRUE(pPopup->Create(&m_frame, 10, 10, nullptr, FALSE, TRUE));
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    DibCanvas canvas(200, 200);
    pPopup->DrawContents(&canvas.DC());
    EXPECT_EQ(RGB(0, 160, 0), canvas.Pixel(1, 1));
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
}

// A menu opened from a row of a menu stands beside that row; one opened
// from a button of a collapsed panel's popup drops below the button.
TEST_F(RibbonPanelMenuChain, OnlyAMenuRowOpensItsMenuBesideIt)
{
    // The two hosts differ in the kind of outer popup: a menu made of rows, or the copy of a
    // collapsed panel. The code after the branch is the same for both, so only the host can
    // explain a different position.
    enum Host { MenuRow, CollapsedPanelButton };
    for (Host host : {MenuRow, CollapsedPanelButton}) {
        SCOPED_TRACE(host);
        CZaraRibbonPanelMenu* pOuter = nullptr;
        CZaraRibbonButton* pOpener = nullptr;
        if (host == MenuRow) {
            m_pMenu->OnShowPopupMenu();
            pOuter = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_pMenu->GetPopupMenu());
            ASSERT_NE(nullptr, pOuter);
            pOpener = DYNAMIC_DOWNCAST(CZaraRibbonButton, pOuter->GetRibbonBar().FindByOrigin(m_pSub));
        } else {
            CZaraRibbonDefaultPanelButton& button = m_pSave->GetParentPanel()->GetDefaultButton();
            button.SetRect(CRect(100, 5, 150, 80));
            button.OnShowPopupMenu();
            pOuter = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, button.GetPopupMenu());
            ASSERT_NE(nullptr, pOuter);
            // Found by ID this time, since the panel's copy holds the button More itself. Sub has
            // the same ID but is only an item of that button's menu, not an element of the panel.
            pOpener = DYNAMIC_DOWNCAST(CZaraRibbonButton, pOuter->GetRibbonBar().GetPanel()->FindByID(ID_RT_PLAIN));
        }
        ASSERT_NE(nullptr, pOpener);
        ASSERT_NE(nullptr, pOpener->GetParentMenuBar());
        // Makes sure that the two openers really differ in the flag for menu rows, before the test
        // draws any conclusion from where their menus stand.
        ASSERT_EQ(host == MenuRow, pOpener->GetMenuPanelFlag() != FALSE);
        ASSERT_FALSE(pOpener->GetRect().IsRectEmpty());
        pOpener->OnShowPopupMenu();
        CZaraPopupMenu* pInner = pOpener->GetPopupMenu();
        ASSERT_NE(nullptr, pInner);
        ASSERT_TRUE(::IsWindow(pInner->GetSafeHwnd()));
        CRect rectOpener = pOpener->GetRect();
        // The opener's rectangle is relative to the outer popup's bar, so this bar and not the
        // ribbon does the conversion to the screen.
        pOuter->GetRibbonBar().ClientToScreen(&rectOpener);
        CRect rectInner;
        pInner->GetWindowRect(rectInner);
        // Beside the row means at its upper right corner, below the button means at its lower left
        // corner.
        const CPoint ptExpected = host == MenuRow ? CPoint(rectOpener.right, rectOpener.top)
                                                  : CPoint(rectOpener.left, rectOpener.bottom);
        EXPECT_EQ(ptExpected, rectInner.TopLeft());
        const HWND hwndOuter = pOuter->GetSafeHwnd();
        // The inner popup is named first and the outer one after it, so the next round of the loop
        // starts without any open popup.
        RibbonHostFrame::CloseAll({pInner->GetSafeHwnd(), hwndOuter});
        EXPECT_FALSE(::IsWindow(hwndOuter));
    }
}

// ---- keys in a ribbon menu

TEST_F(RibbonPanelMenuChain, ArrowsHomeEndAndMnemonicsMoveTheHighlightInAMenu)
{
    // This third row is the only one with a mnemonic, so the key P can lead to no other. It also
    // makes index 2 the last row in the checks on End and on wrapping.
    m_pMenu->AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"&Print"));
    m_pMenu->OnShowPopupMenu();
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_pMenu->GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonPanel* pPanel = pPopup->GetRibbonBar().GetPanel();
    ASSERT_EQ(3, pPanel->GetCount());
    // The keys go to the popup window and not to the panel, so its handling of the message is
    // covered as well.
    auto key = [pPopup](UINT nChar) { pPopup->SendMessage(WM_KEYDOWN, nChar); };
    auto hot = [pPanel]() { return pPanel->GetIndex(pPanel->GetHighlightedElement()); };

    key(VK_DOWN);
    EXPECT_EQ(0, hot());  // nothing highlighted: Down takes the first
    key(VK_DOWN);
    EXPECT_EQ(1, hot());
    key(VK_DOWN);
    // Two presses from index 1: the first goes to 2, the last row, and the second wraps to 0.
    key(VK_DOWN);
    EXPECT_EQ(0, hot());  // past the last it wraps
    key(VK_END);
    EXPECT_EQ(2, hot());
    // The focus moves together with the highlight, and the row left behind must lose its mark, so
    // there are never two highlighted rows.
    EXPECT_TRUE(pPanel->GetElement(2)->IsFocused());
    EXPECT_FALSE(pPanel->GetElement(0)->IsHighlighted());
    key(VK_HOME);
    EXPECT_EQ(0, hot());
    // Left in a first-level menu moves like the other arrows.
    key(VK_LEFT);
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));

    // A mnemonic runs its element.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    // The mnemonic acts at once, without Enter. The popup closes and the command of the third row
    // is the only one sent.
    key('P');
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    const std::vector<HostMessage> commands = Commands();
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ((WPARAM)ID_RT_PLAIN, commands[0].wParam);
}

TEST_F(RibbonPanelMenuChain, TabMovesThroughAPopupEvenFromAChildAndAControlTakesItsArrows)
{
    // A key on its way to a child of the bar (an edit box) passes the bar
    // first: in a popup Tab moves the highlight, in a control the arrows,
    // Home and End do, and Tab goes on to the dialog.
    m_pMenu->OnShowPopupMenu();
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_pMenu->GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonPanelMenuBar& popupBar = pPopup->GetRibbonBar();
    // A second bar in control mode stands next to the popup's bar, so the same call can be
    // compared in both modes. It needs a window and a layout, as the keys look for elements that
    // are shown.
    CZaraRibbonPanelMenuBar controlBar(&m_frame.m_wndBar, Elements({m_pSave, m_pNothing}), FALSE);
    controlBar.m_bControlMode = TRUE;
    PanelMenuBarWindow window(controlBar);
    controlBar.RecalcButtonLocations();
    const struct {
        const char* pszName;
        CZaraRibbonPanelMenuBar* pBar;
        UINT nKey;
        BOOL bTaken;
    } cases[] = {{"popup, Tab", &popupBar, VK_TAB, TRUE},
                 {"control, Down", &controlBar, VK_DOWN, TRUE},
                 {"control, Up", &controlBar, VK_UP, TRUE},
                 {"control, Tab", &controlBar, VK_TAB, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraRibbonPanel* pPanel = c.pBar->GetPanel();
        // Three of the rows share one bar. Dropping the focus before each key means that a focus
        // found afterwards was set by this key.
        pPanel->SetFocused(nullptr);
        ASSERT_EQ(nullptr, pPanel->GetFocused());
        // The message is built by hand and passed to PreTranslateMessage, which is where MFC
        // offers a key before it is dispatched to the window that has the focus.
        MSG msg = {c.pBar->GetSafeHwnd(), WM_KEYDOWN, c.nKey, 0};
        EXPECT_EQ(c.bTaken, c.pBar->PreTranslateMessage(&msg));
        // The result and the effect have to agree: a key that is reported as taken has moved the
        // focus, and one that is passed on has left it alone.
        EXPECT_EQ(c.bTaken, pPanel->GetFocused() != nullptr);
    }
}

// The test goes down into the sub-menu, back out of it and then on to the next row. The parent
// must keep its highlight during this, as the following Down counts on from there.
TEST_F(RibbonPanelMenuChain, RightOpensASubMenuLeftClosesItAndEnterRunsTheHighlighted)
{
    m_pMenu->OnShowPopupMenu();
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_pMenu->GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    CZaraBaseRibbonElement* pSubCopy = bar.FindByOrigin(m_pSub);
    // The first Down takes the first row, which is the copy of the sub-menu button. Right would
    // have nothing to open if another row were highlighted.
    ASSERT_EQ(pSubCopy, bar.GetPanel()->GetHighlightedElement());

    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    auto* pChild = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pSubCopy->GetPopupMenu());
    ASSERT_NE(nullptr, pChild);
    const HWND hwndChild = pChild->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndChild));
    // The sub-menu starts with its first item highlighted.
    EXPECT_EQ(0, pChild->GetRibbonBar().GetPanel()->GetIndex(pChild->GetRibbonBar().GetPanel()->GetHighlightedElement()));
    // The key goes to the child's own window. Left closes this one level only, and the parent must
    // still be open after the messages are pumped.
    pChild->SendMessage(WM_KEYDOWN, VK_LEFT);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));

    // Enter on Save runs it.
    pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    // Save is the row after Sub, so one Down was enough to reach it. Enter then has the same
    // effect as a click: one command, and the popup is closed.
    pPopup->SendMessage(WM_KEYDOWN, VK_RETURN);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    const std::vector<HostMessage> commands = Commands();
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, commands[0].wParam);
}

// Both elements answer to O and the first one is disabled. The key must count as used without
// going on to the second, so the answer is TRUE and yet nothing is highlighted.
TEST(RibbonPanelKeys, ADisabledFirstMnemonicMatchStopsTheSearch)
{
    CZaraRibbonPanel panel;
    panel.m_bMenuLayout = TRUE;
    auto* pOff = new CZaraRibbonButton(ID_RT_OPEN, L"&Open");
    pOff->m_bIsDisabled = TRUE;
    auto* pOn = new CZaraRibbonButton(ID_RT_SAVE, L"&Other");
    panel.Add(pOff);
    panel.Add(pOn);
    EXPECT_TRUE(panel.OnKey('O'));
    EXPECT_EQ(nullptr, panel.GetHighlightedElement());
    // No element has this mnemonic, so the key is handed back. This is what tells a key stopped by
    // a disabled element from one that nobody knows.
    EXPECT_FALSE(panel.OnKey('Z'));
    // Home and End are the menu's only; outside a menu they are not used.
    panel.m_bMenuLayout = FALSE;
    EXPECT_FALSE(panel.OnKey(VK_HOME));
    CZaraRibbonPanel empty;
    // A panel without elements has nothing to highlight, and it must say so instead of looking for
    // a first element.
    EXPECT_FALSE(empty.OnKey(VK_DOWN));
}

// ---- tooltips and key tips of ribbon popups

TEST_F(RibbonPanelMenuBarClick, TheTooltipNamesTheElementUnderTheCursorAndOffersHelp)
{
    m_pSave->SetToolTipText(L"Save the file");
    m_frame.m_wndBar.EnableToolTipsHelp(TRUE, L"F1");
    CZaraRibbonPanel* pPanel = m_pSave->GetParentPanel();
    CZaraRibbonDefaultPanelButton& button = pPanel->GetDefaultButton();
    button.SetRect(CRect(100, 5, 150, 80));
    // ShowPopup is the direct way to the panel's popup and returns it, so the test need not go
    // through the button. The button's rectangle still has to be set before.
    CZaraRibbonPanelMenu* pPopup = pPanel->ShowPopup();
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    CToolTipCtrl* pTip = bar.GetToolTip();
    ASSERT_NE(nullptr, pTip);
    ASSERT_TRUE(::IsWindow(pTip->GetSafeHwnd()));

    CZaraBaseRibbonElement* pCopy = bar.FindByOrigin(m_pSave);
    ASSERT_NE(nullptr, pCopy);
    CPoint pt = pCopy->GetRect().CenterPoint();
    bar.ClientToScreen(&pt);
    g_ptCursor = pt;
    // The function returns the one it replaces, and the scoped object after it puts that one back
    // when the test ends, even if an assertion stops it early.
    const auto pfnOld = CZaraRibbonPanelMenuBar::SetCursorPosFn(&TestCursorPos);
    const ScopedRestore restoreCursor([pfnOld] { CZaraRibbonPanelMenuBar::SetCursorPosFn(pfnOld); });
    // The request a tooltip control sends when it needs its text is rebuilt here by hand. The bar
    // has to find the element by the cursor position, since the message itself carries no point.
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = pTip->GetSafeHwnd();
    info.hdr.idFrom = bar.GetDlgCtrlID();
    info.hdr.code = TTN_NEEDTEXTW;
    bar.SendMessage(WM_NOTIFY, info.hdr.idFrom, (LPARAM)&info);
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Save the file", info.lpszText);
    // Along with the text the ribbon is told which command its help key should explain. It has to
    // change with each request, as the second half of the test shows by expecting 0.
    EXPECT_EQ((UINT)ID_RT_SAVE, m_frame.m_wndBar.GetHelpCommandID());

    // Nothing under the cursor: no text and no help.
    g_ptCursor = CPoint(-1000, -1000);
    // The structure is used again, so the old text is removed first. Otherwise a request that is
    // left unanswered would look as if it had been answered.
    info.lpszText = nullptr;
    bar.SendMessage(WM_NOTIFY, info.hdr.idFrom, (LPARAM)&info);
    EXPECT_EQ(nullptr, info.lpszText);
    EXPECT_EQ(0u, m_frame.m_wndBar.GetHelpCommandID());
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
}

// The bar may switch its popups' tooltips off, or supply their texts.
TEST_F(RibbonPanelMenuBarClick, TheTooltipTextComesFromTheBarWhenItSuppliesOneAndNotAtAllWhenOff)
{
    m_pSave->SetToolTipText(L"Save the file");
    CZaraRibbonPanel* pPanel = m_pSave->GetParentPanel();
    pPanel->GetDefaultButton().SetRect(CRect(100, 5, 150, 80));
    CZaraRibbonPanelMenu* pPopup = pPanel->ShowPopup();
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    CToolTipCtrl* pTip = bar.GetToolTip();
    ASSERT_NE(nullptr, pTip);
    CZaraBaseRibbonElement* pCopy = bar.FindByOrigin(m_pSave);
    ASSERT_NE(nullptr, pCopy);
    CPoint pt = pCopy->GetRect().CenterPoint();
    bar.ClientToScreen(&pt);
    g_ptCursor = pt;
    const auto pfnOld = CZaraRibbonPanelMenuBar::SetCursorPosFn(&TestCursorPos);
    const ScopedRestore restoreCursor([pfnOld] { CZaraRibbonPanelMenuBar::SetCursorPosFn(pfnOld); });

    // The four cases combine the switch with a supplied text. A text from the bar comes before the
    // element's own, and the switch comes before both: when it is off, a supplied text is not
    // shown either.
    struct Case {
        const char* name;
        BOOL bToolTips;
        LPCTSTR lpszSupplied;
        LPCTSTR lpszExpected;  // null: no text
    } cases[] = {
        {"the element's own", TRUE, L"", L"Save the file"},
        {"supplied by the bar", TRUE, L"Keep your work", L"Keep your work"},
        {"tooltips off", FALSE, L"", nullptr},
        {"tooltips off, text supplied", FALSE, L"Keep your work", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame.m_wndBar.EnableRibbonToolTips(c.bToolTips);
        m_frame.m_wndBar.m_strSuppliedTip = c.lpszSupplied;
        // A new structure for each case, so the text pointer is null unless this request fills it
        // in.
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = pTip->GetSafeHwnd();
        info.hdr.idFrom = bar.GetDlgCtrlID();
        info.hdr.code = TTN_NEEDTEXTW;
        bar.SendMessage(WM_NOTIFY, info.hdr.idFrom, (LPARAM)&info);
        if (c.lpszExpected == nullptr) {
            EXPECT_EQ(nullptr, info.lpszText);
        } else {
            ASSERT_NE(nullptr, info.lpszText);
            EXPECT_STREQ(c.lpszExpected, info.lpszText);
        }
    }
    m_frame.m_wndBar.EnableRibbonToolTips(TRUE);
    m_frame.m_wndBar.m_strSuppliedTip.Empty();
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
}

// A collapsed panel scrolled partly out of its category comes back into
// view before its popup opens under it.
TEST(RibbonPanelPopup, ACollapsedPanelScrolledOutOfViewComesBackBeforeItOpens)
{
    RibbonHostFrame frame;
    CZaraRibbonCategory category(&frame.m_wndBar, L"Home");
    CZaraRibbonPanel* panels[3] = {};
    for (CZaraRibbonPanel*& pPanel : panels) {
        pPanel = category.AddPanel(new CZaraRibbonPanel(L"P"));
        pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
        // The widths from a real measurement are replaced by two fixed levels, 100 and 60, so that
        // the layout does not depend on fonts or on the display scaling.
        pPanel->m_arLevelWidths.RemoveAll();
        for (int w : {100, 60})
            pPanel->m_arLevelWidths.Add(w);
    }
    DibCanvas canvas(10, 10);
    const int nMin = category.GetMinWidth(&canvas.DC());
    // The category is only 8 pixels wider than its minimum, so the panels have no room for their
    // full form and the first one ends up collapsed, which is checked below.
    category.SetRect(CRect(0, 0, nMin + 8, 120));
    // No laid-out category has a width of -1, so the width set above cannot be mistaken for an
    // unchanged one and the layout is really carried out.
    category.m_nLastCategoryWidth = -1;
    category.RecalcLayout(&canvas.DC());
    ASSERT_TRUE(panels[0]->IsShownCollapsed());
    ASSERT_TRUE(category.ScrollHorz(FALSE, 30));
    // Confirms that the button is cut off at the left before the popup is asked for. Without this
    // the checks after it could pass with nothing having been scrolled.
    ASSERT_LT(panels[0]->GetDefaultButton().GetRect().left, category.GetRect().left);

    CZaraRibbonPanelMenu* pPopup = panels[0]->ShowPopup();
    ASSERT_NE(nullptr, pPopup);
    // The scrolling has to be undone before the popup is placed, because the popup takes its
    // position from the button.
    EXPECT_EQ(0, category.GetScrollOffset());
    EXPECT_GE(panels[0]->GetDefaultButton().GetRect().left, category.GetRect().left);
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
}

TEST_F(RibbonPanelMenuBarClick, RebuiltTooltipsKeepThePopupsOneToolOverItsClientArea)
{
    // Asked to rebuild tooltips, the bar makes its ribbon tooltip again (one
    // callback tool, wide tips) for the ribbon's kind, and ignores the rest.
    CZaraRibbonPanel* pPanel = m_pSave->GetParentPanel();
    pPanel->GetDefaultButton().SetRect(CRect(100, 5, 150, 80));
    CZaraRibbonPanelMenu* pPopup = pPanel->ShowPopup();
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    // The message carries a set of bits. 0x3FFF includes the bit 0x200 of the ribbon and 2 does
    // not, so the first row must keep the tooltip and the other two must replace it.
    const struct {
        const char* pszName;
        WPARAM wKinds;
        BOOL bRemade;
    } cases[] = {{"toolbars only", 2, FALSE}, {"every kind", 0x3FFF, TRUE}, {"ribbon only", 0x200, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CToolTipCtrl* pBefore = bar.GetToolTip();
        ASSERT_NE(nullptr, pBefore);
        // The handle is noted before the message, and a different one afterwards shows that a new
        // tooltip window was made. The old pointer may be gone by then and is not used again.
        const HWND hwndBefore = pBefore->GetSafeHwnd();
        bar.SendMessage(ZARA_UPDATETOOLTIPS, c.wKinds);
        CToolTipCtrl* pTip = bar.GetToolTip();
        ASSERT_TRUE(pTip != nullptr && ::IsWindow(pTip->GetSafeHwnd()));
        EXPECT_EQ(c.bRemade, pTip->GetSafeHwnd() != hwndBefore);
        // Rebuilding has to remove the old tool before it adds the new one; two tools would mean
        // that the popup's area was registered twice. The width is also set again on each new
        // control.
        EXPECT_EQ(1, pTip->GetToolCount());
        EXPECT_EQ(640, pTip->GetMaxTipWidth());
    }
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
}

TEST_F(RibbonPanelMenuBarClick, KeyTipsOfThePopupWaitForItsFirstUpdate)
{
    m_frame.ShowWindow(SW_SHOW);
    CZaraRibbonBar& ribbon = m_frame.m_wndBar;
    ribbon.SetFocus();
    // The key-tip mode needs the real keyboard focus, which a machine without an active desktop
    // may not give. The test is then skipped, since a failure there would say nothing about the
    // bar.
    if (::GetFocus() != ribbon.GetSafeHwnd())
        GTEST_SKIP() << "no keyboard focus on this display";
    ribbon.ShowKeyTips(&m_category, FALSE);
    ASSERT_EQ(1, ribbon.GetKeyboardNavLevel());

    CZaraRibbonPanel* pPanel = m_pSave->GetParentPanel();
    pPanel->GetDefaultButton().SetRect(CRect(100, 5, 150, 80));
    CZaraRibbonPanelMenu* pPopup = pPanel->ShowPopup();
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    // The popup is open, but the ribbon's key tips still belong to the category. The flag
    // remembers that they have to change over once the elements have been updated.
    EXPECT_TRUE(bar.m_bKeyTipsPending);
    EXPECT_EQ(&m_category, ribbon.GetKeyboardNavContext());
    bar.OnUpdateCmdUI(&m_frame, FALSE);
    EXPECT_TRUE(bar.m_bKeyTipsPending);  // only the pass that disables waits for
    // The argument TRUE marks the pass that also disables elements without a handler. Only after
    // it is it known which elements are enabled, so the key tips are switched to the popup's panel
    // at this point.
    bar.OnUpdateCmdUI(&m_frame, TRUE);
    EXPECT_FALSE(bar.m_bKeyTipsPending);
    EXPECT_EQ(bar.GetPanel(), ribbon.GetKeyboardNavContext());
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    // The frame was shown only for the sake of the focus and is hidden again before the fixture
    // ends.
    m_frame.ShowWindow(SW_HIDE);
}

TEST_F(RibbonPanelMenuBarClick, KeyTipsShownForThePopupFollowItWhenItIsLaidOutAgain)
{
    m_frame.ShowWindow(SW_SHOW);
    CZaraRibbonBar& ribbon = m_frame.m_wndBar;
    ribbon.SetFocus();
    if (::GetFocus() != ribbon.GetSafeHwnd())
        GTEST_SKIP() << "no keyboard focus on this display";
    // The keys are set on the source before the popup is made, so that the copy has them as well
    // and gets a key tip.
    m_pSave->SetKeys(L"S");
    ribbon.ShowKeyTips(&m_category, FALSE);
    CZaraRibbonPanel* pPanel = m_pSave->GetParentPanel();
    pPanel->GetDefaultButton().SetRect(CRect(100, 5, 150, 80));
    CZaraRibbonPanelMenu* pPopup = pPanel->ShowPopup();
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    bar.OnUpdateCmdUI(&m_frame, TRUE);
    ASSERT_EQ(bar.GetPanel(), ribbon.GetKeyboardNavContext());
    CZaraRibbonKeyTip* pTip = nullptr;
    // The ribbon keeps the key tips of all elements in one array. The one wanted is found by its
    // element, which must be the copy in the popup and not the button in the ribbon.
    for (INT_PTR i = 0; i < ribbon.GetKeyTips().GetSize(); ++i) {
        if (ribbon.GetKeyTips()[i]->GetElement() == bar.FindByOrigin(m_pSave))
            pTip = ribbon.GetKeyTips()[i];
    }
    ASSERT_TRUE(pTip != nullptr && pTip->GetSafeHwnd() != nullptr);
    CRect rectBefore;
    pTip->GetWindowRect(rectBefore);

    // The popup moves 30 right and 20 down; laid out again, the key tip of
    // the copy moves with it.
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    // Only the position changes, as SWP_NOSIZE makes the two zeros for the size meaningless. The
    // key tip is a window of its own and does not move along by itself, so the new layout has to
    // place it.
    pPopup->SetWindowPos(nullptr, rectPopup.left + 30, rectPopup.top + 20, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    bar.RecalcButtonLocations();
    CRect rectAfter;
    pTip->GetWindowRect(rectAfter);
    EXPECT_EQ(rectBefore.TopLeft() + CSize(30, 20), rectAfter.TopLeft());

    // The key-tip mode ends before the popup closes, while the elements that the key tips refer to
    // still exist.
    ribbon.DeactivateKeyboardFocus(FALSE);
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    m_frame.ShowWindow(SW_HIDE);
}

namespace {

// A gallery of sixty 32-pixel icons on the frame's ribbon bar.
void FillGallery(CZaraRibbonPaletteButton& palette, RibbonHostFrame& frame)
{
    palette.SetID(ID_RT_SAVE);
    palette.SetParentRibbonBar(&frame.m_wndBar);
    CZaraToolBarImages& images = palette.GetImages();
    images.SetImageSize(CSize(32, 32));
    for (int i = 0; i < 60; ++i) {
        // Each icon has a colour of its own. With i up to 59 the red part reaches 236 and the blue
        // part falls to 14, so both stay within the range of a colour byte.
        HICON hIcon = MakeSolidIcon(32, RGB(4 * i, 100, 250 - 4 * i));
        images.AddIcon(hIcon, TRUE);
        ::DestroyIcon(hIcon);
    }
    palette.SetItemCount(60);
    palette.CreateIcons();
    DibCanvas canvas(10, 10);
    // The size returned is not used. The call is made so that the palette has been measured before
    // a popup is built from it.
    palette.GetRegularSize(&canvas.DC());
}

// A popup of that gallery, laid out at 220 x 170.
class RibbonGalleryPopup : public ::testing::Test {
protected:
    // The palette must be filled before the bar is made from it, and the bar needs its window
    // before the icons can be laid out for the 220 x 170 area.
    RibbonGalleryPopup()
    {
        FillGallery(palette, frame);
        pBar = std::make_unique<CZaraRibbonPanelMenuBar>(&palette);
        pWindow = std::make_unique<PanelMenuBarWindow>(*pBar, CSize(220, 170));
        pBar->RecalcButtonLocations();
    }
    // The order is written out because it matters: first the windows, while the bar still exists,
    // then the bar, and the palette it was built from is cleared last.
    ~RibbonGalleryPopup() override
    {
        pWindow.reset();
        pBar.reset();
        palette.Clear();
    }

    RibbonHostFrame frame;
    CZaraRibbonPaletteButton palette;
    std::unique_ptr<CZaraRibbonPanelMenuBar> pBar;
    std::unique_ptr<PanelMenuBarWindow> pWindow;
};

}  // namespace

// The same scroll position is reached in three ways, and each time the panel's first visible line
// and the scroll bar's position must agree. Here m_nFirstVisible counts pixels and not rows as in
// a menu.
TEST_F(RibbonGalleryPopup, SixtyIconsScrollByWheelScrollBarAndKeysToTheLast)
{
    CZaraRibbonPanelMenuBar& bar = *pBar;
    CZaraRibbonPanel* pPanel = bar.GetPanel();
    ASSERT_NE(nullptr, pPanel);
    ASSERT_TRUE(::IsWindow(bar.m_wndScrollBarVert.GetSafeHwnd()));
    ASSERT_EQ(&bar.m_wndScrollBarVert, pPanel->m_pVertScrollBar);
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    bar.m_wndScrollBarVert.GetScrollInfo(&si);
    ASSERT_GT(si.nMax - (int)si.nPage, 40);
    // The last position is the range's end less one page. The assertion before it makes sure there
    // is more than a single row to scroll, so a line down cannot hit the end at once.
    const int nMax = si.nMax - (int)si.nPage;
    const int nCell = palette.GetIconCellHeight();

    // The wheel comes as a line without a scroll bar of its own.
    bar.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // One line is the height of one icon cell, so the gallery moves on by whole rows and not by
    // single pixels.
    EXPECT_EQ(nCell, pPanel->m_nFirstVisible);
    EXPECT_EQ(nCell, bar.m_wndScrollBarVert.GetScrollPos());
    // The scroll bar's own bottom, then back to the top.
    bar.SendMessage(WM_VSCROLL, SB_BOTTOM, (LPARAM)bar.m_wndScrollBarVert.GetSafeHwnd());
    EXPECT_EQ(nMax, pPanel->m_nFirstVisible);
    bar.SendMessage(WM_VSCROLL, SB_TOP, (LPARAM)bar.m_wndScrollBarVert.GetSafeHwnd());
    EXPECT_EQ(0, pPanel->m_nFirstVisible);

    // Keys walk down to the last icon, which scrolls into the gallery.
    CZaraBaseRibbonElement* pLast = nullptr;
    for (int i = 0; i < pPanel->GetCount(); ++i)
        if (auto* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pPanel->GetElement(i)); pIcon != nullptr &&
                                                                                           pIcon->GetIndex() == 59)
            pLast = pIcon;
    ASSERT_NE(nullptr, pLast);
    pPanel->OnKey(VK_DOWN);
    // The limit of 80 steps ends the loop if the highlight gets stuck, since there are only sixty
    // icons. The assertion after the loop then tells whether the last one was really reached.
    for (int i = 0; i < 80 && pPanel->GetHighlightedElement() != pLast; ++i) {
        // Down the rows, then along the last one.
        CZaraBaseRibbonElement* pBefore = pPanel->GetHighlightedElement();
        pPanel->OnKey(VK_DOWN);
        if (pPanel->GetHighlightedElement() == pBefore)
            pPanel->OnKey(VK_RIGHT);
    }
    ASSERT_EQ(pLast, pPanel->GetHighlightedElement());
    const CRect rectGallery = pPanel->GetGalleryRect();
    // The icon has to be completely inside the gallery, at the top as well as at the bottom. Being
    // only partly visible is not enough for an element that has the keyboard highlight.
    EXPECT_GE(pLast->GetRect().top, rectGallery.top);
    EXPECT_LE(pLast->GetRect().bottom, rectGallery.bottom);
    EXPECT_GT(pPanel->m_nFirstVisible, 0);
    EXPECT_EQ(pPanel->m_nFirstVisible, bar.m_wndScrollBarVert.GetScrollPos());
    palette.Clear();
}

// Each call passes the previous and the current finger position. What counts for the vertical bar
// is the direction, not the distance: 20 pixels up and 10 pixels down each move the gallery by one
// row.
TEST_F(RibbonGalleryPopup, APanMovesTheScrollBarALineAtATimeAndReportsTheOverPanAtTheEnd)
{
    CZaraRibbonPanelMenuBar& bar = *pBar;
    CZaraRibbonPanel* pPanel = bar.GetPanel();
    ASSERT_NE(nullptr, pPanel);
    const int nCell = palette.GetIconCellHeight();

    // The finger moves up: the gallery goes a row down.
    CSize sizeOver(0, 0);
    EXPECT_TRUE(bar.OnGestureEventPan(CPoint(40, 80), CPoint(40, 60), sizeOver));
    EXPECT_EQ(nCell, pPanel->m_nFirstVisible);
    EXPECT_EQ(nCell, bar.m_wndScrollBarVert.GetScrollPos());
    EXPECT_TRUE(bar.OnGestureEventPan(CPoint(40, 60), CPoint(40, 70), sizeOver));
    EXPECT_EQ(0, pPanel->m_nFirstVisible);
    EXPECT_EQ(CSize(0, 0), sizeOver);
    // Nothing left above: the pan runs over by a text line.
    EXPECT_FALSE(bar.OnGestureEventPan(CPoint(40, 60), CPoint(40, 70), sizeOver));
    EXPECT_EQ(0, pPanel->m_nFirstVisible);
    EXPECT_EQ(g_globalData.m_nTextHeight, sizeOver.cy);
    // Across, without a horizontal bar, nothing moves.
    sizeOver = CSize(0, 0);
    // The finger moves 40 pixels across only. Since there is no horizontal bar, this is no
    // over-pan either, and the size must stay at zero.
    EXPECT_FALSE(bar.OnGestureEventPan(CPoint(40, 60), CPoint(80, 60), sizeOver));
    EXPECT_EQ(CSize(0, 0), sizeOver);
}

// Leaving an item of the popup for another item reports nothing: the new
// item reports itself. Leaving it for no item reports that none is
// highlighted.
TEST_F(RibbonGalleryPopup, MovingFromItemToItemReportsOnlyTheNewItem)
{
    CZaraRibbonPanelMenuBar& bar = *pBar;
    CZaraRibbonPanel* pPanel = bar.GetPanel();
    ASSERT_NE(nullptr, pPanel);
    // Only icons that have a place in the gallery are collected. Navigation buttons are left out
    // and so are icons without a rectangle, because the test needs a point on each icon where the
    // cursor can stand.
    std::vector<CZaraRibbonPaletteIcon*> shown;
    for (int i = 0; i < pPanel->GetCount(); ++i) {
        auto* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pPanel->GetElement(i));
        if (pIcon != nullptr && !pIcon->IsNavigationButton() && !pIcon->GetRect().IsRectEmpty())
            shown.push_back(pIcon);
    }
    ASSERT_GE(shown.size(), 2u);
    ASSERT_EQ(&bar, shown[0]->GetParentMenuBar());
    const auto pfnOld = CZaraRibbonPanelMenuBar::SetCursorPosFn(TestCursorPos);
    const ScopedRestore cursorBack([pfnOld] { CZaraRibbonPanelMenuBar::SetCursorPosFn(pfnOld); });

    const struct {
        const char* name;
        CPoint ptCursor;  // client coordinates of the popup's bar
        bool bReported;
    } cases[] = {
        {"onto the next item", shown[1]->GetRect().CenterPoint(), false},
        {"still over itself", shown[0]->GetRect().CenterPoint(), true},
        {"out of the gallery", CPoint(-50, -50), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint pt = c.ptCursor;
        bar.ClientToScreen(&pt);
        g_ptCursor = pt;
        frame.m_messages.clear();
        // The icon is told that it loses the highlight, and it looks at the cursor to learn where
        // the pointer went. This is why the position has to be set before the call.
        shown[0]->OnHighlight(FALSE);
        const auto reports = frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM);
        if (!c.bReported) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(1u, reports.size());
        // The value -1 in place of an index says that no icon is highlighted, and lParam names the
        // gallery, so one receiver can serve several galleries.
        EXPECT_EQ((WPARAM)-1, reports[0].wParam);
        EXPECT_EQ((LPARAM)&palette, reports[0].lParam);
    }
    frame.m_messages.clear();
    // The other half of the move: the icon that gains the highlight sends its own index. Together
    // with the silence of the one left behind, this makes one message for each change.
    shown[1]->OnHighlight(TRUE);
    const auto reports = frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ((WPARAM)shown[1]->GetIndex(), reports[0].wParam);
}

TEST_F(RibbonGalleryPopup, TheContextMenuIsTheRibbonsForTheIconUnderThePoint)
{
    CZaraRibbonPanelMenuBar& bar = *pBar;
    CZaraRibbonPanel* pPanel = bar.GetPanel();
    ASSERT_NE(nullptr, pPanel);
    // The first icon with a rectangle will do. An icon without one could not be found again from a
    // point.
    CZaraBaseRibbonElement* pIcon = nullptr;
    for (int i = 0; i < pPanel->GetCount() && pIcon == nullptr; ++i)
        if (DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pPanel->GetElement(i)) != nullptr &&
            !pPanel->GetElement(i)->GetRect().IsRectEmpty())
            pIcon = pPanel->GetElement(i);
    ASSERT_NE(nullptr, pIcon);
    CPoint pt = pIcon->GetRect().CenterPoint();
    bar.ClientToScreen(&pt);
    // The function that asks for pressed keys is a static of the ribbon bar, so it is saved and
    // put back at the end. Until then the answer does not depend on what is held on the real
    // keyboard or mouse.
    auto saved = CZaraRibbonBar::s_pfnIsKeyDown;
    CZaraRibbonBar::s_pfnIsKeyDown = [](int) -> BOOL { return FALSE; };
    std::vector<RecordingRibbonBar::ContextMenu>& menus = frame.m_wndBar.m_contextMenus;

    // The message carries screen coordinates in lParam, and they must reach the ribbon unchanged.
    // The element found is the popup's own icon.
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1u, menus.size());
    EXPECT_EQ(bar.GetSafeHwnd(), menus[0].hwnd);
    EXPECT_EQ(pt, menus[0].point);
    EXPECT_EQ(pIcon, menus[0].pHit);
    // From the keyboard without a focused element: no point, no element.
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.GetSafeHwnd(), MAKELPARAM(-1, -1));
    // A context menu asked for from the keyboard arrives with (-1, -1). It is not a real place and
    // must not be used for a hit test, so no element is passed on.
    ASSERT_EQ(2u, menus.size());
    EXPECT_EQ(CPoint(-1, -1), menus[1].point);
    EXPECT_EQ(nullptr, menus[1].pHit);

    // Not while the left button is down, not when the ribbon turned it off
    // or the popup does not allow it.
    CZaraRibbonBar::s_pfnIsKeyDown = [](int nKey) -> BOOL { return nKey == VK_LBUTTON; };
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    CZaraRibbonBar::s_pfnIsKeyDown = [](int) -> BOOL { return FALSE; };
    frame.m_wndBar.EnableContextMenu(FALSE);
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    frame.m_wndBar.EnableContextMenu(TRUE);
    bar.m_bContextMenuAllowed = FALSE;
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    // Three more requests were sent, each blocked for one reason while the other two conditions
    // were met. The count stays at the two from before.
    EXPECT_EQ(2u, menus.size());
    CZaraRibbonBar::s_pfnIsKeyDown = saved;
}

namespace {

// The backstage view's panel and bar, as far as scrolling goes.
class BackstagePanel : public CZaraRibbonPanel {
public:
    BOOL IsBackstageView() const override { return TRUE; }
};

class BackstageBar : public CZaraRibbonPanelMenuBar {
public:
    // A virtual of the bar decides the mode. It has to be answered by the class, since the scroll
    // bars are already needed when the window is created and the test sets no flag for it.
    BOOL IsBackstageMode() const override { return TRUE; }
};

}  // namespace

TEST(RibbonBackstageScroll, BothScrollBarsMoveThePanelAndTheRibbonLearnsTheHorizontalPosition)
{
    RibbonHostFrame frame;
    BackstageBar bar;
    bar.SetParentRibbonBar(&frame.m_wndBar);
    CZaraRibbonPanel* pOwn = bar.GetPanel();
    ASSERT_NE(nullptr, pOwn);
    PanelMenuBarWindow window(bar, CSize(300, 200));
    ASSERT_TRUE(::IsWindow(bar.m_wndScrollBarVert.GetSafeHwnd()));
    ASSERT_TRUE(::IsWindow(bar.m_wndScrollBarHorz.GetSafeHwnd()));
    EXPECT_EQ(&bar.m_wndScrollBarHorz, pOwn->m_pHorzScrollBar);
    EXPECT_EQ(&bar.m_wndScrollBarVert, pOwn->m_pVertScrollBar);
    // The fields after the mask are the range from 0 to 500, a page of 100 and the position 0. The
    // furthest position is therefore 500 - 100 = 400, which is what the steps below expect.
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 500, 100, 0, 0};
    bar.m_wndScrollBarHorz.SetScrollInfo(&si);
    bar.m_wndScrollBarVert.SetScrollInfo(&si);
    const HWND hwndHorz = bar.m_wndScrollBarHorz.GetSafeHwnd();
    const int nLine = g_globalData.m_nTextHeight;

    struct Step {
        UINT nCode;
        UINT nPos;
        int nExpected;
    };
    // Each step starts where the one before ended: a line, a page of 100 further, the thumb at
    // 250, the end of scrolling that changes nothing, the end at 400, a line down that stays at
    // 400, and back to 0. The vertical codes serve here as well, since they have the same values
    // as the horizontal ones.
    for (const Step& step : {Step{SB_LINEDOWN, 0, nLine}, Step{SB_PAGEDOWN, 0, nLine + 100},
                             Step{SB_THUMBTRACK, 250, 250}, Step{SB_ENDSCROLL, 0, 250}, Step{SB_BOTTOM, 0, 400},
                             Step{SB_LINEDOWN, 0, 400}, Step{SB_TOP, 0, 0}}) {
        SCOPED_TRACE(step.nCode);
        bar.SendMessage(WM_HSCROLL, MAKEWPARAM(step.nCode, step.nPos), (LPARAM)hwndHorz);
        EXPECT_EQ(step.nExpected, pOwn->m_nFirstVisibleHorz);
        EXPECT_EQ(step.nExpected, bar.m_wndScrollBarHorz.GetScrollPos());
        // The ribbon has to hear of each horizontal step, including those that leave the position
        // as it was, so the three values can never drift apart.
        EXPECT_EQ(step.nExpected, frame.m_wndBar.GetBackstageHorzScrollPos());
    }
    // Down by text lines.
    bar.SendMessage(WM_VSCROLL, SB_LINEDOWN, (LPARAM)bar.m_wndScrollBarVert.GetSafeHwnd());
    // The vertical bar moves by a text line here, not by an icon row as in a gallery.
    EXPECT_EQ(nLine, pOwn->m_nFirstVisible);
    // Across by a pan: by the pan's width.
    CSize sizeOver(0, 0);
    EXPECT_TRUE(bar.OnGestureEventPan(CPoint(150, 100), CPoint(110, 100), sizeOver));
    // From 150 to 110 the finger moved 40 pixels to the left, and the panel follows by just these
    // 40. The horizontal direction uses the distance, while the vertical bar of a gallery goes by
    // lines.
    EXPECT_EQ(40, pOwn->m_nFirstVisibleHorz);
}

namespace {

// A look that draws dividers after buttons groups and records where.
std::vector<CRect> g_dividers;
class DividerLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(DividerLook)
public:
    // Without this answer the panel would have no reason to leave room for dividers or to draw
    // them, so it switches on what the test examines.
    BOOL HasRibbonButtonsGroupDividers() override { return TRUE; }
    // The margin is also the width of the divider, which the test expects to be 5 pixels wide.
    int GetRibbonButtonsGroupMargin() override { return 5; }
    // Nothing is drawn. The rectangle is stored instead, which says more exactly than pixels where
    // the divider would be.
    void OnDrawRibbonPanelBackgroundExtra(CDC*, CRect rect) override { g_dividers.push_back(rect); }
};
IMPLEMENT_DYNCREATE(DividerLook, CZaraVisualManager)

}  // namespace

// The rectangles and the row numbers are set by hand and OnDraw is called without a layout, so the
// divider depends on nothing but these values.
TEST(RibbonPanelDividers, AGroupIsFollowedByADividerBeforeTheNextElementOfItsRow)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(DividerLook));
    // The look is global, so it is put back however the test ends; the next test would otherwise
    // run with dividers.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    g_dividers.clear();
    CZaraRibbonPanel panel(L"Font");
    auto* pGroup = new CZaraRibbonButtonsGroup;
    pGroup->AddButton(new TestElement(ID_RT_SAVE));
    auto* pAfter = new TestElement(ID_RT_PLAIN);
    auto* pNextRow = new TestElement(ID_RT_OPEN);
    panel.Add(pGroup);
    panel.Add(pAfter);
    panel.Add(pNextRow);
    panel.m_rectPanel = CRect(0, 0, 200, 90);
    // The group ends at 60 and the next element of the row begins at 65. The divider fills these 5
    // pixels, over the group's own height from 4 to 26.
    pGroup->SetRect(CRect(4, 4, 60, 26));
    pGroup->m_nRow = 0;
    pAfter->SetRect(CRect(65, 4, 100, 26));
    pAfter->m_nRow = 0;
    pNextRow->SetRect(CRect(4, 30, 40, 52));
    pNextRow->m_nRow = 1;
    DibCanvas canvas(200, 90);
    panel.OnDraw(&canvas.DC());
    ASSERT_EQ(1u, g_dividers.size());
    EXPECT_EQ(CRect(60, 4, 65, 26), g_dividers[0]);

    // A group last in its row gets none.
    g_dividers.clear();
    // The element keeps its place but now belongs to another row, so the group is the last one in
    // row 0. This shows that the row number decides and not the distance between the rectangles.
    pAfter->m_nRow = 2;
    panel.OnDraw(&canvas.DC());
    EXPECT_TRUE(g_dividers.empty());
}

namespace {

// A popup that records what its hosted panel tells it of the mouse.
class ActivityMenu : public CZaraRibbonPanelMenu {
public:
    ActivityMenu(CZaraRibbonBar* pBar, const CZaraRibbonPanelMenuBar::ElementArray& arElements, BOOL bToolbar)
        : CZaraRibbonPanelMenu(pBar, arElements, bToolbar)
    {
    }
    // Each call is noted in its order. The base class is not called, so the popup's own reaction
    // to the mouse cannot disturb the test.
    void OnPanelActive(BOOL bActive) override { m_calls.push_back(bActive); }
    std::vector<BOOL> m_calls;
};

}  // namespace

// The popup is told only of changes. Two highlights in a row at the same point must give one TRUE,
// the end of it one FALSE, and a panel that is not laid out as a toolbar says nothing at all.
TEST_F(RibbonPanelMenuBarClick, APanelLaidOutAsAToolbarTellsItsPopupWhenTheMouseEntersAndLeaves)
{
    for (BOOL bToolbar : {TRUE, FALSE}) {
        SCOPED_TRACE(bToolbar);
        auto* pPopup = new ActivityMenu(&m_frame.m_wndBar, Elements({m_pSave, m_pNothing}), bToolbar);
        ASSERT_TRUE(pPopup->Create(&m_frame, 10, 10, nullptr, FALSE, TRUE));
        CZaraRibbonPanel* pPanel = pPopup->GetRibbonBar().GetPanel();
        ASSERT_EQ(bToolbar, pPanel->m_bToolbarLayout);
        const CPoint pt = pPanel->GetElement(0)->GetRect().CenterPoint();
        pPanel->Highlight(TRUE, pt);
        pPanel->Highlight(TRUE, pt);
        pPanel->Highlight(FALSE, pt);
        const std::vector<BOOL> expected = bToolbar ? std::vector<BOOL>{TRUE, FALSE} : std::vector<BOOL>{};
        EXPECT_EQ(expected, pPopup->m_calls);
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        pPopup->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
        EXPECT_FALSE(::IsWindow(hwndPopup));
    }
}

namespace {

// What the reserved hooks of a popup's elements were told, in order.
struct HookCall {
    // The letter tells which of the two hooks was called. For G the element is the receiver
    // itself, for H it is the element that was passed in, which can be null.
    char cHook;
    CZaraRibbonPanelMenuBar* pBar;
    CZaraBaseRibbonElement* pElement;
};
std::vector<HookCall> g_hookCalls;

class HookedItem : public TestElement {
    DECLARE_DYNCREATE(HookedItem)
public:
    HookedItem() = default;
    explicit HookedItem(UINT nID) : TestElement(nID, L"Hooked") {}
    // Called on the opener with the highlighted element as an argument, so the receiver and
    // pElement are different objects.
    void ReservedHookH(CZaraRibbonPanelMenuBar* pBar, CZaraBaseRibbonElement* pElement) override
    {
        g_hookCalls.push_back({'H', pBar, pElement});
    }
    // Called on each element of the bar, which enters itself, so the record shows which ones were
    // told and in which order.
    void ReservedHookG(CZaraRibbonPanelMenuBar* pBar) override { g_hookCalls.push_back({'G', pBar, this}); }
};
IMPLEMENT_DYNCREATE(HookedItem, TestElement)

}  // namespace

// The element that opened a menu hears of each new highlight in it (null
// when none), and every element of the menu hears of its bar going.
TEST_F(RibbonPanelMenuBarClick, TheOpenerHearsOfHighlightsAndTheElementsOfTheBarGoing)
{
    g_hookCalls.clear();
    // The opener and the sources are locals that outlive the popup. All three are of the hooked
    // class, so that the copies in the popup record their calls too.
    HookedItem opener(ID_RT_OPEN), first(ID_RT_SAVE), second(ID_RT_PLAIN);
    auto* pPopup = new CZaraRibbonPanelMenu(&m_frame.m_wndBar, Elements({&first, &second}));
    pPopup->SetParentRibbonElement(&opener);
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    bar.GetPanel()->m_bMenuLayout = TRUE;
    ASSERT_TRUE(pPopup->Create(&m_frame, 10, 10, nullptr, FALSE, TRUE));
    // Set once more after Create, so that the panel is a menu for the calls below whatever the
    // creation did to the flag.
    bar.GetPanel()->m_bMenuLayout = TRUE;
    CZaraBaseRibbonElement* pFirst = bar.FindByOrigin(&first);
    CZaraBaseRibbonElement* pSecond = bar.FindByOrigin(&second);
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    // Opening the popup may have caused calls of its own. They are dropped, so the count that
    // follows belongs to the two highlight changes alone.
    g_hookCalls.clear();
    bar.OnChangeHighlighted(pFirst);
    bar.OnChangeHighlighted(nullptr);
    ASSERT_EQ(2u, g_hookCalls.size());
    EXPECT_EQ('H', g_hookCalls[0].cHook);
    EXPECT_EQ(&bar, g_hookCalls[0].pBar);
    EXPECT_EQ(pFirst, g_hookCalls[0].pElement);
    EXPECT_EQ(nullptr, g_hookCalls[1].pElement);

    g_hookCalls.clear();
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    ASSERT_FALSE(::IsWindow(hwndPopup));
    // The popup and its elements are gone by now. The pointers in the record serve only as
    // addresses to compare and none of them is followed.
    std::vector<CZaraBaseRibbonElement*> told;
    for (const HookCall& call : g_hookCalls) {
        EXPECT_EQ('G', call.cHook);
        EXPECT_EQ(&bar, call.pBar);
        told.push_back(call.pElement);
    }
    const std::vector<CZaraBaseRibbonElement*> expected = {pFirst, pSecond};
    EXPECT_EQ(expected, told);
}

// A category shown in a popup takes the keys: its bar's empty panel
// answers none of them.
TEST(RibbonPanelMenuBar, KeysReachACategoryShownInAPopup)
{
    RibbonHostFrame frame;
    CZaraRibbonBar& ribbon = frame.m_wndBar;
    CZaraRibbonPanelMenuBar bar;
    bar.SetParentRibbonBar(&ribbon);
    auto* pCategory = new CZaraRibbonCategory(&ribbon, L"Home");
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pSave = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    pPanel->Add(pSave);
    // The category is complete before it is handed over, and the bar takes it from here. The bar
    // still has its own panel, but that one is empty, so a key answered below must have gone to
    // the category.
    bar.SetCategory(pCategory, CSize(300, 90));
    ASSERT_NE(nullptr, bar.GetPanel());
    // An element without a rectangle is not shown and could not take the focus. No layout runs in
    // this test, so the place is given by hand.
    pSave->SetRect(CRect(10, 10, 60, 40));
    EXPECT_TRUE(bar.OnKey(VK_TAB));
    EXPECT_TRUE(pSave->IsFocused());
}

// The popup of a ribbon that lives in a control sends its commands to the
// ribbon's owner.
TEST_F(RibbonPanelMenuBarClick, APopupOfAnOwnerHostedRibbonCommandsItsOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    // The owner is set in both rounds and only the hosted flag differs. Having an owner is
    // therefore not enough to redirect the commands.
    for (BOOL bHosted : {FALSE, TRUE}) {
        SCOPED_TRACE(bHosted);
        m_frame.m_wndBar.SetOwner(&owner);
        m_frame.m_wndBar.SetOwnerHosted(bHosted);
        auto* pPopup = new CZaraRibbonPanelMenu(&m_frame.m_wndBar, Elements({m_pSave}));
        ASSERT_TRUE(pPopup->Create(&m_frame, 10, 10, nullptr, FALSE, TRUE));
        EXPECT_EQ(bHosted, pPopup->GetMessageWnd() == &owner);
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        pPopup->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
        EXPECT_FALSE(::IsWindow(hwndPopup));
    }
    // The ribbon belongs to the fixture and lives longer than the local owner window, so it has to
    // let go of the owner before that window is destroyed.
    m_frame.m_wndBar.SetOwnerHosted(FALSE);
    m_frame.m_wndBar.SetOwner(nullptr);
    owner.DestroyWindow();
}

// Keys start in a gallery's popup at the items above the gallery, else at
// its first icon, and end at the items below it, else at its last icon.
TEST(RibbonGalleryTabStops, KeysStartAboveTheGalleryAndEndBelowIt)
{
    // The two flags say which items are added round the gallery. A null text says that the end of
    // the gallery itself is expected there, so the expected results follow directly from the
    // flags.
    struct Case {
        const char* name;
        bool bTop, bBelow;
        LPCTSTR lpszFirst;  // null: the first icon
        LPCTSTR lpszLast;   // null: the last icon shown
    } cases[] = {
        {"above and below", true, true, L"Above", L"Below"},
        {"below only", false, true, nullptr, L"Below"},
        {"above only", true, false, L"Above", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibbonHostFrame frame;
        CZaraRibbonPaletteButton palette;
        FillGallery(palette, frame);
        if (c.bTop)
            palette.AddSubItem(new CZaraRibbonButton(ID_RT_OPEN, L"Above"), -1, TRUE);
        if (c.bBelow)
            palette.AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Below"));
        {
            CZaraRibbonPanelMenuBar bar(&palette);
            // The window is 400 high, more than in the other gallery tests, so there is room for
            // the items above and below the icons.
            PanelMenuBarWindow window(bar, CSize(220, 400));
            bar.RecalcButtonLocations();
            CZaraRibbonPanel* pPanel = bar.GetPanel();
            // The tab stops are asked for only after the layout, because the last icon shown
            // depends on how much of the gallery fits.
            CZaraBaseRibbonElement* pFirst = pPanel->GetFirstTabStop();
            CZaraBaseRibbonElement* pLast = pPanel->GetLastTabStop();
            ASSERT_TRUE(pFirst != nullptr && pLast != nullptr);
            auto* pFirstIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pFirst);
            auto* pLastIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pLast);
            if (c.lpszFirst != nullptr)
                EXPECT_EQ(CString(c.lpszFirst), pFirst->GetText());
            else
                EXPECT_TRUE(pFirstIcon != nullptr && pFirstIcon->GetIndex() == 0);
            if (c.lpszLast != nullptr)
                EXPECT_EQ(CString(c.lpszLast), pLast->GetText());
            else
                EXPECT_NE(nullptr, pLastIcon);
        }
        // The bar and its window are gone at the end of the inner block. Only then is the palette
        // cleared, in the same order as in the fixture above.
        palette.Clear();
    }
}

// A gallery whose menu resizes gives its popup the gallery's size, with
// the border round it, as the smallest; vertically only when asked.
TEST(RibbonGalleryResize, AResizableGalleryMakesItsPopupResizable)
{
    struct Case {
        BOOL bResize, bVertical;
    } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {TRUE, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bResize << c.bVertical);
        RibbonHostFrame frame;
        CZaraRibbonPaletteButton palette;
        FillGallery(palette, frame);
        palette.EnableMenuResize(c.bResize, c.bVertical);
        {
            CZaraRibbonPanelMenu popup(&palette);
            // Nothing is created on the screen: the constructor alone has to take over the setting
            // from the palette, so it must have been made before.
            EXPECT_EQ(c.bResize, popup.m_bIsResizable);
            if (c.bResize) {
                const CSize sizeGallery = popup.GetRibbonBar().GetPanel()->GetPaletteMenuSize();
                ASSERT_GT(sizeGallery.cy, 0);
                // The height is only bounded from below, since the popup may add its border and
                // other items to the gallery's height.
                EXPECT_LE(sizeGallery.cy, popup.m_sizeMinResize.cy);
                // A popup that resizes only vertically has no smallest width, so 0 is expected.
                // Otherwise it is the gallery's width with the gap on both sides. The gap is the
                // low word of GetMenuGap, read as a signed short so that a negative one is not
                // taken for a large number.
                EXPECT_EQ(c.bVertical ? 0 : sizeGallery.cx + 2 * (short)LOWORD(popup.GetMenuGap()),
                          popup.m_sizeMinResize.cx);
            }
        }
        palette.Clear();
    }
}

// Only a mini toolbar of more than one row is a plain menu among the
// ribbon's popups; any other popup is one.
TEST(RibbonPanelMenuPlain, OnlyAFloatyOutsideOneRowModeIsAPlainMenu)
{
    CZaraPopupMenu plainPopup;
    EXPECT_TRUE(plainPopup.IsPlainMenu());
    // The fourth combination, one row without a floaty, is not among the cases. The three rows
    // show that the floaty flag is needed and that the one-row flag takes its effect away.
    const struct {
        BOOL bFloaty, bOneRow, bPlain;
    } cases[] = {{FALSE, FALSE, FALSE}, {TRUE, FALSE, TRUE}, {TRUE, TRUE, FALSE}};
    for (const auto& c : cases) {
        // A new popup for each case, and it is never created as a window. The flags are set on its
        // bar, so the answer has to be worked out when it is asked for and cannot be fixed in the
        // constructor.
        CZaraRibbonPanelMenu popup;
        popup.GetRibbonBar().m_bFloatyMode = c.bFloaty;
        popup.GetRibbonBar().m_bOneRowMode = c.bOneRow;
        EXPECT_EQ(c.bPlain, popup.IsPlainMenu()) << c.bFloaty << c.bOneRow;
    }
}

// Asked through the item bar's own virtuals: a plain item bar has no
// context menu and no panel; a ribbon popup bar offers its context menu and
// shows a plain panel unless it is a button's menu.
TEST(RibbonPanelMenuBar, ThePopupBarsAnswersReachThroughTheItemBar)
{
    CZaraRibbonBar ribbon;
    CZaraRibbonCategory category;
    category.SetParentRibbonBar(&ribbon);
    CZaraRibbonPanel* pSource = category.AddPanel(new CZaraRibbonPanel);
    pSource->Add(new TestElement(ID_RT_SAVE, L"Save"));

    CZaraPopupMenuBar plain;
    CZaraRibbonPanelMenuBar panelBar(pSource);
    // Built from the same source as the bar before, so the flag set on the next line is the only
    // difference between the two.
    CZaraRibbonPanelMenuBar buttonMenu(pSource);
    buttonMenu.m_bButtonMenuMode = TRUE;

    struct Case {
        const char* name;
        // The pointer is of the base class, so the calls below reach the ribbon bar's answers only
        // if the functions are virtual and their signatures match. A changed signature would bring
        // back the plain bar's FALSE.
        CZaraPopupMenuBar* pBar;
        BOOL bContextMenu;
        BOOL bPlainPanel;
    } cases[] = {
        {"item bar", &plain, FALSE, FALSE},
        {"panel popup", &panelBar, TRUE, TRUE},
        {"button's menu", &buttonMenu, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bContextMenu, c.pBar->IsContextMenuEnabled());
        EXPECT_EQ(c.bPlainPanel, c.pBar->IsPlainPanelMode());
    }
}
