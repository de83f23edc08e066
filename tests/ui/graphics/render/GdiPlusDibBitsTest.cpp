// The GDI+ back end drawing straight into the bits of a 32-bit DIB section
// selected into its DC: the same pictures as through the DC, the DC's
// origin and clip kept, GDI's drawing in between kept in order.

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

// Draws the scene through a manager bound to the DC, into the DIB's bits
// unless told to keep the DC; whether it drew into the bits.
bool DrawDibScene(CDC& dc, const DibScene& scene, BOOL bIntoBits, CZaraGraphicsManagerParams* pParams = nullptr)
{
    CZaraGraphicsManagerGdiPlus manager(nullptr, FALSE, pParams);
    if (!bIntoBits)
        manager.SetDrawIntoBits(FALSE);
    manager.BindDC(&dc, FALSE);
    if (!manager.BeginDraw())
        return false;
    const bool bBits = manager.IsDrawingIntoBits() != FALSE;
    scene(manager);
    manager.EndDraw();
    manager.BindDC(nullptr, FALSE);
    return bBits;
}

// The largest difference in a colour channel between two pictures, and
// the first pixel where it is.
int LargestDifference(const DibCanvas& a, const DibCanvas& b, CPoint& ptAt)
{
    int nLargest = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const COLORREF ca = a.Pixel(x, y);
            const COLORREF cb = b.Pixel(x, y);
            const int d = std::max({std::abs(GetRValue(ca) - GetRValue(cb)), std::abs(GetGValue(ca) - GetGValue(cb)),
                                    std::abs(GetBValue(ca) - GetBValue(cb))});
            if (d > nLargest) {
                nLargest = d;
                ptAt = CPoint(x, y);
            }
        }
    return nLargest;
}

// The same scene through both paths on two canvases prepared alike: into
// the bits on the first, through the DC on the second.
struct BothPaths {
    DibCanvas bits{kDibCx, kDibCy};
    DibCanvas dc{kDibCx, kDibCy};
    bool bIntoBits = false;
    bool bThroughDc = true;

    BothPaths(const DibScene& scene, const std::function<void(CDC&)>& prepare = PaintGdiBands)
    {
        prepare(bits.DC());
        prepare(dc.DC());
        bIntoBits = DrawDibScene(bits.DC(), scene, TRUE);
        bThroughDc = DrawDibScene(dc.DC(), scene, FALSE);
    }
    int Largest(CPoint& ptAt) const { return LargestDifference(bits, dc, ptAt); }
};

CZaraColor Rgba(int r, int g, int b, double a) { return CZaraColor(RGB(r, g, b), a); }

// A stroke style with round joins and caps, as the charts draw outlines.
CZaraStrokeStyle RoundStroke()
{
    return CZaraStrokeStyle(CZaraStrokeStyle::CAP_ROUND, CZaraStrokeStyle::CAP_ROUND, CZaraStrokeStyle::CAP_ROUND,
                            CZaraStrokeStyle::JOIN_ROUND);
}

struct DibSceneCase {
    const char* what;
    DibScene scene;
};

}  // namespace

// Rounding of a blended channel may differ by one (the DC path blends
// through premultiplied alpha); every other difference is a fault.
TEST(GdiPlusDibBits, EachPrimitiveDrawsAsThroughTheDc)
{
    HBITMAP hbmpImage = MakeSplitBitmap(24, 18, 10, RGB(200, 30, 30), RGB(20, 160, 60));
    ASSERT_NE(nullptr, hbmpImage);
    const CZaraTextFormat format(L"Arial", 14.0f);
    const DibSceneCase kCases[] = {
        {"an opaque fill on whole pixels",
         [](CZaraGraphicsManagerGdiPlus& m) { m.FillRectangle(CZaraRect(10, 10, 150, 110), CZaraBrush(Opaque(kRed))); }},
        {"a half-transparent fill with part pixels at its edges",
         [](CZaraGraphicsManagerGdiPlus& m) {
             m.FillRectangle(CZaraRect(12.3, 8.6, 170.7, 100.5), CZaraBrush(Rgba(0, 128, 255, 0.5)));
         }},
        {"a faint fill past the picture's edges",
         [](CZaraGraphicsManagerGdiPlus& m) {
             m.FillRectangle(CZaraRect(-20.5, 24.5, 260, 190), CZaraBrush(Rgba(250, 250, 250, 0.04)));
         }},
        {"a small fill",
         [](CZaraGraphicsManagerGdiPlus& m) {
             m.FillRectangle(CZaraRect(3.5, 3.5, 9.25, 11), CZaraBrush(Rgba(0, 0, 0, 0.7)));
         }},
        {"lines",
         [](CZaraGraphicsManagerGdiPlus& m) {
             m.DrawLine(CZaraPoint(5, 5), CZaraPoint(190, 130), CZaraBrush(Opaque(kBlack)));
             m.DrawLine(CZaraPoint(20, 120), CZaraPoint(180, 30), CZaraBrush(Rgba(200, 0, 0, 0.6)), 3.0);
             m.DrawLine(CZaraPoint(60, 10), CZaraPoint(60, 130), CZaraBrush(Opaque(RGB(51, 51, 51))));
             CZaraPointsArray points;
             for (int i = 0; i < 12; ++i)
                 points.Add(CZaraPoint(10 + i * 15, 70 + ((i % 3) - 1) * 25.3));
             m.DrawLines(points, CZaraBrush(Opaque(RGB(49, 89, 211))), 2.0);
         }},
        {"an outline of one pixel on pixel centres",
         [](CZaraGraphicsManagerGdiPlus& m) {
             const CZaraStrokeStyle round = RoundStroke();
             m.DrawRectangle(CZaraRect(20, 20.5, 180, 120), CZaraBrush(Opaque(RGB(216, 216, 216))), 1.0, &round);
         }},
        {"a thick half-transparent outline with part pixels",
         [](CZaraGraphicsManagerGdiPlus& m) {
             const CZaraStrokeStyle round = RoundStroke();
             CZaraGraphicsManagerGdiPlus::s_bSnapRectanglesToPixels = FALSE;
             m.DrawRectangle(CZaraRect(15.3, 12.7, 170.2, 111.1), CZaraBrush(Rgba(0, 100, 0, 0.6)), 3.5, &round);
             m.DrawRectangle(CZaraRect(40.2, 30.9, 150.6, 90.4), CZaraBrush(Opaque(kBlack)), 2.0);
             CZaraGraphicsManagerGdiPlus::s_bSnapRectanglesToPixels = TRUE;
         }},
        {"text",
         [&format](CZaraGraphicsManagerGdiPlus& m) {
             m.DrawText(L"Ag chart 123", CZaraRect(10, 30, 190, 60), format, CZaraBrush(Opaque(kBlack)));
             CZaraTextFormat turned = format;
             turned.SetDrawingAngle(90.0);
             m.DrawText(L"axis", CZaraRect(150, 40, 190, 130), turned, CZaraBrush(Opaque(RGB(0, 0, 120))));
         }},
        {"an image, opaque and half-transparent",
         [hbmpImage](CZaraGraphicsManagerGdiPlus& m) {
             CZaraImage image(hbmpImage, FALSE);
             m.DrawImage(image, CZaraPoint(30, 40), CZaraSize(), 1.0, 0);
             m.DrawImage(image, CZaraPoint(100.5, 50), CZaraSize(48, 36), 0.5, 1);
         }},
        {"a clip set by the manager",
         [](CZaraGraphicsManagerGdiPlus& m) {
             m.SetClipRect(CZaraRect(30, 25, 100.5, 90), CZaraGraphicsManager::CLIP_REPLACE);
             m.FillRectangle(CZaraRect(0, 0, 200, 140), CZaraBrush(Rgba(255, 0, 255, 0.5)));
             m.DrawRectangle(CZaraRect(20, 20, 180, 120), CZaraBrush(Opaque(kBlack)), 1.0);
             m.FillEllipse(CZaraEllipse(CZaraPoint(100, 70), 60, 40), CZaraBrush(Opaque(kGreen)));
             m.SetClipEllipse(CZaraEllipse(CZaraPoint(60, 60), 30, 30), CZaraGraphicsManager::CLIP_EXCLUDE);
             m.FillRectangle(CZaraRect(0, 0, 200, 140), CZaraBrush(Opaque(kBlue)));
             m.ReleaseClipArea();
             m.FillRectangle(CZaraRect(150, 100, 200, 140), CZaraBrush(Opaque(kRed)));
         }},
        {"a transform set by the manager",
         [&format](CZaraGraphicsManagerGdiPlus& m) {
             m.SetTranslateTransform(CZaraSize(7.5, 3));
             m.SetScaleTransform(CZaraSize(1.5, 1.25), CZaraPoint(-1.0, -1.0));
             m.FillRectangle(CZaraRect(5, 5, 100, 90), CZaraBrush(Rgba(0, 0, 0, 0.3)));
             m.DrawRectangle(CZaraRect(10, 10, 90, 80), CZaraBrush(Opaque(kRed)), 2.0);
             m.DrawText(L"scaled", CZaraRect(10, 40, 90, 60), format, CZaraBrush(Opaque(kBlack)));
             m.ResetTransform();
             m.FillRectangle(CZaraRect(150, 0, 200, 60), CZaraBrush(Opaque(kGreen)));
             m.SetRotateTransform(30.0, CZaraPoint(100, 70));
             m.FillRectangle(CZaraRect(60, 50, 140, 90), CZaraBrush(Rgba(0, 0, 255, 0.5)));
         }},
        {"a clear within a clip",
         [](CZaraGraphicsManagerGdiPlus& m) {
             m.SetClipRect(CZaraRect(10, 10, 90, 60));
             m.Clear(Opaque(RGB(10, 20, 30)));
         }},
    };
    for (const DibSceneCase& c : kCases) {
        const BothPaths paths(c.scene);
        EXPECT_TRUE(paths.bIntoBits) << c.what;
        EXPECT_FALSE(paths.bThroughDc) << c.what;
        CPoint pt;
        EXPECT_LE(paths.Largest(pt), 1) << c.what << " at " << pt.x << ", " << pt.y;
        // Something was drawn.
        DibCanvas untouched(kDibCx, kDibCy);
        PaintGdiBands(untouched.DC());
        EXPECT_GT(LargestDifference(paths.bits, untouched, pt), 8) << c.what;
    }
    ::DeleteObject(hbmpImage);
}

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
        m.FillRectangle(CZaraRect(2, 8, 38, 28), CZaraBrush(Opaque(kBlue)));  // large enough to be written
        m.FillRectangle(CZaraRect(0, 27, 40, 30), CZaraBrush(Opaque(kGreen)));  // through GDI+
    }, TRUE);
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
    const BothPaths paths(scene, clip);
    EXPECT_TRUE(paths.bIntoBits);
    CPoint pt;
    EXPECT_LE(paths.Largest(pt), 1) << pt.x << ", " << pt.y;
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
    const BothPaths paths(scene, moved);
    EXPECT_TRUE(paths.bIntoBits);
    CPoint pt;
    EXPECT_LE(paths.Largest(pt), 1) << pt.x << ", " << pt.y;
    // Logical (0, 0) is device (7, 16).
    EXPECT_EQ(kRed, paths.bits.Pixel(7, 16));
    EXPECT_EQ(kRed, paths.bits.Pixel(16, 25));
    EXPECT_NE(kRed, paths.bits.Pixel(6, 16));
    EXPECT_NE(kRed, paths.bits.Pixel(17, 25));
}

TEST(GdiPlusDibBits, AMappingThatIsMoreThanAMoveKeepsTheDc)
{
    struct Case {
        const char* what;
        std::function<void(CDC&)> prepare;
    };
    const Case kCases[] = {
        {"a scaled mapping",
         [](CDC& dc) {
             PaintGdiBands(dc);
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(1, 1);
             dc.SetViewportExt(2, 2);
         }},
        {"a rotating world transform",
         [](CDC& dc) {
             PaintGdiBands(dc);
             ::SetGraphicsMode(dc.GetSafeHdc(), GM_ADVANCED);
             const XFORM xf = {0.8f, 0.6f, -0.6f, 0.8f, 0.0f, 0.0f};
             ::SetWorldTransform(dc.GetSafeHdc(), &xf);
         }},
        {"a mirrored layout",
         [](CDC& dc) {
             PaintGdiBands(dc);
             ::SetLayout(dc.GetSafeHdc(), LAYOUT_RTL);
         }},
    };
    for (const Case& c : kCases) {
        const BothPaths paths(
            [](CZaraGraphicsManagerGdiPlus& m) {
                m.FillRectangle(CZaraRect(10, 10, 90, 60), CZaraBrush(Rgba(255, 0, 0, 0.5)));
            },
            c.prepare);
        EXPECT_FALSE(paths.bIntoBits) << c.what;
        CPoint pt;
        EXPECT_EQ(0, paths.Largest(pt)) << c.what;
    }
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
    const BothPaths paths(scene, [](CDC& dc) { dc.FillSolidRect(0, 0, kDibCx, kDibCy, kWhite); });
    EXPECT_TRUE(paths.bIntoBits);
    CPoint pt;
    EXPECT_LE(paths.Largest(pt), 1) << pt.x << ", " << pt.y;
    EXPECT_EQ(kRed, paths.bits.Pixel(25, 50));
    EXPECT_EQ(kBlue, paths.bits.Pixel(60, 50));
    EXPECT_TRUE(DibCanvas::Near(RGB(0, 128, 127), paths.bits.Pixel(90, 50), 1));
    EXPECT_TRUE(DibCanvas::Near(RGB(127, 255, 127), paths.bits.Pixel(170, 50), 1));
    EXPECT_EQ(kBlack, paths.bits.Pixel(25, 105));
    EXPECT_EQ(kWhite, paths.bits.Pixel(25, 110));
}

// Drawing into the bits leaves alpha 0, as GDI does: a picture whose alpha
// is used keeps the DC, which blends alpha too.
TEST(GdiPlusDibBits, PicturesWhoseAlphaIsUsedKeepTheDc)
{
    const DibScene fill = [](CZaraGraphicsManagerGdiPlus& m) {
        m.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kRed)));
    };
    struct Case {
        const char* what;
        DWORD dwPixel;  // every pixel before the drawing
        bool bPremultiplied;
        bool bIntoBits;
        DWORD dwAlphaAfter;
    };
    const Case kCases[] = {
        {"a GDI picture", 0x00FFFFFF, false, true, 0x00},
        {"transparent black, an image in the making", 0x00000000, false, false, 0xFF},
        {"a picture with alpha", 0x80808080, false, false, 0xFF},
        {"premultiplied alpha asked for", 0x00FFFFFF, true, false, 0xFF},
    };
    for (const Case& c : kCases) {
        DibCanvas canvas(100, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                canvas.SetRaw(x, y, c.dwPixel);
        CZaraGraphicsManagerParams params;
        params.bPremultipliedAlpha = c.bPremultiplied;
        EXPECT_EQ(c.bIntoBits, DrawDibScene(canvas.DC(), fill, TRUE, &params)) << c.what;
        EXPECT_EQ(kRed, canvas.Pixel(50, 50)) << c.what;
        EXPECT_EQ(c.dwAlphaAfter, canvas.Raw(50, 50) >> 24) << c.what;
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
        EXPECT_TRUE(DrawDibScene(canvas.DC(), c.scene, TRUE)) << c.what;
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

// A block of colour indices (a 3-D surface's pixel batch) paints into the
// bits what GDI+ paints of it through the DC: through the DC's clip and
// origins, the manager's clip and a whole-pixel move, and cut at the
// picture's edges; index 0 and any past the colours leave the pixel alone.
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
        const BothPaths paths(
            [&](CZaraGraphicsManagerGdiPlus& m) {
                c.setUp(m);
                bPainted = m.FillIndexedPixels(c.rcBlock, indices.data(), nStride, pBrushes, 3) != FALSE && bPainted;
            },
            c.prepare);
        EXPECT_TRUE(bPainted) << c.what;
        EXPECT_TRUE(paths.bIntoBits) << c.what;
        CPoint pt;
        EXPECT_EQ(0, paths.Largest(pt)) << c.what << " at " << pt.x << ", " << pt.y;
        DibCanvas untouched(kDibCx, kDibCy);
        PaintGdiBands(untouched.DC());
        int nChanged = 0;
        int nAlpha = 0;
        for (int y = 0; y < kDibCy; ++y)
            for (int x = 0; x < kDibCx; ++x) {
                nChanged += paths.bits.Pixel(x, y) != untouched.Pixel(x, y);
                nAlpha += (paths.bits.Raw(x, y) >> 24) != 0;
            }
        EXPECT_EQ(c.rcBlock.left >= kDibCx, nChanged == 0) << c.what << ": " << nChanged << " pixels changed";
        EXPECT_EQ(0, nAlpha) << c.what;
    }
}
