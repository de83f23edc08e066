// The docking slider as the slider's paint handler asks for it: the look's
// slider drawing (a slider left unpainted shows a dark strip between a
// docked pane and the frame's client), by default its whole area in the
// bar background and along an auto-hide slider's inner edge a line in the
// colour of its side; a look's own slider drawing is reached the same way.

#include "BarsToolbarsTestSupport.h"

#include "afxres.h"

namespace look_slider_test {

namespace {

const COLORREF kBarFill = RGB(120, 40, 200);

// A look whose bar background is one colour, remembering the bar asked for.
class CBarFillLook : public CZaraVisualManager {
public:
    CBarFillLook() : CZaraVisualManager(TRUE) {}
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect /*rectClip*/,
                             BOOL /*bNCArea*/) override
    {
        m_pBarFilled = pBar;
        pDC->FillSolidRect(rectClient, kBarFill);
    }
    CZaraBaseControlBar* m_pBarFilled = nullptr;
};

// A look with a slider drawing of its own.
class COwnSliderLook : public CZaraVisualManager {
public:
    COwnSliderLook() : CZaraVisualManager(TRUE) {}
    void OnDrawDockingSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bDrawEdge) override
    {
        m_pSlider = pSlider;
        m_bDrawEdge = bDrawEdge;
        pDC->FillSolidRect(rect, kBarFill);
    }
    CZaraSlider* m_pSlider = nullptr;
    BOOL m_bDrawEdge = -1;
};

class LookSliderTest : public looks_test::LookTest {};

}  // namespace

TEST_F(LookSliderTest, TheSliderIsTheBarBackgroundWithAnEdgeLineWhenItHidesItsPane)
{
    CBarFillLook look;
    looks_test::TestBar slider;
    CZaraSlider* pSlider = reinterpret_cast<CZaraSlider*>(&slider);
    // At the left edge: the fill may reach left to the work area's edge.
    const CRect rect(0, 2, 18, 38);
    const COLORREF clrDark = g_globalData.m_clrBarDkShadow, clrLight = g_globalData.m_clrBarHilite;
    ASSERT_NE(clrDark, clrLight);
    struct Case {
        const char* name;
        BOOL bAutoHide;
        DWORD dwAlignment;
        CPoint ptLine;  // a pixel of the line; (-1, -1) none
        COLORREF clrLine;
        CPoint ptFill;  // a pixel of the fill next to it
    };
    const Case cases[] = {
        {"docked", FALSE, CBRS_ALIGN_LEFT, CPoint(-1, -1), 0, CPoint(17, 20)},
        {"auto-hide, left: dark along the right", TRUE, CBRS_ALIGN_LEFT, CPoint(17, 20), clrDark, CPoint(16, 20)},
        {"auto-hide, right: light along the left", TRUE, CBRS_ALIGN_RIGHT, CPoint(0, 20), clrLight, CPoint(1, 20)},
        {"auto-hide, top: dark along the bottom", TRUE, CBRS_ALIGN_TOP, CPoint(10, 37), clrDark, CPoint(10, 36)},
        {"auto-hide, bottom: light along the top", TRUE, CBRS_ALIGN_BOTTOM, CPoint(10, 2), clrLight, CPoint(10, 3)},
        {"auto-hide without a side", TRUE, 0, CPoint(-1, -1), 0, CPoint(0, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider.dwAlignment = c.dwAlignment;
        look.m_pBarFilled = nullptr;
        DibCanvas canvas(20, 40, kSentinel);
        look.OnDrawSlider(&canvas.DC(), pSlider, rect, c.bAutoHide);
        EXPECT_EQ(slider.Bar(), look.m_pBarFilled);
        EXPECT_EQ(kBarFill, canvas.Pixel(c.ptFill.x, c.ptFill.y));
        EXPECT_EQ(kSentinel, canvas.Pixel(18, 20)) << "nothing outside the slider";
        EXPECT_EQ(kSentinel, canvas.Pixel(10, 1));
        int nLine = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 20; x++)
                nLine += canvas.Pixel(x, y) != kBarFill && canvas.Pixel(x, y) != kSentinel ? 1 : 0;
        if (c.ptLine.x < 0) {
            EXPECT_EQ(0, nLine);
        } else {
            EXPECT_EQ(c.clrLine, canvas.Pixel(c.ptLine.x, c.ptLine.y));
            const bool bVertical = c.dwAlignment == CBRS_ALIGN_LEFT || c.dwAlignment == CBRS_ALIGN_RIGHT;
            EXPECT_EQ(bVertical ? rect.Height() : rect.Width(), nLine) << "one line of pixels";
        }
    }
}

TEST_F(LookSliderTest, ALooksOwnSliderDrawingIsWhatTheSliderShows)
{
    COwnSliderLook look;
    looks_test::TestBar slider;
    CZaraSlider* pSlider = reinterpret_cast<CZaraSlider*>(&slider);
    for (BOOL bAutoHide : {FALSE, TRUE}) {
        DibCanvas canvas(20, 40, kSentinel);
        look.OnDrawSlider(&canvas.DC(), pSlider, CRect(4, 4, 10, 30), bAutoHide);
        EXPECT_EQ(pSlider, look.m_pSlider);
        EXPECT_EQ(bAutoHide, look.m_bDrawEdge);
        EXPECT_EQ(kBarFill, canvas.Pixel(6, 10));
    }
}

}  // namespace look_slider_test
