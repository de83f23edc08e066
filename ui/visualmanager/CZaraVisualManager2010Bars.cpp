// The Office 2010 look's bars and menus: separators (the backstage image in
// menus and the backstage view), menu labels, the coloured caption
// (message) bar and its buttons, and the outlook bar's page buttons and
// frame.

#include "CZaraVisualManager2010.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraColorMath.h"
#include "ZaraLookQueries.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookState.h"
#include "ZaraLookToolbarsTable.h"

namespace look_2010_bars {

// Bars are told apart by class name through their window, so the bar classes need not be included
// here. The callers in this file test pBar for null first.
BOOL IsBarKindOf2010(CZaraBaseControlBar* pBar, LPCSTR lpszClassName)
{
    return zara::IsKindOfClassName(ZaraLookState::BarWindow(pBar), lpszClassName);
}

}  // namespace look_2010_bars

void CZaraVisualManager2010::OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient,
                                                 CRect rectClip, BOOL bNCArea)
{
    // Only a caption bar carries a colour of its own.
    const BOOL bCaptionBar = pBar != nullptr && look_2010_bars::IsBarKindOf2010(pBar, "CZaraCaptionBar");
    // A back colour of -1 stands for "no colour of its own". Bars of other kinds get the same
    // value, so one test sends both to the 2007 look.
    const COLORREF clrBar = bCaptionBar ? ZaraLookState::CaptionBarBackColor(pBar) : (COLORREF)-1;
    if (pDC == nullptr || !IsStyleActive() || clrBar == (COLORREF)-1) {
        CZaraVisualManager2007::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // The gradient runs from the bar's colour to the same colour scaled to 150 percent. The frame,
    // at 80 percent, comes second because the gradient covers the whole rectClient.
    CZaraDrawManager(*pDC).FillGradient(rectClient, clrBar, zara::ScaleColorPercent(clrBar, 150), TRUE);
    const COLORREF clrFrame = zara::ScaleColorPercent(clrBar, 80);
    pDC->Draw3dRect(rectClient, clrFrame, clrFrame);
}

// Picks the separator by the kind of bar, and the first match ends the method. Bars in dialog
// colours are sorted out before the kinds are tested, so they keep the 2007 separator whatever
// their class.
void CZaraVisualManager2010::OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    using look_2010_bars::IsBarKindOf2010;
    if (pDC == nullptr || pBar == nullptr || !IsStyleActive() || ZaraLookState::IsInDialogColors(pBar)) {
        CZaraVisualManager2007::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    if (IsBarKindOf2010(pBar, "CZaraRibbonStatusBar")) {
        const BOOL bBottom = zara::look::IsStatusBarBottomBorder(ZaraLookState::BarWindow(pBar));
        // The border image reaches past the separator's own rect. A rect of (100, 10, 102, 20)
        // becomes (99, 5, 103, 25), or ends at 22 when the status bar has a bottom border.
        const CRect rectBorder(rect.left - 1, rect.top - 5, rect.right + 1, rect.bottom + (bBottom ? 2 : 5));
        m_StatusBarPaneBorder.DrawAligned(pDC, rectBorder, 0, ImageAlignHorzRight, ImageAlignVertStretch);
        return;
    }
    if (IsBarKindOf2010(pBar, "CZaraRibbonBackstageView")) {
        // The flag is turned round here: bIsHoriz tells how the bar runs, while
        // OnDrawBackstageBackground wants the direction of the line, which crosses the bar.
        OnDrawBackstageBackground(pDC, rect, !bIsHoriz);
        return;
    }
    if (IsBarKindOf2010(pBar, "CZaraRibbonBar") || (bIsHoriz && IsBarKindOf2010(pBar, "CZaraRibbonPanelMenuBar"))) {
        const int cx = m_RibbonPanelSeparator.GetImageSize().cx;
        // A rect narrower than the image grows to the left and keeps its right edge: with an image
        // 2 wide, 50 to 51 becomes 49 to 51.
        if (rect.Width() < cx)
            rect.left = rect.right - cx;
        m_RibbonPanelSeparator.DrawAligned(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
        return;
    }
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (!bIsHoriz && IsBarKindOf2010(pBar, "CZaraPopupMenuBar")) {
        rect = PopupMenuSeparatorRect(pBar, rect);
        // A popup menu whose parent is a dialog gets the plain pair of pen lines; other popup
        // menus share the tiled image of the backstage view.
        CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
        if (zara::IsKindOfClassName(pParent, "CDialog"))
            OnDrawSeparatorLines(pDC, rect, &m_penToolbarEdgeLight, &m_penMenuSeparator2, TRUE);
        else
            OnDrawBackstageBackground(pDC, rect, TRUE);
        return;
    }
    // Any other bar: the 2007 look's line pair, shortened at both ends.
    CZaraVisualManager2007::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
}

COLORREF CZaraVisualManager2010::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2007::OnDrawMenuLabel(pDC, rect);
    // Both the brush and the text colour can be unset. The bar background brush and the ordinary
    // menu text colour then stand in for them.
    pDC->FillRect(rect, m_brMenuGroupBackground.GetSafeHandle() != nullptr ? &m_brMenuGroupBackground
                                                                           : &m_brBarBackground);
    return m_clrMenuGroupText != (COLORREF)-1 ? m_clrMenuGroupText : m_clrMenuText;
}

void CZaraVisualManager2010::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                  ButtonState state)
{
    const zara::LookToolbarsTable& t = zara::LookToolbars();
    CWnd* pToolBar = pButton != nullptr && t.pfnButtonParentWnd != nullptr ? t.pfnButtonParentWnd(pButton) : nullptr;
    if (pDC == nullptr || !IsStyleActive() || !m_ctrlOutlookWndPageBtn.IsValid() ||
        !zara::IsKindOfClassName(pToolBar, "CZaraOutlookBarToolBar")) {
        CZaraVisualManager2007::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    const UINT nStyle = ZaraLookState::ButtonStyle(pButton);
    const BOOL bChecked = (nStyle & ZaraLookState::kButtonChecked) != 0;
    const BOOL bPressed = (nStyle & ZaraLookState::kButtonPressed) != 0;
    const BOOL bHighlighted = state == BtnStateHighlighted;
    // A button that is neither highlighted nor checked gets no fill at all, so the toolbar's
    // background shows through. The base is not called for it either.
    if (!bHighlighted && !bChecked)
        return;
    // Checked (3) goes before pressed (4), and plain highlight is 1. Because of the return above,
    // image 4 needs a button that is pressed and highlighted at once.
    const int nImage = bChecked ? 3 : (bPressed ? 4 : 1);
    rect.DeflateRect(0, 2);
    m_ctrlOutlookWndPageBtn.Draw(pDC, rect, nImage);
}

COLORREF CZaraVisualManager2010::GetCaptionBarTextColor(CZaraCaptionBar* pBar)
{
    if (IsStyleActive() && zara::look::CaptionBarBackColor(pBar) != (COLORREF)-1)
        return g_globalData.m_clrBarText;
    return CZaraVisualManager2007::GetCaptionBarTextColor(pBar);
}

void CZaraVisualManager2010::OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect)
{
    // With the style the bar background comes from OnFillBarBackground.
    if (!IsStyleActive())
        CZaraVisualManager2007::OnFillCaptionBarBackground(pDC, pBar, rect);
}

COLORREF CZaraVisualManager2010::OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                        BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                        BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    const COLORREF clrBar = zara::look::CaptionBarBackColor(pBar);
    if (pDC == nullptr || !IsStyleActive() || !zara::look::IsCaptionBarMessageBar(pBar) || clrBar == (COLORREF)-1)
        return CZaraVisualManager2007::OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted,
                                                              bIsDisabled, bHasDropDownArrow, bIsSysButton);
    // A system button draws nothing until it is highlighted, not even its outline, and -1 reports
    // that no text colour is set.
    if (bIsSysButton && !bIsHighlighted)
        return (COLORREF)-1;

    CRgn rgn;
    rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
    // The rounded clip keeps the gradient out of the corners. It is taken off again before the
    // outline, so that RoundRect is not cut by it.
    pDC->SelectClipRgn(&rgn);
    if (bIsPressed || bIsHighlighted) {
        const BOOL bBoth = bIsPressed && bIsHighlighted;
        // Pressed and highlighted together give a gradient from 95 to 100 percent of the bar
        // colour; either one alone gives 105 to 170.
        CZaraDrawManager(*pDC).FillGradient(rect, zara::ScaleColorPercent(clrBar, bBoth ? 95 : 105),
                                            zara::ScaleColorPercent(clrBar, bBoth ? 100 : 170), TRUE);
    }
    pDC->SelectClipRgn(nullptr);

    CPen pen(PS_SOLID, 1, zara::ScaleColorPercent(clrBar, 80));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // RoundRect fills with the selected brush, so the null brush is what keeps the gradient
    // visible. The old pen goes back before the local pen is destroyed, since GDI does not delete
    // a selected pen properly.
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);

    if (bIsSysButton)
        return 0;
    return bIsDisabled ? zara::look::CaptionBarTextColor(pBar) : (COLORREF)-1;
}

void CZaraVisualManager2010::OnDrawCaptionBarButtonBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                          BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                          BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    // The same three conditions as in OnFillCaptionBarButton, which already draws the outline. If
    // they change in one method they must change in the other, or a button gets two borders or
    // none.
    if (IsStyleActive() && zara::look::IsCaptionBarMessageBar(pBar) &&
        zara::look::CaptionBarBackColor(pBar) != (COLORREF)-1)
        return;
    CZaraVisualManagerXP::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                       bHasDropDownArrow, bIsSysButton);
}

// This margin and the outlook page margin below do not ask IsStyleActive, so they hold without the
// style as well.
int CZaraVisualManager2010::GetCaptionBarMargin() { return 0; }

int CZaraVisualManager2010::GetOutlookBarPageMargin() { return 6; }

void CZaraVisualManager2010::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted,
                                                     BOOL bIsPressed, COLORREF& clrText)
{
    CRect rectButton = rect;
    if (IsStyleActive() && m_ctrlOutlookWndPageBtn.IsValid())
        rectButton.right--;
    CZaraVisualManager2007::OnFillOutlookPageButton(pDC, rectButton, bIsHighlighted, bIsPressed, clrText);
}

void CZaraVisualManager2010::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                           BOOL bIsPressed)
{
    if (!IsStyleActive())
        CZaraVisualManager2007::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
}

void CZaraVisualManager2010::OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager::OnDrawOutlookBarFrame(pDC, rectFrame);
        return;
    }
    // The same colour on both sides turns the 3D rectangle into a flat frame.
    pDC->Draw3dRect(rectFrame, g_globalData.m_clrBarFace, g_globalData.m_clrBarFace);
}
