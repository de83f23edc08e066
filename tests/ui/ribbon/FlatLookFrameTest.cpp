// The flat (VS2012) look paints the non-client area of a frame whose ribbon
// carries the caption: the border round the ribbon's caption row, the
// backstage view's command column through the caption and down the left
// border, a hidden ribbon's missing caption, and the status bar's colour
// along the bottom as far as the ribbon status bar covers the border.

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonBackstageViewPanel.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraVisualManagerVS2012.h"
#include "DibCanvas.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace flat_look_frame_test {

const COLORREF kSentinel = RGB(1, 2, 3);

// A ribbon whose backstage state a test sets without opening the view.
class BackstageBar : public CZaraRibbonBar {
public:
    void SetBackstageShown(BOOL bShown) { m_bBackstageShown = bShown; }
};

// A library frame, 700 x 420, whose ribbon carries the caption; its
// backstage category's command column is 120 pixels wide.
class CaptionFrame : public CZaraFrameWnd {
public:
    CaptionFrame() : m_backstage(&m_bar, L"File")
    {
        Create(nullptr, L"Flat Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 420));
        m_bar.Create(this);
        CZaraRibbonCategory* pHome = m_bar.AddCategory(new CZaraRibbonCategory(&m_bar, L"Home"));
        pHome->AddPanel(new CZaraRibbonPanel(L"Panel"))->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
        m_bar.SetActiveCategory(pHome);
        m_backstage.AddPanel(new CZaraRibbonBackstageViewPanel);
        m_bar.SetBackstageCategory(&m_backstage);
        m_bar.SetBackstageCommandsWidth(120);
        m_bar.SetReplaceFrameCaption(TRUE);
        Lay();
    }
    ~CaptionFrame() override
    {
        m_bar.SetBackstageCategory(nullptr);
        if (m_status.GetSafeHwnd() != nullptr)
            m_status.DestroyWindow();
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}
    void Lay()
    {
        RecalcLayout();
        m_bar.RecalcLayout();
    }
    // A ribbon status bar as the frame's status bar, nHeight pixels high.
    void AddStatusBar(int nHeight)
    {
        ASSERT_TRUE(m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE801));
        CRect rectClient;
        GetClientRect(rectClient);
        m_status.SetWindowPos(nullptr, 0, rectClient.bottom - nHeight, rectClient.Width(), nHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
        // A status bar counts only while it shows.
        ShowWindow(SW_SHOWNOACTIVATE);
    }

    BackstageBar m_bar;
    CZaraRibbonCategory m_backstage;
    CZaraRibbonStatusBar m_status;
};

// A look with a colour of its own for the ribbon's caption, which notes
// the activity its status-bar fills are given.
class OwnCaptionLook : public CZaraVisualManagerVS2012 {
public:
    OwnCaptionLook() : CZaraVisualManagerVS2012(TRUE) {}
    COLORREF GetCustomAccentColor(CZaraRibbonBar*) override { return kCaption; }
    void OnFillBackground(CDC* pDC, CRect rect, BOOL bActive) override
    {
        m_fills.push_back(bActive);
        CZaraVisualManagerVS2012::OnFillBackground(pDC, rect, bActive);
    }
    static constexpr COLORREF kCaption = RGB(200, 40, 40);
    std::vector<BOOL> m_fills;
};

// The look in colour mode, light theme.
class FlatLookFrame : public ::testing::Test {
protected:
    FlatLookFrame()
    {
        g_globalData.m_nBitsPerPixel = 32;
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
        m_look.OnUpdateSystemColors();
        m_border = m_look.GetNcBorderSize(&m_frame);
        m_clrAccent = m_look.GetAccentColor(TRUE);
        m_clrColumn = Fill([&](CDC* pDC, CRect rect) { m_look.OnFillRibbonBackground(pDC, rect); });
        m_clrStatus = Fill([&](CDC* pDC, CRect rect) { m_look.OnFillBackground(pDC, rect, TRUE); });
    }
    // The colour a fill of the look gives.
    template <typename Fn>
    static COLORREF Fill(Fn fn)
    {
        DibCanvas canvas(4, 4, kSentinel);
        fn(&canvas.DC(), CRect(0, 0, 4, 4));
        return canvas.Pixel(1, 1);
    }
    // The frame's non-client area as the look paints it.
    BOOL Paint(DibCanvas& canvas)
    {
        CObList none;
        return m_look.PaintNcArea(&canvas.DC(), &m_frame, none);
    }
    int CaptionBottom() { return m_border.cy + m_frame.m_bar.GetCaptionHeight(); }

    CaptionFrame m_frame;
    CZaraVisualManagerVS2012 m_look{TRUE};
    CSize m_border;
    COLORREF m_clrAccent = 0;
    COLORREF m_clrColumn = 0;
    COLORREF m_clrStatus = 0;
};

}  // namespace flat_look_frame_test

using flat_look_frame_test::FlatLookFrame;

// The ribbon's caption row gets the look's border: the accent line round
// the window, the face between it and the client area, the client area
// itself untouched.
TEST_F(FlatLookFrame, TheBorderRunsRoundTheRibbonsCaption)
{
    ASSERT_TRUE(m_look.IsOwnerDrawFrameCaption());
    ASSERT_GE(m_border.cx, 2);
    ASSERT_GE(m_border.cy, 2);
    ASSERT_GT(m_frame.m_bar.GetCaptionHeight(), 0);
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    ASSERT_NE(clrFace, m_clrAccent);
    DibCanvas canvas(700, 420, flat_look_frame_test::kSentinel);
    ASSERT_TRUE(Paint(canvas));
    const int yCaption = CaptionBottom() / 2;
    EXPECT_EQ(m_clrAccent, canvas.Pixel(350, 0));
    EXPECT_EQ(clrFace, canvas.Pixel(350, 1));
    EXPECT_EQ(m_clrAccent, canvas.Pixel(0, yCaption));
    EXPECT_EQ(clrFace, canvas.Pixel(1, yCaption));
    EXPECT_EQ(m_clrAccent, canvas.Pixel(699, yCaption));
    EXPECT_EQ(clrFace, canvas.Pixel(698, yCaption));
    EXPECT_EQ(m_clrAccent, canvas.Pixel(0, 300));
    EXPECT_EQ(clrFace, canvas.Pixel(1, 300));
    EXPECT_EQ(m_clrAccent, canvas.Pixel(350, 419));
    EXPECT_EQ(clrFace, canvas.Pixel(350, 418));
    // The ribbon's own caption row is client area: the look leaves it.
    EXPECT_EQ(flat_look_frame_test::kSentinel, canvas.Pixel(350, yCaption));
    EXPECT_EQ(flat_look_frame_test::kSentinel, canvas.Pixel(350, 300));
}

// The backstage view's command column (120 pixels) takes the ribbon
// background through the caption and down the left border; scrolled to
// the left, the caption's part moves with it and the border keeps its
// part while the column still reaches the window's edge.
TEST_F(FlatLookFrame, TheBackstageColumnReachesThroughTheCaptionAndDownTheBorder)
{
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    ASSERT_NE(clrFace, m_clrColumn);
    const int yCaption = 1;
    const struct {
        const char* pszName;
        BOOL bBackstage;
        BOOL bScrolled;
        int nScroll;
        int xColumnEnd;  // the caption's last column pixel, from x = 1 (0: none)
        BOOL bBand;      // the left border below the caption takes the column's colour
    } cases[] = {
        {"no backstage", FALSE, FALSE, 0, 0, FALSE},
        {"backstage", TRUE, FALSE, 0, 120 - 1 + m_border.cx, TRUE},
        {"scrolled a little", TRUE, TRUE, 50, 120 - 1 + m_border.cx - 50, TRUE},
        {"scrolled past the column", TRUE, TRUE, 200, 0, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_frame.m_bar.SetBackstageShown(c.bBackstage);
        m_frame.m_bar.SetBackstageHorzScrollVisible(c.bScrolled);
        m_frame.m_bar.SetBackstageHorzScrollPos(c.nScroll);
        DibCanvas canvas(700, 420, flat_look_frame_test::kSentinel);
        ASSERT_TRUE(Paint(canvas));
        EXPECT_EQ(m_clrAccent, canvas.Pixel(0, 300));
        EXPECT_EQ(m_clrAccent, canvas.Pixel(350, 0));
        if (c.xColumnEnd > 0) {
            EXPECT_EQ(m_clrColumn, canvas.Pixel(1, yCaption));
            EXPECT_EQ(m_clrColumn, canvas.Pixel(c.xColumnEnd, yCaption));
            EXPECT_EQ(clrFace, canvas.Pixel(c.xColumnEnd + 1, yCaption));
        } else {
            EXPECT_EQ(clrFace, canvas.Pixel(1, yCaption));
        }
        EXPECT_EQ(c.bBand ? m_clrColumn : clrFace, canvas.Pixel(1, 300));
        EXPECT_EQ(clrFace, canvas.Pixel(698, 300));
    }
    m_frame.m_bar.SetBackstageShown(FALSE);
}

// A ribbon hidden whole has no caption row: the frame's border starts at
// the top edge in the face colour, the accent line runs down the sides.
TEST_F(FlatLookFrame, AHiddenRibbonLeavesNoCaption)
{
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    DibCanvas shown(700, 420, flat_look_frame_test::kSentinel);
    ASSERT_TRUE(Paint(shown));
    m_frame.m_bar.SetHideFlags(2);
    m_frame.Lay();
    EXPECT_EQ(0, m_frame.m_bar.GetCaptionHeight());
    DibCanvas hidden(700, 420, flat_look_frame_test::kSentinel);
    ASSERT_TRUE(Paint(hidden));
    EXPECT_EQ(m_clrAccent, shown.Pixel(350, 0));
    EXPECT_EQ(clrFace, hidden.Pixel(350, 0));
    EXPECT_EQ(m_clrAccent, hidden.Pixel(0, 1));
    EXPECT_EQ(m_clrAccent, hidden.Pixel(699, 200));
    m_frame.m_bar.SetHideFlags(0);
}

// The status bar's colour takes the bottom border and, unless the ribbon
// status bar covers the border itself, the border's height above the bar.
TEST_F(FlatLookFrame, TheStatusColourReachesAsHighAsTheBottomBorderFlagSays)
{
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    ASSERT_NE(clrFace, m_clrStatus);
    m_frame.AddStatusBar(24);
    CRect rectStatus;
    m_frame.m_status.GetClientRect(rectStatus);
    ASSERT_GT(rectStatus.Height(), 2 * m_border.cy);
    const int yFirstStatusRow = 420 - rectStatus.Height();
    for (BOOL bBottomBorder : {FALSE, TRUE}) {
        SCOPED_TRACE(bBottomBorder ? "over the border" : "inside the border");
        m_frame.m_status.m_bBottomBorder = bBottomBorder;
        DibCanvas canvas(700, 420, flat_look_frame_test::kSentinel);
        ASSERT_TRUE(Paint(canvas));
        EXPECT_EQ(m_clrStatus, canvas.Pixel(350, 419));
        EXPECT_EQ(m_clrStatus, canvas.Pixel(1, yFirstStatusRow));
        EXPECT_EQ(bBottomBorder ? clrFace : m_clrStatus, canvas.Pixel(1, yFirstStatusRow - 1));
        EXPECT_EQ(bBottomBorder ? clrFace : m_clrStatus, canvas.Pixel(1, yFirstStatusRow - m_border.cy));
        EXPECT_EQ(clrFace, canvas.Pixel(1, yFirstStatusRow - m_border.cy - 1));
    }
    // The backstage view hides the status bar's colour.
    m_frame.m_bar.SetBackstageShown(TRUE);
    m_frame.m_bar.SetBackstageCommandsWidth(0);
    DibCanvas canvas(700, 420, flat_look_frame_test::kSentinel);
    ASSERT_TRUE(Paint(canvas));
    EXPECT_EQ(clrFace, canvas.Pixel(350, 418));
    m_frame.m_bar.SetBackstageShown(FALSE);
}

// With a caption colour of the look's own, the ribbon's caption extra
// height is the number of border rows below the caption in that colour.
TEST_F(FlatLookFrame, TheCaptionColourFillsTheRibbonsExtraHeightOfTheBorder)
{
    flat_look_frame_test::OwnCaptionLook look;
    look.OnUpdateSystemColors();
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    const COLORREF clrCaption = flat_look_frame_test::OwnCaptionLook::kCaption;
    const struct {
        const char* name;
        int nExtra;    // the ribbon's caption extra height
        int nRow;      // a row of the right border, counted from the caption's bottom
        COLORREF clr;
    } cases[] = {
        {"no extra height", 0, 1, clrFace},
        {"six rows: the first", 6, 1, clrCaption},
        {"six rows: the last", 6, 5, clrCaption},
        {"six rows: past them", 6, 7, clrFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame.m_bar.SetCaptionExtraHeight(c.nExtra);
        DibCanvas canvas(700, 420, flat_look_frame_test::kSentinel);
        CObList none;
        ASSERT_TRUE(look.PaintNcArea(&canvas.DC(), &m_frame, none));
        EXPECT_EQ(c.clr, canvas.Pixel(698, CaptionBottom() + c.nRow));
        EXPECT_EQ(clrFace, canvas.Pixel(698, 300));
    }
    m_frame.m_bar.SetCaptionExtraHeight(0);
}

// The status bar's strip is filled with the frame's activity, for a derived
// look to use.
TEST_F(FlatLookFrame, TheStatusStripFillIsToldWhetherTheFrameIsActive)
{
    flat_look_frame_test::OwnCaptionLook look;
    look.OnUpdateSystemColors();
    m_frame.AddStatusBar(24);
    for (BOOL bActive : {TRUE, FALSE}) {
        SCOPED_TRACE(bActive ? "active" : "inactive");
        look.SetFrameNcActiveState(&m_frame, bActive);
        look.m_fills.clear();
        DibCanvas canvas(700, 420, flat_look_frame_test::kSentinel);
        CObList none;
        ASSERT_TRUE(look.PaintNcArea(&canvas.DC(), &m_frame, none));
        EXPECT_EQ(std::vector<BOOL>({bActive}), look.m_fills);
    }
}
