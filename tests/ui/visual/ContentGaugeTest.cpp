// The image, colour-indicator and text gauges: image alignment, stretching
// and cropping, the lamp's square and its flash brushes, the text's flash
// brush, scrolled text clipped to the gauge, drawn into DIB sections.

#include <gtest/gtest.h>

#include "CZaraColorIndicatorImpl.h"
#include "CZaraImageGaugeImpl.h"
#include "CZaraTextGaugeImpl.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace content_gauge_test_unit {

namespace {

// Colours are written 0x00RRGGBB to match what canvas.At returns. A Win32 COLORREF keeps red in
// the low byte, so RGB() values would compare wrongly here.
const DWORD kRed = 0xFF0000;
const DWORD kGreen = 0x00FF00;
const DWORD kBlue = 0x0000FF;

// A 32-bit bitmap whose left part is one colour and right part another.
class CTwoToneBitmap {
public:
    // Columns 0 to nSplit - 1 take the left colour. A split equal to cx gives a bitmap of one
    // colour, as the alignment test uses.
    CTwoToneBitmap(int cx, int cy, DWORD rgbLeft, DWORD rgbRight, int nSplit)
    {
        DWORD* pBits = NULL;
        m_hbmp = CreateTopDownDib(cx, cy, &pBits);
        // Rows of 32-bit pixels need no padding, so row y starts at y * cx, and the top-down
        // layout makes row 0 the top one. The alpha byte 0xFF makes the pixels opaque.
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                pBits[y * cx + x] = 0xFF000000 | (x < nSplit ? rgbLeft : rgbRight);
    }
    ~CTwoToneBitmap() { ::DeleteObject(m_hbmp); }
    HBITMAP m_hbmp;
};

// Draws the gauge straight into a canvas and sets its flash phase by hand, so a drawing test needs
// neither a window nor a timer.
class CProbeImage : public CZaraImageGaugeImpl {
public:
    void Paint(CCanvas& canvas)
    {
        // Clearing first matters because the tests paint several times into one canvas, and Extent
        // would count pixels left from the previous picture.
        canvas.Clear();
        canvas.Paint([this](CZaraGraphicsManager* pGM) { OnDraw(pGM, GetRect(), 2); });
    }
    void SetFlashPhase(BOOL bSet) { m_bFlashPhase = bSet; }
};

// The bounds of the pixels of one colour; empty when there are none.
CRect Extent(CCanvas& canvas, int cx, int cy, DWORD rgb)
{
    // The rectangle starts inside out, so the first matching pixel sets all four sides.
    CRect rect(cx, cy, -1, -1);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (canvas.At(x, y) == rgb) {
                // The template argument is spelled out because CRect holds LONG and the loop
                // counts in int; std::min cannot deduce one type from both.
                rect.left = std::min<LONG>(rect.left, x);
                rect.top = std::min<LONG>(rect.top, y);
                // Right and bottom are exclusive, as in any CRect: a single pixel at (3, 4) gives
                // (3, 4, 4, 5).
                rect.right = std::max<LONG>(rect.right, x + 1);
                rect.bottom = std::max<LONG>(rect.bottom, y + 1);
            }
    // With no match right is still -1, and the inverted rectangle is replaced by an empty one so
    // that IsRectEmpty and comparisons work.
    return rect.right < 0 ? CRect() : rect;
}

TEST(ImageGaugeTest, AlignsStretchesAndKeepsTheAspectRatio)
{
    // Declared before the gauge, so the bitmap is destroyed after it.
    CTwoToneBitmap bitmap(40, 20, kRed, kRed, 40);
    CCanvas canvas(100, 100);
    CProbeImage gauge;
    gauge.SetRect(CZaraRect(0, 0, 100, 100));
    gauge.SetImage(CZaraImage(bitmap.m_hbmp, TRUE));
    EXPECT_EQ(CZaraSize(40.0, 20.0), gauge.GetDefaultGaugeSize(canvas.GM(), NULL));
    // Alignment 0 is left or top, 1 centre, 2 right or bottom, 3 stretch. With the ratio locked,
    // stretching one way scales the other: the 40 x 20 picture becomes 100 x 50 and is centred at
    // 25 to 75, or 200 x 100, centred at -50 to 150 and cropped to the gauge. Unlocked, the height
    // stays 20, centred at 40 to 60.
    const struct {
        int nHorz, nVert;
        BOOL bLock;
        CRect rect;
    } cases[] = {
        {1, 1, TRUE, CRect(30, 40, 70, 60)},
        {0, 0, TRUE, CRect(0, 0, 40, 20)},
        {2, 2, TRUE, CRect(60, 80, 100, 100)},
        {3, 1, TRUE, CRect(0, 25, 100, 75)},
        {1, 3, TRUE, CRect(-50, 0, 150, 100) & CRect(0, 0, 100, 100)},
        {3, 1, FALSE, CRect(0, 40, 100, 60)},
        {3, 3, TRUE, CRect(0, 0, 100, 100)},
        {3, 3, FALSE, CRect(0, 0, 100, 100)},
    };
    for (const auto& c : cases) {
        gauge.SetImageAlign(c.nHorz, c.nVert, c.bLock);
        gauge.Paint(canvas);
        EXPECT_EQ(c.rect, Extent(canvas, 100, 100, kRed)) << c.nHorz << "/" << c.nVert << "/" << c.bLock;
    }

    // The same centring drew a picture in the first case above, so the empty extent comes from the
    // flash phase.
    gauge.SetImageAlign(1, 1);
    gauge.SetFlashPhase(TRUE);
    gauge.Paint(canvas);
    EXPECT_TRUE(Extent(canvas, 100, 100, kRed).IsRectEmpty()) << "hidden in the flash phase";
}

// The 200 pixel picture is twice as wide as the gauge and changes colour in its middle, so the
// colours show which part is drawn. Squeezing would show both colours under left alignment, where
// cropping shows red alone.
TEST(ImageGaugeTest, AWideImageIsCroppedNotSqueezed)
{
    CTwoToneBitmap bitmap(200, 20, kRed, kGreen, 100);
    CCanvas canvas(100, 40);
    CProbeImage gauge;
    gauge.SetRect(CZaraRect(0, 0, 100, 40));
    gauge.SetImage(CZaraImage(bitmap.m_hbmp, TRUE));

    gauge.SetImageAlign(CZaraImageGaugeImpl::AlignLeft, CZaraImageGaugeImpl::AlignTop);
    gauge.Paint(canvas);
    EXPECT_EQ(CRect(0, 0, 100, 20), Extent(canvas, 100, 40, kRed));
    EXPECT_TRUE(Extent(canvas, 100, 40, kGreen).IsRectEmpty());

    gauge.SetImageAlign(CZaraImageGaugeImpl::AlignRight, CZaraImageGaugeImpl::AlignTop);
    gauge.Paint(canvas);
    EXPECT_EQ(CRect(0, 0, 100, 20), Extent(canvas, 100, 40, kGreen));
    EXPECT_TRUE(Extent(canvas, 100, 40, kRed).IsRectEmpty());

    // Centring shows source columns 50 to 149: 50 red ones, then 50 green ones.
    gauge.SetImageAlign(CZaraImageGaugeImpl::AlignCenter, CZaraImageGaugeImpl::AlignTop);
    gauge.Paint(canvas);
    EXPECT_EQ(CRect(0, 0, 50, 20), Extent(canvas, 100, 40, kRed));
    EXPECT_EQ(CRect(50, 0, 100, 20), Extent(canvas, 100, 40, kGreen));
}

TEST(ImageGaugeTest, FlashingShowsAndHidesThePicture)
{
    GaugeTestClock clock;
    CZaraImageGaugeImpl gauge;
    gauge.StartFlashing(500);
    // A fatal check, because the next line dereferences the first entry, which must exist.
    ASSERT_EQ(1u, GaugeTestClock::Timers().size());
    EXPECT_EQ(500u, GaugeTestClock::Timers().begin()->second);
    // Each tick flips the phase: the first turns it on, the second off again.
    GaugeTestClock::Tick();
    EXPECT_TRUE(gauge.IsFlashPhase());
    GaugeTestClock::Tick();
    EXPECT_FALSE(gauge.IsFlashPhase());
    gauge.StopFlashing();

    VARIANT self, role;
    // A VT_I4 of 0 is CHILDID_SELF: the question is about the gauge itself and not about a child
    // element.
    self.vt = VT_I4;
    self.lVal = 0;
    ASSERT_EQ(S_OK, gauge.get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_GRAPHIC, role.lVal);
    EXPECT_EQ(2u, gauge.GetDrawFlags());
}

// The lamp's counterpart of CProbeImage; it draws with flag 1 where the image and text gauges use
// 2.
class CProbeLamp : public CZaraColorIndicatorImpl {
public:
    void Paint(CCanvas& canvas)
    {
        canvas.Clear();
        canvas.Paint([this](CZaraGraphicsManager* pGM) { OnDraw(pGM, GetRect(), 1); });
    }
    void SetFlashPhase(BOOL bSet) { m_bFlashPhase = bSet; }
};

TEST(ColorIndicatorTest, TheLampStaysSquareUnlessStretched)
{
    CCanvas canvas(60, 30);
    CProbeLamp lamp;
    lamp.SetRect(CZaraRect(0, 0, 60, 30));
    // Fill and outline are both red so that Extent measures the whole lamp; an outline of another
    // colour would shrink the result.
    lamp.SetColor(SolidBrush(kRed), SolidBrush(kRed));
    lamp.SetStyle(CZaraColorIndicatorImpl::StyleRectangle);
    lamp.Paint(canvas);
    // The square's side is the shorter one, 30, centred in a width of 60: x runs from 15 to 45.
    EXPECT_EQ(CRect(15, 0, 45, 30), Extent(canvas, 60, 30, kRed));

    lamp.SetStyle(CZaraColorIndicatorImpl::StyleEllipse);
    lamp.Paint(canvas);
    // The circle has its centre at (30, 15) and a radius of 15. (10, 15) is 20 away, and (17, 2)
    // is about 18 away though it lies inside the square.
    EXPECT_EQ(kRed, canvas.At(30, 15));
    EXPECT_EQ(0u, canvas.At(10, 15)) << "outside the circle";
    EXPECT_EQ(0u, canvas.At(17, 2)) << "corner of the square";

    lamp.SetStretched(TRUE);
    lamp.Paint(canvas);
    // Stretched, the half axes are 30 and 15. (5, 15) is 25 of 30 from the centre and inside,
    // while (3, 3) gives 0.81 + 0.64, more than 1, and is outside.
    EXPECT_EQ(kRed, canvas.At(5, 15)) << "the ellipse fills the width";
    EXPECT_EQ(0u, canvas.At(3, 3));
    EXPECT_EQ(kRed, canvas.At(55, 15));
}

TEST(ColorIndicatorTest, FlashBrushesFollowTheColoursAndShowLighter)
{
    CZaraColorIndicatorImpl lamp;
    EXPECT_EQ(CZaraColor(0x32CD32u, 1.0), lamp.GetLampFillBrush().GetColor());
    EXPECT_EQ(12, lamp.GetLampFillBrush().GetGradientType());
    // The default outline is the fill colour made darker by 0.1, and the flash fill is the fill
    // brush made lighter by 0.3. Both are rebuilt here by the same calls and compared.
    CZaraColor clrOutline(0x32CD32u, 1.0);
    clrOutline.MakeDarker(0.1);
    EXPECT_EQ(clrOutline, lamp.GetLampOutlineBrush().GetColor());
    CZaraBrush brFlash(lamp.GetLampFillBrush());
    brFlash.MakeLighter(0.3);
    EXPECT_EQ(brFlash, lamp.GetFlashFillBrush());

    // The flag is cleared first, so that what IsDirty answers afterwards comes from SetColor
    // alone. Setting the brushes already in use must not ask for a redraw.
    lamp.SetDirty(FALSE, FALSE);
    lamp.SetColor(lamp.GetLampFillBrush(), lamp.GetLampOutlineBrush());
    EXPECT_FALSE(lamp.IsDirty()) << "the brushes in use";
    lamp.SetColor(SolidBrush(kBlue), SolidBrush(kRed));
    EXPECT_TRUE(lamp.IsDirty());
    // The flash outline must be derived again from the new red outline; a brush kept from the old
    // colours would fail here.
    CZaraBrush brLighter = SolidBrush(kRed);
    brLighter.MakeLighter(0.3);
    EXPECT_EQ(brLighter, lamp.GetFlashOutlineBrush());

    CZaraColor::GetNamedColorList();
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = 0;
    BSTR bstr = NULL;
    ASSERT_EQ(S_OK, lamp.get_accValue(self, &bstr));
    // The accessible value names the fill colour, blue, and not the red outline.
    EXPECT_STREQ(L"Blue", bstr);
    ::SysFreeString(bstr);

    CCanvas canvas(20, 20);
    CProbeLamp probe;
    probe.SetRect(CZaraRect(0, 0, 20, 20));
    probe.SetColor(SolidBrush(0x800000), SolidBrush(0x800000));
    probe.SetFlashPhase(TRUE);
    probe.Paint(canvas);
    const DWORD rgbFlash = canvas.At(10, 10);
    // The shift leaves the red byte. Dark red is 0x80, so a greater value shows that the flash
    // brush was drawn and not the fill brush.
    EXPECT_GT(rgbFlash >> 16, 0x80u) << "lighter than dark red: " << std::hex << rgbFlash;

    CZaraColorIndicatorImpl copy;
    // Set on the source just before the copy, so that FALSE in the copy shows the flag was left
    // out.
    probe.SetStretched(TRUE);
    copy.CopyFrom(probe);
    EXPECT_EQ(probe.GetFlashFillBrush(), copy.GetFlashFillBrush());
    EXPECT_FALSE(copy.IsStretched()) << "not copied";
}

TEST(ColorIndicatorTest, OpacityReachesEveryBrush)
{
    CZaraColorIndicatorImpl lamp;
    // 0.5 is exact in binary, so the opacities can be compared with plain equality.
    lamp.SetOpacity(0.5);
    EXPECT_EQ(0.5, lamp.GetOpacity());
    EXPECT_EQ(0.5, lamp.GetLampFillBrush().GetOpacity());
    EXPECT_EQ(0.5, lamp.GetLampOutlineBrush().GetOpacity());
    EXPECT_EQ(0.5, lamp.GetFlashFillBrush().GetOpacity());
    EXPECT_EQ(0.5, lamp.GetFlashOutlineBrush().GetOpacity());
}

class CProbeText : public CZaraTextGaugeImpl {
public:
    using CZaraTextGaugeImpl::CZaraTextGaugeImpl;
    void Paint(CCanvas& canvas)
    {
        canvas.Clear();
        canvas.Paint([this](CZaraGraphicsManager* pGM) { OnDraw(pGM, GetRect(), 2); });
    }
    // Sets the scroll position directly, without running a scroll animation; a positive offset
    // moves the text to the left.
    void SetOffset(double dblOffset) { m_dblContentOffset = dblOffset; }
};

TEST(TextGaugeTest, NoTextDrawsNothingAndTheFlashBrushIsLighter)
{
    CProbeText gauge;
    EXPECT_EQ(CZaraColor(0.0, 0.0, 0.0, 1.0), gauge.GetTextBrush().GetColor());
    CZaraBrush brFlash(CZaraColor(0.0, 0.0, 0.0, 1.0));
    brFlash.MakeLighter(0.3);
    EXPECT_EQ(brFlash, gauge.GetFlashTextBrush());
    EXPECT_EQ(2u, gauge.GetDrawFlags());

    CCanvas canvas(60, 20);
    gauge.SetRect(CZaraRect(0, 0, 60, 20));
    // The fill brush is set while there is no text, so the untouched pixel shows that the missing
    // text stops the background too.
    gauge.SetFillBrush(SolidBrush(kBlue));
    gauge.Paint(canvas);
    EXPECT_EQ(0u, canvas.At(30, 10)) << "not even the background";

    gauge.SetText(L"W", CZaraColor());
    EXPECT_EQ(CZaraColor(0.0, 0.0, 0.0, 1.0), gauge.GetTextBrush().GetColor()) << "an empty colour keeps the brush";
    gauge.Paint(canvas);
    // (2, 2) is in the corner, clear of the centred letter, and so shows the background that the
    // text now brings with it.
    EXPECT_EQ(kBlue, canvas.At(2, 2));

    gauge.SetTextBrush(SolidBrush(0xFFFFFF));
    CZaraBrush brWhite = SolidBrush(0xFFFFFF);
    // White is lightened by 0.6 where black took 0.3, so the amount depends on the text colour.
    brWhite.MakeLighter(0.6);
    EXPECT_EQ(brWhite, gauge.GetFlashTextBrush());
    // Unlike an empty colour, an empty brush does replace the text brush, and the flash brush
    // becomes empty with it.
    gauge.SetText(L"W", CZaraBrush());
    EXPECT_TRUE(gauge.GetFlashTextBrush().IsEmpty());

    VARIANT self;
    self.vt = VT_I4;
    self.lVal = 0;
    BSTR bstr = NULL;
    ASSERT_EQ(S_OK, gauge.get_accName(self, &bstr));
    EXPECT_STREQ(L"W", bstr);
    ::SysFreeString(bstr);
}

TEST(TextGaugeTest, ScrolledTextMovesAndIsClippedToTheGauge)
{
    // The canvas is 30 pixels wider than the gauge on either side, so text drawn past the gauge's
    // edges would be seen.
    CCanvas canvas(120, 20);
    CProbeText gauge(L"WWWW", CZaraColor(0xFF0000u, 1.0));
    gauge.SetRect(CZaraRect(30, 0, 90, 20));
    gauge.Paint(canvas);
    // Pixels of pure red count; blended edge pixels of the letters do not, which is why the centre
    // is compared with a tolerance.
    const CRect rectText = Extent(canvas, 120, 20, kRed);
    ASSERT_FALSE(rectText.IsRectEmpty());
    EXPECT_NEAR(60, rectText.CenterPoint().x, 2) << "centred";

    gauge.SetOffset(10.0);
    gauge.Paint(canvas);
    const CRect rectMoved = Extent(canvas, 120, 20, kRed);
    EXPECT_EQ(rectText.left - 10, rectMoved.left);

    // The offset equals the gauge's width of 60. Whatever text is still visible must start at 30
    // or later, the gauge's left edge.
    gauge.SetOffset(60.0);
    gauge.Paint(canvas);
    const CRect rectGone = Extent(canvas, 120, 20, kRed);
    EXPECT_TRUE(rectGone.IsRectEmpty() || rectGone.left >= 30) << "nothing left of the gauge";

    CZaraTextFormat format = gauge.GetTextFormat();
    format.SetWordWrap(TRUE);
    gauge.SetTextFormat(format);
    // With word wrap on, a gauge of no width leaves nothing to wrap into, and the content size
    // must come out as zero.
    gauge.SetRect(CZaraRect(0, 0, 0, 20));
    EXPECT_EQ(CZaraSize(), gauge.GetContentSize(canvas.GM()));
}

}  // namespace

}  // namespace content_gauge_test_unit
