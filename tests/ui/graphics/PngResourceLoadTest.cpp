#include "CZaraPngImage.h"

#include "PngFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cwctype>
#include <string>
#include <vector>

namespace png_load_test {

// The pixels of a DIB section, rows top first, each row's width * bytes per
// pixel (no padding), with its size and bit count.
struct Picture {
    int nWidth = 0, nHeight = 0, nBits = 0;
    BYTE* pBits = nullptr;
    std::vector<BYTE> rows;
};

Picture PictureOf(HBITMAP hbmp)
{
    Picture pic;
    DIBSECTION ds = {};
    if (hbmp == nullptr || ::GetObject(hbmp, sizeof(ds), &ds) != sizeof(ds))
        return pic;
    pic.nWidth = ds.dsBm.bmWidth;
    pic.nHeight = ds.dsBm.bmHeight;
    pic.nBits = ds.dsBm.bmBitsPixel;
    pic.pBits = static_cast<BYTE*>(ds.dsBm.bmBits);
    const size_t nRow = (size_t)pic.nWidth * (pic.nBits / 8);
    for (int y = 0; y < pic.nHeight; y++) {
        const int nSource = ds.dsBmih.biHeight > 0 ? pic.nHeight - 1 - y : y;
        const BYTE* p = pic.pBits + (size_t)nSource * ds.dsBm.bmWidthBytes;
        pic.rows.insert(pic.rows.end(), p, p + nRow);
    }
    return pic;
}

unsigned long CrcOf(const Picture& pic)
{
    return crc32(crc32(0, nullptr, 0), pic.rows.data(), (uInt)pic.rows.size());
}

const PngFixturePair& Fixture(const wchar_t* pszName)
{
    for (const PngFixturePair& pair : kPngFixturePairs)
        if (std::wstring(pair.pszName) == pszName)
            return pair;
    return kPngFixturePairs[0];
}

}  // namespace png_load_test

namespace pngc = png_load_test;


// A resource is decoded on every load: nothing is kept between loads, and
// each load is a bitmap of its own.
TEST(PngResourceLoad, ASecondLoadIsAnEqualBitmapOfItsOwn)
{
    const HINSTANCE hinst = ::GetModuleHandle(nullptr);
    // A 32-bit picture, a 24-bit one with padded rows, and the first again
    // after others.
    for (const wchar_t* pszName : {L"PNG_PAL8_TRNS", L"PNG_GREY8", L"PNG_RGB16", L"PNG_PAL8_TRNS"}) {
        const PngFixturePair& pair = pngc::Fixture(pszName);
        SCOPED_TRACE(CStringA(pszName).GetString());
        ASSERT_EQ(std::wstring(pszName), pair.pszName);

        CZaraPngImage first;
        ASSERT_TRUE(first.LoadFromResource(pszName, hinst));
        CZaraPngImage second;
        ASSERT_TRUE(second.LoadFromResource(pszName, hinst));

        pngc::Picture a = pngc::PictureOf(first), b = pngc::PictureOf(second);
        EXPECT_EQ(pair.nWidth, b.nWidth);
        EXPECT_EQ(pair.nHeight, b.nHeight);
        EXPECT_EQ(pair.nBits, b.nBits);
        EXPECT_EQ(pair.dwPixelsCrc, pngc::CrcOf(a));
        EXPECT_EQ(pair.dwPixelsCrc, pngc::CrcOf(b));
        EXPECT_EQ(a.rows, b.rows);

        // Each its own bitmap: drawing on one changes neither the other nor
        // what a third load gets.
        EXPECT_NE(first.GetSafeHandle(), second.GetSafeHandle());
        ASSERT_NE(a.pBits, b.pBits);
        memset(b.pBits, 0x11, (size_t)((b.nWidth * (b.nBits / 8) + 3) & ~3) * b.nHeight);
        memset(a.pBits, 0x22, 4);
        CZaraPngImage third;
        ASSERT_TRUE(third.LoadFromResource(pszName, hinst));
        EXPECT_EQ(pair.dwPixelsCrc, pngc::CrcOf(pngc::PictureOf(third)));
        EXPECT_EQ(0x11, pngc::PictureOf(second).rows.back());
        EXPECT_EQ(0x22, pngc::PictureOf(first).pBits[0]);
    }
}

TEST(PngResourceLoad, EachResourceGetsItsOwnPixels)
{
    const HINSTANCE hinst = ::GetModuleHandle(nullptr);
    // Twice round; the names also in other letter cases, as resource names
    // compare.
    for (int nRound = 0; nRound < 2; nRound++) {
        for (const PngFixturePair& pair : kPngFixturePairs) {
            std::wstring strName = pair.pszName;
            if (nRound == 1)
                for (wchar_t& c : strName)
                    c = (wchar_t)towlower(c);
            SCOPED_TRACE(CStringA(strName.c_str()).GetString());
            CZaraPngImage png;
            ASSERT_TRUE(png.LoadFromResource(strName.c_str(), hinst));
            const pngc::Picture pic = pngc::PictureOf(png);
            EXPECT_EQ(pair.nWidth, pic.nWidth);
            EXPECT_EQ(pair.nBits, pic.nBits);
            EXPECT_EQ(pair.dwPixelsCrc, pngc::CrcOf(pic));
        }
    }
    // The interlaced twins decode to the same pixels from other bytes.
    CZaraPngImage adam7;
    ASSERT_TRUE(adam7.LoadFromResource(L"PNG_GREY8_ADAM7", hinst));
    EXPECT_EQ(pngc::Fixture(L"PNG_GREY8").dwPixelsCrc, pngc::CrcOf(pngc::PictureOf(adam7)));
}

namespace png_load_test {

struct LoaderRun {
    int nWrong = 0;
};

DWORD WINAPI LoadEveryFixture(void* pv)
{
    LoaderRun* pRun = static_cast<LoaderRun*>(pv);
    const HINSTANCE hinst = ::GetModuleHandle(nullptr);
    for (int nRound = 0; nRound < 20; nRound++)
        for (const PngFixturePair& pair : kPngFixturePairs) {
            CZaraPngImage png;
            if (!png.LoadFromResource(pair.pszName, hinst) || CrcOf(PictureOf(png)) != pair.dwPixelsCrc)
                pRun->nWrong++;
        }
    return 0;
}

}  // namespace png_load_test

TEST(PngResourceLoad, LoadsFromSeveralThreadsGetTheirOwnRightPixels)
{
    pngc::LoaderRun runs[3];
    HANDLE threads[3] = {};
    for (int i = 0; i < 3; i++)
        threads[i] = ::CreateThread(nullptr, 0, &pngc::LoadEveryFixture, &runs[i], 0, nullptr);
    for (HANDLE h : threads) {
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(h, INFINITE));
        ::CloseHandle(h);
    }
    for (const pngc::LoaderRun& run : runs)
        EXPECT_EQ(0, run.nWrong);
}
