// The Office 2007 look: its style documents read into its members, the
// style selection and life cycle, the four generated styles, and damaged
// documents.

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "CZaraVisualManager2007.h"
#include "DibCanvas.h"
#include "StripTestSupport.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ZaraLookGanttBreadcrumb.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2007_test_unit {

namespace {

// A temporary look whose style is read from a text, as a load would read
// the STYLE element's content.
class CTestLook2007 : public CZaraVisualManager2007 {
public:
    CTestLook2007() : CZaraVisualManager2007(TRUE) {}

    // Starts from clean members and the 2003 look's defaults, then reads the given text. The base
    // update is named explicitly because this look's own OnUpdateSystemColors would load the
    // selected style. A second Parse on the same look is not a blank start: the image prefix is
    // static, g_globalData keeps what an earlier style wrote, and m_clrMenuRarely carries over.
    BOOL Parse(LPCWSTR lpszStyle)
    {
        CleanStyle();
        CZaraVisualManager2003::OnUpdateSystemColors();
        // The type a document gets when it names none. It is set before parsing so that TYPE,
        // where present, still overrides it, and so that a type left by an earlier document does
        // not show through.
        m_nType = 20;
        CZaraTagManager tm(lpszStyle);
        // The result is kept as the look's loaded flag too, so that IsStyleLoaded and the answers
        // that depend on an active style behave as after a real load.
        m_bLoaded = ParseStyleXml(tm);
        return m_bLoaded;
    }
    using CZaraVisualManager2007::CreateRenderer;
    using CZaraVisualManager2007::ReadImages;
    using CZaraVisualManager2007::m_arImages;
    using CZaraVisualManager2007::m_arRenderers;
};

// The first fully opaque pixel of a glyph strip (its glyph colour).
COLORREF GlyphColor(int nState)
{
    // The strip's pixels are read straight from its DIB section, so the colour returned is what
    // the recolouring stored, with no drawing or blending in between. Every failure returns
    // (COLORREF)-1, the same value as kNone.
    CZaraToolBarImages& strip = MenuGlyphSet::StripOf(nState);
    DIBSECTION ds = {};
    // GetObject fills the whole DIBSECTION for a DIB section only; for a plain device bitmap
    // bmBits stays null. Both that and a depth other than 32 are refused, because the loop below
    // steps in whole DWORDs.
    if (strip.GetImageWell() == nullptr || ::GetObject(strip.GetImageWell(), sizeof(ds), &ds) == 0 ||
        ds.dsBm.bmBits == nullptr || ds.dsBm.bmBitsPixel != 32)
        return (COLORREF)-1;
    // At 32 bits a row has no padding, so the strip can be walked as one run of width times height
    // pixels. The height's sign is dropped, since only the number of pixels matters here.
    const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    const int nCount = ds.dsBm.bmWidth * std::abs(ds.dsBm.bmHeight);
    for (int i = 0; i < nCount; i++) {
        // Pixels with less than full alpha are skipped, because their colour channels may be
        // scaled by the alpha. The DWORD holds alpha, red, green, blue from the top byte down,
        // while a COLORREF has red lowest, so the channels are taken apart and put together again:
        // 0xFF0A141E gives RGB(10, 20, 30).
        if ((pBits[i] >> 24) == 255)
            return RGB((pBits[i] >> 16) & 0xFF, (pBits[i] >> 8) & 0xFF, pBits[i] & 0xFF);
    }
    return (COLORREF)-1;
}

// Every test starts and ends with the system's colours, no style module
// and the default look current.
class Look2007 : public ::testing::Test {
protected:
    // Restoring before the test as well as after it keeps a test independent of whatever ran
    // earlier in the same batch, including tests outside this fixture.
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    // Puts back the shared state these tests touch. The current look goes first, then the style
    // module and its selection, and only then are the system colours read again, since a loaded
    // style overwrites the colours in g_globalData.
    static void Restore()
    {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CZaraVisualManager2007::CleanStyleResources();
        g_globalData.UpdateSysColors();
        // Several tests set the depth to 8 or a high contrast flag by hand and rely on this to
        // undo it. While either is in force no style loads, so a leftover value would make later
        // tests fail.
        g_globalData.m_nBitsPerPixel = 32;
        g_globalData.m_bIsBlackHighContrast = g_globalData.m_bIsWhiteHighContrast = FALSE;
        // The glyph strips are shared by all looks, so each state is given its own colour again;
        // (COLORREF)-1 asks for the colour as loaded. The loop needs the states to be consecutive
        // from StateBlack to StateBlack2.
        for (int nState = MenuGlyphSet::StateBlack; nState <= MenuGlyphSet::StateBlack2; nState++)
            MenuGlyphSet::CreateColored(nState, (COLORREF)-1);
    }
};

// Serves both as the "no colour" value of look members and, in the glyph table, as the mark for a
// state that keeps its loaded colour.
const COLORREF kNone = (COLORREF)-1;

}  // namespace

// ---- VERSION

TEST_F(Look2007, VersionDecidesWhetherTheDocumentIsReadAndGivesTypeAndPrefix)
{
    // One row is a VERSION content and what must follow from it: whether the rest is read, the
    // resulting type, and the prefix put before image names.
    struct Case {
        LPCWSTR lpszVersion;  // null: no VERSION section
        BOOL bLoaded;
        int nType;
        LPCWSTR lpszPrefix;
    };
    // A type below 10 is multiplied by ten, so 2 gives 20, 1 gives 10 and -1 gives -10, while 10
    // and 11 stay as they are. -214748364 still fits as -2147483640; -214748365 would give
    // -2147483650, below the smallest int, so 20 stays. A missing VERSION is accepted, but an
    // empty one or one without a usable NUMBER is refused. The prefix is trimmed: " A_ " becomes
    // "A_".
    const Case cases[] = {
        {L"<NUMBER>2007</NUMBER><TYPE>2</TYPE><ID_PREFIX> A_ </ID_PREFIX>", TRUE, 20, L"A_"},
        {L"<NUMBER>2007</NUMBER><TYPE>1</TYPE>", TRUE, 10, L"OLD_"},
        {L"<NUMBER>2007</NUMBER><TYPE>10</TYPE>", TRUE, 10, L"OLD_"},
        {L"<NUMBER>2007</NUMBER><TYPE>11</TYPE><ID_PREFIX>B_</ID_PREFIX>", TRUE, 11, L"B_"},
        {L"<NUMBER>2007</NUMBER>", TRUE, 20, L"OLD_"},
        {nullptr, TRUE, 20, L"OLD_"},
        {L"<NUMBER>2010</NUMBER><TYPE>1</TYPE><ID_PREFIX>C_</ID_PREFIX>", FALSE, 20, L"OLD_"},
        {L"", FALSE, 20, L"OLD_"},
        {L"<NUMBER>twenty</NUMBER>", FALSE, 20, L"OLD_"},
        // Any type below 10 is of the older kind; only one that ten times
        // would leave an int keeps the look's own.
        {L"<NUMBER>2007</NUMBER><TYPE>-1</TYPE>", TRUE, -10, L"OLD_"},
        {L"<NUMBER>2007</NUMBER><TYPE>-214748364</TYPE>", TRUE, -2147483640, L"OLD_"},
        {L"<NUMBER>2007</NUMBER><TYPE>-214748365</TYPE>", TRUE, 20, L"OLD_"},
        {L"<NUMBER>2007</NUMBER><TYPE>-300000000</TYPE>", TRUE, 20, L"OLD_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszVersion ? c.lpszVersion : L"(none)");
        // The previous row may have set the bar face to 1, 2, 3. Reading the system colours again
        // makes clrFace the value a refused document must leave in place.
        g_globalData.UpdateSysColors();
        const COLORREF clrFace = g_globalData.m_clrBarFace;
        CTestLook2007 look;
        // The prefix is static and outlives a look, so each row first sets it to OLD_. A row that
        // expects OLD_ then proves that its document left the prefix alone. ExcludeTag hands over
        // the content between the VERSION tags, which is the form ParseStyleVersion takes.
        CZaraTagManager tmPrefix(L"<VERSION><NUMBER>2007</NUMBER><ID_PREFIX>OLD_</ID_PREFIX></VERSION>");
        CString strVersion;
        tmPrefix.ExcludeTag(L"VERSION", strVersion);
        ASSERT_TRUE(look.ParseStyleVersion(strVersion));

        // The section follows VERSION, so its colour shows whether reading went on past the
        // version check.
        CString strStyle = L"<GLOBALS><BarFace>1, 2, 3</BarFace></GLOBALS>";
        if (c.lpszVersion)
            strStyle = CString(L"<VERSION>") + c.lpszVersion + L"</VERSION>" + strStyle;
        EXPECT_EQ(c.bLoaded, look.Parse(strStyle));
        EXPECT_EQ(c.nType, look.GetStyleType());
        EXPECT_EQ(CString(c.lpszPrefix) + L"X", CZaraVisualManager2007::GetStylePath(L"X"));
        // A refused document reads nothing after VERSION.
        EXPECT_EQ(c.bLoaded ? RGB(1, 2, 3) : clrFace, g_globalData.m_clrBarFace);
        // Only a type of exactly 10 drops the margin. The negative types in the table, such as
        // -10, are expected to give 13 like type 20.
        EXPECT_EQ(c.nType == 10 ? 0 : 13, look.GetRibbonQATRightMargin());
        // The ribbon's quick access toolbar asks for it as its caption offset.
        EXPECT_EQ(c.nType == 10 ? 0 : 13, look.GetQuickAccessToolbarCaptionOffset());
    }
}

// ---- GLOBALS

TEST_F(Look2007, HighlightGradientsPresetThePressedAndCheckedOnes)
{
    // In this gradient the dark colour is the bottom and the light one the top. With no pressed or
    // checked colours in the document, both pairs have to be derived from these two.
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<GLOBALS><HighlightGradientDark>10, 20, 30</HighlightGradientDark>"
                           L"<HighlightGradientLight>200, 210, 220</HighlightGradientLight></GLOBALS>"));
    EXPECT_EQ(RGB(10, 20, 30), look.m_clrHotBottom);
    EXPECT_EQ(RGB(200, 210, 220), look.m_clrHotTop);
    // Pressed: the highlight gradient reversed; checked: the highlight one.
    EXPECT_EQ(RGB(200, 210, 220), look.m_clrPressedBottom);
    EXPECT_EQ(RGB(10, 20, 30), look.m_clrPressedTop);
    EXPECT_EQ(RGB(10, 20, 30), look.m_clrCheckedBottom);
    EXPECT_EQ(RGB(200, 210, 220), look.m_clrCheckedTop);

    // Giving only the pressed dark colour shows the chain. Pressed bottom becomes 1, 1, 1 and its
    // top keeps the preset 10, 20, 30. The checked pair is the pressed one reversed, so its bottom
    // is 10, 20, 30 and its top 1, 1, 1. In the first document the two reversals cancelled out,
    // which is why checked equalled the highlight there.
    ASSERT_TRUE(look.Parse(L"<GLOBALS><HighlightGradientDark>10, 20, 30</HighlightGradientDark>"
                           L"<HighlightGradientLight>200, 210, 220</HighlightGradientLight>"
                           L"<HighlightDnGradientDark>1, 1, 1</HighlightDnGradientDark></GLOBALS>"));
    EXPECT_EQ(RGB(1, 1, 1), look.m_clrPressedBottom);
    EXPECT_EQ(RGB(10, 20, 30), look.m_clrPressedTop);
    EXPECT_EQ(RGB(10, 20, 30), look.m_clrCheckedBottom);
    EXPECT_EQ(RGB(1, 1, 1), look.m_clrCheckedTop);
}

// A highlight background without a matching text colour could make selected text unreadable, so
// the two are taken as a pair or not at all. The misspelt HighlightTextX stands for a document
// whose text colour is not found.
TEST_F(Look2007, HighlightIsTakenOnlyWithItsText)
{
    const COLORREF clrHighlight = g_globalData.m_clrHilite;
    const COLORREF clrText = g_globalData.m_clrTextHilite;
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<GLOBALS><Highlight>1, 2, 3</Highlight><HighlightTextX>4, 5, 6</HighlightTextX>"
                           L"</GLOBALS>"));
    EXPECT_EQ(clrHighlight, g_globalData.m_clrHilite);
    EXPECT_EQ(clrText, g_globalData.m_clrTextHilite);

    ASSERT_TRUE(look.Parse(L"<GLOBALS><Highlight>1, 2, 3</Highlight><HighlightText>4, 5, 6</HighlightText>"
                           L"</GLOBALS>"));
    EXPECT_EQ(RGB(1, 2, 3), g_globalData.m_clrHilite);
    EXPECT_EQ(RGB(4, 5, 6), g_globalData.m_clrTextHilite);
    // The shared brush has to be rebuilt along with the colour; otherwise fills made with
    // m_brHilite would still show the system's highlight.
    LOGBRUSH lb = {};
    g_globalData.m_brHilite.GetLogBrush(&lb);
    EXPECT_EQ(RGB(1, 2, 3), lb.lbColor);
}

// ---- MENU

TEST_F(Look2007, MenuColoursRecolourTheSharedGlyphs)
{
    // The strips must be loaded before the grey state is sampled below, or there would be no
    // loaded colour to compare with.
    ASSERT_TRUE(MenuGlyphSet::Init());
    struct Case {
        LPCWSTR lpszMenu;
        COLORREF clrBlack, clrBlack2, clrGray;  // kNone: the state as loaded
    };
    // The black glyphs start from TextNormal, which ImagesColor or COLORS/Black replaces. Black2
    // follows the resulting black unless it has its own element: Black 70, 0, 0 alone gives both
    // states that colour, and with Black2 0, 80, 0 they part. Grey changes only through
    // COLORS/Gray, so kNone is expected in the rows without it.
    const Case cases[] = {
        {L"<TextNormal>10, 20, 30</TextNormal><COLORS><Gray>40, 50, 60</Gray></COLORS>", RGB(10, 20, 30),
         RGB(10, 20, 30), RGB(40, 50, 60)},
        {L"<TextNormal>10, 20, 30</TextNormal><COLORS><Black>70, 0, 0</Black></COLORS>", RGB(70, 0, 0),
         RGB(70, 0, 0), kNone},
        {L"<TextNormal>10, 20, 30</TextNormal><COLORS><Black>70, 0, 0</Black><Black2>0, 80, 0</Black2></COLORS>",
         RGB(70, 0, 0), RGB(0, 80, 0), kNone},
        {L"<TextNormal>10, 20, 30</TextNormal><ImagesColor>0, 0, 90</ImagesColor>", RGB(0, 0, 90),
         RGB(0, 0, 90), kNone},
        {L"<TextNormal>10, 20, 30</TextNormal>", RGB(10, 20, 30), RGB(10, 20, 30), kNone},
    };
    // Sampled before any style is read in this test, so it is the grey as loaded.
    const COLORREF clrGrayLoaded = GlyphColor(MenuGlyphSet::StateGray);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszMenu);
        // The first row paints grey 40, 50, 60. Resetting it here keeps the later rows, which
        // expect the loaded grey, from depending on the previous look's clean-up.
        MenuGlyphSet::CreateColored(MenuGlyphSet::StateGray, (COLORREF)-1);
        CTestLook2007 look;
        ASSERT_TRUE(look.Parse(CString(L"<MENU>") + c.lpszMenu + L"</MENU>"));
        // The recolouring keeps the glyphs' lightness steps: a unit off.
        EXPECT_TRUE(DibCanvas::Near(c.clrBlack, GlyphColor(MenuGlyphSet::StateBlack), 2));
        EXPECT_TRUE(DibCanvas::Near(c.clrBlack2, GlyphColor(MenuGlyphSet::StateBlack2), 2));
        EXPECT_TRUE(DibCanvas::Near(c.clrGray == kNone ? clrGrayLoaded : c.clrGray,
                                    GlyphColor(MenuGlyphSet::StateGray), 2));
    }
}

// A style may recolour every glyph state; the look gone, all six show their
// own colours again for the next look.
TEST_F(Look2007, TheLookGoneEveryGlyphStateHasItsOwnColourAgain)
{
    // Dropping the strips and loading them anew makes the recorded colours the glyphs' own,
    // whatever an earlier test did to them.
    MenuGlyphSet::Reset();
    ASSERT_TRUE(MenuGlyphSet::Init());
    // Filled in state order and later indexed by the state itself, which needs StateBlack to be 0.
    std::vector<COLORREF> own;
    for (int nState = MenuGlyphSet::StateBlack; nState <= MenuGlyphSet::StateBlack2; nState++)
        own.push_back(GlyphColor(nState));
    {
        // The inner block ends the look's life before the comparison, because it is the look's
        // destruction that has to bring the colours back.
        CTestLook2007 look;
        ASSERT_TRUE(look.Parse(L"<MENU><TextNormal>10, 20, 30</TextNormal><COLORS><Black>70, 0, 0</Black>"
                               L"<Black2>0, 80, 0</Black2><Gray>0, 0, 90</Gray><LtGray>100, 0, 100</LtGray>"
                               L"<White>0, 110, 110</White><DkGray>120, 120, 0</DkGray></COLORS></MENU>"));
        // Proves that the style really recoloured the glyphs. Without this, a parser that ignored
        // COLORS would let the test pass with nothing to undo.
        EXPECT_TRUE(DibCanvas::Near(RGB(0, 110, 110), GlyphColor(MenuGlyphSet::StateWhite), 2));
    }
    // The look's end may drop the strips as a way of restoring them, so they are made available
    // again before sampling.
    ASSERT_TRUE(MenuGlyphSet::Init());
    for (int nState = MenuGlyphSet::StateBlack; nState <= MenuGlyphSet::StateBlack2; nState++) {
        SCOPED_TRACE(nState);
        EXPECT_EQ(own[nState], GlyphColor(nState));
    }
}

// The rarely-used items' colour can only be settled once the bar background is known, although
// MENU stands before BARS in this document. The grid caption row's brush is compared by address:
// it must be the very brush member, not one of equal colour.
TEST_F(Look2007, MenuWithoutRarelyTakesTheBarBackgroundAndGroupBrushFallsBack)
{
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<MENU><Light>1, 1, 1</Light></MENU><BARS><DEFAULT><Bkgnd>5, 6, 7</Bkgnd></DEFAULT></BARS>"));
    EXPECT_EQ(RGB(5, 6, 7), look.m_clrMenuRarely);
    EXPECT_EQ(&look.m_brBarBackground, look.GetGridCaptionRowBrush(nullptr));
    // Both bar background brushes: the second fills a popup's joint to its button.
    EXPECT_EQ(RGB(5, 6, 7), look_test::BrushColor(look.m_brBarBackground));
    EXPECT_EQ(RGB(5, 6, 7), look_test::BrushColor(look.m_brMenuConnection));
    // With a group background in the document the same call has to return the other brush member.
    ASSERT_TRUE(look.Parse(L"<MENU><GroupBackground>9, 9, 9</GroupBackground></MENU>"));
    EXPECT_EQ(&look.m_brMenuGroupBackground, look.GetGridCaptionRowBrush(nullptr));
}

// The group background is the grid caption row's; the default dialog brush
// (a print preview's background) stays the 2003 look's toolbar brush.
TEST_F(Look2007, GroupBackgroundFillsTheGridCaptionRowOnly)
{
    // The two backgrounds differ, 9, 9, 9 against 5, 6, 7, so the drawn pixel tells which brush
    // was used.
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<MENU><GroupBackground>9, 9, 9</GroupBackground></MENU>"
                           L"<BARS><DEFAULT><Bkgnd>5, 6, 7</Bkgnd></DEFAULT></BARS>"));
    // The start colour is one that no part of this style uses, so a fill that never happened
    // cannot be mistaken for the expected one.
    DibCanvas canvas(40, 20, RGB(1, 254, 3));
    ASSERT_TRUE(canvas.IsValid());
    look.OnFillGridCaptionRow(nullptr, &canvas.DC(), CRect(0, 0, 40, 20));
    EXPECT_EQ(RGB(9, 9, 9), canvas.Pixel(20, 10));
    // Checked before the colour comparison, since a brush without a handle has no colour to read.
    ASSERT_NE(nullptr, look.m_brToolbarLight.GetSafeHandle());
    EXPECT_EQ(&look.m_brToolbarLight, look.GetGridCaptionBrush(nullptr));
    EXPECT_EQ(look.m_clrToolbarLight, look_test::BrushColor(*look.GetGridCaptionBrush(nullptr)));
}

// ---- BARS

TEST_F(Look2007, ToolbarPresetsComeFromTheDefaultBarAndTheGlobalText)
{
    // TOOLBAR leaves out GradientLight and DEFAULT leaves out GradientDark, so the expected values
    // show where each missing colour comes from: the toolbar's light from DEFAULT, the dock
    // gradient from DEFAULT's light.
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<GLOBALS><BarText>1, 2, 3</BarText></GLOBALS><BARS>"
                           L"<DEFAULT><GradientLight>200, 200, 200</GradientLight></DEFAULT>"
                           L"<TOOLBAR><GradientDark>20, 20, 20</GradientDark><TextNormal>9, 9, 9</TextNormal>"
                           L"<BottomLineColor>100, 0, 0</BottomLineColor></TOOLBAR></BARS>"));
    // Dark defaults to light in DEFAULT; the blend is of the presets.
    EXPECT_EQ(RGB(200, 200, 200), look.m_clrDockGradientStart);
    // The disabled colour is computed from the presets, both 200, 200, 200, and not from the
    // toolbar's own dark 20, 20, 20, which is read later.
    EXPECT_EQ(CZaraDrawManager::BlendColorsHls(RGB(200, 200, 200), RGB(200, 200, 200), 1.0, 1, 1),
              look.m_clrToolbarDisabled);
    EXPECT_EQ(RGB(20, 20, 20), look.m_clrToolbarDark);
    EXPECT_EQ(RGB(200, 200, 200), look.m_clrToolbarLight);
    EXPECT_EQ(RGB(20, 20, 20), look.m_clrToolbarVertEnd);
    EXPECT_EQ(RGB(9, 9, 9), look.m_clrToolBarBtnText);
    // The highlighted text follows the global BarText, not the toolbar's own TextNormal of 9, 9,
    // 9.
    EXPECT_EQ(RGB(1, 2, 3), look.m_clrToolBarBtnTextHighlighted);
    LOGPEN lp = {};
    look.m_penToolbarEdgeLight.GetLogPen(&lp);
    // The edge pen is 95 percent bottom line colour and 5 percent white, truncated. Red is (9500 +
    // 1275) / 100 = 107; green and blue are 1275 / 100 = 12.
    EXPECT_EQ(RGB((95 * 100 + 5 * 255) / 100, 12, 12), lp.lopnColor);
}

// ---- EDIT, COMBO, TABS

TEST_F(Look2007, ComboButtonWithAnImageKeepsThePresetsOfItsOtherStates)
{
    // Two documents compare a combo button that has an image with one that has none. The global
    // gradient gives the highlighted button its presets: the dark colour is the start, the light
    // one the finish.
    CTestLook2007 look;
    const CString strGlobals = L"<GLOBALS><HighlightGradientDark>10, 20, 30</HighlightGradientDark>"
                               L"<HighlightGradientLight>40, 50, 60</HighlightGradientLight></GLOBALS>";
    ASSERT_TRUE(look.Parse(strGlobals + L"<COMBO><BorderHighlighted>7, 7, 7</BorderHighlighted><BUTTON>"
                                        L"<IMAGE><SIZE>14, 20</SIZE></IMAGE>"
                                        L"<GradientStartHighlighted>1, 1, 1</GradientStartHighlighted>"
                                        L"</BUTTON></COMBO>"));
    // Because the button has an IMAGE, its GradientStartHighlighted of 1, 1, 1 is not read and the
    // presets stay. The combo's own pressed border still follows BorderHighlighted, since that
    // element lies outside BUTTON.
    const auto& btn = look.m_clrComboBtn;
    EXPECT_EQ(RGB(10, 20, 30), btn.m_clrStart[CZaraVisualManager2007::BtnHighlighted]);
    EXPECT_EQ(RGB(40, 50, 60), btn.m_clrFinish[CZaraVisualManager2007::BtnHighlighted]);
    EXPECT_EQ(RGB(7, 7, 7), look.m_clrComboBorderPressed);
    // The button's pressed border keeps its preset from before the section.
    EXPECT_EQ(look.m_clrMenuItemBorder, btn.m_clrBorder[CZaraVisualManager2007::BtnPressed]);

    // Without an image the button's colours are read. The highlighted border also presets the
    // pressed one, which is why 2, 2, 2 is expected for BtnPressed although the document never
    // names it.
    ASSERT_TRUE(look.Parse(strGlobals + L"<COMBO><BUTTON>"
                                        L"<GradientStartHighlighted>1, 1, 1</GradientStartHighlighted>"
                                        L"<BtnBorderHighlighted>2, 2, 2</BtnBorderHighlighted></BUTTON></COMBO>"));
    EXPECT_EQ(RGB(1, 1, 1), look.m_clrComboBtn.m_clrStart[CZaraVisualManager2007::BtnHighlighted]);
    EXPECT_EQ(RGB(2, 2, 2), look.m_clrComboBtn.m_clrBorder[CZaraVisualManager2007::BtnPressed]);
    // The ribbon's edit button starts from the combo's.
    EXPECT_EQ(RGB(1, 1, 1), look.m_clrRibbonComboBtn.m_clrStart[CZaraVisualManager2007::BtnHighlighted]);
}

// The 3D tabs take their inactive text from the menu bar's TextNormal and their active text from
// its TextHighlighted. The flat tabs take TextHighlighted even for inactive tabs, so 2, 2, 2 is
// expected there and not 1, 1, 1.
TEST_F(Look2007, TabTextsDefaultToTheMenuBarsWhenTheDocumentLeavesThemOut)
{
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<BARS><MENUBAR><TextNormal>1, 1, 1</TextNormal>"
                           L"<TextHighlighted>2, 2, 2</TextHighlighted></MENUBAR></BARS>"
                           L"<TABS><3D><TextHighlighted>3, 3, 3</TextHighlighted></3D>"
                           L"<FLAT><BorderInnerNormal>4, 4, 4</BorderInnerNormal></FLAT></TABS>"));
    EXPECT_EQ(RGB(1, 1, 1), look.m_clrTab3DTextInactive);
    EXPECT_EQ(RGB(2, 2, 2), look.m_clrTab3DTextActive);
    EXPECT_EQ(RGB(3, 3, 3), look.m_clrTab3DTextHighlighted);
    EXPECT_EQ(RGB(2, 2, 2), look.m_clrTabFlatTextInactive);
    EXPECT_EQ(RGB(2, 2, 2), look.m_clrTabFlatTextHighlighted);
    // A 3D face the document does not give stays CLR_DEFAULT, not a colour derived from another.
    EXPECT_EQ(CLR_DEFAULT, look.m_clrTab3DFace);
    // A border pen is made only for a colour that the document names. Here that is
    // BorderInnerNormal alone, so one inner pen has a handle while the second inner pen and the
    // first outer one have none.
    EXPECT_NE(nullptr, look.m_penTabFlatInner[0].GetSafeHandle());
    EXPECT_EQ(nullptr, look.m_penTabFlatInner[1].GetSafeHandle());
    EXPECT_EQ(nullptr, look.m_penTabFlatOuter[0].GetSafeHandle());
}

// ---- GRID and CALCULATOR

TEST_F(Look2007, GridHeaderAndItsCornerFollowTheirPresetChain)
{
    // The outer HEADER and the HEADER inside GRID are separate sections. PressedBorder of the
    // outer one reaches the grid's corner only when the grid header has no ALL_AREA.
    const CString strHeader = L"<HEADER><PressedBorder>90, 91, 92</PressedBorder></HEADER>";
    // The border's channels are odd, so the halfway colour shows the rounding: between 0 and 201,
    // 101, 51 it is 100, 50, 25.
    const CString strGrid = L"<GRID><HEADER><NormalStart>0, 0, 0</NormalStart><NormalFinish>100, 100, 100"
                            L"</NormalFinish><NormalBorder>201, 101, 51</NormalBorder>";
    struct Case {
        LPCWSTR lpszAllArea;
        COLORREF clrBorderHighlighted, clrBorderShadow, clrPressedBorderShadow, clrSignFinish, clrPressedBack;
    };
    // The second row tells the chains apart: its shadow is 5, 5, 5, yet the pressed shadow is 0,
    // 0, 0, so the pressed one follows the highlighted border and not the normal shadow. In the
    // same row the sign finish stays 100, 100, 100, the header's NormalFinish; in the third row it
    // follows the sign start, 8, 8, 8.
    const Case cases[] = {
        // No corner: its presets from the grid header and HEADER/PressedBorder.
        {L"", RGB(0, 0, 0), RGB(100, 100, 100), RGB(100, 100, 100), RGB(100, 100, 100), RGB(90, 91, 92)},
        // The shadow alone: the highlighted border stays NormalStart.
        {L"<ALL_AREA><NormalBorderShadow>5, 5, 5</NormalBorderShadow></ALL_AREA>", RGB(0, 0, 0), RGB(5, 5, 5),
         RGB(0, 0, 0), RGB(100, 100, 100), RGB(100, 50, 25)},
        // The highlighted border presets the shadow; the sign start its finish.
        {L"<ALL_AREA><NormalBorderHighlighted>7, 7, 7</NormalBorderHighlighted>"
         L"<NormalSignStart>8, 8, 8</NormalSignStart><PressedBackStart>1, 2, 3</PressedBackStart></ALL_AREA>",
         RGB(7, 7, 7), RGB(7, 7, 7), RGB(7, 7, 7), RGB(8, 8, 8), RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszAllArea);
        CTestLook2007 look;
        ASSERT_TRUE(look.Parse(strHeader + strGrid + c.lpszAllArea + L"</HEADER></GRID>"));
        // Not given in any row, so the pressed gradient is the normal one turned round: it starts
        // at NormalFinish and ends at NormalStart. The corner must not affect it.
        EXPECT_EQ(RGB(100, 100, 100), look.m_clrGridHeaderPressedStart);
        EXPECT_EQ(RGB(0, 0, 0), look.m_clrGridHeaderPressedFinish);
        EXPECT_EQ(c.clrBorderHighlighted, look.m_clrGridHeaderAllNormalBorderHighlighted);
        EXPECT_EQ(c.clrBorderShadow, look.m_clrGridHeaderAllNormalBorderShadow);
        EXPECT_EQ(c.clrPressedBorderShadow, look.m_clrGridHeaderAllPressedBorderShadow);
        EXPECT_EQ(c.clrSignFinish, look.m_clrGridHeaderAllNormalSignFinish);
        // The pressed background finish follows its start, which follows
        // HEADER/PressedBorder or the normal start.
        EXPECT_EQ(c.clrPressedBack, look.m_clrGridHeaderAllPressedBackFinish);
        // An empty string marks the row without ALL_AREA.
        if (c.lpszAllArea[0] == 0) {
            // Halfway between NormalStart and NormalBorder, truncated.
            EXPECT_EQ(RGB(100, 50, 25), look.m_clrGridHeaderAllNormalBackStart);
        }
    }
}

// GRID is present but holds only GroupLine, so every colour checked below, apart from that line,
// has to be derived. Even rows take the toolbar's light colour and odd rows its dark one, which
// also serves the horizontal lines and the left offset's border, while vertical lines take the
// bottom line colour.
TEST_F(Look2007, GridColoursWithoutTheirElementComeFromTheToolbar)
{
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<BARS><TOOLBAR><GradientLight>1, 1, 1</GradientLight><GradientDark>2, 2, 2"
                           L"</GradientDark><TextNormal>3, 3, 3</TextNormal><BottomLineColor>4, 4, 4"
                           L"</BottomLineColor></TOOLBAR></BARS><GRID><GroupLine>5, 5, 5</GroupLine></GRID>"));
    const ZaraGridColorData& colors = look.m_GridColors;
    EXPECT_EQ(RGB(1, 1, 1), colors.m_EvenColors.m_clrBackground);
    EXPECT_EQ(RGB(2, 2, 2), colors.m_OddColors.m_clrBackground);
    EXPECT_EQ(RGB(3, 3, 3), colors.m_OddColors.m_clrText);
    EXPECT_EQ(RGB(2, 2, 2), colors.m_clrHorzLine);
    EXPECT_EQ(RGB(4, 4, 4), colors.m_clrVertLine);
    EXPECT_EQ(RGB(2, 2, 2), colors.m_LeftOffsetColors.m_clrBorder);
    // The grid's overall background is not derived from the toolbar: it stays "no colour".
    EXPECT_EQ(kNone, colors.m_clrBackground);
    EXPECT_EQ(90, colors.m_HeaderColors.m_nGradientAngle);
    EXPECT_EQ(RGB(5, 5, 5), look.m_clrGridGroupSubLine);
}

// The chain runs from number text to extended text to user text, each taking the one before it
// when its own element is missing. Without a CALCULATOR section the user text comes from the
// ribbon panel's text.
TEST_F(Look2007, CalculatorTextsFollowOneAnother)
{
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<RIBBON><PANEL><TextNormal>1, 1, 1</TextNormal></PANEL></RIBBON>"));
    EXPECT_EQ(RGB(1, 1, 1), look.m_clrCalcTextUser);
    ASSERT_TRUE(look.Parse(L"<CALCULATOR><TextNumber>2, 2, 2</TextNumber></CALCULATOR>"));
    EXPECT_EQ(RGB(2, 2, 2), look.m_clrCalcTextExtended);
    EXPECT_EQ(RGB(2, 2, 2), look.m_clrCalcTextUser);
    ASSERT_TRUE(look.Parse(L"<CALCULATOR><TextNumber>2, 2, 2</TextNumber><TextExtended>3, 3, 3</TextExtended>"
                           L"</CALCULATOR>"));
    EXPECT_EQ(RGB(3, 3, 3), look.m_clrCalcTextUser);
}

// PLANNER/WorkColor is the base look's planner work colour and brush; a
// document without it keeps the base colour, which the planner and Gantt
// colours then start from.
TEST_F(Look2007, PlannerWorkColourIsTheBaseOne)
{
    // A separate 2003 look supplies the expected colour, so the test holds whatever the system
    // colours are on the machine it runs on.
    CZaraVisualManager2003 base(TRUE);
    base.OnUpdateSystemColors();
    const COLORREF clrBase = base.m_clrPlannerTodayCaption;
    // If the base colour happened to be the one in the document, the two rows could not be told
    // apart.
    ASSERT_NE(RGB(10, 20, 30), clrBase);
    const struct {
        const char* name;
        LPCWSTR lpszStyle;
        COLORREF clrWork;
        bool bBrush;
    } cases[] = {
        {"with WorkColor", L"<PLANNER><WorkColor>10, 20, 30</WorkColor></PLANNER>", RGB(10, 20, 30), true},
        {"without WorkColor", L"<PLANNER><NcAreaColor>1, 2, 3</NcAreaColor></PLANNER>", clrBase, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestLook2007 look;
        ASSERT_TRUE(look.Parse(c.lpszStyle));
        EXPECT_EQ(c.clrWork, look.m_clrPlannerTodayCaption);
        EXPECT_EQ(c.clrWork, look.GetPlannerViewCaptionStyle());
        EXPECT_EQ(c.clrWork, look.GetPlannerAppointmentColor(nullptr, nullptr));
        // Called once with CLR_DEFAULT and once with the work colour spelt out. Equal entries show
        // that the default stands for the work colour, whether it came from the document or from
        // the base.
        ZaraGridFilterBarColors byDefault, byWork;
        look.GetGridFilterBarColors(nullptr, byDefault, CLR_DEFAULT);
        look.GetGridFilterBarColors(nullptr, byWork, c.clrWork);
        EXPECT_EQ(byWork.clr[6], byDefault.clr[6]);
        EXPECT_EQ(byWork.clr[8], byDefault.clr[8]);
        // The document's colour creates the brush. Without WorkColor only the colour is inherited
        // and the brush has no handle.
        EXPECT_EQ(c.bBrush, look.m_brPlannerTodayFill.GetSafeHandle() != nullptr);
        if (c.bBrush)
            EXPECT_EQ(c.clrWork, look_test::BrushColor(look.m_brPlannerTodayFill));
    }
}

// Once the style is gone (a 256-colour screen) the planner header is the
// 2003 look's checker again, not a fill of the style's work colour.
TEST_F(Look2007, WithoutTheStyleThePlannerHeaderIsTheBaseChecker)
{
    // The style is loaded first, so that there is a work colour brush which the later update could
    // wrongly go on using.
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<PLANNER><WorkColor>10, 20, 30</WorkColor></PLANNER>"));
    ASSERT_EQ(RGB(10, 20, 30), look_test::BrushColor(look.m_brPlannerTodayFill));
    // At 8 bits the update drops the style. The scoped value puts the depth back even if an
    // assertion ends the test early.
    const ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 8);
    look.OnUpdateSystemColors();
    ASSERT_FALSE(look.IsStyleActive());
    // The expected picture comes from a plain 2003 look updated under the same settings, drawn on
    // a canvas with the same start colour, so pixels that both leave untouched also agree.
    CZaraVisualManager2003 base(TRUE);
    base.OnUpdateSystemColors();
    DibCanvas drawn(16, 16, RGB(1, 254, 3));
    DibCanvas expected(16, 16, RGB(1, 254, 3));
    ASSERT_TRUE(drawn.IsValid() && expected.IsValid());
    look.OnFillPlannerHeader(&drawn.DC(), nullptr, CRect(0, 0, 16, 16), TRUE, nullptr, FALSE);
    base.OnFillPlannerHeader(&expected.DC(), nullptr, CRect(0, 0, 16, 16), TRUE, nullptr, FALSE);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            ASSERT_EQ(expected.Pixel(x, y), drawn.Pixel(x, y)) << x << ", " << y;
    // Neighbouring pixels must differ. Otherwise two equal solid fills would pass the comparison
    // above without any checker having been drawn.
    EXPECT_NE(drawn.Pixel(0, 0), drawn.Pixel(1, 0));
}

// ---- RIBBON

TEST_F(Look2007, KeyTipTextsDefaultToTheTooltipsOrTheSystem)
{
    // An empty KEYTIP gives no colour of its own. Without tooltip colours either, the texts fall
    // back to the system's tooltip text and grayed text.
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<RIBBON><KEYTIP></KEYTIP></RIBBON>"));
    EXPECT_EQ(::GetSysColor(COLOR_INFOTEXT), look.m_clrRibbonKeyTipTextNormal);
    EXPECT_EQ(g_globalData.m_clrGrayedText, look.m_clrRibbonKeyTipTextDisabled);

    // Once the document gives a tooltip text, the key tip takes it, and the disabled text is no
    // longer the grayed system colour but an even mix of that text with the window colour.
    ASSERT_TRUE(look.Parse(L"<GLOBALS><TOOLTIP><COLOR_TEXT>100, 0, 50</COLOR_TEXT></TOOLTIP></GLOBALS>"
                           L"<RIBBON><KEYTIP></KEYTIP></RIBBON>"));
    EXPECT_TRUE(look.m_bToolTipParams);
    EXPECT_EQ(RGB(100, 0, 50), look.m_clrRibbonKeyTipTextNormal);
    EXPECT_EQ(CZaraDrawManager::MixColorsPercent(RGB(100, 0, 50), g_globalData.m_clrWindow, 50),
              look.m_clrRibbonKeyTipTextDisabled);

    // The key tip's own text wins, and its disabled text is mixed from this one.
    ASSERT_TRUE(look.Parse(L"<RIBBON><KEYTIP><TextNormal>1, 2, 3</TextNormal></KEYTIP></RIBBON>"));
    EXPECT_EQ(RGB(1, 2, 3), look.m_clrRibbonKeyTipTextNormal);
    EXPECT_EQ(CZaraDrawManager::MixColorsPercent(RGB(1, 2, 3), g_globalData.m_clrWindow, 50),
              look.m_clrRibbonKeyTipTextDisabled);
}

// A text without VERSION is accepted, so an empty document counts as a loaded style. Each value
// checked is then either inherited from the base look or derived from another member, which covers
// the defaults at the end of several chains.
TEST_F(Look2007, AnEmptyStyleLoadsWithTheDerivedDefaults)
{
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L""));
    EXPECT_TRUE(look.IsStyleLoaded());
    EXPECT_EQ(look.m_clrBarBackground, look.m_clrRibbonMainBkgnd);
    EXPECT_EQ(look.m_clrBarBackground, look.m_clrMenuRarely);
    EXPECT_EQ(g_globalData.m_clrWindow, look.m_clrEditBorder);
    EXPECT_EQ(look.m_clrMenuItemBorder, look.m_clrComboBorderPressed);
    EXPECT_EQ(kNone, look.m_clrRibbonCategoryTextActive);
    EXPECT_EQ(look.m_clrDockGradientEnd, look.m_clrPopupGradientLight);
    EXPECT_EQ(look.m_clrCaptionBarText, look.m_clrOutlookPageTextPressed);
    EXPECT_EQ(g_globalData.m_clrInactiveCaption, look.m_clrScrollButton);
    EXPECT_EQ(RGB(247, 208, 112), look.m_clrPlannerTodayGradients[0]);
    // The style decides the answers while it is active.
    EXPECT_EQ(look.m_clrToolBarBtnTextDisabled, look.GetToolbarDisabledTextColor());
    // Changing the depth alone, without an update, already switches the answers: the style is
    // still loaded but no longer active. The base method is named explicitly below to get the 2003
    // answer from the same object.
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_FALSE(look.IsTabHighlightOnHover());
    EXPECT_EQ(look.CZaraVisualManager2003::GetToolbarDisabledTextColor(), look.GetToolbarDisabledTextColor());
}

// ---- style selection and life cycle

TEST_F(Look2007, SetStyleOnlyStoresWhileAnotherLookIsCurrent)
{
    // No 2007 look is current, so the call succeeds by noting the choice alone; the null resource
    // handle shows that no module was opened for it.
    EXPECT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlack));
    EXPECT_EQ(CZaraVisualManager2007::StyleBlack, CZaraVisualManager2007::GetStyle());
    EXPECT_EQ(nullptr, CZaraVisualManager2007::GetResourceHandle());

    // Made current, the look loads the stored style.
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
    // Drops the look however the test ends, including through a failed assertion.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManager2007, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    EXPECT_TRUE(pLook->IsStyleLoaded());
    EXPECT_TRUE(pLook->IsBlackStyle());
    // The prefix now comes from the black document's VERSION, which shows that the document was
    // read and not just selected.
    EXPECT_EQ(L"2007_3_X", CZaraVisualManager2007::GetStylePath(L"X"));
    EXPECT_NE(nullptr, CZaraVisualManager2007::GetResourceHandle());

    // A style without a document is refused; the selection stays.
    EXPECT_FALSE(CZaraVisualManager2007::SetStyle(7));
    EXPECT_EQ(CZaraVisualManager2007::StyleBlack, CZaraVisualManager2007::GetStyle());

    // The selected and loaded style is not loaded again.
    g_globalData.m_clrBarFace = RGB(1, 1, 1);
    EXPECT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlack));
    EXPECT_EQ(RGB(1, 1, 1), g_globalData.m_clrBarFace);

    // With the look current, another style is loaded at once, so the global colour changes without
    // any further call.
    EXPECT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleSilver));
    EXPECT_EQ(RGB(238, 238, 244), g_globalData.m_clrBarFace);
    EXPECT_FALSE(pLook->IsBlackStyle());

    // The look's end keeps the selection.
    CZaraVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(CZaraVisualManager2007::StyleSilver, CZaraVisualManager2007::GetStyle());
    EXPECT_EQ(nullptr, CZaraVisualManager2007::GetResourceHandle());
}

// The colours a style sets are shared by the whole program, so the test follows one from the
// system's value to the style's and back.
TEST_F(Look2007, ALoadedStyleRecoloursTheGlobalBarsUntilTheSystemColoursReturn)
{
    g_globalData.UpdateSysColors();
    const COLORREF clrSystem = g_globalData.m_clrBarFace;
    CTestLook2007 look;
    // No style has been chosen since the fixture's reset, so the one at index 0 loads. Its bar
    // face, 213, 228, 242, is also the first row of EachGeneratedStyleLoadsWhole.
    look.OnUpdateSystemColors();
    ASSERT_TRUE(look.IsStyleLoaded());
    EXPECT_EQ(RGB(213, 228, 242), g_globalData.m_clrBarFace);
    LOGBRUSH lb = {};
    g_globalData.m_brBarFace.GetLogBrush(&lb);
    EXPECT_EQ(RGB(213, 228, 242), lb.lbColor);
    EXPECT_EQ(RGB(21, 66, 139), g_globalData.m_clrBarText);

    // Reading the system colours again is enough to undo the style's, even while the look itself
    // still exists.
    g_globalData.UpdateSysColors();
    EXPECT_EQ(clrSystem, g_globalData.m_clrBarFace);
}

// Both conditions are tried on one look, and the depth is put back to 32 before the second so that
// only high contrast can be the reason for refusing. The fixture's TearDown clears the flag.
TEST_F(Look2007, ASmallScreenOrHighContrastLeavesTheStyleUnloaded)
{
    CTestLook2007 look;
    g_globalData.m_nBitsPerPixel = 8;
    look.OnUpdateSystemColors();
    EXPECT_FALSE(look.IsStyleLoaded());
    g_globalData.m_nBitsPerPixel = 32;
    g_globalData.m_bIsWhiteHighContrast = TRUE;
    look.OnUpdateSystemColors();
    EXPECT_FALSE(look.IsStyleLoaded());
    EXPECT_FALSE(look.IsOwnerDrawScrollBar());
}

TEST_F(Look2007, StylesComeFromTheModuleTheLookIsGiven)
{
    wchar_t szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring strPath(szPath);
    // The styles module lies beside the test program. Adding 1 keeps the last separator in the
    // folder part; with no separator at all, find_last_of gives npos, the sum wraps to 0 and the
    // bare file name is left.
    strPath = strPath.substr(0, strPath.find_last_of(L"\\/") + 1) + L"ui_visualmanager_test_styles.dll";
    // Mapped as a data file, the module gives access to its resources without running any of its
    // code.
    HMODULE hStyles = ::LoadLibraryExW(strPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, hStyles);

    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManager2007, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    // The look first comes up with the generated style, so the 1, 2, 3 expected next can only have
    // come from the test's module.
    EXPECT_EQ(RGB(213, 228, 242), g_globalData.m_clrBarFace);

    // The module's blue document and its one image.
    CZaraVisualManager2007::SetResourceHandle(hStyles);
    EXPECT_TRUE(pLook->IsStyleLoaded());
    EXPECT_EQ(RGB(1, 2, 3), g_globalData.m_clrBarFace);
    // The module's document has a type and prefix of its own, T_. It ships one image, so the
    // toolbar button is valid while the main border, whose image is missing, stays empty without
    // failing the load.
    EXPECT_EQ(10, pLook->GetStyleType());
    EXPECT_EQ(L"T_X", CZaraVisualManager2007::GetStylePath(L"X"));
    EXPECT_TRUE(pLook->m_ctrlToolBarBtn.IsValid());
    EXPECT_FALSE(pLook->m_ctrlMainBorder.IsValid());

    // Its black document is of another version: nothing loads.
    CZaraVisualManager::SetDefaultManager(nullptr);
    CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlack);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
    pLook = DYNAMIC_DOWNCAST(CZaraVisualManager2007, CZaraVisualManager::GetInstance());
    ASSERT_TRUE(pLook->IsStyleLoaded());
    // The same look now meets a document of another version. It must end up unloaded, with the
    // document's bar face 4, 5, 6 not taken, and stop drawing frame captions itself.
    CZaraVisualManager2007::SetResourceHandle(hStyles);
    EXPECT_FALSE(pLook->IsStyleLoaded());
    EXPECT_NE(RGB(4, 5, 6), g_globalData.m_clrBarFace);
    EXPECT_FALSE(pLook->IsOwnerDrawFrameCaption());

    // The look and the static module handle must let go before FreeLibrary, because afterwards the
    // handle would refer to an unmapped module.
    CZaraVisualManager::SetDefaultManager(nullptr);
    CZaraVisualManager2007::CleanStyleResources();
    ::FreeLibrary(hStyles);
}

// ---- the four generated styles

TEST_F(Look2007, EachGeneratedStyleLoadsWhole)
{
    struct Style {
        int nIndex;
        LPCWSTR lpszPrefix;
        int nType;
        COLORREF clrFace, clrCaption, clrLight, clrDark, clrBorder;
    };
    // The rows are in the order of the style index, which differs from the number in the prefix:
    // index 0 has 2007_2_ and index 2 has 2007_1_. The third row is the only one of type 11.
    const Style styles[] = {
        {0, L"2007_2_", 20, RGB(213, 228, 242), RGB(191, 219, 255), RGB(227, 239, 255), RGB(177, 211, 255),
         RGB(101, 147, 207)},
        {1, L"2007_3_", 20, RGB(235, 235, 235), RGB(83, 83, 83), RGB(243, 243, 243), RGB(205, 205, 205),
         RGB(76, 83, 92)},
        {2, L"2007_1_", 11, RGB(206, 212, 225), RGB(160, 174, 210), RGB(231, 235, 244), RGB(190, 198, 216),
         RGB(124, 139, 175)},
        {3, L"2007_4_", 20, RGB(238, 238, 244), RGB(220, 224, 232), RGB(243, 244, 250), RGB(207, 211, 224),
         RGB(111, 112, 116)},
    };
    for (const Style& style : styles) {
        SCOPED_TRACE(style.lpszPrefix);
        // Cleaning up drops the previous style's module and prefix. With no look current, SetStyle
        // then just stores the index, and the update below does the loading.
        CZaraVisualManager2007::CleanStyleResources();
        ASSERT_TRUE(CZaraVisualManager2007::SetStyle(style.nIndex));
        CTestLook2007 look;
        look.OnUpdateSystemColors();
        ASSERT_TRUE(look.IsStyleLoaded());
        EXPECT_EQ(style.nType, look.GetStyleType());
        EXPECT_EQ(CString(style.lpszPrefix) + L"X", CZaraVisualManager2007::GetStylePath(L"X"));
        EXPECT_EQ(style.clrFace, g_globalData.m_clrBarFace);

        // Renderers no document defines, or whose image no style ships.
        std::set<const CZaraControlRenderer*> empty = {
            &look.m_ctrlDialogBorder, &look.m_ctrlSysBtnCloseBack[0], &look.m_ctrlSysBtnCloseBack[1],
            &look.m_ctrlMenuItemShowAll, &look.m_ctrlMenuScrollBtn[1], &look.m_ctrlComboBoxBtn,
            &look.m_ctrlOutlookWndSplitter, &look.m_ctrlRibbonBorder_Panel, &look.m_ctrlRibbonBtnDefaultQATIcon};
        // This style ships the default quick access icon that the others lack, but has no image
        // for twelve further renderers.
        if (style.nIndex == CZaraVisualManager2007::StyleAqua) {
            empty.erase(&look.m_ctrlRibbonBtnDefaultQATIcon);
            for (const CZaraControlRenderer* p :
                 {&look.m_ctrlRibbonComboBoxBtn, &look.m_ctrlMenuButtonBorder, &look.m_ctrlOutlookWndBar,
                  &look.m_ctrlOutlookWndPageBtn, &look.m_ctrlRibbonBorder_QAT, &look.m_ctrlRibbonBtnDefaultIcon,
                  &look.m_ctrlRibbonBtnLaunch, &look.m_ctrlRibbonCategoryTabSep, &look.m_ctrlRibbonMainPanel,
                  &look.m_ctrlRibbonMainPanelBorder, &look.m_ctrlRibbonPanelQAT, &look.m_ctrlRibbonBtnDefaultQAT})
                empty.insert(p);
        }
        for (INT_PTR i = 0; i < look.m_arRenderers.GetSize(); i++) {
            const CZaraControlRenderer* p = look.m_arRenderers[i];
            SCOPED_TRACE(i);
            // Checks both directions: a renderer outside the set must have loaded, and one inside
            // it must be empty, so an image added to a style also shows up here.
            EXPECT_EQ(empty.count(p) == 0, p->IsValid() != FALSE);
        }
        for (const auto& context : look.m_ctrlRibbonContextCategory) {
            EXPECT_TRUE(context.m_ctrlBack.IsValid());
            EXPECT_TRUE(context.m_ctrlTab.IsValid());
            EXPECT_TRUE(context.m_ctrlCaption.IsValid());
            EXPECT_TRUE(context.m_ctrlBtnDefault.IsValid());
        }
        // A list whose image did not load, or whose strip is smaller than one image, would count
        // zero.
        for (INT_PTR i = 0; i < look.m_arImages.GetSize(); i++) {
            SCOPED_TRACE(i);
            EXPECT_GT(look.m_arImages[i]->GetCount(), 0);
        }

        // The caption's lower edge in the caption colour; a resting ribbon
        // button between the style's light and dark, framed in its border.
        DibCanvas caption(80, 40);
        look.m_ctrlCaptionBorder.Draw(&caption.DC(), CRect(0, 0, 80, 40), 0);
        EXPECT_TRUE(DibCanvas::Near(style.clrCaption, caption.Pixel(40, 38), 3));
        DibCanvas button(40, 40);
        look.m_ctrlRibbonBtnPush.Draw(&button.DC(), CRect(0, 0, 40, 40), 0);
        // The centre of the button is compared with the midpoint of light and dark: for the first
        // style 227, 239, 255 and 177, 211, 255 give about 202, 225, 255. The tolerance of 14
        // leaves room for a centre that does not lie exactly at the midpoint; the border pixel has
        // to match exactly.
        const COLORREF clrMiddle = CZaraDrawManager::InterpolateColors(style.clrLight, style.clrDark, 0.5);
        EXPECT_TRUE(DibCanvas::Near(clrMiddle, button.Pixel(20, 20), 14));
        EXPECT_EQ(style.clrBorder, button.Pixel(0, 20));
    }
}

// ---- elements a document leaves out

// The frames place the caption buttons by adding and taking their width
// from the caption's edge: a size past any screen (0..32767 a side) or
// negative leaves the system's size.
TEST_F(Look2007, CaptionButtonSizesPastAnyScreenLeaveTheSystemSize)
{
    // The small caption buttons are the ones checked, so the fallback is the system's small button
    // size.
    const CSize sizeSystem(::GetSystemMetrics(SM_CXSMSIZE), ::GetSystemMetrics(SM_CYSMSIZE));
    const struct {
        LPCWSTR lpszSize;
        CSize size;
    } cases[] = {
        {L"16, 15", CSize(16, 15)},
        {L"0, 0", CSize(0, 0)},
        {L"32767, 32767", CSize(32767, 32767)},
        {L"32768, 15", sizeSystem},
        {L"16, 2000000000", sizeSystem},
        {L"-2147483648, 15", sizeSystem},
        {L"16, -1", sizeSystem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lpszSize);
        CTestLook2007 look;
        ASSERT_TRUE(look.Parse(CString(L"<VERSION><NUMBER>2007</NUMBER></VERSION><MAINWND><CAPTION><BUTTONS><SMALL>"
                                       L"<ConstSize>") +
                               c.lpszSize + L"</ConstSize></SMALL></BUTTONS></CAPTION></MAINWND>"));
        EXPECT_EQ(c.size, look.m_szCaptionButton[1]);
    }
}

TEST_F(Look2007, ElementsADocumentLeavesOutStayEmpty)
{
    // The prefix of a generated style lets the images be found, while the document names only a
    // few elements. Whatever is valid afterwards must come from those few.
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<VERSION><NUMBER>2007</NUMBER><ID_PREFIX>2007_2_</ID_PREFIX></VERSION>"
                           L"<MAINWND><CAPTION><BUTTONS><SMALL><ConstSize>16, 15</ConstSize><SIZE>17, 16</SIZE>"
                           L"<CORNERS>2, 2, 2, 2</CORNERS></SMALL></BUTTONS></CAPTION></MAINWND>"
                           L"<BARS><SCROLLBAR><VERT><BACK_1><SIZE>17, 17</SIZE><CORNERS>2, 2, 2, 2</CORNERS></BACK_1>"
                           L"<THUMB_ICON_2><SIZE>8, 8</SIZE></THUMB_ICON_2></VERT></SCROLLBAR></BARS>"
                           L"<RIBBON><STATUS><PROGRESS><BACK><SIZE>20, 12</SIZE><CORNERS>2, 2, 2, 2</CORNERS>"
                           L"</BACK></PROGRESS></STATUS></RIBBON>"));

    // The small caption buttons without IconSize: their size and back, no
    // glyphs; the normal ones, not in the document, keep the system size.
    EXPECT_EQ(CSize(16, 15), look.m_szCaptionButton[1]);
    EXPECT_EQ(CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE)), look.m_szCaptionButton[0]);
    EXPECT_TRUE(look.m_ctrlSysBtnBack[1].IsValid());
    EXPECT_FALSE(look.m_ctrlSysBtnBack[0].IsValid());
    // The back image is there, but without an icon size the glyph lists must stay empty instead of
    // being cut with a guessed size.
    for (CZaraToolBarImages* p : {&look.m_SysBtnClose[1], &look.m_SysBtnRestore[1], &look.m_SysBtnMaximize[1],
                                  &look.m_SysBtnMinimize[1], &look.m_SysBtnHelp[1]})
        EXPECT_EQ(0, p->GetCount());

    // Vertical scroll bar parts only (index 2 and 3), each where it is named.
    for (int i = 0; i < CZaraVisualManager2007::ScrollBarParts; i++) {
        // The vertical parts follow the horizontal ones in these arrays: BACK_1 of VERT lands at
        // index 2 and THUMB_ICON_2 at index 3. A part put one place off fails at two indexes.
        SCOPED_TRACE(i);
        EXPECT_EQ(i == 2, look.m_ctrlScrollBar_Back[i].IsValid() != FALSE);
        EXPECT_EQ(i == 3, look.m_ctrlScrollBar_ThumbIcon[i].IsValid() != FALSE);
        EXPECT_FALSE(look.m_ctrlScrollBar_Item[i].IsValid());
        EXPECT_FALSE(look.m_ctrlScrollBar_ThumbBack[i].IsValid());
    }

    // The vertical progress background is the horizontal one turned; the
    // bars, with no horizontal twin, stay empty.
    ASSERT_TRUE(look.m_ctrlRibbonProgressBackV.IsValid());
    // Turning swaps the sides, 20 by 12 into 12 by 20. The corners are equal on all sides, so they
    // read the same after the turn.
    EXPECT_EQ(CSize(12, 20), look.m_ctrlRibbonProgressBackV.GetParams().ImageRect.Size());
    EXPECT_EQ(CRect(2, 2, 2, 2), look.m_ctrlRibbonProgressBackV.GetParams().Corners);
    EXPECT_FALSE(look.m_ctrlRibbonProgressNormalV.IsValid());
    EXPECT_FALSE(look.m_ctrlRibbonProgressInfinityV.IsValid());
}

TEST_F(Look2007, TheImageScaleResizesTheSmallRibbonPartsAndTheDotEllipse)
{
    // The three globals are shared, so scoped values put them back however the test ends. The
    // scale is changed again inside the loop, and the third one restores it from there as well.
    const ScopedValue<BOOL> imageScaling(g_globalData.m_bRibbonImageScaling, TRUE);
    const ScopedValue<BOOL> scaling(g_globalData.m_bScaling, TRUE);
    const ScopedValue<double> scale(g_globalData.m_dblScale, 1.0);
    const LPCWSTR lpszStyle =
        L"<VERSION><NUMBER>2007</NUMBER><ID_PREFIX>2007_2_</ID_PREFIX></VERSION>"
        L"<TABS><DOT><ELLIPSE><SIZE>10, 10</SIZE></ELLIPSE><RECTANGLE><SIZE>10, 10</SIZE>"
        L"<CORNERS>1, 1, 1, 1</CORNERS></RECTANGLE></DOT></TABS>"
        L"<RIBBON><PANEL><CAPTION><LAUNCH_ICON><SIZE>9, 9</SIZE></LAUNCH_ICON></CAPTION><BUTTONS>"
        L"<BUTTON_CHECK><SIZE>13, 13</SIZE></BUTTON_CHECK><BUTTON_RADIO><SIZE>13, 13</SIZE></BUTTON_RADIO>"
        L"<BUTTON_PUSH><SIZE>22, 22</SIZE><CORNERS>3, 3, 3, 3</CORNERS></BUTTON_PUSH></BUTTONS></PANEL>"
        L"<MAIN_BUTTON><SIZE>38, 38</SIZE></MAIN_BUTTON>"
        L"<STATUS><SLIDER><THUMB><SIZE>10, 14</SIZE></THUMB><THUMB_L><SIZE>10, 14</SIZE></THUMB_L>"
        L"<PLUS><SIZE>14, 14</SIZE></PLUS></SLIDER></STATUS></RIBBON>";
    for (const double dblScale : {1.0, 1.5}) {
        SCOPED_TRACE(dblScale);
        g_globalData.m_dblScale = dblScale;
        CTestLook2007 look;
        ASSERT_TRUE(look.Parse(lpszStyle));
        // Rounds half up: at 1.5, a side of 9 gives 13.5 and so 14, 13 gives 20, and 38 gives
        // exactly 57. At 1.0 the sizes stay as written.
        auto scaled = [dblScale](int cx, int cy) {
            return CSize((int)(cx * dblScale + 0.5), (int)(cy * dblScale + 0.5));
        };
        auto size = [](CZaraControlRenderer& r) { return r.GetParams().ImageRect.Size(); };
        EXPECT_EQ(scaled(10, 10), size(look.m_ctrlTabDotEllipse));
        // The dot's rectangle and the push button keep the document's size at both scales, unlike
        // the parts around them.
        EXPECT_EQ(CSize(10, 10), size(look.m_ctrlTabDotRectangle));
        EXPECT_EQ(scaled(9, 9), look.m_RibbonBtnLaunchIcon.GetImageSize());
        EXPECT_EQ(scaled(13, 13), size(look.m_ctrlRibbonBtnCheck));
        EXPECT_EQ(scaled(13, 13), size(look.m_ctrlRibbonBtnRadio));
        EXPECT_EQ(CSize(22, 22), size(look.m_ctrlRibbonBtnPush));
        EXPECT_EQ(scaled(38, 38), size(look.m_ctrlRibbonBtnMain));
        EXPECT_EQ(scaled(10, 14), size(look.m_ctrlRibbonSliderThumb));
        EXPECT_EQ(scaled(10, 14), size(look.m_ctrlRibbonSliderThumbA[4]));
        EXPECT_EQ(scaled(14, 14), size(look.m_ctrlRibbonSliderBtnPlus));
        // Releases the style's shared resources so that the next scale begins without anything
        // from this one.
        CZaraVisualManager2007::CleanStyleResources();
    }
}

// ---- damaged documents

TEST_F(Look2007, DamagedPiecesLoadNothingAndKeepTheirDefaults)
{
    // Each row pairs a damaged piece with a check that the member it would have set is still at
    // its default. Parse must succeed in every row: a bad piece is skipped, it does not refuse the
    // document.
    struct Case {
        LPCWSTR lpszStyle;
        std::function<bool(CTestLook2007&)> isDefault;
    };
    // Read from the system colours set up by the fixture. The checks hold it by reference, so it
    // has to live as long as the table.
    const COLORREF clrFaceBefore = g_globalData.m_clrBarFace;
    const CString strPrefix = L"<VERSION><NUMBER>2007</NUMBER><ID_PREFIX>2007_2_</ID_PREFIX></VERSION>";
    // The images fail on their geometry. Corners of 20 and 20 need 40 of a 22 wide image, a side
    // of 30 is wider than it too, and a 500 wide image is more than the strip holds. A rectangle
    // starting at -4 and a negative size are refused as well, and corners without any SIZE make
    // nothing.
    const Case cases[] = {
        {L"<NOSUCHSECTION><BarFace>1, 2, 3</BarFace></NOSUCHSECTION>",
         [&](CTestLook2007&) { return g_globalData.m_clrBarFace == clrFaceBefore; }},
        {L"<GLOBALS><BarFace>12, 3</BarFace></GLOBALS>",
         [&](CTestLook2007&) { return g_globalData.m_clrBarFace == clrFaceBefore; }},
        {L"<GLOBALS><BarFace>12, 30, 3, 4, 5</BarFace></GLOBALS>",  // five parts name no colour
         [&](CTestLook2007&) { return g_globalData.m_clrBarFace == clrFaceBefore; }},
        {L"<GLOBALS><BarFace>1, 2, 3</BarFace>",
         [&](CTestLook2007&) { return g_globalData.m_clrBarFace == clrFaceBefore; }},
        {L"<MENU><ItemBack><SIZE>28, 8</SIZE></ItemBack></MENU>",  // image missing (no such prefix)
         [](CTestLook2007& l) { return !l.m_ctrlMenuItemBack.IsValid(); }},
        {L"<BARS><TOOLBAR><BUTTON><SIZE>22, 22</SIZE><CORNERS>20, 2, 20, 2</CORNERS></BUTTON></TOOLBAR></BARS>",
         [](CTestLook2007& l) { return !l.m_ctrlToolBarBtn.IsValid(); }},
        {L"<BARS><TOOLBAR><BUTTON><SIZE>22, 22</SIZE><SIDES>2, 30, 2, 2</SIDES></BUTTON></TOOLBAR></BARS>",
         [](CTestLook2007& l) { return !l.m_ctrlToolBarBtn.IsValid(); }},
        {L"<BARS><TOOLBAR><BUTTON><SIZE>500, 22</SIZE></BUTTON></TOOLBAR></BARS>",
         [](CTestLook2007& l) { return !l.m_ctrlToolBarBtn.IsValid(); }},
        {L"<BARS><TOOLBAR><BUTTON><RECT>-4, 0, 18, 22</RECT></BUTTON></TOOLBAR></BARS>",
         [](CTestLook2007& l) { return !l.m_ctrlToolBarBtn.IsValid(); }},
        {L"<BARS><TOOLBAR><BUTTON><SIZE>-22, 22</SIZE></BUTTON></TOOLBAR></BARS>",
         [](CTestLook2007& l) { return !l.m_ctrlToolBarBtn.IsValid(); }},
        {L"<MENU><ItemCheck><SIZE>300, 300</SIZE></ItemCheck></MENU>",
         [](CTestLook2007& l) { return l.m_MenuItemMarkerC.GetCount() == 0; }},
        {L"<TABS><3D><BUTTON><CORNERS>1, 1, 1, 1</CORNERS></BUTTON></3D></TABS>",
         [](CTestLook2007& l) { return !l.m_ctrlTab3D[0].IsValid() && !l.m_ctrlTab3D[1].IsValid(); }},
        {L"<MENU><BorderSize></BorderSize></MENU>",
         [](CTestLook2007& l) { return l.m_nPopupMenuBorderSize == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszStyle);
        CTestLook2007 look;
        // Gives the border size a known value before parsing, so the row with an empty BorderSize
        // can show that the empty text did not turn it into 0.
        look.m_nPopupMenuBorderSize = 1;
        // The ItemBack row goes without the VERSION part, so its document names no prefix for
        // finding the image. The others get a working prefix, which leaves the damage itself as
        // the only reason for failing.
        const CString strStyle = (wcsstr(c.lpszStyle, L"ItemBack") ? CString() : strPrefix) + c.lpszStyle;
        EXPECT_TRUE(look.Parse(strStyle));
        EXPECT_TRUE(c.isDefault(look));
        // Whatever loaded draws without reading outside its strips.
        DibCanvas canvas(60, 60);
        // The empty renderers are drawn as well, since drawing one must be harmless. State 3 may
        // lie beyond what a short strip holds.
        for (INT_PTR i = 0; i < look.m_arRenderers.GetSize(); i++)
            look.m_arRenderers[i]->Draw(&canvas.DC(), CRect(0, 0, 60, 60), 3);
        // Clears the style and its colours between rows, so a bar face wrongly taken in one row
        // cannot also fail the rows after it.
        CZaraVisualManager2007::CleanStyleResources();
        g_globalData.UpdateSysColors();
    }
}

TEST_F(Look2007, AStateTheStripDoesNotHoldDrawsNothing)
{
    CTestLook2007 look;
    ASSERT_TRUE(look.Parse(L"<VERSION><NUMBER>2007</NUMBER><ID_PREFIX>2007_2_</ID_PREFIX></VERSION>"
                           L"<BARS><TOOLBAR><BUTTON><SIZE>22, 22</SIZE><CORNERS>2, 3, 2, 2</CORNERS></BUTTON>"
                           L"</TOOLBAR></BARS>"));
    ASSERT_TRUE(look.m_ctrlToolBarBtn.IsValid());
    // States run from 0 to nCount - 1, so nCount is the first one past the strip. The assertion
    // guarantees that state 1, drawn at the end, exists.
    const int nCount = look.m_ctrlToolBarBtn.GetImageCount();
    ASSERT_GT(nCount, 1);
    DibCanvas canvas(40, 40);
    look.m_ctrlToolBarBtn.Draw(&canvas.DC(), CRect(0, 0, 40, 40), nCount);
    look.m_ctrlToolBarBtn.Draw(&canvas.DC(), CRect(0, 0, 40, 40), 1000);
    // The canvas starts out white, so any pixel of another colour would come from the two draws
    // above.
    EXPECT_EQ(0, canvas.CountNot(RGB(255, 255, 255)));
    // A state the strip does hold has to leave a mark. Without this, a renderer that never draws
    // would pass.
    look.m_ctrlToolBarBtn.Draw(&canvas.DC(), CRect(0, 0, 40, 40), 1);  // highlighted
    EXPECT_GT(canvas.CountNot(RGB(255, 255, 255)), 0);
}

}  // namespace look2007_test_unit

namespace look2007_test_unit {

// Two 10 x 8 state images, red then blue, side by side or one under the
// other; a renderer drawing the one state must show none of the other.
TEST_F(Look2007, ARendererDrawsOnlyItsOwnStateOrIsNotMade)
{
    // The corner and side rectangles are not positions: their left, top, right and bottom are the
    // widths of the fixed edge on each side of the image. The image and interior rectangles are
    // real positions.
    struct Case {
        const char* pszName;
        bool bVertical;
        CSize sizeStrip;
        CRect rectImage, rectCorners, rectSides, rectInterior;
        UINT nState;
        BOOL bMade;
    };
    const CRect none(0, 0, 0, 0);
    // The images are 10 by 8. A corner of 12 exceeds the width, 6 and 6 together make 12, and an
    // interior ending at 14 reaches into the neighbour. Starting at -2 leaves the strip. A strip
    // of height 5 is still accepted, but one of width 6 is not.
    const Case cases[] = {
        {"plain", false, CSize(20, 8), CRect(0, 0, 10, 8), CRect(2, 2, 2, 2), none, none, 0, TRUE},
        {"a corner wider than the image", false, CSize(20, 8), CRect(0, 0, 10, 8), CRect(12, 2, 0, 2), none,
         none, 0, FALSE},
        {"corners together wider than the image", true, CSize(10, 16), CRect(0, 0, 10, 8), CRect(6, 2, 6, 2),
         none, none, 1, FALSE},
        {"a side wider than the image", false, CSize(20, 8), CRect(0, 0, 10, 8), CRect(2, 2, 2, 2),
         CRect(12, 2, 2, 2), none, 0, FALSE},
        {"an interior outside the image", false, CSize(20, 8), CRect(0, 0, 10, 8), CRect(2, 2, 2, 2), none,
         CRect(2, 2, 14, 6), 0, FALSE},
        {"an image left of the strip", false, CSize(20, 8), CRect(-2, 0, 8, 8), CRect(2, 2, 2, 2), none, none, 1,
         FALSE},
        {"a strip lower than the image", false, CSize(20, 5), CRect(0, 0, 10, 8), CRect(2, 2, 2, 2), none, none,
         0, TRUE},
        // The strip itself takes no image narrower than the one it holds.
        {"a strip narrower than the image", false, CSize(6, 8), CRect(0, 0, 10, 8), CRect(2, 2, 2, 2), none,
         none, 0, FALSE},
    };
    const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const bool bVertical = c.bVertical;
        // The strip's first image is red and its second blue, split at x = 10 or, in the vertical
        // case, at y = 8. Full alpha keeps the colours unmixed when drawn.
        HBITMAP hStrip = strip_test::MakeDib(c.sizeStrip.cx, c.sizeStrip.cy, 32, [bVertical](int x, int y) {
            const bool bFirst = bVertical ? y < 8 : x < 10;
            return bFirst ? strip_test::Rgba{255, 0, 0, 255} : strip_test::Rgba{0, 0, 255, 255};
        });
        ASSERT_NE(nullptr, hStrip);
        CTestLook2007 look;
        CZaraControlRenderer renderer;
        CZaraControlRendererParams params(hStrip, (COLORREF)-1, c.rectImage, c.rectCorners, c.rectSides,
                                          c.rectInterior);
        // The bitmap is deleted right after this call and the drawing follows later, so the
        // renderer must not depend on the caller's handle.
        look.CreateRenderer(renderer, params);
        ::DeleteObject(hStrip);
        EXPECT_EQ(c.bMade, renderer.IsValid());

        DibCanvas canvas(40, 30);
        // Drawn even when no renderer was made, because an empty one must leave the canvas alone.
        renderer.Draw(&canvas.DC(), CRect(0, 0, 40, 30), c.nState);
        const COLORREF clrOwn = c.nState == 0 ? kRed : kBlue;
        const COLORREF clrOther = c.nState == 0 ? kBlue : kRed;
        // No pixel may have the other state's colour: the number of pixels differing from it has
        // to equal the whole canvas.
        EXPECT_EQ(canvas.PixelCount(), canvas.CountNot(clrOther));
        // A renderer can be made and still hold no complete image, as a strip lower than the image
        // may, so its own colour is expected only if it counts that state.
        if (c.bMade && renderer.GetImageCount() > (int)c.nState)
            EXPECT_EQ(clrOwn, canvas.Pixel(0, 0));
    }
}

}  // namespace look2007_test_unit

namespace look2007_test_unit {

// An image list whose strip is smaller than the size the style gives stays
// loaded: it counts no image then, or its images run past the strip, and
// either way draws nothing that is not its own.
TEST_F(Look2007, AnImageListSmallerThanItsImageSizeStaysLoaded)
{
    struct Case {
        LPCWSTR lpszSize;
        int nCount;
    };
    // In both rows one image is larger than the strip, the first in both directions and the second
    // in width alone, so no whole image fits and the count is 0.
    const Case cases[] = {
        {L"400, 400", 0},
        {L"4000, 16", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszSize);
        CTestLook2007 look;
        // Parsing only the version sets the prefix with which ReadImages then finds the strip. The
        // list under test is a local one, apart from the look's own members.
        ASSERT_TRUE(look.Parse(L"<VERSION><NUMBER>2007</NUMBER><ID_PREFIX>2007_2_</ID_PREFIX></VERSION>"));
        CZaraToolBarImages images;
        CZaraTagManager tm(CString(L"<ItemCheck><SIZE>") + c.lpszSize + L"</SIZE></ItemCheck>");
        ASSERT_TRUE(look.ReadImages(tm, L"ItemCheck", images, L"MENU_ITEM_MARKER_C"));
        // Being loaded and holding an image are separate things: the list stays valid although it
        // counts none.
        EXPECT_TRUE(images.IsValid());
        EXPECT_EQ(c.nCount, images.GetCount());
        DibCanvas canvas(40, 40);
        images.DrawAligned(&canvas.DC(), CRect(0, 0, 40, 40), 0, ImageAlignHorzLeft, ImageAlignVertTop,
                           CRect(0, 0, 0, 0), 255);
        // Drawing image 0 of a list that counts none has to leave the white canvas as it was.
        EXPECT_EQ(0, canvas.CountNot(RGB(255, 255, 255)));
    }
}

}  // namespace look2007_test_unit

namespace look2007_test_unit {

// The rarely-used items' colour belongs to the base look: a document without
// MENU keeps what the base holds, and only CLR_DEFAULT becomes the bar
// background.
TEST_F(Look2007, ADocumentWithoutMenuKeepsTheBaseRarelyColour)
{
    struct Case {
        const char* pszName;
        LPCWSTR lpszBefore;
        COLORREF clrRarely;
    };
    // A fresh look holds CLR_DEFAULT and so takes the new bar background, 5, 6, 7. Once a style
    // has set 9, 8, 7 it stays. In the third row the first document already turned the default
    // into its own bar background, 1, 2, 3, so that value stays too and the second document's 5,
    // 6, 7 is not used.
    const Case cases[] = {
        {"a fresh look", nullptr, RGB(5, 6, 7)},
        {"after a style that set it", L"<MENU><Rarely>9, 8, 7</Rarely></MENU>", RGB(9, 8, 7)},
        {"after a style without it",
         L"<MENU><Light>1, 1, 1</Light></MENU><BARS><DEFAULT><Bkgnd>1, 2, 3</Bkgnd></DEFAULT></BARS>", RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestLook2007 look;
        // Both documents are read by the same look, since the test is about what the first one
        // leaves behind.
        if (c.lpszBefore != nullptr)
            ASSERT_TRUE(look.Parse(c.lpszBefore));
        ASSERT_TRUE(look.Parse(L"<BARS><DEFAULT><Bkgnd>5, 6, 7</Bkgnd></DEFAULT></BARS>"));
        // Shows that the second document was read, so a kept rarely colour is not the result of a
        // failed load.
        EXPECT_EQ(RGB(5, 6, 7), look.m_clrBarBackground);
        EXPECT_EQ(c.clrRarely, look.m_clrMenuRarely);
        // The brush has to follow the colour, also when the colour was kept and not set by this
        // document.
        EXPECT_EQ(c.clrRarely, look_test::BrushColor(look.m_brMenuRarely));
    }
}

// The look gone, glyphs switched off stay off.
TEST_F(Look2007, TheLookGoneDisabledGlyphsStayDisabled)
{
    // Starts from a plain reset, so that the disabling below does not build on a state left by
    // another test.
    MenuGlyphSet::Reset();
    // The fixture restores the glyphs' colours but does not switch them on again, so this plain
    // Reset does, and it does so even after a failed assertion.
    const ScopedRestore restoreGlyphs([] { MenuGlyphSet::Reset(); });
    // With TRUE the glyphs are switched off, which shows as a size of 0 by 0.
    MenuGlyphSet::Reset(TRUE);
    ASSERT_EQ(CSize(0, 0), MenuGlyphSet::GetSize());
    {
        // The style asks for a glyph colour while there are no glyphs. Parsing must still succeed,
        // and neither the recolouring nor the look's end may switch them back on.
        CTestLook2007 look;
        ASSERT_TRUE(look.Parse(L"<MENU><COLORS><Black>70, 0, 0</Black></COLORS></MENU>"));
    }
    EXPECT_EQ(CSize(0, 0), MenuGlyphSet::GetSize());
    // While the glyphs are disabled, Init has to refuse instead of loading them quietly.
    EXPECT_FALSE(MenuGlyphSet::Init());
}

}  // namespace look2007_test_unit
