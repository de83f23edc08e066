// Tree map: the balanced split and the slice layouts, recolouring of
// children, caption bands, tooltips, clicks posted to the owner's owner,
// margins, and the drawing checked in a DIB section.

#include <gtest/gtest.h>

#include <vector>

#include "CZaraTreeMap.h"
#include "GaugeTestSupport.h"
#include "MessageRecorderWnd.h"
#include "VisualTestCanvas.h"

namespace {

// The group comes back as a raw pointer. The tests hand it to the map's AddGroup and don't delete
// it themselves.
CZaraTreeMapGroup* NewGroup(DWORD rgb, LPCTSTR lpszLabel = _T(""))
{
    return new CZaraTreeMapGroup(SolidBrush(rgb), lpszLabel, CZaraColor(static_cast<UINT>(0xFFFFFF), 1.0));
}

// Makes one unlabelled leaf for each value. AddChild sorts by value, so a leaf's index can differ
// from its place in the list: {40, 10, 30} reads back as 40, 30, 10.
CZaraTreeMapGroup* GroupOf(std::initializer_list<double> values, DWORD rgb = 0x0000FF, LPCTSTR lpszLabel = _T(""))
{
    CZaraTreeMapGroup* pGroup = NewGroup(rgb, lpszLabel);
    for (double v : values)
        pGroup->AddChild(new CZaraTreeMapNode(v, _T("")));
    return pGroup;
}

// Each edge is compared on its own, so a failure names the edge that is off as well as the
// rectangle.
void ExpectRect(const CZaraRect& expected, const CZaraRect& actual, const char* what)
{
    EXPECT_DOUBLE_EQ(expected.left, actual.left) << what;
    EXPECT_DOUBLE_EQ(expected.top, actual.top) << what;
    EXPECT_DOUBLE_EQ(expected.right, actual.right) << what;
    EXPECT_DOUBLE_EQ(expected.bottom, actual.bottom) << what;
}

class TreeMapTest : public ::testing::Test {
protected:
    // Groups totalling 50, 30 and 20 in a 100 x 60 map without margins.
    void Fill(int nLayout)
    {
        // The default margin is 1 x 1 and would move every edge the tests compute, so it is taken
        // away first.
        m_map.SetGroupMargin(CZaraSize(0.0, 0.0));
        m_map.SetLayoutType(nLayout);
        // The values add up to 100 over a width of 100, so when the root slices left to right one
        // unit of value is one unit of width.
        m_map.AddGroup(GroupOf({30.0, 20.0}, 0xFF0000));
        m_map.AddGroup(GroupOf({30.0}, 0x00FF00));
        m_map.AddGroup(GroupOf({20.0}, 0x0000FF));
        m_map.SetRect(CZaraRect(0, 0, 100, 60));
    }
    // The map lays itself out while it draws, so node rectangles hold only after a paint. The
    // flags 3 ask for both passes, still and moving content.
    void Layout() { m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_map.OnDraw(pGM, CZaraRect(), 3); }); }
    const CZaraBaseTreeMapNode* Group(int i) const { return m_map.GetRootGroup().GetChild(i); }
    // The cast is unchecked. It holds because the tests put only groups directly under the root,
    // through AddGroup.
    const CZaraTreeMapGroup* GroupAt(int i) const { return static_cast<const CZaraTreeMapGroup*>(Group(i)); }

    // Larger than the 100 x 60 map, so that a test can also look at pixels the map must leave
    // alone.
    CCanvas m_canvas{120, 80};
    CZaraTreeMap m_map;
};

TEST_F(TreeMapTest, BalancedSplitGivesTheLargestHalfThenSlicesTheRestAlongTheLongerSide)
{
    Fill(CZaraTreeMap::LAYOUT_SPLIT);
    Layout();
    EXPECT_DOUBLE_EQ(100.0, m_map.GetRootGroup().GetValue());
    // 50 of 100 takes half the width, 0 to 50. After a gap of one unit the rest is 49 x 60, taller
    // than wide, so it is cut from top to bottom: 30 of 50 gets 60 * 30 / 50 = 36, and 20 gets the
    // other 24.
    ExpectRect(CZaraRect(0, 0, 50, 60), Group(0)->GetRect(), "first half");
    ExpectRect(CZaraRect(51, 0, 100, 36), Group(1)->GetRect(), "30 of the taller rest, one unit apart");
    ExpectRect(CZaraRect(51, 36, 100, 60), Group(2)->GetRect(), "20 of the taller rest");
    // The first group's own two children: 50 x 60 is taller than wide.
    ExpectRect(CZaraRect(0, 0, 50, 36), GroupAt(0)->GetChild(0)->GetRect(), "leaf 30");
    // The leaves meet at 36 with no gap; the one-unit gap shows up only between the root's two
    // halves.
    ExpectRect(CZaraRect(0, 36, 50, 60), GroupAt(0)->GetChild(1)->GetRect(), "leaf 20");
    // Painting has brought the layout up to date, which clears the flag.
    EXPECT_FALSE(m_map.IsDirty());
}

TEST_F(TreeMapTest, SliceLayoutAlternatesDirectionByDepth)
{
    Fill(CZaraTreeMap::LAYOUT_SLICE);
    Layout();
    // The widths are 50, 30 and 20, and the groups touch: this layout leaves no gap between its
    // slices.
    ExpectRect(CZaraRect(0, 0, 50, 60), Group(0)->GetRect(), "root slices left to right");
    ExpectRect(CZaraRect(50, 0, 80, 60), Group(1)->GetRect(), "");
    ExpectRect(CZaraRect(80, 0, 100, 60), Group(2)->GetRect(), "");
    // One level down the direction turns, so the heights are shared: 60 * 30 / 50 = 36.
    ExpectRect(CZaraRect(0, 0, 50, 36), GroupAt(0)->GetChild(0)->GetRect(), "children slice top to bottom");
    ExpectRect(CZaraRect(0, 36, 50, 60), GroupAt(0)->GetChild(1)->GetRect(), "");
}

TEST_F(TreeMapTest, MarginsDeflateGroupsAndInheritFromTheNearestAncestor)
{
    m_map.AddGroup(GroupOf({10.0}));
    m_map.SetRect(CZaraRect(0, 0, 100, 60));
    // The default, before anything has set a margin.
    EXPECT_EQ(CZaraSize(1.0, 1.0), m_map.GetGroupMargin());
    Layout();
    ExpectRect(CZaraRect(1, 1, 99, 59), m_map.GetRootGroup().GetRect(), "root by its own margin");
    // The group has no margin of its own and takes the root's, so the margin counts twice: 0 + 1 +
    // 1 = 2 on the left and 100 - 1 - 1 = 98 on the right.
    ExpectRect(CZaraRect(2, 2, 98, 58), Group(0)->GetRect(), "group by the root's margin");

    // A margin set after the rectangle takes effect at once, negatives as 0.
    m_map.SetGroupMargin(CZaraSize(-3.0, 4.0));
    EXPECT_EQ(CZaraSize(0.0, 4.0), m_map.GetGroupMargin());
    // The new margin marks the layout as out of date; the rectangles themselves change with the
    // next paint.
    EXPECT_TRUE(m_map.IsDirty());
    Layout();
    ExpectRect(CZaraRect(0, 4, 100, 56), m_map.GetRootGroup().GetRect(), "root after the new margin");
    // The height margin of 4 comes off at the root and again at the group: 4 + 4 = 8 at the top
    // and 60 - 8 = 52 at the bottom.
    ExpectRect(CZaraRect(0, 8, 100, 52), Group(0)->GetRect(), "group after the new margin");
}

TEST_F(TreeMapTest, ChildrenStaySortedAndAreRecolouredPalerBySize)
{
    // The values are out of order and one is negative, so both the sorting and the sum are put to
    // work.
    CZaraTreeMapGroup* pGroup = GroupOf({40.0, 10.0, 30.0, -5.0}, 0x204080);
    pGroup->AddChild(new CZaraTreeMapNode(20.0, _T("new")));
    // 40 + 30 + 20 + 10 = 100. The -5 leaf stays a child and sorts last, but is left out of the
    // sum.
    EXPECT_DOUBLE_EQ(100.0, pGroup->GetValue()) << "a negative value adds nothing";
    const double expected[] = {40.0, 30.0, 20.0, 10.0, -5.0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(expected[i], pGroup->GetChild(i)->GetValue()) << i;
        EXPECT_EQ(pGroup, pGroup->GetChild(i)->GetParentGroup());
        CZaraBrush brush(SolidBrush(0x204080));
        // The shade follows the position, not the value: with five children the steps are 0, 0.16,
        // 0.32, 0.48 and 0.64. The count is part of the formula, so the leaf added later changed
        // the shades of the others too.
        brush.MakeLighter(i * 0.8 / 5);
        EXPECT_TRUE(brush == pGroup->GetChild(i)->GetFillBrush()) << i;
    }
    EXPECT_EQ(L"new", pGroup->GetChild(2)->GetLabel());
    // An index past either end gives NULL, so callers may probe without asking for the count
    // first.
    EXPECT_EQ(NULL, pGroup->GetChild(5));
    EXPECT_EQ(NULL, pGroup->GetChild(-1));

    // Equal values: the newest comes first. The root keeps colours.
    pGroup->AddChild(new CZaraTreeMapNode(30.0, _T("tie")));
    // The new 30 goes in at index 1, ahead of the older 30, so the order of equal values depends
    // on the order of the calls.
    EXPECT_EQ(L"tie", pGroup->GetChild(1)->GetLabel());
    m_map.AddGroup(pGroup);
    // A group would have repainted its child in a shade of its own brush; the root leaves the
    // colour as it was given.
    EXPECT_TRUE(SolidBrush(0x204080) == pGroup->GetFillBrush());

    CZaraBrush caption(SolidBrush(0x204080));
    // The caption's brush is derived from the group's fill, so no caption colour has to be set.
    caption.MakeDarker(0.1);
    EXPECT_TRUE(caption == pGroup->GetCaptionBackBrush());
    EXPECT_EQ(2, pGroup->GetCaptionTextFormat().GetTextAlignment());
    EXPECT_EQ(2, pGroup->GetCaptionTextFormat().GetTextVerticalAlignment());

    // The map holds the group by now. Emptying it removes its leaves and its value, and the group
    // itself stays usable.
    pGroup->RemoveAll();
    EXPECT_EQ(0, pGroup->GetCount());
    EXPECT_DOUBLE_EQ(0.0, pGroup->GetValue());
}

TEST_F(TreeMapTest, CaptionBandIsTheTextHeightPlusTenOnlyWithALabel)
{
    m_map.SetGroupMargin(CZaraSize(0.0, 0.0));
    m_map.AddGroup(GroupOf({10.0}, 0x0000FF, _T("Sales")));
    m_map.AddGroup(GroupOf({10.0}, 0x00FF00, _T("")));
    m_map.SetLayoutType(CZaraTreeMap::LAYOUT_SLICE);
    m_map.SetRect(CZaraRect(0, 0, 100, 60));
    Layout();
    // Both groups are worth 10, so their order under the root comes from the rule for ties.
    // Finding them by label keeps this test apart from that rule.
    const CZaraTreeMapGroup* pLabelled = GroupAt(0)->GetLabel() == L"Sales" ? GroupAt(0) : GroupAt(1);
    const CZaraTreeMapGroup* pPlain = pLabelled == GroupAt(0) ? GroupAt(1) : GroupAt(0);
    // Measured with the caption's own format, so the expected height follows whatever font the
    // machine gives.
    const double cy = m_canvas.GM()->GetTextSize(L"Sales", pLabelled->GetCaptionTextFormat(), 0.0).cy;
    // A height of 0 would mean that no text was measured, and the band check below would say
    // little.
    ASSERT_GT(cy, 0.0);
    EXPECT_DOUBLE_EQ(pLabelled->GetRect().top + cy + 10.0, pLabelled->GetCaptionRect().bottom);
    EXPECT_DOUBLE_EQ(pLabelled->GetCaptionRect().bottom, pLabelled->GetChild(0)->GetRect().top);
    // Without a label there is no band, and the leaf starts right at the group's top edge.
    EXPECT_TRUE(pPlain->GetCaptionRect().IsRectEmpty());
    EXPECT_DOUBLE_EQ(pPlain->GetRect().top, pPlain->GetChild(0)->GetRect().top);
}

TEST_F(TreeMapTest, HitTestingAndTooltipsShowLabelAndValue)
{
    m_map.SetGroupMargin(CZaraSize(0.0, 0.0));
    CZaraTreeMapGroup* pSales = NewGroup(0x0000FF, _T("Sales"));
    pSales->AddChild(new CZaraTreeMapNode(60.0, _T("North")));
    pSales->AddChild(new CZaraTreeMapNode(40.0, _T("South")));
    pSales->AddChild(new CZaraTreeMapNode(0.0, _T("Nowhere")));
    m_map.AddGroup(pSales);
    m_map.SetRect(CZaraRect(0, 0, 100, 60));
    Layout();

    CString strTip, strDescr;
    ASSERT_TRUE(m_map.OnGetToolTip(CZaraPoint(1, 1), strTip, strDescr)) << "the caption is the group's";
    // The group's value is the sum of its leaves, 60 + 40 + 0, printed with six decimals.
    EXPECT_EQ(L"Sales: 100.000000", strTip);
    // The empty rectangle of the zero-valued leaf sits at (0, 0): not a hit.
    EXPECT_EQ(pSales, m_map.HitTestNode(CZaraPoint(0, 0)));
    // y = 59 is just above the bottom edge, well away from the caption band, whose height depends
    // on the font.
    EXPECT_EQ(pSales->GetChild(0), m_map.HitTestNode(CZaraPoint(10, 59)));
    ASSERT_TRUE(m_map.OnGetToolTip(CZaraPoint(99, 59), strTip, strDescr));
    EXPECT_EQ(L"South: 40.000000", strTip);
    // x = 101 is past the right edge at 100, so there is no tip to give.
    EXPECT_FALSE(m_map.OnGetToolTip(CZaraPoint(101, 30), strTip, strDescr));
    EXPECT_EQ(NULL, m_map.HitTestNode(CZaraPoint(-1, 10)));
}

TEST_F(TreeMapTest, ClicksArePostedToTheOwnerWindowsOwnerOnlyForPressAndReleaseOnOneItem)
{
    CMessageRecorderWnd owner, host;
    // The host listens as well, to show that the click goes past it to its owner.
    owner.m_listen = host.m_listen = {ZARA_ON_CLICK_TREEMAP_NODE};
    ASSERT_TRUE(owner.CreatePopup(L"owner", CRect(0, 0, 200, 200)));
    ASSERT_TRUE(host.CreateChild(L"host", CRect(0, 0, 100, 100), &owner));
    Fill(CZaraTreeMap::LAYOUT_SPLIT);
    Layout();
    m_map.SetID(42);

    // Without an owner window nothing is posted and nothing breaks.
    EXPECT_FALSE(m_map.OnMouseDown(0, CZaraPoint(70, 10)));
    // The release is sent too, since a click is made of both halves.
    m_map.OnMouseUp(0, CZaraPoint(70, 10));

    m_map.SetOwner(&host);
    // This leaf covers (0, 0, 50, 36) and its sibling the part down to 60. Points (10, 10) and
    // (20, 20) are thus one item, and (10, 50) is another.
    const CZaraBaseTreeMapNode* pLeaf30 = GroupAt(0)->GetChild(0);
    // A NULL in pExpected means that the case must post nothing.
    struct Case {
        CZaraPoint ptDown, ptUp;
        int nButton;
        BOOL bLeave;
        const CZaraBaseTreeMapNode* pExpected;
    } cases[] = {
        {CZaraPoint(10, 10), CZaraPoint(20, 20), 0, FALSE, pLeaf30},
        {CZaraPoint(10, 10), CZaraPoint(10, 50), 0, FALSE, NULL},   // released on the other leaf
        {CZaraPoint(10, 10), CZaraPoint(10, 10), 1, FALSE, NULL},   // right button
        {CZaraPoint(10, 10), CZaraPoint(10, 10), 0, TRUE, NULL},    // left the object between
        {CZaraPoint(50.5, 10), CZaraPoint(50.5, 10), 0, FALSE, NULL},  // the gap is the root's
    };
    for (const Case& c : cases) {
        m_map.OnMouseDown(c.nButton, c.ptDown);
        // Leaving forgets the pressed item, so a release at the very same point is no click any
        // more.
        if (c.bLeave)
            m_map.OnMouseLeave();
        m_map.OnMouseUp(c.nButton, c.ptUp);
        // Take hands over what has been recorded and empties the list, so every case starts with
        // none.
        const std::vector<RecordedMessage> clicks = owner.Take();
        EXPECT_TRUE(host.Take().empty());
        if (c.pExpected == NULL) {
            EXPECT_TRUE(clicks.empty()) << c.ptDown.x << "," << c.ptDown.y;
        } else {
            ASSERT_EQ(1u, clicks.size());
            // wParam carries the map's ID and lParam the address of the clicked node.
            EXPECT_EQ(42u, clicks[0].wParam);
            EXPECT_EQ(reinterpret_cast<LPARAM>(c.pExpected), clicks[0].lParam);
        }
    }
    // A release with nothing pressed does nothing.
    m_map.OnMouseUp(0, CZaraPoint(10, 10));
    EXPECT_TRUE(owner.Take().empty());
    // The host is a child window of the owner and is destroyed with it.
    owner.DestroyWindow();
}

TEST_F(TreeMapTest, DrawsLeavesInTheirColoursWithTheBorderBetweenParts)
{
    m_map.SetGroupMargin(CZaraSize(0.0, 0.0));
    m_map.SetBorderBrush(SolidBrush(0xFFFF00));
    CZaraTreeMapGroup* pA = GroupOf({50.0}, 0xFF0000);
    CZaraTreeMapGroup* pB = GroupOf({30.0}, 0x00FF00);
    // The negative leaf takes no area, so the whole group shows as the leaf of 20.
    CZaraTreeMapGroup* pC = GroupOf({20.0, -10.0}, 0x0000FF);
    m_map.AddGroup(pA);
    m_map.AddGroup(pB);
    m_map.AddGroup(pC);
    m_map.SetRect(CZaraRect(0, 0, 100, 60));
    m_canvas.Clear();
    Layout();
    // The points follow the split: A is 0 to 50 wide, B is 51 to 100 and 0 to 36 high, C lies
    // under B, and x = 50 falls into the gap.
    EXPECT_EQ(0xFF0000u, m_canvas.At(25, 30));
    EXPECT_EQ(0x00FF00u, m_canvas.At(75, 15));
    EXPECT_EQ(0x0000FFu, m_canvas.At(75, 50));
    EXPECT_EQ(0xFFFF00u, m_canvas.At(50, 30)) << "the unit between the halves shows the border";
    EXPECT_EQ(0x000000u, m_canvas.At(110, 70)) << "nothing outside the object";

    // The static layer only; an empty map draws nothing.
    m_canvas.Clear();
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_map.OnDraw(pGM, CZaraRect(), 2); });
    // Flag 2 asks for moving content alone. The map draws all it has in the other pass, so the
    // canvas stays black.
    EXPECT_EQ(0x000000u, m_canvas.At(25, 30));
    CZaraTreeMap empty;
    empty.SetRect(CZaraRect(0, 0, 100, 60));
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { empty.OnDraw(pGM, CZaraRect(), 3); });
    EXPECT_EQ(0x000000u, m_canvas.At(25, 30));
}

TEST_F(TreeMapTest, AllItemsWithoutValueTakeNoArea)
{
    // The values add up to 0, so there is no total to share the area by; each group must end with
    // an empty rectangle.
    m_map.AddGroup(GroupOf({0.0}));
    m_map.AddGroup(GroupOf({-1.0}));
    m_map.AddGroup(GroupOf({0.0}));
    m_map.SetRect(CZaraRect(0, 0, 100, 60));
    Layout();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Group(i)->GetRect().IsRectEmpty()) << i;
    EXPECT_EQ(NULL, m_map.HitTestNode(CZaraPoint(0, 0)));
    // The root does cover this point, but the root is not reported as a hit.
    EXPECT_EQ(NULL, m_map.HitTestNode(CZaraPoint(50, 30)));
}

}  // namespace
