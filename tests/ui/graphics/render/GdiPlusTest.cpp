#include "RenderTestSupport.h"

#include "ImportSlots.h"
#include "ScopedRestore.h"

#include "CZaraGlobalData.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CZaraGraphicsManagerGdiPlus.h"
#include "CZaraImage.h"
#include "CZaraComplexGeometry.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"
#include "GdiPlusCurveFlattening.h"
#include "GdiPlusNativeGeometry.h"
#include "ZaraGdiplusHelpers.h"

namespace gpf = Gdiplus::DllExports;

namespace {

class GdiPlusCanvasTest : public ::testing::Test {
protected:
    GdiPlusCanvasTest() : canvas(100, 100, kWhite), manager(&canvas.DC(), FALSE) {}

    COLORREF Pixel(int x, int y)
    {
        if (manager.GetGraphics() != NULL)
            gpf::GdipFlush(manager.GetGraphics(), Gdiplus::FlushIntentionSync);
        return canvas.Pixel(x, y);
    }
    int CountNot(COLORREF clr)
    {
        Pixel(0, 0);
        return canvas.CountNot(clr, 0);
    }

    DibCanvas canvas;
    CZaraGraphicsManagerGdiPlus manager;
};

// ---- start-up

TEST(GdiPlusStartup, ManagersStartOnceAndShutdownStopsUntilTheNextManager)
{
    {
        CZaraGraphicsManagerGdiPlus first(NULL, TRUE);
        CZaraGraphicsManagerGdiPlus second(NULL, TRUE);
        EXPECT_EQ(1, CZaraGraphicsManagerGdiPlus::GetGdiplusStartCount());
        EXPECT_TRUE(second.IsValid());

        CZaraGraphicsManagerGdiPlus::ShutdownGdiplus();
        EXPECT_EQ(0, CZaraGraphicsManagerGdiPlus::GetGdiplusStartCount());
        CZaraGraphicsManagerGdiPlus::ShutdownGdiplus();
        EXPECT_EQ(0, CZaraGraphicsManagerGdiPlus::GetGdiplusStartCount());
        EXPECT_FALSE(first.IsValid());
        EXPECT_FALSE(second.IsValid());

        CZaraGraphicsManagerGdiPlus third(NULL, TRUE);
        EXPECT_TRUE(first.IsValid());
        EXPECT_EQ(1, CZaraGraphicsManagerGdiPlus::GetGdiplusStartCount());
    }
    EXPECT_EQ(1, CZaraGraphicsManagerGdiPlus::GetGdiplusStartCount());
}

TEST(GdiPlusStartup, ResourcesOutlivingShutdownOnlyForgetTheirObjects)
{
    DibCanvas canvas(20, 20);
    CZaraBrush brush(Opaque(kRed));
    CZaraRectangleGeometry geometry(CZaraRect(0, 0, 5, 5));
    CZaraTextFormat format(L"Arial", 10.0f);
    Gdiplus::GpBrush* pNative = NULL;
    {
        CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
        manager.FillRectangle(CZaraRect(0, 0, 10, 10), brush);
        manager.FillGeometry(geometry, brush);
        manager.GetTextSize(L"x", format);
        pNative = CZaraGraphicsManagerGdiPlus::NativeBrush(brush);
        ASSERT_NE(nullptr, pNative);
        ASSERT_NE(nullptr, format.GetHandle2());

        CZaraGraphicsManagerGdiPlus::ShutdownGdiplus();
        brush.Destroy();
        EXPECT_EQ(nullptr, brush.GetHandle());
        EXPECT_EQ(nullptr, brush.GetGraphicsManager());
        // The manager's own end and its resources go without GDI+ too.
    }
    EXPECT_EQ(nullptr, geometry.GetHandle());
    EXPECT_EQ(nullptr, format.GetHandle());
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    ASSERT_EQ(1, CZaraGraphicsManagerGdiPlus::GetGdiplusStartCount());
}

}  // namespace

namespace gdi_plus_test {

// Pixels of the first canvas's area that differ between the two canvases.
int DifferingPixels(const DibCanvas& a, const DibCanvas& b)
{
    int nDiffering = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            nDiffering += a.Pixel(x, y) != b.Pixel(x, y);
    return nDiffering;
}

// Matrices handed to GDI+ for deletion while it was shut down.
int g_nMatricesDeletedAfterShutdown = 0;
void* g_pfnDeleteMatrix = nullptr;

Gdiplus::GpStatus WINGDIPAPI CountDeleteMatrix(Gdiplus::GpMatrix* pMatrix)
{
    if (CZaraGraphicsManagerGdiPlus::GetGdiplusStartCount() == 0) {
        ++g_nMatricesDeletedAfterShutdown;
        return Gdiplus::Ok;
    }
    using Fn = Gdiplus::GpStatus(WINGDIPAPI*)(Gdiplus::GpMatrix*);
    return reinterpret_cast<Fn>(g_pfnDeleteMatrix)(pMatrix);
}

}  // namespace gdi_plus_test

namespace {

TEST(GdiPlusStartup, TransformsPoppedAfterShutdownOnlyLeaveTheStack)
{
    using namespace gdi_plus_test;
    test_imports::ScopedImportRoute route("gdiplus.dll", "GdipDeleteMatrix",
                                          reinterpret_cast<void*>(&CountDeleteMatrix));
    ASSERT_TRUE(route.IsRouted());
    g_pfnDeleteMatrix = route.System();
    const ScopedValue<int> reset(g_nMatricesDeletedAfterShutdown, 0);
    DibCanvas canvas(20, 20);
    {
        CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
        manager.PushTransform();
        manager.PushTransform();
        manager.EndDraw();
        CZaraGraphicsManagerGdiPlus::ShutdownGdiplus();
        // Outside a frame nothing pops: the destructor takes both.
        EXPECT_FALSE(manager.PopTransform());
    }
    EXPECT_EQ(0, g_nMatricesDeletedAfterShutdown);
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    ASSERT_EQ(1, CZaraGraphicsManagerGdiPlus::GetGdiplusStartCount());
}

// ---- conversions and frames

TEST(GdiPlusConversions, ColourToArgbTruncatesAndClamps)
{
    struct Case {
        double v;
        BYTE expected;
    } cases[] = {{0.999, 254}, {1.2, 255}, {-0.1, 0}, {0.5, 127}, {1.0, 255}};
    for (const Case& c : cases) {
        const Gdiplus::ARGB argb = CZaraGraphicsManagerGdiPlus::ColorToARGB(CZaraColor(c.v, 0.0, c.v, 1.0));
        EXPECT_EQ(c.expected, (argb >> 16) & 0xFF) << c.v;
        EXPECT_EQ(c.expected, argb & 0xFF) << c.v;
        EXPECT_EQ(0xFFu, argb >> 24);
    }
    EXPECT_EQ(0x7F0000FFu, CZaraGraphicsManagerGdiPlus::ColorToARGB(CZaraColor(0.0, 0.0, 1.0, 1.0), 0.5));
}

TEST_F(GdiPlusCanvasTest, FramesAndOffScreenManagers)
{
    EXPECT_TRUE(manager.IsAntialiasingEnabled());
    EXPECT_FALSE(manager.BeginDraw());
    EXPECT_EQ(CZaraGraphicsManager::TYPE_GDIPLUS, manager.GetType());
    EXPECT_EQ(CZaraGraphicsManager::FEATURES_ADVANCED, manager.GetFeatures());

    CZaraImage image;
    EXPECT_EQ(nullptr, manager.CreateOffScreenManager(CZaraRect(0, 0, 0.5, 10), &image));
    EXPECT_EQ(nullptr, manager.CreateOffScreenManager(CZaraRect(5, 5, 5, 10), &image));
    CZaraGraphicsManagerGdiPlus unbound(NULL, TRUE);
    EXPECT_FALSE(unbound.IsAntialiasingEnabled());
    EXPECT_EQ(nullptr, unbound.CreateOffScreenManager(CZaraRect(0, 0, 10, 10), &image));

    // The surface starts with the parent's pixels; the drawing ends in the
    // image, owned by the parent.
    manager.FillRectangle(CZaraRect(0, 0, 20, 20), CZaraBrush(Opaque(kRed)));
    Pixel(0, 0);
    CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(10, 10, 40, 30), &image);
    ASSERT_NE(nullptr, pOff);
    pOff->FillRectangle(CZaraRect(20, 0, 30, 20), CZaraBrush(Opaque(kBlue)));
    delete pOff;
    EXPECT_EQ(&manager, image.GetGraphicsManager());
    EXPECT_EQ(CZaraSize(30, 20), manager.GetImageSize(image));
    manager.DrawImage(image, CZaraPoint(50, 50), CZaraSize(), 1.0, 0);
    EXPECT_EQ(kRed, Pixel(52, 52));
    EXPECT_EQ(kWhite, Pixel(62, 52));
    EXPECT_EQ(kBlue, Pixel(75, 60));
}

// An off-screen manager's frame begins smooth, as every frame does, whatever
// its parent's smoothing.
TEST_F(GdiPlusCanvasTest, OffScreenManagerBeginsSmoothWhateverItsParent)
{
    for (BOOL bSmooth : {FALSE, TRUE}) {
        SCOPED_TRACE(bSmooth);
        manager.EnableAntialiasing(bSmooth);
        CZaraImage image;
        CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(0, 0, 30, 30), &image);
        ASSERT_NE(nullptr, pOff);
        EXPECT_TRUE(pOff->IsAntialiasingEnabled());
        delete pOff;
    }
}

TEST_F(GdiPlusCanvasTest, ClearPaintsTheWindowColourOpaque)
{
    manager.Clear();
    EXPECT_EQ(g_globalData.m_clrWindow, Pixel(50, 50));
    manager.Clear(Opaque(kGreen));
    EXPECT_EQ(kGreen, Pixel(50, 50));
}

TEST_F(GdiPlusCanvasTest, TransformsStackAndRotateCounterClockwise)
{
    EXPECT_FALSE(manager.PopTransform());
    manager.SetRotateTransform(0.0, CZaraPoint(0, 0));
    BOOL bIdentity = FALSE;
    Gdiplus::GpMatrix* pMatrix = NULL;
    gpf::GdipCreateMatrix(&pMatrix);
    gpf::GdipGetWorldTransform(manager.GetGraphics(), pMatrix);
    gpf::GdipIsMatrixIdentity(pMatrix, &bIdentity);
    EXPECT_TRUE(bIdentity);

    manager.PushTransform();
    manager.SetRotateTransform(90.0, CZaraPoint(0, 0));
    Gdiplus::PointF pt(1.0f, 0.0f);
    gpf::GdipTransformPoints(manager.GetGraphics(), Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld,
                             &pt, 1);
    EXPECT_NEAR(0.0, pt.X, 1e-5);
    EXPECT_NEAR(-1.0, pt.Y, 1e-5);

    manager.PushTransform();
    manager.SetTranslateTransform(CZaraSize(10, 0));
    manager.SetScaleTransform(CZaraSize(2, 3), CZaraPoint(-1, -1, 0));
    EXPECT_EQ(CZaraSize(2, 3), manager.GetStoredScale());
    EXPECT_TRUE(manager.PopTransform());
    pt = Gdiplus::PointF(1.0f, 0.0f);
    gpf::GdipTransformPoints(manager.GetGraphics(), Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld,
                             &pt, 1);
    EXPECT_NEAR(-1.0, pt.Y, 1e-5);
    EXPECT_TRUE(manager.PopTransform());
    gpf::GdipGetWorldTransform(manager.GetGraphics(), pMatrix);
    gpf::GdipIsMatrixIdentity(pMatrix, &bIdentity);
    EXPECT_TRUE(bIdentity);
    EXPECT_FALSE(manager.PopTransform());
    gpf::GdipDeleteMatrix(pMatrix);
}

// A transform saved in one frame waits through a pop outside any frame and
// is restored by a pop in the next one.
TEST_F(GdiPlusCanvasTest, ATransformSavedInAFrameOutlivesAPopOutsideIt)
{
    manager.SetTranslateTransform(CZaraSize(7, 0));
    manager.PushTransform();
    manager.EndDraw();
    EXPECT_FALSE(manager.PopTransform());
    ASSERT_TRUE(manager.BeginDraw());
    Gdiplus::PointF pt(0.0f, 0.0f);
    gpf::GdipTransformPoints(manager.GetGraphics(), Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, &pt,
                             1);
    EXPECT_EQ(0.0f, pt.X);
    EXPECT_TRUE(manager.PopTransform());
    pt = Gdiplus::PointF(0.0f, 0.0f);
    gpf::GdipTransformPoints(manager.GetGraphics(), Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, &pt,
                             1);
    EXPECT_EQ(7.0f, pt.X);
    EXPECT_FALSE(manager.PopTransform());
}

TEST_F(GdiPlusCanvasTest, ClipModeOutsideTheKnownOnesReplaces)
{
    const CZaraRectangleGeometry left(CZaraRect(0, 0, 50, 100));
    const CZaraRectangleGeometry right(CZaraRect(50, 0, 100, 100));
    manager.SetClipArea(left, CZaraGraphicsManager::CLIP_INTERSECT);
    manager.SetClipArea(right, 7);
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kRed)));
    EXPECT_EQ(kWhite, Pixel(25, 50));
    EXPECT_EQ(kRed, Pixel(75, 50));
    manager.ReleaseClipArea();
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kBlue)));
    EXPECT_EQ(kBlue, Pixel(25, 50));
}

// What GDI+ itself draws for a line or rectangle outline on a canvas like
// the fixture's.
class NativeCanvas {
public:
    NativeCanvas() : canvas(100, 100, kWhite)
    {
        gpf::GdipCreateFromHDC(canvas.DC().GetSafeHdc(), &pGraphics);
        gpf::GdipSetPixelOffsetMode(pGraphics, Gdiplus::PixelOffsetModeHighQuality);
        gpf::GdipCreatePen1(0xFF000000, 1.0f, Gdiplus::UnitWorld, &pPen);
    }
    ~NativeCanvas()
    {
        gpf::GdipDeletePen(pPen);
        gpf::GdipDeleteGraphics(pGraphics);
    }
    void Line(float x1, float y1, float x2, float y2) { gpf::GdipDrawLine(pGraphics, pPen, x1, y1, x2, y2); }
    void Rectangle(float x, float y, float w, float h) { gpf::GdipDrawRectangle(pGraphics, pPen, x, y, w, h); }
    bool SameAs(DibCanvas& other)
    {
        gpf::GdipFlush(pGraphics, Gdiplus::FlushIntentionSync);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (canvas.Pixel(x, y) != other.Pixel(x, y))
                    return false;
        return true;
    }
    DibCanvas canvas;
    Gdiplus::GpGraphics* pGraphics = NULL;
    Gdiplus::GpPen* pPen = NULL;
};

TEST_F(GdiPlusCanvasTest, NearlyStraightLinesAndRectanglesSnapToPixelCentres)
{
    manager.DrawLine(CZaraPoint(10.3, 5), CZaraPoint(10.35, 80), CZaraBrush(Opaque(kBlack)), 1.0);
    Pixel(0, 0);
    {
        NativeCanvas native;
        native.Line(10.5f, 5.5f, 10.5f, 80.5f);
        EXPECT_TRUE(native.SameAs(canvas));
    }
    // A slanted line keeps its coordinates.
    canvas.Fill(kWhite);
    manager.DrawLine(CZaraPoint(0, 0), CZaraPoint(50, 50.3), CZaraBrush(Opaque(kBlack)), 1.0);
    Pixel(0, 0);
    {
        NativeCanvas native;
        native.Line(0.0f, 0.0f, 50.0f, 50.3f);
        EXPECT_TRUE(native.SameAs(canvas));
    }
    canvas.Fill(kWhite);
    manager.DrawRectangle(CZaraRect(0.2, 0.2, 10.7, 10.7), CZaraBrush(Opaque(kBlack)), 1.0);
    Pixel(0, 0);
    {
        NativeCanvas native;
        native.Rectangle(0.5f, 0.5f, 10.0f, 10.0f);
        EXPECT_TRUE(native.SameAs(canvas));
        EXPECT_NE(0, canvas.CountNot(kWhite, 0));
    }
}

TEST_F(GdiPlusCanvasTest, ArcAnglesTurnCounterClockwiseUnlessClockwise)
{
    manager.DrawArc(CZaraEllipse(CZaraPoint(50, 50), 30, 30), 0, 90, FALSE, CZaraBrush(Opaque(kBlack)), 3.0);
    EXPECT_NE(kWhite, Pixel(71, 29));
    EXPECT_EQ(kWhite, Pixel(29, 71));
    EXPECT_EQ(kWhite, Pixel(29, 29));
    canvas.Fill(kWhite);
    manager.DrawArc(CZaraEllipse(CZaraPoint(50, 50), 30, 30), 0, 90, TRUE, CZaraBrush(Opaque(kBlack)), 3.0);
    EXPECT_EQ(kWhite, Pixel(71, 29));
    EXPECT_NE(kWhite, Pixel(29, 71));
    EXPECT_NE(kWhite, Pixel(29, 29));
}

TEST_F(GdiPlusCanvasTest, LinesScatterAndDegenerateShapes)
{
    CZaraPointsArray points;
    points.Add(CZaraPoint(10, 10));
    manager.DrawLines(points, CZaraBrush(Opaque(kBlack)), 2.0);
    manager.DrawRoundedRectangle(CZaraRoundedRect(CZaraRect(10, 10, 50, 50), 0, 0), CZaraBrush(Opaque(kBlack)));
    manager.DrawEllipse(CZaraEllipse(CZaraPoint(50, 50), 20, 0), CZaraBrush(Opaque(kBlack)));
    manager.FillRectangle(CZaraRect(0, 0, 10, 10), CZaraBrush(Opaque(kBlack), Opaque(kRed), 25));
    EXPECT_EQ(0, CountNot(kWhite));

    manager.EnableAntialiasing(FALSE);
    manager.DrawScatter(points, CZaraBrush(Opaque(kBlack)), 8.0);
    EXPECT_EQ(kBlack, Pixel(10, 10));
    EXPECT_EQ(kBlack, Pixel(16, 10));
    EXPECT_EQ(kBlack, Pixel(10, 4));
    EXPECT_EQ(kWhite, Pixel(14, 14));
}

TEST_F(GdiPlusCanvasTest, HugeAndNonFiniteCoordinatesDrawNothingOrClamp)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CZaraBrush brush(Opaque(kBlack));
    manager.DrawLine(CZaraPoint(nan, 10), CZaraPoint(50, 10), brush, 2.0);
    manager.FillRectangle(CZaraRect(0, 0, inf, 50), brush);
    manager.FillEllipse(CZaraEllipse(CZaraPoint(50, 50), nan, 10), brush);
    manager.FillRectangle(CZaraRect(0, 0, 10, 10), CZaraBrush(CZaraColor(nan, 0, 0, 1)));
    manager.DrawImage(CZaraImage(), CZaraPoint(nan, 0));
    EXPECT_EQ(0, CountNot(kWhite));
    manager.FillRectangle(CZaraRect(-1e300, 40, 1e300, 60), brush);
    EXPECT_EQ(kBlack, Pixel(0, 50));
    EXPECT_EQ(kBlack, Pixel(99, 50));
    manager.FillEllipse(CZaraEllipse(CZaraPoint(50, 50), 1e300, 1e300), brush);
    manager.DrawLine(CZaraPoint(-1e12, 80), CZaraPoint(1e12, 80), brush, 3.0);
    EXPECT_EQ(kBlack, Pixel(50, 80));
}

// Shapes reaching beyond the device range are cut where they leave it:
// every segment keeps its direction, so a line from a visible point to a
// far one passes where it should. Translated by (-950, -50), the world
// line from (0, 0) to (10^6, 10^5) crosses the device column 50 at row 50.
TEST_F(GdiPlusCanvasTest, ShapesReachingFarKeepTheirDirectionOnTheSurface)
{
    const CZaraBrush brush(Opaque(kBlack));
    const CZaraPoint ptFar(1e6, 1e5);
    CZaraPointsArray line;
    line.Add(CZaraPoint(0, 0));
    line.Add(ptFar);
    CZaraPointsArray wedge(line);
    wedge.Add(CZaraPoint(1e6, 1.1e5));  // at world x 1,000, rows 100 to 110
    const struct {
        const char* what;
        std::function<void(CZaraGraphicsManagerGdiPlus&)> draw;
        int nInkedRow;  // in the device column 50
        int nWhiteRows[2];
    } cases[] = {
        {"line", [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawLine(CZaraPoint(0, 0), ptFar, brush, 2.0); }, 50, {44, 56}},
        {"polyline", [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawLines(line, brush, 2.0); }, 50, {44, 56}},
        {"open path", [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawGeometry(CZaraPolygonGeometry(line, FALSE), brush, 2.0); },
         50, {44, 56}},
        {"filled polygon", [&](CZaraGraphicsManagerGdiPlus& m) { m.FillGeometry(CZaraPolygonGeometry(wedge), brush); },
         55, {45, 65}},
        {"outlined path", [&](CZaraGraphicsManagerGdiPlus& m) {
             CZaraComplexGeometry path(CZaraPoint(0, 0), TRUE);
             path.AddLine(ptFar);
             path.AddLine(CZaraPoint(1e6, 1.1e5));
             m.DrawGeometry(path, brush, 2.0);
         },
         50, {44, 56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Fill(kWhite);
        manager.ResetTransform();
        manager.SetTranslateTransform(CZaraSize(-950, -50));
        c.draw(manager);
        EXPECT_TRUE(DibCanvas::Near(Pixel(50, c.nInkedRow), kBlack, 16));
        for (int nRow : c.nWhiteRows)
            EXPECT_EQ(kWhite, Pixel(50, nRow)) << nRow;
    }
    manager.ResetTransform();
}

// A scatter mark's arm reaching beyond the device range under a turned
// world is cut there too, not bent through its held ends. The scale keeps
// each arm's pen thin across it; either arm lies on the device line
// row = column + 42.4 (30 px off the diagonal), and its other arm is far away.
TEST_F(GdiPlusCanvasTest, ScatterArmsReachingFarKeepTheirDirectionUnderATurn)
{
    const struct {
        const char* what;
        double dAngle;  // counter-clockwise, about the origin
        CZaraSize scale;
        CZaraPoint pt;
    } cases[] = {
        {"across", -45.0, CZaraSize(1.0, 1e-5), CZaraPoint(5e5, 3e6)},
        {"upright", 45.0, CZaraSize(1e-5, 1.0), CZaraPoint(-3e6, 5e5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Fill(kWhite);
        manager.ResetTransform();
        manager.SetRotateTransform(c.dAngle, CZaraPoint(0, 0));
        manager.SetScaleTransform(c.scale, CZaraPoint(-1.0, -1.0));
        CZaraPointsArray points;
        points.Add(c.pt);
        manager.DrawScatter(points, CZaraBrush(Opaque(kBlack)), 1e6);
        manager.ResetTransform();
        EXPECT_TRUE(DibCanvas::Near(Pixel(20, 62), kBlack, 16));
        EXPECT_TRUE(DibCanvas::Near(Pixel(40, 82), kBlack, 16));
        EXPECT_EQ(kWhite, Pixel(50, 50));
        EXPECT_EQ(kWhite, Pixel(62, 20));
    }
}

// A geometry's path is kept between drawings: drawn again under another
// transform, a far-reaching one draws as a geometry made afresh does.
TEST_F(GdiPlusCanvasTest, AKeptGeometryReachingFarFollowsTheTransformOfEachDrawing)
{
    const CZaraBrush brush(Opaque(kBlack));
    CZaraPointsArray points;
    points.Add(CZaraPoint(0, 0));
    points.Add(CZaraPoint(1e6, 1e5));
    points.Add(CZaraPoint(1e6, 1.1e5));
    const struct {
        const char* what;
        bool bFill;
        int nInkedRow;  // in the device column 50
    } cases[] = {{"outline", false, 50}, {"fill", true, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CZaraPolygonGeometry kept(points);
        canvas.Fill(kWhite);
        // First drawn where nothing of it shows.
        manager.ResetTransform();
        manager.SetTranslateTransform(CZaraSize(-5e5, 0));
        c.bFill ? manager.FillGeometry(kept, brush) : manager.DrawGeometry(kept, brush, 2.0);
        manager.ResetTransform();
        manager.SetTranslateTransform(CZaraSize(-950, -50));
        c.bFill ? manager.FillGeometry(kept, brush) : manager.DrawGeometry(kept, brush, 2.0);
        manager.ResetTransform();
        Pixel(0, 0);

        DibCanvas fresh(100, 100, kWhite);
        {
            CZaraGraphicsManagerGdiPlus other(&fresh.DC(), FALSE);
            CZaraPolygonGeometry made(points);
            const CZaraBrush own(Opaque(kBlack));
            other.SetTranslateTransform(CZaraSize(-950, -50));
            c.bFill ? other.FillGeometry(made, own) : other.DrawGeometry(made, own, 2.0);
            other.EndDraw();
            other.DestroyGeometry(made);
        }
        EXPECT_TRUE(DibCanvas::Near(fresh.Pixel(50, c.nInkedRow), kBlack, 16));
        EXPECT_EQ(0, gdi_plus_test::DifferingPixels(canvas, fresh));
        manager.DestroyGeometry(kept);
    }
}

// A dashed stroke cut where it leaves the device range keeps the dashes
// where the whole stroke lays them. A pen 20 wide dashes 60 and leaves 20
// out; along the device row 50 each case knows how distant its stroke has run
// at every column.
TEST_F(GdiPlusCanvasTest, ACutDashedStrokeKeepsItsDashesWhereTheWholeStrokeLaysThem)
{
    const CZaraBrush brush(Opaque(kBlack));
    CZaraStrokeStyle dashed;
    dashed.SetDashStyle(CZaraStrokeStyle::DASH_DASH);
    CZaraPointsArray distant;
    distant.Add(CZaraPoint(-300000, 50));
    distant.Add(CZaraPoint(100, 50));
    // Along row 20 out to x 400005, down to row 50 and back, leftwards.
    CZaraPointsArray back;
    back.Add(CZaraPoint(50, 20));
    back.Add(CZaraPoint(400005, 20));
    back.Add(CZaraPoint(400005, 50));
    back.Add(CZaraPoint(-10000, 50));
    const auto fromFar = [](double x) { return x + 300000.0; };
    // From far beyond the right edge, a thousand loops bulging 10^9 further
    // out, down to row 50 and leftwards along it.
    const CZaraPoint ptLoop(400000, -400000);
    const int nLoops = 1000;
    const CZaraPoint loop[4] = {ptLoop, CZaraPoint(1000400000, -400000), CZaraPoint(1000400000, -1000400000), ptLoop};
    double dLoop = 0.0;  // the length of one loop, by Simpson's rule along its speed
    {
        const int nSteps = 200000;
        for (int k = 0; k <= nSteps; ++k) {
            const double t = static_cast<double>(k) / nSteps, u = 1.0 - t;
            double speed[2];
            for (int a = 0; a < 2; ++a) {
                const auto at = [&](int i) { return a == 0 ? loop[i].x : loop[i].y; };
                speed[a] = 3.0 * (u * u * (at(1) - at(0)) + 2.0 * u * t * (at(2) - at(1)) + t * t * (at(3) - at(2)));
            }
            dLoop += (k == 0 || k == nSteps ? 1.0 : k % 2 != 0 ? 4.0 : 2.0) * std::hypot(speed[0], speed[1]);
        }
        dLoop /= 3.0 * nSteps;
    }
    const auto drawLoops = [&](CZaraGraphicsManagerGdiPlus& m) {
        CZaraComplexGeometry path(ptLoop, FALSE);
        for (int k = 0; k < nLoops; ++k)
            path.AddBezier(loop[1], loop[2], loop[3]);
        path.AddLine(CZaraPoint(400000, 50));
        path.AddLine(CZaraPoint(-10000, 50));
        m.DrawGeometry(path, brush, 20.0, &dashed);
    };
    const struct {
        const char* what;
        std::function<void(CZaraGraphicsManagerGdiPlus&)> draw;
        std::function<double(double)> run;  // at the device x along row 50
    } cases[] = {
        {"line", [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawLine(distant[0], distant[1], brush, 20.0, &dashed); }, fromFar},
        {"polyline", [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawLines(distant, brush, 20.0, &dashed); }, fromFar},
        {"open path", [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawGeometry(CZaraPolygonGeometry(distant, FALSE), brush, 20.0, &dashed); },
         fromFar},
        {"open path coming back", [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawGeometry(CZaraPolygonGeometry(back, FALSE), brush, 20.0, &dashed); },
         [](double x) { return 399955.0 + 30.0 + (400005.0 - x); }},
        {"open path of far curves", drawLoops, [&](double x) { return nLoops * dLoop + 400050.0 + (400000.0 - x); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Fill(kWhite);
        c.draw(manager);
        Pixel(0, 0);
        std::string drawn, laid;
        for (int x = 0; x < 100; ++x) {
            const double dPhase = std::fmod(c.run(x + 0.5), 80.0);
            // Columns near a dash's end take part of it.
            if (std::fabs(dPhase - 60.0) < 2.0 || dPhase < 2.0 || dPhase > 78.0)
                continue;
            laid += dPhase < 60.0 ? '#' : '.';
            drawn += DibCanvas::Near(canvas.Pixel(x, 50), kBlack, 16) ? '#'
                                                                       : (canvas.Pixel(x, 50) == kWhite ? '.' : '?');
        }
        EXPECT_EQ(laid, drawn);
    }
}

// The bound on a stroke's dashes holds for a cut stroke as a whole. The
// pen 20 wide dashes every 80; each piece within the range lays no more
// than 6,600 dashes, but the two passes across the range and the piece
// along row 50 lay more than the bound together, so every piece is solid.
TEST_F(GdiPlusCanvasTest, ACutDashedStrokeWithTooManyDashesAsAWholeIsDrawnSolid)
{
    CZaraStrokeStyle dashed;
    dashed.SetDashStyle(CZaraStrokeStyle::DASH_DASH);
    CZaraPointsArray passes;
    passes.Add(CZaraPoint(-400000, 50000));
    passes.Add(CZaraPoint(400000, 50000));
    passes.Add(CZaraPoint(400000, 60000));
    passes.Add(CZaraPoint(-400000, 60000));
    passes.Add(CZaraPoint(-400000, 50));
    passes.Add(CZaraPoint(100, 50));
    manager.DrawGeometry(CZaraPolygonGeometry(passes, FALSE), CZaraBrush(Opaque(kBlack)), 20.0, &dashed);
    Pixel(0, 0);
    std::string drawn;
    for (int x = 0; x < 100; ++x)
        drawn += DibCanvas::Near(canvas.Pixel(x, 50), kBlack, 16) ? '#' : (canvas.Pixel(x, 50) == kWhite ? '.' : '?');
    EXPECT_EQ(std::string(100, '#'), drawn);
}

// Turned by 90 degrees about (300000, 0) after a translation by
// (-300000, -300000), the world point (x, y) lands at (y, -x): the centre
// stays where it is, however far it lies on the device.
TEST_F(GdiPlusCanvasTest, ARotationAboutAFarCentreTurnsAboutThatCentre)
{
    manager.SetTranslateTransform(CZaraSize(-300000, -300000));
    manager.SetRotateTransform(90.0, CZaraPoint(300000, 0));
    manager.FillRectangle(CZaraRect(-60, 10, -40, 30), CZaraBrush(Opaque(kRed)));
    manager.ResetTransform();
    EXPECT_EQ(kRed, Pixel(20, 50));
    EXPECT_EQ(kRed, Pixel(12, 42));
    EXPECT_EQ(kRed, Pixel(28, 58));
    EXPECT_EQ(kWhite, Pixel(20, 35));
    EXPECT_EQ(kWhite, Pixel(35, 50));
    EXPECT_EQ(kWhite, Pixel(5, 50));
}

// Rectangles (alone or in a list), ellipses, arcs and rounded rectangles
// reaching beyond the device range keep their outline on the surface. A
// strip turned by 45 degrees about the surface's middle crosses it; the
// circle about (0, 300000) of radius 299500, moved by (-3000, -465),
// crosses the device column 50 at row 50.
TEST_F(GdiPlusCanvasTest, FarRectanglesEllipsesArcsAndRoundedCornersKeepTheirOutline)
{
    const CZaraBrush brush(Opaque(kBlack));
    const CZaraEllipse circle(CZaraPoint(0, 300000), 299500, 299500);
    const CZaraRoundedRect rounded(CZaraRect(-299500, 500, 299500, 599500), 299500, 299500);
    const auto turned = [](CZaraGraphicsManagerGdiPlus& m) {
        m.SetTranslateTransform(CZaraSize(50, 50));
        m.SetRotateTransform(45.0, CZaraPoint(0, 0));
    };
    const auto moved = [](CZaraGraphicsManagerGdiPlus& m) { m.SetTranslateTransform(CZaraSize(-3000, -465)); };
    const std::vector<CPoint> strip = {{53, 53}, {74, 32}, {32, 74}};
    const std::vector<CPoint> offStrip = {{35, 35}, {70, 70}};
    const std::vector<CPoint> edges = {{50, 50}, {78, 78}, {71, 28}};
    const std::vector<CPoint> inside = {{64, 64}, {36, 36}};
    const std::vector<CPoint> filled = {{50, 55}, {50, 90}};
    const std::vector<CPoint> above = {{50, 46}, {50, 10}};
    const std::vector<CPoint> rim = {{50, 50}};
    const std::vector<CPoint> offRim = {{50, 45}, {50, 56}};
    const struct {
        const char* what;
        std::function<void(CZaraGraphicsManagerGdiPlus&)> transform;
        std::function<void(CZaraGraphicsManagerGdiPlus&)> draw;
        const std::vector<CPoint>& inked;
        const std::vector<CPoint>& white;
    } cases[] = {
        {"filled turned strip", turned,
         [&](CZaraGraphicsManagerGdiPlus& m) { m.FillRectangle(CZaraRect(-1e6, 0, 1e6, 10), brush); }, strip,
         offStrip},
        {"turned strip in a list", turned,
         [&](CZaraGraphicsManagerGdiPlus& m) {
             const RECT rects[2] = {{-1000000, 0, 0, 10}, {0, 0, 1000000, 10}};
             m.FillRects(rects, 2, brush);
         },
         strip, offStrip},
        {"outlined turned strip", turned,
         [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawRectangle(CZaraRect(-1e6, 0, 1e6, 40), brush, 3.0); }, edges,
         inside},
        {"filled ellipse", moved, [&](CZaraGraphicsManagerGdiPlus& m) { m.FillEllipse(circle, brush); }, filled,
         above},
        {"outlined ellipse", moved, [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawEllipse(circle, brush, 2.0); }, rim,
         offRim},
        {"arc", moved, [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawArc(circle, 80, 100, FALSE, brush, 2.0); }, rim,
         offRim},
        {"filled rounded rectangle", moved,
         [&](CZaraGraphicsManagerGdiPlus& m) { m.FillRoundedRectangle(rounded, brush); }, filled, above},
        {"outlined rounded rectangle", moved,
         [&](CZaraGraphicsManagerGdiPlus& m) { m.DrawRoundedRectangle(rounded, brush, 2.0); }, rim, offRim},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Fill(kWhite);
        manager.ResetTransform();
        c.transform(manager);
        c.draw(manager);
        for (const CPoint& pt : c.inked)
            EXPECT_TRUE(DibCanvas::Near(Pixel(pt.x, pt.y), kBlack, 64)) << pt.x << "," << pt.y;
        for (const CPoint& pt : c.white)
            EXPECT_EQ(kWhite, Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
    }
    manager.ResetTransform();
}

// ---- brushes

TEST_F(GdiPlusCanvasTest, LinearTypeOneRunsFromColourTwoAtTheTop)
{
    manager.FillRectangle(CZaraRect(0, 0, 100, 50), CZaraBrush(Opaque(kRed), Opaque(kBlue), 1));
    EXPECT_TRUE(DibCanvas::Near(kBlue, Pixel(50, 0), 12)) << std::hex << Pixel(50, 0);
    EXPECT_TRUE(DibCanvas::Near(kRed, Pixel(50, 49), 12)) << std::hex << Pixel(50, 49);
    EXPECT_TRUE(DibCanvas::Near(Pixel(10, 25), Pixel(90, 25), 2));
}

// A two-colour gradient that runs one way keeps its end colours past the
// bounds: a wide outline shows colour 2 outside the start and colour 1
// outside the end, not the next repeat.
TEST_F(GdiPlusCanvasTest, OneWayTwoColourGradientsKeepTheirEndColoursPastTheBounds)
{
    const struct {
        int nType;
        POINT ptStart;  // outside the start of the run
        POINT ptEnd;    // outside its end
    } cases[] = {
        {1, {50, 17}, {50, 82}},
        {2, {82, 50}, {17, 50}},
        {3, {17, 17}, {82, 82}},
        {4, {82, 17}, {17, 82}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nType);
        canvas.Fill(kWhite);
        manager.DrawRectangle(CZaraRect(20, 20, 80, 80), CZaraBrush(Opaque(kRed), Opaque(kBlue), c.nType), 8.0);
        for (int d : {0, 1}) {
            const COLORREF start = Pixel(c.ptStart.x + (c.ptStart.x > 50 ? -d : d), c.ptStart.y);
            const COLORREF end = Pixel(c.ptEnd.x + (c.ptEnd.x > 50 ? -d : d), c.ptEnd.y);
            EXPECT_TRUE(DibCanvas::Near(kBlue, start, 24)) << d << " " << std::hex << start;
            EXPECT_TRUE(DibCanvas::Near(kRed, end, 24)) << d << " " << std::hex << end;
        }
        // Inside the bounds the run is unchanged: colour 2 at its start.
        const COLORREF inside = Pixel(c.ptStart.x + (c.ptStart.x > 50 ? -5 : 5), c.ptStart.y + (c.ptStart.y > 50 ? -5 : 5));
        EXPECT_FALSE(DibCanvas::Near(kRed, inside, 60)) << std::hex << inside;
    }
}

TEST_F(GdiPlusCanvasTest, GradientBoundsSpreadOneGradientOverEveryShape)
{
    const CZaraBrush brush(Opaque(kRed), Opaque(kBlue), 1);
    // Each shape its own gradient...
    manager.FillRectangle(CZaraRect(0, 0, 40, 10), brush);
    manager.FillRectangle(CZaraRect(0, 90, 40, 100), brush);
    EXPECT_TRUE(DibCanvas::Near(Pixel(20, 1), Pixel(20, 91), 8));
    // ...or one over the bounds.
    manager.SetGradientBounds(CZaraRect(50, 0, 100, 100));
    manager.FillRectangle(CZaraRect(50, 0, 100, 10), brush);
    manager.FillRectangle(CZaraRect(50, 90, 100, 100), brush);
    manager.ClearGradientBounds();
    EXPECT_TRUE(DibCanvas::Near(kBlue, Pixel(75, 2), 24)) << std::hex << Pixel(75, 2);
    EXPECT_TRUE(DibCanvas::Near(kRed, Pixel(75, 97), 24)) << std::hex << Pixel(75, 97);
}

TEST_F(GdiPlusCanvasTest, StopsInPercentFollowTheShapeAbsoluteOnesDoNot)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(Opaque(kRed), 0.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 1.0));
    CZaraBrush percent;
    percent.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                   CZaraTransformMatrices());
    manager.FillRectangle(CZaraRect(0, 0, 50, 10), percent);
    manager.FillRectangle(CZaraRect(50, 20, 100, 30), percent);
    EXPECT_TRUE(DibCanvas::Near(kRed, Pixel(1, 5), 16));
    EXPECT_TRUE(DibCanvas::Near(kRed, Pixel(51, 25), 16));
    EXPECT_TRUE(DibCanvas::Near(kBlue, Pixel(98, 25), 16));

    CZaraBrush absolute;
    absolute.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0, TRUE),
                                    CZaraBrushGradientPoint(100, 0, TRUE), CZaraTransformMatrices());
    manager.FillRectangle(CZaraRect(50, 40, 100, 50), absolute);
    // Half-way along the absolute span, not at its start.
    EXPECT_FALSE(DibCanvas::Near(kRed, Pixel(51, 45), 60)) << std::hex << Pixel(51, 45);
    EXPECT_TRUE(DibCanvas::Near(kBlue, Pixel(98, 45), 16));
}

TEST_F(GdiPlusCanvasTest, PipeWithWhiteUsesColourOneLightenedAtThirtyPercent)
{
    CZaraColor clrHighlight(kBlue, 1.0);
    clrHighlight.MakeLighter(0.5);
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kBlue), Opaque(kWhite), 18));
    EXPECT_TRUE(DibCanvas::Near(clrHighlight.ToColorRef(), Pixel(50, 30), 8)) << std::hex << Pixel(50, 30);
    EXPECT_TRUE(DibCanvas::Near(kBlue, Pixel(50, 0), 8));
    EXPECT_TRUE(DibCanvas::Near(kBlue, Pixel(50, 99), 8));
}

TEST_F(GdiPlusCanvasTest, RadialTypesMakePathGradientsWithTheirFocus)
{
    struct Case {
        int nType;
        float x;
        float y;
    } cases[] = {{7, 0.0f, -0.5f}, {8, 0.0f, 0.0f}, {9, 0.0f, 0.5f}, {12, -0.5f, -0.5f}, {15, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        CZaraBrush brush(Opaque(kRed), Opaque(kBlue), c.nType);
        Gdiplus::GpBrush* pNative = static_cast<Gdiplus::GpBrush*>(manager.CreateBrush(brush));
        ASSERT_NE(nullptr, pNative) << c.nType;
        Gdiplus::BrushType type = Gdiplus::BrushTypeSolidColor;
        gpf::GdipGetBrushType(pNative, &type);
        ASSERT_EQ(Gdiplus::BrushTypePathGradient, type);
        Gdiplus::GpPathGradient* pGradient = static_cast<Gdiplus::GpPathGradient*>(pNative);
        Gdiplus::ARGB centre = 0;
        gpf::GdipGetPathGradientCenterColor(pGradient, &centre);
        EXPECT_EQ(0xFF0000FFu, centre) << c.nType;
        Gdiplus::PointF pt;
        gpf::GdipGetPathGradientCenterPoint(pGradient, &pt);
        EXPECT_FLOAT_EQ(c.x, pt.X) << c.nType;
        EXPECT_FLOAT_EQ(c.y, pt.Y) << c.nType;
        Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile;
        gpf::GdipGetPathGradientWrapMode(pGradient, &wrap);
        EXPECT_EQ(Gdiplus::WrapModeClamp, wrap);
    }
}

TEST_F(GdiPlusCanvasTest, BevelBrushHoldsThreeGradients)
{
    CZaraBrush brush(Opaque(RGB(0, 0, 200)), CZaraBrush::GRADIENT_BEVEL);
    ASSERT_NE(nullptr, manager.CreateBrush(brush));
    for (int nHandle : {1, 2, 3}) {
        Gdiplus::GpBrush* h = CZaraGraphicsManagerGdiPlus::NativeBrush(brush, nHandle);
        ASSERT_NE(nullptr, h);
        Gdiplus::BrushType type = Gdiplus::BrushTypeSolidColor;
        gpf::GdipGetBrushType(h, &type);
        EXPECT_EQ(Gdiplus::BrushTypeLinearGradient, type);
    }
    manager.FillEllipse(CZaraEllipse(CZaraPoint(50, 50), 30, 30), brush);
    // The three gradients keep their unit span (never fitted): what shows
    // depends on where GDI+ samples them, so only where is checked.
    EXPECT_GT(CountNot(kWhite), 0);
    EXPECT_EQ(kWhite, Pixel(15, 15));
    EXPECT_EQ(kWhite, Pixel(85, 50));
}

TEST_F(GdiPlusCanvasTest, ShadowModePaintsTheShadowBrushAtTheOffset)
{
    manager.EnableShadow(TRUE, Opaque(kGreen), 0, 315, 10);
    manager.EnableAntialiasing(FALSE);
    manager.FillRectangle(CZaraRect(10, 10, 30, 30), CZaraBrush(Opaque(kRed)));
    manager.EnableShadow(FALSE);
    EXPECT_EQ(kGreen, Pixel(35, 35));
    EXPECT_EQ(kWhite, Pixel(15, 15));
}

TEST_F(GdiPlusCanvasTest, GlobalOpacityMultipliesAndIsRestored)
{
    CZaraBrush brush(Opaque(kBlack), 0.5);
    manager.SetGlobalOpacity(0.5);
    manager.FillRectangle(CZaraRect(0, 0, 50, 50), brush);
    EXPECT_EQ(0.5, brush.GetOpacity());
    EXPECT_NEAR(191, GetRValue(Pixel(25, 25)), 3);

    HBITMAP hbmp = MakeSplitBitmap(10, 10, 10, kBlack, kBlack);
    CZaraImage image(hbmp, FALSE);
    manager.DrawImage(image, CZaraPoint(60, 60), CZaraSize(), 0.5, 0);
    EXPECT_NEAR(191, GetRValue(Pixel(65, 65)), 3);
    manager.ClearGlobalOpacity();
    manager.DrawImage(image, CZaraPoint(80, 80), CZaraSize(), 2.0, 0);
    EXPECT_EQ(kBlack, Pixel(85, 85));
    ::DeleteObject(hbmp);
}

// ---- helpers

TEST_F(GdiPlusCanvasTest, CurvesGdiplusCannotFlattenWhereTheyLieAreFlattenedBeforeTheStroke)
{
    zara::GdiplusGraphics* pGraphics = const_cast<zara::GdiplusGraphics*>(manager.GraphicsRecord());
    ASSERT_NE(nullptr, pGraphics);
    Gdiplus::GpGraphics* g = pGraphics->pNative;
    ASSERT_NE(nullptr, g);
    struct Case {
        const char* what;
        float x, y, scale;  // the circle's corner (world) and the world transform's scale
        bool bFlattened;
        int nMinPoints;  // single precision leaves 10^11 pixels down one line a quarter
    };
    const Case kCases[] = {
        {"near the origin", 30.0f, 30.0f, 1.0f, false, 0},
        {"a 1,000-pixel picture's far corner", 940.0f, 940.0f, 1.0f, false, 0},
        {"3000, 30000", 3000.0f, 30000.0f, 1.0f, true, 17},
        {"a damaged height's far corner", 100.0f, 1.2e11f, 1.0f, true, 5},
        {"moved far by the transform", 3.0f, 30.0f, 1000.0f, true, 17},
    };
    for (const Case& c : kCases) {
        gpf::GdipResetWorldTransform(g);
        gpf::GdipScaleWorldTransform(g, c.scale, c.scale, Gdiplus::MatrixOrderPrepend);
        zara::GdiplusPath* pRecord = zara::NewGdiplusPath();
        ASSERT_NE(nullptr, pRecord);
        ASSERT_NE(nullptr, pRecord->pNative);
        Gdiplus::GpPath* pPath = pRecord->pNative;
        const float d = 40.0f / c.scale;  // 40 device pixels across
        gpf::GdipAddPathEllipse(pPath, c.x, c.y, d, d);
        bool bStrokable = false;
        zara::GdiplusPath* pFlatRecord = zara::gdiplus_curves::FlattenedForStroke(pGraphics, pRecord, bStrokable);
        Gdiplus::GpPath* pFlat = pFlatRecord != nullptr ? pFlatRecord->pNative : nullptr;
        EXPECT_TRUE(bStrokable) << c.what;
        EXPECT_EQ(c.bFlattened, pFlat != nullptr) << c.what;
        if (pFlat != nullptr) {
            INT n = 0;
            gpf::GdipGetPointCount(pFlat, &n);
            std::vector<Gdiplus::PointF> pts(n);
            std::vector<BYTE> types(n);
            gpf::GdipGetPathPoints(pFlat, pts.data(), n);
            gpf::GdipGetPathTypes(pFlat, types.data(), n);
            // A closed figure of lines, each point on the circle (as far as
            // single precision places it there), a few per quarter.
            EXPECT_GE(n, c.nMinPoints) << c.what;
            EXPECT_LE(n, 4 * 4096 + 1) << c.what;
            EXPECT_EQ(Gdiplus::PathPointTypeStart, types[0]) << c.what;
            for (INT i = 1; i < n; ++i)
                EXPECT_EQ(Gdiplus::PathPointTypeLine, types[i] & Gdiplus::PathPointTypePathTypeMask) << c.what;
            EXPECT_TRUE(types[n - 1] & Gdiplus::PathPointTypeCloseSubpath) << c.what;
            const double cx = c.x + d / 2.0, cy = c.y + d / 2.0;
            // A quarter pixel, and a float's rounding where the circle lies.
            const double slack = 0.3 + std::max(std::fabs(cx), std::fabs(cy)) * c.scale * 1e-7;
            for (const Gdiplus::PointF& p : pts)
                EXPECT_NEAR(20.0, std::hypot(p.X - cx, p.Y - cy) * c.scale, slack) << c.what;
        }
        zara::DeleteGdiplusPath(pFlatRecord);
        zara::DeleteGdiplusPath(pRecord);
    }
    gpf::GdipResetWorldTransform(g);
}

}  // namespace

namespace gdi_plus_test {

// The numbers a pen's style was given, as GDI+ received them.
struct PenNumbers {
    int nStartCap = -1000;
    int nEndCap = -1000;
    int nDashCap = -1000;
    int nLineJoin = -1000;
    int nDashStyle = -1000;
};
PenNumbers g_pen;
void* g_pfnSystem[5] = {};

template <int I, class Value>
Gdiplus::GpStatus WINGDIPAPI Record(Gdiplus::GpPen* pPen, Value value)
{
    int* const fields[] = {&g_pen.nStartCap, &g_pen.nEndCap, &g_pen.nDashCap, &g_pen.nLineJoin, &g_pen.nDashStyle};
    *fields[I] = static_cast<int>(value);
    using Fn = Gdiplus::GpStatus(WINGDIPAPI*)(Gdiplus::GpPen*, Value);
    return reinterpret_cast<Fn>(g_pfnSystem[I])(pPen, value);
}

}  // namespace gdi_plus_test

namespace {

// Numbers that name no cap, join or dash style reach GDI+ as the defaults.
TEST_F(GdiPlusCanvasTest, StrokeNumbersThatNameNothingGoAsTheDefaults)
{
    using namespace gdi_plus_test;
    test_imports::ScopedImportRoute routes[] = {
        {"gdiplus.dll", "GdipSetPenStartCap", reinterpret_cast<void*>(&Record<0, Gdiplus::LineCap>)},
        {"gdiplus.dll", "GdipSetPenEndCap", reinterpret_cast<void*>(&Record<1, Gdiplus::LineCap>)},
        {"gdiplus.dll", "GdipSetPenDashCap197819", reinterpret_cast<void*>(&Record<2, Gdiplus::DashCap>)},
        {"gdiplus.dll", "GdipSetPenLineJoin", reinterpret_cast<void*>(&Record<3, Gdiplus::LineJoin>)},
        {"gdiplus.dll", "GdipSetPenDashStyle", reinterpret_cast<void*>(&Record<4, Gdiplus::DashStyle>)},
    };
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(routes[i].IsRouted()) << i;
        g_pfnSystem[i] = routes[i].System();
    }
    const struct {
        const char* name;
        CZaraStrokeStyle style;
        std::vector<int> expected;  // start, end, dash cap, join, dash style
    } cases[] = {
        {"beyond every range", CZaraStrokeStyle(9, 4, 77, 12, 10.0f, 6), {0, 0, 0, 0, 0}},
        {"negative", CZaraStrokeStyle(-1, -2, -3, -4, 10.0f, -5), {0, 0, 0, 0, 0}},
        {"named", CZaraStrokeStyle(2, 3, 2, 1, 10.0f, 2), {2, 3, 2, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedValue<PenNumbers> reset(g_pen, PenNumbers());
        manager.DrawLine(CZaraPoint(10, 50), CZaraPoint(90, 50), CZaraBrush(Opaque(kRed)), 5.0, &c.style);
        EXPECT_EQ(c.expected, (std::vector<int>{g_pen.nStartCap, g_pen.nEndCap, g_pen.nDashCap, g_pen.nLineJoin,
                                                g_pen.nDashStyle}));
        // The line is drawn all the same.
        EXPECT_EQ(kRed, Pixel(50, 50));
    }
}

TEST(GdiPlusHelpers, RoundedPathWithNegativeWidthCountsFromTheRight)
{
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    zara::GdiplusPath* pPath = zara::AddRoundedRectToPath(30.0f, 0.0f, -20.0f, 10.0f, 2.0f, 2.0f);
    ASSERT_NE(nullptr, pPath);
    ASSERT_NE(nullptr, pPath->pNative);
    Gdiplus::RectF bounds;
    gpf::GdipGetPathWorldBounds(pPath->pNative, &bounds, NULL, NULL);
    EXPECT_NEAR(10.0, bounds.X, 0.01);
    EXPECT_NEAR(30.0, bounds.X + bounds.Width, 0.01);
    zara::DeleteGdiplusPath(pPath);
    EXPECT_EQ(nullptr, zara::AddRoundedRectToPath(0, 0, 10, 10, 0, 2));
    EXPECT_EQ(nullptr, zara::AddRoundedRectToPath(0, 0, 0, 10, 2, 2));
}

TEST(GdiPlusHelpers, BottomUp32BitBitmapKeepsRowOrderAndAlpha)
{
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    void* pBits = NULL;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(2, 2), &pBits);  // bottom-up
    ASSERT_NE(nullptr, hbmp);
    DWORD* p = static_cast<DWORD*>(pBits);
    p[0] = 0x80800000;  // bottom row: half-transparent red, premultiplied
    p[1] = 0x80800000;
    p[2] = 0xFF0000FF;  // top row: opaque blue
    p[3] = 0xFF0000FF;
    zara::GdiplusImage* pRecord = zara::CreateGdiplusBitmapFromHBITMAP(hbmp, FALSE);
    ASSERT_NE(nullptr, pRecord);
    ASSERT_NE(nullptr, pRecord->pNative);
    EXPECT_EQ(Gdiplus::Ok, pRecord->status);
    Gdiplus::GpBitmap* pBitmap = static_cast<Gdiplus::GpBitmap*>(pRecord->pNative);
    Gdiplus::ARGB top = 0;
    Gdiplus::ARGB bottom = 0;
    gpf::GdipBitmapGetPixel(pBitmap, 0, 0, &top);
    gpf::GdipBitmapGetPixel(pBitmap, 0, 1, &bottom);
    EXPECT_EQ(0xFF0000FFu, top);
    EXPECT_EQ(0x80u, bottom >> 24);
    EXPECT_NEAR(0xFF, (bottom >> 16) & 0xFF, 2);
    zara::DeleteGdiplusObject(pRecord);

    pRecord = zara::CreateGdiplusBitmapFromHBITMAP(hbmp, TRUE);
    ASSERT_NE(nullptr, pRecord);
    ASSERT_NE(nullptr, pRecord->pNative);
    gpf::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(pRecord->pNative), 0, 1, &bottom);
    EXPECT_EQ(0xFFu, bottom >> 24);
    zara::DeleteGdiplusObject(pRecord);
    ::DeleteObject(hbmp);
}

// A device bitmap held by another DC cannot be copied out: no bitmap comes
// back rather than a blank one. Once released it converts with its pixels.
TEST(GdiPlusHelpers, DeviceBitmapSelectedElsewhereConvertsToNothing)
{
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    const DWORD bits[2] = {0xFF0000FF, 0xFF00FF00};  // opaque blue, opaque green
    HBITMAP hbmp = ::CreateBitmap(2, 1, 1, 32, bits);
    ASSERT_NE(nullptr, hbmp);
    DIBSECTION ds = {};
    EXPECT_NE(static_cast<int>(sizeof(ds)), ::GetObject(hbmp, sizeof(ds), &ds));
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    EXPECT_NE(nullptr, hOld);
    zara::GdiplusImage* pRecord = zara::CreateGdiplusBitmapFromHBITMAP(hbmp, FALSE);
    EXPECT_EQ(nullptr, pRecord);
    zara::DeleteGdiplusObject(pRecord);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);

    pRecord = zara::CreateGdiplusBitmapFromHBITMAP(hbmp, FALSE);
    if (pRecord != nullptr && pRecord->pNative != nullptr) {
        Gdiplus::GpBitmap* pBitmap = static_cast<Gdiplus::GpBitmap*>(pRecord->pNative);
        Gdiplus::ARGB left = 0;
        Gdiplus::ARGB right = 0;
        gpf::GdipBitmapGetPixel(pBitmap, 0, 0, &left);
        gpf::GdipBitmapGetPixel(pBitmap, 1, 0, &right);
        EXPECT_EQ(0xFF0000FFu, left);
        EXPECT_EQ(0xFF00FF00u, right);
    } else {
        ADD_FAILURE() << "a released device bitmap did not convert";
    }
    zara::DeleteGdiplusObject(pRecord);
    ::DeleteObject(hbmp);
}

// ---- text

TEST_F(GdiPlusCanvasTest, UnknownFamilyFallsBackToSansSerif)
{
    CZaraTextFormat format(L"No Such Family Here", 16.0f);
    manager.DrawText(L"Hello", CZaraRect(0, 0, 100, 40), format, CZaraBrush(Opaque(kBlack)));
    ASSERT_NE(nullptr, format.GetHandle2());
    EXPECT_GT(CountNot(kWhite), 20);
    EXPECT_GT(manager.GetTextSize(L"Hello", format).cx, 10.0);

    CZaraTextFormat empty;
    EXPECT_EQ(CZaraSize(), manager.GetTextSize(L"", format));
    manager.DrawText(L"", CZaraRect(0, 0, 100, 40), empty, CZaraBrush(Opaque(kBlack)));
    EXPECT_EQ(nullptr, empty.GetHandle());
}

TEST_F(GdiPlusCanvasTest, WeightSevenHundredIsBold)
{
    struct Case {
        int nWeight;
        INT nStyle;
    } cases[] = {
        {700, Gdiplus::FontStyleBold}, {600, Gdiplus::FontStyleRegular}, {400, Gdiplus::FontStyleRegular}};
    for (const Case& c : cases) {
        CZaraTextFormat format(L"Arial", 12.0f, c.nWeight);
        manager.CreateTextFormat(format);
        INT nStyle = -1;
        gpf::GdipGetFontStyle(CZaraGraphicsManagerGdiPlus::NativeFont(format), &nStyle);
        EXPECT_EQ(c.nStyle, nStyle) << c.nWeight;
    }
}

TEST_F(GdiPlusCanvasTest, TextSizeWrapsAndRotates)
{
    CZaraTextFormat format(L"Arial", 14.0f);
    const CZaraSize size = manager.GetTextSize(L"Some text", format, 10.0);
    EXPECT_GT(size.cx, 30.0);
    format.SetDrawingAngle(90.0);
    const CZaraSize turned = manager.GetTextSize(L"Some text", format, 10.0);
    EXPECT_NEAR(size.cx, turned.cy, 1.0);
    EXPECT_NEAR(size.cy, turned.cx, 1.0);
    format.SetWordWrap(TRUE);
    EXPECT_EQ(CZaraSize(), manager.GetTextSize(L"Some text", format, 0.0));
}

TEST_F(GdiPlusCanvasTest, RotatedTextTurnsAboutItsAnchor)
{
    CZaraTextFormat format(L"Arial", 14.0f);
    format.SetDrawingAngle(90.0);
    format.SetTextAlignment(2);
    format.SetTextVerticalAlignment(2);
    manager.DrawText(L"Rotated", CZaraRect(20, 10, 80, 90), format, CZaraBrush(Opaque(kBlack)));
    Pixel(0, 0);
    const CRect ink = InkBox(canvas);
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GT(ink.Height(), ink.Width());  // upright
    EXPECT_NEAR(50, ink.CenterPoint().x, 4);
    EXPECT_NEAR(50, ink.CenterPoint().y, 4);
    // Earlier world transforms do not turn rotated text.
    BOOL bIdentity = FALSE;
    Gdiplus::GpMatrix* pMatrix = NULL;
    gpf::GdipCreateMatrix(&pMatrix);
    gpf::GdipGetWorldTransform(manager.GetGraphics(), pMatrix);
    gpf::GdipIsMatrixIdentity(pMatrix, &bIdentity);
    EXPECT_TRUE(bIdentity);
    gpf::GdipDeleteMatrix(pMatrix);
}

// Rotated text drops the world transform: under a scale of 5,000 it draws
// as it does under none. Its anchor, the middle of the box's right edge,
// lies on the surface or (at x 300000) far off it: a box reaching that far
// on both sides is not pulled onto the surface.
TEST_F(GdiPlusCanvasTest, RotatedTextUnderALargeScaleDrawsWhereItDoesUnderNone)
{
    CZaraTextFormat format(L"Arial", 14.0f);
    format.SetDrawingAngle(90.0);
    format.SetTextAlignment(1);
    format.SetTextVerticalAlignment(2);
    const struct {
        const char* what;
        CZaraRect rect;
        bool bShows;
    } cases[] = {{"on the surface", CZaraRect(20, 30, 60, 70), true},
                 {"off the surface", CZaraRect(-1e6, 30, 300000, 70), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DibCanvas plain(100, 100, kWhite);
        {
            CZaraGraphicsManagerGdiPlus other(&plain.DC(), FALSE);
            CZaraTextFormat own(L"Arial", 14.0f);
            own.SetDrawingAngle(90.0);
            own.SetTextAlignment(1);
            own.SetTextVerticalAlignment(2);
            other.DrawText(L"Far", c.rect, own, CZaraBrush(Opaque(kBlack)));
            other.EndDraw();
        }
        EXPECT_EQ(c.bShows, !InkBox(plain).IsRectEmpty());
        canvas.Fill(kWhite);
        manager.ResetTransform();
        manager.SetScaleTransform(CZaraSize(5000, 5000), CZaraPoint(-1, -1, 0));
        manager.DrawText(L"Far", c.rect, format, CZaraBrush(Opaque(kBlack)));
        manager.ResetTransform();
        Pixel(0, 0);
        EXPECT_EQ(0, gdi_plus_test::DifferingPixels(canvas, plain));
    }
}

// Upright text under a moved, scaled or turned world: a box reaching far
// beyond the device range draws the text where a small box of the same
// middle does. A middle beyond the range (x 500000) shows nothing.
TEST_F(GdiPlusCanvasTest, UprightTextInAFarReachingBoxStaysAtItsAnchor)
{
    using Transform = std::function<void(CZaraGraphicsManagerGdiPlus&)>;
    const Transform none = [](CZaraGraphicsManagerGdiPlus&) {};
    const Transform moved = [](CZaraGraphicsManagerGdiPlus& m) { m.SetTranslateTransform(CZaraSize(-300000, 0)); };
    const Transform scaled = [](CZaraGraphicsManagerGdiPlus& m) {
        m.SetScaleTransform(CZaraSize(2, 2), CZaraPoint(-1, -1, 0));
    };
    const Transform turned = [](CZaraGraphicsManagerGdiPlus& m) { m.SetRotateTransform(180.0, CZaraPoint(50, 50)); };
    const Transform quarter = [](CZaraGraphicsManagerGdiPlus& m) { m.SetRotateTransform(90.0, CZaraPoint(50, 50)); };
    const struct {
        const char* what;
        Transform transform;
        CZaraRect rectFar;
        CZaraRect rectNear;
        bool bShows;
    } cases[] = {
        {"moved", moved, CZaraRect(-700000, 30, 1300100, 70), CZaraRect(300000, 30, 300100, 70), true},
        {"scaled", scaled, CZaraRect(-1e6, 15, 1e6 + 50, 35), CZaraRect(0, 15, 50, 35), true},
        {"turned", turned, CZaraRect(-1e6, 30, 1e6 + 100, 70), CZaraRect(0, 30, 100, 70), true},
        {"turned a quarter, reaching up and down", quarter, CZaraRect(30, -1e6, 70, 1e6 + 100),
         CZaraRect(30, 0, 70, 100), true},
        {"middle off the surface", none, CZaraRect(-1e6, 30, 2e6, 70), CZaraRect(499950, 30, 500050, 70), false},
    };
    CZaraTextFormat format(L"Arial", 14.0f);
    format.SetTextAlignment(2);
    format.SetTextVerticalAlignment(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DibCanvas nearCanvas(100, 100, kWhite);
        {
            CZaraGraphicsManagerGdiPlus other(&nearCanvas.DC(), FALSE);
            CZaraTextFormat own(L"Arial", 14.0f);
            own.SetTextAlignment(2);
            own.SetTextVerticalAlignment(2);
            c.transform(other);
            other.DrawText(L"Far", c.rectNear, own, CZaraBrush(Opaque(kBlack)));
            other.EndDraw();
        }
        EXPECT_EQ(c.bShows, !InkBox(nearCanvas).IsRectEmpty());
        canvas.Fill(kWhite);
        manager.ResetTransform();
        c.transform(manager);
        manager.DrawText(L"Far", c.rectFar, format, CZaraBrush(Opaque(kBlack)));
        manager.ResetTransform();
        Pixel(0, 0);
        EXPECT_EQ(0, gdi_plus_test::DifferingPixels(canvas, nearCanvas));
    }
}

// ---- images

TEST_F(GdiPlusCanvasTest, CopyImageTakesTheAreaWithoutTheShadowOffset)
{
    HBITMAP hbmp = MakeSplitBitmap(100, 100, 50, kRed, kBlue);
    CZaraImage image(hbmp, FALSE);
    CZaraImage copy;
    ASSERT_TRUE(manager.CopyImage(image, copy, CZaraRect(45, 0, 55, 10)));
    EXPECT_EQ(CZaraSize(10, 10), manager.GetImageSize(copy));
    EXPECT_FALSE(manager.CopyImage(image, copy, CZaraRect(200, 200, 300, 300)));

    manager.EnableShadow(TRUE, CZaraPoint(5, 0));
    CZaraImage shadowCopy;
    ASSERT_TRUE(manager.CopyImage(image, shadowCopy, CZaraRect(45, 0, 50, 10)));
    manager.EnableShadow(FALSE);
    manager.DrawImage(shadowCopy, CZaraPoint(0, 0), CZaraSize(), 1.0, 0);
    EXPECT_EQ(kRed, Pixel(2, 5));
    EXPECT_EQ(kRed, Pixel(4, 5));
    EXPECT_EQ(kWhite, Pixel(5, 5));
    ::DeleteObject(hbmp);
}

TEST_F(GdiPlusCanvasTest, ImageSourceRectanglesAndDestinationSizes)
{
    HBITMAP hbmp = MakeSplitBitmap(10, 10, 5, kRed, kBlue);
    CZaraImage image(hbmp, FALSE);
    manager.DrawImage(image, CZaraPoint(0, 0), CZaraSize(), 1.0, 0, CZaraRect(20, 20, 30, 30));
    EXPECT_EQ(0, CountNot(kWhite));

    CZaraImage scaled(hbmp, FALSE);
    scaled.SetDestSize(CZaraSize(40, 20));
    EXPECT_EQ(CZaraSize(40, 20), manager.GetImageSize(scaled));
    manager.DrawImage(scaled, CZaraPoint(0, 0), CZaraSize(), 1.0, 0);
    EXPECT_EQ(kRed, Pixel(10, 10));
    EXPECT_EQ(kBlue, Pixel(30, 10));
    EXPECT_EQ(kWhite, Pixel(41, 10));
    ::DeleteObject(hbmp);
}

// An image stretched far beyond the device range keeps its place and its
// pixels: the world strip y 0 to 10 holds its red left half at negative x
// and its blue right half at positive x, upright or turned by 45 degrees
// about the surface's middle.
TEST_F(GdiPlusCanvasTest, AnImageReachingFarKeepsItsPlaceAndItsPixels)
{
    HBITMAP hbmp = MakeSplitBitmap(10, 10, 5, kRed, kBlue);
    CZaraImage image(hbmp, FALSE);
    const struct {
        const char* what;
        double dAngle;
        std::vector<CPoint> red, blue, white;
    } cases[] = {
        {"upright", 0.0, {{5, 55}, {45, 55}}, {{55, 55}, {95, 55}}, {{50, 45}, {50, 65}}},
        {"turned", 45.0, {{32, 74}, {12, 94}}, {{74, 32}, {94, 12}}, {{35, 35}, {70, 70}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Fill(kWhite);
        manager.ResetTransform();
        manager.SetTranslateTransform(CZaraSize(50, 50));
        manager.SetRotateTransform(c.dAngle, CZaraPoint(0, 0));
        manager.DrawImage(image, CZaraPoint(-1e6, 0), CZaraSize(2e6, 10), 1.0, 0);
        manager.ResetTransform();
        for (const CPoint& pt : c.red)
            EXPECT_EQ(kRed, Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
        for (const CPoint& pt : c.blue)
            EXPECT_EQ(kBlue, Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
        for (const CPoint& pt : c.white)
            EXPECT_EQ(kWhite, Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
    }
    ::DeleteObject(hbmp);
}

}  // namespace

// A line of text is laid out in the box it is given: in a box a hair short
// of the text no ink lies past the box's side away from the anchor.
TEST_F(GdiPlusCanvasTest, ALineOfTextIsLaidOutInTheBoxItIsGiven)
{
    // Where ink lies, left to right, after drawing a text in a box.
    const auto inkSpan = [&](const CString& str, const CZaraRect& box, const CZaraTextFormat& format) {
        canvas.Fill(kWhite);
        manager.DrawText(str, box, format, CZaraBrush(Opaque(kBlack)));
        int nLeft = -1, nRight = -1;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                if (GetRValue(Pixel(x, y)) < 128) {
                    nLeft = nLeft < 0 ? x : nLeft;
                    nRight = x;
                }
        return std::make_pair(nLeft, nRight);
    };
    for (const CString& str : {CString(_T("Opacity")), CString(_T("W"))}) {
        for (int nAlign : {0, 1, 2}) {
            SCOPED_TRACE(CStringA(str) + " alignment " + std::to_string(nAlign).c_str());
            CZaraTextFormat format(_T("Arial"), 24.0f);
            format.SetTextAlignment(nAlign);
            const CZaraSize size = manager.GetTextSize(str, format, 0.0, FALSE);
            const CZaraRect exact(5, 10, 5 + size.cx, 10 + size.cy);
            // Three pixels short on the side away from the text's anchor.
            CZaraRect shorter = exact;
            if (nAlign == 0)
                shorter.right -= 3;
            else if (nAlign == 1)
                shorter.left += 3;
            else
                shorter.DeflateRect(CZaraSize(1.5, 0));
            const auto whole = inkSpan(str, exact, format);
            ASSERT_GE(whole.first, 0);
            const auto drawn = inkSpan(str, shorter, format);
            if (drawn.first >= 0) {
                EXPECT_GE(drawn.first, static_cast<int>(shorter.left)) << whole.first;
                EXPECT_LE(drawn.second, static_cast<int>(shorter.right)) << whole.second;
            }
        }
    }
}

// Text on its baseline as pictures place it: the box's bottom on the
// baseline and its left edge at the text's x. GDI+ inks it where GDI does,
// at every size, but for the sixth of an em GDI+'s own string format keeps
// clear before the line; the descent in the font's own units.
TEST(GdiPlusText, TextOnItsBaselineInksWhereGdiDoes)
{
    const double x = 20.0;
    const double y = 70.0;
    for (const float fSize : {16.0f, 40.0f}) {
        for (const wchar_t* pszText : {L"H", L"Hlx"}) {
            CRect ink[2];
            for (int i = 0; i < 2; ++i) {
                DibCanvas canvas(160, 100, kWhite);
                std::unique_ptr<CZaraGraphicsManager> pManager;
                if (i == 0)
                    pManager.reset(new CZaraGraphicsManagerGDI(&canvas.DC(), FALSE));
                else
                    pManager.reset(new CZaraGraphicsManagerGdiPlus(&canvas.DC(), FALSE));
                CZaraTextFormat format(L"Arial", fSize);
                format.SetTextVerticalAlignment(1);
                format.SetDrawOnBaseline(TRUE);
                const CZaraSize size = pManager->GetTextSize(pszText, format, 0.0, FALSE);
                pManager->DrawText(pszText, CZaraRect(x, y - size.cy, x + size.cx, y), format,
                                   CZaraBrush(Opaque(kBlack)));
                pManager->EndDraw();
                ink[i] = InkBox(canvas);
            }
            const std::string what = std::to_string(fSize) + " " + CStringA(pszText).GetString();
            ASSERT_FALSE(ink[0].IsRectEmpty()) << what;
            ASSERT_FALSE(ink[1].IsRectEmpty()) << what;
            // The baseline: "H" stands on it.
            EXPECT_NEAR(y, ink[0].bottom, 1) << what;
            EXPECT_NEAR(ink[0].bottom, ink[1].bottom, 1) << what;
            EXPECT_NEAR(ink[0].left + fSize / 6.0, ink[1].left, 1.5) << what;
            EXPECT_NEAR(ink[0].top, ink[1].top, 1) << what;
        }
    }
}

namespace {

// Text on its baseline moves down by the descent in whole pixels: the same
// pixels as the text drawn without the flag in a box that many pixels lower.
TEST(GdiPlusText, TheDescentShiftIsRoundedToWholePixels)
{
    for (const float fSize : {13.0f, 17.0f, 22.0f}) {
        const std::string what = std::to_string(fSize);
        // The family the back end's font ended up with.
        CZaraGraphicsManagerGdiPlus measure(NULL, FALSE);
        CZaraTextFormat probe(L"Arial", fSize);
        ASSERT_NE(nullptr, measure.CreateTextFormat(probe));
        Gdiplus::GpFontFamily* pFamily = NULL;
        ASSERT_EQ(Gdiplus::Ok, gpf::GdipGetFamily(CZaraGraphicsManagerGdiPlus::NativeFont(probe), &pFamily));
        UINT16 nEm = 0;
        UINT16 nDescent = 0;
        gpf::GdipGetEmHeight(pFamily, Gdiplus::FontStyleRegular, &nEm);
        gpf::GdipGetCellDescent(pFamily, Gdiplus::FontStyleRegular, &nDescent);
        gpf::GdipDeleteFontFamily(pFamily);
        ASSERT_NE(0, nEm);
        const double dExact = static_cast<double>(fSize) * nDescent / nEm;
        // Only sizes whose descent falls between whole pixels tell.
        ASSERT_GT(std::fabs(dExact - std::floor(dExact + 0.5)), 0.1) << what;
        const int nShift = static_cast<int>(dExact + 0.5);

        // Boxes at every tenth of a pixel: wherever the text's own rounding
        // falls, the two agree.
        for (int nTenths = 0; nTenths < 10; ++nTenths) {
            const double dTop = 10.0 + nTenths / 10.0;
            std::vector<DWORD> pixels[2];
            for (int i = 0; i < 2; ++i) {
                DibCanvas canvas(120, 60, kWhite);
                CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
                CZaraTextFormat format(L"Arial", fSize);
                format.SetDrawOnBaseline(i == 0);
                const double dDown = i == 0 ? 0.0 : nShift;
                manager.DrawText(L"Hgx", CZaraRect(10, dTop + dDown, 110, dTop + 40 + dDown), format,
                                 CZaraBrush(Opaque(kBlack)));
                manager.EndDraw();
                for (int y = 0; y < canvas.Height(); ++y)
                    for (int x = 0; x < canvas.Width(); ++x)
                        pixels[i].push_back(canvas.Pixel(x, y));
            }
            EXPECT_NE(120 * 60, std::count(pixels[0].begin(), pixels[0].end(), kWhite)) << what;
            EXPECT_TRUE(pixels[0] == pixels[1]) << what << " at " << dTop;
        }
    }
}

}  // namespace

namespace {

// A linear gradient of stops runs from its start to its end in user space
// and keeps its end colours beyond them, unless it repeats; a diagonal in
// percent runs from corner to corner of the box, and on a box that is not
// square the box's shape slants its bands: they run along the other
// diagonal.
TEST(GdiPlusGradients, LinearStopGradientsPadOrRepeatAndSlantWithTheirBox)
{
    struct Sample {
        int x;
        int y;
        double t;  // the position along the gradient, before it spreads
    };
    const struct {
        const char* name;
        CZaraBrushGradientPoint ptStart;
        CZaraBrushGradientPoint ptEnd;
        int nSpread;
        std::vector<Sample> samples;
    } cases[] = {
        // (x + 0.5 - 20) / 20
        {"absolute, past both ends",
         CZaraBrushGradientPoint(20, 0, TRUE),
         CZaraBrushGradientPoint(40, 0, TRUE),
         CZaraBrush::SPREAD_PAD,
         {{2, 5, -0.875}, {10, 5, -0.475}, {30, 5, 0.525}, {45, 5, 1.275}, {52, 5, 1.625}, {95, 5, 3.775}}},
        {"absolute, repeating",
         CZaraBrushGradientPoint(20, 0, TRUE),
         CZaraBrushGradientPoint(40, 0, TRUE),
         CZaraBrush::SPREAD_REPEAT,
         {{10, 5, -0.475}, {30, 5, 0.525}, {45, 5, 1.275}, {52, 5, 1.625}}},
        // ((x + 0.5) / 100 + (y + 0.5) / 20) / 2
        {"percent, corner to corner",
         CZaraBrushGradientPoint(0, 0),
         CZaraBrushGradientPoint(100, 100),
         CZaraBrush::SPREAD_PAD,
         {{96, 1, 0.52}, {1, 18, 0.47}, {50, 2, 0.315}, {20, 10, 0.365}, {90, 17, 0.89}}},
    };
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(Opaque(kRed), 0.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 1.0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas canvas(100, 20, kWhite);
        CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
        CZaraBrush brush;
        brush.SetLinearGradientStops(stops, c.ptStart, c.ptEnd, CZaraTransformMatrices(), c.nSpread);
        manager.FillRectangle(CZaraRect(0, 0, 100, 20), brush);
        manager.EndDraw();
        for (const Sample& s : c.samples) {
            const double t = c.nSpread == CZaraBrush::SPREAD_REPEAT ? s.t - std::floor(s.t) : std::clamp(s.t, 0.0, 1.0);
            const COLORREF expected = RGB(static_cast<int>(255 * (1.0 - t) + 0.5), 0, static_cast<int>(255 * t + 0.5));
            EXPECT_TRUE(DibCanvas::Near(expected, canvas.Pixel(s.x, s.y), 12))
                << s.x << "," << s.y << " " << std::hex << canvas.Pixel(s.x, s.y) << " " << expected;
        }
    }
}

}  // namespace

namespace {

// Each thin creator hands back a record: the new object and Ok, or, where
// GDI+ refuses, no object and the status it gave. Each destroyer frees it.
TEST(GdiPlusHelpers, ThinCreatorsKeepTheStatusOfARefusal)
{
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    zara::GdiplusBrush* pSolid = zara::NewGdiplusSolidBrush(0xFF112233u);
    ASSERT_NE(nullptr, pSolid);
    zara::GdiplusPath* pPath = zara::NewGdiplusPath();
    ASSERT_NE(nullptr, pPath);
    ASSERT_NE(nullptr, pPath->pNative);
    gpf::GdipAddPathRectangle(pPath->pNative, 0.0f, 0.0f, 10.0f, 10.0f);
    const Gdiplus::PointF pt0(0.0f, 0.0f);
    const Gdiplus::PointF pt1(1.0f, 0.0f);

    struct Case {
        const char* what;
        std::function<std::pair<void*, Gdiplus::GpStatus>()> make;
        bool bMade;
        Gdiplus::GpStatus status;
    };
    // A record's object and status, the record deleted.
    const auto take = [](auto* pRecord, auto del) {
        EXPECT_NE(nullptr, pRecord);
        if (pRecord == nullptr)
            return std::make_pair(static_cast<void*>(nullptr), Gdiplus::GenericError);
        const auto result = std::make_pair(static_cast<void*>(pRecord->pNative), pRecord->status);
        del(pRecord);
        return result;
    };
    const Case cases[] = {
        {"pen", [&] { return take(zara::NewGdiplusPen(pSolid->pNative, 2.0f), zara::DeleteGdiplusPen); }, true,
         Gdiplus::Ok},
        {"pen without a brush", [&] { return take(zara::NewGdiplusPen(NULL, 2.0f), zara::DeleteGdiplusPen); }, false,
         Gdiplus::InvalidParameter},
        {"linear gradient",
         [&] {
             return take(zara::NewGdiplusLinearGradientBrush(pt0, pt1, 0xFF000000u, 0xFFFFFFFFu),
                         [](zara::GdiplusBrush* p) { zara::DeleteGdiplusObject(p); });
         },
         true, Gdiplus::Ok},
        {"path gradient",
         [&] {
             return take(zara::NewGdiplusPathGradientBrush(pPath->pNative),
                         [](zara::GdiplusBrush* p) { zara::DeleteGdiplusObject(p); });
         },
         true, Gdiplus::Ok},
        {"region", [&] { return take(zara::NewGdiplusRegionFromPath(pPath->pNative), zara::DeleteGdiplusRegion); },
         true, Gdiplus::Ok},
        {"region without a path", [&] { return take(zara::NewGdiplusRegionFromPath(NULL), zara::DeleteGdiplusRegion); },
         false, Gdiplus::InvalidParameter},
        {"image attributes",
         [&] { return take(zara::NewGdiplusImageAttributes(), zara::DeleteGdiplusImageAttributes); }, true,
         Gdiplus::Ok},
        {"string format",
         [&] { return take(zara::NewGdiplusStringFormat(Gdiplus::StringFormatFlagsNoWrap, 0),
                           zara::DeleteGdiplusStringFormat); },
         true, Gdiplus::Ok},
        {"matrix", [&] { return take(zara::NewGdiplusMatrix(), zara::DeleteGdiplusMatrix); }, true, Gdiplus::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::pair<void*, Gdiplus::GpStatus> made = c.make();
        EXPECT_EQ(c.bMade, made.first != nullptr);
        EXPECT_EQ(c.status, made.second);
    }
    zara::DeleteGdiplusObject(pSolid);
    zara::DeleteGdiplusPath(pPath);
    // Nothing to destroy is nothing to do.
    zara::DeleteGdiplusPen(nullptr);
    zara::DeleteGdiplusObject(static_cast<zara::GdiplusBrush*>(nullptr));
}

// What the creators make is what they say: an identity matrix, a string
// format with the flags given, a path that fills by alternation, a line
// gradient that tiles.
TEST(GdiPlusHelpers, ThinCreatorsMakeTheirDefaults)
{
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    zara::GdiplusMatrix* pMatrix = zara::NewGdiplusMatrix();
    ASSERT_NE(nullptr, pMatrix);
    BOOL bIdentity = FALSE;
    gpf::GdipIsMatrixIdentity(pMatrix->pNative, &bIdentity);
    EXPECT_TRUE(bIdentity);
    zara::DeleteGdiplusMatrix(pMatrix);

    zara::GdiplusStringFormat* pFormat = zara::NewGdiplusStringFormat(Gdiplus::StringFormatFlagsNoClip, 0);
    ASSERT_NE(nullptr, pFormat);
    INT nFlags = 0;
    gpf::GdipGetStringFormatFlags(pFormat->pNative, &nFlags);
    EXPECT_EQ(Gdiplus::StringFormatFlagsNoClip, nFlags);
    zara::DeleteGdiplusStringFormat(pFormat);

    zara::GdiplusPath* pPath = zara::NewGdiplusPath();
    ASSERT_NE(nullptr, pPath);
    Gdiplus::FillMode mode = Gdiplus::FillModeWinding;
    gpf::GdipGetPathFillMode(pPath->pNative, &mode);
    EXPECT_EQ(Gdiplus::FillModeAlternate, mode);
    zara::DeleteGdiplusPath(pPath);

    const Gdiplus::PointF pt0(0.0f, 0.0f);
    const Gdiplus::PointF pt1(1.0f, 0.0f);
    zara::GdiplusBrush* pLine = zara::NewGdiplusLinearGradientBrush(pt0, pt1, 0xFF000000u, 0xFFFFFFFFu);
    ASSERT_NE(nullptr, pLine);
    Gdiplus::WrapMode wrap = Gdiplus::WrapModeClamp;
    gpf::GdipGetLineWrapMode(static_cast<Gdiplus::GpLineGradient*>(pLine->pNative), &wrap);
    EXPECT_EQ(Gdiplus::WrapModeTile, wrap);
    zara::DeleteGdiplusObject(pLine);
}

// A call on an object that GDI+ refuses leaves its status in the object's
// record; one that succeeds does not clear it.
TEST(GdiPlusHelpers, KeepStatusKeepsOnlyFailures)
{
    zara::GdiplusPen record = {nullptr, Gdiplus::Ok};
    EXPECT_EQ(Gdiplus::Ok, zara::KeepStatus(&record, Gdiplus::Ok));
    EXPECT_EQ(Gdiplus::Ok, record.status);
    EXPECT_EQ(Gdiplus::InvalidParameter, zara::KeepStatus(&record, Gdiplus::InvalidParameter));
    EXPECT_EQ(Gdiplus::InvalidParameter, record.status);
    zara::KeepStatus(&record, Gdiplus::Ok);
    EXPECT_EQ(Gdiplus::InvalidParameter, record.status);
}


// The string format is GDI+'s own, with its own trimming whatever the
// format's ellipsis flag (GDI draws the ellipsis, this back end does not).
TEST_F(GdiPlusCanvasTest, TheStringFormatKeepsGdiPlussOwnTrimming)
{
    Gdiplus::GpStringFormat* pDefault = NULL;
    ASSERT_EQ(Gdiplus::Ok, gpf::GdipCreateStringFormat(0, 0, &pDefault));
    Gdiplus::StringTrimming trimmingDefault = Gdiplus::StringTrimmingNone;
    gpf::GdipGetStringFormatTrimming(pDefault, &trimmingDefault);
    gpf::GdipDeleteStringFormat(pDefault);
    for (BOOL bEllipsis : {FALSE, TRUE}) {
        SCOPED_TRACE(bEllipsis);
        CZaraTextFormat format(L"Arial", 12.0f);
        format.SetEndEllipsis(bEllipsis);
        manager.DrawText(L"Some text", CZaraRect(0, 0, 100, 40), format, CZaraBrush(Opaque(kBlack)));
        Gdiplus::GpStringFormat* pFormat = CZaraGraphicsManagerGdiPlus::NativeStringFormat(format);
        ASSERT_NE(nullptr, pFormat);
        Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingWord;
        EXPECT_EQ(Gdiplus::Ok, gpf::GdipGetStringFormatTrimming(pFormat, &trimming));
        EXPECT_EQ(trimmingDefault, trimming);
    }
}

// A format a GDI manager drew first holds a GDI font: GDI+ frees it through
// its maker before the format takes GDI+'s own font.
TEST(GdiPlusText, AFormatAGdiManagerMadeFirstLetsItsGdiFontGo)
{
    DibCanvas canvas(120, 60, kWhite);
    CZaraGraphicsManagerGDI gdi(&canvas.DC(), FALSE);
    CZaraGraphicsManagerGdiPlus gdiplus(&canvas.DC(), FALSE);
    struct Case {
        const char* name;
        std::function<void(CZaraTextFormat&)> use;
    } cases[] = {
        {"drawn", [&](CZaraTextFormat& f) { gdiplus.DrawText(L"Hi", CZaraRect(0, 0, 100, 40), f, CZaraBrush(Opaque(kBlack))); }},
        {"measured", [&](CZaraTextFormat& f) { gdiplus.GetTextSize(L"Hi", f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraTextFormat format(L"Arial", 16.0f);
        HGDIOBJ hFont = (HGDIOBJ)gdi.CreateTextFormat(format);
        ASSERT_NE(nullptr, hFont);
        ASSERT_EQ(static_cast<DWORD>(OBJ_FONT), ::GetObjectType(hFont));
        c.use(format);
        EXPECT_EQ(0u, ::GetObjectType(hFont));
        EXPECT_EQ(&gdiplus, format.GetGraphicsManager());
        EXPECT_NE(nullptr, CZaraGraphicsManagerGdiPlus::NativeFont(format));
        EXPECT_FALSE(gdi.HasResource(&format));
    }
}

// ---- text moved down by its descent

namespace gdiplus_text_test {

// The first and the last row holding a dark pixel; -1 when none does.
std::pair<int, int> InkRows(const DibCanvas& canvas)
{
    int nTop = -1;
    int nBottom = -1;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (GetRValue(canvas.Pixel(x, y)) < 128) {
                nTop = nTop < 0 ? y : nTop;
                nBottom = y;
                break;
            }
    return {nTop, nBottom};
}

}  // namespace gdiplus_text_test

// The font is made in world units, so its descent is in pixels: moved by
// it, the text stands where the GDI back end puts the same text, not a
// third of the descent lower as a shift scaled from points would put it.
TEST(GdiPlusText, TextMovedByItsDescentStandsWhereGdiPutsIt)
{
    for (float fSize : {12.0f, 20.0f, 30.0f, 48.0f}) {
        CZaraTextFormat formatGdi(_T("Arial"), fSize);
        formatGdi.SetDrawOnBaseline(TRUE);
        CZaraTextFormat formatGdiPlus(_T("Arial"), fSize);
        formatGdiPlus.SetDrawOnBaseline(TRUE);
        DibCanvas gdi(300, 150, kWhite);
        DibCanvas gdiPlus(300, 150, kWhite);
        {
            CZaraGraphicsManagerGDI manager(&gdi.DC(), FALSE);
            manager.DrawText(_T("HHHH"), CZaraRect(10, 10, 290, 140), formatGdi, CZaraBrush(Opaque(kBlack)));
        }
        {
            CZaraGraphicsManagerGdiPlus manager(&gdiPlus.DC(), FALSE);
            manager.DrawText(_T("HHHH"), CZaraRect(10, 10, 290, 140), formatGdiPlus, CZaraBrush(Opaque(kBlack)));
        }
        const std::pair<int, int> rowsGdi = gdiplus_text_test::InkRows(gdi);
        EXPECT_GT(rowsGdi.second - rowsGdi.first, fSize / 2) << fSize;
        EXPECT_EQ(rowsGdi, gdiplus_text_test::InkRows(gdiPlus)) << fSize;
    }
}

}  // namespace
