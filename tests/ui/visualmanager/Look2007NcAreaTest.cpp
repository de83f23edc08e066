// The Office 2007 look's non-client area of a real window, painted into a
// DIB section the size of the window: the caption's background image by the
// frame's activity, the title in its colour, the caption buttons' back
// images and glyph rows by their states, the border image below the
// caption, the status bar's strip along the bottom, the client area left
// alone; without a style nothing is painted, as by the 2003 look.

#include "Look2007TestSupport.h"

#include "CZaraGlobalUtils.h"

#include <functional>
#include <memory>
#include <vector>

using look2007_test::kBack;
using looks_test::StandInWnd;

namespace {

const UINT kStatusBarId = 0xE801;

class Look2007NcArea : public look2007_test::Look2007Fixture {
protected:
    void SetUp() override
    {
        look2007_test::Look2007Fixture::SetUp();
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), L"Ardmoor",
                                     WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, CRect(0, 0, 200, 150),
                                     nullptr, 0));
        m_border = g_globalUtils.CalcNcSize(&m_frame);
        m_rectCaption = CRect(0, 0, 200, m_border.cy + ::GetSystemMetrics(SM_CYCAPTION));
        CRect rectWindow, rectClient;
        m_frame.GetWindowRect(rectWindow);
        m_frame.GetClientRect(rectClient);
        m_frame.ClientToScreen(rectClient);
        rectClient.OffsetRect(-rectWindow.TopLeft());
        m_rectClient = rectClient;
        ASSERT_GE(m_rectClient.top, m_rectCaption.bottom);
        ASSERT_GT(m_border.cx, 1);

        const int nTop = 3, nBottom = m_rectCaption.bottom - 2;
        m_close.rect = CRect(170, nTop, 196, nBottom);
        m_maximize.rect = CRect(144, nTop, 170, nBottom);
        m_close.nHit = HTCLOSE;
        m_maximize.nHit = HTMAXBUTTON;
        m_buttons.AddTail(reinterpret_cast<CObject*>(m_close.Button()));
        m_buttons.AddTail(reinterpret_cast<CObject*>(m_maximize.Button()));
    }
    void TearDown() override
    {
        if (m_statusBar.GetSafeHwnd() != nullptr)
            m_statusBar.DestroyWindow();
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        look2007_test::Look2007Fixture::TearDown();
    }

    // The non-client area as the look paints it, on a canvas the size of
    // the window.
    std::unique_ptr<DibCanvas> Paint(BOOL bActive)
    {
        m_look7.SetFrameNcActiveState(&m_frame, bActive);
        auto canvas = std::make_unique<DibCanvas>(200, 150, kBack);
        EXPECT_TRUE(m_look7.PaintNcArea(&canvas->DC(), &m_frame, m_buttons));
        return canvas;
    }

    // Every pixel of the rectangle as on the expected canvas.
    static bool SameIn(const DibCanvas& drawn, const DibCanvas& expected, const CRect& rect)
    {
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                if (drawn.Pixel(x, y) != expected.Pixel(x, y))
                    return false;
        return true;
    }

    // The caption as the caption image alone draws it, with the buttons'
    // parts on it.
    std::unique_ptr<DibCanvas> ExpectedCaption(BOOL bActive, int nCloseState, int nMaximizeState)
    {
        auto expected = std::make_unique<DibCanvas>(200, 150, kBack);
        m_look7.m_ctrlAppCaptionBorder.Draw(&expected->DC(), m_rectCaption, bActive ? 0 : 1);
        m_look7.OnDrawCaptionButton(&expected->DC(), m_close.rect, SC_CLOSE, nCloseState, FALSE, bActive, FALSE,
                                    TRUE);
        m_look7.OnDrawCaptionButton(&expected->DC(), m_maximize.rect, SC_MAXIMIZE, nMaximizeState, FALSE, bActive,
                                    FALSE, TRUE);
        return expected;
    }

    static int CountIn(const DibCanvas& canvas, const CRect& rect, COLORREF clr)
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += canvas.Pixel(x, y) == clr ? 1 : 0;
        return n;
    }

    // Pixels of the rectangle the look painted.
    static int CountOtherIn(const DibCanvas& canvas, const CRect& rect)
    {
        return rect.Width() * rect.Height() - CountIn(canvas, rect, kBack);
    }

    StandInWnd m_frame{"CZaraFrameWnd"};
    StandInWnd m_statusBar{"CZaraStatusBar"};
    CSize m_border;
    CRect m_rectCaption, m_rectClient;
    looks_test::TestCaptionButton m_close, m_maximize;
    CObList m_buttons;
};

}  // namespace

// The caption: its image by the frame's activity, the title in the
// title colour left of the buttons, each button's back and glyph row by its
// state (hot, pushed and hot, idle), nothing over the client area.
TEST_F(Look2007NcArea, CaptionImageTitleAndButtonsByState)
{
    const COLORREF kActiveTitle = RGB(250, 0, 250), kInactiveTitle = RGB(0, 250, 250);
    m_look7.m_clrCaptionActiveTitleText = kActiveTitle;
    m_look7.m_clrCaptionInactiveTitleText = kInactiveTitle;
    const CRect rectTitleArea(m_border.cx, m_rectCaption.top, m_maximize.rect.left, m_rectCaption.bottom);
    // Between the title's end and the buttons only the caption image shows.
    const CRect rectPlain(110, 0, m_maximize.rect.left, m_rectCaption.bottom);

    struct Case {
        const char* name;
        BOOL bActive;
        BOOL bCloseHot, bClosePushed, bMaximizeHot;
        int nCloseState, nMaximizeState;
    };
    const Case cases[] = {
        {"active, idle buttons", TRUE, FALSE, FALSE, FALSE, 0, 0},
        {"active, close hot", TRUE, TRUE, FALSE, FALSE, 2, 0},
        {"active, close pushed and hot, maximise hot", TRUE, TRUE, TRUE, TRUE, 1, 2},
        {"active, close pushed but not hot", TRUE, FALSE, TRUE, FALSE, 0, 0},
        {"inactive, idle buttons", FALSE, FALSE, FALSE, FALSE, 0, 0},
        {"inactive, maximise hot", FALSE, FALSE, FALSE, TRUE, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_close.bHighlighted = c.bCloseHot;
        m_close.bPushed = c.bClosePushed;
        m_maximize.bHighlighted = c.bMaximizeHot;
        auto drawn = Paint(c.bActive);
        auto expected = ExpectedCaption(c.bActive, c.nCloseState, c.nMaximizeState);
        EXPECT_TRUE(SameIn(*drawn, *expected, rectPlain));
        EXPECT_TRUE(SameIn(*drawn, *expected, m_close.rect));
        EXPECT_TRUE(SameIn(*drawn, *expected, m_maximize.rect));
        // The other activity's image differs: the check above can fail.
        auto other = ExpectedCaption(!c.bActive, c.nCloseState, c.nMaximizeState);
        EXPECT_FALSE(SameIn(*drawn, *other, rectPlain));

        EXPECT_GT(CountIn(*drawn, rectTitleArea, c.bActive ? kActiveTitle : kInactiveTitle), 0);
        EXPECT_EQ(0, CountIn(*drawn, rectTitleArea, c.bActive ? kInactiveTitle : kActiveTitle));
        EXPECT_EQ(0, CountOtherIn(*drawn, m_rectClient));
    }
    // The states draw apart, so a wrong state shows.
    auto idle = ExpectedCaption(TRUE, 0, 0), hot = ExpectedCaption(TRUE, 2, 1), pushed = ExpectedCaption(TRUE, 1, 0);
    EXPECT_FALSE(SameIn(*idle, *hot, m_close.rect));
    EXPECT_FALSE(SameIn(*idle, *hot, m_maximize.rect));
    EXPECT_FALSE(SameIn(*hot, *pushed, m_close.rect));
}

// Below the caption the main border's frame (image by activity); a visible
// status bar of the frame's own id continues its strip into the bottom
// border.
TEST_F(Look2007NcArea, BordersAndTheStatusBarStrip)
{
    const CRect rectBorders(0, m_rectCaption.bottom, 200, 150);
    // The non-client pixels below the caption.
    auto sameBorders = [&](const DibCanvas& drawn, const DibCanvas& expected) {
        for (int y = rectBorders.top; y < rectBorders.bottom; y++)
            for (int x = rectBorders.left; x < rectBorders.right; x++)
                if (!m_rectClient.PtInRect(CPoint(x, y)) && drawn.Pixel(x, y) != expected.Pixel(x, y))
                    return false;
        return true;
    };
    for (BOOL bActive : {TRUE, FALSE}) {
        SCOPED_TRACE(bActive);
        auto drawn = Paint(bActive);
        DibCanvas expected(200, 150, kBack), unpainted(200, 150, kBack);
        m_look7.m_ctrlMainBorder.DrawFrame(&expected.DC(), rectBorders, bActive ? 0 : 1);
        EXPECT_TRUE(sameBorders(*drawn, expected));
        EXPECT_FALSE(sameBorders(unpainted, expected)) << "the border image shows";
        EXPECT_EQ(0, CountOtherIn(*drawn, m_rectClient));
    }

    // The status bar: a visible child with the status bar's id.
    m_frame.ShowWindow(SW_SHOWNA);
    const int nBarHeight = 22;
    ASSERT_TRUE(m_statusBar.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE,
                                   CRect(0, m_rectClient.Height() - nBarHeight, m_rectClient.Width(),
                                         m_rectClient.Height()),
                                   &m_frame, kStatusBarId));
    auto drawn = Paint(TRUE);
    DibCanvas expected(200, 150, kBack);
    m_look7.m_ctrlMainBorder.DrawFrame(&expected.DC(), rectBorders, 0);
    m_look7.m_ctrlStatusBarBack.Draw(&expected.DC(), CRect(0, 150 - nBarHeight - m_border.cy, 200, 150), 0);
    EXPECT_TRUE(sameBorders(*drawn, expected));
    EXPECT_EQ(0, CountOtherIn(*drawn, m_rectClient));
    // Any other id is no status bar of the frame.
    m_statusBar.SetDlgCtrlID(kStatusBarId + 1);
    auto without = Paint(TRUE);
    EXPECT_FALSE(sameBorders(*without, expected));
}

// Without a style (a module without it, or 256 colours) the look paints
// nothing and leaves the frame to the system, as the 2003 look does.
TEST_F(Look2007NcArea, WithoutAStyleNothingIsPaintedAsByThe2003Look)
{
    CZaraVisualManager2003 base(TRUE);
    for (int nCase = 0; nCase < 2; nCase++) {
        SCOPED_TRACE(nCase == 0 ? "no style in the module" : "256 colours");
        if (nCase == 0)
            UnloadStyle(base);
        else
            g_globalData.m_nBitsPerPixel = 8;
        DibCanvas canvas(200, 150, kBack);
        EXPECT_FALSE(m_look7.PaintNcArea(&canvas.DC(), &m_frame, m_buttons));
        EXPECT_EQ(0, canvas.CountNot(kBack, 0));
        EXPECT_EQ(base.OnNcPaint(&m_frame, m_buttons, CRect()), m_look7.OnNcPaint(&m_frame, m_buttons, CRect()));
        EXPECT_FALSE(m_look7.OnNcPaint(&m_frame, m_buttons, CRect()));
    }
    g_globalData.m_nBitsPerPixel = 32;
}
