// The places a bar remembers and the counted references they hold on
// container nodes.

#include "DockingTestSupport.h"

#include "CZaraBarContainer.h"
#include "CZaraBarContainerManager.h"
#include "CZaraRecentDockInfo.h"

#include <memory>

namespace {

// Checks the records of where a bar was last docked or floated, together with the container nodes
// they point at. StoreDockInfo counts a reference on the node it takes and gives back the one it
// held, while assignment and CopyState carry the pointer over without counting. The tree tests
// link a root, a middle node and a leaf by hand and watch what a reference does to them: it keeps
// a node from collapsing, and it keeps the node's memory when the manager goes. Removed nodes wait
// in the static RemovedNodes list, so their pointers can still be read.
TEST(RecentDockInfoTest, FreshBarFloatsAtTenTenAndDocksLeft)
{
    CZaraRecentDockInfo info;
    EXPECT_EQ(CRect(10, 10, 110, 110), info.m_rectRecentFloatingRect);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), info.m_dwRecentAlignmentToFrame);
    EXPECT_EQ(0, info.m_nRecentRowIndex);
    // TRUE asks for the docked place and FALSE for the floating one; both start from the same
    // defaults.
    for (BOOL bDocked : {TRUE, FALSE}) {
        EXPECT_EQ(CRect(0, 0, 30, 30), info.GetRecentRect(bDocked));
        EXPECT_EQ(50, info.GetRecentPercent(bDocked));
        EXPECT_TRUE(info.IsRecentLeftBar(bDocked));
        EXPECT_EQ(nullptr, info.GetRecentContainer(bDocked));
    }
}

// Storing the held node again has to be neutral. A second count would never be given back, and a
// release before the new count would pass through zero, where a node in a tree may collapse.
TEST(RecentDockInfoTest, StoringTheSameNodeTwiceKeepsItsCount)
{
    // The nodes are declared before the record and so outlive it, whatever its destructor does
    // with the pointer it holds.
    CZaraBarContainer node;
    CZaraBarContainer other;
    CZaraRecentContainerInfo info;
    info.StoreDockInfo(&node, nullptr);
    EXPECT_EQ(1, node.GetRefCount());
    info.StoreDockInfo(&node, nullptr);
    EXPECT_EQ(1, node.GetRefCount());
    info.StoreDockInfo(&other, nullptr);
    EXPECT_EQ(0, node.GetRefCount()) << "the node forgotten gives its reference back";
    EXPECT_EQ(1, other.GetRefCount());
    EXPECT_EQ(&other, info.m_pRecentBarContainer);
}

// A bar that takes another's state takes over its places with the
// references they hold: the other bar goes without giving them back, and
// the node is given back once, when the new holder forgets it.
TEST(RecentDockInfoTest, ABarTakingAnothersStateTakesOverItsReferences)
{
    CZaraBarContainer node;
    CZaraBarContainer tabNode;
    CZaraBarContainer next;
    auto pOriginal = std::make_unique<CZaraControlBar>();
    CZaraRecentDockInfo& info = pOriginal->RecentDockInfo();
    info.m_recentSliderInfo.StoreDockInfo(&node, nullptr);
    // With the bar as third argument the node is filed as the tab container: it comes back below
    // from GetRecentTabContainer(FALSE), while the node stored without a bar comes back from
    // GetRecentContainer(TRUE).
    info.m_recentMiniFrameInfo.StoreDockInfo(&tabNode, nullptr, pOriginal.get());
    ASSERT_EQ(1, node.GetRefCount());
    ASSERT_EQ(1, tabNode.GetRefCount());

    CZaraControlBar copy;
    copy.CopyState(pOriginal.get());
    EXPECT_EQ(1, node.GetRefCount()) << "copying counts nothing";
    EXPECT_EQ(1, tabNode.GetRefCount());
    EXPECT_EQ(&node, copy.RecentDockInfo().GetRecentContainer(TRUE));
    EXPECT_EQ(&tabNode, copy.RecentDockInfo().GetRecentTabContainer(FALSE));
    // Both bars name the same nodes at this point. A release here would bring the counts to 0
    // under the copy, and the copy's own release later would be one too many.
    pOriginal.reset();
    EXPECT_EQ(1, node.GetRefCount()) << "the bar that went gave nothing back";
    EXPECT_EQ(1, tabNode.GetRefCount());

    // Each of the two places gives its old node back and counts the new one, so next ends at 2.
    copy.RecentDockInfo().m_recentSliderInfo.StoreDockInfo(&next, nullptr);
    copy.RecentDockInfo().m_recentMiniFrameInfo.StoreDockInfo(&next, nullptr);
    EXPECT_EQ(0, node.GetRefCount()) << "given back once, by the new holder";
    EXPECT_EQ(0, tabNode.GetRefCount());
    EXPECT_EQ(2, next.GetRefCount());
}

// Assigning a place copies every field and leaves every count as it was.
TEST(RecentDockInfoTest, AssigningAPlaceCopiesItWithoutCounting)
{
    CZaraBarContainer node;
    CZaraRecentContainerInfo src;
    src.StoreDockInfo(&node, nullptr);
    src.m_bIsRecentLeftBar = FALSE;
    src.m_nRecentPercent = 30;
    src.m_rectDockedRect = CRect(1, 2, 3, 4);
    src.m_lstRecentListOfBars.AddTail(7);
    CZaraBarContainer held;
    CZaraRecentContainerInfo place;
    place.StoreDockInfo(&held, nullptr);
    ASSERT_EQ(1, held.GetRefCount());

    // The pointer to held is overwritten while its count stays 1, and node is now named by two
    // records with a count of 1. Assignment therefore fits a handover in which one side drops its
    // claim; SetInfo is the form that counts.
    place = src;
    EXPECT_EQ(1, held.GetRefCount()) << "the node held before is not given back";
    EXPECT_EQ(1, node.GetRefCount());
    EXPECT_EQ(&node, place.m_pRecentBarContainer);
    EXPECT_FALSE(place.m_bIsRecentLeftBar);
    EXPECT_EQ(30, place.m_nRecentPercent);
    EXPECT_EQ(CRect(1, 2, 3, 4), place.m_rectDockedRect);
    ASSERT_EQ(1, place.m_lstRecentListOfBars.GetCount());
    EXPECT_EQ(7u, place.m_lstRecentListOfBars.GetHead());
    // A copy that emptied its own list before reading the source would lose the entry 7 here.
    place = place;
    EXPECT_EQ(1, node.GetRefCount()) << "assigning to itself changes nothing";
    EXPECT_EQ(1, place.m_lstRecentListOfBars.GetCount());
}

// SetInfo differs from assignment in two ways: the left bar flag is not taken, so dst keeps its
// initial TRUE, and the node is counted, one for src and one for dst.
TEST(RecentDockInfoTest, SetInfoKeepsTheLeftBarFlag)
{
    CZaraBarContainer node;
    CZaraRecentContainerInfo src;
    src.StoreDockInfo(&node, nullptr);
    src.m_bIsRecentLeftBar = FALSE;
    src.m_nRecentPercent = 30;
    src.m_lstRecentListOfBars.AddTail(7);
    CZaraRecentContainerInfo dst;
    dst.SetInfo(src);
    EXPECT_TRUE(dst.m_bIsRecentLeftBar);
    EXPECT_EQ(30, dst.m_nRecentPercent);
    EXPECT_EQ(&node, dst.m_pRecentBarContainer);
    EXPECT_EQ(2, node.GetRefCount());
    ASSERT_EQ(1, dst.m_lstRecentListOfBars.GetCount());
    EXPECT_EQ(7u, dst.m_lstRecentListOfBars.GetHead());

    CZaraRecentDockInfo docked;
    CZaraRecentDockInfo from;
    from.m_dwRecentAlignmentToFrame = CBRS_ALIGN_RIGHT;
    from.m_rectRecentFloatingRect = CRect(1, 1, 2, 2);
    // TRUE limits the transfer to the docked side: the alignment is taken and the floating
    // rectangle is not.
    docked.SetInfo(TRUE, from);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), docked.m_dwRecentAlignmentToFrame);
    EXPECT_EQ(CRect(10, 10, 110, 110), docked.m_rectRecentFloatingRect) << "the floating side stays";
}

// A reference is what holds a collapsible node in place. While the record names the leaf,
// CollapseEmptyNodes leaves it alone. Storing null gives back the last reference, and that release
// itself collapses the leaf, as no further collapse call runs before the checks.
TEST(BarContainerTest, UnreferencedNodeBelowTheRootCollapsesIntoItsParent)
{
    // root -> middle (left) -> leaf (left) holding one bar.
    CZaraControlBar bar;
    // Nodes linked by SetChild belong to the tree, so they are made with new and only the root is
    // deleted at the end.
    CZaraBarContainer* pRoot = new CZaraBarContainer;
    CZaraBarContainer* pMiddle = new CZaraBarContainer;
    CZaraBarContainer* pLeaf = new CZaraBarContainer(nullptr, &bar);
    pRoot->SetChild(pMiddle, TRUE);
    pMiddle->SetChild(pLeaf, TRUE);

    CZaraRecentContainerInfo info;
    info.StoreDockInfo(pLeaf, nullptr);
    pRoot->CollapseEmptyNodes();
    EXPECT_EQ(pLeaf, pMiddle->GetLeftChild()) << "a referenced node stays";

    info.StoreDockInfo(nullptr, nullptr);
    // Reading the leaf after its removal is valid only because a removed node stays allocated.
    EXPECT_TRUE(pLeaf->IsRemoved());
    EXPECT_EQ(nullptr, pMiddle->GetLeftChild());
    EXPECT_EQ(&bar, pMiddle->GetLeftBar()) << "the bar takes the node's place";
    EXPECT_NE(nullptr, CZaraBarContainer::RemovedNodes().Find(pLeaf)) << "parked, not freed";

    // A node with one bar directly under the root stays.
    pRoot->CollapseEmptyNodes();
    EXPECT_FALSE(pMiddle->IsRemoved());
    EXPECT_EQ(pMiddle, pRoot->GetLeftChild());
    delete pRoot;
}

// A manager going takes its tree with it, but a node a record still holds
// is emptied and parked instead of freed: the record gives it up later
// (when its pane goes or stores another place) without touching freed
// memory.
TEST(BarContainerTest, NodesHeldByRecordsOutliveTheirManagersTree)
{
    // The three positions have different neighbours to be cut from: the root has a child only, the
    // middle node a parent and a child, the leaf a parent and two bars.
    enum Held { Root, Middle, Leaf };
    struct Case {
        const char* name;
        Held held;
    };
    for (const Case& c : {Case{"the root", Root}, Case{"an inner node", Middle}, Case{"a leaf", Leaf}}) {
        SCOPED_TRACE(c.name);
        CZaraControlBar left;
        CZaraControlBar right;
        // Kept on the heap so that the manager can be destroyed in mid-test while the bars and the
        // records live on.
        auto pManager = std::make_unique<CZaraBarContainerManager>();
        ASSERT_TRUE(pManager->Create(nullptr, nullptr));
        // root -> middle (left) -> leaf (left) holding two bars.
        CZaraBarContainer* pRoot = pManager->GetRootContainer();
        ASSERT_NE(nullptr, pRoot);
        CZaraBarContainer* pMiddle = new CZaraBarContainer(pManager.get());
        CZaraBarContainer* pLeaf = new CZaraBarContainer(pManager.get(), &left, &right);
        pRoot->SetChild(pMiddle, TRUE);
        pMiddle->SetChild(pLeaf, TRUE);
        CZaraBarContainer* pHeld = c.held == Root ? pRoot : c.held == Middle ? pMiddle : pLeaf;

        // The records are heap objects too, so that the failure branch can abandon them without
        // running their destructors on a freed node.
        auto pInfo = std::make_unique<CZaraRecentContainerInfo>();
        CZaraRecentContainerInfo& info = *pInfo;
        info.StoreDockInfo(pHeld, &left);
        auto pOther = std::make_unique<CZaraRecentContainerInfo>();
        CZaraRecentContainerInfo& other = *pOther;
        other.StoreDockInfo(pHeld, &left);
        pManager.reset();

        // The search compares pointer values and does not read the node, so it works even for a
        // freed one. The checks that read the node have to come after it.
        if (CZaraBarContainer::RemovedNodes().Find(pHeld) == nullptr) {
            // Freed: the records are let go rather than touch it.
            pInfo.release();
            pOther.release();
            // FAIL returns from the test, so the remaining positions are not tried.
            FAIL() << "the held node was freed with the tree";
        }
        EXPECT_TRUE(pHeld->IsRemoved());
        EXPECT_EQ(2, pHeld->GetRefCount()) << "both records still count";
        // The links have to be null because the manager and the other nodes are gone: a later
        // release that followed one of them would read freed memory.
        EXPECT_EQ(nullptr, pHeld->GetManager()) << "the manager is gone";
        EXPECT_EQ(nullptr, pHeld->GetParentContainer());
        EXPECT_EQ(nullptr, pHeld->GetLeftChild());
        EXPECT_EQ(nullptr, pHeld->GetRightChild());
        EXPECT_EQ(nullptr, pHeld->GetLeftBar());
        EXPECT_EQ(nullptr, pHeld->GetRightBar());
        EXPECT_EQ(nullptr, pHeld->GetSlider());
        // This takes the count from 2 to 1, and the parked node has to stay for the other record.
        info.StoreDockInfo(nullptr, nullptr);
        EXPECT_EQ(nullptr, info.m_pRecentBarContainer);
        EXPECT_EQ(pHeld, other.m_pRecentBarContainer) << "the other record keeps its own";
    }
}

// A node parked when it collapsed forgets the manager it belonged to when
// that manager goes.
TEST(BarContainerTest, ParkedNodesForgetTheirManagerWhenItGoes)
{
    CZaraControlBar bar;
    auto pManager = std::make_unique<CZaraBarContainerManager>();
    ASSERT_TRUE(pManager->Create(nullptr, nullptr));
    CZaraBarContainer* pRoot = pManager->GetRootContainer();
    CZaraBarContainer* pMiddle = new CZaraBarContainer(pManager.get());
    CZaraBarContainer* pLeaf = new CZaraBarContainer(pManager.get(), &bar);
    pRoot->SetChild(pMiddle, TRUE);
    pMiddle->SetChild(pLeaf, TRUE);
    CZaraRecentContainerInfo info;
    // Storing and then clearing takes the count to 1 and back to 0, which folds the leaf into the
    // middle node and parks it.
    info.StoreDockInfo(pLeaf, nullptr);
    info.StoreDockInfo(nullptr, nullptr);
    ASSERT_NE(nullptr, CZaraBarContainer::RemovedNodes().Find(pLeaf));
    EXPECT_EQ(pManager.get(), pLeaf->GetManager());
    // The parked leaf is no longer in the manager's tree but still points at the manager, so the
    // manager has to reach it by another way than walking the tree.
    pManager.reset();
    EXPECT_EQ(nullptr, pLeaf->GetManager());
}

}  // namespace
