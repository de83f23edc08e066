// The MDI client area's stored arrangement: tabbed, grouped and plain
// layouts written to the registry and rebuilt, documents reopened through
// the frame, the frame's placement, and damaged or missing records.

#include "CZaraAutoHideDockBar.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraFrameImpl.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraRegistry.h"
#include "CZaraTabWnd.h"
#include "CZaraWorkspace.h"
#include "MessagePump.h"
#include "RegistryAccessor.h"
#include "RegistryScratchKey.h"
#include "SizedPane.h"
#include "ZaraPaintDeferral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

// The trailing backslash matters: key names are appended straight to this string, so index 0 gives
// the key MDIClientArea-0 below MdiClientState. SetUp and TearDown delete the same branch under a
// path spelled out without the backslash, so a change here has to be made there as well, or
// records survive from one test to the next.
const LPCTSTR kProfile = L"Software\\ArdmoorTests\\MdiClientState\\";

// Screen coordinates let windows with different parents be compared directly: a document with its
// group, a group with the client area, two neighbouring groups with each other. The window must
// exist, since the rectangle is read from its handle.
CRect ScreenRect(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

// A document window's own state: where its view was scrolled to and what
// it had selected.
class CDocState : public CObject {
    // Reading an object from an archive creates it through its runtime class first, which is why
    // the default constructor is needed, and then calls Serialize to fill it. The runtime class is
    // also what DYNAMIC_DOWNCAST checks in OpenWithState.
    DECLARE_SERIAL(CDocState)
public:
    CDocState() = default;
    CDocState(int nLine, const CString& strSelection) : m_nLine(nLine), m_strSelection(strSelection) {}
    // Both directions must name the members in the same order, line first and selection second,
    // because the archive holds no field names. A new member has to be added at the same place in
    // both branches.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nLine << m_strSelection;
        else
            ar >> m_nLine >> m_strSelection;
    }
    int m_nLine = 0;
    CString m_strSelection;
};
IMPLEMENT_SERIAL(CDocState, CObject, 1)

// A child standing for a document of a given name, with a state of its own
// when it has a selection.
class CDocChild : public CZaraMDIChildWnd {
public:
    CString GetRestoreName(CObject** ppState) override
    {
        if (ppState != nullptr)
            *ppState = m_strSelection.IsEmpty() ? nullptr : new CDocState(m_nLine, m_strSelection);
        return m_strName;
    }
    CString m_strName;
    int m_nLine = 0;
    CString m_strSelection;
    // Notes "close:name" and "activate:name" when given a log; a kept
    // document answers its close without going.
    std::vector<std::wstring>* m_pLog = nullptr;
    BOOL m_bKeepOpen = FALSE;
    // Messages any document window got while painting was held back.
    static int s_nMessagesWhilePaintWaits;

protected:
    // The order of the checks matters. A close is logged before the keep-open test can swallow it,
    // so a document that stays still shows up in the log as having been asked. A swallowed close
    // returns before the paint-deferral count and before the base class, which would otherwise go
    // on to close the window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_pLog != nullptr && message == WM_CLOSE)
            m_pLog->push_back(std::wstring(L"close:") + m_strName.GetString());
        // Both the window losing the activation and the one gaining it receive WM_MDIACTIVATE, and
        // lParam holds the handle of the one gaining it. The comparison therefore leaves one log
        // entry per activation, written by the window that becomes active.
        if (m_pLog != nullptr && message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == GetSafeHwnd())
            m_pLog->push_back(std::wstring(L"activate:") + m_strName.GetString());
        if (message == WM_CLOSE && m_bKeepOpen)
            return 0;
        if (zara::PaintDeferral::IsActive())
            ++s_nMessagesWhilePaintWaits;
        return CZaraMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};

// The counter is shared by all document windows and is not reset by the fixture, so a test that
// checks it sets it to zero itself, after its own setup.
int CDocChild::s_nMessagesWhilePaintWaits = 0;

class CStateFrame : public CZaraMDIFrameWnd {
public:
    // The frame is created without WS_VISIBLE, 600 by 450 pixels in size; whoever makes it shows
    // it afterwards, as SetUp and MakeWithPanes do.
    BOOL Make() { return Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 470)); }

    // Makes one document window, used by the tests directly and by the load through OpenWithState.
    // The name and the keep-open flag are set before Create, because messages already reach
    // WindowProc while the window is being created. The log pointer stays null here, so a test
    // that wants a log sets it afterwards and misses the messages of the creation.
    CDocChild* Open(LPCTSTR lpszName)
    {
        auto* pChild = new CDocChild;
        pChild->m_strName = lpszName;
        pChild->m_bKeepOpen = m_bKeepNewOpen;
        if (!pChild->Create(nullptr, lpszName, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160),
                            this))
            return nullptr;
        return pChild;
    }
    // The request is noted before the refusal is checked, so m_opened lists what the load asked
    // for, including documents that did not open. Returning null stands for a document that can no
    // longer be opened; the name to refuse is matched exactly, and OpenAnotherView refuses by the
    // same rule.
    CZaraMDIChildWnd* OpenDocumentWindow(LPCTSTR lpcszDocName, CObject* pObj) override
    {
        m_opened.push_back(std::wstring(L"doc:") + lpcszDocName);
        return m_strRefuse == lpcszDocName ? nullptr : OpenWithState(lpcszDocName, pObj);
    }
    CZaraMDIChildWnd* OpenAnotherView(LPCTSTR lpcszDocName, CObject* pObj) override
    {
        m_opened.push_back(std::wstring(L"view:") + lpcszDocName);
        return m_strRefuse == lpcszDocName ? nullptr : OpenWithState(lpcszDocName, pObj);
    }
    // The window takes what its stored state says; the state itself stays
    // the client area's.
    CDocChild* OpenWithState(LPCTSTR lpszName, CObject* pObj)
    {
        CDocChild* pChild = Open(lpszName);
        auto* pState = DYNAMIC_DOWNCAST(CDocState, pObj);
        if (pChild != nullptr && pState != nullptr) {
            pChild->m_nLine = pState->m_nLine;
            pChild->m_strSelection = pState->m_strSelection;
        }
        return pChild;
    }

    // The list grows over all loads of a test. A test that compares it with an exact list either
    // loads once or clears it before the load that counts.
    std::vector<std::wstring> m_opened;
    CString m_strRefuse;
    // Windows opened from now on refuse to close.
    BOOL m_bKeepNewOpen = FALSE;

protected:
    // The MFC frame class deletes its object here once the window is gone. This frame is a member
    // of the fixture or is held by a unique_ptr, so that deletion would free it a second time, and
    // the empty override prevents it.
    void PostNcDestroy() override {}
};

class MdiClientStateTest : public ::testing::Test {
protected:
    // Deleting the branch first means that a test starts without a stored record, even when an
    // earlier run stopped before its TearDown. The test of a missing record depends on this.
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ArdmoorTests\\MdiClientState");
        ASSERT_TRUE(m_frame.Make());
        m_frame.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // A test may have destroyed the frame already. The waiting messages are dispatched before
        // the keys go, so that work posted during the destruction is done while the fixture still
        // exists.
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        test_pump::DispatchWaiting();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ArdmoorTests\\MdiClientState");
    }
    CZaraMainClientAreaWnd& Client() { return m_frame.m_clientArea; }
    // Walks the direct children of the client area and counts the document windows. The permanent
    // handle map gives null for a handle without an object of its own, and the downcast turns both
    // that and windows of other classes, such as tab windows, into null, which adds 0.
    int CountChildren()
    {
        int n = 0;
        for (HWND hwnd = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
             hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
            n += DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd)) != nullptr ? 1 : 0;
        return n;
    }
    // An index past the last group gives null, because FindIndex then returns no position. Tests
    // assert the group count or the pointer before they use the result for an index that might be
    // missing.
    CZaraTabWnd* Group(int n)
    {
        POSITION pos = Client().GetGroups().FindIndex(n);
        return pos != nullptr ? Client().GetGroups().GetAt(pos) : nullptr;
    }
    // Grouped mode, the active document moved into a second group that
    // takes the right third.
    CZaraTabWnd* SplitOffTheActiveDocument()
    {
        // Switching to grouped mode puts the open documents into one group, which is why Group(0)
        // is the one to split. Any step that fails makes the method return null, so a caller needs
        // a single check of the result to cover the mode, the new group and the move.
        Client().EnableGroupedMode(TRUE, CZaraMDITabSettings());
        CZaraTabWnd* pFirst = Group(0);
        if (pFirst == nullptr)
            return nullptr;
        CRect rectHalf = ScreenRect(pFirst);
        // Only the left edge moves, so the rectangle keeps the right edge and the height of the
        // first group. With a group from 0 to 600 the new left edge is 600 - 200 = 400, and the
        // second group gets the strip from 400 to 600.
        rectHalf.left = rectHalf.right - rectHalf.Width() / 3;
        CZaraTabWnd* pSecond = Client().CreateGroupAfter(pFirst, rectHalf, TRUE);
        return pSecond != nullptr && Client().MoveChildToGroup(pFirst, pSecond, -1) ? pSecond : nullptr;
    }
    static CString Label(CZaraTabWnd* pTabWnd, int i)
    {
        CString str;
        pTabWnd->GetTabLabel(i, str);
        return str;
    }

    CStateFrame m_frame;
};

TEST_F(MdiClientStateTest, LoadingAnArrangementAndClosingEveryDocumentPaintAsTheyGo)
{
    // Nothing holds painting back while the arrangement is rebuilt or the
    // documents close: every step repaints what it changed at once.
    for (LPCTSTR psz : {L"a.txt", L"b.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    ASSERT_NE(nullptr, SplitOffTheActiveDocument());
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
    // Reset here so that messages received while the documents were opened and split into groups
    // do not count.
    CDocChild::s_nMessagesWhilePaintWaits = 0;
    Client().CloseChildren(nullptr);
    ASSERT_EQ(0, CountChildren());
    EXPECT_EQ(0, CDocChild::s_nMessagesWhilePaintWaits) << "closing";
    // The counter is not set back between closing and loading. It is expected to be 0 at both
    // checks, so a message counted during closing makes the second check fail too; the first
    // failing check tells which phase it came from.
    ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
    EXPECT_EQ(2, CountChildren());
    EXPECT_EQ(0, CDocChild::s_nMessagesWhilePaintWaits) << "loading";
}

TEST_F(MdiClientStateTest, AGroupedArrangementComesBackWithItsDocumentsAndSizes)
{
    CZaraMDITabSettings settings;
    // Both values are checked after the load: location 0 has to come back as LOCATION_BOTTOM on
    // each group, and tab swapping has to be off. They are set explicitly so that the check does
    // not hang on what the settings start with.
    settings.nLocation = 0;
    settings.bTabSwap = FALSE;
    // The name a.txt appears twice on purpose. On loading, its second window goes through
    // OpenAnotherView instead of OpenDocumentWindow, which the sorted list of requests then shows.
    for (LPCTSTR psz : {L"a.txt", L"b.txt", L"a.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    Client().EnableGroupedMode(TRUE, settings);
    CZaraTabWnd* pFirst = Group(0);
    CRect rectHalf = ScreenRect(pFirst);
    rectHalf.left = rectHalf.right - rectHalf.Width() / 3;
    CZaraTabWnd* pSecond = Client().CreateGroupAfter(pFirst, rectHalf, TRUE);
    ASSERT_NE(nullptr, pSecond);
    ASSERT_TRUE(Client().MoveChildToGroup(pFirst, pSecond, -1));
    const CRect rectFirst = ScreenRect(pFirst);
    const CRect rectSecond = ScreenRect(pSecond);
    // The labels are taken before saving, per group and in tab order, so the comparison after the
    // load covers which group a document is in as well as its place among the tabs.
    std::vector<CString> labels[2];
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < Group(g)->GetTabsNum(); ++i)
            labels[g].push_back(Label(Group(g), i));

    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
    // Leaving grouped mode and closing the documents removes the live arrangement, so whatever is
    // found after LoadState was built from the record.
    Client().EnableGroupedMode(FALSE, settings);
    Client().CloseChildren(nullptr);
    ASSERT_EQ(0, CountChildren());

    ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
    EXPECT_TRUE(Client().IsGroupedMode());
    ASSERT_EQ(2, Client().GetGroups().GetCount());
    EXPECT_EQ(3, CountChildren());
    // The first window of a document opens it, a further one is another view.
    std::vector<std::wstring> opened = m_frame.m_opened;
    // The test makes no claim about the order in which the load asks for the documents; sorting
    // leaves just the set of requests to compare.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ((std::vector<std::wstring>{L"doc:a.txt", L"doc:b.txt", L"view:a.txt"}), opened);
    for (int g = 0; g < 2; ++g) {
        ASSERT_EQ(static_cast<int>(labels[g].size()), Group(g)->GetTabsNum()) << g;
        for (int i = 0; i < Group(g)->GetTabsNum(); ++i) {
            EXPECT_EQ(labels[g][static_cast<size_t>(i)], Label(Group(g), i));
            auto* pChild = static_cast<CZaraMDIChildWnd*>(Group(g)->GetTabWnd(i));
            // The link is checked from both ends: the tab window lists the child, and the child's
            // own group pointer names that same tab window and not one that existed before the
            // load.
            EXPECT_EQ(Group(g), pChild->m_pGroup);
        }
        EXPECT_EQ(CZaraTabWnd::LOCATION_BOTTOM, Group(g)->GetLocation());
        EXPECT_FALSE(Group(g)->m_bEnableTabSwap);
    }
    // The frame's layout shares the width again in whole percents.
    const int nSlack = rectSecond.right / 100 + 1;
    // The outer edges and the height have to match exactly, while the edge between the groups may
    // shift by the rounding of a percentage. With a right edge at 610 the slack is 610 / 100 + 1 =
    // 7 pixels. The two groups still have to meet on one line, whatever that line is, so no gap or
    // overlap passes.
    EXPECT_EQ(rectFirst.left, ScreenRect(Group(0)).left);
    EXPECT_NEAR(rectFirst.right, ScreenRect(Group(0)).right, nSlack);
    EXPECT_EQ(ScreenRect(Group(0)).right, ScreenRect(Group(1)).left);
    EXPECT_EQ(rectSecond.right, ScreenRect(Group(1)).right);
    EXPECT_EQ(rectSecond.Height(), ScreenRect(Group(1)).Height());
    EXPECT_EQ(1, Client().GetGroupOrientation());
    EXPECT_EQ(0, Group(1)->GetResizeMode());
}

TEST_F(MdiClientStateTest, TabbedTabsComeBackAndADocumentThatFailsIsSkipped)
{
    for (LPCTSTR psz : {L"one", L"two", L"three", L"four"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    Client().EnableTabbedMode(TRUE, CZaraMDITabSettings());
    CZaraTabWnd& tabs = Client().GetTabWnd();
    ASSERT_EQ(4, tabs.GetTabsNum());
    // The last tab is made active so that the stored index, 3, is out of range once one of the
    // four documents fails to open.
    tabs.SetActiveTab(3);
    const int iActive = tabs.GetActiveTab();
    ASSERT_EQ(3, iActive);
    ASSERT_TRUE(Client().SaveState(kProfile, 7, FALSE));

    // One document no longer opens: the active index falls to the last tab.
    m_frame.m_strRefuse = tabs.GetTabWnd(0)->GetSafeHwnd() != nullptr
                              ? static_cast<CDocChild*>(tabs.GetTabWnd(0))->m_strName
                              : CString();
    // The four windows are still open at this point. Three tabs and three children afterwards mean
    // that the load replaced them: had it added to them, there would be seven.
    ASSERT_TRUE(Client().LoadState(kProfile, 7, FALSE));
    EXPECT_TRUE(Client().IsTabbedMode());
    ASSERT_EQ(3, tabs.GetTabsNum());
    EXPECT_EQ(3, CountChildren());
    // The stored index 3 no longer exists among tabs 0 to 2, so it has to be brought down to 2
    // instead of leaving no tab active.
    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_TRUE(tabs.IsWindowVisible());
    // Another index has its own record.
    EXPECT_FALSE(Client().LoadState(kProfile, 8, FALSE));
    // Loading from an index without a record fails before it touches the client area, so the tabs
    // of the previous load are still there.
    EXPECT_EQ(3, tabs.GetTabsNum());
}

TEST_F(MdiClientStateTest, PlainChildrenComeBackInPlaceAndTheActiveOneActive)
{
    CDocChild* pLow = m_frame.Open(L"low");
    CDocChild* pHigh = m_frame.Open(L"high");
    ASSERT_NE(nullptr, pHigh);
    // Position and size are given here, so the normal rectangle to expect later is (30, 40) to (30
    // + 200, 40 + 120), which is (230, 160). It is measured in the client area's coordinates, as a
    // child's window placement is.
    pLow->SetWindowPos(nullptr, 30, 40, 200, 120, SWP_NOZORDER);
    pHigh->SetWindowPos(nullptr, 90, 60, 220, 150, SWP_NOZORDER);
    m_frame.MDIActivate(pLow);
    // A child without a document name is not stored.
    CDocChild* pNameless = m_frame.Open(L"");
    ASSERT_NE(nullptr, pNameless);
    // Opening the nameless window took the activation, so "low" is activated once more before
    // saving. Otherwise the active window would be the one that is left out of the record, and
    // nothing could be checked about it.
    m_frame.MDIActivate(pLow);
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
    Client().CloseChildren(nullptr);

    ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
    EXPECT_FALSE(Client().IsTabbedMode());
    EXPECT_FALSE(Client().IsGroupedMode());
    ASSERT_EQ(2, CountChildren());
    // Two requests and not three: the nameless window was left out when saving, rather than stored
    // and then refused when loading.
    ASSERT_EQ(2u, m_frame.m_opened.size());
    CMDIChildWnd* pActive = m_frame.MDIGetActive();
    ASSERT_NE(nullptr, pActive);
    EXPECT_EQ(CString(L"low"), static_cast<CDocChild*>(pActive)->m_strName);
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    pActive->GetWindowPlacement(&wp);
    EXPECT_EQ(CRect(30, 40, 230, 160), CRect(wp.rcNormalPosition));
}

// The record's tab border (the last of its eight settings) stays in the
// settings a plain arrangement loads with, and another frame takes the
// settings for its groups: held between the look's own (-1) and every
// screen's extent, so that the groups made with it hold their documents.
TEST_F(MdiClientStateTest, APlainArrangementsStoredTabBorderIsHeld)
{
    ASSERT_NE(nullptr, m_frame.Open(L"low"));
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
    Client().CloseChildren(nullptr);
    const CString strKey = CString(kProfile) + L"MDIClientArea-0";
    std::vector<BYTE> stored;
    {
        BYTE* pData = nullptr;
        UINT nBytes = 0;
        RegistryAccessor accessor;
        // Throughout these tests the second argument is TRUE where the registry is just read and
        // FALSE where keys are created or written.
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(strKey));
        ASSERT_TRUE(reg.Read(L"MDITabsState", &pData, &nBytes));
        // Read allocates the buffer and leaves it to the caller, who frees it with delete[].
        // Copying it into a vector first lets the buffer go at once, while the bytes stay
        // available for all the cases.
        stored.assign(pData, pData + nBytes);
        delete[] pData;
    }
    // Seven ints come before the border in the record, so with 4-byte ints it starts at byte 28.
    // The size check that follows makes sure the record reaches beyond byte 32 before anything is
    // written there.
    const size_t kBorder = 7 * sizeof(int);
    ASSERT_GT(stored.size(), kBorder + sizeof(int));
    // The larger side of the whole virtual screen is the upper bound for a border, in both
    // directions, so a setup with several monitors is covered by the same number.
    const int nExtent = std::max(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const struct {
        int nStored;
        int nLoaded;
    } cases[] = {{3, 3}, {-1, -1}, {0, 0}, {INT_MAX, nExtent}, {INT_MIN, -1}, {-40, -1}};
    // Values in range, 3, 0 and -1, have to come back as they are. INT_MAX is cut to the screen
    // extent, and INT_MIN and -40 are raised to -1. Zero is kept apart from -1 because it means no
    // border, whereas -1 leaves the choice to the look.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStored);
        // Each case starts from the record as it was saved and changes this one value, so a result
        // cannot come from the previous case.
        std::vector<BYTE> record = stored;
        std::memcpy(record.data() + kBorder, &c.nStored, sizeof(int));
        {
            RegistryAccessor accessor;
            CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(strKey));
            ASSERT_TRUE(reg.Write(L"MDITabsState", record.data(), static_cast<UINT>(record.size())));
        }
        ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
        EXPECT_EQ(c.nLoaded, Client().GetSettings().nBorderSize);
        // The loaded settings are used to build a group, since a plain arrangement does not show
        // what the border does. The single loaded document makes exactly one group.
        Client().EnableGroupedMode(TRUE, Client().GetSettings());
        ASSERT_EQ(1, Client().GetGroups().GetCount());
        const CRect rectGroup = ScreenRect(Group(0));
        ASSERT_NE(nullptr, Group(0)->GetActiveWnd());
        const CRect rectDocument = ScreenRect(Group(0)->GetActiveWnd());
        // A document is inside its group when intersecting the two rectangles gives the document's
        // own rectangle back. An empty one is accepted as well, because a border as wide as the
        // screen leaves no room for the page.
        EXPECT_TRUE(rectDocument.IsRectEmpty() || (rectGroup & rectDocument) == rectDocument);
        // Back to plain mode with no documents, so that the next case loads into the same state as
        // this one did.
        Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
        Client().CloseChildren(nullptr);
    }
}

// What a document window is on screen: its document, its own state, and
// whether the user can reach it.
struct ChildLook {
    std::wstring name;
    int nLine;
    std::wstring selection;
    // EXPECT_EQ on the vectors compares the elements with this operator. All three members count,
    // so two windows of one document that swapped their states would be noticed.
    bool operator==(const ChildLook& o) const { return name == o.name && nLine == o.nLine && selection == o.selection; }
};

// dynamic_cast is used because CDocChild declares no MFC runtime class of its own, so
// DYNAMIC_DOWNCAST could not tell it from its base. Handles without a permanent object, and
// windows of other kinds, give null and are left out.
std::vector<ChildLook> ChildrenOf(CZaraMainClientAreaWnd& client)
{
    std::vector<ChildLook> looks;
    for (HWND hwnd = ::GetWindow(client.GetSafeHwnd(), GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        if (auto* pChild = dynamic_cast<CDocChild*>(CWnd::FromHandlePermanent(hwnd)))
            looks.push_back({pChild->m_strName.GetString(), pChild->m_nLine, pChild->m_strSelection.GetString()});
    std::sort(looks.begin(), looks.end(), [](const ChildLook& a, const ChildLook& b) {
        return a.name != b.name ? a.name < b.name : a.nLine < b.nLine;
    });
    return looks;
}

TEST_F(MdiClientStateTest, ADocumentWindowsOwnStateComesBackWithIt)
{
    enum Mode { kPlain, kTabbed, kGrouped };
    for (Mode mode : {kPlain, kTabbed, kGrouped}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Puts the client area back to plain and empty, whatever the previous pass left in it, and
        // forgets the earlier requests. Both modes are switched off because the pass before may
        // have used either.
        Client().EnableTabbedMode(FALSE, CZaraMDITabSettings());
        Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
        Client().CloseChildren(nullptr);
        m_frame.m_opened.clear();
        CDocChild* pFirst = m_frame.Open(L"report.txt");
        CDocChild* pSecond = m_frame.Open(L"report.txt");
        CDocChild* pPlain = m_frame.Open(L"notes.txt");
        ASSERT_NE(nullptr, pPlain);
        // The two windows show the same document with different states, so a load that gave both
        // the same state, or mixed them up, would not match. The third window has no selection and
        // so stores no state.
        pFirst->m_nLine = 120;
        pFirst->m_strSelection = L"Totals";
        pSecond->m_nLine = 7;
        pSecond->m_strSelection = L"Heading";
        if (mode == kTabbed)
            Client().EnableTabbedMode(TRUE, CZaraMDITabSettings());
        if (mode == kGrouped)
            ASSERT_NE(nullptr, SplitOffTheActiveDocument());
        // Taken after the switch of mode but before saving, and compared with the result of the
        // load: the arrangement differs between the three passes, while the windows and their
        // states have to be the same.
        const std::vector<ChildLook> before = ChildrenOf(Client());
        ASSERT_EQ(3u, before.size());

        ASSERT_TRUE(Client().SaveState(kProfile, 4, FALSE));
        Client().EnableTabbedMode(FALSE, CZaraMDITabSettings());
        Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
        Client().CloseChildren(nullptr);
        ASSERT_EQ(0, CountChildren());

        // The next start: every window gets its own state back; the one
        // without a state gets none.
        ASSERT_TRUE(Client().LoadState(kProfile, 4, FALSE));
        EXPECT_EQ(before, ChildrenOf(Client()));
        // The mode functions return a BOOL, in which any nonzero value is true. Comparing with
        // FALSE first turns it into a plain bool that can be compared with the expected one.
        EXPECT_EQ(mode == kTabbed, Client().IsTabbedMode() != FALSE);
        EXPECT_EQ(mode == kGrouped, Client().IsGroupedMode() != FALSE);
    }
}

// A plain-mode record of one document window with a given show command.
std::vector<BYTE> OneChildRecord(int nShowCmd, const CRect& rectNormal)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const CZaraMDITabSettings settings;
        // The eight settings come first, in the order that the load reads them, with the border
        // last. A record built by hand has to follow that order exactly, since nothing in the
        // archive labels the values.
        ar << settings.nLocation << settings.nStyle << settings.bAreaCloseButton << settings.bTabIcons
           << settings.bAutoColor << settings.bDocumentsMenu << settings.bTabSwap << settings.nBorderSize;
        // The three zeros are the mode flags, all off. After them come the orientation, 1, the
        // smallest group size, 100, and the new-group zone, 50; they are part of the header even
        // though a plain arrangement makes no groups.
        ar << 0 << 0 << 0 << 1 << 100 << 50;  // plain mode
        ar << 1 << CString(L"lost.txt") << 0 << 0 << 44;
        const POINT pt = {-1, -1};
        ar.Write(&pt, sizeof(pt));
        ar.Write(&pt, sizeof(pt));
        const RECT rect = rectNormal;
        ar.Write(&rect, sizeof(rect));
        // The show command is the value under test and is written as given, whether or not it is a
        // real command. The 1 after it marks the window as the active one, which is how the test
        // can find it through MDIGetActive.
        ar << nShowCmd << 1 << -1;
        // Closing the archive writes its buffered bytes to the memory file. Taken before this, the
        // length would miss whatever was still in the buffer.
        ar.Close();
    }
    // The length has to be read before Detach, which leaves the file empty. Detach also passes the
    // memory on to the caller, and as CMemFile allocates with the C heap functions it is released
    // with free, unlike the buffers that the registry class returns.
    const UINT nBytes = static_cast<UINT>(file.GetLength());
    BYTE* pData = file.Detach();
    std::vector<BYTE> bytes(pData, pData + nBytes);
    free(pData);
    return bytes;
}

// Replaces the record of index 0; CreateKey serves for a key that exists already and for one that
// does not. The assertions return from this helper and not from the calling test, so after a
// failed write the test goes on and reports the load as well.
void StoreRecord(const std::vector<BYTE>& bytes)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(CString(kProfile) + L"MDIClientArea-0"));
    ASSERT_TRUE(reg.Write(L"MDITabsState", const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
}

// The record SaveState wrote for index 0.
std::vector<BYTE> ReadStoredRecord()
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    // A missing key or value gives an empty vector instead of a failure, so callers assert that
    // the result is not empty before they cut it at positions worked out from its size.
    if (!reg.Open(CString(kProfile) + L"MDIClientArea-0") || !reg.Read(L"MDITabsState", &pData, &nBytes))
        return {};
    std::vector<BYTE> record(pData, pData + nBytes);
    delete[] pData;
    return record;
}

TEST_F(MdiClientStateTest, AStoredDocumentWindowComesBackWhereTheUserCanReachIt)
{
    // The two flags say what the window should look like after loading, and both false means a
    // normal window. That is also the expected result for the hidden window and for 77 and -5,
    // which are not show commands: none of them may leave a window that exists but cannot be seen.
    const struct {
        const char* name;
        int nStored;
        bool bZoomed;
        bool bIconic;
    } cases[] = {
        {"normal", SW_SHOWNORMAL, false, false},
        {"maximised", SW_SHOWMAXIMIZED, true, false},
        {"minimised", SW_SHOWMINIMIZED, false, true},
        {"hidden", SW_HIDE, false, false},
        {"no command", 77, false, false},
        {"negative", -5, false, false},
    };
    const CRect rectNormal(15, 25, 215, 175);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRecord(OneChildRecord(c.nStored, rectNormal));
        ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
        ASSERT_EQ(1, CountChildren());
        CMDIChildWnd* pChild = m_frame.MDIGetActive();
        ASSERT_NE(nullptr, pChild);
        EXPECT_TRUE(pChild->IsWindowVisible());
        EXPECT_EQ(c.bZoomed, pChild->IsZoomed() != FALSE);
        EXPECT_EQ(c.bIconic, pChild->IsIconic() != FALSE);
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        pChild->GetWindowPlacement(&wp);
        // Windows keeps the normal rectangle apart from the current state, so the stored one has
        // to come back even when the window is maximised or minimised and currently covers a
        // different area.
        EXPECT_EQ(rectNormal, CRect(wp.rcNormalPosition));
        Client().CloseChildren(nullptr);
    }
}

TEST_F(MdiClientStateTest, AStoredFramePlacementThatWouldHideTheFrameIsNotTaken)
{
    m_frame.ShowWindow(SW_RESTORE);
    // The frame then covers (40, 30) to (540, 410) and is neither maximised nor minimised. It
    // stays there for the whole test, so the checks after each load mean that a rejected placement
    // leaves the frame as it was.
    m_frame.SetWindowPos(nullptr, 40, 30, 500, 380, SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect rectFrame = ScreenRect(&m_frame);
    ASSERT_TRUE(Client().SaveState(kProfile, 3, TRUE));
    const CString strKey = CString(kProfile) + L"MDIClientArea-3";
    // A case names one registry value and supplies either a number or a rectangle for it; the
    // other of the two members is unused. The extreme rectangles are about the arithmetic: INT_MAX
    // - 10 minus INT_MIN + 10 is 4294967275, which kept in 32 bits reads as -21, so a width worked
    // out in an int would look negative.
    const struct {
        const char* name;
        LPCWSTR lpszValue;
        int nValue;
        CRect rect;
    } cases[] = {
        {"hidden", L"MDIFrameShowCmd", SW_HIDE, CRect()},
        {"minimised", L"MDIFrameShowCmd", SW_SHOWMINIMIZED, CRect()},
        {"no command", L"MDIFrameShowCmd", 1234, CRect()},
        {"off every screen", L"MDIFrameRect", 0, CRect(-30000, -30000, -29500, -29600)},
        {"upside down", L"MDIFrameRect", 0, CRect(500, 400, 100, 100)},
        {"no size", L"MDIFrameRect", 0, CRect(100, 100, 100, 100)},
        // Sides that still meet the work area but are no window's: the
        // width or height leaves an int, or is longer than any window's.
        {"width past an int", L"MDIFrameRect", 0, CRect(INT_MIN + 10, 100, INT_MAX - 10, 400)},
        {"height past an int", L"MDIFrameRect", 0, CRect(100, INT_MIN + 10, 400, INT_MAX - 10)},
        {"wider than any window", L"MDIFrameRect", 0, CRect(-100000, 100, 100000, 400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving again for each case writes sound values over the one the previous case replaced,
        // so exactly one value is out of order at a time.
        ASSERT_TRUE(Client().SaveState(kProfile, 3, TRUE));
        {
            RegistryAccessor accessor;
            CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
            ASSERT_TRUE(reg.Open(strKey));
            // Going through CString compares the text. Comparing the two pointers would depend on
            // whether equal string literals share their storage.
            if (CString(c.lpszValue) == L"MDIFrameRect")
                ASSERT_TRUE(reg.Write(c.lpszValue, c.rect));
            else
                ASSERT_TRUE(reg.Write(c.lpszValue, c.nValue));
        }
        // A placement that is turned down does not make the load fail; the arrangement is still
        // loaded, and the frame simply keeps its own position.
        ASSERT_TRUE(Client().LoadState(kProfile, 3, TRUE));
        EXPECT_TRUE(m_frame.IsWindowVisible());
        EXPECT_FALSE(m_frame.IsIconic());
        EXPECT_FALSE(m_frame.IsZoomed());
        EXPECT_EQ(rectFrame, ScreenRect(&m_frame));
    }
}

TEST_F(MdiClientStateTest, AMissingOrDamagedRecordLoadsNothing)
{
    ASSERT_NE(nullptr, m_frame.Open(L"kept"));
    EXPECT_FALSE(Client().LoadState(kProfile, 0, FALSE));
    // With no record at all the load gives up before closing anything. This differs from the
    // damaged record further down, where the window is gone after the failure.
    EXPECT_EQ(1, CountChildren());

    Client().EnableTabbedMode(TRUE, CZaraMDITabSettings());
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
    // Cut the record short.
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    CString strKey = CString(kProfile) + L"MDIClientArea-0";
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(strKey));
        ASSERT_TRUE(reg.Read(L"MDITabsState", &pData, &nBytes));
    }
    // Makes sure that taking off 20 bytes leaves a record longer than 20 bytes, so that the load
    // has something to begin with and fails part of the way through. It also keeps the unsigned
    // subtraction from wrapping round.
    ASSERT_GT(nBytes, 40u);
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(strKey));
        ASSERT_TRUE(reg.Write(L"MDITabsState", pData, nBytes - 20));
    }
    delete[] pData;
    EXPECT_FALSE(Client().LoadState(kProfile, 0, FALSE));
    // Reading had begun by the time the damage was found, so the window that was open before has
    // been closed, and the ones read in from the record do not stay either.
    EXPECT_EQ(0, CountChildren());
    // The lock is off again: new children get their tabs.
    CDocChild* pNew = m_frame.Open(L"new");
    ASSERT_NE(nullptr, pNew);
    // The new window finds its tab at index 0 of an otherwise empty tab window, which could not
    // happen if the failed load had left the client area refusing to update its tabs.
    Client().RefreshTabs(FALSE);
    EXPECT_EQ(0, Client().GetTabWnd().GetTabFromHwnd(pNew->GetSafeHwnd()));
}

TEST_F(MdiClientStateTest, AGroupedRecordCutShortLeavesThePlainClient)
{
    for (LPCTSTR psz : {L"a.txt", L"b.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    ASSERT_NE(nullptr, SplitOffTheActiveDocument());
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
    const std::vector<BYTE> record = ReadStoredRecord();
    ASSERT_FALSE(record.empty());
    const UINT nBytes = static_cast<UINT>(record.size());
    Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
    ASSERT_FALSE(Client().IsGroupedMode());
    // The edge style is noted in plain mode, before any failed load, because grouped mode may
    // change it. A load that gives up half way has to put it back along with the mode, and both
    // cuts compare against this value.
    const DWORD dwPlainEdge = Client().GetExStyle() & WS_EX_CLIENTEDGE;
    // Cut inside the second group: the first one is already made.
    for (UINT nCut : {nBytes / 2, nBytes - 20}) {
        SCOPED_TRACE(nCut);
        // The record is copied from the start up to the cut. The longer cut takes off the last 20
        // bytes, which are the tab border and the window rectangle that end the last group's
        // record, so nearly everything has been rebuilt when the load runs out of data.
        StoreRecord(std::vector<BYTE>(record.begin(), record.begin() + nCut));
        EXPECT_FALSE(Client().LoadState(kProfile, 0, FALSE));
        EXPECT_FALSE(Client().IsGroupedMode());
        EXPECT_EQ(0, Client().GetGroups().GetCount());
        EXPECT_EQ(dwPlainEdge, Client().GetExStyle() & WS_EX_CLIENTEDGE);
    }
}

TEST_F(MdiClientStateTest, ADocumentKeptOpenAfterAFailedLoadIsInNoGroupThatWentAway)
{
    for (LPCTSTR psz : {L"a.txt", L"b.txt", L"c.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    ASSERT_NE(nullptr, SplitOffTheActiveDocument());
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
    const std::vector<BYTE> record = ReadStoredRecord();
    ASSERT_FALSE(record.empty());
    const UINT nBytes = static_cast<UINT>(record.size());
    // The saved windows are closed before the keep-open flag is set on the frame. The flag
    // therefore applies to the windows that the loads create, and these are the ones that cannot
    // be cleared away when a load fails.
    Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
    Client().CloseChildren(nullptr);
    ASSERT_EQ(0, CountChildren());
    // Cut at several places inside the groups; the windows read in stay.
    m_frame.m_bKeepNewOpen = TRUE;
    // The cuts fall at different depths of the record, so that the load fails with different
    // amounts already built. Windows kept from one pass are still there in the next, so later
    // passes check old as well as new ones.
    for (UINT nCut : {nBytes / 3, nBytes / 2, nBytes * 2 / 3, nBytes - 20}) {
        SCOPED_TRACE(nCut);
        StoreRecord(std::vector<BYTE>(record.begin(), record.begin() + nCut));
        EXPECT_FALSE(Client().LoadState(kProfile, 0, FALSE));
        for (HWND hwnd = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
             hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
            auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
            if (pChild == nullptr || pChild->m_pGroup == nullptr)
                continue;
            // The pointer is looked up among the groups that exist now, without being followed. A
            // child that still named a group destroyed after the failed load would not be found,
            // whereas reading through such a pointer could crash or appear to work.
            EXPECT_NE(nullptr, Client().GetGroups().Find(pChild->m_pGroup));
        }
    }
    // New windows may close again from here on, but those already open carry the flag themselves,
    // so it is taken off each of them as well. Without that they would ignore the final
    // CloseChildren.
    m_frame.m_bKeepNewOpen = FALSE;
    for (HWND hwnd = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (auto* pChild = dynamic_cast<CDocChild*>(CWnd::FromHandlePermanent(hwnd)))
            pChild->m_bKeepOpen = FALSE;
    }
    Client().CloseChildren(nullptr);
}

TEST_F(MdiClientStateTest, TheFramePlacementIsStoredAndRestoredOnRequest)
{
    m_frame.ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(Client().SaveState(kProfile, 2, TRUE));
    m_frame.ShowWindow(SW_RESTORE);
    ASSERT_FALSE(m_frame.IsZoomed());
    // The stored placement is maximised, and the frame has been restored since. With FALSE the
    // record's placement is ignored and the frame stays as it is; the same record loaded with TRUE
    // maximises it. The flag thus decides on loading too, not just on saving.
    ASSERT_TRUE(Client().LoadState(kProfile, 2, FALSE));
    EXPECT_FALSE(m_frame.IsZoomed());
    ASSERT_TRUE(Client().LoadState(kProfile, 2, TRUE));
    EXPECT_TRUE(m_frame.IsZoomed());
    // The layout call of the frame stores without placement.
    EXPECT_TRUE(m_frame.SaveMDILayout(kProfile));
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(CString(kProfile) + L"MDIClientArea-0"));
    int nShowCmd = 0;
    // The key exists, since the arrangement was stored under index 0, but the frame's show command
    // was not written to it. The failed read shows that SaveMDILayout saves with the placement
    // flag off.
    EXPECT_FALSE(reg.Read(L"MDIFrameShowCmd", nShowCmd));
    EXPECT_TRUE(m_frame.LoadMDILayout(kProfile));
}

// Opens the key for reading and does not create it, so asking whether a key exists does not bring
// it into being.
BOOL KeyExists(const CString& strKey)
{
    RegistryAccessor accessor;
    return accessor.Acquire(FALSE, TRUE).Open(strKey);
}

// The detached frames are copied into a vector, so a caller can destroy the frames it gets while
// looping over them without walking a list that changes underneath it. Frames whose window is
// already gone are left out.
std::vector<CZaraMDIFrameWnd*> DetachedFrames()
{
    std::vector<CZaraMDIFrameWnd*> frames;
    const CList<CFrameWnd*, CFrameWnd*>& list = CZaraFrameImpl::GetFrameList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CZaraMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, list.GetNext(pos));
        if (pFrame != nullptr && pFrame->m_bDetached && pFrame->GetSafeHwnd() != nullptr)
            frames.push_back(pFrame);
    }
    return frames;
}

TEST_F(MdiClientStateTest, DetachedFramesAreStoredWithTheMainLayoutAndComeBack)
{
    CWinApp app(L"UiFramesMdiDetachedLayout");
    // The application object is local to the test and the frame belongs to the fixture, so the
    // frame outlives it. The pointer is set back to null at the end, before the application object
    // goes.
    app.m_pMainWnd = &m_frame;
    for (LPCTSTR psz : {L"main.txt", L"away.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    // Tearing off has to be allowed before TearOffChild is called. The same flag is looked at when
    // the layout is saved, as the last part of the test shows.
    Client().m_bAllowTearOff = TRUE;
    m_frame.EnableTabGroups(TRUE, CZaraMDITabSettings());
    CDocChild* pAway = nullptr;
    for (HWND hwnd = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        auto* pChild = dynamic_cast<CDocChild*>(CWnd::FromHandlePermanent(hwnd));
        if (pChild != nullptr && pChild->m_strName == L"away.txt")
            pAway = pChild;
    }
    ASSERT_NE(nullptr, pAway);
    // The document moves out into a frame of its own, leaving main.txt alone in the main client
    // area. The main frame is stored under index 0 and the detached one under index 1.
    CZaraMDIFrameWnd* pDetached = m_frame.TearOffChild(pAway, CRect(50, 60, 350, 300));
    ASSERT_NE(nullptr, pDetached);
    ASSERT_TRUE(m_frame.SaveMDILayout(kProfile));
    EXPECT_TRUE(KeyExists(CString(kProfile) + L"MDIClientArea-1"));
    // A detached frame stores nothing of its own.
    EXPECT_TRUE(pDetached->SaveMDILayout(kProfile));
    // With the detached frame gone and its messages handled, a detached frame found after the load
    // can only have been made by the load.
    pDetached->DestroyWindow();
    test_pump::DispatchWaiting();

    m_frame.m_opened.clear();
    ASSERT_TRUE(m_frame.LoadMDILayout(kProfile));
    const std::vector<CZaraMDIFrameWnd*> frames = DetachedFrames();
    ASSERT_EQ(1u, frames.size());
    // A detached frame without any group gives null here and fails the assertion that follows,
    // since asking an empty list for its head is an error in itself.
    CZaraTabWnd* pGroup = frames[0]->m_clientArea.GetGroups().IsEmpty() ? nullptr
                                                                        : frames[0]->m_clientArea.GetGroups().GetHead();
    ASSERT_NE(nullptr, pGroup);
    ASSERT_EQ(1, pGroup->GetTabsNum());
    EXPECT_EQ(CString(L"away.txt"), static_cast<CDocChild*>(pGroup->GetTabWnd(0))->m_strName);
    EXPECT_EQ(1, CountChildren());

    // Saved with tear-off off: the numbered records go and none is written.
    frames[0]->DestroyWindow();
    // Turning the flag off makes the next save drop the record of the detached frames. Left in
    // place, MDIClientArea-1 would bring back a frame that was no longer part of the layout.
    Client().m_bAllowTearOff = FALSE;
    ASSERT_TRUE(m_frame.SaveMDILayout(kProfile));
    EXPECT_FALSE(KeyExists(CString(kProfile) + L"MDIClientArea-1"));
    EXPECT_TRUE(KeyExists(CString(kProfile) + L"MDIClientArea-0"));
    app.m_pMainWnd = nullptr;
}

// The document names of the children in a client area, in window order.
std::vector<std::wstring> DocumentsIn(CWnd& client)
{
    // Unlike ChildrenOf, this keeps the window order from front to back and returns names alone,
    // which is enough to tell which document ended up in which frame.
    std::vector<std::wstring> names;
    for (HWND hwnd = ::GetWindow(client.GetSafeHwnd(), GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (auto* pChild = dynamic_cast<CDocChild*>(CWnd::FromHandlePermanent(hwnd)))
            names.emplace_back(pChild->m_strName.GetString());
    }
    return names;
}

// A main frame stored under an index of its own keeps its layout apart from
// those of the detached frames.
TEST_F(MdiClientStateTest, AMainFrameIndexOfItsOwnKeepsItsLayoutApartFromTheDetachedOnes)
{
    CWinApp app(L"UiFramesMdiFrameIndex");
    app.m_pMainWnd = &m_frame;
    // Index 1 is the number that the first detached frame gets when the main frame uses 0.
    // Choosing it here checks that the two are kept from writing to the same key.
    m_frame.m_nStateFrameIndex = 1;
    for (LPCTSTR psz : {L"main.txt", L"away.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    Client().m_bAllowTearOff = TRUE;
    m_frame.EnableTabGroups(TRUE, CZaraMDITabSettings());
    CDocChild* pAway = nullptr;
    for (HWND hwnd = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        auto* pChild = dynamic_cast<CDocChild*>(CWnd::FromHandlePermanent(hwnd));
        if (pChild != nullptr && pChild->m_strName == L"away.txt")
            pAway = pChild;
    }
    ASSERT_NE(nullptr, pAway);
    ASSERT_NE(nullptr, m_frame.TearOffChild(pAway, CRect(50, 60, 350, 300)));
    // Saved twice: the second save starts from the keys of the first.
    for (int nSave = 0; nSave < 2; ++nSave) {
        SCOPED_TRACE(nSave);
        ASSERT_TRUE(m_frame.SaveMDILayout(kProfile));
        for (CZaraMDIFrameWnd* pFrame : DetachedFrames())
            pFrame->DestroyWindow();
        test_pump::DispatchWaiting();

        ASSERT_TRUE(m_frame.LoadMDILayout(kProfile));
        EXPECT_EQ(std::vector<std::wstring>{L"main.txt"}, DocumentsIn(Client()));
        // There is one inner list for each detached frame. The comparison therefore fails for a
        // missing frame, an extra one, an empty one, or one that received the main frame's
        // document.
        std::vector<std::vector<std::wstring>> detached;
        for (CZaraMDIFrameWnd* pFrame : DetachedFrames())
            detached.push_back(DocumentsIn(pFrame->m_clientArea));
        EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"away.txt"}}), detached);
    }
    // The load of the last pass left a detached frame open. It is destroyed and its messages are
    // handled while the application object still knows the main window.
    for (CZaraMDIFrameWnd* pFrame : DetachedFrames())
        pFrame->DestroyWindow();
    test_pump::DispatchWaiting();
    app.m_pMainWnd = nullptr;
}

}  // namespace

namespace {

// The tallest size any window of the thread was given while it is set.
int g_nTallest = 0;
// A hook of this kind is called after a window has dealt with a sent message. WM_WINDOWPOSCHANGED
// is sent once the new size applies, so the height noted is the one the window really got, not one
// that was merely asked for. The call is then passed on, so other hooks keep working.
LRESULT CALLBACK NoteTallest(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMsg->message == WM_WINDOWPOSCHANGED)
        g_nTallest = std::max(g_nTallest, reinterpret_cast<const WINDOWPOS*>(pMsg->lParam)->cy);
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

}  // namespace

TEST_F(MdiClientStateTest, AGroupStoredTallerThanEveryScreenIsNotMadeSo)
{
    // A mutation run's record: one group's stored bottom edge moved to
    // 0x100001D2. The group was made that tall and painted, seconds of
    // filling for one load.
    for (LPCTSTR psz : {L"a.txt", L"b.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    Client().EnableGroupedMode(TRUE, CZaraMDITabSettings());
    CZaraTabWnd* pFirst = Group(0);
    CRect rectHalf = ScreenRect(pFirst);
    // Here the second group takes half the width. The rectangle to be damaged later belongs to the
    // first group and is read after the split, since the split makes that group narrower.
    rectHalf.left = rectHalf.right - rectHalf.Width() / 2;
    CZaraTabWnd* pSecond = Client().CreateGroupAfter(pFirst, rectHalf, TRUE);
    ASSERT_NE(nullptr, pSecond);
    ASSERT_TRUE(Client().MoveChildToGroup(pFirst, pSecond, -1));
    const CRect rectStored = ScreenRect(Group(0));
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));

    const CString strKey = CString(kProfile) + L"MDIClientArea-0";
    std::vector<BYTE> record;
    {
        BYTE* pData = nullptr;
        UINT nBytes = 0;
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(strKey));
        ASSERT_TRUE(reg.Read(L"MDITabsState", &pData, &nBytes));
        record.assign(pData, pData + nBytes);
        delete[] pData;
    }
    const RECT rect = rectStored;
    const BYTE* pRect = reinterpret_cast<const BYTE*>(&rect);
    // The group's window rectangle is stored as the raw bytes of a RECT, so it can be found by
    // searching for those 16 bytes, without knowing the offset. If the record held it in another
    // form the search would fail, and the assertion would stop the test before anything is
    // overwritten.
    auto it = std::search(record.begin(), record.end(), pRect, pRect + sizeof(RECT));
    ASSERT_NE(record.end(), it);
    // In decimal the new bottom edge is 268435922, while left, top and right stay as stored. The
    // rectangle thus remains well formed, with bottom below top, and its height is the one thing
    // out of order.
    const LONG nBottom = 0x100001D2;
    std::copy(reinterpret_cast<const BYTE*>(&nBottom), reinterpret_cast<const BYTE*>(&nBottom) + sizeof(LONG),
              it + offsetof(RECT, bottom));
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(strKey));
        ASSERT_TRUE(reg.Write(L"MDITabsState", record.data(), static_cast<UINT>(record.size())));
    }
    Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
    Client().CloseChildren(nullptr);

    g_nTallest = 0;
    // The hook covers this thread, which is the one that LoadState runs on. The maximum is set to
    // zero just before, so sizes given while the arrangement was first made do not count.
    HHOOK hHook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, NoteTallest, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hHook);
    // The result is kept in a variable and checked after the hook has been removed. An assertion
    // at this point could leave the test with the hook still installed, and it would go on noting
    // sizes in later tests.
    const BOOL bLoaded = Client().LoadState(kProfile, 0, FALSE);
    ::UnhookWindowsHookEx(hHook);
    EXPECT_TRUE(bLoaded);
    // About the screens' height at most (a group's frame may add a few
    // pixels), not the 32767 the system stops a window at.
    EXPECT_LE(g_nTallest, 2 * ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    // The arrangement itself still comes back.
    ASSERT_EQ(2, Client().GetGroups().GetCount());
    CRect rectClient;
    Client().GetClientRect(rectClient);
    for (int g = 0; g < 2; ++g)
        EXPECT_LE(ScreenRect(Group(g)).Height(), rectClient.Height()) << g;
}

TEST_F(MdiClientStateTest, StoredGroupSizesAndOrientationOutOfRangeAreBroughtIntoIt)
{
    // The record's header: eight settings ints, three mode flags, then the
    // orientation, the smallest group size and the new-group zone. Each
    // group's record ends in its tab border and its window rectangle.
    const size_t kOrientation = 11 * sizeof(int);
    // Eight settings and three mode flags make eleven ints before the orientation. With 4-byte
    // ints the orientation is at byte 44, this size at byte 48 and the zone at byte 52.
    const size_t kMinGroupSize = 12 * sizeof(int);
    const size_t kNewGroupZone = 13 * sizeof(int);
    for (LPCTSTR psz : {L"a.txt", L"b.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    ASSERT_NE(nullptr, SplitOffTheActiveDocument());
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
    // The border has to be read while the group still exists. It is compared below with the int
    // found in the record, to confirm the offset worked out from the end.
    const int nGroupBorder = Group(1)->GetTabBorderSize();
    Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
    Client().CloseChildren(nullptr);

    const CString strKey = CString(kProfile) + L"MDIClientArea-0";
    std::vector<BYTE> stored;
    {
        BYTE* pData = nullptr;
        UINT nBytes = 0;
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(strKey));
        ASSERT_TRUE(reg.Read(L"MDITabsState", &pData, &nBytes));
        stored.assign(pData, pData + nBytes);
        delete[] pData;
    }
    // The bytes are copied out instead of being read through a cast pointer, since an offset into
    // the record need not be aligned for an int.
    auto intAt = [&stored](size_t nOffset) {
        int n = 0;
        std::memcpy(&n, stored.data() + nOffset, sizeof(n));
        return n;
    };
    ASSERT_GT(stored.size(), kNewGroupZone + sizeof(int));
    // These comparisons confirm that each offset really points at the field it is named after. If
    // the layout of the record changes, the test stops here instead of overwriting some other
    // field and checking the wrong thing.
    ASSERT_EQ(1, intAt(kOrientation));
    ASSERT_EQ(Client().m_nMinGroupSize, intAt(kMinGroupSize));
    ASSERT_EQ(Client().m_nNewGroupZone, intAt(kNewGroupZone));
    // Counted from the end because the names and windows stored before it vary in length. The last
    // group's record closes with the border, 4 bytes, and the rectangle, 16 bytes, so the border
    // begins 20 bytes before the end.
    const size_t kLastGroupBorder = stored.size() - sizeof(RECT) - sizeof(int);
    ASSERT_EQ(nGroupBorder, intAt(kLastGroupBorder));

    const int nExtent = std::max(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const struct {
        const char* pszWhat;
        size_t nOffset;
        int nValue;
    } cases[] = {
        {"huge smallest size", kMinGroupSize, 0x7FFFFFF0}, {"negative smallest size", kMinGroupSize, -60},
        {"huge zone", kNewGroupZone, INT_MAX},             {"negative zone", kNewGroupZone, INT_MIN},
        {"orientation past the last", kOrientation, 9},    {"negative orientation", kOrientation, -1},
        {"huge group border", kLastGroupBorder, INT_MAX},  {"negative group border", kLastGroupBorder, -40},
    };
    // Each case puts one out-of-range value into a fresh copy of the record. All the limits are
    // then checked in every case, so a bad value that spoiled a neighbouring field would be seen
    // as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::vector<BYTE> record = stored;
        std::memcpy(record.data() + c.nOffset, &c.nValue, sizeof(c.nValue));
        {
            RegistryAccessor accessor;
            CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(strKey));
            ASSERT_TRUE(reg.Write(L"MDITabsState", record.data(), static_cast<UINT>(record.size())));
        }
        ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
        EXPECT_GE(Client().m_nMinGroupSize, 0);
        EXPECT_LE(Client().m_nMinGroupSize, nExtent);
        EXPECT_GE(Client().m_nNewGroupZone, 0);
        EXPECT_LE(Client().m_nNewGroupZone, nExtent);
        EXPECT_GE(Client().GetGroupOrientation(), 0);
        EXPECT_LE(Client().GetGroupOrientation(), 2);
        // A border of -1 is the look's own; no other below it, none wider
        // than every screen.
        EXPECT_GE(Client().GetSettings().nBorderSize, -1);
        EXPECT_LE(Client().GetSettings().nBorderSize, nExtent);
        // The rest of the arrangement still comes back, laid out from the
        // client's corner onwards with no group of no size.
        EXPECT_TRUE(Client().IsGroupedMode());
        ASSERT_EQ(2, Client().GetGroups().GetCount());
        EXPECT_EQ(2, CountChildren());
        CRect rectClient;
        Client().GetClientRect(rectClient);
        // The client rectangle starts out with its corner at (0, 0). It is converted because the
        // group rectangles are in screen coordinates, and the two could not be compared otherwise.
        Client().ClientToScreen(rectClient);
        for (int g = 0; g < 2; ++g) {
            const CRect rectGroup = ScreenRect(Group(g));
            EXPECT_GE(rectGroup.left, rectClient.left) << g;
            EXPECT_GE(rectGroup.top, rectClient.top) << g;
            EXPECT_GT(rectGroup.Width(), 0) << g;
            EXPECT_GT(rectGroup.Height(), 0) << g;
            EXPECT_GE(Group(g)->GetTabBorderSize(), 0) << g;
            EXPECT_LE(Group(g)->GetTabBorderSize(), nExtent) << g;
            // The group's document lies inside it.
            ASSERT_NE(nullptr, Group(g)->GetActiveWnd()) << g;
            const CRect rectDocument = ScreenRect(Group(g)->GetActiveWnd());
            // Empty is allowed, since a very wide border can leave the page no room. Otherwise the
            // intersection with the group has to equal the document's rectangle, which means that
            // no side sticks out.
            EXPECT_TRUE(rectDocument.IsRectEmpty() || (rectGroup & rectDocument) == rectDocument) << g;
        }
        Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
        Client().CloseChildren(nullptr);
    }
}

namespace {

// The handles whose image lists the client area keeps, read from outside.
struct GroupImagesPeek : CZaraMainClientAreaWnd {
    // The map is not public, but a derived class may name it. The member pointer formed through
    // GroupImagesPeek applies to any CZaraMainClientAreaWnd, so the real client area is read
    // without a cast and without an object of this struct being made.
    static std::vector<HWND> Keys(CZaraMainClientAreaWnd& client)
    {
        CMap<HWND, HWND, CImageList*, CImageList*>& map = client.*(&GroupImagesPeek::m_mapGroupImages);
        std::vector<HWND> keys;
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            HWND hwnd = nullptr;
            CImageList* pImages = nullptr;
            map.GetNextAssoc(pos, hwnd, pImages);
            keys.push_back(hwnd);
        }
        // A CMap hands out its entries in hash order, so the handles are sorted to give a result
        // that can be compared.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

}  // namespace

// A stored group whose documents all fail to open is not made: neither
// is its image list kept (it stayed behind, one per such group and load,
// in a load that failed part way too).
TEST_F(MdiClientStateTest, AGroupLeftOutOfALoadLeavesNoImageListBehind)
{
    for (LPCTSTR psz : {L"kept.txt", L"gone.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    CZaraTabWnd* pSecond = SplitOffTheActiveDocument();
    ASSERT_NE(nullptr, pSecond);
    ASSERT_EQ(1, pSecond->GetTabsNum());
    // The second group holds this one document, so refusing it leaves the group with nothing to
    // show. The first group is not affected and has to come back.
    m_frame.m_strRefuse = static_cast<CDocChild*>(pSecond->GetTabWnd(0))->m_strName;
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));

    // Loading twice shows leftovers that pile up. After each load the list must hold exactly one
    // handle, that of the group in place now, so neither the dropped group nor the one replaced by
    // the second load may still have an entry.
    for (int nLoad = 0; nLoad < 2; ++nLoad) {
        ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
        ASSERT_EQ(1, Client().GetGroups().GetCount());
        EXPECT_EQ(std::vector<HWND>{Group(0)->GetSafeHwnd()}, GroupImagesPeek::Keys(Client())) << nLoad;
    }
}

// A load leaves windows that are already in place alone; a layout after it
// still puts back every group, document and the client area itself when
// something else moved them.
TEST_F(MdiClientStateTest, ALaidOutArrangementPutsBackEveryWindowMovedOutOfPlace)
{
    for (LPCTSTR psz : {L"a.txt", L"b.txt", L"c.txt"})
        ASSERT_NE(nullptr, m_frame.Open(psz));
    CZaraTabWnd* pSecond = SplitOffTheActiveDocument();
    ASSERT_NE(nullptr, pSecond);
    ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
    ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
    ASSERT_EQ(2, Client().GetGroups().GetCount());
    // Two documents in the first group are needed for the later step, which moves the one that is
    // not in front.
    ASSERT_EQ(2, Group(0)->GetTabsNum());

    // The list fixes the order in which rectangles are read, so three readings can be compared as
    // whole vectors. The pointers stay valid because nothing is loaded or closed after this point.
    std::vector<CWnd*> windows = {&Client(), Group(0), Group(1)};
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < Group(g)->GetTabsNum(); ++i)
            windows.push_back(Group(g)->GetTabWnd(i));
    auto rects = [&windows]() {
        std::vector<CRect> result;
        for (CWnd* pWnd : windows)
            result.push_back(ScreenRect(pWnd));
        return result;
    };
    const std::vector<CRect> placed = rects();
    // The frame laid out again moves nothing.
    m_frame.RecalcLayout();
    EXPECT_EQ(placed, rects());

    // The client area and a document behind the first group's active one
    // are moved and sized elsewhere, the second group moved (the groups
    // share the room by their sizes).
    const int iInactive = Group(0)->GetActiveTab() == 0 ? 1 : 0;
    // The document behind the active one is chosen because its misplacement would not show on
    // screen until its tab was selected. A layout that dealt with just the visible page would
    // leave it where it was put.
    for (CWnd* pWnd : {static_cast<CWnd*>(&Client()), Group(0)->GetTabWnd(iInactive)})
        pWnd->SetWindowPos(nullptr, 5, 7, 50, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    // This group is moved without being resized: the new layout divides the room by the groups'
    // present sizes, so a changed size would rightly give a different result from the one noted.
    Group(1)->SetWindowPos(nullptr, 9, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Confirms that the windows really left their places, since the final comparison would
    // otherwise pass without the layout having done anything.
    ASSERT_NE(placed, rects());
    m_frame.RecalcLayout();
    EXPECT_EQ(placed, rects());
}

namespace {

enum class CloseMode { kPlain, kTabbed, kGrouped };

}  // namespace

class MdiCloseChildrenTest : public MdiClientStateTest, public ::testing::WithParamInterface<CloseMode> {
protected:
    // Five documents in the mode under test; grouped mode puts the
    // active one into a second group.
    void OpenFive()
    {
        for (LPCTSTR psz : {L"one", L"two", L"three", L"four", L"five"}) {
            CDocChild* pChild = m_frame.Open(psz);
            ASSERT_NE(nullptr, pChild);
            // The log is attached once the window exists. The activations caused by opening the
            // later documents and by switching the mode still get in, so the log is cleared at the
            // end of this method.
            pChild->m_pLog = &m_log;
            m_docs.push_back(pChild);
        }
        if (GetParam() == CloseMode::kTabbed)
            Client().EnableTabbedMode(TRUE, CZaraMDITabSettings());
        if (GetParam() == CloseMode::kGrouped)
            ASSERT_NE(nullptr, SplitOffTheActiveDocument());
        m_log.clear();
    }
    // Gives the entries of one kind, sorted, for checks where it matters which documents were
    // asked and not in what order. rfind starting at position 0 can match just at the beginning,
    // so it works as a test for the prefix.
    std::vector<std::wstring> Logged(LPCWSTR pszPrefix) const
    {
        std::vector<std::wstring> result;
        for (const std::wstring& str : m_log)
            if (str.rfind(pszPrefix, 0) == 0)
                result.push_back(str);
        std::sort(result.begin(), result.end());
        return result;
    }
    // The names of the documents in the client area, front to back.
    std::vector<std::wstring> ZOrder()
    {
        // The entries are written as "close:name" so that the result can be compared directly with
        // the log. It has to be called while the documents are open, because it reads their
        // handles and names through m_docs.
        std::vector<std::wstring> result;
        for (HWND hwnd = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
             hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
            for (CDocChild* pChild : m_docs)
                if (pChild->GetSafeHwnd() == hwnd)
                    result.push_back(std::wstring(L"close:") + pChild->m_strName.GetString());
        return result;
    }
    // Keeps the order in which the closes were logged, which is the difference from Logged and
    // what the front-to-back check needs.
    std::vector<std::wstring> Closes() const
    {
        std::vector<std::wstring> result;
        for (const std::wstring& str : m_log)
            if (str.rfind(L"close:", 0) == 0)
                result.push_back(str);
        return result;
    }
    // Plain mode has no tabs and gives null, so the caller skips the checks on tabs. In grouped
    // mode the answer depends on the child, since there may be two groups.
    CZaraTabWnd* TabsOf(CDocChild* pChild)
    {
        return GetParam() == CloseMode::kGrouped  ? pChild->m_pGroup
               : GetParam() == CloseMode::kTabbed ? &Client().GetTabWnd()
                                                  : nullptr;
    }

    std::vector<std::wstring> m_log;
    // These are plain pointers that own nothing, and they are no longer valid once the documents
    // have closed. A test that opens a second set empties the list first.
    std::vector<CDocChild*> m_docs;
};

TEST_P(MdiCloseChildrenTest, EveryDocumentHearsItsCloseFrontToBackTheActiveOneFirst)
{
    OpenFive();
    // The order is noted before closing, both because the windows are gone afterwards and because
    // activating the next document during the closing may change it.
    const std::vector<std::wstring> zorder = ZOrder();
    ASSERT_EQ(5u, zorder.size());
    const CDocChild* pActive = static_cast<CDocChild*>(m_frame.MDIGetActive());
    ASSERT_NE(nullptr, pActive);
    EXPECT_EQ(std::wstring(L"close:") + pActive->m_strName.GetString(), zorder.front());
    // In plain mode a newly opened window goes to the front, so the order is the reverse of
    // opening and can be spelled out. In the other modes the order is taken as found, and just its
    // first entry is checked against the active document.
    if (GetParam() == CloseMode::kPlain)
        EXPECT_EQ((std::vector<std::wstring>{L"close:five", L"close:four", L"close:three", L"close:two", L"close:one"}),
                  zorder);
    Client().CloseChildren(nullptr);

    EXPECT_EQ(zorder, Closes());
    EXPECT_EQ(0, CountChildren());
    EXPECT_EQ(nullptr, m_frame.MDIGetActive());
    // Closing the documents does not leave the mode: an empty tabbed or grouped client area is
    // still tabbed or grouped. The double negation turns the BOOL into a bool for the comparison.
    EXPECT_EQ(GetParam() == CloseMode::kTabbed, !!Client().IsTabbedMode());
    EXPECT_EQ(GetParam() == CloseMode::kGrouped, !!Client().IsGroupedMode());
    EXPECT_EQ(0, Client().GetTabWnd().GetTabsNum());
    for (POSITION pos = Client().GetGroups().GetHeadPosition(); pos != nullptr;)
        EXPECT_EQ(0, Client().GetGroups().GetNext(pos)->GetTabsNum());
}

// A document that stays open ends up the active one, shown in its tabs,
// whichever place it had: behind the others, shown in its own group, or active.
TEST_P(MdiCloseChildrenTest, ADocumentThatStaysOpenEndsUpActiveAndShown)
{
    for (LPCWSTR pszKept : {L"two", L"four", L"five"}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(GetParam()) << " " << pszKept);
        // The documents of the previous pass have been closed, so their pointers have to go before
        // OpenFive adds new ones and the search below reads the names.
        m_docs.clear();
        OpenFive();
        CDocChild* pKept = nullptr;
        for (CDocChild* pChild : m_docs)
            if (pChild->m_strName == pszKept)
                pKept = pChild;
        ASSERT_NE(nullptr, pKept);
        pKept->m_bKeepOpen = TRUE;
        Client().CloseChildren(nullptr);

        // All five are listed, including the one that stayed, because a document logs its close
        // before it refuses it. The list is in alphabetical order, which is how Logged sorts it.
        EXPECT_EQ((std::vector<std::wstring>{L"close:five", L"close:four", L"close:one", L"close:three", L"close:two"}),
                  Logged(L"close:"));
        EXPECT_EQ(1, CountChildren());
        EXPECT_EQ(pKept, m_frame.MDIGetActive());
        EXPECT_TRUE(pKept->IsWindowVisible());
        if (CZaraTabWnd* pTabs = TabsOf(pKept)) {
            ASSERT_EQ(1, pTabs->GetTabsNum());
            EXPECT_EQ(pKept, pTabs->GetActiveWnd());
            EXPECT_EQ(CString(pszKept), Label(pTabs, 0));
        }
        if (GetParam() == CloseMode::kGrouped) {
            // Of the two groups just one is left, the one that holds the kept document; the group
            // whose documents all closed has gone.
            ASSERT_EQ(1, Client().GetGroups().GetCount());
            EXPECT_EQ(pKept->m_pGroup, Group(0));
        }
        // The document is now allowed to close, and both modes are switched off afterwards, so the
        // next name starts with an empty plain client area. OpenFive switches the mode on again.
        pKept->m_bKeepOpen = FALSE;
        Client().CloseChildren(nullptr);
        ASSERT_EQ(0, CountChildren());
        Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
        Client().EnableTabbedMode(FALSE, CZaraMDITabSettings());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MdiCloseChildrenTest,
                         ::testing::Values(CloseMode::kPlain, CloseMode::kTabbed, CloseMode::kGrouped));


// Its own namespace: the helpers below meet others of their names in the
// batch this file is compiled with.
namespace saved_layout_test {

// One run of an application's main frame: docking at every side, panes
// auto-hidden at the left and right edges, and four panes made where the
// program puts them before any layout is loaded.
class CLayoutFrame : public CStateFrame {
public:
    struct PaneSpec {
        UINT nID;
        LPCTSTR lpszName;
        DWORD dwSide;
    };
    // Taking the array by reference fixes its length at four in the signature, matching m_panes.
    // Docking is enabled and the auto-hide bars are registered with the dock manager before the
    // first pane docks. A failure at any step returns FALSE and leaves it to the caller to stop.
    BOOL MakeWithPanes(const PaneSpec (&specs)[4])
    {
        if (!Make())
            return FALSE;
        ShowWindow(SW_SHOW);
        m_dockMgr.EnableDocking(CBRS_ALIGN_ANY);
        for (DWORD dwSide : {static_cast<DWORD>(CBRS_ALIGN_LEFT), static_cast<DWORD>(CBRS_ALIGN_RIGHT)}) {
            auto* pDockBar = new CZaraAutoHideDockBar;
            // When creation fails the bar is deleted here. Once it has been created it is handed
            // to the dock manager, and this class keeps no pointer to it.
            if (!pDockBar->Create(dwSide, CRect(0, 0, 0, 0), this)) {
                delete pDockBar;
                return FALSE;
            }
            m_dockMgr.AddControlBar(pDockBar, TRUE);
        }
        for (int i = 0; i < 4; ++i)
            if (!m_panes[i].Make(this, specs[i].nID, specs[i].lpszName) ||
                !m_panes[i].DockToFrameWindow(specs[i].dwSide))
                return FALSE;
        RecalcLayout();
        return TRUE;
    }
    // Floating frames first: they are owned windows of their own.
    void Close()
    {
        // The list is copied because destroying a frame can change the original during the loop.
        // Each handle is checked again, as destroying one window may have taken another with it.
        const std::vector<HWND> frames = CZaraMiniFrameWnd::s_lstFrames;
        for (HWND hWnd : frames)
            if (::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
        test_pump::DispatchWaiting();
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
        test_pump::DispatchWaiting();
        // Clears the shared state of the floating frames, so that the frame made for the second
        // run does not start with entries from the first.
        CZaraMiniFrameWnd::ResetGlobals();
    }
    CAnySidePane m_panes[4];
};

// Written out as text, a rectangle such as (300,250)-(520,460) can be read directly in a failure
// message, and lines of the layout can be compared as strings.
CString RectText(const CRect& rect)
{
    CString str;
    str.Format(L"(%d,%d)-(%d,%d)", rect.left, rect.top, rect.right, rect.bottom);
    return str;
}

CString TextOf(CWnd* pWnd)
{
    CString str;
    if (pWnd != nullptr)
        pWnd->GetWindowText(str);
    return str;
}

// The layout as the user sees it, a line per pane and per document window:
// where it stands and how big, which tabbed group it is a tab of, which
// side it is auto-hidden at, and what the document window keeps of its own.
std::vector<std::wstring> LayoutOf(CLayoutFrame& frame)
{
    std::vector<std::wstring> lines;
    // The panes are visited in the order they are declared, so line i belongs to the same pane in
    // every description. An auto-hidden pane is recognised before a tabbed or a single one, and
    // just its size and side are noted for it.
    for (CAnySidePane& pane : frame.m_panes) {
        CString strLine;
        const CString strName = TextOf(&pane);
        if (pane.GetSafeHwnd() == nullptr) {
            strLine = strName + L" gone";
        } else if (pane.IsAutoHideMode()) {
            strLine.Format(L"%s auto-hidden at side %lu, %d x %d", strName.GetString(),
                           static_cast<unsigned long>(pane.GetCurrentAlignment() & CBRS_ALIGN_ANY),
                           ScreenRect(&pane).Width(), ScreenRect(&pane).Height());
        } else if (auto* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pane.GetParentTabbedBar())) {
            CString strTabs;
            for (int i = 0; i < pTabbed->GetTabsNum(); ++i)
                strTabs += (i > 0 ? L"," : L"") + TextOf(pTabbed->GetTabPane(i));
            // A tabbed group is described by two rectangles: that of its floating frame, or its
            // own when it is docked, and then that of the tabbed bar. A group that floats in the
            // right place but is laid out wrongly inside its frame is thus told apart.
            CWnd* pMiniFrame = pTabbed->GetParentMiniFrame();
            strLine.Format(L"%s a tab of [%s], active %d, %s %s, tabs at %s", strName.GetString(),
                           strTabs.GetString(), pTabbed->GetTabWindow()->GetActiveTab(),
                           pMiniFrame != nullptr ? L"floating in" : L"docked at",
                           RectText(ScreenRect(pMiniFrame != nullptr ? pMiniFrame : pTabbed)).GetString(),
                           RectText(ScreenRect(pTabbed)).GetString());
        } else {
            CWnd* pMiniFrame = pane.GetParentMiniFrame();
            strLine.Format(L"%s %s %s, side %lu, %s", strName.GetString(),
                           pMiniFrame != nullptr ? L"floating" : L"docked", RectText(ScreenRect(&pane)).GetString(),
                           static_cast<unsigned long>(pane.GetCurrentAlignment() & CBRS_ALIGN_ANY),
                           pane.IsWindowVisible() ? L"shown" : L"hidden");
        }
        lines.push_back(strLine.GetString());
    }
    std::vector<std::wstring> documents;
    for (HWND hwnd = ::GetWindow(frame.m_clientArea.GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        auto* pChild = dynamic_cast<CDocChild*>(CWnd::FromHandlePermanent(hwnd));
        if (pChild == nullptr)
            continue;
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        pChild->GetWindowPlacement(&wp);
        CString strLine;
        strLine.Format(L"document %s at %s, line %d, selection \"%s\"%s", pChild->m_strName.GetString(),
                       RectText(CRect(wp.rcNormalPosition)).GetString(), pChild->m_nLine,
                       pChild->m_strSelection.GetString(), frame.MDIGetActive() == pChild ? L", active" : L"");
        documents.push_back(strLine.GetString());
    }
    // The documents are sorted so that a change in stacking order does not count as a change of
    // layout. Which one is active is written into its line, so that part is still compared.
    std::sort(documents.begin(), documents.end());
    lines.insert(lines.end(), documents.begin(), documents.end());
    return lines;
}

// A whole working layout saved by one run through the registry and loaded
// by the next: a floating tabbed group, an auto-hidden pane, a pane docked
// elsewhere than the program puts it, and document windows, one with a
// state object of its own.
TEST(SavedLayoutTest, ALayoutSavedAtCloseComesBackWholeOnTheNextStart)
{
    // Declared first and so destroyed last: the application and workspace objects that store below
    // this key are gone before it is.
    RegistryScratchKey key;
    CWinApp app(L"UiFramesLayout");
    // SetRegistryKey places its argument below the Software key by itself, so that leading part,
    // nine characters with the backslash, is taken off the path.
    app.SetRegistryKey(key.Path().Mid(static_cast<int>(wcslen(L"Software\\"))));
    CZaraWorkspace workspace;
    workspace.SetRegistryBase(L"Layout");
    const CLayoutFrame::PaneSpec defaults[4] = {{701, L"Alpha", CBRS_ALIGN_LEFT},
                                                {702, L"Beta", CBRS_ALIGN_LEFT},
                                                {703, L"Gamma", CBRS_ALIGN_RIGHT},
                                                {704, L"Delta", CBRS_ALIGN_BOTTOM}};

    std::vector<std::wstring> before;
    {
        // The first run: the user moves Delta to the top, tabs Beta onto
        // Alpha and floats the group, pins Gamma away and opens documents.
        CLayoutFrame::PaneSpec firstRun[4] = {defaults[0], defaults[1], defaults[2], defaults[3]};
        // The program's own list keeps Delta at the bottom. Docking it at the top in the first run
        // gives the stored layout something that differs from the starting position and has to be
        // carried over.
        firstRun[3].dwSide = CBRS_ALIGN_TOP;
        auto pFrame = std::make_unique<CLayoutFrame>();
        ASSERT_TRUE(pFrame->MakeWithPanes(firstRun));
        CAnySidePane* panes = pFrame->m_panes;
        CZaraDockingControlBar* pTabbed = nullptr;
        // Joining the two panes creates a tabbed bar that holds both, returned through pTabbed. It
        // is this bar that floats afterwards, so Alpha and Beta move together.
        ASSERT_NE(nullptr, panes[1].AttachToTabWnd(&panes[0], 0, TRUE, &pTabbed));
        ASSERT_NE(nullptr, pTabbed);
        ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 250, 520, 460), 0, TRUE));
        test_pump::DispatchWaiting();
        ASSERT_NE(nullptr, pTabbed->GetParentMiniFrame());
        ASSERT_NE(nullptr, panes[2].SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE));
        test_pump::DispatchWaiting();
        ASSERT_TRUE(panes[2].IsAutoHideMode());
        CDocChild* pReport = pFrame->Open(L"report.txt");
        CDocChild* pNotes = pFrame->Open(L"notes.txt");
        ASSERT_NE(nullptr, pNotes);
        pReport->m_nLine = 120;
        pReport->m_strSelection = L"Totals";
        // The expected line for this document has the rectangle (12,8)-(242,168), and the one
        // after it (60,40)-(240,160). The older document is activated, so the active one is not
        // simply the last that was opened.
        pReport->SetWindowPos(nullptr, 12, 8, 230, 160, SWP_NOZORDER | SWP_NOACTIVATE);
        pNotes->SetWindowPos(nullptr, 60, 40, 180, 120, SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->MDIActivate(pReport);
        pFrame->RecalcLayout();
        test_pump::DispatchWaiting();
        // The description is taken after the frame has been laid out and the waiting messages
        // handled, the same two steps that come before the description after the load. Otherwise a
        // layout still pending could make the two differ.
        before = LayoutOf(*pFrame);
        ASSERT_TRUE(workspace.SaveMDIFrameState(pFrame.get(), nullptr, &pFrame->m_frameImpl));
        pFrame->Close();
    }

    // The next start: the program makes its panes where it always does and
    // opens no document; the stored layout puts everything back.
    auto pFrame = std::make_unique<CLayoutFrame>();
    ASSERT_TRUE(pFrame->MakeWithPanes(defaults));
    const std::vector<std::wstring> fresh = LayoutOf(*pFrame);
    // Proves that the starting layout is not already the stored one. If they were equal, the
    // comparison after the load would hold even if nothing had been loaded.
    ASSERT_NE(before, fresh);
    ASSERT_TRUE(workspace.LoadMDIFrameState(pFrame.get(), nullptr, &pFrame->m_frameImpl));
    pFrame->RecalcLayout();
    test_pump::DispatchWaiting();
    const std::vector<std::wstring> after = LayoutOf(*pFrame);
    EXPECT_EQ(before, after);
    // The comparison of the whole vectors decides the result; this loop adds a message for each
    // line that differs. Stopping at the shorter length keeps it in range when the counts differ.
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        EXPECT_EQ(before[i], after[i]) << i;
    pFrame->Close();
}

}  // namespace saved_layout_test

// A group's documents are closed from its last tab to its first.
TEST_F(MdiClientStateTest, AGroupsDocumentsCloseFromTheLastTabToTheFirst)
{
    std::vector<std::wstring> log;
    for (LPCTSTR psz : {L"one", L"two", L"three", L"four"}) {
        CDocChild* pChild = m_frame.Open(psz);
        ASSERT_NE(nullptr, pChild);
        pChild->m_pLog = &log;
    }
    ASSERT_NE(nullptr, SplitOffTheActiveDocument());
    CZaraTabWnd* pFirst = Group(0);
    // Splitting moves the active document, four, into the second group, so three of the four stay
    // in the first.
    ASSERT_EQ(3, pFirst->GetTabsNum());
    // Newer documents open in front of the older ones.
    std::vector<std::wstring> lastToFirst;
    // The tabs read three, two, one from first to last, so going from index 2 down to 0 gives one,
    // two, three. The expected list is built from the labels and then checked against those names,
    // to make the assumed tab order visible.
    for (int i = 2; i >= 0; --i)
        lastToFirst.push_back(std::wstring(L"close:") + Label(pFirst, i).GetString());
    ASSERT_EQ((std::vector<std::wstring>{L"close:one", L"close:two", L"close:three"}), lastToFirst);
    log.clear();
    // Passing a group closes the documents of that group alone. The single child counted at the
    // end is the document in the second group.
    Client().CloseChildren(pFirst);
    std::vector<std::wstring> closes;
    for (const std::wstring& str : log)
        if (str.rfind(L"close:", 0) == 0)
            closes.push_back(str);
    EXPECT_EQ(lastToFirst, closes);
    EXPECT_EQ(1, CountChildren());
}

namespace mdi_client_state_test {

struct StoredChild {
    LPCTSTR pszName;
    int nShowCmd;
    BOOL bActive;
};

// A plain-mode record of document windows, bottom of the z-order first.
std::vector<BYTE> ChildrenRecord(const std::vector<StoredChild>& children)
{
    // Builds the same layout as OneChildRecord does, with the number of children written in front
    // of them. The two have to change together when the record's format does.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const CZaraMDITabSettings settings;
        ar << settings.nLocation << settings.nStyle << settings.bAreaCloseButton << settings.bTabIcons
           << settings.bAutoColor << settings.bDocumentsMenu << settings.bTabSwap << settings.nBorderSize;
        ar << 0 << 0 << 0 << 1 << 100 << 50;  // plain mode
        ar << static_cast<int>(children.size());
        for (const StoredChild& child : children) {
            ar << CString(child.pszName) << 0 << 0 << 44;
            const POINT pt = {-1, -1};
            ar.Write(&pt, sizeof(pt));
            ar.Write(&pt, sizeof(pt));
            const RECT rect = {15, 25, 215, 175};
            ar.Write(&rect, sizeof(rect));
            // The order of the children in the record is the order of the vector, and the active
            // flag belongs to each child. A caller should mark one child as active, as the test
            // does.
            ar << child.nShowCmd << (child.bActive ? 1 : 0) << -1;
        }
        // As in OneChildRecord, the archive has to be closed before the length is taken, and the
        // detached buffer is released with free.
        ar.Close();
    }
    const UINT nBytes = static_cast<UINT>(file.GetLength());
    BYTE* pData = file.Detach();
    std::vector<BYTE> bytes(pData, pData + nBytes);
    free(pData);
    return bytes;
}

}  // namespace mdi_client_state_test

// The windows after one that came back maximised come back maximised too;
// a maximised window whose document no longer opens leaves them as stored.
TEST_F(MdiClientStateTest, OnlyAWindowRestoredMaximisedMaximisesTheOnesAfterIt)
{
    using mdi_client_state_test::ChildrenRecord;
    // Both cases load the same record and differ in one thing, whether first.txt can be opened.
    // The second window is stored as normal, so finding it maximised in the first case comes from
    // the window restored before it.
    const struct {
        const char* pszName;
        LPCTSTR pszRefused;
        std::vector<std::wstring> names;
        bool bZoomed;
    } cases[] = {
        {"the maximised window comes back", L"", {L"first.txt", L"second.txt"}, true},
        {"the maximised window's document fails", L"first.txt", {L"second.txt"}, false},
    };
    StoreRecord(ChildrenRecord({{L"first.txt", SW_SHOWMAXIMIZED, FALSE}, {L"second.txt", SW_SHOWNORMAL, TRUE}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_frame.m_strRefuse = c.pszRefused;
        ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
        std::vector<std::wstring> names;
        for (const ChildLook& look : ChildrenOf(Client()))
            names.push_back(look.name);
        EXPECT_EQ(c.names, names);
        CMDIChildWnd* pActive = m_frame.MDIGetActive();
        ASSERT_NE(nullptr, pActive);
        // The second window is marked as active in the record and has to be active in both cases,
        // so the check of its zoomed state is made on the same document each time.
        EXPECT_EQ(CString(L"second.txt"), static_cast<CDocChild*>(pActive)->m_strName);
        EXPECT_EQ(c.bZoomed, pActive->IsZoomed() != FALSE);
        Client().CloseChildren(nullptr);
        test_pump::DispatchWaiting();
    }
}

// A colour given to one tab of a group comes back with the arrangement;
// the other tabs keep the group's automatic colours, or none without them.
TEST_F(MdiClientStateTest, ATabsOwnColourComesBackAndTheOthersKeepTheAutomaticOnes)
{
    const COLORREF kOwn = RGB(200, 30, 40);
    const struct {
        const char* pszName;
        BOOL bAutoColor;
    } cases[] = {
        {"without automatic colours", FALSE},
        {"with automatic colours", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        for (LPCTSTR psz : {L"a.txt", L"b.txt", L"c.txt"})
            ASSERT_NE(nullptr, m_frame.Open(psz));
        CZaraMDITabSettings settings;
        settings.bAutoColor = c.bAutoColor;
        Client().EnableGroupedMode(TRUE, settings);
        ASSERT_NE(nullptr, Group(0));
        ASSERT_EQ(3, Group(0)->GetTabsNum());
        // The tab is found by its document's name and not by index, because newer documents open
        // in front of older ones. The same is done after the load, so the check does not depend on
        // the position of b.txt.
        for (int i = 0; i < 3; ++i) {
            if (static_cast<CDocChild*>(Group(0)->GetTabWnd(i))->m_strName == L"b.txt")
                Group(0)->SetTabBkColor(i, kOwn);
        }

        ASSERT_TRUE(Client().SaveState(kProfile, 0, FALSE));
        Client().EnableGroupedMode(FALSE, settings);
        Client().CloseChildren(nullptr);
        ASSERT_EQ(0, CountChildren());
        ASSERT_TRUE(Client().LoadState(kProfile, 0, FALSE));
        test_pump::DispatchWaiting();

        ASSERT_TRUE(Client().IsGroupedMode());
        CZaraTabWnd* pGroup = Group(0);
        ASSERT_NE(nullptr, pGroup);
        ASSERT_EQ(3, pGroup->GetTabsNum());
        const CArray<COLORREF, COLORREF>& autoColors = pGroup->GetAutoColors();
        // Three tabs are compared with the automatic colours by index, so the list must have at
        // least three entries before autoColors[i] is read.
        ASSERT_GT(autoColors.GetSize(), 2);
        for (int i = 0; i < 3; ++i) {
            const CString strName = static_cast<CDocChild*>(pGroup->GetTabWnd(i))->m_strName;
            SCOPED_TRACE(i);
            // The coloured tab keeps its own colour in both cases. For the others the expected
            // value depends on the setting: with automatic colours it is the entry at the tab's
            // own index, and without them it is -1, which stands for no colour of its own.
            const COLORREF clrExpected =
                strName == L"b.txt" ? kOwn : (c.bAutoColor ? autoColors[i] : static_cast<COLORREF>(-1));
            EXPECT_EQ(clrExpected, pGroup->GetTabBkColor(i));
        }
        // Leaves a plain and empty client area for the second case, which opens the same three
        // documents again and would otherwise find six.
        Client().EnableGroupedMode(FALSE, settings);
        Client().CloseChildren(nullptr);
        test_pump::DispatchWaiting();
        m_frame.m_opened.clear();
    }
}
