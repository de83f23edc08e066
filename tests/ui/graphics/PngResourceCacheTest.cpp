#include "CZaraPngImage.h"

#include "PngFixtures.h"
#include "ZaraPngResourceCache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cwctype>
#include <string>
#include <vector>

namespace png_cache_test {

namespace cache = zara::png_resource_cache;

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

// The bytes of a PNG resource of this program.
std::vector<BYTE> ResourceBytes(const wchar_t* pszName)
{
    const HINSTANCE hinst = ::GetModuleHandle(nullptr);
    HRSRC hres = ::FindResourceW(hinst, pszName, CZaraPngImage::GetResourceType());
    if (hres == nullptr)
        return {};
    const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(hinst, hres)));
    return std::vector<BYTE>(p, p + ::SizeofResource(hinst, hres));
}

}  // namespace png_cache_test

namespace pngc = png_cache_test;


class PngResourceCache : public ::testing::Test {
protected:
    void SetUp() override { pngc::cache::Clear(); }
    void TearDown() override { pngc::cache::Clear(); }
};

// A resource is decoded on every load: nothing is kept between loads, and
// each load is a bitmap of its own.
TEST_F(PngResourceCache, ASecondLoadIsAnEqualBitmapOfItsOwn)
{
    const HINSTANCE hinst = ::GetModuleHandle(nullptr);
    // A 32-bit picture, a 24-bit one with padded rows, and the first again
    // once the cache holds others.
    for (const wchar_t* pszName : {L"PNG_PAL8_TRNS", L"PNG_GREY8", L"PNG_RGB16", L"PNG_PAL8_TRNS"}) {
        const PngFixturePair& pair = pngc::Fixture(pszName);
        SCOPED_TRACE(CStringA(pszName).GetString());
        ASSERT_EQ(std::wstring(pszName), pair.pszName);

        CZaraPngImage first;
        ASSERT_TRUE(first.LoadFromResource(pszName, hinst));
        EXPECT_EQ(0u, pngc::cache::BytesHeld());
        CZaraPngImage second;
        ASSERT_TRUE(second.LoadFromResource(pszName, hinst));
        EXPECT_EQ(0u, pngc::cache::BytesHeld());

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

TEST_F(PngResourceCache, EachResourceGetsItsOwnPixels)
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

TEST_F(PngResourceCache, PixelsKeptForOtherBytesUnderTheNameAreNotServed)
{
    // As after a module is unloaded and another loaded at its address with
    // a resource of the same name: the cache holds the pixels of one
    // picture under the name of another.
    const HINSTANCE hinst = ::GetModuleHandle(nullptr);
    CZaraPngImage other;
    ASSERT_TRUE(other.LoadFromResource(L"PNG_PAL8_TRNS", hinst));
    const std::vector<BYTE> otherBytes = pngc::ResourceBytes(L"PNG_PAL8_TRNS");
    ASSERT_FALSE(otherBytes.empty());
    const LPCWSTR lpszType = CZaraPngImage::GetResourceType();
    const BYTE* pOther = otherBytes.data();
    const DWORD nOther = (DWORD)otherBytes.size();
    pngc::cache::Clear();
    pngc::cache::Keep(hinst, L"PNG_GREY8", lpszType, pOther, nOther, static_cast<HBITMAP>(other.GetSafeHandle()));
    HBITMAP hbmpStale = pngc::cache::CopyOf(hinst, L"PNG_GREY8", lpszType, pOther, nOther);
    ASSERT_NE(nullptr, hbmpStale);  // held, for those bytes
    ::DeleteObject(hbmpStale);

    CZaraPngImage png;
    ASSERT_TRUE(png.LoadFromResource(L"PNG_GREY8", hinst));
    EXPECT_EQ(24, pngc::PictureOf(png).nBits);
    EXPECT_EQ(pngc::Fixture(L"PNG_GREY8").dwPixelsCrc, pngc::CrcOf(pngc::PictureOf(png)));
    // Loading neither reads nor replaces what is kept.
    hbmpStale = pngc::cache::CopyOf(hinst, L"PNG_GREY8", lpszType, pOther, nOther);
    ASSERT_NE(nullptr, hbmpStale);
    EXPECT_EQ(pngc::PictureOf(other).rows, pngc::PictureOf(hbmpStale).rows);
    ::DeleteObject(hbmpStale);
    CZaraPngImage again;
    ASSERT_TRUE(again.LoadFromResource(L"PNG_GREY8", hinst));
    EXPECT_EQ(pngc::Fixture(L"PNG_GREY8").dwPixelsCrc, pngc::CrcOf(pngc::PictureOf(again)));
}

TEST_F(PngResourceCache, HeldBytesStayWithinTheBudget)
{
    const HINSTANCE hinst = ::GetModuleHandle(nullptr);
    const LPCWSTR lpszType = CZaraPngImage::GetResourceType();
    // What a load decoded, kept by hand under its resource's name and bytes.
    const auto keep = [&](const wchar_t* pszName, CZaraPngImage& png) {
        const std::vector<BYTE> bytes = pngc::ResourceBytes(pszName);
        pngc::cache::Keep(hinst, pszName, lpszType, bytes.data(), (DWORD)bytes.size(),
                          static_cast<HBITMAP>(png.GetSafeHandle()));
    };
    const auto copyOf = [&](const wchar_t* pszName) {
        const std::vector<BYTE> bytes = pngc::ResourceBytes(pszName);
        return pngc::cache::CopyOf(hinst, pszName, lpszType, bytes.data(), (DWORD)bytes.size());
    };
    CZaraPngImage probe;
    ASSERT_TRUE(probe.LoadFromResource(kPngFixturePairs[0].pszName, hinst));
    keep(kPngFixturePairs[0].pszName, probe);
    const size_t nOne = pngc::cache::BytesHeld();
    ASSERT_GT(nOne, 0u);
    pngc::cache::Clear();

    // Room for about three of the small fixtures; the largest do not fit.
    const size_t nOld = pngc::cache::SetBudget(nOne * 3 + nOne / 2);
    for (int nRound = 0; nRound < 2; nRound++) {
        for (const PngFixturePair& pair : kPngFixturePairs) {
            CZaraPngImage png;
            ASSERT_TRUE(png.LoadFromResource(pair.pszName, hinst));
            EXPECT_EQ(pair.dwPixelsCrc, pngc::CrcOf(pngc::PictureOf(png))) << CStringA(pair.pszName).GetString();
            keep(pair.pszName, png);
            EXPECT_LE(pngc::cache::BytesHeld(), pngc::cache::Budget());
        }
    }
    // What fits is still kept and served.
    {
        CZaraPngImage first;
        ASSERT_TRUE(first.LoadFromResource(kPngFixturePairs[0].pszName, hinst));
        keep(kPngFixturePairs[0].pszName, first);
        const size_t nHeld = pngc::cache::BytesHeld();
        EXPECT_GE(nHeld, nOne);
        HBITMAP hbmpSecond = copyOf(kPngFixturePairs[0].pszName);
        ASSERT_NE(nullptr, hbmpSecond);
        EXPECT_EQ(nHeld, pngc::cache::BytesHeld());
        EXPECT_EQ(pngc::PictureOf(first).rows, pngc::PictureOf(hbmpSecond).rows);
        ::DeleteObject(hbmpSecond);
    }
    // A smaller budget drops what is beyond it at once.
    pngc::cache::SetBudget(nOne);
    EXPECT_LE(pngc::cache::BytesHeld(), nOne);
    pngc::cache::SetBudget(0);
    EXPECT_EQ(0u, pngc::cache::BytesHeld());
    CZaraPngImage png;
    ASSERT_TRUE(png.LoadFromResource(kPngFixturePairs[1].pszName, hinst));
    EXPECT_EQ(kPngFixturePairs[1].dwPixelsCrc, pngc::CrcOf(pngc::PictureOf(png)));
    EXPECT_EQ(0u, pngc::cache::BytesHeld());
    pngc::cache::SetBudget(nOld);
}

namespace png_cache_test {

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
            if (nRound % 7 == 3)
                cache::Clear();
        }
    return 0;
}

}  // namespace png_cache_test

TEST_F(PngResourceCache, LoadsFromSeveralThreadsGetTheirOwnRightPixels)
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
