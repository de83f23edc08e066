// The flat look's stand-alone controls, drawn into DIB sections: push
// buttons by state, spin parts, the date drop button, list and combo items,
// the calculator, the calendar's highlight and grid details.

#include "../../../ui/grid/ZaraGridColorData.h"
#include "BarsToolbarsTestSupport.h"
#include "CZaraVisualManagerXP.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "CZaraDrawManager.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraColorMath.h"
#include "ZaraLookControlsTable.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace lookxp_controls_test_unit {

using namespace look_test;

namespace {

using ScopedControls = ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable>;

// What the test push button answers.
struct PushButtonState {
    BOOL bDisabled = FALSE;
    BOOL bPressed = FALSE;
    BOOL bHot = FALSE;
    BOOL bChecked = FALSE;
    BOOL bDefault = FALSE;
    BOOL bOnGlass = FALSE;
};
PushButtonState s_button;

zara::LookControlsTable PushButtonTable()
{
    zara::LookControlsTable table;
    table.pfnIsButtonDisabled = [](CZaraButton*) { return s_button.bDisabled; };
    table.pfnIsButtonPressed = [](CZaraButton*) { return s_button.bPressed; };
    table.pfnIsButtonHot = [](CZaraButton*) { return s_button.bHot; };
    table.pfnIsButtonChecked = [](CZaraButton*) { return s_button.bChecked; };
    table.pfnIsDefaultButton = [](CZaraButton*, BOOL) { return s_button.bDefault; };
    table.pfnIsButtonOnGlass = [](CZaraButton*) { return s_button.bOnGlass; };
    return table;
}

class LookXPControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nBits = g_globalData.m_nBitsPerPixel;
        g_globalData.m_nBitsPerPixel = 32;
        m_vm.OnUpdateSystemColors();
        s_button = PushButtonState();
    }
    void TearDown() override { g_globalData.m_nBitsPerPixel = m_nBits; }

    DistinctColors m_colors;
    CZaraVisualManagerXP m_vm{TRUE};
    int m_nBits = 32;
};

}  // namespace

// Disabled, pressed, hot, default and plain push buttons, and the text
// colour that turns white on a dark fill.
TEST_F(LookXPControls, PushButtonsByState)
{
    const zara::LookControlsTable table = PushButtonTable();
    ScopedControls scoped(table);
    CZaraButton* pButton = reinterpret_cast<CZaraButton*>(&s_button);  // only passed through
    const CRect rect(0, 0, 30, 20);
    const CZaraGlobalData& g = g_globalData;
    const struct {
        PushButtonState state;
        COLORREF clrInside, clrFrame;
    } cases[] = {
        {{TRUE, FALSE, FALSE, FALSE, FALSE}, g.m_clrBarFace, g.m_clrBarShadow},
        {{FALSE, TRUE, TRUE, FALSE, FALSE}, m_vm.m_clrHighlightDn, m_vm.m_clrHighlightDn},
        {{FALSE, FALSE, FALSE, TRUE, FALSE}, m_vm.m_clrHighlightDn, m_vm.m_clrHighlightDn},
        {{FALSE, FALSE, TRUE, FALSE, FALSE}, m_vm.m_clrHighlight, m_vm.m_clrHighlight},
        {{FALSE, FALSE, FALSE, FALSE, TRUE}, g.m_clrBarFace, m_vm.m_clrMenuItemBorder},
        {{FALSE, FALSE, FALSE, FALSE, FALSE}, g.m_clrBarFace, g.m_clrBarDkShadow},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        SCOPED_TRACE(i);
        s_button = cases[i].state;
        DibCanvas canvas(30, 20, kSentinel);
        COLORREF clrText = RGB(1, 2, 3);
        EXPECT_TRUE(m_vm.OnDrawPushButton(&canvas.DC(), rect, pButton, clrText));
        EXPECT_TRUE(IsFrame(canvas, rect, cases[i].clrFrame, cases[i].clrFrame));
        EXPECT_TRUE(AllColor(canvas, CRect(1, 1, 29, 19), cases[i].clrInside));
        // Bar face (200,190,180) and the mixed highlights are light: the
        // caller's text colour stays.
        EXPECT_EQ(RGB(1, 2, 3), clrText);
    }
    EXPECT_FALSE(m_vm.IsDefaultPushButtonBorder(pButton));

    s_button = PushButtonState();
    s_button.bHot = TRUE;
    m_vm.m_clrHighlight = RGB(200, 128, 200);
    m_vm.m_brHighlight.DeleteObject();
    m_vm.m_brHighlight.CreateSolidBrush(m_vm.m_clrHighlight);
    DibCanvas canvas(30, 20, kSentinel);
    COLORREF clrText = RGB(1, 2, 3);
    m_vm.OnDrawPushButton(&canvas.DC(), rect, pButton, clrText);
    EXPECT_EQ(RGB(255, 255, 255), clrText);
}

// A button marked as on glass draws opaque pixels (GDI leaves the alpha at 0)
// and leaves the drawing-on-glass flag as it found it.
TEST_F(LookXPControls, PushButtonOnGlassKeepsItsAlpha)
{
    const zara::LookControlsTable table = PushButtonTable();
    ScopedControls scoped(table);
    CZaraButton* pButton = reinterpret_cast<CZaraButton*>(&s_button);  // only passed through
    const CRect rect(0, 0, 30, 20);
    for (BOOL bOnGlass : {FALSE, TRUE}) {
        SCOPED_TRACE(bOnGlass ? "on glass" : "not on glass");
        s_button.bOnGlass = bOnGlass;
        DibCanvas canvas(30, 20, kSentinel);
        COLORREF clrText = 0;
        EXPECT_TRUE(m_vm.OnDrawPushButton(&canvas.DC(), rect, pButton, clrText));
        EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(0, 0));
        EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(5, 5));
        EXPECT_EQ(bOnGlass ? 0xFFu : 0u, canvas.Raw(0, 0) >> 24);
        EXPECT_FALSE(CZaraToolBarImages::s_bIsDrawOnGlass);
    }
}

// State bits 1 | 8: the upper part pressed, the lower part hot and the only
// one framed.
TEST_F(LookXPControls, SpinPartsPressedAndHot)
{
    const CRect rect(0, 0, 16, 20);
    DibCanvas canvas(16, 20, kSentinel);
    m_vm.OnDrawSpinButtons(&canvas.DC(), rect, 1 | 8, FALSE, nullptr);
    EXPECT_EQ(m_vm.m_clrHighlightDn, canvas.Pixel(1, 1));
    EXPECT_EQ(m_vm.m_clrHighlightDn, canvas.Pixel(0, 0));
    EXPECT_TRUE(IsFrame(canvas, CRect(0, 10, 16, 20), m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(m_vm.m_clrHighlight, canvas.Pixel(1, 11));

    // At rest both parts show the face framed in the bar highlight.
    canvas.Fill(kSentinel);
    m_vm.OnDrawSpinButtons(&canvas.DC(), rect, 0, FALSE, nullptr);
    EXPECT_TRUE(IsFrame(canvas, CRect(0, 0, 16, 10), g_globalData.m_clrBarHilite, g_globalData.m_clrBarHilite));
    EXPECT_TRUE(IsFrame(canvas, CRect(0, 10, 16, 20), g_globalData.m_clrBarHilite, g_globalData.m_clrBarHilite));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(1, 1));
}

// The date drop button pressed but not hot is filled pressed and not framed.
TEST_F(LookXPControls, DateDropButtonFramedOnlyWhenHot)
{
    const CRect rect(0, 0, 16, 20);
    DibCanvas canvas(16, 20, kSentinel);
    m_vm.OnDrawDateTimeDropButton(&canvas.DC(), rect, FALSE, TRUE, FALSE, nullptr);
    EXPECT_EQ(m_vm.m_clrHighlightDn, canvas.Pixel(0, 0));
    EXPECT_EQ(0, CountColor(canvas, rect, m_vm.m_clrMenuItemBorder));
    m_vm.OnDrawDateTimeDropButton(&canvas.DC(), rect, FALSE, FALSE, TRUE, nullptr);
    EXPECT_TRUE(IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
}

// List and combo items take the highlight colours by state and are framed;
// an idle combo item is the window colour.
TEST_F(LookXPControls, ListAndComboItems)
{
    const CRect rect(0, 0, 30, 14);
    DibCanvas canvas(30, 14, kSentinel);
    EXPECT_EQ(g_globalData.m_clrBtnText,
              m_vm.OnFillListBoxSelectedItem(&canvas.DC(), nullptr, 0, rect, TRUE, TRUE));
    EXPECT_EQ(m_vm.m_clrHighlightDn, canvas.Pixel(5, 5));
    EXPECT_TRUE(IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    m_vm.OnFillListBoxSelectedItem(&canvas.DC(), nullptr, 0, rect, FALSE, TRUE);
    EXPECT_EQ(m_vm.m_clrHighlightChecked, canvas.Pixel(5, 5));

    // The list box enables its items one by one: item 3 of this one is off.
    zara::LookControlsTable table;
    table.pfnIsListBoxItemEnabled = [](CWnd*, int nItem) -> BOOL { return nItem != 3; };
    ScopedControls scoped(table);
    CWnd list;  // only passed through
    for (int nItem : {2, 3}) {
        SCOPED_TRACE(nItem);
        canvas.Fill(kSentinel);
        const COLORREF clrText = m_vm.OnFillListBoxSelectedItem(&canvas.DC(), &list, nItem, rect, TRUE, TRUE);
        EXPECT_EQ(nItem == 3 ? g_globalData.m_clrGrayedText : g_globalData.m_clrBtnText, clrText);
        EXPECT_EQ(nItem == 3 ? g_globalData.m_clrBarLight : m_vm.m_clrHighlightDn, canvas.Pixel(5, 5));
    }

    canvas.Fill(kSentinel);
    EXPECT_EQ(g_globalData.m_clrWindowText, m_vm.OnFillComboBoxItem(&canvas.DC(), nullptr, 0, rect, FALSE, FALSE));
    EXPECT_TRUE(AllColor(canvas, rect, g_globalData.m_clrWindow));
    EXPECT_EQ(g_globalData.m_clrBtnText, m_vm.OnFillComboBoxItem(&canvas.DC(), nullptr, 0, rect, TRUE, FALSE));
    EXPECT_EQ(m_vm.m_clrHighlight, canvas.Pixel(5, 5));
    EXPECT_TRUE(IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
}

// Calculator keys and display, the calendar's highlight colour and the
// grid's sort corner.
TEST_F(LookXPControls, CalculatorCalendarAndGridDetails)
{
    const CRect rect(0, 0, 20, 20);
    DibCanvas canvas(20, 20, kSentinel);
    EXPECT_TRUE(m_vm.OnFillCalculatorButton(&canvas.DC(), rect, nullptr, CZaraVisualManager::BtnStatePressed));
    EXPECT_EQ(m_vm.m_clrHighlightDn, canvas.Pixel(5, 5));
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.DC().GetTextColor());
    EXPECT_TRUE(IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_TRUE(m_vm.OnDrawCalculatorDisplay(&canvas.DC(), rect, CString(), FALSE, nullptr));
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(5, 5));

    ZaraCalendarColors colors;
    m_vm.GetCalendarColors(nullptr, colors);
    EXPECT_EQ(m_vm.m_clrHighlight, colors.clr[2]);
    EXPECT_EQ(g_globalData.m_clrBtnFace, colors.clr[0]);

    canvas.Fill(kSentinel);
    m_vm.OnDrawGridSortArrow(nullptr, &canvas.DC(), CRect(0, 0, 20, 20));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(18, 18));
    EXPECT_EQ(kSentinel, canvas.Pixel(1, 1));
    EXPECT_EQ(kSentinel, canvas.Pixel(18, 1));
}

// A selected appointment: the highlight one pixel in with the item border
// along its bottom; the close glyph button's box is twice the glyph, hot
// boxes framed in the dark shadow.
TEST_F(LookXPControls, AppointmentsAndCloseGlyphButtons)
{
    DibCanvas canvas(40, 20, kSentinel);
    EXPECT_EQ(g_globalData.m_clrBtnText,
              m_vm.OnDrawPlannerAppointment(&canvas.DC(), nullptr, CRect(0, 0, 40, 20), TRUE, FALSE));
    EXPECT_EQ(m_vm.m_clrHighlight, canvas.Pixel(20, 10));
    EXPECT_TRUE(AllColor(canvas, CRect(1, 19, 39, 20), m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(kSentinel, canvas.Pixel(0, 10));

    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    DibCanvas button(60, 60, kSentinel);
    m_vm.OnDrawCloseGlyphButton(&button.DC(), nullptr, CRect(0, 0, 60, 60), TRUE, FALSE);
    const CRect rectBox(CPoint(30 - sizeGlyph.cx, 30 - sizeGlyph.cy), CSize(2 * sizeGlyph.cx, 2 * sizeGlyph.cy));
    EXPECT_EQ(rectBox, BoundsNot(button, kSentinel));
    EXPECT_TRUE(IsFrame(button, rectBox, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow));
    EXPECT_EQ(m_vm.m_clrHighlight, button.Pixel(rectBox.left + 1, rectBox.top + 1));
}

// At rest the close glyph takes the state of the face its control is drawn
// in: the bar face in the look's style, else the button face (black here,
// so that the two faces ask for glyphs of different colours).
TEST_F(LookXPControls, ACloseGlyphAtRestStandsOnItsControlsFace)
{
    const ScopedValue<COLORREF> btnFace(g_globalData.m_clrBtnFace, RGB(0, 0, 0));
    ASSERT_FALSE(CZaraDrawManager::IsDarkColor(g_globalData.m_clrBarFace));
    looks_test::StandInWnd lookControl("CZaraEdit");
    lookControl.SetVisualManagerStyle(TRUE);
    looks_test::StandInWnd plainControl("CZaraEdit");
    const struct {
        CWnd* pControl;
        COLORREF clrGlyph;
        COLORREF clrNot;
    } cases[] = {
        {&lookControl, RGB(0, 0, 0), RGB(255, 255, 255)},
        {&plainControl, RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pControl == &lookControl ? "look style" : "plain");
        DibCanvas button(60, 60, RGB(128, 128, 128));
        m_vm.OnDrawCloseGlyphButton(&button.DC(), c.pControl, CRect(0, 0, 60, 60), FALSE, FALSE);
        EXPECT_GT(CountColor(button, CRect(0, 0, 60, 60), c.clrGlyph), 0);
        EXPECT_EQ(0, CountColor(button, CRect(0, 0, 60, 60), c.clrNot));
    }
}

// The control colours follow the control's style; the grid scheme takes the
// bar, menu and highlight colours, its selection text by the highlight's
// lightness; a selected column-chooser item is filled with the highlight.
TEST_F(LookXPControls, ControlColoursGridSchemeAndColumnChooser)
{
    looks_test::StandInWnd lookControl("CZaraEdit");
    lookControl.SetVisualManagerStyle(TRUE);
    looks_test::StandInWnd plainControl("CZaraEdit");
    EXPECT_EQ(ScaleColorPercent(g_globalData.m_clrBarFace, 94), m_vm.GetControlFaceColor(&lookControl));
    EXPECT_EQ(ScaleColorPercent(g_globalData.m_clrBtnFace, 94), m_vm.GetControlFaceColor(&plainControl));
    EXPECT_EQ(g_globalData.m_clrBarShadow, m_vm.GetControlShadowColor(&lookControl));
    EXPECT_EQ(g_globalData.m_clrBtnShadow, m_vm.GetControlShadowColor(&plainControl));

    const struct {
        COLORREF clrHighlight;
        COLORREF clrSelText;
    } selections[] = {{RGB(101, 101, 101), RGB(0, 0, 0)}, {RGB(100, 180, 180), RGB(255, 255, 255)}};
    for (const auto& s : selections) {
        m_vm.m_clrHighlight = s.clrHighlight;
        ZaraGridColorData theme;
        EXPECT_TRUE(m_vm.OnSetGridColorTheme(nullptr, theme));
        EXPECT_EQ(m_vm.m_clrBarBackground, theme.m_EvenColors.m_clrBackground);
        EXPECT_EQ(m_vm.m_clrMenuBackground, theme.m_OddColors.m_clrBackground);
        EXPECT_EQ(m_vm.GetGridLeftOffsetColor(nullptr), theme.m_GroupColors.m_clrBackground);
        EXPECT_EQ(g_globalData.m_clrBarText, theme.m_GroupColors.m_clrText);
        EXPECT_EQ(s.clrHighlight, theme.m_SelColors.m_clrBackground);
        EXPECT_EQ(s.clrSelText, theme.m_SelColors.m_clrText);
        EXPECT_EQ(m_vm.m_clrMenuItemBorder, theme.m_SelColors.m_clrBorder);
    }
    m_vm.OnUpdateSystemColors();

    DibCanvas canvas(40, 20, look_test::kSentinel);
    EXPECT_EQ((COLORREF)-1, m_vm.OnDrawGridColumnChooserItem(nullptr, &canvas.DC(), CRect(0, 0, 40, 20), FALSE));
    EXPECT_NE(look_test::BrushColor(m_vm.m_brHighlight), canvas.Pixel(20, 10));
    EXPECT_EQ(m_vm.GetHighlightedMenuItemTextColor(nullptr),
              m_vm.OnDrawGridColumnChooserItem(nullptr, &canvas.DC(), CRect(0, 0, 40, 20), TRUE));
    EXPECT_EQ(look_test::BrushColor(m_vm.m_brHighlight), canvas.Pixel(20, 10));
}

// Browse and clear buttons, the hot items of custom-drawn controls (no
// toolbar theme: the fixed outlines and gradients) and the sort corner,
// each drawn once into a 40 x 20 canvas and probed.
TEST_F(LookXPControls, EditButtonsHotItemsAndSortCornerDrawnByState)
{
    static BOOL s_bBoxed, s_bClearHot, s_bClearPushed;
    zara::LookControlsTable table;
    table.pfnIsEditBrowseBoxed = [](CZaraEdit*) { return s_bBoxed; };
    table.pfnIsClearButtonHot = [](CWnd*) { return s_bClearHot; };
    table.pfnIsClearButtonPushed = [](CWnd*) { return s_bClearPushed; };
    ScopedControls scoped(table);
    m_vm.CloseThemeHandles();
    CZaraEdit* pEdit = reinterpret_cast<CZaraEdit*>(&s_bBoxed);  // only passed through
    const CZaraGlobalData& g = g_globalData;
    const CRect rect(2, 2, 30, 16);
    auto browse = [this, pEdit, rect](CZaraVisualManager::ButtonState state, BOOL bBoxed) {
        return [this, pEdit, rect, state, bBoxed](CDC* pDC) {
            s_bBoxed = bBoxed;
            COLORREF clrText = RGB(1, 2, 3);
            EXPECT_TRUE(m_vm.OnDrawBrowseButton(pDC, rect, pEdit, state, clrText));
            EXPECT_EQ(state == CZaraVisualManager::BtnStatePressed && bBoxed ? g_globalData.m_clrWindow : RGB(1, 2, 3),
                      clrText);
        };
    };
    auto clear = [this, rect](BOOL bHot, BOOL bPushed) {
        return [this, rect, bHot, bPushed](CDC* pDC) {
            s_bClearHot = bHot;
            s_bClearPushed = bPushed;
            m_vm.OnDrawEditClearButton(pDC, nullptr, rect);
        };
    };
    auto hot = [this, rect](UINT uiState, COLORREF clr, int nWhich) {
        return [this, rect, uiState, clr, nWhich](CDC* pDC) {
            if (nWhich == 0)
                m_vm.OnFillHotItemBackground(pDC, nullptr, rect, uiState, clr);
            else if (nWhich == 1)
                m_vm.OnFillHotItemBackgroundAlt(pDC, nullptr, rect, uiState, clr);
            else
                m_vm.OnFillHotItemFrame(pDC, nullptr, rect, uiState, clr);
        };
    };
    auto sortArrow = [this](BOOL bHighlighted) {
        return [this, bHighlighted](CDC* pDC) {
            m_vm.OnDrawGridSortArrow(nullptr, pDC, CRect(0, 0, 20, 20), FALSE, bHighlighted);
        };
    };
    const std::vector<PixelCase> cases = {
        // a boxed (look-style) edit: hot and pressed frames reach one pixel over the top, right and bottom
        {"browse pressed", browse(CZaraVisualManager::BtnStatePressed, TRUE),
         {{{10, 8}, m_vm.m_clrHighlightDn}, {{10, 1}, m_vm.m_clrMenuItemBorder}, {{30, 8}, m_vm.m_clrMenuItemBorder},
          {{10, 16}, m_vm.m_clrMenuItemBorder}, {{2, 8}, m_vm.m_clrMenuItemBorder}}},
        {"browse hot", browse(CZaraVisualManager::BtnStateHighlighted, TRUE),
         {{{10, 8}, m_vm.m_clrHighlight}, {{30, 8}, m_vm.m_clrMenuItemBorder}}},
        {"browse at rest", browse(CZaraVisualManager::BtnStateRegular, TRUE),
         {{{10, 8}, g.m_clrBarFace}, {{2, 8}, g.m_clrBarHilite}, {{29, 8}, g.m_clrBarHilite}, {{30, 8}, kSentinel}}},
        // a plain edit keeps the default look's button-face button with its dark frame
        {"browse plain edit", browse(CZaraVisualManager::BtnStateHighlighted, FALSE),
         {{{10, 8}, g.m_clrBtnFace}, {{30, 8}, g.m_clrBtnDkShadow}}},
        {"clear pushed", clear(TRUE, TRUE),
         {{{10, 8}, m_vm.m_clrHighlightDn}, {{2, 8}, m_vm.m_clrMenuItemBorder}, {{29, 15}, m_vm.m_clrMenuItemBorder}}},
        {"clear hot", clear(TRUE, FALSE), {{{10, 8}, m_vm.m_clrHighlight}, {{2, 8}, m_vm.m_clrMenuItemBorder}}},
        // at rest a vertical gradient from the bar highlight at the top to the bar face at the bottom
        {"clear at rest", clear(FALSE, FALSE), {{{2, 2}, g.m_clrBarHilite}, {{29, 15}, g.m_clrBarFace}}},
        // selected: two bordered rings inside the outline, the rows gradient inside
        {"hot item selected", hot(0x1, (COLORREF)-1, 0),
         {{{2, 8}, RGB(44, 98, 139)}, {{30, 8}, RGB(44, 98, 139)}, {{10, 1}, RGB(44, 98, 139)},
          {{3, 2}, RGB(90, 120, 138)}, {{5, 4}, RGB(194, 228, 246)}}},
        {"hot item hot", hot(0x40, (COLORREF)-1, 0),
         {{{2, 8}, RGB(60, 127, 177)}, {{10, 2}, RGB(250, 253, 254)}, {{10, 15}, RGB(232, 245, 252)}}},
        {"hot item other side", hot(0x800, (COLORREF)-1, 2),
         {{{2, 8}, RGB(142, 143, 143)}, {{10, 2}, RGB(252, 252, 252)}}},
        // the alternative fill shows the other side's hot state as hot
        {"hot item alt", hot(0x800, (COLORREF)-1, 1), {{{2, 8}, RGB(60, 127, 177)}}},
        {"hot item own colour", hot(0x40, RGB(9, 9, 9), 0), {{{2, 8}, kSentinel}, {{10, 8}, kSentinel}}},
        {"hot item normal", hot(0, (COLORREF)-1, 0), {{{2, 8}, kSentinel}, {{10, 8}, kSentinel}}},
        {"sort corner", sortArrow(FALSE), {{{18, 18}, g.m_clrBarShadow}, {{1, 1}, kSentinel}, {{18, 1}, kSentinel}}},
        {"sort corner highlighted", sortArrow(TRUE), {{{18, 18}, m_vm.m_clrHighlightDn}, {{18, 1}, kSentinel}}},
    };
    CheckPixelCases(cases, CSize(40, 20), kSentinel, 4);  // the gradient's ends round
}

}  // namespace lookxp_controls_test_unit
