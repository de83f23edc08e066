/*
 * Exercises a strip of equally sized toolbar images, held side by side in one bitmap, through
 * loading, adding, scaling, recolouring, drawing, saving and clipboard copies. The tests build
 * small bitmaps of known colours or load test resources, hand them to a strip, and read single
 * pixels back from the strip's bitmap or from a canvas. Drawing follows a fixed order: PrepareDraw
 * fills a draw state, Draw paints images, EndDraw closes the series with the same state. Failures
 * are provoked by replacing static function pointers of the strip class or by holding a bitmap in
 * another device context. Those pointers, the mirror switch, the look query and g_globalData are
 * shared by the whole program, so tests that change them put them back.
 */
#include "ClipboardTestLock.h"
#include "CZaraDrawManager.h"
#include "CZaraToolBarImages.h"

#include "CZaraGlobalData.h"
#include "CZaraPngImage.h"
#include "ScopedRestore.h"
#include "StripTestSupport.h"
#include "UiCoreTestResources.h"
#include "ZaraHookRegistrations.h"
#include "ZaraImageServices.h"

#include <gtest/gtest.h>

#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace c_zara_tool_bar_images_test_unit {

using strip_test::Canvas;
using strip_test::MakeDib;
using strip_test::PixelOf;
using strip_test::Rgba;

namespace {

// The key colour of the transparency tests. It differs from all of kColours, so keying it out
// cannot remove an image's own fill.
const COLORREF kMagenta = RGB(255, 0, 255);
// The four colours differ from each other in red, in green and in blue, so a test may compare one
// channel and still know which image it sees. None of them is grey, which the monochrome test
// relies on.
const Rgba kColours[] = {{200, 30, 40, 255}, {30, 160, 60, 255}, {40, 60, 200, 255}, {220, 180, 20, 255}};

// n images of 16 x 15 side by side: image i filled with colour i.
HBITMAP MakeStrip24(int n)
{
    // x / 16 is the image index: column 37 belongs to image 2. The remainder repeats the colours
    // from the fifth image on. The caller owns the bitmap and deletes it, since AddImage leaves it
    // with the caller.
    return MakeDib(16 * n, 15, 24, [](int x, int) { return kColours[(x / 16) % 4]; });
}

// n images of 16 x 15 side by side in an 8-bit DIB section with a colour
// table: image i filled with colour i.
HBITMAP MakeStrip8(int n)
{
    // BITMAPINFO has room for one colour only. This layout puts the full 256-entry table directly
    // behind the header, where CreateDIBSection reads it, and zeroes the entries that stay unused.
    struct {
        BITMAPINFOHEADER bmih;
        RGBQUAD colors[256];
    } bmi = {};
    bmi.bmih.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmih.biWidth = 16 * n;
    // A positive height makes the section bottom-up. The rows are all alike here, so the fill loop
    // need not turn y round.
    bmi.bmih.biHeight = 15;
    bmi.bmih.biPlanes = 1;
    bmi.bmih.biBitCount = 8;
    bmi.bmih.biCompression = BI_RGB;
    // Four valid table entries are enough because the pixel indices written below stay within 0 to
    // 3.
    bmi.bmih.biClrUsed = 4;
    // RGBQUAD stores blue first, so the channels are handed over in the order b, g, r.
    for (int i = 0; i < 4; i++)
        bmi.colors[i] = RGBQUAD{kColours[i].b, kColours[i].g, kColours[i].r, 0};
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS, &pBits, nullptr, 0);
    // pBits is not usable when the section could not be made, so the function leaves before the
    // fill loop; callers check for null.
    if (hbmp == nullptr)
        return nullptr;
    // DIB rows are padded to a multiple of four bytes. At one byte per pixel 16 * n is such a
    // multiple already, so two images give 32 both before and after rounding.
    const int nStride = (16 * n + 3) & ~3;
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 16 * n; x++)
            static_cast<BYTE*>(pBits)[y * nStride + x] = static_cast<BYTE>((x / 16) % 4);
    return hbmp;
}

// Distance between two channel values, for results that rounding or resampling may shift by a step
// or two. The int parameters keep the difference of two bytes from wrapping below zero.
int Near(int expected, int actual) { return abs(expected - actual); }

// Reads a pixel without its alpha, so that it can be compared directly with an RGB() value. Tests
// that care about transparency call PixelOf instead.
COLORREF ColourAt(HBITMAP hbmp, int x, int y)
{
    const Rgba c = PixelOf(hbmp, x, y);
    return RGB(c.r, c.g, c.b);
}

}  // namespace

// Fixes the starting state other tests build on: (COLORREF)-1 means that no transparent colour is
// set, and the image well is null until a first image arrives, so readers of the well must expect
// null.
TEST(ToolBarImages, NewStripIsEmptyAt16By15)
{
    CZaraToolBarImages images;
    EXPECT_EQ(16, images.GetImageSize().cx);
    EXPECT_EQ(15, images.GetImageSize().cy);
    EXPECT_EQ(0, images.GetCount());
    EXPECT_EQ((COLORREF)-1, images.GetTransparentColor());
    EXPECT_EQ(1.0, images.GetScale());
    EXPECT_EQ(nullptr, images.GetImageWell());
}

// AddImage answers the index of the last image it added, not of the first: three images put into
// an empty strip give 2, and one more gives 3.
TEST(ToolBarImages, AddImageAnswersTheLastIndexAndKeepsOrder)
{
    CZaraToolBarImages images;
    HBITMAP three = MakeStrip24(3);
    HBITMAP one = MakeDib(16, 15, 24, [](int, int) { return kColours[3]; });
    EXPECT_EQ(2, images.AddImage(three));
    EXPECT_EQ(3, images.AddImage(one));
    EXPECT_EQ(4, images.GetCount());
    EXPECT_TRUE(images.IsModified());
    // The caller keeps its bitmaps.
    EXPECT_EQ(48, strip_test::SizeOf(three).cx);
    ::DeleteObject(three);
    ::DeleteObject(one);

    for (int i = 0; i < 4; i++) {
        // Column i * 16 + 5 lies inside image i. For i = 3 that is column 53, in the part that
        // came from the second bitmap.
        const Rgba c = PixelOf(images.GetImageWell(), i * 16 + 5, 7);
        const Rgba e = kColours[i == 3 ? 3 : i];
        EXPECT_EQ(RGB(e.r, e.g, e.b), RGB(c.r, c.g, c.b)) << "image " << i;
    }
    // A null bitmap gives -1, which cannot be mistaken for an index.
    EXPECT_EQ(-1, images.AddImage(nullptr));
}

// With TRUE as third argument Load appends to the strip instead of replacing it. The strip
// remembers at which image index each resource begins, and that record also tells it that a
// resource is there already.
TEST(ToolBarImages, SameResourceLoadsOnceAndOffsetsAreKept)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3, nullptr, TRUE));
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP2, nullptr, TRUE));
    EXPECT_EQ(5, images.GetCount());
    // Loading a resource again reports success but adds nothing, so callers may ask for the same
    // one repeatedly without shifting later indices.
    EXPECT_TRUE(images.Load(IDB_TEST_STRIP3, nullptr, TRUE));
    EXPECT_EQ(5, images.GetCount());
    EXPECT_EQ(0, images.GetResourceOffset(IDB_TEST_STRIP3));
    // The first resource takes indices 0 to 2, so the second begins at 3. An identifier that was
    // not loaded gives -1.
    EXPECT_EQ(3, images.GetResourceOffset(IDB_TEST_STRIP2));
    EXPECT_EQ(-1, images.GetResourceOffset(4711));
}

// Alpha images are kept with their colours already multiplied by alpha. Code that reads the well
// directly has to expect that form.
TEST(ToolBarImages, PngResourceLoadsPremultiplied)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP4_PNG));
    EXPECT_EQ(4, images.GetCount());
    EXPECT_EQ(32, images.GetBitsPerPixel());
    const Rgba opaque = PixelOf(images.GetImageWell(), 2, 3);
    EXPECT_EQ(200, opaque.r);
    EXPECT_EQ(255, opaque.a);
    // Column 12 lies in the half-transparent right part of image 0. Its red of 200 is stored as
    // 200 x 128 / 255 = 100.4, hence the expected 100 with a tolerance of one.
    const Rgba half = PixelOf(images.GetImageWell(), 12, 3);
    EXPECT_EQ(128, half.a);
    EXPECT_LE(Near(100, half.r), 1);
    EXPECT_EQ(0, PixelOf(images.GetImageWell(), 3, 14).a);
}

// A load that fails must leave the strip as it was, whether it was meant to append or to replace.
// That requires the new bitmap to be ready before the old one is given up.
TEST(ToolBarImages, DamagedSourcesFailAndLoseNothing)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    // Comparing the handle later is stricter than comparing the count: it also shows that the
    // strip was not rebuilt on the way to the failure.
    HBITMAP hbmpBefore = images.GetImageWell();

    EXPECT_FALSE(images.Load(IDB_TEST_DAMAGED_PNG, nullptr, TRUE));
    EXPECT_FALSE(images.Load(IDB_TEST_DAMAGED_PNG));
    EXPECT_FALSE(images.Load(4711));
    EXPECT_EQ(3, images.GetCount());
    EXPECT_EQ(hbmpBefore, images.GetImageWell());
    EXPECT_EQ(-1, images.GetResourceOffset(IDB_TEST_DAMAGED_PNG));

    // A damaged file, and a missing one.
    HRSRC hRes = ::FindResource(nullptr, MAKEINTRESOURCE(IDB_TEST_DAMAGED_PNG), L"PNG");
    ASSERT_NE(nullptr, hRes);
    const void* pData = ::LockResource(::LoadResource(nullptr, hRes));
    const std::wstring path = strip_test::TempFile(L"ard_strip_damaged.png");
    {
        // The inner scope closes the file and writes its data out before LoadFromFile opens it.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(pData, ::SizeofResource(nullptr, hRes));
    }
    EXPECT_FALSE(images.LoadFromFile(path.c_str()));
    EXPECT_FALSE(images.LoadFromFile(L"Z:\\no\\such\\strip.bmp"));
    EXPECT_EQ(3, images.GetCount());
    EXPECT_EQ(hbmpBefore, images.GetImageWell());
    // A failed file load must not mark the strip as coming from a file, because a later ResetScale
    // would then look for its source there.
    EXPECT_FALSE(images.IsUserImagesList());
    ::DeleteFileW(path.c_str());
}

// Scaling works on the strip as loaded and turns it into a 32-bit one, while ResetScale goes back
// to the source. The test checks size, depth, key colour and pixels in both directions.
TEST(ToolBarImages, ScalingToTheDpiAndBack)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    images.SetTransparentColor(kMagenta);
    ASSERT_EQ(24, images.GetBitsPerPixel());

    ASSERT_TRUE(images.ScaleImages(1.25));
    // Sizes are rounded by adding one half and cutting: 16 x 1.25 + 0.5 = 20.5 gives 20.
    EXPECT_EQ(20, images.GetImageSize().cx);
    EXPECT_EQ(19, images.GetImageSize().cy);  // 15 x 1.25 + 0.5 = 19.25
    // The unscaled size stays known after scaling, so that a further scale or a reset need not
    // derive it from rounded values.
    EXPECT_EQ(16, images.GetOriginalImageSize().cx);
    EXPECT_EQ(15, images.GetOriginalImageSize().cy);
    EXPECT_EQ(3, images.GetCount());
    EXPECT_EQ(32, images.GetBitsPerPixel());
    // Resampling mixes the key colour with its neighbours, so an exact match would no longer find
    // the background. The scaled strip carries transparency in alpha instead and drops the key.
    EXPECT_EQ((COLORREF)-1, images.GetTransparentColor());
    EXPECT_EQ(1.25, images.GetScale());
    EXPECT_EQ(60, strip_test::SizeOf(images.GetImageWell()).cx);
    // The magenta border became (nearly, after resampling) transparent, the
    // middle kept its colour.
    EXPECT_LT(PixelOf(images.GetImageWell(), 0, 0).a, 16);
    // Image 1 starts at column 20 of the scaled strip, so column 30 and row 9 are its middle, far
    // from the blurred border.
    const Rgba middle = PixelOf(images.GetImageWell(), 20 + 10, 9);
    EXPECT_EQ(255, middle.a);
    EXPECT_LE(Near(kColours[1].g, middle.g), 2);

    // The reset brings back depth and key colour along with the size. The key has to be remembered
    // from before the scaling, as the scaled strip reports none.
    ASSERT_TRUE(images.ResetScale());
    EXPECT_EQ(16, images.GetImageSize().cx);
    EXPECT_EQ(15, images.GetImageSize().cy);
    EXPECT_EQ(kMagenta, images.GetTransparentColor());
    EXPECT_EQ(1.0, images.GetScale());
    EXPECT_EQ(3, images.GetCount());
    EXPECT_EQ(24, images.GetBitsPerPixel());
    EXPECT_EQ(48, strip_test::SizeOf(images.GetImageWell()).cx);

    // Scaling down rounds by the same rule: 16 x 0.75 + 0.5 = 12.5 gives 12, and 15 x 0.75 + 0.5 =
    // 11.75 gives 11.
    ASSERT_TRUE(images.ScaleImages(0.75));
    EXPECT_EQ(12, images.GetImageSize().cx);
    EXPECT_EQ(11, images.GetImageSize().cy);
}

// A reset reads the strip's resources again in the order in which they were appended. Image
// indices held elsewhere would point at the wrong images if that order changed.
TEST(ToolBarImages, ResetScaleReloadsEveryResourceInOrder)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP2, nullptr, TRUE));
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3, nullptr, TRUE));
    ASSERT_TRUE(images.ScaleImages(2.0));
    ASSERT_TRUE(images.ResetScale());
    EXPECT_EQ(5, images.GetCount());
    const Rgba first = PixelOf(images.GetImageWell(), 5, 7);
    // Image 2 is the first one of the second resource and carries colour 0. In the reverse order
    // index 2 would be the last image of the three-image resource.
    const Rgba third = PixelOf(images.GetImageWell(), 2 * 16 + 5, 7);
    EXPECT_EQ(kColours[0].r, first.r);
    EXPECT_EQ(kColours[0].r, third.r) << "the second resource starts at image 2";
}

// Puts the mirror mode for new images back.
class MirrorModeGuard {
public:
    // Reads the switch when constructed, so the guard has to stand before the first SetMirrorMode
    // of a test.
    MirrorModeGuard() : m_bOld(CZaraToolBarImages::IsMirrorMode()) {}
    ~MirrorModeGuard() { CZaraToolBarImages::SetMirrorMode(m_bOld); }
    // A copy would put the old mode back at the end of its own scope, while the test still needs
    // the new one.
    MirrorModeGuard(const MirrorModeGuard&) = delete;
    MirrorModeGuard& operator=(const MirrorModeGuard&) = delete;

private:
    BOOL m_bOld;
};

// A strip built from added images has nothing to reload: resetting its
// scale leaves its pixels as they are, mirrored or lightened.
TEST(ToolBarImages, ResetScaleOfAddedImagesLeavesTheirPixels)
{
    MirrorModeGuard guard;
    const struct {
        BOOL bMirror;
        BOOL bLightGray;
    } cases[] = {{TRUE, FALSE}, {FALSE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bMirror ? "mirrored" : "light grey");
        CZaraToolBarImages::SetMirrorMode(c.bMirror);
        CZaraToolBarImages images;
        // Red is four times the column number, at most 124, so no two columns look alike and a
        // shifted or mirrored column is noticed.
        HBITMAP hbmp = MakeDib(32, 15, 32, [](int x, int) { return Rgba{(BYTE)(x * 4), 40, 90, 255}; });
        ASSERT_EQ(1, images.AddImage(hbmp, TRUE));
        ::DeleteObject(hbmp);
        if (c.bLightGray)
            ASSERT_TRUE(images.MakeLightGray());
        // Noted after the mirroring or lightening: this changed state is what the resets must
        // keep, not the pixels the bitmap first had.
        std::vector<COLORREF> before;
        for (int x = 0; x < 32; x++) {
            const Rgba p = PixelOf(images.GetImageWell(), x, 7);
            before.push_back(RGB(p.r, p.g, p.b));
        }
        ASSERT_TRUE(images.ResetScale());
        ASSERT_TRUE(images.ResetScale());
        EXPECT_EQ(2, images.GetCount());
        for (int x = 0; x < 32; x++) {
            const Rgba p = PixelOf(images.GetImageWell(), x, 7);
            EXPECT_EQ(before[x], RGB(p.r, p.g, p.b)) << "x " << x;
        }
    }
}

// With the mirror switch on, only added images are mirrored: a replacing
// load and a file keep the strip as stored. A reset of the scale reloads
// each strip as it first came.
TEST(ToolBarImages, MirrorModeMirrorsAddedImagesOnly)
{
    // The mirror switch acts at the moment images are added, not when they are drawn, so it has to
    // be set before each strip is filled.
    MirrorModeGuard guard;
    CZaraToolBarImages::SetMirrorMode(TRUE);
    // Opaque left half, half-transparent right half, as the PNG resource.
    const std::wstring path = strip_test::TempFile(L"ard_strip_mirror.png");
    {
        // The alpha pattern matches that of the PNG resource, so one pair of expected values
        // serves all three ways of loading.
        HBITMAP hbmp = MakeDib(32, 15, 32, [](int x, int) {
            return (x % 16) < 8 ? Rgba{200, 30, 40, 255} : Rgba{200, 30, 40, 128};
        });
        CZaraPngImage png;
        png.Attach(hbmp);
        ASSERT_TRUE(png.SaveToFile(path.c_str()));
    }
    // kReplace and kAdd load the same resource and differ only in the third argument of Load;
    // kFile reads the file written above.
    enum How { kReplace, kAdd, kFile };
    const struct {
        How how;
        const char* pszName;
        bool bMirrored;
    } cases[] = {{kReplace, "replacing load", false}, {kAdd, "adding load", true}, {kFile, "file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraToolBarImages images;
        if (c.how == kFile)
            ASSERT_TRUE(images.LoadFromFile(path.c_str()));
        else
            ASSERT_TRUE(images.Load(IDB_TEST_STRIP4_PNG, nullptr, c.how == kAdd));
        // Mirroring swaps the halves within each image, so the half-transparent side moves to the
        // left and column 1 has alpha 128.
        const BYTE left = c.bMirrored ? 128 : 255;
        const BYTE right = c.bMirrored ? 255 : 128;
        // Pass 0 looks at the strip as loaded, passes 1 and 2 at the result of one and two resets.
        // A reset that mirrored by the current switch, and not by how the strip first came, would
        // change a replaced or file strip here.
        for (int pass = 0; pass < 3; pass++) {
            SCOPED_TRACE(pass == 0 ? "loaded" : "after ResetScale");
            // Columns 1 and 14 are mirror partners, as 15 - 1 = 14. The same pair in image 1 shows
            // that each image is mirrored by itself.
            EXPECT_EQ(left, PixelOf(images.GetImageWell(), 1, 3).a);
            EXPECT_EQ(right, PixelOf(images.GetImageWell(), 14, 3).a);
            EXPECT_EQ(left, PixelOf(images.GetImageWell(), 16 + 1, 3).a);
            EXPECT_EQ(right, PixelOf(images.GetImageWell(), 16 + 14, 3).a);
            ASSERT_TRUE(images.ScaleImages(2.0));
            ASSERT_TRUE(images.ResetScale());
        }
        // A copy resets its scale as the strip it came from.
        CZaraToolBarImages copy;
        // The copy has to take over how its images came in, not only their pixels, or its own
        // reset could not tell whether to mirror.
        ASSERT_TRUE(images.CopyTo(copy));
        ASSERT_TRUE(copy.ScaleImages(2.0));
        ASSERT_TRUE(copy.ResetScale());
        EXPECT_EQ(left, PixelOf(copy.GetImageWell(), 1, 3).a);
        EXPECT_EQ(right, PixelOf(copy.GetImageWell(), 14, 3).a);
    }
    ::DeleteFileW(path.c_str());
}

// A scaled strip of added images cannot go back to scale 1: it stays scaled
// whole, its size, depth and pixels together.
TEST(ToolBarImages, ResetScaleOfScaledAddedImagesKeepsTheScaledStrip)
{
    CZaraToolBarImages images;
    HBITMAP hbmp = MakeDib(32, 15, 32, [](int x, int) { return x < 16 ? kColours[0] : kColours[1]; });
    ASSERT_EQ(1, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    // From here on the strip exists only in scaled form, because a bitmap that was passed in
    // leaves no source to read again.
    ASSERT_TRUE(images.ScaleImages(1.25));
    const CSize sizeScaled = images.GetImageSize();
    const int nBits = images.GetBitsPerPixel();
    ASSERT_EQ(CSize(20, 19), sizeScaled);
    ASSERT_EQ(32, nBits);
    std::vector<COLORREF> before;
    for (int x = 0; x < 40; x++) {
        const Rgba p = PixelOf(images.GetImageWell(), x, 9);
        before.push_back(RGB(p.r, p.g, p.b));
    }

    // Having nothing to reload counts as success, unlike a source that can no longer be read,
    // which makes ResetScale answer FALSE. Callers therefore learn from GetScale whether the strip
    // really went back.
    EXPECT_TRUE(images.ResetScale());
    EXPECT_EQ(sizeScaled, CSize(images.GetImageSize()));
    EXPECT_EQ(nBits, images.GetBitsPerPixel());
    EXPECT_EQ(1.25, images.GetScale());
    EXPECT_EQ(2, images.GetCount());
    // Two images of 20 columns make 40, and row 9 is the middle one of 19.
    for (int x = 0; x < 40; x++) {
        const Rgba p = PixelOf(images.GetImageWell(), x, 9);
        EXPECT_EQ(before[x], RGB(p.r, p.g, p.b)) << "x " << x;
    }
}

// ResetScale has to read its source completely before it gives up the scaled strip. A source that
// has gone bad in the meantime then costs nothing but the reset.
TEST(ToolBarImages, ResetScaleOfADamagedFileKeepsTheScaledStrip)
{
    const std::wstring path = strip_test::TempFile(L"ard_strip_reset.png");
    HBITMAP hbmp = MakeDib(32, 15, 32, [](int x, int) { return x < 16 ? kColours[0] : kColours[1]; });
    {
        CZaraPngImage png;
        png.Attach(hbmp);
        ASSERT_TRUE(png.SaveToFile(path.c_str()));
    }
    CZaraToolBarImages images;
    ASSERT_TRUE(images.LoadFromFile(path.c_str()));
    ASSERT_TRUE(images.ScaleImages(1.25));
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        // Only the eight signature bytes are written: the file still begins like a PNG but has no
        // image data, so reading it fails after the format has been recognised.
        file.Write("\x89PNG\r\n\x1a\n", 8);
    }
    EXPECT_FALSE(images.ResetScale());
    // Size, count and scale must go on describing the same bitmap. A scale set back to 1 beside
    // 20-pixel images would make every later size wrong.
    EXPECT_EQ(20, images.GetImageSize().cx);
    EXPECT_EQ(2, images.GetCount());
    EXPECT_EQ(1.25, images.GetScale());
    ::DeleteFileW(path.c_str());
}

// A strip first read from a file and then replaced from a resource is the
// resource's: a later reset reloads the resource, not the old file.
TEST(ToolBarImages, AStripReplacedFromAResourceForgetsItsFile)
{
    const std::wstring path = strip_test::TempFile(L"ard_strip_replaced.png");
    HBITMAP hbmp = MakeDib(32, 15, 32, [](int x, int) { return x < 16 ? kColours[0] : kColours[1]; });
    {
        CZaraPngImage png;
        png.Attach(hbmp);
        ASSERT_TRUE(png.SaveToFile(path.c_str()));
    }
    CZaraToolBarImages images;
    ASSERT_TRUE(images.LoadFromFile(path.c_str()));
    ASSERT_TRUE(images.IsUserImagesList());

    // A replacing load clears the file path and the mark that goes with it. ResetScale could
    // otherwise prefer the old file to the resource now shown.
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    EXPECT_FALSE(images.IsUserImagesList());
    EXPECT_TRUE(images.GetImagePath().IsEmpty());
    const COLORREF clrFirst = ColourAt(images.GetImageWell(), 5, 7);
    ASSERT_TRUE(images.ScaleImages(2.0));
    EXPECT_TRUE(images.ResetScale());
    // The count tells the two sources apart: the file holds two images and the resource three.
    EXPECT_EQ(3, images.GetCount());
    EXPECT_EQ(16, images.GetImageSize().cx);
    EXPECT_EQ(clrFirst, ColourAt(images.GetImageWell(), 5, 7));
    ::DeleteFileW(path.c_str());
}

// Images are counted across the width, so a bitmap one image wide counts as one however tall it
// is. Scaling treats such a strip as images stacked from top to bottom and changes the count
// accordingly.
TEST(ToolBarImages, OneTallImageScalesAsStackedImages)
{
    CZaraToolBarImages images;
    // The size has to be set before the bitmap is added, since the count is worked out from it: 16
    // / 16 = 1 image across.
    images.SetImageSize(CSize(16, 16));
    HBITMAP tall = MakeDib(16, 48, 32, [](int, int y) { return kColours[y / 16]; });
    ASSERT_EQ(0, images.AddImage(tall, TRUE));
    ::DeleteObject(tall);
    ASSERT_EQ(1, images.GetCount());

    ASSERT_TRUE(images.ScaleImages(2.0));
    // 48 rows of 16-pixel images are three images. Doubled, they give a bitmap of 32 x 96, still
    // stacked.
    EXPECT_EQ(3, images.GetCount());
    EXPECT_EQ(32, images.GetImageSize().cy);
    const SIZE size = strip_test::SizeOf(images.GetImageWell());
    EXPECT_EQ(32, size.cx);
    EXPECT_EQ(96, size.cy);
    for (int i = 0; i < 3; i++) {
        // Row i * 32 + 16 is the middle of image i, for example row 80 for image 2, where
        // resampling has hardly mixed in a neighbour.
        const Rgba c = PixelOf(images.GetImageWell(), 16, i * 32 + 16);
        EXPECT_LE(Near(kColours[i].r, c.r), 2) << "image " << i;
        EXPECT_LE(Near(kColours[i].b, c.b), 2) << "image " << i;
    }
}

// Valid indices run from 0 to GetCount() - 1. A wrong one fails without spoiling the open series,
// so the next Draw with a good index still works.
TEST(ToolBarImages, DrawingOutsideTheStripFailsAndDrawsNothing)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    Canvas canvas(40, 40);
    CZaraDrawState ds;
    ASSERT_TRUE(images.PrepareDraw(ds));
    EXPECT_FALSE(images.Draw(canvas.DC(), 2, 2, images.GetCount()));
    EXPECT_FALSE(images.Draw(canvas.DC(), 2, 2, -1));
    EXPECT_EQ(0, canvas.CountChanged());
    EXPECT_TRUE(images.Draw(canvas.DC(), 2, 2, 1));
    images.EndDraw(ds);
    // The image was drawn at (2, 2), so its pixel (8, 7) is found at (10, 9) of the canvas.
    const Rgba c = canvas.At(2 + 8, 2 + 7);
    EXPECT_EQ(RGB(kColours[1].r, kColours[1].g, kColours[1].b), RGB(c.r, c.g, c.b));

    CZaraToolBarImages empty;
    // Without images the series does not open, so no EndDraw follows.
    EXPECT_FALSE(empty.PrepareDraw(ds));
}

namespace {
// Device contexts made through the strip's function pointer since the last clear, in order of
// creation. They are looked at only after the series has ended.
std::vector<HDC> g_dcsMade;
// Hands out a real device context, so drawing works as usual, and only notes the handle for the
// check afterwards.
HDC WINAPI RecordCompatibleDC(HDC hdc)
{
    HDC hdcNew = ::CreateCompatibleDC(hdc);
    g_dcsMade.push_back(hdcNew);
    return hdcNew;
}
}  // namespace

TEST(ToolBarImages, SecondPrepareWithoutEndDrawLeavesNoDeviceContextBehind)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    images.SetTransparentColor(kMagenta);  // keyed drawing works through the memory DC
    // The pointer is exchanged after the strip has been loaded, so contexts needed for loading do
    // not get into the list.
    ZARA_CREATECOMPATIBLEDC pfnOld = CZaraToolBarImages::s_pfCreateCompatibleDC;
    CZaraToolBarImages::s_pfCreateCompatibleDC = RecordCompatibleDC;
    g_dcsMade.clear();

    Canvas canvas(20, 20);
    CZaraDrawState ds, dsAgain;
    ASSERT_TRUE(images.PrepareDraw(ds));
    // Opens a second series on the same strip while the first is still open. The memory DC of the
    // first must not be lost when the second one takes over.
    ASSERT_TRUE(images.PrepareDraw(dsAgain));
    EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 1));
    // The series are closed in reverse order. The outer EndDraw must cope with a context that the
    // inner one may have released already.
    images.EndDraw(dsAgain);
    images.EndDraw(ds);
    CZaraToolBarImages::s_pfCreateCompatibleDC = pfnOld;

    ASSERT_FALSE(g_dcsMade.empty());
    // GetObjectType answers 0 for a handle that no longer names a GDI object, which is how the
    // test recognises a deleted context.
    for (HDC hdc : g_dcsMade)
        EXPECT_EQ(0u, ::GetObjectType(hdc)) << "a memory DC of the series outlives it";
    const Rgba middle = canvas.At(8, 7);
    EXPECT_EQ(RGB(kColours[1].r, kColours[1].g, kColours[1].b), RGB(middle.r, middle.g, middle.b));
    // The corner is magenta in the strip, so white here is the canvas showing through. Keying
    // still worked in the nested series.
    EXPECT_EQ(RGB(255, 255, 255), RGB(canvas.At(0, 0).r, canvas.At(0, 0).g, canvas.At(0, 0).b));
}

// Keyed pixels are left out of the drawing, so the canvas keeps its white in the border while the
// middle receives the image colour.
TEST(ToolBarImages, TransparentColourIsKeyedOut)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    images.SetTransparentColor(kMagenta);
    Canvas canvas(20, 20);
    CZaraDrawState ds;
    ASSERT_TRUE(images.PrepareDraw(ds));
    EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 0));
    images.EndDraw(ds);
    const Rgba border = canvas.At(0, 0);
    EXPECT_EQ(RGB(255, 255, 255), RGB(border.r, border.g, border.b));
    const Rgba middle = canvas.At(8, 7);
    EXPECT_EQ(RGB(kColours[0].r, kColours[0].g, kColours[0].b), RGB(middle.r, middle.g, middle.b));
}

// A strip that another library keeps in a static object is made during the
// program's static initialisation, maybe before the global data: its version
// flags are still zero then, and the first strip's binding must not read them.
TEST(ToolBarImages, BindingDoesNotWaitForTheGlobalData)
{
    // These guards put the program into the state before the global data exists: both version
    // flags are zero and neither function is bound. They restore the old values when the test
    // ends, so later tests keep their bindings.
    const ScopedValue<BOOL> win2000(g_globalData.m_bIsWin2000OrLater, FALSE);
    const ScopedValue<BOOL> win9x(g_globalData.m_bIsWin9x, FALSE);
    const ScopedValue<ZARA_ALPHABLEND> alphaBlend(CZaraToolBarImages::s_pfAlphaBlend, nullptr);
    const ScopedValue<ZARA_TRANSPARENTBLT> transparentBlt(CZaraToolBarImages::s_pfTransparentBlt, nullptr);
    // Both pointers are null before this call, so a bound function afterwards can only come from
    // it, whatever the version flags say.
    CZaraToolBarImages::BindMsimg32();
    EXPECT_NE(nullptr, CZaraToolBarImages::s_pfAlphaBlend) << "32-bit images would lose their alpha";
    EXPECT_NE(nullptr, CZaraToolBarImages::s_pfTransparentBlt);
}

TEST(ToolBarImages, Disabled32BitImagesBlendAtConstantAlpha127)
{
    CZaraToolBarImages images;  // the first strip binds AlphaBlend
    ASSERT_NE(nullptr, CZaraToolBarImages::s_pfAlphaBlend) << "AlphaBlend must be bound";
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP4_PNG));
    Canvas canvas(40, 20);
    CZaraDrawState ds;
    ASSERT_TRUE(images.PrepareDraw(ds));
    EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 0));
    // The flags after the image index are highlighted and disabled. The same image is drawn at x =
    // 0 and x = 20, so normal and disabled pixels can be compared at the same place within it.
    EXPECT_TRUE(images.Draw(canvas.DC(), 20, 0, 0, FALSE, TRUE));
    images.EndDraw(ds);

    const Rgba normal = canvas.At(2, 2);
    EXPECT_EQ(200, normal.r);
    // Opaque source at 127/255 over white: c * 127/255 + 255 * (1 - 127/255).
    const Rgba disabled = canvas.At(22, 2);
    // For red this is 200 x 127 / 255 + 128 = 227.6, for green 30 x 127 / 255 + 128 = 142.9 and
    // for blue 40 x 127 / 255 + 128 = 147.9. The tolerance covers the rounding of the blend.
    EXPECT_LE(Near(228, disabled.r), 2);
    EXPECT_LE(Near(143, disabled.g), 2);
    EXPECT_LE(Near(148, disabled.b), 2);
}

namespace {

// The look the strips ask while a test runs; no look is linked into this
// program, so the query goes back to none.
zara::ToolBarImagesLook g_testLook;
// Fills in the caller's look from g_testLook, since the registered function is given no data of
// its own to find a test's look by.
void TestLookQuery(zara::ToolBarImagesLook& look) { look = g_testLook; }

// Registers a look for the length of a scope. The destructor goes back to no query rather than to
// an earlier one, so these guards must not be nested.
class ScopedStripLook {
public:
    explicit ScopedStripLook(const zara::ToolBarImagesLook& look)
    {
        // The look is stored before the query is registered, so the first question already gets
        // this test's answer.
        g_testLook = look;
        zara::SetToolBarImagesLookQuery(TestLookQuery);
    }
    ~ScopedStripLook() { zara::SetToolBarImagesLookQuery(nullptr); }
};

}  // namespace

TEST(ToolBarImages, InactiveImagesFadeOnlyWhereTheStripAllowsIt)
{
    // The guard leaves no query behind when it ends, so the test first makes sure that it would
    // not remove one set elsewhere.
    ASSERT_FALSE(zara::IsToolBarImagesLookQueryRegistered());
    zara::ToolBarImagesLook look;
    look.bFadeInactiveImages = TRUE;
    ScopedStripLook scopedLook(look);

    // The light copy is the image at 130 %: (100, 50, 20) -> (130, 65, 26).
    const struct {
        // Fading needs three things together: a look that asks for it, a strip below 32 bits that
        // allows it through SetFadeDeepImages, and a draw marked inactive. The rows below take
        // away one condition at a time.
        BOOL bFadeDeep;
        BOOL bInactive;
        COLORREF clrExpected;
    } cases[] = {
        {FALSE, TRUE, RGB(100, 50, 20)},  // 24-bit strips do not fade by default
        {TRUE, TRUE, RGB(130, 65, 26)},
        {TRUE, FALSE, RGB(100, 50, 20)},  // active images stay as they are
    };
    for (const auto& c : cases) {
        CZaraToolBarImages images;
        HBITMAP hbmp = MakeDib(16, 15, 24, [](int, int) { return Rgba{100, 50, 20, 255}; });
        ASSERT_EQ(0, images.AddImage(hbmp, TRUE));
        ::DeleteObject(hbmp);
        images.SetFadeDeepImages(c.bFadeDeep);
        Canvas canvas(20, 20);
        CZaraDrawState ds;
        // Zero for both sizes means drawing unstretched, and the last argument announces inactive
        // images, so that the light copy is ready before Draw asks for it.
        ASSERT_TRUE(images.PrepareDraw(ds, 0, 0, TRUE));
        EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 0, FALSE, FALSE, FALSE, FALSE, c.bInactive));
        images.EndDraw(ds);
        const Rgba px = canvas.At(8, 7);
        // No tolerance is needed: 130 % of 100, 50 and 20 are the whole numbers 130, 65 and 26.
        EXPECT_EQ(c.clrExpected, RGB(px.r, px.g, px.b)) << "fade deep " << c.bFadeDeep << ", inactive "
                                                         << c.bInactive;
    }
}

// The light copy leaves pixels of the button face as they are; after a
// change of the face it is made again for the new one.
TEST(ToolBarImages, LightImagesAreMadeAgainForANewButtonFace)
{
    ASSERT_FALSE(zara::IsToolBarImagesLookQueryRegistered());
    zara::ToolBarImagesLook look;
    look.bFadeInactiveImages = TRUE;
    ScopedStripLook scopedLook(look);
    // The face starts as a colour that does not occur in the image, so the first drawing lightens
    // all of it. The guard also undoes the direct assignment made further down.
    ScopedValue<COLORREF> face(g_globalData.m_clrBtnFace, RGB(10, 20, 30));

    CZaraToolBarImages images;
    HBITMAP hbmp = MakeDib(16, 15, 24, [](int, int) { return Rgba{100, 50, 20, 255}; });
    ASSERT_EQ(0, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    images.SetFadeDeepImages(TRUE);
    // Each call runs a complete series on a fresh canvas, so the pixel returned comes from the
    // light copy in use at that time.
    auto drawFaded = [&images]() {
        Canvas canvas(20, 20);
        CZaraDrawState ds;
        EXPECT_TRUE(images.PrepareDraw(ds, 0, 0, TRUE));
        EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 0, FALSE, FALSE, FALSE, FALSE, TRUE));
        images.EndDraw(ds);
        const Rgba px = canvas.At(8, 7);
        return RGB(px.r, px.g, px.b);
    };

    EXPECT_EQ(RGB(130, 65, 26), drawFaded()) << "not the face: lit";
    // The face colour is stored together with the light copy. Comparing it with the current face
    // is how the strip can tell that the copy is out of date.
    EXPECT_EQ(RGB(10, 20, 30), images.GetStateImagesFaceColor());
    g_globalData.m_clrBtnFace = RGB(100, 50, 20);
    // TRUE says that the copy belonged to another face and was renewed or dropped; a second call
    // finds the colours equal and answers FALSE.
    EXPECT_TRUE(images.UpdateStateImagesFace());
    EXPECT_EQ(RGB(100, 50, 20), images.GetStateImagesFaceColor());
    EXPECT_FALSE(images.UpdateStateImagesFace()) << "made for this face already";
    // The image colour is now the face colour and counts as background. A stale copy would still
    // show (130, 65, 26) here.
    EXPECT_EQ(RGB(100, 50, 20), drawFaded()) << "now the face: left as it is";
}

namespace {
// Stands in for CreateCompatibleDC when GDI has no objects left to give.
HDC WINAPI NoCompatibleDC(HDC) { return nullptr; }
}  // namespace

// Without a memory DC (GDI objects used up) no light copy is made: the
// request fails and an inactive draw shows the image as it is.
TEST(ToolBarImages, NoLightImageWithoutAMemoryDC)
{
    zara::ToolBarImagesLook look;
    look.bFadeInactiveImages = TRUE;
    ScopedStripLook scopedLook(look);
    ScopedValue<COLORREF> face(g_globalData.m_clrBtnFace, RGB(10, 20, 30));

    CZaraToolBarImages images;
    HBITMAP hbmp = MakeDib(16, 15, 24, [](int, int) { return Rgba{100, 50, 20, 255}; });
    ASSERT_EQ(0, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    images.SetFadeDeepImages(TRUE);

    // Put in place only once the strip has been built, so that the failure hits the making of the
    // light copy and not the adding of the image.
    const ScopedValue<ZARA_CREATECOMPATIBLEDC> noDC(CZaraToolBarImages::s_pfCreateCompatibleDC, NoCompatibleDC);
    // Kind 0 is the light copy, kind 1 the shadow. The FALSE tells the caller that there is no
    // copy to use.
    EXPECT_FALSE(images.CreateStateImage(0));
    Canvas canvas(20, 20);
    CZaraDrawState ds;
    // The series opens all the same, because the light copy is an extra; Draw falls back to the
    // ordinary image.
    ASSERT_TRUE(images.PrepareDraw(ds, 0, 0, TRUE));
    EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 0, FALSE, FALSE, FALSE, FALSE, TRUE));
    images.EndDraw(ds);
    const Rgba px = canvas.At(8, 7);
    EXPECT_EQ(RGB(100, 50, 20), RGB(px.r, px.g, px.b));
}

// A monochrome series draws grey copies of the images; the next plain
// series draws them in colour again.
TEST(ToolBarImages, AMonochromeSeriesDrawsGreyCopies)
{
    CZaraToolBarImages images;
    HBITMAP hbmp = MakeStrip24(2);
    ASSERT_EQ(1, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);

    Canvas canvas(40, 20);
    CZaraDrawState ds;
    // The flag has to be set before PrepareDraw, which chooses the bitmap that the whole series
    // draws from.
    ds.m_bMonochrome = TRUE;
    ASSERT_TRUE(images.PrepareDraw(ds));
    EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 0));
    EXPECT_TRUE(images.Draw(canvas.DC(), 20, 0, 1));
    images.EndDraw(ds);
    // Equal channels prove that a pixel is grey, and since no entry of kColours is grey the result
    // must also differ from the original colour.
    for (int i = 0; i < 2; i++) {
        const Rgba px = canvas.At(20 * i + 8, 7);
        EXPECT_EQ(px.r, px.g) << "image " << i;
        EXPECT_EQ(px.g, px.b) << "image " << i;
        EXPECT_NE(RGB(kColours[i].r, kColours[i].g, kColours[i].b), RGB(px.r, px.g, px.b)) << "image " << i;
    }

    // A new state has the flag off. Drawing over the grey image with colour shows that the copies
    // did not replace the strip's own pixels.
    CZaraDrawState plain;
    ASSERT_TRUE(images.PrepareDraw(plain));
    EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 0));
    images.EndDraw(plain);
    const Rgba px = canvas.At(8, 7);
    EXPECT_EQ(RGB(kColours[0].r, kColours[0].g, kColours[0].b), RGB(px.r, px.g, px.b));
}

TEST(ToolBarImages, Disabled24BitImagesAreGreyedTowardsTheLooksDisabledColour)
{
    ASSERT_FALSE(zara::IsToolBarImagesLookQueryRegistered());
    zara::ToolBarImagesLook look;
    // The three channels of the disabled colour lie differently around the grey of the image, so
    // the test sees movement both up and down: red and blue rise, green falls.
    look.clrToolbarDisabled = RGB(200, 0, 100);
    ScopedStripLook scopedLook(look);

    CZaraToolBarImages images;
    HBITMAP hbmp = MakeDib(16, 15, 24, [](int, int) { return Rgba{100, 50, 20, 255}; });
    ASSERT_EQ(0, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    Canvas canvas(40, 20);
    CZaraDrawState ds;
    ASSERT_TRUE(images.PrepareDraw(ds));
    EXPECT_TRUE(images.Draw(canvas.DC(), 20, 0, 0, FALSE, TRUE));
    images.EndDraw(ds);

    // Grey of lightness 60, halfway to the disabled colour: 60 + (c - 60) / 2.
    const Rgba px = canvas.At(28, 7);
    // The lightness is the mean of the largest and smallest channel, (100 + 20) / 2 = 60. That
    // leads to 60 + 140 / 2 = 130 for red, 60 - 60 / 2 = 30 for green and 60 + 40 / 2 = 80 for
    // blue.
    EXPECT_LE(Near(130, px.r), 1);
    EXPECT_LE(Near(30, px.g), 1);
    EXPECT_LE(Near(80, px.b), 1);
    // Column 10 lies left of the image drawn at 20, so it must keep the white of the canvas.
    const Rgba left = canvas.At(10, 7);
    EXPECT_EQ(RGB(255, 255, 255), RGB(left.r, left.g, left.b));
}

TEST(ToolBarImages, AlignedDrawingCentresAndCuts)
{
    // Column x of the image is grey 10 * x.
    CZaraToolBarImages images;
    images.SetImageSize(CSize(16, 15));
    // Every column has its own red and green, from 0 to 150, so a pixel on the canvas tells which
    // image column landed there.
    HBITMAP hbmp = MakeDib(16, 15, 24, [](int x, int) { return Rgba{(BYTE)(10 * x), (BYTE)(10 * x), 7, 255}; });
    ASSERT_EQ(0, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);

    // (15 - 16) / 2 = 0 toward zero: columns 0..14, the last one cut.
    Canvas canvas(30, 20);
    ASSERT_TRUE(images.DrawAligned(canvas.DC(), CRect(0, 0, 15, 15), 0, ImageAlignHorzCenter, ImageAlignVertCenter));
    for (int x = 0; x < 15; x++)
        EXPECT_EQ(10 * x, canvas.At(x, 5).r) << x;
    // The image is one column wider than the rectangle. Its last column would fall on x = 15, so
    // white there shows that the drawing is clipped to the rectangle.
    EXPECT_EQ(255, canvas.At(15, 5).r);

    // Right alignment in a wider rectangle.
    Canvas canvas2(40, 20);
    ASSERT_TRUE(images.DrawAligned(canvas2.DC(), CRect(0, 0, 30, 15), 0, ImageAlignHorzRight, ImageAlignVertTop));
    // Right alignment puts the left edge at 30 - 16 = 14: column 0 of the image appears at 14,
    // column 15 with its value 150 at 29, and x = 13 stays white.
    EXPECT_EQ(0, canvas2.At(14, 5).r);
    EXPECT_EQ(150, canvas2.At(29, 5).r);
    EXPECT_EQ(255, canvas2.At(13, 5).r);
    // The strip has a single image, so index 1 is refused just as Draw refuses it.
    EXPECT_FALSE(images.DrawAligned(canvas2.DC(), CRect(0, 0, 30, 15), 1, 0, 0));
}

TEST(ToolBarImages, PremultiplyAndDemultiply)
{
    // Already premultiplied: every channel at most alpha.
    HBITMAP hbmp = MakeDib(2, 1, 32, [](int x, int) { return x ? Rgba{100, 50, 10, 128} : Rgba{0, 0, 0, 0}; });
    // With TRUE the bitmap is examined first and left alone when it looks premultiplied. Without
    // that check a second call would darken the half-transparent pixels once more.
    ASSERT_TRUE(CZaraToolBarImages::PreMultiplyAlpha(hbmp, TRUE));
    EXPECT_EQ(100, PixelOf(hbmp, 1, 0).r);
    // With FALSE the multiplication is done whatever the pixels look like.
    ASSERT_TRUE(CZaraToolBarImages::PreMultiplyAlpha(hbmp, FALSE));
    EXPECT_EQ(50, PixelOf(hbmp, 1, 0).r);  // 100 x 128 / 255 = 50.2
    // The way back divides by alpha, so pixel 0 with its alpha of 0 is the case that must not lead
    // to a division by zero. Rounding makes the round trip exact only to the nearest step.
    ASSERT_TRUE(CZaraToolBarImages::DemultiplyAlpha(hbmp));
    EXPECT_EQ(100, PixelOf(hbmp, 1, 0).r);  // 50 x 255 / 128 = 99.6
    ::DeleteObject(hbmp);

    HBITMAP hbmp24 = MakeDib(2, 1, 24, [](int, int) { return Rgba{1, 2, 3, 255}; });
    // Without an alpha channel there is nothing to multiply or divide by, so both calls fail.
    EXPECT_FALSE(CZaraToolBarImages::PreMultiplyAlpha(hbmp24, FALSE));
    EXPECT_FALSE(CZaraToolBarImages::DemultiplyAlpha(hbmp24));
    ::DeleteObject(hbmp24);
}

TEST(ToolBarImages, ARegionFromAnImageLeavesOutOnlyItsTransparentColour)
{
    // A 4 x 3 image whose left column is magenta and whose top row carries
    // alpha 0 (where alpha is there at all): only the magenta column is
    // left out, clear or not.
    auto pixel = [](bool bAlpha) {
        // The inner lambda holds its own copy of bAlpha, because it is used after the outer call
        // has returned.
        return [bAlpha](int x, int y) {
            if (x == 0)
                return Rgba{255, 0, 255, static_cast<BYTE>(bAlpha ? 255 : 0)};
            if (y == 0)
                return Rgba{10, 20, 30, 0};
            return Rgba{10, 20, 30, static_cast<BYTE>(bAlpha ? 255 : 0)};
        };
    };
    // The same image in a top-down section: its first row in memory is the top.
    auto makeTopDown = [](const std::function<Rgba(int, int)>& fill) {
        void* pv = nullptr;
        // The negative height asks for a top-down section, so the rows in memory run in the
        // direction of y and no turning is needed in the loop.
        HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(4, -3), &pv);
        for (int y = 0; y < 3 && pv != nullptr; y++)
            for (int x = 0; x < 4; x++) {
                // Four pixels of four bytes give rows of 16 bytes without padding, so pixel (x, y)
                // starts at byte (y * 4 + x) * 4. The bytes are stored as blue, green, red, alpha.
                const Rgba c = fill(x, y);
                BYTE* p = static_cast<BYTE*>(pv) + (y * 4 + x) * 4;
                p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
            }
        return hbmp;
    };
    struct Case {
        const char* pszName;
        int nBits;
        bool bAlpha;
        bool bTopDown;
    } cases[] = {
        {"24-bit", 24, false, false},
        {"32-bit without alpha", 32, false, false},
        {"32-bit with alpha", 32, true, false},
        {"32-bit top-down with alpha", 32, true, true},
    };
    for (const Case& c : cases) {
        HBITMAP hbmp = c.bTopDown ? makeTopDown(pixel(c.bAlpha)) : MakeDib(4, 3, c.nBits, pixel(c.bAlpha));
        // The region is made from the colours alone, so an image whose alpha is 0 throughout gives
        // the same result as an opaque one. The caller owns the region and deletes it.
        HRGN hrgn = CZaraToolBarImages::CreateRegionFromImage(hbmp, kMagenta);
        ASSERT_NE(nullptr, hrgn) << c.pszName;
        // Checking all twelve points also finds a region that is upside down or shifted by a
        // column.
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 4; x++)
                EXPECT_EQ(x != 0, !!::PtInRegion(hrgn, x, y)) << c.pszName << " at " << x << "," << y;
        ::DeleteObject(hrgn);
        ::DeleteObject(hbmp);
    }
}

TEST(ToolBarImages, StandardColourMapping)
{
    // Only the exact standard grey stands for the button face. One step beside it, as in the next
    // line, the colour passes through unchanged.
    EXPECT_EQ(g_globalData.GetColor(COLOR_BTNFACE), CZaraToolBarImages::MapToSysColor(RGB(192, 192, 192), FALSE));
    EXPECT_EQ(RGB(193, 192, 192), CZaraToolBarImages::MapToSysColor(RGB(193, 192, 192), FALSE));
    const COLORREF clrShadow = g_globalData.GetColor(COLOR_BTNSHADOW);
    // With TRUE the answer comes with red and blue exchanged, the order in which a DIB pixel or an
    // RGBQUAD holds its bytes.
    EXPECT_EQ(RGB(GetBValue(clrShadow), GetGValue(clrShadow), GetRValue(clrShadow)),
              CZaraToolBarImages::MapToSysColor(RGB(128, 128, 128), TRUE));
    // The opposite direction turns the current shadow colour back into the standard grey, so
    // mapping there and back restores a colour.
    EXPECT_EQ(RGB(128, 128, 128), CZaraToolBarImages::MapFromSysColor(clrShadow, FALSE));
    EXPECT_EQ(g_globalData.m_clrBarFace, CZaraToolBarImages::MapToBarFaceColor(RGB(192, 192, 192)));
    EXPECT_EQ(RGB(200, 30, 40), CZaraToolBarImages::MapToBarFaceColor(RGB(200, 30, 40)));
}

// Menu glyphs are recoloured from black to the look's colour with the
// RGBQUAD flag set; the pixels come out in that colour, not red and blue
// exchanged, in a 24-bit DIB section and in a device bitmap alike.
TEST(ToolBarImages, RecolouringSetsPixelsOfTheGivenColourToTheNewColour)
{
    const COLORREF clrNew = RGB(30, 60, 220);
    // The two kinds of bitmap are covered because a device bitmap has no pixel memory that can be
    // written directly, unlike a DIB section.
    for (const BOOL bDib : {TRUE, FALSE}) {
        SCOPED_TRACE(bDib ? "24-bit DIB section" : "device bitmap");
        // The left half is black and is to be recoloured; the right half has another colour and
        // must come through untouched.
        HBITMAP hbmp = MakeDib(16, 15, 24, [](int x, int) { return x < 8 ? Rgba{0, 0, 0, 255} : kColours[0]; });
        if (!bDib) {
            HDC hdcScreen = ::GetDC(nullptr);
            HBITMAP hddb = ::CreateCompatibleBitmap(hdcScreen, 16, 15);
            HDC hdcFrom = ::CreateCompatibleDC(hdcScreen), hdcTo = ::CreateCompatibleDC(hdcScreen);
            // The earlier objects are kept so that both bitmaps can be deselected again: a bitmap
            // cannot be deleted while it is selected into a device context.
            HGDIOBJ hOldFrom = ::SelectObject(hdcFrom, hbmp), hOldTo = ::SelectObject(hdcTo, hddb);
            ::BitBlt(hdcTo, 0, 0, 16, 15, hdcFrom, 0, 0, SRCCOPY);
            ::SelectObject(hdcFrom, hOldFrom);
            ::SelectObject(hdcTo, hOldTo);
            ::DeleteDC(hdcFrom);
            ::DeleteDC(hdcTo);
            ::ReleaseDC(nullptr, hdcScreen);
            ::DeleteObject(hbmp);
            // From here on hbmp names the device bitmap, so the checks and the final delete serve
            // both passes.
            hbmp = hddb;
        }
        ASSERT_TRUE(CZaraToolBarImages::MapBmpTo3dColors(hbmp, TRUE, RGB(0, 0, 0), clrNew));
        // GetPixel works for a DIB section and a device bitmap alike. Capturing by reference makes
        // the lambda read whichever handle hbmp holds after the mapping.
        auto colourAt = [&](int x, int y) {
            HDC hdc = ::CreateCompatibleDC(nullptr);
            HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
            const COLORREF clr = ::GetPixel(hdc, x, y);
            ::SelectObject(hdc, hOld);
            ::DeleteDC(hdc);
            return clr;
        };
        EXPECT_EQ(clrNew, colourAt(3, 7));
        EXPECT_EQ(RGB(kColours[0].r, kColours[0].g, kColours[0].b), colourAt(12, 7));
        ::DeleteObject(hbmp);
    }
}

TEST(ToolBarImages, AdjustColorsChangesOnlyNearbyHues)
{
    CZaraToolBarImages images;
    HBITMAP hbmp = MakeDib(32, 15, 24, [](int x, int) { return x < 16 ? Rgba{200, 0, 0, 255} : Rgba{0, 200, 0, 255}; });
    ASSERT_EQ(1, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    // The first colour gives the hue to look for and the second the hue to put in its place. Pure
    // red matches image 0 exactly, while green is a third of the colour circle away and stays as
    // it is.
    images.AdjustColors(RGB(255, 0, 0), RGB(0, 0, 255));
    const Rgba red = PixelOf(images.GetImageWell(), 3, 3);
    const Rgba green = PixelOf(images.GetImageWell(), 20, 3);
    EXPECT_GT(red.b, 150);
    EXPECT_LT(red.r, 30);
    EXPECT_EQ(200, green.g);
    EXPECT_EQ(0, green.b);
}

TEST(ToolBarImages, WhiteSilhouette)
{
    CZaraToolBarImages images;
    HBITMAP hbmp = MakeDib(16, 15, 32, [](int x, int) {
        return x < 8 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
    });
    ASSERT_EQ(0, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    // Light pixels become fully clear and dark ones opaque white. The clear ones also get colour
    // 0, which keeps the bitmap in premultiplied form.
    ASSERT_TRUE(images.ConvertToWhiteSilhouette());
    const Rgba white = PixelOf(images.GetImageWell(), 2, 2);
    const Rgba black = PixelOf(images.GetImageWell(), 10, 2);
    EXPECT_EQ(0, white.a);
    EXPECT_EQ(0, white.r);
    EXPECT_EQ(255, black.a);
    EXPECT_EQ(255, black.r);
    EXPECT_EQ(255, black.b);
}

TEST(ToolBarImages, MirrorSwapsColumnsWithinEachImage)
{
    CZaraToolBarImages images;
    // Red holds the column number, so each value read later names the column the pixel came from.
    HBITMAP hbmp = MakeDib(32, 15, 32, [](int x, int) { return Rgba{(BYTE)x, 0, 0, 255}; });
    ASSERT_EQ(1, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    ASSERT_TRUE(images.MirrorAll());
    // Column 0 now shows the former column 15 and column 16 the former column 31. Mirroring the
    // strip as a whole would have brought 31 to column 0 and changed the order of the images.
    EXPECT_EQ(15, PixelOf(images.GetImageWell(), 0, 0).r);
    EXPECT_EQ(0, PixelOf(images.GetImageWell(), 15, 0).r);
    EXPECT_EQ(31, PixelOf(images.GetImageWell(), 16, 0).r);
}

TEST(ToolBarImages, CopiesAndSharedViews)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3, nullptr, TRUE));
    CZaraToolBarImages copy;
    // CopyTo makes an independent strip with a bitmap of its own and takes along the record of
    // resource offsets.
    ASSERT_TRUE(images.CopyTo(copy));
    EXPECT_EQ(3, copy.GetCount());
    EXPECT_NE(images.GetImageWell(), copy.GetImageWell());
    EXPECT_EQ(0, copy.GetResourceOffset(IDB_TEST_STRIP3));

    {
        // The inner scope destroys the view before the owner's bitmap is checked again.
        CZaraToolBarImages view;
        // CopyTemp lends the bitmap handle instead of copying it. The view is read-only, so
        // loading, adding and being the target of CopyTo are refused; each of them would exchange
        // a bitmap that belongs to another strip.
        images.CopyTemp(view);
        EXPECT_TRUE(view.IsShared());
        EXPECT_TRUE(view.IsReadOnly());
        EXPECT_EQ(images.GetImageWell(), view.GetImageWell());
        EXPECT_FALSE(view.Load(IDB_TEST_STRIP2));
        EXPECT_EQ(-1, view.AddImage(copy.GetImageWell()));
        EXPECT_FALSE(copy.CopyTo(view));
    }
    // The view never freed the bitmap it showed.
    EXPECT_EQ(OBJ_BITMAP, (int)::GetObjectType(images.GetImageWell()));
}

TEST(ToolBarImages, ChangesThroughASharedViewLeaveTheOwnersBitmapAlive)
{
    // Each case names a call that replaces or rewrites the pixels, together with a colour depth at
    // which it has work to do. Converting to 32 bits, for example, needs a strip below that depth.
    struct Case {
        const char* pszName;
        int nBits;
        std::function<void(CZaraToolBarImages&)> change;
    } cases[] = {
        {"MakeLightGray", 32, [](CZaraToolBarImages& v) { v.MakeLightGray(130); }},
        {"AdjustColors", 16, [](CZaraToolBarImages& v) { v.AdjustColors(RGB(255, 0, 0), RGB(0, 0, 255)); }},
        {"MapTo3dColors", 32, [](CZaraToolBarImages& v) { v.MapTo3dColors(FALSE, RGB(200, 30, 40), RGB(1, 2, 3)); }},
        {"ConvertTo32Bit", 24, [](CZaraToolBarImages& v) { v.ConvertTo32Bit(); }},
        {"ConvertToWhiteSilhouette", 32, [](CZaraToolBarImages& v) { v.ConvertToWhiteSilhouette(); }},
    };
    for (const Case& c : cases) {
        CZaraToolBarImages images;
        HBITMAP hbmp = MakeDib(16, 15, c.nBits, [](int, int) { return Rgba{200, 30, 40, 255}; });
        ASSERT_EQ(0, images.AddImage(hbmp, TRUE)) << c.pszName;
        ::DeleteObject(hbmp);
        HBITMAP hbmpOwner = images.GetImageWell();
        {
            // The view is changed and then destroyed. Both moments could free the borrowed bitmap,
            // so the owner is examined only after the scope.
            CZaraToolBarImages view;
            images.CopyTemp(view);
            c.change(view);
        }
        EXPECT_EQ(hbmpOwner, images.GetImageWell()) << c.pszName;
        EXPECT_EQ(OBJ_BITMAP, (int)::GetObjectType(hbmpOwner)) << c.pszName;
        // The depth is compared too, so a conversion done on the owner's bitmap through the view
        // would show up.
        EXPECT_EQ(c.nBits, strip_test::BitsOf(hbmpOwner)) << c.pszName;
    }
}

TEST(ToolBarImages, ASharedViewFreesTheBitmapsItMadeItself)
{
    struct Case {
        const char* pszName;
        int nBits;
        std::function<void(CZaraToolBarImages&)> change;
        // A second conversion to 32 bits finds nothing left to do and keeps the bitmap. The other
        // calls make a new one each time, and then the view has to free the previous one itself.
        bool bSecondChangeMakesAnother;
    } cases[] = {
        {"MakeLightGray", 32, [](CZaraToolBarImages& v) { v.MakeLightGray(130); }, true},
        {"AdjustColors", 16, [](CZaraToolBarImages& v) { v.AdjustColors(RGB(255, 0, 0), RGB(0, 0, 255)); }, true},
        {"MapTo3dColors", 32, [](CZaraToolBarImages& v) { v.MapTo3dColors(FALSE, RGB(200, 30, 40), RGB(1, 2, 3)); },
         true},
        {"ConvertTo32Bit", 24, [](CZaraToolBarImages& v) { v.ConvertTo32Bit(); }, false},
        {"ConvertToWhiteSilhouette", 32, [](CZaraToolBarImages& v) { v.ConvertToWhiteSilhouette(); }, true},
    };
    for (const Case& c : cases) {
        CZaraToolBarImages images;
        HBITMAP hbmp = MakeDib(16, 15, c.nBits, [](int, int) { return Rgba{200, 30, 40, 255}; });
        ASSERT_EQ(0, images.AddImage(hbmp, TRUE)) << c.pszName;
        ::DeleteObject(hbmp);
        HBITMAP hbmpOwner = images.GetImageWell();
        const COLORREF clrBefore = ColourAt(hbmpOwner, 3, 3);
        HBITMAP hbmpLast = nullptr;
        {
            CZaraToolBarImages view;
            images.CopyTemp(view);
            c.change(view);
            // After its first change the view shows a bitmap that it made and therefore owns. It
            // must tell this one apart from the borrowed one whenever it releases something.
            HBITMAP hbmpFirst = view.GetImageWell();
            ASSERT_NE(hbmpOwner, hbmpFirst) << c.pszName;
            c.change(view);
            hbmpLast = view.GetImageWell();
            if (c.bSecondChangeMakesAnother) {
                ASSERT_NE(hbmpFirst, hbmpLast) << c.pszName;
                // The handle belonged to the view alone, so leaving it alive when it is replaced
                // would lose one GDI object per change.
                EXPECT_EQ(0u, ::GetObjectType(hbmpFirst)) << c.pszName << ": first own bitmap kept";
            } else {
                EXPECT_EQ(hbmpFirst, hbmpLast) << c.pszName;
            }
            EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(hbmpLast)) << c.pszName;
        }
        EXPECT_EQ(0u, ::GetObjectType(hbmpLast)) << c.pszName << ": the view's own bitmap outlived it";
        EXPECT_EQ(hbmpOwner, images.GetImageWell()) << c.pszName;
        EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(hbmpOwner)) << c.pszName;
        // The colour of the owner's bitmap is unchanged, so the view worked on a copy and not on
        // the shared pixels.
        EXPECT_EQ(clrBefore, ColourAt(hbmpOwner, 3, 3)) << c.pszName;
    }
}

namespace {

// A bitmap selected into one DC cannot be selected into another, so
// every copy of it fails while it is held.
struct Held {
    // The order of the two members matters: they are initialised in order of declaration, and
    // selecting the bitmap needs the context.
    HDC hdc;
    HGDIOBJ hOld;
    explicit Held(HBITMAP hbmp) : hdc(::CreateCompatibleDC(nullptr)), hOld(::SelectObject(hdc, hbmp)) {}
    // The bitmap is taken out before the context is deleted, which makes it selectable elsewhere
    // again.
    ~Held()
    {
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
    }
};

}  // namespace

TEST(ToolBarImages, ACopyThatCannotSelectTheBitmapFailsAndKeepsTheStrip)
{
    struct Case {
        const char* pszName;
        int nBits;
        std::function<BOOL(CZaraToolBarImages&)> change;
        // AdjustColors returns nothing, so its wrapper answers FALSE only to fit the signature and
        // the result is not checked.
        bool bReports;
    } cases[] = {
        {"MakeLightGray", 32, [](CZaraToolBarImages& s) { return s.MakeLightGray(130); }, true},
        {"ConvertToWhiteSilhouette", 32, [](CZaraToolBarImages& s) { return s.ConvertToWhiteSilhouette(); }, true},
        {"MapTo3dColors", 32,
         [](CZaraToolBarImages& s) { return s.MapTo3dColors(FALSE, RGB(200, 30, 40), RGB(1, 2, 3)); }, true},
        {"AdjustColors", 16,
         [](CZaraToolBarImages& s) {
             s.AdjustColors(RGB(255, 0, 0), RGB(0, 0, 255));
             return FALSE;
         },
         false},
    };
    for (const Case& c : cases) {
        CZaraToolBarImages images;
        HBITMAP hbmp = MakeDib(16, 15, c.nBits, [](int, int) { return Rgba{200, 30, 40, 255}; });
        ASSERT_EQ(0, images.AddImage(hbmp, TRUE)) << c.pszName;
        ::DeleteObject(hbmp);
        HBITMAP hbmpWell = images.GetImageWell();
        const COLORREF clrBefore = ColourAt(hbmpWell, 3, 3);
        // Starts as TRUE, so the FALSE expected later has to come from the call.
        BOOL bResult = TRUE;
        {
            Held held(hbmpWell);
            // SelectObject gives null when it fails. The bitmap would then not be held and the
            // change could succeed for the wrong reason.
            ASSERT_NE(nullptr, held.hOld) << c.pszName;
            bResult = c.change(images);
        }
        if (c.bReports)
            EXPECT_FALSE(bResult) << c.pszName;
        // The strip must not take over a copy whose pixels could not be read. The same handle and
        // the same colour together show that neither the bitmap nor its contents changed.
        ASSERT_EQ(hbmpWell, images.GetImageWell()) << c.pszName;
        EXPECT_EQ(clrBefore, ColourAt(hbmpWell, 3, 3)) << c.pszName;
    }

    HBITMAP hbmp = MakeDib(4, 3, 24, [](int x, int) { return x == 0 ? Rgba{255, 0, 255, 255} : Rgba{1, 2, 3, 255}; });
    {
        Held held(hbmp);
        ASSERT_NE(nullptr, held.hOld);
        // The static helpers have no strip to fall back on, so they answer null. An empty or full
        // region would look like a valid result to the caller.
        HRGN hrgn = CZaraToolBarImages::CreateRegionFromImage(hbmp, kMagenta);
        EXPECT_EQ(nullptr, hrgn) << "CreateRegionFromImage";
        if (hrgn)
            ::DeleteObject(hrgn);
        HBITMAP hbmpCopy = CZaraToolBarImages::CopyBitmap(hbmp);
        EXPECT_EQ(nullptr, hbmpCopy) << "CopyBitmap";
        if (hbmpCopy)
            ::DeleteObject(hbmpCopy);
    }
    ::DeleteObject(hbmp);
}

// A light or shadow copy that cannot read the strip is not kept: the next
// series makes it again from the real pixels.
TEST(ToolBarImages, AStateImageThatCannotCopyTheStripFailsAndIsMadeAgain)
{
    ASSERT_FALSE(zara::IsToolBarImagesLookQueryRegistered());
    zara::ToolBarImagesLook look;
    look.bFadeInactiveImages = TRUE;
    look.bShadowHighlightedImages = TRUE;
    look.clrToolbarBackground = RGB(100, 200, 0);  // shadow at 67 %: (67, 134, 0)
    ScopedStripLook scopedLook(look);
    ScopedValue<COLORREF> face(g_globalData.m_clrBtnFace, RGB(10, 20, 30));

    // Columns 0..7 are background (the face, or clear at 32 bits), 8..15
    // the image (100, 50, 20). A 24-bit strip without a transparent colour
    // draws its face pixels as they are.
    const struct {
        const char* pszName;
        // The number given to CreateStateImage: 0 asks for the light copy, 1 for the shadow.
        int nKind;
        int nBits;
        BOOL bShadow;
        BOOL bInactive;
        // What the canvas shows where the image has background. At 32 bits that area is clear, so
        // the white canvas stays; at 24 bits the face colour is drawn.
        COLORREF clrBackground;
        COLORREF clrImage;
    } cases[] = {
        {"shadow, 24 bits", 1, 24, TRUE, FALSE, RGB(10, 20, 30), RGB(67, 134, 0)},
        {"shadow, 32 bits", 1, 32, TRUE, FALSE, RGB(255, 255, 255), RGB(67, 134, 0)},
        {"light, 24 bits", 0, 24, FALSE, TRUE, RGB(10, 20, 30), RGB(130, 65, 26)},
    };
    for (const auto& c : cases) {
        CZaraToolBarImages images;
        const int nBits = c.nBits;
        HBITMAP hbmp = MakeDib(16, 15, nBits, [nBits](int x, int) {
            if (x >= 8)
                return Rgba{100, 50, 20, 255};
            return nBits == 32 ? Rgba{0, 0, 0, 0} : Rgba{10, 20, 30, 255};
        });
        ASSERT_EQ(0, images.AddImage(hbmp, TRUE)) << c.pszName;
        ::DeleteObject(hbmp);
        images.SetFadeDeepImages(TRUE);
        {
            // The strip's bitmap is held while the copy is requested, so reading it fails. The
            // hold ends with the scope, and the drawing below can read the strip again.
            Held held(images.GetImageWell());
            ASSERT_NE(nullptr, held.hOld) << c.pszName;
            EXPECT_FALSE(images.CreateStateImage(c.nKind)) << c.pszName;
        }

        Canvas canvas(20, 20);
        CZaraDrawState ds;
        // The copy missing since the failed request is made on demand for this series. A copy kept
        // from the failure would give other colours in the two checks at the end.
        ASSERT_TRUE(images.PrepareDraw(ds, 0, 0, c.bInactive)) << c.pszName;
        EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 0, FALSE, FALSE, FALSE, c.bShadow, c.bInactive)) << c.pszName;
        images.EndDraw(ds);
        const Rgba background = canvas.At(3, 7);
        const Rgba image = canvas.At(12, 7);
        EXPECT_EQ(c.clrBackground, RGB(background.r, background.g, background.b)) << c.pszName;
        // The shadow takes 67 % of the look's background: 100 becomes 67 and 200 becomes 134. The
        // light copy again has 130 % of the image colour.
        EXPECT_EQ(c.clrImage, RGB(image.r, image.g, image.b)) << c.pszName;
    }
}

TEST(ToolBarImages, SavingAs32BitPngKeepsAlpha)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP4_PNG));
    const std::wstring path = strip_test::TempFile(L"ard_strip_save.png");
    // PNG files store plain colours, so saving has to undo the multiplication by alpha. At column
    // 12 the stored red of 100 becomes 100 x 255 / 128 = 199.2, which explains the tolerance
    // further down.
    ASSERT_TRUE(images.Save(path.c_str()));
    EXPECT_TRUE(strip_test::FileStartsWith(path, "\x89PNG", 4));

    CZaraPngImage png;
    ASSERT_TRUE(png.LoadFromFile(path.c_str()));
    const Rgba half = PixelOf(png, 12, 3);
    EXPECT_EQ(128, half.a);
    EXPECT_LE(Near(200, half.r), 2) << "written un-premultiplied";
    EXPECT_EQ(0, PixelOf(png, 3, 14).a);
    ::DeleteFileW(path.c_str());
}

// At 16 bits the strip is written as a bitmap file although the name ends in .png, so the
// extension alone does not tell the format.
TEST(ToolBarImages, PngSaveOfA16BitStripWritesABitmapFile)
{
    CZaraToolBarImages images;
    HBITMAP hbmp = MakeDib(32, 15, 16, [](int x, int) { return kColours[x / 16]; });
    ASSERT_EQ(1, images.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    ASSERT_EQ(16, images.GetBitsPerPixel());
    const std::wstring path = strip_test::TempFile(L"ard_strip16.png");
    ASSERT_TRUE(images.Save(path.c_str()));
    EXPECT_TRUE(strip_test::FileStartsWith(path, "BM", 2));
    // A successful save clears the mark that adding the image had set.
    EXPECT_FALSE(images.IsModified());
    ::DeleteFileW(path.c_str());
}

TEST(ToolBarImages, UnchangedStripSavedToItsOwnFileWritesNothing)
{
    const std::wstring path = strip_test::TempFile(L"ard_strip_own.bmp");
    {
        CZaraToolBarImages source;
        HBITMAP hbmp = MakeStrip24(2);
        source.AddImage(hbmp, TRUE);
        ::DeleteObject(hbmp);
        ASSERT_TRUE(source.Save(path.c_str()));
    }
    // A second strip is needed here: only one loaded from the file knows a path that Save can use
    // without an argument.
    CZaraToolBarImages images;
    ASSERT_TRUE(images.LoadFromFile(path.c_str()));
    EXPECT_EQ(2, images.GetCount());
    // With the file gone, any write becomes visible as a new file. Save still answers TRUE,
    // because an unmodified strip has nothing to write to its own path.
    ASSERT_TRUE(::DeleteFileW(path.c_str()));
    EXPECT_TRUE(images.Save());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path.c_str()));

    // Read-only files give read-only strips, which refuse to save.
    HBITMAP hbmp = MakeStrip24(1);
    CZaraToolBarImages source;
    source.AddImage(hbmp, TRUE);
    ::DeleteObject(hbmp);
    ASSERT_TRUE(source.Save(path.c_str()));
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    // The attribute set above is taken off again at the end of the test, since DeleteFileW refuses
    // a read-only file.
    CZaraToolBarImages readOnly;
    ASSERT_TRUE(readOnly.LoadFromFile(path.c_str()));
    EXPECT_TRUE(readOnly.IsReadOnly());
    // The refusal holds for a different path as well, so it depends on the strip and not on
    // whether the target could be written.
    EXPECT_FALSE(readOnly.Save(strip_test::TempFile(L"ard_strip_other.bmp").c_str()));
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(path.c_str());
}

TEST(ToolBarImages, BareFileNameIsLookedUpBesideTheProgram)
{
    wchar_t szModule[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    std::wstring dir = szModule;
    // The + 1 keeps the last backslash, so the file name can be appended directly: C:\dir\test.exe
    // leaves C:\dir\.
    dir.erase(dir.find_last_of(L'\\') + 1);
    const std::wstring path = dir + L"ard_strip_beside.bmp";
    {
        CZaraToolBarImages source;
        HBITMAP hbmp = MakeStrip24(3);
        source.AddImage(hbmp, TRUE);
        ::DeleteObject(hbmp);
        ASSERT_TRUE(source.Save(path.c_str()));
    }
    // Run from elsewhere, so only the program's directory can hold the file.
    wchar_t szOldDir[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szOldDir);
    wchar_t szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    ::SetCurrentDirectoryW(szTemp);
    CZaraToolBarImages images;
    // The result is only stored here. The working directory is put back and the file deleted
    // before the assertion, which may leave the test.
    const BOOL bLoaded = images.LoadFromFile(_T("ard_strip_beside.bmp"));
    ::SetCurrentDirectoryW(szOldDir);
    ::DeleteFileW(path.c_str());
    ASSERT_TRUE(bLoaded);
    // The strip keeps the full path it found, not the bare name, so a later reload or save does
    // not depend on the working directory. Letter case is ignored, as in Windows file names.
    EXPECT_EQ(0, CString(path.c_str()).CompareNoCase(images.GetImagePath()));
    ASSERT_EQ(3, images.GetCount());
    for (int i = 0; i < 3; i++) {
        const Rgba c = PixelOf(images.GetImageWell(), i * 16 + 8, 7);
        EXPECT_EQ(RGB(kColours[i].r, kColours[i].g, kColours[i].b), RGB(c.r, c.g, c.b)) << "image " << i;
    }
}

TEST(ToolBarImages, EightBitDibFileHasAFullColourTable)
{
    struct {
        BITMAPINFOHEADER bih;
        RGBQUAD colors[256];
    } bmi = {};
    bmi.bih.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bih.biWidth = 8;
    bmi.bih.biHeight = 4;
    bmi.bih.biPlanes = 1;
    bmi.bih.biBitCount = 8;
    // A grey ramp fills all 256 entries. The header's count of used colours stays 0, which at 8
    // bits means the full table.
    for (int i = 0; i < 256; i++)
        bmi.colors[i] = RGBQUAD{(BYTE)i, (BYTE)i, (BYTE)i, 0};
    void* pv = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, (BITMAPINFO*)&bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    ASSERT_NE(nullptr, hbmp);
    // The result is a global memory handle, which the caller releases with GlobalFree. The bitmap
    // itself remains the caller's too.
    HANDLE hDib = CZaraToolBarImages::BitmapToDib(hbmp);
    ASSERT_NE(nullptr, hDib);
    const std::wstring path = strip_test::TempFile(L"ard_strip8.bmp");
    ASSERT_TRUE(CZaraToolBarImages::WriteDibFile(path.c_str(), hDib));
    ::GlobalFree(hDib);
    ::DeleteObject(hbmp);

    CFile file(path.c_str(), CFile::modeRead);
    BITMAPFILEHEADER hdr = {};
    BITMAPINFOHEADER bih = {};
    file.Read(&hdr, sizeof(hdr));
    file.Read(&bih, sizeof(bih));
    // The two bytes B and M read as one little-endian number.
    EXPECT_EQ(0x4D42, hdr.bfType);
    // The pixels follow the file header of 14 bytes, the info header of 40 and the table of 256 x
    // 4 = 1024, so they begin at byte 1078. A shorter table would shift them for readers of the
    // file.
    EXPECT_EQ(14u + 40u + 1024u, hdr.bfOffBits);
    EXPECT_EQ(8, bih.biBitCount);
    EXPECT_EQ(hdr.bfSize, (DWORD)file.GetLength());
    file.Close();
    ::DeleteFileW(path.c_str());
    EXPECT_EQ(nullptr, CZaraToolBarImages::BitmapToDib(nullptr));
}

namespace {
std::vector<std::wstring> g_boxes;
// Takes the place of the message box, so that an error report does not stop the test run, and
// keeps the text for comparison.
int CALLBACK RecordBox(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_boxes.push_back(lpszText);
    return IDOK;
}
HBITMAP g_hbmpOffered = nullptr;
// Refuses the data as a failing SetClipboardData does. The system has not taken the handle over in
// that case, so the caller still has to free it; the note taken here lets the test check that.
HANDLE WINAPI RefuseClipboardData(UINT, HANDLE hData)
{
    g_hbmpOffered = (HBITMAP)hData;
    return nullptr;
}
}  // namespace

TEST(ToolBarImages, FailedClipboardCopyReportsFailureAndCleansUp)
{
    // Held for the whole test, because the clipboard is shared with everything else running in the
    // session.
    ClipboardTestLock clipboard;
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    AFX_MESSAGEBOX_HOOK pfnOldHook = AfxSetMessageBoxHook(RecordBox);
    ZARA_SETCLIPBOARDDATA pfnOld = CZaraToolBarImages::s_pfSetClipboardData;
    g_boxes.clear();

    CZaraToolBarImages::s_pfSetClipboardData = RefuseClipboardData;
    EXPECT_FALSE(images.CopyToClipboard(0));
    CZaraToolBarImages::s_pfSetClipboardData = pfnOld;
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ(L"Can't copy bitmap image into the clipboard!", g_boxes[0]);
    ASSERT_NE(nullptr, g_hbmpOffered);
    // Type 0 means that the handle is gone. After a successful copy the same deletion would be
    // wrong, as the clipboard then owns the bitmap.
    EXPECT_EQ(0u, ::GetObjectType(g_hbmpOffered)) << "the refused bitmap is freed";
    EXPECT_EQ(nullptr, ::GetOpenClipboardWindow()) << "the clipboard is closed";

    g_boxes.clear();
    // The strip has images 0 to 2, so index 3 fails as well and is reported to the user with
    // exactly one message.
    EXPECT_FALSE(images.CopyToClipboard(3));
    EXPECT_EQ(1u, g_boxes.size());
    AfxSetMessageBoxHook(pfnOldHook);
}

TEST(ToolBarImages, ImageListsAndIcons)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP4_PNG));
    CImageList list;
    ASSERT_TRUE(images.FillImageList(&list));
    EXPECT_EQ(4, list.GetImageCount());
    IMAGEINFO info = {};
    // The image list keeps ownership of the bitmaps in the info, so they are only inspected here.
    // Alpha already carries the transparency, which makes a mask unnecessary.
    ASSERT_TRUE(ImageList_GetImageInfo(list.GetSafeHandle(), 0, &info));
    EXPECT_EQ(nullptr, info.hbmMask) << "32-bit lists carry no mask";
    EXPECT_EQ(32, strip_test::BitsOf(info.hbmImage));

    // The caller owns the icon and destroys it. An index past the last image gives null.
    HICON hIcon = images.ExtractIcon(1);
    EXPECT_NE(nullptr, hIcon);
    if (hIcon)
        ::DestroyIcon(hIcon);
    EXPECT_EQ(nullptr, images.ExtractIcon(4));

    CZaraToolBarImages images24;
    ASSERT_TRUE(images24.Load(IDB_TEST_STRIP3));
    // An alpha icon needs an alpha channel, which a 24-bit strip does not have.
    EXPECT_EQ(nullptr, images24.ExtractAlphaIcon(0));
    CImageList list24;
    ASSERT_TRUE(images24.FillImageList(&list24));
    CZaraToolBarImages fromList;
    // The way back from the image list restores count and size, so a strip survives the round trip
    // at 24 bits.
    ASSERT_TRUE(fromList.CreateFromImageList(list24));
    EXPECT_EQ(3, fromList.GetCount());
    EXPECT_EQ(16, fromList.GetImageSize().cx);
}

TEST(ToolBarImages, MixedDepthsMakeA32BitStrip)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3, nullptr, TRUE));
    // Adding a 32-bit image raises the whole strip to 32 bits, since one bitmap has one depth. The
    // images already there must get alpha 255, or they would vanish when blended.
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP4_PNG, nullptr, TRUE));
    EXPECT_EQ(7, images.GetCount());
    EXPECT_EQ(32, images.GetBitsPerPixel());
    EXPECT_EQ(32, strip_test::BitsOf(images.GetImageWell()));
    const Rgba old = PixelOf(images.GetImageWell(), 5, 7);
    EXPECT_EQ(255, old.a) << "the 24-bit images became opaque";
    EXPECT_EQ(kColours[0].r, old.r);
    // The PNG images start at index 3. Column 3 * 16 + 12 = 60 is in the half-transparent part of
    // the first one, whose alpha must survive the joining.
    EXPECT_EQ(128, PixelOf(images.GetImageWell(), 3 * 16 + 12, 3).a);
}

TEST(ToolBarImages, ConversionTo32BitKeysTheTransparentColour)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    images.SetTransparentColor(kMagenta);
    // Pixels in the key colour get alpha 0 and the others 255. The key is then dropped, because
    // transparency must not be stored in two places.
    ASSERT_TRUE(images.ConvertTo32Bit());
    EXPECT_EQ(32, images.GetBitsPerPixel());
    EXPECT_EQ((COLORREF)-1, images.GetTransparentColor());
    EXPECT_EQ(0, PixelOf(images.GetImageWell(), 0, 0).a);
    EXPECT_EQ(255, PixelOf(images.GetImageWell(), 5, 5).a);
    EXPECT_TRUE(images.ConvertTo32Bit()) << "already 32 bits";
}

TEST(ToolBarImages, GreyLighterDarkerAndVerticalMirror)
{
    auto make = [](CZaraToolBarImages& images) {
        // The two colours split the image at row 7, so exchanging top and bottom is visible.
        HBITMAP hbmp = MakeDib(16, 15, 24, [](int, int y) { return y < 7 ? Rgba{200, 30, 40, 255} : Rgba{40, 60, 200, 255}; });
        images.AddImage(hbmp, TRUE);
        ::DeleteObject(hbmp);
    };
    CZaraToolBarImages gray;
    make(gray);
    gray.GrayImages(1.0, TRUE);
    const Rgba g = PixelOf(gray.GetImageWell(), 3, 3);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    // The grey is the weighted sum 59.8 + 17.6 + 4.6 = 82.0, a little below it before the cut to
    // int. The tolerance of one covers cutting or rounding.
    EXPECT_LE(Near((int)(0.299 * 200 + 0.587 * 30 + 0.114 * 40), g.r), 1);

    CZaraToolBarImages lighter, darker;
    make(lighter);
    make(darker);
    lighter.MakeLighter(0.5);
    darker.MakeDarker(0.5);
    EXPECT_GT(PixelOf(lighter.GetImageWell(), 3, 3).g, 30);
    EXPECT_LT(PixelOf(darker.GetImageWell(), 3, 3).r, 200);

    CZaraToolBarImages flipped;
    make(flipped);
    ASSERT_TRUE(flipped.MirrorVert());
    // Row 14 now shows the former row 0 and row 0 the former row 14.
    EXPECT_EQ(200, PixelOf(flipped.GetImageWell(), 3, 14).r);
    EXPECT_EQ(40, PixelOf(flipped.GetImageWell(), 3, 0).r);
}

TEST(ToolBarImages, HighlightPaintsOnlyTheBackground)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    images.SetTransparentColor(kMagenta);
    Canvas canvas(20, 20);
    CZaraDrawState ds;
    ASSERT_TRUE(images.PrepareDraw(ds));
    // The first flag after the index asks for the highlight. It fills the keyed-out area with the
    // light brush and leaves the image pixels to a separate draw.
    EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 0, TRUE));
    images.EndDraw(ds);
    LOGBRUSH lb = {};
    // The colour is read from the brush itself, so the test holds for any system colours.
    g_globalData.m_brLight.GetLogBrush(&lb);
    const Rgba border = canvas.At(0, 0);
    EXPECT_EQ(lb.lbColor, RGB(border.r, border.g, border.b));
    const Rgba middle = canvas.At(8, 7);
    EXPECT_EQ(RGB(255, 255, 255), RGB(middle.r, middle.g, middle.b)) << "the image itself is not drawn";
}

TEST(ToolBarImages, StretchedDrawingFillsTheDrawSize)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP4_PNG));
    Canvas canvas(40, 40);
    CZaraDrawState ds;
    // A draw size of 32 x 30 doubles the image, and it applies to the whole series.
    ASSERT_TRUE(images.PrepareDraw(ds, 32, 30));
    EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 2));
    images.EndDraw(ds);
    EXPECT_EQ(kColours[2].b, canvas.At(2, 2).b);
    // Row 25 lies below the 15 rows of the unstretched image, so only stretching can have coloured
    // it. Row 33 is past the 30 rows asked for and stays white.
    EXPECT_EQ(kColours[2].b, canvas.At(10, 25).b);
    const Rgba below = canvas.At(10, 33);
    EXPECT_EQ(RGB(255, 255, 255), RGB(below.r, below.g, below.b));
}

namespace {

// Fails like the real function and also clears the pixel pointer, so the caller cannot go on with
// an address left over from earlier.
HBITMAP NoBlendDib(const CSize&, void** ppBits)
{
    if (ppBits != nullptr)
        *ppBits = nullptr;
    return nullptr;
}

HBITMAP WINAPI NoCompatibleBitmap(HDC, int, int) { return nullptr; }

// Text naming the first pixel of (0, 0, cx, cy) that is not clr; empty when
// every one is.
std::string FirstPixelOtherThan(const Canvas& canvas, int cx, int cy, COLORREF clr)
{
    // Stops at the first pixel that differs, going row by row. Comparing the text with an empty
    // string puts place and colour into the failure message.
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) {
            const Rgba c = canvas.At(x, y);
            if (RGB(c.r, c.g, c.b) != clr)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
        }
    return std::string();
}

}  // namespace

// The Windows 9x and glass blends copy the image into a 32-bit DIB first;
// without that DIB the draw fails and draws nothing, with it the image is
// blended in.
TEST(ToolBarImages, BlendsWithoutTheirDibFailAndDrawNothing)
{
    // The first two cases take the DIB away and the last two repeat them with it. Both halves are
    // needed: a draw that failed for another reason would pass the first two alone.
    const struct {
        const char* name;
        BOOL bWin9x;
        BOOL bGlass;
        UINT uiStrip;
        BOOL bDibFails;
        BOOL bExpected;
        Rgba clrInside;  // at (2, 3) of image 0
    } kCases[] = {
        {"Windows 9x, 32-bit strip, no DIB", TRUE, FALSE, IDB_TEST_STRIP4_PNG, TRUE, FALSE, {255, 255, 255, 255}},
        {"glass, 24-bit strip, no DIB", FALSE, TRUE, IDB_TEST_STRIP3, TRUE, FALSE, {255, 255, 255, 255}},
        {"Windows 9x, 32-bit strip", TRUE, FALSE, IDB_TEST_STRIP4_PNG, FALSE, TRUE, kColours[0]},
        {"glass, 24-bit strip", FALSE, TRUE, IDB_TEST_STRIP3, FALSE, TRUE, kColours[0]},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ScopedValue<BOOL> win9x(g_globalData.m_bIsWin9x, c.bWin9x);
        ScopedValue<BOOL> glass(CZaraToolBarImages::s_bIsDrawOnGlass, c.bGlass);
        // Where the DIB is allowed the pointer is set to its own value, so the guard changes
        // nothing and one line serves all cases.
        ScopedValue<ZARA_CREATEBITMAP32> dib(CZaraToolBarImages::s_pfCreateBlendDib,
                                             c.bDibFails ? NoBlendDib : CZaraToolBarImages::s_pfCreateBlendDib);
        CZaraToolBarImages images;  // the first strip binds AlphaBlend
        ASSERT_NE(nullptr, CZaraToolBarImages::s_pfAlphaBlend) << "AlphaBlend must be bound";
        ASSERT_TRUE(images.Load(c.uiStrip));
        Canvas canvas(20, 20);
        CZaraDrawState ds;
        ASSERT_TRUE(images.PrepareDraw(ds));
        // The shortage shows up in Draw, not in PrepareDraw, so callers have to look at the result
        // of each draw.
        EXPECT_EQ(c.bExpected, images.Draw(canvas.DC(), 0, 0, 0));
        images.EndDraw(ds);
        const Rgba inside = canvas.At(2, 3);
        EXPECT_EQ(RGB(c.clrInside.r, c.clrInside.g, c.clrInside.b), RGB(inside.r, inside.g, inside.b));
        if (c.bDibFails) {
            EXPECT_EQ("", FirstPixelOtherThan(canvas, 20, 20, RGB(255, 255, 255)));
        }
    }
}

// Keyed and stretched drawing goes through the series' off-screen bitmap;
// when it cannot be made the draw fails and draws nothing, and a later
// series draws again.
TEST(ToolBarImages, KeyedDrawingWithoutItsOffScreenBitmapFailsAndDrawsNothing)
{
    // Zero sizes mean no stretching, so each case reaches the off-screen bitmap for one reason
    // only: the key colour in the first and the draw size in the second.
    const struct {
        const char* name;
        COLORREF clrTransparent;
        int cxDest, cyDest;
    } kCases[] = {
        {"keyed", kMagenta, 0, 0},
        {"stretched", (COLORREF)-1, 32, 30},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CZaraToolBarImages images;
        ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
        images.SetTransparentColor(c.clrTransparent);
        Canvas canvas(40, 40);
        {
            // The guard ends with the inner scope. The second series below runs with the real
            // function again on the same strip, so it would notice a failed state left behind by
            // the first.
            ScopedValue<ZARA_CREATECOMPATIBLEBITMAP> bitmap(CZaraToolBarImages::s_pfCreateCompatibleBitmap,
                                                            NoCompatibleBitmap);
            CZaraDrawState ds;
            ASSERT_TRUE(images.PrepareDraw(ds, c.cxDest, c.cyDest));
            EXPECT_FALSE(images.Draw(canvas.DC(), 0, 0, 1));
            images.EndDraw(ds);
            EXPECT_EQ("", FirstPixelOtherThan(canvas, 40, 40, RGB(255, 255, 255)));
        }
        CZaraDrawState ds;
        ASSERT_TRUE(images.PrepareDraw(ds, c.cxDest, c.cyDest));
        EXPECT_TRUE(images.Draw(canvas.DC(), 0, 0, 1));
        images.EndDraw(ds);
        const Rgba middle = canvas.At(8, 7);
        EXPECT_EQ(RGB(kColours[1].r, kColours[1].g, kColours[1].b), RGB(middle.r, middle.g, middle.b));
    }
}

TEST(ToolBarImages, ImagesAddedToAScaledStripAreScaledToo)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    ASSERT_TRUE(images.ScaleImages(1.25));
    HBITMAP hbmp = MakeDib(16, 15, 32, [](int, int) { return kColours[3]; });
    // The bitmap has the unscaled size, and the strip brings it to its own 20 x 19 before
    // appending it.
    EXPECT_EQ(3, images.AddImage(hbmp));
    EXPECT_EQ(OBJ_BITMAP, (int)::GetObjectType(hbmp)) << "the caller's bitmap stays";
    ::DeleteObject(hbmp);
    EXPECT_EQ(4, images.GetCount());
    EXPECT_EQ(80, strip_test::SizeOf(images.GetImageWell()).cx);
    // Column 3 * 20 + 19 = 79 and row 18 are the bottom right corner of the new image. An image
    // copied without scaling would leave that corner empty.
    const Rgba c = PixelOf(images.GetImageWell(), 3 * 20 + 19, 18);
    EXPECT_EQ(kColours[3].r, c.r) << "the new image fills all 20 x 19 pixels";
}

// Old bitmap resources come at 8 or 16 bits; added to a scaled strip they are
// scaled into their slots like deeper images.
TEST(ToolBarImages, ShallowImagesAddedToAScaledStripAreScaledIntoTheirSlots)
{
    for (int nBits : {8, 16}) {
        SCOPED_TRACE(nBits);
        CZaraToolBarImages images;
        ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
        ASSERT_TRUE(images.ScaleImages(2.0));
        ASSERT_EQ(CSize(32, 30), CSize(images.GetImageSize()));
        // The 8-bit bitmap carries its colours in a table, the 16-bit one in the pixels, so the
        // two take different ways to the strip's 32 bits.
        HBITMAP hbmp = nBits == 8 ? MakeStrip8(2) : MakeDib(32, 15, 16, [](int x, int) { return kColours[x / 16]; });
        ASSERT_NE(nullptr, hbmp);
        ASSERT_EQ(nBits, strip_test::BitsOf(hbmp));
        EXPECT_EQ(4, images.AddImage(hbmp));
        ::DeleteObject(hbmp);
        // One more image after the shallow ones checks that they used up exactly two slots and
        // left the next one in its place.
        HBITMAP last = MakeDib(16, 15, 32, [](int, int) { return kColours[3]; });
        EXPECT_EQ(5, images.AddImage(last));
        ::DeleteObject(last);
        EXPECT_EQ(6, images.GetCount());
        EXPECT_EQ(CSize(6 * 32, 30), CSize(strip_test::SizeOf(images.GetImageWell())));
        const struct {
            int iImage;
            // The points lie near opposite corners of the 32 x 30 slot, so an image scaled too
            // small or moved to the side misses one of them.
            POINT pt;  // within the scaled image
            int iColour;
        } cases[] = {{3, {1, 1}, 0}, {3, {30, 28}, 0}, {4, {1, 1}, 1}, {4, {30, 28}, 1}, {5, {16, 15}, 3}};
        for (const auto& c : cases) {
            const Rgba e = kColours[c.iColour];
            const Rgba a = PixelOf(images.GetImageWell(), c.iImage * 32 + c.pt.x, c.pt.y);
            // A 16-bit pixel can keep as few as five bits per channel and lose up to 7 in each, 21
            // over the three. The limit of 24 covers that but not a wrong colour.
            EXPECT_LE(Near(e.r, a.r) + Near(e.g, a.g) + Near(e.b, a.b), 24)
                << "image " << c.iImage << " at " << c.pt.x << "," << c.pt.y;
        }
    }
}

// A strip keyed by magenta and then scaled has no key colour any more; an
// image added in the strip's original size still has it and must lose its
// magenta background like the strip did.
TEST(ToolBarImages, ImagesAddedToAScaledKeyedStripKeepTheirKeyedBackground)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    // The key has to be set before scaling. The strip then reports none, but keeps the original
    // one, and that is what the image added below is keyed with.
    images.SetTransparentColor(kMagenta);
    ASSERT_TRUE(images.ScaleImages(2.0));
    // Magenta frame two pixels wide around a yellow middle.
    HBITMAP hbmp = MakeDib(16, 15, 24, [](int x, int y) {
        // The frame covers columns 0, 1, 14 and 15 and rows 0, 1, 13 and 14 of the unscaled image.
        const bool bFrame = x < 2 || y < 2 || x >= 14 || y >= 13;
        return bFrame ? Rgba{255, 0, 255, 255} : kColours[3];
    });
    ASSERT_EQ(3, images.AddImage(hbmp));
    ::DeleteObject(hbmp);
    ASSERT_EQ(CSize(32, 30), CSize(images.GetImageSize()));
    const int x0 = 3 * 32;
    // The four corners and a point halfway down the left edge, all within the frame after
    // doubling. A little alpha is allowed because resampling mixes neighbouring pixels.
    for (const POINT& pt : {POINT{0, 0}, POINT{31, 0}, POINT{0, 29}, POINT{31, 29}, POINT{1, 15}}) {
        const Rgba p = PixelOf(images.GetImageWell(), x0 + pt.x, pt.y);
        EXPECT_LT(p.a, 16) << "background at " << pt.x << "," << pt.y << " is transparent";
    }
    const Rgba middle = PixelOf(images.GetImageWell(), x0 + 16, 15);
    EXPECT_EQ(255, middle.a);
    EXPECT_LE(Near(kColours[3].r, middle.r), 2);
    EXPECT_LE(Near(kColours[3].g, middle.g), 2);
}

// A copy of a scaled strip goes back to the original key colour like the
// strip itself would.
TEST(ToolBarImages, ResetScaleOfACopyOfAScaledStripKeysOutItsColourAgain)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    images.SetTransparentColor(kMagenta);
    ASSERT_TRUE(images.ScaleImages(2.0));
    CZaraToolBarImages copy;
    // The copy is made while its source reports no key, so the remembered original key and size
    // have to be copied along with the pixels.
    ASSERT_TRUE(images.CopyTo(copy));
    ASSERT_TRUE(copy.ResetScale());
    EXPECT_EQ(CSize(16, 15), CSize(copy.GetImageSize()));
    EXPECT_EQ(kMagenta, copy.GetTransparentColor());

    Canvas canvas(20, 20);
    CZaraDrawState ds;
    ASSERT_TRUE(copy.PrepareDraw(ds));
    EXPECT_TRUE(copy.Draw(canvas.DC(), 0, 0, 0));
    copy.EndDraw(ds);
    const Rgba border = canvas.At(0, 0);
    EXPECT_EQ(RGB(255, 255, 255), RGB(border.r, border.g, border.b)) << "the magenta frame is keyed out";
    const Rgba middle = canvas.At(8, 7);
    EXPECT_EQ(RGB(kColours[0].r, kColours[0].g, kColours[0].b), RGB(middle.r, middle.g, middle.b));
}

// With the mirror switch on, images of the unscaled size added to a scaled
// strip are each mirrored within themselves, then scaled into their slots.
TEST(ToolBarImages, MirroredImagesAddedToAScaledStripStayInTheirSlots)
{
    MirrorModeGuard guard;
    // Switched off for the first image and on before the next ones, so only images added to the
    // already scaled strip are mirrored.
    CZaraToolBarImages::SetMirrorMode(FALSE);
    CZaraToolBarImages images;
    HBITMAP first = MakeDib(16, 15, 32, [](int, int) { return kColours[3]; });
    ASSERT_EQ(0, images.AddImage(first, TRUE));
    ::DeleteObject(first);
    ASSERT_TRUE(images.ScaleImages(2.0));
    ASSERT_EQ(CSize(32, 30), images.GetImageSize());

    CZaraToolBarImages::SetMirrorMode(TRUE);
    // Image 0: colour 0 on the left half, colour 1 on the right; image 1: colours 2 and 3.
    HBITMAP two = MakeDib(32, 15, 32, [](int x, int) { return kColours[(x / 16) * 2 + ((x % 16) < 8 ? 0 : 1)]; });
    ASSERT_EQ(2, images.AddImage(two));
    ::DeleteObject(two);
    ASSERT_EQ(96, strip_test::SizeOf(images.GetImageWell()).cx);
    const struct {
        // The unscaled halves become 16 columns each; 4 and 27 lie well inside them, away from the
        // blended seam, so exact colours can be expected. Mirroring both images as one piece would
        // put colour 3 at x = 4 of image 1 instead of colour 1.
        int iImage;
        int x;  // within the scaled image
        int iColour;
    } cases[] = {{1, 4, 1}, {1, 27, 0}, {2, 4, 3}, {2, 27, 2}};
    for (const auto& c : cases) {
        const Rgba e = kColours[c.iColour];
        EXPECT_EQ(RGB(e.r, e.g, e.b), ColourAt(images.GetImageWell(), c.iImage * 32 + c.x, 15))
            << "image " << c.iImage << " x " << c.x;
    }
}

TEST(ToolBarImages, UpdateImageOnlyForStripsFromFiles)
{
    const std::wstring path = strip_test::TempFile(L"ard_strip_update.bmp");
    {
        CZaraToolBarImages source;
        HBITMAP hbmp = MakeStrip24(2);
        source.AddImage(hbmp, TRUE);
        ::DeleteObject(hbmp);
        ASSERT_TRUE(source.Save(path.c_str()));
        HBITMAP one = MakeDib(16, 15, 24, [](int, int) { return kColours[3]; });
        // Saving does not turn a strip into one that came from a file; only loading does, and
        // UpdateImage depends on that.
        EXPECT_FALSE(source.UpdateImage(0, one)) << "not loaded from a file";
        ::DeleteObject(one);
    }
    CZaraToolBarImages images;
    ASSERT_TRUE(images.LoadFromFile(path.c_str()));
    EXPECT_FALSE(images.IsModified());
    HBITMAP one = MakeDib(16, 15, 24, [](int, int) { return kColours[3]; });
    // Replaces the pixels of one image in place and marks the strip as modified. Index 2 is past
    // the end of the two images and is refused.
    EXPECT_TRUE(images.UpdateImage(1, one));
    EXPECT_FALSE(images.UpdateImage(2, one));
    ::DeleteObject(one);
    EXPECT_TRUE(images.IsModified());
    EXPECT_EQ(kColours[3].r, PixelOf(images.GetImageWell(), 16 + 8, 7).r);
    // The neighbouring image keeps its colour, so only the slot asked for was overwritten.
    EXPECT_EQ(kColours[0].r, PixelOf(images.GetImageWell(), 8, 7).r);
    ::DeleteFileW(path.c_str());
}

TEST(ToolBarImages, ClipboardCopyOfAnImage)
{
    ClipboardTestLock clipboard;
    CZaraToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_TEST_STRIP3));
    AFX_MESSAGEBOX_HOOK pfnOldHook = AfxSetMessageBoxHook(RecordBox);
    g_boxes.clear();
    ASSERT_TRUE(images.CopyToClipboard(1));
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(nullptr, ::GetOpenClipboardWindow());
    ASSERT_TRUE(::OpenClipboard(nullptr));
    // The handle belongs to the clipboard, so the test reads it while the clipboard is open and
    // does not delete it.
    HBITMAP hbmp = (HBITMAP)::GetClipboardData(CF_BITMAP);
    EXPECT_NE(nullptr, hbmp);
    if (hbmp) {
        // The size of a single image shows that only image 1 was copied and not the whole strip.
        const SIZE size = strip_test::SizeOf(hbmp);
        EXPECT_EQ(16, size.cx);
        EXPECT_EQ(15, size.cy);
    }
    ::EmptyClipboard();
    ::CloseClipboard();
    AfxSetMessageBoxHook(pfnOldHook);
}

}  // namespace c_zara_tool_bar_images_test_unit
