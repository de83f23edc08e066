// The tab collection: inserting, removing, showing and ordering tabs, their
// attributes and colours, the archive record, notifications and the
// accessibility answers; then its mouse: activation, dragging, the
// new-tab placeholder, multi-selection, renaming and tooltips.

#include "TabTestSupport.h"

#include "CZaraGlobalData.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "ScopedRestore.h"
#include "ZaraImageServices.h"

#include <afxpriv.h>

namespace {

// Reads the window's own WS_VISIBLE style bit instead of calling IsWindowVisible, which also asks
// about the parents. Under a hidden host IsWindowVisible would answer FALSE for the active page
// too, and the checks could not tell the pages apart.
bool Shown(CWnd* pWnd)
{
    return (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// Builds the expected side of a comparison with Labels(tabs). Comparing whole vectors checks the
// number, the text and the order of the tabs in one step.
std::vector<CString> Names(std::initializer_list<LPCTSTR> names)
{
    std::vector<CString> v;
    for (LPCTSTR p : names)
        v.push_back(p);
    return v;
}

// Key states as GetAsyncKeyState reports them: the high bit, (SHORT)0x8000, means that the key is
// down. They outlive a test, so a test that sets one must put it back to 0, or a later test using
// FakeKeyState sees the key still held.
SHORT g_nCtrl = 0;
SHORT g_nShift = 0;
// Has the signature of GetAsyncKeyState so that it can be put into
// CZaraBaseTabWnd::s_pfnGetAsyncKeyState. Keys other than Ctrl and Shift read as up, whatever the
// real keyboard does during the run.
SHORT WINAPI FakeKeyState(int vKey)
{
    return vKey == VK_CONTROL ? g_nCtrl : vKey == VK_SHIFT ? g_nShift : 0;
}

// Counts across tests, so a test sets it to 0 before it expects an exact number.
int g_nBeeps = 0;
// Takes the place of MessageBeep through s_pfnMessageBeep, so a refused rename can be counted
// instead of heard.
BOOL WINAPI FakeBeep(UINT)
{
    ++g_nBeeps;
    return TRUE;
}

}  // namespace

TEST_F(TabWndTest, FirstTabActivatesAndLaterTabsStayHidden)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"One"});
    EXPECT_EQ(0, tabs.GetActiveTab());
    ASSERT_NE(nullptr, m_host.Last(ZARA_ONCHANGE_ACTIVE_TAB));
    // The notification's wParam is the index of the tab that is now active.
    EXPECT_EQ(0u, m_host.Last(ZARA_ONCHANGE_ACTIVE_TAB)->wParam);

    AddTabs(tabs, {L"Two", L"Three"});
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_TRUE(Shown(tabs.GetTabWnd(0)));
    EXPECT_FALSE(Shown(tabs.GetTabWnd(1)));
    EXPECT_FALSE(Shown(tabs.GetTabWnd(2)));
    // Ids start at 1 and follow the order of adding, so here the id is the index plus one.
    EXPECT_EQ(1, tabs.GetTabID(0));
    EXPECT_EQ(3, tabs.GetTabID(2));

    // At the active index the new tab takes its place and its window shows,
    // without a notification; the active index stays.
    m_host.m_log.clear();
    // The log was emptied first, so the count of 0 below speaks of this insertion alone. New goes
    // in at index 0 and pushes One to index 1: the index stays 0 while the tab it stands for
    // changes, which is why One's window must now be hidden.
    CWnd* pPage = MakePage(tabs, 150);
    tabs.InsertTab(pPage, L"New", 0, (UINT)-1, FALSE);
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_TRUE(Shown(pPage));
    EXPECT_FALSE(Shown(tabs.GetTabWnd(1)));
    EXPECT_EQ(0, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB));
    // Beyond the end appends; a window with the control id -1 is refused.
    tabs.InsertTab(MakePage(tabs, 151), L"Last", 99, (UINT)-1, FALSE);
    EXPECT_EQ(Names({L"New", L"One", L"Two", L"Three", L"Last"}), Labels(tabs));
    // The count stays at 5: three tabs from AddTabs plus New and Last. The page window exists;
    // only its control id keeps it out.
    tabs.AddTab(MakePage(tabs, (UINT)-1), L"Refused", (UINT)-1, FALSE);
    EXPECT_EQ(5, tabs.GetTabsNum());
}

TEST_F(TabWndTest, RemovingTabsChoosesTheNextActiveTab)
{
    struct Case {
        int nActive;
        int nRemove;
        std::vector<int> hidden;
        int nExpectActive;  // index after the removal
        const wchar_t* pszName;
    };
    // In the third row C and D are hidden and B goes: A, C, D remain, C now at index 1 is hidden,
    // so the choice falls to A at 0. In the fourth row C goes from A, B, C, D with D hidden, and
    // the result is A at 0, not the nearer B at 1.
    const Case cases[] = {
        {1, 1, {}, 1, L"active tab: the one now at its place"},
        {3, 3, {}, 2, L"last tab active: the one before"},
        {1, 1, {2, 3}, 0, L"later tabs hidden: the first visible"},
        {2, 2, {3}, 0, L"the tab after it hidden: the first visible from the start"},
        {2, 0, {}, 0, L"tab before the active one: the tab now at its place"},
        {0, 2, {}, 0, L"tab after the active one: unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
        AddTabs(tabs, {L"A", L"B", L"C", L"D"});
        for (int i : c.hidden)
            tabs.ShowTab(i, FALSE);
        tabs.SetActiveTab(c.nActive);
        // The label is taken before the removal, because afterwards the same index may stand for
        // another tab.
        CString strActive;
        tabs.GetTabLabel(c.nActive, strActive);
        // Setting up the case sends notifications of its own. Without clearing them, Last could
        // find an old message and hide that the removal sent none.
        m_host.m_log.clear();
        EXPECT_TRUE(tabs.RemoveTab(c.nRemove));
        EXPECT_EQ(3, tabs.GetTabsNum());
        EXPECT_EQ(c.nExpectActive, tabs.GetActiveTab());
        ASSERT_NE(nullptr, m_host.Last(ZARA_ONCHANGE_ACTIVE_TAB)) << "sent even when the active tab stayed";
        EXPECT_EQ((WPARAM)c.nExpectActive, m_host.Last(ZARA_ONCHANGE_ACTIVE_TAB)->wParam);
        // Only a removal behind the active tab leaves the same tab active. In the fifth row C is
        // active at 2 and A is removed, yet B at index 0 becomes active, so comparing labels there
        // would fail.
        if (c.nRemove > c.nActive) {
            CString strNow;
            tabs.GetTabLabel(tabs.GetActiveTab(), strNow);
            EXPECT_EQ(strActive, strNow);
        }
    }
}

TEST_F(TabWndTest, RemovingWithoutRelayoutActivatesNothingAndTheOnlyTabEmptiesTheWindow)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B"});
    m_host.m_log.clear();
    // The second argument turns the new layout off. A was active and B is still there, but with no
    // layout no successor is chosen: the index becomes -1 and the owner is told nothing.
    EXPECT_TRUE(tabs.RemoveTab(0, FALSE));
    EXPECT_EQ(-1, tabs.GetActiveTab());
    EXPECT_EQ(0, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB));

    // Only B is left, at index 0, so 5 is out of range. The refusal must leave B in place for the
    // removal that follows.
    EXPECT_FALSE(tabs.RemoveTab(5));
    EXPECT_TRUE(tabs.RemoveTab(0));
    EXPECT_EQ(0, tabs.GetTabsNum());
    ASSERT_NE(nullptr, m_host.Last(ZARA_ONCHANGE_ACTIVE_TAB));
    // An index of -1, cast to WPARAM, tells the owner that no tab is active any more.
    EXPECT_EQ((WPARAM)-1, m_host.Last(ZARA_ONCHANGE_ACTIVE_TAB)->wParam);
    AddTabs(tabs, {L"C"});
    // A and B had the ids 1 and 2, so a counter that ran on would give C the id 3.
    EXPECT_EQ(1, tabs.GetTabID(0)) << "tab ids restart";
}

TEST_F(TabWndTest, ReturnToPreviousTabAndDestroyingWindowsOnRemoval)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    tabs.EnableReturnToPreviousTab(TRUE);
    tabs.SetDestroyWindowsOnRemoval(TRUE);
    AddTabs(tabs, {L"A", L"B", L"C", L"D"});
    // The user goes from A to D, then D is closed: A comes back.
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 3));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 3));
    ASSERT_EQ(3, tabs.GetActiveTab());
    // The handle is kept before the removal, since index 3 no longer leads to D's window
    // afterwards.
    const HWND hwndD = tabs.GetTabWnd(3)->GetSafeHwnd();
    EXPECT_TRUE(tabs.RemoveTab(3));
    // Without the return to the previous tab, closing an active last tab activates the one before
    // it, which would be C at index 2. Getting 0 shows that the remembered tab wins.
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_FALSE(::IsWindow(hwndD));
}

TEST_F(TabWndTest, HidingTheActiveTabActivatesTheNearestVisibleOne)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C"});
    tabs.SetActiveTab(1);
    EXPECT_TRUE(tabs.ShowTab(1, FALSE));
    EXPECT_EQ(2, tabs.GetActiveTab()) << "the next one after it";
    EXPECT_FALSE(Shown(tabs.GetTabWnd(1)));
    EXPECT_TRUE(tabs.ShowTab(2, FALSE));
    EXPECT_EQ(0, tabs.GetActiveTab()) << "else the one before it";
    EXPECT_EQ(1, tabs.GetVisibleTabsNum());
    CRect rect;
    // A hidden tab still has its index but no place in the strip: the call fails and the rectangle
    // is empty. Callers must not take index 2 being in range as proof that it can be hit or drawn.
    EXPECT_FALSE(tabs.GetTabRect(2, rect));
    EXPECT_TRUE(rect.IsRectEmpty());
    EXPECT_TRUE(tabs.ShowTab(0, FALSE));
    EXPECT_EQ(-1, tabs.GetActiveTab());
    // Moving a tab with no active tab moves it and activates nothing.
    tabs.MoveTab(0, -1);
    // The destination -1 means the end, so A, B, C becomes B, C, A.
    EXPECT_EQ(Names({L"B", L"C", L"A"}), Labels(tabs));
    EXPECT_EQ(-1, tabs.GetActiveTab());
    // Puts A back in front, so that index 2 is C again for the next step.
    tabs.MoveTab(2, 0);
    // Showing a tab when none is visible activates it.
    EXPECT_TRUE(tabs.ShowTab(2, TRUE));
    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_FALSE(tabs.ShowTab(7, TRUE));
}

TEST_F(TabWndTest, MovingAndSwappingKeepTheActiveRecord)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C"});
    tabs.SetActiveTab(1);
    m_host.m_log.clear();
    // The active tab is held as a record, not as a number: when A leaves the front, B slides from
    // index 1 to 0 and stays active. The index did change, so the owner is notified although the
    // tab is the same.
    tabs.MoveTab(0, -1);
    EXPECT_EQ(Names({L"B", L"C", L"A"}), Labels(tabs));
    EXPECT_EQ(0, tabs.GetActiveTab()) << "B is still active";
    EXPECT_GE(m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB), 1);
    m_host.m_log.clear();
    tabs.MoveTab(2, 1);
    EXPECT_EQ(Names({L"B", L"A", L"C"}), Labels(tabs));
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_EQ(0, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB)) << "the active index did not change";
    // A destination below the end marker -1 is refused, in both orders.
    for (int nDest : {-2, -100}) {
        tabs.MoveTab(1, nDest);
        EXPECT_EQ(Names({L"B", L"A", L"C"}), Labels(tabs)) << nDest;
    }
    EXPECT_EQ(0, tabs.GetActiveTab());

    // Each entry is the present index of the tab that goes to that place. From B, A, C the order
    // 2, 0, 1 takes C, then B, then A. B was active at 0 and is found at 1 afterwards.
    CArray<int, int> order;
    order.Add(2);
    order.Add(0);
    order.Add(1);
    EXPECT_TRUE(tabs.SetTabsOrder(order));
    EXPECT_EQ(Names({L"C", L"B", L"A"}), Labels(tabs));
    EXPECT_EQ(1, tabs.GetActiveTab());
    // An order that names a tab twice or one that does not exist is refused.
    order[0] = 1;
    // The order is now 1, 0, 1, which would use A twice and lose B.
    EXPECT_FALSE(tabs.SetTabsOrder(order));
    order[0] = 3;
    // The order is now 3, 0, 1, but three tabs have only the indexes 0 to 2.
    EXPECT_FALSE(tabs.SetTabsOrder(order));
    EXPECT_EQ(Names({L"C", L"B", L"A"}), Labels(tabs));
    // Leaves 0, 1: both valid, but too few for three tabs, so the length is checked as well as the
    // entries.
    order.RemoveAt(0);
    EXPECT_FALSE(tabs.SetTabsOrder(order));

    // The new-tab placeholder never moves.
    tabs.EnableNewTab(TRUE);
    // The placeholder is a tab record like the others and is counted, which makes four here. Code
    // that loops over the tabs meets it at the last index.
    ASSERT_EQ(4, tabs.GetTabsNum());
    tabs.SwapTabs(0, 3);
    EXPECT_TRUE(tabs.IsNewTabPlaceholder(3));
    // With four tabs, index 4 asks for the very end. D goes in at 3 instead and the placeholder
    // moves on to 4, so it stays last.
    tabs.InsertTab(MakePage(tabs, 160), L"D", 4, (UINT)-1, FALSE);
    EXPECT_TRUE(tabs.IsNewTabPlaceholder(4)) << "appending inserts before the placeholder";
}

TEST_F(TabWndTest, MdiTabModeMovesTheDisplayOrderOnly)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    // Set before the tabs are added, because the mode also changes what an insertion does: the
    // first tab is not activated here as it is otherwise.
    tabs.SetMDITabMode(TRUE);
    AddTabs(tabs, {L"A", L"B", L"C"});
    EXPECT_EQ(-1, tabs.GetActiveTab()) << "no tab is activated by insertion";
    tabs.SetActiveTab(0);
    m_host.m_log.clear();
    tabs.MoveTab(2, 0);
    // Outside MDI mode the same call, MoveTab(2, 0), would give C, A, B. Here the indexes keep
    // their meaning for the owner, and so no change of the active index is reported either.
    EXPECT_EQ(Names({L"A", L"B", L"C"}), Labels(tabs)) << "the records stay";
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_EQ(0, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB));
}

TEST_F(TabWndTest, LabelsIconsAndColours)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C"});
    EXPECT_FALSE(tabs.SetTabLabel(0, L""));
    EXPECT_TRUE(tabs.SetTabLabel(0, L"Alpha"));
    CString str;
    tabs.GetTabWnd(0)->GetWindowText(str);
    EXPECT_EQ(CString(L"Alpha"), str) << "the window takes the label";
    EXPECT_TRUE(tabs.SetTabIconOnly(0, TRUE));
    EXPECT_TRUE(tabs.GetTabLabel(0, str));
    // An icon-only tab still answers TRUE, with an empty text. An index out of range answers
    // FALSE, so the return value tells the two apart.
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_FALSE(tabs.GetTabLabel(9, str));

    // LoadIcon with a system icon gives a shared handle that must not be destroyed. A tab that
    // kept this handle as its own could not free it, hence the check for a different one below.
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    EXPECT_TRUE(tabs.SetTabHicon(1, hIcon));
    EXPECT_NE(nullptr, tabs.GetTabHicon(1));
    EXPECT_NE(hIcon, tabs.GetTabHicon(1)) << "the tab owns a copy";
    EXPECT_TRUE(tabs.HasTabImage(1));
    EXPECT_FALSE(tabs.HasTabImage(2));
    EXPECT_GE(tabs.GetImageSize().cx, g_globalData.m_sizeSmallIcon.cx);
    // An icon set by handle does not count as an image list index: that stays at (UINT)-1, so
    // HasTabImage is the question to ask for either kind.
    EXPECT_EQ((UINT)-1, tabs.GetTabIcon(1));
    EXPECT_EQ((COLORREF)-1, tabs.GetTabBkColor(9));

    // Automatic colours are fixed at the first query and follow the tab.
    EXPECT_FALSE(tabs.IsColored());
    tabs.EnableAutoColor(TRUE);
    const CArray<COLORREF, COLORREF>& colours = tabs.GetAutoColors();
    ASSERT_GE(colours.GetSize(), 3);
    // Tab 2 is asked before tab 1 on purpose: each gets the colour of its index, not the next one
    // in the order of asking.
    EXPECT_EQ(colours[2], tabs.GetTabBkColor(2));
    EXPECT_EQ(colours[1], tabs.GetTabBkColor(1));
    tabs.SwapTabs(1, 2);
    // The tab that was at 2 when it got its colour now stands at 1 and still has colours[2]. A
    // colour worked out from the index at every query would give colours[1].
    EXPECT_EQ(colours[2], tabs.GetTabBkColor(1));
    EXPECT_TRUE(tabs.IsColored());
    EXPECT_FALSE(tabs.CanMultiSelect()) << "coloured tabs have no multi-selection";
    tabs.EnableAutoColor(FALSE);
    EXPECT_EQ((COLORREF)-1, tabs.GetTabBkColor(1));
    EXPECT_FALSE(tabs.IsColored());

    // Until a colour is set, the active tab takes the system's window colour from the global data.
    EXPECT_EQ(g_globalData.m_clrWindow, tabs.GetActiveTabColor());
    tabs.SetActiveTabColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), tabs.GetActiveTabColor());
}

TEST_F(TabWndTest, AutoColoursOnEightBitDisplaysAreTheFiveColourSet)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    {
        // Set once the window is made: making a window may read the
        // display's colours again (a look made afresh does).
        const ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 8);
        // Picks the colour set by the display depth at the moment of the call, so the call must
        // lie inside the scope that sets the depth to 8.
        tabs.InitAutoColors();
    }
    ASSERT_EQ(5, tabs.GetAutoColors().GetSize());
    EXPECT_EQ((COLORREF)0x00FF00, tabs.GetAutoColors()[0]);
    // The real depth is back once the block has closed, so the same call now builds the set of 16.
    // It replaces the five colours and does not add to them, or the size would be 21.
    tabs.InitAutoColors();
    EXPECT_EQ(16, tabs.GetAutoColors().GetSize());
    // A COLORREF holds its bytes as blue, green, red from the top, so 0xF2D4C5 is RGB(197, 212,
    // 242), a light blue.
    EXPECT_EQ((COLORREF)0xF2D4C5, tabs.GetAutoColors()[0]);
}

TEST_F(TabWndTest, ArchiveRecordIsAppliedOnlyOnRequest)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C"});
    tabs.SetTabTextColor(1, RGB(9, 8, 7));
    tabs.ShowTab(2, FALSE);
    tabs.SetActiveTab(1);
    CMemFile file;
    {
        // The archive buffers what it is given and writes the rest when it is destroyed. The block
        // has to end before the file is read directly, or the count below might not be in it yet.
        CArchive ar(&file, CArchive::store);
        tabs.Serialize(ar);
    }
    // 3 tabs x (label, 5 ints) + count, active, location.
    file.SeekToBegin();
    int nCount = 0;
    // Read past the archive class to pin down the layout: the number of tabs is the first integer
    // of the record.
    file.Read(&nCount, sizeof(nCount));
    EXPECT_EQ(3, nCount);

    // Another window with the same pages in another order.
    tabs.SetTabLabel(0, L"Renamed");
    // The live tabs are made to differ from the record in label, visibility and order, so that
    // each value checked after the restore can only have come from the record.
    tabs.ShowTab(2, TRUE);
    tabs.MoveTab(2, 0);  // C, A, B
    // The direct read moved the file position past the count, so the archive must start from the
    // beginning again.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        tabs.Serialize(ar);
    }
    EXPECT_EQ(Names({L"C", L"Renamed", L"B"}), Labels(tabs)) << "loading leaves the tabs alone";
    // Loading only kept the record; this call puts it on the tabs. The tab now labelled Renamed
    // gets A back, so a changed label does not stop a tab from being matched with its record.
    tabs.ApplyRestoredTabInfo(TRUE);
    EXPECT_EQ(Names({L"A", L"B", L"C"}), Labels(tabs));
    EXPECT_FALSE(tabs.IsTabVisible(2));
    EXPECT_EQ(RGB(9, 8, 7), tabs.GetTabTextColor(1));
    EXPECT_EQ(1, tabs.GetActiveTab());
}

TEST_F(TabWndTest, ChangingTheActiveTabCanBeRefused)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B"});
    // A non-zero answer to ZARA_ON_CHANGING_ACTIVE_TAB refuses the change.
    m_host.m_lRefuseChanging = 1;
    m_host.m_log.clear();
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 1));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 1));
    EXPECT_EQ(0, tabs.GetActiveTab());
    ASSERT_NE(nullptr, m_host.Last(ZARA_ON_CHANGING_ACTIVE_TAB));
    // The question comes before the change and names the tab that would become active, here 1.
    // After a refusal there is no change to report, so the second notification must be missing.
    EXPECT_EQ(1u, m_host.Last(ZARA_ON_CHANGING_ACTIVE_TAB)->wParam);
    EXPECT_EQ(0, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB));
    EXPECT_TRUE(Shown(tabs.GetTabWnd(0)));
}

namespace {

// A frame that stands in for the top-level frame (as an in-place frame
// does): it logs the tab notifications it hears and may refuse a change.
class CStandInFrame : public CFrameWnd {
public:
    // Destroys the window while this object is still whole: the messages sent during destruction
    // reach the WindowProc and PostNcDestroy below, and m_log still exists.
    ~CStandInFrame() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    std::vector<TabMessage> m_log;
    // The answer to the question before a change: 0 lets it happen, any other value refuses it.
    LRESULT m_lRefuseChanging = 0;

protected:
    // CFrameWnd's version deletes the object, which would be fatal for one that was not made with
    // new.
    void PostNcDestroy() override {}  // lives on the stack
    // The two tab messages are logged and answered here and do not reach the base class. The
    // report after a change is answered with 0, since there is nothing left to refuse.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ONCHANGE_ACTIVE_TAB || message == ZARA_ON_CHANGING_ACTIVE_TAB) {
            m_log.push_back({message, wParam, lParam});
            return message == ZARA_ON_CHANGING_ACTIVE_TAB ? m_lRefuseChanging : 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class CStandInServices : public CZaraWorkspaceServices {
public:
    // Only hands out the pointer and does not own it, so the frame must live for as long as these
    // services are installed.
    CFrameWnd* GetTopLevelFrameOverride() override { return m_pFrame; }
    CFrameWnd* m_pFrame = nullptr;
};

}  // namespace

// While the workspace names a frame that stands in for the top-level one,
// that frame hears the tab notifications after the parent, and its refusal
// holds a change back.
TEST_F(TabWndTest, TheStandInTopLevelFrameHearsTheNotifications)
{
    CStandInFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Stand-in", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    CStandInServices services;
    services.m_pFrame = &frame;
    CZaraWorkspaceServices* pOld = &CZaraWorkspace::GetServices();
    // Declared after the frame and the services, so it is destroyed before them: the old services
    // are back before the two objects go, even when an ASSERT leaves the test early.
    const ScopedRestore restore([pOld] { CZaraWorkspace::SetServices(pOld); });
    CZaraWorkspace::SetServices(&services);

    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C"});
    m_host.m_log.clear();
    frame.m_log.clear();
    // Only sends the notification and does not activate anything: A is still active at index 0
    // when the refused click is checked below.
    tabs.FireChangeActiveTab(2);
    ASSERT_EQ(1u, frame.m_log.size());
    EXPECT_EQ(ZARA_ONCHANGE_ACTIVE_TAB, frame.m_log[0].nMessage);
    EXPECT_EQ(2u, frame.m_log[0].wParam);
    // The lParam is the address of the tab window, which lets a frame that hears several tab
    // windows tell them apart.
    EXPECT_EQ(reinterpret_cast<LPARAM>(&tabs), frame.m_log[0].lParam);
    EXPECT_EQ(1, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB)) << "the parent first";

    frame.m_log.clear();
    // The host still accepts, so the refusal can only come from the frame. One objection out of
    // the two is enough.
    frame.m_lRefuseChanging = 1;
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 1));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 1));
    EXPECT_EQ(0, tabs.GetActiveTab()) << "the stand-in refused";
    ASSERT_FALSE(frame.m_log.empty());
    EXPECT_EQ(ZARA_ON_CHANGING_ACTIVE_TAB, frame.m_log.back().nMessage);
    EXPECT_EQ(1u, frame.m_log.back().wParam);
}

TEST_F(TabWndTest, AccessibilityAnswers)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C"});
    long nChildren = 0;
    EXPECT_EQ(S_OK, tabs.get_accChildCount(&nChildren));
    // Three tabs and one more child, the page area, which is checked at the end of this test as
    // child 4.
    EXPECT_EQ(4, nChildren);
    EXPECT_EQ(E_INVALIDARG, tabs.get_accChildCount(nullptr));

    VARIANT start, end;
    // Child ids count from 1, and 0 means the strip itself. Id 3 is the last tab, and going on
    // from there ends with S_FALSE and an empty variant: the page area is counted as a child but
    // is not reached this way.
    start.vt = VT_I4;
    start.lVal = 3;
    EXPECT_EQ(S_FALSE, tabs.accNavigate(NAVDIR_NEXT, start, &end));
    EXPECT_EQ(VT_EMPTY, end.vt);
    start.lVal = 2;
    EXPECT_EQ(S_OK, tabs.accNavigate(NAVDIR_NEXT, start, &end));
    EXPECT_EQ(3, end.lVal);
    start.lVal = 0;
    EXPECT_EQ(S_OK, tabs.accNavigate(NAVDIR_LASTCHILD, start, &end));
    EXPECT_EQ(3, end.lVal);
    start.vt = VT_BSTR;
    // Only a VT_I4 start is accepted. The type must be checked before lVal is read, since in
    // another kind of variant those bytes mean something else.
    EXPECT_EQ(E_INVALIDARG, tabs.accNavigate(NAVDIR_NEXT, start, &end));

    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 2;
    VARIANT role;
    EXPECT_EQ(S_OK, tabs.get_accRole(child, &role));
    EXPECT_EQ(ROLE_SYSTEM_PAGETAB, role.lVal);
    child.lVal = CHILDID_SELF;
    EXPECT_EQ(S_OK, tabs.get_accRole(child, &role));
    EXPECT_EQ(ROLE_SYSTEM_PAGETABLIST, role.lVal);
    BSTR bstr = nullptr;
    // Here child is still CHILDID_SELF: the value of the list as a whole is the label of its
    // active tab. The string belongs to the caller, who frees it.
    EXPECT_EQ(S_OK, tabs.get_accValue(child, &bstr));
    EXPECT_STREQ(L"A", bstr);
    ::SysFreeString(bstr);

    // Child 3 is the tab at index 2, and its default action activates it.
    child.lVal = 3;
    EXPECT_EQ(S_OK, tabs.accDoDefaultAction(child));
    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_TRUE(tabs.SetAccessibleData(3));
    EXPECT_TRUE(tabs.m_AccData.m_dwState & STATE_SYSTEM_SELECTED);
    EXPECT_EQ(CString(L"Switch"), tabs.m_AccData.m_strDefaultAction);
    // One past the last tab, so this id is no longer a tab but the page area, with the role of a
    // pane.
    EXPECT_TRUE(tabs.SetAccessibleData(4));
    EXPECT_EQ(ROLE_SYSTEM_PANE, tabs.m_AccData.m_nRole);
}

// ---- the mouse

TEST_F(TabWndTest, ClicksActivateTabsAndTheActiveOneGetsTheFocusOnly)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B"});
    m_host.m_log.clear();
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 1));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 1));
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(1, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB)) << "sent once";
    EXPECT_EQ(0, tabs.GetPreviousActiveTab());
    m_host.m_log.clear();
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 1));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 1));
    EXPECT_EQ(0, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB));

    // The new-tab placeholder asks the owner instead of activating.
    tabs.EnableNewTab(TRUE);
    m_host.m_log.clear();
    // With A and B in front of it, the placeholder has index 2.
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 2));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 2));
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(1, m_host.Count(ZARA_NEW_TAB));
}

TEST_F(TabWndTest, DraggingATabReordersAndReportsTheMove)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"Bee", L"C"});
    UseFakeCursor();
    const CPoint ptA = TabCenter(tabs, 0);
    MoveFakeCursor(tabs, ptA);
    Click(tabs, WM_LBUTTONDOWN, ptA);
    // The press alone starts the drag, with no distance to cover first. Moves within the strip
    // reorder the tabs at once, before the button is released.
    ASSERT_TRUE(tabs.IsDragging());
    const CPoint ptC = TabCenter(tabs, 2);
    Click(tabs, WM_MOUSEMOVE, ptC, MK_LBUTTON);
    // A and C change places. Taking A out and putting it in again at the end would give Bee, C, A
    // instead.
    EXPECT_EQ(Names({L"C", L"Bee", L"A"}), Labels(tabs));
    EXPECT_EQ(2, tabs.GetActiveTab()) << "A goes with the mouse";
    m_host.m_log.clear();
    Click(tabs, WM_LBUTTONUP, ptC);
    EXPECT_FALSE(tabs.IsDragging());
    ASSERT_NE(nullptr, m_host.Last(ZARA_ON_MOVE_TAB));
    // wParam is the index where the drag began and lParam the one where it ended, so the owner
    // gets one message for the whole move, 0 to 2.
    EXPECT_EQ(0u, m_host.Last(ZARA_ON_MOVE_TAB)->wParam);
    EXPECT_EQ(2, (int)m_host.Last(ZARA_ON_MOVE_TAB)->lParam);
    // A release with no new drag start reports the same move again.
    m_host.m_log.clear();
    Click(tabs, WM_LBUTTONUP, CPoint(299, 2));
    EXPECT_EQ(1, m_host.Count(ZARA_ON_MOVE_TAB));

    // Reordering can be switched off.
    tabs.EnableTabSwap(FALSE);
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 2));
    Click(tabs, WM_MOUSEMOVE, TabCenter(tabs, 0), MK_LBUTTON);
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 0));
    EXPECT_EQ(Names({L"C", L"Bee", L"A"}), Labels(tabs));
}

// A click whose activation moves or resizes the strip (its owner relaying
// out for the new tab) starts no drag; one that leaves it in place does.
TEST_F(TabWndTest, AClickWhoseActivationResizesTheStripStartsNoDrag)
{
    const struct {
        const char* pszName;
        bool bResize;
        bool bDrag;
    } cases[] = {{"the strip stays", false, true}, {"the owner resizes the strip", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
        AddTabs(tabs, {L"A", L"B"});
        // Runs inside the press, while the click is still being handled, as an owner's relayout
        // would. It holds references to this round's tabs and case, so it must be gone before the
        // round ends.
        m_host.m_onActiveTabChanged = [&tabs, &c] {
            if (c.bResize)
                tabs.SetWindowPos(nullptr, 0, 0, 301, 200, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        };
        Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 1));
        m_host.m_onActiveTabChanged = nullptr;
        EXPECT_EQ(1, tabs.GetActiveTab());
        EXPECT_EQ(c.bDrag, tabs.IsDragging() != FALSE);
        Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 1));
    }
}

// Dragged over a wider neighbour, a narrow tab swaps places with it and the
// cursor is put back over the dragged tab, at the same offset from its
// left edge.
TEST_F(TabWndTest, DraggingATabAcrossAWiderOneKeepsTheCursorOnIt)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"A far wider label", L"C"});
    UseFakeCursor();
    CRect rectA;
    tabs.GetTabRect(0, rectA);
    // Three pixels inside A's left edge. That distance is what the cursor must have again after
    // the swap.
    const CPoint ptGrab(rectA.left + 3, rectA.CenterPoint().y);
    MoveFakeCursor(tabs, ptGrab);
    Click(tabs, WM_LBUTTONDOWN, ptGrab);
    ASSERT_TRUE(tabs.IsDragging());
    CRect rectWide;
    tabs.GetTabRect(1, rectWide);
    // Near the wide tab's left edge on purpose. After the swap the wide tab begins where A was, so
    // this point still lies on it and not on A; left there, the cursor would no longer be over the
    // tab it drags.
    const CPoint ptOver(rectWide.left + 3, rectWide.CenterPoint().y);
    MoveFakeCursor(tabs, ptOver);
    Click(tabs, WM_MOUSEMOVE, ptOver, MK_LBUTTON);
    EXPECT_EQ(Names({L"A far wider label", L"A", L"C"}), Labels(tabs));
    EXPECT_EQ(1, tabs.GetActiveTab());
    CRect rectMoved;
    tabs.GetTabRect(1, rectMoved);
    ASSERT_FALSE(rectMoved.PtInRect(ptOver)) << "the point lies on the wide tab now";
    // The cursor is kept in screen coordinates and the tab rectangles in client coordinates, so it
    // is converted before the two are compared.
    CPoint ptCursor = FakeCursor();
    tabs.ScreenToClient(&ptCursor);
    // Only the horizontal position is corrected: 3 pixels from the tab's new left edge, at the
    // height the pointer already had.
    EXPECT_EQ(CPoint(rectMoved.left + 3, ptOver.y), ptCursor);
    Click(tabs, WM_LBUTTONUP, ptCursor);
}

TEST_F(TabWndTest, DraggingOutOfTheStripDetachesOnlyBeyondTheDragDistance)
{
    // A plain window is not detachable: the drag goes on.
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B"});
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 0));
    Click(tabs, WM_MOUSEMOVE, CPoint(150, 20), MK_LBUTTON);
    EXPECT_TRUE(tabs.IsDragging());
    EXPECT_FALSE(tabs.DetachTab(0, 0, FALSE));
    EXPECT_FALSE(tabs.DetachTab(0, 7, FALSE));
    Click(tabs, WM_LBUTTONUP, CPoint(150, 20));
}

// The client area tells its tab windows whether the focus is with it:
// losing it drops the tab selection, gaining it keeps what is selected.
TEST_F(TabWndTest, TheActiveStateGoesAndTheSelectionWithIt)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C"});
    tabs.EnableMultipleSelection(TRUE);
    CZaraBaseTabWnd::s_pfnGetAsyncKeyState = FakeKeyState;
    g_nCtrl = (SHORT)0x8000;
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 2));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 2));
    g_nCtrl = 0;
    // One click selects two tabs, because the tab that was active before it joins the selection.
    // This start is needed, as the checks for 2 and 0 below would mean little with nothing
    // selected.
    ASSERT_EQ(2, tabs.GetSelectedTabsNum());

    tabs.SetActiveState(TRUE);
    EXPECT_TRUE(tabs.IsActiveInGroup());
    EXPECT_EQ(2, tabs.GetSelectedTabsNum());
    tabs.SetActiveState(FALSE);
    EXPECT_FALSE(tabs.IsActiveInGroup());
    EXPECT_EQ(0, tabs.GetSelectedTabsNum());
}

TEST_F(TabWndTest, CtrlAndShiftClicksSelectTabs)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C", L"D"});
    tabs.EnableMultipleSelection(TRUE);
    CZaraBaseTabWnd::s_pfnGetAsyncKeyState = FakeKeyState;
    g_nCtrl = (SHORT)0x8000;
    // Emptied so that the count of selection notices covers this one click. The click also changes
    // the active tab, yet the selection is reported just once.
    m_host.m_log.clear();
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 2));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 2));
    EXPECT_EQ(2, tabs.GetActiveTab()) << "the clicked tab becomes active";
    // A was never clicked with Ctrl. It is selected because it was active when the selection
    // began.
    EXPECT_TRUE(tabs.IsTabSelected(0));
    EXPECT_TRUE(tabs.IsTabSelected(2));
    EXPECT_FALSE(tabs.IsTabSelected(1));
    EXPECT_EQ(2, tabs.GetSelectedTabsNum());
    EXPECT_EQ(1, m_host.Count(ZARA_CHANGE_TAB_SELECTION));

    g_nCtrl = 0;
    g_nShift = (SHORT)0x8000;
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 3));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 3));
    CList<int, int> selected;
    // The range runs from index 0, the first selected tab, to 3, the clicked one, and takes in B,
    // which was not selected before: four tabs.
    EXPECT_EQ(4, tabs.GetSelectedTabs(selected)) << "from the first selected tab to the clicked one";

    g_nShift = 0;
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 1));
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 1));
    EXPECT_EQ(0, tabs.GetSelectedTabsNum()) << "a plain click on a selected tab keeps the selection until release";
}

TEST_F(TabWndTest, RenamingInPlace)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B"});
    EXPECT_FALSE(tabs.StartRenameTab(0)) << "in-place editing is off";
    tabs.EnableInPlaceEdit(TRUE);
    g_nBeeps = 0;
    CZaraBaseTabWnd::s_pfnMessageBeep = FakeBeep;
    Click(tabs, WM_LBUTTONDBLCLK, TabCenter(tabs, 0));
    CWnd* pEdit = tabs.GetRenameEditor();
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(0, tabs.GetEditedTab());
    CString str;
    pEdit->GetWindowText(str);
    EXPECT_EQ(CString(L"A"), str);

    // Built by hand and given straight to PreTranslateMessage, where the tab window catches Enter
    // and Escape before the edit control would get them.
    MSG msg = {};
    msg.hwnd = pEdit->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    // An empty text must neither rename the tab nor close the editor, so the user can go on
    // typing.
    pEdit->SetWindowText(L"");
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(1, g_nBeeps) << "an empty label beeps";
    EXPECT_NE(nullptr, tabs.GetRenameEditor());

    // The owner's refusal is treated like an empty label: a second beep, and the editor stays. The
    // same pEdit is used again just below, which would fail if it had been closed.
    m_host.m_lRefuseRename = 1;
    pEdit->SetWindowText(L"Refused");
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(2, g_nBeeps);
    m_host.m_lRefuseRename = 0;
    pEdit->SetWindowText(L"Alpha");
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(nullptr, tabs.GetRenameEditor());
    EXPECT_EQ(Names({L"Alpha", L"B"}), Labels(tabs));
    ASSERT_NE(nullptr, m_host.Last(ZARA_ON_RENAME_TAB));
    EXPECT_EQ(0u, m_host.Last(ZARA_ON_RENAME_TAB)->wParam);

    // Escape closes the editor without renaming.
    ASSERT_TRUE(tabs.StartRenameTab(0));
    // The editor is fetched again, since pEdit pointed to the one that closed with the rename.
    tabs.GetRenameEditor()->SetWindowText(L"Lost");
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(nullptr, tabs.GetRenameEditor());
    EXPECT_EQ(Names({L"Alpha", L"B"}), Labels(tabs));
}

TEST_F(TabWndTest, TooltipTextsComeFromTheOwnerButNotOverACloseButton)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"Alpha", L"Beta"});
    ASSERT_NE(nullptr, tabs.GetToolTip());
    UseFakeCursor();
    MoveFakeCursor(tabs, TabCenter(tabs, 1));

    m_host.m_strTooltip = L"Second tab";
    TOOLTIPTEXTW ttt = {};
    // The sender tells the handler which tooltip is asking, the one for the tabs or the one for
    // the close button. The same structure is used for both by changing this handle.
    ttt.hdr.hwndFrom = tabs.GetToolTip()->GetSafeHwnd();
    ttt.hdr.code = TTN_NEEDTEXTW;
    tabs.SendMessage(WM_NOTIFY, 0, (LPARAM)&ttt);
    ASSERT_NE(nullptr, m_host.Last(ZARA_ON_GET_TAB_TOOLTIP));
    // The information is static and shared by the tab windows, so it speaks of the last request
    // only. Index 1 comes from the cursor over Beta.
    EXPECT_EQ(1, CZaraBaseTabWnd::GetToolTipInfo().m_nTabIndex);
    ASSERT_NE(nullptr, ttt.lpszText);
    EXPECT_STREQ(L"Second tab", ttt.lpszText);

    // Over the active tab's close button: no tab tooltip, the close button's own.
    tabs.SetTabCloseButtonMode(1);
    CRect rectClose;
    ASSERT_TRUE(tabs.GetTabCloseButtonRect(0, rectClose));
    ASSERT_FALSE(rectClose.IsRectEmpty());
    // The pointer is brought to the button in both ways, by a mouse message and by the fake
    // cursor, so that the two agree when the tooltip asks.
    Click(tabs, WM_MOUSEMOVE, rectClose.CenterPoint());
    MoveFakeCursor(tabs, rectClose.CenterPoint());
    m_host.m_log.clear();
    // Cleared so that the text of the first request cannot pass for an answer to a later one.
    ttt.lpszText = nullptr;
    tabs.SendMessage(WM_NOTIFY, 0, (LPARAM)&ttt);
    EXPECT_EQ(0, m_host.Count(ZARA_ON_GET_TAB_TOOLTIP));
    ASSERT_NE(nullptr, tabs.GetCloseToolTip());
    ttt.hdr.hwndFrom = tabs.GetCloseToolTip()->GetSafeHwnd();
    tabs.SendMessage(WM_NOTIFY, 0, (LPARAM)&ttt);
    ASSERT_NE(nullptr, ttt.lpszText);
    EXPECT_STREQ(L"Close", ttt.lpszText);
}

TEST_F(TabWndTest, MiddleClickClosesMdiTabsOnly)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B"});
    // Keeps removal from destroying pages, so that the window's end below is the work of closing
    // the tab and not of this setting.
    tabs.SetDestroyWindowsOnRemoval(FALSE);
    const HWND hwndB = tabs.GetTabWnd(1)->GetSafeHwnd();
    Click(tabs, WM_MBUTTONUP, TabCenter(tabs, 1));
    EXPECT_TRUE(::IsWindow(hwndB));
    tabs.SetMDITabMode(TRUE);
    Click(tabs, WM_MBUTTONUP, TabCenter(tabs, 1));
    EXPECT_FALSE(::IsWindow(hwndB)) << "a static control closes by being destroyed";
}

TEST_F(TabWndTest, ActivationCanWaitForTheButtonRelease)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B", L"C"});
    tabs.SetActivateOnButtonUp(TRUE);
    m_host.m_log.clear();
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 1));
    EXPECT_EQ(0, tabs.GetActiveTab()) << "not on the press";
    // The press is only remembered as an index. The release compares it with the tab under the
    // pointer and sets it back to -1.
    EXPECT_EQ(1, tabs.GetPressedTab());
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 1));
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(-1, tabs.GetPressedTab());
    EXPECT_GE(m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB), 1);

    // Released over another tab: nothing is activated.
    Click(tabs, WM_LBUTTONDOWN, TabCenter(tabs, 2));
    // Set directly to show the release a tab other than the pressed one. The press was on 2 and
    // the release is on 0: neither becomes active, and 1 stays.
    tabs.m_iHighlighted = 0;
    Click(tabs, WM_LBUTTONUP, TabCenter(tabs, 0));
    EXPECT_EQ(1, tabs.GetActiveTab());
}

// With hot tracking the tab under the pointer is hot and the strip holds
// the mouse until the pointer is over another window; without it (and
// without close buttons on tabs) no tab is hot; a cancelled mode drops the
// hot tab.
TEST_F(TabWndTest, HotTrackingFollowsThePointerUntilAnotherWindowOrACancel)
{
    struct Case {
        const char* pszName;
        BOOL bHotTracking;
        int nHotAfterMove;
        bool bCaptured;
    };
    const Case cases[] = {
        {"hot tracking", TRUE, 1, true},
        {"no hot tracking", FALSE, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
        AddTabs(tabs, {L"A", L"B", L"C"});
        tabs.EnableHotTracking(c.bHotTracking);
        Click(tabs, WM_MOUSEMOVE, TabCenter(tabs, 1));
        EXPECT_EQ(c.nHotAfterMove, tabs.GetHighlightedTab());
        // Captured mouse messages keep coming after the pointer has left the strip, which is how
        // it learns that the hot tab must be dropped.
        EXPECT_EQ(c.bCaptured, ::GetCapture() == tabs.GetSafeHwnd());
        if (!c.bCaptured)
            continue;
        // The host is hidden: whatever lies under the pointer is another
        // window, so the next move lets the tab go.
        Click(tabs, WM_MOUSEMOVE, TabCenter(tabs, 2));
        EXPECT_EQ(-1, tabs.GetHighlightedTab());
        EXPECT_NE(tabs.GetSafeHwnd(), ::GetCapture());

        // The capture was given up, so this move starts afresh: tab 2 is hot again, and the cancel
        // below has something to undo.
        Click(tabs, WM_MOUSEMOVE, TabCenter(tabs, 2));
        ASSERT_EQ(2, tabs.GetHighlightedTab());
        tabs.SendMessage(WM_CANCELMODE);
        EXPECT_EQ(-1, tabs.GetHighlightedTab());
        EXPECT_EQ(-1, tabs.GetPressedTab());
        EXPECT_NE(tabs.GetSafeHwnd(), ::GetCapture());
    }
}

TEST_F(TabWndTest, RightClicksActivateOnlyWhenAsked)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D);
    AddTabs(tabs, {L"A", L"B"});
    Click(tabs, WM_RBUTTONDOWN, TabCenter(tabs, 1));
    EXPECT_EQ(0, tabs.GetActiveTab());
    tabs.EnableActivateOnRightButton(TRUE);
    // The earlier right click was ignored, so just one notification is expected, from the click
    // that follows.
    m_host.m_log.clear();
    Click(tabs, WM_RBUTTONDOWN, TabCenter(tabs, 1));
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(1, m_host.Count(ZARA_ONCHANGE_ACTIVE_TAB));
}

TEST_F(TabWndTest, AnImageListSizesTheStripAndFlatTabsRefuseIt)
{
    CImageList images;
    ASSERT_TRUE(images.Create(24, 24, ILC_COLOR32 | ILC_MASK, 2, 0));
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    images.Add(hIcon);
    // Added twice because the first tab asks for image 1, which is the second picture.
    images.Add(hIcon);
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    // The index is accepted before there is a list and is kept. It takes effect once the list is
    // set, without touching the tab again.
    tabs.AddTab(MakePage(tabs, 170), L"With image", 1, FALSE);
    AddTabs(tabs, {L"Without"});
    EXPECT_FALSE(tabs.HasTabImage(0)) << "no list yet";
    EXPECT_TRUE(tabs.SetImageList(images.GetSafeHandle()));
    EXPECT_EQ(CSize(24, 24), tabs.GetImageSize());
    EXPECT_EQ(images.GetSafeHandle(), tabs.GetImageList()->GetSafeHandle());
    EXPECT_TRUE(tabs.HasTabImage(0));
    EXPECT_FALSE(tabs.HasTabImage(1));
    // The strip grows to the image height plus at least 7 pixels, here 31. Clearing the list must
    // bring it below that again.
    EXPECT_GE(tabs.GetTabsHeight(), 24 + 7);
    EXPECT_GT(tabs.GetTabFullWidth(0), tabs.GetTabFullWidth(1)) << "room for the image";

    tabs.ClearImageList();
    EXPECT_EQ(CSize(0, 0), tabs.GetImageSize());
    EXPECT_LT(tabs.GetTabsHeight(), 24 + 7);

    CZaraTabWnd& flat = MakeTabs(CZaraTabWnd::STYLE_FLAT);
    EXPECT_FALSE(flat.SetImageList(images.GetSafeHandle()));
    EXPECT_EQ(nullptr, flat.GetImageList());
}

namespace {

// Vector images that stand in for a resource of three pictures, each drawn
// as a square of its own colour at the size asked for.
const UINT kVectorTabImages = 9601;
// Three clearly different colours, so that a pixel alone tells which picture was drawn and a
// mix-up of the order shows.
const COLORREF kVectorColours[] = {RGB(200, 30, 30), RGB(30, 160, 40), RGB(20, 40, 210)};
// Each size that was asked for, in order. It is global because the table's functions capture
// nothing, so the test clears it first.
std::vector<CSize> g_vectorSizes;

// Returns null when the bitmap cannot be made; otherwise the caller owns it and deletes it.
HBITMAP FilledBitmap32(CSize size, COLORREF clr)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = size.cx;
    // A negative height puts the top row first in memory.
    bmi.bmiHeader.biHeight = -size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hbmp == nullptr)
        return nullptr;
    // A 32-bit pixel is alpha, red, green, blue from the top byte, the reverse colour order of a
    // COLORREF. RGB(20, 40, 210) becomes 0xFF1428D2; the top byte makes it opaque.
    const DWORD dwPixel = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    // Rows of 32-bit pixels need no padding, so width times height values fill the whole bitmap.
    std::fill_n(static_cast<DWORD*>(pBits), size.cx * size.cy, dwPixel);
    return hbmp;
}

// The images are not objects but the numbers 1 to 3 in the form of pointers, and must never be
// dereferenced. Subtracting 1 gives the index into kVectorColours.
int VectorIndex(const CZaraSVGImage* pImage)
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(pImage)) - 1;
}

// The entries go by position, so a new member in SvgImageOps shifts whatever follows it here.
// Nothing stands behind the image pointers, which is why one entry returns the pointer it was
// given and another does nothing.
const zara::SvgImageOps g_vectorOps = {
    [](LPCTSTR lpszName, HINSTANCE, zara::SvgImageArray& images) -> BOOL {
        // The name must be known to be an integer resource before its low word is read; the low
        // word of a real string pointer could match the number by chance.
        if (!IS_INTRESOURCE(lpszName) || LOWORD(reinterpret_cast<UINT_PTR>(lpszName)) != kVectorTabImages)
            return FALSE;
        // Counts from 1 because 0 would be a null pointer.
        for (UINT_PTR i = 1; i <= 3; ++i)
            images.Add(reinterpret_cast<CZaraSVGImage*>(i));
        return TRUE;
    },
    nullptr,
    [](const CZaraSVGImage* pImage) { return const_cast<CZaraSVGImage*>(pImage); },
    [](CZaraSVGImage*) {},
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [](CZaraSVGImage* pImage, const CSize& size) -> HBITMAP {
        g_vectorSizes.push_back(size);
        return FilledBitmap32(size, kVectorColours[VectorIndex(pImage)]);
    },
    nullptr,
};

}  // namespace

// A resource of vector images gives the tabs square images of the width
// asked for, each drawn at that size; a resource that is neither vector
// images nor a bitmap gives nothing.
TEST_F(TabWndTest, VectorImagesAreDrawnSquareAtTheWidthAskedFor)
{
    const zara::SvgImageOps* pOldOps = zara::GetSvgImageOps();
    // Puts the old table back on every way out of the test, also when an ASSERT returns early.
    const ScopedRestore restore([pOldOps] { zara::SetSvgImageOps(pOldOps); });
    zara::SetSvgImageOps(&g_vectorOps);
    g_vectorSizes.clear();

    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED);
    AddTabs(tabs, {L"A", L"B"});
    ASSERT_TRUE(tabs.SetImageListFromBitmap(kVectorTabImages, 20, RGB(255, 0, 255)));
    EXPECT_EQ(CSize(20, 20), tabs.GetImageSize());
    EXPECT_GE(tabs.GetTabsHeight(), 20 + 7);
    ASSERT_FALSE(g_vectorSizes.empty());
    // Each drawing must already have the final size. A picture drawn at another size and scaled
    // afterwards would show up here and nowhere else.
    for (const CSize& size : g_vectorSizes)
        EXPECT_EQ(CSize(20, 20), size);
    CImageList* pList = tabs.GetImageList();
    ASSERT_NE(nullptr, pList);
    ASSERT_EQ(3, pList->GetImageCount());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        IMAGEINFO info = {};
        ASSERT_TRUE(pList->GetImageInfo(i, &info));
        EXPECT_EQ(CSize(20, 20), CRect(info.rcImage).Size());
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // White is none of the three colours, so a spot that the image leaves uncovered fails the
        // pixel check.
        HBITMAP hbmp = FilledBitmap32(CSize(20, 20), RGB(255, 255, 255));
        ASSERT_NE(nullptr, hbmp);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
        pList->Draw(&dc, i, CPoint(0, 0), ILD_NORMAL);
        ::GdiFlush();
        // Two opposite corners and the middle show that the picture fills the whole 20 by 20
        // square.
        for (const CPoint& pt : {CPoint(1, 1), CPoint(10, 10), CPoint(18, 18)})
            EXPECT_EQ(kVectorColours[i], dc.GetPixel(pt)) << pt.x << "," << pt.y;
        ::SelectObject(dc.GetSafeHdc(), hOld);
        ::DeleteObject(hbmp);
    }

    // The number is one more than the resource known to the table, so the vector loader answers
    // FALSE and the bitmap is tried next, also without success.
    EXPECT_FALSE(tabs.SetImageListFromBitmap(kVectorTabImages + 1, 20, RGB(255, 0, 255)))
        << "no such vector images or bitmap";
}

// The tabs' total width is that of the tabs laid out now: none when the
// last went or a single tab is hidden (it kept the width of the three).
TEST_F(TabWndTest, TabsThatAreGoneOrHiddenLeaveNoWidth)
{
    struct Case {
        const char* name;
        BOOL bHideSingle;
        int nKeep;
    };
    for (const Case& c : {Case{"all removed", FALSE, 0}, Case{"one left, hidden", TRUE, 1}}) {
        SCOPED_TRACE(c.name);
        CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 120, 80));
        tabs.HideSingleTab(c.bHideSingle);
        AddTabs(tabs, {L"First document", L"Second document", L"Third document"});
        // Makes sure that there was a width to lose; otherwise the 0 at the end would prove
        // nothing.
        ASSERT_GT(tabs.GetTabsTotalWidth(), 0);
        // Removes from the end, down to nKeep. In the second case one tab remains, but
        // HideSingleTab hides it, so the count is 1 while the width must be 0.
        while (tabs.GetTabsNum() > c.nKeep)
            tabs.RemoveTab(tabs.GetTabsNum() - 1);
        EXPECT_EQ(0, tabs.GetTabsTotalWidth());
    }
}

// Asking for the new-tab placeholder activates the tab before it by the
// full activation: its owner hears of the change even when that tab was
// active already.
TEST_F(TabWndTest, AskingForTheNewTabPlaceholderActivatesTheTabBeforeItAndTellsTheOwner)
{
    struct Case {
        const char* pszName;
        int iActive;  // before the request
        int iRequest;
        std::vector<std::pair<UINT, WPARAM>> notices;
    };
    // The tabs are A, B and the placeholder at 2, so a request for 2 becomes one for 1. The last
    // row asks for 1 directly while it is active and stays silent, which shows that the notices in
    // the first row come from going through the placeholder.
    const Case cases[] = {
        {"the placeholder, the tab before it active", 1, 2,
         {{ZARA_ON_CHANGING_ACTIVE_TAB, 1}, {ZARA_ONCHANGE_ACTIVE_TAB, 1}}},
        {"the placeholder, another tab active", 0, 2, {{ZARA_ON_CHANGING_ACTIVE_TAB, 1}, {ZARA_ONCHANGE_ACTIVE_TAB, 1}}},
        {"the active tab again", 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_FLAT);
        AddTabs(tabs, {L"A", L"B"});
        tabs.EnableNewTab(TRUE);
        ASSERT_EQ(3, tabs.GetTabsNum());
        ASSERT_TRUE(tabs.IsNewTabPlaceholder(2));
        ASSERT_TRUE(tabs.SetActiveTab(c.iActive));
        m_host.m_log.clear();
        EXPECT_TRUE(tabs.SetActiveTab(c.iRequest));
        EXPECT_EQ(1, tabs.GetActiveTab());
        std::vector<std::pair<UINT, WPARAM>> notices;
        // Other messages in the log are left out. The two that count are kept in the order of
        // arrival, so the question must come before the report.
        for (const TabMessage& m : m_host.m_log)
            if (m.nMessage == ZARA_ON_CHANGING_ACTIVE_TAB || m.nMessage == ZARA_ONCHANGE_ACTIVE_TAB)
                notices.emplace_back(m.nMessage, m.wParam);
        EXPECT_EQ(c.notices, notices);
        tabs.DestroyWindow();
    }
}
