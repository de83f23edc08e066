// Entry points of the frames' bars and controls that hand a click or a
// change to the owner or parent (a command, a link notice, a page or zoom
// notice) or to an application's answer, and go on afterwards: a callee
// that closes the bar or control leaves nothing of it read or written.

#include <afxext.h>
#include <afxole.h>

#include "CZaraCaptionBar.h"
#include "CZaraFrameCaptionButton.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"
#include "FrameImplTestSupport.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMainClientAreaWnd.h"
#include "MessagePump.h"
#include "ZaraTabMessages.h"
#include "ZaraToolbarMessages.h"
#include "CaptionTestLook.h"
#include "ScopedRestore.h"
#include "KeptMemory.h"
#include "SealedMemory.h"
#include "CZaraPrintPreviewCtrl.h"
#include "DibCanvas.h"
#include "HeapCheck.h"
#include "PrintPreviewTestSupport.h"
#include "CZaraToolBar.h"
#include "CZaraWinApp.h"
#include "CZaraWorkspace.h"
#include "FrameImplTestSupport.h"
#include "RegistryScratchKey.h"
#include "SealedMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

// A look that draws captions and whose region for a frame runs the test's
// handler instead, when one is set.
class RegionCallingLook : public CCaptionTestLook {
    // The cases choose a look by handing its runtime class to SetDefaultManager, so the class
    // needs MFC's dynamic creation. They hold no pointer to the look object, which is why the
    // handler below is static.
    DECLARE_DYNCREATE(RegionCallingLook)

public:
    // Set after the frame is made, so regions set during creation take the base path. The cases
    // clear it again after the step under test, so a handler that was not reached cannot fire in a
    // later row.
    static inline std::function<void()> s_onRegion;
    BOOL OnSetWindowRegion(CWnd* pWnd, CSize size) override
    {
        // The slot is emptied before the call. Closing the frame can bring further region calls,
        // and these must fall through to the base look instead of running the handler again. The
        // moved-out copy lives on this stack, not in the frame.
        if (auto onRegion = std::exchange(s_onRegion, nullptr)) {
            onRegion();  // may close the frame
            // Returns at once with a constant: pWnd may be deleted by now, so the base class must
            // not be handed it.
            return TRUE;
        }
        return CCaptionTestLook::OnSetWindowRegion(pWnd, size);
    }
};
IMPLEMENT_DYNCREATE(RegionCallingLook, CCaptionTestLook)

namespace frames_call_out_guard_more_test_unit {

namespace {

using preview_test::CThreePageView;
using preview_test::PrinterSeams;

const UINT kBarId = 0xE821;
// One command id serves both kinds of caller: the caption bar's button sends it, and MakePreview
// puts it into a preview's page or zoom notice. CallOutOwner::OnCommand therefore needs a single
// test to reach the case's handler.
const UINT kCmdAct = 32911;
using test_kept::Keep;
using test_kept::Kept;
using test_kept::KeptRelease;
using test_kept::KeptUntouched;
using test_kept::kPoison;

// A bar made with new that goes with its window; its close button's answer
// runs the case's handler first.
class CallOutCaptionBar : public CZaraCaptionBar {
public:
    // The sized form passes on the size of the whole object, derived members included. The block
    // goes to Keep instead of back to the heap, and the test asks KeptUntouched about it once the
    // entry point has returned.
    static void operator delete(void* p, size_t n)
    {
        Keep(p, n);
    }
    // Empty unless a case moves the owner's handler here, as the two close button rows do.
    std::function<void()> onClose;

protected:
    // The handler may delete this bar, so nothing but a constant follows it. TRUE goes back to a
    // caller whose own object is then gone, which is the situation the close button rows set up.
    BOOL OnClickCloseButton() override
    {
        if (onClose)
            onClose();
        return TRUE;
    }
    // MFC calls this last for a window, so DestroyWindow deletes the object before it returns.
    // When a handler calls DestroyWindow from inside the bar's mouse handling, that handling is
    // still on the stack while its bar is already freed.
    void PostNcDestroy() override { delete this; }
};

// An owner whose command and link notice run the case's handler.
class CallOutOwner : public CFrameWnd {
public:
    // Filled in by MakeBar and MakePreview with a call that destroys the window by its handle. The
    // owner itself outlives the call, so the handler stored here stays whole while it runs.
    std::function<void()> onCall;

protected:
    // The low word of wParam holds the command id and the high word a notification code, so the id
    // is compared alone. The command counts as handled even with no handler set; other commands go
    // on to CFrameWnd.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kCmdAct) {
            if (onCall)
                onCall();
            return TRUE;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    // The link notice is a registered message, whose number is known only at run time. The map
    // below therefore takes it from a variable through ON_REGISTERED_MESSAGE, and not as a
    // constant.
    afx_msg LRESULT OnLink(WPARAM, LPARAM)
    {
        if (onCall)
            onCall();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CallOutOwner, CFrameWnd)
    ON_REGISTERED_MESSAGE(ZARA_ON_CLICK_CAPTIONBAR_HYPERLINK, &CallOutOwner::OnLink)
END_MESSAGE_MAP()

void Mouse(HWND hBar, UINT nMsg, CPoint pt, WPARAM wFlags = 0)
{
    ::SendMessage(hBar, nMsg, wFlags, MAKELPARAM(pt.x, pt.y));
}

// Where a bar's first link shows once drawn.
CPoint FirstLinkPoint(CZaraCaptionBar& bar)
{
    // Drawing comes first because the link's place is known only after a paint. The canvas is 500
    // wide, the width MakeBar gives the bar, so the text is laid out as it is in the window.
    DibCanvas canvas(500, bar.GetCurrentHeight());
    bar.DoPaint(&canvas.DC());
    const CRect rectText = bar.GetTextRect();
    // Walks the text's middle line from the left until link 0 is hit, then steps 2 pixels further
    // in so the click is not on the edge. If x = 40 is the first hit, the result is x = 42.
    for (int x = rectText.left; x < rectText.right; x++)
        if (bar.HitTestLink(CPoint(x, rectText.CenterPoint().y)) == 0)
            return CPoint(x + 2, rectText.CenterPoint().y);
    // No link was found. The link row asserts that x is not negative, so this fails the row
    // instead of clicking outside the bar.
    return CPoint(-1, -1);
}

// Where a bar's button shows.
CPoint ButtonPoint(HWND hBar)
{
    // FromHandlePermanent gives the C++ object that was attached to the handle, not a temporary
    // wrapper, so the cast holds. The window must still exist: callers work the point out before
    // the first mouse message is sent.
    return static_cast<CZaraCaptionBar*>(CWnd::FromHandlePermanent(hBar))->GetButtonRect().CenterPoint();
}

// A preview control made with new that goes with its window.
class CallOutPreview : public CZaraPrintPreviewCtrl {
public:
    // As for the caption bar, the freed block goes to Keep, so a write by GoToPage or the resize
    // code after the notice can be noticed.
    static void operator delete(void* p, size_t n)
    {
        Keep(p, n);
    }

protected:
    void PostNcDestroy() override { delete this; }
};

CZaraPrintPreviewCtrl& PreviewOf(HWND hPreview)
{
    // The reference is good only while the window lives. The page row uses it for a single call
    // and does not touch it afterwards, because that call deletes the preview.
    return *static_cast<CZaraPrintPreviewCtrl*>(CWnd::FromHandlePermanent(hPreview));
}

// A preview of the view's three pages in the owner, whose page or zoom
// notice closes it.
HWND MakePreview(CallOutOwner& owner, CThreePageView& view, BOOL bZoomNotice)
{
    CallOutPreview* pPreview = new CallOutPreview;
    if (!pPreview->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 0x7002)) {
        delete pPreview;
        return nullptr;
    }
    // The handle and not the pointer is captured and returned: after the object is deleted, the
    // handle can still be given to IsWindow.
    const HWND hPreview = pPreview->GetSafeHwnd();
    // From here on the window owns the object, so this failure path destroys the window and lets
    // PostNcDestroy delete the preview, where the path above had no window yet.
    if (!pPreview->SetPrintView(&view)) {
        ::DestroyWindow(hPreview);
        return nullptr;
    }
    (bZoomNotice ? pPreview->m_nNotifyZoomCmd : pPreview->m_nNotifyPageCmd) = kCmdAct;
    // Hooked last, together with the notify command just above. A notice sent while the pages are
    // being set up must not close the preview before the case has run its entry point.
    owner.onCall = [hPreview] { ::DestroyWindow(hPreview); };
    return hPreview;
}

// A caption bar in the owner, its text shown, closed by the callee.
CallOutCaptionBar* MakeBar(CallOutOwner& owner)
{
    // The bar is made on the heap because its window deletes it. The cases go on to configure it
    // through the returned pointer, which is good until the owner's handler runs.
    CallOutCaptionBar* pBar = new CallOutCaptionBar;
    if (!pBar->Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, &owner, kBarId)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetOwner(&owner);
    pBar->SetMessageBarMode(TRUE);
    pBar->SetText(L"Text");
    // The bar is asked for its own height, and the width is fixed at 500 to match FirstLinkPoint.
    // SWP_FRAMECHANGED makes Windows work out the client area again even where the size alone
    // would not.
    const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
    pBar->SetWindowPos(nullptr, 0, 0, 500, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const HWND hBar = pBar->GetSafeHwnd();
    // Set once the layout is done, so nothing sent during the setup can close the bar. The close
    // button rows move this handler from the owner to the bar.
    owner.onCall = [hBar] { ::DestroyWindow(hBar); };
    return pBar;
}

// A press and release where the bar's part stands; the bar may go on the press.
void Click(HWND hBar, CPoint pt)
{
    // The points are client coordinates, as these messages expect. SendMessage returns after the
    // handler has finished, so when the press closes the bar its handle is already dead at the
    // IsWindow test, and the release is not sent.
    Mouse(hBar, WM_MOUSEMOVE, pt);
    Mouse(hBar, WM_LBUTTONDOWN, pt, MK_LBUTTON);
    if (::IsWindow(hBar))
        Mouse(hBar, WM_LBUTTONUP, pt);
}

// A library frame made with new that goes with its window.
class CallOutFrame : public CZaraFrameWnd {
public:
    // Unlike the bar and the preview, this class needs no PostNcDestroy of its own, since a frame
    // deletes itself with its window. Its block still goes to Keep.
    static void operator delete(void* p, size_t n)
    {
        Keep(p, n);
    }
};

// The system menu's loop, during which the frame it belongs to closes; the
// user then picks "Minimize".
UINT CloseTheFrameAndMinimize(HMENU, int, int, HWND hwndOwner)
{
    ::DestroyWindow(hwndOwner);
    // A real command, and not zero, gives the caller something to carry out once the loop has
    // ended. That is the moment of interest: the choice belongs to a frame that no longer exists.
    return SC_MINIMIZE;
}

// A right click on the caption a look draws: the frame's system menu.
HWND RightClickOnADrawnCaption()
{
    // Replaces the static function that runs the menu's loop, so no real menu waits for input. The
    // scope puts the old one back on the early returns as well.
    const ScopedValue<decltype(CZaraFrameImpl::s_pfnTrackSystemMenu)> track(CZaraFrameImpl::s_pfnTrackSystemMenu,
                                                               &CloseTheFrameAndMinimize);
    CCaptionTestLook::Reset();
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
    const ScopedRestore look([] {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CCaptionTestLook::Reset();
    });
    CallOutFrame* pFrame = new CallOutFrame;
    if (!pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 480, 380)))
        return nullptr;
    const HWND hFrame = pFrame->GetSafeHwnd();
    // This reference points into the frame, so it dies with it. After the click below, the
    // function uses the handle alone.
    CZaraFrameImpl& impl = pFrame->m_frameImpl;
    impl.OnChangeVisualManager();
    // Without a drawn caption the click would not take the path under test. Returning null makes
    // the row fail at the caller's assertion instead of passing with nothing tried.
    if (!impl.IsOwnerDrawCaption()) {
        ::DestroyWindow(hFrame);
        return nullptr;
    }
    CRect rect;
    pFrame->GetWindowRect(rect);
    // A screen point on the caption. The frame is made at (40, 40), so x is 40 + 150 = 190, clear
    // of the caption's left end. With a sizing border of 4, y is 40 + 4 + 4 = 48, just below the
    // border.
    const CPoint pt(rect.left + 150, rect.top + ::GetSystemMetrics(SM_CYFRAME) + 4);
    // The whole event happens in this call: the menu's loop closes the frame, and the call must
    // still report the click as handled. The row's run step is therefore empty.
    EXPECT_TRUE(impl.ProcessMouseClick(WM_NCRBUTTONUP, pt.x, pt.y, hFrame));
    return hFrame;
}

// Every entry point, with a callee that closes the bar or control it came
// from: nothing freed is read or written, and the heap stays whole.
TEST(FramesCallOutGuardMoreTest, WhatTheCalleeFreedIsNeitherReadNorWritten)
{
    CWinApp app(L"UiFramesCallOutGuard");  // the printer seams ask the application
    PrinterSeams printer;
    // Making and running are separate so the loop can check that a window was made before the
    // entry point is tried. The make lambdas return a value, where gtest's ASSERT macros cannot be
    // used, so they report failure with a null handle.
    struct Case {
        const char* name;
        // Makes the window in the owner and hooks the callee that closes
        // it; its handle, or null when it could not be made.
        std::function<HWND(CallOutOwner&, CThreePageView&)> make;
        std::function<void(HWND)> run;
    } const cases[] = {
        {"a caption bar's button whose command closes the bar",
         [](CallOutOwner& owner, CThreePageView&) {
             CallOutCaptionBar* pBar = MakeBar(owner);
             if (pBar == nullptr)
                 return HWND(nullptr);
             pBar->SetButton(L"Act", kCmdAct, CZaraCaptionBar::ALIGN_LEFT, FALSE);
             return pBar->GetSafeHwnd();
         },
         [](HWND hBar) { Click(hBar, ButtonPoint(hBar)); }},
        {"a caption bar's drop-down button whose command closes the bar on the press",
         [](CallOutOwner& owner, CThreePageView&) {
             CallOutCaptionBar* pBar = MakeBar(owner);
             if (pBar == nullptr)
                 return HWND(nullptr);
             // The last argument makes the button a drop-down, which sends its command on the
             // press. Click then finds the window gone and leaves out the release, whereas the
             // plain button above gets both messages.
             pBar->SetButton(L"Act", kCmdAct, CZaraCaptionBar::ALIGN_LEFT, TRUE);
             return pBar->GetSafeHwnd();
         },
         [](HWND hBar) { Click(hBar, ButtonPoint(hBar)); }},
        {"a caption bar's link whose notice closes the bar",
         [](CallOutOwner& owner, CThreePageView&) {
             CallOutCaptionBar* pBar = MakeBar(owner);
             if (pBar == nullptr)
                 return HWND(nullptr);
             // The text between the two \a characters is the link, the first one of the bar, hence
             // index 0 in FirstLinkPoint. It replaces the plain text that MakeBar set.
             pBar->SetText(L"See \athe report\a now");
             return pBar->GetSafeHwnd();
         },
         [](HWND hBar) {
             const CPoint pt = FirstLinkPoint(*static_cast<CZaraCaptionBar*>(CWnd::FromHandlePermanent(hBar)));
             // A failed assertion here leaves only this lambda. The loop then goes on to its own
             // checks, where the bar that is still open fails the row too.
             ASSERT_GE(pt.x, 0);
             Click(hBar, pt);
         }},
        {"a caption bar's close button whose answer closes the bar",
         [](CallOutOwner& owner, CThreePageView&) {
             CallOutCaptionBar* pBar = MakeBar(owner);
             if (pBar == nullptr)
                 return HWND(nullptr);
             // The closing moves from the owner to the bar's answer. The owner's handler is
             // cleared so that no command or link notice can be what closed the bar.
             pBar->onClose = owner.onCall;
             owner.onCall = nullptr;
             return pBar->GetSafeHwnd();
         },
         [](HWND hBar) {
             Click(hBar, static_cast<CZaraCaptionBar*>(CWnd::FromHandlePermanent(hBar))->GetCloseRect().CenterPoint());
         }},
        {"a caption bar's close taken by accessibility, whose answer closes the bar",
         [](CallOutOwner& owner, CThreePageView&) {
             CallOutCaptionBar* pBar = MakeBar(owner);
             if (pBar == nullptr)
                 return HWND(nullptr);
             pBar->onClose = owner.onCall;
             owner.onCall = nullptr;
             return pBar->GetSafeHwnd();
         },
         [](HWND hBar) {
             auto* pBar = static_cast<CZaraCaptionBar*>(CWnd::FromHandlePermanent(hBar));
             long nChildren = 0;
             pBar->get_accChildCount(&nChildren);
             ASSERT_EQ(1, nChildren);  // the close button alone
             // Accessibility numbers children from 1, and the count above showed a single child,
             // so id 1 names the close button. No mouse message is involved here, so the bar has
             // no press or capture state to fall back on.
             VARIANT varClose;
             varClose.vt = VT_I4;
             varClose.lVal = 1;
             // The answer deletes the bar during this call, yet the result must still be S_OK. The
             // pointer is not used again.
             EXPECT_EQ(S_OK, pBar->accDoDefaultAction(varClose));
         }},
        {"a preview going to a page whose notice closes the preview",
         [](CallOutOwner& owner, CThreePageView& view) { return MakePreview(owner, view, FALSE); },
         [](HWND hPreview) { PreviewOf(hPreview).GoToPage(2, TRUE); }},
        {"the system menu of a drawn caption, during whose loop the frame closes",
         [](CallOutOwner&, CThreePageView&) { return RightClickOnADrawnCaption(); },
         [](HWND) {}},
        {"a preview resized whose zoom notice closes the preview",
         [](CallOutOwner& owner, CThreePageView& view) { return MakePreview(owner, view, TRUE); },
         [](HWND hPreview) { ::SetWindowPos(hPreview, nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared first in the row, so it is the last of the row's objects to be destroyed, after
        // the checks on the kept blocks have been made.
        KeptRelease release;
        CallOutOwner* pOwner = new CallOutOwner;  // deletes itself when destroyed
        ASSERT_TRUE(pOwner->Create(nullptr, L"call out", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        const HWND hOwner = pOwner->GetSafeHwnd();
        CThreePageView view;
        // The view is a local, while a CView by default deletes itself when its window goes. The
        // flag marks it as the test's own, so it is not deleted from the stack.
        view.m_bOwnedByTest = TRUE;
        ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), pOwner, 0x7001));
        const HWND hWnd = c.make(*pOwner, view);
        // A row that could not be set up stops the test here. Otherwise a null handle would
        // satisfy the IsWindow check below and look like a pass.
        ASSERT_NE(nullptr, hWnd);
        c.run(hWnd);
        // Shows that the callee really closed the window. Without this, a command or notice that
        // was never sent would leave the two memory checks with nothing to find.
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_TRUE(KeptUntouched());
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        view.DestroyWindow();
        ::DestroyWindow(hOwner);
    }
}

// ---- frames that their own handlers close

// The case's handler, run where the row says; it closes the frame.
std::function<void()> g_onCall;

void RunCall()
{
    // The handler is taken out before it runs. Closing the frame sends more messages that may lead
    // back here, and they then find nothing to do. An empty g_onCall is also how the test later
    // sees that the handler ran.
    if (auto onCall = std::exchange(g_onCall, nullptr))
        onCall();
}

// A library frame on pages of its own that close once it is deleted; a
// message of its own or a popup menu about to show runs the case's handler.
class ClosingFrame : public CZaraFrameWnd {
public:
    // Frames of this kind use their own pages instead of Keep, because Seal lets a mere read after
    // the delete be noticed as well as a write. The new and delete must stay a pair: Seal is meant
    // for a block that Allocate gave out.
    static void* operator new(size_t n) { return test_sealed::Allocate(n); }
    static void operator delete(void* p, size_t n) { test_sealed::Seal(p, n); }
    // Zero means none. WindowProc tests for it separately, because message number 0 exists
    // (WM_NULL) and would otherwise match.
    UINT m_nCallOn = 0;  // the frame's message that runs the handler
    BOOL m_bCallOnMenu = FALSE;  // a popup menu about to show runs it
    BOOL m_bCallOnMenuClose = FALSE;  // a popup menu closing runs it
    COleClientItem* m_pItem = nullptr;  // the item active in place, when set

    COleClientItem* GetInPlaceActiveItem() override
    {
        // Lets the layout row supply an item without a real embedded object. With none set, the
        // frame answers as usual.
        return m_pItem != nullptr ? m_pItem : CZaraFrameWnd::GetInPlaceActiveItem();
    }

    void OnClosePopupMenu(CZaraPopupMenu* pMenuPopup) override
    {
        // The base handling is skipped when the handler runs: by then the frame is deleted, and a
        // base call would be the test itself touching it.
        if (!m_bCallOnMenuClose) {
            CZaraFrameWnd::OnClosePopupMenu(pMenuPopup);
            return;
        }
        RunCall();
    }

protected:
    BOOL OnShowPopupMenu(CZaraPopupMenu* pMenuPopup) override
    {
        if (!m_bCallOnMenu)
            return CZaraFrameWnd::OnShowPopupMenu(pMenuPopup);
        RunCall();
        // Refuses the menu with a constant, since no member may be read after the handler. The
        // caller gets its answer from a frame that is already gone.
        return FALSE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The chosen message is answered here in place of the base class, which must not run on a
        // deleted frame. Later messages of the same number are answered too, but find g_onCall
        // empty and close nothing.
        if (m_nCallOn != 0 && message == m_nCallOn) {
            RunCall();
            return 1;
        }
        return CZaraFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// An item's in-place frame whose layout runs the handler.
class ClosingInPlaceFrame : public COleFrameHook {
public:
    // Calls the handler and leaves the base version out, as the object is a bare static with no
    // real in-place session behind it.
    void OnRecalcLayout() override { RunCall(); }
};

// A window of the frame that runs the handler when warned of the close.
class PreCloseChild : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Reacts only while a handler is hooked, so a close without one is passed on normally. The
        // frame's destruction takes this child with it, hence the constant right after the call.
        if (message == CZaraFrameImpl::ZARA_PRECLOSEFRAME && g_onCall) {
            RunCall();  // this window goes with the frame
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { delete this; }
};

// A document window whose activation runs the handler.
class ClosingChild : public CZaraMDIChildWnd {
public:
    BOOL m_bCalls = TRUE;  // its activation runs the handler
    UINT m_nCallOn = 0;  // a message of its own that runs the handler too
    static void* operator new(size_t n) { return test_sealed::Allocate(n); }
    static void operator delete(void* p, size_t n) { test_sealed::Seal(p, n); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Both windows of a switch get WM_MDIACTIVATE, with the one gaining activation in lParam.
        // On a change from C to A both see A there, and the comparison is true in A alone. It is
        // worked out before the base call, while this object is certain to exist.
        const BOOL bActivated =
            m_bCalls && message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == GetSafeHwnd();
        const BOOL bCall = m_nCallOn != 0 && message == m_nCallOn;
        // The library finishes its own handling first, and the handler then closes things with the
        // caller still waiting. The result is held in a local so that nothing of this window is
        // read afterwards.
        const LRESULT lResult = CZaraMDIChildWnd::WindowProc(message, wParam, lParam);
        if (bActivated || bCall)
            RunCall();  // may take this window with the frame
        return lResult;
    }
};

// A tab group on pages of its own that close once it is deleted.
class SealedTabGroup : public CZaraTabWnd {
public:
    static void* operator new(size_t n) { return test_sealed::Allocate(n); }
    static void operator delete(void* p, size_t n) { test_sealed::Seal(p, n); }
};

// A library MDI frame on pages of its own; its menu of bars, or a notice it
// handled, runs the case's handler.
class ClosingMDIFrame : public CZaraMDIFrameWnd {
public:
    static void* operator new(size_t n) { return test_sealed::Allocate(n); }
    static void operator delete(void* p, size_t n) { test_sealed::Seal(p, n); }
    // The new child's activation would run a handler, as m_bCalls starts out TRUE. That does
    // nothing during setup because g_onCall is still empty; the cases hook it once their frame is
    // ready.
    ClosingChild* AddChild(LPCTSTR lpszTitle)
    {
        auto* pChild = new ClosingChild;
        if (!pChild->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160),
                            this))
            return nullptr;
        return pChild;
    }

    // Puts the tab groups on sealed pages as well, so a use of a group after the frame took it
    // down is noticed just like a use of the frame.
    CZaraTabWnd* CreateGroupTabObject() override { return new SealedTabGroup; }
    // The document asked for is open already: its window, and the handler
    // hooked.
    CZaraMDIChildWnd* OpenDocumentWindow(LPCTSTR, CObject*) override
    {
        // The handler is armed only when the detached frame asks for the document. The activations
        // made earlier in that row therefore pass without closing the frame, and the first calling
        // document activated after this does.
        g_onCall = std::exchange(m_onOpened, nullptr);
        return m_pOpen;
    }
    CZaraMDIChildWnd* m_pOpen = nullptr;
    std::function<void()> m_onOpened;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR_POPUPMENU) {
            RunCall();
            return 1;  // "shown": the frame would go on to the bars menu
        }
        // Read before the base call because it uses a member. Unlike ClosingFrame, this frame lets
        // the library handle the message first and runs the handler after it, so the code that
        // sent the notice is what finds the frame gone.
        const BOOL bCall = m_nCallOn != 0 && message == m_nCallOn;
        const LRESULT lResult = CZaraMDIFrameWnd::WindowProc(message, wParam, lParam);
        if (bCall)
            RunCall();  // may take this frame
        return lResult;
    }

public:
    UINT m_nCallOn = 0;  // the frame's notice, after which the handler runs
};

// A menu bar that goes with its window.
class OwnedMenuBar : public CZaraMenuBar {
protected:
    void PostNcDestroy() override { delete this; }
};

// A toolbar on pages of its own, sealed at its delete, that goes with its
// window.
class SealedOwnedToolBar : public CZaraToolBar {
public:
    static void* operator new(size_t n) { return test_sealed::Allocate(n); }
    static void operator delete(void* p) { test_sealed::Seal(p); }

protected:
    void PostNcDestroy() override { delete this; }
};

// A shown SDI frame under a look that draws its caption.
ClosingFrame* MakeDrawnCaptionFrame()
{
    ClosingFrame* pFrame = new ClosingFrame;
    if (!pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 480, 380)))
        return nullptr;
    // Makes the frame take on the look that is current now, so a case that wants another look must
    // set it before calling this function. The returned pointer is good until the handler runs;
    // cases take the handle first.
    pFrame->SendMessage(ZARA_CHANGEVISUALMANAGER);
    return pFrame;
}

// A shown MDI frame with documents A, B and C in tabs, C active.
ClosingMDIFrame* MakeTabbedFrame()
{
    ClosingMDIFrame* pFrame = new ClosingMDIFrame;
    if (!pFrame->Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 450)))
        return nullptr;
    // Tabs are switched on before any document exists, and the refresh after each child gives A, B
    // and C the indexes 0, 1 and 2 that the cases rely on.
    pFrame->m_clientArea.EnableTabbedMode(TRUE, CZaraMDITabSettings());
    for (LPCTSTR psz : {L"A", L"B", L"C"}) {
        if (pFrame->AddChild(psz) == nullptr)
            return nullptr;
        pFrame->m_clientArea.RefreshTabs(FALSE);
    }
    return pFrame;
}

// A shown MDI frame without tabs holding document A.
ClosingMDIFrame* MakePlainMDIFrame()
{
    ClosingMDIFrame* pFrame = new ClosingMDIFrame;
    if (!pFrame->Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 450)))
        return nullptr;
    ClosingChild* pChild = pFrame->AddChild(L"A");
    if (pChild == nullptr)
        return nullptr;
    // Activation is silenced, so the handler can be reached only by the route a case picks: a
    // message in m_nCallOn or the look's region call.
    pChild->m_bCalls = FALSE;
    return pFrame;
}

// A shown MDI frame in grouped mode: documents B and C in the first group,
// A alone in a second one, active.
ClosingMDIFrame* MakeGroupedFrame()
{
    ClosingMDIFrame* pFrame = MakeTabbedFrame();
    if (pFrame == nullptr)
        return nullptr;
    CZaraMainClientAreaWnd& client = pFrame->m_clientArea;
    client.EnableGroupedMode(TRUE, CZaraMDITabSettings());
    CZaraTabWnd* pFirst = client.GetGroups().GetHead();
    CRect rect;
    pFirst->GetWindowRect(rect);
    // Keeps the right half of the first group for the second one. A group from x = 0 to 580 gives
    // left = 580 - 290 = 290.
    rect.left = rect.right - rect.Width() / 2;
    CZaraTabWnd* pSecond = client.CreateGroupAfter(pFirst, rect, TRUE);
    // The document is looked up by its window title among the client area's children. Without a
    // second group the index is -1, so the next test fails before the null group could be passed
    // on.
    const int iTab = pSecond != nullptr ? pFirst->GetTabFromHwnd(::FindWindowExW(client.GetSafeHwnd(), nullptr, nullptr, L"A")) : -1;
    if (iTab < 0 || !client.MoveChildToGroup(pFirst, pSecond, iTab))
        return nullptr;
    return pFrame;
}

// Where the tab of the document at iTab shows, on the screen.
CPoint TabPoint(ClosingMDIFrame& frame, int iTab)
{
    // The tab's rectangle is in the tab window's coordinates and is turned into screen ones, which
    // WM_CONTEXTMENU carries. The point lies 4 pixels in from the tab's left edge at half its
    // height.
    CZaraTabWnd& tabs = frame.m_clientArea.GetTabWnd();
    CRect rect;
    tabs.GetTabRect(iTab, rect);
    tabs.ClientToScreen(rect);
    return CPoint(rect.left + 4, rect.CenterPoint().y);
}

// Accepts a failed maker's null, so a row can fetch the handle and test for failure in one step.
// The handle has to be taken before the handler runs.
HWND FrameOf(CWnd* pFrame) { return pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr; }

// A shown frame with a menu open over it whose close the frame answers by
// closing itself; the screen point the case names, from the menu's client
// rectangle, gets the click.
HWND ClickBesideAnOpenMenu(UINT uiMsg, CPoint (*pfnWhere)(const CRect& rectClient))
{
    ClosingFrame* pFrame = MakeDrawnCaptionFrame();
    if (pFrame == nullptr)
        return nullptr;
    const HWND hFrame = pFrame->GetSafeHwnd();
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 0xE110, L"&One");
    auto* pPopup = new CZaraPopupMenu;  // goes with its window
    if (!pPopup->Create(pFrame, 120, 120, hMenu, FALSE, TRUE)) {
        ::DestroyMenu(hMenu);
        return nullptr;
    }
    ::DestroyMenu(hMenu);
    // The menu is made the active one by hand, without a tracking loop. The check that follows
    // makes sure the frame's click handling will really find an open menu.
    CZaraPopupMenu::m_pActivePopupMenu = pPopup;
    if (CZaraPopupMenu::GetActive() != pPopup)
        return nullptr;
    // A known shadow width lets the first case hit it. With a client width of 100 the shadow
    // covers columns 96 to 99, and right - 2 gives x = 98, inside it.
    pPopup->m_iShadowSize = 4;
    CRect rectClient;
    pPopup->GetClientRect(rectClient);
    CPoint pt = pfnWhere(rectClient);
    pPopup->ClientToScreen(&pt);
    pFrame->m_bCallOnMenuClose = TRUE;
    // Hooked last, after the menu is up, so that only the close caused by the click takes the
    // frame down.
    g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
    EXPECT_TRUE(pFrame->m_frameImpl.ProcessMouseClick(uiMsg, pt.x, pt.y, hFrame)) << "the click is eaten";
    // The static must not carry this row's menu into the next one, whose clicks would otherwise
    // look for a menu that is gone.
    CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    return hFrame;
}

// Every path, with a handler of the frame's own (a notice, a child's
// warning, a document's activation, the menu of bars) that closes the
// frame: nothing of the freed frame is read or written, and the heap stays
// whole.
TEST(FramesCallOutGuardMoreTest, AFrameItsOwnHandlerClosedIsReadNoMore)
{
    struct Case {
        const char* name;
        // Makes the frame and hooks the handler; the frame's handle.
        std::function<HWND()> run;
    } const cases[] = {
        {"a click on an open menu's shadow, whose close closes the frame",
         [] {
             return ClickBesideAnOpenMenu(WM_LBUTTONDOWN, [](const CRect& rect) {
                 return CPoint(rect.right - 2, rect.CenterPoint().y);
             });
         }},
        {"a right click on the caption outside an open menu, whose close closes the frame",
         [] {
             return ClickBesideAnOpenMenu(WM_NCRBUTTONUP, [](const CRect& rect) {
                 // Sixty pixels beyond both far edges is clear of the menu and its 4 pixel shadow,
                 // so the click counts as outside. It closes the menu, and the frame with it.
                 return CPoint(rect.right + 60, rect.bottom + 60);
             });
         }},
        {"a frame resized whose caption notice closes it",
         [] {
             ClosingFrame* pFrame = MakeDrawnCaptionFrame();
             if (pFrame == nullptr || !pFrame->m_frameImpl.IsOwnerDrawCaption())
                 return HWND(nullptr);
             const HWND hFrame = pFrame->GetSafeHwnd();
             // Set after the frame is up, since creation updates the caption too. The frame was
             // made 440 by 340, so the 400 by 300 asked for below is a real change; an equal size
             // would bring no WM_SIZE.
             pFrame->m_nCallOn = CZaraFrameImpl::ZARA_ONAFTERUPDATECAPTION;
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             ::SetWindowPos(hFrame, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             return hFrame;
         }},
        {"a frame's drawn close button, whose warning to a child closes the frame",
         [] {
             ClosingFrame* pFrame = MakeDrawnCaptionFrame();
             if (pFrame == nullptr || !pFrame->m_frameImpl.IsOwnerDrawCaption())
                 return HWND(nullptr);
             const HWND hFrame = pFrame->GetSafeHwnd();
             // The child deletes itself when the frame destroys it, so this pointer must not be
             // used after the release below. Its warning handler is the step that closes the frame
             // in this row.
             auto* pChild = new PreCloseChild;
             pChild->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, 0x101);
             CZaraFrameCaptionButton* pClose = pFrame->m_frameImpl.GetCaptionButton(19);
             if (pClose == nullptr)
                 return HWND(nullptr);
             CRect rectWindow;
             pFrame->GetWindowRect(rectWindow);
             // Caption buttons are placed relative to the window's top left corner, so that corner
             // is added to get a screen point. A window at (40, 40) with the button's centre at
             // (420, 12) gives (460, 52).
             const CPoint ptScreen = rectWindow.TopLeft() + pClose->GetRect().CenterPoint();
             CPoint ptClient = ptScreen;
             // Non-client moves carry screen points, while button messages carry client ones. The
             // caption lies above the client area, so y can be negative: MAKELPARAM packs -20 as
             // 0xFFEC, which is read back as a signed value.
             pFrame->ScreenToClient(&ptClient);
             ::SendMessage(hFrame, WM_NCMOUSEMOVE, 19, MAKELPARAM(ptScreen.x, ptScreen.y));
             ::SendMessage(hFrame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
             // Armed between press and release, so the closing can only come from the release.
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             ::SendMessage(hFrame, WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
             return hFrame;
         }},
        {"a frame's drawn close button released, the frame closing itself as it loses the capture",
         [] {
             ClosingFrame* pFrame = MakeDrawnCaptionFrame();
             if (pFrame == nullptr || !pFrame->m_frameImpl.IsOwnerDrawCaption())
                 return HWND(nullptr);
             const HWND hFrame = pFrame->GetSafeHwnd();
             CZaraFrameCaptionButton* pClose = pFrame->m_frameImpl.GetCaptionButton(19);
             if (pClose == nullptr)
                 return HWND(nullptr);
             CRect rectWindow;
             pFrame->GetWindowRect(rectWindow);
             const CPoint ptScreen = rectWindow.TopLeft() + pClose->GetRect().CenterPoint();
             CPoint ptClient = ptScreen;
             pFrame->ScreenToClient(&ptClient);
             ::SendMessage(hFrame, WM_NCMOUSEMOVE, 19, MAKELPARAM(ptScreen.x, ptScreen.y));
             ::SendMessage(hFrame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
             // The release can lose the capture only if the press took it. Without this check the
             // row could run through with no WM_CAPTURECHANGED from that step.
             if (::GetCapture() != hFrame)
                 return HWND(nullptr);
             // Chosen after the press, so capture changes during the move and press are left to
             // the library. The frame is then destroyed in the middle of the release, while the
             // button's action is still to come.
             pFrame->m_nCallOn = WM_CAPTURECHANGED;
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             ::SendMessage(hFrame, WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
             return hFrame;
         }},
        {"a document's drawn button pressed with the cursor off it, the document closing as it loses the capture",
         [] {
             ClosingMDIFrame* pFrame = MakePlainMDIFrame();
             if (FrameOf(pFrame) == nullptr)
                 return HWND(nullptr);
             auto* pChild = static_cast<ClosingChild*>(pFrame->MDIGetActive());
             if (pChild == nullptr || !pChild->m_frameImpl.IsOwnerDrawCaption())
                 return HWND(nullptr);
             const HWND hChild = pChild->GetSafeHwnd();
             CZaraFrameCaptionButton* pClose = pChild->m_frameImpl.GetCaptionButton(19);
             if (pClose == nullptr)
                 return HWND(nullptr);
             CRect rectChild;
             pChild->GetWindowRect(rectChild);
             const CPoint ptButton = rectChild.TopLeft() + pClose->GetRect().CenterPoint();
             ::SendMessage(hChild, WM_NCMOUSEMOVE, 19, MAKELPARAM(ptButton.x, ptButton.y));
             // The hover alone must have taken the capture here, before any press, because the
             // press itself is what should give it up.
             if (::GetCapture() != hChild)
                 return HWND(nullptr);
             // The cursor is over the frame's border, off the document.
             POINT ptOld;
             ::GetCursorPos(&ptOld);
             const ScopedRestore cursor([ptOld] { ::SetCursorPos(ptOld.x, ptOld.y); });
             CRect rectFrame;
             pFrame->GetWindowRect(rectFrame);
             ::SetCursorPos(rectFrame.right - 2, rectFrame.bottom - 2);
             // Confirms that the point is really off the document. If the document were still
             // found there, the press would count as being over it and take another path.
             if (::WindowFromPoint(CPoint(rectFrame.right - 2, rectFrame.bottom - 2)) == hChild)
                 return HWND(nullptr);
             pChild->m_nCallOn = WM_CAPTURECHANGED;
             // A document is closed by asking its parent, the MDI client, so that the client can
             // update its own record of the active child. A direct DestroyWindow would go past it.
             g_onCall = [hChild] {
                 ::SendMessage(::GetParent(hChild), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
             };
             ::SendMessage(hChild, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
             pFrame->DestroyWindow();  // the document is what went
             return hChild;
         }},
        {"a frame resized, whose look closes it as it sets its region",
         [] {
             // The look is changed first so that the frame is made under it, and its region
             // handler is set later, once creation has finished.
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(RegionCallingLook));
             ClosingFrame* pFrame = MakeDrawnCaptionFrame();
             if (pFrame == nullptr || !pFrame->m_frameImpl.IsOwnerDrawCaption())
                 return HWND(nullptr);
             const HWND hFrame = pFrame->GetSafeHwnd();
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             // The look calls RunCall rather than holding the closing itself, so that g_onCall is
             // emptied here as in the other rows and the loop can tell that the handler ran.
             RegionCallingLook::s_onRegion = [] { RunCall(); };
             ::SetWindowPos(hFrame, nullptr, 0, 0, 420, 310,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
             // Both the handler and the look are put back for the rows that follow. On the early
             // return above this is skipped, but a null result ends the test and its scope guard
             // resets the look.
             RegionCallingLook::s_onRegion = nullptr;
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
             return hFrame;
         }},
        {"a frame resized without its frame changing, whose look closes it as the size sets its region",
         [] {
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(RegionCallingLook));
             ClosingFrame* pFrame = MakeDrawnCaptionFrame();
             if (pFrame == nullptr || !pFrame->m_frameImpl.IsOwnerDrawCaption())
                 return HWND(nullptr);
             const HWND hFrame = pFrame->GetSafeHwnd();
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             RegionCallingLook::s_onRegion = [] { RunCall(); };
             ::SetWindowPos(hFrame, nullptr, 0, 0, 430, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             RegionCallingLook::s_onRegion = nullptr;
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
             return hFrame;
         }},
        {"a frame's notifying layout, whose item's in-place frame closes it",
         [] {
             ClosingFrame* pFrame = MakeDrawnCaptionFrame();
             if (pFrame == nullptr)
                 return HWND(nullptr);
             const HWND hFrame = pFrame->GetSafeHwnd();
             // Static, because the frame and the item keep plain pointers to them and the frame is
             // destroyed in the middle of using them. They have to outlive it.
             static COleFrameHook s_frameHook;
             static ClosingInPlaceFrame s_itemFrame;
             static COleClientItem s_item;
             s_item.m_pInPlaceFrame = &s_itemFrame;
             pFrame->m_pItem = &s_item;
             // The path is RecalcLayout(TRUE), then GetInPlaceActiveItem, then the item's in-place
             // frame, whose OnRecalcLayout closes this frame. The frame's own hook is a plain one,
             // so the closing comes from the item's side.
             pFrame->m_pNotifyHook = &s_frameHook;
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             pFrame->RecalcLayout(TRUE);
             return hFrame;
         }},
        {"an MDI frame resized without its frame changing, whose look closes it as the size sets its region",
         [] {
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(RegionCallingLook));
             ClosingMDIFrame* pFrame = MakePlainMDIFrame();
             const HWND hFrame = FrameOf(pFrame);
             if (hFrame == nullptr || !pFrame->m_frameImpl.IsOwnerDrawCaption())
                 return HWND(nullptr);
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             RegionCallingLook::s_onRegion = [] { RunCall(); };
             ::SetWindowPos(hFrame, nullptr, 0, 0, 610, 460, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             RegionCallingLook::s_onRegion = nullptr;
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
             return hFrame;
         }},
        {"a document resized without its frame changing, whose look closes it as the size sets its region",
         [] {
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(RegionCallingLook));
             ClosingMDIFrame* pFrame = MakePlainMDIFrame();
             if (FrameOf(pFrame) == nullptr)
                 return HWND(nullptr);
             // Here the document is what closes, so the row returns its handle. It was made 200 by
             // 150, so the 230 by 180 asked for below is a true resize.
             auto* pChild = static_cast<CZaraMDIChildWnd*>(pFrame->MDIGetActive());
             if (pChild == nullptr || !pChild->m_frameImpl.IsOwnerDrawCaption())
                 return HWND(nullptr);
             const HWND hChild = pChild->GetSafeHwnd();
             g_onCall = [hChild] {
                 ::SendMessage(::GetParent(hChild), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
             };
             RegionCallingLook::s_onRegion = [] { RunCall(); };
             ::SetWindowPos(hChild, nullptr, 0, 0, 230, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             RegionCallingLook::s_onRegion = nullptr;
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
             pFrame->DestroyWindow();  // the document is what went
             return hChild;
         }},
        {"a frame told of a new look, which closes it as it sets its region",
         [] {
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(RegionCallingLook));
             ClosingFrame* pFrame = MakeDrawnCaptionFrame();
             if (pFrame == nullptr || !pFrame->m_frameImpl.IsOwnerDrawCaption())
                 return HWND(nullptr);
             const HWND hFrame = pFrame->GetSafeHwnd();
             // MakeDrawnCaptionFrame has already sent this same look message once, before the
             // handlers were set. The second one, below, therefore reaches a settled frame and
             // closes it.
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             RegionCallingLook::s_onRegion = [] { RunCall(); };
             ::SendMessage(hFrame, ZARA_CHANGEVISUALMANAGER, 0, 0);
             RegionCallingLook::s_onRegion = nullptr;
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
             return hFrame;
         }},
        {"Alt and a menu's letter, whose menu the frame refuses and closes itself",
         [] {
             ClosingFrame* pFrame = MakeDrawnCaptionFrame();
             if (pFrame == nullptr)
                 return HWND(nullptr);
             const HWND hFrame = pFrame->GetSafeHwnd();
             auto* pBar = new OwnedMenuBar;
             if (!pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR))
                 return HWND(nullptr);
             // The frame is told of its menu bar directly. The bar remains owned by its window and
             // goes with the frame, which leaves ProcessKeyboard holding a bar that is deleted as
             // well.
             pFrame->m_frameImpl.m_pMenuBar = pBar;
             HMENU hFile = ::CreatePopupMenu();
             ::AppendMenuW(hFile, MF_STRING, 0x7101, L"&New");
             pBar->InsertButton(new CZaraToolbarMenuButton(0, hFile, -1, L"&File"));
             ::DestroyMenu(hFile);
             pBar->SetWindowPos(nullptr, 0, 0, 400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
             pBar->AdjustLayout();
             pBar->RecalcButtonLocations();
             // Done after the button is in place, because the letter F comes from the ampersand in
             // its label. Without the rebuilt table the key would find no menu and the handler
             // would not run.
             pBar->RebuildAccelerationKeys();
             pFrame->m_bCallOnMenu = TRUE;
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             HeldKeys keys({VK_MENU});
             // The key must be reported as handled even though the menu was refused, because the
             // frame it was meant for is gone.
             EXPECT_TRUE(pFrame->m_frameImpl.ProcessKeyboard('F', nullptr, WM_SYSKEYDOWN));
             return hFrame;
         }},
        {"Alt and a toolbar menu's letter, whose menu the frame refuses and closes itself with its next toolbar",
         [] {
             ClosingFrame* pFrame = MakeDrawnCaptionFrame();
             // With a menu bar present the letter could be taken there. Its absence makes sure the
             // toolbars are searched.
             if (pFrame == nullptr || pFrame->m_frameImpl.m_pMenuBar != nullptr)
                 return HWND(nullptr);
             const HWND hFrame = pFrame->GetSafeHwnd();
             // The first bar's menu, then a second bar behind it in the list
             // of all toolbars.
             auto* pMenuBar = new SealedOwnedToolBar;
             if (!pMenuBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE840))
                 return HWND(nullptr);
             // The second bar is what a search would step to after the first one answered. The
             // frame's destruction deletes and seals both, so a step onward would touch freed
             // memory.
             auto* pNext = new SealedOwnedToolBar;
             if (!pNext->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE841))
                 return HWND(nullptr);
             HMENU hFile = ::CreatePopupMenu();
             ::AppendMenuW(hFile, MF_STRING, 0x7101, L"&New");
             pMenuBar->InsertButton(new CZaraToolbarMenuButton(0, hFile, -1, L"&File"));
             ::DestroyMenu(hFile);
             pMenuBar->SetWindowPos(nullptr, 0, 0, 400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
             pMenuBar->AdjustLayout();
             pMenuBar->RecalcButtonLocations();
             pMenuBar->RebuildAccelerationKeys();
             pFrame->m_bCallOnMenu = TRUE;
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             HeldKeys keys({VK_MENU});
             EXPECT_TRUE(pFrame->m_frameImpl.OnMenuChar('F')) << "the frame is gone";
             return hFrame;
         }},
        {"the next document, whose activation closes the frame",
         [] {
             ClosingMDIFrame* pFrame = MakeTabbedFrame();
             const HWND hFrame = FrameOf(pFrame);
             if (hFrame == nullptr)
                 return HWND(nullptr);
             // Every document still has m_bCalls set, so it does not matter which one WM_MDINEXT
             // picks. A zero lParam asks for the next window rather than the previous one.
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             pFrame->m_clientArea.SendMessage(WM_MDINEXT, reinterpret_cast<WPARAM>(pFrame->MDIGetActive()->GetSafeHwnd()), 0);
             return hFrame;
         }},
        {"a document restored from its taskbar tab, whose activation closes the document",
         [] {
             ClosingMDIFrame* pFrame = MakeTabbedFrame();
             if (pFrame == nullptr)
                 return HWND(nullptr);
             auto* pFirst = static_cast<ClosingChild*>(pFrame->m_clientArea.GetTabWnd().GetTabWnd(0));
             const HWND hFirst = pFirst->GetSafeHwnd();
             {
                 // The flag is raised only for the registration and is back to its old value
                 // before the restore command is sent.
                 const ScopedValue<BOOL> win7(g_globalData.m_bIsWin7OrLater, TRUE);
                 pFirst->ModifyStyle(WS_SYSMENU, 0);
                 pFirst->RegisterTaskbarTab(nullptr);
             }
             // The taskbar tab's window is a member of the document, so its handle is taken while
             // the document exists. The restore command is then handled by a window whose owner is
             // deleted during that very handling.
             const HWND hProxy = pFirst->m_wndTaskbarTab.GetSafeHwnd();
             if (hProxy == nullptr || pFrame->MDIGetActive() == pFirst)
                 return HWND(nullptr);
             g_onCall = [hFirst] { ::SendMessage(::GetParent(hFirst), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hFirst), 0); };
             ::SendMessage(hProxy, WM_SYSCOMMAND, SC_RESTORE, 0);
             pFrame->DestroyWindow();  // the document is what went
             return hFirst;
         }},
        {"a document moved to another group, whose activation closes the frame",
         [] {
             ClosingMDIFrame* pFrame = MakeGroupedFrame();
             const HWND hFrame = FrameOf(pFrame);
             if (hFrame == nullptr)
                 return HWND(nullptr);
             CZaraMainClientAreaWnd& client = pFrame->m_clientArea;
             CZaraTabWnd* pFirst = client.GetGroups().GetHead();
             CZaraTabWnd* pSecond = client.GetGroups().GetTail();
             // Leaves the handler to a single document, the one about to be moved, and silences
             // the rest. Otherwise an activation of a neighbour during the move could close the
             // frame at an earlier point.
             for (POSITION pos = client.GetGroups().GetHeadPosition(); pos != nullptr;) {
                 CZaraTabWnd* pGroup = client.GetGroups().GetNext(pos);
                 for (int i = 0; i < pGroup->GetTabsNum(); ++i)
                     static_cast<ClosingChild*>(pGroup->GetTabWnd(i))->m_bCalls = pGroup == pFirst && i == 0;
             }
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             // The move has to report failure, since neither the document nor the groups exist any
             // more when its activation returns.
             EXPECT_FALSE(client.MoveChildToGroup(pFirst, pSecond, 0)) << "the frame is gone";
             return hFrame;
         }},
        {"a right click on a document's tab, whose change of active tab the frame answers by closing",
         [] {
             ClosingMDIFrame* pFrame = MakeTabbedFrame();
             const HWND hFrame = FrameOf(pFrame);
             if (hFrame == nullptr)
                 return HWND(nullptr);
             const CPoint pt = TabPoint(*pFrame, 0);
             // Activations are silenced so that the frame's own notice of the changed tab is what
             // closes it. C is active, so the right click on tab 0 does change the active tab.
             for (int i = 0; i < 3; ++i)
                 static_cast<ClosingChild*>(pFrame->m_clientArea.GetTabWnd().GetTabWnd(i))->m_bCalls = FALSE;
             pFrame->m_nCallOn = ZARA_ONCHANGE_ACTIVE_TAB;
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             ::SendMessage(hFrame, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pFrame->m_clientArea.GetTabWnd().GetSafeHwnd()),
                           MAKELPARAM(pt.x, pt.y));
             return hFrame;
         }},
        {"a document's tab chosen, whose activation closes the frame",
         [] {
             ClosingMDIFrame* pFrame = MakeTabbedFrame();
             const HWND hFrame = FrameOf(pFrame);
             if (hFrame == nullptr)
                 return HWND(nullptr);
             CZaraTabWnd& tabs = pFrame->m_clientArea.GetTabWnd();
             for (int i = 0; i < 3; ++i)
                 static_cast<ClosingChild*>(tabs.GetTabWnd(i))->m_bCalls = i == 0;
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             EXPECT_FALSE(tabs.SetActiveTab(0)) << "the frame is gone";
             return hFrame;
         }},
        {"the active document's tab removed, whose next document's activation closes the frame",
         [] {
             ClosingMDIFrame* pFrame = MakeTabbedFrame();
             const HWND hFrame = FrameOf(pFrame);
             if (hFrame == nullptr)
                 return HWND(nullptr);
             CZaraTabWnd& tabs = pFrame->m_clientArea.GetTabWnd();
             const int iActive = tabs.GetActiveTab();
             // The reverse of the row above: all but the active document call, because the library
             // chooses which neighbour becomes active after the removal.
             for (int i = 0; i < 3; ++i)
                 static_cast<ClosingChild*>(tabs.GetTabWnd(i))->m_bCalls = i != iActive;
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             tabs.RemoveTab(iActive);
             return hFrame;
         }},
        {"a document of the first group brought to front, whose activation closes the frame",
         [] {
             ClosingMDIFrame* pFrame = MakeGroupedFrame();
             const HWND hFrame = FrameOf(pFrame);
             if (hFrame == nullptr)
                 return HWND(nullptr);
             CZaraMainClientAreaWnd& client = pFrame->m_clientArea;
             CZaraTabWnd* pFirst = client.GetGroups().GetHead();
             // Picks the group's inactive document, so that an activation really takes place: with
             // tab 0 active this is 1, otherwise 0.
             const int iOther = pFirst->GetActiveTab() == 0 ? 1 : 0;
             for (POSITION pos = client.GetGroups().GetHeadPosition(); pos != nullptr;) {
                 CZaraTabWnd* pGroup = client.GetGroups().GetNext(pos);
                 for (int i = 0; i < pGroup->GetTabsNum(); ++i)
                     static_cast<ClosingChild*>(pGroup->GetTabWnd(i))->m_bCalls = pGroup == pFirst && i == iOther;
             }
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             client.ActivateTab(pFirst->GetTabWnd(iOther)->GetSafeHwnd());
             return hFrame;
         }},
        {"a document opened from a detached frame, taken from the main frame whose next document's activation "
         "closes it",
         [] {
             ClosingMDIFrame* pMain = MakeGroupedFrame();
             const HWND hMain = FrameOf(pMain);
             if (hMain == nullptr)
                 return HWND(nullptr);
             CZaraMainClientAreaWnd& client = pMain->m_clientArea;
             client.m_bAllowTearOff = TRUE;
             // B goes to a frame of its own; A stays alone in its group, the
             // focused one, and C's activation closes the main frame.
             CZaraTabWnd* pFirst = client.GetGroups().GetHead();
             CZaraTabWnd* pSecond = client.GetGroups().GetTail();
             auto* pB = static_cast<ClosingChild*>(pFirst->GetTabWnd(0));
             auto* pA = static_cast<ClosingChild*>(pSecond->GetTabWnd(0));
             CZaraMDIFrameWnd* pDetached = pMain->TearOffChild(pB, CRect(60, 70, 360, 330));
             // The tear-off must leave A where it was, alone in the second group. Otherwise taking
             // A away would not make C the next active document.
             if (pDetached == nullptr || pA->m_pGroup != pSecond || pSecond->GetTabsNum() != 1)
                 return HWND(nullptr);
             pB->m_bCalls = FALSE;
             pA->m_bCalls = FALSE;
             if (!client.ActivateChild(pA->GetSafeHwnd()) || !pSecond->IsGroupFocused())
                 return HWND(nullptr);
             CWinApp app(L"UiFramesCallOutGuard");  // whose main window opens the documents
             app.m_pMainWnd = pMain;
             pMain->m_pOpen = pA;
             pMain->m_onOpened = [hMain] { ::DestroyWindow(hMain); };
             // The detached frame asks the main window, which hands back A and arms the handler.
             // Taking A out activates C, C closes the main frame, and A is destroyed with it, so
             // there is no document left to return.
             EXPECT_EQ(nullptr, pDetached->OpenDocumentWindow(L"A", nullptr)) << "the document went with the frame";
             // The detached frame and its document B survive the main frame and are closed here,
             // so they do not remain open during the next row.
             pDetached->DestroyWindow();
             return hMain;
         }},
        {"a right click on the documents' area whose menu of bars closes the frame",
         [] {
             ClosingMDIFrame* pFrame = MakeTabbedFrame();
             const HWND hFrame = FrameOf(pFrame);
             if (hFrame == nullptr)
                 return HWND(nullptr);
             // The point sent below, (-5000, -5000), fits the signed 16 bits of each half and lies
             // off every tab. The click therefore leads to the menu of bars, whose message
             // ClosingMDIFrame::WindowProc answers by running the handler.
             g_onCall = [hFrame] { ::DestroyWindow(hFrame); };
             ::SendMessage(hFrame, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pFrame->m_clientArea.GetSafeHwnd()),
                           MAKELPARAM(-5000, -5000));
             return hFrame;
         }},
    };
    CCaptionTestLook::Reset();
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
    const ScopedRestore look([] {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CCaptionTestLook::Reset();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A read of the freed frame is noted where it happens, even one
        // whose fault a window procedure's handler would swallow.
        SealedScope sealed;
        const HWND hFrame = c.run();
        ASSERT_NE(nullptr, hFrame);
        // Together with the IsWindow check this shows that the frame closed by way of the handler.
        // The slot is then cleared, so a failed row cannot pass its handler on.
        EXPECT_EQ(nullptr, g_onCall) << "the handler ran";
        g_onCall = nullptr;
        EXPECT_FALSE(::IsWindow(hFrame));
        // Messages still waiting in the queue are delivered before the memory is judged, so a late
        // one that reaches for the freed frame is counted too.
        test_pump::DispatchWaiting();
        // At least one object must have been sealed. If none was, the next check would pass
        // without having watched anything.
        EXPECT_NE(0u, test_sealed::SealedCount());
        EXPECT_FALSE(sealed.TouchedAfterDelete());
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A toolbar whose memory is sealed at its delete, stored and made again by
// its class; the one being loaded is known to the frame below.
class CSealedToolBar : public CZaraToolBar {
    DECLARE_SERIAL(CSealedToolBar)
public:
    static void* operator new(size_t n) { return test_sealed::Allocate(n); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) override
    {
        // Announced before the base call, because the layout that deletes the bar runs inside it.
        s_pLoading = this;
        const BOOL bLoaded = CZaraToolBar::LoadState(lpszProfileName, nIndex, uiID);
        // From here only the static and a local are used: the bar may have been deleted during the
        // load, so no member can be read.
        s_pLoading = nullptr;
        return bLoaded;
    }
    // An application's bar that lays its frame out whenever it re-fits its
    // window: outside the dock bars nothing else would.
    void AdjustSizeImmediate(BOOL bRecalcLayout) override
    {
        CZaraToolBar::AdjustSizeImmediate(bRecalcLayout);
        // The last thing done here, since the layout may delete this bar. With no parent frame
        // there is nothing to lay out.
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
    }
    static inline CSealedToolBar* s_pLoading = nullptr;
};
IMPLEMENT_SERIAL(CSealedToolBar, CZaraToolBar, 1)

// A frame whose layout, as an application may override it, deletes the bar
// being loaded.
class CLayoutDeletingFrame : public CImplTestFrame {
public:
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        if (m_bDeleteLoading && CSealedToolBar::s_pLoading != nullptr) {
            CSealedToolBar* pBar = CSealedToolBar::s_pLoading;
            // Both marks are cleared before the bar is destroyed. Destroying it may cause another
            // layout, which would come back here and delete the same bar twice. The cleared flag
            // also tells the test that the deletion happened.
            CSealedToolBar::s_pLoading = nullptr;
            m_bDeleteLoading = false;
            pBar->DestroyWindow();
            // This toolbar class does not delete itself with its window, unlike
            // SealedOwnedToolBar, so the delete is explicit. It runs while the bar's LoadState is
            // still on the stack.
            delete pBar;
        }
        CImplTestFrame::RecalcLayout(bNotify);
    }
    bool m_bDeleteLoading = false;
};

// The frame's loading of its user-defined and torn-off toolbars, whose
// layout deletes the bar being loaded: the deleted bar is neither read nor
// kept in the frame's lists, and the heap stays whole.
TEST(FramesCallOutGuardMoreTest, AFrameLayoutThatDeletesTheBarBeingLoadedLeavesNothingOfItRead)
{
    // A constant known at compile time, so the lambdas below can use it without a capture. They
    // have to stay without one to convert to the plain function pointers in Case.
    const UINT kUserId = 0xE830;
    struct Case {
        const char* name;
        // Stores the bar's state, then loads it.
        void (*store)(CZaraFrameImpl& impl, CWnd* pFrame);
        void (*load)(CZaraFrameImpl& impl);
    } const cases[] = {
        {"user-defined toolbars loaded: the frame's layout deletes the one being loaded",
         [](CZaraFrameImpl& impl, CWnd* pFrame) {
             impl.m_uiUserToolbarFirst = impl.m_uiUserToolbarLast = kUserId;
             // The bar to be loaded is made from this class, so the sealed kind comes back
             // although a plain CZaraToolBar is stored. The id range above holds one id, so a
             // single bar is looked for.
             impl.m_pCustomUserToolBarRTC = RUNTIME_CLASS(CSealedToolBar);
             CZaraToolBar stored;
             ASSERT_TRUE(stored.Create(pFrame, WS_CHILD | CBRS_TOP, kUserId));
             ASSERT_TRUE(stored.SaveState(impl.m_strControlBarRegEntry, -1, (UINT)-1));
             stored.DestroyWindow();
         },
         [](CZaraFrameImpl& impl) { impl.LoadUserToolbars(); }},
        {"torn-off toolbars loaded: the frame's layout deletes the one being loaded",
         [](CZaraFrameImpl& impl, CWnd* pFrame) {
             auto* pTorn = new CSealedToolBar;
             ASSERT_TRUE(pTorn->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kUserId));
             pTorn->SetWindowText(L"Torn");
             impl.AddTearOffBar(pTorn);
             impl.SaveTearOffBars(FALSE);
         },
         [](CZaraFrameImpl& impl) { impl.LoadTearOffBars(); }},
    };
    RegistryScratchKey key;
    CZaraWinApp app(L"UiFramesCallOutGuardLoad");
    // MFC puts its own Software prefix in front of the key, so it is cut off here:
    // Software\Scratch becomes Scratch. The key object is declared before the application and thus
    // outlives it.
    app.SetRegistryKey(key.Path().Mid(static_cast<int>(wcslen(L"Software\\"))));
    app.m_lpCmdLine = const_cast<LPTSTR>(L"");
    CZaraWorkspace workspace;
    workspace.SetRegistryBase(L"Test");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SealedScope sealed;
        CLayoutDeletingFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
        CZaraFrameImpl& impl = frame.m_impl;
        c.store(impl, &frame);
        // Armed after the state has been stored, so only the load can use it up.
        frame.m_bDeleteLoading = true;
        c.load(impl);
        EXPECT_FALSE(frame.m_bDeleteLoading) << "the layout deleted the bar being loaded";
        frame.m_bDeleteLoading = false;
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted bar was read";
        // Both lists are checked in both rows: the one the row loads into must have dropped the
        // bar, and the other must not have gained it.
        EXPECT_TRUE(impl.m_listUserDefinedToolbars.IsEmpty()) << "the deleted bar is kept";
        EXPECT_TRUE(impl.m_listTearOffToolbars.IsEmpty()) << "the deleted bar is kept";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        // What a failed row left.
        for (CObList* pList : {&impl.m_listUserDefinedToolbars, &impl.m_listTearOffToolbars})
            pList->RemoveAll();
        impl.m_pCustomUserToolBarRTC = RUNTIME_CLASS(CZaraToolBar);
        frame.DestroyWindow();
    }
}

}  // namespace

}  // namespace frames_call_out_guard_more_test_unit
