// The diagram container: item numbering, connections kept in step as
// items move and leave, dragging connector ends onto ports, in-place
// editing and the notifications to the host.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "CZaraDiagramConnector.h"
#include "CZaraDiagramTextDataObject.h"
#include "CZaraDiagramVisualContainer.h"
#include "DiagramTestSupport.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace diagram_container_test_unit {

namespace {

// Records the diagram's registered messages it receives.
class RecorderWnd : public CWnd {
public:
    struct Received {
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Received> received;

protected:
    // Registered message numbers are handed out at run time, so they are compared with an if; a
    // switch would need constants. The message still goes on to CWnd, so recording changes nothing
    // in how the window answers. Sent messages arrive here at once, while posted ones stay in the
    // thread's queue until something fetches and dispatches them.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_DIAGRAM_POS_SIZE_CHANGED || message == ZARA_DIAGRAM_ITEM_CHANGED)
            received.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A host: a top-level window owning the child window the container draws in.
class Host {
public:
    // The top window must exist first because it is the parent of the child. 77 is the child's
    // control ID, and the test of the Enter key expects that number as the wParam of the posted
    // change.
    Host()
    {
        m_top.CreateEx(0, AfxRegisterWndClass(0), L"diagram top", WS_POPUP, CRect(0, 0, 500, 400), nullptr, 0);
        m_owner.CreateEx(0, AfxRegisterWndClass(0), L"diagram", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &m_top,
                         77);
    }
    // The child goes before its parent. Tests declare the host ahead of the container, so the
    // container is destroyed first and its window still exists while it cleans up.
    ~Host()
    {
        m_owner.DestroyWindow();
        m_top.DestroyWindow();
    }
    RecorderWnd m_top;
    RecorderWnd m_owner;
};

class TestContainer : public CZaraDiagramVisualContainer {
public:
    using CZaraDiagramVisualContainer::CZaraDiagramVisualContainer;
    // Sets the flag on the object and the entry in the container's list together. The two are
    // separate: an object can be flagged as selected while the list stays empty, as the test of
    // grabbing a connector end shows.
    void AddToSelection(CZaraBaseVisualObject* pObject)
    {
        pObject->SetSelected(TRUE);
        m_lstSel.AddTail(pObject);
    }
};

// The object is created on the heap because AddItem takes it over unless FALSE is passed as its
// second argument. A test that adds the result must not delete it.
CZaraDiagramVisualObject* MakeObject(const CZaraRect& rect)
{
    auto* pObject = new CZaraDiagramVisualObject;
    pObject->SetRect(rect);
    return pObject;
}

// Puts the points straight into the array, before the connector has a number or a container. The
// tests look for edges at the attached objects only once AddConnector has been called. An empty
// list gives a connector without points, which is enough for the numbering tests.
CZaraDiagramConnector* MakeConnector(std::initializer_list<CZaraDiagramAnchorPoint> points)
{
    auto* pConnector = new CZaraDiagramConnector;
    for (const CZaraDiagramAnchorPoint& point : points)
        pConnector->m_arPoints.Add(point);
    return pConnector;
}

// Compares with the few rounding steps that EXPECT_DOUBLE_EQ allows, and checks y even when x has
// failed.
void ExpectPoint(const CZaraPoint& pt, double x, double y)
{
    EXPECT_DOUBLE_EQ(pt.x, x);
    EXPECT_DOUBLE_EQ(pt.y, y);
}

// Stands in for the state of the Shift key. As with GetKeyState, the high bit means held down, so
// 0x8000 is pressed and 0 is released.
SHORT g_nShift = 0;
SHORT KeyState(int nKey) { return nKey == VK_SHIFT ? g_nShift : 0; }

// Refuses empty texts.
class NonEmptyText : public CZaraDiagramTextDataObject {
public:
    // Starts with the text "name", which its own check would accept, so a test can tell a refused
    // empty text from the untouched old one.
    NonEmptyText() : CZaraDiagramTextDataObject(_T("name"), CZaraColor(RGB(0, 0, 0), 1.0)) {}
    BOOL ValidateText(const CString& strText) override { return !strText.IsEmpty(); }
};

}  // namespace

// Objects and connectors share one counter, so the three items get 1, 2 and 3 although the second
// is of the other kind. RemoveAll empties the lookup as well as the list and sets the counter
// back, so the next object is number 1 again.
TEST(DiagramContainer, NumbersItemsWithOneCounterAndStartsAgainAfterRemoveAll)
{
    CZaraDiagramVisualContainer container;
    EXPECT_EQ(container.AddItem(MakeObject(CZaraRect(0, 0, 10, 10))), CZaraDiagramItemID(1, FALSE));
    EXPECT_EQ(container.AddConnector(MakeConnector({})), CZaraDiagramItemID(2, TRUE));
    EXPECT_EQ(container.AddItem(MakeObject(CZaraRect(0, 0, 10, 10))), CZaraDiagramItemID(3, FALSE));
    EXPECT_NE(container.FindItem(CZaraDiagramItemID(2, TRUE)), nullptr);
    // The kind is part of the key: number 2 belongs to a connector, so asking for object 2 finds
    // nothing.
    EXPECT_EQ(container.FindItem(CZaraDiagramItemID(2, FALSE)), nullptr);
    EXPECT_EQ(container.FindConnector(CZaraDiagramItemID(3, FALSE)), nullptr);
    // Connectors go under the other items.
    EXPECT_TRUE(container.GetAt(0)->IsKindOf(RUNTIME_CLASS(CZaraDiagramConnector)));

    container.RemoveAll();
    EXPECT_EQ(container.GetCount(), 0);
    EXPECT_EQ(container.FindItem(CZaraDiagramItemID(1, FALSE)), nullptr);
    EXPECT_EQ(container.AddItem(MakeObject(CZaraRect(0, 0, 10, 10))), CZaraDiagramItemID(1, FALSE));
    // A null item is refused with a default ID and is not counted as an item.
    EXPECT_EQ(container.AddItem(NULL), CZaraDiagramItemID());
}

// Two objects arrive with the same number, 5. Neither is renumbered; the lookup simply points to
// the one added last. Removal must therefore check that the entry really belongs to the leaving
// item, or taking out the first would make the second impossible to find.
TEST(DiagramContainer, PresetNumbersAreKeptAndTheLaterItemWins)
{
    CZaraDiagramVisualContainer container;
    CZaraDiagramVisualObject* pFirst = MakeObject(CZaraRect(0, 0, 10, 10));
    pFirst->SetItemID(CZaraDiagramItemID(5, FALSE));
    CZaraDiagramVisualObject* pSecond = MakeObject(CZaraRect(0, 0, 10, 10));
    pSecond->SetItemID(CZaraDiagramItemID(5, FALSE));
    EXPECT_EQ(container.AddItem(pFirst), CZaraDiagramItemID(5, FALSE));
    EXPECT_EQ(container.AddItem(pSecond), CZaraDiagramItemID(5, FALSE));
    EXPECT_EQ(container.FindItem(CZaraDiagramItemID(5, FALSE)), pSecond);

    // Removing the first leaves the second's entry alone.
    EXPECT_TRUE(container.RemoveItem(pFirst));
    EXPECT_EQ(container.FindItem(CZaraDiagramItemID(5, FALSE)), pSecond);
    EXPECT_FALSE(container.RemoveItem(pFirst));  // already gone
}

TEST(DiagramContainer, GeneratedNumbersSkipOnlyTheirOwnKind)
{
    CZaraDiagramVisualContainer container;
    CZaraDiagramVisualObject* pObject = MakeObject(CZaraRect(0, 0, 10, 10));
    pObject->SetItemID(CZaraDiagramItemID(1, FALSE));
    container.AddItem(pObject);
    CZaraDiagramConnector* pConnector = MakeConnector({});
    pConnector->SetItemID(CZaraDiagramItemID(2, TRUE));
    container.AddConnector(pConnector);

    // Object number 1 is taken, so the next object gets 2, although a connector already uses 2.
    // For a connector that same 2 is taken, which leaves 3.
    EXPECT_EQ(container.GenerateItemID(FALSE), CZaraDiagramItemID(2, FALSE));
    EXPECT_EQ(container.GenerateItemID(TRUE), CZaraDiagramItemID(3, TRUE));
}

// Notes, at each layout refresh, what it sees of one item.
class LayoutWatchingContainer : public CZaraDiagramVisualContainer {
public:
    // Must be set before the item is added, since the refresh of interest happens during that
    // call. While it is NULL, refreshes are not noted.
    CZaraDiagramVisualObject* pWatched = NULL;
    BOOL bSeen = FALSE;
    BOOL bRegistered = FALSE;
    CZaraRect rectSeen;
    // Takes its notes before calling the base class, so they show the state in which the layout
    // starts. bSeen stays set once it is TRUE, while bRegistered and rectSeen are overwritten at
    // each later refresh that finds the item in the list. An ID of -1 counts as not numbered yet.
    void AdjustLayout() override
    {
        if (pWatched != NULL && IndexOf(pWatched) >= 0) {
            bSeen = TRUE;
            bRegistered = pWatched->GetItemID().m_nId != -1 && FindItem(pWatched->GetItemID()) == pWatched;
            rectSeen = pWatched->GetRect();
        }
        CZaraDiagramVisualContainer::AdjustLayout();
    }
};

TEST(DiagramContainer, TheLayoutSeesANewItemNumberedAndPlaced)
{
    // Each case holds a function instead of a finished item, because the anchor points need the
    // numbers that pA and pB receive only when they are added to that round's container.
    const struct {
        const char* pszCase;
        std::function<CZaraDiagramVisualObject*(CZaraDiagramVisualObject* pA, CZaraDiagramVisualObject* pB)> make;
    } cases[] = {
        {"an object", [](CZaraDiagramVisualObject*, CZaraDiagramVisualObject*) {
             return MakeObject(CZaraRect(300, 200, 340, 260));
         }},
        {"a connector between two objects",
         [](CZaraDiagramVisualObject* pA, CZaraDiagramVisualObject* pB) -> CZaraDiagramVisualObject* {
             return MakeConnector({pA->MakeAnchorPoint(11, NULL), pB->MakeAnchorPoint(10, NULL)});
         }},
        {"a connector to a free point",
         [](CZaraDiagramVisualObject* pA, CZaraDiagramVisualObject*) -> CZaraDiagramVisualObject* {
             return MakeConnector({pA->MakeAnchorPoint(12, NULL), CZaraDiagramAnchorPoint::FromPoint(60, 380)});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        LayoutWatchingContainer container;
        CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(0, 0, 40, 20));
        CZaraDiagramVisualObject* pB = MakeObject(CZaraRect(200, 0, 240, 20));
        container.AddItem(pA);
        container.AddItem(pB);
        CZaraDiagramVisualObject* pNew = c.make(pA, pB);
        container.pWatched = pNew;
        // The cast gives NULL for a plain object, which then goes through AddItem. Both ways of
        // adding have to number and place the item before the layout runs.
        if (auto* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, pNew))
            ASSERT_NE(-1, container.AddConnector(pConnector).m_nId);
        else
            ASSERT_NE(-1, container.AddItem(pNew).m_nId);
        // Stops here if no refresh saw the item, as the other notes would then still hold their
        // starting values.
        ASSERT_TRUE(container.bSeen);
        EXPECT_TRUE(container.bRegistered) << "the layout finds the item by its number";
        EXPECT_EQ(pNew->GetRect(), container.rectSeen) << "the layout sees the item where it ends up";
    }
}

// Port 11 is the middle of the right side and port 10 the middle of the left, so the connector
// runs from (40, 10) to (200, 10). Moving pB has to update the connector's end and rectangle
// without any call to the connector itself.
TEST(DiagramContainer, AttachedConnectorsFollowAnObjectAndTheHostHearsOfIt)
{
    Host host;
    CZaraDiagramVisualContainer container(&host.m_owner);
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(0, 0, 40, 20));
    CZaraDiagramVisualObject* pB = MakeObject(CZaraRect(200, 0, 240, 20));
    container.AddItem(pA);
    container.AddItem(pB);
    CZaraDiagramConnector* pConnector = MakeConnector({pA->MakeAnchorPoint(11, NULL), pB->MakeAnchorPoint(10, NULL)});
    container.AddConnector(pConnector);
    EXPECT_TRUE(pA->HasIncidentEdges(11));
    EXPECT_TRUE(pB->HasIncidentEdges(10));
    // A level line has no height, so its rectangle is widened by one on each side: y = 10 becomes
    // 9 to 11. After the move the line spans 10 to 110 and is not widened.
    EXPECT_EQ(pConnector->GetRect(), CZaraRect(40, 9, 200, 11));

    // Drops what was recorded while the items were added, so that the count below covers the move
    // alone.
    host.m_top.received.clear();
    pB->SetRect(CZaraRect(200, 100, 240, 120));
    EXPECT_EQ(pConnector->GetRect(), CZaraRect(40, 10, 200, 110));
    CZaraPointsArray points;
    pConnector->GetPoints(points);
    ExpectPoint(points[1], 200.0, 110.0);
    // Once for the object, once for the re-routed connector.
    ASSERT_EQ(host.m_top.received.size(), 2u);
    EXPECT_EQ(host.m_top.received[0].nMsg, ZARA_DIAGRAM_POS_SIZE_CHANGED);
    // The notice carries the address of the container, not of the moved item, and it arrives at
    // the top-level window, not at the child the container draws in.
    EXPECT_EQ(host.m_top.received[0].wParam, reinterpret_cast<WPARAM>(&container));
    EXPECT_EQ(host.m_top.received[0].lParam, 0);

    // Other connectors can attach to a connector's ends.
    CZaraPoint pt;
    // Port 17 is the connector's last end, which has moved to (200, 110) with pB. Port 1, which
    // plain objects offer for the whole object, does not exist on a connector.
    EXPECT_TRUE(pConnector->GetConnectionPortPoint(17, pt));
    ExpectPoint(pt, 200.0, 110.0);
    EXPECT_FALSE(pConnector->GetConnectionPortPoint(1, pt));
}

// When an object goes, the connector must survive with its end turned into a free point. That
// point has to come from the port's current place: pB has moved to (300, 50, 340, 70), so the
// middle of its bottom side is (320, 70), not the (220, 20) where the connector was first
// attached.
TEST(DiagramContainer, ARemovedObjectLeavesItsConnectorsFreeWhereTheyWere)
{
    CZaraDiagramVisualContainer container;
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(0, 0, 40, 20));
    CZaraDiagramVisualObject* pB = MakeObject(CZaraRect(200, 0, 240, 20));
    container.AddItem(pA);
    // The ID is copied here because pB is deleted by its removal and can't be asked for it
    // afterwards.
    const CZaraDiagramItemID idB = container.AddItem(pB);
    CZaraDiagramConnector* pConnector = MakeConnector({pA->MakeAnchorPoint(11, NULL), pB->MakeAnchorPoint(15, NULL)});
    container.AddConnector(pConnector);
    pB->SetRect(CZaraRect(300, 50, 340, 70));

    EXPECT_TRUE(container.RemoveItem(pB));
    EXPECT_EQ(container.FindItem(idB), nullptr);
    EXPECT_EQ(container.GetCount(), 2);
    ASSERT_EQ(pConnector->GetPointCount(), 2);
    EXPECT_FALSE(pConnector->GetPoint(0).IsNull());
    EXPECT_TRUE(pConnector->GetPoint(1).IsNull());
    ExpectPoint(pConnector->GetPoint(1).m_ptNullAnchor, 320.0, 70.0);

    // Removing the connector drops the edge at the remaining object.
    EXPECT_TRUE(pA->HasIncidentEdges(11));
    EXPECT_TRUE(container.RemoveItem(pConnector));
    EXPECT_FALSE(pA->HasIncidentEdges(11));
    EXPECT_EQ(container.GetCount(), 1);

    // An item kept by its owner is let go, not deleted.
    CZaraDiagramVisualObject kept;
    // FALSE leaves ownership with the test, which is essential for an object on the stack. It is
    // declared after the container and so is destroyed before it, which is why it has to be
    // removed again within the test.
    container.AddItem(&kept, FALSE);
    EXPECT_TRUE(container.RemoveItem(&kept));
    EXPECT_EQ(kept.GetParentContainer(), nullptr);
}

// Each unresolved anchor has its own fallback. An unknown item gives the location stored in the
// anchor, here (7, 8). A known item with an unknown port gives the centre of the object, (20, 10)
// for a 40 by 20 rectangle.
TEST(DiagramContainer, ResolvesPointsThatLostTheirItemOrPort)
{
    CZaraDiagramVisualContainer container;
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(0, 0, 40, 20));
    container.AddItem(pA);

    CZaraDiagramAnchorPoint missing(CZaraDiagramItemID(42, FALSE), 11);
    missing.m_ptNullAnchor = CZaraPoint(7, 8);
    ExpectPoint(container.GetAnchorPointLocation(missing), 7.0, 8.0);
    const CZaraDiagramAnchorPoint noPort(pA->GetItemID(), 99);
    ExpectPoint(container.GetAnchorPointLocation(noPort), 20.0, 10.0);
    ExpectPoint(container.GetAnchorPointLocation(CZaraDiagramAnchorPoint::FromPoint(3, 4)), 3.0, 4.0);
    pA->SetDrawOffset(CZaraPoint(5, 5));
    // The draw offset is subtracted from the port's place: the corner (40, 0) less (5, 5) gives
    // (35, -5).
    ExpectPoint(container.GetAnchorPointLocation(CZaraDiagramAnchorPoint(pA->GetItemID(), 14)), 35.0, -5.0);
}

TEST(DiagramContainer, FindsConnectionTargetsPastSelectedItemsAndConnectors)
{
    TestContainer container;
    container.SetEditMode(TRUE);
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(0, 0, 100, 50));
    container.AddItem(pA);
    CZaraDiagramConnector* pOther = MakeConnector({CZaraDiagramAnchorPoint::FromPoint(200, 0),
                                                   CZaraDiagramAnchorPoint::FromPoint(300, 0)});
    container.AddConnector(pOther);

    // The first flag passes over selected items and the second passes over connectors. Passing
    // NULL instead of a filter applies neither, which is why the last check finds the selected
    // object again.
    const CZaraDiagramVisualContainer::ConnectionTargetFilter strict = {TRUE, TRUE};
    // A point inside the object but away from its handles gives port 1, the object as a whole. A
    // point near a handle gives that port: (98, 27) is close enough to (100, 25) for port 11.
    CZaraDiagramAnchorPoint target = container.FindConnectionTarget(CZaraPoint(30, 30), &strict);
    EXPECT_EQ(target.m_idObject, pA->GetItemID());
    EXPECT_EQ(target.m_nConnectionPort, 1u);
    target = container.FindConnectionTarget(CZaraPoint(98, 27), &strict);
    EXPECT_EQ(target.m_nConnectionPort, 11u);
    // The end of another connector is never a target here.
    target = container.FindConnectionTarget(CZaraPoint(200, 0), &strict);
    EXPECT_TRUE(target.IsNull());
    ExpectPoint(target.m_ptNullAnchor, 200.0, 0.0);
    const CZaraDiagramVisualContainer::ConnectionTargetFilter connectors = {TRUE, FALSE};
    // With connectors let in, the same point hits the first end of pOther, which is its port 13.
    // Under the strict filter it came back as a free point at the cursor.
    target = container.FindConnectionTarget(CZaraPoint(200, 0), &connectors);
    EXPECT_EQ(target.m_idObject, pOther->GetItemID());
    EXPECT_EQ(target.m_nConnectionPort, 13u);

    container.AddToSelection(pA);
    EXPECT_TRUE(container.FindConnectionTarget(CZaraPoint(30, 30), &strict).IsNull());
    EXPECT_FALSE(container.FindConnectionTarget(CZaraPoint(30, 30), NULL).IsNull());
}

// Follows one drag from press to release. While the mouse moves, only the tracked copy of the
// point changes; the release writes it to the connector and records the edge at the object. A drag
// that is broken off must leave both as they were.
TEST(DiagramContainer, DraggingAnEndAttachesItToThePortUnderTheCursor)
{
    CZaraDiagramVisualContainer container;
    container.SetEditMode(TRUE);
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(100, 100, 200, 150));
    container.AddItem(pA);
    CZaraDiagramConnector* pConnector = MakeConnector({CZaraDiagramAnchorPoint::FromPoint(0, 0),
                                                       CZaraDiagramAnchorPoint::FromPoint(50, 0)});
    container.AddConnector(pConnector);

    // Only the left button starts a drag.
    EXPECT_FALSE(container.OnMouseDown(1, CZaraPoint(50, 0)));
    EXPECT_FALSE(container.IsTrackingConnection());

    // The press is one unit off the end at (50, 0) in both directions, so an end can be grabbed
    // without hitting it exactly.
    ASSERT_TRUE(container.OnMouseDown(0, CZaraPoint(51, 1)));
    EXPECT_TRUE(container.IsTrackingConnection());
    EXPECT_TRUE(pConnector->IsSelected());
    EXPECT_EQ(pConnector->GetTrackedPointIndex(), 1);

    container.OnMouseMove(CZaraPoint(130, 120));  // inside, on no port handle
    EXPECT_EQ(pConnector->GetTrackedPoint().m_nConnectionPort, 1u);
    container.OnMouseMove(CZaraPoint(101, 126));  // on the left side's handle
    EXPECT_EQ(pConnector->GetTrackedPoint().m_nConnectionPort, 10u);
    EXPECT_TRUE(pConnector->GetPoint(1).IsNull());  // nothing committed yet
    EXPECT_FALSE(pA->HasIncidentEdges(10));

    container.OnMouseUp(0, CZaraPoint(101, 126));
    EXPECT_FALSE(container.IsTrackingConnection());
    EXPECT_EQ(pConnector->GetPoint(1).m_idObject, pA->GetItemID());
    EXPECT_EQ(pConnector->GetPoint(1).m_nConnectionPort, 10u);
    EXPECT_TRUE(pA->HasIncidentEdges(10));
    // The committed end lies at the port, (100, 125), and not at the release point (101, 126), so
    // the rectangle ends at 100 and 125.
    EXPECT_EQ(pConnector->GetRect(), CZaraRect(0, 0, 100, 125));

    // A drag cut short by the mouse leaving is discarded.
    ASSERT_TRUE(container.OnMouseDown(0, CZaraPoint(0, 0)));
    container.OnMouseMove(CZaraPoint(150, 125));
    // By now the tracked end is over the centre of pA and would attach to port 1 if the button
    // were released. Leaving ends the tracking without that step.
    container.OnMouseLeave();
    EXPECT_FALSE(container.IsTrackingConnection());
    EXPECT_TRUE(pConnector->GetPoint(0).IsNull());
    EXPECT_FALSE(pA->HasIncidentEdges(1));

    // Outside edit mode a press does not drag.
    container.SetEditMode(FALSE);
    EXPECT_FALSE(container.OnMouseDown(0, CZaraPoint(0, 0)));
}

// The grabbed end has to be identified by its index. A search for an equal point would find index
// 0 for either end, and the drag would move the wrong one.
TEST(DiagramContainer, DraggingMovesTheEndUnderTheCursorWhenBothEndsAreEqual)
{
    CZaraDiagramVisualContainer container;
    container.SetEditMode(TRUE);
    // Both ends name the same lost item and port, so they compare equal, yet
    // each stays where it was stored.
    CZaraDiagramAnchorPoint first(CZaraDiagramItemID(42, FALSE), 11);
    first.m_ptNullAnchor = CZaraPoint(0, 0);
    CZaraDiagramAnchorPoint last = first;
    last.m_ptNullAnchor = CZaraPoint(50, 0);
    ASSERT_TRUE(first == last);
    CZaraDiagramConnector* pConnector = MakeConnector({first, last});
    container.AddConnector(pConnector);

    ASSERT_TRUE(container.OnMouseDown(0, CZaraPoint(50, 0)));
    EXPECT_EQ(pConnector->GetTrackedPointIndex(), 1);
    container.OnMouseMove(CZaraPoint(80, 30));
    container.OnMouseUp(0, CZaraPoint(80, 30));

    CZaraPointsArray points;
    ASSERT_EQ(pConnector->GetPoints(points), 2);
    ExpectPoint(points[0], 0.0, 0.0);
    ExpectPoint(points[1], 80.0, 30.0);
    // The end that was not dragged keeps its reference to item 42, so releasing the other one did
    // not rewrite it.
    EXPECT_EQ(pConnector->GetPoint(0).m_idObject, CZaraDiagramItemID(42, FALSE));
    EXPECT_TRUE(pConnector->GetPoint(1).IsNull());
}

// The port keeps an edge for the connector as long as one of its points is attached there. Letting
// go of one end must look at the remaining points first; otherwise the object would forget the
// connector, and moving or removing the object would no longer reach it.
TEST(DiagramContainer, AConnectorWithBothEndsOnOnePortKeepsItsEdgeWhenOneEndLeaves)
{
    CZaraDiagramVisualContainer container;
    container.SetEditMode(TRUE);
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(0, 0, 40, 20));
    container.AddItem(pA);
    // A loop out of the right side and back into it.
    CZaraDiagramConnector* pConnector = MakeConnector(
        {pA->MakeAnchorPoint(11, NULL), CZaraDiagramAnchorPoint::FromPoint(100, 10), pA->MakeAnchorPoint(11, NULL)});
    container.AddConnector(pConnector);
    ASSERT_TRUE(pA->HasIncidentEdges(11));

    // The first end leaves for an empty spot; the last stays on the port.
    ASSERT_TRUE(container.OnMouseDown(0, CZaraPoint(40, 10)));
    container.OnMouseMove(CZaraPoint(150, 80));
    container.OnMouseUp(0, CZaraPoint(150, 80));
    ASSERT_TRUE(pConnector->GetPoint(0).IsNull());
    ASSERT_EQ(pConnector->GetPoint(2).m_idObject, pA->GetItemID());
    EXPECT_TRUE(pA->HasIncidentEdges(11));

    // So the connector still follows the object...
    pA->SetRect(CZaraRect(0, 100, 40, 120));
    // The points are now (150, 80), (100, 10) and (40, 110), which gives x from 40 to 150 and y
    // from 10 to 110.
    EXPECT_EQ(pConnector->GetRect(), CZaraRect(40, 10, 150, 110));
    // ...and is let go where it was when the object leaves.
    ASSERT_TRUE(container.RemoveItem(pA));
    EXPECT_TRUE(pConnector->GetPoint(2).IsNull());
    ExpectPoint(pConnector->GetPoint(2).m_ptNullAnchor, 40.0, 110.0);
}

// The selection list alone does not show every selected item, so grabbing an end has to clear the
// flag on the items themselves. If it walked only the list, which is empty here, pA would stay
// selected next to the connector.
TEST(DiagramContainer, GrabbingAConnectorEndDeselectsEveryOtherItem)
{
    CZaraDiagramVisualContainer container;
    container.SetEditMode(TRUE);
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(100, 100, 200, 150));
    container.AddItem(pA);
    CZaraDiagramConnector* pConnector = MakeConnector({CZaraDiagramAnchorPoint::FromPoint(0, 0),
                                                       CZaraDiagramAnchorPoint::FromPoint(50, 0)});
    container.AddConnector(pConnector);
    // Selected by the object itself, outside the container's selection list.
    pA->SetSelected(TRUE);
    ASSERT_TRUE(pA->IsSelected());
    ASSERT_EQ(container.GetSelectedCount(), 0);

    ASSERT_TRUE(container.OnMouseDown(0, CZaraPoint(50, 0)));
    EXPECT_FALSE(pA->IsSelected());
    EXPECT_TRUE(pConnector->IsSelected());
    ASSERT_EQ(container.GetSelectedCount(), 1);
    EXPECT_EQ(container.GetSelectedAt(0), pConnector);
}

TEST(DiagramContainer, RemovingAllConnectorsEndsTheEditOfOne)
{
    Host host;
    // Kept by the test: the container only lets it go.
    CZaraDiagramConnector connector;
    connector.InsertPoint(0, CZaraPoint(10, 10));
    connector.InsertPoint(1, CZaraPoint(110, 60));
    connector.AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
    CZaraDiagramVisualContainer container(&host.m_owner);
    container.AddConnector(&connector, FALSE);
    // (60, 35) is the midpoint of the line from (10, 10) to (110, 60), so the edit is opened on
    // the connector itself.
    ASSERT_TRUE(container.BeginEditItem(&connector, CZaraPoint(60, 35)));
    ASSERT_NE(connector.GetInPlaceEdit(), nullptr);
    // The handle is copied so that the window can still be checked once the edit object is gone.
    const HWND hEdit = connector.GetInPlaceEdit()->GetSafeHwnd();
    connector.GetInPlaceEdit()->SetWindowText(_T("typed"));
    ASSERT_EQ(::GetCapture(), host.m_owner.GetSafeHwnd());

    // The edit belongs to an item that is leaving, so it must be closed first: the window
    // destroyed, the mouse capture released and the typed text dropped. The connector then still
    // has its old text.
    container.RemoveAllConnectors(FALSE);
    EXPECT_EQ(container.GetCount(), 0);
    EXPECT_EQ(container.GetEditItem(), nullptr);
    EXPECT_FALSE(::IsWindow(hEdit));
    EXPECT_EQ(::GetCapture(), static_cast<HWND>(NULL));
    EXPECT_EQ(connector.GetTextData(0)->GetText(), _T("old"));
}

// A selected connector holds a second set of points for tracking. Removing pB has to free the end
// in that set too, or the copy would go on naming an object that no longer exists and could bring
// the link back when it is written to the real points.
TEST(DiagramContainer, ARemovedObjectFreesTheTrackingCopyOfASelectedConnector)
{
    TestContainer container;
    container.SetEditMode(TRUE);
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(0, 0, 40, 20));
    CZaraDiagramVisualObject* pB = MakeObject(CZaraRect(200, 0, 240, 20));
    container.AddItem(pA);
    const CZaraDiagramItemID idB = container.AddItem(pB);
    CZaraDiagramConnector* pConnector = MakeConnector({pA->MakeAnchorPoint(11, NULL), pB->MakeAnchorPoint(15, NULL)});
    container.AddConnector(pConnector);
    container.AddToSelection(pConnector);
    ASSERT_EQ(pConnector->GetTrackingAnchors().GetSize(), 2);
    // The point's stored location is where the port was when it attached.
    pB->SetRect(CZaraRect(300, 50, 340, 70));

    ASSERT_TRUE(container.RemoveItem(pB));
    ASSERT_EQ(pConnector->GetTrackingAnchors().GetSize(), 2);
    EXPECT_TRUE(pConnector->GetTrackingAnchors()[1].IsNull());
    CZaraPointsArray points;
    ASSERT_EQ(pConnector->GetTrackingPoints(points), 2);
    // The freed copy also takes the port's place after the move, (320, 70), and not the (220, 20)
    // stored at attachment.
    ExpectPoint(points[1], 320.0, 70.0);

    // A rectangle given while still selected does not attach it again.
    pConnector->SetRect(pConnector->GetRect());
    EXPECT_TRUE(pConnector->GetPoint(1).IsNull());
    EXPECT_NE(pConnector->GetPoint(1).m_idObject, idB);
    ExpectPoint(pConnector->GetPoint(1).m_ptNullAnchor, 320.0, 70.0);
}

TEST(DiagramContainer, MarksAttachedPortsAndHandlesWithTheConnectedBrushes)
{
    CZaraDiagramVisualContainer container;
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(0, 0, 100, 50));
    container.AddItem(pA);
    CZaraDiagramConnector* pConnector = MakeConnector({pA->MakeAnchorPoint(11, NULL), pA->MakeAnchorPoint(1, NULL),
                                                       CZaraDiagramAnchorPoint::FromPoint(300, 25)});
    pConnector->SetOutlineBrush(CZaraBrush(CZaraColor(RGB(0, 0, 200), 1.0), 1.0));
    container.AddConnector(pConnector);

    TextGraphicsManager gm;
    pA->DrawConnectionPorts(&gm, CZaraBrush(), CZaraBrush());
    // Two points are attached to pA, but only port 11 is marked. Port 1 stands for the whole
    // object and gets no mark of its own.
    ASSERT_EQ(gm.Ops(), (std::vector<std::string>{"FillEllipse", "DrawEllipse"}));
    ExpectPoint(gm.calls[0].ellipse.point, 100.0, 25.0);
    EXPECT_EQ(gm.calls[0].ellipse.radiusX, 4.0);
    // The mark is filled with the connector's outline colour, so the brushes passed in, which are
    // default ones here, do not decide it.
    EXPECT_EQ(static_cast<COLORREF>(gm.calls[0].brush.GetColor()), RGB(0, 0, 200));

    container.SetEditMode(TRUE);
    pConnector->SetSelected(TRUE);
    gm.calls.clear();
    pA->DrawConnectionPorts(&gm, CZaraBrush(), CZaraBrush());
    // Once the connector is selected in edit mode, its tracker draws the handles at these places,
    // so the object leaves its own marks out.
    EXPECT_TRUE(gm.calls.empty());

    const CZaraBrush brFill(CZaraColor(RGB(255, 255, 255), 1.0), 1.0);
    pConnector->DrawTracker(&gm, brFill, brFill);
    ASSERT_EQ(gm.Count("FillEllipse"), 2u);  // the ends
    ASSERT_EQ(gm.Count("FillRectangle"), 1u);  // the middle point
    for (const RecordedCall& c : gm.calls) {
        const COLORREF clr = c.brush.GetColor();
        // The attached end at x = 100 and the middle point, attached to port 1, are orange. The
        // free end at x = 300 keeps the white brush that was passed in. The exact comparison works
        // because 100 is taken straight from the rectangle's edge.
        if (c.op == "FillEllipse" && c.ellipse.point.x == 100.0) {
            EXPECT_EQ(clr, RGB(255, 140, 0));
        } else if (c.op == "FillEllipse") {
            EXPECT_EQ(clr, RGB(255, 255, 255));
        } else if (c.op == "FillRectangle") {
            EXPECT_EQ(clr, RGB(255, 140, 0));
        }
    }
}

// Editing on a double click is off until it is enabled, and even then the click must hit an item.
// During the edit the child window holds the mouse capture, and Esc has to give it back as well as
// discard the text.
TEST(DiagramContainer, ADoubleClickEditsOnlyWhenEnabledAndEscDiscards)
{
    Host host;
    CZaraDiagramVisualContainer container(&host.m_owner);
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(10, 10, 110, 60));
    pA->AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
    container.AddItem(pA);

    EXPECT_FALSE(container.OnMouseDblClick(0, CZaraPoint(50, 30)));
    EXPECT_EQ(container.GetEditItem(), nullptr);

    container.EnableInplaceEdit(TRUE);
    EXPECT_FALSE(container.OnMouseDblClick(0, CZaraPoint(300, 300)));
    ASSERT_TRUE(container.OnMouseDblClick(0, CZaraPoint(50, 30)));
    EXPECT_EQ(container.GetEditItem(), pA);
    ASSERT_NE(pA->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(::GetCapture(), host.m_owner.GetSafeHwnd());

    pA->GetInPlaceEdit()->SetWindowText(_T("typed"));
    EXPECT_TRUE(container.OnKeyboardDown(VK_ESCAPE, 1, 0));
    EXPECT_EQ(container.GetEditItem(), nullptr);
    EXPECT_EQ(pA->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(pA->GetTextData(0)->GetText(), _T("old"));
    EXPECT_EQ(::GetCapture(), static_cast<HWND>(NULL));
}

TEST(DiagramContainer, EnterSavesTheEditAndPostsTheChange)
{
    Host host;
    // The function is set for the class and not for one container, so it is set back to NULL at
    // the end; otherwise later tests would read the Shift key from here too.
    CZaraDiagramVisualContainer::SetEditKeyStateFunction(KeyState);
    CZaraDiagramVisualContainer container(&host.m_owner);
    container.EnableInplaceEdit(TRUE);
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(10, 10, 110, 60));
    pA->AddData(new NonEmptyText);
    const CZaraDiagramItemID id = container.AddItem(pA);
    ASSERT_TRUE(container.OnMouseDblClick(0, CZaraPoint(50, 30)));
    CWnd* pEdit = pA->GetInPlaceEdit();
    ASSERT_NE(pEdit, nullptr);

    // Built by hand and passed straight to the container, so the test needs no message loop and no
    // keyboard focus.
    MSG msg = {};
    msg.hwnd = pEdit->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    msg.lParam = MAKELPARAM(1, 0);

    // Shift+Enter is left to the edit control.
    g_nShift = static_cast<SHORT>(0x8000);
    pEdit->SetWindowText(_T("renamed"));
    EXPECT_FALSE(container.PreTranslateEditMessage(&msg));
    EXPECT_EQ(container.GetEditItem(), pA);
    g_nShift = 0;

    // A refused text keeps the edit open.
    pEdit->SetWindowText(_T(""));
    EXPECT_FALSE(container.PreTranslateEditMessage(&msg));
    EXPECT_EQ(container.GetEditItem(), pA);
    // Ending the edit directly goes through the same check of the text, so a refused text can't be
    // saved this way either. The stored text is still "name".
    EXPECT_FALSE(container.EndEditItem(TRUE));
    EXPECT_EQ(pA->GetTextData(0)->GetText(), _T("name"));

    pEdit->SetWindowText(_T("renamed"));
    EXPECT_TRUE(container.PreTranslateEditMessage(&msg));
    EXPECT_EQ(container.GetEditItem(), nullptr);
    EXPECT_EQ(pA->GetTextData(0)->GetText(), _T("renamed"));

    MSG posted = {};
    // The change is posted, so it waits in the queue and is fetched here. PM_REMOVE takes it out,
    // so that the second look further down can only find a new message.
    ASSERT_TRUE(::PeekMessage(&posted, host.m_owner.GetSafeHwnd(), ZARA_DIAGRAM_ITEM_CHANGED,
                              ZARA_DIAGRAM_ITEM_CHANGED, PM_REMOVE));
    EXPECT_EQ(posted.wParam, 77u);
    // lParam points to a structure inside the container, not to a copy made for the message. A
    // receiver may use it only while the container exists.
    const auto* pInfo = reinterpret_cast<const DiagramItemChangedInfo*>(posted.lParam);
    ASSERT_EQ(pInfo, &container.GetItemChangedInfo());
    EXPECT_EQ(pInfo->pItem, pA);
    EXPECT_EQ(pInfo->idItem, id);
    EXPECT_EQ(pInfo->nPart, 2);
    EXPECT_EQ(pInfo->nReserved, 0);

    // An unchanged text posts nothing.
    ASSERT_TRUE(container.OnMouseDblClick(0, CZaraPoint(50, 30)));
    // The edit opened with "renamed" and is saved as it stands. Enter still counts as handled and
    // closes the edit, but the host is not told, because nothing changed.
    EXPECT_TRUE(container.PreTranslateEditMessage(&msg));
    EXPECT_FALSE(::PeekMessage(&posted, host.m_owner.GetSafeHwnd(), ZARA_DIAGRAM_ITEM_CHANGED,
                               ZARA_DIAGRAM_ITEM_CHANGED, PM_REMOVE));
    CZaraDiagramVisualContainer::SetEditKeyStateFunction(NULL);
}

TEST(DiagramContainer, APressSavesTheEditAndDestructionDiscardsIt)
{
    Host host;
    // Held by pointer so that the test can destroy the container in the middle of an edit while
    // the host window is still there.
    auto pContainer = std::make_unique<CZaraDiagramVisualContainer>(&host.m_owner);
    pContainer->EnableInplaceEdit(TRUE);
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(10, 10, 110, 60));
    pA->AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
    pContainer->AddItem(pA);
    ASSERT_TRUE(pContainer->OnMouseDblClick(0, CZaraPoint(50, 30)));
    pA->GetInPlaceEdit()->SetWindowText(_T("pressed"));
    // The press lands on empty space, away from the edited object. It still ends the edit, and
    // unlike Esc it keeps the typed text.
    pContainer->OnMouseDown(0, CZaraPoint(300, 300));
    EXPECT_EQ(pContainer->GetEditItem(), nullptr);
    EXPECT_EQ(pA->GetTextData(0)->GetText(), _T("pressed"));

    ASSERT_TRUE(pContainer->OnMouseDblClick(0, CZaraPoint(50, 30)));
    const HWND hEdit = pA->GetInPlaceEdit()->GetSafeHwnd();
    // Deletes pA along with the container, so from here on only the copied window handle may be
    // used. The edit window and the mouse capture must not outlive the container.
    pContainer.reset();
    EXPECT_FALSE(::IsWindow(hEdit));
    EXPECT_EQ(::GetCapture(), static_cast<HWND>(NULL));
}

TEST(DiagramContainer, ConnectorsJoinedToEachOtherDoNotRerouteEndlessly)
{
    CZaraDiagramVisualContainer container;
    CZaraDiagramVisualObject* pA = MakeObject(CZaraRect(0, 0, 40, 20));
    container.AddItem(pA);
    CZaraDiagramConnector* pFirst = MakeConnector({pA->MakeAnchorPoint(11, NULL), CZaraDiagramAnchorPoint::FromPoint(100, 10)});
    container.AddConnector(pFirst);
    CZaraDiagramConnector* pSecond = MakeConnector({pFirst->MakeAnchorPoint(17, NULL), CZaraDiagramAnchorPoint::FromPoint(100, 80)});
    container.AddConnector(pSecond);
    // Close the loop: the first connector's free end onto the second's end.
    pFirst->m_arPoints[1] = pSecond->MakeAnchorPoint(13, NULL);
    container.OnConnectAnchor(pFirst->m_arPoints[1], pFirst->GetItemID(), TRUE);
    EXPECT_TRUE(pSecond->HasIncidentEdges(13));
    EXPECT_TRUE(pFirst->HasIncidentEdges(17));

    // The move re-routes pFirst, which re-routes pSecond, which leads back to pFirst. Without a
    // stop for connectors already being re-routed, this would recurse until the stack ran out. The
    // end at pA must still follow it to the middle of its new right side, (40, 50).
    pA->SetRect(CZaraRect(0, 40, 40, 60));
    CZaraPointsArray points;
    pFirst->GetPoints(points);
    EXPECT_EQ(points[0], CZaraPoint(40, 50));
}

TEST(DiagramContainer, ItsFourMessagesAreRegisteredWhenTheProgramStarts)
{
    struct Case {
        const UINT& nMsg;
        const wchar_t* lpszName;
    };
    const Case cases[] = {
        {ZARA_DIAGRAM_ITEM_CHANGED, L"ZARA_DIAGRAM_ITEM_CHANGED"},
        {ZARA_DIAGRAM_POS_SIZE_CHANGED, L"ZARA_DIAGRAM_POS_SIZE_CHANGED"},
        {ZARA_DIAGRAM_BEGININPLACEEDIT, L"ZARA_DIAGRAM_BEGININPLACEEDIT"},
        {ZARA_DIAGRAM_ENDINPLACEEDIT, L"ZARA_DIAGRAM_ENDINPLACEEDIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.lpszName).GetString());
        // The name is already there before this test registers anything.
        wchar_t szName[64] = {};
        // Window messages and clipboard formats share one table of names in Windows, so this call
        // can read a message's name without registering it. It has to come before
        // RegisterWindowMessageW, which would add the name itself and make the check pass in any
        // case.
        ASSERT_GT(::GetClipboardFormatNameW(c.nMsg, szName, 64), 0);
        EXPECT_STREQ(szName, c.lpszName);
        // Registering a name that already exists gives back the same number, so this confirms that
        // the variable holds the number belonging to its own name.
        EXPECT_EQ(c.nMsg, ::RegisterWindowMessageW(c.lpszName));
    }
}

}  // namespace diagram_container_test_unit
