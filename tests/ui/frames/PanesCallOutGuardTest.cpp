// Pane code that hands control to code it does not own (an application's
// virtual told of a highlight or a page change, a modal dialog) and whose
// callee closes the pane: the pane deletes itself, and nothing of it may be
// read once the call returns. The panes here live in memory that faults
// once freed, so that a late read shows at once.

#include <afxext.h>

#include "CZaraFrameImpl.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraOutlookBar.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraOutlookBarToolBar.h"
#include "CZaraOutlookWnd.h"
#include "CZaraTasksPane.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPaneTaskItem.h"
#include "CZaraToolBox.h"
#include "CZaraToolBoxButton.h"
#include "CZaraToolBoxPage.h"
#include "CZaraCaptionMenuButton.h"
#include "CZaraTaskPaneMiniFrameWnd.h"
#include "CZaraPopupWindow.h"
#include "CZaraWindowsNavigator.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "ZaraFramesResource.h"
#include "ZaraTabMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace panes_call_out_guard_test {

const UINT kPaneId = 0xE810;
const UINT kCmdOpen = 0x8101;
const UINT kCmdCloseBar = 0x8110;

using test_sealed::Allocate;
using test_sealed::Seal;

// Which of the tasks pane's notices closes it.
enum class CloseOn { None, TaskHighlighted, GroupHighlighted, PageChanged };

// A tasks pane whose application closes it when told of one thing.
class ClosingTasksPane : public CZaraTasksPane {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }
    CloseOn m_closeOn = CloseOn::None;
    BOOL m_bCloseItsFrame = FALSE;  // the floating frame it sits in goes instead

    void OnTaskHighlighted(CZaraTasksPaneTaskItem* pTask) override
    {
        CZaraTasksPane::OnTaskHighlighted(pTask);
        CloseIf(CloseOn::TaskHighlighted);
    }
    void OnGroupHighlighted(CZaraTasksPaneGroupItem* pGroup) override
    {
        CZaraTasksPane::OnGroupHighlighted(pGroup);
        CloseIf(CloseOn::GroupHighlighted);
    }
    void OnActivePageChanged() override { CloseIf(CloseOn::PageChanged); }

protected:
    void PostNcDestroy() override { delete this; }

private:
    void CloseIf(CloseOn what)
    {
        if (m_closeOn != what)
            return;
        if (m_bCloseItsFrame)
            GetParent()->DestroyWindow();
        else
            DestroyWindow();
    }
};

// The outlook window of the bar below, which the bar deletes when its own
// window ends.
class SealedOutlookWnd : public CZaraOutlookWnd {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }
};

// Which of the outlook bar's virtuals closes it.
enum class BarCloseOn { None, SlideQuestion, AfterSlide, Scroll, AfterSlideRemovePage };

// A page of the outlook bar; the test or the bar's handler deletes it.
class SealedPage : public CStatic {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }
};

// An outlook bar that deletes itself when its window ends, and whose
// application closes it when asked or told one thing.
class SelfDeletingOutlookBar : public CZaraOutlookBar {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }
    BarCloseOn m_closeOn = BarCloseOn::None;

    BOOL CanAnimatePageSwitch(int /*nPage*/) override
    {
        CloseIf(BarCloseOn::SlideQuestion);
        return TRUE;
    }
    void OnAfterAnimation(int nPage) override
    {
        if (m_closeOn == BarCloseOn::AfterSlide) {
            DestroyWindow();  // this is gone
            return;
        }
        if (m_closeOn == BarCloseOn::AfterSlideRemovePage && m_pPages != nullptr) {
            m_closeOn = BarCloseOn::None;  // once
            GetOutlookWnd()->RemoveTab(nPage);
            (*m_pPages)[nPage].reset();
        }
    }
    std::vector<std::unique_ptr<CStatic>>* m_pPages = nullptr;  // what the handler removes from
    void OnScroll(BOOL /*bDown*/) override { CloseIf(BarCloseOn::Scroll); }

protected:
    CZaraOutlookWnd* NewOutlookWnd() override { return new SealedOutlookWnd; }
    void PostNcDestroy() override { delete this; }

private:
    void CloseIf(BarCloseOn what)
    {
        if (m_closeOn == what)
            DestroyWindow();
    }
};

// The frame, which closes a window when a tab window tells it a page is
// about to change (and lets the change go on), or when a command comes.
class ClosingFrame : public CFrameWnd {
public:
    HWND m_hwndCloseOnChanging = nullptr;
    HWND m_hwndCloseOnCommand = nullptr;  // closed by the command below
    UINT m_nCloseCommand = kCmdCloseBar;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == kCmdCloseBar && nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ON_CHANGING_ACTIVE_TAB && ::IsWindow(m_hwndCloseOnChanging)) {
            ::DestroyWindow(m_hwndCloseOnChanging);
            return 0;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == m_nCloseCommand && ::IsWindow(m_hwndCloseOnCommand)) {
            ::DestroyWindow(m_hwndCloseOnCommand);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

void NoPause(DWORD /*dwMilliseconds*/) {}

// A page of buttons of the outlook bar, which goes with its window.
class SelfDeletingOutlookPane : public CZaraOutlookBarPane {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }

protected:
    void PostNcDestroy() override { delete this; }
};

// A toolbox that deletes itself when its window ends, and whose scroll
// handler closes it.
class ClosingToolBox : public CZaraToolBox {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }
    void OnScroll(BOOL bDown) override
    {
        CZaraToolBox::OnScroll(bDown);
        DestroyWindow();
    }

protected:
    void PostNcDestroy() override { delete this; }
};

// A toolbox page, which deletes itself with its window.
class SealedToolBoxPage : public CZaraToolBoxPage {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }
};

// The options dialog's modal loop, during which the bar is closed (a
// message handled while the dialog shows); the user then presses OK.
INT_PTR CloseTheBarAndPressOk(CZaraOutlookWnd* pWnd)
{
    ::DestroyWindow(::GetParent(pWnd->GetSafeHwnd()));
    return IDOK;
}

// The floating frame of a tasks pane, which deletes itself with its window.
class GuardedTaskPaneFrame : public CZaraTaskPaneMiniFrameWnd {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }
};

// The pages menu, during whose loop the pane's floating frame closes; the
// user then picks the first page.
UINT CloseTheFrameAndPickTheFirstPage(HMENU, CPoint, BOOL, CWnd* pOwner)
{
    if (pOwner != nullptr)
        pOwner->DestroyWindow();
    return 1;
}

// A click on a button of the frame's caption, as the mouse gives it.
void ClickCaptionButton(CZaraTaskPaneMiniFrameWnd& frame, UINT nHit)
{
    frame.SendMessage(WM_NCPAINT);  // lays the buttons out
    const CZaraCaptionButton* pButton = frame.FindCaptionButton(nHit);
    ASSERT_NE(nullptr, pButton);
    CRect rectWindow;
    frame.GetWindowRect(rectWindow);
    const CPoint ptScreen = pButton->GetRect().CenterPoint() + rectWindow.TopLeft();
    frame.OnTrackCaptionButtons(ptScreen);
    CPoint pt = ptScreen;
    frame.ScreenToClient(&pt);
    const HWND hwnd = frame.GetSafeHwnd();
    ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// The windows navigator, which goes with the popup that hosts it.
class SelfDeletingNavigator : public CZaraWindowsNavigator {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }

protected:
    void PostNcDestroy() override { delete this; }
};

// The popup that hosts the navigator.
class HostPopup : public CZaraPopupWindow {
public:
    BOOL Make(CWnd* pOwner)
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(50, 50, 700, 600), pOwner, 0);
    }

protected:
    void PostNcDestroy() override {}  // made on the stack here
};

// A document whose activation closes the given window.
class ClosingChild : public CZaraMDIChildWnd {
public:
    HWND m_hwndToClose = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == m_hWnd && ::IsWindow(m_hwndToClose))
            ::DestroyWindow(m_hwndToClose);
        return CZaraMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};

class NavigatorFrame : public CZaraMDIFrameWnd {
protected:
    void PostNcDestroy() override {}  // made on the stack here
};

// Enter on the selected document of the navigator, whose activation closes
// the navigator's popup; the popup's window.
HWND EnterOnADocumentWhoseActivationClosesThePopup()
{
    NavigatorFrame frame;
    if (!frame.Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)))
        return nullptr;
    frame.m_dockMgr.EnableDocking(CBRS_ALIGN_ANY);
    std::vector<ClosingChild*> children;
    for (const wchar_t* psz : {L"A", L"B", L"C"}) {
        auto* pChild = new ClosingChild;  // deletes itself when destroyed
        if (!pChild->Create(nullptr, psz, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), &frame))
            return nullptr;
        children.push_back(pChild);
    }
    HostPopup popup;
    if (!popup.Make(&frame))
        return nullptr;
    const HWND hwndPopup = popup.GetSafeHwnd();
    auto* pNav = new SelfDeletingNavigator;
    pNav->m_pContext = &frame.m_frameImpl;
    if (!pNav->Create(IDD_ZARA_WINDOWS_NAVIGATOR, &popup) || pNav->m_pSelected == nullptr)
        return nullptr;
    for (ClosingChild* pChild : children)
        pChild->m_hwndToClose = hwndPopup;
    pNav->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    if (::IsWindow(hwndPopup))
        popup.DestroyWindow();
    frame.DestroyWindow();
    return hwndPopup;
}

enum class Action {
    PointerOntoATask,
    PointerOntoAGroupCaption,
    BackToTheFirstPage,
    OutlookOptionsDialog,
    NavigatorEnter,
    FloatingFrameBack,
    FloatingFramePagesMenu,
    OutlookChangingNotice,
    OutlookPageToolbarChangingNotice,
    OutlookSlideQuestion,
    OutlookAfterSlide,
    OutlookAfterSlideRemovesThePage,
    OutlookScrollButton,
    OutlookPaneButtonCommand,
    OutlookPaneScrollButton,
    ToolBoxWheel,
    ToolBoxPan
};

class PanesCallOutGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new ClosingFrame;  // deletes itself when destroyed
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Panes call-out test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 600)));
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }

    // A pane of one group of two tasks on the first page, and a second page.
    ClosingTasksPane* MakeTasksPane(CWnd* pParent = nullptr)
    {
        auto* pPane = new ClosingTasksPane;
        pPane->m_bAnimationEnabled = FALSE;
        if (!pPane->Create(L"Tasks", pParent != nullptr ? pParent : m_pFrame, CRect(0, 0, 200, 400), FALSE, kPaneId,
                           WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
            delete pPane;
            return nullptr;
        }
        pPane->SetWindowPos(nullptr, 0, 0, 200, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        pPane->AddGroup(0, L"Files");
        pPane->AddTask(0, L"Open", -1, kCmdOpen);
        pPane->AddTask(0, L"Save", -1, kCmdOpen + 1);
        pPane->AddPage(L"Second");
        pPane->UpdateLayout(TRUE, FALSE);
        return pPane;
    }

    // An outlook bar of the given number of pages, the first one shown; on
    // the page toolbar, room for three large buttons (the last two pages go
    // to the toolbar).
    SelfDeletingOutlookBar* MakeOutlookBar(std::vector<std::unique_ptr<CStatic>>& pages, int nPages,
                                           BOOL bPageToolbar)
    {
        auto* pBar = new SelfDeletingOutlookBar;
        if (!pBar->Create(L"Shortcuts", m_pFrame, CRect(0, 0, 200, 400), kPaneId + 1,
                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0))
            return nullptr;
        if (bPageToolbar)
            pBar->SetPageToolbarMode(TRUE, FALSE);
        CZaraOutlookWnd* pWnd = pBar->GetOutlookWnd();
        if (pWnd == nullptr)
            return nullptr;
        for (int i = 0; i < nPages; ++i) {
            std::unique_ptr<CStatic> pPage(new SealedPage);
            if (!pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), pWnd, 300 + i))
                return nullptr;
            pWnd->AddTab(pPage.get(), L"Page", static_cast<UINT>(-1), FALSE);
            pages.push_back(std::move(pPage));
        }
        if (bPageToolbar) {
            const int h = pWnd->GetTabsHeight();
            const int t = pWnd->CalcButtonSize(pWnd->GetImageSize()).cy;
            pWnd->SetWindowPos(nullptr, 0, 0, 200, 2 + 7 * h + t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (!pWnd->SetActiveTab(0))
            return nullptr;
        return pBar;
    }

    ClosingFrame* m_pFrame = nullptr;
};

TEST_F(PanesCallOutGuardTest, ACalleeThatClosesThePaneLeavesNothingOfItRead)
{
    const struct {
        const char* pszName;
        Action action;
    } rows[] = {
        {"the pointer onto a task whose highlight handler closes the pane", Action::PointerOntoATask},
        {"the pointer onto a group caption whose highlight handler closes the pane",
         Action::PointerOntoAGroupCaption},
        {"back to the first page, whose change handler closes the pane", Action::BackToTheFirstPage},
        {"the outlook options dialog, during which the bar closes", Action::OutlookOptionsDialog},
        {"Enter in the windows navigator on a document whose activation closes the popup", Action::NavigatorEnter},
        {"the floating frame's back button, whose page change handler closes the frame", Action::FloatingFrameBack},
        {"the floating frame's pages menu, during which the frame closes", Action::FloatingFramePagesMenu},
        {"an outlook page chosen whose changing notice, at the frame, closes the bar", Action::OutlookChangingNotice},
        {"an outlook page-toolbar button whose changing notice, at the frame, closes the bar",
         Action::OutlookPageToolbarChangingNotice},
        {"an outlook page button's slide, whose question to the bar closes the bar", Action::OutlookSlideQuestion},
        {"an outlook page button's slide, after which the bar's handler closes the bar", Action::OutlookAfterSlide},
        {"an outlook page button's slide, after which the bar's handler removes and deletes the page",
         Action::OutlookAfterSlideRemovesThePage},
        {"an outlook scroll button whose scroll handler closes the bar", Action::OutlookScrollButton},
        {"an outlook page's button whose command, at the frame, closes the bar with the page",
         Action::OutlookPaneButtonCommand},
        {"an outlook page's scroll button whose click, told at the frame, closes the bar with the page",
         Action::OutlookPaneScrollButton},
        {"a toolbox page turned by the wheel, whose first row's scroll closes the toolbox", Action::ToolBoxWheel},
        {"a toolbox page panned, whose first row's scroll closes the toolbox", Action::ToolBoxPan},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        HWND hwndGone = nullptr;
        if (r.action == Action::NavigatorEnter) {
            hwndGone = EnterOnADocumentWhoseActivationClosesThePopup();
            ASSERT_NE(nullptr, hwndGone);
        } else if (r.action == Action::FloatingFrameBack || r.action == Action::FloatingFramePagesMenu) {
            const ScopedValue<CZaraCaptionMenuButton::TrackMenuFn> menu(CZaraCaptionMenuButton::s_pfnTrackMenu,
                                                                       &CloseTheFrameAndPickTheFirstPage);
            auto* pFrame = new GuardedTaskPaneFrame;
            ASSERT_TRUE(pFrame->Create(L"", WS_POPUP, CRect(50, 50, 300, 450), nullptr));
            hwndGone = pFrame->GetSafeHwnd();
            ClosingTasksPane* pPane = MakeTasksPane(pFrame);
            ASSERT_NE(nullptr, pPane);
            pFrame->AddControlBar(pPane);
            pFrame->SetCaptionButtons(0x02);
            pPane->SetActivePage(1);
            pPane->m_bCloseItsFrame = TRUE;
            if (r.action == Action::FloatingFrameBack)
                pPane->m_closeOn = CloseOn::PageChanged;
            ClickCaptionButton(*pFrame, r.action == Action::FloatingFrameBack ? 23 : 25);
        } else if (r.action == Action::OutlookChangingNotice || r.action == Action::OutlookPageToolbarChangingNotice ||
                   r.action == Action::OutlookSlideQuestion || r.action == Action::OutlookAfterSlide ||
                   r.action == Action::OutlookAfterSlideRemovesThePage || r.action == Action::OutlookScrollButton) {
            const ScopedValue<BOOL> animate(CZaraOutlookWnd::s_bAnimatePageSwitch, TRUE);
            const ScopedValue<CZaraOutlookWnd::AnimationPauseFn> pause(CZaraOutlookWnd::s_pfnAnimationPause, &NoPause);
            std::vector<std::unique_ptr<CStatic>> pages;  // outlive the bar that shows them
            const BOOL bToolbar = r.action == Action::OutlookPageToolbarChangingNotice;
            SelfDeletingOutlookBar* pBar = MakeOutlookBar(pages, bToolbar ? 5 : 3, bToolbar);
            ASSERT_NE(nullptr, pBar);
            hwndGone = pBar->GetSafeHwnd();
            CZaraOutlookWnd* pWnd = pBar->GetOutlookWnd();
            const ScopedRestore forget([this] { m_pFrame->m_hwndCloseOnChanging = nullptr; });
            switch (r.action) {
            case Action::OutlookChangingNotice:
                m_pFrame->m_hwndCloseOnChanging = hwndGone;
                pWnd->SetActiveTab(1);
                break;
            case Action::OutlookPageToolbarChangingNotice: {
                CZaraOutlookBarToolBar& toolbar = pWnd->GetPageToolbar();
                ASSERT_EQ(3, toolbar.GetCount());
                m_pFrame->m_hwndCloseOnChanging = hwndGone;
                toolbar.OnSendButtonCommand(toolbar.GetButton(1));
                break;
            }
            case Action::OutlookSlideQuestion:
            case Action::OutlookAfterSlide:
                // As a click on the second page's button leaves it.
                pBar->m_closeOn =
                    r.action == Action::OutlookSlideQuestion ? BarCloseOn::SlideQuestion : BarCloseOn::AfterSlide;
                pWnd->m_iHighlighted = pWnd->m_iPressed = 1;
                pWnd->SetActiveTab(1);
                break;
            case Action::OutlookAfterSlideRemovesThePage:
                pBar->m_pPages = &pages;
                pBar->m_closeOn = BarCloseOn::AfterSlideRemovePage;
                pWnd->m_iHighlighted = pWnd->m_iPressed = 1;
                EXPECT_FALSE(pWnd->SetActiveTab(1));  // the page asked for is not shown
                EXPECT_EQ(2, pWnd->GetTabsNum());
                EXPECT_EQ(nullptr, pages[1]);
                pBar->DestroyWindow();  // the row's end: the bar goes too
                break;
            default: {
                pWnd->EnableScrollButtons(TRUE, TRUE, FALSE);
                const HWND hwndDown = pWnd->GetScrollDownButton().GetSafeHwnd();
                ASSERT_NE(nullptr, hwndDown);
                pBar->m_closeOn = BarCloseOn::Scroll;
                pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwndDown), BN_CLICKED),
                                  reinterpret_cast<LPARAM>(hwndDown));
                break;
            }
            }
        } else if (r.action == Action::OutlookPaneButtonCommand || r.action == Action::OutlookPaneScrollButton) {
            auto* pBar = new SelfDeletingOutlookBar;
            ASSERT_TRUE(pBar->Create(L"Shortcuts", m_pFrame, CRect(0, 0, 200, 400), kPaneId + 1,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
            hwndGone = pBar->GetSafeHwnd();
            CZaraOutlookWnd* pWnd = pBar->GetOutlookWnd();
            ASSERT_NE(nullptr, pWnd);
            auto* pPane = new SelfDeletingOutlookPane;
            ASSERT_TRUE(pPane->Create(pWnd, WS_CHILD | WS_VISIBLE | CBRS_TOP, 300, 0));
            pPane->SetOwner(m_pFrame);
            const BOOL bScroll = r.action == Action::OutlookPaneScrollButton;
            // Enough buttons for the scroll buttons to show.
            for (int i = 0; i < (bScroll ? 40 : 1); i++)
                ASSERT_TRUE(pPane->InternalAddButton(-1, L"Close the bar", kCmdCloseBar));
            pWnd->AddTab(pPane, L"Page", static_cast<UINT>(-1), FALSE);
            ASSERT_TRUE(pWnd->SetActiveTab(0));
            pPane->AdjustLayout();
            const ScopedRestore forget([this] {
                m_pFrame->m_hwndCloseOnCommand = nullptr;
                m_pFrame->m_nCloseCommand = kCmdCloseBar;
            });
            m_pFrame->m_hwndCloseOnCommand = hwndGone;
            if (bScroll) {
                // The scroll button's click reaches the frame as the page's notice.
                CZaraButton& down = pPane->GetScrollDownButton();
                ASSERT_NE(0u, down.GetStyle() & WS_VISIBLE);
                m_pFrame->m_nCloseCommand = static_cast<UINT>(::GetDlgCtrlID(down.GetSafeHwnd())) & 0xFFFF;
                // As the mouse gives it: to the button, in its own coordinates.
                CRect rectDown;
                down.GetClientRect(rectDown);
                const CPoint pt = rectDown.CenterPoint();
                MSG msg = {down.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)};
                pPane->PreTranslateMessage(&msg);
                msg.message = WM_LBUTTONUP;
                msg.wParam = 0;
                pPane->PreTranslateMessage(&msg);
            } else {
                const CZaraToolbarButton* pButton = pPane->GetButton(0);
                ASSERT_NE(nullptr, pButton);
                ASSERT_FALSE(pButton->m_rect.IsRectEmpty());
                const CPoint pt = pButton->m_rect.CenterPoint();
                pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
                pPane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
            }
        } else if (r.action == Action::ToolBoxWheel || r.action == Action::ToolBoxPan) {
            auto* pToolBox = new ClosingToolBox;
            ASSERT_TRUE(pToolBox->Create(L"Toolbox", m_pFrame, CRect(0, 0, 200, 300), FALSE, kPaneId + 2,
                                         WS_CHILD | WS_VISIBLE | CBRS_LEFT));
            hwndGone = pToolBox->GetSafeHwnd();
            auto* pPage = new SealedToolBoxPage;
            for (int i = 0; i < 20; i++) {
                auto* pButton = new CZaraToolBoxButton;
                pButton->m_strLabel.Format(L"Tool %d", i);
                pButton->m_uiToolId = 100 + i;
                pPage->AddButton(pButton);
            }
            pPage->SetImageSize(CSize(16, 16));
            pPage->SetMode(CZaraToolBoxPage::ModeList);
            ASSERT_EQ(0, pToolBox->AddToolsPage(pPage, L"Common"));
            pToolBox->AdjustLayout();
            pPage->AdjustLayout();
            ASSERT_GT(pPage->GetHiddenRows(), 2);
            const int h = pPage->GetRowHeight();
            if (r.action == Action::ToolBoxWheel) {
                pPage->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-h * 2)), 0);
            } else {
                CSize sizeOver(0, 0);
                pPage->OnGestureEventPan(CPoint(0, 2 * h), CPoint(0, 0), sizeOver);
            }
        } else if (r.action == Action::OutlookOptionsDialog) {
            const ScopedValue<CZaraOutlookWnd::OptionsDialogFn> dialog(CZaraOutlookWnd::s_pfnRunOptionsDialog,
                                                                      &CloseTheBarAndPressOk);
            auto* pBar = new SelfDeletingOutlookBar;
            ASSERT_TRUE(pBar->Create(L"Shortcuts", m_pFrame, CRect(0, 0, 200, 400), kPaneId + 1,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
            hwndGone = pBar->GetSafeHwnd();
            CZaraOutlookWnd* pWnd = pBar->GetOutlookWnd();
            ASSERT_NE(nullptr, pWnd);
            pWnd->ShowOptionsDialog();
        } else {
            ClosingTasksPane* pPane = MakeTasksPane();
            ASSERT_NE(nullptr, pPane);
            hwndGone = pPane->GetSafeHwnd();
            const CZaraTasksPaneGroupItem* pGroup = pPane->GetGroup(0);
            ASSERT_NE(nullptr, pGroup);
            ASSERT_FALSE(pGroup->m_lstTasks.IsEmpty());
            const CPoint ptTask = pGroup->m_lstTasks.GetHead()->m_rect.CenterPoint();
            const CPoint ptCaption = pGroup->m_rectCaption.CenterPoint();
            switch (r.action) {
            case Action::PointerOntoATask:
                pPane->m_closeOn = CloseOn::TaskHighlighted;
                pPane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptTask.x, ptTask.y));
                break;
            case Action::PointerOntoAGroupCaption:
                pPane->m_bCanCollapse = TRUE;
                pPane->m_closeOn = CloseOn::GroupHighlighted;
                pPane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptCaption.x, ptCaption.y));
                break;
            case Action::BackToTheFirstPage:
                pPane->SetActivePage(1);
                ASSERT_EQ(1, pPane->GetActivePage());
                pPane->m_closeOn = CloseOn::PageChanged;
                pPane->GoBack();
                break;
            default: break;
            }
        }
        EXPECT_FALSE(::IsWindow(hwndGone));
        test_pump::Pump();
        EXPECT_NE(0u, test_sealed::SealedCount());
        test_sealed::ReleaseSealed();
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

}  // namespace panes_call_out_guard_test
