// A frame's overlay page follows the frame: moves and size changes lay
// the cover and the page out again, and moves, sizes, restores and
// non-client clicks put the page back over the frame; for the single- and
// multiple-document frames alike.

#include <afxext.h>

#include "CZaraFrameWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "FrameOverlayCover.h"
#include "FrameOverlayPage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// hwndA lies above hwndB in the z-order.
bool IsAbove(HWND hwndA, HWND hwndB)
{
    for (HWND hwnd = ::GetWindow(hwndB, GW_HWNDPREV); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDPREV))
        if (hwnd == hwndA)
            return true;
    return false;
}

struct FrameKind {
    const char* name;
    std::function<CFrameWnd*()> make;
    std::function<CZaraFrameImpl&(CFrameWnd*)> impl;
};

const FrameKind kKinds[] = {
    {"SDI",
     [] {
         CZaraFrameWnd* pFrame = new CZaraFrameWnd;  // deletes itself when destroyed
         return pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400))
                    ? pFrame
                    : nullptr;
     },
     [](CFrameWnd* p) -> CZaraFrameImpl& { return static_cast<CZaraFrameWnd*>(p)->m_frameImpl; }},
    {"MDI",
     [] {
         CZaraMDIFrameWnd* pFrame = new CZaraMDIFrameWnd;
         return pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400))
                    ? pFrame
                    : nullptr;
     },
     [](CFrameWnd* p) -> CZaraFrameImpl& { return static_cast<CZaraMDIFrameWnd*>(p)->m_frameImpl; }},
};

TEST(FrameOverlayWiringTest, ThePageFollowsTheFrameAndComesBackOnTop)
{
    for (const FrameKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        CFrameWnd* pFrame = kind.make();
        ASSERT_NE(nullptr, pFrame);
        const CString strClass = AfxRegisterWndClass(0);
        FrameOverlayCover cover;
        FrameOverlayPage page;
        CWnd other;
        ASSERT_TRUE(cover.CreateEx(0, strClass, L"Cover", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(page.CreateEx(0, strClass, L"Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(other.CreateEx(0, strClass, L"Other", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
        cover.m_pOwnerFrame = pFrame;
        page.m_pCover = &cover;
        page.m_sizeNatural = CSize(100, 50);
        page.m_bCornerRect = TRUE;
        page.m_nCornerSize = 10;
        kind.impl(pFrame).m_pOverlayPage = &page;

        // A move and a size change: the cover spans the new client area,
        // the page is centred in it and its corner square follows.
        pFrame->SetWindowPos(nullptr, 150, 120, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectClient;
        pFrame->GetClientRect(rectClient);
        pFrame->ClientToScreen(rectClient);
        CRect rectCover;
        cover.GetWindowRect(rectCover);
        EXPECT_EQ(rectClient, rectCover);
        CRect rectPage;
        page.GetWindowRect(rectPage);
        EXPECT_EQ(CSize(100, 50), rectPage.Size());
        EXPECT_EQ(rectCover.CenterPoint().x, rectPage.CenterPoint().x);
        EXPECT_EQ(CRect(rectPage.right - 10, rectPage.top, rectPage.right, rectPage.top + 10), page.m_rectCorner);

        // Neither moved nor sized: nothing is laid out, the corner square
        // is still recomputed.
        cover.SetWindowPos(nullptr, 0, 0, 30, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        page.m_rectCorner.SetRectEmpty();
        WINDOWPOS pos = {pFrame->GetSafeHwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER};
        pFrame->SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        cover.GetWindowRect(rectCover);
        EXPECT_EQ(CRect(0, 0, 30, 30), rectCover);
        EXPECT_FALSE(page.m_rectCorner.IsRectEmpty());

        struct Raise {
            const char* name;
            UINT message;
            WPARAM wParam;
        };
        const Raise raises[] = {{"restore", WM_SYSCOMMAND, SC_RESTORE},
                                {"enter size-move", WM_ENTERSIZEMOVE, 0},
                                {"exit size-move", WM_EXITSIZEMOVE, 0},
                                {"non-client click", WM_NCLBUTTONDOWN, HTNOWHERE}};
        for (const Raise& r : raises) {
            other.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ASSERT_TRUE(IsAbove(other.GetSafeHwnd(), page.GetSafeHwnd())) << r.name;
            pFrame->SendMessage(r.message, r.wParam, 0);
            EXPECT_TRUE(IsAbove(page.GetSafeHwnd(), other.GetSafeHwnd())) << r.name;
        }
        kind.impl(pFrame).m_pOverlayPage = nullptr;
        pFrame->DestroyWindow();
        for (CWnd* pWnd : {static_cast<CWnd*>(&page), static_cast<CWnd*>(&cover), &other})
            pWnd->DestroyWindow();
    }
}

}  // namespace
