// Container nodes: layout into a rectangle and its shares, minimum sizes,
// clamped edge offsets, hiding a bar, moving a subtree, the slider moving
// the parts, and searching the tree.

#include "DockingTestSupport.h"
#include "ScopedRestore.h"

#include "CZaraBarContainer.h"
#include "CZaraBarContainerManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraSlider.h"
#include "SizedPane.h"

#include <memory>

namespace {

// Checks how a container node lays out its two parts, which are bars or child nodes, and the
// slider between them. The fixture supplies one host window and two panes; Split places them,
// makes the slider in the gap and returns a node that refers to all three. A test then resizes,
// moves or queries the node and compares window rectangles, mostly in the host's client
// coordinates, with worked-out numbers. Visibility comes from the windows themselves, so tests
// show or hide a pane first and call the node afterwards. The layout switches are static members
// of the node class, so a test that changes one has to put it back.
class ContainerLayoutTest : public ::testing::Test {
protected:
    // GetWindowRect answers in screen coordinates, while the panes are placed in client
    // coordinates of m_host. This suits windows on m_host only; tests that check rectangles on a
    // host of their own pass that host to the pane's RectIn instead.
    CRect RectIn(CWnd& wnd) const
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        return ClientRectOf(rect);
    }
    // The rectangle is taken by value because ScreenToClient rewrites it in place.
    CRect ClientRectOf(CRect rectScreen) const
    {
        m_host.ScreenToClient(rectScreen);
        return rectScreen;
    }
    // A node of two panes split by a slider lying between their rectangles.
    std::unique_ptr<CZaraBarContainer> Split(const CRect& rectLeft, const CRect& rectRight, BOOL bHorz,
                                             CSize sizeMinLeft = CSize(1, 1), CSize sizeMinRight = CSize(1, 1))
    {
        // The ASSERT macros return without a value and so do not compile in a function that
        // returns a node. With EXPECT a failure is recorded and the code runs on.
        EXPECT_TRUE(m_left.Make(&m_host, rectLeft, sizeMinLeft));
        EXPECT_TRUE(m_right.Make(&m_host, rectRight, sizeMinRight));
        // The slider is 4 pixels thick and starts where the left part ends, so callers leave a gap
        // of 4: a left part ending at 100 goes with a right part starting at 104. With bHorz the
        // parts lie one above the other and the left one is the upper.
        const CRect rectSlider = bHorz ? CRect(rectLeft.left, rectLeft.bottom, rectLeft.right, rectLeft.bottom + 4)
                                       : CRect(rectLeft.right, rectLeft.top, rectLeft.right + 4, rectLeft.bottom);
        m_pSlider = new CZaraSlider(FALSE, &m_host);
        EXPECT_TRUE(m_pSlider->Create(WS_VISIBLE | (bHorz ? DARO_SS_HORZ : DARO_SS_VERT), rectSlider, &m_host, 9));
        return std::make_unique<CZaraBarContainer>(nullptr, &m_left, &m_right, m_pSlider);
    }

    // Members are destroyed in reverse order, so the host, declared first, outlives both panes.
    // The node that Split returns is a local of the test and goes before any of them.
    TestHostWnd m_host;
    CSizedPane m_left;
    CSizedPane m_right;
    // Null until Split has run. The tests use it to look at the slider without asking the node for
    // it.
    CZaraSlider* m_pSlider = nullptr;
};

// The node grows from 300 to 400 high with parts of 75 and 221, shares 25 and 75. By default the
// left part gets the other part's share of the growth, 75 + 75% of 100 = 150. In proportional mode
// it keeps its own share of the whole, 25% of 400 = 100.
TEST_F(ContainerLayoutTest, GrowthGoesMostlyToTheSmallerShare)
{
    const struct {
        BOOL bProportional;
        int nBoundary;
    } cases[] = {{FALSE, 150}, {TRUE, 100}};
    for (const auto& c : cases) {
        CSizedPane left;
        CSizedPane right;
        ASSERT_TRUE(left.Make(&m_host, CRect(0, 0, 200, 75)));
        ASSERT_TRUE(right.Make(&m_host, CRect(0, 79, 200, 300)));
        CZaraSlider* pSlider = new CZaraSlider(FALSE, &m_host);
        ASSERT_TRUE(pSlider->Create(WS_VISIBLE | DARO_SS_HORZ, CRect(0, 75, 200, 79), &m_host, 9));
        CZaraBarContainer node(nullptr, &left, &right, pSlider);
        // The switch is static, so it would carry over into later tests. It goes back to FALSE
        // right after the one layout that needs it.
        CZaraBarContainer::m_bMaintainPercentage = c.bProportional;
        HDWP hdwp = nullptr;
        node.ResizeContainer(CRect(0, 0, 200, 400), hdwp);
        CZaraBarContainer::m_bMaintainPercentage = FALSE;
        EXPECT_EQ(CRect(0, 0, 200, c.nBoundary), RectIn(left)) << c.bProportional;
        EXPECT_EQ(CRect(0, c.nBoundary, 200, c.nBoundary + 4), RectIn(*pSlider));
        EXPECT_EQ(CRect(0, c.nBoundary + 4, 200, 400), RectIn(right));
        // The stored shares describe the sizes before this layout: 75 of 296 rounds to 25, even in
        // the first case, where the left part ends up 150 high.
        EXPECT_EQ(25, left.GetLastPercent());
        EXPECT_EQ(75, right.GetLastPercent());
    }
}

TEST_F(ContainerLayoutTest, SameExtentKeepsTheBoundaryAndAFullLeftPartTakesTheStoredRightShare)
{
    auto pNode = Split(CRect(0, 0, 75, 100), CRect(79, 0, 300, 100), FALSE);
    // A null handle means no batch of deferred moves is open. The rectangles are checked right
    // after the call, so the windows must have moved by then.
    HDWP hdwp = nullptr;
    pNode->ResizeContainer(CRect(0, 0, 300, 100), hdwp);
    EXPECT_EQ(CRect(0, 0, 75, 100), RectIn(m_left));
    EXPECT_EQ(CRect(79, 0, 300, 100), RectIn(m_right));

    // The left part still spans the node: the right share decides, 100
    // counting as 50.
    const struct {
        int nRightShare;
        int nBoundary;
    } cases[] = {{100, 150}, {0, 150}, {30, 210}};
    for (const auto& c : cases) {
        // The loop repeats the full-width left part each time, as the previous layout has shrunk
        // it. A right share of 30 leaves 70% of 300 = 210 to the left part; 0 is treated like 100,
        // as half, giving 150.
        m_left.MoveWindow(CRect(0, 0, 300, 100));
        m_right.MoveWindow(CRect(100, 0, 200, 100));
        m_right.SetLastPercent(c.nRightShare);
        pNode->ResizeContainer(CRect(0, 0, 300, 100), hdwp);
        EXPECT_EQ(CRect(0, 0, c.nBoundary, 100), RectIn(m_left)) << c.nRightShare;
        EXPECT_EQ(CRect(c.nBoundary + 4, 0, 300, 100), RectIn(m_right)) << c.nRightShare;
    }
}

// With the minimum-size switch on no part is laid out below its minimum:
// the boundary moves, the right part sticks out past the node, and across
// the slider both parts keep the left part's minimum.
TEST_F(ContainerLayoutTest, KeepingMinimumSizesLetsThePartsStickOut)
{
    // Second row: 100 of 296 is a share of 34, so without minimums the left part gets 34 of the
    // new width 100. With them it keeps 80, the slider's gap ends at 84, and the right part needs
    // 60 more, reaching 144. Third row: the node is 50 high, but the left minimum of 80 applies to
    // both parts although the right one allows 1.
    const struct {
        const char* name;
        CSize sizeMinLeft, sizeMinRight;
        CRect rectNew;
        BOOL bHideRight;
        CRect rectLeftOff, rectLeft, rectRight;
    } cases[] = {
        {"the left part grows", CSize(150, 1), CSize(10, 1), CRect(0, 0, 300, 100), FALSE,
         CRect(0, 0, 100, 100), CRect(0, 0, 150, 100), CRect(154, 0, 300, 100)},
        {"the right part sticks out", CSize(80, 1), CSize(60, 1), CRect(0, 0, 100, 100), FALSE,
         CRect(0, 0, 34, 100), CRect(0, 0, 80, 100), CRect(84, 0, 144, 100)},
        {"both keep the left height", CSize(10, 80), CSize(10, 1), CRect(0, 0, 300, 50), FALSE,
         CRect(0, 0, 100, 50), CRect(0, 0, 100, 80), CRect(104, 0, 300, 80)},
        {"a lone bar", CSize(150, 120), CSize(10, 1), CRect(10, 10, 110, 60), TRUE,
         CRect(10, 10, 110, 60), CRect(10, 10, 160, 130), CRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both passes build new panes and a new node, because the layout depends on the sizes
        // found in the windows and the first pass changes them.
        for (BOOL bKeep : {FALSE, TRUE}) {
            SCOPED_TRACE(bKeep ? "kept" : "not kept");
            CSizedPane left;
            CSizedPane right;
            ASSERT_TRUE(left.Make(&m_host, CRect(0, 0, 100, 100), c.sizeMinLeft));
            ASSERT_TRUE(right.Make(&m_host, CRect(104, 0, 300, 100), c.sizeMinRight));
            CZaraSlider* pSlider = new CZaraSlider(FALSE, &m_host);
            ASSERT_TRUE(pSlider->Create(WS_VISIBLE | DARO_SS_VERT, CRect(100, 0, 104, 100), &m_host, 9));
            CZaraBarContainer node(nullptr, &left, &right, pSlider);
            if (c.bHideRight)
                right.ShowWindow(SW_HIDE);
            // The switch is static and shared by all nodes, so it is set through a scoped object
            // for this pass rather than by plain assignment.
            ScopedValue<BOOL> keep(CZaraBarContainer::m_bKeepMinSize, bKeep);
            HDWP hdwp = nullptr;
            node.ResizeContainer(c.rectNew, hdwp);
            EXPECT_EQ(bKeep ? c.rectLeft : c.rectLeftOff, RectIn(left));
            // The table has no right rectangle for the pass without minimums, and in the lone-bar
            // row the right pane is hidden, so its entry is an empty placeholder.
            if (bKeep && !c.bHideRight)
                EXPECT_EQ(c.rectRight, RectIn(right));
        }
    }
}

TEST_F(ContainerLayoutTest, HiddenBarGivesItsSpaceAndTheSliderHides)
{
    auto pNode = Split(CRect(0, 0, 100, 100), CRect(104, 0, 300, 100), FALSE);
    m_right.ShowWindow(SW_HIDE);
    // The notification lays out the left part but does not touch the slider, neither its place nor
    // its visibility. That takes the separate CheckSliderVisibility call below.
    pNode->OnShowControlBar(&m_right, FALSE);
    EXPECT_EQ(CRect(0, 0, 300, 100), RectIn(m_left)) << "the node's whole rectangle";
    EXPECT_EQ(CRect(100, 0, 104, 100), RectIn(*m_pSlider)) << "no slider moves";
    pNode->CheckSliderVisibility();
    EXPECT_FALSE(m_pSlider->GetStyle() & WS_VISIBLE);
    // With TRUE a hidden bar counts as absent; with FALSE a part is empty only when it holds no
    // bar at all.
    EXPECT_TRUE(pNode->IsRightPartEmpty(TRUE));
    EXPECT_FALSE(pNode->IsRightPartEmpty(FALSE));

    HDWP hdwp = nullptr;
    pNode->ResizeContainer(CRect(10, 10, 210, 60), hdwp);
    EXPECT_EQ(CRect(10, 10, 210, 60), RectIn(m_left)) << "the only visible part takes it all";
    // Showing the window is enough for CheckSliderVisibility to bring the slider back; no layout
    // has to run in between.
    m_right.ShowWindow(SW_SHOW);
    pNode->CheckSliderVisibility();
    EXPECT_TRUE(m_pSlider->GetStyle() & WS_VISIBLE);
}

// A part left alone in its node is only moved: the shares stored for the
// bar and the child stay what they were, so a pane that goes and comes
// back (its record takes the share) returns at its old size.
TEST_F(ContainerLayoutTest, ALonePartIsOnlyMovedAndKeepsItsStoredShares)
{
    // root: the node (left | right) as its left child, third on its right.
    auto pChildOwned = Split(CRect(0, 0, 140, 100), CRect(144, 0, 200, 100), FALSE);
    // The raw pointer is kept because release() below takes the child out of the unique_ptr when
    // it is handed to the root.
    CZaraBarContainer* pChild = pChildOwned.get();
    CSizedPane third;
    ASSERT_TRUE(third.Make(&m_host, CRect(204, 0, 300, 100)));
    CZaraSlider* pRootSlider = new CZaraSlider(FALSE, &m_host);
    ASSERT_TRUE(pRootSlider->Create(WS_VISIBLE | DARO_SS_VERT, CRect(200, 0, 204, 100), &m_host, 10));
    CZaraBarContainer root(nullptr, nullptr, &third, pRootSlider);
    root.SetChild(pChildOwned.release(), TRUE);
    // None of these shares is 100, the value CalcRecentPercents stores for a lone part. A layout
    // that recalculated them would therefore show up in the expectations at the end.
    root.SetPercent(50);
    pChild->SetPercent(70);
    third.SetLastPercent(30);
    m_left.SetLastPercent(70);
    m_right.SetLastPercent(30);

    // Hiding both panes leaves m_left alone in the child and the child alone in the root, so the
    // rule is tested on two levels at once: for a bar and for a child node.
    third.ShowWindow(SW_HIDE);
    m_right.ShowWindow(SW_HIDE);
    HDWP hdwp = nullptr;
    root.ResizeContainer(CRect(0, 0, 300, 100), hdwp);
    EXPECT_EQ(CRect(0, 0, 300, 100), RectIn(m_left)) << "the lone child's lone bar takes it all";
    EXPECT_EQ(70, pChild->GetPercent());
    EXPECT_EQ(70, m_left.GetLastPercent());
    EXPECT_EQ(30, m_right.GetLastPercent());
    EXPECT_EQ(30, third.GetLastPercent());
    EXPECT_EQ(50, root.GetPercent());
}

TEST_F(ContainerLayoutTest, MinimumSizesAndClampedEdgeOffsets)
{
    auto pNode = Split(CRect(0, 0, 200, 100), CRect(0, 104, 200, 300), TRUE, CSize(50, 40), CSize(80, 60));
    CSize size;
    // The slider is horizontal, so widths compete and heights add up: max(50, 80) = 80 and 40 + 60
    // + 4 = 104.
    pNode->GetMinSize(size);
    EXPECT_EQ(CSize(80, 40 + 60 + 4), size) << "widest part, heights added with the slider";
    // Both panes stay visible here. Hiding the slider alone stops the heights from being added,
    // leaving max(40, 60) = 60.
    m_pSlider->ShowWindow(SW_HIDE);
    pNode->GetMinSize(size);
    EXPECT_EQ(CSize(80, 60), size) << "without a visible slider the larger of each";

    CSizedPane wide;
    ASSERT_TRUE(wide.Make(&m_host, CRect(0, 0, 300, 300), CSize(150, 150)));
    CZaraBarContainer single(nullptr, &wide);
    CSize sizeAllowed;
    // The pane is 300 by 300 with a minimum of 150, so an edge can move inwards by 150 at most.
    // For the right or bottom edge inwards is negative, for the left or top edge positive, hence
    // -150 and 150. The last row stays within the limits and passes unchanged.
    const struct {
        int dx;
        int dy;
        BOOL bRightBottom;
        CSize sizeExpected;
    } cases[] = {
        {-200, 0, TRUE, CSize(-150, 0)},
        {0, -200, TRUE, CSize(0, -150)},
        {200, 200, FALSE, CSize(150, 150)},
        {50, -30, TRUE, CSize(50, -30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.sizeExpected, single.CalcAvailableOffset(sizeAllowed, c.dx, c.dy, c.bRightBottom))
            << c.dx << "," << c.dy;
}

TEST_F(ContainerLayoutTest, SliderMovesThePartsWithinTheirMinimumSizes)
{
    auto pNode = Split(CRect(0, 0, 100, 100), CRect(104, 0, 300, 100), FALSE, CSize(60, 1), CSize(150, 1));
    HDWP hdwp = nullptr;
    // The left part grows from 100 to 120, the slider takes 4, and the right part gives up the
    // same 20.
    EXPECT_EQ(20, pNode->OnSliderMoved(20, hdwp));
    EXPECT_EQ(CRect(0, 0, 120, 100), RectIn(m_left));
    EXPECT_EQ(CRect(124, 0, 300, 100), RectIn(m_right));
    // Unclamped, the right part would start at 224. Its minimum width of 150 holds its left edge
    // at 300 - 150 = 150. The calls build on each other, so the next move starts from this state.
    pNode->OnSliderMoved(100, hdwp);
    EXPECT_EQ(CRect(150, 0, 300, 100), RectIn(m_right)) << "kept at its minimum width";
    pNode->OnSliderMoved(-200, hdwp);
    EXPECT_EQ(CRect(0, 0, 60, 100), RectIn(m_left)) << "kept at its minimum width";
}

TEST_F(ContainerLayoutTest, MoveKeepsSizesAndTheSliderBetween)
{
    // The node starts at the origin, so the target position (20, 30) is also the shift applied to
    // both parts and the slider.
    auto pNode = Split(CRect(0, 0, 100, 80), CRect(104, 0, 300, 80), FALSE);
    // Positions are in the parent's client coordinates.
    pNode->Move(20, 30);
    EXPECT_EQ(CRect(20, 30, 120, 110), RectIn(m_left));
    EXPECT_EQ(CRect(120, 30, 124, 110), RectIn(*m_pSlider));
    EXPECT_EQ(CRect(124, 30, 320, 110), RectIn(m_right));
}

TEST_F(ContainerLayoutTest, SearchesCountsAndVisibility)
{
    auto pRoot = Split(CRect(0, 0, 100, 80), CRect(104, 0, 300, 80), FALSE);
    CSizedPane third;
    ASSERT_TRUE(third.Make(&m_host, CRect(0, 90, 100, 120)));
    // The right part becomes a child node holding the right pane and a
    // third one.
    CZaraBarContainer* pChild = new CZaraBarContainer(nullptr, &m_right, &third);
    // The bar is taken out of the right place before the child goes in, so that this part of the
    // root holds just the child.
    pRoot->SetBar(nullptr, FALSE);
    pRoot->SetChild(pChild, FALSE);
    // Two references on the child and one on the root make the total of 3 expected below, which
    // shows that the count covers the whole subtree.
    pChild->AddRef();
    pChild->AddRef();
    pRoot->AddRef();

    // The second argument selects what is compared: 0 the left bar, 1 the right bar, 2 the slider,
    // 3 the node itself. That is why third, a right bar, is found with 1 but not with 0.
    EXPECT_EQ(pRoot.get(), pRoot->FindSubContainer(&m_left, 0));
    EXPECT_EQ(pChild, pRoot->FindSubContainer(&m_right, 0));
    EXPECT_EQ(pChild, pRoot->FindSubContainer(&third, 1));
    EXPECT_EQ(nullptr, pRoot->FindSubContainer(&third, 0));
    EXPECT_EQ(pRoot.get(), pRoot->FindSubContainer(m_pSlider, 2));
    EXPECT_EQ(pChild, pRoot->FindSubContainer(pChild, 3));
    EXPECT_EQ(nullptr, pRoot->FindSubContainer(nullptr, 0));
    EXPECT_EQ(2, pRoot->GetNodeCount());
    EXPECT_EQ(3, pRoot->GetTotalRefCount());

    EXPECT_TRUE(pRoot->IsVisible());
    EXPECT_FALSE(pRoot->IsEmpty());
    m_right.ShowWindow(SW_HIDE);
    third.ShowWindow(SW_HIDE);
    EXPECT_FALSE(pChild->IsVisible());
    EXPECT_TRUE(pRoot->IsRightPartEmpty(TRUE));
    EXPECT_FALSE(pRoot->IsRightPartEmpty(FALSE));
    // With both bars gone the child counts as empty, and so does the root's right part even with
    // FALSE, although the child node still hangs there.
    pChild->SetBar(nullptr, TRUE);
    pChild->SetBar(nullptr, FALSE);
    EXPECT_TRUE(pChild->IsEmpty());
    EXPECT_TRUE(pRoot->IsRightPartEmpty(FALSE));
    pChild->DropRef();
    pChild->DropRef();
}

}  // namespace

namespace {

TEST_F(ContainerLayoutTest, OuterEdgeMovesAreClampedAndMirroredAlongX)
{
    CSizedPane wide;
    ASSERT_TRUE(wide.Make(&m_host, CRect(0, 0, 300, 300), CSize(150, 150)));
    CZaraBarContainer single(nullptr, &wide);
    HDWP hdwp = nullptr;
    // The flags choose the x axis and the right or bottom edge, and the result is the offset
    // really applied. At a width of 300 with a minimum of 150, -200 becomes -150.
    EXPECT_EQ(-150, single.MoveEdge(-200, TRUE, TRUE, TRUE, hdwp));
    EXPECT_EQ(CRect(0, 0, 150, 300), RectIn(wide));
    EXPECT_EQ(0, single.MoveEdge(-10, TRUE, TRUE, TRUE, hdwp)) << "already at its minimum";
    EXPECT_EQ(-150, single.MoveEdge(-200, FALSE, TRUE, TRUE, hdwp));
    EXPECT_EQ(CRect(0, 0, 150, 150), RectIn(wide));

    // Both mirrored calls stay far from the 150 minimum, so the sign in the results comes from the
    // mirroring and not from clamping.
    TestHostWnd hostRTL(false, WS_EX_LAYOUTRTL);
    CSizedPane mirrored;
    ASSERT_TRUE(mirrored.Make(&hostRTL, CRect(0, 0, 300, 300), CSize(150, 150)));
    CZaraBarContainer node(nullptr, &mirrored);
    EXPECT_EQ(-20, node.MoveEdge(20, TRUE, TRUE, TRUE, hdwp)) << "x offsets change sign";
    EXPECT_EQ(-20, node.MoveEdge(-20, FALSE, TRUE, TRUE, hdwp)) << "y offsets keep their sign";
}

TEST_F(ContainerLayoutTest, EdgeAcrossTheSliderMovesOnlyTheOuterPart)
{
    auto pNode = Split(CRect(0, 0, 100, 100), CRect(104, 0, 300, 100), FALSE);
    HDWP hdwp = nullptr;
    // The slider is vertical, so a move along x crosses it: the right part alone goes from 300 to
    // 350. The next call starts from that width.
    EXPECT_EQ(50, pNode->MoveEdge(50, TRUE, TRUE, FALSE, hdwp));
    EXPECT_EQ(CRect(0, 0, 100, 100), RectIn(m_left));
    EXPECT_EQ(CRect(104, 0, 350, 100), RectIn(m_right));
    EXPECT_EQ(CRect(100, 0, 104, 100), RectIn(*m_pSlider)) << "asked not to move the slider";

    // Along the slider both parts take the move, and the slider lengthens.
    EXPECT_EQ(30, pNode->MoveEdge(30, FALSE, TRUE, TRUE, hdwp));
    EXPECT_EQ(CRect(0, 0, 100, 130), RectIn(m_left));
    EXPECT_EQ(CRect(104, 0, 350, 130), RectIn(m_right));
    EXPECT_EQ(CRect(100, 0, 104, 130), RectIn(*m_pSlider));
}

TEST_F(ContainerLayoutTest, RemovingABarGivesTheOtherTheWholeNode)
{
    auto pNode = Split(CRect(0, 0, 100, 100), CRect(104, 0, 300, 100), FALSE);
    pNode->RemoveControlBar(&m_left);
    EXPECT_EQ(nullptr, pNode->GetLeftBar());
    // The remaining bar keeps its right place in the node; it is not shifted to the left one, even
    // though it now fills the whole rectangle.
    EXPECT_EQ(&m_right, pNode->GetRightBar());
    EXPECT_EQ(CRect(0, 0, 300, 100), RectIn(m_right));
    pNode->RemoveControlBar(&m_left);
    EXPECT_EQ(&m_right, pNode->GetRightBar()) << "a bar not in the tree changes nothing";
}

TEST_F(ContainerLayoutTest, RemovingABarGivesTheOtherTheWholeNodeWhereverTheSiteLies)
{
    // With the host at a second origin, a layout that mixed up screen and client coordinates would
    // be off by that origin.
    const CPoint origins[] = {CPoint(0, 0), CPoint(37, 23)};
    for (const CPoint& ptOrigin : origins) {
        TestHostWnd host;
        host.SetWindowPos(nullptr, ptOrigin.x, ptOrigin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CSizedPane left;
        CSizedPane right;
        ASSERT_TRUE(left.Make(&host, CRect(0, 0, 100, 100)));
        ASSERT_TRUE(right.Make(&host, CRect(104, 0, 300, 100)));
        CZaraSlider* pSlider = new CZaraSlider(FALSE, &host);
        ASSERT_TRUE(pSlider->Create(WS_VISIBLE | DARO_SS_VERT, CRect(100, 0, 104, 100), &host, 9));
        CZaraBarContainer node(nullptr, &left, &right, pSlider);
        node.RemoveControlBar(&left);
        // The pane is asked with the local host, since the fixture's RectIn converts through
        // m_host.
        EXPECT_EQ(CRect(0, 0, 300, 100), right.RectIn(&host)) << "site at " << ptOrigin.x << "," << ptOrigin.y;
    }
}

TEST_F(ContainerLayoutTest, AnEdgeAcrossTheSliderLeavesItsPartAtLeastAtItsMinimumSize)
{
    // A left part 100 wide with a minimum of 90 yields only 10 of the 60 asked for. The right
    // part, 196 wide with a minimum of 50, stops at 104 + 50 = 154 instead of moving by -180. The
    // last row needs no clamping: 300 - 20 = 280.
    const struct {
        int nOffset;
        BOOL bRightBottom;
        CRect rectLeft;
        CRect rectRight;
    } cases[] = {
        {60, FALSE, CRect(10, 0, 100, 100), CRect(104, 0, 300, 100)},
        {-180, TRUE, CRect(0, 0, 100, 100), CRect(104, 0, 154, 100)},
        {-20, TRUE, CRect(0, 0, 100, 100), CRect(104, 0, 280, 100)},
    };
    for (const auto& c : cases) {
        TestHostWnd host;
        CSizedPane left;
        CSizedPane right;
        ASSERT_TRUE(left.Make(&host, CRect(0, 0, 100, 100), CSize(90, 1)));
        ASSERT_TRUE(right.Make(&host, CRect(104, 0, 300, 100), CSize(50, 1)));
        CZaraSlider* pSlider = new CZaraSlider(FALSE, &host);
        ASSERT_TRUE(pSlider->Create(WS_VISIBLE | DARO_SS_VERT, CRect(100, 0, 104, 100), &host, 9));
        CZaraBarContainer node(nullptr, &left, &right, pSlider);
        HDWP hdwp = nullptr;
        node.MoveEdge(c.nOffset, TRUE, c.bRightBottom, FALSE, hdwp);
        EXPECT_EQ(c.rectLeft, left.RectIn(&host)) << c.nOffset;
        EXPECT_EQ(c.rectRight, right.RectIn(&host)) << c.nOffset;
    }
}

TEST_F(ContainerLayoutTest, SharesFromTheRectanglesAndSplittingABarsPlace)
{
    auto pNode = Split(CRect(0, 0, 200, 75), CRect(0, 79, 200, 300), TRUE);
    // The slider's 4 pixels are left out of the sum: 75 of 75 + 221 gives 25, and the right part
    // gets the remaining 75.
    pNode->CalcRecentPercents();
    EXPECT_EQ(25, m_left.GetLastPercent());
    EXPECT_EQ(75, m_right.GetLastPercent());
    m_right.ShowWindow(SW_HIDE);
    pNode->CalcRecentPercents();
    EXPECT_EQ(100, m_left.GetLastPercent()) << "the only visible part";

    CSizedPane third;
    ASSERT_TRUE(third.Make(&m_host, CRect(0, 200, 200, 300)));
    // The new node holds m_right as its left bar. That bar marks the place to split: the node
    // takes over m_right's place in the tree and becomes the right child.
    CZaraBarContainer* pSplit = new CZaraBarContainer(nullptr, &m_right, &third);
    ASSERT_TRUE(pNode->AddSubContainer(pSplit, TRUE));
    EXPECT_EQ(nullptr, pNode->GetRightBar());
    EXPECT_EQ(pSplit, pNode->GetRightChild());
    EXPECT_EQ(pNode.get(), pSplit->GetParentContainer());
    EXPECT_EQ(&m_left, pNode->GetLeftBar());

    CSizedPane stranger;
    // The search goes by the left bar here: stranger is not in the tree, so the node is refused,
    // although its right bar, third, is in the tree by now.
    CZaraBarContainer orphan(nullptr, &stranger, &third);
    EXPECT_FALSE(pNode->AddSubContainer(&orphan, TRUE));
}

TEST_F(ContainerLayoutTest, CopyTakesOnlyTheVisibleBars)
{
    auto pNode = Split(CRect(0, 0, 100, 100), CRect(104, 0, 300, 100), FALSE);
    m_right.ShowWindow(SW_HIDE);
    m_pSlider->ShowWindow(SW_HIDE);
    // The caller owns the copy. The bars are moved rather than shared: what the copy receives is
    // cleared in the source, and what is hidden stays behind.
    std::unique_ptr<CZaraBarContainer> pCopy(pNode->Copy(nullptr));
    EXPECT_EQ(&m_left, pCopy->GetLeftBar());
    EXPECT_EQ(nullptr, pCopy->GetRightBar());
    EXPECT_EQ(nullptr, pCopy->GetSlider());
    EXPECT_EQ(nullptr, pNode->GetLeftBar());
    EXPECT_EQ(&m_right, pNode->GetRightBar());
    EXPECT_EQ(m_pSlider, pNode->GetSlider()) << "a hidden slider stays";
}


TEST_F(ContainerLayoutTest, InAutoHideModeHiddenBarsCountAsVisibleButStayWhereTheyAre)
{
    auto pNode = Split(CRect(0, 0, 100, 100), CRect(104, 0, 300, 100), FALSE, CSize(30, 20), CSize(40, 25));
    // The group of an auto-hidden pane: its default slider is an auto-hide slider.
    CZaraSlider* pDefault = new CZaraSlider(TRUE, &m_host);
    ASSERT_TRUE(pDefault->Create(DARO_SS_VERT, CRect(300, 0, 304, 100), &m_host, 10));
    CZaraBarContainerManager manager;
    ASSERT_TRUE(manager.Create(&m_host, pDefault));
    // The node learns about auto-hide mode through its manager, so it has to be attached before
    // the mode can have any effect.
    pNode->SetManager(&manager);
    m_right.ShowWindow(SW_HIDE);
    m_pSlider->ShowWindow(SW_HIDE);
    m_left.ShowWindow(SW_HIDE);
    EXPECT_FALSE(pNode->IsVisible()) << "outside auto-hide mode hidden bars are not there";
    m_left.ShowWindow(SW_SHOW);
    EXPECT_TRUE(pNode->IsRightPartEmpty(TRUE));
    CSize size;
    pNode->GetMinSize(size);
    EXPECT_EQ(CSize(30, 20), size);

    CRect rect;
    pNode->GetWindowRect(rect);
    EXPECT_EQ(CRect(0, 0, 100, 100), ClientRectOf(rect));

    // From here on the same queries are repeated with no window changed, so the different answers
    // come from the mode alone.
    pDefault->SetAutoHideMode(TRUE);
    ASSERT_TRUE(manager.IsAutoHideMode());
    EXPECT_FALSE(pNode->IsRightPartEmpty(TRUE));
    pNode->GetWindowRect(rect);
    EXPECT_EQ(CRect(0, 0, 300, 100), ClientRectOf(rect)) << "the hidden bar's rectangle counts";
    // The hidden pane and the hidden slider are now counted: 30 + 40 + 4 = 74 wide and max(20, 25)
    // = 25 high, where only the left part's (30, 20) counted before.
    pNode->GetMinSize(size);
    EXPECT_EQ(CSize(30 + 40 + 4, 25), size) << "both parts and the slider, as when shown";
    m_left.ShowWindow(SW_HIDE);
    EXPECT_TRUE(pNode->IsVisible());
    m_left.ShowWindow(SW_SHOW);

    // The layout shares the area as if both were shown, but the hidden pane
    // keeps its place: its slide starts from there.
    HDWP hdwp = nullptr;
    pNode->ResizeContainer(CRect(0, 0, 400, 100), hdwp);
    EXPECT_EQ(CRect(104, 0, 300, 100), RectIn(m_right));
    EXPECT_EQ(100, m_left.GetLastPercent() + m_right.GetLastPercent());
    // A left part treated as alone would have a share of 100, so a lower value shows that the
    // hidden pane was given its share.
    EXPECT_LT(m_left.GetLastPercent(), 100);
    // The manager is declared after pNode and is therefore destroyed first, so the node must let
    // go of it before the test ends.
    pNode->SetManager(nullptr);
    pDefault->DestroyWindow();
}

// A pane that resizes in steps of its own.
class CSteppedPane : public CSizedPane {
public:
    // A step of -1 stands for no step of its own, and a node whose bars all answer -1 answers -1
    // as well.
    int m_nStep = -1;
    int GetResizeStep() const override { return m_nStep; }
};

TEST_F(ContainerLayoutTest, ResizeStepIsTheLargestOfTheBarsAndChildren)
{
    CSteppedPane left, right, inner;
    ASSERT_TRUE(left.Make(&m_host, CRect(0, 0, 50, 50)));
    ASSERT_TRUE(right.Make(&m_host, CRect(60, 0, 110, 50)));
    ASSERT_TRUE(inner.Make(&m_host, CRect(120, 0, 170, 50)));
    CZaraBarContainer node(nullptr, &left, &right);
    EXPECT_EQ(-1, node.GetResizeStep()) << "no bar has a step";
    right.m_nStep = 8;
    EXPECT_EQ(8, node.GetResizeStep());
    CZaraBarContainer* pChild = new CZaraBarContainer(nullptr, &inner);
    // The child is searched along with the node's own bars: its 12 wins over the 8 of the right
    // bar.
    node.SetChild(pChild, TRUE);
    inner.m_nStep = 12;
    EXPECT_EQ(12, node.GetResizeStep());
    // The child is detached before it is deleted, so the node, which is destroyed later, no longer
    // refers to it.
    node.SetChild(nullptr, TRUE);
    delete pChild;
}

}  // namespace
