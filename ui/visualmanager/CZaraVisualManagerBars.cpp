// The default look of control bars and of the docking machinery: bar
// backgrounds, borders and grippers, docking captions and their buttons,
// sliders, floating frames, auto-hide buttons, smart docking colours and
// the status pin.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookState.h"

namespace look_bars {

// A strip whose size may be negative: it then grows towards the origin.
void FillStrip(CDC* pDC, int x, int y, int cx, int cy, COLORREF clr)
{
    // With x at 100 and cx at -1 the raw rectangle runs from 100 back to 99; normalizing turns it
    // into the column from 99 to 100, the last one inside a right edge of 100.
    CRect rect(x, y, x + cx, y + cy);
    rect.NormalizeRect();
    pDC->FillSolidRect(rect, clr);
}

// Through a brush of its own, so the DC's colours stay as they were.
void FillWithColor(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush br(clr);
    pDC->FillRect(rect, &br);
}

// A bar in a dialog keeps the dialog's 3D colours; other bars take the bar
// colours a look may retint.
void EdgeColors(CZaraBaseControlBar* pBar, COLORREF& clrLight, COLORREF& clrDark)
{
    const BOOL bDialog = ZaraLookState::IsInDialogColors(pBar);
    clrLight = bDialog ? g_globalData.m_clrBtnHilite : g_globalData.m_clrBarHilite;
    clrDark = bDialog ? g_globalData.m_clrBtnShadow : g_globalData.m_clrBarShadow;
}

// Fills the caption and returns the text colour that goes with the fill, so that docked bars and
// floating frames pair the two in the same way.
COLORREF FillCaption(CDC* pDC, const CRect& rect, BOOL bActive)
{
    FillWithColor(pDC, rect, bActive ? g_globalData.m_clrActiveCaption : g_globalData.m_clrInactiveCaption);
    return bActive ? g_globalData.m_clrCaptionText : g_globalData.m_clrInactiveCaptionText;
}

}  // namespace look_bars

// The cases run from the special to the general and the first match paints alone. Glass, rebar
// panes and Outlook panes fill rectClient, a caption bar fills rectClip, and the general case at
// the end takes rectClip unless it is empty.
void CZaraVisualManager::OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient,
                                             CRect rectClip, BOOL /*bNCArea*/)
{
    if (pDC == nullptr)
        return;
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (ZaraLookState::IsOnGlass(pWnd)) {
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));  // the glass frame shows black as transparent
        return;
    }
    // Tested before the class names, so a bar inside a rebar gets the rebar's background whatever
    // its own class is.
    if (ZaraLookState::IsRebarOrInRebar(pWnd)) {
        FillRebarPane(pDC, pBar, rectClient);
        return;
    }
    const BOOL bHighContrast = ZaraLookState::IsHighContrast();
    // In high contrast this case is passed over and the pane falls through to the system-coloured
    // brushes at the end.
    if (!bHighContrast && zara::IsKindOfClassName(pWnd, "CZaraOutlookBarPane")) {
        look_bars::FillWithColor(pDC, rectClient, g_globalData.m_clrBtnShadow);
        return;
    }
    if (zara::IsKindOfClassName(pWnd, "CZaraCaptionBar")) {
        // A back colour of -1 means that the bar has none set, and the bar shadow colour stands
        // in. Message bars and high contrast ignore the colour and take the bar face brush.
        const COLORREF clrBack = ZaraLookState::CaptionBarBackColor(pBar);
        if (!ZaraLookState::IsCaptionBarMessageBar(pBar) && !bHighContrast)
            look_bars::FillWithColor(pDC, rectClip,
                                     clrBack == (COLORREF)-1 ? g_globalData.m_clrBarShadow : clrBack);
        else
            pDC->FillRect(rectClip, &g_globalData.m_brBarFace);
        return;
    }
    // The window brush of a popup menu bar takes precedence over the dialog brush; a bar that
    // meets neither test keeps the bar face.
    CBrush* pBrush = &g_globalData.m_brBarFace;
    if (zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar") && ZaraLookState::IsPopupMenuBarWindowBack(pBar))
        pBrush = &g_globalData.m_brWindow;
    else if (ZaraLookState::IsInDialogColors(pBar))
        pBrush = &g_globalData.m_brBtnFace;
    pDC->FillRect(rectClip.IsRectEmpty() ? rectClient : rectClip, pBrush);
}

// Draws the borders named in the bar's style and then shrinks the caller's rect to what lies
// inside them. A floating bar or one without border flags returns early, with rect unchanged and
// nothing drawn.
void CZaraVisualManager::OnDrawBarBorder(CDC* pDC, CZaraBaseControlBar* pBar, CRect& rect)
{
    if (pDC == nullptr || ZaraLookState::IsBarFloating(pBar))
        return;
    const DWORD dwStyle = ZaraLookState::BarStyle(pBar);
    if ((dwStyle & CBRS_BORDER_ANY) == 0)
        return;

    COLORREF clrLight, clrDark;
    look_bars::EdgeColors(pBar, clrLight, clrDark);
    if (ZaraLookState::IsOnGlass(ZaraLookState::BarWindow(pBar)))
        clrLight = clrDark = RGB(0, 0, 0);

    // FillStrip works through FillSolidRect, which can change the DC's background colour, so the
    // colour is saved here and put back after the last strip.
    const COLORREF clrOldBack = pDC->GetBkColor();
    const int x = rect.left, y = rect.top, cx = rect.Width(), cy = rect.Height();
    // The light strips stop one pixel short of the far corner, which leaves the bottom left and
    // top right corners to the dark strips. In a 100 by 20 rect at the origin the top strip covers
    // columns 0 to 98 and the right strip column 99.
    if (dwStyle & CBRS_BORDER_LEFT)
        look_bars::FillStrip(pDC, x, y, 1, cy - 1, clrLight);
    if (dwStyle & CBRS_BORDER_TOP)
        look_bars::FillStrip(pDC, x, y, cx - 1, 1, clrLight);
    if (dwStyle & CBRS_BORDER_RIGHT)
        look_bars::FillStrip(pDC, rect.right, y, -1, cy, clrDark);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        look_bars::FillStrip(pDC, x, rect.bottom, cx - 1, -1, clrDark);
    // These two rows go over the top border drawn above, so they have to come after it.
    if (!ZaraLookState::IsBarRowEdge(pBar)) {
        // etched off from the row above
        look_bars::FillStrip(pDC, x, y, cx, 1, clrDark);
        look_bars::FillStrip(pDC, x, y + 1, cx, 1, clrLight);
    }

    zara::look::DeflateByBorderStyle(rect, dwStyle);
    pDC->SetBkColor(clrOldBack);
}

// Draws ridges three pixels thick across the middle of the gripper: upright ones side by side when
// bHorz is set, otherwise flat ones below each other.
void CZaraVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar)
{
    if (pDC == nullptr)
        return;
    COLORREF clrLight, clrDark;
    look_bars::EdgeColors(pBar, clrLight, clrDark);

    // The classic look draws two ridges, the Office 2000 look one.
    const BOOL bClassic = !m_bLook2000;
    // Pixels cut from both ends of a ridge; the next value is how far before the centre the first
    // ridge starts.
    const int nShrink = bClassic ? 2 : 3;
    const int nFromCentre = bClassic ? 2 : 1;
    CRect rectRidge = rectGripper;
    CSize sizeNext;
    if (bHorz) {
        rectRidge.DeflateRect(0, nShrink);
        // For a gripper from 0 to 10 the centre is 5. The classic look starts at 3, giving ridges
        // at 3 to 6 and 7 to 10 with a one-pixel gap; the Office 2000 look has a single ridge at 4
        // to 7. The centre must be read before left is overwritten.
        rectRidge.left = rectRidge.CenterPoint().x - nFromCentre;
        rectRidge.right = rectRidge.left + 3;
        sizeNext = CSize(4, 0);
    } else {
        // The top edge is replaced below, so this step acts only through the centre: for a height
        // of 11 starting at 0 it moves the centre from 5 to 6, and for an even height it changes
        // nothing.
        if (bClassic)
            ++rectRidge.top;
        rectRidge.DeflateRect(nShrink, 0);
        rectRidge.top = rectRidge.CenterPoint().y - nFromCentre;
        rectRidge.bottom = rectRidge.top + 3;
        sizeNext = CSize(0, 4);
    }

    for (int i = 0; i < (bClassic ? 2 : 1); ++i) {
        pDC->Draw3dRect(rectRidge, clrLight, clrDark);
        if (bClassic) {
            // the light pixel that rounds off the ridge's dark corner
            if (bHorz)
                pDC->SetPixel(rectRidge.left, rectRidge.bottom - 1, clrLight);
            else
                pDC->SetPixel(rectRidge.right - 1, rectRidge.top, clrLight);
        }
        rectRidge.OffsetRect(sizeNext);
    }
}

// The returned colour is meant for the title. Without a DC nothing is filled and the result is -1,
// which stands for no colour.
COLORREF CZaraVisualManager::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* /*pBar*/, BOOL bActive,
                                              CRect rectCaption, CRect /*rectButtons*/)
{
    if (pDC == nullptr)
        return (COLORREF)-1;
    return look_bars::FillCaption(pDC, rectCaption, bActive);
}

// Sets neither font nor text colour, so both must already be selected into the DC. DT_VCENTER
// works only together with DT_SINGLELINE, and a title that is too long ends in an ellipsis.
void CZaraVisualManager::OnDrawBarCaptionText(CDC* pDC, CZaraDockingControlBar* /*pBar*/, BOOL /*bActive*/,
                                              const CString& strTitle, CRect& rectCaption)
{
    if (pDC != nullptr)
        pDC->DrawText(strTitle, rectCaption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

BOOL CZaraVisualManager::IsBarCaptionGradient(CWnd* /*pBarOrFrame*/)
{
    return TRUE;
}

// Paints in three layers: the face, the glyph and then the edge. The edge depends on the pressed
// state and on m_bLook2000, while a disabled button stops after the glyph.
void CZaraVisualManager::OnDrawCaptionButton(CDC* pDC, CZaraCaptionButton* pButton, BOOL /*bActive*/,
                                             BOOL bHorz, BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    const ZaraLookState::CaptionButtonState button = ZaraLookState::GetCaptionButtonState(pButton);
    // Being pushed is not enough: a pushed button that is neither highlighted nor dropped down is
    // drawn with its raised edge.
    const BOOL bPressed = button.bPushed && (button.bHighlighted || button.bDroppedDown);

    CRect rect = button.rect;
    CRect rectFill = rect;
    // Leaves the outermost pixel ring to the edge drawn at the end; for a disabled button that
    // ring keeps whatever was there before.
    rectFill.DeflateRect(1, 1);
    pDC->FillRect(rectFill, &g_globalData.m_brBarFace);

    // An image ID of -1 asks the button itself for its glyph. If the outcome is still negative, no
    // glyph is drawn and the button shows only face and edge.
    const int nGlyph =
        nImageID != -1 ? nImageID : ZaraLookState::CaptionButtonGlyph(pButton, bHorz, bMaximized);
    if (nGlyph >= 0) {
        CRect rectGlyph = rect;
        if (bPressed)
            rectGlyph.OffsetRect(1, 1);
        // An enabled glyph takes its state from the bar face colour it is drawn on.
        const int nState =
            bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace);
        MenuGlyphSet::Draw(pDC, nGlyph, rectGlyph, nState);
    }

    if (bDisabled)
        return;
    // A pressed button has two sunken rings in both looks. At rest the classic look keeps two
    // raised rings, while the Office 2000 look stays flat until the button is highlighted, pushed
    // or dropped down, and then gets one.
    if (bPressed) {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarHilite);
    } else if (!m_bLook2000) {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarLight, g_globalData.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    } else if (button.bHighlighted || button.bPushed || button.bDroppedDown) {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    }
}

int CZaraVisualManager::GetDockingBarCaptionExtraHeight()
{
    return 0;
}

void CZaraVisualManager::OnDrawDockingBarScrollButton(CDC* pDC, CZaraCaptionButton* pButton)
{
    // All flags are off and the image ID is -1, so the button is drawn as enabled with the glyph
    // it reports itself.
    OnDrawCaptionButton(pDC, pButton, FALSE, FALSE, FALSE, FALSE, -1);
}

int CZaraVisualManager::GetDockingBarCaptionHeightDelta()
{
    return -1;
}

int CZaraVisualManager::GetDockingTabsStyle(BOOL /*bDockingBar*/)
{
    return -1;
}

BOOL CZaraVisualManager::GetDockingTabsFrameMode()
{
    return TRUE;
}

BOOL CZaraVisualManager::GetDockingTabsFlag()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsTabbedBarDocked()
{
    return FALSE;
}

CSize CZaraVisualManager::GetDockingBarExtraSize()
{
    return CSize(0, 0);
}

COLORREF CZaraVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                                    BOOL bActive)
{
    // As in OnFillBarCaption, -1 tells the caller that nothing was filled and no text colour was
    // chosen.
    if (pDC == nullptr)
        return (COLORREF)-1;
    if (zara::IsKindOfClassName(ZaraLookState::MiniFrameBarWindow(pFrameWnd), "CZaraBaseToolBar"))
        bActive = TRUE;  // a floating toolbar's caption never looks inactive
    return look_bars::FillCaption(pDC, rectCaption, bActive);
}

// Draws two rings of 3D edge on the outside of the border and two rings of plain face at its inner
// side.
void CZaraVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                               CRect rectBorderSize)
{
    if (pDC == nullptr)
        return;
    COLORREF clrTopLeft = g_globalData.m_clrBarFace;
    COLORREF clrBottomRight = g_globalData.m_clrBarShadow;
    // Modes 1 and 2 colour the outer ring's top left and the inner ring's bottom right dark red or
    // dark blue; the other two edge colours stay the same in every mode.
    switch (ZaraLookState::MiniFrameMarkMode(pFrameWnd)) {
    case 1:
        clrTopLeft = clrBottomRight = RGB(127, 0, 0);
        break;
    case 2:
        clrTopLeft = clrBottomRight = RGB(0, 0, 127);
        break;
    default:
        break;
    }
    CRect rect = rectBorder;
    pDC->Draw3dRect(rect, clrTopLeft, g_globalData.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, clrBottomRight);

    // The rect is already one pixel in. With border sizes of 4 this inflates by -2, which puts the
    // ring three pixels in, and the next step moves back out to two, so the four rings fill the
    // border exactly. Only the right and top sizes are used, each for both of its directions.
    rect.InflateRect(2 - rectBorderSize.right, 2 - rectBorderSize.top);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarFace, g_globalData.m_clrBarFace);
    rect.InflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarFace, g_globalData.m_clrBarFace);
}

void CZaraVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CZaraBaseToolBar* /*pToolBar*/,
                                                     CRect rectBorder, CRect /*rectBorderSize*/)
{
    if (pDC == nullptr)
        return;
    // Always three rings from the outside in, whatever border size the caller passes.
    CRect rect = rectBorder;
    pDC->Draw3dRect(rect, g_globalData.m_clrBarFace, g_globalData.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarFace, g_globalData.m_clrBarFace);
}

// Fills the slider like the bar it belongs to and, on request, adds a one-pixel line whose side
// and colour follow the bar's alignment.
void CZaraVisualManager::OnDrawDockingSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bDrawEdge)
{
    if (pDC == nullptr)
        return;
    CZaraBaseControlBar* pBar = ZaraLookState::SliderBar(pSlider);
    CRect rectFill = rect;
    // from the work area's left edge, so that a bar gradient runs on unbroken
    if (g_globalData.m_rectVirtualWorkArea.left < rectFill.left)
        rectFill.left = g_globalData.m_rectVirtualWorkArea.left;
    // The widened rectangle serves as both client and clip area, since OnFillBarBackground uses
    // one or the other depending on the kind of bar.
    OnFillBarBackground(pDC, pBar, rectFill, rectFill, FALSE);
    if (!bDrawEdge)
        return;

    CRect rectEdge = rect;
    COLORREF clrEdge = g_globalData.m_clrBarDkShadow;
    // The mask drops other style bits. For a left-aligned bar and a slider from 100 to 104 the
    // line is the column from 103 to 104, in the dark colour; right and bottom bars have it on the
    // opposite side in the highlight colour. Without exactly one alignment bit no line is drawn.
    switch (ZaraLookState::BarAlignment(pBar) & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        rectEdge.left = rect.right - 1;
        break;
    case CBRS_ALIGN_RIGHT:
        rectEdge.right = rect.left + 1;
        clrEdge = g_globalData.m_clrBarHilite;
        break;
    case CBRS_ALIGN_TOP:
        rectEdge.top = rect.bottom - 1;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectEdge.bottom = rect.top + 1;
        clrEdge = g_globalData.m_clrBarHilite;
        break;
    default:
        return;
    }
    look_bars::FillWithColor(pDC, rectEdge, clrEdge);
}

// The slider's own paint handler asks under this name: the same drawing,
// the auto-hide flag as the edge flag.
void CZaraVisualManager::OnDrawSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bAutoHideMode)
{
    OnDrawDockingSlider(pDC, pSlider, rect, bAutoHideMode);
}

BOOL CZaraVisualManager::IsAutoHideButtonFlat()
{
    return FALSE;
}

void CZaraVisualManager::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect,
                                                        CZaraAutoHideButton* /*pButton*/)
{
    if (pDC != nullptr)
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

void CZaraVisualManager::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                                    CZaraAutoHideButton* pButton)
{
    if (pDC == nullptr)
        return;
    const COLORREF clrOldText = pDC->GetTextColor();
    const COLORREF clr = GetAutoHideButtonBorderColor(pButton);
    // a strip of its own width along each side that has one
    const CRect strips[] = {
        CRect(rect.left, rect.top, rect.left + rectBorderSize.left, rect.bottom),
        CRect(rect.left, rect.top, rect.right, rect.top + rectBorderSize.top),
        CRect(rect.right - rectBorderSize.right, rect.top, rect.right, rect.bottom),
        CRect(rect.left, rect.bottom - rectBorderSize.bottom, rect.right, rect.bottom),
    };
    // Same order as the strips above, because the loop pairs the two arrays by index. A size of
    // zero or less means that the side has no border.
    const int nSizes[] = {rectBorderSize.left, rectBorderSize.top, rectBorderSize.right,
                          rectBorderSize.bottom};
    for (int i = 0; i < 4; ++i) {
        if (nSizes[i] > 0)
            look_bars::FillWithColor(pDC, strips[i], clr);
    }
    pDC->SetTextColor(clrOldText);
}

COLORREF CZaraVisualManager::GetAutoHideButtonBorderColor(CZaraAutoHideButton* /*pButton*/)
{
    return g_globalData.m_clrBarShadow;
}

int CZaraVisualManager::GetAutoHideButtonMargin()
{
    return 0;
}

// Only a pressed item gets a fill, a dithered one, held one pixel inside the rect so that the
// border from OnDrawHighlightedItemBorder stays clear of it. The result is TRUE even when nothing
// is drawn.
BOOL CZaraVisualManager::OnFillHighlightedItem(CDC* pDC, CRect rect, const ZaraLookItemState* pItem)
{
    if (pDC != nullptr && pItem != nullptr && pItem->bPressed) {
        rect.DeflateRect(1, 1);
        CZaraToolBarImages::FillDitheredRect(pDC, rect);
    }
    return TRUE;
}

BOOL CZaraVisualManager::OnDrawHighlightedItemBorder(CDC* pDC, CRect rect, const ZaraLookItemState* pItem)
{
    if (pDC == nullptr || pItem == nullptr)
        return TRUE;
    // Pressed is tested first, so an item that is both pressed and highlighted looks sunken.
    if (pItem->bPressed)
        pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    else if (pItem->bHighlighted)
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    return TRUE;
}

COLORREF CZaraVisualManager::GetHighlightedItemTextColor(const ZaraLookItemState* /*pItem*/)
{
    return g_globalData.m_clrWindowText;
}

void CZaraVisualManager::GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground,
                                                     COLORREF& clrBaseGroupBorder)
{
    clrBaseGroupBackground = g_globalData.m_clrBarFace;
    clrBaseGroupBorder = g_globalData.m_clrBarShadow;
}

COLORREF CZaraVisualManager::GetSmartDockingHighlightColor()
{
    return g_globalData.m_clrActiveCaption;
}

BOOL CZaraVisualManager::IsSmartDockingMarkerThemed()
{
    return TRUE;
}

void CZaraVisualManager::OnDrawRibbonButtonStatePin(CDC* pDC, CRect rect, BOOL bDisabled, BOOL /*bReserved1*/,
                                                    BOOL /*bReserved2*/)
{
    if (pDC == nullptr)
        return;
    const CPoint ptCentre = rect.CenterPoint();
    // Growing a single pixel by the same amount on all sides keeps the pin's width odd and
    // centred: a scaled value of 5 gives 11 by 11 pixels.
    CRect rectPin(ptCentre, CSize(1, 1));
    rectPin.InflateRect(DpiScaleValue(5), DpiScaleValue(5));

    // The draw manager is used only above 8 bits per pixel, outside high contrast and off Windows
    // 9x; otherwise plain GDI draws the pin in a single colour.
    if (g_globalData.m_nBitsPerPixel > 8 && !ZaraLookState::IsHighContrast() && !g_globalData.m_bIsWin9x) {
        CZaraDrawManager dm(*pDC);
        if (bDisabled)
            dm.DrawEllipse(rectPin, g_globalData.m_clrGrayedText, g_globalData.m_clrBtnShadow);
        else
            dm.DrawEllipse(rectPin, RGB(160, 208, 128), RGB(71, 117, 44));
        return;
    }
    CBrush br(bDisabled ? g_globalData.m_clrGrayedText : RGB(0, 127, 0));
    CBrush* pOldBrush = pDC->SelectObject(&br);
    // The null pen leaves the ellipse without an outline, so the brush alone gives its shape.
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Ellipse(rectPin);
    // The old objects go back before br is destroyed at the end of the function, as GDI must not
    // delete a brush that is still selected into a DC.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}
