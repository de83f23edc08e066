// A frame's overlay page and its cover, as the frame drives them: the
// page's layout by alignment, size and offset, its scroll bars and corner
// square, the frame-requested close, the cover's window locking and place,
// and the ribbon click test, with a stand-in for the ribbon bar.

#include "CZaraVisualManager.h"
#include "FrameOverlayCover.h"
#include "FrameOverlayPage.h"
#include "SealedMemory.h"
#include "ZaraOverlayRibbonTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A look whose frame-caption answer the test chooses.
class COverlayTestLook : public CZaraVisualManager {
    // The runtime class is what lets the layout test hand this look to SetDefaultManager as a
    // class instead of an object.
    DECLARE_DYNCREATE(COverlayTestLook)
public:
    BOOL IsOwnerDrawFrameCaption() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(COverlayTestLook, CZaraVisualManager)

// The ribbon stand-in: a window whose id says what it is.
const UINT kRibbonId = 77;
// Counts as a ribbon bar but not as a caption ribbon, so the locking test can tell the two answers
// apart: this one is disabled, the caption ribbon is left enabled.
const UINT kStatusRibbonId = 78;
const int kRibbonCaption = 30;
// Global because the table holds plain function pointers with no context argument. SetUp puts it
// back to TRUE, so a test that clears it does not affect the next one.
BOOL g_bRibbonCaption = TRUE;
// In the ribbon's client coordinates. PtInRect leaves out the right and bottom edges, so (19, 19)
// is on the button and (20, 10) is not.
CRect g_rectCaptionButton(0, 0, 20, 20);

BOOL TestIsRibbonBar(CWnd* pWnd)
{
    const UINT nId = (UINT)pWnd->GetDlgCtrlID();
    return nId == kRibbonId || nId == kStatusRibbonId;
}
BOOL TestIsCaptionRibbonBar(CWnd* pWnd) { return pWnd->GetDlgCtrlID() == (int)kRibbonId && g_bRibbonCaption; }
int TestCaptionHeight(CWnd*) { return kRibbonCaption; }
// Elements cover the upper half; the caption button is at the left.
BOOL TestHitsClosingElement(CWnd* pWnd, CPoint pt)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    // The point is compared with the client rectangle, so it must be in client coordinates. In a
    // ribbon 100 high, (100, 10) hits, (100, 80) is below the half at 50 and misses, and (5, 5)
    // misses because it is on the caption button. The right edge is not tested here.
    return pt.y < rect.Height() / 2 && !g_rectCaptionButton.PtInRect(pt);
}

// Gives each test three real popup windows, frame, cover and page, wired together as the frame
// would have them, plus optional child windows of the frame. The windows go in TearDown; the CWnd
// objects of the children go later, in the destructor.
class FrameOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_table.pfnIsRibbonBar = &TestIsRibbonBar;
        m_table.pfnIsCaptionRibbonBar = &TestIsCaptionRibbonBar;
        m_table.pfnCaptionHeight = &TestCaptionHeight;
        m_table.pfnHitsClosingElement = &TestHitsClosingElement;
        // Only the address is handed over, so the table must stay alive while it is set. It is a
        // member of the fixture, and TearDown clears the pointer before the fixture dies.
        zara::SetOverlayRibbonTable(&m_table);
        g_bRibbonCaption = TRUE;
        const CString strClass = AfxRegisterWndClass(0);
        // A popup without border or caption: its client area is the whole 400 by 300 window, so
        // the client and screen sizes in the tests agree.
        ASSERT_TRUE(frame.CreateEx(0, strClass, L"Frame", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0));
        ASSERT_TRUE(cover.CreateEx(0, strClass, L"Cover", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(page.CreateEx(0, strClass, L"Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
        cover.m_pOwnerFrame = &frame;
        page.m_pCover = &cover;
        page.m_sizeNatural = CSize(200, 100);
    }
    void TearDown() override
    {
        zara::SetOverlayRibbonTable(nullptr);
        // The layout test leaves its last look installed, so it is taken out here for the tests
        // that follow.
        CZaraVisualManager::SetDefaultManager(nullptr);
        // A test may already have closed the page or the cover, hence the handle check before each
        // DestroyWindow. The casts give the braced list one element type, which the loop needs to
        // deduce it.
        for (CWnd* pWnd : {static_cast<CWnd*>(&page), static_cast<CWnd*>(&cover), &frame})
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // Creates a child of the frame unless another parent is given. The object belongs to
    // m_children, so callers must not delete it, though they may destroy its window.
    CWnd* Child(UINT nId, DWORD dwStyle, CWnd* pParent = nullptr, CRect rect = CRect(0, 0, 40, 20))
    {
        CWnd* pWnd = new CWnd;
        m_children.Add(pWnd);
        pWnd->Create(L"STATIC", L"", WS_CHILD | dwStyle, rect, pParent != nullptr ? pParent : &frame, nId);
        return pWnd;
    }
    // The page's rectangle in the cover's client coordinates.
    CRect PageInCover()
    {
        CRect rect;
        page.GetWindowRect(rect);
        cover.ScreenToClient(rect);
        return rect;
    }
    ~FrameOverlayTest() override
    {
        // Runs after TearDown, when destroying the frame has already destroyed its child windows,
        // so these objects no longer hold a handle.
        for (INT_PTR i = 0; i < m_children.GetSize(); ++i)
            delete m_children[i];
    }

    zara::OverlayRibbonTable m_table;
    CWnd frame;
    FrameOverlayCover cover;
    FrameOverlayPage page;
    CArray<CWnd*, CWnd*> m_children;
};

TEST_F(FrameOverlayTest, CoverSpansTheClientAreaBelowTheRibbonCaption)
{
    cover.Reposition();
    CRect rectCover, rectClient;
    cover.GetWindowRect(rectCover);
    frame.GetClientRect(rectClient);
    frame.ClientToScreen(rectClient);
    EXPECT_EQ(rectClient, rectCover);

    CWnd* pRibbon = Child(kRibbonId, WS_VISIBLE);
    // Locking comes before the second Reposition, and the ribbon becomes the lock root. With the
    // frame's client area from 100 to 400 on the screen, the cover is then expected from 130 to
    // 400.
    cover.LockWindows(&frame);
    EXPECT_EQ(pRibbon->GetSafeHwnd(), cover.m_hwndLockRoot);
    cover.Reposition();
    cover.GetWindowRect(rectCover);
    EXPECT_EQ(rectClient.top + kRibbonCaption, rectCover.top);
    EXPECT_EQ(rectClient.bottom, rectCover.bottom);

    // A minimised owner leaves the cover where it is.
    frame.ShowWindow(SW_MINIMIZE);
    // An odd place that no layout would give, so any move by Reposition shows up.
    cover.SetWindowPos(nullptr, 5, 6, 50, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    cover.Reposition();
    cover.GetWindowRect(rectCover);
    EXPECT_EQ(CRect(5, 6, 55, 66), rectCover);
}

TEST_F(FrameOverlayTest, LockingDisablesEnabledVisibleWindowsOnceAndLeavesTheCaptionRibbon)
{
    CWnd* pPlain = Child(1, WS_VISIBLE);
    CWnd* pDisabled = Child(2, WS_VISIBLE | WS_DISABLED);
    CWnd* pHidden = Child(3, 0);
    CWnd* pStatus = Child(kStatusRibbonId, WS_VISIBLE);
    CWnd* pRibbon = Child(kRibbonId, WS_VISIBLE);
    CWnd* pInRibbon = Child(4, WS_VISIBLE, pRibbon);
    cover.LockWindows(&frame);
    EXPECT_FALSE(pPlain->IsWindowEnabled());
    EXPECT_FALSE(pStatus->IsWindowEnabled());
    EXPECT_TRUE(pRibbon->IsWindowEnabled());
    EXPECT_FALSE(pInRibbon->IsWindowEnabled());
    EXPECT_TRUE(pHidden->IsWindowEnabled());
    // The three are the plain window, the status ribbon and the window inside the caption ribbon.
    // Hidden and already disabled windows are not recorded, and the walk goes into the caption
    // ribbon although it leaves the ribbon itself enabled.
    EXPECT_EQ(3, cover.m_lstLockedWindows.GetCount());
    EXPECT_EQ(nullptr, cover.m_lstLockedWindows.Find(pDisabled->GetSafeHwnd()));
    // A second walk from the lock root records only what was enabled again.
    pInRibbon->EnableWindow(TRUE);
    cover.RelockWindows();
    EXPECT_FALSE(pInRibbon->IsWindowEnabled());
    // The window inside the ribbon was recorded by the first walk and is recorded again here, so
    // the list can hold the same handle twice.
    EXPECT_EQ(4, cover.m_lstLockedWindows.GetCount());
    cover.RelockWindows();
    EXPECT_EQ(4, cover.m_lstLockedWindows.GetCount());
}

TEST_F(FrameOverlayTest, TheWindowsTheCoverLockedAreEnabledAgainWhenItGoes)
{
    CWnd* pPlain = Child(1, WS_VISIBLE);
    CWnd* pDisabled = Child(2, WS_VISIBLE | WS_DISABLED);
    CWnd* pRibbon = Child(kRibbonId, WS_VISIBLE);
    CWnd* pInRibbon = Child(4, WS_VISIBLE, pRibbon);
    CWnd* pGone = Child(5, WS_VISIBLE);
    cover.LockWindows(&frame);
    ASSERT_FALSE(pPlain->IsWindowEnabled());
    ASSERT_FALSE(pInRibbon->IsWindowEnabled());
    pGone->DestroyWindow();  // a locked window that dies first is skipped
    // No explicit unlock call is made: destroying the cover's window is what must enable the
    // recorded windows and empty the list.
    cover.DestroyWindow();
    EXPECT_TRUE(pPlain->IsWindowEnabled());
    EXPECT_TRUE(pInRibbon->IsWindowEnabled());
    EXPECT_TRUE(pRibbon->IsWindowEnabled());
    EXPECT_FALSE(pDisabled->IsWindowEnabled()) << "disabled before the cover: left so";
    EXPECT_EQ(0, cover.m_lstLockedWindows.GetCount());
}

// One layout and its expected result. A requested size of -1 by -1 means the page's natural size,
// 200 by 100 here. The expected rectangle is computed from the cover's client rectangle and is in
// the same coordinates.
struct LayoutCase {
    const char* name;
    int nAlignment;
    CSize sizeRequested;
    CPoint ptOffset;
    BOOL bLook;
    CRect (*expect)(const CRect& c);
};

TEST_F(FrameOverlayTest, PageSitsInTheCoverByAlignmentSizeAndOffset)
{
    // Worked for a 400 by 300 cover: 150 by 80 with offset (10, -5) centres at (135, 105, 285,
    // 185). An oversized page is cut to 400 by 300 and then shifted by 4. For edge pages the
    // offset changes the depth, not the place: left with 5 is 205 wide, right with -10 is 210.
    // Owner-drawn frame captions push the outer edges 2 pixels past the cover, so left runs from
    // -2 to 198. An unknown alignment fills the cover and ignores size, offset and look.
    const LayoutCase cases[] = {
        {"centred, natural", 0, CSize(-1, -1), CPoint(0, 0), FALSE,
         [](const CRect& c) { return CRect(c.Width() / 2 - 100, c.Height() / 2 - 50, c.Width() / 2 + 100, c.Height() / 2 + 50); }},
        {"centred, requested and offset", 0, CSize(150, 80), CPoint(10, -5), FALSE,
         [](const CRect& c) { return CRect(c.Width() / 2 - 75 + 10, c.Height() / 2 - 40 - 5, c.Width() / 2 + 75 + 10, c.Height() / 2 + 40 - 5); }},
        {"centred, larger than the cover", 0, CSize(900, 900), CPoint(4, 0), FALSE,
         [](const CRect& c) { return CRect(4, 0, c.Width() + 4, c.Height()); }},
        {"left", 1, CSize(-1, -1), CPoint(5, 0), FALSE, [](const CRect& c) { return CRect(0, 0, 205, c.Height()); }},
        {"left, frame captions", 1, CSize(-1, -1), CPoint(0, 0), TRUE,
         [](const CRect& c) { return CRect(-2, 0, 198, c.Height() + 2); }},
        {"right, frame captions", 2, CSize(-1, -1), CPoint(-10, 0), TRUE,
         [](const CRect& c) { return CRect(c.Width() + 2 - 200 - 10, 0, c.Width() + 2, c.Height() + 2); }},
        {"top", 3, CSize(-1, -1), CPoint(0, 7), FALSE, [](const CRect& c) { return CRect(0, 0, c.Width(), 107); }},
        {"bottom, frame captions", 4, CSize(-1, -1), CPoint(0, 0), TRUE,
         [](const CRect& c) { return CRect(-2, c.Height() - 100, c.Width() + 2, c.Height() + 2); }},
        {"any other", 9, CSize(50, 50), CPoint(8, 8), TRUE, [](const CRect& c) { return c; }},
    };
    for (const LayoutCase& lc : cases) {
        SCOPED_TRACE(lc.name);
        // Set for every case, with null for no look, so the look of one case does not carry over
        // to the next.
        CZaraVisualManager::SetDefaultManager(lc.bLook ? RUNTIME_CLASS(COverlayTestLook) : nullptr);
        page.m_nAlignment = lc.nAlignment;
        page.m_sizeRequested = lc.sizeRequested;
        page.m_ptOffset = lc.ptOffset;
        page.Reposition(TRUE);
        CRect rectCover;
        cover.GetClientRect(rectCover);
        const CRect expect = lc.expect(rectCover);
        // The same rectangle is checked in three places: what the cover remembers, the size the
        // page remembers, and where the window really is.
        EXPECT_EQ(expect, cover.m_rectPage);
        EXPECT_EQ(expect.Size(), page.m_sizeCurrent);
        EXPECT_EQ(expect, PageInCover());
    }
}

TEST_F(FrameOverlayTest, ScrollBarsFollowTheNaturalSize)
{
    page.ModifyStyle(0, WS_VSCROLL);
    page.m_bVertScroll = TRUE;
    page.m_sizeNatural = CSize(200, 1000);
    page.m_nAlignment = OverlayPageLeft;
    page.Reposition(FALSE);
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL};
    ASSERT_TRUE(page.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(1000, si.nMax);
    EXPECT_EQ((UINT)page.m_sizeCurrent.cy, si.nPage);
    page.SetScrollPos(SB_VERT, 900);
    page.Reposition(FALSE);
    // The position is pulled back to the last one that still fills the page: for a page 300 high,
    // 900 becomes 700.
    EXPECT_EQ(1000 - page.m_sizeCurrent.cy, page.GetScrollPos(SB_VERT));
    // A natural size that fits: no range, back at the start.
    page.m_sizeNatural = CSize(200, 50);
    page.Reposition(FALSE);
    EXPECT_EQ(0, page.GetScrollPos(SB_VERT));
}

TEST_F(FrameOverlayTest, CornerSquareAtTheTopRightOrTopLeft)
{
    page.m_bCornerRect = TRUE;
    page.m_nCornerSize = 12;
    page.SetWindowPos(nullptr, 50, 60, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    page.UpdateCornerRect();
    // The window spans x 50 to 150 with its top at 60, so a square of 12 starts at 150 - 12 = 138.
    // The square is kept in screen coordinates.
    EXPECT_EQ(CRect(138, 60, 150, 72), page.m_rectCorner);
    page.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    page.UpdateCornerRect();
    // In a right-to-left layout the square moves to the left edge, from 50 to 62.
    EXPECT_EQ(CRect(50, 60, 62, 72), page.m_rectCorner);
    // In a transition an edge page keeps its square.
    page.m_nAlignment = OverlayPageLeft;
    page.m_bInTransition = TRUE;
    page.Reposition(FALSE);
    EXPECT_EQ(CRect(50, 60, 62, 72), page.m_rectCorner);
}

// Notes the reason and transition time in force while ClosePage runs, and closes only when told
// to. The starting values of -1 match no reason or time the test expects, so a call that was not
// made shows up.
class RefusingPage : public FrameOverlayPage {
public:
    BOOL bCloses = FALSE;
    int nReasonSeen = -1;
    double dblTimeSeen = -1.0;
    void ClosePage() override
    {
        nReasonSeen = m_nCloseReason;
        dblTimeSeen = m_dblTransitionTime;
        if (bCloses)
            FrameOverlayPage::ClosePage();
    }
};

TEST_F(FrameOverlayTest, FrameRequestedCloseAsksAnOwnClosePage)
{
    // Without its own close the page is simply destroyed, and its cover
    // with it: the frame's windows work again.
    CWnd* pButton = Child(1, WS_VISIBLE);
    cover.LockWindows(&frame);
    ASSERT_FALSE(pButton->IsWindowEnabled());
    EXPECT_TRUE(page.Close(1));
    EXPECT_EQ(nullptr, page.GetSafeHwnd());
    EXPECT_EQ(nullptr, cover.GetSafeHwnd());
    EXPECT_EQ(nullptr, page.m_pCover);
    EXPECT_TRUE(pButton->IsWindowEnabled());
    EXPECT_TRUE(page.Close(1)) << "no window: nothing to close";

    // The first half destroyed the cover's window, but the object lives on and can be given a new
    // one.
    ASSERT_TRUE(cover.CreateEx(0, AfxRegisterWndClass(0), L"Cover", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    RefusingPage own;
    ASSERT_TRUE(own.CreateEx(0, AfxRegisterWndClass(0), L"Own", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    own.m_bOwnClose = TRUE;
    own.m_pCover = &cover;
    own.m_dblTransitionTime = 0.5;
    // Differs from the reason passed to Close, so the test can see that the old value comes back
    // after a refusal.
    own.m_nCloseReason = 7;
    EXPECT_FALSE(own.Close(1));
    EXPECT_EQ(1, own.nReasonSeen);
    // Close sets the transition time to zero for the duration of the call, so the page closes
    // without a transition, and restores 0.5 afterwards.
    EXPECT_EQ(0.0, own.dblTimeSeen);
    EXPECT_EQ(0.5, own.m_dblTransitionTime);
    EXPECT_EQ(7, own.m_nCloseReason);
    EXPECT_NE(nullptr, cover.GetSafeHwnd());

    own.bCloses = TRUE;
    EXPECT_TRUE(own.Close(0));
    EXPECT_EQ(0, own.nReasonSeen);
    EXPECT_EQ(nullptr, own.m_pCover);
    EXPECT_EQ(nullptr, cover.GetSafeHwnd());
    // This page is a local object that outlives its window, so the time is restored after a
    // successful close as well.
    EXPECT_EQ(0.5, own.m_dblTransitionTime);
}

// A page that deletes itself with its window. Its pages close when it is
// deleted, so any later use of it faults at once.
class SelfDeletingPage : public FrameOverlayPage {
public:
    // Must stay paired with the operator delete below: memory from Allocate has to go back through
    // Seal.
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }

protected:
    // Called when the window is finally gone. Objects of this class must therefore come from new
    // and must not be deleted by the test.
    void PostNcDestroy() override { delete this; }
};

TEST_F(FrameOverlayTest, APageThatDeletesItselfOnCloseIsNotTouchedAfterwards)
{
    auto* pPage = new SelfDeletingPage;
    ASSERT_TRUE(pPage->CreateEx(0, AfxRegisterWndClass(0), L"Own", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    pPage->m_bOwnClose = TRUE;
    pPage->m_pCover = &cover;
    pPage->m_dblTransitionTime = 0.5;
    // Leaves the cover with a single page pointing at it.
    page.m_pCover = nullptr;
    // The object is deleted inside this call, so Close may not restore the transition time or read
    // any other member on the way out, unlike with the page in the test above.
    EXPECT_TRUE(pPage->Close(0));
    EXPECT_EQ(1u, test_sealed::SealedCount());
    EXPECT_EQ(nullptr, cover.GetSafeHwnd());
    test_sealed::ReleaseSealed();
}

TEST_F(FrameOverlayTest, OnlyElementsOfACaptionRibbonCloseThePage)
{
    CWnd* pRibbon = Child(kRibbonId, WS_VISIBLE, nullptr, CRect(0, 0, 300, 100));
    CRect rect;
    pRibbon->GetWindowRect(rect);
    // Screen coordinates, as the click test takes them: 100 across and 10 down in a ribbon whose
    // upper half is 50 high.
    const CPoint ptElement(rect.left + 100, rect.top + 10);
    EXPECT_TRUE(FrameOverlayPage::IsRibbonClick(pRibbon, ptElement));
    EXPECT_FALSE(FrameOverlayPage::IsRibbonClick(pRibbon, CPoint(rect.left + 5, rect.top + 5))) << "caption button";
    EXPECT_FALSE(FrameOverlayPage::IsRibbonClick(pRibbon, CPoint(rect.left + 100, rect.top + 80))) << "no element";
    // The ribbon's element test would accept this point, as it looks at the height alone, so
    // IsRibbonClick itself has to reject what lies outside the window.
    EXPECT_FALSE(FrameOverlayPage::IsRibbonClick(pRibbon, CPoint(rect.right + 5, rect.top + 10))) << "outside";
    EXPECT_FALSE(FrameOverlayPage::IsRibbonClick(&frame, ptElement)) << "not a ribbon";
    g_bRibbonCaption = FALSE;
    EXPECT_FALSE(FrameOverlayPage::IsRibbonClick(pRibbon, ptElement));
    g_bRibbonCaption = TRUE;
    pRibbon->ShowWindow(SW_HIDE);
    EXPECT_FALSE(FrameOverlayPage::IsRibbonClick(pRibbon, ptElement));
}

TEST_F(FrameOverlayTest, MoveWindowToTopPutsThePageAboveTheCover)
{
    // The page was created after the cover and may already be above it. Raising the cover first
    // makes sure the move has something to do.
    cover.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(zara::MoveWindowToTopZOrder(&page));
    // Walks from the page up to the top of the z-order, where GetWindow returns null. Not meeting
    // the cover on the way means it lies below the page.
    for (HWND hwnd = ::GetWindow(page.GetSafeHwnd(), GW_HWNDPREV); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDPREV))
        EXPECT_NE(cover.GetSafeHwnd(), hwnd);
}

}  // namespace
