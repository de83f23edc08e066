// The gradient look of ribbon elements: category tabs and context tabs,
// slider colours, status-bar panes, the progress bar, separators and panel
// captions.

#include "CZaraVisualManager2003.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "ZaraColorMath.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookRibbonTable.h"

namespace look_2003_ribbon {

// Top colour first.
void FillVertical(CDC* pDC, const CRect& rect, COLORREF clrTop, COLORREF clrBottom)
{
    // FillGradient takes the bottom colour before the top one, so the swap here lets callers list
    // colours from top to bottom. Undoing it would turn the tab, caption and edge gradients upside
    // down.
    CZaraDrawManager(*pDC).FillGradient(rect, clrBottom, clrTop, TRUE);
}

// LineTo stops short of its end point, so y2 must be one past the last row wanted. The old pen
// goes back before returning, which leaves the caller free to destroy its own.
void Line(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2)
{
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOldPen);
}

// A null tab or an unset hook yields the default-constructed record, so callers need no check of
// their own.
zara::LookRibbonTab TabOf(CZaraRibbonTab* pTab)
{
    zara::LookRibbonTab tab;
    if (pTab != nullptr && zara::LookRibbon().pfnGetTab != nullptr)
        zara::LookRibbon().pfnGetTab(pTab, tab);
    return tab;
}

}  // namespace look_2003_ribbon

// Paints in a fixed order: separator fade, clipped gradient, then outline. The caller gets the
// text colour back whether or not a tab body was drawn.
COLORREF CZaraVisualManager2003::OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive)
{
    const CZaraGlobalData& g = g_globalData;
    if (pDC == nullptr || pTab == nullptr || IsLowColor())
        return CZaraVisualManager::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    const zara::LookRibbonElement e = zara::look::RibbonState(zara::look::RibbonElement(pTab, zara::RibbonKindTab));
    const zara::LookRibbonTab tab = look_2003_ribbon::TabOf(pTab);
    // On a minimized bar the active tab looks like the others until it is dropped down.
    const BOOL bShownActive = bIsActive && (!tab.bBarMinimized || e.bDroppedDown);
    // Hovering lights a tab only while the bar is minimized; pressing lights it in either mode. A
    // dropped-down tab is never lit, because it already shows as active if it is.
    const BOOL bLit = (e.bPressed || (e.bHighlighted && tab.bBarMinimized)) && !e.bDroppedDown;

    CRect rect = e.rect;
    rect.top += 3;
    // The fade between neighbouring tabs.
    if (tab.nTabSeparator > 0) {
        // The percentage falls as the separator value grows and stops at 10: a value of 40 gives
        // 80, 180 gives 10, and 182 or more stays at 10.
        const int nPercent = tab.nTabSeparator / 2 < 91 ? 100 - tab.nTabSeparator / 2 : 10;
        const COLORREF clrBottom = ScaleColorPercent(g.m_clrBarShadow, nPercent);
        look_2003_ribbon::FillVertical(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom),
                                       ScaleColorPercent(clrBottom, 120), clrBottom);
    }
    // This exit has to follow the separator, since tabs with no body of their own still need the
    // fade beside them.
    if (!bShownActive && !bLit)
        return g.m_clrBarText;

    // Keeps the tab body off the separator column just painted at the old right - 1.
    rect.right -= 2;
    POINT pts[8];
    zara::look::RibbonTabOutline(rect, pts);
    // Highlighting overrides the context colour. A base of -1 means the tab has no context colour,
    // so the gradient below falls back to the bar face.
    const COLORREF clrBase = e.bHighlighted ? m_clrHotBottom : GetRibbonContextCategoryColor(tab.nColor);
    COLORREF clrBottom = g.m_clrBarFace;
    COLORREF clrTop = clrBase == (COLORREF)-1 ? ScaleColorPercent(g.m_clrBarFace, 120) : clrBase;
    // An active tab keeps the bar face at its bottom and changes only the top. The middle case is
    // reached by a pressed tab with neither highlight nor context colour; a highlighted one
    // already has m_clrHotBottom as its base and takes the last branch.
    if (bLit) {
        if (bIsActive)
            clrTop = m_clrHotTop;
        else if (clrBase == (COLORREF)-1) {
            clrBottom = m_clrHotBottom;
            clrTop = m_clrHotTop;
        } else {
            clrBottom = clrBase;
            clrTop = ScaleColorPercent(clrBase, 120);
        }
    }
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 8, WINDING);
    const int nSaved = pDC->SaveDC();
    // RGN_AND keeps the fill inside whatever clip the caller had set, and RestoreDC brings that
    // clip back. The outline comes after the restore because a polygon region leaves out its right
    // and bottom edge pixels.
    pDC->SelectClipRgn(&rgn, RGN_AND);
    look_2003_ribbon::FillVertical(pDC, rect, clrTop, clrBottom);
    pDC->RestoreDC(nSaved);

    CPen pen(PS_SOLID, 1, g.m_clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polyline(pts, 8);
    // Without a highlight bLit can only come from bPressed, so this is the pressed active tab.
    if (bLit && bIsActive && !e.bHighlighted) {
        // A second outline a pixel inside: every point a pixel nearer the
        // centre, the bottom ones too.
        POINT ptsInner[8];
        zara::look::RibbonTabOutline(CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1), ptsInner);
        CPen penInner(PS_SOLID, 1, m_clrHotBottom);
        pDC->SelectObject(&penInner);
        pDC->Polyline(ptsInner, 8);
        // penInner is destroyed at the end of this block and must not still be selected then.
        pDC->SelectObject(&pen);
    }
    pDC->SelectObject(pOldPen);
    return g.m_clrBarText;
}

// Besides returning a colour, this draws the group's frame itself. Outside low colour the result
// is -1, framed or not.
COLORREF CZaraVisualManager2003::GetRibbonButtonsGroupSeparatorColor(CDC* pDC, CZaraRibbonButtonsGroup* pGroup,
                                                                     CRect rect)
{
    if (IsLowColor())
        return CZaraVisualManagerXP::GetRibbonButtonsGroupSeparatorColor(pDC, pGroup, rect);
    if (pDC == nullptr || pGroup == nullptr || zara::LookRibbon().pfnGroupFramed == nullptr ||
        !zara::LookRibbon().pfnGroupFramed(pGroup))
        return (COLORREF)-1;
    rect.DeflateRect(1, 1);
    CPen pen(PS_SOLID, 1, m_clrToolbarDark);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // RoundRect fills with the current brush, so the null brush is what keeps the group's contents
    // visible.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(2, 2));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager2003::OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption)
{
    const CZaraGlobalData& g = g_globalData;
    if (pDC == nullptr || pCaption == nullptr || IsLowColor())
        return CZaraVisualManager::OnDrawRibbonContextCategoryTab(pDC, pCaption);
    const zara::LookRibbonContextCaption caption = zara::look::RibbonContextCaption(pCaption);
    const COLORREF clrContext = GetRibbonContextCategoryColor(caption.nColor);
    // With no context colour nothing is painted and only the text colour is returned.
    if (clrContext == (COLORREF)-1)
        return g.m_clrBarText;
    CRect rect = caption.rect;
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        rect.DeflateRect(0, 1);
    look_2003_ribbon::FillVertical(pDC, rect, g.m_clrBarFace, clrContext);
    if (caption.nSeparator > 0) {
        // Both ends of the context: its left edge and its separator.
        const int nHeight = caption.rect.Height() * 2 / 3;
        const int x = caption.nSeparator;
        look_2003_ribbon::FillVertical(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.top + nHeight),
                                       g.m_clrBarDkShadow, g.m_clrBarShadow);
        look_2003_ribbon::FillVertical(pDC, CRect(x - 1, rect.top, x, rect.top + nHeight), g.m_clrBarDkShadow,
                                       g.m_clrBarShadow);
    }
    return g.m_clrBarText;
}

void CZaraVisualManager2003::GetRibbonSliderColors(CZaraRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed,
                                                   BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill)
{
    if (IsLowColor()) {
        CZaraVisualManagerXP::GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine,
                                                    clrFill);
        return;
    }
    clrLine = bIsHighlighted || bIsPressed ? g_globalData.m_clrBarDkShadow : ::GetSysColor(COLOR_3DDKSHADOW);
    // Pressed is tested first, so a slider both pressed and highlighted takes the pressed fill.
    clrFill = bIsPressed       ? m_clrPressedTop
              : bIsHighlighted ? m_clrPressedBottom
                               : g_globalData.m_clrBarFace;
}

COLORREF CZaraVisualManager2003::OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                                                 CZaraRibbonStatusBarPane* pPane)
{
    if (pDC == nullptr || m_hThemeStatusBar == nullptr || IsLowColor())
        return CZaraVisualManagerXP::OnDrawRibbonStatusBarPaneBorder(pDC, pBar, pPane);
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pPane, zara::RibbonKindStatusBarPane));
    // Panes that are not pressed get no fill or border here.
    if (pPane == nullptr || !e.bPressed)
        return (COLORREF)-1;
    CRect rect = e.rect;
    rect.DeflateRect(1, 1);
    OnFillHighlightedArea(pDC, rect, e.bFocused ? &m_brHighlightDn : &m_brHighlight, nullptr);
    // Passing one colour for both sides gives a flat frame, drawn last so the fill cannot cover
    // it.
    pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
    return (COLORREF)-1;
}

void CZaraVisualManager2003::OnDrawRibbonProgressBar(CDC* pDC, CZaraRibbonProgressBar* pProgress,
                                                     CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode)
{
    // The theme shows the chunk's share of the bar, of a ribbon element or
    // of a standard control that handed over its state.
    zara::LookRibbonElement e;
    // The order of these tests matters: ProgressBarState fills e before DrawProgressBar reads its
    // range and position. If either one returns false, the base class draws the bar.
    if (pDC != nullptr && !IsLowColor() && zara::look::ProgressBarState(pProgress, e) &&
        DrawProgressBar(pDC, rectProgress, rectChunk, bInfiniteMode, e.bVertical, e.nPos, e.nRangeMin,
                        e.nRangeMax))
        return;
    CZaraVisualManager::OnDrawRibbonProgressBar(pDC, pProgress, rectProgress, rectChunk, bInfiniteMode);
}

void CZaraVisualManager2003::OnDrawRibbonSeparator(CDC* pDC, CZaraBaseRibbonElement* /*pElement*/, CRect rect)
{
    if (pDC == nullptr)
        return;
    // The separator is a dark line with a light one a pixel right and down. For a rect from x 10
    // to 14 and y 0 to 20, the pens paint x 12 on rows 0 to 18 and x 13 on rows 1 to 19.
    const int x = rect.CenterPoint().x;
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawLine(x, rect.top, x, rect.bottom - 1, g_globalData.m_clrBarDkShadow);
        dm.DrawLine(x + 1, rect.top + 1, x + 1, rect.bottom, g_globalData.m_clrBarLight);
        return;
    }
    look_2003_ribbon::Line(pDC, m_penSeparator, x, rect.top, x, rect.bottom - 1);
    look_2003_ribbon::Line(pDC, m_penSeparatorLight, x + 1, rect.top + 1, x + 1, rect.bottom);
}

COLORREF CZaraVisualManager2003::OnFillRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption)
{
    if (IsLowColor())
        return CZaraVisualManager::OnFillRibbonPanelCaption(pDC, pPanel, rectCaption);
    zara::LookRibbonPanel panel;
    if (pPanel != nullptr && zara::LookRibbon().pfnGetPanel != nullptr)
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
    // FillSolidRect also leaves the fill colour as the DC's background colour. The text colour is
    // returned even when there is no DC to paint on.
    if (pDC != nullptr)
        pDC->FillSolidRect(rectCaption, panel.bSecondState ? ScaleColorPercent(m_clrDockGradientStart, 108)
                                                            : m_clrDockGradientStart);
    return g_globalData.m_clrBarText;
}
