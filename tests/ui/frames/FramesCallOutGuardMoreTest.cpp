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

// A toolbar whose memory is sealed at its delete, stored and made again by
// its class; the one being loaded is known to the frame below.
class CSealedToolBar : public CZaraToolBar {
    DECLARE_SERIAL(CSealedToolBar)
public:
    static void* operator new(size_t n) { return test_sealed::Allocate(n); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) override
    {
        s_pLoading = this;
        const BOOL bLoaded = CZaraToolBar::LoadState(lpszProfileName, nIndex, uiID);
        s_pLoading = nullptr;
        return bLoaded;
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
            CSealedToolBar::s_pLoading = nullptr;
            m_bDeleteLoading = false;
            pBar->DestroyWindow();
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
        frame.m_bDeleteLoading = true;
        c.load(impl);
        EXPECT_FALSE(frame.m_bDeleteLoading) << "the layout deleted the bar being loaded";
        frame.m_bDeleteLoading = false;
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted bar was read";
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
