// Entry points of the frame bars that hand a click to the owner (a command,
// a link notice) or to an application's answer, and go on afterwards: an
// owner that closes the bar leaves nothing of it read or written.

#include <afxext.h>

#include "CZaraCaptionBar.h"
#include "DibCanvas.h"
#include "HeapCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace frames_call_out_guard_more_test_unit {

namespace {

const UINT kBarId = 0xE821;
const UINT kCmdAct = 32911;
const unsigned char kPoison = 0xA5;

// The memory of a deleted bar, kept filled with a pattern: a pointer read
// from it faults, a write shows in it.
std::vector<std::pair<void*, size_t>>& Kept()
{
    static std::vector<std::pair<void*, size_t>> kept;
    return kept;
}

bool KeptUntouched()
{
    for (const auto& block : Kept())
        for (size_t i = 0; i < block.second; i++)
            if (static_cast<const unsigned char*>(block.first)[i] != kPoison)
                return false;
    return true;
}

struct KeptRelease {
    KeptRelease() { Kept().clear(); }
    ~KeptRelease()
    {
        for (const auto& block : Kept())
            ::operator delete(block.first);
        Kept().clear();
    }
    KeptRelease(const KeptRelease&) = delete;
    KeptRelease& operator=(const KeptRelease&) = delete;
};

// A bar made with new that goes with its window; its close button's answer
// runs the case's handler first.
class CallOutCaptionBar : public CZaraCaptionBar {
public:
    static void operator delete(void* p, size_t n)
    {
        std::memset(p, kPoison, n);
        Kept().emplace_back(p, n);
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

// Every entry point, with a callee that closes the bar: nothing freed is
// read or written, and the heap stays whole.
TEST(FramesCallOutGuardMoreTest, WhatTheCalleeFreedIsNeitherReadNorWritten)
{
    struct Case {
        const char* name;
        // Sets the bar up; the point pressed and released.
        std::function<CPoint(CallOutCaptionBar&)> prepare;
        // Whether the close answer, not the owner, closes the bar.
        bool bCloseAnswer;
        // Whether the press alone reaches the owner.
        bool bOnPress;
    } const cases[] = {
        {"a caption bar's button whose command closes the bar",
         [](CallOutCaptionBar& bar) {
             bar.SetButton(L"Act", kCmdAct, CZaraCaptionBar::ALIGN_LEFT, FALSE);
             return bar.GetButtonRect().CenterPoint();
         },
         false, false},
        {"a caption bar's drop-down button whose command closes the bar on the press",
         [](CallOutCaptionBar& bar) {
             bar.SetButton(L"Act", kCmdAct, CZaraCaptionBar::ALIGN_LEFT, TRUE);
             return bar.GetButtonRect().CenterPoint();
         },
         false, true},
        {"a caption bar's link whose notice closes the bar",
         [](CallOutCaptionBar& bar) {
             bar.SetText(L"See \athe report\a now");
             return FirstLinkPoint(bar);
         },
         false, false},
        {"a caption bar's close button whose answer closes the bar",
         [](CallOutCaptionBar& bar) { return bar.GetCloseRect().CenterPoint(); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptRelease release;
        CallOutOwner* pOwner = new CallOutOwner;  // deletes itself when destroyed
        ASSERT_TRUE(pOwner->Create(nullptr, L"call out", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        const HWND hOwner = pOwner->GetSafeHwnd();
        CallOutCaptionBar* pBar = new CallOutCaptionBar;
        ASSERT_TRUE(pBar->Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, pOwner, kBarId));
        pBar->SetOwner(pOwner);
        pBar->SetMessageBarMode(TRUE);
        pBar->SetText(L"Text");
        const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
        pBar->SetWindowPos(nullptr, 0, 0, 500, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        const HWND hBar = pBar->GetSafeHwnd();
        const CPoint pt = c.prepare(*pBar);
        ASSERT_GE(pt.x, 0);
        const auto close = [hBar] { ::DestroyWindow(hBar); };
        if (c.bCloseAnswer)
            pBar->onClose = close;
        else
            pOwner->onCall = close;
        Mouse(hBar, WM_MOUSEMOVE, pt);
        Mouse(hBar, WM_LBUTTONDOWN, pt, MK_LBUTTON);
        EXPECT_EQ(!c.bOnPress, ::IsWindow(hBar) != FALSE);
        if (::IsWindow(hBar))
            Mouse(hBar, WM_LBUTTONUP, pt);
        EXPECT_FALSE(::IsWindow(hBar));
        EXPECT_TRUE(KeptUntouched());
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        ::DestroyWindow(hOwner);
    }
}

}  // namespace

}  // namespace frames_call_out_guard_more_test_unit
