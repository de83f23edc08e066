// The Visual Studio 2012 look of scroll bars and sliders: a face-coloured
// channel, a thin bar as thumb, arrow glyphs as buttons, a small flat bar
// as a slider's thumb.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"

namespace look_vs2012_scroll {

// Paints scroll bars and sliders in flat colours taken from the manager's members and
// g_globalData. The scroll bar handlers first fill their rectangle with the channel colour chosen
// here, and a thumb or arrow then goes on top of that fill. They draw nothing for a null DC or
// outside colour mode, while the slider handlers pass both cases on to CZaraVisualManager. A
// slider's thumb is first reshaped by SliderThumbRect, then filled and framed in one call.
COLORREF ChannelColor(CZaraVisualManagerVS2012& vm)
{
    return vm.IsDarkTheme() ? vm.m_clrHighlight : g_globalData.m_clrBarFace;
}

}  // namespace look_vs2012_scroll

// Outside colour mode the scroll bar parts are left as they are.
void CZaraVisualManagerVS2012::OnScrollBarFillBackground(CDC* pDC, CZaraScrollBar* /*pScrollBar*/, CRect rect,
                                                         BOOL /*bHorz*/, BOOL /*bHighlighted*/, BOOL /*bPressed*/,
                                                         BOOL /*bFirst*/, BOOL /*bDisabled*/)
{
    if (pDC != nullptr && IsColorMode())
        CZaraDrawManager(*pDC).DrawRect(rect, look_vs2012_scroll::ChannelColor(*this), (COLORREF)-1);
}

void CZaraVisualManagerVS2012::OnScrollBarDrawThumb(CDC* pDC, CZaraScrollBar* /*pScrollBar*/, CRect rect,
                                                    BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (pDC == nullptr || !IsColorMode())
        return;
    CZaraDrawManager dm(*pDC);
    dm.DrawRect(rect, look_vs2012_scroll::ChannelColor(*this), (COLORREF)-1);
    // A disabled bar keeps the bare channel: the fill above has already covered any thumb drawn
    // earlier.
    if (bDisabled)
        return;
    // Pressed is tested before highlighted, so a thumb that is both takes the pressed colour.
    const COLORREF clr = bPressed       ? m_clrPromptText
                         : bHighlighted ? g_globalData.m_clrBarDkShadow
                                        : g_globalData.m_clrBarShadow;
    // Thins the bar across its direction of travel and keeps its full length: a horizontal thumb
    // 17 pixels high is drawn 9 high.
    if (bHorz)
        rect.DeflateRect(0, 4);
    else
        rect.DeflateRect(4, 0);
    dm.DrawRect(rect, clr, (COLORREF)-1);
}

void CZaraVisualManagerVS2012::OnScrollBarDrawButton(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                                     BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
    if (pDC == nullptr || !IsColorMode())
        return;
    CZaraDrawManager(*pDC).DrawRect(rect, look_vs2012_scroll::ChannelColor(*this), (COLORREF)-1);
    int nGlyph;
    if (bHorz) {
        CWnd* pWnd = zara::look::ScrollBarWnd(pScrollBar);
        const BOOL bRTL = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr &&
                          (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        // Under WS_EX_LAYOUTRTL the two arrows swap: the first button gets the left glyph normally
        // (1 != 0) and the right one when mirrored (1 != 1). The comparison needs bFirst to be
        // exactly TRUE or FALSE.
        nGlyph = bFirst != bRTL ? MenuGlyphSet::IdArrowLeftTab3d : MenuGlyphSet::IdArrowRightTab3d;
    } else {
        nGlyph = bFirst ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge;
    }
    // The glyph is gray at rest; disabled outranks pressed, and pressed outranks highlighted.
    int nState = MenuGlyphSet::StateGray;
    if (bDisabled)
        nState = IsDarkTheme() ? MenuGlyphSet::StateDkGray : MenuGlyphSet::StateLtGray;
    else if (bPressed)
        nState = IsDarkTheme() ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack;
    else if (bHighlighted)
        nState = MenuGlyphSet::StateBlack2;
    MenuGlyphSet::Draw(pDC, nGlyph, rect, nState);
}

void CZaraVisualManagerVS2012::OnDrawSliderChannel(CDC* pDC, CZaraSliderCtrl* pSlider, BOOL bVert, CRect rect,
                                                   BOOL bDrawOnGlass)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawSliderChannel(pDC, pSlider, bVert, rect, bDrawOnGlass);
        return;
    }
    CZaraDrawManager dm(*pDC);
    CWnd* pWnd = zara::look::Ask(zara::LookControls().pfnSliderWnd, (CWnd*)nullptr, pSlider);
    // With a selection range the channel is a framed box with the range filled inside it. Without
    // that style, or without a live window to ask, it is a single line through the middle.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & TBS_ENABLESELRANGE) != 0) {
        CRect rectSel;
        COLORREF clrSel = (COLORREF)-1;
        // An unset query or a failed one leaves an empty rectangle, so the box is still drawn but
        // no range is.
        if (zara::LookControls().pfnSliderSelection == nullptr ||
            !zara::LookControls().pfnSliderSelection(pSlider, rectSel, clrSel))
            rectSel.SetRectEmpty();
        dm.DrawRect(rect, m_clrMenuBackground, (COLORREF)-1);
        if (!rectSel.IsRectEmpty()) {
            if (bVert)
                rectSel.DeflateRect(1, 0);
            else
                rectSel.DeflateRect(0, 1);
            // The slider's own selection colour wins over the look's, and a disabled window
            // overrides both.
            COLORREF clr = clrSel != (COLORREF)-1 ? clrSel : m_clrHighlightDn;
            if (!pWnd->IsWindowEnabled())
                clr = g_globalData.m_clrBarShadow;
            dm.DrawRect(rectSel, clr, (COLORREF)-1);
        }
        // The frame goes last and passes -1 for the fill, so it lies over the ends of the range
        // without covering its inside.
        dm.DrawRect(rect, (COLORREF)-1, g_globalData.m_clrBarShadow);
        return;
    }
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    if (bVert)
        dm.DrawLine(x, rect.top, x, rect.bottom, g_globalData.m_clrBarDkShadow);
    else
        dm.DrawLine(rect.left, y, rect.right, y, g_globalData.m_clrBarDkShadow);
}

// Makes the thumb a flat bar across the channel, whose length comes from the rectangle's short
// side and not from its long one. A horizontal slider's 11 by 22 rectangle at the origin shrinks
// to 9 by 18, so w is 9, top becomes 11 - 9 + 1 = 3 and bottom 3 + 18 - 2 = 19.
CRect CZaraVisualManagerVS2012::SliderThumbRect(CRect rect, BOOL bVert)
{
    if (bVert) {
        rect.DeflateRect(2, 1);
        const int h = rect.Height();
        rect.left = (rect.left + rect.right) / 2 - h;
        rect.right = rect.left + 2 * h;
        rect.top = (rect.top + rect.bottom) / 2 - 2;
        rect.bottom = (rect.top + rect.bottom) / 2 + 2;
    } else {
        rect.DeflateRect(1, 2);
        const int w = rect.Width();
        rect.top = (rect.top + rect.bottom) / 2 - w + 1;
        rect.bottom = rect.top + 2 * w - 2;
        rect.left = (rect.left + rect.right) / 2 - 2;
        rect.right = (rect.left + rect.right) / 2 + 2;
    }
    return rect;
}

void CZaraVisualManagerVS2012::OnDrawSliderThumb(CDC* pDC, CZaraSliderCtrl* pSlider, CRect rect, BOOL bIsHighlighted,
                                                 BOOL bIsPressed, BOOL bIsDisabled, BOOL bVert, BOOL bLeftTop,
                                                 BOOL bRightBottom, BOOL bDrawOnGlass)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawSliderThumb(pDC, pSlider, rect, bIsHighlighted, bIsPressed, bIsDisabled, bVert,
                                              bLeftTop, bRightBottom, bDrawOnGlass);
        return;
    }
    COLORREF clrBorder = bIsDisabled ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarDkShadow;
    COLORREF clrFill = bIsDisabled     ? g_globalData.m_clrBarDkShadow
                       : IsDarkTheme() ? RGB(200, 200, 200)
                                       : g_globalData.m_clrBarFace;
    // Hot and pressed look the same here, and a disabled thumb ignores both flags.
    if (!bIsDisabled && (bIsHighlighted || bIsPressed)) {
        clrFill = IsDarkTheme() ? m_clrAccentStrong : m_clrAccentSoft;
        clrBorder = IsBlue() ? s_clrAccent : m_clrHighlightDn;
    }
    CZaraDrawManager(*pDC).DrawRect(SliderThumbRect(rect, bVert), clrFill, clrBorder);
}
