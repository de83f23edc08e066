// The GDI+ back end on a memory DC holding a 32-bit DIB section: it draws
// through the DC, which keeps the DC's origin and clip, GDI's drawing in
// between in order, and the alpha of what it draws.

#include "RenderTestSupport.h"

#include <gdiplus.h>

#include <functional>
#include <vector>

#include "CZaraGraphicsManagerGdiPlus.h"
#include "CZaraImage.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"

namespace {

using DibScene = std::function<void(CZaraGraphicsManagerGdiPlus&)>;

const int kDibCx = 200;
const int kDibCy = 140;

// GDI's drawing under every scene: bands of colour the scenes blend over.
void PaintGdiBands(CDC& dc)
{
    dc.FillSolidRect(0, 0, kDibCx, kDibCy, RGB(255, 255, 255));
    dc.FillSolidRect(0, 40, kDibCx, 30, RGB(40, 90, 200));
    dc.FillSolidRect(120, 0, 40, kDibCy, RGB(230, 200, 20));
}

// The bands, clipped to two boxes: a region, not its bounding box.
void PaintGdiBandsInTwoBoxes(CDC& dc)
{
    PaintGdiBands(dc);
    CRgn rgn;
    rgn.CreateRectRgn(20, 20, 80, 70);
    CRgn second;
    second.CreateRectRgn(110, 60, 170, 120);
    rgn.CombineRgn(&rgn, &second, RGN_OR);
    dc.SelectClipRgn(&rgn);
}

// Draws the scene through a manager bound to the DC; whether it began.
bool DrawDibScene(CDC& dc, const DibScene& scene, CZaraGraphicsManagerParams* pParams = nullptr)
{
    CZaraGraphicsManagerGdiPlus manager(nullptr, FALSE, pParams);
    manager.BindDC(&dc, FALSE);
    if (!manager.BeginDraw())
        return false;
    scene(manager);
    manager.EndDraw();
    manager.BindDC(nullptr, FALSE);
    return true;
}

// The scene drawn on a canvas prepared as asked.
struct DrawnScene {
    DibCanvas bits{kDibCx, kDibCy};
    bool bDrawn = false;

    DrawnScene(const DibScene& scene, const std::function<void(CDC&)>& prepare = PaintGdiBands)
    {
        prepare(bits.DC());
        bDrawn = DrawDibScene(bits.DC(), scene);
    }
};

CZaraColor Rgba(int r, int g, int b, double a) { return CZaraColor(RGB(r, g, b), a); }

}  // namespace

TEST(GdiPlusDibBits, ABottomUpDibComesOutTheRightWayUp)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 40;
    bmi.bmiHeader.biHeight = 30;  // bottom-up
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(nullptr, hbmp);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
    dc.FillSolidRect(0, 0, 40, 30, kWhite);
    const bool bBits = DrawDibScene(dc, [](CZaraGraphicsManagerGdiPlus& m) {
        m.FillRectangle(CZaraRect(0, 0, 40, 5), CZaraBrush(Opaque(kRed)));
        m.FillRectangle(CZaraRect(2, 8, 38, 28), CZaraBrush(Opaque(kBlue)));
        m.FillRectangle(CZaraRect(0, 27, 40, 30), CZaraBrush(Opaque(kGreen)));
    });
    EXPECT_TRUE(bBits);
    ::GdiFlush();
    EXPECT_EQ(kRed, dc.GetPixel(20, 2));
    EXPECT_EQ(kBlue, dc.GetPixel(20, 10));
    EXPECT_EQ(kWhite, dc.GetPixel(20, 6));
    EXPECT_EQ(kGreen, dc.GetPixel(20, 29));
    // Memory starts with the bottom row.
    EXPECT_EQ(0x0000FF00u, static_cast<const DWORD*>(pBits)[20] & 0x00FFFFFF);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    dc.DeleteDC();
    ::DeleteObject(hbmp);
}

TEST(GdiPlusDibBits, TheDcsClipRegionKeepsEveryDrawingInside)
{
    const auto clip = PaintGdiBandsInTwoBoxes;
    const DibScene scene = [](CZaraGraphicsManagerGdiPlus& m) {
        m.FillRectangle(CZaraRect(0, 0, 200, 140), CZaraBrush(Rgba(255, 0, 0, 0.5)));
        // The manager's clip replaces its own, never the DC's.
        m.SetClipRect(CZaraRect(0, 0, 200, 140), CZaraGraphicsManager::CLIP_REPLACE);
        m.DrawRectangle(CZaraRect(10, 10, 190, 130), CZaraBrush(Opaque(kBlack)), 5.0);
        m.ReleaseClipArea();
        m.FillEllipse(CZaraEllipse(CZaraPoint(100, 70), 90, 60), CZaraBrush(Rgba(0, 255, 0, 0.3)));
        m.DrawLine(CZaraPoint(0, 0), CZaraPoint(200, 140), CZaraBrush(Opaque(kBlue)), 3.0);
        m.Clear(Opaque(RGB(1, 2, 3)));
        m.FillRectangle(CZaraRect(0, 0, 200, 140), CZaraBrush(Opaque(kGreen)));
    };
    const DrawnScene paths(scene, clip);
    EXPECT_TRUE(paths.bDrawn);
    DibCanvas untouched(kDibCx, kDibCy);
    PaintGdiBands(untouched.DC());
    int nOutside = 0;
    int nInside = 0;
    for (int y = 0; y < kDibCy; ++y)
        for (int x = 0; x < kDibCx; ++x) {
            const bool bIn = (x >= 20 && x < 80 && y >= 20 && y < 70) || (x >= 110 && x < 170 && y >= 60 && y < 120);
            if (bIn)
                nInside += paths.bits.Pixel(x, y) == kGreen;
            else
                nOutside += paths.bits.Pixel(x, y) != untouched.Pixel(x, y);
        }
    EXPECT_EQ(0, nOutside);
    EXPECT_EQ(60 * 50 + 60 * 60, nInside);
}

TEST(GdiPlusDibBits, TheDcsOriginsMoveTheDrawingAsThroughTheDc)
{
    const CZaraTextFormat format(L"Arial", 12.0f);
    const auto moved = [](CDC& dc) {
        PaintGdiBands(dc);
        dc.SetViewportOrg(10, 20);
        dc.SetWindowOrg(3, 4);
    };
    const DibScene scene = [&format](CZaraGraphicsManagerGdiPlus& m) {
        m.FillRectangle(CZaraRect(0, 0, 10, 10), CZaraBrush(Opaque(kRed)));
        m.FillRectangle(CZaraRect(30.5, 30, 150, 100), CZaraBrush(Rgba(0, 0, 255, 0.4)));
        m.DrawRectangle(CZaraRect(20, 20, 160, 110), CZaraBrush(Opaque(kBlack)), 1.0);
        m.SetClipRect(CZaraRect(40, 40, 120, 90));
        m.FillEllipse(CZaraEllipse(CZaraPoint(80, 60), 50, 40), CZaraBrush(Opaque(kGreen)));
        m.ReleaseClipArea();
        // Back to the DC's origin, not to its device corner.
        m.SetTranslateTransform(CZaraSize(50, 0));
        m.ResetTransform();
        CZaraTextFormat turned = format;
        turned.SetDrawingAngle(45.0);
        m.DrawText(L"origin", CZaraRect(100, 10, 180, 40), turned, CZaraBrush(Opaque(kBlack)));
    };
    const DrawnScene paths(scene, moved);
    EXPECT_TRUE(paths.bDrawn);
    // Logical (0, 0) is device (7, 16).
    EXPECT_EQ(kRed, paths.bits.Pixel(7, 16));
    EXPECT_EQ(kRed, paths.bits.Pixel(16, 25));
    EXPECT_NE(kRed, paths.bits.Pixel(6, 16));
    EXPECT_NE(kRed, paths.bits.Pixel(17, 25));
}

TEST(GdiPlusDibBits, GdiDrawingBetweenGdiPlusCallsKeepsItsPlace)
{
    const DibScene scene = [](CZaraGraphicsManagerGdiPlus& m) {
        m.FillRectangle(CZaraRect(0, 0, 100, 140), CZaraBrush(Opaque(kRed)));
        m.GetTargetDC()->FillSolidRect(50, 0, 100, 140, kBlue);
        m.FillRectangle(CZaraRect(75, 0, 200, 140), CZaraBrush(Rgba(0, 255, 0, 0.5)));
        m.GetTargetDC()->FillSolidRect(0, 100, 200, 20, kBlack);
        m.FillRectangle(CZaraRect(0, 108, 200, 112), CZaraBrush(Opaque(kWhite)));
    };
    const DrawnScene paths(scene, [](CDC& dc) { dc.FillSolidRect(0, 0, kDibCx, kDibCy, kWhite); });
    EXPECT_TRUE(paths.bDrawn);
    EXPECT_EQ(kRed, paths.bits.Pixel(25, 50));
    EXPECT_EQ(kBlue, paths.bits.Pixel(60, 50));
    EXPECT_TRUE(DibCanvas::Near(RGB(0, 128, 127), paths.bits.Pixel(90, 50), 1));
    EXPECT_TRUE(DibCanvas::Near(RGB(127, 255, 127), paths.bits.Pixel(170, 50), 1));
    EXPECT_EQ(kBlack, paths.bits.Pixel(25, 105));
    EXPECT_EQ(kWhite, paths.bits.Pixel(25, 110));
}

// Every picture is drawn through the DC, whatever alpha it holds and
// whatever the parameters ask: what is drawn opaque is opaque.
TEST(GdiPlusDibBits, EveryPictureIsDrawnThroughTheDc)
{
    const DibScene fill = [](CZaraGraphicsManagerGdiPlus& m) {
        m.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kRed)));
    };
    struct Case {
        const char* what;
        DWORD dwPixel;  // every pixel before the drawing
        bool bPremultiplied;
    };
    const Case kCases[] = {
        {"a GDI picture", 0x00FFFFFF, false},
        {"transparent black, an image in the making", 0x00000000, false},
        {"a picture with alpha", 0x80808080, false},
        {"premultiplied alpha asked for", 0x00FFFFFF, true},
    };
    for (const Case& c : kCases) {
        DibCanvas canvas(100, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                canvas.SetRaw(x, y, c.dwPixel);
        CZaraGraphicsManagerParams params;
        params.bPremultipliedAlpha = c.bPremultiplied;
        EXPECT_TRUE(DrawDibScene(canvas.DC(), fill, &params)) << c.what;
        EXPECT_EQ(0xFFFF0000u, canvas.Raw(50, 50)) << c.what;
    }
}

// A fill reaching beyond the int range of device pixels (a large scale on
// coordinates that are fine by themselves) is written only where it lies on
// the picture: nothing for one wholly beyond its edges.
TEST(GdiPlusDibBits, AFillFarBeyondTheIntRangeWritesOnlyWhatItCovers)
{
    // Device pixel n is n / kScale: exact in floats.
    const double kScale = 16384.0;
    const double kFar = 200000.0;  // about 3.3e9 device pixels
    const auto scaled = [kScale](const CZaraRect& rect) {
        return [kScale, rect](CZaraGraphicsManagerGdiPlus& m) {
            m.SetScaleTransform(CZaraSize(kScale, kScale), CZaraPoint(-1.0, -1.0));
            m.FillRectangle(rect, CZaraBrush(Opaque(kRed)));
        };
    };
    const double px = 1.0 / kScale;
    struct Case {
        const char* what;
        DibScene scene;
        CRect rcCovered;  // the pixels it paints red; empty: none
    };
    const Case kCases[] = {
        {"wholly beyond the bottom right", scaled(CZaraRect(kFar, kFar, kFar + 1, kFar + 1)), CRect()},
        {"wholly beyond the top left", scaled(CZaraRect(-kFar - 1, -kFar - 1, -kFar, -kFar)), CRect()},
        {"right of the picture, level with it", scaled(CZaraRect(kFar, 10 * px, kFar + 1, 100 * px)), CRect()},
        {"below the picture, from far left to far right", scaled(CZaraRect(-kFar, kFar, kFar, kFar + 1)), CRect()},
        {"from far left to far right over some rows", scaled(CZaraRect(-kFar, 20 * px, kFar, 60 * px)),
         CRect(0, 20, kDibCx, 60)},
        // A float rectangle reaching that far ends on a multiple of 256 pixels.
        {"from far above down past the picture", scaled(CZaraRect(30 * px, -kFar, 130 * px, 256 * px)),
         CRect(30, 0, 130, kDibCy)},
    };
    DibCanvas untouched(kDibCx, kDibCy);
    PaintGdiBands(untouched.DC());
    for (const Case& c : kCases) {
        DibCanvas canvas(kDibCx, kDibCy);
        PaintGdiBands(canvas.DC());
        EXPECT_TRUE(DrawDibScene(canvas.DC(), c.scene)) << c.what;
        int nWrong = 0;
        CPoint ptFirst(-1, -1);
        for (int y = 0; y < kDibCy; ++y)
            for (int x = 0; x < kDibCx; ++x) {
                const COLORREF clrWant = c.rcCovered.PtInRect(CPoint(x, y)) ? kRed : untouched.Pixel(x, y);
                if (canvas.Pixel(x, y) != clrWant && nWrong++ == 0)
                    ptFirst = CPoint(x, y);
            }
        EXPECT_EQ(0, nWrong) << c.what << ", first at " << ptFirst.x << ", " << ptFirst.y;
    }
}

// A block of colour indices (a 3-D surface's pixel batch) paints through the
// DC's clip and origins, the manager's clip and a whole-pixel move, and cut
// at the picture's edges; index 0 and any past the colours leave the pixel
// alone. What it paints is opaque, what it leaves keeps its alpha.
TEST(GdiPlusDibBits, IndexedPixelsPaintAsThroughTheDc)
{
    struct Case {
        const char* what;
        std::function<void(CDC&)> prepare;
        std::function<void(CZaraGraphicsManagerGdiPlus&)> setUp;
        RECT rcBlock;
    };
    const auto none = [](CZaraGraphicsManagerGdiPlus&) {};
    const Case kCases[] = {
        {"plain", PaintGdiBands, none, {30, 20, 130, 90}},
        {"two boxes of the DC's clip", PaintGdiBandsInTwoBoxes, none, {10, 10, 190, 130}},
        {"the DC's origins moved",
         [](CDC& dc) {
             PaintGdiBands(dc);
             dc.SetViewportOrg(10, 20);
             dc.SetWindowOrg(3, 4);
         },
         none, {30, 20, 130, 90}},
        {"the manager's clip",
         PaintGdiBands, [](CZaraGraphicsManagerGdiPlus& m) { m.SetClipRect(CZaraRect(45, 25, 101, 77)); },
         {30, 20, 130, 90}},
        {"moved by whole pixels",
         PaintGdiBands, [](CZaraGraphicsManagerGdiPlus& m) { m.SetTranslateTransform(CZaraSize(-17, 9)); },
         {30, 20, 130, 90}},
        {"past the picture's edges", PaintGdiBands, none, {-25, 100, 75, 170}},
        {"wholly past the right edge", PaintGdiBands, none, {kDibCx + 5, 20, kDibCx + 105, 90}},
    };
    const CZaraBrush brushes[] = {CZaraBrush(Opaque(kRed)), CZaraBrush(Opaque(RGB(10, 200, 90))),
                                  CZaraBrush(Opaque(kBlack))};
    const CZaraBrush* const pBrushes[] = {&brushes[0], &brushes[1], &brushes[2]};
    for (const Case& c : kCases) {
        const int cx = c.rcBlock.right - c.rcBlock.left;
        const int cy = c.rcBlock.bottom - c.rcBlock.top;
        const int nStride = cx + 7;
        // Indices 0 to 4 in diagonal stripes: 0 and 4 paint nothing.
        std::vector<uint16_t> indices(static_cast<size_t>(nStride) * cy, 9);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                indices[static_cast<size_t>(y) * nStride + x] = static_cast<uint16_t>((x / 3 + y / 2) % 5);
        bool bPainted = true;
        const DrawnScene paths(
            [&](CZaraGraphicsManagerGdiPlus& m) {
                c.setUp(m);
                bPainted = m.FillIndexedPixels(c.rcBlock, indices.data(), nStride, pBrushes, 3) != FALSE && bPainted;
            },
            c.prepare);
        EXPECT_TRUE(bPainted) << c.what;
        EXPECT_TRUE(paths.bDrawn) << c.what;
        DibCanvas untouched(kDibCx, kDibCy);
        PaintGdiBands(untouched.DC());
        int nChanged = 0;
        int nAlphaWrong = 0;
        for (int y = 0; y < kDibCy; ++y)
            for (int x = 0; x < kDibCx; ++x) {
                const bool bChanged = paths.bits.Pixel(x, y) != untouched.Pixel(x, y);
                nChanged += bChanged;
                nAlphaWrong += (paths.bits.Raw(x, y) >> 24) != (bChanged ? 0xFFu : 0u);
            }
        EXPECT_EQ(c.rcBlock.left >= kDibCx, nChanged == 0) << c.what << ": " << nChanged << " pixels changed";
        EXPECT_EQ(0, nAlphaWrong) << c.what;
    }
}
