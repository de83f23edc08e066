// A frame's overlay page follows the frame: moves and size changes lay
// the cover and the page out again, and moves, sizes, restores and
// non-client clicks put the page back over the frame; for the single- and
// multiple-document frames alike.

#include <afxext.h>

#include "CZaraFrameWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "FrameOverlayCover.h"
#include "FrameOverlayPage.h"
#include "ScopedRestore.h"
#include "ZaraOverlayRibbonTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// hwndA lies above hwndB in the z-order.
bool IsAbove(HWND hwndA, HWND hwndB)
{
    // GW_HWNDPREV gives the next window up, so the walk starts at hwndB and ends at the top of the
    // z-order. Meeting hwndA on the way means it lies higher; a window is not above itself.
    for (HWND hwnd = ::GetWindow(hwndB, GW_HWNDPREV); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDPREV))
        if (hwnd == hwndA)
            return true;
    return false;
}

// Lets one test body run on both frame classes. Each keeps its implementation in a member of its
// own class, so impl casts the frame and may only be given a frame from the same entry's make,
// which returns null if the window could not be created.
struct FrameKind {
    const char* name;
    std::function<CFrameWnd*()> make;
    std::function<CZaraFrameImpl&(CFrameWnd*)> impl;
};

// The order matters: the last test picks the MDI entry by its index, 1.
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
        // Copied into a string because AfxRegisterWndClass returns a pointer to a buffer that a
        // later call may overwrite.
        const CString strClass = AfxRegisterWndClass(0);
        FrameOverlayCover cover;
        FrameOverlayPage page;
        CWnd other;
        ASSERT_TRUE(cover.CreateEx(0, strClass, L"Cover", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(page.CreateEx(0, strClass, L"Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(other.CreateEx(0, strClass, L"Other", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
        // The links form a chain: the frame's implementation points to the page, the page to its
        // cover, and the cover back to the frame whose client area it has to span.
        cover.m_pOwnerFrame = pFrame;
        page.m_pCover = &cover;
        page.m_sizeNatural = CSize(100, 50);
        page.m_bCornerRect = TRUE;
        page.m_nCornerSize = 10;
        kind.impl(pFrame).m_pOverlayPage = &page;

        // A move and a size change: the cover spans the new client area,
        // the page is centred in it and its corner square follows.
        pFrame->SetWindowPos(nullptr, 150, 120, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE);
        // SetWindowPos sends its messages before it returns, so the layout can be checked at once,
        // without a message loop. The client rectangle is turned into screen coordinates because
        // the cover is a popup.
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
        // The corner is a square of m_nCornerSize at the page's top right, in screen coordinates.
        // With a page whose right edge is 400 and top 100, it would be (390, 100, 400, 110).
        EXPECT_EQ(CRect(rectPage.right - 10, rectPage.top, rectPage.right, rectPage.top + 10), page.m_rectCorner);

        // Neither moved nor sized: nothing is laid out, the corner square
        // is still recomputed.
        cover.SetWindowPos(nullptr, 0, 0, 30, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        // Cover and corner are both set to values that a layout would replace. Afterwards the
        // cover must still be 30 by 30, while the corner must have been filled again.
        page.m_rectCorner.SetRectEmpty();
        // The message is built by hand, with flags saying that neither place nor size changed.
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
        // HTNOWHERE names no part of the frame, so the default handling of the click starts no
        // move or size loop that would hold up the test.
        const Raise raises[] = {{"restore", WM_SYSCOMMAND, SC_RESTORE},
                                {"enter size-move", WM_ENTERSIZEMOVE, 0},
                                {"exit size-move", WM_EXITSIZEMOVE, 0},
                                {"non-client click", WM_NCLBUTTONDOWN, HTNOWHERE}};
        for (const Raise& r : raises) {
            // Each round first lifts the other window over the page and checks that it worked, so
            // a raise left over from the round before cannot pass for this one's.
            other.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ASSERT_TRUE(IsAbove(other.GetSafeHwnd(), page.GetSafeHwnd())) << r.name;
            pFrame->SendMessage(r.message, r.wParam, 0);
            EXPECT_TRUE(IsAbove(page.GetSafeHwnd(), other.GetSafeHwnd())) << r.name;
        }
        // The frame must forget the page before it is destroyed, so that its closing does not
        // reach the page; the page and cover are destroyed separately below.
        kind.impl(pFrame).m_pOverlayPage = nullptr;
        pFrame->DestroyWindow();
        for (CWnd* pWnd : {static_cast<CWnd*>(&page), static_cast<CWnd*>(&cover), &other})
            pWnd->DestroyWindow();
    }
}

// A ribbon bar stand-in: a child window whose upper half holds elements
// that close a page.
HWND g_hwndRibbon = nullptr;
BOOL IsTestRibbon(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() == g_hwndRibbon;
}
int NoCaption(CWnd*)
{
    return 0;
}
BOOL HitsUpperHalf(CWnd* pWnd, CPoint ptClient)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    return ptClient.y < rect.Height() / 2;
}
CWnd* TestRibbonOf(CWnd* pFrame)
{
    const HWND hwndParent = g_hwndRibbon != nullptr ? ::GetParent(g_hwndRibbon) : nullptr;
    return pFrame != nullptr && pFrame->GetSafeHwnd() == hwndParent ? CWnd::FromHandle(g_hwndRibbon) : nullptr;
}

// A page that closes itself only when allowed to, and may refuse the
// frame's close.
class CGuardedPage : public FrameOverlayPage {
public:
    BOOL bCloses = TRUE;
    BOOL bFrameMayClose = TRUE;
    // Stays -1 until ClosePage is called, so the tests can tell a page that was never asked from
    // one that was asked and refused.
    int nReasonSeen = -1;
    void ClosePage() override
    {
        // Noted before the decision, so that a refused close leaves its reason too.
        nReasonSeen = m_nCloseReason;
        if (bCloses)
            FrameOverlayPage::ClosePage();
    }
    BOOL CanClose() override { return bFrameMayClose; }
};

struct OverlaySetup {
    CFrameWnd* pFrame = nullptr;
    FrameOverlayCover cover;
    CGuardedPage page;
    CWnd ribbon;
    // May fail half way; the destructor checks what exists and clears up the rest. The frame's
    // implementation learns of the page last, when all windows are there.
    BOOL Make(const FrameKind& kind)
    {
        pFrame = kind.make();
        if (pFrame == nullptr)
            return FALSE;
        const CString strClass = AfxRegisterWndClass(0);
        if (!cover.CreateEx(0, strClass, L"Cover", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0) ||
            !page.CreateEx(0, strClass, L"Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0) ||
            !ribbon.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 80), pFrame, 0x5150))
            return FALSE;
        g_hwndRibbon = ribbon.GetSafeHwnd();
        cover.m_pOwnerFrame = pFrame;
        page.m_pCover = &cover;
        page.m_bOwnClose = TRUE;
        kind.impl(pFrame).m_pOverlayPage = &page;
        return TRUE;
    }
    CPoint RibbonPoint(int y) const
    {
        CPoint pt(100, y);
        ribbon.ClientToScreen(&pt);
        return pt;
    }
    ~OverlaySetup()
    {
        // The handle is cleared first, so the table's functions no longer find the ribbon while
        // its parent frame is being destroyed.
        g_hwndRibbon = nullptr;
        if (pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        // A page that closed during the test has taken its window and the cover's with it, hence
        // the check of each handle.
        for (CWnd* pWnd : {static_cast<CWnd*>(&page), static_cast<CWnd*>(&cover)})
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
    }
};

TEST(FrameOverlayWiringTest, AClickOnARibbonElementClosesThePageUnlessItRefuses)
{
    zara::OverlayRibbonTable table;
    table.pfnIsRibbonBar = &IsTestRibbon;
    table.pfnIsCaptionRibbonBar = &IsTestRibbon;
    table.pfnCaptionHeight = &NoCaption;
    table.pfnHitsClosingElement = &HitsUpperHalf;
    table.pfnFrameRibbonBar = &TestRibbonOf;
    zara::SetOverlayRibbonTable(&table);
    // Declared after the table, so it runs first and the registration ends before the local table
    // goes out of scope.
    const ScopedRestore restoreTable([] { zara::SetOverlayRibbonTable(nullptr); });
    for (const FrameKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        OverlaySetup setup;
        ASSERT_TRUE(setup.Make(kind));
        CZaraFrameImpl& impl = kind.impl(setup.pFrame);
        const HWND hwndRibbon = setup.ribbon.GetSafeHwnd();

        // Below the elements: nothing happens to the page.
        EXPECT_FALSE(impl.ProcessMouseClick(WM_LBUTTONDOWN, setup.RibbonPoint(70).x, setup.RibbonPoint(70).y, hwndRibbon));
        EXPECT_EQ(&setup.page, impl.m_pOverlayPage);
        EXPECT_EQ(-1, setup.page.nReasonSeen);

        // A page that stays keeps the click from going further.
        setup.page.bCloses = FALSE;
        // TRUE means the click has been used up. The page was asked with reason 1, whereas
        // WM_CLOSE in the next test asks with reason 0.
        EXPECT_TRUE(impl.ProcessMouseClick(WM_LBUTTONDOWN, setup.RibbonPoint(10).x, setup.RibbonPoint(10).y, hwndRibbon));
        EXPECT_EQ(1, setup.page.nReasonSeen);
        EXPECT_EQ(&setup.page, impl.m_pOverlayPage);
        EXPECT_NE(nullptr, setup.page.GetSafeHwnd());

        // One that closes lets the ribbon have it.
        setup.page.bCloses = TRUE;
        EXPECT_FALSE(impl.ProcessMouseClick(WM_LBUTTONDOWN, setup.RibbonPoint(10).x, setup.RibbonPoint(10).y, hwndRibbon));
        EXPECT_EQ(nullptr, impl.m_pOverlayPage);
        EXPECT_EQ(nullptr, setup.page.GetSafeHwnd());
        // The cover goes together with the page, although only the page was told to close.
        EXPECT_EQ(nullptr, setup.cover.GetSafeHwnd());
    }
}

TEST(FrameOverlayWiringTest, TheFramesCloseAsksThePageFirst)
{
    for (const FrameKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const bool bMdi = CString(kind.name) == L"MDI";
        OverlaySetup setup;
        ASSERT_TRUE(setup.Make(kind));
        CZaraFrameImpl& impl = kind.impl(setup.pFrame);
        // Kept as a bare handle, since IsWindow has to be asked after the frame object may be
        // gone.
        const HWND hwndFrame = setup.pFrame->GetSafeHwnd();

        // The single-document frame asks the page; the MDI frame waits for
        // a page in a transition.
        setup.page.bFrameMayClose = bMdi;
        // One obstacle for each kind: the single-document page refuses through CanClose with no
        // transition running, while the MDI page would agree but is in a transition.
        setup.page.m_bInTransition = bMdi;
        setup.pFrame->SendMessage(WM_CLOSE);
        ASSERT_TRUE(::IsWindow(hwndFrame));
        EXPECT_EQ(&setup.page, impl.m_pOverlayPage);
        // Still -1: both frames gave up before ClosePage was called.
        EXPECT_EQ(-1, setup.page.nReasonSeen);

        // A page that will not close keeps the frame open too.
        setup.page.bFrameMayClose = TRUE;
        setup.page.m_bInTransition = FALSE;
        setup.page.bCloses = FALSE;
        setup.pFrame->SendMessage(WM_CLOSE);
        ASSERT_TRUE(::IsWindow(hwndFrame));
        // This time both frames get as far as ClosePage, and the page's refusal alone keeps the
        // frame alive.
        EXPECT_EQ(0, setup.page.nReasonSeen);
        EXPECT_NE(nullptr, setup.page.GetSafeHwnd());

        // Then the page goes, and the frame with it.
        setup.page.bCloses = TRUE;
        setup.pFrame->SendMessage(WM_CLOSE);
        EXPECT_EQ(nullptr, setup.page.GetSafeHwnd());
        EXPECT_FALSE(::IsWindow(hwndFrame));
        // The frame object deleted itself along with its window, so the setup's destructor must
        // not look at the old pointer.
        setup.pFrame = nullptr;
    }
}

TEST(FrameOverlayWiringTest, AnotherMdiFrameBecomingActiveClosesTheDetachedFramesPage)
{
    OverlaySetup setup;
    ASSERT_TRUE(setup.Make(kKinds[1]));
    auto* pOther = new CZaraMDIFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(pOther->Create(nullptr, L"other", WS_OVERLAPPEDWINDOW, CRect(150, 150, 450, 400)));
    // Takes the old handle when constructed, so it must come before the assignment below. It is
    // destroyed ahead of the setup, which means the static no longer names the frame when that
    // frame is destroyed.
    struct Recorded {
        HWND hwndOld = CZaraMDIFrameWnd::m_hwndLastActiveDetached;
        ~Recorded() { CZaraMDIFrameWnd::m_hwndLastActiveDetached = hwndOld; }
    } recorded;
    CZaraMDIFrameWnd::m_hwndLastActiveDetached = setup.pFrame->GetSafeHwnd();
    // Sent directly to the other frame, so the test does not depend on which window the system
    // really lets become active.
    pOther->SendMessage(WM_NCACTIVATE, TRUE);
    EXPECT_EQ(1, setup.page.nReasonSeen);
    EXPECT_EQ(nullptr, static_cast<CZaraMDIFrameWnd*>(setup.pFrame)->m_frameImpl.m_pOverlayPage);
    EXPECT_EQ(nullptr, setup.page.GetSafeHwnd());
    pOther->DestroyWindow();
}

}  // namespace
