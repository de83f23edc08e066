// Drawing, layout and images of CZaraButton.
#include "CZaraButton.h"

#include "CZaraDrawManager.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "CZaraPngImage.h"
#include "CZaraSVGImage.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Takes the absolute value because lfHeight is negative when it gives the character height and
// positive when it gives the cell height, so -11 and 11 both yield 11. A null or unreadable font
// yields 0, which DrawCheckGlyph treats as no scaling.
int FontHeight(HFONT hFont)
{
    LOGFONTW lf = {};
    if (hFont == nullptr || ::GetObjectW(hFont, sizeof(lf), &lf) == 0)
        return 0;
    return std::abs(lf.lfHeight);
}

// Vertical placement of a measured multi-line text by the BS_ alignment bits.
void PlaceVertically(CRect& rect, int nHeight, DWORD dwStyle)
{
    // BS_VCENTER is BS_TOP and BS_BOTTOM combined, so it serves as the mask for both bits. A style
    // with neither bit set matches no named case and ends up centred.
    const DWORD dwVert = dwStyle & BS_VCENTER;
    if (dwVert == BS_BOTTOM) {
        rect.top = rect.bottom - nHeight;
    } else if (dwVert == BS_TOP) {
        rect.bottom = rect.top + nHeight;
    } else {
        // Top moves first because Height() still needs the old bottom. In a rectangle from 0 to
        // 100, a text 30 high lands at 35 to 65. One 120 high lands at -10 to 110, sticking out
        // evenly at both ends.
        rect.top += (rect.Height() - nHeight) / 2;
        rect.bottom = rect.top + nHeight;
    }
}

}  // namespace

// Splits the content area into a text and an image rectangle without drawing. The image first gets
// a strip beside or above the text and is then centred in that strip; with no text, it is centred
// in the whole area. OnDrawText skips the image when its rectangle is empty.
CZaraButton::ContentLayout CZaraButton::CalcContentLayout(const CRect& rect, CSize sizeImage, BOOL bHasText,
                                                          BOOL bImageAbove, BOOL bImageOnRight,
                                                          int nHorzMargin, int nVertMargin)
{
    ContentLayout layout;
    layout.rectText = rect;
    if (sizeImage.cx == 0)
        return layout;
    CRect rectImage = rect;
    if (bHasText) {
        if (bImageAbove) {
            // The image strip is the image height plus the vertical margin, and the text starts
            // where it ends. With a height of 16 and a margin of 6 the strip is 22 high, so the
            // centring below leaves 3 pixels above the image.
            rectImage.bottom = layout.rectText.top = rect.top + sizeImage.cy + nVertMargin;
            layout.rectText.bottom -= nVertMargin;
        } else if (bImageOnRight) {
            layout.rectText.right = rect.right - nHorzMargin / 2 - sizeImage.cx;
            rectImage.left = layout.rectText.right;
            rectImage.right -= nHorzMargin / 2;
        } else {
            // Half the margin goes outside the image and none between image and text. In an area
            // from 0 to 100 with a margin of 10 and an image 16 wide, the image spans 5 to 21 and
            // the text starts at 21.
            layout.rectText.left = rect.left + nHorzMargin / 2 + sizeImage.cx;
            rectImage.left += nHorzMargin / 2;
            rectImage.right = layout.rectText.left;
        }
    }
    const int dx = (rectImage.Width() - sizeImage.cx) / 2;
    int dy = (rectImage.Height() - sizeImage.cy) / 2;
    // An image taller than its strip starts at the top edge instead of above it, so the overflow
    // goes to the bottom.
    if (dy < 0)
        dy = 0;
    rectImage.left += dx;
    rectImage.top += dy;
    rectImage.right = rectImage.left + sizeImage.cx;
    rectImage.bottom = rectImage.top + sizeImage.cy;
    layout.rectImage = rectImage;
    return layout;
}

// Enlarges the glyph and its gap for a big font. Up to a ratio of 1.5 it returns FALSE and leaves
// both arguments untouched. At a ratio of 2.0, a 13 by 13 glyph becomes 24 by 24 and a gap of 2
// becomes 4.
BOOL CZaraButton::ScaleCheckGlyph(double dblRatio, CSize& sizeGlyph, int& nGap)
{
    if (dblRatio <= 1.5)
        return FALSE;
    sizeGlyph.cx = (int)(sizeGlyph.cx * dblRatio) - 2;
    sizeGlyph.cy = (int)(sizeGlyph.cy * dblRatio) - 2;
    nGap = (int)(nGap * dblRatio + 0.5);
    return TRUE;
}

// Builds the ODS_ bits for the paint paths that have no DRAWITEMSTRUCT to take them from.
// ODS_SELECTED is not among them, so on those paths the pressed look depends on m_bPressed
// together with m_bHot.
UINT CZaraButton::ItemStateNow()
{
    UINT nState = 0;
    if (!IsWindowEnabled())
        nState |= ODS_DISABLED;
    if (::GetFocus() == GetSafeHwnd())
        nState |= ODS_FOCUS;
    return nState;
}

void CZaraButton::OnPaint()
{
    // The choice must come before CPaintDC is constructed, since that calls BeginPaint and
    // validates the update region, leaving Default() nothing to paint. Only checked buttons, and
    // radio buttons that do not toggle themselves, are painted directly from here.
    if (!m_nCheckState && !(m_bIsRadio && !m_bAutoToggle)) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    DoDrawItem(&dc, rect, ItemStateNow());
}

LRESULT CZaraButton::OnPrintClient(WPARAM wp, LPARAM lp)
{
    // Printing into a caller's DC needs no BeginPaint, so the handle in wp is wrapped and drawn on
    // directly. Without PRF_CLIENT or a check state, the default handling does the work.
    if ((lp & PRF_CLIENT) && m_nCheckState) {
        CRect rect;
        GetClientRect(rect);
        DoDrawItem(CDC::FromHandle((HDC)wp), rect, ItemStateNow());
        return 0;
    }
    return Default();
}

void CZaraButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr)
        return;
    DoDrawItem(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem, lpDIS->itemState);
}

void CZaraButton::OnDrawParentBackground(CDC* pDC, CRect rectClient)
{
    g_globalData.DrawParentBackground(this, pDC, rectClient);
}

// All paint paths meet here. The rectangle shrinks as it passes through the steps: the glyph or
// border takes its share, the caption is laid out in the rest, and the focus frame uses that same
// rest.
void CZaraButton::DoDrawItem(CDC* pDCPaint, CRect rectClient, UINT itemState)
{
    CZaraMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    // The value -1 means no colour has been chosen yet. The visual manager may fill this in while
    // drawing the face, and OnDrawText reads it afterwards, so a value left from the previous
    // paint would colour the wrong state.
    m_clrCaptionDrawn = (COLORREF)-1;
    BOOL bFaceAndBorder = TRUE;
    CRect rect = rectClient;

    if (!m_bParentBackground && (IsBoxTyped() || UseVisualManagerLook())) {
        if (IsBoxTyped()) {
            // The rectangle is passed by reference and comes back without the glyph and gap, so
            // the caption and focus frame cover only the text side.
            DrawCheckGlyph(pDC, rect);
            bFaceAndBorder = FALSE;
        } else if (CZaraVisualManager::GetInstance()->OnDrawPushButton(pDC, rect, this, m_clrCaptionDrawn)) {
            // When the manager returns FALSE it has not drawn the button, and bFaceAndBorder stays
            // TRUE so that the button's own fill and border run below. The tint goes over the
            // finished face and is left out at 8 bits per pixel or fewer.
            if (m_clrFaceTint != (COLORREF)-1 && g_globalData.m_nBitsPerPixel > 8) {
                const BOOL bActive = m_bHot || m_nCheckState || (itemState & ODS_FOCUS);
                CZaraDrawManager dm(*pDC);
                if (m_bTintByAlpha) {
                    CRect rectTint = rect;
                    rectTint.DeflateRect(bActive ? 2 : (m_bOnGlass ? 1 : 0), bActive ? 2 : (m_bOnGlass ? 1 : 0));
                    dm.HighlightRect(rectTint, bActive ? 20 : 50, (COLORREF)-1, 0, m_clrFaceTint);
                } else {
                    COLORREF clr = m_clrFaceTint;
                    // An active button shifts its tint to stand out, darker for a light colour and
                    // lighter for a dark one. While it is held down under the cursor, the plain
                    // tint is used.
                    if (bActive && !(m_bPressed && m_bHot))
                        clr = CZaraDrawManager::IsLightColor(clr) ? CZaraDrawManager::DarkenColor(clr, 0.1, FALSE)
                                                                 : CZaraDrawManager::LightenColor(clr, 0.3, FALSE);
                    CRect rectFill = rect;
                    rectFill.DeflateRect(1, 1);
                    dm.DrawRect(rectFill, clr, (COLORREF)-1);
                }
            }
            // Takes the same 2 pixels per side that DrawBorder takes, so the caption has equal
            // room whichever way the face was drawn.
            rect.DeflateRect(2, 2);
            bFaceAndBorder = FALSE;
        }
    }
    if (bFaceAndBorder) {
        OnFillBackground(pDC, rect);
        OnDrawBorder(pDC, rect, itemState);
    }
    OnDrawText(pDC, rect, itemState);
    // The frame comes last so that neither the face nor the caption paints over it.
    // ODS_NOFOCUSRECT is the system's request to hide focus cues, and it wins over m_bFocusFrame.
    if ((itemState & ODS_FOCUS) && !(itemState & ODS_NOFOCUSRECT) && m_bFocusFrame)
        OnDraw(pDC, rect);
}

CSize CZaraButton::CheckGlyphSize() const
{
    // A button outside the look keeps the glyph size of the plain (themed) look.
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (UseVisualManagerLook())
        return m_bCommandLink ? pLook->GetCommandLinkImageSize() : pLook->GetCheckRadioDefaultSize();
    // Naming the class in the call bypasses virtual dispatch, so the base version runs even if
    // GetInstance() returns a derived manager.
    return m_bCommandLink ? pLook->CZaraVisualManager::GetCommandLinkImageSize()
                          : pLook->CZaraVisualManager::GetCheckRadioDefaultSize();
}

// Paints the parent's background, places and draws the box, radio or command link glyph, then cuts
// its width off the caller's rectangle. The glyph is sized first because its position and the
// remaining text area both depend on it.
void CZaraButton::DrawCheckGlyph(CDC* pDC, CRect& rect)
{
    OnDrawParentBackground(pDC, rect);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CSize sizeGlyph = CheckGlyphSize();
    int nGap = DpiScaleValue(m_bCommandLink ? 4 : 2);
    double dblRatio = 1.0;
    BOOL bScaled = FALSE;
    if (!m_bCommandLink && m_hFont != nullptr && !s_bNoCheckBoxScaling) {
        const int nDefault = FontHeight((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
        if (nDefault > 0) {
            // A font 22 high against a default of 11 gives 2.0. The check above keeps a failed
            // font query from causing a division by zero.
            dblRatio = (double)FontHeight(m_hFont) / nDefault;
            bScaled = ScaleCheckGlyph(dblRatio, sizeGlyph, nGap);
        }
        // The ratio is handed to the manager below as the check mark scale, so it must go back to
        // 1.0 when the glyph itself kept its normal size.
        if (!bScaled)
            dblRatio = 1.0;
    }
    CRect rectGlyph = rect;
    if (m_bBoxOnRight)
        rectGlyph.left = rectGlyph.right - sizeGlyph.cx;
    else
        rectGlyph.right = rectGlyph.left + sizeGlyph.cx;
    const DWORD dwStyle = GetStyle();
    // The alignment bits are honoured only for multi-line captions, which OnDrawText places by the
    // same bits. A single-line caption is always centred vertically, and the glyph has to line up
    // with it.
    if (dwStyle & BS_MULTILINE)
        PlaceVertically(rectGlyph, sizeGlyph.cy, dwStyle);
    else
        PlaceVertically(rectGlyph, sizeGlyph.cy, BS_VCENTER);

    const BOOL bEnabled = IsWindowEnabled();
    const BOOL bHot = m_bHot && bEnabled;
    // Being pressed also requires the cursor to be over the button, so dragging off shows the
    // glyph released. A disabled button shows neither state, because bHot already includes
    // bEnabled.
    const BOOL bPressed = m_bPressed && m_bHot && bHot;
    {
        CZaraDrawOnGlass glass(m_bOnGlass);
        // These settings live on the manager object that GetInstance() returns, not on this
        // button. They are set just before the draw calls and put back right after, or other
        // controls using the manager would draw with this button's scale.
        pLook->m_bOwnCheckMark = bScaled;
        pLook->m_dblCheckMarkScale = dblRatio;
        if (m_bIsCheckBox && m_bCommandLink) {
            pLook->OnDrawCommandLinkImage(pDC, rectGlyph, m_nCheckState != 0, bHot, bPressed, bEnabled);
        } else if (m_bIsCheckBox) {
            // The value is 0 for unchecked, 1 for checked and 2 for mixed. Mixed counts only on a
            // three-state box whose check state is non-zero.
            const int nCheck = m_nCheckState ? (m_bIsThreeState && m_bMixedState ? 2 : 1) : 0;
            // Outside the visual manager look, the system theme is tried first and the manager
            // draws only if that returns FALSE. Within the look, the condition short-circuits and
            // the theme is never asked.
            if (UseVisualManagerLook() ||
                !pLook->CZaraWinXPThemeManager::DrawCheckBox(pDC, rectGlyph, bHot, nCheck, bEnabled, bPressed))
                pLook->OnDrawCheckBoxEx(pDC, rectGlyph, nCheck, bHot, bPressed, bEnabled);
        } else {
            // A radio button shows as on while it is still being pressed, before the check state
            // changes.
            const BOOL bOn = m_nCheckState != 0 || bPressed;
            if (UseVisualManagerLook() ||
                !pLook->CZaraWinXPThemeManager::DrawRadioButton(pDC, rectGlyph, bHot, bOn, bEnabled, bPressed))
                pLook->OnDrawRadioButton(pDC, rectGlyph, bOn, bHot, bPressed, bEnabled);
        }
        pLook->m_bOwnCheckMark = FALSE;
        pLook->m_dblCheckMarkScale = 1.0;
    }
    // With the box on the right, the gap is also taken from the left edge. For an area from 0 to
    // 100, a glyph of 13 and a gap of 2, the text gets 2 to 85; with the box on the left it gets
    // 15 to 100.
    if (m_bBoxOnRight) {
        rect.right = rectGlyph.left - nGap;
        rect.left += nGap;
    } else {
        rect.left = rectGlyph.right + nGap;
    }
}

void CZaraButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    if (m_bParentBackground)
        OnDrawParentBackground(pDC, rectClient);
    else if (m_clrFaceTint != (COLORREF)-1)
        pDC->FillSolidRect(rectClient, m_clrFaceTint);
    else
        pDC->FillRect(rectClient, &g_globalData.m_brBtnFace);
    // The highlight lies over whichever background was filled above. It is dropped while the
    // button is held down under the cursor.
    if (m_nCheckState && m_bTintChecked && !(m_bPressed && m_bHot)) {
        CZaraDrawManager dm(*pDC);
        dm.HighlightRect(rectClient);
    }
}

void CZaraButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) { DrawBorder(pDC, rectClient, uiState); }

// Every branch takes 2 pixels off each side, even where fewer lines or none are drawn, so the
// caption does not jump when the border appears or changes. Only the pressed shift moves it on
// purpose.
void CZaraButton::DrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    if (m_nBorderStyle == 3) {
        rectClient.DeflateRect(2, 2);
        return;
    }
    // The theme call both draws the border and reports whether it did. If it returns FALSE, the
    // classic edges below are drawn instead.
    const BOOL bThemed = s_bThemedBorders && !m_bNoThemeBorder &&
                         CZaraVisualManager::GetInstance()->DrawPushButtonWinXP(pDC, rectClient, this, uiState);
    const BOOL bPressedLook = (m_bPressed && m_bHot) || (uiState & ODS_SELECTED) || m_nCheckState;
    if (bPressedLook) {
        if (bThemed) {
            rectClient.DeflateRect(2, 2);
        } else {
            pDC->Draw3dRect(rectClient, g_globalData.m_clrBtnDkShadow, g_globalData.m_clrBtnHilite);
            rectClient.DeflateRect(1, 1);
            if (m_nBorderStyle != 1)
                pDC->Draw3dRect(rectClient, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnLight);
            rectClient.DeflateRect(1, 1);
        }
        const BOOL bHighContrast = g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
        // The shift applies when themed borders are off for this button or when a high contrast
        // scheme is active. It moves only the left and top edges, so a shift of 2 moves a centred
        // caption by 1 pixel and a left-aligned one by 2.
        if (!(s_bThemedBorders && !m_bNoThemeBorder && !bHighContrast)) {
            rectClient.left += m_szPressShift.cx;
            rectClient.top += m_szPressShift.cy;
        }
    } else if (!bThemed && (m_nBorderStyle != 1 || m_bHot)) {
        pDC->Draw3dRect(rectClient, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnDkShadow);
        rectClient.DeflateRect(1, 1);
        if (m_nBorderStyle == 0 || (m_nBorderStyle == 2 && m_bHot))
            pDC->Draw3dRect(rectClient, g_globalData.m_clrBtnLight, g_globalData.m_clrBtnShadow);
        rectClient.DeflateRect(1, 1);
    } else {
        rectClient.DeflateRect(2, 2);
    }
}

void CZaraButton::OnDrawText(CDC* pDC, const CRect& rect, UINT uiState)
{
    CString strText;
    if (m_bShowCaption)
        GetWindowText(strText);
    if (!m_bShowUnderline)
        g_globalUtils.FixMenuAmpersands(strText, FALSE);
    const int H = GetImageHorzMargin(), V = GetVertMargin();
    ContentLayout layout =
        CalcContentLayout(rect, m_szImage, !strText.IsEmpty(), m_bImageAbove, m_bImageOnRight, H, V);
    CRect rectText = layout.rectText;

    CFont* pOldFont = SelectFont(pDC);
    pDC->SetBkMode(TRANSPARENT);
    UINT uiFormat = DT_END_ELLIPSIS;
    const DWORD dwStyle = GetStyle();
    // A note switches multi-line handling off even when the style asks for it, because
    // OnDrawCaptionText then draws the caption on one line and wraps the note below it.
    const BOOL bMultiLine = (dwStyle & BS_MULTILINE) && m_strNote.IsEmpty();
    const BOOL bBox = IsBoxTyped();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();

    COLORREF clrDefault = g_globalData.m_clrBtnText;
    // Box-type buttons have their text on the parent's background rather than on a button face, so
    // the colour is the one meant for the parent dialog.
    if (bBox && UseVisualManagerLook())
        clrDefault = pLook->GetDialogTextColor(GetParent());
    COLORREF clrText = m_clrCaption != (COLORREF)-1 ? m_clrCaption : clrDefault;
    if (m_bHot && m_clrCaptionHot != (COLORREF)-1)
        clrText = m_clrCaptionHot;
    else if (!m_bHot && m_clrCaption != (COLORREF)-1)
        m_clrCaptionDrawn = m_clrCaption;

    BOOL bOneLine = FALSE;
    if (bBox && !bMultiLine) {
        uiFormat |= DT_VCENTER | DT_SINGLELINE;
        bOneLine = TRUE;
        if (m_nTextAlign == 1)
            uiFormat |= DT_RIGHT;
        else if (m_nTextAlign == 2)
            uiFormat |= DT_CENTER;
    } else {
        if (bMultiLine) {
            uiFormat |= DT_WORDBREAK;
            if (!bBox)
                rectText.DeflateRect(V / 2, V / 2);
            // DrawText ignores DT_VCENTER for text of several lines, so the wrapped height is
            // measured first with DT_CALCRECT, which draws nothing, and the block is then placed
            // by hand.
            CRect rectCalc = rectText;
            pDC->DrawText(strText, rectCalc, DT_CALCRECT | DT_WORDBREAK);
            PlaceVertically(rectText, rectCalc.Height(), dwStyle);
        } else if (strText.Find(L'\n') < 0 || !m_strNote.IsEmpty()) {
            uiFormat |= DT_VCENTER | DT_SINGLELINE;
            bOneLine = TRUE;
        } else {
            // Explicit line breaks without BS_MULTILINE are drawn from the top. DT_SINGLELINE
            // would turn the breaks into plain characters on one line.
            rectText.DeflateRect(0, V / 2);
        }
        // Alignment 0 is left, 1 is right and any other value centres. The side margins are only
        // for push buttons; box types already got their distance from the glyph gap.
        if (m_nTextAlign == 0) {
            if (!bBox)
                rectText.left += H / 2;
        } else if (m_nTextAlign == 1) {
            uiFormat |= DT_RIGHT;
            if (!bBox)
                rectText.right -= H / 2;
        } else {
            uiFormat |= DT_CENTER;
        }
    }
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        uiFormat |= DT_RTLREADING;

    if ((uiState & ODS_DISABLED) && m_bGreyWhenDisabled) {
        // The light copy is drawn first, one pixel down and right, so that the grey text painted
        // later covers it and leaves an embossed edge.
        if (!m_bOnGlass && pLook->IsPushButtonThemed() && m_strNote.IsEmpty()) {
            pDC->SetTextColor(g_globalData.m_clrBtnHilite);
            CRect rectShadow = rectText;
            rectShadow.OffsetRect(1, 1);
            OnDrawCaptionText(pDC, rectShadow, strText, uiFormat, uiState);
        }
        clrText = UseVisualManagerLook() ? pLook->GetToolbarDisabledTextColor() : ::GetSysColor(COLOR_GRAYTEXT);
    } else if (m_clrCaptionDrawn != (COLORREF)-1) {
        // A colour recorded in m_clrCaptionDrawn overrides the choice made earlier, except that an
        // explicit hot colour still wins while hot.
        clrText = (m_bHot && m_clrCaptionHot != (COLORREF)-1) ? m_clrCaptionHot : m_clrCaptionDrawn;
    }
    pDC->SetTextColor(clrText);

    // Checked once per request, and only here, because it needs the selected font and the final
    // text width. A caption of one line that does not fit becomes the tooltip; otherwise null is
    // passed.
    if (m_bRecheckClipping) {
        const CSize size = pDC->GetTextExtent(strText);
        SetTooltip(size.cx > rectText.Width() && bOneLine ? (LPCTSTR)strText : nullptr);
        m_bRecheckClipping = FALSE;
    }
    OnDrawCaptionText(pDC, rectText, strText, uiFormat, uiState);
    if (!layout.rectImage.IsRectEmpty())
        OnDrawImage(pDC, layout.rectImage, uiState);
    pDC->SelectObject(pOldFont);
}

void CZaraButton::OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT)
{
    const COLORREF clrGlass = IsWindowEnabled() ? g_globalData.m_clrBarText : g_globalData.m_clrGrayedText;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rectCaption = rect;
    int nCaptionHeight = 0;
    CFont* pOldFont = nullptr;
    if (!m_strNote.IsEmpty()) {
        pOldFont = pDC->SelectObject(&g_globalData.m_fontLarge);
        nCaptionHeight = pDC->GetTextExtent(strText).cy;
        // With a note, the caption must sit at the top of the area, because the note's position is
        // counted from there. A caption 21 high and a margin of 5 put the note 26 pixels below the
        // top.
        uiDTFlags &= ~DT_VCENTER;
    }
    // On glass the text goes through the manager with clrGlass, so the text colour that OnDrawText
    // set on the DC is not passed on. Elsewhere DrawText uses that colour.
    if (m_bOnGlass)
        pLook->OnDrawControlText(pDC, strText, rectCaption, uiDTFlags, 6, clrGlass);
    else
        pDC->DrawText(strText, rectCaption, uiDTFlags);
    // The large font must be deselected before the note is drawn, so that the note gets the font
    // that the caller selected.
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    if (!m_strNote.IsEmpty()) {
        CRect rectNote = rect;
        rectNote.top += GetVertMargin() + nCaptionHeight;
        // DT_SINGLELINE has to go, since it would suppress the word wrapping the note relies on.
        const UINT uiNote = (uiDTFlags & ~DT_SINGLELINE) | DT_WORDBREAK;
        if (m_bOnGlass)
            pLook->OnDrawControlText(pDC, m_strNote, rectNote, uiNote, 6, clrGlass);
        else
            pDC->DrawText(m_strNote, rectNote, uiNote);
    }
}

void CZaraButton::OnDrawImage(CDC* pDC, const CRect& rect, UINT uiState)
{
    const BOOL bDisabled = (uiState & ODS_DISABLED) && m_bGreyWhenDisabled;
    // A standard glyph takes precedence over the image lists. For its variants, -1 means keep the
    // normal value, and being disabled outranks pressed, which outranks hot.
    if (m_nStdGlyph != -1) {
        int nGlyph = m_nStdGlyph, nState = m_nStdGlyphState;
        if (bDisabled) {
            if (m_nStdGlyphDisabled != -1)
                nGlyph = m_nStdGlyphDisabled;
            if (m_nStdGlyphDisabledState != -1)
                nState = m_nStdGlyphDisabledState;
        } else if (m_bPressed && m_bHot && m_nStdGlyphPressedState != -1) {
            nState = m_nStdGlyphPressedState;
        } else if (m_bHot && m_nStdGlyphHotState != -1) {
            nState = m_nStdGlyphHotState;
        }
        MenuGlyphSet::DrawAt(pDC, nGlyph, rect.TopLeft(), nState);
        return;
    }
    // Each half of the array holds normal, hot, disabled and pressed lists at offsets 0 to 3, with
    // the checked half starting at 4. A hot checked button picks 5 if that list has an image and
    // falls back to 4 if not. The base list may itself be empty, so callers test the result.
    auto pick = [&](int nBase) {
        if (bDisabled && m_ImageLists[nBase + 2].GetCount() > 0)
            return nBase + 2;
        if (m_bPressed && m_ImageLists[nBase + 3].GetCount() > 0)
            return nBase + 3;
        if (m_bHot && m_ImageLists[nBase + 1].GetCount() > 0)
            return nBase + 1;
        return nBase;
    };
    // A checked button without checked images uses the unchecked ones. If those are missing as
    // well, nothing is drawn.
    int nList = -1;
    if (m_nCheckState && m_ImageLists[pick(4)].GetCount() > 0)
        nList = pick(4);
    else if (m_ImageLists[pick(0)].GetCount() > 0)
        nList = pick(0);
    if (nList < 0)
        return;
    CZaraToolBarImages& images = m_ImageLists[nList];
    // Greying is applied only when the same half has no disabled picture of its own, which would
    // otherwise be greyed twice. For list 5 the division gives 4, so list 6 is tested; for list 1
    // it is list 2.
    const BOOL bDrawDisabled = bDisabled && m_ImageLists[(nList / 4) * 4 + 2].GetCount() == 0;
    CZaraDrawState ds;
    if (images.PrepareDraw(ds)) {
        images.Draw(pDC, rect.left, rect.top, 0, FALSE, bDrawDisabled);
        images.EndDraw(ds);
    }
}

// Draws only the focus frame. For box types it hugs the caption, so the text is measured again
// with the same font and alignment; for push buttons it follows the inside of the border.
void CZaraButton::OnDraw(CDC* pDC, const CRect& rect)
{
    const DWORD dwStyle = GetStyle();
    if (IsBoxTyped()) {
        CString strText;
        if (m_bShowCaption)
            GetWindowText(strText);
        // GetTextExtent counts the mnemonic marks as characters, which would make the frame wider
        // than the visible text.
        strText.Remove(L'&');
        CFont* pOldFont = SelectFont(pDC);
        CRect rectFocus = rect;
        if (dwStyle & BS_MULTILINE) {
            CRect rectCalc = rect;
            pDC->DrawText(strText, rectCalc, DT_CALCRECT | DT_WORDBREAK);
            rectFocus.right = rectFocus.left + rectCalc.Width();
            PlaceVertically(rectFocus, rectCalc.Height(), dwStyle);
            rectFocus.left--;
            if ((dwStyle & BS_VCENTER) != BS_BOTTOM)
                rectFocus.bottom++;
        } else {
            const CSize sizeText = pDC->GetTextExtent(strText);
            int nWidth = sizeText.cx;
            // The frame also encloses the image. With a margin of 10, an image 16 wide adds 21 to
            // the text width.
            if (m_szImage.cx > 0)
                nWidth += GetImageHorzMargin() / 2 + m_szImage.cx;
            if (m_nTextAlign == 1)
                rectFocus.left = rect.right - nWidth;
            else if (m_nTextAlign == 2)
                rectFocus.left = rect.left + (rect.Width() - nWidth) / 2;
            rectFocus.right = rectFocus.left + nWidth;
            rectFocus.top = rect.top + (rect.Height() - sizeText.cy) / 2;
            rectFocus.bottom = rectFocus.top + sizeText.cy;
            rectFocus.InflateRect(2, 1);
        }
        // Text taller than the area, or the inflation above, could push the frame outside, so it
        // is cut back to the given rectangle vertically.
        rectFocus.top = std::max(rectFocus.top, rect.top);
        rectFocus.bottom = std::min(rectFocus.bottom, rect.bottom);
        pDC->SelectObject(pOldFont);
        CZaraDrawManager dm(*pDC);
        dm.DrawDottedRect(rectFocus, UseVisualManagerLook() ? g_globalData.m_clrBarText : g_globalData.m_clrBtnText);
        return;
    }
    if (UseVisualManagerLook() && !CZaraVisualManager::GetInstance()->IsDefaultPushButtonBorder(this))
        return;
    CRect rectFocus = rect;
    rectFocus.DeflateRect(1, 1);
    if (m_bOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawDottedRect(rectFocus, RGB(127, 127, 127));
        return;
    }
    if (!s_bThemedBorders || m_bNoThemeBorder) {
        rectFocus.DeflateRect(1, 1);
        // Both edges have the same colour, so this is a plain one-pixel outline. It gives the
        // focus rectangle an even background, which matters because DrawFocusRect inverts the
        // pixels already there.
        pDC->Draw3dRect(rectFocus, m_clrFaceTint != (COLORREF)-1 ? m_clrFaceTint : ::GetSysColor(COLOR_BTNFACE),
                        m_clrFaceTint != (COLORREF)-1 ? m_clrFaceTint : ::GetSysColor(COLOR_BTNFACE));
    }
    pDC->DrawFocusRect(rectFocus);
}

// ---- size to content

CSize CZaraButton::SizeToContent(BOOL bCalcOnly)
{
    CClientDC dc(this);
    CFont* pOldFont = SelectFont(&dc);
    CString strText;
    if (m_bShowCaption)
        GetWindowText(strText);
    const int H = GetImageHorzMargin(), V = GetVertMargin();
    CSize sizeText(0, 0);
    CRect rectClient;
    GetClientRect(rectClient);
    if (!m_strNote.IsEmpty()) {
        CFont* pOld = dc.SelectObject(&g_globalData.m_fontLarge);
        const CSize sizeCaption = dc.GetTextExtent(strText);
        dc.SelectObject(pOld);
        CRect rectNote = rectClient;
        // Without DT_WORDBREAK the note is measured unwrapped, so only its own line breaks split
        // it and its longest line can set the width.
        dc.DrawText(m_strNote, rectNote, DT_CALCRECT);
        sizeText = CSize(std::max((int)sizeCaption.cx, rectNote.Width()), sizeCaption.cy + rectNote.Height() + V);
    } else if (strText.Find(L'\n') < 0) {
        if (!strText.IsEmpty())
            sizeText = dc.GetTextExtent(strText);
    } else {
        CRect rectCalc = rectClient;
        dc.DrawText(strText, rectCalc, DT_CALCRECT);
        sizeText = rectCalc.Size();
    }
    CSize size;
    // The second margin is added only when there is text to separate. For text 50 by 13, an image
    // 16 by 16, H of 10 and V of 5, the result is 70 by 44 with the image above and 86 by 26 with
    // it beside.
    if (m_bImageAbove) {
        size.cx = std::max(m_szImage.cx, sizeText.cx) + H + (sizeText.cx > 0 ? H : 0);
        size.cy = sizeText.cy + m_szImage.cy + 2 * V + (sizeText.cy > 0 ? V : 0);
    } else {
        size.cx = sizeText.cx + m_szImage.cx + H + (sizeText.cx > 0 ? H : 0);
        size.cy = std::max(m_szImage.cy, sizeText.cy) + 2 * V;
    }
    if (IsBoxTyped()) {
        const CSize sizeGlyph = CheckGlyphSize();
        size.cx += H + sizeGlyph.cx;
        size.cy = std::max(size.cy, sizeGlyph.cy);
    }
    // SWP_NOMOVE makes the system ignore the position of -1, -1.
    if (!bCalcOnly)
        SetWindowPos(nullptr, -1, -1, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    dc.SelectObject(pOldFont);
    return size;
}

// ---- images

void CZaraButton::CleanUpImages(BOOL bChecked)
{
    const int nFirst = bChecked ? 4 : 0;
    for (int i = nFirst; i < nFirst + 4; ++i)
        m_ImageLists[i].Clear();
    // A standard glyph is drawn before any image: either half's images
    // replace it.
    m_nStdGlyph = m_nStdGlyphDisabled = -1;
    m_szImage = CSize(0, 0);
}

void CZaraButton::CleanUp()
{
    m_nStdGlyph = m_nStdGlyphDisabled = -1;
    m_szImage = CSize(0, 0);
    for (CZaraToolBarImages& images : m_ImageLists)
        images.Clear();
}

// Scales a freshly filled list to the display when m_bImagesScaled is on. It must run after the
// image is added, and bSetsImageSize tells whether this list's scaled size becomes the layout
// size.
void CZaraButton::ScaleImageList(CZaraToolBarImages& images, BOOL bSetsImageSize)
{
    if (!m_bImagesScaled || DpiScaleDouble(1.0) == 1.0)
        return;
    images.ScaleImages(DpiScaleDouble(1.0));
    if (bSetsImageSize)
        m_szImage = images.GetImageSize();
}

void CZaraButton::SetImageInternal(HICON hIconNormal, BOOL bAutoDestroy, HICON hIconHot, BOOL bChecked,
                                   HICON hIconDisabled, BOOL bAlphaBlend, HICON hIconPressed)
{
    CleanUpImages(bChecked);
    // Normal, hot, disabled, pressed; each icon given sets the image size.
    const HICON icons[4] = {hIconNormal, hIconHot, hIconDisabled, hIconPressed};
    if (hIconNormal == nullptr) {
        // The state icons handed over are not shown, but still ours to free.
        for (int i = 1; i < 4 && bAutoDestroy; ++i)
            if (icons[i] != nullptr)
                ::DestroyIcon(icons[i]);
        // The lists were emptied above, so passing a null normal icon is also how an image is
        // removed.
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (icons[i] == nullptr)
            continue;
        const CSize size = CZaraGlobalUtils::GetIconSize(icons[i]);
        CZaraToolBarImages& images = m_ImageLists[(bChecked ? 4 : 0) + i];
        m_szImage = size;
        images.SetImageSize(size);
        // Without alpha, pixels in the button face colour are treated as transparent.
        if (!bAlphaBlend)
            images.SetTransparentColor(::GetSysColor(COLOR_BTNFACE));
        images.AddIcon(icons[i], bAlphaBlend);
        ScaleImageList(images, TRUE);
        if (bAutoDestroy)
            ::DestroyIcon(icons[i]);
    }
}

void CZaraButton::SetImage(HICON hIconNormal, BOOL bAutoDestroy, HICON hIconHot, HICON hIconDisabled,
                           BOOL bAlphaBlend, HICON hIconPressed)
{
    SetImageInternal(hIconNormal, bAutoDestroy, hIconHot, FALSE, hIconDisabled, bAlphaBlend, hIconPressed);
}

void CZaraButton::SetCheckedImage(HICON hIconNormal, BOOL bAutoDestroy, HICON hIconHot, HICON hIconDisabled,
                                  BOOL bAlphaBlend, HICON hIconPressed)
{
    SetImageInternal(hIconNormal, bAutoDestroy, hIconHot, TRUE, hIconDisabled, bAlphaBlend, hIconPressed);
}

void CZaraButton::SetImageInternal(HBITMAP hBitmapNormal, BOOL bAutoDestroy, HBITMAP hBitmapHot, BOOL bMap3dColors,
                                   BOOL bChecked, HBITMAP hBitmapDisabled, HBITMAP hBitmapPressed)
{
    // Normal, hot, disabled, pressed.
    const HBITMAP bitmaps[4] = {hBitmapNormal, hBitmapHot, hBitmapDisabled, hBitmapPressed};
    const BOOL premultiplied[4] = {FALSE, FALSE, FALSE, FALSE};
    SetBitmapsInternal(bitmaps, premultiplied, bAutoDestroy, bMap3dColors, bChecked);
}

void CZaraButton::SetBitmapsInternal(const HBITMAP (&bitmaps)[4], const BOOL (&premultiplied)[4], BOOL bAutoDestroy,
                                     BOOL bMap3dColors, BOOL bChecked)
{
    CleanUpImages(bChecked);
    if (bitmaps[0] == nullptr) {
        // The state bitmaps handed over (or loaded from resources when the
        // normal one did not load) are not shown, but still ours to free.
        for (int i = 1; i < 4 && bAutoDestroy; ++i)
            if (bitmaps[i] != nullptr)
                ::DeleteObject(bitmaps[i]);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (bitmaps[i] == nullptr)
            continue;
        BITMAP bmp = {};
        ::GetObjectW(bitmaps[i], sizeof(bmp), &bmp);
        // Colour-mapped bitmaps and those of more than 8 but fewer than 32 bits use light grey as
        // the transparent colour. Unmapped 32-bit ones rely on their alpha and get -1, provided
        // the system flag allows it; the rest use the button face colour.
        const BOOL b3D = bMap3dColors || (bmp.bmBitsPixel > 8 && bmp.bmBitsPixel < 32);
        const BOOL bPremultiply = !bMap3dColors && bmp.bmBitsPixel == 32 && g_globalData.m_bIsWin2000OrLater;
        CZaraToolBarImages& images = m_ImageLists[(bChecked ? 4 : 0) + i];
        // Only the normal bitmap decides the layout size, whereas in the icon version the last
        // icon given does.
        if (i == 0)
            m_szImage = CSize(bmp.bmWidth, bmp.bmHeight);
        images.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
        images.SetTransparentColor(b3D ? RGB(192, 192, 192)
                                       : (bPremultiply ? (COLORREF)-1 : ::GetSysColor(COLOR_BTNFACE)));
        // Straight alpha is premultiplied on a copy: the caller may keep and
        // reuse its bitmap. A rendered SVG picture is premultiplied already;
        // doing it again would count its alpha twice and darken its edges.
        HBITMAP hbmpPremultiplied = nullptr;
        if (bPremultiply && !premultiplied[i]) {
            // A width and height of 0 keep the original size, and LR_CREATEDIBSECTION yields a
            // bitmap whose pixels can be edited. If the copy fails, the original is added
            // unchanged.
            hbmpPremultiplied = (HBITMAP)::CopyImage(bitmaps[i], IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
            if (hbmpPremultiplied != nullptr)
                CZaraToolBarImages::PreMultiplyAlpha(hbmpPremultiplied, FALSE);
        }
        images.AddImage(hbmpPremultiplied != nullptr ? hbmpPremultiplied : bitmaps[i], TRUE);
        if (hbmpPremultiplied != nullptr)
            ::DeleteObject(hbmpPremultiplied);
        ScaleImageList(images, i == 0);
        if (bAutoDestroy)
            ::DeleteObject(bitmaps[i]);
    }
}

void CZaraButton::SetImage(HBITMAP hBitmapNormal, BOOL bAutoDestroy, HBITMAP hBitmapHot, BOOL bMap3dColors,
                           HBITMAP hBitmapDisabled, HBITMAP hBitmapPressed)
{
    SetImageInternal(hBitmapNormal, bAutoDestroy, hBitmapHot, bMap3dColors, FALSE, hBitmapDisabled, hBitmapPressed);
}

HBITMAP CZaraButton::LoadImageResource(UINT uiResId, BOOL bScale, BOOL& bScaled)
{
    BOOL bPremultiplied = FALSE;
    return LoadResourceBitmap(uiResId, bScale, bScaled, bPremultiplied);
}

// Tries the resource as SVG, then PNG, then plain bitmap, and returns the first that loads, or
// null. The caller owns the handle. bScaled is only ever set to TRUE here, so the caller must
// start it at FALSE.
HBITMAP CZaraButton::LoadResourceBitmap(UINT uiResId, BOOL bScale, BOOL& bScaled, BOOL& bPremultiplied)
{
    bPremultiplied = FALSE;
    if (uiResId == 0)
        return nullptr;
    {
        CZaraSVGImage svg;
        if (svg.LoadFromResourceId(uiResId)) {
            CSize size = svg.GetSize();
            if (size.cx > 0 && size.cy > 0) {
                if (bScale) {
                    size = DpiScaleSize(size);
                    bScaled = TRUE;
                }
                // Rendered over black with the alpha of a mask pass.
                if (HBITMAP hbmp = svg.ExportToBitmap(size)) {
                    bPremultiplied = TRUE;
                    return hbmp;
                }
            }
        }
    }
    CZaraPngImage png;
    // Detach() gives up the handle, so the bitmap outlives the local image object.
    if (png.LoadFromResourceId(uiResId))
        return (HBITMAP)png.Detach();
    HINSTANCE hInst = AfxGetResourceHandle();
    if (hInst == nullptr)
        return nullptr;
    return (HBITMAP)::LoadImageW(hInst, MAKEINTRESOURCE(uiResId), IMAGE_BITMAP, 0, 0,
                                 LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
}

void CZaraButton::SetImageInternal(UINT uiBmpResId, UINT uiBmpHotResId, BOOL bChecked, UINT uiBmpDsblResID,
                                   UINT uiBmpPressedResId)
{
    CleanUpImages(bChecked);
    if (uiBmpResId == 0)
        return;
    const UINT ids[4] = {uiBmpResId, uiBmpHotResId, uiBmpDsblResID, uiBmpPressedResId};
    HBITMAP bitmaps[4] = {};
    BOOL premultiplied[4] = {};
    BOOL bAnyScaled = FALSE;
    for (int i = 0; i < 4; ++i) {
        BOOL bScaled = FALSE;
        bitmaps[i] = LoadResourceBitmap(ids[i], m_bImagesScaled, bScaled, premultiplied[i]);
        bAnyScaled |= bScaled;
    }
    // A picture already made at the display's size is not scaled again.
    const BOOL bSaved = m_bImagesScaled;
    // Switching the flag off makes ScaleImageList return at once for this set. It is restored
    // after the call, since it also governs images set later.
    if (bAnyScaled)
        m_bImagesScaled = FALSE;
    // Ownership is passed on with bAutoDestroy, because these bitmaps were loaded here and no
    // caller has their handles.
    SetBitmapsInternal(bitmaps, premultiplied, TRUE, FALSE, bChecked);
    m_bImagesScaled = bSaved;
}

void CZaraButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID, UINT uiBmpPressedResId)
{
    SetImageInternal(uiBmpResId, uiBmpHotResId, FALSE, uiBmpDsblResID, uiBmpPressedResId);
}

void CZaraButton::SetCheckedImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID, UINT uiBmpPressedResId)
{
    SetImageInternal(uiBmpResId, uiBmpHotResId, TRUE, uiBmpDsblResID, uiBmpPressedResId);
}

void CZaraButton::ScaleImages()
{
    if (m_bImagesScaled)
        return;
    // The flag is set even when there is nothing to scale yet, so that images set later are scaled
    // as they arrive. It also makes a second call return early instead of enlarging the pictures
    // again.
    m_bImagesScaled = TRUE;
    const double dblScale = DpiScaleDouble(1.0);
    if (dblScale == 1.0 || m_ImageLists[0].GetCount() == 0)
        return;
    for (CZaraToolBarImages& images : m_ImageLists)
        if (images.GetCount() > 0)
            images.ScaleImages(dblScale);
    m_szImage = m_ImageLists[0].GetImageSize();
}

void CZaraButton::SetStdImage(int nGlyph, int nState, int nGlyphDisabled, int nStateDisabled, int nStateHot,
                              int nStatePressed)
{
    // Must come first, because it resets the glyph number and image size that are assigned below.
    CleanUp();
    m_szImage = MenuGlyphSet::GetSize();
    m_nStdGlyph = nGlyph;
    m_nStdGlyphState = nState;
    m_nStdGlyphDisabled = nGlyphDisabled;
    m_nStdGlyphDisabledState = nStateDisabled;
    m_nStdGlyphHotState = nStateHot;
    m_nStdGlyphPressedState = nStatePressed;
}

LRESULT CZaraButton::OnSetImage(WPARAM wp, LPARAM lp)
{
    // The handles stay with the sender of the message, so bAutoDestroy is FALSE. Bitmaps are set
    // with colour mapping on, which also means their alpha is not premultiplied.
    if (wp == IMAGE_BITMAP)
        SetImage((HBITMAP)lp, FALSE, nullptr, TRUE);
    else if (wp == IMAGE_ICON)
        SetImage((HICON)lp, FALSE);
    return 0;
}

// Reports from the unchecked normal list even while the button is checked or hot. Image types
// other than bitmap and icon give 0.
LRESULT CZaraButton::OnGetImage(WPARAM wp, LPARAM)
{
    if (wp == IMAGE_BITMAP)
        return (LRESULT)m_ImageLists[0].GetImageWell();
    if (wp == IMAGE_ICON)
        return (LRESULT)m_ImageLists[0].ExtractIcon(0);
    return 0;
}
