#include <gtest/gtest.h>

#include "CZaraShadowRenderer.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"

#include <algorithm>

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
    const CRect& rectImage = m_renderer.GetParams().ImageRect;
    EXPECT_EQ(CRect(0, 0, 2 * kDepth + 1, 2 * kDepth + 1), rectImage);
    EXPECT_EQ(CRect(kDepth, kDepth, kDepth + 1, kDepth + 1), m_renderer.GetParams().Interior);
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

// The image of a shallow shadow is built wider than the frame it draws:
// the frame's pieces come from around the image's centre, so the shadow
// fades outwards on every side alike.
TEST_F(ShadowRendererTest, AShallowShadowFadesOutAndMirrorsExactly)
{
    for (int nDepth : {1, 2, 3, 5}) {
        SCOPED_TRACE(nDepth);
        CZaraShadowRenderer renderer;
        ASSERT_TRUE(renderer.Create(nDepth, RGB(0, 0, 0), 0, 100, FALSE));
        const int r = std::max(nDepth, 2);  // the frame's width
        ShadowDraw normal(renderer);
        DibCanvas mirrored(40, 40, kBackground);
        {
            ScopedValue<BOOL> mirror(CZaraToolBarImages::s_bMirror, TRUE);
            renderer.Draw(&mirrored.DC(), CRect(0, 0, 30, 30));
        }
        // Row 15 crosses the right edge (normal) and the left edge (mirrored).
        const int y = 15;
        EXPECT_EQ(kBackground, normal.canvas.Pixel(29 - r, y)) << "inside the rectangle";
        EXPECT_TRUE(Darker(normal.canvas.Pixel(30 - r, y))) << "the innermost column";
        EXPECT_LT(GetRValue(normal.canvas.Pixel(30 - r, y)), GetRValue(normal.canvas.Pixel(29, y)))
            << "the outermost column is the lighter";
        for (int x = 30 - r; x < 30; ++x)
            EXPECT_EQ(normal.canvas.Pixel(x, y), mirrored.Pixel(29 - x, y)) << x;
    }
}

// A shadow whose four quarters are told apart: opaque red top-left, green
// top-right, blue bottom-left and yellow bottom-right.
class QuarteredShadow : public CZaraShadowRenderer {
public:
    static constexpr COLORREF kTopLeft = RGB(255, 0, 0);
    static constexpr COLORREF kTopRight = RGB(0, 255, 0);
    static constexpr COLORREF kBottomLeft = RGB(0, 0, 255);
    static constexpr COLORREF kBottomRight = RGB(255, 255, 0);

    bool Quarter()
    {
        const int n = m_Params.ImageRect.Width();
        const int r = n / 2;
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = n;
        bmi.bmiHeader.biHeight = -n;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (hbmp == NULL)
            return false;
        DWORD* pPixels = static_cast<DWORD*>(pBits);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                COLORREF clr = RGB(128, 128, 128);
                if (x != r && y != r)
                    clr = y < r ? (x < r ? kTopLeft : kTopRight) : (x < r ? kBottomLeft : kBottomRight);
                pPixels[y * n + x] = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
            }
        m_Bitmaps.Clear();
        PrepareImages();
        m_Bitmaps.AddImage(hbmp, TRUE);
        ::DeleteObject(hbmp);
        return m_Bitmaps.GetCount() == 1;
    }
};

// Under a right-to-left layout the corners come right before left, top
// before bottom: where two overlap, the left one is on top.
TEST_F(ShadowRendererTest, AMirroredLayoutFrameDrawsItsLeftCornersLast)
{
    QuarteredShadow renderer;
    ASSERT_TRUE(renderer.Create(kDepth, RGB(0, 0, 0), 0, 100, FALSE));
    ASSERT_TRUE(renderer.Quarter());
    ScopedValue<BOOL> mirror(CZaraToolBarImages::s_bMirror, TRUE);
    const struct {
        UINT nMask;
        int x, y;
        COLORREF clr;
    } cases[] = {
        // Right and bottom: drawn as left and bottom.
        {10, 1, 27, QuarteredShadow::kBottomLeft},
        {10, 4, 27, QuarteredShadow::kBottomLeft},
        {10, 6, 27, QuarteredShadow::kBottomRight},
        {10, 4, 2, QuarteredShadow::kTopLeft},
        // All four sides.
        {15, 4, 2, QuarteredShadow::kTopLeft},
        {15, 6, 2, QuarteredShadow::kTopRight},
        {15, 4, 27, QuarteredShadow::kBottomLeft},
        {15, 6, 27, QuarteredShadow::kBottomRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.nMask << " at " << c.x << "," << c.y);
        renderer.SetEdgeMask(c.nMask);
        // Narrower than two corners: they overlap in columns 3 and 4.
        DibCanvas canvas(20, 40, kBackground);
        renderer.DrawFrame(&canvas.DC(), CRect(0, 0, 8, 30));
        EXPECT_EQ(c.clr, canvas.Pixel(c.x, c.y));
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
