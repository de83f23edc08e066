// The Office 2007 look's frame caption: caption buttons (back image and
// glyph row by state), the title's two parts in their colours, and the
// caption answers; with no style loaded each gives the 2003 look's.

#include <gtest/gtest.h>

#include "CZaraToolBarImages.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager2007.h"
#include "DibCanvas.h"

#include <vector>

namespace {

// Loads the Blue style for each test and hands it to m_look. Style, colours, colour depth and
// scale live in process-wide state, so Restore runs on both sides of a test. m_look is constructed
// before SetUp runs, which is why OnUpdateSystemColors has to follow SetStyle before IsStyleLoaded
// is checked.
class Look2007Frames : public ::testing::Test {
protected:
    void SetUp() override
    {
        Restore();
        ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
        m_look.OnUpdateSystemColors();
        ASSERT_TRUE(m_look.IsStyleLoaded());
    }
    // Runs even after a failed ASSERT, so tests may change the scale, colour depth or style
    // without putting them back themselves.
    void TearDown() override
    {
        g_globalData.m_dblScale = m_dblScale;
        Restore();
    }
    // The colour depth and contrast flags are set after UpdateSysColors, so they hold whatever
    // that call leaves behind and the tests do not depend on the display they run on.
    static void Restore()
    {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CZaraVisualManager2007::CleanStyleResources();
        g_globalData.UpdateSysColors();
        g_globalData.m_nBitsPerPixel = 32;
        g_globalData.m_bIsBlackHighContrast = g_globalData.m_bIsWhiteHighContrast = FALSE;
    }

    // Walks a's width and height and reads b at the same points, so b must be at least as large as
    // a. Callers pass canvases of equal size.
    static bool SameContent(DibCanvas& a, DibCanvas& b)
    {
        for (int y = 0; y < a.Height(); y++)
            for (int x = 0; x < a.Width(); x++)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return false;
        return true;
    }

    CZaraVisualManager2007 m_look{TRUE};
    // Saved while the fixture is being constructed, before the test body can change the scale.
    // Each test gets a new fixture, so TearDown puts back the value that held before this test.
    double m_dblScale = g_globalData.m_dblScale;
};

const COLORREF kWhite = RGB(255, 255, 255);
// All bits set. RGB() leaves the top byte at 0, so this can never equal a colour built with it.
const COLORREF kNoColor = (COLORREF)-1;

}  // namespace

// Instead of comparing with one expected picture, each case searches the possible back and glyph
// row pairs for the one that matches. A failure then shows which pair was drawn, not just that the
// pixels differ.
TEST_F(Look2007Frames, CaptionButtonTakesItsBackImageAndGlyphRowFromItsState)
{
    // back: -1 none, else the back renderer's image; glyph row of the strip.
    struct Case {
        UINT nCommand;
        int nState;
        BOOL bActive, bEnabled, bRibbonLook;
        int nBack, nRow;
    };
    // State 2 gives back 0 with row 1, and state 1 gives back 1 with row 2, even for an inactive
    // or disabled button. Only in state 0 do those flags matter: there is no back, and row 0 turns
    // into row 3 when either flag is FALSE. SC_MOVE has no glyph strip, so only its back shows.
    const Case cases[] = {
        {SC_CLOSE, 0, TRUE, TRUE, FALSE, -1, 0},       {SC_CLOSE, 2, TRUE, TRUE, FALSE, 0, 1},
        {SC_CLOSE, 1, TRUE, TRUE, FALSE, 1, 2},        {SC_CLOSE, 0, FALSE, TRUE, FALSE, -1, 3},
        {SC_MINIMIZE, 0, TRUE, FALSE, FALSE, -1, 3},   {SC_MAXIMIZE, 2, FALSE, TRUE, FALSE, 0, 1},
        {SC_RESTORE, 1, TRUE, FALSE, FALSE, 1, 2},     {SC_CONTEXTHELP, 0, TRUE, TRUE, FALSE, -1, 0},
        {SC_MOVE, 2, TRUE, TRUE, FALSE, 0, -1},        {SC_CLOSE, 1, TRUE, TRUE, TRUE, 1, 2},
    };
    const CRect rect(0, 0, 30, 28);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCommand << " state " << c.nState << " active " << c.bActive
                                        << " enabled " << c.bEnabled << " ribbon " << c.bRibbonLook);
        DibCanvas drawn(30, 28, kWhite);
        // The call takes the ribbon flag before the enabled flag, the reverse of their order in
        // Case.
        m_look.OnDrawCaptionButton(&drawn.DC(), rect, c.nCommand, c.nState, FALSE, c.bActive, c.bRibbonLook,
                                   c.bEnabled);

        // Stays null for a command without a glyph strip, which limits the search below to row -1.
        CZaraToolBarImages* pGlyphs = nullptr;
        switch (c.nCommand) {
        case SC_CLOSE: pGlyphs = &m_look.m_SysBtnClose[0]; break;
        case SC_MINIMIZE: pGlyphs = &m_look.m_SysBtnMinimize[0]; break;
        case SC_MAXIMIZE: pGlyphs = &m_look.m_SysBtnMaximize[0]; break;
        case SC_RESTORE: pGlyphs = &m_look.m_SysBtnRestore[0]; break;
        case SC_CONTEXTHELP: pGlyphs = &m_look.m_SysBtnHelp[0]; break;
        }
        // The ribbon-look back of a type-20 style is the small ribbon button.
        CZaraControlRenderer& back = c.bRibbonLook ? m_look.m_ctrlRibbonBtn[0] : m_look.m_ctrlSysBtnBack[0];

        // Which back and row the button shows: the one combination that
        // draws the same pixels.
        int nFoundBack = -2, nFoundRow = -2;
        for (int nBack = -1; nBack <= 1; nBack++) {
            for (int nRow = -1; nRow <= 3; nRow++) {
                // Row -1 goes only with a missing strip and rows 0 to 3 only with a present one.
                // That leaves 12 pairs for a command with a glyph and 3 for one without, and keeps
                // a negative row from being used as a source offset.
                if ((pGlyphs == nullptr) != (nRow == -1))
                    continue;
                DibCanvas expected(30, 28, kWhite);
                if (nBack >= 0)
                    back.Draw(&expected.DC(), rect, nBack);
                if (pGlyphs != nullptr) {
                    const CSize size = pGlyphs->GetImageSize();
                    // The rows are stacked in the strip, so row n starts at n times the glyph
                    // height: with the 17 x 16 glyph, row 2 covers y 32 up to 48.
                    pGlyphs->DrawAligned(&expected.DC(), rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                                         CRect(CPoint(0, nRow * size.cy), size));
                }
                if (SameContent(drawn, expected)) {
                    // The search goes on after a match so that a second one is reported. If two
                    // pairs looked alike, the pair found would prove nothing.
                    EXPECT_EQ(-2, nFoundBack) << "two states draw alike";
                    nFoundBack = nBack;
                    nFoundRow = nRow;
                }
            }
        }
        EXPECT_EQ(c.nBack, nFoundBack);
        EXPECT_EQ(c.nRow, nFoundRow);
    }
}

TEST_F(Look2007Frames, CaptionButtonTooSmallForTheNormalGlyphTakesTheSmallOne)
{
    // The normal back's corners leave 14 x 13 of an 18 x 17 button, less
    // than the normal 17 x 16 glyph.
    const CRect rect(0, 0, 18, 17);
    DibCanvas drawn(18, 17, kWhite);
    m_look.OnDrawCaptionButton(&drawn.DC(), rect, SC_CLOSE, 0, FALSE, TRUE, FALSE, TRUE);
    DibCanvas expected(18, 17, kWhite);
    const CSize size = m_look.m_SysBtnClose[1].GetImageSize();
    // If both glyph sizes were equally wide, the comparison below could not tell which of them was
    // drawn.
    ASSERT_LT(size.cx, m_look.m_SysBtnClose[0].GetImageSize().cx);
    m_look.m_SysBtnClose[1].DrawAligned(&expected.DC(), rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                                        CRect(CPoint(0, 0), size));
    // Guards against an empty match: two blank canvases would also count as the same content.
    EXPECT_NE(0, expected.CountNot(kWhite));
    EXPECT_TRUE(SameContent(drawn, expected));
}

TEST_F(Look2007Frames, ScaledCaptionGlyphIsStretchedAndShrunkToFitTheButton)
{
    // The small glyph (13 x 12) at twice the size: 26 x 24, centred when it
    // fits, else shrunk by the tighter of the two ratios.
    struct Case {
        CRect rectButton;
        CRect rectGlyph;
    };
    // In the 40 x 40 button the 26 x 24 glyph fits and is centred: (40 - 26) / 2 = 7 and (40 - 24)
    // / 2 = 8. In the 13 x 30 button the ratios are 13 / 26 = 0.5 and 30 / 24 = 1.25. The smaller
    // one gives 13 x 12, placed at y = (30 - 12) / 2 = 9.
    const Case cases[] = {
        {CRect(0, 0, 40, 40), CRect(7, 8, 33, 32)},
        {CRect(0, 0, 13, 30), CRect(0, 9, 13, 21)},
    };
    g_globalData.m_dblScale = 2.0;
    CZaraToolBarImages& glyphs = m_look.m_SysBtnMinimize[1];
    // The scale is changed after the style was loaded. The images themselves must still be 13 x
    // 12, as the expected rectangles are worked out from that size.
    ASSERT_EQ(CSize(13, 12), CSize(glyphs.GetImageSize()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rectButton.Width());
        // The canvas is larger than the second button, so anything drawn outside the button shows
        // up as a difference.
        DibCanvas drawn(40, 40, kWhite);
        m_look.OnDrawCaptionButton(&drawn.DC(), c.rectButton, SC_MINIMIZE, 0, TRUE, TRUE, FALSE, TRUE);
        DibCanvas expected(40, 40, kWhite);
        glyphs.DrawAligned(&expected.DC(), c.rectGlyph, 0, ImageAlignHorzStretch, ImageAlignVertStretch,
                           CRect(0, 0, 13, 12));
        EXPECT_NE(0, expected.CountNot(kWhite));
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

TEST_F(Look2007Frames, TitlePartsAreDrawnInTheirOrderAndColours)
{
    const COLORREF kText = RGB(200, 0, 0), kTitle = RGB(0, 0, 200);
    const COLORREF kInactiveText = RGB(0, 160, 0), kInactiveTitle = RGB(160, 0, 160);
    // Four distinct colours, so the colour of a pixel tells which part of the title it belongs to
    // and whether the active or the inactive set was used.
    m_look.m_clrCaptionActiveText = kText;
    m_look.m_clrCaptionActiveTitleText = kTitle;
    m_look.m_clrCaptionInactiveText = kInactiveText;
    m_look.m_clrCaptionInactiveTitleText = kInactiveTitle;

    // The colours of the leftmost and the rightmost ink.
    struct Case {
        LPCWSTR lpszApp, lpszDoc;
        BOOL bPrefix, bActive;
        COLORREF clrLeft, clrRight;
    };
    // The document takes the text colour and the application name the title colour. With bPrefix
    // TRUE the document comes first, otherwise the name does. The dash belongs to the name string
    // and so shares its colour. When one part is empty, the other one's colour is found at both
    // ends.
    const Case cases[] = {
        {L" - Ardmoor", L"Report", TRUE, TRUE, kText, kTitle},
        {L"Ardmoor - ", L"Report", FALSE, TRUE, kTitle, kText},
        {L"", L"Report - Ardmoor", FALSE, TRUE, kText, kText},
        {L"Ardmoor", L"", FALSE, TRUE, kTitle, kTitle},
        {L" - Ardmoor", L"Report", TRUE, FALSE, kInactiveText, kInactiveTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lpszDoc << "|" << c.lpszApp);
        DibCanvas canvas(300, 24, kWhite);
        // The caption font is selected before the call and the old one put back afterwards, so the
        // canvas's DC does not keep hold of a font that belongs to the look.
        CFont* pOld = canvas.DC().SelectObject(m_look.GetNcCaptionTextFont());
        CRect rect(0, 0, 300, 24);
        m_look.OnDrawCaptionText(&canvas.DC(), rect, c.lpszApp, c.lpszDoc, c.bPrefix, c.bActive, FALSE, FALSE);
        canvas.DC().SelectObject(pOld);
        int xLeft = -1;
        COLORREF clrLeft = kWhite, clrRight = kWhite;
        // Columns are scanned from left to right. The first hit fixes clrLeft, while clrRight is
        // overwritten by each later hit and ends up with the colour of the rightmost ink.
        for (int x = 0; x < 300; x++) {
            for (int y = 0; y < 24; y++) {
                const COLORREF clr = canvas.Pixel(x, y);
                // Only exact matches count. This skips the background and any blended pixels at
                // the edges of the letters.
                if (clr != c.clrLeft && clr != c.clrRight)
                    continue;
                if (xLeft < 0) {
                    xLeft = x;
                    clrLeft = clr;
                }
                clrRight = clr;
            }
        }
        ASSERT_GE(xLeft, 0);
        EXPECT_EQ(c.clrLeft, clrLeft);
        EXPECT_EQ(c.clrRight, clrRight);
        EXPECT_LE(rect.right, 300);
    }
}

TEST_F(Look2007Frames, CentredTitleStartsHalfTheFreeWidthIn)
{
    m_look.m_clrCaptionActiveTitleText = RGB(0, 0, 200);
    DibCanvas canvas(300, 24, kWhite);
    CFont* pOld = canvas.DC().SelectObject(m_look.GetNcCaptionTextFont());
    // Measured while the caption font is selected, since the extent depends on the font in the DC.
    const int nExtent = canvas.DC().GetTextExtent(CString(L"Ardmoor")).cx;
    CRect rect(0, 0, 300, 24);
    m_look.OnDrawCaptionText(&canvas.DC(), rect, L"Ardmoor", L"", FALSE, TRUE, FALSE, TRUE);
    canvas.DC().SelectObject(pOld);
    // rect comes back holding the space the text takes. With an extent of 60, for example, left
    // would be (300 - 60) / 2 = 120 and right 180.
    EXPECT_EQ((300 - nExtent) / 2, rect.left);
    EXPECT_EQ(rect.left + nExtent, rect.right);
    // Checks the pixels as well as the returned rectangle: no ink may lie to the left of the
    // reported start.
    for (int x = 0; x < rect.left; x++)
        for (int y = 0; y < 24; y++)
            ASSERT_EQ(kWhite, canvas.Pixel(x, y)) << x;
}

TEST_F(Look2007Frames, CaptionAnswersComeFromTheStyle)
{
    // The first argument selects active or inactive, the second the title part or the other text.
    EXPECT_EQ(m_look.m_clrCaptionActiveTitleText, m_look.GetNcCaptionTextColor(TRUE, TRUE));
    EXPECT_EQ(m_look.m_clrCaptionInactiveText, m_look.GetNcCaptionTextColor(FALSE, FALSE));
    // Compares addresses, so the look must hand out its own font object and not an equal copy.
    EXPECT_EQ(&m_look.m_fntCaption, m_look.GetNcCaptionTextFont());
    EXPECT_EQ(g_globalData.m_clrBarText, m_look.GetMessageBoxTextColor(nullptr));
    EXPECT_EQ(CSize(23, 23), m_look.GetNcCaptionButtonSize(FALSE));
    EXPECT_EQ(CSize(16, 16), m_look.GetNcCaptionButtonSize(TRUE));
}

// ---- no style loaded: the 2003 look

TEST_F(Look2007Frames, WithoutAStyleTheCaptionIsThe2003Looks)
{
    for (int nCase = 0; nCase < 2; nCase++) {
        SCOPED_TRACE(nCase == 0 ? "unloaded" : "256 colours");
        if (nCase == 0)
            m_look.CleanStyle();
        else
            g_globalData.m_nBitsPerPixel = 8;
        // Created after this round's change, so both looks answer from the same global state.
        CZaraVisualManager2003 base(TRUE);
        for (BOOL bActive : {FALSE, TRUE})
            for (BOOL bTitle : {FALSE, TRUE})
                EXPECT_EQ(base.GetNcCaptionTextColor(bActive, bTitle), m_look.GetNcCaptionTextColor(bActive, bTitle));
        // Equal pointers here mean that both looks return one shared font object, not two fonts
        // that look alike.
        EXPECT_EQ(base.GetNcCaptionTextFont(), m_look.GetNcCaptionTextFont());
        EXPECT_EQ(base.GetMessageBoxTextColor(nullptr), m_look.GetMessageBoxTextColor(nullptr));

        // The 2003 look has no caption buttons of its own: nothing drawn.
        DibCanvas canvas(30, 28, kWhite);
        m_look.OnDrawCaptionButton(&canvas.DC(), CRect(0, 0, 30, 28), SC_CLOSE, 2, FALSE, TRUE, FALSE, TRUE);
        EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
    }
}

// ---- separators

TEST_F(Look2007Frames, DefaultSeparatorIsTwoLinesOfTheMenuSeparatorColours)
{
    const COLORREF kBack = RGB(128, 128, 128);
    // The separator colours must have been set, or the pixel comparisons below would have no real
    // colour to look for.
    ASSERT_NE(kNoColor, m_look.m_clrMenuSeparator1);
    ASSERT_NE(kNoColor, m_look.m_clrMenuSeparator2);
    struct Case {
        BOOL bHorz;
        CRect rect;
        CPoint ptFirst, ptSecond, ptBefore, ptAfter;
    };
    // Halves are rounded down. The horizontal case gives 10 - 1 + 10 / 2 = 14 and then 15, the
    // vertical one 10 - 1 + 7 / 2 = 12 and then 13. The first point lies at the start of its line
    // and the second on the last pixel inside the rectangle, so both ends are covered.
    const Case cases[] = {
        // y = top - 1 + height / 2, then one below
        {TRUE, CRect(2, 10, 28, 20), CPoint(2, 14), CPoint(27, 15), CPoint(10, 13), CPoint(10, 16)},
        // x = left - 1 + width / 2, then one right
        {FALSE, CRect(10, 3, 17, 27), CPoint(12, 3), CPoint(13, 26), CPoint(11, 10), CPoint(14, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bHorz);
        DibCanvas canvas(30, 30, kBack);
        m_look.OnDrawDefaultSeparatorLines(&canvas.DC(), c.rect, c.bHorz);
        EXPECT_EQ(m_look.m_clrMenuSeparator1, canvas.Pixel(c.ptFirst.x, c.ptFirst.y));
        EXPECT_EQ(m_look.m_clrMenuSeparator2, canvas.Pixel(c.ptSecond.x, c.ptSecond.y));
        EXPECT_EQ(kBack, canvas.Pixel(c.ptBefore.x, c.ptBefore.y));
        EXPECT_EQ(kBack, canvas.Pixel(c.ptAfter.x, c.ptAfter.y));
        // Nothing beyond the rectangle's ends.
        EXPECT_EQ(2 * (c.bHorz ? c.rect.Width() : c.rect.Height()), canvas.CountNot(kBack, 0));
    }
}

// On glass the separator's pixels are written opaque (a GDI pen leaves the
// alpha at 0, so glass would show through), on the same pixels as off glass.
TEST_F(Look2007Frames, SeparatorLinesOnGlassAreOpaqueInThePensColours)
{
    // The glass flag is a static shared by all toolbar images, so it is on only for the one
    // drawing call and is switched off again when the scope ends.
    struct GlassGuard {
        GlassGuard() { CZaraToolBarImages::s_bIsDrawOnGlass = TRUE; }
        ~GlassGuard() { CZaraToolBarImages::s_bIsDrawOnGlass = FALSE; }
    };
    CPen pen1(PS_SOLID, 1, RGB(200, 10, 10)), pen2(PS_SOLID, 1, RGB(10, 10, 200));
    for (BOOL bHorz : {TRUE, FALSE}) {
        SCOPED_TRACE(bHorz ? "horizontal" : "vertical");
        const CRect rect = bHorz ? CRect(2, 10, 28, 20) : CRect(10, 3, 17, 27);
        // Both pen colours differ from black, so on a black ground each pixel that is not black is
        // ink.
        DibCanvas plain(30, 30, RGB(0, 0, 0)), glass(30, 30, RGB(0, 0, 0));
        m_look.OnDrawSeparatorLines(&plain.DC(), rect, &pen1, &pen2, bHorz);
        {
            GlassGuard onGlass;
            m_look.OnDrawSeparatorLines(&glass.DC(), rect, &pen1, &pen2, bHorz);
        }
        int nInk = 0;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 30; x++) {
                const COLORREF clr = plain.Pixel(x, y);
                EXPECT_EQ(clr, glass.Pixel(x, y)) << x << "," << y;
                if (clr == RGB(0, 0, 0))
                    continue;
                nInk++;
                // The top byte of the raw pixel is its alpha.
                EXPECT_EQ(0xFFu, glass.Raw(x, y) >> 24) << x << "," << y;
            }
        // Without this count the loop would also pass if neither canvas had been drawn on.
        EXPECT_EQ(2 * (bHorz ? rect.Width() : rect.Height()), nInk);
    }
}

// ---- window region

TEST_F(Look2007Frames, FrameGetsRoundedCornersUnlessMaximisedOrUnstyled)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_CAPTION, CRect(0, 0, 100, 80), nullptr, 0));
    const CSize size(100, 80);
    // Returns 1 inside the region, 0 outside it and -1 when the window has none. GetWindowRgn
    // copies into an existing region, so an empty one has to be created first.
    auto inRegion = [&wnd](int x, int y) {
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 0, 0);
        if (::GetWindowRgn(wnd.GetSafeHwnd(), (HRGN)rgn.GetSafeHandle()) == ERROR)
            return -1;  // no region
        return rgn.PtInRegion(x, y) ? 1 : 0;
    };

    ASSERT_TRUE(m_look.OnSetWindowRegion(&wnd, size));
    // The corner pixels are cut off, while points in the middle of the edges and the point 4
    // pixels in from the top left stay inside. For a 100 x 80 window the last column is 99 and the
    // last row 79.
    EXPECT_EQ(0, inRegion(0, 0));
    EXPECT_EQ(0, inRegion(99, 0));
    EXPECT_EQ(0, inRegion(0, 79));
    EXPECT_EQ(1, inRegion(4, 4));
    EXPECT_EQ(1, inRegion(50, 0));
    EXPECT_EQ(1, inRegion(0, 40));
    EXPECT_EQ(1, inRegion(99, 40));

    // Without a style the 2007 look leaves the window alone.
    wnd.SetWindowRgn(nullptr, FALSE);
    m_look.CleanStyle();
    EXPECT_FALSE(m_look.OnSetWindowRegion(&wnd, size));
    // The rounded region was removed before the call, so -1 shows that the call did not set a new
    // one.
    EXPECT_EQ(-1, inRegion(50, 40));
    CZaraVisualManager2003 base(TRUE);
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_EQ(base.OnSetWindowRegion(&wnd, size), m_look.OnSetWindowRegion(&wnd, size));
    EXPECT_EQ(-1, inRegion(50, 40));
    wnd.DestroyWindow();
}

// ---- the whole caption

TEST_F(Look2007Frames, CaptionBackgroundImageFollowsActiveStateAndHeight)
{
    const DWORD dwStyle = WS_OVERLAPPEDWINDOW;
    const CSize sizeBorder = g_globalUtils.CalcBorderSizeFromStyle(dwStyle);
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
    // The cases below use image indexes up to 3.
    ASSERT_GE(m_look.m_ctrlAppCaptionBorder.GetImageCount(), 4);
    struct Case {
        BOOL bActive;
        int nHeight;
        UINT nImage;
    };
    // The border plus the system caption height is the dividing line. Above it images 0 and 1 are
    // used, below it 2 and 3, with the odd one of each pair for an inactive frame.
    const Case cases[] = {
        {TRUE, sizeBorder.cy + nCaption + 2, 0},
        {FALSE, sizeBorder.cy + nCaption + 2, 1},
        {TRUE, sizeBorder.cy + nCaption - 4, 2},
        {FALSE, sizeBorder.cy + nCaption - 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nImage);
        const CRect rect(0, 0, 160, c.nHeight);
        DibCanvas drawn(160, c.nHeight, kWhite);
        // Both title strings are empty, so no text covers the background image that is being
        // compared.
        m_look.OnDrawFrameCaption(&drawn.DC(), rect, dwStyle, 0, L"", L"", nullptr, FALSE, c.bActive, FALSE,
                                  CObList());
        // Drawn off screen: what the image leaves uncovered is the fresh
        // bitmap's black.
        DibCanvas expected(160, c.nHeight, RGB(0, 0, 0));
        m_look.m_ctrlAppCaptionBorder.Draw(&expected.DC(), rect, c.nImage);
        EXPECT_NE(0, expected.CountNot(RGB(0, 0, 0)));
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

TEST_F(Look2007Frames, CaptionTitleIsDrawnInTheTitleColourAndOnlyWhenTheCaptionIsFullHeight)
{
    const DWORD dwStyle = WS_OVERLAPPEDWINDOW;
    const CSize sizeBorder = g_globalUtils.CalcBorderSizeFromStyle(dwStyle);
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
    const COLORREF kTitle = RGB(250, 0, 250);
    m_look.m_clrCaptionActiveTitleText = kTitle;
    // The first height is 2 above the border plus caption height, the second 4 below it.
    for (int nHeight : {sizeBorder.cy + nCaption + 2, sizeBorder.cy + nCaption - 4}) {
        SCOPED_TRACE(nHeight);
        DibCanvas canvas(200, nHeight, kWhite);
        m_look.OnDrawFrameCaption(&canvas.DC(), CRect(0, 0, 200, nHeight), dwStyle, 0, L"Ardmoor", L"", nullptr,
                                  FALSE, TRUE, FALSE, CObList());
        int nTitle = 0;
        for (int y = 0; y < nHeight; y++)
            for (int x = 0; x < 200; x++)
                nTitle += canvas.Pixel(x, y) == kTitle ? 1 : 0;
        // Compares two yes-or-no answers, so one line requires title pixels at the full height and
        // forbids them at the reduced one.
        EXPECT_EQ(nHeight > sizeBorder.cy + nCaption, nTitle > 0);
    }
}

TEST_F(Look2007Frames, OlderStyleTypesFillTheCaptionWithAGradientMirroredAtTheMiddle)
{
    // Replaces the style loaded by SetUp, in the same order: clean up, set the style, then let
    // m_look update from it.
    CZaraVisualManager2007::CleanStyleResources();
    ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleAqua));
    m_look.OnUpdateSystemColors();
    ASSERT_LT(m_look.GetStyleType(), 20);
    // Read after the style change, so the margins are those of the style being drawn.
    const CRect rectSides = m_look.m_ctrlAppCaptionBorder.GetParams().Sides;
    const int nHeight = 60;
    DibCanvas canvas(200, nHeight, kWhite);
    m_look.OnDrawFrameCaption(&canvas.DC(), CRect(0, 0, 200, nHeight), WS_OVERLAPPEDWINDOW, 0, L"", L"", nullptr,
                              FALSE, TRUE, FALSE, CObList());
    // Sampled at mid-height, away from the top and bottom borders.
    const int y = nHeight / 2;
    // The gradient runs from the start colour at the left margin to the finish colour at x = 100
    // and back again. The point 199 - right mirrors the left one on the 200 pixel canvas. The
    // tolerance of 4 allows for the gradient's steps near the sampled pixels.
    EXPECT_TRUE(DibCanvas::Near(m_look.m_clrCaptionActiveStart, canvas.Pixel(rectSides.left, y), 4));
    EXPECT_TRUE(DibCanvas::Near(m_look.m_clrCaptionActiveFinish, canvas.Pixel(100, y), 4));
    EXPECT_TRUE(DibCanvas::Near(m_look.m_clrCaptionActiveStart, canvas.Pixel(199 - rectSides.right, y), 4));
}
