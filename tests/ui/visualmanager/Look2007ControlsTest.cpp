// The Office 2007 look's controls with the blue style loaded: scroll bars,
// the status bar background, tooltips, check boxes, radio, push, browse
// and spin buttons, compared pixel for pixel with the style's images and
// colours; the image index tables as tables of cases; and with no style
// every override gives the 2003 look's (the scroll bars draw nothing).

#include "CZaraDrawManager.h"
#include "ScopedRestore.h"
#include "CZaraGlobalUtils.h"
#include "Look2007TestSupport.h"
#include "MenuGlyphSet.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookControlsTable.h"

namespace {

using look2007_test::kBack;
using look2007_test::SameContent;

// What the test's controls answer.
struct ButtonState {
    // The defaults describe an idle button in an edit that follows the look (bBoxed is TRUE). A
    // test therefore sets just the fields its case needs. bPushed is kept apart from bHot because
    // several cases check a button pressed while the mouse is elsewhere.
    BOOL bHot = FALSE, bPushed = FALSE, bChecked = FALSE, bDefault = FALSE, bBoxed = TRUE, bBarActive = FALSE;
    // The default 1 leads to the second set of scroll bar images, and 2 leads to the first set.
    int nBarStyle = 1;  // the scroll bar's visual style
};
// Shared by the callbacks of ControlsTable, which have no captures and so need their data at file
// scope. The fixture's SetUp puts the defaults back, so one test's answers don't reach the next.
// Inside a test the values stay until they are assigned again.
ButtonState s_button;

// Builds the table through which the look asks about a control's state. The callbacks ignore the
// control pointer and read s_button when called, so a test changes an answer between two drawings
// by assigning a field. This is also what lets tests pass placeholder controls. Entries not
// assigned here keep the table's own initial values, and single tests fill in the list box,
// calendar and calculator ones.
zara::LookControlsTable ControlsTable()
{
    zara::LookControlsTable t;
    t.pfnIsButtonHot = [](CZaraButton*) { return s_button.bHot; };
    t.pfnIsButtonPressed = [](CZaraButton*) { return s_button.bPushed; };
    t.pfnIsButtonChecked = [](CZaraButton*) { return s_button.bChecked; };
    // The second argument is ignored, so a button counts as the default one by bDefault alone.
    t.pfnIsDefaultButton = [](CZaraButton*, BOOL) { return s_button.bDefault; };
    t.pfnIsEditBrowseBoxed = [](CZaraEdit*) { return s_button.bBoxed; };
    // The tests' edits are plain windows.
    t.pfnEditWnd = [](CZaraEdit* p) { return reinterpret_cast<CWnd*>(p); };
    t.pfnIsScrollBarActive = [](CZaraScrollBar*) { return s_button.bBarActive; };
    t.pfnScrollBarVisualStyle = [](CZaraScrollBar*) { return s_button.nBarStyle; };
    t.pfnIsClearButtonHot = [](CWnd*) { return s_button.bHot; };
    // A clear button counts as pushed just while the mouse is over it: bPushed TRUE with bHot
    // FALSE answers FALSE. EditClearAndDateTimeDropButtons relies on this for its second case,
    // which expects no image.
    t.pfnIsClearButtonPushed = [](CWnd*) -> BOOL { return s_button.bPushed && s_button.bHot; };
    return t;
}

// Fixture that runs a test with a controls table of its own. The table is installed by address, so
// a test may change an entry of m_table after SetUp and the look sees the change at its next
// question. For the same reason the former table has to be put back before the fixture, and
// m_table with it, is destroyed.
class Look2007Controls : public look2007_test::StyledTest {
protected:
    void SetUp() override
    {
        // Taken before the new table is installed; afterwards LookControls() would give m_table
        // itself and TearDown would restore a pointer to a dying object.
        m_pSaved = &zara::LookControls();
        zara::SetLookControlsTable(&m_table);
        // Reset before the base class's SetUp, so a question asked while the style is being loaded
        // already meets the default answers.
        s_button = ButtonState();
        look2007_test::StyledTest::SetUp();
    }
    void TearDown() override
    {
        // The global pointer must stop naming m_table here, since the member goes away with the
        // fixture while the pointer lives on.
        zara::SetLookControlsTable(m_pSaved);
        // Undoes what the check mark test switches on, before the base class takes its own set-up
        // down.
        m_look.m_bOwnCheckMark = FALSE;
        look2007_test::StyledTest::TearDown();
    }

    // A member of the fixture, so each test starts from a fresh table and changes to its entries
    // end with the test.
    zara::LookControlsTable m_table = ControlsTable();

private:
    // Not owned; it is the address of the table that was current before SetUp.
    const zara::LookControlsTable* m_pSaved = nullptr;
};

}  // namespace

// ---- index tables

TEST_F(Look2007Controls, CheckBoxImageIndexTable)
{
    // The image is nCheck * 4 plus the state: 0 normal, 1 hot, 2 hot and pressed, 3 disabled. An
    // indeterminate box (nCheck 2) that is hot and pressed gives 2 * 4 + 2 = 10. Disabled comes
    // first: {0, TRUE, FALSE, TRUE} is hot and pressed and still gives 3.
    struct Case {
        int nCheck;
        BOOL bHighlighted, bEnabled, bPressed;
        int nImage;
    };
    const Case cases[] = {
        {0, FALSE, TRUE, FALSE, 0},  {0, TRUE, TRUE, FALSE, 1},  {0, TRUE, TRUE, TRUE, 2},
        {0, FALSE, TRUE, TRUE, 0},   // pressed without the mouse: the normal image
        {0, TRUE, FALSE, TRUE, 3},   {1, FALSE, TRUE, FALSE, 4}, {1, TRUE, TRUE, FALSE, 5},
        {1, TRUE, TRUE, TRUE, 6},    {1, FALSE, FALSE, FALSE, 7}, {2, FALSE, TRUE, FALSE, 8},
        {2, TRUE, TRUE, FALSE, 9},   {2, TRUE, TRUE, TRUE, 10},  {2, FALSE, FALSE, FALSE, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "check " << c.nCheck << " hot " << c.bHighlighted << " enabled "
                                        << c.bEnabled << " pressed " << c.bPressed);
        // The index function is static and is checked by itself first, so a failure here points at
        // the table and one in the drawing below at how the image is placed.
        EXPECT_EQ(c.nImage, CZaraVisualManager2007::CheckBoxImage(c.nCheck, c.bHighlighted, c.bEnabled, c.bPressed));
        // and the box shows that image
        const CRect rect(10, 10, 30, 30);
        // The two 1s place the image at its own size in the middle of the 20 by 20 box. A box
        // smaller than the image takes 3, 3 instead and stretches it, as the test of small boxes
        // checks.
        ExpectSame([&](CDC* pDC) { m_look.DrawCheckBox(pDC, rect, c.bHighlighted, c.nCheck, c.bEnabled, c.bPressed); },
                   [&](CDC* pDC) { m_look.m_ctrlRibbonBtnCheck.FillInterior(pDC, rect, 1, 1, c.nImage); });
    }
}

// Disabled is decided first and gives 6, an image shared with a lit default button. Lit and
// pressed together give 2, for a default button as well. Otherwise the pairs are 0 and 1 for a
// plain button, 3 and 4 for a checked one, 5 and 6 for a default one, the second of each pair
// being the lit image. Pressed without lit changes nothing: a plain button stays at 0 and a
// checked one at 3.
TEST_F(Look2007Controls, PushButtonImageIndexTable)
{
    struct Case {
        BOOL bDisabled, bChecked, bDefault, bLit, bPressed;
        int nImage;
    };
    const Case cases[] = {
        {FALSE, FALSE, FALSE, FALSE, FALSE, 0}, {FALSE, FALSE, FALSE, TRUE, FALSE, 1},
        {FALSE, FALSE, FALSE, TRUE, TRUE, 2},   {FALSE, FALSE, FALSE, FALSE, TRUE, 0},
        {FALSE, TRUE, FALSE, FALSE, FALSE, 3},  {FALSE, TRUE, FALSE, TRUE, FALSE, 4},
        {FALSE, TRUE, FALSE, FALSE, TRUE, 3},   {FALSE, FALSE, TRUE, FALSE, FALSE, 5},
        {FALSE, FALSE, TRUE, TRUE, FALSE, 6},   {FALSE, FALSE, TRUE, TRUE, TRUE, 2},
        {TRUE, TRUE, TRUE, TRUE, TRUE, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "disabled " << c.bDisabled << " checked " << c.bChecked << " default "
                                        << c.bDefault << " lit " << c.bLit << " pressed " << c.bPressed);
        EXPECT_EQ(c.nImage,
                  CZaraVisualManager2007::PushButtonImage(c.bDisabled, c.bChecked, c.bDefault, c.bLit, c.bPressed));
    }
}

TEST_F(Look2007Controls, PushButtonWithoutAWindowDrawsItsImageAndTextColour)
{
    // No window: never disabled, focused or pressed.
    struct Case {
        // What the table answers for the button. With bHot and bPushed both TRUE the expected
        // image is still 1, not the pressed 2: the pushed answer alone does not make a button
        // pressed when it has no window.
        BOOL bHot, bPushed, bChecked, bDefault;
        int nImage;
        COLORREF clrText;
    };
    // The unlit text colour comes from the global data and not from the style. Checked and default
    // buttons use it too, and being hot is what switches to the style's highlighted colour.
    const COLORREF clrHot = m_look.m_clrRibbonBarBtnTextHighlighted, clrBar = g_globalData.m_clrBarText;
    const Case cases[] = {
        {FALSE, FALSE, FALSE, FALSE, 0, clrBar}, {TRUE, FALSE, FALSE, FALSE, 1, clrHot},
        {TRUE, TRUE, FALSE, FALSE, 1, clrHot},   {FALSE, FALSE, TRUE, FALSE, 3, clrBar},
        {FALSE, FALSE, FALSE, TRUE, 5, clrBar},  {TRUE, FALSE, FALSE, TRUE, 6, clrHot},
    };
    const CRect rect(2, 2, 38, 26);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "image " << c.nImage);
        s_button.bHot = c.bHot;
        s_button.bPushed = c.bPushed;
        s_button.bChecked = c.bChecked;
        s_button.bDefault = c.bDefault;
        // An output argument of OnDrawPushButton. It is captured by reference and checked after
        // ExpectSame has run the drawing.
        COLORREF clrText = 0;
        // The return value must be TRUE, which tells the caller that the look has drawn the button
        // itself.
        ExpectSame([&](CDC* pDC) { EXPECT_TRUE(m_look.OnDrawPushButton(pDC, rect, Object<CZaraButton>(), clrText)); },
                   [&](CDC* pDC) { m_look.m_ctrlRibbonBtnPush.Draw(pDC, rect, c.nImage); });
        EXPECT_EQ(c.clrText, clrText);
    }
}

// ---- check boxes and radio buttons

TEST_F(Look2007Controls, CheckBoxStretchesWhenSmallAndDrawsItsOwnMarkOnRequest)
{
    // The sizes follow from the loaded image, so the test holds for whatever size the style
    // brings. Were the image 13 by 13, the default size would be 15 by 15 and the small box below
    // 9 by 9, too small for the image and therefore stretched.
    const CRect rectImage = m_look.m_ctrlRibbonBtnCheck.GetParams().ImageRect;
    EXPECT_EQ(CSize(rectImage.Width() + 2, rectImage.Height() + 2), m_look.GetCheckRadioDefaultSize());
    const CRect rectSmall(5, 5, 5 + rectImage.Width() - 4, 5 + rectImage.Height() - 4);
    // Image 4 is the checked, normal state (1 * 4 + 0). The alignment 3, 3 in place of 1, 1 is
    // what this case is about.
    ExpectSame([&](CDC* pDC) { m_look.DrawCheckBox(pDC, rectSmall, FALSE, 1, TRUE, FALSE); },
               [&](CDC* pDC) { m_look.m_ctrlRibbonBtnCheck.FillInterior(pDC, rectSmall, 3, 3, 4); });

    // The override: the clear image stretched, a mark over it in the text
    // colour (grey when disabled); an indeterminate box keeps its image.
    m_look.m_bOwnCheckMark = TRUE;
    // Fixes the size of the mark, so the expected rectangle can be written as numbers: a 10 by 10
    // square in the middle of the 30 by 30 box, starting at 4 + (30 - 10) / 2 = 14.
    m_look.m_dblCheckMarkScale = 1.0;
    const CRect rect(4, 4, 34, 34);
    for (BOOL bEnabled : {TRUE, FALSE}) {
        SCOPED_TRACE(bEnabled);
        ExpectSame([&](CDC* pDC) { m_look.DrawCheckBox(pDC, rect, FALSE, 1, bEnabled, FALSE); },
                   [&](CDC* pDC) {
                       // The box under the mark is the unchecked one, 0 when enabled and 3 when
                       // disabled, although nCheck is 1; image 4 would bring the style's own mark
                       // as well. It is stretched even though this box is larger than the small
                       // one above.
                       m_look.m_ctrlRibbonBtnCheck.FillInterior(pDC, rect, 3, 3, bEnabled ? 0 : 3);
                       // Drawn after the image, since the other order would paint the box over the
                       // mark.
                       CZaraDrawManager(*pDC).DrawCheckMark(
                           CRect(14, 14, 24, 24), bEnabled ? m_look.m_clrRibbonBarBtnText : g_globalData.m_clrGrayedText, 1);
                   });
    }
    // With the override on, nCheck 2 keeps its image 2 * 4 = 8 and gets no mark, but it is
    // stretched like the other boxes of this mode.
    ExpectSame([&](CDC* pDC) { m_look.DrawCheckBox(pDC, rect, FALSE, 2, TRUE, FALSE); },
               [&](CDC* pDC) { m_look.m_ctrlRibbonBtnCheck.FillInterior(pDC, rect, 3, 3, 8); });
}

// Radio images are laid out like those of the check box, with four states unchecked and then four
// checked. Checked, hot and pressed gives 4 + 2 = 6, and checked and disabled gives 4 + 3 = 7.
// Pressed without the mouse stays at the normal image, 4.
TEST_F(Look2007Controls, RadioButtonImageByStateAndMirroredRightToLeft)
{
    struct Case {
        BOOL bChecked, bHighlighted, bEnabled, bPressed;
        int nImage;
    };
    const Case cases[] = {
        {FALSE, FALSE, TRUE, FALSE, 0}, {FALSE, TRUE, TRUE, FALSE, 1}, {TRUE, TRUE, TRUE, TRUE, 6},
        {TRUE, FALSE, TRUE, TRUE, 4},   {TRUE, FALSE, FALSE, FALSE, 7},
    };
    const CRect rect(10, 10, 30, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nImage);
        // DrawRadioButton takes the highlighted flag before the checked one, the reverse of their
        // order in Case.
        ExpectSame([&](CDC* pDC) { m_look.DrawRadioButton(pDC, rect, c.bHighlighted, c.bChecked, c.bEnabled, c.bPressed); },
                   [&](CDC* pDC) { m_look.m_ctrlRibbonBtnRadio.FillInterior(pDC, rect, 1, 1, c.nImage); });
    }
    // Right to left: the mirrored image, and the renderer is left as it was.
    g_globalData.m_bIsRTL = TRUE;
    // Drawn on a canvas of its own while the global flag is set. The flag can then go back at
    // once, and the picture is compared at the end of the test.
    DibCanvas mirrored(40, 40, kBack);
    m_look.DrawRadioButton(&mirrored.DC(), rect, FALSE, TRUE, TRUE, FALSE);
    // The flag is global, so it is cleared before the first check; the drawings further down would
    // otherwise be made right to left as well.
    g_globalData.m_bIsRTL = FALSE;
    EXPECT_FALSE(m_look.m_ctrlRibbonBtnRadio.IsMirror());
    ExpectSame([&](CDC* pDC) { m_look.DrawRadioButton(pDC, rect, FALSE, TRUE, TRUE, FALSE); },
               [&](CDC* pDC) {
                   m_look.m_ctrlRibbonBtnRadio.Mirror();
                   m_look.m_ctrlRibbonBtnRadio.FillInterior(pDC, rect, 1, 1, 4);
                   m_look.m_ctrlRibbonBtnRadio.Mirror();
               });
    DibCanvas mirroredExpected(40, 40, kBack);
    // The expected picture is made by turning the renderer by hand around a single drawing. The
    // second Mirror call undoes the first, and without it the renderer would stay mirrored for
    // whatever is drawn next.
    m_look.m_ctrlRibbonBtnRadio.Mirror();
    m_look.m_ctrlRibbonBtnRadio.FillInterior(&mirroredExpected.DC(), rect, 1, 1, 4);
    m_look.m_ctrlRibbonBtnRadio.Mirror();
    EXPECT_TRUE(SameContent(mirrored, mirroredExpected));
}

// ---- browse and spin buttons

TEST_F(Look2007Controls, BrowseButtonOfABoxedEditFollowsTheStyle)
{
    // One rectangle serves the boxed edit and the edit that does not follow the look.
    const CRect rect(2, 2, 38, 26);
    // The edit as the looks see it: a window (an edit derives from CWnd
    // through single inheritance).
    CWnd edit;
    // A real window is needed here because the look finds out whether the edit is disabled from
    // the window, and the table has no answer for that. It has no parent and is not made visible.
    // If creation fails the test stops, as the disabled case would mean nothing.
    ASSERT_TRUE(edit.CreateEx(0, L"EDIT", L"", WS_POPUP, CRect(0, 0, 40, 20), nullptr, 0));
    // The address of a plain CWnd in a CZaraEdit pointer. This works as long as the pointer is
    // only handed on: pfnEditWnd casts it back to CWnd before it is used, and no member of
    // CZaraEdit may be reached through it.
    CZaraEdit* pEdit = reinterpret_cast<CZaraEdit*>(&edit);
    // Image and text colour do not change together: hot takes the highlighted text, while pressed
    // takes image 2 with the ordinary bar text. The last case is disabled and highlighted at once
    // and shows that disabled wins in the image, the text and the background.
    struct Case {
        CZaraVisualManager::ButtonState state;
        BOOL bDisabled;
        int nImage;
        COLORREF clrText;
    };
    const Case cases[] = {
        {CZaraVisualManager::BtnStateRegular, FALSE, 0, g_globalData.m_clrBarText},
        {CZaraVisualManager::BtnStateHighlighted, FALSE, 1, m_look.m_clrRibbonBarBtnTextHighlighted},
        {CZaraVisualManager::BtnStatePressed, FALSE, 2, g_globalData.m_clrBarText},
        // A disabled edit's button: the button face under the disabled image.
        {CZaraVisualManager::BtnStateHighlighted, TRUE, 6, m_look.m_clrRibbonBarBtnTextDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nImage);
        // Sets the window's own state, which is where the look reads disabled from.
        edit.EnableWindow(!c.bDisabled);
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawBrowseButton(pDC, rect, pEdit, c.state, clrText); },
                   [&](CDC* pDC) {
                       // The background has to go in before the image, or it would cover it. An
                       // enabled edit's button lies on the window colour.
                       pDC->FillRect(rect, c.bDisabled ? &g_globalData.m_brBtnFace : &g_globalData.m_brWindow);
                       m_look.m_ctrlRibbonBtnPush.Draw(pDC, rect, c.nImage);
                   });
        EXPECT_EQ(c.clrText, clrText);
    }
    // Destroyed before the second half, which works with a placeholder edit and needs no window.
    edit.DestroyWindow();
    // An edit that does not follow the look gets the 2003 look's button.
    s_button.bBoxed = FALSE;
    CZaraVisualManager2003 base(TRUE);
    // A look built directly has to be told to read the system colours before its drawing and text
    // colours can serve as a reference.
    base.OnUpdateSystemColors();
    COLORREF clrLook = 0, clrBase = 0;
    DibCanvas a(40, 40, kBack), b(40, 40, kBack);
    m_look.OnDrawBrowseButton(&a.DC(), rect, Object<CZaraEdit>(), CZaraVisualManager::BtnStateHighlighted, clrLook);
    base.OnDrawBrowseButton(&b.DC(), rect, Object<CZaraEdit>(), CZaraVisualManager::BtnStateHighlighted, clrBase);
    // With bBoxed FALSE the 2007 look must hand the call on, so the text colour it answers is the
    // one the 2003 look gives for the same highlighted state.
    EXPECT_EQ(clrBase, clrLook);
}

TEST_F(Look2007Controls, SpinButtonsShowPressedAndHotInTheComboButtonColours)
{
    const CZaraVisualManager2007::ButtonColors& trio = m_look.m_clrComboBtn;
    // Draws the expected single button: a one pixel border, the gradient inside it, then the
    // arrow. A border colour of -1 means that the trio has none, and the gradient then covers the
    // full rectangle. The rectangle is passed by value because it is shrunk by the border; the
    // arrow is placed in what remains.
    auto fill = [&](CDC* pDC, CRect rect, int nTrio, int nGlyph, int nGlyphState) {
        const COLORREF clrBorder = trio.m_clrBorder[nTrio];
        if (clrBorder != (COLORREF)-1) {
            pDC->Draw3dRect(rect, clrBorder, clrBorder);
            rect.DeflateRect(1, 1);
        }
        CZaraDrawManager(*pDC).FillGradient(rect, trio.m_clrStart[nTrio], trio.m_clrFinish[nTrio], TRUE);
        MenuGlyphSet::Draw(pDC, nGlyph, rect, nGlyphState);
    };
    const CRect rect(4, 4, 24, 36);
    // The 32 pixels of height are split in the middle: 4 + 32 / 2 = 20.
    const CRect rectUp(4, 4, 24, 20), rectDown(4, 20, 24, 36);
    using V = CZaraVisualManager2007;
    // nState is a set of bits: 1 first pressed, 2 second pressed, 4 first hot, 8 second hot, 0x10
    // disabled. So 1 | 8 gives the pressed trio above and the highlighted one below. In the last
    // case the pressed bit is set along with 0x10, and both halves still take the disabled trio
    // and a grey arrow.
    struct Case {
        const char* name;
        int nState;
        BOOL bHorz;
        int nFirst, nSecond;  // trios
        int nGlyphState;
    };
    const Case cases[] = {
        {"idle", 0, FALSE, V::BtnNormal, V::BtnNormal, MenuGlyphSet::StateBlack},
        {"first pressed, second hot", 1 | 8, FALSE, V::BtnPressed, V::BtnHighlighted, MenuGlyphSet::StateBlack},
        {"second pressed, first hot", 2 | 4, FALSE, V::BtnHighlighted, V::BtnPressed, MenuGlyphSet::StateBlack},
        {"disabled", 0x10 | 1, FALSE, V::BtnDisabled, V::BtnDisabled, MenuGlyphSet::StateGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSame([&](CDC* pDC) { m_look.OnDrawSpinButtons(pDC, rect, c.nState, FALSE, nullptr); },
                   [&](CDC* pDC) {
                       fill(pDC, rectUp, c.nFirst, MenuGlyphSet::IdArrowUp, c.nGlyphState);
                       fill(pDC, rectDown, c.nSecond, MenuGlyphSet::IdArrowDown, c.nGlyphState);
                   });
    }
    // Horizontal: the first button is the right half.
    const CRect rectH(4, 4, 36, 20);
    // State 1 presses the first button, which here is the right one from 20 to 36 with the right
    // arrow; the left one stays normal.
    ExpectSame([&](CDC* pDC) { m_look.OnDrawSpinButtons(pDC, rectH, 1, TRUE, nullptr); },
               [&](CDC* pDC) {
                   fill(pDC, CRect(20, 4, 36, 20), V::BtnPressed, MenuGlyphSet::IdArrowRight, MenuGlyphSet::StateBlack);
                   fill(pDC, CRect(4, 4, 20, 20), V::BtnNormal, MenuGlyphSet::IdArrowLeft, MenuGlyphSet::StateBlack);
               });
}

TEST_F(Look2007Controls, EditClearAndDateTimeDropButtons)
{
    // Starts at 6 and not at the edge, because the clear button's image reaches one pixel above
    // and below this rectangle and has to fit on the canvas.
    const CRect rect(4, 6, 24, 26);
    // Being hot decides whether there is an image at all: 1 when hot, 2 when also pushed. Pushed
    // without the mouse looks the same as idle.
    struct Clear {
        BOOL bHot, bPushed;
        int nImage;  // -1: the edit colour only
    };
    const Clear clears[] = {{FALSE, FALSE, -1}, {FALSE, TRUE, -1}, {TRUE, FALSE, 1}, {TRUE, TRUE, 2}};
    for (const Clear& c : clears) {
        SCOPED_TRACE(c.nImage);
        s_button.bHot = c.bHot;
        s_button.bPushed = c.bPushed;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawEditClearButton(pDC, Object<CWnd>(), rect); },
                   [&](CDC* pDC) {
                       // The edit colour fills exactly the given rectangle. The image that follows
                       // is one pixel taller at the top and at the bottom: 6 to 26 becomes 5 to
                       // 27.
                       pDC->FillSolidRect(rect, m_look.m_clrRibbonEdit);
                       if (c.nImage >= 0)
                           m_look.m_ctrlRibbonComboBoxBtn.Draw(pDC, CRect(4, 5, 24, 27), c.nImage);
                   });
    }

    // The date-time drop button: the combo button's trio by state, its arrow.
    using V = CZaraVisualManager2007;
    // Disabled comes before pressed, and pressed before highlighted. The case with both pressed
    // and highlighted takes the pressed trio, and the one with the three flags set takes the
    // disabled trio and the grey arrow.
    struct Drop {
        BOOL bDisabled, bPressed, bHighlighted;
        int nTrio, nGlyphState;
    };
    const Drop drops[] = {{FALSE, FALSE, FALSE, V::BtnNormal, MenuGlyphSet::StateBlack},
                          {FALSE, FALSE, TRUE, V::BtnHighlighted, MenuGlyphSet::StateBlack},
                          {FALSE, TRUE, TRUE, V::BtnPressed, MenuGlyphSet::StateBlack},
                          {TRUE, TRUE, TRUE, V::BtnDisabled, MenuGlyphSet::StateGray}};
    for (const Drop& c : drops) {
        SCOPED_TRACE(c.nTrio);
        ExpectSame([&](CDC* pDC) { m_look.OnDrawDateTimeDropButton(pDC, rect, c.bDisabled, c.bPressed, c.bHighlighted, nullptr); },
                   [&](CDC* pDC) {
                       const V::ButtonColors& trio = m_look.m_clrComboBtn;
                       CRect r = rect;
                       // The same build as a spin button: the border is skipped when its colour is
                       // -1, and the gradient and arrow stay inside it when there is one.
                       if (trio.m_clrBorder[c.nTrio] != (COLORREF)-1) {
                           pDC->Draw3dRect(r, trio.m_clrBorder[c.nTrio], trio.m_clrBorder[c.nTrio]);
                           r.DeflateRect(1, 1);
                       }
                       CZaraDrawManager(*pDC).FillGradient(r, trio.m_clrStart[c.nTrio], trio.m_clrFinish[c.nTrio], TRUE);
                       MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, r, c.nGlyphState);
                   });
    }
}

// ---- scroll bars, status bar, tooltips

TEST_F(Look2007Controls, ScrollBarPartsFromTheSecondSet)
{
    // Without a bar, or a bar of the default visual style: the second set.
    const int kHorz = 1, kVert = 3;
    // The renderer arrays hold two sets for each direction, horizontal at 0 and 1, vertical at 2
    // and 3. The second set is therefore 1 and 3. Both drawings of a case are stored as functions
    // and run later in the loop.
    struct Case {
        const char* name;
        Draw drawn, expected;
    };
    // Both bars are 17 pixels thick. Thumbs and buttons are drawn one pixel in on each long side,
    // so 10 to 27 becomes 11 to 26, while the background takes the full rectangle.
    const CRect rectH(2, 10, 38, 27), rectV(10, 2, 27, 38);
    const std::vector<Case> cases = {
        {"background, pressed",
         [&](CDC* p) { m_look.OnScrollBarFillBackground(p, nullptr, rectH, TRUE, FALSE, TRUE, TRUE, FALSE); },
         [&](CDC* p) { m_look.m_ctrlScrollBar_Back[kHorz].Draw(p, rectH, 1); }},
        {"vertical thumb, hot",
         [&](CDC* p) { m_look.OnScrollBarDrawThumb(p, nullptr, rectV, FALSE, TRUE, FALSE, FALSE); },
         [&](CDC* p) {
             // The bar's background goes in first at its normal image, whatever the thumb's own
             // state; it shows on the long sides, where the thumb is inset.
             m_look.m_ctrlScrollBar_Back[kVert].Draw(p, rectV, 0);
             const CRect r(11, 2, 26, 38);
             m_look.m_ctrlScrollBar_ThumbBack[kVert].Draw(p, r, 1);
             // The grip is centred in the thumb's rectangle moved by one pixel right and down:
             // (11, 2, 26, 38) becomes (12, 3, 27, 39). Its image follows the thumb's state, here
             // 1 for hot.
             m_look.m_ctrlScrollBar_ThumbIcon[kVert].FillInterior(p, CRect(12, 3, 27, 39), 1, 1, 1);
         }},
        {"thumb too small for its grip",
         [&](CDC* p) { m_look.OnScrollBarDrawThumb(p, nullptr, CRect(2, 10, 12, 27), TRUE, FALSE, TRUE, FALSE); },
         [&](CDC* p) {
             m_look.m_ctrlScrollBar_Back[kHorz].Draw(p, CRect(2, 10, 12, 27), 0);
             // The thumb is 10 pixels long, too short for the grip, so the icon is left out. Image
             // 2 is the pressed one. The hot flag is FALSE in this case, so a thumb held while the
             // mouse has left it still looks pressed.
             m_look.m_ctrlScrollBar_ThumbBack[kHorz].Draw(p, CRect(2, 11, 12, 26), 2);
         }},
        {"disabled thumb: the background only",
         [&](CDC* p) { m_look.OnScrollBarDrawThumb(p, nullptr, rectH, TRUE, TRUE, TRUE, TRUE); },
         [&](CDC* p) { m_look.m_ctrlScrollBar_Back[kHorz].Draw(p, rectH, 0); }},
        {"first horizontal button, pressed",
         [&](CDC* p) { m_look.OnScrollBarDrawButton(p, nullptr, rectH, TRUE, TRUE, TRUE, TRUE, FALSE); },
         [&](CDC* p) {
             m_look.m_ctrlScrollBar_Back[kHorz].Draw(p, rectH, 0);
             const CRect r(2, 11, 38, 26);
             // Button images seen in these tests: 0 idle, 1 idle in an active bar, 3 pressed. This
             // case is hot and pressed at once, and pressed wins.
             m_look.m_ctrlScrollBar_Item[kHorz].Draw(p, r, 3);
             MenuGlyphSet::Draw(p, MenuGlyphSet::IdArrowLeftTab3d, r, MenuGlyphSet::StateBlack2);
         }},
        {"second vertical button of an active bar",
         [&](CDC* p) {
             // Set inside the function and not before the table, because the cases are run one
             // after another in the loop; it has to hold for this drawing alone. The bar must be a
             // non-null placeholder here, since the other cases with nullptr have no bar to ask
             // about.
             s_button.bBarActive = TRUE;
             m_look.OnScrollBarDrawButton(p, Object<CZaraScrollBar>(), rectV, FALSE, FALSE, FALSE, FALSE, FALSE);
             // Cleared straight away, as s_button is shared with the cases and drawings that
             // follow.
             s_button.bBarActive = FALSE;
         },
         [&](CDC* p) {
             m_look.m_ctrlScrollBar_Back[kVert].Draw(p, rectV, 0);
             const CRect r(11, 2, 26, 38);
             m_look.m_ctrlScrollBar_Item[kVert].Draw(p, r, 1);
             MenuGlyphSet::Draw(p, MenuGlyphSet::IdArrowDownLarge, r, MenuGlyphSet::StateBlack2);
         }},
        {"disabled button: back and a grey arrow",
         [&](CDC* p) { m_look.OnScrollBarDrawButton(p, nullptr, rectV, FALSE, TRUE, FALSE, TRUE, TRUE); },
         [&](CDC* p) {
             m_look.m_ctrlScrollBar_Back[kVert].Draw(p, rectV, 0);
             // A disabled button has no button image, and its arrow is placed in the full
             // rectangle, not in the one inset by a pixel. The hot flag of the call has no effect.
             MenuGlyphSet::Draw(p, MenuGlyphSet::IdArrowUpLarge, rectV, MenuGlyphSet::StateGray);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSame(c.drawn, c.expected);
    }
}

// A bar of visual style 2 takes the first set; in the black style its idle
// arrows are light grey (not those of the second set, nor of an active bar).
TEST_F(Look2007Controls, ScrollBarOfVisualStyleTwoTakesTheFirstSet)
{
    // Within a direction the first set comes directly before the second: 0 and 1 horizontal, 2 for
    // the first vertical one.
    const int kHorz1 = 0, kHorz2 = 1, kVert1 = 2;
    const CRect rectH(2, 10, 38, 27), rectV(10, 2, 27, 38);
    const CRect rectHInner(2, 11, 38, 26);
    // Three conditions are needed together for the light grey arrow: visual style 2, the black
    // style and an idle bar. Each of the other cases drops at least one of them and expects the
    // normal black arrow.
    struct Case {
        const char* name;
        int nBarStyle;
        BOOL bBlack, bActive;
        int nSet;         // the renderers' index
        int nItemState;
        int nGlyphState;
    };
    const Case cases[] = {
        {"style 2, idle", 2, FALSE, FALSE, kHorz1, 0, MenuGlyphSet::StateBlack2},
        {"style 2, black, idle: light arrows", 2, TRUE, FALSE, kHorz1, 0, MenuGlyphSet::StateLtGray},
        {"style 2, black, active", 2, TRUE, TRUE, kHorz1, 1, MenuGlyphSet::StateBlack2},
        {"style 1, black, idle", 1, TRUE, FALSE, kHorz2, 0, MenuGlyphSet::StateBlack2},
    };
    // SetStyle changes a static setting that outlives the test. The guard puts the blue style back
    // on leaving the scope, also when one of the ASSERT lines in the loop returns early.
    ScopedRestore restoreStyle([] { CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the drawing, since the look asks for the bar's visual style while it picks
        // the set.
        s_button.nBarStyle = c.nBarStyle;
        s_button.bBarActive = c.bActive;
        // The current look is not a 2007 one: only the index changes.
        ASSERT_TRUE(CZaraVisualManager2007::SetStyle(c.bBlack ? CZaraVisualManager2007::StyleBlack
                                                              : CZaraVisualManager2007::StyleBlue));
        // Changing the index must leave this look's images loaded. Otherwise nothing would be
        // drawn on either side and the comparison would prove nothing.
        ASSERT_TRUE(m_look.IsStyleLoaded());
        ExpectSame(
            [&](CDC* p) {
                m_look.OnScrollBarDrawButton(p, Object<CZaraScrollBar>(), rectH, TRUE, FALSE, FALSE, TRUE, FALSE);
            },
            [&](CDC* p) {
                // The background uses image 0 of the chosen set in every case; what an active bar
                // changes is the image of the button.
                m_look.m_ctrlScrollBar_Back[c.nSet].Draw(p, rectH, 0);
                m_look.m_ctrlScrollBar_Item[c.nSet].Draw(p, rectHInner, c.nItemState);
                MenuGlyphSet::Draw(p, MenuGlyphSet::IdArrowLeftTab3d, rectHInner, c.nGlyphState);
            });
    }
    // The thumb and the background of a style-2 bar come from the first set too.
    s_button.nBarStyle = 2;
    ExpectSame([&](CDC* p) { m_look.OnScrollBarFillBackground(p, Object<CZaraScrollBar>(), rectV, FALSE, FALSE,
                                                               TRUE, TRUE, FALSE); },
               [&](CDC* p) { m_look.m_ctrlScrollBar_Back[kVert1].Draw(p, rectV, 1); });
    // Pressed without hot, so thumb and grip take image 2, as with the second set.
    ExpectSame([&](CDC* p) { m_look.OnScrollBarDrawThumb(p, Object<CZaraScrollBar>(), rectV, FALSE, FALSE, TRUE,
                                                          FALSE); },
               [&](CDC* p) {
                   m_look.m_ctrlScrollBar_Back[kVert1].Draw(p, rectV, 0);
                   const CRect r(11, 2, 26, 38);
                   m_look.m_ctrlScrollBar_ThumbBack[kVert1].Draw(p, r, 2);
                   m_look.m_ctrlScrollBar_ThumbIcon[kVert1].FillInterior(p, CRect(12, 3, 27, 39), 1, 1, 2);
               });
}

TEST_F(Look2007Controls, StatusBarBackgroundAndTooltipsFromTheStyle)
{
    // The value -1 stands for a colour the style did not set. The checks below need a real one, or
    // they would compare something other than the style's background.
    ASSERT_NE((COLORREF)-1, m_look.m_clrMainClientArea);
    DibCanvas canvas(20, 20, kBack);
    EXPECT_TRUE(m_look.OnDrawStatusBarBackground(&canvas.DC(), nullptr, CRect(0, 0, 20, 20)));
    // A pixel in the middle is enough because the background is a single colour.
    EXPECT_EQ(m_look.m_clrMainClientArea, canvas.Pixel(10, 10));
    EXPECT_EQ(m_look.m_clrMainClientArea, m_look.GetStatusBarBackgroundColor(nullptr));

    CZaraToolTipParams params;
    // Remembers whether the style brought tooltip parameters, because the test accepts both cases:
    // with them the call must answer TRUE and give the style's fill, without them it must answer
    // what the 2003 look does.
    const BOOL bRead = m_look.m_bToolTipParams;
    CZaraVisualManager2003 base(TRUE);
    base.OnUpdateSystemColors();
    // The reference for the fallback, read from a separate 2003 look along with its return value.
    CZaraToolTipParams baseParams;
    const BOOL bBase = base.GetToolTipParams(baseParams, nullptr);
    EXPECT_EQ(bRead ? TRUE : bBase, m_look.GetToolTipParams(params, nullptr));
    if (bRead) {
        EXPECT_EQ(m_look.m_ToolTipParams.m_clrFill, params.m_clrFill);
    }
    // Without a TOOLTIP section: the 2003 look's.
    m_look.m_bToolTipParams = FALSE;
    // A fresh object, so the fill read from the style a moment ago cannot stand in for the
    // fallback's.
    CZaraToolTipParams fallback;
    EXPECT_EQ(bBase, m_look.GetToolTipParams(fallback, nullptr));
    EXPECT_EQ(baseParams.m_clrFill, fallback.m_clrFill);
}

// ---- without a style

TEST_F(Look2007Controls, WithoutAStyleTheControlsAreThe2003LooksAndScrollBarsDrawNothing)
{
    using look2007_test::GuardCall;
    // Wraps calls that return nothing, so they fit a table whose entries give back a COLORREF; for
    // these the drawing is what gets compared.
    auto none = [](auto f) { return look2007_test::DrawOnly(f); };
    const CRect rect(2, 2, 38, 30);
    // Every entry takes the look as a CZaraVisualManager2003 reference, so one function can be run
    // on both looks and reach the 2007 overrides through the virtual call. Results of other types
    // are cast to COLORREF, and colours handed back through an argument are returned, so that they
    // are compared too.
    const std::vector<GuardCall> calls = {
        {"status background",
         [&](CZaraVisualManager2003& l, CDC* p) { return (COLORREF)l.OnDrawStatusBarBackground(p, nullptr, rect); }},
        {"status colour", [&](CZaraVisualManager2003& l, CDC*) { return l.GetStatusBarBackgroundColor(nullptr); }},
        {"check size", [&](CZaraVisualManager2003& l, CDC*) { return (COLORREF)l.GetCheckRadioDefaultSize().cx; }},
        {"check box",
         [&](CZaraVisualManager2003& l, CDC* p) { return (COLORREF)l.DrawCheckBox(p, rect, TRUE, 1, TRUE, FALSE); }},
        {"radio",
         [&](CZaraVisualManager2003& l, CDC* p) { return (COLORREF)l.DrawRadioButton(p, rect, TRUE, TRUE, TRUE, FALSE); }},
        {"push button",
         [&](CZaraVisualManager2003& l, CDC* p) {
             // Starts at a known value, so both looks give the same result should a call leave it
             // untouched.
             COLORREF clr = 0;
             l.OnDrawPushButton(p, rect, Object<CZaraButton>(), clr);
             return clr;
         }},
        {"browse button",
         [&](CZaraVisualManager2003& l, CDC* p) {
             COLORREF clr = 0;
             l.OnDrawBrowseButton(p, rect, nullptr, CZaraVisualManager::BtnStateHighlighted, clr);
             return clr;
         }},
        {"spin", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnDrawSpinButtons(p, rect, 1 | 8, FALSE, nullptr); })},
        {"clear button", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnDrawEditClearButton(p, Object<CWnd>(), rect); })},
        {"date-time drop button", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawDateTimeDropButton(p, rect, FALSE, TRUE, TRUE, nullptr);
         })},
        {"list item extra height", [&](CZaraVisualManager2003& l, CDC*) { return (COLORREF)l.GetListBoxItemExtraHeight(nullptr); }},
        {"list item", [&](CZaraVisualManager2003& l, CDC* p) { return l.OnFillListBoxSelectedItem(p, nullptr, 0, rect, TRUE, TRUE); }},
        {"combo item", [&](CZaraVisualManager2003& l, CDC* p) { return l.OnFillComboBoxItem(p, nullptr, 0, rect, TRUE, TRUE); }},
        {"list background", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnFillListBoxBackground(p, nullptr, rect, TRUE); })},
        {"list control brush", [&](CZaraVisualManager2003& l, CDC*) { return (COLORREF)(UINT_PTR)l.GetListCtrlBackgroundBrush(nullptr); }},
        {"list control text", [&](CZaraVisualManager2003& l, CDC*) { return l.GetListCtrlTextColor(nullptr); }},
        {"property list", [&](CZaraVisualManager2003& l, CDC*) { return l.GetPropertyListColor(nullptr); }},
        {"property list text", [&](CZaraVisualManager2003& l, CDC*) { return l.GetPropertyListTextColor(nullptr); }},
        {"selected property list item",
         [&](CZaraVisualManager2003& l, CDC*) { return l.GetPropertyListColor(nullptr, TRUE, TRUE, FALSE); }},
        {"selected property list text",
         [&](CZaraVisualManager2003& l, CDC*) { return l.GetPropertyListTextColor(nullptr, TRUE, TRUE, FALSE); }},
        {"spin colour", [&](CZaraVisualManager2003& l, CDC*) { return l.GetSpinButtonColor(nullptr, TRUE); }},
        {"spin text", [&](CZaraVisualManager2003& l, CDC*) { return l.GetSpinButtonTextColor(nullptr, TRUE); }},
        {"dialog bar", [&](CZaraVisualManager2003& l, CDC* p) { return (COLORREF)l.OnFillDialogBar(p, nullptr, rect); }},
        {"dialog menu image", [&](CZaraVisualManager2003& l, CDC*) { return (COLORREF)l.GetDialogMenuImageIndex(TRUE, FALSE, TRUE, FALSE); }},
        {"menu label", [&](CZaraVisualManager2003& l, CDC* p) { return l.OnDrawMenuLabel(p, rect); }},
        {"popup background", [&](CZaraVisualManager2003& l, CDC* p) { return (COLORREF)l.OnFillPopupWindowBackground(p, rect); }},
        {"popup caption text", [&](CZaraVisualManager2003& l, CDC*) { return l.GetPopupWindowCaptionTextColor(nullptr, TRUE); }},
        {"calendar", [&](CZaraVisualManager2003& l, CDC*) {
             ZaraCalendarColors colors;
             l.GetCalendarColors(nullptr, colors);
             // Folds the first four colours, those the styled 2007 look replaces, into the single
             // value an entry can return.
             return colors.clr[0] ^ colors.clr[1] ^ colors.clr[2] ^ colors.clr[3];
         }},
        {"calculator button", [&](CZaraVisualManager2003& l, CDC* p) {
             return (COLORREF)l.OnFillCalculatorButton(p, rect, nullptr, CZaraVisualManager::BtnStateHighlighted);
         }},
        {"calculator display", [&](CZaraVisualManager2003& l, CDC* p) {
             return (COLORREF)l.OnDrawCalculatorDisplay(p, rect, L"12", FALSE, nullptr);
         }},
        {"calculator text", [&](CZaraVisualManager2003& l, CDC*) { return l.GetCalculatorButtonTextColor(FALSE, 5); }},
        {"slider channel", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnDrawSliderChannel(p, nullptr, FALSE, CRect(2, 15, 38, 19), FALSE); })},
        {"slider thumb", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawSliderThumb(p, nullptr, CRect(10, 5, 21, 27), TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE);
         })},
    };
    // The callback resets the answers and makes the buttons hot. The lit state is where the two
    // looks would differ most readily if an override did not step aside.
    look2007_test::ExpectSameAs2003(calls, CSize(40, 40), [](CZaraVisualManager2003&) {
        s_button = ButtonState();
        s_button.bHot = TRUE;
    });
    // The scroll bars draw themselves: the look leaves the canvas alone.
    look2007_test::RestoreLooks();
    // Points the style search at a module that does not hold the look's styles, so loading fails
    // and the new look below is left without one.
    CZaraVisualManager2007::SetResourceHandle(::GetModuleHandleW(L"kernel32.dll"));
    CZaraVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();
    // The precondition of the blank canvas: with a style active, the three calls below would draw.
    ASSERT_FALSE(look.IsStyleActive());
    DibCanvas canvas(40, 40, kBack);
    look.OnScrollBarDrawThumb(&canvas.DC(), nullptr, rect, TRUE, TRUE, FALSE, FALSE);
    look.OnScrollBarDrawButton(&canvas.DC(), nullptr, rect, TRUE, TRUE, FALSE, TRUE, FALSE);
    look.OnScrollBarFillBackground(&canvas.DC(), nullptr, rect, TRUE, FALSE, TRUE, TRUE, FALSE);
    // Not one pixel may differ from the background the canvas was made with, after a thumb, a
    // button and a background have been asked for.
    EXPECT_EQ(0, canvas.CountNot(kBack, 0));
}

// ---- lists, dialogs, popups, calculator and sliders

TEST_F(Look2007Controls, ListAndComboItemsFromTheSmallButtonImage)
{
    CZaraControlRenderer& button = m_look.m_ctrlRibbonBtn[0];
    const CRect& corners = button.GetParams().Corners;
    const CZaraVisualManager2007::ButtonColors& edit = m_look.m_clrRibbonComboBtn;
    const COLORREF clrBorderPressed = m_look.m_clrComboBtn.m_clrBorder[CZaraVisualManager2007::BtnPressed];
    const int H = CZaraVisualManager2007::BtnHighlighted;
    // An item high enough for the image's corners is drawn from it: 1 selected and focused, 2
    // selected, 0 focused only. A lower one is a flat rectangle with a border. Selected, it takes
    // the highlighted start colour and the pressed combo border; otherwise it takes the finish
    // colour with the start colour as its border.
    struct Case {
        const char* name;
        int nHeight;
        BOOL bFocused, bSelected;
        int nImage;          // -1: flat
        COLORREF clrFill, clrBorder;
    };
    // The item loses one pixel at the top and one at the bottom before its height is compared.
    // With corners of 3 and 3 this gives 7, which shrinks to 5 and is less than the 6 the corners
    // need.
    const int nLow = corners.top + corners.bottom + 1;  // shrinks by 2 below the corners
    const Case cases[] = {
        {"selected and focused", 24, TRUE, TRUE, 1, 0, 0},
        {"selected", 24, FALSE, TRUE, 2, 0, 0},
        {"focused only", 24, TRUE, FALSE, 0, 0, 0},
        {"low and selected: flat", nLow, TRUE, TRUE, -1, edit.m_clrStart[H], clrBorderPressed},
        {"low: flat", nLow, FALSE, FALSE, -1, edit.m_clrFinish[H], edit.m_clrStart[H]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect rect(2, 4, 38, 4 + c.nHeight);
        CRect inner = rect;
        // A list item leaves one row free above and below. The combo items further down fill their
        // full rectangle.
        inner.DeflateRect(0, 1);
        COLORREF clrText = 0;
        // The text colour is caught inside the drawing because the one call does both. The last
        // argument is true for image 0 alone, which is transparent and leaves the canvas as it
        // was.
        ExpectSame([&](CDC* pDC) { clrText = m_look.OnFillListBoxSelectedItem(pDC, nullptr, 0, rect, c.bFocused, c.bSelected); },
                   [&](CDC* pDC) {
                       if (c.nImage >= 0)
                           button.Draw(pDC, inner, c.nImage);
                       else
                           CZaraDrawManager(*pDC).DrawRect(inner, c.clrFill, c.clrBorder);
                   },
                   CSize(40, 40), c.nImage == 0);
        // The text colour is the same in all five cases, for image and flat items alike.
        EXPECT_EQ(m_look.m_clrToolBarBtnTextHighlighted, clrText);
    }
    // A combo list item: idle on the window colour; lit from the image.
    const CRect rect(2, 4, 38, 4 + button.GetParams().ImageRect.Height());
    // Neither focused nor selected: the item is painted in the window colour, not left as the
    // canvas was, and answers the window's text colour.
    DibCanvas idle(40, 40, kBack);
    EXPECT_EQ(g_globalData.m_clrWindowText, m_look.OnFillComboBoxItem(&idle.DC(), nullptr, 0, rect, FALSE, FALSE));
    EXPECT_EQ(g_globalData.m_clrWindow, idle.Pixel(20, 10));
    // Focused only: image 0, transparent in our styles, so the canvas stays.
    ExpectSame([&](CDC* pDC) { m_look.OnFillComboBoxItem(pDC, nullptr, 0, rect, TRUE, FALSE); },
               [&](CDC* pDC) { button.Draw(pDC, rect, 0); }, CSize(40, 40), true);
    // Focused and selected takes image 1, as in a list box, but without the inset.
    ExpectSame([&](CDC* pDC) { m_look.OnFillComboBoxItem(pDC, nullptr, 0, rect, TRUE, TRUE); },
               [&](CDC* pDC) { button.Draw(pDC, rect, 1); });
}

// A disabled list item is drawn in the edit button's disabled colours and
// answers the disabled text colour, whatever its selection.
TEST_F(Look2007Controls, DisabledListItemTakesTheDisabledColours)
{
    CZaraVisualManager2007::ButtonColors& edit = m_look.m_clrRibbonComboBtn;
    const int D = CZaraVisualManager2007::BtnDisabled;
    // Colours made up for the test, so that the disabled fill and border can be told from the
    // other entries of the trio.
    edit.m_clrStart[D] = RGB(201, 202, 203);
    edit.m_clrBorder[D] = RGB(90, 91, 92);
    // Item 3 is the disabled one. The entry can be assigned now because the look reads the
    // installed table by address.
    m_table.pfnIsListBoxItemEnabled = [](CWnd*, int nItem) -> BOOL { return nItem != 3; };
    const CRect rect(2, 4, 38, 28);
    CRect inner = rect;
    inner.DeflateRect(0, 1);
    // Focus is TRUE in both rounds, so neither focus nor selection may bring the lit image back.
    for (BOOL bSelected : {FALSE, TRUE}) {
        SCOPED_TRACE(bSelected ? "selected" : "not selected");
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) { clrText = m_look.OnFillListBoxSelectedItem(pDC, nullptr, 3, rect, TRUE, bSelected); },
                   [&](CDC* pDC) { CZaraDrawManager(*pDC).DrawRect(inner, edit.m_clrStart[D], edit.m_clrBorder[D]); });
        EXPECT_EQ(m_look.m_clrToolBarBtnTextDisabled, clrText);
    }
    // An enabled item of the same list keeps the image.
    DibCanvas enabled(40, 40, kBack);
    // The answer depends on the item's number and not on the list, so item 2 drawn focused and
    // selected still gets the highlighted text.
    EXPECT_EQ(m_look.m_clrToolBarBtnTextHighlighted,
              m_look.OnFillListBoxSelectedItem(&enabled.DC(), nullptr, 2, rect, TRUE, TRUE));
}

TEST_F(Look2007Controls, CalculatorButtonImageByCommandAndState)
{
    // Three images for idle keys by kind of command, then one for hot and one for pressed. The
    // indexes up to 4 below need all five.
    ASSERT_EQ(5, m_look.m_ctrlCalcBtn.GetImageCount());
    using V = CZaraVisualManager;
    // Idle keys go by command: 17 and 20 take image 0, 1, 16, 50 and 59 take image 1, and 100
    // takes image 2. The step lies between 16 and 17. A hot key takes 3 and a pressed one 4
    // whatever the command. The text colour follows the command alone: pressed 100 keeps the
    // number colour and hot 5 the extended one.
    struct Case {
        V::ButtonState state;
        UINT nCmd;
        int nImage;
        COLORREF clrText;
    };
    const COLORREF clrNumber = m_look.m_clrCalcTextNumber, clrExtended = m_look.m_clrCalcTextExtended;
    const Case cases[] = {
        {V::BtnStateRegular, 20, 0, clrNumber},      {V::BtnStateRegular, 1, 1, clrExtended},
        {V::BtnStateRegular, 16, 1, clrExtended},    {V::BtnStateRegular, 17, 0, clrNumber},
        {V::BtnStateRegular, 50, 1, clrExtended},    {V::BtnStateRegular, 59, 1, clrExtended},
        {V::BtnStateRegular, 100, 2, clrNumber},     {V::BtnStatePressed, 100, 4, clrNumber},
        {V::BtnStateHighlighted, 5, 3, clrExtended},
    };
    const CRect rect(2, 2, 32, 26);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.nCmd << " state " << (int)c.state);
        ExpectSame([&](CDC* pDC) { m_look.OnFillCalculatorButton(pDC, rect, nullptr, c.state, c.nCmd); },
                   [&](CDC* pDC) { m_look.m_ctrlCalcBtn.Draw(pDC, rect, c.nImage); });
        // The state is not passed, so the text of a key does not change when it is hot or pressed.
        EXPECT_EQ(c.clrText, m_look.GetCalculatorButtonTextColor(FALSE, c.nCmd));
    }
    // The first argument marks a user command and comes before the number: command 5 would
    // otherwise have the extended colour.
    EXPECT_EQ(m_look.m_clrCalcTextUser, m_look.GetCalculatorButtonTextColor(TRUE, 5));

    // The display: the edit colours from the bottom up, framed.
    DibCanvas display(40, 40, kBack);
    m_look.OnDrawCalculatorDisplay(&display.DC(), CRect(0, 0, 40, 40), L"", FALSE, nullptr);
    // Halfway up the left and right edges, columns 0 and 39 of a 40 pixel wide display, where the
    // frame runs.
    EXPECT_EQ(m_look.m_clrRibbonEditBorder, display.Pixel(0, 20));
    EXPECT_EQ(m_look.m_clrRibbonEditBorder, display.Pixel(39, 20));
}

// A calculator in a dialog of its own colours (the gradient case) is drawn
// as the 2003 look draws it, keys and display alike.
TEST_F(Look2007Controls, ADialogsPlainCalculatorIsDrawnAsThe2003LookDrawsIt)
{
    // Static, so the callback can read it without a capture.
    static BOOL s_bPlainDialog = TRUE;
    m_table.pfnIsCalculatorPlainDialog = [](CZaraCalculator*) { return s_bPlainDialog; };
    // The address of an unrelated object, good for being a non-null pointer and nothing else.
    // Whatever is called with it must not look inside the calculator.
    CZaraCalculator* pCalculator = reinterpret_cast<CZaraCalculator*>(&s_bPlainDialog);  // only passed through
    const CRect rect(2, 2, 32, 26);
    for (auto state : {CZaraVisualManager::BtnStateRegular, CZaraVisualManager::BtnStatePressed}) {
        SCOPED_TRACE((int)state);
        // The qualified call skips the virtual override and runs the 2003 code on the same object,
        // so both sides use the same colours. It leaves the command number out, while the 2007
        // call passes 20, a number key, which would take image 0 or 4 in a calculator that is not
        // plain.
        ExpectSame([&](CDC* pDC) { m_look.OnFillCalculatorButton(pDC, rect, pCalculator, state, 20); },
                   [&](CDC* pDC) { m_look.CZaraVisualManager2003::OnFillCalculatorButton(pDC, rect, pCalculator, state); });
    }
    ExpectSame([&](CDC* pDC) { m_look.OnDrawCalculatorDisplay(pDC, rect, L"12", FALSE, pCalculator); },
               [&](CDC* pDC) {
                   m_look.CZaraVisualManager2003::OnDrawCalculatorDisplay(pDC, rect, L"12", FALSE, pCalculator);
               });
    // Takes the answer out again at the end, so the plain drawing is confined to this test.
    m_table.pfnIsCalculatorPlainDialog = nullptr;
}

TEST_F(Look2007Controls, SliderThumbShapesAndChannel)
{
    // The shape is 3 for a vertical slider plus the side it points to: 0 right or bottom only, 1
    // both, 2 left or top only. A vertical thumb with both sides gives 3 + 1 = 4. The image is 0
    // idle, 1 hot, 2 hot and pressed, 3 disabled.
    struct Case {
        BOOL bVert, bLeftTop, bRightBottom, bHot, bPressed, bDisabled;
        int nShape, nImage;
    };
    const Case cases[] = {
        {FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 0, 0}, {FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, 1, 1},
        {FALSE, TRUE, FALSE, TRUE, TRUE, FALSE, 2, 2},   {TRUE, FALSE, TRUE, FALSE, FALSE, TRUE, 3, 3},
        {TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, 4, 0},   {TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, 5, 0},
    };
    const CRect rect(10, 5, 21, 27);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.nShape << " image " << c.nImage);
        ExpectSame([&](CDC* pDC) {
                       // The call takes the state flags first and the direction and sides after
                       // them, unlike the order in Case.
                       m_look.OnDrawSliderThumb(pDC, nullptr, rect, c.bHot, c.bPressed, c.bDisabled, c.bVert, c.bLeftTop,
                                                c.bRightBottom, FALSE);
                   },
                   [&](CDC* pDC) { m_look.m_ctrlSliderThumb[c.nShape].Draw(pDC, rect, c.nImage); });
    }
    // A thumb no larger than the image's edges: the 2003 look's.
    CZaraVisualManager2003 base(TRUE);
    base.OnUpdateSystemColors();
    // Four by four pixels, which leaves no room between the edges of the image.
    const CRect rectTiny(10, 5, 14, 9);
    DibCanvas a(40, 40, kBack), b(40, 40, kBack);
    m_look.OnDrawSliderThumb(&a.DC(), nullptr, rectTiny, TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE);
    base.OnDrawSliderThumb(&b.DC(), nullptr, rectTiny, TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_TRUE(SameContent(a, b));

    // Without a selection range the channel is two separator lines.
    const CRect rectChannel(2, 16, 38, 20);
    // The FALSE before the rectangle means a horizontal slider, while OnDrawSeparatorLines expects
    // TRUE for horizontal lines, so the two flags are opposite. The light pen is passed first.
    ExpectSame([&](CDC* pDC) { m_look.OnDrawSliderChannel(pDC, nullptr, FALSE, rectChannel, FALSE); },
               [&](CDC* pDC) {
                   m_look.OnDrawSeparatorLines(pDC, rectChannel, &m_look.m_penToolbarEdgeLight,
                                               &m_look.m_penMenuSeparator2, TRUE);
               });
}

// A list's own background in the bar light colour whatever the other
// flags; a selected item on the bar shadow, or on the highlighted edit
// button colour with the highlighted toolbar text while focused.
TEST_F(Look2007Controls, ListColoursByItemState)
{
    const CZaraGlobalData& g = g_globalData;
    const COLORREF clrEditHot = m_look.m_clrRibbonComboBtn.m_clrStart[CZaraVisualManager2007::BtnHighlighted];
    // If two of these colours were equal, a wrong branch would give the right value and the cases
    // could not tell them apart.
    ASSERT_NE(g.m_clrBarShadow, clrEditHot);
    ASSERT_NE(g.m_clrBarLight, clrEditHot);
    // The first flag decides whether the other two are looked at: with it FALSE, setting both
    // changes nothing. With it TRUE the second picks the lit colours, and the third makes no
    // difference, as the two cases on the bar shadow show.
    const struct {
        BOOL bFirst, bSecond, bThird;
        COLORREF clrBack, clrText;
    } cases[] = {
        {FALSE, FALSE, FALSE, g.m_clrBarLight, g.m_clrBarText},
        {FALSE, TRUE, TRUE, g.m_clrBarLight, g.m_clrBarText},
        {TRUE, FALSE, FALSE, g.m_clrBarShadow, g.m_clrBarText},
        {TRUE, FALSE, TRUE, g.m_clrBarShadow, g.m_clrBarText},
        {TRUE, TRUE, FALSE, clrEditHot, m_look.m_clrToolBarBtnTextHighlighted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bFirst << c.bSecond << c.bThird);
        EXPECT_EQ(c.clrBack, m_look.GetPropertyListColor(nullptr, c.bFirst, c.bSecond, c.bThird));
        EXPECT_EQ(c.clrText, m_look.GetPropertyListTextColor(nullptr, c.bFirst, c.bSecond, c.bThird));
    }
}

TEST_F(Look2007Controls, ListDialogPopupAndCalendarColours)
{
    const CZaraGlobalData& g = g_globalData;
    // The 4 pixels are scaled in the expectation too, so the test holds at other screen
    // resolutions.
    EXPECT_EQ(DpiScaleValue(4), m_look.GetListBoxItemExtraHeight(nullptr));
    EXPECT_EQ((HBRUSH)m_look.m_brBarLight.GetSafeHandle(), m_look.GetListCtrlBackgroundBrush(nullptr));
    EXPECT_EQ(g.m_clrBarText, m_look.GetListCtrlTextColor(nullptr));
    EXPECT_EQ(g.m_clrBarLight, m_look.GetPropertyListColor(nullptr));
    EXPECT_EQ(g.m_clrBarText, m_look.GetPropertyListTextColor(nullptr));
    // A lit spin button shares its colour with a focused selected list item, and the unlit one
    // below shares the list's own background.
    EXPECT_EQ(m_look.m_clrRibbonComboBtn.m_clrStart[CZaraVisualManager2007::BtnHighlighted],
              m_look.GetSpinButtonColor(nullptr, TRUE));
    EXPECT_EQ(g.m_clrBarLight, m_look.GetSpinButtonColor(nullptr, FALSE));
    EXPECT_EQ(m_look.m_clrToolBarBtnTextHighlighted, m_look.GetSpinButtonTextColor(nullptr, TRUE));
    EXPECT_EQ(g.m_clrBarText, m_look.GetSpinButtonTextColor(nullptr, FALSE));
    EXPECT_EQ(m_look.m_clrOutlookCaptionTextNormal, m_look.GetPopupWindowCaptionTextColor(nullptr, TRUE));

    // The dialog menu glyph's state: disabled grey, lit black, else 5. The
    // back button passes (lit, pressed, disabled, on glass); the glass flag
    // is not read.
    struct Glyph {
        BOOL bLit, bPressed, bDisabled, bOnGlass;
        int nState;
    };
    // The third case has lit, pressed and disabled together and gives 1, so disabled is decided
    // before lit. Pressed by itself stays at 5.
    const Glyph glyphs[] = {{FALSE, FALSE, FALSE, FALSE, 5}, {TRUE, FALSE, FALSE, FALSE, 0},
                            {TRUE, TRUE, TRUE, FALSE, 1},    {FALSE, TRUE, FALSE, FALSE, 5},
                            {FALSE, FALSE, TRUE, FALSE, 1},  {TRUE, FALSE, FALSE, TRUE, 0},
                            {FALSE, FALSE, FALSE, TRUE, 5}};
    for (const Glyph& c : glyphs) {
        SCOPED_TRACE(::testing::Message() << c.bLit << c.bPressed << c.bDisabled << c.bOnGlass);
        EXPECT_EQ(c.nState, m_look.GetDialogMenuImageIndex(c.bLit, c.bPressed, c.bDisabled, c.bOnGlass));
    }

    // Popup windows: dark at the bottom, light at the top.
    DibCanvas popup(20, 40, kBack);
    EXPECT_TRUE(m_look.OnFillPopupWindowBackground(&popup.DC(), CRect(0, 0, 20, 40)));
    // Compared with Near because the first and last rows of a gradient may be a step away from the
    // exact end colours.
    EXPECT_TRUE(look2007_test::Near(m_look.m_clrPopupGradientLight, popup.Pixel(10, 0)));
    EXPECT_TRUE(look2007_test::Near(m_look.m_clrPopupGradientDark, popup.Pixel(10, 39)));

    // Dialog bars take the dialog background.
    DibCanvas bar(20, 20, kBack);
    EXPECT_TRUE(m_look.OnFillDialogBar(&bar.DC(), nullptr, CRect(0, 0, 20, 20)));
    EXPECT_EQ(m_look.m_clrDlgBackColor, bar.Pixel(10, 10));

    // Menu labels: the group background, a separator along the bottom.
    DibCanvas label(40, 20, kBack);
    const COLORREF clrLabel = m_look.OnDrawMenuLabel(&label.DC(), CRect(0, 0, 40, 20));
    // The style may lack a group text colour, marked by -1; the label then answers the ordinary
    // menu text colour.
    EXPECT_EQ(m_look.m_clrMenuGroupText != (COLORREF)-1 ? m_look.m_clrMenuGroupText : m_look.m_clrMenuText, clrLabel);
    // Row 19 is the last one inside a label 20 pixels high, as the bottom of the rectangle itself
    // is not part of it.
    EXPECT_EQ(m_look.m_clrMenuSeparator2, label.Pixel(20, 19));

    // The calendar: caption bar and highlight colours, the rest the 2003 look's.
    CZaraVisualManager2003 base(TRUE);
    base.OnUpdateSystemColors();
    // Both are filled from calls with a null calendar. The base colours serve again at the end,
    // for a calendar that is not styled.
    ZaraCalendarColors colors, baseColors;
    m_look.GetCalendarColors(nullptr, colors);
    base.GetCalendarColors(nullptr, baseColors);
    EXPECT_EQ(m_look.m_clrCaptionBarBottom, colors.clr[0]);
    EXPECT_EQ(m_look.m_clrCaptionBarText, colors.clr[1]);
    EXPECT_EQ(m_look.m_clrHotBottom, colors.clr[2]);
    EXPECT_EQ(m_look.m_clrOutlookPageTextHighlighted, colors.clr[3]);

    // A calendar in the look's style: the dialog background behind the
    // controls, the toolbar's disabled text and its bottom line.
    static CWnd* s_pStyled;
    // Two objects without windows; the callback tells them apart by address, which is all that is
    // needed of them.
    CWnd styled, plain;
    s_pStyled = &styled;
    // The static pointer stands in for a capture, and it has to be set before the first call that
    // asks.
    m_table.pfnIsCalendarBarStyled = [](CWnd* p) -> BOOL { return p == s_pStyled; };
    LOGBRUSH lb = {};
    ASSERT_NE(0, m_look.GetDialogBackgroundBrush(&styled)->GetLogBrush(&lb));
    // Entry 5 is expected to match the brush that the look gives for the dialog background, so its
    // colour is read from the brush itself instead of being assumed.
    ZaraCalendarColors styledColors, plainColors;
    m_look.GetCalendarColors(&styled, styledColors);
    m_look.GetCalendarColors(&plain, plainColors);
    EXPECT_EQ(lb.lbColor, styledColors.clr[5]);
    EXPECT_EQ(m_look.m_clrToolBarBtnTextDisabled, styledColors.clr[7]);
    EXPECT_EQ(m_look.m_clrToolbarEdge, styledColors.clr[8]);
    // The plain window gets the answer FALSE from the same callback and keeps the 2003 colours in
    // entries 5 and 8, which the styled one replaces.
    EXPECT_EQ(baseColors.clr[5], plainColors.clr[5]);
    EXPECT_EQ(baseColors.clr[8], plainColors.clr[8]);
}
