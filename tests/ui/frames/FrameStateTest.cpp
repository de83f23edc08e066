// What a frame keeps between runs: placement, user-defined toolbars,
// tear-off bars and the workspace's calls into the frame.

#include "CCustomizeButton.h"
#include "CZaraWinApp.h"
#include "HeapCheck.h"
#include "CZaraFramesWorkspaceServices.h"
#include "CZaraMenuBar.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "CZaraRegistry.h"
#include "CZaraToolBar.h"
#include "CZaraWorkspace.h"
#include "FrameImplTestSupport.h"
#include "MessagePump.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <memory>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

// A stored object of a class that is no toolbar.
class CNotAToolbar : public CObject {
    // Serial support lets the object be archived through a CObject pointer together with its
    // class, so loading it brings back an object of this class where a toolbar is expected.
    DECLARE_SERIAL(CNotAToolbar)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }
    int m_nValue = 7;
};
IMPLEMENT_SERIAL(CNotAToolbar, CObject, 1)

// A user-toolbar class that makes no toolbar; the objects alive are noted.
class CNotAUserToolbar : public CObject {
    // Dynamic creation lets the frame make objects from the runtime class alone, in the same way
    // as it makes toolbars.
    DECLARE_DYNCREATE(CNotAUserToolbar)
public:
    // The constructor and the destructor keep s_live in step with the objects that exist, so an
    // empty set after a call proves that the call left none behind.
    CNotAUserToolbar() { s_live.insert(this); }
    ~CNotAUserToolbar() override { s_live.erase(this); }
    static inline std::set<const void*> s_live;
};
IMPLEMENT_DYNCREATE(CNotAUserToolbar, CObject)

std::vector<std::wstring> g_messages;
// Takes the place of the message box. It notes the text and answers at once, so a refusal can't
// hold up the test run by waiting for a click.
int RecordMessage(CWnd*, LPCTSTR lpszText, UINT)
{
    g_messages.push_back(lpszText);
    return IDOK;
}

// The stored-placement cases are worked out for this work area of 1024 by 768, whatever monitor is
// really there.
RECT g_rcWork = {0, 0, 1024, 768};
BOOL FakeWorkArea(POINT, RECT* pRect)
{
    *pRect = g_rcWork;
    return TRUE;
}

class FrameStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetRegistryKey puts the Software level in front by itself, so those nine characters are
        // cut from the scratch key's path and the application's state ends up below the scratch
        // key.
        m_app.SetRegistryKey(m_key.Path().Mid(static_cast<int>(wcslen(L"Software\\"))));
        m_app.m_lpCmdLine = const_cast<LPTSTR>(L"");
        m_workspace.SetRegistryBase(L"Test");
        ASSERT_TRUE(m_frame.Make(CRect(0, 0, 500, 400)));
        g_messages.clear();
    }
    void TearDown() override
    {
        // Tear-off bars were created with new, so each is destroyed and deleted here. GetNext has
        // already moved on before the bar goes, and the list is emptied after the loop, as its
        // pointers are stale by then.
        for (POSITION pos = m_frame.m_impl.m_listTearOffToolbars.GetHeadPosition(); pos != nullptr;) {
            CZaraToolBar* pBar = static_cast<CZaraToolBar*>(m_frame.m_impl.m_listTearOffToolbars.GetNext(pos));
            pBar->DestroyWindow();
            delete pBar;
        }
        m_frame.m_impl.m_listTearOffToolbars.RemoveAll();
        // Relies on DeleteToolbar taking the bar out of the list; the loop would not end
        // otherwise. It runs before the frame, the parent of the bars, is destroyed.
        while (!m_frame.m_impl.m_listUserDefinedToolbars.IsEmpty())
            m_frame.m_impl.DeleteToolbar(static_cast<CZaraToolBar*>(m_frame.m_impl.m_listUserDefinedToolbars.GetHead()));
        m_frame.DestroyWindow();
    }

    // A tear-off bar of the frame, shown or hidden.
    CZaraToolBar* MakeTearOff(UINT uiID, LPCTSTR lpszName, BOOL bVisible)
    {
        auto* pBar = new CZaraToolBar;
        EXPECT_TRUE(pBar->Create(&m_frame, WS_CHILD | (bVisible ? WS_VISIBLE : 0) | CBRS_TOP, uiID));
        pBar->SetWindowText(lpszName);
        m_frame.m_impl.AddTearOffBar(pBar);
        return pBar;
    }
    // Takes a snapshot of ids and names in list order, so that a comparison checks the order and
    // the number of bars as well.
    std::vector<std::pair<UINT, std::wstring>> TearOffs()
    {
        std::vector<std::pair<UINT, std::wstring>> bars;
        for (POSITION pos = m_frame.m_impl.m_listTearOffToolbars.GetHeadPosition(); pos != nullptr;) {
            CZaraToolBar* pBar = static_cast<CZaraToolBar*>(m_frame.m_impl.m_listTearOffToolbars.GetNext(pos));
            CString strName;
            pBar->GetWindowText(strName);
            bars.emplace_back(static_cast<UINT>(pBar->GetDlgCtrlID()), strName.GetString());
        }
        return bars;
    }
    // The registry key of the nth saved tear-off bar, counted from 0.
    CString TearOffKey(int n)
    {
        CString strKey;
        strKey.Format(L"%sControlBars-TearOff-%d", m_workspace.GetRegSectionPath(L"").GetString(), n);
        return strKey;
    }

    // Members are destroyed in reverse order. The two replacements and the scratch key stand
    // first, so they are still in force while the frame, the workspace and the application object
    // go.
    ScopedValue<int (*)(CWnd*, LPCTSTR, UINT)> m_messageBox{CZaraFrameImpl::s_pfnMessageBox, RecordMessage};
    ScopedValue<BOOL (*)(POINT, RECT*)> m_workArea{CZaraFrameImpl::s_pfnWorkAreaOf, FakeWorkArea};
    RegistryScratchKey m_key;
    CZaraWinApp m_app{L"UiFramesState"};
    CZaraWorkspace m_workspace;
    CImplTestFrame m_frame;
};

TEST_F(FrameStateTest, TearOffRoundTripKeepsBarsAfterAHiddenFirstBar)
{
    MakeTearOff(0x5001, L"Hidden", FALSE);
    MakeTearOff(0x5002, L"Second", TRUE);
    MakeTearOff(0x5003, L"Third", TRUE);
    m_frame.m_impl.SaveTearOffBars(FALSE);
    // Loading replaces the list instead of adding to it: the three bars made above give way to the
    // two that were saved. The pointers from MakeTearOff are not to be used after this, which is
    // why the first bar is fetched from the list again below.
    m_frame.m_impl.LoadTearOffBars();
    using Bars = std::vector<std::pair<UINT, std::wstring>>;
    EXPECT_EQ((Bars{{0x5002, L"Second"}, {0x5003, L"Third"}}), TearOffs());

    // Saving again removes the keys of bars that are gone.
    CZaraToolBar* pFirst = static_cast<CZaraToolBar*>(m_frame.m_impl.m_listTearOffToolbars.GetHead());
    // Out of the list first, so that the frame never holds a pointer to a deleted bar.
    m_frame.m_impl.RemoveTearOffBar(pFirst);
    pFirst->DestroyWindow();
    delete pFirst;
    m_frame.m_impl.SaveTearOffBars(FALSE);
    // The first save wrote two bars, the second just one, which takes number 0. Key 1 is therefore
    // a leftover that the second save has to remove.
    EXPECT_FALSE(RegistryScratchKey::KeyExists(TearOffKey(1).TrimRight(L'\\')));
    m_frame.m_impl.LoadTearOffBars();
    EXPECT_EQ((Bars{{0x5003, L"Third"}}), TearOffs());
}

TEST_F(FrameStateTest, TearOffStateOfAnotherClassStopsLoadingAndKeepsWhatLoaded)
{
    MakeTearOff(0x5002, L"Kept", TRUE);
    m_frame.m_impl.SaveTearOffBars(FALSE);
    {
        // Writes a second entry by hand with the same three values, ID, Name and State, but with a
        // state of the wrong class.
        CZaraRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(TearOffKey(1)));
        reg.Write(L"ID", 0x5004);
        reg.Write(L"Name", L"Impostor");
        // The cast below picks the form of Write that archives an object.
        CNotAToolbar impostor;
        ASSERT_TRUE(reg.Write(L"State", static_cast<const CObject*>(&impostor)));
    }
    {
        CZaraRegistry reg(FALSE, FALSE);
        // The third entry is a proper toolbar. Its absence from the result shows that loading
        // stops at the bad entry and does not merely skip it.
        ASSERT_TRUE(reg.CreateKey(TearOffKey(2)));
        reg.Write(L"ID", 0x5005);
        reg.Write(L"Name", L"After");
        CZaraToolBar bar;
        ASSERT_TRUE(reg.Write(L"State", static_cast<const CObject*>(&bar)));
    }
    m_frame.m_impl.LoadTearOffBars();
    using Bars = std::vector<std::pair<UINT, std::wstring>>;
    EXPECT_EQ((Bars{{0x5002, L"Kept"}}), TearOffs());
}

TEST_F(FrameStateTest, FreeUserToolbarIds)
{
    // Real windows are needed, because a bar's id belongs to its window.
    CZaraToolBar bar100, bar101, bar102;
    ASSERT_TRUE(bar100.Create(&m_frame, WS_CHILD | CBRS_TOP, 100));
    ASSERT_TRUE(bar101.Create(&m_frame, WS_CHILD | CBRS_TOP, 101));
    ASSERT_TRUE(bar102.Create(&m_frame, WS_CHILD | CBRS_TOP, 102));
    CObList ends, all, none;
    ends.AddTail(&bar100);
    ends.AddTail(&bar102);
    all.AddTail(&bar100);
    all.AddTail(&bar101);
    all.AddTail(&bar102);
    struct Case {
        UINT uiFirst, uiLast;
        const CObList* pList;
        UINT uiExpected;
    };
    // The lowest free id wins: with 100 and 102 taken it is 101, and with an empty list it is 100.
    // A full range gives 0, and so does a range whose first or last id is -1, which means that
    // none is set. The last case is a range of a single id.
    const Case cases[] = {
        {100, 102, &ends, 101}, {100, 102, &all, 0},       {100, 102, &none, 100},
        {(UINT)-1, 102, &none, 0}, {100, (UINT)-1, &none, 0}, {101, 101, &none, 101},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.uiExpected, CZaraFrameImpl::GetFreeUserToolbarID(c.uiFirst, c.uiLast, *c.pList))
            << c.uiFirst << ".." << c.uiLast;
    for (CZaraToolBar* pBar : {&bar100, &bar101, &bar102})
        pBar->DestroyWindow();
}

TEST_F(FrameStateTest, NewToolbarRefusalsAndDeletion)
{
    // No range, and a full range: refused with the message, which counts
    // the ids of the range.
    auto* pUser = new CZaraToolBar;
    ASSERT_TRUE(pUser->Create(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 200));
    // The first case has no range. In the second the only id, 200, is taken by pUser, which is put
    // into the list for that pass.
    const struct {
        UINT uiFirst, uiLast;
        BOOL bListed;
    } cases[] = {{(UINT)-1, (UINT)-1, FALSE}, {200, 200, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uiFirst);
        g_messages.clear();
        m_frame.m_impl.m_uiUserToolbarFirst = c.uiFirst;
        m_frame.m_impl.m_uiUserToolbarLast = c.uiLast;
        if (c.bListed)
            m_frame.m_impl.m_listUserDefinedToolbars.AddTail(pUser);
        EXPECT_EQ(nullptr, m_frame.m_impl.CreateNewToolbar(L"Other"));
        // The number is last minus first plus one, so 200 to 200 gives 1. The unset range gives 1
        // as well, since both its ends are the same value.
        EXPECT_EQ(std::vector<std::wstring>{L"You can't create more than 1 user-defined toolbars!"}, g_messages);
        // Nothing was added to the list.
        const CObList& list = m_frame.m_impl.m_listUserDefinedToolbars;
        EXPECT_EQ(c.bListed ? static_cast<CObject*>(pUser) : nullptr, list.IsEmpty() ? nullptr : list.GetTail());
    }
    // The range still stands at 200 to 200 from the last pass, and pUser has the id 200.
    EXPECT_TRUE(m_frame.m_impl.IsUserToolbarID(pUser));

    CZaraToolBar foreign;
    ASSERT_TRUE(foreign.Create(&m_frame, WS_CHILD | CBRS_TOP, 300));
    EXPECT_FALSE(m_frame.m_impl.IsUserToolbarID(&foreign));
    // The bar with id 300 is outside the range and not in the list, so the frame refuses to delete
    // it and its window stays.
    EXPECT_FALSE(m_frame.m_impl.DeleteToolbar(&foreign));
    EXPECT_TRUE(::IsWindow(foreign.GetSafeHwnd()));
    // Kept for the check below, because pUser is not to be used once DeleteToolbar has taken it.
    const HWND hwndUser = pUser->GetSafeHwnd();
    EXPECT_TRUE(m_frame.m_impl.DeleteToolbar(pUser));
    EXPECT_FALSE(::IsWindow(hwndUser));
    EXPECT_TRUE(m_frame.m_impl.m_listUserDefinedToolbars.IsEmpty());
    foreign.DestroyWindow();
}

// A user-toolbar class whose objects are no toolbars makes no toolbar, and
// the objects it made go again.
TEST_F(FrameStateTest, AUserToolbarClassMakingNoToolbarLeavesNoObjectBehind)
{
    // Two free ids let the call get past the range check, so that it really makes an object of the
    // class.
    m_frame.m_impl.m_uiUserToolbarFirst = 200;
    m_frame.m_impl.m_uiUserToolbarLast = 201;
    m_frame.m_impl.m_pCustomUserToolBarRTC = RUNTIME_CLASS(CNotAUserToolbar);
    CNotAUserToolbar::s_live.clear();
    EXPECT_EQ(nullptr, m_frame.m_impl.CreateNewToolbar(L"Mine"));
    EXPECT_EQ(std::set<const void*>{}, CNotAUserToolbar::s_live);
    // Loading is the other way in which the frame makes objects of this class, so it is checked
    // for leftovers too.
    m_frame.m_impl.LoadUserToolbars();
    EXPECT_EQ(std::set<const void*>{}, CNotAUserToolbar::s_live);
    EXPECT_TRUE(m_frame.m_impl.m_listUserDefinedToolbars.IsEmpty());
    // The failure is silent: the message about too many toolbars belongs to a missing or full
    // range.
    EXPECT_TRUE(g_messages.empty());
    // Puts the normal class back before TearDown works on the frame.
    m_frame.m_impl.m_pCustomUserToolBarRTC = RUNTIME_CLASS(CZaraToolBar);
}

TEST_F(FrameStateTest, StoredPlacementBeforeCreation)
{
    struct Case {
        CRect rectStored;
        int nStoredShow;
        int nCmdLineShow;
        CRect rectExpected;  // as x, y, cx, cy
        int nExpectedShow;
    };
    // The size and place the frame asks for itself: 300 by 200 at 50,60. It has to survive when
    // the stored placement is rejected.
    const CRect rectGiven(50, 60, 350, 260);
    // A stored 100,100 to 500,400 becomes 400 by 300 at 100,100. Maximised takes the whole work
    // area, and a minimised start from the command line still wins over it. A stored minimised
    // state comes back as normal. A place beyond the left or top edge is moved to 0,0 with its
    // size kept. One at 900,700 still shows 124 by 68 pixels and stays as it is, while one at
    // 2000,2000 shows nothing and is rejected.
    const Case cases[] = {
        {CRect(100, 100, 500, 400), SW_SHOWNORMAL, SW_SHOWNORMAL, CRect(100, 100, 400, 300), SW_SHOWNORMAL},
        {CRect(100, 100, 500, 400), SW_SHOWMAXIMIZED, SW_SHOWNORMAL, CRect(0, 0, 1024, 768), SW_SHOWMAXIMIZED},
        {CRect(100, 100, 500, 400), SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, CRect(0, 0, 1024, 768), SW_SHOWMINIMIZED},
        {CRect(100, 100, 500, 400), SW_SHOWMINIMIZED, SW_SHOWNORMAL, CRect(100, 100, 400, 300), SW_SHOWNORMAL},
        {CRect(-100, -50, 300, 250), SW_SHOWNORMAL, SW_SHOWNORMAL, CRect(0, 0, 400, 300), SW_SHOWNORMAL},
        {CRect(900, 700, 1300, 1000), SW_SHOWNORMAL, SW_SHOWNORMAL, CRect(900, 700, 400, 300), SW_SHOWNORMAL},
        {CRect(2000, 2000, 2400, 2300), SW_SHOWNORMAL, SW_SHOWNORMAL,
         CRect(rectGiven.left, rectGiven.top, rectGiven.Width(), rectGiven.Height()), SW_SHOWNORMAL},
        // Damaged rectangles that still meet the work area are no placement:
        // sides so far apart that the width leaves an int, a width past any
        // window's, no size, upside down. The frame keeps its own size.
        {CRect(INT_MIN + 10, 100, INT_MAX - 10, 400), SW_SHOWNORMAL, SW_SHOWNORMAL,
         CRect(rectGiven.left, rectGiven.top, rectGiven.Width(), rectGiven.Height()), SW_SHOWNORMAL},
        {CRect(100, INT_MIN, 500, INT_MAX), SW_SHOWMAXIMIZED, SW_SHOWNORMAL,
         CRect(rectGiven.left, rectGiven.top, rectGiven.Width(), rectGiven.Height()), SW_SHOWNORMAL},
        {CRect(-100000, 100, 100000, 400), SW_SHOWNORMAL, SW_SHOWNORMAL,
         CRect(rectGiven.left, rectGiven.top, rectGiven.Width(), rectGiven.Height()), SW_SHOWNORMAL},
        {CRect(100, 100, 100, 400), SW_SHOWNORMAL, SW_SHOWNORMAL,
         CRect(rectGiven.left, rectGiven.top, rectGiven.Width(), rectGiven.Height()), SW_SHOWNORMAL},
        {CRect(500, 400, 100, 100), SW_SHOWNORMAL, SW_SHOWNORMAL,
         CRect(rectGiven.left, rectGiven.top, rectGiven.Width(), rectGiven.Height()), SW_SHOWNORMAL},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_workspace.StoreWindowPlacement(c.rectStored, 0, c.nStoredShow));
        // The application's show command is both input and output: it comes from the command line,
        // and OnPreCreateWindow may replace it with the stored one.
        m_app.m_nCmdShow = c.nCmdLineShow;
        // The structure is filled afresh for each case, because the call writes its result into
        // it.
        CREATESTRUCT cs = {};
        cs.hInstance = AfxGetInstanceHandle();
        cs.x = rectGiven.left;
        cs.y = rectGiven.top;
        cs.cx = rectGiven.Width();
        cs.cy = rectGiven.Height();
        m_frame.m_impl.OnPreCreateWindow(cs);
        EXPECT_EQ(c.rectExpected, CRect(cs.x, cs.y, cs.cx, cs.cy)) << c.rectStored.left << " " << c.nStoredShow;
        EXPECT_EQ(c.nExpectedShow, m_app.m_nCmdShow) << c.rectStored.left << " " << c.nStoredShow;
    }
    // A frame that saves no state restores none.
    m_frame.m_impl.m_bSaveState = FALSE;
    // Starts from zeros, so any value written by the call would show.
    CREATESTRUCT cs = {};
    cs.hInstance = AfxGetInstanceHandle();
    m_frame.m_impl.OnPreCreateWindow(cs);
    EXPECT_EQ(CRect(0, 0, 0, 0), CRect(cs.x, cs.y, cs.cx, cs.cy));
}

// Notes the frame group's calls and passes them on to the frames' answers.
class CRecordingFramesServices : public CZaraFramesWorkspaceServices {
public:
    std::vector<std::string> m_log;
    void SetInputMode(CZaraFrameImpl* p, int n) override
    {
        m_log.push_back("SetInputMode");
        CZaraFramesWorkspaceServices::SetInputMode(p, n);
    }
    void LoadBarsOfIdRange(CZaraFrameImpl* p) override
    {
        m_log.push_back("LoadBarsOfIdRange");
        CZaraFramesWorkspaceServices::LoadBarsOfIdRange(p);
    }
    void LoadTearOffBars(CZaraFrameImpl* p) override
    {
        m_log.push_back("LoadTearOffBars");
        CZaraFramesWorkspaceServices::LoadTearOffBars(p);
    }
    BOOL LoadDockState(CZaraFrameImpl* p, LPCTSTR s) override
    {
        m_log.push_back("LoadDockState");
        return CZaraFramesWorkspaceServices::LoadDockState(p, s);
    }
    void SetDockState(CZaraFrameImpl* p, CDockState& s) override
    {
        m_log.push_back("SetDockState");
        CZaraFramesWorkspaceServices::SetDockState(p, s);
    }
};

TEST_F(FrameStateTest, WorkspaceLoadCallsTheFrameGroupInOrder)
{
    // The frames' services are the registered ones.
    EXPECT_NE(nullptr, dynamic_cast<CZaraFramesWorkspaceServices*>(&CZaraWorkspace::GetServices()));
    // The recorder is a local object, so the registered services are remembered and put back
    // before the test ends.
    CZaraWorkspaceServices* pRegistered = &CZaraWorkspace::GetServices();
    CRecordingFramesServices services;
    CZaraWorkspace::SetServices(&services);

    MakeTearOff(0x5002, L"Torn", TRUE);
    ASSERT_TRUE(m_workspace.SaveState(nullptr, &m_frame.m_impl));
    // Written after SaveState, so that it replaces whatever input mode was saved and the load has
    // a known value, 3, to bring back.
    m_workspace.WriteInt(L"InputMode", 3);
    // Saving may have made calls of its own; only those of the load are compared.
    services.m_log.clear();
    ASSERT_TRUE(m_workspace.LoadState(nullptr, &m_frame.m_impl));
    CZaraWorkspace::SetServices(pRegistered);

    // The bars are loaded before the dock state is read and applied, so the state finds the bars
    // it refers to.
    const std::vector<std::string> expected = {"SetInputMode", "LoadBarsOfIdRange", "LoadTearOffBars",
                                               "LoadDockState", "SetDockState"};
    EXPECT_EQ(expected, services.m_log);
    EXPECT_EQ(3, m_frame.m_impl.m_nInputMode);
    using Bars = std::vector<std::pair<UINT, std::wstring>>;
    EXPECT_EQ((Bars{{0x5002, L"Torn"}}), TearOffs());
}

}  // namespace

namespace {

bool AllHeapsSound()
{
    return test_heap::EveryHeapIsSound();
}

}  // namespace

// A new user-defined toolbar gets the application's customise button, when
// the application names both its command and its text.
TEST_F(FrameStateTest, ANewUserToolbarGetsTheApplicationsCustomizeButton)
{
    m_frame.m_impl.m_uiUserToolbarFirst = 200;
    m_frame.m_impl.m_uiUserToolbarLast = 201;
    // The button needs both parts: a command of 0 or an empty text is enough to leave it out.
    const struct {
        UINT uiCmd;
        LPCWSTR pszText;
        bool bButton;
    } cases[] = {{0x8101, L"Add or Remove Buttons", true}, {0, L"Add or Remove Buttons", false}, {0x8101, L"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uiCmd);
        m_app.m_uiCustomizeCmd = c.uiCmd;
        m_app.m_strCustomizeText = c.pszText;
        CZaraToolBar* pBar = m_frame.m_impl.CreateNewToolbar(L"Mine");
        ASSERT_NE(nullptr, pBar);
        // The cast gives null for a bar without a customise button as well as for a button of
        // another class, so one check covers both.
        const auto* pButton = dynamic_cast<const CCustomizeButton*>(pBar->GetCustomizeButton());
        EXPECT_EQ(c.bButton, pButton != nullptr);
        if (pButton != nullptr) {
            EXPECT_EQ(c.uiCmd, pButton->GetCustomizeCmdId());
            EXPECT_STREQ(c.pszText, pButton->GetCustomizeItemText().GetString());
        }
        // The range holds two ids and there are three cases, so each bar has to go before the next
        // is made.
        EXPECT_TRUE(m_frame.m_impl.DeleteToolbar(pBar));
        test_pump::DispatchWaiting();
    }
}

TEST_F(FrameStateTest, FloatingUserToolbarsLeaveTheHeapSound)
{
    m_frame.m_impl.m_uiUserToolbarFirst = 200;
    m_frame.m_impl.m_uiUserToolbarLast = 201;
    CZaraToolBar* pFirst = m_frame.m_impl.CreateNewToolbar(L"First");
    CZaraToolBar* pSecond = m_frame.m_impl.CreateNewToolbar(L"Second");
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    // Each new bar floats in a mini frame of its own.
    CWnd* pFirstFrame = pFirst->GetParentMiniFrame(TRUE);
    CWnd* pSecondFrame = pSecond->GetParentMiniFrame(TRUE);
    ASSERT_NE(nullptr, pFirstFrame);
    ASSERT_NE(nullptr, pSecondFrame);
    EXPECT_NE(pFirstFrame, pSecondFrame);
    // The handles are taken now, because the mini frame objects may be gone once the bars are
    // deleted.
    const HWND hwndFrames[] = {pFirstFrame->GetSafeHwnd(), pSecondFrame->GetSafeHwnd()};
    EXPECT_TRUE(AllHeapsSound());

    EXPECT_TRUE(m_frame.m_impl.DeleteToolbar(pFirst));
    EXPECT_TRUE(m_frame.m_impl.DeleteToolbar(pSecond));
    // A mini frame goes through messages after it has lost its bar, so these have to run before
    // the windows are checked.
    test_pump::DispatchWaiting();
    // The emptied mini frames go, and nothing was freed twice on the way.
    for (HWND hwnd : hwndFrames)
        EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(m_frame.m_impl.m_listUserDefinedToolbars.IsEmpty());
    EXPECT_TRUE(AllHeapsSound());
}

// Asked by the application, loading makes the frame a menu bar of its menu.
TEST_F(FrameStateTest, LoadingMakesTheAskedForMenuBarFromTheFramesMenu)
{
    // A bar is made only if the application asks for it, the frame has a menu and no menu bar is
    // set yet. Each of the last three cases takes away one of these conditions.
    const struct {
        bool bAsked;
        bool bFrameMenu;
        bool bBarBefore;
        bool bMade;
    } cases[] = {
        {true, true, false, true},
        {false, true, false, false},
        {true, false, false, false},
        {true, true, true, false},
    };
    for (const auto& c : cases) {
        const HMENU hMenu = ::CreateMenu();
        ::AppendMenuW(hMenu, MF_STRING, 0x7001, L"&File");
        ::AppendMenuW(hMenu, MF_STRING, 0x7002, L"&Help");
        ASSERT_TRUE(::SetMenu(m_frame.GetSafeHwnd(), c.bFrameMenu ? hMenu : nullptr));
        // Its window is never created; it merely makes the frame's pointer non-null in the last
        // case.
        CZaraMenuBar own;
        if (c.bBarBefore) {
            m_frame.m_impl.m_pMenuBar = &own;
        }
        m_workspace.m_bMakeMenuBar = c.bAsked;
        EXPECT_TRUE(m_workspace.LoadState(nullptr, &m_frame.m_impl));

        CZaraMenuBar* pBar = m_frame.m_impl.m_pMenuBar;
        // Tells a bar made by the load from the one that the test had put there.
        const bool bMade = pBar != nullptr && pBar != &own;
        EXPECT_EQ(c.bMade, bMade) << "asked " << c.bAsked << ", menu " << c.bFrameMenu << ", bar " << c.bBarBefore;
        if (bMade) {
            EXPECT_TRUE(m_frame.m_impl.m_bOwnsMenuBar);
            EXPECT_EQ(m_frame.GetSafeHwnd(), ::GetParent(pBar->GetSafeHwnd()));
            EXPECT_EQ(AFX_IDW_MENUBAR, pBar->GetDlgCtrlID());
            EXPECT_EQ(nullptr, ::GetMenu(m_frame.GetSafeHwnd())) << "only the bar shows the menu";
            ASSERT_EQ(2, pBar->GetCount());
            EXPECT_EQ(CString(L"&File"), pBar->GetButton(0)->m_strText);
            EXPECT_EQ(CString(L"&Help"), pBar->GetButton(1)->m_strText);
            const DWORD dwStyle = pBar->GetBarStyle();
            EXPECT_EQ(static_cast<DWORD>(CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_ALIGN_TOP),
                      dwStyle & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_ALIGN_TOP));
            EXPECT_TRUE(m_frame.m_dockManager.GetControlBars().Find(pBar) != nullptr);
            // The dock manager has to drop the bar before it is destroyed and deleted, or it would
            // keep a stale pointer.
            m_frame.m_dockManager.RemoveControlBar(pBar);
            pBar->DestroyWindow();
            delete pBar;
        } else {
            EXPECT_EQ(c.bBarBefore ? &own : nullptr, pBar);
        }
        m_frame.m_impl.m_pMenuBar = nullptr;
        // The test has deleted the bar itself, so the frame must no longer count as its owner. The
        // menu is likewise taken off the frame before it is destroyed, which leaves the next case
        // a fresh start.
        m_frame.m_impl.m_bOwnsMenuBar = FALSE;
        m_workspace.m_bMakeMenuBar = FALSE;
        ::SetMenu(m_frame.GetSafeHwnd(), nullptr);
        ::DestroyMenu(hMenu);
    }
}

// The tools loaded with the state name their commands on the frame's menu bar.
TEST_F(FrameStateTest, LoadedUserToolsNameTheirCommandsOnTheFramesMenuBar)
{
    CZaraMenuBar bar;
    ASSERT_TRUE(bar.Create(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
    const HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_STRING, 0x7001, L"&Go");
    ::AppendMenuW(hMenu, MF_STRING, 0x7101, L"&Tool");
    bar.CreateFromMenu(hMenu, FALSE, TRUE);
    m_frame.m_impl.m_pMenuBar = &bar;
    // The ids 0x7101 to 0x7103 leave room for three tools. The first of them is the command of the
    // second menu item, so the first tool made belongs to that item.
    ASSERT_TRUE(m_workspace.EnableUserTools(0x7100, 0x7101, 0x7103));
    CZaraUserTool* pTool = g_pUserToolsManager->CreateNewTool();
    ASSERT_NE(nullptr, pTool);
    pTool->m_strName = L"Editor";
    ASSERT_TRUE(m_workspace.SaveState(nullptr, &m_frame.m_impl));
    ASSERT_EQ(2, bar.GetCount());
    // Naming the tool and saving the state do not touch the bar; the text changes only with the
    // load below.
    EXPECT_EQ(CString(L"&Tool"), bar.GetButton(1)->m_strText);

    ASSERT_TRUE(m_workspace.LoadState(nullptr, &m_frame.m_impl));
    ASSERT_EQ(2, bar.GetCount());
    EXPECT_EQ(CString(L"&Go"), bar.GetButton(0)->m_strText);
    // The button with the command 0x7101 takes the tool's name, while the one with 0x7001, outside
    // the tools' range, keeps its text.
    EXPECT_EQ(CString(L"Editor"), bar.GetButton(1)->m_strText);

    // The bar is a local object, so the frame has to forget it before its window and then the
    // object go.
    m_frame.m_impl.m_pMenuBar = nullptr;
    bar.DestroyWindow();
    ::DestroyMenu(hMenu);
}
