#include <gtest/gtest.h>

#include "CZaraShadowRenderer.h"
#include "DibCanvas.h"

namespace {

const COLORREF kBackground = RGB(240, 240, 240);
const int kDepth = 5;

bool Darker(COLORREF clr) { return GetRValue(clr) + 8 < GetRValue(kBackground); }

// A 40 x 40 light canvas with a shadow drawn into (0, 0, 30, 30).
struct ShadowDraw {
    explicit ShadowDraw(CZaraShadowRenderer& renderer, BYTE alpha = 255) : canvas(40, 40, kBackground)
    {
        renderer.Draw(&canvas.DC(), CRect(0, 0, 30, 30), 0, alpha);
    }
    DibCanvas canvas;
};

class ShadowRendererTest : public ::testing::Test {
protected:
    void TearDown() override { CZaraToolBarImages::SetMirrorMode(FALSE); }
    ScopedAlphaBlend m_alphaBlend{true};
    CZaraShadowRenderer m_renderer;
};

TEST_F(ShadowRendererTest, RefusesWhatCannotCastAShadow)
{
    CZaraControlRendererParams params;
    EXPECT_FALSE(m_renderer.Create(params));
    EXPECT_FALSE(m_renderer.Create(0, RGB(0, 0, 0), 0, 50, FALSE));
    EXPECT_FALSE(m_renderer.Create(kDepth, RGB(0, 0, 0), 0, 0, FALSE));
    EXPECT_FALSE(m_renderer.IsValid());
    // A failed renderer draws nothing.
    ShadowDraw draw(m_renderer);
    EXPECT_EQ(0, draw.canvas.CountNot(kBackground, 0));
}

TEST_F(ShadowRendererTest, ImageIsKeptForTheSameShadowAndRebuiltForAnother)
{
    ASSERT_TRUE(m_renderer.Create(kDepth, RGB(0, 0, 0), 0, 50, FALSE, 1.0, 0.25));
    const CRect& rectImage = m_renderer.GetParams().m_rectImage;
    EXPECT_EQ(CRect(0, 0, 2 * kDepth + 1, 2 * kDepth + 1), rectImage);
    EXPECT_EQ(CRect(kDepth, kDepth, kDepth + 1, kDepth + 1), m_renderer.GetParams().m_rectInside);
    const HBITMAP hWell = m_renderer.GetImages().GetImageWell();
    ShadowDraw first(m_renderer);

    // Another colour factor alone keeps the old image: the same pixels.
    ASSERT_TRUE(m_renderer.Create(kDepth, RGB(0, 0, 0), 0, 50, TRUE, 1.0, 1.0));
    EXPECT_EQ(hWell, m_renderer.GetImages().GetImageWell());
    ShadowDraw second(m_renderer);
    for (int x = 0; x < 40; ++x)
        ASSERT_EQ(first.canvas.Pixel(x, 27), second.canvas.Pixel(x, 27)) << x;

    // Another colour builds a new one.
    ASSERT_TRUE(m_renderer.Create(kDepth, RGB(255, 0, 0), 0, 50, FALSE, 1.0, 1.0));
    ShadowDraw red(m_renderer);
    EXPECT_NE(first.canvas.Pixel(27, 15), red.canvas.Pixel(27, 15));
}

TEST_F(ShadowRendererTest, DrawsRightAndBottomOnlyAndLeftUnderMirroredLayout)
{
    ASSERT_TRUE(m_renderer.Create(kDepth, RGB(0, 0, 0), 0, 100, FALSE));
    {
        ShadowDraw draw(m_renderer);
        EXPECT_TRUE(Darker(draw.canvas.Pixel(27, 15)));   // right edge
        EXPECT_TRUE(Darker(draw.canvas.Pixel(15, 27)));   // bottom edge
        EXPECT_TRUE(Darker(draw.canvas.Pixel(27, 27)));   // bottom-right corner
        EXPECT_EQ(kBackground, draw.canvas.Pixel(2, 15)); // no left edge
        EXPECT_EQ(kBackground, draw.canvas.Pixel(15, 2)); // no top edge
        EXPECT_EQ(kBackground, draw.canvas.Pixel(35, 35)); // outside
    }
    CZaraToolBarImages::SetMirrorMode(TRUE);
    {
        ShadowDraw draw(m_renderer);
        EXPECT_TRUE(Darker(draw.canvas.Pixel(2, 15)));
        EXPECT_TRUE(Darker(draw.canvas.Pixel(15, 27)));
        EXPECT_EQ(kBackground, draw.canvas.Pixel(27, 15));
    }
}

TEST_F(ShadowRendererTest, OpacityScalesTheShadow)
{
    ASSERT_TRUE(m_renderer.Create(kDepth, RGB(0, 0, 0), 0, 100, FALSE));
    ShadowDraw full(m_renderer, 255);
    ShadowDraw faint(m_renderer, 60);
    EXPECT_LT(GetRValue(full.canvas.Pixel(27, 15)), GetRValue(faint.canvas.Pixel(27, 15)));
    EXPECT_LT(GetRValue(faint.canvas.Pixel(27, 15)), GetRValue(kBackground));
}

TEST_F(ShadowRendererTest, CopyCarriesTheCachedShadow)
{
    ASSERT_TRUE(m_renderer.Create(kDepth, RGB(0, 0, 0), 0, 50, FALSE));
    CZaraShadowRenderer copy;
    ASSERT_TRUE(m_renderer.CopyTo(copy));
    EXPECT_EQ(kDepth, copy.GetDepth());
    const HBITMAP hWell = copy.GetImages().GetImageWell();
    EXPECT_TRUE(copy.Create(kDepth, RGB(0, 0, 0), 0, 50, FALSE));
    EXPECT_EQ(hWell, copy.GetImages().GetImageWell());
    CZaraControlRenderer plain;
    EXPECT_FALSE(m_renderer.CopyTo(plain));
}

}  // namespace
