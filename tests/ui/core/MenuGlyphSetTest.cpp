/*
 * Checks the menu glyph strips from resource choice to drawn pixels: which strip a scale and
 * colour depth select, where a glyph lands in a rectangle, what each colour state draws, and how
 * resets, mirroring and recolouring change the result. The strips depend on global display facts,
 * so the fixture changes those through Display, which resets the glyph set each time. Drawn glyphs
 * are read back from a Canvas and compared by pixel, mostly in the red channel. One test apart
 * from these covers the tooltip factory's type check and the ownership of its text.
 */
#include "MenuGlyphSet.h"

#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "ScopedRestore.h"
#include "StripTestSupport.h"
#include "TooltipFactory.h"
#include "ZaraCoreResource.h"

#include <gtest/gtest.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace menu_glyph_set_test_unit {

using strip_test::Canvas;

namespace {

// Sets the display facts the glyphs depend on, restores them afterwards and
// makes the glyphs reload for each test.
class GlyphTest : public ::testing::Test {
protected:
    // The four globals must be saved before Display runs, because Display overwrites all of them.
    void SetUp() override
    {
        m_dblScale = g_globalData.m_dblScale;
        m_bScaling = g_globalData.m_bScaling;
        m_bHiColor = g_globalData.m_bHiColorGlyphs;
        m_nBits = g_globalData.m_nBitsPerPixel;
        Display(1.0, TRUE, 32);
    }
    // The final Reset drops strips loaded under this test's values; without it the next user of
    // the glyphs could draw strips that no longer fit the restored globals.
    void TearDown() override
    {
        g_globalData.m_dblScale = m_dblScale;
        g_globalData.m_bScaling = m_bScaling;
        g_globalData.m_bHiColorGlyphs = m_bHiColor;
        g_globalData.m_nBitsPerPixel = m_nBits;
        MenuGlyphSet::Reset(FALSE);
    }
    // Reset comes after the writes so that whatever loads next sees the new facts. Scaling stays
    // on in every case; only the factor varies.
    void Display(double dblScale, BOOL bHiColor, int nBits)
    {
        g_globalData.m_dblScale = dblScale;
        g_globalData.m_bScaling = TRUE;
        g_globalData.m_bHiColorGlyphs = bHiColor;
        g_globalData.m_nBitsPerPixel = nBits;
        MenuGlyphSet::Reset(FALSE);
    }

    double m_dblScale;
    BOOL m_bScaling, m_bHiColor;
    int m_nBits;
};

}  // namespace

TEST_F(GlyphTest, ResourceChosenByScale)
{
    // dblRemaining is the scaling still to be done after the strip is chosen. At 3.0 the 200%
    // strip is the largest on offer, leaving 3.0 / 2.0 = 1.5; the plain bitmap exists at 9 pixels
    // only, so 1.5 without hi-colour glyphs leaves the whole 1.5. An 8-bit screen takes the plain
    // bitmap even with hi-colour glyphs on.
    struct Case {
        double dblScale;
        BOOL bHiColor;
        int nBits;
        int cx;
        UINT uiResID;
        double dblRemaining;
    } cases[] = {
        {1.0, TRUE, 32, 9, IDB_ZARA_MENU_GLYPHS_PNG, 1.0},
        {1.25, TRUE, 32, 11, IDB_ZARA_MENU_GLYPHS_PNG_125, 1.0},
        {1.5, TRUE, 32, 13, IDB_ZARA_MENU_GLYPHS_PNG_150, 1.0},
        {2.0, TRUE, 32, 18, IDB_ZARA_MENU_GLYPHS_PNG_200, 1.0},
        {3.0, TRUE, 32, 18, IDB_ZARA_MENU_GLYPHS_PNG_200, 1.5},
        {1.0, TRUE, 8, 9, IDB_ZARA_MENU_GLYPHS, 1.0},
        {1.5, FALSE, 32, 9, IDB_ZARA_MENU_GLYPHS, 1.5},
    };
    for (const Case& c : cases) {
        Display(c.dblScale, c.bHiColor, c.nBits);
        CSize size;
        UINT uiResID = 0;
        // Starts at 0, which no case expects, so an output that is never written fails the
        // comparison.
        double dblRemaining = 0;
        MenuGlyphSet::ChooseResource(size, &uiResID, &dblRemaining);
        EXPECT_EQ(c.cx, size.cx) << c.dblScale;
        EXPECT_EQ(c.cx, size.cy) << c.dblScale;
        EXPECT_EQ(c.uiResID, uiResID) << c.dblScale;
        EXPECT_DOUBLE_EQ(c.dblRemaining, dblRemaining) << c.dblScale;
    }
}

TEST(GlyphOrigin, OddLeftoverPutsTheExtraPixelBeforeTheGlyph)
{
    // Half the leftover, rounded up, goes before the 9-pixel glyph. Width 16 leaves 7, so 4 before
    // and 3 after; width 17 leaves 8, so 4 on both sides. The third case differs by axis: 16 wide
    // gives 10 + 4 = 14, 15 high leaves 6 and gives 20 + 3 = 23. An exact fit stays at the corner.
    struct Case {
        CRect rect;
        CPoint expected;
    } cases[] = {
        {CRect(0, 0, 16, 16), CPoint(4, 4)},
        {CRect(0, 0, 17, 17), CPoint(4, 4)},
        {CRect(10, 20, 26, 35), CPoint(14, 23)},
        {CRect(0, 0, 9, 9), CPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MenuGlyphSet::GlyphOrigin(c.rect, CSize(9, 9))) << c.rect.Width();
}

TEST_F(GlyphTest, GlyphsLoadOnceAndDrawCentred)
{
    ASSERT_TRUE(MenuGlyphSet::Init());
    EXPECT_EQ(CSize(9, 9), MenuGlyphSet::GetSize());
    CZaraToolBarImages& base = MenuGlyphSet::StripOf(MenuGlyphSet::StateBlack);
    EXPECT_EQ(MenuGlyphSet::GlyphCount, base.GetCount());
    EXPECT_EQ(32, base.GetBitsPerPixel());
    EXPECT_EQ(MenuGlyphSet::GlyphCount, MenuGlyphSet::StripOf(MenuGlyphSet::StateWhite).GetCount());

    // The minimise bar sits in the lower part of its 9 x 9 box.
    Canvas canvas(40, 40);
    ASSERT_TRUE(MenuGlyphSet::Draw(canvas.DC(), MenuGlyphSet::IdMinimize, CRect(10, 10, 26, 25)));
    const CRect bounds = canvas.ChangedBounds();
    ASSERT_FALSE(bounds.IsRectEmpty());
    const CPoint origin(14, 13);  // left + 4, top + 3
    EXPECT_GE(bounds.left, origin.x);
    // With the origin at y = 13 the ink must lie in rows 18 to 21, which catches a glyph drawn at
    // the wrong height as well as a wrong glyph.
    EXPECT_GE(bounds.top, origin.y + 5);
    EXPECT_LE(bounds.right, origin.x + 9);
    EXPECT_LE(bounds.bottom, origin.y + 9);
    EXPECT_LT(canvas.At(origin.x + 4, origin.y + 6).r, 60);

    // White glyphs on black.
    Canvas dark(20, 20, RGB(0, 0, 0));
    // The rectangle is exactly the glyph's size, so the origin is (0, 0) and (4, 6) is the same
    // spot of the bar as the one tested above.
    ASSERT_TRUE(MenuGlyphSet::Draw(dark.DC(), MenuGlyphSet::IdMinimize, CRect(0, 0, 9, 9), MenuGlyphSet::StateWhite));
    EXPECT_GT(dark.At(4, 6).r, 200);
    // GlyphCount is one past the last valid index and must be refused.
    EXPECT_FALSE(MenuGlyphSet::Draw(canvas.DC(), MenuGlyphSet::GlyphCount, CRect(0, 0, 9, 9)));
}

TEST_F(GlyphTest, LowColourScreensUseTheBitmapWithAMagentaKey)
{
    Display(1.0, TRUE, 8);
    ASSERT_TRUE(MenuGlyphSet::Init());
    CZaraToolBarImages& base = MenuGlyphSet::StripOf(MenuGlyphSet::StateBlack);
    EXPECT_EQ(24, base.GetBitsPerPixel());
    EXPECT_EQ(RGB(255, 0, 255), base.GetTransparentColor());
    EXPECT_EQ(MenuGlyphSet::GlyphCount, base.GetCount());

    // At 1.5 without hi-colour glyphs the 9 x 9 strip is scaled to 14 x 14.
    Display(1.5, FALSE, 32);
    // 9 x 1.5 = 13.5, rounded up to 14. Display has just reset the set, so GetSize has to give the
    // right answer without an Init before it.
    EXPECT_EQ(CSize(14, 14), MenuGlyphSet::GetSize());
}

TEST_F(GlyphTest, ResetDisablesAndReloads)
{
    ASSERT_TRUE(MenuGlyphSet::Init());
    // TRUE switches the glyphs off until the next Reset(FALSE): the size is empty, and Draw fails
    // without touching the canvas.
    MenuGlyphSet::Reset(TRUE);
    EXPECT_EQ(CSize(0, 0), MenuGlyphSet::GetSize());
    Canvas canvas(20, 20);
    EXPECT_FALSE(MenuGlyphSet::Draw(canvas.DC(), 0, CRect(0, 0, 9, 9)));
    EXPECT_EQ(0, canvas.CountChanged());
    MenuGlyphSet::Reset(FALSE);
    EXPECT_EQ(CSize(9, 9), MenuGlyphSet::GetSize());
    // A colour change reloads them in the new colours.
    g_globalData.UpdateSysColors();
    // The count is 0 because the colour change empties the strip and StripOf hands it back as it
    // is, without loading it.
    EXPECT_EQ(0, MenuGlyphSet::StripOf(MenuGlyphSet::StateBlack).GetCount());
}

TEST(GlyphState, ForBackgroundsAndForegrounds)
{
    // The second argument says whether the colour is the background (TRUE) or the foreground
    // (FALSE), so black and white swap their results between the two. A colour of -1 gives state
    // 0.
    EXPECT_EQ(0, MenuGlyphSet::StateForColor(RGB(255, 255, 255), TRUE));
    EXPECT_EQ(3, MenuGlyphSet::StateForColor(RGB(0, 0, 0), TRUE));
    EXPECT_EQ(0, MenuGlyphSet::StateForColor((COLORREF)-1, TRUE));
    EXPECT_EQ(0, MenuGlyphSet::StateForColor(RGB(0, 0, 0), FALSE));
    EXPECT_EQ(3, MenuGlyphSet::StateForColor(RGB(255, 255, 255), FALSE));
    // This test has no fixture to restore the static flag, so it does so itself. The check in
    // between is an EXPECT, which does not leave the test early and skip the restore.
    const BOOL bGlass = CZaraToolBarImages::s_bIsDrawOnGlass;
    CZaraToolBarImages::s_bIsDrawOnGlass = TRUE;
    EXPECT_EQ(0, MenuGlyphSet::StateForColor(RGB(0, 0, 0), TRUE));
    CZaraToolBarImages::s_bIsDrawOnGlass = bGlass;
}

TEST(TooltipFactory, TypesAreSingleBits)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CToolTipCtrl* pToolTip = nullptr;
    // 3 has two bits set and 0 has none. 0x4000 is a single bit but lies above 0x2000, which is
    // accepted below. A refused type must leave the pointer null.
    EXPECT_FALSE(TooltipFactory::Create(pToolTip, &owner, 3));
    EXPECT_FALSE(TooltipFactory::Create(pToolTip, &owner, 0x4000));
    EXPECT_FALSE(TooltipFactory::Create(pToolTip, &owner, 0));
    EXPECT_EQ(nullptr, pToolTip);

    ASSERT_TRUE(TooltipFactory::Create(pToolTip, &owner, 0x2000));
    ASSERT_NE(nullptr, pToolTip);
    EXPECT_TRUE(::IsWindow(pToolTip->GetSafeHwnd()));
    // The handle is kept because the second creation replaces the object behind pToolTip, and the
    // old window can then be checked only by its handle.
    HWND hWndFirst = pToolTip->GetSafeHwnd();
    // A second creation replaces the first control.
    ASSERT_TRUE(TooltipFactory::Create(pToolTip, &owner, 1));
    EXPECT_FALSE(::IsWindow(hWndFirst));

    TOOLINFO ti = {};
    // The text comes back in memory the caller must release with free.
    TooltipFactory::SetText(&ti, pToolTip, 1, CString(L"Open"), L"Opens a file");
    ASSERT_NE(nullptr, ti.lpszText);
    EXPECT_STREQ(L"Open", ti.lpszText) << "without a balloon manager the text is shown";
    free(ti.lpszText);
    ti.lpszText = nullptr;
    // 6 has two bits set, so no text is supplied. The field was cleared first, so the freed
    // pointer from the call above cannot be mistaken for a result.
    TooltipFactory::SetText(&ti, pToolTip, 6, CString(L"x"));
    EXPECT_EQ(nullptr, ti.lpszText);

    // Destroy also nulls the caller's pointer.
    TooltipFactory::Destroy(pToolTip);
    EXPECT_EQ(nullptr, pToolTip);
    owner.DestroyWindow();
}

TEST_F(GlyphTest, ColouredStripsCarryTheirColours)
{
    ASSERT_TRUE(MenuGlyphSet::Init());
    struct Case {
        int nState;
        BYTE value;
    } cases[] = {{MenuGlyphSet::StateGray, 128}, {MenuGlyphSet::StateLtGray, 192}, {MenuGlyphSet::StateDkGray, 72}};
    for (const Case& c : cases) {
        Canvas canvas(20, 20);
        ASSERT_TRUE(MenuGlyphSet::DrawAt(canvas.DC(), MenuGlyphSet::IdMinimize, CPoint(0, 0), c.nState));
        // The middle of the minimise bar is fully covered.
        const strip_test::Rgba px = canvas.At(4, 6);
        // A tolerance of 2 allows for rounding when the colour is blended: for 128 the red value
        // may be 126 to 130. Equal red and blue then rule out a tint.
        EXPECT_LE(abs(c.value - px.r), 2) << c.nState;
        EXPECT_EQ(px.r, px.b) << c.nState;
    }

    // A state rebuilt in a colour of its own.
    MenuGlyphSet::CreateColored(MenuGlyphSet::StateWhite, RGB(255, 0, 0));
    Canvas canvas(20, 20);
    ASSERT_TRUE(MenuGlyphSet::DrawAt(canvas.DC(), MenuGlyphSet::IdMinimize, CPoint(0, 0), MenuGlyphSet::StateWhite));
    const strip_test::Rgba red = canvas.At(4, 6);
    // High red alone would also hold for the former white strip; low green is what proves the new
    // colour.
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 40);
}

}  // namespace menu_glyph_set_test_unit

namespace menu_glyph_set_test_unit {

// The overflow glyphs a bar shows for its hidden commands: the chevron of a
// horizontal bar, its mirror image for right-to-left layouts and the chevron
// turned down for a vertical bar.
TEST_F(GlyphTest, TheOverflowGlyphsAreTheChevronMirroredAndTurned)
{
    ASSERT_TRUE(MenuGlyphSet::Init());
    const auto draw = [](int nGlyph, Canvas& canvas) {
        return MenuGlyphSet::Draw(canvas.DC(), nGlyph, CRect(0, 0, 9, 9));
    };
    // Canvases of the glyph's own size put the origin at (0, 0), so canvas and glyph coordinates
    // agree and column x mirrors to 8 - x.
    Canvas chevron(9, 9), horz(9, 9), left(9, 9), vert(9, 9), showAll(9, 9);
    ASSERT_TRUE(draw(MenuGlyphSet::IdMoreButtons, chevron));
    ASSERT_TRUE(draw(MenuGlyphSet::IdOverflowHorz, horz));
    ASSERT_TRUE(draw(MenuGlyphSet::IdOverflowLeft, left));
    ASSERT_TRUE(draw(MenuGlyphSet::IdOverflowVert, vert));
    ASSERT_TRUE(draw(MenuGlyphSet::IdArrowShowAll, showAll));
    int nInk = 0;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(chevron.At(x, y).r, horz.At(x, y).r);
            EXPECT_NEAR(horz.At(x, y).r, left.At(8 - x, y).r, 8);
            EXPECT_EQ(showAll.At(x, y).r, vert.At(x, y).r);
            nInk += horz.At(x, y).r < 60 ? 1 : 0;
        }
    }
    // Blank pictures would pass every comparison above, so some dark pixels are required.
    EXPECT_GT(nInk, 6);
}

}  // namespace menu_glyph_set_test_unit

namespace menu_glyph_set_test_unit {

// In a right-to-left layout the glyphs are the left-to-right ones mirrored
// once, in the base strip and in a strip rebuilt by CreateColored: an arrow
// that points right points left.
TEST_F(GlyphTest, RightToLeftGlyphsAreMirroredOnce)
{
    const auto draw = [](int nState, Canvas& canvas) {
        return MenuGlyphSet::Draw(canvas.DC(), MenuGlyphSet::IdArrowRight, CRect(0, 0, 9, 9), nState);
    };
    Canvas ltr(9, 9);
    ASSERT_TRUE(draw(MenuGlyphSet::StateBlack, ltr));
    int nInk = 0, nAsymmetric = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            nInk += ltr.At(x, y).r < 128 ? 1 : 0;
            // Counts pixels that differ from their mirror image. With a symmetric glyph the
            // comparison below would pass even if nothing were mirrored.
            nAsymmetric += ltr.At(x, y).r != ltr.At(8 - x, y).r ? 1 : 0;
        }
    ASSERT_GT(nInk, 2);
    ASSERT_GT(nAsymmetric, 0) << "the arrow must tell its sides apart";

    ScopedValue<BOOL> mirror(CZaraToolBarImages::s_bMirror, TRUE);
    // The strips loaded for the left-to-right picture must go, or the changed flag would not reach
    // them. The picture itself is kept in ltr.
    MenuGlyphSet::Reset(FALSE);
    // With -1 instead of a colour the rebuilt strip must match the base strip's values, since both
    // cases are compared with the same black picture.
    MenuGlyphSet::CreateColored(MenuGlyphSet::StateWhite, (COLORREF)-1);
    const struct {
        int nState;
        const char* pszStrip;
    } cases[] = {{MenuGlyphSet::StateBlack, "base strip"}, {MenuGlyphSet::StateWhite, "rebuilt strip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszStrip);
        Canvas rtl(9, 9);
        ASSERT_TRUE(draw(c.nState, rtl));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                // Column 0 must equal the original column 8. A strip mirrored twice would look
                // like ltr again and fail here, because the arrow is asymmetric.
                EXPECT_EQ(ltr.At(8 - x, y).r, rtl.At(x, y).r);
            }
    }
}

}  // namespace menu_glyph_set_test_unit
