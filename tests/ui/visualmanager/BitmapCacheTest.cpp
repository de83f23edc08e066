// Pre-rendered copies of a nine-grid renderer's state images.

#include <gtest/gtest.h>
#include <vector>

#include "CZaraBitmapCache.h"
#include "CZaraControlRenderer.h"
#include "DibCanvas.h"
#include "StripTestSupport.h"

namespace {

using strip_test::MakeDib;
using strip_test::Rgba;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

// A 32-bit opaque strip of `states` images of 10 x 8, one under the other:
// each image red in its left half and blue in its right, with a green
// column at its centre line for state 1.
HBITMAP MakeStrip(int states)
{
    return MakeDib(10, 8 * states, 32, [](int x, int y) {
        if (y / 8 == 1 && x == 5)
            return Rgba{0, 255, 0, 255};
        return x < 5 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    });
}

class BitmapCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hStrip = MakeStrip(2);
        ASSERT_NE(nullptr, m_hStrip);
        m_renderer.Create(CZaraControlRendererParams(m_hStrip, (COLORREF)-1, CRect(0, 0, 10, 8),
                                                     CRect(2, 2, 2, 2)));
        ASSERT_TRUE(m_renderer.IsValid());
        ASSERT_EQ(2, m_renderer.GetImageCount());
    }
    void TearDown() override { ::DeleteObject(m_hStrip); }

    HBITMAP m_hStrip = nullptr;
    CZaraControlRenderer m_renderer;
};

}  // namespace

TEST_F(BitmapCacheTest, OneEntryPerSizeHoldingEveryState)
{
    CZaraBitmapCache cache;
    EXPECT_EQ(0, cache.CacheRenderer(CSize(30, 20), m_renderer));
    EXPECT_EQ(-1, cache.CacheRenderer(CSize(30, 20), m_renderer));
    EXPECT_EQ(1, cache.CacheRendererHeight(16, m_renderer));
    EXPECT_EQ(2, cache.GetCount());
    EXPECT_EQ(0, cache.FindSize(CSize(30, 20)));
    EXPECT_EQ(1, cache.FindSize(CSize(10, 16)));
    EXPECT_EQ(-1, cache.FindSize(CSize(20, 30)));
    EXPECT_EQ(nullptr, cache.GetItem(-1));
    EXPECT_EQ(nullptr, cache.GetItem(2));

    CZaraBitmapCache::CBitmapCacheItem* pItem = cache.GetItem(0);
    ASSERT_NE(nullptr, pItem);
    EXPECT_EQ(2, pItem->GetImages().GetCount());
    EXPECT_EQ(CSize(30, 20), CSize(pItem->GetImages().GetImageSize()));

    // The cached state draws what the renderer draws at that size.
    DibCanvas cached(40, 30);
    DibCanvas direct(40, 30);
    pItem->Draw(&cached.DC(), CRect(5, 5, 6, 6), 1);
    m_renderer.Draw(&direct.DC(), CRect(5, 5, 35, 25), 1);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++)
            ASSERT_EQ(direct.Pixel(x, y), cached.Pixel(x, y)) << x << ", " << y;
    EXPECT_EQ(kGreen, cached.Pixel(20, 15));

    cache.Clear();
    EXPECT_EQ(0, cache.GetCount());
    EXPECT_EQ(-1, cache.FindSize(CSize(30, 20)));
}

TEST_F(BitmapCacheTest, AnEmptyRendererGivesAnEmptyEntryThatDrawsNothing)
{
    CZaraControlRenderer empty;
    CZaraBitmapCache cache;
    ASSERT_EQ(0, cache.CacheRenderer(CSize(20, 20), empty));
    CZaraBitmapCache::CBitmapCacheItem* pItem = cache.GetItem(0);
    ASSERT_NE(nullptr, pItem);
    EXPECT_EQ(0, pItem->GetImages().GetCount());
    DibCanvas canvas(30, 30);
    pItem->Draw(&canvas.DC(), CRect(0, 0, 30, 30), 0);
    pItem->DrawSliced(&canvas.DC(), CRect(0, 0, 30, 30), CSize(3, 3), 0);
    EXPECT_EQ(0, canvas.CountNot(RGB(255, 255, 255)));
}

TEST_F(BitmapCacheTest, AMirroredRendererIsCachedUnmirroredAndSlicedFromTheOtherSide)
{
    ASSERT_TRUE(m_renderer.Mirror());
    CZaraBitmapCache cache;
    ASSERT_EQ(0, cache.CacheRenderer(CSize(10, 8), m_renderer));
    EXPECT_TRUE(m_renderer.IsMirror());
    CZaraBitmapCache::CBitmapCacheItem* pItem = cache.GetItem(0);
    ASSERT_NE(nullptr, pItem);
    EXPECT_TRUE(pItem->IsMirror());

    // The image itself is as stored: red on the left.
    DibCanvas plain(10, 8);
    pItem->Draw(&plain.DC(), CRect(0, 0, 10, 8), 0);
    EXPECT_EQ(kRed, plain.Pixel(0, 4));
    EXPECT_EQ(kBlue, plain.Pixel(9, 4));

    // Sliced: the left cap comes from the image's right edge.
    DibCanvas sliced(40, 8);
    pItem->DrawSliced(&sliced.DC(), CRect(0, 0, 40, 8), CSize(2, 3), 0);
    EXPECT_EQ(kBlue, sliced.Pixel(0, 4));
    EXPECT_EQ(kRed, sliced.Pixel(39, 4));
    EXPECT_EQ(kRed, sliced.Pixel(37, 4));
}

TEST_F(BitmapCacheTest, SlicedCapsAtNaturalWidthAndTheMiddleStretched)
{
    CZaraBitmapCache cache;
    ASSERT_EQ(0, cache.CacheRenderer(CSize(10, 8), m_renderer));
    CZaraBitmapCache::CBitmapCacheItem* pItem = cache.GetItem(0);
    ASSERT_NE(nullptr, pItem);

    DibCanvas sliced(40, 12);
    pItem->DrawSliced(&sliced.DC(), CRect(0, 0, 40, 12), CSize(2, 2), 0);
    EXPECT_EQ(kRed, sliced.Pixel(0, 4));
    EXPECT_EQ(kBlue, sliced.Pixel(39, 4));
    EXPECT_EQ(kRed, sliced.Pixel(10, 4));   // the middle: red half stretched
    EXPECT_EQ(kBlue, sliced.Pixel(30, 4));
    EXPECT_EQ(RGB(255, 255, 255), sliced.Pixel(20, 10));  // natural height

    // Caps that take the whole image leave the middle out.
    DibCanvas caps(40, 8);
    pItem->DrawSliced(&caps.DC(), CRect(0, 0, 40, 8), CSize(5, 5), 0);
    EXPECT_EQ(kRed, caps.Pixel(4, 4));
    EXPECT_EQ(kBlue, caps.Pixel(35, 4));
    EXPECT_EQ(RGB(255, 255, 255), caps.Pixel(20, 4));
}

namespace {

// An entry that records the sections it is asked for and makes none, so
// sizes too large to allocate can be tried.
class RecordingItem : public CZaraBitmapCache::CBitmapCacheItem {
public:
    std::vector<BITMAPINFOHEADER> m_Asked;

protected:
    HBITMAP CreateDib(const BITMAPINFO& bi, void** ppBits) override
    {
        m_Asked.push_back(bi.bmiHeader);
        *ppBits = nullptr;
        return nullptr;
    }
};

struct SizeRow {
    CSize size;
    bool bAsked;
    DWORD dwSizeImage;
};

// A renderer whose n-th turn (1-based) fails and leaves it as it was.
class StubbornRenderer : public CZaraControlRenderer {
public:
    int m_nFailAt = 0;
    int m_nCalls = 0;
    BOOL Mirror() override
    {
        if (++m_nCalls == m_nFailAt)
            return FALSE;
        return CZaraControlRenderer::Mirror();
    }
};

struct TurnRow {
    int nFailAt;
    int nImages;
    BOOL bRendererMirrored;
};

}  // namespace

TEST_F(BitmapCacheTest, TheImageSizeIsSetAndOnlyASizeThatFitsIsAskedFor)
{
    const SizeRow rows[] = {
        {CSize(30, 20), true, 30 * 20 * 4},
        {CSize(0, 20), false, 0},
        {CSize(-5, 20), false, 0},
        {CSize(20, -3), false, 0},
        {CSize(23170, 23170), true, 23170u * 23170u * 4u},
        {CSize(40000, 40000), false, 0},
        {CSize(65536, 65536), false, 0},
    };
    for (const SizeRow& row : rows) {
        RecordingItem item;
        item.Render(row.size, m_renderer);
        EXPECT_EQ(row.size, CSize(item.GetImages().GetImageSize())) << row.size.cx << " x " << row.size.cy;
        EXPECT_EQ(0, item.GetImages().GetCount()) << row.size.cx << " x " << row.size.cy;
        ASSERT_EQ(row.bAsked ? 1u : 0u, item.m_Asked.size()) << row.size.cx << " x " << row.size.cy;
        if (row.bAsked) {
            EXPECT_EQ(row.size.cx, item.m_Asked[0].biWidth);
            EXPECT_EQ(row.size.cy, item.m_Asked[0].biHeight);
            EXPECT_EQ(row.dwSizeImage, item.m_Asked[0].biSizeImage) << row.size.cx << " x " << row.size.cy;
        }
        DibCanvas canvas(30, 30);
        item.Draw(&canvas.DC(), CRect(0, 0, 30, 30), 0);
        EXPECT_EQ(0, canvas.CountNot(RGB(255, 255, 255)));
    }
}

TEST_F(BitmapCacheTest, ARendererThatCannotTurnStaysAsItWasAndTheEntryKeepsItsWay)
{
    // Turns: 1 unmirrors for state 0, 2 mirrors back, 3 and 4 for state 1.
    const TurnRow rows[] = {
        {0, 2, TRUE},
        {1, 0, TRUE},   // never drawn mirrored under an unmirrored flag
        {2, 1, FALSE},  // left unmirrored: nothing more drawn
        {3, 1, TRUE},
    };
    for (const TurnRow& row : rows) {
        StubbornRenderer renderer;
        ASSERT_TRUE(renderer.Create(CZaraControlRendererParams(m_hStrip, (COLORREF)-1, CRect(0, 0, 10, 8),
                                                               CRect(2, 2, 2, 2))));
        ASSERT_TRUE(renderer.Mirror());
        renderer.m_nCalls = 0;
        renderer.m_nFailAt = row.nFailAt;

        CZaraBitmapCache::CBitmapCacheItem item;
        item.Render(CSize(10, 8), renderer);
        EXPECT_EQ(row.nImages, item.GetImages().GetCount()) << "fail at " << row.nFailAt;
        EXPECT_EQ(row.bRendererMirrored, renderer.IsMirror()) << "fail at " << row.nFailAt;
        EXPECT_TRUE(item.IsMirror()) << "fail at " << row.nFailAt;
        // Whatever was cached is unmirrored: red on the left.
        if (row.nImages > 0) {
            DibCanvas plain(10, 8);
            item.Draw(&plain.DC(), CRect(0, 0, 10, 8), 0);
            EXPECT_EQ(kRed, plain.Pixel(0, 4)) << "fail at " << row.nFailAt;
            EXPECT_EQ(kBlue, plain.Pixel(9, 4)) << "fail at " << row.nFailAt;
        }
    }
}
