// Pre-rendered copies of a nine-grid renderer's state images.

#include <gtest/gtest.h>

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
