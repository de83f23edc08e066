// The tab window towards the windows around it: which frame hears of its
// changes, the background its pages are erased with, and the cancel its
// disabled buttons get.

#include "TabTestSupport.h"

#include "AfxThreadState.h"
#include "CZaraDockSite.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"

#include <afxext.h>

#include <map>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace tab_window_owners_test_unit {

namespace {

// A frame that manages docking and counts the active-tab notices it hears.
class COwnerTestFrame : public CFrameWnd, public CZaraDockSite {
public:
    COwnerTestFrame()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"frame", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 300), nullptr, 0);
    }
    ~COwnerTestFrame() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    CZaraDockManager* GetDockManager() override { return nullptr; }
    BOOL AddControlBar(CZaraBaseControlBar*, BOOL) override { return TRUE; }
    BOOL InsertControlBar(CZaraBaseControlBar*, CZaraBaseControlBar*, BOOL) override { return TRUE; }
    void RemoveControlBarFromDockManager(CZaraBaseControlBar*, BOOL, BOOL, BOOL, CZaraBaseControlBar*) override {}
    BOOL IsPointNearDockSite(CPoint, DWORD& dwAlignment, BOOL& bOuter) override
    {
        dwAlignment = 0;
        bOuter = FALSE;
        return FALSE;
    }
    CZaraBaseControlBar* ControlBarFromPoint(CPoint, int, bool, CRuntimeClass*) override { return nullptr; }
    void DockControlBar(CZaraBaseControlBar*, UINT, LPCRECT) override {}
    void AdjustDockingLayout(HDWP) override {}
    BOOL IsTornOffTabFrame() override { return m_bTornOff; }
    // The frame's window is destroyed by its destructor, not by MFC.
    void PostNcDestroy() override {}

    BOOL m_bTornOff = FALSE;
    int m_nActiveTabNotices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ONCHANGE_ACTIVE_TAB)
            ++m_nActiveTabNotices;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Answers a brush of its own for a tab window and another for any other
// window, so a pixel tells which window the background was asked for.
class CPerWindowBrushLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CPerWindowBrushLook)
public:
    CPerWindowBrushLook() : m_brTabs(RGB(200, 0, 0)), m_brOthers(RGB(0, 0, 200)) {}
    CBrush* GetDialogBackgroundBrush(CWnd* pWnd) override
    {
        return DYNAMIC_DOWNCAST(CZaraTabWnd, pWnd) != nullptr ? &m_brTabs : &m_brOthers;
    }
    CBrush m_brTabs;
    CBrush m_brOthers;
};
IMPLEMENT_DYNCREATE(CPerWindowBrushLook, CZaraVisualManager)

// Counts WM_CANCELMODE per subclassed window.
std::map<HWND, int> g_cancels;
std::map<HWND, WNDPROC> g_oldProcs;
LRESULT CALLBACK CountCancelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CANCELMODE)
        ++g_cancels[hwnd];
    return ::CallWindowProcW(g_oldProcs[hwnd], hwnd, message, wParam, lParam);
}

}  // namespace

// Only a frame made for a torn-off tab passes the notices on to the main
// window; any other frame, the main one or not, hears them itself.
TEST_F(TabWndTest, OnlyATornOffTabFramePassesNoticesToTheMainWindow)
{
    COwnerTestFrame mainFrame;
    // The test program runs no thread object: lend it one with a main window.
    CWinThread thread;
    thread.m_pMainWnd = &mainFrame;
    ScopedValue<CWinThread*> current(afxwin_state::Get().pThread, &thread);
    ASSERT_EQ(&mainFrame, AfxGetMainWnd());
    for (const BOOL bTornOff : {FALSE, TRUE}) {
        SCOPED_TRACE(bTornOff);
        COwnerTestFrame frame;
        frame.m_bTornOff = bTornOff;
        mainFrame.m_nActiveTabNotices = 0;
        CWnd host;
        ASSERT_TRUE(host.Create(nullptr, L"host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &frame, 1));
        {
            CZaraTabWnd tabs;
            ASSERT_TRUE(tabs.Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 300, 200), &host, 1));
            AddTabs(tabs, {L"One", L"Two"});
            frame.m_nActiveTabNotices = 0;
            mainFrame.m_nActiveTabNotices = 0;
            tabs.SetActiveTab(1);
            EXPECT_EQ(bTornOff ? 0 : 1, frame.m_nActiveTabNotices);
            EXPECT_EQ(bTornOff ? 1 : 0, mainFrame.m_nActiveTabNotices);
            tabs.DestroyWindow();
        }
        host.DestroyWindow();
    }
}

// A tab window showing no page is erased with the background the look
// gives the tab window itself, not the one it gives the tab window's parent.
TEST_F(TabWndTest, ATabWindowIsErasedWithItsOwnBackground)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CPerWindowBrushLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 240, 100));
    ASSERT_EQ(nullptr, tabs.GetActiveWnd());
    DibCanvas canvas(240, 100, RGB(255, 0, 255));
    EXPECT_TRUE(tabs.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.DC().GetSafeHdc(), 0));
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(120, 50));
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(239, 99));
}

// Every disabled button hears a cancel when the buttons are updated, one
// at rest as well as one pressed; enabled ones hear none.
TEST_F(TabWndTest, EveryDisabledButtonIsCancelledOnUpdate)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 400, 100), TRUE);
    AddTabs(tabs, {L"One"});
    ASSERT_FALSE(tabs.m_lstButtons.IsEmpty());
    g_cancels.clear();
    g_oldProcs.clear();
    const ScopedRestore unhook([] {
        for (const auto& entry : g_oldProcs)
            if (::IsWindow(entry.first))
                ::SetWindowLongPtrW(entry.first, GWLP_WNDPROC, (LONG_PTR)entry.second);
        g_oldProcs.clear();
    });
    // Buttons other than the scroll pair keep the state they are given.
    for (POSITION pos = tabs.m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        const HWND hwnd = tabs.m_lstButtons.GetNext(pos);
        if (hwnd != tabs.GetScrollLeftButton().GetSafeHwnd() && hwnd != tabs.GetScrollRightButton().GetSafeHwnd())
            ::EnableWindow(hwnd, FALSE);
    }
    for (POSITION pos = tabs.m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        const HWND hwnd = tabs.m_lstButtons.GetNext(pos);
        g_oldProcs[hwnd] = (WNDPROC)::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&CountCancelProc);
    }
    tabs.UpdateButtonsState();
    int nDisabled = 0;
    for (const auto& entry : g_oldProcs) {
        const bool bDisabled = !::IsWindowEnabled(entry.first);
        nDisabled += bDisabled ? 1 : 0;
        EXPECT_EQ(bDisabled ? 1 : 0, g_cancels[entry.first]) << ::GetDlgCtrlID(entry.first);
    }
    EXPECT_GT(nDisabled, 0);
}

}  // namespace tab_window_owners_test_unit
