// What the looks read of real toolbar buttons and popup item bars: a
// button's parent, its direction and its open popup decide how the
// gradient look fills its highlight; an item bar's image gutter is filled
// to its width and height.

#include "ToolbarTestSupport.h"

#include "ScopedRestore.h"

#include "CCustomizeButton.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager2003.h"
#include "CZaraVisualManager2007.h"
#include "MenuGlyphSet.h"
#include "DibCanvas.h"
#include "ZaraColorMath.h"
#include "ZaraLookToolbarsTable.h"

#include <algorithm>

namespace {

const COLORREF kSentinel = RGB(1, 2, 3);

// The gradient look without Windows themes, with colours derived from the
// face and window colours (no known scheme).
class CPlainGradientLook : public CZaraVisualManager2003 {
public:
    CPlainGradientLook() : CZaraVisualManager2003(TRUE)
    {
        CloseThemeHandles();
        m_pfOpenThemeData = nullptr;
        OnUpdateSystemColors();
    }
    StandardWindowsTheme GetStandardWindowsTheme() override { return ThemeNonStandard; }
};

bool Near(COLORREF a, COLORREF b)
{
    return DibCanvas::Near(a, b, 3);
}

class LookAnswers : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        m_nBits = g_globalData.m_nBitsPerPixel;
        m_bBlack = g_globalData.m_bIsBlackHighContrast;
        m_bWhite = g_globalData.m_bIsWhiteHighContrast;
        g_globalData.m_nBitsPerPixel = 32;
        g_globalData.m_bIsBlackHighContrast = g_globalData.m_bIsWhiteHighContrast = FALSE;
        m_pLook.reset(new CPlainGradientLook);
        // Far-apart ends, so that the direction of a gradient shows.
        m_pLook->m_clrToolbarDark = RGB(40, 80, 160);
        m_pLook->m_clrToolbarLight = RGB(180, 200, 230);
    }
    void TearDown() override
    {
        m_pLook.reset();
        g_globalData.m_nBitsPerPixel = m_nBits;
        g_globalData.m_bIsBlackHighContrast = m_bBlack;
        g_globalData.m_bIsWhiteHighContrast = m_bWhite;
        ToolbarTest::TearDown();
    }
    // A menu button that reads as dropped down for the time of one fill.
    void FillDropped(CZaraToolbarMenuButton& button, DibCanvas& canvas)
    {
        button.m_pPopupMenu = reinterpret_cast<CZaraPopupMenu*>(&canvas);
        canvas.Fill(kSentinel);
        m_pLook->OnFillHighlightedArea(&canvas.DC(), CRect(0, 0, canvas.Width(), canvas.Height()),
                                       &m_pLook->m_brHighlight, &button);
        button.m_pPopupMenu = nullptr;
    }

    std::unique_ptr<CPlainGradientLook> m_pLook;
    int m_nBits = 32;
    BOOL m_bBlack = FALSE;
    BOOL m_bWhite = FALSE;
};

}  // namespace

// Only an open menu button on a toolbar gets the toolbar gradient; a closed
// one, or an open one that is an item of a popup menu, the flat highlight.
TEST_F(LookAnswers, AnOpenMenuButtonOnAToolbarGetsTheGradient)
{
    const COLORREF clrBottom = ScaleColorPercent(m_pLook->m_clrToolbarDark, 120);
    const COLORREF clrTop = ScaleColorPercent(m_pLook->m_clrToolbarLight, 110);
    ASSERT_FALSE(Near(clrBottom, clrTop));
    CZaraToolbarMenuButton button;
    DibCanvas canvas(16, 32, kSentinel);

    m_pLook->OnFillHighlightedArea(&canvas.DC(), CRect(0, 0, 16, 32), &m_pLook->m_brHighlight, &button);
    EXPECT_EQ(m_pLook->m_clrHighlight, canvas.Pixel(8, 0));
    EXPECT_EQ(m_pLook->m_clrHighlight, canvas.Pixel(8, 31));

    FillDropped(button, canvas);
    EXPECT_TRUE(Near(clrBottom, canvas.Pixel(8, 31)));
    EXPECT_TRUE(Near(clrTop, canvas.Pixel(8, 0)));

    CZaraPopupMenuBar menuBar;
    button.m_pWndParent = &menuBar;
    FillDropped(button, canvas);
    EXPECT_EQ(m_pLook->m_clrHighlight, canvas.Pixel(8, 0));
    EXPECT_EQ(m_pLook->m_clrHighlight, canvas.Pixel(8, 31));
    button.m_pWndParent = nullptr;
}

// A button of a vertical bar runs its gradient from left to right.
TEST_F(LookAnswers, AButtonOfAVerticalBarTurnsItsGradient)
{
    CZaraToolbarMenuButton button;
    button.m_bHorz = FALSE;
    DibCanvas canvas(32, 16, kSentinel);
    FillDropped(button, canvas);
    EXPECT_TRUE(Near(ScaleColorPercent(m_pLook->m_clrToolbarDark, 120), canvas.Pixel(0, 8)));
    EXPECT_TRUE(Near(ScaleColorPercent(m_pLook->m_clrToolbarLight, 110), canvas.Pixel(31, 8)));
    EXPECT_EQ(canvas.Pixel(0, 0), canvas.Pixel(0, 15));
    EXPECT_FALSE(Near(canvas.Pixel(0, 8), canvas.Pixel(31, 8)));
}

// The gutter is as wide as the item bar's image column, one pixel short at
// top and bottom unless a side strip lies across the menu; a bar without
// an image column has none.
TEST_F(LookAnswers, APopupItemBarsGutterFollowsItsImageColumn)
{
    CZaraPopupMenuBar menuBar;
    const int nGutter = menuBar.GetGutterWidth();
    ASSERT_GT(nGutter, 4);
    const CRect rect(0, 0, nGutter + 20, 30);
    DibCanvas canvas(rect.Width(), rect.Height(), kSentinel);
    auto fill = [&] {
        canvas.Fill(kSentinel);
        m_pLook->OnFillBarBackground(&canvas.DC(), reinterpret_cast<CZaraBaseControlBar*>(&menuBar), rect, rect);
    };

    fill();
    EXPECT_TRUE(Near(m_pLook->m_clrToolbarLight, canvas.Pixel(0, 15)));
    EXPECT_TRUE(Near(m_pLook->m_clrToolbarDark, canvas.Pixel(nGutter - 1, 15)));
    EXPECT_EQ(m_pLook->m_clrMenuBackground, canvas.Pixel(nGutter, 15));
    EXPECT_EQ(m_pLook->m_clrMenuBackground, canvas.Pixel(0, 0));
    EXPECT_EQ(m_pLook->m_clrMenuBackground, canvas.Pixel(0, 29));

    menuBar.m_bHorzSideStrip = TRUE;
    fill();
    EXPECT_TRUE(Near(m_pLook->m_clrToolbarLight, canvas.Pixel(0, 0)));
    EXPECT_TRUE(Near(m_pLook->m_clrToolbarLight, canvas.Pixel(0, 29)));

    menuBar.m_bNoImageColumn = TRUE;
    fill();
    EXPECT_EQ(m_pLook->m_clrMenuBackground, canvas.Pixel(0, 15));
    EXPECT_EQ(m_pLook->m_clrMenuBackground, canvas.Pixel(nGutter - 1, 15));
}

// The 2007 look starts an item bar's separators after the image column,
// whether or not the bar shows one; a drop-down list's start at its edge.
TEST_F(LookAnswers, The2007LookStartsMenuSeparatorsAfterTheImageColumnUnlessInAList)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
    {
        CZaraVisualManager2007 look(TRUE);
        look.OnUpdateSystemColors();
        ASSERT_TRUE(look.IsStyleActive());
        const CRect rectLine(10, 6, 110, 14);
        // The image column is as wide as the toolbars' menu images.
        const int nAfterColumn =
            rectLine.left + CZaraToolBar::GetMenuImageSize().cx + 1 + look.GetMenuImageMarginSize();
        ASSERT_NE(MenuGlyphSet::GetSize().cx, CZaraToolBar::GetMenuImageSize().cx);
        struct Case {
            const char* pszName;
            BOOL bNoImageColumn, bListMode;
            int nLeft;
        };
        const Case cases[] = {
            {"menu", FALSE, FALSE, nAfterColumn},
            {"menu without an image column", TRUE, FALSE, nAfterColumn},
            {"drop-down list", TRUE, TRUE, 0},
            {"list with an image column", FALSE, TRUE, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pszName);
            CZaraPopupMenuBar menuBar;
            menuBar.m_bNoImageColumn = c.bNoImageColumn;
            menuBar.m_bListMode = c.bListMode;
            DibCanvas drawn(120, 20, kSentinel), expected(120, 20, kSentinel);
            look.OnDrawSeparator(&drawn.DC(), &menuBar, rectLine, FALSE);
            look.OnDrawDefaultSeparatorLines(&expected.DC(), CRect(c.nLeft, rectLine.top, rectLine.right, rectLine.bottom),
                                             TRUE);
            EXPECT_GT(expected.CountNot(kSentinel), 0);
            EXPECT_TRUE(std::equal(drawn.Bits(), drawn.Bits() + drawn.PixelCount(), expected.Bits()));
        }
    }
    CZaraVisualManager2007::CleanStyleResources();
    g_globalData.UpdateSysColors();
}

// A customize button at its toolbar's end belongs to the cap the gradient
// look paints: the look draws its glyphs and no border. A hidden one is a
// plain button.
TEST_F(LookAnswers, TheCustomizeButtonAtTheEndIsPaintedAsTheCap)
{
    CCustomizeButton button(1, CString(L"Customize"));
    DibCanvas canvas(20, 30, kSentinel);
    button.SetDefaultDraw(TRUE);
    m_pLook->OnFillButtonInterior(&canvas.DC(), &button, CRect(2, 2, 18, 28), CZaraVisualManager::BtnStateRegular);
    EXPECT_FALSE(button.IsDefaultDraw());
    EXPECT_NE(kSentinel, canvas.Pixel(10, 15));

    button.SetDefaultDraw(TRUE);
    button.SetEmpty(TRUE);
    canvas.Fill(kSentinel);
    m_pLook->OnFillButtonInterior(&canvas.DC(), &button, CRect(2, 2, 18, 28), CZaraVisualManager::BtnStateRegular);
    EXPECT_TRUE(button.IsDefaultDraw());
}

// A toolbar's gripper runs along the images of its buttons, not their
// whole height.
TEST_F(LookAnswers, AToolbarsGripperRunsAlongItsImages)
{
    CZaraToolBar toolBar;
    const int nInset = (toolBar.GetButtonSize().cy - toolBar.GetImageSize().cy) / 2;
    ASSERT_GT(nInset, 0);
    m_pLook->m_bGripperLightDots = FALSE;
    auto firstDotRow = [&](CZaraBaseControlBar* pBar) {
        DibCanvas canvas(10, 60, kSentinel);
        m_pLook->OnDrawBarGripper(&canvas.DC(), CRect(0, 0, 10, 60), TRUE, pBar);
        for (int y = 0; y < 60; ++y)
            if (canvas.Pixel(7, y) != kSentinel)
                return y;
        return -1;
    };
    const int nPlain = firstDotRow(nullptr);
    const int nToolbar = firstDotRow(&toolBar);
    ASSERT_GE(nPlain, 0);
    ASSERT_GE(nToolbar, 0);
    EXPECT_GT(nToolbar, nPlain);
    EXPECT_LE(nToolbar, nPlain + nInset + 2);
}

// The looks read a toolbar's button size and the large-icons option beside
// its image size: the gradient look's gripper spans the buttons.
TEST_F(LookAnswers, TheLookTableGivesAToolbarsButtonSizeAndIconOption)
{
    const auto pfnShape = zara::LookToolbars().pfnGetToolbarShape;
    ASSERT_NE(nullptr, pfnShape);
    CZaraToolBar toolBar;
    for (BOOL bLarge : {FALSE, TRUE}) {
        SCOPED_TRACE(bLarge);
        ScopedValue<BOOL> largeIcons(CZaraToolBar::m_bLargeIcons, bLarge);
        zara::LookToolbarShape shape;
        ASSERT_TRUE(pfnShape(&toolBar, shape));
        EXPECT_EQ(toolBar.GetButtonSize(), shape.sizeButton);
        EXPECT_NE(CSize(0, 0), shape.sizeButton);
        EXPECT_EQ(bLarge, shape.bLargeIcons);
    }
}

// The looks read the image a button shows: its shared image, or its user
// image for a user button; none without either.
TEST_F(LookAnswers, TheImageAButtonShowsIsItsOwnOrItsUserImage)
{
    const auto pfnImage = zara::LookToolbars().pfnButtonImage;
    ASSERT_NE(nullptr, pfnImage);
    struct Case {
        const char* name;
        int iImage;
        BOOL bUser;
    };
    const Case cases[] = {{"shared image", 5, FALSE}, {"user image", 2, TRUE}, {"none", -1, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No command id: the command manager keeps no image for it.
        CZaraToolbarButton button(0, c.iImage, L"Item", c.bUser, TRUE);
        EXPECT_EQ(c.iImage, pfnImage(&button));
    }
    CZaraToolbarButton user(0, 7, L"Item", TRUE, TRUE);
    EXPECT_EQ(-1, user.GetImage());
    EXPECT_EQ(7, pfnImage(&user));
}

namespace {

// A button that paints its own interior.
class CSelfFilledButton : public CZaraToolbarButton {
public:
    CSelfFilledButton() : CZaraToolbarButton(0, -1, L"Item", FALSE, TRUE) {}
    BOOL IsInteriorSkipped() const override { return TRUE; }
};

}  // namespace

// The looks ask a button whether it paints its own interior: none of the
// library's buttons does; a button class that says so is heard.
TEST_F(LookAnswers, TheLooksHearWhetherAButtonPaintsItsOwnInterior)
{
    const auto pfnSkipped = zara::LookToolbars().pfnIsButtonInteriorSkipped;
    ASSERT_NE(nullptr, pfnSkipped);
    CZaraToolbarButton plain(0, -1, L"Item", FALSE, TRUE);
    CZaraToolbarMenuButton menu;
    CSelfFilledButton selfFilled;
    EXPECT_FALSE(pfnSkipped(&plain));
    EXPECT_FALSE(pfnSkipped(&menu));
    EXPECT_TRUE(pfnSkipped(&selfFilled));
}
