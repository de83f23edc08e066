// The Office 2007 look's ribbon with the blue style loaded: each element
// drawn through a ribbon table of the test's own, compared pixel for pixel
// with the state image of the style it should show; the state tables as
// tables of cases; and with no style every override gives the 2003 look's.

#include "Look2007TestSupport.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "ZaraLookRibbonTable.h"

#include <commctrl.h>

#include <climits>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2007_ribbon_test_unit {

namespace {

using look2007_test::kBack;
using look2007_test::Near;
using look2007_test::SameContent;
// Stands for "no colour". The split-button and edit cases expect it back from OnFillRibbonButton,
// and the drawn-text record below starts from it.
const COLORREF kNoColor = (COLORREF)-1;

// What the test's ribbon answers for every element, tab and category.
zara::LookRibbonElement s_element;
// These answers are file statics because the table's callbacks are lambdas that capture nothing,
// so they can't reach the fixture. Statics outlive a test, which is why the cases call Reset
// before they set their own fields.
zara::LookRibbonTab s_tab;
zara::LookRibbonCategory s_category;
zara::LookRibbonPanel s_panel;
// Written by the pfnDrawText callback with the text colour selected in the DC at the moment the
// look hands its text over. A test can then read the colour without searching for glyph pixels.
COLORREF s_clrDrawnText = kNoColor;

// Starts from a default table and replaces six entries. The remaining entries keep what the
// default table holds, so a test that needs another one, such as pfnEditWnd, sets it on m_table
// itself.
zara::LookRibbonTable RibbonTable()
{
    zara::LookRibbonTable t;
    // The kind is ignored and the pointer is passed through unchanged, so whatever element type
    // the look asks about is answered from the same s_element.
    t.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
    // Copies the whole static and ignores which element is asked about. The state under test
    // therefore comes from s_element alone, not from the object passed to the look.
    t.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_element; };
    t.pfnGetTab = [](CZaraRibbonTab*, zara::LookRibbonTab& tab) { tab = s_tab; };
    t.pfnGetCategory = [](CZaraRibbonCategory*, zara::LookRibbonCategory& category) { category = s_category; };
    t.pfnGetPanel = [](CZaraRibbonPanel*, zara::LookRibbonPanel& panel) { panel = s_panel; };
    // Records the colour and still draws the text for real, so a canvas that receives the label
    // holds its glyphs. The result is DrawText's own, the text height.
    t.pfnDrawText = [](CZaraBaseRibbonElement*, CDC* pDC, const CString& strText, CRect rect, UINT uiFormat) {
        s_clrDrawnText = pDC->GetTextColor();
        return pDC->DrawText(strText, rect, uiFormat);
    };
    return t;
}

// Puts the test's table in place of the current ribbon table for the length of one test. The look
// under test, m_look, and the drawing helpers come from the base fixture; what the look learns
// about elements, tabs, categories and panels comes from the statics above.
class Look2007Ribbon : public look2007_test::StyledTest {
protected:
    void SetUp() override
    {
        // The address has to be taken before the next line replaces the table. In the other order
        // this would remember the test's own table, and TearDown would put back a pointer into a
        // fixture about to be destroyed.
        m_pSaved = &zara::LookRibbon();
        // The table is installed by address. One test sets pfnEditWnd on m_table after this point
        // and relies on the look seeing the change, so m_table has to stay the object in use.
        zara::SetLookRibbonTable(&m_table);
        // Clears what the previous test left in the statics, and does so before the base set-up
        // runs, so nothing done there can read old answers.
        Reset();
        look2007_test::StyledTest::SetUp();
    }
    void TearDown() override
    {
        // m_table is a member and dies with the fixture, so the earlier table must be back in
        // force before that. It goes first, ahead of the base class's own clean-up.
        zara::SetLookRibbonTable(m_pSaved);
        look2007_test::StyledTest::TearDown();
    }
    // Returns each static to its default-constructed value, so a case only names the fields that
    // differ from the defaults. It is static itself because the preparing lambda of the 2003
    // comparison captures nothing and still calls it.
    static void Reset()
    {
        s_element = zara::LookRibbonElement();
        // Leaves a margin of two pixels on each side of a 60 by 40 canvas: 2 to 58 across and 2 to
        // 38 down. Drawing that strays outside the element then lands on background and shows up
        // in the comparison.
        s_element.rect = CRect(2, 2, 58, 38);
        s_tab = zara::LookRibbonTab();
        s_category = zara::LookRibbonCategory();
        s_panel = zara::LookRibbonPanel();
        s_clrDrawnText = kNoColor;
    }

    // Gives a pointer of the type an override takes. The callbacks don't look inside it, so its
    // contents play no part in the state the look is told.
    template <typename T>
    T* Element() { return Object<T>(); }

    // Filled by its initialiser, so it is complete before SetUp installs it. It isn't const,
    // because a test may add a callback for its own use.
    zara::LookRibbonTable m_table = RibbonTable();

private:
    // Not owned: it is the address of the table that was in force before the test and is only
    // handed back.
    const zara::LookRibbonTable* m_pSaved = nullptr;
};

}  // namespace

// Draws through the ribbon override and compares with a direct call to OnDrawCaptionButton for the
// same rectangle and command. What is tested is the translation of flags into arguments; the
// images themselves are checked only for differing where the cases depend on it.
TEST_F(Look2007Ribbon, CaptionButtonPassesItsStateToTheFrameCaptionButton)
{
    struct Case {
        // Focus counts as hot, and a press counts only together with it. So focused alone gives 2,
        // pressed alone stays 0, and highlighted with pressed gives 1.
        BOOL bHighlighted, bFocused, bPressed, bFrameActive;
        int nState;  // 0 normal, 1 pressed, 2 hot
        BOOL bCaptionOnBar;  // the bar's own caption row, not a maximised MDI child's
    };
    const Case cases[] = {
        {FALSE, FALSE, FALSE, TRUE, 0, TRUE}, {FALSE, FALSE, TRUE, TRUE, 0, TRUE}, {TRUE, FALSE, FALSE, TRUE, 2, TRUE},
        {FALSE, TRUE, FALSE, TRUE, 2, TRUE},  {TRUE, FALSE, TRUE, TRUE, 1, TRUE},
        // An inactive frame's idle button shows the inactive glyph row.
        {FALSE, FALSE, FALSE, FALSE, 0, TRUE}, {TRUE, FALSE, FALSE, FALSE, 2, TRUE},
        // A maximised MDI child's buttons pass their own caption flag.
        {FALSE, FALSE, FALSE, TRUE, 0, FALSE}, {TRUE, FALSE, FALSE, TRUE, 2, FALSE},
        {TRUE, FALSE, TRUE, TRUE, 1, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hot " << c.bHighlighted << " focused " << c.bFocused << " pressed "
                                        << c.bPressed << " frame active " << c.bFrameActive << " on the bar "
                                        << c.bCaptionOnBar);
        Reset();
        // Both sides name the same command, so a mismatch can only come from the state or the two
        // flags passed along.
        s_element.nSysCommand = SC_CLOSE;
        s_element.bHighlighted = c.bHighlighted;
        s_element.bFocused = c.bFocused;
        s_element.bPressed = c.bPressed;
        s_element.bFrameActive = c.bFrameActive;
        s_element.bCaptionOnBar = c.bCaptionOnBar;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonCaptionButton(pDC, Element<CZaraRibbonCaptionButton>()); },
                   [&](CDC* pDC) {
                       m_look.OnDrawCaptionButton(pDC, s_element.rect, SC_CLOSE, c.nState, FALSE, c.bFrameActive,
                                                  c.bCaptionOnBar, TRUE);
                   });
    }
    // The inactive row is not the active one: the case above tells them apart.
    Reset();
    s_element.nSysCommand = SC_CLOSE;
    // The cases compare the look with itself, so they would pass even if the frame's activity
    // changed nothing. These two canvases differ in that one argument and must come out different.
    DibCanvas active(64, 44, kBack), inactive(64, 44, kBack);
    m_look.OnDrawCaptionButton(&active.DC(), s_element.rect, SC_CLOSE, 0, FALSE, TRUE, TRUE, TRUE);
    m_look.OnDrawCaptionButton(&inactive.DC(), s_element.rect, SC_CLOSE, 0, FALSE, FALSE, TRUE, TRUE);
    EXPECT_FALSE(SameContent(active, inactive));
    // Under this style a hot button of the bar's caption row has the ribbon
    // button back, an MDI child's the caption button back: the cases above
    // tell the flag apart.
    ASSERT_GE(m_look.GetStyleType(), 20);
    DibCanvas onBar(64, 44, kBack), onChild(64, 44, kBack);
    // State 2 with an active frame on both canvases; only the seventh argument changes, TRUE for
    // the bar's own row and FALSE for the child's buttons.
    m_look.OnDrawCaptionButton(&onBar.DC(), s_element.rect, SC_CLOSE, 2, FALSE, TRUE, TRUE, TRUE);
    m_look.OnDrawCaptionButton(&onChild.DC(), s_element.rect, SC_CLOSE, 2, FALSE, TRUE, FALSE, TRUE);
    EXPECT_FALSE(SameContent(onBar, onChild));
}

// The expected side draws the renderer directly with the state from the table. A press counts only
// when the button is also hot, while an open menu gives the pressed image without either flag.
TEST_F(Look2007Ribbon, ApplicationButtonShowsItsStateImage)
{
    struct Case {
        const char* name;
        BOOL bHighlighted, bPressed, bDropped, b2010;
        CRect rect;
        int nState;
        bool bStretched;
    };
    const CZaraControlRenderer& main = m_look.m_ctrlRibbonBtnMain;
    ASSERT_TRUE(main.IsValid());
    // The rectangles are built from the loaded image's own size, so the cases keep their meaning
    // if the style's image changes.
    const CSize sizeImage = main.GetParams().ImageRect.Size();
    // Six pixels larger than the image in each direction, and the next one ten smaller. For an
    // image 40 wide they come out 46 and 30 wide, so the first holds the image whole and the
    // second forces the stretch.
    const CRect rectFit(4, 4, 4 + sizeImage.cx + 6, 4 + sizeImage.cy + 6);
    const CRect rectSmall(4, 4, 4 + sizeImage.cx - 10, 4 + sizeImage.cy - 10);
    const Case cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, rectFit, 0, false},
        {"hot", TRUE, FALSE, FALSE, FALSE, rectFit, 1, false},
        {"hot and pressed", TRUE, TRUE, FALSE, FALSE, rectFit, 2, false},
        {"pressed, not hot", FALSE, TRUE, FALSE, FALSE, rectFit, 0, false},
        {"dropped down", FALSE, FALSE, TRUE, FALSE, rectFit, 2, false},
        {"smaller than its image: stretched", TRUE, FALSE, FALSE, FALSE, rectSmall, 1, true},
        {"2010 layout: the small group button", TRUE, FALSE, FALSE, TRUE, rectFit, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.rect = c.rect;
        s_element.bHighlighted = c.bHighlighted;
        s_element.bPressed = c.bPressed;
        s_element.bDroppedDown = c.bDropped;
        s_element.b2010Look = c.b2010;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonApplicationButton(pDC, Element<CZaraRibbonMainButton>()); },
                   [&](CDC* pDC) {
                       if (c.b2010) {
                           // The 2010 layout draws into the button's own rectangle, so it leaves
                           // before the shift below. It shares the renderer of a single grouped
                           // button.
                           m_look.m_ctrlRibbonBtnGroup_S.Draw(pDC, c.rect, c.nState);
                           return;
                       }
                       CRect rect = c.rect;
                       // The round image is expected one pixel to the right and one up from the
                       // button's rectangle: a corner at 4,4 becomes 5,3.
                       rect.OffsetRect(1, -1);
                       // The same value serves both axes: 3 stretches the image into the
                       // rectangle, 1 keeps it unstretched. Only the button smaller than its image
                       // takes 3.
                       const int nAlign = c.bStretched ? 3 : 1;
                       m_look.m_ctrlRibbonBtnMain.FillInterior(pDC, rect, nAlign, nAlign, c.nState);
                   },
                   CSize(60, 60));
    }
}

TEST_F(Look2007Ribbon, CategoryTabStateRendererAndTextColour)
{
    // Contextual colours count from 1 and the records from 0, so colour 1 uses record 0 and colour
    // 3 uses record 2. The focused tab and the hot active contextual tab are the exceptions and
    // take record 1.
    auto& record0 = m_look.m_ctrlRibbonContextCategory[0];
    auto& record1 = m_look.m_ctrlRibbonContextCategory[1];
    auto& record2 = m_look.m_ctrlRibbonContextCategory[2];
    ASSERT_TRUE(record1.m_ctrlTab.IsValid());
    // renderer: -1 the category tab, else the context record
    struct Case {
        const char* name;
        // The states are 0 normal, 1 hot, 2 pressed, 3 active and 4 active under the mouse. A
        // press on an active tab falls back to 3, and a minimised bar drops the active state
        // unless the tab is dropped down.
        BOOL bActive, bHighlighted, bFocused, bPressed, bDropped, bMinimized;
        int nColor;
        int nRecord, nState;
        COLORREF clrText;
    };
    // The blue style gives the tabs no active colour: an active tab takes
    // the highlighted one.
    ASSERT_EQ(kNoColor, m_look.m_clrRibbonCategoryTextActive);
    // The contextual case expects this record's own active colour. Unlike the plain tab it has
    // one, so falling back to the highlighted colour would be wrong there.
    ASSERT_NE(kNoColor, record2.m_clrTextActive);
    // The active cases are written with clrA so that the fallback is stated once, here, instead of
    // in each row.
    const COLORREF clrN = m_look.m_clrRibbonCategoryText, clrH = m_look.m_clrRibbonCategoryTextHighlighted,
                   clrA = clrH;
    const Case cases[] = {
        {"normal", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, -1, 0, clrN},
        {"hot", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 0, -1, 1, clrH},
        {"pressed and hot", FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, 0, -1, 2, clrH},
        {"active", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, -1, 3, clrA},
        {"active, pressed and hot", TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, 0, -1, 3, clrA},
        // an active contextual tab under the mouse takes the second record
        {"active and hot", TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, 0, -1, 4, clrA},
        {"context colour 3, active and hot", TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, 3, 1, 4,
         record1.m_clrTextActive},
        // a minimised bar shows no active tab unless its popup is open
        {"minimised, active", TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, 0, -1, 0, clrN},
        {"minimised, active, dropped", TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, 0, -1, 3, clrA},
        {"minimised, hot", FALSE, TRUE, FALSE, FALSE, FALSE, TRUE, 0, -1, 1, clrH},
        // a focused tab: second record, hot only on a minimised bar
        {"focused", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 0, 1, 0, record1.m_clrText},
        {"focused, minimised", FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, 0, 1, 1, record1.m_clrTextHighlighted},
        {"context colour 1", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 1, 0, 0, record0.m_clrText},
        {"context colour 3, active", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 3, 2, 3, record2.m_clrTextActive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.bHighlighted = c.bHighlighted;
        s_element.bFocused = c.bFocused;
        s_element.bPressed = c.bPressed;
        s_element.bDroppedDown = c.bDropped;
        s_tab.bBarMinimized = c.bMinimized;
        s_tab.nColor = c.nColor;
        // Captured by reference, so the colour checked after the comparison is the one returned by
        // the same drawing whose pixels were compared.
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) { clrText = m_look.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), c.bActive); },
                   [&](CDC* pDC) {
                       CZaraControlRenderer& renderer =
                           c.nRecord < 0 ? m_look.m_ctrlRibbonCategoryTab : m_look.m_ctrlRibbonContextCategory[c.nRecord].m_ctrlTab;
                       const CRect& r = s_element.rect;
                       // The tab is drawn one pixel taller than its element. With the default
                       // rectangle the bottom goes from 38 to 39.
                       renderer.Draw(pDC, CRect(r.left, r.top, r.right, r.bottom + 1), c.nState);
                   });
        EXPECT_EQ(c.clrText, clrText);
    }
}

// Besides the alpha, this pins the geometry: a separator takes one pixel from the tab's left and
// stands in the column just beyond its right edge.
TEST_F(Look2007Ribbon, TabSeparatorFadesWithTheBarsLevel)
{
    ASSERT_TRUE(m_look.m_ctrlRibbonCategoryTabSep.IsValid());
    ASSERT_EQ(20, m_look.GetStyleType());
    struct Case {
        // A level in per cent turned into an alpha: 50 * 255 / 100 is 127 after dropping the
        // fraction, and 100 gives 255. A level of 180 is held at 255; without that limit the
        // result would be 459, which doesn't fit a byte.
        int nLevel;
        int nAlpha;  // -1: no separator, the tab not shifted
    };
    const Case cases[] = {{0, -1}, {50, 127}, {100, 255}, {180, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLevel);
        Reset();
        s_tab.nTabSeparator = c.nLevel;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonCategoryTab(pDC, Element<CZaraRibbonTab>(), FALSE); },
                   [&](CDC* pDC) {
                       const CRect& r = s_element.rect;
                       // With the default rectangle and a separator the tab covers 3 to 58 across
                       // and 2 to 39 down, and the separator 58 to 59 and 2 to 38. The separator
                       // keeps the element's own bottom, hence the minus one in its rectangle. At
                       // level 0 the tab starts at 2 again.
                       const CRect rect(c.nAlpha < 0 ? r.left : r.left + 1, r.top, r.right, r.bottom + 1);
                       m_look.m_ctrlRibbonCategoryTab.Draw(pDC, rect, 0);
                       if (c.nAlpha >= 0)
                           m_look.m_ctrlRibbonCategoryTabSep.Draw(
                               pDC, CRect(rect.right, rect.top, rect.right + 1, rect.bottom - 1), 0, (BYTE)c.nAlpha);
                   });
    }
}

// The side picks the button image, while side and orientation together pick the arrow. A vertical
// scroller reuses the same two images, with "left" meaning up.
TEST_F(Look2007Ribbon, CategoryScrollButtonsTakeTheirSideAndState)
{
    struct Case {
        BOOL bLeft, bVertical, bHighlighted, bPressed;
        // Here hot and pressed each add one step: either flag alone gives state 1, both give 2.
        // This differs from the tabs and plain buttons, where a press without the mouse over it
        // has no effect.
        int nRenderer, nState, nGlyph;
    };
    const Case cases[] = {
        {TRUE, FALSE, FALSE, FALSE, 0, 0, MenuGlyphSet::IdArrowLeftLarge},
        {FALSE, FALSE, TRUE, FALSE, 1, 1, MenuGlyphSet::IdArrowRightLarge},
        {TRUE, FALSE, FALSE, TRUE, 0, 1, MenuGlyphSet::IdArrowLeftLarge},
        {FALSE, FALSE, TRUE, TRUE, 1, 2, MenuGlyphSet::IdArrowRightLarge},
        {TRUE, TRUE, FALSE, FALSE, 0, 0, MenuGlyphSet::IdArrowUpLarge},
        {FALSE, TRUE, FALSE, FALSE, 1, 0, MenuGlyphSet::IdArrowDownLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.bLeft << " vertical " << c.bVertical << " hot "
                                        << c.bHighlighted << " pressed " << c.bPressed);
        Reset();
        s_element.rect = CRect(2, 2, 22, 30);
        s_element.bScrollLeft = c.bLeft;
        s_element.bVertical = c.bVertical;
        s_element.bHighlighted = c.bHighlighted;
        s_element.bPressed = c.bPressed;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonCategoryScroll(pDC, Element<CZaraRibbonCategoryScroll>()); },
                   [&](CDC* pDC) {
                       // The button goes down first and the arrow over it. In the other order the
                       // button's image would cover the glyph.
                       m_look.m_ctrlRibbonCategoryBtnPage[c.nRenderer].Draw(pDC, s_element.rect, c.nState);
                       MenuGlyphSet::Draw(pDC, c.nGlyph, s_element.rect, MenuGlyphSet::StateBlack);
                   });
    }
}

TEST_F(Look2007Ribbon, MenuArrowIsDrawnDarkAndGreyWhenDisabledInEveryStyle)
{
    struct Case {
        int nStyle;
        BOOL bDisabled;
        int nState;
    };
    const Case cases[] = {
        {CZaraVisualManager2007::StyleBlue, FALSE, MenuGlyphSet::StateBlack},
        {CZaraVisualManager2007::StyleBlue, TRUE, MenuGlyphSet::StateGray},
        // The black style's panels are light: a white arrow would not read.
        {CZaraVisualManager2007::StyleBlack, FALSE, MenuGlyphSet::StateBlack},
        {CZaraVisualManager2007::StyleBlack, TRUE, MenuGlyphSet::StateGray},
    };
    // The arrow's place is the rectangle passed to the override, not the element's own. It differs
    // from s_element.rect on purpose, so mixing up the two would show.
    const CRect rect(20, 10, 40, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.nStyle << " disabled " << c.bDisabled);
        Reset();
        s_element.bDisabled = c.bDisabled;
        // Another look is current: only the index is stored.
        ASSERT_TRUE(CZaraVisualManager2007::SetStyle(c.nStyle));
        // Confirms that the look under test follows the stored style index. Without this the rows
        // for the black style could pass while still drawing as blue.
        EXPECT_EQ(c.nStyle == CZaraVisualManager2007::StyleBlack, m_look.IsBlackStyle() != FALSE);
        ExpectSame(
            [&](CDC* pDC) {
                m_look.OnDrawRibbonMenuArrowGlyph(pDC, Element<CZaraBaseRibbonElement>(), MenuGlyphSet::IdArrowDown,
                                                  rect);
            },
            [&](CDC* pDC) { MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect, c.nState); });
    }
}

// Checks the background twice: as a whole against the same slicing routine, then at its left edge
// against a plain draw at another width.
TEST_F(Look2007Ribbon, CategoryBackgroundIsSlicedFromItsOwnOrItsContextImage)
{
    for (int nColor : {0, 4}) {
        SCOPED_TRACE(nColor);
        Reset();
        // Colour 0 selects the plain image and colour 4 the fourth contextual record, index 3. The
        // index is one less than the colour.
        s_category.nColor = nColor;
        const CRect rect(0, 0, 200, 60);
        ExpectSame(
            [&](CDC* pDC) { m_look.OnDrawRibbonCategoryBackground(pDC, Element<CZaraRibbonCategory>(), rect); },
            [&](CDC* pDC) {
                // A cache of the test's own: the look's entry is its own.
                CZaraControlRenderer& renderer = nColor == 0 ? m_look.m_ctrlRibbonCategoryBack
                                                             : m_look.m_ctrlRibbonContextCategory[3].m_ctrlBack;
                // Starts empty, so the expected picture is rendered afresh and can't borrow a
                // bitmap the look has already stored.
                CZaraBitmapCache cache;
                m_look.DrawCachedSliced(pDC, renderer, cache, rect);
            },
            CSize(200, 60));
    }
    // Sliced: the middle column matches the image's middle, not a nine-grid
    // stretch, and the left cap is drawn at natural size.
    DibCanvas canvas(200, 60, kBack);
    Reset();
    // The category is null here, and after Reset the table would answer colour 0 as well, so the
    // plain image is expected either way.
    m_look.OnDrawRibbonCategoryBackground(&canvas.DC(), nullptr, CRect(0, 0, 200, 60));
    DibCanvas image(80, 60, kBack);
    // Drawn only 80 wide against 200 above. A left cap kept at its natural size has the same
    // column 1 at both widths, whereas a cap scaled with the width would not.
    m_look.m_ctrlRibbonCategoryBack.Draw(&image.DC(), CRect(0, 0, 80, 60), 0);
    // Samples the first and last rows and two between them, so the cap is checked over its full
    // height.
    for (int y : {0, 10, 30, 59})
        EXPECT_EQ(image.Pixel(1, y), canvas.Pixel(1, y)) << y;
}

// Each row pairs an override with the draw calls it should amount to. The panel arguments are null
// because these overrides are expected to work from the rectangle and the style alone.
TEST_F(Look2007Ribbon, ApplicationMenuPopupsKeyTipsAndListMarks)
{
    struct Case {
        const char* name;
        Draw drawn, expected;
    };
    const CRect rect(2, 2, 58, 38);
    const std::vector<Case> cases = {
        {"main panel frame widened by the border's right side",
         [&](CDC* pDC) { m_look.OnDrawRibbonMainPanelFrame(pDC, nullptr, rect); },
         [&](CDC* pDC) {
             CRect r = rect;
             // Only the right side grows, by the width of the border's own right side; left, top
             // and bottom stay as passed in.
             r.right += m_look.m_ctrlRibbonMainPanelBorder.GetParams().Sides.right;
             m_look.m_ctrlRibbonMainPanelBorder.DrawFrame(pDC, r, 0);
         }},
        {"main panel: the menu background", [&](CDC* pDC) { m_look.OnFillRibbonMainPanel(pDC, nullptr, rect); },
         [&](CDC* pDC) { pDC->FillSolidRect(rect, m_look.m_clrMenuBackground); }},
        {"main panel's button area with its separator",
         [&](CDC* pDC) { m_look.OnFillRibbonMainPanelButton(pDC, nullptr, rect); },
         [&](CDC* pDC) {
             // The fill runs two pixels past the right edge, from 2 to 60 instead of 58, and the
             // separator takes the two columns at the left. The fill comes first, as it would
             // otherwise wipe the separator out.
             pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right + 2, rect.bottom), m_look.m_clrRibbonMainBkgnd);
             m_look.OnDrawDefaultSeparatorLines(pDC, CRect(rect.left, rect.top, rect.left + 2, rect.bottom), FALSE);
         }},
        {"menu arrow on the menu item back", [&](CDC* pDC) { m_look.OnFillRibbonMenuArrow(pDC, nullptr, rect); },
         [&](CDC* pDC) { m_look.m_ctrlMenuItemBack.Draw(pDC, rect, 0); }},
        {"panel menu bar: the QAT border's interior stretched",
         [&](CDC* pDC) { m_look.OnFillRibbonPanelMenuBar(pDC, nullptr, rect); },
         [&](CDC* pDC) { m_look.m_ctrlRibbonBorder_QAT.FillInterior(pDC, rect, 3, 3, 0); }},
        {"check mark on a list", [&](CDC* pDC) { m_look.OnDrawRibbonCheckBoxOnList(pDC, nullptr, rect, TRUE, FALSE); },
         [&](CDC* pDC) { m_look.m_MenuItemMarkerC.DrawAligned(pDC, rect, 0, 1, 1); }},
        {"radio mark on a list",
         [&](CDC* pDC) { m_look.OnDrawRibbonRadioButtonOnList(pDC, nullptr, rect, TRUE, FALSE); },
         [&](CDC* pDC) { m_look.m_MenuItemMarkerR.DrawAligned(pDC, rect, 0, 1, 1); }},
        {"pin: the default button's image", [&](CDC* pDC) { m_look.OnDrawRibbonButtonStatePin(pDC, rect, FALSE); },
         [&](CDC* pDC) { m_look.m_RibbonBtnDefaultImage.DrawAligned(pDC, rect, 0, 1, 1); }},
        {"key tip: upper case on its back",
         [&](CDC* pDC) { m_look.OnDrawRibbonKeyTip(pDC, Element<CZaraBaseRibbonElement>(), rect, L"fx"); },
         [&](CDC* pDC) {
             // The back is drawn before the text so that the letters stay visible, and the
             // transparent mode below keeps the text from painting boxes over it.
             m_look.m_ctrlRibbonKeyTip.Draw(pDC, rect, 0);
             pDC->SetTextColor(m_look.m_clrRibbonKeyTipTextNormal);
             pDC->SetBkMode(TRANSPARENT);
             // The override is given "fx" and must draw "FX". The temporary copy of the rectangle
             // is needed because DrawText takes a writable one, which the const rect can't supply.
             pDC->DrawText(CString(L"FX"), CRect(rect), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ExpectSame(c.drawn, c.expected);
    }

    // Without the QAT border image a panel menu bar gets the bar gradient.
    m_look.m_ctrlRibbonBorder_QAT.CleanUp();
    // The border renderer has been emptied just above and stays so for the rest of the test. That
    // has to come after the table, whose panel menu bar row draws with it.
    DibCanvas bar(60, 40, kBack);
    m_look.OnFillRibbonPanelMenuBar(&bar.DC(), nullptr, CRect(0, 0, 60, 40));
    // The gradient runs from the end colour in the top row to the start colour in the bottom row.
    // Near allows for rounding in the blend.
    EXPECT_TRUE(Near(m_look.m_clrDockGradientEnd, bar.Pixel(30, 0)));
    EXPECT_TRUE(Near(m_look.m_clrDockGradientStart, bar.Pixel(30, 39)));

    // A scaled screen shrinks the list mark's box by 5 and stretches it.
    g_globalData.m_dblScale = 1.5;
    // The box goes from 2,2,58,38 to 7,7,53,33, five pixels in from each side, and both alignments
    // change from 1 to 3 so the mark fills it.
    ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonCheckBoxOnList(pDC, nullptr, rect, TRUE, FALSE); },
               [&](CDC* pDC) {
                   m_look.m_MenuItemMarkerC.DrawAligned(pDC, CRect(7, 7, 53, 33), 0, 3, 3);
               });
}

TEST_F(Look2007Ribbon, RibbonBackgroundAndTextColours)
{
    DibCanvas canvas(60, 40, kBack);
    // The text that goes on it: the panels' text colour.
    EXPECT_EQ(m_look.m_clrRibbonPanelText, m_look.OnFillRibbonBackground(&canvas.DC(), CRect(0, 0, 60, 40)));
    // top light, bottom dark, the bottom line colour down the right edge
    EXPECT_TRUE(Near(m_look.m_clrToolbarLight, canvas.Pixel(10, 0)));
    // The two ends of a gradient are compared with Near. The edge line below is a solid colour in
    // the last column, 59 of 60, and has to match exactly.
    EXPECT_TRUE(Near(m_look.m_clrToolbarDark, canvas.Pixel(10, 39)));
    EXPECT_EQ(m_look.m_clrToolbarEdge, canvas.Pixel(59, 20));

    // The text colour is asked for with no DC, no bar and an empty rectangle, so the override must
    // give its answer without needing something to draw on.
    EXPECT_EQ(m_look.m_clrRibbonCategoryText, m_look.OnDrawRibbonCaptionLine(nullptr, nullptr, CRect()));
    EXPECT_EQ(m_look.m_clrStatusBarText, m_look.GetRibbonStatusBarTextColor(nullptr));
    // The answer is compared with a width, the right side of the quick access caption image, and
    // not merely with TRUE.
    EXPECT_EQ(m_look.m_ctrlRibbonCaptionQA.GetParams().Sides.right, m_look.IsQuickAccessToolbarOwnerDraw());

    // The application button's label: the element's own text drawing in the
    // active tab colour, or the disabled one.
    for (BOOL bDisabled : {FALSE, TRUE}) {
        Reset();
        s_element.bDisabled = bDisabled;
        DibCanvas label(60, 40, kBack);
        m_look.OnDrawRibbonMainButtonIcon(&label.DC(), Element<CZaraRibbonMainButton>(), L"F", CRect(0, 0, 60, 40));
        EXPECT_EQ(bDisabled ? m_look.m_clrRibbonCategoryTextDisabled : m_look.m_clrRibbonCategoryTextActive,
                  s_clrDrawnText);
    }
}

// ---- status bar, slider and progress

TEST_F(Look2007Ribbon, StatusBarPaneStateAndTextColour)
{
    // State 1 is shown for a press under the mouse, or for a check that is neither hot nor
    // pressed; other panes with a back get 0. So checked gives 1, but checked and hot gives 0. The
    // highlighted text colour follows the mouse alone.
    struct Case {
        BOOL bHighlighted, bPressed, bChecked, bDisabled, bExtended;
        int nState;  // -1: no back
        COLORREF clrText;
    };
    const COLORREF clrNormal = m_look.m_clrStatusBarText, clrHot = m_look.m_clrToolBarBtnTextHighlighted;
    const Case cases[] = {
        {FALSE, FALSE, FALSE, FALSE, FALSE, -1, clrNormal},
        {TRUE, FALSE, FALSE, FALSE, FALSE, 0, clrHot},
        {TRUE, TRUE, FALSE, FALSE, FALSE, 1, clrHot},
        {FALSE, TRUE, TRUE, FALSE, FALSE, 0, clrNormal},
        {FALSE, FALSE, TRUE, FALSE, FALSE, 1, clrNormal},
        {TRUE, FALSE, TRUE, FALSE, FALSE, 0, clrHot},
        {FALSE, FALSE, FALSE, TRUE, FALSE, -1, m_look.m_clrStatusBarTextDisabled},
        {FALSE, FALSE, FALSE, TRUE, TRUE, -1, m_look.m_clrExtenedStatusBarTextDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hot " << c.bHighlighted << " pressed " << c.bPressed << " checked "
                                        << c.bChecked << " disabled " << c.bDisabled << " extended " << c.bExtended);
        Reset();
        s_element.bHighlighted = c.bHighlighted;
        s_element.bPressed = c.bPressed;
        s_element.bChecked = c.bChecked;
        s_element.bDisabled = c.bDisabled;
        s_element.bExtended = c.bExtended;
        // Two canvases are kept here so that a pane without a back can be compared with an
        // untouched one: for state -1 nothing is drawn on the expected canvas, and a single stray
        // pixel fails the case.
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        EXPECT_EQ(c.clrText,
                  m_look.OnDrawRibbonStatusBarPaneBorder(&drawn.DC(), nullptr, Element<CZaraRibbonStatusBarPane>()));
        if (c.nState >= 0) {
            CRect rect = s_element.rect;
            // The back sits one pixel inside the pane on each side, so 2,2,58,38 becomes
            // 3,3,57,37.
            rect.DeflateRect(1, 1);
            m_look.m_ctrlRibbonBtnStatusPane.Draw(&expected.DC(), rect, c.nState);
        }
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

TEST_F(Look2007Ribbon, SliderZoomButtonsAndThumbShapes)
{
    const CRect rect(10, 10, 40, 30);
    struct Zoom {
        // Disabled wins over everything with state 3, and a press needs the mouse over the button:
        // pressed alone stays 0, pressed and hot gives 2.
        BOOL bOut, bHighlighted, bPressed, bDisabled;
        int nState;
    };
    const Zoom zooms[] = {
        {TRUE, FALSE, FALSE, FALSE, 0}, {FALSE, TRUE, FALSE, FALSE, 1}, {TRUE, TRUE, TRUE, FALSE, 2},
        {FALSE, FALSE, TRUE, FALSE, 0}, {TRUE, TRUE, TRUE, TRUE, 3},
    };
    for (const Zoom& z : zooms) {
        SCOPED_TRACE(testing::Message() << "out " << z.bOut << " state " << z.nState);
        ExpectSame(
            [&](CDC* pDC) {
                // The flags arrive as arguments and the slider is null, so the statics have no
                // part in this loop and it needs no Reset.
                m_look.OnDrawRibbonSliderZoom(pDC, nullptr, rect, z.bOut, z.bHighlighted, z.bPressed, z.bDisabled);
            },
            [&](CDC* pDC) {
                (z.bOut ? m_look.m_ctrlRibbonSliderBtnMinus : m_look.m_ctrlRibbonSliderBtnPlus)
                    .FillInterior(pDC, rect, 1, 1, z.nState);
            });
    }

    // shape: 0 plain, 1 both sides, 2 top, 3 to 5 the same turned upright
    struct Thumb {
        // When false the thumb is drawn for a null slider and must be the plain shape. That row
        // still puts TBS_BOTH and a vertical orientation in s_element, to show they aren't used
        // without a slider.
        bool bSlider;
        // TBS_TOP and TBS_LEFT are the same bit in the common controls, so the style alone can't
        // tell shape 2 from shape 5. The orientation decides and adds 3 to the shape number.
        DWORD dwStyle;
        BOOL bVertical, bHighlighted, bPressed, bDisabled;
        int nShape, nState;
    };
    const Thumb thumbs[] = {
        {false, TBS_BOTH, TRUE, FALSE, FALSE, FALSE, 0, 0},
        {true, 0, FALSE, TRUE, FALSE, FALSE, 0, 1},
        {true, TBS_BOTH, FALSE, FALSE, TRUE, FALSE, 1, 2},
        {true, TBS_TOP, FALSE, TRUE, TRUE, TRUE, 2, 3},
        {true, 0, TRUE, FALSE, FALSE, FALSE, 3, 0},
        {true, TBS_BOTH, TRUE, FALSE, FALSE, FALSE, 4, 0},
        {true, TBS_LEFT, TRUE, FALSE, FALSE, FALSE, 5, 0},
    };
    // Shape 0 is the plain thumb and shape k above it is entry k - 1 of the array, so shape 4,
    // both sides upright, is entry 3.
    CZaraControlRenderer* shapes[6] = {&m_look.m_ctrlRibbonSliderThumb,     &m_look.m_ctrlRibbonSliderThumbA[0],
                                       &m_look.m_ctrlRibbonSliderThumbA[1], &m_look.m_ctrlRibbonSliderThumbA[2],
                                       &m_look.m_ctrlRibbonSliderThumbA[3], &m_look.m_ctrlRibbonSliderThumbA[4]};
    for (const Thumb& t : thumbs) {
        SCOPED_TRACE(testing::Message() << "style " << t.dwStyle << " vertical " << t.bVertical << " shape "
                                        << t.nShape);
        Reset();
        s_element.dwSliderStyle = t.dwStyle;
        s_element.bVertical = t.bVertical;
        ExpectSame(
            [&](CDC* pDC) {
                m_look.OnDrawRibbonSliderThumb(pDC, t.bSlider ? Element<CZaraRibbonSlider>() : nullptr, rect,
                                               t.bHighlighted, t.bPressed, t.bDisabled);
            },
            [&](CDC* pDC) { shapes[t.nShape]->FillInterior(pDC, rect, 1, 1, t.nState); });
        // The shapes tell apart: no other shape draws the same.
        for (int k = 0; k < 6; k++) {
            if (k == t.nShape)
                continue;
            // Two images that looked alike would let a wrong shape pass the comparison above. Each
            // pair gets fresh canvases, so an earlier shape can't show through.
            DibCanvas a(60, 40, kBack), b(60, 40, kBack);
            shapes[t.nShape]->FillInterior(&a.DC(), rect, 1, 1, t.nState);
            shapes[k]->FillInterior(&b.DC(), rect, 1, 1, t.nState);
            EXPECT_FALSE(SameContent(a, b)) << "shape " << k;
        }
    }
}

TEST_F(Look2007Ribbon, SliderChannelHasItsLinesAndACentreMark)
{
    for (BOOL bVertical : {FALSE, TRUE}) {
        SCOPED_TRACE(bVertical);
        Reset();
        s_element.bVertical = bVertical;
        // A channel six pixels thick, lying or standing. The mark reaches two pixels beyond it on
        // each side and still fits the canvas.
        const CRect rect = bVertical ? CRect(20, 2, 26, 38) : CRect(2, 16, 58, 22);
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonSliderChannel(pDC, Element<CZaraRibbonSlider>(), rect); },
                   [&](CDC* pDC) {
                       // The channel's lines run along the slider and the mark's lines across it,
                       // which is why the last argument is negated here and not in the call for
                       // the mark.
                       m_look.OnDrawSeparatorLines(pDC, rect, &m_look.m_penToolbarEdgeLight,
                                                   &m_look.m_penMenuSeparator2, !bVertical);
                       CRect mark = rect;
                       if (bVertical) {
                           // For the standing channel, 2 to 38 down, the mark's top is 2 + 18 - 1
                           // = 19 and its bottom 21. Widened by two on both sides it becomes
                           // 18,19,28,21.
                           mark.top += mark.Height() / 2 - 1;
                           mark.bottom = mark.top + 2;
                           mark.InflateRect(2, 0);
                       } else {
                           // For the lying channel, 2 to 58 across, the mark's left is 2 + 28 - 1
                           // = 29 and its right 31. Extended by two above and below it becomes
                           // 29,14,31,24.
                           mark.left += mark.Width() / 2 - 1;
                           mark.right = mark.left + 2;
                           mark.InflateRect(0, 2);
                       }
                       m_look.OnDrawSeparatorLines(pDC, mark, &m_look.m_penToolbarEdgeLight,
                                                   &m_look.m_penMenuSeparator2, bVertical);
                   });
    }
    // The mark crosses the horizontal channel at its middle.
    Reset();
    DibCanvas canvas(60, 40, kBack);
    m_look.OnDrawRibbonSliderChannel(&canvas.DC(), Element<CZaraRibbonSlider>(), CRect(2, 16, 58, 22));
    // Row 15 is just above the channel, which starts at 16, so only the mark can colour it. Column
    // 30 is the second of the mark's two columns, while column 10 in the same row must still be
    // background.
    EXPECT_EQ(m_look.m_clrMenuSeparator2, canvas.Pixel(30, 15));
    EXPECT_EQ(kBack, canvas.Pixel(10, 15));
}

// The expected pictures are built from the separate images: background, chunk, chunk extension and
// marquee frames. They also fix what happens at the ends of the range and for ranges that hold no
// steps.
TEST_F(Look2007Ribbon, ProgressBarDrawsChunkExtensionAndMarquee)
{
    CZaraControlRenderer& back = m_look.m_ctrlRibbonProgressBack;
    CZaraControlRenderer& normal = m_look.m_ctrlRibbonProgressNormal;
    CZaraControlRenderer& ext = m_look.m_ctrlRibbonProgressNormalExt;
    CZaraControlRenderer& infinity = m_look.m_ctrlRibbonProgressInfinity;
    // The frame numbers in the rows are worked out for ten frames, so another count would make
    // them wrong.
    ASSERT_EQ(10, infinity.GetImageCount());
    const CRect rect(0, 0, 100, 14);
    const CRect& c = back.GetParams().Corners;
    // The area inside the background's corners. Chunk, extension and marquee are confined to it,
    // so the bar's frame is never painted over in the expected pictures.
    const CRect inner(c.left, c.top, 100 - c.right, 14 - c.bottom);
    const int cxExt = ext.GetParams().ImageRect.Width();

    struct Case {
        const char* name;
        // The marquee frame is the position's share of the range times ten: 50 of 0 to 99 gives 5.
        // A position beyond the maximum is held to frame 9 and one below the minimum to frame 0.
        int nMin, nMax, nPos;
        CRect rectChunk;
        BOOL bInfinite;
        std::function<void(CDC*)> expected;
    };
    // Runs the drawing with the clip narrowed to the inner area, then restores the DC. The pieces
    // below reach outside that area on purpose, and the saved state keeps the clip from lasting
    // beyond this one piece.
    auto clipped = [&](CDC* pDC, const std::function<void(CDC*)>& f) {
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(inner);
        f(pDC);
        pDC->RestoreDC(nSaved);
    };
    const std::vector<Case> cases = {
        {"at the minimum: only the background", 0, 100, 0, CRect(), FALSE,
         [&](CDC* pDC) { back.Draw(pDC, rect, 0); }},
        {"chunk empty above the minimum: the extension at the start", 0, 100, 1, CRect(), FALSE,
         [&](CDC* pDC) {
             back.Draw(pDC, rect, 0);
             clipped(pDC, [&](CDC* p) {
                 // Position 1 of 100 is above the minimum but too small for a chunk, so the
                 // extension alone stands at the inner left edge and shows that progress has
                 // begun.
                 ext.Draw(p, CRect(inner.left, inner.top, inner.left + cxExt, inner.bottom), 0);
             });
         }},
        {"half: the chunk ends in the extension", 0, 100, 50, CRect(0, 0, 50, 14), FALSE,
         [&](CDC* pDC) {
             back.Draw(pDC, rect, 0);
             clipped(pDC, [&](CDC* p) {
                 const CRect k(inner.left, inner.top, 50, inner.bottom);
                 // The chunk is drawn at the full inner width with its right end at 50, so its
                 // left part lies outside and is clipped away. With an inner width of 98 it would
                 // start at -48. The image therefore slides in as the bar grows instead of being
                 // squeezed.
                 normal.Draw(p, CRect(k.right - inner.Width(), k.top, k.right, k.bottom), 0);
                 // The extension starts exactly where the chunk ends, at 50, and keeps the natural
                 // width of its image.
                 ext.Draw(p, CRect(k.right, k.top, k.right + cxExt, k.bottom), 0);
             });
         }},
        {"full: no extension", 0, 100, 100, rect, FALSE,
         [&](CDC* pDC) {
             back.Draw(pDC, rect, 0);
             clipped(pDC, [&](CDC* p) { normal.Draw(p, inner, 0); });
         }},
        {"marquee at 50 of 0..99: frame 5", 0, 99, 50, CRect(), TRUE,
         [&](CDC* pDC) {
             back.Draw(pDC, rect, 0);
             infinity.Draw(pDC, inner, 5);
         }},
        {"marquee beyond the maximum: the last frame", 0, 99, 150, CRect(), TRUE,
         [&](CDC* pDC) {
             back.Draw(pDC, rect, 0);
             infinity.Draw(pDC, inner, 9);
         }},
        {"marquee below the minimum: the first frame", 10, 99, 0, CRect(), TRUE,
         [&](CDC* pDC) {
             back.Draw(pDC, rect, 0);
             infinity.Draw(pDC, inner, 0);
         }},
        {"marquee of an empty range: only the background", 5, 5, 5, CRect(), TRUE,
         [&](CDC* pDC) { back.Draw(pDC, rect, 0); }},
        {"marquee over the whole int range, in the middle: frame 5", INT_MIN, INT_MAX, 0, CRect(), TRUE,
         [&](CDC* pDC) {
             back.Draw(pDC, rect, 0);
             // The distance from INT_MIN to INT_MAX doesn't fit in an int, and neither does the
             // offset of position 0 from the minimum, so the frame can't be worked out in plain
             // int arithmetic. Zero lies half way, and half of ten frames is 5.
             infinity.Draw(pDC, inner, 5);
         }},
        {"marquee of a range whose maximum is one below its minimum: only the background", 1, 0, 0, CRect(), TRUE,
         [&](CDC* pDC) { back.Draw(pDC, rect, 0); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Reset();
        s_element.nRangeMin = k.nMin;
        s_element.nRangeMax = k.nMax;
        s_element.nPos = k.nPos;
        ExpectSame(
            [&](CDC* pDC) {
                // The chunk's rectangle and the marquee flag are arguments, while the range and
                // position come from s_element. Both sources have to be set for a case to mean
                // anything.
                m_look.OnDrawRibbonProgressBar(pDC, Element<CZaraRibbonProgressBar>(), rect, k.rectChunk, k.bInfinite);
            },
            k.expected, CSize(100, 14));
    }
    // The marquee frames differ, so the frame number shows.
    DibCanvas a(100, 14, kBack), b(100, 14, kBack);
    // Frames 4 and 5 are neighbours, so this also shows that being one frame out in a row above
    // would be noticed.
    infinity.Draw(&a.DC(), inner, 4);
    infinity.Draw(&b.DC(), inner, 5);
    EXPECT_FALSE(SameContent(a, b));
}

// A standard progress control draws with no ribbon element: the state it
// hands over while drawing gives the orientation, range and position, so a
// marquee shows its frame and a vertical bar its upright pieces. Outside
// such a hand-over a null bar still reads as the defaults.
TEST_F(Look2007Ribbon, AProgressBarWithoutAnElementReadsTheStateHandedOver)
{
    const CRect horz(0, 0, 100, 14), vert(0, 0, 14, 100);
    struct Case {
        const char* name;
        CRect rect, rectChunk;
        BOOL bVertical, bInfinite;
        int nMin, nMax, nPos;
    };
    const Case cases[] = {
        {"marquee at step 30 of 0..100", horz, CRect(), FALSE, TRUE, 0, 100, 30},
        {"vertical, 3 of 0..10", vert, CRect(0, 70, 14, 100), TRUE, FALSE, 0, 10, 3},
        {"vertical marquee at 70", vert, CRect(), TRUE, TRUE, 0, 100, 70},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Reset();
        // These answers serve only the first of the three drawings. The other two pass a null bar,
        // and the third one shows that a null bar doesn't read them.
        s_element.bVertical = k.bVertical;
        s_element.nRangeMin = k.nMin;
        s_element.nRangeMax = k.nMax;
        s_element.nPos = k.nPos;
        const CSize size = k.rect.Size();
        // One canvas for each source of state: an element, a hand-over without an element, and
        // neither. The first two must agree and the third must differ.
        DibCanvas element(size.cx, size.cy, kBack), handed(size.cx, size.cy, kBack), bare(size.cx, size.cy, kBack);
        m_look.OnDrawRibbonProgressBar(&element.DC(), Element<CZaraRibbonProgressBar>(), k.rect, k.rectChunk,
                                       k.bInfinite);
        {
            // The hand-over lasts as long as this object, so the drawing has to happen inside the
            // block and the bare drawing after it has closed.
            const zara::ScopedProgressBarState state(k.bVertical, k.nMin, k.nMax, k.nPos);
            m_look.OnDrawRibbonProgressBar(&handed.DC(), nullptr, k.rect, k.rectChunk, k.bInfinite);
        }
        m_look.OnDrawRibbonProgressBar(&bare.DC(), nullptr, k.rect, k.rectChunk, k.bInfinite);
        EXPECT_TRUE(SameContent(element, handed));
        // Gives the comparison above its weight: were the defaults to draw the same picture, a
        // hand-over that is ignored would pass as well.
        EXPECT_FALSE(SameContent(element, bare));
    }
    // With each scope closed, no state may be left behind for a later null bar to pick up.
    EXPECT_EQ(nullptr, zara::ScopedProgressBarState::Current());
}

// Text straight on the ribbon's background: the style's panel text; the
// base look's bar text without a style.
TEST_F(Look2007Ribbon, RibbonBackgroundTextIsThePanelText)
{
    // Makes sure the style really supplies this colour, so the next check doesn't just compare two
    // unset values.
    ASSERT_NE((COLORREF)-1, m_look.m_clrRibbonPanelText);
    EXPECT_EQ(m_look.m_clrRibbonPanelText, m_look.GetRibbonBackgroundTextColor());
    look2007_test::RestoreLooks();
    // Names a module that isn't the one with the style's images, so the look created next comes up
    // without a style. The assertion on IsStyleActive confirms it before the colour is read.
    CZaraVisualManager2007::SetResourceHandle(::GetModuleHandleW(L"kernel32.dll"));
    // A second look is needed because m_look already has the blue style loaded and its colours
    // filled in.
    CZaraVisualManager2007 plain(TRUE);
    plain.OnUpdateSystemColors();
    ASSERT_FALSE(plain.IsStyleActive());
    EXPECT_EQ(g_globalData.m_clrBarText, plain.GetRibbonBackgroundTextColor());
}

// ---- without a style

TEST_F(Look2007Ribbon, WithoutAStyleEveryRibbonOverrideIsThe2003Looks)
{
    using look2007_test::GuardCall;
    // Adapts the overrides that return nothing to the signature of the table. Those that return a
    // value pass it on, cast to COLORREF where it is a BOOL, so that results are compared as well
    // as pixels.
    auto none = [](auto f) { return look2007_test::DrawOnly(f); };
    const CRect rect(2, 2, 58, 38);
    // Each call goes through a reference to the 2003 class, so the same lambda can run on either
    // look and virtual dispatch picks the override.
    const std::vector<GuardCall> calls = {
        {"caption button", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonCaptionButton(p, Element<CZaraRibbonCaptionButton>());
         })},
        {"pin", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnDrawRibbonButtonStatePin(p, rect, TRUE); })},
        {"application button", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonApplicationButton(p, Element<CZaraRibbonMainButton>());
         })},
        {"application button label", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonMainButtonIcon(p, Element<CZaraRibbonMainButton>(), L"F", rect);
         })},
        {"caption line",
         [&](CZaraVisualManager2003& l, CDC* p) { return l.OnDrawRibbonCaptionLine(p, nullptr, rect); }},
        {"quick access owner draw",
         [&](CZaraVisualManager2003& l, CDC*) { return (COLORREF)l.IsQuickAccessToolbarOwnerDraw(); }},
        {"category background", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonCategoryBackground(p, Element<CZaraRibbonCategory>(), rect);
         })},
        {"category scroll", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonCategoryScroll(p, Element<CZaraRibbonCategoryScroll>());
         })},
        {"category tab",
         [&](CZaraVisualManager2003& l, CDC* p) { return l.OnDrawRibbonCategoryTab(p, Element<CZaraRibbonTab>(), TRUE); }},
        {"context caption", [&](CZaraVisualManager2003& l, CDC* p) {
             return l.OnDrawRibbonContextCategoryTab(p, Element<CZaraRibbonContextCaption>());
         }},
        {"ribbon background", [&](CZaraVisualManager2003& l, CDC* p) { return l.OnFillRibbonBackground(p, rect); }},
        {"main panel frame",
         none([&](CZaraVisualManager2003& l, CDC* p) { l.OnDrawRibbonMainPanelFrame(p, nullptr, rect); })},
        {"main panel", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnFillRibbonMainPanel(p, nullptr, rect); })},
        {"main panel button",
         [&](CZaraVisualManager2003& l, CDC* p) { return (COLORREF)l.OnFillRibbonMainPanelButton(p, nullptr, rect); }},
        {"menu arrow",
         [&](CZaraVisualManager2003& l, CDC* p) { return (COLORREF)l.OnFillRibbonMenuArrow(p, nullptr, rect); }},
        {"panel menu bar", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnFillRibbonPanelMenuBar(p, nullptr, rect); })},
        {"key tip", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonKeyTip(p, Element<CZaraBaseRibbonElement>(), rect, L"fx");
         })},
        {"check on list", [&](CZaraVisualManager2003& l, CDC* p) {
             return (COLORREF)l.OnDrawRibbonCheckBoxOnList(p, nullptr, rect, TRUE, TRUE);
         }},
        {"radio on list", [&](CZaraVisualManager2003& l, CDC* p) {
             return (COLORREF)l.OnDrawRibbonRadioButtonOnList(p, nullptr, rect, TRUE, TRUE);
         }},
        {"status pane", [&](CZaraVisualManager2003& l, CDC* p) {
             return l.OnDrawRibbonStatusBarPaneBorder(p, nullptr, Element<CZaraRibbonStatusBarPane>());
         }},
        {"status text", [&](CZaraVisualManager2003& l, CDC*) { return l.GetRibbonStatusBarTextColor(nullptr); }},
        {"zoom button", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonSliderZoom(p, nullptr, rect, TRUE, TRUE, FALSE, FALSE);
         })},
        {"slider channel", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonSliderChannel(p, Element<CZaraRibbonSlider>(), rect);
         })},
        {"slider thumb", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonSliderThumb(p, Element<CZaraRibbonSlider>(), rect, TRUE, FALSE, FALSE);
         })},
        {"progress", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonProgressBar(p, Element<CZaraRibbonProgressBar>(), rect, CRect(2, 2, 30, 38), FALSE);
         })},
        {"marquee", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonProgressBar(p, Element<CZaraRibbonProgressBar>(), rect, CRect(), TRUE);
         })},
        {"panel", [&](CZaraVisualManager2003& l, CDC* p) {
             return l.OnDrawRibbonPanel(p, Element<CZaraRibbonPanel>(), rect, CRect(2, 30, 58, 38));
         }},
        {"panel caption", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonPanelCaption(p, Element<CZaraRibbonPanel>(), CRect(2, 30, 58, 38));
         })},
        {"launch button", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonLaunchButton(p, Element<CZaraRibbonLaunchButton>(), Element<CZaraRibbonPanel>());
         })},
        {"default pane indicator", [&](CZaraVisualManager2003& l, CDC* p) {
             return (COLORREF)l.OnDrawRibbonDefaultPaneButtonIndicator(p, Element<CZaraRibbonButton>(), rect, TRUE, TRUE);
         }},
        {"edit background", [&](CZaraVisualManager2003& l, CDC*) {
             return l.GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, FALSE);
         }},
        {"gallery button", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonPaletteButton(p, Element<CZaraRibbonPaletteIcon>());
         })},
        {"gallery border", [&](CZaraVisualManager2003& l, CDC* p) {
             return (COLORREF)l.OnDrawRibbonPaletteBorder(p, nullptr, rect);
         }},
        {"link", [&](CZaraVisualManager2003& l, CDC*) {
             return l.GetRibbonHyperlinkTextColor(Element<CZaraRibbonLinkCtrl>());
         }},
        {"button", [&](CZaraVisualManager2003& l, CDC* p) {
             return l.OnFillRibbonButton(p, Element<CZaraBaseRibbonElement>());
         }},
        {"grouped button", [&](CZaraVisualManager2003& l, CDC* p) {
             // Set inside the call, on top of the common state prepared at the end of this test,
             // because only this row wants a grouped button.
             s_element.nGroupPosition = 2;
             return l.OnFillRibbonButton(p, Element<CZaraBaseRibbonElement>());
         }},
        {"edit border", none([&](CZaraVisualManager2003& l, CDC* p) {
             // An edit with its box starting at 20, needed by this row alone; the preparing lambda
             // leaves these fields at their defaults.
             s_element.bIsEdit = TRUE;
             s_element.nEditLeft = 20;
             l.OnDrawRibbonButtonBorder(p, Element<CZaraBaseRibbonElement>());
         })},
        {"recent file", [&](CZaraVisualManager2003& l, CDC* p) {
             // The override wants somewhere to put this flag. The row compares only the returned
             // colour and the drawing.
             BOOL bDark = FALSE;
             return l.OnFillRibbonRecentFileButton(p, Element<CZaraRecentFileButton>(), bDark);
         }},
        {"recent file border", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawRibbonRecentFileButtonBorder(p, Element<CZaraRecentFileButton>());
         })},
    };
    // The lambda sets up the common state: hot, pressed and checked at once, a progress range with
    // a position inside it, a contextual tab and a named panel. An override that drew in the 2007
    // manner here would then have something to show and would differ from the 2003 look.
    look2007_test::ExpectSameAs2003(calls, CSize(60, 40), [](CZaraVisualManager2003&) {
        Reset();
        s_element.bHighlighted = s_element.bPressed = s_element.bChecked = TRUE;
        s_element.nSysCommand = SC_CLOSE;
        s_element.nRangeMax = 100;
        s_element.nPos = 30;
        s_element.rectPin = CRect(40, 2, 58, 38);
        s_tab.nColor = 2;
        s_panel.bSecondState = TRUE;
        s_panel.strName = L"Clipboard";
    });
}

// ---- button backgrounds

TEST_F(Look2007Ribbon, PlainButtonStateAndTextColour)
{
    // The case for a large button compares against this renderer, so it has to be loaded for that
    // row to say anything.
    ASSERT_TRUE(m_look.m_ctrlRibbonBtn[1].IsValid());
    const COLORREF clrNormal = m_look.m_clrRibbonBarBtnText, clrHot = m_look.m_clrRibbonBarBtnTextHighlighted,
                   clrDisabled = m_look.m_clrRibbonBarBtnTextDisabled;
    // renderer: -1 nothing drawn, 0 small, 1 large
    struct Case {
        const char* name;
        // The states are 0 hot, 1 pressed, 2 checked and 3 checked and hot. A press needs the
        // mouse as well, an open menu overrides both and counts as checked, and a disabled button
        // is drawn only if it has a menu.
        BOOL bHot, bPressed, bChecked, bDropped, bDisabled, bHasMenu, bLarge, bStatusBar;
        int nRenderer, nState;
        COLORREF clrText;
    };
    const Case cases[] = {
        {"idle: no background", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, -1, 0, clrNormal},
        {"hot", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 0, clrHot},
        {"pressed and hot", TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 1, clrHot},
        {"pressed, not hot", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, -1, 0, clrNormal},
        {"checked", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 2, clrHot},
        {"checked and hot", TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 3, clrHot},
        {"dropped down: as checked", TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 0, 2, clrHot},
        {"large and hot", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, 1, 0, clrHot},
        {"disabled and hot: nothing", TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, -1, 0, clrDisabled},
        {"disabled with a menu: drawn, disabled text", TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, 0, 0,
         clrDisabled},
        {"on the status bar", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, -1, 0, m_look.m_clrStatusBarText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The size is all that marks a button as large; no flag is set for it. The look must
        // choose its renderer from the rectangle, 43 by 66 here against 38 by 22 for a small one.
        s_element.rect = c.bLarge ? CRect(2, 2, 45, 68) : CRect(2, 2, 40, 24);
        s_element.bHighlighted = c.bHot;
        s_element.bPressed = c.bPressed;
        s_element.bChecked = c.bChecked;
        s_element.bDroppedDown = c.bDropped;
        s_element.bDisabled = c.bDisabled;
        s_element.bHasMenu = c.bHasMenu;
        s_element.bOnStatusBar = c.bStatusBar;
        // Rows with renderer -1 leave the expected canvas blank, so they prove that the look draws
        // nothing at all. The canvas is tall enough for the large button.
        DibCanvas drawn(60, 70, kBack), expected(60, 70, kBack);
        EXPECT_EQ(c.clrText, m_look.OnFillRibbonButton(&drawn.DC(), Element<CZaraBaseRibbonElement>()));
        if (c.nRenderer >= 0)
            m_look.m_ctrlRibbonBtn[c.nRenderer].Draw(&expected.DC(), s_element.rect, c.nState);
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

// On a menu panel a checked button shows no check unless it keeps it.
TEST_F(Look2007Ribbon, ACheckedMenuItemShowsItsCheckOnlyWhenItKeepsIt)
{
    const COLORREF clrNormal = m_look.m_clrRibbonBarBtnText, clrHot = m_look.m_clrRibbonBarBtnTextHighlighted;
    struct Case {
        const char* name;
        BOOL bInMenu, bKeepChecked;
        int nState;  // -1 nothing drawn
        COLORREF clrText;
    };
    // Without its check the item must look idle: no background and the normal text colour. With
    // it, state 2 and the highlighted colour appear, just as on a panel.
    const Case cases[] = {
        {"on a panel", FALSE, FALSE, 2, clrHot},
        {"on a menu", TRUE, FALSE, -1, clrNormal},
        {"on a menu, keeping its check", TRUE, TRUE, 2, clrHot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.rect = CRect(2, 2, 40, 24);
        s_element.bChecked = TRUE;
        s_element.bInMenu = c.bInMenu;
        s_element.bKeepChecked = c.bKeepChecked;
        DibCanvas drawn(60, 40, kBack), expected(60, 40, kBack);
        EXPECT_EQ(c.clrText, m_look.OnFillRibbonButton(&drawn.DC(), Element<CZaraBaseRibbonElement>()));
        if (c.nState >= 0)
            m_look.m_ctrlRibbonBtn[0].Draw(&expected.DC(), s_element.rect, c.nState);
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

TEST_F(Look2007Ribbon, GroupedButtonByPositionThroughItsCache)
{
    // position: 1 single, 2 first, 3 last, 4 middle
    CZaraControlRenderer* renderers[] = {nullptr, &m_look.m_ctrlRibbonBtnGroup_S, &m_look.m_ctrlRibbonBtnGroup_F,
                                         &m_look.m_ctrlRibbonBtnGroup_L, &m_look.m_ctrlRibbonBtnGroup_M};
    struct Case {
        // The states sit one higher than for a plain button, since a grouped one has an idle
        // image: 0 idle, 1 hot, 2 pressed, 3 checked, 4 checked and hot. Disabled goes back to 0
        // whatever else is set and changes only the text.
        int nPosition;
        BOOL bHot, bPressed, bChecked, bDisabled;
        int nState;
        bool bHighlightedText;
    };
    const Case cases[] = {
        {1, FALSE, FALSE, FALSE, FALSE, 0, true},  // drawn even when idle
        {2, TRUE, FALSE, FALSE, FALSE, 1, true},  {3, TRUE, TRUE, FALSE, FALSE, 2, true},
        {4, FALSE, FALSE, TRUE, FALSE, 3, true},  {2, TRUE, FALSE, TRUE, FALSE, 4, true},
        {3, TRUE, FALSE, TRUE, TRUE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.nPosition << " state " << c.nState);
        Reset();
        s_element.rect = CRect(2, 2, 30, 24);
        s_element.nGroupPosition = c.nPosition;
        s_element.bInGroup = TRUE;
        s_element.bHighlighted = c.bHot;
        s_element.bPressed = c.bPressed;
        s_element.bChecked = c.bChecked;
        s_element.bDisabled = c.bDisabled;
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) { clrText = m_look.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>()); },
                   [&](CDC* pDC) { renderers[c.nPosition]->Draw(pDC, s_element.rect, c.nState); });
        EXPECT_EQ(c.bHighlightedText ? m_look.m_clrRibbonBarBtnTextHighlighted : m_look.m_clrRibbonBarBtnTextDisabled,
                  clrText);
    }
    // The same size twice renders into the cache once.
    Reset();
    s_element.nGroupPosition = 1;
    // A size the cases above didn't use; theirs was 28 by 22. A size already in the cache would
    // leave the count unchanged and fail the check.
    s_element.rect = CRect(0, 0, 33, 22);
    // Read after the loop, because the single button among the cases may have added an entry of
    // its own.
    const int nBefore = m_look.m_cacheRibbonBtnGroup_S.GetCount();
    DibCanvas canvas(60, 40, kBack);
    m_look.OnFillRibbonButton(&canvas.DC(), Element<CZaraBaseRibbonElement>());
    m_look.OnFillRibbonButton(&canvas.DC(), Element<CZaraBaseRibbonElement>());
    // The first draw adds the entry and the second finds it again, so two draws raise the count by
    // exactly one.
    EXPECT_EQ(nBefore + 1, m_look.m_cacheRibbonBtnGroup_S.GetCount());
}

TEST_F(Look2007Ribbon, SplitButtonPartsTakeTheirOwnStates)
{
    ASSERT_EQ(20, m_look.GetStyleType());
    // c, m: -1 nothing
    struct Case {
        const char* name;
        // The part under the mouse takes state 0 and its neighbour a different one: 5 for the
        // command part, 4 for the menu part. A check shows state 2 on both parts, an open menu
        // only on the menu part.
        BOOL bCommandHot, bMenuHot, bPressed, bChecked, bDropped, bFocused, bMenuBelow;
        int c, m;
    };
    const Case cases[] = {
        {"command part hot", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 4},
        {"menu part hot", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 5, 0},
        {"command part pressed", TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 1, 4},
        {"checked", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 2, 2},
        {"menu part pressed", FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, 5, 4},
        {"focused", FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, 5, 4},
        {"dropped down", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 5, 2},
        {"dropped down, menu below", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.rect = CRect(2, 2, 50, 24);
        // The two parts meet at 36 and together fill the button, so there is no gap whose pixels
        // would belong to neither.
        s_element.rectCommand = CRect(2, 2, 36, 24);
        s_element.rectMenu = CRect(36, 2, 50, 24);
        // The button as a whole is hot when either part is. Setting the parts without this flag
        // would describe a state that contradicts itself.
        s_element.bHighlighted = c.bCommandHot || c.bMenuHot;
        s_element.bCommandHot = c.bCommandHot;
        s_element.bMenuHot = c.bMenuHot;
        s_element.bPressed = c.bPressed;
        s_element.bChecked = c.bChecked;
        s_element.bDroppedDown = c.bDropped;
        s_element.bFocused = c.bFocused;
        s_element.bMenuOnBottom = c.bMenuBelow;
        // The menu's position picks the pair of images only. The rectangles stay side by side in
        // each case, so the choice of pair is tested apart from the layout.
        CZaraControlRenderer* parts = c.bMenuBelow ? m_look.m_ctrlRibbonBtnMenuV : m_look.m_ctrlRibbonBtnMenuH;
        // A split button reports no text colour of its own, unlike the plain and grouped buttons,
        // which return one.
        ExpectSame([&](CDC* pDC) { EXPECT_EQ(kNoColor, m_look.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>())); },
                   [&](CDC* pDC) {
                       if (c.c >= 0)
                           parts[0].Draw(pDC, s_element.rectCommand, c.c);
                       if (c.m >= 0)
                           parts[1].Draw(pDC, s_element.rectMenu, c.m);
                   });
    }
}

TEST_F(Look2007Ribbon, GroupedSplitButtonByPositionAndState)
{
    // the command and menu renderers of each position
    struct Case {
        const char* name;
        int nPosition;
        BOOL bCommandHot, bMenuHot, bPressed, bDropped;
        // Borrowed pointers to the look's own renderers. A single button has no pair to itself: it
        // takes its command part from the first button's pair and its menu part from the last
        // one's, so both outer ends are finished.
        CZaraControlRenderer* pCommand;
        CZaraControlRenderer* pMenu;
        // States for the grouped parts: idle is 0, the hot part 1 and a pressed command 2. The
        // other part takes 5 if it is the menu and 6 if it is the command, and an open menu shows
        // 3.
        int c, m;
    };
    CZaraVisualManager2007& v = m_look;
    const Case cases[] = {
        {"single, idle", 1, FALSE, FALSE, FALSE, FALSE, &v.m_ctrlRibbonBtnGroupMenu_F[0], &v.m_ctrlRibbonBtnGroupMenu_L[1], 0, 0},
        {"first, command hot", 2, TRUE, FALSE, FALSE, FALSE, &v.m_ctrlRibbonBtnGroupMenu_F[0], &v.m_ctrlRibbonBtnGroupMenu_F[1], 1, 5},
        {"last, menu hot", 3, FALSE, TRUE, FALSE, FALSE, &v.m_ctrlRibbonBtnGroupMenu_L[0], &v.m_ctrlRibbonBtnGroupMenu_L[1], 6, 1},
        {"middle, command pressed", 4, TRUE, FALSE, TRUE, FALSE, &v.m_ctrlRibbonBtnGroupMenu_M[0], &v.m_ctrlRibbonBtnGroupMenu_M[1], 2, 5},
        {"middle, dropped down", 4, FALSE, FALSE, FALSE, TRUE, &v.m_ctrlRibbonBtnGroupMenu_M[0], &v.m_ctrlRibbonBtnGroupMenu_M[1], 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.rect = CRect(2, 2, 40, 24);
        s_element.rectCommand = CRect(2, 2, 28, 24);
        s_element.rectMenu = CRect(28, 2, 40, 24);
        s_element.nGroupPosition = c.nPosition;
        s_element.bHighlighted = c.bCommandHot || c.bMenuHot;
        s_element.bCommandHot = c.bCommandHot;
        s_element.bMenuHot = c.bMenuHot;
        s_element.bPressed = c.bPressed;
        s_element.bDroppedDown = c.bDropped;
        ExpectSame([&](CDC* pDC) { m_look.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>()); },
                   [&](CDC* pDC) {
                       c.pCommand->Draw(pDC, s_element.rectCommand, c.c);
                       c.pMenu->Draw(pDC, s_element.rectMenu, c.m);
                   });
    }
}

TEST_F(Look2007Ribbon, CollapsedPanelButtonAndEditBox)
{
    // The default button of a collapsed panel: sliced, context colours for
    // a contextual category, the toolbar's highlighted text.
    struct Case {
        // A contextual colour takes the record one below it, so colour 5 uses index 4. Pressed
        // without the mouse stays at state 0, while pressed and hot gives the same state 2 as
        // checked.
        int nColor;
        BOOL bHot, bPressed, bChecked;
        int nState;
    };
    const Case cases[] = {{0, FALSE, FALSE, FALSE, 0}, {0, TRUE, FALSE, FALSE, 1}, {0, FALSE, FALSE, TRUE, 2},
                          {0, TRUE, TRUE, FALSE, 2},   {0, FALSE, TRUE, FALSE, 0}, {5, TRUE, FALSE, FALSE, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << c.nColor << " state " << c.nState);
        Reset();
        s_element.rect = CRect(2, 2, 50, 68);
        s_element.bCollapsedDefault = TRUE;
        s_element.nContextColor = c.nColor;
        s_element.bHighlighted = c.bHot;
        s_element.bPressed = c.bPressed;
        s_element.bChecked = c.bChecked;
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) { clrText = m_look.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>()); },
                   [&](CDC* pDC) {
                       CZaraControlRenderer& renderer = c.nColor == 0 ? m_look.m_ctrlRibbonBtnDefault
                                                                      : m_look.m_ctrlRibbonContextCategory[c.nColor - 1].m_ctrlBtnDefault;
                       // Empty for each draw, so the expected image is sliced anew and not taken
                       // from the look's cache.
                       CZaraBitmapCache cache;
                       m_look.DrawCachedSliced(pDC, renderer, cache, s_element.rect, c.nState);
                   },
                   CSize(60, 70));
        EXPECT_EQ(m_look.m_clrToolBarBtnTextHighlighted, clrText);
    }

    // An edit: its box filled with the edit colour, framed by state.
    struct Edit {
        BOOL bHot, bDropped, bDisabled;
        COLORREF clrFill, clrBorder;
    };
    const Edit edits[] = {
        {FALSE, FALSE, FALSE, m_look.m_clrRibbonEdit, m_look.m_clrRibbonEditBorder},
        {TRUE, FALSE, FALSE, m_look.m_clrRibbonEditHighlighted, m_look.m_clrRibbonEditBorderHighlighted},
        {FALSE, TRUE, FALSE, m_look.m_clrRibbonEditHighlighted, m_look.m_clrRibbonEditBorderPressed},
        {FALSE, FALSE, TRUE, m_look.m_clrRibbonEditDisabled, m_look.m_clrRibbonEditBorderDisabled},
    };
    for (const Edit& c : edits) {
        SCOPED_TRACE(testing::Message() << "hot " << c.bHot << " dropped " << c.bDropped << " disabled " << c.bDisabled);
        Reset();
        s_element.rect = CRect(2, 2, 58, 24);
        s_element.bIsEdit = TRUE;
        s_element.nEditLeft = 20;
        // The box to be filled and framed, 20 to 58 across; the label has the part of the element
        // to its left.
        s_element.rectCommand = CRect(20, 2, 58, 24);
        s_element.bHighlighted = c.bHot;
        s_element.bDroppedDown = c.bDropped;
        s_element.bDisabled = c.bDisabled;
        DibCanvas canvas(60, 40, kBack);
        EXPECT_EQ(kNoColor, m_look.OnFillRibbonButton(&canvas.DC(), Element<CZaraBaseRibbonElement>()));
        // The frame is drawn after the fill, since it lies on the outermost pixels of the same box
        // and the fill would cover it.
        m_look.OnDrawRibbonButtonBorder(&canvas.DC(), Element<CZaraBaseRibbonElement>());
        // Column 10 belongs to the label and must stay untouched. The other samples hit the inside
        // of the box, its left edge at 20 and its top row at 2.
        EXPECT_EQ(kBack, canvas.Pixel(10, 10));
        EXPECT_EQ(c.clrFill, canvas.Pixel(40, 12));
        EXPECT_EQ(c.clrBorder, canvas.Pixel(20, 12));
        EXPECT_EQ(c.clrBorder, canvas.Pixel(40, 2));
    }

    // A hot read-only edit keeps the plain edit colour in its box: the look
    // reaches the edit's own control.
    static CWnd* s_pEditWnd = nullptr;
    CWnd edit;
    // A real edit control is needed because read-only is a window style that the look has to read
    // from the window. It isn't given WS_VISIBLE, so nothing appears on the screen.
    ASSERT_TRUE(edit.CreateEx(0, L"EDIT", L"", WS_POPUP | ES_READONLY, CRect(0, 0, 40, 20), nullptr, 0));
    s_pEditWnd = &edit;
    // The callback captures nothing, so the window reaches it through the function's static
    // pointer. Changing m_table now works because the look uses this very table.
    m_table.pfnEditWnd = [](CZaraRibbonEditCtrl*) { return s_pEditWnd; };
    Reset();
    s_element.rect = CRect(2, 2, 58, 24);
    s_element.bIsEdit = TRUE;
    s_element.nEditLeft = 20;
    s_element.rectCommand = CRect(20, 2, 58, 24);
    s_element.bHighlighted = TRUE;
    // Serves only as a pointer that isn't null. It isn't a ribbon edit control, so code reached
    // from here must get the window through pfnEditWnd and must not use the pointer itself.
    s_element.pEditCtrl = reinterpret_cast<CZaraRibbonEditCtrl*>(&edit);
    DibCanvas canvas(60, 40, kBack);
    m_look.OnFillRibbonButton(&canvas.DC(), Element<CZaraBaseRibbonElement>());
    EXPECT_EQ(m_look.m_clrRibbonEdit, canvas.Pixel(40, 12));
    // If the two colours were equal, the check above couldn't tell the read-only case from the
    // ordinary hot one.
    ASSERT_NE(m_look.m_clrRibbonEdit, m_look.m_clrRibbonEditHighlighted);
    // The callback and the pointer are cleared while the window still exists. The static outlives
    // this function, and left alone it would point at a local object that is gone.
    m_table.pfnEditWnd = nullptr;
    s_pEditWnd = nullptr;
    Reset();
    edit.DestroyWindow();
}

// A collapsed panel's default button is drawn as one except in menu mode; a
// button on a menu panel that is not in menu mode stays a default button.
TEST_F(Look2007Ribbon, DefaultPanelButtonByItsMenuModeNotItsMenuPanel)
{
    // A checked button; a menu panel drops the check of a default button.
    struct Case {
        const char* name;
        BOOL bMenuPanel, bMenuMode;
        bool bDefault;  // else the plain small button
        // State 2 shows the check and 0 is the idle image. On a menu panel the default button
        // loses its check because bKeepChecked stays unset after Reset.
        int nState;
    };
    const Case cases[] = {
        {"neither", FALSE, FALSE, true, 2},
        {"on a menu panel", TRUE, FALSE, true, 0},
        {"in menu mode", FALSE, TRUE, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.rect = CRect(2, 2, 40, 24);
        s_element.bCollapsedDefault = TRUE;
        s_element.bChecked = TRUE;
        // Being on a menu panel is described by these two flags together; menu mode is a separate
        // one. The rows set one without the other to show which of them decides.
        s_element.bInMenu = s_element.bMenuLayout = c.bMenuPanel;
        s_element.bMenuMode = c.bMenuMode;
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) { clrText = m_look.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>()); },
                   [&](CDC* pDC) {
                       if (c.bDefault) {
                           CZaraBitmapCache cache;
                           m_look.DrawCachedSliced(pDC, m_look.m_ctrlRibbonBtnDefault, cache, s_element.rect,
                                                   c.nState);
                       } else {
                           m_look.m_ctrlRibbonBtn[0].Draw(pDC, s_element.rect, c.nState);
                       }
                   });
        // The text colour depends on the path as well: the toolbar's highlighted colour for a
        // default button, the ribbon button's for a plain one.
        EXPECT_EQ(c.bDefault ? m_look.m_clrToolBarBtnTextHighlighted : m_look.m_clrRibbonBarBtnTextHighlighted,
                  clrText);
    }
}

TEST_F(Look2007Ribbon, DefaultPaneButtonTakesThePushFaceOnlyInMenuMode)
{
    struct Case {
        const char* name;
        BOOL bMenuPanel, bMenuMode;
        bool bPush;
    };
    const Case cases[] = {
        {"in menu mode", FALSE, TRUE, true},
        {"on a menu panel", TRUE, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.rect = CRect(2, 2, 40, 24);
        s_element.bCollapsedDefault = TRUE;
        s_element.bHighlighted = TRUE;
        s_element.bInMenu = s_element.bMenuLayout = c.bMenuPanel;
        s_element.bMenuMode = c.bMenuMode;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonDefaultPaneButton(pDC, Element<CZaraRibbonButton>()); },
                   [&](CDC* pDC) {
                       // State 1 is the hot push face, matching the highlighted flag set above.
                       // Otherwise the override must give what OnFillRibbonButton draws for the
                       // same element.
                       if (c.bPush)
                           m_look.m_ctrlRibbonBtnPush.Draw(pDC, s_element.rect, 1);
                       else
                           m_look.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>());
                       // The content follows the background in both cases, so only the background
                       // depends on menu mode.
                       m_look.OnDrawRibbonDefaultPaneButtonContent(pDC, Element<CZaraRibbonButton>());
                   });
    }
}

// A panel with a launch command lays its caption out for the launcher even
// while the launcher is hidden (no width); one without keeps the whole row.
TEST_F(Look2007Ribbon, PanelCaptionMakesRoomForALaunchCommand)
{
    const CRect rectCaption(0, 72, 120, 90);
    struct Case {
        const char* name;
        // Zero means the panel has no launch command. That row still carries a launcher rectangle,
        // to show that the command decides and the rectangle alone isn't enough.
        UINT nLaunchId;
        // The text ends two pixels before the launcher's left edge, 100 - 2 = 98, and starts at 0.
        // Without room for a launcher it runs from 1 to 118. Both end two rows above the caption's
        // bottom, at 88. A hidden launcher has no width but still has its left edge at 100, which
        // tells it from one never placed.
        CRect rectLaunch, rectText;
    };
    const Case cases[] = {
        {"launcher shown", 7, CRect(100, 74, 118, 88), CRect(0, 72, 98, 88)},
        {"launcher hidden", 7, CRect(100, 72, 100, 72), CRect(0, 72, 98, 88)},
        {"no launch command", 0, CRect(100, 74, 118, 88), CRect(1, 72, 118, 88)},
        // A forbidden command's launcher is never placed: no place to keep.
        {"launcher never placed", 7, CRect(0, 0, 0, 0), CRect(1, 72, 118, 88)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_panel.strName = L"Clipboard";
        s_panel.nLaunchId = c.nLaunchId;
        s_panel.rectLaunch = c.rectLaunch;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonPanelCaption(pDC, Element<CZaraRibbonPanel>(), rectCaption); },
                   [&](CDC* pDC) {
                       pDC->SetTextColor(m_look.m_clrRibbonPanelCaptionText);
                       pDC->SetBkMode(TRANSPARENT);
                       // DrawText takes a writable rectangle, so the case's const one is copied
                       // first.
                       CRect rect = c.rectText;
                       pDC->DrawText(s_panel.strName, rect,
                                     DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
                   },
                   CSize(120, 90));
    }
}

// An edit's box is its command part: a list row whose box is narrower than
// the edit asks for keeps its label and the drop-down part beside the box.
TEST_F(Look2007Ribbon, AnEditFillsAndFramesItsCommandPartOnly)
{
    Reset();
    s_element.rect = CRect(30, 2, 58, 24);
    s_element.bIsEdit = TRUE;
    // Four lies left of the element's own left edge at 30, so using this value for the box would
    // paint over the label that the samples below expect untouched.
    s_element.nEditLeft = 4;  // the width the edit asks for reaches into the label
    s_element.rectCommand = CRect(30, 2, 46, 24);
    DibCanvas canvas(60, 40, kBack);
    EXPECT_EQ(kNoColor, m_look.OnFillRibbonButton(&canvas.DC(), Element<CZaraBaseRibbonElement>()));
    m_look.OnDrawRibbonButtonBorder(&canvas.DC(), Element<CZaraBaseRibbonElement>());
    const COLORREF clrBorder = m_look.m_clrRibbonEditBorder;
    // With a border in the background's colour the checks below couldn't tell a frame from no
    // frame.
    ASSERT_NE(kBack, clrBorder);
    EXPECT_EQ(kBack, canvas.Pixel(10, 12));   // the label
    EXPECT_EQ(kBack, canvas.Pixel(29, 12));
    EXPECT_EQ(clrBorder, canvas.Pixel(30, 12));
    EXPECT_EQ(m_look.m_clrRibbonEdit, canvas.Pixel(38, 12));
    // Right and bottom are exclusive: a box of 30 to 46 by 2 to 24 has its last column at 45 and
    // its last row at 23.
    EXPECT_EQ(clrBorder, canvas.Pixel(45, 12));
    EXPECT_EQ(clrBorder, canvas.Pixel(38, 2));
    EXPECT_EQ(clrBorder, canvas.Pixel(38, 23));
    EXPECT_EQ(kBack, canvas.Pixel(52, 12));   // the drop-down part
}

// A style loaded once leaves its edit colours: when the style stops
// drawing (256 colours, high contrast), the edit keeps its frame in them
// after the base look has drawn.
TEST_F(Look2007Ribbon, AnEditKeepsItsFrameAfterTheStyleStopsDrawing)
{
    struct Case {
        const char* name;
        BOOL bHot, bDropped, bDisabled;
        COLORREF clrBorder;
    };
    const Case cases[] = {
        {"at rest", FALSE, FALSE, FALSE, m_look.m_clrRibbonEditBorder},
        {"hot", TRUE, FALSE, FALSE, m_look.m_clrRibbonEditBorderHighlighted},
        {"dropped down", FALSE, TRUE, FALSE, m_look.m_clrRibbonEditBorderPressed},
        {"disabled", FALSE, FALSE, TRUE, m_look.m_clrRibbonEditBorderDisabled},
    };
    // Lowers the colour depth to 8 bits for this test and restores it when the scope ends, also
    // when an ASSERT leaves the function early.
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 8);
    ASSERT_FALSE(m_look.IsStyleActive());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(kBack, c.clrBorder);
        Reset();
        s_element.rect = CRect(2, 2, 58, 24);
        s_element.bIsEdit = TRUE;
        s_element.nEditLeft = 20;
        s_element.rectCommand = CRect(20, 2, 58, 24);
        s_element.bHighlighted = c.bHot;
        s_element.bDroppedDown = c.bDropped;
        s_element.bDisabled = c.bDisabled;
        DibCanvas canvas(60, 40, kBack);
        // Only the border is drawn, with no fill before it. The inside of the box and the label
        // must therefore still be background, and only the frame may be seen.
        m_look.OnDrawRibbonButtonBorder(&canvas.DC(), Element<CZaraBaseRibbonElement>());
        EXPECT_EQ(c.clrBorder, canvas.Pixel(20, 12));
        EXPECT_EQ(c.clrBorder, canvas.Pixel(40, 2));
        // The last column of a box that ends at 58, so the frame is shown to be closed on the
        // right as well.
        EXPECT_EQ(c.clrBorder, canvas.Pixel(57, 12));
        EXPECT_EQ(kBack, canvas.Pixel(40, 12));
        EXPECT_EQ(kBack, canvas.Pixel(10, 12));
    }
}

// ---- panels, launch buttons, galleries, links

TEST_F(Look2007Ribbon, PanelBackgroundInTwoPartsByState)
{
    const CRect rect(0, 0, 120, 90);
    const CRect rectCaption(0, 72, 120, 90);
    struct Case {
        const char* name;
        // Handed to the panel as bSecondState, which picks image state 1 and the highlighted text
        // colour.
        BOOL bHighlighted;
        int nColor;
        // An empty caption, 90 to 90, must leave the whole panel undrawn, yet the override still
        // returns a text colour.
        CRect rectCaption;
        bool bDrawn;
        COLORREF clrText;
    };
    CZaraVisualManager2007& v = m_look;
    const Case cases[] = {
        {"normal", FALSE, 0, rectCaption, true, v.m_clrRibbonPanelText},
        {"highlighted", TRUE, 0, rectCaption, true, v.m_clrRibbonPanelTextHighlighted},
        {"contextual, highlighted", TRUE, 2, rectCaption, true, v.m_clrRibbonContextPanelTextHighlighted},
        {"no caption: nothing", FALSE, 0, CRect(0, 90, 120, 90), false, v.m_clrRibbonPanelText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_panel = zara::LookRibbonPanel();
        s_panel.bSecondState = c.bHighlighted;
        s_panel.nContextColor = c.nColor;
        DibCanvas drawn(120, 90, kBack), expected(120, 90, kBack);
        EXPECT_EQ(c.clrText, m_look.OnDrawRibbonPanel(&drawn.DC(), Element<CZaraRibbonPanel>(), rect, c.rectCaption));
        if (c.bDrawn) {
            // Any contextual colour uses one shared pair of images; there is no record for each
            // colour here, unlike for tabs and collapsed panels.
            CZaraControlRenderer& top = c.nColor ? v.m_ctrlRibbonContextPanelBack_T : v.m_ctrlRibbonPanelBack_T;
            CZaraControlRenderer& bottom = c.nColor ? v.m_ctrlRibbonContextPanelBack_B : v.m_ctrlRibbonPanelBack_B;
            CZaraBitmapCache cacheTop, cacheBottom;
            const int nState = c.bHighlighted ? 1 : 0;
            // The panel is split where the caption begins: rows 0 to 72 for the upper image and 72
            // to 90 for the lower, with no overlap.
            m_look.DrawCachedSliced(&expected.DC(), top, cacheTop, CRect(0, 0, 120, 72), nState);
            m_look.DrawCachedSliced(&expected.DC(), bottom, cacheBottom, CRect(0, 72, 120, 90), nState);
            // Guards against two blank canvases being equal: if the renderers had drawn nothing,
            // the comparison below would pass for no reason.
            EXPECT_NE(0, expected.CountNot(kBack, 0));
        }
        EXPECT_TRUE(SameContent(drawn, expected));
    }
    // The two states look different.
    DibCanvas a(120, 90, kBack), b(120, 90, kBack);
    Reset();
    s_panel = zara::LookRibbonPanel();
    m_look.OnDrawRibbonPanel(&a.DC(), Element<CZaraRibbonPanel>(), rect, rectCaption);
    // Changed only after the first canvas is finished, because the table copies s_panel at the
    // time of each draw.
    s_panel.bSecondState = TRUE;
    m_look.OnDrawRibbonPanel(&b.DC(), Element<CZaraRibbonPanel>(), rect, rectCaption);
    EXPECT_FALSE(SameContent(a, b));
}

TEST_F(Look2007Ribbon, LaunchButtonGalleryButtonsAndColours)
{
    // A launch icon strip of two images: a disabled button shows state 0.
    ASSERT_LE(m_look.m_RibbonBtnLaunchIcon.GetCount(), 3);
    struct Launch {
        BOOL bHot, bPressed, bDisabled;
        int nState;
    };
    const Launch launches[] = {{FALSE, FALSE, FALSE, 0}, {TRUE, FALSE, FALSE, 1}, {TRUE, TRUE, FALSE, 2},
                               {TRUE, FALSE, TRUE, 0}};
    for (const Launch& c : launches) {
        SCOPED_TRACE(c.nState);
        Reset();
        s_element.rect = CRect(2, 2, 20, 18);
        s_element.bHighlighted = c.bHot;
        s_element.bPressed = c.bPressed;
        s_element.bDisabled = c.bDisabled;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonLaunchButton(pDC, Element<CZaraRibbonLaunchButton>(), nullptr); },
                   [&](CDC* pDC) {
                       // One pixel less than the element at the right and bottom, so 2,2,20,18
                       // becomes 2,2,19,17. Button and icon share this rectangle.
                       const CRect rect(2, 2, 19, 17);
                       m_look.m_ctrlRibbonBtnLaunch.Draw(pDC, rect, c.nState);
                       // The icon goes over the button's back and uses the same state number, so
                       // the two always match.
                       m_look.m_RibbonBtnLaunchIcon.DrawAligned(pDC, rect, c.nState, 1, 1);
                   });
    }

    // Gallery scroll buttons: up, middle and the menu button.
    struct Palette {
        // The glyph alone picks the renderer: 7 gives 0, 0 gives 1 and 29 gives 2. Disabled is
        // state 3 even when hot, and a press without the mouse stays at 0.
        int nGlyph;
        BOOL bHot, bPressed, bDisabled;
        int nRenderer, nState;
    };
    const Palette palettes[] = {{7, FALSE, FALSE, FALSE, 0, 0}, {0, TRUE, FALSE, FALSE, 1, 1},
                                {29, TRUE, TRUE, FALSE, 2, 2},  {29, FALSE, TRUE, FALSE, 2, 0},
                                {7, TRUE, FALSE, TRUE, 0, 3}};
    for (const Palette& c : palettes) {
        SCOPED_TRACE(testing::Message() << "glyph " << c.nGlyph << " state " << c.nState);
        Reset();
        s_element.nGlyph = c.nGlyph;
        s_element.bHighlighted = c.bHot;
        s_element.bPressed = c.bPressed;
        s_element.bDisabled = c.bDisabled;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonPaletteButton(pDC, Element<CZaraRibbonPaletteIcon>()); },
                   [&](CDC* pDC) { m_look.m_ctrlRibbonBtnPalette[c.nRenderer].Draw(pDC, s_element.rect, c.nState); });
    }

    // The gallery's frame, five pixels short of the right edge.
    DibCanvas border(60, 40, kBack);
    m_look.OnDrawRibbonPaletteBorder(&border.DC(), nullptr, CRect(0, 0, 60, 40));
    // The rectangle is 60 wide, so the frame's box ends at 55 and its last column is 54. Column 56
    // must still be background, while the inside holds the edit colour.
    EXPECT_EQ(m_look.m_clrRibbonEditBorder, border.Pixel(54, 20));
    EXPECT_EQ(m_look.m_clrRibbonEdit, border.Pixel(30, 20));
    EXPECT_EQ(kBack, border.Pixel(56, 20));

    // Edit backgrounds.
    EXPECT_EQ(m_look.m_clrRibbonEditDisabled, m_look.GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, TRUE));
    // The same call as the one above except for the last flag: disabled wins over highlighted. The
    // third flag alone, in the next line, changes nothing.
    EXPECT_EQ(m_look.m_clrRibbonEditHighlighted, m_look.GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, FALSE));
    EXPECT_EQ(m_look.m_clrRibbonEdit, m_look.GetRibbonEditBackgroundColor(nullptr, FALSE, TRUE, FALSE));

    // Links: the status bar's own colours outside its extended area.
    struct Link {
        // The status bar's colours apply only when the link is on the bar and not in its extended
        // part. With both flags set the ordinary link colours come back.
        BOOL bHot, bStatusBar, bExtended;
        COLORREF clr;
    };
    const Link links[] = {
        {FALSE, FALSE, FALSE, m_look.m_clrRibbonHyperlinkInactive},
        {TRUE, FALSE, FALSE, m_look.m_clrRibbonHyperlinkActive},
        {FALSE, TRUE, FALSE, m_look.m_clrRibbonStatusbarHyperlinkInactive},
        {TRUE, TRUE, FALSE, m_look.m_clrRibbonStatusbarHyperlinkActive},
        {TRUE, TRUE, TRUE, m_look.m_clrRibbonHyperlinkActive},
    };
    for (const Link& c : links) {
        Reset();
        s_element.bHighlighted = c.bHot;
        s_element.bOnStatusBar = c.bStatusBar;
        s_element.bExtended = c.bExtended;
        EXPECT_EQ(c.clr, m_look.GetRibbonHyperlinkTextColor(Element<CZaraRibbonLinkCtrl>()))
            << c.bHot << c.bStatusBar << c.bExtended;
    }
}

}  // namespace look2007_ribbon_test_unit
