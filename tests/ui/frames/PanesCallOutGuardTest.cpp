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
#include "CZaraOutlookWnd.h"
#include "CZaraTasksPane.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPaneTaskItem.h"
#include "CZaraCaptionMenuButton.h"
#include "CZaraTaskPaneMiniFrameWnd.h"
#include "CZaraPopupWindow.h"
#include "CZaraWindowsNavigator.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "ZaraFramesResource.h"

#include <gtest/gtest.h>

#include <vector>

namespace panes_call_out_guard_test {

const UINT kPaneId = 0xE810;
const UINT kCmdOpen = 0x8101;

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

// An outlook bar that deletes itself when its window ends.
class SelfDeletingOutlookBar : public CZaraOutlookBar {
public:
    static void* operator new(size_t nSize) { return Allocate(nSize); }
    static void operator delete(void* p) { Seal(p); }

protected:
    void PostNcDestroy() override { delete this; }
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
    FloatingFramePagesMenu
};

class PanesCallOutGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;  // deletes itself when destroyed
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

    CFrameWnd* m_pFrame = nullptr;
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
