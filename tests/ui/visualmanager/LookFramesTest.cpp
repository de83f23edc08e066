// The default look of the parts of frame windows.

#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ZaraLookFramesTable.h"

#include <climits>
#include <memory>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look_frames_test_unit {

using namespace look_test;

namespace {

using ScopedFrames = ScopedTable<zara::LookFramesTable, zara::SetLookFramesTable>;

using LookFrames = LookFixture;

// ---------------------------------------------------------------- status bar progress

struct ProgressCase {
    const char* pszName;
    long nTotal, nCurr;
    // The expected value is 10 plus the filled share of the pane's 100 pixels: 50 of 100 gives 60.
    // Counts below 0 or above the total are held to 10 and 110.
    int nFilledRight;  // right edge of the bar inside the pane (10, 10, 110, 30); 10: none
    // False only for a total of 0, which is checked by counting pixels. A current value of 0
    // leaves the pane untouched too, but goes through the bounds check with an empty bar.
    bool bDrawsAnything;
};

TEST_F(LookFrames, StatusBarProgress)
{
    // In the row near 2^31 the exact width is a hair under 100 pixels, and dropping the fraction
    // gives 99, so the bar ends at 109 and not at 110.
    const ProgressCase cases[] = {
        {"total 0", 0, 0, 10, false},
        {"current 0", 100, 0, 10, true},
        {"half", 100, 50, 60, true},
        {"current = total", 100, 100, 110, true},
        {"near 2^31", LONG_MAX, LONG_MAX - 1, 109, true},  // 100 * (2^31 - 2) overflows 32 bits
        {"negative", 100, -40, 10, true},
        {"over range", 100, 250, 110, true},
        {"large negative", LONG_MAX, LONG_MIN, 10, true},
    };
    const COLORREF clrBar = g_globalData.m_clrHilite;
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas canvas(120, 40, kSentinel);
        const CRect rectPane(10, 10, 110, 30);
        // The last argument turns the text off, so whatever is drawn belongs to the bar and the
        // bounds below measure the bar alone.
        m_vm.OnDrawStatusBarProgress(&canvas.DC(), nullptr, rectPane, c.nTotal, c.nCurr, clrBar, (COLORREF)-1,
                                     (COLORREF)-1, FALSE);
        if (!c.bDrawsAnything) {
            EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));
            continue;
        }
        // An untouched canvas is expected to give an all-zero rectangle. CRect compares all four
        // sides, so an empty (10, 10, 10, 30) would not match it and the case needs its own value.
        EXPECT_EQ(c.nFilledRight == 10 ? CRect() : CRect(10, 10, c.nFilledRight, 30), BoundsNot(canvas, kSentinel));
        EXPECT_TRUE(AllColor(canvas, CRect(10, 10, c.nFilledRight, 30), clrBar));
    }
}

TEST_F(LookFrames, StatusBarProgressTextShowsThePercentageInTwoColours)
{
    const CZaraGlobalData& g = g_globalData;
    // With 0 of 100 there is no bar, so a pixel in the bar's colour would mean that an empty bar
    // was drawn or that the text took the wrong colour.
    DibCanvas none(120, 40, kSentinel);
    m_vm.OnDrawStatusBarProgress(&none.DC(), nullptr, CRect(10, 10, 110, 30), 100, 0, g.m_clrHilite, (COLORREF)-1,
                                 (COLORREF)-1, TRUE);
    // "0%" and no bar: text pixels only, none in the bar colour.
    EXPECT_GT(none.CountNot(kSentinel, 0), 0);
    EXPECT_EQ(0, CountColor(none, CRect(0, 0, 120, 40), g.m_clrHilite));
    EXPECT_GT(CountColor(none, CRect(10, 10, 110, 30), g.m_clrBarText), 0);

    DibCanvas full(120, 40, kSentinel);
    // In transparent mode the text paints its letters only. An opaque background would paint boxes
    // around them and spoil the colour counts.
    full.DC().SetBkMode(TRANSPARENT);
    // Kept so that the last check on this canvas can show that the look puts the caller's text
    // colour back.
    const COLORREF clrCallers = full.DC().GetTextColor();
    m_vm.OnDrawStatusBarProgress(&full.DC(), nullptr, CRect(10, 10, 110, 30), 100, 100, g.m_clrHilite,
                                 (COLORREF)-1, (COLORREF)-1, TRUE);
    // Over the progress the text is drawn again in the highlight text colour.
    EXPECT_GT(CountColor(full, CRect(10, 10, 110, 30), g.m_clrTextHilite), 0);
    // The bar fills the pane, so the second pass must cover the first letter for letter and leave
    // none of the bar text colour.
    EXPECT_EQ(0, CountColor(full, CRect(10, 10, 110, 30), g.m_clrBarText));
    EXPECT_TRUE(AllColor(full, CRect(0, 0, 120, 10), kSentinel));
    EXPECT_EQ(clrCallers, full.DC().GetTextColor());

    DibCanvas gradient(120, 40, kSentinel);
    // A second colour other than -1 asks for a gradient. More than two colours in the pane tell a
    // real blend from two flat halves.
    m_vm.OnDrawStatusBarProgress(&gradient.DC(), nullptr, CRect(10, 10, 110, 30), 100, 100, g.m_clrHilite,
                                 g.m_clrWindow, (COLORREF)-1, FALSE);
    EXPECT_GT(ColorsIn(gradient, CRect(10, 10, 110, 30)).size(), 2u);
}

// The percentage shows the count as given, also outside [0, total], while
// the bar stays inside the pane.
struct ProgressTextCase {
    const char* pszName;
    long nTotal, nCurr;
    // Nothing in between is needed: each row lies below 0 or above its total, so the bar is either
    // full or missing.
    bool bFilled;  // the bar covers the whole pane, else none of it
    const wchar_t* pszText;
};

TEST_F(LookFrames, StatusBarProgressTextShowsTheCountAsGiven)
{
    // The text is 100 times the count divided by the total, with the fraction dropped. LONG_MAX
    // over 1 gives 214748364700, which does not fit in 32 bits; LONG_MIN over LONG_MAX is slightly
    // below -100 and shows as -100.
    const ProgressTextCase cases[] = {
        {"over range", 100, 150, true, L"150%"},
        {"negative", 100, -5, false, L"-5%"},
        {"far over a total of 1", 1, LONG_MAX, true, L"214748364700%"},
        {"most negative", LONG_MAX, LONG_MIN, false, L"-100%"},
    };
    const CZaraGlobalData& g = g_globalData;
    const CRect rectPane(10, 10, 150, 30);
    for (const ProgressTextCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas drawn(160, 40, kSentinel);
        drawn.DC().SetBkMode(TRANSPARENT);
        m_vm.OnDrawStatusBarProgress(&drawn.DC(), nullptr, rectPane, c.nTotal, c.nCurr, g.m_clrHilite, (COLORREF)-1,
                                     (COLORREF)-1, TRUE);
        // The reference is built with plain GDI calls on a canvas of the same size and background
        // mode, so one pixel comparison covers the wording, the place and the colours of the text
        // together.
        DibCanvas expected(160, 40, kSentinel);
        expected.DC().SetBkMode(TRANSPARENT);
        if (c.bFilled)
            expected.DC().FillSolidRect(rectPane, g.m_clrHilite);
        // Once in the bar text, then over the bar (here all or nothing) again.
        const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        // The order matters: first the bar, then the text in the bar text colour, then the same
        // text again over the bar. Filling the bar later would wipe out the text.
        expected.DC().SetTextColor(g.m_clrBarText);
        CRect rectText = rectPane;
        expected.DC().DrawText(c.pszText, -1, rectText, uiFormat);
        if (c.bFilled) {
            expected.DC().SetTextColor(g.m_clrTextHilite);
            expected.DC().DrawText(c.pszText, -1, rectText, uiFormat);
        }
        EXPECT_EQ(0, CountDifferent(drawn, expected));
    }
}

// ---------------------------------------------------------------- status bar panes and size box

TEST_F(LookFrames, StatusBarPaneBorders)
{
    const CZaraGlobalData& g = g_globalData;
    DibCanvas none(30, 20, kSentinel);
    // The last argument alone selects the border here: 0x0100 gives none, 0x0200 a raised one and
    // 0 a sunken one.
    m_vm.OnDrawStatusBarPaneBorder(&none.DC(), nullptr, CRect(0, 0, 30, 20), 0, 0x0100);
    EXPECT_EQ(0, none.CountNot(kSentinel, 0));

    DibCanvas popOut(30, 20, kSentinel);
    m_vm.OnDrawStatusBarPaneBorder(&popOut.DC(), nullptr, CRect(0, 0, 30, 20), 0, 0x0200);
    EXPECT_TRUE(IsFrame(popOut, CRect(0, 0, 30, 20), g.m_clrBarHilite, g.m_clrBarShadow));

    DibCanvas sunken(30, 20, kSentinel);
    m_vm.OnDrawStatusBarPaneBorder(&sunken.DC(), nullptr, CRect(0, 0, 30, 20), 0, 0);
    EXPECT_TRUE(IsFrame(sunken, CRect(0, 0, 30, 20), g.m_clrBarShadow, g.m_clrBarHilite));
    // The middle stays untouched, so the border call does not fill the pane.
    EXPECT_EQ(kSentinel, sunken.Pixel(15, 10));
}

// These two hold the answers given by the table's functions in the next test. They sit outside it
// so that lambdas without captures can read them.
UINT s_nPaneStyle = 0;
COLORREF s_clrPaneText = (COLORREF)-1;

TEST_F(LookFrames, StatusBarPaneTextColour)
{
    // Asked before the test puts its own table in place and without a pane, the look must fall
    // back to the button text colour.
    EXPECT_EQ(g_globalData.m_clrBtnText, m_vm.GetStatusBarPaneTextColor(nullptr, nullptr));
    zara::LookFramesTable table;
    table.pfnStatusPaneStyle = [](CZaraStatusBar*, CZaraStatusBarPaneInfo*) { return s_nPaneStyle; };
    table.pfnStatusPaneTextColor = [](CZaraStatusBar*, CZaraStatusBarPaneInfo*) { return s_clrPaneText; };
    ScopedFrames scoped(table);
    s_clrPaneText = g_globalData.m_clrHilite;
    EXPECT_EQ(g_globalData.m_clrHilite, m_vm.GetStatusBarPaneTextColor(nullptr, nullptr));
    // The pane still has its own colour at this point, so the grey expected next shows that this
    // style bit outranks it.
    s_nPaneStyle = 0x04000000;
    EXPECT_EQ(g_globalData.m_clrGrayedText, m_vm.GetStatusBarPaneTextColor(nullptr, nullptr));
    // The statics outlive the test, so both go back to their starting values.
    s_nPaneStyle = 0;
    s_clrPaneText = (COLORREF)-1;
}

// The grip as the Marlett character drawn the documented way.
void DrawGripReference(DibCanvas& canvas, const CRect& rect, LPCTSTR lpszGlyph)
{
    CDC& dc = canvas.DC();
    CFont* pOld = dc.SelectObject(&g_globalData.m_fontMarlett);
    // With this alignment the point passed to ExtTextOut is the bottom right corner of the
    // character, which puts the grip into the corner of the rectangle.
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.SetTextColor(g_globalData.m_clrBarShadow);
    // Clipping keeps a character larger than the rectangle from drawing outside it.
    dc.ExtTextOut(rect.right, rect.bottom, ETO_CLIPPED, rect, lpszGlyph, nullptr);
    // The alignment and the font go back before the canvas is used further; the Marlett font is a
    // global one and must not stay selected in this DC.
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SelectObject(pOld);
}

TEST_F(LookFrames, SizeBoxIsTheMirroredGripUnderRightToLeft)
{
    const CRect rect(2, 2, 22, 22);
    DibCanvas ltr(24, 24, kSentinel);
    m_vm.OnDrawStatusBarSizeBox(&ltr.DC(), nullptr, rect);
    // The flag is switched between the two drawings, so the same rectangle gives one picture for
    // each reading direction.
    g_globalData.m_bIsRTL = TRUE;
    DibCanvas rtl(24, 24, kSentinel);
    m_vm.OnDrawStatusBarSizeBox(&rtl.DC(), nullptr, rect);

    DibCanvas expectedLtr(24, 24, kSentinel);
    DrawGripReference(expectedLtr, rect, _T("o"));
    DibCanvas expectedRtl(24, 24, kSentinel);
    DrawGripReference(expectedRtl, rect, _T("x"));
    // Two blank canvases would also compare as equal, so the test first makes sure that something
    // was drawn.
    EXPECT_GT(ltr.CountNot(kSentinel, 0), 0);
    EXPECT_EQ(0, CountDifferent(ltr, expectedLtr));
    EXPECT_EQ(0, CountDifferent(rtl, expectedRtl));
    // The two grips must differ from each other, or a font showing the same sign for both letters
    // would let a missing mirror pass.
    EXPECT_GT(CountDifferent(ltr, rtl), 0);
    // The DC comes back as it was.
    EXPECT_EQ((UINT)(TA_LEFT | TA_TOP), rtl.DC().GetTextAlign() & (TA_RIGHT | TA_BOTTOM | TA_CENTER | TA_BASELINE));
}

// ---------------------------------------------------------------- splitter

int s_nSplitterBorder = 0;

TEST_F(LookFrames, SplitterBorderWidths)
{
    zara::LookFramesTable table;
    // The width is read from the static at each drawing, so the loop can change it without
    // installing the table again.
    table.pfnSplitterBorderWidth = [](CSplitterWnd*) { return s_nSplitterBorder; };
    ScopedFrames scoped(table);
    // Any address that is not null will do, because the table's function ignores its argument. A
    // null pointer would take the separate path tested at the end.
    CSplitterWnd* const pSplitter = reinterpret_cast<CSplitterWnd*>(&s_nSplitterBorder);
    const CZaraGlobalData& g = g_globalData;
    // Widths of 0 and below draw nothing, 1 draws the outer frame only, and 3 must look the same
    // as 2: the border does not grow past two pixels.
    for (int nWidth : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(nWidth);
        s_nSplitterBorder = nWidth;
        DibCanvas canvas(30, 20, kSentinel);
        m_vm.OnDrawSplitterBorder(&canvas.DC(), pSplitter, CRect(0, 0, 30, 20));
        if (nWidth <= 0) {
            EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));
            continue;
        }
        EXPECT_TRUE(IsFrame(canvas, CRect(0, 0, 30, 20), g.m_clrBarShadow, g.m_clrBarHilite));
        if (nWidth == 1)
            EXPECT_TRUE(AllColor(canvas, CRect(1, 1, 29, 19), kSentinel));
        else
            EXPECT_TRUE(IsFrame(canvas, CRect(1, 1, 29, 19), g.m_clrBarFace, g.m_clrBarFace));
        // Holds for each width that draws: whatever lies more than two pixels in belongs to the
        // panes and must stay untouched.
        EXPECT_TRUE(AllColor(canvas, CRect(2, 2, 28, 18), kSentinel));
    }
    // No splitter: the two-pixel border.
    DibCanvas canvas(30, 20, kSentinel);
    m_vm.OnDrawSplitterBorder(&canvas.DC(), nullptr, CRect(0, 0, 30, 20));
    EXPECT_TRUE(IsFrame(canvas, CRect(1, 1, 29, 19), g.m_clrBarFace, g.m_clrBarFace));
}

TEST_F(LookFrames, SplitterBackgroundAndBox)
{
    const CZaraGlobalData& g = g_globalData;
    DibCanvas canvas(30, 20, kSentinel);
    m_vm.OnFillSplitterBackground(&canvas.DC(), nullptr, CRect(5, 0, 25, 20));
    // The frame stands one pixel outside the given rectangle at the left and right, 4 to 26
    // instead of 5 to 25, while its top and bottom stay at 0 and 20.
    EXPECT_TRUE(IsFrame(canvas, CRect(4, 0, 26, 20), g.m_clrBarHilite, g.m_clrBarShadow));
    EXPECT_EQ(g.m_clrBarFace, canvas.Pixel(15, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(3, 10));

    DibCanvas box(20, 20, kSentinel);
    CRect rect(0, 0, 20, 20);
    m_vm.OnDrawSplitterBox(&box.DC(), nullptr, rect);
    // The outer frame has the bar face at the top left and not the highlight, so the box must not
    // be checked against the same colours as the splitter above.
    EXPECT_TRUE(IsFrame(box, rect, g.m_clrBarFace, g.m_clrBarShadow));
}

// ---------------------------------------------------------------- tasks pane

zara::LookTasksGroup s_group;

// An icon of one solid colour without transparent parts, so a test can find it on a canvas by
// counting that colour. It owns its handle and must live until the last drawing that uses it.
class TestIcon {
public:
    TestIcon(int cx, int cy, COLORREF clr)
    {
        DibCanvas color(cx, cy, clr);
        DibCanvas mask(cx, cy, RGB(0, 0, 0));
        CBitmap bmMask;
        // A bitmap created without initial bits has undefined contents, so the mask has to be
        // filled before use.
        bmMask.CreateBitmap(cx, cy, 1, 1, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&bmMask);
        dc.PatBlt(0, 0, cx, cy, BLACKNESS);  // every pixel opaque
        // The mask must be out of the DC before the icon is made from it, and the DC needs its old
        // bitmap back before it goes away.
        dc.SelectObject(pOld);
        ICONINFO ii = {TRUE, 0, 0, (HBITMAP)bmMask.GetSafeHandle(), color.Bitmap()};
        // Windows copies both bitmaps into the icon, so the local ones may be destroyed when the
        // constructor ends.
        m_hIcon = ::CreateIconIndirect(&ii);
    }
    ~TestIcon() { ::DestroyIcon(m_hIcon); }
    HICON Get() const { return m_hIcon; }

private:
    HICON m_hIcon;
};

// The base for the caption tests. The look gets its group data by asking the frames table, whose
// function here copies s_group at each drawing, so a test sets fields of s_group and then draws;
// changes made between two drawings take effect in the second.
class LookTasksGroup : public LookFrames {
protected:
    LookTasksGroup()
    {
        // The static keeps what the last test put into it, so each test starts from a fresh group
        // with only a caption rectangle and a name.
        s_group = zara::LookTasksGroup();
        s_group.rectCaption = CRect(0, 0, 120, 25);
        s_group.strName = _T("Sources");
        zara::LookFramesTable table;
        table.pfnGetTasksGroup = [](CZaraTasksGroup*, zara::LookTasksGroup& group) -> BOOL {
            group = s_group;
            return TRUE;
        };
        // The table is filled in the constructor's body, so the scoped object can only be made
        // afterwards. It goes away with the fixture.
        m_pTable.reset(new ScopedFrames(table));
    }
    std::unique_ptr<ScopedFrames> m_pTable;
    // Only a pointer that is not null; the table's function ignores it and answers from s_group.
    CZaraTasksGroup* const m_pGroup = reinterpret_cast<CZaraTasksGroup*>(&s_group);
};

// The first column, from the left, holding a pixel of the colour.
int FirstColumnWith(const DibCanvas& canvas, const CRect& rect, COLORREF clr)
{
    // Each column is tested as a strip one pixel wide. A result of -1 means that the colour does
    // not occur, which the tests use as "not drawn".
    for (int x = rect.left; x < rect.right; ++x)
        if (CountColor(canvas, CRect(x, rect.top, x + 1, rect.bottom), clr) > 0)
            return x;
    return -1;
}

TEST_F(LookTasksGroup, CaptionWithoutIconStartsTheTextAtTheOffset)
{
    // The text gets a colour that the caption's background does not use, so the first column
    // holding it is where the text starts.
    s_group.clrText = g_globalData.m_clrHilite;
    DibCanvas canvas(120, 25, kSentinel);
    m_vm.OnDrawTasksGroupCaption(&canvas.DC(), m_pGroup, FALSE, FALSE, FALSE);
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(2, 2));
    const int xText = FirstColumnWith(canvas, CRect(0, 0, 120, 25), g_globalData.m_clrHilite);
    EXPECT_GE(xText, m_vm.m_nTasksGroupCaptionHorzOffset);
    // A letter may leave a few blank columns at its left, so the start is accepted within four
    // pixels of the offset.
    EXPECT_LT(xText, m_vm.m_nTasksGroupCaptionHorzOffset + 4);
}

TEST_F(LookTasksGroup, CaptionWithAnIconMovesTheTextRight)
{
    // The icon and the text have different colours, so each can be located on its own in the same
    // picture.
    TestIcon icon(16, 16, g_globalData.m_clrLinkHotText);
    s_group.hIcon = icon.Get();
    s_group.sizeIcon = CSize(16, 16);
    s_group.clrText = g_globalData.m_clrHilite;
    DibCanvas canvas(120, 25, kSentinel);
    m_vm.OnDrawTasksGroupCaption(&canvas.DC(), m_pGroup, FALSE, FALSE, FALSE);
    const int nOffset = m_vm.m_nTasksGroupCaptionHorzOffset;
    EXPECT_EQ(nOffset, FirstColumnWith(canvas, CRect(0, 0, 120, 25), g_globalData.m_clrLinkHotText));
    const int xText = FirstColumnWith(canvas, CRect(0, 0, 120, 25), g_globalData.m_clrHilite);
    // The text follows the icon after a gap of 5 pixels: with an offset of 10 it would start at 10
    // + 16 + 5 = 31.
    EXPECT_GE(xText, nOffset + 16 + 5);
    EXPECT_LT(xText, nOffset + 16 + 5 + 4);
}

// An icon is drawn only when it is narrower than the caption less its
// height; the text then moves right past it, else it starts at the offset.
struct IconFitCase {
    int cxIcon;
    bool bDrawn;
};

TEST_F(LookTasksGroup, CaptionIconIsDrawnOnlyWhenTheTextHasRoomBesideIt)
{
    // Caption 120 x 25: the icon must be narrower than 95.
    const IconFitCase cases[] = {{16, true}, {94, true}, {95, false}, {110, false}};
    const int nOffset = m_vm.m_nTasksGroupCaptionHorzOffset;
    for (const IconFitCase& c : cases) {
        SCOPED_TRACE(c.cxIcon);
        TestIcon icon(c.cxIcon, 16, g_globalData.m_clrLinkHotText);
        s_group.hIcon = icon.Get();
        s_group.sizeIcon = CSize(c.cxIcon, 16);
        s_group.clrText = g_globalData.m_clrHilite;
        DibCanvas canvas(120, 25, kSentinel);
        m_vm.OnDrawTasksGroupCaption(&canvas.DC(), m_pGroup, FALSE, FALSE, FALSE);
        // A refused icon must leave no pixel at all, not a clipped or shrunken one; its search
        // then gives -1.
        EXPECT_EQ(c.bDrawn ? nOffset : -1,
                  FirstColumnWith(canvas, CRect(0, 0, 120, 25), g_globalData.m_clrLinkHotText));
        const int xTextFrom = c.bDrawn ? nOffset + c.cxIcon + 5 : nOffset;
        const int xText = FirstColumnWith(canvas, CRect(0, 0, 120, 25), g_globalData.m_clrHilite);
        // Beside the 94-pixel icon the text starts at the offset plus 99. With an offset of 21 or
        // more that lies at or past the caption's right edge, and then no text may show.
        if (xTextFrom < 120) {
            EXPECT_GE(xText, xTextFrom);
            EXPECT_LT(xText, xTextFrom + 4);
        } else {
            EXPECT_EQ(-1, xText);
        }
    }
}

// The icon's top sits at the caption's vertical offset (the pane's, else
// the look's) unless that would put its bottom below the caption's: then
// it ends at the caption's bottom and a taller one rises above it.
struct IconPlaceCase {
    const char* pszName;
    int nPaneVertOffset;  // -1: the look's (7 here)
    int cyIcon;
    int yTop;  // caption from 20 to 45
};

TEST_F(LookTasksGroup, CaptionIconIsPlacedByTheVerticalOffset)
{
    // The tops follow from a caption from 20 to 45. The look's offset gives 20 + 7 = 27 and the
    // pane's 20 + 3 = 23. An icon 20 high would end at 47, so it starts at 45 - 20 = 25, and one
    // 30 high starts at 45 - 30 = 15, above the caption.
    const IconPlaceCase cases[] = {
        {"look's offset", -1, 16, 27},
        {"pane's offset", 3, 16, 23},
        {"would pass the bottom", -1, 20, 25},
        {"taller than the caption", -1, 30, 15},
    };
    // A fixed offset keeps the expected rows in the table independent of the look's default.
    m_vm.m_nTasksGroupCaptionVertOffset = 7;
    s_group.rectCaption = CRect(0, 20, 120, 45);
    for (const IconPlaceCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestIcon icon(16, c.cyIcon, g_globalData.m_clrLinkHotText);
        s_group.hIcon = icon.Get();
        s_group.sizeIcon = CSize(16, c.cyIcon);
        s_group.nCaptionVertOffset = c.nPaneVertOffset;
        // The canvas reaches five rows below the caption, so an icon that passed the caption's
        // bottom would be seen.
        DibCanvas canvas(120, 50, kSentinel);
        // The 5 is the icon's left edge, which puts its 16 columns at 5 to 21.
        m_vm.OnDrawTasksGroupIcon(&canvas.DC(), m_pGroup, 5, FALSE, FALSE, FALSE);
        EXPECT_EQ(CRect(5, c.yTop, 21, c.yTop + c.cyIcon), BoundsNot(canvas, kSentinel));
        EXPECT_TRUE(AllColor(canvas, CRect(5, c.yTop, 21, c.yTop + c.cyIcon), g_globalData.m_clrLinkHotText));
    }
}

// The hot text colour belongs to a highlighted caption that a click acts
// on, that is a collapsible one; the pane never passes "selected".
struct HotTextCase {
    BOOL bHighlighted, bSelected, bCanCollapse;
    bool bHot;
};

TEST_F(LookTasksGroup, HotTextColourForAHighlightedCollapsibleCaption)
{
    const COLORREF clrText = RGB(200, 0, 0), clrHot = RGB(0, 0, 200);
    // The first two rows differ only in "selected" and both are hot, so that flag has no say. The
    // third is highlighted but cannot collapse, and the fourth can collapse but is not
    // highlighted; neither is hot.
    const HotTextCase cases[] = {
        {TRUE, FALSE, TRUE, true},
        {TRUE, TRUE, TRUE, true},
        {TRUE, TRUE, FALSE, false},
        {FALSE, TRUE, TRUE, false},
        {FALSE, FALSE, FALSE, false},
    };
    s_group.clrText = clrText;
    s_group.clrTextHot = clrHot;
    for (const HotTextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bHighlighted << c.bSelected << c.bCanCollapse);
        DibCanvas canvas(120, 25, kSentinel);
        m_vm.OnDrawTasksGroupCaption(&canvas.DC(), m_pGroup, c.bHighlighted, c.bSelected, c.bCanCollapse);
        // Each colour is checked for being present or absent, so a caption drawn in both colours
        // fails as well as one drawn in the wrong colour.
        EXPECT_EQ(c.bHot, CountColor(canvas, CRect(0, 0, 120, 25), clrHot) > 0);
        EXPECT_EQ(!c.bHot, CountColor(canvas, CRect(0, 0, 120, 25), clrText) > 0);
    }
}

TEST_F(LookTasksGroup, SpecialGroupAndDefaultTextColours)
{
    // No text colour is set here, so the look has to choose one: the window colour on a caption
    // filled with the highlight.
    s_group.bSpecial = TRUE;
    DibCanvas canvas(120, 25, kSentinel);
    m_vm.OnDrawTasksGroupCaption(&canvas.DC(), m_pGroup, FALSE, FALSE, FALSE);
    EXPECT_EQ(g_globalData.m_clrHilite, canvas.Pixel(2, 2));
    EXPECT_GT(CountColor(canvas, CRect(0, 0, 120, 25), g_globalData.m_clrWindow), 0);
}

TEST_F(LookTasksGroup, CollapsibleCaptionShowsItsGlyphAtTheRight)
{
    DibCanvas expanded(120, 25, kSentinel);
    m_vm.OnDrawTasksGroupCaption(&expanded.DC(), m_pGroup, FALSE, FALSE, TRUE);
    // The group is read anew at each drawing, so this changes the next caption but not the one
    // already drawn.
    s_group.bCollapsed = TRUE;
    DibCanvas collapsed(120, 25, kSentinel);
    m_vm.OnDrawTasksGroupCaption(&collapsed.DC(), m_pGroup, FALSE, FALSE, TRUE);
    DibCanvas highlighted(120, 25, kSentinel);
    m_vm.OnDrawTasksGroupCaption(&highlighted.DC(), m_pGroup, TRUE, FALSE, TRUE);

    // The glyph sits centred half the caption height (13) from the right and bottom.
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    // Half the height of 25, rounded up, is 13, so the centre is at 120 - 13 = 107 across and 25 -
    // 13 = 12 down. A glyph 9 pixels wide would then start at 107 - 4 = 103.
    const CRect rectGlyph(CPoint(107 - sizeGlyph.cx / 2, 12 - sizeGlyph.cy / 2), sizeGlyph);
    // The references start out in the caption's background colour, so glyph and background can be
    // compared together. An expanded group must show the up arrow and a collapsed one the down
    // arrow.
    DibCanvas expectedUp(120, 25, g_globalData.m_clrBarFace);
    MenuGlyphSet::Draw(&expectedUp.DC(), MenuGlyphSet::IdArrowUp, rectGlyph, MenuGlyphSet::StateBlack);
    DibCanvas expectedDown(120, 25, g_globalData.m_clrBarFace);
    MenuGlyphSet::Draw(&expectedDown.DC(), MenuGlyphSet::IdArrowDown, rectGlyph, MenuGlyphSet::StateBlack);
    for (int y = rectGlyph.top; y < rectGlyph.bottom; ++y)
        for (int x = rectGlyph.left; x < rectGlyph.right; ++x) {
            // An assertion ends the test at the first wrong pixel; otherwise a misplaced glyph
            // would report a failure for each pixel that differs.
            ASSERT_EQ(expectedUp.Pixel(x, y), expanded.Pixel(x, y)) << x << "," << y;
            ASSERT_EQ(expectedDown.Pixel(x, y), collapsed.Pixel(x, y)) << x << "," << y;
        }
    // Highlighted: a frame around the glyph.
    EXPECT_TRUE(IsFrame(highlighted, rectGlyph, g_globalData.m_clrWindow, g_globalData.m_clrBarShadow));

    // Without a name there is no glyph.
    s_group.strName.Empty();
    DibCanvas unnamed(120, 25, kSentinel);
    m_vm.OnDrawTasksGroupCaption(&unnamed.DC(), m_pGroup, FALSE, FALSE, TRUE);
    // The group can still collapse here, so the plain background where the glyph would be is due
    // to the empty name alone.
    EXPECT_TRUE(AllColor(unnamed, rectGlyph, g_globalData.m_clrBarFace));
}

TEST_F(LookTasksGroup, ToolBoxPageCaptionWithExpandBox)
{
    s_group.bToolBoxPage = TRUE;
    DibCanvas canvas(120, 25, kSentinel);
    m_vm.OnDrawTasksGroupCaption(&canvas.DC(), m_pGroup, FALSE, FALSE, TRUE);
    // A toolbox page's caption leaves its leftmost column and its bottom row undrawn, unlike the
    // plain caption, and is filled with the bar shadow.
    EXPECT_EQ(kSentinel, canvas.Pixel(0, 5));
    EXPECT_EQ(kSentinel, canvas.Pixel(60, 24));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(60, 2));
    // The 9 x 9 expand box at the left, vertically centred, in the bar text.
    EXPECT_TRUE(IsFrame(canvas, CRect(1, 7, 10, 16), g_globalData.m_clrBarText, g_globalData.m_clrBarText));
    // The search starts at column 16, to the right of the expand box, so only the caption's text
    // can supply the window colour.
    EXPECT_GT(CountColor(canvas, CRect(16, 0, 120, 25), g_globalData.m_clrWindow), 0);
}

// This uses the plain fixture, which installs no table, so the look has no way to get the group's
// data. It must then draw nothing, even with all three flags set.
TEST_F(LookFrames, TasksGroupWithoutTheFramesTableDrawsNothing)
{
    DibCanvas canvas(120, 25, kSentinel);
    m_vm.OnDrawTasksGroupCaption(&canvas.DC(), nullptr, TRUE, TRUE, TRUE);
    EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));
}

TEST_F(LookFrames, TasksGroupAreaBorder)
{
    DibCanvas open(20, 20, kSentinel);
    // With both flags FALSE the border has three sides in the bar face and is open at the top,
    // where it would meet the caption.
    m_vm.OnDrawTasksGroupAreaBorder(&open.DC(), CRect(2, 2, 18, 18), FALSE, FALSE);
    EXPECT_EQ(g_globalData.m_clrBarFace, open.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarFace, open.Pixel(10, 17));
    EXPECT_EQ(g_globalData.m_clrBarFace, open.Pixel(17, 10));
    EXPECT_EQ(kSentinel, open.Pixel(10, 2));  // no top line

    DibCanvas closed(20, 20, kSentinel);
    // Both flags are TRUE here, which must change the colour to the highlight and also close the
    // top.
    m_vm.OnDrawTasksGroupAreaBorder(&closed.DC(), CRect(2, 2, 18, 18), TRUE, TRUE);
    EXPECT_EQ(g_globalData.m_clrHilite, closed.Pixel(10, 2));
    EXPECT_EQ(g_globalData.m_clrHilite, closed.Pixel(2, 10));
}

zara::LookTask s_task;

// The base for the task tests, built like LookTasksGroup: the table's function copies s_task at
// each drawing, so a test changes s_task and then draws.
class LookTask : public LookFrames {
protected:
    LookTask()
    {
        // The static still holds the last test's task, so it is reset before the common values are
        // set.
        s_task = zara::LookTask();
        s_task.rect = CRect(0, 0, 120, 20);
        // The line feed is there for the wrapping test, where the name takes one line or two.
        s_task.strName = _T("Merge\nnow");
        // A command other than 0 makes this a task that can be hot; with 0 it is a label.
        s_task.uiCommandID = 100;
        s_task.clrText = g_globalData.m_clrHilite;
        s_task.clrTextHot = g_globalData.m_clrLinkHotText;
        zara::LookFramesTable table;
        table.pfnGetTask = [](CZaraTask*, zara::LookTask& task) -> BOOL {
            task = s_task;
            return TRUE;
        };
        m_pTable.reset(new ScopedFrames(table));
    }
    std::unique_ptr<ScopedFrames> m_pTable;
    CZaraTask* const m_pTask = reinterpret_cast<CZaraTask*>(&s_task);
};

TEST_F(LookTask, SeparatorIsALineThroughTheMiddle)
{
    // The line is one pixel high at half the height of 20, hence row 10. The name is still set, so
    // the exact bounds also show that a separator draws no text.
    s_task.bIsSeparator = TRUE;
    DibCanvas canvas(120, 20, kSentinel);
    m_vm.OnDrawTask(&canvas.DC(), m_pTask, nullptr, FALSE, FALSE);
    EXPECT_EQ(CRect(0, 10, 120, 11), BoundsNot(canvas, kSentinel));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 10, 120, 11), g_globalData.m_clrBarFace));
}

TEST_F(LookTask, TextColourByState)
{
    // Being disabled comes first: a disabled task stays grey even when highlighted. A label, with
    // command 0, keeps its normal colour when highlighted. These rules hold with the task's own
    // colours and, for a label, with the look's defaults too.
    const struct {
        const char* pszName;
        UINT uiCommandID;
        BOOL bEnabled, bHighlighted;
        COLORREF clrOwn, clrOwnHot;  // the task's own colours, -1: none
        COLORREF clr;
    } cases[] = {
        {"task", 100, TRUE, FALSE, g_globalData.m_clrHilite, RGB(0, 128, 0), g_globalData.m_clrHilite},
        {"hot task", 100, TRUE, TRUE, g_globalData.m_clrHilite, RGB(0, 128, 0), RGB(0, 128, 0)},
        {"disabled task", 100, FALSE, TRUE, g_globalData.m_clrHilite, RGB(0, 128, 0), g_globalData.m_clrGrayedText},
        {"label", 0, TRUE, TRUE, g_globalData.m_clrHilite, RGB(0, 128, 0), g_globalData.m_clrHilite},
        // Without colours of its own: window text, hot in the hot link colour.
        {"task without colours", 100, TRUE, FALSE, (COLORREF)-1, (COLORREF)-1, g_globalData.m_clrWindowText},
        {"hot task without colours", 100, TRUE, TRUE, (COLORREF)-1, (COLORREF)-1, g_globalData.m_clrLinkHotText},
        {"label without colours", 0, TRUE, TRUE, (COLORREF)-1, (COLORREF)-1, g_globalData.m_clrWindowText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_task.uiCommandID = c.uiCommandID;
        s_task.bEnabled = c.bEnabled;
        s_task.clrText = c.clrOwn;
        s_task.clrTextHot = c.clrOwnHot;
        DibCanvas canvas(120, 20, kSentinel);
        // The look changes the DC's text colour to draw, and the check after the call makes sure
        // that the caller's colour is back.
        const COLORREF clrOld = canvas.DC().GetTextColor();
        m_vm.OnDrawTask(&canvas.DC(), m_pTask, nullptr, c.bHighlighted, FALSE);
        EXPECT_GT(CountColor(canvas, CRect(0, 0, 120, 20), c.clr), 0);
        EXPECT_EQ(clrOld, canvas.DC().GetTextColor());
        // The text starts after the look's icon-to-text gap (no image list).
        EXPECT_TRUE(AllColor(canvas, CRect(0, 0, m_vm.m_nTasksIconTextGap, 20), kSentinel));
    }
}

TEST_F(LookTask, LineFeedsAreDroppedUnlessThePaneWraps)
{
    DibCanvas single(120, 40, kSentinel);
    // Twice the usual height, so that two lines fit and a centred single line clearly starts lower
    // than text set from the top.
    s_task.rect = CRect(0, 0, 120, 40);
    m_vm.OnDrawTask(&single.DC(), m_pTask, nullptr, FALSE, FALSE);
    // Set after the first drawing, so the same task is drawn once on one line and once wrapped.
    s_task.bWrapText = TRUE;
    DibCanvas wrapped(120, 40, kSentinel);
    m_vm.OnDrawTask(&wrapped.DC(), m_pTask, nullptr, FALSE, FALSE);
    // One vertically centred line, or two lines from the top.
    const CRect rectSingle = BoundsNot(single, kSentinel);
    const CRect rectWrapped = BoundsNot(wrapped, kSentinel);
    // Two lines are taller than one, and they start at the top while the single line is centred;
    // the top is compared as well, since height alone would not show the place.
    EXPECT_GT(rectWrapped.Height(), rectSingle.Height());
    EXPECT_LT(rectWrapped.top, rectSingle.top);
}

TEST_F(LookTask, TheIconGoesToTheTopWhenThePaneWrapsTasks)
{
    const COLORREF clrIcon = RGB(200, 20, 20);
    TestIcon icon(16, 16, clrIcon);
    CImageList icons;
    ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 0));
    // The first image added gets index 0, which is the nIcon the tasks below refer to.
    ASSERT_EQ(0, icons.Add(icon.Get()));
    const struct {
        const char* pszName;
        UINT uiCommandID;
        BOOL bWrapText, bWrapTasks;
        // A centred icon starts at (40 - 16) / 2 = 12, one at the top at 0. The two label rows set
        // the wrapping flags opposite ways, which shows that bWrapTasks moves the icon, for labels
        // too, and bWrapText does not.
        int yTop;  // where the icon starts
    } cases[] = {
        {"label, labels wrap, tasks do not", 0, TRUE, FALSE, 12},
        {"label, tasks wrap, labels do not", 0, FALSE, TRUE, 0},
        {"task, tasks wrap", 100, TRUE, TRUE, 0},
        {"task, nothing wraps", 100, FALSE, FALSE, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_task.rect = CRect(0, 0, 120, 40);
        // Without a name there is no text, so the bounds measure the icon alone.
        s_task.strName = _T("");
        s_task.nIcon = 0;
        s_task.uiCommandID = c.uiCommandID;
        s_task.bWrapText = c.bWrapText;
        s_task.bWrapTasks = c.bWrapTasks;
        DibCanvas canvas(120, 40, kSentinel);
        m_vm.OnDrawTask(&canvas.DC(), m_pTask, &icons, FALSE, FALSE);
        EXPECT_EQ(CRect(0, c.yTop, 16, c.yTop + 16), BoundsNot(canvas, kSentinel));
    }
}

// ---------------------------------------------------------------- caption bar, Outlook bar, app bar

BOOL s_bMessageBar = FALSE;
// The bar's own background colour as the table reports it; -1 means that it has none.
COLORREF s_clrCaptionBack = (COLORREF)-1;

TEST_F(LookFrames, CaptionBar)
{
    zara::LookFramesTable table;
    table.pfnIsCaptionBarMessageBar = [](CZaraCaptionBar*) { return s_bMessageBar; };
    table.pfnCaptionBarBackColor = [](CZaraCaptionBar*) { return s_clrCaptionBack; };
    ScopedFrames scoped(table);
    const CZaraGlobalData& g = g_globalData;

    s_bMessageBar = FALSE;
    EXPECT_EQ(g.m_clrWindow, m_vm.GetCaptionBarTextColor(nullptr));
    DibCanvas button(20, 20, kSentinel);
    // Outside a message bar the button is left alone: -1 comes back and no pixel changes, so the
    // same canvas can serve for the message bar's button below.
    EXPECT_EQ((COLORREF)-1, m_vm.OnFillCaptionBarButton(&button.DC(), nullptr, CRect(0, 0, 20, 20), FALSE, FALSE,
                                                        FALSE, FALSE, FALSE));
    EXPECT_EQ(0, button.CountNot(kSentinel, 0));

    s_bMessageBar = TRUE;
    EXPECT_EQ(::GetSysColor(COLOR_INFOTEXT), m_vm.GetCaptionBarTextColor(nullptr));
    // The third flag after the rectangle is the only one set, and it turns the returned text
    // colour grey. The button is now filled as well.
    EXPECT_EQ(g.m_clrGrayedText, m_vm.OnFillCaptionBarButton(&button.DC(), nullptr, CRect(0, 0, 20, 20), FALSE,
                                                             FALSE, TRUE, FALSE, FALSE));
    EXPECT_TRUE(AllColor(button, CRect(0, 0, 20, 20), g.m_clrBarFace));
    // High contrast outranks the message bar's tooltip text colour. The flag is cleared again
    // before the backgrounds are drawn.
    g_globalData.m_bIsWhiteHighContrast = TRUE;
    EXPECT_EQ(g.m_clrBarText, m_vm.GetCaptionBarTextColor(nullptr));
    g_globalData.m_bIsWhiteHighContrast = FALSE;

    s_clrCaptionBack = g.m_clrHilite;
    DibCanvas own(20, 20, kSentinel);
    m_vm.OnFillCaptionBarBackground(&own.DC(), nullptr, CRect(0, 0, 20, 20));
    // The frame is the bar's own colour with each channel at 0.8, computed with the draw manager's
    // function so that the rounding is the same.
    const COLORREF clrFrame = CZaraDrawManager::AdjustColorChannels(g.m_clrHilite, 0.8, 0.8, 0.8);
    EXPECT_TRUE(IsFrame(own, CRect(0, 0, 20, 20), clrFrame, clrFrame));
    EXPECT_EQ(g.m_clrHilite, own.Pixel(10, 10));

    s_clrCaptionBack = (COLORREF)-1;
    DibCanvas info(20, 20, kSentinel);
    m_vm.OnFillCaptionBarBackground(&info.DC(), nullptr, CRect(0, 0, 20, 20));
    // Without a colour of its own the message bar gets the system's tooltip background inside two
    // frames, the outer one sunken and the inner one raised.
    EXPECT_TRUE(IsFrame(info, CRect(0, 0, 20, 20), g.m_clrBarShadow, g.m_clrBarHilite));
    EXPECT_TRUE(IsFrame(info, CRect(1, 1, 19, 19), g.m_clrBarHilite, g.m_clrBarShadow));
    EXPECT_EQ(::GetSysColor(COLOR_INFOBK), info.Pixel(10, 10));
}

TEST_F(LookFrames, OutlookPageButtonBorders)
{
    const CZaraGlobalData& g = g_globalData;
    const struct {
        BOOL bHighlighted, bPressed;
        COLORREF clrOuterTL, clrOuterBR;
        // How far each side of the rectangle moves in: one pixel for a plain button, two once it
        // is highlighted or pressed.
        int nShrink;
    } cases[] = {
        {FALSE, FALSE, g.m_clrBarHilite, g.m_clrBarShadow, 1},
        {TRUE, FALSE, g.m_clrBarFace, g.m_clrBarDkShadow, 2},
        {FALSE, TRUE, g.m_clrBarFace, g.m_clrBarDkShadow, 2},
        {TRUE, TRUE, g.m_clrBarDkShadow, g.m_clrBarFace, 2},
    };
    for (const auto& c : cases) {
        DibCanvas canvas(30, 20, kSentinel);
        // A fresh rectangle for each row, because the call shrinks it to the space left inside the
        // border. The frame is therefore checked against the literal size.
        CRect rect(0, 0, 30, 20);
        m_vm.OnDrawOutlookPageButtonBorder(&canvas.DC(), rect, c.bHighlighted, c.bPressed);
        EXPECT_TRUE(IsFrame(canvas, CRect(0, 0, 30, 20), c.clrOuterTL, c.clrOuterBR));
        EXPECT_EQ(CRect(c.nShrink, c.nShrink, 30 - c.nShrink, 20 - c.nShrink), rect);
    }
}

TEST_F(LookFrames, AppBarBorderStrips)
{
    DibCanvas canvas(40, 40, kSentinel);
    // The second rectangle holds the border's width on each of the four sides and not a place;
    // here it is 4 all round.
    m_vm.OnDrawAppBarBorder(&canvas.DC(), CRect(0, 0, 40, 40), CRect(4, 4, 4, 4));
    // The outer two of the four columns are plain button face; the next two carry the halftone
    // strip.
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(0, 20));
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(1, 20));
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(39, 20));
    EXPECT_EQ(kSentinel, canvas.Pixel(20, 20));
    // Inside: the halftone strips, two pixels wide, one pixel short at the ends.
    EXPECT_NE(g_globalData.m_clrBtnFace, canvas.Pixel(2, 20));
    // The strip stops short of the corner, so this pixel keeps the button face although it lies in
    // the strip's column.
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(2, 2));
    // Column 4 is the first one inside a border of 4 pixels and must not be touched.
    EXPECT_EQ(kSentinel, canvas.Pixel(4, 20));
}

TEST_F(LookFrames, PrintPreviewFrameColour)
{
    EXPECT_EQ(g_globalData.m_clrHilite, m_vm.GetPrintPreviewFrameColor(TRUE));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, m_vm.GetPrintPreviewFrameColor(FALSE));
}

}  // namespace

}  // namespace look_frames_test_unit
