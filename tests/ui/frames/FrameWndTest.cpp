// The single-document frame: layout of bars and view, the size paths,
// view-bar commands, close and destroy, and what it answers docking and
// the toolbars.

#include "CZaraFrameWnd.h"
#include "CZaraEdit.h"
#include "CZaraEditDropDownList.h"
#include "CZaraMenuBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupWindow.h"
#include "CZaraShadowManager.h"
#include "CZaraSlider.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraSplitterWnd.h"
#include "CZaraStatusBar.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "FramesTestSupport.h"
#include "FrameImplTestSupport.h"
#include "CZaraDockingControlBar.h"
#include "CZaraToolbarButton.h"
#include "ScopedRestore.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "ZaraFramesRibbonTable.h"
#include "ZaraToolbarFrameTable.h"

#include <afxole.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_destroyed;

// A child that notes when its window goes.
template <class Base>
class CNoted : public Base {
public:
    explicit CNoted(const char* pszName) : m_strName(pszName) {}
    BOOL Make(CWnd* pParent)
    {
        return this->CWnd::CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                                    pParent, 0x100);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            g_destroyed.push_back(m_strName);
        return Base::WindowProc(message, wParam, lParam);
    }
    std::string m_strName;
};

// A bar that counts the dock manager's full relayouts.
class CCountingBar : public CFixtureBar {
public:
    CCountingBar() : CFixtureBar(28) {}
    void AdjustLayout() override { ++m_nLayouts; }
    int m_nLayouts = 0;
};

// A document that may refuse to let its frame close.
class CRefusingDoc : public CDocument {
public:
    BOOL CanCloseFrame(CFrameWnd* pFrame) override
    {
        m_bInCloseSeen = static_cast<CZaraFrameWnd*>(pFrame)->m_bInClose;
        return !m_bRefuse;
    }
    BOOL m_bRefuse = TRUE;
    BOOL m_bInCloseSeen = FALSE;
};

// A frame as an application's main frame makes it: a 1x2 splitter client,
// a toolbar docked at the top and the status bar.
class CSdiTestFrame : public CZaraFrameWnd {
public:
    using CZaraFrameWnd::OnCommand;

    BOOL Make(CCreateContext* pContext = nullptr, DWORD dwStyle = WS_OVERLAPPEDWINDOW)
    {
        if (!Create(nullptr, L"frame", dwStyle, CRect(0, 0, 500, 400), nullptr, nullptr, 0, pContext))
            return FALSE;
        if (!m_toolbar.Make(this, AFX_IDW_TOOLBAR, CBRS_TOP, L"Standard") || !m_status.Create(this))
            return FALSE;
        static const UINT indicators[] = {0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        m_status.SetIndicators(indicators, 4);
        DockControlBar(&m_toolbar);
        RecalcLayout();
        return TRUE;
    }

    // Views of a document the test owns.
    BOOL MakeFor(CDocument& doc)
    {
        doc.m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        return Make(&context);
    }

    void AdjustDockingLayout(HDWP hdwp = nullptr) override
    {
        ++m_nAdjustDockingLayouts;
        CZaraFrameWnd::AdjustDockingLayout(hdwp);
    }
    BOOL OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext) override
    {
        if (m_bPlainView)
            return (new CFramesTestView)->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
                                                 AFX_IDW_PANE_FIRST, pContext);
        return m_splitter.CreateStatic(this, 1, 2) &&
               m_splitter.CreateView(0, 0, RUNTIME_CLASS(CFramesTestView), CSize(150, 100), pContext) &&
               m_splitter.CreateView(0, 1, RUNTIME_CLASS(CFramesTestView), CSize(150, 100), pContext);
    }

    CRect ChildRect(const CWnd& wnd) const { return ::ChildRect(this, &wnd); }
    // Where the view belongs: what the docked bars leave, less the border.
    CRect ExpectedClientRect() const
    {
        CRect rect = m_dockMgr.GetClientAreaBounds();
        rect.left += m_rectBorder.left;
        rect.top += m_rectBorder.top;
        rect.right -= m_rectBorder.right;
        rect.bottom -= m_rectBorder.bottom;
        return rect;
    }

    CZaraSplitterWnd m_splitter;
    CCountingBar m_toolbar;
    CZaraStatusBar m_status;
    int m_nAdjustDockingLayouts = 0;
    BOOL m_bPlainView = FALSE;

protected:
    // The fixture owns the object.
    void PostNcDestroy() override {}
};

// A frame that notes the commands it receives; the test owns the object.
template <class Base>
class CCommandsNoted : public Base {
public:
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return Base::OnCommand(wParam, lParam);
    }
    void PostNcDestroy() override {}
};
using CRecordingFrame = CCommandsNoted<CFrameWnd>;

class CCheckCmdUI : public CCmdUI {
public:
    explicit CCheckCmdUI(UINT nID) { m_nID = nID; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    int m_nCheck = -1;
};

BOOL Visible(CWnd& wnd)
{
    return (wnd.GetStyle() & WS_VISIBLE) != 0;
}

class FrameWndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_frame.Make()); }
    void TearDown() override
    {
        CZaraToolBar::m_bCustomizeMode = FALSE;
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
    }

    CSdiTestFrame m_frame;
};

TEST_F(FrameWndTest, ViewTakesWhatTheDockedBarsLeave)
{
    struct Step {
        const char* pszName;
        void (*pfnDo)(CSdiTestFrame& frame);
    };
    const Step steps[] = {
        {"create", [](CSdiTestFrame&) {}},
        {"resize", [](CSdiTestFrame& f) { f.SetWindowPos(nullptr, 0, 0, 620, 450, SWP_NOMOVE | SWP_NOZORDER); }},
        {"maximise", [](CSdiTestFrame& f) { f.ShowWindow(SW_MAXIMIZE); }},
        {"restore", [](CSdiTestFrame& f) { f.ShowWindow(SW_RESTORE); }},
        {"border", [](CSdiTestFrame& f) {
             CRect rect(3, 5, 7, 11);
             f.NegotiateBorderSpace(CFrameWnd::borderSet, rect);
         }},
    };
    for (const Step& step : steps) {
        step.pfnDo(m_frame);
        const CRect rectView = m_frame.ChildRect(m_frame.m_splitter);
        EXPECT_EQ(m_frame.ExpectedClientRect(), rectView) << step.pszName;
        // Between the toolbar and the status bar, under both in Z order.
        EXPECT_EQ(m_frame.ChildRect(m_frame.m_toolbar).bottom + m_frame.m_rectBorder.top, rectView.top)
            << step.pszName;
        EXPECT_EQ(m_frame.ChildRect(m_frame.m_status).top - m_frame.m_rectBorder.bottom, rectView.bottom)
            << step.pszName;
        EXPECT_EQ(nullptr, m_frame.m_splitter.GetNextWindow(GW_HWNDNEXT)) << step.pszName;
    }
    EXPECT_NE(0u, m_frame.m_splitter.GetStyle() & WS_CLIPSIBLINGS);
}

TEST(FrameWndViewTest, APlainViewClipsItsSiblingsAndChildren)
{
    CSdiTestFrame frame;
    frame.m_bPlainView = TRUE;
    ASSERT_TRUE(frame.Make());
    CWnd* pView = frame.GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(static_cast<DWORD>(WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              pView->GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(frame.ExpectedClientRect(), frame.ChildRect(*pView));
    frame.DestroyWindow();
}

TEST_F(FrameWndTest, SizePaths)
{
    m_frame.m_frameImpl.m_uiUserToolbarFirst = 200;
    m_frame.m_frameImpl.m_uiUserToolbarLast = 200;
    CZaraToolBar* pFloating = m_frame.m_frameImpl.CreateNewToolbar(L"Floating");
    ASSERT_NE(nullptr, pFloating);
    CWnd* pMiniFrame = pFloating->GetParentMiniFrame(TRUE);
    ASSERT_NE(nullptr, pMiniFrame);
    pMiniFrame->ShowWindow(SW_SHOWNOACTIVATE);

    auto reset = [this] {
        m_frame.m_nAdjustDockingLayouts = 0;
        m_frame.m_toolbar.m_nLayouts = 0;
    };
    // A plain resize: one docking layout, no full relayout.
    reset();
    m_frame.SetWindowPos(nullptr, 0, 0, 560, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(1, m_frame.m_nAdjustDockingLayouts);
    EXPECT_EQ(0, m_frame.m_toolbar.m_nLayouts);
    EXPECT_FALSE(m_frame.m_bLastSizeMaximized);

    // Maximise and restore lay everything out again.
    for (int nShow : {SW_MAXIMIZE, SW_RESTORE}) {
        reset();
        m_frame.ShowWindow(nShow);
        EXPECT_GT(m_frame.m_toolbar.m_nLayouts, 0) << nShow;
        EXPECT_EQ(nShow == SW_MAXIMIZE, m_frame.m_bLastSizeMaximized);
    }

    // Minimise hides the floating toolbar and lays nothing out.
    reset();
    m_frame.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(m_frame.m_bMinimized);
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    EXPECT_EQ(0, m_frame.m_nAdjustDockingLayouts);
    EXPECT_EQ(0, m_frame.m_toolbar.m_nLayouts);

    // Back from the minimised state to the normal size: the plain path, and
    // the floating toolbar comes back.
    reset();
    m_frame.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(m_frame.m_bMinimized);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    EXPECT_EQ(0, m_frame.m_toolbar.m_nLayouts);

    EXPECT_TRUE(m_frame.m_frameImpl.DeleteToolbar(pFloating));
    test_pump::DispatchWaiting();
}

TEST_F(FrameWndTest, ViewBarCommands)
{
    // The status bar listed itself with the frame when it was made.
    ASSERT_EQ(&m_frame.m_status, m_frame.GetControlBar(AFX_IDW_STATUS_BAR));

    CCheckCmdUI update(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(m_frame.OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &update, nullptr));
    EXPECT_EQ(1, update.m_nCheck);

    m_frame.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(Visible(m_frame.m_status));
    EXPECT_TRUE(m_frame.OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &update, nullptr));
    EXPECT_EQ(0, update.m_nCheck);

    m_frame.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(Visible(m_frame.m_status));

    // No rebar: the update and the command route on.
    CCheckCmdUI rebar(ID_VIEW_REBAR);
    EXPECT_FALSE(m_frame.OnCmdMsg(ID_VIEW_REBAR, CN_UPDATE_COMMAND_UI, &rebar, nullptr));
    EXPECT_EQ(-1, rebar.m_nCheck);
    EXPECT_FALSE(m_frame.OnCmdMsg(ID_VIEW_REBAR, CN_COMMAND, nullptr, nullptr));
}

TEST_F(FrameWndTest, NoCommandRunsWhileToolbarsAreCustomised)
{
    CZaraToolBar::m_bCustomizeMode = TRUE;
    EXPECT_FALSE(m_frame.OnCommand(ID_VIEW_STATUS_BAR, 0));
    EXPECT_TRUE(Visible(m_frame.m_status));
    CZaraToolBar::m_bCustomizeMode = FALSE;
    EXPECT_TRUE(m_frame.OnCommand(ID_VIEW_STATUS_BAR, 0));
    EXPECT_FALSE(Visible(m_frame.m_status));
}

TEST_F(FrameWndTest, CloseInPrintPreviewClosesOnlyThePreview)
{
    CRecordingFrame preview;
    ASSERT_TRUE(preview.Create(nullptr, L"preview", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100)));
    m_frame.m_pPrintPreviewFrame = &preview;

    m_frame.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_frame.GetSafeHwnd()));
    EXPECT_EQ(std::vector<UINT>{AFX_ID_PREVIEW_CLOSE}, preview.m_commands);
    EXPECT_EQ(nullptr, m_frame.m_pPrintPreviewFrame);
    EXPECT_FALSE(m_frame.m_bInClose);

    m_frame.SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(m_frame.GetSafeHwnd()));
    EXPECT_EQ(1u, preview.m_commands.size());
    preview.DestroyWindow();
}

TEST(FrameWndCloseTest, RefusedCloseLeavesTheFrameNotClosing)
{
    CRefusingDoc doc;
    CSdiTestFrame frame;
    ASSERT_TRUE(frame.MakeFor(doc));
    frame.SetActiveView(static_cast<CView*>(frame.m_splitter.GetPane(0, 0)));

    frame.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(frame.GetSafeHwnd()));
    // Closing while the documents were asked, no longer closing after.
    EXPECT_TRUE(doc.m_bInCloseSeen);
    EXPECT_FALSE(frame.m_bInClose);

    doc.m_bRefuse = FALSE;
    frame.SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(frame.GetSafeHwnd()));
}

TEST_F(FrameWndTest, SlidersAreDestroyedAfterEveryOtherChild)
{
    g_destroyed.clear();
    CNoted<CWnd> first("first");
    // A slider deletes itself with its window.
    CNoted<CZaraSlider>& slider = *new CNoted<CZaraSlider>("slider");
    CNoted<CWnd> last("last");
    ASSERT_TRUE(first.Make(&m_frame));
    ASSERT_TRUE(last.Make(&m_frame));
    ASSERT_TRUE(slider.Make(&m_frame));
    // On top of the Z order, where a plain walk would take it first.
    slider.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    m_frame.DestroyWindow();
    ASSERT_EQ(3u, g_destroyed.size());
    EXPECT_EQ("slider", g_destroyed.back());
    EXPECT_FALSE(m_frame.m_dockMgr.IsLayoutEnabled());
}


MSG KeyMessage(CWnd& wnd, UINT message, WPARAM wParam)
{
    MSG msg = {};
    msg.hwnd = wnd.GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = 1;
    return msg;
}

// A close the documents refused leaves nothing closing: a docking pane that
// drops its caption afterwards still has its frame recomputed and gives the
// caption's room to its window.
TEST(FrameWndCloseTest, APaneDroppingItsCaptionAfterARefusedCloseGivesTheRoomToItsWindow)
{
    ASSERT_EQ(nullptr, AfxGetMainWnd()) << "the pane asks its own frame";
    CRefusingDoc doc;
    CSdiTestFrame frame;
    ASSERT_TRUE(frame.MakeFor(doc));
    frame.SetActiveView(static_cast<CView*>(frame.m_splitter.GetPane(0, 0)));
    CZaraDockingControlBar pane;
    pane.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(pane.Create(L"Pane", &frame, CRect(0, 0, 150, 200), TRUE, 0x7403, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
    frame.RecalcLayout();
    const int nCaption = pane.GetCaptionHeight();
    ASSERT_LT(0, nCaption);
    CRect rectBefore;
    pane.GetClientRect(rectBefore);

    frame.SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(frame.GetSafeHwnd()));
    pane.EnableGripper(FALSE);
    CRect rectAfter;
    pane.GetClientRect(rectAfter);
    EXPECT_EQ(CRect(0, 0, rectBefore.Width(), rectBefore.Height() + nCaption), rectAfter);

    pane.DestroyWindow();
    doc.m_bRefuse = FALSE;
    frame.DestroyWindow();
}

// A minimised frame still closes on Alt+F4: the system key goes on to the
// window's own processing.
TEST(FrameWndKeysTest, AMinimisedFrameClosesOnAltF4)
{
    CSdiTestFrame frame;
    ASSERT_TRUE(frame.Make());
    frame.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(frame.IsIconic());
    const HWND hFrame = frame.GetSafeHwnd();
    {
        HeldKeys keys({VK_MENU});
        MSG msg = KeyMessage(frame, WM_SYSKEYDOWN, VK_F4);
        msg.lParam |= KF_ALTDOWN << 16;
        if (!frame.PreTranslateMessage(&msg))
            ::DispatchMessage(&msg);
    }
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hFrame));
    if (::IsWindow(hFrame))
        frame.DestroyWindow();
}

// A frame that notes Windows' own menu activation by the keyboard and does
// not start it.
class CKeyMenuFrame : public CSdiTestFrame {
public:
    std::vector<std::string> m_seen;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
            m_seen.push_back("keyboard menu");
            return 0;
        }
        return CSdiTestFrame::WindowProc(message, wParam, lParam);
    }
};

// Alt with a letter the menu bar takes, then Alt released: as WM_KEYUP the
// release starts no keyboard menu of Windows' own and leaves the focus; as
// WM_SYSKEYUP it moves the focus into the menu bar, as every Alt release.
TEST(FrameWndKeysTest, TheAltReleaseAfterAMnemonicStartsNoMenuOfWindowsOwn)
{
    const UINT kOpen = 0x7301;
    const ScopedValue<BOOL> win8(g_globalData.m_bIsWin8OrLater, TRUE);
    const struct {
        const char* pszName;
        UINT nRelease;
        LPARAM lParam;
        bool bFocusInBar;
    } cases[] = {
        {"released as WM_KEYUP", WM_KEYUP, static_cast<LPARAM>(0xC0000001), false},
        {"released as WM_SYSKEYUP", WM_SYSKEYUP, static_cast<LPARAM>(0xE0000001), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CKeyMenuFrame frame;
        ASSERT_TRUE(frame.Make());
        CZaraMenuBar menuBar;
        ASSERT_TRUE(menuBar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
        menuBar.InsertButton(new CZaraToolbarButton(kOpen, -1, L"&Open"));
        menuBar.RebuildAccelerationKeys();
        frame.ShowWindow(SW_SHOW);
        frame.SetForegroundWindow();
        CWnd* pView = frame.m_splitter.GetPane(0, 0);
        pView->SetFocus();
        ASSERT_EQ(pView->GetSafeHwnd(), ::GetFocus());
        // Windows forgets any Alt it saw before.
        ::DefWindowProcW(pView->GetSafeHwnd(), WM_KEYUP, 'X', 0xC0000001);
        auto key = [&](UINT message, WPARAM wParam, LPARAM lParam) {
            MSG msg = KeyMessage(*pView, message, wParam);
            msg.lParam = lParam;
            if (!CWnd::WalkPreTranslateTree(frame.GetSafeHwnd(), &msg))
                ::DispatchMessage(&msg);
        };
        {
            HeldKeys keys({VK_MENU});
            key(WM_SYSKEYDOWN, VK_MENU, 0x20000001);
            key(WM_SYSKEYDOWN, 'O', 0x20000001);
        }
        key(c.nRelease, VK_MENU, c.lParam);
        EXPECT_EQ(std::vector<std::string>{}, frame.m_seen);
        EXPECT_EQ(c.bFocusInBar ? menuBar.GetSafeHwnd() : pView->GetSafeHwnd(), ::GetFocus());
        MSG msg;
        while (::PeekMessage(&msg, frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        }
        menuBar.DestroyWindow();
        frame.DestroyWindow();
    }
}

TEST(FrameWndKeysTest, EscapeLeavesFullScreenButNotInPrintPreview)
{
    const UINT kFullScreenCommand = 0x8001;
    CCommandsNoted<CSdiTestFrame> frame;
    ASSERT_TRUE(frame.Make());
    frame.m_frameImpl.m_FullScreenMgr.m_bFullScreenOn = TRUE;
    frame.m_frameImpl.m_FullScreenMgr.m_nRestoreCmd = kFullScreenCommand;
    CWnd* pView = frame.m_splitter.GetPane(0, 0);

    MSG msg = KeyMessage(*pView, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(frame.PreTranslateMessage(&msg));
    EXPECT_EQ(std::vector<UINT>{kFullScreenCommand}, frame.m_commands);

    frame.m_commands.clear();
    frame.m_dockMgr.SetPrintPreviewMode(TRUE);
    EXPECT_FALSE(frame.PreTranslateMessage(&msg));
    EXPECT_TRUE(frame.m_commands.empty());
    frame.m_dockMgr.SetPrintPreviewMode(FALSE);
    frame.m_frameImpl.m_FullScreenMgr.m_bFullScreenOn = FALSE;
    frame.DestroyWindow();
}

// A window that counts the cancel-mode requests it gets.
template <class Base>
class CCancelNoted : public Base {
public:
    int m_nCancels = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CANCELMODE)
            ++m_nCancels;
        return Base::WindowProc(message, wParam, lParam);
    }
};
// A divider of docked bars being dragged: it holds the mouse capture.
using CCapturingSlider = CCancelNoted<CZaraSlider>;

// An edit in a view of the frame with its suggestion list open: the frame
// gives the typed keys to the list, and every key acts once, on the list
// (Up, Down) or in the edit (caret keys, characters).
TEST_F(FrameWndTest, AnEditsSuggestionListAndTheEditEachTakeAKeyOnce)
{
    CWnd* pView = m_frame.m_splitter.GetPane(0, 0);
    ASSERT_NE(nullptr, pView);
    CZaraEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(5, 5, 140, 27), pView, 4711));
    m_frame.ShowWindow(SW_SHOW);
    m_frame.SetForegroundWindow();
    edit.SetFocus();
    ASSERT_EQ(edit.GetSafeHwnd(), ::GetFocus());
    edit.SetWindowText(L"abcd");
    CStringList lstItems;
    for (LPCWSTR lpsz : {L"one", L"two", L"three"})
        lstItems.AddTail(lpsz);
    edit.ShowAutoCompleteList(lstItems);
    CZaraEditDropDownList* pList = edit.GetAutoCompleteList();
    ASSERT_NE(nullptr, pList);
    ASSERT_EQ(pList, CZaraPopupMenu::GetActive());
    // The program's loop: the windows from the edit up to the frame see the
    // key first; what they leave goes on to the edit as a key and its
    // character.
    auto press = [&edit](UINT nKey) {
        MSG msg = KeyMessage(edit, WM_KEYDOWN, nKey);
        if (!CWnd::WalkPreTranslateTree(edit.GetTopLevelParent()->GetSafeHwnd(), &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        test_pump::DispatchWaiting();
    };
    auto caret = [&edit] {
        int nStart = -1, nEnd = -1;
        edit.GetSel(nStart, nEnd);
        return nEnd;
    };

    press(VK_DOWN);
    EXPECT_EQ(0, pList->GetCurSel());
    press(VK_DOWN);
    EXPECT_EQ(1, pList->GetCurSel());
    press(VK_UP);
    EXPECT_EQ(0, pList->GetCurSel());

    struct Case {
        const char* pszName;
        int nFrom;
        UINT nKey;
        int nTo;
    };
    const Case cases[] = {
        {"left", 2, VK_LEFT, 1},
        {"right", 2, VK_RIGHT, 3},
        {"home", 2, VK_HOME, 0},
        {"end", 2, VK_END, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        edit.SetSel(c.nFrom, c.nFrom);
        press(c.nKey);
        EXPECT_EQ(c.nTo, caret());
        EXPECT_EQ(pList, edit.GetAutoCompleteList());
    }
    // A character still reaches the edit, once.
    edit.SetSel(4, 4);
    press('X');
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_STREQ(L"abcdx", strText);

    edit.CloseAutoCompleteList();
    edit.DestroyWindow();
}

TEST_F(FrameWndTest, EscapeCancelsADividerDrag)
{
    // A slider deletes itself with its window.
    CCapturingSlider& slider = *new CCapturingSlider;
    ASSERT_TRUE(slider.CWnd::CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 4, 40),
                                      &m_frame, 0x101));
    slider.SetCapture();
    ASSERT_EQ(&slider, CWnd::GetCapture());
    MSG msg = KeyMessage(slider, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(m_frame.PreTranslateMessage(&msg));
    EXPECT_EQ(1, slider.m_nCancels);
    ::ReleaseCapture();

    // Without a drag Escape goes on to the accelerators and the window.
    EXPECT_FALSE(m_frame.PreTranslateMessage(&msg));
    EXPECT_EQ(1, slider.m_nCancels);
    slider.DestroyWindow();
}

// Escape while a pane is dragged over the smart-docking markers tells the
// dragged frame to cancel; without markers it is left alone.
TEST_F(FrameWndTest, EscapeCancelsADragOverTheSmartDockingMarkers)
{
    CCancelNoted<CWnd> dragged;
    ASSERT_TRUE(dragged.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
    CZaraSmartDockingManager* pSmart = m_frame.m_dockMgr.GetSmartDockingManager();
    ASSERT_NE(nullptr, pSmart);
    pSmart->Start(&dragged);
    pSmart->ShowMarkers(TRUE);
    ASSERT_TRUE(pSmart->AreMarkersShown());
    MSG msg = KeyMessage(m_frame, WM_KEYDOWN, VK_ESCAPE);
    m_frame.PreTranslateMessage(&msg);
    EXPECT_EQ(1, dragged.m_nCancels);

    pSmart->ShowMarkers(FALSE);
    pSmart->Stop();
    m_frame.PreTranslateMessage(&msg);
    EXPECT_EQ(1, dragged.m_nCancels);
    dragged.DestroyWindow();
}

// A style change that the look must follow asks for the look once: each
// request strips and restores the frame's border and caption anew.
TEST_F(FrameWndTest, AManagedStyleChangeAsksForTheLookOnce)
{
    const HWND hwnd = m_frame.GetSafeHwnd();
    auto countRequests = [hwnd] {
        int nRequests = 0;
        MSG msg;
        while (::PeekMessage(&msg, hwnd, ZARA_CHANGEVISUALMANAGER, ZARA_CHANGEVISUALMANAGER, PM_REMOVE))
            ++nRequests;
        return nRequests;
    };
    countRequests();
    m_frame.m_frameImpl.m_bStylesManaged = TRUE;
    m_frame.ModifyStyle(WS_CAPTION, 0);
    EXPECT_EQ(1, countRequests());
    m_frame.ModifyStyle(0, WS_CAPTION);
    EXPECT_EQ(1, countRequests());
    m_frame.m_frameImpl.m_bStylesManaged = FALSE;
}

TEST_F(FrameWndTest, MenuKeysTurnTheKeyboardCuesOn)
{
    const BOOL bSysCues = g_globalData.m_bSysKeyboardCues;
    g_globalData.m_bSysKeyboardCues = FALSE;
    for (UINT message : {static_cast<UINT>(WM_SYSKEYDOWN), static_cast<UINT>(WM_CONTEXTMENU)}) {
        g_globalData.m_bShowKeyboardCues = FALSE;
        MSG msg = KeyMessage(m_frame, message, message == WM_SYSKEYDOWN ? 'Q' : 0);
        m_frame.PreTranslateMessage(&msg);
        EXPECT_TRUE(g_globalData.m_bShowKeyboardCues) << message;
    }
    g_globalData.m_bShowKeyboardCues = FALSE;
    g_globalData.m_bSysKeyboardCues = bSysCues;
}

// Notes system commands instead of running them (SC_SIZE would start a
// sizing loop).
class CSysCommandFrame : public CSdiTestFrame {
public:
    std::vector<UINT> m_sysCommands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND) {
            m_sysCommands.push_back(static_cast<UINT>(wParam) & 0xFFF0);
            return 0;
        }
        return CSdiTestFrame::WindowProc(message, wParam, lParam);
    }
};

TEST(FrameWndStatusBarTest, SizingFromTheGripGoesToTheFrame)
{
    CSysCommandFrame frame;
    ASSERT_TRUE(frame.Make());
    frame.SetWindowPos(nullptr, 0, 0, 520, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_GT(frame.m_status.GetSizeBoxWidth(), 0);
    frame.m_status.SendMessage(WM_SYSCOMMAND, SC_SIZE | 8, 0);
    EXPECT_EQ(std::vector<UINT>{SC_SIZE}, frame.m_sysCommands);
    frame.DestroyWindow();
}

TEST_F(FrameWndTest, ActivationByAPopupStillBeingMadeChangesNothing)
{
    auto* pShadow = new CZaraShadowManager(&m_frame, TRUE);
    m_frame.m_frameImpl.m_pShadow = pShadow;  // the frame implementation owns it
    auto* pPopup = new CZaraPopupWindow;  // deletes itself with its window
    ASSERT_TRUE(pPopup->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"alert", WS_POPUP, CRect(0, 0, 50, 20),
                                nullptr, 0));
    const LPARAM lOther = reinterpret_cast<LPARAM>(pPopup->GetSafeHwnd());

    pPopup->m_bIsCreating = TRUE;
    m_frame.SendMessage(WM_ACTIVATE, WA_ACTIVE, lOther);
    EXPECT_FALSE(pShadow->IsVisible());

    pPopup->m_bIsCreating = FALSE;
    m_frame.SendMessage(WM_ACTIVATE, WA_ACTIVE, lOther);
    EXPECT_TRUE(pShadow->IsVisible());
    m_frame.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, TRUE), lOther);
    EXPECT_FALSE(pShadow->IsVisible());  // minimised
    pPopup->DestroyWindow();
}

// A container document whose item is active in place in one view.
class CContainerDoc : public COleDocument {
public:
    COleClientItem* GetInPlaceActiveItem(CWnd* pWnd) override { return pWnd == m_pActiveIn ? &m_item : nullptr; }
    COleClientItem m_item{this};
    CWnd* m_pActiveIn = nullptr;
};

TEST(FrameWndItemTest, InPlaceActiveItemOfTheActiveView)
{
    CContainerDoc doc;
    CSdiTestFrame frame;
    ASSERT_TRUE(frame.MakeFor(doc));
    CView* pLeft = static_cast<CView*>(frame.m_splitter.GetPane(0, 0));
    CView* pRight = static_cast<CView*>(frame.m_splitter.GetPane(0, 1));
    doc.m_pActiveIn = pRight;

    EXPECT_EQ(nullptr, frame.GetInPlaceActiveItem());  // no active view
    frame.SetActiveView(pLeft);
    EXPECT_EQ(nullptr, frame.GetInPlaceActiveItem());
    frame.SetActiveView(pRight);
    EXPECT_EQ(&doc.m_item, frame.GetInPlaceActiveItem());
    frame.DestroyWindow();
}

// An item whose activation state the test sets, in a container whose
// item is active in one view.
class CStatedItem : public COleClientItem {
public:
    using COleClientItem::COleClientItem;
    void SetState(ItemState nState) { m_nItemState = nState; }
};

class CStatedContainerDoc : public COleDocument {
public:
    COleClientItem* GetInPlaceActiveItem(CWnd* pWnd) override { return pWnd == m_pActiveIn ? &m_item : nullptr; }
    CStatedItem m_item{this};
    CWnd* m_pActiveIn = nullptr;
};

// The frame's layout marks it in-place active while the active view's item
// is UI-active in an in-place frame; a frame without a caption gets the
// system's caption for that time, and the look is told to apply itself again.
TEST(FrameWndItemTest, AUiActiveItemMarksTheFrameInPlaceActive)
{
    COleFrameHook hook;
    const struct {
        const char* pszName;
        DWORD dwStyle;
        COleClientItem::ItemState nState;
        BOOL bHook;
        BOOL bInPlace;
        BOOL bCaption;
    } cases[] = {
        {"UI-active, frame without caption", WS_POPUP | WS_THICKFRAME | WS_SYSMENU, COleClientItem::activeUIState, TRUE,
         TRUE, TRUE},
        {"UI-active, frame with caption", WS_OVERLAPPEDWINDOW, COleClientItem::activeUIState, TRUE, TRUE, TRUE},
        {"active, not UI-active", WS_POPUP | WS_THICKFRAME | WS_SYSMENU, COleClientItem::activeState, TRUE, FALSE,
         FALSE},
        {"UI-active without an in-place frame", WS_POPUP | WS_THICKFRAME | WS_SYSMENU, COleClientItem::activeUIState,
         FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CStatedContainerDoc doc;
        doc.m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        CSdiTestFrame frame;
        ASSERT_TRUE(frame.Make(&context, c.dwStyle));
        CView* pView = static_cast<CView*>(frame.m_splitter.GetPane(0, 1));
        frame.SetActiveView(pView);
        doc.m_pActiveIn = pView;
        doc.m_item.m_pInPlaceFrame = c.bHook ? &hook : nullptr;
        doc.m_item.SetState(c.nState);
        MSG msg;
        while (::PeekMessage(&msg, frame.GetSafeHwnd(), ZARA_CHANGEVISUALMANAGER, ZARA_CHANGEVISUALMANAGER, PM_REMOVE)) {
        }
        frame.RecalcLayout();
        EXPECT_EQ(c.bInPlace, frame.m_frameImpl.m_bIsOleInPlaceActive);
        EXPECT_EQ(c.bCaption, (frame.GetStyle() & WS_CAPTION) == WS_CAPTION);
        EXPECT_EQ(c.bInPlace, ::PeekMessage(&msg, frame.GetSafeHwnd(), ZARA_CHANGEVISUALMANAGER,
                                            ZARA_CHANGEVISUALMANAGER, PM_REMOVE) != FALSE);

        // The item leaves the in-place state: the frame's own style comes back.
        doc.m_item.SetState(COleClientItem::loadedState);
        frame.RecalcLayout();
        EXPECT_FALSE(frame.m_frameImpl.m_bIsOleInPlaceActive);
        EXPECT_EQ((c.dwStyle & WS_CAPTION) == WS_CAPTION, (frame.GetStyle() & WS_CAPTION) == WS_CAPTION);
        frame.DestroyWindow();
    }
}

// A frame that finds its in-place item its own way, without a document.
class CItemFindingFrame : public CSdiTestFrame {
public:
    COleClientItem* GetInPlaceActiveItem() override { return m_pItem; }
    COleClientItem* m_pItem = nullptr;
};

// The layout asks the frame's own answer for the in-place item.
TEST(FrameWndItemTest, TheLayoutAsksTheFramesOwnInPlaceItem)
{
    COleFrameHook hook;
    CStatedItem item;
    item.m_pInPlaceFrame = &hook;
    item.SetState(COleClientItem::activeUIState);
    const DWORD dwStyle = WS_POPUP | WS_THICKFRAME | WS_SYSMENU;
    CItemFindingFrame frame;
    ASSERT_TRUE(frame.Make(nullptr, dwStyle));
    frame.m_pItem = &item;
    frame.RecalcLayout();
    EXPECT_TRUE(frame.m_frameImpl.m_bIsOleInPlaceActive);
    EXPECT_EQ(static_cast<DWORD>(WS_CAPTION), frame.GetStyle() & WS_CAPTION);

    frame.m_pItem = nullptr;
    frame.RecalcLayout();
    EXPECT_FALSE(frame.m_frameImpl.m_bIsOleInPlaceActive);
    EXPECT_EQ(0u, frame.GetStyle() & WS_CAPTION);
    frame.DestroyWindow();
}

// The steps of a layout, in order, as the frame and the item's in-place
// frame see them.
std::vector<std::string> g_layoutSteps;

class CLayoutStepHook : public COleFrameHook {
public:
    void OnRecalcLayout() override { g_layoutSteps.push_back("in-place frame"); }
};

class CLayoutStepFrame : public CItemFindingFrame {
public:
    void AdjustClientArea() override
    {
        g_layoutSteps.push_back("client area");
        CItemFindingFrame::AdjustClientArea();
    }
};

// With the OLE frame hook and a notifying layout, the in-place item's frame
// negotiates its border space again before the client area is placed.
TEST(FrameWndItemTest, ANotifyingLayoutUnderTheFrameHookLaysOutTheItemsInPlaceFrame)
{
    const struct {
        const char* pszName;
        BOOL bNotify;
        BOOL bFrameHook;
        BOOL bItemFrame;
        std::vector<std::string> steps;
    } cases[] = {
        {"notifying, under the hook", TRUE, TRUE, TRUE, {"in-place frame", "client area"}},
        {"notifying, under the hook, the item without an in-place frame", TRUE, TRUE, FALSE, {"client area"}},
        {"not notifying, under the hook", FALSE, TRUE, TRUE, {"client area"}},
        {"notifying, without the hook", TRUE, FALSE, TRUE, {"client area"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        COleFrameHook frameHook;
        CLayoutStepHook itemFrame;
        CStatedItem item;
        item.m_pInPlaceFrame = c.bItemFrame ? &itemFrame : nullptr;
        item.SetState(COleClientItem::activeState);
        CLayoutStepFrame frame;
        ASSERT_TRUE(frame.Make(nullptr, WS_OVERLAPPEDWINDOW));
        frame.m_pItem = &item;
        frame.m_pNotifyHook = c.bFrameHook ? &frameHook : nullptr;
        g_layoutSteps.clear();
        frame.RecalcLayout(c.bNotify);
        EXPECT_EQ(c.steps, g_layoutSteps);
        frame.m_pNotifyHook = nullptr;
        frame.m_pItem = nullptr;
        frame.DestroyWindow();
    }
}

// With the menu bar showing the menu the window has none, except while an
// item is active in place in an in-place frame: then the server's menu.
TEST(FrameWndItemTest, TheWindowMenuIsTheInPlaceItemsOnlyWhileItIsActiveInItsFrame)
{
    COleFrameHook hook;
    const struct {
        const char* pszName;
        BOOL bItem;
        BOOL bHook;
        BOOL bMenuAlt;
    } cases[] = {
        {"no item active in place", FALSE, TRUE, FALSE},
        {"an item active in place in its frame", TRUE, TRUE, TRUE},
        {"an item active in place without a frame", TRUE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CStatedContainerDoc doc;
        CSdiTestFrame frame;
        ASSERT_TRUE(frame.MakeFor(doc));
        CZaraMenuBar menuBar;
        ASSERT_TRUE(menuBar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
        ASSERT_EQ(&menuBar, frame.m_frameImpl.m_pMenuBar);
        CView* pView = static_cast<CView*>(frame.m_splitter.GetPane(0, 1));
        frame.SetActiveView(pView);
        doc.m_pActiveIn = c.bItem ? static_cast<CWnd*>(pView) : nullptr;
        doc.m_item.m_pInPlaceFrame = c.bHook ? &hook : nullptr;
        doc.m_item.SetState(COleClientItem::activeUIState);
        const HMENU hServerMenu = ::CreateMenu();
        ::AppendMenuW(hServerMenu, MF_STRING, 0x7201, L"&Server");
        frame.OnUpdateFrameMenu(hServerMenu);
        EXPECT_EQ(c.bMenuAlt ? hServerMenu : nullptr, ::GetMenu(frame.GetSafeHwnd()));
        ::SetMenu(frame.GetSafeHwnd(), nullptr);
        ::DestroyMenu(hServerMenu);
        menuBar.DestroyWindow();
        frame.DestroyWindow();
    }
}

TEST_F(FrameWndTest, BackstageHighlightingChangeCancelsTheBackstageViewsMode)
{
    // An open backstage view's window.
    static CCancelNoted<CWnd> s_backstage;
    ASSERT_TRUE(s_backstage.Create(nullptr, L"backstage", WS_CHILD, CRect(0, 0, 50, 50), &m_frame, 0x102));
    zara::FramesRibbonTable table;
    table.pfnBackstageWindow = [](CZaraRibbonBackstageView*) -> CWnd* { return &s_backstage; };
    zara::SetFramesRibbonTable(&table);
    const UINT nMessage = ::RegisterWindowMessageW(L"ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING");

    // No backstage view open: nothing to tell.
    EXPECT_EQ(0, m_frame.SendMessage(nMessage));
    EXPECT_EQ(0, s_backstage.m_nCancels);
    int nView = 0;
    m_frame.m_frameImpl.SetBackstageView(reinterpret_cast<CZaraRibbonBackstageView*>(&nView));
    EXPECT_EQ(0, m_frame.SendMessage(nMessage));
    EXPECT_EQ(1, s_backstage.m_nCancels);

    m_frame.m_frameImpl.SetBackstageView(nullptr);
    zara::SetFramesRibbonTable(nullptr);
    s_backstage.DestroyWindow();
}

TEST_F(FrameWndTest, AnswersDockingAndToolbars)
{
    EXPECT_EQ(&m_frame.m_dockMgr, g_globalUtils.DockManagerOfFrame(&m_frame));
    EXPECT_EQ(&m_frame, m_frame.m_dockMgr.GetDockSiteFrameWnd());
    EXPECT_EQ(&m_frame.m_dockMgr, m_frame.m_frameImpl.m_pDockManager);
    const CList<CFrameWnd*, CFrameWnd*>& frames = CZaraFrameImpl::GetFrameList();
    EXPECT_NE(nullptr, frames.Find(&m_frame));

    // The closing popup is no longer the active one.
    const zara::ToolbarFrameTable& table = zara::ToolbarFrames();
    ASSERT_NE(nullptr, table.pfnOnClosePopupMenu);
    ASSERT_NE(nullptr, table.pfnShowPopupMenu);
    CZaraPopupMenu popup;
    CZaraPopupMenu::m_pActivePopupMenu = &popup;
    table.pfnOnClosePopupMenu(&m_frame, &popup);
    EXPECT_EQ(nullptr, CZaraPopupMenu::m_pActivePopupMenu);
    EXPECT_TRUE(table.pfnShowPopupMenu(&m_frame, &popup));
    CString strText = L"unchanged";
    EXPECT_FALSE(table.pfnGetToolbarButtonToolTipText(&m_frame, nullptr, strText));
    EXPECT_EQ(CString(L"unchanged"), strText);

    // A torn-off bar joins the frame's list through the dock site, once,
    // and one that found no place leaves it.
    CZaraToolBar tearOff;
    ASSERT_TRUE(tearOff.Create(&m_frame, WS_CHILD | CBRS_TOP, 0xE820));
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(&m_frame);
    ASSERT_NE(nullptr, pSite);
    pSite->AddTearOffBar(&tearOff);
    pSite->AddTearOffBar(&tearOff);
    EXPECT_EQ(1, (int)m_frame.m_frameImpl.m_listTearOffToolbars.GetCount());
    pSite->RemoveTearOffBar(&tearOff);
    EXPECT_TRUE(m_frame.m_frameImpl.m_listTearOffToolbars.IsEmpty());

    // The frame is asked before a popup becomes its toolbar.
    ASSERT_NE(nullptr, table.pfnOnTearOffMenu);
    EXPECT_TRUE(table.pfnOnTearOffMenu(&m_frame, &popup, &tearOff));
    tearOff.DestroyWindow();
}

// A frame of the application's that keeps its menus whole.
class CNoTearOffFrame : public CZaraFrameWnd {
public:
    BOOL OnTearOffMenu(CZaraPopupMenu*, CZaraControlBar*) override { return FALSE; }
};

TEST(FrameWndTearOffTest, AFrameCanRefuseATearOff)
{
    CNoTearOffFrame frame;
    CZaraPopupMenu popup;
    EXPECT_FALSE(zara::ToolbarFrames().pfnOnTearOffMenu(&frame, &popup, nullptr));
}

}  // namespace
