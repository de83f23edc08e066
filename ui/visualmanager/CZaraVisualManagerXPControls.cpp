// The flat look's stand-alone controls: push buttons, spin buttons, the
// date drop button, list and combo items, the calculator, the calendar's
// highlight, grid details and planner working hours.

#include "CZaraVisualManagerXP.h"

#include "../grid/ZaraGridColorData.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "CZaraWnd.h"
#include "MenuGlyphSet.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"

#include <algorithm>

namespace look_xp_controls {

// The helpers below ask this at each call, so one static flag shared with the toolbar images
// decides whether a shape goes through CZaraDrawManager or plain GDI. GlassScope changes that flag
// for the length of a scope.
BOOL OnGlass()
{
    return CZaraToolBarImages::s_bIsDrawOnGlass;
}

// Sets the drawing-on-glass flag while it lives when asked to, and puts the
// previous value back.
class GlassScope {
public:
    // Passing FALSE does not switch the flag off; it leaves whatever an outer scope has set. The
    // old value is saved before the change, so nested scopes unwind correctly as long as they end
    // in reverse order, which local objects do.
    explicit GlassScope(BOOL bOnGlass) : m_bSaved(CZaraToolBarImages::s_bIsDrawOnGlass)
    {
        if (bOnGlass)
            CZaraToolBarImages::s_bIsDrawOnGlass = TRUE;
    }
    ~GlassScope() { CZaraToolBarImages::s_bIsDrawOnGlass = m_bSaved; }
    // A copy would write its saved value back a second time, perhaps after another scope has
    // changed the flag, so copying is ruled out.
    GlassScope(const GlassScope&) = delete;
    GlassScope& operator=(const GlassScope&) = delete;

private:
    BOOL m_bSaved;
};

// A fill framed in one colour (one draw-manager rectangle on glass).
void FillFramed(CDC* pDC, const CRect& rect, COLORREF clrFill, COLORREF clrFrame)
{
    if (OnGlass()) {
        CZaraDrawManager(*pDC).DrawRect(rect, clrFill, clrFrame);
        return;
    }
    // The fill has to come first: Draw3dRect paints its one-pixel edge inside the same rectangle,
    // and a later fill would cover it.
    pDC->FillSolidRect(rect, clrFill);
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

// Draws the outline alone. On glass the draw manager gets -1 in the fill's place, to match
// Draw3dRect, which leaves the interior as it was.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (OnGlass())
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

}  // namespace look_xp_controls

// ---- buttons and small controls

BOOL CZaraVisualManagerXP::OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText)
{
    // One background is picked in the order disabled, pressed or checked, hot or focused, then
    // plain, so a disabled button that is also checked still looks disabled. The result is FALSE
    // only when there is no device context.
    if (pDC == nullptr)
        return FALSE;
    CWnd* pWnd = zara::look::ButtonWnd(pButton);
    const BOOL bDisabled = zara::look::IsButtonDisabled(pButton);
    // Focus counts only for a button with a window handle, and only when the button itself holds
    // it; focus on one of its child windows does not light it.
    const BOOL bFocused = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && CWnd::GetFocus() == pWnd;
    const BOOL bHot = zara::look::IsButtonHot(pButton);
    // A press shows only while the button is also hot. When the pointer is dragged off a held
    // button, it drops back to the focused or plain look.
    const BOOL bPushed = zara::look::IsButtonPressed(pButton) && bHot;
    const BOOL bChecked = zara::look::IsButtonChecked(pButton);
    const BOOL bDefault = zara::look::IsDefaultButton(pButton, TRUE);
    const CZaraGlobalData& g = g_globalData;
    // A button on glass draws through the draw manager so that it keeps its alpha.
    const look_xp_controls::GlassScope glass(pButton != nullptr &&
                                             zara::look::Ask(zara::LookControls().pfnIsButtonOnGlass, FALSE, pButton));

    // This must follow whatever background is painted below, because the text colour is worked out
    // from it and not from the pixels. Disabled and plain buttons keep the bar face.
    COLORREF clrFace = g.m_clrBarFace;
    if (bDisabled)
        look_xp_controls::FillFramed(pDC, rect, g.m_clrBarFace, g.m_clrBarShadow);
    else if (bPushed || bChecked) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, nullptr);
        clrFace = m_clrHighlightDn;
    } else if (bHot || bFocused) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        clrFace = m_clrHighlight;
    } else
        look_xp_controls::FillFramed(pDC, rect, g.m_clrBarFace, bDefault ? m_clrMenuItemBorder : g.m_clrBarDkShadow);
    // One dark channel is enough for white text: a face of RGB(255, 200, 120) gives white because
    // its blue is 120, while RGB(200, 200, 200) leaves clrText as the caller set it.
    if (GetRValue(clrFace) <= 128 || GetGValue(clrFace) <= 128 || GetBValue(clrFace) <= 128)
        clrText = RGB(255, 255, 255);
    return TRUE;
}

// OnDrawPushButton already marks a default button at rest by framing it in m_clrMenuItemBorder, so
// the answer is the same for each button.
BOOL CZaraVisualManagerXP::IsDefaultPushButtonBorder(CZaraButton* /*pButton*/)
{
    return FALSE;
}

void CZaraVisualManagerXP::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                    BOOL bHighlighted, CWnd* /*pWnd*/)
{
    if (pDC == nullptr)
        return;
    // Pressed wins over highlighted when both are set. The border further down depends on
    // bHighlighted alone, so a button that is pressed but not highlighted gets the darker fill
    // without that border.
    if (bPressed || bHighlighted)
        OnFillHighlightedArea(pDC, rect, bPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
    else
        look_xp_controls::FillFramed(pDC, rect, g_globalData.m_clrBarFace, g_globalData.m_clrBarHilite);
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect,
                       bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace));
    if (bHighlighted)
        look_xp_controls::Frame(pDC, rect, m_clrMenuItemBorder);
}

// Fills with a single colour, not a gradient, and frames it in the bar's highlight colour.
// OnDrawSpinButtons uses it for the parts that are neither pressed nor hot.
void CZaraVisualManagerXP::OnFillBarGradient(CDC* pDC, CWnd* /*pControl*/, CRect rect, BOOL bDisabled)
{
    if (pDC == nullptr)
        return;
    const COLORREF clrFill = bDisabled ? g_globalData.m_clrBtnFace : g_globalData.m_clrBarFace;
    look_xp_controls::FillFramed(pDC, rect, clrFill, g_globalData.m_clrBarHilite);
}

// Both parts start as the whole rectangle and are cut at the middle. An odd size gives the spare
// pixel to the part after the cut: with top 0 and height 17 the cut is at 8, so the up part has 8
// rows and the down part 9.
void CZaraVisualManagerXP::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                             CZaraSpinButtonCtrl* pSpinCtrl)
{
    if (pDC == nullptr)
        return;
    // Part 0: up (right when horizontal); part 1: down (left).
    CRect rects[2] = {rectSpin, rectSpin};
    int nGlyphs[2];
    if (bOrientation) {
        const int x = rectSpin.left + rectSpin.Width() / 2;
        rects[0].left = x;
        rects[1].right = x;
        nGlyphs[0] = MenuGlyphSet::IdArrowRight;
        nGlyphs[1] = MenuGlyphSet::IdArrowLeft;
    } else {
        const int y = rectSpin.top + rectSpin.Height() / 2;
        rects[0].bottom = y;
        rects[1].top = y;
        nGlyphs[0] = MenuGlyphSet::IdArrowUp;
        nGlyphs[1] = MenuGlyphSet::IdArrowDown;
    }
    // The low two bits hold the pressed part counted from one: 0 gives -1 (none), 1 gives part 0,
    // 2 gives part 1, and 3 gives 2, which matches neither part. Bit 4 makes part 0 hot and bit 8
    // part 1; if both are set, part 0 wins.
    const int nPressed = (nState & 3) - 1;
    const int nHot = (nState & 4) ? 0 : (nState & 8) ? 1 : -1;
    const BOOL bDisabled = (nState & 0x10) != 0;
    for (int i = 0; i < 2; ++i) {
        int nGlyphState;
        // When a part is both pressed and hot the pressed brush is used. The glyph state is taken
        // from the colour just painted, so the arrow stays readable on it; a disabled control
        // overrides that with the gray glyph but keeps the fill.
        if (i == nPressed || i == nHot) {
            const BOOL bPressed = i == nPressed;
            OnFillHighlightedArea(pDC, rects[i], bPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
            nGlyphState = MenuGlyphSet::StateForColor(bPressed ? m_clrHighlightDn : m_clrHighlight);
        } else {
            CWnd* pSpinWnd = zara::look::Ask(zara::LookControls().pfnSpinWnd, (CWnd*)nullptr, pSpinCtrl);
            OnFillBarGradient(pDC, pSpinWnd, rects[i], bDisabled);
            nGlyphState = MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace);
        }
        MenuGlyphSet::Draw(pDC, nGlyphs[i], rects[i], bDisabled ? MenuGlyphSet::StateGray : nGlyphState);
    }
    // The frame goes on after the glyphs and follows the hot part only; a part that is pressed
    // without being hot is filled but not framed.
    if (nHot >= 0)
        look_xp_controls::Frame(pDC, rects[nHot], m_clrMenuItemBorder);
}

COLORREF CZaraVisualManagerXP::GetSpinButtonColor(CWnd* pOwner, BOOL bHighlighted)
{
    if (!IsHighColor())
        return CZaraVisualManager::GetSpinButtonColor(pOwner, bHighlighted);
    return bHighlighted ? m_clrHighlight : g_globalData.m_clrWindow;
}

// Pairs with GetSpinButtonColor: both hand over to the base under the same condition, so the text
// and the background come from the same scheme. Change the two together.
COLORREF CZaraVisualManagerXP::GetSpinButtonTextColor(CWnd* pOwner, BOOL bHighlighted)
{
    if (!IsHighColor())
        return CZaraVisualManager::GetSpinButtonTextColor(pOwner, bHighlighted);
    // A highlighted part reads like a highlighted (enabled) menu item.
    return bHighlighted ? GetHighlightedMenuItemTextColor(nullptr) : g_globalData.m_clrWindowText;
}

void CZaraVisualManagerXP::GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors)
{
    // The base fills the whole set first and only entry 2 is replaced afterwards. In the other
    // order the base could overwrite the highlight.
    CZaraVisualManager::GetCalendarColors(pCalendar, colors);
    if (IsHighColor())
        colors.clr[2] = m_clrHighlight;
}

// ---- lists, combo boxes, the calculator

COLORREF CZaraVisualManagerXP::OnFillListBoxSelectedItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                         BOOL bFocused, BOOL bIsSelected)
{
    if (pDC == nullptr)
        return g_globalData.m_clrBtnText;
    // Items are enabled one by one: a list box may disable some of its items.
    const BOOL bEnabled =
        pListBox == nullptr || zara::look::Ask(zara::LookControls().pfnIsListBoxItemEnabled, TRUE, pListBox, nItem);
    // A disabled item gets a flat fill with no highlight and no frame, even if it is selected or
    // focused, and its text colour is the grayed one.
    if (!bEnabled) {
        pDC->FillSolidRect(rect, g_globalData.m_clrBarLight);
        return g_globalData.m_clrGrayedText;
    }
    // Selected and focused gives the pressed brush, selected alone the checked brush, focused
    // alone the hot brush. With neither the pointer stays null, so the item gets its frame but
    // keeps the background already there.
    CBrush* pBrush = nullptr;
    if (bIsSelected)
        pBrush = bFocused ? &m_brHighlightDn : &m_brHighlightChecked;
    else if (bFocused)
        pBrush = &m_brHighlight;
    if (pBrush != nullptr)
        OnFillHighlightedArea(pDC, rect, pBrush, nullptr);
    look_xp_controls::Frame(pDC, rect, m_clrMenuItemBorder);
    return g_globalData.m_clrBtnText;
}

COLORREF CZaraVisualManagerXP::OnFillComboBoxItem(CDC* pDC, CZaraComboBox* /*pComboBox*/, int /*nIndex*/, CRect rect,
                                                  BOOL bIsHighlihted, BOOL bIsSelected)
{
    if (pDC == nullptr)
        return g_globalData.m_clrBtnText;
    if (!bIsHighlihted && !bIsSelected) {
        pDC->FillRect(rect, &g_globalData.m_brWindow);
        return g_globalData.m_clrWindowText;
    }
    // The same scale as for list box items, with highlighted in the place of focused. The last
    // choice needs no further test, because an item that is neither selected nor highlighted has
    // already returned above.
    CBrush* pBrush = bIsSelected ? (bIsHighlihted ? &m_brHighlightDn : &m_brHighlightChecked) : &m_brHighlight;
    OnFillHighlightedArea(pDC, rect, pBrush, nullptr);
    look_xp_controls::Frame(pDC, rect, m_clrMenuItemBorder);
    return g_globalData.m_clrBtnText;
}

BOOL CZaraVisualManagerXP::OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* /*pCalculator*/,
                                                  ButtonState state)
{
    if (pDC == nullptr)
        return FALSE;
    // A button in any other state is only framed, so what lies behind it stays visible. The
    // pressed state also changes the text colour of the device context and leaves it changed for
    // whoever draws the label next.
    if (state == BtnStatePressed) {
        pDC->FillRect(rect, &m_brHighlightDn);
        pDC->SetTextColor(g_globalData.m_clrWindow);
    } else if (state == BtnStateHighlighted)
        pDC->FillRect(rect, &m_brHighlight);
    look_xp_controls::Frame(pDC, rect, m_clrMenuItemBorder);
    return TRUE;
}

BOOL CZaraVisualManagerXP::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& /*strText*/, BOOL /*bIsMem*/,
                                                   CZaraCalculator* /*pCalculator*/)
{
    if (pDC == nullptr)
        return FALSE;
    pDC->FillRect(rect, &g_globalData.m_brWindow);
    look_xp_controls::Frame(pDC, rect, m_clrMenuItemBorder);
    return TRUE;
}

// ---- edit buttons

BOOL CZaraVisualManagerXP::OnDrawBrowseButton(CDC* pDC, CRect rect, CZaraEdit* pEdit, ButtonState state,
                                              COLORREF& clrText)
{
    // The null tests stand before IsEditBrowseBoxed so that it is not asked about a missing edit.
    // An edit whose button is not boxed is left wholly to the base.
    if (pDC == nullptr || pEdit == nullptr || !zara::look::IsEditBrowseBoxed(pEdit))
        return CZaraVisualManager::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    // A hot or pressed button's frame reaches over the edit's border.
    CRect rectFrame = rect;
    // The frame grows by a pixel on three sides and keeps its left edge: a button at (100, 10,
    // 120, 30) is framed at (100, 9, 121, 31). The fill stays within the original rectangle, as
    // does the frame at rest.
    rectFrame.top--;
    rectFrame.right++;
    rectFrame.bottom++;
    switch (state) {
    case BtnStatePressed:
        pDC->FillRect(rect, &m_brHighlightDn);
        look_xp_controls::Frame(pDC, rectFrame, m_clrMenuItemBorder);
        // Only the pressed state changes clrText; it is set on the device context as well, so both
        // ways of drawing the label agree. The other states leave the caller's colour alone.
        clrText = g_globalData.m_clrWindow;
        pDC->SetTextColor(clrText);
        break;
    case BtnStateHighlighted:
        pDC->FillRect(rect, &m_brHighlight);
        look_xp_controls::Frame(pDC, rectFrame, m_clrMenuItemBorder);
        break;
    default:
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
        look_xp_controls::Frame(pDC, rect, g_globalData.m_clrBarHilite);
        break;
    }
    return TRUE;
}

void CZaraVisualManagerXP::OnDrawEditClearButton(CDC* pDC, CWnd* pButton, CRect rect)
{
    if (pDC == nullptr)
        return;
    const BOOL bHot = zara::look::IsClearButtonHot(pButton);
    const BOOL bPushed = zara::look::IsClearButtonPushed(pButton);
    // The pushed state is looked at only while the button is hot, so a push with the pointer
    // elsewhere shows the resting gradient and no frame.
    if (bHot) {
        OnFillHighlightedArea(pDC, rect, bPushed ? &m_brHighlightDn : &m_brHighlight, nullptr);
        look_xp_controls::Frame(pDC, rect, m_clrMenuItemBorder);
        return;
    }
    CZaraDrawManager(*pDC).FillGradient(rect, g_globalData.m_clrBarFace, g_globalData.m_clrBarHilite, TRUE);
}

// ---- hot items of custom-drawn controls

namespace look_xp_controls {

const UINT kItemSelected = 0x1;
const UINT kItemHot = 0x40;
const UINT kItemHotOtherSide = 0x800;

// Compares the whole value, not single bits: 0x40 counts as hot, but 0x41, selected and hot at
// once, does not. ThemeItemState tests bits instead and reports pressed for 0x41.
BOOL IsHotItemState(UINT uiState)
{
    return uiState == kItemSelected || uiState == kItemHot || uiState == kItemHotOtherSide;
}

// The toolbar theme's state for an item: 3 pressed, 2 hot, 8 hot on the
// other side, 4 disabled, 1 normal (which draws nothing).
int ThemeItemState(CWnd* pWnd, UINT uiState)
{
    // The order of the tests is the priority: disabled hides all other states, then selected, then
    // the other side's hot state, then hot.
    if (zara::look::IsDisabledWindow(pWnd))
        return 4;
    if (uiState & kItemSelected)
        return 3;
    if (uiState & kItemHotOtherSide)
        return 8;
    if (uiState & kItemHot)
        return 2;
    return 1;
}

}  // namespace look_xp_controls

void CZaraVisualManagerXP::OnDrawItemThemed(CDC* pDC, CWnd* pWnd, CRect rect, UINT uiState)
{
    if (pDC == nullptr)
        return;
    using namespace look_xp_controls;
    // With a theme open the system draws the part and nothing below runs. Without one, the item is
    // painted by hand in fixed colours, and a state that is not exactly one of the three constants
    // draws nothing.
    if (m_hThemeToolBar != nullptr) {
        const int nState = ThemeItemState(pWnd, uiState);
        if (nState != 1)
            DrawThemePart(m_hThemeToolBar, pDC, 3 /* TP_SPLITBUTTON */, nState, rect);
        return;
    }
    COLORREF clrOutline;
    switch (uiState) {
    case kItemSelected:
        clrOutline = RGB(44, 98, 139);
        break;
    case kItemHot:
        clrOutline = RGB(60, 127, 177);
        break;
    case kItemHotOtherSide:
        clrOutline = RGB(142, 143, 143);
        break;
    default:
        return;
    }
    CPen pen(PS_SOLID, 1, clrOutline);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The outline runs along column left, column right, row top - 1 and row bottom, so it reaches
    // one pixel above, below and to the right of the rectangle. Whoever clips or invalidates an
    // item must allow for that.
    pDC->MoveTo(rect.left, rect.top - 1);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.right, rect.top - 1);
    pDC->LineTo(rect.left, rect.top - 1);
    pDC->SelectObject(pOldPen);

    // The left column is the one side where the outline lies inside the rectangle. After this step
    // the rectangle is exactly the area within the outline, so the fills below do not touch it.
    rect.left++;
    switch (uiState) {
    case kItemHotOtherSide:
        CZaraDrawManager::FillTwoPartGradientRows(pDC, rect, RGB(242, 242, 242), RGB(234, 234, 234),
                                                  RGB(220, 220, 220), RGB(207, 207, 207));
        CZaraDrawManager::DrawTwoPartGradientBorder(pDC, rect, RGB(252, 252, 252), RGB(250, 250, 250),
                                                    RGB(246, 246, 246), RGB(243, 243, 243));
        break;
    case kItemHot:
        CZaraDrawManager::FillTwoPartGradientRows(pDC, rect, RGB(234, 246, 253), RGB(215, 239, 252),
                                                  RGB(189, 230, 253), RGB(166, 217, 244));
        CZaraDrawManager::DrawTwoPartGradientBorder(pDC, rect, RGB(250, 253, 254), RGB(245, 251, 254),
                                                    RGB(238, 249, 254), RGB(232, 245, 252));
        break;
    default:
        // The selected state is built from outside inwards: a dark border with one corner pixel
        // set apart, a lighter border one pixel further in, then the fill. Left and top move
        // before each layer so that the shading at those sides stays visible.
        CZaraDrawManager::DrawTwoPartGradientBorder(pDC, rect, RGB(104, 135, 153), RGB(110, 141, 159),
                                                    RGB(96, 134, 157), RGB(82, 126, 152));
        pDC->SetPixel(rect.left, rect.top, RGB(90, 120, 138));
        rect.left++;
        rect.top++;
        CZaraDrawManager::DrawTwoPartGradientBorder(pDC, rect, RGB(145, 178, 169), RGB(166, 199, 217),
                                                    RGB(145, 190, 214), RGB(123, 178, 208));
        rect.left++;
        rect.top++;
        CZaraDrawManager::FillTwoPartGradientRows(pDC, rect, RGB(194, 228, 246), RGB(194, 228, 246),
                                                  RGB(169, 217, 242), RGB(144, 203, 235));
        break;
    }
}

// A colour of -1 means that the caller asked for none, and the item is drawn in the theme's look.
// An explicit colour, or a display without high colour, goes to the base. The other hot item
// methods for fills and frames follow the same rule.
void CZaraVisualManagerXP::OnFillHotItemBackground(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState,
                                                   COLORREF clr)
{
    if (IsHighColor() && clr == (COLORREF)-1)
        OnDrawItemThemed(pDC, pControl, rect, uItemState);
    else
        CZaraVisualManager::OnFillHotItemBackground(pDC, pControl, rect, uItemState, clr);
}

void CZaraVisualManagerXP::OnFillHotItemBackgroundAlt(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState,
                                                      COLORREF clr)
{
    if (IsHighColor() && clr == (COLORREF)-1) {
        // The other side's hot state shows as hot here.
        if (uItemState == look_xp_controls::kItemHotOtherSide)
            uItemState = look_xp_controls::kItemHot;
        OnDrawItemThemed(pDC, pControl, rect, uItemState);
    } else
        CZaraVisualManager::OnFillHotItemBackgroundAlt(pDC, pControl, rect, uItemState, clr);
}

void CZaraVisualManagerXP::OnFillHotItemFrame(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr)
{
    if (IsHighColor() && clr == (COLORREF)-1)
        OnDrawItemThemed(pDC, pControl, rect, uItemState);
    else
        CZaraVisualManager::OnFillHotItemFrame(pDC, pControl, rect, uItemState, clr);
}

// The fills of OnDrawItemThemed are light, so text with no colour of its own becomes black on
// them. The base does the drawing in each case; only the colour is settled here, and
// OnDrawHotItemArrow works the same way.
int CZaraVisualManagerXP::OnDrawHotItemText(CDC* pDC, CWnd* pControl, const CString& strText, CRect rect,
                                            UINT uItemState, COLORREF clr)
{
    if (IsHighColor() && clr == (COLORREF)-1 && look_xp_controls::IsHotItemState(uItemState))
        clr = RGB(0, 0, 0);
    return CZaraVisualManager::OnDrawHotItemText(pDC, pControl, strText, rect, uItemState, clr);
}

void CZaraVisualManagerXP::OnDrawHotItemArrow(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr)
{
    if (IsHighColor() && clr == (COLORREF)-1 && look_xp_controls::IsHotItemState(uItemState))
        clr = RGB(0, 0, 0);
    CZaraVisualManager::OnDrawHotItemArrow(pDC, pControl, rect, uItemState, clr);
}

void CZaraVisualManagerXP::OnDrawHotItemGlyph(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr)
{
    // High contrast keeps the colour it was given, since a fixed black glyph could vanish on a
    // dark scheme.
    if ((look_xp_controls::IsHotItemState(uItemState) || clr != (COLORREF)-1) && !zara::look::IsHighContrast())
        clr = RGB(0, 0, 0);
    CZaraVisualManager::OnDrawHotItemGlyph(pDC, pControl, rect, uItemState, clr);
}

// ---- grid and planner

void CZaraVisualManagerXP::OnDrawGridSortArrow(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsPressed,
                                               BOOL bIsHighlighted)
{
    if (pDC == nullptr)
        return;
    if (!IsHighColor()) {
        CZaraVisualManager::OnDrawGridSortArrow(pCtrl, pDC, rectArrow, bIsPressed, bIsHighlighted);
        return;
    }
    // The three corners make a right-angled triangle with its right angle at the bottom right. It
    // is used as a clip region so that the highlight fill, which only knows rectangles, takes the
    // arrow's shape. RGN_AND keeps the drawing inside the clip already in force.
    const POINT pts[3] = {{rectArrow.right, rectArrow.top}, {rectArrow.right, rectArrow.bottom},
                          {rectArrow.left, rectArrow.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    if (bIsHighlighted)
        OnFillHighlightedArea(pDC, rectArrow, &m_brHighlightDn, nullptr);
    else
        pDC->FillSolidRect(rectArrow, g_globalData.m_clrBarShadow);
    pDC->SelectClipRgn(nullptr);
}

void CZaraVisualManagerXP::OnDrawGridItemFocusRect(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect, BOOL bFocused,
                                                   BOOL /*bSelected*/)
{
    if (pDC == nullptr)
        return;
    // Shrinking by a pixel keeps the mark off the item's edges. An item without the focus draws
    // nothing at all.
    rect.DeflateRect(1, 1);
    if (bFocused) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        look_xp_controls::Frame(pDC, rect, m_clrMenuItemBorder);
    }
}

BOOL CZaraVisualManagerXP::IsGridColumnChooserThemed() const
{
    return TRUE;
}

void CZaraVisualManagerXP::OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr)
        return;
    pDC->FillRect(rect, &m_brHighlight);
    CPen* pOldPen = pDC->SelectObject(&m_penSeparator);
    // The separator lies on the last column in the schedule view and on the last row in the
    // others. For a rectangle (0, 0, 50, 20) that is x = 49 or y = 19, because right and bottom
    // are exclusive; LineTo leaves out its end point too.
    if (zara::look::IsPlannerView(pView, zara::PlannerViewSchedule)) {
        pDC->MoveTo(rect.right - 1, rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom);
    } else {
        pDC->MoveTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.right, rect.bottom - 1);
    }
    pDC->SelectObject(pOldPen);
}

COLORREF CZaraVisualManagerXP::OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bSelected,
                                                        BOOL bHighlighted, BOOL bNoFrame, BOOL bHorz)
{
    if (!bSelected || pDC == nullptr)
        return CZaraVisualManager::OnDrawPlannerAppointment(pDC, pView, rect, bSelected, bHighlighted, bNoFrame, bHorz);
    // After this step rect.bottom names the last row of the original rectangle: a bottom of 40
    // becomes 39. The line drawn there therefore stays inside the appointment, just under the
    // fill.
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &m_brHighlight);
    CPen pen(PS_SOLID, 1, m_clrMenuItemBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->SelectObject(pOldPen);
    return g_globalData.m_clrBtnText;
}

namespace look_xp_controls {

// The library window's switch, or the mark a control keeps of its own.
BOOL IsLookStyle(CWnd* pControl)
{
    // The cast gives null for a null pointer or a window of another class, and the second question
    // is then asked alone. Either answer is enough.
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, pControl);
    return (pZaraWnd != nullptr && pZaraWnd->IsVisualManagerStyle()) ||
           zara::look::Ask(zara::LookControls().pfnIsControlLookStyled, FALSE, pControl);
}

}  // namespace look_xp_controls

void CZaraVisualManagerXP::OnDrawCloseGlyphButton(CDC* pDC, CWnd* pControl, CRect rect, BOOL bIsHighlighted,
                                                  BOOL bIsPressed)
{
    if (pDC == nullptr)
        return;
    if (!IsHighColor()) {
        CZaraVisualManager::OnDrawCloseGlyphButton(pDC, pControl, rect, bIsHighlighted, bIsPressed);
        return;
    }
    // A box of twice the glyph's size, no larger than the rectangle.
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    // With a glyph of 9 by 9 in a rectangle of 16 by 30 the box is 16 by 18 and starts at (0, 6):
    // the width is capped by the rectangle, the height is not. Fill, glyph and frame all use this
    // box.
    const CSize sizeBox(std::min<int>(2 * sizeGlyph.cx, rect.Width()), std::min<int>(2 * sizeGlyph.cy, rect.Height()));
    const CPoint ptCentre = rect.CenterPoint();
    const CRect rectBox(CPoint(ptCentre.x - sizeBox.cx / 2, ptCentre.y - sizeBox.cy / 2), sizeBox);
    // At rest the glyph stands on the face the control is drawn in.
    COLORREF clrBack =
        look_xp_controls::IsLookStyle(pControl) ? g_globalData.m_clrBarFace : g_globalData.m_clrBtnFace;
    if (bIsPressed) {
        pDC->FillRect(rectBox, &m_brHighlightDn);
        clrBack = m_clrHighlightDn;
    } else if (bIsHighlighted) {
        pDC->FillRect(rectBox, &m_brHighlight);
        clrBack = m_clrHighlight;
    }
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdClose, rectBox, MenuGlyphSet::StateForColor(clrBack));
    if (bIsPressed || bIsHighlighted)
        look_xp_controls::Frame(pDC, rectBox, g_globalData.m_clrBarDkShadow);
}

// ---- control colours and the grid's colour scheme

COLORREF CZaraVisualManagerXP::GetControlFaceColor(CWnd* pControl)
{
    if (g_globalData.m_nBitsPerPixel <= 8)
        return CZaraVisualManager::GetControlFaceColor(pControl);
    // The face is taken to 94 percent so that the control stands out slightly from the surface
    // around it. The base is chosen by the colour depth alone here, not by IsHighColor.
    const COLORREF clrFace =
        look_xp_controls::IsLookStyle(pControl) ? g_globalData.m_clrBarFace : g_globalData.m_clrBtnFace;
    return ScaleColorPercent(clrFace, 94);
}

COLORREF CZaraVisualManagerXP::GetControlShadowColor(CWnd* pControl)
{
    return look_xp_controls::IsLookStyle(pControl) ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow;
}

BOOL CZaraVisualManagerXP::OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme)
{
    // Without high colour the theme is left as the caller filled it, and the result is TRUE all
    // the same.
    if (!IsHighColor())
        return TRUE;
    theme.m_EvenColors.m_clrBackground = m_clrBarBackground;
    theme.m_EvenColors.m_clrText = g_globalData.m_clrBarText;
    theme.m_OddColors.m_clrBackground = m_clrMenuBackground;
    theme.m_OddColors.m_clrText = g_globalData.m_clrBarText;
    theme.m_GroupColors.m_clrBackground = GetGridLeftOffsetColor(pCtrl);
    theme.m_GroupColors.m_clrText = g_globalData.m_clrBarText;
    theme.m_SelColors.m_clrBackground = m_clrHighlight;
    // Black text needs all three channels above 100. RGB(193, 210, 238) gives black; RGB(49, 106,
    // 197) gives white because its red is only 49.
    const BOOL bLight = GetRValue(m_clrHighlight) > 100 && GetGValue(m_clrHighlight) > 100 &&
                        GetBValue(m_clrHighlight) > 100;
    theme.m_SelColors.m_clrText = bLight ? RGB(0, 0, 0) : RGB(255, 255, 255);
    theme.m_SelColors.m_clrBorder = m_clrMenuItemBorder;
    return TRUE;
}

COLORREF CZaraVisualManagerXP::OnDrawGridColumnChooserItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bSelected)
{
    if (pDC == nullptr || !IsHighColor())
        return CZaraVisualManager::OnDrawGridColumnChooserItem(pCtrl, pDC, rect, bSelected);
    OnDrawGridGroupByBoxItemBorder(pCtrl, pDC, rect);
    // An unselected item has its border but no fill, and -1 tells the caller that no text colour
    // was chosen.
    if (!bSelected)
        return (COLORREF)-1;
    // The highlight is kept a pixel inside so that it does not cover the border drawn just before.
    rect.DeflateRect(1, 1);
    OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
    // The item stands for a plain menu item.
    return GetHighlightedMenuItemTextColor(nullptr);
}
