/*
 * Draws through the draw manager into small in-memory canvases and compares pixels with values
 * worked out by hand. The tests cover bitmap creation and copying, work bitmaps, gradients, pixel
 * effects, shadows and line or shape primitives. Canvases start in a colour the drawing does not
 * produce, so untouched and stray pixels can be told apart. Several tests change global state,
 * such as the glass flag, the colour depth, the layered-window flag or the shadow renderer, and
 * put it back before the next test. The primitives run twice, with AlphaBlend bound and unbound,
 * and must meet the same expectations both times.
 */
#include <gtest/gtest.h>

#include <limits>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraShadowRendering.h"
#include "CZaraToolBarImages.h"
#include "DibCanvas.h"
#include "ZaraWorkBitmap.h"

#include <algorithm>
#include <vector>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlue = RGB(0, 0, 255);
// A COLORREF keeps red in the low byte, while a 32-bit DIB pixel keeps it in bits 16 to 23. Red is
// therefore 0x000000FF here but 0x00FF0000 in raw pixel values.
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kMagenta = RGB(255, 0, 255);

// ---------------------------------------------------------------------------
// 32-bit bitmaps and alpha

TEST(DrawManagerBitmaps, CreateBitmap32RejectsEmptySizesAndHonoursOrientation)
{
    // Starts as a non-null dummy, so the check below proves that a refused size also resets the
    // caller's pointer.
    void* pBits = reinterpret_cast<void*>(1);
    EXPECT_EQ(nullptr, CZaraDrawManager::CreateBitmap32(CSize(10, 0), &pBits));
    EXPECT_EQ(nullptr, pBits);
    EXPECT_EQ(nullptr, CZaraDrawManager::CreateBitmap32(CSize(-1, 10)));

    // A negative height gives a top-down bitmap: the first row in memory
    // is the top one.
    for (int cy : {-10, 10}) {
        HBITMAP h = CZaraDrawManager::CreateBitmap32(CSize(4, cy), &pBits);
        ASSERT_NE(nullptr, h);
        ASSERT_NE(nullptr, pBits);
        DIBSECTION ds = {};
        ASSERT_EQ((int)sizeof(ds), ::GetObject(h, sizeof(ds), &ds));
        EXPECT_EQ(10, ds.dsBm.bmHeight);
        EXPECT_EQ(32, ds.dsBm.bmBitsPixel);
        HDC hdc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hdc, h);
        ::SetPixelV(hdc, 0, 0, RGB(1, 2, 3));
        ::GdiFlush();
        // The pixel set at the top left is the first DWORD only in the top-down bitmap. In the
        // bottom-up one that DWORD belongs to the bottom row and is still 0. The mask leaves the
        // alpha byte out of the comparison.
        EXPECT_EQ(cy < 0 ? 0x010203u : 0u, static_cast<DWORD*>(pBits)[0] & 0xFFFFFF) << cy;
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        ::DeleteObject(h);
    }
}

TEST(DrawManagerBitmaps, CopyOf24BitBitmapKeysOutExactlyTheMagentaPixels)
{
    void* pBits = nullptr;
    HBITMAP h24 = CZaraDrawManager::CreateBitmap24(CSize(3, 1), &pBits);
    ASSERT_NE(nullptr, h24);
    BYTE* p = static_cast<BYTE*>(pBits);
    // Bytes run blue, green, red. The last pixel differs from magenta by one step of blue, which
    // shows that the key must match exactly.
    const BYTE row[9] = {255, 0, 255, /* magenta */ 0, 0, 255, /* red */ 254, 0, 255 /* near */};
    std::copy(row, row + 9, p);

    HBITMAP h32 = CZaraDrawManager::CreateBitmap32FromBitmap(h24, kMagenta);
    ASSERT_NE(nullptr, h32);
    DIBSECTION ds = {};
    ::GetObject(h32, sizeof(ds), &ds);
    EXPECT_GT(ds.dsBmih.biHeight, 0);  // bottom-up
    const DWORD* q = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // A keyed pixel loses its colour as well as its alpha, as premultiplied pixels need; the
    // others get alpha 0xFF.
    EXPECT_EQ(0u, q[0]);
    EXPECT_EQ(0xFFFF0000u, q[1]);
    EXPECT_EQ(0xFFFF00FEu, q[2]);

    // With no key colour given, magenta is a colour like the rest and comes out opaque.
    HBITMAP hOpaque = CZaraDrawManager::CreateBitmap32FromBitmap(h24);
    ::GetObject(hOpaque, sizeof(ds), &ds);
    EXPECT_EQ(0xFFFF00FFu, static_cast<const DWORD*>(ds.dsBm.bmBits)[0]);

    ::DeleteObject(hOpaque);
    ::DeleteObject(h32);
    ::DeleteObject(h24);
}

TEST(DrawManagerBitmaps, CopyOf32BitSectionKeepsItsAlphaAndIgnoresTheKey)
{
    void* pBits = nullptr;
    HBITMAP hSrc = CZaraDrawManager::CreateBitmap32(CSize(2, 1), &pBits);
    static_cast<DWORD*>(pBits)[0] = 0x80402010;
    // Magenta with alpha 0: if the key were applied to a 32-bit source, this pixel would become 0
    // instead of keeping its colour bits.
    static_cast<DWORD*>(pBits)[1] = 0x00FF00FF;
    HBITMAP hCopy = CZaraDrawManager::CreateBitmap32FromBitmap(hSrc, kMagenta);
    DIBSECTION ds = {};
    ::GetObject(hCopy, sizeof(ds), &ds);
    EXPECT_EQ(0x80402010u, static_cast<const DWORD*>(ds.dsBm.bmBits)[0]);
    EXPECT_EQ(0x00FF00FFu, static_cast<const DWORD*>(ds.dsBm.bmBits)[1]);
    ::DeleteObject(hCopy);
    ::DeleteObject(hSrc);
    EXPECT_EQ(nullptr, CZaraDrawManager::CreateBitmap32FromBitmap(nullptr));
}

TEST(DrawManagerBitmaps, CopyOfTopDown32BitSectionKeepsTheTopRowOnTop)
{
    void* pBits = nullptr;
    HBITMAP hSrc = CZaraDrawManager::CreateBitmap32(CSize(2, -2), &pBits);
    ASSERT_NE(nullptr, hSrc);
    DWORD* p = static_cast<DWORD*>(pBits);
    // Top-down: the first row in memory is the top one.
    p[0] = p[1] = 0xFF0000FF;  // blue
    p[2] = p[3] = 0xFFFF0000;  // red
    HBITMAP hCopy = CZaraDrawManager::CreateBitmap32FromBitmap(hSrc);
    ASSERT_NE(nullptr, hCopy);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hCopy);
    // Reading through a DC makes the check independent of the row order the copy uses in memory.
    EXPECT_EQ(kBlue, ::GetPixel(hdc, 1, 0));
    EXPECT_EQ(kRed, ::GetPixel(hdc, 1, 1));
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::DeleteObject(hCopy);
    ::DeleteObject(hSrc);
}

TEST(DrawManagerBitmaps, AlphaAndKeyChangesStayInsideTheRectangle)
{
    // A work bitmap (bottom-up); rectangle rows count from the top.
    void* pBits = nullptr;
    HBITMAP h = CZaraDrawManager::CreateBitmap32(CSize(4, 2), &pBits);
    DWORD* p = static_cast<DWORD*>(pBits);
    // Maps a row counted from the top to bottom-up memory: with two rows of four pixels, top(1, 0)
    // is p[(1 - 0) * 4 + 1], that is p[5].
    auto top = [p](int x, int y) -> DWORD& { return p[(1 - y) * 4 + x]; };
    for (int i = 0; i < 8; ++i)
        p[i] = 0x00FF00FF;
    top(1, 0) = 0x00123456;
    // The rectangle holds two pixels of the top row. One matches the key and is cleared, the other
    // keeps its value; the magenta to the right and in the row below must stay.
    CZaraDrawManager::MakeColorTransparent(CRect(0, 0, 2, 1), h, kMagenta);
    EXPECT_EQ(0u, top(0, 0));
    EXPECT_EQ(0x00123456u, top(1, 0));
    EXPECT_EQ(0x00FF00FFu, top(2, 0));
    EXPECT_EQ(0x00FF00FFu, top(0, 1));

    // Columns 1 and 2 of both rows get the new alpha byte. The colour bytes are not premultiplied:
    // 0x00FF00FF becomes 0x7FFF00FF.
    CZaraDrawManager::SetBitmapAlpha(CRect(1, 0, 3, 2), h, 0x7F);
    EXPECT_EQ(0x7F123456u, top(1, 0));
    EXPECT_EQ(0x7FFF00FFu, top(2, 1));
    EXPECT_EQ(0x00FF00FFu, top(3, 1));
    ::DeleteObject(h);
}

TEST(DrawManagerBitmaps, CompositeBlendsWithAlphaBlendAndCopiesWithoutIt)
{
    DibCanvas src(2, 1, 0);
    src.SetRaw(0, 0, 0x80000080);  // half-transparent blue, premultiplied
    src.SetRaw(1, 0, 0x00000000);  // transparent
    {
        ScopedAlphaBlend ab(true);
        DibCanvas dst(2, 1, kWhite);
        CZaraDrawManager::AlphaBlendOrStretch(&dst.DC(), CRect(0, 0, 2, 1), &src.DC(),
                                              CRect(0, 0, 2, 1), 255);
        // Premultiplied blending adds the source to the remaining share of the target. Alpha 128
        // leaves 127 of the white, so red and green end at 127 and blue at 128 + 127 = 255.
        EXPECT_TRUE(DibCanvas::Near(RGB(127, 127, 255), dst.Pixel(0, 0), 2));
        EXPECT_EQ(kWhite, dst.Pixel(1, 0));
    }
    {
        ScopedAlphaBlend ab(false);
        DibCanvas dst(4, 2, kWhite);
        // The 2 x 1 source is doubled both ways, so target columns 0 and 1 come from the first
        // pixel and columns 2 and 3 from the second.
        CZaraDrawManager::AlphaBlendOrStretch(&dst.DC(), CRect(0, 0, 4, 2), &src.DC(),
                                              CRect(0, 0, 2, 1), 255);
        // Opaque and stretched: the source's raw colours fill the area.
        EXPECT_EQ(RGB(0, 0, 128), dst.Pixel(0, 1));
        EXPECT_EQ(RGB(0, 0, 0), dst.Pixel(3, 0));
    }
}

// Work bitmaps share kept memory in turn: each starts clear, whatever the
// one before left in it, and one made while another is alive has pixels of
// its own; the target's pixels come in when asked for.
TEST(DrawManagerBitmaps, EveryWorkBitmapStartsClearAndOwnsItsPixels)
{
    DibCanvas target(40, 30, kRed);
    const struct {
        CRect rect;
        BOOL bCopyBackground;
        BOOL bWholeRows;
    } cases[] = {
        {CRect(0, 0, 20, 10), FALSE, FALSE},
        {CRect(5, 5, 25, 15), FALSE, FALSE},  // the same size again
        {CRect(0, 0, 40, 30), FALSE, FALSE},  // larger than the memory so far
        {CRect(0, 0, 3, 2), FALSE, FALSE},
        {CRect(2, 2, 12, 7), TRUE, FALSE},
        {CRect(2, 2, 12, 7), TRUE, TRUE},     // narrower than the kept bitmap, in whole rows
        {CRect(0, 0, 7, 4), FALSE, TRUE},
    };
    // The order of the cases matters: each bitmap is left filled with 0xFF123456, and the next one
    // must not show it, whether it is of the same size, larger or smaller.
    for (const auto& c : cases) {
        ZaraWorkBitmap work(target.DC(), c.rect, c.bCopyBackground, c.bWholeRows);
        ASSERT_TRUE(work.IsValid());
        // Whole rows mean no gap between rows, so the pixels can be walked as one block. Otherwise
        // the stride may exceed the width, and a row has to be reached through Row().
        if (c.bWholeRows)
            EXPECT_EQ(work.Width(), work.Stride());
        else
            EXPECT_GE(work.Stride(), work.Width());
        // The red target seen as a DIB pixel. Alpha is masked off in the count below, since only
        // the colour is compared.
        const DWORD dwStart = c.bCopyBackground ? 0x00FF0000 : 0;
        int nOther = 0;
        for (int r = 0; r < work.Height(); ++r) {
            for (int x = 0; x < work.Width(); ++x)
                nOther += (work.Row(r)[x] & 0x00FFFFFF) != dwStart ? 1 : 0;
        }
        EXPECT_EQ(0, nOther) << c.rect.Width() << " x " << c.rect.Height();
        // Left behind for the next one.
        for (int r = 0; r < work.Height(); ++r)
            std::fill(work.Row(r), work.Row(r) + work.Width(), 0xFF123456);
        // Made while the outer one is alive, so it must not get the same memory. Writing its first
        // pixel must leave the outer bitmap's first pixel alone.
        ZaraWorkBitmap inner(target.DC(), c.rect, FALSE);
        ASSERT_TRUE(inner.IsValid());
        EXPECT_NE(work.Bits(), inner.Bits());
        inner.Bits()[0] = 0xFF654321;
        EXPECT_EQ(0u, inner.Bits()[1]);
        EXPECT_EQ(0xFF123456u, work.Bits()[0]);
    }
}

// The area lies at the top-left of the memory DC, whatever the size of the
// bitmap behind it: what GDI draws there is what the rows hold and what goes back.
TEST(DrawManagerBitmaps, AWorkBitmapsRowsAreWhatItsMemoryDCDrawsAndCopiesBack)
{
    DibCanvas target(60, 50, kRed);
    {
        // A large one first, so that the smaller ones after it share its bitmap.
        ZaraWorkBitmap large(target.DC(), CRect(0, 0, 60, 50), FALSE);
        ASSERT_TRUE(large.IsValid());
    }
    // Areas of 10 x 7, 27 x 28 and 1 x 1 pixels, all smaller than the 60 x 50 bitmap made before
    // them.
    const CRect areas[] = {CRect(4, 6, 14, 13), CRect(30, 20, 57, 48), CRect(0, 0, 1, 1)};
    for (const CRect& rect : areas) {
        ZaraWorkBitmap work(target.DC(), rect, FALSE);
        ASSERT_TRUE(work.IsValid());
        const int w = work.Width(), h = work.Height();
        // A blue block in the area's top-left quarter, drawn by GDI past the area's edges too.
        CBrush blue(RGB(0, 0, 255));
        // For the 10 x 7 area the blue block fills columns 0 to 4 and rows 0 to 3, and the green
        // one starts at (5, 4). In the 1 x 1 area blue takes the single pixel and green falls
        // outside, hence the tests for w > 1 below.
        work.MemDC().FillRect(CRect(-5, -5, (w + 1) / 2, (h + 1) / 2), &blue);
        CBrush green(RGB(0, 255, 0));
        work.MemDC().FillRect(CRect((w + 1) / 2, (h + 1) / 2, w + 50, h + 50), &green);
        ::GdiFlush();
        EXPECT_EQ(0x0000FFu, work.AtTop(0, 0) & 0xFFFFFF) << rect.Width();
        EXPECT_EQ(w > 1 ? 0x00FF00u : 0x0000FFu, work.AtTop(w - 1, h - 1) & 0xFFFFFF) << rect.Width();
        work.CopyBack();
        EXPECT_EQ(RGB(0, 0, 255), target.Pixel(rect.left, rect.top));
        EXPECT_EQ(w > 1 ? RGB(0, 255, 0) : RGB(0, 0, 255), target.Pixel(rect.right - 1, rect.bottom - 1));
        // Nothing past the area changes.
        EXPECT_EQ(kRed, target.Pixel(rect.right, rect.bottom - 1));
        EXPECT_EQ(kRed, target.Pixel(rect.right - 1, rect.bottom));
        // The last area starts at column 0 and has no pixel to its left to look at.
        if (rect.left > 0)
            EXPECT_EQ(kRed, target.Pixel(rect.left - 1, rect.top));
    }
}

// ---------------------------------------------------------------------------
// Gradients

TEST(DrawManagerGradients, HorizontalBandsRunFromStartAtTheBottomToFinishAtTheTop)
{
    DibCanvas canvas(4, 64, kRed);
    CZaraDrawManager dm(canvas.DC());
    // With 64 rows a band is one row high, so band i lies at row 63 - i. Row 31 is band 32, and
    // (255 * 32) >> 6 gives 127. The finish colour itself is not reached: the last band stops at
    // 251.
    dm.FillGradientBands(CRect(0, 0, 4, 64), RGB(0, 0, 0), kWhite, TRUE);
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(0, 63));
    EXPECT_EQ(RGB(251, 251, 251), canvas.Pixel(3, 0));  // (255 * 63) >> 6
    EXPECT_EQ(RGB(127, 127, 127), canvas.Pixel(0, 31));  // band 32
    for (int y = 0; y < 64; ++y)
        ASSERT_NE(kRed, canvas.Pixel(2, y)) << y;
}

TEST(DrawManagerGradients, VerticalBandsStartAtTheLeft)
{
    DibCanvas canvas(64, 2, kRed);
    CZaraDrawManager dm(canvas.DC());
    // Bands now follow the columns, band i at column i, with the same colour steps as in the
    // horizontal case.
    dm.FillGradientBands(CRect(0, 0, 64, 2), RGB(0, 0, 0), kWhite, FALSE);
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(0, 1));
    EXPECT_EQ(RGB(251, 251, 251), canvas.Pixel(63, 0));
}

TEST(DrawManagerGradients, FlatPartsAboveOneHundredPercentDrawNoBands)
{
    struct Case {
        int nStart, nEnd, nFinishRows, nStartRows;
    } cases[] = {{30, 80, 30, 56}, {60, 60, 60, 24}};
    for (const Case& c : cases) {
        DibCanvas canvas(2, 100, kRed);
        CZaraDrawManager dm(canvas.DC());
        dm.FillGradientBands(CRect(0, 0, 2, 100), RGB(0, 0, 0), kWhite, TRUE, c.nStart, c.nEnd);
        for (int y = 0; y < 100; ++y) {
            // Rows between the two flat parts keep the canvas red: rows 30 to 43 in the first case
            // and 60 to 75 in the second.
            COLORREF expected = kRed;
            if (y < c.nFinishRows)
                expected = kWhite;
            else if (y >= 100 - c.nStartRows)
                expected = RGB(0, 0, 0);
            ASSERT_EQ(expected, canvas.Pixel(1, y)) << c.nStart << "/" << c.nEnd << " row " << y;
        }
    }
}

TEST(DrawManagerGradients, AngleNinetyEqualsVerticalGradientAndSlantsCoverTheRectangle)
{
    DibCanvas a(20, 30, kRed), b(20, 30, kRed), slant(20, 30, kRed);
    CZaraDrawManager(a.DC()).FillGradientByAngle(CRect(0, 0, 20, 30), kBlue, kWhite, 90);
    CZaraDrawManager(b.DC()).FillGradient(CRect(0, 0, 20, 30), kBlue, kWhite, TRUE);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(b.Pixel(x, y), a.Pixel(x, y));

    CZaraDrawManager(slant.DC()).FillGradientByAngle(CRect(0, 0, 20, 30), kBlue, kWhite, 45);
    // A blend from blue to white keeps blue at 255, so it can never equal the red background; a
    // red pixel is one the slanted gradient missed.
    int nUncovered = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            nUncovered += slant.Pixel(x, y) == kRed;
    EXPECT_EQ(0, nUncovered);
}

TEST(DrawManagerGradients, GlassGradientIsOpaque)
{
    DibCanvas canvas(4, 64, kRed);
    CZaraToolBarImages::s_bIsDrawOnGlass = TRUE;
    CZaraDrawManager(canvas.DC()).FillGradient(CRect(0, 0, 4, 64), RGB(0, 0, 0), kWhite, TRUE);
    // The flag is global, so it is cleared right after the drawing and before any check.
    CZaraToolBarImages::s_bIsDrawOnGlass = FALSE;
    // On glass the alpha byte counts: black must be stored as 0xFF000000, not 0. The top row is
    // 251, or 0xFB, in each channel.
    EXPECT_EQ(0xFF000000u, canvas.Raw(0, 63));
    EXPECT_EQ(0xFFFBFBFBu, canvas.Raw(0, 0));
}

// ---------------------------------------------------------------------------
// Pixel effects

TEST(DrawManagerEffects, HighlightSpecialCases)
{
    DibCanvas canvas(4, 4, RGB(96, 96, 96));
    CZaraDrawManager dm(canvas.DC());
    // 100 percent means unchanged brightness, so the call succeeds without altering a pixel.
    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 4, 4), 100));
    EXPECT_EQ(0, canvas.CountNot(RGB(96, 96, 96), 0));
    // With a blend colour, a percentage above 100 is refused: the result is FALSE and the canvas
    // stays as it was.
    EXPECT_FALSE(dm.HighlightRect(CRect(0, 0, 4, 4), 120, (COLORREF)-1, 0, kRed));
    EXPECT_EQ(0, canvas.CountNot(RGB(96, 96, 96), 0));
    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 0, 4), 50));

    const int nSavedBits = g_globalData.m_nBitsPerPixel;
    // At 8 bits per pixel the rectangle is filled with the light brush instead of being computed
    // pixel by pixel. The global depth is put back before the checks.
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 2, 2), 50));
    g_globalData.m_nBitsPerPixel = nSavedBits;
    LOGBRUSH lb = {};
    g_globalData.m_brLight.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(96, 96, 96), canvas.Pixel(2, 2));
}

TEST(DrawManagerEffects, HighlightModesAndTransparentPixels)
{
    const COLORREF clrHilite = g_globalData.m_clrBtnHilite;
    DibCanvas canvas(3, 1, RGB(96, 96, 96));
    canvas.SetRaw(2, 0, 0x00FF00FF);  // the transparent colour
    CZaraDrawManager dm(canvas.DC());

    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 1, 1), -1));
    // A percentage of -1 mixes two parts of the pixel with one part of the highlight colour. Two
    // times 96 is 192, so a highlight channel of 255 would give (192 + 255) / 3 = 149.
    EXPECT_EQ(RGB((192 + GetRValue(clrHilite)) / 3, (192 + GetGValue(clrHilite)) / 3,
                  (192 + GetBValue(clrHilite)) / 3),
              canvas.Pixel(0, 0));

    // The rectangle covers an ordinary pixel and a key-coloured one: 96 is halved to 48, while the
    // magenta one is skipped.
    EXPECT_TRUE(dm.HighlightRect(CRect(1, 0, 3, 1), 50, kMagenta));
    EXPECT_EQ(RGB(48, 48, 48), canvas.Pixel(1, 0));
    EXPECT_EQ(kMagenta, canvas.Pixel(2, 0));

    DibCanvas blend(1, 1, RGB(100, 100, 100));
    EXPECT_TRUE(CZaraDrawManager(blend.DC()).HighlightRect(CRect(0, 0, 1, 1), 50, (COLORREF)-1, 0,
                                                           RGB(200, 0, 100)));
    // Half the pixel and half the blend colour, channel by channel: (100 + 200) / 2, (100 + 0) / 2
    // and (100 + 100) / 2.
    EXPECT_EQ(RGB(150, 50, 100), blend.Pixel(0, 0));

    // Within the tolerance of the key a pixel counts as transparent.
    DibCanvas nearKey(1, 1, RGB(250, 3, 252));
    // The channels differ from magenta by 5, 3 and 3, which is inside the tolerance of 6.
    EXPECT_TRUE(CZaraDrawManager(nearKey.DC()).HighlightRect(CRect(0, 0, 1, 1), 50, kMagenta, 6));
    EXPECT_EQ(RGB(250, 3, 252), nearKey.Pixel(0, 0));
}

TEST(DrawManagerEffects, GrayRectUsesLightnessAndTheDisabledColour)
{
    DibCanvas canvas(2, 1, kRed);
    CZaraDrawManager dm(canvas.DC());
    EXPECT_TRUE(dm.GrayRect(CRect(0, 0, 1, 1), 100));
    // Lightness is the mean of the largest and smallest channel, so pure red gives (255 + 0) / 2 =
    // 127.
    EXPECT_EQ(RGB(127, 127, 127), canvas.Pixel(0, 0));
    EXPECT_TRUE(dm.GrayRect(CRect(1, 0, 2, 1), -1, (COLORREF)-1, kWhite));
    // With -1 the grey is averaged with the disabled colour: (127 + 255) / 2 = 191.
    EXPECT_EQ(RGB(191, 191, 191), canvas.Pixel(1, 0));
}

TEST(DrawManagerEffects, MirrorReversesRowsOnlyInsideTheClipBox)
{
    DibCanvas canvas(4, 2, 0);
    const COLORREF row[4] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)};
    for (int x = 0; x < 4; ++x)
        canvas.DC().SetPixel(x, 0, row[x]);
    CZaraDrawManager dm(canvas.DC());
    dm.MirrorRect(CRect(0, 0, 4, 1), TRUE);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(row[3 - x], canvas.Pixel(x, 0));

    dm.MirrorRect(CRect(0, 0, 5, 1), TRUE);  // partly outside: untouched
    EXPECT_EQ(row[3], canvas.Pixel(0, 0));

    // FALSE swaps rows instead of columns. The value 4, moved to column 0 by the first mirror,
    // goes down to row 1, and the black of row 1 comes up.
    dm.MirrorRect(CRect(0, 0, 1, 2), FALSE);
    EXPECT_EQ(row[3], canvas.Pixel(0, 1));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(0, 0));
}

TEST(DrawManagerEffects, RotatedCopyTransposesAndFlipsAndIgnoresAMissingSource)
{
    // Source 2 wide, 3 tall: pixel (x, y) has red 10 * x + y + 1.
    DibCanvas src(2, 3, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            src.DC().SetPixel(x, y, RGB(10 * x + y + 1, 0, 0));

    for (BOOL bFlip : {FALSE, TRUE}) {
        SCOPED_TRACE(bFlip);
        DibCanvas dst(5, 4, kWhite);
        // The target is 3 wide and 2 tall, the source's size turned round: a source column becomes
        // a target row.
        CZaraDrawManager(dst.DC()).DrawRotated(CRect(1, 1, 4, 3), &src.DC(), bFlip);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j) {
                // The flip reverses the order along the target row. Target pixel (1, 1) shows
                // source row 0, red 1, without the flip and source row 2, red 3, with it.
                const int y = bFlip ? 3 - 1 - j : j;
                EXPECT_EQ(RGB(10 * i + y + 1, 0, 0), dst.Pixel(1 + j, 1 + i)) << i << "," << j;
            }
        EXPECT_EQ(6, dst.CountNot(kWhite, 0)) << "only the rectangle changes";
    }

    DibCanvas untouched(5, 4, kWhite);
    // A null source must leave the canvas alone rather than fail.
    CZaraDrawManager(untouched.DC()).DrawRotated(CRect(0, 0, 5, 4), nullptr, FALSE);
    EXPECT_EQ(0, untouched.CountNot(kWhite, 0));
}

// ---------------------------------------------------------------------------
// Shadows

class DrawManagerShadow : public ::testing::Test {
protected:
    void SetUp() override { m_bSavedLayered = g_globalData.m_bLayeredWindows; }
    void TearDown() override
    {
        // Both the flag and the renderer outlive the test, so a renderer left registered would
        // take over the shadows of later tests.
        g_globalData.m_bLayeredWindows = m_bSavedLayered;
        zara::SetShadowRenderer(nullptr);
    }
    BOOL m_bSavedLayered = FALSE;
};

TEST_F(DrawManagerShadow, DepthOneShadowPixelsLieWhereTheirRowsAndColumnsSay)
{
    // Shadow-area pixel (x, y) is drawn at area row y - 1, and at area
    // column W - x for a shadow on the left (W = 11 here).
    const COLORREF clrFaint = RGB(239, 239, 239);  // 100 %, then mixed with the base grey
    // Both greys fit three parts of the scaled white to one part of the base grey 192: (3 * 255 +
    // 192) / 4 = 239 and (3 * 127 + 192) / 4 = 143.
    const COLORREF clrDark = RGB(143, 143, 143);   // 50 %
    struct Case {
        const char* pszName;
        BOOL bRight;
        CPoint ptFaintBottom, ptFaintSide;
        int xRowFirst, xRowLast, yRow;  // the dark row
        // The left case mirrors the right one, an x becoming 14 - x: the faint pixel moves from
        // column 3 to 11, the dark column from 12 to 2, and the dark row from 4..11 to 3..10.
        int xColumn, yColumnFirst, yColumnLast;  // the dark column
    } cases[] = {
        {"right", TRUE, CPoint(3, 11), CPoint(12, 2), 4, 11, 11, 12, 3, 11},
        {"left", FALSE, CPoint(11, 11), CPoint(2, 2), 3, 10, 11, 2, 3, 11},
    };
    // Forces the per-pixel path; with layered windows on, the registered renderer is used instead.
    g_globalData.m_bLayeredWindows = FALSE;
    for (const Case& c : cases) {
        DibCanvas canvas(20, 20, kWhite);
        CZaraDrawManager dm(canvas.DC());
        EXPECT_TRUE(dm.DrawShadow(CRect(2, 2, 12, 12), 1, 100, 50, nullptr, nullptr, (COLORREF)-1, c.bRight));
        // A picture of the whole canvas, so that a shadow pixel in a wrong place fails as surely
        // as a lacking one.
        std::vector<std::vector<COLORREF>> expected(20, std::vector<COLORREF>(20, kWhite));
        expected[c.ptFaintBottom.y][c.ptFaintBottom.x] = clrFaint;
        expected[c.ptFaintSide.y][c.ptFaintSide.x] = clrFaint;
        for (int x = c.xRowFirst; x <= c.xRowLast; ++x)
            expected[c.yRow][x] = clrDark;
        for (int y = c.yColumnFirst; y <= c.yColumnLast; ++y)
            expected[y][c.xColumn] = clrDark;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                EXPECT_EQ(expected[y][x], canvas.Pixel(x, y)) << c.pszName << " at " << x << "," << y;
    }
}

TEST_F(DrawManagerShadow, DepthAsLargeAsTheRectangleDrawsNothing)
{
    DibCanvas canvas(20, 20, kWhite);
    // The rectangle is 4 pixels high and the depth is 4, which leaves no room for a shadow. That
    // counts as success, not as an error.
    EXPECT_TRUE(CZaraDrawManager(canvas.DC()).DrawShadow(CRect(2, 2, 12, 6), 4));
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
}

TEST_F(DrawManagerShadow, SavedStripsAreRestoredInsteadOfDrawnAgain)
{
    g_globalData.m_bLayeredWindows = FALSE;
    DibCanvas canvas(20, 20, kWhite);
    CBitmap bmpBottom, bmpRight;
    CZaraDrawManager dm(canvas.DC());
    // The bitmaps come in empty, so this call draws the shadow and stores its strips in them.
    EXPECT_TRUE(dm.DrawShadow(CRect(2, 2, 12, 12), 1, 100, 50, &bmpBottom, &bmpRight));
    ASSERT_NE(nullptr, bmpBottom.GetSafeHandle());
    ASSERT_NE(nullptr, bmpRight.GetSafeHandle());
    const COLORREF clrShadow = canvas.Pixel(12, 5);

    // Shading the red canvas afresh could not give the grey obtained from white, so an equal
    // colour proves that the saved strip was put back.
    canvas.Fill(kRed);
    EXPECT_TRUE(dm.DrawShadow(CRect(2, 2, 12, 12), 1, 100, 50, &bmpBottom, &bmpRight));
    EXPECT_EQ(clrShadow, canvas.Pixel(12, 5));
    EXPECT_EQ(kRed, canvas.Pixel(5, 5));  // the rectangle itself is not touched
}

TEST_F(DrawManagerShadow, LayeredSystemsDrawThroughTheRegisteredRenderer)
{
    struct Call {
        CRect rect;
        int nDepth, nMin, nMax;
        COLORREF clrBase;
    };
    // The renderer below captures nothing and can reach the list only because it is static.
    // Clearing it keeps a repeated run from counting old calls.
    static std::vector<Call> s_calls;
    s_calls.clear();
    zara::SetShadowRenderer([](CDC&, const CRect& r, int d, COLORREF base, int nMin, int nMax, BOOL) {
        s_calls.push_back({r, d, nMin, nMax, base});
        return TRUE;
    });
    g_globalData.m_bLayeredWindows = TRUE;
    DibCanvas canvas(20, 20, kWhite);
    EXPECT_TRUE(CZaraDrawManager(canvas.DC()).DrawShadow(CRect(2, 2, 12, 12), 3, 90, 40));
    ASSERT_EQ(1u, s_calls.size());
    // The renderer gets the rectangle moved by one pixel right and down. The percentages are
    // turned round from brightness to strength: 100 - 90 = 10 and 100 - 40 = 60.
    EXPECT_EQ(CRect(3, 3, 13, 13), s_calls[0].rect);
    EXPECT_EQ(3, s_calls[0].nDepth);
    EXPECT_EQ(10, s_calls[0].nMin);
    EXPECT_EQ(60, s_calls[0].nMax);
    // No base colour was passed, so this is the default grey.
    EXPECT_EQ(RGB(192, 192, 192), s_calls[0].clrBase);
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));  // no per-pixel shadow
}

TEST(DrawManagerShadowBitmap, DiscOfSideSevenForDepthOne)
{
    HBITMAP h = CZaraDrawManager::PrepareShadowBitmap(1, (COLORREF)-1, 0, 50, 1.0, 0.25);
    ASSERT_NE(nullptr, h);
    DIBSECTION ds = {};
    ::GetObject(h, sizeof(ds), &ds);
    EXPECT_EQ(7, ds.dsBm.bmWidth);
    EXPECT_EQ(7, ds.dsBm.bmHeight);
    const DWORD* p = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // Three of the corners, at indexes 0, 6 and 48 of the 49 pixels; they lie outside the disc and
    // stay fully transparent.
    EXPECT_EQ(0u, p[0]);
    EXPECT_EQ(0u, p[6]);
    EXPECT_EQ(0u, p[48]);
    const DWORD centre = p[3 * 7 + 3];
    // The centre has the full 50 % opacity, 255 / 2 = 127, and its colour is premultiplied by
    // that.
    EXPECT_EQ(127u, centre >> 24);
    EXPECT_EQ(24u, centre & 0xFF);  // 192 * 0.25 * 0.5
    ::DeleteObject(h);
    // A depth of 0 has no shadow to build, so there is no bitmap to free.
    EXPECT_EQ(nullptr, CZaraDrawManager::PrepareShadowBitmap(0, (COLORREF)-1, 0, 50));
}

// ---------------------------------------------------------------------------
// Primitives, with AlphaBlend bound and unbound

class DrawManagerPrimitives : public ::testing::TestWithParam<bool> {
protected:
    // The parameter is applied while the fixture is built, so the binding holds for the whole test
    // body and ends with the fixture.
    DrawManagerPrimitives() : m_alphaBlend(GetParam()) {}
    ScopedAlphaBlend m_alphaBlend;
};

// Counts exact matches only; a blended edge pixel does not count as the colour.
int CountColor(const DibCanvas& canvas, COLORREF clr)
{
    int n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            n += canvas.Pixel(x, y) == clr;
    return n;
}

TEST_P(DrawManagerPrimitives, LinePixelCounts)
{
    struct Case {
        // Both end points are drawn, so 0 to 3 gives 4 pixels, and a steep line gives one per row:
        // 0 to 6 is 7. A line of no length draws nothing. The last case spans 24 pixels, of which
        // its dash style sets 18.
        int x1, y1, x2, y2, nStyle, nPixels;
    } cases[] = {
        {0, 0, 3, 0, 0, 4}, {5, 5, 5, 5, 0, 0}, {0, 0, 4, 4, 0, 5},
        {0, 0, 2, 6, 0, 7}, {9, 0, 0, 0, 0, 10}, {0, 0, 23, 0, 1, 18},
    };
    for (const Case& c : cases) {
        DibCanvas canvas(30, 10, kWhite);
        CZaraDrawManager(canvas.DC()).DrawLine(c.x1, c.y1, c.x2, c.y2, kBlue, c.nStyle);
        EXPECT_EQ(c.nPixels, CountColor(canvas, kBlue)) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        // Equal to the count of blue pixels, so the line has no blended pixels beside it.
        EXPECT_EQ(c.nPixels, canvas.CountNot(kWhite, 0));
    }
    DibCanvas canvas(30, 10, kWhite);
    // The colour -1 stands for "no colour" and draws nothing.
    CZaraDrawManager(canvas.DC()).DrawLine(0, 0, 29, 9, (COLORREF)-1);
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
}

TEST_P(DrawManagerPrimitives, DashStyleTwoSetsTwoOfEveryFivePixels)
{
    DibCanvas canvas(12, 2, kWhite);
    // The line has ten pixels, 0 to 9, which makes two periods of five: 0 and 1 set, 2 to 4 clear,
    // then 5 and 6 set.
    CZaraDrawManager(canvas.DC()).DrawLine(0, 1, 9, 1, kBlue, 2);
    std::vector<int> set;
    for (int x = 0; x < 12; ++x)
        if (canvas.Pixel(x, 1) == kBlue)
            set.push_back(x);
    EXPECT_EQ((std::vector<int>{0, 1, 5, 6}), set);
    EXPECT_TRUE(CZaraDrawManager::GetDashPatternBit(1, 18));
    EXPECT_FALSE(CZaraDrawManager::GetDashPatternBit(1, 17));
    EXPECT_TRUE(CZaraDrawManager::GetDashPatternBit(3, 12));
    EXPECT_FALSE(CZaraDrawManager::GetDashPatternBit(3, 15));
    EXPECT_TRUE(CZaraDrawManager::GetDashPatternBit(4, 22));
    EXPECT_FALSE(CZaraDrawManager::GetDashPatternBit(7, 22));
}

TEST_P(DrawManagerPrimitives, AntiAliasedHorizontalLineCoverage)
{
    DibCanvas canvas(14, 10, kWhite);
    // The line is centred on row 5 and one pixel thick, so it fills that row without spilling into
    // row 6. It ends in the middle of columns 0 and 10, which get half coverage: about 128 over
    // white.
    CZaraDrawManager(canvas.DC()).DrawLineA(0, 5, 10, 5, kBlue);
    for (int x = 1; x <= 9; ++x) {
        EXPECT_EQ(kBlue, canvas.Pixel(x, 5)) << x;
        EXPECT_EQ(kWhite, canvas.Pixel(x, 6)) << x;
    }
    EXPECT_TRUE(DibCanvas::Near(RGB(128, 128, 255), canvas.Pixel(0, 5), 2));
    EXPECT_TRUE(DibCanvas::Near(RGB(128, 128, 255), canvas.Pixel(10, 5), 2));
    EXPECT_EQ(kWhite, canvas.Pixel(11, 5));
}

// A line whose ends lie far outside the device range (a zoomed chart) is
// drawn where it crosses the surface, straight and solid.
TEST_P(DrawManagerPrimitives, AntiAliasedLinesReachingFarOffAreDrawnWhereTheyCross)
{
    // These coordinates do not fit a 32-bit integer, so the line has to be cut to the surface
    // before it becomes device pixels. The second case also runs from right to left, and its near
    // end, at -3, is still off the canvas.
    const struct {
        double x1, y1, x2, y2;
        int nColumn;  // -1: a row at y = 5
    } cases[] = {
        {-1e12, 5, 1e12, 5, -1},
        {1e15, 5, -3, 5, -1},
        {6, -1e10, 6, 1e10, 6},
    };
    for (const auto& c : cases) {
        DibCanvas canvas(14, 10, kWhite);
        CZaraDrawManager(canvas.DC()).DrawLineA(c.x1, c.y1, c.x2, c.y2, kBlue);
        if (c.nColumn < 0) {
            for (int x = 0; x < 14; ++x)
                EXPECT_EQ(kBlue, canvas.Pixel(x, 5)) << c.x1 << " at " << x;
        } else {
            for (int y = 0; y < 10; ++y)
                EXPECT_EQ(kBlue, canvas.Pixel(c.nColumn, y)) << c.y1 << " at " << y;
        }
    }
    // Nothing is drawn for ends that are no numbers.
    DibCanvas canvas(14, 10, kWhite);
    CZaraDrawManager(canvas.DC()).DrawLineA(0, 5, std::numeric_limits<double>::quiet_NaN(), 5, kBlue);
    for (int x = 0; x < 14; ++x)
        EXPECT_EQ(kWhite, canvas.Pixel(x, 5)) << x;
}

// A dashed line drawn under a clip (a partial repaint) keeps the dashes the
// whole line has there.
TEST_P(DrawManagerPrimitives, ADashedLineUnderAClipKeepsItsDashes)
{
    for (int nStyle = 1; nStyle <= 4; ++nStyle) {
        DibCanvas whole(60, 10, kWhite), part(60, 10, kWhite);
        CZaraDrawManager(whole.DC()).DrawLineA(5, 5, 55, 5, kBlue, nStyle);
        // The clip starts 25 pixels into the line. If the dash pattern began again at the clip
        // edge, the two canvases would differ.
        part.DC().IntersectClipRect(30, 0, 60, 10);
        CZaraDrawManager(part.DC()).DrawLineA(5, 5, 55, 5, kBlue, nStyle);
        // Stops before column 55, where the line ends, so the end pixel is not part of the
        // comparison.
        for (int x = 30; x < 55; ++x)
            EXPECT_EQ(whole.Pixel(x, 5), part.Pixel(x, 5)) << "style " << nStyle << " at " << x;
    }
}

TEST_P(DrawManagerPrimitives, RectanglesFramesAndFills)
{
    DibCanvas one(3, 3, kWhite);
    // A 1 x 1 rectangle is all border: one pixel in the line colour, although opposite edges fall
    // on it.
    CZaraDrawManager(one.DC()).DrawRect(CRect(1, 1, 2, 2), (COLORREF)-1, kBlue);
    EXPECT_EQ(1, one.CountNot(kWhite, 0));
    EXPECT_EQ(kBlue, one.Pixel(1, 1));

    DibCanvas three(5, 5, kWhite);
    CZaraDrawManager(three.DC()).DrawRect(CRect(1, 1, 4, 4), kRed, kBlue);
    // A 3 x 3 rectangle has 8 border pixels and 1 inside. The total of 9 shows that right and
    // bottom are exclusive.
    EXPECT_EQ(8, CountColor(three, kBlue));
    EXPECT_EQ(kRed, three.Pixel(2, 2));
    EXPECT_EQ(9, three.CountNot(kWhite, 0));

    // Without a fill the interior keeps the background.
    DibCanvas frame(6, 6, kWhite);
    CZaraDrawManager(frame.DC()).DrawRect(CRect(0, 0, 6, 6), (COLORREF)-1, kBlue);
    // The border of a 6 x 6 square is 4 * 6 - 4 = 20 pixels, since corners count once, and 36 - 20
    // = 16 remain inside.
    EXPECT_EQ(20, CountColor(frame, kBlue));
    EXPECT_EQ(16, CountColor(frame, kWhite));
}

TEST_P(DrawManagerPrimitives, DottedRectangles)
{
    DibCanvas line(8, 3, kWhite);
    // A rectangle one pixel high becomes a single dotted line that sets every second pixel and
    // begins with a gap.
    CZaraDrawManager(line.DC()).DrawDottedRect(CRect(0, 1, 6, 2), kBlue);
    std::vector<int> set;
    for (int x = 0; x < 8; ++x)
        if (line.Pixel(x, 1) == kBlue)
            set.push_back(x);
    EXPECT_EQ((std::vector<int>{1, 3, 5}), set);
    EXPECT_EQ(3, line.CountNot(kWhite, 0));

    DibCanvas box(6, 6, kWhite);
    CZaraDrawManager(box.DC()).DrawDottedRect(CRect(0, 0, 6, 6), kBlue);
    EXPECT_EQ(kWhite, box.Pixel(2, 2));
    EXPECT_EQ(kWhite, box.Pixel(0, 0));
    EXPECT_EQ(kBlue, box.Pixel(1, 0));
    // The dots are no plain checkerboard over x + y: (0, 0) is clear while (0, 4) is set.
    EXPECT_EQ(kBlue, box.Pixel(0, 4));
}

TEST_P(DrawManagerPrimitives, EllipsesNeedMoreThanTwoPixels)
{
    DibCanvas small(5, 5, kWhite);
    // The first rectangle is 2 x 3 and the second 3 x 2; one side of two pixels is enough to draw
    // nothing.
    CZaraDrawManager(small.DC()).DrawEllipse(CRect(1, 1, 3, 4), kRed, kBlue);
    CZaraDrawManager(small.DC()).DrawEllipse(CRect(1, 1, 4, 3), kRed, kBlue);
    EXPECT_EQ(0, small.CountNot(kWhite, 0));

    DibCanvas four(4, 4, kWhite);
    CZaraDrawManager(four.DC()).DrawEllipse(CRect(0, 0, 4, 4), kRed, (COLORREF)-1);
    // Rows 0 and 1 are compared with rows 3 and 2, so the test asks for symmetry without fixing
    // how the edge is blended.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(four.Pixel(x, y), four.Pixel(x, 3 - y)) << x << "," << y;
    EXPECT_TRUE(DibCanvas::Near(kRed, four.Pixel(1, 1), 1));
}

TEST_P(DrawManagerPrimitives, ArcQuartersAndFlatArcs)
{
    auto changedIn = [](const DibCanvas& c, const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += c.Pixel(x, y) != kWhite;
        return n;
    };
    // The centre is at 10, and the regions leave out columns and rows 9 to 11. Arc ends that blend
    // slightly across an axis are therefore not counted in the wrong quarter.
    const CRect upperRight(12, 0, 21, 9), upperLeft(0, 0, 9, 9), lower(0, 12, 21, 21);

    DibCanvas ccw(21, 21, kWhite);
    // Angles start at the right and 90 is the top, so the way from 0 to 90 against the clock
    // crosses just the upper right quarter.
    CZaraDrawManager(ccw.DC()).DrawArc(CRect(0, 0, 21, 21), 0, 90, FALSE, kBlue);
    EXPECT_GT(changedIn(ccw, upperRight), 0);
    EXPECT_EQ(0, changedIn(ccw, upperLeft));
    EXPECT_EQ(0, changedIn(ccw, lower));

    DibCanvas cw(21, 21, kWhite);
    // The same angles taken clockwise go the long way round, through the lower half and the upper
    // left, and leave the upper right empty.
    CZaraDrawManager(cw.DC()).DrawArc(CRect(0, 0, 21, 21), 0, 90, TRUE, kBlue);
    EXPECT_EQ(0, changedIn(cw, upperRight));
    EXPECT_GT(changedIn(cw, upperLeft), 0);
    EXPECT_GT(changedIn(cw, lower), 0);

    DibCanvas flat(12, 4, kWhite);
    // At a height of 2 the arc collapses to a straight line along row 1. Both ends are included,
    // so columns 0 to 10 make 11 pixels.
    CZaraDrawManager(flat.DC()).DrawArc(CRect(0, 0, 10, 2), 0, 180, FALSE, kBlue);
    EXPECT_EQ(11, CountColor(flat, kBlue));
    EXPECT_EQ(kBlue, flat.Pixel(0, 1));
    EXPECT_EQ(kBlue, flat.Pixel(10, 1));
}

TEST_P(DrawManagerPrimitives, CheckMarkStaysInsideItsRectangle)
{
    for (BOOL bGlass : {FALSE, TRUE}) {
        CZaraToolBarImages::s_bIsDrawOnGlass = bGlass;
        DibCanvas canvas(20, 20, kWhite);
        CZaraDrawManager(canvas.DC()).DrawCheckMark(CRect(4, 4, 14, 14), kBlue, 2);
        // Cleared before the checks, because an ASSERT below leaves the test at once and would
        // otherwise leave the flag set for later tests.
        CZaraToolBarImages::s_bIsDrawOnGlass = FALSE;
        EXPECT_GT(canvas.CountNot(kWhite, 0), 8) << bGlass;
        // The rectangle spans 4 to 13, and the mark may reach a little past it: columns 3 to 16
        // and rows 2 to 16 are allowed to change.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (x < 3 || y < 2 || x > 16 || y > 16) {
                    ASSERT_EQ(kWhite, canvas.Pixel(x, y)) << bGlass << " " << x << "," << y;
                }
    }
}

INSTANTIATE_TEST_SUITE_P(AlphaBlend, DrawManagerPrimitives, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two runs in the test output; Google Test accepts only
                             // letters, digits and underscores here, and the names must differ.
                             return info.param ? "Bound" : "Unbound";
                         });

}  // namespace
