// The default look of bars and docking parts, pixel by pixel on a DIB
// canvas whose background is a sentinel colour no part uses.

#include "BarsToolbarsTestSupport.h"

#include "MenuGlyphSet.h"

#include "afxres.h"

#include <commctrl.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace bars_look_test_unit {

namespace {

using namespace looks_test;

// Uses the shared fixture unchanged under a suite name of its own. CaptionButtonTest builds on it
// and adds a button.
class BarsLookTest : public LookTest {};

// ---- bar borders

struct BorderCase {
    const char* pszName;
    // Border bits choose the edges to draw. A value with alignment bits alone, as in the "none"
    // case, draws no edge.
    DWORD dwStyle;
    BOOL bFloating;
    // TRUE gives a top border of one light line; FALSE gives the etched pair, dark over light.
    BOOL bRowEdge;
    // On glass the light and the dark edges both turn black, while the rectangle shrinks as it
    // does elsewhere.
    BOOL bOnGlass;
    CRect rectAfter;  // the drawn rectangle is (2, 2, 18, 10)
};

TEST_F(BarsLookTest, BorderBitsShrinkTheRectangleAndColourTheirEdges)
{
    // Each border bit takes one pixel off its side, so all four turn (2, 2, 18, 10) into (3, 3,
    // 17, 9). The etched line covers rows 2 and 3 but still moves the top by one, so its light row
    // lies inside the returned rectangle.
    const BorderCase cases[] = {
        {"all four", CBRS_BORDER_ANY, FALSE, TRUE, FALSE, CRect(3, 3, 17, 9)},
        {"left", CBRS_BORDER_LEFT, FALSE, TRUE, FALSE, CRect(3, 2, 18, 10)},
        {"top", CBRS_BORDER_TOP, FALSE, TRUE, FALSE, CRect(2, 3, 18, 10)},
        {"right", CBRS_BORDER_RIGHT, FALSE, TRUE, FALSE, CRect(2, 2, 17, 10)},
        {"bottom", CBRS_BORDER_BOTTOM, FALSE, TRUE, FALSE, CRect(2, 2, 18, 9)},
        {"none", CBRS_ALIGN_TOP, FALSE, TRUE, FALSE, CRect(2, 2, 18, 10)},
        {"floating", CBRS_BORDER_ANY, TRUE, TRUE, FALSE, CRect(2, 2, 18, 10)},
        {"etched", CBRS_BORDER_TOP, FALSE, FALSE, FALSE, CRect(2, 3, 18, 10)},
        {"on glass", CBRS_BORDER_ANY, FALSE, TRUE, TRUE, CRect(3, 3, 17, 9)},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        StandInWnd wnd;
        wnd.SetOnGlass(c.bOnGlass);
        TestBar bar;
        bar.pWnd = &wnd;
        bar.dwStyle = c.dwStyle;
        bar.bFloating = c.bFloating;
        bar.bRowEdge = c.bRowEdge;
        DibCanvas canvas(20, 12, kSentinel);
        // Solid fills on a CDC change its background colour. Starting from the sentinel lets the
        // check after the call see whether the old colour was put back.
        canvas.DC().SetBkColor(kSentinel);

        // Right and bottom are exclusive: the edges lie on columns 2 and 17 and rows 2 and 9, and
        // pixel (18, 10) is already outside.
        CRect rect(2, 2, 18, 10);
        m_look.OnDrawBarBorder(&canvas.DC(), bar.Bar(), rect);

        EXPECT_EQ(c.rectAfter, rect);
        EXPECT_EQ(kSentinel, canvas.DC().GetBkColor()) << "background colour restored";
        EXPECT_EQ(kSentinel, canvas.Pixel(1, 1));
        EXPECT_EQ(kSentinel, canvas.Pixel(18, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(8, 6)) << "inside untouched";
        const COLORREF clrLight = c.bOnGlass ? RGB(0, 0, 0) : g_globalData.m_clrBarHilite;
        const COLORREF clrDark = c.bOnGlass ? RGB(0, 0, 0) : g_globalData.m_clrBarShadow;
        // A floating bar draws no border even with all four bits set, and its rectangle comes back
        // unchanged.
        const BOOL bDrawn = !c.bFloating;
        // Left takes the light colour, right and bottom the dark one. An edge whose bit is missing
        // must leave the sentinel in place.
        EXPECT_EQ(bDrawn && (c.dwStyle & CBRS_BORDER_LEFT) ? clrLight : kSentinel, canvas.Pixel(2, 6));
        EXPECT_EQ(bDrawn && (c.dwStyle & CBRS_BORDER_RIGHT) ? clrDark : kSentinel, canvas.Pixel(17, 6));
        EXPECT_EQ(bDrawn && (c.dwStyle & CBRS_BORDER_BOTTOM) ? clrDark : kSentinel, canvas.Pixel(8, 9));
        if (!c.bRowEdge) {
            EXPECT_EQ(clrDark, canvas.Pixel(8, 2)) << "etched line, dark above";
            EXPECT_EQ(clrLight, canvas.Pixel(8, 3)) << "etched line, light below";
            // The etched case has no right border, so a dark pixel in the last column can only
            // belong to the line itself.
            EXPECT_EQ(clrDark, canvas.Pixel(17, 2)) << "the etched line runs the full width";
        } else {
            EXPECT_EQ(bDrawn && (c.dwStyle & CBRS_BORDER_TOP) ? clrLight : kSentinel, canvas.Pixel(8, 2));
            EXPECT_EQ(kSentinel, canvas.Pixel(8, 3));
        }
        // The light edges stop a pixel short of the far corner, which the
        // dark edges own.
        if (bDrawn && c.dwStyle == CBRS_BORDER_ANY) {
            // Top right and bottom left are the corners where a light and a dark edge meet, and
            // the dark one wins in both.
            EXPECT_EQ(clrDark, canvas.Pixel(17, 2));
            EXPECT_EQ(clrDark, canvas.Pixel(2, 9));
        }
        // Row 9 stays free even without a bottom edge to claim it, so the shortening does not
        // depend on which other borders are drawn.
        if (c.dwStyle == CBRS_BORDER_LEFT) {
            EXPECT_EQ(kSentinel, canvas.Pixel(2, 9)) << "left edge is one pixel short";
        }
    }
}

TEST_F(BarsLookTest, BarInADialogTakesTheDialogColoursUnlessItFollowsTheLook)
{
    // The comparisons below tell the two sets apart only where bar and button colours differ, so
    // the bar colours are changed before anything is drawn.
    RetintBarColors();
    for (BOOL bLookStyle : {FALSE, TRUE}) {
        SCOPED_TRACE(bLookStyle ? "follows the look" : "dialog colours");
        StandInWnd wnd;
        // The flag decides for a bar in a dialog: with it the bar colours are used, without it the
        // button colours.
        wnd.SetVisualManagerStyle(bLookStyle);
        TestBar bar;
        bar.pWnd = &wnd;
        bar.dwStyle = CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT;
        bar.bInDialog = TRUE;
        DibCanvas canvas(20, 12, kSentinel);
        CRect rect(2, 2, 18, 10);
        m_look.OnDrawBarBorder(&canvas.DC(), bar.Bar(), rect);
        EXPECT_EQ(bLookStyle ? g_globalData.m_clrBarHilite : g_globalData.m_clrBtnHilite, canvas.Pixel(2, 5));
        EXPECT_EQ(bLookStyle ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow, canvas.Pixel(17, 5));
    }
}

// ---- grippers

TEST_F(BarsLookTest, ClassicGripperOfAHorizontalBarIsTwoRidges)
{
    // The rectangle is 10 wide and 20 high. Two pixels come off each end, 1 + 2 = 3 and 20 - 2 =
    // 18, and the centre column is (1 + 11) / 2 = 6.
    TestBar bar;
    DibCanvas canvas(12, 22, kSentinel);
    m_look.OnDrawBarGripper(&canvas.DC(), CRect(1, 1, 11, 21), TRUE, bar.Bar());
    // Shrunk to rows 3..18; the first ridge spans columns 4..6 around the
    // centre 6, the second 8..10.
    const COLORREF clrLight = g_globalData.m_clrBarHilite, clrDark = g_globalData.m_clrBarShadow;
    EXPECT_EQ(clrLight, canvas.Pixel(4, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(5, 10));
    EXPECT_EQ(clrDark, canvas.Pixel(6, 10));
    EXPECT_EQ(clrLight, canvas.Pixel(5, 3)) << "top edge";
    EXPECT_EQ(clrDark, canvas.Pixel(5, 18)) << "bottom edge";
    EXPECT_EQ(clrLight, canvas.Pixel(4, 18)) << "the light pixel at the ridge's foot";
    EXPECT_EQ(clrLight, canvas.Pixel(8, 10));
    EXPECT_EQ(clrDark, canvas.Pixel(10, 10));
    EXPECT_EQ(clrLight, canvas.Pixel(8, 18));
    EXPECT_EQ(kSentinel, canvas.Pixel(7, 10)) << "gap between the ridges";
    // The remaining points lie just beyond the ridges: above and below the first one, left of it,
    // and right of the second.
    EXPECT_EQ(kSentinel, canvas.Pixel(4, 2));
    EXPECT_EQ(kSentinel, canvas.Pixel(4, 19));
    EXPECT_EQ(kSentinel, canvas.Pixel(3, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(11, 10));
}

// The same pattern as for a horizontal bar with x and y exchanged: the light side is now the upper
// row of each ridge and the dark side the lower one.
TEST_F(BarsLookTest, ClassicGripperOfAVerticalBarIsTwoRidgesDown)
{
    TestBar bar;
    DibCanvas canvas(22, 12, kSentinel);
    m_look.OnDrawBarGripper(&canvas.DC(), CRect(1, 1, 21, 11), FALSE, bar.Bar());
    // Top moved to 2 and shrunk to columns 3..18; ridges on rows 4..6 and 8..10.
    const COLORREF clrLight = g_globalData.m_clrBarHilite, clrDark = g_globalData.m_clrBarShadow;
    EXPECT_EQ(clrLight, canvas.Pixel(10, 4));
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 5));
    EXPECT_EQ(clrDark, canvas.Pixel(10, 6));
    EXPECT_EQ(clrLight, canvas.Pixel(18, 4)) << "the light pixel at the ridge's end";
    // The far end of the ridge is dark from its second row on; the light pixel above it belongs to
    // the light row, which runs through to the end.
    EXPECT_EQ(clrDark, canvas.Pixel(18, 5));
    EXPECT_EQ(clrLight, canvas.Pixel(10, 8));
    EXPECT_EQ(clrDark, canvas.Pixel(10, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 7));
    EXPECT_EQ(kSentinel, canvas.Pixel(2, 5));
    EXPECT_EQ(kSentinel, canvas.Pixel(19, 5));
}

TEST_F(BarsLookTest, Office2000GripperIsOneRidge)
{
    // Switches the look before drawing. The rectangle is the one of the classic test, so the
    // differences come from this flag alone.
    m_look.m_bLook2000 = TRUE;
    TestBar bar;
    DibCanvas canvas(12, 22, kSentinel);
    m_look.OnDrawBarGripper(&canvas.DC(), CRect(1, 1, 11, 21), TRUE, bar.Bar());
    // Shrunk by 3 to rows 4..17; one ridge on columns 5..7.
    EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(5, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(6, 10));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(7, 10));
    // In the classic ridge the light side runs down through the bottom row; here the dark bottom
    // edge covers that corner.
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(5, 17)) << "no light pixel at the foot";
    EXPECT_EQ(kSentinel, canvas.Pixel(5, 3));
    EXPECT_EQ(kSentinel, canvas.Pixel(5, 18));
    EXPECT_EQ(kSentinel, canvas.Pixel(9, 10)) << "no second ridge";
    EXPECT_EQ(kSentinel, canvas.Pixel(4, 10));
}

// ---- caption buttons

class CaptionButtonTest : public BarsLookTest {
protected:
    // The glyphs have to be ready before either drawing helper runs. The button covers 2..19 both
    // ways, which leaves a two pixel margin of sentinel on a 22 by 22 canvas to show stray
    // drawing.
    void SetUp() override
    {
        BarsLookTest::SetUp();
        PrepareGlyphs();
        m_button.rect = CRect(2, 2, 20, 20);
        m_button.nGlyph = MenuGlyphSet::IdClose;
    }
    // Apart from the disabled flag the arguments are the same for each drawing, so differences
    // between canvases come from the button's state and the look.
    void Draw(DibCanvas& canvas, BOOL bDisabled)
    {
        m_look.OnDrawCaptionButton(&canvas.DC(), m_button.Button(), TRUE, TRUE, FALSE, bDisabled, -1);
    }
    // The glyph alone, as the button places it, over the face fill.
    void DrawReference(DibCanvas& canvas, CPoint ptOffset, int nState)
    {
        // The face fill starts one pixel inside the button, on 3..18, so the outermost ring stays
        // sentinel. That ring is how the tests tell a frameless button from a framed one.
        CRect rectFace = m_button.rect;
        rectFace.DeflateRect(1, 1);
        canvas.DC().FillSolidRect(rectFace, g_globalData.m_clrBarFace);
        CRect rectGlyph = m_button.rect;
        // Moves the glyph but not the face, as a pressed button does with an offset of (1, 1).
        rectGlyph.OffsetRect(ptOffset);
        MenuGlyphSet::Draw(&canvas.DC(), m_button.nGlyph, rectGlyph, nState);
    }
    // Compares with right and bottom excluded and stops at the first difference: CRect(4, 4, 18,
    // 18) covers 4..17, which is the button without a two pixel frame.
    static bool SameInside(const DibCanvas& a, const DibCanvas& b, const CRect& rect)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return false;
        return true;
    }
    // Both helpers read this button, so a glyph or rectangle set by a test applies to the drawing
    // and its reference alike. Each test gets a fresh fixture, so flags do not carry over.
    TestCaptionButton m_button;
};

TEST_F(CaptionButtonTest, PressedButtonIsSunkenWithItsGlyphMovedByOne)
{
    m_button.bPushed = m_button.bHighlighted = TRUE;
    DibCanvas canvas(22, 22, kSentinel);
    Draw(canvas, FALSE);
    // The sunken frame is two pixels thick: columns 2 and 3 are dark on the left, 18 and 19 light
    // on the right.
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarLight, canvas.Pixel(19, 10));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(3, 10));
    EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(18, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(1, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(20, 10));

    DibCanvas reference(22, 22, kSentinel);
    DrawReference(reference, CPoint(1, 1), MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace));
    // The reference has no frame, so the comparison is kept to the area inside it.
    EXPECT_TRUE(SameInside(canvas, reference, CRect(4, 4, 18, 18)));
    // Without this check the comparison above would also pass if neither canvas had a glyph on it.
    EXPECT_FALSE(ChangedArea(canvas, g_globalData.m_clrBarFace, CRect(4, 4, 18, 18)).IsRectEmpty())
        << "a glyph is drawn";

    // Pushed while dropped down counts as pressed too.
    m_button.bHighlighted = FALSE;
    m_button.bDroppedDown = TRUE;
    DibCanvas dropped(22, 22, kSentinel);
    Draw(dropped, FALSE);
    // Compares the whole canvas, frame and margin included, so being dropped down has to replace
    // the highlight completely.
    EXPECT_TRUE(SameInside(canvas, dropped, CRect(0, 0, 22, 22)));
}

TEST_F(CaptionButtonTest, DisabledButtonHasTheGreyGlyphAndNoFrame)
{
    // The highlight is set on purpose: being disabled must win over it and suppress the frame.
    m_button.bHighlighted = TRUE;
    DibCanvas canvas(22, 22, kSentinel);
    Draw(canvas, TRUE);
    DibCanvas reference(22, 22, kSentinel);
    DrawReference(reference, CPoint(0, 0), MenuGlyphSet::StateGray);
    // The reference covers the full canvas and has no frame, so a single frame pixel or a glyph in
    // another state would fail here.
    EXPECT_TRUE(SameInside(canvas, reference, CRect(0, 0, 22, 22)));
    EXPECT_EQ(kSentinel, canvas.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(3, 10));
}

TEST_F(CaptionButtonTest, ClassicButtonIsAlwaysRaised)
{
    // No state flag is set by the test, and the frame is there all the same. Its colours are those
    // of a raised edge: light at the left, dark at the right, two pixels deep.
    DibCanvas canvas(22, 22, kSentinel);
    Draw(canvas, FALSE);
    EXPECT_EQ(g_globalData.m_clrBarLight, canvas.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(19, 10));
    EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(3, 10));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(18, 10));
    DibCanvas reference(22, 22, kSentinel);
    DrawReference(reference, CPoint(0, 0), MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace));
    EXPECT_TRUE(SameInside(canvas, reference, CRect(4, 4, 18, 18))) << "glyph in place";
}

TEST_F(CaptionButtonTest, Office2000FramesOnlyAnActiveButton)
{
    m_look.m_bLook2000 = TRUE;
    DibCanvas idle(22, 22, kSentinel);
    Draw(idle, FALSE);
    // The outer ring keeps the sentinel while the face inside it is filled, so the idle button has
    // a background but no frame.
    EXPECT_EQ(kSentinel, idle.Pixel(2, 10)) << "only the glyph";
    EXPECT_EQ(g_globalData.m_clrBarFace, idle.Pixel(3, 10));

    m_button.bHighlighted = TRUE;
    DibCanvas hot(22, 22, kSentinel);
    Draw(hot, FALSE);
    EXPECT_EQ(g_globalData.m_clrBarHilite, hot.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarShadow, hot.Pixel(19, 10));
    // Column 3 is back to the face colour, unlike in the classic look, where a second frame line
    // runs there.
    EXPECT_EQ(g_globalData.m_clrBarFace, hot.Pixel(3, 10)) << "a single frame";

    // The highlight is taken away again, so it is the pair of pushed and dropped down that makes
    // the button count as pressed.
    m_button.bHighlighted = FALSE;
    m_button.bPushed = m_button.bDroppedDown = TRUE;
    DibCanvas pressed(22, 22, kSentinel);
    Draw(pressed, FALSE);
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, pressed.Pixel(2, 10)) << "pressed looks the same in both looks";
}

TEST_F(CaptionButtonTest, ScrollButtonDrawsItsOwnGlyphAsAnIdleButton)
{
    // Replaces the close glyph of the fixture. The reference reads the same field, so a scroll
    // button that drew some fixed glyph of another shape would not match.
    m_button.nGlyph = MenuGlyphSet::IdArrowUpLarge;
    DibCanvas canvas(22, 22, kSentinel);
    m_look.OnDrawDockingBarScrollButton(&canvas.DC(), m_button.Button());
    DibCanvas reference(22, 22, kSentinel);
    DrawReference(reference, CPoint(0, 0), MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace));
    EXPECT_TRUE(SameInside(canvas, reference, CRect(4, 4, 18, 18)));
    // The frame is the raised one of an idle classic caption button.
    EXPECT_EQ(g_globalData.m_clrBarLight, canvas.Pixel(2, 10));
}

// ---- backgrounds

struct BackgroundCase {
    const char* pszName;
    const char* pszClass;
    BOOL bOnGlass;
    BOOL bHighContrast;
    // For a popup menu bar, chooses the window colour in place of the bar face.
    BOOL bWindowBack;
    // A message flag and a colour of the caption bar's own. Empty braces leave both at their
    // defaults.
    TestCaptionBarLook captionBar;
    BOOL bEmptyClip;
    COLORREF CZaraGlobalData::*pclr;  // null: black
    // TRUE when the fill must stay within the clip rectangle, FALSE when it must cover the whole
    // client area.
    BOOL bClipOnly;
};

TEST_F(BarsLookTest, BarBackgroundByKindOfBar)
{
    const COLORREF clrOwn = RGB(10, 200, 30);  // a caption bar's own colour
    // The message bar row carries an own colour as well and still expects the bar face, so the
    // message flag takes precedence. High contrast turns the outlook pane back into a plain bar,
    // both in colour and in keeping to the clip.
    const BackgroundCase cases[] = {
        {"plain bar", "CZaraBaseControlBar", FALSE, FALSE, FALSE, {}, FALSE, &CZaraGlobalData::m_clrBarFace, TRUE},
        {"empty clip fills the client", "CZaraBaseControlBar", FALSE, FALSE, FALSE, {}, TRUE,
         &CZaraGlobalData::m_clrBarFace, FALSE},
        {"on glass", "CZaraBaseControlBar", TRUE, FALSE, FALSE, {}, FALSE, nullptr, FALSE},
        {"outlook pane", "CZaraOutlookBarPane", FALSE, FALSE, FALSE, {}, FALSE, &CZaraGlobalData::m_clrBtnShadow,
         FALSE},
        {"outlook pane, high contrast", "CZaraOutlookBarPane", FALSE, TRUE, FALSE, {}, FALSE,
         &CZaraGlobalData::m_clrBarFace, TRUE},
        {"caption bar", "CZaraCaptionBar", FALSE, FALSE, FALSE, {}, FALSE, &CZaraGlobalData::m_clrBarShadow, TRUE},
        {"message bar", "CZaraCaptionBar", FALSE, FALSE, FALSE, {TRUE, clrOwn}, FALSE,
         &CZaraGlobalData::m_clrBarFace, TRUE},
        {"popup menu bar", "CZaraPopupMenuBar", FALSE, FALSE, TRUE, {}, FALSE, &CZaraGlobalData::m_clrWindow, TRUE},
        {"popup menu bar, bar face", "CZaraPopupMenuBar", FALSE, FALSE, FALSE, {}, FALSE,
         &CZaraGlobalData::m_clrBarFace, TRUE},
    };
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // This flag and the caption bar switch are global, so each case writes both; a value left
        // from the case before would change the result.
        g_globalData.m_bIsBlackHighContrast = c.bHighContrast;
        TestSwitches::captionBar = c.captionBar;
        StandInWnd wnd(c.pszClass);
        wnd.SetOnGlass(c.bOnGlass);
        TestBar bar;
        bar.pWnd = &wnd;
        bar.bWindowBack = c.bWindowBack;
        DibCanvas canvas(30, 20, kSentinel);
        const CRect rectClient(2, 2, 28, 18);
        // Three points tell the areas apart: (10, 10) is in client and clip, (3, 3) in the client
        // alone, and (1, 1) in neither. An empty clip stands for the whole client area.
        const CRect rectClip = c.bEmptyClip ? CRect(0, 0, 0, 0) : CRect(5, 5, 15, 15);
        m_look.OnFillBarBackground(&canvas.DC(), bar.Bar(), rectClient, rectClip, FALSE);
        // The colour is looked up through the member pointer while the case runs; null stands for
        // the black used on glass.
        const COLORREF clr = c.pclr ? g_globalData.*c.pclr : RGB(0, 0, 0);
        EXPECT_EQ(clr, canvas.Pixel(10, 10));
        EXPECT_EQ(c.bClipOnly ? kSentinel : clr, canvas.Pixel(3, 3));
        EXPECT_EQ(kSentinel, canvas.Pixel(1, 1));
    }

    // The combination the table leaves out: an own colour without the message flag, where the own
    // colour is used.
    TestSwitches::captionBar = TestCaptionBarLook{FALSE, clrOwn};
    StandInWnd wnd("CZaraCaptionBar");
    TestBar bar;
    bar.pWnd = &wnd;
    DibCanvas canvas(30, 20, kSentinel);
    m_look.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(2, 2, 28, 18), CRect(5, 5, 15, 15), FALSE);
    EXPECT_EQ(clrOwn, canvas.Pixel(10, 10)) << "a caption bar's own colour";
}

// Counts the rebar fills instead of drawing the theme.
class RebarCountingLook : public CZaraVisualManager {
public:
    RebarCountingLook() : CZaraVisualManager(TRUE) {}
    // Reports success without touching the device context, so the result does not depend on the
    // theme of the machine. The rectangle is kept to show which area was asked for.
    BOOL FillRebarPane(CDC*, CZaraBaseControlBar*, CRect rectClient) override
    {
        ++m_nFills;
        m_rectFilled = rectClient;
        return TRUE;
    }
    int m_nFills = 0;
    CRect m_rectFilled;
};

TEST_F(BarsLookTest, BarInARebarIsFilledByTheRebarTheme)
{
    // The rebar window class must be registered before a window can be created by its name.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ASSERT_TRUE(::InitCommonControlsEx(&icc));
    // Top of a chain of three windows, frame, rebar and child. Destroying it at the end destroys
    // the other two with it.
    HWND hFrame = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                    nullptr);
    ASSERT_NE(nullptr, hFrame);
    HWND hRebar = ::CreateWindowExW(0, REBARCLASSNAMEW, L"", WS_CHILD, 0, 0, 200, 30, hFrame, nullptr, nullptr,
                                    nullptr);
    ASSERT_NE(nullptr, hRebar);
    HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 50, 20, hRebar, nullptr, nullptr,
                                    nullptr);
    ASSERT_NE(nullptr, hChild);

    RebarCountingLook look;
    DibCanvas canvas(30, 20, kSentinel);
    const CRect rectClient(2, 2, 28, 18);
    struct {
        HWND hWnd;
        // Expected fills: one for the rebar itself and one for a window inside it, none for the
        // frame, which holds a rebar but is not in one.
        int nFills;
    } cases[] = {{hRebar, 1}, {hChild, 1}, {hFrame, 0}};
    for (const auto& c : cases) {
        CWnd wnd;
        wnd.Attach(c.hWnd);
        TestBar bar;
        bar.pWnd = &wnd;
        // The look is shared by the cases, so the count starts again for each.
        look.m_nFills = 0;
        look.OnFillBarBackground(&canvas.DC(), bar.Bar(), rectClient, CRect(5, 5, 15, 15), FALSE);
        EXPECT_EQ(c.nFills, look.m_nFills);
        if (c.nFills) {
            // The theme gets the whole client rectangle, although the clip passed in is the
            // smaller (5, 5, 15, 15).
            EXPECT_EQ(rectClient, look.m_rectFilled);
        }
        // Releases the handle before the CWnd goes out of scope, since its destructor would
        // destroy the window, and with the rebar also the child the next case needs.
        wnd.Detach();
    }
    ::DestroyWindow(hFrame);
}

// ---- sliders, floating frames, auto-hide buttons

TEST_F(BarsLookTest, DockingSliderEdgeFollowsItsAlignment)
{
    // The edge lies on the side facing away from the docked side: a left aligned slider has it in
    // its last column, 17, and a right aligned one in its first, 2. Right and bottom edges are
    // dark, left and top ones light.
    struct {
        DWORD dwAlignment;
        CPoint ptEdge;
        COLORREF CZaraGlobalData::*pclr;
    } cases[] = {
        {CBRS_ALIGN_LEFT, CPoint(17, 8), &CZaraGlobalData::m_clrBarDkShadow},
        {CBRS_ALIGN_RIGHT, CPoint(2, 8), &CZaraGlobalData::m_clrBarHilite},
        {CBRS_ALIGN_TOP, CPoint(8, 17), &CZaraGlobalData::m_clrBarDkShadow},
        {CBRS_ALIGN_BOTTOM, CPoint(8, 2), &CZaraGlobalData::m_clrBarHilite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwAlignment);
        TestBar slider;
        slider.dwAlignment = c.dwAlignment;
        // The same pixel is read with and without the edge; without it, the face fill must show
        // there.
        for (BOOL bEdge : {FALSE, TRUE}) {
            DibCanvas canvas(20, 20, kSentinel);
            m_look.OnDrawDockingSlider(&canvas.DC(), slider.Slider(), CRect(2, 2, 18, 18), bEdge);
            EXPECT_EQ(bEdge ? g_globalData.*c.pclr : g_globalData.m_clrBarFace,
                      canvas.Pixel(c.ptEdge.x, c.ptEdge.y));
            EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(10, 10));
            EXPECT_EQ(kSentinel, canvas.Pixel(10, 19));
        }
    }
}

TEST_F(BarsLookTest, MiniFrameBorderMarkModes)
{
    // The marked modes recolour two parts, the outer frame's top left and the inner frame's bottom
    // right. The other halves keep their usual colours in each mode.
    struct {
        int nMode;
        COLORREF clrOuterTopLeft;
        COLORREF clrInnerBottomRight;
    } cases[] = {
        {0, g_globalData.m_clrBarFace, g_globalData.m_clrBarShadow},
        {1, RGB(127, 0, 0), RGB(127, 0, 0)},
        {2, RGB(0, 0, 127), RGB(0, 0, 127)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMode);
        TestBar frame;
        frame.nMarkMode = c.nMode;
        DibCanvas canvas(40, 40, kSentinel);
        // Border sizes of 4 bring the two flat face frames in by 2 and 1.
        m_look.OnDrawMiniFrameBorder(&canvas.DC(), frame.MiniFrame(), CRect(0, 0, 40, 40), CRect(4, 4, 4, 4));
        // From the outside in, columns 0 and 39 are the outer frame, 1 and 38 the inner one, and 2
        // and 3 the flat face frames. Column 4 is past the border size of 4 and stays untouched.
        EXPECT_EQ(c.clrOuterTopLeft, canvas.Pixel(0, 20));
        EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(39, 20));
        EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(1, 20));
        EXPECT_EQ(c.clrInnerBottomRight, canvas.Pixel(38, 20));
        EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(2, 20));
        EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(3, 20));
        EXPECT_EQ(kSentinel, canvas.Pixel(4, 20));
    }
}

TEST_F(BarsLookTest, FloatingToolbarBorderIsThreeNestedFrames)
{
    DibCanvas canvas(20, 20, kSentinel);
    // A border of 3 holds exactly three one pixel frames, at columns 0 and 19, 1 and 18, 2 and 17.
    // No frame window is passed, so the drawing has to do without one.
    m_look.OnDrawFloatingToolbarBorder(&canvas.DC(), nullptr, CRect(0, 0, 20, 20), CRect(3, 3, 3, 3));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(0, 10));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(19, 10));
    EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(1, 10));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(18, 10));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(17, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(3, 10));
}

TEST_F(BarsLookTest, DockingCaptionFillAndTextColour)
{
    for (BOOL bActive : {FALSE, TRUE}) {
        DibCanvas canvas(20, 10, kSentinel);
        // One call both fills the caption and returns the colour for its text, so the two are
        // checked together for each state.
        const COLORREF clrText =
            m_look.OnFillBarCaption(&canvas.DC(), nullptr, bActive, CRect(2, 2, 18, 8), CRect(0, 0, 0, 0));
        EXPECT_EQ(bActive ? g_globalData.m_clrCaptionText : g_globalData.m_clrInactiveCaptionText, clrText);
        EXPECT_EQ(bActive ? g_globalData.m_clrActiveCaption : g_globalData.m_clrInactiveCaption,
                  canvas.Pixel(10, 5));
        EXPECT_EQ(kSentinel, canvas.Pixel(1, 5));
    }
}

TEST_F(BarsLookTest, FloatingToolbarCaptionAlwaysLooksActive)
{
    StandInWnd toolbar("CZaraBaseToolBar");
    StandInWnd pane("CZaraDockingControlBar");
    TestBar frame;
    // Both captions are drawn on this canvas. The second fill covers all of it, so nothing of the
    // first is left to be read by mistake.
    DibCanvas canvas(10, 10, kSentinel);
    frame.pMiniFrameBar = &pane;
    EXPECT_EQ(g_globalData.m_clrInactiveCaptionText,
              m_look.OnFillMiniFrameCaption(&canvas.DC(), CRect(0, 0, 10, 10), frame.MiniFrame(), FALSE));
    EXPECT_EQ(g_globalData.m_clrInactiveCaption, canvas.Pixel(5, 5));
    // The active argument stays FALSE in both calls; the change of bar alone turns the caption
    // active.
    frame.pMiniFrameBar = &toolbar;
    EXPECT_EQ(g_globalData.m_clrCaptionText,
              m_look.OnFillMiniFrameCaption(&canvas.DC(), CRect(0, 0, 10, 10), frame.MiniFrame(), FALSE));
    EXPECT_EQ(g_globalData.m_clrActiveCaption, canvas.Pixel(5, 5));
}

TEST_F(BarsLookTest, AutoHideBorderDrawsOnlyTheSidesWithASize)
{
    DibCanvas canvas(20, 20, kSentinel);
    // The sentinel as text colour shows afterwards whether the call left the device context as it
    // found it.
    canvas.DC().SetTextColor(kSentinel);
    m_look.OnDrawAutoHideButtonBorder(&canvas.DC(), CRect(2, 2, 18, 18), CRect(0, 0, 0, 0), nullptr);
    EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));
    EXPECT_EQ(kSentinel, canvas.DC().GetTextColor());

    // The border sizes are read as left, top, right, bottom: 2 at the left fills columns 2 and 3,
    // 1 at the bottom fills row 17, and the zeros draw nothing. The canvas can be used again
    // because the first call left it untouched.
    m_look.OnDrawAutoHideButtonBorder(&canvas.DC(), CRect(2, 2, 18, 18), CRect(2, 0, 0, 1), nullptr);
    const COLORREF clr = g_globalData.m_clrBarShadow;
    EXPECT_EQ(clr, canvas.Pixel(2, 10));
    EXPECT_EQ(clr, canvas.Pixel(3, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(4, 10));
    EXPECT_EQ(clr, canvas.Pixel(10, 17));
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 16));
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 2)) << "no top side";
    EXPECT_EQ(kSentinel, canvas.Pixel(17, 10)) << "no right side";
    EXPECT_EQ(kSentinel, canvas.DC().GetTextColor());
}

TEST_F(BarsLookTest, HighlightedItemPressedIsSunkenAndFilled)
{
    // With no flag set both calls still return TRUE, so the result does not tell whether something
    // was drawn; the pixels do.
    ZaraLookItemState item;
    DibCanvas idle(20, 20, kSentinel);
    EXPECT_TRUE(m_look.OnFillHighlightedItem(&idle.DC(), CRect(2, 2, 18, 18), &item));
    EXPECT_TRUE(m_look.OnDrawHighlightedItemBorder(&idle.DC(), CRect(2, 2, 18, 18), &item));
    EXPECT_EQ(0, idle.CountNot(kSentinel, 0));

    // Highlight alone gives a raised frame, light at the left and dark at the right, and leaves
    // the inside as it was.
    item.bHighlighted = TRUE;
    DibCanvas hot(20, 20, kSentinel);
    m_look.OnFillHighlightedItem(&hot.DC(), CRect(2, 2, 18, 18), &item);
    m_look.OnDrawHighlightedItemBorder(&hot.DC(), CRect(2, 2, 18, 18), &item);
    EXPECT_EQ(g_globalData.m_clrBarHilite, hot.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarShadow, hot.Pixel(17, 10));
    EXPECT_EQ(kSentinel, hot.Pixel(10, 10)) << "not filled";

    // Set on top of the highlight, which stays on. The two edge colours change places and the
    // inside is now filled.
    item.bPressed = TRUE;
    DibCanvas pressed(20, 20, kSentinel);
    m_look.OnFillHighlightedItem(&pressed.DC(), CRect(2, 2, 18, 18), &item);
    m_look.OnDrawHighlightedItemBorder(&pressed.DC(), CRect(2, 2, 18, 18), &item);
    EXPECT_EQ(g_globalData.m_clrBarShadow, pressed.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarHilite, pressed.Pixel(17, 10));
    DibCanvas reference(20, 20, kSentinel);
    // Draws the dither by itself on a canvas of the same size and at the same coordinates, so the
    // patterns line up. Its rectangle is the item's less the one pixel frame, and row 10 is
    // compared over columns 3 to 16.
    CZaraToolBarImages::FillDitheredRect(&reference.DC(), CRect(3, 3, 17, 17));
    for (int x = 3; x < 17; ++x)
        EXPECT_EQ(reference.Pixel(x, 10), pressed.Pixel(x, 10)) << x;
}

}  // namespace

}  // namespace bars_look_test_unit
