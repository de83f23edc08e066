#include "RenderTestSupport.h"

#include <cmath>
#include <functional>
#include <vector>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraImage.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraToolBarImages.h"
#include "ScopedRestore.h"

namespace {

COLORREF Lightened(COLORREF clr, double dRatio)
{
    CZaraColor c(clr, 1.0);
    c.MakeLighter(dRatio);
    return c.ToColorRef();
}

// The pixel of the column nearest to the colour, and its distance.
int NearestInColumn(const DibCanvas& canvas, int x, int yFrom, int yTo, COLORREF clr)
{
    int nBest = 1000;
    for (int y = yFrom; y < yTo; ++y) {
        const COLORREF c = canvas.Pixel(x, y);
        const int d = std::abs(GetRValue(c) - GetRValue(clr)) + std::abs(GetGValue(c) - GetGValue(clr)) +
                      std::abs(GetBValue(c) - GetBValue(clr));
        nBest = std::min(nBest, d);
    }
    return nBest;
}

TEST_F(GdiCanvasTest, ImageBrushTilesWithCroppedEdgeTiles)
{
    HBITMAP hbmp = MakeSplitBitmap(10, 10, 5, kRed, kBlue);
    CZaraBrush brush;
    brush.SetTextureImage(CZaraImage(hbmp, FALSE));
    manager.FillRectWithBrush(CRect(0, 0, 25, 23), brush);
    EXPECT_EQ(kRed, canvas.Pixel(0, 0));
    EXPECT_EQ(kBlue, canvas.Pixel(9, 9));
    EXPECT_EQ(kRed, canvas.Pixel(10, 12));
    // The last column of tiles is 5 wide: its own left half, not scaled.
    EXPECT_EQ(kRed, canvas.Pixel(20, 5));
    EXPECT_EQ(kRed, canvas.Pixel(24, 22));
    EXPECT_EQ(kWhite, canvas.Pixel(25, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(5, 23));
    ::DeleteObject(hbmp);
}

namespace gdi_fill_test {

// A top-down 32-bit opaque DIB section whose every pixel differs.
HBITMAP MakeRampBitmap(int cx, int cy)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    DWORD* p = static_cast<DWORD*>(pBits);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            p[y * cx + x] = 0xFF000000 | CZaraDrawManager::ColorToPixel(RGB(20 + x * 30, 20 + y * 40, 100));
    return hbmp;
}

}  // namespace gdi_fill_test

// Only the tiles the clip leaves visible are drawn, from the rectangle's
// corner as ever: a rectangle of about a billion tiles under a small clip
// paints the clip as a small rectangle of the same tile origin does.
TEST_F(GdiCanvasTest, ImageTilesOfAHugeRectangleAreDrawnOnlyUnderTheClip)
{
    HBITMAP hbmp = gdi_fill_test::MakeRampBitmap(7, 5);
    CZaraBrush brush;
    brush.SetTextureImage(CZaraImage(hbmp, FALSE));
    DibCanvas canvasRef(100, 100, kWhite);
    CZaraGraphicsManagerGDI managerRef(&canvasRef.DC(), FALSE);
    CZaraBrush brushRef;
    brushRef.SetTextureImage(CZaraImage(hbmp, FALSE));
    for (DibCanvas* pCanvas : {&canvas, &canvasRef}) {
        HRGN hrgn = ::CreateRectRgn(13, 11, 47, 33);
        ::SelectClipRgn(pCanvas->DC().GetSafeHdc(), hrgn);
        ::DeleteObject(hrgn);
    }
    // -100003 + 7 x 14287 = 6 and -100001 + 5 x 20001 = 4: the same origin.
    manager.FillRectWithBrush(CRect(-100003, -100001, 100000, 100000), brush);
    managerRef.FillRectWithBrush(CRect(6, 4, 60, 50), brushRef);
    for (DibCanvas* pCanvas : {&canvas, &canvasRef})
        ::SelectClipRgn(pCanvas->DC().GetSafeHdc(), NULL);
    EXPECT_EQ(RGB(20 + 30, 20 + 80, 100), canvas.Pixel(14, 11));
    EXPECT_EQ(34 * 22, canvas.CountNot(kWhite, 0));
    int nDifferent = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            nDifferent += canvas.Pixel(x, y) != canvasRef.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(0, nDifferent);
    ::DeleteObject(hbmp);
}

TEST_F(GdiCanvasTest, TileWithoutWidthDrawsNothingAndEnds)
{
    // An icon image of no width measures 0 x 10.
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    CZaraBrush brush;
    brush.SetTextureImage(CZaraImage(hIcon, CSize(0, 10), FALSE));
    EXPECT_EQ(CZaraSize(0, 10), brush.GetImage().GetSize(&manager));
    manager.FillRectWithBrush(CRect(0, 0, 50, 50), brush);
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
}

TEST_F(GdiCanvasTest, HalfOpaqueSolidBlendsOnlyWithAlphaFills)
{
    const CZaraBrush brush(Opaque(kRed), 0.5);
    manager.FillRectWithBrush(CRect(0, 0, 20, 20), brush);
    EXPECT_EQ(kRed, canvas.Pixel(10, 10));

    CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE);
    ASSERT_TRUE(CZaraGraphicsManagerGDI::IsAlphaFillsEnabled());
    manager.FillRectWithBrush(CRect(30, 0, 50, 20), brush);
    EXPECT_TRUE(DibCanvas::Near(RGB(255, 128, 128), canvas.Pixel(40, 10), 2)) << std::hex << canvas.Pixel(40, 10);
    EXPECT_EQ(CSize(1, 1), CSize(brush.GetImageList().GetImageSize()));
    // Releasing the manager's resources drops the fill image.
    manager.ReleaseResources();
    EXPECT_EQ(nullptr, brush.GetImageList().GetImageWell());
}

TEST_F(GdiCanvasTest, AlphaFillsNeedASystemThatBlends)
{
    const BOOL bSaved = g_globalData.m_bIsWin2000OrLater;
    g_globalData.m_bIsWin2000OrLater = FALSE;
    CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE);
    EXPECT_FALSE(CZaraGraphicsManagerGDI::IsAlphaFillsEnabled());
    g_globalData.m_bIsWin2000OrLater = TRUE;
    CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE);
    EXPECT_TRUE(CZaraGraphicsManagerGDI::IsAlphaFillsEnabled());
    CZaraGraphicsManagerGDI::EnableAlphaFills(FALSE);
    EXPECT_FALSE(CZaraGraphicsManagerGDI::IsAlphaFillsEnabled());
    g_globalData.m_bIsWin2000OrLater = bSaved;
}

TEST_F(GdiCanvasTest, OpaqueBrushNeverTakesTheImagePath)
{
    CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE);
    const CZaraBrush brush(Opaque(kBlue), 1.0);
    manager.FillRectWithBrush(CRect(0, 0, 20, 20), brush);
    EXPECT_EQ(kBlue, canvas.Pixel(10, 10));
    EXPECT_EQ(nullptr, brush.GetImageList().GetImageWell());
    EXPECT_EQ(OBJ_BRUSH, (int)::GetObjectType((HGDIOBJ)brush.GetHandle()));
}

TEST_F(GdiCanvasTest, SolidCasesFillWithColourOne)
{
    struct Case {
        const char* name;
        CZaraBrush brush;
    } cases[] = {
        {"equal colours", CZaraBrush(Opaque(kGreen), Opaque(kGreen), 1)},
        {"bevel", CZaraBrush(Opaque(kGreen), Opaque(kRed), CZaraBrush::GRADIENT_BEVEL)},
        {"solid", CZaraBrush(Opaque(kGreen), Opaque(kRed), 0)},
    };
    for (Case& c : cases) {
        canvas.Fill(kWhite);
        manager.FillRectWithBrush(CRect(10, 10, 60, 60), c.brush);
        EXPECT_EQ(2500, canvas.CountNot(kWhite, 0)) << c.name;
        EXPECT_EQ(7500, canvas.CountNot(kGreen, 0)) << c.name;
    }
}

TEST_F(GdiCanvasTest, TypeOneRunsFromColourTwoAtTheTopToColourOneAtTheBottom)
{
    manager.FillRectWithBrush(CRect(0, 0, 50, 64), CZaraBrush(Opaque(kRed), Opaque(kBlue), 1));
    EXPECT_TRUE(DibCanvas::Near(kBlue, canvas.Pixel(10, 0), 12)) << std::hex << canvas.Pixel(10, 0);
    EXPECT_TRUE(DibCanvas::Near(kRed, canvas.Pixel(10, 63), 12)) << std::hex << canvas.Pixel(10, 63);
}

TEST_F(GdiCanvasTest, PipeWithWhiteSecondColourHighlightsWithColourOneLightened)
{
    const COLORREF clrHighlight = Lightened(kBlue, 0.5);
    for (int nType : {17, 18}) {
        for (BOOL bImage : {FALSE, TRUE}) {
            CZaraGraphicsManagerGDI::EnableAlphaFills(bImage);
            canvas.Fill(kWhite);
            const CZaraBrush brush(Opaque(kBlue), Opaque(kWhite), nType, bImage ? 0.999 : 1.0);
            manager.FillRectWithBrush(CRect(0, 0, 100, 100), brush);
            EXPECT_EQ(bImage, brush.GetImageList().GetImageWell() != NULL);
            int nNearest = 1000;
            if (nType == 18) {
                nNearest = NearestInColumn(canvas, 50, 0, 100, clrHighlight);
            } else {
                for (int x = 0; x < 100; ++x) {
                    const COLORREF c = canvas.Pixel(x, 50);
                    nNearest = std::min(nNearest, std::abs(GetRValue(c) - GetRValue(clrHighlight)) +
                                                      std::abs(GetGValue(c) - GetGValue(clrHighlight)) +
                                                      std::abs(GetBValue(c) - GetBValue(clrHighlight)));
                }
            }
            EXPECT_LE(nNearest, 12) << nType << " image " << bImage;
            // Never as light as the white colour 2.
            EXPECT_EQ(10000, canvas.CountNot(kWhite, 40)) << nType << " image " << bImage;
        }
    }
}

TEST_F(GdiCanvasTest, OpaqueCentredRadialIsATwoPartGradient)
{
    manager.FillRectWithBrush(CRect(0, 0, 100, 100), CZaraBrush(Opaque(kRed), Opaque(kBlue), 8));
    // A two-part linear fill: like the fill image, colour 2 in the middle
    // and colour 1 at the edges, from the top to the bottom only.
    EXPECT_TRUE(DibCanvas::Near(kRed, canvas.Pixel(50, 0), 16)) << std::hex << canvas.Pixel(50, 0);
    EXPECT_TRUE(DibCanvas::Near(kRed, canvas.Pixel(50, 99), 16)) << std::hex << canvas.Pixel(50, 99);
    EXPECT_TRUE(DibCanvas::Near(kBlue, canvas.Pixel(50, 50), 16)) << std::hex << canvas.Pixel(50, 50);
    EXPECT_EQ(canvas.Pixel(0, 30), canvas.Pixel(99, 30));
}

TEST_F(GdiCanvasTest, RadialFillImageFallsOffFromColourTwoInTheCentre)
{
    CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE);
    const CZaraBrush brush(CZaraColor(kRed, 0.999), Opaque(kBlue), 8);
    manager.FillRectWithBrush(CRect(0, 0, 100, 100), brush);
    EXPECT_EQ(CSize(255, 255), CSize(brush.GetImageList().GetImageSize()));
    EXPECT_TRUE(DibCanvas::Near(kBlue, canvas.Pixel(50, 50), 8)) << std::hex << canvas.Pixel(50, 50);
    EXPECT_TRUE(DibCanvas::Near(kRed, canvas.Pixel(0, 0), 40)) << std::hex << canvas.Pixel(0, 0);
    // Circular: the same distance from the centre looks alike (halftone
    // stretching leaves a few levels of difference).
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(20, 50), canvas.Pixel(50, 20), 12));
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(80, 50), canvas.Pixel(20, 50), 12));
}

// The stops make the fill image and nothing else: its index runs from the
// right edge (position 0) to the left one, as for every brush of type 2.
TEST_F(GdiCanvasTest, FillImageOfStopsCarriesTheirAlpha)
{
    CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE);
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(CZaraColor(kBlack, 1.0), 0.0));
    stops.Add(CZaraBrushGradientStop(CZaraColor(kBlack, 0.0), 1.0));
    CZaraBrush brush;
    brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                 CZaraTransformMatrices());
    ASSERT_EQ(2, brush.GetGradientType());
    manager.FillRectWithBrush(CRect(0, 0, 100, 20), brush);
    const COLORREF clrLeft = canvas.Pixel(1, 10);
    const COLORREF clrRight = canvas.Pixel(98, 10);
    EXPECT_GT(GetRValue(clrLeft), 230);
    EXPECT_LT(GetRValue(clrRight), 25);
    EXPECT_NEAR(128, GetRValue(canvas.Pixel(50, 10)), 12);
}

// A brush of gradient stops fills as any other brush of its gradient type:
// through its fill image (made from the stops) while the switch is on and
// it is not opaque, otherwise with the draw manager's gradient of its two
// colours, or solid when they are the same.
TEST_F(GdiCanvasTest, StopBrushFillsAsTheBrushOfItsTypeAndColours)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(Opaque(kRed), 0.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 1.0));
    struct {
        const char* pszName;
        BOOL bAlphaFills;
        CZaraBrush brush;      // given the stops below
        CZaraBrush reference;  // a brush without stops that fills alike
    } const cases[] = {
        {"one colour, opaque", FALSE, CZaraBrush(Opaque(kGreen), Opaque(kGreen), 2, 1.0), CZaraBrush(Opaque(kGreen))},
        {"one colour, switch off", FALSE, CZaraBrush(Opaque(kGreen), Opaque(kGreen), 2, 0.5),
         CZaraBrush(Opaque(kGreen))},
        {"two colours", FALSE, CZaraBrush(Opaque(kGreen), Opaque(kBlack), 2, 1.0),
         CZaraBrush(Opaque(kGreen), Opaque(kBlack), 2, 1.0)},
        {"two colours, switch on but opaque", TRUE, CZaraBrush(Opaque(kGreen), Opaque(kBlack), 2, 1.0),
         CZaraBrush(Opaque(kGreen), Opaque(kBlack), 2, 1.0)},
        {"fill image", TRUE, CZaraBrush(Opaque(kGreen), Opaque(kGreen), 2, 0.5),
         CZaraBrush(Opaque(kBlue), Opaque(kRed), 2, 0.5)},
    };
    DibCanvas canvasRef(100, 100, kWhite);
    CZaraGraphicsManagerGDI managerRef(&canvasRef.DC(), FALSE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraGraphicsManagerGDI::EnableAlphaFills(c.bAlphaFills);
        canvas.Fill(kWhite);
        canvasRef.Fill(kWhite);
        CZaraBrush brush(c.brush);
        brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                     CZaraTransformMatrices());
        manager.FillRectWithBrush(CRect(10, 20, 90, 60), brush);
        managerRef.FillRectWithBrush(CRect(10, 20, 90, 60), c.reference);
        EXPECT_NE(kWhite, canvas.Pixel(50, 40));
        int nDifferent = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                nDifferent += canvas.Pixel(x, y) != canvasRef.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDifferent);
    }
}

namespace gdi_fill_test {

struct StopProbe {
    int x;
    int y;
    COLORREF clr;
};

}  // namespace gdi_fill_test

// A brush made only of stops, as an SVG gradient is, has no colours of its
// own: it fills from its first stop to its last (in offset order), not black.
TEST_F(GdiCanvasTest, BrushOfStopsAloneFillsWithItsFirstAndLastStop)
{
    using gdi_fill_test::StopProbe;
    struct {
        const char* pszName;
        std::vector<CZaraBrushGradientStop> stops;
        std::vector<StopProbe> probes;
    } const cases[] = {
        {"two stops", {{Opaque(kRed), 0.0}, {Opaque(kBlue), 1.0}}, {{11, 40, kRed}, {88, 40, kBlue}}},
        {"stops out of order",
         {{Opaque(kBlue), 1.0}, {Opaque(kGreen), 0.5}, {Opaque(kRed), 0.0}},
         {{11, 40, kRed}, {88, 40, kBlue}}},
        {"one stop", {{Opaque(kGreen), 0.3}}, {{11, 40, kGreen}, {50, 40, kGreen}, {88, 40, kGreen}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        canvas.Fill(kWhite);
        CZaraBrushGradientStops stops;
        for (const CZaraBrushGradientStop& stop : c.stops)
            stops.Add(stop);
        CZaraBrush brush;
        brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                     CZaraTransformMatrices());
        ASSERT_TRUE(brush.GetColor().IsEmpty());
        manager.FillRectangle(CZaraRect(10, 20, 90, 60), brush);
        for (const StopProbe& probe : c.probes) {
            const COLORREF clr = canvas.Pixel(probe.x, probe.y);
            EXPECT_TRUE(DibCanvas::Near(probe.clr, clr, 16))
                << probe.x << "," << probe.y << ": " << std::hex << clr;
        }
        EXPECT_EQ(kWhite, canvas.Pixel(9, 40));
        EXPECT_EQ(kWhite, canvas.Pixel(90, 40));
    }
}

// A radial brush of stops alone has its first stop at the centre and its last
// at the rim, as an SVG radial gradient does.
TEST_F(GdiCanvasTest, RadialBrushOfStopsAloneStartsAtItsCentre)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(Opaque(kRed), 0.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 1.0));
    CZaraBrush brush;
    brush.SetRadialGradientStops(stops, CZaraBrushGradientPoint(50, 50), CZaraBrushGradientPoint(50, 50),
                                 CZaraBrushGradientPoint(50, 50), CZaraTransformMatrices());
    ASSERT_TRUE(brush.GetColor().IsEmpty());
    manager.FillRectangle(CZaraRect(10, 20, 90, 60), brush);
    const COLORREF clrCentre = canvas.Pixel(50, 40);
    const COLORREF clrCorner = canvas.Pixel(11, 21);
    EXPECT_GT(GetRValue(clrCentre), GetBValue(clrCentre)) << std::hex << clrCentre;
    EXPECT_GT(GetBValue(clrCorner), GetRValue(clrCorner)) << std::hex << clrCorner;
}

TEST_F(GdiCanvasTest, BevelShapesDrawDarkRingAroundPaleGradient)
{
    const CZaraBrush brush(Opaque(RGB(0, 0, 200)), CZaraBrush::GRADIENT_BEVEL);
    manager.FillRectangle(CZaraRect(10, 10, 90, 90), brush);
    EXPECT_GT(canvas.CountNot(kWhite, 0), 6000);
    canvas.Fill(kWhite);
    manager.FillEllipse(CZaraEllipse(CZaraPoint(50, 50), 30, 30), brush);
    EXPECT_NE(kWhite, canvas.Pixel(50, 50));
    EXPECT_EQ(kWhite, canvas.Pixel(15, 15));
    canvas.Fill(kWhite);
    manager.FillRoundedRectangle(CZaraRoundedRect(CZaraRect(10, 10, 90, 90), 10, 10), brush);
    EXPECT_NE(kWhite, canvas.Pixel(50, 50));
    EXPECT_EQ(kWhite, canvas.Pixel(11, 11));
}

// ---- shadow mode

// Shadow mode used to be ignored here: a shadow pass painted the shape itself
// where it stands (a half-transparent fill came out twice as dark) and cast
// no shadow.
TEST_F(GdiCanvasTest, InShadowModeShapesArePaintedInTheShadowBrushMovedByTheOffset)
{
    const CZaraBrush red(Opaque(kRed));
    CZaraPointsArray square;
    for (const CZaraPoint& pt : {CZaraPoint(20, 20), CZaraPoint(40, 20), CZaraPoint(40, 40), CZaraPoint(20, 40)})
        square.Add(pt);
    const CZaraPolygonGeometry polygon(square, TRUE);
    struct {
        const char* pszName;
        std::function<void()> draw;
    } cases[] = {
        {"rectangle", [&] { manager.FillRectangle(CZaraRect(20, 20, 40, 40), red); }},
        {"ellipse", [&] { manager.FillEllipse(CZaraEllipse(CZaraPoint(30, 30), 10, 10), red); }},
        {"geometry", [&] { manager.FillGeometry(polygon, red); }},
        {"wide line", [&] { manager.DrawLine(CZaraPoint(20, 30), CZaraPoint(40, 30), red, 3.0); }},
    };
    for (const auto& c : cases) {
        canvas.Fill(kWhite);
        // Angle 0, depth 6: six pixels to the right, in opaque black.
        manager.EnableShadow(TRUE, Opaque(kBlack), 0, 0, 6);
        c.draw();
        manager.EnableShadow(FALSE);
        EXPECT_EQ(canvas.PixelCount(), canvas.CountNot(kRed, 0)) << c.pszName;
        EXPECT_EQ(kWhite, canvas.Pixel(22, 30)) << c.pszName;
        EXPECT_EQ(kBlack, canvas.Pixel(44, 30)) << c.pszName;
        // Shadow mode over, the next call paints where it is asked.
        c.draw();
        EXPECT_EQ(kRed, canvas.Pixel(22, 30)) << c.pszName;
    }
}

TEST_F(GdiCanvasTest, AOneColourGeometryFillPaintsWhatItsRegionAsAClipLetsThrough)
{
    // A pentagram at fractional points: a region of many rows with notches.
    // Filled in one colour it must give the pixels of the canvas filled
    // through the region as a clip, inside any clip set before and in shadow
    // mode too.
    CZaraPointsArray star;
    for (int i = 0; i < 5; i++) {
        const double a = i * 3.14159265358979323846 * 4.0 / 5.0;
        const double r = 40.3 - 0.7 * i;
        star.Add(CZaraPoint(50.4 + r * std::sin(a), 50.6 - r * std::cos(a)));
    }
    const CZaraPolygonGeometry polygon(star, TRUE);
    const CZaraBrush green(Opaque(RGB(0, 160, 0)));
    struct Case {
        const char* pszName;
        BOOL bOuterClip;
        BOOL bShadow;
    };
    for (const Case& c : {Case{"plain", FALSE, FALSE}, Case{"inside a clip", TRUE, FALSE}, Case{"shadow", FALSE, TRUE}}) {
        DibCanvas expected(100, 100, kWhite);
        CZaraGraphicsManagerGDI reference(&expected.DC(), FALSE);
        canvas.Fill(kWhite);
        for (CZaraGraphicsManagerGDI* pManager : {&manager, &reference}) {
            if (c.bOuterClip)
                pManager->SetClipRect(CZaraRect(0, 30, 100, 70), CZaraGraphicsManager::CLIP_REPLACE);
            if (c.bShadow)
                pManager->EnableShadow(TRUE, Opaque(kBlack), 0, 0, 6);
        }
        manager.FillGeometry(polygon, green);
        // The clip path: the region selected as a clip, the canvas filled
        // (shadow mode moves both by the offset).
        reference.SetClipArea(polygon, CZaraGraphicsManager::CLIP_INTERSECT);
        reference.FillRectangle(CZaraRect(0, 0, 100, 100), green);
        for (CZaraGraphicsManagerGDI* pManager : {&manager, &reference}) {
            pManager->EnableShadow(FALSE);
            pManager->ReleaseClipArea();
        }
        EXPECT_GT(canvas.CountNot(kWhite, 0), 600) << c.pszName;
        int nDiffer = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                nDiffer += canvas.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDiffer) << c.pszName;
    }
}

TEST_F(GdiCanvasTest, APolygonOnOnePixelRowOrColumnPaintsNothing)
{
    // Why the 3D engine may leave such surface pieces out on GDI: their
    // rounded points span no row or no column, and the region is empty.
    const CZaraBrush red(Opaque(kRed));
    for (const auto& pts : {std::vector<CZaraPoint>{{3.2, 4.4}, {9.6, 4.3}, {6.1, 3.6}},
                            std::vector<CZaraPoint>{{7.4, 1.0}, {6.6, 9.0}, {7.2, 5.0}, {6.9, 2.0}},
                            std::vector<CZaraPoint>{{20.5, 20.5}, {20.6, 20.7}, {21.4, 20.9}}}) {
        CZaraPointsArray sliver;
        for (const CZaraPoint& pt : pts)
            sliver.Add(pt);
        manager.FillGeometry(CZaraPolygonGeometry(sliver, TRUE), red);
    }
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
    // One pixel row more and it paints.
    CZaraPointsArray row;
    for (const CZaraPoint& pt : {CZaraPoint(3.2, 4.4), CZaraPoint(9.6, 4.3), CZaraPoint(6.1, 5.6)})
        row.Add(pt);
    manager.FillGeometry(CZaraPolygonGeometry(row, TRUE), red);
    EXPECT_GT(canvas.CountNot(kWhite, 0), 0);
}


// Scatter marks and arcs used to ignore shadow mode: a chart's shadow pass
// drew them in their own colour where they stand. Each must paint what the
// shadow brush paints at the place moved by the offset.
TEST_F(GdiCanvasTest, InShadowModeScatterMarksAndArcsArePaintedInTheShadowBrushMovedByTheOffset)
{
    using Draw = std::function<void(CZaraGraphicsManagerGDI&, const CZaraBrush&, double)>;
    struct {
        const char* pszName;
        Draw draw;  // the figure moved right by the given distance
    } cases[] = {
        {"scatter",
         [](CZaraGraphicsManagerGDI& m, const CZaraBrush& br, double dx) {
             CZaraPointsArray points;
             points.Add(CZaraPoint(30 + dx, 30));
             points.Add(CZaraPoint(60 + dx, 55));
             m.DrawScatter(points, br, 8.0);
         }},
        {"thin arc",
         [](CZaraGraphicsManagerGDI& m, const CZaraBrush& br, double dx) {
             m.DrawArc(CZaraEllipse(CZaraPoint(45 + dx, 45), 25, 15), 30, 250, FALSE, br, 1.0);
         }},
        {"wide arc",
         [](CZaraGraphicsManagerGDI& m, const CZaraBrush& br, double dx) {
             m.DrawArc(CZaraEllipse(CZaraPoint(45 + dx, 45), 25, 15), 30, 250, TRUE, br, 4.0);
         }},
        {"arc between points",
         [](CZaraGraphicsManagerGDI& m, const CZaraBrush& br, double dx) {
             m.DrawArcBetweenPoints(CZaraPoint(20 + dx, 50), CZaraPoint(60 + dx, 50), CZaraSize(20, 20), TRUE, FALSE,
                                    br, 3.0);
         }},
    };
    for (const auto& c : cases) {
        canvas.Fill(kWhite);
        // Angle 0, depth 6: six pixels to the right, in opaque black.
        manager.EnableShadow(TRUE, Opaque(kBlack), 0, 0, 6);
        c.draw(manager, CZaraBrush(Opaque(kRed)), 0.0);
        manager.EnableShadow(FALSE);
        DibCanvas expected(100, 100, kWhite);
        CZaraGraphicsManagerGDI reference(&expected.DC(), FALSE);
        c.draw(reference, CZaraBrush(Opaque(kBlack)), 6.0);
        EXPECT_GT(expected.CountNot(kWhite, 0), 20) << c.pszName;
        int nDiffer = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                nDiffer += canvas.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDiffer) << c.pszName;
    }
}

// ---- tiles where the clip box cannot be read

namespace gdi_fill_test {

int WINAPI ClipBoxFails(HDC, LPRECT) { return ERROR; }

// A GDI manager that notes where it draws image tiles, and draws them.
class TileNotingManager : public CZaraGraphicsManagerGDI {
public:
    explicit TileNotingManager(CDC* pDC) : CZaraGraphicsManagerGDI(pDC, FALSE) {}
    void DrawImage(const CZaraImage& image, const CZaraPoint& ptTopLeft, const CZaraSize& size, double dOpacity,
                   int nInterpolationMode, const CZaraRect& rectSrc) override
    {
        tiles.push_back(CRect(static_cast<int>(ptTopLeft.x), static_cast<int>(ptTopLeft.y),
                              static_cast<int>(ptTopLeft.x + size.cx), static_cast<int>(ptTopLeft.y + size.cy)));
        CZaraGraphicsManagerGDI::DrawImage(image, ptTopLeft, size, dOpacity, nInterpolationMode, rectSrc);
    }
    std::vector<CRect> tiles;
};

}  // namespace gdi_fill_test

// A DC that cannot give its clip box used to have the tiles of the whole
// rectangle drawn: a small image over a huge one never ended. The tiles are
// those over what the DC shows, its bitmap, from the rectangle's corner.
TEST(GdiTiles, WithoutAClipBoxOnlyTheTilesOverTheSurfaceAreDrawn)
{
    using gdi_fill_test::TileNotingManager;
    ScopedRestore restore([old = CZaraGraphicsManagerGDI::SetClipBoxReader(gdi_fill_test::ClipBoxFails)] {
        CZaraGraphicsManagerGDI::SetClipBoxReader(old);
    });
    HBITMAP hbmp = gdi_fill_test::MakeRampBitmap(10, 10);
    struct Case {
        const char* pszName;
        CRect rect;
        CRect rectTiled;  // the first tile's corner to the last tile's end
    } cases[] = {
        {"far beyond every edge", CRect(-45, -45, 3000, 3000), CRect(-5, -5, 105, 105)},
        {"within the surface", CRect(12, 7, 40, 30), CRect(12, 7, 40, 30)},
        {"wholly off the surface", CRect(-3000, 10, -100, 50), CRect()},
    };
    for (const Case& c : cases) {
        DibCanvas canvas(100, 100, kWhite);
        TileNotingManager manager(&canvas.DC());
        CZaraBrush brush;
        brush.SetTextureImage(CZaraImage(hbmp, FALSE));
        manager.FillRectWithBrush(c.rect, brush);
        std::vector<CRect> expected;
        for (int x = c.rectTiled.left; x < c.rectTiled.right; x += 10)
            for (int y = c.rectTiled.top; y < c.rectTiled.bottom; y += 10)
                expected.push_back(CRect(x, y, std::min(x + 10, (int)c.rect.right), std::min(y + 10, (int)c.rect.bottom)));
        EXPECT_EQ(expected, manager.tiles) << c.pszName;

        // The pixels are those of the same fill with the clip box at hand.
        CZaraGraphicsManagerGDI::SetClipBoxReader(NULL);
        DibCanvas reference(100, 100, kWhite);
        CZaraGraphicsManagerGDI managerRef(&reference.DC(), FALSE);
        CZaraBrush brushRef;
        brushRef.SetTextureImage(CZaraImage(hbmp, FALSE));
        managerRef.FillRectWithBrush(c.rect, brushRef);
        CZaraGraphicsManagerGDI::SetClipBoxReader(gdi_fill_test::ClipBoxFails);
        int nDiffer = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                nDiffer += canvas.Pixel(x, y) != reference.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDiffer) << c.pszName;
    }
    ::DeleteObject(hbmp);
}

// ---- rectangles and pixel blocks in one colour

// They end in the same fill as every other area: what one FillRectangle per
// rectangle paints, whatever clips the DC. A meta region is a clip that the
// DC's clip region does not show.
TEST(GdiSolidBatches, RectanglesAndPixelBlocksPaintWhatFillRectanglePaints)
{
    struct Case {
        const char* pszName;
        std::function<void(CDC&)> prepare;
    } cases[] = {
        {"plain", [](CDC&) {}},
        {"clip region",
         [](CDC& dc) {
             CRgn rgn;
             rgn.CreateRectRgn(10, 5, 70, 60);
             dc.SelectClipRgn(&rgn);
         }},
        {"origin moved", [](CDC& dc) { dc.SetViewportOrg(7, -4); }},
        {"meta region",
         [](CDC& dc) {
             CRgn rgn;
             rgn.CreateRectRgn(20, 15, 55, 50);
             dc.SelectClipRgn(&rgn);
             ::SetMetaRgn(dc.GetSafeHdc());
         }},
    };
    const CZaraBrush brushes[] = {CZaraBrush(Opaque(kRed)), CZaraBrush(Opaque(RGB(10, 200, 90)))};
    const CZaraBrush* const pBrushes[] = {&brushes[0], &brushes[1]};
    const RECT rects[] = {{0, 0, 40, 30}, {30, 20, 90, 80}, {-10, 70, 20, 120}};
    // A block of 60 x 50 at (15, 10) in stripes of indices 0, 1 and 2.
    const RECT rcBlock = {15, 10, 75, 60};
    const int nStride = 64;
    std::vector<uint16_t> indices(static_cast<size_t>(nStride) * 50, 7);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            indices[static_cast<size_t>(y) * nStride + x] = static_cast<uint16_t>((x / 4 + y / 3) % 3);
    for (const Case& c : cases) {
        DibCanvas batched(100, 100, kWhite);
        DibCanvas oneByOne(100, 100, kWhite);
        c.prepare(batched.DC());
        c.prepare(oneByOne.DC());
        {
            CZaraGraphicsManagerGDI manager(&batched.DC(), FALSE);
            manager.FillRects(rects, 3, brushes[1]);
            EXPECT_TRUE(manager.FillIndexedPixels(rcBlock, indices.data(), nStride, pBrushes, 2)) << c.pszName;
        }
        {
            CZaraGraphicsManagerGDI manager(&oneByOne.DC(), FALSE);
            for (const RECT& rc : rects)
                manager.FillRectangle(CZaraRect(rc), brushes[1]);
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 60; ++x) {
                    const int n = indices[static_cast<size_t>(y) * nStride + x];
                    if (n != 0)
                        manager.FillRectangle(CZaraRect(15 + x, 10 + y, 16 + x, 11 + y), brushes[n - 1]);
                }
        }
        EXPECT_GT(oneByOne.CountNot(kWhite, 0), 500) << c.pszName;
        int nDiffer = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                nDiffer += batched.Pixel(x, y) != oneByOne.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDiffer) << c.pszName;
    }
}

}  // namespace

// In right-to-left layouts the fill image is stored mirrored: its alpha goes
// with its colours, so the fill is the left-to-right one turned round, with
// no bright fringe where a colour of one side meets the alpha of the other.
TEST_F(GdiCanvasTest, AMirroredFillImageIsTheFillTurnedRound)
{
    CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE);
    const CRect rect(0, 0, 100, 100);
    for (int nType : {2, 17, 3, 4, 10, 13}) {
        DibCanvas plain(100, 100, kWhite);
        {
            CZaraGraphicsManagerGDI gm(&plain.DC(), FALSE);
            const CZaraBrush brush(CZaraColor(kRed, 0.2), Opaque(kBlue), nType);
            gm.FillRectWithBrush(rect, brush);
        }
        DibCanvas mirrored(100, 100, kWhite);
        {
            ScopedValue<BOOL> mirror(CZaraToolBarImages::s_bMirror, TRUE);
            CZaraGraphicsManagerGDI gm(&mirrored.DC(), FALSE);
            const CZaraBrush brush(CZaraColor(kRed, 0.2), Opaque(kBlue), nType);
            gm.FillRectWithBrush(rect, brush);
        }
        int nWorst = 0;
        CPoint ptWorst;
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 100; x += 3) {
                const COLORREF a = mirrored.Pixel(x, y);
                const COLORREF b = plain.Pixel(99 - x, y);
                const int d = std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                                        std::abs(GetBValue(a) - GetBValue(b))});
                if (d > nWorst) {
                    nWorst = d;
                    ptWorst = CPoint(x, y);
                }
            }
        EXPECT_LE(nWorst, 16) << "type " << nType << " at " << ptWorst.x << "," << ptWorst.y << ": " << std::hex
                              << mirrored.Pixel(ptWorst.x, ptWorst.y) << " against "
                              << plain.Pixel(99 - ptWorst.x, ptWorst.y);
    }
}

// Each pixel of a fill image is premultiplied: no colour channel above its
// alpha, which blending would carry past white into a dark pixel.
TEST_F(GdiCanvasTest, FillImageColoursNeverExceedTheirAlpha)
{
    CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE);
    for (int nType : {2, 17, 18, 5, 8}) {
        const CZaraBrush brush(CZaraColor(kRed, 0.2), Opaque(kBlue), nType);
        manager.FillRectWithBrush(CRect(0, 0, 100, 100), brush);
        DIBSECTION ds = {};
        ASSERT_EQ(static_cast<int>(sizeof(ds)), ::GetObject(brush.GetImageList().GetImageWell(), sizeof(ds), &ds))
            << "type " << nType;
        ASSERT_EQ(32, ds.dsBm.bmBitsPixel);
        int nOver = 0;
        DWORD dwFirst = 0;
        for (int y = 0; y < std::abs(ds.dsBm.bmHeight); ++y) {
            const DWORD* pRow =
                reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(ds.dsBm.bmBits) + y * ds.dsBm.bmWidthBytes);
            for (int x = 0; x < ds.dsBm.bmWidth; ++x) {
                const DWORD p = pRow[x];
                const DWORD a = p >> 24;
                if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a) {
                    if (nOver++ == 0)
                        dwFirst = p;
                }
            }
        }
        EXPECT_EQ(0, nOver) << "type " << nType << ", first " << std::hex << dwFirst;
    }
}

// The fill image of a radial brush: each pixel's index is the Gaussian
// fall-off about the type's centre, 255 less the clamped level, cut towards
// zero. With colour 2 clear and colour 1 opaque the alpha of a pixel is its
// index.
TEST_F(GdiCanvasTest, RadialFillImageIndexIsTheFallOffCutTowardsZero)
{
    CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE);
    const struct {
        int nType;
        double dx;
        double dy;
    } cases[] = {{8, 0, 0}, {7, 0, -63.75}, {12, -63.75, -63.75}, {15, 63.75, 63.75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nType);
        const CZaraBrush brush(Opaque(kRed), CZaraColor(kBlue, 0.0), c.nType);
        manager.FillRectWithBrush(CRect(0, 0, 100, 100), brush);
        DIBSECTION ds = {};
        ASSERT_EQ(static_cast<int>(sizeof(ds)), ::GetObject(brush.GetImageList().GetImageWell(), sizeof(ds), &ds));
        ASSERT_EQ(255, ds.dsBm.bmWidth);
        ASSERT_EQ(255, std::abs(ds.dsBm.bmHeight));
        const bool bTopDown = ds.dsBmih.biHeight < 0;
        int nWrong = 0;
        CString strFirst;
        for (int y = 0; y < 255; ++y) {
            const int nRow = bTopDown ? y : 254 - y;
            const DWORD* pRow =
                reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(ds.dsBm.bmBits) + nRow * ds.dsBm.bmWidthBytes);
            for (int x = 0; x < 255; ++x) {
                const double px = ((x - 127) - c.dx) * 1.5;
                const double py = ((y - 127) - c.dy) * 1.5;
                const double dLevel =
                    std::min(255.0, std::max(0.0, 255.0 * std::exp(-0.5 * (px * px + py * py) / (255.0 * 255.0 / 4.0))));
                const int nExpected = static_cast<int>(255.0 - dLevel);
                const int nAlpha = static_cast<int>(pRow[x] >> 24);
                if (nAlpha != nExpected && nWrong++ == 0)
                    strFirst.Format(L"(%d, %d): %d, not %d", x, y, nAlpha, nExpected);
            }
        }
        EXPECT_EQ(0, nWrong) << CStringA(strFirst).GetString();
    }
}

// Sets the class-wide switch for fills through images; gives the old value
// back when it goes.
class ScopedAlphaFills {
public:
    explicit ScopedAlphaFills(BOOL bEnable) : m_bOld(CZaraGraphicsManagerGDI::IsAlphaFillsEnabled())
    {
        CZaraGraphicsManagerGDI::EnableAlphaFills(bEnable);
    }
    ~ScopedAlphaFills() { CZaraGraphicsManagerGDI::EnableAlphaFills(m_bOld); }
    ScopedAlphaFills(const ScopedAlphaFills&) = delete;
    ScopedAlphaFills& operator=(const ScopedAlphaFills&) = delete;

private:
    BOOL m_bOld;
};

// A radial brush of stops alone puts its first stop at the centre whether it
// fills opaquely (a two-part gradient) or through its fill image.
TEST(GdiFill, ARadialBrushOfStopsAloneHasItsFirstStopAtTheCentreOnBothPaths)
{
    const struct {
        const char* name;
        double dAlpha;
        BOOL bAlphaFills;
    } cases[] = {{"opaque", 1.0, FALSE}, {"through the fill image", 0.999, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedAlphaFills alphaFills(c.bAlphaFills);
        DibCanvas canvas(100, 100, kWhite);
        CZaraGraphicsManagerGDI manager(&canvas.DC(), FALSE);
        CZaraBrushGradientStops stops;
        stops.Add(CZaraBrushGradientStop(CZaraColor(kRed, c.dAlpha), 0.0));
        stops.Add(CZaraBrushGradientStop(CZaraColor(kBlue, c.dAlpha), 1.0));
        CZaraBrush brush;
        brush.SetRadialGradientStops(stops, CZaraBrushGradientPoint(50, 50), CZaraBrushGradientPoint(50, 50),
                                     CZaraBrushGradientPoint(50, 50), CZaraTransformMatrices());
        manager.FillRectangle(CZaraRect(0, 0, 100, 100), brush);
        const COLORREF clrCentre = canvas.Pixel(50, 50);
        EXPECT_GT(GetRValue(clrCentre), GetBValue(clrCentre)) << std::hex << clrCentre;
    }
}
