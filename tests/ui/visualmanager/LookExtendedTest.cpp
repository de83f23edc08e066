// The default look of the extended controls, drawn into DIB sections:
// progress chunks, list items, the calculator, sliders and a control's
// background taken from its parent bar.

#include "BarsToolbarsTestSupport.h"
#include "CZaraDrawManager.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookControlsTable.h"

#include <commctrl.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look_extended_test_unit {

using look_test::kSentinel;

namespace {

// The fixture adds nothing of its own; it gives these tests a suite name, while m_vm comes from
// LookFixture. The drawing tests fill a DibCanvas with kSentinel, let the look draw, then read
// pixels back: a pixel that still holds kSentinel was not drawn on.
class LookExtended : public look_test::LookFixture {};

using ScopedControls = look_test::ScopedTable<zara::LookControlsTable, &zara::SetLookControlsTable>;

}  // namespace

TEST_F(LookExtended, CalculatorTextColoursByCommand)
{
    // Commands 11 and 0 share the blue and 12 gets red, so with the first argument FALSE the
    // colour hangs on the command number alone.
    EXPECT_EQ(RGB(0, 0, 255), m_vm.GetCalculatorButtonTextColor(FALSE, 11));
    EXPECT_EQ(RGB(0, 0, 255), m_vm.GetCalculatorButtonTextColor(FALSE, 0));
    EXPECT_EQ(RGB(255, 0, 0), m_vm.GetCalculatorButtonTextColor(FALSE, 12));
    EXPECT_EQ(RGB(255, 0, 255), m_vm.GetCalculatorButtonTextColor(TRUE, 11));
    // High contrast outranks both the command and the first argument. The flag is set last so that
    // the expectations above run in normal contrast.
    g_globalData.m_bIsWhiteHighContrast = TRUE;
    EXPECT_EQ(g_globalData.m_clrBarText, m_vm.GetCalculatorButtonTextColor(TRUE, 12));
}

TEST_F(LookExtended, PinSizeIsTheGlyphSizeScaledByTheDpi)
{
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    // With a width of 0 the scaled widths would agree whatever the factor, so the test stops here
    // rather than go on to compare zeros.
    ASSERT_GT(sizeGlyph.cx, 0);
    const struct {
        BOOL bScaling;
        double dblScale;
        // The factor as a whole number, so the expected size needs no rounding: a glyph 9 pixels
        // wide must give 9 in the first row and 18 in the second.
        int nTimes;
    } cases[] = {{FALSE, 1.0, 1}, {TRUE, 2.0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dblScale);
        ScopedValue<BOOL> scaling(g_globalData.m_bScaling, c.bScaling);
        ScopedValue<double> scale(g_globalData.m_dblScale, c.dblScale);
        // The pinned state picks a different picture at most, so both values must give the same
        // size.
        for (BOOL bPinned : {FALSE, TRUE})
            EXPECT_EQ(CSize(sizeGlyph.cx * c.nTimes, sizeGlyph.cy * c.nTimes), m_vm.GetPinSize(bPinned));
    }
}

TEST_F(LookExtended, CalculatorButtonsAndDisplay)
{
    const CZaraGlobalData& g = g_globalData;
    const CRect rect(2, 2, 18, 14);
    const struct {
        CZaraVisualManager::ButtonState state;
        // The highlight at the top left with the shadow at the bottom right looks raised; the two
        // swapped look sunken, which is what a pressed button must show.
        COLORREF clrTopLeft, clrBottomRight;
        // A regular button gets a frame only, so its middle must still hold kSentinel.
        bool bFilled;
    } cases[] = {
        {CZaraVisualManager::BtnStatePressed, g.m_clrBarShadow, g.m_clrBarHilite, true},
        {CZaraVisualManager::BtnStateHighlighted, g.m_clrBarHilite, g.m_clrBarShadow, true},
        {CZaraVisualManager::BtnStateRegular, g.m_clrBarHilite, g.m_clrBarShadow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The canvas leaves a margin of two pixels around the rectangle on each side, so drawing
        // that spills over shows up in the bounds check below.
        DibCanvas canvas(20, 16, kSentinel);
        EXPECT_TRUE(m_vm.OnFillCalculatorButton(&canvas.DC(), rect, nullptr, c.state));
        EXPECT_TRUE(look_test::IsFrame(canvas, rect, c.clrTopLeft, c.clrBottomRight));
        EXPECT_EQ(c.bFilled, canvas.Pixel(10, 8) != kSentinel);
        // The bounds must equal the rectangle exactly: a missing edge makes them smaller, a pixel
        // in the margin makes them larger.
        EXPECT_EQ(rect, look_test::BoundsNot(canvas, kSentinel));
    }
    DibCanvas canvas(20, 16, kSentinel);
    // The display is framed like a pressed button, shadow at the top left, but filled with the
    // window colour. The text "0" passed in must not show at the middle pixel checked below.
    EXPECT_TRUE(m_vm.OnDrawCalculatorDisplay(&canvas.DC(), rect, L"0", FALSE, nullptr));
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, g.m_clrBarShadow, g.m_clrBarHilite));
    EXPECT_EQ(g.m_clrWindow, canvas.Pixel(10, 8));
}

TEST_F(LookExtended, ListItemsAndTheShadedListColour)
{
    const CRect rect(1, 1, 19, 9);
    DibCanvas canvas(20, 10, kSentinel);
    // Both flags are TRUE and the plain window colours are still expected, both as the fill and as
    // the returned text colour.
    EXPECT_EQ(g_globalData.m_clrWindowText, m_vm.OnFillListBoxItem(&canvas.DC(), nullptr, 0, rect, TRUE, TRUE));
    EXPECT_TRUE(look_test::AllColor(canvas, rect, g_globalData.m_clrWindow));

    canvas.Fill(kSentinel);
    // With the last flag FALSE the look returns -1, meaning no text colour, and must draw nothing.
    // The canvas is therefore still clean for the call with TRUE that follows.
    EXPECT_EQ((COLORREF)-1, m_vm.OnFillListBoxSelectedItem(&canvas.DC(), nullptr, 0, rect, FALSE, FALSE));
    EXPECT_TRUE(look_test::BoundsNot(canvas, kSentinel).IsRectEmpty());
    EXPECT_EQ(g_globalData.m_clrTextHilite,
              m_vm.OnFillListBoxSelectedItem(&canvas.DC(), nullptr, 0, rect, FALSE, TRUE));
    EXPECT_TRUE(look_test::AllColor(canvas, rect, g_globalData.m_clrHilite));

    // The expected shade is computed with the draw manager's own function, so rounding cannot make
    // the two differ.
    EXPECT_EQ(CZaraDrawManager::AdjustColorChannels(g_globalData.m_clrWindow, 0.97, 0.97, 0.97),
              m_vm.GetListCtrlShadedColor(nullptr));
    // The flag chooses between the active and the inactive selection colours, which are read from
    // the look itself and not repeated here as numbers.
    EXPECT_EQ(m_vm.m_clrSelectedBack, m_vm.GetEditCtrlSelectionBackColor(nullptr, TRUE));
    EXPECT_EQ(m_vm.m_clrSelectedBackInactive, m_vm.GetEditCtrlSelectionBackColor(nullptr, FALSE));
    EXPECT_EQ(m_vm.m_clrSelectedTextInactive, m_vm.GetEditCtrlSelectionTextColor(nullptr, FALSE));
}

// The chunk takes the control's own colour, else the library's highlight
// for a control in the library's style, else the system's.
TEST_F(LookExtended, ProgressChunkColour)
{
    // These are static because a lambda without captures can use static locals but not ordinary
    // ones. The loop changes them between drawings and the table's functions read them when
    // called.
    static COLORREF s_clrOwn;
    static BOOL s_bLibraryStyle;
    zara::LookControlsTable table;
    table.pfnProgressBarColor = [](CZaraProgressCtrl*) { return s_clrOwn; };
    table.pfnIsProgressLibraryStyle = [](CZaraProgressCtrl*) { return s_bLibraryStyle; };
    ScopedControls scoped(table);
    // The table's address serves as a control pointer that is not null. Both functions above
    // ignore their argument, so nothing reads through it.
    CZaraProgressCtrl* pProgress = reinterpret_cast<CZaraProgressCtrl*>(&table);  // only passed through

    const struct {
        // A value of -1 says the control has no colour of its own, which lets the style flag
        // decide between the library's and the system's highlight.
        COLORREF clrOwn;
        BOOL bLibraryStyle;
        COLORREF clrExpected;
    } cases[] = {
        {RGB(9, 99, 199), FALSE, RGB(9, 99, 199)},
        {(COLORREF)-1, TRUE, g_globalData.m_clrHilite},
        {(COLORREF)-1, FALSE, ::GetSysColor(COLOR_HIGHLIGHT)},
    };
    for (const auto& c : cases) {
        // Both answers must be in place before the drawing call, since the look asks for them
        // while it draws.
        s_clrOwn = c.clrOwn;
        s_bLibraryStyle = c.bLibraryStyle;
        DibCanvas canvas(20, 10, kSentinel);
        m_vm.OnDrawProgressBarChunk(&canvas.DC(), pProgress, CRect(2, 2, 12, 8), 0);
        EXPECT_TRUE(look_test::AllColor(canvas, CRect(2, 2, 12, 8), c.clrExpected));
        EXPECT_EQ(CRect(2, 2, 12, 8), look_test::BoundsNot(canvas, kSentinel));
    }
}

TEST_F(LookExtended, SliderChannelIsAtLeastThreePixelsAcross)
{
    DibCanvas canvas(30, 10, kSentinel);
    // The channel passed in is two rows high, 4 to 6. The look must widen it to three by adding a
    // row at the bottom, giving 4 to 7: shadow in row 4, highlight in row 6 and one row between
    // them.
    m_vm.OnDrawSliderChannel(&canvas.DC(), nullptr, FALSE, CRect(2, 4, 28, 6), FALSE);
    EXPECT_EQ(CRect(2, 4, 28, 7), look_test::BoundsNot(canvas, kSentinel));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(10, 4));
    EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(10, 6));
}

// The selection range is filled inside the channel when the slider has the
// selection style, in the slider's colour or the highlight.
TEST_F(LookExtended, SliderChannelShowsTheSelectionRange)
{
    static CWnd* s_pWnd;
    zara::LookControlsTable table;
    table.pfnSliderWnd = [](CZaraSliderCtrl*) { return s_pWnd; };
    table.pfnSliderSelection = [](CZaraSliderCtrl*, CRect& rect, COLORREF& clr) {
        // Cut to the inside of the channel's one-pixel frame, 3 to 27 across and 3 to 9 down, this
        // range must come out as (3, 3, 15, 9).
        rect.SetRect(0, 2, 15, 10);  // runs past the channel's left end
        // No colour of the slider's own, so the fill must fall back to the highlight.
        clr = (COLORREF)-1;
        return TRUE;
    };
    ScopedControls scoped(table);
    CZaraSliderCtrl* pSlider = reinterpret_cast<CZaraSliderCtrl*>(&table);  // only passed through

    for (DWORD dwStyle : {DWORD(0), DWORD(TBS_ENABLESELRANGE)}) {
        CWnd wnd;
        // The window only lends its style bits: the selection style is the one thing that differs
        // between the two passes. Without WS_VISIBLE it does not appear on the screen.
        ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP | dwStyle, CRect(0, 0, 10, 10), nullptr, 0));
        s_pWnd = &wnd;
        DibCanvas canvas(30, 12, kSentinel);
        m_vm.OnDrawSliderChannel(&canvas.DC(), pSlider, FALSE, CRect(2, 2, 28, 10), FALSE);
        // Column 8 lies well inside the range from 3 to 15, so an untouched pixel there shows that
        // the range was not filled although the table reported one.
        if (dwStyle == 0)
            EXPECT_EQ(kSentinel, canvas.Pixel(8, 5));
        else {
            EXPECT_TRUE(look_test::AllColor(canvas, CRect(3, 3, 15, 9), g_globalData.m_clrHilite));
            // Column 16 lies just past the range's right end at 15, where the channel must stay
            // unfilled.
            EXPECT_EQ(kSentinel, canvas.Pixel(16, 5));
        }
        wnd.DestroyWindow();
    }
    // The static outlives the test while the windows were local to the loop, so no pointer to them
    // is left behind.
    s_pWnd = nullptr;
}

TEST_F(LookExtended, SliderThumbTicAndArrow)
{
    const CZaraGlobalData& g = g_globalData;
    // A horizontal thumb: one pixel in at the sides, twice its width high.
    DibCanvas canvas(20, 30, kSentinel);
    // The rectangle is 10 wide and 20 high. One pixel in on each side leaves columns 6 to 14, a
    // width of 8; twice that is 16 rows, centred on row 15, hence 7 to 23.
    m_vm.OnDrawSliderThumb(&canvas.DC(), nullptr, CRect(5, 5, 15, 25), TRUE, FALSE, FALSE, FALSE, TRUE, TRUE,
                           FALSE);
    EXPECT_EQ(CRect(6, 7, 14, 23), look_test::BoundsNot(canvas, kSentinel));
    EXPECT_EQ(g.m_clrBarDkShadow, canvas.Pixel(6, 15));
    EXPECT_EQ(g.m_clrBarHilite, canvas.Pixel(10, 15));
    canvas.Fill(kSentinel);
    // Only the third flag after the rectangle differs from the first call. It must turn the edge
    // from dark shadow to shadow and the inside from highlight to bar face.
    m_vm.OnDrawSliderThumb(&canvas.DC(), nullptr, CRect(5, 5, 15, 25), TRUE, FALSE, TRUE, FALSE, TRUE, TRUE,
                           FALSE);
    EXPECT_EQ(g.m_clrBarShadow, canvas.Pixel(6, 15));
    EXPECT_EQ(g.m_clrBarFace, canvas.Pixel(10, 15));

    canvas.Fill(kSentinel);
    // The last flag alone decides the colour of the one-pixel column: TRUE gives the button's dark
    // shadow, FALSE the look's own tic colour.
    m_vm.OnDrawSliderTic(&canvas.DC(), nullptr, CRect(2, 2, 3, 8), FALSE, TRUE, TRUE);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(2, 2, 3, 8), g.m_clrBtnDkShadow));
    canvas.Fill(kSentinel);
    m_vm.OnDrawSliderTic(&canvas.DC(), nullptr, CRect(2, 2, 3, 8), FALSE, TRUE, FALSE);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(2, 2, 3, 8), m_vm.m_clrSliderTic));

    // The arrow is a filled triangle without an outline.
    canvas.Fill(kSentinel);
    m_vm.OnDrawSliderThumbArrow(&canvas.DC(), nullptr, CRect(2, 2, 12, 12), FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(m_vm.m_clrSliderThumbArrow, canvas.Pixel(3, 4));
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 10));
    // The canvas has 600 pixels. If the arrow's pixels and the untouched ones add up to all of
    // them, no third colour such as an outline was used.
    EXPECT_EQ(look_test::CountColor(canvas, CRect(0, 0, 20, 30), m_vm.m_clrSliderThumbArrow),
              20 * 30 - look_test::CountColor(canvas, CRect(0, 0, 20, 30), kSentinel));
}

// A control in a control bar takes its background from the bar, shifted to
// the control's place; under any other parent the look leaves it.
TEST_F(LookExtended, ParentBackgroundComesFromTheBar)
{
    looks_test::StandInWnd bar("CZaraBaseControlBar");
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
    CWnd control;
    // The control sits 10 pixels in from the bar's corner and is 20 by 20, the size of the canvas
    // that stands for its surface.
    ASSERT_TRUE(control.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(10, 10, 30, 30), &bar, 1));
    DibCanvas canvas(20, 20, kSentinel);
    EXPECT_TRUE(m_vm.OnFillParentBackground(&control, &canvas.DC()));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 0, 20, 20), g_globalData.m_clrBarFace));
    // The shift to the control's place must be undone, or whatever the caller draws next would
    // land in the wrong spot.
    EXPECT_EQ(CPoint(0, 0), canvas.DC().GetWindowOrg());

    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
    // Only the parent changes here, so the different answer below can come from nothing else.
    control.SetParent(&plain);
    canvas.Fill(kSentinel);
    EXPECT_FALSE(m_vm.OnFillParentBackground(&control, &canvas.DC()));
    EXPECT_TRUE(look_test::BoundsNot(canvas, kSentinel).IsRectEmpty());
    // The control goes first: destroying a parent window also destroys its children.
    control.DestroyWindow();
    plain.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(LookExtended, CalendarColoursByStateAndContrast)
{
    const CZaraGlobalData& g = g_globalData;
    // A marker put in every field beforehand, so that a field still holding it afterwards is one
    // the look did not write.
    const COLORREF kCallers = RGB(7, 7, 7);
    ZaraCalendarColors colors;
    for (COLORREF& clr : colors.clr)
        clr = kCallers;
    m_vm.GetCalendarColors(nullptr, colors);
    // Without a window the look answers as for an enabled one: it sets the first five fields and
    // leaves the last four to the caller.
    const COLORREF enabled[9] = {g.m_clrBtnFace, g.m_clrBtnText, g.m_clrBtnFace, g.m_clrBtnText, RGB(187, 85, 3),
                                 kCallers,       kCallers,       kCallers,       kCallers};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(enabled[i], colors.clr[i]) << "field " << i + 1;

    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_DISABLED, CRect(0, 0, 10, 10), nullptr, 0));
    g_globalData.m_bIsBlackHighContrast = TRUE;
    // The colours are not reset between the calls, so the marker in fields 6 and 8 shows that
    // neither call wrote them. Field 5 keeps the same fixed colour in both states.
    m_vm.GetCalendarColors(&wnd, colors);
    const COLORREF disabled[9] = {g.m_clrBtnFace,    g.m_clrGrayedText, g.m_clrBtnText,
                                  g.m_clrGrayedText, RGB(187, 85, 3),   kCallers,
                                  g.m_clrGrayedText, kCallers,          g.m_clrBtnLight};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(disabled[i], colors.clr[i]) << "field " << i + 1;
    wnd.DestroyWindow();
}

// Without a caption the frame is unbroken and starts half the height of
// "A" below the top; a caption breaks the top edge where it stands.
TEST_F(LookExtended, GroupFrameLeavesRoomForItsCaption)
{
    const CZaraGlobalData& g = g_globalData;
    DibCanvas canvas(80, 40, kSentinel);
    // The font must be selected before measuring, because the frame's top edge depends on the
    // height of the text in it.
    CFont* pOldFont = canvas.DC().SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    const int nHalf = canvas.DC().GetTextExtent(CString(L"A")).cy / 2;
    const CRect rect(2, 2, 78, 38);

    m_vm.OnDrawGroup(&canvas.DC(), nullptr, rect, CString());
    // If "A" were 13 high, half of it would be 6 and the frame would start at row 8 instead of row
    // 2.
    const CRect rectFrame(rect.left, rect.top + nHalf, rect.right, rect.bottom);
    EXPECT_EQ(rectFrame, look_test::BoundsNot(canvas, kSentinel));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(rectFrame.left, rectFrame.top, rectFrame.right, rectFrame.top + 1),
                                    g.m_clrBarDkShadow));

    canvas.Fill(kSentinel);
    m_vm.OnDrawGroup(&canvas.DC(), nullptr, rect, CString(L"ii"));
    // The gap begins half a text height in from the frame's left edge. The pixel before it must
    // still belong to the line, and one just after its start must not.
    const int nGapLeft = rectFrame.left + nHalf;
    EXPECT_EQ(g.m_clrBarDkShadow, canvas.Pixel(nGapLeft - 1, rectFrame.top));
    EXPECT_NE(g.m_clrBarDkShadow, canvas.Pixel(nGapLeft + 1, rectFrame.top));
    EXPECT_EQ(g.m_clrBarDkShadow, canvas.Pixel(rectFrame.right - 2, rectFrame.top));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(rectFrame.left, rectFrame.bottom - 1, rectFrame.right, rectFrame.bottom),
                                    g.m_clrBarDkShadow));
    canvas.DC().SelectObject(pOldFont);
}

// A bar-styled header (or none) takes the bar colours, any other the button
// colours; a pressed item is framed flat and gives up its top-left pixel.
TEST_F(LookExtended, HeaderItemsInBarOrButtonColours)
{
    static BOOL s_bBarStyled;
    zara::LookControlsTable table;
    table.pfnIsHeaderBarStyled = [](CZaraHeaderCtrl*) { return s_bBarStyled; };
    ScopedControls scoped(table);
    CZaraHeaderCtrl* pHeader = reinterpret_cast<CZaraHeaderCtrl*>(&table);  // only passed through
    const CZaraGlobalData& g = g_globalData;

    const struct {
        // The row with a null header has the style flag FALSE, so its bar colours can come only
        // from the missing header.
        CZaraHeaderCtrl* pHeader;
        BOOL bBarStyled;
        COLORREF clrFace, clrLight, clrShadow;
    } cases[] = {
        {nullptr, FALSE, g.m_clrBarFace, g.m_clrBarHilite, g.m_clrBarShadow},
        {pHeader, TRUE, g.m_clrBarFace, g.m_clrBarHilite, g.m_clrBarShadow},
        {pHeader, FALSE, g.m_clrBtnFace, g.m_clrBtnHilite, g.m_clrBtnShadow},
    };
    for (const auto& c : cases) {
        s_bBarStyled = c.bBarStyled;
        DibCanvas canvas(30, 20, kSentinel);
        // Not const, because drawing a pressed border changes the rectangle it is given. The
        // checks after that call therefore spell the original out.
        CRect rect(2, 2, 28, 18);
        EXPECT_TRUE(m_vm.OnFillHeaderCtrlBackground(c.pHeader, &canvas.DC(), rect));
        EXPECT_TRUE(look_test::AllColor(canvas, rect, c.clrFace));
        m_vm.OnDrawHeaderCtrlBorder(c.pHeader, &canvas.DC(), rect, FALSE, FALSE);
        EXPECT_TRUE(look_test::IsFrame(canvas, rect, c.clrLight, c.clrShadow));
        EXPECT_EQ(CRect(2, 2, 28, 18), rect);
        m_vm.OnDrawHeaderCtrlBorder(c.pHeader, &canvas.DC(), rect, TRUE, FALSE);
        EXPECT_TRUE(look_test::IsFrame(canvas, CRect(2, 2, 28, 18), c.clrShadow, c.clrShadow));
        // Only the left and top sides move, from 2 to 3; the right and bottom sides stay as they
        // were.
        EXPECT_EQ(CRect(3, 3, 28, 18), rect);
    }
}

// The sort arrow is raised in the colours of the header's frame: an up
// arrow (ascending) has its lit base below, a down arrow its shaded base
// above; the inside is left alone.
TEST_F(LookExtended, HeaderSortArrowPointsTheSortWay)
{
    static BOOL s_bBarStyled;
    zara::LookControlsTable table;
    table.pfnIsHeaderBarStyled = [](CZaraHeaderCtrl*) { return s_bBarStyled; };
    ScopedControls scoped(table);
    CZaraHeaderCtrl* pHeader = reinterpret_cast<CZaraHeaderCtrl*>(&table);  // only passed through
    const CZaraGlobalData& g = g_globalData;

    const struct {
        BOOL bBarStyled;
        COLORREF clrLight, clrShadow;
    } cases[] = {
        {TRUE, g.m_clrBarHilite, g.m_clrBarShadow},
        {FALSE, g.m_clrBtnHilite, g.m_clrBtnShadow},
    };
    for (const auto& c : cases) {
        s_bBarStyled = c.bBarStyled;
        DibCanvas canvas(30, 18, kSentinel);
        CRect rect(0, 0, 30, 18);  // a 6-pixel arrow from row 6 to row 11, centred on column 15
        m_vm.OnDrawHeaderCtrlSortArrow(pHeader, &canvas.DC(), rect, TRUE);
        // Six rows widening by one pixel on each side make a base of 11 columns, 15 less 5 to 15
        // plus 5, hence 10 to 21.
        EXPECT_EQ(CRect(10, 6, 21, 12), look_test::BoundsNot(canvas, kSentinel));
        // Row 8 is two below the tip in row 6, so the slopes cross it two columns either side of
        // the middle, at 13 and 17.
        EXPECT_EQ(c.clrShadow, canvas.Pixel(13, 8));
        EXPECT_EQ(c.clrLight, canvas.Pixel(17, 8));
        EXPECT_TRUE(look_test::AllColor(canvas, CRect(10, 11, 21, 12), c.clrLight));
        EXPECT_EQ(kSentinel, canvas.Pixel(15, 9));
        // The corner of the bounds beside the tip must be empty; this is what tells an up arrow
        // from a down arrow with the same bounds.
        EXPECT_EQ(kSentinel, canvas.Pixel(10, 6));

        canvas.Fill(kSentinel);
        m_vm.OnDrawHeaderCtrlSortArrow(pHeader, &canvas.DC(), rect, FALSE);
        EXPECT_EQ(CRect(10, 6, 21, 12), look_test::BoundsNot(canvas, kSentinel));
        EXPECT_TRUE(look_test::AllColor(canvas, CRect(10, 6, 21, 7), c.clrShadow));
        // The tip is now in row 11, and row 9 is two above it, so the slopes are again at columns
        // 13 and 17.
        EXPECT_EQ(c.clrShadow, canvas.Pixel(13, 9));
        EXPECT_EQ(c.clrLight, canvas.Pixel(17, 9));
        EXPECT_EQ(kSentinel, canvas.Pixel(10, 11));
    }
}

}  // namespace look_extended_test_unit
