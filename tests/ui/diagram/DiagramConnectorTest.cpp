// Connectors: bounds, arrow heads and where the line stops under them,
// straight and curved lines, hit tests, moving free points with the
// rectangle, copies and point dragging.

#include <gtest/gtest.h>

#include <memory>

#include "CZaraDiagramConnector.h"
#include "CZaraDiagramElbowConnector.h"
#include "CZaraDiagramVisualContainer.h"
#include "DiagramTestSupport.h"
#include "VisualTestCanvas.h"

namespace {

// The tests build connectors from lists of points, change them through their public calls, and
// check the results as numbers, recorded drawing calls or painted pixels. A connector made without
// a container belongs to the caller, which wraps it in a unique_ptr, while one handed to a
// container is left to it and must not be deleted by the test. Drawing goes through OnDraw, either
// into a recording manager whose call list is searched by operation name or onto a small canvas
// read back pixel by pixel. The later tests attach connector ends to items and follow the edges
// those items record while a connector is selected, dragged, copied into or routed again. There
// the order matters: edit mode is switched on before selecting, and a point is tracked only once
// its connector is selected.
CZaraDiagramConnector* MakeConnector(std::initializer_list<CZaraPoint> points, CZaraVisualContainer* pContainer = NULL)
{
    auto* pConnector = new CZaraDiagramConnector;
    int i = 0;
    for (const CZaraPoint& pt : points)
        pConnector->InsertPoint(i++, pt);
    if (pContainer != NULL)
        pContainer->Add(pConnector);
    return pConnector;
}

void ExpectPoint(const CZaraPoint& pt, double x, double y)
{
    // The tolerance absorbs rounding from scaling points and from working out directions;
    // rectangles are compared exactly instead, so their expected values must come out without
    // error.
    EXPECT_NEAR(pt.x, x, 1e-9);
    EXPECT_NEAR(pt.y, y, 1e-9);
}

// Returns the match with zero-based number nth, or nullptr when there are too few. The counter
// drops only on a matching name, because && skips the second test otherwise: with nth = 1 the
// first match lowers it to 0 and the second is returned. The result points into gm.calls, so it
// must not be used after that list is cleared or grows.
const RecordedCall* Find(const RecordingGraphicsManager& gm, const std::string& op, size_t nth = 0)
{
    for (const RecordedCall& c : gm.calls) {
        if (c.op == op && nth-- == 0)
            return &c;
    }
    return nullptr;
}

}  // namespace

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace diagram_connector_test_unit {

// A connector of the given kind with a default size of its own.
template <class TConnector>
class SizedConnector : public TConnector {
public:
    // The default size is set per instance so that a test can make a connector count as smaller
    // than its default without changing its points.
    explicit SizedConnector(const CZaraSize& size) : m_sizeDefault(size) {}
    void GetDefaultSize(CZaraSize& size) override { size = m_sizeDefault; }

private:
    CZaraSize m_sizeDefault;
};

}  // namespace diagram_connector_test_unit

TEST(DiagramConnector, ItsRectangleBoundsItsPointsWithAMinimumThickness)
{
    std::unique_ptr<CZaraDiagramConnector> pConnector(MakeConnector({{0, 0}, {100, 0}}));
    // A horizontal line has no height, so the rectangle is widened by 1 to either side of y = 0,
    // while the width of 100 stays exact.
    EXPECT_EQ(pConnector->GetRect(), CZaraRect(0.0, -1.0, 100.0, 1.0));
    EXPECT_EQ(pConnector->CalcBoundsRect(), CZaraRect(0.0, -1.0, 100.0, 1.0));

    std::unique_ptr<CZaraDiagramConnector> pVertical(MakeConnector({{5, 0}, {5, 30}}));
    EXPECT_EQ(pVertical->GetRect(), CZaraRect(4.0, 0.0, 6.0, 30.0));
    std::unique_ptr<CZaraDiagramConnector> pDot(MakeConnector({{5, 5}}));
    // A single point has neither width nor height, so both directions are widened: 5 becomes 4 to
    // 6.
    EXPECT_EQ(pDot->GetRect(), CZaraRect(4.0, 4.0, 6.0, 6.0));
    CZaraDiagramConnector empty;
    EXPECT_EQ(empty.CalcBoundsRect(), CZaraRect());

    // With two points the valid insert positions are 0 to 2, the last one appending. Positions -1
    // and 3 are refused by return value, not by an exception, and the count of 3 further down
    // shows that neither call added anything.
    EXPECT_FALSE(pConnector->InsertPoint(-1, CZaraPoint(1, 1)));
    EXPECT_FALSE(pConnector->InsertPoint(3, CZaraPoint(1, 1)));
    EXPECT_TRUE(pConnector->InsertPoint(1, CZaraPoint(50, 40)));
    EXPECT_EQ(pConnector->GetPointCount(), 3);
    // The points now span 40 in height, so the minimum thickness no longer applies and the top
    // goes back from -1 to 0.
    EXPECT_EQ(pConnector->GetRect(), CZaraRect(0.0, 0.0, 100.0, 40.0));
    ExpectPoint(pConnector->GetPoint(1).m_ptNullAnchor, 50.0, 40.0);
    // Reading past the end throws, unlike inserting there. MFC exceptions are thrown as pointers,
    // so the handler has to free the object with Delete.
    bool bThrown = false;
    try {
        pConnector->GetPoint(3);
    } catch (CException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST(DiagramConnector, ArrowHeadsAndWhereTheLineStops)
{
    struct Case {
        const char* name;
        int nStyle;
        double dblLength, dblWidth;
        bool bFilled;
        std::string kind;
        std::vector<CZaraPoint> outline;  // start point, then line ends
        // Where the line begins once the head has taken its part of it; for a head with a body
        // this is the far side of the body, not the tip.
        CZaraPoint ptLineStart;
    };
    // The tip is at (0, 0) and the line runs along +x, so length is measured in x and width is the
    // distance to either side: 11 and 3 give corners (11, -3) and (11, 3). The open V covers
    // nothing, so its line still reaches the tip. The barbed head stops the line at its notch, x =
    // 2. The circle takes its size from the length alone, giving radius 11 / 2 = 5.5.
    const Case cases[] = {
        {"filled triangle", 4, 11, 3, true, "complex", {{0, 0}, {11, -3}, {11, 3}}, {11, 0}},
        {"triangle", 3, 11, 3, false, "complex", {{0, 0}, {11, -3}, {11, 3}}, {11, 0}},
        {"open V", 1, 11, 3, false, "complex", {{11, -3}, {0, 0}, {11, 3}}, {0, 0}},
        {"barbed", 2, 11, 3, true, "complex", {{0, 0}, {11, -3}, {2, 0}, {11, 3}}, {2, 0}},
        {"diamond", 8, 10, 3, true, "complex", {{0, 0}, {5, -3}, {10, 0}, {5, 3}}, {10, 0}},
        {"circle", 5, 11, 3, false, "ellipse", {}, {11, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CZaraDiagramConnector> pConnector(MakeConnector({{0, 0}, {100, 0}}));
        pConnector->SetBeginArrow(c.nStyle, c.dblLength, c.dblWidth);
        TextGraphicsManager gm;
        // The empty rectangle does not suppress drawing; what is drawn here depends on the last
        // argument.
        pConnector->OnDraw(&gm, CZaraRect(), 1);
        const RecordedCall* pFill = Find(gm, "FillGeometry");
        const RecordedCall* pOutline = Find(gm, "DrawGeometry");
        ASSERT_NE(pOutline, nullptr);
        // Unfilled heads must record no fill at all, while the outline is required for both kinds.
        EXPECT_EQ(pFill != nullptr, c.bFilled);
        EXPECT_EQ(pOutline->geometryKind, c.kind);
        EXPECT_EQ(pOutline->nStartCap, 1);
        if (c.kind == "complex") {
            ExpectPoint(pOutline->ptStart, c.outline[0].x, c.outline[0].y);
            // A path keeps its start point apart from its segments, so an outline of n points has
            // n - 1 of them. The edge that closes a triangle back to its tip is not recorded as a
            // segment.
            ASSERT_EQ(pOutline->segments.size(), c.outline.size() - 1);
            for (size_t i = 1; i < c.outline.size(); ++i)
                ExpectPoint(pOutline->segments[i - 1].ptEnd, c.outline[i].x, c.outline[i].y);
        } else {
            ExpectPoint(pOutline->ellipse.point, 5.5, 0.0);
            EXPECT_DOUBLE_EQ(pOutline->ellipse.radiusX, 5.5);
            EXPECT_DOUBLE_EQ(pOutline->ellipse.radiusY, 5.5);
        }
        // A line with two points is recorded as DrawLines; three or more points go through
        // DrawGeometry, which here would be mistaken for a head.
        const RecordedCall* pLine = Find(gm, "DrawLines");
        ASSERT_NE(pLine, nullptr);
        ASSERT_EQ(pLine->points.size(), 2u);
        ExpectPoint(pLine->points[0], c.ptLineStart.x, c.ptLineStart.y);
        ExpectPoint(pLine->points[1], 100.0, 0.0);
        // The heads come before the line.
        EXPECT_EQ(gm.calls.back().op, "DrawLines");
    }
}

TEST(DiagramConnector, TheEndHeadPointsBackAlongTheLastSegment)
{
    // The end head looks from the last point back to the one before, here direction (0, -1). The
    // tip is at (0, 100), the base at y = 100 - 11 = 89 and the corners at x = -3 and 3. The
    // corner at -3 comes first, which is the same turn as (11, -3) coming first for a begin head
    // pointing along +x.
    std::unique_ptr<CZaraDiagramConnector> pConnector(MakeConnector({{0, 0}, {0, 100}}));
    pConnector->SetEndArrow(4, 11, 3);
    // Only the fill brush of the head is set, so fill and outline must come out in different
    // colours.
    pConnector->SetEndArrowFillBrush(CZaraBrush(CZaraColor(RGB(9, 9, 9), 1.0), 1.0));
    TextGraphicsManager gm;
    pConnector->OnDraw(&gm, CZaraRect(), 3);
    const RecordedCall* pFill = Find(gm, "FillGeometry");
    ASSERT_NE(pFill, nullptr);
    EXPECT_EQ(static_cast<COLORREF>(pFill->brush.GetColor()), RGB(9, 9, 9));
    // The outline falls back to the line brush.
    EXPECT_EQ(static_cast<COLORREF>(Find(gm, "DrawGeometry")->brush.GetColor()), RGB(128, 128, 128));
    ExpectPoint(pFill->ptStart, 0.0, 100.0);
    ExpectPoint(pFill->segments[0].ptEnd, -3.0, 89.0);
    ExpectPoint(pFill->segments[1].ptEnd, 3.0, 89.0);
    const RecordedCall* pLine = Find(gm, "DrawLines");
    ExpectPoint(pLine->points[1], 0.0, 89.0);
    // Drawing stores how far the line end was pulled back from the tip: 89 - 100 = -11 in y.
    ExpectPoint(pConnector->GetEndArrowInfo().m_ptLineEndOffset, 0.0, -11.0);

    // A setter clears the stored offset; style 0 draws nothing and keeps it.
    pConnector->SetEndArrow(0, 11, 3);
    ExpectPoint(pConnector->GetEndArrowInfo().m_ptLineEndOffset, 0.0, 0.0);
    // Clearing the list ends the life of the records that pFill and pLine point to, so neither may
    // be used from here on.
    gm.calls.clear();
    pConnector->OnDraw(&gm, CZaraRect(), 1);
    EXPECT_EQ(gm.Ops(), (std::vector<std::string>{"DrawLines"}));
    double dblLength = 0.0, dblWidth = 0.0;
    // The style is the return value and the sizes come back through the pointers. Style 0 draws no
    // head but still keeps the length and width it was given.
    EXPECT_EQ(pConnector->GetEndArrow(&dblLength, &dblWidth), 0);
    EXPECT_EQ(dblLength, 11.0);
    EXPECT_EQ(dblWidth, 3.0);
}

TEST(DiagramConnector, AHeadBetweenTwoEqualPointsLiesAlongX)
{
    CZaraDiagramConnector connector;
    CZaraDiagramConnector::Arrow arrow;
    arrow.m_nStyle = 4;
    CZaraPointsArray points;
    // Equal points give no direction to normalise, so the head falls back to +x. With the default
    // length 11 and width 3, the base centre is at 10 + 11 = 21 and the first corner at y = 10 - 3
    // = 7.
    ASSERT_TRUE(connector.CalcArrowPoints(CZaraPoint(10, 10), CZaraPoint(10, 10), arrow, points));
    ASSERT_EQ(points.GetSize(), 10);
    ExpectPoint(points[6], 21.0, 10.0);
    ExpectPoint(points[7], 21.0, 7.0);
    // A head without width has no shape, and this is reported by returning false before any
    // geometry is made.
    arrow.m_dblWidth = 0.0;
    EXPECT_FALSE(connector.CalcArrowPoints(CZaraPoint(10, 10), CZaraPoint(0, 10), arrow, points));
    arrow.m_dblWidth = 3.0;
    arrow.m_nStyle = 9;
    // The offset starts at a value other than zero so that the reset is visible. For an unknown
    // style the points are still calculated, but no geometry is made and the line is not
    // shortened.
    CZaraPoint ptOffset(1, 1);
    ASSERT_TRUE(connector.CalcArrowPoints(CZaraPoint(10, 10), CZaraPoint(0, 10), arrow, points));
    EXPECT_EQ(connector.CreateArrowGeometry(arrow, points, ptOffset), nullptr);
    ExpectPoint(ptOffset, 0.0, 0.0);
}

TEST(DiagramConnector, DrawsStraightOrCurvedThroughItsPoints)
{
    // Three points are needed here, since the curve type makes no difference in the record of a
    // two-point line.
    std::unique_ptr<CZaraDiagramConnector> pConnector(MakeConnector({{0, 0}, {50, 50}, {100, 0}}));
    pConnector->m_dblThickness = 2.0;
    TextGraphicsManager gm;
    pConnector->OnDraw(&gm, CZaraRect(), 1);
    // No arrow has been set, so a plain connector must give exactly one call.
    ASSERT_EQ(gm.calls.size(), 1u);
    EXPECT_EQ(gm.calls[0].op, "DrawGeometry");
    EXPECT_EQ(gm.calls[0].geometryKind, "CZaraSplineGeometry");
    EXPECT_EQ(gm.calls[0].dWidth, 2.0);

    // Type 0 turns the spline into a path of straight segments, one for each point after the
    // first: three points, two segments.
    pConnector->SetCurveType(0);
    gm.calls.clear();
    pConnector->OnDraw(&gm, CZaraRect(), 1);
    ASSERT_EQ(gm.calls.size(), 1u);
    EXPECT_EQ(gm.calls[0].geometryKind, "complex");
    ExpectPoint(gm.calls[0].ptStart, 0.0, 0.0);
    ASSERT_EQ(gm.calls[0].segments.size(), 2u);
    ExpectPoint(gm.calls[0].segments[1].ptEnd, 100.0, 0.0);

    gm.calls.clear();
    // Passes 1 and 3 draw the connector, as used in these tests, and pass 2 leaves it out.
    pConnector->OnDraw(&gm, CZaraRect(), 2);
    EXPECT_TRUE(gm.calls.empty());
}

TEST(DiagramConnector, PaintsItsLineAndHead)
{
    CCanvas canvas(120, 40);
    canvas.Clear();
    std::unique_ptr<CZaraDiagramConnector> pConnector(MakeConnector({{10, 20}, {110, 20}}));
    pConnector->SetOutlineBrush(CZaraBrush(CZaraColor(RGB(255, 255, 255), 1.0), 1.0));
    // The tip is at x = 110 and the base at x = 90. At x = 100, halfway along, the head reaches 8
    // * 10 / 20 = 4 to either side, so y = 23 lies inside it but off the line at y = 20.
    pConnector->SetEndArrow(4, 20, 8);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { pConnector->OnDraw(pGM, CZaraRect(0, 0, 120, 40), 1); });
    EXPECT_NE(canvas.At(50, 20), 0u);    // the line
    EXPECT_NE(canvas.At(100, 23), 0u);   // inside the filled head, off the line
    EXPECT_EQ(canvas.At(50, 30), 0u);
    EXPECT_EQ(canvas.At(60, 24), 0u);    // beside the line, before the head
}

TEST(DiagramConnector, PathsStartingAtMinusOnePaint)
{
    struct Pixel {
        int x;
        int y;
    };
    // The lists refer to arrays that live as long as the cases table, because it is initialised in
    // place. A Case copied out of the table must not outlive it.
    struct Case {
        const char* name;
        std::initializer_list<CZaraPoint> points;
        int nBeginArrow;
        std::initializer_list<Pixel> lit;
        std::initializer_list<Pixel> dark;
    };
    // The polyline follows y = x up to (60, 60), then x + y = 120, so (30, 30) and (90, 30) lie on
    // it. For the head, (17, 24) is about 30.4 from the tip along the diagonal and 4.9 off it. The
    // head reaches 12 * 30.4 / 40 = 9.1 to either side there, while the line of thickness 3
    // reaches only 1.5.
    const Case cases[] = {
        // Both segments of a straight polyline.
        {"polyline", {{-1, -1}, {60, 60}, {119, 1}}, 0, {{30, 30}, {90, 30}}, {{20, 60}, {60, 10}}},
        // A filled head with its tip there, off the line on either side.
        {"head", {{-1, -1}, {79, 79}}, 4, {{17, 24}, {24, 17}}, {{60, 10}, {10, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCanvas canvas(120, 80);
        canvas.Clear();
        std::unique_ptr<CZaraDiagramConnector> pConnector(MakeConnector(c.points));
        // With straight segments the expected pixels can be read from the line equations; a spline
        // would bend away from them between the points.
        pConnector->SetCurveType(0);
        pConnector->m_dblThickness = 3.0;
        pConnector->SetOutlineBrush(CZaraBrush(CZaraColor(RGB(255, 255, 255), 1.0), 1.0));
        // Style 0 in the polyline case leaves out the head, although the same length and width are
        // passed.
        pConnector->SetBeginArrow(c.nBeginArrow, 40, 12);
        canvas.Paint([&](CZaraGraphicsManager* pGM) { pConnector->OnDraw(pGM, CZaraRect(0, 0, 120, 80), 1); });
        for (const Pixel& px : c.lit)
            EXPECT_EQ(canvas.At(px.x, px.y), 0xFFFFFFu) << px.x << "," << px.y;
        for (const Pixel& px : c.dark)
            EXPECT_EQ(canvas.At(px.x, px.y), 0u) << px.x << "," << px.y;
    }
}

TEST(DiagramConnector, HitTestsItsPointsAndSegmentsInsideItsRectangle)
{
    CZaraDiagramVisualContainer container;
    CZaraDiagramConnector* pConnector = MakeConnector({{0, 0}, {100, 0}}, &container);
    // The index starts at a value that no result uses, so a call that failed to write it would
    // show.
    int nIndex = 5;
    EXPECT_EQ(pConnector->HitTestPoint(CZaraPoint(2, 3), nIndex), 13);
    EXPECT_EQ(nIndex, 0);
    // (104, -4) is outside the connector's own rectangle, which ends at x = 100 and y = -1. Points
    // are therefore found with a margin around them that the rectangle does not limit.
    EXPECT_EQ(pConnector->HitTestPoint(CZaraPoint(104, -4), nIndex), 17);
    EXPECT_EQ(nIndex, 1);
    // A miss sets the index to -1 instead of leaving the last hit in place.
    EXPECT_EQ(pConnector->HitTestPoint(CZaraPoint(50, 0), nIndex), 0);
    EXPECT_EQ(nIndex, -1);

    // Segments, unlike points, are hit only inside the rectangle, whose bottom is at y = 1 for
    // this line.
    EXPECT_EQ(pConnector->HitTest(CZaraPoint(50, 7)), 0);
    EXPECT_EQ(pConnector->HitTest(CZaraPoint(50, 0.5)), 1);
    // Edit mode changes the code for the line from 1 to 2 and lets HitTest report points.
    // Forbidding moves below takes both away again, so even a spot on a point counts as the line.
    container.SetEditMode(TRUE);
    EXPECT_EQ(pConnector->HitTest(CZaraPoint(50, 0.5)), 2);
    EXPECT_EQ(pConnector->HitTest(CZaraPoint(1, 0)), 13);
    pConnector->SetEditFlags(CZaraBaseVisualObject::EDIT_NO_MOVE);
    EXPECT_EQ(pConnector->HitTest(CZaraPoint(1, 0)), 1);

    CZaraDiagramConnector* pBent = MakeConnector({{0, 0}, {50, 40}, {100, 0}}, &container);
    // The code depends on the place in the line: the first point gives 13, the last 17 and a point
    // between them 33.
    EXPECT_EQ(pBent->HitTestPoint(CZaraPoint(50, 40), nIndex), 33);
    EXPECT_EQ(nIndex, 1);

    // Without a diagram container no point is hit.
    std::unique_ptr<CZaraDiagramConnector> pAlone(MakeConnector({{0, 0}, {100, 0}}));
    EXPECT_EQ(pAlone->HitTestPoint(CZaraPoint(0, 0), nIndex), 0);
}

TEST(DiagramConnector, TheRectangleMovesAndScalesOnlyFreePoints)
{
    std::unique_ptr<CZaraDiagramConnector> pConnector(MakeConnector({{0, 0}, {100, 50}}));
    // The size stays 100 by 50, so this is a pure shift by (10, 10).
    pConnector->SetRect(CZaraRect(10.0, 10.0, 110.0, 60.0));
    ExpectPoint(pConnector->GetPoint(0).m_ptNullAnchor, 10.0, 10.0);
    ExpectPoint(pConnector->GetPoint(1).m_ptNullAnchor, 110.0, 60.0);
    // Now the size doubles while the top left corner stays: x = 10 + 100 * 200 / 100 = 210 and y =
    // 10 + 50 * 100 / 50 = 110.
    pConnector->SetRect(CZaraRect(10.0, 10.0, 210.0, 110.0));
    ExpectPoint(pConnector->GetPoint(1).m_ptNullAnchor, 210.0, 110.0);

    CZaraDiagramVisualContainer container;
    auto* pObject = new CZaraDiagramVisualObject;
    pObject->SetRect(CZaraRect(0.0, 0.0, 20.0, 20.0));
    container.AddItem(pObject);
    auto* pAttached = new CZaraDiagramConnector;
    pAttached->m_arPoints.Add(pObject->MakeAnchorPoint(17, NULL));  // (20, 20)
    pAttached->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(120.0, 70.0));
    container.AddConnector(pAttached);
    EXPECT_EQ(pAttached->GetRect(), CZaraRect(20.0, 20.0, 120.0, 70.0));
    // The free end scales about the corner (20, 20): 20 + 100 * 2 = 220 and 20 + 50 * 2 = 120. The
    // attached end must keep its anchor, as its position comes from the item.
    pAttached->SetRect(CZaraRect(20.0, 20.0, 220.0, 120.0));
    EXPECT_FALSE(pAttached->GetPoint(0).IsNull());
    ExpectPoint(pAttached->GetPoint(1).m_ptNullAnchor, 220.0, 120.0);
}

TEST(DiagramConnector, ACopyHasFreePointsWhereTheSourcesWere)
{
    CZaraDiagramVisualContainer container;
    auto* pA = new CZaraDiagramVisualObject;
    pA->SetRect(CZaraRect(0.0, 0.0, 20.0, 20.0));
    auto* pB = new CZaraDiagramVisualObject;
    pB->SetRect(CZaraRect(100.0, 0.0, 120.0, 20.0));
    container.AddItem(pA);
    container.AddItem(pB);
    auto* pConnector = new CZaraDiagramConnector;
    pConnector->m_arPoints.Add(pA->MakeAnchorPoint(11, NULL));
    pConnector->m_arPoints.Add(pB->MakeAnchorPoint(10, NULL));
    pConnector->SetBeginArrow(3, 9.0, 2.0);
    pConnector->SetCurveType(0);
    container.AddConnector(pConnector);
    // The item moves after the connector is attached, so the copy has to take the position current
    // at the time of copying: port 10 of B, halfway down its left side, is now at (100, 50).
    pB->SetRect(CZaraRect(100.0, 40.0, 120.0, 60.0));

    std::unique_ptr<CZaraBaseVisualObject> pCopy(pConnector->CreateCopy());
    // The cast only gives another view of the object; pCopy stays the owner.
    auto* pConnectorCopy = DYNAMIC_DOWNCAST(CZaraDiagramConnector, pCopy.get());
    ASSERT_NE(pConnectorCopy, nullptr);
    ASSERT_EQ(pConnectorCopy->GetPointCount(), 2);
    EXPECT_FALSE(pConnectorCopy->HasAttachedPoints());
    ExpectPoint(pConnectorCopy->GetPoint(0).m_ptNullAnchor, 20.0, 10.0);
    ExpectPoint(pConnectorCopy->GetPoint(1).m_ptNullAnchor, 100.0, 50.0);
    EXPECT_EQ(pConnectorCopy->GetCurveType(), 0);
    double dblLength = 0.0;
    EXPECT_EQ(pConnectorCopy->GetBeginArrow(&dblLength, NULL), 3);
    EXPECT_EQ(dblLength, 9.0);
    // The copy must not carry over the identity of the source, which is still in the container
    // under its own ID.
    EXPECT_EQ(pConnectorCopy->GetItemID(), CZaraDiagramItemID());
}

TEST(DiagramConnector, ADragThatEndsWhereItStartedChangesNothing)
{
    CZaraDiagramVisualContainer container;
    auto* pObject = new CZaraDiagramVisualObject;
    pObject->SetRect(CZaraRect(0.0, 0.0, 20.0, 20.0));
    container.AddItem(pObject);
    CZaraDiagramConnector* pConnector = MakeConnector({{50, 50}, {100, 50}}, &container);
    container.SetEditMode(TRUE);
    pConnector->SetSelected(TRUE);

    // Taken by value, so it keeps the starting anchor while the connector's points change.
    const CZaraDiagramAnchorPoint start = pConnector->GetPoint(0);
    // The point to track is found by comparing anchors, and its index is returned.
    EXPECT_EQ(pConnector->BeginTrackPoint(start), 0);
    EXPECT_EQ(pConnector->GetTrackedPointIndex(), 0);
    // False means that nothing changed. Ending the drag with TRUE afterwards must then neither
    // alter the point nor record an edge.
    EXPECT_FALSE(pConnector->SetTrackedPoint(start));
    pConnector->EndTrackPoint(TRUE);
    EXPECT_EQ(pConnector->GetTrackedPointIndex(), -1);
    EXPECT_TRUE(pConnector->GetPoint(0) == start);
    EXPECT_FALSE(pObject->HasIncidentEdges(1));

    // Committing a move onto the object records the edge there.
    pConnector->BeginTrackPoint(start);
    EXPECT_TRUE(pConnector->SetTrackedPoint(pObject->MakeAnchorPoint(1, NULL)));
    pConnector->EndTrackPoint(TRUE);
    EXPECT_TRUE(pObject->HasIncidentEdges(1));
    // Port 1 lies at the item's centre, (10, 10), and the other end stays at (100, 50), so the
    // rectangle spans exactly these two.
    EXPECT_EQ(pConnector->GetRect(), CZaraRect(10.0, 10.0, 100.0, 50.0));

    // Without a tracked point, setting one is refused loudly.
    bool bThrown = false;
    try {
        // EndTrackPoint has cleared the tracked index, so there is no point this call could apply
        // to.
        pConnector->SetTrackedPoint(start);
    } catch (CException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

// Selected without handles (no resizing, or smaller than its default size),
// a connector still draws its line and keeps the rectangle it is given.
TEST(DiagramConnector, ASelectedConnectorWithoutHandlesKeepsItsLineAndRectangle)
{
    using diagram_connector_test_unit::SizedConnector;
    // Either reason is enough to leave the connector without handles: the edit flag, or a default
    // size of 500 by 500 against an actual 100 by 40. Both are tried on the plain and the elbow
    // connector.
    struct Case {
        const char* name;
        bool bElbow;
        DWORD dwEditFlags;
        CZaraSize sizeDefault;
    };
    const Case cases[] = {
        {"no resizing", false, CZaraBaseVisualObject::EDIT_NO_RESIZE, CZaraSize()},
        {"below its default size", false, 0, CZaraSize(500.0, 500.0)},
        {"elbow, no resizing", true, CZaraBaseVisualObject::EDIT_NO_RESIZE, CZaraSize()},
        {"elbow below its default size", true, 0, CZaraSize(500.0, 500.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraDiagramVisualContainer container;
        CZaraDiagramConnector* pConnector = NULL;
        if (c.bElbow) {
            auto* pElbow = new SizedConnector<CZaraDiagramElbowConnector>(c.sizeDefault);
            // The elbow point is the middle of the vertical run at x = 60 between y = 10 and y =
            // 50, so it agrees with the points inserted below.
            pElbow->SetElbowPoint(CZaraPoint(60.0, 30.0));
            pConnector = pElbow;
        } else {
            pConnector = new SizedConnector<CZaraDiagramConnector>(c.sizeDefault);
        }
        pConnector->SetCurveType(0);
        int i = 0;
        for (const CZaraPoint& pt : {CZaraPoint(10, 10), CZaraPoint(60, 10), CZaraPoint(60, 50), CZaraPoint(110, 50)})
            pConnector->InsertPoint(i++, pt);
        pConnector->SetOutlineBrush(CZaraBrush(CZaraColor(RGB(255, 255, 255), 1.0), 1.0));
        container.AddConnector(pConnector);
        ASSERT_EQ(pConnector->GetRect(), CZaraRect(10.0, 10.0, 110.0, 50.0));
        container.SetEditMode(TRUE);
        pConnector->SetEditFlags(c.dwEditFlags);
        pConnector->SetSelected(TRUE);
        ASSERT_TRUE(pConnector->IsSelected());

        // The size is unchanged, so the points shift by (20, 20) to (30, 30), (80, 30), (80, 70)
        // and (130, 70). The three lit pixels below lie on one run each.
        pConnector->SetRect(CZaraRect(30.0, 30.0, 130.0, 70.0));
        EXPECT_EQ(pConnector->GetRect(), CZaraRect(30.0, 30.0, 130.0, 70.0));
        CCanvas canvas(160, 90);
        canvas.Clear();
        canvas.Paint([&](CZaraGraphicsManager* pGM) { pConnector->OnDraw(pGM, CZaraRect(0, 0, 160, 90), 1); });
        EXPECT_EQ(canvas.At(55, 30), 0xFFFFFFu);
        EXPECT_EQ(canvas.At(80, 50), 0xFFFFFFu);
        EXPECT_EQ(canvas.At(105, 70), 0xFFFFFFu);
        EXPECT_EQ(canvas.At(35, 10), 0u);  // where the line was
        EXPECT_EQ(canvas.At(60, 20), 0u);

        // Deselected and routed again, the points stay where they went.
        pConnector->SetSelected(FALSE);
        // The same rectangle is set again on purpose. Points left behind by the selection, or
        // shifted a second time, would show up in the two checks that follow.
        pConnector->SetRect(CZaraRect(30.0, 30.0, 130.0, 70.0));
        ExpectPoint(pConnector->GetPoint(1).m_ptNullAnchor, 80.0, 30.0);
        ExpectPoint(pConnector->GetPoint(2).m_ptNullAnchor, 80.0, 70.0);
    }
}

// Items A (0,0)-(20,20) and B (100,0)-(120,20), C (0,100)-(20,120) when
// asked for, in a container, and a connector from A's port 11 to B's port 10;
// the container owns them all.
namespace diagram_connector_test_unit {
// Holds plain pointers for the tests and frees nothing, so the container must outlive their use.
// pC stays null unless the third item is asked for.
struct AttachedConnector {
    explicit AttachedConnector(CZaraDiagramVisualContainer& container, bool bThird = false)
    {
        pA = Add(container, CZaraRect(0.0, 0.0, 20.0, 20.0));
        pB = Add(container, CZaraRect(100.0, 0.0, 120.0, 20.0));
        if (bThird)
            pC = Add(container, CZaraRect(0.0, 100.0, 20.0, 120.0));
        pConnector = new CZaraDiagramConnector;
        // The anchors are put straight into the array before the connector joins the container;
        // once it has been added, both items report the edge at these ports.
        pConnector->m_arPoints.Add(pA->MakeAnchorPoint(11, NULL));
        pConnector->m_arPoints.Add(pB->MakeAnchorPoint(10, NULL));
        container.AddConnector(pConnector);
    }
    static CZaraDiagramVisualObject* Add(CZaraDiagramVisualContainer& container, const CZaraRect& rect)
    {
        auto* pObject = new CZaraDiagramVisualObject;
        pObject->SetRect(rect);
        container.AddItem(pObject);
        return pObject;
    }
    CZaraDiagramVisualObject* pA = nullptr;
    CZaraDiagramVisualObject* pB = nullptr;
    CZaraDiagramVisualObject* pC = nullptr;
    CZaraDiagramConnector* pConnector = nullptr;
};
}  // namespace diagram_connector_test_unit

using diagram_connector_test_unit::AttachedConnector;

TEST(DiagramConnector, CopyingIntoAnAttachedConnectorFreesTheItemsItWasAttachedTo)
{
    CZaraDiagramVisualContainer container;
    const AttachedConnector set(container);
    CZaraDiagramVisualObject* pA = set.pA;
    CZaraDiagramVisualObject* pB = set.pB;
    CZaraDiagramConnector* pConnector = set.pConnector;
    ASSERT_TRUE(pA->HasIncidentEdges(11));
    ASSERT_TRUE(pB->HasIncidentEdges(10));

    std::unique_ptr<CZaraDiagramConnector> pSource(MakeConnector({{0, 50}, {100, 50}}));
    // The source has only free points, so taking them over must also remove the connector from the
    // edge lists of the items it leaves. Otherwise A and B would go on naming a connector that no
    // longer touches them.
    pConnector->CopyFrom(*pSource);
    EXPECT_FALSE(pConnector->HasAttachedPoints());
    for (CZaraDiagramVisualObject* pObject : {pA, pB}) {
        CZaraDiagramItemIDList ids;
        pObject->GetAllIncidentEdges(ids);
        EXPECT_TRUE(ids.IsEmpty());
    }
}

// A copy made into a selected connector leaves no trace of the points it
// was tracking: selected again and placed, it keeps the copied free points.
TEST(DiagramConnector, CopyingIntoASelectedConnectorDropsItsTrackingCopy)
{
    CZaraDiagramVisualContainer container;
    const AttachedConnector set(container);
    CZaraDiagramVisualObject* pA = set.pA;
    CZaraDiagramVisualObject* pB = set.pB;
    CZaraDiagramConnector* pConnector = set.pConnector;
    container.SetEditMode(TRUE);
    pConnector->SetSelected(TRUE);
    ASSERT_TRUE(pConnector->IsSelected());
    // Selecting makes a second set of anchors for tracking, still attached to A and B at this
    // moment.
    ASSERT_EQ(2, pConnector->GetTrackingAnchors().GetSize());

    std::unique_ptr<CZaraDiagramConnector> pSource(MakeConnector({{0, 50}, {100, 50}}));
    pConnector->CopyFrom(*pSource);
    EXPECT_FALSE(pConnector->IsSelected());
    pConnector->SetSelected(TRUE);
    ASSERT_TRUE(pConnector->IsSelected());
    // Placing a selected connector makes use of its tracking anchors, so setting even its present
    // rectangle would bring back the old attached ends if they had survived the copy.
    pConnector->SetRect(pConnector->GetRect());
    EXPECT_FALSE(pConnector->HasAttachedPoints());
    ASSERT_EQ(2, pConnector->GetPointCount());
    ExpectPoint(pConnector->GetPoint(0).m_ptNullAnchor, 0.0, 50.0);
    ExpectPoint(pConnector->GetPoint(1).m_ptNullAnchor, 100.0, 50.0);
    for (CZaraDiagramVisualObject* pObject : {pA, pB}) {
        CZaraDiagramItemIDList ids;
        pObject->GetAllIncidentEdges(ids);
        EXPECT_TRUE(ids.IsEmpty());
    }
}

// A drag of an attached end that is cancelled (the mouse leaves, or the
// mode is cancelled) leaves the connector where it was: shown there while
// still selected, and kept there when its item moves and it is routed again.
TEST(DiagramConnector, ACancelledDragOfAnAttachedEndLeavesItOnItsItem)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*cancel)(CZaraDiagramVisualContainer&);
    };
    const Case cases[] = {
        {"mouse leaves", [](CZaraDiagramVisualContainer& c) { c.OnMouseLeave(); }},
        {"cancel mode", [](CZaraDiagramVisualContainer& c) { c.OnCancelMode(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraDiagramVisualContainer container;
        const AttachedConnector set(container, true);
        CZaraDiagramVisualObject* pA = set.pA;
        CZaraDiagramVisualObject* pC = set.pC;
        CZaraDiagramConnector* pConnector = set.pConnector;
        container.SetEditMode(TRUE);
        container.Select(pConnector);
        ASSERT_TRUE(pConnector->IsSelected());
        CZaraPointsArray arBefore;
        ASSERT_EQ(2, pConnector->GetPoints(arBefore));

        const CZaraDiagramAnchorPoint start = pConnector->GetPoint(0);
        pConnector->BeginTrackPoint(start);
        ASSERT_EQ(0, pConnector->GetTrackedPointIndex());
        // The drag has moved the end to C but is not committed when the cancel arrives. The cancel
        // goes to the container, and must still reach the connector's tracking state.
        ASSERT_TRUE(pConnector->SetTrackedPoint(pC->MakeAnchorPoint(11, NULL)));
        c.cancel(container);
        EXPECT_EQ(-1, pConnector->GetTrackedPointIndex());
        ASSERT_TRUE(pConnector->IsSelected());
        ASSERT_EQ(2, pConnector->GetTrackingAnchors().GetSize());
        // The tracking copy has to return to the start as well, since the next routing of a
        // selected connector reads it.
        EXPECT_TRUE(pConnector->GetTrackingAnchors()[0] == start);

        // The first item moves: the connector is routed again and follows it.
        pA->SetRect(CZaraRect(0.0, 40.0, 20.0, 60.0));
        // An anchor names an item and a port, so it still equals the start after the item has
        // moved; only the resulting position changes, by the 40 that A went down.
        EXPECT_TRUE(pConnector->GetPoint(0) == start);
        CZaraPointsArray arAfter;
        ASSERT_EQ(2, pConnector->GetPoints(arAfter));
        ExpectPoint(arAfter[0], arBefore[0].x, arBefore[0].y + 40.0);
        EXPECT_TRUE(pA->HasIncidentEdges(11));
        CZaraDiagramItemIDList ids;
        pC->GetAllIncidentEdges(ids);
        EXPECT_TRUE(ids.IsEmpty());
    }
}

// The other item moving in the middle of a drag routes the connector again,
// which takes the dragged end as it stands: its edge moves along with it.
TEST(DiagramConnector, ARerouteDuringADragMovesTheEdgeOfTheDraggedEnd)
{
    CZaraDiagramVisualContainer container;
    const AttachedConnector set(container, true);
    CZaraDiagramVisualObject* pA = set.pA;
    CZaraDiagramVisualObject* pB = set.pB;
    CZaraDiagramVisualObject* pC = set.pC;
    CZaraDiagramConnector* pConnector = set.pConnector;
    container.SetEditMode(TRUE);
    container.Select(pConnector);
    ASSERT_TRUE(pConnector->IsSelected());

    pConnector->BeginTrackPoint(pConnector->GetPoint(0));
    const CZaraDiagramAnchorPoint target = pC->MakeAnchorPoint(11, NULL);
    ASSERT_TRUE(pConnector->SetTrackedPoint(target));
    // B has nothing to do with the dragged end, but moving it routes the whole connector. The end
    // at C is taken over before EndTrackPoint is called, and the edge leaves A at the same time.
    pB->SetRect(CZaraRect(100.0, 40.0, 120.0, 60.0));
    EXPECT_TRUE(pConnector->GetPoint(0) == target);
    EXPECT_TRUE(pC->HasIncidentEdges(11));
    EXPECT_FALSE(pA->HasIncidentEdges(11));

    // Finishing the drag there records nothing twice.
    pConnector->EndTrackPoint(TRUE);
    pConnector->SetSelected(FALSE);
    // Removing the connector shows whether the edge was counted once: a second record on C would
    // remain and leave its list not empty. The connector pointer is not used after this.
    container.RemoveItem(pConnector);
    for (CZaraDiagramVisualObject* pObject : {pA, pB, pC}) {
        CZaraDiagramItemIDList ids;
        pObject->GetAllIncidentEdges(ids);
        EXPECT_TRUE(ids.IsEmpty());
    }
}
