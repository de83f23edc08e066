// The default look's drawing of ribbon elements: buttons and their borders,
// the main button and caption, categories, tabs and panels, sliders and
// progress bars, palettes, key tips and the marks of lists.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraEllipse.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookRibbonTable.h"

#include <vssym32.h>

namespace look_ribbon {


// Draws the ribbon's elements from copies of their state, which zara::look::RibbonState and the
// callbacks in zara::LookRibbon() supply; each callback is tested for null, so a gap in the table
// costs a detail and not a crash. An element is painted in order: fill, then text, image or glyph,
// then border. Fill methods return the text colour that suits what they painted, or kNone when
// they impose none. High contrast and glass take their own branches, because shading is unwanted
// in the first and plain GDI does not write the alpha that the second needs. The anti-aliased zoom
// signs are built once and kept in the look object.
const COLORREF kNone = (COLORREF)-1;
// The tooltip theme's colour properties a key tip takes: its disabled text
// and its border (the theme's edge-light colour).
const int kThemeDisabledTextColor = 3818;
const int kThemeKeyTipBorderColor = 3804;

// Prefers the ribbon's own text routine and falls back to plain GDI when there is no element or no
// callback. The text colour is not set here; callers that need a certain colour select it into the
// DC first.
int DrawElementText(CZaraBaseRibbonElement* p, CDC* pDC, const CString& strText, CRect rect, UINT uiFormat)
{
    if (p == nullptr || zara::LookRibbon().pfnDrawText == nullptr)
        return pDC->DrawText(strText, rect, uiFormat);
    return zara::LookRibbon().pfnDrawText(p, pDC, strText, rect, uiFormat);
}

// An empty size stands for "no image": the menu layout of the default pane button tests the width
// before it draws.
CSize ElementImageSize(CZaraBaseRibbonElement* p, int nType)
{
    if (p == nullptr || zara::LookRibbon().pfnGetImageSize == nullptr)
        return CSize(0, 0);
    return zara::LookRibbon().pfnGetImageSize(p, nType);
}

void DrawElementImage(CZaraBaseRibbonElement* p, CDC* pDC, int nType, CRect rect)
{
    if (p != nullptr && zara::LookRibbon().pfnDrawImage != nullptr)
        zara::LookRibbon().pfnDrawImage(p, pDC, nType, rect);
}

// A frame whose top-left and bottom-right sides differ.
void Frame3d(CDC* pDC, const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The order of the colours gives the depth: light first looks raised, shadow first looks
    // sunken. Callers swap the two to show a state.
    pDC->Draw3dRect(rect, clrTopLeft, clrBottomRight);
}

// A pen line from (x1, y1) to (x2, y2), the end point left out.
void PenLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr, int nWidth = 1)
{
    CPen pen(PS_SOLID, nWidth, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    // The pen has to leave the DC before its destructor runs at the end of the method, since GDI
    // does not delete a selected pen.
    pDC->SelectObject(pOld);
}

// A glyph drawn moved by (dx, dy) in white, then in place.
BOOL DrawEmbossedGlyph(CDC* pDC, int nGlyph, const CRect& rect, int nState, int dx, int dy)
{
    // The white copy goes first so that the real glyph covers it where they overlap. With (0, 1) a
    // white rim shows below, with (1, 1) below and to the right. Only the result of the second
    // drawing is returned.
    CRect rectShadow = rect;
    rectShadow.OffsetRect(dx, dy);
    MenuGlyphSet::Draw(pDC, nGlyph, rectShadow, MenuGlyphSet::StateWhite);
    return MenuGlyphSet::Draw(pDC, nGlyph, rect, nState);
}

// Every channel above the limit.
BOOL IsLight(COLORREF clr, int nLimit)
{
    // The comparison is strict and needs all three channels: with a limit of 192, RGB(255, 255,
    // 192) is not light, RGB(193, 193, 193) is.
    return GetRValue(clr) > nLimit && GetGValue(clr) > nLimit && GetBValue(clr) > nLimit;
}

void DrawButtonBorder(CDC* pDC, const zara::LookRibbonElement& e)
{
    // Past this test and the next, the button is either pressed, or is hot or dropped down without
    // being checked. Idle buttons stay flat.
    const BOOL bActive = e.bPressed || e.bHighlighted || e.bDroppedDown;
    if (!bActive && !e.bChecked)
        return;
    // A checked button shows its state by its fill: only a press frames it.
    if (e.bChecked && !e.bPressed)
        return;
    const CZaraGlobalData& g = g_globalData;
    const CRect& rect = e.rect;
    // High contrast is tested before glass, and both give a one-colour frame. Otherwise focus, a
    // check or an open menu gives the sunken frame; a button that is only hot or pressed gets the
    // raised one.
    if (zara::look::IsHighContrast())
        zara::look::FrameFlat(pDC, rect, g.m_clrWindowText);
    else if (zara::look::IsOnGlass())
        CZaraDrawManager(*pDC).DrawRect(rect, kNone, g.m_clrBarShadow);
    else if (e.bFocused || e.bChecked || e.bDroppedDown)
        Frame3d(pDC, rect, g.m_clrBarShadow, g.m_clrBarHilite);
    else
        Frame3d(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);

    // An empty menu rectangle means the button is not split, so there is no dividing line to draw.
    if (e.rectMenu.IsRectEmpty())
        return;
    // The line between the command part and the menu part.
    if (e.bMenuOnBottom) {
        // PenLine leaves its end point out, so passing rect.right reaches the last column,
        // rect.right - 1. The glass branch names that column itself.
        const int y = e.rectMenu.top;
        if (zara::look::IsOnGlass())
            CZaraDrawManager(*pDC).DrawLine(rect.left, y, rect.right - 1, y, g.m_clrBarShadow);
        else
            PenLine(pDC, rect.left, y, rect.right, y, g.m_clrBarShadow);
    } else {
        // The same rule applies downwards: rect.bottom for PenLine, rect.bottom - 1 on glass.
        const int x = e.rectMenu.left;
        if (zara::look::IsOnGlass())
            CZaraDrawManager(*pDC).DrawLine(x, rect.top, x, rect.bottom - 1, g.m_clrBarShadow);
        else
            PenLine(pDC, x, rect.top, x, rect.bottom, g.m_clrBarShadow);
    }
}

// The bar face scaled to a percentage, channel by channel.
COLORREF ScaledBarFace(int nPercent)
{
    // Integer arithmetic, rounded down: a channel of 240 at 95 percent gives 228. The percentage
    // must stay within 0 to 100, as a larger result would not fit the byte that RGB keeps.
    const COLORREF clr = g_globalData.m_clrBarFace;
    return RGB(GetRValue(clr) * nPercent / 100, GetGValue(clr) * nPercent / 100, GetBValue(clr) * nPercent / 100);
}

}  // namespace look_ribbon

// ---- buttons

COLORREF CZaraVisualManager::OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return look_ribbon::kNone;
    // One copy of the state serves the whole call. The branches below are ordered, and the first
    // that matches decides both the fill and the returned text colour: menu item, edit box, button
    // outside a menu, button inside one.
    const zara::LookRibbonElement e = zara::look::RibbonState(pButton);
    const CZaraGlobalData& g = g_globalData;
    const CRect& rect = e.rect;

    // Drawn as a menu item by its own style, whatever panel it sits on.
    if (e.bMenuMode && !e.bCollapsedDefault) {
        // Pressed is tested first, so it outranks the checked and the disabled look.
        if (e.bPressed) {
            pDC->FillRect(rect, &g_globalData.m_brHilite);
            return g.m_clrTextHilite;
        }
        // A checked item looks sunken: light fill, shadow at the top left. It returns kNone and
        // thereby imposes no text colour.
        if (!e.bDisabled && e.bCheckable && e.bChecked) {
            pDC->FillRect(rect, &g_globalData.m_brLight);
            look_ribbon::Frame3d(pDC, rect, g.m_clrBarShadow, g.m_clrBarHilite);
            return look_ribbon::kNone;
        }
        // No fill for the remaining items. Being merely highlighted changes nothing here; only the
        // text colour tells disabled from enabled.
        return e.bDisabled ? g.m_clrGrayedText : g.m_clrBarText;
    }

    if (e.bIsEdit) {
        CRect rectEdit = rect;
        // Only the box from nEditLeft onwards is painted, so what lies to the left of it keeps its
        // background.
        rectEdit.left = e.nEditLeft;
        if (zara::look::IsOnGlass()) {
            CZaraDrawManager(*pDC).DrawRect(rectEdit, g.m_clrWindow, g.m_clrBarShadow);
            return look_ribbon::kNone;
        }
        // The box shows the highlight until it edits; an edit of the alternate
        // face keeps it while it edits too.
        if ((!e.bDroppedDown && !e.bPressed) || e.bEditAlternateFace)
            CZaraDrawManager(*pDC).HighlightRect(rectEdit);
        else
            pDC->FillRect(rectEdit, &g_globalData.m_brWindow);
        // Drawn after the fill, which covers the same rectangle and would hide the frame.
        zara::look::FrameFlat(pDC, rectEdit, g.m_clrBarShadow);
        return look_ribbon::kNone;
    }

    // A palette's icons keep their button look inside a menu panel.
    if (!e.bInMenu || e.bPaletteIcon) {
        // Outside a menu only a checked button that is not pressed gets a fill. Hot and pressed
        // buttons show through the frame of DrawButtonBorder, which in turn skips checked buttons
        // that are not pressed, so the two methods complement each other.
        if (e.bChecked && !e.bPressed) {
            if (zara::look::IsOnGlass())
                CZaraDrawManager(*pDC).DrawRect(rect, g.m_clrWindow, look_ribbon::kNone);
            else
                CZaraToolBarImages::FillDitheredRect(pDC, rect);
        }
        return look_ribbon::kNone;
    }

    // Inside a menu panel the press alone is filled, and the text colour goes with the highlight
    // brush.
    if (e.bPressed) {
        pDC->FillRect(rect, &g_globalData.m_brHilite);
        return g.m_clrTextHilite;
    }
    return look_ribbon::kNone;
}

void CZaraVisualManager::OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton)
{
    if (pDC != nullptr && pButton != nullptr)
        look_ribbon::DrawButtonBorder(pDC, zara::look::RibbonState(pButton));
}

COLORREF CZaraVisualManager::OnFillRibbonSecondaryButton(CDC* pDC, CZaraRibbonButton* pButton)
{
    // RibbonElement turns the typed pointer into the base element. The kind constant names the
    // parameter's class, here and in the calls below, so the two must be changed together.
    return OnFillRibbonButton(pDC, zara::look::RibbonElement(pButton, zara::RibbonKindButton));
}

void CZaraVisualManager::OnDrawRibbonSecondaryButtonBorder(CDC* pDC, CZaraRibbonButton* pButton)
{
    OnDrawRibbonButtonBorder(pDC, zara::look::RibbonElement(pButton, zara::RibbonKindButton));
}

COLORREF CZaraVisualManager::OnFillRibbonRecentFileButton(CDC* pDC, CZaraRecentFileButton* pButton,
                                                          BOOL& bDarkPinGlyph)
{
    // Set before the null test so that the output is defined on every return.
    bDarkPinGlyph = TRUE;
    if (pDC == nullptr || pButton == nullptr)
        return look_ribbon::kNone;
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pButton, zara::RibbonKindRecentFileButton));
    COLORREF clrText = look_ribbon::kNone;
    // The row outranks its pin: when the row is hot or focused, all of it is filled and the text
    // colour changes. When only the pin is hot, just rectPin is filled and kNone is returned,
    // since the text still stands on the old background.
    if (e.bHighlighted || e.bFocused) {
        pDC->FillRect(e.rect, &g_globalData.m_brHilite);
        clrText = g_globalData.m_clrTextHilite;
    } else if (e.bPinHot) {
        pDC->FillRect(e.rectPin, &g_globalData.m_brHilite);
    } else {
        // Nothing was filled, so the pin stays dark and the test on the highlight text colour is
        // skipped.
        return look_ribbon::kNone;
    }
    // Light highlight text implies a dark highlight behind it, on which a dark pin would be lost.
    // White text, 255 in each channel, therefore switches the pin to light.
    if (look_ribbon::IsLight(g_globalData.m_clrTextHilite, 192))
        bDarkPinGlyph = FALSE;
    return clrText;
}

void CZaraVisualManager::OnDrawRibbonRecentFileButtonBorder(CDC* pDC, CZaraRecentFileButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pButton, zara::RibbonKindRecentFileButton));
    // The same order of tests as in OnFillRibbonRecentFileButton, so the frame goes round exactly
    // what that method filled.
    if (e.bHighlighted || e.bFocused)
        look_ribbon::Frame3d(pDC, e.rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    else if (e.bPinHot)
        look_ribbon::Frame3d(pDC, e.rectPin, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
}

BOOL CZaraVisualManager::OnFillRibbonMenuArrow(CDC* pDC, CZaraRibbonButton* /*pButton*/, CRect rectMenuArrow)
{
    if (pDC == nullptr)
        return FALSE;
    pDC->FillRect(rectMenuArrow, &g_globalData.m_brBtnFace);
    // Shadow first: the arrow's box looks sunken.
    look_ribbon::Frame3d(pDC, rectMenuArrow, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnHilite);
    return TRUE;
}

BOOL CZaraVisualManager::OnFillRibbonMainPanelButton(CDC* pDC, CZaraRibbonMainPanel* /*pPanel*/, CRect rect)
{
    // Null is allowed for the button because OnFillRibbonMenuArrow does not use that parameter.
    return OnFillRibbonMenuArrow(pDC, nullptr, rect);
}

BOOL CZaraVisualManager::OnDrawRibbonMenuArrow(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                               BOOL bDown)
{
    if (pDC == nullptr)
        return FALSE;
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    const int nGlyph = bDown ? MenuGlyphSet::IdChevronDown : MenuGlyphSet::IdChevronUp;
    // Gray for disabled outranks white for pressed. The white glyph also needs
    // IsRibbonMenuArrowThemed, which the default look answers with FALSE.
    int nState = MenuGlyphSet::StateBlack;
    if (e.bDisabled)
        nState = MenuGlyphSet::StateGray;
    else if (e.bPressed && IsRibbonMenuArrowThemed())
        nState = MenuGlyphSet::StateWhite;
    return MenuGlyphSet::Draw(pDC, nGlyph, rect, nState);
}

CSize CZaraVisualManager::GetRibbonMenuArrowSize()
{
    return MenuGlyphSet::GetSize();
}

BOOL CZaraVisualManager::OnDrawRibbonButtonImageShadow(CDC* pDC, CZaraBaseRibbonElement* pElement,
                                                       int nImageID, CRect rectImage)
{
    if (pDC == nullptr)
        return FALSE;
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // Draws the glyph itself as well as the white copy one pixel below it; nImageID is a
    // MenuGlyphSet number.
    return look_ribbon::DrawEmbossedGlyph(pDC, nImageID, rectImage,
                             e.bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack, 0, 1);
}

// ---- main button and caption

void CZaraVisualManager::SetRibbonMainButtonColor(COLORREF clr)
{
    SetMainButtonColor(clr);
}

void CZaraVisualManager::OnDrawRibbonApplicationButton(CDC* pDC, CZaraRibbonMainButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pButton, zara::RibbonKindMainButton));
    const CZaraGlobalData& g = g_globalData;
    // Two separate pairs: pressed or hot darkens the border, dropped down or focused lightens the
    // fill. A button can show both at once.
    const BOOL bHighlighted = e.bPressed || e.bHighlighted;
    const BOOL bActive = e.bDroppedDown || e.bFocused;
    // In high contrast the fill stays the bar face in every state, which leaves the border to show
    // a hot or pressed button.
    COLORREF clrFill = zara::look::IsHighContrast() ? g.m_clrBarFace : bActive ? g.m_clrBarLight : g.m_clrBarFace;
    const COLORREF clrBorder = bHighlighted ? g.m_clrBarDkShadow : g.m_clrBarShadow;
    CRect rect = e.rect;
    // The round button is drawn two pixels inside its rectangle; the rectangular one of the 2010
    // look uses all of it.
    if (!e.b2010Look)
        rect.DeflateRect(2, 2);

    // A colour set for the main button counts only here: with 8 bits per pixel or fewer, in high
    // contrast or on Windows 9x, the standard fill chosen above is used.
    if (g.m_nBitsPerPixel > 8 && !zara::look::IsHighContrast() && !g.m_bIsWin9x) {
        if (m_clrMainButton != look_ribbon::kNone) {
            clrFill = m_clrMainButton;
            // With a custom colour any of the four states lightens the fill, not just dropped down
            // and focused as with the standard colours.
            if (bHighlighted || bActive)
                clrFill = CZaraDrawManager::LightenColor(clrFill, 0.1, FALSE);
        }
        CZaraDrawManager dm(*pDC);
        if (e.b2010Look)
            dm.DrawRect(rect, clrFill, clrBorder);
        else
            dm.DrawEllipse(rect, clrFill, clrBorder);
        return;
    }
    // Rectangle and Ellipse fill with the selected brush and outline with the selected pen, so one
    // call draws both. The old objects are put back before the new ones are destroyed.
    CBrush br(clrFill);
    CPen pen(PS_SOLID, 1, clrBorder);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (e.b2010Look)
        pDC->Rectangle(rect);
    else
        pDC->Ellipse(rect);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CZaraVisualManager::OnDrawRibbonMainButtonIcon(CDC* pDC, CZaraRibbonMainButton* pButton,
                                                    const CString& strText, CRect rect)
{
    if (pDC == nullptr)
        return;
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindMainButton);
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // Works on a copy, as the upper-case conversion changes the string in place.
    CString str = strText;
    if (IsRibbonButtonThemed())
        str.MakeUpper();
    const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const COLORREF clrOld = pDC->GetTextColor();
    // High contrast gets one pass in system colours without a shadow, because the fixed white and
    // grays below would ignore the user's scheme.
    if (zara::look::IsHighContrast()) {
        pDC->SetTextColor(e.bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrWindowText);
        look_ribbon::DrawElementText(pElement, pDC, str, rect, uiFormat);
    } else {
        // The shadow is drawn first, one pixel down and to the right, so that the white text lies
        // on top. Disabled text stays white as well; only its shadow turns from 100 to the lighter
        // 128.
        CRect rectShadow = rect;
        rectShadow.OffsetRect(1, 1);
        pDC->SetTextColor(e.bDisabled ? RGB(128, 128, 128) : RGB(100, 100, 100));
        look_ribbon::DrawElementText(pElement, pDC, str, rectShadow, uiFormat);
        pDC->SetTextColor(RGB(255, 255, 255));
        look_ribbon::DrawElementText(pElement, pDC, str, rect, uiFormat);
    }
    pDC->SetTextColor(clrOld);
}

COLORREF CZaraVisualManager::OnDrawRibbonCaptionLine(CDC* pDC, CZaraRibbonBar* /*pBar*/, CRect rect)
{
    if (pDC != nullptr)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, g_globalData.m_clrBarShadow);
    // Only black high contrast names a text colour for the caption; kNone leaves it open
    // otherwise.
    return g_globalData.m_bIsBlackHighContrast ? g_globalData.m_clrBtnText : look_ribbon::kNone;
}

COLORREF CZaraVisualManager::GetRibbonCaptionTextColor(CZaraRibbonBar* /*pBar*/, BOOL bActive)
{
    return GetNcCaptionTextColor(bActive, TRUE);
}

void CZaraVisualManager::OnDrawRibbonCaption(CDC* pDC, CZaraRibbonBar* pBar, CRect rectCaption, CRect rectText)
{
    if (pDC == nullptr)
        return;
    CWnd* pFrame = nullptr;
    if (pBar != nullptr && zara::LookRibbon().pfnBarFrame != nullptr)
        pFrame = zara::LookRibbon().pfnBarFrame(pBar);
    // Without a live frame window there is no icon or title to read, so nothing is drawn. The same
    // holds when the table has no pfnBarFrame.
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    // Without the callback the frame counts as active.
    const BOOL bActive = zara::LookRibbon().pfnBarFrameActive == nullptr || zara::LookRibbon().pfnBarFrameActive(pBar);

    // The frame's small icon left of the title.
    if ((pFrame->GetStyle() & WS_SYSMENU) != 0) {
        // Asks the window for its icon first and its class second. With neither, the title is
        // still drawn.
        HICON hIcon = (HICON)pFrame->SendMessage(WM_GETICON, ICON_SMALL, 0);
        if (hIcon == nullptr)
            hIcon = (HICON)(ULONG_PTR)GetClassLongPtr(pFrame->GetSafeHwnd(), GCLP_HICONSM);
        if (hIcon != nullptr) {
            const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            const int nExtra = zara::LookRibbon().pfnBarQATExtraHeight != nullptr
                                   ? DpiScaleValue(zara::LookRibbon().pfnBarQATExtraHeight(pBar))
                                   : 0;
            const int x = rectCaption.left + 4;
            // Centres the icon and then raises it by half the extra height. With a caption 30 high
            // at top 0, an icon 16 high and an extra of 6, y is 7 - 3 = 4.
            const int y = rectCaption.top + (rectCaption.Height() - sizeIcon.cy) / 2 - nExtra / 2;
            if (zara::look::IsOnGlass())
                g_globalData.DrawIconOnGlass(m_hThemeWindow, pDC, hIcon, CRect(CPoint(x, y), sizeIcon));
            else
                ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
        }
    }

    CString strTitle;
    pFrame->GetWindowText(strTitle);
    // Leaves before the font is selected, so there is nothing to restore.
    if (strTitle.IsEmpty() || rectText.IsRectEmpty())
        return;
    CFont* pOldFont = pDC->SelectObject(GetNcCaptionTextFont());
    UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    if ((pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        uiFormat |= DT_RTLREADING;
    // The active state matters only off glass, where GetRibbonCaptionTextColor picks the colour.
    // On glass OnDrawControlText gets kNone instead.
    if (zara::look::IsOnGlass()) {
        OnDrawControlText(pDC, strTitle, rectText, uiFormat, 10, look_ribbon::kNone);
    } else {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(GetRibbonCaptionTextColor(pBar, bActive));
        pDC->DrawText(strTitle, rectText, uiFormat);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    pDC->SelectObject(pOldFont);
}

void CZaraVisualManager::OnDrawRibbonCaptionButton(CDC* pDC, CZaraRibbonCaptionButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindCaptionButton);
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // The fill comes first, and its returned text colour helps to choose the shade of the glyph
    // further down.
    const COLORREF clrText = OnFillRibbonButton(pDC, pElement);

    int nGlyph = -1;
    switch (e.nSysCommand) {
    case SC_CLOSE: nGlyph = MenuGlyphSet::IdClose; break;
    case SC_MINIMIZE: nGlyph = MenuGlyphSet::IdMinimize; break;
    case SC_MAXIMIZE: nGlyph = MenuGlyphSet::IdMaximize; break;
    case SC_RESTORE: nGlyph = MenuGlyphSet::IdRestore; break;
    default: break;
    }
    // For any other command the button ends with its fill alone: neither glyph nor border is
    // drawn.
    if (nGlyph < 0)
        return;
    // Despite its name, a set bLight selects the black glyph; without it the light gray one is
    // used.
    const BOOL bLight = e.bLightGlyph || zara::look::IsHighContrast();
    const int nBase = e.bPressed ? MenuGlyphSet::StateBlack2
                                 : (bLight ? MenuGlyphSet::StateBlack : MenuGlyphSet::StateLtGray);
    // Disabled outranks everything. Otherwise a light text colour from the fill, each channel at
    // least 129, replaces the base state, even for a pressed button.
    int nState = nBase;
    if (e.bDisabled)
        nState = MenuGlyphSet::StateGray;
    else if (clrText != look_ribbon::kNone && GetRValue(clrText) >= 129 && GetGValue(clrText) >= 129 && GetBValue(clrText) >= 129)
        nState = bLight ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateLtGray;
    MenuGlyphSet::Draw(pDC, nGlyph, e.rect, nState);
    OnDrawRibbonButtonBorder(pDC, pElement);
}

// ---- categories and tabs

COLORREF CZaraVisualManager::GetRibbonContextCategoryColor(int nColorIndex)
{
    // Colours for normal displays. Entry n here and entry n in the reduced table belong to the
    // same colour index, so both must keep the same length and order.
    static const COLORREF kNormal[] = {RGB(255, 160, 160), RGB(239, 189, 55),  RGB(253, 229, 27), RGB(113, 190, 89),
                                       RGB(128, 181, 196), RGB(114, 163, 224), RGB(214, 178, 209)};
    static const COLORREF kReduced[] = {RGB(255, 0, 0),   RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                                        RGB(0, 0, 255),   RGB(0, 0, 128),   RGB(255, 0, 255)};
    // Indices count from 1, and 0 or anything else outside 1 to 7 means no context colour. This
    // test also guards the table access; a further colour needs a wider bound and an entry in both
    // tables.
    if (nColorIndex < 1 || nColorIndex > 7)
        return look_ribbon::kNone;
    // Few colours or high contrast call for the pure shades: index 2 gives RGB(255, 128, 0)
    // instead of RGB(239, 189, 55).
    const BOOL bReduced = g_globalData.m_nBitsPerPixel <= 8 || zara::look::IsHighContrast();
    return bReduced ? kReduced[nColorIndex - 1] : kNormal[nColorIndex - 1];
}

namespace look_ribbon {

// The category's face, its edges in bar shadow with the top edge in the
// context colour and open under the active tab, and its shadow.
void DrawCategoryBackground(CDC* pDC, const CRect& rectTab, COLORREF clrContext, BOOL bShadowOff,
                            COLORREF clrShadowBase, CRect rect)
{
    const CZaraGlobalData& g = g_globalData;
    // Leaves two pixels at the right and bottom, the depth of the shadow drawn at the end. The
    // space is left even when the shadow is off.
    rect.right -= 2;
    rect.bottom -= 2;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);

    COLORREF clrTop = clrContext;
    if (clrTop == kNone)
        clrTop = g.m_clrBarShadow;
    // The top edge leaves a gap under the active tab.
    if (rectTab.IsRectEmpty()) {
        // No active tab to join, so the top edge runs through unbroken.
        PenLine(pDC, rect.left, rect.top, rect.right, rect.top, clrTop);
    } else {
        // For a tab from 50 to 120 the line covers the columns up to 50 and goes on from 118, so
        // 51 to 117 stay open. The right end matches OnDrawRibbonCategoryTab, which narrows the
        // tab by two pixels.
        PenLine(pDC, rect.left, rect.top, rectTab.left + 1, rect.top, clrTop);
        PenLine(pDC, rectTab.right - 2, rect.top, rect.right, rect.top, clrTop);
    }
    CPen pen(PS_SOLID, 1, g.m_clrBarShadow);
    CPen* pOld = pDC->SelectObject(&pen);
    // One path down the right side, along the bottom and up the left. It ends at rect.top - 1
    // because LineTo leaves its end point out, so the left edge still reaches rect.top.
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top - 1);
    pDC->SelectObject(pOld);

    if (!bShadowOff)
        CZaraDrawManager(*pDC).DrawShadow(rect, 2, 100, 75, nullptr, nullptr, clrShadowBase);
}

}  // namespace look_ribbon

void CZaraVisualManager::OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect)
{
    if (pDC == nullptr)
        return;
    // Without a category or callback the structure keeps its initial values and the background is
    // drawn from those.
    zara::LookRibbonCategory category;
    if (pCategory != nullptr && zara::LookRibbon().pfnGetCategory != nullptr)
        zara::LookRibbon().pfnGetCategory(pCategory, category);
    look_ribbon::DrawCategoryBackground(pDC, category.rectTab, GetRibbonContextCategoryColor(category.nColor),
                           m_bRibbonCategoryShadowOff, m_clrMenuShadowBase, rect);
}

void CZaraVisualManager::OnDrawRibbonPanelMenuBar(CDC* pDC, CZaraRibbonPanelMenuBar* pBar, CRect rect)
{
    if (pDC == nullptr || pBar == nullptr || zara::LookRibbon().pfnMenuBarCategory == nullptr)
        return;
    // The context colour comes from pfnMenuBarCategory and not from the category's own nColor,
    // which is where this differs from OnDrawRibbonCategoryBackground. The tab rectangle still
    // comes from the category.
    int nColor = 0;
    CZaraRibbonCategory* pCategory = zara::LookRibbon().pfnMenuBarCategory(pBar, nColor);
    if (pCategory == nullptr)
        return;
    zara::LookRibbonCategory category;
    if (zara::LookRibbon().pfnGetCategory != nullptr)
        zara::LookRibbon().pfnGetCategory(pCategory, category);
    look_ribbon::DrawCategoryBackground(pDC, category.rectTab, GetRibbonContextCategoryColor(nColor), m_bRibbonCategoryShadowOff,
                           m_clrMenuShadowBase, rect);
}

void CZaraVisualManager::OnDrawRibbonCategoryScroll(CDC* pDC, CZaraRibbonCategoryScroll* pScroll)
{
    if (pDC == nullptr || pScroll == nullptr)
        return;
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pScroll, zara::RibbonKindCategoryScroll));
    const CRect& rect = e.rect;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    if (e.bPressed)
        CZaraDrawManager(*pDC).HighlightRect(rect);
    // Reading direction swaps the sides: scrolling left in a left-to-right bar, or right in a
    // right-to-left one, gives the "back" arrow. Vertical scrollers use the same result for up and
    // down.
    const BOOL bBack = e.bScrollLeft != e.bRTL;
    int nGlyph;
    if (e.bVertical)
        nGlyph = bBack ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge;
    else
        nGlyph = bBack ? MenuGlyphSet::IdArrowLeftLarge : MenuGlyphSet::IdArrowRightLarge;
    MenuGlyphSet::Draw(pDC, nGlyph, rect, e.bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
    // The frame comes last because the face and the pressed highlight cover the full rectangle.
    zara::look::FrameFlat(pDC, rect, g_globalData.m_clrBarShadow);
}

COLORREF CZaraVisualManager::OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive)
{
    const CZaraGlobalData& g = g_globalData;
    if (pDC == nullptr || pTab == nullptr)
        return g.m_clrBarText;
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pTab, zara::RibbonKindTab));
    zara::LookRibbonTab tab;
    if (zara::LookRibbon().pfnGetTab != nullptr)
        zara::LookRibbon().pfnGetTab(pTab, tab);
    const COLORREF clrContext = GetRibbonContextCategoryColor(tab.nColor);
    // On a minimized bar the active tab looks active only while its panel is dropped down; until
    // then it is drawn like the others.
    const BOOL bActive = bIsActive && (!tab.bBarMinimized || e.bDroppedDown);
    // Hovering changes a tab's fill only on a minimized bar. On a normal bar a hot, inactive tab
    // gets no fill.
    const BOOL bHighlighted = e.bHighlighted && tab.bBarMinimized;
    CRect rect = e.rect;

    if (zara::look::IsHighContrast()) {
        COLORREF clrText = g.m_clrBarText;
        // Here a press counts too, unlike in the normal branch below.
        if (bActive || bHighlighted || e.bPressed) {
            pDC->FillRect(rect, &g_globalData.m_brHilite);
            clrText = g.m_clrTextHilite;
        }
        // Two nested one-pixel frames mark a context tab, so the highlight fill stays visible
        // inside them.
        if (clrContext != look_ribbon::kNone) {
            zara::look::FrameFlat(pDC, rect, clrContext);
            CRect rectInner = rect;
            rectInner.DeflateRect(1, 1);
            zara::look::FrameFlat(pDC, rectInner, clrContext);
        }
        return clrText;
    }

    // Leaves three pixels free above the tab.
    rect.top += 3;
    if (tab.nTabSeparator > 0) {
        // The separator darkens as the value grows: 40 gives 80 percent of the bar face, and from
        // 182 upwards it stays at 10. The lower limit keeps the percentage from falling to zero or
        // below.
        const int nHalf = tab.nTabSeparator / 2;
        const COLORREF clrSeparator = look_ribbon::ScaledBarFace(nHalf >= 91 ? 10 : 100 - nHalf);
        look_ribbon::PenLine(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom - 2, clrSeparator);
    }
    // An ordinary tab ends here with its separator and text colour; fill and outline are only for
    // active or hot ones.
    if (!bActive && !bHighlighted)
        return g.m_clrBarText;

    // Keeps the outline clear of the separator in the last column and in step with the gap in the
    // category's top edge.
    rect.right -= 2;
    POINT pts[8];
    zara::look::RibbonTabOutline(rect, pts);
    CRgn rgn;
    // The fill below is a plain rectangle, so it is clipped to the eight-point outline to keep the
    // corners free. With the shadow off the tab is square and needs no clipping.
    if (!m_bRibbonCategoryShadowOff) {
        rgn.CreatePolygonRgn(const_cast<POINT*>(pts), 8, WINDING);
        pDC->SelectClipRgn(&rgn);
    }
    COLORREF clrFill;
    // The order decides: an open tab on a minimized bar, then the context colour, then hot or
    // plain. The bar face for a plain active tab makes it run into the category below, which has
    // the same face.
    if (bActive && tab.bBarMinimized && e.bDroppedDown)
        clrFill = g.m_clrBarHilite;
    else if (m_bRibbonTabOutline && clrContext != look_ribbon::kNone)
        clrFill = clrContext;
    else
        clrFill = bHighlighted && !bActive ? g.m_clrWindow : g.m_clrBarFace;
    pDC->FillSolidRect(rect, clrFill);
    // Lifted before the outline is drawn, since a region leaves out its right and bottom border
    // and would cut those sides of the line.
    if (!m_bRibbonCategoryShadowOff)
        pDC->SelectClipRgn(nullptr);

    // m_bRibbonTabOutline decides how the context colour shows: as the fill when set, as an
    // outline two pixels wide when clear.
    const BOOL bContextPen = !m_bRibbonTabOutline && clrContext != look_ribbon::kNone;
    CPen pen(PS_SOLID, bContextPen ? 2 : 1, bContextPen ? clrContext : g.m_clrBarShadow);
    CPen* pOld = pDC->SelectObject(&pen);
    if (!m_bRibbonCategoryShadowOff) {
        pDC->Polyline(pts, 8);
    } else {
        // Left, top and right only; the bottom stays open towards the category.
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.left, rect.top - 1);
        pDC->LineTo(rect.right, rect.top - 1);
        pDC->LineTo(rect.right, rect.bottom);
    }
    pDC->SelectObject(pOld);
    return g.m_clrBarText;
}

COLORREF CZaraVisualManager::OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption)
{
    const CZaraGlobalData& g = g_globalData;
    if (pDC == nullptr || pCaption == nullptr)
        return g.m_clrBarText;
    const zara::LookRibbonContextCaption caption = zara::look::RibbonContextCaption(pCaption);
    const COLORREF clr = GetRibbonContextCategoryColor(caption.nColor);
    // Without a context colour there is nothing to draw, separators included.
    if (clr == look_ribbon::kNone)
        return g.m_clrBarText;
    CRect rect = caption.rect;
    // The same double frame as a context tab gets in high contrast.
    if (zara::look::IsHighContrast()) {
        zara::look::FrameFlat(pDC, rect, clr);
        rect.DeflateRect(1, 1);
        zara::look::FrameFlat(pDC, rect, clr);
        return g.m_clrBarText;
    }
    if (zara::look::IsOnGlass()) {
        // On glass the band is one pixel shorter at the top and the bottom, which also shortens
        // the separators below.
        rect.DeflateRect(0, 1);
        CZaraDrawManager(*pDC).DrawRect(rect, clr, look_ribbon::kNone);
    } else {
        pDC->FillSolidRect(rect, clr);
    }
    // On glass too: the lines that part the context's tabs from their neighbours.
    if (caption.nSeparator > 0) {
        CZaraDrawManager dm(*pDC);
        // The lines cover the upper two thirds: a height of 30 gives 20. On glass the band has
        // already shrunk to 28, which gives 18 in integer arithmetic.
        const int nHeight = rect.Height() * 2 / 3;
        dm.FillGradient(CRect(rect.left, rect.top, rect.left + 1, rect.top + nHeight), g.m_clrBarShadow,
                        g.m_clrBarFace, TRUE);
        dm.FillGradient(CRect(rect.right - 1, rect.top, rect.right, rect.top + nHeight), g.m_clrBarShadow,
                        g.m_clrBarFace, TRUE);
    }
    return g.m_clrBarText;
}

void CZaraVisualManager::OnDrawRibbonContextCategoryCaption(CDC* pDC, CZaraRibbonContextCaption* /*pContextCaption*/,
                                                            CRect rectCaption, const CString& strText,
                                                            BOOL bActive, BOOL bOnGlass)
{
    if (pDC == nullptr)
        return;
    CString str = strText;
    if (IsRibbonButtonThemed())
        str.MakeUpper();
    const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // Off glass the text takes whatever colour, background mode and font the DC has, so the caller
    // must have set them.
    if (!bOnGlass) {
        pDC->DrawText(str, rectCaption, uiFormat);
        return;
    }
    // White is demanded only for an active window on glass before Windows 7. In the other glass
    // cases kNone names no colour.
    if (bActive && !g_globalData.m_bIsWin7OrLater)
        OnDrawControlText(pDC, str, rectCaption, uiFormat, 0, RGB(255, 255, 255));
    else
        OnDrawControlText(pDC, str, rectCaption, uiFormat, 10, look_ribbon::kNone);
}

void CZaraVisualManager::OnDrawRibbonTabsFrame(CDC* /*pDC*/, CZaraRibbonBar* /*pBar*/, CRect /*rect*/)
{
}

void CZaraVisualManager::OnFillRibbonAccentBand(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    CZaraDrawManager dm(*pDC);
    // Draws just the top and left edges; the inside of the band is not filled.
    dm.DrawLine(rect.left, rect.top, rect.right, rect.top, g_globalData.m_clrBarShadow);
    dm.DrawLine(rect.left, rect.top, rect.left, rect.bottom, g_globalData.m_clrBarShadow);
}

COLORREF CZaraVisualManager::OnFillRibbonBackground(CDC* pDC, CRect rect)
{
    if (pDC != nullptr) {
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
        // Comes after the fill, which would otherwise cover it. The text colour is returned even
        // when there is no DC.
        OnDrawRibbonPanelBackgroundExtra(pDC, rect);
    }
    return GetRibbonBackgroundTextColor();
}

// ---- panels

COLORREF CZaraVisualManager::OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel,
                                               CRect /*rectCaption*/)
{
    const CZaraGlobalData& g = g_globalData;
    if (pDC == nullptr || pPanel == nullptr)
        return g.m_clrBarText;
    zara::LookRibbonPanel panel;
    if (zara::LookRibbon().pfnGetPanel != nullptr)
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
    // The main panel is only a filled command area: its own rectCommands is used, not rectPanel,
    // and there is no frame.
    if (panel.bIsMainPanel) {
        OnFillRibbonBackground(pDC, panel.rectCommands);
        return g.m_clrBarText;
    }
    COLORREF clrText = g.m_clrBarText;
    // The highlight outranks the second state, and only it changes the text colour. The second
    // state is left out in high contrast.
    if (panel.bHighlight) {
        pDC->FillRect(rectPanel, &g_globalData.m_brHilite);
        clrText = g.m_clrTextHilite;
    } else if (panel.bSecondState && !zara::look::IsHighContrast()) {
        CZaraDrawManager(*pDC).HighlightRect(rectPanel);
    }
    // An etched frame.
    zara::look::FrameFlat(pDC, rectPanel, g.m_clrBarHilite);
    // The dark frame is moved one pixel up and left over the light one: for (10, 10, 50, 30) it
    // lies at (9, 9, 49, 29). This gives the etched effect and reaches one pixel outside the
    // panel.
    rectPanel.OffsetRect(-1, -1);
    zara::look::FrameFlat(pDC, rectPanel, g.m_clrBarShadow);
    return clrText;
}

COLORREF CZaraVisualManager::OnFillRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption)
{
    // A missing panel or callback leaves the initial values. The fill and the returned text colour
    // test the same bBarActive, so they fit together, also when no DC is given.
    zara::LookRibbonPanel panel;
    if (pPanel != nullptr && zara::LookRibbon().pfnGetPanel != nullptr)
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
    const CZaraGlobalData& g = g_globalData;
    if (pDC != nullptr)
        pDC->FillSolidRect(rectCaption, panel.bBarActive ? g.m_clrActiveCaption : g.m_clrInactiveCaption);
    return panel.bBarActive ? g.m_clrCaptionText : g.m_clrInactiveCaptionText;
}

void CZaraVisualManager::OnDrawRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption)
{
    if (pDC == nullptr || pPanel == nullptr)
        return;
    zara::LookRibbonPanel panel;
    if (zara::LookRibbon().pfnGetPanel != nullptr)
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
    // Inset by one pixel all round and by two more at the right: the columns 0 to 100 become 1 to
    // 97.
    rectCaption.DeflateRect(1, 1);
    rectCaption.right -= 2;
    // In high contrast the caption is not filled at all, so the text takes the bar's colour
    // instead of a caption colour.
    const COLORREF clrText =
        zara::look::IsHighContrast() ? g_globalData.m_clrBarText : OnFillRibbonPanelCaption(pDC, pPanel, rectCaption);
    CRect rectText = rectCaption;
    // Ends the text where the launch button begins, so a long name gets its ellipsis there instead
    // of running under the button.
    if (!panel.rectLaunch.IsRectEmpty())
        rectText.right = panel.rectLaunch.left;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(panel.strName, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

void CZaraVisualManager::OnDrawRibbonLaunchButton(CDC* pDC, CZaraRibbonLaunchButton* pButton,
                                                  CZaraRibbonPanel* /*pPanel*/)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindLaunchButton);
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    const COLORREF clrText = OnFillRibbonButton(pDC, pElement);
    int nState = MenuGlyphSet::StateBlack;
    // Only a pressed button takes its glyph shade from the fill. Outside a menu OnFillRibbonButton
    // returns kNone for it, and the glyph stays black.
    if (e.bDisabled)
        nState = MenuGlyphSet::StateGray;
    else if (e.bPressed && clrText != look_ribbon::kNone)
        nState = MenuGlyphSet::StateForColor(clrText, FALSE);
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdLaunch, e.rect, nState);
    OnDrawRibbonButtonBorder(pDC, pElement);
}

void CZaraVisualManager::OnDrawRibbonDefaultPaneButton(CDC* pDC, CZaraRibbonButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindButton);
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // An idle button is drawn without fill and border. Otherwise the content goes between the two,
    // so the fill cannot cover it.
    if (!e.bHighlighted && !e.bDroppedDown) {
        OnDrawRibbonDefaultPaneButtonContent(pDC, pButton);
        return;
    }
    OnFillRibbonButton(pDC, pElement);
    OnDrawRibbonDefaultPaneButtonContent(pDC, pButton);
    OnDrawRibbonButtonBorder(pDC, pElement);
}

void CZaraVisualManager::OnDrawRibbonDefaultPaneButtonContent(CDC* pDC, CZaraRibbonButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindButton);
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    const CRect& rect = e.rect;
    // Image types as the ribbon numbers them: 0 large, 1 small.
    const int nType = e.bMenuLayout || e.bSmallLayout ? 1 : 0;
    const CSize sizeImage = look_ribbon::ElementImageSize(pElement, nType);
    if (e.bMenuLayout) {
        CRect rectImage = rect;
        // With rect.left = 0 and an image 16 wide, the image covers 3 to 19 and the text starts at
        // 22. Without an image the text starts at 6.
        rectImage.left += 3;
        rectImage.right = rectImage.left + sizeImage.cx;
        if (sizeImage.cx > 0)
            look_ribbon::DrawElementImage(pElement, pDC, nType, rectImage);
        CRect rectText = rect;
        rectText.left = rectImage.right + 3;
        // Stays empty when the table has no text callback, so only the image shows.
        CString strText;
        if (zara::LookRibbon().pfnElementText != nullptr)
            strText = zara::LookRibbon().pfnElementText(pElement);
        look_ribbon::DrawElementText(pElement, pDC, strText, rectText, DT_SINGLELINE | DT_VCENTER);
        return;
    }
    if (e.bSmallLayout) {
        // The small layout is the image alone in the whole rectangle, with no text.
        look_ribbon::DrawElementImage(pElement, pDC, nType, rect);
        return;
    }
    CRect rectImage = rect;
    // The large image sits ten pixels below the top edge. The text under it is placed by
    // pfnDrawBottomText, not from this rectangle.
    rectImage.top += 10;
    rectImage.bottom = rectImage.top + sizeImage.cy;
    look_ribbon::DrawElementImage(pElement, pDC, nType, rectImage);
    if (zara::LookRibbon().pfnDrawBottomText != nullptr)
        zara::LookRibbon().pfnDrawBottomText(pElement, pDC);
}

BOOL CZaraVisualManager::OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CZaraRibbonButton* /*pButton*/,
                                                                CRect rect, BOOL /*bIsSelected*/,
                                                                BOOL /*bHighlighted*/)
{
    if (pDC == nullptr)
        return FALSE;
    // The selected and highlighted flags are not used: the indicator has one look, a framed bar
    // face with an arrow.
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    zara::look::FrameFlat(pDC, rect, g_globalData.m_clrBarShadow);
    return look_ribbon::DrawEmbossedGlyph(pDC, MenuGlyphSet::IdArrowDown, rect, MenuGlyphSet::StateBlack, 0, 1);
}

int CZaraVisualManager::GetRibbonPanelMargin(CZaraRibbonCategory* pCategory)
{
    if (pCategory == nullptr || zara::LookRibbon().pfnGetCategoryLayout == nullptr)
        return 2;
    // The initial values give the same margin of 2 as a missing category, should the callback set
    // neither.
    BOOL bDroppedDown = FALSE;
    BOOL bWide = TRUE;
    zara::LookRibbon().pfnGetCategoryLayout(pCategory, bDroppedDown, bWide);
    // An open drop-down outranks the width. Otherwise a category that is not wide gets the larger
    // margin, 4 instead of 2.
    if (bDroppedDown)
        return 0;
    return bWide ? 2 : 4;
}

// ---- main panel and panel menu bars

void CZaraVisualManager::OnDrawRibbonMainPanelFrame(CDC* pDC, CZaraRibbonMainPanel* /*pPanel*/, CRect rect)
{
    if (pDC == nullptr)
        return;
    // The light frame goes outside the dark one: for (10, 10, 50, 30) it lies at (9, 9, 51, 31),
    // so one pixel is needed around the given rectangle.
    zara::look::FrameFlat(pDC, rect, g_globalData.m_clrBarShadow);
    rect.InflateRect(1, 1);
    zara::look::FrameFlat(pDC, rect, g_globalData.m_clrBarHilite);
}

void CZaraVisualManager::OnFillRibbonMainPanel(CDC* pDC, CZaraRibbonMainPanel* /*pPanel*/, CRect rect)
{
    if (pDC != nullptr)
        pDC->FillRect(rect, &g_globalData.m_brWindow);
}

void CZaraVisualManager::OnFillRibbonPanelMenuBarEx(CDC* pDC, CZaraRibbonPanelMenuBar* /*pBar*/, CRect rect)
{
    // Uses the window brush, as the main panel does, while OnFillRibbonPanelMenuBar uses the bar
    // face.
    if (pDC != nullptr)
        pDC->FillRect(rect, &g_globalData.m_brWindow);
}

void CZaraVisualManager::OnFillRibbonPanelMenuBar(CDC* pDC, CZaraRibbonPanelMenuBar* /*pBar*/, CRect rect)
{
    if (pDC != nullptr)
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

// ---- palettes

void CZaraVisualManager::OnDrawRibbonPaletteButton(CDC* pDC, CZaraRibbonPaletteIcon* pButton)
{
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindPaletteIcon);
    // The result is ignored because an icon button has no text to colour. Both calls test for null
    // themselves, so no test is needed here.
    OnFillRibbonButton(pDC, pElement);
    OnDrawRibbonButtonBorder(pDC, pElement);
}

BOOL CZaraVisualManager::OnDrawRibbonPaletteIconBorder(CDC* pDC, CZaraRibbonPaletteIcon* pIcon, CRect rect,
                                                       CRect /*rectImage*/, BOOL /*bIsSelected*/,
                                                       BOOL /*bIsHighlighted*/)
{
    if (pDC == nullptr || pIcon == nullptr)
        return FALSE;
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pIcon, zara::RibbonKindPaletteIcon));
    // A negative number means that the icon has no glyph; FALSE tells the caller that nothing was
    // drawn.
    if (e.nGlyph < 0)
        return FALSE;
    return look_ribbon::DrawEmbossedGlyph(pDC, e.nGlyph, rect, e.bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack,
                             0, 1);
}

BOOL CZaraVisualManager::OnDrawRibbonPaletteBorder(CDC* pDC, CZaraRibbonPaletteButton* /*pButton*/,
                                                   CRect rectBorder)
{
    if (pDC == nullptr)
        return FALSE;
    zara::look::FrameFlat(pDC, rectBorder, g_globalData.m_clrBarShadow);
    return TRUE;
}

void CZaraVisualManager::OnDrawRibbonColorPaletteBox(CDC* pDC, CZaraRibbonColorButton* pColorButton,
                                                     CZaraRibbonPaletteIcon* pIcon, COLORREF color, CRect rect,
                                                     BOOL bDrawTopEdge, BOOL bDrawBottomEdge,
                                                     BOOL bIsHighlighted, BOOL bIsChecked, BOOL /*bIsDisabled*/)
{
    if (pDC == nullptr)
        return;
    CRect rectFill = rect;
    // Leaves a column free on each side. When the box is hot or checked the swatch shrinks
    // further, from (1, 0, 15, 16) to (2, 2, 14, 14) in a box of 16, so that the dithered ground
    // shows around it.
    rectFill.DeflateRect(1, 0);
    if (bIsHighlighted || bIsChecked) {
        CZaraToolBarImages::FillDitheredRect(pDC, rect);
        rectFill.DeflateRect(1, 2);
    }
    // With kNone there is no swatch, and what lies below stays visible.
    if (color != look_ribbon::kNone)
        pDC->FillSolidRect(rectFill, color);

    // Follows the swatch, which in an idle box reaches the full height and would cover the top and
    // bottom lines.
    zara::look::DrawPaletteBoxLines(pDC, rect, bDrawTopEdge, bDrawBottomEdge, g_globalData.m_clrBtnShadow);
    OnDrawRibbonColorPaletteBoxBorder(pDC, pColorButton, pIcon, rect, bIsHighlighted, bIsChecked);
}

void CZaraVisualManager::OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CZaraRibbonColorButton* /*pColorButton*/,
                                                           CZaraRibbonPaletteIcon* /*pIcon*/, CRect rect,
                                                           BOOL bIsHighlighted, BOOL bIsChecked)
{
    if (pDC == nullptr)
        return;
    // Hot outranks checked: a box that is both looks raised, not sunken. An idle box gets no
    // frame.
    if (bIsHighlighted)
        look_ribbon::Frame3d(pDC, rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    else if (bIsChecked)
        look_ribbon::Frame3d(pDC, rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
}

// ---- edits, links, status bar

COLORREF CZaraVisualManager::GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                          BOOL /*bIsPaneHighlighted*/, BOOL bIsDisabled)
{
    // Without a callback or a live window the edit counts as writable.
    CWnd* pWnd = zara::LookRibbon().pfnEditWnd != nullptr ? zara::LookRibbon().pfnEditWnd(pEdit) : nullptr;
    const BOOL bReadOnly = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & ES_READONLY) != 0;
    // The window colour needs all three: highlighted, enabled and writable. Any other edit blends
    // into the bar.
    return !bIsHighlighted || bIsDisabled || bReadOnly ? g_globalData.m_clrBarFace : g_globalData.m_clrWindow;
}

COLORREF CZaraVisualManager::GetRibbonEditTextColorDisabled(CZaraRibbonEditCtrl* /*pEdit*/,
                                                            BOOL /*bIsHighlighted*/, BOOL bIsDisabled)
{
    return bIsDisabled ? g_globalData.m_clrGrayedText : look_ribbon::kNone;
}

COLORREF CZaraVisualManager::GetRibbonEditPromptColor(CZaraRibbonEditCtrl* /*pEdit*/, BOOL /*bIsHighlighted*/,
                                                      BOOL /*bIsDisabled*/)
{
    return GetEditPromptColor();
}

COLORREF CZaraVisualManager::GetRibbonHyperlinkTextColor(CZaraRibbonLinkCtrl* pHyperLink)
{
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pHyperLink, zara::RibbonKindLink));
    // Disabled is tested first, so a disabled link never shows the pressed colour.
    if (e.bDisabled)
        return GetToolbarDisabledTextColor();
    return e.bPressed ? g_globalData.m_clrLinkHotText : g_globalData.m_clrLinkText;
}

COLORREF CZaraVisualManager::OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* /*pBar*/,
                                                             CZaraRibbonStatusBarPane* pPane)
{
    if (pDC == nullptr || pPane == nullptr)
        return look_ribbon::kNone;
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pPane, zara::RibbonKindStatusBarPane));
    // Only a pressed pane gets a frame, sunken if it is also focused and raised if not. The result
    // is kNone in every case, so no text colour is imposed.
    if (!e.bPressed)
        return look_ribbon::kNone;
    CRect rect = e.rect;
    rect.DeflateRect(1, 1);
    if (e.bFocused)
        look_ribbon::Frame3d(pDC, rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    else
        look_ribbon::Frame3d(pDC, rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    return look_ribbon::kNone;
}

// ---- sliders and progress bars

namespace look_ribbon {

int AddZoomStrip(CZaraToolBarImages* pImages, HBITMAP hbmpStrip)
{
    return pImages->AddImage(hbmpStrip, TRUE);
}

// The step that adds the strip can be exchanged through SetAddZoomStripFn. It is never null, so it
// is called without a test.
CZaraVisualManager::AddZoomStripFn s_pfnAddZoomStrip = &AddZoomStrip;

// The six zoom signs (minus normal, hot, pressed; plus the same) drawn
// anti-aliased through Direct2D into one strip; null when Direct2D or the
// bitmap cannot be made, or the strip cannot join its image list.
CZaraToolBarImages* CreateZoomImages(CZaraVisualManager* pLook, CZaraRibbonSlider* pSlider, int l)
{
    CZaraGraphicsManagerParams params;
    params.bSoftwareRendering = FALSE;
    params.bPremultipliedAlpha = TRUE;
    // Null sends the caller to its GDI drawing, as do the other failures below.
    CZaraGraphicsManager* pGM = CZaraGraphicsManager::CreateInstance(2, FALSE, &params);
    if (pGM == nullptr)
        return nullptr;
    // An odd width gives the sign a middle pixel: l = 7 makes cells of 15 and a strip of 90 by 15.
    const int nBox = 2 * l + 1;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(6 * nBox, nBox));
    if (hbmp == nullptr) {
        delete pGM;
        return nullptr;
    }
    // A strip whose drawing failed stays blank: it is not kept, and the
    // next call tries again.
    BOOL bDrawn = FALSE;
    {
        // The block ends the memory DC's life, and with it the hold on the bitmap, before the
        // bitmap is added to a list or deleted.
        CDC dcMem;
        dcMem.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
        pGM->BindDCWithRect(&dcMem, CRect(0, 0, 6 * nBox, nBox));
        if (!pGM->IsBindFailed() && pGM->BeginDraw()) {
            for (int i = 0; i < 6; ++i) {
                // Images 0 to 2 are the minus sign and 3 to 5 the plus sign, each as normal, hot
                // and pressed. The pressed ones are marked hot as well, because
                // GetRibbonSliderColors honours a press only together with the highlight.
                const BOOL bPressed = i == 2 || i == 5;
                const BOOL bHot = i != 0 && i != 3;
                COLORREF clrLine;
                COLORREF clrFill;
                pLook->GetRibbonSliderColors(pSlider, bHot, bPressed, FALSE, clrLine, clrFill);
                // One pixel is kept free on each side so that the smoothed edge does not run into
                // the next image. With nBox = 15, cell 1 spans 16 to 29.
                CZaraRect rectCell(i * nBox + 1.0, 1.0, (i + 1) * nBox - 1.0, nBox - 1.0);
                const CZaraEllipse ellipse(rectCell);
                CZaraColor clr1(clrFill, 1.0);
                clr1.MakeDarker(0.2);
                CZaraColor clr2(clrFill, 1.0);
                clr2.MakePale(0.97);
                pGM->FillEllipse(ellipse, CZaraBrush(clr1, clr2, bPressed ? 15 : 12, 1.0));
                const CZaraBrush brLine(CZaraColor(clrLine, 1.0));
                // Computed in fractions to keep the sign centred: the first cell runs from 1 to
                // 14, so cx is 7.5, and with l = 7 the stroke goes from 4 to 11.
                const double cx = (rectCell.left + rectCell.right) / 2;
                const double cy = (rectCell.top + rectCell.bottom) / 2;
                pGM->DrawLine(CZaraPoint(cx - l / 2.0, cy), CZaraPoint(cx + l / 2.0, cy), brLine, 2.0);
                if (i >= 3)
                    pGM->DrawLine(CZaraPoint(cx, cy - l / 2.0), CZaraPoint(cx, cy + l / 2.0), brLine, 2.0);
                // The outline comes last so that the gradient fill does not cover its inner half.
                pGM->DrawEllipse(ellipse, brLine, 1.0);
            }
            pGM->EndDraw();
            // Asked again after EndDraw, since Direct2D may report a drawing error only there.
            bDrawn = !pGM->IsBindFailed();
        }
        // Unbinds the graphics manager while the memory DC still exists.
        pGM->BindDC(nullptr);
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
    }
    delete pGM;
    if (!bDrawn) {
        ::DeleteObject(hbmp);
        return nullptr;
    }
    CZaraToolBarImages* pImages = new CZaraToolBarImages;
    // The cell size has to be known before the strip is added, because it tells the list how to
    // divide the strip into images.
    pImages->SetImageSize(CSize(nBox, nBox));
    // An empty list would be kept as made and never tried again.
    const int nAdded = s_pfnAddZoomStrip(pImages, hbmp);
    ::DeleteObject(hbmp);
    // A negative result means the strip was refused; the list is deleted and the caller gets null.
    if (nAdded < 0) {
        delete pImages;
        return nullptr;
    }
    // Ownership passes to the caller, which keeps the list in m_pRibbonZoomImages.
    return pImages;
}

}  // namespace look_ribbon

// Returns the previous function so that a caller can put it back later. Null selects the standard
// one again.
CZaraVisualManager::AddZoomStripFn CZaraVisualManager::SetAddZoomStripFn(AddZoomStripFn pfn)
{
    const AddZoomStripFn pfnOld = look_ribbon::s_pfnAddZoomStrip;
    look_ribbon::s_pfnAddZoomStrip = pfn != nullptr ? pfn : &look_ribbon::AddZoomStrip;
    return pfnOld;
}

void CZaraVisualManager::GetRibbonSliderColors(CZaraRibbonSlider* /*pSlider*/, BOOL bIsHighlighted,
                                               BOOL bIsPressed, BOOL bIsDisabled, COLORREF& clrLine,
                                               COLORREF& clrFill)
{
    const CZaraGlobalData& g = g_globalData;
    // The line colour depends only on the disabled flag, the fill only on the other two.
    clrLine = bIsDisabled ? g.m_clrBarShadow : g.m_clrBarDkShadow;
    // A press without the highlight does not count: it ends at the bar face, like the idle state.
    if (bIsPressed && bIsHighlighted)
        clrFill = g.m_clrBarShadow;
    else if (bIsHighlighted)
        clrFill = g.m_clrBarHilite;
    else
        clrFill = g.m_clrBarFace;
}

void CZaraVisualManager::OnDrawRibbonSliderZoom(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect,
                                                BOOL bIsZoomOut, BOOL bIsHighlighted, BOOL bIsPressed,
                                                BOOL bIsDisabled)
{
    if (pDC == nullptr)
        return;
    const int l = DpiScaleValue(7);
    const CPoint ptCentre(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);

    // Built on first use and then kept, with the size and colours of that moment; for a later
    // change of either to show, the member must be cleared first. After a failure it stays null
    // and the next call tries again.
    if (m_pRibbonZoomImages == nullptr && !zara::look::IsHighContrast() && g_globalData.m_nBitsPerPixel > 8)
        m_pRibbonZoomImages = look_ribbon::CreateZoomImages(this, pSlider, l);
    if (m_pRibbonZoomImages != nullptr) {
        // Pressed outranks hot, and plus adds three: a pressed plus is image 5, a hot minus image
        // 1.
        const int nImage = (bIsPressed ? 2 : bIsHighlighted ? 1 : 0) + (bIsZoomOut ? 0 : 3);
        // A disabled sign uses the normal images at about half opacity, 127 of 255. If the drawing
        // fails, the method goes on to the GDI version.
        if (m_pRibbonZoomImages->DrawAligned(pDC, rect, nImage, 1, 1, nullptr, bIsDisabled ? 127 : 255))
            return;
    }

    COLORREF clrLine;
    COLORREF clrFill;
    GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
    // The same size as an image cell: a centre of 20 with l = 7 spans 13 to 28, which is 15
    // pixels.
    const CRect rectSign(ptCentre.x - l, ptCentre.y - l, ptCentre.x + l + 1, ptCentre.y + l + 1);
    CZaraDrawManager dm(*pDC);
    dm.DrawEllipse(rectSign, clrFill, clrLine);
    // The strokes are l long and start half of that before the centre: for a centre of 20 and l =
    // 7, x0 is 17.
    const int x0 = ptCentre.x - l / 2;
    const int y0 = ptCentre.y - l / 2;
    if (zara::look::IsOnGlass()) {
        dm.DrawLine(x0, ptCentre.y, x0 + l, ptCentre.y, clrLine);
        if (!bIsZoomOut)
            dm.DrawLine(ptCentre.x, y0, ptCentre.x, y0 + l, clrLine);
        return;
    }
    look_ribbon::PenLine(pDC, x0 - 1, ptCentre.y + 1, x0 + l, ptCentre.y + 1, clrLine, 2);
    if (!bIsZoomOut)
        look_ribbon::PenLine(pDC, ptCentre.x + 1, y0, ptCentre.x + 1, y0 + l, clrLine, 2);
}

void CZaraVisualManager::OnDrawRibbonSliderChannel(CDC* pDC, CZaraRibbonSlider* /*pSlider*/, CRect rect)
{
    // Ribbon sliders share the channel of plain sliders. The ribbon slider itself is not passed
    // on; null goes in its place.
    OnDrawSliderChannel(pDC, nullptr, FALSE, rect, zara::look::IsOnGlass());
}

void CZaraVisualManager::OnDrawRibbonSliderThumb(CDC* pDC, CZaraRibbonSlider* /*pSlider*/, CRect rect,
                                                 BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    OnDrawSliderThumb(pDC, nullptr, rect, bIsHighlighted, bIsPressed, bIsDisabled, FALSE, TRUE, TRUE, zara::look::IsOnGlass());
}

void CZaraVisualManager::OnDrawRibbonProgressBar(CDC* pDC, CZaraRibbonProgressBar* /*pProgress*/,
                                                 CRect rectProgress, CRect rectChunk, BOOL /*bInfiniteMode*/)
{
    if (pDC == nullptr)
        return;
    const CZaraGlobalData& g = g_globalData;
    if (zara::look::IsOnGlass()) {
        CRect rectBox = rectChunk;
        // Keeps the bar inside the border. A chunk two pixels wide or less becomes empty and is
        // skipped.
        rectBox.DeflateRect(1, 1);
        CZaraDrawManager dm(*pDC);
        if (!rectBox.IsRectEmpty())
            dm.DrawRect(rectBox, g.m_clrHilite, look_ribbon::kNone);
        dm.DrawRect(rectProgress, look_ribbon::kNone, g.m_clrBarShadow);
        return;
    }
    // Here the chunk keeps its full size, and the sunken frame is drawn over its outer pixels
    // afterwards.
    if (!rectChunk.IsRectEmpty())
        pDC->FillRect(rectChunk, &g_globalData.m_brHilite);
    look_ribbon::Frame3d(pDC, rectProgress, g.m_clrBarShadow, g.m_clrBarHilite);
}

// ---- small parts

void CZaraVisualManager::OnDrawRibbonSeparator(CDC* pDC, CZaraBaseRibbonElement* /*pElement*/, CRect rect)
{
    if (pDC == nullptr)
        return;
    // On glass the separator is a one-colour outline without a fill; elsewhere it is a sunken
    // frame.
    if (zara::look::IsOnGlass())
        CZaraDrawManager(*pDC).DrawRect(rect, look_ribbon::kNone, g_globalData.m_clrBtnShadow);
    else
        look_ribbon::Frame3d(pDC, rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
}

void CZaraVisualManager::OnFillRibbonShadowRect(CDC* pDC, CRect rect)
{
    if (pDC != nullptr)
        CZaraDrawManager(*pDC).DrawRect(rect, g_globalData.m_clrBarShadow, look_ribbon::kNone);
}

void CZaraVisualManager::OnDrawRibbonKeyTip(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                            const CString& strText)
{
    if (pDC == nullptr)
        return;
    // System tooltip colours to start from. They stay in use when there is no tooltip theme or no
    // function to read its colours.
    COLORREF clrText = ::GetSysColor(COLOR_INFOTEXT);
    COLORREF clrDisabled = g_globalData.m_clrBtnShadow;
    COLORREF clrBorder = ::GetSysColor(COLOR_INFOTEXT);
    if (m_pfDrawThemeBackground != nullptr && m_hThemeToolTip != nullptr) {
        // The theme's background is drawn two pixels larger on each side, which puts its own edge
        // outside the tip. The visible edge is the frame drawn at the end.
        CRect rectTheme = rect;
        rectTheme.InflateRect(2, 2);
        DrawThemePart(m_hThemeToolTip, pDC, 1, 0, rectTheme);
        if (m_pfGetThemeColor != nullptr) {
            // The same part and state as the background above, so that text and border suit it.
            m_pfGetThemeColor(m_hThemeToolTip, 1, 0, TMT_TEXTCOLOR, &clrText);
            m_pfGetThemeColor(m_hThemeToolTip, 1, 0, look_ribbon::kThemeDisabledTextColor, &clrDisabled);
            m_pfGetThemeColor(m_hThemeToolTip, 1, 0, look_ribbon::kThemeKeyTipBorderColor, &clrBorder);
        }
    } else {
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_INFOBK)));
    }
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // Key tips are shown in capitals; the copy is converted, the caller's string stays as it is.
    CString str = strText;
    str.MakeUpper();
    const COLORREF clrOld = pDC->SetTextColor(e.bDisabled ? clrDisabled : clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(str, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    // Drawn last so that neither the background nor the text covers the border.
    zara::look::FrameFlat(pDC, rect, clrBorder);
}

BOOL CZaraVisualManager::OnDrawRibbonCheckBoxOnList(CDC* pDC, CZaraBaseRibbonElement* /*pElement*/, CRect rect,
                                                    BOOL /*bIsSelected*/, BOOL /*bHighlighted*/)
{
    // The null test comes first, so nothing is drawn without a DC and FALSE is returned. Selection
    // and highlight do not change the mark.
    return pDC != nullptr && look_ribbon::DrawEmbossedGlyph(pDC, MenuGlyphSet::IdCheck, rect, MenuGlyphSet::StateBlack, 1, 1);
}

BOOL CZaraVisualManager::OnDrawRibbonRadioButtonOnList(CDC* pDC, CZaraBaseRibbonElement* /*pElement*/,
                                                       CRect rect, BOOL /*bIsSelected*/, BOOL /*bHighlighted*/)
{
    return pDC != nullptr && look_ribbon::DrawEmbossedGlyph(pDC, MenuGlyphSet::IdRadio, rect, MenuGlyphSet::StateBlack, 1, 1);
}

// ---- backstage

COLORREF CZaraVisualManager::GetBackstageTextColor()
{
    // Outside high contrast the text is plain black, independent of the system colours.
    return zara::look::IsHighContrast() ? g_globalData.m_clrBarText : RGB(0, 0, 0);
}

COLORREF CZaraVisualManager::GetBackstagePageTextColor()
{
    // Pages follow the general backstage colour, so a change in GetBackstageTextColor reaches them
    // too.
    return GetBackstageTextColor();
}
