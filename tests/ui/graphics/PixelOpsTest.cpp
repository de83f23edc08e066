/*
 * Checks the pixel routines against tiny bitmaps and tables whose results can be worked out by
 * hand. Many of the tests fill a Dib32, pass its handle to a zara function that changes the pixels
 * in place, and read them back through the same memory. Pixels are written as 0xAARRGGBB while a
 * COLORREF keeps red in its low byte, so take care which order an expected value is in. A key
 * colour of (COLORREF)-1 stands for no key.
 */
#include <gtest/gtest.h>

#include "CZaraColorLookupTable.h"
#include "CZaraColorTransferTable.h"
#include "CZaraDibScanlines.h"
#include "CZaraDrawManager.h"
#include "CZaraTransferFunction.h"
#include "ZaraPixelOps.h"

#include <vector>

namespace {

// A bottom-up 32-bit DIB whose pixels the test writes row by row from the top.
struct Dib32 {
    Dib32(int cx, int cy) : cx(cx), cy(cy)
    {
        void* p = nullptr;
        // The bitmap owns the memory behind p, so bits is valid only until the destructor deletes
        // h.
        h = CZaraDrawManager::CreateBitmap32(CSize(cx, cy), &p);
        bits = static_cast<DWORD*>(p);
    }
    ~Dib32() { ::DeleteObject(h); }
    // Rows are cx DWORDs apart because 32-bit rows need no padding. With cx = 3 and cy = 4, At(1,
    // 0) is bits[3 * 3 + 1] = bits[10], in the last memory row. Nothing checks the range, so x and
    // yTop must lie inside the bitmap.
    DWORD& At(int x, int yTop) { return bits[(cy - 1 - yTop) * cx + x]; }
    int cx, cy;
    HBITMAP h;
    DWORD* bits;
};

TEST(DibScanlines, RowsRunTopToBottomForBothOrientations)
{
    Dib32 up(3, 4);
    up.At(1, 0) = 0x11;
    up.At(2, 3) = 0x44;
    CZaraDibScanlines lines;
    ASSERT_TRUE(lines.Attach(up.h));
    EXPECT_TRUE(lines.IsBottomUp());
    EXPECT_EQ(4, lines.GetHeight());
    EXPECT_EQ(3, lines.GetWidth());
    EXPECT_EQ(0x11u, reinterpret_cast<DWORD*>(lines.GetFirstRow())[1]);
    EXPECT_EQ(0x44u, reinterpret_cast<DWORD*>(lines.GetLastRow())[2]);
    // Attach leaves the walk on row 0, and asking for the first or last row does not move it, so
    // three steps reach row 3 of 4.
    lines.NextRow();
    lines.NextRow();
    lines.NextRow();
    EXPECT_EQ(lines.GetLastRow(), lines.GetCurrentRow());

    // Raw top-down bits: the first row is the first in memory.
    DWORD raw[12] = {};
    raw[1] = 0x22;
    // Index 11 is row 3, column 2: 3 * 3 + 2.
    raw[11] = 0x33;
    // The arguments after the area are the height of the whole picture, the stride in bytes, the
    // bytes per pixel and the bottom-up flag. Attaching again replaces the earlier bitmap.
    ASSERT_TRUE(lines.Attach(reinterpret_cast<LPBYTE>(raw), SIZE{3, 4}, 4, 12, 4, FALSE));
    EXPECT_FALSE(lines.IsBottomUp());
    EXPECT_EQ(0x22u, reinterpret_cast<DWORD*>(lines.GetFirstRow())[1]);
    EXPECT_EQ(0x33u, reinterpret_cast<DWORD*>(lines.GetRow(3))[2]);
}

TEST(DibScanlines, RefusesWhatItCannotWalk)
{
    CZaraDibScanlines lines;
    EXPECT_FALSE(lines.Attach(nullptr));
    // CreateBitmap makes a device-dependent bitmap, which has no pixel memory to hand out as a DIB
    // section does.
    HBITMAP hMono = ::CreateBitmap(8, 8, 1, 1, nullptr);
    EXPECT_FALSE(lines.Attach(hMono));
    ::DeleteObject(hMono);
    BYTE bits[64] = {};
    EXPECT_FALSE(lines.Attach(nullptr, SIZE{4, 4}, 4, 16, 4, TRUE));
    EXPECT_FALSE(lines.Attach(bits, SIZE{4, 4}, 4, 8, 4, TRUE));   // stride below the width
    EXPECT_FALSE(lines.Attach(bits, SIZE{4, 4}, 2, 16, 4, TRUE));  // height below the area
    // The area starts at column 1, row 1: one stride of 16 bytes plus one pixel of 4. Its bottom
    // edge 3 is exclusive, so the last row is row 2.
    ASSERT_TRUE(lines.Attach(bits, RECT{1, 1, 3, 3}, 4, 16, 4, FALSE));
    EXPECT_EQ(bits + 16 + 4, lines.GetFirstRow());
    EXPECT_EQ(bits + 32 + 4, lines.GetLastRow());
    // A stride of 0 is derived from the area: 2 pixels of 4 bytes give 8. Row 1 from the top of 4
    // bottom-up rows is memory row 4 - 1 - 1 = 2.
    ASSERT_TRUE(lines.Attach(bits, RECT{0, 1, 2, 3}, 4, 0, 4, TRUE));  // stride = area width
    EXPECT_EQ(8, lines.GetStride());
    EXPECT_EQ(bits + 2 * 8, lines.GetFirstRow());  // bottom-up: row 1 from the top
    // The derived stride is again 8 bytes, but the area's right edge at column 3 needs 12.
    EXPECT_FALSE(lines.Attach(bits, RECT{1, 1, 3, 3}, 4, 0, 4, TRUE));  // rows too short
}

TEST(PixelOps, ClampPremultipliedPixel)
{
    // The largest channel, 200, exceeds the alpha of 100, so all three are scaled by 100 / 200.
    // Scaling them together keeps the hue, where cutting each one off would give 100, 100, 50.
    BYTE px[4] = {200, 100, 50, 100};
    zara::ClampPremultipliedPixel(px, 100);
    EXPECT_EQ(100, px[0]);
    EXPECT_EQ(50, px[1]);
    EXPECT_EQ(25, px[2]);
    BYTE ok[4] = {90, 10, 20, 100};
    zara::ClampPremultipliedPixel(ok, 100);
    EXPECT_EQ(90, ok[0]);
    BYTE opaque[4] = {200, 100, 50, 255};
    zara::ClampPremultipliedPixel(opaque, 255);
    EXPECT_EQ(200, opaque[0]);
}

TEST(PixelOps, ShadingTable)
{
    // Factors from 0 to 1 darken toward black and those from 1 to 2 lighten toward white. At 1.5
    // red goes from 100 to 100 + 155 * 0.5 = 177.5, cut to 177. At 1.004 the lift is below one
    // step in each channel, so the colour stays. Negative factors change nothing and those above 2
    // give white.
    const COLORREF clr = RGB(100, 150, 200);
    const struct {
        double dFactor;
        COLORREF expected;
    } cases[] = {
        {0.0, clr}, {1.0, RGB(0, 0, 0)}, {2.0, RGB(255, 255, 255)}, {0.5, RGB(50, 75, 100)},
        {1.5, RGB(177, 202, 227)}, {1.004, clr}, {-1.0, clr}, {3.0, RGB(255, 255, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, zara::ShadeColor(clr, c.dFactor)) << c.dFactor;
}

TEST(PixelOps, ShadeBitmapSkipsTransparentAndAlphaFreePixels)
{
    Dib32 dib(3, 1);
    dib.At(0, 0) = 0xFF649600 | 0xC8;  // (R 100, G 150, B 200), opaque
    dib.At(1, 0) = 0x00649600 | 0xC8;  // alpha 0: left alone
    dib.At(2, 0) = 0x80404040;         // half alpha, premultiplied grey
    ASSERT_TRUE(zara::ShadeBitmap(dib.h, (COLORREF)-1, FALSE, 1.5));
    // The same 177, 202, 227 as in ShadingTable, now in DIB order.
    EXPECT_EQ(0xFFB1CAE3u, dib.At(0, 0));
    EXPECT_EQ(0x006496C8u, dib.At(1, 0));
    // Shaded toward white, then clamped back under its alpha.
    const DWORD px = dib.At(2, 0);
    EXPECT_EQ(0x80u, px >> 24);
    // Grey 64 shaded by 1.5 would be about 159, above the alpha of 128. One step of rounding is
    // allowed.
    for (int shift : {0, 8, 16}) {
        EXPECT_GE((px >> shift) & 0xFF, 127u);
        EXPECT_LE((px >> shift) & 0xFF, 128u);
    }

    Dib32 keyed(2, 1);
    keyed.At(0, 0) = 0x00FF00FF;
    keyed.At(1, 0) = 0x00102030;
    // With TRUE the alpha byte is ignored, so the second pixel turns black although its alpha is
    // 0. The key colour has equal red and blue, so it reads the same as COLORREF and as DIB pixel.
    ASSERT_TRUE(zara::ShadeBitmap(keyed.h, RGB(255, 0, 255), TRUE, 1.0));
    EXPECT_EQ(0x00FF00FFu, keyed.At(0, 0));
    EXPECT_EQ(0u, keyed.At(1, 0) & 0xFFFFFF);
    EXPECT_FALSE(zara::ShadeBitmap(nullptr, (COLORREF)-1, FALSE, 1.0));
}

TEST(PixelOps, GreyingTable)
{
    // The weights are the usual 0.299, 0.587 and 0.114 for red, green and blue: 255 * 0.299 = 76.
    // The lightness multiplies the result, which stops at 255.
    const struct {
        COLORREF clr;
        double dLightness;
        BYTE expected;
    } cases[] = {
        {RGB(255, 0, 0), 1.0, 76}, {RGB(0, 255, 0), 1.0, 149}, {RGB(0, 0, 255), 1.0, 29},
        {RGB(255, 255, 255), 1.0, 255}, {RGB(255, 255, 255), 2.0, 255},
        {RGB(100, 100, 100), 0.5, 50}, {RGB(100, 100, 100), 1.5, 150}, {RGB(10, 20, 30), 0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.expected, zara::GrayValue(GetRValue(c.clr), GetGValue(c.clr), GetBValue(c.clr),
                                                c.dLightness), 1)
            << std::hex << c.clr << " " << c.dLightness;

    Dib32 dib(2, 1);
    dib.At(0, 0) = 0xFFFF0000;
    dib.At(1, 0) = 0x000000FF;
    ASSERT_TRUE(zara::GrayBitmap(dib.h, (COLORREF)-1, FALSE));
    EXPECT_EQ(0xFF4C4C4Cu, dib.At(0, 0));
    EXPECT_EQ(0x000000FFu, dib.At(1, 0));
    // The flag makes the alpha-free pixel count too: blue 255 becomes 29, or 0x1D, and its alpha
    // stays 0.
    ASSERT_TRUE(zara::GrayBitmap(dib.h, (COLORREF)-1, TRUE));
    EXPECT_EQ(0x001D1D1Du, dib.At(1, 0));
}

TEST(PixelOps, LookupTablesColorizeAndMap)
{
    CZaraColorLookupTable table;
    // A fresh table maps each value to itself, and colourizing by 0 percent must leave it so.
    EXPECT_EQ(77, table.Red(77));
    table.Colorize(RGB(255, 0, 0), 0);
    EXPECT_EQ(77, table.Green(77));
    table.Colorize(RGB(255, 0, 0), 100);
    // Mid grey takes the colour's own luma: a red of lightness 0.299.
    EXPECT_GT(table.Red(128), table.Green(128));
    EXPECT_EQ(table.Green(128), table.Blue(128));
    // Black and white keep their places even at full strength.
    EXPECT_EQ(255, table.Red(255));
    EXPECT_EQ(0, table.Red(0));

    Dib32 dib(1, 1);
    dib.At(0, 0) = 0xFF808080;
    ASSERT_TRUE(zara::ApplyColorLookupTable(dib.h, (COLORREF)-1, FALSE, table, TRUE));
    const DWORD px = dib.At(0, 0);
    EXPECT_EQ(table.Red(128), (px >> 16) & 0xFF);
    EXPECT_EQ(table.Blue(128), px & 0xFF);
}

TEST(PixelOps, TransferFunctionTables)
{
    CZaraTransferFunction f;
    f.SetInput(0, 255, 1);
    CArray<double, double> out;
    f.Calculate(out);
    EXPECT_EQ(0, out.GetSize());

    // The points go in from right to left; the straight line that comes out shows that the order
    // of adding does not matter.
    f.AddPoint(255, 255);
    f.AddPoint(0, 0);
    f.Calculate(out);
    ASSERT_EQ(256, out.GetSize());
    for (int i = 0; i < 256; ++i)
        ASSERT_DOUBLE_EQ(i, out[i]);

    f.RemoveAll();
    f.AddPoint(10, 50);
    f.AddPoint(11, 60);
    // A repeated point is not stored twice. Inputs before the first point take its value, 50, and
    // those past the last take 60.
    f.AddPoint(11, 60);
    EXPECT_EQ(2, f.GetPointCount());
    f.Calculate(out);
    ASSERT_EQ(256, out.GetSize());
    EXPECT_EQ(50, out[0]);
    EXPECT_EQ(50, out[10]);
    EXPECT_EQ(60, out[11]);
    EXPECT_EQ(60, out[255]);

    // An input range without width must empty the array, which still holds 256 values from the
    // call before.
    f.SetInput(0, 0, 1);
    f.AddPoint(0, 1);
    f.Calculate(out);
    EXPECT_EQ(0, out.GetSize());

    // The table has 256 entries at most, one for each byte value.
    CZaraColorTransferTable table(300);
    EXPECT_EQ(256, table.GetCount());
    table.Red().AddPoint(0, 255);
    table.Red().AddPoint(255, 0);
    // A single point gives a constant curve, hence 7 at input 10. Red falls from 255 to 0, so
    // input 10 gives 245.
    table.Green().AddPoint(0, 7);
    table.Blue().AddPoint(0, 0);
    table.Blue().AddPoint(255, 255);
    table.Calculate();
    const BYTE* p = table.GetTable();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(10, p[4 * 10 + 0]);   // blue
    EXPECT_EQ(7, p[4 * 10 + 1]);    // green
    EXPECT_EQ(245, p[4 * 10 + 2]);  // red
    EXPECT_EQ(0, p[4 * 10 + 3]);
}

TEST(PixelOps, RotationByAQuarter)
{
    Dib32 dib(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            dib.At(x, y) = (DWORD)(10 * y + x);
    for (BOOL bCcw : {TRUE, FALSE}) {
        HBITMAP h = zara::RotateBitmap90(dib.h, bCcw);
        ASSERT_NE(nullptr, h);
        DIBSECTION ds = {};
        ::GetObject(h, sizeof(ds), &ds);
        EXPECT_EQ(2, ds.dsBm.bmWidth);
        EXPECT_EQ(3, ds.dsBm.bmHeight);
        const DWORD* p = static_cast<const DWORD*>(ds.dsBm.bmBits);
        const DWORD* s = dib.bits;  // memory rows
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j) {
                // Both sides are indexed by memory row, so the picture's top row 0, 1, 2 is s[3]
                // to s[5]. For i = 0 and j = 0, the TRUE case expects s[2] = 12 at p[0], the FALSE
                // case s[0] = 10 at p[1].
                const DWORD src = bCcw ? s[i * 3 + (3 - 1 - j)] : s[i * 3 + j];
                const int xDst = bCcw ? i : 2 - 1 - i;
                EXPECT_EQ(src, p[j * 2 + xDst]) << bCcw << " " << i << "," << j;
            }
        ::DeleteObject(h);
    }
    EXPECT_EQ(nullptr, zara::RotateBitmap90(nullptr, TRUE));
}

TEST(PixelOps, LightenAndDarkenFactors)
{
    Dib32 dib(2, 1);
    dib.At(0, 0) = 0xFF808080;
    dib.At(1, 0) = 0x00808080;
    // A factor of 1.0 is neutral here, unlike in ShadeBitmap, where it gives black.
    EXPECT_TRUE(zara::LightenDarkenBitmap(dib.h, (COLORREF)-1, 1.0));
    EXPECT_EQ(0xFF808080u, dib.At(0, 0));
    EXPECT_TRUE(zara::LightenDarkenBitmap(dib.h, (COLORREF)-1, 1.5));
    // The part above 1.0 is the amount to lighten by. The low byte is red in one value and blue in
    // the other, which can be compared because the pixel is grey.
    EXPECT_EQ(CZaraDrawManager::LightenColor(RGB(128, 128, 128), 0.5, TRUE) & 0xFF,
              dib.At(0, 0) & 0xFF);
    EXPECT_EQ(0x00808080u, dib.At(1, 0));
    HBITMAP hMono = ::CreateBitmap(4, 4, 1, 1, nullptr);
    EXPECT_FALSE(zara::LightenDarkenBitmap(hMono, (COLORREF)-1, 0.5));
    ::DeleteObject(hMono);
}

TEST(PixelOps, IconWithoutAlphaTakesItsAlphaFromTheMask)
{
    // 4x4 icon: colour all blue; mask transparent (1) on the left half.
    BYTE andBits[4 * 4] = {};  // word-aligned rows of 1-bit pixels
    for (int y = 0; y < 4; ++y)
        andBits[y * 2] = 0xC0;  // pixels 0 and 1 set
    BYTE xorBits[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        xorBits[4 * i + 0] = 255;
        xorBits[4 * i + 1] = 0;
        xorBits[4 * i + 2] = 0;
        // Alpha is 0 throughout, so the colour bitmap alone cannot tell which pixels are visible.
        xorBits[4 * i + 3] = 0;
    }
    HBITMAP hMask = ::CreateBitmap(4, 4, 1, 1, andBits);
    HBITMAP hColor = ::CreateBitmap(4, 4, 1, 32, xorBits);
    ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
    // CreateIconIndirect copies both bitmaps, so they can be deleted straight away.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hMask);
    ::DeleteObject(hColor);
    ASSERT_NE(nullptr, hIcon);

    HBITMAP h = zara::CreateAlphaBitmapFromIcon(hIcon);
    ::DestroyIcon(hIcon);
    ASSERT_NE(nullptr, h);
    DIBSECTION ds = {};
    ::GetObject(h, sizeof(ds), &ds);
    EXPECT_EQ(32, ds.dsBm.bmBitsPixel);
    // All four rows are alike, so the checks hold whichever way up the result is stored.
    const DWORD* p = static_cast<const DWORD*>(ds.dsBm.bmBits);
    EXPECT_EQ(0x00u, p[0] >> 24);    // transparent where the mask is white
    EXPECT_EQ(0xFFu, p[3] >> 24);    // opaque where it is black
    EXPECT_EQ(0xFFu, p[3] & 0xFF);   // the colour survives
    ::DeleteObject(h);
    EXPECT_EQ(nullptr, zara::CreateAlphaBitmapFromIcon(nullptr));
}

}  // namespace
