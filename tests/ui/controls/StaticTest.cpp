/*
 * Checks a library static control: which styles its lists accept, how it draws text and images,
 * how it sizes itself to its content and when it counts as owner-drawn. The fixture creates a
 * system Static under the shared host and subclasses it, so that messages reach the library's
 * class. Drawing is checked by calling OnDraw on an off-screen canvas and comparing pixels. The
 * last test needs no windows: it sets two global flags and reads what freshly constructed controls
 * start with.
 */
#include "ControlsTestHost.h"

#include "CZaraButton.h"
#include "CZaraEditListBox.h"
#include "CZaraGlobalData.h"
#include "CZaraStatic.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"

namespace {

class StaticFixture : public ControlsHostFixture {
protected:
    // Call it once in a test: the single label member can be attached to one window at a time. The
    // subclassing is checked with EXPECT because a function that returns a value can't use ASSERT.
    CZaraStatic& Make(DWORD dwStyle, LPCWSTR lpszText, const CRect& rect)
    {
        HWND hwnd = MakeChild(L"Static", lpszText, dwStyle, rect, 50);
        EXPECT_TRUE(label.SubclassWindow(hwnd));
        return label;
    }
    CZaraStatic label;
};

TEST(StaticStyles, PatternListsAndFormats)
{
    struct Case {
        DWORD dwStyle;
        BOOL bPaint, bSize, bPrint;
    };
    // The SS_ types are numbers in the low bits of the style, not flags to combine, so each is
    // listed by itself. The lists differ: an icon is in the size and print lists but not in the
    // paint list, and the etched types are missing from the print list alone.
    const Case cases[] = {
        {SS_LEFT, FALSE, FALSE, FALSE},       {SS_CENTER, FALSE, FALSE, FALSE},
        {SS_RIGHT, FALSE, FALSE, FALSE},      {SS_ICON, FALSE, TRUE, TRUE},
        {SS_BLACKRECT, TRUE, TRUE, TRUE},     {SS_WHITEFRAME, TRUE, TRUE, TRUE},
        {SS_SIMPLE, TRUE, TRUE, TRUE},        {SS_LEFTNOWORDWRAP, TRUE, TRUE, TRUE},
        {SS_OWNERDRAW, TRUE, TRUE, TRUE},     {SS_BITMAP, TRUE, TRUE, TRUE},
        {SS_ETCHEDHORZ, TRUE, TRUE, FALSE},   {SS_ETCHEDVERT, TRUE, TRUE, FALSE},
        {SS_ETCHEDFRAME, TRUE, TRUE, FALSE},  {SS_ENHMETAFILE, TRUE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle);
        EXPECT_EQ(c.bPaint, CZaraStatic::MatchesPaintList(c.dwStyle));
        EXPECT_EQ(c.bSize, CZaraStatic::MatchesSizeList(c.dwStyle));
        EXPECT_EQ(c.bPrint, CZaraStatic::MatchesPrintList(c.dwStyle));
    }
    EXPECT_EQ((UINT)(DT_CENTER | DT_WORDBREAK), CZaraStatic::TextFormat(SS_CENTER));
    EXPECT_EQ((UINT)(DT_RIGHT | DT_NOPREFIX | DT_WORDBREAK), CZaraStatic::TextFormat(SS_RIGHT | SS_NOPREFIX));
    // DT_VCENTER works only together with DT_SINGLELINE, so a centred-image style gives a single
    // line and no DT_WORDBREAK.
    EXPECT_EQ((UINT)(DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS),
              CZaraStatic::TextFormat(SS_CENTERIMAGE | SS_ENDELLIPSIS));
    // DT_LEFT is 0, so a left-aligned format that doesn't wrap has no bits at all.
    EXPECT_EQ((UINT)0, CZaraStatic::TextFormat(SS_LEFTNOWORDWRAP));
}

TEST_F(StaticFixture, AmpersandsFollowTheUnderlineFlag)
{
    CZaraStatic& s = Make(SS_LEFT, L"A&&B &xy", CRect(0, 0, 120, 20));
    s.m_clrText = RGB(0, 0, 0);
    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    // Draws the reference with the font, colour, rectangle and wrapping the control is expected to
    // use, so the two pictures can be compared pixel by pixel.
    auto drawExpected = [&](DibCanvas& canvas, LPCWSTR lpszText) {
        HGDIOBJ hOld = ::SelectObject(canvas.DC().GetSafeHdc(), hFont);
        canvas.DC().SetBkMode(TRANSPARENT);
        canvas.DC().SetTextColor(RGB(0, 0, 0));
        CRect rect(0, 0, 120, 20);
        canvas.DC().DrawText(lpszText, -1, rect, DT_WORDBREAK);
        ::SelectObject(canvas.DC().GetSafeHdc(), hOld);
    };
    auto same = [](DibCanvas& a, DibCanvas& b) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return false;
        return true;
    };
    // Without underlines: the single '&' goes, "&&" shows one ampersand.
    s.m_bShowUnderline = FALSE;
    DibCanvas drawn(120, 20), expected(120, 20), underlined(120, 20);
    s.OnDraw(&drawn.DC());
    // Only the single '&' is taken out here. The \"&&\" stays, since DrawText itself turns it into
    // one ampersand.
    drawExpected(expected, L"A&&B xy");
    EXPECT_TRUE(same(drawn, expected));
    // With them the text goes to DrawText as it is: 'x' underlined.
    s.m_bShowUnderline = TRUE;
    // A new canvas, because the text is drawn transparently and the first drawing would show
    // through.
    DibCanvas drawn2(120, 20);
    s.OnDraw(&drawn2.DC());
    drawExpected(underlined, L"A&&B &xy");
    EXPECT_TRUE(same(drawn2, underlined));
    // Proves that the underline leaves visible pixels; without a difference the two comparisons
    // above would say nothing about the flag.
    EXPECT_FALSE(same(drawn, drawn2));
}

TEST_F(StaticFixture, LargeImageShrinksCentredSmallImageStaysAtTheCorner)
{
    CZaraStatic& s = Make(SS_LEFT, L"", CRect(0, 0, 100, 20));
    // A 32x32 red picture.
    DibCanvas picture(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.SetRaw(x, y, 0xFFFF0000);  // opaque red
    // A separate copy for the image list. It is deleted right after being added, so the drawing
    // below can't depend on this handle.
    HBITMAP hbmp = (HBITMAP)::CopyImage(picture.Bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    s.m_Images.SetImageSize(CSize(32, 32));
    ASSERT_GE(s.m_Images.AddImage(hbmp), 0);
    ::DeleteObject(hbmp);
    // No colour or mode has been set, so the image alone makes the control draw itself.
    EXPECT_TRUE(s.IsOwnerDraw());

    DibCanvas canvas(100, 20, RGB(255, 255, 255));
    s.OnDraw(&canvas.DC());
    // Scale 0.625: 20x20 centred, (40,0)-(60,20).
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(50, 10));
    // The points lie one or two pixels inside and outside the scaled picture's edges, which leaves
    // room for pixels blended by the shrinking.
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(41, 1));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(58, 18));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(38, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(62, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(5, 10));

    // In a 100x40 static it fits: drawn unscaled at the top-left corner.
    s.SetWindowPos(nullptr, 0, 0, 100, 40, SWP_NOZORDER);
    DibCanvas big(100, 40, RGB(255, 255, 255));
    s.OnDraw(&big.DC());
    // Pixels 0 and 31 are the first and last of an unscaled 32 pixel picture; 33 is already past
    // it.
    EXPECT_EQ(RGB(255, 0, 0), big.Pixel(0, 0));
    EXPECT_EQ(RGB(255, 0, 0), big.Pixel(31, 31));
    EXPECT_EQ(RGB(255, 255, 255), big.Pixel(33, 10));
    EXPECT_EQ(RGB(255, 255, 255), big.Pixel(10, 33));

    // Size to content takes the picture's size.
    s.SizeToContent(0);
    CRect rect;
    s.GetWindowRect(rect);
    EXPECT_EQ(CSize(32, 32), rect.Size());
}

TEST_F(StaticFixture, SizeToContentDecidesSingleLineByHeight)
{
    // One pixel below two lines of the font is one line; two lines are not.
    HFONT hFont = ::CreateFontW(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    CZaraStatic& s = Make(SS_LEFT, L"A label of some length", CRect(0, 0, 60, 15));
    // WM_SETFONT doesn't hand the font over, so the font must outlive the control's use of it.
    // That is why the window is destroyed before the font at the end.
    s.SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
    TEXTMETRICW tm = {};
    {
        CClientDC dc(&s);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
        // The font mapper may choose a height other than the one asked for, so the real height is
        // measured and the limits are derived from it.
        dc.GetTextMetrics(&tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    ASSERT_GT(tm.tmHeight, 0);
    // With a font 8 pixels high this is 15, one short of two lines, so the text is taken as a
    // single line and the control widens to fit it.
    s.SetWindowPos(nullptr, 0, 0, 60, 2 * tm.tmHeight - 1, SWP_NOZORDER);
    s.SizeToContent(0);
    CRect rect;
    s.GetClientRect(rect);
    EXPECT_GT(rect.Width(), 60);  // one line: as wide as the text
    EXPECT_EQ(tm.tmHeight, rect.Height());

    // The width goes back to 60 because the call before widened the control. At 16 pixels for an 8
    // pixel font, two lines fit and the text wraps.
    s.SetWindowPos(nullptr, 0, 0, 60, 2 * tm.tmHeight, SWP_NOZORDER);
    s.SizeToContent(0);
    s.GetClientRect(rect);
    EXPECT_LE(rect.Width(), 60);  // wrapped within its width
    EXPECT_GT(rect.Height(), tm.tmHeight);

    // Empty and icon statics are left alone.
    s.SetWindowText(L"");
    s.SetWindowPos(nullptr, 0, 0, 33, 17, SWP_NOZORDER);
    s.SizeToContent(0);
    s.GetClientRect(rect);
    EXPECT_EQ(CSize(33, 17), rect.Size());
    s.DestroyWindow();
    ::DeleteObject(hFont);
}

TEST_F(StaticFixture, SetTextRedrawsTheParentArea)
{
    CZaraStatic& s = Make(SS_LEFT, L"before", CRect(30, 40, 130, 60));
    Pump();
    // The first paints have been pumped away, so from here the count belongs to the text change.
    // Nothing is pumped before it is checked, so the host must paint within the call.
    host.nPaints = 0;
    s.SetWindowText(L"after");
    EXPECT_GE(host.nPaints, 1);
    // One pixel inside two opposite corners of the control's rectangle, (30,40)-(130,60), so the
    // repaint has to cover all of it.
    EXPECT_TRUE(host.rectLastPaint.PtInRect(CPoint(31, 41)));
    EXPECT_TRUE(host.rectLastPaint.PtInRect(CPoint(129, 59)));
    CString strText;
    s.GetWindowText(strText);
    EXPECT_STREQ(L"after", strText);
}

TEST_F(StaticFixture, ColoursFollowModeAndState)
{
    CZaraStatic& s = Make(SS_LEFT, L"x", CRect(0, 0, 50, 20));
    EXPECT_FALSE(s.IsOwnerDraw());
    s.m_clrText = RGB(255, 0, 0);
    EXPECT_TRUE(s.IsOwnerDraw());
    EXPECT_EQ(RGB(255, 0, 0), s.GetForegroundColor());
    s.EnableWindow(FALSE);
    EXPECT_NE(RGB(255, 0, 0), s.GetForegroundColor());  // disabled wins
    s.EnableWindow(TRUE);
    // Takes the control's own colour away again, so that the mode set next is the sole reason for
    // it to be owner-drawn.
    s.m_clrText = (COLORREF)-1;
    s.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(s.IsOwnerDraw());
    s.SendMessage(ZARA_ONSETCONTROLVMMODE, FALSE);
    // Backstage mode sets its flag, but without the look mode or a colour it doesn't make the
    // control owner-drawn.
    s.SendMessage(ZARA_ONSETCONTROBACKSTAGEMMODE, 0);
    EXPECT_TRUE(s.m_bBackstageMode);
    EXPECT_FALSE(s.IsOwnerDraw());
}

// An edit list that tells whether it underlines its caption's accelerators.
class CUnderlineEditList : public CZaraEditListBox {
public:
    // The button and the static let the test read this flag directly; the edit list needs a
    // derived class to reach it.
    BOOL ShowsUnderline() const { return m_bShowUnderline; }
};

// A new control underlines its accelerators as the system's keyboard-cue
// setting says, whatever the keyboard has shown or hidden in the program
// since.
TEST(KeyboardCueStart, ControlsStartFromTheSystemSetting)
{
    ScopedValue<BOOL> shown(g_globalData.m_bShowKeyboardCues, FALSE);
    ScopedValue<BOOL> sys(g_globalData.m_bSysKeyboardCues, FALSE);
    struct Row {
        const char* name;
        // Each function builds a control and reads the flag at once. No window is created, so the
        // constructor must have set it.
        BOOL (*pfnStartsUnderlined)();
    };
    const Row rows[] = {
        {"button", [] { return CZaraButton().m_bShowUnderline; }},
        {"static", [] { return CZaraStatic().m_bShowUnderline; }},
        {"edit list", [] { return CUnderlineEditList().ShowsUnderline(); }},
    };
    for (const Row& row : rows) {
        for (BOOL bSys : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << row.name << ", system cues " << bSys);
            g_globalData.m_bSysKeyboardCues = bSys;
            // The opposite of the system setting, so a constructor that read this flag instead
            // would fail in both rounds.
            g_globalData.m_bShowKeyboardCues = !bSys;
            EXPECT_EQ(bSys, row.pfnStartsUnderlined());
        }
    }
}
}  // namespace
