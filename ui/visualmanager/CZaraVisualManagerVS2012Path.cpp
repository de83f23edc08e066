// The Visual Studio 2012 look of progress chunks (the accent colour) and of
// path (breadcrumb) items: flat highlight fills, accent-coloured hot text.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraWnd.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookQueries.h"

namespace look_vs2012_path {

const UINT kPressed = 1;
const UINT kHot = 64;
const UINT kOpen = 2048;

// The look colours a path control's items only for a control in the
// library's style that brings no colour of its own.
BOOL IsLookItem(CWnd* pControl, COLORREF clr)
{
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, pControl);
    return clr == (COLORREF)-1 && pZaraWnd != nullptr && pZaraWnd->IsVisualManagerStyle();
}

}  // namespace look_vs2012_path

void CZaraVisualManagerVS2012::OnDrawProgressBarChunk(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rect,
                                                      int nIndex)
{
    const zara::LookControlsTable& controls = zara::LookControls();
    if (pDC == nullptr || !IsColorMode() || !zara::look::Ask(controls.pfnIsProgressLibraryStyle, FALSE, pProgress) ||
        zara::look::Ask(controls.pfnProgressBarColor, (COLORREF)-1, pProgress) != (COLORREF)-1) {
        CZaraVisualManagerXP::OnDrawProgressBarChunk(pDC, pProgress, rect, nIndex);
        return;
    }
    // The controls library sits above this one, so the class is only declared
    // here; CWnd is its first base, so the pointer is the window's unchanged.
    if (zara::look::Ask(controls.pfnIsControlOnGlass, FALSE, reinterpret_cast<CWnd*>(pProgress)))
        CZaraDrawManager(*pDC).DrawRect(rect, Accent(), (COLORREF)-1);
    else
        pDC->FillRect(rect, &m_brAccent);
}

void CZaraVisualManagerVS2012::OnFillBreadcrumbItem(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem, CRect rect,
                                                    UINT uState, COLORREF clr)
{
    using namespace look_vs2012_path;
    if (!IsColorMode() || !IsLookItem(pControl, clr)) {
        CZaraVisualManagerXP::OnFillBreadcrumbItem(pDC, pControl, pItem, rect, uState, clr);
        return;
    }
    COLORREF clrFill = (COLORREF)-1;
    if (uState == kPressed)
        clrFill = m_clrHighlightDn;
    else if (uState == kHot)
        clrFill = m_clrHighlight;
    else if (uState == kOpen)
        clrFill = m_clrHighlightChecked;
    if (pDC != nullptr && clrFill != (COLORREF)-1)
        CZaraDrawManager(*pDC).DrawRect(rect, clrFill, (COLORREF)-1);
}

void CZaraVisualManagerVS2012::OnFillBreadcrumbArrow(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem, CRect rect,
                                                     UINT uState, COLORREF clr)
{
    using namespace look_vs2012_path;
    if (!IsColorMode() || !IsLookItem(pControl, clr)) {
        CZaraVisualManagerXP::OnFillBreadcrumbArrow(pDC, pControl, pItem, rect, uState, clr);
        return;
    }
    OnFillBreadcrumbItem(pDC, pControl, pItem, rect, uState == kOpen ? kHot : uState, clr);
}

void CZaraVisualManagerVS2012::OnFillBreadcrumbOverflowButton(CDC* pDC, CWnd* pControl, CRect rect, UINT uState,
                                                              COLORREF clr)
{
    if (!IsColorMode() || !look_vs2012_path::IsLookItem(pControl, clr)) {
        CZaraVisualManager::OnFillBreadcrumbOverflowButton(pDC, pControl, rect, uState, clr);
        return;
    }
    OnFillBreadcrumbItem(pDC, pControl, nullptr, rect, uState, clr);
}

namespace look_vs2012_path {

// The text and glyph colour of a path item by its state; -1 for an idle one.
COLORREF ItemColor(UINT uState, BOOL bLight, COLORREF clrText, COLORREF clrHot)
{
    if (uState == kPressed && bLight)
        return RGB(255, 255, 255);
    if (uState == kPressed || uState == kOpen)
        return clrText;
    return uState == kHot ? clrHot : (COLORREF)-1;
}

}  // namespace look_vs2012_path

int CZaraVisualManagerVS2012::OnDrawBreadcrumbItemText(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem,
                                                       CRect rect, UINT uState, COLORREF clr)
{
    if (IsColorMode() && look_vs2012_path::IsLookItem(pControl, clr))
        clr = look_vs2012_path::ItemColor(uState, s_nTheme == ThemeLight, g_globalData.m_clrBarText,
                                          m_clrAccentStrong);
    return CZaraVisualManager::OnDrawBreadcrumbItemText(pDC, pControl, pItem, rect, uState, clr);
}

void CZaraVisualManagerVS2012::OnDrawBreadcrumbArrow(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem, CRect rect,
                                                     UINT uState, COLORREF clr)
{
    if (IsColorMode() && look_vs2012_path::IsLookItem(pControl, clr))
        clr = look_vs2012_path::ItemColor(uState, s_nTheme == ThemeLight, g_globalData.m_clrBarText,
                                          m_clrAccentStrong);
    CZaraVisualManager::OnDrawBreadcrumbArrow(pDC, pControl, pItem, rect, uState, clr);
}

void CZaraVisualManagerVS2012::OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CWnd* pControl, CRect rect, UINT uState,
                                                             COLORREF clr)
{
    if (IsColorMode() && look_vs2012_path::IsLookItem(pControl, clr))
        clr = look_vs2012_path::ItemColor(uState, FALSE, g_globalData.m_clrBarText, m_clrAccentStrong);
    CZaraVisualManager::OnDrawBreadcrumbOverflowGlyph(pDC, pControl, rect, uState, clr);
}

void CZaraVisualManagerVS2012::OnDrawProgressThemed(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rectBar,
                                                    CRect rectChunk)
{
    const zara::LookControlsTable& controls = zara::LookControls();
    if (pDC == nullptr || !IsColorMode() || IsBlue() ||
        !zara::look::Ask(controls.pfnIsProgressLibraryStyle, FALSE, pProgress)) {
        CZaraVisualManagerVS2010::OnDrawProgressThemed(pDC, pProgress, rectBar, rectChunk);
        return;
    }
    if (rectChunk.IsRectEmpty())
        return;
    const BOOL bDark = s_nTheme == ThemeDark;
    // The controls library sits above this one, so the class is only declared
    // here; CWnd is its first base, so the pointer is the window's unchanged.
    if (zara::look::Ask(controls.pfnIsControlOnGlass, FALSE, reinterpret_cast<CWnd*>(pProgress)))
        CZaraDrawManager(*pDC).DrawRect(rectChunk, bDark ? Accent() : m_clrAccentSoft, (COLORREF)-1);
    else
        pDC->FillRect(rectChunk, bDark ? &m_brAccent : &m_brAccentSoft);
}
