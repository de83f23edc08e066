/*
 * Tests how brushes, stroke styles and images hold on to the native objects that a graphics
 * manager makes for them. A counting manager creates the native object, and the test then changes,
 * copies, assigns or destroys the resource and reads how many were freed. A change that alters the
 * look frees the native object, and an equal value leaves it alone. Links between resource and
 * manager are checked from both ends, whichever of the two goes first. Other tests cover plain
 * values such as equality, colour effects, caps and opacity masks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CZaraBrush.h"
#include "CZaraImage.h"
#include "CZaraStrokeStyle.h"
#include "CZaraToolBarImages.h"
#include "CountingGraphicsManager.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace graphics_resource_test_unit {

namespace {

const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);

// A brush drawn once with a counting manager: one native brush exists.
class BrushFixture : public ::testing::Test {
protected:
    // The manager is declared before the brush, so the brush is destroyed first and can still hand
    // its native brush back to a living manager.
    CountingGraphicsManager gm;
    CZaraBrush brush{kRed, 1.0};

    // Each fixture test therefore starts with one native brush created and none freed, and the
    // counts below build on that.
    void SetUp() override { gm.CreateBrush(brush); }
};

TEST_F(BrushFixture, SameColourKeepsNativeBrushNewOpacityFreesItAndKeepsLink)
{
    brush.SetColor(kRed, 1.0);
    EXPECT_EQ(0, gm.brushes.nFreed);
    EXPECT_FALSE(brush.IsNull());

    // A new opacity given through SetColor frees the native brush, whereas SetOpacity further down
    // passes it to the manager and frees nothing.
    brush.SetColor(kRed, 0.5);
    EXPECT_EQ(1, gm.brushes.nFreed);
    EXPECT_TRUE(brush.IsNull());
    EXPECT_EQ(&gm, brush.GetGraphicsManager());
    EXPECT_DOUBLE_EQ(0.5, brush.GetOpacity());

    // Drawing again makes one new native brush.
    gm.CreateBrush(brush);
    // One native brush comes from SetUp and one from the call just above.
    EXPECT_EQ(2, gm.brushes.nCreated);
}

// Uses a manager of its own, because the fixture's can't be destroyed in the middle of a test.
TEST_F(BrushFixture, ManagerGoingFirstLeavesNoLinkEvenAfterAChangeKeptTheLink)
{
    auto pManager = std::make_unique<CountingGraphicsManager>();
    CZaraBrush local(kRed, 1.0);
    pManager->CreateBrush(local);
    // This frees the native brush but keeps the link, which is the awkward state: the brush holds
    // nothing native, yet the manager must still find it and clear the link when it goes.
    local.SetColor(kBlue, 0.3);
    ASSERT_EQ(pManager.get(), local.GetGraphicsManager());
    pManager.reset();
    EXPECT_EQ(nullptr, local.GetGraphicsManager());
    local.SetOpacity(0.9);  // must not reach the dead manager
    EXPECT_DOUBLE_EQ(0.9, local.GetOpacity());
}

// The inner block ends the brush's life while the manager lives on. A brush that stayed in the
// list would leave the manager with a dangling pointer.
TEST_F(BrushFixture, DestructionFreesNativeBrushOnceAndLeavesTheList)
{
    {
        CZaraBrush temp(kBlue, 1.0);
        gm.CreateBrush(temp);
        EXPECT_TRUE(gm.HasResource(&temp));
    }
    EXPECT_EQ(1, gm.brushes.nFreed);
    EXPECT_EQ(1, gm.GetResourceCount());  // the fixture's brush
}

// The first call passes 0.25 to the manager; the second brings no change and is not passed on, so
// one opacity call is counted.
TEST_F(BrushFixture, OpacityChangeGoesToTheManagerWithoutFreeing)
{
    brush.SetOpacity(0.25);
    brush.SetOpacity(0.25);
    EXPECT_EQ(1, gm.nOpacityCalls);
    EXPECT_EQ(0, gm.brushes.nFreed);
}

TEST_F(BrushFixture, ImageBrushWithSameColoursOnlyChangesOpacity)
{
    brush.SetTextureImage(CZaraImage(7u), kRed, FALSE);
    // The baseline is read after the image is set, so whatever that step freed doesn't count in
    // the check below.
    const int nFreed = gm.brushes.nFreed;
    gm.CreateBrush(brush);
    // The colour is the same red and just the opacity differs, so the image survives and the
    // native brush is adjusted in place.
    brush.SetColors(kRed, CZaraColor(), 0, 0.4);
    EXPECT_EQ(1, gm.nOpacityCalls);
    EXPECT_EQ(nFreed, gm.brushes.nFreed);
    EXPECT_EQ(7u, brush.GetImage().GetResourceID());

    brush.SetColor(kBlue, 0.4);  // other colour: the image goes
    EXPECT_TRUE(brush.GetImage().IsEmpty());
}

// Anchoring a texture is part of the brush: it compares, copies, and a
// change of it makes the native brush afresh.
TEST_F(BrushFixture, ATexturesAnchoringIsPartOfTheBrush)
{
    brush.SetTextureImage(CZaraImage(7u), kRed, FALSE);
    EXPECT_FALSE(brush.IsImageAnchored());
    CZaraBrush anchored;
    anchored.SetTextureImage(CZaraImage(7u), kRed, FALSE, TRUE);
    EXPECT_TRUE(anchored.IsImageAnchored());
    EXPECT_FALSE(brush == anchored);
    CZaraBrush copy(anchored);
    EXPECT_TRUE(copy.IsImageAnchored());
    EXPECT_TRUE(copy == anchored);

    gm.CreateBrush(brush);
    const int nFreed = gm.brushes.nFreed;
    // Image, colour and opacity are those already set; the anchoring flag alone differs, and that
    // must be enough to free one native brush.
    brush.SetTextureImage(CZaraImage(7u), kRed, FALSE, TRUE);
    EXPECT_TRUE(brush.IsImageAnchored());
    EXPECT_EQ(nFreed + 1, gm.brushes.nFreed);
    brush.SetTextureImage(CZaraImage(7u), kRed, FALSE, TRUE);  // no change, nothing freed
    EXPECT_EQ(nFreed + 1, gm.brushes.nFreed);
}

TEST_F(BrushFixture, AssignmentFreesOnlyWhenDifferent)
{
    CZaraBrush same(kRed, 1.0);
    // Equal content has to be noticed before anything is released, so the native brush stays in
    // use.
    brush = same;
    EXPECT_EQ(0, gm.brushes.nFreed);

    CZaraBrush other(kRed, kBlue, 3, 0.5);
    brush = other;
    EXPECT_EQ(1, gm.brushes.nFreed);
    EXPECT_TRUE(brush == other);
    EXPECT_EQ(3, brush.GetGradientType());
}

// Setting stops leaves the two plain colours readable but replaces the gradient type: 1 becomes 2
// for linear stops, and radial stops give 8.
TEST(ZaraBrush, StopsKeepColoursAndMakeTheBrushNonEmpty)
{
    CZaraBrush brush;
    CZaraBrushGradientStops stops;
    stops.SetSize(2);
    EXPECT_EQ(CZaraColor(0.0, 0.0, 0.0, 1.0), stops[1].color);  // grown stops are opaque black
    stops[1] = CZaraBrushGradientStop(kBlue, 1.0);
    brush.SetColors(kRed, kBlue, 1, 1.0);
    brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                 CZaraTransformMatrices());
    EXPECT_EQ(kRed, brush.GetColor());
    EXPECT_EQ(kBlue, brush.GetGradientColor());
    EXPECT_EQ(2, brush.GetGradientType());

    CZaraBrush stopsOnly;
    // The setter takes centre, radius, focal point, while the getters number the focal point 2 and
    // the radius 3. The unequal values (10, 20) and (40, 40) would reveal a swap.
    stopsOnly.SetRadialGradientStops(stops, CZaraBrushGradientPoint(50, 50), CZaraBrushGradientPoint(10, 20),
                                     CZaraBrushGradientPoint(40, 40), CZaraTransformMatrices());
    EXPECT_FALSE(stopsOnly.IsEmpty());
    EXPECT_EQ(8, stopsOnly.GetGradientType());
    EXPECT_EQ(CZaraBrushGradientPoint(10, 20), stopsOnly.GetGradientPoint3());  // radius
    EXPECT_EQ(CZaraBrushGradientPoint(40, 40), stopsOnly.GetGradientPoint2());  // focal

    // The plain colour replaces the stops even when the colours match.
    stopsOnly.SetColors(stopsOnly.GetColor(), stopsOnly.GetGradientColor(), 8, 1.0);
    EXPECT_TRUE(stopsOnly.GetGradientStops().IsEmpty());
}

TEST(ZaraBrush, EqualityAndAssignmentCoverStopsPointsAndTransforms)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(kRed, 0.0));
    stops.Add(CZaraBrushGradientStop(kBlue, 1.0));

    CZaraBrush a;
    CZaraBrush b;
    a.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                             CZaraTransformMatrices());
    b.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(0, 100),
                             CZaraTransformMatrices());
    // Both brushes have the same stops and start point; one runs across to (100, 0), the other
    // down to (0, 100).
    EXPECT_FALSE(a == b);  // another direction is another fill
    b = a;
    EXPECT_EQ(CZaraBrushGradientPoint(100, 0), b.GetGradientPoint2());

    // A solid brush and the same brush with stops differ both ways round.
    CZaraBrush solid(CZaraColor(), 1.0);
    // Type 2 is what linear stops set, so the gradient type can't account for the difference and
    // the stops have to.
    solid.SetColors(CZaraColor(), CZaraColor(), 2, 1.0);
    // Checked both ways round, because a comparison that walks just the left side's stops would
    // find none in the solid brush and call the two equal.
    EXPECT_FALSE(solid == a);
    EXPECT_FALSE(a == solid);
    solid = a;
    EXPECT_EQ(2, solid.GetGradientStops().GetSize());

    CZaraTransformMatrices transforms;
    transforms.SetSize(1);
    transforms[0].SetRotate(30.0);
    CZaraBrush rotated;
    rotated.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                   transforms);
    // The rotation by 30 degrees is the sole difference from the first brush.
    EXPECT_FALSE(rotated == a);
}

// A copied brush takes over the description and nothing that belongs to a manager: no native brush
// or image, no link, and no mark that transforms are applied.
TEST(ZaraBrush, CopyHasNoNativeObjectsAndTransformsNotApplied)
{
    CountingGraphicsManager gm;
    CZaraBrush src(kRed, 1.0);
    src.SetTextureImage(CZaraImage(5u), kRed, TRUE);
    gm.CreateBrush(src);
    gm.CreateImage(src.GetImage());
    src.SetTransformsApplied(TRUE);

    CZaraBrush copy(src);
    EXPECT_TRUE(copy.IsNull());
    EXPECT_TRUE(copy.GetImage().IsNull());
    EXPECT_EQ(nullptr, copy.GetGraphicsManager());
    EXPECT_FALSE(copy.AreTransformsApplied());
    // Equality looks at the description, so a brush with native objects equals a copy without
    // them.
    EXPECT_TRUE(copy == src);
    // Copying the brush must not copy its native image either, unlike assigning one image to
    // another, which goes through the manager.
    EXPECT_EQ(0, gm.nCopyImageCalls);
}

TEST(ZaraBrush, ChangesOfColourFreeTheNativeBrush)
{
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*change)(CZaraBrush&);
    };
    const Case cases[] = {
        {"MakeInverted", [](CZaraBrush& b) { b.MakeInverted(); }},
        {"MakeGray", [](CZaraBrush& b) { b.MakeGray(1.0); }},
        {"MakeDarker", [](CZaraBrush& b) { b.MakeDarker(0.3); }},
        {"MixWith", [](CZaraBrush& b) { b.MixWith(CZaraBrush(CZaraColor(0.0, 1.0, 0.0, 1.0), 1.0), 0.5); }},
        {"ConvertToOpacityMask", [](CZaraBrush& b) { b.ConvertToOpacityMask(0.5); }},
    };
    for (const Case& c : cases) {
        // A new manager and brush for each case keep the count at one and stop one change from
        // building on another.
        CountingGraphicsManager gm;
        CZaraBrush brush(kRed, kBlue, 1, 0.8);
        gm.CreateBrush(brush);
        c.change(brush);
        EXPECT_EQ(1, gm.brushes.nFreed) << c.name;
    }
}

TEST(ZaraBrush, OpacityMaskCarriesTransparency)
{
    CZaraBrush brush(CZaraColor(1.0, 0.0, 0.0, 0.5), 0.8);
    brush.ConvertToOpacityMask();
    EXPECT_EQ(CZaraColor(1.0, 1.0, 1.0, 1.0), brush.GetColor());
    // The colour's alpha and the brush opacity are multiplied, 0.5 * 0.8 = 0.4, while the colour
    // itself turns opaque white.
    EXPECT_DOUBLE_EQ(0.4, brush.GetOpacity());

    CZaraBrush stopped;
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(CZaraColor(0.0, 0.0, 1.0, 0.5), 0.0));
    stops.Add(CZaraBrushGradientStop(CZaraColor(0.0, 1.0, 0.0, 1.0), 1.0));
    stopped.SetLinearGradientStops(stops, CZaraBrushGradientPoint(), CZaraBrushGradientPoint(100, 0),
                                   CZaraTransformMatrices());
    stopped.ConvertToOpacityMask(0.6);
    // With stops the transparency goes into each stop's alpha, scaled by the argument: 0.5 * 0.6 =
    // 0.3 and 1.0 * 0.6 = 0.6.
    EXPECT_EQ(CZaraColor(1.0, 1.0, 1.0, 0.3), stopped.GetGradientStops()[0].color);
    EXPECT_EQ(CZaraColor(1.0, 1.0, 1.0, 0.6), stopped.GetGradientStops()[1].color);
}

// A resource marked keep-alive before its native brush is made still gets the link to the manager,
// but it is left out of the manager's list.
TEST(ZaraGraphicsResource, KeepAliveResourceNeverEntersTheList)
{
    CountingGraphicsManager gm;
    CZaraBrush brush(kRed, 1.0);
    brush.SetKeepAlive(TRUE);
    gm.CreateBrush(brush);
    EXPECT_EQ(&gm, brush.GetGraphicsManager());
    EXPECT_FALSE(brush.IsNull());
    EXPECT_EQ(0, gm.GetResourceCount());
    // Detaching something that was never in the list must leave the count as it is, at zero.
    gm.DetachResource(&brush);
    EXPECT_EQ(0, gm.GetResourceCount());
    brush.SetKeepAlive(FALSE);
    brush.Destroy();
}

// A resource belongs to one manager at a time. Creating it with the second has to take it off the
// first one's list, or the first would later release something it no longer owns.
TEST(ZaraGraphicsResource, ResourceMovesFromOneManagerToAnother)
{
    CountingGraphicsManager gm1;
    CountingGraphicsManager gm2;
    CZaraStrokeStyle style;
    gm1.CreateStrokeStyle(style);
    gm2.CreateStrokeStyle(style);
    EXPECT_FALSE(gm1.HasResource(&style));
    EXPECT_TRUE(gm2.HasResource(&style));
    EXPECT_EQ(&gm2, style.GetGraphicsManager());
}

// One resource of each kind is registered, and the counters are kept apart by kind, so a kind left
// out of the release shows up on its own line.
TEST(ZaraGraphicsResource, ReleaseResourcesFreesEveryKindAndUnlinks)
{
    CountingGraphicsManager gm;
    CZaraBrush brush(kRed, 1.0);
    CZaraStrokeStyle style;
    CZaraImage image(3u);
    gm.CreateBrush(brush);
    gm.CreateStrokeStyle(style);
    gm.CreateImage(image);
    gm.ReleaseResources();
    EXPECT_EQ(0, gm.GetResourceCount());
    EXPECT_EQ(1, gm.brushes.nFreed);
    EXPECT_EQ(1, gm.strokes.nFreed);
    EXPECT_EQ(1, gm.images.nFreed);
    EXPECT_EQ(nullptr, brush.GetGraphicsManager());
    EXPECT_EQ(nullptr, image.GetGraphicsManager());
}

TEST(ZaraStrokeStyle, DotsOfThinLinesGetSquareCaps)
{
    CZaraStrokeStyle dotted(0, 0, 0, 0, 10.0f, CZaraStrokeStyle::DASH_DOT, 0.0f);
    EXPECT_EQ(CZaraStrokeStyle::CAP_SQUARE, dotted.GetDashCap());
    // A flat cap asked for explicitly doesn't take effect on this dotted style; the cap stays
    // square.
    dotted.SetDashCap(CZaraStrokeStyle::CAP_FLAT);
    EXPECT_EQ(CZaraStrokeStyle::CAP_SQUARE, dotted.GetDashCap());

    CZaraStrokeStyle thick(0, 0, 0, 0, 10.0f, CZaraStrokeStyle::DASH_SOLID, 0.0f);
    thick.SetDashStyle(CZaraStrokeStyle::DASH_DOT);
    EXPECT_EQ(CZaraStrokeStyle::CAP_SQUARE, thick.GetDashCap());

    CZaraStrokeStyle wide(0, 0, 0, 0, 10.0f, CZaraStrokeStyle::DASH_SOLID, 0.0f);
    CZaraDashArray none;
    wide.SetCustomDashes(none);
    // Even an empty dash array switches the style to custom.
    EXPECT_EQ(CZaraStrokeStyle::DASH_CUSTOM, wide.GetDashStyle());
    wide.SetDashStyle(CZaraStrokeStyle::DASH_DOT, 0.0f);
    wide.SetDashCap(CZaraStrokeStyle::CAP_SQUARE);
    wide.SetDashCap(CZaraStrokeStyle::CAP_ROUND);
    wide.AdjustDashCap(3.0);
    // The round cap set last survives the adjustment for 3.0, so the square cap is not forced on
    // dots in every case.
    EXPECT_EQ(CZaraStrokeStyle::CAP_ROUND, wide.GetDashCap());

    const CZaraStrokeStyle usual;
    EXPECT_FLOAT_EQ(10.0f, usual.GetMiterLimit());
    EXPECT_EQ(0, usual.GetDashStyle());
}

// The two arrays have the same length and differ in their first value, so comparing sizes alone
// would not tell the styles apart.
TEST(ZaraStrokeStyle, CustomDashesTakePartInEqualityAndAssignment)
{
    CZaraDashArray dashes1;
    dashes1.Add(2.0f);
    dashes1.Add(1.0f);
    CZaraDashArray dashes2;
    dashes2.Add(4.0f);
    dashes2.Add(1.0f);
    CZaraStrokeStyle a;
    CZaraStrokeStyle b;
    a.SetCustomDashes(dashes1);
    b.SetCustomDashes(dashes2);
    EXPECT_FALSE(a == b);

    CountingGraphicsManager gm;
    gm.CreateStrokeStyle(a);
    a = b;
    // The assigned dashes differ from those the native style was made with, so it is freed once.
    EXPECT_EQ(1, gm.strokes.nFreed);
    ASSERT_EQ(2, a.GetCustomDashes().GetSize());
    EXPECT_FLOAT_EQ(4.0f, a.GetCustomDashes()[0]);
}

TEST(ZaraStrokeStyle, SettersFreeTheNativeStyleOnlyOnChange)
{
    CountingGraphicsManager gm;
    CZaraStrokeStyle style;
    gm.CreateStrokeStyle(style);
    // These three values are the ones a default style already has, so the setters must leave the
    // native style in place.
    style.SetStartCap(0);
    style.SetLineJoin(0);
    style.SetDashOffset(0.0f);
    EXPECT_EQ(0, gm.strokes.nFreed);
    style.SetEndCap(CZaraStrokeStyle::CAP_ROUND);
    EXPECT_EQ(1, gm.strokes.nFreed);
    // A changed stroke style also drops its link, in contrast to a brush, which keeps it after
    // SetColor.
    EXPECT_EQ(nullptr, style.GetGraphicsManager());
}

// A path alone makes an image non-empty, but a size alone doesn't, as it names nothing to load.
TEST(ZaraImage, EmptinessAndEffects)
{
    CZaraImage pathOnly;
    pathOnly.SetPath(L"C:\\images\\a.png");
    EXPECT_FALSE(pathOnly.IsEmpty());
    CZaraImage sizeOnly;
    sizeOnly.SetDestSize(CZaraSize(16, 16));
    EXPECT_TRUE(sizeOnly.IsEmpty());

    CZaraImage image(1u);
    image.MakeLighter(1.5);
    // The effect is a single number with 1.0 as neutral. Lighter adds an amount held to at most 1,
    // so 1.5 gives 2.0; darker with -1.0 is held at 0.0.
    EXPECT_DOUBLE_EQ(2.0, image.GetColorEffect());
    image.MakeDarker(-1.0);
    EXPECT_DOUBLE_EQ(0.0, image.GetColorEffect());
    image.MakePale(0.4);
    // Pale 0.4 gives 2 + 0.4 = 2.4 although the value before was 0.0, so each call sets the effect
    // afresh instead of adding to it.
    EXPECT_DOUBLE_EQ(2.4, image.GetColorEffect());
    image.SetThemeColor(kRed);
    image.ResetEffects();
    EXPECT_DOUBLE_EQ(1.0, image.GetColorEffect());
    EXPECT_TRUE(image.GetThemeColor().IsEmpty());
}

TEST(ZaraImage, DestSizeAndPathFreeTheNativeImageOnlyOnChange)
{
    CountingGraphicsManager gm;
    CZaraImage image(1u);
    // Set before the native image is made, so that repeating the same size below is no change.
    image.SetDestSize(CZaraSize(16, 16));
    gm.CreateImage(image);
    image.SetDestSize(CZaraSize(16, 16));
    EXPECT_EQ(0, gm.images.nFreed);
    image.SetDestSize(CZaraSize(32, 32));
    EXPECT_EQ(1, gm.images.nFreed);

    gm.CreateImage(image);
    image.SetPath(L"b.png");
    EXPECT_EQ(2, gm.images.nFreed);
}

// The size is asked of a manager: without one it is empty, with one passed in it comes from that,
// and after CreateImage the linked manager answers without being named.
TEST(ZaraImage, SizeComesFromAManager)
{
    CZaraImage image(1u);
    EXPECT_EQ(CZaraSize(), image.GetSize());
    CountingGraphicsManager gm;
    gm.sizeImage = CZaraSize(24, 12);
    EXPECT_EQ(CZaraSize(24, 12), image.GetSize(&gm));
    gm.CreateImage(image);
    EXPECT_EQ(CZaraSize(24, 12), image.GetSize());
}

TEST(ZaraImage, ResourceTypeIsOwnedAndComparedByValue)
{
    CString strType1 = L"PNG";
    CString strType2 = L"PNG";
    CZaraImage a(10u, strType1);
    const CZaraImage b(10u, strType2);
    // Overwriting the caller's string shows that the image keeps its own copy of the text and
    // doesn't point into the CString.
    strType1 = L"garbage that replaced the caller's text";
    EXPECT_STREQ(L"PNG", a.GetResourceType());
    EXPECT_TRUE(a == b);

    const CZaraImage c(10u, RT_BITMAP);
    // RT_BITMAP is a small number cast to a pointer, not text. It has to be kept and compared as
    // that value, since reading it as a string would fault.
    EXPECT_EQ(RT_BITMAP, c.GetResourceType());
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(c == CZaraImage(10u, RT_BITMAP));
}

// Assigning an image that has a native object asks the source's manager for a copy, so the target
// gets its own native image and a link to the same manager.
TEST(ZaraImage, AssignmentCopiesTheNativeImageThroughTheSourcesManager)
{
    CountingGraphicsManager gm;
    CZaraImage src(4u);
    gm.CreateImage(src);
    CZaraImage dest;
    dest = src;
    EXPECT_EQ(1, gm.nCopyImageCalls);
    EXPECT_FALSE(dest.IsNull());
    EXPECT_EQ(&gm, dest.GetGraphicsManager());
    EXPECT_TRUE(dest == src);

    CZaraImage plain(9u);
    dest = plain;  // the copied native image is freed, none is made
    // The source has no native image, so the target must give up the one it held and not go on
    // showing the old picture.
    EXPECT_TRUE(dest.IsNull());
    EXPECT_EQ(1, gm.images.nFreed);

    src.Clear();
    EXPECT_TRUE(src.IsEmpty());
    EXPECT_TRUE(src.IsNull());
}

}  // namespace

namespace {

// Repeated calls must return the same object, since callers may hold the reference. A copied brush
// gets a list of its own, so a change through one brush doesn't reach the other.
TEST(ZaraBrush, ImageListIsMadeOnceAndNotShared)
{
    CZaraBrush brush(kRed, 1.0);
    CZaraToolBarImages& list = brush.GetImageList();
    EXPECT_EQ(&list, &brush.GetImageList());
    const CZaraBrush copy(brush);
    EXPECT_NE(&list, &copy.GetImageList());
}

}  // namespace

}  // namespace graphics_resource_test_unit
