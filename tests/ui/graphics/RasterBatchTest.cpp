#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CZaraBrush.h"
#include "CZaraRasterBatch.h"
#include "DibCanvas.h"
#include "RecordingGraphicsManager.h"

namespace {

const RECT kBounds = {-8, -8, 48, 48};

using Pixels = std::set<std::pair<int, int>>;

Pixels RegionPixels(const std::vector<POINT>& pts)
{
    Pixels pixels;
    HRGN hrgn = ::CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), ALTERNATE);
    if (hrgn == NULL)
        return pixels;
    for (int y = kBounds.top; y < kBounds.bottom; ++y)
        for (int x = kBounds.left; x < kBounds.right; ++x)
            if (::PtInRegion(hrgn, x, y))
                pixels.insert({x, y});
    ::DeleteObject(hrgn);
    return pixels;
}

// What a one-pixel solid pen draws from a to b on a white DIB, in the
// coordinates of the bounds.
Pixels PenPixels(POINT a, POINT b)
{
    DibCanvas canvas(kBounds.right - kBounds.left, kBounds.bottom - kBounds.top, RGB(255, 255, 255));
    const HDC hdc = canvas.DC().GetSafeHdc();
    ::SetViewportOrgEx(hdc, -kBounds.left, -kBounds.top, NULL);
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
    ::MoveToEx(hdc, a.x, a.y, NULL);
    ::LineTo(hdc, b.x, b.y);
    ::SelectObject(hdc, hOldPen);
    ::DeleteObject(hPen);
    Pixels pixels;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) == RGB(0, 0, 0))
                pixels.insert({x + kBounds.left, y + kBounds.top});
    return pixels;
}

Pixels BatchPixels(const CZaraRasterBatch& batch, int nIndex)
{
    Pixels pixels;
    for (int y = kBounds.top; y < kBounds.bottom; ++y)
        for (int x = kBounds.left; x < kBounds.right; ++x)
            if (batch.GetPixelIndex(x, y) == nIndex)
                pixels.insert({x, y});
    return pixels;
}

std::string Describe(const std::vector<POINT>& pts)
{
    std::string s;
    for (const POINT& p : pts)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

}  // namespace

// A kept polygon covers the pixels of the ALTERNATE region GDI makes of the
// same points, whatever their slopes: a surface batched is the surface
// filled piece by piece.
TEST(RasterBatch, APolygonCoversWhatItsRegionCovers)
{
    std::vector<std::vector<POINT>> polygons = {
        {{2, 2}, {30, 9}, {11, 27}},              // slopes both ways
        {{30, 9}, {2, 2}, {11, 27}},              // the other way round
        {{5, 5}, {20, 5}, {20, 16}, {5, 16}},     // an upright rectangle
        {{10, 0}, {11, 40}, {12, 1}},             // a sliver
        {{0, 10}, {40, 11}, {1, 12}},             // a flat sliver
        {{3, 3}, {7, 3}, {5, 3}},                 // on one row: nothing
        {{6, 1}, {6, 30}, {6, 12}},               // on one column: nothing
        {{0, 0}, {30, 30}, {30, 0}, {0, 30}},     // a bow tie (the middle is twice in)
        {{2, 2}, {38, 2}, {20, 20}, {38, 38}, {2, 38}},  // concave
        {{-20, 5}, {60, 8}, {10, 70}},            // reaching out of the bounds
        {{5, -30}, {9, -10}, {1, -12}},           // wholly out
    };
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> coord(-4, 44);
    for (int i = 0; i < 300; ++i)
        polygons.push_back({{coord(random), coord(random)}, {coord(random), coord(random)},
                            {coord(random), coord(random)}, {coord(random), coord(random)}});
    for (int i = 0; i < 100; ++i)  // the small pieces of a dense surface
        polygons.push_back({{20 + coord(random) % 3, 20 + coord(random) % 3},
                            {20 + coord(random) % 3, 20 + coord(random) % 3},
                            {20 + coord(random) % 3, 20 + coord(random) % 3}});

    CZaraBrush brush(CZaraColor(RGB(200, 0, 0), 1.0));
    for (const auto& pts : polygons) {
        CZaraRasterBatch batch;
        ASSERT_TRUE(batch.Begin(kBounds));
        ASSERT_TRUE(batch.FillPolygon(pts.data(), static_cast<int>(pts.size()), brush));
        EXPECT_EQ(RegionPixels(pts), BatchPixels(batch, 1)) << Describe(pts);
    }
}

// A kept line covers what a one-pixel solid pen draws: every octant, the
// diagonals between them, both directions, and lines leaving the bounds.
TEST(RasterBatch, ALineCoversWhatAOnePixelPenDraws)
{
    std::vector<std::pair<POINT, POINT>> lines;
    const POINT centre = {20, 20};
    for (int dx = -9; dx <= 9; ++dx)
        for (int dy = -9; dy <= 9; ++dy)
            lines.push_back({centre, {centre.x + dx, centre.y + dy}});
    lines.push_back({{-30, 3}, {70, 40}});
    lines.push_back({{44, -20}, {-5, 60}});
    lines.push_back({{47, 47}, {60, 52}});
    std::mt19937 random(1214);
    std::uniform_int_distribution<int> coord(-12, 52);
    for (int i = 0; i < 300; ++i)
        lines.push_back({{coord(random), coord(random)}, {coord(random), coord(random)}});

    CZaraBrush brush(CZaraColor(RGB(0, 0, 200), 1.0));
    for (const auto& line : lines) {
        CZaraRasterBatch batch;
        ASSERT_TRUE(batch.Begin(kBounds));
        ASSERT_TRUE(batch.DrawLine(line.first, line.second, brush));
        EXPECT_EQ(PenPixels(line.first, line.second), BatchPixels(batch, 1))
            << Describe({line.first, line.second});
    }
}

// The flush paints each colour once, over exactly the pixels that colour
// shows last, and leaves the batch empty for what follows.
TEST(RasterBatch, AFlushPaintsEachColourWhereItWasDrawnLast)
{
    CZaraBrush red(CZaraColor(RGB(255, 0, 0), 1.0));
    CZaraBrush green(CZaraColor(RGB(0, 255, 0), 1.0));
    CZaraRasterBatch batch;
    ASSERT_TRUE(batch.Begin(kBounds));
    const std::vector<POINT> back = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
    const std::vector<POINT> front = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
    batch.FillPolygon(back.data(), 4, red);
    batch.FillPolygon(front.data(), 4, green);
    batch.DrawLine({0, 35}, {20, 35}, red);  // red again, partly over green

    Pixels expectRed;
    Pixels expectGreen;
    for (int y = kBounds.top; y < kBounds.bottom; ++y)
        for (int x = kBounds.left; x < kBounds.right; ++x) {
            const bool bFront = x >= 10 && x < 40 && y >= 10 && y < 40;
            const bool bBack = x >= 0 && x < 30 && y >= 0 && y < 30;
            const bool bLine = y == 35 && x >= 0 && x < 20;
            if (bLine || (bBack && !bFront))
                expectRed.insert({x, y});
            else if (bFront)
                expectGreen.insert({x, y});
        }

    RecordingGraphicsManager manager(CZaraGraphicsManager::TYPE_GDIPLUS);
    batch.Flush(&manager);
    std::map<COLORREF, Pixels> painted;
    std::map<COLORREF, int> calls;
    for (const RecordedCall& c : manager.calls) {
        ASSERT_EQ("FillRectangle", c.op);
        const COLORREF clr = c.brush.GetColor().ToColorRef();
        for (int y = static_cast<int>(c.rect.top); y < static_cast<int>(c.rect.bottom); ++y)
            for (int x = static_cast<int>(c.rect.left); x < static_cast<int>(c.rect.right); ++x)
                EXPECT_TRUE(painted[clr].insert({x, y}).second) << "painted twice: " << x << "," << y;
    }
    EXPECT_EQ(expectRed, painted[RGB(255, 0, 0)]);
    EXPECT_EQ(expectGreen, painted[RGB(0, 255, 0)]);
    EXPECT_TRUE(batch.IsEmpty());
    EXPECT_EQ(0, batch.GetPixelIndex(5, 5));

    manager.calls.clear();
    batch.Flush(&manager);
    EXPECT_TRUE(manager.calls.empty());
}

// Points clamped to the int range (a surface turned far out of view) are
// left to the caller, which draws them itself; points far out but within
// reach still cover what their region covers.
TEST(RasterBatch, APolygonReachingTheIntLimitsIsLeftToTheCaller)
{
    const std::vector<std::vector<POINT>> farOut = {
        {{INT_MIN, INT_MIN}, {INT_MAX, 10}, {0, INT_MAX}},
        {{INT_MIN, 5}, {INT_MAX, 9}, {10, 30}},
        {{5, INT_MIN}, {9, INT_MAX}, {30, 10}},
        {{0, 0}, {40, 0}, {40, 40}, {INT_MAX, INT_MAX}},
        {{-3000000, 10}, {20, 12}, {20, 20}},
    };
    CZaraBrush brush(CZaraColor(RGB(0, 120, 0), 1.0));
    for (const auto& pts : farOut) {
        CZaraRasterBatch batch;
        ASSERT_TRUE(batch.Begin(kBounds));
        EXPECT_FALSE(batch.FillPolygon(pts.data(), static_cast<int>(pts.size()), brush)) << Describe(pts);
        EXPECT_TRUE(batch.IsEmpty()) << Describe(pts);
        EXPECT_TRUE(BatchPixels(batch, 1).empty()) << Describe(pts);
    }
    const std::vector<std::vector<POINT>> withinReach = {
        {{-1000000, 5}, {1000000, 9}, {10, 30}},
        {{5, -1000000}, {9, 1000000}, {30, 10}},
        {{-900000, -900000}, {900000, 20}, {20, 900000}},
    };
    for (const auto& pts : withinReach) {
        CZaraRasterBatch batch;
        ASSERT_TRUE(batch.Begin(kBounds));
        ASSERT_TRUE(batch.FillPolygon(pts.data(), static_cast<int>(pts.size()), brush)) << Describe(pts);
        EXPECT_EQ(RegionPixels(pts), BatchPixels(batch, 1)) << Describe(pts);
    }
}

TEST(RasterBatch, BoundsTooLargeOrEmptyKeepNothing)
{
    CZaraRasterBatch batch;
    EXPECT_FALSE(batch.Begin(RECT{0, 0, 0, 10}));
    EXPECT_FALSE(batch.Begin(RECT{0, 0, 100000, 100000}));
    EXPECT_FALSE(batch.IsActive());
    CZaraBrush brush(CZaraColor(RGB(1, 2, 3), 1.0));
    const POINT pts[3] = {{0, 0}, {5, 0}, {0, 5}};
    EXPECT_FALSE(batch.FillPolygon(pts, 3, brush));
    // A line far longer than any target is left to the caller.
    ASSERT_TRUE(batch.Begin(kBounds));
    EXPECT_FALSE(batch.DrawLine({0, 0}, {40000000, 3}, brush));
}

// A record kept again gives every pixel the colour its calls gave it: fills
// and lines of several brushes, points near the bounds and far beyond them
// (a million pixels out), steps of more than 127 pixels, polygons of 15, 16
// and 40 points; and a record of a batch whose bounds lie far from the
// origin.
TEST(RasterBatch, AReplayedRecordKeepsWhatItsCallsKept)
{
    const RECT farBounds = {1000000 - 8, -2000000 - 8, 1000000 + 48, -2000000 + 48};
    for (const RECT& bounds : {kBounds, farBounds}) {
        const POINT o = {bounds.left + 8, bounds.top + 8};
        const auto at = [o](int x, int y) { return POINT{o.x + x, o.y + y}; };
        CZaraBrush red(CZaraColor(RGB(255, 0, 0), 1.0));
        CZaraBrush green(CZaraColor(RGB(0, 255, 0), 1.0));
        CZaraBrush blue(CZaraColor(RGB(0, 0, 255), 1.0));
        std::vector<POINT> star;
        for (int i = 0; i < 40; ++i) {
            const double r = i % 2 == 0 ? 19.0 : 6.0;
            star.push_back(at(20 + static_cast<int>(r * std::cos(i * 3.14159265 / 20)),
                              20 + static_cast<int>(r * std::sin(i * 3.14159265 / 20))));
        }
        const std::vector<POINT> farOut = {at(-1000000, 5), at(1000000, 9), at(10, 30)};
        const std::vector<POINT> near1 = {at(2, 2), at(30, 9), at(11, 27)};
        const std::vector<POINT> near2 = {at(-40000, -3), at(38, 2), at(20, 40000)};
        const std::vector<POINT> near3 = {at(50000, 10), at(12, -45000), at(3, 20)};
        // Steps of more than 127 pixels.
        const std::vector<POINT> jump = {at(3, 3), at(300, 9), at(25, 12)};
        const std::vector<POINT> hop = {at(4, 30), at(160, 33), at(100, 36)};
        const std::vector<POINT> hopBack = {at(40, 20), at(-100, 24), at(-50, 28)};
        const std::vector<POINT> drop = {at(30, 4), at(33, 180), at(36, 120)};
        const std::vector<POINT> rise = {at(20, 40), at(24, -100), at(28, -50)};
        std::vector<POINT> fifteen;
        std::vector<POINT> sixteen;
        for (int i = 0; i < 16; ++i) {
            const POINT pt = at(24 + static_cast<int>(12 * std::cos(i * 3.14159265 / 8)),
                                14 + static_cast<int>(10 * std::sin(i * 3.14159265 / 8)));
            sixteen.push_back(pt);
            if (i < 15)
                fifteen.push_back(pt);
        }
        const auto draw = [&](CZaraRasterBatch& batch) {
            EXPECT_TRUE(batch.FillPolygon(near1.data(), 3, red));
            EXPECT_TRUE(batch.FillPolygon(farOut.data(), 3, green));
            EXPECT_TRUE(batch.DrawLine(at(-3, 40), at(44, 1), blue));
            EXPECT_TRUE(batch.FillPolygon(star.data(), static_cast<int>(star.size()), blue));
            EXPECT_TRUE(batch.DrawLine(at(-300000, 12), at(300000, 13), red));
            EXPECT_TRUE(batch.FillPolygon(near2.data(), 3, green));
            EXPECT_TRUE(batch.DrawLine(at(40, 40), at(5, 33), red));
            EXPECT_TRUE(batch.FillPolygon(near3.data(), 3, red));
            EXPECT_TRUE(batch.FillPolygon(jump.data(), 3, green));
            for (const std::vector<POINT>* pSteps : {&hop, &hopBack, &drop, &rise}) {
                EXPECT_TRUE(batch.FillPolygon(pSteps->data(), 3, red));
                EXPECT_TRUE(batch.DrawLine((*pSteps)[0], (*pSteps)[1], blue));
            }
            EXPECT_TRUE(batch.FillPolygon(sixteen.data(), 16, blue));
            EXPECT_TRUE(batch.FillPolygon(fifteen.data(), 15, green));
            EXPECT_TRUE(batch.DrawLine(at(33, 3), at(33, 36), green));
            EXPECT_TRUE(batch.DrawLine(at(2, 38), at(38, 38), blue));
        };
        CZaraRasterBatch drawn;
        ASSERT_TRUE(drawn.Begin(bounds));
        draw(drawn);
        std::vector<int> expected;
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x)
                expected.push_back(drawn.GetPixelIndex(x, y));

        CZaraRasterBatch batch;
        ASSERT_TRUE(batch.Begin(bounds));
        batch.StartRecord();
        draw(batch);
        ASSERT_TRUE(batch.HasRecord());
        EXPECT_EQ((std::vector<const CZaraBrush*>{&red, &green, &blue}), batch.GetRecordedBrushes());
        batch.Flush(nullptr);
        ASSERT_TRUE(batch.IsEmpty());
        ASSERT_TRUE(batch.Replay());
        std::vector<int> replayed;
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x)
                replayed.push_back(batch.GetPixelIndex(x, y));
        EXPECT_EQ(expected, replayed) << bounds.left;
        EXPECT_EQ(3, std::set<int>(expected.begin(), expected.end()).size() - 1) << "a colour is missing";
    }
}

// A record of more brushes than a short call can name (a chart of many
// colours): every call is kept again with its own brush.
TEST(RasterBatch, AReplayedRecordOfManyBrushesKeepsEachCallsBrush)
{
    std::vector<std::unique_ptr<CZaraBrush>> brushes;
    for (int i = 0; i < 1100; ++i)
        brushes.push_back(std::make_unique<CZaraBrush>(CZaraColor(RGB(i % 256, i / 256, 7), 1.0)));
    const RECT bounds = {0, 0, 40, 30};
    const auto draw = [&](CZaraRasterBatch& batch) {
        // One pixel each, in rows, a brush to a pixel; the last ones again
        // over the first pixels.
        for (int i = 0; i < 1200; ++i) {
            const int n = i % 1100;
            const int x = (i % 1100) % 40;
            const int y = (i % 1100) / 40;
            const POINT pts[3] = {{x, y}, {x + 1, y}, {x + 1, y + 1}};
            const POINT square[4] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
            if (i < 1100)
                EXPECT_TRUE(batch.FillPolygon(square, 4, *brushes[static_cast<size_t>(n)]));
            else
                EXPECT_TRUE(batch.FillPolygon(pts, 3, *brushes[static_cast<size_t>(1099 - n)]));
        }
    };
    CZaraRasterBatch drawn;
    ASSERT_TRUE(drawn.Begin(bounds));
    draw(drawn);
    CZaraRasterBatch batch;
    ASSERT_TRUE(batch.Begin(bounds));
    batch.StartRecord();
    draw(batch);
    ASSERT_TRUE(batch.HasRecord());
    ASSERT_EQ(1100u, batch.GetRecordedBrushes().size());
    batch.Flush(nullptr);
    ASSERT_TRUE(batch.Replay());
    int nApart = 0;
    int nPainted = 0;
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) {
            nApart += batch.GetPixelIndex(x, y) != drawn.GetPixelIndex(x, y);
            nPainted += drawn.GetPixelIndex(x, y) != 0;
        }
    EXPECT_EQ(0, nApart);
    EXPECT_EQ(1100, nPainted);
}
