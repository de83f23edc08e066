// The default look of the basic controls: check boxes, radio buttons, push
// buttons, spin and drop buttons, control borders, the edit's browse and
// clear buttons, combo-box items, scroll bars, tooltips and links. With a
// theme handle open a part draws themed, else in the classic 3D look.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolTipParams.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"

#include <vssym32.h>

#include <algorithm>

namespace {

using zara::look::IsDisabledWindow;
using zara::look::IsHighContrast;
using zara::look::IsOnGlass;

// Narrows the longer side of the rectangle to the shorter one, centred.
void MakeSquareGlyphBox(CRect& rect)
{
    // For a box of 20 by 13 at the origin the centre is 10, left becomes 10 - 6 = 4 and right 4 +
    // 13 = 17. Setting the far side from the near one keeps the result exactly square when the
    // shorter side is odd. A box that is already square is left alone.
    if (rect.Width() > rect.Height()) {
        const int nCentre = rect.CenterPoint().x;
        rect.left = nCentre - rect.Height() / 2;
        rect.right = rect.left + rect.Height();
    } else if (rect.Height() > rect.Width()) {
        const int nCentre = rect.CenterPoint().y;
        rect.top = nCentre - rect.Width() / 2;
        rect.bottom = rect.top + rect.Width();
    }
}

HWND WindowOf(CWnd* pWnd)
{
    // A null pointer and a CWnd with no window attached both give a null handle, so callers need a
    // single test.
    return pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
}

int ScrollBarThemeState(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    // Disabled beats pressed, and pressed beats highlighted. The numbers 1 to 4 are the theme's
    // normal, hot, pressed and disabled states, and OnScrollBarDrawButton adds its offsets to
    // them, so they must stay in this order.
    return bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
}

// The classic thumb and arrow-button box; answers its fill colour.
COLORREF DrawScrollBarBox(CDC* pDC, const CRect& rect, BOOL bHighlighted, BOOL bPressed)
{
    // Pressing changes both fill and outline, highlighting just the outline. The fill is returned
    // because the arrow button picks its glyph colour to suit it.
    const COLORREF clrFill = bPressed ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarFace;
    CZaraDrawManager dm(*pDC);
    dm.DrawRect(rect, clrFill,
                bPressed || bHighlighted ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarShadow);
    return clrFill;
}

}  // namespace

COLORREF CZaraVisualManager::GetToolbarDisabledTextColor()
{
    return g_globalData.m_clrGrayedText;
}

COLORREF CZaraVisualManager::OnFillComboBoxItem(CDC* pDC, CZaraComboBox* /*pComboBox*/, int /*nIndex*/,
                                                CRect rect, BOOL bIsHighlighted, BOOL bIsSelected)
{
    COLORREF clrText;
    // Selection decides the fill and the text colour; highlighting only adds the focus frame. The
    // text is not drawn here, so the caller needs the returned colour to match the background.
    if (bIsSelected) {
        pDC->FillRect(rect, &g_globalData.m_brHilite);
        clrText = g_globalData.m_clrTextHilite;
    } else {
        pDC->FillRect(rect, &g_globalData.m_brWindow);
        clrText = g_globalData.m_clrWindowText;
    }
    // DrawFocusRect inverts pixels, so it has to come after the fill, and a second call on the
    // same rectangle would erase the frame.
    if (bIsHighlighted)
        pDC->DrawFocusRect(rect);
    return clrText;
}

COLORREF CZaraVisualManager::GetSpinButtonColor(CWnd* /*pOwner*/, BOOL bHighlighted)
{
    // Uses the same flag and the same system colour pairing as GetSpinButtonTextColor; change the
    // two together or the text may no longer read on the button.
    return ::GetSysColor(bHighlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW);
}

COLORREF CZaraVisualManager::GetSpinButtonTextColor(CWnd* /*pOwner*/, BOOL bHighlighted)
{
    return ::GetSysColor(bHighlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

void CZaraVisualManager::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                  BOOL bHighlighted, CWnd* pCtrl)
{
    // Both the open handle and the function pointer are needed to draw themed. Whichever of the
    // three branches paints the button, the arrow is drawn on top afterwards.
    if (m_hThemeButton != nullptr && m_pfDrawThemeBackground != nullptr) {
        int nState = 1;
        if (IsDisabledWindow(pCtrl))
            nState = 4;
        else if (bPressed)
            nState = 3;
        else if (bHighlighted)
            nState = 2;
        // This shortens the local copy, so the arrow below is also placed in the shortened box.
        rect.bottom--;
        m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), BP_PUSHBUTTON, nState, &rect, nullptr);
    } else if (IsOnGlass()) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, g_globalData.m_clrBtnFace,
                    bPressed ? g_globalData.m_clrBtnShadow : g_globalData.m_clrBtnHilite);
    } else {
        // Swapping the two edge colours is what turns the raised frame into a sunken one:
        // Draw3dRect takes the top-left colour first and the bottom-right colour second.
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
        if (bPressed)
            pDC->Draw3dRect(rect, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnHilite);
        else
            pDC->Draw3dRect(rect, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnShadow);
    }
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect,
                       bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateDkGray);
}

CSize CZaraVisualManager::GetCheckRadioDefaultSize()
{
    // Asks for the size of an unchecked box in its normal state. A failed call, or a size of 0 by
    // 0, falls through to the system metrics, so a theme without a usable size does not give an
    // invisible box.
    if (m_pfGetThemePartSize != nullptr && m_hThemeButton != nullptr) {
        SIZE size = {0, 0};
        if (SUCCEEDED(m_pfGetThemePartSize(m_hThemeButton, nullptr, BP_CHECKBOX, 1, nullptr, TS_TRUE, &size)) &&
            (size.cx != 0 || size.cy != 0))
            return CSize(size);
    }
    // The menu check mark size stands in for a check box, enlarged by one pixel each way.
    return CSize(::GetSystemMetrics(SM_CXMENUCHECK) + 1, ::GetSystemMetrics(SM_CYMENUCHECK) + 1);
}

void CZaraVisualManager::OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled)
{
    // A BOOL can only give state 0 or 1, so the third state, 2, is reached only by calling
    // OnDrawCheckBoxEx directly.
    OnDrawCheckBoxEx(pDC, rect, bChecked ? 1 : 0, bHighlighted, FALSE, bEnabled);
}

void CZaraVisualManager::OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted,
                                          BOOL /*bPressed*/, BOOL bEnabled)
{
    // nState 1 draws the check mark and 2 the undetermined fill; any other value leaves an empty
    // box. Squaring comes first because all insets below are taken from this box.
    MakeSquareGlyphBox(rect);
    const COLORREF clrFill = bEnabled ? g_globalData.m_clrWindow : g_globalData.m_clrBarFace;

    // This flat path returns early, so the focus frame and the 3D edges further down are not
    // drawn, and bHighlighted has no effect here.
    if (IsOnGlass() || m_bOwnCheckMark) {
        rect.DeflateRect(1, 1);
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, clrFill, g_globalData.m_clrBarDkShadow);
        if (nState == 1) {
            if (m_bOwnCheckMark) {
                // A quarter is taken off every side: a box of 16 is 14 after the first inset, 14 /
                // 4 = 3, and the mark gets 8 by 8.
                rect.DeflateRect(rect.Width() / 4, rect.Height() / 4);
                // Adding 0.5 before the cast rounds a positive scale to the nearest whole number:
                // 1.25 gives 1 and 1.5 gives 2.
                dm.DrawCheckMark(rect, g_globalData.m_clrBarDkShadow, (int)(m_dblCheckMarkScale + 0.5));
            } else {
                MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdCheck, rect, MenuGlyphSet::StateBlack);
            }
        } else if (nState == 2) {
            rect.DeflateRect(1, 1);
            dm.DrawRect(rect, g_globalData.m_clrBarShadow, (COLORREF)-1);
        }
        return;
    }

    // Drawn on the outermost pixels before the inset, so that the box painted next does not cover
    // it.
    if (bHighlighted)
        pDC->DrawFocusRect(rect);
    rect.DeflateRect(1, 1);
    pDC->FillSolidRect(rect, clrFill);
    // Two nested frames, each dark at the top left and light at the bottom right, make the box
    // look sunken. The inset between them keeps the second from overwriting the first.
    pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarHilite);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarLight);
    if (nState == 1) {
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdCheck, rect, MenuGlyphSet::StateBlack);
    } else if (nState == 2) {
        rect.DeflateRect(1, 1);
        CBrush br;
        // If the brush cannot be created the box keeps its plain fill. When it is created, the
        // local CBrush releases it at the end of the block.
        if (zara::look::CreateCheckerBrush(br))
            pDC->FillRect(rect, &br);
    }
}

void CZaraVisualManager::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL /*bPressed*/,
                                           BOOL bEnabled)
{
    // The inset comes before the squaring, so a 15 by 15 rectangle gives a circle of 13.
    rect.DeflateRect(1, 1);
    MakeSquareGlyphBox(rect);
    const BOOL bHighContrast = IsHighContrast();

    // Taken together, the border is dark only for an enabled button that is highlighted or shown
    // in high contrast; in all other cases it is the lighter shadow colour.
    COLORREF clrBorder;
    if (bHighlighted)
        clrBorder = bEnabled ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarShadow;
    else
        clrBorder = bHighContrast && bEnabled ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarShadow;
    // The bright fill is kept for an enabled button outside high contrast; otherwise the circle
    // takes the bar face.
    const COLORREF clrFill =
        bHighContrast || !bEnabled ? g_globalData.m_clrBarFace : g_globalData.m_clrBarHilite;

    CZaraDrawManager dm(*pDC);
    dm.DrawEllipse(rect, clrFill, clrBorder);

    if (bOn) {
        // The width serves for both directions because the box is square. A circle of 13 is inset
        // by 13 / 3 = 4 on each side, which leaves a dot of 5.
        rect.DeflateRect(rect.Width() / 3, rect.Width() / 3);
        // These cases come out the same as those for clrBorder, so dot and border always share one
        // colour.
        COLORREF clrDot;
        if (!bHighlighted && !bHighContrast)
            clrDot = g_globalData.m_clrBarShadow;
        else
            clrDot = bEnabled ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarShadow;
        dm.DrawEllipse(rect, clrDot, (COLORREF)-1);
    }
}

CSize CZaraVisualManager::GetCommandLinkImageSize()
{
    // The high contrast test matches the one in OnDrawCommandLinkImage, so the themed size is not
    // used when the classic arrow is going to be drawn. State 4 is the first of the alternate
    // states used there.
    if (m_pfGetThemePartSize != nullptr && m_hThemeTaskDialog != nullptr && !IsHighContrast()) {
        SIZE size = {0, 0};
        if (SUCCEEDED(m_pfGetThemePartSize(m_hThemeTaskDialog, nullptr, TDLG_EXPANDOBUTTON, 4, nullptr, TS_TRUE,
                                           &size)) &&
            (size.cx != 0 || size.cy != 0))
            return CSize(size);
    }
    // Without a usable theme size the image is twice the menu glyph in each direction.
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    return CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
}

void CZaraVisualManager::OnDrawThemedControlBorder(CDC* pDC, CRect rect, CWnd* /*pWnd*/, BOOL bOnGlass)
{
    COLORREF clrBorder = g_globalData.m_clrBtnShadow;
    // The theme's answer goes into its own variable, so a failed call cannot disturb the fallback
    // in clrBorder.
    COLORREF clrTheme = (COLORREF)-1;
    // The border colour of the combo box's read-only face.
    if (m_hThemeComboBox != nullptr && m_pfGetThemeColor != nullptr &&
        SUCCEEDED(m_pfGetThemeColor(m_hThemeComboBox, CP_READONLY, 0, TMT_BORDERCOLOR, &clrTheme)))
        clrBorder = clrTheme;

    // Both branches draw two nested one-pixel frames, the border colour outside and the window
    // colour inside; on glass they go through the draw manager instead of Draw3dRect.
    if (bOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, (COLORREF)-1, clrBorder);
        rect.DeflateRect(1, 1);
        dm.DrawRect(rect, (COLORREF)-1, g_globalData.m_clrWindow);
    } else {
        pDC->Draw3dRect(rect, clrBorder, clrBorder);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, g_globalData.m_clrWindow, g_globalData.m_clrWindow);
    }
}

void CZaraVisualManager::OnDrawThemedControlNcBorder(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    // A window DC covers the frame as well as the client area, which a client DC would clip away.
    CWindowDC dc(pWnd);
    CRect rect;
    pWnd->GetWindowRect(rect);
    // GetWindowRect answers in screen coordinates, but the DC starts at the window's own corner. A
    // window at (100, 50)-(300, 80) therefore becomes (0, 0)-(200, 30).
    rect.OffsetRect(-rect.left, -rect.top);
    OnDrawThemedControlBorder(&dc, rect, pWnd, IsOnGlass());
}

BOOL CZaraVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CZaraEdit* pEdit, ButtonState state,
                                            COLORREF& /*clrText*/)
{
    // Both looks return TRUE and leave clrText as the caller set it. The boxed one is a flat
    // rectangle with a text-coloured outline, where pressing changes just the fill.
    if (zara::look::IsEditBrowseBoxed(pEdit)) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, state == BtnStatePressed ? g_globalData.m_clrBtnShadow : g_globalData.m_clrBtnFace,
                    g_globalData.m_clrBtnText);
        return TRUE;
    }
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    // The frame grows by one pixel at the top, right and bottom but not at the left, so on those
    // three sides the dark line falls just outside rect.
    CRect rectFrame = rect;
    rectFrame.top--;
    rectFrame.right++;
    rectFrame.bottom++;
    pDC->Draw3dRect(rectFrame, g_globalData.m_clrBtnDkShadow, g_globalData.m_clrBtnDkShadow);
    // For rect (l, t, r, b) the frame was (l, t-1, r+1, b+1), so this gives (l+1, t, r, b): the
    // edge fills rect except for the left column, which holds the dark line.
    rectFrame.DeflateRect(1, 1);
    pDC->DrawEdge(rectFrame, state == BtnStatePressed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
    return TRUE;
}

void CZaraVisualManager::OnDrawEditClearButton(CDC* pDC, CWnd* pButton, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    rect.DeflateRect(1, 1);
    // The pushed state is read from the button itself, as the method has no parameter for it.
    const BOOL bPressed = zara::look::IsClearButtonPushed(pButton);
    pDC->DrawEdge(rect, bPressed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
}

CBrush* CZaraVisualManager::GetEditBackgroundBrush(CWnd* pWnd)
{
    // The null tests must stay first, since the later calls need a real window. An enabled,
    // writable edit gets the window brush; a disabled or read-only one gets the dialog background
    // of its parent. The window brush belongs to g_globalData, so the caller must not delete it.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr ||
        (pWnd->IsWindowEnabled() && (pWnd->GetStyle() & ES_READONLY) == 0))
        return &g_globalData.m_brWindow;
    return GetDialogBackgroundBrush(pWnd->GetParent());
}

void CZaraVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                           CZaraSpinButtonCtrl* /*pSpinCtrl*/)
{
    // The border pixel is taken off first, so the halves below are cut from the inner area.
    rectSpin.DeflateRect(1, 1);
    CRect rect[2] = {rectSpin, rectSpin};
    if (!bOrientation) {
        // The upper button gets the odd pixel and one row is left free between the two: a height
        // of 21 gives 11 for the upper, one row of gap and 9 for the lower.
        rect[0].bottom = rectSpin.bottom - rectSpin.Height() / 2;
        rect[1].top = rect[0].bottom + 1;
    } else {
        // Side by side, index 0 is the right half and index 1 the left, and they meet without a
        // gap. kHorzGlyphs follows the same order.
        rect[0].left = rectSpin.right - rectSpin.Width() / 2;
        rect[1].right = rect[0].left;
    }

    const BOOL bOnGlass = IsOnGlass();
    CZaraDrawManager dm(*pDC);
    if (bOnGlass) {
        dm.DrawRect(rectSpin, g_globalData.m_clrBarFace, g_globalData.m_clrBarHilite);
    } else {
        pDC->FillRect(rectSpin, &g_globalData.m_brBarFace);
        pDC->Draw3dRect(rectSpin, g_globalData.m_clrBarHilite, g_globalData.m_clrBarHilite);
    }

    // The low two bits name the pressed button and bit 0x10 disables both. For nState 0x12 the
    // value is 2 - 1 = 1, so the second button is drawn pressed and both glyphs are grey.
    const int nPressed = (nState & 3) - 1;  // 0 the first, 1 the second, else none
    const BOOL bDisabled = (nState & 0x10) != 0;
    static const int kVertGlyphs[2] = {MenuGlyphSet::IdArrowUp, MenuGlyphSet::IdArrowDown};
    static const int kHorzGlyphs[2] = {MenuGlyphSet::IdArrowRight, MenuGlyphSet::IdArrowLeft};
    for (int i = 0; i < 2; ++i) {
        const BOOL bPressed = nPressed == i;
        // On glass the pressed state shows as a change of a single frame colour; elsewhere it
        // shows by swapping the light and dark edges.
        if (bOnGlass)
            dm.DrawRect(rect[i], (COLORREF)-1, bPressed ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarHilite);
        else if (bPressed)
            pDC->Draw3dRect(rect[i], g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
        else
            pDC->Draw3dRect(rect[i], g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
        MenuGlyphSet::Draw(pDC, bOrientation ? kHorzGlyphs[i] : kVertGlyphs[i], rect[i],
                           bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
    }
}

BOOL CZaraVisualManager::DrawPushButtonWinXP(CDC* pDC, CRect rect, CZaraButton* pButton, UINT uiState)
{
    // Hands everything on to DrawPushButton, so overriding or changing that method also changes
    // the answer here.
    return DrawPushButton(pDC, rect, pButton, uiState);
}

BOOL CZaraVisualManager::DrawComboDropButtonWinXP(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                                  BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::DrawComboBorderWinXP(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                              BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::DrawIconOnGlass(CDC* pDC, HICON hIcon, CRect rect)
{
    if (hIcon == nullptr)
        return FALSE;
    return g_globalData.DrawIconOnGlass(m_hThemeWindow, pDC, hIcon, rect);
}

BOOL CZaraVisualManager::GetToolTipParams(CZaraToolTipParams& params, CWnd* /*pOwner*/)
{
    // Overwrites the whole record with a default one, so any value the caller had filled in before
    // is lost.
    params = CZaraToolTipParams();
    return TRUE;
}

BOOL CZaraVisualManager::OnFillToolTip(CDC* pDC, CToolTipCtrl* /*pToolTip*/, CRect rect, COLORREF& clrText,
                                       COLORREF& clrLine)
{
    // clrText and clrLine are changed only by the theme. Without GetThemeColor, and in the classic
    // branch, they keep the caller's values, so the caller should set them beforehand.
    if (m_pfDrawThemeBackground != nullptr && m_hThemeToolTip != nullptr) {
        m_pfDrawThemeBackground(m_hThemeToolTip, pDC->GetSafeHdc(), TTP_STANDARD, 0, &rect, nullptr);
        if (m_pfGetThemeColor == nullptr)
            return TRUE;
        m_pfGetThemeColor(m_hThemeToolTip, TTP_STANDARD, 0, TMT_TEXTCOLOR, &clrText);
        // The result tells whether the edge colour could be read, not whether the background was
        // painted; that has already happened by now.
        return SUCCEEDED(m_pfGetThemeColor(m_hThemeToolTip, TTP_STANDARD, 0, TMT_EDGEDKSHADOWCOLOR, &clrLine));
    }
    ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_INFOBK));
    return TRUE;
}

CSize CZaraVisualManager::GetToolTipThemedMargins(CToolTipCtrl* pToolTip)
{
    const HWND hwnd = WindowOf(pToolTip);
    // The test is whether this window has a theme handle associated with it, not whether the
    // manager holds one, so a tooltip with theming turned off gets no margins.
    if (m_pfGetWindowTheme != nullptr && hwnd != nullptr && m_pfGetWindowTheme(hwnd) != nullptr)
        return CSize(3, 3);
    return CSize(0, 0);
}

BOOL CZaraVisualManager::IsOwnerDrawScrollBar()
{
    return FALSE;
}

void CZaraVisualManager::OnScrollBarDrawThumb(CDC* pDC, CZaraScrollBar* /*pScrollBar*/, CRect rect, BOOL bHorz,
                                              BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    // The theme has its own picture for a disabled thumb; the classic look draws none at all,
    // which leaves just the track visible.
    if (m_hThemeScrollBar != nullptr && m_pfDrawThemeBackground != nullptr) {
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), bHorz ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT,
                                ScrollBarThemeState(bHighlighted, bPressed, bDisabled), &rect, nullptr);
        return;
    }
    if (!bDisabled)
        DrawScrollBarBox(pDC, rect, bHighlighted, bPressed);
}

void CZaraVisualManager::OnScrollBarDrawButton(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                               BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
    if (m_hThemeScrollBar != nullptr && m_pfDrawThemeBackground != nullptr) {
        const HWND hwnd = WindowOf(zara::look::ScrollBarWnd(pScrollBar));
        // In a mirrored window left and right change places, so the first horizontal button needs
        // the other arrow. Vertical bars are not affected.
        if (bHorz && hwnd != nullptr && (::GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
            bFirst = !bFirst;
        // The arrow states come in groups of four: up from 1, down from 5, left from 9 and right
        // from 13. A pressed second button on a horizontal bar is 3 + 4 + 8 = 15, the pressed
        // right arrow.
        int nState = ScrollBarThemeState(bHighlighted, bPressed, bDisabled);
        if (!bFirst)
            nState += 4;
        if (bHorz)
            nState += 8;
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), SBP_ARROWBTN, nState, &rect, nullptr);
        return;
    }

    // The returned fill is kept because it differs between pressed and released, and the glyph
    // state below is chosen from it.
    const COLORREF clrFill = DrawScrollBarBox(pDC, rect, bHighlighted, bPressed);
    if (g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel > 15) {
        int nGlyph;
        if (bHorz)
            nGlyph = bFirst ? MenuGlyphSet::IdArrowLeftTab3d : MenuGlyphSet::IdArrowRightTab3d;
        else
            nGlyph = bFirst ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge;
        // The state that reads on the button's fill: black on a light face.
        MenuGlyphSet::Draw(pDC, nGlyph, rect,
                           bDisabled ? MenuGlyphSet::StateLtGray : MenuGlyphSet::StateForColor(clrFill, TRUE));
    } else {
        CZaraDrawManager dm(*pDC);
        dm.DrawLine(rect.left, rect.top, rect.right, rect.bottom, g_globalData.m_clrBarText);
    }
}

void CZaraVisualManager::OnScrollBarFillBackground(CDC* pDC, CZaraScrollBar* /*pScrollBar*/, CRect rect,
                                                   BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                                   BOOL bDisabled)
{
    if (m_hThemeScrollBar != nullptr && m_pfDrawThemeBackground != nullptr) {
        // bFirst picks the lower track part and bHorz its direction; the classic look below paints
        // one plain fill whatever the part or state.
        const int nPart = bHorz ? (bFirst ? SBP_LOWERTRACKHORZ : SBP_UPPERTRACKHORZ)
                                : (bFirst ? SBP_LOWERTRACKVERT : SBP_UPPERTRACKVERT);
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), nPart,
                                ScrollBarThemeState(bHighlighted, bPressed, bDisabled), &rect, nullptr);
        return;
    }
    // The classic thumb is filled with this same face colour, so the track is shifted by 0.1,
    // darker for a light face and lighter for a dark one, to keep the thumb visible.
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    CZaraDrawManager dm(*pDC);
    dm.DrawRect(rect,
                CZaraDrawManager::IsLightColor(clrFace) ? CZaraDrawManager::DarkenColor(clrFace, 0.1, FALSE)
                                                        : CZaraDrawManager::LightenColor(clrFace, 0.1, FALSE),
                (COLORREF)-1);
}

BOOL CZaraVisualManager::OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText)
{
    const BOOL bDisabled = zara::look::IsButtonDisabled(pButton);
    // A button counts as pressed only while it is hot as well, so one that is held down but no
    // longer hot is drawn raised.
    const BOOL bPressed = zara::look::IsButtonPressed(pButton) && zara::look::IsButtonHot(pButton);
    const BOOL bChecked = zara::look::IsButtonChecked(pButton);
    const BOOL bDefault = zara::look::IsDefaultButton(pButton, TRUE);

    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    // The highlight covers the whole rectangle, so it has to come after the fill and before the
    // frames.
    if (bChecked) {
        CZaraDrawManager dm(*pDC);
        dm.HighlightRect(rect);
    }
    // The default button's dark frame uses up the outer pixel, and the inset moves the 3D edge
    // inside it; without the inset the edge would paint over the frame.
    if (bDefault) {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
    }
    // A checked button gets the same sunken edge as a pressed one and differs by the highlight
    // painted above.
    if (bPressed || bChecked) {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarHilite);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarLight);
    } else {
        zara::look::FrameButtonRaised(pDC, rect);
    }
    // The caption is not drawn here; its colour goes back through clrText.
    clrText = bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrBarText;
    return TRUE;
}

BOOL CZaraVisualManager::IsDefaultPushButtonBorder(CZaraButton* /*pButton*/)
{
    return TRUE;
}

COLORREF CZaraVisualManager::GetURLLinkColor(CWnd* pLink, BOOL bHover)
{
    // Disabled is tested first, so hovering does not light up a link that cannot be used.
    if (IsDisabledWindow(pLink))
        return g_globalData.m_clrGrayedText;
    return bHover ? g_globalData.m_clrLinkHotText : g_globalData.m_clrLinkText;
}

void CZaraVisualManager::OnDrawCommandLinkImage(CDC* pDC, CRect rect, BOOL bAlternate, BOOL bHighlighted,
                                                BOOL bPressed, BOOL bEnabled)
{
    if (m_hThemeTaskDialog != nullptr && m_pfDrawThemeBackground != nullptr && !IsHighContrast()) {
        // States 1 to 3 are normal, hot and pressed, and the alternate image uses the next three:
        // a pressed alternate button is 3 + 3 = 6.
        int nState = bPressed ? 3 : (bHighlighted ? 2 : 1);
        if (bAlternate)
            nState += 3;
        m_pfDrawThemeBackground(m_hThemeTaskDialog, pDC->GetSafeHdc(), TDLG_EXPANDOBUTTON, nState, &rect, nullptr);
        return;
    }

    // Classic: a right arrow in a box, in the system colours.
    CZaraDrawManager dm(*pDC);
    // The box appears only while the image is pressed or highlighted; at rest just the arrow is
    // drawn.
    if (bPressed || bHighlighted)
        dm.DrawRect(rect, (COLORREF)-1, bPressed ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarHilite);
    const COLORREF clrArrow = !bEnabled ? g_globalData.m_clrGrayedText
                              : bHighlighted ? g_globalData.m_clrLinkHotText
                                             : g_globalData.m_clrLinkText;
    // In a 20 by 20 box the shaft runs from (5, 10) to (15, 10), and the head from (10, 5) and
    // (10, 15) to the tip at (15, 10).
    const int nCentreY = rect.CenterPoint().y;
    const int nLeft = rect.left + rect.Width() / 4;
    const int nRight = rect.right - rect.Width() / 4;
    // The lower limit of 1 keeps a head on the arrow when the height is under 4 and the division
    // gives 0.
    const int nArm = std::max(1, rect.Height() / 4);
    dm.DrawLine(nLeft, nCentreY, nRight, nCentreY, clrArrow);
    dm.DrawLine(nRight - nArm, nCentreY - nArm, nRight, nCentreY, clrArrow);
    dm.DrawLine(nRight - nArm, nCentreY + nArm, nRight, nCentreY, clrArrow);
}
