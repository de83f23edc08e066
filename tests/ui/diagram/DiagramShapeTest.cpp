// Diagram shapes: the nine outlines, their cached geometries, shadows,
// texts inside the rectangle and the diamond's own ports.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "CZaraDiagramConnector.h"
#include "CZaraDiagramShape.h"
#include "CZaraDiagramTableShape.h"
#include "CZaraDiagramTextDataObject.h"
#include "CZaraDiagramVisualContainer.h"
#include "DiagramTestSupport.h"
#include "VisualTestCanvas.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace diagram_shape_test_unit {

namespace {

// Larger than the shapes drawn with it, so clipping plays no part in those tests.
const CZaraRect kClip(-1000.0, -1000.0, 1000.0, 1000.0);
const double kPi = 3.14159265358979323846;

// Sets the kind before the rectangle, because the ports are placed with the rectangle and a
// diamond has fewer of them. Writing m_shapeType later does not mark a cached geometry as dirty.
std::unique_ptr<CZaraDiagramShape> MakeShape(int nType, const CZaraRect& rect)
{
    auto pShape = std::make_unique<CZaraDiagramShape>();
    pShape->m_shapeType = nType;
    pShape->SetRect(rect);
    return pShape;
}

// The tolerance absorbs the rounding of the sines and cosines in the star and the cloud.
void ExpectPoint(const CZaraPoint& pt, double x, double y)
{
    EXPECT_NEAR(pt.x, x, 1e-9);
    EXPECT_NEAR(pt.y, y, 1e-9);
}

// Returns the corner points of an outline by filling it through the recorder and reading the
// recorded call. The calls already in gm are dropped. If the shape makes no geometry, the result
// is empty.
std::vector<CZaraPoint> Outline(CZaraDiagramShape& shape, RecordingGraphicsManager& gm, BOOL bShadow = FALSE)
{
    std::unique_ptr<CZaraGeometry> pGeometry(shape.CreateShapeGeometry(&gm, bShadow));
    if (!pGeometry)
        return {};
    gm.calls.clear();
    gm.FillGeometry(*pGeometry, CZaraBrush());
    return gm.calls.back().points;
}

}  // namespace

TEST(DiagramShape, PolygonOutlinesFollowTheirSlantAndInsetRules)
{
    TextGraphicsManager gm;
    struct Case {
        const char* name;
        int nType;
        CZaraRect rect;
        std::vector<CZaraPoint> expected;
    };
    // The slant of a parallelogram is the smaller of h/2 and w: at 10 x 40 it is 10 instead of 20,
    // and the two upper corners fall together. The inset of a trapezoid is the smaller of h/2 and
    // w/4: 20 against 25 at 100 x 40, 50 against 10 at 40 x 100. The diamond starts at its left
    // vertex and goes on to the top.
    const Case cases[] = {
        {"wide parallelogram slants by h/2", 6, CZaraRect(0, 0, 100, 40), {{20, 0}, {100, 0}, {80, 40}, {0, 40}}},
        {"narrow parallelogram slants by w", 6, CZaraRect(0, 0, 10, 40), {{10, 0}, {10, 0}, {0, 40}, {0, 40}}},
        {"wide trapezoid insets by h/2", 7, CZaraRect(0, 0, 100, 40), {{20, 0}, {80, 0}, {100, 40}, {0, 40}}},
        {"tall trapezoid insets by w/4", 7, CZaraRect(0, 0, 40, 100), {{10, 0}, {30, 0}, {40, 100}, {0, 100}}},
        {"diamond", 4, CZaraRect(10, 20, 110, 60), {{10, 40}, {60, 20}, {110, 40}, {60, 60}}},
        {"reversed rectangle is normalised", 4, CZaraRect(110, 60, 10, 20), {{10, 40}, {60, 20}, {110, 40}, {60, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pShape = MakeShape(c.nType, c.rect);
        const std::vector<CZaraPoint> points = Outline(*pShape, gm);
        // The sizes must match before the loop indexes both lists.
        ASSERT_EQ(points.size(), c.expected.size());
        for (size_t i = 0; i < points.size(); ++i)
            ExpectPoint(points[i], c.expected[i].x, c.expected[i].y);
    }
}

TEST(DiagramShape, TheStarStartsAtTheTopAndAlternatesItsRadii)
{
    TextGraphicsManager gm;
    auto pShape = MakeShape(2, CZaraRect(0, 0, 100, 100));
    const std::vector<CZaraPoint> points = Outline(*pShape, gm);
    ASSERT_EQ(points.size(), 10u);
    ExpectPoint(points[0], 50.0, 0.0);
    for (size_t i = 0; i < points.size(); ++i) {
        // The points with an even index lie on the outer radius of 50, those with an odd index on
        // the inner one, which is half as long.
        const double r = std::hypot(points[i].x - 50.0, points[i].y - 50.0);
        EXPECT_NEAR(r, i % 2 == 0 ? 50.0 : 25.0, 1e-9) << i;
    }
    // The second outer point lies counter-clockwise on the screen (to the left).
    EXPECT_LT(points[2].x, 50.0);
}

TEST(DiagramShape, TheCloudIsAClosedRingOfEightBeziers)
{
    TextGraphicsManager gm;
    // At this size the inner ellipse has half axes of 50 and 25 around (70, 35), which puts the
    // start at about (50.9, 11.9). The sine is subtracted below because y grows downwards.
    auto pShape = MakeShape(8, CZaraRect(0, 0, 140, 70));
    std::unique_ptr<CZaraGeometry> pGeometry(pShape->CreateShapeGeometry(&gm, FALSE));
    ASSERT_NE(pGeometry, nullptr);
    gm.FillGeometry(*pGeometry, CZaraBrush());
    const RecordedCall call = gm.calls.back();
    EXPECT_EQ(call.geometryKind, "complex");
    ASSERT_EQ(call.segments.size(), 8u);
    for (const RecordedSegment& s : call.segments)
        EXPECT_EQ(s.kind, 'B');
    // The ring is closed by its last curve, which ends where the first one starts.
    ExpectPoint(call.segments.back().ptEnd, call.ptStart.x, call.ptStart.y);
    // The start lies on the inner ellipse at 5pi/8.
    ExpectPoint(call.ptStart, 70.0 + 50.0 * std::cos(5 * kPi / 8), 35.0 - 25.0 * std::sin(5 * kPi / 8));
}

TEST(DiagramShape, DirectKindsUseTheirRadiiAndTheScaledWidth)
{
    struct Case {
        const char* name;
        int nType;
        CZaraRect rect;
        CZaraSize scale;
        std::string fill;
        CZaraSize radii;
        double dblWidth;
    };
    // The corner radius of 5 is scaled on each axis, giving 10 x 5 at a scale of 2 x 1, while the
    // line width takes the mean, 1.5. A capsule uses half of its shorter side: 40 / 2 = 20 and 30
    // / 2 = 15. The ellipse and the rectangle record no corner radii, so an empty size is
    // expected.
    const Case cases[] = {
        {"rounded rectangle", 0, CZaraRect(0, 0, 100, 40), CZaraSize(1, 1), "FillRoundedRectangle", CZaraSize(5, 5), 1.0},
        {"scaled rounded rectangle", 0, CZaraRect(0, 0, 100, 40), CZaraSize(2, 1), "FillRoundedRectangle",
         CZaraSize(10, 5), 1.5},
        {"wide capsule", 3, CZaraRect(0, 0, 100, 40), CZaraSize(1, 1), "FillRoundedRectangle", CZaraSize(20, 20), 1.0},
        {"tall capsule", 3, CZaraRect(0, 0, 30, 80), CZaraSize(1, 1), "FillRoundedRectangle", CZaraSize(15, 15), 1.0},
        {"ellipse", 1, CZaraRect(0, 0, 100, 40), CZaraSize(1, 1), "FillEllipse", CZaraSize(), 1.0},
        {"rectangle", 5, CZaraRect(0, 0, 100, 40), CZaraSize(1, 1), "FillRectangle", CZaraSize(), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pShape = MakeShape(c.nType, c.rect);
        pShape->SetScaleRatio(c.scale);
        TextGraphicsManager gm;
        pShape->OnDraw(&gm, kClip, 1);
        ASSERT_EQ(gm.calls.size(), 2u);
        EXPECT_EQ(gm.calls[0].op, c.fill);
        EXPECT_EQ(gm.calls[0].size, c.radii);
        EXPECT_EQ(gm.calls[1].size, c.radii);
        EXPECT_DOUBLE_EQ(gm.calls[1].dWidth, c.dblWidth);
        // An ellipse is recorded with its own radii, here half the width of 100.
        if (c.nType == 1) {
            EXPECT_EQ(gm.calls[0].ellipse.radiusX, 50.0);
        }
    }
}

TEST(DiagramShape, ShadowsNeedTheManagersShadowFeature)
{
    // The same shape and shadow brush are drawn with and without the feature. Without it the
    // shadow is left out and the other two calls stay the same.
    for (int nFeatures : {0, 1}) {
        SCOPED_TRACE(nFeatures);
        auto pShape = MakeShape(5, CZaraRect(10, 10, 110, 50));
        pShape->m_brShadow = CZaraBrush(CZaraColor(RGB(50, 50, 50), 1.0), 1.0);
        TextGraphicsManager gm(nFeatures);
        pShape->OnDraw(&gm, kClip, 1);
        if (nFeatures == 0) {
            EXPECT_EQ(gm.Ops(), (std::vector<std::string>{"FillRectangle", "DrawRectangle"}));
        } else {
            ASSERT_EQ(gm.Ops(), (std::vector<std::string>{"FillRectangle", "FillRectangle", "DrawRectangle"}));
            // The shadow is the rectangle moved by 3 to the right and 3 down, so (10, 10, 110, 50)
            // becomes (13, 13, 113, 53).
            EXPECT_EQ(gm.calls[0].rect, CZaraRect(13, 13, 113, 53));
            EXPECT_EQ(static_cast<COLORREF>(gm.calls[0].brush.GetColor()), RGB(50, 50, 50));
        }
    }

    // A shadow geometry is moved by the scaled offset and drawn first.
    auto pDiamond = MakeShape(4, CZaraRect(0, 0, 100, 40));
    // Only the horizontal part of the offset doubles, to 6. The left vertex of the shadow
    // therefore moves from (0, 20) to (6, 23).
    pDiamond->SetScaleRatio(CZaraSize(2.0, 1.0));
    TextGraphicsManager gm(1);
    pDiamond->OnDraw(&gm, kClip, 1);
    ASSERT_EQ(gm.Ops(), (std::vector<std::string>{"FillGeometry", "FillGeometry", "DrawGeometry"}));
    ExpectPoint(gm.calls[0].points[0], 6.0, 23.0);
    ExpectPoint(gm.calls[1].points[0], 0.0, 20.0);
    // This diamond has no shadow brush. Its shadow is still sent to the manager, with an empty
    // brush.
    EXPECT_TRUE(gm.calls[0].brush.IsEmpty());
}

TEST(DiagramShape, GeometriesAreRebuiltOnlyWhenDirty)
{
    auto pShape = MakeShape(4, CZaraRect(0, 0, 100, 40));
    TextGraphicsManager gm;
    pShape->OnDraw(&gm, kClip, 1);
    // Drawing builds the geometry and clears the flag.
    EXPECT_FALSE(pShape->IsDirty());
    // The field is written directly, which leaves the flag clear, so the next drawing uses the
    // cached geometry again. Code that changes the kind after a drawing has to call SetDirty as
    // well.
    pShape->m_shapeType = 6;
    gm.calls.clear();
    pShape->OnDraw(&gm, kClip, 1);
    ASSERT_EQ(gm.calls.size(), 2u);
    ExpectPoint(gm.calls[0].points[0], 0.0, 20.0);  // still the diamond

    pShape->SetDirty(TRUE, FALSE);
    gm.calls.clear();
    pShape->OnDraw(&gm, kClip, 1);
    ASSERT_EQ(gm.calls.size(), 2u);
    ExpectPoint(gm.calls[0].points[0], 20.0, 0.0);  // the parallelogram
}

TEST(DiagramShape, EmptyOrUnknownOutlinesDrawNoOutline)
{
    struct Case {
        const char* name;
        int nType;
        CZaraRect rect;
        std::vector<std::string> ops;
    };
    // A rectangle without area leaves no room for the texts either.
    const Case cases[] = {
        {"star without width", 2, CZaraRect(10, 10, 10, 50), {}},
        {"cloud without height", 8, CZaraRect(10, 10, 90, 10), {}},
        {"kind 9", 9, CZaraRect(10, 10, 90, 50), {"PushClipArea", "DrawText", "PopClipArea"}},
        {"kind -1", -1, CZaraRect(10, 10, 90, 50), {"PushClipArea", "DrawText", "PopClipArea"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pShape = MakeShape(c.nType, c.rect);
        // Every case gets a text, so the recorded calls show whether texts are drawn when there is
        // no outline.
        pShape->AddData(new CZaraDiagramTextDataObject(_T("t"), CZaraColor(RGB(0, 0, 0), 1.0)));
        TextGraphicsManager gm;
        pShape->OnDraw(&gm, kClip, 1);
        EXPECT_EQ(gm.Ops(), c.ops);
        // Even a rectangle without width or height keeps all nine ports, some of them in the same
        // place.
        EXPECT_EQ(pShape->GetConnectionPortCount(), 9);
    }
}

TEST(DiagramShape, TextsShareTheInsetRectangleAndKeepTheirMeasuredSize)
{
    auto pShape = MakeShape(5, CZaraRect(10, 10, 110, 50));
    auto* pFirst = new CZaraDiagramTextDataObject(_T("first"), CZaraColor(RGB(0, 0, 0), 1.0));
    auto* pSecond = new CZaraDiagramTextDataObject(_T("second one"), CZaraColor(RGB(0, 0, 0), 1.0));
    pShape->AddData(pFirst);
    pShape->AddData(pSecond);
    TextGraphicsManager gm;
    pShape->OnDraw(&gm, kClip, 1);
    ASSERT_EQ(gm.drawn.size(), 2u);
    // The texts get the shape's rectangle less 2 on each side. Both get all of it; the second is
    // not moved below the first.
    EXPECT_EQ(gm.drawn[0].rect, CZaraRect(12, 12, 108, 48));
    EXPECT_EQ(gm.drawn[1].rect, CZaraRect(12, 12, 108, 48));
    // The recording manager measures 7 per character and 10 in height, so the 5 characters of
    // "first" give 35 and the 10 of "second one" give 70. Each size is stored in its own text
    // object.
    EXPECT_EQ(pFirst->GetTextSize(), CZaraSize(35, 10));
    EXPECT_EQ(pSecond->GetTextSize(), CZaraSize(70, 10));

    // Outside the clip nothing is written; the outline still is.
    gm.calls.clear();
    gm.drawn.clear();
    // This clip does not touch the shape. The fill and the outline are the two calls that remain.
    pShape->OnDraw(&gm, CZaraRect(200, 200, 300, 300), 1);
    EXPECT_TRUE(gm.drawn.empty());
    EXPECT_EQ(gm.calls.size(), 2u);
    // The second pass draws nothing.
    gm.calls.clear();
    pShape->OnDraw(&gm, kClip, 2);
    EXPECT_TRUE(gm.calls.empty());
}

TEST(DiagramShape, ADiamondHasOnlyItsVerticesAndCentreAsPorts)
{
    CZaraDiagramVisualContainer container;
    auto* pDiamond = new CZaraDiagramShape;
    pDiamond->m_shapeType = 4;
    pDiamond->SetRect(CZaraRect(0, 0, 100, 40));
    // The container gives the diamond its item ID, through which GetAnchorPointLocation finds it
    // further down.
    container.AddItem(pDiamond);
    EXPECT_EQ(pDiamond->GetConnectionPortCount(), 5);
    CZaraPoint pt;
    // These are the corners of the rectangle, which lie outside a diamond. Its ports are the
    // centre and the four vertices in the middles of the sides.
    for (UINT nPort : {13u, 14u, 16u, 17u})
        EXPECT_FALSE(pDiamond->GetConnectionPortPoint(nPort, pt)) << nPort;
    ASSERT_TRUE(pDiamond->GetConnectionPortPoint(12, pt));
    ExpectPoint(pt, 50.0, 0.0);
    ASSERT_TRUE(pDiamond->GetConnectionPortPoint(11, pt));
    ExpectPoint(pt, 100.0, 20.0);

    // A point attached to a corner the diamond lacks sits at its centre.
    ExpectPoint(container.GetAnchorPointLocation(CZaraDiagramAnchorPoint(pDiamond->GetItemID(), 13)), 50.0, 20.0);

    // Other kinds keep the nine ports.
    auto pBox = MakeShape(5, CZaraRect(0, 0, 100, 40));
    EXPECT_EQ(pBox->GetConnectionPortCount(), 9);
}

TEST(DiagramShape, CopiesTheKindAndBrushesButNotTheCache)
{
    auto pShape = MakeShape(7, CZaraRect(0, 0, 100, 40));
    pShape->m_brShadow = CZaraBrush(CZaraColor(RGB(1, 1, 1), 1.0), 1.0);
    pShape->SetFillBrush(CZaraBrush(CZaraColor(RGB(2, 2, 2), 1.0), 1.0));
    TextGraphicsManager gm;
    // Drawing first fills the cache and clears the dirty flag of the original. The copy must be
    // dirty all the same, so it builds its own geometry.
    pShape->OnDraw(&gm, kClip, 1);
    std::unique_ptr<CZaraBaseVisualObject> pCopy(pShape->CreateCopy());
    auto* pShapeCopy = DYNAMIC_DOWNCAST(CZaraDiagramShape, pCopy.get());
    ASSERT_NE(pShapeCopy, nullptr);
    EXPECT_EQ(pShapeCopy->m_shapeType, 7);
    EXPECT_EQ(static_cast<COLORREF>(pShapeCopy->m_brShadow.GetColor()), RGB(1, 1, 1));
    EXPECT_EQ(static_cast<COLORREF>(pShapeCopy->GetFillBrush().GetColor()), RGB(2, 2, 2));
    EXPECT_TRUE(pShapeCopy->IsDirty());
}

TEST(DiagramShape, TextsAreCutAtTheClipRectangle)
{
    CCanvas canvas(240, 100);
    canvas.Clear();
    auto pShape = MakeShape(5, CZaraRect(10, 10, 230, 90));
    // With both brushes empty, only the text can leave pixels on the canvas.
    pShape->SetFillBrush(CZaraBrush());
    pShape->SetOutlineBrush(CZaraBrush());
    // The text has to be wide enough to run past x = 80, or there would be nothing to cut.
    pShape->AddData(new CZaraDiagramTextDataObject(_T("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"),
                                                   CZaraColor(RGB(0, 255, 0), 1.0)));
    // The clip cuts the shape at x = 80.
    canvas.Paint([&](CZaraGraphicsManager* pGM) { pShape->OnDraw(pGM, CZaraRect(0, 0, 80, 100), 1); });
    int nInside = 0;
    int nOutside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 240; ++x) {
            // Column 79 is the last one inside the clip, so x = 80 already counts as outside.
            if (canvas.At(x, y) != 0u)
                ++(x < 80 ? nInside : nOutside);
        }
    }
    // Without this check the test would also pass if no text were drawn at all.
    EXPECT_GT(nInside, 0);
    EXPECT_EQ(nOutside, 0);
}

TEST(DiagramShape, PaintsEllipseAndDiamondInsideTheirOutlines)
{
    CCanvas canvas(240, 100);
    canvas.Clear();
    auto pEllipse = MakeShape(1, CZaraRect(10, 10, 110, 90));
    auto pDiamond = MakeShape(4, CZaraRect(130, 10, 230, 90));
    for (CZaraDiagramShape* p : {pEllipse.get(), pDiamond.get()}) {
        // Fill and outline share one opaque colour, so it does not matter which of the two covers
        // a pixel near the edge.
        p->SetFillBrush(CZaraBrush(CZaraColor(RGB(255, 0, 0), 1.0), 1.0));
        p->SetOutlineBrush(CZaraBrush(CZaraColor(RGB(255, 0, 0), 1.0), 1.0));
    }
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        pEllipse->OnDraw(pGM, CZaraRect(0, 0, 240, 100), 1);
        pDiamond->OnDraw(pGM, CZaraRect(0, 0, 240, 100), 1);
    });
    EXPECT_EQ(canvas.At(60, 50), 0xFF0000u);
    // From the centre (60, 50) with radii 50 and 40: (46/50)² + (36/40)² is about 1.66, more than
    // 1 and so outside.
    EXPECT_EQ(canvas.At(14, 14), 0u);   // outside the ellipse, inside its rectangle
    EXPECT_EQ(canvas.At(180, 50), 0xFF0000u);
    // From the centre (180, 50): 40/50 + 30/40 = 1.55, more than 1 and so outside. The pixel at
    // (135, 50) below gives 45/50 = 0.9 and lies just inside the left vertex.
    EXPECT_EQ(canvas.At(140, 20), 0u);  // a corner the diamond leaves out
    EXPECT_EQ(canvas.At(135, 50), 0xFF0000u);
}

// The host clips the drawing to its update rectangle: what is drawn after a
// shape's or a table's texts stays inside it.
TEST(DiagramShape, DrawingAfterTheTextsStaysInsideTheHostClip)
{
    struct Case {
        const char* name;
        // Each case builds its shape anew, because a table needs other steps than a plain shape.
        // The loop handles both through the base type.
        std::function<std::unique_ptr<CZaraDiagramShape>()> make;
    };
    const Case cases[] = {
        {"shape",
         [] {
             auto pShape = MakeShape(5, CZaraRect(10, 10, 110, 90));
             pShape->AddData(new CZaraDiagramTextDataObject(_T("text"), CZaraColor(RGB(0, 255, 0), 1.0)));
             return pShape;
         }},
        {"table",
         [] {
             std::unique_ptr<CZaraDiagramShape> pTable = std::make_unique<CZaraDiagramTableShape>();
             pTable->AddData(new CZaraDiagramTextDataObject(_T("row"), CZaraColor(RGB(0, 255, 0), 1.0)));
             pTable->SetRect(CZaraRect(10, 10, 110, 90));
             return pTable;
         }},
    };
    // The update rectangle covers only the left half of the canvas, so the right half shows
    // whether its clip is still in force.
    const CZaraRect rectUpdate(0, 0, 120, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCanvas canvas(240, 100);
        canvas.Clear();
        auto pShape = c.make();
        pShape->SetFillBrush(CZaraBrush());
        pShape->SetOutlineBrush(CZaraBrush());
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            // The host's clip is set before OnDraw, which sets and removes a narrower one for the
            // texts. Removing that must bring this clip back and not lift clipping altogether.
            pGM->SetClipRect(rectUpdate, CZaraGraphicsManager::CLIP_REPLACE);
            pShape->OnDraw(pGM, rectUpdate, 1);
            // This fill covers the whole canvas, so the clip alone decides where blue appears.
            pGM->FillRectangle(CZaraRect(0, 0, 240, 100), CZaraBrush(CZaraColor(RGB(0, 0, 255), 1.0), 1.0));
            pGM->ReleaseClipArea();
        });
        // (5, 5) lies outside the shape, so blue there shows that the narrower text clip is gone.
        // Column 119 is the last one inside the update rectangle and 120 the first outside.
        EXPECT_EQ(canvas.At(5, 5), 0x0000FFu);
        EXPECT_EQ(canvas.At(119, 95), 0x0000FFu);
        EXPECT_EQ(canvas.At(120, 5), 0u);
        EXPECT_EQ(canvas.At(200, 50), 0u);
    }
}

}  // namespace diagram_shape_test_unit
