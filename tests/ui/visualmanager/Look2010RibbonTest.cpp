// The Office 2010 look's ribbon with a test style loaded: each element drawn
// through ribbon tables of the test's own and compared pixel for pixel with
// the state images it should show; the state rules as tables of cases; and
// the answers that hold with or without a style.

#include "Look2010TestSupport.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "ZaraLookRibbonTable.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2010_ribbon_test_unit {

namespace {

using look2010_test::kBack;
using look2010_test::SameContent;
// RGB() leaves the top byte at zero, so no colour made with it can equal this value. The tests use
// it as the main button colour that asks for no tint, and expect it back from OnFillRibbonButton
// when a split button is drawn in two parts.
const COLORREF kNoColor = (COLORREF)-1;

// What the test's ribbon answers for every element, tab, panel and bar.
zara::LookRibbonElement s_element;
zara::LookRibbonTab s_tab;
zara::LookRibbonContextCaption s_context;
zara::LookRibbonPanel s_panel;
zara::LookRibbon2010Element s_element2010;
zara::LookRibbon2010Bar s_bar;
zara::LookRibbon2010Panel s_panel2010;
// These flags stand for answers that the table gives as plain values and not through a record. A
// test sets them before it draws, and Reset turns them off again.
BOOL s_bInBackstage = FALSE;
BOOL s_bCategoryPanel = FALSE;
BOOL s_bCategoryDropped = FALSE;
BOOL s_bEditLayout = FALSE;
// Borrowed from the test, which points it at a CWnd on its own stack. It dangles once that test
// returns, so the Reset in the next SetUp has to clear it before anything asks for the bar's
// frame.
CWnd* s_pFrame = nullptr;

// Function pointers can only be made from lambdas that capture nothing, which is why the answers
// sit at namespace scope and not in the fixture. Each lambda reads them at the moment of the call,
// so a test can change an answer between two drawings without building the table again.
zara::LookRibbonTable RibbonTable()
{
    zara::LookRibbonTable t;
    // The kind is ignored and the pointer comes back unchanged, whatever type it was passed as.
    // That works because the pointers are mere tokens here: the lambdas below answer from the
    // static records and do not look at the object.
    t.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
    t.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_element; };
    t.pfnGetTab = [](CZaraRibbonTab*, zara::LookRibbonTab& tab) { tab = s_tab; };
    t.pfnGetContextCaption = [](CZaraRibbonContextCaption*, zara::LookRibbonContextCaption& c) { c = s_context; };
    t.pfnGetPanel = [](CZaraRibbonPanel*, zara::LookRibbonPanel& panel) { panel = s_panel; };
    // Only the dropped-down answer varies between tests. The width answer is fixed at TRUE, so no
    // case in these tests covers a narrow category.
    t.pfnGetCategoryLayout = [](CZaraRibbonCategory*, BOOL& bDropped, BOOL& bWide) {
        bDropped = s_bCategoryDropped;
        bWide = TRUE;
    };
    t.pfnBarFrame = [](CZaraRibbonBar*) { return s_pFrame; };
    t.pfnGetElement2010 = [](CZaraBaseRibbonElement*, zara::LookRibbon2010Element& e) { e = s_element2010; };
    t.pfnGetBar2010 = [](CZaraRibbonBar*, zara::LookRibbon2010Bar& bar) { bar = s_bar; };
    // The category's own address serves as its bar. It is non-null whenever the category is, and
    // since pfnGetBar2010 ignores its argument, the bar asked for this way still yields s_bar.
    t.pfnCategoryBar = [](CZaraRibbonCategory* p) { return reinterpret_cast<CZaraRibbonBar*>(p); };
    t.pfnCategoryInBackstage = [](CZaraRibbonCategory*) { return s_bInBackstage; };
    t.pfnGetPanel2010 = [](CZaraRibbonPanel*, zara::LookRibbon2010Panel& panel) { panel = s_panel2010; };
    // Null here means a category without a panel of its own, which the margin test tells apart
    // from a category with one. The non-null answer is again only a token.
    t.pfnCategoryPanel = [](CZaraRibbonCategory* p) {
        return s_bCategoryPanel ? reinterpret_cast<CZaraRibbonPanel*>(p) : nullptr;
    };
    t.pfnEditPanelLayout = [](CZaraRibbonEditCtrl*) { return s_bEditLayout; };
    return t;
}

// The fixture puts the test's table in place of the current one for the length of a test. A test
// fills the static records, has m_look draw for a token object, and gives ExpectSame a second
// drawing made straight from the renderers; returned text colours are compared separately. Reset
// brings back the records but not m_look, so a setting such as the main button colour or the
// loaded style has to be set again by the test that changes it.
class Look2010Ribbon : public look2010_test::Styled2010Test {
protected:
    void SetUp() override
    {
        // Taken before the next line installs the test's table; the other way round, m_pSaved
        // would point at m_table and TearDown would restore nothing.
        m_pSaved = &zara::LookRibbon();
        zara::SetLookRibbonTable(&m_table);
        // The records are static and outlive a fixture, so what the previous test left in them is
        // cleared before the base class sets up the look.
        Reset();
        look2010_test::Styled2010Test::SetUp();
    }
    void TearDown() override
    {
        // m_table is a member and is destroyed with this fixture, so the global pointer has to
        // leave it here.
        zara::SetLookRibbonTable(m_pSaved);
        look2010_test::Styled2010Test::TearDown();
    }
    // Called by SetUp and again for the rows of most case tables, so that a flag set for one row
    // cannot leak into the next. The starting element is 52 by 24 pixels, enabled and idle unless
    // a test says otherwise, and the tab gets a non-null category token.
    void Reset()
    {
        s_element = zara::LookRibbonElement();
        s_element.rect = CRect(4, 8, 56, 32);
        s_tab = zara::LookRibbonTab();
        s_tab.pCategory = Object<CZaraRibbonCategory>();
        s_context = zara::LookRibbonContextCaption();
        s_panel = zara::LookRibbonPanel();
        s_element2010 = zara::LookRibbon2010Element();
        s_bar = zara::LookRibbon2010Bar();
        s_panel2010 = zara::LookRibbon2010Panel();
        s_bInBackstage = s_bCategoryPanel = s_bCategoryDropped = s_bEditLayout = FALSE;
        s_pFrame = nullptr;
    }

    // Returns the address of an int dressed up as a T. No T lives there, so the result may be
    // passed on, compared or tested for null but must not be dereferenced. The look has to get
    // what it needs through the table, and a drawing path that touched the object directly would
    // read memory that is not one.
    template <typename T>
    T* Object() { return reinterpret_cast<T*>(&m_nDummy); }

    // Built anew for each test, as gtest makes a fixture object per test. SetLookRibbonTable is
    // given its address, so a test may change an entry after SetUp and the look sees the change.
    zara::LookRibbonTable m_table = RibbonTable();
    // Only its address matters; the value is not read.
    int m_nDummy = 0;

private:
    const zara::LookRibbonTable* m_pSaved = nullptr;
};

}  // namespace

// Disabled wins over the rest and shows image 3. Dropped down shows the pressed image 2 by itself,
// while pressed needs the highlight as well: pressed without it stays at 0. Focus looks the same
// as hot. A tint is left out for a disabled button, whose image is drawn as the style has it.
TEST_F(Look2010Ribbon, ApplicationButtonStateAndTint)
{
    struct Case {
        const char* name;
        BOOL bHighlighted, bFocused, bPressed, bDropped, bDisabled;
        COLORREF clrMain;
        // Index of the state image: 0 idle, 1 hot or focused, 2 pressed or dropped down, 3
        // disabled.
        int nState;
        bool bTinted;
    };
    const COLORREF kRed = RGB(220, 30, 30);
    const Case cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, kNoColor, 0, false},
        {"hot", TRUE, FALSE, FALSE, FALSE, FALSE, kNoColor, 1, false},
        {"focused", FALSE, TRUE, FALSE, FALSE, FALSE, kNoColor, 1, false},
        {"hot and pressed", TRUE, FALSE, TRUE, FALSE, FALSE, kNoColor, 2, false},
        {"pressed, not hot", FALSE, FALSE, TRUE, FALSE, FALSE, kNoColor, 0, false},
        {"dropped down", FALSE, FALSE, FALSE, TRUE, FALSE, kNoColor, 2, false},
        {"disabled", FALSE, FALSE, FALSE, FALSE, TRUE, kNoColor, 3, false},
        {"disabled and pressed", FALSE, FALSE, TRUE, FALSE, TRUE, kNoColor, 3, false},
        {"tinted, hot", TRUE, FALSE, FALSE, FALSE, FALSE, kRed, 1, true},
        {"tinted but disabled", FALSE, FALSE, FALSE, FALSE, TRUE, kRed, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Set in every row, since the colour belongs to the look and Reset does not clear it. The
        // rows with kNoColor thus run without a tint whatever came before them.
        m_look.SetRibbonMainButtonColor(c.clrMain);
        s_element.rect = CRect(2, 2, 40, 40);
        s_element.bHighlighted = c.bHighlighted;
        s_element.bFocused = c.bFocused;
        s_element.bPressed = c.bPressed;
        s_element.bDroppedDown = c.bDropped;
        s_element.bDisabled = c.bDisabled;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonApplicationButton(pDC, Object<CZaraRibbonMainButton>()); },
                   [&](CDC* pDC) {
                       if (!c.bTinted) {
                           m_look.m_ctrlRibbonBtnMain.Draw(pDC, s_element.rect, c.nState);
                           return;
                       }
                       // The expected tint is worked out on a copy, because AdjustColors changes
                       // the images in place and the look's own renderer has to stay as the style
                       // gave it. The shift is given as a pair of colours, from the blue RGB(0, 0,
                       // 192) to the wanted main colour.
                       CZaraControlRenderer copy;
                       m_look.m_ctrlRibbonBtnMain.CopyTo(copy);
                       copy.GetImages().AdjustColors(RGB(0, 0, 192), c.clrMain, TRUE);
                       copy.Draw(pDC, s_element.rect, c.nState);
                   });
        // The tinted renderer may exist only after a tinted drawing. The last row shows it best:
        // it sets the same red as the row before it, yet once the disabled button is drawn no
        // tinted image may be left.
        EXPECT_EQ(c.bTinted, (bool)m_look.m_ctrlRibbonBtnMainColorized.IsValid());
    }
}

// Each colour given through the base operation tints the application
// button afresh from the style's own image, not from the previous tint.
TEST_F(Look2010Ribbon, AMainButtonColourSetThroughTheBaseRetintsTheButton)
{
    CZaraVisualManager& look = m_look;
    s_element.rect = CRect(2, 2, 40, 40);
    s_element.bHighlighted = TRUE;
    // The second colour is the real check. Green worked out from the red image would not match
    // green worked out from the style's blue one, which is what the expected drawing uses.
    for (COLORREF clr : {RGB(220, 30, 30), RGB(30, 160, 30)}) {
        SCOPED_TRACE(testing::Message() << std::hex << clr);
        look.SetMainButtonColor(clr);
        EXPECT_EQ(clr, m_look.GetMainButtonColor());
        ExpectSame([&](CDC* pDC) { look.OnDrawRibbonApplicationButton(pDC, Object<CZaraRibbonMainButton>()); },
                   [&](CDC* pDC) {
                       CZaraControlRenderer copy;
                       m_look.m_ctrlRibbonBtnMain.CopyTo(copy);
                       copy.GetImages().AdjustColors(RGB(0, 0, 192), clr, TRUE);
                       copy.Draw(pDC, s_element.rect, 1);
                   });
    }
    // Takes the tint off the look again, as Reset would not.
    look.SetMainButtonColor(kNoColor);
}

TEST_F(Look2010Ribbon, ApplicationButtonTextHasAGreyShadow)
{
    const CString strText(L"File");
    const CRect rect(4, 4, 56, 36);
    const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // The rectangle comes by value because CDC::DrawText with a CString takes a modifiable one,
    // while the caller's rect is const.
    auto drawText = [&](CDC* pDC, CRect r, COLORREF clr) {
        pDC->SetTextColor(clr);
        pDC->DrawText(strText, r, uiFormat);
    };
    // The colour is neither the shadow's grey nor white, so the checks can tell whether the look
    // used it, kept it or put it back. Transparent mode matters for the two-pass text: an opaque
    // background under the white text would wipe out the shadow.
    auto prepare = [](CDC* pDC) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SelectObject(&g_globalData.m_fontRegular);
        pDC->SetTextColor(RGB(10, 20, 30));
    };
    // Asked as any look is.
    CZaraVisualManager& look = m_look;
    ExpectSame(
        [&](CDC* pDC) {
            prepare(pDC);
            look.OnDrawRibbonMainButtonText(pDC, Object<CZaraRibbonMainButton>(), strText, rect, FALSE, TRUE);
            // The look draws in two colours of its own and must leave the DC with the caller's
            // text colour. This is asked inside the drawing, while the DC is still at hand.
            EXPECT_EQ(RGB(10, 20, 30), pDC->GetTextColor());
        },
        [&](CDC* pDC) {
            prepare(pDC);
            // The shadow goes first, one pixel right and down, so that the white text covers it
            // where they overlap. In the other order grey would lie on top of the letters.
            drawText(pDC, CRect(5, 5, 57, 37), RGB(100, 100, 100));
            drawText(pDC, rect, RGB(255, 255, 255));
        });
    // Without the style, and in the default look: once, in the DC's colour.
    CZaraVisualManager plain(TRUE);
    m_look.SetStyleLoaded(FALSE);
    // The cast gives both entries one pointer type; a braced list of mixed pointer types would not
    // compile as the range of the loop.
    for (CZaraVisualManager* pLook : {static_cast<CZaraVisualManager*>(&m_look), &plain}) {
        ExpectSame(
            [&](CDC* pDC) {
                prepare(pDC);
                pLook->OnDrawRibbonMainButtonText(pDC, Object<CZaraRibbonMainButton>(), strText, rect, FALSE, TRUE);
            },
            [&](CDC* pDC) {
                prepare(pDC);
                drawText(pDC, rect, RGB(10, 20, 30));
            });
    }
}

TEST_F(Look2010Ribbon, AnswersThatHoldWithOrWithoutTheStyle)
{
    // Counts down from 1 to 0, so the same questions are asked with the style loaded and then
    // again after it is switched off in the same look.
    for (int nLoaded = 1; nLoaded >= 0; nLoaded--) {
        SCOPED_TRACE(nLoaded ? "style loaded" : "no style");
        m_look.SetStyleLoaded(nLoaded);
        EXPECT_EQ(13, m_look.GetRibbonQATRightMargin());
        EXPECT_EQ(13, m_look.GetQuickAccessToolbarCaptionOffset());
        EXPECT_FALSE(m_look.IsQuickAccessToolbarOwnerDraw());
        EXPECT_TRUE(m_look.IsRibbon2010Look());
        EXPECT_TRUE(m_look.IsRibbonBackstageMode());
        EXPECT_TRUE(m_look.IsRibbonPanelCaptionOnTop());
        EXPECT_EQ(TRUE, m_look.IsRibbonButtonsGroupFlat());
        EXPECT_EQ(3, m_look.GetRibbonExtraMargin());
        // The same question through the base type. If the 2010 class merely hid the base function
        // and did not override it, this line would get the base answer although the line above
        // passes.
        EXPECT_EQ(3, static_cast<CZaraVisualManager&>(m_look).GetRibbonExtraMargin());
        EXPECT_TRUE(m_look.IsRibbonButtonCaptionOnRight());
        EXPECT_EQ(&g_globalData.m_fontLarge, m_look.GetRibbonButtonCaptionFont());
        EXPECT_TRUE(m_look.IsMenuSystemButtonSmall());
        EXPECT_EQ(0, m_look.GetCaptionBarMargin());
        EXPECT_EQ(6, m_look.GetOutlookBarPageMargin());
        EXPECT_FALSE(m_look.IsBlackStyle());
    }
}

// The face follows the first rule that fits: an active tab shows 1, or 2 while the navigation
// level is 0; a hot or pressed tab, or a focused one on a minimized bar, shows 0; otherwise no
// face is drawn. On a minimized bar the active flag counts only while the tab is dropped down.
// Being pressed brings the face but not the highlighted text.
TEST_F(Look2010Ribbon, CategoryTabGlowStateSeparatorAndText)
{
    auto& tab = m_look.m_ctrlRibbonCategoryTab;
    auto& sep = m_look.m_ctrlRibbonCategoryTabSep;
    // A tab's colour number counts from 1 and the records from 0, so colour 1 is record 0 and
    // colour 6 is record 5.
    auto& red = m_look.m_ctrlRibbonContextCategory[0];
    auto& indigo = m_look.m_ctrlRibbonContextCategory[5];
    auto& redGlow = m_look.m_ctrlRibbonContextCategory2010[0].m_ctrlGlow;
    ASSERT_TRUE(tab.IsValid());
    ASSERT_TRUE(sep.IsValid());
    ASSERT_TRUE(redGlow.IsValid());
    // The indigo row depends on this gap in the test style: its tab must be drawn without a glow
    // and still take its face and text colour from the record.
    ASSERT_FALSE(m_look.m_ctrlRibbonContextCategory2010[5].m_ctrlGlow.IsValid());
    // The test document's tabs have no active colour: an active tab takes
    // the highlighted one.
    ASSERT_EQ(kNoColor, m_look.m_clrRibbonCategoryTextActive);
    const COLORREF clrN = m_look.m_clrRibbonCategoryText, clrH = m_look.m_clrRibbonCategoryTextHighlighted;

    struct Case {
        const char* name;
        BOOL bActive, bHighlighted, bFocused, bPressed, bDropped, bMinimized;
        int nColor, nLevel, nSeparator;
        int nState;   // -1: the tab draws no face
        bool bGlow;
        int nAlpha;   // the separator's opacity; -1 none
        COLORREF clrText;
    };
    // The separator value is a percentage turned into opacity: 40 gives 40 * 255 / 100 = 102, 100
    // gives 255, and 180 is held at 255. Zero means no separator. In the context rows the text
    // colour comes from the colour's own record and not from the plain tab colours.
    const Case cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, -1, 0, -1, false, -1, clrN},
        {"hot", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 0, -1, 0, 0, false, -1, clrH},
        {"pressed", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 0, -1, 0, 0, false, -1, clrN},
        {"focused, bar not minimized", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 0, -1, 0, -1, false, -1, clrN},
        {"active", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, -1, 0, 1, false, -1, clrH},
        {"active while navigating", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 0, 0, 2, false, -1, clrH},
        {"minimized: active ignored", TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, 0, -1, 0, -1, false, -1, clrN},
        {"minimized, dropped down", TRUE, TRUE, FALSE, FALSE, TRUE, TRUE, 0, -1, 0, 1, false, -1, clrH},
        {"minimized, focused", FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, 0, -1, 0, 0, false, -1, clrH},
        {"separator 40", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, -1, 40, -1, false, 102, clrN},
        {"separator 100", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 0, -1, 100, 0, false, 255, clrH},
        {"separator 180", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, -1, 180, -1, false, 255, clrN},
        {"red context, active: glow", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 1, -1, 0, 1, true, -1,
         red.m_clrTextActive},
        {"red context, hot: no glow", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 1, -1, 0, 0, false, -1,
         red.m_clrTextHighlighted},
        {"indigo context without a glow image", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 6, -1, 0, 1, false, -1,
         indigo.m_clrTextActive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.rect = CRect(10, 12, 50, 34);
        s_element.bHighlighted = c.bHighlighted;
        s_element.bFocused = c.bFocused;
        s_element.bPressed = c.bPressed;
        s_element.bDroppedDown = c.bDropped;
        s_tab.bBarMinimized = c.bMinimized;
        s_tab.nColor = c.nColor;
        s_tab.nTabSeparator = c.nSeparator;
        s_bar.nNavigationLevel = c.nLevel;
        // True when the row expects a face or a separator. The negation goes to ExpectSame as its
        // last argument for the rows in which nothing is painted.
        const bool bDraws = c.nState >= 0 || c.nAlpha >= 0;
        COLORREF clrText = 0;
        ExpectSame(
            [&](CDC* pDC) { clrText = m_look.OnDrawRibbonCategoryTab(pDC, Object<CZaraRibbonTab>(), c.bActive); },
            [&](CDC* pDC) {
                // One pixel taller than the element's rectangle, which ends at 34: the tab's face
                // reaches one row further down.
                CRect rect(10, 12, 50, 35);
                // With a separator the face gives up its leftmost column and runs from 11 to 50.
                // Its right edge stays, as the separator is drawn beyond it.
                if (c.nAlpha >= 0)
                    rect.left++;
                // Colour 0 uses the plain tab renderer; any other colour uses the tab of its own
                // record.
                CZaraControlRenderer& renderer = c.nColor > 0 ? m_look.m_ctrlRibbonContextCategory[c.nColor - 1].m_ctrlTab
                                                              : tab;
                // The glow is drawn before the face so that the face covers its lower part. It is
                // centred across the tab and lies half above the tab's top edge: with the top at
                // 12, a glow 20 pixels high would run from 2 to 22.
                if (c.bGlow) {
                    const CSize size = redGlow.GetParams().ImageRect.Size();
                    const int x = rect.left + (rect.Width() - size.cx) / 2;
                    redGlow.Draw(pDC, CRect(x, rect.top - size.cy / 2, x + size.cx, rect.top - size.cy / 2 + size.cy), 0);
                }
                if (c.nState >= 0)
                    renderer.Draw(pDC, rect, c.nState);
                if (c.nAlpha >= 0) {
                    // The separator is as wide as its image and starts at the tab's right edge,
                    // 50. Taking one off the bottom brings it back to 34, so it does not share the
                    // face's additional row.
                    const int cx = sep.GetParams().ImageRect.Width();
                    sep.Draw(pDC, CRect(rect.right, rect.top, rect.right + cx, rect.bottom - 1), 0, (BYTE)c.nAlpha);
                }
            },
            CSize(70, 44), !bDraws);
        // Checked for the rows that paint nothing too: the caller needs a text colour whether or
        // not the tab has a face.
        EXPECT_EQ(c.clrText, clrText);
    }
}

// Centring a glow that is wider than its tab would spill over the neighbouring tabs. The expected
// glow is instead squeezed into the tab's own 20 to 30 and keeps only its height.
TEST_F(Look2010Ribbon, GlowWiderThanTheTabKeepsTheTabsWidth)
{
    auto& glow = m_look.m_ctrlRibbonContextCategory2010[0].m_ctrlGlow;
    const CSize size = glow.GetParams().ImageRect.Size();
    // Guards the case itself: with a glow of 10 pixels or fewer the tab would not be the narrower
    // of the two, and the test would pass without reaching the rule.
    ASSERT_GT(size.cx, 10);
    s_element.rect = CRect(20, 12, 30, 34);  // narrower than the glow
    s_tab.nColor = 1;
    ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonCategoryTab(pDC, Object<CZaraRibbonTab>(), TRUE); },
               [&](CDC* pDC) {
                   const CRect rect(20, 12, 30, 35);
                   glow.Draw(pDC, CRect(20, 12 - size.cy / 2, 30, 12 - size.cy / 2 + size.cy), 0);
                   m_look.m_ctrlRibbonContextCategory[0].m_ctrlTab.Draw(pDC, rect, 1);
               });
}

// The separator belongs to the area below the caption. It runs from the caption's left edge to the
// separator position and takes its top and bottom from the area: caption left 4, position 40 and
// area 14 to 40 give (4, 14, 40, 40). It needs both a position other than zero and an area.
TEST_F(Look2010Ribbon, ContextCaptionGetsItsColoursSeparator)
{
    // Record 2 is colour 3, the yellow one used in the rows below.
    auto& record = m_look.m_ctrlRibbonContextCategory[2];
    auto& separator = m_look.m_ctrlRibbonContextCategory2010[2].m_ctrlSeparator;
    ASSERT_TRUE(separator.IsValid());
    struct Case {
        const char* name;
        int nColor, nSeparator;
        BOOL bHasCategory;
        bool bSeparator;
    };
    const Case cases[] = {
        {"yellow with a separator", 3, 40, TRUE, true},
        {"no separator position", 3, 0, TRUE, false},
        {"no category shown", 3, 40, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_context.rect = CRect(4, 2, 30, 12);
        s_context.nColor = c.nColor;
        s_context.nSeparator = c.nSeparator;
        s_context.bHasArea = c.bHasCategory;
        s_context.rectArea = CRect(0, 14, 60, 40);
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) {
                       clrText = m_look.OnDrawRibbonContextCategoryTab(pDC, Object<CZaraRibbonContextCaption>());
                   },
                   [&](CDC* pDC) {
                       record.m_ctrlCaption.Draw(pDC, s_context.rect, 0);
                       if (c.bSeparator)
                           separator.Draw(pDC, CRect(4, 14, 40, 40), 0);
                   },
                   CSize(60, 44));
        // The text colour is the record's in all three rows, with or without a separator.
        EXPECT_EQ(record.m_clrCaptionText, clrText);
    }
}

TEST_F(Look2010Ribbon, BackstageCategoryHasNoBackground)
{
    // Both halves use one canvas, so the empty one has to come first: after the second drawing the
    // pixels are no longer all background.
    DibCanvas canvas(60, 40, kBack);
    s_bInBackstage = TRUE;
    m_look.OnDrawRibbonCategoryBackground(&canvas.DC(), Object<CZaraRibbonCategory>(), CRect(0, 0, 60, 40));
    EXPECT_EQ(0, canvas.CountNot(kBack, 0));
    s_bInBackstage = FALSE;
    m_look.OnDrawRibbonCategoryBackground(&canvas.DC(), Object<CZaraRibbonCategory>(), CRect(0, 0, 60, 40));
    // Shows that the zero above came from the backstage flag and not from a drawing that paints
    // nothing in any case.
    EXPECT_NE(0, canvas.CountNot(kBack, 0));
}

TEST_F(Look2010Ribbon, TabsFrameOnGlassOrUnderAnInactiveFrame)
{
    // A real window is needed because the look keeps the active state by window handle. It is
    // created without WS_VISIBLE, so nothing appears on the screen.
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    CWnd frame;
    frame.Attach(hwnd);
    const CRect rect(0, 0, 60, 30);
    auto& tabFrame = m_look.m_ctrlRibbonCategoryTabFrame;
    // The band is as high as its image and sits at the bottom of the rectangle, from 30 - cy to
    // 30, stretched over the full width.
    const int cy = tabFrame.GetParams().ImageRect.Height();
    struct Case {
        const char* name;
        BOOL bCaptionOnGlass, bGlass, bActive;
        int nExpect;  // 0 nothing, 1 the tab frame band, 2 the inactive caption border
    };
    // Both glass flags together choose the band, whatever else holds. With either flag missing the
    // frame's state decides: an inactive frame gets image 1 of the caption border stretched over
    // the rectangle, an active one gets nothing.
    const Case cases[] = {
        {"on glass", TRUE, TRUE, TRUE, 1},
        {"one glass flag only, active", TRUE, FALSE, TRUE, 0},
        {"inactive frame", FALSE, FALSE, FALSE, 2},
        {"active frame", FALSE, FALSE, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_pFrame = &frame;
        s_bar.bCaptionOnGlass = c.bCaptionOnGlass;
        s_bar.bGlass = c.bGlass;
        // Sets the look's own record of whether this frame is active, so the case does not depend
        // on which window really has the activation.
        m_look.m_mapFrameActive.SetAt(hwnd, c.bActive);
        // The ribbon asks through the base interface.
        ExpectSame([&](CDC* pDC) {
                       static_cast<CZaraVisualManager&>(m_look).OnDrawRibbonTabsFrame(pDC, Object<CZaraRibbonBar>(),
                                                                                     rect);
                   },
                   [&](CDC* pDC) {
                       if (c.nExpect == 1)
                           tabFrame.Draw(pDC, CRect(0, 30 - cy, 60, 30), 0);
                       else if (c.nExpect == 2)
                           m_look.m_ctrlCaptionBorder.FillInterior(pDC, rect, ImageAlignHorzStretch,
                                                                    ImageAlignVertStretch, 1);
                   },
                   CSize(60, 30), c.nExpect == 0);
    }
    // Without the style nothing, even on glass.
    m_look.SetStyleLoaded(FALSE);
    // With the style loaded these two flags would bring the band, as in the first row, so an empty
    // canvas can only be due to the missing style.
    s_bar.bCaptionOnGlass = s_bar.bGlass = TRUE;
    DibCanvas canvas(60, 30, kBack);
    m_look.OnDrawRibbonTabsFrame(&canvas.DC(), Object<CZaraRibbonBar>(), rect);
    EXPECT_EQ(0, canvas.CountNot(kBack, 0));
    // Windows may give the same handle value to a later window, which would then inherit this
    // entry.
    m_look.m_mapFrameActive.RemoveKey(hwnd);
    // Detached before the window is destroyed by hand; a CWnd still holding the handle would try
    // to destroy it again in its destructor.
    frame.Detach();
    ::DestroyWindow(hwnd);
}

// Two things are decided separately. The face is left out for a collapsed panel, one with a
// secondary rectangle or one with a hidden menu bar, but the text colour is still answered. A
// context colour picks the record's panel image and the context text colours, unless the caption
// flag is set, which brings back the plain look for both.
TEST_F(Look2010Ribbon, PanelBackgroundRendererCacheAndText)
{
    auto& full = m_look.m_ctrlRibbonPanelBackFull;
    auto& redPanel = m_look.m_ctrlRibbonContextCategory2010[0].m_ctrlPanel;
    ASSERT_TRUE(full.IsValid());
    ASSERT_TRUE(redPanel.IsValid());
    // Needed by the last row: with no panel image in record 4, colour 5 falls back to the plain
    // panel image but keeps the context text colour.
    ASSERT_FALSE(m_look.m_ctrlRibbonContextCategory2010[4].m_ctrlPanel.IsValid());
    const CRect rect(4, 2, 56, 38);
    // The panel's own highlighted flag (the mouse is over it) counts, not
    // the open popup of a collapsed panel.
    struct Case {
        const char* name;
        BOOL bHot, bPopupOpen, bCollapsed, bSecondary, bMenuHidden, bBand, bCaptionFlag;
        int nColor;
        int nRenderer;  // -1 nothing, 0 FULL, 1 the red record's panel
        COLORREF clrText;
    };
    const COLORREF clrN = m_look.m_clrRibbonPanelText, clrH = m_look.m_clrRibbonPanelTextHighlighted;
    const COLORREF clrCN = m_look.m_clrRibbonContextPanelText, clrCH = m_look.m_clrRibbonContextPanelTextHighlighted;
    const Case cases[] = {
        {"plain", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 0, clrN},
        {"highlighted", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 0, clrH},
        {"popup open, not under the mouse", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 0, clrN},
        {"collapsed", TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, 0, -1, clrH},
        {"secondary rectangle", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 0, -1, clrN},
        {"hidden menu bar", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 0, -1, clrN},
        {"red context", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 1, 1, clrCN},
        {"red context, highlighted", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 1, 1, clrCH},
        {"red context, popup open", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 1, 1, clrCN},
        {"red context with a caption flag", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, 1, 0, clrN},
        {"blue context without a panel image", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 5, 0, clrCN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The two flags are easy to confuse. Here bSecondState carries the mouse being over the
        // panel and picks image and text, while bHighlight carries the open popup and must change
        // neither.
        s_panel.bSecondState = c.bHot;
        s_panel.bHighlight = c.bPopupOpen;
        s_panel.nContextColor = c.nColor;
        s_panel2010.bCollapsed = c.bCollapsed;
        s_panel2010.bHasSecondaryRect = c.bSecondary;
        s_panel2010.bMenuBarHidden = c.bMenuHidden;
        s_panel2010.bCaptionFlag = c.bCaptionFlag;
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) {
                       clrText = m_look.OnDrawRibbonPanel(pDC, Object<CZaraRibbonPanel>(), rect, CRect());
                   },
                   [&](CDC* pDC) {
                       if (c.nRenderer < 0)
                           return;
                       // A fresh cache makes the expected image straight from the renderer. With
                       // the look's own cache, a wrong image stored there would be compared with
                       // itself.
                       CZaraBitmapCache cache;
                       m_look.DrawCachedSliced(pDC, c.nRenderer == 0 ? full : redPanel, cache, rect,
                                               c.bHot ? 1 : 0);
                   },
                   CSize(60, 40), c.nRenderer < 0);
        EXPECT_EQ(c.clrText, clrText);
    }
}

TEST_F(Look2010Ribbon, PanelsOfOneHeightShareACacheEntry)
{
    // A band panel fills without the cache, yet its height has its entry
    // like any other panel's.
    struct Case {
        const char* name;
        BOOL bBand;
        int nColor;
        // The cache in which the row expects its entry: the look's own for a plain panel, the
        // colour record's for a context panel.
        CZaraBitmapCache* pCache;
    };
    const Case cases[] = {
        {"plain", FALSE, 0, &m_look.m_cacheRibbonPanelBack},
        {"band", TRUE, 0, &m_look.m_cacheRibbonPanelBack},
        {"red context", FALSE, 1, &m_look.m_ctrlRibbonContextCategory2010[0].m_cachePanelBack},
        {"red context band", TRUE, 1, &m_look.m_ctrlRibbonContextCategory2010[0].m_cachePanelBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_panel.nContextColor = c.nColor;
        s_panel2010.bBand = c.bBand;
        DibCanvas canvas(80, 80, kBack);
        // The plain and band rows share one cache, and earlier drawings may have filled it, so the
        // counts below need an empty start.
        c.pCache->Clear();
        m_look.OnDrawRibbonPanel(&canvas.DC(), Object<CZaraRibbonPanel>(), CRect(0, 0, 40, 50), CRect());
        // Thirty pixels wide against forty before, but the same 50 high: the entry made by the
        // first call is enough and the count stays at 1. The third call differs in height, 70, and
        // adds the second entry.
        m_look.OnDrawRibbonPanel(&canvas.DC(), Object<CZaraRibbonPanel>(), CRect(40, 0, 70, 50), CRect());
        EXPECT_EQ(1, c.pCache->GetCount());
        m_look.OnDrawRibbonPanel(&canvas.DC(), Object<CZaraRibbonPanel>(), CRect(0, 0, 40, 70), CRect());
        EXPECT_EQ(2, c.pCache->GetCount());
        // An entry is kept under the width of the source image and the height of the panel. The
        // panel's own width, 40 here, is not part of the key, which is why panels of different
        // widths can share one.
        const CSize size(c.nColor == 0 ? m_look.m_ctrlRibbonPanelBackFull.GetParams().ImageRect.Width()
                                       : m_look.m_ctrlRibbonContextCategory2010[0].m_ctrlPanel.GetParams()
                                             .ImageRect.Width(),
                         70);
        EXPECT_NE(-1, c.pCache->FindSize(size));
    }
}

// A band panel is the plain face stretched without its borders, with a double line over its lowest
// two rows, 36 to 38. The main panel is drawn from its own renderer instead and reaches beyond the
// given rectangle by the popup menu gap on all four sides.
TEST_F(Look2010Ribbon, BandPanelAndMainPanel)
{
    const CRect rect(4, 2, 56, 38);
    s_panel2010.bBand = TRUE;
    ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonPanel(pDC, Object<CZaraRibbonPanel>(), rect, CRect()); },
               [&](CDC* pDC) {
                   m_look.m_ctrlRibbonPanelBackFull.FillInterior(pDC, rect, ImageAlignHorzStretch,
                                                                 ImageAlignVertStretch, 0);
                   m_look.OnDrawSeparatorLines(pDC, CRect(4, 36, 56, 38), &m_look.m_penToolbarEdgeLight,
                                               &m_look.m_penMenuSeparator2, TRUE);
               });
    // Drops the band flag, so that the second half has only the main panel flag set.
    Reset();
    s_panel.bIsMainPanel = TRUE;
    COLORREF clrText = 0;
    ExpectSame([&](CDC* pDC) { clrText = m_look.OnDrawRibbonPanel(pDC, Object<CZaraRibbonPanel>(), rect, CRect()); },
               [&](CDC* pDC) {
                   CRect r = rect;
                   r.InflateRect(m_look.GetPopupMenuGap(), m_look.GetPopupMenuGap());
                   m_look.m_ctrlRibbonMainPanel.Draw(pDC, r, 0);
               });
    EXPECT_EQ(m_look.m_clrRibbonPanelText, clrText);
}

// The function still has a job although it paints nothing: it answers the caption's text colour.
// That is the look's own with the style and the system's caption text colour without it. The
// highlight flag is set to show that it brings no fill either.
TEST_F(Look2010Ribbon, PanelCaptionIsNeverPainted)
{
    for (int nLoaded = 1; nLoaded >= 0; nLoaded--) {
        SCOPED_TRACE(nLoaded);
        m_look.SetStyleLoaded(nLoaded);
        DibCanvas canvas(60, 20, kBack);
        s_panel.bHighlight = TRUE;
        const COLORREF clr = m_look.OnFillRibbonPanelCaption(&canvas.DC(), Object<CZaraRibbonPanel>(),
                                                             CRect(0, 0, 60, 20));
        EXPECT_EQ(0, canvas.CountNot(kBack, 0));
        EXPECT_EQ(nLoaded ? m_look.m_clrRibbonPanelCaptionText : g_globalData.m_clrCaptionText, clr);
    }
}

TEST_F(Look2010Ribbon, GroupSeparatorAndMinimizeIcon)
{
    ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonPanelBackgroundExtra(pDC, CRect(10, 5, 14, 35)); },
               [&](CDC* pDC) { m_look.m_ctrlRibbonBtnGroupSeparator.Draw(pDC, CRect(10, 5, 14, 35), 0); });

    // One image for each direction, since the index comes from the right flag: 0 without it and 1
    // with it. With fewer images the rows below would have nothing to draw.
    ASSERT_EQ(2, m_look.m_RibbonBtnMinimizeIcon.GetCount());
    EXPECT_EQ(CSize(20, 16), m_look.GetRibbonMenuArrowSize());
    struct Case {
        BOOL bRight, bDisabled;
        int nImage;
        BYTE alpha;
    };
    // A disabled arrow is the same image at about half opacity, 128 of 255, and not a picture of
    // its own.
    const Case cases[] = {{FALSE, FALSE, 0, 255}, {TRUE, FALSE, 1, 255}, {TRUE, TRUE, 1, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bRight << c.bDisabled);
        Reset();
        s_element.bDisabled = c.bDisabled;
        // An empty rectangle is passed on purpose: the expected image is centred in the element's
        // own rectangle, so the look has to take the place from the element and ignore the
        // argument.
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonMenuArrow(pDC, Object<CZaraBaseRibbonElement>(), CRect(), c.bRight); },
                   [&](CDC* pDC) {
                       m_look.m_RibbonBtnMinimizeIcon.DrawAligned(pDC, s_element.rect, c.nImage, ImageAlignHorzCenter,
                                                                  ImageAlignVertCenter, CRect(0, 0, 0, 0), c.alpha);
                   });
    }
}

// The expected drawing is a single glyph, so a shadow or a border around it would show up as a
// difference. A disabled glyph is light grey, except in the black style, where it is the darker
// StateGray.
TEST_F(Look2010Ribbon, PaletteNavigationGlyphWithoutShadow)
{
    struct Case {
        const char* name;
        BOOL bDisabled;
        int nStyle, nState;
    };
    const Case cases[] = {
        {"enabled", FALSE, CZaraVisualManager2010::Style2010Silver, MenuGlyphSet::StateBlack},
        {"disabled", TRUE, CZaraVisualManager2010::Style2010Silver, MenuGlyphSet::StateLtGray},
        {"disabled, black style", TRUE, CZaraVisualManager2010::Style2010Black, MenuGlyphSet::StateGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // SetStyle is static and so changes more than this one look. Each row sets the style it
        // needs and does not rely on the row before.
        CZaraVisualManager2010::SetStyle(c.nStyle);
        s_element.nGlyph = MenuGlyphSet::IdArrowDownLarge;
        s_element.bDisabled = c.bDisabled;
        const CRect rect(10, 5, 40, 35);
        ExpectSame([&](CDC* pDC) {
                       m_look.OnDrawRibbonPaletteIconBorder(pDC, Object<CZaraRibbonPaletteIcon>(), rect, rect, FALSE,
                                                            FALSE);
                   },
                   [&](CDC* pDC) { MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDownLarge, rect, c.nState); });
    }
}

TEST_F(Look2010Ribbon, PanelMarginAndEditBackground)
{
    // The category's own panel decides; a category in a popup is no panel
    // that counts as dropped down.
    {
        struct Case {
            const char* name;
            BOOL bCategory, bPanel, b2010, bDropped;
            int nMargin;
        };
        // With the style active the margin is 0 unless the category has its own panel, then 2 in
        // the 2010 layout and 4 in the older one. The last row repeats the 2010 case with the
        // category dropped down and must still get 2.
        const Case cases[] = {
            {"no category", FALSE, FALSE, FALSE, FALSE, 0},
            {"a category without a panel of its own", TRUE, FALSE, TRUE, FALSE, 0},
            {"its panel in the 2010 layout", TRUE, TRUE, TRUE, FALSE, 2},
            {"its panel in the older layout", TRUE, TRUE, FALSE, FALSE, 4},
            {"its category in a popup", TRUE, TRUE, TRUE, TRUE, 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            s_bCategoryPanel = c.bPanel;
            s_panel.b2010Look = c.b2010;
            s_bCategoryDropped = c.bDropped;
            EXPECT_EQ(c.nMargin, m_look.GetRibbonPanelMargin(c.bCategory ? Object<CZaraRibbonCategory>() : nullptr));
        }
        Reset();
    }

    // Once the style no longer draws, the base look's margins.
    {
        // Eight bits per pixel makes the loaded style inactive, which the next line confirms.
        // ScopedValue puts the colour depth back at the end of this block, before the edit checks
        // below, which compare colours of the normal state.
        ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 8);
        ASSERT_FALSE(m_look.IsStyleActive());
        struct Case {
            const char* name;
            BOOL bCategory, b2010, bDropped;
            int nMargin;
        };
        // Here the panel and its layout no longer matter: the margin is 2, and only a dropped-down
        // category gets 0, the reverse of the rule above.
        const Case cases[] = {
            {"no category", FALSE, FALSE, FALSE, 2},
            {"without a panel of its own", TRUE, FALSE, FALSE, 2},
            {"with a panel in the 2010 layout", TRUE, TRUE, FALSE, 2},
            {"dropped down", TRUE, FALSE, TRUE, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            s_bCategoryPanel = s_panel.b2010Look = c.b2010;
            s_bCategoryDropped = c.bDropped;
            EXPECT_EQ(c.nMargin, m_look.GetRibbonPanelMargin(c.bCategory ? Object<CZaraRibbonCategory>() : nullptr));
        }
        Reset();
    }

    auto* pEdit = Object<CZaraRibbonEditCtrl>();
    // The qualified name bypasses the override and gets the 2007 answer from the same object, so
    // no colour has to be written into the test.
    const COLORREF clr2007 = m_look.CZaraVisualManager2007::GetRibbonEditBackgroundColor(pEdit, TRUE, FALSE, FALSE);
    EXPECT_EQ(clr2007, m_look.GetRibbonEditBackgroundColor(pEdit, TRUE, FALSE, FALSE));
    // Once the panel lays out the edit, the 2010 look answers with system colours: the window
    // colour, or the button face when the last argument is TRUE.
    s_bEditLayout = TRUE;
    EXPECT_EQ(g_globalData.m_clrWindow, m_look.GetRibbonEditBackgroundColor(pEdit, TRUE, FALSE, FALSE));
    EXPECT_EQ(g_globalData.m_clrBtnFace, m_look.GetRibbonEditBackgroundColor(pEdit, TRUE, FALSE, TRUE));
}

// A hot command shows face 0, a pressed or checked one 1 and a focused one 2; an idle one has no
// face. A disabled command loses the hot face but keeps the focus face, with the disabled text
// colour. One that has a menu counts as enabled even when its disabled flag is set.
TEST_F(Look2010Ribbon, BackstageCommandFaces)
{
    auto& normal = m_look.m_ctrlRibbonBsBtnNormal;
    auto& view = m_look.m_ctrlRibbonBsBtnView;
    ASSERT_TRUE(normal.IsValid());
    ASSERT_TRUE(view.IsValid());
    const COLORREF tN = m_look.m_clrRibbonBsTextNormal, tH = m_look.m_clrRibbonBsTextHighlighted,
                   tA = m_look.m_clrRibbonBsTextActive, tD = m_look.m_clrRibbonBsTextDisabled;
    // If the style gave both texts one colour, the rows could not tell a pressed command from a
    // hot one by its text.
    ASSERT_NE(tA, tH);
    struct Case {
        const char* name;
        BOOL bDisabled, bHasMenu, bFocused, bPressed, bHighlighted, bChecked, bSubItem;
        COLORREF clrMain;
        int nRenderer;  // 0 BUTTON_NORMAL, 1 BUTTON_VIEW, 2 tinted BUTTON_NORMAL
        int nState;     // -1 nothing
        bool bIcon;
        COLORREF clrText;
    };
    const Case cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, kNoColor, 0, -1, false, tN},
        {"hot", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, kNoColor, 0, 0, false, tH},
        {"pressed", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, kNoColor, 0, 1, false, tA},
        {"disabled", TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, kNoColor, 0, -1, false, tD},
        {"disabled and focused", TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, kNoColor, 0, 2, false, tD},
        {"disabled with a menu counts as enabled", TRUE, TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, kNoColor, 0, 0,
         false, tH},
        {"a view, checked", FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, kNoColor, 1, 1, true, tA},
        {"a view, hot", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, kNoColor, 1, 0, false, tH},
        {"tinted, hot", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, RGB(0, 150, 0), 2, 0, false, tH},
    };
    const CRect rect(2, 4, 58, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The tint is a setting of the look, so the rows without one have to take it off
        // themselves.
        m_look.SetRibbonMainButtonColor(c.clrMain);
        s_element.rect = rect;
        s_element.bDisabled = c.bDisabled;
        s_element.bHasMenu = c.bHasMenu;
        s_element.bFocused = c.bFocused;
        s_element.bPressed = c.bPressed;
        s_element.bHighlighted = c.bHighlighted;
        s_element.bChecked = c.bChecked;
        // Sends OnFillRibbonButton to the backstage faces. Having a sub-item then picks the view
        // renderer over the normal one.
        s_element2010.bInBackstageView = TRUE;
        s_element2010.bHasBackstageSubItem = c.bSubItem;
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) { clrText = m_look.OnFillRibbonButton(pDC, Object<CZaraBaseRibbonElement>()); },
                   [&](CDC* pDC) {
                       if (c.nState < 0)
                           return;
                       if (c.nRenderer == 2) {
                           CZaraControlRenderer copy;
                           normal.CopyTo(copy);
                           copy.GetImages().AdjustColors(RGB(0, 0, 192), c.clrMain, TRUE);
                           copy.Draw(pDC, rect, c.nState);
                       } else {
                           (c.nRenderer == 0 ? normal : view).Draw(pDC, rect, c.nState);
                       }
                       // Drawn last, over the face and against its right edge. It belongs to a
                       // checked view only; a hot view has the face without the icon.
                       if (c.bIcon)
                           m_look.m_RibbonBsBtnViewIcon.DrawAligned(pDC, rect, 0, ImageAlignHorzRight,
                                                                    ImageAlignVertCenter);
                   },
                   CSize(60, 34), c.nState < 0);
        EXPECT_EQ(c.clrText, clrText);
    }
}

// Pure state rules, checked without drawing. For an enabled button the number in a group is one
// above the number outside: -1 becomes 0, and 5 becomes 6. The exception is the menu part in
// "pressed, menu part", which is 5 outside but 1 in a group. Disabled buttons follow no such
// shift: in a group both parts show 0, or 5 when checked.
TEST_F(Look2010Ribbon, SplitButtonPartStates)
{
    using S = CZaraVisualManager2010::RibbonButtonState;
    struct Case {
        const char* name;
        BOOL bDisabled, bFocused, bDropped, bChecked, bPressed, bMenuPanel, bCmd, bMenu;
        // State of the command part and of the menu part; -1 means that the part draws no face.
        int c, m;        // outside a group
        int gc, gm;      // in a group
    };
    const Case cases[] = {
        {"hot only", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, -1, -1, 0, 0},
        {"focused", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 5, 5, 6, 6},
        {"checked", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 2, 2, 3, 3},
        {"focused, menu part pressed", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, 5, 0, 6, 1},
        {"checked, menu part pressed", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, TRUE, 2, 3, 3, 4},
        {"command part pressed", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, 0, 5, 1, 6},
        {"checked, command part pressed", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE, 3, 2, 4, 3},
        {"pressed, menu part", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, 5, 5, 6, 1},
        {"pressed, command part", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, 1, 5, 2, 6},
        {"dropped down", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 1, 2, 2, 3},
        {"dropped down from a menu panel", FALSE, TRUE, TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, 5, 5, 6, 6},
        {"disabled, menu part pressed", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, 4, 0, 0, 0},
        {"disabled, pressed, menu part", TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, 4, 1, 0, 0},
        {"disabled, dropped, menu part", TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, 5, 2, 0, 0},
        {"disabled and checked", TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, -1, -1, 5, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new state for each row, so a flag that the table does not set keeps its default.
        S s;
        s.bDisabled = k.bDisabled;
        s.bFocused = k.bFocused;
        s.bDroppedDown = k.bDropped;
        s.bChecked = k.bChecked;
        s.bPressed = k.bPressed;
        s.bMenuPanel = k.bMenuPanel;
        s.bCommandPressed = k.bCmd;
        s.bMenuPressed = k.bMenu;
        int c = 0, m = 0;
        CZaraVisualManager2010::SplitButtonStates(s, c, m);
        EXPECT_EQ(k.c, c);
        EXPECT_EQ(k.m, m);
        // Both functions answer through the same two variables, so the first pair has to be
        // checked before this call overwrites it.
        CZaraVisualManager2010::GroupSplitButtonStates(s, c, m);
        EXPECT_EQ(k.gc, c);
        EXPECT_EQ(k.gm, m);
    }
}

// The rows are focused with the menu part pressed, which the state table above gives as 5 and 0
// outside a group and 6 and 1 inside one. What is tested here is which renderer draws which part:
// entry 0 the command, entry 1 the menu, and another pair when the menu is vertical.
TEST_F(Look2010Ribbon, SplitButtonsDrawTheirPartsWithTheirRenderers)
{
    const CRect rectCommand(2, 2, 40, 30), rectMenu(40, 2, 56, 30);
    struct Case {
        const char* name;
        BOOL bInGroup, bVertical;
    };
    const Case cases[] = {{"outside a group", FALSE, FALSE}, {"vertical menu", FALSE, TRUE}, {"in a group", TRUE, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.rect = CRect(2, 2, 56, 30);
        s_element.rectCommand = rectCommand;
        s_element.rectMenu = rectMenu;
        s_element.bInGroup = c.bInGroup;
        s_element.bFocused = TRUE;
        s_element2010.bMenuPressed = TRUE;
        s_element2010.bVerticalMenu = c.bVertical;
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) { clrText = m_look.OnFillRibbonButton(pDC, Object<CZaraBaseRibbonElement>()); },
                   [&](CDC* pDC) {
                       if (c.bInGroup) {
                           // One cache for each part, so that an image stored for the command
                           // cannot be handed out for the menu.
                           CZaraBitmapCache cacheC, cacheM;
                           m_look.DrawCachedWhole(pDC, m_look.m_ctrlRibbonBtnGroupMenu_F[0], cacheC, rectCommand, 6);
                           m_look.DrawCachedWhole(pDC, m_look.m_ctrlRibbonBtnGroupMenu_L[1], cacheM, rectMenu, 1);
                           return;
                       }
                       CZaraControlRenderer* r = c.bVertical ? m_look.m_ctrlRibbonBtnMenuV : m_look.m_ctrlRibbonBtnMenuH;
                       r[0].Draw(pDC, rectCommand, 5);
                       r[1].Draw(pDC, rectMenu, 0);
                   });
        // With its parts drawn separately the button answers no text colour of its own, in a group
        // or not.
        EXPECT_EQ(kNoColor, clrText);
    }
}

// No menu rectangle is set, so the button is drawn whole with the single-button renderer. Pressed
// and checked each change the hot image, to 2 and 4, and dropped down gives 3 even with both hot
// and pressed set. Disabled goes back to 0 despite hot and checked, unless the button has the
// focus: then the face is the enabled one, 1, but the text stays disabled.
TEST_F(Look2010Ribbon, GroupButtonFaces)
{
    const COLORREF tN = m_look.m_clrRibbonBarBtnText, tH = m_look.m_clrRibbonBarBtnTextHighlighted,
                   tD = m_look.m_clrRibbonBarBtnTextDisabled;
    struct Case {
        const char* name;
        BOOL bDisabled, bFocused, bHighlighted, bPressed, bChecked, bDropped;
        int nState;
        COLORREF clrText;
    };
    // The enabled rows, the idle one included, answer the highlighted text colour; only the
    // disabled flag changes it.
    const Case cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, tH},
        {"hot", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 1, tH},
        {"hot and pressed", FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, 2, tH},
        {"checked and hot", FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, 4, tH},
        {"dropped down", FALSE, FALSE, TRUE, TRUE, FALSE, TRUE, 3, tH},
        {"disabled", TRUE, FALSE, TRUE, FALSE, TRUE, FALSE, 0, tD},
        {"disabled but focused: drawn as enabled", TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, 1, tD},
    };
    (void)tN;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.bInGroup = TRUE;
        s_element.bDisabled = c.bDisabled;
        s_element.bFocused = c.bFocused;
        s_element.bHighlighted = c.bHighlighted;
        s_element.bPressed = c.bPressed;
        s_element.bChecked = c.bChecked;
        s_element.bDroppedDown = c.bDropped;
        COLORREF clrText = 0;
        ExpectSame([&](CDC* pDC) { clrText = m_look.OnFillRibbonButton(pDC, Object<CZaraBaseRibbonElement>()); },
                   [&](CDC* pDC) {
                       CZaraBitmapCache cache;
                       m_look.DrawCachedWhole(pDC, m_look.m_ctrlRibbonBtnGroup_S, cache, s_element.rect, c.nState);
                   },
                   CSize(60, 40), true);
        EXPECT_EQ(c.clrText, clrText);
    }
}

// Two-part drawing has its limits: an edit and a default panel button keep the older face even
// with a menu part, and so does a split button that is neither hot nor in another state. A button
// without a menu part is not split at all.
TEST_F(Look2010Ribbon, PlainButtonsAndEditsKeepThe2007Faces)
{
    struct Case {
        const char* name;
        BOOL bEdit, bSplit, bDefault, bHot;
    };
    const Case cases[] = {
        {"plain hot button", FALSE, FALSE, FALSE, TRUE},
        {"an edit", TRUE, TRUE, FALSE, TRUE},
        {"a default panel button with a menu part", FALSE, TRUE, TRUE, TRUE},
        {"an idle split button", FALSE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_element.bHighlighted = c.bHot;
        s_element.rectCommand = CRect(4, 8, 40, 32);
        // A menu rectangle that is not empty is what makes the element a split button.
        if (c.bSplit)
            s_element.rectMenu = CRect(40, 8, 56, 32);
        s_element2010.bIsRibbonEdit = c.bEdit;
        s_element2010.bDefaultPanelButton = c.bDefault;
        COLORREF clr2010 = 0, clr2007 = 0;
        ExpectSame([&](CDC* pDC) { clr2010 = m_look.OnFillRibbonButton(pDC, Object<CZaraBaseRibbonElement>()); },
                   [&](CDC* pDC) {
                       // Calls the 2007 version on the same object, so both drawings share the
                       // loaded style and differ only in the code that runs.
                       clr2007 = m_look.CZaraVisualManager2007::OnFillRibbonButton(pDC, Object<CZaraBaseRibbonElement>());
                   },
                   CSize(60, 40), true);
        EXPECT_EQ(clr2007, clr2010);
    }
}

TEST_F(Look2010Ribbon, CaptionBorderQuickAccessBackgroundAndTitle)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"Ardmoor", WS_POPUP | WS_CAPTION, CRect(0, 0, 300, 200), nullptr, 0));
    const CRect rectCaption(10, 10, 190, 40), rectText(40, 10, 190, 40);
    // The frame's border sizes, by which the caption's background has to reach beyond the caption
    // rectangle on the left, the top and the right. Its bottom stays at 40.
    const CSize sizeBorder = g_globalUtils.CalcNcSize(&frame);
    struct Case {
        const char* name;
        BOOL bActive, bGlass, bShown;
        int nItems;
        DWORD dwOptions;
        bool bQA;
        CRect rectQAT;
        int nTitleLeft;
    };
    // The ribbon starts the title after a toolbar in the caption: the look
    // moves it only for a toolbar rectangle turned round.
    const CRect rectQAT(14, 14, 60, 34);
    // The toolbar's background needs the toolbar shown, more than one item and option bit 2 clear.
    // In the last row the rectangle has its left edge, 80, right of its right edge, 60, and the
    // title then starts one pixel after the left one, at 81; otherwise it stays at 40.
    const Case cases[] = {
        {"active, toolbar of 3", TRUE, FALSE, TRUE, 3, 0, true, rectQAT, 40},
        {"inactive", FALSE, FALSE, TRUE, 3, 0, true, rectQAT, 40},
        {"one item: no background", TRUE, FALSE, TRUE, 1, 0, false, rectQAT, 40},
        {"toolbar hidden", TRUE, FALSE, FALSE, 3, 0, false, rectQAT, 40},
        {"on glass, not maximised", TRUE, TRUE, TRUE, 3, 0, true, rectQAT, 40},
        {"toolbar below the ribbon", TRUE, FALSE, TRUE, 3, 2, false, CRect(14, 60, 60, 80), 40},
        {"toolbar rectangle turned round", TRUE, FALSE, TRUE, 1, 0, false, CRect(80, 14, 60, 34), 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        s_pFrame = &frame;
        m_look.m_mapFrameActive.SetAt(frame.GetSafeHwnd(), c.bActive);
        s_bar.bCaptionOnGlass = c.bGlass;
        s_bar.rectQAT = c.rectQAT;
        s_bar.rectQATArea = CRect(14, 12, 70, 36);
        s_bar.bQATShown = c.bShown;
        s_bar.nQATItems = c.nItems;
        s_bar.dwOptions = c.dwOptions;
        // The caption border and the toolbar background both keep their active image at 0 and the
        // inactive one at 1.
        const int nState = c.bActive ? 0 : 1;
        ExpectSame([&](CDC* pDC) { m_look.OnDrawRibbonCaption(pDC, Object<CZaraRibbonBar>(), rectCaption, rectText); },
                   [&](CDC* pDC) {
                       if (!c.bGlass)
                           m_look.m_ctrlCaptionBorder.Draw(pDC,
                                                           CRect(10 - sizeBorder.cx, 10 - sizeBorder.cy,
                                                                 190 + sizeBorder.cx, 40),
                                                           nState);
                       if (c.bQA) {
                           // Worked out from the toolbar area (14, 12, 70, 36): one pixel wider on
                           // each side, but one less at the top and at the bottom, so 22 pixels
                           // high. If the image is higher than that, the rectangle grows upward
                           // from its fixed bottom: an image of 30 would start at 35 - 30 = 5.
                           CRect rectQA(13, 13, 71, 35);
                           const int cy = m_look.m_ctrlRibbonCaptionQA.GetParams().ImageRect.Height();
                           if (rectQA.Height() < cy)
                               rectQA.top = rectQA.bottom - cy;
                           m_look.m_ctrlRibbonCaptionQA.Draw(pDC, rectQA, nState);
                       }
                       if ((c.dwOptions & 2) != 0) {
                           // With the toolbar below, the window's icon in the caption.
                           BOOL bDestroy = FALSE;
                           // The flag reports whether the caller has to destroy the icon. An icon
                           // that belongs to the window must not be destroyed, hence the test
                           // after drawing.
                           HICON hIcon = g_globalUtils.GetWndIcon(&frame, &bDestroy);
                           if (hIcon != nullptr) {
                               const CSize size(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
                               // Centres the icon in the caption, which is 30 high: a 16 pixel
                               // icon starts at 10 + 7 = 17. One higher than the caption starts at
                               // its top instead of above it.
                               const int y = 10 + std::max<int>(0, (30 - size.cy) / 2);
                               ::DrawIconEx(pDC->GetSafeHdc(), 12, y, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
                               if (bDestroy)
                                   ::DestroyIcon(hIcon);
                           }
                       }
                       // OnDrawCaptionText draws with the font already in the DC. The old one is
                       // selected back afterwards, so the DC does not leave with the look's font
                       // in it.
                       CFont* pOld = pDC->SelectObject(m_look.GetNcCaptionTextFont());
                       int nGlow = 10;
                       const COLORREF clrGlow = g_globalData.GetAccentColor(c.bActive, FALSE, &nGlow);
                       CRect rectTitle(c.nTitleLeft, 10, 190, 40);
                       // Asks the look itself whether the title is centred and passes on the glow
                       // size and colour that belong to the frame's state, so the title rectangle
                       // is the only part worked out by the test.
                       m_look.OnDrawCaptionText(pDC, rectTitle, L"Ardmoor", L"", FALSE, c.bActive, FALSE,
                                                m_look.IsRibbonCaptionTextCentered(Object<CZaraRibbonBar>()), c.bGlass,
                                                nGlow, clrGlow);
                       pDC->SelectObject(pOld);
                   },
                   CSize(200, 50));
    }
    // Done while the window still exists: after DestroyWindow the handle in the CWnd is null, and
    // the entry could no longer be found by it.
    m_look.m_mapFrameActive.RemoveKey(frame.GetSafeHwnd());
    frame.DestroyWindow();
}

// The records are filled so that a 2010 look with a style would take its own paths: context
// colours, separators, a toolbar with three items, a backstage command. Without a style each
// listed call must nevertheless give what the 2003 look gives.
TEST_F(Look2010Ribbon, WithoutAStyleTheRibbonIsThe2003Looks)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"Ardmoor", WS_POPUP | WS_CAPTION, CRect(0, 0, 300, 200), nullptr, 0));
    s_pFrame = &frame;
    s_element.bHighlighted = TRUE;
    s_element.bChecked = TRUE;
    s_element.bInGroup = TRUE;
    s_element.rectMenu = CRect(40, 8, 56, 32);
    s_element.rectCommand = CRect(4, 8, 40, 32);
    s_element2010.bInBackstageView = TRUE;
    s_tab.nColor = 1;
    s_tab.nTabSeparator = 50;
    s_context.rect = CRect(4, 2, 30, 12);
    s_context.nColor = 1;
    s_context.nSeparator = 30;
    s_context.bHasArea = TRUE;
    s_context.rectArea = CRect(0, 14, 60, 40);
    s_bar.bHasCategory = TRUE;
    s_bar.rectCategory = CRect(0, 0, 60, 40);
    s_bar.bQATShown = TRUE;
    s_bar.nQATItems = 3;
    s_bar.rectQAT = CRect(14, 14, 30, 30);
    s_panel.nContextColor = 1;
    s_bInBackstage = TRUE;
    // An edit laid out by its panel keeps the 2003 colours without a style
    // (a read-only one among them).
    s_bEditLayout = TRUE;
    // Static so that the table's lambda can read it without capturing it; a capturing lambda would
    // not convert to a function pointer.
    static CWnd* s_pEditWnd = nullptr;
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, L"EDIT", L"", WS_POPUP | ES_READONLY, CRect(0, 0, 40, 20), nullptr, 0));
    s_pEditWnd = &edit;
    // The only test that sets this entry. It takes effect at once, because the installed table is
    // m_table itself and not a copy.
    m_table.pfnEditWnd = [](CZaraRibbonEditCtrl*) { return s_pEditWnd; };
    const CRect rect(2, 2, 58, 38);
    using Call = look2010_test::GuardCall2010;
    // Gives drawings that return nothing the same signature as those that return a text colour,
    // with a constant 0 as the answer. They are then compared by their pixels alone. The function
    // is captured by value because the returned lambda outlives this call's parameter.
    auto drawOnly = [](std::function<void(CZaraVisualManager2003&, CDC*)> f) {
        return [f](CZaraVisualManager2003& vm, CDC* pDC) {
            f(vm, pDC);
            return (COLORREF)0;
        };
    };
    // The captured references to rect and to the fixture stay good because the list is used up
    // inside this test. The calls go through the 2003 type, so one entry can be run on either
    // look.
    const std::vector<Call> calls = {
        {"caption", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawRibbonCaption(p, Object<CZaraRibbonBar>(), rect, rect);
         })},
        {"application button", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawRibbonApplicationButton(p, Object<CZaraRibbonMainButton>());
         })},
        {"category background", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawRibbonCategoryBackground(p, Object<CZaraRibbonCategory>(), rect);
         })},
        {"category tab", [&](CZaraVisualManager2003& vm, CDC* p) {
             return vm.OnDrawRibbonCategoryTab(p, Object<CZaraRibbonTab>(), TRUE);
         }},
        {"context caption", [&](CZaraVisualManager2003& vm, CDC* p) {
             return vm.OnDrawRibbonContextCategoryTab(p, Object<CZaraRibbonContextCaption>());
         }},
        {"panel", [&](CZaraVisualManager2003& vm, CDC* p) {
             return vm.OnDrawRibbonPanel(p, Object<CZaraRibbonPanel>(), rect, CRect());
         }},
        {"button face", [&](CZaraVisualManager2003& vm, CDC* p) {
             return vm.OnFillRibbonButton(p, Object<CZaraBaseRibbonElement>());
         }},
        {"edit background", [&](CZaraVisualManager2003& vm, CDC*) {
             return vm.GetRibbonEditBackgroundColor(Object<CZaraRibbonEditCtrl>(), TRUE, FALSE, FALSE);
         }},
        {"edit background, not highlighted", [&](CZaraVisualManager2003& vm, CDC*) {
             return vm.GetRibbonEditBackgroundColor(Object<CZaraRibbonEditCtrl>(), FALSE, FALSE, FALSE);
         }},
        {"panel extra", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawRibbonPanelBackgroundExtra(p, rect); })},
    };
    look2010_test::ExpectUnstyledAs2003(calls);
    // The 2010 answers are kept without a style.
    CZaraVisualManager2010 look(TRUE);
    // A second look that never had the test style loaded. The assertion confirms it before the
    // answers are checked, so they cannot come from a style.
    look.OnUpdateSystemColors();
    ASSERT_FALSE(look.IsStyleActive());
    EXPECT_TRUE(look.IsRibbon2010Look());
    EXPECT_EQ(13, look.GetRibbonQATRightMargin());
    DibCanvas none(60, 40, kBack);
    look.OnDrawRibbonTabsFrame(&none.DC(), Object<CZaraRibbonBar>(), rect);
    EXPECT_EQ(0, none.CountNot(kBack, 0));
    // Cleared before the edit window goes, so that neither the table nor the static pointer refers
    // to a CWnd that ends with this test.
    m_table.pfnEditWnd = nullptr;
    s_pEditWnd = nullptr;
    edit.DestroyWindow();
    frame.DestroyWindow();
}

}  // namespace look2010_ribbon_test_unit
