// Entry points of the frames' bars and controls that hand a click or a
// change to the owner or parent (a command, a link notice, a page or zoom
// notice) or to an application's answer, and go on afterwards: a callee
// that closes the bar or control leaves nothing of it read or written.

#include <afxext.h>

#include "CZaraCaptionBar.h"
#include "CZaraFrameWnd.h"
#include "CaptionTestLook.h"
#include "ScopedRestore.h"
#include "KeptMemory.h"
#include "CZaraPrintPreviewCtrl.h"
#include "DibCanvas.h"
#include "HeapCheck.h"
#include "PrintPreviewTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace frames_call_out_guard_more_test_unit {

namespace {

using preview_test::CThreePageView;
using preview_test::PrinterSeams;

const UINT kBarId = 0xE821;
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
    static void operator delete(void* p, size_t n)
    {
        Keep(p, n);
    }
    std::function<void()> onClose;

protected:
    BOOL OnClickCloseButton() override
    {
        if (onClose)
            onClose();
        return TRUE;
    }
    void PostNcDestroy() override { delete this; }
};

// An owner whose command and link notice run the case's handler.
class CallOutOwner : public CFrameWnd {
public:
    std::function<void()> onCall;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kCmdAct) {
            if (onCall)
                onCall();
            return TRUE;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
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
    DibCanvas canvas(500, bar.GetCurrentHeight());
    bar.DoPaint(&canvas.DC());
    const CRect rectText = bar.GetTextRect();
    for (int x = rectText.left; x < rectText.right; x++)
        if (bar.HitTestLink(CPoint(x, rectText.CenterPoint().y)) == 0)
            return CPoint(x + 2, rectText.CenterPoint().y);
    return CPoint(-1, -1);
}

// Where a bar's button shows.
CPoint ButtonPoint(HWND hBar)
{
    return static_cast<CZaraCaptionBar*>(CWnd::FromHandlePermanent(hBar))->GetButtonRect().CenterPoint();
}

// A preview control made with new that goes with its window.
class CallOutPreview : public CZaraPrintPreviewCtrl {
public:
    static void operator delete(void* p, size_t n)
    {
        Keep(p, n);
    }

protected:
    void PostNcDestroy() override { delete this; }
};

CZaraPrintPreviewCtrl& PreviewOf(HWND hPreview)
{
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
    const HWND hPreview = pPreview->GetSafeHwnd();
    if (!pPreview->SetPrintView(&view)) {
        ::DestroyWindow(hPreview);
        return nullptr;
    }
    (bZoomNotice ? pPreview->m_nNotifyZoomCmd : pPreview->m_nNotifyPageCmd) = kCmdAct;
    owner.onCall = [hPreview] { ::DestroyWindow(hPreview); };
    return hPreview;
}

// A caption bar in the owner, its text shown, closed by the callee.
CallOutCaptionBar* MakeBar(CallOutOwner& owner)
{
    CallOutCaptionBar* pBar = new CallOutCaptionBar;
    if (!pBar->Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, &owner, kBarId)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetOwner(&owner);
    pBar->SetMessageBarMode(TRUE);
    pBar->SetText(L"Text");
    const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
    pBar->SetWindowPos(nullptr, 0, 0, 500, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const HWND hBar = pBar->GetSafeHwnd();
    owner.onCall = [hBar] { ::DestroyWindow(hBar); };
    return pBar;
}

// A press and release where the bar's part stands; the bar may go on the press.
void Click(HWND hBar, CPoint pt)
{
    Mouse(hBar, WM_MOUSEMOVE, pt);
    Mouse(hBar, WM_LBUTTONDOWN, pt, MK_LBUTTON);
    if (::IsWindow(hBar))
        Mouse(hBar, WM_LBUTTONUP, pt);
}

// A library frame made with new that goes with its window.
class CallOutFrame : public CZaraFrameWnd {
public:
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
    return SC_MINIMIZE;
}

// A right click on the caption a look draws: the frame's system menu.
HWND RightClickOnADrawnCaption()
{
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
    CZaraFrameImpl& impl = pFrame->m_frameImpl;
    impl.OnChangeVisualManager();
    if (!impl.IsOwnerDrawCaption()) {
        ::DestroyWindow(hFrame);
        return nullptr;
    }
    CRect rect;
    pFrame->GetWindowRect(rect);
    const CPoint pt(rect.left + 150, rect.top + ::GetSystemMetrics(SM_CYFRAME) + 4);
    EXPECT_TRUE(impl.ProcessMouseClick(WM_NCRBUTTONUP, pt.x, pt.y, hFrame));
    return hFrame;
}

// Every entry point, with a callee that closes the bar or control it came
// from: nothing freed is read or written, and the heap stays whole.
TEST(FramesCallOutGuardMoreTest, WhatTheCalleeFreedIsNeitherReadNorWritten)
{
    CWinApp app(L"UiFramesCallOutGuard");  // the printer seams ask the application
    PrinterSeams printer;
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
             pBar->SetButton(L"Act", kCmdAct, CZaraCaptionBar::ALIGN_LEFT, TRUE);
             return pBar->GetSafeHwnd();
         },
         [](HWND hBar) { Click(hBar, ButtonPoint(hBar)); }},
        {"a caption bar's link whose notice closes the bar",
         [](CallOutOwner& owner, CThreePageView&) {
             CallOutCaptionBar* pBar = MakeBar(owner);
             if (pBar == nullptr)
                 return HWND(nullptr);
             pBar->SetText(L"See \athe report\a now");
             return pBar->GetSafeHwnd();
         },
         [](HWND hBar) {
             const CPoint pt = FirstLinkPoint(*static_cast<CZaraCaptionBar*>(CWnd::FromHandlePermanent(hBar)));
             ASSERT_GE(pt.x, 0);
             Click(hBar, pt);
         }},
        {"a caption bar's close button whose answer closes the bar",
         [](CallOutOwner& owner, CThreePageView&) {
             CallOutCaptionBar* pBar = MakeBar(owner);
             if (pBar == nullptr)
                 return HWND(nullptr);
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
             VARIANT varClose;
             varClose.vt = VT_I4;
             varClose.lVal = 1;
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
        KeptRelease release;
        CallOutOwner* pOwner = new CallOutOwner;  // deletes itself when destroyed
        ASSERT_TRUE(pOwner->Create(nullptr, L"call out", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        const HWND hOwner = pOwner->GetSafeHwnd();
        CThreePageView view;
        view.m_bOwnedByTest = TRUE;
        ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), pOwner, 0x7001));
        const HWND hWnd = c.make(*pOwner, view);
        ASSERT_NE(nullptr, hWnd);
        c.run(hWnd);
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_TRUE(KeptUntouched());
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        view.DestroyWindow();
        ::DestroyWindow(hOwner);
    }
}

}  // namespace

}  // namespace frames_call_out_guard_more_test_unit
