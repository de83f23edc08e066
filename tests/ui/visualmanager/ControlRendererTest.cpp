#include <gtest/gtest.h>

#include "CZaraControlRenderer.h"
#include "CZaraGlobalData.h"
#include "DibCanvas.h"
#include "StripTestSupport.h"
#include "ZaraCoreResource.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace control_renderer_test_unit {

using strip_test::MakeDib;
using strip_test::Rgba;

namespace {

// Test strips: images of 9 x 9 pixels whose nine-grid pieces (corners 3
// wide) are each filled with a colour naming the piece and the state image,
// so every drawn pixel tells where it came from.
enum Piece { TL, T, TR, L, C, R, BL, B, BR };
const int kImage = 9;
const int kCorner = 3;

COLORREF PieceColor(int nPiece, int nState) { return RGB(20 + 25 * nPiece, 40 + 60 * nState, 90); }

int PieceAt(int x, int y) { return (y / kCorner) * 3 + x / kCorner; }

// nStates images one under the other (bVertical) or side by side.
HBITMAP MakeStateStrip(int nStates, bool bVertical)
{
    const int cx = bVertical ? kImage : kImage * nStates;
    const int cy = bVertical ? kImage * nStates : kImage;
    return MakeDib(cx, cy, 24, [](int x, int y) {
        const int nState = x / kImage + y / kImage;
        const COLORREF clr = PieceColor(PieceAt(x % kImage, y % kImage), nState);
        return Rgba{GetRValue(clr), GetGValue(clr), GetBValue(clr), 255};
    });
}

CZaraControlRendererParams StripParams(HBITMAP hbmp, const CRect& rectSides = CRect(0, 0, 0, 0))
{
    return CZaraControlRendererParams(hbmp, (COLORREF)-1, CRect(0, 0, kImage, kImage),
                                      CRect(kCorner, kCorner, kCorner, kCorner), rectSides);
}

// A renderer made from a strip that the fixture keeps, as callers do.
class ControlRendererTest : public ::testing::Test {
protected:
    void Make(int nStates = 1, bool bVertical = true, const CRect& rectSides = CRect(0, 0, 0, 0))
    {
        m_hbmp = MakeStateStrip(nStates, bVertical);
        ASSERT_TRUE(m_renderer.Create(StripParams(m_hbmp, rectSides)));
        ASSERT_TRUE(m_renderer.IsValid());
    }
    void TearDown() override
    {
        if (m_hbmp)
            ::DeleteObject(m_hbmp);
    }

    CZaraControlRenderer m_renderer;
    HBITMAP m_hbmp = nullptr;
    const COLORREF m_clrSentinel = g_globalData.m_clrBarFace;
};

// Every pixel of the canvas: inside the rectangle the piece the layout
// puts there (-1 for untouched), outside the sentinel.
void ExpectLayout(const DibCanvas& canvas, const CRect& rect, COLORREF clrSentinel,
                  const std::function<int(int, int)>& pieceAt, int nState)
{
    int nWrong = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const int nPiece = rect.PtInRect(CPoint(x, y)) ? pieceAt(x - rect.left, y - rect.top) : -1;
            const COLORREF clrExpected = nPiece < 0 ? clrSentinel : PieceColor(nPiece, nState);
            if (canvas.Pixel(x, y) != clrExpected && nWrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") expected piece " << nPiece;
        }
    EXPECT_EQ(0, nWrong);
}

// The nine-grid of a w x h rectangle with corners of c and sides of s.
std::function<int(int, int)> NineGrid(int w, int h, int c, int s)
{
    return [=](int x, int y) {
        const bool bCornerCol = x < c || x >= w - c;
        const bool bCornerRow = y < c || y >= h - c;
        const int nCol = x < c ? 0 : (x >= w - c ? 2 : 1);
        const int nRow = y < c ? 0 : (y >= h - c ? 2 : 1);
        if (bCornerCol && bCornerRow)
            return nRow * 3 + nCol;
        // Edges are s thick; inside them the interior.
        if (!bCornerRow && (x < s || x >= w - s))
            return x < s ? (int)L : (int)R;
        if (!bCornerCol && (y < s || y >= h - s))
            return y < s ? (int)T : (int)B;
        return (int)C;
    };
}

}  // namespace

TEST(ControlRendererParams, ConstructorsStartFromDefaults)
{
    const CZaraControlRendererParams empty;
    EXPECT_EQ(nullptr, empty.GetResourceID());
    EXPECT_EQ(nullptr, empty.GetBitmap());
    EXPECT_EQ(CLR_DEFAULT, empty.TransparentColor);
    EXPECT_TRUE(empty.PreMultiplyCheck);
    EXPECT_FALSE(empty.MapTo3DColors);
    EXPECT_EQ((COLORREF)-1, empty.AdaptBaseColor);
    EXPECT_EQ((COLORREF)-1, empty.AdaptTargetColor);

    // Numbers keep their low 16 bits; names win over numbers.
    const CZaraControlRendererParams byId(0x12345u, CRect(0, 0, 9, 9), CRect(1, 1, 1, 1));
    EXPECT_EQ(MAKEINTRESOURCE(0x2345), byId.GetResourceID());
    CZaraControlRendererParams byName(L"BUTTON_PNG", CRect(0, 0, 9, 9), CRect(1, 1, 1, 1));
    EXPECT_STREQ(L"BUTTON_PNG", byName.GetResourceID());
    byName.SetResourceID(MAKEINTRESOURCE(7));
    EXPECT_EQ(MAKEINTRESOURCE(7), byName.GetResourceID());

    byName.SetAdaptColors(g_globalData.m_clrBarFace, g_globalData.m_clrBarText);
    CZaraControlRendererParams copy;
    copy = byName;
    EXPECT_EQ(g_globalData.m_clrBarText, copy.AdaptTargetColor);
    copy.Clear();
    EXPECT_EQ(nullptr, copy.GetResourceID());
    EXPECT_EQ((COLORREF)-1, copy.AdaptTargetColor);
}

TEST(ControlRendererParams, QuarterTurns)
{
    CRect rect(1, 2, 3, 4);
    CZaraControlRendererParams::RotateRectValues(rect, TRUE);
    EXPECT_EQ(CRect(4, 1, 2, 3), rect);
    rect.SetRect(1, 2, 3, 4);
    CZaraControlRendererParams::RotateRectValues(rect, FALSE);
    EXPECT_EQ(CRect(2, 3, 4, 1), rect);

    // The image turns on its side and stays a proper rectangle.
    CZaraControlRendererParams params(1u, CRect(0, 0, 7, 5), CRect(1, 2, 3, 4));
    params.Rotate(TRUE);
    EXPECT_EQ(CRect(0, 0, 5, 7), params.ImageRect);
    EXPECT_EQ(CRect(4, 1, 2, 3), params.Corners);
}

TEST_F(ControlRendererTest, SidesDefaultToCornersAndInteriorToImageLessCorners)
{
    HBITMAP hbmp = MakeStateStrip(1, true);
    m_renderer.Create(CZaraControlRendererParams(hbmp, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(1, 2, 3, 4)));
    EXPECT_EQ(CRect(1, 2, 3, 4), m_renderer.GetParams().Sides);
    EXPECT_EQ(CRect(1, 2, 9 - 3, 9 - 4), m_renderer.GetParams().Interior);

    // Given values stay.
    m_renderer.Create(CZaraControlRendererParams(hbmp, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(1, 2, 3, 4),
                                                 CRect(2, 2, 2, 2), CRect(3, 3, 6, 6)));
    EXPECT_EQ(CRect(2, 2, 2, 2), m_renderer.GetParams().Sides);
    EXPECT_EQ(CRect(3, 3, 6, 6), m_renderer.GetParams().Interior);

    // Flipped upside down, top and bottom trade places.
    m_renderer.Create(CZaraControlRendererParams(hbmp, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(1, 2, 3, 4)), TRUE);
    EXPECT_EQ(CRect(1, 4, 3, 2), m_renderer.GetParams().Corners);
    EXPECT_EQ(CRect(1, 4, 3, 2), m_renderer.GetParams().Sides);
    EXPECT_EQ(CRect(1, 9 - 5, 6, 9 - 2), m_renderer.GetParams().Interior);

    // The renderer works on a copy: the caller's bitmap outlives it.
    m_renderer.CleanUp();
    BITMAP bmp = {};
    EXPECT_NE(0, ::GetObject(hbmp, sizeof(bmp), &bmp));
    ::DeleteObject(hbmp);
}

TEST_F(ControlRendererTest, DrawsTheNineGridWithTheInteriorInsideTheSides)
{
    // Sides thinner than the corners: the interior starts at the sides.
    Make(1, true, CRect(2, 2, 2, 2));
    DibCanvas canvas(40, 30, m_clrSentinel);
    const CRect rect(5, 4, 5 + 24, 4 + 17);
    m_renderer.Draw(&canvas.DC(), rect);
    ExpectLayout(canvas, rect, m_clrSentinel, NineGrid(rect.Width(), rect.Height(), kCorner, 2), 0);
}

TEST_F(ControlRendererTest, EdgeMaskTenDrawsRightAndBottomOnly)
{
    Make();
    m_renderer.SetEdgeMask(CZaraControlRenderer::EdgeRight | CZaraControlRenderer::EdgeBottom);
    EXPECT_EQ(10u, m_renderer.GetEdgeMask());
    DibCanvas canvas(40, 30, m_clrSentinel);
    const CRect rect(5, 4, 5 + 20, 4 + 16);
    m_renderer.DrawFrame(&canvas.DC(), rect);

    const auto grid = NineGrid(rect.Width(), rect.Height(), kCorner, kCorner);
    ExpectLayout(canvas, rect, m_clrSentinel,
                 [&](int x, int y) {
                     const int nPiece = grid(x, y);
                     return nPiece == TL || nPiece == T || nPiece == L || nPiece == C ? -1 : nPiece;
                 },
                 0);
}

TEST_F(ControlRendererTest, DestinationSmallerThanTheCorners)
{
    Make();
    {
        // Both ways: nothing at all.
        DibCanvas canvas(20, 20, m_clrSentinel);
        m_renderer.Draw(&canvas.DC(), CRect(4, 4, 9, 9));
        EXPECT_EQ(0, canvas.CountNot(m_clrSentinel, 0));
    }
    {
        // Too low only: corners and the top and bottom edges, which meet;
        // no side edges and no interior.
        DibCanvas canvas(40, 20, m_clrSentinel);
        const CRect rect(4, 4, 4 + 20, 4 + 5);
        m_renderer.Draw(&canvas.DC(), rect);
        ExpectLayout(canvas, rect, m_clrSentinel,
                     [&](int x, int y) {
                         const int nCol = x < kCorner ? 0 : (x >= rect.Width() - kCorner ? 2 : 1);
                         // The bottom pieces are drawn last and cover the
                         // lower rows of the top ones.
                         const int nRow = y >= rect.Height() - kCorner ? 2 : 0;
                         return nRow * 3 + nCol;
                     },
                     0);
    }
}

TEST_F(ControlRendererTest, StateTwoOfVerticalAndHorizontalStrips)
{
    for (const bool bVertical : {true, false}) {
        SCOPED_TRACE(bVertical ? "vertical strip" : "horizontal strip");
        ::DeleteObject(m_hbmp);
        Make(3, bVertical);
        EXPECT_EQ(3, m_renderer.GetImageCount());
        DibCanvas canvas(40, 30, m_clrSentinel);
        const CRect rect(3, 3, 3 + 18, 3 + 14);
        m_renderer.Draw(&canvas.DC(), rect, 2);
        ExpectLayout(canvas, rect, m_clrSentinel, NineGrid(rect.Width(), rect.Height(), kCorner, kCorner), 2);
    }
}

TEST_F(ControlRendererTest, MirroredStripDrawsTheSame)
{
    Make(2, false);
    DibCanvas plain(40, 30, m_clrSentinel);
    const CRect rect(3, 3, 3 + 20, 3 + 15);
    m_renderer.Draw(&plain.DC(), rect, 1);

    ASSERT_TRUE(m_renderer.Mirror());
    EXPECT_TRUE(m_renderer.IsMirror());
    DibCanvas mirrored(40, 30, m_clrSentinel);
    m_renderer.Draw(&mirrored.DC(), rect, 1);
    ExpectLayout(mirrored, rect, m_clrSentinel, NineGrid(rect.Width(), rect.Height(), kCorner, kCorner), 1);
}

TEST_F(ControlRendererTest, EmptyRendererDrawsNothing)
{
    // Neither a resource nor a bitmap: created, but empty.
    EXPECT_TRUE(m_renderer.Create(CZaraControlRendererParams()));
    EXPECT_FALSE(m_renderer.IsValid());
    DibCanvas canvas(20, 20, m_clrSentinel);
    m_renderer.Draw(&canvas.DC(), CRect(0, 0, 20, 20));
    EXPECT_EQ(0, canvas.CountNot(m_clrSentinel, 0));

    // CleanUp empties a full one and keeps its edge mask.
    Make();
    m_renderer.SetEdgeMask(CZaraControlRenderer::EdgeTop);
    m_renderer.CleanUp();
    EXPECT_FALSE(m_renderer.IsValid());
    EXPECT_EQ(CRect(0, 0, 0, 0), m_renderer.GetParams().ImageRect);
    EXPECT_EQ((UINT)CZaraControlRenderer::EdgeTop, m_renderer.GetEdgeMask());
}

TEST_F(ControlRendererTest, CopyToAnotherRenderer)
{
    Make(2, true);
    m_renderer.SetEdgeMask(10);
    EXPECT_FALSE(m_renderer.CopyTo(m_renderer));
    EXPECT_TRUE(m_renderer.IsValid());

    CZaraControlRenderer copy;
    ASSERT_TRUE(m_renderer.CopyTo(copy));
    EXPECT_EQ(10u, copy.GetEdgeMask());
    EXPECT_EQ(2, copy.GetImageCount());
    DibCanvas canvas(40, 30, m_clrSentinel);
    const CRect rect(2, 2, 22, 18);
    copy.SetEdgeMask(CZaraControlRenderer::EdgeAll);
    copy.Draw(&canvas.DC(), rect, 1);
    ExpectLayout(canvas, rect, m_clrSentinel, NineGrid(rect.Width(), rect.Height(), kCorner, kCorner), 1);
}

TEST_F(ControlRendererTest, ScaleGrowsTheImageButNotTheCorners)
{
    CRect rect(1, 2, 8, 7);
    CZaraControlRenderer::ScaleRectValues(rect, 1.5);
    EXPECT_EQ(CRect(2, 3, 2 + 11, 3 + 8), rect);

    Make();
    EXPECT_FALSE(m_renderer.Scale(1.0));
    EXPECT_FALSE(m_renderer.IsScaled());
    EXPECT_EQ(CRect(0, 0, kImage, kImage), m_renderer.GetParams().ImageRect);

    m_hbmp = (::DeleteObject(m_hbmp), MakeDib(7, 5, 24, [](int, int) { return Rgba{10, 20, 30, 255}; }));
    m_renderer.Create(CZaraControlRendererParams(m_hbmp, (COLORREF)-1, CRect(0, 0, 7, 5), CRect(2, 1, 2, 1)));
    ASSERT_TRUE(m_renderer.Scale(1.5));
    EXPECT_TRUE(m_renderer.IsScaled());
    EXPECT_EQ(CRect(0, 0, 11, 8), m_renderer.GetParams().ImageRect);
    EXPECT_EQ(CRect(2, 1, 2, 1), m_renderer.GetParams().Corners);
}

TEST_F(ControlRendererTest, CreatesFromAResourceStrip)
{
    // The core's menu glyphs: 45 images of 9 x 9 side by side.
    const CRect rectImage(0, 0, 9, 9);
    EXPECT_TRUE(m_renderer.Create(CZaraControlRendererParams(IDB_ZARA_MENU_GLYPHS_PNG, rectImage, CRect(2, 2, 2, 2))));
    EXPECT_TRUE(m_renderer.IsValid());
    EXPECT_EQ(45, m_renderer.GetImageCount());

    // A resource that is not there leaves the renderer empty, not failed.
    EXPECT_TRUE(m_renderer.Create(CZaraControlRendererParams(L"NO_SUCH_STRIP", rectImage, CRect(2, 2, 2, 2))));
    EXPECT_FALSE(m_renderer.IsValid());
    EXPECT_EQ(0, m_renderer.GetImageCount());
}

TEST_F(ControlRendererTest, RotateTurnsTheStripAQuarter)
{
    const int kClockwise[3][3] = {{BL, L, TL}, {B, C, T}, {BR, R, TR}};
    const int kCounterClockwise[3][3] = {{TR, R, BR}, {T, C, B}, {TL, L, BL}};
    for (const BOOL bClockwise : {TRUE, FALSE}) {
        SCOPED_TRACE(bClockwise ? "clockwise" : "counter-clockwise");
        if (m_hbmp)
            ::DeleteObject(m_hbmp);
        Make();
        m_renderer.Rotate(bClockwise);
        ASSERT_TRUE(m_renderer.IsValid());
        DibCanvas canvas(20, 20, m_clrSentinel);
        const CRect rect(2, 2, 2 + kImage, 2 + kImage);
        m_renderer.Draw(&canvas.DC(), rect);
        const auto& layout = bClockwise ? kClockwise : kCounterClockwise;
        ExpectLayout(canvas, rect, m_clrSentinel,
                     [&](int x, int y) { return layout[y / kCorner][x / kCorner]; }, 0);
    }
}

}  // namespace control_renderer_test_unit
