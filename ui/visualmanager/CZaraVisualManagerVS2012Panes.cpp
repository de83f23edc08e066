// The Visual Studio 2012 look of the outlook bar, the tasks pane's
// background, the caption bar's text and the popup window: flat fills and
// accent-coloured borders.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraGlobalData.h"

// Supplies flat fills, borders and text colours for bars and popup windows, one override per
// drawing call. In the colour mode an override usually paints or answers by itself; otherwise the
// call goes on to a base class, and that class differs from method to method, so check its name
// before copying a fallback. Some overrides send the blue theme to the base as well. Text colours
// go back to the caller by reference or as the return value, since no text is drawn here. Shared
// colours and brushes are read and no member is changed.
BOOL CZaraVisualManagerVS2012::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerVS2010::OnFillTasksPaneBackground(pDC, rect);
    pDC->FillRect(rect, &m_brMenuBackground);
    return TRUE;
}

void CZaraVisualManagerVS2012::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted,
                                                       BOOL bIsPressed, COLORREF& clrText)
{
    // The blue theme keeps the base fill, yet the border override below does not test for it, so a
    // blue button combines the two.
    if (pDC == nullptr || !IsColorMode() || IsBlue()) {
        CZaraVisualManagerVS2010::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
        return;
    }
    // Pressed is tested before highlighted: with both flags set the button gets the accent brush
    // and white text.
    if (bIsPressed) {
        pDC->FillRect(rect, &m_brAccent);
        clrText = RGB(255, 255, 255);
        return;
    }
    pDC->FillRect(rect, bIsHighlighted ? &m_brMenuBackground : &g_globalData.m_brBarFace);
    clrText = g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2012::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                             BOOL bIsPressed)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager2003::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
        return;
    }
    // The light edge needs both flags; a button that is only pressed or only highlighted gets the
    // shadow colour on all four sides.
    const COLORREF clr = bIsHighlighted && bIsPressed ? g_globalData.m_clrBarHilite : g_globalData.m_clrBarShadow;
    pDC->Draw3dRect(rectBtn, clr, clr);
}

void CZaraVisualManagerVS2012::OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame)
{
    // In the colour mode nothing is drawn, which leaves the bar without a frame.
    if (!IsColorMode())
        CZaraVisualManagerVS2010::OnDrawOutlookBarFrame(pDC, rectFrame);
}

void CZaraVisualManagerVS2012::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    if (pDC == nullptr || !IsColorMode() || IsBlue()) {
        CZaraVisualManagerVS2010::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
        return;
    }
    // FillRect leaves out the right edge, so a caption from 0 to 100 would fill columns 0 to 99;
    // this adds column 100. The rectangle is a copy, so the caller's stays as it was.
    rectCaption.right++;
    pDC->FillRect(rectCaption, &m_brMenuBackground);
    clrText = g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerVS2012::OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                                          BOOL bOnCaption)
{
    // The base does the painting in every case; just the returned colour may be replaced, and that
    // in the light theme alone.
    const COLORREF clr =
        CZaraVisualManagerVS2010::OnFillOutlookBarButton(pDC, rect, bIsPressed, bIsHighlighted, bOnCaption);
    if (!IsColorMode() || s_nTheme != ThemeLight)
        return clr;
    return bIsHighlighted && bIsPressed ? g_globalData.m_clrBarHilite : g_globalData.m_clrBarText;
}

int CZaraVisualManagerVS2012::GetOutlookBarSplitterHeight(CWnd* pBar, BOOL bFlag)
{
    if (!IsColorMode() || !bFlag)
        return CZaraVisualManagerVS2010::GetOutlookBarSplitterHeight(pBar, bFlag);
    return IsDarkTheme() ? 4 : 2;
}

COLORREF CZaraVisualManagerVS2012::GetCaptionBarTextColor(CZaraCaptionBar* pBar)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerVS2010::GetCaptionBarTextColor(pBar);
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManagerVS2012::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerXP::OnFillPopupWindowBackground(pDC, rect);
    pDC->FillRect(rect, &m_brDialogBackground);
    return TRUE;
}

COLORREF CZaraVisualManagerVS2012::GetPopupWindowLinkColor(CZaraPopupWindow* pPopupWnd, BOOL bIsHover)
{
    if (!IsColorMode())
        return CZaraVisualManager::GetPopupWindowLinkColor(pPopupWnd, bIsHover);
    return bIsHover ? m_clrAccentStrong : s_clrAccent;
}

COLORREF CZaraVisualManagerVS2012::GetPopupWindowBorderColor()
{
    return IsColorMode() ? s_clrAccent : CZaraVisualManagerXP::GetPopupWindowBorderColor();
}

void CZaraVisualManagerVS2012::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnDrawPopupWindowBorder(pDC, rect);
        return;
    }
    pDC->Draw3dRect(rect, s_clrAccent, s_clrAccent);
}

void CZaraVisualManagerVS2012::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* pPopupWnd,
                                                              int nCornerRadius)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnDrawPopupWindowRoundedBorder(pDC, rect, pPopupWnd, nCornerRadius);
        return;
    }
    // The pen is declared before it is selected and is deselected before it goes out of scope,
    // because GDI cannot delete a pen that a device context still holds.
    CPen pen(PS_SOLID, 1, s_clrAccent);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // RoundRect also fills its inside; the null brush keeps the window's background visible.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(nCornerRadius + 1, nCornerRadius + 1));
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}
