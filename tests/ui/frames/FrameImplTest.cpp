// The frame implementation: the frame list, keyboard routing, the F6 cycle.

#include "CZaraMenuBar.h"
#include "CZaraSplitterWnd.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarButton.h"
#include "CZaraVisualManager.h"
#include "FrameImplTestSupport.h"
#include "FrameOverlayPage.h"
#include "FramesTestSupport.h"
#include "HarnessIds.h"
#include "ZaraLookFramesTable.h"
#include "ZaraToolbarFrameTable.h"

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests the frame implementation through small frame windows: the global frame list, the answers
// to keys, the F6 cycle, the default menu and the closing of an overlay page. Much of what the
// tests touch is static and shared by the whole process, such as the visual manager, the customise
// mode and the key state function, so they put it back afterwards. Results come from return
// values, from the state of real windows and from recorders such as this vector, which the test
// look fills and the first test clears before use.
std::vector<CWnd*> g_removedActiveStates;

class CFrameListLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CFrameListLook)
public:
    // Keeps the bare pointer for comparison only; it says nothing about whether the window still
    // lives.
    void RemoveFrameActiveState(CWnd* pWnd) override { g_removedActiveStates.push_back(pWnd); }
};
IMPLEMENT_DYNCREATE(CFrameListLook, CZaraVisualManager)

int CountListed(CFrameWnd* pFrame)
{
    int n = 0;
    // Compares window handles, not object pointers, so a second entry for the same window counts
    // even if it is held through another object. GetNext moves the position on, which is why the
    // loop has no step of its own.
    const CList<CFrameWnd*, CFrameWnd*>& list = CZaraFrameImpl::GetFrameList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        n += list.GetNext(pos)->GetSafeHwnd() == pFrame->GetSafeHwnd() ? 1 : 0;
    return n;
}

TEST(FrameListTest, ListedOnceByHandleAndUnlistedRemovalOnlyTellsTheLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CFrameListLook));
    // Declared outside the inner block, so the frame is gone before the default look comes back.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    g_removedActiveStates.clear();
    {
        CImplTestFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
        // The frame entered the list by itself on WM_CREATE, so the AddFrame that follows is a
        // second one for the same handle and must leave the count at 1.
        EXPECT_EQ(1, CountListed(&frame));
        CZaraFrameImpl::AddFrame(&frame);
        EXPECT_EQ(1, CountListed(&frame));
        // The looks see the frame through the registered table.
        CArray<CWnd*, CWnd*> frames;
        zara::LookFrames().pfnGetFrames(frames);
        bool bSeen = false;
        for (INT_PTR i = 0; i < frames.GetSize(); i++)
            bSeen = bSeen || frames[i] == &frame;
        EXPECT_TRUE(bSeen);

        CZaraFrameImpl::RemoveFrame(&frame);
        EXPECT_EQ(0, CountListed(&frame));
        // A removal that finds the frame stays silent. Only the second call, with nothing left to
        // remove, reaches the look and records the frame.
        EXPECT_TRUE(g_removedActiveStates.empty());
        CZaraFrameImpl::RemoveFrame(&frame);
        EXPECT_EQ(std::vector<CWnd*>{&frame}, g_removedActiveStates);
    }
}

// Puts back the frame in-place servers record for their bars.
class RecordedFrameGuard {
public:
    // Saves the value on construction, so the guard has to be declared before the global is
    // changed.
    RecordedFrameGuard() : m_pSaved(g_pTopLevelFrameOverride) {}
    ~RecordedFrameGuard() { g_pTopLevelFrameOverride = m_pSaved; }
    RecordedFrameGuard(const RecordedFrameGuard&) = delete;
    RecordedFrameGuard& operator=(const RecordedFrameGuard&) = delete;

private:
    CFrameWnd* m_pSaved;
};

TEST(FrameListTest, TheLooksAlignBarsWithTheRecordedTopLevelFrame)
{
    RecordedFrameGuard guard;
    ASSERT_NE(nullptr, zara::LookFrames().pfnRecordedTopLevelFrame);
    CImplTestFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    // The casts give the list a single element type. Going from a frame to null shows that the
    // function reads the global at each call and passes a null on as it is.
    for (CFrameWnd* pRecorded : {static_cast<CFrameWnd*>(&frame), static_cast<CFrameWnd*>(nullptr)}) {
        g_pTopLevelFrameOverride = pRecorded;
        EXPECT_EQ(pRecorded, zara::LookFrames().pfnRecordedTopLevelFrame());
    }
    // While the test frame is whole: it leaves the frame list on WM_DESTROY.
    frame.DestroyWindow();
}

// A frame whose implementation asks for it loses its window region when
// the look sets the region; other frames keep theirs.
TEST(FrameListTest, AFrameAskingForNoRegionLosesItsRegion)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    for (BOOL bRemove : {FALSE, TRUE}) {
        CImplTestFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200), WS_POPUP | WS_VISIBLE));
        frame.m_impl.m_bRemoveWindowRegion = bRemove;
        // After a successful SetWindowRgn the system owns the region, so the test must not delete
        // this one.
        ASSERT_NE(0, frame.SetWindowRgn(::CreateRectRgn(0, 0, 100, 100), FALSE));
        CZaraVisualManager::GetInstance()->OnSetWindowRegion(&frame, CSize(300, 200));
        // GetWindowRgn copies into a region that already exists, hence the empty one made first.
        // The copy belongs to the test and is deleted once its kind is known.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const int nKind = ::GetWindowRgn(frame.GetSafeHwnd(), hRgn);
        ::DeleteObject(hRgn);
        // GetWindowRgn answers ERROR for a window without a region, and SIMPLEREGION for the
        // single rectangle set above.
        EXPECT_EQ(bRemove ? ERROR : SIMPLEREGION, nKind) << "remove " << bRemove;
        frame.DestroyWindow();
    }
}

// A toolbar button standing for an edit box that holds the focus.
class CFocusedEditButton : public CZaraToolbarButton {
public:
    BOOL HasFocus() const override { return m_bFocused; }
    BOOL m_bFocused = FALSE;
};

class ProcessKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make(CRect(0, 0, 400, 300)));
        // Both entries are virtual keys, Ctrl+S and a bare F5; the tests press these two to see
        // how accelerator keys are treated.
        ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY, VK_F5, 101}};
        m_hAccel = ::CreateAcceleratorTableW(accel, 2);
        m_frame.m_hAccelTable = m_hAccel;
    }
    void TearDown() override
    {
        // Reset here as well as in the test, because the flag is static and a test that stops
        // early would leave it on for the next one.
        CZaraToolBar::m_bCustomizeMode = FALSE;
        // The frame lets go of the table before the table is destroyed, so it holds no dead handle
        // while its window closes.
        m_frame.m_hAccelTable = nullptr;
        m_frame.DestroyWindow();
        ::DestroyAcceleratorTable(m_hAccel);
    }

    // The answer and the processed flag (-1: left alone).
    std::pair<BOOL, int> Press(int nKey, std::vector<int> held = {}, UINT message = WM_KEYDOWN)
    {
        // Replaces the key state function for this one press; the destructor puts the real one
        // back on return.
        HeldKeys keys(std::move(held));
        BOOL bProcessed = -1;
        const BOOL bAnswer = m_frame.m_impl.ProcessKeyboard(nKey, &bProcessed, message);
        return {bAnswer, bProcessed};
    }

    CImplTestFrame m_frame;
    HACCEL m_hAccel = nullptr;
};

TEST_F(ProcessKeyboardTest, DecisionTable)
{
    using R = std::pair<BOOL, int>;
    // Key 0 and, at the end, a disabled frame are turned away before the flag is written, so it
    // keeps its -1. The other presses here also answer FALSE but set the flag to TRUE.
    EXPECT_EQ(R(FALSE, -1), Press(0));
    // Keys of the accelerator table are left to the accelerators.
    EXPECT_EQ(R(FALSE, TRUE), Press('S', {VK_CONTROL}));
    EXPECT_EQ(R(FALSE, TRUE), Press(VK_F5));
    // Ctrl+Tab on a frame without MDI children opens no navigator.
    EXPECT_EQ(R(FALSE, TRUE), Press(VK_TAB, {VK_CONTROL}));
    // Pressed with the navigator off and then on: the answer is the same, since this frame has no
    // MDI children to list.
    m_frame.m_impl.m_bNavigatorEnabled = TRUE;
    EXPECT_EQ(R(FALSE, TRUE), Press(VK_TAB, {VK_CONTROL}));
    EXPECT_EQ(R(FALSE, TRUE), Press('A'));

    CZaraToolBar::m_bCustomizeMode = TRUE;
    EXPECT_EQ(R(FALSE, TRUE), Press('A'));
    CZaraToolBar::m_bCustomizeMode = FALSE;

    m_frame.EnableWindow(FALSE);
    EXPECT_EQ(R(FALSE, -1), Press('A'));
    m_frame.EnableWindow(TRUE);
}

TEST_F(ProcessKeyboardTest, MinimisedFrameSwallowsOrdinaryKeysButNotSystemKeys)
{
    m_frame.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(m_frame.IsIconic());
    EXPECT_TRUE(Press('A').first);
    // F5 is in the accelerator table, yet it is swallowed like any letter: being minimised is
    // decided before the table is looked at.
    EXPECT_TRUE(Press(VK_F5).first);
    // Alt+F4 and Alt+Space arrive as WM_SYSKEYDOWN and must go on, or a minimised frame could not
    // be closed or show its system menu from the keyboard.
    EXPECT_FALSE(Press(VK_F4, {VK_MENU}, WM_SYSKEYDOWN).first);
    EXPECT_FALSE(Press(VK_SPACE, {VK_MENU}, WM_SYSKEYDOWN).first);
}

// Records the keys sent to a window whose procedure it replaces.
struct KeyCounter {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_KEYDOWN)
            s_keys.push_back(static_cast<int>(wp));
        // Passes everything on to the replaced procedure, key messages included, so the counter
        // only watches.
        return ::CallWindowProcW(s_old, hwnd, msg, wp, lp);
    }
    // Static because a window procedure has no object; the counter can therefore stand in for one
    // window at a time.
    static inline WNDPROC s_old = nullptr;
    static inline std::vector<int> s_keys;
};

TEST_F(ProcessKeyboardTest, OpenNavigatorTakesEveryKeyFirst)
{
    CWnd navigator, child;
    ASSERT_TRUE(navigator.CreateEx(0, AfxRegisterWndClass(0), L"nav", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    // The key is expected at this child of the navigator window and not at the navigator itself,
    // so the child is the one whose procedure is replaced.
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &navigator, 1));
    KeyCounter::s_keys.clear();
    KeyCounter::s_old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(child.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeyCounter::Proc)));
    m_frame.m_impl.m_hwndNavigator = navigator.GetSafeHwnd();
    // A disabled frame otherwise answers FALSE, as DecisionTable shows. The TRUE below proves that
    // the navigator is asked before the frame's own state.
    m_frame.EnableWindow(FALSE);
    EXPECT_TRUE(Press(VK_RIGHT).first);
    EXPECT_EQ(std::vector<int>{VK_RIGHT}, KeyCounter::s_keys);
    // The navigator handle is forgotten and the child's own procedure restored before the windows
    // are destroyed, so the frame keeps no dead handle and the counter sees none of the closing
    // messages.
    m_frame.m_impl.m_hwndNavigator = nullptr;
    m_frame.EnableWindow(TRUE);
    ::SetWindowLongPtrW(child.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeyCounter::s_old));
    navigator.DestroyWindow();
}

TEST_F(ProcessKeyboardTest, FocusedToolbarControlGetsAcceleratorKeysUntranslated)
{
    CZaraToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(&m_frame));
    auto* pButton = new CFocusedEditButton;
    toolbar.InsertButton(pButton);
    pButton->m_bFocused = TRUE;
    // The answer is FALSE with and without the focused control. Only the flag tells them apart: 0
    // while the control has the focus, 1 when the same Ctrl+S is left to the accelerators.
    EXPECT_EQ(std::make_pair(FALSE, 0), Press('S', {VK_CONTROL}));
    pButton->m_bFocused = FALSE;
    EXPECT_EQ(std::make_pair(FALSE, 1), Press('S', {VK_CONTROL}));
    toolbar.DestroyWindow();
}

TEST(PlainHelpKeyTest, OnlyAFirstF1WithoutModifiers)
{
    struct Case {
        UINT message;
        WPARAM key;
        LPARAM lParam;
        std::vector<int> held;
        BOOL bExpected;
    };
    // Bit 30 of a key message's lParam is set when the key was already down, so the second case is
    // an auto-repeated F1 and does not count as a first press.
    const Case cases[] = {
        {WM_KEYDOWN, VK_F1, 0, {}, TRUE},
        {WM_KEYDOWN, VK_F1, 1 << 30, {}, FALSE},
        {WM_KEYDOWN, VK_F1, 0, {VK_SHIFT}, FALSE},
        {WM_KEYDOWN, VK_F1, 0, {VK_CONTROL}, FALSE},
        {WM_KEYDOWN, VK_F1, 0, {VK_MENU}, FALSE},
        {WM_KEYDOWN, VK_F2, 0, {}, FALSE},
        {WM_KEYUP, VK_F1, 0, {}, FALSE},
    };
    for (const Case& c : cases) {
        // Made anew in each round, so a modifier held in one case is not still down in the next.
        HeldKeys keys(c.held);
        MSG msg = {};
        msg.message = c.message;
        msg.wParam = c.key;
        msg.lParam = c.lParam;
        EXPECT_EQ(c.bExpected, CZaraFrameImpl::IsPlainHelpKey(&msg)) << c.key << " " << c.lParam;
    }
}

// A docking pane that takes the focus in the F6 cycle.
class CFocusBar : public CFixtureBar {
public:
    CFocusBar() : CFixtureBar(40) {}
    BOOL CanFocus() const override { return TRUE; }
};

class PaneCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make(CRect(0, 0, 500, 400)));
        m_frame.ShowWindow(SW_SHOW);
    }
    void TearDown() override { m_frame.DestroyWindow(); }

    void MakeSplitter()
    {
        ASSERT_TRUE(m_splitter.CreateStatic(&m_frame, 1, 2));
        ASSERT_TRUE(m_splitter.CreateView(0, 0, RUNTIME_CLASS(CFramesTestView), CSize(100, 100), nullptr));
        ASSERT_TRUE(m_splitter.CreateView(0, 1, RUNTIME_CLASS(CFramesTestView), CSize(100, 100), nullptr));
        m_splitter.MoveWindow(0, 60, 400, 300);
        m_splitter.RecalcLayout();
    }
    void MakeBar()
    {
        ASSERT_TRUE(m_bar.Make(&m_frame, 0x3001, CBRS_TOP, L"Pane"));
        m_frame.AddControlBar(&m_bar);
        // A child that takes the focus inside the pane.
        ASSERT_TRUE(m_barChild.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &m_bar, 1));
    }
    // F6 (or Shift+F6) as the frame's OnCommand handles it: the frame's
    // answer, else the splitter's own cycling.
    void Cycle(BOOL bPrev)
    {
        if (!m_frame.m_impl.ProcessNextPaneCommand(bPrev, &m_frame)) {
            // A splitter pane is a direct child of its splitter, so the focus window's parent is
            // enough to find it. Anywhere else the downcast gives null and the focus stays where
            // it is.
            CSplitterWnd* pSplitter = DYNAMIC_DOWNCAST(CSplitterWnd, CWnd::GetFocus()->GetParent());
            if (pSplitter != nullptr && pSplitter->CanActivateNext(bPrev))
                pSplitter->ActivateNext(bPrev);
        }
    }
    CWnd* Pane(int col) { return m_splitter.GetPane(0, col); }
    // Where the focus is: 0 and 1 the panes, 2 the docking bar, -1 elsewhere.
    int Where()
    {
        HWND hwndFocus = ::GetFocus();
        if (hwndFocus == Pane(0)->GetSafeHwnd())
            return 0;
        if (hwndFocus == Pane(1)->GetSafeHwnd())
            return 1;
        // The bar counts as focused also when its edit child has the focus, since IsChild covers
        // descendants at any depth.
        if (hwndFocus == m_bar.GetSafeHwnd() || ::IsChild(m_bar.GetSafeHwnd(), hwndFocus))
            return 2;
        return -1;
    }

    CImplTestFrame m_frame;
    CZaraSplitterWnd m_splitter;
    CFocusBar m_bar;
    CWnd m_barChild;
};

TEST_F(PaneCycleTest, F6GoesThroughSplitterPanesAndDockingBars)
{
    MakeSplitter();
    MakeBar();
    m_frame.SetActiveView(static_cast<CView*>(Pane(0)));
    Pane(0)->SetFocus();
    ASSERT_EQ(0, Where());
    std::vector<int> forward;
    for (int i = 0; i < 3; i++) {
        Cycle(FALSE);
        forward.push_back(Where());
    }
    // From pane 0 the first F6 goes to pane 1, the second leaves the splitter for the bar (2) and
    // the third comes round to pane 0. The backward run starts there and passes the same places in
    // reverse: 2, 1, 0.
    EXPECT_EQ((std::vector<int>{1, 2, 0}), forward);
    EXPECT_FALSE(m_splitter.m_bWrapPanes);

    std::vector<int> backward;
    for (int i = 0; i < 3; i++) {
        Cycle(TRUE);
        backward.push_back(Where());
    }
    EXPECT_EQ((std::vector<int>{2, 1, 0}), backward);
}

TEST_F(PaneCycleTest, OnlyAViewAndNoBarDoesNothing)
{
    // Made through its class record and never deleted here: a view deletes itself when its window
    // is destroyed, which happens together with the frame.
    CFramesTestView* pView = static_cast<CFramesTestView*>(RUNTIME_CLASS(CFramesTestView)->CreateObject());
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_frame,
                              AFX_IDW_PANE_FIRST, nullptr));
    m_frame.SetActiveView(pView);
    pView->SetFocus();
    // With no other pane or bar to go to, both directions answer FALSE, and the focus must not
    // have moved.
    EXPECT_FALSE(m_frame.m_impl.ProcessNextPaneCommand(FALSE, &m_frame));
    EXPECT_FALSE(m_frame.m_impl.ProcessNextPaneCommand(TRUE, &m_frame));
    EXPECT_EQ(pView->GetSafeHwnd(), ::GetFocus());
}

TEST(FrameDefaultMenuTest, FollowsTheMenuBarThroughAReset)
{
    CImplTestFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 400, 300)));
    CZaraMenuBar bar;
    ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
    const HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_HARNESS));
    ASSERT_NE(nullptr, hMenu);
    frame.SetMenu(CMenu::FromHandle(hMenu));
    frame.m_impl.m_nIDDefaultResource = IDR_HARNESS;
    // The menu is put on the frame first so that there is one to take over. Handing over the bar
    // makes it the default menu and takes it off the window, which is why GetMenu gives null
    // afterwards.
    frame.m_impl.SetMenuBar(&bar);
    EXPECT_EQ(hMenu, frame.m_impl.GetDefaultMenu());
    EXPECT_EQ(nullptr, ::GetMenu(frame.GetSafeHwnd()));

    // The reset loads the menu anew and destroys the old one: the frame
    // must not keep the dead handle.
    bar.ResetToolbar();
    const HMENU hNew = bar.GetDefaultMenu();
    ASSERT_NE(hMenu, hNew);
    EXPECT_FALSE(::IsMenu(hMenu));
    EXPECT_EQ(hNew, frame.m_impl.GetDefaultMenu());
    // The stored handle is checked beside the getter: if it still held the old value, the frame
    // would go on using a menu that IsMenu no longer knows.
    EXPECT_EQ(hNew, frame.m_impl.m_hDefaultMenu);
    EXPECT_TRUE(::IsMenu(frame.m_impl.GetDefaultMenu()));

    // Without a bar window the frame keeps what it had.
    frame.m_impl.m_pMenuBar = nullptr;
    bar.DestroyWindow();
    EXPECT_EQ(hNew, frame.m_impl.GetDefaultMenu());
    frame.DestroyWindow();
}

}  // namespace

namespace {

// An overlay page that closes only when told to.
class TestOverlayPage : public FrameOverlayPage {
public:
    BOOL bCloses = FALSE;
    void ClosePage() override
    {
        // Refusing means simply not calling the base: the window stays, and the frame has to
        // notice that the page did not go.
        if (bCloses)
            FrameOverlayPage::ClosePage();
    }
};

}  // namespace

TEST(FrameOverlayPageClose, FrameKeepsAPageThatRefusesAndForgetsOneThatCloses)
{
    CImplTestFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    CZaraFrameImpl& impl = frame.m_impl;
    EXPECT_TRUE(impl.CloseOverlayPage(1)) << "no page";
    TestOverlayPage page;
    ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), L"Page", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    page.m_bOwnClose = TRUE;
    impl.m_pOverlayPage = &page;
    EXPECT_FALSE(impl.CloseOverlayPage(1));
    EXPECT_EQ(&page, impl.m_pOverlayPage);
    page.bCloses = TRUE;
    // A successful close does two things, checked below: the frame drops its pointer and the
    // page's window is destroyed.
    EXPECT_TRUE(impl.CloseOverlayPage(0));
    EXPECT_EQ(nullptr, impl.m_pOverlayPage);
    EXPECT_EQ(nullptr, page.GetSafeHwnd());

    // The frame's closing destroys a page without asking.
    TestOverlayPage other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"Other", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    other.m_bOwnClose = TRUE;
    impl.m_pOverlayPage = &other;
    // This page's bCloses is still FALSE, so asking it through ClosePage would leave its window
    // standing. That the window is gone shows OnClose took another way.
    impl.OnClose();
    EXPECT_EQ(nullptr, impl.m_pOverlayPage);
    EXPECT_EQ(nullptr, other.GetSafeHwnd());
    frame.DestroyWindow();
}
