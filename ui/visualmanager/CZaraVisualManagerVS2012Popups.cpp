// The Visual Studio 2012 look of a popup window's caption (the dialog
// background with a row of accent dots as its grip), info tips, highlight
// fills and the text pane's colours.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraLookQueries.h"

#include <algorithm>

// Paints the popup window's caption and answers colour queries for info tips, highlights and the
// text pane. The caption is one straight path: widen the rectangle for the callout, fill it, then
// add the grip if the window wants a coloured caption, and return the text colour. The info tip
// works on the caller's variables in place and fills in those left at ClrDefault. Text pane
// getters outside the colour mode return system colours, a fixed grey or -1, so a caller has to be
// ready for -1 as well as a real colour.
COLORREF CZaraVisualManagerVS2012::OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerXP::OnDrawPopupWindowCaption(pDC, rectCaption, pPopupWnd);
    const zara::LookPopupCaption caption = zara::look::PopupCaption(pPopupWnd);
    // The callout's tail on the left or at the top joins the caption.
    const int nOffset = caption.nCaptionSize != -1 ? caption.nCaptionSize : ::DpiScaleValue(15);
    if (caption.nStyle == 1)
        rectCaption.left -= nOffset;
    else if (caption.nStyle >= 3 && caption.nStyle <= 5)
        rectCaption.top -= nOffset;
    // The rectangle is widened before the fill, so the grip below is also sized and centred on the
    // widened one. With a caption size of 20 and style 4, a top of 30 becomes 10.
    pDC->FillRect(rectCaption, &m_brDialogBackground);
    if (!caption.bCaption || !caption.bCaptionColored)
        return g_globalData.m_clrBarText;

    // The grip: seven dots a caption's height apart round the centre.
    const int n = rectCaption.Height();
    // A dot is at most as large as the caption is high.
    const int s = std::min(n, ::DpiScaleValue(3));
    const CPoint ptCentre((rectCaption.left + rectCaption.right) / 2, (rectCaption.top + rectCaption.bottom) / 2);
    const COLORREF clrDot = IsDarkTheme() ? m_clrAccentSoft : Accent();
    CZaraDrawManager dm(*pDC);
    // With n at 20 and the centre at 100 the steps are 40, 60 and so on up to 160, which makes
    // seven. The test for n above 0 is needed because a step of 0 would never end the loop.
    for (int x = ptCentre.x - 3 * n; n > 0 && x <= ptCentre.x + 3 * n; x += n) {
        const int nLeft = x + s / 2;
        // Subtracting s / 2 from s keeps odd sizes whole: for 3 the dot runs from one pixel above
        // the centre to two below.
        dm.DrawEllipse(CRect(nLeft, ptCentre.y - s / 2, nLeft + s, ptCentre.y + s - s / 2), clrDot, (COLORREF)-1);
    }
    return g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2012::GetInfoBoxColors(CWnd* pInfoBox, COLORREF& clrFill, COLORREF& clrText,
                                                COLORREF& clrBorder, COLORREF& clrLink)
{
    if (!IsColorMode()) {
        CZaraVisualManager::GetInfoBoxColors(pInfoBox, clrFill, clrText, clrBorder, clrLink);
        return;
    }
    const BOOL bDark = IsDarkTheme();
    // A colour the caller has already chosen is left alone; each of the four is tested on its own.
    if (clrFill == ClrDefault)
        clrFill = bDark ? m_clrControlFace : RGB(252, 245, 195);
    if (clrBorder == ClrDefault)
        clrBorder = bDark ? MenuSeparatorColor() : RGB(220, 220, 220);
    if (clrText == ClrDefault)
        clrText = g_globalData.m_clrBarText;
    if (clrLink == ClrDefault)
        clrLink = bDark ? m_clrAccentStrong : g_globalData.m_clrLinkText;
}

COLORREF CZaraVisualManagerVS2012::GetHighlightFillColor(BOOL bPressed)
{
    return bPressed ? m_clrHighlightDn : m_clrHighlight;
}

COLORREF CZaraVisualManagerVS2012::GetTextPaneAltBackColor(CWnd* /*pPane*/)
{
    if (!IsColorMode())
        return (COLORREF)-1;
    return s_nTheme == ThemeDark ? m_clrControlFace : g_globalData.m_clrBarFace;
}

CBrush* CZaraVisualManagerVS2012::GetTextPaneBackgroundBrush(CWnd* /*pPane*/)
{
    // FromHandle returns a temporary MFC object, so the caller must neither keep nor delete the
    // pointer.
    if (!IsColorMode())
        return CBrush::FromHandle(::GetSysColorBrush(COLOR_WINDOW));
    return s_nTheme == ThemeDark ? &m_brControlFace : &m_brWhite;
}

COLORREF CZaraVisualManagerVS2012::GetTextPaneTextColor(CWnd* /*pPane*/)
{
    if (!IsColorMode())
        return ::GetSysColor(COLOR_WINDOWTEXT);
    return IsDarkTheme() ? RGB(200, 200, 200) : g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerVS2012::GetTextPaneFaceColor(CWnd* /*pPane*/)
{
    return IsColorMode() ? m_clrControlFace : (COLORREF)-1;
}

COLORREF CZaraVisualManagerVS2012::GetTextPaneAccentColor(CWnd* /*pPane*/)
{
    return IsColorMode() && !IsBlue() ? m_clrAccentStrong : (COLORREF)-1;
}

COLORREF CZaraVisualManagerVS2012::GetTextPaneLineColor(CWnd* /*pPane*/)
{
    return IsColorMode() ? g_globalData.m_clrBarDkShadow : RGB(128, 128, 128);
}
