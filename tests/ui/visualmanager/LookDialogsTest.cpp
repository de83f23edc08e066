// The default look of dialogs, popup windows and the frames' active state.

#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "CZaraPngImage.h"
#include "LookTestSupport.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraVisualManagerResource.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look_dialogs_test_unit {

using namespace look_test;

namespace {

using ScopedFrames = ScopedTable<zara::LookFramesTable, zara::SetLookFramesTable>;
using ScopedDialogs = ScopedTable<zara::LookDialogsTable, zara::SetLookDialogsTable>;
using ScopedRibbon = ScopedTable<zara::LookRibbonTable, zara::SetLookRibbonTable>;

using LookDialogs = LookFixture;

// A top-level window of the test, attached to a CWnd.
class TestFrame {
public:
    // The system STATIC class needs no registration. No caller passes WS_VISIBLE, so the window
    // stays hidden. Its 300 by 200 size matches the CSize the region tests hand to
    // OnSetWindowRegion.
    explicit TestFrame(DWORD dwStyle = WS_OVERLAPPEDWINDOW)
    {
        m_hwnd = ::CreateWindowEx(0, L"STATIC", L"", dwStyle, 10, 10, 300, 200, nullptr, nullptr, nullptr, nullptr);
        m_wnd.Attach(m_hwnd);
    }
    ~TestFrame()
    {
        // Detach has to come before DestroyWindow: it takes the handle out of m_wnd, so the CWnd
        // destructor, which runs after this body, has no window left to destroy.
        m_wnd.Detach();
        ::DestroyWindow(m_hwnd);
    }
    // A copy would hold the same handle and destroy the window a second time.
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;
    CWnd* Get() { return &m_wnd; }
    HWND Hwnd() const { return m_hwnd; }

private:
    // Kept beside m_wnd because the CWnd no longer knows the handle once it is detached.
    HWND m_hwnd;
    CWnd m_wnd;
};

// ---------------------------------------------------------------- dialogs

TEST_F(LookDialogs, ButtonsAreaIsADarkerBandWithALineOnTop)
{
    // The canvas starts in the sentinel colour and the area begins at row 5, so rows 0 to 4 reveal
    // any painting above the rectangle.
    DibCanvas canvas(40, 20, kSentinel);
    m_vm.OnFillDialogButtonsArea(&canvas.DC(), nullptr, CRect(0, 5, 40, 20));
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 40, 5), kSentinel));
    // Rectangles exclude their bottom edge, so 5 to 6 is the single line row, darkened by 0.1. The
    // band from row 6 on is darkened by only 0.05.
    EXPECT_TRUE(AllColor(canvas, CRect(0, 5, 40, 6), CZaraDrawManager::DarkenColor(clrFace, 0.1, FALSE)));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 6, 40, 20), CZaraDrawManager::DarkenColor(clrFace, 0.05, FALSE)));
}

TEST_F(LookDialogs, ButtonsAreaIsNotDrawnInLowColourOrHighContrast)
{
    g_globalData.m_nBitsPerPixel = 8;
    DibCanvas lowColour(40, 20, kSentinel);
    m_vm.OnFillDialogButtonsArea(&lowColour.DC(), nullptr, CRect(0, 0, 40, 20));
    EXPECT_EQ(0, lowColour.CountNot(kSentinel, 0));

    // Back to full colour depth, so that only the high-contrast flag can suppress the second
    // drawing.
    g_globalData.m_nBitsPerPixel = 32;
    g_globalData.m_bIsBlackHighContrast = TRUE;
    DibCanvas highContrast(40, 20, kSentinel);
    m_vm.OnFillDialogButtonsArea(&highContrast.DC(), nullptr, CRect(0, 0, 40, 20));
    EXPECT_EQ(0, highContrast.CountNot(kSentinel, 0));
}

TEST_F(LookDialogs, InfoTipHasADotAndAStemOnlyWhenTallerThanTen)
{
    // In low colour the glyph takes the message-box text colour and the
    // circle the button highlight.
    g_globalData.m_nBitsPerPixel = 8;
    const COLORREF clrGlyph = m_vm.GetMessageBoxTextColor(nullptr);
    const COLORREF clrFill = g_globalData.m_clrBtnHilite;
    // With equal colours the pixel checks below could not tell the glyph from the circle behind
    // it.
    ASSERT_NE(clrGlyph, clrFill);

    DibCanvas small(20, 20, kSentinel);
    m_vm.OnDrawDialogInfoTip(&small.DC(), CRect(0, 0, 10, 10), nullptr);
    // x = 5, y0 = 1: the dot at rows 3 and 4; no stem from row 6 on.
    EXPECT_EQ(clrGlyph, small.Pixel(5, 3));
    EXPECT_EQ(clrGlyph, small.Pixel(5, 4));
    EXPECT_EQ(clrFill, small.Pixel(5, 6));
    EXPECT_EQ(clrFill, small.Pixel(5, 7));
    // Pixel (12, 12) lies outside the 10 by 10 rectangle, so it has to keep the sentinel.
    EXPECT_EQ(kSentinel, small.Pixel(12, 12));

    DibCanvas tall(20, 20, kSentinel);
    // At 16 pixels tall the stem appears. The dot still covers row 3, row 5 is the gap in the
    // circle's colour, and the stem runs from row 6 through row 14.
    m_vm.OnDrawDialogInfoTip(&tall.DC(), CRect(0, 0, 10, 16), nullptr);
    EXPECT_EQ(clrGlyph, tall.Pixel(5, 3));
    EXPECT_EQ(clrFill, tall.Pixel(5, 5));
    for (int y = 6; y <= 14; ++y)
        EXPECT_EQ(clrGlyph, tall.Pixel(5, y)) << y;
}

TEST_F(LookDialogs, MessageBoxTextColourWithoutThemeIsTheHighlight)
{
    // The expected value is read from the live system colours, not from g_globalData as in most of
    // the other colour tests.
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), m_vm.GetMessageBoxTextColor(nullptr));
}

TEST_F(LookDialogs, DialogBackgroundAndBar)
{
    // The addresses are compared, so the result has to be the shared brush object itself and not
    // another brush of the same colour.
    EXPECT_EQ(&g_globalData.m_brBarFace, m_vm.GetDialogBackgroundBrush(nullptr));
    EXPECT_EQ(g_globalData.m_clrBarText, m_vm.GetDialogTextColor(nullptr));
    DibCanvas canvas(20, 20, kSentinel);
    // The rectangle covers only the upper half of the canvas. The lower half shows that the fill
    // stays inside it.
    EXPECT_TRUE(m_vm.OnFillDialogBar(&canvas.DC(), nullptr, CRect(0, 0, 20, 10)));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 20, 10), g_globalData.m_clrBarFace));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 10, 20, 20), kSentinel));
}

TEST_F(LookDialogs, TextColoursSharingTheDialogsBodyAreTheBarText)
{
    const COLORREF clr = g_globalData.m_clrBarText;
    EXPECT_EQ(clr, m_vm.GetPopupWindowTextColor(nullptr));
    EXPECT_EQ(clr, m_vm.GetAutoHideButtonTextColor(nullptr));
    EXPECT_EQ(clr, m_vm.GetGridPreviewTextColor(nullptr));
    EXPECT_EQ(clr, m_vm.GetRibbonTextColor(nullptr));
    EXPECT_EQ(m_vm.GetDialogBackgroundBrush(nullptr), m_vm.GetGridCaptionBrush(nullptr));
    EXPECT_EQ(&g_globalData.m_fontBold, m_vm.GetNcCaptionTextFont());
    EXPECT_EQ(g_globalData.m_clrWindowText, m_vm.GetNcCaptionTextColor(TRUE, FALSE));
    EXPECT_EQ(g_globalData.m_clrLinkHotText, m_vm.GetPopupWindowLinkColor(nullptr, TRUE));
    EXPECT_EQ(g_globalData.m_clrLinkText, m_vm.GetPopupWindowLinkColor(nullptr, FALSE));
}

TEST_F(LookDialogs, PropertySheetBrushWithAndWithoutALineColour)
{
    // The line colour is an optional output: a null pointer is accepted and the same brush comes
    // back.
    EXPECT_EQ(&m_vm.m_brBarShadow, m_vm.GetPropertySheetBackgroundBrush(nullptr, nullptr));
    // All bits set is not a value a plain RGB colour can have, so a match with the dark shadow
    // afterwards proves the call wrote the output.
    COLORREF clrLine = (COLORREF)-1;
    EXPECT_EQ(&m_vm.m_brBarShadow, m_vm.GetPropertySheetBackgroundBrush(nullptr, &clrLine));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, clrLine);

    m_vm.OnUpdateSystemColors();  // the bar-shadow brush in the test's colours
    DibCanvas canvas(20, 10, kSentinel);
    m_vm.OnFillPropertySheetBackground(&canvas.DC(), nullptr, CRect(0, 0, 20, 10));
    // Filling combines both answers of GetPropertySheetBackgroundBrush: the top row takes the line
    // colour, and the brush colour fills the other nine rows.
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 20, 1), g_globalData.m_clrBarDkShadow));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 1, 20, 10), g_globalData.m_clrBarShadow));
}

TEST_F(LookDialogs, PropertySheetImagesLoadFromTheProgramsResources)
{
    // Each entry pairs the resource id returned by a getter with the expected image height. The
    // order is previous then next, first for FALSE and then for TRUE.
    const struct {
        UINT uiId;
        int cy;
    } images[] = {{m_vm.GetPropertySheetPrevButtonImage(FALSE), 25},
                  {m_vm.GetPropertySheetNextButtonImage(FALSE), 25},
                  {m_vm.GetPropertySheetPrevButtonImage(TRUE), 32},
                  {m_vm.GetPropertySheetNextButtonImage(TRUE), 32}};
    EXPECT_EQ(17110u, images[0].uiId);
    EXPECT_EQ(17111u, images[1].uiId);
    EXPECT_EQ(17114u, images[2].uiId);
    EXPECT_EQ(17115u, images[3].uiId);
    for (const auto& image : images) {
        CZaraPngImage png;
        // A failed load ends the test here, because the size checks below need a valid bitmap
        // handle.
        ASSERT_TRUE(png.LoadFromResourceId(image.uiId)) << image.uiId;
        BITMAP bm = {};
        ASSERT_TRUE(::GetObject((HBITMAP)png.GetSafeHandle(), sizeof(bm), &bm)) << image.uiId;
        // The sign of a bitmap's height can carry its row order, so the absolute value is
        // compared.
        EXPECT_EQ(image.cy, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight);
        // The strip holds four square cells side by side: a height of 25 needs a width of 100, and
        // 32 needs 128.
        EXPECT_EQ(image.cy * 4, bm.bmWidth);  // normal, hot, pressed, disabled
    }
}

TEST_F(LookDialogs, DialogMenuImageIndex)
{
    EXPECT_EQ(0, m_vm.GetDialogMenuImageIndex(FALSE, FALSE, FALSE, FALSE));
    EXPECT_EQ(5, m_vm.GetDialogMenuImageIndex(TRUE, FALSE, FALSE, FALSE));
    // The first argument alone gives 5, but with the other three also set the result is 1, so they
    // take precedence over it.
    EXPECT_EQ(1, m_vm.GetDialogMenuImageIndex(TRUE, TRUE, TRUE, TRUE));
}

TEST_F(LookDialogs, BackstageBackground)
{
    // The base look's backstage commands are themed: the stock white brush.
    ASSERT_TRUE(m_vm.IsBackstageCommandThemed());
    // The expected colour is read out of the stock brush itself rather than written as a constant.
    LOGBRUSH lbWhite = {};
    ::GetObject(::GetStockObject(WHITE_BRUSH), sizeof(lbWhite), &lbWhite);
    DibCanvas canvas(10, 10, kSentinel);
    m_vm.OnFillBackstageBackground(&canvas.DC(), nullptr, CRect(0, 0, 10, 10));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 10, 10), lbWhite.lbColor));
    // The canvas is not cleared between the two fills, so the second has to cover every pixel of
    // the first with the window colour.
    g_globalData.m_bIsWhiteHighContrast = TRUE;
    m_vm.OnFillBackstageBackground(&canvas.DC(), nullptr, CRect(0, 0, 10, 10));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 10, 10), g_globalData.m_clrWindow));
}

// ---------------------------------------------------------------- popup window

zara::LookPopupCaption s_caption;
// The popup hooks below read these file-level variables when they are called, so a test can change
// them between drawings without installing a new table.
BOOL s_bPopupPushed = FALSE;
BOOL s_bPopupHot = FALSE;

// The hooks ignore the window or button pointer they receive, which is why the popup tests can
// pass null for it. Their lambdas capture nothing and answer from the file-level state.
zara::LookDialogsTable PopupTable()
{
    zara::LookDialogsTable table;
    table.pfnGetPopupCaption = [](CZaraPopupWindow*, zara::LookPopupCaption& caption) { caption = s_caption; };
    table.pfnIsPopupButtonPushed = [](CZaraPopupWndButton*) { return s_bPopupPushed; };
    table.pfnIsPopupButtonHot = [](CZaraPopupWndButton*) { return s_bPopupHot; };
    return table;
}

TEST_F(LookDialogs, PopupCaptionGrowsByItsStyleAndTakesItsColours)
{
    ScopedDialogs table(PopupTable());
    struct Case {
        int nStyle;
        BOOL bCaption, bColored;
        CRect rectFilled;
        // True where the caption is filled with the bar face and its text takes the bar text
        // colour, instead of the active caption pair.
        bool bBackground;
    };
    // With a caption size of 8, style 1 moves the left edge from 20 to 12, styles 3, 4 and 5 move
    // the top from 20 to 12, and style 0 moves nothing. The background colours appear only for a
    // caption that is present but not coloured; style 4, with no caption at all, keeps the caption
    // colours.
    const Case cases[] = {
        {0, TRUE, TRUE, CRect(20, 20, 40, 30), false},
        {1, TRUE, TRUE, CRect(12, 20, 40, 30), false},
        {3, TRUE, TRUE, CRect(20, 12, 40, 30), false},
        {5, TRUE, FALSE, CRect(20, 12, 40, 30), true},
        {4, FALSE, FALSE, CRect(20, 12, 40, 30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        // Starting from a default caption keeps values of the previous case from leaking into this
        // one.
        s_caption = zara::LookPopupCaption();
        s_caption.nStyle = c.nStyle;
        s_caption.nCaptionSize = 8;
        s_caption.bCaption = c.bCaption;
        s_caption.bCaptionColored = c.bColored;
        DibCanvas canvas(50, 40, kSentinel);
        const COLORREF clrText = m_vm.OnDrawPopupWindowCaption(&canvas.DC(), CRect(20, 20, 40, 30), nullptr);
        // The bounds show that nothing was painted beyond the expected rectangle; the next check
        // shows that it was filled without gaps.
        EXPECT_EQ(c.rectFilled, BoundsNot(canvas, kSentinel));
        EXPECT_TRUE(AllColor(canvas, c.rectFilled,
                             c.bBackground ? g_globalData.m_clrBarFace : g_globalData.m_clrActiveCaption));
        EXPECT_EQ(c.bBackground ? g_globalData.m_clrBarText : g_globalData.m_clrCaptionText, clrText);
    }
}

TEST_F(LookDialogs, PopupButtonBorderIsSunkenOnlyWhenPushedAndHot)
{
    ScopedDialogs table(PopupTable());
    const CZaraGlobalData& g = g_globalData;
    // Pushed without hot stays raised, light at the top left. Both together swap the two colours,
    // and high contrast uses one colour on all sides whatever the button's state.
    const struct {
        BOOL bPushed, bHot, bHighContrast;
        COLORREF clrOuterTopLeft, clrOuterBottomRight;
    } cases[] = {
        {FALSE, FALSE, FALSE, g.m_clrBarLight, g.m_clrBarDkShadow},
        {TRUE, FALSE, FALSE, g.m_clrBarLight, g.m_clrBarDkShadow},
        {TRUE, TRUE, FALSE, g.m_clrBarDkShadow, g.m_clrBarLight},
        {TRUE, TRUE, TRUE, g.m_clrHilite, g.m_clrHilite},
    };
    for (const auto& c : cases) {
        s_bPopupPushed = c.bPushed;
        s_bPopupHot = c.bHot;
        // The expected colours were copied into the table before the loop, so switching this flag
        // does not alter them.
        g_globalData.m_bIsBlackHighContrast = c.bHighContrast;
        DibCanvas canvas(20, 20, kSentinel);
        m_vm.OnDrawPopupWindowButtonBorder(&canvas.DC(), CRect(0, 0, 20, 20), nullptr);
        // This checks the outermost ring. Pixel (1, 10), tested next, belongs to the second ring
        // and keeps the sentinel exactly when high contrast is on.
        EXPECT_TRUE(IsFrame(canvas, CRect(0, 0, 20, 20), c.clrOuterTopLeft, c.clrOuterBottomRight));
        // High contrast draws the single frame only.
        EXPECT_EQ(c.bHighContrast != FALSE, canvas.Pixel(1, 10) == kSentinel);
    }
    g_globalData.m_bIsBlackHighContrast = FALSE;
}

TEST_F(LookDialogs, PopupBorders)
{
    DibCanvas canvas(20, 20, kSentinel);
    m_vm.OnDrawPopupWindowBorder(&canvas.DC(), CRect(0, 0, 20, 20));
    EXPECT_TRUE(IsFrame(canvas, CRect(0, 0, 20, 20), g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow));
    // The second ring lies one pixel inside the first and looks raised: highlight at the top left,
    // shadow at the bottom right.
    EXPECT_TRUE(IsFrame(canvas, CRect(1, 1, 19, 19), g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow));
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 10));

    DibCanvas rounded(20, 20, kSentinel);
    m_vm.OnDrawPopupWindowRoundedBorder(&rounded.DC(), CRect(0, 0, 20, 20), nullptr, 6);
    // Column 10 is well clear of the corner radius of 6, so these two pixels show the straight top
    // edge: shadow outside, light inside.
    EXPECT_EQ(g_globalData.m_clrBarShadow, rounded.Pixel(10, 0));
    EXPECT_EQ(g_globalData.m_clrBarLight, rounded.Pixel(10, 1));
    EXPECT_EQ(kSentinel, rounded.Pixel(0, 0));  // the corner is cut
    EXPECT_EQ(kSentinel, rounded.Pixel(10, 10));
}

// ---------------------------------------------------------------- frames whose caption a ribbon draws

int s_nRibbon = 0;
// Switches read by the hooks below. Each region test sets the ones it depends on, since a value
// left by an earlier test would otherwise carry over.
BOOL s_bReplacesCaption = TRUE;
BOOL s_bRemoveRegion = FALSE;

// The ribbon's answers for a frame's bar, and the frames' region switch.
zara::LookRibbonTable RibbonBarTable()
{
    zara::LookRibbonTable table;
    // The address of s_nRibbon serves as a recognisable non-null ribbon pointer. No real ribbon
    // stands behind it, so it may be compared but not dereferenced. Every frame gets the same one.
    table.pfnFrameRibbonBar = [](CWnd*) { return reinterpret_cast<CZaraRibbonBar*>(&s_nRibbon); };
    // Comparing the pointer ties the two hooks together: only the ribbon handed out by the hook
    // above can replace the caption.
    table.pfnIsRibbonReplacingCaption = [](CZaraRibbonBar* p) -> BOOL {
        return p == reinterpret_cast<CZaraRibbonBar*>(&s_nRibbon) && s_bReplacesCaption;
    };
    return table;
}

zara::LookFramesTable RegionTable()
{
    zara::LookFramesTable table;
    table.pfnIsFrameRegionRemoved = [](CWnd*) { return s_bRemoveRegion; };
    return table;
}

// Holds both tables for the length of a scope. The members are built in declaration order and
// destroyed in reverse.
struct ScopedRibbonFrame {
    ScopedFrames frames{RegionTable()};
    ScopedRibbon ribbon{RibbonBarTable()};
};

bool HasRegion(HWND hwnd)
{
    // GetWindowRgn copies into an existing region, so an empty one is created first. It returns
    // ERROR when the window has no region, while an empty region would still count as one.
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    return ::GetWindowRgn(hwnd, (HRGN)rgn.GetSafeHandle()) != ERROR;
}

TEST_F(LookDialogs, FrameRibbonBarComesFromTheRibbonTable)
{
    TestFrame frame;
    // Asked before the tables are in place, the same frame has no ribbon bar, so the later answer
    // can only come from the hook.
    EXPECT_EQ(nullptr, m_vm.GetFrameRibbonBar(frame.Get()));
    ScopedRibbonFrame table;
    EXPECT_EQ(reinterpret_cast<CZaraRibbonBar*>(&s_nRibbon), m_vm.GetFrameRibbonBar(frame.Get()));
}

TEST_F(LookDialogs, MaximisedRibbonFrameLosesItsRegion)
{
    ScopedRibbonFrame table;
    s_bReplacesCaption = TRUE;
    s_bRemoveRegion = FALSE;
    // The maximise style makes IsZoomed true without the window being shown.
    TestFrame frame(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    ASSERT_TRUE(::IsZoomed(frame.Hwnd()));
    ::SetWindowRgn(frame.Hwnd(), ::CreateRectRgn(0, 0, 50, 50), FALSE);
    // Without a region to begin with, the check after the call would pass even if nothing had been
    // removed. The window owns the region since SetWindowRgn, so the test does not delete it.
    ASSERT_TRUE(HasRegion(frame.Hwnd()));
    // The result is TRUE even though the region is taken away: it reports that the call dealt with
    // the region, not that one is set.
    EXPECT_TRUE(m_vm.OnSetWindowRegion(frame.Get(), CSize(300, 200)));
    EXPECT_FALSE(HasRegion(frame.Hwnd()));
}

TEST_F(LookDialogs, NormalRibbonFrameGetsRoundedTopCorners)
{
    ScopedRibbonFrame table;
    s_bReplacesCaption = TRUE;
    s_bRemoveRegion = FALSE;
    TestFrame frame;
    EXPECT_TRUE(m_vm.OnSetWindowRegion(frame.Get(), CSize(300, 200)));
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(frame.Hwnd(), (HRGN)rgn.GetSafeHandle()));
    // For a width of 300 the last column is 299, so these two points are the extreme top corners.
    // Points slightly further in, such as (5, 1), must already belong to the region.
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
    EXPECT_FALSE(rgn.PtInRegion(299, 0));
    EXPECT_TRUE(rgn.PtInRegion(5, 1));
    EXPECT_TRUE(rgn.PtInRegion(150, 0));
    EXPECT_TRUE(rgn.PtInRegion(0, 199));  // bottom corners stay square
    EXPECT_TRUE(rgn.PtInRegion(299, 199));
    EXPECT_TRUE(rgn.PtInRegion(4, 4));
}

TEST_F(LookDialogs, WindowRegionLeftAloneOrRemoved)
{
    ScopedRibbonFrame table;
    TestFrame frame;
    // A ribbon that keeps the system caption: nothing to do.
    s_bReplacesCaption = FALSE;
    s_bRemoveRegion = FALSE;
    ::SetWindowRgn(frame.Hwnd(), ::CreateRectRgn(0, 0, 50, 50), FALSE);
    // FALSE here comes with the existing region untouched, unlike the second half of the test,
    // where FALSE comes with its removal.
    EXPECT_FALSE(m_vm.OnSetWindowRegion(frame.Get(), CSize(300, 200)));
    EXPECT_TRUE(HasRegion(frame.Hwnd()));
    // The frame's own flag removes any region first.
    s_bReplacesCaption = TRUE;
    // The ribbon now replaces the caption, which alone would give a rounded region and TRUE. The
    // removal flag wins over that.
    s_bRemoveRegion = TRUE;
    EXPECT_FALSE(m_vm.OnSetWindowRegion(frame.Get(), CSize(300, 200)));
    EXPECT_FALSE(HasRegion(frame.Hwnd()));
    s_bRemoveRegion = FALSE;
}

TEST_F(LookDialogs, FrameActiveStateMap)
{
    TestFrame frame;
    TestFrame other;
    // A null frame counts as inactive, whereas a real frame without an entry counts as active.
    EXPECT_FALSE(m_vm.IsFrameActive(nullptr));
    EXPECT_TRUE(m_vm.IsFrameActive(frame.Get()));  // never recorded

    m_vm.SetFrameNcActiveState(frame.Get(), FALSE);
    EXPECT_FALSE(m_vm.IsFrameActive(frame.Get()));
    // Entries are kept per frame, so recording one window does not affect the other.
    EXPECT_TRUE(m_vm.IsFrameActive(other.Get()));

    m_vm.SetFrameNcActiveState(frame.Get(), TRUE);
    EXPECT_TRUE(m_vm.IsFrameActive(frame.Get()));
    m_vm.ResetFrameActiveState(frame.Get());
    // Resetting a recorded frame turns it inactive; it does not drop the entry, which would make
    // the frame read active again.
    EXPECT_FALSE(m_vm.IsFrameActive(frame.Get()));

    m_vm.ResetFrameActiveState(other.Get());  // not in the map: stays unrecorded
    EXPECT_TRUE(m_vm.IsFrameActive(other.Get()));

    m_vm.RemoveFrameActiveState(frame.Get());
    // The entry was inactive after the reset, so reading active shows that removal brings back the
    // default for unrecorded frames.
    EXPECT_TRUE(m_vm.IsFrameActive(frame.Get()));
    m_vm.RemoveFrameActiveState(nullptr);

    // Recorded as inactive first, because an active entry would look the same as no entry after
    // the rebuild.
    m_vm.SetFrameNcActiveState(frame.Get(), FALSE);
    m_vm.OnUpdateSystemColors();  // the rebuild empties the map
    EXPECT_TRUE(m_vm.IsFrameActive(frame.Get()));
}

TEST_F(LookDialogs, NcActiveStateIsTrackedOnlyForCaptionRibbonsOnWindows10)
{
    ScopedRibbonFrame table;
    s_bReplacesCaption = TRUE;
    TestFrame frame;
    // The flag is overwritten in both directions below, so its value is kept and put back at the
    // end.
    const BOOL bWin10 = g_globalData.m_bIsWin10OrLater;

    g_globalData.m_bIsWin10OrLater = FALSE;
    EXPECT_FALSE(m_vm.IsFrameNcActiveStateTracked(frame.Get()));
    EXPECT_FALSE(m_vm.OnUpdateNcActiveState(frame.Get(), FALSE));
    // The FALSE passed to the update was not recorded: the frame still reads active by default.
    EXPECT_TRUE(m_vm.IsFrameActive(frame.Get()));

    g_globalData.m_bIsWin10OrLater = TRUE;
    EXPECT_FALSE(m_vm.IsFrameNcActiveStateTracked(nullptr));
    EXPECT_TRUE(m_vm.OnUpdateNcActiveState(frame.Get(), FALSE));
    EXPECT_FALSE(m_vm.IsFrameActive(frame.Get()));
    // OnNcActivate writes to the same map as OnUpdateNcActiveState, so it turns the recorded
    // inactive state back to active.
    EXPECT_TRUE(m_vm.OnNcActivate(frame.Get(), TRUE));
    EXPECT_TRUE(m_vm.IsFrameActive(frame.Get()));

    ::EnableWindow(frame.Hwnd(), FALSE);  // a disabled frame reads inactive
    // The return value says that the state was tracked, not what it is: TRUE comes back although
    // the frame is stored as inactive.
    EXPECT_TRUE(m_vm.OnUpdateNcActiveState(frame.Get(), TRUE));
    EXPECT_FALSE(m_vm.IsFrameActive(frame.Get()));

    // The Windows flag is still on, so the ribbon keeping the system caption is enough by itself
    // to stop the tracking.
    s_bReplacesCaption = FALSE;
    EXPECT_FALSE(m_vm.IsFrameNcActiveStateTracked(frame.Get()));
    EXPECT_FALSE(m_vm.OnNcActivate(frame.Get(), TRUE));
    s_bReplacesCaption = TRUE;
    g_globalData.m_bIsWin10OrLater = bWin10;
}

}  // namespace

}  // namespace look_dialogs_test_unit
