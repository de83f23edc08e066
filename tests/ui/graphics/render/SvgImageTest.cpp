// SVG pictures rendered to bitmaps and icons through the GDI and GDI+
// back ends, the draw cache, and the colour operations.

#include "SvgTestSupport.h"

#include "CZaraGraphicsManagerGDI.h"
#include "CZaraGraphicsManagerGdiPlus.h"

namespace {

// Loads small SVG texts into image objects, renders them to bitmaps, an icon or a canvas, and
// compares sizes and single pixels with expected values. Each test builds its own images; the red
// square below is the one picture they share. Loads and export handles are asserted, because the
// pixel checks after them mean nothing without a picture. Bitmaps and icons returned by an export
// belong to the test, which deletes them after reading.
const std::string kRedSquare = Svg16("<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/>");

}  // namespace

// A 16 x 16 picture exported to 32 x 16 is centred at x 8, and the whole
// bitmap is filled, through each back end.
TEST(SvgImage, NonSquareExportIsCentredOnAFullyFilledBitmap)
{
    CZaraGraphicsManagerGDI gdi(NULL, FALSE);
    CZaraGraphicsManagerGdiPlus gdiplus(NULL, FALSE);
    // Both managers are declared outside the loop, so they outlive the images that hold a plain
    // pointer to them.
    CZaraGraphicsManager* managers[] = {&gdi, &gdiplus};
    for (CZaraGraphicsManager* pGM : managers) {
        CZaraSVGImage image;
        ASSERT_TRUE(LoadSvg(image, kRedSquare));
        image.m_pGraphicsManager = pGM;
        HBITMAP hbmp = image.ExportToBitmap(CSize(32, 16), RGB(255, 255, 255));
        ASSERT_NE(nullptr, hbmp);
        BitmapPixels px(hbmp);
        ASSERT_EQ(32, px.Width());
        const char* pszName = pGM->GetRuntimeClass()->m_lpszClassName;
        // The picture covers x 8 to 23, since (32 - 16) / 2 = 8 and 8 + 16 - 1 = 23. Probing both
        // sides of each edge catches a shift of one pixel, and the first, middle and last rows
        // catch a band left unfilled.
        for (int y : {0, 8, 15}) {
            EXPECT_EQ(RGB(255, 255, 255), px.Color(0, y)) << pszName;
            EXPECT_EQ(RGB(255, 255, 255), px.Color(7, y)) << pszName;
            EXPECT_EQ(RGB(255, 0, 0), px.Color(8, y)) << pszName;
            EXPECT_EQ(RGB(255, 0, 0), px.Color(23, y)) << pszName;
            EXPECT_EQ(RGB(255, 255, 255), px.Color(24, y)) << pszName;
            EXPECT_EQ(RGB(255, 255, 255), px.Color(31, y)) << pszName;
        }
        ::DeleteObject(hbmp);
    }
}

TEST(SvgImage, ScaledExportsRoundUp)
{
    CZaraSVGImage image;
    // 15 * 1.5 = 22.5, so rounding down would give 22 and lose part of the last row and column.
    ASSERT_TRUE(LoadSvg(image, "<svg width=\"15\" height=\"15\"><rect width=\"15\" height=\"15\"/></svg>"));
    HBITMAP hbmp = image.ExportToBitmapScaled(1.5);
    ASSERT_NE(nullptr, hbmp);
    EXPECT_EQ(23, BitmapPixels(hbmp).Width());
    EXPECT_EQ(23, BitmapPixels(hbmp).Height());
    ::DeleteObject(hbmp);

    // With no width or height on the root, the size comes from the viewBox: 24 * 1.0 = 24.
    CZaraSVGImage viewBoxOnly;
    ASSERT_TRUE(LoadSvg(viewBoxOnly, "<svg viewBox=\"0 0 24 24\"><rect width=\"4\" height=\"4\"/></svg>"));
    hbmp = viewBoxOnly.ExportToBitmapScaled(1.0);
    ASSERT_NE(nullptr, hbmp);
    EXPECT_EQ(24, BitmapPixels(hbmp).Width());
    ::DeleteObject(hbmp);
}

TEST(SvgImage, NoSizeGivesNullAndTheMessage)
{
    CZaraSVGImage image;
    // The root has neither a size nor a viewBox. Loading still succeeds; the export is what fails,
    // even when the caller names a target size.
    ASSERT_TRUE(LoadSvg(image, "<svg><rect width=\"4\" height=\"4\"/></svg>"));
    EXPECT_EQ(nullptr, image.ExportToBitmap(CSize(16, 16)));
    EXPECT_EQ(nullptr, image.ExportToBitmapScaled(1.0));
    EXPECT_TRUE(HasError(image, L"CZaraSVGImage::ExportToBitmap: SVG size is not specified."));
}

// Painting into an empty rectangle draws nothing and leaves the message
// list as it was, however often it is asked.
TEST(SvgImage, DrawingIntoAnEmptyRectangleAddsNoMessage)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, kRedSquare));
    // The count is compared with its value after loading, so the test does not depend on the list
    // being empty at that point.
    const INT_PTR nBefore = image.GetErrors().GetSize();
    DibCanvas canvas(16, 16, RGB(255, 255, 255));
    // Left equals right, so the width is 0 although the height is 8. Three rounds would show a
    // message being added on each paint.
    for (int i = 0; i < 3; ++i)
        image.Draw(&canvas.DC(), CRect(4, 4, 4, 12), FALSE, 255, FALSE);
    EXPECT_EQ(nBefore, image.GetErrors().GetSize());
    EXPECT_EQ(nullptr, image.ExportToBitmap(CSize(0, 16)));
    EXPECT_EQ(nBefore, image.GetErrors().GetSize());
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(4, 8));
}

TEST(SvgImage, TransparentExportCarriesTheFillOpacity)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<rect x=\"4\" y=\"4\" width=\"8\" height=\"8\" fill=\"red\" fill-opacity=\"0.5\"/>")));
    // No background colour is passed, so the bitmap keeps its alpha: 0.5 * 255 = 127.5, checked as
    // 128 give or take 3. The other two probes lie outside the square, which covers 4 to 11.
    HBITMAP hbmp = image.ExportToBitmap(CSize(16, 16));
    ASSERT_NE(nullptr, hbmp);
    BitmapPixels px(hbmp);
    EXPECT_NEAR(128, px.Alpha(8, 8), 3);
    EXPECT_EQ(0, px.Alpha(1, 1));
    EXPECT_EQ(0, px.Alpha(14, 14));
    ::DeleteObject(hbmp);
}

TEST(SvgImage, BlackAndWhite)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<rect x=\"4\" y=\"4\" width=\"8\" height=\"8\" fill=\"#202020\"/>")));
    image.MakeBlackWhite();
    HBITMAP hbmp = image.ExportToBitmap(CSize(16, 16));
    ASSERT_NE(nullptr, hbmp);
    BitmapPixels px(hbmp);
    // The dark fill comes out as opaque white, so the result does not follow the brightness of the
    // source. Pixels outside the drawing hold 1 in alpha and in each colour, not 0.
    EXPECT_EQ(0xFFFFFFFFu, px.At(8, 8));
    EXPECT_EQ(1, px.Alpha(1, 1));
    EXPECT_EQ(RGB(1, 1, 1), px.Color(1, 1));
    ::DeleteObject(hbmp);
}

TEST(SvgImage, DrawRendersOncePerSize)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, kRedSquare));
    DibCanvas canvas(40, 40, RGB(255, 255, 255));
    image.Draw(&canvas.DC(), CRect(0, 0, 16, 16));
    // Same size at another position, so the first rendering is reused and the count stays at 1.
    image.Draw(&canvas.DC(), CRect(20, 0, 36, 16));
    EXPECT_EQ(1, image.GetRenderCount());
    // 20 x 20 is a new size and needs a second rendering. The disabled draw further down uses this
    // size too, so it must be made from this rendering without raising the count.
    image.Draw(&canvas.DC(), CRect(0, 20, 20, 40));
    EXPECT_EQ(2, image.GetRenderCount());
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(8, 8));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(28, 8));
    // The disabled copy is grey.
    image.Draw(&canvas.DC(), CRect(20, 20, 40, 40), TRUE);
    EXPECT_EQ(2, image.GetRenderCount());
    const COLORREF clr = canvas.Pixel(30, 30);
    EXPECT_EQ(GetRValue(clr), GetGValue(clr));
    EXPECT_EQ(GetGValue(clr), GetBValue(clr));
}

TEST(SvgImage, ExportsAnIcon)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, kRedSquare));
    HICON hIcon = image.ExportToIcon(CSize(16, 16));
    ASSERT_NE(nullptr, hIcon);
    ICONINFO info = {};
    // GetIconInfo creates new colour and mask bitmaps for the caller, so both are deleted
    // separately from the icon.
    ASSERT_TRUE(::GetIconInfo(hIcon, &info));
    BITMAP bm = {};
    ::GetObject(info.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(16, bm.bmWidth);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(hIcon);
}

TEST(SvgImage, ACopyDrawsLikeItsOriginal)
{
    CZaraSVGImage* pImage = new CZaraSVGImage;
    ASSERT_TRUE(LoadSvg(*pImage, kRedSquare));
    CZaraSVGImage copy(*pImage);
    // The original goes before the copy is first rendered, so a copy that still relied on the
    // original's data would fail here.
    delete pImage;
    HBITMAP hbmp = copy.ExportToBitmap(CSize(16, 16), RGB(255, 255, 255));
    ASSERT_NE(nullptr, hbmp);
    EXPECT_EQ(RGB(255, 0, 0), BitmapPixels(hbmp).Color(8, 8));
    ::DeleteObject(hbmp);
}

// A picture loaded into an image that held another keeps nothing of the
// first: neither its style rules nor the paints of its root.
TEST(SvgImage, ALoadKeepsNothingOfThePreviousDocument)
{
    struct Case {
        const char* pszName;
        std::string first;
    };
    const Case cases[] = {
        {"style rule", Svg16("<style>.c{fill:#ff0000}</style>")},
        {"root fill", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" fill=\"#ff0000\"/>"},
    };
    // The rectangle has the class but no fill of its own, so it takes the SVG default, black. A
    // leftover .c rule or an inherited root fill would turn it red.
    const std::string second = Svg16("<rect class=\"c\" width=\"16\" height=\"16\"/>");
    for (const Case& c : cases) {
        CZaraSVGImage image;
        ASSERT_TRUE(LoadSvg(image, c.first)) << c.pszName;
        ASSERT_TRUE(LoadSvg(image, second)) << c.pszName;
        HBITMAP hbmp = image.ExportToBitmap(CSize(16, 16), RGB(255, 255, 255));
        ASSERT_NE(nullptr, hbmp) << c.pszName;
        EXPECT_EQ(RGB(0, 0, 0), BitmapPixels(hbmp).Color(8, 8)) << c.pszName;
        ::DeleteObject(hbmp);
    }
}

// A mirrored image stays mirrored through later loads, whether it was
// turned round while empty or while it held another picture.
TEST(SvgImage, AMirroredImageDrawsLaterLoadsMirrored)
{
    const std::string leftHalf =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
        "<rect width=\"8\" height=\"16\" fill=\"#ff0000\"/></svg>";
    // With 0 the image is mirrored while empty, with 1 while it holds a picture.
    for (int nLoadsBefore : {0, 1}) {
        CZaraSVGImage image;
        for (int i = 0; i < nLoadsBefore; ++i)
            ASSERT_TRUE(LoadSvg(image, leftHalf)) << nLoadsBefore;
        image.Mirror();
        ASSERT_TRUE(LoadSvg(image, leftHalf)) << nLoadsBefore;
        HBITMAP hbmp = image.ExportToBitmap(CSize(16, 16), RGB(255, 255, 255));
        ASSERT_NE(nullptr, hbmp) << nLoadsBefore;
        BitmapPixels px(hbmp);
        // Red fills x 0 to 7 in the source and x 8 to 15 once mirrored, so column 3 lands on 15 -
        // 3 = 12. A load that dropped the mirroring, or applied it twice, would swap these two
        // colours.
        EXPECT_EQ(RGB(255, 255, 255), px.Color(3, 8)) << nLoadsBefore;
        EXPECT_EQ(RGB(255, 0, 0), px.Color(12, 8)) << nLoadsBefore;
        ::DeleteObject(hbmp);
    }
}
