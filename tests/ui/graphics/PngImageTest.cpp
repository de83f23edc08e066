/*
 * Tests CZaraPngImage by loading, saving and damaging PNG data and looking at the DIB section that
 * results. MakePng builds streams from a PngChunks, Encode saves a bitmap to memory, and InfoOf
 * with PixelAt reads loaded pixels without regard to row order or padding. The interlace tests
 * take their images from the program's resources, as listed in kPngFixturePairs. Two tests also
 * watch what is written to the debug output, using the shared g_debugLines, which must be cleared
 * before each use.
 */
#include "CZaraPngImage.h"

#include "PngFixtures.h"
#include "ZaraDebugOutput.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <io.h>
#include <stdio.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Hand-made PNG streams, so that every colour type and chunk is under the
// test's control.
struct PngChunks {
    // The defaults describe 8-bit RGB, so a test sets only what differs.
    int nWidth = 0, nHeight = 0, nBitDepth = 8, nColorType = 2;
    // Three bytes per entry in the order R, G, B.
    std::vector<BYTE> palette;       // PLTE
    std::vector<BYTE> transparency;  // tRNS
    // Stored as gamma times 100000, the way the chunk holds it.
    DWORD dwGamma = 0;               // gAMA, 0 = none
    // MakePng does not compare the rows with the header. Their count and length must fit the size,
    // depth and colour type: an RGB row 2 pixels wide needs 6 bytes.
    std::vector<std::vector<BYTE>> rows;  // unfiltered row bytes
};

// PNG stores its integers with the high byte first, whatever the machine's own order.
void PutBE(std::vector<BYTE>& out, DWORD v)
{
    out.push_back((BYTE)(v >> 24));
    out.push_back((BYTE)(v >> 16));
    out.push_back((BYTE)(v >> 8));
    out.push_back((BYTE)v);
}

void PutChunk(std::vector<BYTE>& out, const char* type, const std::vector<BYTE>& data)
{
    // The length counts the data alone, while the checksum covers the type and the data. That is
    // why body is put together first and the length stays out of it.
    PutBE(out, (DWORD)data.size());
    std::vector<BYTE> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBE(out, (DWORD)crc32(0, body.data(), (uInt)body.size()));
}

std::vector<BYTE> MakePng(const PngChunks& c)
{
    std::vector<BYTE> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<BYTE> ihdr;
    PutBE(ihdr, (DWORD)c.nWidth);
    PutBE(ihdr, (DWORD)c.nHeight);
    ihdr.push_back((BYTE)c.nBitDepth);
    ihdr.push_back((BYTE)c.nColorType);
    // Compression, filter and interlace method. The last 0 means not interlaced, and these bring
    // the header to its fixed 13 bytes.
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    PutChunk(out, "IHDR", ihdr);
    // The order matters to a PNG reader: gAMA must come before PLTE, tRNS after PLTE, and all of
    // them before IDAT.
    if (c.dwGamma) {
        std::vector<BYTE> g;
        PutBE(g, c.dwGamma);
        PutChunk(out, "gAMA", g);
    }
    if (!c.palette.empty())
        PutChunk(out, "PLTE", c.palette);
    if (!c.transparency.empty())
        PutChunk(out, "tRNS", c.transparency);
    std::vector<BYTE> raw;
    for (const auto& row : c.rows) {
        // Each row in the packed data starts with a byte naming its filter. Without it the first
        // pixel byte would be taken for one.
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // compressBound gives the largest size that may be needed. compress2 puts the true size in
    // nPacked, and the resize cuts off the unused tail, which would otherwise end up in the chunk.
    uLongf nPacked = compressBound((uLong)raw.size());
    std::vector<BYTE> packed(nPacked);
    compress2(packed.data(), &nPacked, raw.data(), (uLong)raw.size(), 9);
    packed.resize(nPacked);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

struct DibInfo {
    int nWidth = 0, nHeight = 0, nBits = 0;
    const BYTE* pBits = nullptr;
    int nStride = 0;
};

DibInfo InfoOf(HBITMAP hbmp)
{
    DibInfo info;
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a DIB section. For other bitmaps or a null
    // handle the size differs, and the caller gets zeros and a null pBits.
    if (::GetObject(hbmp, sizeof(ds), &ds) != sizeof(ds))
        return info;
    info.nWidth = ds.dsBm.bmWidth;
    // Taken from the header because PixelAt tells the row order by the sign of this height.
    info.nHeight = ds.dsBmih.biHeight;
    info.nBits = ds.dsBm.bmBitsPixel;
    info.pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    info.nStride = ds.dsBm.bmWidthBytes;
    return info;
}

// Pixel (x, y) of a picture, y counted from the top, as B, G, R(, A).
const BYTE* PixelAt(const DibInfo& info, int x, int y)
{
    // A positive height means bottom-up: with height 2, y = 0 is memory row 1. The pointer leads
    // into the bitmap itself and is good only while that bitmap lives.
    int nRow = info.nHeight > 0 ? info.nHeight - 1 - y : y;
    return info.pBits + nRow * info.nStride + x * (info.nBits / 8);
}

// A bottom-up DIB section filled from top-down B, G, R(, A) pixels.
HBITMAP MakeDib(int nWidth, int nHeight, int nBits, const std::vector<BYTE>& pixels)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = (WORD)nBits;
    void* pv = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    DibInfo info = InfoOf(hbmp);
    const int nBpp = nBits / 8;
    for (int y = 0; y < nHeight; y++)
        for (int x = 0; x < nWidth; x++)
            memcpy(const_cast<BYTE*>(PixelAt(info, x, y)), &pixels[(y * nWidth + x) * nBpp], nBpp);
    return hbmp;
}

std::vector<BYTE> Encode(HBITMAP hbmp)
{
    CZaraPngImage png;
    png.Attach(hbmp);
    BYTE* pBuffer = nullptr;
    DWORD n = png.SaveToBuffer(pBuffer);
    // The callers delete the bitmap themselves, so it has to leave png before png is destroyed.
    png.Detach();
    // A failed save gives a length of 0 and a null buffer, which makes an empty vector, and free
    // accepts null. The callers notice the failure by the size.
    std::vector<BYTE> out(pBuffer, pBuffer + n);
    free(pBuffer);
    return out;
}

std::wstring TempPath(const wchar_t* name)
{
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

// What the C runtime's stderr received while fn ran.
std::string CaptureStderr(const std::function<void()>& fn)
{
    const std::wstring strPath = TempPath(L"ard_png_stderr.txt");
    FILE* pFile = _wfopen(strPath.c_str(), L"w+b");
    // fn is not run in this case. The text returned makes a comparison with an empty string fail,
    // so a test cannot pass without a capture.
    if (pFile == nullptr)
        return "(stderr could not be captured)";
    // Text still buffered from earlier belongs to the real stderr and must go out before the
    // switch.
    fflush(stderr);
    const int nSaved = _dup(2);
    // The switch is made on descriptor 2, below the stdio stream, so output that a library prints
    // to the C runtime's stderr is caught as well.
    _dup2(_fileno(pFile), 2);
    fn();
    // Whatever fn left in the buffer has to reach the file before descriptor 2 is put back, or it
    // would go to the console and be missing from the result.
    fflush(stderr);
    _dup2(nSaved, 2);
    _close(nSaved);
    std::string text;
    // Writing left the file position at the end, so reading starts with a step back.
    fseek(pFile, 0, SEEK_SET);
    for (int c; (c = fgetc(pFile)) != EOF;)
        text += (char)c;
    fclose(pFile);
    _wremove(strPath.c_str());
    return text;
}

// Filled by RecordDebugLine while it is installed through SetDebugOutput. A test clears it first,
// and puts the former procedure back before it checks the lines.
std::vector<std::wstring> g_debugLines;
void WINAPI RecordDebugLine(LPCWSTR lpszText) { g_debugLines.push_back(lpszText); }

}  // namespace

TEST(PngImage, RoundTripKeepsAlphaAndUnpremultiplies)
{
    // Premultiplied B, G, R, A: opaque red, half-transparent green (stored
    // 0x80 at alpha 0x80 = full green), fully transparent, opaque white.
    std::vector<BYTE> px = {0, 0, 255, 255, 0, 128, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255,
                            10, 20, 30, 255, 0, 0, 64, 64};
    HBITMAP hbmp = MakeDib(3, 2, 32, px);
    std::vector<BYTE> encoded = Encode(hbmp);
    ::DeleteObject(hbmp);
    ASSERT_GT(encoded.size(), 8u);
    // Byte 25 is the colour type: 8 bytes of signature, 8 of chunk length and type, 8 of width and
    // height, 1 of bit depth.
    EXPECT_EQ(6, encoded[25]) << "colour type RGBA";

    CZaraPngImage png;
    ASSERT_TRUE(png.LoadFromBuffer(encoded.data(), (UINT)encoded.size()));
    DibInfo info = InfoOf(png);
    ASSERT_EQ(32, info.nBits);
    EXPECT_EQ(3, info.nWidth);
    EXPECT_EQ(2, info.nHeight) << "bottom-up";
    // Saving divides the colour by the alpha, and loading does not multiply it back in. So green
    // 128 at alpha 128 returns as 255, and red 64 at alpha 64 also as 255.
    const BYTE expected[6][4] = {{0, 0, 255, 255}, {0, 255, 0, 128}, {0, 0, 0, 0},
                                 {255, 255, 255, 255}, {10, 20, 30, 255}, {0, 0, 255, 64}};
    for (int i = 0; i < 6; i++) {
        const BYTE* p = PixelAt(info, i % 3, i / 3);
        for (int c = 0; c < 4; c++)
            EXPECT_EQ(expected[i][c], p[c]) << "pixel " << i << " byte " << c;
    }
}

TEST(PngImage, RoundTripOf24BitImageKeepsPixels)
{
    std::vector<BYTE> px;
    for (int i = 0; i < 5 * 3; i++) {
        px.push_back((BYTE)(i * 17));
        px.push_back((BYTE)(255 - i * 5));
        px.push_back((BYTE)(i * 3));
    }
    HBITMAP hbmp = MakeDib(5, 3, 24, px);
    std::vector<BYTE> encoded = Encode(hbmp);
    ::DeleteObject(hbmp);
    ASSERT_GT(encoded.size(), 8u);
    EXPECT_EQ(2, encoded[25]) << "colour type RGB";

    CZaraPngImage png;
    ASSERT_TRUE(png.LoadFromBuffer(encoded.data(), (UINT)encoded.size()));
    DibInfo info = InfoOf(png);
    ASSERT_EQ(24, info.nBits);
    // Five pixels of 3 bytes are 15, rounded up to 16.
    EXPECT_EQ(16, info.nStride) << "rows padded to 4 bytes";
    // Only the 3 bytes of each pixel are compared, as the padding byte has no defined value.
    for (int i = 0; i < 15; i++)
        EXPECT_EQ(0, memcmp(PixelAt(info, i % 5, i / 5), &px[i * 3], 3)) << "pixel " << i;
}

TEST(PngImage, FileRoundTripAndTruncatedFileFailsCleanly)
{
    std::vector<BYTE> px(4 * 4 * 4, 0x40);
    HBITMAP hbmp = MakeDib(4, 4, 32, px);
    std::wstring path = TempPath(L"ard_png_trunc.png");
    {
        CZaraPngImage png;
        png.Attach(hbmp);
        ASSERT_TRUE(png.SaveToFile(path.c_str()));
    }
    {
        CZaraPngImage png;
        EXPECT_TRUE(png.LoadFromFile(path.c_str()));
        EXPECT_NE(nullptr, png.GetSafeHandle());
    }
    // Cut the file in the middle of its image data.
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The file is opened without sharing, so this also needs the save and the load above to have
    // closed it.
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // The last 20 bytes are the 12 of IEND, then the checksum and the final 4 data bytes of the
    // chunk before it.
    DWORD nSize = ::GetFileSize(h, nullptr);
    ::SetFilePointer(h, (LONG)(nSize - 20), nullptr, FILE_BEGIN);
    ::SetEndOfFile(h);
    ::CloseHandle(h);

    CZaraPngImage png;
    EXPECT_FALSE(png.LoadFromFile(path.c_str()));
    EXPECT_EQ(nullptr, png.GetSafeHandle());
    ::DeleteFileW(path.c_str());
}

TEST(PngImage, DamagedDataFails)
{
    PngChunks c;
    c.nWidth = 2;
    c.nHeight = 2;
    c.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    std::vector<BYTE> good = MakePng(c);
    CZaraPngImage check;
    // The undamaged stream must load, or the failures below would prove nothing about the damage.
    ASSERT_TRUE(check.LoadFromBuffer(good.data(), (UINT)good.size()));

    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> badSignature = good;
    badSignature[1] = 'Q';
    std::vector<BYTE> badCrc = good;
    // Offset 29: the signature takes 8 bytes, the chunk's length and type 8, its data 13. The
    // header's values stay intact and only the checksum is wrong.
    badCrc[8 + 8 + 13] ^= 0xFF;  // IHDR's CRC
    std::vector<BYTE> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<BYTE> signatureOnly(good.begin(), good.begin() + 8);
    Case cases[] = {{"bad signature", badSignature},
                    {"bad header CRC", badCrc},
                    {"truncated", truncated},
                    {"signature only", signatureOnly}};
    for (const Case& k : cases) {
        CZaraPngImage png;
        EXPECT_FALSE(png.LoadFromBuffer(k.bytes.data(), (UINT)k.bytes.size())) << k.what;
        // A failed load must leave no half-filled bitmap behind.
        EXPECT_EQ(nullptr, png.GetSafeHandle()) << k.what;
    }
    CZaraPngImage none;
    EXPECT_FALSE(none.LoadFromBuffer(nullptr, 0));
    EXPECT_FALSE(none.LoadFromFile(L"Z:\\no\\such\\file.png"));
    EXPECT_FALSE(none.LoadFromResourceId(65000));
}

TEST(PngImage, ColourTypesExpandToRgbOrRgba)
{
    struct Case {
        const char* what;
        PngChunks chunks;
        int nBits;
        // In DIB order B, G, R, A, whereas the PNG rows are in R, G, B order. For 24-bit results
        // the fourth value is not looked at.
        BYTE first[4];
    };
    PngChunks palette;
    palette.nWidth = 2;
    palette.nHeight = 1;
    palette.nColorType = 3;
    // Entry 0 is red and entry 1 blue. The first pixel uses entry 0, hence {0, 0, 255}.
    palette.palette = {255, 0, 0, 0, 0, 255};
    palette.rows = {{0, 1}};
    PngChunks paletteKeyed = palette;
    // One alpha value for two entries: entries past the end of tRNS count as opaque. The colour of
    // entry 0 is expected to survive at alpha 0.
    paletteKeyed.transparency = {0};  // entry 0 fully transparent
    PngChunks grey;
    grey.nWidth = 1;
    grey.nHeight = 1;
    grey.nColorType = 0;
    grey.rows = {{90}};
    PngChunks greyAlpha = grey;
    greyAlpha.nColorType = 4;
    greyAlpha.rows = {{90, 200}};
    PngChunks deep;
    deep.nWidth = 1;
    deep.nHeight = 1;
    deep.nBitDepth = 16;
    // Two bytes per channel, high byte first. Green 0xABCD becomes 0xAB or 0xAC depending on how
    // it is rounded, and the tolerance of 1 below accepts both.
    deep.rows = {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF}};
    Case cases[] = {
        {"palette", palette, 24, {0, 0, 255, 0}},
        {"palette with tRNS", paletteKeyed, 32, {0, 0, 255, 0}},
        {"grey", grey, 24, {90, 90, 90, 0}},
        {"grey with alpha", greyAlpha, 32, {90, 90, 90, 200}},
        {"16 bits per channel", deep, 24, {0xFF, 0xAC, 0x12, 0}},
    };
    for (const Case& k : cases) {
        std::vector<BYTE> bytes = MakePng(k.chunks);
        CZaraPngImage png;
        ASSERT_TRUE(png.LoadFromBuffer(bytes.data(), (UINT)bytes.size())) << k.what;
        DibInfo info = InfoOf(png);
        EXPECT_EQ(k.nBits, info.nBits) << k.what;
        const BYTE* p = PixelAt(info, 0, 0);
        for (int c = 0; c < k.nBits / 8; c++)
            EXPECT_NEAR(k.first[c], p[c], 1) << k.what << " byte " << c;
    }
}

TEST(PngImage, GammaChunkIsCorrectedForTheDisplay)
{
    PngChunks plain;
    plain.nWidth = 1;
    plain.nHeight = 1;
    plain.rows = {{128, 128, 128}};
    PngChunks linear = plain;
    linear.dwGamma = 100000;  // gamma 1.0: needs brightening for a 2.2 display
    CZaraPngImage a, b;
    std::vector<BYTE> pa = MakePng(plain), pb = MakePng(linear);
    ASSERT_TRUE(a.LoadFromBuffer(pa.data(), (UINT)pa.size()));
    ASSERT_TRUE(b.LoadFromBuffer(pb.data(), (UINT)pb.size()));
    // Without a gamma chunk the value must come through untouched.
    EXPECT_EQ(128, PixelAt(InfoOf(a), 0, 0)[1]);
    // 255 * (128 / 255) ^ (1 / 2.2) is about 186.
    EXPECT_NEAR(186, PixelAt(InfoOf(b), 0, 0)[1], 2);
}

TEST(PngImage, SavingShallowBitmapsFails)
{
    for (int nBits : {8, 16}) {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = 4;
        bmi.bmiHeader.biHeight = 4;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = (WORD)nBits;
        void* pv = nullptr;
        HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
        ASSERT_NE(nullptr, hbmp);
        CZaraPngImage png;
        png.Attach(hbmp);
        // An address that is not null, so that the check below shows SaveToBuffer clearing the
        // pointer even when it fails. Encode relies on this when it frees the buffer.
        BYTE* pBuffer = reinterpret_cast<BYTE*>(1);
        EXPECT_EQ(0u, png.SaveToBuffer(pBuffer)) << nBits;
        EXPECT_EQ(nullptr, pBuffer);
        std::wstring path = TempPath(L"ard_png_shallow.png");
        EXPECT_FALSE(png.SaveToFile(path.c_str()));
        ::DeleteFileW(path.c_str());
    }
    CZaraPngImage empty;
    BYTE* pBuffer = nullptr;
    EXPECT_EQ(0u, empty.SaveToBuffer(pBuffer));
}

TEST(PngImage, InterlacedImagesDecodeLikeTheirPlainTwins)
{
    // The fixtures are resources of the test program itself, so they must be linked into it.
    const HINSTANCE hinst = ::GetModuleHandle(nullptr);
    for (const PngFixturePair& pair : kPngFixturePairs) {
        SCOPED_TRACE(CStringA(pair.pszName).GetString());
        const std::wstring strAdam7 = std::wstring(pair.pszName) + L"_ADAM7";
        CZaraPngImage plain, adam7;
        ASSERT_TRUE(plain.LoadFromResource(pair.pszName, hinst));
        ASSERT_TRUE(adam7.LoadFromResource(strAdam7.c_str(), hinst));
        const DibInfo a = InfoOf(plain), b = InfoOf(adam7);
        // These checks stop the test before the row loop, which reads both bitmaps with the width,
        // height and row size of the first.
        ASSERT_EQ(pair.nWidth, a.nWidth);
        ASSERT_EQ(pair.nHeight, a.nHeight);
        ASSERT_EQ(pair.nBits, a.nBits);
        ASSERT_EQ(a.nWidth, b.nWidth);
        ASSERT_EQ(a.nHeight, b.nHeight);
        ASSERT_EQ(a.nBits, b.nBits);

        // Both against the pixels the image was made of, rows top first.
        const size_t nRowBytes = (size_t)a.nWidth * (a.nBits / 8);
        // crc32 with a null buffer returns the starting value. The sums then grow row by row from
        // the top, because the rows lie bottom-up in memory.
        uLong crcPlain = crc32(0, nullptr, 0), crcAdam7 = crcPlain;
        // Comparing the twins shows whether they differ from each other; the stored checksum also
        // catches an error that both share.
        int nDifferentRows = 0;
        for (int y = 0; y < a.nHeight; y++) {
            crcPlain = crc32(crcPlain, PixelAt(a, 0, y), (uInt)nRowBytes);
            crcAdam7 = crc32(crcAdam7, PixelAt(b, 0, y), (uInt)nRowBytes);
            if (memcmp(PixelAt(a, 0, y), PixelAt(b, 0, y), nRowBytes) != 0)
                ++nDifferentRows;
        }
        EXPECT_EQ(0, nDifferentRows);
        EXPECT_EQ(pair.dwPixelsCrc, crcPlain);
        EXPECT_EQ(pair.dwPixelsCrc, crcAdam7);
    }
}

TEST(PngImage, InterlacedImagesLoadWithoutAWord)
{
    const HINSTANCE hinst = ::GetModuleHandle(nullptr);
    g_debugLines.clear();
    const zara::DebugOutputProc pfnOld = zara::SetDebugOutput(RecordDebugLine);
    const std::string strConsole = CaptureStderr([hinst] {
        for (const PngFixturePair& pair : kPngFixturePairs) {
            CZaraPngImage png;
            EXPECT_TRUE(png.LoadFromResource((std::wstring(pair.pszName) + L"_ADAM7").c_str(), hinst));
        }
    });
    // Put back before the checks, so that later tests do not write into g_debugLines.
    zara::SetDebugOutput(pfnOld);
    EXPECT_EQ("", strConsole);
    EXPECT_TRUE(g_debugLines.empty()) << CStringA(g_debugLines.empty() ? L"" : g_debugLines[0].c_str()).GetString();
}

// libpng's warnings take libpng's own path: the image still loads, and the
// library's debug output hears nothing of them.
TEST(PngImage, LibpngWarningsTakeLibpngsOwnPath)
{
    PngChunks c;
    c.nWidth = 2;
    c.nHeight = 1;
    c.rows = {{10, 20, 30, 40, 50, 60}};
    std::vector<BYTE> bytes = MakePng(c);
    // A text chunk with a broken checksum after the header: an ancillary
    // chunk, so libpng warns, skips it and reads on.
    std::vector<BYTE> text;
    const char kText[] = "Comment\0damaged";
    // The literal holds a zero byte between keyword and text, so its length must come from sizeof;
    // strlen would stop after the keyword. The 1 taken off is the closing zero.
    PutChunk(text, "tEXt", std::vector<BYTE>(kText, kText + sizeof(kText) - 1));
    // The last byte of the chunk belongs to its checksum.
    text.back() ^= 0xFF;
    // Behind the signature of 8 bytes and the whole header chunk: 4 for length, 4 for type, 13 of
    // data and 4 of checksum make 25.
    bytes.insert(bytes.begin() + 8 + 25, text.begin(), text.end());

    g_debugLines.clear();
    const zara::DebugOutputProc pfnOld = zara::SetDebugOutput(RecordDebugLine);
    CZaraPngImage png;
    BOOL bLoaded = FALSE;
    const std::string strConsole =
        CaptureStderr([&] { bLoaded = png.LoadFromBuffer(bytes.data(), (UINT)bytes.size()); });
    zara::SetDebugOutput(pfnOld);

    EXPECT_TRUE(bLoaded);
    // The first pixel is R 10, G 20, B 30, and blue comes first in the DIB.
    EXPECT_EQ(30, PixelAt(InfoOf(png), 0, 0)[0]);
    EXPECT_TRUE(g_debugLines.empty()) << CStringA(g_debugLines.empty() ? L"" : g_debugLines[0].c_str()).GetString();
}

TEST(PngImage, HugeAncillaryChunkFailsQuickly)
{
    // A 13x11 image whose text chunk declares 1.7 GB of data (the fuzz
    // program's input that took forty seconds to refuse).
    static const BYTE kBytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x0B, 0x10, 0x00, 0x00, 0x00, 0x01, 0xA6, 0x4E, 0xB4,
        0x68, 0x68, 0x00, 0x00, 0x00, 0x69, 0x54, 0x58, 0x74, 0x54, 0x78, 0xDA, 0x63, 0x60, 0x60, 0xB0,
        0xB0, 0x60, 0x8C, 0x88, 0xA8, 0xA8, 0x60, 0x90, 0x91, 0x09, 0x09, 0x61, 0x9C, 0x32, 0xA5, 0xB2,
        0x82, 0x41, 0x47, 0x27, 0x22, 0xA2, 0xA5, 0x65, 0xC3, 0x06, 0x06, 0x3E, 0x3E, 0x2D, 0x2D, 0x37,
        0x37, 0x46, 0x27, 0x27, 0x1D, 0x20, 0x60, 0x32, 0x71, 0x71, 0x09, 0x09, 0x61, 0x10, 0x13, 0xD3,
        0xD0, 0xB0, 0xB2, 0xF2, 0xF1, 0x89, 0x8B, 0x2B, 0x28, 0x68, 0x6A, 0x02, 0x4A, 0x4A, 0x21, 0x01,
        0x26, 0x1D, 0x1D, 0x13, 0x13, 0x1B, 0x1B, 0x17, 0x17, 0x1F, 0x9F, 0xD0, 0x90, 0xD8, 0x18, 0x06,
        0x76, 0x76, 0x51, 0x51, 0x65, 0x65, 0x43, 0x43, 0x7B, 0x7B, 0x5F, 0x5F, 0x46, 0x79, 0x79, 0x21,
        0x38, 0x60, 0x92, 0x90, 0x90, 0x91, 0x51, 0x50, 0x50, 0x51, 0xD1, 0xD0, 0xD0, 0xD1, 0x61, 0x36,
        0x31, 0x91, 0x96, 0x96, 0x95, 0x95, 0x97, 0x57, 0x54, 0x54, 0x56, 0x66, 0x01, 0xC9, 0xC8, 0x41,
        0x01, 0x43, 0x7D, 0xFD, 0xC2, 0x85, 0x87, 0x0F, 0x3F, 0x7D, 0xCA, 0xC1, 0xAE, 0xA5, 0xC9, 0xC0,
        0xCD, 0x2D, 0x2C, 0x2C, 0x2D, 0xAD, 0xAC, 0xAC, 0xAD, 0x6D, 0x6C, 0x6C, 0x6D, 0xED, 0xEC, 0xEC,
        0xED, 0x1D, 0x1C, 0x1C, 0x1D, 0x9D, 0x9C, 0x9C, 0x9D, 0xCD, 0xA8, 0xA8, 0xC8, 0x85, 0x03, 0x30,
        0x89, 0x89, 0x49, 0x48, 0x48, 0x49, 0x81, 0xCC, 0x54, 0x50, 0x50, 0x52, 0x52, 0x51, 0x51, 0x53,
        0xD3, 0xD0, 0xD0, 0xD2, 0xD2, 0xD1, 0xD1, 0xD3, 0x63, 0x36, 0x32, 0x12, 0x16, 0x16, 0x11, 0x11,
        0x15, 0x15, 0x13, 0x13, 0x17, 0x97, 0x90, 0x90, 0x94, 0x94, 0x92, 0x92, 0x96, 0x96, 0x91, 0x91,
        0x95, 0x95, 0x93, 0x63, 0x11, 0x13, 0x13, 0xC0, 0x00, 0x82, 0x60, 0x12, 0x00, 0xAB, 0x82, 0x32,
        0x67, 0xF8, 0x97, 0xA9, 0x95, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60,
        0x82,
    };
    CZaraPngImage png;
    // The declared length is far beyond the few hundred bytes passed in, so the load must be
    // refused, with no bitmap left over.
    EXPECT_FALSE(png.LoadFromBuffer(kBytes, (UINT)sizeof(kBytes)));
    EXPECT_EQ(nullptr, png.GetSafeHandle());
}
