/*
 * Draws through the GDI back end on small bitmap canvases and reads the pixels back, and asks GDI
 * itself what kind of handle a brush holds after a call. The first group shares a fixture's canvas
 * and manager within a test, so a test that draws several scenes refills the canvas with white
 * between them. The frame tests build their own canvas and manager, because they depend on when a
 * frame opens and closes. An off-screen manager hands its picture to the image when it is
 * destroyed, so those tests destroy it before they look at the image.
 */
#include "RenderTestSupport.h"

#include "CZaraGraphicsManagerGdiPlus.h"
#include "CZaraImage.h"
#include "CZaraStrokeStyle.h"

#include <limits>
#include <memory>

namespace {

// ---- lines and pens

TEST_F(GdiCanvasTest, HorizontalThinLineIsCrispEvenWithAntialiasing)
{
    // The check means something only with antialiasing on: with it off, a line without blended
    // pixels would prove nothing.
    ASSERT_TRUE(manager.IsAntialiasingEnabled());
    manager.DrawLine(CZaraPoint(10, 20), CZaraPoint(80, 20), CZaraBrush(Opaque(kBlack)), 1.0);
    // The end point is not drawn, as usual for GDI lines: x runs from 10 to 79, which gives the 70
    // pixels counted below.
    for (int x = 10; x < 80; ++x)
        EXPECT_EQ(kBlack, canvas.Pixel(x, 20)) << x;
    EXPECT_EQ(0, CountBetween(kBlack, kWhite, 0));
    EXPECT_EQ(70, canvas.CountNot(kWhite, 0));
}

TEST_F(GdiCanvasTest, SlantedThinLineIsAntialiasedButWideOneIsNot)
{
    // The line falls 27 rows over 70 columns, so it keeps crossing between rows, and smoothing has
    // to leave mixed shades along it.
    manager.DrawLine(CZaraPoint(10, 10), CZaraPoint(80, 37), CZaraBrush(Opaque(kBlack)), 1.0);
    EXPECT_GT(CountBetween(kBlack, kWhite, 0), 20);

    canvas.Fill(kWhite);
    manager.DrawLine(CZaraPoint(10, 10), CZaraPoint(80, 37), CZaraBrush(Opaque(kBlack)), 2.0);
    // The count goes with the next check: without it, a wide line that drew nothing would also
    // pass as having no mixed shades.
    EXPECT_GT(canvas.CountNot(kWhite, 0), 70);
    EXPECT_EQ(0, CountBetween(kBlack, kWhite, 0));

    // Without antialiasing a thin slanted line is a plain GDI line too.
    canvas.Fill(kWhite);
    manager.EnableAntialiasing(FALSE);
    manager.DrawLine(CZaraPoint(10, 10), CZaraPoint(80, 37), CZaraBrush(Opaque(kBlack)), 1.0);
    // The line spans 70 columns with about one pixel in each, so more than 60 shows that it was
    // drawn nearly whole.
    EXPECT_GT(canvas.CountNot(kWhite, 0), 60);
    EXPECT_EQ(0, CountBetween(kBlack, kWhite, 0));
}

TEST_F(GdiCanvasTest, DashedPensAreGeometricOnlyWhenWide)
{
    CZaraStrokeStyle dashed;
    dashed.SetDashStyle(CZaraStrokeStyle::DASH_DASH);
    CZaraBrush brush(Opaque(kBlue));

    manager.DrawLine(CZaraPoint(10, 50), CZaraPoint(90, 50), brush, 3.0, &dashed);
    // The brush keeps the pen of its last outline as its native handle, so the pen can be
    // inspected once the line is drawn.
    HGDIOBJ hPen = (HGDIOBJ)brush.GetHandle();
    ASSERT_NE(nullptr, hPen);
    // The handle's type is settled first because it decides which record GetObject fills:
    // EXTLOGPEN for an extended pen, LOGPEN for a plain one.
    ASSERT_EQ(OBJ_EXTPEN, (int)::GetObjectType(hPen));
    EXTLOGPEN elp = {};
    ASSERT_NE(0, ::GetObject(hPen, sizeof(elp), &elp));
    // The pen style packs its type, dash pattern, caps and joins into one value, so each part is
    // masked out before it is compared.
    EXPECT_EQ((DWORD)PS_GEOMETRIC, elp.elpPenStyle & PS_TYPE_MASK);
    EXPECT_EQ((DWORD)PS_DASH, elp.elpPenStyle & PS_STYLE_MASK);
    EXPECT_EQ(3u, elp.elpWidth);
    EXPECT_EQ(3, brush.GetPenWidth());
    // A dashed line leaves gaps on the row.
    int nBlue = 0;
    // The row has 80 pixels from 10 to 89. At most 74 may be blue, so at least 6 must belong to
    // gaps.
    for (int x = 10; x < 90; ++x)
        nBlue += canvas.Pixel(x, 50) == kBlue ? 1 : 0;
    EXPECT_GT(nBlue, 20);
    EXPECT_LT(nBlue, 75);

    manager.DrawLine(CZaraPoint(10, 60), CZaraPoint(90, 60), brush, 1.0, &dashed);
    // The handle has to be fetched again: the change from width 3 to 1 replaced the pen, and the
    // earlier value no longer describes the brush.
    hPen = (HGDIOBJ)brush.GetHandle();
    ASSERT_EQ(OBJ_PEN, (int)::GetObjectType(hPen));
    LOGPEN lp = {};
    ASSERT_NE(0, ::GetObject(hPen, sizeof(lp), &lp));
    EXPECT_EQ((UINT)PS_DASH, lp.lopnStyle);
    EXPECT_EQ(PS_DASH, brush.GetPenStyle());

    // The same width and style reuse the pen.
    manager.DrawLine(CZaraPoint(10, 70), CZaraPoint(90, 70), brush, 1.0, &dashed);
    EXPECT_EQ(hPen, (HGDIOBJ)brush.GetHandle());
}

// GDI draws its own four patterns only: a style of custom dashes (with its
// offset, caps and joins) is a solid line, in the brush's colour and never
// with the pen the DC happened to hold.
TEST_F(GdiCanvasTest, CustomDashesDrawASolidLine)
{
    // A thick red pen stays selected in the DC as a marker: if the manager drew without selecting
    // its own pen, the row would come out red instead of blue.
    HPEN hRed = ::CreatePen(PS_SOLID, 5, kRed);
    HGDIOBJ hOld = ::SelectObject(canvas.DC().GetSafeHdc(), hRed);
    struct {
        int nDashes;
        double dWidth;
    } const cases[] = {{2, 1.0}, {4, 2.0}, {17, 3.0}, {40, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nDashes << " dashes, width " << c.dWidth);
        canvas.Fill(kWhite);
        CZaraDashArray dashes;
        // Lengths repeat as 3, 2, 2, so four dashes are 3, 2, 2, 3. The pattern is uneven, and the
        // gaps would show as white pixels if it were honoured.
        for (int i = 0; i < c.nDashes; ++i)
            dashes.Add(i % 3 == 0 ? 3.0f : 2.0f);
        CZaraStrokeStyle style;
        style.SetCustomDashes(dashes);
        style.SetDashOffset(1.5f);
        style.SetDashCap(CZaraStrokeStyle::CAP_ROUND);
        ASSERT_EQ(CZaraStrokeStyle::DASH_CUSTOM, style.GetDashStyle());
        CZaraBrush brush(Opaque(kBlue));
        manager.DrawLine(CZaraPoint(2, 50), CZaraPoint(98, 50), brush, c.dWidth, &style);
        // Each pixel from 2 to 97 must be blue, so one gap anywhere fails the test and its column
        // is printed.
        for (int x = 2; x < 98; ++x)
            EXPECT_EQ(kBlue, canvas.Pixel(x, 50)) << x;
        EXPECT_EQ(PS_SOLID, brush.GetPenStyle());
        EXPECT_EQ(0, CountBetween(kBlue, kWhite, 0));
    }
    ::SelectObject(canvas.DC().GetSafeHdc(), hOld);
    ::DeleteObject(hRed);
}

// A brush whose native handle another back end made keeps it: the outline
// is drawn with a pen of the brush's colour, never with that handle taken
// for a pen nor with the pen the DC happened to hold.
TEST_F(GdiCanvasTest, BrushOfAnotherBackEndOutlinesInItsColourAndKeepsItsHandle)
{
    DibCanvas canvasOther(20, 20, kWhite);
    // Declared outside the loop, this manager outlives each brush that holds one of its handles.
    CZaraGraphicsManagerGdiPlus other(&canvasOther.DC(), FALSE);
    HPEN hRed = ::CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ hOld = ::SelectObject(canvas.DC().GetSafeHdc(), hRed);
    const double widths[] = {0.0, 1.0, 2.0};
    for (double dWidth : widths) {
        SCOPED_TRACE(dWidth);
        canvas.Fill(kWhite);
        CZaraBrush brush(Opaque(kBlue));
        // The brush has to belong to the other manager before the GDI manager sees it; otherwise
        // the GDI manager would simply make a handle of its own.
        ASSERT_NE(nullptr, other.CreateBrush(brush));
        // What the other back end keeps in the brush (its record of the
        // native brush), which the GDI back end must leave alone.
        const LPVOID hForeign = brush.GetHandle();
        ASSERT_NE(nullptr, hForeign);
        manager.DrawRectangle(CZaraRect(10, 10, 60, 40), brush, dWidth);
        // The outline runs from 10 to 60 across and 10 to 40 down. The loops stay two pixels clear
        // of the corners, where the pen width affects the shape.
        for (int x = 12; x < 58; ++x)
            EXPECT_EQ(kBlue, canvas.Pixel(x, 10)) << x;
        for (int y = 12; y < 38; ++y)
            EXPECT_EQ(kBlue, canvas.Pixel(10, y)) << y;
        EXPECT_EQ(0, CountBetween(kBlue, kWhite, 0));
        EXPECT_EQ(hForeign, brush.GetHandle());
        EXPECT_EQ(&other, brush.GetGraphicsManager());
    }
    ::SelectObject(canvas.DC().GetSafeHdc(), hOld);
    ::DeleteObject(hRed);
}

// A brush holds one native handle at a time, and each use that needs another kind or width
// replaces it. Pen width 0 is what the brush reports while it holds a fill brush.
TEST_F(GdiCanvasTest, BrushSwapsItsHandleBetweenFillAndPen)
{
    CZaraBrush brush(Opaque(kRed));
    manager.FillRectangle(CZaraRect(0, 0, 10, 10), brush);
    ASSERT_EQ(OBJ_BRUSH, (int)::GetObjectType((HGDIOBJ)brush.GetHandle()));
    EXPECT_EQ(0, brush.GetPenWidth());
    EXPECT_EQ(&manager, brush.GetGraphicsManager());

    manager.DrawLine(CZaraPoint(0, 20), CZaraPoint(50, 20), brush, 2.0);
    ASSERT_EQ(OBJ_PEN, (int)::GetObjectType((HGDIOBJ)brush.GetHandle()));
    EXPECT_EQ(2, brush.GetPenWidth());
    HGDIOBJ hPen = (HGDIOBJ)brush.GetHandle();

    manager.DrawLine(CZaraPoint(0, 30), CZaraPoint(50, 30), brush, 4.0);
    // The kind is still a pen, but width 4 differs from the cached 2, so the old pen must not be
    // reused.
    EXPECT_NE(hPen, (HGDIOBJ)brush.GetHandle());
    EXPECT_EQ(4, brush.GetPenWidth());

    manager.FillRectangle(CZaraRect(20, 0, 30, 10), brush);
    ASSERT_EQ(OBJ_BRUSH, (int)::GetObjectType((HGDIOBJ)brush.GetHandle()));
    EXPECT_EQ(0, brush.GetPenWidth());
    EXPECT_EQ(kRed, canvas.Pixel(25, 5));
    // Four draws needed a fill brush, two pens and a fill brush again, yet one resource remains:
    // each replaced handle has left the manager's count.
    EXPECT_EQ(1, manager.GetResourceCount());
}

// A line narrower than half a pixel records the pen width 0 that a fill
// brush records too; the brush still hands out the right kind of handle.
TEST_F(GdiCanvasTest, HairlineAndFillShareABrushInEitherOrder)
{
    const struct {
        const char* what;
        bool bFillFirst;
    } cases[] = {{"fill, then line", true}, {"line, then fill", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Fill(kWhite);
        CZaraBrush brush(Opaque(kRed));
        // Remembered so the end of the case can show that neither call left its own brush selected
        // in the DC.
        const HGDIOBJ hOldBrush = ::GetCurrentObject(canvas.DC().GetSafeHdc(), OBJ_BRUSH);
        for (int nStep = 0; nStep < 2; ++nStep) {
            // With bFillFirst true, step 0 fills and step 1 outlines. With it false, step 0
            // compares true with false and outlines, and step 1 compares false with false and
            // fills.
            if ((nStep == 0) == c.bFillFirst)
                manager.FillRectangle(CZaraRect(10, 10, 30, 30), brush);
            else
                manager.DrawRectangle(CZaraRect(50, 10, 80, 40), brush, 0.3);
        }
        EXPECT_EQ(kRed, canvas.Pixel(20, 20));
        EXPECT_EQ(kRed, canvas.Pixel(65, 10));
        EXPECT_EQ(kRed, canvas.Pixel(50, 25));
        // The inside of the outline must stay white: the red fill brush that shares this object
        // must not fill the rectangle as well.
        EXPECT_EQ(kWhite, canvas.Pixel(65, 25));
        EXPECT_EQ(hOldBrush, ::GetCurrentObject(canvas.DC().GetSafeHdc(), OBJ_BRUSH));
        // The native handle is released while its manager is alive, and the next order starts with
        // nothing cached.
        manager.DestroyBrush(brush);
    }
}

TEST_F(GdiCanvasTest, ScatterDrawsOnePlusSignPerPoint)
{
    CZaraPointsArray points;
    points.Add(CZaraPoint(20, 20));
    manager.DrawScatter(points, CZaraBrush(Opaque(kBlack)), 4.0);
    // The pixel count of a single sign serves as the unit for the three-point drawing below.
    const int nOne = canvas.CountNot(kWhite, 0);
    EXPECT_EQ(kBlack, canvas.Pixel(20, 20));
    // The arms reach 3 pixels left and down from the centre, while the diagonal pixel (17, 17)
    // stays white. That tells a plus sign from a filled square or a diagonal cross.
    EXPECT_EQ(kBlack, canvas.Pixel(17, 20));
    EXPECT_EQ(kBlack, canvas.Pixel(20, 23));
    EXPECT_EQ(kWhite, canvas.Pixel(17, 17));
    EXPECT_GE(nOne, 14);

    canvas.Fill(kWhite);
    points.Add(CZaraPoint(50, 50));
    points.Add(CZaraPoint(80, 30));
    manager.DrawScatter(points, CZaraBrush(Opaque(kBlack)), 4.0);
    // The points lie 30 columns apart, so the signs cannot overlap and the count is exactly three
    // times one sign. A line joining the points would raise it.
    EXPECT_EQ(3 * nOne, canvas.CountNot(kWhite, 0));
    EXPECT_EQ(kBlack, canvas.Pixel(80, 30));
}

TEST_F(GdiCanvasTest, OnePointPolylineDrawsNothing)
{
    CZaraPointsArray points;
    points.Add(CZaraPoint(20, 20));
    manager.DrawLines(points, CZaraBrush(Opaque(kBlack)), 3.0);
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
    // The second point makes one segment from x 20 to 60, checked at its middle, so the empty
    // result above came from the number of points and not from the row.
    points.Add(CZaraPoint(60, 20));
    manager.DrawLines(points, CZaraBrush(Opaque(kBlack)), 1.0);
    EXPECT_EQ(kBlack, canvas.Pixel(40, 20));
}

TEST_F(GdiCanvasTest, ArcsWithZeroRadiusDrawNothingAndDirectionsComplement)
{
    manager.DrawArc(CZaraEllipse(CZaraPoint(50, 50), 0, 20), 0, 90, FALSE, CZaraBrush(Opaque(kBlack)), 3.0);
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));

    // 0 to 90 counter-clockwise is the upper right quarter; clockwise the rest.
    manager.DrawArc(CZaraEllipse(CZaraPoint(50, 50), 30, 30), 0, 90, FALSE, CZaraBrush(Opaque(kBlack)), 3.0);
    // This pixel is 21 right of and 21 above the centre, about 29.7 away, which lies within a
    // 3-wide pen on radius 30. Pixel (29, 71) is its mirror image in the lower left quarter.
    EXPECT_EQ(kBlack, canvas.Pixel(71, 29));
    EXPECT_EQ(kWhite, canvas.Pixel(29, 71));
    canvas.Fill(kWhite);
    manager.DrawArc(CZaraEllipse(CZaraPoint(50, 50), 30, 30), 0, 90, TRUE, CZaraBrush(Opaque(kBlack)), 3.0);
    EXPECT_EQ(kWhite, canvas.Pixel(71, 29));
    EXPECT_EQ(kBlack, canvas.Pixel(29, 71));
}

TEST_F(GdiCanvasTest, TransformsAndLayersHaveNoEffect)
{
    manager.SetRotateTransform(90, CZaraPoint(50, 50));
    manager.PushTransform();
    // The pop reports failure even right after a push, because this back end keeps no transforms.
    EXPECT_FALSE(manager.PopTransform());
    manager.FillRectangle(CZaraRect(10, 10, 20, 20), CZaraBrush(Opaque(kRed)));
    EXPECT_EQ(kRed, canvas.Pixel(15, 15));
    // The 10 by 10 square covers 100 pixels in its original place. A quarter turn about (50, 50)
    // would have moved it away from (15, 15).
    EXPECT_EQ(100, canvas.CountNot(kWhite, 0));
    EXPECT_EQ(nullptr, manager.CreateStrokeStyle(CZaraStrokeStyle()));
    EXPECT_TRUE(manager.IsValid());
    EXPECT_EQ(CZaraGraphicsManager::TYPE_GDI, manager.GetType());
}

TEST_F(GdiCanvasTest, HugeAndNonFiniteCoordinatesDrawNothingOrClamp)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CZaraBrush brush(Opaque(kBlack));
    // Each call carries one bad value in a different place: a point, a rectangle edge, a radius, a
    // colour channel, the brush's second argument or the alpha. The single count afterwards covers
    // all eight, so none may leave a mark.
    manager.DrawLine(CZaraPoint(nan, 10), CZaraPoint(50, 10), brush, 2.0);
    manager.DrawLine(CZaraPoint(inf, 10), CZaraPoint(50, 10), brush, 1.0);
    manager.FillRectangle(CZaraRect(0, 0, inf, 50), brush);
    manager.FillEllipse(CZaraEllipse(CZaraPoint(50, 50), nan, 10), brush);
    manager.DrawRectangle(CZaraRect(nan, 0, 10, 10), brush);
    manager.FillRectangle(CZaraRect(0, 0, 10, 10), CZaraBrush(CZaraColor(nan, 0, 0, 1)));
    manager.FillRectangle(CZaraRect(0, 0, 10, 10), CZaraBrush(Opaque(kRed), inf));
    manager.DrawLine(CZaraPoint(0, 10), CZaraPoint(50, 10), CZaraBrush(CZaraColor(0, 0, 0, nan)), 2.0);
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));

    // Beyond the range GDI accepts: held to it, so the visible part shows.
    manager.FillRectangle(CZaraRect(-1e300, 40, 1e300, 60), brush);
    // Unlike infinity, 1e300 is finite and gets clamped, so both edge columns are black. Row 30
    // lies above the band of rows 40 to 59 and shows that the vertical extent was kept.
    EXPECT_EQ(kBlack, canvas.Pixel(0, 50));
    EXPECT_EQ(kBlack, canvas.Pixel(99, 50));
    EXPECT_EQ(kWhite, canvas.Pixel(50, 30));
    manager.DrawLine(CZaraPoint(-1e12, 80), CZaraPoint(1e12, 80), brush, 3.0);
    EXPECT_EQ(kBlack, canvas.Pixel(50, 80));
    // Huge curves end without a crash.
    manager.DrawEllipse(CZaraEllipse(CZaraPoint(50, 50), 1e300, 1e300), brush, 1.0);
    manager.DrawEllipse(CZaraEllipse(CZaraPoint(50, 50), 1e300, 1e300), brush, 3.0);
    manager.FillEllipse(CZaraEllipse(CZaraPoint(50, 50), 1e300, 1e300), brush);
    manager.DrawArc(CZaraEllipse(CZaraPoint(50, 50), 1e300, 1e300), 0, 90, FALSE, brush, 1.0);
    manager.DrawArc(CZaraEllipse(CZaraPoint(50, 50), 1e300, 1e300), 0, 90, FALSE, brush, 3.0);
    manager.FillRoundedRectangle(CZaraRoundedRect(CZaraRect(-1e300, -1e300, 1e300, 1e300), 1e300, 1e300), brush);
}

// ---- frames and off-screen managers

TEST(GdiFrames, OffScreenManagerNeedsABoundDcAndAnArea)
{
    CZaraImage image;
    // Constructed without a DC, so there is nothing for an off-screen surface to be made from.
    CZaraGraphicsManagerGDI unbound;
    EXPECT_EQ(nullptr, unbound.CreateOffScreenManager(CZaraRect(0, 0, 10, 10), &image));

    DibCanvas canvas(50, 50);
    CZaraGraphicsManagerGDI manager(&canvas.DC(), FALSE);
    // A rectangle of exactly zero width or height is refused with null. One that is merely too
    // small or inverted still gets a manager, as the next test shows.
    EXPECT_EQ(nullptr, manager.CreateOffScreenManager(CZaraRect(5, 5, 5, 20), &image));
    EXPECT_EQ(nullptr, manager.CreateOffScreenManager(CZaraRect(5, 5, 20, 5), &image));
}

// A surface that cannot begin drawing gives a manager whose frame is not
// open: it draws nothing, and its image gets nothing.
TEST(GdiFrames, OffScreenManagerWhoseSurfaceCannotBeginDrawsNothing)
{
    const struct {
        const char* name;
        CZaraRect rect;
    } cases[] = {
        {"below one pixel wide", CZaraRect(0, 0, 0.5, 10)},
        {"below one pixel high", CZaraRect(0, 0, 10, 0.9)},
        {"turned inside out", CZaraRect(20, 20, 10, 10)},
        {"not finite", CZaraRect(0, 0, std::numeric_limits<double>::infinity(), 10)},
    };
    DibCanvas canvas(50, 50, kWhite);
    CZaraGraphicsManagerGDI manager(&canvas.DC(), FALSE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraImage image;
        // The caller owns the returned manager. The smart pointer frees it even if an assertion
        // leaves the test early.
        std::unique_ptr<CZaraGraphicsManager> pOff(manager.CreateOffScreenManager(c.rect, &image));
        ASSERT_NE(nullptr, pOff);
        EXPECT_EQ(&manager, pOff->GetParentManager());
        EXPECT_FALSE(static_cast<CZaraGraphicsManagerGDI*>(pOff.get())->IsDrawing());
        pOff->FillRectangle(CZaraRect(0, 0, 40, 40), CZaraBrush(Opaque(kRed)));
        // Destruction is the moment a surface would be handed to the image, so the size is asked
        // only afterwards; 0 by 0 means nothing arrived.
        pOff.reset();
        EXPECT_EQ(CZaraSize(0, 0), image.GetSize(&manager));
        // The fill must not fall through to the parent's canvas either.
        EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
    }
    // The parent still draws, and a sound surface still begins.
    CZaraImage image;
    // Declared after the image, so it is destroyed first, while the image and the parent manager
    // still exist.
    std::unique_ptr<CZaraGraphicsManager> pOff(manager.CreateOffScreenManager(CZaraRect(0, 0, 10, 10), &image));
    ASSERT_NE(nullptr, pOff);
    EXPECT_TRUE(static_cast<CZaraGraphicsManagerGDI*>(pOff.get())->IsDrawing());
}

TEST(GdiFrames, SecondBeginDrawFailsAndEndDrawClosesTheFrame)
{
    DibCanvas canvas(20, 20);
    CZaraGraphicsManagerGDI manager(&canvas.DC(), TRUE);
    EXPECT_FALSE(manager.IsDoubleBuffered());  // no window behind the DC
    // Binding the DC in the constructor already opened the frame, which is why the explicit
    // BeginDraw that follows is refused.
    EXPECT_TRUE(manager.IsDrawing());
    EXPECT_FALSE(manager.BeginDraw());
    manager.EndDraw();
    EXPECT_FALSE(manager.IsDrawing());
    // With the frame closed the fill is dropped, not kept for later. The same call after the next
    // BeginDraw does reach the canvas.
    manager.FillRectangle(CZaraRect(0, 0, 10, 10), CZaraBrush(Opaque(kRed)));
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
    EXPECT_TRUE(manager.BeginDraw());
    manager.FillRectangle(CZaraRect(0, 0, 10, 10), CZaraBrush(Opaque(kRed)));
    EXPECT_EQ(kRed, canvas.Pixel(5, 5));
}

TEST(GdiFrames, OffScreenSurfaceStartsWithTheParentsPixelsAndEndsInTheImage)
{
    DibCanvas canvas(60, 60, kWhite);
    canvas.DC().FillSolidRect(10, 10, 10, 10, kRed);
    CZaraGraphicsManagerGDI manager(&canvas.DC(), FALSE);
    CZaraImage image;
    // The surface covers parent columns 10 to 29 and rows 10 to 24, so the red block lands in its
    // top left 10 by 10 pixels.
    CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(10, 10, 30, 25), &image);
    ASSERT_NE(nullptr, pOff);
    EXPECT_EQ(&manager, pOff->GetParentManager());
    // Coordinates count from the surface's own corner, not the parent's: this paints columns 15 to
    // 19 over its full height.
    pOff->FillRectangle(CZaraRect(15, 0, 20, 15), CZaraBrush(Opaque(kBlue)));
    delete pOff;

    EXPECT_EQ(CZaraSize(20, 15), image.GetSize(&manager));
    EXPECT_EQ(&manager, image.GetGraphicsManager());
    // Image pixel (x, y) lands on (30 + x, 30 + y). So (46, 35) shows image pixel (16, 5) in the
    // blue strip, and (51, 46) would be (21, 16), outside the 20 by 15 image.
    manager.DrawImage(image, CZaraPoint(30, 30));
    EXPECT_EQ(kRed, canvas.Pixel(30, 30));  // the parent's red corner
    EXPECT_EQ(kRed, canvas.Pixel(39, 39));
    EXPECT_EQ(kWhite, canvas.Pixel(42, 32));  // the parent's white
    EXPECT_EQ(kBlue, canvas.Pixel(46, 35));   // drawn off-screen
    EXPECT_EQ(kWhite, canvas.Pixel(51, 46));  // beyond the image
}

// A GDI manager fills through images only by the class-wide switch: its
// blend-fill flag starts at 0; an off-screen manager takes it, with the
// feature bits, from its parent.
TEST(GdiFrames, OffScreenManagerTakesTheParentsBlendFill)
{
    DibCanvas canvas(40, 40, kWhite);
    CZaraGraphicsManagerGDI manager(&canvas.DC(), FALSE);
    EXPECT_EQ(0, manager.GetBlendFill());
    EXPECT_EQ(0, CZaraGraphicsManagerGDI().GetBlendFill());
    // Starting with 1 matters: it differs from the initial 0, so a match shows the value was
    // inherited. The second pass shows that a later change in the parent is followed too.
    for (int nBlendFill : {1, 0}) {
        SCOPED_TRACE(nBlendFill);
        manager.SetBlendFill(nBlendFill);
        CZaraImage image;
        CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(0, 0, 10, 10), &image);
        ASSERT_NE(nullptr, pOff);
        EXPECT_EQ(nBlendFill, pOff->GetBlendFill());
        delete pOff;
    }
}

TEST(GdiFrames, OffScreenSurfaceIsWhiteWithoutTheParentsDc)
{
    // Red tells the two outcomes apart: copied parent pixels would be red, a fresh surface white.
    DibCanvas canvas(40, 40, kRed);
    CZaraGraphicsManagerGDI manager(&canvas.DC(), FALSE);
    // Closing the frame leaves the parent without a DC to copy from, though it can still create
    // the surface.
    manager.EndDraw();
    CZaraImage image;
    CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(0, 0, 10, 10), &image);
    ASSERT_NE(nullptr, pOff);
    delete pOff;
    // The parent's frame must be open again, or drawing the image would leave no pixels to check.
    manager.BeginDraw();
    manager.DrawImage(image, CZaraPoint(20, 20));
    EXPECT_EQ(kWhite, canvas.Pixel(20, 20));
    EXPECT_EQ(kWhite, canvas.Pixel(29, 29));
    EXPECT_EQ(kRed, canvas.Pixel(30, 30));
}

TEST(GdiFrames, OffScreenClearFillsTheWholeSurface)
{
    DibCanvas canvas(60, 60, kWhite);
    CZaraGraphicsManagerGDI manager(&canvas.DC(), FALSE);
    CZaraImage image;
    // The rectangle starts at (10, 10) in the parent, but the surface runs from (0, 0) to (19,
    // 19). A clear shifted by that offset would miss part of it.
    CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(10, 10, 30, 30), &image);
    ASSERT_NE(nullptr, pOff);
    pOff->Clear(Opaque(kGreen));
    delete pOff;
    manager.DrawImage(image, CZaraPoint(0, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(kGreen, canvas.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(kWhite, canvas.Pixel(20, 20));
}

TEST(GdiFrames, ClearOfAWindowDcFollowsTheScrollPosition)
{
    HWND hwnd = ::CreateWindowEx(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 120,
                                 120, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hwnd);
    // The fields set the range to 0 to 200, the page to 30 and the position to 50. The same record
    // then serves the horizontal bar with only the position changed to 20.
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_POS | SIF_PAGE, 0, 200, 30, 50, 0};
    ::SetScrollInfo(hwnd, SB_VERT, &si, FALSE);
    si.nPos = 20;
    ::SetScrollInfo(hwnd, SB_HORZ, &si, FALSE);

    HDC hdc = ::GetDC(hwnd);
    {
        // The inner scope ends the manager before the DC it draws on is released and the window
        // destroyed.
        CZaraGraphicsManagerGDI manager(CDC::FromHandle(hdc), FALSE);
        manager.Clear(Opaque(kGreen));
    }
    // The cleared area is the client rectangle moved by (20, 50).
    EXPECT_NE(kGreen, ::GetPixel(hdc, 5, 5));
    // These points sit just outside the moved area, one column left of x 20 and one row above y
    // 50, while (20, 50) is its first pixel. An error of one pixel in either offset is caught.
    EXPECT_NE(kGreen, ::GetPixel(hdc, 19, 60));
    EXPECT_NE(kGreen, ::GetPixel(hdc, 30, 49));
    EXPECT_EQ(kGreen, ::GetPixel(hdc, 20, 50));
    EXPECT_EQ(kGreen, ::GetPixel(hdc, 60, 90));
    ::ReleaseDC(hwnd, hdc);
    ::DestroyWindow(hwnd);
}

}  // namespace
