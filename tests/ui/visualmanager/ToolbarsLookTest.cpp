// The default look of toolbar buttons, menus and toolbar combo boxes,
// pixel by pixel on a DIB canvas whose background is a sentinel colour.

#include "BarsToolbarsTestSupport.h"

#include "MenuGlyphSet.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace toolbars_look_test_unit {

namespace {

using namespace looks_test;

// The fixture adds nothing to LookTest; m_look, which the tests draw with, comes from there. Many
// tests also write to process-wide state (s_bIsDrawOnGlass, TestSwitches, g_globalData) and leave
// the last value in place, so the bodies do not clean up after themselves. A new test should set
// every switch it depends on rather than count on a default.
class ToolbarsLookTest : public LookTest {};

// Compares pixel by pixel over a half-open rectangle, so right and bottom are not visited, and
// stops at the first difference. The rectangle has to lie within both canvases. An empty
// rectangle, or two canvases left blank, compare equal, which is why several callers also check
// that something was painted.
bool SameArea(const DibCanvas& a, const DibCanvas& b, const CRect& rect)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

// ---- button borders and interiors

TEST_F(ToolbarsLookTest, ButtonBorderByState)
{
    // Expected colours are held as pointers to members of g_globalData, so the value is read when
    // a row is checked, not when the table is built. Rows with bDrawn FALSE carry null pointers;
    // the loop must leave such a row before it dereferences them.
    struct {
        const char* pszName;
        LPCSTR lpszClass;
        CZaraVisualManager::ButtonState state;
        BOOL bOnGlass;
        BOOL bDrawn;
        COLORREF CZaraGlobalData::*pclrTopLeft;
        COLORREF CZaraGlobalData::*pclrBottomRight;
    } cases[] = {
        {"normal", "CZaraToolbarButton", CZaraVisualManager::BtnStateRegular, FALSE, FALSE, nullptr, nullptr},
        {"pressed", "CZaraToolbarButton", CZaraVisualManager::BtnStatePressed, FALSE, TRUE,
         &CZaraGlobalData::m_clrBarShadow, &CZaraGlobalData::m_clrBarHilite},
        {"highlighted", "CZaraToolbarButton", CZaraVisualManager::BtnStateHighlighted, FALSE, TRUE,
         &CZaraGlobalData::m_clrBarHilite, &CZaraGlobalData::m_clrBarShadow},
        {"outlook pressed", "CZaraOutlookButton", CZaraVisualManager::BtnStatePressed, FALSE, TRUE,
         &CZaraGlobalData::m_clrBarDkShadow, &CZaraGlobalData::m_clrBarHilite},
        {"outlook highlighted", "CZaraOutlookButton", CZaraVisualManager::BtnStateHighlighted, FALSE, TRUE,
         &CZaraGlobalData::m_clrBarHilite, &CZaraGlobalData::m_clrBarDkShadow},
        {"on glass pressed", "CZaraToolbarButton", CZaraVisualManager::BtnStatePressed, TRUE, TRUE,
         &CZaraGlobalData::m_clrBarShadow, &CZaraGlobalData::m_clrBarShadow},
        {"on glass highlighted", "CZaraToolbarButton", CZaraVisualManager::BtnStateHighlighted, TRUE, TRUE,
         &CZaraGlobalData::m_clrBarShadow, &CZaraGlobalData::m_clrBarShadow},
        {"on glass normal", "CZaraToolbarButton", CZaraVisualManager::BtnStateRegular, TRUE, FALSE, nullptr,
         nullptr},
    };
    for (const auto& c : cases) {
        // The same expectations run for all rows, so the trace is what tells which row failed.
        SCOPED_TRACE(c.pszName);
        // The glass switch is static and outlives a pass, so it is assigned for plain rows too;
        // otherwise a row would inherit the mode of the one before it.
        CZaraToolBarImages::s_bIsDrawOnGlass = c.bOnGlass;
        TestButton button(c.lpszClass);
        DibCanvas canvas(20, 20, kSentinel);
        m_look.OnDrawButtonBorder(&canvas.DC(), button.Button(), CRect(2, 2, 18, 18), c.state);
        // A button in its regular state has no border at all, so the whole canvas must still show
        // the sentinel. The continue also keeps the null colour pointers of these rows from being
        // used.
        if (!c.bDrawn) {
            EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));
            continue;
        }
        // The rectangle (2, 2, 18, 18) excludes its right and bottom, so the border's last column
        // and row are 17, not 18. Samples are taken mid-edge, at 10, to stay clear of the corners
        // where the two colours meet.
        EXPECT_EQ(g_globalData.*c.pclrTopLeft, canvas.Pixel(2, 10));
        EXPECT_EQ(g_globalData.*c.pclrTopLeft, canvas.Pixel(10, 2));
        EXPECT_EQ(g_globalData.*c.pclrBottomRight, canvas.Pixel(17, 10));
        EXPECT_EQ(g_globalData.*c.pclrBottomRight, canvas.Pixel(10, 17));
        // The border must leave the middle alone, since the interior is painted by a separate
        // call, and must not spill over: columns 1 and 18 are the first ones outside the
        // rectangle.
        EXPECT_EQ(kSentinel, canvas.Pixel(10, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(1, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(18, 10));
    }
}

TEST_F(ToolbarsLookTest, MenuButtonBorderStaysOpenTowardsItsPopupInTheFlatLook)
{
    TestButton button("CZaraToolbarMenuButton");
    // The open side matters while the popup is down, so the button is marked as dropped before
    // either look is drawn.
    button.m_bDroppedDown = TRUE;
    for (BOOL bFlat : {FALSE, TRUE}) {
        m_look.m_bMenuFlatLook = bFlat;
        DibCanvas canvas(20, 20, kSentinel);
        m_look.OnDrawMenuButtonBorder(&canvas.DC(), button.MenuButton(), CRect(2, 2, 18, 18),
                                      CZaraVisualManager::BtnStatePressed, TRUE);
        // Column 2 is the left edge of the button. The ordinary look draws it in the shadow colour
        // as for any pressed button; the flat look leaves it unpainted. The other sides are not
        // checked here.
        EXPECT_EQ(bFlat ? kSentinel : g_globalData.m_clrBarShadow, canvas.Pixel(2, 10)) << bFlat;
    }
}

TEST_F(ToolbarsLookTest, ButtonInteriorFillsOnlyCheckedButtons)
{
    // The halftone the checked button gets, inset by the border metrics.
    const CRect rect(2, 2, 18, 18);
    // With one-pixel system borders the inset turns (2, 2, 18, 18) into (3, 3, 17, 17). The
    // metrics are read at run time so that the reference follows the system setting.
    CRect rectInset = rect;
    rectInset.DeflateRect(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
    DibCanvas halftone(20, 20, kSentinel);
    // The reference comes from the dither routine itself, so the test pins down where the pattern
    // goes and when, not what the pattern looks like.
    CZaraToolBarImages::FillDitheredRect(&halftone.DC(), rectInset);
    // A blank reference would make the comparison for filled rows pass on a button that painted
    // nothing, so the test stops here in that case.
    ASSERT_NE(0, halftone.CountNot(kSentinel, 0));

    // The style decides whether there is a fill, and the state and customise mode can then
    // suppress it. A pressed state alone does not fill, an indeterminate style fills even in the
    // regular state, and a checked button loses its fill while highlighted or while customising.
    struct {
        const char* pszName;
        UINT nStyle;
        CZaraVisualManager::ButtonState state;
        BOOL bCustomize;
        BOOL bFilled;
    } cases[] = {
        {"unchecked", 0, CZaraVisualManager::BtnStateRegular, FALSE, FALSE},
        {"pressed but not checked", 0x00020000, CZaraVisualManager::BtnStatePressed, FALSE, FALSE},
        {"checked", 0x00010000, CZaraVisualManager::BtnStatePressed, FALSE, TRUE},
        {"indeterminate", 0x00100000, CZaraVisualManager::BtnStateRegular, FALSE, TRUE},
        {"checked, highlighted", 0x00010000, CZaraVisualManager::BtnStateHighlighted, FALSE, FALSE},
        {"checked, customise mode", 0x00010000, CZaraVisualManager::BtnStatePressed, TRUE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestSwitches::bCustomizeMode = c.bCustomize;
        TestButton button("CZaraToolbarButton", c.nStyle);
        DibCanvas canvas(20, 20, kSentinel);
        m_look.OnFillButtonInterior(&canvas.DC(), button.Button(), rect, c.state);
        // The whole canvas is compared, so a fill that reached into the border or past the
        // rectangle would fail as well.
        if (c.bFilled)
            EXPECT_TRUE(SameArea(canvas, halftone, CRect(0, 0, 20, 20)));
        else
            EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));
    }

    // The last row left customise mode on, and that alone suppresses the fill. Without this reset
    // the Outlook check would pass whatever the button's class did.
    TestSwitches::bCustomizeMode = FALSE;
    TestButton outlook("CZaraOutlookButton", 0x00010000);
    DibCanvas canvas(20, 20, kSentinel);
    m_look.OnFillButtonInterior(&canvas.DC(), outlook.Button(), rect, CZaraVisualManager::BtnStatePressed);
    EXPECT_EQ(0, canvas.CountNot(kSentinel, 0)) << "Outlook buttons are never filled here";
}

TEST_F(ToolbarsLookTest, ShowAllButtonIsBrightenedOnlyWhenHighlighted)
{
    // The button is checked on purpose: the previous test shows that a checked toolbar button gets
    // the halftone when pressed, whereas this class must stay unfilled in that state.
    TestButton button("CZaraShowAllButton", 0x00010000);
    for (auto state : {CZaraVisualManager::BtnStateRegular, CZaraVisualManager::BtnStatePressed,
                       CZaraVisualManager::BtnStateHighlighted}) {
        SCOPED_TRACE(state);
        // The background is a mid-tone from the palette rather than the sentinel, because the
        // highlight is judged by how it alters what is already on the canvas.
        DibCanvas canvas(20, 20, g_globalData.m_clrBarShadow);
        m_look.OnFillButtonInterior(&canvas.DC(), button.Button(), CRect(2, 2, 18, 18), state);
        if (state == CZaraVisualManager::BtnStateHighlighted) {
            // The test asks for a change of colour, not for a particular result, and pixel (1, 1),
            // just outside the rectangle, proves that the change stays inside.
            EXPECT_NE(g_globalData.m_clrBarShadow, canvas.Pixel(10, 10));
            EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(1, 1));
        } else {
            EXPECT_EQ(0, canvas.CountNot(g_globalData.m_clrBarShadow, 0));
        }
    }
}

// ---- text colours

TEST_F(ToolbarsLookTest, ToolbarButtonTextColour)
{
    const COLORREF clrOwnHighlight = RGB(200, 30, 40);  // a toolbar setting
    // Each row gives the complete input of the colour choice. The rows settle which input wins:
    // disabled beats the toolbar's own highlight colour, pressed ignores that colour, and in
    // customise mode the editable flag decides instead of the disabled style. Outlook buttons use
    // the window palette, with a separate pair of colours under high contrast.
    struct {
        const char* pszName;
        LPCSTR lpszClass;
        UINT nStyle;
        BOOL bEditable;
        BOOL bCustomize;
        BOOL bHighContrast;
        // (COLORREF)-1 stands for no colour set. It cannot be mistaken for a real one, because RGB
        // leaves the top byte zero.
        COLORREF clrHighlighted;
        CZaraVisualManager::ButtonState state;
        COLORREF CZaraGlobalData::*pclr;  // null: clrOwnHighlight
    } cases[] = {
        {"plain", "CZaraToolbarButton", 0, TRUE, FALSE, FALSE, (COLORREF)-1, CZaraVisualManager::BtnStateRegular,
         &CZaraGlobalData::m_clrBarText},
        {"disabled", "CZaraToolbarButton", 0x00040000, TRUE, FALSE, FALSE, (COLORREF)-1,
         CZaraVisualManager::BtnStateRegular, &CZaraGlobalData::m_clrGrayedText},
        {"disabled, highlighted", "CZaraToolbarButton", 0x00040000, TRUE, FALSE, FALSE, clrOwnHighlight,
         CZaraVisualManager::BtnStateHighlighted, &CZaraGlobalData::m_clrGrayedText},
        {"highlighted, no colour set", "CZaraToolbarButton", 0, TRUE, FALSE, FALSE, (COLORREF)-1,
         CZaraVisualManager::BtnStateHighlighted, &CZaraGlobalData::m_clrBarText},
        {"highlighted", "CZaraToolbarButton", 0, TRUE, FALSE, FALSE, clrOwnHighlight,
         CZaraVisualManager::BtnStateHighlighted, nullptr},
        {"pressed ignores the highlight colour", "CZaraToolbarButton", 0, TRUE, FALSE, FALSE, clrOwnHighlight,
         CZaraVisualManager::BtnStatePressed, &CZaraGlobalData::m_clrBarText},
        {"customise mode, locked", "CZaraToolbarButton", 0, FALSE, TRUE, FALSE, (COLORREF)-1,
         CZaraVisualManager::BtnStateRegular, &CZaraGlobalData::m_clrGrayedText},
        {"customise mode, disabled but editable", "CZaraToolbarButton", 0x00040000, TRUE, TRUE, FALSE,
         (COLORREF)-1, CZaraVisualManager::BtnStateRegular, &CZaraGlobalData::m_clrBarText},
        {"outlook", "CZaraOutlookButton", 0, TRUE, FALSE, FALSE, (COLORREF)-1, CZaraVisualManager::BtnStateRegular,
         &CZaraGlobalData::m_clrWindow},
        {"outlook disabled", "CZaraOutlookButton", 0x00040000, TRUE, FALSE, FALSE, (COLORREF)-1,
         CZaraVisualManager::BtnStateRegular, &CZaraGlobalData::m_clrBtnFace},
        {"outlook, high contrast", "CZaraOutlookButton", 0, TRUE, FALSE, TRUE, (COLORREF)-1,
         CZaraVisualManager::BtnStateRegular, &CZaraGlobalData::m_clrWindowText},
        {"outlook disabled, high contrast", "CZaraOutlookButton", 0x00040000, TRUE, FALSE, TRUE, (COLORREF)-1,
         CZaraVisualManager::BtnStateRegular, &CZaraGlobalData::m_clrGrayedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestButton button(c.lpszClass, c.nStyle);
        button.m_bEditable = c.bEditable;
        // All three global switches are assigned on each pass, since a row that skipped one would
        // be judged with the value of the row before.
        TestSwitches::bCustomizeMode = c.bCustomize;
        TestSwitches::clrHighlightedText = c.clrHighlighted;
        g_globalData.m_bIsWhiteHighContrast = c.bHighContrast;
        // A null member pointer selects clrOwnHighlight, the one expected colour that is not a
        // field of g_globalData.
        EXPECT_EQ(c.pclr ? g_globalData.*c.pclr : clrOwnHighlight,
                  m_look.GetToolbarButtonTextColor(button.Button(), c.state));
    }
}

TEST_F(ToolbarsLookTest, MenuItemTextColours)
{
    TestButton enabled("CZaraToolbarMenuButton");
    TestButton disabled("CZaraToolbarMenuButton", 0x00040000);
    // A disabled item gives a different colour on each route: GetHighlightedMenuItemTextColor
    // answers with the grayed text colour, while GetMenuItemTextColor, highlighted and disabled,
    // answers with the button face. Keep the two apart when changing either.
    EXPECT_EQ(g_globalData.m_clrTextHilite, m_look.GetHighlightedMenuItemTextColor(enabled.MenuButton()));
    EXPECT_EQ(g_globalData.m_clrGrayedText, m_look.GetHighlightedMenuItemTextColor(disabled.MenuButton()));
    // The button pointer may be null here, as the answer follows from the two flags that come
    // after it: highlighted first, then disabled.
    EXPECT_EQ(g_globalData.m_clrTextHilite, m_look.GetMenuItemTextColor(nullptr, TRUE, FALSE));
    EXPECT_EQ(g_globalData.m_clrBtnFace, m_look.GetMenuItemTextColor(nullptr, TRUE, TRUE));
    EXPECT_EQ(g_globalData.m_clrWindowText, m_look.GetMenuItemTextColor(nullptr, FALSE, FALSE));
    EXPECT_EQ(g_globalData.m_clrGrayedText, m_look.GetMenuItemTextColor(nullptr, FALSE, TRUE));
    EXPECT_TRUE(m_look.IsButtonGlyphWhite(enabled.Button()));
    TestButton checked("CZaraToolbarButton", 0x00010000);
    EXPECT_FALSE(m_look.IsButtonGlyphWhite(checked.Button()));
}

// ---- menus

TEST_F(ToolbarsLookTest, MenuSystemButtonDrawsTheCaptionControlOfItsCommand)
{
    // The style bits turn into frame control flags one by one: 0x00040000 adds DFCS_INACTIVE and
    // 0x00020000 adds DFCS_PUSHED, so 0x00060000 expects both. bDrawn is a field of its own
    // because DFCS_CAPTIONCLOSE is zero, so a zero in uiExpected cannot mean that nothing is
    // drawn.
    struct {
        UINT uiCommand;
        UINT nStyle;
        BOOL bDrawn;
        UINT uiExpected;
    } cases[] = {
        {SC_CLOSE, 0, TRUE, DFCS_CAPTIONCLOSE},
        {SC_MINIMIZE, 0, TRUE, DFCS_CAPTIONMIN},
        {SC_RESTORE, 0, TRUE, DFCS_CAPTIONRESTORE},
        {SC_CLOSE, 0x00040000, TRUE, DFCS_CAPTIONCLOSE | DFCS_INACTIVE},
        {SC_MINIMIZE, 0x00020000, TRUE, DFCS_CAPTIONMIN | DFCS_PUSHED},
        {SC_RESTORE, 0x00060000, TRUE, DFCS_CAPTIONRESTORE | DFCS_INACTIVE | DFCS_PUSHED},
        {SC_MAXIMIZE, 0, FALSE, 0},
        {SC_MOVE, 0, FALSE, 0},
        {0, 0x00040000, FALSE, 0},
    };
    const CRect rect(2, 2, 20, 18);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.uiCommand << " style " << c.nStyle);
        DibCanvas canvas(22, 20, kSentinel);
        m_look.OnDrawMenuSystemButton(&canvas.DC(), rect, c.uiCommand, c.nStyle, FALSE);
        // Commands other than close, minimise and restore draw nothing, even SC_MAXIMIZE, and a
        // disabled style does not change that.
        if (!c.bDrawn) {
            EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));
            continue;
        }
        DibCanvas reference(22, 20, kSentinel);
        // DrawFrameControl takes a non-const rectangle, so the reference works on a copy and rect
        // stays the same for the rows that follow.
        CRect rectRef = rect;
        reference.DC().DrawFrameControl(rectRef, DFC_CAPTION, c.uiExpected);
        EXPECT_TRUE(SameArea(canvas, reference, CRect(0, 0, 22, 20)));
        // Two blank canvases would also be equal, so the button must have left some mark.
        EXPECT_NE(0, canvas.CountNot(kSentinel, 0));
    }
}

TEST_F(ToolbarsLookTest, MenuBorderIsADoubleRaisedFrame)
{
    DibCanvas canvas(20, 20, kSentinel);
    m_look.OnDrawMenuBorder(&canvas.DC(), nullptr, CRect(0, 0, 20, 20));
    // The rectangle is 20 wide, so the outer ring lies in columns 0 and 19 and the inner one in 1
    // and 18. Both are lighter on the left than on the right, which makes them look raised, and
    // column 2 must be free for the menu's contents.
    EXPECT_EQ(g_globalData.m_clrBarLight, canvas.Pixel(0, 10));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(19, 10));
    EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(1, 10));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(18, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(2, 10));
}

TEST_F(ToolbarsLookTest, SeparatorIsTwoPixelsAcrossTheMiddle)
{
    struct {
        const char* pszName;
        BOOL bHorzBar;
        BOOL bOnGlass;
    } cases[] = {{"in a horizontal bar", TRUE, FALSE},
                 {"in a menu", FALSE, FALSE},
                 {"in a horizontal bar on glass", TRUE, TRUE},
                 {"in a menu on glass", FALSE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraToolBarImages::s_bIsDrawOnGlass = c.bOnGlass;
        TestBar bar;
        // A horizontal bar's separator is a vertical line: centre column 10
        // of the rectangle (2, 2, 18, 22) in the bar, row 12 in the menu.
        const CRect rect = c.bHorzBar ? CRect(2, 2, 18, 22) : CRect(2, 2, 22, 22);
        DibCanvas canvas(24, 24, kSentinel);
        m_look.OnDrawSeparator(&canvas.DC(), bar.Bar(), rect, c.bHorzBar);
        // Off glass the dark line comes first and the light one lies on the centre: columns 9 and
        // 10 in a bar, rows 11 and 12 in a menu. On glass the light line is dropped and the dark
        // one moves onto the centre.
        const COLORREF clrDark = g_globalData.m_clrBarShadow, clrLight = g_globalData.m_clrBarHilite;
        if (c.bHorzBar) {
            // on glass a single line at the centre column
            EXPECT_EQ(kSentinel, canvas.Pixel(8, 12));
            EXPECT_EQ(c.bOnGlass ? kSentinel : clrDark, canvas.Pixel(9, 12));
            EXPECT_EQ(c.bOnGlass ? clrDark : clrLight, canvas.Pixel(10, 12));
            EXPECT_EQ(kSentinel, canvas.Pixel(11, 12));
            // Row 3 is close to the top of the rectangle, so the line has to run along its length
            // and not just cross the middle. Row 1, checked next, is above the rectangle.
            EXPECT_EQ(clrDark, canvas.Pixel(c.bOnGlass ? 10 : 9, 3));
            EXPECT_EQ(kSentinel, canvas.Pixel(9, 1));
        } else {
            EXPECT_EQ(kSentinel, canvas.Pixel(12, 10));
            EXPECT_EQ(c.bOnGlass ? kSentinel : clrDark, canvas.Pixel(12, 11));
            EXPECT_EQ(c.bOnGlass ? clrDark : clrLight, canvas.Pixel(12, 12));
            EXPECT_EQ(kSentinel, canvas.Pixel(12, 13));
            // Column 1 is left of the rectangle, on the row where the line runs, so a line that
            // started too early would show here.
            EXPECT_EQ(kSentinel, canvas.Pixel(1, 12));
        }
    }
}

TEST_F(ToolbarsLookTest, SeparatorInADialogBarTakesTheDialogColours)
{
    // The dialog and bar colours can be told apart only if they differ, so the bar colours are
    // changed before anything is drawn.
    RetintBarColors();
    // The bar keeps a plain pointer to this window, so the window is declared first and is
    // destroyed after the bar.
    StandInWnd wnd;
    TestBar bar;
    bar.pWnd = &wnd;
    bar.bInDialog = TRUE;
    DibCanvas canvas(24, 24, kSentinel);
    m_look.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(2, 2, 22, 22), FALSE);
    EXPECT_EQ(g_globalData.m_clrBtnShadow, canvas.Pixel(12, 11));
    EXPECT_EQ(g_globalData.m_clrBtnHilite, canvas.Pixel(12, 12));
}

TEST_F(ToolbarsLookTest, MenuResizeGripperCornerCells)
{
    // (0, 0, 40, 16) less 2 on each side: a 12-pixel square at the right
    // end, cells of 6 whose centres are (29, 5), (35, 5), (29, 11), (35, 11).
    const COLORREF clr = g_globalData.m_clrBarDkShadow;
    // The three filled cells form a triangle in the corner being dragged. Flag 1 leaves the top
    // left cell empty, which gives a bottom right corner; flag 3 leaves the bottom left empty,
    // which gives a top right corner.
    struct {
        int nFlags;
        CPoint ptEmpty;
    } cases[] = {{1, CPoint(29, 5)}, {3, CPoint(29, 11)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nFlags);
        DibCanvas canvas(40, 16, kSentinel);
        m_look.OnDrawMenuResizeGripper(&canvas.DC(), CRect(0, 0, 40, 16), c.nFlags, clr);
        for (CPoint pt : {CPoint(29, 5), CPoint(35, 5), CPoint(29, 11), CPoint(35, 11)})
            EXPECT_EQ(pt == c.ptEmpty ? kSentinel : clr, canvas.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
        // The square starts at 38 - 12 = 26, and column 26 stays blank because each dot is one
        // pixel smaller than its cell on the near side. The top right cell starts at (32, 2), so
        // its first dot pixel is (33, 3). That cell is filled with both flags.
        EXPECT_EQ(kSentinel, canvas.Pixel(26, 5)) << "cells are inset by one";
        EXPECT_EQ(clr, canvas.Pixel(33, 3)) << "first dot pixel of the cell";
        EXPECT_EQ(kSentinel, canvas.Pixel(20, 8)) << "left of the square";
    }
}

TEST_F(ToolbarsLookTest, MenuResizeGripperCornerOfAnOddHeightKeepsTwoByTwoCells)
{
    // (0, 0, 40, 17) less 2: height 13, cells of 6 from (25, 2); nothing
    // below the rectangle's bottom (15) nor right of its right end (38).
    const COLORREF clr = g_globalData.m_clrBarDkShadow;
    // The canvas is larger than the gripper's rectangle so that an extra row or column of cells
    // would land on it and be seen.
    DibCanvas canvas(48, 24, kSentinel);
    m_look.OnDrawMenuResizeGripper(&canvas.DC(), CRect(0, 0, 40, 17), 1, clr);
    // This is the centre of the last cell: 25 + 6 + 3 = 34 across and 2 + 6 + 3 = 11 down. An odd
    // height leaves one spare pixel, which must not start a third row or column.
    EXPECT_EQ(clr, canvas.Pixel(34, 11));
    // ASSERT rather than EXPECT ends the test at the first stray pixel instead of reporting a
    // whole area of them.
    for (int y = 15; y < 24; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(kSentinel, canvas.Pixel(x, y)) << x << "," << y;
    for (int y = 0; y < 24; ++y)
        for (int x = 38; x < 48; ++x)
            ASSERT_EQ(kSentinel, canvas.Pixel(x, y)) << x << "," << y;
}

TEST_F(ToolbarsLookTest, MenuResizeGripperRowOfSevenSquares)
{
    // (0, 0, 120, 16) less 2: height 12, centre 60; square k spans
    // x = 25 + 12k .. 33 + 12k and y = 4 .. 12.
    const COLORREF clr = g_globalData.m_clrBarDkShadow;
    DibCanvas canvas(120, 16, kSentinel);
    m_look.OnDrawMenuResizeGripper(&canvas.DC(), CRect(0, 0, 120, 16), 0, clr);
    // Both end coordinates are painted, so a square is nine pixels wide with three blank columns
    // before the next. For k = 6 it covers columns 97 to 105. Each square is checked at two
    // opposite corners and just outside on the right, above and below.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(clr, canvas.Pixel(25 + 12 * k, 4)) << k;
        EXPECT_EQ(clr, canvas.Pixel(33 + 12 * k, 12)) << k;
        EXPECT_EQ(kSentinel, canvas.Pixel(34 + 12 * k, 8)) << k;
        EXPECT_EQ(kSentinel, canvas.Pixel(29 + 12 * k, 3)) << k;
        EXPECT_EQ(kSentinel, canvas.Pixel(29 + 12 * k, 13)) << k;
    }
    EXPECT_EQ(kSentinel, canvas.Pixel(24, 8));
    // An eighth square would cover columns 109 to 117, so a blank pixel at 110 shows that the row
    // ends after seven.
    EXPECT_EQ(kSentinel, canvas.Pixel(110, 8));
}

TEST_F(ToolbarsLookTest, MenuResizeBarFillsWithTheInactiveCaption)
{
    DibCanvas canvas(120, 16, kSentinel);
    m_look.OnDrawMenuResizeBar(&canvas.DC(), CRect(0, 0, 120, 16), 0);
    // The fill covers the bar beyond the gripper. The next pixel, (29, 8), lies in the first
    // square of the row, which spans columns 25 to 33, so it shows that the gripper is drawn on
    // top in the caption's text colour.
    EXPECT_EQ(g_globalData.m_clrInactiveCaption, canvas.Pixel(2, 8));
    EXPECT_EQ(g_globalData.m_clrInactiveCaptionText, canvas.Pixel(29, 8));
}

// ---- combo boxes and control borders

TEST_F(ToolbarsLookTest, DroppedComboMovesItsGlyph)
{
    // The glyph images have to be ready before the look or the reference draws an arrow.
    PrepareGlyphs();
    const CRect rect(2, 2, 18, 20);
    struct {
        const char* pszName;
        BOOL bDisabled;
        BOOL bDropped;
        CPoint ptGlyph;
        int nState;
    } cases[] = {{"closed", FALSE, FALSE, CPoint(0, 0), MenuGlyphSet::StateBlack},
                 {"dropped", FALSE, TRUE, CPoint(1, 1), MenuGlyphSet::StateBlack},
                 {"disabled", TRUE, FALSE, CPoint(0, 0), MenuGlyphSet::StateGray}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas canvas(20, 22, kSentinel);
        // The device context is given an unusual text colour so that the check after the call can
        // tell whether drawing put it back.
        canvas.DC().SetTextColor(kSentinel);
        m_look.OnDrawComboDropButton(&canvas.DC(), rect, c.bDisabled, c.bDropped, FALSE, nullptr);
        EXPECT_EQ(kSentinel, canvas.DC().GetTextColor());

        DibCanvas reference(20, 22, kSentinel);
        reference.DC().FillSolidRect(rect, g_globalData.m_clrBarFace);
        CRect rectGlyph = rect;
        // The dropped button shifts its arrow by (1, 1), as if it had been pushed in; the other
        // rows use a zero offset.
        rectGlyph.OffsetRect(c.ptGlyph);
        MenuGlyphSet::Draw(&reference.DC(), MenuGlyphSet::IdArrowDown, rectGlyph, c.nState);
        // The compared area is two pixels inside the button on each side, which leaves out the
        // frames. They are not in the reference and are checked separately below.
        EXPECT_TRUE(SameArea(canvas, reference, CRect(4, 4, 16, 18)));
        // The arrow must be visible within the compared area of the reference, or the match above
        // would only prove that both are plain bar face.
        EXPECT_FALSE(ChangedArea(reference, g_globalData.m_clrBarFace, CRect(4, 4, 16, 18)).IsRectEmpty());

        EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(2, 10)) << "flat frame";
        EXPECT_EQ(c.bDropped ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarFace, canvas.Pixel(3, 10))
            << "sunken frame moved in by one";
    }
}

TEST_F(ToolbarsLookTest, ComboBorderOnlyWhileDroppedOrHighlighted)
{
    const CRect rect(2, 2, 18, 18);
    DibCanvas idle(20, 20, kSentinel);
    m_look.OnDrawComboBorder(&idle.DC(), rect, FALSE, FALSE, FALSE, nullptr);
    EXPECT_EQ(0, idle.CountNot(kSentinel, 0));

    DibCanvas hot(20, 20, kSentinel);
    // Highlighting alone is enough for a border. It is sunken, with the shadow on the left at
    // column 2 and the light side on the right at column 17.
    m_look.OnDrawComboBorder(&hot.DC(), rect, FALSE, FALSE, TRUE, nullptr);
    EXPECT_EQ(g_globalData.m_clrBarShadow, hot.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarHilite, hot.Pixel(17, 10));

    // The flat look is switched on after the two ordinary cases because it stays on in m_look for
    // the rest of the test.
    m_look.m_bMenuFlatLook = TRUE;
    DibCanvas flat(20, 20, kSentinel);
    m_look.OnDrawComboBorder(&flat.DC(), rect, FALSE, TRUE, FALSE, nullptr);
    // The flat frame is one pixel further in, at columns 3 and 16 instead of 2 and 17, and has the
    // same dark colour on both sides.
    EXPECT_EQ(kSentinel, flat.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, flat.Pixel(3, 10));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, flat.Pixel(16, 10));
}

// Adds a real window for the border code to inspect. The window is destroyed before the base
// fixture is torn down, and the handle is tested first because a test may leave m_wnd uncreated.
class ControlBorderTest : public ToolbarsLookTest {
protected:
    void TearDown() override
    {
        if (m_wnd.GetSafeHwnd())
            m_wnd.DestroyWindow();
        ToolbarsLookTest::TearDown();
    }
    CWnd m_wnd;
};

TEST_F(ControlBorderTest, PopupWindowGetsAFlatOuterFrame)
{
    // The WS_POPUP style is what this case is about: it selects the flat shadow frame instead of
    // the sunken one used for other controls. The window can stay hidden, as the drawing goes to
    // the canvas.
    ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"List", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr));
    DibCanvas canvas(20, 20, kSentinel);
    m_look.OnDrawControlBorder(&canvas.DC(), CRect(2, 2, 18, 18), &m_wnd, FALSE);
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(17, 10));
    // The border is two pixels thick, a shadow ring and a ring in the window colour inside it, so
    // column 4 is the first that must be left alone.
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(3, 10));
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(16, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(4, 10));
}

TEST_F(ControlBorderTest, NonClientBorderIsPaintedOverTheWholeWindow)
{
    // The window has to be visible here: the border is painted on the window itself and read back
    // from it, and a hidden window would clip the drawing away.
    ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"List", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr,
                               nullptr));
    m_look.OnDrawControlNcBorder(&m_wnd);
    // A window DC has its origin at the top left of the whole window, not of the client area, so
    // for 40 by 30 the last column is 39 and the last row 29.
    CWindowDC dc(&m_wnd);
    EXPECT_EQ(g_globalData.m_clrBarShadow, dc.GetPixel(0, 15));
    EXPECT_EQ(g_globalData.m_clrBarShadow, dc.GetPixel(39, 15));
    EXPECT_EQ(g_globalData.m_clrBarShadow, dc.GetPixel(20, 29));
    EXPECT_EQ(g_globalData.m_clrWindow, dc.GetPixel(1, 15));
    EXPECT_EQ(g_globalData.m_clrWindow, dc.GetPixel(38, 15));
}

TEST_F(ControlBorderTest, OtherControlsGetASunkenOuterFrame)
{
    DibCanvas canvas(20, 20, kSentinel);
    // No window is passed, so the popup case cannot apply. The outer ring is sunken, dark on the
    // left and light on the right, around the same window-coloured ring.
    m_look.OnDrawControlBorder(&canvas.DC(), CRect(2, 2, 18, 18), nullptr, FALSE);
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarLight, canvas.Pixel(17, 10));
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(3, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(4, 10));

    DibCanvas glass(20, 20, kSentinel);
    // On glass the outer ring has one shadow colour on both sides, like the popup frame, though no
    // window is given.
    m_look.OnDrawControlBorder(&glass.DC(), CRect(2, 2, 18, 18), nullptr, TRUE);
    EXPECT_EQ(g_globalData.m_clrBarShadow, glass.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarShadow, glass.Pixel(17, 10));
    EXPECT_EQ(g_globalData.m_clrWindow, glass.Pixel(3, 10));
}

TEST_F(ToolbarsLookTest, TabButtonsAreaOfASelectedItem)
{
    DibCanvas plain(20, 12, kSentinel);
    // The return value is the text colour for whoever draws the label next, so it has to match the
    // background that was just filled.
    EXPECT_EQ(g_globalData.m_clrBarText, m_look.OnDrawTabButtonsArea(&plain.DC(), CRect(0, 0, 20, 12), FALSE));
    EXPECT_EQ(0, plain.CountNot(g_globalData.m_clrBarFace, 0));

    DibCanvas selected(20, 12, kSentinel);
    EXPECT_EQ(g_globalData.m_clrTextHilite,
              m_look.OnDrawTabButtonsArea(&selected.DC(), CRect(0, 0, 20, 12), TRUE));
    EXPECT_EQ(g_globalData.m_clrHilite, selected.Pixel(0, 0));
    EXPECT_EQ(g_globalData.m_clrHilite, selected.Pixel(10, 6)) << "the inside keeps the highlight";
    // The dotted frame runs on (1, 1)-(18, 10): every pixel of it either
    // keeps the highlight or is inverted, and both kinds occur on each side.
    int nInverted = 0;
    // Adding the comparison counts the pixels that differ from the highlight. Only the top side,
    // row 1, is counted, and of its 18 pixels some but not all must differ, without fixing where
    // the dots begin.
    for (int x = 1; x <= 18; ++x)
        nInverted += selected.Pixel(x, 1) != g_globalData.m_clrHilite;
    EXPECT_GT(nInverted, 0);
    EXPECT_LT(nInverted, 18);
    EXPECT_EQ(g_globalData.m_clrHilite, selected.Pixel(19, 5)) << "outside the frame";
}

}  // namespace

namespace {

// ---- menu rows, labels and scroll buttons

TEST_F(ToolbarsLookTest, MenuLabelFillsAndEtchesItsBottom)
{
    DibCanvas canvas(20, 12, kSentinel);
    EXPECT_EQ(g_globalData.m_clrBtnText, m_look.OnDrawMenuLabel(&canvas.DC(), CRect(0, 0, 20, 12)));
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(10, 5));
    // The rectangle is 12 high, so the etched line takes its last two rows, 10 and 11, with the
    // shadow above the light.
    EXPECT_EQ(g_globalData.m_clrBtnShadow, canvas.Pixel(10, 10));
    EXPECT_EQ(g_globalData.m_clrBtnHilite, canvas.Pixel(10, 11));
}

TEST_F(ToolbarsLookTest, MenuItemSplitLineIsSunkenAtTheLeftEdge)
{
    for (BOOL bFlag : {FALSE, TRUE}) {
        SCOPED_TRACE(bFlag);
        DibCanvas canvas(20, 20, kSentinel);
        // The row's rectangle starts at x = 10 but the line covers columns 9 and 10, so its dark
        // half lies just outside the rectangle that is passed in.
        m_look.OnDrawMenuItemSplitLine(&canvas.DC(), nullptr, CRect(10, 0, 20, 20), bFlag);
        // The flag sets how far the line stops short of the row's ends. With FALSE the line covers
        // rows 4 to 15, so rows 3 and 16 are blank; with TRUE it covers rows 1 to 18.
        const int nInset = bFlag ? 1 : 4;
        EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(9, 10));
        EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(10, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(8, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(11, 10));
        EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(9, nInset));
        EXPECT_EQ(kSentinel, canvas.Pixel(9, nInset - 1));
        EXPECT_EQ(kSentinel, canvas.Pixel(10, 20 - nInset));
    }
}

TEST_F(ToolbarsLookTest, MenuItemBorderPutsTheArrowAtTheRightEnd)
{
    PrepareGlyphs();
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    const CRect rect(0, 0, 40, 20);
    for (BOOL bHighlighted : {FALSE, TRUE}) {
        SCOPED_TRACE(bHighlighted);
        DibCanvas canvas(40, 20, kSentinel);
        m_look.OnDrawMenuItemBorder(&canvas.DC(), rect, bHighlighted);
        DibCanvas reference(40, 20, kSentinel);
        // The arrow's box is as wide as the glyph set says and as high as the row, so the expected
        // positions follow the glyph size instead of being fixed numbers.
        const CRect rectGlyph(rect.right - sizeGlyph.cx, rect.top, rect.right, rect.bottom);
        MenuGlyphSet::Draw(&reference.DC(), MenuGlyphSet::IdArrowRightLarge, rectGlyph,
                           bHighlighted ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack);
        // Only the arrow's box is compared, because the reference does not contain the separating
        // line to its left.
        EXPECT_TRUE(SameArea(canvas, reference, rectGlyph));
        // the sunken line two to three pixels left of the glyph
        const int x = rectGlyph.left - 3;
        EXPECT_EQ(g_globalData.m_clrBtnShadow, canvas.Pixel(x, 10));
        EXPECT_EQ(g_globalData.m_clrBtnHilite, canvas.Pixel(x + 1, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(x - 1, 10));
        EXPECT_EQ(kSentinel, canvas.Pixel(x, 1)) << "shrunk by two";
        EXPECT_EQ(g_globalData.m_clrBtnShadow, canvas.Pixel(x, 2));
    }
}

TEST_F(ToolbarsLookTest, MenuScrollButtonFillsAboveItsRectangle)
{
    PrepareGlyphs();
    for (BOOL bHighlighted : {FALSE, TRUE}) {
        SCOPED_TRACE(bHighlighted);
        DibCanvas canvas(20, 20, kSentinel);
        m_look.OnDrawMenuScrollButton(&canvas.DC(), CRect(2, 4, 18, 16), TRUE, bHighlighted, FALSE);
        // The rectangle begins at row 4 but the fill begins at row 2. It grows at the top alone:
        // row 16, just below the rectangle, stays untouched.
        EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(10, 2)) << "two pixels above";
        EXPECT_EQ(kSentinel, canvas.Pixel(10, 1));
        EXPECT_EQ(kSentinel, canvas.Pixel(10, 16));
        // The highlighted button gets a raised frame in columns 2 and 17; without the highlight
        // those columns show the plain fill.
        EXPECT_EQ(bHighlighted ? g_globalData.m_clrBarHilite : g_globalData.m_clrBarFace, canvas.Pixel(2, 10));
        EXPECT_EQ(bHighlighted ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarFace, canvas.Pixel(17, 10));
        // The background is the bar face, matching the button's own fill, and the comparison stays
        // one pixel inside the rectangle so that the highlight frame does not count.
        DibCanvas reference(20, 20, g_globalData.m_clrBarFace);
        MenuGlyphSet::Draw(&reference.DC(), MenuGlyphSet::IdArrowDown, CRect(2, 4, 18, 16));
        EXPECT_TRUE(SameArea(canvas, reference, CRect(3, 5, 17, 15)));
    }
}

TEST_F(ToolbarsLookTest, TearOffCaptionInsideABarFaceFrame)
{
    for (BOOL bActive : {FALSE, TRUE}) {
        DibCanvas canvas(20, 10, kSentinel);
        m_look.OnDrawTearOffCaption(&canvas.DC(), CRect(0, 0, 20, 10), bActive);
        // The frame is wider at the side than at the top: column 1 is still bar face and the
        // caption colour starts at column 2, while above it row 0 is the frame and row 1 already
        // the caption.
        EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(1, 5));
        EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(10, 0));
        EXPECT_EQ(bActive ? g_globalData.m_clrActiveCaption : g_globalData.m_clrInactiveCaption,
                  canvas.Pixel(2, 5));
        EXPECT_EQ(bActive ? g_globalData.m_clrActiveCaption : g_globalData.m_clrInactiveCaption,
                  canvas.Pixel(10, 1));
    }
}

// ---- expand button and status pin

TEST_F(ToolbarsLookTest, ClassicExpandButtonColours)
{
    PrepareGlyphs();
    // With the theme handles closed the button cannot be drawn by the visual style, so the classic
    // colours in the table apply on any system theme.
    m_look.CloseThemeHandles();
    // Hot matters together with highlighted: it darkens the outline and changes the fill. Under
    // high contrast the outline is dark whether hot or not, and hot changes the fill alone.
    struct {
        const char* pszName;
        BOOL bHot;
        BOOL bHighlighted;
        BOOL bHighContrast;
        COLORREF CZaraGlobalData::*pclrFill;
        COLORREF CZaraGlobalData::*pclrLine;
    } cases[] = {
        {"plain", FALSE, FALSE, FALSE, &CZaraGlobalData::m_clrBarFace, &CZaraGlobalData::m_clrBarShadow},
        {"highlighted", FALSE, TRUE, FALSE, &CZaraGlobalData::m_clrBarHilite, &CZaraGlobalData::m_clrBarShadow},
        {"highlighted and hot", TRUE, TRUE, FALSE, &CZaraGlobalData::m_clrBarLight,
         &CZaraGlobalData::m_clrBarDkShadow},
        {"high contrast", FALSE, TRUE, TRUE, &CZaraGlobalData::m_clrWindow, &CZaraGlobalData::m_clrBarDkShadow},
        {"high contrast, hot", TRUE, TRUE, TRUE, &CZaraGlobalData::m_clrHilite,
         &CZaraGlobalData::m_clrBarDkShadow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        g_globalData.m_bIsBlackHighContrast = c.bHighContrast;
        DibCanvas canvas(24, 24, kSentinel);
        m_look.OnDrawExpandButton(&canvas.DC(), CRect(2, 2, 22, 22), FALSE, c.bHot, FALSE, c.bHighlighted);
        EXPECT_EQ(g_globalData.*c.pclrFill, canvas.Pixel(5, 12)) << "inside the ellipse, left of the glyph";
        // the outline is smoothed: near its colour where it crosses the axis
        EXPECT_TRUE(DibCanvas::Near(g_globalData.*c.pclrLine, canvas.Pixel(2, 12), 8))
            << std::hex << canvas.Pixel(2, 12);
        // The ellipse has its centre at (12, 12) and a radius of 10. This pixel is 9 away on both
        // axes, nearly 13 in a straight line, so it lies outside.
        EXPECT_EQ(kSentinel, canvas.Pixel(3, 3)) << "outside the ellipse";
    }
}

TEST_F(ToolbarsLookTest, StatusPinColours)
{
    // The grayed colour is copied from g_globalData while the table is built, which works because
    // the loop changes nothing there except the colour depth. Disabled wins at either depth; the
    // fixed greens apply to an enabled pin.
    struct {
        const char* pszName;
        BOOL bDisabled;
        int nBitsPerPixel;
        COLORREF clrFill;
    } cases[] = {
        {"enabled", FALSE, 32, RGB(160, 208, 128)},
        {"disabled", TRUE, 32, g_globalData.m_clrGrayedText},
        {"low colour", FALSE, 8, RGB(0, 127, 0)},
        {"low colour, disabled", TRUE, 8, g_globalData.m_clrGrayedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        g_globalData.m_nBitsPerPixel = c.nBitsPerPixel;
        DibCanvas canvas(30, 30, kSentinel);
        m_look.OnDrawRibbonButtonStatePin(&canvas.DC(), CRect(0, 0, 30, 30), c.bDisabled);
        EXPECT_EQ(c.clrFill, canvas.Pixel(15, 15));
        // 11 by 11 around the centre (15, 15)
        EXPECT_NE(kSentinel, canvas.Pixel(11, 15));
        // Eleven pixels around 15 run from 10 to 20, so 9 and 21 are the first ones outside.
        EXPECT_EQ(kSentinel, canvas.Pixel(9, 15));
        EXPECT_EQ(kSentinel, canvas.Pixel(15, 9));
        EXPECT_EQ(kSentinel, canvas.Pixel(21, 15));
    }
}

// ---- combo edit area, edit border

TEST_F(ToolbarsLookTest, ComboEditAreaAndEditBorder)
{
    DibCanvas enabled(20, 20, kSentinel);
    m_look.OnFillComboBoxEditArea(&enabled.DC(), CRect(2, 2, 18, 18), FALSE, FALSE, FALSE, nullptr);
    EXPECT_EQ(g_globalData.m_clrWindow, enabled.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrWindow, enabled.Pixel(10, 10));

    DibCanvas disabled(20, 20, kSentinel);
    m_look.OnFillComboBoxEditArea(&disabled.DC(), CRect(2, 2, 18, 18), TRUE, FALSE, FALSE, nullptr);
    // The disabled area has a light outline around a button-face inside. The enabled one is a
    // plain fill, so its edge and middle share the window colour.
    EXPECT_EQ(g_globalData.m_clrBarHilite, disabled.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBtnFace, disabled.Pixel(10, 10));

    DibCanvas idle(20, 20, kSentinel);
    m_look.OnDrawEditBorder(&idle.DC(), CRect(2, 2, 18, 18), FALSE, FALSE, nullptr);
    EXPECT_EQ(0, idle.CountNot(kSentinel, 0));
    DibCanvas hot(20, 20, kSentinel);
    m_look.OnDrawEditBorder(&hot.DC(), CRect(2, 2, 18, 18), FALSE, TRUE, nullptr);
    DibCanvas reference(20, 20, kSentinel);
    // DrawEdge takes a rectangle it may modify, so it gets a variable of its own rather than a
    // temporary.
    CRect rectEdge(2, 2, 18, 18);
    reference.DC().DrawEdge(rectEdge, EDGE_SUNKEN, BF_RECT);
    EXPECT_TRUE(SameArea(hot, reference, CRect(0, 0, 20, 20)));
    // The match above would also hold if neither canvas had been painted, so the highlighted
    // border must be visible.
    EXPECT_NE(0, hot.CountNot(kSentinel, 0));
}

}  // namespace

}  // namespace toolbars_look_test_unit
