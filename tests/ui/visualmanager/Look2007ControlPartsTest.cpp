// The Office 2007 look's smaller control parts with the blue style loaded:
// control borders, property list buttons, dialog backgrounds and size boxes,
// group boxes, caption-bar buttons, themed items and progress chunks, tab
// dots, popup window captions and the visual objects' colour records, each
// compared with what the style's images and colours draw; without a style
// they are the 2003 look's.

#include "CZaraDrawManager.h"
#include "Look2007TestSupport.h"
#include "MenuGlyphSet.h"
#include "DAROChartThemeColors.h"
#include "ZaraGaugeColors.h"
#include "ZaraKnobColors.h"
#include "ZaraLinearGaugeColors.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookTabsTable.h"
#include "CZaraWinUITilesColors.h"

namespace look2007_control_parts_test {

namespace {

using look2007_test::kBack;
using look2007_test::Near;
using looks_test::StandInWnd;

BOOL s_bDialogStyled = FALSE;
BOOL s_bProgressStyled = FALSE;
BOOL s_bGroupStyled = FALSE, s_bGroupOnGlass = FALSE;
// All bits set stands for a tab without a colour of its own; RGB() cannot produce this value, so
// it never collides with a real colour.
COLORREF s_clrTabBack = (COLORREF)-1;
zara::LookPopupCaption s_popupCaption;

// Swaps the dialog, control and tab tables the look asks about its windows for ones answered from
// the statics above, and puts the earlier tables back afterwards. Tests can then set a window's
// answers without creating the real dialog, group, progress or tab controls.
class Look2007ControlParts : public look2007_test::Look2007Fixture {
protected:
    void SetUp() override
    {
        look2007_test::Look2007Fixture::SetUp();
        // Statics outlive the test that set them, so each one is put back here; otherwise a colour
        // or flag left by one test would decide the branch taken in the next.
        s_bDialogStyled = s_bProgressStyled = FALSE;
        s_bGroupStyled = s_bGroupOnGlass = FALSE;
        s_clrTabBack = (COLORREF)-1;
        s_popupCaption = zara::LookPopupCaption();
        // The tables in force must be noted before the fixture's own are set. Taken later, these
        // would be the addresses of the fixture's members, and TearDown would leave pointers to a
        // destroyed object behind.
        m_pSavedDialogs = &zara::LookDialogs();
        m_pSavedControls = &zara::LookControls();
        m_pSavedTabs = &zara::LookTabs();
        m_dialogs.pfnIsDialogVisualManagerStyle = [](CWnd*) { return s_bDialogStyled; };
        m_dialogs.pfnGetPopupCaption = [](CZaraPopupWindow*, zara::LookPopupCaption& c) { c = s_popupCaption; };
        m_controls.pfnIsProgressLibraryStyle = [](CZaraProgressCtrl*) { return s_bProgressStyled; };
        m_controls.pfnIsGroupLookStyled = [](CZaraGroup*) { return s_bGroupStyled; };
        // One static answers for every window asked about, whichever pointer is handed in.
        m_controls.pfnIsControlOnGlass = [](CWnd*) { return s_bGroupOnGlass; };
        // One tab, as a window with one tab answers.
        m_tabs.pfnTab = [](const CZaraBaseTabWnd*, int iTab, zara::LookTab& tab) -> BOOL {
            // The colour is written before the index is judged, so it is filled in even when the
            // answer is FALSE; a caller has to go by the return value.
            tab.clrBack = s_clrTabBack;
            return iTab == 0;
        };
        // The tables are registered by address, not handed over, so these members have to stay
        // alive and in place until TearDown swaps them out.
        zara::SetLookDialogsTable(&m_dialogs);
        zara::SetLookControlsTable(&m_controls);
        zara::SetLookTabsTable(&m_tabs);
    }
    void TearDown() override
    {
        // Runs before the base fixture's own cleanup, the reverse of SetUp, and while the members
        // still exist, so no lookup can reach a table that is gone.
        zara::SetLookDialogsTable(m_pSavedDialogs);
        zara::SetLookControlsTable(m_pSavedControls);
        zara::SetLookTabsTable(m_pSavedTabs);
        look2007_test::Look2007Fixture::TearDown();
    }

    // Gives a non-null pointer of the wanted type without building the control. It really points
    // at an int, so it may only go where it is passed on or compared, never read through; the
    // table entries above meet this by ignoring their window argument.
    template <typename T>
    T* Object() { return reinterpret_cast<T*>(&m_nDummy); }

    zara::LookDialogsTable m_dialogs;
    zara::LookControlsTable m_controls;
    zara::LookTabsTable m_tabs;
    // Only its address is used, by Object(); the value plays no part.
    int m_nDummy = 0;

private:
    const zara::LookDialogsTable* m_pSavedDialogs = nullptr;
    const zara::LookControlsTable* m_pSavedControls = nullptr;
    const zara::LookTabsTable* m_pSavedTabs = nullptr;
};

using Draw = std::function<void(CDC*)>;

// Both drawings on fresh canvases match, and the expected one shows
// something.
void ExpectSame(const Draw& drawn, const Draw& expected, CSize size = CSize(60, 40))
{
    // Both canvases start with the same size and background, so a pixel that differs afterwards
    // comes from the drawings alone.
    DibCanvas a(size.cx, size.cy, kBack), b(size.cx, size.cy, kBack);
    drawn(&a.DC());
    expected(&b.DC());
    // Two drawings that both did nothing would match, so the expected one has to change at least
    // one pixel. This also means the helper cannot be used where drawing nothing is the right
    // result; such cases compare canvases themselves.
    EXPECT_NE(0, b.CountNot(kBack, 0)) << "the expected drawing shows nothing";
    EXPECT_TRUE(look2007_test::SameContent(a, b));
}

// A look whose spin buttons are filled flat in a marker colour, so that a
// test sees which buttons the spin control's drawing fills through it.
class MarkedSpinLook : public CZaraVisualManager2007 {
public:
    static constexpr COLORREF kIdle = RGB(250, 0, 250);
    static constexpr COLORREF kDisabled = RGB(0, 250, 250);
    MarkedSpinLook() : CZaraVisualManager2007(TRUE) {}
    void OnFillSpinButton(CDC* pDC, CWnd* /*pSpin*/, CRect rect, BOOL bDisabled) override
    {
        // A flat fill over the whole button means that a sampled pixel of exactly this colour
        // shows the button went through this override, and in which of the two states.
        pDC->FillSolidRect(rect, bDisabled ? kDisabled : kIdle);
    }
};

}  // namespace

TEST_F(Look2007ControlParts, SpinButtonsFillTheirIdleButtonsThroughTheSpinFill)
{
    looks_test::PrepareGlyphs();
    MarkedSpinLook look;
    look.OnUpdateSystemColors();
    // This look is a separate object from the fixture's m_look7 and picks up its colours in the
    // call above. The test stops here if that left it without a style, since the cases below
    // describe the styled drawing only.
    ASSERT_TRUE(look.IsStyleActive());
    struct Case {
        const char* pszName;
        // Bits that combine: 1 presses the first button, 8 lights the second, 0x10 disables both.
        // So 1 | 8 = 9 lights both, while 0x10 | 1 = 0x11 still expects two disabled fills,
        // because disabled wins over pressed.
        int nState;
        COLORREF clrFirst, clrSecond;  // kBack: lit, filled in the combo colours
    };
    // The background can serve as the marker for "lit" because no button is ever expected to stay
    // unpainted.
    const COLORREF kLit = kBack;
    const Case cases[] = {
        {"both idle", 0, MarkedSpinLook::kIdle, MarkedSpinLook::kIdle},
        {"first pressed", 1, kLit, MarkedSpinLook::kIdle},
        {"second hot", 8, MarkedSpinLook::kIdle, kLit},
        {"first pressed, second hot", 1 | 8, kLit, kLit},
        {"disabled", 0x10 | 1, MarkedSpinLook::kDisabled, MarkedSpinLook::kDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas canvas(20, 40, kBack);
        look.OnDrawSpinButtons(&canvas.DC(), CRect(0, 0, 20, 40), c.nState, FALSE, nullptr);
        // One sample near the top left and one near the bottom left, each two pixels in from the
        // edge (row 37 of 0 to 39), so that each falls in a different one of the two stacked
        // buttons.
        const COLORREF clrFirst = canvas.Pixel(2, 2), clrSecond = canvas.Pixel(2, 37);
        // For a lit button the exact colour is not fixed. It is enough that something was painted
        // and that it is not the idle marker, which means the fill did not come through
        // OnFillSpinButton as an idle button.
        if (c.clrFirst == kLit) {
            EXPECT_NE(MarkedSpinLook::kIdle, clrFirst);
            EXPECT_NE(kBack, clrFirst);
        } else {
            EXPECT_EQ(c.clrFirst, clrFirst);
        }
        if (c.clrSecond == kLit) {
            EXPECT_NE(MarkedSpinLook::kIdle, clrSecond);
            EXPECT_NE(kBack, clrSecond);
        } else {
            EXPECT_EQ(c.clrSecond, clrSecond);
        }
    }
}

TEST_F(Look2007ControlParts, PopupMenuBarControlsTakeTheGroupFrame)
{
    const CRect rect(2, 2, 58, 38);
    StandInWnd palette("CZaraPopupMenuBar"), edit("CZaraEdit");
    ExpectSame([&](CDC* p) { m_look7.OnDrawControlBorder(p, rect, &palette, FALSE); },
               [&](CDC* p) { m_look7.m_ctrlRibbonBtnGroup.DrawFrame(p, rect, 0); });
    // Naming the 2003 class in the call switches off virtual dispatch for that one call, so the
    // same object, with the same colours and state, draws the inherited version. Virtual calls
    // made inside it still reach the 2007 look.
    ExpectSame([&](CDC* p) { m_look7.OnDrawControlBorder(p, rect, &edit, FALSE); },
               [&](CDC* p) { m_look7.CZaraVisualManager2003::OnDrawControlBorder(p, rect, &edit, FALSE); });
}

TEST_F(Look2007ControlParts, PropertyListButtonsArePushButtons)
{
    looks_test::PrepareGlyphs();
    // The button image is inset by one pixel on the left and at the bottom: (2, 2, 30, 20) becomes
    // (3, 2, 30, 19).
    const CRect rect(2, 2, 30, 20), rectButton(3, 2, 30, 19);
    // The drop button asked without the look flag is the 2003 look's.
    for (BOOL bDisabled : {FALSE, TRUE}) {
        SCOPED_TRACE(bDisabled);
        ExpectSame([&](CDC* p) { m_look7.OnDrawPropListExpandBox(p, rect, FALSE, bDisabled, 0); },
                   [&](CDC* p) {
                       m_look7.CZaraVisualManager2003::OnDrawPropListExpandBox(p, rect, FALSE, bDisabled, 0);
                   });
    }
    // The push button by state, and its text colour.
    struct Case {
        BOOL bEnabled, bPressed, bHighlighted;
        int nImage;
        // A pointer to member names the field rather than a value; the colour is read from m_look7
        // when the case is checked.
        COLORREF CZaraVisualManager2007::*text;
    };
    // Disabled wins over everything, and pressed wins over highlighted for the image. The text
    // colour goes by the highlight alone among enabled buttons: pressed without highlight draws
    // image 2 but keeps the normal text colour.
    const Case cases[] = {
        {TRUE, FALSE, FALSE, 0, &CZaraVisualManager2007::m_clrRibbonBarBtnText},
        {TRUE, FALSE, TRUE, 1, &CZaraVisualManager2007::m_clrRibbonBarBtnTextHighlighted},
        {TRUE, TRUE, TRUE, 2, &CZaraVisualManager2007::m_clrRibbonBarBtnTextHighlighted},
        {TRUE, TRUE, FALSE, 2, &CZaraVisualManager2007::m_clrRibbonBarBtnText},
        {FALSE, TRUE, TRUE, 6, &CZaraVisualManager2007::m_clrRibbonBarBtnTextDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nImage);
        // ExpectSame runs the drawing before it returns, so the colour captured by reference is
        // set by the time it is compared below.
        COLORREF clrText = 0;
        ExpectSame(
            [&](CDC* p) {
                clrText = m_look7.OnDrawPropListButtonBorder(p, rect, TRUE, c.bEnabled, c.bPressed, c.bHighlighted);
            },
            [&](CDC* p) { m_look7.m_ctrlRibbonBtnPush.Draw(p, rectButton, c.nImage); });
        EXPECT_EQ(m_look7.*c.text, clrText);
    }
    // Without the look flag the list keeps the 2003 button.
    ExpectSame([&](CDC* p) { m_look7.OnDrawPropListButtonBorder(p, rect, FALSE, TRUE, FALSE, TRUE); },
               [&](CDC* p) {
                   m_look7.CZaraVisualManager2003::OnDrawPropListButtonBorder(p, rect, FALSE, TRUE, FALSE, TRUE);
               });
}

TEST_F(Look2007ControlParts, BlueDialogBackgroundRunsFromTheCaptionFinishToItsStart)
{
    // An odd height gives the gradient an exact middle row: 20 rows above row 20 and 20 below it.
    // The finish colour is expected at rows 0 and 40 and the start colour at row 20.
    DibCanvas canvas(20, 41, kBack);
    int nLineMode = 0;
    m_look7.OnFillDialogBackground(&canvas.DC(), nullptr, CRect(0, 0, 20, 41), nLineMode);
    // A gradient's first and last rows need not hit the end colours exactly, hence the tolerance
    // of 8.
    EXPECT_TRUE(Near(m_look7.m_clrCaptionActiveFinish, canvas.Pixel(10, 0), 8));
    EXPECT_TRUE(Near(m_look7.m_clrCaptionActiveFinish, canvas.Pixel(10, 40), 8));
    EXPECT_TRUE(Near(m_look7.m_clrCaptionActiveStart, canvas.Pixel(10, 20), 8));
    // With start and finish colours close together, the three tolerant checks would also pass for
    // a flat fill; this one requires a visible change.
    EXPECT_NE(canvas.Pixel(10, 0), canvas.Pixel(10, 20));
}

TEST_F(Look2007ControlParts, DialogSizeBoxIsTheStatusBarsForStyledDialogs)
{
    // The box sits in the bottom right corner of ExpectSame's default 60 by 40 canvas.
    const CRect rect(40, 20, 60, 40);
    CWnd wnd;
    // The styled comparison below is about this image, so the test ends here if the style brought
    // none.
    ASSERT_GT(m_look7.m_StatusBarSizeBox.GetCount(), 0);
    s_bDialogStyled = TRUE;
    ExpectSame([&](CDC* p) { m_look7.OnDrawDialogSizeBox(p, &wnd, rect); },
               [&](CDC* p) { m_look7.OnDrawStatusBarSizeBox(p, nullptr, rect); });
    // The same window and rectangle are used again; only the table's answer changes, so the
    // dialog's style flag is what picks the size box.
    s_bDialogStyled = FALSE;
    ExpectSame([&](CDC* p) { m_look7.OnDrawDialogSizeBox(p, &wnd, rect); },
               [&](CDC* p) { m_look7.CZaraVisualManager2003::OnDrawStatusBarSizeBox(p, nullptr, rect); });
    // If both size boxes looked the same, the two comparisons above would pass whichever branch
    // was taken. This shows that they can tell the branches apart.
    DibCanvas a(60, 40, kBack), b(60, 40, kBack);
    m_look7.OnDrawStatusBarSizeBox(&a.DC(), nullptr, rect);
    m_look7.CZaraVisualManager2003::OnDrawStatusBarSizeBox(&b.DC(), nullptr, rect);
    EXPECT_FALSE(look2007_test::SameContent(a, b)) << "the two size boxes differ";
}

TEST_F(Look2007ControlParts, GroupBoxFrameStartsHalfALineDown)
{
    const CRect rect(2, 2, 58, 38);
    DibCanvas probe(4, 4, kBack);
    CFont* pOld = probe.DC().SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    const int nLine = probe.DC().GetTextExtent(CString(L"A")).cy;
    probe.DC().SelectObject(pOld);
    // An empty label: the frame half a line of "A" down, no text.
    ExpectSame(
        [&](CDC* p) {
            // The frame's position depends on the font in the DC, so it has to be the one nLine
            // was measured with.
            p->SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
            m_look7.OnDrawGroup(p, nullptr, rect, CString());
        },
        [&](CDC* p) { m_look7.m_ctrlRibbonBtnGroup.DrawFrame(p, CRect(2, 2 + nLine / 2, 58, 38), 0); });
    // A label cuts the frame's top edge where it stands.
    DibCanvas drawn(60, 40, kBack), frame(60, 40, kBack);
    drawn.DC().SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    drawn.DC().SetBkMode(TRANSPARENT);
    m_look7.OnDrawGroup(&drawn.DC(), nullptr, rect, CString(L"Wide"));
    m_look7.m_ctrlRibbonBtnGroup.DrawFrame(&frame.DC(), CRect(2, 2 + nLine / 2, 58, 38), 0);
    const int yTop = 2 + nLine / 2;
    // Only pixels away from the label are compared, because the frame drawn alone has no gap. Row
    // 37 below is the last row inside the rectangle, whose bottom of 38 is exclusive.
    EXPECT_EQ(frame.Pixel(50, yTop), drawn.Pixel(50, yTop)) << "the frame right of the label";
    EXPECT_EQ(frame.Pixel(30, 37), drawn.Pixel(30, 37)) << "the bottom edge";
}

// The label of a group box that follows the look is the look's text (bar
// text colour, glow 10); any other group box's label is plain text in the
// DC's colour, whether on glass or not.
TEST_F(Look2007ControlParts, GroupBoxLabelIsTheLooksTextWhenTheGroupFollowsTheLook)
{
    const CRect rect(2, 2, 58, 38);
    // Set on the DC and nowhere else, so it can appear in the label only if the text is drawn
    // without choosing a colour of its own.
    const COLORREF clrDC = RGB(200, 0, 0);
    struct Case {
        const char* name;
        BOOL bStyled, bOnGlass;
    };
    const Case cases[] = {
        {"follows the look", TRUE, FALSE},
        {"follows the look, on glass", TRUE, TRUE},
        {"plain, on glass", FALSE, TRUE},
        {"plain", FALSE, FALSE},
    };
    // The label is measured and drawn with whatever font, background mode and text colour the DC
    // holds, so both canvases need the same preparation.
    auto prepare = [&](CDC* p) {
        p->SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        p->SetBkMode(TRANSPARENT);
        p->SetTextColor(clrDC);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_bGroupStyled = c.bStyled;
        s_bGroupOnGlass = c.bOnGlass;
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        prepare(&drawn.DC());
        m_look7.OnDrawGroup(&drawn.DC(), Object<CZaraGroup>(), rect, CString(L"Wide"));
        // The frame with the label's place cut out, then the label.
        prepare(&expected.DC());
        const CSize sizeLabel = expected.DC().GetTextExtent(CString(L"Wide"));
        // Half the label's height is both the frame's drop and the label's side margin. For a
        // label of 24 by 13, nHalf is 6, the frame starts at y = 8 and the label's place is (8, 2,
        // 38, 15), six pixels wider than the text, which is then centred in it.
        const int nHalf = sizeLabel.cy / 2;
        const CRect rectLabel(rect.left + nHalf, rect.top, rect.left + sizeLabel.cx + 2 * nHalf,
                              rect.top + sizeLabel.cy);
        // The cut-out applies to the frame only. The label goes into the very rectangle that is
        // excluded, so the clipping must be undone with RestoreDC before the text is drawn, or
        // nothing of it would show.
        expected.DC().SaveDC();
        expected.DC().ExcludeClipRect(rectLabel);
        m_look7.m_ctrlRibbonBtnGroup.DrawFrame(&expected.DC(), CRect(rect.left, rect.top + nHalf, rect.right,
                                                                      rect.bottom), 0);
        expected.DC().RestoreDC(-1);
        const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
        if (c.bStyled) {
            m_look7.OnDrawControlText(&expected.DC(), L"Wide", rectLabel, uiFormat, 10, g_globalData.m_clrBarText);
        } else {
            // DrawText takes a rectangle it may write to, so it gets a copy of the constant one.
            CRect rectText = rectLabel;
            expected.DC().DrawText(CString(L"Wide"), rectText, uiFormat);
            // Fewer differing pixels than the canvas has means that at least one pixel is exactly
            // the DC's colour, so the label really was drawn in it.
            EXPECT_LT(expected.CountNot(clrDC, 0), expected.PixelCount()) << "the label in the DC's colour";
        }
        EXPECT_TRUE(look2007_test::SameContent(drawn, expected));
    }
}

TEST_F(Look2007ControlParts, MessageBarButtonsTakeTheMenuTextUnlessHighlighted)
{
    const CRect rect(2, 2, 40, 20);
    // This switch is static and outlasts the test, so it is cleared again after the loop. The
    // checks in between are EXPECTs, which do not leave the test on failure, so that line is
    // reached.
    looks_test::TestSwitches::captionBar.bMessageBar = TRUE;
    struct Case {
        BOOL bHighlighted, bClose;
        COLORREF CZaraVisualManager2007::*text;  // null: the 2003 look's
    };
    // Without highlight the close button and the other buttons take different text colours; with
    // highlight the 2003 look's own answer comes back.
    const Case cases[] = {
        {FALSE, TRUE, &CZaraVisualManager2007::m_clrMenuBarBtnText},
        {FALSE, FALSE, &CZaraVisualManager2007::m_clrMenuText},
        {TRUE, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bHighlighted << c.bClose);
        DibCanvas a(60, 40, kBack), b(60, 40, kBack);
        const COLORREF clr = m_look7.OnFillCaptionBarButton(&a.DC(), nullptr, rect, FALSE, c.bHighlighted, FALSE,
                                                            FALSE, c.bClose);
        const COLORREF clrBase = m_look7.CZaraVisualManager2003::OnFillCaptionBarButton(
            &b.DC(), nullptr, rect, FALSE, c.bHighlighted, FALSE, FALSE, c.bClose);
        EXPECT_EQ(c.text != nullptr ? m_look7.*c.text : clrBase, clr);
        // The fill is the 2003 look's in every case; only the returned text colour can differ.
        // ExpectSame is not used because it would also demand that the fill shows something.
        EXPECT_TRUE(look2007_test::SameContent(a, b));
    }
    looks_test::TestSwitches::captionBar.bMessageBar = FALSE;
    // With the message bar switch off the returned colour is the inherited one too. No DC is
    // passed, so the colour is all that is compared.
    EXPECT_EQ(m_look7.CZaraVisualManager2003::OnFillCaptionBarButton(nullptr, nullptr, rect, FALSE, FALSE, FALSE,
                                                                     FALSE, TRUE),
              m_look7.OnFillCaptionBarButton(nullptr, nullptr, rect, FALSE, FALSE, FALSE, FALSE, TRUE));
}

TEST_F(Look2007ControlParts, ThemedItemsTakeTheToolbarButtonImages)
{
    const CRect rect(2, 2, 58, 38);
    StandInWnd wnd("CZaraWnd");
    wnd.SetVisualManagerStyle(TRUE);
    struct Case {
        UINT uiState;
        int nImage;  // -1: nothing
    };
    // For the last state the expected canvas stays blank, so the comparison requires the look to
    // draw nothing at all.
    const Case cases[] = {{0x1, 2}, {0x800, 1}, {0x40, 3}, {0x8, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiState);
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        m_look7.OnDrawItemThemed(&drawn.DC(), &wnd, rect, c.uiState);
        if (c.nImage >= 0)
            m_look7.m_ctrlToolBarBtn.Draw(&expected.DC(), rect, c.nImage);
        EXPECT_TRUE(look2007_test::SameContent(drawn, expected));
    }
}

TEST_F(Look2007ControlParts, ThemedProgressEndsTheBarsImageAtTheChunk)
{
    // The bar is 58 - 2 = 56 pixels wide and the chunk ends at x = 30. The image keeps the full
    // width of 56 and is shifted so that its right edge lands on 30, which puts its left edge at
    // 30 - 56 = -26, where the canvas cuts it off.
    const CRect rectBar(2, 10, 58, 20), rectChunk(2, 10, 30, 20);
    s_bProgressStyled = TRUE;
    ExpectSame([&](CDC* p) { m_look7.OnDrawProgressThemed(p, Object<CZaraProgressCtrl>(), rectBar, rectChunk); },
               [&](CDC* p) { m_look7.m_ctrlRibbonProgressNormal.Draw(p, CRect(30 - 56, 10, 30, 20), 0); });
    DibCanvas empty(60, 40, kBack);
    // A chunk whose left and right are both 2 is zero pixels wide, as at the start of progress,
    // and must leave the canvas untouched.
    m_look7.OnDrawProgressThemed(&empty.DC(), Object<CZaraProgressCtrl>(), rectBar, CRect(2, 10, 2, 20));
    EXPECT_EQ(0, empty.CountNot(kBack, 0));
}

TEST_F(Look2007ControlParts, TabDotsByShapeAndState)
{
    const CRect rect(10, 10, 30, 30);
    CZaraTabWnd* pTabs = Object<CZaraTabWnd>();
    struct Case {
        int nShape;
        BOOL bHighlighted, bSelected;
        int nImage;
    };
    // Selected wins over highlighted: with both set, the image is 1, not 2.
    const Case cases[] = {
        {0, FALSE, FALSE, 0}, {0, TRUE, FALSE, 2}, {0, TRUE, TRUE, 1}, {0, FALSE, TRUE, 1},
        {1, FALSE, FALSE, 0}, {1, TRUE, FALSE, 2}, {1, FALSE, TRUE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nShape << c.bHighlighted << c.bSelected);
        ExpectSame([&](CDC* p) { m_look7.OnDrawTabBackground(p, pTabs, c.nShape, rect, 0, c.bHighlighted, c.bSelected); },
                   [&](CDC* p) {
                       if (c.nShape == 0)
                           m_look7.m_ctrlTabDotEllipse.FillInterior(p, rect, ImageAlignHorzCenter,
                                                                    ImageAlignVertCenter, c.nImage);
                       else
                           m_look7.m_ctrlTabDotRectangle.Draw(p, rect, c.nImage);
                   });
    }
    // A tab with its own colour keeps the base look's dot.
    s_clrTabBack = RGB(200, 10, 10);
    ExpectSame([&](CDC* p) { m_look7.OnDrawTabBackground(p, pTabs, 0, rect, 0, FALSE, FALSE); },
               [&](CDC* p) { m_look7.CZaraVisualManager2003::OnDrawTabBackground(p, pTabs, 0, rect, 0, FALSE, FALSE); });
}

TEST_F(Look2007ControlParts, PopupCaptionFillsWithTheLightColourAcrossTheTail)
{
    const CRect rect(20, 10, 58, 20);
    s_popupCaption.bCaption = TRUE;
    s_popupCaption.bCaptionColored = FALSE;
    s_popupCaption.nStyle = 1;
    // The tail reaches this far to the left of the caption rectangle: the fill starts at 20 - 12 =
    // 8, while the other three edges stay where they are.
    s_popupCaption.nCaptionSize = 12;
    COLORREF clrText = 0;
    ExpectSame([&](CDC* p) { clrText = m_look7.OnDrawPopupWindowCaption(p, rect, nullptr); },
               [&](CDC* p) { p->FillSolidRect(CRect(8, 10, 58, 20), m_look7.m_clrPopupGradientLight); });
    EXPECT_EQ(m_look7.m_clrOutlookCaptionTextNormal, clrText);
    // A caption with its grip: the 2003 drawing with the style's text colour.
    s_popupCaption.bCaptionColored = TRUE;
    // The colour returned by the 2003 call is dropped: the pixels must match the inherited
    // drawing, but the text colour checked below is the one the 2007 look returns.
    ExpectSame([&](CDC* p) { clrText = m_look7.OnDrawPopupWindowCaption(p, rect, nullptr); },
               [&](CDC* p) { m_look7.CZaraVisualManager2003::OnDrawPopupWindowCaption(p, rect, nullptr); });
    EXPECT_EQ(m_look7.m_clrOutlookCaptionTextNormal, clrText);
}

TEST_F(Look2007ControlParts, VisualObjectRecordsTakeTheStylesColours)
{
    auto Solid = [](COLORREF clr) { return CZaraBrush(CZaraColor(clr, 1.0), 1.0); };
    auto Gradient = [](COLORREF clr1, COLORREF clr2, int nType) {
        return CZaraBrush(CZaraColor(clr1, 1.0), CZaraColor(clr2, 1.0), nType, 1.0);
    };
    const CZaraVisualManager2007::ButtonColors& combo = m_look7.m_clrComboBtn;
    const COLORREF clrCaptionText = m_look7.m_clrCaptionBarText;

    // The inherited record serves as the reference for entries that are copied or left alone, so
    // their values need not be spelled out here.
    ZaraGaugeColors gauge, gaugeBase;
    m_look7.GetGaugeColors(gauge);
    m_look7.CZaraVisualManager2003::GetGaugeColors(gaugeBase);
    EXPECT_TRUE(gauge.m_brText == Solid(CZaraDrawManager::LightenColor(clrCaptionText, 0.3, FALSE)));
    // The pointer's outline comes from the inherited cap outline, not from the inherited pointer
    // outline.
    EXPECT_TRUE(gauge.m_brPointerOutline == gaugeBase.m_brCapOutline);
    EXPECT_TRUE(gauge.m_brPointer == Gradient(combo.m_clrStart[0], combo.m_clrFinish[0], 3));
    EXPECT_TRUE(gauge.m_brFrame == gaugeBase.m_brFrame) << "other entries stay the base look's";

    ZaraLinearGaugeColors linear;
    m_look7.GetLinearGaugeColors(linear);
    // The linear gauge takes the caption text colour as it is, while the round gauge above
    // lightens it by 0.3 for its text.
    EXPECT_TRUE(linear.m_brPointerOutline == Solid(clrCaptionText));
    EXPECT_TRUE(linear.m_brPointer == Gradient(combo.m_clrStart[0], combo.m_clrFinish[0], 3));

    ZaraKnobColors knob;
    m_look7.GetKnobColors(knob);
    EXPECT_TRUE(knob.m_brThumbFill == Gradient(combo.m_clrStart[0], combo.m_clrFinish[0], 1));
    EXPECT_TRUE(knob.m_brOnFill == Gradient(combo.m_clrStart[1], combo.m_clrFinish[1], 1));
    EXPECT_TRUE(knob.m_brOnLabel == Solid(m_look7.m_clrMenuTextHighlighted));
    EXPECT_TRUE(knob.m_brOffLabel == Solid(g_globalData.m_clrBarText));
    ZaraKnobColors knobUpright;
    // Passing 1 asks for the upright form. Gradients change from type 1 to type 2, while solid
    // label brushes have no direction and stay equal.
    m_look7.GetKnobColors(knobUpright, 1);
    EXPECT_TRUE(knobUpright.m_brThumbFill == Gradient(combo.m_clrStart[0], combo.m_clrFinish[0], 2))
        << "an upright switch's gradients turn with it";
    EXPECT_TRUE(knobUpright.m_brOnFill == Gradient(combo.m_clrStart[1], combo.m_clrFinish[1], 2));
    EXPECT_TRUE(knobUpright.m_brOnLabel == knob.m_brOnLabel);

    CZaraWinUITilesColors tiles;
    m_look7.GetWinUITilesColors(tiles);
    EXPECT_TRUE(tiles.m_brBackground == Solid(g_globalData.m_clrBarLight));
    // Tiles run from the header's finish colour to its start colour, the other way round from the
    // combo gradients above.
    EXPECT_TRUE(tiles.m_brTile == Gradient(m_look7.m_clrHeaderNormalFinish, m_look7.m_clrHeaderNormalStart, 1));
    EXPECT_EQ(m_look7.m_clrHeaderNormalBorder, tiles.m_clrBorder.ToColorRef());
    EXPECT_EQ(m_look7.m_clrHeaderHighlightedBorder, tiles.m_clrHotBorder.ToColorRef());
    // The focused border shares the highlighted header's border colour with the hot one.
    EXPECT_EQ(m_look7.m_clrHeaderHighlightedBorder, tiles.m_clrFocusBorder.ToColorRef());
    EXPECT_TRUE(tiles.m_brTileHighlighted ==
                Gradient(m_look7.m_clrHeaderHighlightedFinish, m_look7.m_clrHeaderHighlightedStart, 1));
    EXPECT_EQ(m_look7.m_clrRibbonBarBtnText, tiles.m_clrText.ToColorRef());
}

// A chart theme that follows the look: with a style only its background and
// foreground change, and the inherited look is not asked; without a style the
// record is the 2003 look's.
TEST_F(Look2007ControlParts, ChartThemeColoursWithAndWithoutAStyle)
{
    // An entry that still equals this was not written. Its 0.5 also sets it apart from the 1.0 the
    // look uses for the colours it writes.
    const CZaraColor clrPreset(RGB(1, 2, 3), 0.5);
    auto Prepared = [&] {
        DAROChartThemeColors colors;
        colors.clrTitle = colors.clrBackground = colors.clrForeground = colors.clrPlot = colors.clrSelection =
            colors.clrWallA = colors.clrWallB = clrPreset;
        colors.dblOpacityStep = 0.5;
        return colors;
    };
    DAROChartThemeColors colors = Prepared();
    m_look7.GetChartThemeColors(colors);
    // With a style the background is the bar's light colour, without one it is the window colour.
    // If the two were equal, the checks before and after unloading could not tell the cases apart.
    ASSERT_NE(g_globalData.m_clrWindow, g_globalData.m_clrBarLight) << "the style must show against the default";
    EXPECT_EQ(CZaraColor(g_globalData.m_clrBarLight, 1.0), colors.clrBackground);
    EXPECT_EQ(CZaraColor(m_look7.m_clrRibbonPanelText, 1.0), colors.clrForeground);
    EXPECT_NE((COLORREF)-1, m_look7.m_clrRibbonPanelText) << "the blue style has a panel text colour";
    for (const CZaraColor* p : {&colors.clrTitle, &colors.clrPlot, &colors.clrSelection, &colors.clrWallA, &colors.clrWallB})
        EXPECT_EQ(clrPreset, *p);
    EXPECT_DOUBLE_EQ(0.5, colors.dblOpacityStep);

    CZaraVisualManager2003 base(TRUE);
    // From here on m_look7 has no style either, so every check that needs the blue colours has to
    // come before this line.
    UnloadStyle(base);
    DAROChartThemeColors baseColors = Prepared();
    base.GetChartThemeColors(baseColors);
    // A fresh record is needed, since the one above already holds the styled background and
    // foreground and could hide an entry that was not written.
    colors = Prepared();
    m_look7.GetChartThemeColors(colors);
    EXPECT_EQ(CZaraColor(g_globalData.m_clrWindow, 1.0), colors.clrBackground);
    EXPECT_EQ(baseColors.clrBackground, colors.clrBackground);
    EXPECT_EQ(baseColors.clrForeground, colors.clrForeground);
    // The plot colour keeps its preset without a style as well.
    EXPECT_EQ(clrPreset, colors.clrPlot);
}

// The property's drop button: with the look flag, the push image of its
// state under the arrow (grey when disabled); without it, or without a
// style, the 2003 look's drop button.
TEST_F(Look2007ControlParts, PropertyDropButtonShowsItsStateWithTheLookFlag)
{
    looks_test::PrepareGlyphs();
    const CRect rect(2, 2, 30, 20), rectButton(3, 2, 30, 19);
    struct Case {
        BOOL bEnabled, bPressed, bHighlighted;
        int nImage;
    };
    // The images follow the same order as for the push button border: disabled first, then
    // pressed, then highlighted.
    const Case cases[] = {
        {TRUE, FALSE, FALSE, 0}, {TRUE, FALSE, TRUE, 1}, {TRUE, TRUE, TRUE, 2},
        {TRUE, TRUE, FALSE, 2},  {FALSE, TRUE, TRUE, 6},
    };
    // A caller holding the base interface reaches the look's drop button.
    CZaraVisualManager& look = m_look7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nImage);
        ExpectSame(
            [&](CDC* p) {
                look.OnDrawPropListExpandBox(p, rect, nullptr, TRUE, FALSE, c.bEnabled, c.bPressed, c.bHighlighted);
            },
            [&](CDC* p) {
                // The image goes first and the arrow on top of it, both placed by the inset
                // rectangle; the other way round the image would paint over the arrow.
                m_look7.m_ctrlRibbonBtnPush.Draw(p, rectButton, c.nImage);
                MenuGlyphSet::Draw(p, MenuGlyphSet::IdArrowDown, rectButton,
                                   c.bEnabled ? MenuGlyphSet::StateBlack : MenuGlyphSet::StateGray);
            });
    }
    // The returned drawing runs after this call has ended, so bEnabled is captured by value; a
    // reference to the parameter would dangle. The shorter overload used here takes a disabled
    // flag, hence the negation.
    const auto plain = [&](BOOL bEnabled) {
        return [&, bEnabled](CDC* p) {
            m_look7.CZaraVisualManager2003::OnDrawPropListExpandBox(p, rect, FALSE, !bEnabled, (COLORREF)-1);
        };
    };
    for (BOOL bEnabled : {TRUE, FALSE}) {
        SCOPED_TRACE(bEnabled);
        // Highlighted is passed as TRUE and still the plain button is expected, so without the
        // look flag the highlight has no effect.
        ExpectSame([&](CDC* p) { look.OnDrawPropListExpandBox(p, rect, nullptr, FALSE, FALSE, bEnabled, FALSE, TRUE); },
                   plain(bEnabled));
    }
    CZaraVisualManager2003 base(TRUE);
    // Last in the test, because the cases above need the style's images. The look flag is TRUE in
    // the call below, which shows that the flag alone does not bring the 2007 button.
    UnloadStyle(base);
    ExpectSame([&](CDC* p) { m_look7.OnDrawPropListExpandBox(p, rect, nullptr, TRUE, FALSE, TRUE, FALSE, TRUE); },
               plain(TRUE));
}

TEST_F(Look2007ControlParts, WithoutAStyleThePartsAreThe2003Looks)
{
    looks_test::PrepareGlyphs();
    StandInWnd palette("CZaraPopupMenuBar"), wnd("CZaraWnd");
    wnd.SetVisualManagerStyle(TRUE);
    // Every answer is set to the one that led to the 2007 drawing in the tests above, including
    // the caption flags below, so only the missing style can account for a 2003 result.
    s_bProgressStyled = s_bDialogStyled = TRUE;
    s_popupCaption.bCaption = TRUE;
    s_popupCaption.bCaptionColored = FALSE;
    const CRect rect(2, 2, 58, 28);
    CZaraTabWnd* pTabs = Object<CZaraTabWnd>();
    // Each entry draws through a reference to the 2003 class, so the same call can run on either
    // look and virtual dispatch picks the version. The lambdas capture the windows and rectangle
    // by reference, so those have to outlive the comparison.
    const Parts parts = {
        {"control border", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawControlBorder(p, rect, &palette, FALSE); }},
        {"drop button", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawPropListExpandBox(p, rect, FALSE, FALSE, 0); }},
        {"push button", [&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawPropListButtonBorder(p, rect, TRUE, TRUE, FALSE, TRUE);
         }},
        {"dialog", [&](CZaraVisualManager2003& vm, CDC* p) {
             int n = 0;
             vm.OnFillDialogBackground(p, nullptr, rect, n);
         }},
        {"size box", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawDialogSizeBox(p, &wnd, rect); }},
        {"group", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawGroup(p, nullptr, rect, CString(L"G")); }},
        {"item", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawItemThemed(p, &wnd, rect, 0x40); }},
        {"progress", [&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawProgressThemed(p, Object<CZaraProgressCtrl>(), rect, CRect(2, 2, 20, 28));
         }},
        {"tab dot", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawTabBackground(p, pTabs, 1, rect, 0, TRUE, FALSE); }},
        {"popup caption", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawPopupWindowCaption(p, rect, nullptr); }},
    };
    CZaraVisualManager2003 base(TRUE);
    // Has to come before the comparison, which expects m_look7 to draw as the plain 2003 look
    // does.
    UnloadStyle(base);
    ExpectSamePixels(parts, base);
    // Colour records draw nothing, so they are compared by value: one gradient entry and one label
    // entry that the blue style would replace.
    ZaraKnobColors knob, knobBase;
    m_look7.GetKnobColors(knob);
    base.GetKnobColors(knobBase);
    EXPECT_TRUE(knob.m_brThumbFill == knobBase.m_brThumbFill);
    EXPECT_TRUE(knob.m_brOnLabel == knobBase.m_brOnLabel);
}

}  // namespace look2007_control_parts_test
