// Container manager: splitting a pane's place, inner slider ids, removing
// and replacing panes, slider drag limits and a slider moving its parts.

#include "DockingTestSupport.h"

#include "CZaraBarContainer.h"
#include "CZaraBarContainerManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraSlider.h"
#include "SizedPane.h"

#include <memory>

namespace {

// Checks a container manager, which keeps a tree of nodes together with lists of the group's panes
// and inner sliders. AddControlBar starts a group with one pane; InsertControlBar then splits a
// pane's place, creating a node and a slider, and the tests compare the tree, the lists and the
// window rectangles after each change. Later tests drive sliders, directly or by mouse messages,
// and cover a default slider, which brings its own manager. Panes are owned by the tests, so a
// manager should go before the panes it refers to.
class ContainerManagerTest : public ::testing::Test {
protected:
    // The default argument gives GoogleTest the parameterless constructor it needs, while a
    // derived fixture can pass another extended style for the host.
    explicit ContainerManagerTest(DWORD dwHostExStyle = 0) : m_host(false, dwHostExStyle) {}
    // The manager is created here and not in the constructor because a fatal assertion cannot be
    // used there. The null argument means a group without a default slider.
    void SetUp() override
    {
        m_pManager = std::make_unique<CZaraBarContainerManager>();
        ASSERT_TRUE(m_pManager->Create(&m_host, nullptr));
    }
    CRect RectIn(CWnd& wnd) const
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        m_host.ScreenToClient(rect);
        return rect;
    }
    // The existing pane at rectExisting holds the group alone.
    void StartGroup(const CRect& rectExisting, CSize sizeMin = CSize(1, 1))
    {
        ASSERT_TRUE(m_existing.Make(&m_host, rectExisting, sizeMin));
        // The first pane goes into the root node as it is: nothing is split, so there is one node
        // and no slider yet.
        m_pManager->AddControlBar(&m_existing);
    }
    // Answers null unless the list holds exactly one slider, so a test's check against null also
    // catches a surplus one.
    CZaraSlider* OnlySlider() const
    {
        return m_pManager->GetSliders().GetCount() == 1
                   ? static_cast<CZaraSlider*>(m_pManager->GetSliders().GetHead())
                   : nullptr;
    }

    // The manager is declared last and so destroyed first, while the panes and the host it refers
    // to still exist.
    TestHostWnd m_host;
    CSizedPane m_existing;
    CSizedPane m_new;
    std::unique_ptr<CZaraBarContainerManager> m_pManager;
};

class MirroredContainerManagerTest : public ContainerManagerTest {
protected:
    // Tests on this fixture run with a right-to-left host; the setup and the helpers stay the
    // same.
    MirroredContainerManagerTest() : ContainerManagerTest(WS_EX_LAYOUTRTL) {}
};

TEST_F(ContainerManagerTest, InsertingSplitsTheExistingPlaceByTheSmallerOfHalfAndTheNewExtent)
{
    const int t = CZaraSlider::m_nDefaultWidth;
    // The new pane gets the smaller of its own extent and half of the existing one. In a width of
    // 300 a pane 100 wide keeps 100, while one 200 wide is cut to 150. The slider's 6 pixels come
    // out of the existing pane: new 200..300, slider 194..200, existing 0..194. In the last row a
    // width of 10 is first raised to the minimum of 60, giving 240..300.
    const struct {
        DWORD dwAlignment;
        CRect rectNewBefore;
        CRect rectNew;
        CRect rectSlider;
        CRect rectExisting;
        BOOL bNewIsLeft;
        BOOL bNewFirst;
    } cases[] = {
        {CBRS_ALIGN_RIGHT, CRect(0, 0, 100, 50), CRect(200, 0, 300, 200), CRect(194, 0, 200, 200),
         CRect(0, 0, 194, 200), FALSE, FALSE},
        {CBRS_ALIGN_RIGHT, CRect(0, 0, 200, 50), CRect(150, 0, 300, 200), CRect(144, 0, 150, 200),
         CRect(0, 0, 144, 200), FALSE, FALSE},
        {CBRS_ALIGN_LEFT, CRect(0, 0, 100, 50), CRect(0, 0, 100, 200), CRect(100, 0, 106, 200),
         CRect(106, 0, 300, 200), TRUE, TRUE},
        {CBRS_ALIGN_TOP, CRect(0, 0, 50, 40), CRect(0, 0, 300, 40), CRect(0, 40, 300, 46), CRect(0, 46, 300, 200),
         TRUE, TRUE},
        {CBRS_ALIGN_BOTTOM, CRect(0, 0, 50, 150), CRect(0, 100, 300, 200), CRect(0, 94, 300, 100),
         CRect(0, 0, 300, 94), FALSE, FALSE},
        // A new pane smaller than its minimum size is enlarged first.
        {CBRS_ALIGN_RIGHT, CRect(0, 0, 10, 50), CRect(240, 0, 300, 200), CRect(234, 0, 240, 200),
         CRect(0, 0, 234, 200), FALSE, FALSE},
    };
    // The rectangles in the table are worked out for a slider 6 wide. Another default width stops
    // the test here instead of failing in every row.
    ASSERT_EQ(6, t);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dwAlignment << " " << c.rectNewBefore.Width());
        m_pManager = std::make_unique<CZaraBarContainerManager>();
        ASSERT_TRUE(m_pManager->Create(&m_host, nullptr));
        CSizedPane existing;
        CSizedPane added;
        ASSERT_TRUE(existing.Make(&m_host, CRect(0, 0, 300, 200)));
        ASSERT_TRUE(added.Make(&m_host, c.rectNewBefore, CSize(60, 1)));
        m_pManager->AddControlBar(&existing);
        ASSERT_TRUE(m_pManager->InsertControlBar(&added, &existing, c.dwAlignment));
        EXPECT_EQ(c.rectNew, RectIn(added));
        EXPECT_EQ(c.rectExisting, RectIn(existing));
        CZaraSlider* pSlider = OnlySlider();
        ASSERT_NE(nullptr, pSlider);
        EXPECT_EQ(c.rectSlider, RectIn(*pSlider));
        EXPECT_EQ(pSlider->IsHorizontal(), c.dwAlignment == CBRS_ALIGN_TOP || c.dwAlignment == CBRS_ALIGN_BOTTOM);
        EXPECT_EQ(m_pManager.get(), pSlider->GetContainerManager());
        BOOL bLeft = FALSE;
        CZaraBarContainer* pNode = m_pManager->FindContainer(&added, bLeft);
        ASSERT_NE(nullptr, pNode);
        EXPECT_EQ(c.bNewIsLeft, bLeft);
        EXPECT_EQ(pSlider, pNode->GetSlider());
        // The split does not turn the root itself into the split node: the new node, holding both
        // panes and the slider, hangs below the root.
        EXPECT_EQ(m_pManager->GetRootContainer(), pNode->GetParentContainer());
        // The order of the pane list follows the layout: a pane inserted at the left or top comes
        // before the existing one, otherwise after it.
        EXPECT_EQ(c.bNewFirst ? &added : &existing, m_pManager->GetFirstBar());
        EXPECT_EQ(2, m_pManager->GetBars().GetCount());
        // The panes of this pass are locals of the loop but the manager is a member, so it has to
        // go before they do.
        m_pManager.reset();
    }
}

TEST_F(ContainerManagerTest, InsertingWithAnUnknownAlignmentOrBarChangesNothing)
{
    StartGroup(CRect(0, 0, 300, 200));
    ASSERT_TRUE(m_new.Make(&m_host, CRect(0, 0, 100, 50)));
    CSizedPane stranger;
    ASSERT_TRUE(stranger.Make(&m_host, CRect(0, 0, 100, 50)));
    // The alignment must be exactly one side: neither 0 nor two sides combined is accepted. The
    // checks below show that a refused call leaves nothing half done, no resized pane, slider or
    // extra node.
    EXPECT_FALSE(m_pManager->InsertControlBar(&m_new, &m_existing, 0));
    EXPECT_FALSE(m_pManager->InsertControlBar(&m_new, &m_existing, CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP));
    EXPECT_FALSE(m_pManager->InsertControlBar(&m_new, &stranger, CBRS_ALIGN_LEFT));
    EXPECT_EQ(CRect(0, 0, 300, 200), RectIn(m_existing));
    EXPECT_EQ(CRect(0, 0, 100, 50), RectIn(m_new));
    EXPECT_EQ(1, m_pManager->GetBars().GetCount());
    EXPECT_TRUE(m_pManager->GetSliders().IsEmpty());
    EXPECT_EQ(1, m_pManager->GetNodeCount());
}

TEST_F(MirroredContainerManagerTest, InsertingLeftInAMirroredSitePutsTheNewPaneAtTheRightEdge)
{
    StartGroup(CRect(0, 0, 300, 200));
    ASSERT_TRUE(m_new.Make(&m_host, CRect(0, 0, 100, 50)));
    ASSERT_TRUE(m_pManager->InsertControlBar(&m_new, &m_existing, CBRS_ALIGN_LEFT));
    // In the host's client coordinates the new pane lies at the high end of x, so in the tree the
    // existing pane becomes the left part. The pane list still puts the new one first, as for a
    // left insertion without mirroring.
    EXPECT_EQ(CRect(200, 0, 300, 200), RectIn(m_new));
    EXPECT_EQ(CRect(0, 0, 194, 200), RectIn(m_existing));
    BOOL bLeft = TRUE;
    ASSERT_NE(nullptr, m_pManager->FindContainer(&m_existing, bLeft));
    EXPECT_TRUE(bLeft);
    EXPECT_EQ(&m_new, m_pManager->GetFirstBar());
}

TEST_F(ContainerManagerTest, NewSliderIdsSkipThoseOfTheGroup)
{
    // The counter is static and shared by all managers, so it is saved here and put back at the
    // end.
    const int nSaved = CZaraBarContainerManager::m_nNextSliderID;
    CZaraBarContainerManager::m_nNextSliderID = 10;
    CZaraSlider* pFirst = m_pManager->CreateSlider(CRect(0, 0, 6, 100), DARO_SS_VERT, 50);
    // An id asked for explicitly is used when it is free, and the counter jumps past it, from 10
    // to 51. The second request for 50 finds it taken and gets 51, and a request without an id
    // then gets 52.
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(50, pFirst->GetDlgCtrlID());
    EXPECT_EQ(51, CZaraBarContainerManager::m_nNextSliderID);
    CZaraSlider* pClash = m_pManager->CreateSlider(CRect(10, 0, 16, 100), DARO_SS_VERT, 50);
    ASSERT_NE(nullptr, pClash);
    EXPECT_EQ(51, pClash->GetDlgCtrlID());
    CZaraSlider* pNext = m_pManager->CreateSlider(CRect(20, 0, 26, 100), DARO_SS_VERT);
    ASSERT_NE(nullptr, pNext);
    EXPECT_EQ(52, pNext->GetDlgCtrlID());
    // IsWindowVisible also depends on the parent windows being visible, so the slider's own style
    // bit is accepted as well.
    EXPECT_TRUE(pNext->IsWindowVisible() || (pNext->GetStyle() & WS_VISIBLE) != 0);
    EXPECT_EQ(3, m_pManager->GetSliders().GetCount());
    for (CZaraSlider* pSlider : {pFirst, pClash, pNext}) {
        // RemoveSlider takes the slider off the list and clears its link to the manager, but the
        // window lives on and has to be destroyed separately.
        m_pManager->RemoveSlider(pSlider);
        EXPECT_EQ(nullptr, pSlider->GetContainerManager());
        pSlider->DestroyWindow();
    }
    EXPECT_TRUE(m_pManager->GetSliders().IsEmpty());
    CZaraBarContainerManager::m_nNextSliderID = nSaved;
}

TEST_F(ContainerManagerTest, RemovingAPaneGivesItsPlaceBackAndHidesTheSlider)
{
    StartGroup(CRect(0, 0, 300, 200));
    ASSERT_TRUE(m_new.Make(&m_host, CRect(0, 0, 100, 50)));
    ASSERT_TRUE(m_pManager->InsertControlBar(&m_new, &m_existing, CBRS_ALIGN_RIGHT));
    CZaraSlider* pSlider = OnlySlider();
    ASSERT_NE(nullptr, pSlider);
    CSizedPane stranger;
    ASSERT_TRUE(stranger.Make(&m_host, CRect(0, 0, 10, 10)));
    EXPECT_FALSE(m_pManager->RemoveControlBar(&stranger));

    ASSERT_TRUE(m_pManager->RemoveControlBar(&m_new));
    EXPECT_EQ(1, m_pManager->GetBars().GetCount());
    EXPECT_EQ(&m_existing, m_pManager->GetFirstBar());
    // The slider is hidden, not destroyed, when its node is left with one pane, which is why the
    // pointer can still be used here.
    EXPECT_EQ(0, pSlider->GetStyle() & WS_VISIBLE);
    BOOL bLeft = FALSE;
    EXPECT_EQ(nullptr, m_pManager->FindContainer(&m_new, bLeft));
    // The pane has already left the tree and the list, so a second removal fails just like one of
    // a stranger.
    EXPECT_FALSE(m_pManager->RemoveControlBar(&m_new));
}

TEST_F(ContainerManagerTest, ReplacingTakesThePlaceInTheTreeAndTheList)
{
    StartGroup(CRect(0, 0, 300, 200));
    ASSERT_TRUE(m_new.Make(&m_host, CRect(0, 0, 100, 50)));
    ASSERT_TRUE(m_pManager->InsertControlBar(&m_new, &m_existing, CBRS_ALIGN_LEFT));
    CSizedPane other;
    ASSERT_TRUE(other.Make(&m_host, CRect(0, 0, 10, 10)));
    // The replacement takes over the left place in the tree and the first position in the list, so
    // the count stays at 2.
    EXPECT_TRUE(m_pManager->ReplaceControlBar(&m_new, &other));
    BOOL bLeft = FALSE;
    EXPECT_EQ(nullptr, m_pManager->FindContainer(&m_new, bLeft));
    CZaraBarContainer* pNode = m_pManager->FindContainer(&other, bLeft);
    ASSERT_NE(nullptr, pNode);
    EXPECT_TRUE(bLeft);
    EXPECT_EQ(&other, m_pManager->GetFirstBar());
    EXPECT_EQ(2, m_pManager->GetBars().GetCount());
    // A pane not in the group is appended.
    CSizedPane stranger;
    ASSERT_TRUE(stranger.Make(&m_host, CRect(0, 0, 10, 10)));
    // The pane to be replaced left the group in the first call, so there is no position to take
    // over.
    EXPECT_TRUE(m_pManager->ReplaceControlBar(&m_new, &stranger));
    EXPECT_EQ(&stranger, m_pManager->GetBars().GetTail());
}

TEST_F(ContainerManagerTest, InnerSliderLimitsKeepBothPartsAtTheirMinimumSizes)
{
    // Offsets are relative to the slider. Vertical: the left pane may shrink from 194 to 50, so
    // -144; on the right, 300 - 200 - 30 - 1 = 69. Horizontal: 50 - 94 + 1 = -43 upwards and again
    // 69 downwards.
    const struct {
        DWORD dwAlignment;
        int nMin;
        int nMax;
    } cases[] = {
        // Vertical slider at 194..200 in 0..300; minimum widths 50 / 30.
        {CBRS_ALIGN_RIGHT, 50 - 194, 300 - 200 - 30 - 1},
        // Horizontal slider at 94..100 in 0..200; minimum heights 50 / 30:
        // one pixel less upwards than leftwards.
        {CBRS_ALIGN_BOTTOM, 50 - 94 + 1, 200 - 100 - 30 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwAlignment);
        auto pManager = std::make_unique<CZaraBarContainerManager>();
        ASSERT_TRUE(pManager->Create(&m_host, nullptr));
        CSizedPane existing;
        CSizedPane added;
        ASSERT_TRUE(existing.Make(&m_host, CRect(0, 0, 300, 200), CSize(50, 50)));
        ASSERT_TRUE(added.Make(&m_host, CRect(0, 0, 100, 100), CSize(30, 30)));
        pManager->AddControlBar(&existing);
        ASSERT_TRUE(pManager->InsertControlBar(&added, &existing, c.dwAlignment));
        CZaraSlider* pSlider = static_cast<CZaraSlider*>(pManager->GetSliders().GetHead());
        int nMin = 0;
        int nMax = 0;
        int nStep = 0;
        pManager->GetMinMaxOffset(pSlider, nMin, nMax, nStep);
        EXPECT_EQ(c.nMin, nMin);
        EXPECT_EQ(c.nMax, nMax);

        // A slider of no node leaves the values at rest.
        CZaraSlider* pLoose = pManager->CreateSlider(CRect(0, 0, 6, 10), DARO_SS_VERT);
        ASSERT_NE(nullptr, pLoose);
        // The variables still hold the limits of the first slider, so the zeros and the -1 show
        // that the call writes them even when it finds no node.
        pManager->GetMinMaxOffset(pLoose, nMin, nMax, nStep);
        EXPECT_EQ(0, nMin);
        EXPECT_EQ(0, nMax);
        EXPECT_EQ(-1, nStep);
        pManager->RemoveSlider(pLoose);
        pLoose->DestroyWindow();
    }
}

TEST_F(ContainerManagerTest, AnInnerSliderMoveResizesItsParts)
{
    StartGroup(CRect(0, 0, 300, 200));
    ASSERT_TRUE(m_new.Make(&m_host, CRect(0, 0, 100, 50)));
    ASSERT_TRUE(m_pManager->InsertControlBar(&m_new, &m_existing, CBRS_ALIGN_RIGHT));
    CZaraSlider* pSlider = OnlySlider();
    ASSERT_NE(nullptr, pSlider);
    HDWP hdwp = nullptr;
    // A move of -44 takes the boundary from 194 to 150; after the slider's 6 pixels the new pane
    // starts at 156. The group's outer rectangle stays the same.
    m_pManager->OnSliderMove(pSlider, 0, -44, hdwp);
    EXPECT_EQ(CRect(0, 0, 150, 200), RectIn(m_existing));
    EXPECT_EQ(CRect(156, 0, 300, 200), RectIn(m_new));

    CRect rectGroup;
    m_pManager->GetWindowRect(rectGroup);
    m_host.ScreenToClient(rectGroup);
    EXPECT_EQ(CRect(0, 0, 300, 200), rectGroup);
    EXPECT_TRUE(m_pManager->CheckForVisibility());
    EXPECT_EQ(2, m_pManager->GetVisibleBarCount());
    // One call hides both panes and the inner slider, so no slider is left standing without parts.
    m_pManager->HideAll();
    EXPECT_EQ(0, m_pManager->GetVisibleBarCount());
    EXPECT_EQ(nullptr, m_pManager->GetFirstVisibleBar());
    EXPECT_EQ(0, pSlider->GetStyle() & WS_VISIBLE);
}

TEST_F(ContainerManagerTest, AnInnerSliderDragsWithinTheManagersLimitsMovesItsPartsAndLeavesTheListWithItsWindow)
{
    StartGroup(CRect(0, 0, 300, 200), CSize(50, 50));
    ASSERT_TRUE(m_new.Make(&m_host, CRect(0, 0, 100, 50), CSize(30, 30)));
    ASSERT_TRUE(m_pManager->InsertControlBar(&m_new, &m_existing, CBRS_ALIGN_RIGHT));
    CZaraSlider* pSlider = OnlySlider();
    ASSERT_NE(nullptr, pSlider);
    CRect rectScreen;
    pSlider->GetWindowRect(rectScreen);
    // Pressing the button starts the drag and fixes its limits. SendMessage returns after the
    // message is handled, so the limit rectangle can be read at once.
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 10));
    // The manager's offsets are added to the slider's edges in screen coordinates: the left edge
    // may go 144 to the left, the right edge 69 to the right.
    EXPECT_EQ(rectScreen.left + 50 - 194, pSlider->GetLimitRect().left);
    EXPECT_EQ(rectScreen.right + 300 - 200 - 30 - 1, pSlider->GetLimitRect().right);
    pSlider->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(rectScreen, [&] {
        CRect rect;
        pSlider->GetWindowRect(rect);
        return rect;
    }()) << "a cancelled drag moves nothing";

    pSlider->Move(CPoint(-44, 0));
    EXPECT_EQ(CRect(0, 0, 150, 200), RectIn(m_existing));
    EXPECT_EQ(CRect(150, 0, 156, 200), RectIn(*pSlider));
    EXPECT_EQ(CRect(156, 0, 300, 200), RectIn(m_new));

    pSlider->DestroyWindow();
    // Destroying the window removes the slider from the manager's list and from its node, so
    // neither keeps a stale pointer. The test itself no longer uses pSlider from here on.
    EXPECT_TRUE(m_pManager->GetSliders().IsEmpty());
    BOOL bLeft = FALSE;
    CZaraBarContainer* pNode = m_pManager->FindContainer(&m_new, bLeft);
    ASSERT_NE(nullptr, pNode);
    EXPECT_EQ(nullptr, pNode->GetSlider());
}

TEST_F(ContainerManagerTest, ADefaultSliderOwnsTheGroupsManagerAndShowsWhileAPaneIsVisible)
{
    CZaraSlider* pDefault = new CZaraSlider(TRUE, &m_host);
    ASSERT_TRUE(pDefault->Create(DARO_SS_VERT | CBRS_ALIGN_LEFT, CRect(300, 0, 306, 200), &m_host, 77));
    // Unlike the inner sliders, this one has a manager as soon as it is created, with itself as
    // the default slider and its parent as the dock site.
    CZaraBarContainerManager* pManager = pDefault->GetContainerManager();
    ASSERT_NE(nullptr, pManager);
    EXPECT_EQ(pDefault, pManager->GetDefaultSlider());
    EXPECT_EQ(&m_host, pManager->GetDockSiteWnd());
    // The answer says whether the group has a visible pane, and the slider's own visibility
    // follows it. With no pane yet it stays hidden.
    EXPECT_FALSE(pDefault->CheckVisibility());
    EXPECT_EQ(0, pDefault->GetStyle() & WS_VISIBLE);

    CSizedPane first;
    CSizedPane second;
    CSizedPane third;
    ASSERT_TRUE(first.Make(&m_host, CRect(0, 0, 300, 200)));
    ASSERT_TRUE(second.Make(&m_host, CRect(0, 0, 100, 100)));
    ASSERT_TRUE(third.Make(&m_host, CRect(0, 0, 100, 100)));
    pDefault->AddControlBar(&first);
    EXPECT_NE(0u, pDefault->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(&first, pDefault->GetFirstBar());
    EXPECT_TRUE(pDefault->InsertControlBar(&second, &first, CBRS_ALIGN_TOP));
    // The second argument must be a pane already in the group, and third is not, so the call fails
    // and the order stays as it was.
    EXPECT_FALSE(pDefault->InsertControlBar(&second, &third, CBRS_ALIGN_TOP));
    EXPECT_EQ(&second, pDefault->GetFirstBar());
    pDefault->ReplaceControlBar(&second, &third);
    // Replacing also links the incoming pane to this default slider, besides giving it the upper
    // place in the tree.
    EXPECT_EQ(pDefault, third.GetDefaultSlider());
    BOOL bLeft = FALSE;
    EXPECT_NE(nullptr, pDefault->FindContainer(&third, bLeft));
    EXPECT_TRUE(bLeft);
    EXPECT_EQ(pDefault->GetRootContainerRect(), [&] {
        CRect rect;
        pManager->GetWindowRect(rect);
        return rect;
    }());

    first.ShowWindow(SW_HIDE);
    second.ShowWindow(SW_HIDE);
    third.ShowWindow(SW_HIDE);
    // Plain ShowWindow calls do not inform the slider, so the check has to be asked for; it then
    // hides the slider along with the last visible pane.
    EXPECT_FALSE(pDefault->CheckVisibility());
    EXPECT_EQ(0, pDefault->GetStyle() & WS_VISIBLE);
    // The manager and its tree go with the window.
    pDefault->DestroyWindow();
}

TEST_F(ContainerManagerTest, ASliderWithoutManagerAnswersNothing)
{
    CZaraSlider* pInner = new CZaraSlider(FALSE, &m_host);
    ASSERT_TRUE(pInner->Create(DARO_SS_VERT | WS_VISIBLE, CRect(0, 0, 6, 100), &m_host, 78));
    // This pane belongs to the fixture's manager. The slider has none, so adding the pane to it
    // below has no effect: it still reports no first bar.
    StartGroup(CRect(10, 0, 300, 200));
    EXPECT_EQ(nullptr, pInner->GetContainerManager());
    pInner->AddControlBar(&m_existing);
    EXPECT_FALSE(pInner->InsertControlBar(&m_new, &m_existing, CBRS_ALIGN_LEFT));
    EXPECT_EQ(nullptr, pInner->GetFirstBar());
    EXPECT_FALSE(pInner->CanFloatBars());
    // The one positive answer: without a manager inserting before is allowed, whereas an empty
    // manager refuses it in the next test.
    EXPECT_TRUE(pInner->AllowsInsertBefore());
    EXPECT_FALSE(pInner->CheckVisibility());
    EXPECT_EQ(CRect(0, 0, 0, 0), pInner->GetRootContainerRect());
    pInner->DestroyWindow();
}

TEST_F(ContainerManagerTest, AnEmptyGroupAnswersForNoPaneAndAFullOneLeavesNoSpace)
{
    // The size starts at a value other than zero, so that the zeros are known to come from the
    // call. rectSpace below is filled beforehand for the same reason.
    CSize sizeMin(5, 5);
    m_pManager->GetMinSize(sizeMin);
    EXPECT_EQ(CSize(0, 0), sizeMin);
    EXPECT_TRUE(m_pManager->IsEmpty());
    EXPECT_TRUE(m_pManager->CanBeTabbed());
    EXPECT_FALSE(m_pManager->CanFloat());
    EXPECT_FALSE(m_pManager->AllowsInsertBefore());
    EXPECT_FALSE(m_pManager->IsRootContainerVisible());
    EXPECT_EQ(nullptr, m_pManager->GetFirstBar());
    EXPECT_FALSE(m_pManager->IsAutoHideMode());

    StartGroup(CRect(0, 0, 300, 200));
    ASSERT_TRUE(m_new.Make(&m_host, CRect(0, 0, 100, 50)));
    ASSERT_TRUE(m_pManager->InsertControlBar(&m_new, &m_existing, CBRS_ALIGN_BOTTOM));
    EXPECT_FALSE(m_pManager->IsEmpty());
    EXPECT_EQ(2, m_pManager->GetNodeCount()) << "the root and the split node";
    CRect rectSpace(1, 1, 2, 2);
    m_pManager->GetAvailableSpace(rectSpace);
    EXPECT_TRUE(rectSpace.IsRectEmpty());
    // A hidden pane stays in the group but is left out of the visible count and the search for the
    // first visible bar.
    m_new.ShowWindow(SW_HIDE);
    EXPECT_EQ(1, m_pManager->GetVisibleBarCount());
    EXPECT_EQ(&m_existing, m_pManager->GetFirstVisibleBar());
}

TEST_F(ContainerManagerTest, ABarWithoutWindowOrIdLeavesTheList)
{
    StartGroup(CRect(0, 0, 300, 200));
    EXPECT_TRUE(m_pManager->CheckBar(&m_existing));
    EXPECT_EQ(1, m_pManager->GetBars().GetCount());
    // A control id of -1 marks the pane as no longer usable: the check answers FALSE and also
    // takes it off the list, so calling it can change the group.
    m_existing.SetDlgCtrlID(-1);
    EXPECT_FALSE(m_pManager->CheckBar(&m_existing));
    EXPECT_TRUE(m_pManager->IsEmpty());
    EXPECT_FALSE(m_pManager->CheckBar(nullptr));
    EXPECT_EQ(0, m_pManager->GetTotalRefCount());
}

TEST_F(ContainerManagerTest, AHiddenPaneGivesItsSpaceAndTheDefaultSliderFollowsTheGroup)
{
    CZaraSlider* pDefault = new CZaraSlider(TRUE, &m_host);
    ASSERT_TRUE(pDefault->Create(DARO_SS_VERT | CBRS_ALIGN_LEFT, CRect(300, 0, 306, 200), &m_host, 79));
    CSizedPane left;
    CSizedPane right;
    ASSERT_TRUE(left.Make(&m_host, CRect(0, 0, 300, 200)));
    ASSERT_TRUE(right.Make(&m_host, CRect(0, 0, 100, 100)));
    pDefault->AddControlBar(&left);
    ASSERT_TRUE(pDefault->InsertControlBar(&right, &left, CBRS_ALIGN_RIGHT));
    right.ShowWindow(SW_HIDE);
    // The window is hidden first and the slider told afterwards, because the layout looks at the
    // current visibility. The left pane, cut to 194 by the insertion, gets its full 300 back.
    pDefault->OnShowControlBar(&right, FALSE);
    EXPECT_EQ(CRect(0, 0, 300, 200), RectIn(left));
    // One pane is still visible, so the default slider stays. It disappears when the last one is
    // hidden and reported.
    EXPECT_NE(0u, pDefault->GetStyle() & WS_VISIBLE);
    left.ShowWindow(SW_HIDE);
    pDefault->OnShowControlBar(&left, FALSE);
    EXPECT_EQ(0, pDefault->GetStyle() & WS_VISIBLE);
    pDefault->DestroyWindow();
}

} // namespace
