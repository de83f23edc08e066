// The tabbed toolbar: bars put into its tab window as tabs, the strip
// shown with one tab, the tab order kept, a removed tab's bar left alive,
// activation and visibility as asked, and the size of the largest bar.

#include "CZaraMiniFrameWnd.h"
#include "CZaraTabDropTarget.h"
#include "CZaraTabWnd.h"
#include "CZaraTabbedToolbar.h"
#include "MainWindowFixture.h"
#include "ToolbarTestSupport.h"

namespace tabbed_toolbar_test_unit {

namespace {

// The three bars start as children of the frame, not as tabs; each test adds the ones it needs.
class TabbedToolbarTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(m_tabbed.Create(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE820, 0));
        ASSERT_NE(nullptr, m_tabbed.GetTabWnd());
        // The second bar must be the longest: the size test adds it without activating it and
        // expects its width to win.
        const char* kLayouts[] = {"b b", "b b b b b b", "b"};
        const wchar_t* kNames[] = {L"Short", L"Long", L"Hidden"};
        for (int i = 0; i < 3; i++) {
            ASSERT_TRUE(m_bars[i].CreateIn(&m_frame));
            m_bars[i].Fill(kLayouts[i]);
            m_bars[i].SetWindowText(kNames[i]);
        }
    }
    void TearDown() override
    {
        // Bars that became tabs are child windows of the tab window and go with it, so the loop is
        // there for those still outside. The frame is a member and outlasts all of them.
        m_tabbed.DestroyWindow();
        for (CTestToolBar& bar : m_bars)
            bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    CString Label(int iTab) const
    {
        CString str;
        m_tabbed.GetTabWnd()->GetTabLabel(iTab, str);
        return str;
    }

    TestFrame m_frame;
    CZaraTabbedToolbar m_tabbed;
    CTestToolBar m_bars[3];
};

}  // namespace

TEST_F(TabbedToolbarTest, BarsBecomeTabsInOrderAndTheBarTakesTheLargestSize)
{
    CZaraTabWnd* pTabs = m_tabbed.GetTabWnd();
    EXPECT_NE(nullptr, CZaraToolBar::GetAllToolbars().Find(&m_tabbed));

    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[0]));
    // Adding a tab moves the bar's window under the tab window, so from here on the tabbed
    // toolbar's destruction takes the bar's window too.
    EXPECT_EQ(pTabs, m_bars[0].GetParent());
    EXPECT_FALSE(m_bars[0].GetBarStyle() & CBRS_GRIPPER);
    // One tab: the strip still shows.
    EXPECT_FALSE(pTabs->IsHideSingleTab());
    EXPECT_GT(pTabs->GetTabsHeight(), 0);

    // Not activated: the first stays active; hidden: counted but not shown.
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[1], TRUE, FALSE));
    // The second argument shows the tab and the third activates it. A hidden tab still takes an
    // index and counts in GetTabsNum.
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[2], FALSE, FALSE));
    EXPECT_EQ(3, pTabs->GetTabsNum());
    EXPECT_EQ(0, pTabs->GetActiveTab());
    EXPECT_TRUE(pTabs->IsTabVisible(1));
    EXPECT_FALSE(pTabs->IsTabVisible(2));
    EXPECT_EQ(CString(L"Short"), Label(0));
    EXPECT_EQ(CString(L"Long"), Label(1));

    // The size follows the largest bar, though the short one is active.
    const CSize sizeLong = m_bars[1].CalcFixedLayout(FALSE, TRUE);
    // Both sizes are asked for unstretched and horizontal, so they are the bars' natural widths
    // and not the width of the page they now fill.
    const CSize sizeShort = m_bars[0].CalcFixedLayout(FALSE, TRUE);
    // Guards the check below: with equal widths it would pass even if the tab window followed the
    // active bar.
    ASSERT_GT(sizeLong.cx, sizeShort.cx);
    CRect rectTabs;
    pTabs->GetWindowRect(rectTabs);
    // The tab window is as wide as the widest page plus one border on either side.
    EXPECT_EQ(sizeLong.cx + 2 * pTabs->GetTabBorderSize(), rectTabs.Width());
    // Not an exact match, because the tabbed toolbar may add borders of its own around the tab
    // window.
    EXPECT_GE(m_tabbed.CalcFixedLayout(FALSE, TRUE).cx, rectTabs.Width());

    // A removed tab leaves its bar's window alive.
    const HWND hwndShort = m_bars[0].GetSafeHwnd();
    ASSERT_TRUE(pTabs->RemoveTab(0));
    EXPECT_TRUE(::IsWindow(hwndShort));
    // Removing tab 0 moves the following tabs down, so Long goes from index 1 to 0.
    EXPECT_EQ(CString(L"Long"), Label(0));
}

// A page laid out again keeps the page area of the tab window, whatever
// size its own buttons would ask for.
TEST_F(TabbedToolbarTest, APageLaidOutAgainFillsThePageArea)
{
    CZaraTabWnd* pTabs = m_tabbed.GetTabWnd();
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[0]));
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[1], TRUE, FALSE));
    // Read once, before the buttons change: the page area is the fixed measure, and neither refill
    // below may alter the bar's size away from it.
    const CRect rectPages = pTabs->GetWndArea();
    ASSERT_FALSE(rectPages.IsRectEmpty());
    // One layout asks for more room than the page has and the other for less, so the bar must be
    // neither grown nor shrunk to its buttons.
    for (const char* pszLayout : {"b b b b b b b b b b", "b"}) {
        m_bars[0].Fill(pszLayout);
        m_bars[0].AdjustLayout();
        CRect rectBar;
        m_bars[0].GetWindowRect(rectBar);
        EXPECT_EQ(rectPages.Size(), rectBar.Size()) << pszLayout;
    }
}

// Dragging the active tab over another leaves the tabs in the order they
// were added; a tab window that allows swapping would swap them.
TEST_F(TabbedToolbarTest, DraggingATabOverAnotherKeepsTheOrder)
{
    m_tabbed.SetWindowPos(nullptr, 0, 0, 400, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[0]));
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[1], TRUE, FALSE));
    CZaraTabWnd* pTabs = m_tabbed.GetTabWnd();
    // Sized after the tabs are added, since adding one lays the tab window out for its largest
    // bar. RecalcLayout then refreshes the tab rectangles, which the mouse points are taken from.
    pTabs->SetWindowPos(nullptr, 0, 0, 400, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    pTabs->RecalcLayout();
    // FALSE has to come first, as swapping is not switched off again. The TRUE pass shows that the
    // same mouse moves do reach the tabs; without it the unchanged order could just mean that the
    // drag missed.
    for (BOOL bSwapAllowed : {FALSE, TRUE}) {
        if (bSwapAllowed)
            pTabs->EnableTabSwap(TRUE);
        // The drag has to start on the active tab, so the choice is made again for the second
        // pass.
        pTabs->SetActiveTab(0);
        CRect rectFirst, rectSecond;
        ASSERT_TRUE(pTabs->GetTabRect(0, rectFirst));
        ASSERT_TRUE(pTabs->GetTabRect(1, rectSecond));
        const CPoint ptFrom = rectFirst.CenterPoint(), ptTo = rectSecond.CenterPoint();
        pTabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
        pTabs->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
        pTabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
        // Ends whatever capture or drag the tab window may still hold, so that nothing carries
        // over into the next pass.
        pTabs->SendMessage(WM_CANCELMODE);
        // With swapping allowed, Short moves from index 0 to 1 and Long takes its place; otherwise
        // both labels stay where they were.
        EXPECT_EQ(CString(bSwapAllowed ? L"Long" : L"Short"), Label(0)) << bSwapAllowed;
        EXPECT_EQ(CString(bSwapAllowed ? L"Short" : L"Long"), Label(1)) << bSwapAllowed;
    }
}

// While toolbars are customised, a toolbar button dragged over a tabbed
// toolbar's tab shows that tab's page and is offered a move, or a copy
// with Ctrl; anything else dragged over a tab only switches to it.
TEST_F(TabbedToolbarTest, AButtonDraggedOverATabShowsItsPageAndIsOffered)
{
    // The data sources and data objects below are COM objects, so OLE must be initialised on this
    // thread first.
    ASSERT_TRUE(AfxOleInit());
    m_tabbed.SetWindowPos(nullptr, 0, 0, 400, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[0]));
    ASSERT_TRUE(m_tabbed.AddTab(&m_bars[1], TRUE, FALSE));
    CZaraTabWnd* pTabs = m_tabbed.GetTabWnd();
    pTabs->SetWindowPos(nullptr, 0, 0, 400, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    pTabs->RecalcLayout();
    CRect rectSecond;
    ASSERT_TRUE(pTabs->GetTabRect(1, rectSecond));
    const CPoint ptOnTab = rectSecond.CenterPoint();
    // The second tab is the last one, so 100 pixels to its right at the same height lies beside
    // the tabs, not above or below the strip.
    const CPoint ptOffTabs(rectSecond.right + 100, rectSecond.CenterPoint().y);

    // One source offering a button, one offering plain text.
    COleDataSource* pButtonSource = new COleDataSource;
    CZaraToolbarButton button(ID_TB_BACK, -1, L"&Print");
    button.m_bText = TRUE;
    ASSERT_TRUE(button.ExportToDataSource(pButtonSource));
    COleDataSource* pTextSource = new COleDataSource;
    // Room for three letters and the terminating zero. OLE passes global memory as a movable
    // block, hence the lock around the copy.
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
    wcscpy(static_cast<wchar_t*>(::GlobalLock(hText)), L"abc");
    ::GlobalUnlock(hText);
    // The source takes over the memory block here, so the test must not free it.
    pTextSource->CacheGlobalData(CF_UNICODETEXT, hText);
    // Cleans up on every way out from here, including a failed ASSERT. The sources are reference
    // counted and are released, not deleted; customise mode is shared by all toolbars and must not
    // leak into later tests.
    struct Sources {
        COleDataSource* pButton;
        COleDataSource* pText;
        ~Sources()
        {
            pButton->InternalRelease();
            pText->InternalRelease();
            CZaraToolBar::m_bCustomizeMode = FALSE;
        }
    } sources{pButtonSource, pTextSource};

    CZaraTabDropTarget target;
    // The target is not registered with a window. Its handlers are called directly, so the test
    // sets the owner itself.
    target.m_pOwner = pTabs;
    // A tab switch and an accepted drop are separate results: text dragged over a tab switches to
    // page 1 yet gets DROPEFFECT_NONE, and so does a button outside customise mode. On entering,
    // text does not switch at all, while a button does so at once.
    const struct {
        const char* pszCase;
        BOOL bCustomize;
        bool bButton;
        DWORD dwKeys;
        bool bOnTab;
        bool bEnter;
        DROPEFFECT expected;
        int iExpectedActive;
    } cases[] = {
        {"button over a tab", TRUE, true, 0, true, false, DROPEFFECT_MOVE, 1},
        {"button over a tab, Ctrl", TRUE, true, MK_CONTROL, true, false, DROPEFFECT_COPY, 1},
        {"button entering a tab", TRUE, true, 0, true, true, DROPEFFECT_MOVE, 1},
        {"button past the tabs", TRUE, true, 0, false, false, DROPEFFECT_NONE, 0},
        {"text over a tab while customising", TRUE, false, 0, true, false, DROPEFFECT_NONE, 1},
        {"text entering a tab while customising", TRUE, false, 0, true, true, DROPEFFECT_NONE, 0},
        {"button over a tab, not customising", FALSE, true, 0, true, false, DROPEFFECT_NONE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Starting from tab 0 makes a switch visible as index 1 and undoes the one made by the
        // case before.
        pTabs->SetActiveTab(0);
        CZaraToolBar::m_bCustomizeMode = c.bCustomize;
        COleDataObject data;
        // FALSE leaves the interface unreleased when data goes out of scope; it belongs to the
        // source, which later cases use again.
        data.Attach((c.bButton ? pButtonSource : pTextSource)->GetDataObject(), FALSE);
        const CPoint pt = c.bOnTab ? ptOnTab : ptOffTabs;
        // The cases without bEnter go straight to OnDragOver, so its result must not depend on an
        // earlier OnDragEnter.
        const DROPEFFECT effect =
            c.bEnter ? target.OnDragEnter(pTabs, &data, c.dwKeys, pt) : target.OnDragOver(pTabs, &data, c.dwKeys, pt);
        EXPECT_EQ(c.expected, effect);
        EXPECT_EQ(c.iExpectedActive, pTabs->GetActiveTab());
    }
}

TEST(FloatingTabbedToolbar, ItsFrameCannotBeResized)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(100, 100, 700, 500)));
    CZaraTabbedToolbar tabbed;
    ASSERT_TRUE(tabbed.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE821, DARO_CBRS_FLOAT));
    CTestToolBar bars[2];
    for (CTestToolBar& bar : bars) {
        ASSERT_TRUE(bar.CreateIn(&frame));
        bar.Fill("b b b");
        ASSERT_TRUE(tabbed.AddTab(&bar));
    }
    // Docking is enabled before the bar is floated, and floating it is what gives it the mini
    // frame examined below.
    tabbed.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(tabbed.FloatControlBar(CRect(200, 200, 400, 280), 0, TRUE));
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, tabbed.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    CRect rectWindow;
    pMiniFrame->GetWindowRect(rectWindow);
    // The offset is four edge changes kept in a CRect, not a rectangle. WMSZ_RIGHT with 60
    // proposes a frame 60 pixels wider; WMSZ_LEFT with 30 moves the left edge inwards and proposes
    // one 30 narrower, so both growing and shrinking are tried.
    const struct {
        UINT fwSide;
        CRect offset;
    } cases[] = {
        {WMSZ_RIGHT, CRect(0, 0, 60, 0)},
        {WMSZ_LEFT, CRect(30, 0, 0, 0)},
        {WMSZ_BOTTOMRIGHT, CRect(0, 0, 40, 40)},
    };
    for (const auto& c : cases) {
        CRect rect(rectWindow.left + c.offset.left, rectWindow.top + c.offset.top, rectWindow.right + c.offset.right,
                   rectWindow.bottom + c.offset.bottom);
        // WM_SIZING passes the proposed rectangle by pointer and the handler may rewrite it. The
        // frame refuses the resize by putting its present rectangle back.
        pMiniFrame->SendMessage(WM_SIZING, c.fwSide, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(rectWindow, rect) << c.fwSide;
    }
    // The mini frame's child windows are destroyed with it; the loop then takes care of bars that
    // still have a window.
    pMiniFrame->DestroyWindow();
    for (CTestToolBar& bar : bars)
        bar.DestroyWindow();
}

}  // namespace tabbed_toolbar_test_unit
