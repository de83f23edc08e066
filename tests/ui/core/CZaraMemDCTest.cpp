/*
 * Checks that drawing on a CZaraMemDC reaches the target DC when the object is destroyed, and only
 * then. Two surfaces are covered: the buffered paint of UxTheme, entered through function pointers
 * in g_globalData, and a memory bitmap used when those pointers are null or the scale is not one.
 * The fixture saves the pointers and puts them back, since they are shared by the process. The
 * tests draw in an inner scope and read the target after it, because the copy happens at the
 * closing brace.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "DibCanvas.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace c_zara_memdc_test_unit {

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Nulls (or keeps) the bound buffered-paint entry points for one test.
class MemDCPaths : public ::testing::Test {
protected:
    // Saved before a test changes them; they may be null already where UxTheme offers no buffered
    // paint.
    void SetUp() override
    {
        m_pfBegin = g_globalData.m_pfBeginBufferedPaint;
        m_pfEnd = g_globalData.m_pfEndBufferedPaint;
        m_pfAlpha = g_globalData.m_pfBufferedPaintSetAlpha;
    }
    void TearDown() override
    {
        g_globalData.m_pfBeginBufferedPaint = m_pfBegin;
        g_globalData.m_pfEndBufferedPaint = m_pfEnd;
        g_globalData.m_pfBufferedPaintSetAlpha = m_pfAlpha;
    }
    // With no entry point to begin a buffered paint, CZaraMemDC falls back to its memory bitmap.
    // The alpha entry point can stay, as it is of use only to a buffered paint.
    void UseMemoryBitmap()
    {
        g_globalData.m_pfBeginBufferedPaint = nullptr;
        g_globalData.m_pfEndBufferedPaint = nullptr;
    }
    ZARA_BEGINBUFFEREDPAINT m_pfBegin = nullptr;
    ZARA_ENDBUFFEREDPAINT m_pfEnd = nullptr;
    ZARA_BUFFEREDPAINTSETALPHA m_pfAlpha = nullptr;
};

TEST_F(MemDCPaths, MemoryBitmapIsCopiedBackAtTheEnd)
{
    UseMemoryBitmap();
    DibCanvas canvas(40, 30, kWhite);
    {
        CZaraMemDC memDC(canvas.DC(), CRect(0, 0, 40, 30));
        ASSERT_TRUE(memDC.IsMemDC());
        EXPECT_FALSE(memDC.IsBufferedPaint());
        // Different handles prove that the drawing goes to a separate surface.
        EXPECT_NE(canvas.DC().GetSafeHdc(), memDC.GetDC().GetSafeHdc());
        memDC.GetDC().FillSolidRect(0, 0, 40, 30, kRed);
        memDC.GetDC().FillSolidRect(10, 10, 5, 5, kBlue);
        EXPECT_EQ(kWhite, canvas.Pixel(0, 0));  // nothing reaches the target yet
    }
    EXPECT_EQ(kRed, canvas.Pixel(0, 0));
    EXPECT_EQ(kBlue, canvas.Pixel(12, 12));
}

// The bitmap covers just the 20 by 20 rectangle, but callers keep using the coordinates of the
// target: a fill at (20, 10) lands at (20, 10), not at (40, 20). The pixel at x = 19 lies just
// outside and stays white.
TEST_F(MemDCPaths, OffsetRectangleDrawsInTargetCoordinates)
{
    UseMemoryBitmap();
    DibCanvas canvas(40, 30, kWhite);
    {
        CZaraMemDC memDC(canvas.DC(), CRect(20, 10, 40, 30));
        ASSERT_TRUE(memDC.IsMemDC());
        memDC.GetDC().FillSolidRect(20, 10, 20, 20, kRed);
        memDC.GetDC().FillSolidRect(30, 20, 2, 2, kBlue);
    }
    EXPECT_EQ(kRed, canvas.Pixel(20, 10));
    EXPECT_EQ(kBlue, canvas.Pixel(31, 21));
    EXPECT_EQ(kWhite, canvas.Pixel(19, 10));
}

TEST_F(MemDCPaths, EmptyClipBoxCopiesNothing)
{
    UseMemoryBitmap();
    DibCanvas canvas(20, 20, kWhite);
    CRgn rgnEmpty;
    rgnEmpty.CreateRectRgn(0, 0, 0, 0);
    // An empty region clips everything away, unlike a null region, which removes the clipping.
    canvas.DC().SelectClipRgn(&rgnEmpty);
    {
        CZaraMemDC memDC(canvas.DC(), CRect(0, 0, 20, 20));
        memDC.GetDC().FillSolidRect(0, 0, 20, 20, kRed);
    }
    // The clipping is removed before the pixels are read, because reading through a DC also
    // respects its clip region.
    canvas.DC().SelectClipRgn(nullptr);
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
}

TEST_F(MemDCPaths, ClipBoxLimitsTheCopy)
{
    UseMemoryBitmap();
    DibCanvas canvas(20, 20, kWhite);
    // The right edge of a clip rectangle is exclusive, so x = 9 is the last column copied and x =
    // 10 keeps its white.
    canvas.DC().IntersectClipRect(0, 0, 10, 20);
    {
        CZaraMemDC memDC(canvas.DC(), CRect(0, 0, 20, 20));
        memDC.GetDC().FillSolidRect(0, 0, 20, 20, kRed);
    }
    canvas.DC().SelectClipRgn(nullptr);
    EXPECT_EQ(kRed, canvas.Pixel(9, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(10, 5));
}

// At scale 0.5 the 200 by 100 drawing shrinks to 100 by 50 in the top left corner. The strips to
// the right from x = 100 and below from y = 50 are filled with the window brush; the red canvas
// would show through if they were not.
TEST_F(MemDCPaths, HalfScaleStretchesAndFillsTheStrips)
{
    UseMemoryBitmap();
    DibCanvas canvas(200, 100, kRed);
    {
        CZaraMemDC memDC(canvas.DC(), CRect(0, 0, 200, 100), 0, 0.5);
        ASSERT_TRUE(memDC.IsMemDC());
        memDC.GetDC().FillSolidRect(0, 0, 200, 100, kBlue);
    }
    // The window colour differs between systems, so it is read from the brush instead of being
    // written down here.
    LOGBRUSH lb = {};
    g_globalData.m_brWindow.GetLogBrush(&lb);
    EXPECT_TRUE(DibCanvas::Near(kBlue, canvas.Pixel(50, 25), 1));
    EXPECT_TRUE(DibCanvas::Near(kBlue, canvas.Pixel(99, 49), 1));
    EXPECT_EQ(lb.lbColor, canvas.Pixel(100, 10));
    EXPECT_EQ(lb.lbColor, canvas.Pixel(10, 50));
    EXPECT_EQ(lb.lbColor, canvas.Pixel(199, 99));
}

// A scale of zero, below zero or not finite counts as 1, so the drawing covers the target one to
// one and no pixel keeps the white.
TEST_F(MemDCPaths, NonPositiveScaleBehavesAsOne)
{
    // NaN and the infinities are no scale either.
    for (double dblScale : {0.0, -2.0, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        UseMemoryBitmap();
        DibCanvas canvas(20, 20, kWhite);
        {
            CZaraMemDC memDC(canvas.DC(), CRect(0, 0, 20, 20), 0, dblScale);
            memDC.GetDC().FillSolidRect(0, 0, 20, 20, kRed);
        }
        EXPECT_EQ(0, canvas.CountNot(kRed, 0)) << dblScale;
    }
}

// A scale whose stretched size passes an int's range stretches as far as
// an int goes: the picture starts at the rectangle's corner rather than
// turning over to its left.
TEST_F(MemDCPaths, AScaleBeyondAnIntsRangeStretchesOverTheWholeTarget)
{
    // 20 * 1e10 is 2e11, far above the largest int of about 2.1e9. Converting such a double to int
    // is undefined, so the size has to be limited first.
    for (double dblScale : {1e10, 1e300}) {
        UseMemoryBitmap();
        DibCanvas canvas(20, 20, kWhite);
        {
            CZaraMemDC memDC(canvas.DC(), CRect(0, 0, 20, 20), 0, dblScale);
            ASSERT_TRUE(memDC.IsMemDC());
            memDC.GetDC().FillSolidRect(0, 0, 20, 20, kRed);
        }
        EXPECT_EQ(kRed, canvas.Pixel(0, 0)) << dblScale;
    }
}

TEST_F(MemDCPaths, WithoutEitherSurfaceCallersDrawStraightOnTheTarget)
{
    UseMemoryBitmap();
    CZaraMemDC::s_bUseMemoryDC = FALSE;
    DibCanvas canvas(10, 10, kWhite);
    {
        CZaraMemDC memDC(canvas.DC(), CRect(0, 0, 10, 10));
        // The switch counts only during construction: turning it on again now leaves this object
        // drawing on the target.
        CZaraMemDC::s_bUseMemoryDC = TRUE;
        EXPECT_FALSE(memDC.IsMemDC());
        EXPECT_EQ(canvas.DC().GetSafeHdc(), memDC.GetDC().GetSafeHdc());
        memDC.GetDC().FillSolidRect(0, 0, 10, 10, kRed);
        // Read inside the scope, as there is no buffer to copy back later.
        EXPECT_EQ(kRed, canvas.Pixel(5, 5));
    }
    CZaraMemDC::s_bUseMemoryDC = TRUE;
}

// Buffered paint through recording stand-ins of the UxTheme entry points:
// the surface handed out is a memory DC of the test's own.
struct FakeBufferedPaint {
    // Static members, because the entry points are plain functions and have no object to keep
    // their records in. A test has to reset them before it relies on them.
    static HDC s_hdc;
    static int s_nAlpha;
    static BOOL s_bUpdated;
    static CRect s_rect;
    static HPAINTBUFFER WINAPI Begin(HDC, const RECT* prc, BP_BUFFERFORMAT fmt, BP_PAINTPARAMS*, HDC* phdc)
    {
        s_rect = *prc;
        // Accepts one format only; asking for another one makes the call fail.
        if (fmt != BPBF_TOPDOWNDIB)
            return nullptr;
        *phdc = s_hdc;
        // The caller needs a handle that is not null to see success. This one is just an address,
        // which End and SetAlpha ignore.
        return (HPAINTBUFFER)&s_hdc;
    }
    static HRESULT WINAPI SetAlpha(HPAINTBUFFER, const RECT* prc, BYTE alpha)
    {
        // A null rectangle stands for the whole buffer. A call with a rectangle records -2, which
        // no alpha from 0 to 255 can equal.
        s_nAlpha = prc ? -2 : alpha;
        return S_OK;
    }
    static HRESULT WINAPI End(HPAINTBUFFER, BOOL bUpdate)
    {
        s_bUpdated = bUpdate;
        return S_OK;
    }
};
HDC FakeBufferedPaint::s_hdc = nullptr;
// -1 means that SetAlpha was not called.
int FakeBufferedPaint::s_nAlpha = -1;
BOOL FakeBufferedPaint::s_bUpdated = FALSE;
CRect FakeBufferedPaint::s_rect;

TEST_F(MemDCPaths, BufferedPaintAtScaleOneAppliesTheAlpha)
{
    // This memory DC belongs to the test, which must delete it at the end; the painting itself has
    // no visible effect on the target.
    FakeBufferedPaint::s_hdc = ::CreateCompatibleDC(nullptr);
    FakeBufferedPaint::s_nAlpha = -1;
    FakeBufferedPaint::s_bUpdated = FALSE;
    g_globalData.m_pfBeginBufferedPaint = FakeBufferedPaint::Begin;
    g_globalData.m_pfEndBufferedPaint = FakeBufferedPaint::End;
    g_globalData.m_pfBufferedPaintSetAlpha = FakeBufferedPaint::SetAlpha;

    DibCanvas target(30, 30, kWhite);
    {
        CZaraMemDC memDC(target.DC(), CRect(0, 0, 30, 30), 128);
        ASSERT_TRUE(memDC.IsBufferedPaint());
        EXPECT_TRUE(memDC.IsMemDC());
        EXPECT_EQ(FakeBufferedPaint::s_hdc, memDC.GetDC().GetSafeHdc());
        EXPECT_EQ(CRect(0, 0, 30, 30), FakeBufferedPaint::s_rect);
    }
    EXPECT_EQ(128, FakeBufferedPaint::s_nAlpha);
    EXPECT_TRUE(FakeBufferedPaint::s_bUpdated);
    // The buffer's DC was handed back, not deleted with the object.
    EXPECT_NE(0, ::GetDeviceCaps(FakeBufferedPaint::s_hdc, BITSPIXEL));

    FakeBufferedPaint::s_nAlpha = -1;
    {
        CZaraMemDC memDC(target.DC(), CRect(0, 0, 30, 30));
        EXPECT_TRUE(memDC.IsBufferedPaint());
    }
    EXPECT_EQ(-1, FakeBufferedPaint::s_nAlpha);  // no alpha asked, none set

    // Any other scale never uses buffered paint.
    {
        // The entry points are still the fakes, so it is the scale alone that leads to the memory
        // bitmap.
        CZaraMemDC memDC(target.DC(), CRect(0, 0, 30, 30), 0, 2.0);
        EXPECT_FALSE(memDC.IsBufferedPaint());
        EXPECT_TRUE(memDC.IsMemDC());
    }
    ::DeleteDC(FakeBufferedPaint::s_hdc);
}

// A discarded buffer never reaches the target, by either surface; its
// DC is let go and the target is drawn on straight.
TEST_F(MemDCPaths, ADiscardedBufferLeavesTheTargetAlone)
{
    const struct {
        const char* name;
        bool bFakeBufferedPaint;
    } cases[] = {{"memory bitmap", false}, {"buffered paint", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without buffered paint; the second one then installs the fakes.
        UseMemoryBitmap();
        if (c.bFakeBufferedPaint) {
            FakeBufferedPaint::s_hdc = ::CreateCompatibleDC(nullptr);
            FakeBufferedPaint::s_bUpdated = FALSE;
            g_globalData.m_pfBeginBufferedPaint = FakeBufferedPaint::Begin;
            g_globalData.m_pfEndBufferedPaint = FakeBufferedPaint::End;
        }
        DibCanvas target(30, 30, kWhite);
        HDC hdcBuffer = nullptr;
        {
            CZaraMemDC memDC(target.DC(), CRect(0, 0, 30, 30));
            ASSERT_TRUE(memDC.IsMemDC());
            EXPECT_EQ(c.bFakeBufferedPaint, memDC.IsBufferedPaint() != FALSE);
            // The handle is kept now, because after Discard GetDC() returns the target's DC.
            hdcBuffer = memDC.GetDC().GetSafeHdc();
            memDC.GetDC().FillSolidRect(0, 0, 30, 30, kRed);
            memDC.Discard();
            EXPECT_FALSE(memDC.IsMemDC());
            EXPECT_FALSE(memDC.IsBufferedPaint());
            EXPECT_EQ(target.DC().GetSafeHdc(), memDC.GetDC().GetSafeHdc());
            // Type 0 means that the handle no longer names an object. In the other case the DC is
            // the test's own and has to outlive the discard.
            if (!c.bFakeBufferedPaint)
                EXPECT_EQ(0u, ::GetObjectType(hdcBuffer));
        }
        EXPECT_EQ(kWhite, target.Pixel(15, 15));
        if (c.bFakeBufferedPaint) {
            // FALSE passed to End drops the buffer without copying it. The flag would also be
            // FALSE if End had not been called.
            EXPECT_FALSE(FakeBufferedPaint::s_bUpdated);
            ::DeleteDC(FakeBufferedPaint::s_hdc);
        }
    }
}

TEST_F(MemDCPaths, RealBufferedPaintReachesTheTarget)
{
    // The fixture has not changed the pointers here, so they are those the program bound itself.
    if (!g_globalData.m_pfBeginBufferedPaint || !g_globalData.m_pfEndBufferedPaint)
        GTEST_SKIP() << "UxTheme has no buffered paint here";
    DibCanvas target(30, 30, kWhite);
    {
        CZaraMemDC memDC(target.DC(), CRect(0, 0, 30, 30));
        EXPECT_TRUE(memDC.IsMemDC());
        // The buffer starts undefined: a paint covers its whole area.
        memDC.GetDC().FillSolidRect(0, 0, 30, 30, kBlue);
        memDC.GetDC().FillSolidRect(5, 5, 10, 10, kRed);
    }
    EXPECT_EQ(kRed, target.Pixel(8, 8));
    EXPECT_EQ(kBlue, target.Pixel(20, 20));
}

}  // namespace

}  // namespace c_zara_memdc_test_unit
