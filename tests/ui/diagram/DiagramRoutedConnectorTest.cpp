// Shelf and elbow connectors: their routes between the ends, what they
// leave alone, and which of their points can be grabbed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CZaraDiagramElbowConnector.h"
#include "CZaraDiagramShelfConnector.h"
#include "CZaraDiagramVisualContainer.h"
#include "DiagramTestSupport.h"

namespace {

// Adds the points in the order given and hands the connector back under its concrete type, so that
// the tests can go on calling the setters of a shelf or an elbow. Once the fourth point is in,
// routing may replace the two middle ones.
template <class T>
std::unique_ptr<T> Route(std::unique_ptr<T> pConnector, std::initializer_list<CZaraPoint> points)
{
    int i = 0;
    for (const CZaraPoint& pt : points)
        pConnector->InsertPoint(i++, pt);
    return pConnector;
}

// Reads the two inner points of a route with four points. Their location is taken straight from
// m_ptNullAnchor, which is enough here because the points are free.
void ExpectMiddle(CZaraDiagramConnector& connector, double x1, double y1, double x2, double y2)
{
    const CZaraPoint& p1 = connector.GetPoint(1).m_ptNullAnchor;
    const CZaraPoint& p2 = connector.GetPoint(2).m_ptNullAnchor;
    EXPECT_DOUBLE_EQ(p1.x, x1);
    EXPECT_DOUBLE_EQ(p1.y, y1);
    EXPECT_DOUBLE_EQ(p2.x, x2);
    EXPECT_DOUBLE_EQ(p2.y, y2);
}

}  // namespace

TEST(DiagramShelfConnector, StubsLeaveAndEnterHorizontallyTowardTheOtherEnd)
{
    // The two (50, 20) points are placeholders that the route overwrites. The first stub goes 10
    // to the right from (0, 0), the second ends 10 before (100, 50), at (90, 50).
    auto pShelf = Route(std::make_unique<CZaraDiagramShelfConnector>(10.0), {{0, 0}, {50, 20}, {50, 20}, {100, 50}});
    ExpectMiddle(*pShelf, 10.0, 0.0, 90.0, 50.0);
    EXPECT_EQ(pShelf->GetCurveType(), 0);

    // The ends are swapped from left to right, so both stubs turn round: 100 - 10 = 90 and 0 + 10
    // = 10.
    auto pBack = Route(std::make_unique<CZaraDiagramShelfConnector>(10.0), {{100, 0}, {50, 20}, {50, 20}, {0, 50}});
    ExpectMiddle(*pBack, 90.0, 0.0, 10.0, 50.0);

    // The shelf is multiplied by the horizontal ratio: 10 * 2 = 20, so the middle points are at 20
    // and 100 - 20 = 80. The route is checked after SetShelfSize, so the check does not depend on
    // the scale alone moving the points.
    pShelf->SetScaleRatio(CZaraSize(2.0, 1.0));
    pShelf->SetShelfSize(10.0);
    ExpectMiddle(*pShelf, 20.0, 0.0, 80.0, 50.0);
    pShelf->SetScaleRatio(CZaraSize(1.0, 1.0));
    pShelf->SetShelfSize(25.0);
    EXPECT_EQ(pShelf->GetShelfSize(), 25.0);
    ExpectMiddle(*pShelf, 25.0, 0.0, 75.0, 50.0);

    // Drawn as straight segments through the four points.
    TextGraphicsManager gm;
    pShelf->OnDraw(&gm, CZaraRect(), 1);
    ASSERT_EQ(gm.calls.size(), 1u);
    EXPECT_EQ(gm.calls[0].geometryKind, "complex");
    EXPECT_EQ(gm.calls[0].segments.size(), 3u);
}

TEST(DiagramShelfConnector, FewerThanFourPointsAreLeftAlone)
{
    // With three points the middle one is not a stub end, and it keeps the location it was given.
    auto pShelf = Route(std::make_unique<CZaraDiagramShelfConnector>(10.0), {{0, 0}, {50, 20}, {100, 50}});
    const CZaraPoint& p1 = pShelf->GetPoint(1).m_ptNullAnchor;
    EXPECT_EQ(p1, CZaraPoint(50, 20));
}

TEST(DiagramElbowConnector, ChoosesItsOrientationFromTheEnds)
{
    // A horizontal elbow puts both middle points on its x = 30 and takes their y from the ends. A
    // vertical one puts them on y = 70 and takes their x from the ends. Equal width and height
    // count as horizontal.
    struct Case {
        const char* name;
        CZaraPoint ptLast;
        double x1, y1, x2, y2;
    };
    // The elbow point is (30, 70).
    const Case cases[] = {
        {"wider than high: horizontal", CZaraPoint(100, 40), 30, 0, 30, 40},
        {"higher than wide: vertical", CZaraPoint(40, 100), 0, 70, 40, 70},
        {"square: horizontal", CZaraPoint(100, 100), 30, 0, 30, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pElbow = Route(std::make_unique<CZaraDiagramElbowConnector>(), {{0, 0}, {10, 10}, {10, 10}, c.ptLast});
        pElbow->SetElbowPoint(CZaraPoint(30, 70));
        ExpectMiddle(*pElbow, c.x1, c.y1, c.x2, c.y2);
    }

    auto pForced = Route(std::make_unique<CZaraDiagramElbowConnector>(), {{0, 0}, {10, 10}, {10, 10}, {100, 40}});
    pForced->SetElbowPoint(CZaraPoint(30, 70));
    // These ends are 100 wide and 40 high, so the automatic choice would be (30, 0) and (30, 40).
    // The explicit orientation overrides it.
    pForced->SetOrientation(CZaraDiagramElbowConnector::ElbowVertical);
    ExpectMiddle(*pForced, 0.0, 70.0, 100.0, 70.0);
}

TEST(DiagramElbowConnector, AttachedMiddlePointsKeepTheirAttachment)
{
    CZaraDiagramVisualContainer container;
    auto* pObject = new CZaraDiagramVisualObject;
    pObject->SetRect(CZaraRect(200, 200, 240, 240));
    // The object must be in the container before MakeAnchorPoint is called below: without an item
    // ID the anchor would be free and there would be no attachment to keep.
    container.AddItem(pObject);

    auto* pElbow = new CZaraDiagramElbowConnector(CZaraDiagramElbowConnector::ElbowHorizontal);
    // The points go straight into the array while the connector is still outside the container.
    // AddConnector then has to enter the attached one as an incident edge of the object, which the
    // last check confirms.
    pElbow->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(0, 0));
    pElbow->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(5, 5));
    pElbow->m_arPoints.Add(pObject->MakeAnchorPoint(1, NULL));
    pElbow->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(100, 40));
    container.AddConnector(pElbow);
    pElbow->SetElbowPoint(CZaraPoint(30, 70));
    EXPECT_FALSE(pElbow->GetPoint(2).IsNull());
    // The free middle point is still routed, to x = 30 of the elbow and y = 0 of the first end,
    // although its neighbour is attached.
    EXPECT_EQ(pElbow->GetPoint(1).m_ptNullAnchor, CZaraPoint(30, 0));
    EXPECT_TRUE(pObject->HasIncidentEdges(1));
}

TEST(DiagramElbowConnector, TheElbowFollowsTheRectangleAndTheCommittedTracking)
{
    auto pElbow = Route(std::make_unique<CZaraDiagramElbowConnector>(), {{0, 0}, {10, 10}, {10, 10}, {100, 40}});
    pElbow->SetElbowPoint(CZaraPoint(30, 20));
    // The route's bounds grow from 100 x 40 to 200 x 80. The elbow point keeps its relative place,
    // so (30, 20) becomes (60, 40).
    pElbow->SetRect(CZaraRect(0, 0, 200, 80));
    EXPECT_EQ(pElbow->GetElbowPoint(), CZaraPoint(60, 40));
    ExpectMiddle(*pElbow, 60.0, 0.0, 60.0, 80.0);

    CZaraDiagramVisualContainer container;
    container.SetEditMode(TRUE);
    // The container takes over the connector, so the unique_ptr must give it up or it would be
    // deleted twice.
    CZaraDiagramElbowConnector* pSelected = pElbow.release();
    container.AddConnector(pSelected);
    pSelected->SetSelected(TRUE);
    // The centre is kept as a copy, taken before the commit. The elbow handle starts at the centre
    // of the tracker rectangle, and committing makes that place the elbow point.
    const CZaraPoint ptCentre = pSelected->GetTrackerRect().CenterPoint();
    EXPECT_EQ(pSelected->GetElbowTrackingPoint(), ptCentre);
    pSelected->CommitTrackingPoints(TRUE);
    EXPECT_EQ(pSelected->GetElbowPoint(), ptCentre);
}

TEST(DiagramRoutedConnectors, OnlyTheEndsCanBeGrabbed)
{
    CZaraDiagramVisualContainer container;
    container.SetEditMode(TRUE);
    auto* pShelf = new CZaraDiagramShelfConnector(10.0);
    auto* pElbow = new CZaraDiagramElbowConnector();
    // The casts give both pointers one type, which the braced list needs.
    for (CZaraDiagramConnector* p : {static_cast<CZaraDiagramConnector*>(pShelf), static_cast<CZaraDiagramConnector*>(pElbow)}) {
        int i = 0;
        for (const CZaraPoint& pt : {CZaraPoint(0, 0), CZaraPoint(10, 10), CZaraPoint(10, 10), CZaraPoint(100, 50)})
            p->InsertPoint(i++, pt);
        container.AddConnector(p);
    }
    // The start value 7 is no valid result, so the -1 shows that a miss writes the index too.
    int nIndex = 7;
    // (10, 0) is exactly where the shelf puts its point 1, and still it is no hit. The last end
    // answers with code 17 and index 3.
    EXPECT_EQ(pShelf->HitTestPoint(CZaraPoint(10, 0), nIndex), 0);
    EXPECT_EQ(nIndex, -1);
    EXPECT_EQ(pShelf->HitTestPoint(CZaraPoint(100, 50), nIndex), 17);
    EXPECT_EQ(nIndex, 3);

    pShelf->SetSelected(TRUE);
    std::vector<UINT> codes;
    POSITION pos = pShelf->GetTrackers().GetStartPosition();
    while (pos != NULL) {
        UINT nCode = 0;
        CZaraRect rect;
        pShelf->GetTrackers().GetNextAssoc(pos, nCode, rect);
        codes.push_back(nCode);
    }
    // The map returns its entries in no fixed order, so the codes are sorted before they are
    // compared.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<UINT>{13, 17}));

    pElbow->SetSelected(TRUE);
    codes.clear();
    pos = pElbow->GetTrackers().GetStartPosition();
    CZaraRect rectElbow;
    while (pos != NULL) {
        UINT nCode = 0;
        CZaraRect rect;
        pElbow->GetTrackers().GetNextAssoc(pos, nCode, rect);
        codes.push_back(nCode);
        // The elbow has a third handle with code 23 besides those of the two ends. Its rectangle
        // is kept to check that it is centred on the tracking point.
        if (nCode == 23)
            rectElbow = rect;
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<UINT>{13, 17, 23}));
    EXPECT_EQ(rectElbow.CenterPoint(), pElbow->GetElbowTrackingPoint());

    // A press on a middle point starts no drag.
    CZaraDiagramAnchorPoint point;
    CZaraDiagramConnector* pHit = NULL;
    const CZaraPoint ptMiddle = pShelf->GetPoint(1).m_ptNullAnchor;
    // This makes sure that the press really aims at a routed middle point; otherwise the misses
    // below would prove nothing.
    ASSERT_EQ(ptMiddle, CZaraPoint(10, 0));
    EXPECT_EQ(container.HitTestConnectorEnd(ptMiddle, point, pHit), 0);
    EXPECT_EQ(pHit, nullptr);
    // OnMouseDown may handle the press in some other way, such as by selecting. Only the start of
    // a connection drag is ruled out.
    EXPECT_FALSE(container.OnMouseDown(0, ptMiddle) && container.IsTrackingConnection());
}

TEST(DiagramRoutedConnectors, CopiesCarryTheirRoutingSettings)
{
    // 17 differs from the 10 of a shelf made by its class record, so a copy that kept the default
    // would be noticed.
    CZaraDiagramShelfConnector shelf(17.0);
    std::unique_ptr<CZaraBaseVisualObject> pShelfCopy(shelf.CreateCopy());
    auto* pShelf = DYNAMIC_DOWNCAST(CZaraDiagramShelfConnector, pShelfCopy.get());
    ASSERT_NE(pShelf, nullptr);
    EXPECT_EQ(pShelf->GetShelfSize(), 17.0);

    CZaraDiagramElbowConnector elbow(CZaraDiagramElbowConnector::ElbowVertical);
    elbow.SetElbowPoint(CZaraPoint(3, 4));
    std::unique_ptr<CZaraBaseVisualObject> pElbowCopy(elbow.CreateCopy());
    auto* pElbow = DYNAMIC_DOWNCAST(CZaraDiagramElbowConnector, pElbowCopy.get());
    ASSERT_NE(pElbow, nullptr);
    EXPECT_EQ(pElbow->GetOrientation(), CZaraDiagramElbowConnector::ElbowVertical);
    EXPECT_EQ(pElbow->GetElbowPoint(), CZaraPoint(3, 4));

    // Created by class record: shelf 10, automatic elbow.
    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CZaraDiagramShelfConnector)->CreateObject());
    EXPECT_EQ(static_cast<CZaraDiagramShelfConnector*>(pMade.get())->GetShelfSize(), 10.0);
}
