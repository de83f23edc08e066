#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "CZaraEngine3D.h"
#include "CZaraGraphicsManagerGDI.h"
#include "CZaraGraphicsManagerGdiPlus.h"
#include "CZaraPolygonGeometry.h"
#include "DibCanvas.h"
#include "PointsFixture.h"

namespace {

using test_points::Points;

// Opaque pieces and lines over one another, a see-through piece and a
// geometry between them (both paint what is kept first, each back end in
// its own way), more pieces after.
// The lines' ends are whole pixels moved by dShift. With bBelowZero, pieces
// between -48 and 0 too, their corners on quarters and halves of pixels.
void DrawScene(CZaraEngine3D& engine, bool bLines, bool bBreaks, double dShift, bool bBelowZero = false)
{
    const CZaraBrush red(CZaraColor(RGB(220, 30, 30), 1.0));
    const CZaraBrush green(CZaraColor(RGB(30, 200, 60), 1.0));
    const CZaraBrush blue(CZaraColor(RGB(20, 40, 230), 1.0));
    const CZaraBrush dark(CZaraColor(RGB(40, 40, 40), 1.0));
    const CZaraBrush seeThrough(CZaraColor(RGB(250, 220, 0), 0.5));
    engine.FillPolygon(Points({{4.3, 3.6}, {70.5, 9.2}, {40.4, 66.7}}), red);
    if (bLines) {
        for (int i = 0; i < 12; ++i)
            engine.DrawLine(CZaraPoint(2.0 + i * 6 + dShift, 80.0 + dShift),
                            CZaraPoint(60.0 - i * 3 + dShift, 2.0 + i + dShift), dark);
    }
    engine.FillPolygon(Points({{30.0, 20.5}, {90.2, 30.0}, {75.0, 88.0}, {25.5, 60.0}}), green);
    if (bBreaks)
        engine.FillPolygon(Points({{10.0, 50.0}, {60.0, 45.0}, {35.0, 95.0}}), seeThrough);
    engine.FillPolygon(Points({{50.0, 50.0}, {52.0, 51.0}, {51.0, 53.0}}), blue);
    if (bBreaks)
        engine.FillGeometry(CZaraPolygonGeometry(Points({{0.0, 90.0}, {20.0, 70.0}, {30.0, 99.0}}), TRUE), blue);
    for (int i = 0; bBelowZero && i < 36; ++i) {
        const double x = -47.25 + (i % 6) * 7.5;
        const double y = -46.75 + (i / 6) * 7.75;
        engine.FillPolygon(Points({{x, y}, {x + 6.5, y + 1.25}, {x + 2.75, y + 7.5}}), i % 3 == 1 ? green : red);
        if (bLines)
            engine.DrawLine(CZaraPoint(x + 0.25, y + 3.5), CZaraPoint(x + 7.75, y + 5.25), dark);
    }
    for (int i = 0; i < 40; ++i) {
        const double x = 5.0 + (i % 8) * 11.3;
        const double y = 5.0 + (i / 8) * 17.9;
        engine.FillPolygon(Points({{x, y}, {x + 13.2, y + 2.5}, {x + 4.1, y + 15.6}}), i % 3 == 0 ? blue : red);
        if (bLines) {
            const double x0 = std::floor(x) + dShift;
            const double y0 = std::floor(y) + dShift;
            engine.DrawLine(CZaraPoint(x0, y0), CZaraPoint(x0 + 13.0, y0 + 2.0), dark);
        }
    }
}

enum class Setting { Plain, Antialiased, Scaled, Shadowed, MovedOrigin };

std::unique_ptr<CZaraGraphicsManager> MakeManager(int nType, DibCanvas& canvas)
{
    if (nType == CZaraGraphicsManager::TYPE_GDI)
        return std::make_unique<CZaraGraphicsManagerGDI>(&canvas.DC(), FALSE);
    return std::make_unique<CZaraGraphicsManagerGdiPlus>(&canvas.DC(), FALSE);
}

// The scene through the engine, with pixel batches or call by call.
std::vector<DWORD> Paint(int nType, bool bBatch, bool bLines, Setting setting, BOOL* pbBatchActive = nullptr,
                         bool bBreaks = true, double dShift = 0.3)
{
    DibCanvas canvas(100, 100, RGB(255, 255, 255));
    if (setting == Setting::MovedOrigin)
        ::SetViewportOrgEx(canvas.DC().GetSafeHdc(), 50, 50, NULL);
    if (setting == Setting::Scaled) {
        ::SetMapMode(canvas.DC().GetSafeHdc(), MM_ANISOTROPIC);
        ::SetWindowExtEx(canvas.DC().GetSafeHdc(), 2, 2, NULL);
        ::SetViewportExtEx(canvas.DC().GetSafeHdc(), 3, 3, NULL);
    }
    {
        std::unique_ptr<CZaraGraphicsManager> pManager = MakeManager(nType, canvas);
        pManager->EnableAntialiasing(setting == Setting::Antialiased);
        if (setting == Setting::Shadowed)
            pManager->EnableShadow(TRUE, CZaraPoint(3.0, 3.0));
        CZaraEngine3D engine;
        engine.Initialize(FALSE);
        CZaraEngine3D::EnablePixelBatches(bBatch);
        engine.BeginDraw(pManager.get());
        engine.BeginPixelBatch();
        if (pbBatchActive != nullptr)
            *pbBatchActive = engine.IsPixelBatchActive();
        DrawScene(engine, bLines, bBreaks, dShift, setting == Setting::MovedOrigin);
        engine.EndPixelBatch();
        engine.EndDraw(CZaraRect(), pManager.get());
        CZaraEngine3D::EnablePixelBatches(TRUE);
        pManager->EndDraw();
    }
    return std::vector<DWORD>(canvas.Bits(), canvas.Bits() + canvas.PixelCount());
}

int PixelsApart(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

}  // namespace

// With pixel batches the engine paints, byte for byte, what it paints call
// by call: on GDI with lines; on GDI+ the fills (its own lines fall apart
// from GDI's pen by a pixel here and there); with the origin moved, pieces
// below zero too. An antialiased GDI line, a scaling DC and shadow mode are
// painted call by call.
TEST(Engine3DPixelBatch, PaintsWhatTheCallsPaintOneByOne)
{
    const struct {
        const char* pszName;
        int nType;
        bool bLines;
        Setting setting;
        BOOL bBatchActive;
    } cases[] = {
        {"GDI", CZaraGraphicsManager::TYPE_GDI, true, Setting::Plain, TRUE},
        {"GDI antialiased", CZaraGraphicsManager::TYPE_GDI, true, Setting::Antialiased, TRUE},
        {"GDI scaled", CZaraGraphicsManager::TYPE_GDI, true, Setting::Scaled, FALSE},
        {"GDI shadowed", CZaraGraphicsManager::TYPE_GDI, true, Setting::Shadowed, FALSE},
        {"GDI+", CZaraGraphicsManager::TYPE_GDIPLUS, false, Setting::Plain, TRUE},
        {"GDI+ shadowed", CZaraGraphicsManager::TYPE_GDIPLUS, false, Setting::Shadowed, FALSE},
        {"GDI, origin moved", CZaraGraphicsManager::TYPE_GDI, true, Setting::MovedOrigin, TRUE},
        {"GDI+, origin moved", CZaraGraphicsManager::TYPE_GDIPLUS, false, Setting::MovedOrigin, TRUE},
    };
    for (const auto& c : cases) {
        BOOL bActive = FALSE;
        const std::vector<DWORD> batched = Paint(c.nType, true, c.bLines, c.setting, &bActive);
        const std::vector<DWORD> oneByOne = Paint(c.nType, false, c.bLines, c.setting);
        EXPECT_EQ(c.bBatchActive, bActive) << c.pszName;
        EXPECT_EQ(0, PixelsApart(batched, oneByOne)) << c.pszName;
        EXPECT_LT(2000, PixelsApart(batched, std::vector<DWORD>(batched.size(), 0x00FFFFFFu)))
            << c.pszName << ": the scene is missing";
    }
}

// On GDI+ a kept line runs between the pixels nearest its ends as GDI's
// one-pixel pen runs between them: the batched GDI+ pieces and lines, ends
// moved by 0.45, are the GDI ones drawn call by call from whole pixels (the
// colours only: GDI leaves the alpha byte alone).
TEST(Engine3DPixelBatch, OnGdiPlusTheLinesFallWhereGdiDrawsThem)
{
    const std::vector<DWORD> gdi =
        Paint(CZaraGraphicsManager::TYPE_GDI, false, true, Setting::Plain, nullptr, false, 0.0);
    const std::vector<DWORD> gdiplus =
        Paint(CZaraGraphicsManager::TYPE_GDIPLUS, true, true, Setting::Plain, nullptr, false, 0.45);
    int nApart = 0;
    for (size_t i = 0; i < gdi.size(); ++i)
        nApart += (gdi[i] & 0xFFFFFF) != (gdiplus[i] & 0xFFFFFF);
    EXPECT_EQ(0, nApart);
    EXPECT_LT(2000, PixelsApart(gdiplus, std::vector<DWORD>(gdiplus.size(), 0x00FFFFFFu)));
}

namespace {

// A 32- or 24-bit DIB section, top-down or bottom-up, with a DC.
struct RawDib {
    RawDib(int nBits, bool bTopDown) : cx(37), cy(29)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = bTopDown ? -cy : cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = static_cast<WORD>(nBits);
        void* pv = NULL;
        hbmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pv, NULL, 0);
        pBits = static_cast<BYTE*>(pv);
        nBytes = ((cx * nBits + 31) / 32) * 4 * cy;
        // A pattern, so that a row written in the wrong place shows.
        for (size_t i = 0; i < nBytes; ++i)
            pBits[i] = static_cast<BYTE>(i * 7 + 3);
        dc.Attach(::CreateCompatibleDC(NULL));
        hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
    }
    ~RawDib()
    {
        ::SelectObject(dc.GetSafeHdc(), hOld);
        dc.DeleteDC();
        ::DeleteObject(hbmp);
    }
    std::vector<BYTE> Bytes() const
    {
        ::GdiFlush();
        return std::vector<BYTE>(pBits, pBits + nBytes);
    }
    int cx;
    int cy;
    HBITMAP hbmp;
    HGDIOBJ hOld;
    BYTE* pBits;
    size_t nBytes;
    CDC dc;
};

// The DC's origin, mix mode and clip of a case: none, a rectangle (1) or a
// rectangle with a hole (2).
void SetUpDc(RawDib& dib, POINT ptViewport, int nRop2, int nClip)
{
    const HDC hdc = dib.dc.GetSafeHdc();
    ::SetViewportOrgEx(hdc, ptViewport.x, ptViewport.y, NULL);
    ::SetROP2(hdc, nRop2);
    if (nClip >= 1)
        ::IntersectClipRect(hdc, 2, 1, 30, 25);
    if (nClip == 2)
        ::ExcludeClipRect(hdc, 8, 5, 16, 12);
}

}  // namespace

// The GDI back end's FillRects paints what FillRgn paints of a region of the
// rectangles, byte for byte, in a DIB's memory or through GDI: either way up,
// through the DC's origin and clip, and whatever the DC's mix mode.
TEST(GdiFillRects, PaintsWhatFillRgnPaints)
{
    const RECT rects[] = {{-5, -3, 10, 4}, {3, 6, 40, 7}, {12, 10, 13, 40}, {20, 2, 33, 27}, {0, 28, 37, 29}};
    const int nRects = static_cast<int>(sizeof(rects) / sizeof(rects[0]));
    const struct {
        const char* pszName;
        int nBits;
        bool bTopDown;
        POINT ptViewport;
        int nClip;  // 0 none, 1 a rectangle, 2 two of them
        int nRop2;
    } cases[] = {
        {"top-down", 32, true, {0, 0}, 0, R2_COPYPEN},
        {"bottom-up", 32, false, {0, 0}, 0, R2_COPYPEN},
        {"moved origin", 32, false, {4, -2}, 0, R2_COPYPEN},
        {"clipped", 32, true, {0, 0}, 1, R2_COPYPEN},
        {"clipped twice, bottom-up", 32, false, {2, 3}, 2, R2_COPYPEN},
        {"24 bits", 24, false, {0, 0}, 1, R2_COPYPEN},
        {"xor", 32, true, {0, 0}, 0, R2_XORPEN},
    };
    const CZaraBrush brush(CZaraColor(RGB(18, 140, 230), 1.0));
    for (const auto& c : cases) {
        RawDib reference(c.nBits, c.bTopDown);
        RawDib filled(c.nBits, c.bTopDown);
        for (RawDib* pDib : {&reference, &filled})
            SetUpDc(*pDib, c.ptViewport, c.nRop2, c.nClip);
        HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
        for (const RECT& r : rects) {
            HRGN h = ::CreateRectRgnIndirect(&r);
            ::CombineRgn(hrgn, hrgn, h, RGN_OR);
            ::DeleteObject(h);
        }
        HBRUSH hbr = ::CreateSolidBrush(RGB(18, 140, 230));
        ::FillRgn(reference.dc.GetSafeHdc(), hrgn, hbr);
        ::DeleteObject(hbr);
        ::DeleteObject(hrgn);
        {
            CZaraGraphicsManagerGDI manager(&filled.dc, FALSE);
            manager.FillRects(rects, nRects, brush);
        }
        EXPECT_EQ(reference.Bytes(), filled.Bytes()) << c.pszName;
    }
}

// The GDI back end's block of colour indices paints, byte for byte, what
// FillRgn paints of each colour's pixels: either way up, through the DC's
// origin and clip; on a DIB it cannot write (24 bits, another mix mode) it
// paints nothing and leaves the block to FillRects.
TEST(GdiFillIndexedPixels, PaintsWhatFillRgnPaintsOfEachColour)
{
    const struct {
        const char* pszName;
        int nBits;
        bool bTopDown;
        POINT ptViewport;
        int nClip;  // 0 none, 1 a rectangle, 2 two of them
        int nRop2;
        BOOL bPainted;
    } cases[] = {
        {"top-down", 32, true, {0, 0}, 0, R2_COPYPEN, TRUE},
        {"bottom-up", 32, false, {0, 0}, 0, R2_COPYPEN, TRUE},
        {"moved origin", 32, false, {4, -2}, 0, R2_COPYPEN, TRUE},
        {"clipped", 32, true, {0, 0}, 1, R2_COPYPEN, TRUE},
        {"clipped twice, bottom-up", 32, false, {2, 3}, 2, R2_COPYPEN, TRUE},
        {"24 bits", 24, false, {0, 0}, 1, R2_COPYPEN, FALSE},
        {"xor", 32, true, {0, 0}, 0, R2_XORPEN, FALSE},
    };
    const COLORREF colours[] = {RGB(18, 140, 230), RGB(200, 30, 40), RGB(0, 0, 0)};
    const CZaraBrush brushes[] = {CZaraBrush(CZaraColor(colours[0], 1.0)), CZaraBrush(CZaraColor(colours[1], 1.0)),
                                  CZaraBrush(CZaraColor(colours[2], 1.0))};
    const CZaraBrush* const pBrushes[] = {&brushes[0], &brushes[1], &brushes[2]};
    // A block reaching past the bitmap on the left and at the top; indices
    // 0 to 4 in stripes (0 and 4 paint nothing).
    const RECT rcBlock = {-6, -4, 33, 27};
    const int cx = rcBlock.right - rcBlock.left;
    const int cy = rcBlock.bottom - rcBlock.top;
    const int nStride = cx + 3;
    std::vector<uint16_t> indices(static_cast<size_t>(nStride) * cy, 1);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            indices[static_cast<size_t>(y) * nStride + x] = static_cast<uint16_t>((x / 2 + y / 3) % 5);
    for (const auto& c : cases) {
        RawDib reference(c.nBits, c.bTopDown);
        RawDib filled(c.nBits, c.bTopDown);
        for (RawDib* pDib : {&reference, &filled})
            SetUpDc(*pDib, c.ptViewport, c.nRop2, c.nClip);
        const std::vector<BYTE> before = filled.Bytes();
        if (c.bPainted) {
            for (int i = 0; i < 3; ++i) {
                HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
                for (int y = 0; y < cy; ++y)
                    for (int x = 0; x < cx; ++x)
                        if (indices[static_cast<size_t>(y) * nStride + x] == i + 1) {
                            HRGN h = ::CreateRectRgn(rcBlock.left + x, rcBlock.top + y, rcBlock.left + x + 1,
                                                     rcBlock.top + y + 1);
                            ::CombineRgn(hrgn, hrgn, h, RGN_OR);
                            ::DeleteObject(h);
                        }
                HBRUSH hbr = ::CreateSolidBrush(colours[i]);
                ::FillRgn(reference.dc.GetSafeHdc(), hrgn, hbr);
                ::DeleteObject(hbr);
                ::DeleteObject(hrgn);
            }
        }
        BOOL bPainted = FALSE;
        {
            CZaraGraphicsManagerGDI manager(&filled.dc, FALSE);
            bPainted = manager.FillIndexedPixels(rcBlock, indices.data(), nStride, pBrushes, 3);
        }
        EXPECT_EQ(c.bPainted, bPainted) << c.pszName;
        EXPECT_EQ(reference.Bytes(), filled.Bytes()) << c.pszName;
        if (c.bPainted)
            EXPECT_NE(before, filled.Bytes()) << c.pszName << ": nothing painted";
    }
}

// A batch kept again from its record paints what its calls painted; a record
// broken by a call painted at once, a manager drawing otherwise, a clip that
// moved the bounds or a brush turned see-through is not kept again.
TEST(Engine3DPixelBatch, ARecordIsKeptAgainOnlyWhileItStillHolds)
{
    enum class Change { None, BrokenRecord, Antialiasing, Clip, SeeThroughBrush };
    const struct {
        const char* pszName;
        Change change;
    } cases[] = {
        {"nothing changed", Change::None},
        {"a call painted at once", Change::BrokenRecord},
        {"antialiasing", Change::Antialiasing},
        {"clip", Change::Clip},
        {"see-through brush", Change::SeeThroughBrush},
    };
    for (const auto& c : cases) {
        DibCanvas canvas(100, 100, RGB(255, 255, 255));
        CZaraGraphicsManagerGDI manager(&canvas.DC(), FALSE);
        manager.EnableAntialiasing(FALSE);
        CZaraBrush red(CZaraColor(RGB(220, 30, 30), 1.0));
        const CZaraBrush dark(CZaraColor(RGB(40, 40, 40), 1.0));
        const CZaraBrush seeThrough(CZaraColor(RGB(250, 220, 0), 0.5));
        CZaraEngine3D engine;
        engine.Initialize(FALSE);
        engine.BeginDraw(&manager);
        engine.BeginPixelBatch();
        engine.RecordPixelBatch();
        engine.FillPolygon(Points({{4.3, 3.6}, {70.5, 9.2}, {40.4, 66.7}}), red);
        if (c.change == Change::BrokenRecord)
            engine.FillPolygon(Points({{10.0, 50.0}, {60.0, 45.0}, {35.0, 95.0}}), seeThrough);
        engine.DrawLine(CZaraPoint(2.0, 80.0), CZaraPoint(60.0, 2.0), dark);
        engine.EndPixelBatch();
        const std::vector<DWORD> first(canvas.Bits(), canvas.Bits() + canvas.PixelCount());

        canvas.Fill(RGB(255, 255, 255));
        if (c.change == Change::Antialiasing)
            manager.EnableAntialiasing(TRUE);
        if (c.change == Change::Clip)
            ::IntersectClipRect(canvas.DC().GetSafeHdc(), 0, 0, 90, 90);
        if (c.change == Change::SeeThroughBrush)
            red.SetColor(CZaraColor(RGB(220, 30, 30), 0.5));
        engine.BeginPixelBatch();
        const BOOL bReplayed = engine.ReplayPixelBatch();
        engine.EndPixelBatch();
        engine.EndDraw(CZaraRect(), &manager);
        EXPECT_EQ(c.change == Change::None, bReplayed != FALSE) << c.pszName;
        if (c.change == Change::None)
            EXPECT_EQ(0, PixelsApart(first, std::vector<DWORD>(canvas.Bits(), canvas.Bits() + canvas.PixelCount())));
        else
            EXPECT_EQ(0, canvas.CountNot(RGB(255, 255, 255), 0)) << c.pszName << ": painted though not replayed";
    }
}
