// The single-document frame: layout of bars and view, the size paths,
// view-bar commands, close and destroy, and what it answers docking and
// the toolbars.

#include "CZaraFrameWnd.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"
#include "CZaraSplitterWnd.h"
#include "CZaraStatusBar.h"
#include "CZaraToolBar.h"
#include "FramesTestSupport.h"
#include "MainWindowFixture.h"
#include "ZaraToolbarFrameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_destroyed;

// A divider of docked bars, as the frame tells it by its class name.
class CZaraSlider : public CWnd {
    DECLARE_DYNAMIC(CZaraSlider)
};
IMPLEMENT_DYNAMIC(CZaraSlider, CWnd)

// A child that notes when its window goes.
template <class Base>
class CNoted : public Base {
public:
    explicit CNoted(const char* pszName) : m_strName(pszName) {}
    BOOL Make(CWnd* pParent)
    {
        return this->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pParent,
                              0x100);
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

    CRect ChildRect(CWnd& wnd) const
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        ScreenToClient(rect);
        return rect;
    }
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

// Records the commands it receives.
class CRecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    void PostNcDestroy() override {}
};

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

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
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
    PumpMessages();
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
    doc.m_bAutoDelete = FALSE;  // the test owns it
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    CSdiTestFrame frame;
    ASSERT_TRUE(frame.Make(&context));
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
    CNoted<CZaraSlider> slider("slider");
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
}

}  // namespace
