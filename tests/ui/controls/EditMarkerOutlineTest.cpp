// The editor model: markers' ranges and their answers to deleted lines and
// text, outline nodes following edits, the tree's additions and removals
// with their change records, and the archive round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "CZaraEditMarker.h"
#include "CZaraOutlineNode.h"

namespace {

CZaraOutlineNode* Node(int nStart, int nEnd)
{
    CZaraOutlineNode* pNode = new CZaraOutlineNode;
    pNode->m_nStart = nStart;
    pNode->m_nEnd = nEnd;
    return pNode;
}

// Stores one object and loads the other from what was stored.
void RoundTrip(CObject& stored, CObject& loaded)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
}

CZaraOutlineNode* Child(CZaraOutlineNode& node, int i)
{
    return static_cast<CZaraOutlineNode*>(node.GetNodes().GetAt(node.GetNodes().FindIndex(i)));
}

TEST(EditMarkerTest, LineColourMarkersShrinkWithDeletedLines)
{
    CZaraLineColorMarker marker;
    EXPECT_EQ(4u, marker.m_dwMarkerType);
    marker.m_nLine = 5;
    EXPECT_EQ(1, marker.IsInLineRange(5, 5)) << "count 0 covers one line";
    EXPECT_EQ(0, marker.IsInLineRange(6, 9));
    marker.OnDeleteLines(5, 5);
    EXPECT_EQ(5, marker.m_nLine) << "left for the client to remove";

    marker.m_nLineCount = 5;  // lines 5..10
    EXPECT_EQ(2, marker.IsInLineRange(8, 12));
    CZaraLineColorMarker tail;
    tail.CopyFromMarker(marker);
    tail.OnDeleteLines(8, 12);
    EXPECT_EQ(5, tail.m_nLine);
    EXPECT_EQ(2, tail.m_nLineCount) << "lines 5..7 remain";
    CZaraLineColorMarker head;
    head.CopyFromMarker(marker);
    head.OnDeleteLines(3, 6);
    EXPECT_EQ(3, head.m_nLine);
    EXPECT_EQ(3, head.m_nLineCount) << "lines 7..10 now 3..6";
    CZaraLineColorMarker middle;
    middle.CopyFromMarker(marker);
    middle.OnDeleteLines(7, 8);
    EXPECT_EQ(3, middle.m_nLineCount);
    CZaraLineColorMarker after;
    after.CopyFromMarker(marker);
    after.OnDeleteLines(20, 30);
    EXPECT_EQ(5, after.m_nLine) << "markers before the deletion stay";
}

// A marker reaching past the last int line: its range is not wrapped round
// to negative lines.
TEST(EditMarkerTest, LineRangesNearTheEndOfTheIntRangeDoNotWrap)
{
    struct Case {
        int nLine, nCount, nFirst, nLast;
        int nInRange;
    };
    const Case cases[] = {
        {INT_MAX - 1, 5, 0, INT_MAX, 2},
        {INT_MAX - 1, 5, INT_MAX - 1, INT_MAX - 1, 2},
        {10, INT_MAX, 20, 30, 2},
        {INT_MAX, 0, 0, INT_MAX, 1},
    };
    for (const Case& c : cases) {
        CZaraLineColorMarker marker;
        marker.m_nLine = c.nLine;
        marker.m_nLineCount = c.nCount;
        EXPECT_EQ(c.nInRange, marker.IsInLineRange(c.nFirst, c.nLast))
            << c.nLine << "+" << c.nCount << " in " << c.nFirst << ".." << c.nLast;
    }
}

TEST(EditMarkerTest, DeletedLinesShrinkAMarkerReachingPastTheIntRange)
{
    struct Case {
        int nLine, nCount, nFirst, nLast;
        int nLineAfter, nCountAfter;
    };
    const Case cases[] = {
        {10, INT_MAX, 20, 30, 10, INT_MAX - 11},
        {10, INT_MAX, 5, 30, 5, INT_MAX - 21},
        {INT_MAX - 5, 10, 0, INT_MAX - 3, 0, 7},
    };
    for (const Case& c : cases) {
        CZaraLineColorMarker marker;
        marker.m_nLine = c.nLine;
        marker.m_nLineCount = c.nCount;
        marker.OnDeleteLines(c.nFirst, c.nLast);
        EXPECT_EQ(c.nLineAfter, marker.m_nLine) << c.nFirst << ".." << c.nLast;
        EXPECT_EQ(c.nCountAfter, marker.m_nLineCount) << c.nFirst << ".." << c.nLast;
    }
}

TEST(EditMarkerTest, HighlightsShrinkWithDeletedText)
{
    CZaraHiliteMarker marker;
    marker.m_nStart = 10;
    marker.m_nEnd = 20;
    EXPECT_EQ(0, marker.IsInLineRange(0, 100));
    EXPECT_EQ(1, marker.IsInOffsetRange(10, 20));
    EXPECT_EQ(2, marker.IsInOffsetRange(15, 30));
    EXPECT_EQ(0, marker.IsInOffsetRange(21, 30));
    CZaraHiliteMarker tail;
    tail.CopyFromMarker(marker);
    tail.OnDeleteText(15, 25);
    EXPECT_EQ(15, tail.m_nEnd);
    CZaraHiliteMarker head;
    head.CopyFromMarker(marker);
    head.OnDeleteText(5, 12);
    EXPECT_EQ(5, head.m_nStart);
    EXPECT_EQ(13, head.m_nEnd);
    CZaraHiliteMarker middle;
    middle.CopyFromMarker(marker);
    middle.OnDeleteText(12, 14);
    EXPECT_EQ(10, middle.m_nStart);
    EXPECT_EQ(18, middle.m_nEnd);
}

// Offsets at the int limits (as an archive may hold them), also a deletion
// given back to front, move a highlight's end only up to the int range.
TEST(EditMarkerTest, HighlightEndsStayWithinTheIntRange)
{
    struct Case {
        int nStart, nEnd, nFrom, nTo;
        int nStartAfter, nEndAfter;
    };
    const Case cases[] = {
        {10, INT_MAX - 1, 100, 20, 10, INT_MAX},
        {10, 20, INT_MIN, 15, INT_MIN, INT_MIN + 5},
        {INT_MIN + 10, INT_MAX, INT_MIN + 20, INT_MAX - 1, INT_MIN + 10, INT_MIN + 21},
    };
    for (const Case& c : cases) {
        CZaraHiliteMarker marker;
        marker.m_nStart = c.nStart;
        marker.m_nEnd = c.nEnd;
        marker.OnDeleteText(c.nFrom, c.nTo);
        SCOPED_TRACE(testing::Message() << c.nStart << ".." << c.nEnd << ", deleted " << c.nFrom << ".." << c.nTo);
        EXPECT_EQ(c.nStartAfter, marker.m_nStart);
        EXPECT_EQ(c.nEndAfter, marker.m_nEnd);
    }
}

TEST(EditMarkerTest, MarkersSurviveAnArchive)
{
    CZaraHiliteMarker marker;
    marker.m_nLine = 3;
    marker.m_dwClientValue = 7;
    marker.m_dwData = 99;
    marker.m_nStart = 4;
    marker.m_nEnd = 9;
    marker.m_clrForeground = RGB(1, 2, 3);
    CZaraHiliteMarker loaded;
    RoundTrip(marker, loaded);
    EXPECT_EQ(3, loaded.m_nLine);
    EXPECT_EQ(8u, loaded.m_dwMarkerType);
    EXPECT_EQ(7u, loaded.m_dwClientValue);
    EXPECT_EQ(99u, loaded.m_dwData);
    EXPECT_EQ(4, loaded.m_nStart);
    EXPECT_EQ(9, loaded.m_nEnd);
    EXPECT_EQ((COLORREF)-1, loaded.m_clrForeground) << "colours are not stored";
    CZaraEditMarker copy;
    copy.Assign(marker);
    EXPECT_EQ(0u, copy.m_dwData) << "the client's data is not copied";
}

TEST(OutlineNodeTest, NodesFollowInsertedAndDeletedText)
{
    CZaraOutlineBaseNode none;
    none.OnInsertText(0, 5);
    none.OnDeleteText(0, 5);
    EXPECT_EQ(-1, none.m_nStart) << "a node without a position ignores edits";
    EXPECT_EQ(CString(L"..."), none.m_strReplace);
    none.SetCollapsed(TRUE);
    EXPECT_TRUE(none.m_bCollapsed);
    none.m_dwFlags = 0;
    none.SetCollapsed(FALSE);
    EXPECT_TRUE(none.m_bCollapsed) << "not collapsible";

    CZaraOutlineBaseNode node;
    node.m_nStart = 10;
    node.m_nEnd = 20;
    node.m_nNameOffset = 4;
    node.OnInsertText(8, 2);
    EXPECT_EQ(12, node.m_nStart);
    EXPECT_EQ(6, node.m_nNameOffset) << "inserted into the header";
    node.OnInsertText(15, 3);
    EXPECT_EQ(25, node.m_nEnd);
    node.OnDeleteText(0, 2);
    EXPECT_EQ(10, node.m_nStart);
    EXPECT_EQ(23, node.m_nEnd);
    node.OnDeleteText(15, 30);
    EXPECT_EQ(14, node.m_nEnd) << "the tail cut";
    node.OnDeleteText(8, 12);
    EXPECT_EQ(8, node.m_nStart);
    EXPECT_EQ(10, node.m_nEnd);
}

// A node moved past either end of the int range stops at that end.
TEST(OutlineNodeTest, AMovedNodeStaysWithinTheIntRange)
{
    struct Case {
        int nStart, nEnd, nDelta;
        int nStartAfter, nEndAfter;
    };
    const Case cases[] = {
        {10, 20, 5, 15, 25},
        {INT_MAX - 5, INT_MAX - 1, 10, INT_MAX, INT_MAX},
        {INT_MAX - 20, INT_MAX - 1, 10, INT_MAX - 10, INT_MAX},
        {INT_MIN + 8, INT_MIN + 30, -10, INT_MIN, INT_MIN + 20},
    };
    for (const Case& c : cases) {
        CZaraOutlineBaseNode node;
        node.m_nStart = c.nStart;
        node.m_nEnd = c.nEnd;
        node.Offset(c.nDelta);
        EXPECT_EQ(c.nStartAfter, node.m_nStart) << c.nStart << " by " << c.nDelta;
        EXPECT_EQ(c.nEndAfter, node.m_nEnd) << c.nEnd << " by " << c.nDelta;
    }
}

// Text inserted into or before a node near the end of the int range moves
// its end and header only up to that end; a header reaching past either end
// (a name offset at the int limits) is still placed without wrapping round.
TEST(OutlineNodeTest, InsertedTextMovesANodeWithinTheIntRange)
{
    struct Case {
        int nStart, nEnd, nNameOffset, nOffset, nLength;
        int nStartAfter, nEndAfter, nNameOffsetAfter;
    };
    const Case cases[] = {
        {10, 20, 4, 15, 3, 10, 23, 4},
        {10, INT_MAX - 5, 4, 20, 10, 10, INT_MAX, 4},
        {10, INT_MAX - 5, 4, INT_MAX - 5, INT_MAX, 10, INT_MAX, 4},
        {100, 200, 10, 95, 7, 107, 207, 17},
        {INT_MAX - 10, INT_MAX - 5, INT_MAX - 20, 15, 30, INT_MAX, INT_MAX, INT_MAX},
        {100, 200, INT_MAX - 2, 50, 10, 110, 210, INT_MAX},
        {10, 20, INT_MIN, 5, 3, 13, 23, INT_MIN},
        {10, 20, INT_MIN + 5, 5, 3, 13, 23, INT_MIN + 5},
        {INT_MIN, 0, 5, INT_MIN, 1, INT_MIN + 1, 1, 6},
    };
    for (const Case& c : cases) {
        CZaraOutlineBaseNode node;
        node.m_nStart = c.nStart;
        node.m_nEnd = c.nEnd;
        node.m_nNameOffset = c.nNameOffset;
        node.OnInsertText(c.nOffset, c.nLength);
        SCOPED_TRACE(testing::Message() << c.nStart << ".." << c.nEnd << " header " << c.nNameOffset << ", " << c.nLength
                                        << " at " << c.nOffset);
        EXPECT_EQ(c.nStartAfter, node.m_nStart);
        EXPECT_EQ(c.nEndAfter, node.m_nEnd);
        EXPECT_EQ(c.nNameOffsetAfter, node.m_nNameOffset);
    }
}

// Text deleted before a node shortens its header only where the deletion
// reaches into it, also for name offsets at the int limits.
TEST(OutlineNodeTest, DeletedTextShortensTheHeaderWithinTheIntRange)
{
    struct Case {
        int nStart, nEnd, nNameOffset, nFrom, nTo;
        int nStartAfter, nEndAfter, nNameOffsetAfter;
    };
    const Case cases[] = {
        {10, 20, 4, 7, 8, 9, 19, 3},
        {10, 20, 4, 2, 8, 4, 14, 2},
        {10, 20, 4, 1, 3, 8, 18, 4},
        {INT_MAX - 1, INT_MAX, INT_MAX, 5, 10, INT_MAX - 6, INT_MAX - 5, INT_MAX - 5},
        {10, 20, INT_MIN, 2, 5, 7, 17, INT_MIN},
        {10, 20, INT_MIN + 5, 0, 5, 5, 15, INT_MIN + 5},
        {10, 20, INT_MIN, INT_MIN + 20, 5, INT_MIN + 25, INT_MIN + 35, INT_MIN},
        {10, 20, 4, INT_MIN, 5, INT_MIN + 5, INT_MIN + 15, 4},
        {10, INT_MAX - 1, 4, 100, 20, 10, INT_MAX, 4},
    };
    for (const Case& c : cases) {
        CZaraOutlineBaseNode node;
        node.m_nStart = c.nStart;
        node.m_nEnd = c.nEnd;
        node.m_nNameOffset = c.nNameOffset;
        node.OnDeleteText(c.nFrom, c.nTo);
        SCOPED_TRACE(testing::Message() << c.nStart << ".." << c.nEnd << " header " << c.nNameOffset << ", deleted "
                                        << c.nFrom << ".." << c.nTo);
        EXPECT_EQ(c.nStartAfter, node.m_nStart);
        EXPECT_EQ(c.nEndAfter, node.m_nEnd);
        EXPECT_EQ(c.nNameOffsetAfter, node.m_nNameOffset);
    }
}

TEST(OutlineNodeTest, AnEnclosingNodeTakesItsSiblings)
{
    CZaraOutlineOwner owner;
    CZaraOutlineNode root;
    root.SetOwner(&owner);
    DARO_EDIT_OUTLINE_CHANGES first;
    root.AddNode(Node(10, 20), first);
    root.AddNode(Node(30, 40), first);
    root.AddNode(Node(50, 60), first);
    EXPECT_EQ(3, (int)first.m_lstInserted.GetCount());
    EXPECT_TRUE(owner.m_bOutlineModified);

    DARO_EDIT_OUTLINE_CHANGES changes;
    CZaraOutlineNode* pOuter = root.AddNode(Node(5, 45), changes);
    ASSERT_EQ(2, (int)root.GetNodes().GetCount());
    EXPECT_EQ(pOuter, Child(root, 0));
    ASSERT_EQ(2, (int)pOuter->GetNodes().GetCount());
    EXPECT_EQ(10, Child(*pOuter, 0)->m_nStart);
    EXPECT_EQ(pOuter, Child(*pOuter, 0)->GetParentNode());
    EXPECT_NE(nullptr, changes.m_lstInserted.Find(pOuter));
    EXPECT_EQ(&owner, pOuter->GetOwner());

    DARO_EDIT_OUTLINE_CHANGES inner;
    CZaraOutlineNode* pInner = root.AddNode(Node(32, 38), inner);
    EXPECT_EQ(Child(*pOuter, 1), pInner->GetParentNode()) << "inside the block 30..40";
}

TEST(OutlineNodeTest, APartlyOverlappingNodeRemovesItsSibling)
{
    CZaraOutlineNode root;
    DARO_EDIT_OUTLINE_CHANGES setup;
    CZaraOutlineNode* pOld = root.AddNode(Node(10, 40), setup);
    pOld->AddNode(Node(15, 20), setup);
    DARO_EDIT_OUTLINE_CHANGES changes;
    root.AddNode(Node(30, 50), changes);
    ASSERT_EQ(1, (int)changes.m_lstRemoved.GetCount());
    EXPECT_EQ(pOld, changes.m_lstRemoved.GetHead());
    ASSERT_EQ(2, (int)root.GetNodes().GetCount());
    EXPECT_EQ(15, Child(root, 0)->m_nStart) << "its child moved up";
    EXPECT_EQ(&root, Child(root, 0)->GetParentNode());
    EXPECT_EQ(30, Child(root, 1)->m_nStart);
    EXPECT_EQ(nullptr, root.RemoveNode(nullptr, changes));
}

TEST(OutlineNodeTest, ALoadedTreePointsBackToItsParents)
{
    CZaraOutlineNode root;
    DARO_EDIT_OUTLINE_CHANGES changes;
    root.AddNode(Node(10, 20), changes)->m_strReplace = L"{...}";
    root.AddNode(Node(30, 40), changes);
    CZaraOutlineNode loaded;
    RoundTrip(root, loaded);
    ASSERT_EQ(2, (int)loaded.GetNodes().GetCount());
    EXPECT_EQ(&loaded, Child(loaded, 0)->GetParentNode());
    EXPECT_EQ(CString(L"{...}"), Child(loaded, 0)->m_strReplace);
    EXPECT_EQ(40, Child(loaded, 1)->m_nEnd);
    EXPECT_TRUE(Child(loaded, 0)->m_rectTool.IsRectEmpty());
}

// The archive's exception cause when loading throws one; -1 when it loads.
int LoadCause(CObject& stored, CObject& loaded)
{
    try {
        RoundTrip(stored, loaded);
    } catch (CArchiveException* e) {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

TEST(OutlineNodeTest, ADamagedTreeIsRefusedAndWhatWasReadStaysOwnedOnce)
{
    // A child stored twice (the second is a reference back to the first), a
    // child of another class and a null child: each would be owned twice,
    // taken for a node or followed.
    const struct {
        const char* name;
        int nCause;
    } cases[] = {{"twice", CArchiveException::badIndex},
                 {"another class", CArchiveException::badClass},
                 {"null", CArchiveException::badIndex}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraOutlineNode stored;
        CZaraOutlineNode* pFirst = Node(1, 2);
        stored.GetNodes().AddTail(pFirst);
        CZaraHiliteMarker marker;
        if (std::string(c.name) == "twice")
            stored.GetNodes().AddTail(pFirst);
        else if (std::string(c.name) == "another class")
            stored.GetNodes().AddTail(&marker);
        else
            stored.GetNodes().AddTail(static_cast<CObject*>(nullptr));
        CZaraOutlineNode loaded;
        EXPECT_EQ(c.nCause, LoadCause(stored, loaded));
        // The first child was read whole and belongs to the loaded tree.
        ASSERT_EQ(1, (int)loaded.GetNodes().GetCount());
        EXPECT_EQ(&loaded, Child(loaded, 0)->GetParentNode());
        EXPECT_EQ(2, Child(loaded, 0)->m_nEnd);
        stored.GetNodes().RemoveTail();  // not the stored tree's to delete
    }
}

// A chain of nodes, each holding the next: nLevels levels under the root.
void Chain(CZaraOutlineNode& root, int nLevels)
{
    CZaraOutlineNode* pParent = &root;
    for (int i = 0; i < nLevels; ++i) {
        CZaraOutlineNode* pNode = Node(i, 1000000 - i);
        pParent->GetNodes().AddTail(pNode);
        pParent = pNode;
    }
}

// Levels under the node, counted without recursion.
int Depth(CZaraOutlineNode& root)
{
    int nDepth = 0;
    for (CZaraOutlineNode* p = &root; !p->GetNodes().IsEmpty(); p = Child(*p, 0))
        ++nDepth;
    return nDepth;
}

TEST(OutlineNodeTest, AStoredTreeDeeperThanTheLimitIsRefused)
{
    // The root reads its children at the first level: the limit counts the
    // root's own list.
    const int nMax = CZaraOutlineNode::kMaxArchiveDepth;
    const struct {
        int nLevels;
        int nCause;
        int nDepthRead;
    } cases[] = {{nMax - 1, -1, nMax - 1}, {nMax, CArchiveException::badSchema, 0},
                 {nMax + 50, CArchiveException::badSchema, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLevels);
        CZaraOutlineNode stored;
        Chain(stored, c.nLevels);
        CZaraOutlineNode loaded;
        EXPECT_EQ(c.nCause, LoadCause(stored, loaded));
        // A refused chain leaves nothing: every level's node was still being read.
        EXPECT_EQ(c.nDepthRead, Depth(loaded));
    }
}

// A node that notes where on the stack each node is freed.
class CStackProbeNode : public CZaraOutlineNode {
public:
    ~CStackProbeNode() override
    {
        volatile char cHere = 0;
        const ULONG_PTR at = reinterpret_cast<ULONG_PTR>(&cHere);
        s_lowest = std::min(s_lowest, at);
        s_highest = std::max(s_highest, at);
    }
    static ULONG_PTR s_lowest;
    static ULONG_PTR s_highest;
};
ULONG_PTR CStackProbeNode::s_lowest = 0;
ULONG_PTR CStackProbeNode::s_highest = 0;

TEST(OutlineNodeTest, ATreeIsFreedWithoutGoingDeeperOnTheStackPerLevel)
{
    // 2,000 levels: freed by recursion, the last node would lie some
    // 100 KB below the first; freed level by level, all lie together.
    CZaraOutlineNode* pRoot = new CZaraOutlineNode;
    CZaraOutlineNode* pParent = pRoot;
    for (int i = 0; i < 2000; ++i) {
        CStackProbeNode* pNode = new CStackProbeNode;
        pParent->GetNodes().AddTail(pNode);
        pParent = pNode;
    }
    CStackProbeNode::s_lowest = ~static_cast<ULONG_PTR>(0);
    CStackProbeNode::s_highest = 0;
    delete pRoot;
    ASSERT_NE(0u, CStackProbeNode::s_highest) << "every node was freed";
    EXPECT_LT(CStackProbeNode::s_highest - CStackProbeNode::s_lowest, 4096u);
}

}  // namespace
